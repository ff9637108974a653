// The collapsed navigation pane's popup, opened by a click on the strip's bar and driven from inside its
// own loop by scripted steps: the inner nav bar's copy of the active group, link clicks passed to the
// pane's nav bar, changes written back once on close, master links freed or the view changed while it is
// open, sizing by the outer edge, the pane's link at a point reaching the popup's links, a change of the
// collapsed state by the options closing it, an explorer bar in the hosted control offering the popup's
// size grip, and the popup's link hints.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "ui/foundation/gxClasses.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarNavPaneController.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/navbar/kxNavBarViews.h"

namespace {

using navbartest::NavBarViewFixture;

class NavBarNavPanePopup : public NavBarViewFixture {
 protected:
  void SetUp() override {
    NavBarViewFixture::SetUp();
    Form->SetHeight(600);
    NavBar->SetView(kxNavBarOffice11NavigationPaneViewID);
    NavBar->SetHeight(500);
    NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
    NavBar->OptionsBehavior()->Common()->SetAllowSelectLinks(true);
    Mail = AddGroup(u"Mail", {u"Inbox", u"Drafts", u"Sent"});
    Archive = AddGroup(u"Archive", {u"Old"});
    Archive->MoveTo(Mail, 1);
    Calendar = AddGroup(u"Calendar", {u"Today"});
    NavBar->SetActiveGroup(Mail);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    NavBar->CheckCollapseState();
    Pump();
  }
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    NavBarViewFixture::TearDown();
  }
  TkxNavBarNavigationPaneController* Ctl() {
    return static_cast<TkxNavBarNavigationPaneController*>(NavBar->Controller());
  }
  TkxNavBarNavigationPaneViewInfo* Pane() { return static_cast<TkxNavBarNavigationPaneViewInfo*>(Layout()); }
  TkxNavBarPopupControl* Popup() { return Ctl()->PopupControl(); }
  TkxNavBarPopupInnerControl* Inner() { return Popup()->InnerControl(); }
  TkxNavBarGroup* InnerGroup() { return Inner()->Groups()->Items(0); }
  // Opens the popup from the strip's bar and runs the steps, one each time its loop waits; after the last
  // one a popup still open is closed, so that no script hangs.
  void RunPopup(std::vector<std::function<void()>> ASteps) {
    std::size_t ANext = 0;
    Opened = false;
    KxHeadlessSetIdleHandler([&] {
      Opened = true;
      if (ANext < ASteps.size())
        ASteps[ANext++]();
      else if (auto* C = dynamic_cast<TkxNavBarNavigationPaneController*>(NavBar->Controller()))
        C->ClosePopupControl();
    });
    Click(Center(Pane()->ItemPanelViewInfo()->CollapseBarRect()));
    KxHeadlessSetIdleHandler(nullptr);
    Pump();
  }
  void InnerClick(TkxNavBarItemLink* AInnerLink) {
    Inner()->Painter()->CheckViewInfo();
    const TRect R = Inner()->ViewInfo()->GetLinkViewInfoByLink(AInnerLink)->SelectionRect();
    const TPoint S = Inner()->ClientToScreen(Center(R));
    KxHeadlessClick(S.X, S.Y);
  }
  static std::string Children(TkxNavBarGroup* AGroup) {
    std::string AResult;
    for (Integer I = 0; I < AGroup->ChildCount(); ++I) {
      TObject* AChild = AGroup->Children(I);
      AResult += AResult.empty() ? "" : " ";
      if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AChild))
        AResult += StringToUTF8(ALink->Item()->Caption());
      else
        AResult += "[" + StringToUTF8(static_cast<TkxNavBarGroup*>(AChild)->Caption()) + ": " +
                   Children(static_cast<TkxNavBarGroup*>(AChild)) + "]";
    }
    return AResult;
  }

  TkxNavBarGroup* Mail = nullptr;
  TkxNavBarGroup* Archive = nullptr;
  TkxNavBarGroup* Calendar = nullptr;
  bool Opened = false;
};

// The inner nav bar shows the active group with its child group and links, each inner link standing for
// its master link; the popup sits beside the strip under the header. Closed untouched, the master group
// is as it was.
TEST_F(NavBarNavPanePopup, ThePopupClonesTheActiveGroupWithItsChildGroups) {
  ASSERT_EQ(Children(Mail), "Inbox [Archive: Old] Drafts Sent");
  std::string AInner;
  std::vector<TkxNavBarItemLink*> AMasters;
  TPoint ATopLeft;
  RunPopup({[&] {
    AInner = Children(InnerGroup());
    for (Integer I = 0; I < InnerGroup()->LinkCount(); ++I)
      AMasters.push_back(Inner()->MasterLink(InnerGroup()->Links(I)));
    ATopLeft = Popup()->BoundsRect().TopLeft();
  }});
  EXPECT_TRUE(Opened);
  EXPECT_EQ(AInner, "Inbox [Archive: Old] Drafts Sent");
  EXPECT_EQ(AMasters, (std::vector<TkxNavBarItemLink*>{Mail->Links(0), Mail->Links(1), Mail->Links(2)}));
  const TPoint AExpected =
      NavBar->ClientToScreen(TPoint{NavBar->Width() - Pane()->BorderWidth(), Pane()->GetHeaderHeight() - 1});
  EXPECT_EQ(ATopLeft, AExpected);
  EXPECT_FALSE(Popup()->IsVisible());
  EXPECT_EQ(Children(Mail), "Inbox [Archive: Old] Drafts Sent");
  EXPECT_EQ(Mail->LinkCount(), 3);
}

// A group that hosts a control lends it to the popup, at the popup's greatest height, and gets it back
// after close with its window handles made again.
TEST_F(NavBarNavPanePopup, AHostedControlGoesIntoThePopupAndComesBackWithHandles) {
  Calendar->SetUseControl(true);
  TkxNavBarGroupControl* AControl = Calendar->Control();
  ASSERT_NE(AControl, nullptr);
  NavBar->SetActiveGroup(Calendar);
  Pump();
  TWinControl* AParentInside = nullptr;
  Integer AHeight = 0, AMaxHeight = 0;
  RunPopup({[&] {
    AParentInside = AControl->Parent();
    AHeight = Popup()->Height();
    AMaxHeight = Popup()->PopupViewInfo()->GetMaxHeight();
  }});
  ASSERT_TRUE(Opened);
  EXPECT_EQ(AParentInside, Inner());
  EXPECT_EQ(AHeight, AMaxHeight);
  EXPECT_EQ(Calendar->Control(), AControl);
  EXPECT_EQ(AControl->Parent(), NavBar);
  EXPECT_TRUE(AControl->HandleAllocated());
  EXPECT_FALSE(InnerGroup()->UseControl());
}

// A link clicked in the popup closes it, is selected in the master and clicked there; a link made in the
// popup (by a drop) stands for no master link and clicks nothing.
TEST_F(NavBarNavPanePopup, LinkClicksInThePopupReachTheMasterOnlyThroughTheirOwnLink) {
  std::vector<TkxNavBarItemLink*> AClicked;
  NavBar->OnLinkClick = [&](TObject* ASender, TkxNavBarItemLink* ALink) {
    EXPECT_EQ(ASender, NavBar);
    AClicked.push_back(ALink);
  };
  RunPopup({[&] { InnerClick(InnerGroup()->Links(1)); }});
  EXPECT_FALSE(Popup()->IsVisible());
  EXPECT_EQ(AClicked, std::vector<TkxNavBarItemLink*>{Mail->Links(1)});
  EXPECT_EQ(Mail->SelectedLink(), Mail->Links(1));

  AClicked.clear();
  RunPopup({[&] {
              // Where the master group has its first link.
              InnerGroup()->InsertLink(InnerGroup()->Links(2)->Item(), 0);
            },
            [&] { InnerClick(InnerGroup()->Links(InnerGroup()->LinkCount() - 1)); }});
  EXPECT_FALSE(Popup()->IsVisible());
  EXPECT_TRUE(AClicked.empty());
}

// Links reordered in the popup, and one moved into the child group, are reflected in the master once:
// the moved link leaves the master group.
TEST_F(NavBarNavPanePopup, ReorderedAndMovedLinksAreWrittenBackOnce) {
  RunPopup({[&] {
    TkxNavBarGroup* G = InnerGroup();
    G->MoveLink(G->Links(2), 0); // Sent first
    auto* AInnerArchive = static_cast<TkxNavBarGroup*>(G->Children(2));
    TkxNavBarItemLink* ADrafts = G->Links(1);
    AInnerArchive->InsertLink(ADrafts->Item(), 0);
    G->RemoveLink(ADrafts);
  }});
  EXPECT_EQ(Children(Mail), "Sent Inbox [Archive: Drafts Old]");
  EXPECT_EQ(Mail->LinkCount(), 2);
  EXPECT_EQ(Archive->LinkCount(), 2);
}

// A master link freed by a timer while the popup is open is skipped on write-back, not used and not made
// again.
TEST_F(NavBarNavPanePopup, AMasterLinkFreedWhileThePopupIsOpenIsSkipped) {
  auto* ATimer = New<TgxTimer>(Form);
  ATimer->SetEnabled(false);
  ATimer->SetInterval(100);
  ATimer->SetOnTimer([&](TObject*) {
    ATimer->SetEnabled(false);
    Mail->RemoveLink(Mail->Links(1));
  });
  RunPopup({[&] { ATimer->SetEnabled(true); }, [&] { Clock.Advance(100); },
            [&] { EXPECT_EQ(Mail->LinkCount(), 2); },
            [&] { InnerGroup()->MoveLink(InnerGroup()->Links(2), 0); }});
  EXPECT_EQ(Children(Mail), "Sent Inbox [Archive: Old]");
}

// A view change while the popup is open frees the controller: the popup is closed first, so the hosted
// control returns to the master instead of going with the popup.
TEST_F(NavBarNavPanePopup, AViewChangeWhileThePopupIsOpenClosesItFirst) {
  Mail->SetUseControl(true);
  TkxNavBarGroupControl* AControl = Mail->Control();
  Pump();
  RunPopup({[&] { EXPECT_EQ(AControl->Parent(), Inner()); }, [&] { NavBar->SetView(kxNavBarBaseViewID); }});
  EXPECT_TRUE(Opened);
  EXPECT_EQ(Mail->Control(), AControl);
  EXPECT_EQ(AControl->Parent(), NavBar);
  EXPECT_EQ(Children(Mail), "Inbox [Archive: Old] Drafts Sent");
}

// The outer edge resizes the popup through a frame; Esc cancels a resize and keeps the popup open, a
// second Esc closes it. The frame never gets narrower than the least width.
TEST_F(NavBarNavPanePopup, EscCancelsAResizeThenClosesAndTheLeastWidthIsKept) {
  Integer AWidth = 0, AFrameWidth = 0, AMinWidth = 0, AAfterCancel = 0, AAfterShrink = 0;
  bool AOpenAfterCancel = false;
  TPoint AEdge;
  const auto Edge = [&] {
    const TRect B = Popup()->BoundsRect();
    return TPoint{B.Right - 1, B.Top + B.Height() / 2};
  };
  RunPopup({[&] {
              AWidth = Popup()->Width();
              AMinWidth = Popup()->PopupViewInfo()->GetMinWidth();
              AEdge = Edge();
              KxHeadlessMouseMove(AEdge.X, AEdge.Y);
              KxHeadlessMouseDown();
            },
            [&] { KxHeadlessMouseMove(AEdge.X + 40, AEdge.Y); },
            [&] {
              AFrameWidth = Popup()->SizeFrameBounds().Width();
              KxHeadlessKey(VK_ESCAPE, 0);
            },
            [&] {
              AOpenAfterCancel = Popup()->IsVisible() && !Popup()->InternalState().Contains(pcsSizing);
              AAfterCancel = Popup()->Width();
              KxHeadlessMouseUp();
            },
            [&] {
              AEdge = Edge();
              KxHeadlessMouseMove(AEdge.X, AEdge.Y);
              KxHeadlessMouseDown();
            },
            [&] { KxHeadlessMouseMove(AEdge.X - (AWidth - AMinWidth), AEdge.Y); },
            [&] { KxHeadlessMouseMove(AEdge.X - AWidth, AEdge.Y); }, [&] { KxHeadlessMouseUp(); },
            [&] {
              AAfterShrink = Popup()->Width();
              KxHeadlessKey(VK_ESCAPE, 0);
            }});
  EXPECT_EQ(AFrameWidth, AWidth + 40);
  EXPECT_TRUE(AOpenAfterCancel);
  EXPECT_EQ(AAfterCancel, AWidth);
  EXPECT_EQ(AAfterShrink, AMinWidth);
  EXPECT_FALSE(Popup()->IsVisible());
}

} // namespace

namespace {

// While the popup is open, a point of the pane's nav bar over one of the popup's links (taken there
// through the screen) gives that link's master link, a point over none gives nil; closed, nil again.
TEST_F(NavBarNavPanePopup, ThePanesLinkAtAPointReachesThePopupsLinks) {
  TPoint AOverDrafts, ABesideLinks;
  TkxNavBarItemLink *AAtDrafts = nullptr, *ABeside = Mail->Links(0);
  RunPopup({[&] {
    Inner()->Painter()->CheckViewInfo();
    TkxNavBarItemLink* AInnerDrafts = InnerGroup()->Links(1);
    const TRect R = Inner()->ViewInfo()->GetLinkViewInfoByLink(AInnerDrafts)->SelectionRect();
    AOverDrafts = NavBar->ScreenToClient(Inner()->ClientToScreen(Center(R)));
    ABesideLinks = NavBar->ScreenToClient(Inner()->ClientToScreen(TPoint{2, Inner()->ClientHeight() - 2}));
    AAtDrafts = Pane()->GetLinkAtPos(AOverDrafts);
    ABeside = Pane()->GetLinkAtPos(ABesideLinks);
  }});
  ASSERT_TRUE(Opened);
  EXPECT_EQ(AAtDrafts, Mail->Links(1));
  EXPECT_EQ(ABeside, nullptr);
  EXPECT_EQ(Pane()->GetLinkAtPos(AOverDrafts), nullptr);
}

// A change of the collapsed state made through the options, not the header sign, closes an open popup,
// writing its changes back.
TEST_F(NavBarNavPanePopup, ACollapseStateChangeByTheOptionsClosesThePopup) {
  bool AClosed = false;
  RunPopup({[&] {
              InnerGroup()->MoveLink(InnerGroup()->Links(2), 0);
              NavBar->OptionsBehavior()->NavigationPane()->SetCollapsed(false);
              AClosed = !Popup()->IsVisible();
            },
            [&] {}});
  ASSERT_TRUE(Opened);
  EXPECT_TRUE(AClosed);
  EXPECT_EQ(Children(Mail), "Sent Inbox [Archive: Old] Drafts");
}

} // namespace

namespace {

// A view-16 nav bar in the hosted control the popup shows: over the popup's size grip its controller
// says so and gives the sizing cursor, elsewhere not; a press there starts the popup's resize.
TEST_F(NavBarNavPanePopup, AnExplorerBarInTheHostedControlOffersThePopupsSizeGrip) {
  Calendar->SetUseControl(true);
  auto* AHosted = New<TkxNavBar>(Calendar->Control());
  AHosted->SetParent(Calendar->Control());
  AHosted->SetAlign(alClient);
  AHosted->SetView(16);
  NavBar->SetActiveGroup(Calendar);
  Pump();
  const auto AController = [&] {
    return static_cast<TkxNavBarOffice11ExplorerBarController*>(AHosted->Controller());
  };
  const auto MoveOn = [&](const TPoint& P) {
    const TPoint S = AHosted->ClientToScreen(P);
    KxHeadlessMouseMove(S.X, S.Y);
  };
  TRect AGrip;
  Integer AGripBlack = 0, AMiddleBlack = 0;
  bool AOverGrip = false, AOverMiddle = true, ASizing = false;
  TCursor AGripCursor = crDefault;
  RunPopup({[&] {
              AGrip = kxNavBarHostingPopupSizeGripRect(AHosted);
              // The grip's strokes are drawn over the nav bar: black pixels in its square only.
              AHosted->Repaint();
              const kxtest::RgbaImage AImage = kxtest::WindowImage(AHosted->Handle());
              // The window's image: the client area inside an even border.
              const TPoint D{(AImage.Width - AHosted->ClientWidth()) / 2,
                             (AImage.Height - AHosted->ClientHeight()) / 2};
              const auto Black = [&](TRect R) {
                gxRectIntersect(R, R, TRect(0, 0, AHosted->ClientWidth(), AHosted->ClientHeight()));
                Integer N = 0;
                for (Integer Y = R.Top; Y < R.Bottom; ++Y)
                  for (Integer X = R.Left; X < R.Right; ++X)
                    if (const std::uint8_t* P = AImage.At(X + D.X, Y + D.Y); P[0] + P[1] + P[2] == 0) ++N;
                return N;
              };
              AGripBlack = Black(AGrip);
              AMiddleBlack = Black(gxRectOffset(AGrip, -AGrip.Width(), 0));
              MoveOn(Center(AGrip));
            },
            [&] {
              AOverGrip = AController()->MouseOverSizeGrip();
              AGripCursor = AController()->GetCursor();
              MoveOn(TPoint{AHosted->ClientWidth() / 2, AHosted->ClientHeight() / 2});
            },
            [&] {
              AOverMiddle = AController()->MouseOverSizeGrip();
              MoveOn(Center(AGrip));
            },
            [&] { KxHeadlessMouseDown(); },
            [&] {
              ASizing = Popup()->InternalState().Contains(pcsSizing);
              KxHeadlessMouseUp();
              Popup()->EndResize(true);
            }});
  ASSERT_TRUE(Opened);
  EXPECT_EQ(kxNavBarHostingPopup(AHosted), nullptr) << "back in the pane, on no popup";
  EXPECT_FALSE(AGrip.IsEmpty());
  EXPECT_EQ(AGrip.Width(), 15);
  EXPECT_GE(AGripBlack, 10);
  EXPECT_EQ(AMiddleBlack, 0);
  EXPECT_TRUE(AOverGrip);
  EXPECT_EQ(AGripCursor, crSizeWE);
  EXPECT_FALSE(AOverMiddle);
  EXPECT_TRUE(ASizing);
}

} // namespace

namespace {

// A link of the popup shows its item's short hint after the hint pause, as a link of the pane would: the
// inner nav bar takes the pane's hint settings.
TEST_F(NavBarNavPanePopup, ThePopupsLinksShowTheirHints) {
  NavBar->OptionsBehavior()->Common()->SetShowLinksHint(true);
  NavBar->SetHint(u"Navigation");
  Mail->Links(1)->Item()->SetHint(u"Unread mail|Three messages");
  std::string AHint = "-";
  RunPopup({[&] {
              Inner()->Painter()->CheckViewInfo();
              const TRect R =
                  Inner()->ViewInfo()->GetLinkViewInfoByLink(InnerGroup()->Links(1))->CaptionRect();
              const TPoint S = Inner()->ClientToScreen(TPoint{R.Left + 3, R.Top + R.Height() / 2});
              KxHeadlessMouseMove(S.X + 1, S.Y);
              KxHeadlessMouseMove(S.X, S.Y);
            },
            [&] { Clock.Advance(Application->HintPause()); }, [&] {},
            [&] {
              THintWindow* AWindow = Application->HintWindow();
              if (AWindow && AWindow->HandleAllocated() && IsWindowVisible(AWindow->Handle()))
                AHint = StringToUTF8(AWindow->Caption());
              Application->CancelHint();
            }});
  ASSERT_TRUE(Opened);
  EXPECT_EQ(AHint, "Unread mail");
}

} // namespace
