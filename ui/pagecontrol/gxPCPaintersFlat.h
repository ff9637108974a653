// The Flat painter (style 7): the Tabs painter's shapes drawn with single one-pixel lines, a thin page
// frame and thin navigator buttons. It never draws through the theme.
#pragma once

#include "ui/pagecontrol/gxPCPaintersTabs.h"

class TgxPCFlatPainter : public TgxPCTabsPainter {
  KX_CLASS(TgxPCFlatPainter, TgxPCTabsPainter)
 public:
  TgxPCStyleID GetStyleID() override { return 7; }
  String GetStyleName() override { return u"Flat"; }
  bool HasLookAndFeel(TgxLookAndFeel* ALookAndFeel) override;
  bool IsDefault(TgxLookAndFeel*) override { return false; }

  bool IsNativePainting() override { return false; }
  bool NeedShowFrame() override { return true; }
  Integer GetFrameWidth() override { return 1; }
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;
  TgxRegion* GetTabClipRgn(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  Integer DoGetButtonHeight() override;
  Integer DoGetButtonWidth(TgxPCNavigatorButton AButton) override;
  TPoint GetButtonContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                  TgxPCNavigatorButtonState AState) override;
  void PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect, TgxPCNavigatorButtonState AState) override;
  void PaintFrameBorder(TgxCanvas* ACanvas, const TRect& ARect) override;
  void PaintTabFrame(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
};
