/*
 * Draws tabs, the page border and navigator buttons with one-pixel lines in system colours, while
 * sizes and positions start from the Tabs painter. Button size, image position and frame depend on
 * each other: the button is made smaller, its image moves with it, and the frame hands back the
 * area inside. PaintTabFrame chooses a set of polylines by the side the tab is painted on, leaves
 * the edge towards the page open and finishes with the corners.
 */
#include "ui/pagecontrol/gxPCPaintersFlat.h"

#include <algorithm>

#include "platform/runtime/Owned.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// The body colour with its HSV value raised by 85 %, at most full brightness.
TColor ContrastColor(TColor AColor) {
  TkxHSV HSV;
  kxColorToHSV(ColorToRGB(AColor), HSV);
  // Hue and saturation stay as they are. A value of 0.5 becomes 0.925, while 0.6 would give 1.11
  // and is held at 1.0.
  HSV.V = std::min(1.0, HSV.V * 1.85);
  return kxHSVToColor(HSV);
}

} // namespace

bool TgxPCFlatPainter::HasLookAndFeel(TgxLookAndFeel* ALookAndFeel) {
  return gxPCLookAndFeelPainterStyle(ALookAndFeel) == lfsFlat;
}

TgxCustomLookAndFeelPainter* TgxPCFlatPainter::GetLookAndFeelPainter() {
  return gxLookAndFeelPaintersManager()->GetPainter(lfsFlat);
}

TgxRegion* TgxPCFlatPainter::GetTabClipRgn(TgxCanvas*, Integer ATabVisibleIndex) {
  return New<TgxRegion>(TabViewInfo(ATabVisibleIndex)->GetVisibleRect());
}

Integer TgxPCFlatPainter::DoGetButtonHeight() {
  // Must shrink by the same amount as DoGetButtonWidth, or the button loses its proportions.
  return TgxPCTabsPainter::DoGetButtonHeight() - gxGetValueCurrentDPI(2);
}

Integer TgxPCFlatPainter::DoGetButtonWidth(TgxPCNavigatorButton AButton) {
  return TgxPCTabsPainter::DoGetButtonWidth(AButton) - gxGetValueCurrentDPI(2);
}

TPoint TgxPCFlatPainter::GetButtonContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                                  TgxPCNavigatorButtonState AState) {
  TPoint Result = TgxPCTabsPainter::GetButtonContentPosition(ARect, AButton, AState);
  // A centred image needs no correction. Otherwise it moves one pixel up and left to suit the
  // smaller button: (10, 8) becomes (9, 7).
  if (!NeedButtonContentPositionCentered()) Result = TPoint(Result.X - 1, Result.Y - 1);
  return Result;
}

void TgxPCFlatPainter::PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect, TgxPCNavigatorButtonState AState) {
  const bool Pressed = AState == nbsPressed;
  // Swapping light and dark edges makes a pressed button look sunken.
  ACanvas->DrawComplexFrame(ARect, Pressed ? clBtnShadow : clBtnHighlight,
                            Pressed ? clBtnHighlight : clBtnShadow);
  // Changes the caller's rectangle, so that a 20 by 18 button leaves 18 by 16 for what is painted
  // next.
  ARect = gxRectInflate(ARect, -1);
}

void TgxPCFlatPainter::PaintFrameBorder(TgxCanvas* ACanvas, const TRect& ARect) {
  ACanvas->DrawComplexFrame(ARect, clBtnHighlight, clBtnShadow, GetPageBorders());
}

void TgxPCFlatPainter::PaintTabFrame(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TRect F = Tab->GetFullRect();
  // Right and bottom are exclusive: for a tab from 0 to 80 the last pixel column is R - 1, that is
  // 79.
  const Integer L = F.Left, T = F.Top, R = F.Right, B = F.Bottom;
  const TColor C = ContrastColor(GetTabBodyColor(ATabVisibleIndex));
  struct Line {
    TColor Color;
    std::vector<TPoint> Points;
  };
  std::vector<Line> Lines;
  switch (Tab->GetPaintingPosition()) {
  case tpTop:
    // For a tab of 80 by 20 at the origin the light line runs (0,19), (0,2), (2,0), (77,0),
    // (78,1), and the shadow goes down column 79 from row 2. The contrast line follows one pixel
    // further in.
    Lines = {
        {clBtnHighlight, {{L, B - 1}, {L, T + 2}, {L + 2, T}, {R - 3, T}, {R - 2, T + 1}}},
        {clBtnShadow, {{R - 1, T + 2}, {R - 1, B - 1}}},
        {C,
         {{L + 1, B - 1}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 3, T + 1}, {R - 2, T + 2}, {R - 2, B - 1}}}};
    break;
  case tpBottom:
    // Here the contrast colour lines just the light left side; the inner line along the dark sides
    // uses clBtnFace.
    Lines = {{clBtnHighlight, {{L, T}, {L, B - 3}, {L + 1, B - 2}}},
             {clBtnShadow, {{L + 2, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T}}},
             {C, {{L + 1, T}, {L + 1, B - 3}}},
             {clBtnFace, {{L + 2, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T}}}};
    break;
  case tpLeft:
    Lines = {
        {clBtnShadow, {{R - 1, B - 1}, {L + 2, B - 1}}},
        {clBtnHighlight, {{L + 1, B - 2}, {L, B - 3}, {L, T + 2}, {L + 2, T}, {R - 1, T}}},
        {C,
         {{R - 1, B - 2}, {L + 2, B - 2}, {L + 1, B - 3}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 1, T + 1}}}};
    break;
  case tpRight:
    Lines = {{clBtnHighlight, {{L, T}, {R - 3, T}, {R - 2, T + 1}}},
             {clBtnShadow, {{R - 1, T + 2}, {R - 1, B - 3}, {R - 3, B - 1}, {L, B - 1}}},
             {C, {{L, T + 1}, {R - 3, T + 1}}},
             {clBtnFace, {{R - 2, T + 2}, {R - 2, B - 3}, {R - 3, B - 2}, {L, B - 2}}}};
    break;
  }
  // The corners are painted after the lines, so they win wherever the two meet.
  for (const Line& Ln : Lines)
    InternalPolyLine(Ln.Points, Ln.Color, ACanvas);
  PaintTabCorners(ACanvas, ATabVisibleIndex);
}
