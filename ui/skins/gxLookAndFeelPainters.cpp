#include "ui/skins/gxLookAndFeelPainters.h"

void TgxCustomLookAndFeelPainter::Destroy() {
  Inherited::Destroy();
}

// Identity and details

TkxSkinDetails* TgxCustomLookAndFeelPainter::CreateLookAndFeelPainterDetails() {
  return nullptr;
}
TkxSkinDetails* TgxCustomLookAndFeelPainter::GetLookAndFeelPainterDetails() {
  return nullptr;
}

// Mixed group: content, identity and a few elements of other families

TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorHeaderHighlightTextColor() {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                 bool /*ATransparent*/, TColor /*ABackgroundColor*/,
                                                 TBitmap* /*ABackgroundBitmap*/) {}
void TgxCustomLookAndFeelPainter::DrawButtonArrow(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawContent(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, const TRect& /*ATextAreaBounds*/, TgxButtonState /*AState*/,
    TAlignment /*AAlignmentHorz*/, TgxAlignmentVert /*AAlignmentVert*/, bool /*AMultiLine*/,
    bool /*AShowEndEllipsis*/, const String& /*AText*/, TFont* /*AFont*/, TColor /*ATextColor*/,
    TColor /*ABkColor*/, const TgxDrawBackgroundEvent& /*AOnDrawBackground*/, bool /*AIsFooter*/) {}
TRect TgxCustomLookAndFeelPainter::GetSeparatorBounds(const TRect& /*R*/, Integer /*AWidth*/,
                                                      bool /*AIsVertical*/) {
  return TRect();
}
bool TgxCustomLookAndFeelPainter::GetPainterData(TObject*& /*AData*/) {
  return false;
}
bool TgxCustomLookAndFeelPainter::GetPainterDetails(TkxSkinDetails*& /*ADetails*/) {
  return false;
}
bool TgxCustomLookAndFeelPainter::IsInternalPainter() {
  return false;
}
String TgxCustomLookAndFeelPainter::LookAndFeelName() {
  return String();
}
TgxLookAndFeelStyle TgxCustomLookAndFeelPainter::LookAndFeelStyle() {
  return lfsStandard;
}
bool TgxCustomLookAndFeelPainter::NeedRedrawOnResize() {
  return false;
}

// Default colours

TColor TgxCustomLookAndFeelPainter::DefaultContentColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultContentEvenColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultContentOddColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultContentTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultEditorBackgroundColor(bool /*AIsDisabled*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultEditorBackgroundColorEx(TgxEditStateColorKind /*AKind*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultEditorTextColor(bool /*AIsDisabled*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultEditorTextColorEx(TgxEditStateColorKind /*AKind*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultFilterBoxColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultFilterBoxTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultFixedSeparatorColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultFooterColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultFooterTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultGridDetailsSiteColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultGridLineColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultGroupByBoxColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultGroupByBoxTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultGroupColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultGroupTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultHeaderBackgroundColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultHeaderBackgroundTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultHeaderColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultHeaderTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultHyperlinkTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultInactiveColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultInactiveTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultPreviewTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultRecordSeparatorColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSizeGripAreaColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultTreeListGridLineColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultTreeListTreeLineColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridBandLineColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridCategoryColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridCategoryTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridHeaderColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridHeaderTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultVGridLineColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorContentColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorHeaderColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorHeaderTextColor(bool /*AIsHighlighted*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorHolydayTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorInactiveTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorSelectionColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorSelectionTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorSeparator1Color() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorSeparator2Color() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorTodayFrameColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultDateNavigatorTodayTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerBackgroundColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerBorderColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerContentColor(Integer /*AResourceIndex*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerControlColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerEventColor(bool /*AIsSelected*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerNavigatorColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerTimeRulerColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerTimeRulerTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerViewContentColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerViewSelectedTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerViewTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSchedulerYearViewUnusedContentColor(bool /*AIsSelected*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSelectionColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSelectionTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultSeparatorColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultTabColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultTabTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultTabsBackgroundColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultRootTabsBackgroundColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultTimeGridMajorScaleColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultTimeGridMajorScaleTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultTimeGridMinorScaleColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultTimeGridMinorScaleTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultTimeGridSelectionBarColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartDiagramValueBorderColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartDiagramValueCaptionTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartHistogramAxisColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartHistogramGridLineColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartHistogramPlotColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartPieDiagramSeriesSiteBorderColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartPieDiagramSeriesSiteCaptionColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartPieDiagramSeriesSiteCaptionTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartToolBoxDataLevelInfoBorderColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultChartToolBoxItemSeparatorColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultLayoutViewCaptionTextColor(
    TgxGroupBoxCaptionPosition /*ACaptionPosition*/, TgxButtonState /*AState*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultLayoutViewContentColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultLayoutViewContentTextColor(TgxButtonState /*AState*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultGridOptionsTreeViewCategoryColor(bool /*ASelected*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::DefaultGridOptionsTreeViewCategoryTextColor(bool /*ASelected*/) {
  return clDefault;
}

// Arrows, borders, separators

void TgxCustomLookAndFeelPainter::DrawArrow(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                            TgxArrowDirection /*AArrowDirection*/, TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawArrow(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                            TgxButtonState /*AState*/, TgxArrowDirection /*AArrowDirection*/,
                                            bool /*ADrawBorder*/) {}
void TgxCustomLookAndFeelPainter::DrawArrowBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawCollapseArrow(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                    TColor /*AColor*/, Integer /*ALineWidth*/) {}
void TgxCustomLookAndFeelPainter::DrawScrollBarArrow(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                     TgxButtonState /*AState*/,
                                                     TgxArrowDirection /*AArrowDirection*/) {}
Integer TgxCustomLookAndFeelPainter::BorderSize() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::SeparatorSize() {
  return 0;
}
void TgxCustomLookAndFeelPainter::DrawBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawContainerBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      TgxContainerBorderStyle /*AStyle*/, Integer /*AWidth*/,
                                                      TColor /*AColor*/, TgxBorders /*ABorders*/) {}
void TgxCustomLookAndFeelPainter::DoDrawSeparator(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  bool /*AIsVertical*/) {}

// The painters' images, each loaded from the program's resources on first use and kept.

TkxSmartImage* TgxCustomLookAndFeelPainter::GetBackButton() {
  return nullptr;
}
TkxSmartImage* TgxCustomLookAndFeelPainter::GetClockFace() {
  return nullptr;
}
TkxSmartImage* TgxCustomLookAndFeelPainter::GetClockGlass() {
  return nullptr;
}
TkxSmartImage* TgxCustomLookAndFeelPainter::GetFixedGroupIndicator() {
  return nullptr;
}
TkxSmartImage* TgxCustomLookAndFeelPainter::GetMapPushpin() {
  return nullptr;
}
TkxSmartImage* TgxCustomLookAndFeelPainter::GetNavigationBarCustomizationButton() {
  return nullptr;
}
TkxSmartImage* TgxCustomLookAndFeelPainter::GetRatingControlIndicator() {
  return nullptr;
}
TkxSmartImage* TgxCustomLookAndFeelPainter::GetSearchButtonGlyph() {
  return nullptr;
}

// The three points of an arrow centred in R; an arrow size of 0 is taken from R.

void TgxCustomLookAndFeelPainter::CalculateArrowPoints(const TRect& /*R*/, TgxArrowPoints& /*P*/,
                                                       TgxArrowDirection /*AArrowDirection*/,
                                                       bool /*AProportional*/, Integer /*AArrowSize*/) {}
TgxArrowDirection TgxCustomLookAndFeelPainter::GetArrowDirection(bool /*AHorizontal*/,
                                                                 TgxScrollBarPart /*APart*/) {
  return adUp;
}
void TgxCustomLookAndFeelPainter::DrawExpandButtonCross(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        bool /*AExpanded*/, TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawExpandMark(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                 TColor /*AColor*/, bool /*AExpanded*/) {}
void TgxCustomLookAndFeelPainter::DrawButtonCross(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  TColor /*AColor*/, TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawPin(TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TColor /*AColor*/,
                                          bool /*APinned*/) {}
void TgxCustomLookAndFeelPainter::DrawSeparator(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                bool /*AIsVertical*/) {}
void TgxCustomLookAndFeelPainter::DrawSortingArrow(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   TColor /*AColor1*/, TColor /*AColor2*/,
                                                   bool /*AAscendingSorting*/) {}
void TgxCustomLookAndFeelPainter::DrawSummarySortingArrow(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                          TColor /*AColor1*/, TColor /*AColor2*/,
                                                          bool /*AAscendingSorting*/) {}
void TgxCustomLookAndFeelPainter::DrawMonthHeaderArrows(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        TgxArrowDirections /*AArrows*/,
                                                        Integer /*ASideWidth*/, TColor /*AColor*/) {}

TkxSmartImage* TgxCustomLookAndFeelPainter::LoadedImage(TkxSmartImage*& /*AImage*/,
                                                        const char16_t* /*AResName*/) {
  return nullptr;
}
