// Item controls: the drawn form of one item link on one bar control (a toolbar or a menu). The control is
// no window: it measures itself, tracks its hot part, clicks its item and paints through the bar painter on
// its bar control's canvas. This unit holds the base with its layout record and glyph cache, and the static
// and separator controls; the button-like controls come from kxBarButtonControls.h.
#pragma once

#include <vector>

#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarItemControlDrawParams.h"
#include "ui/foundation/gxGeometry.h"

class TCustomkxBarControl;
class TkxBarItemControl;
class TkxBarPainter;

// The layout record of one control: the view levels it may take, its bounds and the width it has at
// each level, worked out once.
class TkxBarItemControlViewInfo : public TObject {
  KX_CLASS(TkxBarItemControlViewInfo, TObject)
 public:
  virtual void Create(TkxBarItemControl* AControl);
  virtual void BoundsCalculated() {}
  // Forgets the widths worked out per level.
  virtual void ResetCachedValues();

  TkxBarItemControl* Control() const { return FControl; }
  const TkxBarItemViewLevels& AllowedViewLevels() const { return FAllowedViewLevels; }
  // The width at a level: raises "The level is not allowed" for a level outside the allowed ones.
  Integer GetWidth(TkxBarItemViewLevel AViewLevel);
  TkxBarItemViewLevel ViewLevel() const { return FViewLevel; }
  void SetViewLevel(TkxBarItemViewLevel AValue);
  TkxBarItemViewLevel MinPossibleViewLevel() const { return FMinPossibleViewLevel; }
  TkxBarItemViewLevel ViewLevelForButtonGroup() const { return FViewLevelForButtonGroup; }
  TkxBarButtonGroupRealPosition GetPositionInButtonGroup() const;
  TkxBarItemAlign GetAlign() const;

  TRect FBounds{};
  Integer FColumnRowCount = 0;
  Integer FRow = 0;
  TRect FImageBounds{};
  TkxBarButtonGroupRealPosition FRealPositionInButtonGroup = bgrpNone;

 private:
  void CheckViewLevel(TkxBarItemViewLevel AViewLevel) const;
  TkxBarItemControl* FControl = nullptr;
  TkxBarItemViewLevels FAllowedViewLevels;
  TkxBarItemViewLevel FMinPossibleViewLevel = ivlLargeIconWithText;
  TkxBarItemViewLevel FViewLevelForButtonGroup = ivlLargeIconWithText;
  TkxBarItemViewLevel FViewLevel = ivlDefault;
  struct TLevelInfo {
    bool Calculated = false;
    Integer Width = 0;
  };
  TLevelInfo FViewLevelInfos[5]{};
};

// One drawn glyph kept with the draw mode, image list and glyph it came from.
class TkxCachedImageOptions : public TObject {
  KX_CLASS(TkxCachedImageOptions, TObject)
 public:
  virtual void Create();
  void Destroy() override;
  // Draws the glyph, or the list's image, into the cache at the size of R.
  void Cache(const TRect& R, TBitmap* AGlyph, TCustomImageList* AImages, Integer AImageIndex,
             TgxImageDrawMode ADrawMode, TColor AColor, bool ASmooth, bool AUseLeftBottomPixelAsTransparent);
  // The cache holds a picture of this mode and of this glyph (or, without one, of this image list).
  bool IsCached(TgxImageDrawMode ADrawMode, TBitmap* AGlyph, TCustomImageList* AImages) const;
  void Reset() { FCached = false; }
  TgxAlphaBitmap* Glyph() const { return FGlyph; }

 private:
  bool FCached = false;
  TgxAlphaBitmap* FGlyph = nullptr;
  TgxImageDrawMode FCachedDrawMode = idmNormal;
  TCustomImageList* FCachedImages = nullptr;
  TBitmap* FCachedGlyph = nullptr;
};

class TkxBarItemControl : public TkxBarItemControlBase {
  KX_CLASS(TkxBarItemControl, TkxBarItemControlBase)
 public:
  // Takes the link's bar control (none for a control made without a link).
  void Create(TkxBarItemLink* AItemLink) override;
  void Destroy() override;
  void BeforeDestruction() override;

  // The classes of the records the control fills.
  virtual TClass GetDrawParamsClass() const { return TkxBarItemControlDrawParams::StaticClass(); }
  virtual TClass GetViewInfoClass() const { return TkxBarItemControlViewInfo::StaticClass(); }
  TkxBarItemControlDrawParams* DrawParams() const { return FDrawParams; }
  TkxBarItemControlViewInfo* ViewInfo() const { return FViewInfo; }
  TkxCachedImageOptions* CachedImageOptions() const { return FCachedImageOptions; }
  TCustomkxBarControl* Parent() const { return FParent; }
  void SetParent(TCustomkxBarControl* AParent) { FParent = AParent; }
  TkxBarItem* Item() const;
  TkxBarManager* BarManager() const;
  TkxBarPainter* Painter() const;
  TRect ItemBounds() const { return FBounds; }

  // Change notifications from the item and the link.
  void BeginGroupChanged() override;
  void CaptionChanged() override;
  void EnabledChanged() override;
  void GlyphChanged() override;
  virtual void HotPartChanged() { Repaint(); }
  void PaintStyleChanged() override {}
  virtual void PartsChanged();
  virtual void PressedChanged();
  void VisibleChanged() override;
  void WidthChanged() override;
  void Repaint() override;

  // What the bar control asks of its item controls and tells them: mouse and keys, selection,
  // activation and clicking.
  virtual bool WantsDblClick();
  virtual void DblClick() {}
  virtual void KeyDown(Word& /*Key*/, const TShiftState& /*Shift*/) {}
  virtual void MouseDown(TMouseButton /*Button*/, const TShiftState& /*Shift*/, Integer /*X*/,
                         Integer /*Y*/) {}
  virtual void MouseEnter(const TShiftState& /*Shift*/, Integer X, Integer Y) { CheckHotTrack({X, Y}); }
  virtual void MouseLeave() { CheckHotTrack(gxInvalidPoint); }
  virtual void MouseMove(const TShiftState& /*Shift*/, Integer X, Integer Y) { CheckHotTrack({X, Y}); }
  virtual void MouseUp(TMouseButton /*Button*/, const TShiftState& /*Shift*/, Integer /*X*/, Integer /*Y*/) {}
  virtual bool WantsKey(Word /*AKey*/) { return false; }
  // The control's accessibility helper, made on first request from GetAccessibilityHelperClass.
  virtual TClass GetAccessibilityHelperClass() const;
  TkxBarAccessibilityHelper* IAccessibilityHelper();
  TkxBarAccessibilityHelper* FIAccessibilityHelper = nullptr;

  // States.
  virtual bool GetEnabled() const;
  virtual bool CanBePartOfButtonGroup() const { return false; }
  virtual bool CanClicked() { return true; }
  // Not while another manager's item is customized here.
  virtual bool CanSelect();
  virtual bool CanMouseSelect() { return CanSelect(); }
  virtual bool CanCustomize() { return true; }
  virtual bool CanHide() { return true; }
  // The selection may go when AManager's form loses the activation.
  virtual bool CanDeselect(TkxBarManager* /*AManager*/) { return CanHide(); }
  // The window belongs to the control: its bar control's window or one inside it (a window item adds its
  // own window).
  virtual bool IsChildWindow(HWND AWnd);
  // The part under the mouse can be selected or clicked.
  virtual bool HotPartWantMouse() { return CanSelect() || CanClicked(); }
  virtual bool CanDestroyOnClick() { return true; }
  virtual bool IsDropDown() const { return false; }
  virtual bool IsExpandable() { return false; }
  virtual bool IsDroppedDown() { return false; }
  virtual bool IsHiddenForCustomization() { return false; }
  virtual bool HasWindow() { return false; }
  // Repainted alone through a bitmap of the background (no flicker); the part its own window covers is
  // left out of that copy.
  virtual bool NeedBufferedRepaint() const { return false; }
  virtual TRect GetNonBufferedRect() const { return TRect{}; }
  virtual void ParentVisibleChange(bool /*AVisible*/) {}
  virtual void BeforeDestroyParentHandle() {}
  virtual bool IsRotated() const;
  virtual bool DrawSelected() const;
  bool IsSelected() const;
  bool IsActive() const { return FIsActive; }
  bool Pressed() const { return FPressed; }
  void SetPressed(bool AValue);
  Integer HotPartIndex() const { return FHotPartIndex; }
  void SetHotPartIndex(Integer AIndex);
  void CheckHotTrack(const TPoint& P);
  // The part under P: -1 outside the item, 100 inside but on no part.
  Integer FindPartAtPos(const TPoint& P) const;

  // Clicking and activation.
  virtual void AcceleratorClick() { Click(false, 0); }
  // Nothing when disabled; the control clicks, then (if it is still on its bar control) unclicks.
  virtual void Click(bool AByMouse, Char AKey = 0);
  virtual void ControlActivate(bool AImmediately, bool AByMouse);
  virtual void ControlInactivate(bool AImmediately);
  virtual void ControlClick(bool AByMouse, Char AKey = 0);
  virtual void ControlUnclick(bool AByMouse);
  virtual void ControlGetFocus();

  // View levels, structure and size.
  virtual TkxBarItemViewLevels GetPossibleViewLevels() const;
  // The possible levels: raises when a class gives none.
  TkxBarItemViewLevels InternalGetPossibleViewLevels() const;
  TkxBarItemViewLevels GetViewLevels() const;
  TkxBarItemViewLevel ViewLevel() const;
  void SetViewLevel(TkxBarItemViewLevel AValue);
  virtual TkxBarItemControlViewStructure GetViewStructure() const;
  virtual TkxBarItemControlViewStructure GetDefaultViewStructure() const { return {}; }
  virtual TkxBarItemControlViewSize GetViewSize() const;
  virtual TkxBarItemControlViewSize GetDefaultViewSize() const;
  virtual TkxBarPaintType GetPaintType() const;
  virtual Integer GetPartCount() const { return 1; }
  bool UseLargeIcons() const;
  // The item size of the links the control shows (normal without links).
  virtual TkxBarMenuItemSize GetMenuItemSize() const;
  // The links show large items with their descriptions.
  bool ShowDescription() const;
  // The links show the items' shortcuts.
  bool CanShowShortCut() const;
  // A large view, or large icons on a bar whose manager takes them from the large list.
  bool UseLargeImageSource(TkxBarItemControlViewSize AViewSize) const;
  // The large source is used and the current image index lies in the large list.
  bool UseLargeImageList(TkxBarItemControlViewSize AViewSize) const;
  // The large source is used and there is a large glyph.
  bool UseLargeGlyph(TkxBarItemControlViewSize AViewSize) const;

  // Images.
  virtual TBitmap* GetGlyph() const { return nullptr; }
  virtual TBitmap* GetLargeGlyph() const { return nullptr; }
  // The manager's images (its disabled ones for a disabled control, when it has them).
  TCustomImageList* GetImages() const;
  TCustomImageList* GetLargeImages() const;
  TCustomImageList* GetHotImages() const;
  // The large list when the current image comes from it, else the small one.
  virtual TCustomImageList* GetCurrentImages(TkxBarItemControlViewSize AViewSize) const;
  // Enabled, or disabled with its image taken unchanged from a disabled list.
  virtual bool GetImageEnabled() const;
  virtual Integer GetCurrentImageIndex(TkxBarItemControlViewSize AViewSize) const;
  virtual Integer GetImageIndex() const;
  // The glyph size of a view size: the image's, else 20 x 20 scaled for the large size and the glyph size
  // of the manager otherwise.
  virtual TSize GetGlyphSize(TkxBarItemControlViewSize AViewSize) const;
  // The current image (a bitmap, or an image list and index): false when the control has none.
  virtual bool GetCurrentImage(TkxBarItemControlViewSize AViewSize, TBitmap*& AGlyph,
                               TCustomImageList*& AImages, Integer& AImageIndex) const;
  bool IconAssigned(TkxBarItemControlViewSize AViewSize) const;
  virtual bool HasIcon() const { return false; }
  // The glyph layout of a button-like item's large view.
  virtual TkxBarGlyphLayout GetGlyphLayout() const { return glLeft; }

  // Metrics.
  Integer Height();
  Integer Width();
  virtual Integer RealHeight();
  Integer RealWidth();
  virtual Integer GetDefaultHeight();
  virtual Integer GetDefaultWidth();
  virtual Integer GetMinHeight() { return 1; }
  virtual Integer GetMinWidth() { return 1; }
  virtual Integer GetCaptionWidth();
  virtual Integer GetCaptionAreaWidth();
  virtual Integer GetControlAreaWidth() { return 0; }
  virtual Integer GetGlyphAreaWidth();
  virtual Integer GetControlCaptionOffset();
  virtual Integer GetDefaultSmallWidth();
  virtual Integer GetDefaultLargeWidth();
  virtual Integer GetDefaultHeightInSubMenu();
  virtual Integer GetDefaultWidthInSubMenu();
  virtual Integer GetLargeHeight() { return 0; }
  virtual Integer GetSmallHeight();
  virtual Integer InternalGetDefaultHeight();
  virtual Integer InternalGetDefaultWidth();
  virtual TRect GetIndents(TkxBarItemControlPart APart);
  virtual Integer GetTextAreaOffset() const;
  Integer GetTextSize() const;
  Integer GetTextHeight() const;
  Integer GetRotationDependentHeight(const TSize& S) const { return IsRotated() ? S.cx : S.cy; }
  Integer GetRotationDependentWidth(const TSize& S) const { return IsRotated() ? S.cy : S.cx; }
  // The width at a view level: the level is taken for the call and given back.
  Integer GetWidthByViewLevel(TkxBarItemViewLevel AViewLevel);
  TkxBarItemAlign GetAlign() const;
  void ResetCachedValues(bool AResetViewInfo) override;

  // Drawing.
  virtual void CalcDrawParams(bool AFull = true);
  virtual void CalcParts();
  virtual void CalcDrawingConsts();
  // Draws the control into R of ACanvas.
  virtual void Paint(TgxCanvas* ACanvas, const TRect& R, TkxBarPaintType APaintType);
  virtual void DoPaint(const TRect& /*R*/, TkxBarPaintType /*APaintType*/) {}
  // The canvas being painted on, else the bar control's (for measuring), else the screen's.
  TgxCanvas* Canvas() const;
  virtual bool IsBkColorAssigned() const { return FBkBrush != nullptr; }
  // The background brush: the item's own colour, else its bar control's.
  virtual HBRUSH BkBrush() const;
  // The popup the control opened, or none.
  virtual TCustomkxBarControl* GetOwnedBarControl() const { return nullptr; }
  virtual String GetCaption() const;
  // The two colours of the control's text: colour 1 drawn one pixel down-right under colour 2 when they
  // differ.
  virtual void GetDefaultTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor1,
                                    TColor& AColor2);
  virtual void GetTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor1, TColor& AColor2);
  // The edit rectangle of window items.
  virtual TRect GetEditRect() const { return FEditRect; }

  // Hints.
  virtual String GetHint() const;
  virtual TShortCut GetShortCut() const;
  virtual void GetHintParams(String& AHint, String& AShortCut) const;
  // The hint to show: false (and ACancel when the action refused it) when none shows.
  virtual bool DoHint(bool& ACancel, String& AHint, String& AShortCut);
  bool HasHint() const;

  // The bounds the control was laid out in, and where its glyph was drawn.
  TRect FBounds{};
  TRect FImageBounds{};

  bool FBreakingRow = false;
  bool FLastInRow = false;
  bool FNonRecent = false;
  bool FChangeRecentGroup = false;
  HBRUSH FBkBrush = nullptr;
  Integer FTextSize = 0;
  std::vector<TRect> FParts;
  TRect FEditRect{};
  bool FIsActive = false;
  bool FSelectedByMouse = false;
  bool FIsDestroying = false;

 protected:
  virtual void DoCalcDrawingConsts();
  // The item's Click, through which the control reports a click.
  virtual void ClickItem(TkxBarItem* AItem) { AItem->Click(); }
  virtual bool UnclickAfterDoing() const { return true; }
  bool CanVisuallyPressed() const;
  bool MousePressed() const;
  // The control still lies on its bar control (a click may have freed it).
  bool StillOnParent(TCustomkxBarControl* AParent) const;

  TCustomkxBarControl* FParent = nullptr;
  TkxBarItemControlDrawParams* FDrawParams = nullptr;
  TkxBarItemControlViewInfo* FViewInfo = nullptr;
  TkxCachedImageOptions* FCachedImageOptions = nullptr;
  TgxCanvas* FActiveCanvas = nullptr;
  bool FPressed = false;
  Integer FHotPartIndex = -1;
};

// An item that cannot be clicked: a label.
class TkxBarCustomStaticControl : public TkxBarItemControl {
  KX_CLASS(TkxBarCustomStaticControl, TkxBarItemControl)
 public:
  TClass GetDrawParamsClass() const override { return TkxBarStaticLikeControlDrawParams::StaticClass(); }
  bool CanClicked() override { return false; }
  bool CanSelect() override;
  TkxBarItemControlViewStructure GetDefaultViewStructure() const override;
  void DoPaint(const TRect& R, TkxBarPaintType APaintType) override;
};

// A separator, with a caption in menus when its item shows one.
class TkxBarSeparatorControl : public TkxBarCustomStaticControl {
  KX_CLASS(TkxBarSeparatorControl, TkxBarCustomStaticControl)
 public:
  TkxBarMenuItemSize GetMenuItemSize() const override { return misNormal; }
  TClass GetDrawParamsClass() const override { return TkxBarSeparatorControlDrawParams::StaticClass(); }
  TkxBarItemControlViewStructure GetDefaultViewStructure() const override;
  void DoPaint(const TRect& R, TkxBarPaintType APaintType) override;
  void CalcDrawParams(bool AFull = true) override;
  void GetDefaultTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor1,
                            TColor& AColor2) override;
  TRect GetIndents(TkxBarItemControlPart APart) override;
  Integer GetGlyphAreaWidth() override { return 0; }
  Integer GetDefaultHeightInSubMenu() override;
  Integer GetMinWidth() override;
  Integer InternalGetDefaultHeight() override { return GetTextSize(); }
  Integer InternalGetDefaultWidth() override;
};

// The edit and combo controls come from kxBarEdit.h.
class TkxBarEditControl;
