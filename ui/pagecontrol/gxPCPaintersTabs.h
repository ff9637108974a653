// The Tabs painter (style 1, the default style): classic 3-D tabs whose main tab stands out of the row and
// opens into the page. With a native look-and-feel and visual styles it draws tabs, pane and navigator
// buttons through the drawing theme instead; it decides which on every call.
#pragma once

#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/pagecontrol/gxPCPaintersStandard.h"

class TgxPCTabsPainter : public TgxPCStandardPainter {
  KX_CLASS(TgxPCTabsPainter, TgxPCStandardPainter)
 public:
  // Class operations.
  TgxPCStyleID GetStyleID() override { return 1; }
  String GetStyleName() override { return u"Tabs"; }
  TgxPCStandardStyle GetStandardStyle() override { return tsTabs; }
  bool HasLookAndFeel(TgxLookAndFeel* ALookAndFeel) override;
  bool IsDefault(TgxLookAndFeel* ALookAndFeel) override;

  // Operations the Tabs painter adds.
  virtual Integer GetNativeButtonHeight();
  virtual TRect GetTabFocusRect(const TRect& ATabBounds) { return gxRectInflate(ATabBounds, -2); }
  virtual void PaintNativeTabBackground(HDC DC, Integer ATabVisibleIndex, const TRect& ABounds);
  virtual void PrepareTabBackground(TgxBitmap* ABitmap, Integer ATabVisibleIndex);
  virtual void PrepareTabBitmapBackground(TgxBitmap* ABitmap, const TRect& ARect,
                                          TgxTabViewInfo* ATabViewInfo);
  virtual Integer GetNativeButtonsDistance(TgxPCNavigatorButton AButton1, TgxPCNavigatorButton AButton2);
  virtual void GetTabCornersColor(Integer ATabVisibleIndex, TColor& ALeftColor, TColor& ARightColor);
  virtual void PaintTabCorners(TgxCanvas* ACanvas, Integer ATabVisibleIndex);
  virtual void PaintTabFrame(TgxCanvas* ACanvas, Integer ATabVisibleIndex);
  virtual void InternalPaintFrame(TgxCanvas* ACanvas);
  virtual void PaintNativeButton(TgxCanvas* ACanvas, const TRect& ARect, TgxPCNavigatorButtonState AState,
                                 TgxPCNavigatorButton AButton, bool AFillBackground);

  // Overrides.
  bool IsNativePainting() override;
  TRect GetTabCorrection(Integer ATabVisibleIndex) override;
  TRect GetBorderWidths() override;
  TPoint GetButtonContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                  TgxPCNavigatorButtonState AState) override;
  Integer DoGetButtonHeight() override;
  Integer DoGetButtonWidth(TgxPCNavigatorButton AButton) override;
  Integer GetButtonsDistance(TgxPCNavigatorButton AButton1, TgxPCNavigatorButton AButton2) override;
  Integer GetButtonsRegionHOffset() override;
  Integer GetButtonsRegionWOffset() override;
  TRect GetCloseButtonOffset(Integer ATabVisibleIndex) override;
  TRect GetPageClientRectOffset() override;
  TRect GetDrawImageOffset(Integer ATabVisibleIndex) override;
  TRect GetDrawTextHOffset(Integer ATabVisibleIndex) override;
  TgxPCWOffset GetDrawImageWithoutTextWOffset(Integer ATabVisibleIndex) override;
  TRect GetHeaderButtonGlyphOffset() override;
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;
  TColor GetTabBodyColor(Integer ATabVisibleIndex) override;
  TgxRegion* GetTabClipRgn(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  TgxPCWOffset GetTabContentWOffset(Integer ATabVisibleIndex) override;
  TgxPCWOffset GetTooNarrowTabContentWOffset(Integer ATabVisibleIndex) override {
    return GetTabContentWOffset(ATabVisibleIndex);
  }
  void GetTabNativePartAndState(Integer ATabVisibleIndex, Integer& APartId, Integer& AStateId) override;
  TRect GetTabsContainerOffsets() override { return TRect(2, 2, 2, 0); }
  TgxPCTabsPosition GetTabsPosition() override;
  void DrawFocusRect(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  void DrawNativeTabBackground(HDC DC, TWinControl* ATabSheet) override;
  Integer InternalCalculateTabNormalHeight() override;
  TRect InternalGetPageFrameRectOffset() override;
  void InternalPaintTab(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  void InvalidateTabRect(Integer ATabVisibleIndex) override;
  bool NeedShowFrame() override { return true; }
  void PaintButton(TgxCanvas* ACanvas, const TRect& ARect, TgxPCNavigatorButtonState AState,
                   TgxPCNavigatorButton AButton) override;
  void PaintHeaderButton(TgxCanvas* ACanvas, TgxPCCustomHeaderButtonViewInfo* AButtonInfo) override;
  void PaintPageClientArea(TgxCanvas* ACanvas) override;
  void DoPaintPageFrame(TgxCanvas* ACanvas) override;
  void PaintTabShape(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  void PaintTabsRegion(TgxCanvas* ACanvas) override;
  void RepaintTab(Integer ATabVisibleIndex, TgxPCTabPropertyChanged ATabPropertyChanged) override;
  Integer GetMinFrameRectSize() override;
  bool PtInTab(Integer, Integer, Integer) override { return true; }
  bool UseLookAndFeelTabButton() override { return true; }

 protected:
  // The losses at the near and far end of a row: ANear and AFar, except that a single row's navigator
  // buttons take the end they stand at.
  void GetRowEnds(Integer AButtonsWidth, Integer ANear, Integer AFar, Integer& AStart, Integer& AEnd);
  // The tab area: the extended rectangle loses ASide on the tab side and AStart, AEnd at the row ends; the
  // normal one ANormalSide and ANormalEnds more at each row end. Places the navigator buttons.
  TgxPCTabsPosition BuildTabsPosition(Integer ASide, Integer AStart, Integer AEnd, Integer ANormalSide,
                                      Integer ANormalEnds);
  // The full rectangle, the main tab's extended by one pixel towards the page.
  TRect GetTabPaintRect(Integer ATabVisibleIndex);
  // Fills R with the control colour, or draws the parent's image there when the theme part is partly
  // transparent and the control shows its parent's background.
  void FillNativeBackground(TgxCanvas* ACanvas, const TRect& R, TkxTheme ATheme, Integer APartId,
                            Integer AStateId);
};
