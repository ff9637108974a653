// Customizing the bars of the demo's --customize form (demo/BarsDemo.cpp) with the real pointer and keyboard
// on a private Xvfb: the customization window opened by a double click on the dock, links dragged off a
// toolbar, copied with Ctrl and nudged into a group, commands dragged from the window's list onto a toolbar
// and into an open sub-menu, a button hidden from the quick pop-up at a toolbar's mark, and the layout saved
// and found again after a restart. The program reports its bars, links, menus and the window's rows; every
// step waits for its report. Screenshots of each step are kept in x11-shots/ of the build tree.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

struct Spot {
  int X = 0, Y = 0;
};

struct Rect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  Spot Middle() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
};

std::string MoveTo(Spot P) {
  return "mousemove " + std::to_string(P.X) + " " + std::to_string(P.Y) + " ";
}

// What the program last reported, each report replacing the one before.
struct Report {
  bool Customizing = false;
  Rect Form, Window;
  std::map<std::string, Rect> Docks, Bars, Menus;
  std::map<std::string, Spot> Marks, Tabs, Categories, Commands;
  // "<bar or menu> <caption>" to the middle of the first link so captioned.
  std::map<std::string, Spot> Links;
  // A bar's or sub item's links, as the program writes them ("~" hidden, "|" begins a group).
  std::map<std::string, std::string> LinkLists, CategoryCommands, Edits;
  // What the drag would do, and its item ("-" for none).
  std::string Drag, Dragged, Page;
  // The toolbar dragged by its grip.
  std::string Moving;
  Spot Close;
};

class CustomizeOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    Root = kxtest::MakeTempDir("barsdemo-c");
    Shots = kxtest::TestBuildDir() + "/x11-shots";
    ASSERT_EQ(X.Run("mkdir -p '" + Shots + "'"), 0);
    Launch();
  }
  void Launch() {
    Now = Report{};
    Probe = std::make_unique<ChildProcess>(std::vector<std::string>{Demo(), "--customize"},
                                           X.ClientEnvironment({"KAVRIN_ROOT=" + Root}));
    ASSERT_TRUE(Probe->Started());
    ASSERT_TRUE(AwaitState([&] { return !Now.Bars["Standard"].Empty() && !Now.Bars["Format"].Empty(); }))
        << Probe->Seen();
  }
  static std::string Demo() { return kxtest::TestToolDir() + "/kavrin-barsdemo"; }

  // Reads up to the end of the next report; false when the program said nothing more.
  bool ReadReport() {
    Report R;
    bool InReport = false;
    for (std::string L = Probe->Expect(""); !L.empty(); L = Probe->Expect("")) {
      std::istringstream In(L);
      std::string Word, Name;
      In >> Word;
      if (Word == "report") {
        InReport = true;
      } else if (Word == "idle" && InReport) {
        Now = R;
        return true;
      } else if (Word == "saved" || Word == "loaded") {
        Said.push_back(Word);
      } else if (Word == "key") {
        if (L.find(" up ") != std::string::npos) Said.push_back(L);
      } else if (Word == "customizing") {
        In >> R.Customizing;
      } else if (Word == "form" || Word == "window") {
        Rect& P = Word == "form" ? R.Form : R.Window;
        In >> P.Left >> P.Top >> P.Right >> P.Bottom;
      } else if (Word == "dock" || Word == "bar" || Word == "menu") {
        In >> Name;
        if (Word == "bar") In >> Word; // the dock
        Rect& P = (Word == "dock" ? R.Docks : Word == "menu" ? R.Menus : R.Bars)[Name];
        In >> P.Left >> P.Top >> P.Right >> P.Bottom;
      } else if (Word == "mark" || Word == "tab" || Word == "category" || Word == "command") {
        In >> Name;
        Spot& P = (Word == "mark"       ? R.Marks
                   : Word == "tab"      ? R.Tabs
                   : Word == "category" ? R.Categories
                                        : R.Commands)[Name];
        In >> P.X >> P.Y;
      } else if (Word == "link") {
        std::string Owner, Index;
        In >> Owner >> Index >> Name;
        Spot P;
        In >> P.X >> P.Y;
        R.Links.emplace(Owner + " " + Name, P);
      } else if (Word == "links" || Word == "commands" || Word == "edit") {
        In >> Name;
        std::string Rest;
        std::getline(In, Rest);
        (Word == "links"      ? R.LinkLists
         : Word == "commands" ? R.CategoryCommands
                              : R.Edits)[Name] = Rest.empty() ? Rest : Rest.substr(1);
      } else if (Word == "drag") {
        In >> R.Drag >> R.Dragged;
      } else if (Word == "moving") {
        In >> R.Moving;
      } else if (Word == "page") {
        In >> R.Page;
      } else if (Word == "close") {
        In >> R.Close.X >> R.Close.Y;
      }
    }
    return false;
  }
  template <typename TCondition> bool AwaitState(const TCondition& ACondition) {
    for (int I = 0; I < 60 && !ACondition(); ++I)
      if (!ReadReport()) break;
    return ACondition();
  }
  // Reads the reports until the program has handled all input sent so far: a Shift pressed and let go
  // after it is reported, followed by the report of what changed before it.
  bool Settle() {
    if (!X.XdoTool("key shift")) return false;
    const std::size_t Before = Said.size();
    // The program reports right after the key, and ReadReport() reads on to that report's end.
    return AwaitState([&] {
      for (std::size_t I = Before; I < Said.size(); ++I)
        if (Said[I].rfind("key 16 up", 0) == 0) return true;
      return false;
    });
  }
  Spot Link(const std::string& AOwner, const std::string& ACaption) {
    const auto F = Now.Links.find(AOwner + " " + ACaption);
    EXPECT_NE(F, Now.Links.end()) << AOwner << " " << ACaption << "\n" << Probe->Seen();
    return F == Now.Links.end() ? Spot{} : F->second;
  }
  void Shot(const std::string& AName) { EXPECT_TRUE(X.Screenshot(Shots + "/customize_" + AName + ".png")); }

  // The customization window opened by a double click on the top dock beside the Standard toolbar.
  void OpenByTheDock() {
    const Rect S = Now.Bars["Standard"];
    ASSERT_LT(S.Right + 60, Now.Docks["top"].Right) << Probe->Seen();
    ASSERT_TRUE(X.XdoTool(MoveTo({S.Right + 40, S.Middle().Y}) + "click --repeat 2 --delay 80 1"));
    ASSERT_TRUE(AwaitState([&] { return Now.Customizing && !Now.Window.Empty() && !Now.Tabs.empty(); }))
        << Probe->Seen();
  }
  // Presses the left button at A and moves on by kDragStart pixels, which starts the drag of what is there;
  // the drag drops the mouse input queued when it starts, so what follows waits for the drag to show.
  static constexpr int kDragStart = 3;
  void StartDrag(Spot A) {
    ASSERT_TRUE(X.XdoTool(MoveTo(A) + "mousedown 1 " + MoveTo({A.X + kDragStart, A.Y})));
    ASSERT_TRUE(AwaitState([&] { return Now.Dragged != "-"; })) << Probe->Seen();
  }
  // A drag from A to B, Ctrl held down there when ACopy, let go once the drag says AState there.
  void DragTo(Spot A, Spot B, const std::string& AState, bool ACopy = false) {
    ASSERT_NO_FATAL_FAILURE(StartDrag(A));
    ASSERT_TRUE(X.XdoTool(MoveTo(B)));
    if (ACopy) {
      ASSERT_TRUE(AwaitState([&] { return Now.Drag == "move"; })) << Probe->Seen();
      ASSERT_TRUE(X.XdoTool("keydown ctrl"));
    }
    ASSERT_TRUE(AwaitState([&] { return Now.Drag == AState; })) << Probe->Seen();
    ASSERT_TRUE(X.XdoTool(std::string("mouseup 1") + (ACopy ? " keyup ctrl" : "")));
    ASSERT_TRUE(AwaitState([&] { return Now.Dragged == "-"; })) << Probe->Seen();
  }
  // A link's drag started and let go ADX pixels further along its bar than where it started: a nudge.
  void Nudge(Spot A, int ADX) {
    ASSERT_NO_FATAL_FAILURE(DragTo(A, {A.X + kDragStart + ADX, A.Y}, "begingroup"));
  }

  // The quick pop-up opened at the toolbar's mark, its "Add or Remove Buttons" menu opened, and the entry of
  // the link clicked there.
  void ToggleInTheQuickPopup(const std::string& ABar, const std::string& ACaption) {
    ASSERT_TRUE(Now.Marks.count(ABar)) << Probe->Seen();
    const Spot Mark = Now.Marks[ABar];
    ASSERT_TRUE(X.XdoTool(MoveTo(Mark) + "click 1"));
    ASSERT_TRUE(AwaitState([&] { return Now.Links.count("quick Add_or_Remove_Buttons"); })) << Probe->Seen();
    EXPECT_GT(Now.Menus["quick"].Top, Mark.Y) << "the pop-up opens below the mark";
    ASSERT_TRUE(X.XdoTool(MoveTo(Link("quick", "Add_or_Remove_Buttons")) + "click 1"));
    ASSERT_TRUE(AwaitState([&] { return Now.Links.count("Add_or_Remove_Buttons " + ACaption); }))
        << Probe->Seen();
    Shot("quick_open");
    const std::string Was = Now.LinkLists[ABar];
    ASSERT_TRUE(X.XdoTool(MoveTo(Link("Add_or_Remove_Buttons", ACaption)) + "click 1"));
    ASSERT_TRUE(AwaitState([&] { return Now.LinkLists[ABar] != Was; })) << Probe->Seen();
  }
  // File > Save Layout.
  void SaveLayout() {
    ASSERT_TRUE(X.XdoTool(MoveTo(Link("Menu", "File")) + "click 1"));
    ASSERT_TRUE(AwaitState([&] { return Now.Links.count("File Save_Layout"); })) << Probe->Seen();
    ASSERT_TRUE(X.XdoTool(MoveTo(Link("File", "Save_Layout")) + "click 1"));
    ASSERT_TRUE(AwaitState([&] { return !Said.empty() && Said.back() == "saved"; })) << Probe->Seen();
  }

  kxtest::XvfbSession X;
  std::unique_ptr<ChildProcess> Probe;
  std::string Root, Shots;
  Report Now;
  // "saved", "loaded" and the keys let go, in the order said.
  std::vector<std::string> Said;
};

// A double click on the empty part of the top dock opens the customization window; its Close button
// closes it again.
TEST_F(CustomizeOnX11, ADoubleClickOnTheDockOpensTheCustomizationWindow) {
  ASSERT_FALSE(Now.Customizing);
  ASSERT_NO_FATAL_FAILURE(OpenByTheDock());
  EXPECT_EQ(Now.Page, "Toolbars");
  Shot("window_open");
  ASSERT_TRUE(X.XdoTool(MoveTo(Now.Close) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return !Now.Customizing && Now.Window.Empty(); })) << Probe->Seen();
}

// While customizing: Paste dragged off its toolbar onto the form's empty middle goes from the toolbar, the
// command staying in its category; Bold dragged with Ctrl onto Standard after Copy is copied there, Format
// keeping its own; Cut nudged 2 pixels stays as it was, nudged 4 pixels forward it begins a group.
TEST_F(CustomizeOnX11, LinksDraggedOffCopiedAndNudgedIntoAGroup) {
  ASSERT_NO_FATAL_FAILURE(OpenByTheDock());
  ASSERT_EQ(Now.LinkLists["Standard"], "New Open Save Cut Copy Paste");
  const Spot Empty{Now.Form.Middle().X, Now.Bars["Format"].Bottom + 120};
  ASSERT_NO_FATAL_FAILURE(DragTo(Link("Standard", "Paste"), Empty, "nodrop"));
  EXPECT_EQ(Now.LinkLists["Standard"], "New Open Save Cut Copy") << Probe->Seen();
  EXPECT_EQ(Now.CategoryCommands["Edit"], "Cut Copy Paste Find Edit") << "the item stays";
  Shot("link_dragged_off");

  const Spot Copy = Link("Standard", "Copy");
  ASSERT_NO_FATAL_FAILURE(DragTo(Link("Format", "Bold"), {Copy.X + 8, Copy.Y}, "copy", true));
  EXPECT_EQ(Now.LinkLists["Standard"], "New Open Save Cut Copy Bold") << Probe->Seen();
  EXPECT_EQ(Now.LinkLists["Format"], "Bold Italic Underline Align") << Probe->Seen();
  Shot("link_copied");

  ASSERT_NO_FATAL_FAILURE(Nudge(Link("Standard", "Cut"), 2));
  EXPECT_EQ(Now.LinkLists["Standard"], "New Open Save Cut Copy Bold") << Probe->Seen();
  ASSERT_NO_FATAL_FAILURE(Nudge(Link("Standard", "Cut"), 4));
  EXPECT_EQ(Now.LinkLists["Standard"], "New Open Save |Cut Copy Bold") << Probe->Seen();
  Shot("link_nudged_into_a_group");
}

// On the Commands page a command of the list pressed and moved 3 pixels (more than half the system's drag
// size, less than all of it) is dragged onto the bars: Print of File dropped after Copy on Standard adds a
// link to it there; Find of Edit held over Format's Align opens Align's menu, and dropped in the lower half
// of Center there it is added after Center. Both commands stay in their categories.
TEST_F(CustomizeOnX11, ACommandDraggedFromTheListLandsOnAToolbarAndInAnOpenSubMenu) {
  ASSERT_NO_FATAL_FAILURE(OpenByTheDock());
  ASSERT_TRUE(Now.Tabs.count("Commands")) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(MoveTo(Now.Tabs["Commands"]) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return Now.Page == "Commands" && Now.Categories.count("File"); }))
      << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(MoveTo(Now.Categories["File"]) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return Now.Commands.count("Print"); })) << Probe->Seen();
  Shot("commands_page");
  const Spot Copy = Link("Standard", "Copy");
  ASSERT_NO_FATAL_FAILURE(DragTo(Now.Commands["Print"], {Copy.X + 8, Copy.Y}, "copy"));
  EXPECT_EQ(Now.LinkLists["Standard"], "New Open Save Cut Copy Print Paste") << Probe->Seen();
  Shot("command_dropped_on_a_toolbar");

  ASSERT_TRUE(X.XdoTool(MoveTo(Now.Categories["Edit"]) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return Now.Commands.count("Find"); })) << Probe->Seen();
  ASSERT_NO_FATAL_FAILURE(StartDrag(Now.Commands["Find"]));
  ASSERT_TRUE(X.XdoTool(MoveTo(Link("Format", "Align"))));
  ASSERT_TRUE(AwaitState([&] { return Now.Links.count("Align Center"); })) << Probe->Seen();
  Shot("command_over_a_sub_item");
  const Spot Center = Link("Align", "Center");
  ASSERT_TRUE(X.XdoTool(MoveTo({Center.X, Center.Y + 4}) + "mouseup 1"));
  ASSERT_TRUE(AwaitState([&] { return Now.Dragged == "-"; })) << Probe->Seen();
  EXPECT_EQ(Now.LinkLists["Align"], "Left Center Find Right") << Probe->Seen();
  EXPECT_EQ(Now.LinkLists["Format"], "Bold Italic Underline Align") << Probe->Seen();
  EXPECT_EQ(Now.CategoryCommands["File"], "New Open Save Print Save_Layout File") << Probe->Seen();
  EXPECT_EQ(Now.CategoryCommands["Edit"], "Cut Copy Paste Find Edit") << Probe->Seen();
}

// The mark of a docked toolbar opens the quick pop-up below it; its "Add or Remove Buttons" menu lists the
// toolbar's buttons checked; a click unchecks Cut, which the toolbar hides, the menu staying open.
TEST_F(CustomizeOnX11, AButtonUncheckedInTheQuickPopupLeavesTheToolbar) {
  ASSERT_NO_FATAL_FAILURE(ToggleInTheQuickPopup("Standard", "Cut"));
  EXPECT_EQ(Now.LinkLists["Standard"], "New Open Save ~Cut Copy Paste");
  ASSERT_TRUE(Settle()) << Probe->Seen();
  EXPECT_TRUE(Now.Links.count("Add_or_Remove_Buttons Cut")) << "the menu stays open";
  EXPECT_FALSE(Now.Links.count("Standard Cut")) << Probe->Seen();
  Shot("quick_cut_unchecked");
}

// A layout saved by File > Save Layout comes back when the program starts again: Cut hidden from Standard
// by the quick pop-up, and Format dragged by its grip onto Standard's row.
TEST_F(CustomizeOnX11, TheLayoutSavedComesBackAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(ToggleInTheQuickPopup("Standard", "Cut"));
  ASSERT_TRUE(X.XdoTool("key Escape Escape"));
  ASSERT_TRUE(AwaitState([&] { return Now.Menus.empty(); })) << Probe->Seen();
  const Rect S = Now.Bars["Standard"], F = Now.Bars["Format"];
  const Spot Grip{F.Left + 4, F.Middle().Y};
  ASSERT_TRUE(X.XdoTool(MoveTo(Grip) + "mousedown 1 " + MoveTo({Grip.X + 10, Grip.Y})));
  ASSERT_TRUE(AwaitState([&] { return Now.Moving == "Format"; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(MoveTo({S.Right + 40, S.Middle().Y})));
  ASSERT_TRUE(AwaitState([&] { return Now.Bars["Format"].Top == S.Top; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool("mouseup 1"));
  ASSERT_TRUE(Settle()) << Probe->Seen();
  ASSERT_NO_FATAL_FAILURE(SaveLayout());
  ASSERT_TRUE(Settle()) << Probe->Seen();
  Shot("layout_saved");
  Report Saved = Now;
  Probe.reset();
  Said.clear();
  // The program loads the layout before its first report.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_FALSE(Said.empty());
  EXPECT_EQ(Said.front(), "loaded");
  EXPECT_EQ(Now.LinkLists, Saved.LinkLists);
  for (const char* B : {"Menu", "Standard", "Format"}) {
    EXPECT_EQ(Now.Bars[B].Left, Saved.Bars[B].Left) << B;
    EXPECT_EQ(Now.Bars[B].Top, Saved.Bars[B].Top) << B;
    EXPECT_EQ(Now.Bars[B].Right, Saved.Bars[B].Right) << B;
  }
  EXPECT_EQ(Now.Bars["Format"].Top, Now.Bars["Standard"].Top);
  Shot("layout_restored");
}

} // namespace
