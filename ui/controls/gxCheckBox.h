// The check box: a two- or three-state editor whose edit value stands for checked, unchecked or grayed
// through three configurable values (any other value shows grayed). Its mark is drawn by the check-mark
// routines (gxCheckMarks.h); the mouse, Space and the caption's accelerator toggle it.
#pragma once

#include "ui/controls/gxCheckMarks.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditViewData.h"
#include "ui/editors/gxTextEditProperties.h"

class TgxCustomCheckBox;

class TgxCheckBoxStyle : public TgxEditStyle {
  KX_CLASS(TgxCheckBoxStyle, TgxEditStyle)
 public:
  bool HasBorder() override { return false; }
};

class TgxCustomCheckBoxProperties : public TgxCustomEditProperties {
  KX_CLASS(TgxCustomCheckBoxProperties, TgxCustomEditProperties)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  bool CanValidate() override { return true; }
  TClass GetViewDataClass() const override;
  bool HasDisplayValue() override { return true; }
  bool CanCompareEditValue() override { return true; }
  TClass GetContainerClass() const override;
  TClass GetStyleClass() const override;
  TClass GetViewInfoClass() const override;
  bool CompareDisplayValues(const Variant& AEditValue1, const Variant& AEditValue2) override;
  String GetDisplayText(const Variant& AEditValue, bool AFullText = false, bool AIsInplace = true) override;
  TgxEditSpecialFeatures GetSpecialFeatures() override;
  TgxEditSupportedOperations GetSupportedOperations() override;
  bool IsActivationKey(Char AKey) override { return AKey == u' '; }
  bool IsEditValueValid(Variant& EditValue, bool AEditFocused) override;
  bool IsResetEditClass() override { return true; }
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) override;
  TAlignment DefaultAlignment() { return taLeftJustify; }

  // The state the value shows: checked, unchecked, else grayed.
  TgxCheckBoxState GetState(const Variant& AEditValue);
  // The value of a state (0, 1, 2: unchecked, checked, grayed).
  Variant GetValueOfState(TgxCheckBoxState AState) const;
  // All three at once, only when they are pairwise different and checked and unchecked are not Null.
  void SetStateValues(const Variant& AValueChecked, const Variant& AValueGrayed,
                      const Variant& AValueUnchecked);

  TAlignment Alignment() { return BaseGetAlignment()->Horz(); }
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value);
  String DisplayChecked() const { return GetDisplayCheckState(cbsChecked); }
  String DisplayGrayed() const { return GetDisplayCheckState(cbsGrayed); }
  String DisplayUnchecked() const { return GetDisplayCheckState(cbsUnchecked); }
  String GetDisplayCheckState(TgxCheckBoxState AState) const;
  bool IsDisplayCheckStateStored(TgxCheckBoxState AState) const {
    return FIsDisplayCheckStateAssigned[AState];
  }
  void SetDisplayCheckState(TgxCheckBoxState AState, const String& Value);
  bool FullFocusRect() const { return FFullFocusRect; }
  void SetFullFocusRect(bool Value);
  TBitmap* Glyph();
  TBitmap* GlyphIfAny() const { return FGlyph; }
  void SetGlyph(TBitmap* Value);
  Integer GlyphCount() const { return FGlyphCount; }
  void SetGlyphCount(Integer Value);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  TgxCheckBoxNullValueShowingStyle NullStyle() const { return FNullStyle; }
  void SetNullStyle(TgxCheckBoxNullValueShowingStyle Value);
  bool ShowEndEllipsis() const { return FShowEndEllipsis; }
  void SetShowEndEllipsis(bool Value);
  const Variant& ValueChecked() const { return FValueChecked; }
  void SetValueChecked(const Variant& Value);
  const Variant& ValueGrayed() const { return FValueGrayed; }
  void SetValueGrayed(const Variant& Value);
  const Variant& ValueUnchecked() const { return FValueUnchecked; }
  void SetValueUnchecked(const Variant& Value);

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;

 private:
  bool IsOwnerLoading() const;
  // A new checked, grayed or unchecked value: while loading, or different from all three.
  bool CanSetStateValue(const Variant& Value, bool AAllowNull) const;
  template <class T> void SetValue(T& AField, const T& Value) {
    if (AField == Value) return;
    AField = Value;
    Changed();
  }

  bool FAllowGrayed = false;
  String FDisplayCheckState[3];
  bool FFullFocusRect = false;
  TBitmap* FGlyph = nullptr;
  Integer FGlyphCount = 6;
  bool FIsDisplayCheckStateAssigned[3] = {false, false, false};
  bool FMultiLine = false;
  TgxCheckBoxNullValueShowingStyle FNullStyle = nssGrayedChecked;
  bool FShowEndEllipsis = false;
  Variant FValueChecked;
  Variant FValueGrayed;
  Variant FValueUnchecked;
};

class TgxCheckBoxProperties : public TgxCustomCheckBoxProperties {
  KX_CLASS(TgxCheckBoxProperties, TgxCustomCheckBoxProperties)
  KX_PUBLISHED(TgxCheckBoxProperties)
 public:
  void SetDisplayChecked(const String& Value) { SetDisplayCheckState(cbsChecked, Value); }
  void SetDisplayGrayed(const String& Value) { SetDisplayCheckState(cbsGrayed, Value); }
  void SetDisplayUnchecked(const String& Value) { SetDisplayCheckState(cbsUnchecked, Value); }
  bool IsDisplayCheckedStored() const { return IsDisplayCheckStateStored(cbsChecked); }
  bool IsDisplayGrayedStored() const { return IsDisplayCheckStateStored(cbsGrayed); }
  bool IsDisplayUncheckedStored() const { return IsDisplayCheckStateStored(cbsUnchecked); }
  bool HasGlyph() const { return GlyphIfAny() != nullptr; }
};

class TgxCustomCheckControlFadingHelper;

class TgxCustomCheckBoxViewInfo : public TgxCustomTextEditViewInfo {
  KX_CLASS(TgxCustomCheckBoxViewInfo, TgxCustomTextEditViewInfo)
 public:
  void Create() override;
  void Destroy() override;
  virtual TClass GetCheckControlFadingHelperClass();
  void InternalPaint(TgxCanvas* ACanvas) override;
  void Assign(TObject* Source) override;
  void Offset(Integer DX, Integer DY) override;
  void StoreLastState() override;
  using TgxCustomTextEditViewInfo::Repaint;
  // The mark is invalidated too when its look changed.
  bool Repaint(TWinControl* AControl, const TRect& AInnerEditRect, TgxCustomEditViewInfo* AViewInfo) override;

  TAlignment Alignment = taLeftJustify;
  Integer CheckBorderOffset = 0;
  TgxEditBorderStyle CheckBoxBorderStyle = ebs3D;
  TBitmap* CheckBoxGlyph = nullptr;
  Integer CheckBoxGlyphCount = 0;
  TgxEditCheckState CheckBoxLastState = ecsNormal;
  TgxCustomCheckControlFadingHelper* FadingHelper = nullptr;
  TRect CheckBoxRect;
  TSize CheckBoxSize;
  TgxEditCheckState CheckBoxState = ecsNormal;
  TRect FocusRect;
  bool HasGlyph = false;
  bool IsTextColorAssigned = false;
  TgxCheckBoxNullValueShowingStyle NullValueShowingStyle = nssGrayedChecked;
  TgxCheckBoxState State = cbsUnchecked;
};

// The mark of a check box's view info in the interaction state.
void DrawEditCheck(TgxCanvas* ACanvas, const TRect& R, TgxEditCheckState ACheckState,
                   TgxCustomCheckBoxViewInfo* AViewInfo);

// Fades the mark between its normal and hot looks when the mark's state changes.
class TgxCustomCheckControlFadingHelper : public TgxCustomEditFadingHelper {
  KX_CLASS(TgxCustomCheckControlFadingHelper, TgxCustomEditFadingHelper)
 public:
  virtual void Create(TgxCustomCheckBoxViewInfo* AViewInfo);
  bool CanFade() override;
  TgxCustomEditViewInfo* GetEditViewInfo() override;
  void Invalidate() override {}
  // Starts a fade when the mark's state changed since the last call.
  virtual void UpdateState();
  TgxEditCheckState State() const { return FState; }
  TgxCustomCheckBoxViewInfo* ViewInfo() const { return FViewInfo; }

 protected:
  TgxCustomCheckBoxViewInfo* FViewInfo = nullptr;
  TgxEditCheckState FState = ecsNormal;
};

class TgxCheckBoxFadingHelper : public TgxCustomCheckControlFadingHelper {
  KX_CLASS(TgxCheckBoxFadingHelper, TgxCustomCheckControlFadingHelper)
 public:
  void Invalidate() override;
  void GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) override;

 private:
  TgxBitmap* PrepareFadingImage(TgxEditCheckState AState);
};

class TgxCustomCheckBoxViewData : public TgxCustomEditViewData {
  KX_CLASS(TgxCustomCheckBoxViewData, TgxCustomEditViewData)
 public:
  void Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                 TShiftState Shift, TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void EditValueToDrawValue(const Variant& AEditValue, TgxCustomEditViewInfo* AViewInfo) override;
  TgxContainerBorderStyle GetBorderStyle() override { return cbsNone; }
  TSize GetEditContentSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                           const TgxEditSizeProperties& AEditSizeProperties,
                           TgxEditValidateInfo* AErrorData = nullptr) override;
  TSize InternalGetEditConstantPartSize(TgxCanvas* ACanvas, bool AIsInplace,
                                        const TgxEditSizeProperties& AEditSizeProperties,
                                        TSize& MinContentSize, TgxCustomEditViewInfo* AViewInfo) override;
  virtual Integer GetDrawTextFlags(bool ADraw);
  virtual Integer GetTextGap() { return 3; }
  virtual TgxEditCheckState CalculateCheckBoxState(TgxCustomCheckBoxViewInfo* AViewInfo, const TPoint& P,
                                                   TgxMouseButton Button, TShiftState Shift);
  virtual Integer GetContentOffset() { return IsInplace() ? 1 : 2; }

  TgxCustomCheckBoxProperties* Properties() const {
    return static_cast<TgxCustomCheckBoxProperties*>(TgxCustomEditViewData::Properties());
  }
};

class TgxCustomCheckBox;

// The link of a check box to an action: the action's Checked becomes the box's without OnClick or change
// events while the box shows it.
class TgxCheckBoxActionLink : public TControlActionLink {
  KX_CLASS(TgxCheckBoxActionLink, TControlActionLink)
 public:
  bool IsCheckedLinked() override;
  void SetChecked(bool Value) override;

 protected:
  TgxCustomCheckBox* CheckBox() const;
};

class TgxCustomCheckBox : public TgxCustomEdit {
  KX_CLASS(TgxCustomCheckBox, TgxCustomEdit)
  KX_MESSAGE_MAP
 public:
  // The state read while loading is applied once everything is read, without events; a box read without
  // a state is unchecked.
  void Loaded() override;
  void Initialize() override;
  TClass GetPropertiesClass() override;
  void InternalSetEditValue(const Variant& Value, bool AValidateEditValue) override;
  void PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool AEditFocused) override;
  void DoProcessEventsOnViewInfoChanging() override;
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void DoEditKeyPress(Char& Key) override;
  void DoEditKeyUp(Word& Key, TShiftState Shift) override;
  TgxEditStateColorKind GetEditStateColorKind() override;
  bool DefaultParentColor() override { return true; }
  bool CanAutoWidth() override;
  bool CanAutoHeight() override;
  void AcceleratorClick() override { Toggle(); }
  // A native box on a parent background shows the parent's themed background.
  bool IsNativeBackground() override;
  void PropertiesChanged(TObject* Sender) override;

  // The user's toggle: checked to unchecked, grayed to checked, unchecked to grayed (AllowGrayed) or checked.
  virtual void Toggle();

  TgxCheckBoxState State();
  void SetState(TgxCheckBoxState Value);
  // Not filed while the linked action supplies it.
  bool IsStateStored() const { return !ActionLink() || !ActionLink()->IsCheckedLinked(); }
  bool Checked() { return State() == cbsChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbsChecked : cbsUnchecked); }
  bool IsCheckPressed() const { return FIsCheckPressed; }

  TgxCustomCheckBoxProperties* ActiveProperties() {
    return static_cast<TgxCustomCheckBoxProperties*>(TgxCustomEdit::ActiveProperties());
  }
  TgxCustomCheckBoxProperties* Properties() const {
    return static_cast<TgxCustomCheckBoxProperties*>(TgxCustomEdit::Properties());
  }
  TgxCustomCheckBoxViewInfo* ViewInfo() const {
    return static_cast<TgxCustomCheckBoxViewInfo*>(TgxCustomEdit::ViewInfo());
  }

 protected:
  void DoExit() override;
  // The caption's accelerator focuses the box and, once it has the focus, toggles it.
  void CMDialogChar(TMessage& Message);
  TClass GetActionLinkClass() override { return TgxCheckBoxActionLink::StaticClass(); }
  void ActionChange(TObject* Sender, bool CheckDefaults) override;

 private:
  friend class TgxCheckBoxActionLink;
  // Sets the state with clicks and change events locked; the collected changes are dropped.
  void SetCheckedQuietly(bool Value);
  bool FIsCheckPressed = false;
  bool FIsLoaded = false;
  bool FIsLoadingStateAssigned = false;
  TgxCheckBoxState FLoadingState = cbsUnchecked;
};

class TgxCheckBox : public TgxCustomCheckBox {
  KX_CLASS(TgxCheckBox, TgxCustomCheckBox)
  KX_PUBLISHED(TgxCheckBox)
 public:
  TgxCheckBoxProperties* Properties() const {
    return static_cast<TgxCheckBoxProperties*>(TgxCustomCheckBox::Properties());
  }
};

// Filter rows choose a check box's value from a fixed list of two items: the checked and the unchecked
// display texts (item 0 stands for the checked value, item 1 for the unchecked one, no item for Null).
class TgxFilterCheckBoxHelper : public TgxFilterComboBoxHelper {
  KX_CLASS(TgxFilterCheckBoxHelper, TgxFilterComboBoxHelper)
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

// The check box unit's start-up (the properties class in the edit-properties registry, its filter helper)
// and shut-down.
void gxCheckBoxUnitInitialize();
void gxCheckBoxUnitFinalize();
