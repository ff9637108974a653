// Mouse drags through xdotool on a splitter with a 100-pixel panel beside it, for the X11 tests whose
// probes show one and say "width <n>" for each size applied and "closed <n>" when the form closes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProbeLines.h"
#include "tests/support/XvfbSession.h"

namespace splitterdrags {

// A drag of 40 pixels to the left from the splitter's middle (SX, SY) gives the panel 60 pixels (the
// screen is then saved to AShot, when given); a drag back that Esc cancels before the release applies
// nothing, as the form closed by Alt+F4 tells.
inline void DragThenCancel(const kxtest::XvfbSession& x, kxtest::ChildProcess& probe, int SX, int SY,
                           const std::string& AShot = "") {
  const auto At = [](int X, int Y) { return kxtest::PointText(X, Y); };
  ASSERT_TRUE(x.XdoTool("mousemove " + At(SX, SY) + " mousedown 1 mousemove " + At(SX - 20, SY) +
                        " mousemove " + At(SX - 40, SY) + " mouseup 1"));
  EXPECT_EQ(probe.Expect("width"), "width 60") << probe.Seen();
  if (!AShot.empty()) {
    EXPECT_TRUE(x.Screenshot(AShot));
  }
  // The splitter now stands 40 pixels further left.
  SX -= 40;
  ASSERT_TRUE(x.XdoTool("mousemove " + At(SX, SY) + " mousedown 1 mousemove " + At(SX + 30, SY) +
                        " key Escape mousemove " + At(SX + 50, SY) + " mouseup 1"));
  ASSERT_TRUE(x.XdoTool("key alt+F4"));
  EXPECT_EQ(probe.Expect("closed"), "closed 60") << "the cancelled drag applied nothing: " << probe.Seen();
}

} // namespace splitterdrags
