// The skin painter's data views: column headers, sorting marks and row indicators, footers, filter
// buttons and panels, grouping areas, layout and explorer-style views, spreadsheet group buttons,
// scheduler parts, month headers, date navigators and modern calendars. Each operation draws, sizes or
// colours from its bound element when the skin info has it, else the Office 11 way.
#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "ui/skins/kxSkinsPainter.h"
#include "ui/skins/kxSkinsPainterHelpers.h"

using namespace kxSkinsPainterMaps;
using namespace kxSkinsPainterHelpers;

namespace {

// The frame of the element at its picture's size, centred in R.
TRect CenteredElementRect(TkxSkinElement* AElement, const TRect& R) {
  return gxRectCenter(R, PictureSizeOf(AElement));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Headers, sorting marks, indicators

void TkxSkinLookAndFeelPainter::DrawHeader(
    TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
    TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
    bool AMultiLine, bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
    TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast, bool AIsGroup) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  // A group header needs the special element. If that is not bound the Office 11 header is drawn,
  // even when the ordinary header element is there; the two do not stand in for each other.
  TkxSkinElement* AElement = AIsGroup ? AInfo->HeaderSpecial : AInfo->Header;
  if (!AElement) {
    Inherited::DrawHeader(ACanvas, R, ATextAreaBounds, ANeighbors, ABorders, AState, AAlignmentHorz,
                          AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor,
                          AOnDrawBackground, AIsLast, AIsGroup);
    return;
  }
  // The element may be given a rectangle larger than R, so drawing is confined to R. The
  // neighbours are not used on this path: the caller has to express them through ABorders, which
  // HeaderBorders works out.
  DrawInside(ACanvas, R, [&] {
    // Set before the draw so that it already applies to this one. Headers are drawn often, with
    // the same element in the same few states.
    AElement->SetUseCache(true);
    // Sides without a border move out by one pixel and are cut off at the edge of R. For R = (50,
    // 0, 120, 20) without a left border the element is drawn from 49, so its left line falls
    // outside and does not double the line of the header before it.
    DrawSkinElement(AElement, ACanvas, gxRectExclude(R, TRect(1, 1, 1, 1), ABorders),
                    ButtonStateToSkinState[AState]);
    // The text goes last because it lies over the element. DrawContent leaves the background alone
    // when there is a skin and returns at once for an empty text, so callers that need a bare
    // header pass String().
    DrawContent(ACanvas, HeaderContentBounds(R, ABorders), ATextAreaBounds, AState, AAlignmentHorz,
                AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor,
                AOnDrawBackground);
  });
}

void TkxSkinLookAndFeelPainter::DrawHeaderEx(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                                             TgxNeighbors ANeighbors, TgxBorders ABorders,
                                             TgxButtonState AState, TAlignment AAlignmentHorz,
                                             TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                             bool AShowEndEllipsis, const String& AText, TFont* AFont,
                                             TColor ATextColor, TColor ABkColor,
                                             const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // Without the header element the Office 11 header of this kind, whose border lies inside the rectangle.
  if (!GetSkinInfo()->Header) {
    Inherited::DrawHeaderEx(ACanvas, R, ATextAreaBounds, ANeighbors, ABorders, AState, AAlignmentHorz,
                            AAlignmentVert, AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor,
                            AOnDrawBackground);
    return;
  }
  // The final false is the group flag. It makes DrawHeader use the same element that was tested
  // above, so the skinned path is certain to be taken. The header looks like a plain one under a
  // skin.
  DrawHeader(ACanvas, R, ATextAreaBounds, ANeighbors, ABorders, AState, AAlignmentHorz, AAlignmentVert,
             AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor, AOnDrawBackground, false,
             false);
}

// The header element has a pressed state of its own: nothing goes over it.
void TkxSkinLookAndFeelPainter::DrawHeaderPressed(TgxCanvas* ACanvas, const TRect& R) {
  if (!GetSkinInfo()->Header) Inherited::DrawHeaderPressed(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawHeaderControlSection(TgxCanvas* ACanvas, const TRect& R,
                                                         const TRect& ATextAreaBounds,
                                                         TgxNeighbors ANeighbors, TgxBorders /*ABorders*/,
                                                         TgxButtonState AState, TAlignment AAlignmentHorz,
                                                         TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                                         bool AShowEndEllipsis, const String& AText,
                                                         TFont* AFont, TColor ATextColor, TColor ABkColor) {
  // The borders given by the caller are ignored and built anew: top, right and bottom are fixed,
  // and the left one is added for a section without a left neighbour. In a row of three sections
  // the first has four borders and the others three, so each shared edge is drawn once, by the
  // section on its left.
  TgxBorders ABorders{bTop, bRight, bBottom};
  if (!ANeighbors.Contains(nLeft)) ABorders.Include(bLeft);
  DrawHeader(ACanvas, R, ATextAreaBounds, ANeighbors, ABorders, AState, AAlignmentHorz, AAlignmentVert,
             AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor, nullptr);
}

void TkxSkinLookAndFeelPainter::DrawSpreadSheetHeader(
    TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
    TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
    bool AMultiLine, bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
    TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast, bool AIsGroup) {
  // Spreadsheet headers are ordinary headers under this painter. Without the header element
  // DrawHeader falls back to the Office 11 column header, not to an Office 11 spreadsheet header.
  DrawHeader(ACanvas, R, ATextAreaBounds, ANeighbors, ABorders, AState, AAlignmentHorz, AAlignmentVert,
             AMultiLine, AShowEndEllipsis, AText, AFont, ATextColor, ABkColor, AOnDrawBackground, AIsLast,
             AIsGroup);
}

// Takes off the left and top borders where a neighbour supplies the shared line. The right and
// bottom ones stay as the inherited method gives them. The result is meant for DrawHeader, which
// pushes the missing sides out of view.
TgxBorders TkxSkinLookAndFeelPainter::HeaderBorders(TgxNeighbors ANeighbors) {
  TgxBorders ABorders = Inherited::HeaderBorders(ANeighbors);
  if (ANeighbors.Contains(nLeft)) ABorders.Exclude(bLeft);
  if (ANeighbors.Contains(nTop)) ABorders.Exclude(bTop);
  return ABorders;
}

bool TkxSkinLookAndFeelPainter::HeaderDrawCellsFirst() {
  // A fixed answer: the skin info is not asked, so it also holds while headers are drawn the
  // Office 11 way.
  return false;
}

void TkxSkinLookAndFeelPainter::DrawHeaderSeparator(TgxCanvas* ACanvas, const TRect& R, Integer AIndentSize,
                                                    TColor AColor, const TgxViewParams& AViewParams) {
  // The skin's colour replaces AColor completely; AColor and the view parameters matter just for
  // the fallback. The inflation by a negative indent shortens the line at both ends: with an
  // indent of 3 a line from 0 to 100 is filled from 3 to 97.
  TkxSkinColor* AValue = GetSkinInfo()->HeaderBackgroundColor;
  if (AValue)
    ACanvas->FillRect(gxRectInflate(R, -AIndentSize, 0), AValue->Value());
  else
    Inherited::DrawHeaderSeparator(ACanvas, R, AIndentSize, AColor, AViewParams);
}

void TkxSkinLookAndFeelPainter::DrawSortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) {
  // Frame 1 is the ascending mark and frame 0 the descending one. The state is esNormal, as
  // sorting marks do not react to the mouse.
  if (!DrawSkinElement(GetSkinInfo()->SortGlyphs, ACanvas, R, esNormal, AAscendingSorting ? 1 : 0))
    Inherited::DrawSortingMark(ACanvas, R, AAscendingSorting);
}

void TkxSkinLookAndFeelPainter::DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R,
                                                       bool AAscendingSorting) {
  // The summary marks follow the two sorting marks in the strip: descending is 0 + 2 = 2 and
  // ascending 1 + 2 = 3. A skin's strip has to keep that order.
  if (!DrawSkinElement(GetSkinInfo()->SortGlyphs, ACanvas, R, esNormal, (AAscendingSorting ? 1 : 0) + 2))
    Inherited::DrawSummarySortingMark(ACanvas, R, AAscendingSorting);
}

// Summary marks are frames of the same glyph strip as the sorting marks.
TPoint TkxSkinLookAndFeelPainter::SummarySortingMarkSize() {
  return GetSkinInfo()->SortGlyphs ? SortingMarkSize() : Inherited::SummarySortingMarkSize();
}

void TkxSkinLookAndFeelPainter::DrawSummaryValueSortingMark(TgxCanvas* ACanvas, const TRect& R,
                                                            bool AAscendingSorting) {
  // Frame 10 of the indicator strip serves both directions. The sorting direction reaches just the
  // Office 11 mark.
  if (!DrawSkinElement(GetSkinInfo()->IndicatorImages, ACanvas, R, esNormal, 10))
    Inherited::DrawSummaryValueSortingMark(ACanvas, R, AAscendingSorting);
}

TPoint TkxSkinLookAndFeelPainter::SummaryValueSortingMarkSize() {
  // The width stays that of the Office 11 mark and only the height follows the indicator picture,
  // so columns reserve the same width with and without the element.
  TPoint ASize = Inherited::SummaryValueSortingMarkSize();
  if (TkxSkinElement* AElement = GetSkinInfo()->IndicatorImages) ASize.Y = PictureSizeOf(AElement).cy;
  return ASize;
}

void TkxSkinLookAndFeelPainter::DrawIndicatorItem(TgxCanvas* ACanvas, const TRect& R, TgxIndicatorKind AKind,
                                                  TColor AColor,
                                                  const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // The cell is drawn as a header that starts one header border higher than R. With a border of 1
  // and R.Top = 40 the header starts at 39 and meets the cell above instead of leaving a second
  // line between them.
  const TRect AHeaderRect(R.Left, R.Top - HeaderBorderSize(), R.Right, R.Bottom);
  // With a top neighbour declared, HeaderBorders drops the top border. The left and right sides
  // have no neighbour here, so the left border is not taken off.
  const TgxNeighbors ANeighbors{nTop, nBottom};
  // The empty text makes this a bare background on the skinned path. ABkColor and the background
  // event are still passed on, as the Office 11 header needs them when no element is bound.
  DrawHeader(ACanvas, AHeaderRect, AHeaderRect, ANeighbors, HeaderBorders(ANeighbors), gxbsNormal,
             taLeftJustify, vaTop, false, false, String(), nullptr, clNone, AColor, AOnDrawBackground);
  // The image comes after the header, which would otherwise cover it. It is centred in the
  // original R and not in the raised rectangle, so the extra border does not shift it.
  DrawIndicatorImage(ACanvas, R, AKind);
}

void TkxSkinLookAndFeelPainter::DrawIndicatorItemEx(TgxCanvas* ACanvas, const TRect& R,
                                                    TgxIndicatorKind AKind, TColor AColor,
                                                    const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // Under this painter the extended form is the plain indicator cell; there is no separate look
  // for it.
  DrawIndicatorItem(ACanvas, R, AKind, AColor, AOnDrawBackground);
}

bool TkxSkinLookAndFeelPainter::IndicatorDrawItemsFirst() {
  return true;
}

void TkxSkinLookAndFeelPainter::DrawIndicatorImage(TgxCanvas* ACanvas, const TRect& R,
                                                   TgxIndicatorKind AKind) {
  TkxSkinElement* AElement = GetSkinInfo()->IndicatorImages;
  if (!AElement) {
    Inherited::DrawIndicatorImage(ACanvas, R, AKind);
    return;
  }
  // Comes after the test for the element, so the Office 11 painter sees ikNone too and decides for
  // itself. Here it means an empty cell, and the map of frames is not consulted for it.
  if (AKind == ikNone) return;
  const TRect AImageRect = CenteredElementRect(AElement, R);
  if (AKind != ikMultiDot) {
    // The kind is translated to a frame number by the map, as the order of the kinds need not be
    // the order of the pictures in the strip.
    DrawSkinElement(AElement, ACanvas, AImageRect, esNormal, IndicatorImagesMap[AKind]);
    return;
  }
  // The multi-dot mark is shown faded: drawn apart, then blended at a constant alpha.
  if (AImageRect.IsEmpty()) return;
  TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(AImageRect.Width(), AImageRect.Height(), true);
  // Two rectangles are in play: the picture is drawn at the bitmap's own origin, and the blend
  // then moves it from there to AImageRect on the canvas.
  const TRect ABitmapRect = ABitmap->ClientRect();
  DrawSkinElement(AElement, ABitmap->gxCanvas(), ABitmapRect, esNormal, IndicatorImagesMap[AKind]);
  // 120 out of 255 is about 47 percent, so the dots show at a little under half strength over what
  // is already on the canvas.
  gxAlphaBlend(ACanvas->Handle(), ABitmap.get(), AImageRect, ABitmapRect, false, 120);
}

void TkxSkinLookAndFeelPainter::DrawIndicatorCustomizationMark(TgxCanvas* ACanvas, const TRect& R,
                                                               TColor AColor) {
  TkxSkinElement* AElement = GetSkinInfo()->IndicatorImages;
  // The customization mark is frame 2 of the same strip as the row indicators, centred at the
  // picture's size. AColor is used by the Office 11 mark alone.
  if (AElement)
    DrawSkinElement(AElement, ACanvas, CenteredElementRect(AElement, R), esNormal, 2);
  else
    Inherited::DrawIndicatorCustomizationMark(ACanvas, R, AColor);
}

// ---------------------------------------------------------------------------------------------------
// Footers, filters, grouping

void TkxSkinLookAndFeelPainter::DrawFooterCellBorder(TgxCanvas* ACanvas, const TRect& R) {
  // The cell element draws its own border.
  if (!GetSkinInfo()->FooterCell) Inherited::DrawFooterCellBorder(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawFooterCellContent(TgxCanvas* ACanvas, const TRect& R,
                                                      TAlignment AAlignmentHorz,
                                                      TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                                      const String& AText, TFont* AFont, TColor ATextColor,
                                                      TColor ABkColor,
                                                      const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // The result is ignored on purpose of the flow: without an element nothing is drawn and the
  // inherited call does the whole cell. With one, the inherited content goes over it, so this call
  // must stay first.
  DrawSkinElement(GetSkinInfo()->FooterCell, ACanvas, R);
  Inherited::DrawFooterCellContent(ACanvas, R, AAlignmentHorz, AAlignmentVert, AMultiLine, AText, AFont,
                                   ATextColor, ABkColor, AOnDrawBackground);
}

Integer TkxSkinLookAndFeelPainter::FooterCellBorderSize() {
  TkxSkinElement* AElement = GetSkinInfo()->FooterCell;
  if (!AElement) return Inherited::FooterCellBorderSize();
  const TRect AOffsets = ContentOffsetOf(AElement);
  // The four offsets are reduced to one size because callers use a single border width for the
  // cell. Taking the largest leaves enough room on each side: offsets of 2, 1, 2 and 3 give 3.
  return std::max({AOffsets.Left, AOffsets.Top, AOffsets.Right, AOffsets.Bottom});
}

bool TkxSkinLookAndFeelPainter::FooterDrawCellsFirst() {
  return false;
}

void TkxSkinLookAndFeelPainter::DrawFooterContent(TgxCanvas* ACanvas, const TRect& R,
                                                  const TgxViewParams& AViewParams) {
  TkxSkinElement* AElement = GetSkinInfo()->FooterPanel;
  // A background bitmap in the view parameters wins over the skin, and the inherited method then
  // draws the footer with it. A bitmap object that is empty counts as no bitmap.
  if (!AElement || (AViewParams.Bitmap && !AViewParams.Bitmap->Empty())) {
    Inherited::DrawFooterContent(ACanvas, R, AViewParams);
    return;
  }
  const Integer ABorder = FooterBorderSize();
  // The panel is drawn larger than R by the border size, and by the separator size at the top, so
  // that its frame falls outside and R shows just the inside. With a border of 2 and a separator
  // of 1, R = (10, 10, 110, 30) becomes (8, 9, 112, 32). DrawFooterBorderEx draws the frame.
  const TRect AElementRect = gxRectInflate(R, ABorder, FooterSeparatorSize(), ABorder, ABorder);
  DrawInside(ACanvas, R, [&] { DrawSkinElement(AElement, ACanvas, AElementRect); });
}

void TkxSkinLookAndFeelPainter::DrawFooterBorderEx(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders) {
  TkxSkinElement* AElement = GetSkinInfo()->FooterPanel;
  if (!AElement) {
    Inherited::DrawFooterBorderEx(ACanvas, R, ABorders);
    return;
  }
  TRect AMargins = ContentOffsetOf(AElement);
  // The top margin is the separator size rather than the element's own offset, matching the top
  // inflation in DrawFooterContent. Change both together, or frame and content no longer meet.
  AMargins.Top = FooterSeparatorSize();
  // The counterpart of DrawFooterContent: the same element is drawn, but the area inside the
  // margins is left out, so content that is already there is not painted over. Sides that are not
  // in ABorders are moved out of R by their margin.
  DrawAround(ACanvas, gxRectContent(R, AMargins),
             [&] { DrawSkinElement(AElement, ACanvas, gxRectExclude(R, AMargins, ABorders)); });
}

void TkxSkinLookAndFeelPainter::DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                                         TgxButtonState AState, bool AIsFilterActive) {
  // Index 1 is the button of an active filter and index 0 that of an inactive one. They are
  // separate elements, so a skin that binds just one uses Office 11 for the other.
  if (!DrawSkinElement(GetSkinInfo()->FilterButtons[AIsFilterActive ? 1 : 0], ACanvas, R,
                       ButtonStateToSkinState[AState]))
    Inherited::DrawFilterDropDownButton(ACanvas, R, AState, AIsFilterActive);
}

void TkxSkinLookAndFeelPainter::DrawFilterCloseButton(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxButtonState AState) {
  // The close button is the edit button element at index 1. FilterCloseButtonSize reads the same
  // element, so the size reserved and the button drawn belong together.
  if (!DrawSkinElement(GetSkinInfo()->EditButtonElements[1], ACanvas, R, ButtonStateToSkinState[AState]))
    Inherited::DrawFilterCloseButton(ACanvas, R, AState);
}

TPoint TkxSkinLookAndFeelPainter::FilterCloseButtonSize() {
  TkxSkinElement* AElement = GetSkinInfo()->EditButtonElements[1];
  // The minimum size of the element is used as the button's size, turned from a size into a point
  // because that is the return type of the inherited method.
  return AElement ? gxPoint(AElement->MinSize()->Size()) : Inherited::FilterCloseButtonSize();
}

void TkxSkinLookAndFeelPainter::DrawFilterPanel(TgxCanvas* ACanvas, const TRect& R, bool ATransparent,
                                                TColor ABackgroundColor, TBitmap* ABackgroundBitmap) {
  // The panel element covers the whole area. Transparency, colour and bitmap matter only when it
  // is not bound, so a background set by the caller does not show through the skin's choice.
  if (!DrawSkinElement(GetSkinInfo()->FilterPanel, ACanvas, R))
    Inherited::DrawFilterPanel(ACanvas, R, ATransparent, ABackgroundColor, ABackgroundBitmap);
}

void TkxSkinLookAndFeelPainter::DrawFilterSmartTag(TgxCanvas* ACanvas, const TRect& R,
                                                   TgxFilterSmartTagState AState, bool AIsFilterActive) {
  // One element serves both cases of the filter: the table is indexed first by whether the filter
  // is active and then by the tag's state, and yields the element state to draw.
  if (!DrawSkinElement(GetSkinInfo()->SmartFilterButton, ACanvas, R,
                       FilterSmartTag::StatesMap[AIsFilterActive ? 1 : 0][AState]))
    Inherited::DrawFilterSmartTag(ACanvas, R, AState, AIsFilterActive);
}

TSize TkxSkinLookAndFeelPainter::FilterSmartTagSize() {
  TkxSkinElement* AElement = GetSkinInfo()->SmartFilterButton;
  // The minimum size goes through gxGetValueCurrentDPI before it is returned. The inherited size
  // is returned as the base class gives it.
  return AElement ? gxGetValueCurrentDPI(AElement->MinSize()->Size()) : Inherited::FilterSmartTagSize();
}

void TkxSkinLookAndFeelPainter::DrawFilterRowSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                       TColor ABackgroundColor) {
  // The separator is a bare header with its four borders in place, as no neighbours are declared.
  // The empty text keeps DrawContent from drawing letters on a skinned header.
  DrawHeader(ACanvas, R, R, TgxNeighbors(), gxBordersAll, gxbsNormal, taLeftJustify, vaTop, false, false,
             String(), nullptr, clNone, ABackgroundColor, nullptr);
  // Drawn after the header, because the lines replace the header's own edge on three sides. The
  // left side is not in the set and keeps the header's look.
  ACanvas->FrameRect(R, DefaultFixedSeparatorColor(), 1, TgxBorders{bTop, bRight, bBottom});
}

void TkxSkinLookAndFeelPainter::DrawGroupByBox(TgxCanvas* ACanvas, const TRect& R, bool ATransparent,
                                               TColor ABackgroundColor, TBitmap* ABackgroundBitmap) {
  // The same element supplies DefaultGroupByBoxTextColor, so the text over this box matches the
  // background drawn here.
  if (!DrawSkinElement(GetSkinInfo()->GridGroupByBox, ACanvas, R))
    Inherited::DrawGroupByBox(ACanvas, R, ATransparent, ABackgroundColor, ABackgroundBitmap);
}

Integer TkxSkinLookAndFeelPainter::GridBordersOverlapSize() {
  // Neighbouring grid borders overlap by the full border width, so that two adjoining borders show
  // as one.
  return BorderSize();
}

bool TkxSkinLookAndFeelPainter::GridDrawHeaderCellsFirst() {
  TkxSkinElement* AElement = GetSkinInfo()->Header;
  // The answer depends on the element's transparency. An opaque header hides what is below it and
  // may be drawn first; one with alpha lets the ground show through, so the ground has to be
  // painted before it.
  return AElement ? !AElement->IsAlphaUsed() : Inherited::GridDrawHeaderCellsFirst();
}

// ---------------------------------------------------------------------------------------------------
// Layout views and explorer-style views

void TkxSkinLookAndFeelPainter::LayoutViewDrawItem(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                                   TgxBorders ABorders) {
  TkxSkinElement* AElement = GetSkinInfo()->LayoutViewItem;
  if (!AElement) {
    Inherited::LayoutViewDrawItem(ACanvas, R, AState, ABorders);
    return;
  }
  if (AState != gxbsNormal) {
    // States other than normal draw the whole element and ignore ABorders, so a hot or selected
    // item has its full frame even where a normal one would show none.
    DrawSkinElement(AElement, ACanvas, R, ButtonStateToSkinState[AState]);
    return;
  }
  // A normal item shows only the borders asked for: the others lie outside the clip.
  if (ABorders.Empty()) return;
  // The unwanted sides move out by the margins of the picture, not by one pixel as in DrawHeader,
  // because a frame can be as wide as its margin. With a left margin of 3 and no left border the
  // element starts 3 pixels before R.
  const TRect AElementRect = gxRectExclude(R, AElement->Image()->Margins()->Margin(), ABorders);
  DrawInside(ACanvas, R, [&] { DrawSkinElement(AElement, ACanvas, AElementRect, esNormal); });
}

void TkxSkinLookAndFeelPainter::LayoutViewDrawRecordCaption(TgxCanvas* ACanvas, const TRect& R,
                                                            const TRect& ATextRect,
                                                            TgxGroupBoxCaptionPosition ACaptionPosition,
                                                            TgxButtonState AState) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* AElement = AInfo->LayoutViewRecordCaptionElements[ACaptionPosition];
  if (!AElement) {
    Inherited::LayoutViewDrawRecordCaption(ACanvas, R, ATextRect, ACaptionPosition, AState);
    return;
  }
  // The caption position selects both the element and the padding of its text, so the two always
  // belong to the same side. The state goes through a map of its own instead of the one used for
  // buttons.
  DrawGroupCaption(ACanvas, R, ATextRect, AElement,
                   AInfo->LayoutViewRecordCaptionTextPadding[ACaptionPosition],
                   LayoutViewRecordState[AState]);
}

void TkxSkinLookAndFeelPainter::LayoutViewDrawRecordContent(TgxCanvas* ACanvas, const TRect& R,
                                                            TgxGroupBoxCaptionPosition ACaptionPosition,
                                                            TgxButtonState AState, TgxBorders ABorders) {
  // The record body has one look per caption position. State and borders are passed just to the
  // Office 11 method, so a skinned body looks the same when it is hot or selected.
  if (!DrawSkinElement(GetSkinInfo()->LayoutViewRecordElements[ACaptionPosition], ACanvas, R))
    Inherited::LayoutViewDrawRecordContent(ACanvas, R, ACaptionPosition, AState, ABorders);
}

void TkxSkinLookAndFeelPainter::LayoutViewDrawRecordExpandButton(TgxCanvas* ACanvas, const TRect& R,
                                                                 TgxButtonState AState, bool AExpanded) {
  // Frame 0 is the expanded button and frame 1 the collapsed one. The explorer-style group button
  // further down uses the same order.
  if (!DrawSkinElement(GetSkinInfo()->LayoutViewRecordExpandButton, ACanvas, R,
                       ButtonStateToSkinState[AState], AExpanded ? 0 : 1))
    Inherited::LayoutViewDrawRecordExpandButton(ACanvas, R, AState, AExpanded);
}

TRect TkxSkinLookAndFeelPainter::LayoutViewGetPadding(TgxLayoutElement AElement) {
  TkxSkinRectProperty* AProperty = GetSkinInfo()->LayoutViewElementPadding[AElement];
  // Falls back when the property is not bound, not when it is zero: a skin can set a padding of 0
  // on purpose and it is kept. The properties are bound per layout element, so skin and Office 11
  // values can be mixed.
  return AProperty ? AProperty->Value()->Rect() : Inherited::LayoutViewGetPadding(AElement);
}

TRect TkxSkinLookAndFeelPainter::LayoutViewGetSpacing(TgxLayoutElement AElement) {
  TkxSkinRectProperty* AProperty = GetSkinInfo()->LayoutViewElementSpacing[AElement];
  // Spacing has its own set of bindings, apart from the padding, so a skin may define one without
  // the other.
  return AProperty ? AProperty->Value()->Rect() : Inherited::LayoutViewGetSpacing(AElement);
}

Integer
TkxSkinLookAndFeelPainter::LayoutViewRecordCaptionTailSize(TgxGroupBoxCaptionPosition ACaptionPosition) {
  TkxSkinIntegerProperty* AProperty = GetSkinInfo()->LayoutViewRecordCaptionTailSizes[ACaptionPosition];
  // A bound value of 0 is a real answer and gives a caption without a tail; only an unbound
  // property leads to the Office 11 size.
  return AProperty ? AProperty->Value() : Inherited::LayoutViewRecordCaptionTailSize(ACaptionPosition);
}

void TkxSkinLookAndFeelPainter::WinExplorerViewDrawGroup(TgxCanvas* ACanvas, const TRect& R,
                                                         TgxButtonState AState) {
  // The state picks the look of the group row here, and WinExplorerViewGroupTextColor has to be
  // asked with the same state to get a text colour that fits it.
  if (!DrawSkinElement(GetSkinInfo()->GridWinExplorerViewGroup, ACanvas, R, ButtonStateToSkinState[AState]))
    Inherited::WinExplorerViewDrawGroup(ACanvas, R, AState);
}

void TkxSkinLookAndFeelPainter::WinExplorerViewDrawGroupCaptionLine(TgxCanvas* ACanvas, const TRect& R) {
  // The line is drawn over the whole of R, so its thickness is the caller's choice;
  // WinExplorerViewGroupCaptionLineHeight gives the height that suits the element.
  if (!DrawSkinElement(GetSkinInfo()->GridWinExplorerViewGroupCaptionLine, ACanvas, R))
    Inherited::WinExplorerViewDrawGroupCaptionLine(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::WinExplorerViewDrawRecord(TgxCanvas* ACanvas, const TRect& R,
                                                          TgxButtonState AState) {
  if (!DrawSkinElement(GetSkinInfo()->GridWinExplorerViewRecord, ACanvas, R, ButtonStateToSkinState[AState]))
    Inherited::WinExplorerViewDrawRecord(ACanvas, R, AState);
}

void TkxSkinLookAndFeelPainter::WinExplorerViewDrawRecordExpandButton(TgxCanvas* ACanvas, const TRect& R,
                                                                      TgxButtonState AState, bool AExpanded) {
  if (!DrawSkinElement(GetSkinInfo()->GridWinExplorerViewGroupExpandButton, ACanvas, R,
                       ButtonStateToSkinState[AState], AExpanded ? 0 : 1))
    Inherited::WinExplorerViewDrawRecordExpandButton(ACanvas, R, AState, AExpanded);
}

Integer TkxSkinLookAndFeelPainter::WinExplorerViewGroupCaptionLineHeight() {
  TkxSkinElement* AElement = GetSkinInfo()->GridWinExplorerViewGroupCaptionLine;
  // The minimum height of the line element, read from the same binding that the drawing method
  // uses, so that the line is not squeezed or stretched in height.
  return AElement ? AElement->MinSize()->Height() : Inherited::WinExplorerViewGroupCaptionLineHeight();
}

TColor TkxSkinLookAndFeelPainter::WinExplorerViewGroupTextColor(TgxButtonState AState) {
  TkxSkinElement* AElement = GetSkinInfo()->GridWinExplorerViewGroup;
  if (!AElement) return Inherited::WinExplorerViewGroupTextColor(AState);
  // Two levels of fallback: without an element the Office 11 colour was already returned above;
  // with an element that sets no colour for this state the skin's content text colour is used.
  // That keeps the text matched to the skin rather than to Office 11.
  return TextColorOr(AElement, AState, DefaultContentTextColor());
}

TColor TkxSkinLookAndFeelPainter::WinExplorerViewRecordTextColor(TgxButtonState AState) {
  TkxSkinElement* AElement = GetSkinInfo()->GridWinExplorerViewRecord;
  if (!AElement) return Inherited::WinExplorerViewRecordTextColor(AState);
  // Records follow the same two levels as groups, with the record element as the source.
  return TextColorOr(AElement, AState, DefaultContentTextColor());
}

// ---------------------------------------------------------------------------------------------------
// Spreadsheet

void TkxSkinLookAndFeelPainter::DrawSpreadSheetGroupExpandButton(TgxCanvas* ACanvas, const TRect& R,
                                                                 TgxButtonState AState) {
  // The edit button element at index 0 also supplies the content offsets and the text colour of
  // this button, so the three methods agree on one element. DrawSchedulerNavigatorButton uses it
  // as well.
  if (!DrawSkinElement(GetSkinInfo()->EditButtonElements[0], ACanvas, R, ButtonStateToSkinState[AState]))
    Inherited::DrawSpreadSheetGroupExpandButton(ACanvas, R, AState);
}

void TkxSkinLookAndFeelPainter::DrawSpreadSheetGroupExpandButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                                      TgxButtonState AState, bool AExpanded,
                                                                      TCustomImageList* AImageList) {
  TkxSkinElement* AElement = GetSkinInfo()->NavigatorGlyphs;
  if (AElement)
    DrawSkinElement(AElement, ACanvas, gxRectCenter(R, NavigatorButtonGlyphSize()), esNormal,
                    AExpanded ? 8 : 6);
  else
    Inherited::DrawSpreadSheetGroupExpandButtonGlyph(ACanvas, R, AState, AExpanded, AImageList);
}

TRect TkxSkinLookAndFeelPainter::SpreadSheetGroupExpandButtonContentOffsets() {
  TkxSkinElement* AElement = GetSkinInfo()->EditButtonElements[0];
  // Tells how far the glyph has to stay from the edges of the button that
  // DrawSpreadSheetGroupExpandButton draws with the same element.
  return AElement ? ContentOffsetOf(AElement) : Inherited::SpreadSheetGroupExpandButtonContentOffsets();
}

TColor TkxSkinLookAndFeelPainter::SpreadSheetGroupExpandButtonTextColor(TgxButtonState AState) {
  TkxSkinElement* AElement = GetSkinInfo()->EditButtonElements[0];
  // No element and an element without a colour for the state both become clDefault, and one test
  // then sends both to the Office 11 colour.
  const TColor AColor = AElement ? AElement->GetTextColor(AState) : clDefault;
  return AColor == clDefault ? Inherited::SpreadSheetGroupExpandButtonTextColor(AState) : AColor;
}

// ---------------------------------------------------------------------------------------------------
// Scheduler

void TkxSkinLookAndFeelPainter::DrawSchedulerEventProgress(TgxCanvas* ACanvas, const TRect& ABounds,
                                                           const TRect& AProgress,
                                                           const TgxViewParams& AViewParams,
                                                           bool ATransparent) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* ABorder = AInfo->ProgressBarElements[0];
  TkxSkinElement* AChunk = AInfo->ProgressBarElements[2];
  // Border and chunk are needed together. If one of them is not bound the whole bar is drawn the
  // Office 11 way, so a skinned border is not combined with an Office 11 chunk or the reverse.
  if (!ABorder || !AChunk) {
    Inherited::DrawSchedulerEventProgress(ACanvas, ABounds, AProgress, AViewParams, ATransparent);
    return;
  }
  // The border goes first and the chunk over it. AProgress comes ready from the caller and is not
  // checked against ABounds here.
  DrawSkinElement(ABorder, ACanvas, ABounds);
  DrawSkinElement(AChunk, ACanvas, AProgress);
}

TRect TkxSkinLookAndFeelPainter::SchedulerEventProgressOffsets() {
  TkxSkinElement* AElement = GetSkinInfo()->ProgressBarElements[0];
  // The offsets are those of the border element at index 0, the distance that a chunk has to keep
  // from the edge of the bar.
  return AElement ? ContentOffsetOf(AElement) : Inherited::SchedulerEventProgressOffsets();
}

TColor TkxSkinLookAndFeelPainter::SchedulerNavigationButtonTextColor(bool AIsNextButton,
                                                                     TgxButtonState AState,
                                                                     TColor ADefaultColor) {
  TkxSkinElement* AElement = GetSkinInfo()->SchedulerNavigationButtons[AIsNextButton ? 1 : 0];
  if (!AElement) return Inherited::SchedulerNavigationButtonTextColor(AIsNextButton, AState, ADefaultColor);
  // When the element has no colour for the state, the caller's default is used and not a colour of
  // the skin, unlike the text of explorer-style groups.
  return TextColorOr(AElement, AState, ADefaultColor);
}

void TkxSkinLookAndFeelPainter::SchedulerNavigationButtonSizes(bool AIsNextButton, TRect& AMargins,
                                                               TSize& AArrowSize, bool& AHasTextArea) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* AButton = AInfo->SchedulerNavigationButtons[AIsNextButton ? 1 : 0];
  TkxSkinElement* AArrow = AInfo->SchedulerNavigationButtonsArrow[AIsNextButton ? 1 : 0];
  // The three results are filled either from the skin or by the inherited method, never partly
  // from each, so margins and arrow size belong to the same look.
  if (!AButton || !AArrow) {
    Inherited::SchedulerNavigationButtonSizes(AIsNextButton, AMargins, AArrowSize, AHasTextArea);
    return;
  }
  AMargins = ContentOffsetOf(AButton);
  AArrowSize = AArrow->MinSize()->Size();
  // There is room for text only if the button element has a picture to put it on. With an empty
  // picture the arrow stands alone.
  AHasTextArea = !AButton->Image()->Empty();
}

void TkxSkinLookAndFeelPainter::CalculateSchedulerNavigationButtonRects(bool AIsNextButton, bool ANoTextArea,
                                                                        const TSize& ATextSize,
                                                                        const TSize& ASecondTextSize,
                                                                        TRect& ABounds, TRect& ATextRect,
                                                                        TRect& AArrowRect) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* AButton = AInfo->SchedulerNavigationButtons[AIsNextButton ? 1 : 0];
  TkxSkinElement* AArrow = AInfo->SchedulerNavigationButtonsArrow[AIsNextButton ? 1 : 0];
  // The minimum size starts with the button and grows to the arrow, so the wider of the two
  // decides. A button 20 wide and an arrow 26 wide give 26. With neither element the size stays
  // zero and the bounds are left alone.
  TSize ASize = AButton ? AButton->MinSize()->Size() : TSize();
  if (AArrow) {
    const TSize AArrowSize = AArrow->MinSize()->Size();
    ASize = TSize(std::max(ASize.cx, AArrowSize.cx), std::max(ASize.cy, AArrowSize.cy));
  }
  // A button narrower than the minimum is widened and a wider one is not reduced. The next button
  // keeps its right edge and the previous one its left edge: with a minimum of 26, a next button
  // from 180 to 200 becomes 174 to 200, and a previous one from 0 to 20 becomes 0 to 26.
  if (ASize.cx > 0 && ABounds.Width() < ASize.cx) {
    if (AIsNextButton)
      ABounds.Left = ABounds.Right - ASize.cx;
    else
      ABounds.Right = ABounds.Left + ASize.cx;
  }
  // Called after the widening, because the text and arrow rectangles are laid out in ABounds. The
  // caller gets the changed bounds back through the reference.
  Inherited::CalculateSchedulerNavigationButtonRects(AIsNextButton, ANoTextArea, ATextSize, ASecondTextSize,
                                                     ABounds, ATextRect, AArrowRect);
}

void TkxSkinLookAndFeelPainter::DrawSchedulerNavigationButtonContent(TgxCanvas* ACanvas, const TRect& R,
                                                                     const TRect& AArrowRect,
                                                                     bool AIsNextButton,
                                                                     TgxButtonState AState) {
  TkxSkinLookAndFeelPainterInfo* AInfo = GetSkinInfo();
  TkxSkinElement* AButton = AInfo->SchedulerNavigationButtons[AIsNextButton ? 1 : 0];
  if (!AButton) {
    Inherited::DrawSchedulerNavigationButtonContent(ACanvas, R, AArrowRect, AIsNextButton, AState);
    return;
  }
  // The button's outer edge lies beyond R, so that its border there is clipped away.
  TRect AButtonRect = R;
  // The outer edge is the right one for the next button and the left one for the previous one. It
  // moves by a single pixel: for R from 180 to 200 the next button is drawn from 180 to 201 and
  // the last column is cut off.
  if (AIsNextButton)
    AButtonRect.Right++;
  else
    AButtonRect.Left--;
  DrawInside(ACanvas, R, [&] {
    DrawSkinElement(AButton, ACanvas, AButtonRect, ButtonStateToSkinState[AState]);
    // The arrow is drawn after the button so that it lies on top, and in the same state. Its
    // element is not tested beforehand, as DrawSkinElement does nothing for null; the button is
    // then shown without an arrow.
    DrawSkinElement(AInfo->SchedulerNavigationButtonsArrow[AIsNextButton ? 1 : 0], ACanvas, AArrowRect,
                    ButtonStateToSkinState[AState]);
  });
}

void TkxSkinLookAndFeelPainter::DrawSchedulerNavigatorButton(TgxCanvas* ACanvas, const TRect& R,
                                                             TgxButtonState AState) {
  // Uses the same element and the same state map as the spreadsheet's group button, so both change
  // together when the skin's edit button does.
  if (!DrawSkinElement(GetSkinInfo()->EditButtonElements[0], ACanvas, R, ButtonStateToSkinState[AState]))
    Inherited::DrawSchedulerNavigatorButton(ACanvas, R, AState);
}

void TkxSkinLookAndFeelPainter::DrawSchedulerGroup(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  TkxSkinElement* AElement = GetSkinInfo()->SchedulerGroup;
  if (!AElement) {
    Inherited::DrawSchedulerGroup(ACanvas, R, clDefault);
    return;
  }
  DrawSkinElement(AElement, ACanvas, R);
  // The element alone is enough when there is no real colour to add. clWindow counts as "no
  // colour" here although it is a colour, and an empty R would ask for a bitmap without pixels.
  if (!gxColorIsValid(AColor) || AColor == clWindow || R.IsEmpty()) return;
  // Frame 1 is the mask through which the group's colour tints the element.
  TOwned<TgxBitmap> AMask = MakeOwned<TgxBitmap>(R.Width(), R.Height());
  const TRect AMaskRect = AMask->ClientRect();
  // White is the ground of the mask: pixels that frame 1 does not cover keep it, and clWhite is
  // the colour handed to gxCreateRegionFromBitmap below. The fill has to precede the drawing.
  FillRectByColor(AMask->Canvas()->Handle(), AMaskRect, clWhite);
  AElement->Draw(AMask->Canvas()->Handle(), AMaskRect, 1, esNormal);
  // Reduces the mask to two colours after the drawing, so that blended shades along the edges of
  // the frame become one or the other before the region is built.
  AMask->SetMonochrome(true);
  const HRGN ARegion = gxCreateRegionFromBitmap(AMask.get(), clWhite);
  // Without a region there is nothing to fill, and the group stays as the element drew it.
  if (!ARegion) return;
  // The region is a GDI object owned by this method. Tying DeleteObject to the end of the scope
  // frees it after the fill, however the method is left; without it each drawn group would leak a
  // handle.
  auto AFreeRegion = Finally([ARegion] { DeleteObject(ARegion); });
  // The region was built in the bitmap's coordinates, which start at (0, 0). Moving it by R's
  // corner puts it over the element: with R at (40, 10) the mask pixel (3, 2) covers (43, 12) on
  // the canvas.
  OffsetRgn(ARegion, R.Left, R.Top);
  ACanvas->FillRegion(ARegion, AColor);
}

void TkxSkinLookAndFeelPainter::DrawSchedulerGroupSeparator(
    TgxCanvas* ACanvas, const TRect& R, TColor /*ABackgroundColor*/,
    const TgxDrawBackgroundEvent& /*AOnDrawBackground*/) {
  // The left and right lines are one pixel each, and the fill below is narrowed by one pixel on
  // both sides so that it leaves them visible. A separator 5 wide has 3 pixels of content colour
  // between its lines. Both colours come from this painter's own methods, which do their own
  // fallback.
  ACanvas->FrameRect(R, GetContainerBorderColor(false), 1, TgxBorders{bLeft, bRight});
  ACanvas->FillRect(gxRectInflate(R, -1, 0), DefaultContentColor());
}

void TkxSkinLookAndFeelPainter::DrawSchedulerMilestone(TgxCanvas* ACanvas, const TRect& R) {
  TkxSkinElement* AElement = GetSkinInfo()->SchedulerMilestone;
  if (AElement)
    DrawSkinElement(AElement, ACanvas,
                    gxRectCenter(R, gxRectSize(gxRectProportionalStretch(R, AElement->Size()))));
  else
    Inherited::DrawSchedulerMilestone(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawMonthHeader(TgxCanvas* ACanvas, const TRect& R, const String& AText,
                                                TgxNeighbors ANeighbors, const TgxViewParams& AViewParams,
                                                TgxArrowDirections AArrows, Integer ASideWidth,
                                                const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // The month header is a normal header with centred text in the caller's font and colours. The
  // borders are derived from the neighbours, so months side by side share their edges as columns
  // do.
  DrawHeader(ACanvas, R, R, ANeighbors, HeaderBorders(ANeighbors), gxbsNormal, taCenter, vaCenter, false,
             false, AText, AViewParams.Font, AViewParams.TextColor, AViewParams.Color, AOnDrawBackground);
  // The arrows lie over the header and must follow it. They take the date navigator's header text
  // colour, not the text colour of the view parameters.
  DrawMonthHeaderArrows(ACanvas, R, AArrows, ASideWidth, DefaultDateNavigatorHeaderTextColor(false));
}

// ---------------------------------------------------------------------------------------------------
// Date navigators and modern calendars

void TkxSkinLookAndFeelPainter::DrawDateNavigatorCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                                               TColor AColor) {
  // Frame 0 of the highlighted item marks a selected day and frame 1 the current day. AColor is
  // used by the Office 11 drawing alone.
  if (!DrawSkinElement(GetSkinInfo()->HighlightedItem, ACanvas, R))
    Inherited::DrawDateNavigatorCellSelection(ACanvas, R, AColor);
}

void TkxSkinLookAndFeelPainter::DrawDateNavigatorTodayCellSelection(TgxCanvas* ACanvas, const TRect& R) {
  if (!DrawSkinElement(GetSkinInfo()->HighlightedItem, ACanvas, R, esNormal, 1))
    Inherited::DrawDateNavigatorTodayCellSelection(ACanvas, R);
}

void TkxSkinLookAndFeelPainter::DrawDateNavigatorDateHeader(TgxCanvas* ACanvas, TRect& R) {
  // R is a reference, so the widening by one pixel at both ends also reaches the caller: a header
  // from 10 to 60 comes back as 9 to 61. Calling the method twice with the same variable widens it
  // twice.
  R = gxRectInflate(R, 1, 0);
  // With no neighbours and the full set of borders no side is pushed out of view. The text is
  // empty, so the caller has to draw the date over this background.
  DrawHeader(ACanvas, R, R, TgxNeighbors(), gxBordersAll, gxbsNormal, taCenter, vaCenter, false, false,
             String(), nullptr, clNone, clDefault, nullptr);
}

void TkxSkinLookAndFeelPainter::DrawCalendarDateCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                                              TgxCalendarElementStates AStates) {
  // The marked state is tested first: a day that is both marked and selected gets the today look
  // and not the selection. A day with neither state is left untouched.
  if (AStates.Contains(cesMarked))
    DrawDateNavigatorTodayCellSelection(ACanvas, R);
  else if (AStates.Contains(cesSelected))
    DrawDateNavigatorCellSelection(ACanvas, R, DefaultDateNavigatorSelectionColor());
}

void TkxSkinLookAndFeelPainter::DrawModernCalendarArrow(TgxCanvas* ACanvas, const TRect& R,
                                                        TgxArrowDirection ADirection,
                                                        TgxCalendarElementState AState) {
  // Only the left and right arrows have frames.
  const bool AHasFrame = ADirection == adLeft || ADirection == adRight;
  // For the up and down arrows the first operand ends the test, so the skin is not asked and
  // Inherited draws them. For the other two the index is 0 for left and 1 for right, which
  // AImageIndex turns into the frame.
  if (!AHasFrame || !DrawSkinElement(GetSkinInfo()->CalendarNavigationButton, ACanvas, R,
                                     ModernCalendarArrow::ElementStateToSkinElementState[AState],
                                     ModernCalendarArrow::AImageIndex[ADirection == adRight ? 1 : 0]))
    Inherited::DrawModernCalendarArrow(ACanvas, R, ADirection, AState);
}

void TkxSkinLookAndFeelPainter::DrawModernCalendarDateCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                                                    TgxCalendarElementStates AStates) {
  // Draws for any set of states, even an empty one, so the caller decides whether a cell needs a
  // highlight. Marked picks frame 1; otherwise frame 0 is used.
  if (!DrawSkinElement(GetSkinInfo()->HighlightedItem, ACanvas, R, esNormal,
                       AStates.Contains(cesMarked) ? 1 : 0)) {
    Inherited::DrawModernCalendarDateCellSelection(ACanvas, R, AStates);
    return;
  }
  // The focus rectangle is added over the skinned highlight only. The inherited path returns
  // before this line and gets the states itself, so the rectangle is not drawn a second time,
  // which would erase it if it is drawn by inversion.
  if (AStates.Contains(cesFocused)) ACanvas->DrawFocusRect(R);
}

void TkxSkinLookAndFeelPainter::DrawModernCalendarDateHeaderSelection(TgxCanvas* ACanvas, const TRect& R,
                                                                      TgxCalendarElementStates AStates) {
  // The date header behaves like the other header, including the rule that it shows nothing unless
  // it is hot or pressed.
  DrawModernCalendarHeaderSelection(ACanvas, R, AStates);
}

void TkxSkinLookAndFeelPainter::DrawModernCalendarHeaderSelection(TgxCanvas* ACanvas, const TRect& R,
                                                                  TgxCalendarElementStates AStates) {
  // Leaves before the skin or the Office 11 painter is asked, so a header at rest keeps its plain
  // background. Hot and pressed share one look here; GetModernCalendarHeaderTextColor tells them
  // apart by the text colour.
  if (!AStates.Contains(cesHot) && !AStates.Contains(cesPressed)) return;
  if (!DrawSkinElement(GetSkinInfo()->HighlightedItem, ACanvas, R))
    Inherited::DrawModernCalendarHeaderSelection(ACanvas, R, AStates);
}

TColor TkxSkinLookAndFeelPainter::GetModernCalendarCellTextColor(TgxCalendarElementStates AStates) {
  // Disabled is tested first and wins over the rest: a day that is disabled and selected still
  // gets the inactive colour.
  if (AStates.Contains(cesDisabled)) return DefaultDateNavigatorInactiveTextColor();
  // Follows the highlight that is drawn: a selected day that is also marked gets the today frame
  // instead of the selection, so it keeps the normal text colour. A pressed day gets the selection
  // text colour even when it is marked.
  if (AStates.Contains(cesPressed) || (AStates.Contains(cesSelected) && !AStates.Contains(cesMarked)))
    return DefaultDateNavigatorSelectionTextColor();
  return DefaultDateNavigatorTextColor();
}

TColor TkxSkinLookAndFeelPainter::GetModernCalendarDateHeaderTextColor(TgxCalendarElementStates AStates) {
  // Just the pressed state changes the text. A hot header has the highlight behind it but keeps
  // the normal day colour.
  return AStates.Contains(cesPressed) ? DefaultDateNavigatorSelectionTextColor()
                                      : DefaultDateNavigatorTextColor();
}

TColor TkxSkinLookAndFeelPainter::GetModernCalendarHeaderTextColor(TgxCalendarElementStates AStates) {
  // Makes the same choice as the date header, so both headers react alike to a press.
  return AStates.Contains(cesPressed) ? DefaultDateNavigatorSelectionTextColor()
                                      : DefaultDateNavigatorTextColor();
}

TRect TkxSkinLookAndFeelPainter::GetModernCalendarHeaderTextOffsets() {
  TkxSkinElement* AElement = GetSkinInfo()->HighlightedItem;
  if (!AElement) return Inherited::GetModernCalendarHeaderTextOffsets();
  // Adds fixed room around the text to the highlight's own offsets, 4 at the left and right and 2
  // at the top and bottom. Offsets of 1 on each side become (5, 3, 5, 3). The inherited offsets
  // are returned above without this addition.
  const TRect AOffsets = ContentOffsetOf(AElement);
  return TRect(AOffsets.Left + 4, AOffsets.Top + 2, AOffsets.Right + 4, AOffsets.Bottom + 2);
}
