// The skin tab painter (style 11): page frame, tab headers, navigator and header buttons drawn from the
// page-control elements of the look-and-feel's skin. It counts as native, so the Tabs painter's off-screen
// tab bitmaps and native content offsets carry the skin's elements. Every operation asks the skin afresh;
// without a skin, or without the element an operation needs, that operation draws as the Tabs painter.
#pragma once

#include "ui/pagecontrol/gxPCPaintersTabs.h"
#include "ui/skins/kxSkinsCore.h"

class TkxSkinInfo;

// The skin's page-control indents, in the order of TkxSkinInfo::PageControlIndents.
enum TgxPCSkinIndents {
  siFar,
  siNear,
  siSelectedDownGrow,
  siHorzGrow,
  siVertGrow,
  siDownGrow,
  siDownGrowBottomRight,
  siSelectedDownGrowBottomRight
};

class TgxPCSkinPainter : public TgxPCTabsPainter {
  KX_CLASS(TgxPCSkinPainter, TgxPCTabsPainter)
 public:
  void Create(TgxCustomTabControlViewInfo* AViewInfo) override;
  void Destroy() override;

  // Class operations.
  TgxPCStyleID GetStyleID() override { return 11; }
  String GetStyleName() override { return u"Skin"; }
  bool HasLookAndFeel(TgxLookAndFeel* ALookAndFeel) override;
  bool IsDefault(TgxLookAndFeel*) override { return false; }

  // Operations the skin painter adds.
  virtual TkxSkinElement* GetButtonHorz();
  virtual TkxSkinElement* GetButtonVert();
  // "TabPane" with tabs; with hidden tabs "GroupPanel" when the frame shows, else "FormContent".
  virtual TkxSkinElement* GetFrameContent();
  virtual TkxSkinElement* GetHeader();
  virtual Integer GetIndentByIndex(TgxPCSkinIndents AIndex);
  // The parent's image when the control can draw it; otherwise the free-space colour, for a control
  // without a parent only.
  virtual void DrawParentBackground(TgxCanvas* ACanvas, const TRect& ARect);

  bool IsSkinAvailable();
  // The skin's data record, or nil without a skin painter.
  TkxSkinInfo* GetSkinPainterData();
  TkxSkinElement* GetHeaderButton();
  bool GetNeedDrawTabBitmapBackground();
  TkxSkinElementState GetTabState(TgxTabViewInfo* ATabViewInfo);
  TkxSkinElementCache* FrameContentCache() const { return FFrameContentCache; }

  // Overrides.
  bool IsNativePainting() override;
  bool IsEnableHotTrack() override { return true; }
  bool IsTabBorderThick(Integer ATabVisibleIndex) override;
  bool NeedDisabledTextShadow() override;
  bool NeedDoubleBuffer() override { return false; }
  void DoPaintPageFrame(TgxCanvas* ACanvas) override;
  void CorrectTabNormalWidth(Integer& AValue) override;
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;
  Integer CalculateTabNormalHeight() override;
  Integer CalculateTabNormalWidth(TgxTabViewInfo* ATabViewInfo) override;
  Integer GetTabNormalContentOffset(Integer ATabVisibleIndex) override;
  TgxPCWOffset GetTabContentWOffset(Integer ATabVisibleIndex) override;
  Integer GetTabTextNormalWidth(Integer ATabVisibleIndex) override;
  TgxPCDistance GetTabsNormalDistance() override;
  TRect GetTabCorrection(Integer ATabVisibleIndex) override;
  TgxRegion* GetTabClipRgn(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  TRect GetTabFocusRect(const TRect& ATabBounds) override;
  TRect GetNativeContentOffset() override;
  TRect GetButtonDrawOffsets() override { return TRect(); }
  TRect GetTabButtonGlyphOffset() override;
  Integer GetNativeButtonHeight() override { return 17; }
  Integer GetNativeButtonsDistance(TgxPCNavigatorButton, TgxPCNavigatorButton) override { return 0; }
  Integer DoGetButtonWidth(TgxPCNavigatorButton AButton) override;
  TColor GetFreeSpaceColor() override;
  TColor GetTextColor(Integer ATabVisibleIndex) override;
  void InternalDrawText(TgxCanvas* ACanvas, const String& AText, const TRect& ARect,
                        Integer ATabVisibleIndex) override;
  void FillTabPaneContent(TgxCanvas* ACanvas) override;
  void DrawNativeTabBackground(HDC DC, TWinControl* ATabSheet) override;
  void PaintNativeTabBackground(HDC DC, Integer ATabVisibleIndex, const TRect& ABounds) override;
  void PrepareTabBitmapBackground(TgxBitmap* ABitmap, const TRect& ARect,
                                  TgxTabViewInfo* ATabViewInfo) override;
  void PaintButton(TgxCanvas* ACanvas, const TRect& ARect, TgxPCNavigatorButtonState AState,
                   TgxPCNavigatorButton AButton) override;
  void PaintHeaderButton(TgxCanvas* ACanvas, TgxPCCustomHeaderButtonViewInfo* AButtonInfo) override;
  void PaintTabsRegion(TgxCanvas* ACanvas) override;
  TgxPCTabsPosition GetTabsPosition() override;
  void InternalPaintFrame(TgxCanvas* ACanvas) override;

 protected:
  TRect InternalCorrectMainTabRect(TgxTabPosition APosition);
  TRect InternalCorrectCustomTabRect(TgxTabPosition APosition);

 private:
  TkxSkinElementCache* FFrameContentCache = nullptr;
};

// The unit's start-up registers the skin painter after the classic painters; shut-down takes it out.
void gxPCSkinPainterUnitInitialize();
void gxPCSkinPainterUnitFinalize();
// Hands the unit's start-up and shut-down to the units loader, once.
void gxPCSkinPainterInitialize();
