// Hints over the navigation pane's own parts after the hint pause on the fake clock: the chevron, an
// icon (its group's caption), the header sign (by the collapsed state), a link of the collapsed strip
// (its short hint) and the strip's bar; none over the splitter or with the pane's option off; the nav
// bar's handlers that place and draw them; and the hint window the pane paints.
#include <gtest/gtest.h>

#include <string>

#include "platform/window/WinUser.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarNavPaneFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarController.h"
#include "ui/navbar/kxNavBarNavPanePainter.h"

namespace {

class NavBarNavPaneHints : public navbartest::NavBarNavPaneFixture {
 protected:
  void SetUp() override {
    NavBarNavPaneFixture::SetUp();
    NavBar->SetHeight(500);
    for (const char* ACaption : {"Mail", "Calendar", "Con&tacts", "Tasks"})
      AddGroup(UTF8ToString(ACaption), {u"Inbox", u"Drafts"});
    NavBar->Groups()->Items(0)->Links(1)->Item()->SetHint(u"Unread &mail|Three messages");
    NavBar->Groups()->Items(1)->SetHint(u"Your calendar");
    NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(2);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    NavBar->SetHint(u"Navigation"); // the application shows hints of controls that have one
    Pump();
  }
  void TearDown() override {
    Application->CancelHint();
    NavBarNavPaneFixture::TearDown();
  }
};

TEST_F(NavBarNavPaneHints, EachPartShowsItsOwnHint) {
  NavBar->OptionsBehavior()->Common()->SetShowGroupsHint(true);
  TkxNavBarNavigationPaneViewInfo* V = Pane();
  ASSERT_EQ(V->OverflowPanelViewInfo()->ItemCount(), 2);
  ASSERT_EQ(V->OverflowPanelViewInfo()->Items(0).Group->Caption(), u"Con&tacts");
  EXPECT_EQ(HintAt(Center(V->OverflowPanelViewInfo()->SignRect())), "Configure buttons");
  EXPECT_EQ(HintAt(Center(Pane()->OverflowPanelViewInfo()->Items(0).SelectionRect)), "Contacts");
  EXPECT_EQ(HintAt(Center(Pane()->HeaderSignRect())), "Minimize Navigation Pane");
  EXPECT_EQ(HintAt(Center(Pane()->SplitterRect())), "-");
  // A reflection's caption keeps the group's own hint.
  EXPECT_EQ(HintAt(Center(Pane()->Groups(2)->CaptionRect())), "Your calendar");
  Collapse(true);
  TkxNavBarItemPanelViewInfo* P = Pane()->ItemPanelViewInfo();
  ASSERT_EQ(P->ItemCount(), 2);
  EXPECT_EQ(HintAt(Center(Pane()->HeaderSignRect())), "Expand Navigation Pane");
  EXPECT_EQ(HintAt(Center(P->Items(1).Rect)), "Unread mail");
  EXPECT_EQ(HintAt(Center(Pane()->ItemPanelViewInfo()->CollapseBarRect())),
            "Click to expand Navigation Pane");
  // The pane's option off: no hint over its parts, the nav bar's own hints elsewhere.
  NavBar->OptionsBehavior()->NavigationPane()->SetShowOverflowPanelHints(false);
  EXPECT_EQ(HintAt(Center(Pane()->ItemPanelViewInfo()->CollapseBarRect())), "-");
  Collapse(false);
  EXPECT_EQ(HintAt(Center(Pane()->OverflowPanelViewInfo()->Items(0).SelectionRect)), "-");
  EXPECT_EQ(HintAt(Center(Pane()->Groups(2)->CaptionRect())), "Your calendar");
}

// The hint window of an icon is measured on the client's width, offered to the nav bar's handler with the
// icon's group, moved 20 pixels right of the pointer and drawn by the view (a handler may draw it
// instead); the golden shows it at each resolution.
TEST_F(NavBarNavPaneHints, AnIconsHintIsMeasuredOfferedAndDrawn) {
  TkxNavBarCustomItem* AMeasured = nullptr;
  TRect AHandlerRect;
  NavBar->OnCalcNavigationPaneOverflowPanelHintRect = [&](TObject*, TkxNavBarCustomItem* AItem, TRect& R,
                                                          TkxNavBarViewInfo*) {
    AMeasured = AItem;
    AHandlerRect = R;
    R.Bottom += 4;
  };
  for (const int ADpi : {96, 144}) {
    SCOPED_TRACE(ADpi);
    paintertest::ScopedDpi AScoped(ADpi);
    NavBar->OptionsStyle()->DefaultStyles()->AssignDefaultValues(false); // fonts of this resolution
    ASSERT_EQ(HintAt(Center(Pane()->OverflowPanelViewInfo()->Items(1).SelectionRect)), "Tasks");
    EXPECT_EQ(AMeasured, NavBar->Groups()->Items(3));
    EXPECT_EQ(AHandlerRect.Left, 0);
    EXPECT_GT(AHandlerRect.Width(), 6);
    EXPECT_EQ(NavBar->ViewInfo()->HintRect(),
              gxRectOffset(TRect(0, 0, AHandlerRect.Right, AHandlerRect.Bottom + 4), 20, 0));
    THintWindow* AWindow = Application->HintWindow();
    AWindow->Repaint();
    Pump();
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(AWindow->Handle()),
                                      ADpi == 96 ? "navpane_icon_hint.png" : "navpane_icon_hint_144dpi.png"));
    Application->CancelHint();
  }
  TkxNavBarGroup* ADrawnFor = nullptr;
  String ADrawnText;
  NavBar->OnCustomDraw()->NavigationPaneOverflowPanelHint = [&](TObject*, TCanvas*, TkxNavBarGroup* AGroup,
                                                                const String& AText, TRect&, bool& AHandled) {
    ADrawnFor = AGroup;
    ADrawnText = AText;
    AHandled = true;
  };
  ASSERT_EQ(HintAt(Center(Pane()->OverflowPanelViewInfo()->Items(0).SelectionRect)), "Contacts");
  Application->HintWindow()->Repaint();
  Pump();
  EXPECT_EQ(ADrawnFor, NavBar->Groups()->Items(2));
  EXPECT_EQ(ADrawnText, u"Contacts");
  // The chevron's hint is drawn through the same handler, without a group.
  ASSERT_EQ(HintAt(Center(Pane()->OverflowPanelViewInfo()->SignRect())), "Configure buttons");
  Application->HintWindow()->Repaint();
  Pump();
  EXPECT_EQ(ADrawnFor, nullptr);
}

} // namespace
