// The bar manager's keys with a real keyboard on a private Xvfb: xdotool presses a lone Alt, Alt with a
// letter, F10, Shift+F1 and a held key on the demo program (demo/BarsDemo.cpp), which prints the key
// messages its keyboard hook gets and what the hook rules did. The same keys pressed on the headless
// display (the program's --keys) must give the same lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"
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
  bool Holds(Spot P) const { return Left <= P.X && P.X < Right && Top <= P.Y && P.Y < Bottom; }
  Spot Middle() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
};

struct BarState {
  std::string Dock;
  Rect Place;
  bool Truncated = false;
  Spot Grip;
};

std::string MoveTo(Spot P) {
  return "mousemove " + std::to_string(P.X) + " " + std::to_string(P.Y) + " ";
}

// The toolbars of the demo's --toolbars form driven by the real pointer: dragged by the grip to float,
// onto the left dock and back to the top, Ctrl held to keep one floating, a grip double-clicked, a floating
// toolbar sized by its left edge, buttons hot-tracked and clicked, the form narrowed until a toolbar shows
// its chevrons. Screenshots of each step are kept in x11-shots/ of the build tree.
class ToolbarsOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    Launch("--toolbars");
    ASSERT_TRUE(AwaitState([&] {
      return Bars["Tools"].Dock == "top" && Bars["Side"].Dock == "left" && Form.Width() > 0;
    })) << Probe->Seen();
    Events.clear();
  }
  void Launch(const char* AMode) {
    if (!X.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    Probe = std::make_unique<ChildProcess>(
        std::vector<std::string>{Demo(), AMode},
        X.ClientEnvironment({"KAVRIN_ROOT=" + kxtest::MakeTempDir("barsdemo-t")}));
    ASSERT_TRUE(Probe->Started());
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
        const std::string Was = B.Dock;
        In >> B.Dock >> B.Place.Left >> B.Place.Top >> B.Place.Right >> B.Place.Bottom >> T;
        B.Truncated = T != 0;
        if (B.Dock != Was) Events.push_back(Name + " " + B.Dock);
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
      } else if (Word == "form") {
        In >> Form.Left >> Form.Top >> Form.Right >> Form.Bottom;
      } else if (Word == "hot") {
        In >> Hot;
      } else if (Word == "mdibuttons") {
        In >> MDIButtonsShown;
      } else if (Word == "mdi") {
        In >> Name;
        In >> MDIButtons[Name].X >> MDIButtons[Name].Y;
      } else if (Word == "document") {
        In >> Document;
      } else if (Word == "text") {
        In >> Name;
        In >> Texts[Name];
      } else if (Word == "active") {
        In >> Active;
      } else if (Word == "dropped") {
        In >> Name;
        In >> Dropped[Name];
      } else if (Word == "arrow" || Word == "entry" || Word == "menuitem") {
        In >> Name;
        Spot& P = (Word == "arrow" ? Arrows : Word == "entry" ? Entries : MenuItems)[Name];
        In >> P.X >> P.Y;
      } else if (Word == "menu") {
        In >> Name;
        Rect& R = Menus[Name];
        In >> R.Left >> R.Top >> R.Right >> R.Bottom;
      } else if (Word == "sel") {
        In >> Name;
        In >> Sel[Name];
      } else if (Word == "tearoff") {
        In >> Name;
        In >> TearOffs[Name].X >> TearOffs[Name].Y;
      } else if (Word == "sheet") {
        In >> Sheet.Left >> Sheet.Top >> Sheet.Right >> Sheet.Bottom;
      } else if (Word == "focus") {
        In >> Focus;
      } else if (Word == "key") {
        // Only the keys let go count as events here (a held key repeats).
        if (L.find(" up ") != std::string::npos) Events.push_back(L);
      } else if (Word == "click") {
        In >> Name;
        Clicked.push_back(Name);
        return true;
      }
    }
    return Any;
  }
  template <typename TCondition> bool AwaitState(const TCondition& ACondition) {
    for (int I = 0; I < 40 && !ACondition(); ++I)
      if (!ReadUntilIdle()) break;
    return ACondition();
  }
  // Presses the left button at A and moves in steps to B, the button held (APrefix first: keys to hold).
  // The program reports while the button is held; Release() lets go.
  bool PressAndMove(Spot A, Spot B, const std::string& APrefix = "") {
    std::string Moves = APrefix + MoveTo(A) + "mousedown 1 ";
    for (int I = 1; I <= 6; ++I)
      Moves += MoveTo({A.X + (B.X - A.X) * I / 6, A.Y + (B.Y - A.Y) * I / 6}) + "sleep 0.05 ";
    return X.XdoTool(Moves);
  }
  bool Release(const std::string& ASuffix = "") { return X.XdoTool("mouseup 1 " + ASuffix); }
  // Reads the reports until the program has handled all input sent so far: a Shift pressed and let go
  // after it is reported, followed by what changed before it.
  bool Settle() {
    if (!X.XdoTool("key shift")) return false;
    const std::size_t Before = Events.size();
    return AwaitState([&] {
      return std::find_if(Events.begin() + static_cast<std::ptrdiff_t>(Before), Events.end(),
                          [](const std::string& E) { return E.rfind("key 16 up", 0) == 0; }) != Events.end();
    });
  }
  // Tools floating, dragged by its grip into the form's middle.
  void FloatTools() {
    const Spot Middle{Docks["top"].Middle().X, Docks["top"].Bottom + 150};
    ASSERT_TRUE(PressAndMove(Bars["Tools"].Grip, Middle));
    ASSERT_TRUE(Release());
    ASSERT_TRUE(Settle()) << Probe->Seen();
    EXPECT_EQ(Bars["Tools"].Dock, "none");
    EXPECT_TRUE(Bars["Tools"].Place.Holds(Middle)) << Probe->Seen();
  }
  // A point over the left dock, below the toolbar there.
  Spot OverLeftDock() {
    const Rect L = Docks["left"];
    return {L.Middle().X, (Bars["Side"].Place.Bottom + L.Bottom) / 2};
  }
  // The names of the items that show no text around their middles on the screen (a 13 x 9 box without a
  // dark pixel), waiting for the program's last paint to reach the screen: empty once the screen shows
  // the layout the program reports.
  std::string ItemsWithoutText(const std::vector<std::string>& ANames) {
    std::string Missing;
    kxtest::WaitUntil(
        [&] {
          std::vector<std::uint8_t> Rgb;
          if (!X.ScreenPixels(Rgb)) {
            Missing = "no screenshot";
            return true;
          }
          Missing.clear();
          for (const std::string& N : ANames) {
            const Spot M = Items[N];
            bool Text = false;
            for (int Y = std::max(M.Y - 4, 0); Y <= std::min(M.Y + 4, X.Height() - 1); ++Y)
              for (int Col = std::max(M.X - 6, 0); Col <= std::min(M.X + 6, X.Width() - 1); ++Col) {
                const std::uint8_t* P = &Rgb[(static_cast<std::size_t>(Y) * X.Width() + Col) * 3];
                Text = Text || (P[0] < 80 && P[1] < 80 && P[2] < 80);
              }
            if (!Text) Missing += N + " ";
          }
          return Missing.empty();
        },
        kxtest::kXPatience);
    return Missing;
  }
  void Shot(const std::string& AName) { EXPECT_TRUE(X.Screenshot(Shots + "/bars_" + AName + ".png")); }

  kxtest::XvfbSession X;
  std::unique_ptr<ChildProcess> Probe;
  std::map<std::string, BarState> Bars;
  std::map<std::string, Spot> Items;
  std::map<std::string, Rect> Docks;
  Rect Form;
  std::string Hot = "-";
  int MDIButtonsShown = 0;
  std::map<std::string, Spot> MDIButtons;
  std::string Document;
  std::map<std::string, std::string> Texts;
  std::map<std::string, int> Dropped;
  int Active = -1;
  std::map<std::string, Spot> Arrows, Entries, MenuItems, TearOffs;
  std::map<std::string, Rect> Menus;
  std::map<std::string, std::string> Sel;
  Rect Sheet;
  std::string Focus;
  std::vector<std::string> Clicked;
  // Toolbars changing docks ("<caption> <dock>") and keys let go, in the order reported.
  std::vector<std::string> Events;
  std::string Shots;
};

// Dragged by its grip into the form's middle the top toolbar floats there, under the cursor.
TEST_F(ToolbarsOnX11, AToolbarDraggedByItsGripFloatsUnderTheCursor) {
  FloatTools();
  Shot("toolbar_floating");
}

// The floating toolbar dragged by its caption over the left dock docks there once the mouse rests, with the
// button still held; dragged by its grip from there to just below the top dock it docks at the top again.
TEST_F(ToolbarsOnX11, AFloatingToolbarDocksOnTheLeftAndBackOnTop) {
  FloatTools();
  const Spot Left = OverLeftDock();
  ASSERT_TRUE(PressAndMove(Bars["Tools"].Grip, Left));
  ASSERT_TRUE(AwaitState([&] { return Bars["Tools"].Dock == "left"; })) << Probe->Seen();
  ASSERT_TRUE(Release());
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_TRUE(Docks["left"].Holds(Bars["Tools"].Place.Middle())) << Probe->Seen();
  Shot("toolbar_docked_left");
  const Spot Top{Docks["top"].Middle().X, Docks["top"].Bottom + 5};
  ASSERT_TRUE(PressAndMove(Bars["Tools"].Grip, Top));
  ASSERT_TRUE(AwaitState([&] { return Bars["Tools"].Dock == "top"; })) << Probe->Seen();
  ASSERT_TRUE(Release());
  ASSERT_TRUE(Settle()) << Probe->Seen();
  std::vector<std::string> Docking;
  for (const std::string& E : Events)
    if (E.rfind("Tools ", 0) == 0) Docking.push_back(E);
  EXPECT_EQ(Docking, (std::vector<std::string>{"Tools none", "Tools left", "Tools none", "Tools top"}));
  Shot("toolbar_docked_top_again");
}

// With Ctrl held the dragged toolbar stays floating over the left dock while the mouse rests there; once
// Ctrl is let go, the button still held, it docks there.
TEST_F(ToolbarsOnX11, CtrlHeldKeepsADraggedToolbarFloating) {
  const Spot Left = OverLeftDock();
  ASSERT_TRUE(PressAndMove(Bars["Tools"].Grip, Left, "keydown ctrl "));
  ASSERT_TRUE(AwaitState([&] { return Bars["Tools"].Dock == "none" && Bars["Tools"].Place.Holds(Left); }))
      << Probe->Seen();
  // A rest many times the manager's docking time (21 ms): nothing to wait for, the toolbar must not move.
  ASSERT_TRUE(X.XdoTool("sleep 0.3"));
  Shot("toolbar_ctrl_floating");
  ASSERT_TRUE(X.XdoTool("keyup ctrl"));
  ASSERT_TRUE(AwaitState([&] { return Bars["Tools"].Dock == "left"; })) << Probe->Seen();
  ASSERT_TRUE(Release());
  // The toolbar docked only after Ctrl was let go.
  const auto Up = std::find_if(Events.begin(), Events.end(),
                               [](const std::string& E) { return E.rfind("key 17 up", 0) == 0; });
  ASSERT_NE(Up, Events.end()) << Probe->Seen();
  EXPECT_EQ(std::find(Events.begin(), Up, "Tools left"), Up) << Probe->Seen();
}

// A double click on the grip floats a docked toolbar.
TEST_F(ToolbarsOnX11, AGripDoubleClickedFloatsTheToolbar) {
  const Spot G = Bars["Tools"].Grip;
  ASSERT_TRUE(X.XdoTool(MoveTo(G) + "click --repeat 2 --delay 80 1"));
  ASSERT_TRUE(AwaitState([&] { return Bars["Tools"].Dock == "none"; })) << Probe->Seen();
  Shot("toolbar_double_click");
}

// The mouse over a button makes it hot.
TEST_F(ToolbarsOnX11, ButtonsAreHotTracked) {
  ASSERT_TRUE(X.XdoTool(MoveTo(Items["Open"])));
  ASSERT_TRUE(AwaitState([&] { return Hot == "Open"; })) << Probe->Seen();
  Shot("toolbar_hot");
}

// A click on a docked button runs its command, each button its own.
TEST_F(ToolbarsOnX11, ClickedButtonsRunTheirCommands) {
  for (const char* Name : {"Save", "Copy"}) {
    ASSERT_TRUE(X.XdoTool(MoveTo(Items[Name]) + "click 1"));
    ASSERT_TRUE(AwaitState([&] { return !Clicked.empty() && Clicked.back() == Name; })) << Probe->Seen();
  }
  EXPECT_EQ(Clicked, (std::vector<std::string>{"Save", "Copy"}));
  Shot("toolbar_clicked");
}

// A floating toolbar's left edge dragged to the left widens it there: its right edge stays.
TEST_F(ToolbarsOnX11, AFloatingToolbarSizedByItsLeftEdgeKeepsItsRightEdge) {
  FloatTools();
  const Rect Was = Bars["Tools"].Place;
  const Spot Edge{Was.Left + 1, Was.Middle().Y};
  ASSERT_TRUE(PressAndMove(Edge, {Edge.X - 120, Edge.Y}));
  ASSERT_TRUE(Release());
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_LT(Bars["Tools"].Place.Left, Was.Left - 40) << Probe->Seen();
  EXPECT_EQ(Bars["Tools"].Place.Right, Was.Right) << Probe->Seen();
  EXPECT_EQ(Bars["Tools"].Dock, "none");
  const std::vector<std::string> Tools{"New", "Open", "Save", "Cut", "Copy", "Paste"};
  for (const std::string& N : Tools)
    EXPECT_TRUE(Bars["Tools"].Place.Holds(Items[N])) << N << "\n" << Probe->Seen();
  EXPECT_EQ(ItemsWithoutText(Tools), "") << Probe->Seen();
  Shot("toolbar_sized_left");
}

// The form narrowed by its right edge until the long toolbar no longer fits: it shows its chevrons.
TEST_F(ToolbarsOnX11, AFormNarrowedUntilAToolbarShowsItsChevrons) {
  ASSERT_FALSE(Bars["Long"].Truncated);
  const Spot Edge{Form.Right - 2, Form.Middle().Y};
  ASSERT_TRUE(PressAndMove(Edge, {Edge.X - 200, Edge.Y}));
  ASSERT_TRUE(Release());
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_TRUE(Bars["Long"].Truncated) << Probe->Seen();
  EXPECT_LT(Form.Right, Edge.X - 150) << Probe->Seen();
  EXPECT_LE(Bars["Long"].Place.Right, Docks["top"].Right);
  Shot("toolbar_chevrons");
}

// The demo's --mdi form: an MDI main form whose main menu shows its maximized document's buttons.
class MDIButtonsOnX11 : public ToolbarsOnX11 {
 protected:
  void SetUp() override {
    Launch("--mdi");
    ASSERT_TRUE(AwaitState([&] {
      return Document == "maximized" && MDIButtonsShown == 1 && MDIButtons.size() == 3;
    })) << Probe->Seen();
  }
};

// The maximized document's buttons sit on the menu bar, the last one at its right end; the restore button
// clicked restores the document, and the buttons leave the menu bar.
TEST_F(MDIButtonsOnX11, AMaximizedDocumentsButtonsOnTheMenuBarRestoreIt) {
  const Rect Menu = Bars["Menu"].Place;
  for (const auto& [Name, B] : MDIButtons)
    EXPECT_TRUE(Menu.Holds(B)) << Name << "\n" << Probe->Seen();
  EXPECT_LT(MDIButtons["minimize"].X, MDIButtons["restore"].X);
  EXPECT_LT(MDIButtons["restore"].X, MDIButtons["close"].X);
  EXPECT_GT(MDIButtons["close"].X, Menu.Right - 30);
  ASSERT_TRUE(X.XdoTool(MoveTo(MDIButtons["restore"])));
  ASSERT_TRUE(Settle()) << Probe->Seen();
  Shot("mdi_buttons");
  ASSERT_TRUE(X.XdoTool("click 1"));
  ASSERT_TRUE(AwaitState([&] { return Document == "normal" && MDIButtonsShown == 0; })) << Probe->Seen();
  Shot("mdi_restored");
}

// The demo's --items form: the "Format" toolbar with the edit "Find", the combo "Size" (entry "12" shown)
// and the sub item "Insert", used with the real pointer and keyboard.
class ItemsOnX11 : public ToolbarsOnX11 {
 protected:
  void SetUp() override {
    Launch("--items");
    ASSERT_TRUE(AwaitState([&] {
      return Texts["Size"] == "12" && Dropped.count("Insert") && Arrows.count("Size") && Items.count("Find");
    })) << Probe->Seen();
  }
};

// Clicked, the edit takes the keyboard: the letters typed show in it but are stored only as it is left,
// by Tab (to the next item, the combo) or by Return.
TEST_F(ItemsOnX11, AnEditItemTypedIntoStoresItsTextOnTabAndReturn) {
  ASSERT_TRUE(X.XdoTool(MoveTo(Items["Find"]) + "click 1 sleep 0.1 type --delay 20 hello"));
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_EQ(Texts["Find"], "-") << "stored before it was left";
  Shot("items_edit_typed");
  ASSERT_TRUE(X.XdoTool("key Tab"));
  ASSERT_TRUE(AwaitState([&] { return Texts["Find"] == "hello"; })) << Probe->Seen();
  EXPECT_EQ(Hot, "Size") << Probe->Seen();
  Shot("items_edit_left_by_tab");
  ASSERT_TRUE(X.XdoTool(MoveTo(Items["Find"]) + "click 1 sleep 0.1 key End type --delay 20 ' world'"));
  ASSERT_TRUE(X.XdoTool("key Return"));
  ASSERT_TRUE(AwaitState([&] { return Texts["Find"] == "hello_world"; })) << Probe->Seen();
}

// A click on the combo's button opens its list below it; a click on an entry chooses it and closes the list,
// the form staying the active window.
TEST_F(ItemsOnX11, AComboListOpenedByAClickChoosesTheEntryClicked) {
  ASSERT_TRUE(X.XdoTool(MoveTo(Arrows["Size"]) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return Dropped["Size"] == 1 && Entries.count("16"); })) << Probe->Seen();
  EXPECT_GT(Entries["16"].Y, Arrows["Size"].Y) << "the list opens below the combo";
  Shot("items_combo_open");
  ASSERT_TRUE(X.XdoTool(MoveTo(Entries["16"]) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return Dropped["Size"] == 0 && Texts["Size"] == "16"; })) << Probe->Seen();
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_EQ(Active, 1) << Probe->Seen();
  Shot("items_combo_chosen");
}

// With the combo's text focused, Alt+Down opens its list; Down twice and Return choose the entry two below
// the one shown and close the list.
TEST_F(ItemsOnX11, AComboListOpenedByAltDownChoosesTheEntryByTheArrowsAndReturn) {
  ASSERT_TRUE(X.XdoTool(MoveTo(Items["Size"]) + "click 1"));
  ASSERT_TRUE(Settle()) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool("keydown alt keydown Down keyup Down keyup alt"));
  ASSERT_TRUE(AwaitState([&] { return Dropped["Size"] == 1 && Entries.count("16"); })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool("key Down Down"));
  ASSERT_TRUE(Settle()) << Probe->Seen();
  Shot("items_combo_by_keys");
  EXPECT_EQ(Texts["Size"], "12") << "stored before Return";
  ASSERT_TRUE(X.XdoTool("key Return"));
  ASSERT_TRUE(AwaitState([&] { return Dropped["Size"] == 0 && Texts["Size"] == "16"; })) << Probe->Seen();
}

// Alt+Down opens the combo's list and keeps it open whichever of the two keys is let go first.
TEST_F(ItemsOnX11, AComboListOpenedByAltDownStaysOpenWhicheverKeyIsLetGoFirst) {
  for (const char* Keys :
       {"keydown alt keydown Down keyup Down keyup alt", "keydown alt keydown Down keyup alt keyup Down"}) {
    ASSERT_TRUE(X.XdoTool(MoveTo(Items["Size"]) + "click 1"));
    ASSERT_TRUE(Settle()) << Probe->Seen();
    ASSERT_TRUE(X.XdoTool(Keys));
    ASSERT_TRUE(Settle()) << Probe->Seen();
    EXPECT_EQ(Dropped["Size"], 1) << Keys << "\n" << Probe->Seen();
    ASSERT_TRUE(X.XdoTool("key Escape"));
    ASSERT_TRUE(AwaitState([&] { return Dropped["Size"] == 0; })) << Probe->Seen();
  }
}

// A click on the sub item opens its menu below it; Escape closes it, nothing clicked.
TEST_F(ItemsOnX11, ASubItemsMenuOpenedByAClickClosesOnEscape) {
  ASSERT_TRUE(X.XdoTool(MoveTo(Items["Insert"]) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return Dropped["Insert"] == 1 && MenuItems.size() == 3; })) << Probe->Seen();
  for (const char* N : {"Picture", "Chart", "Table"})
    EXPECT_GT(MenuItems[N].Y, Items["Insert"].Y) << N;
  EXPECT_LT(MenuItems["Picture"].Y, MenuItems["Chart"].Y);
  Shot("items_menu_open");
  ASSERT_TRUE(X.XdoTool("key Escape"));
  ASSERT_TRUE(AwaitState([&] { return Dropped["Insert"] == 0; })) << Probe->Seen();
  EXPECT_TRUE(Clicked.empty()) << Probe->Seen();
  Shot("items_menu_closed");
}

// The demo's --menus form: a main menu (File with the sub item Recent, Edit, Tools that tears off) and the
// panel "Sheet" with a context menu, used by the real keyboard and pointer.
class MenusOnX11 : public ToolbarsOnX11 {
 protected:
  void SetUp() override {
    Launch("--menus");
    ASSERT_TRUE(AwaitState([&] { return Items.count("Tools") && Sheet.Width() > 0; })) << Probe->Seen();
    // A click on the sheet gives it the keyboard.
    ASSERT_TRUE(X.XdoTool(MoveTo(Sheet.Middle()) + "click 1"));
    ASSERT_TRUE(AwaitState([&] { return Focus == "sheet"; })) << Probe->Seen();
  }
  bool Keys(const std::string& AKeys) { return X.XdoTool("key " + AKeys); }
  // The menus open, by name.
  std::string Open() {
    std::string R;
    for (const auto& [Name, D] : Dropped)
      if (D) R += (R.empty() ? "" : " ") + Name;
    return R;
  }
};

// Alt+F opens File with its first item selected; the arrows walk down to Recent and Right opens it;
// Escape closes one level at a time: Recent, then File (its title stays selected), then the menu bar.
TEST_F(MenusOnX11, AltAndALetterOpenAMenuAndEscapeGoesBackOneLevelAtATime) {
  ASSERT_TRUE(X.XdoTool("keydown alt keydown f keyup f keyup alt"));
  ASSERT_TRUE(AwaitState([&] { return Open() == "File" && Sel["File"] == "New"; })) << Probe->Seen();
  EXPECT_EQ(Hot, "File");
  ASSERT_TRUE(Keys("Down Down Right"));
  ASSERT_TRUE(AwaitState([&] { return Open() == "File Recent" && Sel["Recent"] == "One"; })) << Probe->Seen();
  EXPECT_EQ(Sel["File"], "Recent");
  EXPECT_GT(Menus["Recent"].Left, Menus["File"].Right - 8) << "Recent opens beside File";
  Shot("menus_alt_f_recent");
  const struct {
    const char* Open;
    const char* Hot;
  } kSteps[] = {{"File", "File"}, {"", "File"}, {"", "-"}};
  for (const auto& S : kSteps) {
    ASSERT_TRUE(Keys("Escape"));
    ASSERT_TRUE(Settle()) << Probe->Seen();
    EXPECT_EQ(Open(), S.Open) << Probe->Seen();
    EXPECT_EQ(Hot, S.Hot) << Probe->Seen();
  }
  EXPECT_TRUE(Clicked.empty()) << Probe->Seen();
}

// F10 selects the first title without opening it; Right moves along the bar, Down opens; with a menu open
// Left and Right open the neighbouring menu (Right from an item without a menu); Return runs the item and
// closes the menus.
TEST_F(MenusOnX11, F10AndTheArrowsWalkTheMenuBarAndReturnRunsTheItem) {
  ASSERT_TRUE(Keys("F10"));
  ASSERT_TRUE(AwaitState([&] { return Hot == "File"; })) << Probe->Seen();
  EXPECT_EQ(Open(), "");
  ASSERT_TRUE(Keys("Right"));
  ASSERT_TRUE(AwaitState([&] { return Hot == "Edit"; })) << Probe->Seen();
  EXPECT_EQ(Open(), "");
  const struct {
    const char* Key;
    const char* Open;
    const char* Selected; // in the open menu
  } kSteps[] = {{"Down", "Edit", "Cut"},   {"Left", "File", "New"},  {"Right", "Edit", "Cut"},
                {"Right", "Tools", "Pen"}, {"Right", "File", "New"}, {"Left", "Tools", "Pen"}};
  for (const auto& S : kSteps) {
    ASSERT_TRUE(Keys(S.Key));
    ASSERT_TRUE(AwaitState([&] { return Open() == S.Open && Sel[S.Open] == S.Selected; }))
        << S.Key << " to " << S.Open << "\n"
        << Probe->Seen();
    EXPECT_EQ(Hot, S.Open);
  }
  ASSERT_TRUE(Keys("Down"));
  ASSERT_TRUE(AwaitState([&] { return Sel["Tools"] == "Brush"; })) << Probe->Seen();
  Shot("menus_f10_tools");
  ASSERT_TRUE(Keys("Return"));
  ASSERT_TRUE(AwaitState([&] { return !Clicked.empty(); })) << Probe->Seen();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"Brush"}));
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_EQ(Open(), "") << "the menus stayed open after the item ran";
  EXPECT_EQ(Hot, "-");
}

// The pointer resting on Recent opens its menu (no key, no click); Left closes it again, File staying
// open; Right opens it with its first item selected; a click on an item there runs it and closes the menus.
TEST_F(MenusOnX11, ASubMenuOpensOnHoverAndByRightAndClosesByLeft) {
  ASSERT_TRUE(X.XdoTool(MoveTo(Items["File"]) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return Open() == "File" && MenuItems.count("Recent"); })) << Probe->Seen();
  EXPECT_EQ(Sel["File"], "-") << "opened by the mouse, nothing selected";
  for (const char* N : {"Open", "Recent"}) {
    ASSERT_TRUE(X.XdoTool(MoveTo(MenuItems[N])));
    ASSERT_TRUE(AwaitState([&] { return Sel["File"] == N; })) << N << "\n" << Probe->Seen();
  }
  ASSERT_TRUE(AwaitState([&] { return Open() == "File Recent"; })) << Probe->Seen();
  Shot("menus_recent_by_hover");
  ASSERT_TRUE(Keys("Left"));
  ASSERT_TRUE(AwaitState([&] { return Open() == "File"; })) << Probe->Seen();
  EXPECT_EQ(Sel["File"], "Recent");
  ASSERT_TRUE(Keys("Right"));
  ASSERT_TRUE(AwaitState([&] { return Open() == "File Recent" && Sel["Recent"] == "One"; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(MoveTo(MenuItems["Two"]) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return !Clicked.empty(); })) << Probe->Seen();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"Two"}));
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_EQ(Open(), "") << "the menus stayed open after the item ran";
  Shot("menus_closed_after_click");
}

// With a menu open the pointer still works the bars the chain came from: onto Edit on the menu bar it
// opens Edit's menu in place of File's and back; onto Recent in File's menu (Recent's menu opens) and on
// to Save it selects Save, and Recent's menu closes.
TEST_F(MenusOnX11, ThePointerWorksTheMenusAnOpenMenuCameFrom) {
  ASSERT_TRUE(X.XdoTool(MoveTo(Items["File"]) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return Open() == "File" && MenuItems.count("Recent"); })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(MoveTo(Items["Edit"])));
  ASSERT_TRUE(AwaitState([&] { return Open() == "Edit"; })) << Probe->Seen();
  EXPECT_EQ(Hot, "Edit");
  ASSERT_TRUE(X.XdoTool(MoveTo(Items["File"])));
  ASSERT_TRUE(AwaitState([&] { return Open() == "File"; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(MoveTo(MenuItems["Recent"])));
  ASSERT_TRUE(AwaitState([&] { return Open() == "File Recent"; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(MoveTo(MenuItems["Save"])));
  ASSERT_TRUE(AwaitState([&] { return Sel["File"] == "Save"; })) << Probe->Seen();
  ASSERT_TRUE(AwaitState([&] { return Open() == "File"; })) << Probe->Seen();
  Shot("menus_back_to_save");
  EXPECT_TRUE(Clicked.empty()) << Probe->Seen();
}

// Two quick moves, onto Open and straight on to Recent, end with Recent selected, each of ten times (the
// second move often waits while the first is handled, the pointer already on Recent).
TEST_F(MenusOnX11, QuickMovesOverAMenuSelectTheItemTheyEndOn) {
  ASSERT_TRUE(X.XdoTool(MoveTo(Items["File"]) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return Open() == "File" && MenuItems.count("Recent"); })) << Probe->Seen();
  for (int I = 0; I < 10; ++I) {
    ASSERT_TRUE(X.XdoTool(MoveTo(MenuItems["Open"]) + MoveTo(MenuItems["Recent"])));
    ASSERT_TRUE(Settle()) << Probe->Seen();
    EXPECT_EQ(Sel["File"], "Recent") << I << "\n" << Probe->Seen();
    ASSERT_TRUE(X.XdoTool(MoveTo(MenuItems["Save"])));
    ASSERT_TRUE(AwaitState([&] { return Sel["File"] == "Save"; })) << Probe->Seen();
  }
}

// The edit item Find in the Edit menu: reached by the keys (Alt+E, Up to the last item, Return) it takes
// the keyboard; the letters typed show in it but are stored only as it is left by Tab (the menu staying
// open, the next item selected) or by Return (the menus closing). Clicked, typed into and left by Escape,
// it keeps the text it had.
TEST_F(MenusOnX11, AnEditItemInAMenuStoresItsTextOnTabAndReturnNotOnEscape) {
  const auto EditFind = [&](const std::string& AHow) {
    EXPECT_TRUE(X.XdoTool(AHow)) << AHow;
    return AwaitState([&] { return Focus == "edit"; });
  };
  ASSERT_TRUE(X.XdoTool("keydown alt keydown e keyup e keyup alt"));
  ASSERT_TRUE(AwaitState([&] { return Open() == "Edit" && Sel["Edit"] == "Cut"; })) << Probe->Seen();
  EXPECT_EQ(Texts["Find"], "-");
  ASSERT_TRUE(Keys("Up"));
  ASSERT_TRUE(AwaitState([&] { return Sel["Edit"] == "Find"; })) << Probe->Seen();
  ASSERT_TRUE(EditFind("key Return type --delay 20 alpha")) << Probe->Seen();
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_EQ(Texts["Find"], "-") << "stored before it was left";
  EXPECT_TRUE(Clicked.empty()) << "the letters went to the menu: " << Probe->Seen();
  Shot("menus_edit_typed");
  ASSERT_TRUE(Keys("Tab"));
  ASSERT_TRUE(AwaitState([&] { return Texts["Find"] == "alpha" && Focus != "edit"; })) << Probe->Seen();
  EXPECT_EQ(Open(), "Edit");
  EXPECT_EQ(Sel["Edit"], "Cut") << "Tab moves on to the next item, round to the first";
  Shot("menus_edit_left_by_tab");

  ASSERT_TRUE(EditFind(MoveTo(MenuItems["Find"]) + "click 1")) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool("type --delay 20 beta"));
  ASSERT_TRUE(Keys("Escape"));
  ASSERT_TRUE(AwaitState([&] { return Focus != "edit"; })) << Probe->Seen();
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_EQ(Texts["Find"], "alpha") << "Escape stored the text";

  ASSERT_TRUE(Keys("Escape Escape"));
  ASSERT_TRUE(AwaitState([&] { return Open().empty() && Hot == "-"; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool("keydown alt keydown e keyup e keyup alt"));
  ASSERT_TRUE(AwaitState([&] { return Open() == "Edit"; })) << Probe->Seen();
  // Reached by the keys, the edit's text is all selected: what is typed replaces it.
  ASSERT_TRUE(EditFind("key Up Return type --delay 20 gamma")) << Probe->Seen();
  ASSERT_TRUE(Keys("Return"));
  ASSERT_TRUE(AwaitState([&] { return Texts["Find"] == "gamma"; })) << Probe->Seen();
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_EQ(Open(), "") << "the menus stayed open after Return";
  EXPECT_TRUE(Clicked.empty()) << Probe->Seen();
}

// The sheet's context menu opens by a right click at the pointer, and by Shift+F10 and the context key at
// the sheet's corner (the keys' point -1, -1 taken in the sheet's client coordinates, as a click's would
// be: one pixel off its top-left corner); Escape closes it; Down and Return run its first item.
TEST_F(MenusOnX11, AContextMenuOpensByRightClickShiftF10AndTheContextKey) {
  const Spot P{Sheet.Left + 60, Sheet.Top + 50};
  ASSERT_TRUE(X.XdoTool(MoveTo(P) + "click 3"));
  ASSERT_TRUE(AwaitState([&] { return Open() == "Context"; })) << Probe->Seen();
  EXPECT_EQ(Menus["Context"].Left, P.X);
  EXPECT_EQ(Menus["Context"].Top, P.Y);
  Shot("menus_context_by_click");
  ASSERT_TRUE(Keys("Escape"));
  ASSERT_TRUE(AwaitState([&] { return Open().empty(); })) << Probe->Seen();
  for (const char* K : {"shift+F10", "Menu"}) {
    ASSERT_TRUE(Keys(K));
    ASSERT_TRUE(AwaitState([&] { return Open() == "Context"; })) << K << "\n" << Probe->Seen();
    EXPECT_EQ(Menus["Context"].Left, Sheet.Left - 1) << K;
    EXPECT_EQ(Menus["Context"].Top, Sheet.Top - 1) << K;
    if (std::string(K) == "Menu") {
      Shot("menus_context_by_key");
      break;
    }
    ASSERT_TRUE(Keys("Escape"));
    ASSERT_TRUE(AwaitState([&] { return Open().empty(); })) << K << "\n" << Probe->Seen();
  }
  ASSERT_TRUE(Keys("Down Return"));
  ASSERT_TRUE(AwaitState([&] { return !Clicked.empty() && Open().empty(); })) << Probe->Seen();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"Undo"}));
}

// The Tools menu's tear-off caption dragged away with the button held floats the Tools toolbar under the
// pointer and closes the menu; its items are the menu's.
TEST_F(MenusOnX11, AMenuTornOffByItsCaptionFloatsAsAToolbar) {
  ASSERT_TRUE(X.XdoTool("keydown alt keydown t keyup t keyup alt"));
  ASSERT_TRUE(AwaitState([&] { return Open() == "Tools" && TearOffs.count("Tools"); })) << Probe->Seen();
  const Spot Drop{TearOffs["Tools"].X + 240, TearOffs["Tools"].Y + 180};
  ASSERT_TRUE(PressAndMove(TearOffs["Tools"], Drop));
  ASSERT_TRUE(Release());
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(Bars["Tools"].Dock, "none") << Probe->Seen();
  EXPECT_TRUE(Bars["Tools"].Place.Holds(Drop)) << Probe->Seen();
  for (const char* N : {"Pen", "Brush"})
    EXPECT_TRUE(Bars["Tools"].Place.Holds(Items[N])) << N;
  Shot("menus_torn_off");
}

} // namespace
