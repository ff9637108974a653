// Window scroll bars: ranges and clamping, showing and hiding with the range, their geometry, and the
// mouse on the arrows, the track and the thumb.
#include <gmock/gmock.h>

#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;
using ::testing::ElementsAre;

namespace {

class ScrollBars : public WindowTest {};

// Each pair holds the scroll code from the low word of wParam and the position from its high word.
// The cast to SHORT keeps the sign, so a negative position would not read as a large positive one.
std::vector<std::pair<int, int>> Scrolls(HWND h) {
  std::vector<std::pair<int, int>> out;
  for (auto& r : Of(WM_VSCROLL, h))
    out.emplace_back(LOWORD(static_cast<DWORD>(r.wp)), static_cast<SHORT>(HIWORD(static_cast<DWORD>(r.wp))));
  return out;
}

TEST_F(ScrollBars, RangePageAndPositionAreClampedAndTheBarFollowsTheRange) {
  HWND h = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  RECT c;
  GetClientRect(h, &c);
  EXPECT_EQ(c.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
  // The rows run in order on one window and build on each other: fields outside the mask are
  // ignored and keep their earlier values. In the second row, 95 becomes 99 - 10 + 1 = 90. The
  // last row sets only range and page, so the position left at 0 is raised to the new minimum, 10.
  struct Case {
    UINT mask;
    int min, max;
    UINT page;
    int pos;
    int wantPos;
    bool shown;
  } cases[] = {
      {SIF_ALL, 0, 99, 10, 50, 50, true},
      {SIF_POS, 0, 0, 0, 95, 90, true}, // at most max - page + 1
      {SIF_POS, 0, 0, 0, -5, 0, true},
      {SIF_PAGE, 0, 0, 100, 0, 0, false}, // the page covers the range: no bar
      {SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, 100, 0, 0, true},
      {SIF_RANGE | SIF_PAGE, 10, 19, 5, 0, 10, true},
  };
  for (auto& k : cases) {
    SCROLLINFO si{sizeof si, k.mask, k.min, k.max, k.page, k.pos, 0};
    EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, TRUE), k.wantPos);
    EXPECT_EQ(GetScrollPos(h, SB_VERT), k.wantPos);
    // Hiding the bar also clears its style bit and gives its width back to the client area. With
    // SIF_DISABLENOSCROLL the bar returns although the page still covers the range.
    EXPECT_EQ((GetWindowLongW(h, GWL_STYLE) & WS_VSCROLL) != 0, k.shown);
    GetClientRect(h, &c);
    EXPECT_EQ(c.right, k.shown ? 200 - GetSystemMetrics(SM_CXVSCROLL) : 200);
  }
  int mn = -1, mx = -1;
  GetScrollRange(h, SB_VERT, &mn, &mx);
  EXPECT_EQ(mn, 10);
  EXPECT_EQ(mx, 19);
  // SetScrollPos returns the previous position, hence 10 and not 12.
  EXPECT_EQ(SetScrollPos(h, SB_VERT, 12, FALSE), 10);
}

// The frame is drawn again when the bar changes, not for a call that leaves it as it was.
TEST_F(ScrollBars, OnlyAChangedBarRedrawsTheFrame) {
  HWND h = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  SCROLLINFO all{sizeof all, SIF_ALL, 0, 99, 10, 20, 0};
  SetScrollInfo(h, SB_VERT, &all, TRUE);
  // Handle the messages from setup first, so that their frame painting is not counted in the first
  // row.
  KxHeadlessProcessMessages();
  // State carries over between rows. The fourth moves to 40 without a redraw. After the range
  // grows to 199 with a page of 20, the limit is 199 - 20 + 1 = 180, so the first 500 moves the
  // bar from 40 to 180, and the second is clamped to 180 again and changes nothing.
  struct Case {
    UINT mask;
    int max;
    UINT page;
    int pos;
    BOOL redraw;
    size_t frames;
  } cases[] = {
      {SIF_ALL, 99, 10, 20, TRUE, 0}, {SIF_POS, 0, 0, 20, TRUE, 0},  {SIF_POS, 0, 0, 30, TRUE, 1},
      {SIF_POS, 0, 0, 40, FALSE, 0},  {SIF_PAGE, 0, 20, 0, TRUE, 1}, {SIF_RANGE, 199, 0, 0, TRUE, 1},
      {SIF_POS, 0, 0, 500, TRUE, 1},  {SIF_POS, 0, 0, 500, TRUE, 0},
  };
  for (const Case& k : cases) {
    Log().clear();
    SCROLLINFO si{sizeof si, k.mask, 0, k.max, k.page, k.pos, 0};
    SetScrollInfo(h, SB_VERT, &si, k.redraw);
    KxHeadlessProcessMessages();
    EXPECT_EQ(Of(WM_NCPAINT, h).size(), k.frames) << k.mask << " " << k.pos;
  }
}

TEST_F(ScrollBars, InfoDescribesTheBarAndTheThumb) {
  HWND h = MakeTop(10, 20, 200, 220, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 50, 50, 0};
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  ASSERT_EQ(sizeof info, 60u);
  ASSERT_TRUE(GetScrollBarInfo(h, OBJID_VSCROLL, &info));
  int sb = GetSystemMetrics(SM_CXVSCROLL);
  // The bar rectangle is in screen coordinates, so the window's origin is added; the thumb's
  // offsets below count from the top of the bar.
  EXPECT_EQ(info.rcScrollBar.left, 10 + 200 - sb);
  EXPECT_EQ(info.rcScrollBar.top, 20);
  EXPECT_EQ(info.rcScrollBar.bottom, 240);
  EXPECT_EQ(info.dxyLineButton, sb);
  int track = 220 - 2 * sb;
  // A page of 50 out of the 100 values in 0..99 gives half the track, and position 50 is the
  // highest possible, 99 - 50 + 1.
  EXPECT_EQ(info.xyThumbBottom - info.xyThumbTop, track / 2); // half the range in view
  EXPECT_EQ(info.xyThumbTop, sb + track / 2);                 // at the end
  EXPECT_EQ(info.rgstate[0], 0u);
  // The window has no horizontal bar, yet the call succeeds and reports it as invisible.
  ASSERT_TRUE(GetScrollBarInfo(h, OBJID_HSCROLL, &info));
  EXPECT_NE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u);
  EnableScrollBar(h, SB_VERT, ESB_DISABLE_BOTH);
  GetScrollBarInfo(h, OBJID_VSCROLL, &info);
  EXPECT_NE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE, 0u);
}

TEST_F(ScrollBars, ClicksStepAndTheThumbDrags) {
  HWND h = MakeTop(0, 0, 200, 216, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 10, 0, 0};
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  KxHeadlessProcessMessages();
  int sb = GetSystemMetrics(SM_CXVSCROLL);
  int x = 200 - sb / 2;
  Log().clear();
  KxHeadlessClick(x, 216 - 3); // the down arrow
  // At position 0 the thumb sits at the top and takes about a tenth of the track, so this point is
  // well below it.
  KxHeadlessClick(x, 150);     // the track below the thumb
  KxHeadlessProcessMessages();
  EXPECT_THAT(Scrolls(h), ElementsAre(std::pair{SB_LINEDOWN, 0}, std::pair{SB_ENDSCROLL, 0},
                                      std::pair{SB_PAGEDOWN, 0}, std::pair{SB_ENDSCROLL, 0}));
  // The window moves its own position; the thumb follows the mouse by the track's scale.
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  GetScrollBarInfo(h, OBJID_VSCROLL, &info);
  int thumbMid = (info.xyThumbTop + info.xyThumbBottom) / 2;
  // The distance the thumb can travel is the track less the thumb's own length; it maps to
  // positions 0..90.
  int track = (216 - 2 * sb) - (info.xyThumbBottom - info.xyThumbTop);
  Log().clear();
  // The window's top is at 0, so the thumb's offset within the bar serves as the mouse coordinate
  // too.
  KxHeadlessDrag(x, thumbMid, x, thumbMid + track / 2, 2);
  KxHeadlessProcessMessages();
  auto got = Scrolls(h);
  // The number of tracking messages is left open, so only the first and the last two are checked.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got.front().first, SB_THUMBTRACK);
  EXPECT_EQ(got[got.size() - 2], (std::pair{SB_THUMBPOSITION, 45})); // half of 0..90
  EXPECT_EQ(got.back().first, SB_ENDSCROLL);
  EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
