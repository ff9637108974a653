// Side containers: the extent shared among the items, the minimum sizes, a container growing to hold its
// items' minimum sizes, the splitter drag between two items, a maximized item restored before a drag, and
// a dissolved container's items keeping their order.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/docking/DockTestSupport.h"

namespace {

using namespace docktest;

class SideContainer : public DockFixture {
 protected:
  // A vertical container docked left on the root (330 high) with three panels of original height 100.
  TkxVertContainerDockSite* MakeThree() {
    Form->SetHeight(330);
    A = MakePanel(u"A");
    B = MakePanel(u"B");
    C = MakePanel(u"C");
    A->DockTo(Root, dtLeft, -1);
    B->DockTo(A, dtBottom, -1);
    C->DockTo(B, dtBottom, -1);
    auto* V = dynamic_cast<TkxVertContainerDockSite*>(A->ParentDockControl());
    for (TTestPanel* P : {A, B, C})
      P->SetOriginalHeight(100);
    return V;
  }
  std::vector<Integer> Originals(TkxSideContainerDockSite* S) {
    std::vector<Integer> R;
    for (Integer I = 0; I < S->ChildCount(); ++I)
      R.push_back(S->OriginalSizes(I));
    return R;
  }
  std::vector<Integer> Sizes(TkxSideContainerDockSite* S) {
    std::vector<Integer> R;
    for (Integer I = 0; I < S->ChildCount(); ++I)
      R.push_back(S->Sizes(I));
    return R;
  }
  TTestPanel *A = nullptr, *B = nullptr, *C = nullptr;
};

TEST_F(SideContainer, ExtentIsSharedAmongTheItems) {
  ShowForm();
  TkxVertContainerDockSite* V = MakeThree();
  ASSERT_NE(V, nullptr);
  ASSERT_EQ(V->GetContainerSize(), 330);
  // 330 over three of 100: 10 more each when no item is named (worked by hand: 30 / 3).
  V->AdjustChildrenBounds(nullptr);
  EXPECT_EQ(Originals(V), (std::vector<Integer>{110, 110, 110}));
  EXPECT_EQ(Sizes(V), (std::vector<Integer>{110, 110, 110}));
  EXPECT_EQ(B->Top(), 110);
  EXPECT_EQ(C->Top(), 220);

  // The newcomer keeps its size; the two others share the 30 (15 each).
  for (TTestPanel* P : {A, B, C})
    P->SetOriginalHeight(100);
  V->AdjustChildrenBounds(C);
  EXPECT_EQ(Originals(V), (std::vector<Integer>{115, 115, 100}));
}

TEST_F(SideContainer, MinimumSizesStopTheShrink) {
  ShowForm();
  TkxVertContainerDockSite* V = MakeThree();
  // A test panel's minimum height: borders 2 + 2 and the caption area 16 (standard painter, 96 dpi).
  ASSERT_EQ(V->MinSizes(0), 20);
  A->SetOriginalHeight(30);
  V->NormalizeChildrenBounds(-50);
  // The first stops at 20 and gives up 10; the remaining 40 comes from the second.
  EXPECT_EQ(Originals(V), (std::vector<Integer>{20, 60, 100}));
}

TEST_F(SideContainer, ASplitterDragMovesSpaceBetweenNeighbours) {
  ShowForm();
  TkxVertContainerDockSite* V = MakeThree();
  V->AdjustChildrenBounds(nullptr);
  ASSERT_TRUE(V->CanChildResize(A, 20));
  EXPECT_FALSE(V->CanChildResize(A, 90)) << "B would fall to its minimum 20";
  EXPECT_FALSE(V->CanChildResize(C, 5)) << "the last item has no splitter";
  V->DoChildResize(A, 20, true);
  EXPECT_EQ(Sizes(V), (std::vector<Integer>{130, 90, 110}));

  // The splitter zones: below A and below B, none below C.
  C->UpdateResizeZones();
  A->UpdateResizeZones();
  auto HasSplitter = [](TkxCustomDockControl* P) {
    for (Integer I = 0; I < P->ResizeZones()->Count(); ++I)
      if (P->ResizeZones()->Zones(I)->InheritsFrom(TkxVertContainerZone::StaticClass())) return true;
    return false;
  };
  EXPECT_TRUE(HasSplitter(A));
  EXPECT_FALSE(HasSplitter(C));
}

TEST_F(SideContainer, AMaximizedItemIsRestoredBeforeADrag) {
  ShowForm();
  TkxVertContainerDockSite* V = MakeThree();
  V->AdjustChildrenBounds(nullptr);
  B->DoMaximize();
  ASSERT_EQ(V->ActiveChild(), B);
  // Maximized: the others at their minimum (20), B fills the rest (330 - 40).
  EXPECT_EQ(Sizes(V), (std::vector<Integer>{20, 290, 20}));
  V->DoChildResize(A, 20, true);
  EXPECT_EQ(V->ActiveChild(), nullptr);
  EXPECT_EQ(Sizes(V), (std::vector<Integer>{40, 270, 20}));
}

// A panel 30 wide or high on each side of the root takes a second one on that same side: the container made
// around them grows until both have their least size, and it stays inside the root.
TEST_F(SideContainer, AContainerTooSmallForItsItemsGrowsAcrossItsSide) {
  ShowForm();
  for (const TkxDockingType ASide : {dtBottom, dtTop, dtRight, dtLeft}) {
    SCOPED_TRACE(testing::Message() << "side " << ASide);
    TTestPanel* P = MakePanel(u"P", 30, 30);
    TTestPanel* Q = MakePanel(u"Q", 30, 30);
    P->DockTo(Root, ASide, -1);
    Q->DockTo(P, ASide, -1);
    Pump();
    TkxSideContainerDockSite* S = P->SideContainer();
    ASSERT_NE(S, nullptr);
    ASSERT_EQ(S->ChildCount(), 2);
    const Integer ALeast = S->MinSizes(0) + S->MinSizes(1);
    ASSERT_GT(ALeast, 30);
    EXPECT_EQ(S->GetContainerSize(), ALeast);
    EXPECT_EQ(Sizes(S), (std::vector<Integer>{S->MinSizes(0), S->MinSizes(1)}));
    EXPECT_EQ(S->Positions(1), S->Positions(0) + S->Sizes(0));
    EXPECT_EQ(S->Positions(1) + S->Sizes(1), S->GetContainerSize());
    const TRect R = S->BoundsRect();
    EXPECT_TRUE(R.Left >= 0 && R.Top >= 0 && R.Right <= Root->ClientWidth() &&
                R.Bottom <= Root->ClientHeight())
        << R.Left << " " << R.Top << " " << R.Right << " " << R.Bottom;
    Q->Free();
    P->Free();
    Pump();
  }
}

TEST_F(SideContainer, ADissolvedContainerKeepsItsItemsInOrder) {
  ShowForm();
  kxDockingController()->SetOptions(kxDockingDefaultOptions +
                                    TkxDockingOptions{doSideContainerCanInSideContainer});
  TTestPanel* P = MakePanel(u"P");
  TTestPanel* Q = MakePanel(u"Q");
  TTestPanel* X = MakePanel(u"X");
  TTestPanel* Y = MakePanel(u"Y");
  TTestPanel* Z = MakePanel(u"Z");
  P->DockTo(Root, dtTop, -1);
  Q->DockTo(P, dtRight, -1);
  X->DockTo(Root, dtBottom, -1);
  Y->DockTo(X, dtRight, -1);
  Z->DockTo(Y, dtRight, -1);
  auto* H1 = dynamic_cast<TkxHorizContainerDockSite*>(P->ParentDockControl());
  auto* H2 = dynamic_cast<TkxHorizContainerDockSite*>(X->ParentDockControl());
  ASSERT_NE(H1, nullptr);
  ASSERT_NE(H2, nullptr);
  ASSERT_EQ(H2->ChildCount(), 3);
  // Docking H2 onto H1's right edge (index -1, as an edge zone does) moves X, Y, Z over in their order.
  H2->DockTo(H1, dtRight, -1);
  ASSERT_EQ(H1->ChildCount(), 5);
  const TkxCustomDockControl* kOrder[] = {P, Q, X, Y, Z};
  for (Integer I = 0; I < 5; ++I)
    EXPECT_EQ(H1->Children(I), kOrder[I]) << I;
  EXPECT_EQ(H2->DockState(), dsDestroyed);
}

} // namespace
