// Zones: the edge rectangles and selections, the order they are hit in, the width shrinking down the tree,
// the rule that drops a second zone of the same extent, and the resize limits.
#include <gtest/gtest.h>

#include "tests/ui/docking/DockTestSupport.h"

namespace {

using namespace docktest;

class DockZones : public DockFixture {};

TEST_F(DockZones, EdgeRectanglesAndSelections) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A", 150, 120);
  A->DockTo(Root, dtLeft, -1);
  TTestPanel* D = MakePanel(u"D", 500, 50); // the dragged control: wider than A
  const Integer W = A->Width(), H = A->Height();
  ASSERT_EQ(W, 150);
  ASSERT_EQ(H, 600);
  const TPoint O = A->WindowToScreen(TPoint(0, 0));
  struct Case {
    TClass Class;
    TRect Rectangle;
    TRect Selection; // before moving to the screen
  };
  // Worked by hand: zone width w = 20, frame f = 4, OW = 500, OH = 50.
  const Case kCases[] = {
      {TkxLeftZone::StaticClass(), TRect(0, 0, 20, H), TRect(0, 0, W - 8, H)},
      {TkxRightZone::StaticClass(), TRect(W - 20, 0, W, H), TRect(8, 0, W, H)},
      {TkxTopZone::StaticClass(), TRect(0, 0, W, 20), TRect(0, 0, W, 50)},
      {TkxBottomZone::StaticClass(), TRect(0, H - 20, W, H), TRect(0, H - 50, W, H)},
      {TkxClientZone::StaticClass(), TRect(0, 0, W, H), TRect(0, 0, W, H)},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Class->Name);
    TkxZone* Z = NewOf<TkxZone>(C.Class, static_cast<TkxCustomDockControl*>(A), zkDocking, 20);
    EXPECT_EQ(Z->Rectangle(), C.Rectangle);
    EXPECT_EQ(Z->GetDockingSelection(D), gxRectOffset(C.Selection, O.X, O.Y));
    Z->Free();
  }
  // A zone without its owner is refused.
  try {
    New<TkxLeftZone>(static_cast<TkxCustomDockControl*>(nullptr), zkDocking, 20);
    FAIL();
  } catch (EkxException& E) {
    EXPECT_EQ(E.Message(), u"You cannot create a TkxZone without the owning TkxCustomDockControl.");
  }
}

TEST_F(DockZones, WidthFallsBackTo20) {
  TTestPanel* A = MakePanel(u"A");
  struct Case {
    Integer Given, Width;
  };
  const Case kCases[] = {{5, 5}, {20, 20}, {0, 20}, {-7, 20}};
  for (const Case& C : kCases) {
    TkxZone* Z = New<TkxLeftZone>(static_cast<TkxCustomDockControl*>(A), zkDocking, C.Given);
    EXPECT_EQ(Z->Width(), C.Width) << C.Given;
    Z->Free();
  }
}

TEST_F(DockZones, OuterAncestorsAreHitFirstWithNarrowerZones) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A");
  TTestPanel* B = MakePanel(u"B");
  A->DockTo(Root, dtLeft, -1);
  B->DockTo(A, dtBottom, -1);
  // B sits at level 3 (root, container, B): widths 20, then 20 - 20/3 = 14, then 8.
  ASSERT_EQ(B->DockLevel(), 3);
  B->UpdateDockZones();
  TkxZoneList* L = B->DockZones();
  ASSERT_GT(L->Count(), 0);
  // The front of the list belongs to the outermost owner, the root.
  EXPECT_EQ(L->Zones(0)->Owner(), Root);
  TkxZone* ARootZone = L->FindZone(Root, dtBottom);
  TkxZone* AOwnZone = L->FindZone(B, dtLeft);
  ASSERT_NE(ARootZone, nullptr);
  ASSERT_NE(AOwnZone, nullptr);
  EXPECT_EQ(AOwnZone->Width(), 20);
  EXPECT_EQ(ARootZone->Width(), 8);
  // Within one owner the zone registered last (bottom) comes first.
  Integer ARootBottom = -1, ARootLeft = -1;
  for (Integer I = 0; I < L->Count(); ++I)
    if (L->Zones(I)->Owner() == Root) {
      if (L->Zones(I)->DockType() == dtBottom && ARootBottom < 0) ARootBottom = I;
      if (L->Zones(I)->DockType() == dtLeft && ARootLeft < 0) ARootLeft = I;
    }
  EXPECT_LT(ARootBottom, ARootLeft);
}

TEST_F(DockZones, ASameExtentZoneIsListedOnce) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A");
  A->DockTo(Root, dtClient, -1);
  ASSERT_EQ(A->Height(), Root->Height());
  A->UpdateDockZones();
  Integer ALeftZones = 0;
  for (Integer I = 0; I < A->DockZones()->Count(); ++I)
    if (A->DockZones()->Zones(I)->DockType() == dtLeft) ++ALeftZones;
  EXPECT_EQ(ALeftZones, 1) << "the root's left zone of the same height is dropped";
}

TEST_F(DockZones, ResizeLimits) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A", 200, 100);
  A->DockTo(Root, dtRight, -1);
  ASSERT_EQ(A->Width(), 200);
  const Integer AParentWidth = Root->ClientWidth();
  TkxZone* Z = New<TkxLeftZone>(static_cast<TkxCustomDockControl*>(A), zkResizing, 3);
  auto FreeZone = Finally([Z] { Z->Free(); });
  const TPoint O(500, 300);
  struct Case {
    const char* What;
    Integer MinWidth;
    Integer NewWidth;
    bool Allowed;
  };
  const Case kCases[] = {{"to 0", 0, 0, false},
                         {"to the parent's client width", 0, AParentWidth, false},
                         {"just below it", 0, AParentWidth - 1, true},
                         {"at the minimum 100", 100, 100, false},
                         {"just above it", 100, 101, true}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    A->Constraints()->SetMinWidth(C.MinWidth);
    // The left zone of a right-docked control: dragging left by d grows it by d.
    const TPoint P(O.X - (C.NewWidth - 200), O.Y);
    EXPECT_EQ(Z->CanResize(O, P), C.Allowed);
  }
  A->Constraints()->SetMinWidth(0);
  Z->DoResize(O, TPoint(O.X - 30, O.Y));
  EXPECT_EQ(A->Width(), 230);
}

TEST_F(DockZones, CaptionAreaServesClientDockingOnlyWithItsOption) {
  ShowForm();
  TTestPanel* A = MakePanel(u"A");
  A->DockTo(Root, dtLeft, -1);
  TkxZone* Z = New<TkxTopZone>(static_cast<TkxCustomDockControl*>(A), zkDocking, 20);
  auto FreeZone = Finally([Z] { Z->Free(); });
  EXPECT_EQ(Z->Rectangle().Top, 0);
  kxDockingController()->SetOptions(kxDockingDefaultOptions +
                                    TkxDockingOptions{doUseCaptionAreaToClientDocking});
  // The caption height 16 and the top border 2 (standard painter, 96 dpi).
  EXPECT_EQ(Z->Rectangle().Top, 18);
}

} // namespace
