// The button painters: tabs drawn as push buttons, raised 3-D buttons (style 2, "Buttons") or flat buttons
// with an etched separator between neighbours (style 3, "FlatButtons"). A pressed, selected or main tab
// looks pushed in. No look-and-feel chooses them; a control gets one only by its style.
#pragma once

#include "ui/pagecontrol/gxPCPaintersStandard.h"

class TgxPCButtonedPainter : public TgxPCStandardPainter {
  KX_ABSTRACT_CLASS(TgxPCButtonedPainter, TgxPCStandardPainter)
 public:
  TPoint GetButtonContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                  TgxPCNavigatorButtonState AState) override;
  Integer GetButtonsRegionHOffset() override;
  Integer GetButtonsRegionWOffset() override;
  TRect GetTabsContainerOffsets() override { return TRect(2, 2, 2, 0); }
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;
  bool UseLookAndFeelTabButton() override { return true; }
  TColor GetTabBodyColor(Integer ATabVisibleIndex) override;
  TgxPCWOffset GetTabContentWOffset(Integer ATabVisibleIndex) override;
  TgxPCWOffset GetTooNarrowTabContentWOffset(Integer ATabVisibleIndex) override {
    return GetTabContentWOffset(ATabVisibleIndex);
  }
  TgxPCWOffset GetDrawImageWithoutTextWOffset(Integer ATabVisibleIndex) override;
  void DrawFocusRect(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  TRect InternalGetPageFrameRectOffset() override;
  bool IsTabBorderThick(Integer ATabVisibleIndex) override;

 protected:
  // Pressed, selected or the main tab.
  bool IsTabPressedLooking(Integer ATabVisibleIndex);
  // A thick, pressable tab's content moves one pixel along it, as if pushed in.
  void CorrectContentWOffset(Integer ATabVisibleIndex, TgxPCWOffset& AOffset);
};

class TgxPCButtonsPainter : public TgxPCButtonedPainter {
  KX_CLASS(TgxPCButtonsPainter, TgxPCButtonedPainter)
 public:
  TgxPCStyleID GetStyleID() override { return 2; }
  String GetStyleName() override { return u"Buttons"; }
  TgxPCStandardStyle GetStandardStyle() override { return tsButtons; }
  bool IsTabBorderThick(Integer ATabVisibleIndex) override;
  void PaintTabShape(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
};

class TgxPCFlatButtonsPainter : public TgxPCButtonedPainter {
  KX_CLASS(TgxPCFlatButtonsPainter, TgxPCButtonedPainter)
 public:
  TgxPCStyleID GetStyleID() override { return 3; }
  String GetStyleName() override { return u"FlatButtons"; }
  TgxPCStandardStyle GetStandardStyle() override { return tsFlatButtons; }
  void PaintTabShape(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;
  void PaintTab(TgxCanvas* ACanvas, Integer ATabVisibleIndex) override;

 protected:
  bool NeedDelimiter(Integer ATabVisibleIndex);
  // The etched separator in the gap after the tab; the gap then leaves the clip.
  void PaintDelimiter(TgxCanvas* ACanvas, Integer ATabVisibleIndex);
};
