/*
 * Implements a combo box editor: an edit whose popup shows a list of items that can be narrowed as
 * the user types. The properties object names the classes of the other parts, and the combo joins
 * them at run time. A text change goes through ChangeHandler to the lookup data, which filters the
 * items and has the open popup set up again; the popup's size is asked for along the opposite
 * path, from window to combo to lookup data to list. List rows are filtered indices and are
 * converted to item indices before they reach the texts or the draw and measure handlers. The
 * functions at the end register the editor once, under a use count.
 */
#include "ui/editors/gxComboBox.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/editors/gxPopupEdit.h"
#include "ui/editors/gxTextEdit.h"
#include "ui/foundation/gxVariants.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxCoreClasses.h"

// ---------------------------------------------------------------------------------------------------
// TgxCustomComboBoxProperties

TgxEditEditingStyle TgxCustomComboBoxProperties::GetEditingStyle() {
  // Indexed by the list style's ordinal, so the entries must keep the order of that enumeration;
  // lsEditList, the second style, gives esEdit.
  static constexpr TgxEditEditingStyle AStyles[] = {esEditList, esEdit, esFixedList};
  return AStyles[FDropDownListStyle];
}

TClass TgxCustomComboBoxProperties::GetLookupDataClass() const {
  return TgxComboBoxLookupData::StaticClass();
}

TClass TgxCustomComboBoxProperties::GetPopupWindowClass() {
  return TgxComboBoxPopupWindow::StaticClass();
}

TClass TgxCustomComboBoxProperties::GetViewDataClass() const {
  return TgxCustomComboBoxViewData::StaticClass();
}

TClass TgxCustomComboBoxProperties::GetViewInfoClass() const {
  return TgxCustomComboBoxViewInfo::StaticClass();
}

TClass TgxCustomComboBoxProperties::GetContainerClass() const {
  return TgxComboBox::StaticClass();
}

void TgxCustomComboBoxProperties::SetDropDownListStyle(TgxEditDropDownListStyle Value) {
  if (FDropDownListStyle == Value) return;
  FDropDownListStyle = Value;
  Changed();
}

void TgxCustomComboBoxProperties::SetDropDownRows(Integer Value) {
  // Zero and negative row counts are ignored and the old value stays, so the popup height is not
  // reckoned from a count below one set here.
  if (Value <= 0 || FDropDownRows == Value) return;
  FDropDownRows = Value;
  Changed();
}

void TgxCustomComboBoxProperties::SetItemHeight(Integer Value) {
  // No range check: a height of zero or less means that the list box uses its own row height, see
  // TgxComboBoxListBox::GetItemHeight.
  if (FItemHeight == Value) return;
  FItemHeight = Value;
  Changed();
}

void TgxCustomComboBoxProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  // Properties of another kind hand over just what the inherited method copies. The fields are
  // written directly, so no Changed() is raised here for each of them.
  auto* ASource = dynamic_cast<TgxCustomComboBoxProperties*>(AProperties);
  if (!ASource) return;
  FDropDownListStyle = ASource->FDropDownListStyle;
  FDropDownRows = ASource->FDropDownRows;
  FItemHeight = ASource->FItemHeight;
  FRevertable = ASource->FRevertable;
  OnDrawItem = ASource->OnDrawItem;
  OnMeasureItem = ASource->OnMeasureItem;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomComboBoxViewData, TgxCustomComboBoxViewInfo

void TgxCustomComboBoxViewData::Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                          TgxMouseButton Button, TShiftState Shift,
                                          TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  Inherited::Calculate(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  CalculateOwnerDrawing(AViewInfo);
}

void TgxCustomComboBoxViewData::EditValueToDrawValue(const Variant& AEditValue,
                                                     TgxCustomEditViewInfo* AViewInfo) {
  Inherited::EditValueToDrawValue(AEditValue, AViewInfo);
  // Without an editor the current item is the one whose text the value shows.
  if (!Edit()) CalculateOwnerDrawing(AViewInfo);
}

void TgxCustomComboBoxViewData::CalculateOwnerDrawing(TgxCustomEditViewInfo* AViewInfo) {
  auto* AInfo = dynamic_cast<TgxCustomComboBoxViewInfo*>(AViewInfo);
  auto* AProperties = dynamic_cast<TgxCustomComboBoxProperties*>(Properties());
  if (!AInfo || !AProperties) return;
  // Cleared before the tests, so that each early return below leaves the value drawn as ordinary
  // text, even when the same view info was owner-drawn before.
  AInfo->IsOwnerDrawing = false;
  auto* ACombo = dynamic_cast<TgxCustomComboBox*>(Edit());
  const bool AAssigned =
      ACombo ? ACombo->IsOnDrawItemEventAssigned() : static_cast<bool>(AProperties->OnDrawItem);
  if (AProperties->DropDownListStyle() != lsFixedList || !AAssigned) return;
  // An editor knows its item; without one the displayed text is looked up. With the items Red and
  // Green, the text Green gives 1 and goes to the handler, while Blue gives -1 and is drawn as
  // plain text.
  AInfo->ItemIndex = ACombo ? ACombo->ItemIndex() : AProperties->Items()->IndexOf(AInfo->Text);
  AInfo->IsOwnerDrawing = AInfo->ItemIndex != -1;
}

void TgxCustomComboBoxViewInfo::Create() {
  Inherited::Create();
  // The lambda keeps a bare pointer to this view info, so a copy of the handler must not be called
  // after the object is gone.
  CustomDrawHandler = [this](TgxCanvas* ACanvas, const TRect& R) { DoCustomDraw(ACanvas, R); };
}

void TgxCustomComboBoxViewInfo::DoCustomDraw(TgxCanvas* ACanvas, const TRect& R) {
  if (Font) ACanvas->SetFont(Font);
  ACanvas->SetBrushColor(DrawSelectionBar ? clHighlight : BackgroundColor());
  ACanvas->Font()->SetColor(DrawSelectionBar ? clHighlightText : TextColor);
  PrepareCanvasFont(ACanvas);
  TOwnerDrawState AState{odComboBoxEdit};
  if (Focused) {
    AState.Include(odSelected);
    AState.Include(odFocused);
  }
  // With an editor the combo passes the call to the handlers of both its property objects. Without
  // one the properties' handler gets a null sender, so a handler must not rely on having a
  // control.
  if (auto* ACombo = dynamic_cast<TgxCustomComboBox*>(Edit()))
    ACombo->DoOnDrawItem(ACanvas, ItemIndex, R, AState);
  else if (auto* AProperties = dynamic_cast<TgxCustomComboBoxProperties*>(EditProperties))
    if (AProperties->OnDrawItem) AProperties->OnDrawItem(nullptr, ACanvas, ItemIndex, R, AState);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomComboBoxListBox, TgxComboBoxListBox

Integer TgxCustomComboBoxListBox::GetHeight(Integer ARowCount) {
  // Adds the rows one by one because a measure handler may give each a different height; a count
  // of zero or less gives 0.
  Integer AHeight = 0;
  for (Integer I = 0; I < ARowCount; ++I)
    AHeight += GetItemHeight(I);
  return AHeight;
}

String TgxCustomComboBoxListBox::GetItem(Integer AIndex) {
  if (!FLookupData) return Inherited::GetItem(AIndex);
  // The list holds just the rows that pass the filter. With the items Red, Green and Grey filtered
  // to the last two, row 0 is item 1 and row 1 is item 2. A row without an item gives an empty
  // text.
  const Integer AItem = FLookupData->GetLookupItemIndexFromFilteredItemIndex(AIndex);
  return AItem < 0 ? String() : FLookupData->GetItem(AItem);
}

bool TgxCustomComboBoxListBox::DoDrawItem(Integer AIndex, const TRect& ARect, TOwnerDrawState AState) {
  // The result tells whether a handler drew the row. The handler is given the item index, so it
  // can look into the unfiltered items whatever the filter hides.
  if (!FComboBox || !FComboBox->IsOnDrawItemEventAssigned()) return false;
  const Integer AItem = FLookupData ? FLookupData->GetLookupItemIndexFromFilteredItemIndex(AIndex) : AIndex;
  FComboBox->DoOnDrawItem(gxCanvas(), AItem, ARect, AState);
  return true;
}

void TgxCustomComboBoxListBox::FocusSearchEdit() {
  // Gives the keyboard back to the search edit after a click on the list, so that typing goes on
  // filtering. The handle is tested first, since focus needs a window that already exists.
  if (!FComboBox || !FLookupData || !FComboBox->ActiveProperties()->UseSearchControl()) return;
  TgxComboBoxIncrementalFilteringHelper* AHelper = FLookupData->IncrementalFilteringHelper();
  if (AHelper && AHelper->HasSearchEdit() && AHelper->SearchEdit()->HandleAllocated())
    AHelper->SearchEdit()->SetFocus();
}

void TgxCustomComboBoxListBox::Click() {
  Inherited::Click();
  FocusSearchEdit();
}

void TgxCustomComboBoxListBox::DblClick() {
  Inherited::DblClick();
  FocusSearchEdit();
}

void TgxCustomComboBoxListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // The move the list's showing under the mouse causes is not the user's.
  if (FComboBox && FComboBox->PopupMouseMoveLocked()) {
    // The lock covers a single move: it is released here, and the next move selects rows as usual.
    FComboBox->SetPopupMouseMoveLocked(false);
    return;
  }
  Inherited::MouseMove(Shift, X, Y);
}

Integer TgxComboBoxListBox::GetItemHeight(Integer AIndex) {
  auto* AProperties = FComboBox ? FComboBox->ActiveProperties() : nullptr;
  Integer AHeight = AProperties && AProperties->ItemHeight() > 0 ? AProperties->ItemHeight()
                                                                 : Inherited::GetItemHeight(AIndex);
  // A negative index asks for the general row height and belongs to no item, so the handler is
  // left out. Otherwise the handler receives the height found so far and may change it.
  if (AIndex >= 0 && FComboBox && FComboBox->IsOnMeasureItemEventAssigned()) {
    const Integer AItem = FLookupData ? FLookupData->GetLookupItemIndexFromFilteredItemIndex(AIndex) : AIndex;
    FComboBox->DoOnMeasureItem(AItem, gxCanvas(), AHeight);
  }
  return AHeight;
}

// Rows of one height need one value for the whole list, while a measure handler needs the variable
// style. The choice depends on the combo, so this has to run again once the combo is known.
void TgxComboBoxListBox::RecreateWindow() {
  SetItemHeight(GetItemHeight());
  SetStyle(FComboBox && FComboBox->IsOnMeasureItemEventAssigned() ? lbOwnerDrawVariable : lbOwnerDrawFixed);
}

void TgxComboBoxListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !FComboBox) return;
  // A release below the last row finds no item and leaves the popup open.
  const Integer AIndex = ItemAtPos(TPoint(X, Y), true);
  if (AIndex < 0) return;
  // The mouse capture is given up and the row selected before the popup closes, because CloseUp
  // with crEnter is to accept the row under the mouse and not an earlier selection.
  SetCaptureControl(nullptr);
  SetItemIndex(AIndex);
  FComboBox->CloseUp(crEnter);
}

// ---------------------------------------------------------------------------------------------------
// TgxComboBoxIncrementalFilteringHelper

void TgxComboBoxIncrementalFilteringHelper::Create(TgxComboBoxLookupData* ALookupData) {
  Inherited::Create();
  FLookupData = ALookupData;
}

void TgxComboBoxIncrementalFilteringHelper::Destroy() {
  // The search edit goes first, while the watcher can still report its end; the watcher's callback
  // uses this helper, so the watcher must not outlive it.
  DestroySearchEdit();
  FreeAndNil(FSearchEditWatcher);
  Inherited::Destroy();
}

void TgxComboBoxIncrementalFilteringHelper::CreateSearchEdit() {
  // One watcher serves each search edit made during the helper's life; the new edit has to be
  // registered with it every time.
  Inherited::CreateSearchEdit();
  // The popup frees its children with it: the search edit is then forgotten.
  if (!FSearchEditWatcher) {
    auto* AWatcher = New<TgxFreeNotificator>(static_cast<TComponent*>(nullptr));
    AWatcher->OnFreeNotification = [this](TComponent* AComponent) {
      // Compared with the current edit, so a late notice about an older one does not clear the
      // pointer to its successor.
      if (AComponent == FSearchEdit) FSearchEdit = nullptr;
    };
    FSearchEditWatcher = AWatcher;
  }
  FSearchEdit->FreeNotification(FSearchEditWatcher);
}

void TgxComboBoxIncrementalFilteringHelper::CheckSearchControl(TWinControl* AVisualControlsParent) {
  TgxCustomComboBox* ACombo = FLookupData->ComboBox();
  // Called at each initialization, so switching the search control off in the properties removes
  // an edit left from an earlier popup.
  if (!ACombo || !ACombo->ActiveProperties()->UseSearchControl()) {
    DestroySearchEdit();
    return;
  }
  TgxCustomTextEdit* AEdit = SearchEdit();
  AEdit->Style()->SetFont(ACombo->VisibleFont());
  AEdit->SetParent(AVisualControlsParent);
  // Set just when different, since a text change raises the value-changed event, which may filter
  // the list again.
  if (AEdit->Text() != FLookupData->SearchText()) AEdit->SetText(FLookupData->SearchText());
}

TgxCustomLookAndFeelPainter* TgxComboBoxIncrementalFilteringHelper::GetLookAndFeelPainter() {
  TgxCustomComboBox* ACombo = FLookupData->ComboBox();
  return ACombo ? ACombo->Style()->LookAndFeel()->Painter() : nullptr;
}

void TgxComboBoxIncrementalFilteringHelper::InitSearchEdit() {
  Inherited::InitSearchEdit();
  if (TgxCustomComboBox* ACombo = FLookupData->ComboBox())
    FSearchEdit->Style()->LookAndFeel()->SetMasterLookAndFeel(ACombo->Style()->LookAndFeel());
}

void TgxComboBoxIncrementalFilteringHelper::SearchEditKeyDown(TObject*, Word& Key, TShiftState Shift) {
  TgxCustomComboBox* ACombo = FLookupData->ComboBox();
  if (!ACombo) return;
  // Home and End stay with the search edit, where they move the caret. Escape reaches the combo
  // when the search text is empty; with "gr" typed it stays in the search edit. Key is passed by
  // reference, so the combo can consume it.
  const bool ANavigation = ACombo->IsLookupNavigationKey(Key, Shift) && Key != VK_HOME && Key != VK_END;
  if (ANavigation || Key == VK_RETURN || (Key == VK_ESCAPE && FLookupData->SearchText().empty()))
    ACombo->KeyDown(Key, Shift);
}

void TgxComboBoxIncrementalFilteringHelper::SearchEditKeyPress(TObject*, Char& Key) {
  TgxCustomComboBox* ACombo = FLookupData->ComboBox();
  // A space is passed to the combo as well when a row is selected; with no row selected it is just
  // part of the search text.
  if (ACombo && Key == u' ' && FLookupData->List() && FLookupData->List()->ItemIndex() != -1)
    ACombo->KeyPress(Key);
}

void TgxComboBoxIncrementalFilteringHelper::SearchEditMouseWheel(TObject*, TShiftState, Integer WheelDelta,
                                                                 const TPoint& MousePos, bool& Handled) {
  TgxCustomEditListBox* AList = FLookupData->List();
  if (!AList || !AList->HandleAllocated()) return;
  // Rebuilds the parameters of WM_MOUSEWHEEL, whose high word is the signed wheel delta. Narrowing
  // to 16 bits first keeps the sign: -120 becomes 0xFF88 in the high word, and no sign bits spill
  // over. The screen position is packed alike, so negative coordinates of a second monitor
  // survive.
  const WPARAM AParam = static_cast<WPARAM>(static_cast<Word>(static_cast<SmallInt>(WheelDelta))) << 16;
  const LPARAM APoint = static_cast<LPARAM>(static_cast<Word>(MousePos.X)) |
                        (static_cast<LPARAM>(static_cast<Word>(MousePos.Y)) << 16);
  AList->Perform(WM_MOUSEWHEEL, AParam, APoint);
  Handled = true;
}

void TgxComboBoxIncrementalFilteringHelper::SearchEditValueChanged(TObject*) {
  TgxCustomComboBox* ACombo = FLookupData->ComboBox();
  // The edit's text is also set by code while the lookup data is being initialized; such a change
  // is not typing and must not filter.
  if (!ACombo || FLookupData->IsInitializing() || !FSearchEdit) return;
  if (ACombo->HasPopupWindow() || ACombo->IsPopupWindowShowing())
    FLookupData->ApplyFilter(FSearchEdit->Text());
}

// ---------------------------------------------------------------------------------------------------
// TgxComboBoxLookupData

void TgxComboBoxLookupData::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FIncrementalFilteringHelper = New<TgxComboBoxIncrementalFilteringHelper>(this);
}

void TgxComboBoxLookupData::Destroy() {
  // Freed before the inherited part, because the helper keeps a pointer to this lookup data.
  FreeAndNil(FIncrementalFilteringHelper);
  Inherited::Destroy();
}

TgxCustomComboBox* TgxComboBoxLookupData::ComboBox() const {
  return dynamic_cast<TgxCustomComboBox*>(Edit());
}

TClass TgxComboBoxLookupData::GetListBoxClass() {
  return TgxComboBoxListBox::StaticClass();
}

void TgxComboBoxLookupData::DoInitialize(TWinControl* AVisualControlsParent) {
  const bool AHadList = List() != nullptr;
  // An existing list is tied to the combo before the inherited call, which may already ask it for
  // texts and heights. A list that is created in that call is tied afterwards, hence the second
  // SetLookup.
  if (auto* AList = dynamic_cast<TgxCustomComboBoxListBox*>(List())) AList->SetLookup(ComboBox(), this);
  Inherited::DoInitialize(AVisualControlsParent);
  if (auto* AList = dynamic_cast<TgxCustomComboBoxListBox*>(List())) {
    AList->SetLookup(ComboBox(), this);
    // A list made just now chose its style without the combo: choose again (OnMeasureItem's rows).
    if (!AHadList) AList->RecreateWindow();
    if (TgxCustomComboBox* ACombo = ComboBox())
      AList->LookAndFeel()->SetMasterLookAndFeel(ACombo->PopupControlsLookAndFeel());
  }
  FIncrementalFilteringHelper->CheckSearchControl(AVisualControlsParent);
}

Integer TgxComboBoxLookupData::GetSearchEditPartHeight() {
  // Without search text the edit is parked outside the visible area and takes no room. An edit 21
  // pixels high otherwise counts as 23; the 2 must agree with the offset in DoPositionVisualArea.
  if (!FIncrementalFilteringHelper->HasSearchEdit() || SearchText().empty()) return 0;
  return FIncrementalFilteringHelper->SearchEdit()->Height() + 2;
}

void TgxComboBoxLookupData::DoPositionVisualArea(const TRect& ARect) {
  TRect R = ARect;
  if (FIncrementalFilteringHelper->HasSearchEdit() &&
      FIncrementalFilteringHelper->SearchEdit()->HandleAllocated()) {
    TgxCustomTextEdit* AEdit = FIncrementalFilteringHelper->SearchEdit();
    const Integer AHeight = AEdit->Height();
    if (SearchText().empty())
      // Out of sight above the list until something is typed.
      AEdit->SetBounds(R.Left + 1, R.Top - AHeight - 2, R.Width() - 2, AHeight);
    else {
      AEdit->SetBounds(R.Left + 1, R.Top + 1, R.Width() - 2, AHeight);
      // The list begins below the edit and its margins: with R.Top at 0 and an edit 21 high, the
      // edit stands at 1 and the list at 23.
      R.Top += AHeight + 2;
    }
  }
  Inherited::DoPositionVisualArea(R);
}

bool TgxComboBoxLookupData::IsFilterActive() {
  TgxCustomComboBox* ACombo = ComboBox();
  // The filter also counts as active while the popup is on its way up, before the inherited test
  // need say so.
  return Inherited::IsFilterActive() || (ACombo && ACombo->IsPopupWindowShowing());
}

TWinControl* TgxComboBoxLookupData::GetActiveControl() {
  if (FIncrementalFilteringHelper->HasSearchEdit()) return FIncrementalFilteringHelper->SearchEdit();
  return Inherited::GetActiveControl();
}

void TgxComboBoxLookupData::CloseUp() {
  Inherited::CloseUp();
  if (FIncrementalFilteringHelper->HasSearchEdit())
    FIncrementalFilteringHelper->SearchEdit()->SetText(SearchText());
}

void TgxComboBoxLookupData::TextChanged() {
  Inherited::TextChanged();
  TgxCustomComboBox* ACombo = ComboBox();
  // Filters by the combo's own text, which makes sense just in the style where the user can type
  // freely and while the popup is open or opening. The last test keeps out changes that the combo
  // makes itself under its locks.
  if (!ACombo || !IsIncrementalFiltering() || IsInitializing() ||
      ActiveProperties()->GetEditingStyle() != esEdit ||
      !(ACombo->HasPopupWindow() || ACombo->IsPopupWindowShowing()) || !ACombo->CanSynchronizeLookupData())
    return;
  const String AText = Edit()->GetLookupDataEditText();
  // An unchanged text does not filter again, which spares the popup a needless new layout.
  if (AText != SearchText()) ApplyFilter(AText);
}

void TgxComboBoxLookupData::ApplyFilter(const String& AText) {
  // The filter comes first, because the popup's new height follows from the number of rows that
  // are left.
  UpdateFilteredLookupItems(AText);
  if (TgxCustomComboBox* ACombo = ComboBox())
    if (ACombo->HasPopupWindow() || ACombo->IsPopupWindowShowing()) ACombo->SetupPopupWindow();
}

TSize TgxComboBoxLookupData::GetVisualAreaPreferredSize(Integer AMaxHeight, Integer AWidth) {
  TgxCustomEditListBox* AList = List();
  auto* AProperties = dynamic_cast<TgxCustomComboBoxProperties*>(ActiveProperties());
  if (!AList || !AProperties) return TSize();
  // The height covers the visible rows, but the width covers all filtered ones, so scrolling meets
  // no wider text. With 8 rows allowed, 20 items of 16 pixels and a widest text of 100, the list
  // is 128 high and 104 wide before scroll bars.
  const Integer ACount = GetFilteredItemCount();
  const Integer ARows = std::min(AProperties->DropDownRows(), ACount);
  TSize Result(0, AList->GetHeight(ARows));
  for (Integer I = 0; I < ACount; ++I)
    Result.cx = std::max(Result.cx, AList->GetItemWidth(I));
  Result.cx += 4;
  // Set before the vertical scroll bar is added, because the scroll extent concerns the text
  // alone.
  AList->SetScrollWidth(Result.cx);
  if (ACount > AProperties->DropDownRows() || (AMaxHeight > 0 && Result.cy > AMaxHeight))
    Result.cx += GetSystemMetrics(SM_CXVSCROLL);
  // A width of 0 means no limit. Otherwise content wider than AWidth needs a horizontal scroll
  // bar, whose height is added so that it does not cover the last row.
  if (AWidth > 0 && Result.cx > AWidth) Result.cy += GetSystemMetrics(SM_CYHSCROLL);
  Result.cy += GetSearchEditPartHeight();
  return Result;
}

bool TgxComboBoxLookupData::CanResizeVisualArea(Integer& NewHeight, Integer AMaxHeight, Integer AMaxWidth) {
  TgxCustomEditListBox* AList = List();
  const Integer ASearchPart = GetSearchEditPartHeight();
  // Snaps the height the user drags to whole rows and returns it in NewHeight. An unchanged height
  // is accepted as it stands, without snapping.
  if (!AList || NewHeight == AList->Height() + ASearchPart) return true;
  constexpr Integer ANoLimit = 32000;
  const Integer AHeightLimit = AMaxHeight == 0 ? ANoLimit : AMaxHeight;
  const Integer AWidthLimit = AMaxWidth == 0 ? ANoLimit : AMaxWidth;
  // Rows are compared with the list's share of the height; the search edit's part is taken off
  // here and added again at the end.
  const Integer ARequested = NewHeight - ASearchPart;
  const Integer AWidth = AList->Width();
  const Integer AScrollWidth =
      static_cast<Integer>(SendMessageW(AList->Handle(), LB_GETHORIZONTALEXTENT, 0, 0));
  const Integer ACount = GetFilteredItemCount();
  // The rows' height up to item I, with the horizontal scroll bar when the text no longer fits.
  const auto ACandidate = [&](Integer I, Integer ASum) {
    // When the last row is in view no vertical scroll bar is needed, so the text has the full
    // width.
    const Integer AAvailable = AWidth - (I + 1 < ACount ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    return ASum + (AScrollWidth > AAvailable || AWidth > AWidthLimit ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  };
  // -1 means that no height is chosen yet, since 0 is a possible result when not even the first
  // row fits.
  Integer ASum = 0, APrevious = 0, AResult = -1;
  for (Integer I = 0; I < ACount && AResult < 0; ++I) {
    ASum += AList->GetItemHeight(I);
    const Integer C = ACandidate(I, ASum);
    if (C <= AHeightLimit && C <= ARequested) {
      APrevious = C;
      if (C == ARequested) AResult = C;
      continue;
    }
    // The first height that is too large ends the search. With rows of 16 and a list 64 high,
    // dragging to 40 shrinks the list to 48, the next whole row, if the limit allows; dragging to
    // 90 grows it to 80, the last height that fits.
    AResult = C <= AHeightLimit && ARequested < AList->Height() ? C : APrevious;
  }
  // If the rows run out first, the height of all rows is taken, so the popup does not grow past
  // its content.
  NewHeight = (AResult < 0 ? APrevious : AResult) + ASearchPart;
  return true;
}

// ---------------------------------------------------------------------------------------------------
// TgxComboBoxPopupWindow

TSize TgxComboBoxPopupWindow::CalculateSize() {
  TgxCustomEditPopupWindowViewInfo* AViewInfo = ViewInfo();
  AViewInfo->UpdateStyle(Style());
  AViewInfo->SizeGripCorner = coBottomRight;
  auto* AEdit = dynamic_cast<TgxCustomComboBox*>(OwnerControl());
  if (!AEdit) return Inherited::CalculateSize();
  // The owner's bounds must be set before the width is chosen, as two of the branches below read
  // them.
  SetOwnerBounds(AEdit->GetPopupWindowOwnerControlBounds());
  // The fields hold the widths of the four borders, not corner coordinates, so the sums Left +
  // Right and Top + Bottom are added to the content.
  const TRect E = AViewInfo->GetClientExtent();
  const TSize M = GetMinSize();
  const TSize P = AEdit->GetPopupWindowClientPreferredSize();
  // Once the user has resized the popup, its size is kept and the content no longer decides.
  // Otherwise an automatic width is at least the owner's: content of 121 with borders of 1 each
  // under an owner 150 wide gives 150, and content of 200 gives 202.
  const bool AResized = Sizeable() && AEdit->PopupSizeChanged();
  TSize Result;
  if (AResized || (!PopupAutoSize() && PopupWidth() > 0))
    Result.cx = PopupWidth();
  else if (PopupAutoSize())
    Result.cx = std::max(E.Left + E.Right + P.cx, OwnerBounds().Width());
  else
    Result.cx = OwnerBounds().Width();
  if (AResized || ((Sizeable() || !PopupAutoSize()) && PopupHeight() > 0))
    Result.cy = PopupHeight();
  else
    Result.cy = E.Top + E.Bottom + P.cy;
  if (Sizeable()) {
    Result.cx = std::max(Result.cx, MinWidth());
    Result.cy = std::max(Result.cy, MinHeight());
  }
  // The lower limits are applied last, so they also hold for a fixed or user-chosen size.
  Result.cx = std::max(Result.cx, M.cx);
  Result.cy = std::max(Result.cy, M.cy);
  if (ShowSearchInfoPanel()) Result.cx = std::max(Result.cx, AViewInfo->GetSearchInfoPanelWidth());
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomComboBox

TClass TgxCustomComboBox::GetPropertiesClass() {
  return TgxCustomComboBoxProperties::StaticClass();
}

bool TgxCustomComboBox::CanDropDown() {
  // An empty list does not drop down; a combo without lookup data is not held back.
  return !ILookupData() || !ILookupData()->IsEmpty();
}

TSize TgxCustomComboBox::GetPopupWindowClientPreferredSize() {
  TgxCustomComboBoxProperties* AProperties = ActiveProperties();
  const TSize AMax = PopupWindow()->GetMaxVisualAreaSize();
  Integer AWidth = AMax.cx;
  // A fixed popup width is an outer width, so the borders are taken off. With DropDownWidth 0, an
  // owner 150 wide and borders of 1 each, 148 is left for the list. In the other modes the largest
  // possible width is used.
  if (!AProperties->DropDownSizeable() && !AProperties->DropDownAutoWidth()) {
    AWidth = AProperties->DropDownWidth() >= 1 ? AProperties->DropDownWidth()
                                               : GetPopupWindowOwnerControlBounds().Width();
    const TRect E = PopupWindow()->ViewInfo()->GetClientExtent();
    AWidth = std::min(AWidth - E.Left - E.Right, AMax.cx);
  }
  return ILookupData() ? ILookupData()->GetVisualAreaPreferredSize(AMax.cy, AWidth) : TSize();
}

void TgxCustomComboBox::InitializePopupWindow() {
  Inherited::InitializePopupWindow();
  PopupWindow()->SetSysPanelStyle(ActiveProperties()->DropDownSizeable());
}

void TgxCustomComboBox::SetupPopupWindow() {
  Inherited::SetupPopupWindow();
  if (TgxComboBoxLookupData* ALookupData = LookupData()) {
    TgxComboBoxIncrementalFilteringHelper* AHelper = ALookupData->IncrementalFilteringHelper();
    if (AHelper->HasSearchEdit())
      AHelper->SearchEdit()->Invalidate();
    else if (ALookupData->List())
      ALookupData->List()->Invalidate();
  }
}

void TgxCustomComboBox::Activate(TgxCustomEditData*& AEditData, bool ANeedSetFocus) {
  Inherited::Activate(AEditData, ANeedSetFocus);
  // Runs after the inherited activation has given the editor its value, so that the lookup data is
  // matched to the new text.
  if (ILookupData()) ILookupData()->TextChanged();
}

void TgxCustomComboBox::DoOnDrawItem(TgxCanvas* ACanvas, Integer AIndex, const TRect& ARect,
                                     TOwnerDrawState AState) {
  // The combo's own properties and the active ones may be two objects, and both handlers run, the
  // own one first. When they are the same object the second test keeps its handler from running
  // twice.
  TgxCustomComboBoxProperties* AOwn = Properties();
  TgxCustomComboBoxProperties* AActive = ActiveProperties();
  if (AOwn && AOwn->OnDrawItem) AOwn->OnDrawItem(this, ACanvas, AIndex, ARect, AState);
  if (AActive && AActive != AOwn && AActive->OnDrawItem)
    AActive->OnDrawItem(this, ACanvas, AIndex, ARect, AState);
}

void TgxCustomComboBox::DoOnMeasureItem(Integer AIndex, TgxCanvas* ACanvas, Integer& AHeight) {
  TgxCustomComboBoxProperties* AOwn = Properties();
  TgxCustomComboBoxProperties* AActive = ActiveProperties();
  // Both handlers work on the same AHeight, so the active properties' handler sees the own one's
  // result and has the last word.
  if (AOwn && AOwn->OnMeasureItem) AOwn->OnMeasureItem(this, AIndex, ACanvas, AHeight);
  if (AActive && AActive != AOwn && AActive->OnMeasureItem)
    AActive->OnMeasureItem(this, AIndex, ACanvas, AHeight);
}

bool TgxCustomComboBox::IsOnDrawItemEventAssigned() {
  // Must name the same two handlers that DoOnDrawItem calls; the list box and the view data use
  // the answer to choose between the handler and ordinary drawing.
  return (Properties() && Properties()->OnDrawItem) || ActiveProperties()->OnDrawItem;
}

bool TgxCustomComboBox::IsOnMeasureItemEventAssigned() {
  return (Properties() && Properties()->OnMeasureItem) || ActiveProperties()->OnMeasureItem;
}

bool TgxCustomComboBox::IsTextInputMode() {
  return Inherited::IsTextInputMode() && ActiveProperties()->DropDownListStyle() == lsEditList;
}

bool TgxCustomComboBox::CanSynchronizeLookupData() {
  // Tells whether the lookup data may follow the text now. The locks come first: while the lookup
  // data itself is changing the text, following it would lead back into the same change.
  if (!ILookupData() || FLookupDataTextChangedLocked || IsLookupDataEditModeSetting()) return false;
  if (HasPopupWindow()) return true;
  TgxCustomComboBoxProperties* AProperties = ActiveProperties();
  if (!AProperties->CanIncrementalSearch() && IsPopupWindowShowing()) return true;
  if (AProperties->GetEditingStyle() != esEdit) return true;
  if (!Focused()) return false;
  // With a closed popup and free typing, the lookup data is moved just when the text differs from
  // the current item. The comparison ignores case, so "red" typed over the item Red changes
  // nothing.
  return AnsiCompareText(InternalGetText(), ILookupData()->GetDisplayText(ILookupData()->GetCurrentKey())) !=
         0;
}

void TgxCustomComboBox::ChangeHandler(TObject* Sender) {
  IgxTextEditLookupData* ALookupData = ILookupData();
  // Remembered before anything moves, as it decides at the end whether the change counts as a
  // click.
  const Variant APrevKey = ALookupData ? ALookupData->GetCurrentKey() : Variant();
  {
    LockChangeEvents(true);
    LockClick(true);
    // Released on leaving the block, also after an exception. The block ends before DoClick, so
    // the click below is no longer held by the lock.
    auto AUnlock = Finally([this] {
      LockClick(false);
      LockChangeEvents(false);
    });
    Inherited::ChangeHandler(Sender);
    if (CanSynchronizeLookupData()) ALookupData->TextChanged();
  }
  if (ALookupData && !VarEquals(APrevKey, ALookupData->GetCurrentKey()) &&
      ActiveProperties()->IncrementalSearch())
    DoClick();
}

void TgxCustomComboBox::DblClick() {
  Inherited::DblClick();
  if (HasPopupWindow() || !ActiveProperties()->Revertable() || !ILookupData()) return;
  const Variant APrevKey = ILookupData()->GetCurrentKey();
  {
    LockChangeEvents(true);
    auto AUnlock = Finally([this] { LockChangeEvents(false); });
    FLookupItemsScrolling = true;
    // Scope objects end in reverse order, so the scrolling flag is cleared before the change
    // events are unlocked.
    auto AReset = Finally([this] { FLookupItemsScrolling = false; });
    ILookupData()->Go(egdNext, true);
  }
  // The value is posted just when the step reached another key. The tests run from left to right,
  // so validation happens only if immediate posting is on and posting is allowed.
  if (!VarEquals(APrevKey, ILookupData()->GetCurrentKey()) && CanPostEditValue() &&
      ActiveProperties()->ImmediatePost() && InternalValidateEdit())
    InternalPostEditValue();
}

// ---------------------------------------------------------------------------------------------------

TClass TgxComboBox::GetPropertiesClass() {
  return TgxComboBoxProperties::StaticClass();
}

void TgxComboBox::PublishProperties(TPropertyTable& T) {
  // The items come with the properties, before the text that picks one of them.
  T.Object(u"Properties", &TgxComboBox::Properties);
  PublishTextEditorProperties(T);
  T.Int(u"ItemIndex", &TgxComboBox::ItemIndex, &TgxComboBox::SetItemIndex).Default(-1);
}

// ---------------------------------------------------------------------------------------------------
// TgxComboBoxProperties

void TgxComboBoxProperties::PublishProperties(TPropertyTable& T) {
  using C = TgxComboBoxProperties;
  // Each name stands at its enumerator's ordinal; a new list style must be added at the same place
  // here and in GetEditingStyle's table.
  static const char16_t* const AListStyles[] = {u"lsEditFixedList", u"lsEditList", u"lsFixedList"};
  static const char16_t* const AFilteringOptions[] = {u"ifoHighlightSearchText", u"ifoUseContainsOperator"};
  PublishTextEditProperties(T, true, false);
  PublishTextEntryProperties(T, u"Sorted");
  PublishMaskProperties(T);
  PublishDropDownProperties(T, false);
  T.Bool(u"PostPopupValueOnTab", &C::PostPopupValueOnTab, &C::SetPostPopupValueOnTab).Default(false);
  T.Bool(u"DropDownAutoWidth", &C::DropDownAutoWidth, &C::SetDropDownAutoWidth).Default(true);
  T.Enum(u"DropDownListStyle", &C::DropDownListStyle, &C::SetDropDownListStyle, AListStyles)
      .Default(lsEditList);
  T.Int(u"DropDownRows", &C::DropDownRows, &C::SetDropDownRows).Default(8);
  T.Bool(u"DropDownSizeable", &C::DropDownSizeable, &C::SetDropDownSizeable).Default(false);
  T.Int(u"DropDownWidth", &C::DropDownWidth, &C::SetDropDownWidth).Default(0);
  T.Bool(u"ImmediatePost", &C::ImmediatePost, &C::SetImmediatePost).Default(false);
  T.Bool(u"ImmediateUpdateText", &C::ImmediateUpdateText, &C::SetImmediateUpdateText).Default(false);
  T.Bool(u"IncrementalFiltering", &C::IncrementalFiltering, &C::SetIncrementalFiltering).Default(false);
  // The default of a set is a bit mask with one bit for each option, here with both options on.
  T.Set(u"IncrementalFilteringOptions", &C::IncrementalFilteringOptions, &C::SetIncrementalFilteringOptions,
        AFilteringOptions)
      .Default((1 << ifoHighlightSearchText) | (1 << ifoUseContainsOperator));
  T.Int(u"ItemHeight", &C::ItemHeight, &C::SetItemHeight).Default(0);
  T.Bool(u"Revertable", &C::Revertable, &C::SetRevertable).Default(false);
  T.Event(u"OnDrawItem", &C::OnDrawItem);
  T.Event(u"OnMeasureItem", &C::OnMeasureItem);
  T.Event(u"OnNewLookupDisplayText", &C::OnNewLookupDisplayText);
}

// ---------------------------------------------------------------------------------------------------
// Filter helper and the unit's start-up

TClass TgxFilterComboBoxHelper::GetFilterEditClass() const {
  return TgxComboBox::StaticClass();
}

void TgxFilterComboBoxHelper::InitializeProperties(TgxCustomEditProperties* AProperties,
                                                   TgxCustomEditProperties* AEditProperties,
                                                   bool AHasButtons) const {
  // The inherited part goes first so that the settings below win over what it takes from the
  // edited properties.
  Inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* AComboProperties = dynamic_cast<TgxCustomComboBoxProperties*>(AProperties);
  if (!AComboProperties) return;
  AComboProperties->SetButtonGlyph(nullptr);
  AComboProperties->SetDropDownRows(8);
  AComboProperties->SetDropDownListStyle(lsEditList);
  AComboProperties->SetImmediateDropDownWhenKeyPressed(false);
  AComboProperties->SetPopupAlignment(taLeftJustify);
  // Keeps a double click in the filter editor from stepping to the next item, as
  // TgxCustomComboBox::DblClick does for revertable combos.
  AComboProperties->SetRevertable(false);
}

// Makes the combo a pure choice list and empties it for the caller to fill. The returned list
// belongs to the properties and must not be freed; null means that these are not combo box
// properties.
TStringList* TgxFilterComboBoxHelper::FixedListItems(TgxCustomEditProperties* AProperties) {
  auto* AComboProperties = dynamic_cast<TgxCustomComboBoxProperties*>(AProperties);
  if (!AComboProperties) return nullptr;
  AComboProperties->SetDropDownListStyle(lsFixedList);
  TStringList* AItems = AComboProperties->Items();
  AItems->Clear();
  return AItems;
}

bool gxStartComboFilterEditorUnit(bool& AUnitRegistered) {
  // True comes back just from the call that starts the unit. If the loader or the registry is not
  // there yet, the flag stays false and a later call can try again.
  if (AUnitRegistered || !kxUnitsLoader() || !GetRegisteredEditProperties()) return false;
  AUnitRegistered = true;
  gxComboBoxUnitInitialize();
  return true;
}

namespace {

// Counts the starts of the unit; the editor is registered when it leaves 0 and unregistered when
// it returns to 0.
Integer gComboBoxUnitCount = 0;

void ComboBoxUnitFinalize() {
  // The test for 0 keeps an extra call from taking the count below zero. From a count of 2, the
  // first call leaves 1 and returns, and the second reaches 0 and unregisters the editor.
  if (gComboBoxUnitCount == 0 || --gComboBoxUnitCount > 0) return;
  gxUnregisterEditor(TgxComboBoxProperties::StaticClass(), TgxFilterComboBoxHelper::StaticClass());
}

} // namespace

void gxComboBoxUnitInitialize() {
  // The count goes up even when nothing else is done, and before the other units start, so a
  // nested call does not register the editor twice.
  if (gComboBoxUnitCount++ > 0) return;
  gxMaskEditUnitInitialize();
  gxRegisterEditor(TgxComboBoxProperties::StaticClass(), gxGetResourceString(&sgxSEditRepositoryComboBoxItem),
                   TgxFilterComboBoxHelper::StaticClass());
  gxPopupEditUnitInitialize();
  if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->AddUnit(nullptr, &ComboBoxUnitFinalize);
}
