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
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarGraphics.h"
#include "ui/navbar/kxNavBarNavPaneController.h"
#include "ui/navbar/kxNavBarNavPanePainter.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"

namespace {

class NavBarNavPaneGolden : public navbartest::NavBarViewFixture {
 protected:
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    NavBarViewFixture::TearDown();
  }
  static Integer S(Integer V) { return MulDiv(V, gxGetCurrentDPI(), 96); }
  void Build(bool ACollapsed) {
    Form->SetHeight(S(320));
    Form->SetWidth(S(400));
    // The view's painter and default styles are made again at the resolution in force, as a nav bar
    // made at that resolution would have them.
    NavBar->SetView(kxNavBarBaseViewID);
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
  void Clear() {
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsed(false);
    NavBar->CheckCollapseState();
    for (Integer I = NavBar->Groups()->Count() - 1; I >= 0; --I)
      NavBar->Groups()->Items(I)->Free();
    for (Integer I = NavBar->Items()->Count() - 1; I >= 0; --I)
      NavBar->Items()->Items(I)->Free();
  }
  TkxNavBarNavigationPaneController* Ctl() {
    return static_cast<TkxNavBarNavigationPaneController*>(NavBar->Controller());
  }
  // Opens the popup from the strip's bar, runs AStep once its loop waits, then closes it.
  void WithPopupOpen(const std::function<void(TkxNavBarPopupControl*)>& AStep) {
    bool ADone = false;
    KxHeadlessSetIdleHandler([&] {
      TkxNavBarPopupControl* APopup = Ctl()->PopupControl();
      if (!ADone && APopup && APopup->IsVisible()) {
        ADone = true;
        AStep(APopup);
      }
      Ctl()->ClosePopupControl();
    });
    auto* V = static_cast<TkxNavBarNavigationPaneViewInfo*>(Layout());
    Click(Center(V->ItemPanelViewInfo()->CollapseBarRect()));
    KxHeadlessSetIdleHandler(nullptr);
    Pump();
    EXPECT_TRUE(ADone);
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
    kxtest::RgbaImage APicture;
    WithPopupOpen([&](TkxNavBarPopupControl* APopup) {
      TkxNavBarPopupInnerControl* AInner = APopup->InnerControl();
      AInner->Painter()->CheckViewInfo();
      // "Inbox" under the pointer.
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
    EXPECT_TRUE(kxtest::MatchesGolden(APicture, C.Golden));
    KxHeadlessMouseMove(-50, -50);
    Pump();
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
    std::size_t AStep = 0;
    std::vector<std::string> AEntries;
    kxtest::RgbaImage APicture;
    KxHeadlessSetIdleHandler([&] {
      switch (AStep++) {
      case 0:
        KxHeadlessKey(VK_DOWN);
        break;
      case 1: {
        TMenuItem* ARoot = V->PopupMenu()->Items();
        for (Integer I = 0; I < ARoot->Count(); ++I) {
          TMenuItem* AItem = ARoot->Items(I);
          AEntries.push_back(StringToUTF8(AItem->Caption()) + (AItem->Enabled() ? "" : " disabled") +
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
    Click(Center(O->SignRect()));
    KxHeadlessSetIdleHandler(nullptr);
    Pump();
    EXPECT_GE(AStep, 2u) << "the click on the chevron opened no menu";
    std::vector<std::string> AExpected = {"Show &More Buttons", "Show &Fewer Buttons disabled",
                                          "&Add or Remove Buttons", "-"};
    for (Integer I = O->VisibleItemCount(); I < O->ItemCount(); ++I)
      AExpected.push_back(StringToUTF8(O->Items(I).Group->Caption()) + (I == 7 ? " checked" : ""));
    EXPECT_EQ(AEntries, AExpected);
    EXPECT_TRUE(kxtest::MatchesGolden(APicture, C.Golden));
    MoveTo(TPoint{-50, -50});
    Clear();
  }
}

} // namespace
