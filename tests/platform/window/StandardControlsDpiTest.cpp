// The standard controls and the default frame at the screen's DPI: the parts they draw, measured on the
// screen, are half as large again at 144 DPI as at 96 DPI.
#include <climits>
#include <functional>

#include "platform/window/StdWindowClasses.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;

namespace {

class StandardControlsDpi : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    KxRegisterStdWindowClasses();
  }
  void TearDown() override {
    KxSetScreenDpi(96);
    WindowTest::TearDown();
  }
};

// The width or the height of the box around the screen pixels of Area whose colour passes Match.
int InkSize(const RECT& Area, const std::function<bool(COLORREF)>& Match, bool Height = false) {
  int lo = INT_MAX, hi = INT_MIN;
  for (int y = Area.top; y < Area.bottom; ++y)
    for (int x = Area.left; x < Area.right; ++x)
      if (Match(KxHeadlessScreenPixel(x, y))) {
        lo = std::min(lo, Height ? y : x);
        hi = std::max(hi, Height ? y : x);
      }
  return hi >= lo ? hi - lo + 1 : 0;
}

RECT ScreenRectOf(HWND Wnd) {
  RECT r;
  GetWindowRect(Wnd, &r);
  return r;
}

// The caption band of a top-level window with a caption: between its frame and its client area.
RECT CaptionOf(HWND Wnd) {
  RECT r = ScreenRectOf(Wnd);
  POINT client{0, 0};
  ClientToScreen(Wnd, &client);
  const int frame = client.x - r.left;
  return RECT{r.left + frame, r.top + frame, r.right - frame, client.y};
}

auto Is(int SysColor) {
  return [c = GetSysColor(SysColor)](COLORREF p) { return p == c; };
}

HWND Control(const char16_t* Class, const char16_t* Text, DWORD Style, int W, int H) {
  HWND top = MakeTop(0, 0, 400, 200);
  return CreateWindowExW(0, Class, Text, WS_CHILD | WS_VISIBLE | Style, 10, 10, W, H, top, nullptr, nullptr,
                         nullptr);
}

TEST_F(StandardControlsDpi, PartsAreHalfAsLargeAgainAt144) {
  struct Case {
    const char* part;
    std::function<int()> measure;
    int at96, at144;
  } cases[] = {
      {"check box", // a check box without text: only its box differs from the face
       [] {
         HWND b = Control(WC_BUTTON, u"", BS_AUTOCHECKBOX, 100, 40);
         KxHeadlessProcessMessages();
         return InkSize(ScreenRectOf(b), [](COLORREF p) { return p != GetSysColor(COLOR_BTNFACE); });
       },
       13, 20},
      {"check mark",
       [] {
         HWND b = Control(WC_BUTTON, u"", BS_AUTOCHECKBOX, 100, 40);
         SendMessageW(b, BM_SETCHECK, BST_CHECKED, 0);
         KxHeadlessProcessMessages();
         return InkSize(ScreenRectOf(b), Is(COLOR_WINDOWTEXT));
       },
       7, 11},
      {"combo box drop button", // all else of an empty drop-down list is the window colour
       [] {
         HWND c = Control(WC_COMBOBOX, u"", CBS_DROPDOWNLIST, 150, 30);
         KxHeadlessProcessMessages();
         return InkSize(ScreenRectOf(c), [](COLORREF p) { return p != GetSysColor(COLOR_WINDOW); });
       },
       17, 26},
      {"scroll bar arrow",
       [] {
         HWND w = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
         SetScrollRange(w, SB_VERT, 0, 100, TRUE);
         KxHeadlessProcessMessages();
         RECT up = ScreenRectOf(w);
         up.left = up.right - GetSystemMetrics(SM_CXVSCROLL);
         up.bottom = up.top + GetSystemMetrics(SM_CYVSCROLL);
         return InkSize(up, Is(COLOR_BTNTEXT));
       },
       7, 11},
      {"caption close button's cross",
       [] {
         HWND w = MakeTop(0, 0, 200, 100, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
         KxHeadlessProcessMessages();
         return InkSize(CaptionOf(w), Is(COLOR_BTNTEXT), true);
       },
       7, 11},
      {"caption text's height",
       [] {
         HWND w = MakeTop(0, 0, 200, 100, WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, nullptr, u"H");
         KxHeadlessProcessMessages();
         // Brighter than either caption colour: the caption text, active or not.
         return InkSize(
             CaptionOf(w), [](COLORREF p) { return GetRValue(p) > 160; }, true);
       },
       9, 14},
      {"text height of a control given no font",
       [] {
         HWND s = Control(WC_STATIC, u"H", SS_LEFT, 100, 40);
         KxHeadlessProcessMessages();
         return InkSize(
             ScreenRectOf(s), [](COLORREF p) { return GetRValue(p) < 128; }, true);
       },
       8, 12},
  };
  for (const int dpi : {96, 144}) {
    KxSetScreenDpi(dpi);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.part) + " at " + std::to_string(dpi));
      EXPECT_EQ(c.measure(), dpi == 96 ? c.at96 : c.at144);
      TearDown(); // the case's windows go, and the DPI with them
      KxSetScreenDpi(dpi);
    }
  }
}

} // namespace
