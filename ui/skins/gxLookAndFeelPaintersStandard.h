// The Standard painter: the classic three-dimensional look. Raised buttons and headers, sunken borders and
// check boxes, and scroll bars whose arrow buttons come from the system's frame-control drawing, all in the
// system colours of button faces, highlights, light edges, shadows and dark shadows. The native painter
// derives from it and draws this way wherever visual styles are off.
#pragma once

#include "ui/skins/gxLookAndFeelPainters.h"

class TgxStandardLookAndFeelPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TgxStandardLookAndFeelPainter, TgxCustomLookAndFeelPainter)
 public:
  String LookAndFeelName() override;
  TgxLookAndFeelStyle LookAndFeelStyle() override;
  TColor DefaultSchedulerViewContentColor() override;
  Integer BorderSize() override;
  void DrawBorder(TgxCanvas* ACanvas, const TRect& R) override;
  Integer ButtonBorderSize(TgxButtonState AState) override;
  Integer ButtonTextOffset() override;
  Integer ButtonTextShift() override;
  void DrawButtonBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  bool IsButtonHotTrack() override;
  Integer ExpandButtonSize() override;
  void DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AColor) override;
  void DrawGroupExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                             TgxButtonState AState) override;
  void DrawHeaderBorder(TgxCanvas* ACanvas, const TRect& R, TgxNeighbors ANeighbors,
                        TgxBorders ABorders) override;
  void DrawHeaderControlSectionBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                      TgxButtonState AState) override;
  void DrawSortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) override;
  void DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) override;
  Integer HeaderBorderSize() override;
  Integer HeaderControlSectionBorderSize(TgxButtonState AState) override;
  TPoint SortingMarkSize() override;
  TPoint SummarySortingMarkSize() override;
  Integer FooterBorderSize() override;
  Integer FooterCellBorderSize() override;
  Integer FooterCellOffset() override;
  void DrawFooterBorder(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawFooterCellBorder(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                bool AIsFilterActive) override;
  void DrawFindPanelBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders) override;
  void DrawTabBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorder ABorder, TgxBorders ABorders,
                     bool AVertical) override;
  void DrawTabsRoot(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders, bool AVertical) override;
  Integer TabBorderSize(bool AVertical) override;
  void DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R, TgxScrollBarPart APart,
                         TgxButtonState AState) override;
  void DrawMonthHeader(TgxCanvas* ACanvas, const TRect& R, const String& AText, TgxNeighbors ANeighbors,
                       const TgxViewParams& AViewParams, TgxArrowDirections AArrows, Integer ASideWidth,
                       const TgxDrawBackgroundEvent& AOnDrawBackground) override;
  void DrawSchedulerSplitterBorder(TgxCanvas* ACanvas, const TRect& R, const TgxViewParams& AViewParams,
                                   bool AIsHorizontal) override;
  void DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool AEnabled,
                         TgxGroupBoxCaptionPosition ACaptionPosition, TgxBorders ABorders) override;
  void DrawCheckBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  TColor ToggleSwitchToggleColor(bool AChecked) override;
  void DrawToggleSwitchState(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                             bool AChecked) override;
  void DrawTrackBarTrackBounds(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawTrackBarThumbBorderUpDown(TgxCanvas* ACanvas, const std::vector<TPoint>& ALightPolyLine,
                                     const std::vector<TPoint>& AShadowPolyLine,
                                     const std::vector<TPoint>& ADarkPolyLine) override;
  void DrawTrackBarThumbBorderBoth(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawBreadcrumbEditButton(TgxCanvas* ACanvas, const TRect& R, TkxBreadcrumbEditButtonState AState,
                                bool AIsFirst, bool AIsLast) override;
};

// Puts the Standard painter's class into the painters manager's table of standard painters.
void gxRegisterStandardPainterClass();

// ---------------------------------------------------------------------------------------------------
// Drawing routines the classic painters share.

// A raised inner edge round a header cell; where a neighbour touches, the pixels that would leave a notch
// between the two cells are repainted in the face and highlight colours.
void gxDrawClassicHeaderBorder(TgxCanvas* ACanvas, const TRect& R, TgxNeighbors ANeighbors);
// One side of a tab's border as a filled strip, adjusted so the strips of one tab meet at its corners.
void gxDrawClassicTabBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorder ABorder, TgxBorders ABorders,
                            bool AVertical);
// A filter drop-down button: a sunken (pressed) or raised one-pixel edge round a face-coloured arrow
// button; the arrow is blue while the filter is active.
void gxDrawClassicFilterDropDownButton(TgxCustomLookAndFeelPainter* APainter, TgxCanvas* ACanvas,
                                       const TRect& R, TgxButtonState AState, bool AIsFilterActive);
// The page area of a scroll bar: the checkered pattern, the dark one while pressed.
void gxFillScrollBarPage(TgxCanvas* ACanvas, const TRect& R, bool APressed);
// A scroll-bar part of the flat painters: the arrow buttons and the thumb drawn as the painter's buttons,
// an arrow AArrowInset pixels inside its button, and the page area checkered; a disabled thumb is not
// drawn.
void gxDrawFlatScrollBarPart(TgxCustomLookAndFeelPainter* APainter, TgxCanvas* ACanvas, bool AHorizontal,
                             const TRect& R, TgxScrollBarPart APart, TgxButtonState AState,
                             Integer AArrowInset);
// One pair of a splitter's border lines: across the top and bottom of a horizontal splitter (then R
// grows by one at the left and right and shrinks by one at the top and bottom), down the left and right
// of a vertical one (then R shrinks at the left and right and grows at the top and bottom).
void gxDrawSplitterBorderLines(TgxCanvas* ACanvas, TRect& R, bool AIsHorizontal, TColor AFirstColor,
                               TColor ASecondColor);
