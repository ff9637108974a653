// The navigation pane's own parts in the accessibility tree and the keyboard: the overflow panel with its
// icons and chevron, the header sign, the active group's reflection caption and the collapsed strip with
// its links and bar; their parents, children and states; the arrow keys reaching them, Enter and Space
// clicking them.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/navbar/NavBarNavPaneFixture.h"
#include "ui/navbar/kxNavBarAccessibility.h"
#include "ui/navbar/kxNavBarNavPaneAccessibility.h"
#include "ui/navbar/kxNavBarNavPaneController.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"

namespace {

constexpr Cardinal kInvisible = STATE_SYSTEM_INVISIBLE;
constexpr Cardinal kUnavailable = STATE_SYSTEM_UNAVAILABLE;

class NavBarNavPaneAccessibility : public navbartest::NavBarNavPaneFixture {
 protected:
  void SetUp() override {
    NavBarNavPaneFixture::SetUp();
    NavBar->SetHeight(500);
    for (const char* ACaption : {"Mail", "Calendar", "Contacts", "Tasks", "Notes"})
      AddGroup(UTF8ToString(ACaption), {u"Inbox", u"Drafts"});
    NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(2);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Pump();
  }
  TkxNavBarCustomAccessibilityHelper* Part(TkxNavBarNavPanePart APart, Integer AMinor = -1) {
    return Pane()->GetNavPanePartIAccessibilityHelper(APart, AMinor);
  }
  TkxNavBarCustomAccessibilityHelper* OverflowPanel() {
    return Pane()->OverflowPanelViewInfo()->IAccessibilityHelper();
  }
  TkxNavBarCustomAccessibilityHelper* ItemPanel() {
    return Pane()->ItemPanelViewInfo()->IAccessibilityHelper();
  }
  void Key(Word AKey) {
    KxHeadlessKey(AKey, 0);
    Pump();
  }
  // What has the focus: "caption Mail", "link Inbox", "reflection", "sign", "icon Tasks", "chevron",
  // "bar" or "strip Drafts".
  std::string Focused() {
    TkxNavBarCustomAccessibilityHelper* H = NavBar->FocusedAccessibleObject();
    if (!H) return "";
    if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(H->OwnerObject()))
      return "link " + StringToUTF8(ALink->Item()->Caption());
    if (auto* AGroup = dynamic_cast<TkxNavBarGroup*>(H->OwnerObject()))
      return "caption " + StringToUTF8(AGroup->Caption());
    if (H == Pane()->ActiveGroupCaptionPanelIAccessibilityHelper()) return "reflection";
    if (H == Part(nppHeaderSign)) return "sign";
    if (H == Part(nppOverflowPanelSign)) return "chevron";
    if (H == Part(nppCollapseBar)) return "bar";
    if (auto* AItem = dynamic_cast<TkxNavBarItemCollectionItemAccessibilityHelper*>(H)) {
      if (AItem->GetParent() == OverflowPanel())
        return "icon " +
               StringToUTF8(Pane()->OverflowPanelViewInfo()->Items(AItem->ItemIndex()).Group->Caption());
      return "strip " +
             StringToUTF8(Pane()->ItemPanelViewInfo()->Items(AItem->ItemIndex()).ItemLink->Item()->Caption());
    }
    return "?";
  }
  static bool Has(TgxAccessibilityHelper* AParent, TgxAccessibilityHelper* AChild) {
    for (Integer I = 0; I < AParent->GetChildCount(); ++I)
      if (AParent->GetChild(I) == AChild) return true;
    return false;
  }
};

// The pane's parts hang under the nav bar's helper beside the groups; the icons and the chevron under the
// overflow panel's, the strip's links and bar under the item panel's, as many items as the layout has.
TEST_F(NavBarNavPaneAccessibility, ChildrenAndParentsOfThePaneParts) {
  TkxNavBarCustomAccessibilityHelper* ARoot = NavBar->IAccessibilityHelper();
  TkxNavBarNavigationPaneViewInfo* V = Pane();
  for (TkxNavBarCustomAccessibilityHelper* H :
       {V->ActiveGroupCaptionPanelIAccessibilityHelper(), V->HeaderSignIAccessibilityHelper(),
        OverflowPanel(), ItemPanel()}) {
    EXPECT_TRUE(Has(ARoot, H));
    EXPECT_EQ(H->GetParent(), ARoot);
  }
  EXPECT_EQ(ARoot->GetChildCount(), 4 + NavBar->Groups()->Count());
  ASSERT_EQ(V->OverflowPanelViewInfo()->ItemCount(), 3);
  ASSERT_EQ(OverflowPanel()->GetChildCount(), 4);
  for (Integer I = 0; I < 3; ++I) {
    EXPECT_EQ(OverflowPanel()->GetChild(I), Part(nppOverflowPanelItem, I));
    EXPECT_EQ(Part(nppOverflowPanelItem, I)->GetParent(), OverflowPanel());
  }
  EXPECT_EQ(OverflowPanel()->GetChild(3), Part(nppOverflowPanelSign));
  EXPECT_EQ(Part(nppOverflowPanelSign)->GetParent(), OverflowPanel());
  // One reflection more: one icon fewer.
  NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(3);
  EXPECT_EQ(OverflowPanel()->GetChildCount(), 3);
  EXPECT_EQ(ItemPanel()->GetChildCount(), 1);
  Collapse(true);
  ASSERT_EQ(Pane()->ItemPanelViewInfo()->ItemCount(), 2);
  ASSERT_EQ(ItemPanel()->GetChildCount(), 3);
  for (Integer I = 0; I < 2; ++I)
    EXPECT_EQ(Part(nppItemPanelItem, I)->GetParent(), ItemPanel());
  EXPECT_EQ(ItemPanel()->GetChild(2), Part(nppCollapseBar));
  EXPECT_EQ(Part(nppCollapseBar)->GetParent(), ItemPanel());
  EXPECT_EQ(Part(nppCollapseBar)->GetScreenBounds(0),
            gxRectOffset(Pane()->ItemPanelViewInfo()->CollapseBarRect(), NavBar->ClientOrigin()));
  // A new view lets the pane's parts go from the nav bar's helper.
  NavBar->SetView(kxNavBarBaseViewID);
  Pump();
  EXPECT_EQ(ARoot->GetChildCount(), NavBar->Groups()->Count());
}

// Each part's state in each situation that hides it or makes it unavailable.
TEST_F(NavBarNavPaneAccessibility, StatesOfThePaneParts) {
  struct Case {
    const char* Name;
    bool Collapsed, Collapsible, OverflowPanel, Captions, GroupsVisible;
    Cardinal Sign, Reflection, Overflow, FirstIcon, LastIcon, Chevron, Strip, Bar;
  };
  constexpr Cardinal H = kInvisible, HU = kInvisible | kUnavailable;
  const Case kCases[] = {
      {"expanded", false, true, true, true, true, 0, 0, 0, 0, H, 0, H, H},
      {"cannot collapse", false, false, true, true, true, HU, 0, 0, 0, H, 0, H, H},
      {"no overflow panel", false, true, false, true, true, 0, 0, H, H, H, H, H, H},
      {"no captions", false, true, true, false, true, 0, HU, 0, 0, H, 0, H, H},
      {"no group shown", false, true, true, true, false, 0, HU, 0, 0, 0, 0, H, H},
      {"collapsed", true, true, true, true, true, 0, 0, 0, H, H, 0, 0, 0},
  };
  // Room for two of the icons.
  NavBar->SetWidth(70);
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Collapse(C.Collapsed);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(C.Collapsible);
    NavBar->OptionsView()->NavigationPane()->SetShowOverflowPanel(C.OverflowPanel);
    NavBar->OptionsView()->Common()->SetShowGroupCaptions(C.Captions);
    for (Integer I = 0; I < NavBar->Groups()->Count(); ++I)
      NavBar->Groups()->Items(I)->SetVisible(C.GroupsVisible);
    TkxNavBarNavigationPaneViewInfo* V = Pane();
    const Integer AIcons = V->OverflowPanelViewInfo()->ItemCount();
    ASSERT_GE(AIcons, C.OverflowPanel && C.GroupsVisible ? 3 : 0);
    EXPECT_EQ(V->HeaderSignIAccessibilityHelper()->GetState(0), C.Sign);
    EXPECT_EQ(V->ActiveGroupCaptionPanelIAccessibilityHelper()->GetState(0), C.Reflection);
    EXPECT_EQ(OverflowPanel()->GetState(0), C.Overflow);
    // In a narrow pane the last icons do not fit.
    if (AIcons > 0) {
      EXPECT_EQ(Part(nppOverflowPanelItem, 0)->GetState(0), C.FirstIcon);
      EXPECT_EQ(Part(nppOverflowPanelItem, AIcons - 1)->GetState(0), C.LastIcon);
    }
    EXPECT_EQ(Part(nppOverflowPanelSign)->GetState(0), C.Chevron);
    EXPECT_EQ(ItemPanel()->GetState(0), C.Strip);
    EXPECT_EQ(Part(nppCollapseBar)->GetState(0), C.Bar);
    for (Integer I = 0; I < NavBar->Groups()->Count(); ++I)
      NavBar->Groups()->Items(I)->SetVisible(true);
    NavBar->OptionsView()->NavigationPane()->SetShowOverflowPanel(true);
    NavBar->OptionsView()->Common()->SetShowGroupCaptions(true);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Collapse(false);
    NavBar->SetWidth(70);
  }
}

// The arrows walk from the active group's links over the reflections down to the icons and the chevron
// and up to the header sign; Enter and Space click what has the focus. Collapsed, the strip's bar and
// links take the focus and are clicked the same way.
TEST_F(NavBarNavPaneAccessibility, ArrowsReachThePartsAndEnterAndSpaceClickThem) {
  NavBar->SetFocus();
  Pump();
  ASSERT_TRUE(NavBar->Focused());
  EXPECT_EQ(Focused(), "link Inbox");
  struct Step {
    Word Key;
    const char* Expected;
  };
  const Step kDown[] = {{VK_UP, "sign"},          {VK_DOWN, "link Inbox"},       {VK_DOWN, "link Drafts"},
                        {VK_DOWN, "reflection"},  {VK_DOWN, "caption Calendar"}, {VK_DOWN, "icon Contacts"},
                        {VK_RIGHT, "icon Tasks"}, {VK_RIGHT, "icon Notes"},      {VK_RIGHT, "chevron"}};
  for (const Step& S : kDown) {
    Key(S.Key);
    EXPECT_EQ(Focused(), S.Expected);
  }
  // The focused chevron is drawn hot; Space opens the menu (closed again from inside its loop).
  EXPECT_EQ(static_cast<TkxNavBarNavigationPanePainter*>(NavBar->Painter())
                ->GetNavPanePartState(nppOverflowPanelSign, -1),
            oisHot);
  bool AMenuShown = false;
  KxHeadlessSetIdleHandler([&] {
    AMenuShown = true;
    EndMenu();
  });
  Key(VK_SPACE);
  KxHeadlessSetIdleHandler(nullptr);
  EXPECT_TRUE(AMenuShown);
  Key(VK_LEFT);
  ASSERT_EQ(Focused(), "icon Notes");
  Key(VK_RETURN);
  EXPECT_EQ(StringToUTF8(NavBar->ActiveGroup()->Caption()), "Notes");
  // Enter on the header sign collapses the pane.
  NavBar->SetFocusedAccessibleObject(Pane()->HeaderSignIAccessibilityHelper());
  Key(VK_RETURN);
  ASSERT_TRUE(NavBar->IsCollapsed());
  EXPECT_EQ(Focused(), "sign");
  const Step kStrip[] = {{VK_DOWN, "bar"}, {VK_DOWN, "strip Inbox"}, {VK_DOWN, "strip Drafts"}};
  for (const Step& S : kStrip) {
    Key(S.Key);
    EXPECT_EQ(Focused(), S.Expected);
  }
  std::string AClicked;
  NavBar->OnLinkClick = [&](TObject*, TkxNavBarItemLink* ALink) {
    AClicked = StringToUTF8(ALink->Item()->Caption());
  };
  Key(VK_SPACE);
  EXPECT_EQ(AClicked, "Drafts");
  Key(VK_UP);
  Key(VK_UP);
  ASSERT_EQ(Focused(), "bar");
  bool AOpened = false;
  KxHeadlessSetIdleHandler([&] {
    AOpened = Ctl()->PopupControl() && Ctl()->PopupControl()->IsVisible();
    Ctl()->ClosePopupControl();
  });
  Key(VK_RETURN);
  KxHeadlessSetIdleHandler(nullptr);
  EXPECT_TRUE(AOpened);
}

// A reflection caption focused and clicked makes its group the active one: the focus stays on its
// reflection's caption, now the active group's.
TEST_F(NavBarNavPaneAccessibility, TheFocusFollowsAnActivatedCaptionToItsReflection) {
  NavBar->SetFocus();
  Pump();
  NavBar->SetFocusedAccessibleObject(NavBar->Groups()->Items(1)->CaptionPanelIAccessibilityHelper());
  ASSERT_EQ(Focused(), "caption Calendar");
  Key(VK_RETURN);
  ASSERT_EQ(StringToUTF8(NavBar->ActiveGroup()->Caption()), "Calendar");
  Layout();
  EXPECT_EQ(Focused(), "reflection");
  EXPECT_TRUE(NavBar->Groups()->Items(1)->IsCaptionPanelFocused());
  EXPECT_EQ(Pane()->ActiveGroupCaptionPanelIAccessibilityHelper()->GetScreenBounds(0),
            gxRectOffset(Pane()->Groups(2)->CaptionRect(), NavBar->ClientOrigin()));
}

// The active group freed while a pane part has the focus: the layout made again during the group's
// destruction asks for the group's caption helper, which must go with the group (it leaked).
TEST_F(NavBarNavPaneAccessibility, FreeingTheActiveGroupWhileAPartHasTheFocus) {
  NavBar->SetFocus();
  Pump();
  NavBar->SetFocusedAccessibleObject(Part(nppOverflowPanelSign));
  ASSERT_EQ(Focused(), "chevron");
  ASSERT_EQ(StringToUTF8(NavBar->ActiveGroup()->Caption()), "Mail");
  NavBar->Groups()->Items(0)->Free();
  Pump();
  ASSERT_EQ(NavBar->Groups()->Count(), 4);
  ASSERT_NE(NavBar->ActiveGroup(), nullptr);
  EXPECT_EQ(StringToUTF8(NavBar->ActiveGroup()->Caption()), "Calendar");
  EXPECT_EQ(Focused(), "chevron");
}

} // namespace
