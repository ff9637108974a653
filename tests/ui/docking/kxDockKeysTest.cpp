// The keyboard over a form's dock controls: Ctrl+Tab and Ctrl+Shift+Tab step activation and focus through
// them in tree order, a page control inside a panel keeps its own Ctrl+Tab, and Escape cancels a docking
// or resizing drag.
#include <vector>

#include "platform/forms/StdCtrlsEdit.h"
#include "tests/ui/docking/DockTestSupport.h"
#include "ui/docking/kxDockGuides.h"
#include "ui/docking/kxDockPanel.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxTabContainer.h"
#include "ui/pagecontrol/gxPCPageControl.h"

namespace {

using namespace docktest;

class DockKeys : public DockFixture {
 protected:
  void SetUp() override {
    DockFixture::SetUp();
    FreeAndNil(Root);
    Site = New<TkxDockSite>(Form);
    Site->SetParent(Form);
    Site->SetAlign(alClient);
  }
  void TearDown() override {
    if (TkxDockingController* C = kxDockingControllerIfMade()) {
      C->FinishDocking();
      C->FinishResizing();
      C->SetDockStyle(dsStandard);
    }
    DockFixture::TearDown();
  }
  // A form's dock panel with an edit inside that takes the focus.
  TkxDockPanel* MakeDockPanel(const char16_t* ACaption) {
    auto* P = New<TkxDockPanel>(Form);
    P->SetCaption(ACaption);
    P->SetOriginalWidth(120);
    P->SetOriginalHeight(90);
    auto* E = New<TEdit>(Form);
    E->SetParent(P);
    Edits.push_back(E);
    return P;
  }
  TEdit* EditOf(TkxCustomDockControl* P) {
    for (TEdit* E : Edits)
      if (E->Parent() == P) return E;
    return nullptr;
  }
  void CtrlTab(bool AForward) {
    KxHeadlessKeyDown(VK_CONTROL);
    if (!AForward) KxHeadlessKeyDown(VK_SHIFT);
    KxHeadlessKeyDown(VK_TAB);
    KxHeadlessKeyUp(VK_TAB);
    if (!AForward) KxHeadlessKeyUp(VK_SHIFT);
    KxHeadlessKeyUp(VK_CONTROL);
    Pump();
  }
  void Key(WORD AKey) {
    KxHeadlessKeyDown(AKey);
    KxHeadlessKeyUp(AKey);
    Pump();
  }
  TkxDockSite* Site = nullptr;
  std::vector<TEdit*> Edits;
};

// A and B side by side, C a tab beside B, D auto-hidden to the bottom bar, E floating, H hidden. Stepping
// starts in A's edit; the order is the tree's: the side container's A then the tab container's B and C,
// then the site's auto-hidden D, then the floating E; the hidden H never comes.
TEST_F(DockKeys, CtrlTabStepsThroughThePanelsInTreeOrderAndWrapsRound) {
  ShowForm();
  TkxDockPanel* A = MakeDockPanel(u"A");
  TkxDockPanel* B = MakeDockPanel(u"B");
  TkxDockPanel* C = MakeDockPanel(u"C");
  TkxDockPanel* D = MakeDockPanel(u"D");
  TkxDockPanel* E = MakeDockPanel(u"E");
  TkxDockPanel* H = MakeDockPanel(u"H");
  A->DockTo(Site, dtClient, -1);
  B->DockTo(A, dtRight, -1);
  C->DockTo(B, dtClient, -1);
  H->DockTo(A, dtTop, -1);
  H->SetVisible(false);
  D->DockTo(Site, dtBottom, -1);
  TkxDockingOptions O = kxDockingDefaultOptions;
  O.Include(doImmediatelyHideOnAutoHide);
  kxDockingController()->SetOptions(O);
  D->SetAutoHide(true);
  kxDockingController()->SetOptions(kxDockingDefaultOptions);
  E->MakeFloating(300, 300);
  Pump();
  ASSERT_TRUE(D->AutoHide());
  ASSERT_NE(C->TabContainer(), nullptr);
  ASSERT_EQ(B->TabContainer(), C->TabContainer());
  ASSERT_EQ(E->DockState(), dsFloating);
  EXPECT_EQ(kxDockingController()->GetSteppingOrder(Form),
            (std::vector<TkxCustomDockControl*>{A, B, C, D, E}));

  EditOf(A)->SetFocus();
  Pump();
  ASSERT_EQ(kxDockingController()->ActiveDockControl(), A);
  struct Step {
    bool Forward;
    TkxDockPanel* To;
  };
  const Step kSteps[] = {{true, B},  {true, C},  {true, D},  {true, E},  {true, A},
                         {false, E}, {false, D}, {false, C}, {false, B}, {false, A}};
  for (const Step& S : kSteps) {
    SCOPED_TRACE(StringToUTF8(S.To->Caption()) + (S.Forward ? " forward" : " backward"));
    CtrlTab(S.Forward);
    EXPECT_EQ(kxDockingController()->ActiveDockControl(), S.To);
    EXPECT_EQ(GetFocus(), EditOf(S.To)->Handle());
    if (S.To == B || S.To == C) {
      EXPECT_EQ(S.To->TabContainer()->ActiveChild(), S.To) << "its tab shows";
    }
    if (S.To == D) {
      // Out of its bar: the container shows and the panel is the one moving out or shown.
      ASSERT_NE(D->AutoHideContainer(), nullptr);
      EXPECT_TRUE(D->AutoHideContainer()->Visible());
      EXPECT_TRUE(Site->MovingControl() == D || Site->ShowingControl() == D);
    }
  }
}

// Focus inside a page control on a panel: Ctrl+Tab turns its pages and the panel stays active; from an
// edit beside the page control the key goes on to the next panel.
TEST_F(DockKeys, APageControlInsideAPanelKeepsItsOwnCtrlTab) {
  ShowForm();
  TkxDockPanel* A = MakeDockPanel(u"A");
  TkxDockPanel* B = MakeDockPanel(u"B");
  A->DockTo(Site, dtClient, -1);
  B->DockTo(A, dtRight, -1);
  auto* Pages = New<TgxPageControl>(Form);
  Pages->SetParent(A);
  Pages->SetAlign(alBottom);
  std::vector<TEdit*> PageEdits;
  for (Integer I = 0; I < 3; ++I) {
    auto* Sheet = New<TgxTabSheet>(Form);
    Sheet->SetCaption(u"Page" + IntToStr(I));
    Sheet->SetPageControl(Pages);
    PageEdits.push_back(New<TEdit>(Form));
    PageEdits.back()->SetParent(Sheet);
  }
  Pump();
  Pages->SetActivePageIndex(0);
  PageEdits[0]->SetFocus();
  Pump();
  ASSERT_EQ(kxDockingController()->ActiveDockControl(), A);
  struct Step {
    bool Forward;
    Integer Page;
  };
  const Step kSteps[] = {{true, 1}, {true, 2}, {true, 0}, {false, 2}};
  for (const Step& S : kSteps) {
    SCOPED_TRACE(S.Page);
    CtrlTab(S.Forward);
    EXPECT_EQ(Pages->ActivePageIndex(), S.Page);
    EXPECT_EQ(kxDockingController()->ActiveDockControl(), A);
  }
  EditOf(A)->SetFocus();
  Pump();
  CtrlTab(true);
  EXPECT_EQ(kxDockingController()->ActiveDockControl(), B);
  EXPECT_EQ(Pages->ActivePageIndex(), 2);
}

// Escape in the middle of a drag, plain or guided docking or resizing: the drag ends, no selection or
// guide stays on the screen, and the layout is as before, also once the button comes up.
TEST_F(DockKeys, EscapeMidDragLeavesTheLayoutAndShowsNoGuide) {
  ShowForm();
  TkxDockPanel* A = MakeDockPanel(u"A");
  TkxDockPanel* B = MakeDockPanel(u"B");
  A->DockTo(Site, dtClient, -1);
  B->DockTo(A, dtRight, -1);
  Pump();
  struct Case {
    const char* What;
    TkxDockingStyle Style;
    bool Resize;
  };
  const Case kCases[] = {
      {"docking", dsStandard, false}, {"guided docking", dsVS2005, false}, {"resizing", dsStandard, true}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.What);
    // Past the double-click time of the case before.
    Clock.Advance(1000);
    kxDockingController()->SetDockStyle(K.Style);
    TkxCustomDockControl* AParent = A->ParentDockControl();
    const TRect ABounds = A->BoundsRect(), BBounds = B->BoundsRect();
    std::vector<HWND> AGuides;
    if (K.Resize) {
      A->UpdateResizeZones();
      TkxZone* Z = A->ResizeZones()->FindZone(A, dtRight);
      ASSERT_NE(Z, nullptr);
      const TRect ZR = Z->Rectangle();
      const TPoint P = A->WindowToScreen(TPoint((ZR.Left + ZR.Right) / 2, (ZR.Top + ZR.Bottom) / 2));
      Move(P);
      KxHeadlessMouseDown();
      Pump();
      Move(TPoint(P.X + 40, P.Y));
      ASSERT_TRUE(kxDockingController()->IsResizing());
    } else {
      const TPoint P = CaptionPoint(A);
      Move(P);
      KxHeadlessMouseDown();
      Pump();
      Move(TPoint(P.X, P.Y + 40));
      // Over the middle of B: its left zone, or the centre guide's left arrow.
      const TPoint AOverB = B->WindowToScreen(TPoint(B->Width() / 2, B->Height() / 2));
      Move(AOverB);
      ASSERT_TRUE(kxDockingController()->IsDocking());
      if (auto* G = dynamic_cast<TkxDockingControllerVS2005Helper*>(
              kxDockingController()->DockingControllerHelper())) {
        for (Integer I = 0; I < TkxDockingControllerVS2005Helper::TargetSelectorCount; ++I)
          if (G->TargetSelectors(I)->Visible()) AGuides.push_back(G->TargetSelectors(I)->Handle());
        ASSERT_FALSE(AGuides.empty());
      }
      EXPECT_EQ(AGuides.empty(), K.Style == dsStandard);
    }
    Key(VK_ESCAPE);
    EXPECT_FALSE(kxDockingController()->IsDocking());
    EXPECT_FALSE(kxDockingController()->IsResizing());
    EXPECT_EQ(kxDockingController()->DockingControllerHelper(), nullptr);
    EXPECT_EQ(A->DockingTargetZone(), nullptr);
    for (HWND W : AGuides)
      EXPECT_FALSE(IsWindow(W) && IsWindowVisible(W)) << "a guide stays shown";
    KxHeadlessMouseUp();
    Pump();
    EXPECT_EQ(A->ParentDockControl(), AParent);
    EXPECT_EQ(B->ParentDockControl(), AParent);
    EXPECT_EQ(A->DockState(), dsDocked);
    EXPECT_EQ(A->BoundsRect(), ABounds);
    EXPECT_EQ(B->BoundsRect(), BBounds);
  }
}

} // namespace
