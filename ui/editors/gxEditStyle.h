// The editors' style: the container style with six values only editors have (button style and
// transparency, popup border style, gradient buttons, gradient and its direction) and the popup close
// button. A value is the style's own, else the controller chain's, else the default: the constants for
// the normal style, the normal style's value for a state style. The button style can differ per state;
// the transparency, popup border style, gradient and its direction are shared by all four states.
//
// The edit style controller's styles are edit styles. An editor without a controller of its own uses the
// editor unit's DefaultEditStyleController (gxEditProperties.h); an in-place editor uses none.
#pragma once

#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/foundation/gxControlsTracking.h"

class TgxCustomEdit;
class TgxEditStyleController;

// The editor's style values, after the container's ten.
constexpr TgxContainerStyleValue svButtonStyle = static_cast<TgxContainerStyleValue>(svTransparentBorder + 1);
constexpr TgxContainerStyleValue svButtonTransparency =
    static_cast<TgxContainerStyleValue>(svButtonStyle + 1);
constexpr TgxContainerStyleValue svPopupBorderStyle = static_cast<TgxContainerStyleValue>(svButtonStyle + 2);
constexpr TgxContainerStyleValue svGradientButtons = static_cast<TgxContainerStyleValue>(svButtonStyle + 3);
constexpr TgxContainerStyleValue svGradient = static_cast<TgxContainerStyleValue>(svButtonStyle + 4);
constexpr TgxContainerStyleValue svGradientDirection = static_cast<TgxContainerStyleValue>(svButtonStyle + 5);

// The names of the six values, from svButtonStyle on.
extern const char16_t* const gxEditStyleValueNameA[6];

enum TgxEditButtonTransparency { ebtNone, ebtInactive, ebtAlways, ebtHideInactive, ebtHideUnselected };
// dirLeft .. dirDown.
using TgxEditGradientDirection = TgxDirection;

class TgxCustomEditStyle : public TgxContainerStyle {
  KX_CLASS(TgxCustomEditStyle, TgxContainerStyle)
 public:
  // --- introduced virtual operations, in slot order
  virtual TgxEditButtonStyle DefaultButtonStyle();
  virtual TgxEditButtonTransparency DefaultButtonTransparency();
  virtual bool DefaultGradient();
  virtual bool DefaultGradientButtons();
  virtual TgxEditGradientDirection DefaultGradientDirection();
  virtual TgxEditPopupBorderStyle DefaultPopupBorderStyle();

  using TgxContainerStyle::Create;
  void Create(TPersistent* AOwner, bool ADirectAccessMode, TgxContainerStyle* AParentStyle = nullptr,
              TgxContainerStateItem AState = csNormal) override;
  void Assign(TPersistent* Source) override;
  // None in direct access mode and for an in-place editor; else the editor unit's default controller.
  TgxStyleController* GetDefaultStyleController() override;
  TgxContainerStyleValuesEx InternalGetNotPublishedExtendedStyleValues() override;
  Integer GetStyleValueCount() override;
  bool GetStyleValueName(TgxContainerStyleValue AStyleValue, String& AName) override;

  // The owner when it is an editor, else none.
  TgxCustomEdit* GetEdit() const;
  TgxCustomEdit* Edit() const { return GetEdit(); }
  TgxCustomEditStyle* BaseStyle() { return static_cast<TgxCustomEditStyle*>(TgxContainerStyle::BaseStyle()); }
  TgxEditStyleController* ActiveStyleController() const;
  TgxEditStyleController* StyleController();
  void SetStyleController(TgxEditStyleController* Value);
  TgxContainerStyleValuesEx AssignedValues() const { return AssignedValuesEx(); }
  void SetAssignedValues(const TgxContainerStyleValuesEx& Value) { SetAssignedValuesEx(Value); }

  TgxEditButtonStyle ButtonStyle();
  void SetButtonStyle(TgxEditButtonStyle Value);
  TgxEditButtonTransparency ButtonTransparency();
  void SetButtonTransparency(TgxEditButtonTransparency Value);
  bool Gradient();
  void SetGradient(bool Value);
  bool GradientButtons();
  void SetGradientButtons(bool Value);
  TgxEditGradientDirection GradientDirection();
  void SetGradientDirection(TgxEditGradientDirection Value);
  TgxEditPopupBorderStyle PopupBorderStyle();
  void SetPopupBorderStyle(TgxEditPopupBorderStyle Value);
  // Always the base style's.
  bool PopupCloseButton();
  void SetPopupCloseButton(bool Value);

 protected:
  bool IsButtonStyleStored() { return IsStylePropertyStored(svButtonStyle); }
  bool IsButtonTransparencyStored() { return IsStylePropertyStored(svButtonTransparency); }
  bool IsGradientStored() { return IsStylePropertyStored(svGradient); }
  bool IsGradientButtonsStored() { return IsStylePropertyStored(svGradientButtons); }
  bool IsGradientDirectionStored() { return IsStylePropertyStored(svGradientDirection); }
  bool IsPopupBorderStyleStored() { return IsStylePropertyStored(svPopupBorderStyle); }

  TgxEditButtonStyle FButtonStyle = btsDefault;
  TgxEditButtonTransparency FButtonTransparency = ebtNone;
  bool FGradient = false;
  bool FGradientButtons = false;
  TgxEditGradientDirection FGradientDirection = dirDown;
  TgxEditPopupBorderStyle FPopupBorderStyle = epbsDefault;
  bool FPopupCloseButton = true;

 private:
  // The value of a field: the own or the controller chain's, else the default.
  template <class T>
  T Resolve(TgxContainerStyleValue AValue, T TgxCustomEditStyle::*AField,
            T (TgxCustomEditStyle::*ADefault)());
  // Stores a value, marks it assigned and tells; nothing when it is assigned and equal.
  template <class T> void Store(TgxContainerStyleValue AValue, T TgxCustomEditStyle::*AField, T AFieldValue);
};

class TgxEditStyle : public TgxCustomEditStyle {
  KX_CLASS(TgxEditStyle, TgxCustomEditStyle)
  KX_PUBLISHED(TgxEditStyle)
};

class TgxEditStyleController : public TgxStyleController {
  KX_CLASS(TgxEditStyleController, TgxStyleController)
  KX_PUBLISHED(TgxEditStyleController)
 public:
  TClass GetStyleClass() override;

  TgxEditStyle* GetInternalStyle(TgxContainerStateItem AState) const;
  TgxEditStyle* Style() const { return GetInternalStyle(csNormal); }
  void SetStyle(TgxEditStyle* Value) { Styles()->SetStyle(csNormal, Value); }
  TgxEditStyle* StyleDisabled() const { return GetInternalStyle(csDisabled); }
  void SetStyleDisabled(TgxEditStyle* Value) { Styles()->SetStyle(csDisabled, Value); }
  TgxEditStyle* StyleFocused() const { return GetInternalStyle(csActive); }
  void SetStyleFocused(TgxEditStyle* Value) { Styles()->SetStyle(csActive, Value); }
  TgxEditStyle* StyleHot() const { return GetInternalStyle(csHotTrack); }
  void SetStyleHot(TgxEditStyle* Value) { Styles()->SetStyle(csHotTrack, Value); }
};
