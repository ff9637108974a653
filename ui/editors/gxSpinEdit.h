// The spin edit: the numeric editor. A mask edit holding a 64-bit integer or a double, with two or four
// spin buttons that step the value by a small or a large increment; Up, Down, Page Up, Page Down, the
// mouse wheel and a held button (repeating after 400 ms, then every 100 ms) step it too. Optional bounds
// stop a step, extend it to the bound or wrap it around.
//
// gxSpinEditProperties.cpp: the stepping rule, the properties and their value rules.
// gxSpinEditViewInfo.cpp: the view data and view info (button layout and drawing).
// gxSpinEdit.cpp: the control, the filter helper and the unit's start-up.
#pragma once

#include "ui/editors/gxMaskEdit.h"

class TgxCustomSpinEdit;
class TgxTimer;

enum TgxSpinEditValueType { vtInt, vtFloat };
enum TgxSpinEditButtonsPosition { sbpHorzLeftRight, sbpHorzRight, sbpVert };
enum TgxSpinBoundsCheckingKind { bckDoNotExceed, bckExtendToBound, bckCircular };
// Also the index of the edit button: 0 and 1 step by Increment, 2 and 3 by LargeIncrement.
enum TgxSpinEditButton { sebBackward, sebForward, sebFastBackward, sebFastForward };
// A pressed state is its button's index plus 1.
enum TgxSpinEditPressedState { epsNone, epsDown, epsUp, epsFastDown, epsFastUp };

using TgxSpinEditGetValueEvent = std::function<void(TObject* Sender, const String& AText, Variant& AValue,
                                                    String& ErrorText, bool& Error)>;

// One step of AIncrement from V within [AMin, AMax] by the bounds-checking kind; false when the step is
// refused (bckDoNotExceed). Integers wrap with the period AMax - AMin + 1, doubles with AMax - AMin;
// an overshoot of several periods is reduced by whole periods, so a wrapped value lies within the bounds.
bool gxSpinStepInt(TgxSpinBoundsCheckingKind AKind, Int64 AMin, Int64 AMax, Int64& V, Int64 AIncrement);
bool gxSpinStepFloat(TgxSpinBoundsCheckingKind AKind, Double AMin, Double AMax, Double& V, Double AIncrement);

// ---------------------------------------------------------------------------------------------------
// Properties

class TgxSpinEditButtons : public TPersistent {
  KX_CLASS(TgxSpinEditButtons, TPersistent)
  KX_PUBLISHED(TgxSpinEditButtons)
 public:
  void SetOwner(TgxCustomEditProperties* AOwner) { FOwner = AOwner; }
  void Assign(TPersistent* Source) override;

  TgxSpinEditButtonsPosition Position() const { return FPosition; }
  void SetPosition(TgxSpinEditButtonsPosition Value);
  bool ShowFastButtons() const { return FShowFastButtons; }
  void SetShowFastButtons(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

 private:
  void Changed();

  TgxCustomEditProperties* FOwner = nullptr;
  TgxSpinEditButtonsPosition FPosition = sbpVert;
  bool FShowFastButtons = false;
  bool FVisible = true;
};

class TgxSpinEditPropertiesValues : public TgxTextEditPropertiesValues {
  KX_CLASS(TgxSpinEditPropertiesValues, TgxTextEditPropertiesValues)
 public:
  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;
  bool ValueType() const { return FValueType; }
  void SetValueType(bool Value);

 private:
  bool FValueType = false;
};

class TgxCustomSpinEditProperties : public TgxCustomMaskEditProperties {
  KX_CLASS(TgxCustomSpinEditProperties, TgxCustomMaskEditProperties)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  // --- introduced virtual operations, in slot order
  virtual Variant CheckValueBounds(const Variant& V);
  virtual bool ExtendValueUpToBound() { return true; }
  virtual TgxSpinBoundsCheckingKind GetBoundsCheckingKind();
  virtual Variant InternalMaxValue();
  virtual Variant InternalMinValue();
  virtual bool IsDisplayValueNumeric() { return true; }
  virtual Variant PrepareValue(const Variant& V);
  virtual bool PreserveSelection() { return false; }

  // --- overrides
  TgxCustomEditViewData* CreateViewData(TgxCustomEditStyle* AStyle, bool AIsInplace,
                                        bool APreviewMode = false) override;
  TClass GetContainerClass() const override;
  TClass GetViewDataClass() const override;
  TClass GetViewInfoClass() const override;
  TClass GetAssignedValuesClass() const override;
  bool IsEditValueNumeric() override { return true; }
  String DefaultFocusedDisplayValue() override;
  TgxDataEditValueSource GetEditValueSource(bool AEditFocused) override;
  bool IsEditValueValid(Variant& EditValue, bool AEditFocused) override;
  bool IsDisplayValueValid(Variant& DisplayValue, bool AEditFocused) override;
  void ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                            TgxCustomEdit* AEdit) override;
  void DefineProperties(TFiler* Filer) override;

  // --- other operations
  Double GetIncrement(TgxSpinEditButton AButton);
  TgxSpinEditValueType GetValueType();
  Variant SetVariantType(const Variant& V);
  Variant VarToCurrentValueType(const Variant& V);
  static Double DoubleAsValueType(TgxSpinEditValueType AValueType, Double X);
  bool IsValueBoundsValid(Extended X);
  bool TryTextToValue(const String& S, Variant& V);
  bool InternalTryTextToValue(const String& S, Variant& V);
  String TryExtractDisplayFormat(const String& S);

  // --- properties
  TgxSpinEditPropertiesValues* AssignedValues() const {
    return static_cast<TgxSpinEditPropertiesValues*>(TgxCustomMaskEditProperties::AssignedValues());
  }
  bool CanEdit() const { return FCanEdit; }
  void SetCanEdit(bool Value) { FCanEdit = Value; }
  bool Circular() const { return FCircular; }
  void SetCircular(bool Value);
  bool ExceptionOnInvalidInput() const { return FExceptionOnInvalidInput; }
  void SetExceptionOnInvalidInput(bool Value) { FExceptionOnInvalidInput = Value; }
  Double Increment() const { return FIncrement; }
  void SetIncrement(Double Value) { FIncrement = Value; }
  Double LargeIncrement() const { return FLargeIncrement; }
  void SetLargeIncrement(Double Value) { FLargeIncrement = Value; }
  TgxSpinEditButtons* SpinButtons() const { return FSpinButtons; }
  void SetSpinButtons(TgxSpinEditButtons* Value) { FSpinButtons->Assign(Value); }
  bool UseCtrlIncrement() const { return FUseCtrlIncrement; }
  void SetUseCtrlIncrement(bool Value) { FUseCtrlIncrement = Value; }
  TgxSpinEditValueType ValueType() { return GetValueType(); }
  void SetValueType(TgxSpinEditValueType Value);
  TgxSpinEditGetValueEvent OnGetValue;

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;
  void DoChanged() override;
  bool IsIncrementStored() const { return FIncrement != 1; }
  bool IsLargeIncrementStored() const { return FLargeIncrement != 10; }
  bool IsValueTypeStored() const { return AssignedValues()->ValueType(); }

  // Fields in the designed order.
  TgxSpinEditButtons* FSpinButtons = nullptr;
  bool FCanEdit = true;
  bool FCircular = false;
  Double FIncrement = 1.0;
  Double FLargeIncrement = 10.0;
  bool FExceptionOnInvalidInput = false;
  bool FUseCtrlIncrement = false;
  TgxSpinEditValueType FValueType = vtInt;
};

class TgxSpinEditProperties : public TgxCustomSpinEditProperties {
  KX_CLASS(TgxSpinEditProperties, TgxCustomSpinEditProperties)
  KX_PUBLISHED(TgxSpinEditProperties)
};

// ---------------------------------------------------------------------------------------------------
// View data and view info

class TgxSpinEditViewInfo : public TgxCustomTextEditViewInfo {
  KX_CLASS(TgxSpinEditViewInfo, TgxCustomTextEditViewInfo)
 public:
  void InternalPaint(TgxCanvas* ACanvas) override;
  void DrawHotFlatButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo, TRect& ARect,
                               TRect& AContentRect, TColor& APenColor, TColor& ABrushColor) override;
  void DrawNativeButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo, TRect& ARect,
                              TRect& AContentRect) override;
  void DrawUltraFlatButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                 bool AIsOffice11Style, TRect& ARect, TRect& AContentRect, TColor& APenColor,
                                 TColor& ABrushColor) override;
  void DrawNativeButtonBackground(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                  const TRect& ARect) override;
  void DrawButtonContent(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo, bool AOffsetContent,
                         TColor ABrushColor, TColor APenColor, const TRect& AContentRect) override;
  void Assign(TObject* Source) override;

  Integer ArrowSize = 0;
  TgxSpinEditButtonsPosition ButtonsPosition = sbpVert;
  TPoint DelimiterLine[2] = {};
};

class TgxSpinEditViewData : public TgxCustomTextEditViewData {
  KX_CLASS(TgxSpinEditViewData, TgxCustomTextEditViewData)
 public:
  // --- introduced
  virtual void CalculateButtonsBounds(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo, TRect& ABounds);

  // --- overrides
  void CalculateButtonNativePartInfo(TkxTheme ATheme, TgxEditButtonViewInfo* AButtonViewInfo) override;
  TkxThemedObjectType GetButtonNativeTheme(TgxEditButtonViewInfo* AButtonViewInfo) override;
  bool CanPressButton(TgxCustomEditViewInfo* AViewInfo, Integer AButtonVisibleIndex) override;
  bool IsButtonPressed(TgxCustomEditViewInfo* AViewInfo, Integer AButtonVisibleIndex) override;
  bool IgnoreButtonWhileStretching(Integer AButtonVisibleIndex) override;
  bool IsButtonLeftAligned(TgxCustomEditViewInfo* AViewInfo, Integer AButtonVisibleIndex) override;
  void CalculateButtonViewInfo(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo,
                               Integer AButtonVisibleIndex, TRect& ButtonsRect) override;
  void DoCalculateButtonViewInfos(TgxCanvas* ACanvas, TRect& ButtonsRect,
                                  TgxCustomEditViewInfo* AViewInfo) override;
  void CheckButtonsOnly(TgxCustomEditViewInfo* AViewInfo, Integer AWidthBefore,
                        Integer ARemainingWidth) override;

  TgxCustomSpinEditProperties* Properties() const {
    return static_cast<TgxCustomSpinEditProperties*>(TgxCustomTextEditViewData::Properties());
  }
  TgxSpinEditPressedState PressedState = epsNone;
};

// Draws one flat spin-button border by its position code (0 to 7) and shrinks R by each side drawn.
void DrawSpinEditFlatButtonBorder(TgxCanvas* ACanvas, Integer ACode, TRect& R, TColor AShadowColor,
                                  TColor ABrushColor);

// ---------------------------------------------------------------------------------------------------
// The control

class TgxCustomSpinEdit : public TgxCustomMaskEdit {
  KX_CLASS(TgxCustomSpinEdit, TgxCustomMaskEdit)
 public:
  // --- introduced virtual operations, in slot order
  virtual bool GetNewValue(TgxSpinEditButton AButton, Variant& V);
  virtual bool InternalIncrement(Variant& V, Double AIncrement);
  virtual Double GetIncrement(TgxSpinEditButton AButton);
  virtual Variant GetValue();
  virtual String IncrementValueToStr(const Variant& V);
  virtual void SetValue(const Variant& V);
  // One step by the button; true when the shown text changed.
  virtual bool Increment(TgxSpinEditButton AButton);

  // --- overrides
  void Initialize() override;
  void Destroy() override;
  TClass GetPropertiesClass() override;
  void PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool AEditFocused) override;
  Variant InternalGetEditingValue() override { return GetValue(); }
  void InternalStoreEditValue(const Variant& Value) override;
  void SynchronizeDisplayValue() override;
  void CheckEditorValueBounds() override;
  void PropertiesChanged(TObject* Sender) override;
  void ChangeHandler(TObject* Sender) override;
  void ClearSelection() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void DoEditKeyUp(Word& Key, TShiftState Shift) override;
  void DoEditKeyPress(Char& Key) override;
  bool IsValidChar(Char AChar) override;
  void DoButtonDown(Integer AButtonVisibleIndex) override;
  TgxContainerStyleValues InternalGetNotPublishedStyleValues() override;

  // --- other operations
  bool InternalPrepareEditValue(const Variant& ADisplayValue, bool ARaiseException, Variant& EditValue,
                                String& ErrorText);
  void SetInternalValue(const Variant& V);
  void SetPressedState(TgxSpinEditPressedState Value);
  void StopTracking();
  bool IsOnGetValueEventAssigned();
  void DoOnGetValue(const String& AText, Variant& AValue, String& ErrorText, bool& Error);

  // --- properties
  TgxCustomSpinEditProperties* ActiveProperties() {
    return static_cast<TgxCustomSpinEditProperties*>(TgxCustomMaskEdit::ActiveProperties());
  }
  TgxCustomSpinEditProperties* Properties() const {
    return static_cast<TgxCustomSpinEditProperties*>(TgxCustomMaskEdit::Properties());
  }
  const Variant& InternalValue() const { return FInternalValue; }
  bool IsCustomText() const { return FIsCustomText; }
  TgxSpinEditPressedState PressedState() const { return FPressedState; }
  TgxTimer* Timer() const { return FTimer; }
  Variant Value() { return GetValue(); }

 protected:
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void FocusChanged() override;
  bool DoRefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                          bool AIsMouseEvent) override;
  void HandleTimer(TObject* Sender);
  // Runs AAction with FIsCustomTextAction set (reset afterwards, also on an exception), unless the
  // editor is focused and may not be typed into.
  template <class F> void CustomTextAction(F AAction);

  // Fields in the designed order.
  Variant FInternalValue;
  bool FIsCustomText = false;
  bool FIsCustomTextAction = false;
  TgxSpinEditPressedState FPressedState = epsNone;
  TgxTimer* FTimer = nullptr;
};

// The published spin edit.
class TgxSpinEdit : public TgxCustomSpinEdit {
  KX_CLASS(TgxSpinEdit, TgxCustomSpinEdit)
  KX_PUBLISHED(TgxSpinEdit)
 public:
  TClass GetPropertiesClass() override;
  TgxSpinEditProperties* Properties() const {
    return static_cast<TgxSpinEditProperties*>(TgxCustomSpinEdit::Properties());
  }
  // The published value: written when it is not exactly 0.
  Double GetValueProp();
  void SetValueProp(Double Value) { SetValue(Variant(Value)); }
};

// Filter rows edit numbers in a spin edit that may be typed into.
class TgxFilterSpinEditHelper : public TgxFilterMaskEditHelper {
  KX_CLASS(TgxFilterSpinEditHelper, TgxFilterMaskEditHelper)
 public:
  bool EditPropertiesHasButtons() const override { return true; }
  TClass GetFilterEditClass() const override;
  TgxFilterControlOperators GetSupportedFilterOperators(TgxCustomEditProperties* AProperties,
                                                        TgxValueTypeClass AValueTypeClass,
                                                        bool AExtendedSet = false) const override;
  void InitializeProperties(TgxCustomEditProperties* AProperties, TgxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
};

// The spin edit unit's start-up (once per process): the spin-edit properties in the edit-properties
// registry as "SpinEdit|Represents a spin editor" and the filter helper for them; the shut-down removes
// the helper.
void gxSpinEditUnitInitialize();
