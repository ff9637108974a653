// Tree-view routines of the customization dialogs: the window-procedure handler on scripted clicks (with
// Ctrl and Shift held), finding nodes by data, and reading and setting the selection as data.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Lists.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "ui/foundation/gxControlsTreeView.h"

namespace {

// Queues (0) / Sales (1: North 2, South 3) / Support (4: Level 1 5) / Empty (6); each node's data is
// Data[its number], except that Level 1 carries North's data too.
class CustomizationTreeView : public ::testing::Test {
 protected:
  // Installs the routine under test ahead of the tree's own window procedure: a message goes on to
  // Inherited when the handler returns false and stops there when it returns true. The two event
  // handlers then record what got through to the tree, so the tests can tell a swallowed press
  // from one passed on.
  void SetUp() override {
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(40, 40, 300, 260));
    Tree = New<TTreeView>(Form);
    Tree->SetBoundsRect(Bounds(10, 10, 200, 220));
    Tree->SetParent(Form);
    Tree->SetMultiSelect(true);
    TTreeNodes* N = Tree->Items();
    Nodes.push_back(N->AddChildObject(nullptr, u"Queues", &Data[0]));
    Nodes.push_back(N->AddChildObject(Nodes[0], u"Sales", &Data[1]));
    Nodes.push_back(N->AddChildObject(Nodes[1], u"North", &Data[2]));
    Nodes.push_back(N->AddChildObject(Nodes[1], u"South", &Data[3]));
    Nodes.push_back(N->AddChildObject(Nodes[0], u"Support", &Data[4]));
    // Level 1 takes Data[2], which leaves Data[5] on no node; the searches for unknown data rely
    // on that.
    Nodes.push_back(N->AddChildObject(Nodes[4], u"Level 1", &Data[2]));
    // AddObject takes a sibling, not a parent, so Empty becomes a second root next to Queues.
    Nodes.push_back(N->AddObject(Nodes[0], u"Empty", &Data[6]));
    // Nodes under a collapsed parent have no place on screen, and PointOn needs a rectangle for
    // every node.
    Tree->FullExpand();
    // Must be read before SetWindowProc; read afterwards it would hold the lambda below, which
    // would then call itself.
    Inherited = Tree->WindowProc();
    Tree->SetWindowProc([this](TMessage& M) {
      if (!CustomizationTreeViewWndProcHandler(Tree, M)) Inherited(M);
    });
    Tree->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState, Integer, Integer) {
      PressesSeen.push_back(Button);
    };
    Tree->OnContextPopup = [this](TObject*, TPoint MousePos, bool& Handled) {
      PopupsAt.push_back(MousePos);
      // Marks the popup as dealt with, so the tree does no menu handling of its own after the
      // position is noted.
      Handled = true;
    };
    Form->Show();
    Tree->SetFocus();
    Pump();
  }
  // Releases both modifier keys so that none stays down for the next test. Freeing the form frees
  // the tree it owns, and the pointers in Nodes are dead from then on.
  void TearDown() override {
    KxHeadlessKeyUp(VK_CONTROL);
    KxHeadlessKeyUp(VK_SHIFT);
    FreeObject(Form);
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }
  // Gives a client point 4 pixels into the node's text and halfway down its row; DisplayRect(true)
  // measures the text alone, so the point lies on the label and not on the indent.
  TPoint PointOn(Integer ANode) {
    const TRect R = Nodes[static_cast<std::size_t>(ANode)]->DisplayRect(true);
    return TPoint(R.Left + 4, (R.Top + R.Bottom) / 2);
  }
  // Takes client coordinates and converts them, since the simulated mouse works on the screen. The
  // modifier goes down before the click and up after it, 0 meaning no key, and Pump handles what
  // is still queued before the caller checks anything.
  void ClickAt(const TPoint& AClient, int AButton, int AModifier = 0) {
    const TPoint P = Tree->ClientToScreen(AClient);
    if (AModifier) KxHeadlessKeyDown(AModifier);
    KxHeadlessClick(P.X, P.Y, AButton);
    if (AModifier) KxHeadlessKeyUp(AModifier);
    Pump();
  }
  void Click(Integer ANode, int AButton = VK_LBUTTON, int AModifier = 0) {
    ClickAt(PointOn(ANode), AButton, AModifier);
  }
  // The numbers of the selected nodes in selection order.
  std::vector<Integer> Selection() {
    std::vector<Integer> Result;
    for (Integer I = 0; I < Tree->SelectionCount(); ++I)
      for (std::size_t K = 0; K < Nodes.size(); ++K)
        if (Nodes[K] == Tree->Selections(I)) Result.push_back(static_cast<Integer>(K));
    return Result;
  }
  // Walks Nodes and not the selection, so the result ascends by node number whatever the order of
  // focusing.
  std::vector<Integer> Focused() {
    std::vector<Integer> Result;
    for (std::size_t K = 0; K < Nodes.size(); ++K)
      if (Nodes[K]->Focused()) Result.push_back(static_cast<Integer>(K));
    return Result;
  }
  // Builds the selection in the order given, so {4, 1} reads back from Selection() as {4, 1} and
  // not sorted.
  void SelectNodes(std::initializer_list<Integer> ANodes) {
    Tree->ClearSelection();
    for (Integer K : ANodes)
      Tree->Subselect(Nodes[static_cast<std::size_t>(K)]);
  }

  // The nodes carry the addresses of these elements; the values are not used.
  int Data[7] = {};
  TForm* Form = nullptr;
  TTreeView* Tree = nullptr;
  std::vector<TTreeNode*> Nodes;
  TWndMethod Inherited;
  std::vector<TMouseButton> PressesSeen;
  std::vector<TPoint> PopupsAt;
};

using Selected = std::vector<Integer>;

} // namespace

TEST_F(CustomizationTreeView, ALeftPressSelectsWithItsKeysAndFocusesAndTheTreeSeesItToo) {
  Click(4);
  // Ctrl adds to the selection, giving {4, 1} in click order, while Focused() reports the same two
  // nodes as {1, 4}. The next Ctrl click on node 4 takes it out again and leaves {1}.
  Click(1, VK_LBUTTON, VK_CONTROL);
  EXPECT_EQ(Selection(), (Selected{4, 1}));
  EXPECT_EQ(Focused(), (Selected{1, 4}));
  Click(4, VK_LBUTTON, VK_CONTROL);
  EXPECT_EQ(Selection(), (Selected{1}));
  // Left of a leaf's text, where the tree view itself selects nothing.
  const TRect North = Nodes[2]->DisplayRect(true);
  ClickAt(TPoint(North.Left - Tree->Indent() / 2, (North.Top + North.Bottom) / 2), VK_LBUTTON, VK_CONTROL);
  EXPECT_EQ(Selection(), (Selected{1, 2}));
  EXPECT_TRUE(Nodes[2]->Focused());
  // Four clicks give four entries: the handler changes the selection but still lets the left press
  // through to the tree.
  EXPECT_EQ(PressesSeen, (std::vector<TMouseButton>{mbLeft, mbLeft, mbLeft, mbLeft}));
}

TEST_F(CustomizationTreeView, ARightPressOnAnUnselectedNodeSelectsItAloneWhileShiftOrCtrlIsHeld) {
  // Before, Node and After are node numbers. In the second row a Ctrl right click on 6 replaces
  // {4, 1} with {6}, where a left click would have added to it.
  struct Case {
    std::initializer_list<Integer> Before;
    Integer Node;
    int Modifier;
    Selected After;
  } const Cases[] = {
      // (No two presses in a row on one node: they would make a double click.)
      {{}, 3, 0, {3}},
      {{4, 1}, 6, VK_CONTROL, {6}},
      // A selected node keeps the selection as it is.
      {{4, 1}, 1, VK_CONTROL, {4, 1}},
      {{4, 1}, 6, VK_SHIFT, {6}},
      {{4, 1}, 4, 0, {4, 1}},
      {{4, 1}, 6, 0, {6}},
  };
  int Index = 0;
  for (const Case& C : Cases) {
    SCOPED_TRACE(Index++);
    SelectNodes(C.Before);
    // Emptied for each row, so the check below demands exactly one popup per click, at the clicked
    // point in client coordinates.
    PopupsAt.clear();
    Click(C.Node, VK_RBUTTON, C.Modifier);
    EXPECT_EQ(Selection(), C.After);
    EXPECT_TRUE(Nodes[static_cast<std::size_t>(C.Node)]->Focused());
    EXPECT_EQ(PopupsAt, std::vector<TPoint>{PointOn(C.Node)});
  }
  // The tree view never saw the right presses.
  EXPECT_TRUE(PressesSeen.empty());
}

TEST_F(CustomizationTreeView, ARightClickBesideTheItemsOpensNoMenuAndSelectsNothing) {
  SelectNodes({2});
  // Empty is the bottom row, as Queues comes before it with its whole subtree; 30 pixels below its
  // rectangle there is no item.
  const TRect Last = Nodes[6]->DisplayRect(false);
  ClickAt(TPoint(Last.Left + 20, Last.Bottom + 30), VK_RBUTTON);
  EXPECT_TRUE(PopupsAt.empty());
  EXPECT_EQ(Selection(), (Selected{2}));
}

TEST_F(CustomizationTreeView, NodesAreFoundByDataDepthFirstAndTheSelectionReadAsData) {
  TTreeNode* Node = Nodes[0];
  ASSERT_TRUE(gxTreeViewFindNodeByData(Tree, &Data[2], Node));
  EXPECT_EQ(Node, Nodes[2]); // North comes before Level 1, which carries the same data
  ASSERT_TRUE(gxTreeViewFindNodeByData(Tree, &Data[6], Node));
  EXPECT_EQ(Node, Nodes[6]);
  // Node still points at Nodes[6] here, so the null check after it proves that a failed search
  // clears the result.
  EXPECT_FALSE(gxTreeViewFindNodeByData(Tree, &Data[5], Node));
  EXPECT_EQ(Node, nullptr);

  SelectNodes({6, 3, 0});
  auto List = MakeOwned<TList>();
  List->Add(&Data[1]); // kept: the selection's data is appended
  gxTreeViewGetSelection(Tree, List.get());
  ASSERT_EQ(List->Count(), 4);
  EXPECT_EQ(List->Items(1), &Data[6]);
  EXPECT_EQ(List->Items(2), &Data[3]);
  EXPECT_EQ(List->Items(3), &Data[0]);
}

TEST_F(CustomizationTreeView, SettingTheSelectionAsDataSelectsExactlyThoseNodesAndTheFocusFollows) {
  // Before and After are node numbers, but DataIndexes picks elements of Data. Hence {2} gives {2,
  // 5}, both holders of Data[2], and {5} gives nothing.
  struct Case {
    std::initializer_list<Integer> Before;
    std::vector<Integer> DataIndexes;
    Selected After;
  } const Cases[] = {
      {{}, {4, 1}, {1, 4}},
      {{3, 6}, {6, 0}, {6, 0}},
      // Two nodes carry North's data: both are selected.
      {{0}, {2}, {2, 5}},
      // Data of no node selects nothing.
      {{3}, {5}, {}},
      {{3, 6, 4}, {}, {}},
  };
  int Index = 0;
  for (const Case& C : Cases) {
    SCOPED_TRACE(Index++);
    SelectNodes(C.Before);
    // Clears the focus left by SelectNodes, so that Focused() later shows what
    // gxTreeViewSetSelection did.
    for (TTreeNode* Node : Nodes)
      Node->SetFocused(false);
    auto List = MakeOwned<TList>();
    for (Integer K : C.DataIndexes)
      List->Add(&Data[K]);
    gxTreeViewSetSelection(Tree, List.get());
    Selected Got = Selection();
    // The order of selection is not part of the contract here: {6, 0} and {0, 6} both compare as
    // {0, 6}. Want has to be sorted as well because Focused() ascends.
    std::sort(Got.begin(), Got.end());
    Selected Want = C.After;
    std::sort(Want.begin(), Want.end());
    EXPECT_EQ(Got, Want);
    // With an empty list the focus is left unchecked. The row with {5} does get here, and expects
    // no node to have the focus.
    if (!C.DataIndexes.empty()) {
      EXPECT_EQ(Focused(), Want);
    }
    if (Want.empty()) {
      EXPECT_EQ(Tree->Selected(), nullptr);
    }
  }
}
