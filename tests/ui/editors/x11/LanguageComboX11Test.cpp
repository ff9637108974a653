// The client's language combo on a private Xvfb (probe/LanguageComboProbe.cpp), its list an
// override-redirect window of the X11 back end, driven by xdotool: a click opens it, a click on "FR"
// picks it, F4 opens it again (the screenshot shows the current row highlighted in the list), Down and
// Enter pick the next item, a click outside an open list closes it unchanged, and a typed "d" picks
// "DE" and opens the list (ImmediateDropDownWhenKeyPressed). The probe's text after each step is checked;
// screenshots stay in x11-shots/ of the build tree.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProbeLines.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

TEST(LanguageComboOnX11, RealClicksAndKeys) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  const std::string root = kxtest::MakeTempDir("language-combo-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_language_combo_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  std::istringstream ready(probe.Expect("ready"));
  std::string word;
  int X = 0, Y = 0, OX = 0, OY = 0;
  ready >> word >> X >> Y >> OX >> OY;
  ASSERT_EQ(word, "ready") << probe.Seen();
  ASSERT_EQ(probe.ExpectLine("state", "state UK closed"), "state UK closed") << probe.Seen();
  const std::string shots = kxtest::TestBuildDir() + "/x11-shots";
  ASSERT_EQ(x.Run("mkdir -p '" + shots + "'"), 0);
  const std::string OnCombo = "mousemove " + kxtest::PointText(X, Y) + " click 1";
  const std::string Outside = "mousemove " + kxtest::PointText(OX, OY) + " click 1";

  // Each list that opens says where its "FR" row is and which pixels it must show.
  int FX = 0, FY = 0;
  auto CheckList = [&](const std::string& AShot) {
    std::istringstream list(probe.Expect("list"));
    int LX = 0, LY = 0, LW = 0, LH = 0;
    list >> word >> LX >> LY >> LW >> LH >> FX >> FY;
    ASSERT_EQ(word, "list") << probe.Seen();
    EXPECT_GT(LY, Y) << "the list opens below the combo";
    std::vector<kxtest::ScreenSpot> spots;
    for (int I = 0; I < 2; ++I) {
      std::istringstream spot(probe.Expect("spot"));
      int SX = 0, SY = 0, R = 0, G = 0, B = 0;
      spot >> word >> SX >> SY >> R >> G >> B;
      ASSERT_EQ(word, "spot") << probe.Seen();
      spots.push_back(
          {SX, SY, static_cast<std::uint8_t>(R), static_cast<std::uint8_t>(G), static_cast<std::uint8_t>(B)});
    }
    EXPECT_EQ(x.WaitForPixels(spots), "") << "the open list on the screen";
    EXPECT_TRUE(x.Screenshot(shots + "/" + AShot));
  };

  ASSERT_TRUE(x.XdoTool(OnCombo));
  EXPECT_EQ(probe.ExpectLine("state", "state UK open"), "state UK open") << probe.Seen();
  CheckList("language_combo_open.png");
  ASSERT_TRUE(x.XdoTool("mousemove " + kxtest::PointText(FX, FY) + " click 1"));
  EXPECT_EQ(probe.ExpectLine("state", "state FR closed"), "state FR closed") << probe.Seen();

  ASSERT_TRUE(x.XdoTool("mousemove " + kxtest::PointText(OX, OY) + " key F4"));
  EXPECT_EQ(probe.ExpectLine("state", "state FR open"), "state FR open") << probe.Seen();
  CheckList("language_combo_f4.png");
  ASSERT_TRUE(x.XdoTool("key Down"));
  ASSERT_TRUE(x.XdoTool("key Return"));
  EXPECT_EQ(probe.ExpectLine("state", "state DEFAULT closed"), "state DEFAULT closed") << probe.Seen();

  ASSERT_TRUE(x.XdoTool(OnCombo));
  EXPECT_EQ(probe.ExpectLine("state", "state DEFAULT open"), "state DEFAULT open") << probe.Seen();
  // This list was filled before it dropped down: its last row, the current one, shows selected.
  CheckList("language_combo_reopened.png");
  ASSERT_TRUE(x.XdoTool(Outside));
  EXPECT_EQ(probe.ExpectLine("state", "state DEFAULT closed"), "state DEFAULT closed") << probe.Seen();

  ASSERT_TRUE(x.XdoTool("type d"));
  EXPECT_EQ(probe.ExpectLine("state", "state DE open"), "state DE open") << probe.Seen();
  EXPECT_TRUE(x.Screenshot(shots + "/language_combo_typed.png"));
}

} // namespace
