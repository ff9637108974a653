// The painter base: window content and popup borders, hints and screen tips, tabs, progress bars, group
// boxes and panels, track bars, splitters, layout-control and scroll-box backgrounds.
#include "ui/skins/gxLookAndFeelPainters.h"

// Windows, popups, hints and screen tips

TColor TgxCustomLookAndFeelPainter::GetWindowContentTextColor() {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawWindowContent(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawEditPopupWindowBorder(TgxCanvas* /*ACanvas*/, TRect& /*R*/,
                                                            TgxEditPopupBorderStyle /*ABorderStyle*/,
                                                            bool /*AClientEdge*/) {}
Integer TgxCustomLookAndFeelPainter::GetEditPopupWindowBorderWidth(TgxEditPopupBorderStyle /*AStyle*/) {
  return 0;
}
Integer TgxCustomLookAndFeelPainter::GetEditPopupWindowClientEdgeWidth(TgxEditPopupBorderStyle /*AStyle*/) {
  return 0;
}
TgxPopupBorderStyle TgxCustomLookAndFeelPainter::PopupBorderStyle() {
  return pbsNone;
}
TColor TgxCustomLookAndFeelPainter::GetHintBorderColor() {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawHintBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                     TColor /*AColor*/) {}
TColor TgxCustomLookAndFeelPainter::ScreenTipGetDescriptionTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::ScreenTipGetTitleTextColor() {
  return clDefault;
}
Integer TgxCustomLookAndFeelPainter::ScreenTipGetFooterLineSize() {
  return 0;
}
void TgxCustomLookAndFeelPainter::ScreenTipDrawBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::ScreenTipDrawFooterLine(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}

// Tabs

void TgxCustomLookAndFeelPainter::DrawTab(TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TgxBorders /*ABorders*/,
                                          const String& /*AText*/, TgxButtonState /*AState*/,
                                          bool /*AVertical*/, TFont* /*AFont*/, TColor /*ATextColor*/,
                                          TColor /*ABkColor*/, bool /*AShowPrefix*/) {}
void TgxCustomLookAndFeelPainter::DrawTabBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                TgxBorder /*ABorder*/, TgxBorders /*ABorders*/,
                                                bool /*AVertical*/) {}
void TgxCustomLookAndFeelPainter::DrawTabsRoot(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                               TgxBorders /*ABorders*/, bool /*AVertical*/) {}
bool TgxCustomLookAndFeelPainter::IsDrawTabImplemented(bool /*AVertical*/) {
  return false;
}
bool TgxCustomLookAndFeelPainter::IsTabHotTrack(bool /*AVertical*/) {
  return false;
}
Integer TgxCustomLookAndFeelPainter::TabBorderSize(bool /*AVertical*/) {
  return 0;
}

// Progress bar

void TgxCustomLookAndFeelPainter::DrawProgressBarBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                        bool /*AVertical*/) {}
void TgxCustomLookAndFeelPainter::DrawProgressBarChunk(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                       bool /*AVertical*/) {}
void TgxCustomLookAndFeelPainter::DrawProgressBarText(TgxCanvas* /*ACanvas*/, bool /*AVertical*/,
                                                      bool /*ATextColorAssigned*/, const String& /*AText*/,
                                                      const TRect& /*ATextRect*/,
                                                      const TRect& /*AProgressBarRect*/,
                                                      const TRect& /*AProgressChunkRect*/,
                                                      TColor /*ATextColor*/) {}
TRect TgxCustomLookAndFeelPainter::ProgressBarBorderSize(bool /*AVertical*/) {
  return TRect();
}
TColor TgxCustomLookAndFeelPainter::ProgressBarTextColor() {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::ProgressBarTextColorEx(bool /*AIsFilledArea*/) {
  return clDefault;
}

// Group box

void TgxCustomLookAndFeelPainter::DrawGroupBoxBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                         const TRect& /*AContentRect*/) {}
void TgxCustomLookAndFeelPainter::DrawGroupBoxCaption(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      const TRect& /*ATextRect*/,
                                                      TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {}
void TgxCustomLookAndFeelPainter::DrawGroupBoxContent(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                      TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                      TgxBorders /*ABorders*/) {}
void TgxCustomLookAndFeelPainter::DrawGroupBoxExpandButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                           TgxButtonState /*AState*/, bool /*AExpanded*/,
                                                           TgxRotationAngle /*ARotationAngle*/) {}
void TgxCustomLookAndFeelPainter::DrawGroupBoxButton(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                     TgxButtonState /*AState*/) {}
void TgxCustomLookAndFeelPainter::DrawGroupBoxExpandGlyph(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                          TgxButtonState /*AState*/, bool /*AExpanded*/) {}
void TgxCustomLookAndFeelPainter::DrawGroupBoxFrame(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                    bool /*AEnabled*/,
                                                    TgxGroupBoxCaptionPosition /*ACaptionPosition*/,
                                                    TgxBorders /*ABorders*/) {}
TRect TgxCustomLookAndFeelPainter::GroupBoxBorderSize(bool /*ACaption*/,
                                                      TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return TRect();
}
Integer
TgxCustomLookAndFeelPainter::GroupBoxCaptionTailSize(TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return 0;
}
TColor TgxCustomLookAndFeelPainter::GroupBoxTextColor(bool /*AEnabled*/,
                                                      TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return clDefault;
}
bool TgxCustomLookAndFeelPainter::IsGroupBoxCaptionTextDrawnOverBorder(
    TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return false;
}
bool TgxCustomLookAndFeelPainter::IsGroupBoxTransparent(bool /*AIsCaption*/,
                                                        TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {
  return false;
}

// Panel

void TgxCustomLookAndFeelPainter::DrawPanelBackground(TgxCanvas* /*ACanvas*/, TWinControl* /*AControl*/,
                                                      const TRect& /*R*/, TColor /*AColorFrom*/,
                                                      TColor /*AColorTo*/) {}
void TgxCustomLookAndFeelPainter::DrawPanelBorders(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawPanelCaption(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   TgxGroupBoxCaptionPosition /*ACaptionPosition*/) {}
void TgxCustomLookAndFeelPainter::DrawPanelContent(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                   bool /*AHasBorder*/) {}
TRect TgxCustomLookAndFeelPainter::PanelBorderSize() {
  return TRect();
}
TColor TgxCustomLookAndFeelPainter::PanelTextColor() {
  return clDefault;
}

// Track bar and range track bar

void TgxCustomLookAndFeelPainter::CorrectThumbRect(TgxCanvas* /*ACanvas*/, TRect& /*R*/, bool /*AHorizontal*/,
                                                   TgxTrackBarTicksAlign /*ATicks*/) {}
void TgxCustomLookAndFeelPainter::DrawTrackBarTrack(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                    const TRect& /*ASelection*/, bool /*AShowSelection*/,
                                                    bool /*AEnabled*/, bool /*AHorizontal*/,
                                                    TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawTrackBarTrackBounds(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawTrackBarThumb(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                    TgxButtonState /*AState*/, bool /*AHorizontal*/,
                                                    TgxTrackBarTicksAlign /*ATicks*/, TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawTrackBarThumbBorderUpDown(
    TgxCanvas* /*ACanvas*/, const std::vector<TPoint>& /*ALightPolyLine*/,
    const std::vector<TPoint>& /*AShadowPolyLine*/, const std::vector<TPoint>& /*ADarkPolyLine*/) {}
void TgxCustomLookAndFeelPainter::DrawTrackBarThumbBorderBoth(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
TSize TgxCustomLookAndFeelPainter::TrackBarThumbSize(bool /*AHorizontal*/) {
  return TSize();
}
TColor TgxCustomLookAndFeelPainter::TrackBarTicksColor(bool /*AHorizontal*/) {
  return clDefault;
}
Integer TgxCustomLookAndFeelPainter::TrackBarTrackSize() {
  return 0;
}
TSize TgxCustomLookAndFeelPainter::RangeTrackBarLeftThumbSize(bool /*AHorizontal*/,
                                                              TgxTrackBarTicksAlign /*ATicks*/) {
  return TSize();
}
TSize TgxCustomLookAndFeelPainter::RangeTrackBarRightThumbSize(bool /*AHorizontal*/,
                                                               TgxTrackBarTicksAlign /*ATicks*/) {
  return TSize();
}
void TgxCustomLookAndFeelPainter::DrawRangeTrackBarLeftThumb(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                             TgxButtonState /*AState*/, bool /*AHorizontal*/,
                                                             TgxTrackBarTicksAlign /*ATicks*/,
                                                             TColor /*AColor*/) {}
void TgxCustomLookAndFeelPainter::DrawRangeTrackBarRightThumb(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                              TgxButtonState /*AState*/, bool /*AHorizontal*/,
                                                              TgxTrackBarTicksAlign /*ATicks*/,
                                                              TColor /*AColor*/) {}

// Splitter

TColor TgxCustomLookAndFeelPainter::GetSplitterInnerColor(bool /*AHighlighted*/) {
  return clDefault;
}
TColor TgxCustomLookAndFeelPainter::GetSplitterOuterColor(bool /*AHighlighted*/) {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawSplitter(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                               bool /*AHighlighted*/, bool /*AClicked*/,
                                               bool /*AHorizontal*/) {}
TSize TgxCustomLookAndFeelPainter::GetSplitterSize(bool /*AHorizontal*/) {
  return TSize();
}

// Layout control, scroll box, print preview, calculator, customization form, message box

TColor TgxCustomLookAndFeelPainter::LayoutControlEmptyAreaColor() {
  return clDefault;
}
void TgxCustomLookAndFeelPainter::DrawLayoutControlBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/) {}
void TgxCustomLookAndFeelPainter::DrawScrollBoxBackground(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                          TColor /*AColor*/) {}

// The rectangle a range track-bar thumb is drawn in.

TRect TgxCustomLookAndFeelPainter::GetRangeTrackBarThumbDrawRect(const TRect& /*R*/,
                                                                 TgxTrackBarTicksAlign /*ATicks*/,
                                                                 bool /*AHorizontal*/) {
  return TRect();
}
