// Hide bars: their sizes in the site's border, the buttons along them and the scroll buttons on the fake
// clock.
#include "tests/ui/docking/DockTestSupport.h"
#include "ui/docking/kxDockSite.h"

namespace docktest {

namespace {

class TBarPanel : public TTestPanel {
  KX_CLASS(TBarPanel, TTestPanel)
 public:
  bool CanAutoHide() override { return AutoHideHostSite() != nullptr; }
};

} // namespace

class HideBarFixture : public DockFixture {
 protected:
  void SetUp() override {
    DockFixture::SetUp();
    FreeAndNil(Root);
    Site = New<TkxDockSite>(Form);
    Site->SetParent(Form);
    Site->SetBounds(0, 0, 600, 400);
    ShowForm();
  }
  TBarPanel* HiddenPanel(TkxDockingType AType, const char16_t* ACaption = u"Solution explorer") {
    auto* P = New<TBarPanel>(Form);
    P->SetCaption(ACaption);
    P->SetOriginalWidth(90);
    P->SetOriginalHeight(90);
    P->SetBounds(0, 0, 90, 90);
    P->DockTo(Site, AType, -1);
    TkxDockingOptions O = kxDockingDefaultOptions;
    O.Include(doImmediatelyHideOnAutoHide);
    kxDockingController()->SetOptions(O);
    P->SetAutoHide(true);
    kxDockingController()->SetOptions(kxDockingDefaultOptions);
    Pump();
    return P;
  }
  TRect ClientInWindow() {
    const TPoint A = Site->ClientToWindow(TPoint(0, 0));
    return TRect(A.X, A.Y, A.X + Site->ClientWidth(), A.Y + Site->ClientHeight());
  }
  void Tick(Int64 Ms) {
    Clock.Advance(Ms);
    Pump();
  }

  TkxDockSite* Site = nullptr;
};

// An empty bar takes no room and hits nothing; a bar with a button takes the painter's size on its side,
// and the client area shrinks by it. Buttons follow one another H apart.
TEST_F(HideBarFixture, BarsTakeThePaintersSizeOnlyWithButtons) {
  TkxDockControlPainter* Painter = Site->Painter();
  for (Integer I = 0; I < Site->HideBarCount(); ++I) {
    EXPECT_FALSE(Site->HideBars(I)->Visible());
    EXPECT_EQ(Site->HideBars(I)->GetHideBarSize(), 0);
  }
  EXPECT_EQ(ClientInWindow(), TRect(0, 0, 600, 400));
  TkxCustomDockControl* ASection = nullptr;
  EXPECT_EQ(Site->GetControlAtPos(TPoint(2, 2), ASection), nullptr);

  TBarPanel* L = HiddenPanel(dtLeft);
  TBarPanel* L2 = HiddenPanel(dtLeft, u"Output");
  HiddenPanel(dtTop);
  HiddenPanel(dtRight);
  HiddenPanel(dtBottom);
  const Integer W = Painter->GetHideBarWidth(), H = Painter->GetHideBarHeight();
  EXPECT_EQ(Site->LeftHideBar()->GetHideBarSize(), W);
  EXPECT_EQ(Site->TopHideBar()->GetHideBarSize(), H);
  EXPECT_EQ(ClientInWindow(), TRect(W, H, 600 - W, 400 - H));
  EXPECT_EQ(Site->LeftHideBar()->Bounds(), TRect(0, 0, W, 400));
  EXPECT_EQ(Site->BottomHideBar()->Bounds(), TRect(0, 400 - H, 600, 400));

  TkxDockSiteHideBar* Bar = Site->LeftHideBar();
  const Integer Hz = Bar->GetHideBarHorzInterval();
  const TRect B0 = Bar->Buttons()->Items(0)->Bounds(), B1 = Bar->Buttons()->Items(1)->Bounds();
  EXPECT_EQ(B0.Top, H + Hz); // below the top bar
  EXPECT_EQ(B0.Bottom - B0.Top, Bar->GetButtonSectionSize(L, true));
  EXPECT_EQ(B1.Top, B0.Bottom + Hz);
  const TPoint AtSecond = Site->WindowToScreen(TPoint((B1.Left + B1.Right) / 2, B1.Top + 1));
  EXPECT_EQ(Site->GetControlAtPos(Site->ScreenToClient(AtSecond), ASection), L2);
  EXPECT_EQ(ASection, nullptr);
}

// Three equal buttons of which two fit, on a horizontal and on a vertical bar: the last first index is 1,
// and each scroll button is enabled only where it leads somewhere.
TEST_F(HideBarFixture, ThreeButtonsOfWhichTwoFitScrollOneStep) {
  // The right bar first: its buttons start below the top bar, while the top bar's do not depend on it.
  const TkxDockingType kSides[] = {dtRight, dtTop};
  for (TkxDockingType ASide : kSides) {
    SCOPED_TRACE(static_cast<int>(ASide));
    TBarPanel* A = HiddenPanel(ASide, u"Properties window");
    TkxDockSiteHideBar* Bar = Site->GetHideBarByControl(A);
    ASSERT_NE(Bar, nullptr);
    const bool AVertical = Bar->IsVertical();
    auto Start = [AVertical](const TRect& R) { return AVertical ? R.Top : R.Left; };
    const Integer L = Bar->GetButtonSectionSize(A, true);
    const Integer Hz = Bar->GetHideBarHorzInterval();
    const TSize AScroll = Site->Painter()->GetHideBarScrollButtonSize();
    // Visible length: the content less both scroll buttons and an interval = 2 L + Hz + 5.
    const Integer ALength = 2 * L + 3 * Hz + 2 * (AVertical ? AScroll.cy : AScroll.cx) + 5;
    Site->SetBounds(0, 0, AVertical ? 600 : ALength, AVertical ? ALength : 400);
    HiddenPanel(ASide, u"Properties window");
    HiddenPanel(ASide, u"Properties window");
    Pump();
    EXPECT_TRUE(Bar->ScrollUpButton()->Visible());
    EXPECT_EQ(Bar->ButtonSectionMaxTopIndex(), 1);
    EXPECT_TRUE(Bar->ScrollUpButton()->Enabled());
    EXPECT_FALSE(Bar->ScrollDownButton()->Enabled());
    const Integer AFirst = Start(Bar->Buttons()->Items(0)->Bounds());
    Bar->SetButtonSectionTopIndex(5);
    Pump();
    EXPECT_EQ(Bar->ButtonSectionTopIndex(), 1);
    EXPECT_FALSE(Bar->ScrollUpButton()->Enabled());
    EXPECT_TRUE(Bar->ScrollDownButton()->Enabled());
    // The second button now stands where the first stood, and the last ends inside the visible part.
    EXPECT_EQ(Start(Bar->Buttons()->Items(1)->Bounds()), AFirst);
    const TRect ALast = Bar->Buttons()->Items(2)->Bounds(), AVisible = Bar->GetButtonsVisibleRect();
    EXPECT_LE(AVertical ? ALast.Bottom : ALast.Right, AVertical ? AVisible.Bottom : AVisible.Right);
    // Hidden buttons are not hit outside the visible part.
    const TRect Up = Bar->ScrollUpButton()->Bounds();
    TkxCustomDockControl* ASection = nullptr;
    EXPECT_EQ(Site->GetControlAtPos(Site->WindowRectToClient(Up).TopLeft(), ASection), nullptr);
  }
}

// Holding a scroll button scrolls at once, again after 300 ms and then every 150 ms; letting go stops it.
TEST_F(HideBarFixture, HoldingAScrollButtonRepeatsAfterTheTabScrollingDelays) {
  TBarPanel* A = HiddenPanel(dtBottom, u"Task list");
  TkxDockSiteHideBar* Bar = Site->BottomHideBar();
  const Integer L = Bar->GetButtonSectionSize(A, true);
  const Integer Hz = Bar->GetHideBarHorzInterval();
  const Integer Scroll = Site->Painter()->GetHideBarScrollButtonSize().cx;
  Site->SetBounds(0, 0, 2 * L + 3 * Hz + 2 * Scroll + 5, 400);
  for (Integer I = 0; I < 5; ++I)
    HiddenPanel(dtBottom, u"Task list");
  Pump();
  ASSERT_EQ(Bar->ButtonSectionMaxTopIndex(), 4);
  const TRect R = Bar->ScrollUpButton()->Bounds();
  const TPoint P = Site->WindowToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  KxHeadlessMouseMove(P.X, P.Y);
  Pump();
  KxHeadlessMouseDown();
  Pump();
  EXPECT_EQ(Bar->ButtonSectionTopIndex(), 1);
  Tick(299);
  EXPECT_EQ(Bar->ButtonSectionTopIndex(), 1);
  Tick(1);
  EXPECT_EQ(Bar->ButtonSectionTopIndex(), 2);
  Tick(149);
  EXPECT_EQ(Bar->ButtonSectionTopIndex(), 2);
  Tick(1);
  EXPECT_EQ(Bar->ButtonSectionTopIndex(), 3);
  KxHeadlessMouseUp();
  Pump();
  EXPECT_FALSE(Bar->ScrollUpButton()->Scrolling());
  Tick(300);
  EXPECT_EQ(Bar->ButtonSectionTopIndex(), 3);
}

} // namespace docktest
