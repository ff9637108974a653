// The tree view on the headless display: its node model, expanding and choosing nodes by clicks and
// keys (with the events that may refuse), the right click's notification and context popup, multiple
// selection, scrolling and the drawn rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"

namespace {

class TreeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = New<TForm>(Application);
    form->SetPosition(poDesigned);
    form->SetBorderStyle(bsNone);
    form->SetBoundsRect(Bounds(40, 40, 300, 240));
    tree = New<TTreeView>(form);
    tree->SetBoundsRect(Bounds(10, 10, 200, 200));
    tree->SetParent(form);
    // Queues / Sales (North, South) / Support (Level 1) / Empty
    TTreeNodes* n = tree->Items();
    queues = n->AddChild(nullptr, u"Queues");
    sales = n->AddChildObject(queues, u"Sales", &marker);
    n->AddChild(sales, u"North");
    n->AddChild(sales, u"South");
    support = n->AddChild(queues, u"Support");
    n->AddChild(support, u"Level 1");
    empty = n->Add(queues, u"Empty");
  }
  void TearDown() override {
    FreeObject(form);
    Application->ProcessMessages();
  }
  void Show() {
    form->Show();
    tree->SetFocus();
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }
  void Click(TTreeNode* Node, bool OnButton = false, int Button = VK_LBUTTON) {
    TRect r = Node->DisplayRect(true);
    int x = OnButton ? r.Left - tree->Indent() / 2 - 1 : r.Left + 4;
    TPoint p = tree->ClientToScreen(TPoint(x, (r.Top + r.Bottom) / 2));
    KxHeadlessClick(p.X, p.Y, Button);
    Pump();
  }
  void Key(int Vk, int Modifier = 0) {
    KxHeadlessKey(Vk, Modifier);
    Pump();
  }
  TForm* form = nullptr;
  TTreeView* tree = nullptr;
  TTreeNode *queues = nullptr, *sales = nullptr, *support = nullptr, *empty = nullptr;
  int marker = 0;
};

TEST_F(TreeViewTest, NodesKeepTheirOrderLevelsAndData) {
  TTreeNodes* n = tree->Items();
  TTreeNode* first = n->Insert(queues, u"First");
  EXPECT_EQ(n->Count(), 8);
  std::vector<String> order;
  for (TTreeNode* node = n->GetFirstNode(); node; node = node->getNext())
    order.push_back(node->Text());
  EXPECT_EQ(order, (std::vector<String>{u"First", u"Queues", u"Sales", u"North", u"South", u"Support",
                                        u"Level 1", u"Empty"}));
  EXPECT_EQ(n->Item(4)->Text(), u"South");
  EXPECT_EQ(n->Item(4)->AbsoluteIndex(), 4);
  EXPECT_EQ(n->Item(4)->Level(), 2);
  EXPECT_EQ(n->Item(4)->Parent(), sales);
  EXPECT_EQ(sales->Count(), 2);
  EXPECT_EQ(sales->Item(1)->Index(), 1);
  EXPECT_EQ(sales->Data(), &marker);
  EXPECT_EQ(sales->GetFirstChild()->GetNextSibling()->Text(), u"South");
  EXPECT_EQ(empty->Parent(), nullptr);
  EXPECT_EQ(first->getNextSibling(), queues);
  EXPECT_TRUE(sales->HasChildren());
  EXPECT_FALSE(empty->HasChildren());
  EXPECT_THROW(n->Item(8), EListError);
  EXPECT_THROW(sales->Item(2), EListError);

  // Deleting a branch tells OnDeletion of every node in it, and forgets a selection inside it.
  std::vector<String> deleted;
  tree->OnDeletion = [&](TObject*, TTreeNode* Node) { deleted.push_back(Node->Text()); };
  tree->SetSelected(sales->Item(0));
  sales->Delete();
  EXPECT_EQ(deleted, (std::vector<String>{u"North", u"South", u"Sales"}));
  EXPECT_EQ(tree->Selected(), nullptr);
  EXPECT_EQ(n->Count(), 5);
  n->Clear();
  EXPECT_EQ(n->Count(), 0);
  EXPECT_EQ(n->GetFirstNode(), nullptr);
}

TEST_F(TreeViewTest, ClicksAndKeysExpandAndChooseNodesAskingTheEvents) {
  Show();
  std::vector<std::string> events;
  bool allowExpand = true, allowChange = true;
  tree->OnExpanding = [&](TObject*, TTreeNode* Node, bool& Allow) {
    events.push_back("expanding " + StringToUTF8(Node->Text()));
    Allow = allowExpand;
  };
  tree->OnExpanded = [&](TObject*, TTreeNode* Node) {
    events.push_back("expanded " + StringToUTF8(Node->Text()));
  };
  tree->OnCollapsed = [&](TObject*, TTreeNode* Node) {
    events.push_back("collapsed " + StringToUTF8(Node->Text()));
  };
  tree->OnChanging = [&](TObject*, TTreeNode*, bool& Allow) { Allow = allowChange; };
  tree->OnChange = [&](TObject*, TTreeNode* Node) {
    events.push_back("change " + StringToUTF8(Node->Text()));
  };

  EXPECT_TRUE(sales->DisplayRect(true).IsEmpty()); // under a collapsed node
  Click(queues, true);                             // its button
  EXPECT_TRUE(queues->Expanded());
  EXPECT_EQ(tree->Selected(), nullptr);
  allowExpand = false;
  Click(sales, true);
  EXPECT_FALSE(sales->Expanded());
  allowExpand = true;
  Click(sales); // the label
  EXPECT_EQ(tree->Selected(), sales);
  EXPECT_TRUE(sales->Selected());
  Key(VK_RIGHT); // expands
  Key(VK_RIGHT); // to the first child
  EXPECT_EQ(tree->Selected()->Text(), u"North");
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(tree->Selected(), support);
  Key(VK_LEFT); // to the parent
  EXPECT_EQ(tree->Selected(), queues);
  allowChange = false;
  Key(VK_END);
  EXPECT_EQ(tree->Selected(), queues);
  allowChange = true;
  tree->SetSelected(sales->Item(1));
  Key(VK_LEFT);
  Key(VK_LEFT); // collapses Sales
  EXPECT_FALSE(sales->Expanded());
  Click(queues, true); // collapsing over the current node makes Queues current
  EXPECT_EQ(tree->Selected(), queues);
  EXPECT_EQ(events, (std::vector<std::string>{"expanding Queues", "expanded Queues", "expanding Sales",
                                              "change Sales", "expanding Sales", "expanded Sales",
                                              "change North", "change South", "change Support",
                                              "change Queues", "change South", "change Sales",
                                              "collapsed Sales", "change Queues", "collapsed Queues"}));
}

TEST_F(TreeViewTest, RightClickNotifiesAndAsksForTheContextPopup) {
  tree->SetRightClickSelect(true);
  queues->Expand(false);
  Show();
  std::vector<UINT> notes;
  TWndMethod old = tree->WindowProc();
  tree->SetWindowProc([&](TMessage& M) {
    if (M.Msg == CN_NOTIFY) notes.push_back(reinterpret_cast<NMHDR*>(M.LParam)->code);
    old(M);
  });
  TPoint popupAt(-1, -1);
  tree->OnContextPopup = [&](TObject*, TPoint MousePos, bool& Handled) {
    popupAt = MousePos;
    Handled = true;
  };
  Click(support, false, VK_RBUTTON);
  EXPECT_EQ(notes, std::vector<UINT>{NM_RCLICK});
  EXPECT_EQ(tree->Selected(), support);
  TRect r = support->DisplayRect(true);
  EXPECT_EQ(popupAt, TPoint(r.Left + 4, (r.Top + r.Bottom) / 2));
  tree->SetWindowProc(old);
}

TEST_F(TreeViewTest, MultiSelectKeepsTheSelectionOrderWithCtrlAndShift) {
  tree->SetMultiSelect(true);
  tree->FullExpand();
  Show();
  Click(support);
  KxHeadlessKeyDown(VK_CONTROL);
  Click(sales);
  Click(empty);
  Click(sales); // off again
  KxHeadlessKeyUp(VK_CONTROL);
  ASSERT_EQ(tree->SelectionCount(), 2);
  EXPECT_EQ(tree->Selections(0), support);
  EXPECT_EQ(tree->Selections(1), empty);
  Click(support);
  KxHeadlessKeyDown(VK_SHIFT);
  Click(sales);
  KxHeadlessKeyUp(VK_SHIFT);
  std::vector<String> chosen;
  for (int i = 0; i < tree->SelectionCount(); ++i)
    chosen.push_back(tree->Selections(i)->Text());
  EXPECT_EQ(chosen, (std::vector<String>{u"Sales", u"North", u"South", u"Support"}));
  formstest::Owned<TList> list = formstest::Make<TList>();
  EXPECT_EQ(tree->GetSelections(list.get()), sales);
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(list->Items(3), support);
}

TEST_F(TreeViewTest, ScrollsToTheCurrentNodeAndByTheWheel) {
  tree->Items()->BeginUpdate();
  for (int i = 0; i < 40; ++i)
    tree->Items()->AddChild(empty, u"Line " + IntToStr(i));
  tree->Items()->EndUpdate();
  tree->FullExpand();
  Show();
  tree->SetSelected(queues);
  Key(VK_END);
  EXPECT_EQ(tree->Selected()->Text(), u"Line 39");
  TRect r = tree->Selected()->DisplayRect(false);
  EXPECT_GT(tree->ScrollPos(), 0);
  EXPECT_LE(r.Bottom, tree->ClientHeight());
  EXPECT_GE(r.Top, 0);
  TPoint p = tree->ClientToScreen(TPoint(50, 50));
  KxHeadlessWheel(p.X, p.Y, 100 * WHEEL_DELTA);
  Pump();
  EXPECT_EQ(tree->ScrollPos(), 0);
  EXPECT_EQ(tree->TopItem(), queues);
}

TEST_F(TreeViewTest, DrawsButtonsLinesAndTheSelection) {
  queues->Expand(false);
  tree->SetSelected(support);
  Show();
  auto pixel = [&](int X, int Y) {
    TPoint p = tree->ClientToScreen(TPoint(X, Y)), o = form->ClientToScreen(TPoint(0, 0));
    p.X -= o.X;
    p.Y -= o.Y;
    return static_cast<TColor>(KxHeadlessWindowPixel(form->Handle(), p.X, p.Y));
  };
  TRect text = support->DisplayRect(true);
  EXPECT_EQ(pixel(text.Left + 1, text.Top + 2), ColorToRGB(clHighlight));
  // Sales is collapsed: a plus (the vertical stroke shows); Queues is expanded: a minus.
  auto stroke = [&](TTreeNode* Node) {
    TRect r = Node->DisplayRect(true);
    int cx = r.Left - tree->Indent() + tree->Indent() / 2, mid = (r.Top + r.Bottom) / 2;
    if (tree->Images()) cx -= tree->Images()->Width() + 3;
    return pixel(cx, mid - 2) == ColorToRGB(clWindowText);
  };
  EXPECT_TRUE(stroke(sales));
  EXPECT_FALSE(stroke(queues));
  // Images: ImageIndex normally, SelectedIndex on the selected node.
  auto* images = New<TImageList>(form);
  images->SetSize(16, 16);
  for (TColor c : {clRed, clBlue})
    images->Add(formstest::SolidBitmap(16, 16, c).get(), nullptr);
  tree->SetImages(images);
  for (TTreeNode* node : {sales, support}) {
    node->SetImageIndex(0);
    node->SetSelectedIndex(1);
  }
  Pump();
  auto image = [&](TTreeNode* Node) {
    TRect r = Node->DisplayRect(true);
    return pixel(r.Left - 3 - 8, (r.Top + r.Bottom) / 2);
  };
  EXPECT_EQ(image(sales), clRed);
  EXPECT_EQ(image(support), clBlue);
  text = support->DisplayRect(true);
  // Without the focus the selection is grey, or hidden.
  auto* other = New<TTreeView>(form);
  other->SetBoundsRect(Bounds(220, 10, 50, 50));
  other->SetParent(form);
  other->SetFocus();
  tree->SetHideSelection(false);
  Pump();
  EXPECT_EQ(pixel(text.Left + 1, text.Top + 2), ColorToRGB(clBtnFace));
  tree->SetHideSelection(true);
  Pump();
  EXPECT_EQ(pixel(text.Left + 1, text.Top + 2), ColorToRGB(clWindow));
}

} // namespace
