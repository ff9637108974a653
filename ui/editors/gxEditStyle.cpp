// The editors' style and style controller.
#include "ui/editors/gxEditStyle.h"

#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditProperties.h"

// Indexed by AStyleValue - svButtonStyle in GetStyleValueName, so the entries must keep the order
// of the sv constants. svGradient, for example, is svButtonStyle + 4 and picks entry 4,
// "Gradient".
const char16_t* const gxEditStyleValueNameA[6] = {u"ButtonStyle",      u"ButtonTransparency",
                                                  u"PopupBorderStyle", u"GradientButtons",
                                                  u"Gradient",         u"GradientDirection"};

namespace {

// Names of the assigned values of an edit style: the container's ten, then the editor's six.
const char16_t* const kEditStyleValueNames[] = {u"BorderColor",
                                                u"BorderStyle",
                                                u"Color",
                                                u"Edges",
                                                u"Font",
                                                u"HotTrack",
                                                u"Shadow",
                                                u"TextColor",
                                                u"TextStyle",
                                                u"TransparentBorder",
                                                u"ButtonStyle",
                                                u"ButtonTransparency",
                                                u"PopupBorderStyle",
                                                u"GradientButtons",
                                                u"Gradient",
                                                u"GradientDirection"};
const char16_t* const kButtonStyleNames[] = {u"btsDefault", u"bts3D",        u"btsFlat",    u"btsSimple",
                                             u"btsHotFlat", u"btsUltraFlat", u"btsOffice11"};
// Same order as the members of TgxEditButtonTransparency. A member added to the enum needs its
// name at the same position here.
const char16_t* const kButtonTransparencyNames[] = {u"ebtNone", u"ebtInactive", u"ebtAlways",
                                                    u"ebtHideInactive", u"ebtHideUnselected"};
const char16_t* const kPopupBorderStyleNames[] = {u"epbsDefault", u"epbsSingle", u"epbsFrame3D", u"epbsFlat"};
const char16_t* const kDirectionNames[] = {u"dirNone", u"dirLeft", u"dirRight", u"dirUp", u"dirDown"};

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxCustomEditStyle

void TgxCustomEditStyle::Create(TPersistent* AOwner, bool ADirectAccessMode, TgxContainerStyle* AParentStyle,
                                TgxContainerStateItem AState) {
  Inherited::Create(AOwner, ADirectAccessMode, AParentStyle, AState);
  // The close button has no sv constant, so it can be neither assigned nor unassigned and never
  // falls back to a computed default. This is simply its starting value.
  FPopupCloseButton = true;
}

// A null owner and an owner of another class both give null, so callers must test the result.
TgxCustomEdit* TgxCustomEditStyle::GetEdit() const {
  return dynamic_cast<TgxCustomEdit*>(FOwner);
}

// Hides the container's method to narrow the type. An active controller that is not an edit style
// controller comes back as null, just like no controller.
TgxEditStyleController* TgxCustomEditStyle::ActiveStyleController() const {
  return dynamic_cast<TgxEditStyleController*>(TgxContainerStyle::ActiveStyleController());
}

TgxEditStyleController* TgxCustomEditStyle::StyleController() {
  return dynamic_cast<TgxEditStyleController*>(TgxContainerStyle::StyleController());
}

void TgxCustomEditStyle::SetStyleController(TgxEditStyleController* Value) {
  TgxContainerStyle::SetStyleController(Value);
}

// A style whose owner is no editor has a null Edit, skips the in-place test and still gets the
// default controller.
TgxStyleController* TgxCustomEditStyle::GetDefaultStyleController() {
  if (FDirectAccessMode) return nullptr;
  if (TgxCustomEdit* Edit = GetEdit(); Edit && Edit->IsInplace()) return nullptr;
  return DefaultEditStyleController();
}

// Common path of the six getters. In direct access mode only the style's own assigned mark counts
// and no controller is asked. Otherwise FindAssignedValue names the style that holds the value,
// and the field is read from that style, not from this one. ADefault runs only when no holder is
// found.
template <class T>
T TgxCustomEditStyle::Resolve(TgxContainerStyleValue AValue, T TgxCustomEditStyle::*AField,
                              T (TgxCustomEditStyle::*ADefault)()) {
  if (FDirectAccessMode) return HasOwnValue(AValue) ? this->*AField : (this->*ADefault)();
  // The search returns a container style. The cast turns a holder that is no edit style into null,
  // which leads to the default, because such a style lacks the field.
  auto* S = dynamic_cast<TgxCustomEditStyle*>(FindAssignedValue(AValue));
  return S ? S->*AField : (this->*ADefault)();
}

// Common path of the setters. The assigned mark is part of the comparison: on a fresh style
// SetButtonStyle(btsDefault) equals the field already, yet it must go through, because it turns a
// value that could come from a controller into the style's own.
template <class T>
void TgxCustomEditStyle::Store(TgxContainerStyleValue AValue, T TgxCustomEditStyle::*AField, T AFieldValue) {
  if (HasOwnValue(AValue) && this->*AField == AFieldValue) return;
  // The field and its mark are both in place before Changed, so whoever reads the style in
  // response gets the new value.
  this->*AField = AFieldValue;
  IncludeAssignedValue(AValue);
  Changed();
}

TgxEditButtonStyle TgxCustomEditStyle::ButtonStyle() {
  return Resolve(svButtonStyle, &TgxCustomEditStyle::FButtonStyle, &TgxCustomEditStyle::DefaultButtonStyle);
}

// Stores in this very style even when it is a state style, which is what lets the hot or disabled
// style have its own button style.
void TgxCustomEditStyle::SetButtonStyle(TgxEditButtonStyle Value) {
  Store(svButtonStyle, &TgxCustomEditStyle::FButtonStyle, Value);
}

TgxEditButtonTransparency TgxCustomEditStyle::ButtonTransparency() {
  return Resolve(svButtonTransparency, &TgxCustomEditStyle::FButtonTransparency,
                 &TgxCustomEditStyle::DefaultButtonTransparency);
}

void TgxCustomEditStyle::SetButtonTransparency(TgxEditButtonTransparency Value) {
  // A state style passes the value on, so this setter never marks it assigned there. Reading it
  // back from the state style then works through DefaultButtonTransparency, which asks the base
  // style. The gradient, its direction and the popup border style follow the same scheme.
  if (!IsBaseStyle()) return BaseStyle()->SetButtonTransparency(Value);
  Store(svButtonTransparency, &TgxCustomEditStyle::FButtonTransparency, Value);
}

bool TgxCustomEditStyle::Gradient() {
  return Resolve(svGradient, &TgxCustomEditStyle::FGradient, &TgxCustomEditStyle::DefaultGradient);
}

void TgxCustomEditStyle::SetGradient(bool Value) {
  if (!IsBaseStyle()) return BaseStyle()->SetGradient(Value);
  Store(svGradient, &TgxCustomEditStyle::FGradient, Value);
}

bool TgxCustomEditStyle::GradientButtons() {
  return Resolve(svGradientButtons, &TgxCustomEditStyle::FGradientButtons,
                 &TgxCustomEditStyle::DefaultGradientButtons);
}

// Unlike SetGradient this does not go to the base style, so gradient buttons can be set for a
// single state.
void TgxCustomEditStyle::SetGradientButtons(bool Value) {
  Store(svGradientButtons, &TgxCustomEditStyle::FGradientButtons, Value);
}

TgxEditGradientDirection TgxCustomEditStyle::GradientDirection() {
  return Resolve(svGradientDirection, &TgxCustomEditStyle::FGradientDirection,
                 &TgxCustomEditStyle::DefaultGradientDirection);
}

void TgxCustomEditStyle::SetGradientDirection(TgxEditGradientDirection Value) {
  if (!IsBaseStyle()) return BaseStyle()->SetGradientDirection(Value);
  Store(svGradientDirection, &TgxCustomEditStyle::FGradientDirection, Value);
}

TgxEditPopupBorderStyle TgxCustomEditStyle::PopupBorderStyle() {
  return Resolve(svPopupBorderStyle, &TgxCustomEditStyle::FPopupBorderStyle,
                 &TgxCustomEditStyle::DefaultPopupBorderStyle);
}

void TgxCustomEditStyle::SetPopupBorderStyle(TgxEditPopupBorderStyle Value) {
  if (!IsBaseStyle()) return BaseStyle()->SetPopupBorderStyle(Value);
  Store(svPopupBorderStyle, &TgxCustomEditStyle::FPopupBorderStyle, Value);
}

// Reads the base style's field directly instead of using Resolve, so a controller's close button
// setting has no influence here.
bool TgxCustomEditStyle::PopupCloseButton() {
  return BaseStyle()->FPopupCloseButton;
}

void TgxCustomEditStyle::SetPopupCloseButton(bool Value) {
  // Comparison, write and notification all use the base style, since that is the field the getter
  // reads. Changing it through a state style therefore reports a change of the base style.
  TgxCustomEditStyle* Base = BaseStyle();
  if (Base->FPopupCloseButton == Value) return;
  Base->FPopupCloseButton = Value;
  Base->Changed();
}

// For a state style this calls the base style's full getter, not its field, so the base's own
// value, its controllers and its default are tried in turn. With btsFlat assigned to the normal
// style only, and nothing found for the hot style, the hot style gives btsFlat. The constant for
// the base style ends the chain.
TgxEditButtonStyle TgxCustomEditStyle::DefaultButtonStyle() {
  return IsBaseStyle() ? btsDefault : BaseStyle()->ButtonStyle();
}

TgxEditButtonTransparency TgxCustomEditStyle::DefaultButtonTransparency() {
  return IsBaseStyle() ? ebtNone : BaseStyle()->ButtonTransparency();
}

bool TgxCustomEditStyle::DefaultGradient() {
  return IsBaseStyle() ? false : BaseStyle()->Gradient();
}

bool TgxCustomEditStyle::DefaultGradientButtons() {
  return IsBaseStyle() ? false : BaseStyle()->GradientButtons();
}

TgxEditGradientDirection TgxCustomEditStyle::DefaultGradientDirection() {
  return IsBaseStyle() ? dirDown : BaseStyle()->GradientDirection();
}

TgxEditPopupBorderStyle TgxCustomEditStyle::DefaultPopupBorderStyle() {
  return IsBaseStyle() ? epbsDefault : BaseStyle()->PopupBorderStyle();
}

// Counts the values as numbered from 0: the container's ten and the editor's six make 16, the
// length of kEditStyleValueNames. A value added after svGradientDirection must be reflected here
// and in GetStyleValueName.
Integer TgxCustomEditStyle::GetStyleValueCount() {
  return svGradientDirection + 1;
}

bool TgxCustomEditStyle::GetStyleValueName(TgxContainerStyleValue AStyleValue, String& AName) {
  if (AStyleValue < svButtonStyle) return Inherited::GetStyleValueName(AStyleValue, AName);
  // Values past the last one give false and an empty name, which also keeps the index inside the
  // six names. svPopupBorderStyle gives index 2.
  const bool Result = AStyleValue <= svGradientDirection;
  AName = Result ? String(gxEditStyleValueNameA[AStyleValue - svButtonStyle]) : String();
  return Result;
}

TgxContainerStyleValuesEx TgxCustomEditStyle::InternalGetNotPublishedExtendedStyleValues() {
  // Extends the inherited set rather than replacing it. Of the editor's six values only
  // svButtonStyle is not added.
  TgxContainerStyleValuesEx Result = Inherited::InternalGetNotPublishedExtendedStyleValues();
  for (TgxContainerStyleValue V :
       {svButtonTransparency, svPopupBorderStyle, svGradientButtons, svGradient, svGradientDirection})
    Result.Include(V);
  return Result;
}

void TgxCustomEditStyle::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TgxCustomEditStyle*>(Source);
  // A source that is no edit style can supply only the container's part, so the editor's fields
  // keep their values.
  if (!S) {
    Inherited::Assign(Source);
    return;
  }
  BeginUpdate();
  // Ends the update on every way out, also when the inherited Assign throws. Without it the style
  // would stay locked in its update.
  auto Done = Finally([this] { EndUpdate(); });
  // The fields are copied directly because the setters would mark all six values as assigned and,
  // in a state style, send four of them to the base style.
  FButtonStyle = S->FButtonStyle;
  FButtonTransparency = S->FButtonTransparency;
  FGradient = S->FGradient;
  FGradientButtons = S->FGradientButtons;
  FGradientDirection = S->FGradientDirection;
  FPopupBorderStyle = S->FPopupBorderStyle;
  FPopupCloseButton = S->FPopupCloseButton;
  Inherited::Assign(Source);
  Changed();
}

// ---------------------------------------------------------------------------------------------------
// TgxEditStyle

void TgxEditStyle::PublishProperties(TPropertyTable& T) {
  using C = TgxEditStyle;
  // Not stored, since the setters of the single properties mark their values as assigned
  // themselves.
  T.Set(u"AssignedValues", &C::AssignedValues, &C::SetAssignedValues, kEditStyleValueNames).Stored(false);
  T.Enum(u"ButtonStyle", &C::ButtonStyle, &C::SetButtonStyle, kButtonStyleNames)
      .Stored(&C::IsButtonStyleStored);
  T.Enum(u"ButtonTransparency", &C::ButtonTransparency, &C::SetButtonTransparency, kButtonTransparencyNames)
      .Stored(&C::IsButtonTransparencyStored);
  T.Bool(u"Gradient", &C::Gradient, &C::SetGradient).Stored(&C::IsGradientStored);
  T.Enum(u"GradientDirection", &C::GradientDirection, &C::SetGradientDirection, kDirectionNames)
      .Stored(&C::IsGradientDirectionStored);
  T.Enum(u"PopupBorderStyle", &C::PopupBorderStyle, &C::SetPopupBorderStyle, kPopupBorderStyleNames)
      .Stored(&C::IsPopupBorderStyleStored);
  T.Component(u"StyleController", &C::StyleController, &C::SetStyleController)
      .Stored(&C::IsStyleControllerStored);
}

// ---------------------------------------------------------------------------------------------------
// TgxEditStyleController

void TgxEditStyleController::PublishProperties(TPropertyTable& T) {
  using C = TgxEditStyleController;
  T.Object(u"Style", &C::Style);
  T.Object(u"StyleDisabled", &C::StyleDisabled);
  T.Object(u"StyleFocused", &C::StyleFocused);
  T.Object(u"StyleHot", &C::StyleHot);
  T.Event(u"OnStyleChanged", &C::FOnStyleChanged);
}

// GetInternalStyle relies on this class for its unchecked cast. An override in a derived
// controller must return TgxEditStyle or a descendant of it.
TClass TgxEditStyleController::GetStyleClass() {
  return TgxEditStyle::StaticClass();
}

TgxEditStyle* TgxEditStyleController::GetInternalStyle(TgxContainerStateItem AState) const {
  return static_cast<TgxEditStyle*>(Styles()->Styles(AState));
}
