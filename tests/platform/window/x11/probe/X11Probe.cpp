// The program the X11 back-end test runs on its own X server. "name" prints the back end in force and
// exits. Otherwise it shows a window whose client area has four coloured quarters (red, green / blue,
// yellow), prints "ready <backend> <client left> <client top> <client width> <client height>" in screen
// coordinates once the first paint is done, then one line per button, wheel, key and character message
// it receives (with the caption's double clicks, the system commands, the size types and the context-menu
// requests with their screen point), and exits when
// Escape is pressed or the window is closed. With "shape" the window region keeps only the window's first
// 200 columns; with "tool" it is a tool window, and each move or size drag of its frame prints
// "WM_ENTERSIZEMOVE" and "WM_EXITSIZEMOVE" with the window rectangle (left top right bottom) then. With
// "frame" each F key inverts a frame 3 pixels wide on a screen DC, from 40 pixels left of the client
// area to 40 pixels into it, from 10 to 60 pixels below its top, and prints "framed".
#include <cstdio>
#include <cstring>

#include "platform/window/WinUser.h"
#include "platform/window/backend/WindowBackend.h"

namespace {

bool gReady = false;
bool gFrame = false;

// Inverts the frame's four bands on a screen DC of its own.
void InvertFrame(HWND h) {
  POINT o{0, 0};
  ClientToScreen(h, &o);
  const RECT r{o.x - 40, o.y + 10, o.x + 40, o.y + 60};
  HDC dc = GetDC(nullptr);
  PatBlt(dc, r.left, r.top, r.right - r.left, 3, DSTINVERT);
  PatBlt(dc, r.left, r.bottom - 3, r.right - r.left, 3, DSTINVERT);
  PatBlt(dc, r.left, r.top + 3, 3, r.bottom - r.top - 6, DSTINVERT);
  PatBlt(dc, r.right - 3, r.top + 3, 3, r.bottom - r.top - 6, DSTINVERT);
  ReleaseDC(nullptr, dc);
  std::printf("framed\n");
  std::fflush(stdout);
}

void Say(const char* format, long a, long b = 0, long c = 0) {
  std::printf(format, a, b, c);
  std::printf("\n");
  std::fflush(stdout);
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  int mx = c.right / 2, my = c.bottom / 2;
  struct Quarter {
    RECT r;
    COLORREF colour;
  };
  const Quarter quarters[] = {{{0, 0, mx, my}, RGB(255, 0, 0)},
                              {{mx, 0, c.right, my}, RGB(0, 255, 0)},
                              {{0, my, mx, c.bottom}, RGB(0, 0, 255)},
                              {{mx, my, c.right, c.bottom}, RGB(255, 255, 0)}};
  for (const auto& q : quarters) {
    HBRUSH b = CreateSolidBrush(q.colour);
    FillRect(dc, &q.r, b);
    DeleteObject(b);
  }
  EndPaint(h, &ps);
  if (!gReady) {
    gReady = true;
    POINT o{0, 0};
    ClientToScreen(h, &o);
    std::printf("ready %s %ld %ld %ld %ld\n", kxwin::Backend().Name(), static_cast<long>(o.x),
                static_cast<long>(o.y), static_cast<long>(c.right), static_cast<long>(c.bottom));
    std::fflush(stdout);
  }
}

LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
  case WM_PAINT:
    Paint(h);
    return 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONUP:
  case WM_MBUTTONDOWN:
  case WM_MBUTTONUP: {
    static const char* const kNames[] = {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "",
                                         "WM_RBUTTONDOWN", "WM_RBUTTONUP", "",
                                         "WM_MBUTTONDOWN", "WM_MBUTTONUP"};
    std::printf("%s %d %d\n", kNames[msg - WM_LBUTTONDOWN], GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    std::fflush(stdout);
    return msg == WM_RBUTTONUP ? DefWindowProcW(h, msg, wp, lp) : 0;
  }
  case WM_CONTEXTMENU:
    Say("WM_CONTEXTMENU %ld %ld", GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    return 0;
  case WM_NCLBUTTONDBLCLK:
    Say("WM_NCLBUTTONDBLCLK %ld", static_cast<long>(wp));
    return DefWindowProcW(h, msg, wp, lp);
  case WM_SYSCOMMAND:
    // The position in LParam only for the menu key, where it carries the character.
    Say("WM_SYSCOMMAND %ld %ld", static_cast<long>(wp), wp == SC_KEYMENU ? static_cast<long>(lp) : 0L);
    return DefWindowProcW(h, msg, wp, lp);
  case WM_SIZE:
    Say("WM_SIZE %ld", static_cast<long>(wp));
    return 0;
  case WM_ENTERSIZEMOVE:
  case WM_EXITSIZEMOVE: {
    RECT r{};
    GetWindowRect(h, &r);
    std::printf("%s %ld %ld %ld %ld\n", msg == WM_ENTERSIZEMOVE ? "WM_ENTERSIZEMOVE" : "WM_EXITSIZEMOVE",
                static_cast<long>(r.left), static_cast<long>(r.top), static_cast<long>(r.right),
                static_cast<long>(r.bottom));
    std::fflush(stdout);
    return 0;
  }
  case WM_MOUSEWHEEL:
    Say("WM_MOUSEWHEEL %ld", GET_WHEEL_DELTA_WPARAM(wp));
    return 0;
  case WM_MOUSEHWHEEL:
    Say("WM_MOUSEHWHEEL %ld", GET_WHEEL_DELTA_WPARAM(wp));
    return 0;
  case WM_KEYDOWN:
    Say("WM_KEYDOWN %ld", static_cast<long>(wp));
    if (wp == static_cast<WPARAM>(VK_ESCAPE)) DestroyWindow(h);
    if (gFrame && wp == 'F') InvertFrame(h);
    return 0;
  case WM_CHAR:
    Say("WM_CHAR %ld", static_cast<long>(wp));
    return 0;
  case WM_CLOSE:
    Say("WM_CLOSE", 0);
    DestroyWindow(h);
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcW(h, msg, wp, lp);
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "name") == 0) {
    // The screen's size first: it follows the display before any window is made.
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    std::printf("%s %dx%d\n", kxwin::Backend().Name(), w, h);
    return 0;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = u"KxX11Probe";
  if (!RegisterClassExW(&wc)) return 2;
  const bool tool = argc > 1 && std::strcmp(argv[1], "tool") == 0;
  gFrame = argc > 1 && std::strcmp(argv[1], "frame") == 0;
  HWND h = CreateWindowExW(tool ? WS_EX_TOOLWINDOW : 0, u"KxX11Probe", u"Kavrin X11 probe",
                           WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 320, 240, nullptr, nullptr, nullptr,
                           nullptr);
  if (!h) return 3;
  // "shape": a window region of the first 200 columns.
  if (argc > 1 && std::strcmp(argv[1], "shape") == 0) SetWindowRgn(h, CreateRectRgn(0, 0, 200, 240), TRUE);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}
