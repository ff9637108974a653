// The nav bar of the fixture filled for golden pictures at the resolution in force: the explorer bar's
// groups, the navigation pane's, the link at a height of its row, the nav bar's picture, the collapsed
// pane's popup held open while a step runs and pictured with a hot link, and the chevron's menu.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarNavPaneController.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"

namespace navbartest {

class NavBarGoldenFixture : public NavBarViewFixture {
 protected:
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    NavBarViewFixture::TearDown();
  }
  static Integer S(Integer V) { return MulDiv(V, gxGetCurrentDPI(), 96); }
  kxtest::RgbaImage Picture() {
    NavBar->Repaint();
    Pump();
    return kxtest::WindowImage(NavBar->Handle());
  }
  // Every group and item removed (the pane expanded first), for the next case.
  void Clear() {
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsed(false);
    NavBar->CheckCollapseState();
    for (Integer I = NavBar->Groups()->Count() - 1; I >= 0; --I)
      NavBar->Groups()->Items(I)->Free();
    for (Integer I = NavBar->Items()->Count() - 1; I >= 0; --I)
      NavBar->Items()->Items(I)->Free();
  }
  // A point on the link's caption, AFromTop pixels below its row's top.
  TPoint Middle(TkxNavBarItemLink* ALink, Integer AFromTop) {
    const TRect R = LinkInfo(ALink)->CaptionRect();
    return TPoint{R.Left + 4, LinkInfo(ALink)->Rect().Top + AFromTop};
  }
  // A new painter of the explorer-bar view at this resolution, with its default styles (ASetUp then
  // changes what it must): a special group with a selected link, a group hosting a resizable control with
  // its splitter, a closed group whose caption is held down (hot and pressed) and an open group with a
  // disabled link, partly below the client area.
  void BuildExplorerBar(Integer AView, const std::function<void()>& ASetUp = {}) {
    NavBar->SetView(kxNavBarBaseViewID);
    NavBar->SetView(AView);
    if (ASetUp) ASetUp();
    NavBar->SetBounds(0, 0, S(190), S(260));
    NavBar->OptionsBehavior()->Common()->SetAllowSelectLinks(true);
    NavBar->OptionsView()->ExplorerBar()->SetShowSpecialGroup(true);
    TkxNavBarGroup* ATasks = AddGroup(u"Tasks", {u"New task", u"Assign task"});
    TkxNavBarGroup* ASearch = AddGroup(u"Search");
    TkxNavBarGroup* ACalendar = AddGroup(u"Calendar", {u"Today"});
    TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Outbox", u"Sent items"});
    NavBar->SetActiveGroup(ATasks);
    ATasks->SetSelectedLinkIndex(1);
    AMail->Links(1)->Item()->SetEnabled(false);
    ACalendar->SetExpanded(false);
    ASearch->SetUseControl(true);
    ASearch->OptionsGroupControl()->SetAllowControlResizing(true);
    ASearch->Control()->SetOriginalHeight(S(40));
    Press(Center(GroupInfo(ACalendar)->CaptionRect()));
    ASSERT_EQ(NavBar->PressedGroup(), ACalendar);
  }
  // The navigation pane of that view, made again at this resolution (ASetUp then changes what it must),
  // collapsible, with five groups, two of them big buttons: "Mail" active with a selected ("Drafts") and
  // a disabled link ("Sent items").
  void BuildPane(Integer AView, bool ACollapsed, const std::function<void()>& ASetUp = {}) {
    Form->SetHeight(S(320));
    Form->SetWidth(S(400));
    NavBar->SetView(kxNavBarBaseViewID);
    NavBar->SetView(AView);
    if (ASetUp) ASetUp();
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
  TkxNavBarNavigationPaneController* PaneController() {
    return static_cast<TkxNavBarNavigationPaneController*>(NavBar->Controller());
  }
  // Opens the popup from the collapsed pane's strip, runs AStep once its loop waits, then closes it.
  void WithPopupOpen(const std::function<void(TkxNavBarPopupControl*)>& AStep) {
    bool ADone = false;
    KxHeadlessSetIdleHandler([&] {
      TkxNavBarPopupControl* APopup = PaneController()->PopupControl();
      if (!ADone && APopup && APopup->IsVisible()) {
        ADone = true;
        AStep(APopup);
      }
      PaneController()->ClosePopupControl();
    });
    auto* V = static_cast<TkxNavBarNavigationPaneViewInfo*>(Layout());
    Click(Center(V->ItemPanelViewInfo()->CollapseBarRect()));
    KxHeadlessSetIdleHandler(nullptr);
    Pump();
    EXPECT_TRUE(ADone);
  }
  // The collapsed pane's popup opened from the strip with "Inbox" under the pointer: the screen from the
  // pane's corner to past the popup.
  kxtest::RgbaImage PopupPicture() {
    kxtest::RgbaImage APicture;
    WithPopupOpen([&](TkxNavBarPopupControl* APopup) {
      TkxNavBarPopupInnerControl* AInner = APopup->InnerControl();
      AInner->Painter()->CheckViewInfo();
      TkxNavBarGroup* AGroup = AInner->Groups()->Items(0);
      const TRect R = AInner->ViewInfo()->GetLinkViewInfoByLink(AGroup->Links(0))->SelectionRect();
      const TPoint P = AInner->ClientToScreen(Center(R));
      KxHeadlessMouseMove(P.X, P.Y);
      Application->ProcessMessages();
      EXPECT_EQ(AInner->HotTrackedLink(), AGroup->Links(0));
      // The grip is drawn in the inner nav bar's outer corner.
      auto* AInnerPane = static_cast<TkxNavBarNavigationPaneViewInfo*>(AInner->ViewInfo());
      EXPECT_FALSE(AInnerPane->SizeGripRect().IsEmpty());
      APopup->Repaint();
      AInner->Repaint();
      Application->ProcessMessages();
      const TPoint A = NavBar->ClientToScreen(TPoint{0, 0});
      const TRect B = APopup->BoundsRect();
      APicture =
          kxtest::ScreenImage(A.X, A.Y, B.Right + S(4), std::max(A.Y + NavBar->Height(), B.Bottom) + S(4));
    });
    KxHeadlessMouseMove(-50, -50);
    Pump();
    return APicture;
  }
  // The chevron's menu opened by a click, its first entry selected by Down: the screen around its entries,
  // which AEntries receives as "caption[ disabled][ checked][ plain]" ("plain": not drawn by the owner).
  kxtest::RgbaImage ChevronMenuPicture(std::vector<std::string>* AEntries = nullptr) {
    auto* V = static_cast<TkxNavBarNavigationPaneViewInfo*>(Layout());
    std::size_t AStep = 0;
    kxtest::RgbaImage APicture;
    KxHeadlessSetIdleHandler([&] {
      switch (AStep++) {
      case 0:
        KxHeadlessKey(VK_DOWN);
        break;
      case 1: {
        TMenuItem* ARoot = V->PopupMenu()->Items();
        for (Integer I = 0; AEntries && I < ARoot->Count(); ++I) {
          TMenuItem* AItem = ARoot->Items(I);
          AEntries->push_back(StringToUTF8(AItem->Caption()) + (AItem->Enabled() ? "" : " disabled") +
                              (AItem->Checked() ? " checked" : "") +
                              (AItem->IsLine() || AItem->OnDrawItem() ? "" : " plain"));
        }
        RECT A, B;
        GetMenuItemRect(nullptr, ARoot->Handle(), 0, &A);
        GetMenuItemRect(nullptr, ARoot->Handle(), static_cast<UINT>(ARoot->Count() - 1), &B);
        APicture = kxtest::ScreenImage(A.left - 3, A.top - 3, B.right + 3, B.bottom + 3);
        KxHeadlessKey(VK_ESCAPE);
        break;
      }
      default: // the keys did not reach the menu
        EndMenu();
      }
    });
    Click(Center(V->OverflowPanelViewInfo()->SignRect()));
    KxHeadlessSetIdleHandler(nullptr);
    Pump();
    EXPECT_GE(AStep, 2u) << "the click on the chevron opened no menu";
    MoveTo(TPoint{-50, -50});
    return APicture;
  }
};

} // namespace navbartest
