// The status bar's skin painter.
#include "ui/controls/kxStatusBarSkinPainter.h"

#include "platform/runtime/Finally.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsCore.h"

namespace {
// Set once the unit has been handed to the loader, so that repeated calls do not add it twice.
bool FUnitRegistered = false;
} // namespace

// A weaker test than GetSkinInfo: it asks for a skin painter but not whether that painter supplies
// skin data.
bool TkxStatusBarSkinPainter::IsSkinAvailable(TkxCustomStatusBar* AStatusBar) {
  return AStatusBar->LookAndFeel()->SkinPainter() != nullptr;
}

// Returns true exactly when ASkinInfo is set, and leaves it null otherwise. The elements inside
// the info can still be null, so callers test those separately.
bool TkxStatusBarSkinPainter::GetSkinInfo(TkxCustomStatusBar* AStatusBar, TkxSkinInfo*& ASkinInfo) {
  ASkinInfo = nullptr;
  if (!IsSkinAvailable(AStatusBar)) return false;
  TObject* AData = nullptr;
  if (!AStatusBar->LookAndFeel()->SkinPainter()->GetPainterData(AData)) return false;
  // The painter hands its data out as a plain TObject, so the type is checked here; data of
  // another type counts as no skin.
  ASkinInfo = dynamic_cast<TkxSkinInfo*>(AData);
  return ASkinInfo != nullptr;
}

// Null stands for both a missing skin and a skin without this element; the drawing methods answer
// either with the inherited painter.
TkxSkinElement* TkxStatusBarSkinPainter::StatusBarElement(TkxCustomStatusBar* AStatusBar) {
  TkxSkinInfo* AInfo = nullptr;
  return GetSkinInfo(AStatusBar, AInfo) ? AInfo->FormStatusBar : nullptr;
}

TkxSkinElement* TkxStatusBarSkinPainter::LinkBorderElement(TkxCustomStatusBar* AStatusBar) {
  TkxSkinInfo* AInfo = nullptr;
  return GetSkinInfo(AStatusBar, AInfo) ? AInfo->LinkBorderPainter : nullptr;
}

// Widens the rectangle by the element's left, right and bottom content offsets, but leaves the
// top. With offsets of 3 on those sides, 0, 0, 400, 22 becomes -3, 0, 403, 25, so these margins
// fall outside the bar and are clipped away.
TRect TkxStatusBarSkinPainter::CheckStatusBarRect(TkxSkinElement* AElement, const TRect& R) {
  const TRect O = AElement->ContentOffset()->Rect();
  return TRect(R.Left - O.Left, R.Top, R.Right + O.Right, R.Bottom + O.Bottom);
}

// Draws the element at its full rectangle R but lets just AClipRect show. roIntersect narrows the
// clipping already in force, while roSet replaces it; the earlier region comes back when the
// method ends.
void TkxStatusBarSkinPainter::DrawClippedElement(TkxSkinElement* AElement, TgxCanvas* ACanvas, const TRect& R,
                                                 const TRect& AClipRect, TgxRegionOperation AOperation) {
  ACanvas->SaveClipRegion();
  auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  ACanvas->SetClipRegion(New<TgxRegion>(AClipRect), AOperation);
  AElement->Draw(ACanvas->Handle(), R, 0, esNormal);
}

void TkxStatusBarSkinPainter::AdjustTextColor(TkxCustomStatusBar* AStatusBar, TColor& AColor, bool AActive) {
  // Only the standard window text colour is replaced, so a font colour chosen otherwise survives
  // the skin.
  if (AColor != clWindowText) return;
  TkxSkinInfo* AInfo = nullptr;
  if (!GetSkinInfo(AStatusBar, AInfo)) return;
  if (AActive) {
    if (AInfo->FormStatusBar) AColor = AInfo->FormStatusBar->TextColor();
  } else if (AInfo->BarDisabledTextColor) {
    AColor = AInfo->BarDisabledTextColor->Value();
  }
}

TRect TkxStatusBarSkinPainter::ContentExtents(TkxCustomStatusBar* AStatusBar) {
  TkxSkinElement* E = StatusBarElement(AStatusBar);
  if (!E) return Inherited::ContentExtents(AStatusBar);
  const Integer B = AStatusBar->BorderWidth();
  // The top margin comes from the element and the other sides get one pixel, each plus the border
  // width. A top offset of 2 and a border width of 1 give 2, 3, 2, 2.
  return TRect(1 + B, E->ContentOffset()->Rect().Top + B, 1 + B, 1 + B);
}

bool TkxStatusBarSkinPainter::IsSizeGripInPanelArea(TkxCustomStatusBar* AStatusBar) {
  return !IsSkinAvailable(AStatusBar);
}

TRect TkxStatusBarSkinPainter::SizeGripMargins(TkxCustomStatusBar* AStatusBar) {
  TkxSkinElement* E = StatusBarElement(AStatusBar);
  return E ? E->ContentOffset()->Rect() : TRect();
}

TRect TkxStatusBarSkinPainter::PanelContentExtents(TkxCustomStatusBar* AStatusBar, bool AHasBorders) {
  TkxSkinInfo* AInfo = nullptr;
  if (!GetSkinInfo(AStatusBar, AInfo)) return Inherited::PanelContentExtents(AStatusBar, AHasBorders);
  // With a skin, the margins come from the link border element, and they are zero if there is no
  // border to draw or no such element.
  if (!AHasBorders || !AInfo->LinkBorderPainter) return TRect();
  return AInfo->LinkBorderPainter->ContentOffset()->Rect();
}

void TkxStatusBarSkinPainter::DrawBorder(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas, TRect& R) {
  TkxSkinElement* E = StatusBarElement(AStatusBar);
  if (!E) {
    Inherited::DrawBorder(AStatusBar, ACanvas, R);
    return;
  }
  // The element is laid out over the whole client area and clipped to R, so a partial repaint
  // shows the matching piece of the same picture.
  DrawClippedElement(E, ACanvas, CheckStatusBarRect(E, AStatusBar->ClientBounds()), R, roIntersect);
  R = gxRectContent(R, ContentExtents(AStatusBar));
}

void TkxStatusBarSkinPainter::DrawEmptyPanel(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas,
                                             const TRect& R) {
  TkxSkinElement* E = StatusBarElement(AStatusBar);
  if (!E) {
    Inherited::DrawEmptyPanel(AStatusBar, ACanvas, R);
    return;
  }
  // Uses the same layout as DrawBorder, so the piece shown in R lines up with the rest of the bar.
  // No panel border is drawn in this case.
  DrawClippedElement(E, ACanvas, CheckStatusBarRect(E, AStatusBar->ClientBounds()), R, roSet);
}

void TkxStatusBarSkinPainter::DrawPanelBorder(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanelBevel ABevel,
                                              TgxCanvas* ACanvas, TRect& R) {
  // A bevel of kxpbNone skips the lookup and takes the inherited path, as a missing element does.
  TkxSkinElement* E = ABevel != kxpbNone ? LinkBorderElement(AStatusBar) : nullptr;
  if (!E) {
    Inherited::DrawPanelBorder(AStatusBar, ABevel, ACanvas, R);
    return;
  }
  E->Draw(ACanvas->Handle(), R, 0, esNormal);
  R = gxRectContent(R, E->ContentOffset()->Rect());
}

void TkxStatusBarSkinPainter::DrawPanelSeparator(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas,
                                                 const TRect& R) {
  // With a skin nothing is drawn, which leaves the bar element painted by DrawBorder visible
  // between the panels. FillBackground relies on the same.
  if (!IsSkinAvailable(AStatusBar)) Inherited::DrawPanelSeparator(AStatusBar, ACanvas, R);
}

void TkxStatusBarSkinPainter::FillBackground(TkxCustomStatusBar* AStatusBar, TkxStatusBarPanel* APanel,
                                             TgxCanvas* ACanvas, const TRect& R) {
  if (!IsSkinAvailable(AStatusBar)) Inherited::FillBackground(AStatusBar, APanel, ACanvas, R);
}

void TkxStatusBarSkinPainter::DrawSizeGrip(TkxCustomStatusBar* AStatusBar, TgxCanvas* ACanvas,
                                           const TRect& R) {
  TRect AGrip = R;
  // The grip keeps the width of R but sits two pixels above its bottom. With R.Bottom at 22 and a
  // grip height of 12 it runs from 8 to 20. The inherited grip gets the same rectangle.
  AGrip.Bottom = R.Bottom - 2;
  AGrip.Top = AGrip.Bottom - GripSize().cy;
  TkxSkinInfo* AInfo = nullptr;
  if (GetSkinInfo(AStatusBar, AInfo) && AInfo->SizeGrip)
    AInfo->SizeGrip->Draw(ACanvas->Handle(), AGrip, 0, esNormal);
  else
    Inherited::DrawSizeGrip(AStatusBar, ACanvas, AGrip);
}

void TkxStatusBarSkinPainter::DrawContainerControl(TkxStatusBarContainerPanelStyle* APanelStyle) {
  TkxCustomStatusBar* SB = APanelStyle->StatusBarControl();
  TkxSkinElement* E = StatusBarElement(SB);
  if (!E) {
    Inherited::DrawContainerControl(APanelStyle);
    return;
  }
  TkxStatusBarContainerControl* AContainer = APanelStyle->Container();
  // The bar's bounds are restated relative to the container, so the element drawn on the
  // container's canvas continues the bar's picture without a seam.
  const TRect R = gxRectOffset(SB->ClientBounds(), TPoint(AContainer->Left(), AContainer->Top()), false);
  DrawClippedElement(E, AContainer->Canvas(), CheckStatusBarRect(E, R), AContainer->ClientBounds(),
                     roIntersect);
}

void kxStatusBarSkinPainterUnitInitialize() {
  // Publishes the painter class through a shared variable, which the finalizer sets back to null.
  kxStatusBarSkinPainterClass = TkxStatusBarSkinPainter::StaticClass();
}

void kxStatusBarSkinPainterUnitFinalize() {
  kxStatusBarSkinPainterClass = nullptr;
}

void kxStatusBarSkinPainterInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* Loader = kxUnitsLoader();
  // Returns before the flag is set, so a later call can still register once a loader exists.
  if (!Loader) return;
  FUnitRegistered = true;
  Loader->AddUnit(&kxStatusBarSkinPainterUnitInitialize, &kxStatusBarSkinPainterUnitFinalize);
}
