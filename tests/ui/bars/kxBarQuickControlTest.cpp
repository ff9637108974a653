// The quick-customization pop-up of a toolbar's mark: where it opens, what it holds, and its closing a
// little after the selection went to another bar.
#include <gtest/gtest.h>

#include <string>

#include "BarControlTestSupport.h"
#include "platform/runtime/FakeClock.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarQuickControl.h"
#include "ui/foundation/gxControls.h"

namespace {

using barstest::BarControlFixture;

class QuickControl : public BarControlFixture {
 protected:
  void SetUp() override {
    BarControlFixture::SetUp();
    SetClock(&Clock);
  }
  void TearDown() override {
    for (TkxBarControl* T : {Toolbar, Other})
      if (T) T->SetMarkState(msNone);
    BarControlFixture::TearDown();
  }
  static TRect WindowRect(TWinControl* C) {
    RECT R{};
    GetWindowRect(C->Handle(), &R);
    return {R.left, R.top, R.right, R.bottom};
  }
  TkxBarPopupControl* Open(TkxBarControl* T) {
    T->SetMarkState(msPressed);
    Pump();
    return T->FQuickPopup;
  }
  void Advance(Int64 AMilliseconds) {
    Clock.Advance(AMilliseconds);
    Pump();
  }
  static void Pump() {
    MSG M;
    while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&M);
      DispatchMessageW(&M);
    }
  }

  TFakeClock Clock;
  TkxBarControl* Other = nullptr;
};

// Below the mark of a toolbar docked at the top, right-aligned with it; beside the mark of a vertical
// one, at its top (places worked from the mark's rectangle). The pop-up is the design controller's quick
// control until the mark goes back to normal.
TEST_F(QuickControl, OpensBelowTheMarkOfADockedToolbarAndBesideAVerticalOne) {
  for (TkxBarDockingStyle Dock : {dsTop, dsLeft}) {
    SCOPED_TRACE(Dock);
    Toolbar->Bar()->SetDockingStyle(Dock);
    Pump();
    ASSERT_TRUE(Toolbar->MarkExists());
    const TRect Mark = Toolbar->MarkScreenRect();
    ASSERT_FALSE(Mark.IsEmpty());
    TkxBarPopupControl* Popup = Open(Toolbar);
    ASSERT_NE(Popup, nullptr);
    EXPECT_EQ(BarDesignController()->QuickControl(), Popup);
    EXPECT_EQ(Popup->Kind(), bkBarQuickControl);
    ASSERT_TRUE(Popup->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(Popup->Handle()));
    const TRect R = WindowRect(Popup);
    if (Dock == dsTop) {
      EXPECT_EQ(R.Top, Mark.Bottom);
      EXPECT_EQ(R.Right, Mark.Right);
    } else {
      EXPECT_EQ(R.Left, Mark.Right);
      EXPECT_EQ(R.Top, Mark.Top);
    }
    Toolbar->SetMarkState(msNone);
    EXPECT_EQ(Toolbar->FQuickPopup, nullptr);
    EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);
  }
}

// At the work area's edges (0, 0, 800, 600 here) a pop-up of 100 x 50 flips: above the mark of a
// horizontal toolbar at the bottom, to the left of a vertical toolbar's mark at the right, never left of
// the work area, its top kept inside (places worked by hand).
TEST_F(QuickControl, FlipsAtTheWorkAreasEdges) {
  struct Case {
    TkxBarDockingStyle Dock;
    TRect Mark;
    TPoint Expected;
  };
  const Case kCases[] = {
      {dsTop, {300, 100, 311, 122}, {211, 122}},  {dsTop, {300, 570, 311, 592}, {211, 520}},
      {dsTop, {20, 100, 31, 122}, {0, 122}},      {dsLeft, {0, 100, 22, 111}, {22, 100}},
      {dsLeft, {780, 100, 802, 111}, {680, 100}}, {dsLeft, {0, 580, 22, 591}, {22, 550}}};
  const TRect Work{0, 0, 800, 600};
  const TSize Size{100, 50};
  for (const Case& C : kCases) {
    SCOPED_TRACE(::testing::Message() << C.Dock << " " << C.Mark.Left << "," << C.Mark.Top);
    Toolbar->Bar()->SetDockingStyle(C.Dock);
    Pump();
    TkxBarPopupControl* Popup = Open(Toolbar);
    ASSERT_NE(Popup, nullptr);
    TPoint P = Popup->GetPopupPosition(C.Mark, Size, 0);
    Popup->CorrectPopupPosition(P, Size, C.Mark, Work);
    EXPECT_EQ(P, C.Expected);
    Toolbar->SetMarkState(msNone);
  }
}

// The pop-up holds a copy of each link the toolbar cannot show, in the toolbar's order, on a hidden bar
// of its own that goes with it.
TEST_F(QuickControl, HoldsTheLinksTheToolbarCannotShow) {
  ControlOf(u"B")->FBounds = {};
  ControlOf(u"D")->FBounds = {};
  const Integer Bars = Manager->Bars()->Count();
  TkxBarPopupControl* Popup = Open(Toolbar);
  ASSERT_NE(Popup, nullptr);
  EXPECT_EQ(Names(Popup->ItemLinks()), "B D");
  ASSERT_NE(Popup->InternalBar(), nullptr);
  EXPECT_TRUE(Popup->InternalBar()->Hidden());
  EXPECT_FALSE(Popup->InternalBar()->AllowQuickCustomizing());
  EXPECT_EQ(Popup->GetMasterBar(), Toolbar->Bar());
  EXPECT_EQ(Manager->Bars()->Count(), Bars + 1);
  Toolbar->SetMarkState(msNone);
  EXPECT_EQ(Manager->Bars()->Count(), Bars);
  EXPECT_EQ(Names(Toolbar->ItemLinks()), "A B C D");
}

// The selection moving to another bar closes the pop-up 200 ms later (fake clock), not before; a
// selection within the pop-up keeps it.
TEST_F(QuickControl, ClosesTwoHundredMillisecondsAfterTheSelectionWentToAnotherBar) {
  Other = MakeToolbar(u"Other", {u"E", u"F"}, 30);
  Pump();
  ControlOf(u"D")->FBounds = {};
  TkxBarPopupControl* Popup = Open(Toolbar);
  ASSERT_NE(Popup, nullptr);
  ASSERT_EQ(Names(Popup->ItemLinks()), "D");
  Other->SetSelectedControl(ControlOf(Other, u"E"));
  Advance(199);
  EXPECT_EQ(Toolbar->FQuickPopup, Popup);
  Advance(1);
  EXPECT_EQ(Toolbar->FQuickPopup, nullptr);
  EXPECT_EQ(Toolbar->FMarkState, msNone);
  EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);

  Popup = Open(Toolbar);
  ASSERT_NE(Popup, nullptr);
  auto* InPopup = dynamic_cast<TkxBarItemControl*>(Popup->ItemLinks()->Items(0)->Control());
  ASSERT_NE(InPopup, nullptr);
  Popup->SetSelectedControl(InPopup);
  Advance(400);
  EXPECT_EQ(Toolbar->FQuickPopup, Popup);
}

} // namespace
