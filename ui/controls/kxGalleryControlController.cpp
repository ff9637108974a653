// The gallery control's controller: hot tracking, the keyboard focus cell, pressed feedback, clicks and
// range selection, and the grid of all groups' items that the arrow keys walk.
#include <algorithm>

#include "ui/controls/kxGalleryControl.h"

namespace {

// Decides whether UpdateItemViewState may skip the repaint, so a flag added to
// TkxGalleryItemViewState must be compared here too, or a change in it alone would not be drawn.
bool SameState(const TkxGalleryItemViewState& A, const TkxGalleryItemViewState& B) {
  return A.Enabled == B.Enabled && A.Checked == B.Checked && A.Hover == B.Hover && A.Pressed == B.Pressed &&
         A.Focused == B.Focused;
}

} // namespace

// ===================================================================================================
// Navigation matrix

void TkxGalleryControlNavigationMatrix::Create(Integer AColumnCount, Integer ARowCount) {
  Inherited::Create();
  FColumnCount = std::max(AColumnCount, 0);
  FRowCount = std::max(ARowCount, 0);
  FValues.assign(static_cast<size_t>(FColumnCount),
                 std::vector<TkxGalleryControlItem*>(static_cast<size_t>(FRowCount), nullptr));
}

void TkxGalleryControlNavigationMatrix::Populate(TkxCustomGalleryControl* AControl) {
  TkxGalleryControlGroups* AGroups = AControl->Gallery()->Groups();
  // Row of the grid at which the current group starts; cell positions are relative to their group.
  Integer AOffset = 0;
  for (Integer G = 0; G < AGroups->Count(); ++G) {
    TkxGalleryControlGroup* AGroup = AGroups->Groups(G);
    if (AGroup->Visible())
      for (Integer I = 0; I < AGroup->ItemCount(); ++I) {
        const TPoint P = AGroup->Item(I)->ViewInfo()->CellPositionInGroup();
        SetValue(P.X, P.Y + AOffset, AGroup->Item(I));
      }
    AOffset += AGroup->ViewInfo()->RowCount(); // a hidden group keeps its rows, empty
  }
}

// Any index outside the grid reads as an empty cell, so callers can probe without checking bounds
// first.
TkxGalleryControlItem* TkxGalleryControlNavigationMatrix::GetValue(Integer AColumn, Integer ARow) const {
  if (AColumn < 0 || AColumn >= FColumnCount || ARow < 0 || ARow >= FRowCount) return nullptr;
  return FValues[static_cast<size_t>(AColumn)][static_cast<size_t>(ARow)];
}

void TkxGalleryControlNavigationMatrix::SetValue(Integer AColumn, Integer ARow,
                                                 TkxGalleryControlItem* AItem) {
  if (AColumn < 0 || AColumn >= FColumnCount || ARow < 0 || ARow >= FRowCount) return;
  FValues[static_cast<size_t>(AColumn)][static_cast<size_t>(ARow)] = AItem;
}

// Returns 0 both for a row whose only item is in column 0 and for a row with no items, so the
// caller has to read the cell again to tell them apart.
Integer TkxGalleryControlNavigationMatrix::GetRightMostItemIndex(Integer ARow) const {
  for (Integer C = FColumnCount - 1; C >= 0; --C)
    if (GetValue(C, ARow)) return C;
  return 0;
}

// ===================================================================================================
// Controller

void TkxGalleryControlController::Destroy() {
  FreeAndNil(FNavigationMatrix);
  Inherited::Destroy();
}

TkxGalleryControlNavigationMatrix* TkxGalleryControlController::CreateNavigationMatrix() {
  TkxCustomGalleryControl* AControl = GalleryControl();
  auto* AMatrix = New<TkxGalleryControlNavigationMatrix>(AControl->ViewInfo()->ColumnCount(),
                                                         AControl->ViewInfo()->RowCount());
  AMatrix->Populate(AControl);
  return AMatrix;
}

// Built on first use and kept until LayoutChanged drops it. Fetch it again for each operation
// instead of holding the pointer, since a layout change frees it.
TkxGalleryControlNavigationMatrix* TkxGalleryControlController::NavigationMatrix() {
  if (!FNavigationMatrix) FNavigationMatrix = CreateNavigationMatrix();
  return FNavigationMatrix;
}

// The grid caches item pointers and positions, so it is only good for one layout. The next
// NavigationMatrix call builds a fresh one.
void TkxGalleryControlController::LayoutChanged() {
  FreeAndNil(FNavigationMatrix);
}

// Turns a position within a group into a grid position by adding the rows of the groups before it.
// With earlier groups of 2 and 3 rows, an item in row 1 of its group is in grid row 6. Hidden
// groups count as well, which must stay in step with the offset in Populate.
TPoint TkxGalleryControlController::GetItemPosition(TkxGalleryControlItem* AItem) {
  TPoint P = AItem->ViewInfo()->CellPositionInGroup();
  TkxGalleryControlGroups* AGroups = GalleryControl()->Gallery()->Groups();
  for (Integer G = 0; G < AGroups->Count() && AGroups->Groups(G) != AItem->Group(); ++G)
    P.Y += AGroups->Groups(G)->ViewInfo()->RowCount();
  return P;
}

// Moves P in place, clamped to the grid, and leaves it alone when the grid is empty. A sideways
// step stays in its row and may end on an empty cell. A vertical step passes over rows without
// items and, in a short row, falls back to the last item: from column 3 into a row holding only
// columns 0 and 1, it ends at column 1.
void TkxGalleryControlController::GetNextItem(TPoint& P, Integer DX, Integer DY) {
  TkxGalleryControlNavigationMatrix* M = NavigationMatrix();
  if (M->ColumnCount() == 0 || M->RowCount() == 0) return;
  P.X = std::clamp(P.X + DX, 0, M->ColumnCount() - 1);
  if (DY == 0) return;
  // Kept apart from P.X so that crossing an empty row, which yields column 0, does not lose the
  // column the move started from.
  Integer AColumn = P.X;
  for (;;) {
    P.Y = std::clamp(P.Y + DY, 0, M->RowCount() - 1);
    AColumn = M->GetValue(P.X, P.Y) ? P.X : M->GetRightMostItemIndex(P.Y);
    // The first and last rows end the search even when empty, because clamping would otherwise
    // keep P.Y there forever.
    if (M->GetValue(AColumn, P.Y) || P.Y == 0 || P.Y == M->RowCount() - 1) break;
  }
  P.X = AColumn;
}

// Order of preference: the current focus cell, then the checked item, then the first visible one.
TkxGalleryControlItem* TkxGalleryControlController::GetStartItemForKeyboardNavigation() {
  if (FKeySelectedItem) return FKeySelectedItem;
  TkxGalleryControlStructure* AGallery = GalleryControl()->Gallery();
  if (TkxGalleryControlItem* AChecked = AGallery->GetCheckedItem()) return AChecked;
  return AGallery->GetFirstVisibleItem();
}

bool TkxGalleryControlController::IsListViewSelection() {
  TkxCustomGalleryControl* AControl = GalleryControl();
  return AControl->ItemCheckMode() == icmMultiple &&
         AControl->OptionsBehavior()->ItemMultiSelectKind() == imskListView;
}

void TkxGalleryControlController::SelectNextItem(TkxGalleryControlItem* AItem, Integer DX, Integer DY,
                                                 TShiftState AShift) {
  if (AItem) {
    TPoint P = GetItemPosition(AItem);
    GetNextItem(P, DX, DY);
    // An empty target cell leaves the focus where it was, as when Right is pressed on the last
    // item of a short row.
    if (TkxGalleryControlItem* ANext = NavigationMatrix()->GetValue(P.X, P.Y)) SetKeySelectedItem(ANext);
  } else
    SetKeySelectedItem(GalleryControl()->Gallery()->GetFirstVisibleItem());
  if (IsListViewSelection()) {
    // Without Shift the anchor follows the focus, so the range below shrinks to one item; with
    // Shift the anchor stays and the range grows from it. Ctrl moves the focus without touching
    // the checks. The focus must already have moved by this point.
    if (!AShift.Contains(ssShift)) FStartSelectionItem = FKeySelectedItem;
    if (!AShift.Contains(ssCtrl)) SelectItems(FStartSelectionItem, FKeySelectedItem);
  } else if (GalleryControl()->ItemCheckMode() == icmSingleRadio)
    SelectItems(FKeySelectedItem, FKeySelectedItem);
}

// Checks the items between the two ends, inclusive, and unchecks the rest. The ends may come in
// either order: indexes 5 and 2 check items 2 to 5. If either end is null, the existing checks
// stay as they are.
void TkxGalleryControlController::SelectItems(TkxGalleryControlItem* AItem1, TkxGalleryControlItem* AItem2) {
  if (!AItem1 || !AItem2) return;
  TkxCustomGalleryControl* AControl = GalleryControl();
  // Groups the many SetChecked calls into one update, closed when Done goes out of scope.
  AControl->BeginUpdate();
  auto Done = Finally([&] { AControl->EndUpdate(); });
  TkxGalleryControlItemList AItems;
  AControl->Gallery()->GetAllItems(AItems);
  const auto IndexOf = [&](TkxGalleryControlItem* AItem) {
    return static_cast<Integer>(std::find(AItems.begin(), AItems.end(), AItem) - AItems.begin());
  };
  const Integer ALow = std::min(IndexOf(AItem1), IndexOf(AItem2));
  const Integer AHigh = std::max(IndexOf(AItem1), IndexOf(AItem2));
  for (Integer I = 0; I < static_cast<Integer>(AItems.size()); ++I)
    AItems[static_cast<size_t>(I)]->SetChecked(ALow <= I && I <= AHigh);
}

void TkxGalleryControlController::ProcessItemClick(TkxGalleryControlItem* AItem) {
  GalleryControl()->Gallery()->ClickItem(AItem);
}

// Compares pointers only and never reads through AItem, so it can be asked about an item that may
// already be gone.
bool TkxGalleryControlController::IsInModel(TkxGalleryControlItem* AItem) {
  if (!AItem) return false;
  TkxGalleryControlItemList AItems;
  GalleryControl()->Gallery()->GetAllItems(AItems);
  return std::find(AItems.begin(), AItems.end(), AItem) != AItems.end();
}

// Drops references to items that have left the gallery. The fields are cleared directly, not
// through the setters, because a setter would call UpdateItemViewState on the old item.
void TkxGalleryControlController::CheckSelectedItem() {
  if (FStartSelectionItem && !IsInModel(FStartSelectionItem)) FStartSelectionItem = nullptr;
  if (FKeySelectedItem && !IsInModel(FKeySelectedItem)) FKeySelectedItem = nullptr;
  if (FMouseHoveredItem && !IsInModel(FMouseHoveredItem)) {
    FMouseHoveredItem = nullptr;
    // With the old item gone, another may now lie under a cursor that has not moved, so the hover
    // is worked out again.
    UpdateMouseHoveredItem();
  }
}

void TkxGalleryControlController::MakeItemVisible(TkxGalleryControlItem* AItem) {
  TkxCustomGalleryControl* AControl = GalleryControl();
  if (AItem && AItem->Group() && AItem->Group()->Visible() && AControl->HandleAllocated())
    AControl->MakeVisible(AItem->ViewInfo()->Bounds(), true);
}

// Derives the state from the controller's fields, so those must be changed before a refresh is
// asked for. The mouse press shows only on the hovered item, and the look therefore goes when the
// pointer is dragged off. The key press shows only on the focus cell while the control has focus.
TkxGalleryItemViewState TkxGalleryControlController::GetItemViewState(TkxGalleryControlItem* AItem) {
  TkxGalleryItemViewState AState;
  AState.Enabled = AItem->Enabled();
  AState.Checked = AItem->Checked();
  AState.Hover = AItem == FMouseHoveredItem;
  AState.Focused = AItem == FKeySelectedItem && GalleryControl()->Focused();
  AState.Pressed = (AState.Hover && FMousePressed) || (AState.Focused && FKeyPressed);
  return AState;
}

// Accepts null, which lets the setters pass the old and new item unchecked. Items being destroyed
// or lacking view info are skipped, and an unchanged state causes no repaint.
void TkxGalleryControlController::UpdateItemViewState(TkxGalleryControlItem* AItem) {
  if (!AItem || AItem->ComponentState().Contains(csDestroying) || !AItem->ViewInfo()) return;
  TkxGalleryItemViewInfo* AInfo = AItem->ViewInfo();
  const TkxGalleryItemViewState AState = GetItemViewState(AItem);
  if (SameState(AState, AInfo->FState)) return;
  AInfo->FState = AState;
  // The cache belongs to the previous state and has to go before the item is painted again.
  AInfo->ResetCache();
  if (GalleryControl()->HandleAllocated()) GalleryControl()->InvalidateRect(AInfo->Bounds(), false);
}

void TkxGalleryControlController::SetKeySelectedItem(TkxGalleryControlItem* Value) {
  if (Value == FKeySelectedItem) return;
  TkxGalleryControlItem* AOld = FKeySelectedItem;
  // Assigned before the two refreshes, since GetItemViewState compares each item with this field;
  // the old one then loses its focus look and the new one gains it.
  FKeySelectedItem = Value;
  UpdateItemViewState(AOld);
  UpdateItemViewState(Value);
  MakeItemVisible(Value);
}

void TkxGalleryControlController::SetMouseHoveredItem(TkxGalleryControlItem* Value) {
  if (Value == FMouseHoveredItem) return;
  TkxGalleryControlItem* AOld = FMouseHoveredItem;
  FMouseHoveredItem = Value;
  UpdateItemViewState(AOld);
  UpdateItemViewState(Value);
}

void TkxGalleryControlController::SetKeyPressed(bool Value) {
  if (Value == FKeyPressed) return;
  FKeyPressed = Value;
  UpdateItemViewState(FKeySelectedItem);
}

void TkxGalleryControlController::SetMousePressed(bool Value) {
  if (Value == FMousePressed) return;
  FMousePressed = Value;
  UpdateItemViewState(FMouseHoveredItem);
}

// Points outside the client area and disabled items both count as no hover. As MouseUp acts on the
// hovered item, this also keeps mouse clicks away from disabled items.
void TkxGalleryControlController::UpdateHoveredItemAt(const TPoint& P) {
  TkxCustomGalleryControl* AControl = GalleryControl();
  TkxGalleryControlItem* AItem =
      gxRectPtIn(AControl->ClientBounds(), P) ? AControl->GetItemAtPos(P) : nullptr;
  SetMouseHoveredItem(AItem && AItem->Enabled() ? AItem : nullptr);
}

// For changes that arrive without a mouse event. Without a window handle there is no client
// position to ask for, so the hover is cleared.
void TkxGalleryControlController::UpdateMouseHoveredItem() {
  TkxCustomGalleryControl* AControl = GalleryControl();
  if (AControl->HandleAllocated())
    UpdateHoveredItemAt(AControl->GetMouseCursorClientPos());
  else
    SetMouseHoveredItem(nullptr);
}

void TkxGalleryControlController::FocusLeave() {
  SetKeySelectedItem(nullptr);
}

void TkxGalleryControlController::KeyDown(Word AKey, TShiftState AShift) {
  switch (AKey) {
  case VK_SPACE:
    // Space only shows the pressed look here; the click follows in KeyUp. Repeated key-downs while
    // it is held change nothing, as SetKeyPressed ignores an equal value.
    SetKeyPressed(true);
    break;
  case VK_LEFT:
    SelectNextItem(GetStartItemForKeyboardNavigation(), -1, 0, AShift);
    break;
  case VK_UP:
    SelectNextItem(GetStartItemForKeyboardNavigation(), 0, -1, AShift);
    break;
  case VK_RIGHT:
    SelectNextItem(GetStartItemForKeyboardNavigation(), 1, 0, AShift);
    break;
  case VK_DOWN:
    SelectNextItem(GetStartItemForKeyboardNavigation(), 0, 1, AShift);
    break;
  default:
    break;
  }
}

void TkxGalleryControlController::KeyUp(Word AKey, TShiftState) {
  if (AKey != VK_SPACE) return;
  SetKeyPressed(false);
  GalleryControl()->Gallery()->ClickItem(FKeySelectedItem);
}

void TkxGalleryControlController::MouseDown(TMouseButton AButton, TShiftState, Integer X, Integer Y) {
  // The hover is refreshed first so that the pressed look lands on the item under the pointer.
  UpdateHoveredItemAt(TPoint(X, Y));
  if (AButton == mbLeft) SetMousePressed(true);
}

void TkxGalleryControlController::MouseMove(TShiftState, Integer X, Integer Y) {
  UpdateHoveredItemAt(TPoint(X, Y));
}

void TkxGalleryControlController::MouseUp(TMouseButton AButton, TShiftState AShift, Integer X, Integer Y) {
  UpdateHoveredItemAt(TPoint(X, Y));
  // A release counts only if the left button went down here before. The click goes to the item
  // under the pointer at release, which need not be the one first pressed.
  if (AButton != mbLeft || !FMousePressed) return;
  SetMousePressed(false);
  if (IsListViewSelection()) {
    // Same anchor rule as in SelectNextItem: a plain click selects one item and Shift extends from
    // the earlier anchor. Ctrl sends the item through the normal click path instead of selecting a
    // range. On blank space SelectItems gets a null end, so the checks are kept.
    if (!AShift.Contains(ssShift)) FStartSelectionItem = FMouseHoveredItem;
    if (AShift.Contains(ssCtrl))
      ProcessItemClick(FMouseHoveredItem);
    else
      SelectItems(FStartSelectionItem, FMouseHoveredItem);
    SetKeySelectedItem(FMouseHoveredItem);
  } else {
    ProcessItemClick(FMouseHoveredItem);
    // Outside list-view selection a click removes the focus cell, so the next arrow key starts
    // from the checked item or the first visible one.
    SetKeySelectedItem(nullptr);
  }
}

// Clearing the hover also removes the mouse-pressed look, which depends on it.
void TkxGalleryControlController::MouseLeave() {
  SetMouseHoveredItem(nullptr);
}
