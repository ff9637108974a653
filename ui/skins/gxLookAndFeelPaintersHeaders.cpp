// The painter base: header cells and sections, sorting marks, footers, row indicators, filter and find
// elements, and the elements of grid, layout, explorer and spreadsheet views.
#include <algorithm>

#include "platform/forms/ImgList.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// The index of the summary-value sorting mark among the indicator images.
constexpr Integer kSummaryValueSortingMarkImage = 6;

// The funnel of the filter smart tag, relative to a 6 x 6 square.
constexpr Integer kSmartTagGlyphSize = 6;
// The points form one closed line, the last repeating the first, so their order matters.
// Coordinates run from 0 to 5: the top edge spans all six columns and the stem narrows to columns
// 2 and 3.
const TPoint kSmartTagGlyph[] = {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 3}, {3, 3}, {3, 5},
                                 {2, 5}, {2, 3}, {1, 3}, {1, 2}, {0, 2}, {0, 0}};

// R with ADelta added outward on each side in ASides (a negative delta shrinks it).
TRect InflateSides(const TRect& R, const TgxBorders& ASides, Integer ADelta) {
  // Sides outside ASides stay where they are. For example, (0, 0, 10, 10) with left and bottom and
  // a delta of 1 becomes (-1, 0, 10, 11).
  TRect Result = R;
  if (ASides.Contains(bLeft)) Result.Left -= ADelta;
  if (ASides.Contains(bTop)) Result.Top -= ADelta;
  if (ASides.Contains(bRight)) Result.Right += ADelta;
  if (ASides.Contains(bBottom)) Result.Bottom += ADelta;
  return Result;
}

// There is no lower limit: a rectangle 4 pixels wide deflated by 3 ends up with Right two less
// than Left, so callers must allow for inverted results.
TRect Deflated(const TRect& R, Integer ADelta) {
  return InflateSides(R, gxBordersAll, -ADelta);
}

// A rectangle of ASize centred in R.
TRect CenteredRect(const TRect& R, const TSize& ASize) {
  // Integer division puts an odd spare pixel on the right or bottom: 6 pixels in 0 to 13 land on 3
  // to 9. A size larger than R hangs over on both sides, as 6 pixels in 0 to 4 land on -1 to 5.
  const Integer ALeft = (R.Left + R.Right - ASize.cx) / 2;
  const Integer ATop = (R.Top + R.Bottom - ASize.cy) / 2;
  return TRect(ALeft, ATop, ALeft + ASize.cx, ATop + ASize.cy);
}

// The list pointer is tested first, so Count is not called when there is no image list. Both
// routines here that draw from the list ask this before drawing.
bool IsIndicatorImage(Integer AIndex) {
  return gxIndicatorImages && AIndex >= 0 && AIndex < gxIndicatorImages->Count();
}

// The fill of a view record or item: hot, pressed and disabled have colours of their own.
TColor RecordStateColor(TgxButtonState AState, TColor APressedColor, TColor ANormalColor) {
  // Only the pressed and normal colours come from the caller; hot and disabled are the same system
  // colours for layout items and explorer records.
  switch (AState) {
  case gxbsHot:
    return clGradientInactiveCaption;
  case gxbsPressed:
    return APressedColor;
  case gxbsDisabled:
    return clInactiveCaption;
  // Normal and default states both end here.
  default:
    return ANormalColor;
  }
}

} // namespace

// Mixed group: the elements of this family that sit in the mixed slots

void TgxCustomLookAndFeelPainter::DrawFilterSmartTagGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                          TgxFilterSmartTagState AState,
                                                          bool AIsFilterActive) {
  // The square is a fixed 6 pixels and is not scaled. In a 10 x 10 tag at the origin it starts at
  // (2, 2).
  const TRect ASquare = CenteredRect(R, TSize(kSmartTagGlyphSize, kSmartTagGlyphSize));
  std::vector<TPoint> APoints;
  for (const TPoint& P : kSmartTagGlyph)
    APoints.push_back(TPoint(ASquare.Left + P.X, ASquare.Top + P.Y));
  // The pen is set here as well as in DrawFilterSmartTag, so the glyph has the right colour when
  // it is drawn on its own.
  ACanvas->Pen()->SetColor(GetFilterSmartTagColor(AState, AIsFilterActive));
  ACanvas->Polyline(APoints);
}

// With the base border size of 0 this returns R itself. A painter with a border of 1 turns (0, 0,
// 50, 20) into (1, 1, 49, 19).
TRect TgxCustomLookAndFeelPainter::FooterCellContentBounds(const TRect& R) {
  return Deflated(R, FooterCellBorderSize());
}

// Measured from the content bounds, so a change in border size moves the text too. For a border of
// 1, (0, 0, 50, 20) gives (3, 3, 47, 17).
TRect TgxCustomLookAndFeelPainter::FooterCellTextAreaBounds(const TRect& R) {
  return Deflated(FooterCellContentBounds(R), 2);
}

// Hot and pressed take precedence over the filter state: an active filter shows its own colour
// only when the tag is in neither of those states.
TColor TgxCustomLookAndFeelPainter::GetFilterSmartTagColor(TgxFilterSmartTagState AState,
                                                           bool AIsFilterActive) {
  switch (AState) {
  case fstsHot:
    return static_cast<TColor>(0x848484);
  case fstsPressed:
    return static_cast<TColor>(0x303030);
  default:
    return static_cast<TColor>(AIsFilterActive ? 0xFF2600 : 0x909090);
  }
}

// Headers and sorting marks

void TgxCustomLookAndFeelPainter::DrawHeader(
    TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
    TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
    bool AMultiLine, bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
    TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground, bool /*AIsLast*/, bool /*AIsGroup*/) {
  // The border goes on R itself and the content inside it, on the sides named in ABorders, so the
  // background fill leaves the border alone. The last two flags have no effect here but are there
  // for painters that override this method.
  DrawHeaderBorder(ACanvas, R, ANeighbors, ABorders);
  DrawContent(ACanvas, HeaderContentBounds(R, ABorders), ATextAreaBounds, AState, AAlignmentHorz,
              AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor,
              AOnDrawBackground);
}

// For callers that do not know the position of the cell: both trailing flags are passed as false
// and everything else is unchanged.
void TgxCustomLookAndFeelPainter::DrawHeaderEx(TgxCanvas* ACanvas, const TRect& R,
                                               const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
                                               TgxBorders ABorders, TgxButtonState AState,
                                               TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
                                               bool AMultiLine, bool AShowEndEllipsis, const String& AText,
                                               TFont* AFont, TColor ATextColor, TColor ABkColor,
                                               const TgxDrawBackgroundEvent& AOnDrawBackground) {
  DrawHeader(ACanvas, R, ATextAreaBounds, ANeighbors, ABorders, AState, AAlignmentHorz, AAlignmentVert,
             AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor, AOnDrawBackground, false,
             false);
}

// Draws nothing, in line with a HeaderBorderSize of 0. A painter that draws a border here should
// also override the size, or the content will cover it.
void TgxCustomLookAndFeelPainter::DrawHeaderBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   TgxNeighbors /*ANeighbors*/, TgxBorders /*ABorders*/) {}

// Inversion undoes itself, so calling this twice over the same pixels brings back the unpressed
// look. It belongs after the header has been drawn, once per paint.
void TgxCustomLookAndFeelPainter::DrawHeaderPressed(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->InvertRect(R);
}

// The state goes to the border, the content bounds and the text alike, so all three agree on the
// pressed look. Unlike in DrawHeader, the content is inset on all four sides whatever ABorders
// holds.
void TgxCustomLookAndFeelPainter::DrawHeaderControlSection(TgxCanvas* ACanvas, const TRect& R,
                                                           const TRect& ATextAreaBounds,
                                                           TgxNeighbors /*ANeighbors*/, TgxBorders ABorders,
                                                           TgxButtonState AState, TAlignment AAlignmentHorz,
                                                           TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                                           bool AShowEndEllipsis, const String& AText,
                                                           TFont* AFont, TColor ATextColor, TColor ABkColor) {
  DrawHeaderControlSectionBorder(ACanvas, R, ABorders, AState);
  DrawHeaderControlSectionContent(ACanvas, HeaderControlSectionContentBounds(R, AState), ATextAreaBounds,
                                  AState, AAlignmentHorz, AAlignmentVert, AMultiLine, AShowEndEllipsis, AText,
                                  AFont, ATextColor, ABkColor);
}

// Draws nothing, although HeaderControlSectionBorderSize still reserves one pixel on each side for
// a painter that overrides this.
void TgxCustomLookAndFeelPainter::DrawHeaderControlSectionBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                 TgxBorders /*ABorders*/,
                                                                 TgxButtonState /*AState*/) {}

void TgxCustomLookAndFeelPainter::DrawHeaderControlSectionContent(
    TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxButtonState AState,
    TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
    const String& AText, TFont* AFont, TColor ATextColor, TColor ABkColor) {
  // The fill must come before the text, which is drawn with a clear brush and so brings no
  // background of its own.
  ACanvas->FillRect(R, ABkColor);
  DrawHeaderControlSectionText(ACanvas, HeaderControlSectionTextAreaBounds(ATextAreaBounds, AState), AState,
                               AAlignmentHorz, AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont,
                               ATextColor);
}

void TgxCustomLookAndFeelPainter::DrawHeaderControlSectionText(
    TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, TAlignment AAlignmentHorz,
    TgxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis, const String& AText,
    TFont* AFont, TColor ATextColor) {
  // Leaves before anything on the canvas changes, so an empty caption keeps font and brush as they
  // were.
  if (AText.empty()) return;
  // The flags are looked up by enum value and by 0 or 1, then combined. The lookup tables must
  // stay in the order of the alignment enums.
  const Integer AFlags = gxAlignmentsHorz[AAlignmentHorz] | gxAlignmentsVert[AAlignmentVert] |
                         MultiLines[AMultiLine ? 1 : 0] | ShowEndEllipsises[AShowEndEllipsis ? 1 : 0];
  // A clear brush keeps the text from painting a box over the filled section.
  ACanvas->Brush()->SetStyle(bsClear);
  if (AFont) ACanvas->SetFont(AFont);
  // A disabled section ignores ATextColor and uses the two system colours.
  if (AState == gxbsDisabled) {
    // Engraved: a highlight copy one pixel right and down under the text in the shadow colour.
    ACanvas->Font()->SetColor(clBtnHighlight);
    // The highlight copy has to come first, since the real text must lie over it where the two
    // overlap.
    ACanvas->DrawTexT(AText, TRect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1), AFlags);
    ACanvas->Font()->SetColor(clBtnShadow);
  } else if (ATextColor != clDefault)
    ACanvas->Font()->SetColor(ATextColor);
  // Runs for every state. With clDefault on an enabled section, the text keeps the colour of the
  // font already on the canvas.
  ACanvas->DrawTexT(AText, R, AFlags);
  // The brush always goes back to solid, not to the style it had before. The font and its colour
  // are left changed, so callers should set their own before drawing more text.
  ACanvas->Brush()->SetStyle(bsSolid);
}

// The indent is held between 0 and half the width: an indent of 8 on a strip 10 wide becomes 5.
// Taking the width as at least 0 also keeps the limits of std::clamp in order, which it requires.
void TgxCustomLookAndFeelPainter::DrawHeaderSeparator(TgxCanvas* ACanvas, const TRect& R, Integer AIndentSize,
                                                      TColor AColor, const TgxViewParams& AViewParams) {
  // An indent wider than half the strip leaves no room between the two ends.
  const Integer AIndent = std::clamp(AIndentSize, 0, std::max(0, R.Width()) / 2);
  // The three fills meet without overlapping. For a strip from 0 to 100 and an indent of 10 they
  // cover 0 to 10, 90 to 100 and 10 to 90.
  ACanvas->FillRect(TRect(R.Left, R.Top, R.Left + AIndent, R.Bottom), AViewParams);
  ACanvas->FillRect(TRect(R.Right - AIndent, R.Top, R.Right, R.Bottom), AViewParams);
  ACanvas->FillRect(TRect(R.Left + AIndent, R.Top, R.Right - AIndent, R.Bottom), AColor);
}

// Nothing is drawn, which fits the SortingMarkSize of (0, 0); a painter with a mark overrides both
// together.
void TgxCustomLookAndFeelPainter::DrawSortingMark(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  bool /*AAscendingSorting*/) {}

void TgxCustomLookAndFeelPainter::DrawSummarySortingMark(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                         bool /*AAscendingSorting*/) {}

// The same image serves both directions, and it is placed at the top left of R, not centred.
void TgxCustomLookAndFeelPainter::DrawSummaryValueSortingMark(TgxCanvas* ACanvas, const TRect& R,
                                                              bool /*AAscendingSorting*/) {
  // A missing list, or one with fewer than seven images, simply leaves the mark out.
  if (IsIndicatorImage(kSummaryValueSortingMarkImage))
    gxIndicatorImages->Draw(ACanvas->Canvas(), R.Left, R.Top, kSummaryValueSortingMarkImage);
}

// The base counts every side as drawn by the cell itself. HeaderBounds subtracts this set, so with
// this answer it never grows a cell.
TgxBorders TgxCustomLookAndFeelPainter::HeaderBorders(TgxNeighbors /*ANeighbors*/) {
  return gxBordersAll;
}

Integer TgxCustomLookAndFeelPainter::HeaderBorderSize() {
  return 0;
}

// Grows the cell only on sides that are in ABorders but not in HeaderBorders. If a painter drops
// the right side for a neighbour and its border is 1, a cell from 0 to 50 becomes 0 to 51.
TRect TgxCustomLookAndFeelPainter::HeaderBounds(const TRect& R, TgxNeighbors ANeighbors,
                                                TgxBorders ABorders) {
  // A side shared with a neighbour whose border is drawn once: the cell grows over it.
  return InflateSides(R, ABorders - HeaderBorders(ANeighbors), HeaderBorderSize());
}

// Only the sides in ABorders are inset, so content reaches the edge wherever no border is asked
// for.
TRect TgxCustomLookAndFeelPainter::HeaderContentBounds(const TRect& R, TgxBorders ABorders) {
  return InflateSides(R, ABorders, -HeaderBorderSize());
}

bool TgxCustomLookAndFeelPainter::HeaderDrawCellsFirst() {
  return true;
}

// Borders above and below plus 4 pixels of room: a font height of 13 without borders gives 17. The
// touch adjustment comes last, so it judges the complete height.
Integer TgxCustomLookAndFeelPainter::HeaderHeight(Integer AFontHeight) {
  Integer Result = AFontHeight + 2 * HeaderBorderSize() + 4;
  kxAdjustToTouchableSize(Result);
  return Result;
}

Integer TgxCustomLookAndFeelPainter::HeaderControlSectionBorderSize(TgxButtonState /*AState*/) {
  return 1;
}

// Both corners move by one pixel, so a pressed caption shifts down and right without changing
// size: 10 to 50 becomes 11 to 51. This must not be applied twice to the same bounds.
TRect TgxCustomLookAndFeelPainter::HeaderControlSectionTextAreaBounds(const TRect& R, TgxButtonState AState) {
  if (AState != gxbsPressed) return R;
  return TRect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
}

// Insets all four sides by the border size, which may depend on the state in painters that
// override it.
TRect TgxCustomLookAndFeelPainter::HeaderControlSectionContentBounds(const TRect& R, TgxButtonState AState) {
  return Deflated(R, HeaderControlSectionBorderSize(AState));
}

Integer TgxCustomLookAndFeelPainter::HeaderWidth(TgxCanvas* ACanvas, TgxBorders ABorders, const String& AText,
                                                 TFont* AFont) {
  // The font has to be on the canvas before the text is measured, and it stays there afterwards.
  // With a null AFont the current font is used.
  if (AFont) ACanvas->SetFont(AFont);
  // The text, two pixels of room on each side, and each side border the cell draws.
  Integer Result = ACanvas->TextWidth(AText) + 4;
  // Top and bottom borders do not count towards a width. Text of 40 pixels with both side borders
  // of 1 gives 40 + 4 + 2 = 46.
  if (ABorders.Contains(bLeft)) Result += HeaderBorderSize();
  if (ABorders.Contains(bRight)) Result += HeaderBorderSize();
  return Result;
}

bool TgxCustomLookAndFeelPainter::IsHeaderHotTrack() {
  return false;
}

// The width is scaled here but the height is taken as SortingMarkSize returns it, so painters must
// return that size already scaled.
TPoint TgxCustomLookAndFeelPainter::SortingMarkAreaSize() {
  return TPoint(gxGetValueCurrentDPI(gxIsTouchModeEnabled ? 20 : 16), SortingMarkSize().Y);
}

TPoint TgxCustomLookAndFeelPainter::SortingMarkSize() {
  return TPoint(0, 0);
}

TPoint TgxCustomLookAndFeelPainter::SummarySortingMarkSize() {
  return TPoint(0, 0);
}

// Without an image list the mark takes no room, matching DrawSummaryValueSortingMark, which then
// draws nothing.
TPoint TgxCustomLookAndFeelPainter::SummaryValueSortingMarkSize() {
  if (!gxIndicatorImages) return TPoint(0, 0);
  return TPoint(gxIndicatorImages->Width(), gxIndicatorImages->Height());
}

// Grid, layout, explorer views

void TgxCustomLookAndFeelPainter::DrawFilterRowSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                         TColor ABackgroundColor) {
  // The separator is a header cell with no text, so it follows the painter's header look. The text
  // colour and font passed here have nothing to act on.
  DrawHeader(ACanvas, R, R, TgxNeighbors(), gxBordersAll, gxbsNormal, taLeftJustify, vaTop, false, false,
             String(), nullptr, clWindowText, ABackgroundColor, nullptr);
}

void TgxCustomLookAndFeelPainter::DrawGroupByBox(TgxCanvas* ACanvas, const TRect& R, bool ATransparent,
                                                 TColor ABackgroundColor, TBitmap* ABackgroundBitmap) {
  DrawBackground(ACanvas, R, ATransparent, ABackgroundColor, ABackgroundBitmap);
}

Integer TgxCustomLookAndFeelPainter::GridBordersOverlapSize() {
  return 0;
}

TColor TgxCustomLookAndFeelPainter::GridGroupRowStyleOffice11ContentColor(bool AHasData) {
  return AHasData ? clWindow : kxOffice11GroupIndentColor;
}

TColor TgxCustomLookAndFeelPainter::GridGroupRowStyleOffice11SeparatorColor() {
  return kxOffice11GroupRowSeparatorColor;
}

TColor TgxCustomLookAndFeelPainter::GridGroupRowStyleOffice11TextColor() {
  return kxOffice11GroupRowTextColor;
}

// Takes its answer from the header method, so a painter that changes the general order changes it
// for grids as well.
bool TgxCustomLookAndFeelPainter::GridDrawHeaderCellsFirst() {
  return HeaderDrawCellsFirst();
}

TColor TgxCustomLookAndFeelPainter::PivotGridHeadersAreaColor() {
  return DefaultHeaderBackgroundColor();
}

TColor TgxCustomLookAndFeelPainter::PivotGridHeadersAreaTextColor() {
  return DefaultHeaderBackgroundTextColor();
}

// Zoom buttons reuse the arrow buttons of a horizontal scroll bar: zooming in is the line-down
// arrow and zooming out the line-up one.
void TgxCustomLookAndFeelPainter::DrawImageZoomInButton(TgxCanvas* ACanvas, const TRect& R,
                                                        TgxButtonState AState) {
  DrawScrollBarPart(ACanvas, true, R, sbpLineDown, AState);
}

void TgxCustomLookAndFeelPainter::DrawImageZoomOutButton(TgxCanvas* ACanvas, const TRect& R,
                                                         TgxButtonState AState) {
  DrawScrollBarPart(ACanvas, true, R, sbpLineUp, AState);
}

// A fixed pixel size, not scaled for DPI; the zoom-out button uses the same numbers so the pair
// stays equal.
TSize TgxCustomLookAndFeelPainter::GetImageZoomInButtonSize() {
  return TSize(20, 20);
}

TSize TgxCustomLookAndFeelPainter::GetImageZoomOutButtonSize() {
  return TSize(20, 20);
}

void TgxCustomLookAndFeelPainter::LayoutViewDrawItem(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxButtonState AState, TgxBorders /*ABorders*/) {
  // Only a hot item gets a frame, and it has all four sides whatever ABorders asks for. The fill
  // after it covers the whole of R, so this order relies on the frame call keeping its pixels out
  // of later painting.
  if (AState == gxbsHot) ACanvas->FrameRect(R, clBtnShadow, 1, gxBordersAll, true);
  ACanvas->FillRect(R, RecordStateColor(AState, DefaultSelectionColor(), DefaultGroupColor()));
}

void TgxCustomLookAndFeelPainter::LayoutViewDrawRecordCaption(TgxCanvas* ACanvas, const TRect& R,
                                                              const TRect& /*ATextRect*/,
                                                              TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                              TgxButtonState AState) {
  // The record border is drawn first with all sides, then the fill. On a hot caption both use the
  // selection colour, so the border does not stand out.
  LayoutViewDrawRecordBorder(ACanvas, R, AState, gxBordersAll);
  TColor AColor = DefaultGroupColor();
  // The hot caption takes the selection colour, which items use for pressed; a pressed caption
  // looks like a normal one.
  if (AState == gxbsHot)
    AColor = DefaultSelectionColor();
  else if (AState == gxbsDisabled)
    AColor = clInactiveCaption;
  ACanvas->FillRect(R, AColor);
}

// Shared by caption and content, so both parts of a record change their border together when it
// becomes hot.
void TgxCustomLookAndFeelPainter::LayoutViewDrawRecordBorder(TgxCanvas* ACanvas, const TRect& R,
                                                             TgxButtonState AState, TgxBorders ABorders) {
  ACanvas->FrameRect(R, AState == gxbsHot ? DefaultSelectionColor() : clBtnShadow, 1, ABorders, true);
}

void TgxCustomLookAndFeelPainter::LayoutViewDrawRecordContent(TgxCanvas* ACanvas, const TRect& R,
                                                              TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                              TgxButtonState AState, TgxBorders ABorders) {
  LayoutViewDrawRecordBorder(ACanvas, R, AState, ABorders);
  // The fill is the same in every state; only the border drawn before it shows that the record is
  // hot.
  ACanvas->FillRect(R, DefaultGroupColor());
}

void TgxCustomLookAndFeelPainter::LayoutViewDrawRecordExpandButton(TgxCanvas* ACanvas, const TRect& R,
                                                                   TgxButtonState AState, bool AExpanded) {
  DrawGroupExpandButton(ACanvas, R, AExpanded, AState);
}

TRect TgxCustomLookAndFeelPainter::LayoutViewGetPadding(TgxLayoutElement /*AElement*/) {
  return TRect(0, 0, 0, 0);
}

TRect TgxCustomLookAndFeelPainter::LayoutViewGetSpacing(TgxLayoutElement /*AElement*/) {
  return TRect(0, 0, 0, 0);
}

Integer TgxCustomLookAndFeelPainter::LayoutViewRecordCaptionTailSize(
    TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return 0;
}

// Groups are painted as records, and WinExplorerViewGroupTextColor follows the record colours in
// the same way. Override the two together to keep text readable on its background.
void TgxCustomLookAndFeelPainter::WinExplorerViewDrawGroup(TgxCanvas* ACanvas, const TRect& R,
                                                           TgxButtonState AState) {
  WinExplorerViewDrawRecord(ACanvas, R, AState);
}

// Drawn as a separator, and WinExplorerViewGroupCaptionLineHeight returns SeparatorSize to give it
// the matching height.
void TgxCustomLookAndFeelPainter::WinExplorerViewDrawGroupCaptionLine(TgxCanvas* ACanvas, const TRect& R) {
  DrawSeparator(ACanvas, R, false);
}

void TgxCustomLookAndFeelPainter::WinExplorerViewDrawRecord(TgxCanvas* ACanvas, const TRect& R,
                                                            TgxButtonState AState) {
  // Normal records have no frame, only a fill in the content colour.
  if (AState == gxbsHot || AState == gxbsPressed || AState == gxbsDisabled)
    ACanvas->FrameRect(R, clBtnShadow, 1, gxBordersAll, true);
  ACanvas->FillRect(R, RecordStateColor(AState, DefaultSelectionColor(), DefaultContentColor()));
}

void TgxCustomLookAndFeelPainter::WinExplorerViewDrawRecordExpandButton(TgxCanvas* ACanvas, const TRect& R,
                                                                        TgxButtonState AState,
                                                                        bool AExpanded) {
  DrawGroupExpandButton(ACanvas, R, AExpanded, AState);
}

// The button itself is drawn by DrawGroupExpandButton, so its size comes from the group button
// too.
Integer TgxCustomLookAndFeelPainter::WinExplorerViewExpandButtonSize() {
  return GroupExpandButtonSize();
}

Integer TgxCustomLookAndFeelPainter::WinExplorerViewGroupCaptionLineHeight() {
  return SeparatorSize();
}

TColor TgxCustomLookAndFeelPainter::WinExplorerViewGroupTextColor(TgxButtonState AState) {
  return WinExplorerViewRecordTextColor(AState);
}

// Selection text goes with the selection fill of a pressed record. A hot record has a different
// fill but keeps the normal content text colour.
TColor TgxCustomLookAndFeelPainter::WinExplorerViewRecordTextColor(TgxButtonState AState) {
  if (AState == gxbsPressed) return DefaultSelectionTextColor();
  if (AState == gxbsDisabled) return DefaultInactiveTextColor();
  return DefaultContentTextColor();
}

// Footers, filter and find panels

Integer TgxCustomLookAndFeelPainter::ChartToolBoxDataLevelInfoBorderSize() {
  return 1;
}

TgxBorders TgxCustomLookAndFeelPainter::FooterBorders() {
  return gxBordersAll;
}

Integer TgxCustomLookAndFeelPainter::FooterBorderSize() {
  return 0;
}

Integer TgxCustomLookAndFeelPainter::FooterCellBorderSize() {
  return 0;
}

Integer TgxCustomLookAndFeelPainter::FooterCellOffset() {
  return 0;
}

bool TgxCustomLookAndFeelPainter::FooterDrawCellsFirst() {
  return true;
}

TColor TgxCustomLookAndFeelPainter::FooterSeparatorColor() {
  return clBtnShadow;
}

Integer TgxCustomLookAndFeelPainter::FooterSeparatorSize() {
  return 1;
}

// The content method gets the full R and works out the inset itself, so callers must not deflate
// the cell for the border first.
void TgxCustomLookAndFeelPainter::DrawFooterCell(TgxCanvas* ACanvas, const TRect& R,
                                                 TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
                                                 bool AMultiLine, const String& AText, TFont* AFont,
                                                 TColor ATextColor, TColor ABkColor,
                                                 const TgxDrawBackgroundEvent& AOnDrawBackground) {
  DrawFooterCellBorder(ACanvas, R);
  DrawFooterCellContent(ACanvas, R, AAlignmentHorz, AAlignmentVert, AMultiLine, AText, AFont, ATextColor,
                        ABkColor, AOnDrawBackground);
}

void TgxCustomLookAndFeelPainter::DrawFooterCellContent(TgxCanvas* ACanvas, const TRect& R,
                                                        TAlignment AAlignmentHorz,
                                                        TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                                        const String& AText, TFont* AFont, TColor ATextColor,
                                                        TColor ABkColor,
                                                        const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // Footer cells have no states of their own: the content is always drawn as normal and without an
  // end ellipsis. Background and text use separate bounds, the text lying 2 pixels further in.
  DrawContent(ACanvas, FooterCellContentBounds(R), FooterCellTextAreaBounds(R), gxbsNormal, AAlignmentHorz,
              AAlignmentVert, AMultiLine, false, AText, AFont, ATextColor, ABkColor, AOnDrawBackground, true);
}

void TgxCustomLookAndFeelPainter::DrawFooterBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}

// Splits R into a separator on top and the footer border below it. With R from 10 to 30 and a
// separator of 1, the separator takes 10 to 11 and the border 11 to 30.
void TgxCustomLookAndFeelPainter::DrawFooterBorderEx(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxBorders /*ABorders*/) {
  // The separator never reaches below R, however thin R is.
  const Integer ASplit = std::clamp(R.Top + FooterSeparatorSize(), R.Top, std::max(R.Top, R.Bottom));
  DrawFooterSeparator(ACanvas, TRect(R.Left, R.Top, R.Right, ASplit));
  const TRect ARest(R.Left, ASplit, R.Right, R.Bottom);
  // When the separator uses up all of R, nothing is left and the border is skipped, so
  // DrawFooterBorder does not receive an empty rectangle from here.
  if (!ARest.IsEmpty()) DrawFooterBorder(ACanvas, ARest);
}

void TgxCustomLookAndFeelPainter::DrawFooterCellBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}

void TgxCustomLookAndFeelPainter::DrawFooterContent(TgxCanvas* ACanvas, const TRect& R,
                                                    const TgxViewParams& AViewParams) {
  // An empty footer area is skipped instead of being passed to the canvas.
  if (!R.IsEmpty()) ACanvas->FillRect(R, AViewParams);
}

// Fills all of R, so the thickness is decided by the caller, as DrawFooterBorderEx does with
// FooterSeparatorSize.
void TgxCustomLookAndFeelPainter::DrawFooterSeparator(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, FooterSeparatorColor());
}

void TgxCustomLookAndFeelPainter::DrawFilterActivateButton(TgxCanvas* ACanvas, const TRect& R,
                                                           TgxButtonState AState, bool AChecked) {
  DrawCheckButton(ACanvas, R, AState, AChecked);
}

void TgxCustomLookAndFeelPainter::DrawFilterCloseButton(TgxCanvas* ACanvas, const TRect& R,
                                                        TgxButtonState AState) {
  // The button face goes first and the cross on top of it. The state is translated separately for
  // the colour and for the look of the symbol.
  DrawSmallButton(ACanvas, R, AState);
  const TColor ASymbolColor = ButtonSymbolColor(AState, clDefault);
  DrawButtonCross(ACanvas, R, ASymbolColor, ButtonSymbolState(AState));
}

void TgxCustomLookAndFeelPainter::DrawFilterDropDownButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                           TgxButtonState /*AState*/,
                                                           bool /*AIsFilterActive*/) {}

void TgxCustomLookAndFeelPainter::DrawFilterPanel(TgxCanvas* ACanvas, const TRect& R, bool ATransparent,
                                                  TColor ABackgroundColor, TBitmap* ABackgroundBitmap) {
  DrawBackground(ACanvas, R, ATransparent, ABackgroundColor, ABackgroundBitmap);
}

void TgxCustomLookAndFeelPainter::DrawFilterSmartTag(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxFilterSmartTagState AState, bool AIsFilterActive) {
  // With a clear brush Rectangle draws only the outline, and what lies under the tag stays
  // visible.
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->Pen()->SetColor(GetFilterSmartTagColor(AState, AIsFilterActive));
  ACanvas->Rectangle(R);
  DrawFilterSmartTagGlyph(ACanvas, R, AState, AIsFilterActive);
  // The brush is left solid for whoever paints next, whatever style it had before the call.
  ACanvas->Brush()->SetStyle(bsSolid);
}

TPoint TgxCustomLookAndFeelPainter::FilterActivateButtonSize() {
  return TPoint(13, 13);
}

TPoint TgxCustomLookAndFeelPainter::FilterCloseButtonSize() {
  return TPoint(16, 14);
}

TPoint TgxCustomLookAndFeelPainter::FilterDropDownButtonSize() {
  // The width is scaled first and then adjusted for touch use. The returned height is 0, so this
  // method gives callers a width only.
  Integer AWidth = gxGetValueCurrentDPI(15);
  kxAdjustToTouchableSize(AWidth);
  return TPoint(AWidth, 0);
}

TSize TgxCustomLookAndFeelPainter::FilterSmartTagSize() {
  return gxGetValueCurrentDPI(TSize(10, 10));
}

// Goes through the filter panel, so a painter that restyles the filter panel restyles the find
// panel with it.
void TgxCustomLookAndFeelPainter::DrawFindPanel(TgxCanvas* ACanvas, const TRect& R, bool ATransparent,
                                                TColor ABackgroundColor, TBitmap* ABackgroundBitmap) {
  DrawFilterPanel(ACanvas, R, ATransparent, ABackgroundColor, ABackgroundBitmap);
}

// Uses the footer look by default, separator included; the Flat painter overrides this with an
// empty body.
void TgxCustomLookAndFeelPainter::DrawFindPanelBorder(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxBorders ABorders) {
  DrawFooterBorderEx(ACanvas, R, ABorders);
}

// Row indicator

void TgxCustomLookAndFeelPainter::DrawIndicatorCustomizationMark(TgxCanvas* ACanvas, const TRect& R,
                                                                 TColor AColor) {
  // A bulleted list: five lines two pixels apart, the first, third and fifth with a dot before them.
  const Integer ATop = (R.Top + R.Bottom - 9) / 2;
  // Five lines with gaps take 9 rows, which is the 9 subtracted above. In a cell 20 high ATop is 5
  // and the lines fall on rows 5, 7, 9, 11 and 13.
  for (Integer I = 0; I < 5; ++I) {
    const Integer Y = ATop + 2 * I;
    // The line starts 5 pixels in and stops 3 before the right edge, so R must be more than 8
    // pixels wide for it to show. The dot sits in column 3, with column 4 as the gap.
    ACanvas->FillRect(TRect(R.Left + 5, Y, R.Right - 3, Y + 1), AColor);
    if (I % 2 == 0) ACanvas->FillRect(TRect(R.Left + 3, Y, R.Left + 4, Y + 1), AColor);
  }
}

void TgxCustomLookAndFeelPainter::DrawIndicatorImage(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxIndicatorKind AKind) {
  // The images are numbered one below the enum value, so the kind with value 1 uses image 0.
  // Adding or moving kinds means keeping the image list in the same order.
  const Integer AIndex = static_cast<Integer>(AKind) - 1;
  // Rows without a mark, and images the list does not hold, are skipped quietly; the cell
  // background is then all that shows.
  if (AKind == ikNone || !IsIndicatorImage(AIndex)) return;
  const TRect AImageRect = CenteredRect(R, TSize(gxIndicatorImages->Width(), gxIndicatorImages->Height()));
  gxIndicatorImages->Draw(ACanvas->Canvas(), AImageRect.Left, AImageRect.Top, AIndex);
}

void TgxCustomLookAndFeelPainter::DrawIndicatorItem(TgxCanvas* ACanvas, const TRect& R,
                                                    TgxIndicatorKind AKind, TColor AColor,
                                                    const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // The cell is an empty header whose borders are the ones the painter gives a cell with
  // neighbours above and below, so stacked indicator cells join like headers do.
  DrawHeader(ACanvas, R, R, TgxNeighbors(), HeaderBorders(TgxNeighbors{nTop, nBottom}), gxbsNormal,
             taLeftJustify, vaTop, false, false, String(), nullptr, clNone, AColor, AOnDrawBackground);
  // Comes after the header, whose background would otherwise cover the image.
  DrawIndicatorImage(ACanvas, R, AKind);
}

void TgxCustomLookAndFeelPainter::DrawIndicatorItemEx(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxIndicatorKind AKind, TColor AColor,
                                                      const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // Differs from DrawIndicatorItem in asking for all four borders outright, without consulting
  // HeaderBorders, and in going through DrawHeaderEx.
  DrawHeaderEx(ACanvas, R, R, TgxNeighbors(), gxBordersAll, gxbsNormal, taLeftJustify, vaTop, false, false,
               String(), nullptr, clNone, AColor, AOnDrawBackground);
  DrawIndicatorImage(ACanvas, R, AKind);
}

bool TgxCustomLookAndFeelPainter::IndicatorDrawItemsFirst() {
  return true;
}

// Spreadsheet

void TgxCustomLookAndFeelPainter::DrawSpreadSheetGroupExpandButton(TgxCanvas* ACanvas, const TRect& R,
                                                                   TgxButtonState AState) {
  // Draws a button without text in default colours. The plus or minus part is a separate call,
  // DrawSpreadSheetGroupExpandButtonGlyph, which has to follow this one to stay visible.
  DrawButton(ACanvas, R, String(), AState, true, clDefault, clDefault);
}

void TgxCustomLookAndFeelPainter::DrawSpreadSheetGroupExpandButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                                        TgxButtonState /*AState*/,
                                                                        bool AExpanded,
                                                                        TCustomImageList* AImageList) {
  // The glyph comes from the navigator buttons, image 8 when expanded and 6 when collapsed,
  // centred in R. AState is ignored, so the glyph looks the same on a hot or pressed button.
  DrawNavigatorButtonGlyph(ACanvas, AImageList, AExpanded ? 8 : 6,
                           CenteredRect(R, NavigatorButtonGlyphSize()), true, false);
}

void TgxCustomLookAndFeelPainter::DrawSpreadSheetHeader(
    TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
    TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
    bool AMultiLine, bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
    TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast, bool AIsGroup) {
  // Only a hot header is tinted, by mixing its own background with the highlight colour, so a
  // custom ABkColor still shows through. Other states reach DrawHeader with their colour
  // unchanged.
  const TColor AColor = AState == gxbsHot ? kxGetMiddleRGB(ABkColor, clHighlight, 70) : ABkColor;
  DrawHeader(ACanvas, R, ATextAreaBounds, ANeighbors, ABorders, AState, AAlignmentHorz, AAlignmentVert,
             AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, AColor, AOnDrawBackground, AIsLast,
             AIsGroup);
}

TColor TgxCustomLookAndFeelPainter::SpreadSheetContentColor() {
  return clWindow;
}

TColor TgxCustomLookAndFeelPainter::SpreadSheetContentTextColor() {
  return clWindowText;
}

TColor TgxCustomLookAndFeelPainter::SpreadSheetFrozenPaneSeparatorColor() {
  return static_cast<TColor>(0x000000);
}

// These are four margins, 3 pixels per side, held in a rectangle; they are not a position.
TRect TgxCustomLookAndFeelPainter::SpreadSheetGroupExpandButtonContentOffsets() {
  return TRect(3, 3, 3, 3);
}

// Must stay equal to the size DrawSpreadSheetGroupExpandButtonGlyph centres with, which is why
// both ask NavigatorButtonGlyphSize.
TSize TgxCustomLookAndFeelPainter::SpreadSheetGroupExpandButtonGlyphSize() {
  return NavigatorButtonGlyphSize();
}

// Uses the same colour rule as the symbol on the filter close button, so text follows the state of
// the button.
TColor TgxCustomLookAndFeelPainter::SpreadSheetGroupExpandButtonTextColor(TgxButtonState AState) {
  return ButtonSymbolColor(AState, clDefault);
}

TSize TgxCustomLookAndFeelPainter::SpreadSheetGroupLevelMarkSize() {
  return TSize(2, 2);
}

TColor TgxCustomLookAndFeelPainter::SpreadSheetGroupLineColor() {
  return static_cast<TColor>(0x808080);
}

// Follows the general selection colour, so a painter that overrides that one changes spreadsheet
// selections too.
TColor TgxCustomLookAndFeelPainter::SpreadSheetSelectionColor() {
  return DefaultSelectionColor();
}
