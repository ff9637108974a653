// The tree view on the headless display: nodes found at container points (border included), Enter and
// Tab kept from the inner tree as characters, the layer's scroll bars following the tree (not while its
// redraw is off) and scrolling it; and a sheet of the tree under each look.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "ui/controls/gxTreeView.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/foundation/basecontrol/gxScrollBar.h"

namespace {

// Drives the container tree view and its inner tree view together on a headless form. Each case
// builds its trees first, shows the form, then sends input or messages and pumps the queue before
// checking what changed. Nodes, selection and drawing events go through the container, while focus
// and window messages go to the inner tree. The two have separate coordinate systems, so points
// are converted before they are compared, clicked or read as pixels.
class TgxTreeViewTest : public controlstest::ControlFormFixture {
 protected:
  TgxTreeViewTest() : ControlFormFixture(560, 260, clBtnFace) {}
  // The form owns the returned tree, so callers never free it. ARoots of 3 with AChildren of 2
  // gives nine nodes, but the roots start collapsed and only three rows show.
  TgxTreeView* MakeTree(const TRect& R, Integer ARoots, Integer AChildren) {
    auto* ATree = New<TgxTreeView>(Form);
    ATree->SetBoundsRect(R);
    ATree->SetParent(Form);
    for (Integer I = 0; I < ARoots; ++I) {
      TTreeNode* ARoot = ATree->Items()->Add(nullptr, u"Queue " + IntToStr(I));
      for (Integer J = 0; J < AChildren; ++J)
        ATree->Items()->AddChild(ARoot, u"Job " + IntToStr(J));
    }
    return ATree;
  }
};

TEST_F(TgxTreeViewTest, NodesAtContainerPoints) {
  TgxTreeView* ATree = MakeTree(Bounds(10, 10, 200, 200), 5, 0);
  ShowForm();
  TTreeView* AInner = ATree->InnerTreeView();
  ASSERT_GT(AInner->Left(), 0) << "the container's border lies around the tree";
  const Integer H = AInner->ItemHeight();
  struct Case {
    Integer X, Y;
    Integer Node; // -1: none
  };
  // With rows H high, Top + H + 2 lies two pixels into the second row, Top + 4 * H + H / 2 halfway
  // down the fifth, and Top + 5 * H + 2 just past the last one.
  const Case kCases[] = {{40, AInner->Top() + 2, 0},
                         {40, AInner->Top() + H + 2, 1},
                         {40, AInner->Top() + 4 * H + H / 2, 4},
                         {40, AInner->Top() + 5 * H + 2, -1}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Y);
    TTreeNode* ANode = ATree->GetNodeAt(C.X, C.Y);
    EXPECT_EQ(ANode, AInner->GetNodeAt(C.X - AInner->Left(), C.Y - AInner->Top()));
    EXPECT_EQ(ANode, C.Node < 0 ? nullptr : ATree->Items()->Item(C.Node));
  }
  // The first row's top edge, in container coordinates, is the border's width down: the point just above
  // it (on the border) is no node of the tree.
  EXPECT_EQ(ATree->GetNodeAt(40, AInner->Top() - 1), nullptr);
}

TEST_F(TgxTreeViewTest, EnterAndTabAreNoCharactersOfTheTree) {
  TgxTreeView* ATree = MakeTree(Bounds(10, 10, 200, 200), 3, 2);
  ShowForm();
  ATree->InnerTreeView()->SetFocus();
  Pump();
  String ATreeChars, AContainerChars;
  // Separate strings show which of the two controls received each character.
  ATree->InnerTreeView()->OnKeyPress = [&](TObject*, Char& Key) { ATreeChars += Key; };
  ATree->OnKeyPress = [&](TObject*, Char& Key) { AContainerChars += Key; };
  KxHeadlessText(u"ab");
  KxHeadlessKey(VK_RETURN);
  Pump();
  EXPECT_EQ(ATreeChars, u"ab");
  EXPECT_EQ(AContainerChars, u"ab\r") << "the container sees Enter";
  KxHeadlessKey(VK_TAB);
  Pump();
  EXPECT_EQ(ATreeChars, u"ab");
}

TEST_F(TgxTreeViewTest, ScrollBarsFollowTheTree) {
  TgxTreeView* ATree = MakeTree(Bounds(10, 10, 200, 120), 3, 0);
  ShowForm();
  EXPECT_FALSE(ATree->VScrollBarVisible());
  HWND AInner = ATree->InnerTreeView()->Handle();
  // Sent straight to the inner window, so the container has to notice the redraw state by itself.
  SendMessageW(AInner, WM_SETREDRAW, 0, 0);
  for (Integer I = 0; I < 40; ++I)
    ATree->Items()->Add(nullptr, u"More " + IntToStr(I));
  // Pumping first gives a wrongly queued update the chance to run before the check.
  Pump();
  EXPECT_FALSE(ATree->VScrollBarVisible()) << "no recalculation while redraw is off";
  SendMessageW(AInner, WM_SETREDRAW, 1, 0);
  Pump();
  ASSERT_TRUE(ATree->VScrollBarVisible()) << "switching redraw on catches up";

  // The layer's bar scrolls the tree.
  TTreeNode* ATop = ATree->TopItem();
  const TRect ABar = ATree->VScrollBar()->GetBoundsRect();
  // The bar's bounds are relative to the container; four pixels above the bottom edge falls on the
  // down arrow.
  const TPoint ADownArrow = ATree->ClientToScreen(TPoint(ABar.Left + ABar.Width() / 2, ABar.Bottom - 4));
  KxHeadlessClick(ADownArrow.X, ADownArrow.Y);
  Pump();
  EXPECT_NE(ATree->TopItem(), ATop);
  EXPECT_EQ(ATree->VScrollBar()->GetPosition(), GetScrollPos(AInner, SB_VERT));

  // Expanding a node makes the bar follow at once.
  TgxTreeView* ASmall = MakeTree(Bounds(300, 10, 200, 120), 2, 20);
  Pump();
  EXPECT_FALSE(ASmall->VScrollBarVisible());
  ASmall->Items()->Item(0)->Expand(false);
  Pump();
  EXPECT_TRUE(ASmall->VScrollBarVisible());
}

TEST_F(TgxTreeViewTest, CustomDrawSortAndTipsReachTheInnerTree) {
  TgxTreeView* ATree = MakeTree(Bounds(10, 10, 90, 200), 3, 0);
  TTreeNodes* AItems = ATree->Items();
  TTreeNode* ALong = AItems->Add(nullptr, u"Queue with a name too long for the tree");
  // Custom drawing: the notifications come back through the container to the inner tree's events.
  ATree->SetOnCustomDrawItem([&](TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState, bool&) {
    if (Node->Text() == u"Queue 1") Sender->Canvas()->Brush()->SetColor(clYellow);
  });
  // Drawing reports several stages, so the flag is only ever raised and a later stage cannot clear
  // it.
  bool APostPaint = false;
  ATree->SetOnAdvancedCustomDraw([&](TCustomTreeView*, const TRect&, TCustomDrawStage Stage, bool&) {
    APostPaint = APostPaint || Stage == cdPostPaint;
  });
  ShowForm();
  TTreeView* AInner = ATree->InnerTreeView();
  // Goes from the inner tree through screen coordinates to the form, because the pixel is read
  // from the form's window. A screen point (130, 80) with the form's client origin at (100, 50) is
  // read at (30, 30).
  auto AColorAt = [&](TTreeNode* ANode) {
    const TRect R = ANode->DisplayRect(true);
    const TPoint P = AInner->ClientToScreen(TPoint(R.Left + 1, R.Top + 1));
    const TPoint O = Form->ClientToScreen(TPoint(0, 0));
    return static_cast<TColor>(KxHeadlessWindowPixel(Form->Handle(), P.X - O.X, P.Y - O.Y));
  };
  Picture();
  EXPECT_EQ(AColorAt(AItems->Item(1)), clYellow);
  EXPECT_EQ(AColorAt(AItems->Item(2)), ColorToRGB(clWindow));
  EXPECT_TRUE(APostPaint);

  // Sorting: by the compare event, and kept by the sorting type.
  ATree->SetOnCompare([](TObject*, TTreeNode* A, TTreeNode* B, LPARAM, Integer& Compare) {
    // The swapped operands give descending order.
    Compare = AnsiCompareText(B->Text(), A->Text());
  });
  ATree->SetSortType(stText);
  // Added after the sort type is set, so it must land in second place instead of at the end.
  AItems->Add(nullptr, u"Queue 2a");
  std::vector<String> ATexts;
  for (TTreeNode* N = AItems->GetFirstNode(); N; N = N->GetNextSibling())
    ATexts.push_back(N->Text());
  EXPECT_EQ(ATexts, (std::vector<String>{u"Queue with a name too long for the tree", u"Queue 2a", u"Queue 2",
                                         u"Queue 1", u"Queue 0"}));

  // Tips: the cut-off label's whole text after the hint pause; none with ToolTips off.
  for (const bool AToolTips : {true, false}) {
    SCOPED_TRACE(AToolTips);
    ATree->SetToolTips(AToolTips);
    const TRect R = ALong->DisplayRect(true);
    // Visiting the row below first makes the pointer enter the long label afresh on the second
    // pass too, where it already rests there.
    for (const TPoint& P : {TPoint(R.Left + 3, R.Bottom + 3), TPoint(R.Left + 3, R.Top + 3)}) {
      const TPoint S = AInner->ClientToScreen(P);
      KxHeadlessMouseMove(S.X, S.Y);
      Pump();
    }
    Clock.Advance(Application->HintPause());
    Pump();
    THintWindow* ATip = AInner->InfoTip();
    // HandleAllocated comes before Handle, which would otherwise create the window just by being
    // asked.
    const bool AShows = ATip && ATip->HandleAllocated() && IsWindowVisible(ATip->Handle());
    EXPECT_EQ(AShows, AToolTips);
    if (AShows) {
      EXPECT_EQ(ATip->Caption(), ALong->Text());
    }
  }
}

TEST_F(TgxTreeViewTest, GoldenSheet) {
  Integer ACol = 0;
  TgxTreeView* AFocused = nullptr;
  for (const controlstest::TLook& L : controlstest::kLooks) {
    // Columns are 110 apart and 104 wide, leaving gaps of 6; the fifth ends at 550, inside the 556
    // wide picture.
    TgxTreeView* ATree = MakeTree(Bounds(6 + ACol * 110, 6, 104, 120), 3, 3);
    controlstest::ApplyLook(ATree->Style()->LookAndFeel(), L);
    ATree->Items()->Item(0)->Expand(false);
    // Items are indexed through all levels: 0 is the first root and 1 to 3 its children, so 2 is
    // "Job 1".
    ATree->SetSelected(ATree->Items()->Item(2));
    // Keeps the selection painted although these trees never get the focus.
    ATree->SetHideSelection(false);
    TgxTreeView* AMany = MakeTree(Bounds(6 + ACol * 110, 132, 104, 120), 12, 0);
    controlstest::ApplyLook(AMany->Style()->LookAndFeel(), L);
    if (ACol == 0) AFocused = AMany;
    if (ACol == 4) AMany->SetEnabled(false);
    ++ACol;
  }
  ShowForm();
  // Focus can be set only once the form is showing, which is why the tree was remembered in the
  // loop.
  AFocused->InnerTreeView()->SetFocus();
  AFocused->SetSelected(AFocused->Items()->Item(1));
  Pump();
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(5 * 110 + 6, 258), "treeview_sheet.png"));
}

} // namespace
