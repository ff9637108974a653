// The bar manager's keys with a real keyboard on a private Xvfb: xdotool presses a lone Alt, Alt with a
// letter, F10, Shift+F1 and a held key on the demo program (demo/BarsDemo.cpp), which prints the key
// messages its keyboard hook gets and what the hook rules did. The same keys pressed on the headless
// display (the program's --keys) must give the same lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

std::string Demo() {
  return kxtest::TestToolDir() + "/kavrin-barsdemo";
}

// The lines the headless display gives for the keys, up to its "end".
std::vector<std::string> Headless(const std::string& AKeys) {
  ChildProcess P({Demo(), "--keys", AKeys},
                 kxtest::Environment({"DISPLAY"}, {"KAVRIN_ROOT=" + kxtest::MakeTempDir("barsdemo-root")}));
  std::vector<std::string> Lines;
  for (std::string L = P.Expect(""); !L.empty() && L != "end"; L = P.Expect(""))
    Lines.push_back(L);
  EXPECT_EQ(P.Wait(), 0) << AKeys;
  return Lines;
}

class BarsOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    Probe = std::make_unique<ChildProcess>(
        std::vector<std::string>{Demo()},
        X.ClientEnvironment({"KAVRIN_ROOT=" + kxtest::MakeTempDir("barsdemo-x")}));
    ASSERT_TRUE(Probe->Started());
    const std::string Ready = Probe->Expect("ready");
    ASSERT_FALSE(Ready.empty()) << Probe->Seen();
    // A click gives the form the keyboard.
    ASSERT_TRUE(X.XdoTool("mousemove " + Ready.substr(6) + " click 1"));
  }
  // The lines the program prints for the keys xdotool sends, as many as the headless run gave.
  std::vector<std::string> Pressed(const std::string& AXdoTool, std::size_t ACount) {
    EXPECT_TRUE(X.XdoTool(AXdoTool));
    std::vector<std::string> Lines;
    while (Lines.size() < ACount) {
      std::string L = Probe->Expect("");
      if (L.empty()) break;
      Lines.push_back(L);
    }
    return Lines;
  }

  kxtest::XvfbSession X;
  std::unique_ptr<ChildProcess> Probe;
};

TEST_F(BarsOnX11, KeysReachTheHookRulesAsOnTheHeadlessDisplay) {
  struct Case {
    const char* Keys;    // the demo's name for them
    const char* XdoTool; // the same keys for xdotool
    const char* Rule;    // a line the hook rules give for them
  } Cases[] = {
      {"alt", "key alt", "nav select"},
      // Released in the order the headless display releases them: the letter, then the modifier.
      {"alt+o", "keydown alt keydown o keyup o keyup alt", "click Open"},
      {"f10", "key F10", "nav select"},
      {"shift+f1", "keydown shift keydown F1 keyup F1 keyup shift", "help 1"},
  };
  for (const Case& C : Cases) {
    const std::vector<std::string> Want = Headless(C.Keys);
    EXPECT_NE(std::find(Want.begin(), Want.end(), C.Rule), Want.end()) << C.Keys;
    EXPECT_EQ(Pressed(C.XdoTool, Want.size()), Want) << C.Keys << "\n" << Probe->Seen();
  }
}

// A key held down repeats with its previous state set, and its release says it was down.
TEST_F(BarsOnX11, AHeldKeyRepeatsAsOnTheHeadlessDisplay) {
  std::vector<std::string> Want;
  for (const std::string& L : Headless("held-a"))
    if (L.rfind("key ", 0) == 0) Want.push_back(L);
  ASSERT_EQ(Want, (std::vector<std::string>{"key 65 down 0 0", "key 65 down 1 0", "key 65 up 1 0"}));
  ASSERT_TRUE(X.XdoTool("keydown a"));
  EXPECT_EQ(Probe->Expect("key"), Want[0]);
  // The server repeats the key while it is held; the first repeat is enough.
  EXPECT_EQ(Probe->Expect("key 65 down 1"), Want[1]);
  ASSERT_TRUE(X.XdoTool("keyup a"));
  EXPECT_EQ(Probe->ExpectLine("key", Want[2]), Want[2]);
}

} // namespace
