// A skinned form on a private Xvfb: the probe program (probe/SkinnedFormProbe.cpp) shows a form drawn
// with the Foggy skin; real X input hovers over its close button, which lights, presses it and lets go
// elsewhere (no command) and on it (one SC_CLOSE), opens the system menu with a right click on the
// caption and with Alt+Space and chooses from it. Screenshots of each look are kept in x11-shots/ of the
// build tree.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

constexpr int kScMaximize = 0xF030, kScRestore = 0xF120, kScClose = 0xF060, kScKeyMenu = 0xF100;

struct CloseLook {
  int State = 0, X = 0, Y = 0, R = 0, G = 0, B = 0;
};

CloseLook ParseClose(const std::string& ALine) {
  std::istringstream In(ALine);
  std::string AWord;
  CloseLook C;
  In >> AWord >> C.State >> C.X >> C.Y >> C.R >> C.G >> C.B;
  return C;
}

int ParseCommand(const std::string& ALine) {
  std::istringstream In(ALine);
  std::string AWord;
  int ACommand = -1;
  In >> AWord >> ACommand;
  return AWord == "syscommand" ? ACommand : -1;
}

TEST(SkinnedFormOnX11, CaptionButtonsAndTheSystemMenuAnswerRealInput) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  std::string root = kxtest::MakeTempDir("skinned-form-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_skins_form_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  std::istringstream ready(probe.Expect("ready"));
  std::string word;
  int l = 0, t = 0, r = 0, b = 0, capX = 0, capY = 0;
  ready >> word >> l >> t >> r >> b >> capX >> capY;
  ASSERT_EQ(word, "ready") << probe.Seen();
  const int closeX = (l + r) / 2, closeY = (t + b) / 2;
  const std::string shots = kxtest::TestBuildDir() + "/x11-shots";
  ASSERT_EQ(x.Run("mkdir -p '" + shots + "'"), 0);
  auto Spot = [](const CloseLook& C) {
    return kxtest::ScreenSpot{C.X, C.Y, static_cast<std::uint8_t>(C.R), static_cast<std::uint8_t>(C.G),
                              static_cast<std::uint8_t>(C.B)};
  };
  auto Move = [](int X, int Y) { return "mousemove " + std::to_string(X) + " " + std::to_string(Y); };

  // The normal look, then hot under the pointer, then normal again on the caption.
  const CloseLook normal = ParseClose(probe.Expect("close"));
  EXPECT_EQ(normal.State, 1) << probe.Seen();
  EXPECT_EQ(x.WaitForPixels({Spot(normal)}), "");
  EXPECT_TRUE(x.Screenshot(shots + "/skinned_form_normal.png"));
  ASSERT_TRUE(x.XdoTool(Move(capX, capY) + " " + Move(closeX, closeY)));
  const CloseLook hot = ParseClose(probe.Expect("close"));
  EXPECT_EQ(hot.State, 2) << probe.Seen();
  EXPECT_NE(std::make_tuple(hot.R, hot.G, hot.B), std::make_tuple(normal.R, normal.G, normal.B));
  EXPECT_EQ(x.WaitForPixels({Spot(hot)}), "") << "the hot close button shows";
  EXPECT_TRUE(x.Screenshot(shots + "/skinned_form_close_hot.png"));

  // Pressed, then let go on the caption: no command.
  ASSERT_TRUE(x.XdoTool("mousedown 1"));
  EXPECT_EQ(ParseClose(probe.Expect("close")).State, 3) << probe.Seen();
  EXPECT_TRUE(x.Screenshot(shots + "/skinned_form_close_pressed.png"));
  ASSERT_TRUE(x.XdoTool(Move(capX, capY) + " mouseup 1"));
  EXPECT_EQ(ParseClose(probe.Expect("close")).State, 1) << probe.Seen();

  // A right click on the caption opens the system menu; Maximize arrives. Alt+Space opens it again;
  // Restore arrives.
  ASSERT_TRUE(x.XdoTool("click 3"));
  EXPECT_TRUE(x.Screenshot(shots + "/skinned_form_system_menu.png"));
  ASSERT_TRUE(x.XdoTool("key x"));
  EXPECT_EQ(ParseCommand(probe.Expect("syscommand")), kScMaximize) << probe.Seen();
  ASSERT_TRUE(x.XdoTool("key alt+space"));
  EXPECT_EQ(ParseCommand(probe.Expect("syscommand")), kScKeyMenu) << probe.Seen();
  ASSERT_TRUE(x.XdoTool("key r"));
  EXPECT_EQ(ParseCommand(probe.Expect("syscommand")), kScRestore) << probe.Seen();

  // Pressed and let go on the close button: one SC_CLOSE, and the form closes.
  ASSERT_TRUE(x.XdoTool(Move(closeX, closeY) + " mousedown 1 mouseup 1"));
  EXPECT_EQ(ParseCommand(probe.Expect("syscommand")), kScClose) << probe.Seen();
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
  // Exactly the four commands asked for reached the form: none from the release off the button.
  const std::string& seen = probe.Seen();
  size_t ACount = 0;
  for (size_t P = seen.find("syscommand"); P != std::string::npos; P = seen.find("syscommand", P + 1))
    ++ACount;
  EXPECT_EQ(ACount, 4u) << seen;
}

} // namespace
