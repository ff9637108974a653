// A skinned form on a private Xvfb: the probe program (probe/SkinnedFormProbe.cpp) shows a form drawn
// with the Foggy skin; real X input hovers over its close button, which lights, presses it and lets go
// elsewhere (no command) and on it (one SC_CLOSE), opens the system menu with a right click on the
// caption and with Alt+Space and chooses from it; on a form that scrolls, the real pointer drags the
// skinned thumb of its vertical bar. Screenshots of each look are kept in x11-shots/ of the build tree.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

constexpr int kScMaximize = 0xF030, kScRestore = 0xF120, kScClose = 0xF060, kScKeyMenu = 0xF100;
constexpr int kSbThumbPosition = 4, kSbEndScroll = 8, kGxbsNormal = 1, kGxbsHot = 2, kGxbsPressed = 3;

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

struct ThumbLook {
  int State = 0, L = 0, T = 0, R = 0, B = 0, Red = 0, Green = 0, Blue = 0;
  kxtest::ScreenSpot Middle() const {
    return {(L + R) / 2, (T + B) / 2, static_cast<std::uint8_t>(Red), static_cast<std::uint8_t>(Green),
            static_cast<std::uint8_t>(Blue)};
  }
};

ThumbLook ParseThumb(const std::string& ALine) {
  std::istringstream In(ALine);
  std::string AWord;
  ThumbLook T;
  In >> AWord >> T.State >> T.L >> T.T >> T.R >> T.B >> T.Red >> T.Green >> T.Blue;
  return T;
}

// Every WM_VSCROLL the probe reported so far: (code, position).
std::vector<std::pair<int, int>> ScrollMessages(const std::string& ASeen) {
  std::vector<std::pair<int, int>> AResult;
  std::istringstream In(ASeen);
  for (std::string ALine; std::getline(In, ALine);) {
    std::istringstream L(ALine);
    std::string AWord;
    int ACode = -1, APos = -1;
    if (L >> AWord >> ACode >> APos && AWord == "vscroll") AResult.emplace_back(ACode, APos);
  }
  return AResult;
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

// The thumb follows the real pointer pressed on it: mid-drag it shows pressed where the pointer took it and
// the form hears nothing (no SB_THUMBTRACK); the release brings SB_THUMBPOSITION with the position reached
// and SB_ENDSCROLL, and the thumb stays there.
TEST(SkinnedFormOnX11, DraggingTheScrollThumbReportsThePositionOnlyOnRelease) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  std::string root = kxtest::MakeTempDir("skinned-form-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_skins_form_probe", "scroll"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  ASSERT_EQ(probe.Expect("ready").rfind("ready", 0), 0u) << probe.Seen();
  std::istringstream bar(probe.Expect("vbar"));
  std::string word;
  int freeTrack = 0, max = 0, page = 0;
  bar >> word >> freeTrack >> max >> page;
  ASSERT_EQ(word, "vbar") << probe.Seen();
  ASSERT_GT(freeTrack, 40) << probe.Seen();
  const ThumbLook normal = ParseThumb(probe.Expect("thumb"));
  ASSERT_EQ(normal.State, kGxbsNormal) << probe.Seen();
  ASSERT_GT(normal.B - normal.T, 4) << probe.Seen();
  EXPECT_EQ(x.WaitForPixels({normal.Middle()}), "");
  const std::string shots = kxtest::TestBuildDir() + "/x11-shots";
  ASSERT_EQ(x.Run("mkdir -p '" + shots + "'"), 0);
  EXPECT_TRUE(x.Screenshot(shots + "/skinned_form_thumb_normal.png"));

  // Pressed on the thumb, then moved half the track down (the press is taken before the pointer moves on).
  const int grabX = (normal.L + normal.R) / 2, grabY = normal.T + 2, move = freeTrack / 2;
  auto Move = [](int X, int Y) { return "mousemove " + std::to_string(X) + " " + std::to_string(Y); };
  ASSERT_TRUE(x.XdoTool(Move(grabX, grabY) + " mousedown 1"));
  // The pointer reaching the thumb may be drawn on its own first, as hot.
  ThumbLook pressed = ParseThumb(probe.Expect("thumb"));
  if (pressed.State == kGxbsHot) pressed = ParseThumb(probe.Expect("thumb"));
  EXPECT_EQ(pressed.State, kGxbsPressed) << probe.Seen();
  ASSERT_TRUE(x.XdoTool(Move(grabX, grabY + move)));
  ThumbLook dragged;
  for (int i = 0; i < 4 && dragged.T == 0; ++i) {
    const ThumbLook t = ParseThumb(probe.Expect("thumb"));
    if (t.T != normal.T) dragged = t;
  }
  ASSERT_NE(dragged.T, 0) << probe.Seen();
  EXPECT_EQ(dragged.State, kGxbsPressed) << probe.Seen();
  EXPECT_NEAR(dragged.T, normal.T + move, 2) << "the thumb follows the pointer";
  EXPECT_EQ(dragged.B - dragged.T, normal.B - normal.T);
  EXPECT_NE(std::make_tuple(dragged.Red, dragged.Green, dragged.Blue),
            std::make_tuple(normal.Red, normal.Green, normal.Blue))
      << "the pressed thumb looks pressed";
  EXPECT_EQ(x.WaitForPixels({dragged.Middle()}), "") << "the dragged thumb shows";
  EXPECT_TRUE(x.Screenshot(shots + "/skinned_form_thumb_dragged.png"));
  EXPECT_TRUE(ScrollMessages(probe.Seen()).empty()) << "nothing reaches the form mid-drag\n" << probe.Seen();

  // Let go: the position the pointer reached, then the end of the scroll, and nothing else.
  ASSERT_TRUE(x.XdoTool("mouseup 1"));
  ASSERT_FALSE(probe.Expect("vscroll " + std::to_string(kSbEndScroll)).empty()) << probe.Seen();
  const auto messages = ScrollMessages(probe.Seen());
  ASSERT_EQ(messages.size(), 2u) << probe.Seen();
  EXPECT_EQ(messages[0].first, kSbThumbPosition);
  const int reached = move * (max + 1 - page) / freeTrack;
  EXPECT_NEAR(messages[0].second, reached, 1) << probe.Seen();
  EXPECT_EQ(messages[1].first, kSbEndScroll);
  // The form took the position: the thumb stays where it was let go.
  const ThumbLook after = ParseThumb(probe.Expect("thumb"));
  EXPECT_NE(after.State, kGxbsPressed) << probe.Seen();
  EXPECT_NEAR(after.T, dragged.T, 1) << probe.Seen();
}

} // namespace
