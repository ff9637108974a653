#include "ui/editors/gxComboBox.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/editors/gxPopupEdit.h"
#include "ui/foundation/gxVariants.h"
#include "ui/foundation/kxCore.h"

// ---------------------------------------------------------------------------------------------------
// TgxCustomComboBoxProperties

TgxEditEditingStyle TgxCustomComboBoxProperties::GetEditingStyle() {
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

TClass TgxCustomComboBoxProperties::GetContainerClass() const {
  return TgxComboBox::StaticClass();
}

void TgxCustomComboBoxProperties::SetDropDownListStyle(TgxEditDropDownListStyle Value) {
  if (FDropDownListStyle == Value) return;
  FDropDownListStyle = Value;
  Changed();
}

void TgxCustomComboBoxProperties::SetDropDownRows(Integer Value) {
  if (Value <= 0 || FDropDownRows == Value) return;
  FDropDownRows = Value;
  Changed();
}

void TgxCustomComboBoxProperties::SetItemHeight(Integer Value) {
  if (FItemHeight == Value) return;
  FItemHeight = Value;
  Changed();
}

void TgxCustomComboBoxProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  auto* ASource = dynamic_cast<TgxCustomComboBoxProperties*>(AProperties);
  if (!ASource) return;
  FDropDownListStyle = ASource->FDropDownListStyle;
  FDropDownRows = ASource->FDropDownRows;
  FItemHeight = ASource->FItemHeight;
  FRevertable = ASource->FRevertable;
}

// ---------------------------------------------------------------------------------------------------
// TgxComboBoxListBox

Integer TgxComboBoxListBox::GetItemHeight(Integer AIndex) {
  auto* AProperties = FComboBox ? FComboBox->ActiveProperties() : nullptr;
  if (AProperties && AProperties->ItemHeight() > 0) return AProperties->ItemHeight();
  return Inherited::GetItemHeight(AIndex);
}

String TgxComboBoxListBox::GetItem(Integer AIndex) {
  if (!FLookupData) return Inherited::GetItem(AIndex);
  const Integer AItem = FLookupData->GetLookupItemIndexFromFilteredItemIndex(AIndex);
  return AItem < 0 ? String() : FLookupData->GetItem(AItem);
}

void TgxComboBoxListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !FComboBox) return;
  const Integer AIndex = ItemAtPos(TPoint(X, Y), true);
  if (AIndex < 0) return;
  SetCaptureControl(nullptr);
  SetItemIndex(AIndex);
  FComboBox->CloseUp(crEnter);
}

// ---------------------------------------------------------------------------------------------------
// TgxComboBoxLookupData

TClass TgxComboBoxLookupData::GetListBoxClass() {
  return TgxComboBoxListBox::StaticClass();
}

void TgxComboBoxLookupData::DoInitialize(TWinControl* AVisualControlsParent) {
  if (auto* AList = dynamic_cast<TgxComboBoxListBox*>(List()))
    AList->SetLookup(dynamic_cast<TgxCustomComboBox*>(Edit()), this);
  Inherited::DoInitialize(AVisualControlsParent);
  if (auto* AList = dynamic_cast<TgxComboBoxListBox*>(List()))
    AList->SetLookup(dynamic_cast<TgxCustomComboBox*>(Edit()), this);
}

TSize TgxComboBoxLookupData::GetVisualAreaPreferredSize(Integer AMaxHeight, Integer AWidth) {
  TgxCustomEditListBox* AList = List();
  auto* AProperties = dynamic_cast<TgxCustomComboBoxProperties*>(ActiveProperties());
  if (!AList || !AProperties) return TSize();
  const Integer ACount = GetFilteredItemCount();
  const Integer ARows = std::min(AProperties->DropDownRows(), ACount);
  TSize Result(0, AList->GetHeight(ARows));
  for (Integer I = 0; I < ACount; ++I)
    Result.cx = std::max(Result.cx, AList->GetItemWidth(I));
  Result.cx += 4;
  AList->SetScrollWidth(Result.cx);
  if (ACount > AProperties->DropDownRows() || (AMaxHeight > 0 && Result.cy > AMaxHeight))
    Result.cx += GetSystemMetrics(SM_CXVSCROLL);
  if (AWidth > 0 && Result.cx > AWidth) Result.cy += GetSystemMetrics(SM_CYHSCROLL);
  return Result;
}

bool TgxComboBoxLookupData::CanResizeVisualArea(Integer& NewHeight, Integer AMaxHeight, Integer AMaxWidth) {
  TgxCustomEditListBox* AList = List();
  if (!AList || NewHeight == AList->Height()) return true;
  constexpr Integer ANoLimit = 32000;
  const Integer AHeightLimit = AMaxHeight == 0 ? ANoLimit : AMaxHeight;
  const Integer AWidthLimit = AMaxWidth == 0 ? ANoLimit : AMaxWidth;
  const Integer ARequested = NewHeight;
  const Integer AWidth = AList->Width();
  const Integer AScrollWidth =
      static_cast<Integer>(SendMessageW(AList->Handle(), LB_GETHORIZONTALEXTENT, 0, 0));
  const Integer ACount = GetFilteredItemCount();
  // The rows' height up to item I, with the horizontal scroll bar when the text no longer fits.
  const auto ACandidate = [&](Integer I, Integer ASum) {
    const Integer AAvailable = AWidth - (I + 1 < ACount ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    return ASum + (AScrollWidth > AAvailable || AWidth > AWidthLimit ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  };
  Integer ASum = 0, APrevious = 0, AResult = -1;
  for (Integer I = 0; I < ACount && AResult < 0; ++I) {
    ASum += AList->GetItemHeight(I);
    const Integer C = ACandidate(I, ASum);
    if (C <= AHeightLimit && C <= ARequested) {
      APrevious = C;
      if (C == ARequested) AResult = C;
      continue;
    }
    AResult = C <= AHeightLimit && ARequested < AList->Height() ? C : APrevious;
  }
  NewHeight = AResult < 0 ? APrevious : AResult;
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
  SetOwnerBounds(AEdit->GetPopupWindowOwnerControlBounds());
  const TRect E = AViewInfo->GetClientExtent();
  const TSize M = GetMinSize();
  const TSize P = AEdit->GetPopupWindowClientPreferredSize();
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
  return !ILookupData() || !ILookupData()->IsEmpty();
}

TSize TgxCustomComboBox::GetPopupWindowClientPreferredSize() {
  TgxCustomComboBoxProperties* AProperties = ActiveProperties();
  const TSize AMax = PopupWindow()->GetMaxVisualAreaSize();
  Integer AWidth = AMax.cx;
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

bool TgxCustomComboBox::IsTextInputMode() {
  return Inherited::IsTextInputMode() && ActiveProperties()->DropDownListStyle() == lsEditList;
}

bool TgxCustomComboBox::CanSynchronizeLookupData() {
  if (!ILookupData() || FLookupDataTextChangedLocked || IsLookupDataEditModeSetting()) return false;
  if (HasPopupWindow()) return true;
  TgxCustomComboBoxProperties* AProperties = ActiveProperties();
  if (!AProperties->CanIncrementalSearch() && IsPopupWindowShowing()) return true;
  if (AProperties->GetEditingStyle() != esEdit) return true;
  if (!Focused()) return false;
  return AnsiCompareText(InternalGetText(), ILookupData()->GetDisplayText(ILookupData()->GetCurrentKey())) !=
         0;
}

void TgxCustomComboBox::ChangeHandler(TObject* Sender) {
  IgxTextEditLookupData* ALookupData = ILookupData();
  const Variant APrevKey = ALookupData ? ALookupData->GetCurrentKey() : Variant();
  {
    LockChangeEvents(true);
    LockClick(true);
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
    auto AReset = Finally([this] { FLookupItemsScrolling = false; });
    ILookupData()->Go(egdNext, true);
  }
  if (!VarEquals(APrevKey, ILookupData()->GetCurrentKey()) && CanPostEditValue() &&
      ActiveProperties()->ImmediatePost() && InternalValidateEdit())
    InternalPostEditValue();
}

// ---------------------------------------------------------------------------------------------------

TClass TgxComboBox::GetPropertiesClass() {
  return TgxComboBoxProperties::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// Filter helper and the unit's start-up

TClass TgxFilterComboBoxHelper::GetFilterEditClass() const {
  return TgxComboBox::StaticClass();
}

void TgxFilterComboBoxHelper::InitializeProperties(TgxCustomEditProperties* AProperties,
                                                   TgxCustomEditProperties* AEditProperties,
                                                   bool AHasButtons) const {
  Inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* AComboProperties = dynamic_cast<TgxCustomComboBoxProperties*>(AProperties);
  if (!AComboProperties) return;
  AComboProperties->SetDropDownRows(8);
  AComboProperties->SetDropDownListStyle(lsEditList);
  AComboProperties->SetImmediateDropDownWhenKeyPressed(false);
  AComboProperties->SetPopupAlignment(taLeftJustify);
  AComboProperties->SetRevertable(false);
}

namespace {

Integer gComboBoxUnitCount = 0;

void ComboBoxUnitFinalize() {
  if (gComboBoxUnitCount == 0 || --gComboBoxUnitCount > 0) return;
  if (TgxFilterEditsController* AController = FilterEditsControllerIfExists())
    AController->Unregister(TgxComboBoxProperties::StaticClass(), TgxFilterComboBoxHelper::StaticClass());
}

} // namespace

void gxComboBoxUnitInitialize() {
  if (gComboBoxUnitCount++ > 0) return;
  gxMaskEditUnitInitialize();
  if (TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties())
    ARegistry->Register(TgxComboBoxProperties::StaticClass(),
                        gxGetResourceString(&sgxSEditRepositoryComboBoxItem));
  FilterEditsController()->Register(TgxComboBoxProperties::StaticClass(),
                                    TgxFilterComboBoxHelper::StaticClass());
  gxPopupEditUnitInitialize();
  if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->AddUnit(nullptr, &ComboBoxUnitFinalize);
}
