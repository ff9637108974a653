// The scroll bar on a private Xvfb: the probe program (probe/ScrollBarProbe.cpp) shows the rows control
// of the headless tests through the X11 back end; real X input drags the thumb of its windowed bar (with
// the snap back far from the bar), turns the wheel over the rows and holds the lower arrow, and the rows
// scroll and repaint to those the headless test sees for the same script (screenshots in x11-shots/ of the
// build tree).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

int NumberOf(const std::string& ALine) {
  std::istringstream In(ALine);
  std::string Word;
  int N = -1;
  In >> Word >> N;
  return N;
}

TEST(ScrollBarOnX11, ThumbDragWheelAndArrowScrollTheRowsAsHeadless) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  std::string root = kxtest::MakeTempDir("scrollbar-probe-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_scrollbar_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  std::istringstream ready(probe.Expect("ready"));
  std::string word;
  int thumbX = 0, thumbY = 0, downX = 0, downY = 0, rowsX = 0, rowsY = 0;
  ready >> word >> thumbX >> thumbY >> downX >> downY >> rowsX >> rowsY;
  ASSERT_EQ(word, "ready") << probe.Seen();
  // The bar at the right edge of the form at (100, 80), 300 high: the thumb's top 16 pixels down, the
  // lower arrow at its foot.
  EXPECT_EQ(thumbX, 100 + 240 - 16 + 8);
  EXPECT_EQ(thumbY, 80 + 16);
  EXPECT_EQ(downY, 80 + 284 + 8);
  auto at = [](int X, int Y) { return std::to_string(X) + " " + std::to_string(Y); };
  const std::string shots = kxtest::TestBuildDir() + "/x11-shots";
  ASSERT_EQ(x.Run("mkdir -p '" + shots + "'"), 0);

  // 90 positions on 241 free pixels of track.
  ASSERT_TRUE(x.XdoTool("mousemove " + at(thumbX, thumbY + 13) + " mousedown 1"));
  ASSERT_TRUE(x.XdoTool("mousemove " + at(thumbX, thumbY + 63)));
  EXPECT_EQ(probe.Expect("pos"), "pos 19") << probe.Seen(); // MulDiv(90, 50, 241)
  ASSERT_TRUE(x.XdoTool("mousemove " + at(thumbX - 200, thumbY + 63)));
  EXPECT_EQ(probe.Expect("pos"), "pos 0") << probe.Seen(); // 200 pixels to the side: back
  ASSERT_TRUE(x.XdoTool("mousemove " + at(thumbX, thumbY + 73)));
  EXPECT_EQ(probe.Expect("pos"), "pos 22") << probe.Seen(); // MulDiv(90, 60, 241)
  EXPECT_EQ(probe.Expect("painted 22"), "painted 22") << probe.Seen();
  EXPECT_TRUE(x.Screenshot(shots + "/scrollbar_dragged.png"));
  ASSERT_TRUE(x.XdoTool("mouseup 1"));
  EXPECT_EQ(probe.Expect("end"), "end 22") << probe.Seen();

  // A notch of the wheel over the rows: three rows on.
  ASSERT_TRUE(x.XdoTool("mousemove " + at(rowsX, rowsY) + " click 5"));
  EXPECT_EQ(probe.Expect("pos"), "pos 23") << probe.Seen();
  EXPECT_EQ(probe.Expect("pos 25"), "pos 25") << probe.Seen();
  EXPECT_EQ(probe.Expect("painted 25"), "painted 25") << probe.Seen();
  EXPECT_TRUE(x.Screenshot(shots + "/scrollbar_wheel.png"));

  // The lower arrow held: a row at once, then the repeat, until the button comes up.
  ASSERT_TRUE(x.XdoTool("mousemove " + at(downX, downY) + " mousedown 1"));
  EXPECT_EQ(probe.Expect("pos"), "pos 26") << probe.Seen();
  EXPECT_EQ(probe.Expect("pos 28"), "pos 28") << probe.Seen();
  ASSERT_TRUE(x.XdoTool("mouseup 1"));
  EXPECT_GE(NumberOf(probe.Expect("end")), 28) << probe.Seen();

  ASSERT_TRUE(x.XdoTool("key alt+F4"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
