// The UltraFlat painter.
#include "ui/skins/gxLookAndFeelPaintersUltraFlat.h"

#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersStandard.h"

namespace {

// The border of a breadcrumb edit by its state, and the frame and button look of its buttons.
constexpr TColor BreadcrumbBorderColors[] = {clBtnShadow, clHighlight, clHighlight, clBtnShadow};
// DrawBreadcrumbEditCustomButton indexes this table and the next one directly with the button
// state, without a range check. Their entries must stay in the order of
// TkxBreadcrumbEditButtonState, and a new state needs an entry in both.
constexpr TColor BreadcrumbButtonFrameColors[] = {clNone, clBtnShadow, clHighlight, clHighlight, clNone};
// Five breadcrumb states are mapped to four button states. gxbsNormal stands twice, so one state
// keeps the normal face and differs from a normal button by its frame colour alone.
constexpr TgxButtonState BreadcrumbButtonStates[] = {gxbsNormal, gxbsNormal, gxbsHot, gxbsPressed,
                                                     gxbsDisabled};

// The two states in which a breadcrumb button is left undrawn. Both the plain and the drop-down
// button ask here, so they agree on when to appear.
bool IsInactiveBreadcrumbButton(TkxBreadcrumbEditButtonState AState) {
  return AState == kxbcbsNormal || AState == kxbcbsDisabled;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Identity, borders, separators

String TgxUltraFlatLookAndFeelPainter::LookAndFeelName() {
  return u"UltraFlat";
}
TgxLookAndFeelStyle TgxUltraFlatLookAndFeelPainter::LookAndFeelStyle() {
  return lfsUltraFlat;
}
TColor TgxUltraFlatLookAndFeelPainter::DefaultSchedulerBorderColor() {
  // DrawSchedulerSplitterBorder takes both of its lines from this colour, so a change here reaches
  // the splitter as well.
  return clBtnShadow;
}
Integer TgxUltraFlatLookAndFeelPainter::BorderSize() {
  // Matches the single ring DrawBorder draws. NavigatorBorderSize returns this value too, so a
  // change also affects navigators.
  return 1;
}
void TgxUltraFlatLookAndFeelPainter::DrawBorder(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FrameRect(R, clBtnShadow);
}
void TgxUltraFlatLookAndFeelPainter::DoDrawSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                     bool /*AIsVertical*/) {
  // The whole rectangle is filled, so the caller's R sets the thickness of the line and the
  // orientation is not needed.
  ACanvas->FillRect(R, clBtnShadow);
}

// ---------------------------------------------------------------------------------------------------
// Buttons: lit in the light selection colours while hot or pressed; captions stay in place and glyphs
// are never greyed by state.

Integer TgxUltraFlatLookAndFeelPainter::ButtonBorderSize(TgxButtonState AState) {
  // Follows DrawButtonBorder, which draws two rings for the default state and one for the others.
  return AState == gxbsDefault ? 2 : 1;
}
// The single source for the face colour by state: filter buttons, navigator buttons, header
// sections and breadcrumb buttons below all ask here. Only hot and pressed are decided in this
// class, and the rest is left to the inherited painter.
TColor TgxUltraFlatLookAndFeelPainter::ButtonColor(TgxButtonState AState) {
  switch (AState) {
  case gxbsHot:
    return GetLightSelColor();
  case gxbsPressed:
    return GetLightDownedSelColor();
  default:
    return Inherited::ButtonColor(AState);
  }
}
TRect TgxUltraFlatLookAndFeelPainter::ButtonFocusRect(TgxCanvas* /*ACanvas*/, const TRect& R) {
  // Three pixels are taken off each side. R (0,0,20,20) gives (3,3,17,17), but a button six pixels
  // wide would have nothing left, and then the full R is used so that the focus stays visible.
  const TRect Result = gxRectInflate(R, -3);
  return Result.IsEmpty() ? R : Result;
}
TColor TgxUltraFlatLookAndFeelPainter::ButtonSymbolColor(TgxButtonState AState, TColor ADefaultColor) {
  // Only a pressed button has its symbol colour fixed here, to go with the darker lit face;
  // ADefaultColor is then ignored. In the other states it is handed on to the inherited method.
  return AState == gxbsPressed ? clHighlightText : Inherited::ButtonSymbolColor(AState, ADefaultColor);
}
Integer TgxUltraFlatLookAndFeelPainter::ButtonTextOffset() {
  return 2;
}
Integer TgxUltraFlatLookAndFeelPainter::ButtonTextShift() {
  return 0;
}
TgxButtonState TgxUltraFlatLookAndFeelPainter::ButtonSymbolState(TgxButtonState /*AState*/) {
  return gxbsNormal;
}
void TgxUltraFlatLookAndFeelPainter::DrawButtonBorder(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxButtonState AState) {
  // The default branch serves hot and pressed, which share the highlight frame and are told apart
  // by their face colour from ButtonColor. Only gxbsDefault gets a second ring, as
  // ButtonBorderSize reports.
  switch (AState) {
  case gxbsDefault:
    ACanvas->FrameRect(R, clWindowFrame);
    ACanvas->FrameRect(gxRectInflate(R, -1), clWindowFrame);
    break;
  case gxbsNormal:
    ACanvas->FrameRect(R, clBtnText);
    break;
  case gxbsDisabled:
    ACanvas->FrameRect(R, clBtnShadow);
    break;
  default:
    ACanvas->FrameRect(R, clHighlight);
    break;
  }
}
bool TgxUltraFlatLookAndFeelPainter::IsButtonHotTrack() {
  return true;
}
Integer TgxUltraFlatLookAndFeelPainter::ExpandButtonSize() {
  // One pixel smaller than the Standard button, because the frame here takes one pixel on every
  // side: 11 less 2 leaves nine unscaled pixels for the cross, the same as there.
  return gxGetValueCurrentDPI(11);
}
void TgxUltraFlatLookAndFeelPainter::DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                      TColor AColor) {
  ACanvas->FrameRect(R, clBtnShadow);
  // The face and the cross are drawn inside the frame, the cross last so that the fill does not
  // cover it.
  const TRect AInner = gxRectInflate(R, -1);
  ACanvas->FillRect(AInner, gxGetActualColor(AColor, clBtnFace));
  DrawExpandButtonCross(ACanvas, AInner, AExpanded, clBtnText);
  // Keeps a background painted later from covering the button, which therefore has to be drawn
  // before that background.
  ACanvas->ExcludeClipRect(R);
}

// ---------------------------------------------------------------------------------------------------
// Headers

// The background covers all of R and the border lies one pixel inside it.
void TgxUltraFlatLookAndFeelPainter::DrawHeaderEx(TgxCanvas* ACanvas, const TRect& R,
                                                  const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
                                                  TgxBorders ABorders, TgxButtonState AState,
                                                  TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
                                                  bool AMultiLine, bool AShowEndEllipsis, const String& AText,
                                                  TFont* AFont, TColor ATextColor, TColor ABkColor,
                                                  const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // The background must be drawn before the border, since it fills the area in which the border
  // lies. The text area is shrunk by the same pixel as the border rectangle. For R (0,0,80,20) the
  // border rectangle is (1,1,79,19).
  DrawContent(ACanvas, R, gxRectInflate(ATextAreaBounds, -1), AState, AAlignmentHorz, AAlignmentVert,
              AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor, AOnDrawBackground, false);
  DrawHeaderBorder(ACanvas, gxRectInflate(R, -1), ANeighbors, ABorders);
}

// The right and bottom lines always; the left and top ones only on the borders asked for.
void TgxUltraFlatLookAndFeelPainter::DrawHeaderBorder(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxNeighbors /*ANeighbors*/, TgxBorders ABorders) {
  // Right and bottom are not part of a rectangle, so each line is a strip one pixel thick inside
  // R. For R (0,0,80,20) the left line is column 0, the right one column 79 and the bottom one row
  // 19.
  if (ABorders.Contains(bLeft)) ACanvas->FillRect(TRect(R.Left, R.Top, R.Left + 1, R.Bottom), clBtnText);
  if (ABorders.Contains(bTop)) ACanvas->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + 1), clBtnText);
  ACanvas->FillRect(TRect(R.Right - 1, R.Top, R.Right, R.Bottom), clBtnText);
  ACanvas->FillRect(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), clBtnText);
}
void TgxUltraFlatLookAndFeelPainter::DrawHeaderControlSectionBorder(TgxCanvas* ACanvas, const TRect& R,
                                                                    TgxBorders ABorders,
                                                                    TgxButtonState AState) {
  // Only the sides in ABorders are drawn, and only the disabled state changes the colour; hot and
  // pressed sections show their state by the background.
  ACanvas->FrameRect(R, AState == gxbsDisabled ? clBtnShadow : clBlack, 1, ABorders);
}
void TgxUltraFlatLookAndFeelPainter::DrawHeaderControlSectionContent(
    TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxButtonState AState,
    TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
    const String& AText, TFont* AFont, TColor ATextColor, TColor ABkColor) {
  // In these three states the state's colour replaces the background the caller asked for;
  // otherwise ABkColor is used as given.
  if (AState == gxbsHot || AState == gxbsPressed || AState == gxbsDisabled) ABkColor = ButtonColor(AState);
  // The fill covers all of R, edges included, so a section border drawn before this call would be
  // lost.
  ACanvas->FillRect(R, ABkColor);
  ACanvas->Font()->SetColor(ATextColor);
  DrawHeaderControlSectionText(ACanvas, ATextAreaBounds, AState, AAlignmentHorz, AAlignmentVert, AMultiLine,
                               AShowEndEllipsis, AText, AFont, ATextColor);
}
void TgxUltraFlatLookAndFeelPainter::DrawSortingMark(TgxCanvas* ACanvas, const TRect& R,
                                                     bool AAscendingSorting) {
  // Both colours of the arrow are the same, which gives it a flat outline in place of the light
  // and dark sides of the Standard painter's mark.
  DrawSortingArrow(ACanvas, R, clBtnShadow, clBtnShadow, AAscendingSorting);
}
void TgxUltraFlatLookAndFeelPainter::DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R,
                                                            bool AAscendingSorting) {
  DrawSummarySortingArrow(ACanvas, R, clBtnShadow, clBtnShadow, AAscendingSorting);
}
TgxBorders TgxUltraFlatLookAndFeelPainter::HeaderBorders(TgxNeighbors ANeighbors) {
  // Adjoining headers share one line: the neighbour on the left has already drawn its right line
  // and the one above its bottom line, since DrawHeaderBorder draws those two in any case. Without
  // the exclusions the line between two cells would be doubled.
  TgxBorders Result = gxBordersAll;
  if (ANeighbors.Contains(nLeft)) Result.Exclude(bLeft);
  if (ANeighbors.Contains(nTop)) Result.Exclude(bTop);
  return Result;
}
Integer TgxUltraFlatLookAndFeelPainter::HeaderBorderSize() {
  return 1;
}
TPoint TgxUltraFlatLookAndFeelPainter::SortingMarkSize() {
  return gxGetValueCurrentDPI(TPoint(7, 8));
}
TPoint TgxUltraFlatLookAndFeelPainter::SummarySortingMarkSize() {
  return gxGetValueCurrentDPI(TPoint(7, 9));
}
Integer TgxUltraFlatLookAndFeelPainter::GridBordersOverlapSize() {
  return 1;
}

// ---------------------------------------------------------------------------------------------------
// Footers and filter buttons

TgxBorders TgxUltraFlatLookAndFeelPainter::FooterBorders() {
  // DrawFooterBorder passes the same two sides on its own, so a change to this set has to be made
  // there as well.
  return TgxBorders{bRight, bBottom};
}
Integer TgxUltraFlatLookAndFeelPainter::FooterBorderSize() {
  return 1;
}
Integer TgxUltraFlatLookAndFeelPainter::FooterCellBorderSize() {
  return 1;
}
Integer TgxUltraFlatLookAndFeelPainter::FooterCellOffset() {
  return 2;
}
void TgxUltraFlatLookAndFeelPainter::DrawFooterBorder(TgxCanvas* ACanvas, const TRect& R) {
  DrawFooterBorderEx(ACanvas, R, TgxBorders{bRight, bBottom});
}
void TgxUltraFlatLookAndFeelPainter::DrawFooterBorderEx(TgxCanvas* ACanvas, const TRect& R,
                                                        TgxBorders ABorders) {
  // Colour and thickness both come from the footer separator, so the border follows any change
  // made to it.
  ACanvas->FrameRect(R, FooterSeparatorColor(), FooterSeparatorSize(), ABorders);
}
void TgxUltraFlatLookAndFeelPainter::DrawFooterCellBorder(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FrameRect(R, FooterSeparatorColor());
}
void TgxUltraFlatLookAndFeelPainter::DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                                              TgxButtonState AState, bool AIsFilterActive) {
  ACanvas->FrameRect(R, FilterDropDownButtonBorderColor(AState));
  // The frame takes one pixel, and the face and arrow are drawn inside it, the arrow last.
  const TRect AInner = gxRectInflate(R, -1);
  ACanvas->FillRect(AInner, ButtonColor(AState));
  // An active filter takes precedence over the state: the arrow is blue even while the button is
  // pressed. TColor holds blue in its high byte, so 0xFF0000 is blue.
  DrawButtonArrow(ACanvas, AInner, AIsFilterActive ? TColor(0xFF0000) : ButtonSymbolColor(AState, clDefault));
}
TPoint TgxUltraFlatLookAndFeelPainter::FilterCloseButtonSize() {
  TPoint Result = Inherited::FilterCloseButtonSize();
  // The extra pixel of height is added to the inherited result as it stands and is not scaled
  // itself.
  ++Result.Y;
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// Tabs: one colour a side and no corner pixels.

void TgxUltraFlatLookAndFeelPainter::DrawTabBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorder ABorder,
                                                   TgxBorders /*ABorders*/, bool AVertical) {
  // A copy is taken because the dark side may be shortened. R is the strip of one side, and most
  // strips are filled as they are.
  TRect ARect = R;
  TColor AColor = TabBorderHighlightColor();
  // The dark side is the bottom one when AVertical is set and the right one otherwise. Only the
  // right one is shortened, which leaves its last row to the bottom side: R (39,0,40,20) is filled
  // in rows 0 to 18.
  if (AVertical ? ABorder == bBottom : ABorder == bRight) {
    if (!AVertical) ARect.Bottom -= TabBorderSize(AVertical);
    AColor = TabBorderDarkColor();
  }
  ACanvas->FillRect(ARect, AColor);
}
void TgxUltraFlatLookAndFeelPainter::DrawTabsRoot(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                                  bool AVertical) {
  // Both colours are the same, so the root is one plain line on the sides asked for, as thick as a
  // tab's own border.
  ACanvas->DrawComplexFrame(R, TabBorderHighlightColor(), TabBorderHighlightColor(), ABorders,
                            TabBorderSize(AVertical));
}
Integer TgxUltraFlatLookAndFeelPainter::TabBorderSize(bool /*AVertical*/) {
  return 1;
}

// ---------------------------------------------------------------------------------------------------
// Scroll bars: a hot part is drawn lit; a disabled thumb is not drawn.

void TgxUltraFlatLookAndFeelPainter::DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R,
                                                       TgxScrollBarPart APart, TgxButtonState AState) {
  // The inset of 0 lets the arrow use the whole button. Passing this makes the shared routine call
  // back into this painter for the button and the arrow. The page area reacts to pressed alone.
  gxDrawFlatScrollBarPart(this, ACanvas, AHorizontal, R, APart, AState, 0);
}

// ---------------------------------------------------------------------------------------------------
// Scheduler and navigators

// The side towards the neighbouring view stays open.
void TgxUltraFlatLookAndFeelPainter::DrawSchedulerNavigationButtonContent(TgxCanvas* ACanvas, const TRect& R,
                                                                          const TRect& AArrowRect,
                                                                          bool AIsNextButton,
                                                                          TgxButtonState AState) {
  // The face is filled first, then framed, and the arrow goes on top; in another order the fill
  // would cover the rest.
  ACanvas->FillRect(R, clBtnFace);
  // The frame borrows the two tab colours, so a hot button has a clBtnShadow frame and any other a
  // clBtnText one. A change to the tab colours shows here too.
  const TColor AColor = AState == gxbsHot ? TabBorderHighlightColor() : TabBorderDarkColor();
  // The next button leaves its right side open and the previous one its left.
  ACanvas->DrawComplexFrame(R, AColor, AColor,
                            AIsNextButton ? TgxBorders{bLeft, bTop, bBottom}
                                          : TgxBorders{bTop, bRight, bBottom});
  DrawSchedulerNavigationButtonArrow(ACanvas, AArrowRect, AIsNextButton,
                                     ButtonSymbolColor(AState, clDefault));
}
void TgxUltraFlatLookAndFeelPainter::DrawSchedulerNavigatorButton(TgxCanvas* ACanvas, const TRect& R,
                                                                  TgxButtonState AState) {
  DrawButton(ACanvas, R, String(), AState, AState == gxbsHot || AState == gxbsPressed, clDefault, clDefault,
             false);
}
void TgxUltraFlatLookAndFeelPainter::DrawSchedulerSplitterBorder(TgxCanvas* ACanvas, const TRect& R,
                                                                 const TgxViewParams& AViewParams,
                                                                 bool AIsHorizontal) {
  // The helper shrinks and widens the rectangle it is given, so it works on a copy. There is one
  // pair of lines, where the Standard painter has two: a horizontal R (0,0,100,6) gets rows 0 and
  // 5, and (-1,1,101,5) is left to fill.
  TRect ARect = R;
  gxDrawSplitterBorderLines(ACanvas, ARect, AIsHorizontal, DefaultSchedulerBorderColor(),
                            DefaultSchedulerBorderColor());
  ACanvas->FillRect(ARect, AViewParams);
}
void TgxUltraFlatLookAndFeelPainter::DrawNavigatorBorder(TgxCanvas* ACanvas, const TRect& R, bool ASelected) {
  // The last argument takes the frame out of the clip region once it is drawn, so content painted
  // afterwards does not cover it.
  ACanvas->FrameRect(R, ASelected ? BorderHighlightColor() : clBtnShadow, 1, gxBordersAll, true);
}
void TgxUltraFlatLookAndFeelPainter::DrawNavigatorButton(TgxCanvas* ACanvas, const TRect& R,
                                                         TgxButtonState AState, TColor AColor) {
  // AColor is the frame colour, not the face colour, and counts only in the normal and disabled
  // states. The face inside the frame comes from ButtonColor.
  ACanvas->FrameRect(R, AState == gxbsNormal || AState == gxbsDisabled ? AColor : BorderHighlightColor());
  ACanvas->FillRect(gxRectInflate(R, -1), ButtonColor(AState));
}
bool TgxUltraFlatLookAndFeelPainter::NavigatorBorderOverlap() {
  return true;
}
Integer TgxUltraFlatLookAndFeelPainter::NavigatorBorderSize() {
  return BorderSize();
}

// ---------------------------------------------------------------------------------------------------
// Group boxes, check and radio buttons, toggle switches

void TgxUltraFlatLookAndFeelPainter::DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool AEnabled,
                                                       TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                       TgxBorders ABorders) {
  // One frame in one colour, lit while enabled, in place of the etched double line of the Standard
  // painter. It is likewise kept out of the clip region afterwards.
  ACanvas->FrameRect(R, AEnabled ? clHighlight : clBtnShadow, 1, ABorders, true);
}
void TgxUltraFlatLookAndFeelPainter::DrawCheckBorder(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxButtonState AState) {
  ACanvas->FrameRect(R, clBtnText);
  // The inner ring takes the colour of the check button for the current state. cbsChecked is a
  // fixed argument because this method is not told whether the box is checked.
  ACanvas->FrameRect(gxRectInflate(R, -1), CheckButtonColor(AState, cbsChecked));
}
TColor TgxUltraFlatLookAndFeelPainter::ToggleSwitchToggleColor(bool AChecked) {
  // Red is the low byte of a TColor, so 0xFF9933 has full blue and little red: a blue, not an
  // orange. The unchecked colour is a grey with three equal parts.
  return AChecked ? TColor(0xFF9933) : TColor(0xC8C8C8);
}
void TgxUltraFlatLookAndFeelPainter::DrawToggleSwitchState(TgxCanvas* ACanvas, const TRect& R,
                                                           TgxButtonState /*AState*/, bool AChecked) {
  ACanvas->FillRect(R, ToggleSwitchToggleColor(AChecked));
  // Rectangle fills with the brush and outlines with the pen, so both colours must be set before
  // it is called. Both stay set on the canvas afterwards.
  ACanvas->Brush()->SetColor(ToggleSwitchToggleColor(AChecked));
  ACanvas->Pen()->SetColor(AChecked ? clBlack : TColor(0xA0A0A0));
  ACanvas->Rectangle(R);
}
void TgxUltraFlatLookAndFeelPainter::DrawToggleSwitchThumb(TgxCanvas* ACanvas, const TRect& R,
                                                           TgxButtonState AState) {
  Inherited::DrawToggleSwitchThumb(ACanvas, R, AState);
  // The black frame lies two pixels inside R and must follow the inherited drawing, which would
  // otherwise paint over it.
  ACanvas->FrameRect(gxRectInflate(R, -2), clBlack);
}
TColor TgxUltraFlatLookAndFeelPainter::RadioButtonBodyColor(TgxButtonState AState) {
  // Hot and pressed use the same colours as ButtonColor, so radio buttons light up like push
  // buttons. Every state not listed, gxbsDefault as well as gxbsDisabled, gets the face colour.
  switch (AState) {
  case gxbsNormal:
    return clWindow;
  case gxbsHot:
    return GetLightSelColor();
  case gxbsPressed:
    return GetLightDownedSelColor();
  default:
    return clBtnFace;
  }
}

// ---------------------------------------------------------------------------------------------------
// Track bars, splitters, print preview

void TgxUltraFlatLookAndFeelPainter::DrawTrackBarTrackBounds(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FrameRect(R, clWindowText);
}
void TgxUltraFlatLookAndFeelPainter::DrawTrackBarThumbBorderUpDown(
    TgxCanvas* ACanvas, const std::vector<TPoint>& ALightPolyLine,
    const std::vector<TPoint>& /*AShadowPolyLine*/, const std::vector<TPoint>& ADarkPolyLine) {
  // One pen colour serves both lines, which makes a flat outline. The shadow line is left out,
  // since it only gives depth to the Standard painter's thumb.
  ACanvas->Pen()->SetColor(clWindowText);
  ACanvas->Polyline(ALightPolyLine);
  ACanvas->Polyline(ADarkPolyLine);
}
void TgxUltraFlatLookAndFeelPainter::DrawTrackBarThumbBorderBoth(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FrameRect(R, clWindowText);
}
TColor TgxUltraFlatLookAndFeelPainter::GetSplitterOuterColor(bool AHighlighted) {
  return AHighlighted ? clHighlight : Inherited::GetSplitterOuterColor(AHighlighted);
}
TSize TgxUltraFlatLookAndFeelPainter::GetSplitterSize(bool AHorizontal) {
  // Only the thickness is replaced: the height of a horizontal splitter or the width of a vertical
  // one becomes 1, and the other measure stays as inherited.
  TSize Result = Inherited::GetSplitterSize(AHorizontal);
  (AHorizontal ? Result.cy : Result.cx) = 1;
  return Result;
}

// A third of the way from the shadow colour to white.
void TgxUltraFlatLookAndFeelPainter::DrawPrintPreviewBackground(TgxCanvas* ACanvas, const TRect& R) {
  // clBtnShadow names a system colour and is not itself an RGB value. ColorToRGB must look it up
  // first, or the three parts read below would come from the name's own bits.
  const TColor AShadow = static_cast<TColor>(ColorToRGB(clBtnShadow));
  // The division is a whole-number one: 160 becomes 160 + 95 / 3 = 191, 0 becomes 85 and 255 stays
  // 255. The result cannot exceed 255, so the cast to BYTE loses nothing.
  auto Lighter = [](Integer V) { return static_cast<BYTE>(V + (255 - V) / 3); };
  ACanvas->FillRect(R, static_cast<TColor>(RGB(Lighter(GetRValue(AShadow)), Lighter(GetGValue(AShadow)),
                                               Lighter(GetBValue(AShadow)))));
}

// ---------------------------------------------------------------------------------------------------
// Breadcrumb edit

Integer TgxUltraFlatLookAndFeelPainter::BreadcrumbEditButtonAreaSeparatorSize() {
  return 1;
}
TRect TgxUltraFlatLookAndFeelPainter::BreadcrumbEditButtonContentOffsets(bool AIsFirst, bool AIsLast) {
  // The TRect holds four margins, not a position. The left margin of the first button and the
  // right margin of the last are one smaller, since DrawBreadcrumbEditButton draws no line on
  // those sides. A button that is both gets (2,3,2,3) before scaling.
  return gxGetValueCurrentDPI(TRect(AIsFirst ? 2 : 3, 3, AIsLast ? 2 : 3, 3));
}
void TgxUltraFlatLookAndFeelPainter::DrawBreadcrumbEditBorders(TgxCanvas* ACanvas, const TRect& R,
                                                               TgxBorders ABorders,
                                                               TkxBreadcrumbEditState AState) {
  // The state is used directly as an index, so the table's four entries must stay in the order of
  // TkxBreadcrumbEditState.
  ACanvas->FrameRect(R, BreadcrumbBorderColors[AState], 1, ABorders);
}
void TgxUltraFlatLookAndFeelPainter::DrawBreadcrumbEditButtonAreaSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                                           TkxBreadcrumbEditState AState) {
  // The separator is the left side of R drawn as a border, so it changes colour with the edit's
  // state exactly as the outer border does.
  DrawBreadcrumbEditBorders(ACanvas, R, TgxBorders{bLeft}, AState);
}
// A button shows only when it is focused, hot or pressed; the first and last buttons leave out their
// outer side.
void TgxUltraFlatLookAndFeelPainter::DrawBreadcrumbEditButton(TgxCanvas* ACanvas, const TRect& R,
                                                              TkxBreadcrumbEditButtonState AState,
                                                              bool AIsFirst, bool AIsLast) {
  if (IsInactiveBreadcrumbButton(AState)) return;
  // Top and bottom are not drawn, as the button lies inside the edit's own border. A single button
  // is both first and last, loses both sides and shows by its face alone.
  TgxBorders ASides{bLeft, bRight};
  if (AIsFirst) ASides.Exclude(bLeft);
  if (AIsLast) ASides.Exclude(bRight);
  DrawBreadcrumbEditCustomButton(ACanvas, R, AState, ASides);
}
void TgxUltraFlatLookAndFeelPainter::DrawBreadcrumbEditDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                                                      TkxBreadcrumbEditButtonState AState,
                                                                      bool AIsInEditor) {
  // In an editor the button is drawn in every state, elsewhere only while focused, hot or pressed.
  // Of the two callers of DrawBreadcrumbEditCustomButton here, only this one can pass the normal
  // or disabled state.
  if (AIsInEditor || !IsInactiveBreadcrumbButton(AState))
    DrawBreadcrumbEditCustomButton(ACanvas, R, AState, TgxBorders{bLeft});
}
void TgxUltraFlatLookAndFeelPainter::DrawBreadcrumbEditCustomButton(TgxCanvas* ACanvas, const TRect& R,
                                                                    TkxBreadcrumbEditButtonState AState,
                                                                    TgxBorders ABorders) {
  // The fill covers all of R, so the frame has to follow it.
  ACanvas->FillRect(R, ButtonColor(BreadcrumbButtonStates[AState]));
  ACanvas->FrameRect(R, BreadcrumbButtonFrameColors[AState], 1, ABorders);
}

// ---------------------------------------------------------------------------------------------------
// Drop-down list box

void TgxUltraFlatLookAndFeelPainter::DrawDropDownListBoxBackground(TgxCanvas* ACanvas, const TRect& R,
                                                                   bool AHasBorders) {
  TRect ARect = R;
  // Each ring is drawn on the outermost pixel left and then stepped past, so the window colour
  // fills what remains. With borders, R (0,0,100,50) is filled from (2,2) to (98,48); without them
  // the whole of R is filled.
  if (AHasBorders) {
    ACanvas->FrameRect(ARect, clBtnShadow);
    ARect = gxRectInflate(ARect, -1);
    ACanvas->FrameRect(ARect, clBtnHighlight);
    ARect = gxRectInflate(ARect, -1);
  }
  ACanvas->FillRect(ARect, clWindow);
}
void TgxUltraFlatLookAndFeelPainter::DrawDropDownListBoxGutterBackground(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, clBtnFace);
}
void TgxUltraFlatLookAndFeelPainter::DrawDropDownListBoxSelection(TgxCanvas* ACanvas, const TRect& R,
                                                                  const TRect& /*AGutterRect*/) {
  // The gutter rectangle is ignored, so the selection covers all of R. The fill comes first
  // because it would cover the frame.
  ACanvas->FillRect(R, GetLightColor(254, 30, 72));
  ACanvas->FrameRect(R, clHighlight);
}
void TgxUltraFlatLookAndFeelPainter::DrawDropDownListBoxSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                                  const TRect& AGutterRect) {
  TRect ARect = R;
  // The line starts four pixels to the right of the gutter, runs to the right end of R and is one
  // pixel high in the middle. With R (0,0,100,7) and a gutter ending at 24 it is (28,3,100,4).
  ARect.Left = AGutterRect.Right + 4;
  ACanvas->FillRect(gxRectCenterVertically(ARect, 1), clBtnShadow);
}
TColor TgxUltraFlatLookAndFeelPainter::DropDownListBoxItemTextColor(bool /*ASelected*/) {
  // Selected and plain items share one text colour, which works because
  // DrawDropDownListBoxSelection fills with a light colour and not with the full highlight.
  return clMenuText;
}

// ---------------------------------------------------------------------------------------------------
// Bevels: a single shadow line.

TSize TgxUltraFlatLookAndFeelPainter::GetBevelMinimalShapeSize(TkxBevelShape /*AShape*/) {
  return TSize(1, 1);
}
void TgxUltraFlatLookAndFeelPainter::GetBevelShapeColors(TColor& AColor1, TColor& AColor2) {
  // The colours are returned through the two references. The second one is clNone, since this
  // painter's bevel has no highlight line beside the shadow.
  AColor1 = clBtnShadow;
  AColor2 = clNone;
}

// ---------------------------------------------------------------------------------------------------
// This painter's own colours

TColor TgxUltraFlatLookAndFeelPainter::FilterDropDownButtonBorderColor(TgxButtonState AState) {
  return AState == gxbsNormal ? clBtnShadow : clHighlight;
}
TColor TgxUltraFlatLookAndFeelPainter::TabBorderHighlightColor() {
  // Serves more than the tabs' sides: DrawTabsRoot uses it, and so does the frame of a hot
  // scheduler navigation button.
  return clBtnShadow;
}
TColor TgxUltraFlatLookAndFeelPainter::TabBorderDarkColor() {
  // Also frames scheduler navigation buttons that are not hot, besides the dark side of each tab.
  return clBtnText;
}
TColor TgxUltraFlatLookAndFeelPainter::BorderHighlightColor() {
  // Used for the border of a selected navigator and for the frame of its buttons in any state
  // other than normal and disabled.
  return clHighlight;
}

void gxRegisterUltraFlatPainterClass() {
  gxSetStandardPainterClass(spsUltraFlat, TgxUltraFlatLookAndFeelPainter::StaticClass());
}
