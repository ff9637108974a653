// The label: static text built as an editor of the editor framework. Beyond plain text it offers
// alignment, word wrap, an end ellipsis, an accelerator character that focuses a companion control, text
// at any angle, raised, lowered and outlined text, depth effects in eight directions, letters filled with
// a bitmap and a separator line beside the text.
//
// The plain label (no angle, no effect, no line) is drawn straight onto the canvas; labels with effects
// that are not transparent, and in-place labels, are composed in a bitmap that is redrawn only when it is
// dirty.
#pragma once

#include "platform/forms/Graphics.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxTextEditProperties.h"

enum TgxLabelEffect { gxleNormal, gxleFun, gxleExtrude, gxleCool };
enum TgxLabelStyle { gxlsNormal, gxlsRaised, gxlsLowered, gxlsOutLine };
// The side toward which the depth effect extends.
enum TgxLabelOrientation {
  gxoLeft,
  gxoRight,
  gxoTop,
  gxoBottom,
  gxoLeftTop,
  gxoLeftBottom,
  gxoRightTop,
  gxoRightBottom
};
enum TgxLabelLineAlignment { gxllaTop, gxllaCenter, gxllaBottom };
enum TkxOrientation { orHorizontal, orVertical };

extern const Integer gxShowAccelCharArray[2];
extern const Integer gxShowEndEllipsisArray[2];
extern const Integer gxWordWrapArray[2];
// The offset of the raised and lowered styles, by whether the font has 12 points or more.
extern const Integer LabelStyleOffsetsMap[2];
// The direction the text steps away from a line, by the line's alignment.
extern const Integer SignsMap[3];
// The line's orientation by whether the text is turned.
extern const TkxOrientation LineOrientationMap[2];

// ---------------------------------------------------------------------------------------------------
// The separator line

class TgxLabelLineOptions : public TPersistent {
  KX_CLASS(TgxLabelLineOptions, TPersistent)
  KX_PUBLISHED(TgxLabelLineOptions)
 public:
  void Assign(TPersistent* Source) override;
  virtual void Changed();
  virtual void Create();

  TgxLabelLineAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TgxLabelLineAlignment Value);
  TColor InnerColor() const { return FInnerColor; }
  void SetInnerColor(TColor Value);
  TColor OuterColor() const { return FOuterColor; }
  void SetOuterColor(TColor Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TNotifyEvent OnChanged;

 private:
  TgxLabelLineAlignment FAlignment = gxllaCenter;
  TColor FInnerColor = clDefault;
  TColor FOuterColor = clDefault;
  bool FVisible = false;
};

// ---------------------------------------------------------------------------------------------------
// Style, view info, view data

class TgxLabelEditStyle : public TgxEditStyle {
  KX_CLASS(TgxLabelEditStyle, TgxEditStyle)
 public:
  TgxContainerBorderStyle DefaultBorderStyle() override;
  bool DefaultHotTrack() override { return false; }
};

class TgxCustomLabelProperties;

class TgxCustomLabelViewInfo : public TgxCustomTextEditViewInfo {
  KX_CLASS(TgxCustomLabelViewInfo, TgxCustomTextEditViewInfo)
 public:
  void SetBackgroundColor(TColor Value) override;
  void Create() override;
  void Destroy() override;
  void Offset(Integer DX, Integer DY) override;
  void InternalPaint(TgxCanvas* ACanvas) override;
  virtual void InternalDrawBackground(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawLabel(TgxCanvas* ACanvas);

  // Whether depth copies are drawn.
  bool HasEffects() const { return FLabelEffect != gxleNormal && FDepth != 0; }
  bool IsDrawBitmapDirty() const { return FIsDrawBitmapDirty; }
  // None until the first buffered paint.
  TgxBitmap* DrawBitmap() const { return FDrawBitmap; }
  const TRect& LabelTextRect() const { return FLabelTextRect; }
  const TRect& LineRect() const { return FLineRect; }
  Integer LabelStyleOffset() const { return FLabelStyleOffset; }
  const TSize& DepthDeltaSize() const { return FDepthDeltaSize; }

  TRect DrawTextOffsets;
  TRect FocusRect;
  bool HasGlyph = false;
  TPoint LeftTop;
  bool ShowAccelChar = true;

 protected:
  friend class TgxCustomLabelViewData;
  void InternalDrawLabel(TgxCanvas* ACanvas, const TRect& AClientRect, const TRect& ATextRect,
                         const TRect& ALineRect);
  void GetTextDrawingParameters(TgxCanvas* ACanvas, Integer ARealAngle, const TRect& ATextRect, TPoint& P,
                                TSize& AStep);
  TPoint CalcRotatedTextPos(TgxCanvas* ACanvas, Integer AAngle, const TRect& ATextRect);
  void DrawActualText(TgxCanvas* ACanvas, const TRect& R, const TPoint& P, bool ARotated);
  void DrawFilledText(TgxCanvas* ACanvas, const TRect& R, const TPoint& P, bool ARotated, bool AIsTrueType);
  void DrawLabelEffect(TgxCanvas* ACanvas, const TRect& R, TPoint& P, const TSize& AStep, bool ARotated);
  void DrawConventionalizedText(TgxCanvas* ACanvas, const TRect& R, const TPoint& P, bool ARotated,
                                bool AIsTrueType);
  void DrawLabelLine(TgxCanvas* ACanvas, const TRect& ATextRect, const TRect& ALineRect);
  // Outlines the text's glyphs into the canvas's path.
  void TextToPath(TgxCanvas* ACanvas, const TRect& R, const TPoint& P, bool ARotated);
  bool InplacePositionChanged(TgxCanvas* ACanvas);
  bool IsLargeFont() const;
  String DrawnText() const;

  // A copy of the properties' alignment.
  TAlignment FAlignmentHorz = gxEditDefaultHorzAlignment;
  TgxEditVertAlignment FAlignmentVert = gxEditDefaultVertAlignment;
  Integer FAngle = 0;
  Word FDepth = 0;
  TSize FDepthDeltaSize;
  TgxBitmap* FDrawBitmap = nullptr;
  TBitmap* FGlyph = nullptr;
  TgxLabelEffect FLabelEffect = gxleNormal;
  TgxLabelStyle FLabelStyle = gxlsNormal;
  Integer FLabelStyleOffset = 0;
  TRect FLabelTextRect;
  TColor FLineInnerColor = clDefault;
  TkxOrientation FLineOrientation = orHorizontal;
  TColor FLineOuterColor = clDefault;
  TRect FLineRect;
  TgxLabelOrientation FOrientation = gxoRightBottom;
  Integer FPenWidth = 1;
  TColor FShadowedColor = clGrayText;
  bool FWordWrap = false;
  TPoint FInplaceOffset{32000, 32000};
  bool FIsDrawBitmapDirty = true;
  TPoint FWindowOrg;
};

class TgxCustomLabelViewData : public TgxCustomEditViewData {
  KX_CLASS(TgxCustomLabelViewData, TgxCustomEditViewData)
 public:
  TgxEditPaintOptions CalculatePaintOptions() override;
  String InternalEditValueToDisplayText(const Variant& AEditValue) override;
  void Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                 TShiftState Shift, TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void EditValueToDrawValue(const Variant& AEditValue, TgxCustomEditViewInfo* AViewInfo) override;
  TSize GetEditContentSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                           const TgxEditSizeProperties& AEditSizeProperties,
                           TgxEditValidateInfo* AErrorData = nullptr) override;
  virtual Integer CalculateLabelStyleOffset(TgxCanvas* ACanvas);
  virtual TRect CalculateLineRect(TgxCustomLabelViewInfo* AViewInfo, const TRect& AClientRect,
                                  const TRect& ATextRect, Integer AAngle);
  virtual TRect CalculateTextRect(TgxCanvas* ACanvas, const TRect& ABounds, const String& AText,
                                  Integer AAngle);
  virtual TSize CalculateTextSize(TgxCanvas* ACanvas, const TRect& ARect, const String& AText,
                                  bool ASecondPass);
  virtual Integer GetDrawTextFlags();
  virtual Integer GetLineHeight();
  virtual bool IsLineVisible(Integer AAngle);

  TgxCustomLabelProperties* Properties() const {
    return reinterpret_cast<TgxCustomLabelProperties*>(FProperties);
  }

 protected:
  // The text measured and drawn: the view info's, or the edit value's without an editor; an empty text
  // counts as one space.
  String DisplayText(TgxCustomLabelViewInfo* AViewInfo);
  // The canvas font from the style's visible font with the angle; the angle actually drawn.
  Integer PrepareFont(TgxCanvas* ACanvas);

  Integer FRealAngle = 0;
  Integer FLabelStyleOffset = 0;
  TSize FDepthDeltaSize;
};

// ---------------------------------------------------------------------------------------------------
// Properties

class TgxCustomLabelProperties : public TgxCustomEditProperties {
  KX_CLASS(TgxCustomLabelProperties, TgxCustomEditProperties)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  TgxEditDisplayFormatOptions GetDisplayFormatOptions() override { return {}; }
  TClass GetViewDataClass() const override;
  bool HasDisplayValue() override { return true; }
  bool CanCompareEditValue() override { return true; }
  TClass GetContainerClass() const override;
  TClass GetStyleClass() const override;
  TClass GetViewInfoClass() const override;
  String GetDisplayText(const Variant& AEditValue, bool AFullText = false, bool AIsInplace = true) override;
  TgxEditSupportedOperations GetSupportedOperations() override;
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) override;
  TgxDataEditValueSource GetEditValueSource(bool) override { return evsText; }
  // The size the depth effect adds.
  virtual TSize CalculateDepthDelta();

  bool HasEffects() const { return FLabelEffect != gxleNormal && FDepth != 0; }
  TgxEditAlignment* Alignment() { return BaseGetAlignment(); }
  void SetAlignment(TgxEditAlignment* Value) { BaseSetAlignment(Value); }
  Integer Angle() const { return FAngle; }
  void SetAngle(Integer Value) { SetValue(FAngle, Value); }
  Word Depth() const { return FDepth; }
  void SetDepth(Word Value) { SetValue(FDepth, Value); }
  // Made empty on first use; its changes reach the properties' change handler.
  TBitmap* Glyph();
  bool HasGlyph() const { return FGlyph && !FGlyph->Empty(); }
  TBitmap* GlyphIfAny() const { return FGlyph; }
  // Copies the picture; nil frees it.
  void SetGlyph(TBitmap* Value);
  TgxLabelEffect LabelEffect() const { return FLabelEffect; }
  void SetLabelEffect(TgxLabelEffect Value) { SetValue(FLabelEffect, Value); }
  TgxLabelStyle LabelStyle() const { return FLabelStyle; }
  void SetLabelStyle(TgxLabelStyle Value) { SetValue(FLabelStyle, Value); }
  // Made on first use; its changes reach the properties' change handler.
  TgxLabelLineOptions* LineOptions();
  // The options to lay out and draw with: the made ones, else the defaults every label shares.
  const TgxLabelLineOptions* ShownLineOptions() const;
  bool HasLineOptions() const { return FLineOptions != nullptr; }
  void SetLineOptions(TgxLabelLineOptions* Value);
  TgxLabelOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TgxLabelOrientation Value) { SetValue(FOrientation, Value); }
  Integer PenWidth() const { return FPenWidth; }
  void SetPenWidth(Integer Value) { SetValue(FPenWidth, Value); }
  TColor ShadowedColor() const { return FShadowedColor; }
  void SetShadowedColor(TColor Value) { SetValue(FShadowedColor, Value); }
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value) { SetValue(FShowAccelChar, Value); }
  bool ShowEndEllipsis() const { return FShowEndEllipsis; }
  void SetShowEndEllipsis(bool Value) { SetValue(FShowEndEllipsis, Value); }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value) { SetValue(FWordWrap, Value); }

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;
  template <class T> void SetValue(T& AField, T Value) {
    if (AField == Value) return;
    AField = Value;
    Changed();
  }

  Integer FAngle = 0;
  Word FDepth = 0;
  TBitmap* FGlyph = nullptr;
  TgxLabelEffect FLabelEffect = gxleNormal;
  TgxLabelStyle FLabelStyle = gxlsNormal;
  TgxLabelLineOptions* FLineOptions = nullptr;
  TgxLabelOrientation FOrientation = gxoRightBottom;
  Integer FPenWidth = 1;
  TColor FShadowedColor = clGrayText;
  bool FShowAccelChar = true;
  bool FShowEndEllipsis = false;
  bool FWordWrap = false;
};

class TgxLabelProperties : public TgxCustomLabelProperties {
  KX_CLASS(TgxLabelProperties, TgxCustomLabelProperties)
  KX_PUBLISHED(TgxLabelProperties)
};

// ---------------------------------------------------------------------------------------------------
// The control

class TgxCustomLabel : public TgxCustomEdit {
  KX_CLASS(TgxCustomLabel, TgxCustomEdit)
  KX_MESSAGE_MAP
 public:
  void Loaded() override;
  bool CanFocusOnClick() override;
  bool DefaultParentColor() override { return true; }
  TgxEditStateColorKind GetEditStateColorKind() override;
  void DoAutoSizeChanged() override;
  void Initialize() override;
  void InternalSetEditValue(const Variant& Value, bool AValidateEditValue) override;
  bool CanAutoHeight() override;
  bool CanAutoWidth() override { return true; }
  bool UseAnchorX() override;
  bool UseAnchorY() override;
  void PropertiesChanged(TObject* Sender) override;
  void SetInternalDisplayValue(const Variant& Value) override;
  bool FadingCanFadeBackground() override { return false; }
  TClass GetPropertiesClass() override;
  Integer GetTextBaseLine() override;
  bool HasTextBaseLine() override;
  bool CanFocus() override;

  TgxCustomLabelProperties* ActiveProperties() {
    return static_cast<TgxCustomLabelProperties*>(TgxCustomEdit::ActiveProperties());
  }
  TgxCustomLabelProperties* Properties() const {
    return static_cast<TgxCustomLabelProperties*>(TgxCustomEdit::Properties());
  }
  void SetProperties(TgxCustomLabelProperties* Value) { Properties()->Assign(Value); }
  TgxLabelEditStyle* Style() const { return static_cast<TgxLabelEditStyle*>(TgxCustomEdit::Style()); }
  void SetStyle(TgxLabelEditStyle* Value) { TgxCustomEdit::SetStyle(Value); }
  TgxCustomLabelViewInfo* ViewInfo() const {
    return static_cast<TgxCustomLabelViewInfo*>(TgxCustomEdit::ViewInfo());
  }
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CMTextChanged(TMessage& Message);
  void CMDialogChar(TMessage& Message);

  TWinControl* FFocusControl = nullptr;
  bool FLockCaption = false;
};

class TgxLabel : public TgxCustomLabel {
  KX_CLASS(TgxLabel, TgxCustomLabel)
  KX_PUBLISHED(TgxLabel)
};

// The label unit's start-up (the properties class in the edit-properties registry) and shut-down.
void gxLabelUnitInitialize();
void gxLabelUnitFinalize();
