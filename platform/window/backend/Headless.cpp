// The headless back end: every top-level window stays an offscreen surface; the screen is composed on
// demand for snapshots; input comes from the test's script.
#include <cstdlib>
#include <functional>
#include <mutex>

#include "platform/gdi/PngFile.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WindowInternal.h"
#include "platform/window/backend/WindowBackend.h"

namespace kxwin {

namespace {

class HeadlessBackend final : public IWindowBackend {
 public:
  const char* Name() const override { return "headless"; }
  // GetSystemMetrics must not ask back here: for this back end DisplayScreenSize answers 0 x 0 and
  // never calls ScreenSize, or the two would call each other without end.
  SIZE ScreenSize() override { return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
  void CreateWindow(HWND, const RECT&, DWORD, DWORD, HWND) override {}
  void DestroyWindow(HWND) override {}
  void ShowWindow(HWND, bool, bool) override {}
  void MoveWindow(HWND, const RECT&) override {}
  void RestackWindow(HWND, HWND) override {}
  void SetTitle(HWND, const String&) override {}
  void SetShape(HWND, HRGN) override {}
  void SetLayered(HWND, bool, BYTE, bool, COLORREF, bool) override {}
  void Present(HWND, const KxSurface&, const RECT&) override {}
  void PresentScreen(const KxSurface&, const KxSurface&, const RECT&) override {}
  void Activate(HWND) override {}
  void SetCursorShape(HCURSOR, int, bool) override {}
  void WarpPointer(POINT) override {}
};

// Guards gIdle, and is held only to copy or replace it, not while the handler runs.
std::mutex gIdleLock;
std::function<void()> gIdle;

int Channel(DWORD v, int shift) {
  return static_cast<int>((v >> shift) & 0xFF);
}

// Surface words keep red in bits 16 to 23 and blue in the lowest byte; a COLORREF has them the
// other way round, so 0x112233 becomes 0x332211. The top byte is dropped.
COLORREF ToColor(DWORD p) {
  return RGB(static_cast<BYTE>(Channel(p, 16)), static_cast<BYTE>(Channel(p, 8)),
             static_cast<BYTE>(Channel(p, 0)));
}

} // namespace

// One object for the whole run: Backend.cpp compares its address with the back end in force to
// tell whether the run is headless.
IWindowBackend& HeadlessBackendInstance() {
  static HeadlessBackend headless;
  return headless;
}

// Returns false when no handler is set. The handler runs on a copy, outside the lock, so it may
// itself call KxHeadlessSetIdleHandler; the replacement counts from the next call.
bool RunIdleHandler() {
  std::function<void()> f;
  {
    std::lock_guard<std::mutex> lk(gIdleLock);
    f = gIdle;
  }
  if (!f) return false;
  f();
  return true;
}

} // namespace kxwin

using namespace kxwin;

COLORREF KxHeadlessScreenPixel(int x, int y) {
  auto px = ComposeScreen(RECT{x, y, x + 1, y + 1});
  return ToColor(px[0]);
}

std::vector<COLORREF> KxHeadlessCaptureScreen(const RECT& area) {
  auto px = ComposeScreen(area);
  std::vector<COLORREF> out(px.size());
  for (std::size_t i = 0; i < px.size(); ++i)
    out[i] = ToColor(px[i]);
  return out;
}

// Reads the top-level window's surface, where children are drawn too, so windows lying over it do
// not show. An unknown handle or a point off that surface gives CLR_INVALID.
COLORREF KxHeadlessWindowPixel(HWND h, int x, int y) {
  auto w = Find(h);
  if (!w) return CLR_INVALID;
  Guard g;
  auto top = TopLevelOf(w);
  POINT o = WindowOrigin(*w), to = WindowOrigin(*top);
  // Window to surface coordinates by way of the screen: x = 3 in a child at 110 whose top-level
  // window is at 100 gives tx = 13.
  int tx = x + o.x - to.x, ty = y + o.y - to.y;
  if (tx < 0 || ty < 0 || tx >= top->sw || ty >= top->sh) return CLR_INVALID;
  return ToColor(top->pixels[static_cast<std::size_t>(ty) * top->sw + tx]);
}

bool KxHeadlessSaveScreen(const std::string& path) {
  SIZE s = Backend().ScreenSize();
  auto px = ComposeScreen(RECT{0, 0, s.cx, s.cy});
  std::vector<std::uint8_t> rgba(px.size() * 4);
  for (std::size_t i = 0; i < px.size(); ++i) {
    rgba[i * 4] = static_cast<std::uint8_t>(Channel(px[i], 16));
    rgba[i * 4 + 1] = static_cast<std::uint8_t>(Channel(px[i], 8));
    rgba[i * 4 + 2] = static_cast<std::uint8_t>(Channel(px[i], 0));
    // The alpha is set to opaque whatever the composed word's top byte holds.
    rgba[i * 4 + 3] = 255;
  }
  return kxgdi::WritePng(path, s.cx, s.cy, rgba);
}

bool KxHeadlessSaveWindow(HWND h, const std::string& path) {
  auto w = Find(h);
  if (!w) return false;
  int ww, wh;
  {
    Guard g;
    ww = WindowWidth(*w);
    wh = WindowHeight(*w);
  }
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(ww) * wh * 4);
  for (int y = 0; y < wh; ++y)
    for (int x = 0; x < ww; ++x) {
      COLORREF c = KxHeadlessWindowPixel(h, x, y);
      bool in;
      {
        // Pixels outside the window region or off the surface are saved with alpha 0, so the
        // picture keeps the window's shape.
        Guard g;
        in = c != CLR_INVALID && (!w->rgn || PtInRegion(w->rgn, x, y));
      }
      std::size_t i = (static_cast<std::size_t>(y) * ww + x) * 4;
      rgba[i] = GetRValue(c);
      rgba[i + 1] = GetGValue(c);
      rgba[i + 2] = GetBValue(c);
      rgba[i + 3] = in ? 255 : 0;
    }
  return kxgdi::WritePng(path, ww, wh, rgba);
}

void KxHeadlessMouseMove(int x, int y) {
  SinkMouseMove(POINT{x, y});
}

// Presses where GetCursorPos puts the pointer, so a script moves first.
void KxHeadlessMouseDown(int button) {
  POINT p;
  GetCursorPos(&p);
  SinkMouseButton(button, true, p);
}

void KxHeadlessMouseUp(int button) {
  POINT p;
  GetCursorPos(&p);
  SinkMouseButton(button, false, p);
}

void KxHeadlessClick(int x, int y, int button) {
  SinkMouseMove(POINT{x, y});
  SinkMouseButton(button, true, POINT{x, y});
  SinkMouseButton(button, false, POINT{x, y});
}

void KxHeadlessDoubleClick(int x, int y, int button) {
  KxHeadlessClick(x, y, button);
  SinkMouseButton(button, true, POINT{x, y});
  SinkMouseButton(button, false, POINT{x, y});
}

void KxHeadlessDrag(int x0, int y0, int x1, int y1, int steps, int button) {
  // At least one step, as the loop divides by steps. Multiplying before dividing makes the last
  // move land exactly on the end point: 10 to 20 in 4 steps gives 12, 15, 17, 20.
  steps = std::max(steps, 1);
  SinkMouseMove(POINT{x0, y0});
  SinkMouseButton(button, true, POINT{x0, y0});
  for (int i = 1; i <= steps; ++i)
    SinkMouseMove(POINT{x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps});
  SinkMouseButton(button, false, POINT{x1, y1});
}

// A positive delta is up, or right when horizontal, as the X11 back end sends it.
void KxHeadlessWheel(int x, int y, int delta, bool horizontal) {
  SinkMouseMove(POINT{x, y});
  SinkMouseWheel(delta, horizontal, POINT{x, y});
}

void KxHeadlessKeyDown(int vk) {
  SinkKey(vk, true);
}

void KxHeadlessKeyUp(int vk) {
  SinkKey(vk, false);
}

void KxHeadlessKey(int vk, int modifier) {
  if (modifier) SinkKey(modifier, true);
  SinkKey(vk, true);
  SinkKey(vk, false);
  if (modifier) SinkKey(modifier, false);
}

void KxHeadlessText(const String& text) {
  for (char16_t c : text) {
    SHORT scan = VkKeyScanW(c);
    // No key of the layout makes this character, so a VK_PACKET key carries it.
    if (scan == -1) {
      SinkKey(VK_PACKET, true, c);
      SinkKey(VK_PACKET, false, c);
      continue;
    }
    // The low byte is the virtual key, bit 8 Shift and bit 9 Ctrl: 'A' gives 0x141, key 0x41 with
    // Shift.
    int vk = scan & 0xFF;
    int mod = (scan & 0x100) ? VK_SHIFT : (scan & 0x200) ? VK_CONTROL : 0;
    KxHeadlessKey(vk, mod);
  }
}

void KxHeadlessActivate(HWND hwnd) {
  SinkActivated(hwnd);
}

int KxHeadlessProcessMessages() {
  int n = 0;
  MSG m;
  // The bound ends the loop even when handlers keep making new messages.
  for (int guard = 0; guard < 100000 && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
    if (m.message == WM_QUIT) {
      // Posted again so that the caller's own message loop still sees the quit; leaving the loop
      // at once keeps it from being taken here again. It is not counted.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
    ++n;
  }
  return n;
}

// An empty function removes the handler.
void KxHeadlessSetIdleHandler(std::function<void()> handler) {
  std::lock_guard<std::mutex> lk(gIdleLock);
  gIdle = std::move(handler);
}
