// The layout of an editor. A view data is short-lived: an editor, or a host that draws without one,
// makes it from the properties (CreateViewData) with a style and the in-place flag, lets it fill a view
// info for bounds, mouse point and button state, and frees it. It decides the container state, the
// border style, extent and colour, the validation-mark area, the client rectangle, the place, width,
// stretching and state of every button, the native theme parts, the colours and the popup border style,
// and the size an editor needs for auto size.
//
// Buttons are placed from the last collection item to the first: right-aligned ones line up from the
// right edge inwards, left-aligned ones from the left edge inwards. With ButtonsOnly the stretchable
// buttons (or all, when none is) share the width left so that the widths add up exactly.
#pragma once

#include <functional>

#include "ui/editors/gxContainer.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditProperties.h"

class TgxCanvas;
class TgxCustomEdit;
class TgxCustomEditViewData;
class TgxCustomEditViewInfo;
class TgxEditButtonViewInfo;
class TgxEditValidateInfo;
class IgxCustomInnerEdit;
class IgxControlScrollBar;

// ---------------------------------------------------------------------------------------------------
// Types

enum TgxEditPaintOption {
  epoAllowZeroHeight,
  epoAutoHeight,
  epoHasExternalBorder,
  epoShowEndEllipsis,
  epoShowFocusRectWhenInplace
};
using TgxEditPaintOptions = TSet<TgxEditPaintOption, 5>;

enum TgxEditContentOption { ecoShowFocusRectWhenInplace, ecoOffsetButtonContent };
using TgxEditContentOptions = TSet<TgxEditContentOption, 2>;

// What a host (or the editor itself) tells the layout about the content's place.
struct TgxEditContentParams {
  TRect ExternalBorderBounds;
  TRect Offsets;
  TgxEditContentOptions Options;
  TSize SizeCorrection;
};

// Where an in-place editor stands in its host.
struct TgxInplaceEditPosition {
  TObject* Item = nullptr;
  Integer RecordIndex = 0;
};
struct TgxInplaceEditParams {
  bool MultiRowParent = false;
  TgxInplaceEditPosition Position;
};

// The size an editor is measured for: -1 leaves a dimension free.
struct TgxEditSizeProperties {
  Integer Height = -1;
  Integer MaxLineCount = 0;
  Integer Width = -1;
};

using TgxEditGetDefaultButtonWidthEvent =
    std::function<void(TgxCustomEditViewData* Sender, Integer AIndex, Integer& AWidth)>;
using TgxEditGetDisplayTextEvent = std::function<void(TgxCustomEditViewData* Sender, String& AText)>;

// ---------------------------------------------------------------------------------------------------
// The unit's tables

// Content offsets: standalone (1, 1, 1, 3), in place (1, 1, 1, 1).
extern const TRect gxEditContentDefaultOffsets[2];
// The default button style of a standalone editor by its border style, and otherwise by kind.
extern const TgxEditButtonStyle gxEditButtonStyleByBorderStyle[7];
extern const TgxEditButtonStyle gxEditButtonStyleByKind[4];
// The default popup border by border style and by look-and-feel kind.
extern const TgxEditPopupBorderStyle gxEditPopupBorderStyleByBorderStyle[7];
extern const TgxEditPopupBorderStyle gxEditPopupBorderStyleByKind[4];
// The theme state of a button by its state (disabled, normal, pressed, hot).
extern const Integer gxEditButtonNativeStates[4];

// ---------------------------------------------------------------------------------------------------
// The layout calculator

class TgxCustomEditViewData : public TObject {
  KX_CLASS(TgxCustomEditViewData, TObject)
 public:
  // --- introduced virtual operations, in slot order
  virtual void CalculateButtonNativeInfo(TgxEditButtonViewInfo* AButtonViewInfo);
  virtual void CalculateButtonNativePartInfo(TkxTheme ATheme, TgxEditButtonViewInfo* AButtonViewInfo);
  virtual TkxThemedObjectType GetButtonNativeTheme(TgxEditButtonViewInfo* AButtonViewInfo);
  virtual TgxEditPaintOptions CalculatePaintOptions();
  virtual bool CanPressButton(TgxCustomEditViewInfo* /*AViewInfo*/, Integer /*AButtonVisibleIndex*/) {
    return true;
  }
  virtual TgxContainerState GetContainerState(const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                                              TShiftState Shift, bool AIsMouseEvent);
  virtual TRect GetEditContentDefaultOffsets();
  virtual Integer GetEditNativeState(TgxCustomEditViewInfo* AViewInfo);
  virtual void InitCacheData();
  virtual void InitEditContentParams(TgxEditContentParams& AParams);
  virtual void Initialize();
  virtual String InternalEditValueToDisplayText(const Variant& /*AEditValue*/) { return String(); }
  virtual TSize InternalGetEditConstantPartSize(TgxCanvas* ACanvas, bool AIsInplace,
                                                const TgxEditSizeProperties& AEditSizeProperties,
                                                TSize& AMinContentSize, TgxCustomEditViewInfo* AViewInfo);
  virtual TSize InternalGetEditContentSize(TgxCanvas* /*ACanvas*/, const Variant& /*AEditValue*/,
                                           const TgxEditSizeProperties& /*AEditSizeProperties*/) {
    return TSize();
  }
  virtual bool IsButtonPressed(TgxCustomEditViewInfo* /*AViewInfo*/, Integer /*AButtonVisibleIndex*/) {
    return false;
  }
  virtual void Create(TgxCustomEditProperties* AProperties, TgxCustomEditStyle* AStyle, bool AIsInplace);
  virtual void Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                         TShiftState Shift, TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent);
  virtual void CalculateButtonBounds(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo,
                                     Integer AButtonVisibleIndex, TRect& ButtonsRect);
  virtual void CalculateButtonsViewInfo(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                        TgxMouseButton Button, TShiftState Shift,
                                        TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent);
  virtual void CalculateButtonViewInfo(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo,
                                       Integer AButtonVisibleIndex, TRect& ButtonsRect);
  virtual void DoCalculateButtonViewInfos(TgxCanvas* ACanvas, TRect& ButtonsRect,
                                          TgxCustomEditViewInfo* AViewInfo);
  virtual void CheckButtonsOnly(TgxCustomEditViewInfo* AViewInfo, Integer AWidthBefore,
                                Integer ARemainingWidth);
  virtual void CheckStartButtonsFading(TgxCustomEditViewInfo* AViewInfo);
  virtual void EditValueToDrawValue(const Variant& /*AEditValue*/, TgxCustomEditViewInfo* /*AViewInfo*/) {}
  virtual void InitializeButtonInfo(TgxEditButtonViewInfo* AButtonViewInfo, Integer AButtonIndex,
                                    TgxCustomEditViewInfo* AViewInfo);
  virtual TColor GetBorderColor();
  virtual TColor GetBorderColorByPainter(bool AIsHighlight);
  virtual TRect GetBorderExtent();
  virtual TRect GetBorderExtentByEdges(Integer ABorderWidth);
  virtual TRect GetBorderExtentByPainter();
  // In place none; else the style's, with UltraFlat and Office11 drawn as Single.
  virtual TgxContainerBorderStyle GetBorderStyle();
  virtual TRect GetButtonsExtent(TgxCanvas* ACanvas);
  virtual TRect GetClientExtent(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo);
  virtual TSize GetEditConstantPartSize(TgxCanvas* ACanvas, const TgxEditSizeProperties& AEditSizeProperties,
                                        TSize& AMinContentSize, TgxCustomEditViewInfo* AViewInfo = nullptr);
  virtual TSize GetEditContentSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                                   const TgxEditSizeProperties& AEditSizeProperties,
                                   TgxEditValidateInfo* AErrorData = nullptr);
  virtual TSize GetEditingContentSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                                      const TgxEditSizeProperties& AEditSizeProperties);
  virtual TSize GetEditContentSizeCorrection();
  virtual bool HasShadow();
  virtual bool IgnoreButtonWhileStretching(Integer /*AButtonVisibleIndex*/) { return false; }
  virtual bool IsButtonLeftAligned(TgxCustomEditViewInfo* AViewInfo, Integer AButtonVisibleIndex);
  // Visual styles must be used for the look-and-feel's native flag and the edit theme.
  static bool IsNativeStyle(TgxLookAndFeel* ALookAndFeel);

  // --- other operations
  void Destroy() override;
  TSize GetEditSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                    const TgxEditSizeProperties& AEditSizeProperties,
                    TgxCustomEditViewInfo* AViewInfo = nullptr);
  String EditValueToDisplayText(const Variant& AEditValue);
  void DoOnGetDisplayText(String& AText);
  TgxEditButtonStyle GetButtonsStyle();
  Integer GetErrorIconWidth(TgxEditValidateInfo* AErrorData);
  bool NeedShowErrorIcon(TgxEditValidateInfo* AErrorData);
  void GetColorSettings(TgxCustomEditViewInfo* AViewInfo, TColor& ABackgroundColor, TColor& ATextColor);
  void CheckSizeConstraints(TSize& ASize);
  Integer GetCaptureButtonVisibleIndex();
  // The button's own Width, else the default-width event's answer (0 lets the drawing routine choose).
  Integer GetButtonWidth(Integer AButtonIndex);

  TgxCustomEdit* Edit() const { return FEdit; }
  void SetEdit(TgxCustomEdit* Value) { FEdit = Value; }
  TgxCustomEditProperties* Properties() const { return FProperties; }
  TgxCustomEditStyle* Style() const { return FStyle; }
  void SetStyle(TgxCustomEditStyle* Value) { FStyle = Value; }
  bool IsInplace() const { return FIsInplace; }
  TObject* Data() const { return FData; }
  void SetData(TObject* Value) { FData = Value; }
  Integer LeftSideLeftmostButtonIndex() const { return FLeftSideLeftmostButtonIndex; }
  Integer LeftSideRightmostButtonIndex() const { return FLeftSideRightmostButtonIndex; }
  Integer RightSideLeftmostButtonIndex() const { return FRightSideLeftmostButtonIndex; }
  Integer RightSideRightmostButtonIndex() const { return FRightSideRightmostButtonIndex; }
  TAlignment ValidationErrorIconAlignment() const { return FValidationErrorIconAlignment; }

  TgxEditGetDefaultButtonWidthEvent OnGetDefaultButtonWidth;
  TgxEditGetDisplayTextEvent OnGetDisplayText;

  // --- filled by the editor or host before Calculate, and by the layout
  bool ButtonsOnlyStyle = false;
  Integer ButtonVisibleCount = 0;
  TgxContainerState ContainerState;
  TRect ContentOffset;
  TgxEditContentParams EditContentParams;
  bool Enabled = true;
  bool Focused = false;
  TAlignment HorzAlignment = taLeftJustify;
  TgxEditVertAlignment VertAlignment = taTopJustify;
  IgxControlScrollBar* HScrollBar = nullptr;
  IgxControlScrollBar* VScrollBar = nullptr;
  IgxCustomInnerEdit* InnerEdit = nullptr;
  TgxInplaceEditParams InplaceEditParams;
  bool IsDesigning = false;
  bool IsSelected = false;
  bool IsValueSource = false;
  Integer MaxLineCount = 0;
  bool NativeStyle = false;
  TgxEditPaintOptions PaintOptions;
  bool PreviewMode = false;
  bool Selected = false;
  Integer SelStart = 0;
  Integer SelLength = 0;
  TColor SelTextColor = clDefault;
  TColor SelBackgroundColor = clDefault;
  bool SupportsTouchMode = false;
  HWND WindowHandle = nullptr;

 protected:
  // Button states from the mouse: disabled, hot, pressed or normal (see the layout's rules).
  void CalculateButtonStates(TgxCustomEditViewInfo* AViewInfo, const TPoint& P, TShiftState Shift,
                             bool AIsMouseEvent, Integer APrevPressedButton);
  // Leftmost and Rightmost marks; with ButtonsOnly every button counts as right-aligned afterwards.
  void CorrectButtonBounds(TgxCustomEditViewInfo* AViewInfo);
  void CalculateViewInfo(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo);
  void CalculatePopupBorderStyle(TgxCustomEditViewInfo* AViewInfo);
  TSize InternalGetEditSize(TgxCanvas* ACanvas, const Variant& AEditValue,
                            const TgxEditSizeProperties& AEditSizeProperties, bool AIsEditing,
                            TgxCustomEditViewInfo* AViewInfo);
  // The editor's visible bounds, or ABounds less ContentOffset without an editor.
  TRect GetEditVisibleBounds(const TRect& ABounds);
  bool IsEditTransparent();

  TObject* FData = nullptr;
  bool FIsInplace = false;
  Integer FLeftSideLeftmostButtonIndex = -1;
  Integer FLeftSideRightmostButtonIndex = -1;
  Integer FRightSideLeftmostButtonIndex = -1;
  Integer FRightSideRightmostButtonIndex = -1;
  TAlignment FValidationErrorIconAlignment = taLeftJustify;
  TgxCustomEdit* FEdit = nullptr;
  TgxCustomEditProperties* FProperties = nullptr;
  TgxCustomEditStyle* FStyle = nullptr;
};
