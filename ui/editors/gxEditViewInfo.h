// The calculated look of one editor (filled by its view data, gxEditViewData.h) and its painting: the
// background in one of six ways, the border through the container, the validation mark, and the buttons
// in seven button styles, natively, or through the skin painter. It also answers hit tests, hint texts
// and repaint questions.
//
// Hit-test parts: a button's visible index (0 and up), -1 the edit area, -2 the validation mark, -3
// nothing.
#pragma once

#include <functional>
#include <vector>

#include "ui/editors/gxContainer.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditViewData.h"

class TkxSmartImage;
class TgxCustomEdit;
class TgxCustomEditProperties;
class TgxBitmap32;

// ---------------------------------------------------------------------------------------------------
// The validation result that the mark shows.

enum TgxEditErrorType { eetNone, eetError, eetWarning, eetInfo, eetCustom };

class TgxEditValidateInfo : public TObject {
  KX_CLASS(TgxEditValidateInfo, TObject)
 public:
  virtual void Create();
  void Destroy() override;

  bool IsError() const { return FErrorType != eetNone; }
  // None until an icon was set: most editors never show a validation mark.
  TkxSmartImage* ErrorIcon() const { return FErrorIcon; }
  // Copies the image into the own icon (nil or an empty image clears it).
  void SetErrorIcon(TkxSmartImage* Value);
  const String& ErrorText() const { return FErrorText; }
  void SetErrorText(const String& Value) { FErrorText = Value; }
  TgxEditErrorType ErrorType() const { return FErrorType; }
  // A new eetError, eetWarning or eetInfo takes the unit's icon of that kind; eetNone and eetCustom keep
  // the icon.
  void SetErrorType(TgxEditErrorType Value);
  // The icon holds an image.
  bool HasIcon() const;

 private:
  TkxSmartImage* FErrorIcon = nullptr;
  String FErrorText;
  TgxEditErrorType FErrorType = eetNone;
};

// ---------------------------------------------------------------------------------------------------
// Types

enum TgxEditViewInfoState { evsPaintButtons };
using TgxEditViewInfoStates = TSet<TgxEditViewInfoState, 1>;
enum TgxEditBackgroundPaintingStyle { bpsSolid, bpsComboEdit, bpsComboListEdit };
enum TgxEditDrawBackgroundStyle {
  dbsCustom,
  dbsCustomEdit,
  dbsNone,
  dbsSimpleFill,
  dbsSimpleParent,
  dbsThemeParent
};

using TgxEditCanStartButtonFadingEvent = std::function<void(TgxCustomEditViewInfo* Sender, bool& ACanStart)>;
using TgxEditDrawBackgroundEvent =
    std::function<void(TgxCustomEditViewInfo* Sender, TgxCanvas* ACanvas, bool& AHandled)>;
using TgxEditDrawButtonEvent =
    std::function<void(TgxEditButtonViewInfo* AButtonViewInfo, TgxCanvas* ACanvas, bool& AHandled)>;
using TgxEditDrawButtonBackgroundEvent = std::function<void(
    TgxEditButtonViewInfo* AButtonViewInfo, TgxCanvas* ACanvas, const TRect& R, bool& AHandled)>;
// ABackgroundRect and AContentRect are what the border leaves for the background and the content.
using TgxEditDrawButtonBorderEvent =
    std::function<void(TgxEditButtonViewInfo* AButtonViewInfo, TgxCanvas* ACanvas, TRect& ABackgroundRect,
                       TRect& AContentRect, bool& AHandled)>;
using TgxEditGetButtonContentColorEvent =
    std::function<void(TgxEditButtonViewInfo* AButtonViewInfo, TColor& AColor)>;
using TgxEditGetButtonStateEvent =
    std::function<void(TgxEditButtonViewInfo* AButtonViewInfo, TgxEditButtonState& AState)>;
using TgxEditPaintEvent = std::function<void(TgxCustomEditViewInfo* Sender, TgxCanvas* ACanvas)>;
using TgxEditPrepareButtonFadingImageEvent = std::function<void(
    TgxEditButtonViewInfo* AButtonViewInfo, TgxButtonState AState, TgxBitmap32*& AImage, bool& AHandled)>;

// ---------------------------------------------------------------------------------------------------
// The view info of an editor

class TgxCustomEditViewInfo : public TgxContainerViewInfo {
  KX_CLASS(TgxCustomEditViewInfo, TgxContainerViewInfo)
 public:
  // --- introduced virtual operations, in slot order
  virtual void CheckCursor(const TPoint& /*P*/) {}
  virtual void HandleInplaceMouseDown(const TPoint& /*P*/, TMouseButton /*Button*/, TShiftState /*Shift*/) {}
  virtual TgxEditBackgroundPaintingStyle GetBackgroundPaintingStyle() { return bpsSolid; }
  virtual TClass GetButtonViewInfoClass();
  virtual void GetColorSettingsByPainter(TColor& ABackgroundColor, TColor& ATextColor);
  virtual Integer GetPart(const TPoint& P);
  virtual TRect GetPartRect(Integer APart);
  virtual bool IsRepaintOnStateChangingNeeded() { return true; }
  virtual void DrawEditButton(TgxCanvas* ACanvas, Integer AButtonVisibleIndex);
  virtual void SetOnDrawBackground(TgxEditDrawBackgroundEvent AValue);
  virtual void StoreLastState();
  virtual void Draw3DButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo, TRect& ARect,
                                  TRect& AContentRect, TColor& APenColor, TColor& ABrushColor);
  virtual void DrawFlatButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo, TRect& ARect,
                                    TRect& AContentRect, TColor& APenColor, TColor& ABrushColor);
  virtual void DrawHotFlatButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                       TRect& ARect, TRect& AContentRect, TColor& APenColor,
                                       TColor& ABrushColor);
  virtual void DrawNativeButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                      TRect& ARect, TRect& AContentRect);
  virtual void DrawSimpleButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                      TRect& ARect, TRect& AContentRect, TColor& APenColor,
                                      TColor& ABrushColor);
  virtual void DrawUltraFlatButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                         bool AIsOffice11Style, TRect& ARect, TRect& AContentRect,
                                         TColor& APenColor, TColor& ABrushColor);
  virtual void DrawNativeButtonBackground(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                          const TRect& ARect);
  virtual void DrawUsualButtonBackground(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                         const TRect& ARect, TColor ABrushColor);
  virtual void DrawNativeStyleEditBackground(TgxCanvas* ACanvas, bool ADrawBackground,
                                             TColor ABackgroundColor);
  virtual void DrawButton(TgxCanvas* ACanvas, Integer AButtonVisibleIndex);
  virtual void DrawButtonBorder(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                TColor& ABrushColor, TColor& APenColor, TRect& AContentRect, TRect& ARect);
  virtual void DrawButtonContent(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo,
                                 bool AOffsetContent, TColor ABrushColor, TColor APenColor,
                                 const TRect& AContentRect);
  virtual bool IsBackgroundPartiallyTransparent();
  virtual bool IsFadingAvailable();
  virtual bool IsHotTrack();
  virtual bool IsHotTrack(const TPoint& P);
  virtual bool NeedShowHint(TgxCanvas* ACanvas, const TPoint& P, String& AText, bool& AIsMultiLine,
                            TRect& ATextRect);
  virtual void PrepareCanvasFont(TgxCanvas* /*ACanvas*/) {}
  virtual bool Repaint(TWinControl* AControl, TgxCustomEditViewInfo* AViewInfo);
  virtual bool Repaint(TWinControl* AControl, const TRect& AInnerEditRect, TgxCustomEditViewInfo* AViewInfo);

  // --- overrides
  TgxContainerBorderStyle GetContainerBorderStyle() override { return BorderStyle; }
  void InternalPaint(TgxCanvas* ACanvas) override;
  void Create() override;
  void Destroy() override;
  void Assign(TObject* Source) override;
  TgxRegion* GetUpdateRegion(TgxContainerViewInfo* AViewInfo) override;
  void Offset(Integer DX, Integer DY) override;
  void Paint(TgxCanvas* ACanvas) override;

  // --- drawing that editors and their helpers call
  void DrawCustomEdit(TgxCanvas* ACanvas, bool ACanDrawBackground, bool ACanDrawValidationMark);
  void DrawCustomEditValidationMark(TgxCanvas* ACanvas);
  void DrawButtons(TgxCanvas* ACanvas);
  // The border and background of one button (no content): the fading images are painted this way.
  void DrawButtonBackground(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo, TColor ABrushColor,
                            const TRect& ARect);
  void DrawEditBackground(TgxCanvas* ACanvas, const TRect& ARect, const TRect& AContentRect,
                          bool AIncludeContent);
  bool DrawBackground(TgxCanvas* ACanvas);
  bool DrawBackground(TgxCanvas* ACanvas, const TPoint& P);
  TgxEditDrawBackgroundStyle GetDrawBackgroundStyle();
  bool IsTransparent();
  bool IsBackgroundTransparent();
  bool IsCustomBackground();
  bool DoCanStartButtonFading();
  bool DoPrepareButtonFadingImage(TgxEditButtonViewInfo* AButtonViewInfo, TgxButtonState AState,
                                  TgxBitmap32*& AImage);
  bool IsCustomButton(Integer AButtonVisibleIndex = 0);
  bool IsCustomButtonBackground(Integer AButtonVisibleIndex = 0);
  bool IsCustomButtonBorder(Integer AButtonVisibleIndex = 0);
  bool IsCustomDrawButton(Integer AButtonVisibleIndex = 0);
  void SetButtonCount(Integer ACount);
  Integer ButtonCount() const { return static_cast<Integer>(ButtonsInfo.size()); }
  String GetHintText(Integer APart);
  TRect GetHintTextRect(const TPoint& P, Integer APart);
  bool GetHasButtonsStateChanges() const;
  bool HasNonClientArea();

  TgxCustomEdit* Edit() const { return FEdit; }
  void SetEdit(TgxCustomEdit* Value) { FEdit = Value; }
  TgxEditValidateInfo* ErrorData() const { return FErrorData; }
  const TRect& ErrorBounds() const { return FErrorBounds; }
  void SetErrorBounds(const TRect& Value) { FErrorBounds = Value; }
  const TRect& EditorBounds() const { return FEditorBounds; }
  void SetEditorBounds(const TRect& Value) { FEditorBounds = Value; }
  bool NeedShowErrorIcon() const { return FNeedShowErrorIcon; }
  void SetNeedShowErrorIcon(bool Value) { FNeedShowErrorIcon = Value; }
  TgxEditViewInfoStates State() const { return FState; }

  // --- events
  TgxEditCanStartButtonFadingEvent OnCanStartButtonFading;
  TgxEditDrawButtonEvent OnDrawButton;
  TgxEditDrawButtonBackgroundEvent OnDrawButtonBackground;
  TgxEditDrawButtonBorderEvent OnDrawButtonBorder;
  TgxEditGetButtonContentColorEvent OnGetButtonContentColor;
  TgxEditGetButtonStateEvent OnGetButtonState;
  TgxEditPaintEvent OnPaint;
  TgxEditPrepareButtonFadingImageEvent OnPrepareButtonFadingImage;
  const TgxEditDrawBackgroundEvent& OnDrawBackground() const { return FOnDrawBackground; }

  // --- the calculated look (filled by the view data)
  TRect BorderExtent;
  // The editor's own border style; the container part (TgxContainerViewInfo::BorderStyle) takes the same.
  TgxContainerBorderStyle BorderStyle = cbsNone;
  std::vector<TgxEditButtonViewInfo*> ButtonsInfo;
  TObject* Data = nullptr;
  TgxCustomEditProperties* EditProperties = nullptr;
  bool Enabled = true;
  bool Focused = false;
  bool HasBackground = false;
  bool HasContentOffsets = false;
  bool HasInnerEdit = false;
  bool HasTextButtons = false;
  TObject* HitTestInfo = nullptr;
  TRect InnerEditRect;
  bool IsButtonReallyPressed = false;
  bool IsContainerInnerControl = false;
  bool IsDBEditPaintCopyDrawing = false;
  bool IsDesigning = false;
  bool IsInplace = false;
  bool IsSelected = false;
  Integer LastPressedButton = -1;
  Integer LastSelectedButton = -1;
  // The view's offset inside its window.
  Integer Left = 0;
  TgxEditPaintOptions PaintOptions;
  TgxEditPopupBorderStyle PopupBorderStyle = epbsDefault;
  Integer PressedButton = -1;
  Integer SelectedButton = -1;
  TRect ShadowRect;
  TColor TextColor = clDefault;
  Integer Top = 0;
  bool Transparent = false;
  HWND WindowHandle = nullptr;
  TAlignment ValidationErrorIconAlignment = taLeftJustify;

 protected:
  // The painter's colours for the brush and pen of a skinned button.
  void DrawButtonBorderByPainter(TgxEditButtonViewInfo* AButtonViewInfo, TColor& ABrushColor,
                                 TColor& APenColor);
  void DrawEllipsis(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo, const TRect& AContentRect,
                    bool AOffsetContent, TColor APenColor);
  void DrawDownArrow(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo, const TRect& AContentRect,
                     bool AOffsetContent, TColor APenColor);
  void DrawButtonGlyph(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo, const TRect& AContentRect,
                       bool AOffsetContent, TColor ABrushColor);
  void DrawButtonText(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AButtonViewInfo, const TRect& AContentRect,
                      bool AOffsetContent, TColor APenColor);
  // The theme class and part of the editor's native border.
  void CalculateNativeInfo(TkxThemedObjectType& AThemedObjectType, Integer& ANativePart);
  // The brush a button's border sets: its background when transparent, else clBtnFace.
  TColor ButtonFaceColor(TgxEditButtonViewInfo* AButtonViewInfo);
  void InvalidateRect(TWinControl* AControl, const TRect& R, const TRect& AExcludeRect);

  TgxEditDrawBackgroundEvent FOnDrawBackground;
  TgxCustomEdit* FEdit = nullptr;
  TgxEditViewInfoStates FState;
  TRect FErrorBounds;
  TRect FEditorBounds;
  TgxEditValidateInfo* FErrorData = nullptr;
  bool FNeedShowErrorIcon = false;
};

// The top-left of content of ASize centred in R (halves rounded down); AOffset moves it one pixel right
// and down where it still fits.
TPoint GetContentPosition(const TRect& R, const TSize& ASize, bool AOffset);
// The unit's hint window's shut-down.
void gxEditViewInfoUnitFinalize();
