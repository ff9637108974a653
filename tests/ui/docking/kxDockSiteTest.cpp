// The dock site: docking rules, auto-size, auto-hide through its hide bars on the fake clock, the bar
// button of the panel out of its bar, and the bars taking the mouse from a form designer.
#include <vector>

#include "platform/forms/ExtCtrlsPanel.h"

#include "tests/support/GoldenImage.h"
#include "tests/ui/docking/DockTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/docking/kxDockPanel.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxDockingManager.h"
#include "ui/docking/kxTabContainer.h"

namespace docktest {

// A panel that may auto-hide as a form's panels do: inside a dock site, and not inside another auto-hidden
// control.
class TAutoHidePanel : public TTestPanel {
  KX_CLASS(TAutoHidePanel, TTestPanel)
 public:
  bool CanAutoHide() override {
    return IsLoading() || (AutoHideHostSite() && (!AutoHideControl() || AutoHideControl() == this));
  }
};

class DockSiteFixture : public DockFixture {
 protected:
  void SetUp() override {
    DockFixture::SetUp();
    kxDockingController()->SetAutoHideMovingInterval(1);
    FreeAndNil(Root);
    Site = New<TkxDockSite>(Form);
    Site->SetParent(Form);
    Site->SetAlign(alClient);
  }
  void TearDown() override {
    kxDockingController()->SetAutoHideMovingInterval(1);
    DockFixture::TearDown();
  }
  TAutoHidePanel* MakeAutoHidePanel(const char16_t* ACaption) {
    return MakePanel<TAutoHidePanel>(ACaption, 90, 90);
  }
  // Alpha and Beta, tabs of a container on the site's left side.
  TkxTabContainerDockSite* TwoTabs(TAutoHidePanel*& A, TAutoHidePanel*& B) {
    A = MakeAutoHidePanel(u"Alpha");
    B = MakeAutoHidePanel(u"Beta");
    A->DockTo(Site, dtLeft, -1);
    B->DockTo(A, dtClient, -1);
    return dynamic_cast<TkxTabContainerDockSite*>(A->ParentDockControl());
  }
  // Auto-hides AControl without showing it (as doImmediatelyHideOnAutoHide does).
  void HideToBar(TkxCustomDockControl* AControl) {
    TkxDockingOptions O = kxDockingDefaultOptions;
    O.Include(doImmediatelyHideOnAutoHide);
    kxDockingController()->SetOptions(O);
    AControl->SetAutoHide(true);
    kxDockingController()->SetOptions(kxDockingDefaultOptions);
    Pump();
  }
  // Screen point of the middle of a rectangle in the site's window coordinates.
  TPoint OnSite(const TRect& R) {
    return Site->WindowToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  void MouseTo(const TPoint& P) {
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
  }
  void HoverButton(TkxCustomDockControl* AControl, Integer ASection = 0) {
    TkxDockSiteHideBar* B = Site->GetHideBarByControl(AControl);
    ASSERT_NE(B, nullptr);
    TkxDockSiteHideBarButton* Button = B->Buttons()->Items(B->IndexOfDockControl(AControl));
    MouseTo(OnSite(Button->Sections(ASection)->Bounds()));
  }
  // Somewhere on the site away from every bar and from the left and top edges where panels slide out.
  void MouseAway() {
    MouseTo(Site->ClientToScreen(TPoint(Site->ClientWidth() / 2, Site->ClientHeight() / 2)));
  }
  void Tick(Int64 Ms) {
    Clock.Advance(Ms);
    Pump();
  }
  // One tick of the sliding timer: its 1 ms interval is the shortest a window timer has.
  void SlideTick() { Tick(USER_TIMER_MINIMUM); }
  // The container's rectangle relative to the site's client origin.
  TRect ContainerRect(TkxCustomDockControl* AControl) {
    TWinControl* C = AControl->AutoHideContainer();
    if (!C) return TRect();
    return gxRectOffset(C->BoundsRect(), -Site->GetClientLeft(), -Site->GetClientTop());
  }

  TkxDockSite* Site = nullptr;
};

// --- docking rules and auto-size -------------------------------------------------------------------

TEST_F(DockSiteFixture, CanDockHostTakesSidesAlwaysAndTheClientOnlyWhenEmpty) {
  struct Case {
    bool AutoSize;
    bool Docked;
    TkxDockingType Type;
    bool Expected;
  };
  const Case kCases[] = {
      {false, false, dtClient, true}, {false, false, dtLeft, true}, {false, false, dtBottom, true},
      {false, true, dtClient, false}, {false, true, dtTop, true},   {false, true, dtRight, true},
      {true, false, dtClient, true},  {true, false, dtLeft, false}, {true, false, dtTop, false},
      {true, true, dtClient, false},  {true, true, dtRight, false},
  };
  for (const Case& C : kCases) {
    auto* S = New<TkxDockSite>(Form);
    S->SetParent(Form);
    S->SetAutoSize(C.AutoSize);
    if (C.Docked) MakePanel(u"First")->DockTo(S, dtClient, -1);
    TTestPanel* P = MakePanel(u"Second");
    EXPECT_EQ(S->CanDockHost(P, C.Type), C.Expected)
        << "auto-size " << C.AutoSize << " docked " << C.Docked << " type " << C.Type;
    P->Free();
    S->Free();
  }
}

TEST_F(DockSiteFixture, AnAutoSizedSiteTakesItsOwnSizeEmptyAndItsPanelsSizeWhenDocked) {
  // The extent across the site's edge once a 150 x 120 panel docked.
  struct Case {
    TAlign Align;
    Integer Size;
  };
  const Case kCases[] = {{alLeft, 150}, {alRight, 150}, {alTop, 120}, {alBottom, 120}};
  for (const Case& C : kCases) {
    auto* S = New<TkxDockSite>(Form);
    S->SetParent(Form);
    S->SetOriginalWidth(30);
    S->SetOriginalHeight(40);
    S->SetAlign(C.Align);
    S->SetAutoSize(true);
    const bool AVertical = C.Align == alLeft || C.Align == alRight;
    EXPECT_EQ(AVertical ? S->Width() : S->Height(), AVertical ? 30 : 40) << C.Align;
    TTestPanel* P = MakePanel(u"Panel", 150, 120);
    P->DockTo(S, dtClient, -1);
    EXPECT_EQ(S->AutoSizeClientControl(), P);
    EXPECT_EQ(AVertical ? S->Width() : S->Height(), C.Size) << C.Align;
    P->UnDock();
    EXPECT_EQ(AVertical ? S->Width() : S->Height(), AVertical ? 30 : 40) << C.Align;
    P->Free();
    S->Free();
  }
}

// A plain site offers its client zone and the four edges; an auto-sized one only its client zone, which
// also answers in a band of the docking zones width along the form edge while the site is collapsed.
TEST_F(DockSiteFixture, AnAutoSizedSiteLendsOnlyItsClientZoneReachableInABandWhenCollapsed) {
  ShowForm();
  auto* S = New<TkxDockSite>(Form);
  S->SetParent(Form);
  S->SetAlign(alLeft);
  TTestPanel* P = MakePanel(u"Dragged");
  auto Classes = [&] {
    S->UpdateDockZones();
    std::vector<String> R;
    for (Integer I = 0; I < S->DockZones()->Count(); ++I)
      R.push_back(S->DockZones()->Zones(I)->ClassName());
    return R;
  };
  EXPECT_EQ(Classes(), (std::vector<String>{u"TkxBottomZone", u"TkxTopZone", u"TkxRightZone", u"TkxLeftZone",
                                            u"TkxClientZone"}));
  S->SetAutoSize(true);
  Pump();
  ASSERT_EQ(S->Width(), 0);
  EXPECT_EQ(Classes(), (std::vector<String>{u"TkxAutoSizeClientZone"}));
  TkxZone* Z = S->DockZones()->Zones(0);
  const TPoint O = S->WindowToScreen(TPoint(0, 0));
  EXPECT_TRUE(Z->IsZonePoint(TPoint(O.X + 19, O.Y + 100)));
  EXPECT_FALSE(Z->IsZonePoint(TPoint(O.X + 21, O.Y + 100)));
  P->DockTo(S, dtClient, -1);
  EXPECT_EQ(S->Width(), 100);
  EXPECT_FALSE(S->CanDockHost(MakePanel(u"Second"), dtClient));
}

// Dock panels docked to one side of the site's client panel, each further one after the last along that side.
// A side container takes a cross-axis one inside only with doSideContainerCanInSideContainer: then the row
// grows inside one container in docking order, beside the client panel; without it the second panel stays
// undocked, and the third, docked to it, is refused as well (an undocked panel has nowhere to put a new
// container).
TEST_F(DockSiteFixture, PanelsDockedOneAfterAnotherBesideTheClientPanel) {
  ShowForm();
  struct Case {
    TkxDockingType Side, Along;
  };
  const Case kCases[] = {{dtLeft, dtBottom}, {dtRight, dtBottom}, {dtTop, dtRight}, {dtBottom, dtRight}};
  for (const bool ANested : {false, true}) {
    TkxDockingOptions O = kxDockingDefaultOptions;
    if (ANested) O.Include(doSideContainerCanInSideContainer);
    kxDockingController()->SetOptions(O);
    for (const Case& C : kCases) {
      SCOPED_TRACE(testing::Message() << "side " << C.Side << (ANested ? " nested" : " plain"));
      std::vector<TkxDockPanel*> P;
      for (const char16_t* ACaption : {u"Client", u"First", u"Second", u"Third"}) {
        P.push_back(New<TkxDockPanel>(Form));
        P.back()->SetCaption(ACaption);
      }
      P[0]->DockTo(Site, dtClient, -1);
      P[1]->DockTo(P[0], C.Side, -1);
      P[2]->DockTo(P[1], C.Along, -1);
      P[3]->DockTo(P[2], C.Along, -1);
      Pump();
      TkxSideContainerDockSite* ARow = P[1]->SideContainer();
      ASSERT_NE(ARow, nullptr);
      if (ANested) {
        EXPECT_EQ(ARow->ClassName(),
                  C.Along == dtBottom ? u"TkxVertContainerDockSite" : u"TkxHorizContainerDockSite");
        ASSERT_EQ(ARow->ChildCount(), 3);
        for (Integer I = 0; I < 3; ++I)
          EXPECT_EQ(ARow->Children(I), P[static_cast<size_t>(I) + 1]);
        EXPECT_EQ(P[0]->SideContainer(), ARow->ParentDockControl());
      } else {
        EXPECT_EQ(ARow, P[0]->SideContainer());
        EXPECT_EQ(ARow->ChildCount(), 2);
        EXPECT_EQ(P[2]->ParentDockControl(), nullptr);
        EXPECT_EQ(P[3]->ParentDockControl(), nullptr);
      }
      for (auto I = P.rbegin(); I != P.rend(); ++I)
        (*I)->Free();
      Pump();
    }
  }
}

class TDesignedSite : public TkxDockSite {
  KX_CLASS(TDesignedSite, TkxDockSite)
 public:
  void SetDesigning(bool On) { SetComponentState(csDesigning, On); }
};

// While designing, a site goes onto no dock control; a plain control never goes into a site (it lands on the
// form instead).
TEST_F(DockSiteFixture, ASiteRefusesADockControlAsParentAndPlainControlsAsChildren) {
  TTestPanel* P = MakePanel(u"Panel");
  P->DockTo(Site, dtLeft, -1);
  auto* S = New<TDesignedSite>(Form);
  S->SetParent(Form);
  S->SetDesigning(true);
  EXPECT_THROW(S->SetParent(P), EkxException);
  EXPECT_EQ(S->Parent(), Form);
  S->SetDesigning(false);
  auto* C = New<TPanel>(Form);
  EXPECT_THROW(C->SetParent(Site), EkxException);
  EXPECT_EQ(C->Parent(), Form);
  auto* H = New<TkxDockSiteAutoHideContainer>(Site);
  EXPECT_NO_THROW(H->SetParent(Site));
  H->SetParent(nullptr);
}

// --- auto-hide -------------------------------------------------------------------------------------

// Each side: under the show delay nothing; then 20 pixels a tick out of the bar's side, the last step
// snapping to the panel's size; the countdown starts only once it is out, and after it the panel slides
// back in the same steps, the last one snapping to nothing.
TEST_F(DockSiteFixture, APanelSlidesOutOfItsBarAndBackOnTheClock) {
  struct Case {
    TkxDockingType Type;
    TkxAutoHidePosition Bar;
  };
  const Case kCases[] = {{dtLeft, ahpLeft}, {dtTop, ahpTop}, {dtRight, ahpRight}, {dtBottom, ahpBottom}};
  ShowForm();
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Bar);
    TAutoHidePanel* P = MakeAutoHidePanel(u"Output");
    P->DockTo(Site, C.Type, -1);
    Pump();
    HideToBar(P);
    ASSERT_TRUE(P->AutoHide());
    ASSERT_EQ(Site->GetHideBarByControl(P), Site->GetHideBarByPosition(C.Bar));
    EXPECT_FALSE(P->Visible());
    const Integer CW = Site->GetClientWidth(), CH = Site->GetClientHeight();
    const bool AVertical = C.Bar == ahpLeft || C.Bar == ahpRight;
    // The container's extent out of the bar, and the edge that must stay where the bar is.
    auto Extent = [&] {
      const TRect R = ContainerRect(P);
      return AVertical ? R.Right - R.Left : R.Bottom - R.Top;
    };
    auto FixedEdge = [&] {
      const TRect R = ContainerRect(P);
      switch (C.Bar) {
      case ahpLeft:
        return R.Left;
      case ahpTop:
        return R.Top;
      case ahpRight:
        return R.Right - CW;
      default:
        return R.Bottom - CH;
      }
    };

    HoverButton(P);
    Tick(299);
    EXPECT_EQ(Site->MovingControl(), nullptr);
    EXPECT_EQ(Site->ShowingControl(), nullptr);
    std::vector<Integer> AOut;
    Tick(1);
    for (Integer I = 0; I < 10 && Site->MovingControl(); ++I) {
      AOut.push_back(Extent());
      EXPECT_EQ(FixedEdge(), 0);
      EXPECT_FALSE(Site->TimerRunning(TkxDockSite::HidingTimerId));
      SlideTick();
    }
    AOut.push_back(Extent());
    EXPECT_EQ(AOut, (std::vector<Integer>{20, 40, 60, 80, 90}));
    EXPECT_EQ(Site->ShowingControl(), P);
    EXPECT_TRUE(P->Visible());
    EXPECT_TRUE(Site->TimerRunning(TkxDockSite::HidingTimerId));

    MouseAway();
    Tick(499);
    EXPECT_EQ(Site->MovingControl(), nullptr);
    std::vector<Integer> AIn;
    Tick(1);
    for (Integer I = 0; I < 10 && Site->MovingControl(); ++I) {
      AIn.push_back(Extent());
      EXPECT_EQ(FixedEdge(), 0);
      SlideTick();
    }
    EXPECT_EQ(AIn, (std::vector<Integer>{70, 50, 30, 10}));
    EXPECT_EQ(Extent(), 0);
    EXPECT_EQ(Site->ShowingControl(), nullptr);
    EXPECT_FALSE(P->Visible());
    EXPECT_FALSE(P->AutoHideContainer()->Visible());
    EXPECT_FALSE(Site->TimerRunning(TkxDockSite::HidingTimerId));
    P->Free();
    Pump();
  }
}

TEST_F(DockSiteFixture, HoveringLessThanTheShowDelayShowsNothing) {
  ShowForm();
  TAutoHidePanel* P = MakeAutoHidePanel(u"Output");
  P->DockTo(Site, dtLeft, -1);
  HideToBar(P);
  HoverButton(P);
  Tick(200);
  MouseAway();
  Tick(200);
  Tick(300);
  EXPECT_EQ(Site->MovingControl(), nullptr);
  EXPECT_EQ(Site->ShowingControl(), nullptr);
  EXPECT_FALSE(P->Visible());
}

// A shown panel stays while the mouse is on it or on the bar, or while it is active (unless the option
// hides active ones too); otherwise the countdown takes it back.
TEST_F(DockSiteFixture, AShownPanelStaysWhileHoveredOrActive) {
  struct Case {
    const char* Name;
    bool OverPanel, OverBar, Active, HideIfActive;
    bool Stays;
  };
  const Case kCases[] = {
      {"away", false, false, false, false, false},
      {"over the panel", true, false, false, false, true},
      {"over the bar", false, true, false, false, true},
      {"active", false, false, true, false, true},
      {"active, hide if active", false, false, true, true, false},
  };
  ShowForm();
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    TAutoHidePanel* P = MakeAutoHidePanel(u"Output");
    P->DockTo(Site, dtLeft, -1);
    HideToBar(P);
    HoverButton(P);
    Tick(300);
    for (Integer I = 0; I < 10 && Site->MovingControl(); ++I)
      SlideTick();
    ASSERT_EQ(Site->ShowingControl(), P);
    if (C.OverPanel)
      MouseTo(P->ClientToScreen(TPoint(P->ClientWidth() / 2, P->ClientHeight() / 2)));
    else if (!C.OverBar)
      MouseAway();
    if (C.Active) P->Activate();
    TkxDockingOptions O = kxDockingDefaultOptions;
    if (C.HideIfActive) O.Include(doHideAutoHideIfActive);
    kxDockingController()->SetOptions(O);
    Tick(500);
    Tick(500);
    EXPECT_EQ(Site->ShowingControl() == P && !Site->MovingControl(), C.Stays);
    kxDockingController()->SetOptions(kxDockingDefaultOptions);
    kxDockingController()->SetActiveDockControl(nullptr);
    P->Free();
    MouseAway();
    Pump();
  }
}

TEST_F(DockSiteFixture, WithoutASlidingIntervalAPanelComesAndGoesInOneStep) {
  ShowForm();
  kxDockingController()->SetAutoHideMovingInterval(0);
  TAutoHidePanel* P = MakeAutoHidePanel(u"Output");
  P->DockTo(Site, dtRight, -1);
  HideToBar(P);
  HoverButton(P);
  Tick(300);
  EXPECT_EQ(Site->ShowingControl(), P);
  EXPECT_EQ(Site->MovingControl(), nullptr);
  EXPECT_FALSE(Site->TimerRunning(TkxDockSite::MovingTimerId));
  EXPECT_EQ(ContainerRect(P).Right - ContainerRect(P).Left, 90);
  MouseAway();
  Tick(500);
  EXPECT_EQ(Site->ShowingControl(), nullptr);
  EXPECT_EQ(Site->MovingControl(), nullptr);
  EXPECT_FALSE(P->Visible());
}

// Without doImmediatelyHideOnAutoHide a panel pinned away stays on screen until the countdown first finds
// the mouse away.
TEST_F(DockSiteFixture, APanelAutoHiddenStaysShownUntilTheCountdownFindsTheMouseAway) {
  ShowForm();
  TAutoHidePanel* P = MakeAutoHidePanel(u"Output");
  P->DockTo(Site, dtLeft, -1);
  MouseAway();
  P->SetAutoHide(true);
  EXPECT_EQ(Site->ShowingControl(), P);
  EXPECT_TRUE(P->Visible());
  Tick(500);
  for (Integer I = 0; I < 10 && Site->MovingControl(); ++I)
    SlideTick();
  EXPECT_EQ(Site->ShowingControl(), nullptr);
  EXPECT_FALSE(P->Visible());
  P->SetAutoHide(false);
  EXPECT_TRUE(P->Visible());
  EXPECT_EQ(P->Parent(), Site);
  EXPECT_EQ(Site->GetHideBarByControl(P), nullptr);
  EXPECT_EQ(P->AutoHidePosition(), ahpUndefined);
}

// The site's window made again: its timers died with the old one. A slide under way completes, and hovering
// a button later shows the panel again.
TEST_F(DockSiteFixture, ARecreatedWindowKeepsSlidingAndShowingOnHover) {
  ShowForm();
  TAutoHidePanel* P = MakeAutoHidePanel(u"Output");
  P->DockTo(Site, dtLeft, -1);
  HideToBar(P);
  HoverButton(P);
  Tick(300);
  SlideTick();
  ASSERT_EQ(Site->MovingControl(), P);
  Site->RecreateWnd();
  Pump();
  for (Integer I = 0; I < 10 && Site->MovingControl(); ++I)
    SlideTick();
  EXPECT_EQ(Site->ShowingControl(), P);
  EXPECT_EQ(ContainerRect(P).Right - ContainerRect(P).Left, 90);

  MouseAway();
  Tick(500);
  for (Integer I = 0; I < 10 && Site->MovingControl(); ++I)
    SlideTick();
  ASSERT_EQ(Site->ShowingControl(), nullptr);
  HoverButton(P);
  Site->RecreateWnd();
  Pump();
  MouseAway();
  HoverButton(P);
  Tick(300);
  EXPECT_EQ(Site->MovingControl(), P);
}

// A docking or resizing drag that passes over a button slides nothing out under it.
TEST_F(DockSiteFixture, NothingSlidesOutDuringADrag) {
  ShowForm();
  TAutoHidePanel* P = MakeAutoHidePanel(u"Output");
  P->DockTo(Site, dtLeft, -1);
  TTestPanel* Q = MakePanel(u"Other");
  Q->DockTo(Site, dtBottom, -1);
  HideToBar(P);
  for (bool AResizing : {false, true}) {
    HoverButton(P);
    if (AResizing)
      kxDockingController()->SetResizingDockControl(Q);
    else
      kxDockingController()->SetDockingDockControl(Q);
    Tick(300);
    Tick(1);
    EXPECT_EQ(Site->MovingControl(), nullptr) << AResizing;
    EXPECT_EQ(Site->ShowingControl(), nullptr) << AResizing;
    kxDockingController()->SetResizingDockControl(nullptr);
    kxDockingController()->SetDockingDockControl(nullptr);
    MouseAway();
  }
}

// Hiding an auto-hidden panel takes it off its bar and remembers it; showing it again puts it back and
// shows it at once.
TEST_F(DockSiteFixture, HidingAndShowingAnAutoHiddenPanelKeepsItsAutoHide) {
  ShowForm();
  TAutoHidePanel* P = MakeAutoHidePanel(u"Output");
  P->DockTo(Site, dtTop, -1);
  HideToBar(P);
  ASSERT_EQ(Site->GetHideBarByControl(P), Site->TopHideBar());
  Site->ImmediatelyShow(P);
  ASSERT_TRUE(P->Visible());
  P->SetVisible(false);
  EXPECT_FALSE(P->AutoHide());
  EXPECT_TRUE(P->StoredAutoHide());
  EXPECT_EQ(Site->GetHideBarByControl(P), nullptr);
  EXPECT_FALSE(Site->TopHideBar()->Visible());
  EXPECT_FALSE(P->Visible());
  P->SetVisible(true);
  EXPECT_TRUE(P->AutoHide());
  EXPECT_FALSE(P->StoredAutoHide());
  EXPECT_EQ(Site->GetHideBarByControl(P), Site->TopHideBar());
  EXPECT_EQ(Site->ShowingControl(), P);
  EXPECT_TRUE(P->Visible());
}

// A side container undocked takes its auto-hidden panel off the site's bar and back inside; a panel freed
// after its tree left the site without undocking comes off the bar that still holds it. Either way no
// button is left for a freed panel.
TEST_F(DockSiteFixture, APanelLeavesTheBarWhenItsTreeLeavesTheSite) {
  ShowForm();
  auto MakeSide = [this](const char16_t* ACaption) {
    std::vector<TkxDockPanel*> P;
    for (int I = 0; I < 3; ++I) {
      P.push_back(New<TkxDockPanel>(Form));
      P.back()->SetCaption(ACaption);
    }
    P[0]->DockTo(Site, dtLeft, -1);
    P[1]->DockTo(P[0], dtBottom, -1);
    P[2]->DockTo(P[1], dtBottom, -1);
    HideToBar(P[2]);
    return P;
  };
  std::vector<TkxDockPanel*> P = MakeSide(u"Undocked");
  TkxCustomDockControl* S = P[0]->ParentDockControl();
  ASSERT_NE(dynamic_cast<TkxVertContainerDockSite*>(S), nullptr);
  ASSERT_EQ(Site->GetHideBarByControl(P[2]), Site->LeftHideBar());
  S->UnDock();
  EXPECT_FALSE(P[2]->AutoHide());
  EXPECT_FALSE(Site->HasAutoHideControls());
  EXPECT_EQ(P[2]->ParentDockControl(), S);
  EXPECT_EQ(P[2]->Parent(), S);
  P[2]->Free();
  Pump();

  P = MakeSide(u"Excluded");
  P[0]->ParentDockControl()->ExcludeFromDock();
  ASSERT_TRUE(P[2]->AutoHide());
  P[2]->Free();
  Pump();
  EXPECT_FALSE(Site->HasAutoHideControls());
}

// No auto-hidden control holds another: a tab container going to its bar takes a tab that went to the bar
// before it off there first, and a stored auto-hide read for a tab of an auto-hidden container is not
// taken (the container's button stands for both).
TEST_F(DockSiteFixture, NoAutoHiddenControlHoldsAnother) {
  ShowForm();
  TAutoHidePanel *A = nullptr, *B = nullptr;
  TkxTabContainerDockSite* T = TwoTabs(A, B);
  ASSERT_NE(T, nullptr);
  HideToBar(A);
  ASSERT_TRUE(A->AutoHide());
  HideToBar(T);
  EXPECT_TRUE(T->AutoHide());
  EXPECT_FALSE(A->AutoHide());
  EXPECT_EQ(A->ParentDockControl(), T);
  ASSERT_EQ(Site->LeftHideBar()->DockControlCount(), 1);
  EXPECT_EQ(Site->LeftHideBar()->DockControls(0), T);
  B->LoadAutoHide(true, false, ahpLeft);
  EXPECT_FALSE(B->AutoHide());
  EXPECT_EQ(Site->LeftHideBar()->DockControlCount(), 1);
}

// A shown auto-hidden panel is resized by its edge away from the bar, and its container follows.
TEST_F(DockSiteFixture, AShownPanelResizedByItsInnerEdgeTakesItsContainerAlong) {
  ShowForm();
  TAutoHidePanel* P = MakeAutoHidePanel(u"Output");
  P->DockTo(Site, dtLeft, -1);
  HideToBar(P);
  Site->ImmediatelyShow(P);
  Pump();
  ASSERT_EQ(ContainerRect(P), TRect(0, 0, 90, Site->GetClientHeight()));
  const TPoint A = P->WindowToScreen(TPoint(P->Width() - 1, 50));
  const TPoint B(A.X + 30, A.Y);
  ASSERT_NE(P->GetResizeZoneAtPos(A), nullptr);
  EXPECT_STREQ(StringToUTF8(P->GetResizeZoneAtPos(A)->ClassName()).c_str(), "TkxAutoHideRightZone");
  P->StartResize(A);
  P->Resizing(B);
  P->EndResize(B, false);
  EXPECT_EQ(P->OriginalWidth(), 120);
  EXPECT_EQ(ContainerRect(P), TRect(0, 0, 120, Site->GetClientHeight()));
  // Not as wide as the site's client area.
  const TPoint C(A.X + Site->GetClientWidth(), A.Y);
  P->StartResize(B);
  EXPECT_FALSE(P->GetResizeZoneAtPos(B)->CanResize(B, C));
  P->EndResize(B, true);
}

// A form's dock panel goes into the window that holds it while auto-hidden and comes back under its site.
TEST_F(DockSiteFixture, ADockPanelGoesToItsBarAndBack) {
  ShowForm();
  auto* P = New<TkxDockPanel>(Form);
  P->SetCaption(u"Panel");
  P->DockTo(Site, dtRight, -1);
  HideToBar(P);
  ASSERT_TRUE(P->AutoHide());
  EXPECT_EQ(Site->GetHideBarByControl(P), Site->RightHideBar());
  EXPECT_NE(P->AutoHideContainer(), nullptr);
  P->SetAutoHide(false);
  EXPECT_EQ(P->Parent(), P->ParentDockControl());
  EXPECT_EQ(P->Align(), alRight);
  EXPECT_FALSE(Site->HasAutoHideControls());
}

// An auto-hidden tab container has one section per tab; hovering the section of a tab that is not the
// active one shows the container with that tab active.
TEST_F(DockSiteFixture, HoveringAHiddenTabsSectionShowsItsTab) {
  ShowForm();
  TAutoHidePanel *A = nullptr, *B = nullptr;
  TkxTabContainerDockSite* T = TwoTabs(A, B);
  ASSERT_NE(T, nullptr);
  T->SetActiveChild(A);
  HideToBar(T);
  TkxDockSiteHideBar* Bar = Site->LeftHideBar();
  ASSERT_EQ(Site->GetHideBarByControl(T), Bar);
  TkxDockSiteHideBarButton* Button = Bar->Buttons()->Items(0);
  ASSERT_EQ(Button->SectionCount(), 2);
  EXPECT_EQ(Button->Sections(0)->DockControl(), A);
  EXPECT_TRUE(Button->Sections(0)->Expanded());
  EXPECT_FALSE(Button->Sections(1)->Expanded());
  // The sections touch.
  EXPECT_EQ(Button->Sections(0)->Bounds().Bottom, Button->Sections(1)->Bounds().Top);
  EXPECT_EQ(Button->Sections(1)->Bounds().Bottom - Button->Sections(1)->Bounds().Top,
            Bar->GetButtonSectionSize(T, false));

  HoverButton(T, 1);
  Tick(300);
  EXPECT_EQ(T->ActiveChild(), B);
  EXPECT_EQ(Site->MovingControl(), T);
}

// While designing, the site takes the mouse on its hide bars (their buttons and the room between them);
// its client area is the designer's.
TEST_F(DockSiteFixture, WhileDesigningTheHideBarsTakeTheMouse) {
  ShowForm();
  TAutoHidePanel *A = MakeAutoHidePanel(u"Alpha"), *B = MakeAutoHidePanel(u"Beta");
  A->DockTo(Site, dtLeft, -1);
  B->DockTo(Site, dtTop, -1);
  HideToBar(A);
  TkxDockSiteHideBar* Bar = Site->LeftHideBar();
  const TRect AButton = Bar->Buttons()->Items(0)->Bounds(), ABar = Bar->Bounds();
  const TRect ATopBar = Site->TopHideBar()->Bounds();
  struct Case {
    const char* Where;
    TPoint At; // window coordinates
    bool Takes;
  };
  const Case kCases[] = {
      {"a button", TPoint((AButton.Left + AButton.Right) / 2, (AButton.Top + AButton.Bottom) / 2), true},
      {"the bar below its buttons", TPoint((ABar.Left + ABar.Right) / 2, ABar.Bottom - 3), true},
      {"where the empty top bar would be", TPoint((ATopBar.Left + ATopBar.Right) / 2, ABar.Top + 1), false},
      {"the client area", Site->ClientToWindow(TPoint(Site->ClientWidth() - 20, Site->ClientHeight() - 20)),
       false}};
  ASSERT_TRUE(Site->TopHideBar()->Bounds().IsEmpty());
  SetFormDesigning(Form, true);
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Where);
    EXPECT_TRUE(Site->IsDesigning());
    const TPoint P = Site->ScreenToClient(Site->WindowToScreen(C.At));
    EXPECT_EQ(Site->Perform(CM_DESIGNHITTEST, 0,
                            static_cast<LPARAM>(MAKELONG(static_cast<Word>(P.X), static_cast<Word>(P.Y)))),
              C.Takes ? 1 : 0);
  }
  SetFormDesigning(Form, false);
}

// A painter that highlights the bar button of the working control in a colour no painter uses.
constexpr TColor kHotButtonColor = static_cast<TColor>(0x00FF00FF);
class THotBarPainter : public TkxDockControlPainter {
  KX_CLASS(THotBarPainter, TkxDockControlPainter)
 public:
  bool IsHideBarButtonHotTrackSupports() override { return true; }
  void DrawHideBarButtonBackground(TgxCanvas* ACanvas, TkxDockSiteHideBarButton* AButton,
                                   TkxAutoHidePosition APosition) override {
    auto* S = dynamic_cast<TkxDockSite*>(DockControl());
    if (S && AButton->DockControl() == S->WorkingControl())
      ACanvas->FillRect(AButton->Bounds(), kHotButtonColor);
    else
      Inherited::DrawHideBarButtonBackground(ACanvas, AButton, APosition);
  }
};

class THotBarManager : public TkxDockingManager {
  KX_CLASS(THotBarManager, TkxDockingManager)
 public:
  TClass GetActualPainterClass() override { return THotBarPainter::StaticClass(); }
};

// The working control is the panel on its way out of its bar, out, and on its way back; hovering alone does
// not make it so. A painter that highlights it gets its bars drawn again as it changes; the program's
// painters do not highlight, and their bars stay as they were. At 96 and 144 dpi.
TEST_F(DockSiteFixture, TheBarButtonOfThePanelOutOfItsBarIsHotForAPainterThatHighlights) {
  for (TClass APainter :
       {TkxDockControlPainter::StaticClass(), TkxDockControlNETPainter::StaticClass(),
        TkxDockControlOfficePainter::StaticClass(), TkxDockControlXPPainter::StaticClass()}) {
    TkxDockControlPainter* P =
        NewOf<TkxDockControlPainter>(APainter, static_cast<TkxCustomDockControl*>(Site));
    EXPECT_FALSE(P->IsHideBarButtonHotTrackSupports()) << APainter->Name;
    P->Free();
  }
  struct Case {
    int Dpi;
    bool Highlights;
  };
  const Case kCases[] = {{96, false}, {96, true}, {144, false}, {144, true}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Dpi << (C.Highlights ? " highlighting" : " standard"));
    paintertest::ScopedDpi ADpi(C.Dpi);
    FreeObject(Form);
    kxDockingController()->DestroyControls();
    Pump();
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(100, 100, 800, 600));
    if (C.Highlights) {
      // The form's manager has the say on its options.
      TkxDockingOptions O = kxDockingDefaultOptions;
      O.Include(doImmediatelyHideOnAutoHide);
      New<THotBarManager>(Form)->SetOptions(O);
    }
    Site = New<TkxDockSite>(Form);
    Site->SetParent(Form);
    Site->SetAlign(alClient);
    ShowForm();
    TAutoHidePanel* A = MakeAutoHidePanel(u"Output");
    A->DockTo(Site, dtLeft, -1);
    HideToBar(A);
    const TRect ABar = Site->LeftHideBar()->Bounds();
    const TRect AButton = Site->LeftHideBar()->Buttons()->Items(0)->Bounds();
    const TPoint O = Site->WindowToScreen(TPoint(0, 0));
    auto BarImage = [&] {
      return kxtest::ScreenImage(O.X + ABar.Left, O.Y + ABar.Top, O.X + ABar.Right, O.Y + ABar.Bottom);
    };
    // Pixels in the highlight colour, and whether they all lie in the button.
    auto HotPixels = [&](const kxtest::RgbaImage& I, bool& AInButton) {
      Integer N = 0;
      AInButton = true;
      for (int Y = 0; Y < I.Height; ++Y)
        for (int X = 0; X < I.Width; ++X)
          if (I.At(X, Y)[0] == 255 && I.At(X, Y)[1] == 0 && I.At(X, Y)[2] == 255) {
            ++N;
            AInButton = AInButton && AButton.Contains(TPoint(ABar.Left + X, ABar.Top + Y));
          }
      return N;
    };
    const kxtest::RgbaImage ABefore = BarImage();

    HoverButton(A);
    Tick(299);
    EXPECT_EQ(Site->WorkingControl(), nullptr) << "hovering alone";
    Tick(1);
    ASSERT_EQ(Site->MovingControl(), A);
    EXPECT_EQ(Site->WorkingControl(), A) << "sliding out";
    const kxtest::RgbaImage AHot = BarImage();
    for (Integer I = 0; I < 10 && Site->MovingControl(); ++I)
      SlideTick();
    EXPECT_EQ(Site->ShowingControl(), A);
    EXPECT_EQ(Site->WorkingControl(), A) << "out";
    MouseAway();
    Tick(500);
    ASSERT_EQ(Site->MovingControl(), A);
    EXPECT_EQ(Site->WorkingControl(), A) << "sliding back";
    for (Integer I = 0; I < 10 && Site->MovingControl(); ++I)
      SlideTick();
    EXPECT_EQ(Site->ShowingControl(), nullptr);
    EXPECT_EQ(Site->WorkingControl(), nullptr) << "back";
    const kxtest::RgbaImage AAfter = BarImage();

    bool AInButton = false;
    const Integer AHotCount = HotPixels(AHot, AInButton);
    if (C.Highlights) {
      EXPECT_GT(AHotCount, AButton.Width() * AButton.Height() * 3 / 4) << "the button under its caption";
      EXPECT_TRUE(AInButton);
    } else {
      EXPECT_EQ(AHotCount, 0);
      EXPECT_EQ(AHot.Pixels, ABefore.Pixels) << "the bar as before";
    }
    EXPECT_EQ(HotPixels(AAfter, AInButton), 0);
    EXPECT_EQ(AAfter.Pixels, ABefore.Pixels);

    // Shown and taken off its bar at once: none works.
    Site->ImmediatelyShow(A);
    EXPECT_EQ(Site->WorkingControl(), A);
    A->SetAutoHide(false);
    EXPECT_EQ(Site->WorkingControl(), nullptr);
  }
}

} // namespace docktest
