// The navigation bar with the real pointer and keyboard on a private Xvfb: the demo program
// (gallery/NavBarDemo.cpp) shows the gallery and reports its nav bars; xdotool clicks a group caption,
// wheels over the links, drags a link onto another group's caption, walks the links with the keys and
// chooses views in the list of views. In the advanced explorer bar it closes and opens groups by their
// captions and drags a hosted control's splitter; in the navigation pane it drags the splitter, opens the
// chevron's menu by a click and by Enter once the arrows took the focus there, chooses an entry by the
// keys, collapses the pane by its header's sign, opens the collapsed pane's popup from its strip, widens
// it by its edge and clicks a link in it. Screenshots of each step are kept in x11-shots/ of the build
// tree.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

struct Spot {
  int X = 0, Y = 0;
};

struct Bar {
  int View = -1;
  std::map<std::string, Spot> Captions, Links, Splitters, Parts, PopupLinks;
  std::map<std::string, std::string> Groups; // caption: links joined by commas
  std::map<std::string, bool> Expanded;
  std::map<std::string, int> ControlHeights;
  std::string Active;
  int Top = -1;
  bool Focused = false;
  // A navigation pane's.
  bool Collapsed = false;
  int Width = 0, Buttons = 0, ButtonHeight = 0;
  std::string Focus; // what of the pane has the keyboard's focus
  bool PopupShown = false;
  int PopupL = 0, PopupT = 0, PopupR = 0, PopupB = 0;
};

// The bottom row's nav bars in the gallery's advanced explorer bar, and the two panes.
constexpr int kExplorerBar = 4, kPane = 6, kCollapsedPane = 7;

std::string Move(int X, int Y) {
  return "mousemove " + std::to_string(X) + " " + std::to_string(Y) + " ";
}

class NavBarOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    Probe = std::make_unique<ChildProcess>(
        std::vector<std::string>{kxtest::TestToolDir() + "/kavrin-navbardemo", "--report"},
        X.ClientEnvironment({"KAVRIN_ROOT=" + kxtest::MakeTempDir("navbardemo-root")}));
    ASSERT_TRUE(Probe->Started());
    ASSERT_TRUE(ReadUntilIdle()) << Probe->Seen();
    ASSERT_EQ(Bars[0].Active, "Mail") << Probe->Seen();
    Shots = kxtest::TestBuildDir() + "/x11-shots";
    ASSERT_EQ(X.Run("mkdir -p '" + Shots + "'"), 0);
  }
  // The reports up to the next "idle"; false when the program said nothing more.
  bool ReadUntilIdle() {
    bool AAny = false;
    for (std::string L = Probe->Expect(""); !L.empty(); L = Probe->Expect("")) {
      if (L == "idle") return true;
      AAny = true;
      std::istringstream In(L);
      std::string AWord, AName;
      int N = 0;
      In >> AWord >> N;
      if (AWord == "viewrow") {
        In >> ViewRows[N].X >> ViewRows[N].Y;
        continue;
      }
      if (AWord == "viewchosen") continue;
      Bar& B = Bars[N];
      if (AWord == "bar") {
        // Each report of a bar lists all its captions, links and parts again.
        for (auto* ASpots : {&B.Captions, &B.Links, &B.Splitters, &B.Parts, &B.PopupLinks})
          ASpots->clear();
        In >> B.View;
      } else if (AWord == "caption" || AWord == "link" || AWord == "splitter" || AWord == "part" ||
                 AWord == "popuplink") {
        Spot S;
        In >> AName >> S.X >> S.Y;
        (AWord == "caption"    ? B.Captions
         : AWord == "link"     ? B.Links
         : AWord == "splitter" ? B.Splitters
         : AWord == "part"     ? B.Parts
                               : B.PopupLinks)[AName] = S;
      } else if (AWord == "group") {
        int AExpanded = 0;
        In >> AName >> B.Groups[AName] >> AExpanded >> B.ControlHeights[AName];
        B.Expanded[AName] = AExpanded != 0;
      } else if (AWord == "pane") {
        int ACollapsed = 0;
        In >> ACollapsed >> B.Width >> B.Buttons >> B.ButtonHeight;
        B.Collapsed = ACollapsed != 0;
      } else if (AWord == "focus") {
        In >> B.Focus;
      } else if (AWord == "popup") {
        B.PopupShown = static_cast<bool>(In >> B.PopupL >> B.PopupT >> B.PopupR >> B.PopupB);
      } else if (AWord == "menu") {
        Menus.push_back(N);
        return true; // said at once
      } else if (AWord == "state") {
        int AFocused = 0;
        In >> B.Active >> B.Top >> AFocused;
        B.Focused = AFocused != 0;
      } else if (AWord == "clicked") {
        In >> AName;
        Clicked.push_back(std::to_string(N) + " " + AName);
        return true; // said at once, with no report after it unless something else changed
      }
    }
    return AAny;
  }
  // Reads reports until the condition holds or the program falls silent.
  template <typename TCondition> bool AwaitState(const TCondition& ACondition) {
    for (int I = 0; I < 20 && !ACondition(); ++I)
      if (!ReadUntilIdle()) break;
    return ACondition();
  }
  // Presses the left button at A, moves in steps to B and lets go there.
  bool Drag(Spot A, Spot B) {
    std::string AMoves = Move(A.X, A.Y) + "mousedown 1 ";
    for (int I = 1; I <= 4; ++I)
      AMoves += Move(A.X + (B.X - A.X) * I / 4, A.Y + (B.Y - A.Y) * I / 4);
    return X.XdoTool(AMoves + "mouseup 1");
  }
  bool Click(Spot A) { return X.XdoTool(Move(A.X, A.Y) + "click 1"); }
  void Shot(const std::string& AName) { EXPECT_TRUE(X.Screenshot(Shots + "/navbar_" + AName + ".png")); }

  // Wide enough for the collapsed pane's popup to grow beside the gallery.
  kxtest::XvfbSession X{93, 1280, 800};
  std::unique_ptr<ChildProcess> Probe;
  std::map<int, Bar> Bars;
  std::vector<std::string> Clicked;
  std::vector<int> Menus;       // the panes whose menu opened
  std::map<int, Spot> ViewRows; // the list's rows by view id
  std::string Shots;
};

TEST_F(NavBarOnX11, ClickingACaptionOpensItsGroupInEachView) {
  for (const int N : {0, 2}) {
    SCOPED_TRACE(N);
    const Spot C = Bars[N].Captions["Calendar"];
    ASSERT_TRUE(X.XdoTool(Move(C.X, C.Y) + "click 1"));
    ASSERT_TRUE(AwaitState([&] { return Bars[N].Active == "Calendar"; })) << Probe->Seen();
  }
  Shot("calendar_open");
}

TEST_F(NavBarOnX11, TheWheelScrollsTheOpenGroupsLinks) {
  // The gallery opens the mail one link down: down scrolls a link further, up twice reaches the first.
  ASSERT_EQ(Bars[0].Top, 1);
  const Spot L = Bars[0].Links["Archive"];
  ASSERT_TRUE(X.XdoTool(Move(L.X, L.Y) + "click 5"));
  ASSERT_TRUE(AwaitState([&] { return Bars[0].Top == 2; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(Move(L.X, L.Y) + "click 4 click 4"));
  ASSERT_TRUE(AwaitState([&] { return Bars[0].Top == 0; })) << Probe->Seen();
  Shot("wheel");
}

TEST_F(NavBarOnX11, ALinkDraggedOntoAnotherGroupsCaptionMovesThere) {
  const Spot A = Bars[0].Links["Outbox"], B = Bars[0].Captions["Calendar"];
  ASSERT_TRUE(X.XdoTool(Move(A.X, A.Y) + "mousedown 1 " + Move(A.X + 2, A.Y + 6) + Move(A.X + 4, A.Y + 12) +
                        Move((A.X + B.X) / 2, (A.Y + B.Y) / 2) + Move(B.X, B.Y - 1) + Move(B.X, B.Y) +
                        "mouseup 1"));
  ASSERT_TRUE(AwaitState([&] { return Bars[0].Groups["Calendar"].rfind("Outbox,", 0) == 0; }))
      << Probe->Seen();
  EXPECT_EQ(Bars[0].Groups["Mail"].find("Outbox"), std::string::npos) << Probe->Seen();
  Shot("link_dropped");
}

TEST_F(NavBarOnX11, TheKeysWalkToALinkAndEnterClicksIt) {
  // A click on the open group's caption gives the nav bar the focus; Down walks into the links.
  const Spot C = Bars[0].Captions["Mail"];
  ASSERT_TRUE(X.XdoTool(Move(C.X, C.Y) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return Bars[0].Focused; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool("key Down key Down key Return"));
  ASSERT_TRUE(AwaitState([&] { return !Clicked.empty(); })) << Probe->Seen();
  EXPECT_EQ(Clicked.front().rfind("0 ", 0), 0u) << Clicked.front();
  // Tab leaves for the next nav bar.
  ASSERT_TRUE(X.XdoTool("key Tab"));
  ASSERT_TRUE(AwaitState([&] { return Bars[1].Focused && !Bars[0].Focused; })) << Probe->Seen();
  Shot("keys");
}

TEST_F(NavBarOnX11, ARowOfTheListOfViewsShowsItsViewInTheBottomRow) {
  for (const int AView : {2, 10, 16, 17}) {
    SCOPED_TRACE(AView);
    ASSERT_EQ(ViewRows.count(AView), 1u) << Probe->Seen();
    ASSERT_TRUE(Click(ViewRows[AView]));
    ASSERT_TRUE(AwaitState([&] {
      return Bars[kExplorerBar].View == AView && Bars[kExplorerBar + 1].View == AView;
    })) << Probe->Seen();
  }
  Shot("view_chosen");
}

TEST_F(NavBarOnX11, AdvancedExplorerBarGroupsCloseAndOpenByTheirCaptionsAndASplitterSizesAControl) {
  Bar& B = Bars[kExplorerBar];
  ASSERT_TRUE(B.Expanded["Mail"]) << Probe->Seen();
  ASSERT_TRUE(Click(B.Captions["Mail"]));
  ASSERT_TRUE(AwaitState([&] { return !B.Expanded["Mail"]; })) << Probe->Seen();
  Shot("explorerbar_mail_closed");
  // The groups above the hosted control closed, so that its splitter shows.
  for (const char* ACaption : {"Calendar", "Contacts"}) {
    ASSERT_TRUE(Click(B.Captions[ACaption]));
    ASSERT_TRUE(AwaitState([&] { return !B.Expanded[ACaption]; })) << Probe->Seen();
  }
  ASSERT_TRUE(Click(B.Captions["Mail"]));
  ASSERT_TRUE(AwaitState([&] { return B.Expanded["Mail"] && B.Links.count("Inbox"); })) << Probe->Seen();
  ASSERT_TRUE(Click(B.Captions["Mail"]));
  ASSERT_TRUE(AwaitState([&] { return !B.Expanded["Mail"] && B.Splitters.count("Tasks"); })) << Probe->Seen();
  // The hosted control follows its splitter down by 24 pixels.
  const int AHeight = B.ControlHeights["Tasks"];
  const Spot S = B.Splitters["Tasks"];
  ASSERT_TRUE(Drag(S, Spot{S.X, S.Y + 24}));
  // The height follows each step of the drag: wait for the drop's, not the first step's.
  ASSERT_TRUE(AwaitState([&] { return B.ControlHeights["Tasks"] == AHeight + 24; }))
      << B.ControlHeights["Tasks"] << " after " << AHeight << "\n"
      << Probe->Seen();
  Shot("explorerbar_splitter_dragged");
}

TEST_F(NavBarOnX11, ThePanesSplitterDraggedOneButtonHeightUpShowsOneMoreButton) {
  Bar& B = Bars[kPane];
  ASSERT_EQ(B.Buttons, 2) << Probe->Seen();
  ASSERT_GT(B.ButtonHeight, 0);
  const Spot S = B.Parts["splitter"];
  ASSERT_TRUE(Drag(S, Spot{S.X, S.Y - B.ButtonHeight - 2}));
  ASSERT_TRUE(AwaitState([&] { return B.Buttons == 3; })) << Probe->Seen();
  Shot("pane_three_buttons");
  // And down again.
  const Spot T = B.Parts["splitter"];
  ASSERT_TRUE(Drag(T, Spot{T.X, T.Y + B.ButtonHeight + 2}));
  ASSERT_TRUE(AwaitState([&] { return B.Buttons == 2; })) << Probe->Seen();
}

TEST_F(NavBarOnX11, TheChevronOpensThePanesMenuByAClickAndByEnterOnceFocused) {
  Bar& B = Bars[kPane];
  ASSERT_EQ(B.Buttons, 2) << Probe->Seen();
  ASSERT_TRUE(Click(B.Parts["chevron"]));
  ASSERT_TRUE(AwaitState([&] { return Menus.size() == 1; })) << Probe->Seen();
  ASSERT_EQ(Menus.front(), kPane);
  Shot("pane_menu");
  // "Show More Buttons", chosen by the keys.
  ASSERT_TRUE(X.XdoTool("key Down key Return"));
  ASSERT_TRUE(AwaitState([&] { return B.Buttons == 3; })) << Probe->Seen();
  // The arrows walk down the links and the buttons to the icons, then right to the chevron.
  for (int I = 0; I < 40 && B.Focus != "chevron"; ++I) {
    const std::string AFrom = B.Focus;
    ASSERT_TRUE(X.XdoTool(AFrom.rfind("icon_", 0) == 0 ? "key Right" : "key Down"));
    ASSERT_TRUE(AwaitState([&] { return B.Focus != AFrom; })) << "stuck at " << AFrom << "\n"
                                                              << Probe->Seen();
  }
  ASSERT_EQ(B.Focus, "chevron") << Probe->Seen();
  Shot("pane_chevron_focused");
  ASSERT_TRUE(X.XdoTool("key Return"));
  ASSERT_TRUE(AwaitState([&] { return Menus.size() == 2; })) << Probe->Seen();
  EXPECT_EQ(Menus.back(), kPane);
  // "Show More Buttons" again.
  ASSERT_TRUE(X.XdoTool("key Down key Return"));
  ASSERT_TRUE(AwaitState([&] { return B.Buttons == 4; })) << Probe->Seen();
}

// "Add or Remove Buttons" opens a list of the groups, each checked while shown: unchecking "Calendar"
// hides its big button, checking it again brings it back.
TEST_F(NavBarOnX11, TheChevronsMenuHidesAGroupAndShowsItAgain) {
  Bar& B = Bars[kPane];
  ASSERT_EQ(B.Captions.count("Calendar"), 1u) << Probe->Seen();
  for (const bool AShown : {false, true}) {
    SCOPED_TRACE(AShown);
    const std::size_t AMenus = Menus.size();
    ASSERT_TRUE(Click(B.Parts["chevron"]));
    ASSERT_TRUE(AwaitState([&] { return Menus.size() == AMenus + 1; })) << Probe->Seen();
    // More, Fewer, Add or Remove; into its list: Mail, Calendar.
    ASSERT_TRUE(X.XdoTool("key Down key Down key Down key Right key Down"));
    if (!AShown) Shot("pane_menu_groups");
    ASSERT_TRUE(X.XdoTool("key Return"));
    ASSERT_TRUE(AwaitState([&] { return B.Captions.count("Calendar") == (AShown ? 1u : 0u); }))
        << Probe->Seen();
    EXPECT_EQ(B.Captions.count("Contacts"), AShown ? 0u : 1u) << Probe->Seen();
  }
}

TEST_F(NavBarOnX11, TheHeaderSignCollapsesThePaneAndExpandsItAgain) {
  Bar& B = Bars[kPane];
  ASSERT_FALSE(B.Collapsed);
  const int AWidth = B.Width;
  ASSERT_TRUE(Click(B.Parts["headersign"]));
  ASSERT_TRUE(AwaitState([&] { return B.Collapsed; })) << Probe->Seen();
  EXPECT_LT(B.Width, AWidth / 2);
  EXPECT_EQ(B.Parts.count("bar"), 1u) << Probe->Seen();
  Shot("pane_collapsed");
  ASSERT_TRUE(Click(B.Parts["headersign"]));
  ASSERT_TRUE(AwaitState([&] { return !B.Collapsed; })) << Probe->Seen();
  EXPECT_EQ(B.Width, AWidth);
}

TEST_F(NavBarOnX11, TheStripsPopupWidensByItsEdgeAndALinkClickedInItIsThePanesClick) {
  Bar& B = Bars[kCollapsedPane];
  ASSERT_TRUE(B.Collapsed) << Probe->Seen();
  ASSERT_TRUE(Click(B.Parts["bar"]));
  ASSERT_TRUE(AwaitState([&] { return B.PopupShown && B.PopupLinks.count("Outbox"); })) << Probe->Seen();
  Shot("popup_open");
  // The outer (right) edge dragged 40 pixels to the right.
  const int AWidth = B.PopupR - B.PopupL;
  const Spot E{B.PopupR - 1, (B.PopupT + B.PopupB) / 2};
  ASSERT_TRUE(Drag(E, Spot{E.X + 40, E.Y}));
  ASSERT_TRUE(AwaitState([&] { return B.PopupR - B.PopupL == AWidth + 40; }))
      << B.PopupR - B.PopupL << " after " << AWidth << "\n"
      << Probe->Seen();
  Shot("popup_widened");
  ASSERT_TRUE(Click(B.PopupLinks["Outbox"]));
  ASSERT_TRUE(AwaitState([&] { return !Clicked.empty() && !B.PopupShown; })) << Probe->Seen();
  EXPECT_EQ(Clicked.front(), std::to_string(kCollapsedPane) + " Outbox");
  Shot("popup_link_clicked");
}

} // namespace
