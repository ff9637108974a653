// The scroll-bar information of the container routines: the platform's, found by name in the window
// layer's module, read with the structure's size set.
#include <gtest/gtest.h>

#include "platform/window/StdWindowClasses.h"
#include "ui/foundation/gxContainerRoutines.h"

namespace {

TEST(gxContainerRoutines, ScrollBarInfoComesFromThePlatformWithTheSizeSet) {
  SetUsegxScrollBars();
  ASSERT_TRUE(UsegxScrollBars()) << "the window layer's module has GetScrollBarInfo";
  KxRegisterStdWindowClasses();
  HWND h = CreateWindowExW(0, WC_STATIC, u"", WS_POPUP | WS_VSCROLL, 10, 20, 200, 100, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 10, 0, 0};
  SetScrollInfo(h, SB_VERT, &si, FALSE);
  SCROLLBARINFO AInfo{};
  ASSERT_TRUE(gxGetScrollBarInfo(h, OBJID_VSCROLL, AInfo));
  EXPECT_EQ(AInfo.cbSize, 60u);
  SCROLLBARINFO APlatform{};
  APlatform.cbSize = sizeof APlatform;
  ASSERT_TRUE(GetScrollBarInfo(h, OBJID_VSCROLL, &APlatform));
  EXPECT_EQ(AInfo.rcScrollBar.left, APlatform.rcScrollBar.left);
  EXPECT_EQ(AInfo.xyThumbTop, APlatform.xyThumbTop);
  EXPECT_EQ(AInfo.xyThumbBottom, APlatform.xyThumbBottom);
  // A call the platform refuses answers false: another object, a window that is gone.
  constexpr LONG kClientObject = -4;
  EXPECT_FALSE(gxGetScrollBarInfo(h, kClientObject, AInfo));
  DestroyWindow(h);
  EXPECT_FALSE(gxGetScrollBarInfo(h, OBJID_VSCROLL, AInfo));
}

} // namespace
