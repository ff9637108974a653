/*
 * Measures and paints page-control tabs in two ways: a classic 3-D look drawn line by line, and
 * the system theme. IsNativePainting picks the branch at the time of each call, so sizes and
 * drawing have to ask the same question to agree. Classic tabs go through PaintTabShape, which
 * lays down the body, then the frame, then the corners. Themed tabs are composed in a bitmap that
 * is turned upright for the theme, turned again for the caption and then copied to the canvas. The
 * main tab reaches past its rectangle towards the page, so the paint, clip and invalidation
 * rectangles all extend it.
 */
#include "ui/pagecontrol/gxPCPaintersTabs.h"

#include <algorithm>

#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersNative.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// How far the main tab grows past its layout rectangle, by painting position (top, bottom, left, right).
const TRect TabRectCorrectionA[4] = {{-2, -2, 2, 1}, {-2, -1, 2, 2}, {-2, -2, 1, 2}, {-1, -2, 2, 2}};
// Content offsets along a tab: [thick][rotated].
const TgxPCWOffset TabsPainterContentWOffsetA[2][2] = {{{3, 3}, {3, 3}}, {{5, 5}, {4, 5}}};
// Theme part of a tab by its place in the row.
constexpr Integer TabNativePartItem = 1, TabNativePartLeftEdge = 2, TabNativePartRightEdge = 3;
constexpr Integer TabPanePart = 9;
// Navigator buttons in the theme: states for normal, pressed, hot, disabled.
const Integer ButtonStateIdMap[4] = {1, 3, 2, 4};
// Four states per arrow: a hot (2) left arrow (offset 8) is state 10.
const Integer ArrowButtonStateOffset[4] = {0, 4, 8, 12}; // scroll-bar arrows by TgxPCArrow
// Left and right are crossed here: aLeft maps to part 4 and aRight to part 3.
const Integer ArrowButtonPartIdMapXP[4] = {1, 2, 4, 3};  // spin parts by TgxPCArrow
constexpr Integer WindowSmallCloseButtonPart = 19;

// The one-pixel run from A to B inclusive along a row (AIsRow) or a column.
void Run(TgxCanvas* ACanvas, bool AIsRow, Integer AAt, Integer AFrom, Integer ATo, TColor AColor) {
  // An empty run is legal and draws nothing, so callers can pass ends computed from a very narrow
  // tab.
  if (ATo < AFrom) return;
  // The fill rectangle excludes its right and bottom edges, hence the + 1: a run from 5 to 5 fills
  // one pixel.
  ACanvas->FillRect(AIsRow ? TRect(AFrom, AAt, ATo + 1, AAt + 1) : TRect(AAt, AFrom, AAt + 1, ATo + 1),
                    AColor);
}

} // namespace

bool TgxPCTabsPainter::HasLookAndFeel(TgxLookAndFeel* ALookAndFeel) {
  const TgxLookAndFeelStyle S = gxPCLookAndFeelPainterStyle(ALookAndFeel);
  return S == lfsStandard || S == lfsNative;
}

// A null look and feel is accepted and answers false.
bool TgxPCTabsPainter::IsDefault(TgxLookAndFeel* ALookAndFeel) {
  return ALookAndFeel && ALookAndFeel->NativeStyle();
}

// Nothing is cached, so the answer follows a change of look and feel or theme at once. The theme
// is opened last, after the cheaper conditions hold. A true result also guarantees a control that
// is not being destroyed, which the native drawing methods rely on when they use IControl()
// unchecked.
bool TgxPCTabsPainter::IsNativePainting() {
  IgxTabControl* C = FViewInfo->IControl();
  if (!C || C->IsDestroying()) return false;
  TgxLookAndFeel* L = C->GetLookAndFeel();
  return L && L->NativeStyle() && AreVisualStylesAvailable(totTab) && OpenTheme(totTab) != nullptr;
}

TgxCustomLookAndFeelPainter* TgxPCTabsPainter::GetLookAndFeelPainter() {
  return gxLookAndFeelPaintersManager()->GetPainter(IsNativePainting() ? lfsNative : lfsStandard);
}

// --- sizes -----------------------------------------------------------------------------------------------

TRect TgxPCTabsPainter::GetTabCorrection(Integer ATabVisibleIndex) {
  // The table is indexed by painting position, so its rows must stay in the order top, bottom,
  // left, right. A main tab at the top gets {-2, -2, 2, 1}: two pixels outwards on three sides and
  // one towards the page. Other tabs get an empty correction.
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  return Tab->IsMainTab() ? TabRectCorrectionA[Tab->GetPaintingPosition()] : TRect();
}

// In the native look the borders are the theme's content offsets, the same ones InternalPaintFrame
// uses for its smallest pane.
TRect TgxPCTabsPainter::GetBorderWidths() {
  return IsNativePainting() ? GetNativeContentOffset() : TgxPCStandardPainter::GetBorderWidths();
}

TPoint TgxPCTabsPainter::GetButtonContentPosition(const TRect& ARect, TgxPCNavigatorButton AButton,
                                                  TgxPCNavigatorButtonState AState) {
  return GetCenteredOr3DButtonContentPosition(ARect, AButton, AState);
}

Integer TgxPCTabsPainter::GetNativeButtonHeight() {
  return gxGetValueCurrentDPI(IsWinVistaOrLater ? 21 : 17);
}

Integer TgxPCTabsPainter::DoGetButtonHeight() {
  return IsNativePainting() ? GetNativeButtonHeight() : gxGetValueCurrentDPI(20);
}

Integer TgxPCTabsPainter::DoGetButtonWidth(TgxPCNavigatorButton AButton) {
  if (!IsNativePainting()) return TgxPCStandardPainter::DoGetButtonWidth(AButton);
  if (AButton != nbGoDialog) return gxGetValueCurrentDPI(17);
  // The go-dialog button is as wide as the system's scroll-bar metric here; on older systems the
  // drop-down part of the combo box theme is measured instead.
  if (IsWinSevenOrLater) return GetSystemMetrics(SM_CYHSCROLL);
  SIZE Size{0, 0};
  // A failed call or a zero width falls through to the scaled default of 17, so the button cannot
  // end up with no width.
  if (GetThemePartSize(OpenTheme(totComboBox), nullptr, 1, 1, TS_TRUE, Size) == S_OK && Size.cx > 0)
    return Size.cx;
  return gxGetValueCurrentDPI(17);
}

Integer TgxPCTabsPainter::GetNativeButtonsDistance(TgxPCNavigatorButton AButton1,
                                                   TgxPCNavigatorButton AButton2) {
  // The one-pixel gap is for the go-dialog and close pair on Vista or later; other pairs touch.
  return IsWinVistaOrLater && IsOneOfButtons(AButton1, AButton2, nbGoDialog) &&
                 IsOneOfButtons(AButton1, AButton2, nbClose)
             ? 1
             : 0;
}

Integer TgxPCTabsPainter::GetButtonsDistance(TgxPCNavigatorButton AButton1, TgxPCNavigatorButton AButton2) {
  return IsNativePainting() ? GetNativeButtonsDistance(AButton1, AButton2) : 0;
}

Integer TgxPCTabsPainter::GetButtonsRegionHOffset() {
  return GetTabsContainerButtonsRegionOffset();
}

Integer TgxPCTabsPainter::GetButtonsRegionWOffset() {
  return GetTabsContainerButtonsRegionOffset();
}

TRect TgxPCTabsPainter::GetCloseButtonOffset(Integer ATabVisibleIndex) {
  TRect Result = TgxPCStandardPainter::GetCloseButtonOffset(ATabVisibleIndex);
  // Index -1 stands for no particular tab, so it must be ruled out before TabViewInfo is asked.
  // The classic look shifts the button one pixel down, or one up when the text is upside down.
  if (ATabVisibleIndex != -1 && !IsNativePainting())
    Result.Top += TabViewInfo(ATabVisibleIndex)->GetRelativeTextRotationAngle() == ra180 ? -1 : 1;
  return Result;
}

TRect TgxPCTabsPainter::GetPageClientRectOffset() {
  TRect Result = TgxPCStandardPainter::GetPageClientRectOffset();
  // Makes the top offset of a classic tabs container count 3 instead of the frame width; with the
  // standard width of 2 this adds one pixel.
  if (FViewInfo->Properties()->IsTabsContainer() && !IsNativePainting()) Result.Top += 3 - GetFrameWidth();
  return Result;
}

TRect TgxPCTabsPainter::GetDrawImageOffset(Integer ATabVisibleIndex) {
  TRect Result = TgxPCStandardPainter::GetDrawImageOffset(ATabVisibleIndex);
  // Upside-down content gets one more pixel at the bottom; GetDrawTextHOffset does the same, which
  // keeps image and caption in line.
  if (TabViewInfo(ATabVisibleIndex)->GetRelativeTextRotationAngle() == ra180) ++Result.Bottom;
  return Result;
}

TRect TgxPCTabsPainter::GetDrawTextHOffset(Integer ATabVisibleIndex) {
  TRect Result = TgxPCStandardPainter::GetDrawTextHOffset(ATabVisibleIndex);
  if (TabViewInfo(ATabVisibleIndex)->GetRelativeTextRotationAngle() == ra180) ++Result.Bottom;
  return Result;
}

TgxPCWOffset TgxPCTabsPainter::GetDrawImageWithoutTextWOffset(Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TgxRotationAngle Angle = Tab->GetRelativeTextRotationAngle();
  TgxPCWOffset Result;
  // Only a main tab with rotated content is shifted: {2, 1} for raMinus90, {1, 2} otherwise. The
  // native look then mirrors the pair for raPlus90, so both quarter turns end up with {2, 1}
  // there.
  if (Tab->IsMainTab() && FViewInfo->ActuallyRotate())
    Result = Angle == raMinus90 ? TgxPCWOffset{2, 1} : TgxPCWOffset{1, 2};
  if (IsNativePainting() && Angle == raPlus90) std::swap(Result.Left, Result.Right);
  return Result;
}

TRect TgxPCTabsPainter::GetHeaderButtonGlyphOffset() {
  return IsNativePainting() ? gxGetValueCurrentDPI(TRect(4, 4, 4, 4))
                            : TgxPCStandardPainter::GetHeaderButtonGlyphOffset();
}

TColor TgxPCTabsPainter::GetTabBodyColor(Integer ATabVisibleIndex) {
  // Highlighting wins over the tab's own colour, and a tab left at clDefault falls back to the
  // button face.
  if (TabViewInfo(ATabVisibleIndex)->IsHighlighted()) return GetHighlightedTabBodyColor();
  const TColor C = GetTabColor(ATabVisibleIndex);
  return C == clDefault ? clBtnFace : C;
}

TgxPCWOffset TgxPCTabsPainter::GetTabContentWOffset(Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const bool Native = IsNativePainting();
  // The two flags index the table directly: a thick, rotated tab starts from {4, 5}.
  TgxPCWOffset Result =
      TabsPainterContentWOffsetA[IsTabBorderThick(ATabVisibleIndex)][FViewInfo->ActuallyRotate()];
  if (Native && Tab->ButtonsCount() > 0) {
    Integer Part = 0, State = 0;
    GetTabNativePartAndState(ATabVisibleIndex, Part, State);
    // The right-edge part needs one more pixel beside the tab's buttons. It is added before the
    // swap, so it moves with its side when the text is turned: {5, 5} becomes {5, 6}, and {6, 5}
    // if swapped.
    if (Part == TabNativePartRightEdge) ++Result.Right;
  }
  const TgxRotationAngle Angle = Tab->GetRelativeTextRotationAngle();
  if (Angle == raMinus90 || (Native && Angle == raPlus90)) std::swap(Result.Left, Result.Right);
  // Scaling comes last, so the table and the extra pixel are both in unscaled units.
  return {gxGetValueCurrentDPI(Result.Left), gxGetValueCurrentDPI(Result.Right)};
}

// Picks the theme part by the tab's place in its row. The tests run in order of priority: a tab
// that is both first and last in its row counts as the left edge, and in a tabs container all tabs
// use the plain item part.
void TgxPCTabsPainter::GetTabNativePartAndState(Integer ATabVisibleIndex, Integer& APartId,
                                                Integer& AStateId) {
  AStateId = GetTabNativeState(ATabVisibleIndex);
  APartId = TabNativePartItem;
  if (FViewInfo->Properties()->IsTabsContainer()) return;
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const bool FirstOfRow = ATabVisibleIndex == 0 || TabViewInfo(ATabVisibleIndex - 1)->Row() != Tab->Row();
  // The check for the last index comes first and keeps the + 1 below from reaching past the last
  // tab.
  const bool LastOfRow = ATabVisibleIndex == FViewInfo->TabsViewInfoCount() - 1 ||
                         TabViewInfo(ATabVisibleIndex + 1)->Row() != Tab->Row();
  if (FirstOfRow)
    APartId = TabNativePartLeftEdge;
  else if (FViewInfo->Properties()->MultiLine() && !FViewInfo->Properties()->RaggedRight()) {
    // Rows are stretched to full width in this mode, so the last tab of each row meets the right
    // edge; with a single row it keeps the plain part. In the other modes the right-edge part goes
    // to the very last tab, and not while it is the main one.
    if (LastOfRow && FViewInfo->RowCount() > 1) APartId = TabNativePartRightEdge;
  } else if (ATabVisibleIndex == FViewInfo->TabsViewInfoCount() - 1 && !Tab->IsMainTab())
    APartId = TabNativePartRightEdge;
}

TgxPCTabsPosition TgxPCTabsPainter::GetTabsPosition() {
  // The buttons region first: it settles the header buttons' height the correction reads.
  const Integer R = CalculateButtonsRegionWidth();
  // Only a tabs container keeps its tabs away from the control's edges; elsewhere the offsets are
  // zero.
  const TRect O = FViewInfo->Properties()->IsTabsContainer() ? GetTabsContainerOffsets() : TRect();
  const Integer A = GetHeaderButtonHeightCorrection() + O.Top;
  Integer Start = 0, End = 0;
  GetRowEnds(R, O.Left, O.Left, Start, End);
  // The normal rectangle lies two pixels inside the extended one, on the outer side and at both
  // row ends, which is the room the main tab needs to grow by GetTabCorrection. With top tabs in a
  // control 300 wide and 40 pixels of buttons at the right, the extended rectangle runs from 0 to
  // 260 and the normal one from 2 to 258, a row width of 256.
  return BuildTabsPosition(A, Start, End, A + 2, 2);
}

// Gives the space to leave free at the start and end of a row. Start means left for horizontal
// tabs and top for vertical ones.
void TgxPCTabsPainter::GetRowEnds(Integer AButtonsWidth, Integer ANear, Integer AFar, Integer& AStart,
                                  Integer& AEnd) {
  AStart = ANear;
  AEnd = AFar;
  // Multi-line tabs and a navigator without buttons give up no row space, so both ends keep the
  // plain offsets.
  if (FViewInfo->Properties()->MultiLine() || FViewInfo->NavigatorButtonInfoCount() == 0) return;
  const TgxPCNavigatorPosition N = FViewInfo->Properties()->NavigatorPosition();
  // The same navigator corner can be a start or an end: npLeftBottom is the end of a vertical row
  // but the start of a horizontal one. The buttons width then replaces the plain offset at that
  // end rather than adding to it.
  const bool AtEnd = IsVerticalTabPosition() ? N == npLeftBottom || N == npRightBottom
                                             : N == npRightTop || N == npRightBottom;
  (AtEnd ? AEnd : AStart) = AButtonsWidth;
}

// Turns distances given relative to the row into rectangles for the actual tab position, so the
// callers need not know on which side the tabs are.
TgxPCTabsPosition TgxPCTabsPainter::BuildTabsPosition(Integer ASide, Integer AStart, Integer AEnd,
                                                      Integer ANormalSide, Integer ANormalEnds) {
  const TgxTabPosition P = FViewInfo->Properties()->TabPosition();
  const TRect B = FViewInfo->GetControlBounds();
  // Cuts the first distance off the outer side and the other two off the row ends. The side
  // towards the page is not cut, so the rectangle reaches the opposite edge of the control.
  auto Less = [&](Integer ASide2, Integer AStart2, Integer AEnd2) {
    switch (P) {
    case tpTop:
      return TRect(B.Left + AStart2, B.Top + ASide2, B.Right - AEnd2, B.Bottom);
    case tpBottom:
      return TRect(B.Left + AStart2, B.Top, B.Right - AEnd2, B.Bottom - ASide2);
    case tpLeft:
      return TRect(B.Left + ASide2, B.Top + AStart2, B.Right, B.Bottom - AEnd2);
    default:
      return TRect(B.Left, B.Top + AStart2, B.Right - ASide2, B.Bottom - AEnd2);
    }
  };
  TgxPCTabsPosition Result;
  Result.ExtendedTabsRect = Less(ASide, AStart, AEnd);
  Result.NormalTabsRect = Less(ANormalSide, AStart + ANormalEnds, AEnd + ANormalEnds);
  Result.NormalRowWidth =
      IsVerticalTabPosition() ? Result.NormalTabsRect.Height() : Result.NormalTabsRect.Width();
  // The border next to the page moves by one pixel towards it: forwards for top and left tabs,
  // backwards for bottom and right ones.
  if (P == tpTop || P == tpLeft)
    Result.ExtendedTopOrLeftTabsRectBottomOrRightBorderOffset = 1;
  else
    Result.ExtendedBottomOrRightTabsRectTopOrLeftBorderOffset = -1;
  // Called for its side effect; Result is complete by now and does not depend on it.
  CalculateButtonsRegion();
  return Result;
}

Integer TgxPCTabsPainter::InternalCalculateTabNormalHeight() {
  // The reduction is scaled before it is subtracted, since the inherited height is taken as it
  // comes.
  return TgxPCStandardPainter::InternalCalculateTabNormalHeight() -
         gxGetValueCurrentDPI(FViewInfo->ActuallyRotate() ? 2 : 3);
}

TRect TgxPCTabsPainter::InternalGetPageFrameRectOffset() {
  TRect Result = TgxPCStandardPainter::InternalGetPageFrameRectOffset();
  --Result.Top;
  return Result;
}

Integer TgxPCTabsPainter::GetMinFrameRectSize() {
  return FViewInfo->Properties()->IsTabsContainer() ? GetFrameWidth() + 3
                                                    : TgxPCStandardPainter::GetMinFrameRectSize();
}

// --- invalidation ----------------------------------------------------------------------------------------

TRect TgxPCTabsPainter::GetTabPaintRect(Integer ATabVisibleIndex) {
  // A main tab is painted one pixel further towards the page, because PaintTabFrame draws the line
  // that opens it into the page just outside its rectangle. The offset is written as for a top
  // tab, and the painting position tells GetExtendedRect which side is meant.
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TRect R = Tab->GetFullRect();
  return Tab->IsMainTab() ? GetExtendedRect(R, TRect(0, 0, 0, -1), Tab->GetPaintingPosition()) : R;
}

TgxRegion* TgxPCTabsPainter::GetTabClipRgn(TgxCanvas*, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  TRect R = Tab->GetVisibleRect();
  // An empty visible rectangle stays empty; extending it could leave a one-pixel sliver of a tab
  // that is scrolled out of view.
  if (Tab->IsMainTab() && !R.IsEmpty())
    R = GetExtendedRect(R, TRect(0, 0, 0, -1), Tab->GetPaintingPosition());
  // A new region is allocated on each call.
  return New<TgxRegion>(R);
}

void TgxPCTabsPainter::InvalidateTabRect(Integer ATabVisibleIndex) {
  // Unlike GetTabPaintRect, this extends the rectangle for any tab, main or not, so the line next
  // to the page is refreshed too. Without a control there is nothing to invalidate.
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  if (IgxTabControl* C = FViewInfo->IControl())
    C->InvalidateRect(GetExtendedRect(Tab->GetVisibleRect(), TRect(0, 0, 0, -1), Tab->GetPaintingPosition()),
                      false);
}

void TgxPCTabsPainter::RepaintTab(Integer ATabVisibleIndex, TgxPCTabPropertyChanged ATabPropertyChanged) {
  // A tab that has just stopped being the main one was last painted larger than its present
  // rectangle, so the wider area is invalidated to clear what it left behind.
  if (ATabPropertyChanged == tpcIsMainTab && !TabViewInfo(ATabVisibleIndex)->IsMainTab())
    InvalidateTabExtendedTabsRect(ATabVisibleIndex);
  else
    InvalidateTabRect(ATabVisibleIndex);
}

// --- classic tabs ----------------------------------------------------------------------------------------

void TgxPCTabsPainter::PaintTabsRegion(TgxCanvas* ACanvas) {
  // The main tab is painted ahead of the others, and the loop then skips it so it is not painted
  // twice. If it is not shown, the loop gives it no special treatment.
  const Integer Main = FViewInfo->MainTabVisibleIndex();
  const bool MainShown = FViewInfo->IsTabVisibleIndexValid(Main) &&
                         FViewInfo->IsTabActuallyVisible(TabViewInfo(Main)) &&
                         !TabViewInfo(Main)->GetVisibleRect().IsEmpty();
  if (MainShown) PaintTab(ACanvas, Main);
  // The limits may be invalid when there are no tabs, so each index is checked before use.
  for (Integer I = FViewInfo->FirstTabVisibleIndex(); I <= FViewInfo->LastTabVisibleIndex(); ++I)
    if (FViewInfo->IsTabVisibleIndexValid(I) && !(MainShown && I == Main)) PaintTab(ACanvas, I);
}

// Fills the body inside the two-pixel frame and draws the frame over it. For a top tab from (10,
// 0) to (60, 20) the body covers (12, 2) to (58, 18); an open tab has it carried on to 20, with no
// gap towards the page.
void TgxPCTabsPainter::PaintTabShape(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TgxTabPosition P = Tab->GetPaintingPosition();
  const TRect Full = Tab->GetFullRect();
  TRect R = gxRectInflate(Full, -2);
  const bool Open = Tab->IsMainTab() || FViewInfo->Properties()->IsTabsContainer();
  if (Open) R = GetExtendedRect(R, TRect(0, 0, 0, -2), P);
  ACanvas->FillRect(R, GetTabBodyColor(ATabVisibleIndex));
  if (!Open) {
    // The band towards the page shows the control.
    TRect Band = Full;
    switch (P) {
    case tpTop:
      Band.Top = Band.Bottom - 2;
      break;
    case tpBottom:
      Band.Bottom = Band.Top + 2;
      break;
    case tpLeft:
      Band.Left = Band.Right - 2;
      break;
    case tpRight:
      Band.Right = Band.Left + 2;
      break;
    }
    // Must come before the frame, whose side lines run across this band to the tab's edge.
    ACanvas->FillRect(Band, FViewInfo->GetColor());
  }
  PaintTabFrame(ACanvas, ATabVisibleIndex);
}

// Draws two nested outlines that leave the page side open: light on the left and top, dark on the
// right and bottom. Coordinates name pixels, so the last column is R - 1 and the last row B - 1.
void TgxPCTabsPainter::PaintTabFrame(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TRect F = Tab->GetFullRect();
  const Integer L = F.Left, T = F.Top, R = F.Right, B = F.Bottom;
  // Matches Lines by index: outer light, inner light, outer dark, inner dark.
  const TColor Colors[4] = {clBtnHighlight, cl3DLight, cl3DDkShadow, clBtnShadow};
  const TgxTabPosition P = Tab->GetPaintingPosition();
  using Line = std::vector<TPoint>;
  Line Lines[4];
  switch (P) {
  case tpTop:
    // The step from T + 2 to L + 2 cuts the corner diagonally. With L = 10, T = 0, R = 60, B = 20
    // the line goes from (10, 19) up to (10, 2), across to (12, 0) and on to (57, 0).
    Lines[0] = {{L, B - 1}, {L, T + 2}, {L + 2, T}, {R - 3, T}};
    Lines[1] = {{L + 1, B - 1}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 3, T + 1}};
    Lines[2] = {{R - 1, B - 1}, {R - 1, T + 2}, {R - 2, T + 1}};
    Lines[3] = {{R - 2, B - 1}, {R - 2, T + 2}};
    break;
  case tpBottom:
    Lines[0] = {{L, T}, {L, B - 3}, {L + 1, B - 2}};
    Lines[1] = {{L + 1, T}, {L + 1, B - 3}};
    Lines[2] = {{L + 2, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T}};
    Lines[3] = {{L + 2, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T}};
    break;
  case tpLeft:
    Lines[0] = {{L, B - 3}, {L, T + 2}, {L + 2, T}, {R - 1, T}};
    Lines[1] = {{L + 1, B - 3}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 1, T + 1}};
    Lines[2] = {{L + 2, B - 2}, {L + 3, B - 1}, {R - 1, B - 1}};
    Lines[3] = {{L + 1, B - 2}, {L + 2, B - 1}, {L + 3, B - 2}, {R - 1, B - 2}};
    break;
  case tpRight:
    Lines[0] = {{L, T}, {R - 3, T}, {R - 2, T + 1}};
    Lines[1] = {{L, T + 1}, {R - 3, T + 1}};
    Lines[2] = {{L, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T + 2}};
    Lines[3] = {{L, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T + 2}};
    break;
  }
  for (Integer I = 0; I < 4; ++I)
    InternalPolyLine(Lines[I], Colors[I], ACanvas);

  if (Tab->IsMainTab()) {
    // The line next to the open side continues the page frame, so the tab opens into the page.
    const TColor C =
        FViewInfo->Properties()->IsTabsContainer() ? clBtnFace : GetTabBodyColor(ATabVisibleIndex);
    const TRect Bounds = FViewInfo->GetControlBounds();
    const bool Row = P == tpTop || P == tpBottom;
    // Near and Far are the tab's ends along the row, so one set of runs serves horizontal and
    // vertical tabs.
    const Integer Near = Row ? L : T, Far = Row ? R : B;
    const bool TouchesEdge = Row ? R == Bounds.Width() : B == Bounds.Height();
    // The first pixel line outside the tab on the page side, which is the extra line that
    // GetTabPaintRect includes.
    const Integer At = P == tpTop ? B : P == tpBottom ? T - 1 : P == tpLeft ? R : L - 1;
    if (P == tpTop || P == tpLeft) {
      // A tab starting at 0 shares its side with the page frame, so both light frame lines are
      // carried through instead of being broken by the body colour.
      if (Near == 0) {
        Run(ACanvas, Row, At, Near, Near, clBtnHighlight);
        Run(ACanvas, Row, At, Near + 1, Near + 1, cl3DLight);
      } else
        Run(ACanvas, Row, At, Near, Near + 1, cl3DLight);
      // At the far end of the control the two dark frame lines continue in the same way. For a top
      // tab from 10 to 60 that touches neither end, pixels 10 and 11 are light and 12 to 59 take
      // the body colour.
      if (TouchesEdge) {
        Run(ACanvas, Row, At, Near + 2, Far - 3, C);
        Run(ACanvas, Row, At, Far - 2, Far - 2, clBtnShadow);
        Run(ACanvas, Row, At, Far - 1, Far - 1, cl3DDkShadow);
      } else
        Run(ACanvas, Row, At, Near + 2, Far - 1, C);
    } else {
      if (Near == 0) {
        Run(ACanvas, Row, At, Near, Near, clBtnHighlight);
        Run(ACanvas, Row, At, Near + 1, Near + 1, cl3DLight);
        Run(ACanvas, Row, At, Near + 2, Far - 3, C);
      } else
        Run(ACanvas, Row, At, Near, Far - 3, C);
      // Bottom and right tabs meet the dark side of the page frame, so their last two pixels are
      // shadow even away from the edge: for a tab from 10 to 60, the body colour fills 10 to 57
      // and the shadow 58 and 59.
      if (TouchesEdge) {
        Run(ACanvas, Row, At, Far - 2, Far - 2, clBtnShadow);
        Run(ACanvas, Row, At, Far - 1, Far - 1, cl3DDkShadow);
      } else
        Run(ACanvas, Row, At, Far - 2, Far - 1, clBtnShadow);
    }
  }
  // Corners go last, over the pixels that the body and the lines leave outside the cut corners.
  PaintTabCorners(ACanvas, ATabVisibleIndex);
}

// Chooses what shows behind the cut corners: the control's colour where no other row lies behind
// the tab, the button face where one does.
void TgxPCTabsPainter::GetTabCornersColor(Integer ATabVisibleIndex, TColor& ALeftColor, TColor& ARightColor) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TColor Control = FViewInfo->GetColor();
  const Integer Before = FViewInfo->TopOrLeftPartRowCount();
  // The outermost row of either part has only the control behind it. With three rows, two of them
  // in the top or left part, rows 0 and 2 take the control's colour and row 1 goes on below.
  if ((Before > 0 && Tab->VisibleRow() == 0) ||
      (FViewInfo->RowCount() > Before && Tab->VisibleRow() == FViewInfo->RowCount() - 1)) {
    ALeftColor = ARightColor = Control;
    return;
  }
  ALeftColor = ARightColor = clBtnFace;
  // An unrotated main tab in an inner row still shows the control at one corner: the left one for
  // special alignment, otherwise the right one.
  if (Tab->IsMainTab() && !FViewInfo->ActuallyRotate())
    (FViewInfo->IsSpecialAlignment() ? ALeftColor : ARightColor) = Control;
}

void TgxPCTabsPainter::PaintTabCorners(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TRect F = Tab->GetFullRect();
  const Integer L = F.Left, T = F.Top, R = F.Right, B = F.Bottom;
  TColor First = clNone, Second = clNone;
  GetTabCornersColor(ATabVisibleIndex, First, Second);
  const TgxTabPosition P = Tab->GetPaintingPosition();
  // The colours come as left and right of the caption, while the marks below run from top to
  // bottom. For side tabs the two orders agree only when the text is turned by raMinus90.
  if ((P == tpLeft || P == tpRight) && FViewInfo->GetTextRotationAngle() != raMinus90)
    std::swap(First, Second);
  // The two corners away from the page: the first at the left (or top) end, the second at the other.
  std::vector<TPoint> Marks[2];
  switch (P) {
  case tpTop:
    Marks[0] = {{L, T + 1}, {L, T}, {L + 1, T}};
    Marks[1] = {{R - 2, T}, {R - 1, T}, {R - 1, T + 1}};
    break;
  case tpBottom:
    Marks[0] = {{L, B - 2}, {L, B - 1}, {L + 1, B - 1}};
    Marks[1] = {{R - 2, B - 1}, {R - 1, B - 1}, {R - 1, B - 2}};
    break;
  case tpLeft:
    Marks[0] = {{L + 1, T}, {L, T}, {L, T + 1}};
    Marks[1] = {{L, B - 2}, {L, B - 1}, {L + 1, B - 1}};
    break;
  case tpRight:
    Marks[0] = {{R - 2, T}, {R - 1, T}, {R - 1, T + 1}};
    Marks[1] = {{R - 1, B - 2}, {R - 1, B - 1}, {R - 2, B - 1}};
    break;
  }
  for (Integer I = 0; I < 2; ++I)
    for (const TPoint& Pt : Marks[I])
      ACanvas->FillRect(TRect(Pt.X, Pt.Y, Pt.X + 1, Pt.Y + 1), I == 0 ? First : Second);
}

void TgxPCTabsPainter::DrawFocusRect(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  if (!Tab->IsFocused()) return;
  // The focus rectangle keeps clear of the two frame lines and then regains one pixel on the page
  // side, where the tab has no such lines.
  TRect R = gxRectInflate(Tab->GetFullRect(), -2);
  switch (Tab->GetPaintingPosition()) {
  case tpTop:
    ++R.Bottom;
    break;
  case tpBottom:
    --R.Top;
    break;
  case tpLeft:
    ++R.Right;
    break;
  case tpRight:
    --R.Left;
    break;
  }
  InternalDrawFocusRect(ACanvas, ATabVisibleIndex, R);
}

void TgxPCTabsPainter::DoPaintPageFrame(TgxCanvas* ACanvas) {
  // The frame must be drawn first; a tabs container then has the inside of it filled, inset by the
  // frame width so the border survives.
  TgxPCStandardPainter::DoPaintPageFrame(ACanvas);
  if (FViewInfo->Properties()->IsTabsContainer())
    ACanvas->FillRect(gxRectInflate(GetPageFrameRect(), -GetFrameWidth()), clBtnFace);
}

// --- native drawing --------------------------------------------------------------------------------------

void TgxPCTabsPainter::FillNativeBackground(TgxCanvas* ACanvas, const TRect& R, TkxTheme ATheme,
                                            Integer APartId, Integer AStateId) {
  IgxTabControl* C = FViewInfo->IControl();
  auto* Control = dynamic_cast<TWinControl*>(C->GetControl());
  // The parent's background is worth drawing only if the theme part lets it show through. In the
  // other cases the control's own colour is put underneath.
  if (Control && C->IsParentBackground() && IsThemeBackgroundPartiallyTransparent(ATheme, APartId, AStateId))
    gxDrawTransparentControlBackground(Control, ACanvas, R);
  else
    ACanvas->FillRect(R, FViewInfo->GetColor());
}

// Draws the part upright, as for a top tab; the caller has to turn the bitmap before and after.
void TgxPCTabsPainter::PaintNativeTabBackground(HDC DC, Integer ATabVisibleIndex, const TRect& ABounds) {
  Integer Part = 0, State = 0;
  GetTabNativePartAndState(ATabVisibleIndex, Part, State);
  DrawThemeBackground(OpenTheme(totTab), DC, Part, State, ABounds);
}

void TgxPCTabsPainter::PrepareTabBitmapBackground(TgxBitmap* ABitmap, const TRect& ARect, TgxTabViewInfo*) {
  IgxTabControl* C = FViewInfo->IControl();
  // The order of the tests matters: in the classic look the control is not touched at all.
  if (!IsNativePainting() || !C->IsParentBackground()) {
    ABitmap->gxCanvas()->FillRect(ABitmap->ClientRect(), GetFreeSpaceColor());
    return;
  }
  auto* Control = dynamic_cast<TWinControl*>(C->GetControl());
  TgxCanvas* Canvas = ABitmap->gxCanvas();
  if (Control && CanDrawParentBackground()) {
    // Moves the origin so that the tab's place in the control falls on the bitmap's corner: a tab
    // at (50, 0) lands at (0, 0). It is put back afterwards, or later drawing on this canvas would
    // be displaced.
    Canvas->SetWindowOrg(ARect.TopLeft());
    gxDrawTransparentControlBackground(Control, Canvas, ARect);
    Canvas->SetWindowOrg(TPoint(0, 0));
  } else if (TgxCanvas* Source = C->GetCanvas())
    Canvas->CopyRect(ABitmap->ClientRect(), Source->Canvas(), ARect);
}

namespace {

// Turns a tab's picture between the screen and the tab's own frame, where it stands like a top tab: its
// outer side up and the start of its row at the left.
void TurnToTabFrame(TgxBitmap* ABitmap, TgxTabPosition APosition) {
  switch (APosition) {
  case tpBottom:
    ABitmap->Rotate(ra0, true);
    break;
  case tpLeft:
    ABitmap->Rotate(raPlus90, true);
    break;
  case tpRight:
    ABitmap->Rotate(raPlus90);
    break;
  default:
    break;
  }
}

// The mirrored turns used for bottom and left tabs undo themselves when repeated, so they serve
// both ways. The plain quarter turn of a right tab does not and needs its opposite.
void TurnToScreen(TgxBitmap* ABitmap, TgxTabPosition APosition) {
  if (APosition == tpRight)
    ABitmap->Rotate(raMinus90);
  else
    TurnToTabFrame(ABitmap, APosition);
}

// Swaps the two quarter turns; no turn and a half turn are their own opposites.
TgxRotationAngle Reverse(TgxRotationAngle AAngle) {
  return AAngle == raPlus90 ? raMinus90 : AAngle == raMinus90 ? raPlus90 : AAngle;
}

} // namespace

// The backdrop is drawn in screen orientation, so it goes in before the first turn. A left tab 20
// wide and 80 high is then 80 by 20 while the theme draws, and gets its screen shape back at the
// end; ClientRect is read after the turn for that reason.
void TgxPCTabsPainter::PrepareTabBackground(TgxBitmap* ABitmap, Integer ATabVisibleIndex) {
  TgxTabViewInfo* Tab = TabViewInfo(ATabVisibleIndex);
  const TRect R = GetTabPaintRect(ATabVisibleIndex);
  const TgxTabPosition P = Tab->GetPaintingPosition();
  ABitmap->SetSize(R.Width(), R.Height());
  PrepareTabBitmapBackground(ABitmap, R, Tab);
  TurnToTabFrame(ABitmap, P);
  PaintNativeTabBackground(ABitmap->Canvas()->Handle(), ATabVisibleIndex, ABitmap->ClientRect());
  TurnToScreen(ABitmap, P);
}

void TgxPCTabsPainter::InternalPaintTab(TgxCanvas* ACanvas, Integer ATabVisibleIndex) {
  if (!IsNativePainting()) {
    TgxPCStandardPainter::InternalPaintTab(ACanvas, ATabVisibleIndex);
    return;
  }
  const TRect R = GetTabPaintRect(ATabVisibleIndex);
  // Stops before a bitmap without any area is created.
  if (R.IsEmpty()) return;
  TOwned<TgxBitmap> Bitmap = MakeOwned<TgxBitmap>(R.Width(), R.Height(), pf32bit);
  PrepareTabBackground(Bitmap.get(), ATabVisibleIndex);
  // The caption and the buttons are laid out in the reading frame of the text.
  const TgxRotationAngle Angle = FViewInfo->GetTextRotationAngle();
  // The bitmap is turned back by the text's angle so the caption can be drawn as ordinary
  // horizontal text, and the second turn restores the screen orientation that CopyRect needs.
  Bitmap->Rotate(Reverse(Angle));
  DrawTabImageAndText(Bitmap->gxCanvas(), ATabVisibleIndex);
  Bitmap->Rotate(Angle);
  ACanvas->CopyRect(R, Bitmap->Canvas(), Bitmap->ClientRect());
  // Drawn straight on the canvas after the copy, which would otherwise cover it.
  InternalDrawFocusRect(ACanvas, ATabVisibleIndex, GetTabFocusRect(R));
}

void TgxPCTabsPainter::InternalPaintFrame(TgxCanvas* ACanvas) {
  HTHEME Theme = OpenTheme(totTab);
  TRect R = GetDrawFrameRect();
  const TRect Content = GetNativeContentOffset();
  // A control smaller than the theme's borders still gets a pane wide and high enough to hold
  // them.
  R.Right = std::max(R.Right, R.Left + Content.Left + Content.Right);
  R.Bottom = std::max(R.Bottom, R.Top + Content.Top + Content.Bottom);
  // Only the control's own canvas takes the parent's background and the clipping; any other target
  // gets a plain fill in the control's colour.
  const bool Own = ACanvas == FViewInfo->IControl()->GetCanvas();
  if (Own)
    FillNativeBackground(ACanvas, R, Theme, TabPanePart, 0);
  else
    ACanvas->FillRect(R, FViewInfo->GetColor());
  DrawThemeBackground(Theme, ACanvas->Handle(), TabPanePart, 0, R);
  // Must follow the theme drawing, or the pane would be clipped away. From here on, painting on
  // this canvas leaves the page frame's area alone.
  if (Own) ACanvas->ExcludeClipRect(GetPageFrameRect());
}

// The pane continues on the sheet: the frame's pane rectangle, grown past the sheet's edges, in the sheet's
// coordinates.
void TgxPCTabsPainter::DrawNativeTabBackground(HDC DC, TWinControl*) {
  HTHEME Theme = OpenTheme(totTab);
  // Without a theme the sheet's background is left as it is.
  if (!Theme) return;
  const TRect Client = GetPageClientRect();
  // Growing by 2 pushes the pane's borders outwards, and the shift makes the sheet's corner the
  // origin. A frame from (0, 20) to (200, 150) with the client area at (4, 24) becomes (-6, -6) to
  // (198, 128).
  const TRect R = gxRectOffset(gxRectInflate(GetPageFrameRect(), 2), Client.Left, Client.Top, false);
  DrawThemeBackground(Theme, DC, TabPanePart, 0, R);
}

void TgxPCTabsPainter::PaintPageClientArea(TgxCanvas* ACanvas) {
  if (IsNativePainting())
    InternalPaintFrame(ACanvas);
  else
    TgxPCStandardPainter::PaintPageClientArea(ACanvas);
}

void TgxPCTabsPainter::PaintNativeButton(TgxCanvas* ACanvas, const TRect& ARect,
                                         TgxPCNavigatorButtonState AState, TgxPCNavigatorButton AButton,
                                         bool AFillBackground) {
  HTHEME Theme = nullptr;
  // The defaults suit the combo box part; the close button and the older spin arrows replace the
  // part, the newer scroll-bar arrows shift the state.
  Integer Part = 1, State = ButtonStateIdMap[AState];
  const TgxPCArrow Arrow = GetButtonArrow(AButton);
  switch (AButton) {
  case nbClose:
    Theme = OpenTheme(totWindow);
    Part = WindowSmallCloseButtonPart;
    break;
  case nbGoDialog:
    Theme = OpenTheme(totComboBox);
    break;
  default:
    // The scroll-bar theme has one part for all arrows and tells them apart by state, while the
    // spin theme has a part for each arrow and keeps the plain state.
    if (IsWinVistaOrLater) {
      Theme = OpenTheme(totScrollBar);
      State += ArrowButtonStateOffset[Arrow];
    } else {
      Theme = OpenTheme(totSpin);
      Part = ArrowButtonPartIdMapXP[Arrow];
    }
    break;
  }
  // Covers the full rectangle, including the strips that the inset below leaves undrawn.
  if (AFillBackground) FillNativeBackground(ACanvas, ARect, Theme, Part, State);
  TRect R = ARect;
  // These two buttons are drawn one pixel smaller on both sides across the row: with horizontal
  // tabs, a button 21 high is drawn 19 high.
  if (IsWinVistaOrLater && (AButton == nbGoDialog || AButton == nbClose)) {
    if (IsVerticalTabPosition())
      R = TRect(R.Left + 1, R.Top, R.Right - 1, R.Bottom);
    else
      R = TRect(R.Left, R.Top + 1, R.Right, R.Bottom - 1);
  }
  DrawThemeBackground(Theme, ACanvas->Handle(), Part, State, R);
}

void TgxPCTabsPainter::PaintButton(TgxCanvas* ACanvas, const TRect& ARect, TgxPCNavigatorButtonState AState,
                                   TgxPCNavigatorButton AButton) {
  if (IsNativePainting())
    PaintNativeButton(ACanvas, ARect, AState, AButton, true);
  else
    TgxPCStandardPainter::PaintButton(ACanvas, ARect, AState, AButton);
}

void TgxPCTabsPainter::PaintHeaderButton(TgxCanvas* ACanvas, TgxPCCustomHeaderButtonViewInfo* AButtonInfo) {
  if (!IsNativePainting()) {
    TgxPCStandardPainter::PaintHeaderButton(ACanvas, AButtonInfo);
    return;
  }
  // Indexed by the button's state, so the order has to match ButtonStateIdMap: normal, pressed,
  // hot, disabled.
  static const TgxButtonState States[] = {gxbsNormal, gxbsPressed, gxbsHot, gxbsDisabled};
  HTHEME Theme = OpenTheme(totButton);
  const Integer State = BtnStateToXPBtnState(States[AButtonInfo->State()]);
  const TRect R = AButtonInfo->AbsoluteBounds();
  // Goes first, because a theme part may be partly transparent and would otherwise show old
  // pixels.
  FillNativeBackground(ACanvas, R, Theme, 1, State);
  DrawThemeBackground(Theme, ACanvas->Handle(), 1, State, R);
}
