/*
 * Measures tabs and navigator buttons, places them along the control's edge and paints them, with
 * the page frame, for three standard styles: tabs, buttons and flat buttons. Style differences sit
 * mostly in the tables below, and small virtual methods read them so that a derived painter can
 * replace one value at a time. Layout goes through GetTabsPosition, which reserves room for the
 * buttons and then sets their bounds and FButtonsRect; RepaintButtonsRegion later relies on that
 * rectangle. Painting runs from PaintTabsRegion through PaintTab to InternalPaintTab, and from
 * PaintButtonsRegion through DoPaintButton to PaintButton. Both paths change the canvas's clip
 * region as they go, so the order of painting matters.
 */
#include "ui/pagecontrol/gxPCPaintersStandard.h"

#include <algorithm>

#include "platform/runtime/Owned.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// Columns by standard style: tabs, buttons, flat buttons; rows by thick border where there are two.
const Integer DefaultTabNormalHeightA[3] = {18, 20, 20};
const Integer DefaultTabNormalHTextOffsetA[3] = {2, 4, 4};
// The first index is the result of IsTabBorderThick, so row 0 serves thin borders and row 1 thick
// ones. The same holds for the three tables that follow.
const TgxPCWOffset TabContentWOffsetA[2][3] = {{{2, 2}, {3, 3}, {2, 2}}, {{4, 4}, {3, 3}, {4, 2}}};
const TgxPCWOffset TooNarrowTabContentWOffsetA[2][3] = {{{2, 2}, {3, 3}, {2, 2}}, {{4, 4}, {3, 3}, {3, 2}}};
const TRect DrawImageOffsetA[2][3] = {{{6, 1, 0, 0}, {6, -1, 0, 1}, {6, -1, 0, 1}},
                                      {{8, 1, 0, 3}, {7, -1, 0, 1}, {7, -1, 0, 1}}};
const TRect DrawTextHOffsetA[2][3] = {{{5, 1, 5, -1}, {6, 0, 4, 1}, {6, 0, 4, 1}},
                                      {{5, 1, 5, 2}, {6, 0, 4, 1}, {6, 0, 4, 1}}};
const TgxPCDistance TabsNormalDistanceA[3] = {{0, 0}, {3, 3}, {10, 3}};
// Indexed by GetStandardStyle, as are the two tables below: the tabs style joins its main tab to
// the page, while both button styles can be pressed and multi-selected.
const bool IsMainTabBoundWithClientA[3] = {true, false, false};
const bool IsMultiSelectionAcceptedA[3] = {false, true, true};
const bool IsTabPressableA[3] = {false, true, true};

// Navigator button widths by button, for top or bottom tabs and for left or right tabs.
const Integer ButtonWidthA[2][4] = {{20, 20, 12, 20}, {20, 20, 13, 20}};
// Arrow size a by button (the close button has none).
const Integer ArrowSizeA[4] = {5, 5, 4, 0};
// The three corners of an arrow triangle in units of a - 1.
const TPoint PolygonPointsMultipliersA[4][3] = {
    {{0, 1}, {1, 0}, {2, 1}}, {{0, 0}, {2, 0}, {1, 1}}, {{0, 1}, {1, 0}, {1, 2}}, {{0, 0}, {1, 1}, {0, 2}}};
// Glyph corners inside a 3-D button.
const TPoint ArrowButtonArrowRectLeftTopCornersA[4] = {{5, 7}, {5, 7}, {6, 5}, {8, 5}};
const TPoint CloseButtonCrossRectLeftTopCorner{5, 5};
// Indexed by IsVerticalTabPosition: the first corner is for top or bottom tabs, the second for
// left or right ones.
const TPoint GoDialogArrowRectLeftTopCornersA[2] = {{2, 8}, {6, 4}};
// Where the go-dialog popup opens, by tab position and navigator position.
const Integer TabAndNavigatorPosToGoDialogPos[4][4] = {
    {0, 0, 2, 2}, {1, 1, 3, 3}, {0, 1, 0, 1}, {2, 3, 2, 3}};

} // namespace

bool TgxPCStandardPainter::IsMainTabBoundWithClient() {
  return IsMainTabBoundWithClientA[GetStandardStyle()];
}

bool TgxPCStandardPainter::IsMultiSelectionAccepted() {
  return IsMultiSelectionAcceptedA[GetStandardStyle()];
}

bool TgxPCStandardPainter::IsTabPressable() {
  return IsTabPressableA[GetStandardStyle()];
}

bool TgxPCStandardPainter::IsVerticalTabPosition() {
  return gxPCIsSidePosition(FViewInfo->Properties()->TabPosition());
}

// --- sizes -----------------------------------------------------------------------------------------------

Integer TgxPCStandardPainter::CalculateTabNormalWidth(TgxTabViewInfo* ATabViewInfo) {
  // A width set on the control is kept as set; only content-sized tabs get the minimum.
  const Integer Defined = ATabViewInfo->GetDefinedWidth();
  // Zero or a negative defined width means that the tab is sized by its content.
  return Defined > 0 ? Defined : InternalCalculateTabNormalWidth(ATabViewInfo->VisibleIndex());
}

// Adds the caption's width to the fixed parts from GetTabNormalWidth, then passes the sum by
// reference to the tab's view info for correction. An empty caption is not measured and adds
// nothing.
Integer TgxPCStandardPainter::InternalCalculateTabNormalWidth(Integer ATabVisibleIndex) {
  Integer Result = GetTabNormalWidth(ATabVisibleIndex);
  if (!TabViewInfo(ATabVisibleIndex)->Caption().empty()) Result += GetTabTextNormalWidth(ATabVisibleIndex);
  TabViewInfo(ATabVisibleIndex)->CorrectTabNormalWidth(Result);
  return Result;
}

// Raises the width to the default minimum. A derived painter can drop that minimum by overriding
// this with an empty body, as the slanted one does.
void TgxPCStandardPainter::CorrectTabNormalWidth(Integer& AValue) {
  AValue = std::max(AValue, GetDefaultTabNormalWidth());
}

Integer TgxPCStandardPainter::GetTabNormalContentOffset(Integer) {
  return gxGetValueCurrentDPI(12);
}

Integer TgxPCStandardPainter::GetTabNormalImageAreaWidth(Integer ATabVisibleIndex) {
  return GetImageTextDistance(ATabVisibleIndex) + FViewInfo->GetTabImageAreaWidth();
}

// Sums the parts of a tab other than its caption: content offset, image area and tab buttons. An
// index of -1 stands for no particular tab; it counts the image area whenever images are assigned
// and leaves the buttons out, since there is no view info to ask.
Integer TgxPCStandardPainter::GetTabNormalWidth(Integer ATabVisibleIndex) {
  Integer Result = GetTabNormalContentOffset(ATabVisibleIndex);
  // When the tabs are actually rotated, room for an image is kept even on a tab that has none.
  if (FViewInfo->Properties()->ImagesWrapper()->IsImagesAssigned() &&
      (ATabVisibleIndex == -1 || IsTabHasImage(ATabVisibleIndex) || FViewInfo->ActuallyRotate()))
    Result += GetTabNormalImageAreaWidth(ATabVisibleIndex);
  if (ATabVisibleIndex != -1 && TabViewInfo(ATabVisibleIndex)->ButtonsCount() > 0)
    Result += GetTabButtonsAreaWidth(ATabVisibleIndex);
  return Result;
}

Integer TgxPCStandardPainter::GetTabTextNormalWidth(Integer ATabVisibleIndex) {
  return TextSize(TabViewInfo(ATabVisibleIndex), TabViewInfo(ATabVisibleIndex)->Caption()).cx;
}

// The caption is left out, so a tab may shrink until its text no longer fits, but not below its
// fixed parts or the default width.
Integer TgxPCStandardPainter::GetMinTabNormalWidth(Integer ATabVisibleIndex) {
  return std::max(GetTabNormalWidth(ATabVisibleIndex), GetDefaultTabNormalWidth());
}

Integer TgxPCStandardPainter::DoGetDefaultTabNormalHeight() {
  return gxGetValueCurrentDPI(DefaultTabNormalHeightA[GetStandardStyle()]);
}

// The touch adjustment works on the value already scaled by DoGetDefaultTabNormalHeight, so an
// override of that method still gets it.
Integer TgxPCStandardPainter::GetDefaultTabNormalHeight() {
  Integer Result = DoGetDefaultTabNormalHeight();
  kxAdjustToTouchableSize(Result);
  return Result;
}

Integer TgxPCStandardPainter::GetDefaultTabNormalHTextOffset() {
  return DefaultTabNormalHTextOffsetA[GetStandardStyle()];
}

// Takes the larger of image and caption height, each with its own margin. At 96 DPI an image area
// of 16 and a caption of 13 give max(16 + 6, 13 + 8) = 22. Without assigned images the caption
// alone decides.
Integer TgxPCStandardPainter::InternalCalculateTabNormalHeight() {
  const Integer ImageHeight = FViewInfo->Properties()->ImagesWrapper()->IsImagesAssigned()
                                  ? FViewInfo->GetTabImageAreaHeight() + gxGetValueCurrentDPI(6)
                                  : 0;
  return std::max(ImageHeight, GetMaxTabCaptionHeight() + gxGetValueCurrentDPI(8));
}

Integer TgxPCStandardPainter::CalculateTabNormalHeight() {
  Integer Result = std::max(InternalCalculateTabNormalHeight(), GetDefaultTabNormalHeight());
  const Integer ImageHeight =
      FViewInfo->Properties()->ImagesWrapper()->IsImagesAssigned() ? FViewInfo->GetTabImageSize().cy : 0;
  // With rotated tabs the space left beside the image is made even so that it can be split
  // equally. A height of 21 with an image of 16 leaves 5, so the height becomes 22 and the image
  // gets 3 on both sides.
  if (FViewInfo->ActuallyRotate() && ImageHeight > 0 && (Result - ImageHeight) % 2 != 0) ++Result;
  Result = std::max(Result, FViewInfo->TabsViewInfo()->GetTabDefaultHeight());
  // The tab buttons can make the row taller; -1 asks for their area without naming a tab.
  if (FViewInfo->TabButtonHeight() > 0) Result = std::max(Result, GetCloseButtonAreaHeight(-1));
  return Result;
}

// The result selects the row in the offset tables, so a painter that returns false here, as the
// slanted one does, gets the thin-border values unless it overrides the offsets as well.
bool TgxPCStandardPainter::IsTabBorderThick(Integer ATabVisibleIndex) {
  return TabViewInfo(ATabVisibleIndex)->IsMainTab();
}

TRect TgxPCStandardPainter::GetDrawImageOffset(Integer ATabVisibleIndex) {
  return DrawImageOffsetA[IsTabBorderThick(ATabVisibleIndex)][GetStandardStyle()];
}

TRect TgxPCStandardPainter::GetDrawTextHOffset(Integer ATabVisibleIndex) {
  return DrawTextHOffsetA[IsTabBorderThick(ATabVisibleIndex)][GetStandardStyle()];
}

TgxPCWOffset TgxPCStandardPainter::GetDrawImageWithoutTextWOffset(Integer) {
  return TgxPCWOffset();
}

TgxPCWOffset TgxPCStandardPainter::GetTabContentWOffset(Integer ATabVisibleIndex) {
  const TgxPCWOffset O = TabContentWOffsetA[IsTabBorderThick(ATabVisibleIndex)][GetStandardStyle()];
  return {gxGetValueCurrentDPI(O.Left), gxGetValueCurrentDPI(O.Right)};
}

TgxPCWOffset TgxPCStandardPainter::GetTooNarrowTabContentWOffset(Integer ATabVisibleIndex) {
  TgxPCWOffset Result = TooNarrowTabContentWOffsetA[IsTabBorderThick(ATabVisibleIndex)][GetStandardStyle()];
  // The swap changes a result only where the two sides differ. In the table that is the thick flat
  // button, whose {3, 2} becomes {2, 3}; the other entries are symmetrical.
  if (IsNativePainting() && TabViewInfo(ATabVisibleIndex)->GetRelativeTextRotationAngle() == raPlus90)
    std::swap(Result.Left, Result.Right);
  return Result;
}

TgxPCDistance TgxPCStandardPainter::GetTabsNormalDistance() {
  return TabsNormalDistanceA[GetStandardStyle()];
}

Integer TgxPCStandardPainter::DoGetButtonHeight() {
  return gxGetValueCurrentDPI(20);
}

// The width is measured along the tab row, so on left or right tabs it becomes the button's height
// on screen.
Integer TgxPCStandardPainter::DoGetButtonWidth(TgxPCNavigatorButton AButton) {
  return gxGetValueCurrentDPI(ButtonWidthA[IsVerticalTabPosition()][AButton]);
}

TSize TgxPCStandardPainter::DoGetCloseButtonSize() {
  // The look-and-feel size applies only when that kind of button is in use and a painter exists;
  // otherwise the close button has the size of a navigator button.
  if (UseLookAndFeelTabButton())
    if (TgxCustomLookAndFeelPainter* L = GetLookAndFeelPainter()) return L->SmallCloseButtonSize();
  return TSize(DoGetButtonWidth(nbClose), DoGetButtonHeight());
}

// The fixed glyph corners suit a button of its normal size. Once buttons are stretched by taller
// header buttons, or touch mode is on, the glyph has to be centred by calculation.
bool TgxPCStandardPainter::NeedButtonContentPositionCentered() {
  return GetHeaderButtonHeightCorrection() != 0 || gxIsTouchModeEnabled;
}

// The height by which header buttons exceed this painter's own button height, never negative: 24
// against 20 gives 4, and 18 against 20 gives 0. GetTabsPosition moves the tabs by this amount.
Integer TgxPCStandardPainter::GetHeaderButtonHeightCorrection() {
  return std::max(FViewInfo->HeaderButtonHeight() - GetButtonHeight(), 0);
}

// Adds the button widths and the gaps between neighbours, one gap fewer than there are buttons.
// CalculateButtonsRegion steps through the same widths and gaps, so the two must stay in agreement
// or the last button will not end at the edge of FButtonsRect.
Integer TgxPCStandardPainter::GetButtonsWidth() {
  Integer Result = 0;
  for (Integer I = 0; I < FViewInfo->NavigatorButtonInfoCount(); ++I) {
    Result += FViewInfo->NavigatorButtonInfos(I)->GetWidth();
    if (I > 0)
      Result += FViewInfo->GetHeaderButtonsDistance(FViewInfo->NavigatorButtonInfos(I - 1),
                                                    FViewInfo->NavigatorButtonInfos(I));
  }
  return Result;
}

Integer TgxPCStandardPainter::CalculateButtonsRegionWidth() {
  // Without buttons the two offsets must not be counted either, or the tab row would lose space to
  // an empty region.
  if (FViewInfo->NavigatorButtonInfoCount() == 0) return 0;
  return GetButtonsWidth() + GetButtonsRegionWOffset() + GetButtonsRegionFromTabsOffset();
}

// --- layout ----------------------------------------------------------------------------------------------

void TgxPCStandardPainter::CalculateButtonsRect() {
  // W runs along the tab row and H across it. For side tabs the rectangle is therefore built with
  // H as its width and W as its height.
  const Integer H = FViewInfo->HeaderButtonHeight();
  const Integer W = GetButtonsWidth();
  const TRect B = FViewInfo->GetControlBounds();
  const TgxPCNavigatorPosition N = FViewInfo->Properties()->NavigatorPosition();
  const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
  if (P == tpTop || P == tpBottom) {
    // Buttons at the right end are measured back from the far edge: a control 300 wide, with
    // buttons 40 wide and an offset of 2, gives X = 258. At the left end X is simply the offset.
    const Integer X = N == npRightTop || N == npRightBottom ? B.Width() - W - GetButtonsRegionWOffset()
                                                            : GetButtonsRegionWOffset();
    const Integer Y = P == tpBottom ? B.Height() - H - GetButtonsRegionHOffset() : GetButtonsRegionHOffset();
    FButtonsRect = TRect(X, Y, X + W, Y + H);
  } else {
    const Integer X = P == tpLeft ? GetButtonsRegionHOffset() : B.Width() - H - GetButtonsRegionHOffset();
    const Integer Y = N == npLeftBottom || N == npRightBottom ? B.Height() - W - GetButtonsRegionWOffset()
                                                              : GetButtonsRegionWOffset();
    FButtonsRect = TRect(X, Y, X + H, Y + W);
  }
}

void TgxPCStandardPainter::CalculateButtonsRegion() {
  // FButtonsRect must be renewed first, because its top left corner is where the first button
  // goes.
  CalculateButtonsRect();
  const bool Vertical = IsVerticalTabPosition();
  const Integer H = FViewInfo->HeaderButtonHeight();
  TPoint P = FButtonsRect.TopLeft();
  for (Integer I = 0; I < FViewInfo->NavigatorButtonInfoCount(); ++I) {
    TgxPCCustomHeaderButtonViewInfo* B = FViewInfo->NavigatorButtonInfos(I);
    if (I > 0) {
      const Integer D = FViewInfo->GetHeaderButtonsDistance(FViewInfo->NavigatorButtonInfos(I - 1), B);
      Vertical ? P.Y += D : P.X += D;
    }
    const Integer W = B->GetWidth();
    // Every button gets the common header button height across the row and its own width along it.
    B->SetBounds(Vertical ? TRect(P.X, P.Y, P.X + H, P.Y + W) : TRect(P.X, P.Y, P.X + W, P.Y + H));
    Vertical ? P.Y += W : P.X += W;
  }
}

// Finds the rectangle left for the tabs after the container offsets and the buttons region are
// taken away. It also places the navigator buttons, so calling it changes their bounds and
// FButtonsRect.
TgxPCTabsPosition TgxPCStandardPainter::GetTabsPosition() {
  const Integer R = CalculateButtonsRegionWidth();
  TRect O = FViewInfo->Properties()->IsTabsContainer() ? GetTabsContainerOffsets() : TRect();
  // O is still in top-tab terms here, so extra button height counts on the outer side of the row;
  // it has to be added before RotateRect turns the offsets to the real sides.
  O.Top += GetHeaderButtonHeightCorrection();
  const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
  const TRect B = FViewInfo->GetControlBounds();
  const TRect RectOffset = GetTabsRectOffset();
  TRect E(B.Left + RectOffset.Left, B.Top + RectOffset.Top, B.Right - RectOffset.Right,
          B.Bottom - RectOffset.Bottom);
  // The losses on the real sides: O turned to the tab position; with navigator buttons only its tab side
  // and the far end of the row keep theirs, and the navigator's end loses the buttons region.
  TRect Loss = RotateRect(O, P);
  if (FViewInfo->NavigatorButtonInfoCount() > 0) {
    const TgxPCNavigatorPosition N = FViewInfo->Properties()->NavigatorPosition();
    switch (P) {
    case tpTop:
    case tpBottom:
      (N == npRightTop || N == npRightBottom ? Loss.Right : Loss.Left) = R;
      (P == tpTop ? Loss.Bottom : Loss.Top) = 0;
      break;
    default:
      (N == npLeftBottom || N == npRightBottom ? Loss.Bottom : Loss.Top) = R;
      (P == tpLeft ? Loss.Right : Loss.Left) = 0;
      break;
    }
  }
  // For a control 300 wide with top tabs, no rectangle offset, buttons at the right, R = 44 and
  // turned losses of 2 on each side, the tabs keep 300 - 2 - 44 = 254 in width. The loss at the
  // bottom, next to the page, has been set to 0.
  E = TRect(E.Left + Loss.Left, E.Top + Loss.Top, E.Right - Loss.Right, E.Bottom - Loss.Bottom);
  TgxPCTabsPosition Result;
  Result.ExtendedTabsRect = E;
  Result.NormalTabsRect = E;
  Result.NormalRowWidth = IsVerticalTabPosition() ? E.Height() : E.Width();
  Result.MinDistanceBetweenTopOrLeftAndBottomOrRightExtendedTabsRects = GetTabsNormalDistance().dh;
  // Done as part of the tab layout so that the button bounds match the space just reserved for
  // them.
  CalculateButtonsRegion();
  return Result;
}

TRect TgxPCStandardPainter::GetPageFrameRect() {
  TRect Result = TgxPCCustomPainter::GetPageFrameRect();
  // An empty rectangle is returned as it is; enlarging it would produce a frame where there is no
  // page.
  if (Result.IsEmpty()) return Result;
  // The frame is kept large enough for two opposite borders, growing to the right and downwards so
  // that its top left corner stays in place.
  const Integer Min = GetMinFrameRectSize();
  Result.Right = std::max(Result.Right, Result.Left + Min);
  Result.Bottom = std::max(Result.Bottom, Result.Top + Min);
  return Result;
}

Integer TgxPCStandardPainter::GetMinFrameRectSize() {
  return 2 * GetFrameWidth();
}

// Moves each side that has no border outwards by that border's width, so the lines of the
// neighbouring sides run through to the edge instead of stopping short of it. With no left border
// and a width of 2, a left edge of 0 becomes -2.
TRect TgxPCStandardPainter::GetDrawFrameRect() {
  TRect R = GetPageFrameRect();
  const TRect W = GetBorderWidths();
  const TgxBorders Borders = GetPageBorders();
  if (!Borders.Contains(bLeft)) R.Left -= W.Left;
  if (!Borders.Contains(bTop)) R.Top -= W.Top;
  if (!Borders.Contains(bRight)) R.Right += W.Right;
  if (!Borders.Contains(bBottom)) R.Bottom += W.Bottom;
  return R;
}

TPoint TgxPCStandardPainter::GetGoDialogPosition(const TSize& ASize) {
  TgxPCNavigatorButtonViewInfo* Button = FViewInfo->GetNavigatorButtonInfoByType(nbGoDialog);
  // Without a go-dialog button the position is worked out from an empty rectangle.
  const TRect B = Button ? Button->AbsoluteBounds() : TRect();
  const Integer C = TabAndNavigatorPosToGoDialogPos[FViewInfo->Properties()->TabPosition()]
                                                   [FViewInfo->Properties()->NavigatorPosition()];
  // Codes 0 and 1 align the popup with the button's left edge, 2 and 3 with its right edge; even
  // codes open it below the button, odd ones above. For a button from (100, 0) to (112, 20) and a
  // popup 60 by 80, code 2 gives (112 - 60, 20) = (52, 20).
  return TPoint(C > 1 ? B.Right - ASize.cx : B.Left, C == 0 || C == 2 ? B.Bottom : B.Top - ASize.cy);
}

// --- navigator and header buttons --------------------------------------------------------------------------

TgxPCArrow TgxPCStandardPainter::GetButtonArrow(TgxPCNavigatorButton AButton) {
  // The go-dialog arrow points down whatever the tab position, which is why the centring code does
  // not turn its size either.
  if (AButton == nbGoDialog) return aBottom;
  const bool Vertical = IsVerticalTabPosition();
  if (AButton == nbTopLeft) return Vertical ? aTop : aLeft;
  return Vertical ? aBottom : aRight;
}

// Draws one line when thin and two nested lines when thick. A pressed edge swaps the light and
// dark sides, which makes the button look sunken.
void TgxPCStandardPainter::InternalDrawEdge(TgxCanvas* ACanvas, const TRect& R, bool APressed, bool AThick) {
  if (!AThick) {
    ACanvas->DrawComplexFrame(R, APressed ? cl3DDkShadow : cl3DLight, APressed ? cl3DLight : cl3DDkShadow);
    return;
  }
  ACanvas->DrawComplexFrame(R, APressed ? clBtnShadow : cl3DLight, APressed ? clBtnHighlight : cl3DDkShadow);
  ACanvas->DrawComplexFrame(gxRectInflate(R, -1), APressed ? cl3DDkShadow : clBtnHighlight,
                            APressed ? cl3DLight : clBtnShadow);
}

void TgxPCStandardPainter::DrawButtonFrameAndBackround(TgxCanvas* ACanvas, TRect ARect,
                                                       TgxPCNavigatorButtonState AState) {
  // The frame goes first because PaintButtonFrame shrinks ARect to the inside, which the
  // background then fills. ARect is a copy, so the caller still holds the full rectangle for
  // placing the glyph.
  PaintButtonFrame(ACanvas, ARect, AState);
  PaintButtonBackground(ACanvas, ARect, AState);
}

void TgxPCStandardPainter::PaintButtonFrame(TgxCanvas* ACanvas, TRect& ARect,
                                            TgxPCNavigatorButtonState AState) {
  InternalDrawEdge(ACanvas, ARect, AState == nbsPressed, true);
  // Matches the two lines of the thick edge. An override that draws a different frame has to
  // shrink ARect by its own thickness, or the background will cover the frame or leave a gap.
  ARect = gxRectInflate(ARect, -2);
}

void TgxPCStandardPainter::PaintButtonBackground(TgxCanvas* ACanvas, const TRect& ARect,
                                                 TgxPCNavigatorButtonState AState) {
  ACanvas->FillRect(ARect, GetButtonColor(AState));
}

TColor TgxPCStandardPainter::GetButtonColor(TgxPCNavigatorButtonState) {
  return clBtnFace;
}

TColor TgxPCStandardPainter::GetButtonContentColor(TgxPCNavigatorButtonState AState) {
  return AState == nbsHotTrack ? GetHotTrackColor() : clBtnText;
}

void TgxPCStandardPainter::CalculateButtonContentParameters(
    TgxPCNavigatorButton, TgxPCNavigatorButtonState AState,
    TgxPCNavigatorButtonContentParameters& AParameters) {
  AParameters.BrushColor = AParameters.Color = GetButtonContentColor(AState);
  // The glyph looks disabled if either the whole control or this button is disabled.
  // DrawButtonContent then uses the disabled text colours and ignores the colour set above.
  AParameters.Enabled = FViewInfo->IsEnabled() && AState != nbsDisabled;
  AParameters.LiteStyle = false;
}

// The result is relative to the button's top left corner; PaintButton adds the corner itself.
TPoint TgxPCStandardPainter::GetButtonContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                                      TgxPCNavigatorButtonState AState) {
  return GetButtonCenteredContentPosition(ARect, AButton, AState);
}

// Centres the glyph by its size. A go-dialog arrow has A = 4 and measures 7 by 4; in a button of
// 12 by 20 it lands at (2, 8), is lowered to (2, 9), and moves to (2, 10) when pressed. The other
// glyphs move one pixel to the right as well when pressed.
TPoint TgxPCStandardPainter::GetButtonCenteredContentPosition(const TRect& ARect,
                                                              TgxPCNavigatorButton AButton,
                                                              TgxPCNavigatorButtonState AState) {
  const bool Vertical = IsVerticalTabPosition();
  const Integer A = ArrowSizeA[AButton];
  TSize Content;
  if (AButton == nbClose)
    Content = TSize(8, 7);
  else if (AButton == nbGoDialog)
    Content = TSize(2 * A - 1, A);
  else
    Content = TSize(A, 2 * A - 1);
  // Scroll arrows turn with the row, so 5 by 9 becomes 9 by 5 on side tabs.
  if (Vertical && AButton != nbGoDialog) std::swap(Content.cx, Content.cy);
  TPoint Result((ARect.Width() - Content.cx) / 2, (ARect.Height() - Content.cy) / 2);
  if (AButton == nbGoDialog) ++Result.Y;
  if (AState == nbsPressed) {
    ++Result.Y;
    if (AButton != nbGoDialog) ++Result.X;
  }
  return Result;
}

TPoint TgxPCStandardPainter::GetCenteredOr3DButtonContentPosition(const TRect& ARect,
                                                                  TgxPCNavigatorButton AButton,
                                                                  TgxPCNavigatorButtonState AState) {
  return NeedButtonContentPositionCentered() ? GetButtonCenteredContentPosition(ARect, AButton, AState)
                                             : Get3DButtonContentPosition(AButton, AState);
}

Integer TgxPCStandardPainter::GetTabsContainerButtonsRegionOffset() {
  return FViewInfo->Properties()->IsTabsContainer() ? 2 : 0;
}

// Reads the glyph corner from the fixed tables, so it takes no rectangle and fits only buttons of
// the normal size. Pressing moves every glyph, the go-dialog arrow included, by one pixel both
// ways.
TPoint TgxPCStandardPainter::Get3DButtonContentPosition(TgxPCNavigatorButton AButton,
                                                        TgxPCNavigatorButtonState AState) {
  TPoint Result;
  if (AButton == nbClose)
    Result = CloseButtonCrossRectLeftTopCorner;
  else if (AButton == nbGoDialog)
    Result = GoDialogArrowRectLeftTopCornersA[IsVerticalTabPosition()];
  else
    Result = ArrowButtonArrowRectLeftTopCornersA[GetButtonArrow(AButton)];
  if (AState == nbsPressed) Result = TPoint(Result.X + 1, Result.Y + 1);
  return Result;
}

void TgxPCStandardPainter::DrawButtonContent(TgxCanvas* ACanvas, const TPoint& APosition,
                                             TgxPCNavigatorButton AButton,
                                             const TgxPCNavigatorButtonContentParameters& AParameters) {
  auto DrawGlyph = [&](const TPoint& P, TColor AColor) {
    ACanvas->Brush()->SetColor(AColor);
    ACanvas->Pen()->SetColor(AColor);
    // The cross is made of parallel strokes, three per diagonal in the normal style and two in the
    // lite style. The lite pair lies side by side for top or bottom tabs and one above the other
    // for side tabs.
    if (AButton == nbClose) {
      const Integer X = P.X, Y = P.Y;
      std::vector<std::vector<TPoint>> Lines;
      if (!AParameters.LiteStyle)
        Lines = {{{X + 1, Y}, {X + 8, Y + 7}}, {{X, Y}, {X + 8, Y + 8}}, {{X, Y + 1}, {X + 7, Y + 8}},
                 {{X, Y + 7}, {X + 7, Y}},     {{X, Y + 8}, {X + 8, Y}}, {{X + 1, Y + 8}, {X + 8, Y + 1}}};
      else if (!IsVerticalTabPosition())
        Lines = {{{X + 1, Y}, {X + 7, Y + 6}},
                 {{X, Y}, {X + 6, Y + 6}},
                 {{X, Y + 6}, {X + 6, Y}},
                 {{X + 1, Y + 6}, {X + 7, Y}}};
      else
        Lines = {{{X, Y}, {X + 6, Y + 6}},
                 {{X, Y + 1}, {X + 6, Y + 7}},
                 {{X, Y + 6}, {X + 6, Y}},
                 {{X, Y + 7}, {X + 6, Y + 1}}};
      for (const auto& L : Lines)
        InternalPolyLine(L, AColor, ACanvas);
      return;
    }
    // One less than the arrow size, because the corner pixels are part of the shape. For the
    // go-dialog arrow the unit is 3 and the corners are (0, 0), (6, 0) and (3, 3), which covers 7
    // by 4 pixels, the size used for centring. The close button has returned by now, so its size
    // of 0 is not used.
    const Integer Unit = ArrowSizeA[AButton] - 1;
    std::vector<TPoint> Points;
    for (const TPoint& M : PolygonPointsMultipliersA[GetButtonArrow(AButton)])
      Points.push_back(TPoint(P.X + M.X * Unit, P.Y + M.Y * Unit));
    ACanvas->Polygon(Points);
  };
  if (AParameters.Enabled) {
    DrawGlyph(APosition, AParameters.Color);
    return;
  }
  // A disabled glyph is drawn twice for an engraved look: first the face colour one pixel down and
  // to the right, then the shadow colour on top. In the reverse order the offset copy would cover
  // part of the shadow.
  DrawGlyph(TPoint(APosition.X + 1, APosition.Y + 1), GetDisabledTextFaceColor());
  DrawGlyph(APosition, GetDisabledTextShadowColor());
}

void TgxPCStandardPainter::PaintButton(TgxCanvas* ACanvas, const TRect& ARect,
                                       TgxPCNavigatorButtonState AState, TgxPCNavigatorButton AButton) {
  DrawButtonFrameAndBackround(ACanvas, ARect, AState);
  TgxPCNavigatorButtonContentParameters Parameters;
  CalculateButtonContentParameters(AButton, AState, Parameters);
  const TPoint P = GetButtonContentPosition(ARect, AButton, AState);
  DrawButtonContent(ACanvas, TPoint(P.X + ARect.Left, P.Y + ARect.Top), AButton, Parameters);
}

void TgxPCStandardPainter::PaintHeaderButton(TgxCanvas* ACanvas,
                                             TgxPCCustomHeaderButtonViewInfo* AButtonInfo) {
  DrawButtonFrameAndBackround(ACanvas, AButtonInfo->AbsoluteBounds(), AButtonInfo->State());
}

void TgxPCStandardPainter::DoPaintButton(TgxCanvas* ACanvas, TgxPCCustomHeaderButtonViewInfo* AButtonInfo) {
  // Navigator buttons carry a type that selects their arrow or cross. Other header buttons have no
  // such type, so their glyph is drawn separately after the frame and background.
  if (auto* Navigator = dynamic_cast<TgxPCNavigatorButtonViewInfo*>(AButtonInfo)) {
    PaintButton(ACanvas, Navigator->AbsoluteBounds(), Navigator->State(), Navigator->ButtonType());
    return;
  }
  PaintHeaderButton(ACanvas, AButtonInfo);
  DrawHeaderButtonGlyph(ACanvas, AButtonInfo);
}

void TgxPCStandardPainter::PaintButtonsRegion(TgxCanvas* ACanvas) {
  for (Integer I = 0; I < FViewInfo->NavigatorButtonInfoCount(); ++I) {
    TgxPCCustomHeaderButtonViewInfo* B = FViewInfo->NavigatorButtonInfos(I);
    const TRect R = B->AbsoluteBounds();
    if (InternalSetClipRect(ACanvas, R)) {
      DoPaintButton(ACanvas, B);
      InternalResetClipRegion(ACanvas);
    }
    // Taken out of the clip region after the button's own clip has been reset, so that whatever is
    // painted next leaves the button alone. This is done even when no clip could be set and the
    // button was not drawn.
    ACanvas->ExcludeClipRect(R);
  }
}

void TgxPCStandardPainter::RepaintButtonsRegion() {
  // Uses the rectangle stored by the last layout, so it is up to date only after
  // CalculateButtonsRect has run.
  if (FViewInfo->NavigatorButtonInfoCount() > 0) FViewInfo->IControl()->InvalidateRect(FButtonsRect, false);
}

void TgxPCStandardPainter::DoDrawTabButton(TgxCanvas* ACanvas, const TRect& ARect,
                                           TgxPCNavigatorButtonState AState) {
  DrawButtonFrameAndBackround(ACanvas, ARect, AState);
}

void TgxPCStandardPainter::DoDrawTabCloseButton(TgxCanvas* ACanvas, const TRect& ARect,
                                                TgxPCNavigatorButtonState AState) {
  // Indexed directly by AState, so the entries must keep the order of the navigator button states.
  static const TgxButtonState States[] = {gxbsNormal, gxbsPressed, gxbsHot, gxbsDisabled};
  DrawButtonFrameAndBackround(ACanvas, ARect, AState);
  // The cross comes from the standard look-and-feel painter; if there is none, the button shows
  // just its frame and background.
  TgxCustomLookAndFeelPainter* L = gxLookAndFeelPaintersManager()->GetPainter(lfsStandard);
  if (L) L->DrawButtonCross(ACanvas, ARect, L->ButtonSymbolColor(States[AState], clDefault), States[AState]);
}

// --- tabs and frame ------------------------------------------------------------------------------------

void TgxPCStandardPainter::InternalDrawFocusRect(TgxCanvas* ACanvas, Integer ATabVisibleIndex,
                                                 const TRect& ARect) {
  // Both conditions are needed: the tab must be the focused one and the control itself must hold
  // the focus.
  if (!TabViewInfo(ATabVisibleIndex)->IsFocused() || !FViewInfo->IControl()->IsFocused()) return;
  ACanvas->Canvas()->Font()->SetColor(FViewInfo->IControl()->GetFont()->Color());
  ACanvas->Canvas()->Brush()->SetColor(clWhite);
  ACanvas->Canvas()->DrawFocusRect(gxRectInflate(ARect, -1));
}

void TgxPCStandardPainter::InternalPaintTab(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  TRect R = Tab->GetFullRect();
  if (Tab->IsMainTab()) R = GetExtendedRect(R, TRect(0, 0, 0, -1), Tab->GetPaintingPosition());
  // Leaves before a bitmap with no width or height would be created.
  if (R.IsEmpty()) return;
  // The tab is put together off screen and copied in one step, so its intermediate stages do not
  // flicker on the control.
  TOwned<TgxBitmap> Bitmap = MakeOwned<TgxBitmap>(R.Width(), R.Height(), pf32bit);
  TgxCanvas* Canvas = Bitmap->gxCanvas();
  Canvas->Canvas()->Lock();
  // Declared after Bitmap, so it runs before the bitmap is destroyed and the canvas is still there
  // to be unlocked.
  auto Unlock = Finally([Canvas] { Canvas->Canvas()->Unlock(); });
  // Moves the origin so that the drawing methods can keep using the control's coordinates: the
  // point R.TopLeft() falls on pixel (0, 0) of the bitmap.
  Canvas->SetWindowOrg(R.TopLeft());
  // Painted from back to front: the background would cover the shape, text or focus rectangle if
  // it came later.
  DrawTabContentBackground(Canvas, R, GetTabBodyColor(ATabVisibleIndex), ATabVisibleIndex);
  PaintTabShape(Canvas, ATabVisibleIndex);
  DrawTabImageAndText(Canvas, ATabVisibleIndex);
  DrawFocusRect(Canvas, ATabVisibleIndex);
  // The origin goes back to zero before copying, because the bitmap's client rectangle is counted
  // from its own corner.
  Canvas->SetWindowOrg(TPoint(0, 0));
  ACanvas->CopyRect(R, Bitmap->Canvas(), Bitmap->ClientRect());
}

void TgxPCStandardPainter::InternalPaintDragImage(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  // Unlike PaintTab, this sets no clip region for the tab, so custom drawing and the default
  // drawing both work on the canvas as it was passed.
  if (!DoCustomDraw(ATabVisibleIndex)) InternalPaintTab(ACanvas, ATabVisibleIndex);
}

void TgxPCStandardPainter::PaintTab(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxRegion* Region = GetTabClipRgn(ACanvas, ATabVisibleIndex);
  // The region belongs to this method and is used twice as a clip, so it is freed on leaving
  // rather than handed over to the canvas.
  auto FreeRegion = Finally([Region] { Region->Free(); });
  ACanvas->SaveClipRegion();
  ACanvas->SetClipRegion(Region, GetTabClipRgnOperation(ATabVisibleIndex), false);
  // Custom drawing happens inside the tab's clip; when it reports that it drew the tab, the
  // default painting is skipped.
  const bool OwnerDrew = DoCustomDraw(ATabVisibleIndex);
  {
    // The inner block restores the clip region before AfterPaintTab runs, so that step is not
    // confined to the tab's shape.
    auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
    if (!OwnerDrew) InternalPaintTab(ACanvas, ATabVisibleIndex);
  }
  if (OwnerDrew || !IsTabTransparent(ATabVisibleIndex)) {
    AfterPaintTab(ACanvas, ATabVisibleIndex);
    // The subtraction is left in place on return, so the finished tab is not painted over by what
    // follows. A transparent tab drawn by default excludes only its content, which lets the
    // background still be painted around it.
    ACanvas->SetClipRegion(Region, roSubtract, false);
  } else
    ExcludeTabContentClipRegion(ACanvas, ATabVisibleIndex);
}

void TgxPCStandardPainter::PaintTabsRegion(TgxCanvas* ACanvas) {
  // Both ends are included, and each index is checked because the range may hold one that is not a
  // valid tab.
  for (Integer I = FViewInfo->FirstTabVisibleIndex(); I <= FViewInfo->LastTabVisibleIndex(); ++I)
    if (FViewInfo->IsTabVisibleIndexValid(I)) PaintTab(ACanvas, I);
}

// The kind of change is ignored: any change invalidates the whole tab.
void TgxPCStandardPainter::RepaintTab(Integer ATabVisibleIndex, TgxPCTabPropertyChanged) {
  InvalidateTabRect(ATabVisibleIndex);
}

// Draws an outer and an inner line, together 2 pixels thick, and gives both the same set of
// borders so that a side switched off is missing from each.
void TgxPCStandardPainter::PaintFrameBorder(TgxCanvas* ACanvas, const TRect& ARect) {
  const TgxBorders Borders = GetPageBorders();
  ACanvas->DrawComplexFrame(ARect, clBtnHighlight, cl3DDkShadow, Borders);
  ACanvas->DrawComplexFrame(gxRectInflate(ARect, -1), cl3DLight, clBtnShadow, Borders);
}

void TgxPCStandardPainter::DoPaintPageFrame(TgxCanvas* ACanvas) {
  PaintFrameBorder(ACanvas, GetDrawFrameRect());
}
