/*
 * Keeps the numeric rules of the spin edit: how a step moves a value between two bounds, how text
 * becomes a number of the current value type, and how a value outside the bounds is corrected or
 * reported. The value type decides most paths: an integer editor works in 64-bit integers and a
 * float editor in doubles, and the type comes from the properties themselves or, until one is set
 * there, from the default values provider. Text goes through TryTextToValue, is converted to the
 * type, and is then compared with the internal minimum and maximum. Changes to the button settings
 * reach DoChanged, which keeps the edit button collection at the matching size.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/UxTheme.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/editors/gxSpinEdit.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxVariants.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// The largest finite double; it and its negative stand in for bounds that are not set on a float
// editor.
constexpr Double kMaxDouble = 1.7976931348623157e308;
constexpr Int64 kMinInt64 = std::numeric_limits<Int64>::min();
constexpr Int64 kMaxInt64 = std::numeric_limits<Int64>::max();

bool IsNumericVariant(const Variant& V) {
  return VarIsNumeric(V);
}

// X rounded half to even into the 64-bit range.
Int64 ClampToInt64(Extended X) {
  // NaN fails both range tests below, so it is caught first and gives 0. The range tests come
  // before Round so that it is handed only values strictly inside the 64-bit range.
  if (std::isnan(X)) return 0;
  if (X <= static_cast<Extended>(kMinInt64)) return kMinInt64;
  if (X >= static_cast<Extended>(kMaxInt64)) return kMaxInt64;
  return Round(X);
}

// The overshoot O (above 0) folded into 1 .. APeriod.
__int128 FoldOvershoot(__int128 O, __int128 APeriod) {
  // Subtracting 1 before the remainder and adding it back keeps a full period from folding to 0.
  // With a period of 10, an overshoot of 10 stays 10, 11 becomes 1 and 23 becomes 3.
  return (O - 1) % APeriod + 1;
}

// One step of the stepping rule in the wide type W (which holds every difference of two values of V
// exactly): a step within the bounds is taken, bckDoNotExceed refuses, bckExtendToBound stops at the
// bound passed, and bckCircular folds the overshoot past one bound into one period from the other,
// AWrap(overshoot, from the bound) giving the wrapped value.
template <class W, class V, class F>
bool StepValue(TgxSpinBoundsCheckingKind AKind, V AMin, V AMax, V& AValue, W AIncrement, F AWrap) {
  // The bounds are turned into distances from the current value, so the step can be tested without
  // first adding it. A value already outside is handled too: 20 within 0..10 has distances -20 and
  // -10, so a step of -5 counts as passing the maximum and bckExtendToBound gives 10.
  const W AMinDelta = static_cast<W>(AMin) - AValue, AMaxDelta = static_cast<W>(AMax) - AValue;
  if (AMinDelta <= AIncrement && AIncrement <= AMaxDelta) {
    // The sum is clamped in the wide type before it is narrowed, so rounding in the floating-point
    // case cannot leave the result just past a bound.
    AValue = static_cast<V>(
        std::clamp(static_cast<W>(AValue) + AIncrement, static_cast<W>(AMin), static_cast<W>(AMax)));
    return true;
  }
  switch (AKind) {
  case bckDoNotExceed:
    return false;
  case bckExtendToBound:
    // The step failed the test above, so if it is not below the lower distance it must be above
    // the upper one.
    AValue = AIncrement < AMinDelta ? AMin : AMax;
    return true;
  case bckCircular:
    break;
  }
  // Both overshoots are passed as positive amounts, and the flag tells the callback which bound
  // was passed.
  const W AResult =
      AIncrement < AMinDelta ? AWrap(AMinDelta - AIncrement, false) : AWrap(AIncrement - AMaxDelta, true);
  AValue = static_cast<V>(std::clamp(AResult, static_cast<W>(AMin), static_cast<W>(AMax)));
  return true;
}

} // namespace

// The period is computed in 128 bits because the full Int64 range holds 2^64 values, more than
// Int64 can count. The -1 and +1 in the wrap make the opposite bound itself the first value
// reached: within 0..9, a step of 5 from 8 overshoots by 4 and gives 0 - 1 + 4 = 3.
bool gxSpinStepInt(TgxSpinBoundsCheckingKind AKind, Int64 AMin, Int64 AMax, Int64& V, Int64 AIncrement) {
  const __int128 APeriod = static_cast<__int128>(AMax) - AMin + 1;
  return StepValue<__int128>(AKind, AMin, AMax, V, AIncrement, [&](__int128 AOvershoot, bool AAboveMax) {
    if (APeriod <= 0) return static_cast<__int128>(AMin);
    const __int128 AFolded = FoldOvershoot(AOvershoot, APeriod);
    return AAboveMax ? static_cast<__int128>(AMin) - 1 + AFolded : static_cast<__int128>(AMax) + 1 - AFolded;
  });
}

bool gxSpinStepFloat(TgxSpinBoundsCheckingKind AKind, Double AMin, Double AMax, Double& V,
                     Double AIncrement) {
  // NaN compares false with everything, so it would pass the range test in StepValue as a step
  // outside the bounds; it is refused here, with V unchanged.
  if (std::isnan(AIncrement) || std::isnan(V)) return false;
  // Extended precision: the differences cannot overflow the double range.
  const Extended APeriod = static_cast<Extended>(AMax) - AMin;
  return StepValue<Extended>(AKind, AMin, AMax, V, AIncrement, [&](Extended AOvershoot, bool AAboveMax) {
    // Equal bounds give a period of 0, for which fmod returns NaN, and an infinite overshoot does
    // the same. Both cases land on the minimum instead.
    if (!(APeriod > 0) || !std::isfinite(AOvershoot)) return static_cast<Extended>(AMin);
    const Extended AFolded = std::fmod(AOvershoot, APeriod);
    // The two bounds count as one point on the circle, so there is no extra 1 as for integers:
    // within 0..10, a step of 3 from 9 overshoots by 2 and gives 2.
    return AAboveMax ? AMin + AFolded : AMax - AFolded;
  });
}

// ---------------------------------------------------------------------------------------------------
// TgxSpinEditButtons

void TgxSpinEditButtons::PublishProperties(TPropertyTable& T) {
  using C = TgxSpinEditButtons;
  // The names stand in the order of the enumeration values, so a change to
  // TgxSpinEditButtonsPosition has to be made here as well.
  static const char16_t* const APositions[] = {u"sbpHorzLeftRight", u"sbpHorzRight", u"sbpVert"};
  T.Enum(u"Position", &C::Position, &C::SetPosition, APositions).Default(sbpVert);
  T.Bool(u"ShowFastButtons", &C::ShowFastButtons, &C::SetShowFastButtons).Default(false);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(true);
}

void TgxSpinEditButtons::Changed() {
  if (FOwner) FOwner->Changed();
}

void TgxSpinEditButtons::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TgxSpinEditButtons*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  // The fields are copied directly rather than through the setters, so one Changed covers all
  // three. The source's owner is not copied: these buttons stay with their own properties.
  if (FOwner) FOwner->BeginUpdate();
  FPosition = ASource->FPosition;
  FShowFastButtons = ASource->FShowFastButtons;
  FVisible = ASource->FVisible;
  Changed();
  if (FOwner) FOwner->EndUpdate();
}

void TgxSpinEditButtons::SetPosition(TgxSpinEditButtonsPosition Value) {
  if (FPosition == Value) return;
  FPosition = Value;
  Changed();
}

void TgxSpinEditButtons::SetShowFastButtons(bool Value) {
  if (FShowFastButtons == Value) return;
  FShowFastButtons = Value;
  Changed();
}

void TgxSpinEditButtons::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed();
}

// ---------------------------------------------------------------------------------------------------
// TgxSpinEditPropertiesValues

void TgxSpinEditPropertiesValues::Assign(TPersistent* Source) {
  auto* ASource = dynamic_cast<TgxSpinEditPropertiesValues*>(Source);
  if (!ASource) {
    Inherited::Assign(Source);
    return;
  }
  Properties()->BeginUpdate();
  // Ends the update on every way out, including an exception from the inherited assignment, so the
  // properties are not left locked.
  auto AEnd = Finally([&] { Properties()->EndUpdate(); });
  Inherited::Assign(Source);
  SetValueType(ASource->FValueType);
}

void TgxSpinEditPropertiesValues::RestoreDefaults() {
  Properties()->BeginUpdate();
  auto AEnd = Finally([&] { Properties()->EndUpdate(); });
  Inherited::RestoreDefaults();
  SetValueType(false);
}

void TgxSpinEditPropertiesValues::SetValueType(bool Value) {
  if (FValueType == Value) return;
  FValueType = Value;
  Properties()->Changed();
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomSpinEditProperties

void TgxCustomSpinEditProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FSpinButtons = New<TgxSpinEditButtons>();
  FSpinButtons->SetOwner(this);
  BeginUpdate();
  // Two buttons match the initial settings, visible and without fast buttons, for which DoChanged
  // also wants two.
  Buttons()->Add();
  Buttons()->Add();
  EndUpdate(false);
  FCanEdit = true;
  FIncrement = 1.0;
  FLargeIncrement = 10.0;
}

void TgxCustomSpinEditProperties::Destroy() {
  if (FSpinButtons) FSpinButtons->Free();
  // Cleared before the inherited part runs, because DoChanged uses the button settings whenever
  // this pointer is not null.
  FSpinButtons = nullptr;
  Inherited::Destroy();
}

TgxCustomEditViewData* TgxCustomSpinEditProperties::CreateViewData(TgxCustomEditStyle* AStyle,
                                                                   bool AIsInplace, bool APreviewMode) {
  TgxCustomEditViewData* AViewData = Inherited::CreateViewData(AStyle, AIsInplace, APreviewMode);
  if (auto* ASpinViewData = dynamic_cast<TgxSpinEditViewData*>(AViewData)) {
    // The pressed state belongs to the control, so it is copied into each new view data.
    // Properties whose owner is not a spin edit have no pressed button to show.
    auto* AEdit = dynamic_cast<TgxCustomSpinEdit*>(Owner());
    ASpinViewData->PressedState = AEdit ? AEdit->PressedState() : epsNone;
  }
  return AViewData;
}

TClass TgxCustomSpinEditProperties::GetContainerClass() const {
  return TgxSpinEdit::StaticClass();
}

TClass TgxCustomSpinEditProperties::GetViewDataClass() const {
  return TgxSpinEditViewData::StaticClass();
}

TClass TgxCustomSpinEditProperties::GetViewInfoClass() const {
  return TgxSpinEditViewInfo::StaticClass();
}

TClass TgxCustomSpinEditProperties::GetAssignedValuesClass() const {
  return TgxSpinEditPropertiesValues::StaticClass();
}

TgxSpinBoundsCheckingKind TgxCustomSpinEditProperties::GetBoundsCheckingKind() {
  // Circular takes precedence over ExtendValueUpToBound. As that method returns true in this
  // class, bckDoNotExceed comes up only when a descendant overrides one of the two.
  if (FCircular) return bckCircular;
  return ExtendValueUpToBound() ? bckExtendToBound : bckDoNotExceed;
}

Double TgxCustomSpinEditProperties::GetIncrement(TgxSpinEditButton AButton) {
  switch (AButton) {
  case sebBackward:
    return -FIncrement;
  case sebForward:
    return FIncrement;
  case sebFastBackward:
    return -FLargeIncrement;
  case sebFastForward:
    return FLargeIncrement;
  }
  throw EkxException(u"TgxCustomSpinEditProperties.GetIncrement fails");
}

TgxSpinEditValueType TgxCustomSpinEditProperties::GetValueType() {
  // FValueType counts only once it has been assigned. Until then the provider decides, and without
  // a provider the type is vtInt.
  if (AssignedValues()->ValueType()) return FValueType;
  return IDefaultValuesProvider() && IDefaultValuesProvider()->DefaultIsFloatValue() ? vtFloat : vtInt;
}

void TgxCustomSpinEditProperties::SetValueType(TgxSpinEditValueType Value) {
  // Setting the type that is already in effect is still a change while it is unassigned, because
  // it pins the type against the provider.
  if (AssignedValues()->ValueType() && FValueType == Value) return;
  // AssignedValues reports its own change before FValueType holds the new type, so the update lock
  // spans both assignments.
  BeginUpdate();
  AssignedValues()->SetValueType(true);
  FValueType = Value;
  Changed();
  EndUpdate();
}

void TgxCustomSpinEditProperties::SetCircular(bool Value) {
  if (FCircular == Value) return;
  FCircular = Value;
  Changed();
}

Double TgxCustomSpinEditProperties::DoubleAsValueType(TgxSpinEditValueType AValueType, Double X) {
  // For vtInt the result is a whole number, still held in a double: 2.5 gives 2 and 3.5 gives 4.
  return AValueType == vtFloat ? X : static_cast<Double>(ClampToInt64(X));
}

bool TgxCustomSpinEditProperties::IsValueBoundsValid(Extended X) {
  // This tests the range of the value type, not MinValue and MaxValue. NaN fails the comparisons
  // and so counts as invalid.
  if (GetValueType() == vtFloat) return -kMaxDouble <= X && X <= kMaxDouble;
  return static_cast<Extended>(kMinInt64) <= X && X <= static_cast<Extended>(kMaxInt64);
}

Variant TgxCustomSpinEditProperties::VarToCurrentValueType(const Variant& V) {
  if (GetValueType() == vtFloat) return VarAsType(V, varDouble);
  // Fractional types are rounded here by ClampToInt64, after a range check that keeps an oversized
  // number from being silently clamped. Other types go straight to the variant conversion.
  if (VarType(V) == varDouble || VarType(V) == varSingle || VarType(V) == varCurrency) {
    const Extended X = VarAsType(V, varDouble).AsDouble();
    if (!IsValueBoundsValid(X) || std::isnan(X)) return VarAsType(V, varInt64); // raises the conversion error
    return Variant(ClampToInt64(X));
  }
  return VarAsType(V, varInt64);
}

Variant TgxCustomSpinEditProperties::SetVariantType(const Variant& V) {
  return IsNumericVariant(V) ? VarToCurrentValueType(V) : V;
}

Variant TgxCustomSpinEditProperties::InternalMinValue() {
  // An undefined bound is replaced by the end of the type's range, so callers can compare with the
  // result without asking whether a bound is set.
  if (GetValueType() == vtFloat) return Variant(IsValueBoundDefined(evbMin) ? MinValue() : -kMaxDouble);
  return Variant(IsValueBoundDefined(evbMin) ? ClampToInt64(MinValue()) : kMinInt64);
}

Variant TgxCustomSpinEditProperties::InternalMaxValue() {
  if (GetValueType() == vtFloat) return Variant(IsValueBoundDefined(evbMax) ? MaxValue() : kMaxDouble);
  return Variant(IsValueBoundDefined(evbMax) ? ClampToInt64(MaxValue()) : kMaxInt64);
}

Variant TgxCustomSpinEditProperties::CheckValueBounds(const Variant& V) {
  if (!IsNumericVariant(V)) return V;
  // The comparison is made in doubles, and a bound is returned as a double even for an integer
  // editor. Callers that need the editor's type pass the result through SetVariantType, as
  // DefaultFocusedDisplayValue does.
  const Double X = VarAsType(V, varDouble).AsDouble();
  if (IsValueBoundDefined(evbMin) && X < MinValue()) return Variant(MinValue());
  if (IsValueBoundDefined(evbMax) && X > MaxValue()) return Variant(MaxValue());
  return V;
}

Variant TgxCustomSpinEditProperties::PrepareValue(const Variant& V) {
  // Empty input becomes 0 in the current type, except that Null stays Null when UseNullString is
  // on.
  if (!IsVarEmpty(V)) return VarToCurrentValueType(V);
  if (VarIsNull(V) && UseNullString()) return Null();
  return VarToCurrentValueType(Variant(Int64(0)));
}

String TgxCustomSpinEditProperties::DefaultFocusedDisplayValue() {
  Variant ADisplayValue;
  // The starting text is 0 moved into the bounds: with a MinValue of 5 the editor starts from 5.
  PrepareDisplayValue(SetVariantType(CheckValueBounds(Variant(Int64(0)))), ADisplayValue, true);
  return VarToStr(ADisplayValue);
}

TgxDataEditValueSource TgxCustomSpinEditProperties::GetEditValueSource(bool AEditFocused) {
  // The provider's text is used only without focus, when these properties have no display format
  // but the provider defines one.
  if (AEditFocused || IsDisplayFormatAssigned()) return evsValue;
  return IDefaultValuesProvider() && IDefaultValuesProvider()->IsDisplayFormatDefined(true) ? evsText
                                                                                            : evsValue;
}

// --- Text to value ------------------------------------------------------------------------------------

bool TgxCustomSpinEditProperties::InternalTryTextToValue(const String& S, Variant& V) {
  // Cleared first, so a failed conversion leaves Null in V and not the caller's earlier value.
  V = Null();
  if (GetValueType() == vtFloat) {
    Extended X = 0;
    // The text is read in extended precision, so a number can be finite there and still be too
    // large for a double. The range test rejects it before the cast.
    if (!TryStrToFloat(S, X) || !std::isfinite(X) || !IsValueBoundsValid(X)) return false;
    V = Variant(static_cast<Double>(X));
    return true;
  }
  Int64 I = 0;
  if (!TryStrToInt64(S, I)) return false;
  V = Variant(I);
  return true;
}

bool TgxCustomSpinEditProperties::TryTextToValue(const String& S, Variant& V) {
  if (InternalTryTextToValue(S, V)) return true;
  // The plain text is tried first; characters of the display format are removed only when that
  // fails and the format is also used while editing.
  return UseDisplayFormatWhenEditing() && InternalTryTextToValue(TryExtractDisplayFormat(S), V);
}

String TgxCustomSpinEditProperties::TryExtractDisplayFormat(const String& S) {
  const String ACurrency = FormatSettings.CurrencyString;
  const String AFormat = UpperCase(DisplayFormat());
  String AResult;
  bool ACurrencySkipped = false;
  for (std::size_t I = 0; I < S.size();) {
    if (!ACurrency.empty() && !ACurrencySkipped && S.compare(I, ACurrency.size(), ACurrency) == 0) {
      AResult += ACurrency;
      I += ACurrency.size();
      ACurrencySkipped = true;
      continue;
    }
    const Char C = S[I++];
    const String AUpper = UpperCase(String(1, C));
    const Char U = AUpper.empty() ? C : AUpper[0];
    // Characters that can belong to a number are kept even if the format contains them; others are
    // dropped only when they occur in the format. With the format "0.00 kg" and a point as decimal
    // separator, "12.50 kg" becomes "12.50", while "12x" keeps its x and still fails to convert.
    if (U == u'E' || U == u'+' || U == u'-' || U == FormatSettings.DecimalSeparator ||
        (C >= u'0' && C <= u'9') || AFormat.find(U) == String::npos)
      AResult += C;
  }
  return AResult;
}

// --- Validation ---------------------------------------------------------------------------------------

bool TgxCustomSpinEditProperties::IsEditValueValid(Variant& EditValue, bool /*AEditFocused*/) {
  try {
    Variant AValue = EditValue;
    if (VarIsStr(AValue) || IsNumericVariant(AValue)) {
      // Numbers also take the way through text, so a fractional value such as 2.5 is not valid in
      // an integer editor, where TryStrToInt64 rejects it.
      if (!TryTextToValue(VarToStr(AValue), AValue)) return false;
    } else if (!VarIsSoftNull(AValue) && VarType(AValue) != varDate)
      return false;
    // EditValue is written only here, after every check and conversion, so the caller's value is
    // untouched when the result is false.
    EditValue = SetVariantType(PrepareValue(AValue));
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool TgxCustomSpinEditProperties::IsDisplayValueValid(Variant& DisplayValue, bool AEditFocused) {
  if (!Inherited::IsDisplayValueValid(DisplayValue, AEditFocused) || !IsDisplayValueNumeric()) return false;
  try {
    const String AText = Trim(VarToStr(DisplayValue));
    // Blank text is accepted as it stands; the replacement by a number happens in
    // ValidateDisplayValue.
    if (AText.empty()) return true;
    Variant AValue;
    if (!TryTextToValue(AText, AValue)) return false;
    const Double X = VarAsType(AValue, varDouble).AsDouble();
    // A number outside the bounds is still valid at this point. The text is only rewritten as the
    // plain number, and clamping or reporting it is done in ValidateDisplayValue.
    if (X < VarAsType(InternalMinValue(), varDouble).AsDouble() ||
        X > VarAsType(InternalMaxValue(), varDouble).AsDouble())
      DisplayValue = VarToStr(AValue);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

void TgxCustomSpinEditProperties::ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                                                       TgxCustomEdit* AEdit) {
  auto* ASpinEdit = dynamic_cast<TgxCustomSpinEdit*>(AEdit);
  Variant V;
  // Typed text has to be parsed by the editor, which may fail with an error. Otherwise the
  // editor's internal value is used, so the shown text, which may be formatted, is not parsed
  // again.
  if (ASpinEdit && ASpinEdit->IsCustomText())
    Error = !ASpinEdit->InternalPrepareEditValue(DisplayValue, false, V, ErrorText);
  else if (ASpinEdit)
    V = ASpinEdit->InternalValue();
  if (!Error) {
    // A missing value is treated as 0 moved into the bounds, so the comparisons below have a
    // number to work with.
    if (VarIsNull(V) || VarIsEmpty(V)) V = SetVariantType(CheckValueBounds(Variant(Int64(0))));
    const Variant AMin = InternalMinValue(), AMax = InternalMaxValue();
    const bool ABelow = VarCompare(V, AMin) < 0;
    const bool AAbove = VarCompare(V, AMax) > 0;
    // With a MaxValue of 100, an entry of 150 silently becomes 100. With ExceptionOnInvalidInput
    // on, the text stays 150 and the out-of-bounds error is reported.
    if (!FExceptionOnInvalidInput) {
      if (ABelow) V = AMin;
      if (AAbove) V = AMax;
    }
    DisplayValue = VarToStr(V);
    if (FExceptionOnInvalidInput) {
      Error = ABelow || AAbove;
      if (Error) ErrorText = gxGetResourceString(&gxSEditValueOutOfBounds);
    }
  }
  bool AIsUserErrorDisplayValue = false;
  // Called whether or not an error was found, so validation sees the adjusted text together with
  // the error state reached so far.
  DoValidate(DisplayValue, ErrorText, AIsUserErrorDisplayValue, AEdit, Error);
}

// --- Upkeep -------------------------------------------------------------------------------------------

void TgxCustomSpinEditProperties::DoChanged() {
  // The pointer is null before Create has made the settings and after Destroy has freed them; the
  // collection is then left alone.
  if (FSpinButtons) {
    BeginUpdate();
    // Hidden buttons win over fast ones: Visible off gives 0 whatever ShowFastButtons says.
    // Turning fast buttons on adds two to the present two, and turning them off removes two. A
    // button's index decides its step, so it does not matter which ones are removed.
    const Integer AWanted = !FSpinButtons->Visible() ? 0 : FSpinButtons->ShowFastButtons() ? 4 : 2;
    while (Buttons()->Count() < AWanted)
      Buttons()->Add();
    while (Buttons()->Count() > AWanted)
      Buttons()->Delete(0);
    EndUpdate(false);
  }
  Inherited::DoChanged();
}

void TgxCustomSpinEditProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  auto* ASource = dynamic_cast<TgxCustomSpinEditProperties*>(AProperties);
  if (ASource) {
    SetIDefaultValuesProvider(ASource->IDefaultValuesProvider());
    // The flag is cleared first, so if the source has no type of its own, this object goes back to
    // following the provider just copied.
    AssignedValues()->SetValueType(false);
    if (ASource->AssignedValues()->ValueType()) SetValueType(ASource->GetValueType());
  }
  Inherited::DoAssign(AProperties);
  // A source of another properties class supplies only what the inherited assignment can take.
  if (!ASource) return;
  FCanEdit = ASource->FCanEdit;
  SetCircular(ASource->FCircular);
  FExceptionOnInvalidInput = ASource->FExceptionOnInvalidInput;
  FIncrement = ASource->FIncrement;
  FLargeIncrement = ASource->FLargeIncrement;
  FSpinButtons->Assign(ASource->FSpinButtons);
  FUseCtrlIncrement = ASource->FUseCtrlIncrement;
  OnGetValue = ASource->OnGetValue;
}

void TgxCustomSpinEditProperties::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  auto* AAncestor = dynamic_cast<TgxCustomSpinEditProperties*>(Filer->Ancestor());
  // A zero increment needs its own marker, because a float property equal to 0 is not written and
  // loading would then keep the default of 1 or 10. The marker is left out when the ancestor's
  // field is 0 too, since the inherited value is already right.
  const auto AZeroStored = [AAncestor](Double AValue, Double TgxCustomSpinEditProperties::*AField) {
    return AValue == 0 && (!AAncestor || AAncestor->*AField != 0);
  };
  Filer->DefineProperty(
      u"ZeroIncrement",
      [this](TReader* Reader) {
        // The stored Boolean is read only to move past it; the presence of the property is what
        // sets the increment to 0.
        Reader->ReadBoolean();
        FIncrement = 0;
      },
      [](TWriter* Writer) { Writer->WriteBoolean(true); },
      AZeroStored(FIncrement, &TgxCustomSpinEditProperties::FIncrement));
  Filer->DefineProperty(
      u"ZeroLargeIncrement",
      [this](TReader* Reader) {
        Reader->ReadBoolean();
        FLargeIncrement = 0;
      },
      [](TWriter* Writer) { Writer->WriteBoolean(true); },
      AZeroStored(FLargeIncrement, &TgxCustomSpinEditProperties::FLargeIncrement));
}

void TgxSpinEditProperties::PublishProperties(TPropertyTable& T) {
  using C = TgxSpinEditProperties;
  static const char16_t* const AValueTypes[] = {u"vtInt", u"vtFloat"};
  // The text editor's settings (ValidateOnEnter on, as the mask edit has it) with the formats; no
  // letter case, lookup or maximum length: the editor takes numbers.
  PublishTextEditProperties(T, true);
  PublishFormatProperties(T);
  T.Bool(u"CanEdit", &C::CanEdit, &C::SetCanEdit).Default(true);
  T.Bool(u"ExceptionOnInvalidInput", &C::ExceptionOnInvalidInput, &C::SetExceptionOnInvalidInput)
      .Default(false);
  // The stored tests leave out the defaults that Create sets, 1 here and 10 for LargeIncrement;
  // zero is handled by DefineProperties.
  T.Float(u"Increment", &C::Increment, &C::SetIncrement).Stored(&C::IsIncrementStored);
  T.Float(u"LargeIncrement", &C::LargeIncrement, &C::SetLargeIncrement).Stored(&C::IsLargeIncrementStored);
  T.Float(u"MaxValue", &C::MaxValue, &C::SetMaxValue);
  T.Float(u"MinValue", &C::MinValue, &C::SetMinValue);
  T.Object(u"SpinButtons", &C::SpinButtons);
  T.Bool(u"UseCtrlIncrement", &C::UseCtrlIncrement, &C::SetUseCtrlIncrement).Default(false);
  // Written only when the type was assigned, so a type that merely came from the provider is not
  // fixed by saving and loading.
  T.Enum(u"ValueType", &C::ValueType, &C::SetValueType, AValueTypes)
      .NoDefault()
      .Stored(&C::IsValueTypeStored);
  PublishPropertiesEvents(T);
}
