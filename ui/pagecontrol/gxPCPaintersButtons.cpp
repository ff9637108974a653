/*
 * Draws page-control tabs as push buttons: raised ones with a two-pixel 3-D border, or flat ones
 * with an etched groove in the gap that follows a tab. The base painter settles what both share,
 * namely the body colour, the content offsets and the test for a pushed-in look, and the two
 * derived painters draw the border. IsTabBorderThick links the halves, because the content shift
 * asks this virtual method and so follows the rule of the painter in use. Nothing is cached here;
 * tab state is read afresh from the view infos at paint time.
 */
#include "ui/pagecontrol/gxPCPaintersButtons.h"

#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// Content offsets of a button tab, without and with images.
const TgxPCWOffset ButtonsPainterTabContentWOffsetA[2] = {{4, 4}, {3, 4}};

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TgxPCButtonedPainter

TPoint TgxPCButtonedPainter::GetButtonContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                                      TgxPCNavigatorButtonState AState) {
  return GetCenteredOr3DButtonContentPosition(ARect, AButton, AState);
}

Integer TgxPCButtonedPainter::GetButtonsRegionHOffset() {
  return GetTabsContainerButtonsRegionOffset();
}

Integer TgxPCButtonedPainter::GetButtonsRegionWOffset() {
  return GetTabsContainerButtonsRegionOffset();
}

TgxCustomLookAndFeelPainter* TgxPCButtonedPainter::GetLookAndFeelPainter() {
  return gxLookAndFeelPaintersManager()->GetPainter(lfsStandard);
}

TColor TgxPCButtonedPainter::GetTabBodyColor(Integer ATabVisibleIndex) {
  // The first rule that applies decides: the highlight, then the tab's own colour, then a lighter
  // face for the main tab than for the others. clDefault from GetTabColor means that the tab has
  // no colour of its own.
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  if (Tab->IsHighlighted()) return clHighlight;
  const TColor C = GetTabColor(ATabVisibleIndex);
  if (C != clDefault) return C;
  return Tab->IsMainTab() ? clBtnHighlight : clBtnFace;
}

bool TgxPCButtonedPainter::IsTabPressedLooking(Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  return Tab->IsPressed() || Tab->IsSelected() || Tab->IsMainTab();
}

bool TgxPCButtonedPainter::IsTabBorderThick(Integer ATabVisibleIndex) {
  // A tab being tracked counts as thin here, even when it is the main tab. TgxPCButtonsPainter
  // overrides this with the opposite rule for tracking.
  return IsTabPressedLooking(ATabVisibleIndex) && !TabViewInfo(ATabVisibleIndex)->IsTracking();
}

void TgxPCButtonedPainter::CorrectContentWOffset(Integer ATabVisibleIndex, TgxPCWOffset& AOffset) {
  if (!IsTabPressable() || !IsTabBorderThick(ATabVisibleIndex)) return;
  // One side gains what the other loses, so the tab keeps its width and just the content moves.
  // Offsets {4, 4} become {5, 3}, or {3, 5} when the text is turned by plus 90 degrees, where the
  // direction along the tab is reversed.
  const Integer Shift = FViewInfo->InternalGetTextRotationAngle() == raPlus90 ? -1 : 1;
  AOffset.Left += Shift;
  AOffset.Right -= Shift;
}

TgxPCWOffset TgxPCButtonedPainter::GetTabContentWOffset(Integer ATabVisibleIndex) {
  const bool Images = FViewInfo->Properties()->ImagesWrapper()->IsImagesAssigned();
  TgxPCWOffset Result = ButtonsPainterTabContentWOffsetA[Images];
  CorrectContentWOffset(ATabVisibleIndex, Result);
  // With images and text at plus 90 degrees the content moves one step back. A thin tab goes from
  // {3, 4} to {4, 3}; a thick one, already shifted to {2, 5}, returns to {3, 4}.
  if (IsTabPressable() && Images && FViewInfo->InternalGetTextRotationAngle() == raPlus90) {
    ++Result.Left;
    --Result.Right;
  }
  // Scaling comes last, so the one-pixel shifts above grow with the DPI as well.
  return {gxGetValueCurrentDPI(Result.Left), gxGetValueCurrentDPI(Result.Right)};
}

TgxPCWOffset TgxPCButtonedPainter::GetDrawImageWithoutTextWOffset(Integer ATabVisibleIndex) {
  TgxPCWOffset Result;
  CorrectContentWOffset(ATabVisibleIndex, Result);
  return Result;
}

void TgxPCButtonedPainter::DrawFocusRect(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  InternalDrawFocusRect(ACanvas, ATabVisibleIndex,
                        gxRectInflate(TabViewInfo(ATabVisibleIndex)->GetFullRect(), -1));
}

TRect TgxPCButtonedPainter::InternalGetPageFrameRectOffset() {
  TRect Result = TgxPCStandardPainter::InternalGetPageFrameRectOffset();
  Result.Top += 2;
  return Result;
}

// ---------------------------------------------------------------------------------------------------------
// TgxPCButtonsPainter

bool TgxPCButtonsPainter::IsTabBorderThick(Integer ATabVisibleIndex) {
  return IsTabPressedLooking(ATabVisibleIndex) || TabViewInfo(ATabVisibleIndex)->IsTracking();
}

void TgxPCButtonsPainter::PaintTabShape(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  const TRect R = TabViewInfo(ATabVisibleIndex)->GetFullRect();
  // Swapping light and dark in both rings turns the raised button into a sunken one. The body is
  // filled two pixels in to spare the rings: for a tab of (0, 0, 80, 24) it covers (2, 2, 78, 22).
  const bool Pushed = IsTabBorderThick(ATabVisibleIndex);
  ACanvas->DrawComplexFrame(R, Pushed ? cl3DDkShadow : clBtnHighlight,
                            Pushed ? clBtnHighlight : cl3DDkShadow);
  ACanvas->DrawComplexFrame(gxRectInflate(R, -1), Pushed ? clBtnShadow : cl3DLight,
                            Pushed ? cl3DLight : clBtnShadow);
  ACanvas->FillRect(gxRectInflate(R, -2), GetTabBodyColor(ATabVisibleIndex));
}

// ---------------------------------------------------------------------------------------------------------
// TgxPCFlatButtonsPainter

void TgxPCFlatButtonsPainter::PaintTabShape(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TRect R = Tab->GetFullRect();
  // Inset records how many pixels the chosen border takes: two for the sunken edge, one for the
  // hot frame, none for an idle tab. The body fill then starts just inside it.
  Integer Inset = 0;
  if (IsTabPressedLooking(ATabVisibleIndex) && !Tab->IsTracking()) {
    InternalDrawEdge(ACanvas, R, true, true);
    Inset = 2;
  } else if (Tab->IsHotTrack() || Tab->IsTracking()) {
    ACanvas->DrawComplexFrame(R, clBtnHighlight, clBtnShadow);
    Inset = 1;
  }
  ACanvas->FillRect(gxRectInflate(R, -Inset), GetTabBodyColor(ATabVisibleIndex));
}

void TgxPCFlatButtonsPainter::PaintTab(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxPCButtonedPainter::PaintTab(ACanvas, ATabVisibleIndex);
  if (NeedDelimiter(ATabVisibleIndex)) PaintDelimiter(ACanvas, ATabVisibleIndex);
}

bool TgxPCFlatButtonsPainter::NeedDelimiter(Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  // Unrotated tabs need a separator when the next tab shares their row, so the last tab of a row
  // gets none. Rotated tabs look for a tab in the following row that starts at exactly the same
  // coordinate.
  if (!FViewInfo->ActuallyRotate())
    return ATabVisibleIndex < FViewInfo->LastTabVisibleIndex() &&
           TabViewInfo(ATabVisibleIndex + 1)->Row() == Tab->Row();
  if (FViewInfo->RowCount() < 2 || Tab->Row() >= FViewInfo->RowCount() - 1) return false;
  const bool Vertical = FViewInfo->IsVerticalText();
  const TRect R = Tab->GetFullRect();
  for (Integer I = FViewInfo->FirstTabVisibleIndex(); I <= FViewInfo->LastTabVisibleIndex(); ++I) {
    if (!FViewInfo->IsTabVisibleIndexValid(I) || TabViewInfo(I)->Row() != Tab->Row() + 1) continue;
    const TRect N = TabViewInfo(I)->GetFullRect();
    if ((Vertical ? N.Top == R.Top : N.Left == R.Left)) return true;
  }
  return false;
}

void TgxPCFlatButtonsPainter::PaintDelimiter(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  const Integer Gap = GetTabsNormalDistance().dw;
  // Centres the two-pixel groove in the gap. A gap of 6 gives 2, so the lines lie at offsets 2 and
  // 3 with two free pixels on either side; an odd gap leaves its spare pixel after the groove.
  const Integer C = (Gap - 2) / 2;
  const TRect R = TabViewInfo(ATabVisibleIndex)->GetFullRect();
  const bool Vertical = FViewInfo->IsVerticalText();
  const TRect D =
      !Vertical ? (FViewInfo->IsRightToLeftAlignment() ? TRect(R.Left - Gap, R.Top, R.Left, R.Bottom)
                                                       : TRect(R.Right, R.Top, R.Right + Gap, R.Bottom))
                : (FViewInfo->IsBottomToTopAlignment() ? TRect(R.Left, R.Top - Gap, R.Right, R.Top)
                                                       : TRect(R.Left, R.Bottom, R.Right, R.Bottom + Gap));
  if (InternalSetClipRect(ACanvas, D)) {
    ACanvas->FillRect(D, FViewInfo->GetColor());
    if (!Vertical) {
      InternalPolyLine({{D.Left + C, D.Top + 1}, {D.Left + C, D.Bottom - 2}}, clBtnShadow, ACanvas);
      InternalPolyLine({{D.Left + C + 1, D.Top + 1}, {D.Left + C + 1, D.Bottom - 2}}, clBtnHighlight,
                       ACanvas);
    } else {
      InternalPolyLine({{D.Left + 1, D.Top + C}, {D.Right - 2, D.Top + C}}, clBtnShadow, ACanvas);
      InternalPolyLine({{D.Left + 1, D.Top + C + 1}, {D.Right - 2, D.Top + C + 1}}, clBtnHighlight, ACanvas);
    }
    InternalResetClipRegion(ACanvas);
  }
  // This follows the reset of the temporary clip, so that the exclusion lands on the clip that
  // later painting uses. It also runs when the gap could not be clipped and nothing was drawn.
  ACanvas->ExcludeClipRect(D);
}
