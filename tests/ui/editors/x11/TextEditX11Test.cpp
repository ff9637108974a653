// Two host-name text editors and a button on a private Xvfb (probe/TextEditProbe.cpp), driven by
// xdotool: a click into the first editor, typing, Ctrl+A and Ctrl+C, Tab, Ctrl+V, German and French
// letters from the X server's keymap, Ctrl+Z, Shift+Home and Delete. The probe's report after each step
// is checked, and a screenshot (kept in x11-shots/ of the build tree) shows the caret in the focused
// editor.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

TEST(TextEditOnX11, SettingsPageUnderRealKeysAndMouse) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  std::string root = kxtest::MakeTempDir("text-edit-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_text_edit_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  std::istringstream ready(probe.Expect("ready"));
  std::string word;
  int X = 0, Y = 0;
  ready >> word >> X >> Y;
  ASSERT_EQ(word, "ready") << probe.Seen();
  const std::string shots = kxtest::TestBuildDir() + "/x11-shots";
  ASSERT_EQ(x.Run("mkdir -p '" + shots + "'"), 0);
  // The letters typed below are put in the keymap first, for as long as the probe runs: xdotool then
  // types them with their own keys instead of binding a spare key for each, which the probe could find
  // unbound again by the time it handles the key.
  ASSERT_TRUE(x.BindKeysyms({"udiaeresis", "ssharp", "eacute", "egrave"}));

  const struct {
    const char* Step;
    std::string XdoTool;
    std::string State;
  } kSteps[] = {
      {"click", "mousemove " + std::to_string(X) + " " + std::to_string(Y) + " click 1", "state 1 0 0 [] []"},
      {"type", "type --delay 20 'wallboard-01.example'", "state 1 20 0 [wallboard-01.example] []"},
      {"Ctrl+A", "key ctrl+a", "state 1 0 20 [wallboard-01.example] []"},
      {"Ctrl+C", "key ctrl+c", ""}, // changes no state: the paste below shows what it copied
      {"Tab", "key Tab", "state 2 0 0 [wallboard-01.example] []"},
      {"Ctrl+V", "key ctrl+v", "state 2 20 0 [wallboard-01.example] [wallboard-01.example]"},
      {"type non-ASCII", "type --delay 20 ' Grüße Hélène'",
       "state 2 33 0 [wallboard-01.example] [wallboard-01.example Grüße Hélène]"},
      // Ctrl+Z takes back the whole run of typing; the paste before it stays.
      {"Ctrl+Z", "key ctrl+z", "state 2 20 0 [wallboard-01.example] [wallboard-01.example]"},
      {"Shift+Home", "key shift+Home", "state 2 0 20 [wallboard-01.example] [wallboard-01.example]"},
      {"Delete", "key Delete", "state 2 0 0 [wallboard-01.example] []"},
  };
  for (const auto& S : kSteps) {
    ASSERT_TRUE(x.XdoTool(S.XdoTool)) << S.Step;
    if (!S.State.empty()) {
      EXPECT_EQ(probe.ExpectLine("state", S.State), S.State) << S.Step << "\n" << probe.Seen();
    }
    if (std::string(S.Step) == "type non-ASCII") {
      std::istringstream caret(probe.Expect("caret"));
      int CX = 0, CY = 0, CH = 0;
      caret >> word >> CX >> CY >> CH;
      ASSERT_EQ(word, "caret") << probe.Seen();
      EXPECT_GE(CH, 12);
      // The caret shows (it blinks: the screenshots are taken until it is seen) as a dark line.
      EXPECT_EQ(x.WaitForPixels({{CX, CY + CH / 2, 0, 0, 0}}), "") << "the caret in the focused editor";
      EXPECT_TRUE(x.Screenshot(shots + "/text_edit_caret.png"));
    }
  }
  EXPECT_TRUE(x.Screenshot(shots + "/text_edit_settings.png"));
}

} // namespace
