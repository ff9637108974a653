// The group box: a container that frames its children and shows a caption in one of thirteen places, or,
// with its panel style on, a plain panel with the caption inside. It paints classically (a frame through
// the look-and-feel's painters), natively (the button theme's group box), or through a skin painter, whose
// caption may live in the window's non-client area. Descendants may show a check box beside the caption.
#pragma once

#include "ui/controls/gxCheckMarks.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditViewData.h"
#include "ui/editors/gxTextEditProperties.h"

enum TgxCaptionAlignment {
  alTopLeft,
  alTopCenter,
  alTopRight,
  alBottomLeft,
  alBottomCenter,
  alBottomRight,
  alLeftTop,
  alLeftCenter,
  alLeftBottom,
  alRightTop,
  alRightCenter,
  alRightBottom,
  alCenterCenter
};

enum TgxPanelOffice11BackgroundKind { pobkGradient, pobkOffice11Color, pobkStyleColor };

// The caption's side: top, bottom, left or right by groups of three, centre for alCenterCenter.
TgxGroupBoxCaptionPosition gxGroupBoxAlignmentToGroupBoxCaptionPosition(TgxCaptionAlignment AAlignment);

// Whether the skinned caption may live in the window's non-client area (True).
extern bool gxGroupBox_SupportNonClientArea;

class TgxCustomGroupBox;

class TgxPanelStyle : public TPersistent {
  KX_CLASS(TgxPanelStyle, TPersistent)
  KX_PUBLISHED(TgxPanelStyle)
 public:
  virtual void Create(TgxCustomGroupBox* AOwner);
  // From another panel style: Active, CaptionIndent, WordWrap and OfficeBackgroundKind (not BorderWidth).
  void Assign(TPersistent* Source) override;

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer Value);
  Integer CaptionIndent() const { return FCaptionIndent; }
  // Below 2 becomes 2.
  void SetCaptionIndent(Integer Value);
  TgxPanelOffice11BackgroundKind OfficeBackgroundKind() const { return FOfficeBackgroundKind; }
  void SetOfficeBackgroundKind(TgxPanelOffice11BackgroundKind Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  TgxCustomGroupBox* Edit() const { return FEdit; }

 protected:
  TPersistent* GetOwner() const override;
  void Update();

 private:
  bool FActive = false;
  Integer FBorderWidth = 0;
  Integer FCaptionIndent = 2;
  TgxCustomGroupBox* FEdit = nullptr;
  TgxPanelOffice11BackgroundKind FOfficeBackgroundKind = pobkOffice11Color;
  bool FWordWrap = false;
};

class TgxCustomGroupBoxProperties : public TgxCustomEditProperties {
  KX_CLASS(TgxCustomGroupBoxProperties, TgxCustomEditProperties)
 public:
  bool CanCompareEditValue() override { return true; }
  bool HasDisplayValue() override { return true; }
  TClass GetContainerClass() const override;
  TClass GetViewDataClass() const override;
  TClass GetViewInfoClass() const override;
};

class TgxGroupBoxViewInfo : public TgxCustomTextEditViewInfo {
  KX_CLASS(TgxGroupBoxViewInfo, TgxCustomTextEditViewInfo)
 public:
  virtual void DrawCaption(TgxCanvas* ACanvas);
  void InternalPaint(TgxCanvas* ACanvas) override;
  void Offset(Integer DX, Integer DY) override;
  TgxCustomGroupBox* GroupBox() const;
  TgxGroupBoxCaptionPosition CaptionPosition() const {
    return gxGroupBoxAlignmentToGroupBoxCaptionPosition(CaptionAlignment);
  }
  bool IsVerticalCaption() const;

  bool FCheckBoxVisible = false;
  TgxCheckBoxState FCheckBoxCheckState = cbsUnchecked;
  TgxEditCheckState FCheckBoxViewState = ecsNormal;
  bool FCheckPressed = false;
  TRect FCheckBoxRect;
  TRect FFocusRect;
  TRect FMouseFocusingRect;
  // Where the button glyphs of descendants sit: 1 at the left, else at the right.
  Integer Alignment = 1;
  TRect CaptionRect;

  // The calculated look.
  TgxCaptionAlignment CaptionAlignment = alTopLeft;
  TFont* CaptionFont = nullptr;
  Cardinal CaptionFlags = 0;
  TColor CaptionTextColor = clDefault;
  // The skin's depth of the caption on its side (one side set), and whether it lies outside the client.
  TRect CaptionRectIndent;
  bool CaptionInNonClientArea = false;
  TgxEditBorderStyle EditBorderStyle = ebs3D;
  bool Ctl3D = true;
  TRect FrameBounds;
  TRect PanelBounds;
  bool IsPanel = false;
  bool HasShadow = false;
  TgxLookAndFeelKind LookAndFeelKind = lfStandard;
  TgxPanelOffice11BackgroundKind OfficeBackgroundKind = pobkOffice11Color;
  TgxCustomLookAndFeelPainter* SkinPainter = nullptr;

 protected:
  void DrawBackgroundPart(TgxCanvas* ACanvas);
  void DrawFrame(TgxCanvas* ACanvas);
  void DrawCheckBox(TgxCanvas* ACanvas);
};

class TgxGroupBoxViewData : public TgxCustomEditViewData {
  KX_CLASS(TgxGroupBoxViewData, TgxCustomEditViewData)
 public:
  void Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                 TShiftState Shift, TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void CalculateButtonsViewInfo(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                TgxMouseButton Button, TShiftState Shift, TgxCustomEditViewInfo* AViewInfo,
                                bool AIsMouseEvent) override;
  TRect GetBorderExtent() override;
  TRect GetClientExtent(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo) override;
  bool HasShadow() override;
  TColor GetBorderColor() override;
  TgxContainerBorderStyle GetBorderStyle() override;

  // The caption's place, the check box and the text in it: the panel, classic or skin way.
  virtual void CalculateRects(TgxCanvas* ACanvas, TgxGroupBoxViewInfo* AViewInfo);
  TgxCustomGroupBox* GroupBox() const;

 protected:
  TgxCaptionAlignment CaptionAlignment() const;
  bool IsPanel() const;
  TgxCustomLookAndFeelPainter* SkinPainter() const;
  Integer CaptionFontHeight(TgxCanvas* ACanvas);
  // The text and check box inside the combined rectangle R.
  void PlaceCheckBoxAndText(TgxGroupBoxViewInfo* AInfo, const TRect& R, const TSize& ATextSize);
};

using TgxGroupBoxCustomDrawEvent = std::function<void(TObject* Sender, bool& ADone)>;
using TgxGroupBoxCustomDrawElementEvent = std::function<void(
    TObject* Sender, TgxCanvas* ACanvas, const TRect& R, TgxCustomLookAndFeelPainter* APainter, bool& ADone)>;
using TgxGroupBoxMeasureCaptionHeightEvent =
    std::function<void(TObject* Sender, TgxCustomLookAndFeelPainter* APainter, Integer& ACaptionHeight)>;

class TgxCustomGroupBox : public TgxCustomEdit {
  KX_CLASS(TgxCustomGroupBox, TgxCustomEdit)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void Initialize() override;
  TClass GetPropertiesClass() override;

  // --- introduced virtual operations, in slot order
  virtual TgxPanelStyle* CreatePanelStyle();
  virtual bool GetCheckBoxVisible() { return false; }
  virtual void Toggle();
  virtual bool InternalCanFocusOnClick() { return false; }
  virtual bool DoCustomDrawCaption(TgxCanvas* ACanvas, const TRect& R, TgxCustomLookAndFeelPainter* APainter);
  virtual bool DoCustomDrawContentBackground(TgxCanvas* ACanvas, const TRect& R,
                                             TgxCustomLookAndFeelPainter* APainter);
  virtual bool IsNonClientAreaSupported() { return gxGroupBox_SupportNonClientArea; }

  // --- overrides
  bool CanAutoSize() override { return false; }
  bool CanHaveTransparentBorder() override { return false; }
  bool DefaultParentColor() override { return true; }
  bool FadingCanFadeBackground() override { return false; }
  bool IsContainerClass() override { return true; }
  bool IsNativeBackground() override;
  TgxContainerStyle* InternalGetActiveStyle() override;
  TgxContainerStyleValues InternalGetNotPublishedStyleValues() override;
  void CalculateViewInfo(TgxCustomEditViewInfo* AViewInfo, const TPoint& P, TgxMouseButton Button,
                         TShiftState Shift, bool AIsMouseEvent) override;
  void LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) override;
  void ContainerStyleChanged(TObject* Sender) override;
  void PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool AEditFocused) override;
  bool HasNonClientArea() override;
  TRect GetClientOffsets() override;
  void PaintNonClientArea(TgxCanvas* ACanvas) override;
  bool PtInCaller(const TPoint& P) override;

  // Caption font from the style, container refresh, content extents.
  void UpdateCaption();
  void UpdateContentExtents();

  TgxCaptionAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TgxCaptionAlignment Value);
  TColor CaptionBkColor() const { return FCaptionBkColor; }
  void SetCaptionBkColor(TColor Value) { FCaptionBkColor = Value; }
  TgxPanelStyle* PanelStyle() const { return FPanelStyle; }
  void SetPanelStyle(TgxPanelStyle* Value) { FPanelStyle->Assign(Value); }
  bool RedrawOnResize() const { return FRedrawOnResize; }
  void SetRedrawOnResize(bool Value) { FRedrawOnResize = Value; }
  TFont* CaptionFont() const { return FCaptionFont; }
  bool IsAccelCharHandling() const { return FIsAccelCharHandling; }
  TgxCheckBoxState CheckBoxCheckState();
  void SetCheckBoxCheckState(TgxCheckBoxState Value);
  TgxEditCheckState CheckBoxViewState();
  void SetCheckBoxViewState(TgxEditCheckState Value);
  TgxLookAndFeel* LookAndFeel() { return Style()->LookAndFeel(); }
  TgxGroupBoxViewInfo* ViewInfo() const {
    return static_cast<TgxGroupBoxViewInfo*>(TgxCustomEdit::ViewInfo());
  }

  TgxGroupBoxCustomDrawEvent OnCustomDraw;
  TgxGroupBoxCustomDrawElementEvent OnCustomDrawCaption;
  TgxGroupBoxCustomDrawElementEvent OnCustomDrawContentBackground;
  TgxGroupBoxMeasureCaptionHeightEvent OnMeasureCaptionHeight;

 protected:
  void AdjustClientRect(TRect& R) override;
  bool CanFocusOnClick() override;
  void CreateHandle() override;
  void Paint() override;
  void Resize() override;
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void DoEditKeyUp(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void CMDialogChar(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  // Printed, the client area is painted into the message's device context as WM_PAINT paints it, so that
  // a transparent child drawing its background through this box's print gets the box's look, not the
  // colour its erase leaves.
  void WMPrintClient(TMessage& Message);
  void CMUpdateNonClientArea(TMessage& Message);
  void WMNCCalcSize(TMessage& Message);
  // The check box's view state for a point and shift state.
  TgxEditCheckState CalculateCheckBoxViewState(const TPoint& P, TShiftState Shift);

 private:
  void CalculateCaptionFont();
  void RedrawNonClientArea();

  TgxCaptionAlignment FAlignment = alTopLeft;
  TColor FCaptionBkColor = 0;
  TFont* FCaptionFont = nullptr;
  bool FIsAccelCharHandling = false;
  TgxPanelStyle* FPanelStyle = nullptr;
  bool FRedrawOnResize = true;
  bool FInOwnLayout = false;
};

class TgxGroupBox : public TgxCustomGroupBox {
  KX_CLASS(TgxGroupBox, TgxCustomGroupBox)
  KX_PUBLISHED(TgxGroupBox)
};

// The private message by which a group box recalculates its window frame after a change.
constexpr UINT CM_UPDATENONCLIENTAREA = 0x809A;
