// The list view: columns, groups and items kept in the component, drawn by it in rows (report style;
// the other styles draw one column of captions), with a vertical scroll bar when the rows exceed the
// height.
#include <algorithm>

#include "platform/forms/ComCtrlsInternal.h"
#include "platform/forms/ComCtrlsListView.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/Forms.h"

using comctrls::CheckIndex;

// --- columns and groups ----------------------------------------------------------------------------

void TListColumn::Create(TCollection* Collection) {
  Inherited::Create(Collection);
  FWidth = 50;
}

void TListColumn::SetCaption(const String& Value) {
  FCaption = Value;
  Changed(false);
}

void TListColumn::SetWidth(Integer Value) {
  // A negative width becomes 0, which leaves the column in the list but takes no space.
  FWidth = std::max(0, Value);
  Changed(false);
}

void TListColumn::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Changed(false);
}

void TListColumn::SetAutoSize(bool Value) {
  FAutoSize = Value;
  Changed(false);
}

TCustomListView* TListColumns::Owner() const {
  return dynamic_cast<TCustomListView*>(GetOwner());
}

void TListColumns::Update(TCollectionItem*) {
  // The whole layout is redone whichever column changed, because one width moves all columns to
  // its right.
  if (Owner()) Owner()->LayoutChanged();
}

void TListColumns::Notify(TCollectionItem*, TCollectionNotification) {
  if (Owner()) Owner()->LayoutChanged();
}

void TListGroup::Create(TCollection* Collection) {
  Inherited::Create(Collection);
  // The new group gets one more than the highest ID among the others, and at least 0: beside
  // groups 0 and 4 it gets 5. The group itself is left out, as it may already be in the
  // collection.
  Integer id = 0;
  for (Integer i = 0; i < Collection->Count(); ++i)
    if (auto* g = dynamic_cast<TListGroup*>(Collection->Items(i)); g && g != this)
      id = std::max(id, g->FGroupID + 1);
  FGroupID = id;
}

void TListGroup::SetHeader(const String& Value) {
  FHeader = Value;
  Changed(false);
}

void TListGroup::SetGroupID(Integer Value) {
  FGroupID = Value;
  Changed(false);
}

void TListGroup::SetState(const TListGroupStateSet& Value) {
  FState = Value;
  Changed(false);
}

void TListGroup::SetHeaderAlign(TAlignment Value) {
  FHeaderAlign = Value;
  Changed(false);
}

TListGroup* TListGroups::FindItemByGroupID(Integer GroupID) const {
  // IDs are not kept unique by SetGroupID, so the first group with a match wins.
  for (Integer i = 0; i < Count(); ++i)
    if (Items(i)->GroupID() == GroupID) return Items(i);
  return nullptr;
}

TCustomListView* TListGroups::Owner() const {
  return dynamic_cast<TCustomListView*>(GetOwner());
}

void TListGroups::Update(TCollectionItem*) {
  if (Owner()) Owner()->LayoutChanged();
}

void TListGroups::Notify(TCollectionItem*, TCollectionNotification) {
  if (Owner()) Owner()->LayoutChanged();
}

// --- items -----------------------------------------------------------------------------------------

void TListItem::Create(TListItems* AOwner) {
  FOwner = AOwner;
  FSubItems = New<TStringList>();
  // Edits made directly to the sub-item list reach the view through this handler. An item outside
  // a list has no view to tell.
  FSubItems->SetOnChange([this](TObject*) {
    if (FOwner) FOwner->FOwner->ItemChanged(this, ctText);
  });
}

void TListItem::Destroy() {
  // Removal comes first, so that an OnDeletion handler still finds the caption and sub-items in
  // place.
  if (FOwner) FOwner->Remove(this);
  FreeAndNil(FSubItems);
  Inherited::Destroy();
}

void TListItem::Delete() {
  // The item destroys itself and leaves the list on the way, so the caller's pointer is dead
  // afterwards.
  Free();
}

TCustomListView* TListItem::ListView() const {
  return FOwner ? FOwner->FOwner : nullptr;
}

Integer TListItem::Index() const {
  return FOwner ? FOwner->IndexOf(this) : -1;
}

void TListItem::SetCaption(const String& Value) {
  FCaption = Value;
  if (FOwner) FOwner->FOwner->ItemChanged(this, ctText);
}

void TListItem::SetImageIndex(TImageIndex Value) {
  FImageIndex = Value;
  if (FOwner) FOwner->FOwner->ItemChanged(this, ctImage);
}

// Within a list the view sets FSelected, since it may have to deselect other items and raise
// events; a loose item just keeps the flag. An unchanged value raises nothing.
void TListItem::SetSelected(bool Value) {
  if (FSelected == Value) return;
  if (FOwner)
    FOwner->FOwner->SelectionChanging(this, Value);
  else
    FSelected = Value;
}

bool TListItem::Focused() const {
  return FOwner && FOwner->FOwner->FItemFocused == this;
}

void TListItem::SetFocused(bool Value) {
  if (!FOwner) return;
  // Giving up the focus counts only for the item that has it, so clearing it on another item does
  // not disturb the view.
  if (Value)
    FOwner->FOwner->SetItemFocused(this);
  else if (Focused())
    FOwner->FOwner->SetItemFocused(nullptr);
}

void TListItem::SetGroupID(Integer Value) {
  FGroupID = Value;
  // The group decides where, and whether, the item has a row, so the rows must be rebuilt and not
  // only repainted.
  if (FOwner) FOwner->FOwner->LayoutChanged();
}

void TListItem::SetChecked(bool Value) {
  FChecked = Value;
  if (FOwner) FOwner->FOwner->ItemChanged(this, ctState);
}

// The result is in client coordinates: with a header of 20, a row top of 32 and a scroll position
// of 16, top is 36. An item without a row, such as one in a collapsed group, gives an empty
// rectangle, and a row scrolled out of view gives one outside the client area.
TRect TListItem::DisplayRect(TDisplayCode Code) const {
  TCustomListView* lv = ListView();
  if (!lv) return TRect();
  Integer row = lv->RowOf(this);
  if (row < 0) return TRect();
  const auto& r = lv->Rows()[static_cast<std::size_t>(row)];
  Integer top = lv->HeaderHeight() + r.Top - lv->FScrollPos;
  Integer width = lv->ViewStyle() == vsReport && lv->Columns()->Count() > 0
                      ? lv->ColumnLeft(lv->Columns()->Count())
                      : lv->ClientWidth();
  TRect bounds(0, top, width, top + r.Height);
  Integer image = lv->SmallImages() ? lv->SmallImages()->Width() + 2 : 0;
  // In report style the label ends with the first column, otherwise with the client width.
  Integer first = lv->ViewStyle() == vsReport && lv->Columns()->Count() > 0 ? lv->Column(0)->Width() : width;
  switch (Code) {
  case drIcon:
    return TRect(2, top, 2 + image, top + r.Height);
  case drLabel:
    return TRect(2 + image, top, first, top + r.Height);
  case drSelectBounds:
    return lv->RowSelect() ? bounds : TRect(2 + image, top, first, top + r.Height);
  default:
    return bounds;
  }
}

void TListItem::MakeVisible(bool) {
  if (ListView()) ListView()->MakeRowVisible(this);
}

void TListItem::Update() {
  if (ListView()) ListView()->Invalidate();
}

void TListItems::Create(TCustomListView* AOwner) {
  FOwner = AOwner;
}

void TListItems::Destroy() {
  // The items are freed while the view is still there, because each one reports its removal to it.
  Clear();
  Inherited::Destroy();
}

TListItem* TListItems::Add() {
  return AddItem(nullptr, -1);
}

TListItem* TListItems::Insert(Integer Index) {
  return AddItem(nullptr, Index);
}

TListItem* TListItems::AddItem(TListItem* Item, Integer Index) {
  if (!Item) Item = New<TListItem>(this);
  Item->FOwner = this;
  // Any index outside the list, such as the -1 from Add, means append.
  if (Index < 0 || Index > Count()) Index = Count();
  FItems.insert(FItems.begin() + Index, Item);
  FOwner->LayoutChanged();
  return Item;
}

void TListItems::Delete(Integer Index) {
  // Freeing is enough: the item's Destroy calls Remove, which erases it here. A bad index raises
  // in Item before anything is freed.
  Item(Index)->Free();
}

void TListItems::Clear() {
  BeginUpdate();
  // Each Free shortens FItems through Remove, which is what ends the loop. The surrounding update
  // count puts off the layout work until all are gone.
  while (!FItems.empty())
    FItems.back()->Free();
  EndUpdate();
}

TListItem* TListItems::Item(Integer Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<std::size_t>(Index)];
}

Integer TListItems::IndexOf(const TListItem* Value) const {
  auto it = std::find(FItems.begin(), FItems.end(), Value);
  return it == FItems.end() ? -1 : static_cast<Integer>(it - FItems.begin());
}

void TListItems::Remove(TListItem* Item) {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it == FItems.end()) return;
  FOwner->ItemDeleting(Item);
  // The position is searched again because the OnDeletion handler run by ItemDeleting may have
  // changed the list and made the iterator invalid.
  FItems.erase(std::find(FItems.begin(), FItems.end(), Item));
  // The owner is cleared only now, so the handler could still ask the item for its view and index.
  Item->FOwner = nullptr;
  FOwner->LayoutChanged();
}

void TListItems::BeginUpdate() {
  // Calls nest: only the EndUpdate that brings the count back to 0 refreshes the view, so each
  // BeginUpdate needs its own EndUpdate.
  ++FUpdateCount;
}

void TListItems::EndUpdate() {
  if (--FUpdateCount == 0) FOwner->LayoutChanged();
}

// --- TCustomListView -------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TCustomListView)
KX_MESSAGE(WM_VSCROLL, WMVScroll)
KX_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
KX_MESSAGE(WM_SETFOCUS, WMSetFocus)
KX_MESSAGE(WM_KILLFOCUS, WMKillFocus)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_END_MESSAGE_MAP(TCustomListView)

void TCustomListView::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 250, 150);
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  // Columns and groups exist before the items, which is why LayoutChanged tests FItems for null.
  FColumns = New<TListColumns>(this, TListColumn::StaticClass());
  FGroups = New<TListGroups>(this, TListGroup::StaticClass());
  FItems = New<TListItems>(this);
}

void TCustomListView::Destroy() {
  // The flag must be set before the items go, as it silences OnDeletion and OnChange and stops
  // layout work during the teardown.
  FOnDestroying = true;
  FreeAndNil(FItems);
  FreeAndNil(FGroups);
  FreeAndNil(FColumns);
  Inherited::Destroy();
}

void TCustomListView::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
  Params.Style |= WS_VSCROLL;
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomListView::CreateWnd() {
  Inherited::CreateWnd();
  UpdateScrollBar();
}

void TCustomListView::LayoutChanged() {
  // The rows are marked stale even inside an update, so code that calls Rows before EndUpdate
  // still gets the current ones. Only the scroll bar and the repaint wait.
  FRowsValid = false;
  if (FOnDestroying || (FItems && FItems->FUpdateCount > 0)) return;
  UpdateScrollBar();
  Invalidate();
}

void TCustomListView::ItemChanged(TListItem* Item, TItemChange Change) {
  if (FOnDestroying) return;
  // OnChange is raised during an update too; only the repaint is held back.
  if (OnChange) OnChange(this, Item, Change);
  if (!FItems || FItems->FUpdateCount == 0) Invalidate();
}

void TCustomListView::ItemDeleting(TListItem* Item) {
  if (!FOnDestroying && OnDeletion) OnDeletion(this, Item);
  // Pointers to the item are dropped here, or the next key press or Shift click would use a freed
  // item.
  if (FItemFocused == Item) FItemFocused = nullptr;
  if (FAnchor == Item) FAnchor = nullptr;
}

void TCustomListView::SelectionChanging(TListItem* Item, bool Value) {
  // Without multiple selection the others are deselected first, by writing the flag directly so
  // that this method is not entered again. Each one gets its own OnSelectItem call with false,
  // while OnChange is raised for Item alone.
  if (Value && !FMultiSelect) {
    for (TListItem* other : FItems->FItems)
      if (other != Item && other->FSelected) {
        other->FSelected = false;
        if (OnSelectItem) OnSelectItem(this, other, false);
      }
  }
  Item->FSelected = Value;
  if (OnSelectItem) OnSelectItem(this, Item, Value);
  if (OnChange) OnChange(this, Item, ctState);
  Invalidate();
}

void TCustomListView::SetGroupView(bool Value) {
  FGroupView = Value;
  LayoutChanged();
}

void TCustomListView::SetViewStyle(TViewStyle Value) {
  FViewStyle = Value;
  LayoutChanged();
}

void TCustomListView::SetRowSelect(bool Value) {
  FRowSelect = Value;
  Invalidate();
}

void TCustomListView::SetGridLines(bool Value) {
  FGridLines = Value;
  Invalidate();
}

void TCustomListView::SetHideSelection(bool Value) {
  FHideSelection = Value;
  Invalidate();
}

void TCustomListView::SetShowColumnHeaders(bool Value) {
  FShowColumnHeaders = Value;
  // The header takes height from the rows, so the scroll range changes with it.
  LayoutChanged();
}

void TCustomListView::SetCheckboxes(bool Value) {
  FCheckboxes = Value;
  Invalidate();
}

void TCustomListView::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is a window style that CreateParams sets, so it takes a new window to change it.
  RecreateWnd();
}

void TCustomListView::SetSmallImages(TCustomImageList* Value) {
  if (FSmallImages) FSmallImages->RemoveFreeNotification(this);
  FSmallImages = Value;
  if (Value) Value->FreeNotification(this);
  LayoutChanged();
}

void TCustomListView::SetLargeImages(TCustomImageList* Value) {
  if (FLargeImages) FLargeImages->RemoveFreeNotification(this);
  FLargeImages = Value;
  if (Value) Value->FreeNotification(this);
  LayoutChanged();
}

void TCustomListView::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FSmallImages) FSmallImages = nullptr;
  if (AComponent == FLargeImages) FLargeImages = nullptr;
}

TListItem* TCustomListView::Selected() const {
  // With several selected items the first in list order is returned, not the one selected last.
  for (TListItem* i : FItems->FItems)
    if (i->FSelected) return i;
  return nullptr;
}

void TCustomListView::SetSelected(TListItem* Value) {
  if (!Value) {
    ClearSelection();
    return;
  }
  // With single selection SelectionChanging deselects the others, so only multiple selection has
  // to be cleared here.
  if (FMultiSelect) ClearSelection();
  Value->SetSelected(true);
}

void TCustomListView::ClearSelection() {
  // SetSelected returns early for items that are not selected, so only those that were raise
  // events.
  for (TListItem* i : FItems->FItems)
    i->SetSelected(false);
}

Integer TCustomListView::SelCount() const {
  return static_cast<Integer>(
      std::count_if(FItems->FItems.begin(), FItems->FItems.end(), [](TListItem* i) { return i->FSelected; }));
}

Integer TCustomListView::ItemIndex() const {
  TListItem* s = Selected();
  return s ? s->Index() : -1;
}

void TCustomListView::SetItemIndex(Integer Value) {
  // An index outside the list, such as -1, clears the selection.
  SetSelected(Value >= 0 && Value < FItems->Count() ? FItems->Item(Value) : nullptr);
}

void TCustomListView::SetItemFocused(TListItem* Value) {
  FItemFocused = Value;
  Invalidate();
}

Integer TCustomListView::RowHeight() {
  Canvas()->Font()->Assign(Font());
  // Text 13 high gives rows of 16, and images 16 high raise them to 17.
  Integer h = Canvas()->TextHeight(u"Ag") + 3;
  if (FSmallImages) h = std::max(h, FSmallImages->Height() + 1);
  return h;
}

Integer TCustomListView::HeaderHeight() {
  if (FViewStyle != vsReport || !FShowColumnHeaders) return 0;
  Canvas()->Font()->Assign(Font());
  return Canvas()->TextHeight(u"Ag") + 7;
}

Integer TCustomListView::GroupHeaderHeight() {
  Canvas()->Font()->Assign(Font());
  return Canvas()->TextHeight(u"Ag") + 10;
}

// Builds the row table on first use after LayoutChanged and returns the stored one until the next
// change. Tops count from the start of the content, without column header or scroll position. With
// rows of 16 and group headers of 23, a group of two items has its header at 0 and its items at 23
// and 39, and the next group starts at 55.
const std::vector<TCustomListView::Row>& TCustomListView::Rows() {
  if (FRowsValid) return FRows;
  FRows.clear();
  Integer rowHeight = RowHeight(), top = 0;
  auto addItems = [&](TListGroup* Group) {
    for (TListItem* i : FItems->FItems)
      if (!Group || i->FGroupID == Group->GroupID()) {
        FRows.push_back({i, Group, top, rowHeight});
        top += rowHeight;
      }
  };
  // In group view an item whose ID matches no group gets no row. A hidden group adds nothing, a
  // collapsed one only its header. Without groups the items are listed straight through.
  if (FGroupView && FGroups->Count() > 0) {
    for (Integer g = 0; g < FGroups->Count(); ++g) {
      TListGroup* group = FGroups->Items(g);
      if (group->State().Contains(lgsHidden)) continue;
      if (!group->State().Contains(lgsNoHeader)) {
        FRows.push_back({nullptr, group, top, GroupHeaderHeight()});
        top += GroupHeaderHeight();
      }
      if (!group->State().Contains(lgsCollapsed)) addItems(group);
    }
  } else {
    addItems(nullptr);
  }
  FRowsValid = true;
  return FRows;
}

Integer TCustomListView::RowOf(const TListItem* Item) {
  const auto& rows = Rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Item == Item) return static_cast<Integer>(i);
  return -1;
}

Integer TCustomListView::ContentHeight() {
  const auto& rows = Rows();
  // Rows follow each other without gaps, so the bottom of the last one is the total height.
  return rows.empty() ? 0 : rows.back().Top + rows.back().Height;
}

Integer TCustomListView::ColumnLeft(Integer Index) {
  // Passing the column count gives the total width: columns 50 and 80 wide start at 0 and 50, and
  // index 2 gives 130.
  Integer x = 0;
  for (Integer i = 0; i < Index && i < FColumns->Count(); ++i)
    x += FColumns->Items(i)->Width();
  return x;
}

Integer TCustomListView::VisibleRowCount() {
  // Counts whole rows only; 100 pixels with rows of 16 give 6.
  return std::max(0, (ClientHeight() - HeaderHeight()) / std::max(1, RowHeight()));
}

TListItem* TCustomListView::TopItem() {
  // A row that is only partly scrolled away still counts as the top one, and group headers are
  // passed over.
  for (const Row& r : Rows())
    if (r.Item && r.Top + r.Height > FScrollPos) return r.Item;
  return nullptr;
}

TListItem* TCustomListView::GetItemAt(Integer X, Integer Y) {
  // The point is moved into content coordinates: Y 50 under a header of 20 with a scroll position
  // of 16 becomes 46, which hits the row from 32 to 48. The column header and group headers give
  // null, while space right of the last column still belongs to the row.
  Integer y = Y - HeaderHeight();
  if (y < 0 || X < 0 || X >= ClientWidth()) return nullptr;
  y += FScrollPos;
  for (const Row& r : Rows())
    if (r.Item && y >= r.Top && y < r.Top + r.Height) return r.Item;
  return nullptr;
}

void TCustomListView::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  // The position comes back clamped, so when the content shrinks the view does not stay scrolled
  // past its end.
  FScrollPos = comctrls::SetVScroll(Handle(), FScrollPos, ClientHeight() - HeaderHeight(), ContentHeight());
}

void TCustomListView::Scroll(Integer, Integer DY) {
  Integer page = std::max(0, ClientHeight() - HeaderHeight());
  // With content of 300 and a page of 120 the position stops at 180. Content that fits the page
  // allows only 0.
  Integer pos = std::clamp(FScrollPos + DY, 0, std::max(0, ContentHeight() - page));
  if (pos == FScrollPos) return;
  FScrollPos = pos;
  UpdateScrollBar();
  Invalidate();
}

void TCustomListView::MakeRowVisible(TListItem* Item) {
  Integer row = RowOf(Item);
  // An item without a row, as in a collapsed group, cannot be scrolled to.
  if (row < 0) return;
  const Row& r = Rows()[static_cast<std::size_t>(row)];
  Integer page = ClientHeight() - HeaderHeight();
  // Scrolls by the least amount needed. With a page of 100 and position 0, a row from 96 to 112
  // scrolls down by 12, and a row already in full view does not move.
  if (r.Top < FScrollPos)
    Scroll(0, r.Top - FScrollPos);
  else if (r.Top + r.Height > FScrollPos + page)
    Scroll(0, r.Top + r.Height - (FScrollPos + page));
}

void TCustomListView::Resize() {
  Inherited::Resize();
  UpdateScrollBar();
}

void TCustomListView::WMVScroll(TMessage& Message) {
  // A page step is one row short of the visible height, so one row stays in sight as a guide, but
  // it is at least one row.
  Integer line = RowHeight(), page = std::max(line, ClientHeight() - HeaderHeight() - line);
  Scroll(0, comctrls::VScrollRequest(Message.WParam, FScrollPos, line, page, ContentHeight()) - FScrollPos);
  Message.Result = 0;
}

bool TCustomListView::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (Inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // A notch towards the user has a delta of -120, which moves the content on by three rows.
  Scroll(0, -WheelDelta / WHEEL_DELTA * 3 * RowHeight());
  return true;
}

void TCustomListView::WMGetDlgCode(TMessage& Message) {
  // Without this, dialog keyboard handling would take the arrow keys to move between controls.
  Message.Result = DLGC_WANTARROWS;
}

void TCustomListView::WMSetFocus(TMessage& Message) {
  InheritedMessage(TCustomListView::StaticClass(), Message);
  // The colour of selected rows and the focus rectangle depend on the focus, so the rows are
  // repainted here and in WMKillFocus.
  Invalidate();
}

void TCustomListView::WMKillFocus(TMessage& Message) {
  InheritedMessage(TCustomListView::StaticClass(), Message);
  Invalidate();
}

void TCustomListView::CMFontChanged(TMessage& Message) {
  InheritedMessage(TCustomListView::StaticClass(), Message);
  // Row and header heights are measured from the font, so the stored rows no longer fit.
  LayoutChanged();
}

// Applies the usual selection rules for mouse and keyboard. Ctrl toggles one item, and Shift
// selects everything between the anchor and Item: anchor 5 and item 2 select 2 to 5 and deselect
// the rest. The anchor moves only on a plain selection, so repeated Shift clicks measure from the
// same item. Shift without an anchor counts as plain.
void TCustomListView::SelectFromUser(TListItem* Item, TShiftState Shift) {
  if (!Item) return;
  if (FMultiSelect && Shift.Contains(ssCtrl)) {
    Item->SetSelected(!Item->FSelected);
  } else if (FMultiSelect && Shift.Contains(ssShift) && FAnchor) {
    Integer a = FAnchor->Index(), b = Item->Index();
    for (TListItem* i : FItems->FItems) {
      Integer k = i->Index();
      i->SetSelected(k >= std::min(a, b) && k <= std::max(a, b));
    }
  } else {
    SetSelected(Item);
    FAnchor = Item;
  }
  FItemFocused = Item;
  MakeRowVisible(Item);
  Invalidate();
}

void TCustomListView::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (CanFocus()) SetFocus();
  if (Button == mbLeft || Button == mbRight) {
    TListItem* item = GetItemAt(X, Y);
    if (item) {
      // Without row select, only the first column reacts in report style; a click further right
      // leaves the selection alone.
      if (FRowSelect || FViewStyle != vsReport ||
          X < (FColumns->Count() > 0 ? Column(0)->Width() : ClientWidth()))
        SelectFromUser(item, Shift);
    } else if (Button == mbLeft && !Shift.Contains(ssCtrl) && Y >= HeaderHeight()) {
      // A left click that hits no item clears the selection, unless Ctrl is held or the click is
      // on the column header.
      ClearSelection();
    }
  }
  Inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomListView::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited handler runs first and can set Key to 0, which then matches no navigation key
  // below.
  Inherited::KeyDown(Key, Shift);
  std::vector<TListItem*> order;
  // Keys move through the rows as shown, so items of hidden or collapsed groups and the group
  // headers are skipped.
  for (const Row& r : Rows())
    if (r.Item) order.push_back(r.Item);
  if (order.empty()) return;
  TListItem* current = FItemFocused ? FItemFocused : Selected();
  Integer at =
      current ? static_cast<Integer>(std::find(order.begin(), order.end(), current) - order.begin()) : -1;
  // If the current item has no row, at equals n, one past the end; the clamp below brings any
  // target back to a real row.
  Integer n = static_cast<Integer>(order.size()), target = at;
  Integer page = std::max(1, VisibleRowCount() - 1);
  if (!comctrls::RowKeyTarget(Key, at, n, page, target)) return;
  target = std::clamp(target, 0, n - 1);
  // At either end the target stays where it is, and nothing is raised again if that item is
  // already selected. The key still counts as used.
  if (target != at || !order[static_cast<std::size_t>(target)]->FSelected) {
    SelectFromUser(order[static_cast<std::size_t>(target)], Shift);
    Click();
  }
  Key = 0;
}

void TCustomListView::Paint() {
  TCanvas* c = Canvas();
  TRect client = ClientRect();
  c->Font()->Assign(Font());
  c->Brush()->SetColor(FaceColor());
  c->FillRect(client);
  Integer header = HeaderHeight();
  Integer width =
      FViewStyle == vsReport && FColumns->Count() > 0 ? ColumnLeft(FColumns->Count()) : client.Right;
  // Rows, clipped below the header.
  HRGN clip = CreateRectRgn(0, header, client.Right, client.Bottom);
  // The clip keeps a row that is half scrolled away from drawing into the header area.
  SelectClipRgn(c->Handle(), clip);
  for (const Row& r : Rows()) {
    Integer top = header + r.Top - FScrollPos;
    // Rows are sorted by top, so those above the view are skipped and the first one below it ends
    // the loop.
    if (top + r.Height <= header) continue;
    if (top >= client.Bottom) break;
    TRect rect(0, top, std::max(width, r.Item ? width : client.Right), top + r.Height);
    if (r.Item) {
      DrawRow(r.Item, rect);
    } else {
      c->Font()->Assign(Font());
      c->Font()->SetStyle({fsBold});
      c->Font()->SetColor(clHotLight);
      c->Brush()->SetColor(FaceColor());
      c->FillRect(TRect(0, top, client.Right, top + r.Height));
      String text = r.Group->Header();
      TRect tr(8, top, client.Right - 8, top + r.Height - 2);
      c->Brush()->SetStyle(bsClear);
      TTextFormat f{tfSingleLine, tfVerticalCenter, tfNoPrefix};
      f.Include(r.Group->HeaderAlign() == taCenter         ? tfCenter
                : r.Group->HeaderAlign() == taRightJustify ? tfRight
                                                           : tfLeft);
      c->TextRect(tr, text, f);
      c->Brush()->SetStyle(bsSolid);
      // The line starts after the caption: 8 pixels of margin, the text and 8 of gap, so text 60
      // wide gives 76.
      Integer tw = std::min(c->TextWidth(text) + 16, client.Right - 8);
      c->Pen()->SetColor(clSkyBlue);
      c->MoveTo(tw, top + r.Height / 2);
      c->LineTo(client.Right - 8, top + r.Height / 2);
      c->Font()->Assign(Font());
    }
  }
  if (FGridLines && FViewStyle == vsReport) {
    c->Pen()->SetColor(clBtnFace);
    for (Integer i = 1; i <= FColumns->Count(); ++i) {
      // One pixel back from the next column's start puts the line on the last pixel of column i -
      // 1.
      Integer x = ColumnLeft(i) - 1;
      c->MoveTo(x, header);
      c->LineTo(x, client.Bottom);
    }
  }
  // The clip must be lifted before the header is drawn, as it shuts out exactly that area.
  SelectClipRgn(c->Handle(), nullptr);
  DeleteObject(clip);
  // The column header.
  if (header > 0) {
    c->Font()->Assign(Font());
    Integer x = 0;
    // The loop runs one step past the last column to fill the rest of the header; Column is not
    // called for that step, since it would have no such column.
    for (Integer i = 0; i <= FColumns->Count(); ++i) {
      bool filler = i == FColumns->Count();
      Integer w = filler ? std::max(0, client.Right - x) : Column(i)->Width();
      TRect r(x, 0, x + w, header);
      if (w > 0) {
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(r);
        TRect e = r;
        Frame3D(c, e, clBtnHighlight, clBtnShadow, 1);
        if (!filler) {
          String text = Column(i)->Caption();
          TRect tr(r.Left + 6, r.Top, r.Right - 6, r.Bottom);
          c->Brush()->SetStyle(bsClear);
          TAlignment a = Column(i)->Alignment();
          c->TextRect(tr, text,
                      {tfSingleLine, tfVerticalCenter, tfEndEllipsis, tfNoPrefix,
                       a == taCenter         ? tfCenter
                       : a == taRightJustify ? tfRight
                                             : tfLeft});
          c->Brush()->SetStyle(bsSolid);
        }
      }
      x += w;
    }
  }
}

void TCustomListView::DrawRow(TListItem* Item, const TRect& Row) {
  TCanvas* c = Canvas();
  bool focused = Focused();
  // Without the focus a selected row is drawn in grey, or not marked at all when FHideSelection is
  // set.
  bool showSelected = Item->FSelected && (focused || !FHideSelection);
  TCustomDrawState state;
  if (Item->FSelected) state.Include(cdsSelected);
  if (Item == FItemFocused && focused) state.Include(cdsFocused);
  c->Font()->Assign(Font());
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(showSelected ? (focused ? clHighlight : clBtnFace) : Color());
  c->Font()->SetColor(showSelected && focused ? clHighlightText : Font()->Color());
  bool defaultDraw = true;
  if (OnCustomDrawItem) {
    // Font and brush are set before the call, so the handler sees the colours in use and can
    // change them. If it clears defaultDraw, nothing more of this row is drawn, its grid line
    // included.
    OnCustomDrawItem(this, Item, state, defaultDraw);
    if (!defaultDraw) return;
  }
  // The colours are read back after the handler, and the cells drawn as selected use them.
  TColor itemBrush = c->Brush()->Color(), itemFont = c->Font()->Color();
  // There is at least one cell, so captions show even in report style without columns.
  Integer columns = FViewStyle == vsReport ? std::max<Integer>(1, FColumns->Count()) : 1;
  for (Integer col = 0; col < columns; ++col) {
    Integer left = FViewStyle == vsReport && FColumns->Count() > 0 ? ColumnLeft(col) : 0;
    Integer right = FViewStyle == vsReport && FColumns->Count() > 0 ? left + Column(col)->Width() : Row.Right;
    TRect cell(left, Row.Top, right, Row.Bottom);
    bool selectedCell = showSelected && (FRowSelect || col == 0);
    c->Brush()->SetColor(selectedCell ? itemBrush : Color());
    c->Font()->SetColor(selectedCell ? itemFont : Font()->Color());
    if (col > 0 && OnCustomDrawSubItem) {
      bool subDefault = true;
      // The cell's colours are already set, and what the handler changes in them is used for the
      // fill and text below. Clearing subDefault skips just this cell.
      OnCustomDrawSubItem(this, Item, col, state, subDefault);
      if (!subDefault) continue;
    }
    c->Brush()->SetStyle(bsSolid);
    Integer x = cell.Left + 2;
    if (col == 0) {
      c->Brush()->SetColor(FaceColor());
      // The whole cell is cleared first, because without row select the highlight covers only the
      // caption.
      c->FillRect(cell);
      if (FSmallImages) {
        if (Item->FImageIndex >= 0)
          FSmallImages->Draw(c, x, cell.Top + (cell.Height() - FSmallImages->Height()) / 2,
                             Item->FImageIndex);
        // The space is taken even for an item without an image, so that captions line up.
        x += FSmallImages->Width() + 2;
      }
      c->Brush()->SetColor(selectedCell ? itemBrush : Color());
      String caption = Item->FCaption;
      // With x at 18 and a caption 40 wide the highlight ends at 62, or at the cell's edge if that
      // comes first.
      Integer textRight = FRowSelect ? cell.Right : std::min(cell.Right, x + c->TextWidth(caption) + 4);
      c->FillRect(TRect(x, cell.Top, FRowSelect ? cell.Right : textRight, cell.Bottom));
      TRect tr(x + 2, cell.Top, cell.Right - 2, cell.Bottom);
      c->Brush()->SetStyle(bsClear);
      c->TextRect(tr, caption, {tfSingleLine, tfVerticalCenter, tfEndEllipsis, tfNoPrefix});
      if (Item == FItemFocused && focused) c->DrawFocusRect(TRect(x, cell.Top, textRight, cell.Bottom));
    } else {
      c->FillRect(cell);
      // Column 0 is the caption, so column 1 shows sub-item 0. An item with too few sub-items gets
      // an empty cell.
      String text = col - 1 < Item->FSubItems->Count() ? Item->FSubItems->Strings(col - 1) : String();
      TRect tr(cell.Left + 6, cell.Top, cell.Right - 6, cell.Bottom);
      c->Brush()->SetStyle(bsClear);
      TAlignment a = Column(col)->Alignment();
      c->TextRect(tr, text,
                  {tfSingleLine, tfVerticalCenter, tfEndEllipsis, tfNoPrefix,
                   a == taCenter         ? tfCenter
                   : a == taRightJustify ? tfRight
                                         : tfLeft});
    }
    c->Brush()->SetStyle(bsSolid);
  }
  if (FGridLines && FViewStyle == vsReport) {
    c->Pen()->SetColor(clBtnFace);
    c->MoveTo(0, Row.Bottom - 1);
    c->LineTo(Row.Right, Row.Bottom - 1);
  }
}
