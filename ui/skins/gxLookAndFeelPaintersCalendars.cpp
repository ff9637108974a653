// The painter base: date navigator, calendars and clocks, scheduler, map, gauge, rating control, wheel
// picker and navigation-bar elements.
#include "ui/skins/gxLookAndFeelPainters.h"

// Mixed group: content, identity and a few elements of other families

void TgxCustomLookAndFeelPainter::DrawSchedulerNavigationButtonContent(TgxCanvas* /*ACanvas*/,
                                                                       const TRect& /*R*/,
                                                                       const TRect& /*AArrowRect*/,
                                                                       bool /*AIsNextButton*/,
                                                                       TgxButtonState /*AState*/) {}

// Scheduler

void TgxCustomLookAndFeelPainter::CalculateSchedulerNavigationButtonRects(
    bool /*AIsNextButton*/, bool /*ANoTextArea*/, const TSize& /*ATextSize*/,
    const TSize& /*ASecondTextSize*/, TRect& /*ABounds*/, TRect& /*ATextRect*/, TRect& /*AArrowRect*/) {}
void TgxCustomLookAndFeelPainter::DrawMonthHeader(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                  const String& /*AText*/, TgxNeighbors /*ANeighbors*/,
                                                  const TgxViewParams& /*AViewParams*/,
                                                  TgxArrowDirections /*AArrows*/, Integer /*ASideWidth*/,
                                                  const TgxDrawBackgroundEvent& /*AOnDrawBackground*/) {}
void TgxCustomLookAndFeelPainter::DrawSchedulerBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawSchedulerEventProgress(TgxCanvas* /*ACanvas*/, const TRect& /*ABounds*/,
                                                             const TRect& /*AProgress*/,
                                                             const TgxViewParams& /*AViewParams*/,
                                                             bool /*ATransparent*/) {}
void TgxCustomLookAndFeelPainter::DrawSchedulerGroup(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                     TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawSchedulerGroupSeparator(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TColor /*ABackgroundColor*/,
    const TgxDrawBackgroundEvent& /*AOnDrawBackground*/) {}
void TgxCustomLookAndFeelPainter::DrawSchedulerMilestone(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawSchedulerNavigationButton(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, bool /*AIsNextButton*/, TgxButtonState /*AState*/,
    const String& /*AText*/, const TRect& /*ATextRect*/, const TRect& /*AArrowRect*/) {}
void TgxCustomLookAndFeelPainter::DrawSchedulerNavigationButtonArrow(TgxCanvas* /*ACanvas*/,
                                                                     const TRect& /*R*/,
                                                                     bool /*AIsNextButton*/,
                                                                     TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawSchedulerNavigatorButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                               TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawSchedulerSplitterBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                              const TgxViewParams& /*AViewParams*/,
                                                              bool /*AIsHorizontal*/) {}
TRect TgxCustomLookAndFeelPainter::SchedulerEventProgressOffsets() {
  return TRect();
}
TColor TgxCustomLookAndFeelPainter::SchedulerNavigationButtonTextColor(bool /*AIsNextButton*/,
                                                                       TgxButtonState /*AState*/,
                                                                       TColor /*ADefaultColor*/) {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::SchedulerNavigationButtonSizes(bool /*AIsNextButton*/, TRect& /*AMargins*/,
                                                                 TSize& /*AArrowSize*/,
                                                                 bool& /*AHasTextArea*/) {}

// Clock

TSize TgxCustomLookAndFeelPainter::ClockSize() {
  return TSize();
}
void TgxCustomLookAndFeelPainter::DrawClock(TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TDateTime /*ATime*/,
                                            TColor /*ABackgroundColor*/) {}

// Date navigator

void TgxCustomLookAndFeelPainter::DrawDateNavigatorCellSelection(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                 TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawDateNavigatorDateHeader(TgxCanvas* /*ACanvas*/, TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawDateNavigatorTodayCellSelection(TgxCanvas* /*ACanvas*/,
                                                                      const TRect& /*R*/) {}

// Gauge and map (map colours other than the background are ARGB values)

TColor TgxCustomLookAndFeelPainter::GaugeControlBackgroundColor() {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawGaugeControlBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                             bool /*ATransparent*/,
                                                             TColor /*ABackgroundColor*/) {}
TColor TgxCustomLookAndFeelPainter::MapControlBackgroundColor() {
  return clDefault;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlPanelBackColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlPanelHotTrackedTextColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlPanelPressedTextColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlPanelTextColor() {
  return 0;
}
TSize TgxCustomLookAndFeelPainter::MapControlGetMapPushpinSize() {
  return TSize();
}
TPoint TgxCustomLookAndFeelPainter::MapControlGetMapPushpinTextOrigin() {
  return TPoint();
}
TRect TgxCustomLookAndFeelPainter::MapControlMapCustomElementSelectionOffset() {
  return TRect();
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlMapCustomElementTextColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlMapCustomElementTextGlowColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlMapPushpinTextColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlMapPushpinTextGlowColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlSelectedRegionBackgroundColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlSelectedRegionBorderColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeBorderColor() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::MapControlShapeBorderWidth() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeHighlightedColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeBorderHighlightedColor() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::MapControlShapeBorderHighlightedWidth() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeSelectedColor() {
  return 0;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeBorderSelectedColor() {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::MapControlShapeBorderSelectedWidth() {
  return 0;
}
void TgxCustomLookAndFeelPainter::DrawMapCustomElementBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                 TkxMapControlElementState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawMapPushpin(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                 TkxMapControlElementState /*AState*/) {}

// Navigation bar

void TgxCustomLookAndFeelPainter::OfficeNavigationBarDrawCustomizationButton(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TgxCalendarElementState /*AState*/,
    TkxAlphaColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::OfficeNavigationBarDrawBackground(TgxCanvas* /*ACanvas*/,
                                                                    const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::OfficeNavigationBarDrawImageSelection(TgxCanvas* /*ACanvas*/,
                                                                        const TRect& /*R*/,
                                                                        TgxCalendarElementState /*AState*/) {}
void TgxCustomLookAndFeelPainter::OfficeNavigationBarButtonItemDrawBackground(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TgxCalendarElementState /*AState*/) {}
void TgxCustomLookAndFeelPainter::OfficeNavigationBarItemDrawBackground(TgxCanvas* /*ACanvas*/,
                                                                        const TRect& /*R*/,
                                                                        TgxCalendarElementState /*AState*/) {}
TRect TgxCustomLookAndFeelPainter::OfficeNavigationBarContentOffsets() {
  return TRect();
}
TSize TgxCustomLookAndFeelPainter::OfficeNavigationBarCustomizationButtonSize() {
  return TSize();
}
TRect TgxCustomLookAndFeelPainter::OfficeNavigationBarButtonItemContentOffsets() {
  return TRect();
}
Integer TgxCustomLookAndFeelPainter::OfficeNavigationBarButtonItemFontSize() {
  return 0;
}
TColor
TgxCustomLookAndFeelPainter::OfficeNavigationBarButtonItemTextColor(TgxCalendarElementState /*AState*/) {
  return clDefault;
}
TRect TgxCustomLookAndFeelPainter::OfficeNavigationBarItemContentOffsets() {
  return TRect();
}
Integer TgxCustomLookAndFeelPainter::OfficeNavigationBarItemFontSize() {
  return 0;
}
TColor TgxCustomLookAndFeelPainter::OfficeNavigationBarItemTextColor(TgxCalendarElementState /*AState*/) {
  return clDefault;
}

// Calendar and clock

void TgxCustomLookAndFeelPainter::DrawCalendarDateCellSelection(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                TgxCalendarElementStates /*AStates*/) {}
void TgxCustomLookAndFeelPainter::DrawModernCalendarArrow(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                          TgxArrowDirection /*ADirection*/,
                                                          TgxCalendarElementState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawModernCalendarClock(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                          TDateTime /*ATime*/, TColor /*ABackgroundColor*/) {}
void TgxCustomLookAndFeelPainter::DrawModernCalendarDateCellSelection(TgxCanvas* /*ACanvas*/,
                                                                      const TRect& /*R*/,
                                                                      TgxCalendarElementStates /*AStates*/) {}
void TgxCustomLookAndFeelPainter::DrawModernCalendarDateHeaderSelection(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TgxCalendarElementStates /*AStates*/) {}
void TgxCustomLookAndFeelPainter::DrawModernCalendarHeaderSelection(TgxCanvas* /*ACanvas*/,
                                                                    const TRect& /*R*/,
                                                                    TgxCalendarElementStates /*AStates*/) {}
TColor TgxCustomLookAndFeelPainter::GetModernCalendarCellTextColor(TgxCalendarElementStates /*AStates*/) {
  return clDefault;
}
TColor
TgxCustomLookAndFeelPainter::GetModernCalendarDateHeaderTextColor(TgxCalendarElementStates /*AStates*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::GetModernCalendarHeaderTextColor(TgxCalendarElementStates /*AStates*/) {
  return clDefault;
}
TRect TgxCustomLookAndFeelPainter::GetModernCalendarHeaderTextOffsets() {
  return TRect();
}
TColor TgxCustomLookAndFeelPainter::GetModernCalendarMarkedCellBorderColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::GetModernCalendarSelectedTextColor() {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawModernClockHands(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                       TDateTime /*ATime*/, TColor /*AColor*/) {}

// Rating control, fixed group indicator, wheel picker

void TgxCustomLookAndFeelPainter::DrawRatingControlIndicator(TgxCanvas* /*ACanvas*/,
                                                             TkxSmartImage* /*AImage*/, const TRect& /*R*/,
                                                             TkxRatingControlIndicatorState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawRatingControlIndicator(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                             TkxRatingControlIndicatorState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawRatingControlIndicatorPart(TgxCanvas* /*ACanvas*/,
                                                                 TkxSmartImage* /*AImage*/,
                                                                 const TRect& /*R*/,
                                                                 const TRect& /*APartRect*/,
                                                                 TkxRatingControlIndicatorState /*AState*/) {}
TSize TgxCustomLookAndFeelPainter::GetRatingControlIndicatorSize() {
  return TSize();
}
void TgxCustomLookAndFeelPainter::DrawFixedGroupIndicator(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
TSize TgxCustomLookAndFeelPainter::GetFixedGroupIndicatorSize() {
  return TSize();
}
TColor TgxCustomLookAndFeelPainter::GetWheelPickerFillItemColor(TgxButtonState /*AState*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::GetWheelPickerBorderItemColor(TgxButtonState /*AState*/) {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawWheelPickerItem(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawWheelPickerItemBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                                TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawWheelPickerItemBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                            TgxButtonState /*AState*/) {}
