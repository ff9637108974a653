// The tree view on the headless display: its node model, expanding and choosing nodes by clicks and
// keys (with the events that may refuse), the right click's notification and context popup, multiple
// selection, scrolling and the drawn rows; custom drawing at its stages, sorting, the tips over
// cut-off labels, and editing a node in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"
#include "tests/support/GoldenImage.h"

namespace {

// Fixture that builds a fresh form with one tree of seven nodes for each test, not yet shown and
// with Queues collapsed. Tests drive it through screen-level clicks and keys, and each helper
// pumps the message queue so that the effects are in place before the next expectation.
class TreeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = New<TForm>(Application);
    form->SetPosition(poDesigned);
    form->SetBorderStyle(bsNone);
    form->SetBoundsRect(Bounds(40, 40, 300, 240));
    // The form owns the tree, so freeing the form in TearDown frees the tree and its nodes with
    // it.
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
    // Add takes a sibling, not a parent: Empty becomes a second root node beside Queues, where
    // AddChild would have put it underneath.
    empty = n->Add(queues, u"Empty");
  }
  // Freeing comes first, then the pump, so that messages left over from the dying windows are
  // handled here and not in the next test.
  void TearDown() override {
    FreeObject(form);
    Application->ProcessMessages();
  }
  // Focus is set only once the form is showing, and the pump lets the first painting and focus
  // messages finish. Tests that send keys rely on the tree having the focus from here.
  void Show() {
    form->Show();
    tree->SetFocus();
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }
  // Aims at a node the way a user would. The node must be visible, since DisplayRect gives an
  // empty rectangle under a collapsed parent. The button lies half an indent left of the label,
  // which holds only while the tree has no image list, because images push the label further
  // right.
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
  // Borrowed pointers into the tree's nodes. Once a test deletes a node or clears the tree, the
  // matching pointer must not be used again.
  TTreeNode *queues = nullptr, *sales = nullptr, *support = nullptr, *empty = nullptr;
  // Only its address matters: it is the data attached to Sales, to be compared by pointer.
  int marker = 0;
};

TEST_F(TreeViewTest, NodesKeepTheirOrderLevelsAndData) {
  TTreeNodes* n = tree->Items();
  // Insert puts the new node in front of the one given, at the same level, so First takes absolute
  // index 0 and moves the other seven along by one.
  TTreeNode* first = n->Insert(queues, u"First");
  EXPECT_EQ(n->Count(), 8);
  std::vector<String> order;
  // getNext walks depth first, parent before children, and goes into collapsed branches too, as
  // nothing has been expanded here.
  for (TTreeNode* node = n->GetFirstNode(); node; node = node->getNext())
    order.push_back(node->Text());
  EXPECT_EQ(order, (std::vector<String>{u"First", u"Queues", u"Sales", u"North", u"South", u"Support",
                                        u"Level 1", u"Empty"}));
  // Counting from 0: First, Queues, Sales, North, South. South is therefore item 4, and its level
  // is 2 because Queues is level 0 and Sales level 1.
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
  // Valid indexes end at Count() - 1, so with eight nodes 8 is the first bad one, and with two
  // children 2 is.
  EXPECT_THROW(n->Item(8), EListError);
  EXPECT_THROW(sales->Item(2), EListError);

  // Deleting a branch tells OnDeletion of every node in it, and forgets a selection inside it.
  std::vector<String> deleted;
  tree->OnDeletion = [&](TObject*, TTreeNode* Node) { deleted.push_back(Node->Text()); };
  // The selection is put on North, inside the branch about to go, so that the deletion has to drop
  // it.
  tree->SetSelected(sales->Item(0));
  sales->Delete();
  // Children are reported before their parent, so a handler still sees a whole parent while its
  // children go. Three of the eight nodes leave, hence the count of 5 below.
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
  // This handler logs nothing. A refusal shows only as a missing "change" entry and an unmoved
  // selection.
  tree->OnChanging = [&](TObject*, TTreeNode*, bool& Allow) { Allow = allowChange; };
  tree->OnChange = [&](TObject*, TTreeNode* Node) {
    events.push_back("change " + StringToUTF8(Node->Text()));
  };

  EXPECT_TRUE(sales->DisplayRect(true).IsEmpty()); // under a collapsed node
  Click(queues, true);                             // its button
  EXPECT_TRUE(queues->Expanded());
  EXPECT_EQ(tree->Selected(), nullptr);
  // The refused expansion still logs "expanding Sales", but no "expanded Sales" follows it. That
  // is why "expanding Sales" stands twice in the list at the end.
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
  // From North the first press reaches South and the second Support, the next visible row,
  // although it is one level up.
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(tree->Selected(), support);
  // Support has a child but is collapsed, so there is nothing to close and Left moves to the
  // parent instead.
  Key(VK_LEFT); // to the parent
  EXPECT_EQ(tree->Selected(), queues);
  allowChange = false;
  // End would move to Empty, the last visible row. OnChanging refuses, so Queues stays current and
  // no change is logged.
  Key(VK_END);
  EXPECT_EQ(tree->Selected(), queues);
  allowChange = true;
  tree->SetSelected(sales->Item(1));
  // South has no children, so the first Left moves up to Sales. The second finds Sales expanded
  // and collapses it without moving.
  Key(VK_LEFT);
  Key(VK_LEFT); // collapses Sales
  EXPECT_FALSE(sales->Expanded());
  Click(queues, true); // collapsing over the current node makes Queues current
  EXPECT_EQ(tree->Selected(), queues);
  // The order inside the pairs counts as well: on the last click "change Queues" comes before
  // "collapsed Queues", so the selection has already left the hidden branch when OnCollapsed runs.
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
  // Listens in front of the tree's own window procedure and passes every message on. The message
  // is tested before LParam is read, as only for CN_NOTIFY does it point to an NMHDR. Custom draw
  // notifications are left out because painting sends them at times the test does not control.
  tree->SetWindowProc([&](TMessage& M) {
    if (M.Msg == CN_NOTIFY && reinterpret_cast<NMHDR*>(M.LParam)->code != NM_CUSTOMDRAW)
      notes.push_back(reinterpret_cast<NMHDR*>(M.LParam)->code);
    old(M);
  });
  // Starts outside the client area, so a handler that never ran cannot pass for a right answer.
  TPoint popupAt(-1, -1);
  int popups = 0;
  tree->OnContextPopup = [&](TObject*, TPoint MousePos, bool& Handled) {
    popupAt = MousePos;
    ++popups;
    Handled = true;
  };
  Click(support, false, VK_RBUTTON);
  EXPECT_EQ(notes, std::vector<UINT>{NM_RCLICK});
  EXPECT_EQ(popups, 1) << "the release asks once, through NM_RCLICK";
  EXPECT_EQ(tree->Selected(), support);
  TRect r = support->DisplayRect(true);
  // MousePos arrives in the tree's client coordinates, so it equals the point Click aimed at
  // before turning it into screen coordinates.
  EXPECT_EQ(popupAt, TPoint(r.Left + 4, (r.Top + r.Bottom) / 2));
  // The replacement refers to locals of this test, and the tree still receives messages in
  // TearDown after they are gone, so the old procedure must go back first.
  tree->SetWindowProc(old);
}

TEST_F(TreeViewTest, MultiSelectKeepsTheSelectionOrderWithCtrlAndShift) {
  tree->SetMultiSelect(true);
  // With every branch open, the Shift range further down has North and South as visible rows to
  // take in.
  tree->FullExpand();
  Show();
  Click(support);
  KxHeadlessKeyDown(VK_CONTROL);
  // With Ctrl held each click toggles one node: Support, then Support and Sales, then Empty joins,
  // then Sales drops out, which leaves two.
  Click(sales);
  Click(empty);
  Click(sales); // off again
  KxHeadlessKeyUp(VK_CONTROL);
  ASSERT_EQ(tree->SelectionCount(), 2);
  EXPECT_EQ(tree->Selections(0), support);
  EXPECT_EQ(tree->Selections(1), empty);
  // A plain click throws away the earlier selection and makes Support the anchor from which the
  // Shift click extends.
  Click(support);
  KxHeadlessKeyDown(VK_SHIFT);
  Click(sales);
  KxHeadlessKeyUp(VK_SHIFT);
  std::vector<String> chosen;
  for (int i = 0; i < tree->SelectionCount(); ++i)
    chosen.push_back(tree->Selections(i)->Text());
  // The range was made upwards, from Support to Sales, yet it is listed from the top down. Level 1
  // lies below Support and stays out.
  EXPECT_EQ(chosen, (std::vector<String>{u"Sales", u"North", u"South", u"Support"}));
  formstest::Owned<TList> list = formstest::Make<TList>();
  EXPECT_EQ(tree->GetSelections(list.get()), sales);
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(list->Items(3), support);
}

// With automatic dragging the press still selects and focuses: a click chooses a node and a button
// still expands, and a drag begins only past the threshold, from the node pressed, which the drag carries.
TEST_F(TreeViewTest, WithAutomaticDraggingAPressSelectsAndADragStartsFromTheNodePressed) {
  tree->SetDragMode(dmAutomatic);
  tree->FullExpand();
  auto* target = New<TButton>(form); // focused first, and where the drag goes
  target->SetBoundsRect(Bounds(220, 10, 70, 200));
  target->SetParent(form);
  std::vector<String> started, dropped;
  // Records what is selected at the moment the drag starts, which proves that the press had
  // already selected its node by then.
  tree->OnStartDrag = [&](TObject*, TDragObject*&) {
    started.push_back(tree->Selected() ? tree->Selected()->Text() : u"-");
  };
  // Without an accepting answer here the drop would not reach OnDragDrop.
  target->OnDragOver = [](TObject*, TObject*, Integer, Integer, TDragState, bool& Accept) { Accept = true; };
  target->OnDragDrop = [&](TObject*, TObject* Source, Integer, Integer) {
    dropped.push_back(Source == tree && tree->Selected() ? tree->Selected()->Text() : u"?");
  };
  Show();
  // The focus starts on the button, so the later check that the tree has it can only succeed
  // through the press.
  target->SetFocus();
  Pump();
  Click(support);
  EXPECT_EQ(tree->Selected(), support);
  EXPECT_TRUE(tree->Focused());
  // FullExpand left Sales open, so a press on its button has to collapse it, and no drag may start
  // from that.
  Click(sales, true);
  EXPECT_FALSE(sales->Expanded());
  EXPECT_TRUE(started.empty());
  // A press moved less than the threshold and let go is a click.
  const auto At = [&](TTreeNode* Node) {
    const TRect r = Node->DisplayRect(true);
    return tree->ClientToScreen(TPoint(r.Left + 4, (r.Top + r.Bottom) / 2));
  };
  TPoint p = At(empty);
  KxHeadlessDrag(p.X, p.Y, p.X + 2, p.Y + 1, 2);
  Pump();
  EXPECT_EQ(tree->Selected(), empty);
  EXPECT_TRUE(started.empty());
  // Pressed on Queues and dragged onto the panel: the drag carries Queues.
  p = At(queues);
  // A point well inside the button, which is 70 wide and 200 high, so the release surely lands on
  // the target.
  const TPoint q = target->ClientToScreen(TPoint(30, 100));
  KxHeadlessDrag(p.X, p.Y, q.X, q.Y, 6);
  Pump();
  EXPECT_EQ(started, std::vector<String>{u"Queues"});
  EXPECT_EQ(dropped, std::vector<String>{u"Queues"});
  EXPECT_FALSE(tree->Dragging());
}

TEST_F(TreeViewTest, ScrollsToTheCurrentNodeAndByTheWheel) {
  // Holds back updates while forty nodes are added, and must be paired with EndUpdate before
  // anything is measured.
  tree->Items()->BeginUpdate();
  for (int i = 0; i < 40; ++i)
    tree->Items()->AddChild(empty, u"Line " + IntToStr(i));
  tree->Items()->EndUpdate();
  tree->FullExpand();
  Show();
  tree->SetSelected(queues);
  Key(VK_END);
  EXPECT_EQ(tree->Selected()->Text(), u"Line 39");
  // The whole row, not just the label, must lie within the client area: scrolling to the node may
  // not leave it cut off at the bottom.
  TRect r = tree->Selected()->DisplayRect(false);
  EXPECT_GT(tree->ScrollPos(), 0);
  EXPECT_LE(r.Bottom, tree->ClientHeight());
  EXPECT_GE(r.Top, 0);
  TPoint p = tree->ClientToScreen(TPoint(50, 50));
  // A positive delta scrolls up. A hundred notches are far more than the list is long, so the
  // position has to stop at 0 and not run past it.
  KxHeadlessWheel(p.X, p.Y, 100 * WHEEL_DELTA);
  Pump();
  EXPECT_EQ(tree->ScrollPos(), 0);
  EXPECT_EQ(tree->TopItem(), queues);
}

TEST_F(TreeViewTest, DrawsButtonsLinesAndTheSelection) {
  queues->Expand(false);
  tree->SetSelected(support);
  Show();
  // Reads a pixel given in the tree's client coordinates. The image belongs to the form, so the
  // point goes through screen coordinates and then has the form's client origin taken off.
  auto pixel = [&](int X, int Y) {
    TPoint p = tree->ClientToScreen(TPoint(X, Y)), o = form->ClientToScreen(TPoint(0, 0));
    p.X -= o.X;
    p.Y -= o.Y;
    return static_cast<TColor>(KxHeadlessWindowPixel(form->Handle(), p.X, p.Y));
  };
  TRect text = support->DisplayRect(true);
  // Just inside the label's corner, where the background shows and not a letter.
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
  // The order sets the indexes used below: red is image 0, blue is image 1.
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
    // The middle of the image: 3 pixels of gap, then half of its 16. With a label at 60 the image
    // spans 41 to 57 and the probe reads 49.
    return pixel(r.Left - 3 - 8, (r.Top + r.Bottom) / 2);
  };
  EXPECT_EQ(image(sales), clRed);
  EXPECT_EQ(image(support), clBlue);
  // The images have moved the label to the right, so the rectangle measured before is out of date.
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

// Lists the texts of one level only, in sibling order: the children of Parent, or the root nodes
// of Nodes when Parent is null.
std::vector<String> Texts(TTreeNode* Parent, TTreeNodes* Nodes) {
  std::vector<String> texts;
  for (TTreeNode* n = Parent ? Parent->GetFirstChild() : Nodes->GetFirstNode(); n; n = n->GetNextSibling())
    texts.push_back(n->Text());
  return texts;
}

TEST_F(TreeViewTest, CustomDrawingChangesTheRowsItsHandlersAsk) {
  queues->Expand(false);
  auto* images = New<TImageList>(form);
  images->SetSize(16, 16);
  images->Add(formstest::SolidBitmap(16, 16, clRed).get(), nullptr);
  tree->SetImages(images);
  for (TTreeNode* node : {sales, support})
    node->SetImageIndex(0);
  std::vector<std::string> stages;
  // Indexed directly by TCustomDrawStage, so the names must stand in the order of that
  // enumeration.
  const char* kStage[] = {"pre-paint", "post-paint", "pre-erase", "post-erase"};
  tree->OnAdvancedCustomDraw = [&](TCustomTreeView*, const TRect&, TCustomDrawStage Stage, bool&) {
    stages.push_back(kStage[Stage]);
  };
  std::vector<std::string> itemStages;
  tree->OnAdvancedCustomDrawItem = [&](TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State,
                                       TCustomDrawStage Stage, bool& PaintImages, bool& DefaultDraw) {
    itemStages.push_back(StringToUTF8(Node->Text()) + " " + kStage[Stage] +
                         (State.Contains(cdsSelected) ? " selected" : ""));
    // Sales is also the selected node, so this shows that colours set at pre-paint replace the
    // highlight. The canvas has to be changed at this stage, before the row's own drawing uses it.
    if (Node == sales && Stage == cdPrePaint) { // new label colours, no image
      Sender->Canvas()->Brush()->SetColor(clYellow);
      Sender->Canvas()->Font()->SetColor(clRed);
      PaintImages = false;
    }
    if (Node == support && Stage == cdPostPaint) { // a mark over the finished row
      TRect r = Node->DisplayRect(false);
      Sender->Canvas()->Brush()->SetColor(clLime);
      // The mark covers the last 6 pixels of the row's width and the top 4 of its height; the
      // probe at Right - 3, Top + 1 falls inside it.
      Sender->Canvas()->FillRect(TRect(r.Right - 6, r.Top, r.Right, r.Top + 4));
    }
    // Refused for Empty at pre-paint alone. The row then stays blank, and the item's post-paint
    // call does not come either, as the expected list shows.
    DefaultDraw = Node != empty || Stage != cdPrePaint; // Empty draws nothing itself
  };
  tree->SetSelected(sales);
  Show();
  auto pixel = [&](int X, int Y) {
    TPoint p = tree->ClientToScreen(TPoint(X, Y)), o = form->ClientToScreen(TPoint(0, 0));
    return static_cast<TColor>(KxHeadlessWindowPixel(form->Handle(), p.X - o.X, p.Y - o.Y));
  };
  // The handler's colours win over the selection's.
  TRect label = sales->DisplayRect(true);
  EXPECT_EQ(pixel(label.Left + 1, label.Top + 1), clYellow);
  // Searches the whole label, since where the letters fall depends on the font. The limits accept
  // a nearly pure red and shut out yellow, whose green is high.
  bool red = false; // a glyph's inside (the edges blend with the yellow)
  for (int x = label.Left; x < label.Right; ++x)
    for (int y = label.Top; y < label.Bottom; ++y) {
      const TColor c = pixel(x, y);
      red = red || (GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60);
    }
  EXPECT_TRUE(red) << "the text in the handler's font colour";
  auto imageShows = [&](TTreeNode* Node) {
    TRect r = Node->DisplayRect(true);
    return pixel(r.Left - 3 - 8, (r.Top + r.Bottom) / 2) == clRed;
  };
  EXPECT_FALSE(imageShows(sales));
  EXPECT_TRUE(imageShows(support));
  TRect row = support->DisplayRect(false);
  EXPECT_EQ(pixel(row.Right - 3, row.Top + 1), clLime);
  label = empty->DisplayRect(true);
  for (int x = label.Left; x < label.Right; ++x)
    EXPECT_EQ(pixel(x, (label.Top + label.Bottom) / 2), ColorToRGB(clWindow)) << "Empty was not drawn";

  // Showing the form may have painted any number of times, so the logs are emptied to hold exactly
  // the one repaint that follows.
  stages.clear();
  itemStages.clear();
  tree->Repaint();
  Pump();
  EXPECT_EQ(stages, (std::vector<std::string>{"pre-erase", "post-erase", "pre-paint", "post-paint"}));
  EXPECT_EQ(itemStages,
            (std::vector<std::string>{"Queues pre-paint", "Queues post-paint", "Sales pre-paint selected",
                                      "Sales post-paint selected", "Support pre-paint", "Support post-paint",
                                      "Empty pre-paint"}));

  // The plain events see the pre-paint only; refusing the default there leaves the rows undrawn.
  tree->OnAdvancedCustomDraw = nullptr;
  tree->OnAdvancedCustomDrawItem = nullptr;
  int items = 0;
  tree->OnCustomDrawItem = [&](TCustomTreeView*, TTreeNode*, TCustomDrawState, bool&) { ++items; };
  // Refusing the default for the whole control skips the rows altogether, so the item event must
  // not be called even once.
  tree->OnCustomDraw = [&](TCustomTreeView*, const TRect&, bool& DefaultDraw) { DefaultDraw = false; };
  tree->Repaint();
  Pump();
  EXPECT_EQ(items, 0);
  label = queues->DisplayRect(true);
  for (int x = label.Left; x < label.Right; ++x)
    EXPECT_EQ(pixel(x, (label.Top + label.Bottom) / 2), ColorToRGB(clWindow)) << "no row was drawn";
  tree->OnCustomDraw = nullptr;
  tree->Repaint();
  Pump();
  // One call for each visible row: Queues, Sales, Support and Empty. A call at post-paint as well
  // would have made it eight.
  EXPECT_EQ(items, 4);
}

TEST_F(TreeViewTest, SortsByTheCompareEventTheCallbackOrTheText) {
  TTreeNodes* n = tree->Items();
  // Lower case on purpose: comparing character codes would put "east" after "South", while
  // ignoring case puts it first.
  n->AddChild(sales, u"east");
  // Without OnCompare, AlphaSort orders by text without regard to case, every level with ARecurse.
  tree->AlphaSort();
  EXPECT_EQ(Texts(nullptr, n), (std::vector<String>{u"Empty", u"Queues"}));
  EXPECT_EQ(Texts(sales, n), (std::vector<String>{u"east", u"North", u"South"}));
  // OnCompare decides, with the caller's data; equal nodes keep their order.
  std::vector<LPARAM> data;
  tree->OnCompare = [&](TObject*, TTreeNode* A, TTreeNode* B, LPARAM Data, Integer& Compare) {
    data.push_back(Data);
    // A negative result puts A first. North and South both have five letters and compare as 0, so
    // they keep their order, and "east" with four goes last.
    Compare = Length(B->Text()) - Length(A->Text()); // longest first
  };
  // A null callback hands the comparing to OnCompare, and 42 has to arrive there unchanged as
  // Data.
  sales->CustomSort(nullptr, 42);
  EXPECT_EQ(Texts(sales, n), (std::vector<String>{u"North", u"South", u"east"}));
  EXPECT_FALSE(data.empty());
  EXPECT_EQ(data.front(), 42);
  // Longest first would have put Support before Sales, so the unchanged order shows that only the
  // children of Sales were sorted.
  EXPECT_EQ(Texts(queues, n), (std::vector<String>{u"Sales", u"Support"})) << "not recursive";
  // A callback of the caller's, through the view's message as well.
  auto reversed = [](LPARAM A, LPARAM B, LPARAM) -> int {
    return AnsiCompareText(reinterpret_cast<TTreeNode*>(B)->Text(), reinterpret_cast<TTreeNode*>(A)->Text());
  };
  tree->CustomSort(reversed, 0, true);
  EXPECT_EQ(Texts(sales, n), (std::vector<String>{u"South", u"North", u"east"}));
  EXPECT_EQ(Texts(queues, n), (std::vector<String>{u"Support", u"Sales"}));
  TVSORTCB sort{sales->ItemId(), reversed, 0};
  // With OnCompare gone the plain sort message falls back to the text, ascending. The callback
  // message after it brings back the reversed order, so each message visibly changes the list.
  tree->OnCompare = nullptr;
  SendMessageW(tree->Handle(), TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(sales->ItemId()));
  EXPECT_EQ(Texts(sales, n), (std::vector<String>{u"east", u"North", u"South"}));
  SendMessageW(tree->Handle(), TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
  EXPECT_EQ(Texts(sales, n), (std::vector<String>{u"South", u"North", u"east"}));

  // A sorting type by text keeps new and renamed nodes in place; by data, changed data with OnCompare.
  tree->SetSortType(stText);
  EXPECT_EQ(Texts(sales, n), (std::vector<String>{u"east", u"North", u"South"}));
  n->AddChild(sales, u"Middle");
  // Asked to go in front of the first child, yet West ends up last: under stText the sort order
  // overrules the requested position.
  n->Insert(sales->GetFirstChild(), u"West");
  EXPECT_EQ(Texts(sales, n), (std::vector<String>{u"east", u"Middle", u"North", u"South", u"West"}));
  // The first child is "east". Renaming it must move it behind West at once, with no call to sort.
  sales->GetFirstChild()->SetText(u"Zenith");
  EXPECT_EQ(Texts(sales, n).back(), u"Zenith");
  tree->SetSortType(stData);
  tree->OnCompare = [](TObject*, TTreeNode* A, TTreeNode* B, LPARAM, Integer& Compare) {
    Compare = static_cast<Integer>(reinterpret_cast<std::intptr_t>(A->Data()) -
                                   reinterpret_cast<std::intptr_t>(B->Data()));
  };
  TTreeNode* zenith = sales->GetLastChild();
  // The other children of Sales have null data, which compares as 0, so -1 brings Zenith from the
  // last place to the first.
  zenith->SetData(reinterpret_cast<Pointer>(std::intptr_t{-1}));
  EXPECT_EQ(sales->GetFirstChild(), zenith);
  // The seven nodes of the fixture plus east, Middle and West: sorting neither loses nor doubles a
  // node.
  EXPECT_EQ(n->Count(), 10);
}

// Tips over cut-off labels, on the fake clock.
class TreeViewTipTest : public TreeViewTest {
 protected:
  void SetUp() override {
    // The fake clock goes in before the form and tree exist, so no timing of theirs starts on the
    // real one.
    SetClock(&clock);
    TreeViewTest::SetUp();
    // At 80 pixels the long label is cut off, while a short one such as Empty still fits.
    tree->SetWidth(80);
    longNode = tree->Items()->Add(nullptr, u"A label far too long for the view");
  }
  void TearDown() override {
    // Takes the mouse off the form, which starts at 40, 40, before the windows under it are
    // destroyed.
    KxHeadlessMouseMove(0, 0);
    TreeViewTest::TearDown();
  }
  void HoverLabel(TTreeNode* Node) {
    TRect r = Node->DisplayRect(true);
    TPoint p = tree->ClientToScreen(TPoint(r.Left + 3, (r.Top + r.Bottom) / 2));
    KxHeadlessMouseMove(p.X, p.Y);
    Pump();
  }
  // The tip may not exist yet, or may exist without a window, so both are checked before its
  // handle is used.
  bool TipShows() {
    THintWindow* tip = tree->InfoTip();
    return tip && tip->HandleAllocated() && IsWindowVisible(tip->Handle());
  }
  TFakeClock clock;
  TTreeNode* longNode = nullptr;
};

TEST_F(TreeViewTipTest, ShowsTheWholeTextOverACutOffLabelAfterThePause) {
  Show();
  HoverLabel(longNode);
  // Stops one tick short of the pause; the single tick after it must bring the tip, which pins the
  // limit exactly.
  clock.Advance(Application->HintPause() - 1);
  Pump();
  EXPECT_FALSE(TipShows()) << "not before the pause";
  clock.Advance(1);
  Pump();
  ASSERT_TRUE(TipShows());
  EXPECT_EQ(tree->InfoTip()->Caption(), longNode->Text());
  TRect label = longNode->DisplayRect(true);
  EXPECT_EQ(tree->InfoTip()->BoundsRect().TopLeft(), tree->ClientToScreen(label.TopLeft()))
      << "over the label";
  // This point is now under the tip itself. If the tip caught the mouse, the tree would take it as
  // leaving the label and hide the tip again.
  TPoint inside = tree->ClientToScreen(TPoint(label.Left + 5, label.Top + 3));
  KxHeadlessMouseMove(inside.X, inside.Y); // the tip lets the mouse through to the label
  Pump();
  EXPECT_TRUE(TipShows());
  HoverLabel(empty); // a label that shows whole
  EXPECT_FALSE(TipShows());
  // Waits out a full pause over the short label, so a tip that was merely late would be noticed.
  clock.Advance(Application->HintPause());
  Pump();
  EXPECT_FALSE(TipShows());

  // The parent may change the text; an empty text shows no tip.
  String answer = u"Another text";
  TWndMethod old = tree->WindowProc();
  tree->SetWindowProc([&](TMessage& M) {
    // The cast alone reads nothing. LParam is followed only after the message is known to be
    // CN_NOTIFY, since other messages carry something else there.
    auto* tip = reinterpret_cast<NMTVGETINFOTIPW*>(M.LParam);
    if (M.Msg == CN_NOTIFY && tip->hdr.code == TVN_GETINFOTIPW) {
      EXPECT_EQ(String(tip->pszText), longNode->Text());
      EXPECT_EQ(tree->Items()->GetNode(tip->hItem), longNode);
      // One more than the size copies the closing null too, so the empty answer cuts the text to
      // nothing instead of leaving the label's text in place.
      std::copy_n(answer.c_str(), answer.size() + 1, tip->pszText);
      return;
    }
    old(M);
  });
  for (const String& text : {String(u"Another text"), String()}) {
    answer = text;
    // Leaving for a short label first ends any tip from before, so the move onto the long one
    // starts a new pause.
    HoverLabel(empty);
    HoverLabel(longNode);
    clock.Advance(Application->HintPause());
    Pump();
    EXPECT_EQ(TipShows(), !text.empty());
    if (!text.empty()) {
      EXPECT_EQ(tree->InfoTip()->Caption(), text);
    }
  }
  // The replacement refers to answer and old, which end with this test, so it must not outlive
  // them.
  tree->SetWindowProc(old);

  // A click hides the tip; with ToolTips off none shows.
  HoverLabel(empty);
  HoverLabel(longNode);
  clock.Advance(Application->HintPause());
  Pump();
  ASSERT_TRUE(TipShows());
  TPoint p = tree->ClientToScreen(longNode->DisplayRect(true).TopLeft());
  KxHeadlessClick(p.X + 3, p.Y + 3);
  Pump();
  EXPECT_FALSE(TipShows());
  tree->SetToolTips(false);
  HoverLabel(empty);
  HoverLabel(longNode);
  clock.Advance(Application->HintPause());
  Pump();
  EXPECT_FALSE(TipShows());
}

// Editing in place, by keys: F2 opens the box over the selected node unless the view refuses; Enter
// (or the focus leaving the box) commits through OnEdited, Esc cancels.
TEST_F(TreeViewTest, F2EditsTheSelectedNodeInPlaceAndEnterEscOrLeavingEndIt) {
  auto* other = New<TTreeView>(form);
  other->SetBoundsRect(Bounds(220, 10, 50, 50));
  other->SetParent(form);
  // Worked by hand: what each way of ending leaves in the node and which events ran.
  enum TEnd { eEnter, eEsc, eLeave };
  struct Case {
    const char* Name;
    bool ReadOnly;
    bool Allow;   // OnEditing's answer
    bool Exclaim; // OnEdited appends '!'
    TEnd End;
    bool Opens; // the box opened on F2
    const char16_t* Text;
    std::vector<std::string> Events;
  };
  // Where the box never opens, End plays no part. ReadOnly expects no events at all, so it refuses
  // before OnEditing is even asked.
  const Case kCases[] = {
      {"Enter commits", false, true, false, eEnter, true, u"Desk", {"editing Support", "edited Desk"}},
      {"OnEdited changes the text",
       false,
       true,
       true,
       eEnter,
       true,
       u"Desk!",
       {"editing Support", "edited Desk"}},
      {"Esc cancels", false, true, false, eEsc, true, u"Support", {"editing Support", "cancel Support"}},
      {"leaving commits", false, true, false, eLeave, true, u"Desk", {"editing Support", "edited Desk"}},
      {"OnEditing refuses", false, false, false, eEnter, false, u"Support", {"editing Support"}},
      {"ReadOnly", true, true, false, eEnter, false, u"Support", {}},
  };
  queues->Expand(false);
  Show();
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    // Undoes the case before: its text, and the focus that "leaving commits" gave away, without
    // which F2 would not reach the tree.
    support->SetText(u"Support");
    tree->SetSelected(support);
    tree->SetFocus();
    Pump();
    std::vector<std::string> events;
    tree->SetReadOnly(C.ReadOnly);
    // The handlers refer to this pass's events and case, so they are set anew in each pass before
    // F2 can call them.
    tree->OnEditing = [&](TObject*, TTreeNode* Node, bool& Allow) {
      events.push_back("editing " + StringToUTF8(Node->Text()));
      Allow = C.Allow;
    };
    // The new text comes by reference, and what the handler leaves in S is stored: "Desk" arrives,
    // "Desk!" ends up in the node. Editing is already over by then, so IsEditing is false inside
    // the handler.
    tree->OnEdited = [&](TObject*, TTreeNode* Node, String& S) {
      EXPECT_EQ(Node, support);
      EXPECT_FALSE(tree->IsEditing());
      events.push_back("edited " + StringToUTF8(S));
      if (C.Exclaim) S += u"!";
    };
    tree->OnCancelEdit = [&](TObject*, TTreeNode* Node) {
      events.push_back("cancel " + StringToUTF8(Node->Text()));
    };
    Key(VK_F2);
    EXPECT_EQ(tree->IsEditing(), C.Opens);
    if (C.Opens) {
      // The box holds the whole text, selected: typing replaces it.
      KxHeadlessText(u"Desk");
      Pump();
      if (C.End == eLeave)
        other->SetFocus();
      else
        Key(C.End == eEnter ? VK_RETURN : VK_ESCAPE);
      Pump();
      EXPECT_FALSE(tree->IsEditing());
      // Enter and Esc give the focus back to the tree; when the focus left by itself, it must stay
      // where it went.
      EXPECT_EQ(tree->Focused(), C.End != eLeave);
    }
    EXPECT_EQ(support->Text(), C.Text);
    EXPECT_EQ(events, C.Events);
  }
}

TEST_F(TreeViewTest, EditTextAndEndEditDriveTheEditAndANodeDeletedWhileEditedEndsIt) {
  queues->Expand(false);
  Show();
  std::vector<std::string> events;
  tree->OnEdited = [&](TObject*, TTreeNode*, String& S) { events.push_back("edited " + StringToUTF8(S)); };
  tree->OnCancelEdit = [&](TObject*, TTreeNode*) { events.push_back("cancel"); };
  ASSERT_TRUE(empty->EditText());
  EXPECT_EQ(tree->Selected(), empty);
  EXPECT_TRUE(tree->IsEditing());
  // Another node's edit ends the first one, committed.
  ASSERT_TRUE(sales->EditText());
  EXPECT_EQ(tree->Selected(), sales);
  // True means cancel, so this adds "cancel" and leaves the text of Sales alone.
  sales->EndEdit(true);
  EXPECT_FALSE(tree->IsEditing());
  ASSERT_TRUE(support->EditText());
  // Deleting the node closes its box without either event, which is why the list below ends with
  // the "cancel" from Sales.
  support->Delete();
  EXPECT_FALSE(tree->IsEditing());
  Pump();
  // Nothing was typed for Empty, yet its commit still calls OnEdited, with the unchanged text.
  EXPECT_EQ(events, (std::vector<std::string>{"edited Empty", "cancel"}));
  tree->SetReadOnly(true);
  EXPECT_FALSE(queues->EditText());
}

// The box sits over the label in the view's font, with a thin border and its text selected.
TEST_F(TreeViewTest, TheEditBoxCoversTheNodesLabel) {
  struct Case {
    int Dpi;
    const char* Golden;
  };
  const Case kCases[] = {{96, "tree_view_editing_96.png"}, {144, "tree_view_editing_144.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    // Builds the fixture again for each size, so that scaling starts from unscaled controls and
    // not from the last pass. The framework's own TearDown then frees the last form.
    TearDown();
    SetUp();
    form->SetBoundsRect(Bounds(40, 40, 220, 140));
    tree->SetBoundsRect(Bounds(10, 10, 200, 120));
    // Scales by 144 / 96, that is 1.5, so the tree's width of 200 becomes 300. It comes after the
    // bounds are set, as those are given for 96.
    if (C.Dpi != 96) form->ScaleBy(C.Dpi, 96);
    queues->Expand(false);
    sales->Expand(false);
    Show();
    ASSERT_TRUE(support->EditText());
    KxHeadlessText(u"Support desk");
    Pump();
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(form->Handle()), C.Golden));
    // Cancels the edit once the image has been compared, so no box is open when the form is freed.
    support->EndEdit(true);
  }
}

} // namespace
