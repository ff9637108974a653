/*
 * Measures and paints flat tab rows for three related styles, where UltraFlat refines ExtraFlat
 * and Office11 refines UltraFlat by overriding colours, frames and separators. PaintTabsRegion
 * drives the drawing row by row: tabs and the separators between them first, then the lines along
 * the row, and the row background last. Separators leave the clip once painted, which is what
 * keeps that last fill from covering them. FRowPosition is shared state that must hold the row's
 * side before the row hooks run, since they read it instead of taking a parameter. Geometry is
 * mostly written as for top tabs and turned to the real side by GetExtendedRect or SideLine.
 */
#include "ui/pagecontrol/gxPCPaintersExtraFlat.h"

#include <algorithm>

#include "platform/runtime/Owned.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

const TRect MainTabRectCorrection(-1, -1, 1, 1);
// By main tab: not main, main.
const TRect DrawImageOffsetA[2] = {{2, 0, 0, 0}, {3, 0, 0, 0}};
const TRect DrawTextHOffsetA[2] = {{5, 2, 3, 0}, {6, 2, 3, 0}};
const TgxPCWOffset TabContentWOffsetA[2] = {{2, 2}, {3, 3}};
// Given for top tabs.
const TRect NormalTabsRectCorrection(6, 3, 6, 0);
const TRect ExtendedTabsRectCorrection(-1, -1, -1, 0);
// Added to the focused tab's full rectangle: top, bottom, left, right.
const TRect FocusRectCorrectionA[4] = {{0, 0, -1, 1}, {1, -1, -1, -1}, {0, 0, 1, -1}, {-1, 1, -1, -1}};
// Indexed by the navigator button, so the order must match that enumeration; DoGetButtonWidth
// scales the value for the DPI.
const Integer UltraFlatButtonWidthA[4] = {15, 15, 11, 14};
// Glyph corners in buttons whose content is not centred.
const TPoint ArrowRectLeftTopCornersA[4] = {{2, 5}, {2, 3}, {5, 2}, {3, 2}};
// Indexed by IsVerticalTabPosition: the first corner is for horizontal tab positions, the second
// for vertical ones.
const TPoint CloseButtonCrossRectLeftTopCornersA[2] = {{2, 3}, {3, 2}};
const TPoint GoDialogArrowRectLeftTopCorner(3, 4);

// The one-pixel line of R on side S (top-tab terms turned to P): 0 away from the page, 1 towards it.
TRect SideLine(const TRect& R, TgxTabPosition P, bool ATowardsPage, Integer AInset) {
  // AInset counts pixels inwards from the chosen side. For (0, 0, 100, 20) with top tabs, the line
  // towards the page at inset 1 is (0, 18, 100, 19). The default branch handles right tabs.
  switch (P) {
  case tpTop:
    return ATowardsPage ? TRect(R.Left, R.Bottom - 1 - AInset, R.Right, R.Bottom - AInset)
                        : TRect(R.Left, R.Top + AInset, R.Right, R.Top + AInset + 1);
  case tpBottom:
    return ATowardsPage ? TRect(R.Left, R.Top + AInset, R.Right, R.Top + AInset + 1)
                        : TRect(R.Left, R.Bottom - 1 - AInset, R.Right, R.Bottom - AInset);
  case tpLeft:
    return ATowardsPage ? TRect(R.Right - 1 - AInset, R.Top, R.Right - AInset, R.Bottom)
                        : TRect(R.Left + AInset, R.Top, R.Left + AInset + 1, R.Bottom);
  default:
    return ATowardsPage ? TRect(R.Left + AInset, R.Top, R.Left + AInset + 1, R.Bottom)
                        : TRect(R.Right - 1 - AInset, R.Top, R.Right - AInset, R.Bottom);
  }
}

} // namespace

TColor gxPCCalculateLightBrushColor(TColor AButtonFace) {
  // System colours such as clBtnFace hold an index and not channel values, so they are resolved
  // before the arithmetic. Each channel then gains 20 and stops at 255: (212, 208, 200) becomes
  // (232, 228, 220), while 240 becomes 255 and does not spill into the next channel.
  const TColor C = ColorToRGB(AButtonFace);
  auto Channel = [C](Integer AShift) { return std::min<Integer>((C >> AShift & 0xFF) + 20, 255); };
  return static_cast<TColor>(Channel(0) | Channel(8) << 8 | Channel(16) << 16);
}

TColor gxPCLightBrushColor() {
  // Computed on the first call and kept from then on, so all users of the light brush share one
  // value.
  static const TColor Result = gxPCCalculateLightBrushColor(clBtnFace);
  return Result;
}

// --- sizes -----------------------------------------------------------------------------------------------

Integer TgxPCExtraFlatPainter::CalculateTabNormalWidth(TgxTabViewInfo* ATabViewInfo) {
  // The minimum width for this tab acts as a floor under the width that the standard painter works
  // out.
  return std::max(TgxPCStandardPainter::CalculateTabNormalWidth(ATabViewInfo),
                  GetMinTabNormalWidth(ATabViewInfo->VisibleIndex()));
}

void TgxPCExtraFlatPainter::CorrectTabNormalWidth(Integer& AValue) {
  AValue += gxGetValueCurrentDPI(12);
}

Integer TgxPCExtraFlatPainter::GetTabNormalImageAreaWidth(Integer) {
  return FViewInfo->GetTabImageAreaWidth() + 4;
}

Integer TgxPCExtraFlatPainter::GetTabTextNormalWidth(Integer ATabVisibleIndex) {
  return TgxPCStandardPainter::GetTabTextNormalWidth(ATabVisibleIndex) - 3;
}

Integer TgxPCExtraFlatPainter::DoGetDefaultTabNormalHeight() {
  return gxGetValueCurrentDPI(17);
}

Integer TgxPCExtraFlatPainter::InternalCalculateTabNormalHeight() {
  return TgxPCStandardPainter::InternalCalculateTabNormalHeight() - gxGetValueCurrentDPI(3);
}

Integer TgxPCExtraFlatPainter::CalculateTabNormalHeight() {
  const Integer Default = GetDefaultTabNormalHeight();
  // Starts from the larger of the measured and the default height. The steps below can only raise
  // it, so the default stays a lower bound.
  Integer Result = std::max(InternalCalculateTabNormalHeight(), Default);
  const Integer ImageHeight =
      FViewInfo->Properties()->ImagesWrapper()->IsImagesAssigned() ? FViewInfo->GetTabImageSize().cy : 0;
  // For rotated tabs with images the spare space around the image is made even, so that it can be
  // split equally. A height of 17 with a 16-pixel image becomes 18, one pixel on each side.
  // Comparing with zero also catches a negative odd difference, when the image is the taller of
  // the two.
  if (FViewInfo->ActuallyRotate() && ImageHeight > 0 && (Result - ImageHeight) % 2 != 0) ++Result;
  // The view info's default height, less four, counts only if it is no smaller than the painter's
  // own default and larger than the result so far.
  const Integer ViewInfoDefault = FViewInfo->TabsViewInfo()->GetTabDefaultHeight() - 4;
  if (ViewInfoDefault >= Default && ViewInfoDefault > Result) Result = ViewInfoDefault;
  // There is no particular tab at this point, so -1 is passed to ask for the height of the close
  // button area.
  if (FViewInfo->TabButtonHeight() > 0) Result = std::max(Result, GetCloseButtonAreaHeight(-1));
  return Result;
}

TRect TgxPCExtraFlatPainter::GetTabCorrection(Integer ATabVisibleIndex) {
  return TabViewInfo(ATabVisibleIndex)->IsMainTab() ? MainTabRectCorrection : TRect();
}

TRect TgxPCExtraFlatPainter::GetDrawImageOffset(Integer ATabVisibleIndex) {
  return DrawImageOffsetA[TabViewInfo(ATabVisibleIndex)->IsMainTab()];
}

TRect TgxPCExtraFlatPainter::GetDrawTextHOffset(Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  TRect Result = DrawTextHOffsetA[Tab->IsMainTab()];
  // Upside-down text gets no vertical margins; the left and right ones stay.
  if (Tab->GetRelativeTextRotationAngle() == ra180) Result.Top = Result.Bottom = 0;
  // With images the text starts at the same offset in all tabs: the main tab gives 6 + 1 and any
  // other tab 5 + 2, both 7. Changing DrawTextHOffsetA means changing these steps too.
  if (FViewInfo->Properties()->ImagesWrapper()->IsImagesAssigned() && FViewInfo->GetTabImageAreaWidth() > 0)
    Result.Left += Tab->IsMainTab() ? 1 : 2;
  return Result;
}

TgxPCWOffset TgxPCExtraFlatPainter::GetTabContentWOffset(Integer ATabVisibleIndex) {
  const TgxPCWOffset O = TabContentWOffsetA[TabViewInfo(ATabVisibleIndex)->IsMainTab()];
  return {gxGetValueCurrentDPI(O.Left), gxGetValueCurrentDPI(O.Right)};
}

TColor TgxPCExtraFlatPainter::GetDefaultClientColor() {
  return FViewInfo->HasActivePage() ? FViewInfo->GetColor() : GetFreeSpaceColor();
}

TColor TgxPCExtraFlatPainter::GetTabsRowColor() {
  return FViewInfo->Properties()->IsTabsContainer() ? FViewInfo->GetColor() : gxPCLightBrushColor();
}

TColor TgxPCExtraFlatPainter::GetTabBodyColor(Integer ATabVisibleIndex) {
  // A highlight overrides the tab's own colour, which in turn overrides the defaults. A plain tab
  // falls back to the row colour and so blends into the strip.
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  if (Tab->IsHighlighted()) return GetHighlightedTabBodyColor();
  const TColor C = GetTabColor(ATabVisibleIndex);
  if (C != clDefault) return C;
  if (Tab->IsMainTab()) return clBtnFace;
  return GetTabsRowColor();
}

void TgxPCExtraFlatPainter::ExcludeUnderLine(TRect& AOffset) {
  if (NeedShowFrame() && FViewInfo->IsTabsVisible()) --AOffset.Top;
}

TRect TgxPCExtraFlatPainter::GetPageClientRectOffset() {
  TRect Result = TgxPCStandardPainter::GetPageClientRectOffset();
  // Makes room on the tab side for the two-pixel underline that GetMainTabRowUnderlineRect puts
  // just outside the client area. When a frame is shown, ExcludeUnderLine takes one pixel back,
  // which leaves a net gain of one.
  if (FViewInfo->IsTabsVisible()) Result.Top += 2;
  ExcludeUnderLine(Result);
  return Result;
}

TRect TgxPCExtraFlatPainter::InternalGetPageFrameRectOffset() {
  TRect Result = TgxPCStandardPainter::InternalGetPageFrameRectOffset();
  if (FViewInfo->IsTabsOnBothSides()) Result.Bottom += 3;
  return Result;
}

TgxPCDistance TgxPCExtraFlatPainter::GetTabsNormalDistance() {
  // Built for unrotated tabs, with dw as the gap between neighbours and dh as the gap between
  // rows; rotation swaps the two.
  TgxPCDistance Result{GetTabsDelimiterWidth(), GetTabsRowsDelimiterWidth() + 3};
  if (FViewInfo->ActuallyRotate()) std::swap(Result.dw, Result.dh);
  return Result;
}

TgxPCTabsPosition TgxPCExtraFlatPainter::GetTabsPosition() {
  // This length along the row is set aside for the navigator buttons. It is subtracted from the
  // row width and also cut from the tabs rectangle, on the end where the navigator sits.
  const Integer A = CalculateButtonsRegionWidth();
  TRect Correction = NormalTabsRectCorrection;
  if (NeedShowTabsRegionFrame()) {
    Correction.Top += GetFrameWidth();
    Correction.Bottom += GetFrameWidth();
  }
  Correction.Top += GetHeaderButtonHeightCorrection();
  const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
  const TRect Bounds = FViewInfo->GetControlBounds();
  TgxPCTabsPosition Result;
  TRect& N = Result.NormalTabsRect;
  N = GetExtendedRect(Bounds, Correction, P);
  // The 12 is the sum of the left and right insets of 6 in NormalTabsRectCorrection, so the two
  // must change together. A control 400 wide with a button region of 50 leaves a row of 338.
  Result.NormalRowWidth = (gxPCIsSidePosition(P) ? Bounds.Height() : Bounds.Width()) - A - 12;
  const TgxPCNavigatorPosition Nav = FViewInfo->Properties()->NavigatorPosition();
  // Buttons at the right or bottom end pull that edge back by A; otherwise the left or top edge
  // moves forward by A.
  if (!gxPCIsSidePosition(P))
    (Nav == npRightTop || Nav == npRightBottom ? N.Right : N.Left) +=
        Nav == npRightTop || Nav == npRightBottom ? -A : A;
  else
    (Nav == npLeftBottom || Nav == npRightBottom ? N.Bottom : N.Top) +=
        Nav == npLeftBottom || Nav == npRightBottom ? -A : A;
  // The correction is negative, so the rectangle grows by one pixel on three sides. The side
  // towards the page is left alone here and gets its one pixel through the border offsets set
  // next.
  Result.ExtendedTabsRect = GetExtendedRect(N, ExtendedTabsRectCorrection, P);
  if (gxPCIsTopOrLeftPosition(P))
    Result.ExtendedTopOrLeftTabsRectBottomOrRightBorderOffset = 1;
  else
    Result.ExtendedBottomOrRightTabsRectTopOrLeftBorderOffset = -1;
  Result.MinDistanceBetweenTopOrLeftAndBottomOrRightExtendedTabsRects = GetTabsNormalDistance().dh - 1;
  CalculateButtonsRegion();
  return Result;
}

// --- navigator buttons -----------------------------------------------------------------------------------

Integer TgxPCExtraFlatPainter::DoGetButtonHeight() {
  return gxGetValueCurrentDPI(13);
}

Integer TgxPCExtraFlatPainter::DoGetButtonWidth(TgxPCNavigatorButton) {
  return gxGetValueCurrentDPI(13);
}

Integer TgxPCExtraFlatPainter::GetButtonsDistance(TgxPCNavigatorButton AButton1,
                                                  TgxPCNavigatorButton AButton2) {
  // The dialog button and an arrow touch each other, in either order; any other pair is three
  // pixels apart.
  const bool Arrow1 = AButton1 == nbTopLeft || AButton1 == nbBottomRight;
  const bool Arrow2 = AButton2 == nbTopLeft || AButton2 == nbBottomRight;
  return (AButton1 == nbGoDialog && Arrow2) || (AButton2 == nbGoDialog && Arrow1) ? 0 : 3;
}

Integer TgxPCExtraFlatPainter::GetButtonsRegionWOffset() {
  return NeedShowTabsRegionFrame() ? GetFrameWidth() + 1 : 1;
}

TRect TgxPCExtraFlatPainter::GetCloseButtonOffset(Integer ATabVisibleIndex) {
  TRect Result = TgxPCStandardPainter::GetCloseButtonOffset(ATabVisibleIndex);
  ++Result.Left;
  return Result;
}

void TgxPCExtraFlatPainter::CalculateButtonContentParameters(
    TgxPCNavigatorButton AButton, TgxPCNavigatorButtonState AState,
    TgxPCNavigatorButtonContentParameters& AParameters) {
  TgxPCStandardPainter::CalculateButtonContentParameters(AButton, AState, AParameters);
  // Set last, over what the standard painter filled in. A disabled control or button is marked by
  // the lite style and its light brush instead of by Enabled.
  AParameters.Enabled = true;
  AParameters.LiteStyle = AButton == nbClose || !FViewInfo->IsEnabled() || AState == nbsDisabled;
  if (AParameters.LiteStyle) AParameters.BrushColor = gxPCLightBrushColor();
}

TColor TgxPCExtraFlatPainter::GetButtonColor(TgxPCNavigatorButtonState AState) {
  return AState == nbsPressed || AState == nbsHotTrack ? clBtnFace : GetTabsRowColor();
}

TColor TgxPCExtraFlatPainter::GetButtonContentColor(TgxPCNavigatorButtonState AState) {
  if (!FViewInfo->IsEnabled() || AState == nbsDisabled) return clBtnShadow;
  return AState == nbsPressed ? clBtnHighlight : clBtnText;
}

TPoint TgxPCExtraFlatPainter::GetButtonContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                                       TgxPCNavigatorButtonState AState) {
  // Without centring, the glyph corners come from fixed tables. The dialog arrow alone reacts to a
  // press there, moving one pixel down from (3, 4) to (3, 5).
  if (NeedButtonContentPositionCentered()) return GetButtonCenteredContentPosition(ARect, AButton, AState);
  if (AButton == nbClose) return CloseButtonCrossRectLeftTopCornersA[IsVerticalTabPosition()];
  if (AButton == nbGoDialog)
    return TPoint(GoDialogArrowRectLeftTopCorner.X,
                  GoDialogArrowRectLeftTopCorner.Y + (AState == nbsPressed));
  return ArrowRectLeftTopCornersA[GetButtonArrow(AButton)];
}

void TgxPCExtraFlatPainter::PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect,
                                             TgxPCNavigatorButtonState AState) {
  if (AState != nbsPressed && AState != nbsHotTrack) return;
  InternalDrawEdge(ACanvas, ARect, AState == nbsPressed, false);
  // ARect is handed back smaller, so that what the caller paints next stays inside the edge. In
  // the normal and disabled states no edge is drawn and the rectangle returns unchanged.
  ARect = gxRectInflate(ARect, -1);
}

// --- tab and row geometry --------------------------------------------------------------------------------

TRect TgxPCExtraFlatPainter::GetFocusRect(Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  // These values are added to the edges as signed numbers; they are not insets. For a top tab,
  // (10, 0, 90, 20) becomes (10, 0, 89, 21). The table is indexed by the painting position, so its
  // order must match that enumeration.
  const TRect C = FocusRectCorrectionA[Tab->GetPaintingPosition()];
  const TRect F = Tab->GetFullRect();
  return TRect(F.Left + C.Left, F.Top + C.Top, F.Right + C.Right, F.Bottom + C.Bottom);
}

TRect TgxPCExtraFlatPainter::GetTabBackgroundRect(Integer ATabVisibleIndex, bool AForNormalState) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TgxTabPosition P = Tab->GetPaintingPosition();
  // Negative insets enlarge the normal rectangle: outwards by the header button correction plus
  // three, and towards the page by the width of the row separator. GetTabsRowRect passes
  // AForNormalState to get this strip even when the row's first tab is the main one.
  if (AForNormalState || !Tab->IsMainTab())
    return GetExtendedRect(
        Tab->GetNormalRect(),
        TRect(0, -(GetHeaderButtonHeightCorrection() + 3), 0, -GetTabsRowsDelimiterWidth()), P);
  // The main tab's background keeps one pixel clear on the three sides where its frame runs, and
  // reaches the page on the fourth.
  return GetExtendedRect(Tab->GetFullRect(), TRect(1, 1, 1, 0), P);
}

Integer TgxPCExtraFlatPainter::FirstTabOfRow(Integer ARowIndex) {
  for (Integer I = FViewInfo->FirstTabVisibleIndex(); I <= FViewInfo->LastTabVisibleIndex(); ++I)
    if (FViewInfo->IsTabVisibleIndexValid(I) && TabViewInfo(I)->VisibleRow() == ARowIndex) return I;
  // Tells callers that the row has no valid tab; they must test for it before using the result as
  // an index.
  return -1;
}

TRect TgxPCExtraFlatPainter::GetTabsRowRect(Integer ARowIndex) {
  const Integer First = FirstTabOfRow(ARowIndex);
  if (First < 0) return TRect();
  // The first tab supplies the thickness of the row, and the control's bounds supply its length. A
  // region frame takes one pixel off either end. A row without tabs yields an empty rectangle.
  TRect Result = GetTabBackgroundRect(First, true);
  const TRect Bounds = FViewInfo->GetControlBounds();
  const Integer Inset = NeedShowTabsRegionFrame() ? 1 : 0;
  if (!gxPCIsSidePosition(TabViewInfo(First)->GetPaintingPosition())) {
    Result.Left = Bounds.Left + Inset;
    Result.Right = Bounds.Right - Inset;
  } else {
    Result.Top = Bounds.Top + Inset;
    Result.Bottom = Bounds.Bottom - Inset;
  }
  return Result;
}

bool TgxPCExtraFlatPainter::IsMainTabRow(Integer ARow) {
  const Integer Main = FViewInfo->MainTabVisibleIndex();
  if (FViewInfo->IsTabVisibleIndexValid(Main)) return TabViewInfo(Main)->VisibleRow() == ARow;
  // With no valid main tab one row still has to count as the main one: the last row for top or
  // left tabs, the first for bottom or right. Of three rows that is row 2 or row 0.
  return gxPCIsTopOrLeftPosition(FViewInfo->Properties()->TabPosition()) ? ARow == FViewInfo->RowCount() - 1
                                                                         : ARow == 0;
}

TColor TgxPCExtraFlatPainter::GetMainTabRowUnderlineColor() {
  const Integer Main = FViewInfo->MainTabVisibleIndex();
  if (!FViewInfo->IsTabVisibleIndexValid(Main)) return clBtnFace;
  const TColor C = GetTabColor(Main);
  return C == clDefault ? clBtnFace : C;
}

TRect TgxPCExtraFlatPainter::GetMainTabRowUnderlineRect() {
  // Hidden tabs leave nothing to underline, so the rectangle is empty. RepaintTab invalidates this
  // same strip, which keeps painting and repainting in agreement.
  if (!FViewInfo->IsTabsVisible()) return TRect();
  const TRect C = GetPageClientRect();
  switch (FViewInfo->Properties()->TabPosition()) {
  case tpTop:
    return TRect(C.Left, C.Top - 2, C.Right, C.Top);
  case tpBottom:
    return TRect(C.Left, C.Bottom, C.Right, C.Bottom + 2);
  case tpLeft:
    return TRect(C.Left - 2, C.Top, C.Left, C.Bottom);
  default:
    return TRect(C.Right, C.Top, C.Right + 2, C.Bottom);
  }
}

// --- drawing ---------------------------------------------------------------------------------------------

void TgxPCExtraFlatPainter::DrawTabBackground(TgxCanvas* ACanvas, const TRect& ARect,
                                              Integer ATabVisibleIndex) {
  TRect R = ARect;
  // An index of -1 stands for the background of the whole row. A tab other than the main one gets
  // a one-pixel ring in the row colour, so that a coloured body does not touch its neighbours.
  if (ATabVisibleIndex != -1 && !TabViewInfo(ATabVisibleIndex)->IsMainTab()) {
    ACanvas->FrameRect(R, GetTabsRowColor());
    R = gxRectInflate(R, -1);
  }
  ACanvas->FillRect(R, ATabVisibleIndex == -1 ? GetTabsRowColor() : GetTabBodyColor(ATabVisibleIndex));
}

void TgxPCExtraFlatPainter::PaintMainTabRowUnderline(TgxCanvas* ACanvas) {
  if (FViewInfo->IsTabsVisible())
    ACanvas->FillRect(GetMainTabRowUnderlineRect(), GetMainTabRowUnderlineColor());
}

void TgxPCExtraFlatPainter::PaintPageClientArea(TgxCanvas* ACanvas) {
  PaintMainTabRowUnderline(ACanvas);
  TgxPCStandardPainter::PaintPageClientArea(ACanvas);
}

void TgxPCExtraFlatPainter::InternalPaintFrame(TgxCanvas* ACanvas, TColor ALeftTopColor,
                                               TColor ARightBottomColor) {
  TgxBorders Borders = gxBordersAll;
  if (FViewInfo->IsTabsVisible()) {
    // The border facing the tabs is left out while they are visible. The array is indexed by the
    // tab position, hence the order top, bottom, left, right.
    static const TgxBorder Side[] = {bTop, bBottom, bLeft, bRight};
    Borders.Exclude(Side[FViewInfo->Properties()->TabPosition()]);
  }
  ACanvas->DrawComplexFrame(GetPageFrameRect(), ALeftTopColor, ARightBottomColor, Borders);
}

void TgxPCExtraFlatPainter::DoPaintPageFrame(TgxCanvas* ACanvas) {
  InternalPaintFrame(ACanvas, clBtnHighlight, clBtnShadow);
}

void TgxPCExtraFlatPainter::InternalPaintMainTabFrame(TgxCanvas* ACanvas, const TRect& ARect,
                                                      TColor ALightColor, TColor ADarkColor) {
  const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
  const TRect& R = ARect;
  // The three sides away from the page: left and top light, right and bottom dark.
  if (P != tpRight) ACanvas->FillRect(TRect(R.Left, R.Top, R.Left + 1, R.Bottom), ALightColor);
  if (P != tpBottom) ACanvas->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + 1), ALightColor);
  // The order of the fills settles the corners. For top tabs this line comes after the light top
  // line, so the top right pixel ends up dark.
  if (P != tpLeft) ACanvas->FillRect(TRect(R.Right - 1, R.Top, R.Right, R.Bottom), ADarkColor);
  if (P != tpTop) ACanvas->FillRect(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), ADarkColor);
}

void TgxPCExtraFlatPainter::PaintMainTabFrame(TgxCanvas* ACanvas, const TRect& ARect) {
  InternalPaintMainTabFrame(ACanvas, ARect, clWhite, clBlack);
}

void TgxPCExtraFlatPainter::PaintTabShape(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  TRect R = Tab->GetFullRect();
  if (Tab->IsMainTab()) {
    PaintMainTabFrame(ACanvas, R);
    // Leaves out the three frame lines just drawn, which the background fill would otherwise
    // cover.
    R = GetExtendedRect(R, TRect(1, 1, 1, 0), Tab->GetPaintingPosition());
  }
  // A transparent tab skips its background because the row's own fill has to show through.
  // PaintTabsRegion finishes such a tab later with AfterPaintTab.
  if (!IsTabTransparent(ATabVisibleIndex)) DrawTabBackground(ACanvas, R, ATabVisibleIndex);
}

void TgxPCExtraFlatPainter::DrawFocusRect(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  if (TabViewInfo(ATabVisibleIndex)->IsFocused())
    InternalDrawFocusRect(ACanvas, ATabVisibleIndex, GetFocusRect(ATabVisibleIndex));
}

void TgxPCExtraFlatPainter::PaintTabsDelimiter(TgxCanvas* ACanvas, const TRect& ARect) {
  ACanvas->FillRect(ARect, clBtnShadow);
  // Once out of the clip, the separator survives the row background, which is filled over the same
  // area afterwards.
  ACanvas->ExcludeClipRect(ARect);
}

void TgxPCExtraFlatPainter::InternalPaintTabsRowsDelimiter(TgxCanvas* ACanvas, const TRect& ARect,
                                                           const TColor* AColors) {
  // AColors must hold at least GetTabsRowsDelimiterWidth entries. Entry 0 is the line nearest the
  // page and later entries step away from it.
  for (Integer I = 0; I < GetTabsRowsDelimiterWidth(); ++I) {
    const TRect Line = SideLine(ARect, FRowPosition, true, I);
    ACanvas->FillRect(Line, AColors[I]);
    ACanvas->ExcludeClipRect(Line);
  }
}

void TgxPCExtraFlatPainter::PaintTabsRowsDelimiter(TgxCanvas* ACanvas, const TRect& ARowRect, Integer) {
  const TColor Colors[3] = {clBtnFace, clBtnFace, gxPCIsTopOrLeftPosition(FRowPosition) ? clWhite : clBlack};
  InternalPaintTabsRowsDelimiter(ACanvas, ARowRect, Colors);
}

void TgxPCExtraFlatPainter::PaintTabsRegion(TgxCanvas* ACanvas) {
  const Integer Main = FViewInfo->MainTabVisibleIndex();
  for (Integer Row = 0; Row < FViewInfo->RowCount(); ++Row) {
    const Integer First = FirstTabOfRow(Row);
    // Skipping an empty row also keeps -1 from being used as a tab index on the next line.
    if (First < 0) continue;
    // Must be set before the separator and background calls below, which take the row's side from
    // this field.
    FRowPosition = TabViewInfo(First)->GetPaintingPosition();
    const TRect RowRect = GetTabsRowRect(Row);
    // Limits the exclusions made while painting this row to the row itself; the restore further
    // down undoes them.
    ACanvas->SaveClipRegion();
    std::vector<Integer> Transparent;
    for (Integer I = First; I <= FViewInfo->LastTabVisibleIndex(); ++I) {
      if (!FViewInfo->IsTabVisibleIndexValid(I) || TabViewInfo(I)->VisibleRow() != Row) continue;
      PaintTab(ACanvas, I);
      if (IsTabTransparent(I)) Transparent.push_back(I);
      const Integer Next = I + 1;
      // A separator belongs between two neighbours of one row. None is drawn at the end of a row
      // or on either side of the main tab, which has a frame of its own.
      if (Next > FViewInfo->LastTabVisibleIndex() || !FViewInfo->IsTabVisibleIndexValid(Next) ||
          TabViewInfo(Next)->VisibleRow() != Row || I == Main || Next == Main)
        continue;
      const TRect T = TabViewInfo(I)->GetNormalRect();
      const TgxPCTabsDelimiterOffsets O = GetTabsDelimiterOffsets();
      const Integer W = GetTabsDelimiterWidth();
      TRect D;
      // The separator lies in the gap on the side where the next tab follows. With a width of 2
      // and offsets {0, 2}, a tab at (10, 3, 60, 20) gets (60, 3, 62, 18), or (8, 3, 10, 18) in
      // right-to-left order. For side tabs the same offsets trim the left and right ends.
      if (!gxPCIsSidePosition(FRowPosition)) {
        const Integer X = FViewInfo->IsRightToLeftAlignment() ? T.Left - W : T.Right;
        D = TRect(X, T.Top + O.Top, X + W, T.Bottom - O.Bottom);
      } else {
        const Integer Y = FViewInfo->IsBottomToTopAlignment() ? T.Top - W : T.Bottom;
        D = TRect(T.Left + O.Top, Y, T.Right - O.Bottom, Y + W);
      }
      PaintTabsDelimiter(ACanvas, D);
    }
    // The lines along the row go first and leave the clip, so the background after them fills only
    // what is still open.
    PaintTabsRowsDelimiter(ACanvas, RowRect, Row);
    DrawTabBackground(ACanvas, RowRect, -1);
    ACanvas->RestoreClipRegion();
    // Transparent tabs are finished here because their background, the row fill, now exists and
    // the restored clip lets drawing reach them again.
    for (Integer I : Transparent)
      AfterPaintTab(ACanvas, I);
    // Keeps later painting, including that of the following rows, out of the finished row.
    ACanvas->ExcludeClipRect(RowRect);
  }
}

void TgxPCExtraFlatPainter::RepaintTab(Integer ATabVisibleIndex,
                                       TgxPCTabPropertyChanged ATabPropertyChanged) {
  const bool Main = TabViewInfo(ATabVisibleIndex)->IsMainTab();
  // A tab that has just stopped being the main one occupied a larger rectangle until now, so the
  // extended area is invalidated to clear its old frame. In other cases the tab's own rectangle is
  // enough.
  if (ATabPropertyChanged == tpcIsMainTab && !Main)
    InvalidateTabExtendedTabsRect(ATabVisibleIndex);
  else
    InvalidateTabRect(ATabVisibleIndex);
  // The underline takes its colour from the main tab, so it is repainted together with it,
  // provided there is a control to invalidate.
  if (Main)
    if (IgxTabControl* C = FViewInfo->IControl()) C->InvalidateRect(GetMainTabRowUnderlineRect(), false);
}

// --- UltraFlat -------------------------------------------------------------------------------------------

bool TgxPCUltraFlatPainter::HasLookAndFeel(TgxLookAndFeel* ALookAndFeel) {
  return gxPCLookAndFeelPainterStyle(ALookAndFeel) == lfsUltraFlat;
}

Integer TgxPCUltraFlatPainter::DoGetButtonHeight() {
  return gxGetValueCurrentDPI(15);
}

Integer TgxPCUltraFlatPainter::DoGetButtonWidth(TgxPCNavigatorButton AButton) {
  return gxGetValueCurrentDPI(UltraFlatButtonWidthA[AButton]);
}

Integer TgxPCUltraFlatPainter::GetButtonsDistance(TgxPCNavigatorButton AButton1,
                                                  TgxPCNavigatorButton AButton2) {
  return AButton1 == nbClose || AButton2 == nbClose ? 3 : 1;
}

void TgxPCUltraFlatPainter::CalculateButtonContentParameters(
    TgxPCNavigatorButton AButton, TgxPCNavigatorButtonState AState,
    TgxPCNavigatorButtonContentParameters& AParameters) {
  TgxPCExtraFlatPainter::CalculateButtonContentParameters(AButton, AState, AParameters);
  // Replaces two of the parent's choices after calling it: the disabled state is passed on through
  // Enabled, and the lite style is kept for the close button. The brush then repeats the colour
  // already in the parameters.
  AParameters.Enabled = FViewInfo->IsEnabled();
  AParameters.LiteStyle = AButton == nbClose;
  AParameters.BrushColor = AParameters.Color;
}

TColor TgxPCUltraFlatPainter::GetButtonColor(TgxPCNavigatorButtonState AState) {
  if (AState == nbsHotTrack) return clBtnFace;
  return AState == nbsPressed ? clBtnShadow : gxPCLightBrushColor();
}

void TgxPCUltraFlatPainter::PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect,
                                             TgxPCNavigatorButtonState AState) {
  // A frame is drawn in all states and only its colour varies, so the rectangle shrinks by one
  // pixel each time and the content does not jump when the mouse enters.
  ACanvas->FrameRect(ARect, AState == nbsPressed || AState == nbsHotTrack ? clBlack : clBtnShadow);
  ARect = gxRectInflate(ARect, -1);
}

TRect TgxPCUltraFlatPainter::GetFocusRect(Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  return GetExtendedRect(Tab->GetFullRect(), TRect(1, 1, 1, 0), Tab->GetPaintingPosition());
}

void TgxPCUltraFlatPainter::DoPaintPageFrame(TgxCanvas* ACanvas) {
  InternalPaintFrame(ACanvas, clBtnShadow, clBtnShadow);
}

void TgxPCUltraFlatPainter::PaintMainTabFrame(TgxCanvas* ACanvas, const TRect& ARect) {
  InternalPaintMainTabFrame(ACanvas, ARect, clBlack, clBlack);
}

void TgxPCUltraFlatPainter::PaintTabsRowsDelimiter(TgxCanvas* ACanvas, const TRect& ARowRect,
                                                   Integer ARowIndex) {
  // Colours run from the page outwards. The main row has its black line outermost, as the third
  // pixel; in other rows it is the middle one.
  static const TColor MainRow[3] = {clBtnFace, clBtnFace, clBlack};
  static const TColor OtherRow[3] = {clBtnFace, clBlack, clBtnFace};
  InternalPaintTabsRowsDelimiter(ACanvas, ARowRect, IsMainTabRow(ARowIndex) ? MainRow : OtherRow);
}

// --- Office11 --------------------------------------------------------------------------------------------

bool TgxPCOffice11Painter::HasLookAndFeel(TgxLookAndFeel* ALookAndFeel) {
  return gxPCLookAndFeelPainterStyle(ALookAndFeel) == lfsOffice11;
}

TColor TgxPCOffice11Painter::GetFrameColor() {
  return kxOffice11SelectedBorderColor;
}

TgxCustomLookAndFeelPainter* TgxPCOffice11Painter::GetLookAndFeelPainter() {
  return gxLookAndFeelPaintersManager()->GetPainter(lfsOffice11);
}

TColor TgxPCOffice11Painter::GetDefaultClientColor() {
  return kxGetMiddleRGB(kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, 50);
}

TColor TgxPCOffice11Painter::GetTabBodyColor(Integer ATabVisibleIndex) {
  // Can return clDefault, unlike the parent, which always falls back to a real colour.
  // IsTabTransparent and DrawTabBackground rely on that value to recognise a tab that is to show
  // the gradient.
  return TabViewInfo(ATabVisibleIndex)->IsHighlighted() ? GetHighlightedTabBodyColor()
                                                        : GetTabColor(ATabVisibleIndex);
}

bool TgxPCOffice11Painter::IsTabTransparent(Integer ATabVisibleIndex) {
  // The main tab is never transparent, because its gradient uses the selected colours and differs
  // from that of the row.
  return !TabViewInfo(ATabVisibleIndex)->IsMainTab() && GetTabBodyColor(ATabVisibleIndex) == clDefault;
}

bool TgxPCOffice11Painter::IsGradientClientArea() {
  const TgxPCOptions O = FViewInfo->Properties()->Options();
  return O.Contains(pcoGradient) && O.Contains(pcoGradientClientArea);
}

void TgxPCOffice11Painter::GetGradientColors(TColor AColor1, TColor AColor2, TgxTabPosition APosition,
                                             TColor& AStart, TColor& AEnd) {
  if (!FViewInfo->Properties()->Options().Contains(pcoGradient)) {
    // Without the gradient option both ends get the midpoint, so callers can go on drawing a
    // gradient and receive a flat fill.
    AStart = AEnd = kxGetMiddleRGB(AColor1, AColor2, 50);
    return;
  }
  AStart = AColor1;
  AEnd = AColor2;
  // Start belongs to the top or left edge. Swapping for bottom and right tabs keeps AColor1 on the
  // side away from the page for all four positions.
  if (!gxPCIsTopOrLeftPosition(APosition)) std::swap(AStart, AEnd);
}

void TgxPCOffice11Painter::DrawGradientBackground(TgxCanvas* ACanvas, const TRect& ARect, TColor AColor1,
                                                  TColor AColor2, TgxTabPosition APosition) {
  TColor Start = clNone, End = clNone;
  GetGradientColors(AColor1, AColor2, APosition, Start, End);
  FillGradientRect(ACanvas->Handle(), ARect, Start, End, gxPCIsSidePosition(APosition));
}

void TgxPCOffice11Painter::FillPageClientRect(TgxCanvas* ACanvas) {
  // A valid colour on the active page takes precedence over the gradient, even when both gradient
  // options are set.
  if (IsGradientClientArea() && !gxColorIsValid(FViewInfo->GetActivePageColor()))
    FillGradientRect(ACanvas->Handle(), GetPageClientRect(), kxOffice11ToolbarsColor1,
                     kxOffice11ToolbarsColor2, gxPCIsSidePosition(FViewInfo->Properties()->TabPosition()));
  else
    TgxPCUltraFlatPainter::FillPageClientRect(ACanvas);
}

void TgxPCOffice11Painter::DrawTabBackground(TgxCanvas* ACanvas, const TRect& ARect,
                                             Integer ATabVisibleIndex) {
  const bool Main = ATabVisibleIndex != -1 && TabViewInfo(ATabVisibleIndex)->IsMainTab();
  const TgxTabPosition P =
      ATabVisibleIndex == -1 ? FRowPosition : TabViewInfo(ATabVisibleIndex)->GetPaintingPosition();
  const TColor C1 = Main ? kxOffice11SelectedColor1 : kxOffice11ToolbarsColor1;
  const TColor C2 = Main ? kxOffice11SelectedColor2 : kxOffice11ToolbarsColor2;
  const TColor Body = ATabVisibleIndex == -1 ? clDefault : GetTabBodyColor(ATabVisibleIndex);
  // No colour of its own means the gradient: the selected colours for the main tab, the toolbar
  // colours for other tabs and for the bare row.
  if (Body == clDefault) {
    DrawGradientBackground(ACanvas, ARect, C1, C2, P);
    return;
  }
  TRect R = ARect;
  if (!Main) {
    TColor Start = clNone, End = clNone;
    GetGradientColors(C1, C2, P, Start, End);
    // A coloured tab that is not the main one keeps one pixel of the row's gradient along the
    // page, in the colour the gradient has at that edge: End for top and left tabs, Start for the
    // others. The body then gives up that same pixel.
    const TRect Line = SideLine(ARect, P, true, 0);
    ACanvas->FillRect(Line, gxPCIsTopOrLeftPosition(P) ? End : Start);
    R = GetExtendedRect(R, TRect(0, 0, 0, 1), P);
  }
  ACanvas->FillRect(R, Body);
}

// A transparent tab's picture continues the row's gradient behind it.
void TgxPCOffice11Painter::DrawTabContentBackground(TgxCanvas* ACanvas, const TRect& ABounds,
                                                    TColor ABackgroundColor, Integer ATabVisibleIndex) {
  if (!IsTabTransparent(ATabVisibleIndex)) {
    TgxPCUltraFlatPainter::DrawTabContentBackground(ACanvas, ABounds, ABackgroundColor, ATabVisibleIndex);
    return;
  }
  const TgxTabPosition P = TabViewInfo(ATabVisibleIndex)->GetPaintingPosition();
  const TRect Band = GetExtendedRect(GetTabBackgroundRect(ATabVisibleIndex, true),
                                     TRect(0, 0, 0, -GetTabsRowsDelimiterWidth()), P);
  // The gradient is spread over the whole band and merely clipped to the content, so its shades
  // depend on the position in the row and do not start anew inside the small rectangle.
  if (InternalSetClipRect(ACanvas, ABounds)) {
    DrawGradientBackground(ACanvas, Band, kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, P);
    InternalResetClipRegion(ACanvas);
  }
}

bool TgxPCOffice11Painter::NeedShowMainTabOppositeRowLine() {
  if (NeedShowFrame()) return false;
  // Counts the rows before the page to see whether any lie on the side opposite the tab position.
  // With three rows, two of them before the page, and top tabs, one row is left over and the
  // answer is true. A visible frame makes the line unnecessary.
  const Integer Before = FViewInfo->TopOrLeftPartRowCount();
  return gxPCIsTopOrLeftPosition(FViewInfo->Properties()->TabPosition()) ? Before != FViewInfo->RowCount()
                                                                         : Before > 0;
}

void TgxPCOffice11Painter::PaintMainTabOppositeRowLine(TgxCanvas* ACanvas) {
  if (!NeedShowMainTabOppositeRowLine()) return;
  const TRect C = GetPageClientRect();
  const TRect Line = SideLine(gxRectInflate(C, 1), FViewInfo->Properties()->TabPosition(), false, 0);
  const bool Row = !gxPCIsSidePosition(FViewInfo->Properties()->TabPosition());
  ACanvas->FillRect(Row ? TRect(C.Left, Line.Top, C.Right, Line.Bottom)
                        : TRect(Line.Left, C.Top, Line.Right, C.Bottom),
                    GetFrameColor());
}

TRect TgxPCOffice11Painter::GetPageClientRectOffset() {
  TRect Result = TgxPCUltraFlatPainter::GetPageClientRectOffset();
  if (NeedShowMainTabOppositeRowLine()) ++Result.Bottom;
  return Result;
}

void TgxPCOffice11Painter::PaintPageClientArea(TgxCanvas* ACanvas) {
  PaintMainTabOppositeRowLine(ACanvas);
  TgxPCUltraFlatPainter::PaintPageClientArea(ACanvas);
}

TColor TgxPCOffice11Painter::GetMainTabRowUnderlineColor() {
  const Integer Main = FViewInfo->MainTabVisibleIndex();
  if (FViewInfo->IsTabVisibleIndexValid(Main) && GetTabColor(Main) != clDefault) return GetTabColor(Main);
  // Without a gradient this is the same midpoint that GetGradientColors gives the main tab, so the
  // underline and the tab match.
  if (!FViewInfo->Properties()->Options().Contains(pcoGradient))
    return kxGetMiddleRGB(kxOffice11SelectedColor1, kxOffice11SelectedColor2, 50);
  return gxPCIsTopOrLeftPosition(FViewInfo->Properties()->TabPosition()) ? kxOffice11SelectedColor2
                                                                         : kxOffice11SelectedColor1;
}

TRect TgxPCOffice11Painter::GetMainTabRowUnderlineRect() {
  if (!FViewInfo->IsTabsVisible()) return TRect();
  // Here the strip lies inside the page frame rectangle, along its tab side, whereas the parent
  // measures it outwards from the client area.
  const TRect F = GetPageFrameRect();
  switch (FViewInfo->Properties()->TabPosition()) {
  case tpTop:
    return TRect(F.Left, F.Top, F.Right, F.Top + 2);
  case tpBottom:
    return TRect(F.Left, F.Bottom - 2, F.Right, F.Bottom);
  case tpLeft:
    return TRect(F.Left, F.Top, F.Left + 2, F.Bottom);
  default:
    return TRect(F.Right - 2, F.Top, F.Right, F.Bottom);
  }
}

TgxPCTabsDelimiterOffsets TgxPCOffice11Painter::GetTabsDelimiterOffsets() {
  // The first value moves the separator's outer start and the second shortens its far end; a
  // negative one lengthens it. For a bottom tab from 100 to 120, {3, -1} gives a separator from
  // 103 to 121.
  return gxPCIsTopOrLeftPosition(FViewInfo->Properties()->TabPosition()) ? TgxPCTabsDelimiterOffsets{0, 2}
                                                                         : TgxPCTabsDelimiterOffsets{3, -1};
}

void TgxPCOffice11Painter::PaintTabsDelimiter(TgxCanvas* ACanvas, const TRect& ARect) {
  // The direction is read from the shape: a rectangle taller than it is wide separates tabs in a
  // horizontal row. The two lines are each one pixel thick, side by side across the gap.
  const bool Row = ARect.Height() > ARect.Width();
  const TRect First = Row ? TRect(ARect.Left, ARect.Top, ARect.Left + 1, ARect.Bottom)
                          : TRect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + 1);
  const TRect Second = Row ? TRect(First.Left + 1, First.Top, First.Right + 1, First.Bottom)
                           : TRect(First.Left, First.Top + 1, First.Right, First.Bottom + 1);
  ACanvas->FillRect(First, kxOffice11BarSeparatorColor1);
  ACanvas->ExcludeClipRect(First);
  ACanvas->FillRect(Second, kxOffice11BarSeparatorColor2);
  ACanvas->ExcludeClipRect(Second);
}

void TgxPCOffice11Painter::PaintTabsRowsDelimiter(TgxCanvas* ACanvas, const TRect& ARowRect, Integer) {
  // Holds a single entry, so the row separator of this painter must be no more than one pixel
  // wide; a wider one would read past the array.
  const TColor Colors[1] = {GetFrameColor()};
  InternalPaintTabsRowsDelimiter(ACanvas, ARowRect, Colors);
}

void TgxPCOffice11Painter::PaintMainTabFrame(TgxCanvas* ACanvas, const TRect& ARect) {
  InternalPaintMainTabFrame(ACanvas, ARect, GetFrameColor(), GetFrameColor());
}

void TgxPCOffice11Painter::DoPaintPageFrame(TgxCanvas* ACanvas) {
  // Drawn around the client area, one pixel outside it, and not along the page frame rectangle
  // that the parent uses.
  ACanvas->FrameRect(gxRectInflate(GetPageClientRect(), 1), GetFrameColor());
}

void TgxPCOffice11Painter::PaintButtonBackground(TgxCanvas* ACanvas, const TRect& ARect,
                                                 TgxPCNavigatorButtonState AState) {
  if (!InternalSetClipRect(ACanvas, ARect)) return;
  const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
  // Pressed and hot buttons pass tpTop, so their gradient runs the same way wherever the tabs are.
  if (AState == nbsPressed)
    DrawGradientBackground(ACanvas, ARect, kxOffice11SelectedDownColor1, kxOffice11SelectedDownColor2, tpTop);
  else if (AState == nbsHotTrack)
    DrawGradientBackground(ACanvas, ARect, kxOffice11SelectedColor1, kxOffice11SelectedColor2, tpTop);
  else {
    // The row background drawn for index -1 reads its side from this field, so it is set first.
    // PaintTabsRegion assigns it anew for the rows it paints.
    FRowPosition = P;
    DrawTabBackground(ACanvas, ARect, -1);
  }
  InternalResetClipRegion(ACanvas);
}

void TgxPCOffice11Painter::PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect,
                                            TgxPCNavigatorButtonState AState) {
  ACanvas->FrameRect(ARect, FViewInfo->IsEnabled() && AState != nbsDisabled ? GetFrameColor()
                                                                            : kxOffice11TextDisabledColor);
  // Shrinks in all states, since the frame is always drawn and disabling merely changes its
  // colour.
  ARect = gxRectInflate(ARect, -1);
}

TColor TgxPCOffice11Painter::GetButtonContentColor(TgxPCNavigatorButtonState AState) {
  return AState == nbsDisabled ? kxOffice11TextDisabledColor : kxOffice11TextEnabledColor;
}
