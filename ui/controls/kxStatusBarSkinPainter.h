// The status bar's skin painter: the status bar, its panel borders and its grip drawn from the skin of the
// look-and-feel's skin painter. Its unit's start-up plugs it in (kxStatusBarSkinPainterClass).
#pragma once

#include "ui/controls/kxStatusBar.h"
#include "ui/skins/kxSkinInfo.h"

class TkxSkinElement;

class TkxStatusBarSkinPainter : public TkxStatusBarStandardPainter {
  KX_CLASS(TkxStatusBarSkinPainter, TkxStatusBarStandardPainter)
 public:
  // The skin data of the status bar's skin painter; false without one.
  virtual bool GetSkinInfo(TkxCustomStatusBar* AStatusBar, TkxSkinInfo*& ASkinInfo);
  virtual bool IsSkinAvailable(TkxCustomStatusBar* AStatusBar);

  void AdjustTextColor(TkxCustomStatusBar* AStatusBar, TColor& AColor, bool AActive) override;
  TRect ContentExtents(TkxCustomStatusBar* AStatusBar) override;
  bool IsSizeGripInPanelArea(TkxCustomStatusBar* AStatusBar) override;
  TRect PanelContentExtents(TkxCustomStatusBar* AStatusBar, bool AHasBorders) override;
  Integer SeparatorSize() override { return 1; }
  TRect SizeGripMargins(TkxCustomStatusBar* AStatusBar) override;
  void DrawBorder(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, TRect& R) override;
  void DrawContainerControl(TkxStatusBarContainerPanelStyle* APanelStyle) override;
  void DrawEmptyPanel(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R) override;
  void DrawPanelBorder(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanelBevel ABevel, TgxCanvas* ACanvas,
                       TRect& R) override;
  void DrawPanelSeparator(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R) override;
  void DrawSizeGrip(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, const TRect& R) override;
  void FillBackground(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanel* APanel, TgxCanvas* ACanvas,
                      const TRect& R) override;

 protected:
  // R widened by the element's content offset to the left, the right and downwards.
  TRect CheckStatusBarRect(TkxSkinElement* AElement, const TRect& R);
  // Draws image 0 of the element in R with the clip region combined with AClipRect by AOperation.
  void DrawClippedElement(TkxSkinElement* AElement, TgxCanvas* ACanvas, const TRect& R,
                          const TRect& AClipRect, TgxRegionOperation AOperation);
  // The named element of the skin data, nil without skin data.
  TkxSkinElement* StatusBarElement(TkxCustomStatusBar* AStatusBar);
  TkxSkinElement* LinkBorderElement(TkxCustomStatusBar* AStatusBar);
};

void kxStatusBarSkinPainterUnitInitialize();
void kxStatusBarSkinPainterUnitFinalize();
// The unit's start-up through the units loader; runs once.
void kxStatusBarSkinPainterInitialize();
