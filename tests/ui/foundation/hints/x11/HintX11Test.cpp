// The advanced hint on a private Xvfb: the probe program (probe/HintProbe.cpp) shows a panel with a hint;
// the real pointer rests on it until the advanced hint shows below the pointer with its call-out, then
// moves off the form and the hint goes (screenshots in x11-shots/ of the build tree).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

TEST(HintOnX11, ThePointerRestingOnAControlShowsItsAdvancedHintAndLeavingHidesIt) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  std::string root = kxtest::MakeTempDir("hint-probe-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_hint_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  std::istringstream ready(probe.Expect("ready"));
  std::string word;
  int px = 0, py = 0;
  ready >> word >> px >> py;
  ASSERT_EQ(word, "ready") << probe.Seen();
  // The panel at (20, 20) on the form at (100, 80): its middle at (220, 150).
  EXPECT_EQ(px, 220);
  EXPECT_EQ(py, 150);
  const std::string shots = kxtest::TestBuildDir() + "/x11-shots";
  ASSERT_EQ(x.Run("mkdir -p '" + shots + "'"), 0);

  ASSERT_TRUE(x.XdoTool("mousemove " + std::to_string(px - 5) + " " + std::to_string(py) + " mousemove " +
                        std::to_string(px) + " " + std::to_string(py)));
  std::istringstream shown(probe.Expect("shown"));
  int l = 0, t = 0, r = 0, b = 0, tipX = 0, tipY = 0;
  shown >> word >> l >> t >> r >> b >> tipX >> tipY;
  ASSERT_EQ(word, "shown") << probe.Seen();
  // Below the pointer, the call-out on its top edge near the left end, its tip just under the pointer.
  EXPECT_GT(t, py);
  EXPECT_LT(l, px);
  EXPECT_GT(r, px);
  EXPECT_EQ(tipY, t + 1);
  EXPECT_LE(std::abs(tipX - px), 2);
  EXPECT_TRUE(x.Screenshot(shots + "/advanced_hint_shown.png"));

  ASSERT_TRUE(x.XdoTool("mousemove 900 700"));
  EXPECT_EQ(probe.Expect("hidden"), "hidden") << probe.Seen();
  EXPECT_TRUE(x.Screenshot(shots + "/advanced_hint_hidden.png"));

  ASSERT_TRUE(x.XdoTool("mousemove " + std::to_string(px) + " " + std::to_string(py) + " key alt+F4"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
