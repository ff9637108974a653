// The standard painter: the common base of every concrete tab painter. It lays out the navigator buttons,
// measures tabs from the size tables of the three standard styles (tabs, buttons, flat buttons), draws each
// tab off screen and copies it in one piece, and draws the classic 3-D page frame. It is never registered.
#pragma once

#include <vector>

#include "ui/pagecontrol/gxPCPainters.h"

// An arrow on a navigator button.
enum TgxPCArrow { aTop, aBottom, aLeft, aRight };

struct TgxPCNavigatorButtonContentParameters {
  TColor BrushColor = clNone;
  TColor Color = clNone;
  bool Enabled = true;
  bool LiteStyle = false;
};

class TgxPCStandardPainter : public TgxPCCustomPainter {
  KX_ABSTRACT_CLASS(TgxPCStandardPainter, TgxPCCustomPainter)
 public:
  // Class operations: the style tables.
  bool IsMainTabBoundWithClient() override;
  bool IsMultiSelectionAccepted() override;
  bool IsTabPressable() override;
  bool IsStandardStyle() override { return true; }

  // Operations the standard family adds.
  virtual void DrawButtonFrameAndBackround(TgxCanvas* ACanvas, TRect ARect, TgxPCNavigatorButtonState AState);
  virtual Integer InternalCalculateTabNormalWidth(Integer ATabVisibleIndex);
  virtual bool NeedButtonContentPositionCentered();
  virtual void CalculateButtonContentParameters(TgxPCNavigatorButton AButton,
                                                TgxPCNavigatorButtonState AState,
                                                TgxPCNavigatorButtonContentParameters& AParameters);
  virtual void CalculateButtonsRect();
  virtual void CalculateButtonsRegion();
  virtual Integer CalculateButtonsRegionWidth();
  virtual void DoPaintButton(TgxCanvas* ACanvas, TgxPCCustomHeaderButtonViewInfo* AButtonInfo);
  virtual TColor GetButtonColor(TgxPCNavigatorButtonState AState);
  virtual TColor GetButtonContentColor(TgxPCNavigatorButtonState AState);
  virtual TPoint GetButtonContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                          TgxPCNavigatorButtonState AState);
  virtual Integer DoGetDefaultTabNormalHeight();
  virtual Integer GetDefaultTabNormalHeight();
  virtual Integer GetDefaultTabNormalHTextOffset();
  virtual Integer GetDefaultTabNormalWidth() { return 42; }
  virtual TRect GetDrawFrameRect();
  virtual Integer GetMinFrameRectSize();
  virtual Integer GetTabNormalContentOffset(Integer ATabVisibleIndex);
  virtual Integer GetTabNormalImageAreaWidth(Integer ATabVisibleIndex);
  virtual Integer GetTabNormalWidth(Integer ATabVisibleIndex);
  virtual TRect GetTabsRectOffset() { return TRect(); }
  virtual Integer GetTabTextNormalWidth(Integer ATabVisibleIndex);
  virtual Integer InternalCalculateTabNormalHeight();
  virtual void InternalDrawFocusRect(TgxCanvas* ACanvas, Integer ATabVisibleIndex, const TRect& ARect);
  virtual void InternalPaintTab(TgxCanvas* ACanvas, Integer ATabVisibleIndex);
  virtual void PaintButtonBackground(TgxCanvas* ACanvas, const TRect& ARect,
                                     TgxPCNavigatorButtonState AState);
  virtual void PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect, TgxPCNavigatorButtonState AState);
  virtual void PaintHeaderButton(TgxCanvas* ACanvas, TgxPCCustomHeaderButtonViewInfo* AButtonInfo);
  virtual void PaintFrameBorder(TgxCanvas* ACanvas, const TRect& ARect);
  virtual void PaintTabShape(TgxCanvas* ACanvas, Integer ATabVisibleIndex) = 0;

  // Overrides of the base.
  Integer CalculateTabNormalWidth(TgxTabViewInfo* ATabViewInfo) override;
  void CorrectTabNormalWidth(Integer& AValue) override;
  void DoDrawTabButton(TgxCanvas* ACanvas, const TRect& ARect, TgxPCNavigatorButtonState AState) override;
  void DoDrawTabCloseButton(TgxCanvas* ACanvas, const TRect& ARect,
                            TgxPCNavigatorButtonState AState) override;
  Integer DoGetButtonHeight() override;
  Integer DoGetButtonWidth(TgxPCNavigatorButton AButton) override;
  TSize DoGetCloseButtonSize() override;
  TRect GetPageFrameRect() override;
  TRect GetDrawImageOffset(Integer ATabVisibleIndex) override;
  TRect GetDrawTextHOffset(Integer ATabVisibleIndex) override;
  TgxPCWOffset GetDrawImageWithoutTextWOffset(Integer ATabVisibleIndex) override;
  TgxPCWOffset GetTabContentWOffset(Integer ATabVisibleIndex) override;
  TgxPCWOffset GetTooNarrowTabContentWOffset(Integer ATabVisibleIndex) override;
  Integer GetFrameWidth() override { return 2; }
  // Where the go-dialog popup of that size opens, by the go-dialog button.
  virtual TPoint GetGoDialogPosition(const TSize& ASize);
  Integer GetImageTextDistance(Integer) override { return 6; }
  Integer GetMinTabNormalWidth(Integer ATabVisibleIndex) override;
  Integer GetMinTabSelectionDistance() override { return 4; }
  TgxPCDistance GetTabsNormalDistance() override;
  TgxPCTabsPosition GetTabsPosition() override;
  void InternalPaintDragImage(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  bool IsTabBorderThick(Integer ATabVisibleIndex) override;
  void PaintButton(TgxCanvas* ACanvas, const TRect& ARect, TgxPCNavigatorButtonState AState,
                   TgxPCNavigatorButton AButton) override;
  void PaintButtonsRegion(TgxCanvas* ACanvas) override;
  void DoPaintPageFrame(TgxCanvas* ACanvas) override;
  void PaintTab(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  void PaintTabsRegion(TgxCanvas* ACanvas) override;
  void RepaintButtonsRegion() override;
  void RepaintTab(Integer ATabVisibleIndex, TgxPCTabPropertyChanged) override;
  Integer CalculateTabNormalHeight() override;

  // Helpers.
  Integer GetHeaderButtonHeightCorrection();
  Integer GetButtonsWidth();
  // Two 3-D lines inside R, pressed or raised (the thick edge), or one line (the thin edge).
  static void InternalDrawEdge(TgxCanvas* ACanvas, const TRect& R, bool APressed, bool AThick);
  void DrawButtonContent(TgxCanvas* ACanvas, const TPoint& APosition, TgxPCNavigatorButton AButton,
                         const TgxPCNavigatorButtonContentParameters& AParameters);
  TPoint Get3DButtonContentPosition(TgxPCNavigatorButton AButton, TgxPCNavigatorButtonState AState);
  TPoint GetButtonCenteredContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                          TgxPCNavigatorButtonState AState);
  TgxPCArrow GetButtonArrow(TgxPCNavigatorButton AButton);
  // Centred when it has to be, else at the 3-D corner: the tab and button styles' glyph position.
  TPoint GetCenteredOr3DButtonContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                              TgxPCNavigatorButtonState AState);
  // 2 in a tabs container, else 0: the tab and button styles' buttons region offsets.
  Integer GetTabsContainerButtonsRegionOffset();
  // Tabs on the left or on the right.
  bool IsVerticalTabPosition();
  const TRect& ButtonsRect() const { return FButtonsRect; }

 protected:
  TRect FButtonsRect{};
};
