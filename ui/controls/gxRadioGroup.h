// The radio button and the radio group. The radio button is the platform's radio button drawn by the
// look-and-feel's painters (owner-drawn), with hot tracking and a fade between its normal and hot circles.
// The radio group is a button group whose items become radio buttons: its edit value is the checked
// item's value (the item's Value, else its caption, else its index) and ItemIndex the checked item.
#pragma once

#include "platform/forms/StdCtrlsRadioButton.h"
#include "ui/controls/gxButtonGroup.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxFilterEditHelpers.h"
#include "ui/foundation/basecontrol/kxFading.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/skins/gxLookAndFeels.h"

enum TgxRadioButtonState { rbsDisabled, rbsHot, rbsNormal, rbsPressed };

class TgxRadioButton : public TRadioButton, public IkxFadingObject, public IgxMouseTrackingCaller2 {
  KX_CLASS(TgxRadioButton, TRadioButton)
  KX_MESSAGE_MAP
  KX_PUBLISHED(TgxRadioButton)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // --- introduced virtual operations, in slot order
  virtual void CheckStartFading(TgxRadioButtonState APrevState, TgxRadioButtonState AState);
  virtual void CorrectTextRect(TRect& R, bool ANativeStyle);
  virtual void DoShowPopupMenu(const TPoint& P);
  virtual bool IsInplace() { return false; }
  virtual bool IsNativeBackground();
  virtual bool IsNativeStyle();
  virtual bool IsTransparent() { return FTransparent; }
  virtual bool IsTransparentBackground() { return IsTransparent(); }
  virtual void LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues);
  virtual void UpdateState(TMouseButton Button, TShiftState Shift, const TPoint& P);
  virtual bool NeedDoubleBuffered();
  virtual void Draw(TgxCanvas* ACanvas, bool AFocusOnly);
  virtual void DrawBackground(TgxCanvas* ACanvas);
  virtual void DrawCaption(TgxCanvas* ACanvas);
  virtual void DrawRadioButton(TgxCanvas* ACanvas, const TRect& R);
  virtual void Paint(bool AFocusOnly);
  virtual void PrepareBackground(TgxCanvas* ACanvas);
  // Sets the check without reporting to a group.
  virtual void InternalSetChecked(bool Value) { SetChecked(Value); }

  // Checking unchecks the platform radio buttons of the same parent and the suite's of the same group index.
  void SetChecked(bool Value) override;
  // The painter for the circle: the look-and-feel's, the native one for buttons when it is there.
  TgxCustomLookAndFeelPainter* Painter();
  TRect ButtonRect();
  TRect TextRect();
  TgxRadioButtonState State() const { return FState; }
  Integer Column() const { return FColumn; }
  void SetColumn(Integer Value) { FColumn = Value; }
  Integer Row() const { return FRow; }
  void SetRow(Integer Value) { FRow = Value; }
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value) { FGroupIndex = Value; }
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TgxLookAndFeel* Value) { FLookAndFeel->Assign(Value); }
  bool ShowEndEllipsis() const { return FShowEndEllipsis; }
  void SetShowEndEllipsis(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TgxCanvas* gxCanvas() const { return FCanvas; }

  // --- fading and mouse tracking
  bool CanFade() override;
  void DrawFadeImage() override;
  void GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) override;
  void MouseLeave() override;
  bool PtInCaller(const TPoint& P) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  bool GetChecked() override { return FChecked; }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseEnter() override;
  void DoEnter() override;
  void CNDrawItem(TMessage& Message);
  void CNMeasureItem(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void BMSetCheck(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void SetState(TgxRadioButtonState Value);
  // The state for the cursor's place and the keys now.
  void UpdateStateFromCursor();
  TColor GetTextColor();
  // The caption's text flags: word wrap, end ellipsis or one line.
  Integer GetDrawTextFlags();

  TgxCanvas* FCanvas = nullptr;
  bool FChecked = false;
  Integer FColumn = 0;
  TControlCanvas* FControlCanvas = nullptr;
  Integer FGroupIndex = 0;
  TgxLookAndFeel* FLookAndFeel = nullptr;
  Integer FRow = 0;
  bool FShowEndEllipsis = false;
  TgxRadioButtonState FState = rbsNormal;
  bool FTransparent = false;
  bool FIsPainting = false;
  bool FTracking = false;
};

class TgxRadioGroupItem : public TgxButtonGroupItem {
  KX_CLASS(TgxRadioGroupItem, TgxButtonGroupItem)
  KX_PUBLISHED(TgxRadioGroupItem)
 public:
  void Assign(TPersistent* Source) override;
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& Value);
  bool IsValueStored() const { return !VarIsNull(FValue); }

 private:
  Variant FValue = Null();
};

class TgxRadioGroupItems : public TgxButtonGroupItems {
  KX_CLASS(TgxRadioGroupItems, TgxButtonGroupItems)
 public:
  TgxRadioGroupItem* Items(Integer AIndex) const { return static_cast<TgxRadioGroupItem*>(GetItem(AIndex)); }
};

class TgxCustomRadioGroupProperties : public TgxCustomButtonGroupProperties {
  KX_CLASS(TgxCustomRadioGroupProperties, TgxCustomButtonGroupProperties)
 public:
  void Create(TPersistent* AOwner) override;
  TClass GetContainerClass() const override;
  TClass GetViewDataClass() const override;
  TClass GetViewInfoClass() const override;
  TgxButtonGroupItems* CreateItems() override;
  Integer GetColumnCount() override;
  bool CompareDisplayValues(const Variant& AEditValue1, const Variant& AEditValue2) override;
  String GetDisplayText(const Variant& AEditValue, bool AFullText = false, bool AIsInplace = true) override;
  TgxEditSupportedOperations GetSupportedOperations() override;
  bool IsResetEditClass() override { return true; }
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) override;

  // -1: DefaultValue; else the item's Value, its caption when that is Null, its index when both are empty.
  Variant GetButtonValue(Integer AIndex);
  // The first item whose button value equals AValue, else -1.
  Integer GetRadioGroupItemIndex(const Variant& AValue);

  String DefaultCaption() const;
  void SetDefaultCaption(const String& Value);
  bool IsDefaultCaptionStored() const;
  const Variant& DefaultValue() const { return FDefaultValue; }
  void SetDefaultValue(const Variant& Value);
  bool IsDefaultValueStored() const { return !VarIsNull(FDefaultValue); }
  TgxRadioGroupItems* Items() const {
    return static_cast<TgxRadioGroupItems*>(TgxCustomButtonGroupProperties::Items());
  }

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;

 private:
  String FDefaultCaption;
  bool FIsDefaultCaptionAssigned = false;
  Variant FDefaultValue = Null();
};

class TgxRadioGroupProperties : public TgxCustomRadioGroupProperties {
  KX_CLASS(TgxRadioGroupProperties, TgxCustomRadioGroupProperties)
  KX_PUBLISHED(TgxRadioGroupProperties)
};

class TgxCustomRadioGroupViewInfo : public TgxButtonGroupViewInfo {
  KX_CLASS(TgxCustomRadioGroupViewInfo, TgxButtonGroupViewInfo)
 public:
  void DrawButtonCaption(TgxCanvas* ACanvas, TgxGroupBoxButtonViewInfo* AButton,
                         const TRect& AGlyphRect) override;
  void DrawButtonGlyph(TgxCanvas* ACanvas, TgxGroupBoxButtonViewInfo* AButton,
                       const TRect& AGlyphRect) override;
  bool IsButtonGlypthTransparent(TgxGroupBoxButtonViewInfo* AButton) override;
  TClass GetButtonViewInfoClass() override;
  void Assign(TObject* Source) override;

  Integer ItemIndex = -1;
};

class TgxRadioGroupButtonViewInfo : public TgxButtonGroupButtonViewInfo {
  KX_CLASS(TgxRadioGroupButtonViewInfo, TgxButtonGroupButtonViewInfo)
};

class TgxCustomRadioGroupViewData : public TgxButtonGroupViewData {
  KX_CLASS(TgxCustomRadioGroupViewData, TgxButtonGroupViewData)
 public:
  void Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                 TShiftState Shift, TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void EditValueToDrawValue(const Variant& AEditValue, TgxCustomEditViewInfo* AViewInfo) override;
  void GetEditMetrics(bool AAutoHeight, TgxCanvas* ACanvas, TgxEditMetrics& AMetrics) override;
  void CalculateButtonNativePart(TgxGroupBoxButtonViewInfo* AButton) override;
  TgxCustomRadioGroupProperties* Properties() const {
    return static_cast<TgxCustomRadioGroupProperties*>(TgxButtonGroupViewData::Properties());
  }
  TgxCustomRadioGroupViewInfo* FInfo = nullptr;
};

class TgxCustomRadioGroup;

class TgxCustomRadioGroupButton : public TgxRadioButton {
  KX_CLASS(TgxCustomRadioGroupButton, TgxRadioButton)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  bool IsInplace() override { return true; }
  bool IsNativeBackground() override;
  bool IsNativeStyle() override;
  bool IsTransparent() override;
  void SetChecked(bool Value) override;
  void InternalSetChecked(bool Value) override;
  // The group's own painting under the button, shifted by the button's place.
  void PrepareBackground(TgxCanvas* ACanvas) override;
  void DrawBackground(TgxCanvas*) override {}
  TgxCustomRadioGroup* RadioGroup() const { return FRadioGroup; }

 protected:
  void DoEnter() override;
  void DoExit() override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void CNCommand(TMessage& Message);
  // The arrows stay with the group, which moves between its buttons by columns.
  void WMGetDlgCode(TMessage& Message);

 private:
  TgxCustomRadioGroup* FRadioGroup = nullptr;
  bool FFocusingByMouse = false;
  bool FInternalSettingChecked = false;
  bool FIsClickLocked = false;
};

class TgxCustomRadioGroup : public TgxCustomButtonGroup {
  KX_CLASS(TgxCustomRadioGroup, TgxCustomButtonGroup)
 public:
  void Initialize() override;
  TClass GetPropertiesClass() override;
  TWinControl* GetButtonInstance() override;
  void UpdateButtons() override;
  void ArrangeButtons() override;
  void SynchronizeButtonsStyle() override;
  void PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool AEditFocused) override;
  // Every edit value goes through SetInternalValues, so the checked button follows it.
  void InternalSetEditValue(const Variant& Value, bool AValidateEditValue) override;
  void Clear() override;
  void SetFocus() override;
  bool IsContainerFocused() override;

  // The checked item's index (while loading, the index read).
  Integer ItemIndex();
  // Clamped to -1 .. count - 1.
  void SetItemIndex(Integer Value);
  // A button reports that the user checked it.
  void ButtonChecked(TgxCustomRadioGroupButton* AButton);
  // The edit value, then the checked button that shows it.
  void SetInternalValues(const Variant& AEditValue, bool AValidateEditValue, bool AFromButton);
  TgxCustomRadioGroupButton* Buttons(Integer AIndex) const {
    return static_cast<TgxCustomRadioGroupButton*>(FButtons[static_cast<size_t>(AIndex)]);
  }
  bool IsButtonNativeStyle() { return TgxButtonGroupViewData::IsButtonNativeStyle(Style()->LookAndFeel()); }
  TgxCustomRadioGroupProperties* ActiveProperties() {
    return static_cast<TgxCustomRadioGroupProperties*>(TgxCustomEdit::ActiveProperties());
  }
  TgxCustomRadioGroupProperties* Properties() const {
    return static_cast<TgxCustomRadioGroupProperties*>(TgxCustomEdit::Properties());
  }
  TgxCustomRadioGroupViewInfo* ViewInfo() const {
    return static_cast<TgxCustomRadioGroupViewInfo*>(TgxCustomEdit::ViewInfo());
  }

 protected:
  void Loaded() override;
  void GetTabOrderList(TList* List) override;
  void UpdateValues();

 private:
  Integer CheckedIndex();
  Integer FLoadedItemIndex = -1;
};

class TgxRadioGroup : public TgxCustomRadioGroup {
  KX_CLASS(TgxRadioGroup, TgxCustomRadioGroup)
  KX_PUBLISHED(TgxRadioGroup)
 public:
  TgxRadioGroupProperties* Properties() const {
    return static_cast<TgxRadioGroupProperties*>(TgxCustomRadioGroup::Properties());
  }
};

// Filter rows choose a radio group's value from a fixed list of the item captions.
class TgxFilterRadioGroupHelper : public TgxFilterComboBoxHelper {
  KX_CLASS(TgxFilterRadioGroupHelper, TgxFilterComboBoxHelper)
 public:
  void GetFilterValue(TgxCustomEdit* AEdit, TgxCustomEditProperties* AEditProperties, Variant& AValue,
                      Variant& ADisplayValue) const override;
  TgxFilterControlOperators GetSupportedFilterOperators(TgxCustomEditProperties* AProperties,
                                                        TgxValueTypeClass AValueTypeClass,
                                                        bool AExtendedSet = false) const override;
  void InitializeProperties(TgxCustomEditProperties* AProperties, TgxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
  void SetFilterValue(TgxCustomEdit* AEdit, TgxCustomEditProperties* AEditProperties,
                      const Variant& AValue) const override;
  bool UseDisplayValue() const override { return true; }
};

// The unit's start-up (the properties class in the edit-properties registry, its filter helper) and
// shut-down.
void gxRadioGroupUnitInitialize();
void gxRadioGroupUnitFinalize();
