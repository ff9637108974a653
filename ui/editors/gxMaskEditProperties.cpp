/*
 * Decides how a value is shown and checked under an edit mask, and registers the mask editor with
 * its filter helper. Setting a mask compiles it in a mode object of the current kind; that mode is
 * kept to format values and is rebuilt when the kind or the mask in force no longer matches it.
 * Without a mask, display and validation fall to the text editor's properties. The kind must be
 * set before the mask, because the mask is compiled for the kind in force at that moment.
 */
#include <memory>

#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxMaskEdit.h"
#include "ui/editors/gxMaskEditRegExprModes.h"
#include "ui/foundation/kxCore.h"

// --- TgxCustomMaskEditProperties --------------------------------------------------------------------

void TgxCustomMaskEditProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FCaseInsensitive = true;
  FMaskKind = emkStandard;
  SetValidateOnEnter(true);
}

void TgxCustomMaskEditProperties::Destroy() {
  FreeAndNil(FTempMode);
  Inherited::Destroy();
}

TClass TgxCustomMaskEditProperties::GetModeClass(TgxEditMaskKind AMaskKind) {
  if (AMaskKind == emkStandard) return TgxMaskEditStandardMode::StaticClass();
  if (AMaskKind == emkRegExpr) return TgxMaskEditRegExprMode::StaticClass();
  return TgxMaskEditRegExprExMode::StaticClass();
}

TgxMaskEditCustomMode* TgxCustomMaskEditProperties::CreateMode1() {
  return NewOf<TgxMaskEditCustomMode>(GetModeClass(FMaskKind), static_cast<TgxCustomMaskEdit*>(nullptr),
                                      this);
}

TgxMaskEditCustomMode* TgxCustomMaskEditProperties::CreateMode() {
  const String AMask = GetEditMask();
  if (EmptyMask(AMask)) return nullptr;
  TgxMaskEditCustomMode* AMode = CreateMode1();
  // The mode belongs to the caller once returned; if the mask fails to compile, it is freed on the
  // way out.
  auto AUndo = OnFailure([&] { AMode->Free(); });
  AMode->Compile(AMask);
  return AMode;
}

bool TgxCustomMaskEditProperties::EmptyMask(const String& AMask) {
  for (Char C : AMask)
    if (C != u' ' && C != 0 && C != u'\t' && C != u'\n' && C != u'\f' && C != u'\r') return false;
  return true;
}

String TgxCustomMaskEditProperties::GetEditMask() {
  if (FMaskKind == emkStandard && FEditMask.empty()) {
    IgxEditDefaultValuesProvider* AProvider = IDefaultValuesProvider();
    return AProvider ? AProvider->DefaultEditMask() : String();
  }
  return FEditMask;
}

void TgxCustomMaskEditProperties::SetEditMask(const String& Value) {
  // The same text set for the other kind of mask (the kind changed since) is a new mask: it is compiled
  // for the kind now in force and kept when the editor takes the kind's change.
  if (Value == GetEditMask() && FEditMaskStandard == (FMaskKind == emkStandard)) {
    // Value can equal the provider's default while the stored mask is empty. Storing it makes the
    // mask these properties' own, which a later change of the default cannot alter; the mask in
    // force stays the same, so no change is announced.
    FEditMask = Value;
    return;
  }
  // Compiled first: a mask that does not compile raises here and changes nothing. Compiled, it is the
  // mode the properties format values with (CreateMode's, which an empty mask does not have).
  TgxMaskEditCustomMode* AMode = CreateMode1();
  {
    auto AFree = OnFailure([&] { AMode->Free(); });
    AMode->Compile(Value);
  }
  // The mask, its kind flag and the formatting mode are all in place before Changed runs, so
  // whoever is told sees them in agreement.
  SetStoredEditMask(Value);
  FreeAndNil(FTempMode);
  if (EmptyMask(Value))
    AMode->Free();
  else
    FTempMode = AMode;
  Changed();
}

void TgxCustomMaskEditProperties::SetMaskKind(TgxEditMaskKind Value) {
  if (FMaskKind == Value) return;
  // This leaves the stored mask and its kind flag as they were, which lets SetEditMask see that
  // the same text was meant for the other kind. FTempMode is not dropped here either;
  // DoPrepareDisplayValue replaces it when its class no longer fits.
  FMaskKind = Value;
  Changed();
}

void TgxCustomMaskEditProperties::SetAlwaysShowBlanksAndLiterals(bool Value) {
  if (FAlwaysShowBlanksAndLiterals == Value) return;
  FAlwaysShowBlanksAndLiterals = Value;
  Changed();
}

void TgxCustomMaskEditProperties::SetCaseInsensitive(bool Value) {
  // A forced character case rules out case sensitivity: with ecUpperCase set, asking for false
  // still stores true.
  FCaseInsensitive = CharCase() != ecNormal ? true : Value;
  Changed();
}

void TgxCustomMaskEditProperties::SetCharCase(TEditCharCase Value) {
  if (Value == ecUpperCase || Value == ecLowerCase) FCaseInsensitive = true;
  Inherited::SetCharCase(Value);
}

void TgxCustomMaskEditProperties::MaxLengthChanged() {
  if (!IsMasked()) {
    Inherited::MaxLengthChanged();
    return;
  }
  // SetMaxLength can lead back here, and the flag stops that second call. The guards run in
  // reverse order, so the flag is still up while EndUpdate does its work.
  if (FMaxLengthSetting) return;
  FMaxLengthSetting = true;
  auto AReset = Finally([&] { FMaxLengthSetting = false; });
  BeginUpdate();
  auto AEnd = Finally([&] { EndUpdate(); });
  SetMaxLength(0);
}

TgxEditSupportedOperations TgxCustomMaskEditProperties::GetSupportedOperations() {
  TgxEditSupportedOperations AResult = Inherited::GetSupportedOperations();
  if (!GetEditMask().empty()) AResult.Exclude(esoEditingAutoHeight);
  return AResult;
}

bool TgxCustomMaskEditProperties::UseLookupData() {
  return !IsMasked() && Inherited::UseLookupData();
}

bool TgxCustomMaskEditProperties::IsEditValueValid(Variant& EditValue, bool AEditFocused) {
  // Under a mask each edit value passes here; the check against the mask is made on the text, in
  // ValidateDisplayValue.
  return IsMasked() || Inherited::IsEditValueValid(EditValue, AEditFocused);
}

TgxEditDisplayFormatOptions TgxCustomMaskEditProperties::GetDisplayFormatOptions() {
  if (IsMasked()) return {};
  return {dfoSupports};
}

TClass TgxCustomMaskEditProperties::GetContainerClass() const {
  return TgxMaskEdit::StaticClass();
}

void TgxCustomMaskEditProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  auto* ASource = dynamic_cast<TgxCustomMaskEditProperties*>(AProperties);
  if (!ASource) return;
  // The kind goes first so that the mask is compiled for it. GetEditMask gives the mask in force,
  // so a source that relies on the provider's default hands it over as a stored mask.
  SetMaskKind(ASource->MaskKind());
  SetEditMask(ASource->GetEditMask());
  SetCaseInsensitive(ASource->CaseInsensitive());
  SetIgnoreMaskBlank(ASource->IgnoreMaskBlank());
  SetAlwaysShowBlanksAndLiterals(ASource->AlwaysShowBlanksAndLiterals());
}

void TgxCustomMaskEditProperties::DoPrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                        bool AEditFocused) {
  IgxEditDefaultValuesProvider* AProvider = IDefaultValuesProvider();
  // An editor without focus leaves the text to a display format the provider defines; a focused
  // one keeps the mask's shape for editing.
  if (!IsMasked() || (!AEditFocused && AProvider && AProvider->IsDisplayFormatDefined(true))) {
    Inherited::DoPrepareDisplayValue(AEditValue, DisplayValue, AEditFocused);
    return;
  }
  const String S = VarIsNull(AEditValue) ? String() : VarToStr(AEditValue);
  // The formatting mode is kept while it is of the kind's class with the mask in force; the case
  // sensitivity a regexp mode takes from the properties is set for each use.
  if (!FTempMode || FTempMode->ClassType() != GetModeClass(FMaskKind) ||
      FTempMode->EditMask() != GetEditMask()) {
    FreeAndNil(FTempMode);
    FTempMode = CreateMode();
  }
  if (!FTempMode) {
    Inherited::DoPrepareDisplayValue(AEditValue, DisplayValue, AEditFocused);
    return;
  }
  if (auto* ARegExprMode = dynamic_cast<TgxMaskEditRegExprMode*>(FTempMode))
    ARegExprMode->SetRegExprCaseInsensitive();
  const bool AStandard = dynamic_cast<TgxMaskEditStandardMode*>(FTempMode) != nullptr;
  // A standard mask out of focus shows the stored form unless blanks and literals are always
  // wanted; the regular-expression modes take GetFormattedText in either state.
  if (AEditFocused || !AStandard || FAlwaysShowBlanksAndLiterals)
    DisplayValue = FTempMode->GetFormattedText(S, false);
  else
    DisplayValue = FTempMode->GetUpdatedText(S, false);
}

void TgxCustomMaskEditProperties::ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                                                       TgxCustomEdit* AEdit) {
  auto* AMaskEdit = dynamic_cast<TgxCustomMaskEdit*>(AEdit);
  // An error already reported is left with its own text, and the mask is not asked.
  if (!Error && AMaskEdit && AMaskEdit->IsMasked() && AMaskEdit->Mode()) {
    // The display text: blanks and literals included, as the mask checks it.
    Error = !AMaskEdit->Mode()->IsFullValidText(AMaskEdit->EditText());
    if (Error) ErrorText = gxGetResourceString(&sgxMaskEditInvalidEditValue);
  }
  Inherited::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

// --- TgxMaskEditProperties -------------------------------------------------------------------------

void TgxMaskEditProperties::PublishProperties(TPropertyTable& T) {
  using C = TgxMaskEditProperties;
  PublishTextEditProperties(T, true);
  PublishTextEntryProperties(T);
  T.Bool(u"AlwaysShowBlanksAndLiterals", &C::AlwaysShowBlanksAndLiterals, &C::SetAlwaysShowBlanksAndLiterals)
      .Default(false);
  PublishMaskProperties(T);
}

void TgxCustomMaskEditProperties::PublishMaskProperties(TPropertyTable& T) {
  using C = TgxCustomMaskEditProperties;
  static const char16_t* const AMaskKinds[] = {u"emkStandard", u"emkRegExpr", u"emkRegExprEx"};
  T.Bool(u"CaseInsensitive", &C::CaseInsensitive, &C::SetCaseInsensitive).Default(true);
  // The kind comes before the mask, which is compiled for the kind when it is read.
  T.Enum(u"MaskKind", &C::MaskKind, &C::SetMaskKind, AMaskKinds).Default(emkStandard);
  // Reads the stored mask rather than the one in force, so a provider's default is not filed as if
  // it had been set here.
  T.Str(u"EditMask", &C::StoredEditMask, &C::SetEditMask);
  T.Bool(u"IgnoreMaskBlank", &C::IgnoreMaskBlank, &C::SetIgnoreMaskBlank).Default(false);
}

// --- TgxFilterMaskEditHelper ------------------------------------------------------------------------

TClass TgxFilterMaskEditHelper::GetFilterEditClass() const {
  return TgxMaskEdit::StaticClass();
}

TgxFilterControlOperators TgxFilterMaskEditHelper::GetSupportedFilterOperators(
    TgxCustomEditProperties* AProperties, TgxValueTypeClass AValueTypeClass, bool AExtendedSet) const {
  TgxFilterControlOperators AResult{fcoEqual,   fcoNotEqual,     fcoLess,   fcoLessEqual,
                                    fcoGreater, fcoGreaterEqual, fcoBlanks, fcoNonBlanks};
  auto* AMaskProperties = dynamic_cast<TgxCustomMaskEditProperties*>(AProperties);
  // Like and NotLike need free text for a pattern, which a mask would restrict, so they are
  // offered only for string values without a mask.
  if ((!AMaskProperties || !AMaskProperties->IsMasked()) && AValueTypeClass && AValueTypeClass->IsString())
    AResult += TgxFilterControlOperators{fcoLike, fcoNotLike};
  if (AExtendedSet) AResult += TgxFilterControlOperators{fcoBetween, fcoNotBetween, fcoInList, fcoNotInList};
  return AResult;
}

void TgxFilterMaskEditHelper::InitializeProperties(TgxCustomEditProperties* AProperties,
                                                   TgxCustomEditProperties* AEditProperties,
                                                   bool AHasButtons) const {
  Inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* AMaskProperties = dynamic_cast<TgxCustomMaskEditProperties*>(AProperties);
  if (!AMaskProperties) return;
  auto* ASource = dynamic_cast<TgxCustomMaskEditProperties*>(AEditProperties);
  if (ASource && ASource->MaskKind() == emkRegExpr) AMaskProperties->SetMaskKind(emkRegExprEx);
  // Automatic selection is on only without a mask, and is decided after the kind is settled, since
  // IsMasked depends on it.
  AMaskProperties->SetAutoSelect(!AMaskProperties->IsMasked());
}

// --- The unit's start-up ----------------------------------------------------------------------------

namespace {

Integer gMaskEditUnitCount = 0;

void MaskEditUnitFinalize() {
  // A count of zero is left alone, so it cannot go negative, and only the call that brings it to
  // zero unregisters.
  if (gMaskEditUnitCount == 0 || --gMaskEditUnitCount > 0) return;
  gxUnregisterEditor(TgxMaskEditProperties::StaticClass(), TgxCustomMaskEditProperties::StaticClass(),
                     TgxFilterMaskEditHelper::StaticClass());
}

} // namespace

void gxMaskEditUnitInitialize() {
  // Only the first call registers; later ones just raise the count. The text editor's unit, on
  // which this one builds, is started first.
  if (gMaskEditUnitCount++ > 0) return;
  gxTextEditUnitInitialize();
  gxRegisterEditor(TgxMaskEditProperties::StaticClass(), gxGetResourceString(&sgxSEditRepositoryMaskItem),
                   TgxCustomMaskEditProperties::StaticClass(), TgxFilterMaskEditHelper::StaticClass());
  if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->AddUnit(nullptr, &MaskEditUnitFinalize);
}
