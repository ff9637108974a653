// Golden pictures of the navigation pane at 96 and 144 dpi: expanded, with the header and its sign, the
// active group's links, the splitter, two reflections (one hot) and the overflow icons with the active
// group's checked; and collapsed, the strip's bar with its caption written downwards over the links.
#include <gtest/gtest.h>

#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarNavPanePainter.h"

namespace {

class NavBarNavPaneGolden : public navbartest::NavBarViewFixture {
 protected:
  void Build(bool ACollapsed) {
    const auto S = [](Integer V) { return MulDiv(V, gxGetCurrentDPI(), 96); };
    Form->SetHeight(S(320));
    NavBar->SetView(kxNavBarOffice11NavigationPaneViewID);
    NavBar->SetBounds(0, 0, S(180), S(300));
    NavBar->OptionsBehavior()->Common()->SetAllowSelectLinks(true);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    NavBar->OptionsView()->NavigationPane()->SetShowActiveGroupCaptionWhenCollapsed(true);
    TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Drafts", u"Sent items", u"Deleted items"});
    for (const char16_t* ACaption : {u"Calendar", u"Contacts", u"Tasks", u"Notes"})
      AddGroup(ACaption, {u"Today"});
    AMail->Links(2)->Item()->SetEnabled(false);
    AMail->SetSelectedLinkIndex(1);
    NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(2);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsed(ACollapsed);
    NavBar->CheckCollapseState();
    Pump();
  }
  kxtest::RgbaImage Picture() {
    NavBar->Repaint();
    Pump();
    return kxtest::WindowImage(NavBar->Handle());
  }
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
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsed(false);
    NavBar->CheckCollapseState();
    for (Integer I = NavBar->Groups()->Count() - 1; I >= 0; --I)
      NavBar->Groups()->Items(I)->Free();
    for (Integer I = NavBar->Items()->Count() - 1; I >= 0; --I)
      NavBar->Items()->Items(I)->Free();
  }
}

} // namespace
