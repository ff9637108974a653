/*
 * Turns an edit value into painted text for text editors. Property setters store a value and call
 * Changed; flags in the assigned-values object decide whether an own format or length applies, or
 * the default from a data provider or the class. The view data asks the properties for the display
 * text, then works out rectangle, selection colours and drawing flags and leaves them in the view
 * info. The view info is what painting, hit testing, base line and hint code read, so Calculate
 * has to run before them. The free functions at the end do the layout and drawing for both view
 * classes.
 */
#include "ui/editors/gxTextEditProperties.h"

#include <algorithm>

#include "platform/gdi/WinGDI.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxTextEdit.h"
#include "ui/editors/gxTextEditLookup.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxCoreGraphics.h"

namespace {

// These are bits of DrawTextFlags and differ from the GDI DrawText values, where single line is
// 0x20 and word break is 0x10. DT_ constants must not be mixed into the same flag word.
constexpr Cardinal kxEndEllipsisFlag = 0x800;
constexpr Cardinal kxSingleLineFlag = 0x200;
constexpr Cardinal kxWordBreakFlag = 0x100;
// Covers two bits, 0x10 and 0x20, so clearing the mask removes either vertical alignment in one
// step.
constexpr Cardinal kxVertAlignmentMask = 0x30;

// Classifies view data for code that knows only the base class. View data of another family gives
// back the default-constructed kind, so callers have to test IsTextEdit first.
TgxTextEditViewDataKind TextEditViewDataKind(TgxCustomEditViewData* AViewData) {
  TgxTextEditViewDataKind Kind;
  auto* AData = dynamic_cast<TgxCustomTextEditViewData*>(AViewData);
  if (!AData) return Kind;
  Kind.IsTextEdit = true;
  const TgxEditEditingStyle AStyle = AData->Properties()->GetEditingStyle();
  Kind.IsNoEditText = AStyle == esFixedList || AStyle == esNoEdit;
  Kind.IsComboBoxStyle = AData->IsComboBoxStyle();
  return Kind;
}

} // namespace

void gxTextEditPropertiesUnitInitialize() {
  // The initialiser of a function-local static runs once, even with several threads, so Create can
  // call this for each properties object and the hook is still set a single time.
  static const bool AInitialized = [] {
    gxSetTextEditViewDataKindProc(TextEditViewDataKind);
    return true;
  }();
  (void)AInitialized;
}

// --- TgxTextEditPropertiesValues --------------------------------------------------------------------

void TgxTextEditPropertiesValues::Assign(TPersistent* Source) {
  // Takes the three text flags only from a source of this class; another source gets just the
  // inherited treatment.
  if (auto* ASource = dynamic_cast<TgxTextEditPropertiesValues*>(Source)) {
    Properties()->BeginUpdate();
    // Finally closes the update on every way out, including an exception from one of the setters,
    // so the update count stays balanced.
    auto AEnd = Finally([&] { Properties()->EndUpdate(); });
    Inherited::Assign(Source);
    SetDisplayFormat(ASource->FDisplayFormat);
    SetEditFormat(ASource->FEditFormat);
    SetMaxLength(ASource->FMaxLength);
  } else
    Inherited::Assign(Source);
}

// Only the flags are cleared. The format strings and the number stay in the owner but are no
// longer used: DisplayFormat and MaxLength there fall back to the provider or class default.
void TgxTextEditPropertiesValues::RestoreDefaults() {
  Properties()->BeginUpdate();
  auto AEnd = Finally([&] { Properties()->EndUpdate(); });
  Inherited::RestoreDefaults();
  SetDisplayFormat(false);
  SetEditFormat(false);
  SetMaxLength(false);
}

void TgxTextEditPropertiesValues::SetDisplayFormat(bool Value) {
  if (FDisplayFormat == Value) return;
  FDisplayFormat = Value;
  Properties()->Changed();
}

void TgxTextEditPropertiesValues::SetEditFormat(bool Value) {
  if (FEditFormat == Value) return;
  FEditFormat = Value;
  Properties()->Changed();
}

void TgxTextEditPropertiesValues::SetMaxLength(bool Value) {
  if (FMaxLength == Value) return;
  FMaxLength = Value;
  // Unlike the two format flags, this one notifies through MaxLengthChanged. SetMaxLength of the
  // properties relies on that when it sets the flag for the first time.
  static_cast<TgxCustomTextEditProperties*>(Properties())->MaxLengthChanged();
}

void TgxTextEditPropertiesValues::PublishProperties(TPropertyTable& T) {
  using C = TgxTextEditPropertiesValues;
  T.Bool(u"DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat).Stored(&C::IsDisplayFormatStored);
  T.Bool(u"EditFormat", &C::EditFormat, &C::SetEditFormat).Stored(&C::IsEditFormatStored);
  T.Bool(u"MaxLength", &C::MaxLength, &C::SetMaxLength).Default(false);
}

// A non-empty format is filed as text, and reading it back through SetDisplayFormat raises the
// flag again. An assigned but empty format leaves no such trace, so only then is the flag itself
// filed: "0.00" needs no flag, "" does.
bool TgxTextEditPropertiesValues::IsDisplayFormatStored() const {
  auto* AOwner = static_cast<TgxCustomTextEditProperties*>(Properties());
  return FDisplayFormat && AOwner->DisplayFormat().empty() && IsPropertyPublished(u"DisplayFormat");
}

bool TgxTextEditPropertiesValues::IsEditFormatStored() const {
  auto* AOwner = static_cast<TgxCustomTextEditProperties*>(Properties());
  return FEditFormat && AOwner->EditFormat().empty() && IsPropertyPublished(u"EditFormat");
}

// --- TgxCustomTextEditProperties --------------------------------------------------------------------

void TgxCustomTextEditProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  gxTextEditPropertiesUnitInitialize();
  FLookupItems = New<TStringList>();
  // Equal lookup texts are kept. A string list looks at this setting only while it is sorted, so
  // it matters once SetLookupItemsSorted turns sorting on.
  FLookupItems->SetDuplicates(dupAccept);
  // The handler captures this, which is sound because the object owns the list and frees it in
  // Destroy.
  FLookupItems->SetOnChange([this](TObject* Sender) { LookupItemsChanged(Sender); });
  gxFormatController()->AddListener(this);
}

void TgxCustomTextEditProperties::Destroy() {
  // Leaves the controller before anything is freed, so a format change can't reach a
  // half-destroyed object.
  gxFormatController()->RemoveListener(this);
  FreeAndNil(FLookupItems);
  Inherited::Destroy();
}

void TgxCustomTextEditProperties::FormatChanged() {
  // The flag is up only while Changed runs, which lets code called from there tell a change of
  // system formats from a change of a property. It is lowered even if a handler throws.
  FFormatChanging = true;
  auto AReset = Finally([&] { FFormatChanging = false; });
  Changed();
}

// Tests numbers and dates only; other values pass untouched. The bounds are inclusive: with 0 and
// 10 defined, 10 passes and 10.5 sets the error. AError is never reset here, so an error found
// earlier survives.
void TgxCustomTextEditProperties::CheckEditValueBounds(Variant& AValue, String& AErrorText, bool& AError) {
  if (!VarIsNumeric(AValue) && VarType(AValue) != varDate) return;
  const Double AValueD = AValue.AsDouble();
  if ((IsValueBoundDefined(evbMin) && AValueD < MinValue()) ||
      (IsValueBoundDefined(evbMax) && AValueD > MaxValue())) {
    AError = true;
    AErrorText = GetValidateErrorText(ekValueOutOfBounds);
  }
}

void TgxCustomTextEditProperties::CheckDisplayValueBounds(const Variant& ADisplayValue, String& AErrorText,
                                                          bool& AError, TgxCustomEdit* AEdit) {
  Variant AValue = ADisplayValue;
  // With an edit at hand the typed text is first converted to an edit value, using the edit's real
  // focus state. Without one the display value is tested as it is, and a string is then not
  // numeric and passes.
  if (AEdit) AEdit->PrepareEditValue(ADisplayValue, AValue, AEdit->Focused());
  CheckEditValueBounds(AValue, AErrorText, AError);
}

void TgxCustomTextEditProperties::DoPrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                        bool /*AEditFocused*/) {
  // An array of two or more dimensions has no text form and shows as empty; a one-dimensional
  // array goes on to VarToStr.
  if (VarIsArray(AEditValue) && VarArrayDimCount(AEditValue) != 1)
    DisplayValue = String();
  else
    DisplayValue = VarToStr(AEditValue);
}

// Compares without regard to case by the rules of the user's locale. The scan is linear and needs
// no sorting, and with duplicates the first hit is enough.
bool TgxCustomTextEditProperties::FindLookupText(const String& AText) {
  for (Integer I = 0; I < FLookupItems->Count(); ++I)
    if (AnsiSameText(FLookupItems->Strings(I), AText)) return true;
  return false;
}

Integer TgxCustomTextEditProperties::GetDefaultMaxLength() {
  return IDefaultValuesProvider() ? IDefaultValuesProvider()->DefaultMaxLength() : 0;
}

TgxEditEditingStyle TgxCustomTextEditProperties::GetEditingStyle() {
  // This class yields only these two styles. The list styles tested elsewhere, esEditList and
  // esFixedList, can come only from an override.
  return FHideCursor ? esNoEdit : esEdit;
}

TClass TgxCustomTextEditProperties::GetLookupDataClass() const {
  return TgxCustomTextEditLookupData::StaticClass();
}

// Finds the format for editing in a fixed order: own edit format, the provider's edit format, then
// the display formats. An own edit format ends the search at once, even when it is empty, and
// leaves both flags false.
void TgxCustomTextEditProperties::InternalGetEditFormat(bool& AIsCurrency, bool& AIsOnGetTextAssigned,
                                                        String& AFormat, TgxCustomEdit* AEdit) {
  AIsCurrency = false;
  AIsOnGetTextAssigned = false;
  AFormat = String();
  if (AssignedValues()->EditFormat()) {
    AFormat = FEditFormat;
    return;
  }
  IgxEditDefaultValuesProvider* AProvider = IDefaultValuesProvider();
  // The provider is asked about its text event only for a missing or standalone edit. The answer
  // stands even if a provider format is returned right after.
  if ((!AEdit || !AEdit->IsInplace()) && AProvider) AIsOnGetTextAssigned = AProvider->IsOnGetTextAssigned();
  if (AProvider && !AProvider->DefaultEditFormat().empty()) {
    AFormat = AProvider->DefaultEditFormat();
    return;
  }
  // The chain stops at the first display format found, so currency is considered only if there is
  // none at all.
  if (AssignedValues()->DisplayFormat())
    AFormat = FDisplayFormat;
  else if (AProvider && !AProvider->DefaultDisplayFormat().empty())
    AFormat = AProvider->DefaultDisplayFormat();
  else if (!GetDefaultDisplayFormat().empty())
    AFormat = GetDefaultDisplayFormat();
  else if (AProvider && !GetDisplayFormatOptions().Contains(dfoNoCurrencyValue))
    AIsCurrency = AProvider->IsCurrency();
  // Drops only the text. A display format of "0.00" thus gives an empty AFormat here, yet it has
  // already kept AIsCurrency false.
  if (!FUseDisplayFormatWhenEditing) AFormat = String();
}

void TgxCustomTextEditProperties::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  Changed();
}

bool TgxCustomTextEditProperties::UseSearchControl() {
  const TgxEditEditingStyle AStyle = GetEditingStyle();
  return !IsLookupEdit() && FIncrementalFiltering && (AStyle == esEditList || AStyle == esFixedList);
}

bool TgxCustomTextEditProperties::IsValueBoundDefined(TgxEditValueBound ABound) {
  TgxCustomEditPropertiesValues* AValues = Inherited::AssignedValues();
  // This compares the two assigned flags, not the bounds. When both or neither are set, the bounds
  // count only if they form a real range: 0 and 10 define both, 5 and 5 define none. With one flag
  // set, just that side is limited.
  if (AValues->MinValue() == AValues->MaxValue()) return MaxValue() > MinValue();
  return ABound == evbMin ? AValues->MinValue() : AValues->MaxValue();
}

bool TgxCustomTextEditProperties::IsValueBoundsDefined() {
  return IsValueBoundDefined(evbMin) || IsValueBoundDefined(evbMax);
}

// Masking keeps the length, so "abc" becomes "***" and character positions such as SelStart still
// fit. A password character of 0 stands for an asterisk. Character case is applied only to
// unmasked text.
String TgxCustomTextEditProperties::ApplyEcho(const String& AText) {
  if (FEchoMode == eemPassword)
    return StringOfChar(FPasswordChar == 0 ? Char(u'*') : FPasswordChar, static_cast<Integer>(AText.size()));
  String S = AText;
  CheckCharsRegister(S, FCharCase);
  return S;
}

void TgxCustomTextEditProperties::DisplayValueToDisplayText(String& ADisplayValue) {
  ADisplayValue = ApplyEcho(ADisplayValue);
}

// Also normalises: on success DisplayValue is replaced by the text in the required character case,
// and on failure it is left alone. Empty text is valid even for a list style, where other text
// must match a lookup item.
bool TgxCustomTextEditProperties::IsDisplayValueValid(Variant& DisplayValue, bool /*AEditFocused*/) {
  String S = VarToStr(DisplayValue);
  if (S.empty()) return true;
  const TgxEditEditingStyle AStyle = GetEditingStyle();
  if ((AStyle == esEditList || AStyle == esFixedList) && UseLookupData() && !FindLookupText(S)) return false;
  CheckCharsRegister(S, FCharCase);
  DisplayValue = S;
  return true;
}

String TgxCustomTextEditProperties::GetValidateErrorText(TgxEditErrorKind AErrorKind) {
  if (AErrorKind == ekValueOutOfBounds) return u"Value out of bounds";
  return Inherited::GetValidateErrorText(AErrorKind);
}

TClass TgxCustomTextEditProperties::GetViewDataClass() const {
  return TgxCustomTextEditViewData::StaticClass();
}

TClass TgxCustomTextEditProperties::GetContainerClass() const {
  return TgxTextEdit::StaticClass();
}

TClass TgxCustomTextEditProperties::GetViewInfoClass() const {
  return TgxCustomTextEditViewInfo::StaticClass();
}

TClass TgxCustomTextEditProperties::GetAssignedValuesClass() const {
  return TgxTextEditPropertiesValues::StaticClass();
}

bool TgxCustomTextEditProperties::CompareDisplayValues(const Variant& AEditValue1,
                                                       const Variant& AEditValue2) {
  // Equality is judged after formatting, character case and masking, so values of different
  // variant types are equal when they show the same text.
  return GetDisplayText(AEditValue1, true) == GetDisplayText(AEditValue2, true);
}

String TgxCustomTextEditProperties::GetDefaultDisplayValue(const Variant& AEditValue, bool AEditFocused) {
  // Works on a copy because IsEditValueValid may rewrite its argument, for instance to change the
  // character case.
  Variant AValue = AEditValue;
  if (IsEditValueValid(AValue, AEditFocused)) {
    Variant ADisplayValue;
    PrepareDisplayValue(AValue, ADisplayValue, AEditFocused);
    return VarToStr(ADisplayValue);
  }
  // An invalid value is still shown, as its plain text. IsEditValueValid of this class rejects
  // nothing but strings, so a date gets here only under a stricter check.
  if (VarType(AEditValue) == varDate) return DateTimeToStr(AEditValue.AsDouble());
  return VarToStr(AEditValue);
}

String TgxCustomTextEditProperties::GetDisplayText(const Variant& AEditValue, bool /*AFullText*/,
                                                   bool AIsInplace) {
  // A value the provider has already formatted skips validation and the null string but still gets
  // masking and character case. Otherwise the focus argument is true only for a standalone edit
  // whose conversion ignores focus, and true keeps FNullstring from being used.
  String AText;
  if (IsValueFormattedByProvider())
    AText = VarToStr(AEditValue);
  else
    AText = GetDefaultDisplayValue(AEditValue, !AIsInplace && !IsEditValueConversionDependOnFocused());
  DisplayValueToDisplayText(AText);
  return AText;
}

TgxEditSupportedOperations TgxCustomTextEditProperties::GetSupportedOperations() {
  TgxEditSupportedOperations AOperations = Inherited::GetSupportedOperations();
  AOperations += TgxEditSupportedOperations{esoAutoHeight,    esoEditing,   esoFiltering,
                                            esoHorzAlignment, esoIncSearch, esoSorting};
  // Growing while editing is offered only without buttons and without a password mask.
  if (Buttons()->Count() == 0 && FEchoMode == eemNormal) AOperations.Include(esoEditingAutoHeight);
  return AOperations;
}

bool TgxCustomTextEditProperties::IsEditValueValid(Variant& EditValue, bool AEditFocused) {
  // Null and non-string values are valid by definition. A string goes to IsDisplayValueValid,
  // which may replace it in place.
  if (VarIsNull(EditValue) || !VarIsStr(EditValue)) return true;
  return IsDisplayValueValid(EditValue, AEditFocused);
}

void TgxCustomTextEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                      bool AEditFocused) {
  const bool ADesigning = GetOwnerComponent() && GetOwnerComponent()->ComponentState().Contains(csDesigning);
  // The null string stands in for an empty value only when nobody is editing it and the owner is
  // not in a designer. With focus the real, empty value is prepared instead.
  if (IsEditValueEmpty(AEditValue) && FUseNullString && !AEditFocused && !ADesigning)
    DisplayValue = FNullstring;
  else
    DoPrepareDisplayValue(AEditValue, DisplayValue, AEditFocused);
}

void TgxCustomTextEditProperties::ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                                                       TgxCustomEdit* AEdit) {
  // The bounds test comes first, so the inherited step receives any error and text it has set.
  if (IsEditValueNumeric() && IsValueBoundsDefined())
    CheckDisplayValueBounds(DisplayValue, ErrorText, Error, AEdit);
  Inherited::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

TgxDataEditValueSource TgxCustomTextEditProperties::GetEditValueSource(bool AEditFocused) {
  if (AEditFocused || !FUseNullString) return evsText;
  return Inherited::GetEditValueSource(AEditFocused);
}

bool TgxCustomTextEditProperties::CanIncrementalSearch() {
  const TgxEditEditingStyle AStyle = GetEditingStyle();
  // List styles always search; a plain edit does so only if FIncrementalSearch is on, and esNoEdit
  // never does.
  return AStyle == esEditList || AStyle == esFixedList || (AStyle == esEdit && FIncrementalSearch);
}

String TgxCustomTextEditProperties::DisplayFormat() {
  // An assigned format wins even if it is empty, which is how a provider's default can be switched
  // off for one editor.
  if (AssignedValues()->DisplayFormat()) return FDisplayFormat;
  if (IDefaultValuesProvider() && !IDefaultValuesProvider()->DefaultDisplayFormat().empty())
    return IDefaultValuesProvider()->DefaultDisplayFormat();
  return GetDefaultDisplayFormat();
}

void TgxCustomTextEditProperties::SetDisplayFormat(const String& Value) {
  // The flag is part of the test because storing an equal string can still be a change: setting ""
  // on a fresh object marks the format as assigned and hides the provider's default.
  if (AssignedValues()->DisplayFormat() && FDisplayFormat == Value) return;
  // Raising the flag calls Changed as well, so the flag, the field and the final Changed are kept
  // inside one update.
  BeginUpdate();
  auto AEnd = Finally([&] { EndUpdate(); });
  FDisplayFormat = Value;
  AssignedValues()->SetDisplayFormat(true);
  Changed();
}

void TgxCustomTextEditProperties::SetEditFormat(const String& Value) {
  // As with the display format, an equal string is ignored only if it is already marked as
  // assigned.
  if (AssignedValues()->EditFormat() && FEditFormat == Value) return;
  BeginUpdate();
  auto AEnd = Finally([&] { EndUpdate(); });
  FEditFormat = Value;
  AssignedValues()->SetEditFormat(true);
  Changed();
}

// Generates setters that do nothing for an equal value and otherwise store it and notify.
// Properties that need a flag, a range limit or a conditional notification are written out by hand
// instead.
#define GX_TEXT_PROPERTY_SETTER(Name, Type, Field)                                                           \
  void TgxCustomTextEditProperties::Set##Name(Type Value) {                                                  \
    if (Field == Value) return;                                                                              \
    Field = Value;                                                                                           \
    Changed();                                                                                               \
  }
GX_TEXT_PROPERTY_SETTER(EchoMode, TgxEditEchoMode, FEchoMode)
GX_TEXT_PROPERTY_SETTER(HideCursor, bool, FHideCursor)
GX_TEXT_PROPERTY_SETTER(HideSelection, bool, FHideSelection)
GX_TEXT_PROPERTY_SETTER(ImeMode, TImeMode, FImeMode)
GX_TEXT_PROPERTY_SETTER(ImeName, const String&, FImeName)
GX_TEXT_PROPERTY_SETTER(IncrementalSearch, bool, FIncrementalSearch)
GX_TEXT_PROPERTY_SETTER(MRUMode, bool, FMRUMode)
GX_TEXT_PROPERTY_SETTER(Nullstring, const String&, FNullstring)
GX_TEXT_PROPERTY_SETTER(OEMConvert, bool, FOEMConvert)
GX_TEXT_PROPERTY_SETTER(PasswordChar, Char, FPasswordChar)
GX_TEXT_PROPERTY_SETTER(UseDisplayFormatWhenEditing, bool, FUseDisplayFormatWhenEditing)
GX_TEXT_PROPERTY_SETTER(UseNullString, bool, FUseNullString)
#undef GX_TEXT_PROPERTY_SETTER

void TgxCustomTextEditProperties::SetFixedListSelection(bool Value) {
  if (FFixedListSelection == Value) return;
  FFixedListSelection = Value;
  // The value is stored in any case, but other styles get no notification.
  if (GetEditingStyle() == esFixedList) Changed();
}

void TgxCustomTextEditProperties::SetLookupItems(TStrings* Value) {
  // Copies the strings, so the caller keeps ownership of Value. The list's change event then leads
  // to Changed.
  FLookupItems->Assign(Value);
}

bool TgxCustomTextEditProperties::LookupItemsSorted() const {
  return FLookupItems->Sorted();
}

void TgxCustomTextEditProperties::SetLookupItemsSorted(bool Value) {
  FLookupItems->SetSorted(Value);
}

Integer TgxCustomTextEditProperties::MaxLength() {
  return AssignedValues()->MaxLength() ? FMaxLength : GetDefaultMaxLength();
}

void TgxCustomTextEditProperties::SetMaxLength(Integer Value) {
  // Negative lengths become 0, so -5 is stored as 0.
  FMaxLength = std::max(Value, 0);
  // Raising the flag for the first time already calls MaxLengthChanged. Once it is up its setter
  // returns early, so the call is made here. Either way there is one notification, even for an
  // equal length.
  if (AssignedValues()->MaxLength())
    MaxLengthChanged();
  else
    AssignedValues()->SetMaxLength(true);
}

TgxTextEditViewStyle TgxCustomTextEditProperties::ViewStyle() {
  // The button styles outrank the cursor setting, since SetViewStyle hides the cursor for them too
  // and they would otherwise read back as vsHideCursor.
  if (ButtonsViewStyle() == bvsButtonsOnly) return vsButtonsOnly;
  if (ButtonsViewStyle() == bvsButtonsAutoWidth) return vsButtonsAutoWidth;
  return FHideCursor ? vsHideCursor : vsNormal;
}

void TgxCustomTextEditProperties::SetViewStyle(TgxTextEditViewStyle Value) {
  // Indexed by the numeric value of TgxTextEditViewStyle, so the entries have to follow the order
  // of that enum. The first two view styles share bvsNormal and differ only in the cursor.
  static const TgxEditButtonsViewStyle AButtonsViewStyles[] = {bvsNormal, bvsNormal, bvsButtonsOnly,
                                                               bvsButtonsAutoWidth};
  BeginUpdate();
  auto AEnd = Finally([&] { EndUpdate(); });
  SetButtonsViewStyle(AButtonsViewStyles[Value]);
  // Every style except vsNormal hides the cursor, which makes GetEditingStyle return esNoEdit.
  SetHideCursor(Value != vsNormal);
}

void TgxCustomTextEditProperties::AlignmentChangedHandler(TObject* Sender) {
  BeginUpdate();
  auto AEnd = Finally([&] { EndUpdate(); });
  Inherited::AlignmentChangedHandler(Sender);
}

void TgxCustomTextEditProperties::BaseSetAlignment(TgxEditAlignment* Value) {
  BeginUpdate();
  auto AEnd = Finally([&] { EndUpdate(); });
  Inherited::BaseSetAlignment(Value);
}

void TgxCustomTextEditProperties::LookupItemsChanged(TObject* /*Sender*/) {
  Changed();
}

void TgxCustomTextEditProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  auto* ASource = dynamic_cast<TgxCustomTextEditProperties*>(AProperties);
  // A source of another editor family passes on only the inherited properties.
  if (!ASource) return;
  SetCharCase(ASource->CharCase());
  SetEchoMode(ASource->EchoMode());
  SetFixedListSelection(ASource->FixedListSelection());
  SetHideCursor(ASource->HideCursor());
  SetHideSelection(ASource->HideSelection());
  // Plain fields such as this one are copied without a notification of their own, while the
  // setters around them notify when the value differs.
  FImmediateUpdateText = ASource->FImmediateUpdateText;
  SetIncrementalSearch(ASource->IncrementalSearch());
  FIncrementalFiltering = ASource->FIncrementalFiltering;
  FIncrementalFilteringOptions = ASource->FIncrementalFilteringOptions;
  SetMRUMode(ASource->MRUMode());
  SetUseNullString(ASource->UseNullString());
  SetNullstring(ASource->Nullstring());
  FValidChars = ASource->FValidChars;
  // Sorting is off during the copy so that the source order survives. If a sorted target took "b",
  // "a" from an unsorted source, it would end up with "a", "b". The source's sorting is applied
  // last.
  FLookupItems->SetSorted(false);
  FLookupItems->Assign(ASource->LookupItems());
  FLookupItems->SetSorted(ASource->LookupItemsSorted());
  // The flag is cleared first and the format copied only if the source had assigned it. The source
  // getter may return its provider's default, and copying that would turn it into a fixed format
  // here.
  AssignedValues()->SetDisplayFormat(false);
  if (ASource->AssignedValues()->DisplayFormat()) SetDisplayFormat(ASource->DisplayFormat());
  AssignedValues()->SetEditFormat(false);
  if (ASource->AssignedValues()->EditFormat()) SetEditFormat(ASource->EditFormat());
  // The same rule holds for the length: an unassigned one stays unassigned, so the target follows
  // its own provider.
  AssignedValues()->SetMaxLength(false);
  if (ASource->AssignedValues()->MaxLength()) SetMaxLength(ASource->MaxLength());
  SetOEMConvert(ASource->OEMConvert());
  SetImeMode(ASource->ImeMode());
  SetImeName(ASource->ImeName());
  SetPasswordChar(ASource->PasswordChar());
  SetUseDisplayFormatWhenEditing(ASource->UseDisplayFormatWhenEditing());
  OnNewLookupDisplayText = ASource->OnNewLookupDisplayText;
}

void TgxCustomTextEditProperties::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  auto* AAncestor = dynamic_cast<TgxCustomTextEditProperties*>(Filer->Ancestor());
  // Without a writer this name is only read, so streams that contain it still load and it is never
  // written.
  Filer->DefineProperty(
      u"IsDisplayFormatAssigned",
      [this](TReader* Reader) { AssignedValues()->SetDisplayFormat(Reader->ReadBoolean()); }, nullptr, false);
  // The items are filed if they differ from the ancestor's or, without an ancestor, if there are
  // some. When the ancestor has items and this list was emptied, an empty list is written, and the
  // Clear on reading then removes the inherited items.
  Filer->DefineProperty(
      LookupItemsFilingName(),
      [this](TReader* Reader) {
        // Holds the change event back until the whole list is read, instead of one Changed for
        // each item.
        FLookupItems->BeginUpdate();
        auto AEnd = Finally([this] { FLookupItems->EndUpdate(); });
        FLookupItems->Clear();
        Reader->ReadListBegin();
        while (!Reader->EndOfList())
          FLookupItems->Add(Reader->ReadString());
        Reader->ReadListEnd();
      },
      [this](TWriter* Writer) {
        Writer->WriteListBegin();
        for (Integer I = 0; I < FLookupItems->Count(); ++I)
          Writer->WriteString(FLookupItems->Strings(I));
        Writer->WriteListEnd();
      },
      AAncestor ? FLookupItems->Text() != AAncestor->LookupItems()->Text() : FLookupItems->Count() > 0);
}

void TgxCustomTextEditProperties::PublishTextEditProperties(TPropertyTable& T, bool AValidateOnEnterDefault,
                                                            bool AEchoMode) {
  using C = TgxCustomTextEditProperties;
  // The name tables are indexed by enum value, so their order must match the enums; a swapped
  // entry would file one value under another's name.
  static const char16_t* const AEchoModes[] = {u"eemNormal", u"eemPassword"};
  static const char16_t* const AImeModes[] = {u"imDisable", u"imClose",   u"imOpen",     u"imDontCare",
                                              u"imSAlpha",  u"imAlpha",   u"imHira",     u"imSKata",
                                              u"imKata",    u"imChinese", u"imSHanguel", u"imHanguel"};
  static const char16_t* const AAlignments[] = {u"taLeftJustify", u"taRightJustify", u"taCenter"};
  static const char16_t* const AValidationOptions[] = {u"evoRaiseException", u"evoShowErrorIcon",
                                                       u"evoAllowLoseFocus"};
  // The stored alignment itself: the published view fills in a data provider's default Horz, which
  // would be filed as assigned and outlive the provider.
  T.Object(u"Alignment", &C::InnerAlignment);
  T.Object(u"AssignedValues", &C::AssignedValues);
  // Default only tells the filer which value to leave out. It doesn't set the property, so it has
  // to equal the initial value or a setting would be lost on reload.
  T.Bool(u"AutoSelect", &C::AutoSelect, &C::SetAutoSelect).Default(true);
  T.Bool(u"BeepOnError", &C::BeepOnError, &C::SetBeepOnError).Default(false);
  T.Int(u"ClearKey", &C::ClearKey, &C::SetClearKey).Default(0);
  // Editors that pass false for AEchoMode publish neither this nor PasswordChar.
  if (AEchoMode) T.Enum(u"EchoMode", &C::EchoMode, &C::SetEchoMode, AEchoModes).Default(eemNormal);
  T.Bool(u"HideSelection", &C::HideSelection, &C::SetHideSelection).Default(true);
  T.Enum(u"ImeMode", &C::ImeMode, &C::SetImeMode, AImeModes).Default(imDontCare);
  T.Str(u"ImeName", &C::ImeName, &C::SetImeName);
  T.Str(u"Nullstring", &C::Nullstring, &C::SetNullstring);
  if (AEchoMode) T.Char(u"PasswordChar", &C::PasswordChar, &C::SetPasswordChar).Default(0);
  T.Bool(u"ReadOnly", &C::ReadOnly, &C::SetReadOnly).Stored(&C::IsReadOnlyStored);
  T.Bool(u"UseLeftAlignmentOnEditing", &C::UseLeftAlignmentOnEditing, &C::SetUseLeftAlignmentOnEditing)
      .Stored(&C::IsUseLeftAlignmentOnEditingStored);
  T.Bool(u"UseNullString", &C::UseNullString, &C::SetUseNullString).Default(false);
  T.Bool(u"ValidateOnEnter", &C::ValidateOnEnter, &C::SetValidateOnEnter).Default(AValidateOnEnterDefault);
  T.Enum(u"ValidationErrorIconAlignment", &C::ValidationErrorIconAlignment,
         &C::SetValidationErrorIconAlignment, AAlignments)
      .Default(taLeftJustify);
  // A set default is a bit mask, here the set holding evoRaiseException alone.
  T.Set(u"ValidationOptions", &C::ValidationOptions, &C::SetValidationOptions, AValidationOptions)
      .Default(1 << evoRaiseException);
  PublishPropertiesEvents(T);
}

void TgxCustomTextEditProperties::PublishTextEntryProperties(TPropertyTable& T, const char16_t* ASortedName) {
  using C = TgxCustomTextEditProperties;
  static const char16_t* const ACharCases[] = {u"ecNormal", u"ecUpperCase", u"ecLowerCase"};
  T.Enum(u"CharCase", &C::CharCase, &C::SetCharCase, ACharCases).Default(ecNormal);
  T.Bool(u"IncrementalSearch", &C::IncrementalSearch, &C::SetIncrementalSearch).Default(true);
  // The caller chooses the published name of the sorting flag, so editors can file the same
  // property under different names.
  T.Bool(ASortedName, &C::LookupItemsSorted, &C::SetLookupItemsSorted).Default(false);
  // The getter can return the provider's length, so a predicate and not a fixed default decides
  // whether it is filed.
  T.Int(u"MaxLength", &C::MaxLength, &C::SetMaxLength).Stored(&C::IsMaxLengthStored);
  T.Bool(u"OEMConvert", &C::OEMConvert, &C::SetOEMConvert).Default(false);
}

void TgxCustomTextEditProperties::PublishFormatProperties(TPropertyTable& T) {
  using C = TgxCustomTextEditProperties;
  T.Str(u"DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat).Stored(&C::IsDisplayFormatStored);
  T.Str(u"EditFormat", &C::EditFormat, &C::SetEditFormat).Stored(&C::IsEditFormatStored);
  T.Bool(u"ImmediatePost", &C::ImmediatePost, &C::SetImmediatePost).Default(false);
  T.Bool(u"UseDisplayFormatWhenEditing", &C::UseDisplayFormatWhenEditing, &C::SetUseDisplayFormatWhenEditing)
      .Default(false);
}

// --- TgxTextEditProperties --------------------------------------------------------------------------

void TgxTextEditProperties::PublishProperties(TPropertyTable& T) {
  // ValidateOnEnter defaults to false here. PublishFormatProperties is not called, so this class
  // publishes no format strings.
  PublishTextEditProperties(T, false);
  PublishTextEntryProperties(T);
}

// --- TgxCustomTextEditViewData ----------------------------------------------------------------------

bool TgxCustomTextEditViewData::GetIsEditClass() {
  // False when there is no edit, as when only a value is drawn without a control.
  return Edit() && Edit()->IsEditClass();
}

Cardinal TgxCustomTextEditViewData::GetDrawTextFlags() {
  return gxGetTextEditDrawTextFlags(HorzAlignment, VertAlignment);
}

void TgxCustomTextEditViewData::Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                          TgxMouseButton Button, TShiftState Shift,
                                          TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  Inherited::Calculate(ACanvas, ABounds, P, Button, Shift, AViewInfo, AIsMouseEvent);
  auto* AInfo = static_cast<TgxCustomTextEditViewInfo*>(AViewInfo);
  AInfo->DrawSelectionBar = false;
  AInfo->EditingStyle = Properties()->GetEditingStyle();
  AInfo->IsEditClass = GetIsEditClass();
  // The font must be on the canvas before the next layout call, which measures the text height
  // with it.
  if (AInfo->Font) ACanvas->SetFont(AInfo->Font);
  AInfo->HasPopupWindow = Edit() && Edit()->HasPopupWindow();
  CalculateTextEditViewInfo(ACanvas, this, AInfo, AIsMouseEvent);
  AInfo->MaxLineCount = GetMaxLineCount();
  // Rows cached earlier belong to the former text and rectangle. Clearing the flag marks them as
  // stale, and Offset then leaves them alone.
  if (TgxTextOutData* AData = AInfo->TextOutDataIfMade()) AData->Initialized = false;
  // Comes after the layout because the auto-height branch reads TextRect.
  PrepareDrawTextFlags(ACanvas, AViewInfo);
}

void TgxCustomTextEditViewData::PrepareDrawTextFlags(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo) {
  auto* AInfo = static_cast<TgxCustomTextEditViewInfo*>(AViewInfo);
  // For a single-line editor painted with auto height the flags depend on the text and its
  // rectangle; in other cases the alignment alone decides. The ellipsis bit is added after either
  // branch, since both assign the whole flag word.
  if (!Properties()->IsMultiLine() && Properties()->GetSupportedOperations().Contains(esoAutoHeight) &&
      PaintOptions.Contains(epoAutoHeight))
    PrepareTextEditDrawTextFlags(ACanvas, this, AInfo);
  else
    AInfo->DrawTextFlags = GetDrawTextFlags();
  if (PaintOptions.Contains(epoShowEndEllipsis)) AInfo->DrawTextFlags |= kxEndEllipsisFlag;
  AInfo->ComboBoxStyle = IsComboBoxStyle();
}

void TgxCustomTextEditViewData::DisplayValueToDrawValue(const Variant& ADisplayValue,
                                                        TgxCustomEditViewInfo* AViewInfo) {
  String AText = VarToStr(ADisplayValue);
  Properties()->DisplayValueToDisplayText(AText);
  static_cast<TgxCustomTextEditViewInfo*>(AViewInfo)->Text = AText;
}

void TgxCustomTextEditViewData::EditValueToDrawValue(const Variant& AEditValue,
                                                     TgxCustomEditViewInfo* AViewInfo) {
  auto* AInfo = static_cast<TgxCustomTextEditViewInfo*>(AViewInfo);
  // A preview draws no text, but the selection fields are still filled in.
  AInfo->Text = PreviewMode ? String() : EditValueToDisplayText(AEditValue);
  PrepareSelection(AViewInfo);
}

void TgxCustomTextEditViewData::PrepareSelection(TgxCustomEditViewInfo* AViewInfo) {
  auto* AInfo = static_cast<TgxCustomTextEditViewInfo*>(AViewInfo);
  AInfo->SelStart = SelStart;
  AInfo->SelLength = SelLength;
  // Without a selection the two colours keep their former values, so they mean something only when
  // SelLength is not zero.
  if (SelLength == 0) return;
  // clDefault means that a colour was not chosen. With neither chosen the system highlight is
  // used, or white on black if the editor's own background is already the highlight, where the
  // selection would vanish. With one chosen, the other is its inverse.
  if (SelBackgroundColor == clDefault && SelTextColor == clDefault) {
    const bool AIsHighlight = Style() && Style()->GetColor() == clHighlight;
    AInfo->SelBackgroundColor = AIsHighlight ? clBlack : clHighlight;
    AInfo->SelTextColor = AIsHighlight ? clWhite : clHighlightText;
  } else if (SelBackgroundColor == clDefault) {
    AInfo->SelTextColor = SelTextColor;
    AInfo->SelBackgroundColor = kxInvertColor(SelTextColor);
  } else if (SelTextColor == clDefault) {
    AInfo->SelBackgroundColor = SelBackgroundColor;
    AInfo->SelTextColor = kxInvertColor(SelBackgroundColor);
  } else {
    AInfo->SelBackgroundColor = SelBackgroundColor;
    AInfo->SelTextColor = SelTextColor;
  }
}

TRect TgxCustomTextEditViewData::GetClientExtent(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo) {
  TRect R = Inherited::GetClientExtent(ACanvas, AViewInfo);
  // A standalone combo-style editor with a native look gets one more pixel on the right.
  if (!IsInplace() && IsComboBoxStyle() && Style() && IsNativeStyle(Style()->LookAndFeel())) R.Right += 1;
  return R;
}

void TgxCustomTextEditViewData::CalculateButtonNativePartInfo(TkxTheme ATheme,
                                                              TgxEditButtonViewInfo* AButtonViewInfo) {
  Inherited::CalculateButtonNativePartInfo(ATheme, AButtonViewInfo);
  // Runs after the inherited step to replace its result: from Windows Vista on, the button of a
  // standalone fixed list keeps the normal look when hot or pressed. Only the disabled state is
  // left as computed.
  if (IsWinVistaOrLater && !IsInplace() && NativeStyle && Properties()->GetEditingStyle() == esFixedList &&
      AButtonViewInfo->Data.ComboBoxStyle && AButtonViewInfo->Data.State != ebsDisabled)
    AButtonViewInfo->Data.NativeState = gxEditButtonNativeStates[ebsNormal];
}

void TgxCustomTextEditViewData::InitCacheData() {
  Inherited::InitCacheData();
  // Asked once and kept, because InternalEditValueToDisplayText needs it for each value. If the
  // provider changes, InitCacheData must run again.
  FIsValueFormatted = Properties()->IsValueFormattedByProvider();
}

// Follows the same path as GetDisplayText of the properties but passes the view's real focus
// state, so an unfocused view can show the null string.
String TgxCustomTextEditViewData::InternalEditValueToDisplayText(const Variant& AEditValue) {
  if (FIsValueFormatted) {
    String AText = VarToStr(AEditValue);
    Properties()->DisplayValueToDisplayText(AText);
    return AText;
  }
  String AText = Properties()->GetDefaultDisplayValue(AEditValue, Focused);
  Properties()->DisplayValueToDisplayText(AText);
  return AText;
}

TSize TgxCustomTextEditViewData::InternalGetEditContentSize(
    TgxCanvas* ACanvas, const Variant& AEditValue, const TgxEditSizeProperties& AEditSizeProperties) {
  TSize ASize = Inherited::InternalGetEditContentSize(ACanvas, AEditValue, AEditSizeProperties);
  // Measures the display text, so a password takes the width of its mask and not of its
  // characters.
  const TSize ATextSize = GetTextEditContentSize(ACanvas, this, EditValueToDisplayText(AEditValue),
                                                 GetDrawTextFlags(), AEditSizeProperties, 0, true);
  CheckSize(ASize, ATextSize);
  return ASize;
}

// --- TgxCustomTextEditViewInfo ----------------------------------------------------------------------

void TgxCustomTextEditViewInfo::Destroy() {
  // The rows are released through their own function before the object that holds them goes away.
  if (FTextOutData) gxResetTextRows(FTextOutData->TextRows);
  FTextOutData.reset();
  Inherited::Destroy();
}

TgxTextOutData& TgxCustomTextEditViewInfo::TextOutData() {
  // Created on first use, so a view info that never draws text carries no row data. Code that must
  // not create it tests FTextOutData instead.
  if (!FTextOutData) FTextOutData = std::make_unique<TgxTextOutData>();
  return *FTextOutData;
}

void TgxCustomTextEditViewInfo::InternalPaint(TgxCanvas* ACanvas) {
  DrawTextEdit(ACanvas, this);
}

void TgxCustomTextEditViewInfo::DrawText(TgxCanvas* ACanvas) {
  DrawEditText(ACanvas, this);
}

// Moves the cached rows along with the rectangles, so a shifted view can be painted without laying
// out its text again. Row origins are absolute positions and each has to be moved.
void TgxCustomTextEditViewInfo::Offset(Integer DX, Integer DY) {
  Inherited::Offset(DX, DY);
  TextRect = gxRectOffset(TextRect, DX, DY);
  if (!FTextOutData || !FTextOutData->Initialized) return;
  FTextOutData->TextRect = gxRectOffset(FTextOutData->TextRect, DX, DY);
  for (Integer I = 0; I < gxGetTextRowCount(FTextOutData->TextRows); ++I) {
    TgxTextRow& ARow = gxGetTextRow(FTextOutData->TextRows, I);
    ARow.TextOriginX += DX;
    ARow.TextOriginY += DY;
  }
}

TgxEditBackgroundPaintingStyle TgxCustomTextEditViewInfo::GetBackgroundPaintingStyle() {
  if (!ComboBoxStyle) return bpsSolid;
  return EditingStyle == esFixedList || EditingStyle == esNoEdit ? bpsComboListEdit : bpsComboEdit;
}

// With a live edit the width comes from the text now in the inner control, which may be newer than
// Text. Without one the cached rows from the last drawing are used, and if there are none the
// starting rectangle is returned.
TRect TgxCustomTextEditViewInfo::GetActuallyTextBounds() {
  if (Edit()) {
    TRect R = InnerEditRect;
    TgxScreenCanvas* ACanvas = gxScreenCanvas();
    ACanvas->SetFont(Edit()->VisibleFont());
    auto* AInner = Edit()->InnerEdit() ? Edit()->InnerEdit()->GetControl() : nullptr;
    const String AText = AInner ? AInner->Text() : Text;
    // The text never counts as wider than the edit area: from 4 to 104, a text width of 30 gives a
    // right side of 34 and a width of 300 leaves 104.
    R.Right = std::min(R.Right, R.Left + ACanvas->TextWidth(AText));
    return R;
  }
  TRect R;
  if (!FTextOutData) return R;
  for (Integer I = 0; I < FTextOutData->RowCount; ++I) {
    const TgxTextRow& ARow = gxGetTextRow(FTextOutData->TextRows, I);
    const TRect ARowRect(ARow.TextOriginX, ARow.TextOriginY, ARow.TextOriginX + ARow.TextExtents.cx,
                         ARow.TextOriginY + ARow.TextExtents.cy);
    // The first row replaces R instead of being joined to it, so the starting rectangle can't
    // stretch the result.
    R = I == 0 ? ARowRect : gxRectUnion(R, ARowRect);
  }
  return R;
}

bool TgxCustomTextEditViewInfo::IsMouseHoveredOverText(const TPoint& P) {
  return gxRectPtIn(GetActuallyTextBounds(), P);
}

Integer TgxCustomTextEditViewInfo::GetTextBaseLine() {
  TgxScreenCanvas* ACanvas = gxScreenCanvas();
  if (Font) ACanvas->SetFont(Font);
  TEXTMETRICW ATM{};
  GetTextMetricsW(ACanvas->Handle(), &ATM);
  const Integer AAscent = static_cast<Integer>(ATM.tmAscent);
  const Integer ADescent = static_cast<Integer>(ATM.tmDescent);
  const Integer AFontHeight = static_cast<Integer>(ATM.tmHeight);
  // Bottom alignment is tested first, then centre, and top is what remains. For a rectangle from 0
  // to 20 and a font of height 16, ascent 13 and descent 3, the results are 18, 16 and 14.
  if (DrawTextFlags & AVertAlignmentFlags[taBottomJustify]) return TextRect.Bottom - ADescent + 1;
  if (DrawTextFlags & AVertAlignmentFlags[taVCenter])
    return TextRect.Top + (TextRect.Height() - AFontHeight) / 2 + AAscent + 1;
  return TextRect.Top + AAscent + 1;
}

bool TgxCustomTextEditViewInfo::NeedShowHint(TgxCanvas* ACanvas, const TPoint& P, String& AText,
                                             bool& AIsMultiLine, TRect& ATextRect) {
  const TRect AVisibleRect = TextRect;
  if (gxRectPtIn(AVisibleRect, P) && !Text.empty()) {
    // The test layout drops the single-line and vertical alignment bits, so rows are stacked from
    // the top and their full extent can be compared with the visible area.
    const Cardinal AFlags = DrawTextFlags & ~(kxSingleLineFlag | kxVertAlignmentMask);
    const Integer ARowCount = MaxLineCount > 0 ? MaxLineCount : 0;
    TgxTextParams AParams{};
    gxCalcTextParams(ACanvas->Handle(), AFlags, AParams);
    TgxTextRows ARows;
    Integer ACount = 0;
    // Uses the visible width but a height of 32000, so the rows aren't cut off by the very height
    // that is to be tested.
    gxMakeTextRows(ACanvas->Handle(), Text.c_str(), static_cast<Integer>(Text.size()),
                   TRect(0, 0, AVisibleRect.Width(), 32000), AParams, ARows, ACount, ARowCount);
    const Integer AWidth = gxGetLongestTextRowWidth(ARows, ACount);
    const Integer AHeight = ACount * AParams.RowHeight;
    gxResetTextRows(ARows);
    // The text needs a hint if either measure is too large. In an area of 100 by 16, one row 140
    // wide does, and so do three narrow rows of 13, which need 39.
    if (AWidth > AVisibleRect.Width() || AHeight > AVisibleRect.Height()) {
      AText = Text;
      AIsMultiLine = (DrawTextFlags & kxWordBreakFlag) != 0 && (DrawTextFlags & kxSingleLineFlag) == 0;
      // TextRect and P are relative to the view info; adding Left and Top gives the rectangle in
      // the coordinates of its container.
      ATextRect = gxRectOffset(TextRect, Left, Top);
      return true;
    }
  }
  const bool AResult = Inherited::NeedShowHint(ACanvas, P, AText, AIsMultiLine, ATextRect);
  // The inherited check may find another reason for a hint and then keeps its own rectangle.
  // Otherwise the caller still gets the text area along with false.
  if (!AResult) ATextRect = gxRectOffset(TextRect, Left, Top);
  return AResult;
}

// --- layout and drawing -----------------------------------------------------------------------------

void CalculateTextEditViewInfo(TgxCanvas* ACanvas, TgxCustomTextEditViewData* AViewData,
                               TgxCustomTextEditViewInfo* AViewInfo, bool /*AIsMouseEvent*/) {
  const TRect AInsets = AViewData->GetDrawTextOffset();
  TRect R = AViewInfo->ClientRect;
  R = TRect(R.Left + AInsets.Left, R.Top + AInsets.Top, R.Right - AInsets.Right, R.Bottom - AInsets.Bottom);
  if (!AViewData->IsInplace()) {
    const Integer ATextHeight = gxTextHeight(ACanvas->Handle());
    // If the insets leave less than one line, the bottom grows into the lower inset but not past
    // the client area. With a client from 0 to 20 and insets of 3, a text height of 16 moves the
    // bottom from 17 to 19, and a height of 19 stops at 20.
    if (R.Height() < ATextHeight) R.Bottom = std::min(AViewInfo->ClientRect.Bottom, R.Top + ATextHeight);
  }
  AViewInfo->TextRect = R;
}

void PrepareTextEditDrawTextFlags(TgxCanvas* ACanvas, TgxCustomTextEditViewData* AViewData,
                                  TgxCustomTextEditViewInfo* AViewInfo) {
  TFont* AFont = AViewData->Style() ? AViewData->Style()->GetVisibleFont() : nullptr;
  // Without a style font nothing can be measured, and DrawTextFlags keeps the value it had.
  if (!AFont) return;
  AViewInfo->DrawTextFlags = CalculateTextEditDrawTextFlags(
      ACanvas, AFont, AViewData, AViewInfo->Text, AViewInfo->TextRect, AViewData->GetDrawTextFlags());
}

void DrawEditText(TgxCanvas* ACanvas, TgxCustomTextEditViewInfo* AViewInfo) {
  // Leaving here also avoids creating the row data for an empty editor.
  if (AViewInfo->Text.empty()) return;
  if (AViewInfo->Font) ACanvas->SetFont(AViewInfo->Font);
  // The colour is set after SetFont so that the font's own colour doesn't replace it, and
  // PrepareCanvasFont gets the last word.
  ACanvas->Font()->SetColor(AViewInfo->DrawSelectionBar ? clHighlightText : AViewInfo->TextColor);
  AViewInfo->PrepareCanvasFont(ACanvas);
  InternalTextOut(ACanvas->Handle(), AViewInfo->TextOutData(), AViewInfo->Text, AViewInfo->TextRect,
                  AViewInfo->DrawTextFlags, AViewInfo->SelStart, AViewInfo->SelLength,
                  AViewInfo->SelBackgroundColor, AViewInfo->SelTextColor, AViewInfo->MaxLineCount);
}

void DrawTextEdit(TgxCanvas* ACanvas, TgxCustomTextEditViewInfo* AViewInfo) {
  AViewInfo->DrawCustomEdit(ACanvas, !AViewInfo->Transparent && !AViewInfo->DrawSelectionBar, true);
  TRect R = AViewInfo->ClientRect;
  if (!AViewInfo->IsInplace) {
    // Paints the outer one-pixel rim in the background colour. It is left out for a native look,
    // unless the selection bar is drawn, and for transparent and non-editing views.
    if ((AViewInfo->NativeState == 0 || AViewInfo->DrawSelectionBar) && !AViewInfo->Transparent &&
        AViewInfo->EditingStyle != esNoEdit) {
      TRect AFrame = R;
      FrameRectEx(ACanvas, AFrame, AViewInfo->BackgroundColor());
    }
    // Fill, custom drawing and focus rectangle stay inside that rim. The text is placed by
    // TextRect and isn't affected.
    R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  }
  // An owner-drawn view gets no text or selection bar from here, even if no handler is set.
  if (AViewInfo->IsOwnerDrawing) {
    if (AViewInfo->CustomDrawHandler) AViewInfo->CustomDrawHandler(ACanvas, R);
  } else {
    if (AViewInfo->DrawSelectionBar) ACanvas->FillRect(R, clHighlight);
    // An inner edit of an edit-class control shows its own text, so drawing it here would double
    // it. A paint copy of a database edit has to draw it in any case.
    if (AViewInfo->IsDBEditPaintCopyDrawing || !AViewInfo->HasInnerEdit || !AViewInfo->IsEditClass)
      AViewInfo->DrawText(ACanvas);
  }
  // An edit-class control is left out, as are in-place editors and editors with a popup window.
  if (!AViewInfo->IsEditClass && AViewInfo->Focused && !AViewInfo->IsInplace && !AViewInfo->HasPopupWindow) {
    // The focus rectangle is drawn with the current font and brush colours, so both must be set
    // first, matching either the selection bar or the plain background.
    ACanvas->Font()->SetColor(AViewInfo->DrawSelectionBar ? clHighlightText : clBtnText);
    ACanvas->SetBrushColor(AViewInfo->DrawSelectionBar ? clHighlight : AViewInfo->BackgroundColor());
    ACanvas->DrawFocusRect(R);
  }
}
