// The polygon tab painters: Slanted (style 9), whose tab sides are slanted or have a cut corner as the
// control's TabSlants say, and OneNote (style 10), notebook tabs with a long slant on the left and a rounded
// right corner that overlap their neighbours. Each outline is built once for a top tab and turned to the
// tab's real position. No look-and-feel chooses them.
#pragma once

#include <vector>

#include "ui/pagecontrol/gxPCPaintersStandard.h"

// The side of a tab outline a segment forms, with the direction the outline runs along it (clockwise for
// a top tab).
enum TgxPCLinePosition { lpL, lpLT, lpT, lpRT, lpR, lpRB, lpB, lpLB };

class TgxPCSlantedPainter : public TgxPCStandardPainter {
  KX_CLASS(TgxPCSlantedPainter, TgxPCStandardPainter)
 public:
  using TgxPCStandardPainter::DrawBackground;

  // Class operations.
  TgxPCStyleID GetStyleID() override { return 9; }
  String GetStyleName() override { return u"Slanted"; }

  // Operations the slanted family adds.
  virtual bool CanLightMainTab() { return false; }
  // Fills ARect with the tab's gradient, or solid for the main tab unless it is lit.
  virtual void DrawBackground(TgxCanvas* ACanvas, const TRect& ARect, Integer ATabVisibleIndex,
                              bool AHorizontalGradient, bool AInverseGradient);
  virtual void DrawTabUnderline(TgxCanvas* ACanvas, Integer ATabVisibleIndex);
  virtual void GetBackgroundGradientColors(Integer ATabVisibleIndex, TColor& AColor1, TColor& AColor2);
  // The narrowest tab the shape allows.
  virtual Integer GetGeometricalMinTabWidth();
  virtual TColor GetFrameColor() { return clBtnShadow; }
  virtual TgxTabSlantPositions GetSlantedSides();
  virtual Integer InternalGetCutValue();
  // The tab's outline (the frame line included), or the part inside the frame line; owned by the caller.
  virtual TgxRegion* InternalGetTabClipRegion(TgxCanvas* ACanvas, Integer ATabVisibleIndex, bool AForContent);
  virtual void PaintTabFrame(TgxCanvas* ACanvas, Integer ATabVisibleIndex);
  virtual void PaintTabStateMark(TgxCanvas* ACanvas, Integer ATabVisibleIndex);

  // Overrides.
  void Init() override { FCutValue = InternalGetCutValue(); }
  bool AlwaysColoredTabs() override { return true; }
  bool IsTabBorderThick(Integer) override { return false; }
  Integer GetFrameWidth() override { return 1; }
  Integer GetImageTextDistance(Integer) override { return 3; }
  Integer DoGetDefaultTabNormalHeight() override { return 0; }
  Integer CalculateTabNormalWidth(TgxTabViewInfo* ATabViewInfo) override;
  void CorrectTabNormalWidth(Integer&) override {}
  Integer GetMinTabNormalWidth(Integer ATabVisibleIndex) override {
    return GetTabNormalWidth(ATabVisibleIndex);
  }
  Integer GetTabNormalWidth(Integer ATabVisibleIndex) override;
  Integer GetTabNormalImageAreaWidth(Integer ATabVisibleIndex) override;
  Integer GetTabTextNormalWidth(Integer ATabVisibleIndex) override;
  Integer GetTabNormalContentOffset(Integer ATabVisibleIndex) override;
  Integer InternalCalculateTabNormalHeight() override;
  TRect GetDrawImageOffset(Integer ATabVisibleIndex) override;
  TRect GetDrawTextHOffset(Integer ATabVisibleIndex) override;
  TgxPCWOffset GetTabContentWOffset(Integer ATabVisibleIndex) override;
  TgxPCWOffset GetTooNarrowTabContentWOffset(Integer ATabVisibleIndex) override {
    return GetTabContentWOffset(ATabVisibleIndex);
  }
  TgxPCDistance GetTabsNormalDistance() override;
  TRect GetTabsRectOffset() override;
  TRect GetTabsContainerOffsets() override;
  TColor GetTabBodyColor(Integer ATabVisibleIndex) override;
  TColor GetClientColor() override;
  TRect GetPageClientRectOffset() override;
  TRect GetFillClientRect() override;
  TgxRegion* GetTabClipRgn(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  bool PtInTab(Integer ATabVisibleIndex, Integer X, Integer Y) override;
  void DrawFocusRect(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  void DrawTabContentBackground(TgxCanvas* ACanvas, const TRect& ABounds, TColor ABackgroundColor,
                                Integer ATabVisibleIndex) override;
  void PaintTabShape(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  void PaintTabsRegion(TgxCanvas* ACanvas) override;
  void DoPaintPageFrame(TgxCanvas* ACanvas) override;
  Integer DoGetButtonHeight() override;
  Integer DoGetButtonWidth(TgxPCNavigatorButton AButton) override;
  TSize DoGetCloseButtonSize() override;
  Integer GetButtonsDistance(TgxPCNavigatorButton AButton1, TgxPCNavigatorButton AButton2) override;
  Integer GetButtonsRegionFromTabsOffset() override { return 1; }
  Integer GetButtonsRegionHOffset() override;
  Integer GetButtonsRegionWOffset() override { return GetTabsContainerButtonsRegionOffset(); }
  void CalculateButtonContentParameters(TgxPCNavigatorButton AButton, TgxPCNavigatorButtonState AState,
                                        TgxPCNavigatorButtonContentParameters& AParameters) override;
  TColor GetButtonColor(TgxPCNavigatorButtonState AState) override;
  TColor GetButtonContentColor(TgxPCNavigatorButtonState AState) override;
  void PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect, TgxPCNavigatorButtonState AState) override;

  Integer GetCutValue() const { return FCutValue; }
  // The top-tab outline of a tab whose full rectangle is ARect, with one line position per segment.
  void GetTabFramePolyline(const TRect& ARect, std::vector<TPoint>& APoints,
                           std::vector<TgxPCLinePosition>& ALinePositions);

 protected:
  // The cut value for slants, else the cut corner's 6 pixels.
  Integer GetCutSideOffset();
  // The tab's text angle relative to its position; the control's for -1.
  TgxRotationAngle TextAngle(Integer ATabVisibleIndex);
  // The band 1 pixel wide between the tab's visible rectangle and the page.
  TRect GetTabUnderlineRect(Integer ATabVisibleIndex);
  // The tab's rectangle in the top-tab frame: the full rectangle, lengthwise along the row.
  static void GetTopFrame(const TRect& ARect, TgxTabPosition APosition, Integer& L, Integer& B, Integer& W,
                          Integer& H);
  void PaintRowLine(TgxCanvas* ACanvas, const TRect& ARow, TgxTabPosition APosition, bool ANearestPage);
  // A region from the outline turned to the tab position, closed implicitly.
  static TgxRegion* PolygonRegion(const std::vector<TPoint>& APoints);

  Integer FCutValue = 0;
};

class TgxPCOneNotePainter : public TgxPCSlantedPainter {
  KX_CLASS(TgxPCOneNotePainter, TgxPCSlantedPainter)
 public:
  TgxPCStyleID GetStyleID() override { return 10; }
  String GetStyleName() override { return u"OneNote"; }

  bool AllowRotate() override { return false; }
  bool CanLightMainTab() override { return true; }
  TgxTabSlantPositions GetSlantedSides() override { return TgxTabSlantPositions{spLeft}; }
  Integer InternalGetCutValue() override { return CalculateTabNormalHeight() + 2; }
  Integer GetGeometricalMinTabWidth() override { return FCutValue + 4; }
  TColor GetFrameColor() override;
  TgxPCWOffset GetTabContentWOffset(Integer ATabVisibleIndex) override;
  TgxPCDistance GetTabsNormalDistance() override { return {5 - FCutValue, -3}; }
  TRect GetTabsRectOffset() override;
  TRect GetTabsContainerOffsets() override;
  Integer GetButtonsRegionHOffset() override { return GetTabsContainerButtonsRegionOffset(); }
  TRect GetDrawImageOffset(Integer) override { return TRect(0, 3, 0, 1); }
  TRect GetDrawTextHOffset(Integer) override { return TRect(0, 4, 0, 1); }
  TgxRegion* InternalGetTabClipRegion(TgxCanvas* ACanvas, Integer ATabVisibleIndex,
                                      bool AForContent) override;
  void PaintTabFrame(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  void DrawTabUnderline(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  void PaintTabStateMark(TgxCanvas*, Integer) override {}

 private:
  // The colour under a point of the top-tab frame: the body of the tab found there, else the control's.
  TColor ColorUnder(const TRect& ARect, TgxTabPosition APosition, TPoint APoint);
};

// The OneNote colours of the current colour scheme; they follow a change of the system palette.
struct TgxPCOneNoteColors {
  TColor MainTabBorder, TabBorder, MainTabInnerBorder, TabHotBorder, TabInnerBorder1, TabInnerBorder2;
};
TgxPCOneNoteColors gxPCOneNoteColors();
