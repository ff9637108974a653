/*
 * Implements a numeric editor whose value can be typed or stepped by key, wheel or button. The
 * working number lives in FInternalValue, while FIsCustomText tells whether the shown text came
 * from the user and must be parsed first; a focused GetValue chooses between the two. Every
 * stepping route ends in Increment, which takes the next number from GetNewValue, writes both
 * value and text, and may post at once. Holding a button repeats the step through FTimer until
 * StopTracking clears the timer, pressed state and capture. The last part registers the editor
 * together with its filter helper.
 */
#include "ui/editors/gxSpinEdit.h"

#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxVariants.h"
#include "ui/foundation/kxCore.h"

namespace {

constexpr Word kVkPrior = 33, kVkNext = 34, kVkUp = 38, kVkDown = 40, kVkEscape = 27;
constexpr Char kBackspace = 8;
// HandleTimer recognises the first tick by comparing the timer's interval with kFirstRepeat, so
// this value also serves as a marker.
constexpr Cardinal kFirstRepeat = 400, kNextRepeat = 100;

bool IsSpinKey(Word Key) {
  return Key == kVkUp || Key == kVkDown || Key == kVkPrior || Key == kVkNext;
}

bool IsForwardButton(TgxSpinEditButton AButton) {
  return AButton == sebForward || AButton == sebFastForward;
}

bool VarLess(const Variant& A, const Variant& B) {
  return VarCompare(A, B) < 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

void TgxCustomSpinEdit::Initialize() {
  Inherited::Initialize();
  SetInternalEditValue(Variant(Int64(0)));
}

void TgxCustomSpinEdit::Destroy() {
  // The timer callback captures this, so the timer has to go before the inherited teardown starts.
  if (FTimer) FTimer->Free();
  FTimer = nullptr;
  Inherited::Destroy();
}

TClass TgxCustomSpinEdit::GetPropertiesClass() {
  return TgxSpinEditProperties::StaticClass();
}

TgxContainerStyleValues TgxCustomSpinEdit::InternalGetNotPublishedStyleValues() {
  TgxContainerStyleValues AValues = Inherited::InternalGetNotPublishedStyleValues();
  AValues.Exclude(svButtonStyle);
  AValues.Exclude(svButtonTransparency);
  AValues.Exclude(svGradientButtons);
  return AValues;
}

// ---------------------------------------------------------------------------------------------------
// Values

void TgxCustomSpinEdit::SetInternalValue(const Variant& V) {
  FInternalValue = ActiveProperties()->SetVariantType(V);
}

// With focus, typed text is parsed and may raise, while an untouched or stepped value comes
// straight from FInternalValue. Without focus the stored edit value decides: numbers pass as they
// are, non-empty strings are parsed, and anything else, Null included, becomes 0 after
// CheckValueBounds.
Variant TgxCustomSpinEdit::GetValue() {
  TgxCustomSpinEditProperties* AProperties = ActiveProperties();
  Variant AResult;
  if (Focused()) {
    if (FIsCustomText)
      PrepareEditValue(Text(), AResult, true);
    else
      AResult = FInternalValue;
  } else {
    const Variant AEditValue = EditValue();
    if (VarIsNumeric(AEditValue))
      AResult = AEditValue;
    else if (VarIsStr(AEditValue) && !VarToStr(AEditValue).empty()) {
      if (!AProperties->TryTextToValue(VarToStr(AEditValue), AResult))
        AResult = AProperties->CheckValueBounds(Variant(Int64(0)));
    } else
      AResult = AProperties->CheckValueBounds(Variant(Int64(0)));
  }
  return AProperties->SetVariantType(AResult);
}

// Non-numeric input is ignored without an error. Validation runs on a local copy, and that copy,
// as validation leaves it, is what gets stored.
void TgxCustomSpinEdit::SetValue(const Variant& V) {
  if (!VarIsNumeric(V)) return;
  Variant AValue = V;
  if (ActiveProperties()->IsEditValueValid(AValue, Focused())) SetInternalEditValue(AValue);
}

void TgxCustomSpinEdit::InternalStoreEditValue(const Variant& Value) {
  Inherited::InternalStoreEditValue(Value);
  // Reads FEditValue back after the inherited store instead of using Value, so FInternalValue
  // follows what was really stored.
  SetInternalValue(FEditValue);
}

// The unnamed flag has no effect: conversion here is always asked to raise. The success result is
// dropped, so callers learn of bad text through the exception or see the fallback in EditValue.
void TgxCustomSpinEdit::PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool) {
  String AErrorText;
  InternalPrepareEditValue(ADisplayValue, true, EditValue, AErrorText);
}

// Turns text into a value, in order: TryTextToValue, then an OnGetValue handler, then the fallback
// to FInternalValue. With FInternalValue 5, text "abc", no handler and ExceptionOnInvalidInput
// off, EditValue takes the converted 5, ErrorText ends empty and the result is false. Empty text
// is no error and yields Null, or 0 after CheckValueBounds when a default is required.
bool TgxCustomSpinEdit::InternalPrepareEditValue(const Variant& ADisplayValue, bool ARaiseException,
                                                 Variant& EditValue, String& ErrorText) {
  TgxCustomSpinEditProperties* AProperties = ActiveProperties();
  ErrorText.clear();
  bool AResult = true;
  const String AText = VarToStr(ADisplayValue);
  if (!AText.empty()) {
    Variant V;
    bool Error = !AProperties->TryTextToValue(AText, V);
    // The handler runs only for text the standard conversion refused. It receives V, ErrorText and
    // Error by reference, so it accepts the text by supplying V and clearing Error.
    if (Error && IsOnGetValueEventAssigned()) {
      try {
        DoOnGetValue(AText, V, ErrorText, Error);
      } catch (const Exception& E) {
        // When raising is not wanted, a handler's exception turns into ErrorText and the method
        // leaves at once, with EditValue not yet assigned.
        if (ARaiseException) throw;
        ErrorText = E.Message();
        return false;
      }
    }
    if (Error) {
      // A message set by the handler wins over the standard one. With ExceptionOnInvalidInput off
      // the message is dropped and nothing is thrown, even if ARaiseException is true.
      if (ErrorText.empty()) ErrorText = gxGetResourceString(&gxSSpinEditInvalidNumericValue);
      if (!AProperties->ExceptionOnInvalidInput())
        ErrorText.clear();
      else if (ARaiseException)
        throw EgxEditError(ErrorText);
      V = FInternalValue;
    }
    EditValue = V;
    AResult = !Error;
  } else if (AProperties->IDefaultValuesProvider() &&
             AProperties->IDefaultValuesProvider()->DefaultRequired())
    EditValue = AProperties->CheckValueBounds(Variant(Int64(0)));
  else
    EditValue = Null();
  EditValue = AProperties->SetVariantType(EditValue);
  return AResult;
}

// FInternalValue is settled before the inherited call, so the display is refreshed with the
// working number already in line with EditValue. An edit value that fails validation is replaced
// by 0 after CheckValueBounds.
void TgxCustomSpinEdit::SynchronizeDisplayValue() {
  TgxCustomSpinEditProperties* AProperties = ActiveProperties();
  Variant AValue = EditValue();
  if (AProperties->IsEditValueValid(AValue, Focused()))
    SetInternalValue(AProperties->PrepareValue(AValue));
  else
    SetInternalValue(AProperties->CheckValueBounds(Variant(Int64(0))));
  Inherited::SynchronizeDisplayValue();
}

// Pulls an out-of-range value to the nearer bound: with bounds 0 and 10, a value of 15 leads to
// SetValue(10), while 7 writes nothing.
void TgxCustomSpinEdit::CheckEditorValueBounds() {
  const bool APrevUserAction = IsUserAction();
  // The write counts as a user action only if the user has changed the editor since entering it;
  // the guard puts the earlier flag back on leaving.
  SetIsUserAction(ModifiedAfterEnter());
  auto ARestore = Finally([&] { SetIsUserAction(APrevUserAction); });
  TgxCustomSpinEditProperties* AProperties = ActiveProperties();
  const Variant AValue = GetValue();
  if (VarLess(AValue, AProperties->InternalMinValue()))
    SetValue(AProperties->InternalMinValue());
  else if (VarLess(AProperties->InternalMaxValue(), AValue))
    SetValue(AProperties->InternalMaxValue());
}

void TgxCustomSpinEdit::PropertiesChanged(TObject* Sender) {
  Inherited::PropertiesChanged(Sender);
  // Changed bounds are applied here only to a value the user has already modified, and only when
  // the data binding cannot check the editor value itself.
  if (!DataBinding()->CanCheckEditorValue() && ModifiedAfterEnter()) CheckEditorValueBounds();
}

bool TgxCustomSpinEdit::IsOnGetValueEventAssigned() {
  return static_cast<bool>(Properties()->OnGetValue) || static_cast<bool>(ActiveProperties()->OnGetValue);
}

void TgxCustomSpinEdit::DoOnGetValue(const String& AText, Variant& AValue, String& ErrorText, bool& Error) {
  // Both handlers may run, the editor's own first; the second then sees whatever value, message
  // and error flag the first left. The RepositoryItem test keeps one handler from running twice
  // when both accessors return the same object.
  if (Properties()->OnGetValue) Properties()->OnGetValue(Properties(), AText, AValue, ErrorText, Error);
  if (RepositoryItem() && ActiveProperties()->OnGetValue)
    ActiveProperties()->OnGetValue(ActiveProperties(), AText, AValue, ErrorText, Error);
}

// ---------------------------------------------------------------------------------------------------
// Stepping

Double TgxCustomSpinEdit::GetIncrement(TgxSpinEditButton AButton) {
  const Double AIncrement = ActiveProperties()->GetIncrement(AButton);
  return ActiveProperties()->GetValueType() == vtInt
             ? TgxCustomSpinEditProperties::DoubleAsValueType(vtInt, AIncrement)
             : AIncrement;
}

// A value outside the bounds is not stepped but moved onto a bound. With bounds 10 and 20 and a
// value of 3, forward gives 10; backward gives 20 under bckCircular and otherwise fails. A value
// inside the bounds goes to InternalIncrement. V is overwritten with the current value even when
// the result is false.
bool TgxCustomSpinEdit::GetNewValue(TgxSpinEditButton AButton, Variant& V) {
  TgxCustomSpinEditProperties* AProperties = ActiveProperties();
  V = GetValue();
  const Variant AMin = AProperties->InternalMinValue(), AMax = AProperties->InternalMaxValue();
  const bool ACircular = AProperties->GetBoundsCheckingKind() == bckCircular;
  if (VarLess(V, AMin)) {
    if (IsForwardButton(AButton))
      V = AMin;
    else if (ACircular)
      V = AMax;
    else
      return false;
  } else if (VarLess(AMax, V)) {
    if (!IsForwardButton(AButton))
      V = AMax;
    else if (ACircular)
      V = AMin;
    else
      return false;
  } else if (!InternalIncrement(V, GetIncrement(AButton)))
    return false;
  V = AProperties->SetVariantType(V);
  return true;
}

// AIncrement must carry its own sign, because the step functions are not told which button was
// used. V changes only on success.
bool TgxCustomSpinEdit::InternalIncrement(Variant& V, Double AIncrement) {
  TgxCustomSpinEditProperties* AProperties = ActiveProperties();
  const TgxSpinBoundsCheckingKind AKind = AProperties->GetBoundsCheckingKind();
  if (AProperties->GetValueType() == vtInt) {
    // Integer values are stepped as Int64, since a double cannot hold every integer beyond 2^53
    // exactly.
    Int64 AValue = VarAsType(AProperties->SetVariantType(V), varInt64).AsInt64();
    const Int64 AStep = VarAsType(AProperties->SetVariantType(Variant(AIncrement)), varInt64).AsInt64();
    if (!gxSpinStepInt(AKind, VarAsType(AProperties->InternalMinValue(), varInt64).AsInt64(),
                       VarAsType(AProperties->InternalMaxValue(), varInt64).AsInt64(), AValue, AStep))
      return false;
    V = Variant(AValue);
    return true;
  }
  Double AValue = VarAsType(V, varDouble).AsDouble();
  if (!gxSpinStepFloat(AKind, VarAsType(AProperties->InternalMinValue(), varDouble).AsDouble(),
                       VarAsType(AProperties->InternalMaxValue(), varDouble).AsDouble(), AValue, AIncrement))
    return false;
  V = Variant(AValue);
  return true;
}

String TgxCustomSpinEdit::IncrementValueToStr(const Variant& V) {
  Variant ADisplayValue;
  ActiveProperties()->PrepareDisplayValue(V, ADisplayValue, Focused());
  return VarToStr(ADisplayValue);
}

// Change events stay locked until return, whichever exit is taken. DoEditing is asked first, so no
// new value is computed when editing is refused.
bool TgxCustomSpinEdit::Increment(TgxSpinEditButton AButton) {
  LockChangeEvents(true);
  auto AUnlock = Finally([&] { LockChangeEvents(false); });
  Variant V;
  if (!DoEditing() || !GetNewValue(AButton, V)) return false;
  // Old text and selection are captured before the write: the text to detect a visible change, the
  // selection to restore it under PreserveSelection.
  const String APrevText = Text();
  const Integer ASelStart = SelStart(), ASelLength = SelLength();
  const String ANewText = IncrementValueToStr(V);
  SetInternalValue(V);
  {
    const bool APrevUserAction = IsUserAction();
    SetIsUserAction(true);
    auto ARestore = Finally([&] { SetIsUserAction(APrevUserAction); });
    SetInternalDisplayValue(ANewText);
  }
  // Cleared after the text write, because ChangeHandler can set it. From here GetValue uses
  // FInternalValue and not the formatted text, so 1.25 shown as 1.3 still steps on from 1.25.
  FIsCustomText = false;
  const bool AResult = !InternalCompareString(APrevText, Text(), true);
  // A step too small to alter the formatted text returns false and skips the modified mark and
  // posting, though FInternalValue has already moved.
  if (!AResult) return false;
  SetModifiedAfterEnter(true);
  if (ActiveProperties()->PreserveSelection())
    SetSelection(ASelStart, ASelLength);
  else
    SetSelection(static_cast<Integer>(Text().size()), 0);
  if (ActiveProperties()->ImmediatePost() && CanPostEditValue() && InternalValidateEdit()) {
    InternalPostEditValue(false);
    SynchronizeDisplayValue();
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// User text changes

void TgxCustomSpinEdit::ChangeHandler(TObject* Sender) {
  // FIsCustomTextAction works as a one-shot mark: it is copied before the inherited handler, so
  // code run from there that calls GetValue sees the right source, and then cleared so the next
  // change does not inherit it.
  FIsCustomText = FIsCustomTextAction;
  Inherited::ChangeHandler(Sender);
  FIsCustomTextAction = false;
}

template <class F> void TgxCustomSpinEdit::CustomTextAction(F AAction) {
  // Blocks the action only while focused; without focus it goes ahead even if CanEdit is false.
  // The guard clears the mark when the action changed no text and ChangeHandler never ran.
  if (Focused() && !ActiveProperties()->CanEdit()) return;
  FIsCustomTextAction = true;
  auto AReset = Finally([&] { FIsCustomTextAction = false; });
  AAction();
}

void TgxCustomSpinEdit::ClearSelection() {
  CustomTextAction([&] { Inherited::ClearSelection(); });
}

void TgxCustomSpinEdit::CutToClipboard() {
  CustomTextAction([&] { Inherited::CutToClipboard(); });
}

void TgxCustomSpinEdit::PasteFromClipboard() {
  CustomTextAction([&] { Inherited::PasteFromClipboard(); });
}

// ---------------------------------------------------------------------------------------------------
// Keys, characters and the wheel

void TgxCustomSpinEdit::DoEditKeyDown(Word& Key, TShiftState Shift) {
  FIsCustomTextAction = false;
  TgxCustomSpinEditProperties* AProperties = ActiveProperties();
  // With UseCtrlIncrement on, spin keys step only together with Ctrl; without it they fall to the
  // other branch as ordinary editing keys.
  if (IsSpinKey(Key) && (!AProperties->UseCtrlIncrement() || Shift.Contains(ssCtrl))) {
    if (!DataBinding()->Modified() && !DoEditing()) return;
    TgxSpinEditButton AButton = sebForward;
    switch (Key) {
    case kVkDown:
      AButton = sebBackward;
      break;
    case kVkPrior:
      AButton = sebFastForward;
      break;
    case kVkNext:
      AButton = sebFastBackward;
      break;
    default:
      break;
    }
    // The cast relies on TgxSpinEditPressedState listing the buttons in the order of
    // TgxSpinEditButton, one place later.
    SetPressedState(static_cast<TgxSpinEditPressedState>(AButton + 1));
    if (HasNativeHandle(this, GetCapture())) ReleaseCapture();
    Increment(AButton);
    // A zero key marks the keystroke as handled, so the inherited handler does not also move the
    // caret.
    Key = 0;
  } else {
    StopTracking();
    // Any other key might change the text, so a change that follows counts as typed. Escape is
    // left out, so text it restores is not taken as user input.
    FIsCustomTextAction = Key != kVkEscape;
    // Keys that would modify a non-editable text are swallowed here, but DoAfterKeyDown still runs
    // for them.
    if (!AProperties->CanEdit() && CanKeyDownModifyEdit(Key, Shift)) {
      DoAfterKeyDown(Key, Shift);
      Key = 0;
    }
  }
  if (Key != 0) Inherited::DoEditKeyDown(Key, Shift);
}

void TgxCustomSpinEdit::DoEditKeyUp(Word& Key, TShiftState Shift) {
  FIsCustomTextAction = false;
  Inherited::DoEditKeyUp(Key, Shift);
  if (IsSpinKey(Key)) StopTracking();
}

void TgxCustomSpinEdit::DoEditKeyPress(Char& Key) {
  // Point and comma both become the configured decimal separator before validation, so either can
  // be typed. Control characters other than backspace skip the check below and pass on unmarked.
  if (Key == u'.' || Key == u',') Key = FormatSettings.DecimalSeparator;
  if (Key >= 32 || Key == kBackspace || Key == u'.') {
    if (IsValidChar(Key))
      FIsCustomTextAction = true;
    else {
      Key = 0;
      MessageBeep(0);
    }
  }
  if (Key != 0) Inherited::DoEditKeyPress(Key);
}

bool TgxCustomSpinEdit::IsValidChar(Char AChar) {
  TgxCustomSpinEditProperties* AProperties = ActiveProperties();
  if (!AProperties->CanEdit()) return AChar < 32 && AChar != kBackspace;
  // An assigned OnGetValue handler may understand arbitrary text, so no character is filtered out
  // in that case.
  if (IsOnGetValueEventAssigned()) return true;
  if (AChar < 32) return true;
  if (AProperties->GetValueType() == vtFloat) {
    if (IsNumericChar(AChar, ntExponent)) return true;
  } else if (IsNumericChar(AChar, ntInteger) || AChar == u'e' || AChar == u'E')
    return true;
  // The range test must precede the cast: U+0131 cut to a byte would be 0x31, the digit 1.
  return AChar < 256 && AProperties->ValidChars().Contains(static_cast<Byte>(AChar));
}

bool TgxCustomSpinEdit::DoMouseWheelDown(TShiftState Shift, TPoint) {
  if (!HandleMouseWheel(Shift)) return false;
  // The result is ignored, so a wheel turn that HandleMouseWheel accepts is consumed even when the
  // value is already at its bound.
  Increment(sebBackward);
  return true;
}

bool TgxCustomSpinEdit::DoMouseWheelUp(TShiftState Shift, TPoint) {
  if (!HandleMouseWheel(Shift)) return false;
  Increment(sebForward);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Held buttons

void TgxCustomSpinEdit::SetPressedState(TgxSpinEditPressedState Value) {
  TgxCustomEditViewInfo* AViewInfo = ViewInfo();
  // An editor without buttons keeps its old pressed state, as there is nothing to repaint.
  if (AViewInfo->ButtonsInfo.empty() || FPressedState == Value) return;
  FPressedState = Value;
  CalculateViewInfo(false);
  for (TgxEditButtonViewInfo* AButton : ViewInfo()->ButtonsInfo)
    InvalidateRect(AButton->Bounds, false);
}

void TgxCustomSpinEdit::DoButtonDown(Integer AButtonVisibleIndex) {
  Inherited::DoButtonDown(AButtonVisibleIndex);
  if (!MouseCapture()) ShortRefreshContainer(false);
  const Integer APressed = ViewInfo()->PressedButton;
  // A state other than epsNone means a key is already spinning. Indexes past sebFastForward are
  // not spin buttons, and the rest are used directly as TgxSpinEditButton values.
  if (FPressedState != epsNone || APressed < 0 || APressed > sebFastForward) return;
  // The first step happens on the press itself; the timer only supplies the repeats, in its own
  // units at about 400, 500, 600 and so on. Read-only or unavailable data never starts it.
  Increment(static_cast<TgxSpinEditButton>(APressed));
  if (ActiveProperties()->ReadOnly() || !DataBinding()->IsDataAvailable()) return;
  if (FTimer) FTimer->Free();
  FTimer = gxCreateTimer(kFirstRepeat, true, [this](TObject* Sender) { HandleTimer(Sender); });
}

void TgxCustomSpinEdit::HandleTimer(TObject*) {
  if (FTimer && FTimer->Interval() == kFirstRepeat) FTimer->SetInterval(kNextRepeat);
  // The pressed button is read again on each tick, so a tick with no spin button pressed does
  // nothing yet leaves the timer running.
  const Integer APressed = ViewInfo()->PressedButton;
  if (APressed >= 0 && APressed <= sebFastForward) Increment(static_cast<TgxSpinEditButton>(APressed));
}

// Common end for mouse, key and focus changes. FTimer is set to null after being freed because
// Destroy, DoButtonDown and later calls here test it before freeing.
void TgxCustomSpinEdit::StopTracking() {
  if (FTimer) FTimer->Free();
  FTimer = nullptr;
  FCaptureButtonVisibleIndex = -1;
  std::vector<TgxEditButtonViewInfo*>& AButtons = ViewInfo()->ButtonsInfo;
  for (std::size_t I = 0; I < AButtons.size() && I < 2; ++I)
    if (AButtons[I]->Data.State == ebsPressed) AButtons[I]->Data.State = ebsNormal;
  SetPressedState(epsNone);
  if (MouseCapture()) SetMouseCapture(false);
}

void TgxCustomSpinEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  if (ButtonVisibleIndexAt(TPoint(X, Y)) == -1) StopTracking();
}

void TgxCustomSpinEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  StopTracking();
  Inherited::MouseUp(Button, Shift, X, Y);
}

void TgxCustomSpinEdit::FocusChanged() {
  StopTracking();
  Inherited::FocusChanged();
}

bool TgxCustomSpinEdit::DoRefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                                           bool AIsMouseEvent) {
  const bool AResult = Inherited::DoRefreshContainer(P, Button, Shift, AIsMouseEvent);
  TgxCustomEditViewInfo* AViewInfo = ViewInfo();
  // Ends the repeat when the timer is still alive but no button is pressed or captured any more.
  if (!AViewInfo->ButtonsInfo.empty() && AViewInfo->PressedButton == -1 && FCaptureButtonVisibleIndex == -1 &&
      FTimer)
    StopTracking();
  return AResult;
}

// ---------------------------------------------------------------------------------------------------
// TgxSpinEdit

TClass TgxSpinEdit::GetPropertiesClass() {
  return TgxSpinEditProperties::StaticClass();
}

Double TgxSpinEdit::GetValueProp() {
  // Integers beyond 2^53 may lose exactness as a Double; GetValue returns the variant itself.
  return VarAsType(GetValue(), varDouble).AsDouble();
}

void TgxSpinEdit::PublishProperties(TPropertyTable& T) {
  using C = TgxSpinEdit;
  T.Object(u"Properties", &C::Properties);
  T.Float(u"Value", &C::GetValueProp, &C::SetValueProp);
}

// ---------------------------------------------------------------------------------------------------
// Filter helper and unit

TClass TgxFilterSpinEditHelper::GetFilterEditClass() const {
  return TgxSpinEdit::StaticClass();
}

TgxFilterControlOperators TgxFilterSpinEditHelper::GetSupportedFilterOperators(TgxCustomEditProperties*,
                                                                               TgxValueTypeClass,
                                                                               bool AExtendedSet) const {
  TgxFilterControlOperators AResult{fcoEqual,   fcoNotEqual,     fcoLess,   fcoLessEqual,
                                    fcoGreater, fcoGreaterEqual, fcoBlanks, fcoNonBlanks};
  if (AExtendedSet) AResult += TgxFilterControlOperators{fcoBetween, fcoNotBetween, fcoInList, fcoNotInList};
  return AResult;
}

void TgxFilterSpinEditHelper::InitializeProperties(TgxCustomEditProperties* AProperties,
                                                   TgxCustomEditProperties* AEditProperties,
                                                   bool AHasButtons) const {
  Inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  // Applied after the inherited setup so that it has the last word: a filter operand can be typed
  // even if the source properties forbid editing.
  if (auto* ASpinProperties = dynamic_cast<TgxCustomSpinEditProperties*>(AProperties))
    ASpinProperties->SetCanEdit(true);
}

namespace {

Integer gSpinEditUnitCount = 0;

void SpinEditUnitFinalize() {
  // The zero test comes before the decrement, so an extra call cannot drive the count negative;
  // unregistering happens on the step from 1 to 0.
  if (gSpinEditUnitCount == 0 || --gSpinEditUnitCount > 0) return;
  gxUnregisterEditor(TgxSpinEditProperties::StaticClass(), TgxFilterSpinEditHelper::StaticClass());
}

} // namespace

void gxSpinEditUnitInitialize() {
  // Later calls only raise the count. The first one initialises the mask edit unit before
  // registering this editor, and hands the finalizer to the units loader if there is one.
  if (gSpinEditUnitCount++ > 0) return;
  gxMaskEditUnitInitialize();
  gxRegisterEditor(TgxSpinEditProperties::StaticClass(), gxGetResourceString(&sgxSEditRepositorySpinItem),
                   TgxFilterSpinEditHelper::StaticClass());
  if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->AddUnit(nullptr, &SpinEditUnitFinalize);
}
