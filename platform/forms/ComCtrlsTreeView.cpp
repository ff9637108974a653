// The tree view: nodes kept in the component and drawn by it in rows, one row per node whose parents
// are all expanded, with a vertical scroll bar when the rows exceed the height.
#include <algorithm>
#include <cstdlib>

#include "platform/forms/ComCtrlsInternal.h"
#include "platform/forms/ComCtrlsTreeView.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

using comctrls::CheckIndex;

namespace {
// Identifies the info tip's timer among the window's timers; WMTimer passes on all others.
constexpr UINT_PTR kInfoTipTimer = 1;

// Item handles and item parameters are the node pointers themselves, so no lookup table stands
// between the messages and the nodes.
TTreeNode* NodeOf(LPARAM Param) {
  return reinterpret_cast<TTreeNode*>(Param);
}

// The order of TVM_SORTCHILDREN: the texts, without regard to case.
int CompareNodeTexts(LPARAM lParam1, LPARAM lParam2, LPARAM) {
  return AnsiCompareText(NodeOf(lParam1)->Text(), NodeOf(lParam2)->Text());
}

// The order of AlphaSort and of a sorting type: the view's OnCompare, or the texts without it.
int DefaultTreeViewSort(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
  TTreeNode *node1 = NodeOf(lParam1), *node2 = NodeOf(lParam2);
  // The view is taken from the first node, so both nodes must belong to the same one. A handler
  // that leaves the result untouched reports the two as equal.
  TCustomTreeView* tree = node1->TreeView();
  if (!tree || !tree->OnCompare) return CompareNodeTexts(lParam1, lParam2, lParamSort);
  Integer result = 0;
  tree->OnCompare(tree, node1, node2, lParamSort, result);
  return result;
}

// One dot every second pixel, as the classic tree lines are drawn.
void DottedLine(TCanvas* C, Integer X0, Integer Y0, Integer X1, Integer Y1) {
  HDC dc = C->Handle();
  COLORREF color = ColorToRGB(clGrayText);
  // Serves horizontal and vertical lines only, with both ends included: from 11 to 19 the dots
  // fall on 11, 13, 15, 17 and 19. The start must not lie beyond the end, or nothing is drawn.
  if (Y0 == Y1)
    for (Integer x = X0; x <= X1; x += 2)
      SetPixelV(dc, x, Y0, color);
  else
    for (Integer y = Y0; y <= Y1; y += 2)
      SetPixelV(dc, X0, y, color);
}
} // namespace

// The edit box over a node's label: a thin border, the view's font, Enter and Esc its own.
class TTreeEditBox : public TCustomEdit {
  // The box does not store the text itself: it reports to Tree, which reads the text in
  // EndEditing. Its handlers test FEditNode first, because the box outlives the edit and is used
  // again for the next one.
  KX_CLASS(TTreeEditBox, TCustomEdit)
  KX_MESSAGE_MAP
 public:
  TCustomTreeView* Tree = nullptr;

 protected:
  void CreateParams(TCreateParams& Params) override {
    Inherited::CreateParams(Params);
    Params.Style |= WS_BORDER;
  }
  void Change() override {
    Inherited::Change();
    // The box grows and shrinks with the text typed. StartEditing sets FEditNode before it fills
    // in the text, so that change can place the box too.
    if (Tree && Tree->FEditNode) Tree->PlaceEditBox();
  }
  void CNKeyDown(TMessage& Message) {
    Word key = Message.CharCode();
    if (Tree && Tree->FEditNode && (key == VK_RETURN || key == VK_ESCAPE)) {
      // Enter accepts and Esc cancels. The result of 1 marks the key as handled, so it does not go
      // on to the inherited handling.
      Tree->EndEditing(key == VK_ESCAPE);
      Message.Result = 1;
      return;
    }
    InheritedMessage(TTreeEditBox::StaticClass(), Message);
  }
  void WMGetDlgCode(TMessage& Message) {
    InheritedMessage(TTreeEditBox::StaticClass(), Message);
    // Asks for all keys, so that a dialog's own keyboard handling does not take Enter, Esc or the
    // arrows away from the edit.
    Message.Result |= DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
  }
  void WMKillFocus(TMessage& Message) {
    InheritedMessage(TTreeEditBox::StaticClass(), Message);
    // Leaving the box by a click elsewhere accepts the text. When EndEditing itself hides the box,
    // FEditNode is already null and this does nothing.
    if (Tree && Tree->FEditNode) Tree->EndEditing(false);
  }
};

KX_BEGIN_MESSAGE_MAP(TTreeEditBox)
KX_MESSAGE(CN_KEYDOWN, CNKeyDown)
KX_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
KX_MESSAGE(WM_KILLFOCUS, WMKillFocus)
KX_END_MESSAGE_MAP(TTreeEditBox)

// --- TTreeNode -------------------------------------------------------------------------------------

void TTreeNode::Create(TTreeNodes* AOwner) {
  FOwner = AOwner;
}

void TTreeNode::Destroy() {
  // The tree has already let go of the whole branch (NodeDeleting).
  while (!FChildren.empty()) {
    // Each child is unhooked from its parent and from the node list before it is freed, so its own
    // destruction reaches neither the list being emptied here nor the view.
    TTreeNode* child = FChildren.back();
    FChildren.pop_back();
    child->FParent = nullptr;
    child->FOwner = nullptr;
    child->Free();
  }
  Inherited::Destroy();
}

TCustomTreeView* TTreeNode::TreeView() const {
  return FOwner ? FOwner->FOwner : nullptr;
}

std::vector<TTreeNode*>& TTreeNode::Siblings() const {
  // A node without a parent needs a node list for this, so callers check FOwner before asking.
  return FParent ? FParent->FChildren : FOwner->FRoots;
}

void TTreeNode::Delete() {
  if (FOwner) FOwner->Delete(this);
}

void TTreeNode::DeleteChildren() {
  TCustomTreeView* tree = TreeView();
  while (!FChildren.empty())
    FChildren.back()->Delete();
  if (tree) tree->LayoutChanged();
}

void TTreeNode::SetText(const String& Value) {
  FText = Value;
  if (TCustomTreeView* tree = TreeView()) {
    // Sorting comes before the repaint, as the new text may move the node among its siblings.
    // Resort does nothing unless the view sorts by text.
    tree->Resort(this, true);
    tree->Invalidate();
  }
}

void TTreeNode::SetData(Pointer Value) {
  FData = Value;
  if (TCustomTreeView* tree = TreeView()) tree->Resort(this, false);
}

bool TTreeNode::CustomSort(TTVCompare SortProc, LPARAM Data, bool ARecurse) {
  TCustomTreeView* tree = TreeView();
  if (!tree) return false;
  // The sort goes through the tree view message, as a caller using the window message would do it.
  // Data reaches the compare function as its third parameter, and from the default one the
  // OnCompare handler.
  TVSORTCB sort{ItemId(), SortProc ? SortProc : &DefaultTreeViewSort, Data};
  return tree->Perform(TVM_SORTCHILDRENCB, ARecurse ? 1 : 0, &sort) != 0;
}

TTreeNode* TTreeNode::Item(Integer Index) const {
  CheckIndex(Index, Count());
  return FChildren[static_cast<std::size_t>(Index)];
}

Integer TTreeNode::Index() const {
  if (!FOwner) return -1;
  auto& s = Siblings();
  // A linear search among the siblings; positions are not kept in the nodes, so inserting,
  // deleting and sorting need no renumbering.
  return static_cast<Integer>(std::find(s.begin(), s.end(), this) - s.begin());
}

Integer TTreeNode::Level() const {
  Integer level = 0;
  for (TTreeNode* p = FParent; p; p = p->FParent)
    ++level;
  return level;
}

Integer TTreeNode::AbsoluteIndex() const {
  Integer index = 0;
  // Walks the whole tree in order, collapsed branches included, so the result is a position among
  // all nodes and not a row on the screen. For that, see RowOf.
  for (const TTreeNode* n = FOwner ? FOwner->GetFirstNode() : nullptr; n && n != this; n = n->getNext())
    ++index;
  return index;
}

void TTreeNode::SetExpanded(bool Value) {
  if (Value)
    Expand(false);
  else
    Collapse(false);
}

void TTreeNode::Expand(bool Recurse) {
  if (TCustomTreeView* tree = TreeView())
    tree->SetExpandedNode(this, true);
  else
    FExpanded = true;
  if (Recurse)
    for (TTreeNode* child : std::vector<TTreeNode*>(FChildren))
      child->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
  if (TCustomTreeView* tree = TreeView())
    tree->SetExpandedNode(this, false);
  else
    FExpanded = false;
  if (Recurse)
    for (TTreeNode* child : std::vector<TTreeNode*>(FChildren))
      child->Collapse(true);
}

void TTreeNode::SetHasChildren(bool Value) {
  FHasChildren = Value;
  if (TCustomTreeView* tree = TreeView()) tree->Invalidate();
}

void TTreeNode::SetImageIndex(TImageIndex Value) {
  FImageIndex = Value;
  if (TCustomTreeView* tree = TreeView()) tree->Invalidate();
}

void TTreeNode::SetSelectedIndex(TImageIndex Value) {
  FSelectedIndex = Value;
  if (TCustomTreeView* tree = TreeView()) tree->Invalidate();
}

bool TTreeNode::Selected() const {
  TCustomTreeView* tree = TreeView();
  if (!tree) return false;
  // With multiple selection the list decides; otherwise only the current node counts as selected.
  if (tree->FMultiSelect)
    return std::find(tree->FSelections.begin(), tree->FSelections.end(), this) != tree->FSelections.end();
  return tree->FSelected == this;
}

void TTreeNode::SetSelected(bool Value) {
  TCustomTreeView* tree = TreeView();
  if (!tree) return;
  if (!Value)
    tree->Deselect(this);
  else if (tree->FMultiSelect)
    tree->Subselect(this);
  else
    tree->SetSelected(this);
}

void TTreeNode::SetFocused(bool Value) {
  FFocused = Value;
  if (TCustomTreeView* tree = TreeView()) tree->Invalidate();
}

bool TTreeNode::IsVisible() const {
  // Tells whether all ancestors are expanded, not whether the row lies inside the client area; a
  // node scrolled out of view still counts as visible.
  for (TTreeNode* p = FParent; p; p = p->FParent)
    if (!p->FExpanded) return false;
  return true;
}

TTreeNode* TTreeNode::getNextSibling() const {
  if (!FOwner) return nullptr;
  auto& s = Siblings();
  Integer i = Index() + 1;
  return i < static_cast<Integer>(s.size()) ? s[static_cast<std::size_t>(i)] : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const {
  if (!FOwner) return nullptr;
  Integer i = Index() - 1;
  return i >= 0 ? Siblings()[static_cast<std::size_t>(i)] : nullptr;
}

TTreeNode* TTreeNode::getNext() const {
  // Goes in depth-first order: the first child, else the next sibling, else the next sibling of
  // the nearest ancestor that has one. In a tree of A with child A1, followed by B, this gives A,
  // A1, B and then null. Expansion plays no part.
  if (!FChildren.empty()) return FChildren.front();
  for (const TTreeNode* n = this; n; n = n->FParent)
    if (TTreeNode* s = n->getNextSibling()) return s;
  return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const {
  TTreeNode* prev = getPrevSibling();
  if (!prev) return FParent;
  // The reverse of getNext: the node before is the last descendant of the previous sibling, at
  // whatever depth, or the parent when there is no previous sibling.
  while (!prev->FChildren.empty())
    prev = prev->FChildren.back();
  return prev;
}

bool TTreeNode::HasAsParent(const TTreeNode* Value) const {
  for (TTreeNode* p = FParent; p; p = p->FParent)
    if (p == Value) return true;
  return false;
}

TRect TTreeNode::DisplayRect(bool TextOnly) const {
  TCustomTreeView* tree = TreeView();
  if (!tree) return TRect();
  // A node under a collapsed ancestor has no row and gets an empty rectangle. Otherwise the row is
  // turned into window coordinates: row 3 of height 17, scrolled by 20, lies at 3 * 17 - 20 = 31.
  // The result may lie above or below the client area.
  Integer row = tree->RowOf(this);
  if (row < 0) return TRect();
  Integer top = row * tree->ItemHeight() - tree->FScrollPos;
  if (TextOnly) return tree->TextRect(this, top);
  return TRect(0, top, tree->ClientWidth(), top + tree->ItemHeight());
}

void TTreeNode::MakeVisible() {
  TCustomTreeView* tree = TreeView();
  if (!tree) return;
  // The ancestors are opened first, as the row exists only then. OnExpanding may refuse one of
  // them, in which case the row is still missing and nothing is scrolled.
  for (TTreeNode* p = FParent; p; p = p->FParent)
    if (!p->FExpanded) p->Expand(false);
  Integer row = tree->RowOf(this);
  if (row < 0) return;
  Integer h = tree->ItemHeight(), top = row * h;
  // Scrolls by the least that shows the whole row. With rows of 17, a client height of 97 and no
  // scrolling yet, row 8 ends at 153, so the view moves by 153 - 97 = 56.
  if (top < tree->FScrollPos)
    tree->Scroll(top - tree->FScrollPos);
  else if (top + h > tree->FScrollPos + tree->ClientHeight())
    tree->Scroll(top + h - tree->FScrollPos - tree->ClientHeight());
}

bool TTreeNode::EditText() {
  TCustomTreeView* tree = TreeView();
  return tree && tree->StartEditing(this);
}

void TTreeNode::EndEdit(bool Cancel) {
  if (TCustomTreeView* tree = TreeView()) tree->EndEditing(Cancel);
}

// --- TTreeNodes ------------------------------------------------------------------------------------

void TTreeNodes::Create(TCustomTreeView* AOwner) {
  FOwner = AOwner;
}

void TTreeNodes::Destroy() {
  Clear();
  Inherited::Destroy();
}

TTreeNode* TTreeNodes::InsertNode(TTreeNode* Parent, Integer Index, const String& S, Pointer Ptr) {
  TTreeNode* node = New<TTreeNode>(this);
  node->FText = S;
  node->FData = Ptr;
  node->FParent = Parent;
  auto& list = Parent ? Parent->FChildren : FRoots;
  // An index out of range is brought to the nearest end, so a negative one inserts first and a
  // large one last.
  auto at = list.begin() + std::clamp<Integer>(Index, 0, static_cast<Integer>(list.size()));
  // A view sorted by text places the node among its ordered siblings.
  if (FOwner->FSortType == stText || FOwner->FSortType == stBoth)
    at = std::upper_bound(list.begin(), list.end(), node, [](TTreeNode* A, TTreeNode* B) {
      return DefaultTreeViewSort(reinterpret_cast<LPARAM>(A), reinterpret_cast<LPARAM>(B), 0) < 0;
    });
  list.insert(at, node);
  FOwner->LayoutChanged();
  return node;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const String& S, Pointer Ptr) {
  TTreeNode* parent = Sibling ? Sibling->FParent : nullptr;
  // The node goes to the end of the sibling's list, not right behind the sibling. Without a
  // sibling it becomes the last root.
  return InsertNode(parent, parent ? parent->Count() : static_cast<Integer>(FRoots.size()), S, Ptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const String& S, Pointer Ptr) {
  return InsertNode(Parent, Parent ? Parent->Count() : static_cast<Integer>(FRoots.size()), S, Ptr);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const String& S, Pointer Ptr) {
  if (!Sibling) return AddChildObject(nullptr, S, Ptr);
  // Taking the sibling's index places the new node in front of it.
  return InsertNode(Sibling->FParent, Sibling->Index(), S, Ptr);
}

void TTreeNodes::Delete(TTreeNode* Node) {
  if (!Node || Node->FOwner != this) return;
  auto& s = Node->Siblings();
  // The node leaves its list first, so handlers called from NodeDeleting no longer find it among
  // its siblings. NodeDeleting must run before Free, as it clears the view's pointers to the whole
  // branch.
  s.erase(std::find(s.begin(), s.end(), Node));
  FOwner->NodeDeleting(Node);
  Node->Free();
  FOwner->LayoutChanged();
}

void TTreeNodes::Clear() {
  // Holds back the scroll bar and the repaint until the last root is gone. Taking roots from the
  // end spares moving the remaining ones.
  BeginUpdate();
  while (!FRoots.empty())
    Delete(FRoots.back());
  EndUpdate();
}

Integer TTreeNodes::Count() const {
  // The count is not stored but taken by walking all nodes, so a loop that asks for it at each
  // step costs quadratic time.
  Integer n = 0;
  for (const TTreeNode* node = GetFirstNode(); node; node = node->getNext())
    ++n;
  return n;
}

TTreeNode* TTreeNodes::Item(Integer Index) const {
  TTreeNode* node = Index >= 0 ? GetFirstNode() : nullptr;
  // Walks from the first node for each call. To visit all nodes, following getNext is linear while
  // indexing is quadratic. A negative index and one past the end both raise the error.
  for (Integer i = 0; node && i < Index; ++i)
    node = node->getNext();
  if (!node) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return node;
}

TTreeNode* TTreeNodes::GetNode(HTREEITEM ItemId) const {
  // Both TVI_ROOT and a null handle give null, which the sorting code reads as the list of root
  // nodes.
  return ItemId == TVI_ROOT ? nullptr : reinterpret_cast<TTreeNode*>(ItemId);
}

bool TTreeNodes::CustomSort(TTVCompare SortProc, LPARAM Data, bool ARecurse) {
  return FOwner->CustomSort(SortProc, Data, ARecurse);
}

void TTreeNodes::BeginUpdate() {
  ++FUpdateCount;
}

void TTreeNodes::EndUpdate() {
  // Calls nest, and only the outermost EndUpdate brings the layout up to date, so each BeginUpdate
  // needs its EndUpdate.
  if (--FUpdateCount == 0) FOwner->LayoutChanged();
}

// --- TCustomTreeView -------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TCustomTreeView)
KX_MESSAGE(CN_NOTIFY, CNNotify)
KX_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
KX_MESSAGE(WM_TIMER, WMTimer)
KX_MESSAGE(TVM_SORTCHILDREN, TVMSortChildren)
KX_MESSAGE(TVM_SORTCHILDRENCB, TVMSortChildrenCB)
KX_MESSAGE(WM_VSCROLL, WMVScroll)
KX_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
KX_MESSAGE(WM_SETFOCUS, WMFocusChanged)
KX_MESSAGE(WM_KILLFOCUS, WMFocusChanged)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_END_MESSAGE_MAP(TCustomTreeView)

void TCustomTreeView::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 121, 97);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  FNodes = New<TTreeNodes>(this);
}

void TCustomTreeView::Destroy() {
  // Set first, so that freeing the nodes raises no events and touches no scroll bar. The node
  // pointers are cleared next, which keeps a late focus change in the edit box from ending an
  // edit. The hint window has no owner and must be freed here.
  FDestroying = true;
  FEditNode = nullptr;
  FEndingNode = nullptr;
  FTipNode = nullptr;
  FreeAndNil(FInfoTip);
  FreeAndNil(FNodes);
  Inherited::Destroy();
}

namespace {

// The view's window procedure below the control: the view answers the right button's release itself
// (MouseUp reports NM_RCLICK, which asks for the context menu), so the release does not reach the
// default procedure, which would ask a second time.
LRESULT TreeViewDefWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_RBUTTONUP) return 0;
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

} // namespace

void TCustomTreeView::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  Params.WindowClass.lpfnWndProc = TreeViewDefWndProc;
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
  // The edit box of an edit in place is the only child; the rows are not drawn over it.
  Params.Style |= WS_VSCROLL | WS_CLIPCHILDREN;
  // Without these class styles a change of size does not by itself repaint the whole window.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomTreeView::CreateWnd() {
  Inherited::CreateWnd();
  // Nodes may have been added before there was a window; UpdateScrollBar had to skip them then.
  UpdateScrollBar();
}

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) SetImages(nullptr);
}

void TCustomTreeView::LayoutChanged() {
  // The cached rows are dropped at once even inside an update, so a question about rows in the
  // meantime gets a fresh answer; only the visible work is put off. FNodes may be null while the
  // view is being created or destroyed.
  FVisibleValid = false;
  if (FDestroying || (FNodes && FNodes->FUpdateCount > 0)) return;
  UpdateScrollBar();
  Invalidate();
}

void TCustomTreeView::NodeDeleting(TTreeNode* Node) {
  // Goes through the branch children first, so OnDeletion hears of the descendants before their
  // parent. Each node is then removed from the selection, anchor, tip and edit, because it is
  // about to be freed.
  for (TTreeNode* child : Node->FChildren)
    NodeDeleting(child);
  if (!FDestroying && OnDeletion) OnDeletion(this, Node);
  FSelections.erase(std::remove(FSelections.begin(), FSelections.end(), Node), FSelections.end());
  if (FAnchor == Node) FAnchor = nullptr;
  if (FTipNode == Node) HideInfoTip();
  // Tells an Edit that is waiting for its OnEdited handler that the node is gone, so the text is
  // not written to it.
  if (FEndingNode == Node) FEndingNode = nullptr;
  if (FEditNode == Node) {
    // The node goes: its edit is dropped without a word.
    FEditNode = nullptr;
    if (FEditBox && !FDestroying) FEditBox->Hide();
  }
  if (FSelected == Node) {
    FSelected = nullptr;
    if (!FDestroying && OnChange) OnChange(this, nullptr);
  }
  FVisibleValid = false;
}

const std::vector<TTreeNode*>& TCustomTreeView::VisibleNodes() {
  if (!FVisibleValid) {
    FVisible.clear();
    for (TTreeNode* n = FNodes ? FNodes->GetFirstNode() : nullptr; n;) {
      FVisible.push_back(n);
      // An expanded node is followed by its first child; otherwise the walk climbs until an
      // ancestor has a next sibling. Unlike getNext, this skips the children of collapsed nodes.
      if (n->FExpanded && !n->FChildren.empty()) {
        n = n->FChildren.front();
        continue;
      }
      while (n && !n->getNextSibling())
        n = n->FParent;
      if (n) n = n->getNextSibling();
    }
    FVisibleValid = true;
  }
  // Returns the cache itself: the next rebuild changes the contents behind the reference.
  return FVisible;
}

Integer TCustomTreeView::RowOf(const TTreeNode* Node) {
  const auto& v = VisibleNodes();
  auto at = std::find(v.begin(), v.end(), Node);
  return at == v.end() ? -1 : static_cast<Integer>(at - v.begin());
}

Integer TCustomTreeView::ItemHeight() {
  // A height set by hand wins; zero, which SetItemHeight also makes of negative values, means
  // measuring. Measuring puts the view's font on the canvas, so it must not happen between a
  // handler's font change and the drawing of the label.
  if (FItemHeight > 0) return FItemHeight;
  Canvas()->Font()->Assign(Font());
  Integer h = Canvas()->TextHeight(u"Ag") + 2;
  if (FImages) h = std::max(h, FImages->Height() + 1);
  return h;
}

void TCustomTreeView::SetItemHeight(Integer Value) {
  FItemHeight = std::max(0, Value);
  LayoutChanged();
}

void TCustomTreeView::SetIndent(Integer Value) {
  FIndent = std::max(0, Value);
  Invalidate();
}

Integer TCustomTreeView::NodeLeft(const TTreeNode* Node) {
  // A root column exists when roots show lines or buttons. With an indent of 19, a node of level 1
  // then starts at 2 + 2 * 19 = 40, and without the column at 21.
  Integer columns = Node->Level() + (FShowRoot && (FShowLines || FShowButtons) ? 1 : 0);
  return 2 + columns * FIndent;
}

TRect TCustomTreeView::TextRect(const TTreeNode* Node, Integer Top) {
  Integer x = NodeLeft(Node) + (FImages ? FImages->Width() + 3 : 0);
  Canvas()->Font()->Assign(Font());
  // The 4 pixels are a margin of 2 on each side of the text, which DrawNode keeps when it draws.
  // Without row selection this rectangle is both the filled label and the area that answers clicks
  // on it.
  return TRect(x, Top, x + Canvas()->TextWidth(Node->FText) + 4, Top + ItemHeight());
}

void TCustomTreeView::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  Integer content = static_cast<Integer>(VisibleNodes().size()) * ItemHeight();
  // The position is taken back from SetVScroll, so FScrollPos agrees with what the scroll bar was
  // given after the rows or the height have changed.
  FScrollPos = comctrls::SetVScroll(Handle(), FScrollPos, ClientHeight(), content);
}

void TCustomTreeView::Scroll(Integer DY) {
  Integer content = static_cast<Integer>(VisibleNodes().size()) * ItemHeight();
  // The position stays between 0 and the part that does not fit; when all rows fit, the upper
  // bound is 0 and the view does not move.
  Integer pos = std::clamp(FScrollPos + DY, 0, std::max(0, content - ClientHeight()));
  if (pos == FScrollPos) return;
  HideInfoTip();
  // The edit box and the tip stand at fixed places and would be left beside the wrong row, so the
  // tip goes and the edit ends with its text accepted.
  EndEditing(false);
  FScrollPos = pos;
  UpdateScrollBar();
  Invalidate();
}

void TCustomTreeView::Resize() {
  Inherited::Resize();
  UpdateScrollBar();
}

TTreeNode* TCustomTreeView::TopItem() {
  const auto& v = VisibleNodes();
  Integer row = FScrollPos / ItemHeight();
  return row < static_cast<Integer>(v.size()) ? v[static_cast<std::size_t>(row)] : nullptr;
}

THitTests TCustomTreeView::GetHitTestInfoAt(Integer X, Integer Y) {
  THitTests result;
  if (Y < 0) result.Include(htAbove);
  if (Y >= ClientHeight()) result.Include(htBelow);
  if (!result.Empty()) return result;
  // With rows of 17 and a scroll of 20, a point at Y = 31 falls in row 51 / 17 = 3. The Y checks
  // above have already turned away points outside the client height.
  Integer row = (Y + FScrollPos) / ItemHeight();
  const auto& v = VisibleNodes();
  if (row >= static_cast<Integer>(v.size())) return THitTests{htNowhere};
  TTreeNode* node = v[static_cast<std::size_t>(row)];
  Integer left = NodeLeft(node), top = row * ItemHeight() - FScrollPos;
  TRect text = TextRect(node, top);
  if (X >= text.Left && X < text.Right) return THitTests{htOnItem, htOnLabel};
  // The icon column counts as the icon even for a node that shows no image, since the label starts
  // at the same distance for all nodes of a level.
  if (FImages && X >= left && X < text.Left) return THitTests{htOnItem, htOnIcon};
  if (X >= text.Right) return THitTests{htOnRight};
  // The whole indent column before the node answers as the button, not just the drawn box. A root
  // node has that column only with FShowRoot.
  if (FShowButtons && node->HasChildren() && X >= left - FIndent && X < left && (node->FParent || FShowRoot))
    return THitTests{htOnButton};
  return THitTests{htOnIndent};
}

TTreeNode* TCustomTreeView::GetNodeAt(Integer X, Integer Y) {
  THitTests hit = GetHitTestInfoAt(X, Y);
  // A point beside the label, in the indent or to the right, still gives the node of its row.
  // Callers that need the label or the icon must look at the hit test as well.
  if (!(hit.Contains(htOnItem) || hit.Contains(htOnButton) || hit.Contains(htOnIndent) ||
        hit.Contains(htOnRight)))
    return nullptr;
  return VisibleNodes()[static_cast<std::size_t>((Y + FScrollPos) / ItemHeight())];
}

// --- expanding and selecting -----------------------------------------------------------------------

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
  bool allow = true;
  if (OnExpanding) OnExpanding(this, Node, allow);
  return allow;
}

void TCustomTreeView::Expand(TTreeNode* Node) {
  if (OnExpanded) OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
  bool allow = true;
  if (OnCollapsing) OnCollapsing(this, Node, allow);
  return allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
  if (OnCollapsed) OnCollapsed(this, Node);
}

bool TCustomTreeView::SetExpandedNode(TTreeNode* Node, bool Value) {
  // Nothing happens, and no handler is asked, when the node is already in that state or has no
  // children to show. The result tells whether the state changed.
  if (Node->FExpanded == Value || (Value && !Node->HasChildren())) return false;
  if (Value ? !CanExpand(Node) : !CanCollapse(Node)) return false;
  Node->FExpanded = Value;
  // A collapsed branch takes the current node up to the node that closed over it.
  if (!Value && FSelected && FSelected->HasAsParent(Node)) SetSelected(Node);
  LayoutChanged();
  if (Value)
    Expand(Node);
  else
    Collapse(Node);
  return true;
}

void TCustomTreeView::FullExpand() {
  // Each node expanded asks for a new layout; inside the update these requests only drop the row
  // cache, and one layout follows at the end.
  FNodes->BeginUpdate();
  for (TTreeNode* n : std::vector<TTreeNode*>(FNodes->FRoots))
    n->Expand(true);
  FNodes->EndUpdate();
}

void TCustomTreeView::FullCollapse() {
  FNodes->BeginUpdate();
  for (TTreeNode* n : std::vector<TTreeNode*>(FNodes->FRoots))
    n->Collapse(true);
  FNodes->EndUpdate();
}

bool TCustomTreeView::CanChange(TTreeNode* Node) {
  bool allow = true;
  if (OnChanging) OnChanging(this, Node, allow);
  return allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
  if (OnChange) OnChange(this, Node);
}

void TCustomTreeView::SetSelected(TTreeNode* Value) {
  // With multiple selection, choosing the current node again still matters while others are
  // selected with it: from A and B with A current, this leaves A alone. As the current node stays
  // the same, neither OnChanging nor OnChange is raised.
  if (Value == FSelected && (!FMultiSelect || FSelections.size() == (Value ? 1u : 0u))) return;
  if (Value != FSelected && !CanChange(Value)) return;
  bool changed = Value != FSelected;
  FSelections.clear();
  if (Value) FSelections.push_back(Value);
  FSelected = Value;
  FAnchor = Value;
  if (Value) Value->MakeVisible();
  Invalidate();
  // The event comes last, so the handler finds the selection, the anchor and the scroll position
  // in their new state.
  if (changed) Change(Value);
}

TTreeNode* TCustomTreeView::Selections(Integer Index) const {
  CheckIndex(Index, SelectionCount());
  return FSelections[static_cast<std::size_t>(Index)];
}

void TCustomTreeView::Select(TTreeNode* Node, TShiftState ShiftState) {
  if (!Node) return;
  if (!FMultiSelect || !(ShiftState.Contains(ssCtrl) || ShiftState.Contains(ssShift))) {
    SetSelected(Node);
    return;
  }
  // Ctrl is tested first, so with Ctrl and Shift together the node is toggled and no range is
  // selected.
  if (ShiftState.Contains(ssCtrl)) {
    if (Node->Selected())
      Deselect(Node);
    else
      Subselect(Node);
    return;
  }
  // Shift: the visible rows from the anchor to the node.
  Integer a = RowOf(FAnchor ? FAnchor : Node), b = RowOf(Node);
  // A hidden anchor has no row, and then the selection stays as it is.
  if (a < 0 || b < 0 || !CanChange(Node)) return;
  TTreeNode* anchor = FAnchor;
  FSelections.clear();
  // The range replaces the old selection and works in both directions: with the anchor in row 2,
  // Shift at row 5 selects rows 2 to 5, and a following Shift at row 0 selects rows 0 to 2,
  // because the anchor does not move.
  for (Integer r = std::min(a, b); r <= std::max(a, b); ++r)
    FSelections.push_back(VisibleNodes()[static_cast<std::size_t>(r)]);
  bool changed = FSelected != Node;
  FSelected = Node;
  FAnchor = anchor;
  Invalidate();
  if (changed) Change(Node);
}

void TCustomTreeView::Subselect(TTreeNode* Node) {
  if (!Node || !FMultiSelect) {
    SetSelected(Node);
    return;
  }
  if (Node->Selected() || !CanChange(Node)) return;
  FSelections.push_back(Node);
  // The node added last becomes the current one and the anchor for a following Shift selection.
  FSelected = Node;
  FAnchor = Node;
  Invalidate();
  Change(Node);
}

void TCustomTreeView::Deselect(TTreeNode* Node) {
  if (!Node || !Node->Selected()) return;
  FSelections.erase(std::remove(FSelections.begin(), FSelections.end(), Node), FSelections.end());
  if (FSelected == Node) {
    // The most recently added of the remaining nodes becomes current. Unlike selecting, this does
    // not ask OnChanging, so a handler cannot refuse it.
    FSelected = FSelections.empty() ? nullptr : FSelections.back();
    Change(FSelected);
  }
  Invalidate();
}

void TCustomTreeView::ClearSelection(bool KeepPrimary) {
  FSelections.clear();
  // Keeping the primary reduces the selection to the current node without an event; SetMultiSelect
  // uses this on switching off, so that the list and FSelected agree.
  if (KeepPrimary && FSelected)
    FSelections.push_back(FSelected);
  else if (FSelected) {
    FSelected = nullptr;
    Change(nullptr);
  }
  Invalidate();
}

TTreeNode* TCustomTreeView::GetSelections(TList* AList) {
  AList->Clear();
  for (TTreeNode* node : FSelections)
    AList->Add(node);
  return FSelected;
}

void TCustomTreeView::SetMultiSelect(bool Value) {
  FMultiSelect = Value;
  if (!Value) ClearSelection(true);
}

// --- input -----------------------------------------------------------------------------------------

void TCustomTreeView::WndProc(TMessage& Message) {
  const UINT Msg = Message.Msg;
  if ((Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK) && DragMode() == dmAutomatic &&
      DragKind() == dkDrag && !ComponentState().Contains(csDesigning) && !Dragging()) {
    // Not the control's automatic drag at once: the press is handled as without dragging.
    if (IsControlMouseMsg(Message)) return;
    const Integer X = Message.XPos(), Y = Message.YPos();
    const THitTests Hit = GetHitTestInfoAt(X, Y);
    // The hit is judged before the press is dispatched, as the press may expand a node or scroll
    // the rows. A press on the button or on empty space starts no drag.
    FDragPending = !Hit.Contains(htOnButton) && GetNodeAt(X, Y) && (Hit.Contains(htOnItem) || FRowSelect);
    FDragPress = TPoint(X, Y);
    // Dispatch below goes straight to the handlers and past the inherited WndProc, so the state of
    // the pressed button is set here.
    FControlState.Include(csLButtonDown);
    Dispatch(Message);
    return;
  }
  if (Msg == WM_MOUSEMOVE && FDragPending) {
    const Integer Threshold = Mouse ? Mouse->DragThreshold() : 5;
    if (!(Message.WParam & MK_LBUTTON) || DragMode() != dmAutomatic)
      FDragPending = false;
    else if (std::abs(Message.XPos() - FDragPress.X) >= Threshold ||
             std::abs(Message.YPos() - FDragPress.Y) >= Threshold) {
      // The drag takes the mouse: the view sees no release of this press.
      FDragPending = false;
      FControlState.Exclude(csLButtonDown);
      BeginDrag(true);
      return;
    }
  } else if (Msg == WM_LBUTTONUP) {
    FDragPending = false;
  }
  Inherited::WndProc(Message);
}

void TCustomTreeView::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  HideInfoTip();
  if (CanFocus()) SetFocus();
  THitTests hit = GetHitTestInfoAt(X, Y);
  TTreeNode* node = GetNodeAt(X, Y);
  if (Button == mbLeft && node) {
    // A press on the button opens or closes the node and leaves the selection alone.
    if (hit.Contains(htOnButton))
      SetExpandedNode(node, !node->FExpanded);
    else if (hit.Contains(htOnItem) || FRowSelect)
      Select(node, Shift);
  } else if (Button == mbRight && node && FRightClickSelect && (hit.Contains(htOnItem) || FRowSelect)) {
    // A node that is already selected is not selected again, so a right click inside a multiple
    // selection keeps all of it for the context menu.
    if (!node->Selected()) Select(node, Shift);
  }
  Inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomTreeView::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  // The window is checked after the inherited call, since a handler run there may have destroyed
  // it.
  if (Button != mbRight || !HandleAllocated()) return;
  // The right click goes to the parent, as the platform's control reports it.
  NMHDR hdr{};
  Notify(hdr, NM_RCLICK);
}

LRESULT TCustomTreeView::Notify(NMHDR& Header, UINT Code) {
  // Header must be the first member of the structure the code stands for, because the receiver
  // casts its address back to the larger type, as CNNotify does for NM_CUSTOMDRAW. Without a
  // parent window the view answers its own notification.
  Header = NMHDR{Handle(), static_cast<UINT_PTR>(GetDlgCtrlID(Handle())), Code};
  if (HWND parent = GetParent(Handle()))
    return SendMessageW(parent, WM_NOTIFY, Header.idFrom, reinterpret_cast<LPARAM>(&Header));
  return Perform(CN_NOTIFY, Header.idFrom, &Header);
}

void TCustomTreeView::CNNotify(TMessage& Message) {
  auto* hdr = reinterpret_cast<NMHDR*>(Message.LParam);
  if (!hdr) return;
  if (hdr->code == NM_CUSTOMDRAW) {
    Message.Result = CNCustomDraw(*reinterpret_cast<NMTVCUSTOMDRAW*>(hdr));
    return;
  }
  if (hdr->code != NM_RCLICK) return;
  POINT pt;
  GetCursorPos(&pt);
  Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()), MAKELPARAM(pt.x, pt.y));
  Message.Result = 1;
}

void TCustomTreeView::DblClick() {
  Inherited::DblClick();
  TPoint p = ScreenToClient(Mouse->CursorPos());
  // The button is left out, as MouseDown already toggles the node there, and a second toggle would
  // undo the first.
  if (TTreeNode* node = GetNodeAt(p.X, p.Y); node && GetHitTestInfoAt(p.X, p.Y).Contains(htOnItem))
    SetExpandedNode(node, !node->FExpanded);
}

void TCustomTreeView::KeyDown(Word& Key, TShiftState Shift) {
  HideInfoTip();
  // The key handlers run first; a handler that sets Key to 0 stops the switch below from matching
  // any of its keys.
  Inherited::KeyDown(Key, Shift);
  if (Key == VK_F2 && Shift.Empty()) {
    if (FSelected) FSelected->EditText();
    Key = 0;
    return;
  }
  const auto& v = VisibleNodes();
  if (v.empty()) return;
  Integer at = FSelected ? RowOf(FSelected) : -1, n = static_cast<Integer>(v.size());
  // A page is one row less than fits, so one row stays in sight: a height of 97 and rows of 17
  // give 5 - 1 = 4. A very low view still moves by one.
  Integer page = std::max(1, ClientHeight() / ItemHeight() - 1);
  Integer target = at;
  TTreeNode* node = FSelected;
  switch (Key) {
  case VK_LEFT: // collapse, or go up to the parent
    if (node && node->FExpanded)
      SetExpandedNode(node, false);
    else if (node && node->FParent)
      target = RowOf(node->FParent);
    break;
  case VK_RIGHT: // expand, or go down to the first child
    if (node && node->HasChildren() && !node->FExpanded)
      SetExpandedNode(node, true);
    else if (node && !node->FChildren.empty())
      target = at + 1;
    break;
  case VK_ADD:
    if (node) SetExpandedNode(node, true);
    break;
  case VK_SUBTRACT:
    if (node) SetExpandedNode(node, false);
    break;
  case VK_MULTIPLY:
    if (node) node->Expand(true);
    break;
  default:
    if (!comctrls::RowKeyTarget(Key, at, n, page, target)) return;
  }
  Key = 0;
  const auto& rows = VisibleNodes();
  // Expanding or collapsing may have changed the number of rows, so the target is checked against
  // the new list. With no current node the target is still -1 for the arrow keys handled here, and
  // the first row gets selected.
  target = std::clamp(target, 0, static_cast<Integer>(rows.size()) - 1);
  if (rows[static_cast<std::size_t>(target)] != FSelected)
    Select(rows[static_cast<std::size_t>(target)],
           Shift.Contains(ssShift) ? TShiftState{ssShift} : TShiftState());
}

bool TCustomTreeView::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (Inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // One notch is three rows: a WheelDelta of 120 with rows of 17 scrolls by -51, towards the top.
  Scroll(-WheelDelta / WHEEL_DELTA * 3 * ItemHeight());
  return true;
}

void TCustomTreeView::WMVScroll(TMessage& Message) {
  Integer line = ItemHeight(), page = std::max(line, ClientHeight() - line);
  Integer content = static_cast<Integer>(VisibleNodes().size()) * line;
  // VScrollRequest gives the position wanted while Scroll takes a distance, hence the subtraction.
  // The page is one row short of the height, so a row of the old page stays in sight.
  Scroll(comctrls::VScrollRequest(Message.WParam, FScrollPos, line, page, content) - FScrollPos);
  Message.Result = 0;
}

void TCustomTreeView::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomTreeView::WMFocusChanged(TMessage& Message) {
  InheritedMessage(TCustomTreeView::StaticClass(), Message);
  // The selected row has other colours with the focus than without, and HideSelection may hide it
  // altogether.
  Invalidate();
}

void TCustomTreeView::CMFontChanged(TMessage& Message) {
  InheritedMessage(TCustomTreeView::StaticClass(), Message);
  LayoutChanged();
}

// --- editing in place ------------------------------------------------------------------------------

bool TCustomTreeView::CanEdit(TTreeNode* Node) {
  if (FReadOnly) return false;
  bool allow = true;
  if (OnEditing) OnEditing(this, Node, allow);
  return allow;
}

void TCustomTreeView::Edit(TTreeNode* Node, String& S) {
  if (OnEdited) OnEdited(this, Node, S);
  // The handler may have deleted the node.
  if (FEndingNode == Node) Node->SetText(S);
}

bool TCustomTreeView::StartEditing(TTreeNode* Node) {
  // FEnding refuses a new edit started from the handlers of the one just ending, which still use
  // the shared box.
  if (!Node || Node->TreeView() != this || FEnding) return false;
  if (FEditNode) EndEditing(false);
  if (!CanFocus() || !CanEdit(Node)) return false;
  if (!Focused()) SetFocus();
  if (!Node->Selected()) Select(Node);
  // Scrolling ends an edit, so the node is brought into view before FEditNode is set; the other
  // way round the new edit would end at once.
  Node->MakeVisible();
  if (!FEditBox) {
    FEditBox = New<TTreeEditBox>(this);
    FEditBox->Tree = this;
    FEditBox->SetVisible(false);
    FEditBox->SetBorderStyle(bsNone);
    FEditBox->SetParent(this);
  }
  FEditNode = Node;
  FEditBox->SetFont(Font());
  FEditBox->SetText(Node->Text());
  PlaceEditBox();
  FEditBox->Show();
  FEditBox->SetFocus();
  FEditBox->SelectAll();
  return true;
}

void TCustomTreeView::PlaceEditBox() {
  if (!FEditBox || !FEditNode) return;
  TRect label = FEditNode->DisplayRect(true);
  Canvas()->Font()->Assign(Font());
  // The label's text at the same place: one pixel of border and one of margin before it.
  Integer width = Canvas()->TextWidth(FEditBox->Text()) + Canvas()->TextWidth(u"W") + 6;
  width = std::max(width, label.Width());
  // The box takes the text, room for one more wide letter and 6 pixels, is at least as wide as the
  // label and stops at the view's right edge. A text of 40 and a W of 11 give 57; with a label at
  // 59 in a view of 97 that is cut to 38. It does not fall below 8.
  width = std::max(std::min(width, ClientWidth() - label.Left), 8);
  FEditBox->SetBounds(label.Left, label.Top, width, label.Height());
}

void TCustomTreeView::EndEditing(bool Cancel) {
  if (!FEditNode || FEnding) return;
  FEnding = true;
  // The flags are reset even if a handler throws; FEnding left set would block all further edits.
  auto Ended = Finally([&] {
    FEnding = false;
    FEndingNode = nullptr;
  });
  TTreeNode* node = FEditNode;
  FEndingNode = node;
  String text = FEditBox->Text();
  bool hadFocus = FEditBox->Focused();
  // Cleared before the box is hidden, because hiding takes its focus and the resulting
  // WM_KILLFOCUS would ask for the end again. The text and the focus state are read before that
  // for the same reason.
  FEditNode = nullptr;
  FEditBox->Hide();
  // The view takes the focus back only from its own box. If the user has moved to another control,
  // the focus stays there.
  if (hadFocus && CanFocus()) SetFocus();
  if (Cancel) {
    if (OnCancelEdit) OnCancelEdit(this, node);
  } else {
    Edit(node, text);
  }
  Invalidate();
}

// --- properties ------------------------------------------------------------------------------------

void TCustomTreeView::SetImages(TCustomImageList* Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value) Value->FreeNotification(this);
  // The image height can change the row height, so the layout is renewed and not just the picture.
  LayoutChanged();
}

void TCustomTreeView::SetShowButtons(bool Value) {
  FShowButtons = Value;
  Invalidate();
}

void TCustomTreeView::SetShowLines(bool Value) {
  FShowLines = Value;
  Invalidate();
}

void TCustomTreeView::SetShowRoot(bool Value) {
  FShowRoot = Value;
  Invalidate();
}

void TCustomTreeView::SetHideSelection(bool Value) {
  FHideSelection = Value;
  Invalidate();
}

void TCustomTreeView::SetRowSelect(bool Value) {
  FRowSelect = Value;
  Invalidate();
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is a window style set in CreateParams, so the window has to be created anew.
  RecreateWnd();
}

// --- sorting ---------------------------------------------------------------------------------------

void TCustomTreeView::SortChildren(TTreeNode* Parent, PFNTVCOMPARE Compare, LPARAM Data, bool Recurse) {
  auto& list = Parent ? Parent->FChildren : FNodes->FRoots;
  // Equal nodes keep their order. Compare must be a consistent order, with a negative result for
  // "comes before"; an OnCompare that contradicts itself leaves the outcome of the sort undefined.
  std::stable_sort(list.begin(), list.end(), [&](TTreeNode* A, TTreeNode* B) {
    return Compare(reinterpret_cast<LPARAM>(A), reinterpret_cast<LPARAM>(B), Data) < 0;
  });
  if (Recurse)
    for (TTreeNode* child : list)
      SortChildren(child, Compare, Data, true);
  LayoutChanged();
}

void TCustomTreeView::TVMSortChildren(TMessage& Message) {
  SortChildren(FNodes->GetNode(reinterpret_cast<HTREEITEM>(Message.LParam)), &CompareNodeTexts, 0,
               Message.WParam != 0);
  Message.Result = 1;
}

void TCustomTreeView::TVMSortChildrenCB(TMessage& Message) {
  const auto* sort = reinterpret_cast<const TVSORTCB*>(Message.LParam);
  // Without a compare function nothing is sorted and the result is left untouched, which
  // CustomSort reports as false when it is 0.
  if (!sort || !sort->lpfnCompare) return;
  SortChildren(FNodes->GetNode(sort->hParent), sort->lpfnCompare, sort->lParam, Message.WParam != 0);
  Message.Result = 1;
}

bool TCustomTreeView::CustomSort(TTVCompare SortProc, LPARAM Data, bool ARecurse) {
  TVSORTCB sort{TVI_ROOT, SortProc ? SortProc : &DefaultTreeViewSort, Data};
  return Perform(TVM_SORTCHILDRENCB, ARecurse ? 1 : 0, &sort) != 0;
}

void TCustomTreeView::SetSortType(TSortType Value) {
  if (FSortType == Value) return;
  FSortType = Value;
  // Sorting by data has no order of its own, so without OnCompare nothing happens. Changing to no
  // sorting leaves the nodes where they are.
  if (Value == stText || Value == stBoth || (Value == stData && OnCompare)) AlphaSort();
}

void TCustomTreeView::Resort(TTreeNode* Node, bool AByText) {
  const bool byText = FSortType == stText || FSortType == stBoth;
  const bool byData = (FSortType == stData || FSortType == stBoth) && OnCompare;
  if (FDestroying || !(AByText ? byText : byData)) return;
  // Only the list holding the node is sorted, without its descendants. A new text counts for
  // stText and stBoth; new data counts for stData and stBoth, and only with an OnCompare.
  TVSORTCB sort{Node->FParent ? Node->FParent->ItemId() : TVI_ROOT, &DefaultTreeViewSort, 0};
  Perform(TVM_SORTCHILDRENCB, 0, &sort);
}

// --- info tips -------------------------------------------------------------------------------------

void TCustomTreeView::SetToolTips(bool Value) {
  FToolTips = Value;
  if (!Value) HideInfoTip();
}

void TCustomTreeView::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  TrackInfoTip(X, Y);
}

void TCustomTreeView::TrackInfoTip(Integer X, Integer Y) {
  TTreeNode* node = nullptr;
  if (FToolTips && GetHitTestInfoAt(X, Y).Contains(htOnLabel)) {
    node = GetNodeAt(X, Y);
    TRect label = node->DisplayRect(true);
    // A tip is wanted only for a label that is cut off: in a client width of 121, a label ending
    // at 130 gets one.
    if (label.Right <= ClientWidth() && label.Left >= 0) node = nullptr; // the whole label shows
  }
  // Moving within the same label must not restart the timer, or the tip would not appear until the
  // mouse stood still.
  if (node == FTipNode) return;
  HideInfoTip();
  // Set after HideInfoTip, which clears FTipNode and stops the timer of the previous label.
  FTipNode = node;
  if (node && HandleAllocated())
    SetTimer(Handle(), kInfoTipTimer, static_cast<UINT>(std::max(Application->HintPause(), 1)), nullptr);
}

void TCustomTreeView::WMTimer(TMessage& Message) {
  if (Message.WParam != kInfoTipTimer) {
    InheritedMessage(TCustomTreeView::StaticClass(), Message);
    return;
  }
  // Windows timers repeat, so this one is stopped at its first tick.
  KillTimer(Handle(), kInfoTipTimer);
  ShowInfoTip();
}

void TCustomTreeView::ShowInfoTip() {
  TTreeNode* node = FTipNode;
  if (!node || !FToolTips) return;
  std::u16string buffer(INFOTIPSIZE, u'\0');
  const String& text = node->Text();
  // The node's text is the proposal, cut to leave room for the terminator. The parent may
  // overwrite it in the buffer, and an empty text means no tip. Only the buffer is read
  // afterwards, not a pointer the receiver may have put in its place.
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), INFOTIPSIZE - 1), buffer.begin());
  NMTVGETINFOTIPW tip{{}, buffer.data(), INFOTIPSIZE, node->ItemId(), reinterpret_cast<LPARAM>(node)};
  Notify(tip.hdr, TVN_GETINFOTIPW);
  if (FTipNode != node) return; // the answer changed the tree
  buffer[INFOTIPSIZE - 1] = u'\0';
  String shown(buffer.c_str());
  if (shown.empty()) return;
  if (!FInfoTip) FInfoTip = New<THintWindow>(static_cast<TComponent*>(nullptr));
  FInfoTip->SetColor(Application->HintColor());
  // Over the label, where the cut-off text stands.
  TRect label = node->DisplayRect(true);
  TPoint at = ClientToScreen(TPoint(label.Left, label.Top));
  TRect size = FInfoTip->CalcHintRect(Screen ? Screen->Width() : 1920, shown, nullptr);
  FInfoTip->ActivateHint(Bounds(at.X, at.Y, size.Width(), size.Height()), shown);
}

void TCustomTreeView::HideInfoTip() {
  FTipNode = nullptr;
  if (HandleAllocated()) KillTimer(Handle(), kInfoTipTimer);
  // The hint window is just hidden and kept for the next tip.
  if (FInfoTip && FInfoTip->HandleAllocated() && IsWindowVisible(FInfoTip->Handle()))
    ShowWindow(FInfoTip->Handle(), SW_HIDE);
}

void TCustomTreeView::CMMouseLeave(TMessage& Message) {
  InheritedMessage(TCustomTreeView::StaticClass(), Message);
  HideInfoTip();
}

// --- custom drawing --------------------------------------------------------------------------------

LRESULT TCustomTreeView::NotifyDraw(DWORD Stage, const TRect& R) {
  NMTVCUSTOMDRAW draw{};
  draw.nmcd.dwDrawStage = Stage;
  draw.nmcd.hdc = Canvas()->Handle();
  draw.nmcd.rc = R;
  return Notify(draw.nmcd.hdr, NM_CUSTOMDRAW);
}

bool TCustomTreeView::IsCustomDrawn(bool AItem, TCustomDrawStage Stage) {
  // The plain handlers know only the stage before painting, while the advanced ones are called for
  // every stage.
  if (AItem) return OnAdvancedCustomDrawItem || (Stage == cdPrePaint && OnCustomDrawItem);
  return OnAdvancedCustomDraw || (Stage == cdPrePaint && OnCustomDraw);
}

bool TCustomTreeView::CustomDraw(const TRect& ARect, TCustomDrawStage Stage) {
  bool defaultDraw = true;
  if (Stage == cdPrePaint && OnCustomDraw) OnCustomDraw(this, ARect, defaultDraw);
  // The plain handler goes first; if it takes over the drawing, the advanced one is not asked.
  if (defaultDraw && OnAdvancedCustomDraw) OnAdvancedCustomDraw(this, ARect, Stage, defaultDraw);
  return defaultDraw;
}

bool TCustomTreeView::CustomDrawItem(TTreeNode* Node, TCustomDrawState State, TCustomDrawStage Stage,
                                     bool& PaintImages) {
  bool defaultDraw = true;
  if (Stage == cdPrePaint && OnCustomDrawItem) OnCustomDrawItem(this, Node, State, defaultDraw);
  if (defaultDraw && OnAdvancedCustomDrawItem)
    OnAdvancedCustomDrawItem(this, Node, State, Stage, PaintImages, defaultDraw);
  return defaultDraw;
}

LRESULT TCustomTreeView::CNCustomDraw(NMTVCUSTOMDRAW& Draw) {
  TCanvas* c = Canvas();
  const DWORD stage = Draw.nmcd.dwDrawStage;
  // Removes the item flag and counts from the pre-paint code, so TCustomDrawStage must list its
  // values in the order of the CDDS codes: an item's post-paint, 0x10002, becomes 1.
  const TCustomDrawStage drawStage = static_cast<TCustomDrawStage>((stage & ~CDDS_ITEM) - CDDS_PREPAINT);
  if (!(stage & CDDS_ITEM)) {
    LRESULT result = CDRF_DODEFAULT;
    if (IsCustomDrawn(false, drawStage)) {
      c->Font()->Assign(Font());
      c->Brush()->SetColor(FaceColor());
      if (!CustomDraw(TRect(Draw.nmcd.rc), drawStage)) return CDRF_SKIPDEFAULT;
    }
    if (drawStage == cdPreErase && IsCustomDrawn(false, cdPostErase)) result |= CDRF_NOTIFYPOSTERASE;
    if (drawStage == cdPrePaint) {
      // The answer before painting decides which later notifications are sent, so they are asked
      // for only when a handler would use them.
      if (IsCustomDrawn(true, cdPrePaint) || IsCustomDrawn(true, cdPostPaint)) result |= CDRF_NOTIFYITEMDRAW;
      if (IsCustomDrawn(false, cdPostPaint)) result |= CDRF_NOTIFYPOSTPAINT;
    }
    return result;
  }
  TTreeNode* node = NodeOf(Draw.nmcd.lItemlParam);
  if (!node || !IsCustomDrawn(true, drawStage)) return CDRF_DODEFAULT;
  TCustomDrawState state;
  for (Integer bit = 0; bit <= cdsIndeterminate; ++bit)
    if (Draw.nmcd.uItemState & (1U << bit)) state.Include(static_cast<TCustomDrawStateItem>(bit));
  // The canvas holds the row's font and colours; what the handler changes is the row's.
  c->Font()->SetColor(static_cast<TColor>(Draw.clrText));
  c->Brush()->SetColor(static_cast<TColor>(Draw.clrTextBk));
  TFont* font = c->Font();
  // Name, height and style are remembered to find out whether the handler changed the font. The
  // colours need no comparison, as they always go back in the structure.
  const TFontName name = font->Name();
  const Integer height = font->Height();
  const TFontStyles style = font->Style();
  bool paintImages = true;
  const bool defaultDraw = CustomDrawItem(node, state, drawStage, paintImages);
  if (drawStage != cdPrePaint) return CDRF_DODEFAULT;
  LRESULT result = paintImages ? CDRF_DODEFAULT : TVCDRF_NOIMAGES;
  if (!defaultDraw) return result | CDRF_SKIPDEFAULT;
  Draw.clrText = static_cast<COLORREF>(ColorToRGB(font->Color()));
  Draw.clrTextBk = static_cast<COLORREF>(ColorToRGB(c->Brush()->Color()));
  // Tells DrawNode to leave the font on the canvas as it is; without this flag the view's font is
  // put back before the label is drawn.
  if (font->Name() != name || font->Height() != height || font->Style() != style) result |= CDRF_NEWFONT;
  if (IsCustomDrawn(true, cdPostPaint)) result |= CDRF_NOTIFYPOSTPAINT;
  return result;
}

// --- painting --------------------------------------------------------------------------------------

void TCustomTreeView::Paint() {
  TCanvas* c = Canvas();
  const TRect client = ClientRect();
  const LRESULT erase = NotifyDraw(CDDS_PREERASE, client);
  if (!(erase & CDRF_SKIPDEFAULT)) {
    c->Brush()->SetColor(FaceColor());
    c->FillRect(client);
  }
  if (erase & CDRF_NOTIFYPOSTERASE) NotifyDraw(CDDS_POSTERASE, client);
  const LRESULT paint = NotifyDraw(CDDS_PREPAINT, client);
  // The background is already erased at this point; skipping the default leaves out the rows and
  // the post-paint notification.
  if (paint & CDRF_SKIPDEFAULT) return;
  const auto& v = VisibleNodes();
  Integer h = ItemHeight();
  // Starts at the first row that shows, which may be cut off at the top: a scroll of 20 with rows
  // of 17 begins with row 1 at -3. Drawing stops at the first row below the client area.
  for (Integer row = FScrollPos / h; row < static_cast<Integer>(v.size()); ++row) {
    Integer top = row * h - FScrollPos;
    if (top >= ClientHeight()) break;
    DrawNode(v[static_cast<std::size_t>(row)], top, (paint & CDRF_NOTIFYITEMDRAW) != 0);
  }
  if (paint & CDRF_NOTIFYPOSTPAINT) NotifyDraw(CDDS_POSTPAINT, client);
}

void TCustomTreeView::DrawNode(TTreeNode* Node, Integer Top, bool ANotify) {
  TCanvas* c = Canvas();
  Integer h = ItemHeight(), mid = Top + h / 2, left = NodeLeft(Node);
  bool selected = Node->Selected(), focused = Focused();
  bool showSelected = selected && (focused || !FHideSelection);
  // Measured before the parent is notified, as measuring puts the view's font on the canvas and
  // would wipe out a font chosen by the handler.
  TRect text = TextRect(Node, Top);
  if (FRowSelect) text.Right = ClientWidth();
  // The row's label colours, which the parent may change before the row is drawn.
  NMTVCUSTOMDRAW draw{};
  draw.clrText =
      static_cast<COLORREF>(ColorToRGB(showSelected && focused ? clHighlightText : Font()->Color()));
  draw.clrTextBk =
      static_cast<COLORREF>(ColorToRGB(showSelected ? (focused ? clHighlight : clBtnFace) : FaceColor()));
  LRESULT answer = CDRF_DODEFAULT;
  c->Font()->Assign(Font());
  if (ANotify) {
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.hdc = c->Handle();
    draw.nmcd.rc = TRect(0, Top, ClientWidth(), Top + h);
    draw.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(Node->ItemId());
    draw.nmcd.uItemState = (selected ? CDIS_SELECTED : 0U) |
                           (focused && Node == FSelected ? CDIS_FOCUS : 0U) |
                           (Enabled() ? 0U : CDIS_DISABLED);
    draw.nmcd.lItemlParam = reinterpret_cast<LPARAM>(Node);
    draw.iLevel = Node->Level();
    // The answer carries the flags tested below, while changed colours come back in draw itself.
    // With CDRF_SKIPDEFAULT the row is left entirely to the handler.
    answer = Notify(draw.nmcd.hdr, NM_CUSTOMDRAW);
    if (answer & CDRF_SKIPDEFAULT) return;
  }
  bool lines = FShowLines, root = FShowRoot && (FShowLines || FShowButtons);
  // Lines: the node's own stub and the vertical lines of every ancestor that has siblings below.
  if (lines && (Node->FParent || root)) {
    Integer x = left - FIndent + FIndent / 2;
    // The upright part runs through the middle of the node's indent column. It starts at the top
    // unless this is the very first root, and ends at the middle for a last sibling. With left at
    // 21 and an indent of 19 it stands at 21 - 19 + 9 = 11.
    DottedLine(c, x, Node->getPrevSibling() || Node->FParent ? Top : mid, x,
               Node->getNextSibling() ? Top + h - 1 : mid);
    DottedLine(c, x + 2, mid, left - 2, mid);
    for (TTreeNode* p = Node->FParent; p; p = p->FParent) {
      // An ancestor without a next sibling has no line to carry on past this row, and a root has
      // none without the root column.
      if (!p->getNextSibling() || (!p->FParent && !root)) continue;
      Integer px = NodeLeft(p) - FIndent + FIndent / 2;
      DottedLine(c, px, Top, px, Top + h - 1);
    }
  }
  // The plus or minus button.
  TColor brush = c->Brush()->Color();
  if (FShowButtons && Node->HasChildren() && (Node->FParent || root)) {
    Integer cx = left - FIndent + FIndent / 2;
    // The box is 9 by 9 pixels around the centre. LineTo leaves out its end point, so the strokes
    // run from -2 to +2, 5 pixels long.
    TRect box(cx - 4, mid - 4, cx + 5, mid + 5);
    c->Brush()->SetColor(clWindow);
    c->FillRect(box);
    c->Brush()->SetColor(clGrayText);
    c->FrameRect(box);
    c->Pen()->SetColor(clWindowText);
    c->MoveTo(cx - 2, mid);
    c->LineTo(cx + 3, mid);
    if (!Node->FExpanded) {
      c->MoveTo(cx, mid - 2);
      c->LineTo(cx, mid + 3);
    }
  }
  c->Brush()->SetColor(brush);
  if (FImages && !(answer & TVCDRF_NOIMAGES)) {
    // A selected node without an image for that state falls back to its normal one; a negative
    // index draws nothing but keeps the column free.
    TImageIndex index = selected && Node->FSelectedIndex >= 0 ? Node->FSelectedIndex : Node->FImageIndex;
    if (index >= 0) FImages->Draw(c, left, Top + (h - FImages->Height()) / 2, index);
  }
  // The label, in the font the parent selected with CDRF_NEWFONT, else the view's.
  if (!(answer & CDRF_NEWFONT)) c->Font()->Assign(Font());
  c->Brush()->SetColor(static_cast<TColor>(draw.clrTextBk));
  c->Font()->SetColor(static_cast<TColor>(draw.clrText));
  c->FillRect(text);
  c->Brush()->SetStyle(bsClear);
  TRect tr(text.Left + 2, text.Top, text.Right, text.Bottom);
  // tfNoPrefix shows an ampersand in a node's text as it is, not as an underline mark.
  c->TextRect(tr, Node->FText, {tfSingleLine, tfVerticalCenter, tfNoPrefix});
  c->Brush()->SetStyle(bsSolid);
  if (focused && (Node == FSelected || Node->FFocused)) c->DrawFocusRect(text);
  if (answer & CDRF_NOTIFYPOSTPAINT) {
    // The same structure is sent again with only the stage changed, so the handler gets the row's
    // rectangle, state and colours once more.
    draw.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
    Notify(draw.nmcd.hdr, NM_CUSTOMDRAW);
  }
}
