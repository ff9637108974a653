// The scroll bar on a private Xvfb: the probe program (probe/ScrollBarProbe.cpp) shows a form with rows
// and a vertical bar through the X11 back end; real X input drags the thumb (with its snap back far from
// the bar), holds the lower arrow and turns the wheel, and the positions are those the headless tests
// see for the same bar (screenshots in x11-shots/ of the build tree).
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

TEST(ScrollBarOnX11, ThumbDragArrowRepeatAndWheelScrollTheRows) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  std::string root = kxtest::MakeTempDir("scrollbar-probe-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_scrollbar_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  std::istringstream ready(probe.Expect("ready"));
  std::string word;
  int thumbX = 0, thumbY = 0, downX = 0, downY = 0;
  ready >> word >> thumbX >> thumbY >> downX >> downY;
  ASSERT_EQ(word, "ready") << probe.Seen();
  // The bar at (324, 80), 300 high: the thumb's top 16 pixels down, the lower arrow at its foot.
  EXPECT_EQ(thumbX, 332);
  EXPECT_EQ(thumbY, 96);
  EXPECT_EQ(downY, 80 + 284 + 8);
  auto at = [](int X, int Y) { return std::to_string(X) + " " + std::to_string(Y); };
  const std::string shots = kxtest::TestBuildDir() + "/x11-shots";
  ASSERT_EQ(x.Run("mkdir -p '" + shots + "'"), 0);

  // Page 10 of 0..100 on 268 pixels of track: a 27-pixel thumb, 241 pixels free.
  ASSERT_TRUE(x.XdoTool("mousemove " + at(thumbX, thumbY + 13) + " mousedown 1"));
  ASSERT_TRUE(x.XdoTool("mousemove " + at(thumbX, thumbY + 63)));
  EXPECT_EQ(probe.Expect("pos"), "pos 19") << probe.Seen(); // MulDiv(91, 50, 241)
  ASSERT_TRUE(x.XdoTool("mousemove " + at(thumbX - 200, thumbY + 63)));
  EXPECT_EQ(probe.Expect("pos"), "pos 0") << probe.Seen(); // 200 pixels to the side: back
  ASSERT_TRUE(x.XdoTool("mousemove " + at(thumbX, thumbY + 73)));
  EXPECT_EQ(probe.Expect("pos"), "pos 23") << probe.Seen(); // MulDiv(91, 60, 241)
  EXPECT_TRUE(x.Screenshot(shots + "/scrollbar_dragged.png"));
  ASSERT_TRUE(x.XdoTool("mouseup 1"));
  EXPECT_EQ(probe.Expect("end"), "end 23") << probe.Seen();

  // The lower arrow held: one row at once, then the repeat, until the button comes up.
  ASSERT_TRUE(x.XdoTool("mousemove " + at(downX, downY) + " mousedown 1"));
  EXPECT_EQ(probe.Expect("pos"), "pos 24") << probe.Seen();
  EXPECT_EQ(probe.Expect("pos 26"), "pos 26") << probe.Seen();
  ASSERT_TRUE(x.XdoTool("mouseup 1"));
  const int held = NumberOf(probe.Expect("end"));
  EXPECT_GE(held, 26) << probe.Seen();

  // A notch of the wheel over the rows: three rows on.
  ASSERT_TRUE(x.XdoTool("mousemove " + at(thumbX - 100, thumbY + 100) + " click 5"));
  EXPECT_EQ(NumberOf(probe.Expect("pos")), held + 3) << probe.Seen();
  EXPECT_TRUE(x.Screenshot(shots + "/scrollbar_wheel.png"));

  ASSERT_TRUE(x.XdoTool("key alt+F4"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
