/*
 * Keeps two positions over the editor's items: FItemIndex, the highlighted one, and FCurrentKey,
 * the chosen one. Typed text comes in through Locate or TextChanged and is matched by
 * InternalLocate, which moves both. A selection in the list box comes back through
 * HandleSelectItem and moves only the highlight, until SelectItem commits it. FFilteredLookupItems
 * maps list rows to item indices, so a row and an item index must be converted before they are
 * compared. The list box is optional and exists only once Initialize has run.
 */
#include "ui/editors/gxTextEditLookup.h"

#include <algorithm>
#include <functional>

#include "platform/runtime/Finally.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/editors/gxContainer.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxTextEditListBox.h"
#include "ui/foundation/kxCoreClasses.h"

namespace {

Integer KeyToIndex(const Variant& AKey) {
  return VarIsNull(AKey) || VarIsEmpty(AKey) ? -1 : AKey.AsInteger();
}

} // namespace

void TgxCustomTextEditLookupData::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FCurrentKey = -1;
  FItemIndex = -1;
}

void TgxCustomTextEditLookupData::Destroy() {
  if (FList) {
    // The handler captures this object, so it is detached before the list is torn down.
    FList->OnSelectItem = nullptr;
    FList->Free();
    FList = nullptr;
  }
  if (FListWatcher) FListWatcher->Free();
  Inherited::Destroy();
}

// --- list

void TgxCustomTextEditLookupData::DoInitialize(TWinControl* AVisualControlsParent) {
  if (!FList && GetListBoxClass()) {
    FList = NewOf<TgxCustomEditListBox>(GetListBoxClass(), static_cast<TComponent*>(AVisualControlsParent));
    // One watcher serves successive lists: it is made once, and each new list is registered with
    // it.
    if (!FListWatcher) {
      // Forgets the list when the list's owner frees it.
      auto* AWatcher = New<TgxFreeNotificator>(static_cast<TComponent*>(nullptr));
      AWatcher->OnFreeNotification = [this](TComponent* AComponent) {
        if (AComponent == FList) FList = nullptr;
      };
      FListWatcher = AWatcher;
    }
    FList->FreeNotification(FListWatcher);
  }
  if (!FList) return;
  if (TgxContainer* AEdit = dynamic_cast<TgxContainer*>(FOwner)) {
    FList->SetColor(AEdit->Style()->Color());
    FList->Font()->Assign(AEdit->VisibleFont());
    // The list's font sets the row height, while DrawItem paints with the canvas font, so both
    // must match the editor.
    FList->Canvas()->Font()->Assign(AEdit->VisibleFont());
  }
  FList->SetParent(AVisualControlsParent);
  FList->OnSelectItem = nullptr;
  FList->SetItemCount(GetFilteredItemCount());
  // The handler is back in place before the selection is set, so FItemIndex takes the list's
  // answer: an item the filter hides turns it into -1. TextChanged then looks the item up again
  // from the editor's text.
  FList->OnSelectItem = [this](TObject* Sender) { HandleSelectItem(Sender); };
  FList->SetItemIndex(GetFilteredItemIndexFromLookupItemIndex(FItemIndex));
  FList->RecreateWindow();
  TextChanged();
}

void TgxCustomTextEditLookupData::DoPositionVisualArea(const TRect& ARect) {
  if (!FList) return;
  FList->SetBoundsRect(ARect);
  // The extent is read before SetScrollWidth resets it to 0, so the same width is applied again
  // after the list has its new bounds.
  if (FList->HandleAllocated())
    FList->SetScrollWidth(static_cast<Integer>(SendMessageW(FList->Handle(), LB_GETHORIZONTALEXTENT, 0, 0)));
}

String TgxCustomTextEditLookupData::GetItem(Integer AIndex) {
  return ActiveProperties()->LookupItems()->Strings(AIndex);
}

Integer TgxCustomTextEditLookupData::GetItemCount() {
  return ActiveProperties()->LookupItems()->Count();
}

Integer TgxCustomTextEditLookupData::GetSelectedItem() {
  return FList ? GetLookupItemIndexFromFilteredItemIndex(FList->ItemIndex()) : -1;
}

void TgxCustomTextEditLookupData::SetSelectedItem(Integer Value) {
  if (FList) FList->SetItemIndex(GetFilteredItemIndexFromLookupItemIndex(Value));
}

void TgxCustomTextEditLookupData::HandleSelectItem(TObject* /*Sender*/) {
  FItemIndex = GetSelectedItem();
}

bool TgxCustomTextEditLookupData::IsFilterActive() {
  return Edit()->LookupDataHasPopupWindow();
}

void TgxCustomTextEditLookupData::ListChanged() {
  if (FList) FList->SetItemCount(GetFilteredItemCount());
}

bool TgxCustomTextEditLookupData::UseSearchControl() {
  return ActiveProperties()->UseSearchControl();
}

bool TgxCustomTextEditLookupData::CanResizeVisualArea(Integer& /*NewHeight*/, Integer /*AMaxHeight*/,
                                                      Integer /*AMaxWidth*/) {
  return true;
}

void TgxCustomTextEditLookupData::CloseUp() {
  // Closing without a commit takes the highlight back to the chosen item: with key 2 and the mouse
  // resting on item 5, FItemIndex returns to 2. This runs before the filter is reset because the
  // list's rows still follow the old map.
  if (!Edit()->IsLookupDataEditModeSetting()) InternalSetItemIndex(FCurrentKey);
  ResetIncrementalFilter();
}

TWinControl* TgxCustomTextEditLookupData::GetActiveControl() {
  return FList;
}

TSize TgxCustomTextEditLookupData::GetVisualAreaPreferredSize(Integer /*AMaxHeight*/, Integer /*AWidth*/) {
  return TSize();
}

void TgxCustomTextEditLookupData::Initialize(TWinControl* AVisualControlsParent) {
  FIsInitializing = true;
  // The flag is cleared on every way out, including an exception from DoInitialize.
  auto AReset = Finally([this] { FIsInitializing = false; });
  DoInitialize(AVisualControlsParent);
}

void TgxCustomTextEditLookupData::PositionVisualArea(const TRect& AClientRect) {
  DoPositionVisualArea(AClientRect);
}

void TgxCustomTextEditLookupData::PropertiesChanged() {
  ListChanged();
  ResetIncrementalFilter();
}

bool TgxCustomTextEditLookupData::IsMouseOverList(const TPoint& P) {
  // The point in the list's client coordinates is tested against its client rectangle: its bounds
  // rectangle lies in the parent's coordinates.
  return FList && FList->ClientRect().Contains(FList->ScreenToClient(P));
}

// --- current key

String TgxCustomTextEditLookupData::GetDisplayText(const Variant& AKey) {
  const Integer AIndex = KeyToIndex(AKey);
  return AIndex >= 0 && AIndex < GetItemCount() ? GetItem(AIndex) : String();
}

void TgxCustomTextEditLookupData::InternalSetCurrentKey(Integer Value) {
  // An index out of range is ignored and the old key stays; only -1 clears it.
  if (Value < -1 || Value >= GetItemCount()) return;
  FCurrentKey = Value;
  InternalSetItemIndex(Value);
}

void TgxCustomTextEditLookupData::InternalSetItemIndex(Integer Value) {
  // A repeated -1 is let through, so that the list is still scrolled to the top and deselected.
  if (Value < -1 || Value >= GetItemCount() || (Value == FItemIndex && Value != -1)) return;
  if (FList) {
    // Selecting the first item first scrolls the list to its top.
    if (Value == -1 && FList->ItemCount() > 0) FList->SetItemIndex(0);
    SetSelectedItem(Value);
  }
  // Selecting in the list may already have changed FItemIndex through HandleSelectItem, to -1 if
  // the filter hides the item. This assignment has the last word.
  FItemIndex = Value;
}

void TgxCustomTextEditLookupData::SetCurrentKey(const Variant& AKey) {
  const Integer APrevKey = FCurrentKey;
  InternalSetCurrentKey(KeyToIndex(AKey));
  IgxTextEditLookupDataOwner* AEdit = Edit();
  AEdit->LockLookupDataTextChanged();
  // The lock is held until the method returns, so it also covers the FOnSelectItem call below.
  auto AUnlock = Finally([AEdit] { AEdit->UnlockLookupDataTextChanged(); });
  bool AFire = FCurrentKey != APrevKey;
  // The same key still counts as a selection when the editor's text has moved away from it: with
  // "Green" as the current item and "Gre" in the editor, setting its key again raises the event.
  if (!AFire && FCurrentKey >= 0 && FCurrentKey < GetItemCount())
    AFire = AEdit->GetLookupDataEditText() != GetItem(FCurrentKey);
  if (AFire && FOnSelectItem) FOnSelectItem(this);
}

void TgxCustomTextEditLookupData::SelectItem() {
  if (FItemIndex == -1 || (FItemIndex == FCurrentKey && !Edit()->LookupDataDoEditing())) return;
  // Read before SetCurrentKey, which makes the two equal.
  const bool AWasCurrent = FItemIndex == FCurrentKey;
  SetCurrentKey(FItemIndex);
  if (AWasCurrent && FOnSelectItem) FOnSelectItem(this);
}

// --- filter

bool TgxCustomTextEditLookupData::IsIncrementalFiltering() {
  return ActiveProperties()->IncrementalFiltering();
}

bool TgxCustomTextEditLookupData::IsLikeTypeFiltering() {
  return IsIncrementalFiltering() &&
         ActiveProperties()->IncrementalFilteringOptions().Contains(ifoUseContainsOperator);
}

void TgxCustomTextEditLookupData::ResetIncrementalFilter() {
  FSearchText = String();
  // Without a filter the map is the identity, so row 3 stands for item 3.
  FFilteredLookupItems.resize(static_cast<size_t>(GetItemCount()));
  for (size_t I = 0; I < FFilteredLookupItems.size(); ++I)
    FFilteredLookupItems[I] = static_cast<Integer>(I);
}

void TgxCustomTextEditLookupData::UpdateFilteredLookupItems(const String& AText) {
  FSearchText = AText;
  FFilteredLookupItems.clear();
  const String AUpperText = AnsiUpperCase(AText);
  const bool ALike = IsLikeTypeFiltering();
  for (Integer I = 0; I < GetItemCount(); ++I) {
    const String AItem = AnsiUpperCase(GetItem(I));
    // Empty text keeps all items. With items "Red", "Blue" and "Dark red", the text "red" gives
    // {0} by prefix and {0, 2} with the contains operator. Indices are added in ascending order.
    if (AText.empty() ||
        (ALike ? AnsiPos(AUpperText, AItem) > 0 : Copy(AItem, 1, Length(AUpperText)) == AUpperText))
      FFilteredLookupItems.push_back(I);
  }
}

Integer TgxCustomTextEditLookupData::GetFilteredItemCount() {
  return IsIncrementalFiltering() ? static_cast<Integer>(FFilteredLookupItems.size()) : GetItemCount();
}

Integer TgxCustomTextEditLookupData::GetLookupItemIndexFromFilteredItemIndex(Integer AIndex) {
  if (AIndex < 0 || AIndex >= GetFilteredItemCount()) return -1;
  const Integer AItemIndex =
      IsIncrementalFiltering() ? FFilteredLookupItems[static_cast<size_t>(AIndex)] : AIndex;
  // The map is not rebuilt when the items change, so an entry may point past a list that has since
  // become shorter.
  return AItemIndex < GetItemCount() ? AItemIndex : -1;
}

Integer TgxCustomTextEditLookupData::GetFilteredItemIndexFromLookupItemIndex(Integer AIndex) {
  if (AIndex < 0 || AIndex >= GetItemCount()) return -1;
  if (!IsIncrementalFiltering()) return AIndex;
  // With the map {0, 2}, item 2 is row 1 and item 1 has no row.
  const auto It = std::find(FFilteredLookupItems.begin(), FFilteredLookupItems.end(), AIndex);
  return It == FFilteredLookupItems.end() ? -1 : static_cast<Integer>(It - FFilteredLookupItems.begin());
}

// --- search

Integer TgxCustomTextEditLookupData::IndexOf(const String& AText) {
  for (Integer I = 0; I < GetItemCount(); ++I)
    if (AnsiSameText(GetItem(I), AText)) return I;
  return -1;
}

Integer TgxCustomTextEditLookupData::FindItemByText(const String& AText, Integer AStart, bool AWholeItem) {
  if (AText.empty() || AStart >= GetItemCount()) return -1;
  // Matches inside an item count only while the popup window exists; otherwise the search is by
  // prefix even if the contains operator is set.
  const bool ALike = IsLikeTypeFiltering() && IsFilterActive();
  const String AUpperText = AnsiUpperCase(AText);
  for (Integer I = std::max(AStart, 0); I < GetItemCount(); ++I) {
    String AItem = GetItem(I);
    // Cutting the item to the length of the text turns the comparison into a prefix test: "bl"
    // meets "Bl" from "Blue".
    if (!AWholeItem && !ALike) AItem = Copy(AItem, 1, Length(AText));
    if (ALike ? AnsiPos(AUpperText, AnsiUpperCase(AItem)) > 0 : AnsiSameText(AItem, AText)) return I;
  }
  return -1;
}

void TgxCustomTextEditLookupData::CheckCurrentKey(const String& AText, bool ATextChanged) {
  bool ADrop = true;
  switch (ActiveProperties()->GetEditingStyle()) {
  case esEditList:
    // Empty text drops the key in this style even when it was not typed just now, whereas
    // esFixedList keeps it until the text changes.
    ADrop = ATextChanged || AText.empty();
    break;
  case esFixedList:
    ADrop = ATextChanged;
    break;
  default:
    break;
  }
  if (ADrop) InternalSetCurrentKey(-1);
}

bool TgxCustomTextEditLookupData::InternalLocate(String& AText, String& ATail, bool ANext,
                                                 bool ATextChanged) {
  if (GetItemCount() == 0) {
    CheckCurrentKey(AText, ATextChanged);
    return false;
  }
  if (ATextChanged && ActiveProperties()->MRUMode()) {
    // In this mode typed text must equal a whole item; a prefix is neither matched nor completed.
    const Integer AIndex = IndexOf(AText);
    if (AIndex == -1) {
      InternalSetCurrentKey(-1);
      return false;
    }
    ATail = String();
    InternalSetCurrentKey(AIndex);
    return true;
  }
  // A search for the next match starts behind the highlight and does not wrap, so it fails after
  // the last match.
  const Integer AStart = ANext ? FItemIndex + 1 : 0;
  Integer AIndex = NeedLocateItemWithFullString() ? FindItemByText(AText, AStart, true) : -1;
  if (AIndex == -1) AIndex = FindItemByText(AText, AStart, false);
  if (AIndex == -1) {
    CheckCurrentKey(AText, ATextChanged);
    return false;
  }
  if (!(IsLikeTypeFiltering() && IsFilterActive())) {
    const String AItem = GetItem(AIndex);
    const Integer ALength = Length(AText);
    // For "gr" and the item "Green" the tail is "een", and the text becomes "Gr" to take the
    // item's letter case. The esEdit style keeps the text as typed. Contains matches skip this
    // step, since the text may lie in the middle of the item.
    if (ActiveProperties()->GetEditingStyle() != esEdit) AText = Copy(AItem, 1, ALength);
    ATail = Copy(AItem, ALength + 1);
  }
  InternalSetCurrentKey(AIndex);
  return true;
}

bool TgxCustomTextEditLookupData::Locate(String& AText, String& ATail, bool ANext) {
  const bool AResult = InternalLocate(AText, ATail, ANext, false);
  // Empty text is tested separately because the search does not match it, yet it must widen the
  // filter to all items. After other failed searches the previous filter stays, unless the style
  // is esEdit with incremental search.
  if (IsIncrementalFiltering() && IsFilterActive() &&
      (AResult || AText.empty() ||
       (ActiveProperties()->GetEditingStyle() == esEdit && ActiveProperties()->IncrementalSearch())))
    UpdateFilteredLookupItems(AText);
  return AResult;
}

void TgxCustomTextEditLookupData::TextChanged() {
  IgxTextEditLookupDataOwner* AEdit = Edit();
  if (AEdit->IsLookupDataEditModeSetting()) return;
  String AText = AEdit->GetLookupDataEditText();
  // Among items with equal text the highlighted one is kept; a new search would jump to the first
  // of them.
  if (FItemIndex >= 0 && FItemIndex < GetItemCount() && AnsiSameText(GetItem(FItemIndex), AText)) return;
  String ATail;
  InternalLocate(AText, ATail, false, true);
}

// --- navigation

void TgxCustomTextEditLookupData::Go(TgxEditLookupGoDirection ADirection, bool ACircular) {
  // Without a popup a filter left from earlier typing would hide items from the arrow keys.
  if (!IsFilterActive()) ResetIncrementalFilter();
  const Integer N = GetFilteredItemCount();
  if (N == 0) return;
  const bool ASearchControl = UseSearchControl();
  Integer AStart = FItemIndex;
  if (!ASearchControl && AStart == -1) AStart = FCurrentKey;
  const Integer F = GetFilteredItemIndexFromLookupItemIndex(AStart);
  const Integer P = ActiveProperties()->GetDropDownPageRowCount();
  Integer AIndex = F;
  switch (ADirection) {
  case egdBegin:
    AIndex = 0;
    break;
  case egdEnd:
    AIndex = N - 1;
    break;
  case egdNext:
    AIndex = F + 1;
    // Past the end the move wraps to row 0, leaves no item selected when there is a search
    // control, or stays put.
    if (AIndex >= N) AIndex = ACircular ? 0 : ASearchControl ? -1 : F;
    break;
  case egdPrev:
    AIndex = F - 1;
    // With a search control, going up from row 0 selects nothing, and going up from nothing
    // selects the last row.
    if (AIndex < 0) AIndex = ACircular ? N - 1 : !ASearchControl ? F : F == -1 ? N - 1 : -1;
    break;
  case egdPageUp:
    if (F != -1)
      AIndex = ACircular && F == 0 ? N - 1 : std::max(F - P + 1, 0);
    else if (ACircular)
      AIndex = N - 1;
    break;
  case egdPageDown:
    AIndex = F == -1 ? P - 1 : F + P - 1;
    if (AIndex >= N) AIndex = ACircular && F == N - 1 ? 0 : N - 1;
    break;
  }
  const Integer AKey = GetLookupItemIndexFromFilteredItemIndex(AIndex);
  // With the list showing, only the highlight moves and the key waits for SelectItem, unless text
  // is to be updated at once. LookupDataDoEditing comes last because it can start editing, which a
  // mere highlight move must not do.
  if (!FList || !FList->IsVisible() ||
      (ActiveProperties()->ImmediateUpdateText() && Edit()->LookupDataDoEditing()))
    SetCurrentKey(AKey);
  else
    InternalSetItemIndex(AKey);
}
