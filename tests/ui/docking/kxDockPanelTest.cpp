// Dock panels: the single tab alone and none among tabs, a parent that is a dock site or a plain control, a
// double click on the panel's own tab floating it and putting it back, no frame of its own alone in a float
// form, no dock control inside a panel, and the client zone's tab-shaped selection.
#include <gtest/gtest.h>

#include "platform/forms/ExtCtrls.h"
#include "tests/ui/docking/DockTestSupport.h"
#include "ui/docking/kxDockPanel.h"

namespace {

using namespace docktest;

class DockPanel : public DockFixture {
 protected:
  TkxDockPanel* MakeDockPanel(const char16_t* ACaption) {
    auto* P = New<TkxDockPanel>(Form);
    P->SetCaption(ACaption);
    return P;
  }
  static TPoint Centre(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
  static void Mouse(TkxCustomDockControl* C, UINT AMsg, const TPoint& AWindowPoint, WPARAM AKeys = 0) {
    const TPoint P = C->ScreenToClient(C->WindowToScreen(AWindowPoint));
    SendMessageW(C->Handle(), AMsg, AKeys,
                 static_cast<LPARAM>(MAKELONG(static_cast<Word>(P.X), static_cast<Word>(P.Y))));
  }
};

TEST_F(DockPanel, ASingleTabShowsAloneAndNotAmongTabs) {
  ShowForm();
  TkxDockPanel* A = MakeDockPanel(u"Alpha");
  EXPECT_EQ(A->Width(), 185);
  EXPECT_EQ(A->Height(), 140);
  EXPECT_FALSE(A->ShowSingleTab());
  A->DockTo(Root, dtLeft, -1);
  EXPECT_FALSE(A->HasTabs());
  const Integer AClientHeight = A->ClientHeight();
  A->SetShowSingleTab(true);
  EXPECT_TRUE(A->HasTabs());
  EXPECT_TRUE(A->HasCaption());
  EXPECT_EQ(A->TabsProperties()->TabPosition(), tpBottom);
  EXPECT_LT(A->ClientHeight(), AClientHeight) << "the tab takes its part of the client area";
  const TRect ATab = A->TabRect();
  EXPECT_GT(ATab.Top, A->Height() / 2);
  EXPECT_GT(ATab.Width(), 0);

  // Among tabs the container shows two, the panel none; the new container takes the panel's tab settings.
  A->TabsProperties()->SetTabPosition(tpTop);
  TkxDockPanel* B = MakeDockPanel(u"Beta");
  B->DockTo(A, dtClient, -1);
  auto* T = dynamic_cast<TkxTabContainerDockSite*>(A->ParentDockControl());
  ASSERT_NE(T, nullptr);
  EXPECT_FALSE(A->HasTabs());
  EXPECT_FALSE(A->HasBorder());
  EXPECT_TRUE(T->HasTabs());
  EXPECT_EQ(T->TabRectCount(), 2);
  EXPECT_EQ(T->TabsProperties()->TabPosition(), tpTop);
  // Its partner hidden, the panel shows its own tab again.
  B->SetVisible(false);
  EXPECT_TRUE(A->HasTabs());
}

TEST_F(DockPanel, AParentSetByTheProgramDocksOrFloats) {
  ShowForm();
  TkxDockPanel* A = MakeDockPanel(u"A");
  TkxDockPanel* B = MakeDockPanel(u"B");
  // An empty site takes it as client, else the first type the site accepts in the order client, left,
  // top, right, bottom.
  A->SetParent(Root);
  EXPECT_EQ(A->ParentDockControl(), Root);
  EXPECT_EQ(A->DockType(), dtClient);
  Root->SetAllowDockClients(TkxDockingTypes{dtRight, dtTop});
  B->SetParent(Root);
  EXPECT_NE(B->ParentDockControl(), nullptr);
  EXPECT_EQ(B->DockType(), dtTop);

  // A plain control as parent: the panel floats where it stands on the screen.
  auto* APlain = New<TPanel>(Form);
  APlain->SetParent(Form);
  APlain->SetBounds(300, 200, 200, 150);
  auto* C = MakeDockPanel(u"C");
  C->SetBounds(10, 20, 185, 140);
  const TPoint AExpected = APlain->ClientToScreen(TPoint(10, 20));
  C->SetParent(APlain);
  EXPECT_EQ(C->DockState(), dsFloating);
  ASSERT_NE(C->FloatForm(), nullptr);
  const TRect F = C->FloatForm()->BoundsRect();
  EXPECT_EQ(TPoint(F.Left, F.Top), AExpected);
}

TEST_F(DockPanel, ADoubleClickOnItsTabFloatsItAndPutsItBack) {
  ShowForm();
  TkxDockPanel* A = MakeDockPanel(u"Alpha");
  A->SetShowSingleTab(true);
  A->DockTo(Root, dtRight, -1);
  ASSERT_TRUE(A->HasTabs());
  Mouse(A, WM_LBUTTONDBLCLK, Centre(A->TabRect()), MK_LBUTTON);
  EXPECT_EQ(A->DockState(), dsFloating);
  // Floating alone it has no frame of its own (and so no tab strip to click): the float form carries it.
  EXPECT_FALSE(A->HasBorder());
  EXPECT_FALSE(A->HasCaption());
  A->TabsController()->DoUndock(A->WindowToScreen(TPoint(5, 5)), A);
  EXPECT_EQ(A->DockState(), dsDocked);
  EXPECT_EQ(A->DockType(), dtRight);
  EXPECT_TRUE(A->HasBorder());
}

// An undocked panel or container has no parent for a new container made around it: it takes only what it
// holds itself (a tab, an item of its own axis), and a refused dock leaves both controls where they were.
TEST_F(DockPanel, AnUndockedHostTakesOnlyWhatItHoldsItself) {
  ShowForm();
  struct Case {
    const char* What;
    // The drop of a second panel onto a first that made the container; dtNone: a lone panel.
    TkxDockingType Made;
    TkxDockingTypes Taken;
  };
  const Case kCases[] = {{"panel", dtNone, {}},
                         {"tab container", dtClient, {dtClient}},
                         {"side container", dtBottom, {dtTop, dtBottom}}};
  const auto MakeHost = [&](TkxDockingType AMade) -> TkxCustomDockControl* {
    TkxDockPanel* A = MakeDockPanel(u"A");
    if (AMade == dtNone) return A;
    A->DockTo(Root, dtLeft, -1);
    MakeDockPanel(u"B")->DockTo(A, AMade, -1);
    TkxCustomDockControl* C = A->ParentDockControl();
    C->UnDock();
    return C;
  };
  TkxDockPanel* M = MakeDockPanel(u"Moved");
  M->DockTo(Root, dtRight, -1);
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    TkxCustomDockControl* H = MakeHost(C.Made);
    ASSERT_EQ(H->ParentDockControl(), nullptr);
    const Integer AChildren = H->ChildCount();
    for (TkxDockingType AType : {dtClient, dtLeft, dtTop, dtRight, dtBottom}) {
      EXPECT_EQ(H->CanDockHost(M, AType), C.Taken.Contains(AType)) << AType;
      if (C.Taken.Contains(AType)) continue;
      TkxCustomDockControl* AWhere = M->ParentDockControl();
      M->DockTo(H, AType, -1);
      EXPECT_EQ(M->ParentDockControl(), AWhere) << AType;
      EXPECT_EQ(H->ParentDockControl(), nullptr) << AType;
      EXPECT_EQ(H->ChildCount(), AChildren) << AType;
    }
  }
}

TEST_F(DockPanel, NoDockControlInsideAPanel) {
  TkxDockPanel* A = MakeDockPanel(u"A");
  auto* P = New<TTestPanel>(Form);
  EXPECT_THROW(A->InsertControl(P), EkxException);
  auto* APlain = New<TPanel>(Form);
  EXPECT_NO_THROW(APlain->SetParent(A));
}

TEST_F(DockPanel, TheClientZoneShowsTheNewTabUnderTheBody) {
  ShowForm();
  TkxDockPanel* A = MakeDockPanel(u"Alpha");
  TkxDockPanel* B = MakeDockPanel(u"Beta");
  A->DockTo(Root, dtLeft, -1);
  A->UpdateDockZones();
  TkxDockPanelClientZone* Z = nullptr;
  for (Integer I = 0; I < A->DockZones()->Count(); ++I)
    if (auto* C = dynamic_cast<TkxDockPanelClientZone*>(A->DockZones()->Zones(I))) Z = C;
  ASSERT_NE(Z, nullptr);
  TRect ABody, ATab;
  Z->GetSelectionRects(B, TRect(0, 0, A->Width(), A->Height()), ABody, ATab);
  EXPECT_EQ(ABody.Bottom, A->TabsRect().Top);
  EXPECT_EQ(ATab.Top, A->TabsRect().Top);
  EXPECT_GT(ATab.Bottom, ATab.Top);
  // A drop there makes a tab container of both.
  Z->DoDock(B);
  EXPECT_TRUE(dynamic_cast<TkxTabContainerDockSite*>(B->ParentDockControl()));
  EXPECT_EQ(A->ParentDockControl(), B->ParentDockControl());
}

} // namespace
