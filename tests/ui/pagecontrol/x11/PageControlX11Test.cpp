// The page control on a private Xvfb, through the probe program (probe/PageControlProbe.cpp) and real X
// input: the client's three-sheet control, whose screen after start-up matches the headless golden picture
// and whose buttons on the sheets switch the pages in turn; and a 30-tab Tabs control clicked and walked
// with Ctrl+Tab and Ctrl+Shift+Tab, wrapping from the first tab to the last, which scrolls into view
// (screenshots in x11-shots/ of the build tree).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/GoldenImage.h"
#include "tests/support/ProbeLines.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

std::string Shots(const kxtest::XvfbSession& x) {
  const std::string Dir = kxtest::TestBuildDir() + "/x11-shots";
  x.Run("mkdir -p '" + Dir + "'");
  return Dir;
}

TEST(PageControlOnX11, ClientControlLooksAsHeadlessAndItsButtonsSwitchPages) {
  kxtest::XvfbSession x(93, 1024, 832);
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  kxtest::RgbaImage Golden;
  // The headless tests' golden, in the folder above this one.
  const std::string Here = KAVRIN_GOLDEN_DIR;
  ASSERT_TRUE(
      kxtest::ReadPngImage(Here.substr(0, Here.rfind("/x11/")) + "/golden/client_hidden_tabs.png", Golden));
  const std::string root = kxtest::MakeTempDir("pagecontrol-probe-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_pagecontrol_probe", "client"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  int Left = 0, Top = 0, ButtonX = 0, ButtonY = 0;
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("ready"), "ready", Left, Top)) << probe.Seen();
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("button"), "button", ButtonX, ButtonY)) << probe.Seen();

  // Wait for the frame's corner, the pane and the button face as the golden has them.
  std::vector<kxtest::ScreenSpot> Spots;
  for (const auto& P : {std::pair{0, 0}, std::pair{400, 400}, std::pair{ButtonX - Left, ButtonY - Top + 8}}) {
    const std::uint8_t* G = Golden.At(P.first, P.second);
    Spots.push_back({Left + P.first, Top + P.second, G[0], G[1], G[2]});
  }
  EXPECT_EQ(x.WaitForPixels(Spots), "");
  std::vector<std::uint8_t> Rgb;
  ASSERT_TRUE(x.ScreenPixels(Rgb, Shots(x) + "/pagecontrol_client.png"));
  const int Differing = kxtest::ScreenPixelsDifferingFrom(Golden, Rgb, x.Width(), Left, Top);
  EXPECT_EQ(Differing, 0) << "pixels of the screen that differ from the headless golden";

  for (int Expected : {1, 2, 0}) {
    ASSERT_TRUE(x.XdoTool("mousemove " + kxtest::PointText(ButtonX, ButtonY) + " click 1"));
    EXPECT_EQ(probe.Expect("page"), "page " + std::to_string(Expected)) << probe.Seen();
    ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("button"), "button", ButtonX, ButtonY)) << probe.Seen();
  }
  ASSERT_TRUE(x.XdoTool("key alt+F4"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
}

TEST(PageControlOnX11, ThirtyTabsClickedAndWalkedWithCtrlTab) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  const std::string root = kxtest::MakeTempDir("pagecontrol-tabs-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_pagecontrol_probe", "tabs"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  int TabX = 0, TabY = 0;
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("ready"), "ready", TabX, TabY)) << probe.Seen();
  ASSERT_TRUE(x.XdoTool("mousemove " + kxtest::PointText(TabX, TabY) + " click 1"));
  EXPECT_EQ(probe.Expect("tab"), "tab 3") << probe.Seen();
  for (int Expected : {4, 5, 6}) {
    ASSERT_TRUE(x.XdoTool("key ctrl+Tab"));
    EXPECT_EQ(probe.Expect("tab"), "tab " + std::to_string(Expected)) << probe.Seen();
  }
  for (int Expected : {5, 4, 3, 2, 1, 0}) {
    ASSERT_TRUE(x.XdoTool("key ctrl+shift+Tab"));
    EXPECT_EQ(probe.Expect("tab"), "tab " + std::to_string(Expected)) << probe.Seen();
  }
  // From the first tab back to the last, which the row scrolls into view, and on to the first again.
  ASSERT_TRUE(x.XdoTool("key ctrl+shift+Tab"));
  EXPECT_EQ(probe.Expect("tab"), "tab 29") << probe.Seen();
  std::istringstream Scrolled(probe.Expect("first"));
  std::string Word;
  int First = -1;
  Scrolled >> Word >> First;
  EXPECT_GT(First, 0) << probe.Seen();
  EXPECT_TRUE(x.Screenshot(Shots(x) + "/pagecontrol_tabs_last.png"));
  ASSERT_TRUE(x.XdoTool("key ctrl+Tab"));
  EXPECT_EQ(probe.Expect("tab"), "tab 0") << probe.Seen();
  EXPECT_EQ(probe.Expect("first"), "first 0") << probe.Seen();
  ASSERT_TRUE(x.XdoTool("key alt+F4"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
