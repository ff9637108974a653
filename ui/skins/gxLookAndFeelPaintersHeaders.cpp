// The painter base: header cells and sections, sorting marks, footers, row indicators, filter and find
// elements, and the elements of grid, layout, explorer and spreadsheet views.
#include "ui/skins/gxLookAndFeelPainters.h"

// Mixed group: content, identity and a few elements of other families

void TgxCustomLookAndFeelPainter::DrawFilterSmartTagGlyph(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                          TgxFilterSmartTagState /*AState*/,
                                                          bool /*AIsFilterActive*/) {}
TRect TgxCustomLookAndFeelPainter::FooterCellContentBounds(const TRect& /*R*/) {
  return TRect();
}
TRect TgxCustomLookAndFeelPainter::FooterCellTextAreaBounds(const TRect& /*R*/) {
  return TRect();
}
TColor TgxCustomLookAndFeelPainter::GetFilterSmartTagColor(TgxFilterSmartTagState /*AState*/,
                                                           bool /*AIsFilterActive*/) {
  return clDefault;
}

// Headers and sorting marks

void TgxCustomLookAndFeelPainter::DrawHeader(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, const TRect& /*ATextAreaBounds*/, TgxNeighbors /*ANeighbors*/,
    TgxBorders /*ABorders*/, TgxButtonState /*AState*/, TAlignment /*AAlignmentHorz*/,
    TgxAlignmentVert /*AAlignmentVert*/, bool /*AMultiLine*/, bool /*AShowEndEllipsis*/,
    const String& /*AText*/, TFont* /*AFont*/, TColor /*ATextColor*/, TColor /*ABkColor*/,
    const TgxDrawBackgroundEvent& /*AOnDrawBackground*/, bool /*AIsLast*/, bool /*AIsGroup*/) {}
void TgxCustomLookAndFeelPainter::DrawHeaderEx(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                               const TRect& /*ATextAreaBounds*/, TgxNeighbors /*ANeighbors*/,
                                               TgxBorders /*ABorders*/, TgxButtonState /*AState*/,
                                               TAlignment /*AAlignmentHorz*/,
                                               TgxAlignmentVert /*AAlignmentVert*/, bool /*AMultiLine*/,
                                               bool /*AShowEndEllipsis*/, const String& /*AText*/,
                                               TFont* /*AFont*/, TColor /*ATextColor*/, TColor /*ABkColor*/,
                                               const TgxDrawBackgroundEvent& /*AOnDrawBackground*/) {}
void TgxCustomLookAndFeelPainter::DrawHeaderBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   TgxNeighbors /*ANeighbors*/, TgxBorders /*ABorders*/) {}
void TgxCustomLookAndFeelPainter::DrawHeaderPressed(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawHeaderControlSection(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, const TRect& /*ATextAreaBounds*/, TgxNeighbors /*ANeighbors*/,
    TgxBorders /*ABorders*/, TgxButtonState /*AState*/, TAlignment /*AAlignmentHorz*/,
    TgxAlignmentVert /*AAlignmentVert*/, bool /*AMultiLine*/, bool /*AShowEndEllipsis*/,
    const String& /*AText*/, TFont* /*AFont*/, TColor /*ATextColor*/, TColor /*ABkColor*/) {}
void TgxCustomLookAndFeelPainter::DrawHeaderControlSectionBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                 TgxBorders /*ABorders*/,
                                                                 TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawHeaderControlSectionContent(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, const TRect& /*ATextAreaBounds*/, TgxButtonState /*AState*/,
    TAlignment /*AAlignmentHorz*/, TgxAlignmentVert /*AAlignmentVert*/, bool /*AMultiLine*/,
    bool /*AShowEndEllipsis*/, const String& /*AText*/, TFont* /*AFont*/, TColor /*ATextColor*/,
    TColor /*ABkColor*/) {}
void TgxCustomLookAndFeelPainter::DrawHeaderControlSectionText(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TgxButtonState /*AState*/, TAlignment /*AAlignmentHorz*/,
    TgxAlignmentVert /*AAlignmentVert*/, bool /*AMultiLine*/, bool /*AShowEndEllipsis*/,
    const String& /*AText*/, TFont* /*AFont*/, TColor /*ATextColor*/) {}
void TgxCustomLookAndFeelPainter::DrawHeaderSeparator(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      Integer /*AIndentSize*/, TColor /*AColor*/,
                                                      const TgxViewParams& /*AViewParams*/) {}
void TgxCustomLookAndFeelPainter::DrawSortingMark(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  bool /*AAscendingSorting*/) {}
void TgxCustomLookAndFeelPainter::DrawSummarySortingMark(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                         bool /*AAscendingSorting*/) {}
void TgxCustomLookAndFeelPainter::DrawSummaryValueSortingMark(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                              bool /*AAscendingSorting*/) {}
TgxBorders TgxCustomLookAndFeelPainter::HeaderBorders(TgxNeighbors /*ANeighbors*/) {
  return TgxBorders();
}
Integer TgxCustomLookAndFeelPainter::HeaderBorderSize() {
  return 0;
}
TRect TgxCustomLookAndFeelPainter::HeaderBounds(const TRect& /*R*/, TgxNeighbors /*ANeighbors*/,
                                                TgxBorders /*ABorders*/) {
  return TRect();
}
TRect TgxCustomLookAndFeelPainter::HeaderContentBounds(const TRect& /*R*/, TgxBorders /*ABorders*/) {
  return TRect();
}
bool TgxCustomLookAndFeelPainter::HeaderDrawCellsFirst() {
  return false;
}
Integer TgxCustomLookAndFeelPainter::HeaderHeight(Integer /*AFontHeight*/) {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::HeaderControlSectionBorderSize(TgxButtonState /*AState*/) {
  return 0;
}
TRect TgxCustomLookAndFeelPainter::HeaderControlSectionTextAreaBounds(const TRect& /*R*/,
                                                                      TgxButtonState /*AState*/) {
  return TRect();
}
TRect TgxCustomLookAndFeelPainter::HeaderControlSectionContentBounds(const TRect& /*R*/,
                                                                     TgxButtonState /*AState*/) {
  return TRect();
}
Integer TgxCustomLookAndFeelPainter::HeaderWidth(TgxCanvas* /*ACanvas*/, TgxBorders /*ABorders*/,
                                                 const String& /*AText*/, TFont* /*AFont*/) {
  return 0;
}
bool TgxCustomLookAndFeelPainter::IsHeaderHotTrack() {
  return false;
}
TPoint TgxCustomLookAndFeelPainter::SortingMarkAreaSize() {
  return TPoint();
}
TPoint TgxCustomLookAndFeelPainter::SortingMarkSize() {
  return TPoint();
}
TPoint TgxCustomLookAndFeelPainter::SummarySortingMarkSize() {
  return TPoint();
}
TPoint TgxCustomLookAndFeelPainter::SummaryValueSortingMarkSize() {
  return TPoint();
}

// Grid, layout, explorer views

void TgxCustomLookAndFeelPainter::DrawFilterRowSeparator(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                         TColor /*ABackgroundColor*/) {}
void TgxCustomLookAndFeelPainter::DrawGroupByBox(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                 bool /*ATransparent*/, TColor /*ABackgroundColor*/,
                                                 TBitmap* /*ABackgroundBitmap*/) {}
Integer TgxCustomLookAndFeelPainter::GridBordersOverlapSize() {
  return 0;
}
TColor TgxCustomLookAndFeelPainter::GridGroupRowStyleOffice11ContentColor(bool /*AHasData*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::GridGroupRowStyleOffice11SeparatorColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::GridGroupRowStyleOffice11TextColor() {
  return clDefault;
}
bool TgxCustomLookAndFeelPainter::GridDrawHeaderCellsFirst() {
  return false;
}
TColor TgxCustomLookAndFeelPainter::PivotGridHeadersAreaColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::PivotGridHeadersAreaTextColor() {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawImageZoomInButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawImageZoomOutButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                         TgxButtonState /*AState*/) {}
TSize TgxCustomLookAndFeelPainter::GetImageZoomInButtonSize() {
  return TSize();
}
TSize TgxCustomLookAndFeelPainter::GetImageZoomOutButtonSize() {
  return TSize();
}
void TgxCustomLookAndFeelPainter::LayoutViewDrawItem(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                     TgxButtonState /*AState*/, TgxBorders /*ABorders*/) {}
void TgxCustomLookAndFeelPainter::LayoutViewDrawRecordCaption(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                              const TRect& /*ATextRect*/,
                                                              TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                              TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::LayoutViewDrawRecordBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                             TgxButtonState /*AState*/,
                                                             TgxBorders /*ABorders*/) {}
void TgxCustomLookAndFeelPainter::LayoutViewDrawRecordContent(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                              TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                              TgxButtonState /*AState*/,
                                                              TgxBorders /*ABorders*/) {}
void TgxCustomLookAndFeelPainter::LayoutViewDrawRecordExpandButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                   TgxButtonState /*AState*/,
                                                                   bool /*AExpanded*/) {}
TRect TgxCustomLookAndFeelPainter::LayoutViewGetPadding(TgxLayoutElement /*AElement*/) {
  return TRect();
}
TRect TgxCustomLookAndFeelPainter::LayoutViewGetSpacing(TgxLayoutElement /*AElement*/) {
  return TRect();
}
Integer TgxCustomLookAndFeelPainter::LayoutViewRecordCaptionTailSize(
    TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return 0;
}
void TgxCustomLookAndFeelPainter::WinExplorerViewDrawGroup(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                           TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::WinExplorerViewDrawGroupCaptionLine(TgxCanvas* /*ACanvas*/,
                                                                      const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::WinExplorerViewDrawRecord(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                            TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::WinExplorerViewDrawRecordExpandButton(TgxCanvas* /*ACanvas*/,
                                                                        const TRect& /*R*/,
                                                                        TgxButtonState /*AState*/,
                                                                        bool /*AExpanded*/) {}
Integer TgxCustomLookAndFeelPainter::WinExplorerViewExpandButtonSize() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::WinExplorerViewGroupCaptionLineHeight() {
  return 0;
}
TColor TgxCustomLookAndFeelPainter::WinExplorerViewGroupTextColor(TgxButtonState /*AState*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::WinExplorerViewRecordTextColor(TgxButtonState /*AState*/) {
  return clDefault;
}

// Footers, filter and find panels

Integer TgxCustomLookAndFeelPainter::ChartToolBoxDataLevelInfoBorderSize() {
  return 0;
}
TgxBorders TgxCustomLookAndFeelPainter::FooterBorders() {
  return TgxBorders();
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
  return false;
}
TColor TgxCustomLookAndFeelPainter::FooterSeparatorColor() {
  return clDefault;
}
Integer TgxCustomLookAndFeelPainter::FooterSeparatorSize() {
  return 0;
}
void TgxCustomLookAndFeelPainter::DrawFooterCell(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                 TAlignment /*AAlignmentHorz*/,
                                                 TgxAlignmentVert /*AAlignmentVert*/, bool /*AMultiLine*/,
                                                 const String& /*AText*/, TFont* /*AFont*/,
                                                 TColor /*ATextColor*/, TColor /*ABkColor*/,
                                                 const TgxDrawBackgroundEvent& /*AOnDrawBackground*/) {}
void TgxCustomLookAndFeelPainter::DrawFooterCellContent(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TAlignment /*AAlignmentHorz*/,
    TgxAlignmentVert /*AAlignmentVert*/, bool /*AMultiLine*/, const String& /*AText*/, TFont* /*AFont*/,
    TColor /*ATextColor*/, TColor /*ABkColor*/, const TgxDrawBackgroundEvent& /*AOnDrawBackground*/) {}
void TgxCustomLookAndFeelPainter::DrawFooterBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawFooterBorderEx(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                     TgxBorders /*ABorders*/) {}
void TgxCustomLookAndFeelPainter::DrawFooterCellBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawFooterContent(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                    const TgxViewParams& /*AViewParams*/) {}
void TgxCustomLookAndFeelPainter::DrawFooterSeparator(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawFilterActivateButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                           TgxButtonState /*AState*/, bool /*AChecked*/) {}
void TgxCustomLookAndFeelPainter::DrawFilterCloseButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawFilterDropDownButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                           TgxButtonState /*AState*/,
                                                           bool /*AIsFilterActive*/) {}
void TgxCustomLookAndFeelPainter::DrawFilterPanel(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  bool /*ATransparent*/, TColor /*ABackgroundColor*/,
                                                  TBitmap* /*ABackgroundBitmap*/) {}
void TgxCustomLookAndFeelPainter::DrawFilterSmartTag(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                     TgxFilterSmartTagState /*AState*/,
                                                     bool /*AIsFilterActive*/) {}
TPoint TgxCustomLookAndFeelPainter::FilterActivateButtonSize() {
  return TPoint();
}
TPoint TgxCustomLookAndFeelPainter::FilterCloseButtonSize() {
  return TPoint();
}
TPoint TgxCustomLookAndFeelPainter::FilterDropDownButtonSize() {
  return TPoint();
}
TSize TgxCustomLookAndFeelPainter::FilterSmartTagSize() {
  return TSize();
}
void TgxCustomLookAndFeelPainter::DrawFindPanel(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                bool /*ATransparent*/, TColor /*ABackgroundColor*/,
                                                TBitmap* /*ABackgroundBitmap*/) {}
void TgxCustomLookAndFeelPainter::DrawFindPanelBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      TgxBorders /*ABorders*/) {}

// Row indicator

void TgxCustomLookAndFeelPainter::DrawIndicatorCustomizationMark(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                 TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawIndicatorImage(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                     TgxIndicatorKind /*AKind*/) {}
void TgxCustomLookAndFeelPainter::DrawIndicatorItem(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                    TgxIndicatorKind /*AKind*/, TColor /*AColor*/,
                                                    const TgxDrawBackgroundEvent& /*AOnDrawBackground*/) {}
void TgxCustomLookAndFeelPainter::DrawIndicatorItemEx(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      TgxIndicatorKind /*AKind*/, TColor /*AColor*/,
                                                      const TgxDrawBackgroundEvent& /*AOnDrawBackground*/) {}
bool TgxCustomLookAndFeelPainter::IndicatorDrawItemsFirst() {
  return false;
}

// Spreadsheet

void TgxCustomLookAndFeelPainter::DrawSpreadSheetGroupExpandButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                   TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawSpreadSheetGroupExpandButtonGlyph(TgxCanvas* /*ACanvas*/,
                                                                        const TRect& /*R*/,
                                                                        TgxButtonState /*AState*/,
                                                                        bool /*AExpanded*/,
                                                                        TCustomImageList* /*AImageList*/) {}
void TgxCustomLookAndFeelPainter::DrawSpreadSheetHeader(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, const TRect& /*ATextAreaBounds*/, TgxNeighbors /*ANeighbors*/,
    TgxBorders /*ABorders*/, TgxButtonState /*AState*/, TAlignment /*AAlignmentHorz*/,
    TgxAlignmentVert /*AAlignmentVert*/, bool /*AMultiLine*/, bool /*AShowEndEllipsis*/,
    const String& /*AText*/, TFont* /*AFont*/, TColor /*ATextColor*/, TColor /*ABkColor*/,
    const TgxDrawBackgroundEvent& /*AOnDrawBackground*/, bool /*AIsLast*/, bool /*AIsGroup*/) {}
TColor TgxCustomLookAndFeelPainter::SpreadSheetContentColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::SpreadSheetContentTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::SpreadSheetFrozenPaneSeparatorColor() {
  return clDefault;
}
TRect TgxCustomLookAndFeelPainter::SpreadSheetGroupExpandButtonContentOffsets() {
  return TRect();
}
TSize TgxCustomLookAndFeelPainter::SpreadSheetGroupExpandButtonGlyphSize() {
  return TSize();
}
TColor TgxCustomLookAndFeelPainter::SpreadSheetGroupExpandButtonTextColor(TgxButtonState /*AState*/) {
  return clDefault;
}
TSize TgxCustomLookAndFeelPainter::SpreadSheetGroupLevelMarkSize() {
  return TSize();
}
TColor TgxCustomLookAndFeelPainter::SpreadSheetGroupLineColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::SpreadSheetSelectionColor() {
  return clDefault;
}
