// The Office 11 painter.
#include "ui/skins/gxLookAndFeelPaintersOffice11.h"

#include "ui/foundation/gxControlsPrinting.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// The sides of a scheduler navigation button that get a frame: the previous button has no left side,
// the next button no right side.
const TgxBorders kNavigationButtonBorders[2] = {{bTop, bRight, bBottom}, {bLeft, bTop, bBottom}};

// A vertical gradient from AColor1 at the top to AColor2 at the bottom.
void Gradient(TgxCanvas* ACanvas, const TRect& R, TColor AColor1, TColor AColor2) {
  // The last argument picks the direction; false gives the top-to-bottom run that the callers
  // below count on.
  FillGradientRect(ACanvas->Handle(), R, AColor1, AColor2, false);
}

// Paints one pixel as a 1 by 1 fill. Right and bottom edges are exclusive, so X = 5 covers column
// 5 and stops before column 6.
void Pixel(TgxCanvas* ACanvas, Integer X, Integer Y, TColor AColor) {
  ACanvas->FillRect(TRect(X, Y, X + 1, Y + 1), AColor);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The native hand-over

TgxCustomLookAndFeelPainter* TgxOffice11LookAndFeelPainter::NativePainter() {
  // The manager is looked up on each call and may be absent, in which case the result is null.
  // Callers test the result and fall back to inherited drawing, so keep that test when adding a
  // new hand-over.
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  return AManager ? AManager->GetPainter(lfsNative) : nullptr;
}

// A stricter form of NativePainter: it also gives null when visual styles are not available for
// buttons, which sends the group box methods to their inherited versions.
TgxCustomLookAndFeelPainter* TgxOffice11LookAndFeelPainter::ThemedButtonsNativePainter() {
  return AreVisualStylesAvailable(totButton) ? NativePainter() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Mixed group

TColor TgxOffice11LookAndFeelPainter::DefaultDateNavigatorHeaderHighlightTextColor() {
  return clHighlightText;
}

// Paints a cell in three layers: background, text, then the hot bar. The bar comes last and
// depends on the state alone, so a hot cell gets it over its text, in footers too, and also when
// the event has painted the background. ABkColor is ignored; the background colours come from the
// toolbar palette.
void TgxOffice11LookAndFeelPainter::DrawContent(TgxCanvas* ACanvas, const TRect& R,
                                                const TRect& ATextAreaBounds, TgxButtonState AState,
                                                TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
                                                bool AMultiLine, bool AShowEndEllipsis, const String& AText,
                                                TFont* AFont, TColor ATextColor, TColor /*ABkColor*/,
                                                const TgxDrawBackgroundEvent& AOnDrawBackground,
                                                bool AIsFooter) {
  // An event that returns true has painted the background itself, so the built-in fill is skipped.
  // The empty test must stay first, as calling an empty event would fail.
  if (!AOnDrawBackground || !AOnDrawBackground(ACanvas, R)) {
    const bool AHot = AState == gxbsHot;
    // A hot cell uses the same colour for top and bottom, which turns the gradient below into a
    // flat fill.
    const TColor ATop = AHot ? kxOffice11ToolbarsColor1 : HeaderTopColor();
    const TColor ABottom = AHot ? kxOffice11ToolbarsColor1 : HeaderBottomColor();
    if (AIsFooter)
      ACanvas->FillRect(R, ATop);
    else {
      // The body is flat and the gradient is confined to the last four rows. With R.Top = 0 and
      // R.Bottom = 20, this fills rows 0 to 16 and the gradient covers rows 16 to 19. Row 16 is
      // painted twice and the gradient, coming second, decides its colour.
      ACanvas->FillRect(TRect(R.Left, R.Top, R.Right, R.Bottom - 3), ATop);
      Gradient(ACanvas, TRect(R.Left, R.Bottom - 4, R.Right, R.Bottom), ATop, ABottom);
    }
  }
  if (!AText.empty()) {
    // A clear brush keeps the text from painting a box over the gradient. It is set back to solid
    // after the text because the canvas is shared with the drawing that follows.
    ACanvas->Brush()->SetStyle(bsClear);
    // A null font leaves the canvas font as it is. The colour has to be set after Assign, which
    // copies the colour of the source font along with its other properties.
    if (AFont) ACanvas->Font()->Assign(AFont);
    ACanvas->Font()->SetColor(ATextColor);
    // The alignment and option tables each give one set of flags, joined with OR. The two booleans
    // become index 0 or 1 of their tables.
    ACanvas->DrawTexT(AText, ATextAreaBounds,
                      gxAlignmentsHorz[AAlignmentHorz] | gxAlignmentsVert[AAlignmentVert] |
                          MultiLines[AMultiLine ? 1 : 0] | ShowEndEllipsises[AShowEndEllipsis ? 1 : 0],
                      true);
    ACanvas->Brush()->SetStyle(bsSolid);
  }
  // The hot bar: three rows across the cell's bottom edge, from one pixel left of it.
  if (AState == gxbsHot)
    Gradient(ACanvas, TRect(R.Left - 1, R.Bottom - 2, R.Right, R.Bottom + 1), kxOffice11SelectedColor1,
             kxOffice11SelectedColor2);
}

// Fills the button, frames three of its sides and puts the arrow on top. The order matters, since
// the fill covers the whole of R, including the pixels the frame is drawn on.
void TgxOffice11LookAndFeelPainter::DrawSchedulerNavigationButtonContent(TgxCanvas* ACanvas, const TRect& R,
                                                                         const TRect& AArrowRect,
                                                                         bool AIsNextButton,
                                                                         TgxButtonState AState) {
  // States other than hot and pressed, disabled among them, keep this colour; a disabled button
  // differs through the arrow colour from ButtonSymbolColor.
  TColor AColor = kxOffice11DockColor1;
  if (AState == gxbsHot)
    AColor = kxOffice11SelectedColor1;
  else if (AState == gxbsPressed)
    AColor = kxOffice11SelectedDownColor1;
  ACanvas->FillRect(R, AColor);
  // The flag serves as the table index: false picks entry 0, the frame without a left side, and
  // true picks entry 1, the frame without a right side.
  ACanvas->DrawComplexFrame(R, kxOffice11OutlookBorderColor, kxOffice11OutlookBorderColor,
                            kNavigationButtonBorders[AIsNextButton], 1);
  DrawSchedulerNavigationButtonArrow(ACanvas, AArrowRect, AIsNextButton,
                                     ButtonSymbolColor(AState, clDefault));
}

String TgxOffice11LookAndFeelPainter::LookAndFeelName() {
  return u"Office11";
}
TgxLookAndFeelStyle TgxOffice11LookAndFeelPainter::LookAndFeelStyle() {
  return lfsOffice11;
}
bool TgxOffice11LookAndFeelPainter::NeedRedrawOnResize() {
  // Gradients here are spread over the height of the rectangle they are given, as in
  // DrawLayoutControlBackground. After a change of height the same row needs another colour, so
  // the old pixels cannot be kept.
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Default colours

TColor TgxOffice11LookAndFeelPainter::DefaultFilterBoxColor() {
  return kxOffice11BarFloatingBorderColor1;
}
TColor TgxOffice11LookAndFeelPainter::DefaultFilterBoxTextColor() {
  return kxOffice11BarFloatingCaptionTextColor1;
}
TColor TgxOffice11LookAndFeelPainter::DefaultFooterColor() {
  return kxOffice11DockColor1;
}
TColor TgxOffice11LookAndFeelPainter::DefaultFooterTextColor() {
  // Tied to the header text colour, so a change there carries over to footers.
  return DefaultHeaderTextColor();
}
TColor TgxOffice11LookAndFeelPainter::DefaultGroupByBoxColor() {
  return kxOffice11InPlaceSubItemColor;
}
TColor TgxOffice11LookAndFeelPainter::DefaultGroupByBoxTextColor() {
  return kxOffice11ToolbarsColor1;
}
TColor TgxOffice11LookAndFeelPainter::DefaultGroupColor() {
  return kxOffice11GroupColor;
}
TColor TgxOffice11LookAndFeelPainter::DefaultHeaderBackgroundColor() {
  // Shares the group-by box colour, so the area behind the headers blends with the box.
  return DefaultGroupByBoxColor();
}
TColor TgxOffice11LookAndFeelPainter::DefaultHeaderColor() {
  // The same colour DrawContent uses for the flat part of a header that is not hot, so areas
  // filled with this default match real headers.
  return HeaderTopColor();
}
TColor TgxOffice11LookAndFeelPainter::DefaultDateNavigatorHeaderColor() {
  return kxOffice11DockColor1;
}
TColor TgxOffice11LookAndFeelPainter::DefaultDateNavigatorSelectionColor() {
  return kxOffice11DayNavigatorSelectedColor;
}
TColor TgxOffice11LookAndFeelPainter::DefaultDateNavigatorSelectionTextColor() {
  return clWindowText;
}
TColor TgxOffice11LookAndFeelPainter::DefaultSchedulerBorderColor() {
  return kxOffice11OutlookBorderColor;
}
TColor TgxOffice11LookAndFeelPainter::DefaultSchedulerControlColor() {
  return kxOffice11OutlookControlColor;
}
TColor TgxOffice11LookAndFeelPainter::DefaultTabColor() {
  return kxOffice11DockColor2;
}
TColor TgxOffice11LookAndFeelPainter::DefaultTabsBackgroundColor() {
  return DefaultTabColor();
}
TColor TgxOffice11LookAndFeelPainter::DefaultTimeGridMinorScaleColor() {
  return kxOffice11DockColor1;
}
TColor TgxOffice11LookAndFeelPainter::DefaultTimeGridSelectionBarColor() {
  return DefaultSchedulerControlColor();
}

// ---------------------------------------------------------------------------------------------------
// Borders, separators, buttons and expand buttons

Integer TgxOffice11LookAndFeelPainter::SeparatorSize() {
  // Two pixels leave room for one line of each colour in DoDrawSeparator; change the two together.
  return 2;
}

void TgxOffice11LookAndFeelPainter::DrawBorder(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FrameRect(R, kxOffice11ControlBorderColor);
}

// Draws a two-tone line with two overlapping fills, the second moved one pixel right and down. For
// a vertical separator with R = (10, 0, 12, 20), the first fill covers column 10, rows 0 to 18,
// and the second column 11, rows 1 to 19. Shrinking the rectangle by one first keeps the moved
// copy inside R. The same steps serve both directions, so AIsVertical is not needed.
void TgxOffice11LookAndFeelPainter::DoDrawSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                    bool /*AIsVertical*/) {
  const TRect ARect(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
  ACanvas->FillRect(ARect, kxOffice11BarSeparatorColor1);
  ACanvas->FillRect(gxRectOffset(ARect, 1, 1), kxOffice11BarSeparatorColor2);
}

// The shared state-to-fill table: check boxes, radio buttons and the filter drop-down button take
// their colours from here too, so an edit shows in all of them. Default and normal states both end
// in the last branch.
TColor TgxOffice11LookAndFeelPainter::ButtonColor(TgxButtonState AState) {
  switch (AState) {
  case gxbsHot:
    return kxOffice11SelectedColor1;
  case gxbsPressed:
    return kxOffice11SelectedDownColor1;
  case gxbsDisabled:
    return clBtnFace;
  default:
    return kxOffice11DockColor1;
  }
}

// The requested default colour is ignored, which is why callers in this painter pass clDefault. A
// pressed button gets the highlight text colour unless a standard XP scheme is active; with such a
// scheme it falls through to the enabled colour.
TColor TgxOffice11LookAndFeelPainter::ButtonSymbolColor(TgxButtonState AState, TColor /*ADefaultColor*/) {
  if (AState == gxbsPressed && !IsXPStandardScheme()) return clHighlightText;
  if (AState == gxbsDisabled) return kxOffice11TextDisabledColor;
  return kxOffice11TextEnabledColor;
}

// The default state keeps the inherited border. States without a case of their own, such as hot
// and pressed, share the selection border colour.
void TgxOffice11LookAndFeelPainter::DrawButtonBorder(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxButtonState AState) {
  switch (AState) {
  case gxbsDefault:
    Inherited::DrawButtonBorder(ACanvas, R, AState);
    break;
  case gxbsNormal:
    ACanvas->FrameRect(R, clBtnText);
    break;
  case gxbsDisabled:
    ACanvas->FrameRect(R, kxOffice11TextDisabledColor);
    break;
  default:
    ACanvas->FrameRect(R, kxOffice11SelectedBorderColor);
    break;
  }
}

// The base size of 11 is scaled for the current resolution. DrawExpandButton uses this same value
// for its target size, so the space reserved and the area painted agree.
Integer TgxOffice11LookAndFeelPainter::ExpandButtonSize() {
  return gxGetValueCurrentDPI(11);
}
Integer TgxOffice11LookAndFeelPainter::SmallExpandButtonSize() {
  return ExpandButtonSize();
}

// Blends the corners of a shared bitmap with the pixels already on the canvas, then stretches the
// bitmap into place. The background must therefore be painted before this call. AColor is ignored.
void TgxOffice11LookAndFeelPainter::DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                     TColor /*AColor*/) {
  TBitmap* ABitmap = AExpanded ? kxOffice11ExpandButtonBitmap1 : kxOffice11ExpandButtonBitmap2;
  // The bitmaps are shared globals; if the one needed is missing or empty, no button is drawn.
  if (!ABitmap || ABitmap->Empty()) return;
  // The rounded corners take on the background they are drawn over.
  const TColor P1 = ACanvas->Pixels(R.Left, R.Top);
  // The second sample comes from the last pixel inside R, hence the minus one on both exclusive
  // edges. Both samples must be read before StretchDraw covers them.
  const TColor P2 = ACanvas->Pixels(R.Right - 1, R.Bottom - 1);
  // The last column also serves as the last row below, so the bitmap has to be square.
  const Integer ALast = ABitmap->Width() - 1;
  TCanvas* ABitmapCanvas = ABitmap->Canvas();
  // The corners are written into the shared bitmap on every call, replacing what the previous
  // button left there, so each button gets corners for its own background. The top left corner
  // mixes with the first sample, the other three with the second.
  ABitmapCanvas->SetPixels(0, 0, kxGetMiddleRGB(kxOffice11ExpandButtonColor1, P1, 25));
  const TColor ADarkCorner = kxGetMiddleRGB(kxOffice11ExpandButtonColor2, P2, 25);
  ABitmapCanvas->SetPixels(ALast, ALast, ADarkCorner);
  ABitmapCanvas->SetPixels(0, ALast, ADarkCorner);
  ABitmapCanvas->SetPixels(ALast, 0, ADarkCorner);
  // Drawn at the button's size for the screen's resolution.
  const Integer ASize = ExpandButtonSize();
  // R supplies just the origin here. A larger R does not enlarge the button, and a smaller one
  // does not clip it.
  ACanvas->StretchDraw(TRect(R.Left, R.Top, R.Left + ASize, R.Top + ASize), ABitmap);
}

// The button may not come before its background, because DrawExpandButton samples the pixels
// beneath it for its corners.
bool TgxOffice11LookAndFeelPainter::DrawExpandButtonFirst() {
  return false;
}

// Small buttons look the same as normal ones, in keeping with SmallExpandButtonSize. The border
// colour is dropped here, and AColor is ignored by DrawExpandButton.
void TgxOffice11LookAndFeelPainter::DrawSmallExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                          TColor /*ABorderColor*/, TColor AColor) {
  DrawExpandButton(ACanvas, R, AExpanded, AColor);
}

// ---------------------------------------------------------------------------------------------------
// Headers, sorting marks, grid and layout views, footers

void TgxOffice11LookAndFeelPainter::DrawHeader(
    TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
    TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
    bool AMultiLine, bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
    TColor ABkColor, const TgxDrawBackgroundEvent& /*AOnDrawBackground*/, bool AIsLast, bool /*AIsGroup*/) {
  // The gradient always shows: the caller's background event is not passed on.
  TgxCustomLookAndFeelPainter::DrawHeader(ACanvas, R, ATextAreaBounds, ANeighbors, ABorders, AState,
                                          AAlignmentHorz, AAlignmentVert, AMultiLine, AShowEndEllipsis, AText,
                                          AFont, ATextColor, ABkColor, nullptr, AIsLast, false);
}

// Draws the requested sides one pixel wide, rows before columns. Next to a neighbour a side column
// is inset, so it reads as a short divider with soft ends; on a free side it runs nearly the full
// height. The end pixels use the top and bottom header colours to run into the gradient that
// DrawContent paints.
void TgxOffice11LookAndFeelPainter::DrawHeaderBorder(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxNeighbors ANeighbors, TgxBorders ABorders) {
  const TColor T = HeaderTopColor(), B = HeaderBottomColor(), D = HeaderDarkEdgeColor(),
               H = HeaderHighlightEdgeColor();
  if (ABorders.Contains(bTop)) ACanvas->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + 1), T);
  // The bottom row has the dark edge colour over its full width; the side columns stop one row
  // above it, so they leave it intact.
  if (ABorders.Contains(bBottom)) ACanvas->FillRect(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), D);
  if (ABorders.Contains(bLeft)) {
    Pixel(ACanvas, R.Left, R.Top + 1, T);
    // With R.Top = 0 and R.Bottom = 20, the finished column has the top colour in row 1, the
    // highlight in rows 2 to 16, the blend in row 17 and the bottom colour in row 18. The fill
    // comes after the pixels and decides row 2.
    if (ANeighbors.Contains(nLeft)) {
      Pixel(ACanvas, R.Left, R.Top + 2, T);
      Pixel(ACanvas, R.Left, R.Bottom - 3, kxGetMiddleRGB(T, B, 25));
      Pixel(ACanvas, R.Left, R.Bottom - 2, B);
      ACanvas->FillRect(TRect(R.Left, R.Top + 2, R.Left + 1, R.Bottom - 3), H);
    } else {
      Pixel(ACanvas, R.Left, R.Bottom - 2, B);
      // With no neighbour the highlight starts one row higher and ends one row lower: rows 1 to 17
      // for a header 20 rows high.
      ACanvas->FillRect(TRect(R.Left, R.Top + 1, R.Left + 1, R.Bottom - 2), H);
    }
  }
  if (ABorders.Contains(bRight)) {
    const Integer X = R.Right - 1;
    // Mirrors the left side with the dark colour in place of the highlight. Where two headers
    // adjoin, this dark column and the highlight column of the next header together form an etched
    // divider two pixels wide.
    if (ANeighbors.Contains(nRight)) {
      Pixel(ACanvas, X, R.Top + 1, T);
      Pixel(ACanvas, X, R.Top + 2, T);
      Pixel(ACanvas, X, R.Bottom - 3, kxGetMiddleRGB(T, B, 25));
      Pixel(ACanvas, X, R.Bottom - 2, B);
      ACanvas->FillRect(TRect(X, R.Top + 2, R.Right, R.Bottom - 3), D);
    } else {
      // A free right edge is dark down its length, with half-blended pixels at its top and just
      // above the bottom row. This one replaces the last pixel of the top row, so the right side
      // must be drawn after the top.
      Pixel(ACanvas, X, R.Top, kxGetMiddleRGB(T, D, 50));
      Pixel(ACanvas, X, R.Bottom - 2, kxGetMiddleRGB(B, D, 50));
      ACanvas->FillRect(TRect(X, R.Top + 1, R.Right, R.Bottom - 2), D);
    }
  }
}

void TgxOffice11LookAndFeelPainter::DrawHeaderControlSection(
    TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors /*ANeighbors*/,
    TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
    bool AMultiLine, bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
    TColor ABkColor) {
  // The neighbours passed in are ignored and a right neighbour is reported instead, the value for
  // which DrawHeaderBorder chooses the inset divider on the right.
  DrawHeader(ACanvas, R, ATextAreaBounds, TgxNeighbors{nRight}, ABorders, AState, AAlignmentHorz,
             AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor, nullptr, false,
             false);
  // The pressed effect is laid over the finished header, so it has to follow DrawHeader.
  if (AState == gxbsPressed) DrawHeaderPressed(ACanvas, R);
}

void TgxOffice11LookAndFeelPainter::DrawSortingMark(TgxCanvas* ACanvas, const TRect& R,
                                                    bool AAscendingSorting) {
  // The arrow takes the same dark and highlight pair as the header's side edges, which keeps the
  // two in step when the palette changes.
  DrawSortingArrow(ACanvas, R, HeaderDarkEdgeColor(), HeaderHighlightEdgeColor(), AAscendingSorting);
}

void TgxOffice11LookAndFeelPainter::DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R,
                                                           bool AAscendingSorting) {
  DrawSummarySortingArrow(ACanvas, R, HeaderDarkEdgeColor(), HeaderHighlightEdgeColor(), AAscendingSorting);
}

// Headers have all four sides whatever their neighbours; neighbours affect how DrawHeaderBorder
// shapes the left and right sides, not whether they exist.
TgxBorders TgxOffice11LookAndFeelPainter::HeaderBorders(TgxNeighbors /*ANeighbors*/) {
  return gxBordersAll;
}
// Matches the one-pixel lines of DrawHeaderBorder.
Integer TgxOffice11LookAndFeelPainter::HeaderBorderSize() {
  return 1;
}
bool TgxOffice11LookAndFeelPainter::IsHeaderHotTrack() {
  return true;
}
Integer TgxOffice11LookAndFeelPainter::GridBordersOverlapSize() {
  return 0;
}

void TgxOffice11LookAndFeelPainter::LayoutViewDrawRecordCaption(TgxCanvas* ACanvas, const TRect& R,
                                                                const TRect& /*ATextRect*/,
                                                                TgxGroupBoxCaptionPosition ACaptionPosition,
                                                                TgxButtonState AState) {
  LayoutViewDrawRecordBorder(ACanvas, R, AState, gxBordersAll);
  // With an empty text, DrawContent paints just the background and, when hot, the bar. The last
  // argument reuses its footer mode: a caption at the top gets a flat fill, and other positions
  // get the gradient. The null event means the built-in background is used.
  DrawContent(ACanvas, R, TRect(), AState, taLeftJustify, vaTop, false, false, String(), nullptr, clDefault,
              clDefault, nullptr, ACaptionPosition == gxgpTop);
}

TColor TgxOffice11LookAndFeelPainter::FooterSeparatorColor() {
  return HeaderDarkEdgeColor();
}

// A one-pixel frame with the fill and arrow inside it. An active filter makes the arrow blue in
// every state, ahead of the usual state colours.
void TgxOffice11LookAndFeelPainter::DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                                             TgxButtonState AState, bool AIsFilterActive) {
  ACanvas->FrameRect(R, FilterDropDownButtonBorderColor(AState));
  const TRect ARect = gxRectInflate(R, -1);
  ACanvas->FillRect(ARect, ButtonColor(AState));
  DrawButtonArrow(ACanvas, ARect, AIsFilterActive ? clBlue : ButtonSymbolColor(AState, clDefault));
}

// ---------------------------------------------------------------------------------------------------
// Scroll bar, size grip, scheduler, clock, date navigator, navigator

Integer TgxOffice11LookAndFeelPainter::ScrollBarMinimalThumbSize(bool AHorizontal) {
  // The size comes from the native painter under the same condition that DrawScrollBarPart uses to
  // draw with it, so thumb limits and thumb drawing stay matched. Keep both conditions alike.
  if (TgxCustomLookAndFeelPainter* ANative = NativePainter())
    return ANative->ScrollBarMinimalThumbSize(AHorizontal);
  return TgxCustomLookAndFeelPainter::ScrollBarMinimalThumbSize(AHorizontal);
}

void TgxOffice11LookAndFeelPainter::DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R,
                                                      TgxScrollBarPart APart, TgxButtonState AState) {
  if (TgxCustomLookAndFeelPainter* ANative = NativePainter())
    ANative->DrawScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
  else
    Inherited::DrawScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
}

void TgxOffice11LookAndFeelPainter::DoDrawSizeGrip(TgxCanvas* ACanvas, const TRect& R) {
  Office11DrawSizeGrip(ACanvas->Handle(), R, clDefault, clDefault);
}

void TgxOffice11LookAndFeelPainter::DrawMonthHeader(TgxCanvas* ACanvas, const TRect& R, const String& AText,
                                                    TgxNeighbors /*ANeighbors*/,
                                                    const TgxViewParams& AViewParams,
                                                    TgxArrowDirections AArrows, Integer ASideWidth,
                                                    const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // The outermost pixel on each side is left out of the background and the text area. The event
  // receives this smaller rectangle, while the arrows are placed by the full R.
  const TRect ARect = gxRectInflate(R, -1);
  if (!AOnDrawBackground || !AOnDrawBackground(ACanvas, ARect)) ACanvas->FillRect(ARect, AViewParams);
  if (!AText.empty()) {
    // Transparent text again, so that a background painted by the event shows through; the solid
    // brush is restored afterwards.
    ACanvas->Brush()->SetStyle(bsClear);
    if (AViewParams.Font) ACanvas->Font()->Assign(AViewParams.Font);
    ACanvas->Font()->SetColor(AViewParams.TextColor);
    ACanvas->DrawTexT(AText, ARect, gxtfHCenter | gxtfVCenter | gxtfSingleLine, true);
    ACanvas->Brush()->SetStyle(bsSolid);
  }
  // Arrows go on last, over background and text, in the window text colour rather than the text
  // colour of the view parameters.
  DrawMonthHeaderArrows(ACanvas, R, AArrows, ASideWidth, clWindowText);
}

void TgxOffice11LookAndFeelPainter::DrawSchedulerBorder(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FrameRect(R, DefaultSchedulerBorderColor());
}

void TgxOffice11LookAndFeelPainter::DrawSchedulerNavigatorButton(TgxCanvas* ACanvas, const TRect& R,
                                                                 TgxButtonState AState) {
  if (TgxCustomLookAndFeelPainter* ANative = NativePainter())
    ANative->DrawSchedulerNavigatorButton(ACanvas, R, AState);
  else
    Inherited::DrawSchedulerNavigatorButton(ACanvas, R, AState);
}

TSize TgxOffice11LookAndFeelPainter::ClockSize() {
  TkxSmartImage* AFace = GetClockFace();
  // A missing or empty clock face gives a zero size instead of a failure.
  return AFace && !AFace->Empty() ? AFace->GetSize() : TSize();
}

void TgxOffice11LookAndFeelPainter::DrawClock(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime,
                                              TColor ABackgroundColor) {
  DrawModernCalendarClock(ACanvas, R, ATime, ABackgroundColor);
}

// R arrives by reference but is left unchanged.
void TgxOffice11LookAndFeelPainter::DrawDateNavigatorDateHeader(TgxCanvas* ACanvas, TRect& R) {
  ACanvas->FillRect(R, DefaultDateNavigatorHeaderColor());
}

Integer TgxOffice11LookAndFeelPainter::NavigatorBorderSize() {
  return 1;
}

// ---------------------------------------------------------------------------------------------------
// Group box, check box, radio button, panel, track bar, splitter, layout control

void TgxOffice11LookAndFeelPainter::DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool AEnabled,
                                                      TgxGroupBoxCaptionPosition ACaptionPosition,
                                                      TgxBorders ABorders) {
  // GroupBoxTextColor makes the same choice, so the frame and the caption colour come from the
  // same source. Change the condition in both or in neither.
  if (TgxCustomLookAndFeelPainter* ANative = ThemedButtonsNativePainter())
    ANative->DrawGroupBoxFrame(ACanvas, R, AEnabled, ACaptionPosition, ABorders);
  else
    Inherited::DrawGroupBoxFrame(ACanvas, R, AEnabled, ACaptionPosition, ABorders);
}

TColor TgxOffice11LookAndFeelPainter::GroupBoxTextColor(bool AEnabled,
                                                        TgxGroupBoxCaptionPosition ACaptionPosition) {
  if (TgxCustomLookAndFeelPainter* ANative = ThemedButtonsNativePainter())
    return ANative->GroupBoxTextColor(AEnabled, ACaptionPosition);
  return TgxCustomLookAndFeelPainter::GroupBoxTextColor(AEnabled, ACaptionPosition);
}

// Hot, pressed and disabled boxes take the button fill regardless of the check state; for the
// remaining states the base class decides and receives the check state as well.
TColor TgxOffice11LookAndFeelPainter::CheckButtonColor(TgxButtonState AState, TgxCheckBoxState ACheckState) {
  if (AState == gxbsHot || AState == gxbsPressed || AState == gxbsDisabled) return ButtonColor(AState);
  return TgxCustomLookAndFeelPainter::CheckButtonColor(AState, ACheckState);
}

TColor TgxOffice11LookAndFeelPainter::RadioButtonBodyColor(TgxButtonState AState) {
  // The normal state gets the window colour, while the default state goes through ButtonColor and
  // ends up with the dock colour.
  return AState == gxbsNormal ? clWindow : ButtonColor(AState);
}

// clDefault acts as a marker for "not set". No start colour means a transparent background, even
// if an end colour is given; a start colour alone gives a flat fill; both together give a vertical
// gradient.
void TgxOffice11LookAndFeelPainter::DrawPanelBackground(TgxCanvas* ACanvas, TWinControl* AControl,
                                                        const TRect& R, TColor AColorFrom, TColor AColorTo) {
  if (AColorFrom == clDefault)
    gxDrawTransparentControlBackground(AControl, ACanvas, R, true);
  else if (AColorTo == clDefault)
    ACanvas->FillRect(R, AColorFrom);
  else
    Gradient(ACanvas, R, AColorFrom, AColorTo);
}

void TgxOffice11LookAndFeelPainter::DrawTrackBarTrackBounds(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FrameRect(R, clBtnText);
}

void TgxOffice11LookAndFeelPainter::DrawTrackBarThumbBorderUpDown(
    TgxCanvas* ACanvas, const std::vector<TPoint>& ALightPolyLine,
    const std::vector<TPoint>& /*AShadowPolyLine*/, const std::vector<TPoint>& ADarkPolyLine) {
  // One pen colour serves both the light and the dark line, giving a flat outline instead of a
  // raised one. The shadow line is not drawn for the same look.
  ACanvas->Pen()->SetColor(clBtnText);
  ACanvas->Polyline(ALightPolyLine);
  ACanvas->Polyline(ADarkPolyLine);
}

void TgxOffice11LookAndFeelPainter::DrawTrackBarThumbBorderBoth(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FrameRect(R, clBtnText);
}

TColor TgxOffice11LookAndFeelPainter::GetSplitterInnerColor(bool /*AHighlighted*/) {
  return kxOffice11BarSeparatorColor2;
}

TColor TgxOffice11LookAndFeelPainter::GetSplitterOuterColor(bool AHighlighted) {
  // Highlighting shows in the outer colour alone; the inner colour is the same either way.
  return AHighlighted ? kxOffice11SelectedBorderColor : kxOffice11BarSeparatorColor1;
}

void TgxOffice11LookAndFeelPainter::DrawLayoutControlBackground(TgxCanvas* ACanvas, const TRect& R) {
  Gradient(ACanvas, R, kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2);
}

// ---------------------------------------------------------------------------------------------------
// Breadcrumb edit, drop-down list box, alert window, bevel

TColor TgxOffice11LookAndFeelPainter::BreadcrumbEditBackgroundColor(TkxBreadcrumbEditState /*AState*/) {
  // The same colour as a custom button in its default state, so idle buttons merge with the edit.
  return HeaderTopColor();
}

void TgxOffice11LookAndFeelPainter::DrawBreadcrumbEditBorders(TgxCanvas* ACanvas, const TRect& R,
                                                              TgxBorders ABorders,
                                                              TkxBreadcrumbEditState /*AState*/) {
  ACanvas->FrameRect(R, kxOffice11ControlBorderColor, 1, ABorders);
}

// With borders, two nested one-pixel frames are drawn and the rectangle shrinks after each, so a
// 100 by 50 box leaves 96 by 46 for the menu colour. Without borders the whole of R is filled.
void TgxOffice11LookAndFeelPainter::DrawDropDownListBoxBackground(TgxCanvas* ACanvas, const TRect& R,
                                                                  bool AHasBorders) {
  TRect ARect = R;
  if (AHasBorders) {
    ACanvas->FrameRect(ARect, kxOffice11DropDownBorderColor1);
    ARect = gxRectInflate(ARect, -1);
    ACanvas->FrameRect(ARect, kxOffice11DropDownBorderColor2);
    ARect = gxRectInflate(ARect, -1);
  }
  ACanvas->FillRect(ARect, kxOffice11MenuColor);
}

void TgxOffice11LookAndFeelPainter::DrawDropDownListBoxGutterBackground(TgxCanvas* ACanvas, const TRect& R) {
  Office11FillTubeGradientRect(ACanvas->Handle(), R, kxOffice11MenuIndentColor1, kxOffice11MenuIndentColor2,
                               true);
}

void TgxOffice11LookAndFeelPainter::DrawDropDownListBoxSelection(TgxCanvas* ACanvas, const TRect& R,
                                                                 const TRect& /*AGutterRect*/) {
  // The fill covers all of R, so the selection frame must be drawn after it. The gutter rectangle
  // is not used, and the selection is not cut off at the gutter.
  ACanvas->FillRect(R, kxOffice11SelectedColor1);
  Office11FrameSelectedRect(ACanvas->Handle(), R);
}

void TgxOffice11LookAndFeelPainter::DrawDropDownListBoxSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                                 const TRect& AGutterRect) {
  // One row centred in R, running from 8 pixels past the gutter to the right edge of R. With the
  // gutter ending at 24 the line starts at 32.
  TRect ALine = gxRectCenterVertically(R, 1);
  ALine.Left = AGutterRect.Right + 8;
  ACanvas->FillRect(ALine, kxOffice11BarSeparatorColor1);
}

void TgxOffice11LookAndFeelPainter::DrawAlertWindowBackground(TgxCanvas* ACanvas, const TRect& R) {
  // The frame takes the outer pixel and the gradient the area inside it, so neither covers the
  // other.
  ACanvas->FrameRect(R, kxOffice11ControlBorderColor);
  Gradient(ACanvas, gxRectInflate(R, -1), kxOffice11DockColor2, kxOffice11DockColor1);
}

TSize TgxOffice11LookAndFeelPainter::GetBevelMinimalShapeSize(TkxBevelShape /*AShape*/) {
  // Two pixels each way leave room for one pixel of each colour from GetBevelShapeColors.
  return TSize(2, 2);
}

// Both outputs are set on every call, to the pair DoDrawSeparator uses, so bevels and separators
// look alike.
void TgxOffice11LookAndFeelPainter::GetBevelShapeColors(TColor& AColor1, TColor& AColor2) {
  AColor1 = kxOffice11BarSeparatorColor1;
  AColor2 = kxOffice11BarSeparatorColor2;
}

// ---------------------------------------------------------------------------------------------------
// Introduced by the UltraFlat painter

TColor TgxOffice11LookAndFeelPainter::FilterDropDownButtonBorderColor(TgxButtonState AState) {
  // Any state but normal gets the selection border, which includes the default and disabled
  // states.
  return AState == gxbsNormal ? HeaderDarkEdgeColor() : kxOffice11SelectedBorderColor;
}

// Picks a pair of colours for the state, fills with a tube gradient and then frames the requested
// sides over it. An empty rectangle is skipped before anything is drawn.
void TgxOffice11LookAndFeelPainter::DrawBreadcrumbEditCustomButton(TgxCanvas* ACanvas, const TRect& R,
                                                                   TkxBreadcrumbEditButtonState AState,
                                                                   TgxBorders ABorders) {
  if (gxRectIsEmpty(R)) return;
  // Starting with two equal colours means that a state without a case below gets a flat fill. The
  // focused state also sets both alike; hot and pressed use two different palette entries.
  TColor AColor1 = HeaderTopColor(), AColor2 = AColor1;
  switch (AState) {
  case kxbcbsFocused:
    AColor1 = AColor2 = kxOffice11SelectedColor1;
    break;
  case kxbcbsHot:
    AColor1 = kxOffice11SelectedColor1, AColor2 = kxOffice11SelectedColor2;
    break;
  case kxbcbsPressed:
    AColor1 = kxOffice11DownedColor, AColor2 = kxOffice11SelectedColor1;
    break;
  default:
    break;
  }
  Office11FillTubeGradientRect(ACanvas->Handle(), R, AColor1, AColor2, false);
  ACanvas->FrameRect(R, kxOffice11DropDownBorderColor1, 1, ABorders);
}

TColor TgxOffice11LookAndFeelPainter::TabBorderHighlightColor() {
  return HeaderDarkEdgeColor();
}

TColor TgxOffice11LookAndFeelPainter::BorderHighlightColor() {
  return kxOffice11SelectedBorderColor;
}

// ---------------------------------------------------------------------------------------------------
// Header colours

TColor TgxOffice11LookAndFeelPainter::HeaderBottomColor() {
  return kxOffice11ToolbarsColor2;
}
TColor TgxOffice11LookAndFeelPainter::HeaderDarkEdgeColor() {
  return kxOffice11BarSeparatorColor1;
}
TColor TgxOffice11LookAndFeelPainter::HeaderHighlightEdgeColor() {
  return kxOffice11BarSeparatorColor2;
}
TColor TgxOffice11LookAndFeelPainter::HeaderTopColor() {
  // Halfway between the two toolbar colours, while HeaderBottomColor is the second of them, so a
  // header's gradient spans half the toolbar range. If a channel is 200 in the first and 100 in
  // the second, the header runs from 150 down to 100.
  return kxGetMiddleRGB(kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, 50);
}

// Registers the class itself, not an instance, under the Office 11 style.
void gxRegisterOffice11PainterClass() {
  gxSetStandardPainterClass(spsOffice11, TgxOffice11LookAndFeelPainter::StaticClass());
}
