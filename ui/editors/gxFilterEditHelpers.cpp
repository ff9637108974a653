/*
 * Prepares editors for filter condition rows and records which helper class serves which
 * properties class. The base helper copies a source editor's properties, overrides what a row
 * needs different, and reads the value back with its display text; derived helpers override single
 * steps. gxRegisterEditor fills both the edit-properties registry and the controller; FindHelper
 * then yields a class, and gxFilterEditHelper turns it into the shared object whose methods are
 * called. The controller is made on demand and frees itself when its last pair leaves, so fetch
 * its pointer anew instead of keeping it.
 */
#include "ui/editors/gxFilterEditHelpers.h"

#include <map>
#include <memory>

#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditProperties.h"

// ---------------------------------------------------------------------------------------------------
// TgxCustomFilterEditHelper

void TgxCustomFilterEditHelper::ClearPropertiesEvents(TgxCustomEditProperties* AProperties) const {
  if (!AProperties) return;
  AProperties->OnButtonClick = nullptr;
  AProperties->OnChange = nullptr;
  AProperties->OnEditValueChanged = nullptr;
  AProperties->OnValidate = nullptr;
}

// Changes the edit's active properties in place; the helper's own EditPropertiesHasButtons decides
// whether the copied buttons stay.
void TgxCustomFilterEditHelper::InitializeEdit(TgxCustomEdit* AEdit,
                                               TgxCustomEditProperties* AEditProperties) const {
  InitializeProperties(AEdit->ActiveProperties(), AEditProperties, EditPropertiesHasButtons());
}

bool TgxCustomFilterEditHelper::IsIDefaultValuesProviderNeeded(
    TgxCustomEditProperties* /*AEditProperties*/) const {
  return true;
}

bool TgxCustomFilterEditHelper::EditPropertiesHasButtons() const {
  return false;
}

TClass TgxCustomFilterEditHelper::GetFilterEditClass() const {
  return nullptr;
}

// The text is formatted by AEditProperties, which need not be the properties the edit itself is
// using.
void TgxCustomFilterEditHelper::GetFilterValue(TgxCustomEdit* AEdit, TgxCustomEditProperties* AEditProperties,
                                               Variant& AValue, Variant& ADisplayValue) const {
  AValue = AEdit->EditValue();
  String AText = AEditProperties->GetDisplayText(AValue, true);
  if (AText.empty()) AText = VarToStr(AValue);
  ADisplayValue = AText;
}

TgxFilterControlOperators TgxCustomFilterEditHelper::GetSupportedFilterOperators(
    TgxCustomEditProperties* /*AProperties*/, TgxValueTypeClass AValueTypeClass, bool AExtendedSet) const {
  TgxFilterControlOperators AResult;
  // The set is a contiguous run of the enum, so the order of the enumerators matters: 0 to 9 gives
  // the base ten, 0 to 13 the extended fourteen.
  const TgxFilterControlOperator ALast = AExtendedSet ? fcoNotInList : fcoNonBlanks;
  for (Integer I = fcoEqual; I <= ALast; ++I)
    AResult.Include(static_cast<TgxFilterControlOperator>(I));
  // No value type counts as not a string, so the base set then shrinks from ten operators to
  // eight.
  if (!AValueTypeClass || !AValueTypeClass->IsString())
    AResult -= TgxFilterControlOperators{fcoLike, fcoNotLike};
  return AResult;
}

void TgxCustomFilterEditHelper::InitializeProperties(TgxCustomEditProperties* AProperties,
                                                     TgxCustomEditProperties* AEditProperties,
                                                     bool AHasButtons) const {
  // The copy comes first because the settings below must override what it brings over.
  AProperties->Assign(AEditProperties);
  TgxEditAlignment* AAlignment = AProperties->BaseGetAlignment();
  AAlignment->SetHorz(taLeftJustify);
  AAlignment->SetVert(taVCenter);
  AProperties->SetBeepOnError(false);
  if (!AHasButtons) AProperties->Buttons()->Clear();
  AProperties->SetReadOnly(false);
  AProperties->SetValidateOnEnter(true);
  // The question is asked about the source properties, not the copy; the base answer is true,
  // which keeps the provider.
  if (!IsIDefaultValuesProviderNeeded(AEditProperties)) AProperties->SetIDefaultValuesProvider(nullptr);
  // Last, so that neither copied handlers nor earlier ones of AProperties run for edits made in
  // the row.
  ClearPropertiesEvents(AProperties);
}

bool TgxCustomFilterEditHelper::IsValueValid(TgxValueTypeClass AValueTypeClass, Variant& AValue) const {
  return AValueTypeClass && AValueTypeClass->IsValueValid(AValue);
}

void TgxCustomFilterEditHelper::SetFilterValue(TgxCustomEdit* /*AEdit*/,
                                               TgxCustomEditProperties* /*AEditProperties*/,
                                               const Variant& /*AValue*/) const {}

bool TgxCustomFilterEditHelper::UseDisplayValue() const {
  return false;
}

// Objects are made on first request, one for each class, and belong to the map, so callers must
// not free them. A class without a factory is refused too, as it could not be instantiated.
const TgxCustomFilterEditHelper* gxFilterEditHelper(TClass AHelperClass) {
  if (!AHelperClass || !AHelperClass->Factory ||
      !TObject::ClassInheritsFrom(AHelperClass, TgxCustomFilterEditHelper::StaticClass()))
    return nullptr;
  struct TFree {
    void operator()(TObject* AObject) const { AObject->Free(); }
  };
  static std::map<TClass, std::unique_ptr<TgxCustomFilterEditHelper, TFree>> Helpers;
  // The first lookup inserts an empty slot, which the next line fills; map references stay valid
  // when other classes are added.
  auto& AHelper = Helpers[AHelperClass];
  if (!AHelper) AHelper.reset(NewOf<TgxCustomFilterEditHelper>(AHelperClass));
  return AHelper.get();
}

// ---------------------------------------------------------------------------------------------------
// Registry

namespace {
TgxFilterEditsController* FController = nullptr;
} // namespace

// Clears the global pointer before the inherited clean-up, so a lookup during it finds no
// controller instead of a half-destroyed one. The comparison protects the pointer when some other
// instance is destroyed.
void TgxFilterEditsController::Destroy() {
  if (FController == this) FController = nullptr;
  Inherited::Destroy();
}

void TgxFilterEditsController::Unregister(TClass AItemClass, TClass ARegisteredClass) {
  Inherited::Unregister(AItemClass, ARegisteredClass);
  if (Count() == 0) Free(); // nothing of this object may be touched after this
}

TClass TgxFilterEditsController::FindHelper(TClass APropertiesClass) {
  return FindClass(APropertiesClass);
}

TgxFilterEditsController* FilterEditsController() {
  if (!FController) FController = New<TgxFilterEditsController>();
  return FController;
}

TgxFilterEditsController* FilterEditsControllerIfExists() {
  return FController;
}

void gxRegisterEditor(TClass AProperties, const String& ADescription, TClass AFilterHelper) {
  gxRegisterEditor(AProperties, ADescription, AProperties, AFilterHelper);
}

// Without an edit-properties registry only the filter pair is recorded.
void gxRegisterEditor(TClass AProperties, const String& ADescription, TClass AFilterProperties,
                      TClass AFilterHelper) {
  if (TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties())
    ARegistry->Register(AProperties, ADescription);
  FilterEditsController()->Register(AFilterProperties, AFilterHelper);
}

void gxUnregisterEditor(TClass AProperties, TClass AFilterHelper) {
  gxUnregisterEditor(AProperties, AProperties, AFilterHelper);
}

// Asks for an existing controller so that shut-down does not create one just to empty it.
// Unregister may free the controller, so AController is not to be used after that call.
void gxUnregisterEditor(TClass AProperties, TClass AFilterProperties, TClass AFilterHelper) {
  if (TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties()) ARegistry->Unregister(AProperties);
  if (TgxFilterEditsController* AController = FilterEditsControllerIfExists())
    AController->Unregister(AFilterProperties, AFilterHelper);
}
