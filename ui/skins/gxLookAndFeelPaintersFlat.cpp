// The Flat painter.
#include "ui/skins/gxLookAndFeelPaintersFlat.h"

#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersStandard.h"

// Draws buttons, headers, footers, tabs, scroll bars and similar parts with thin edges in system
// colours, and reports the pixel sizes that go with them. Sizes and drawing belong in pairs: a
// border routine that paints more or fewer rings needs its size method changed too, because
// content is placed by those numbers. The methods keep no state of their own and work from their
// arguments and the canvas. Several parts go to shared classic drawing helpers, and the closing
// function puts the class into the spsFlat slot.
String TgxFlatLookAndFeelPainter::LookAndFeelName() {
  return u"Flat";
}
TgxLookAndFeelStyle TgxFlatLookAndFeelPainter::LookAndFeelStyle() {
  return lfsFlat;
}

Integer TgxFlatLookAndFeelPainter::BorderSize() {
  return 1;
}
Integer TgxFlatLookAndFeelPainter::SeparatorSize() {
  return 2;
}
void TgxFlatLookAndFeelPainter::DrawBorder(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->DrawEdge(R, true, true);
}

// Buttons: one light-over-shadow ring, reversed while pressed; a default button adds a black ring.

Integer TgxFlatLookAndFeelPainter::ButtonBorderSize(TgxButtonState AState) {
  // Must match the rings in DrawButtonBorder: the black ring and the bevel of a default button
  // take 2 pixels, the single bevel of other states takes 1.
  return AState == gxbsDefault ? 2 : 1;
}
Integer TgxFlatLookAndFeelPainter::ButtonTextOffset() {
  return 1;
}
Integer TgxFlatLookAndFeelPainter::ButtonTextShift() {
  return 1;
}
void TgxFlatLookAndFeelPainter::DrawButtonBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  // Pressed returns early, so a pressed button gets a single ring and agrees with the size of 1
  // that ButtonBorderSize gives for it.
  if (AState == gxbsPressed) {
    ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight);
    return;
  }
  TRect ARect = R;
  if (AState == gxbsDefault) {
    ACanvas->FrameRect(ARect, clBlack);
    // The bevel moves inside the black ring: for R = (0, 0, 20, 20) it is drawn on (1, 1, 19, 19).
    ARect = gxRectInflate(ARect, -1);
  }
  ACanvas->DrawComplexFrame(ARect, clBtnHighlight, clBtnShadow);
}
bool TgxFlatLookAndFeelPainter::IsButtonHotTrack() {
  return false;
}
Integer TgxFlatLookAndFeelPainter::ExpandButtonSize() {
  return gxGetValueCurrentDPI(11);
}
void TgxFlatLookAndFeelPainter::DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                 TColor AColor) {
  DrawButton(ACanvas, R, String(), gxbsNormal, true, AColor, clDefault, false, false, gxbpButton);
  DrawExpandButtonCross(ACanvas, gxRectInflate(R, -1), AExpanded, clBtnText);
  // Excluding R keeps later background painting off the finished button. It has to come last, or
  // the button and its cross would be clipped away themselves.
  ACanvas->ExcludeClipRect(R);
}

// Headers

void TgxFlatLookAndFeelPainter::DrawHeaderBorder(TgxCanvas* ACanvas, const TRect& R, TgxNeighbors ANeighbors,
                                                 TgxBorders /*ABorders*/) {
  gxDrawClassicHeaderBorder(ACanvas, R, ANeighbors);
}
// The base DrawHeaderControlSection calls this before it fills the content. Swapping the two
// colours for a pressed section goes with the one-pixel text shift made there.
void TgxFlatLookAndFeelPainter::DrawHeaderControlSectionBorder(TgxCanvas* ACanvas, const TRect& R,
                                                               TgxBorders ABorders, TgxButtonState AState) {
  if (AState == gxbsPressed)
    ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight, ABorders);
  else
    ACanvas->DrawComplexFrame(R, clBtnHighlight, clBtnShadow, ABorders);
}
void TgxFlatLookAndFeelPainter::DrawSortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) {
  DrawSortingArrow(ACanvas, R, clBtnShadow, clBtnHighlight, AAscendingSorting);
}
void TgxFlatLookAndFeelPainter::DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R,
                                                       bool AAscendingSorting) {
  DrawSummarySortingArrow(ACanvas, R, clBtnShadow, clBtnHighlight, AAscendingSorting);
}
// The base uses this for content bounds, height and width of header cells. A font height of 13
// gives 13 + 2 * 1 + 4 = 19 pixels before any touch adjustment.
Integer TgxFlatLookAndFeelPainter::HeaderBorderSize() {
  return 1;
}
// The base SortingMarkAreaSize takes only the Y of this size and does not scale it again, so the
// scaling has to happen here.
TPoint TgxFlatLookAndFeelPainter::SortingMarkSize() {
  return gxGetValueCurrentDPI(TPoint(8, 7));
}
TPoint TgxFlatLookAndFeelPainter::SummarySortingMarkSize() {
  return gxGetValueCurrentDPI(TPoint(8, 8));
}

// Footers, filter buttons, find panel

Integer TgxFlatLookAndFeelPainter::FooterBorderSize() {
  return 1;
}
// The base insets cell content by this value and the text by 2 more, so footer text starts 3
// pixels inside the cell.
Integer TgxFlatLookAndFeelPainter::FooterCellBorderSize() {
  return 1;
}
Integer TgxFlatLookAndFeelPainter::FooterCellOffset() {
  return 1;
}
void TgxFlatLookAndFeelPainter::DrawFooterBorder(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->DrawEdge(R, false, false);
}
void TgxFlatLookAndFeelPainter::DrawFooterCellBorder(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->DrawEdge(R, true, true);
}
void TgxFlatLookAndFeelPainter::DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                                         TgxButtonState AState, bool AIsFilterActive) {
  gxDrawClassicFilterDropDownButton(this, ACanvas, R, AState, AIsFilterActive);
}
// Left empty on purpose of effect: the base version would draw a footer separator and footer
// border around the find panel, and this override suppresses both.
void TgxFlatLookAndFeelPainter::DrawFindPanelBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                    TgxBorders /*ABorders*/) {}

// Tabs

void TgxFlatLookAndFeelPainter::DrawTabBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorder ABorder,
                                              TgxBorders ABorders, bool AVertical) {
  gxDrawClassicTabBorder(ACanvas, R, ABorder, ABorders, AVertical);
}
void TgxFlatLookAndFeelPainter::DrawTabsRoot(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                             bool /*AVertical*/) {
  ACanvas->DrawEdge(R, false, false, ABorders);
}
Integer TgxFlatLookAndFeelPainter::TabBorderSize(bool /*AVertical*/) {
  return 1;
}

// Scroll bars: arrows and the thumb are flat buttons; hot parts look normal and a disabled thumb is not
// drawn.
void TgxFlatLookAndFeelPainter::DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R,
                                                  TgxScrollBarPart APart, TgxButtonState AState) {
  // The border width passed on is that of a normal button, 1, whatever the state. States other
  // than hot go through unchanged.
  gxDrawFlatScrollBarPart(this, ACanvas, AHorizontal, R, APart, AState == gxbsHot ? gxbsNormal : AState,
                          ButtonBorderSize(gxbsNormal));
}

// Scheduler and date navigator

void TgxFlatLookAndFeelPainter::DrawSchedulerSplitterBorder(TgxCanvas* ACanvas, const TRect& R,
                                                            const TgxViewParams& AViewParams,
                                                            bool AIsHorizontal) {
  // R is const, so the helper works on a copy. The lines go first, and the fill then covers ARect
  // as that call leaves it.
  TRect ARect = R;
  gxDrawSplitterBorderLines(ACanvas, ARect, AIsHorizontal, clBtnHighlight, clBtnShadow);
  ACanvas->FillRect(ARect, AViewParams);
}

// The date header keeps only a face-coloured line along its bottom, so R loses one pixel there alone.
void TgxFlatLookAndFeelPainter::DrawDateNavigatorDateHeader(TgxCanvas* ACanvas, TRect& R) {
  ACanvas->FillRect(R, DefaultDateNavigatorHeaderColor());
  // Painted after the header fill, which would otherwise cover it. With R from 0 to 20 the line
  // takes row 19 and the caller gets back a Bottom of 19.
  ACanvas->FillRect(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), clBtnFace);
  --R.Bottom;
}

// Group boxes, check boxes, toggle switches

void TgxFlatLookAndFeelPainter::DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool /*AEnabled*/,
                                                  TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                  TgxBorders ABorders) {
  // Two rings one pixel apart, shadow outside and highlight inside, give an etched line. Both are
  // limited to the sides in ABorders.
  ACanvas->FrameRect(R, clBtnShadow, 1, ABorders, true);
  ACanvas->FrameRect(gxRectInflate(R, -1), clBtnHighlight, 1, ABorders, true);
}
void TgxFlatLookAndFeelPainter::DrawCheckBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) {
  ACanvas->DrawEdge(R, true, true);
  // The method receives no check state, so the inner ring always takes the colour for cbsChecked
  // and varies with AState alone.
  ACanvas->FrameRect(gxRectInflate(R, -1), CheckButtonColor(AState, cbsChecked));
}
// DrawToggleSwitchState fills with this colour. The checked grey equals its left and top line
// colour, so those two lines merge into the fill of a checked switch.
TColor TgxFlatLookAndFeelPainter::ToggleSwitchToggleColor(bool AChecked) {
  return AChecked ? TColor(0xA0A0A0) : TColor(0xC8C8C8);
}

// A grey line up the left and along the top, a white one down the right and back along the bottom; the
// right and bottom lines lie on R.Right and R.Bottom, just outside the filled area.
void TgxFlatLookAndFeelPainter::DrawToggleSwitchState(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxButtonState /*AState*/, bool AChecked) {
  ACanvas->FillRect(R, ToggleSwitchToggleColor(AChecked));
  ACanvas->Pen()->SetColor(TColor(0xA0A0A0));
  ACanvas->MoveTo(R.Left, R.Bottom);
  ACanvas->LineTo(R.Left, R.Top);
  ACanvas->LineTo(R.Right, R.Top);
  // Each LineTo goes on from the current point, so the pen changes exactly at the top right corner
  // and the white half starts there.
  ACanvas->Pen()->SetColor(TColor(0xFFFFFF));
  ACanvas->LineTo(R.Right, R.Bottom);
  ACanvas->LineTo(R.Left, R.Bottom);
}

// Track bars and splitters

void TgxFlatLookAndFeelPainter::DrawTrackBarTrackBounds(TgxCanvas* ACanvas, const TRect& R) {
  // The track edge is 2 pixels deep: a sunken ring, then a plain face-coloured ring just inside
  // it.
  ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight);
  ACanvas->DrawComplexFrame(gxRectInflate(R, -1), clBtnFace, clBtnFace);
}
void TgxFlatLookAndFeelPainter::DrawTrackBarThumbBorderUpDown(TgxCanvas* ACanvas,
                                                              const std::vector<TPoint>& ALightPolyLine,
                                                              const std::vector<TPoint>& /*AShadowPolyLine*/,
                                                              const std::vector<TPoint>& ADarkPolyLine) {
  // The light line is drawn first, so the dark one wins wherever the two share points. The middle
  // shadow line is not used in this look.
  ACanvas->Pen()->SetColor(clBtnHighlight);
  ACanvas->Polyline(ALightPolyLine);
  ACanvas->Pen()->SetColor(clBtnShadow);
  ACanvas->Polyline(ADarkPolyLine);
}
void TgxFlatLookAndFeelPainter::DrawTrackBarThumbBorderBoth(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->DrawComplexFrame(R, clBtnHighlight, clBtnShadow);
}
TColor TgxFlatLookAndFeelPainter::GetSplitterOuterColor(bool AHighlighted) {
  return AHighlighted ? cl3DDkShadow : Inherited::GetSplitterOuterColor(AHighlighted);
}

// Passes the class reference, not a painter object, to the registry of standard painters.
void gxRegisterFlatPainterClass() {
  gxSetStandardPainterClass(spsFlat, TgxFlatLookAndFeelPainter::StaticClass());
}
