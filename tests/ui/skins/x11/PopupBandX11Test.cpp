// The popup band on a private Xvfb: the probe program (probe/PopupBandProbe.cpp) shows a window whose
// non-client band the painter draws; real X input hovers over and presses its close button, and
// screenshots show the hot and the pressed looks (kept in x11-shots/ of the build tree) before a release
// over the button closes the window.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

TEST(PopupBandOnX11, CloseButtonTurnsHotAndPressedUnderTheMouse) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  std::string root = kxtest::MakeTempDir("popup-band-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_skins_band_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  std::istringstream ready(probe.Expect("ready"));
  std::string word;
  int closeX = 0, closeY = 0, gripX = 0, gripY = 0, clientX = 0, clientY = 0;
  ready >> word >> closeX >> closeY >> gripX >> gripY >> clientX >> clientY;
  ASSERT_EQ(word, "ready") << probe.Seen();
  // The window at (100, 80), 240 x 120: a navy frame, the client area above a 21-pixel band.
  EXPECT_EQ(clientX, 101);
  EXPECT_EQ(clientY, 81);
  EXPECT_EQ(closeX, 104);
  EXPECT_EQ(gripX, 100 + 240 - 1 - 2 - 16);

  const std::string shots = kxtest::TestBuildDir() + "/x11-shots";
  ASSERT_EQ(x.Run("mkdir -p '" + shots + "'"), 0);
  auto at = [](int X, int Y) { return std::to_string(X) + " " + std::to_string(Y); };
  // Normal: the button face, the frame and the band's top edge in navy, the grip's shadow lines.
  EXPECT_EQ(x.WaitForPixels({{closeX + 1, closeY + 1, 212, 208, 200},
                             {100, 80, 0, 0, 128},
                             {150, 80 + 120 - 1 - 21, 0, 0, 128},
                             {clientX + 20, clientY + 20, 255, 255, 255}}),
            "");
  EXPECT_TRUE(x.Screenshot(shots + "/popupband_normal.png"));

  ASSERT_TRUE(x.XdoTool("mousemove " + at(closeX + 7, closeY + 7)));
  EXPECT_EQ(probe.Expect("state"), "state 1 0") << probe.Seen();
  EXPECT_EQ(x.WaitForPixels({{closeX + 1, closeY + 1, 160, 208, 240}}), "") << "hot";
  EXPECT_TRUE(x.Screenshot(shots + "/popupband_hot.png"));

  ASSERT_TRUE(x.XdoTool("mousedown 1"));
  EXPECT_EQ(probe.Expect("state"), "state 1 1") << probe.Seen();
  EXPECT_EQ(x.WaitForPixels({{closeX + 1, closeY + 1, 32, 96, 160}}), "") << "pressed";
  EXPECT_TRUE(x.Screenshot(shots + "/popupband_pressed.png"));

  ASSERT_TRUE(x.XdoTool("mouseup 1"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
