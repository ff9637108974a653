// The bar manager's keys with a real keyboard on a private Xvfb: xdotool presses a lone Alt, Alt with a
// letter, F10, Shift+F1 and a held key on the demo program (demo/BarsDemo.cpp), which prints the key
// messages its keyboard hook gets and what the hook rules did. The same keys pressed on the headless
// display (the program's --keys) must give the same lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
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

namespace {

struct Spot {
  int X = 0, Y = 0;
};

struct Rect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

struct BarState {
  std::string Dock;
  Rect Place;
  bool Truncated = false;
  Spot Grip;
};

std::string MoveTo(int AX, int AY) {
  return "mousemove " + std::to_string(AX) + " " + std::to_string(AY) + " ";
}

// The toolbars of the demo's --toolbars form driven by the real pointer: dragged by the grip to float
// (with Ctrl held over the left dock too), a grip double-clicked, buttons hot-tracked and clicked.
// Screenshots of each step are kept in x11-shots/ of the build tree.
class ToolbarsOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    Probe = std::make_unique<ChildProcess>(
        std::vector<std::string>{Demo(), "--toolbars"},
        X.ClientEnvironment({"KAVRIN_ROOT=" + kxtest::MakeTempDir("barsdemo-t")}));
    ASSERT_TRUE(Probe->Started());
    ASSERT_TRUE(AwaitState([&] { return Bars.count("Tools") && Bars["Tools"].Dock == "top"; }))
        << Probe->Seen();
    Shots = kxtest::TestBuildDir() + "/x11-shots";
    ASSERT_EQ(X.Run("mkdir -p '" + Shots + "'"), 0);
  }
  // The reports up to the next "idle"; false when the program said nothing more.
  bool ReadUntilIdle() {
    bool Any = false;
    for (std::string L = Probe->Expect(""); !L.empty(); L = Probe->Expect("")) {
      if (L == "idle") return true;
      Any = true;
      std::istringstream In(L);
      std::string Word, Name;
      In >> Word;
      if (Word == "bar") {
        int T = 0;
        BarState& B = Bars[(In >> Name, Name)];
        In >> B.Dock >> B.Place.Left >> B.Place.Top >> B.Place.Right >> B.Place.Bottom >> T;
        B.Truncated = T != 0;
      } else if (Word == "grip") {
        In >> Name;
        In >> Bars[Name].Grip.X >> Bars[Name].Grip.Y;
      } else if (Word == "item") {
        In >> Name;
        In >> Items[Name].X >> Items[Name].Y;
      } else if (Word == "dock") {
        In >> Name;
        Rect& R = Docks[Name];
        In >> R.Left >> R.Top >> R.Right >> R.Bottom;
      } else if (Word == "hot") {
        In >> Hot;
      } else if (Word == "click") {
        In >> Name;
        Clicked.push_back(Name);
        return true;
      }
    }
    return Any;
  }
  template <typename TCondition> bool AwaitState(const TCondition& ACondition) {
    for (int I = 0; I < 20 && !ACondition(); ++I)
      if (!ReadUntilIdle()) break;
    return ACondition();
  }
  // Presses the left button at A, moves in steps to B and lets go there (APrefix and ASuffix around it:
  // keys held through the drag).
  bool Drag(Spot A, Spot B, const std::string& APrefix = "", const std::string& ASuffix = "") {
    std::string Moves = APrefix + MoveTo(A.X, A.Y) + "mousedown 1 ";
    for (int I = 1; I <= 6; ++I)
      Moves += MoveTo(A.X + (B.X - A.X) * I / 6, A.Y + (B.Y - A.Y) * I / 6) + "sleep 0.05 ";
    // A floating toolbar docks once the mouse rests over a dock.
    return X.XdoTool(Moves + "sleep 1 mouseup 1 " + ASuffix);
  }
  void Shot(const std::string& AName) { EXPECT_TRUE(X.Screenshot(Shots + "/bars_" + AName + ".png")); }

  kxtest::XvfbSession X;
  std::unique_ptr<ChildProcess> Probe;
  std::map<std::string, BarState> Bars;
  std::map<std::string, Spot> Items;
  std::map<std::string, Rect> Docks;
  std::string Hot = "-";
  std::vector<std::string> Clicked;
  std::string Shots;
};

// Dragged by its grip into the form's middle the top toolbar floats there, under the cursor.
TEST_F(ToolbarsOnX11, AToolbarDraggedByItsGripFloatsUnderTheCursor) {
  const Rect Top = Docks["top"];
  const Spot Middle{(Top.Left + Top.Right) / 2, Top.Bottom + 150};
  ASSERT_TRUE(Drag(Bars["Tools"].Grip, Middle));
  ASSERT_TRUE(AwaitState([&] { return Bars["Tools"].Dock == "none"; })) << Probe->Seen();
  const Rect F = Bars["Tools"].Place;
  EXPECT_TRUE(F.Left <= Middle.X && Middle.X <= F.Right && F.Top <= Middle.Y && Middle.Y <= F.Bottom)
      << Probe->Seen();
  Shot("toolbar_floating");
}

// With Ctrl held through the drag the toolbar stays floating over the left dock.
TEST_F(ToolbarsOnX11, CtrlHeldKeepsADraggedToolbarFloating) {
  const Spot Left{Docks["left"].Left + 3, Docks["top"].Bottom + 60};
  ASSERT_TRUE(Drag(Bars["Tools"].Grip, Left, "keydown ctrl ", "keyup ctrl"));
  ASSERT_TRUE(AwaitState([&] { return Bars["Tools"].Dock == "none"; })) << Probe->Seen();
  // It does not dock later either, the mouse resting there.
  ASSERT_TRUE(X.XdoTool("sleep 1"));
  ReadUntilIdle();
  EXPECT_EQ(Bars["Tools"].Dock, "none") << Probe->Seen();
  Shot("toolbar_ctrl_floating");
}

// A double click on the grip floats a docked toolbar.
TEST_F(ToolbarsOnX11, AGripDoubleClickedFloatsTheToolbar) {
  const Spot G = Bars["Tools"].Grip;
  ASSERT_TRUE(X.XdoTool(MoveTo(G.X, G.Y) + "click --repeat 2 --delay 80 1"));
  ASSERT_TRUE(AwaitState([&] { return Bars["Tools"].Dock == "none"; })) << Probe->Seen();
  Shot("toolbar_double_click");
}

// The mouse over a button makes it hot.
TEST_F(ToolbarsOnX11, ButtonsAreHotTracked) {
  const Spot Open = Items["Open"];
  ASSERT_TRUE(X.XdoTool(MoveTo(Open.X, Open.Y)));
  ASSERT_TRUE(AwaitState([&] { return Hot == "Open"; })) << Probe->Seen();
  Shot("toolbar_hot");
}

// A click on a docked button runs its command, each button its own.
TEST_F(ToolbarsOnX11, ClickedButtonsRunTheirCommands) {
  for (const char* Name : {"Save", "Copy"}) {
    const Spot B = Items[Name];
    ASSERT_TRUE(X.XdoTool(MoveTo(B.X, B.Y) + "click 1"));
    ASSERT_TRUE(AwaitState([&] { return !Clicked.empty() && Clicked.back() == Name; })) << Probe->Seen();
  }
  EXPECT_EQ(Clicked, (std::vector<std::string>{"Save", "Copy"}));
  Shot("toolbar_clicked");
}

} // namespace
