// The native painter's push button and scroll bar on a private Xvfb: the probe program
// (probe/NativeControlsProbe.cpp) draws them through the visual styles in a real window; real X input
// hovers over and presses the button, the scroll bar's thumb and its arrow button, and each state shows
// on the screen in the colour the probe drew for it, different from the one before. Screenshots of each
// look are kept in x11-shots/ of the build tree.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

// One "state" line of the probe.
struct Seen {
  std::string Element;
  int State = 0, X = 0, Y = 0, R = 0, G = 0, B = 0;
  std::tuple<int, int, int> Colour() const { return {R, G, B}; }
};

Seen Parse(const std::string& ALine) {
  std::istringstream In(ALine);
  std::string AWord;
  Seen S;
  In >> AWord >> S.Element >> S.State >> S.X >> S.Y >> S.R >> S.G >> S.B;
  return S;
}

TEST(NativeControlsOnX11, ButtonAndScrollBarFollowTheMouse) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  std::string root = kxtest::MakeTempDir("native-controls-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_skins_native_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root, "KAVRIN_VISUAL_STYLES=1"}));
  ASSERT_TRUE(probe.Started());
  std::istringstream ready(probe.Expect("ready"));
  std::string word;
  int clientX = 0, clientY = 0, themed = 0;
  ready >> word >> clientX >> clientY >> themed;
  ASSERT_EQ(word, "ready") << probe.Seen();
  EXPECT_EQ(themed, 1) << "the button is drawn without its visual style";
  EXPECT_EQ(clientX, 100);
  EXPECT_EQ(clientY, 80);

  const std::string shots = kxtest::TestBuildDir() + "/x11-shots";
  ASSERT_EQ(x.Run("mkdir -p '" + shots + "'"), 0);
  auto Spot = [](const Seen& S) {
    return kxtest::ScreenSpot{S.X, S.Y, static_cast<std::uint8_t>(S.R), static_cast<std::uint8_t>(S.G),
                              static_cast<std::uint8_t>(S.B)};
  };
  // The normal look of each element, as drawn and as shown.
  std::map<std::string, Seen> last;
  for (const char* AElement : {"button", "thumb", "down"}) {
    const Seen S = Parse(probe.Expect("state"));
    EXPECT_EQ(S.Element, AElement) << probe.Seen();
    EXPECT_EQ(S.State, 1) << S.Element;
    EXPECT_EQ(x.WaitForPixels({Spot(S)}), "") << S.Element << " normal";
    last[S.Element] = S;
  }
  EXPECT_TRUE(x.Screenshot(shots + "/native_normal.png"));

  // Each step: the input, then the states that change, in the probe's element order.
  struct Step {
    const char* Input;
    std::vector<std::pair<const char*, int>> Changes;
    const char* Shot;
  };
  auto at = [&](int X, int Y) {
    return "mousemove " + std::to_string(clientX + X) + " " + std::to_string(clientY + Y);
  };
  const std::string overButton = at(60, 33), overThumb = at(150, 78), overArrow = at(271, 78);
  const Step kSteps[] = {
      {overButton.c_str(), {{"button", 2}}, "native_button_hot.png"},
      {"mousedown 1", {{"button", 3}}, "native_button_pressed.png"},
      {"mouseup 1", {{"button", 2}}, nullptr},
      {overThumb.c_str(), {{"button", 1}, {"thumb", 2}}, "native_thumb_hot.png"},
      {"mousedown 1", {{"thumb", 3}}, "native_thumb_pressed.png"},
      {"mouseup 1", {{"thumb", 2}}, nullptr},
      {overArrow.c_str(), {{"thumb", 1}, {"down", 2}}, "native_arrow_hot.png"},
      {"mousedown 1", {{"down", 3}}, "native_arrow_pressed.png"},
      {"mouseup 1", {{"down", 2}}, nullptr},
  };
  for (const Step& AStep : kSteps) {
    ASSERT_TRUE(x.XdoTool(AStep.Input)) << AStep.Input;
    for (const auto& [AElement, AState] : AStep.Changes) {
      const Seen S = Parse(probe.Expect("state"));
      EXPECT_EQ(S.Element, AElement) << AStep.Input << ": " << probe.Seen();
      EXPECT_EQ(S.State, AState) << AStep.Input << ": " << S.Element;
      // Every state has a look of its own, and the screen shows it.
      EXPECT_NE(S.Colour(), last[S.Element].Colour()) << AStep.Input << ": " << S.Element << " " << S.State;
      EXPECT_EQ(x.WaitForPixels({Spot(S)}), "") << AStep.Input << ": " << S.Element << " " << S.State;
      last[S.Element] = S;
    }
    if (AStep.Shot) {
      EXPECT_TRUE(x.Screenshot(shots + "/" + AStep.Shot));
    }
  }

  ASSERT_TRUE(x.XdoTool(at(200, 40) + " click 3"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
