// Message boxes: a modal window of class "#32770" with the text in a static control and one push button
// per answer (buttons whose ids are the answers), run by a loop of its own while its owner is disabled.
#include <algorithm>

#include "platform/window/KxHeadless.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WindowInternal.h"

namespace kxwin {

namespace {

const char16_t kBoxClass[] = u"#32770";
constexpr int kTextId = 0xFFFF;
// The timer that answers a box for nobody in an unattended run (KxHeadless.h).
constexpr UINT_PTR kUnattendedTimer = 0x4B58;

struct Answer {
  int id;
  const char16_t* label;
};

std::vector<Answer> AnswersOf(UINT type) {
  switch (type & 0xF) {
  case MB_OKCANCEL:
    return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
  case MB_ABORTRETRYIGNORE:
    return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
  case MB_YESNOCANCEL:
    return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
  case MB_YESNO:
    return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
  case MB_RETRYCANCEL:
    return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
  case MB_CANCELTRYCONTINUE:
    return {{IDCANCEL, u"Cancel"}, {IDTRYAGAIN, u"&Try Again"}, {IDCONTINUE, u"&Continue"}};
  default:
    return {{IDOK, u"OK"}};
  }
}

// The box's state, kept in the box window's user data.
struct Box {
  String caption, text;
  int result = 0;
  int focus = 0; // index of the focused (default) button
  std::vector<HWND> buttons;
  bool hasCancel = false;
};

Box* BoxOf(HWND h) {
  return reinterpret_cast<Box*>(GetWindowLongPtrW(h, GWLP_USERDATA));
}

LRESULT BoxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Box* box = BoxOf(h);
  switch (msg) {
  case WM_COMMAND:
    if (box && LOWORD(static_cast<DWORD>(wp)) != kTextId) box->result = LOWORD(static_cast<DWORD>(wp));
    return 0;
  case WM_TIMER:
    if (box && wp == kUnattendedTimer && box->result == 0) {
      KillTimer(h, kUnattendedTimer);
      const int answer =
          static_cast<int>(GetWindowLongPtrW(box->buttons[static_cast<std::size_t>(box->focus)], GWLP_ID));
      box->result = answer;
      KxHeadlessTellUnattendedAnswer(box->caption, box->text, answer);
    }
    return 0;
  case WM_CLOSE:
    // The close box answers Cancel where there is one (and OK for a lone OK).
    if (box && (box->hasCancel || box->buttons.size() == 1))
      box->result = box->hasCancel ? IDCANCEL : static_cast<int>(GetWindowLongPtrW(box->buttons[0], GWLP_ID));
    return 0;
  default:
    return DefWindowProcW(h, msg, wp, lp);
  }
}

void EnsureClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpfnWndProc = BoxProc;
  wc.lpszClassName = kBoxClass;
  RegisterClassExW(&wc);
  KxRegisterStdWindowClasses();
}

// The focused answer is the default push button; the others are plain ones.
void ShowFocus(const Box& box) {
  for (std::size_t i = 0; i < box.buttons.size(); ++i)
    SendMessageW(box.buttons[i], BM_SETSTYLE,
                 static_cast<int>(i) == box.focus ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// A key pressed in the box: Return takes the focused answer, Escape cancels, Tab and the arrows move the
// focus, a mnemonic letter takes its answer.
void BoxKey(HWND h, Box& box, WPARAM vk) {
  int n = static_cast<int>(box.buttons.size());
  auto idOf = [&](int i) {
    return static_cast<int>(GetWindowLongPtrW(box.buttons[static_cast<std::size_t>(i)], GWLP_ID));
  };
  switch (static_cast<int>(vk)) {
  case VK_RETURN:
  case VK_SPACE:
    box.result = idOf(box.focus);
    return;
  case VK_ESCAPE:
    SendMessageW(h, WM_CLOSE, 0, 0);
    return;
  case VK_TAB:
  case VK_RIGHT:
  case VK_DOWN:
    box.focus = (box.focus + 1) % n;
    break;
  case VK_LEFT:
  case VK_UP:
    box.focus = (box.focus + n - 1) % n;
    break;
  default: {
    WCHAR ch = static_cast<WCHAR>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_CHAR));
    for (int i = 0; i < n; ++i) {
      char16_t text[64];
      int len = GetWindowTextW(box.buttons[static_cast<std::size_t>(i)], text, 64);
      String t(text, static_cast<std::size_t>(len));
      auto amp = t.find(u'&');
      if (amp == String::npos || amp + 1 >= t.size()) continue;
      WCHAR c = t[amp + 1];
      if (c >= u'a' && c <= u'z') c = static_cast<WCHAR>(c - u'a' + u'A');
      if (c == ch) {
        box.result = idOf(i);
        return;
      }
    }
    return;
  }
  }
  ShowFocus(box);
}

} // namespace

} // namespace kxwin

using namespace kxwin;

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  EnsureClasses();
  if (owner && !IsWindow(owner)) owner = nullptr;
  if (owner) owner = GetAncestor(owner, GA_ROOT);
  // The active window ends its modes (menus, tracking, capture) before the box takes the input.
  if (HWND active = GetActiveWindow()) SendMessageW(active, WM_CANCELMODE, 0, 0);
  String body = text ? text : u"";
  String title = caption ? caption : u"Error";
  auto answers = AnswersOf(type);

  // Size: the text wrapped at most 400 pixels wide at 96 DPI, the buttons in a row below it.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, MessageFont());
  RECT tr{0, 0, Scaled(400), 0};
  DrawTextW(dc, body.c_str(), static_cast<int>(body.size()), &tr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  DeleteDC(dc);
  const int margin = Scaled(12), bw = Scaled(75), bh = Scaled(23), gap = Scaled(6);
  int buttonsWidth = static_cast<int>(answers.size()) * bw + (static_cast<int>(answers.size()) - 1) * gap;
  int cw = std::max<int>(tr.right, buttonsWidth) + 2 * margin;
  int ch = tr.bottom + bh + 3 * margin;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  DWORD ex = WS_EX_DLGMODALFRAME | ((type & (MB_TOPMOST | MB_SYSTEMMODAL)) ? WS_EX_TOPMOST : 0);
  RECT wr{0, 0, cw, ch};
  AdjustWindowRectEx(&wr, style, FALSE, ex);
  int ww = wr.right - wr.left, wh = wr.bottom - wr.top;
  RECT around;
  if (!owner || !GetWindowRect(owner, &around)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
  int x = around.left + ((around.right - around.left) - ww) / 2;
  int y = around.top + ((around.bottom - around.top) - wh) / 2;

  HWND box =
      CreateWindowExW(ex, kBoxClass, title.c_str(), style, x, y, ww, wh, owner, nullptr, nullptr, nullptr);
  if (!box) return 0;
  Box state;
  state.caption = title;
  state.text = body;
  SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  HWND textWnd = CreateWindowExW(
      0, WC_STATIC, body.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, margin, margin, tr.right,
      tr.bottom, box, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kTextId)), nullptr, nullptr);
  SendMessageW(textWnd, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), FALSE);
  int bx = (cw - buttonsWidth) / 2, by = ch - margin - bh;
  for (auto& a : answers) {
    HWND b =
        CreateWindowExW(0, WC_BUTTON, a.label, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, bx, by, bw, bh, box,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(a.id)), nullptr, nullptr);
    SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), FALSE);
    state.buttons.push_back(b);
    state.hasCancel |= a.id == IDCANCEL;
    bx += bw + gap;
  }
  int def = static_cast<int>((type & MB_DEFMASK) >> 8);
  state.focus = std::min<int>(def, static_cast<int>(answers.size()) - 1);
  ShowFocus(state);
  if (const UINT bound = KxHeadlessUnattendedBound()) SetTimer(box, kUnattendedTimer, bound, nullptr);

  // Modal: the owner (or, task-modal without one, every top-level window of the thread) is disabled.
  std::vector<HWND> disabled;
  auto disable = [&](HWND w) {
    if (w && w != box && IsWindowEnabled(w)) {
      EnableWindow(w, FALSE);
      disabled.push_back(w);
    }
  };
  if (owner) {
    disable(owner);
  } else if (type & MB_TASKMODAL) {
    for (HWND w : AllWindowsOfThread(GetCurrentThreadId()))
      if (!GetParent(w) && !(GetWindowLongW(w, GWL_STYLE) & WS_CHILD)) disable(w);
  }
  ShowWindow(box, SW_SHOW);
  if (type & MB_SETFOREGROUND) SetForegroundWindow(box);
  SetFocus(box);
  bool quit = false;
  int quitCode = 0;
  while (state.result == 0 && IsWindow(box)) {
    MSG m;
    if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (!RunIdleHandler()) WaitMessage();
      continue;
    }
    if (m.message == WM_QUIT) {
      quit = true;
      quitCode = static_cast<int>(m.wParam);
      break;
    }
    if ((m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) && (m.hwnd == box || IsChild(box, m.hwnd)) &&
        m.wParam != static_cast<WPARAM>(VK_MENU)) {
      if (m.message == WM_SYSKEYDOWN && m.wParam == static_cast<WPARAM>(VK_F4))
        SendMessageW(box, WM_CLOSE, 0, 0);
      else
        BoxKey(box, state, m.wParam);
      continue;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  for (HWND w : disabled)
    if (IsWindow(w)) EnableWindow(w, TRUE);
  if (IsWindow(box)) {
    SetWindowLongPtrW(box, GWLP_USERDATA, 0);
    DestroyWindow(box);
  }
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  if (quit) PostQuitMessage(quitCode);
  return state.result;
}

int MessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, WORD) {
  return MessageBoxW(owner, text, caption, type);
}
