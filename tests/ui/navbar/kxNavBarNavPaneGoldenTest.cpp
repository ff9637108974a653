// Golden pictures of the navigation pane at 96 and 144 dpi: expanded, with the header and its sign, the
// active group's links, the splitter, two reflections (one hot) and the overflow icons with the active
// group's checked; collapsed, the strip's bar with its caption written downwards over the links; and the
// strip with its popup open beside it (the frame, the band inside it, the active group's links with a
// selected, a hot and a disabled one, and the size grip in the outer corner); the chevron's menu opened by
// a click on the chevron, with a selected, a disabled and a checked entry and a separator.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarGoldenFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarGraphics.h"
#include "ui/navbar/kxNavBarNavPaneController.h"
#include "ui/navbar/kxNavBarNavPanePainter.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"

namespace {

class NavBarNavPaneGolden : public navbartest::NavBarGoldenFixture {
 protected:
  void Build(bool ACollapsed) { BuildPane(kxNavBarOffice11NavigationPaneViewID, ACollapsed); }
};

TEST_F(NavBarNavPaneGolden, ExpandedAndCollapsedAtEachResolution) {
  struct Case {
    bool Collapsed;
    Integer Dpi;
    const char* Golden;
  };
  const Case kCases[] = {{false, 96, "navpane_expanded.png"},
                         {true, 96, "navpane_collapsed.png"},
                         {false, 144, "navpane_expanded_144dpi.png"},
                         {true, 144, "navpane_collapsed_144dpi.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    paintertest::ScopedDpi ADpi(C.Dpi);
    Build(C.Collapsed);
    auto* V = static_cast<TkxNavBarNavigationPaneViewInfo*>(Layout());
    if (!C.Collapsed) {
      ASSERT_EQ(V->GetRealGroupCount(), 2);
      MoveTo(Center(V->Groups(2)->CaptionRect()));
      ASSERT_EQ(NavBar->HotTrackedGroup(), NavBar->Groups()->Items(1));
    }
    EXPECT_TRUE(kxtest::MatchesGolden(Picture(), C.Golden));
    MoveTo(TPoint{-50, -50});
    Clear();
  }
}

TEST_F(NavBarNavPaneGolden, TheStripsPopupWithItsFrameAndGripAtEachResolution) {
  struct Case {
    Integer Dpi;
    const char* Golden;
  };
  const Case kCases[] = {{96, "navpane_popup.png"}, {144, "navpane_popup_144dpi.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    paintertest::ScopedDpi ADpi(C.Dpi);
    // A painter and controller of their own, so that the popup and its fonts are made at this resolution.
    NavBar->SetView(kxNavBarBaseViewID);
    Build(true);
    const kxtest::RgbaImage APicture = PopupPicture();
    EXPECT_TRUE(kxtest::MatchesGolden(APicture, C.Golden));
    Clear();
  }
}

// Eight groups, none as a big button: the icons that do not fit (the active group's among them) are the
// menu's last entries. The click on the chevron opens the menu; Down selects its first entry.
TEST_F(NavBarNavPaneGolden, TheChevronsMenuOpenedByAClickAtEachResolution) {
  struct Case {
    Integer Dpi;
    const char* Golden;
  };
  const Case kCases[] = {{96, "navpane_menu.png"}, {144, "navpane_menu_144dpi.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    paintertest::ScopedDpi ADpi(C.Dpi);
    NavBar->SetView(kxNavBarBaseViewID);
    Form->SetHeight(S(320));
    NavBar->SetView(kxNavBarOffice11NavigationPaneViewID);
    NavBar->SetBounds(0, 0, S(120), S(300));
    for (const char16_t* ACaption :
         {u"Mail", u"Calendar", u"Contacts", u"Tasks", u"Notes", u"Journal", u"Folders", u"Shortcuts"})
      AddGroup(ACaption, {u"Today"});
    NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(0);
    NavBar->SetActiveGroup(NavBar->Groups()->Items(7));
    Pump();
    auto* V = static_cast<TkxNavBarNavigationPaneViewInfo*>(Layout());
    TkxNavBarOverflowPanelViewInfo* O = V->OverflowPanelViewInfo();
    ASSERT_EQ(V->GetRealGroupCount(), 0);
    ASSERT_LT(O->VisibleItemCount(), O->ItemCount());
    std::vector<std::string> AEntries;
    const kxtest::RgbaImage APicture = ChevronMenuPicture(&AEntries);
    std::vector<std::string> AExpected = {"Show &More Buttons", "Show &Fewer Buttons disabled",
                                          "&Add or Remove Buttons", "-"};
    for (Integer I = O->VisibleItemCount(); I < O->ItemCount(); ++I)
      AExpected.push_back(StringToUTF8(O->Items(I).Group->Caption()) + (I == 7 ? " checked" : ""));
    EXPECT_EQ(AEntries, AExpected);
    EXPECT_TRUE(kxtest::MatchesGolden(APicture, C.Golden));
    Clear();
  }
}

} // namespace
