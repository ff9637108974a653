// The tab painters' factory and the painter base.
//
// Painter classes register under a numeric style id; a tab control asks the factory for the class of its
// style and creates one painter bound to its view info. The painter draws the tabs, buttons, page frame
// and page, and answers every size question of the layout.
//
// Class operations (GetStyleID ... IsTabPressable) are virtual methods that read no field. They are asked
// of one prototype per class, an instance that was allocated but never created (gxPCPainterClassOps),
// just as the class reference itself would be asked.
#pragma once

#include <vector>

#include "platform/runtime/Object.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/pagecontrol/gxPCTabControl.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class TgxLookAndFeel;
class TgxPCCustomPainter;
class TgxTabViewInfo;
class TgxPCCustomHeaderButtonViewInfo;

// The style of the painter a look-and-feel draws tabs with (its available painter for totTab); lfsStandard
// when it has none.
TgxLookAndFeelStyle gxPCLookAndFeelPainterStyle(TgxLookAndFeel* ALookAndFeel);

// The prototype of a painter class for its class operations; nil for nil or a class that is not a painter.
TgxPCCustomPainter* gxPCPainterClassOps(TClass APainterClass);

class TgxPCPaintersFactory : public TObject {
  KX_CLASS(TgxPCPaintersFactory, TObject)
 public:
  void Destroy() override;

  // The first class in registration order with that style id, or nil.
  TClass GetPainterClass(TgxPCStyleID AStyleID);
  // From the last registered class down: the style id of the first that has the look-and-feel; -1 for none.
  TgxPCStyleID GetStyleID(TgxLookAndFeel* ALookAndFeel);
  // The first class's style id, unless a class (from the last down) is the default for the look-and-feel.
  // EkxException without classes.
  TgxPCStyleID GetDefaultStyleID(TgxLookAndFeel* ALookAndFeel);

  Integer PainterClassCount() const { return static_cast<Integer>(FPainterClassList.size()); }
  TClass PainterClasses(Integer AIndex) const { return FPainterClassList.at(static_cast<size_t>(AIndex)); }
  TgxPCStyleID PainterStyleIDs(Integer AIndex) const;

  void RegisterPCPainterClass(TClass APainterClass);
  void UnregisterPCPainterClass(TClass APainterClass);

 protected:
  [[noreturn]] void OutError(const String& SourceMethodName, const String& AMessage);

 private:
  std::vector<TClass> FPainterClassList;
};

// The factory, or nil before the first registration and after the last unregistration.
TgxPCPaintersFactory* PaintersFactory();
void RegisterPCPainterClass(TClass APainterClass);
void UnregisterPCPainterClass(TClass APainterClass);

class TgxPCCustomPainter : public TObject {
  KX_ABSTRACT_CLASS(TgxPCCustomPainter, TObject)
 public:
  virtual void Create(TgxCustomTabControlViewInfo* AViewInfo);

  // Class operations.
  virtual TgxPCStandardStyle GetStandardStyle() { return tsTabs; }
  virtual TgxPCStyleID GetStyleID() { return -1; }
  virtual String GetStyleName() { return String(); }
  virtual bool HasLookAndFeel(TgxLookAndFeel*) { return false; }
  virtual bool IsDefault(TgxLookAndFeel*) { return false; }
  virtual bool IsMainTabBoundWithClient() { return true; }
  virtual bool IsMultiSelectionAccepted() { return false; }
  virtual bool IsStandardStyle() { return false; }
  virtual bool IsTabPressable() { return false; }

  // Sizes and offsets.
  virtual bool AllowRotate() { return true; }
  virtual void CorrectTabNormalWidth(Integer&) {}
  virtual TRect GetButtonDrawOffsets();
  virtual TRect GetTabCorrection(Integer) { return TRect(); }
  virtual TSize DoGetCloseButtonSize();
  virtual Integer DoGetButtonHeight() = 0;
  virtual Integer DoGetButtonWidth(TgxPCNavigatorButton AButton) = 0;
  virtual Integer GetButtonHeight();
  virtual Integer GetButtonsDistance(TgxPCNavigatorButton, TgxPCNavigatorButton) { return 0; }
  virtual Integer GetButtonsRegionFromTabsOffset() { return 0; }
  virtual Integer GetButtonsRegionHOffset() { return 0; }
  virtual Integer GetButtonsRegionWOffset() { return 0; }
  virtual Integer GetButtonWidth(TgxPCNavigatorButton AButton);
  virtual TSize GetCloseButtonSize();
  virtual TRect GetHeaderButtonGlyphOffset();
  virtual TRect GetTabButtonGlyphOffset();
  virtual Integer GetTabButtonDistance();
  virtual Integer GetFrameWidth() { return 0; }
  virtual TRect GetBorderWidths();
  virtual TRect GetTabsContainerOffsets() { return TRect(); }
  virtual TgxPCDistance GetTabsNormalDistance() { return TgxPCDistance(); }
  virtual void Init() {}
  virtual bool IsNativePainting() { return false; }
  virtual bool IsEnableHotTrack() { return IsNativePainting(); }
  virtual bool NeedDisabledTextShadow() { return true; }
  virtual bool NeedDoubleBuffer() { return false; }
  virtual bool NeedRedrawOnResize() { return IsNativePainting(); }
  virtual bool AlwaysColoredTabs() { return false; }
  virtual bool IsPaintHeadersAreaFirst() { return true; }
  virtual bool IsTabTransparent(Integer) { return false; }
  virtual bool UseLookAndFeelTabButton() { return false; }

  // Measuring operations the layout asks.
  virtual Integer CalculateTabNormalHeight() = 0;
  virtual Integer CalculateTabNormalWidth(TgxTabViewInfo* ATabViewInfo) = 0;
  virtual TRect GetDrawImageOffset(Integer ATabVisibleIndex) = 0;
  virtual TgxPCWOffset GetDrawImageWithoutTextWOffset(Integer ATabVisibleIndex) = 0;
  virtual TRect GetDrawTextHOffset(Integer ATabVisibleIndex) = 0;
  virtual Integer GetImageTextDistance(Integer ATabVisibleIndex) = 0;
  virtual Integer GetMinTabNormalWidth(Integer ATabVisibleIndex) = 0;
  virtual TgxPCWOffset GetTabContentWOffset(Integer ATabVisibleIndex) = 0;
  virtual TgxPCWOffset GetTooNarrowTabContentWOffset(Integer ATabVisibleIndex) = 0;
  virtual TgxPCTabsPosition GetTabsPosition() = 0;
  virtual bool IsTabBorderThick(Integer ATabVisibleIndex) = 0;
  virtual void CorrectTabContentVerticalOffset(Integer ATabVisibleIndex, TRect& ADrawOffset);
  virtual Integer GetCloseButtonAreaHeight(Integer ATabVisibleIndex);
  virtual Integer GetCloseButtonAreaWidth(Integer ATabVisibleIndex);
  virtual TRect GetCloseButtonOffset(Integer ATabVisibleIndex);
  virtual Integer GetTabButtonsAreaWidth(Integer ATabVisibleIndex);
  virtual bool PtInTab(Integer, Integer, Integer) { return true; }
  virtual bool NeedShowFrame();
  virtual TRect GetPageClientRectOffset();
  virtual TRect GetPageFrameRect();
  virtual TRect GetPageFrameRectOffset();
  virtual TRect InternalGetPageFrameRectOffset();
  virtual TRect GetFillClientRect() { return GetPageClientRect(); }
  virtual TColor GetFreeSpaceColor();
  virtual TColor GetDefaultClientColor();
  virtual TColor GetClientColor();
  virtual TColor GetTabColor(Integer ATabVisibleIndex);
  virtual TColor GetTextColor(Integer ATabVisibleIndex);
  virtual void InvalidateTabRect(Integer ATabVisibleIndex);
  virtual void RepaintTab(Integer, TgxPCTabPropertyChanged) {}
  virtual void RepaintButtonsRegion() {}

  // Drawing.
  virtual void DoDrawBackground(TgxCanvas* ACanvas);
  virtual void DoDrawTabButton(TgxCanvas* ACanvas, const TRect& ARect, TgxPCNavigatorButtonState AState) = 0;
  virtual void DoDrawTabCloseButton(TgxCanvas* ACanvas, const TRect& ARect,
                                    TgxPCNavigatorButtonState AState) = 0;
  virtual void DrawFocusRect(TgxCanvas*, Integer) {}
  // A tab sheet's background on the sheet's own device context when the painter paints natively; the
  // page control asks for it as the sheet erases its background and paints its border.
  virtual void DrawNativeTabBackground(HDC, TWinControl*) {}
  virtual void DrawTabImage(TgxCanvas* ACanvas, const TRect& ARect, Integer AImageIndex, bool AEnabled,
                            TColor ABackgroundColor, Integer ATabVisibleIndex);
  virtual void DrawTabImageAndText(TgxCanvas* ACanvas, Integer ATabVisibleIndex);
  virtual void DrawTabText(TgxCanvas* ACanvas, const TRect& ARect, const String& AText, bool AEnabled,
                           TColor ABackgroundColor, Integer ATabVisibleIndex);
  virtual void FillFreeSpaceArea(TgxCanvas* ACanvas, const TRect& ARect);
  virtual void FillPageClientRect(TgxCanvas* ACanvas);
  virtual void FillTabPaneContent(TgxCanvas* ACanvas) { FillPageClientRect(ACanvas); }
  virtual TColor GetTabBodyColor(Integer ATabVisibleIndex) = 0;
  virtual Integer GetMinTabSelectionDistance() = 0;
  virtual TgxRegion* GetTabClipRgn(TgxCanvas* ACanvas, Integer ATabVisibleIndex);
  virtual TgxRegionOperation GetTabClipRgnOperation(Integer) { return roIntersect; }
  virtual void AfterPaintTab(TgxCanvas* ACanvas, Integer ATabVisibleIndex);
  virtual void InternalDrawText(TgxCanvas* ACanvas, const String& AText, const TRect& ARect,
                                Integer ATabVisibleIndex);
  virtual void GetTabNativePartAndState(Integer, Integer& APartId, Integer& AStateId) {
    APartId = 0;
    AStateId = 0;
  }
  // The page's content offset from the theme's tab pane.
  virtual TRect GetNativeContentOffset();
  virtual void PrepareDrawTabContentBitmapBackground(TgxBitmap*, const TPoint&, Integer) {}
  virtual bool CanDrawParentBackground();
  virtual void InternalPaint(TgxCanvas* ACanvas);
  virtual void InternalPaintDragImage(TgxCanvas* ACanvas, Integer ATabVisibleIndex) = 0;
  virtual bool IsTabsRectVisible(TgxCanvas* ACanvas);
  virtual void PaintButton(TgxCanvas* ACanvas, const TRect& ARect, TgxPCNavigatorButtonState AState,
                           TgxPCNavigatorButton AButton) = 0;
  virtual void PaintButtonsRegion(TgxCanvas* ACanvas) = 0;
  virtual void DoPaintPageFrame(TgxCanvas*) {}
  virtual void PaintHeadersArea(TgxCanvas* ACanvas);
  virtual void PaintTab(TgxCanvas*, Integer) {}
  virtual void PaintTabsRegion(TgxCanvas* ACanvas) = 0;
  virtual void DrawTabContentBackground(TgxCanvas* ACanvas, const TRect& ABounds, TColor ABackgroundColor,
                                        Integer ATabVisibleIndex);
  // Paints the whole control; every part leaves the clip region, the background fills what is left.
  void Paint(TgxCanvas* ACanvas);
  virtual void PaintPageClientArea(TgxCanvas* ACanvas);
  void PaintPageFrame(TgxCanvas* ACanvas);
  void DrawBackground(TgxCanvas* ACanvas) { DoDrawBackground(ACanvas); }
  void DrawTabButtons(TgxCanvas* ACanvas, Integer ATabVisibleIndex);
  void DrawHeaderButtonGlyph(TgxCanvas* ACanvas, TgxPCCustomHeaderButtonViewInfo* AButtonInfo);
  void ExcludeTabContentClipRegion(TgxCanvas* ACanvas, Integer ATabVisibleIndex);
  bool InternalSetClipRect(TgxCanvas* ACanvas, const TRect& ARect, bool AIntersect = true);
  void InternalResetClipRegion(TgxCanvas* ACanvas);
  static void InternalPolyLine(const std::vector<TPoint>& APoints, TColor AColor, TgxCanvas* ACanvas);
  static void DirectionalPolyline(TgxCanvas* ACanvas, const TRect& ARect, const std::vector<TPoint>& APoints,
                                  TgxTabPosition ATabPosition, TColor AColor);
  void PaintDragImage(TgxCanvas* ACanvas, const TRect& ARect, Integer ATabVisibleIndex);
  void InvalidateTabExtendedTabsRect(Integer ATabVisibleIndex);
  // The two insertion marks shown while a tab is dragged.
  void GetDropArrowRects(Integer ADragTabVisibleIndex, Integer AHoverTabVisibleIndex,
                         Integer ADestinationTabVisibleIndex, TRect& ARect1, TRect& ARect2);
  bool DoCustomDraw(Integer ATabVisibleIndex);
  TColor GetHighlightedTextColor(Integer ATabVisibleIndex, TColor ADefault);
  TColor GetHotTrackColor() { return clHotLight; }
  Integer GetTabNativeState(Integer ATabVisibleIndex);
  Integer GetMaxTabCaptionHeight();
  virtual TgxCustomLookAndFeelPainter* GetLookAndFeelPainter();

  // Geometry shared by the painters and the view infos.
  TgxBorders GetPageBorders();
  TRect GetPageClientRect();
  bool IsEnouphSpaceForClientPage();
  TRect GetExtendedRect(const TRect& ARect, const TRect& AOffset, TgxTabPosition ATabPosition);
  bool IsTabHasImage(Integer ATabVisibleIndex);
  TgxTabViewInfo* TabViewInfo(Integer ATabVisibleIndex);

  TColor GetDisabledTextFaceColor() { return clBtnHighlight; }
  TColor GetDisabledTextShadowColor() { return clBtnShadow; }
  TColor GetHighlightedTabBodyColor() { return clHighlight; }

  // Turns a point given for top tabs to the tab position within R.
  static void RotatePoint(const TRect& ARect, TPoint& APoint, TgxTabPosition ATabPosition);
  static void RotatePolyline(const TRect& ARect, std::vector<TPoint>& APoints, TgxTabPosition ATabPosition);

  TgxCustomTabControlViewInfo* ViewInfo() const { return FViewInfo; }
  bool IsDragImagePainted() const { return FIsDragImagePainted; }

 protected:
  TgxCustomTabControlViewInfo* FViewInfo = nullptr;
  bool FIsDragImagePainted = false;
  // The clip regions InternalSetClipRect saved, innermost last.
  std::vector<TgxRegion*> FSavedClipRegions;
};
