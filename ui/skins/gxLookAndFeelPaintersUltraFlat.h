// The UltraFlat painter: a flat look without shading. One-pixel frames of one colour, buttons that light up
// under the mouse in the light selection colours, and highlight-coloured frames for elements that are hot,
// pressed, focused or enabled. The Office 11 painter derives from it.
#pragma once

#include "ui/skins/gxLookAndFeelPainters.h"

// Fills in the hooks that the base painter leaves empty or neutral. For track bars and splitters
// the base does the geometry and the filling, then calls back here for borders, colours and sizes;
// other overrides draw their element directly. Drawing methods often have a size method beside
// them, such as DrawTabBorder and TabBorderSize, and the two have to agree on how many pixels a
// border takes. The class declares no fields of its own, so what is painted follows from the
// arguments and the virtual colour methods, which a derived painter can replace one by one.
class TgxUltraFlatLookAndFeelPainter : public TgxCustomLookAndFeelPainter {
  // Both arguments repeat the class head above, so a change of parent has to be made in both
  // places.
  KX_CLASS(TgxUltraFlatLookAndFeelPainter, TgxCustomLookAndFeelPainter)
 public:
  void DrawSchedulerNavigationButtonContent(TgxCanvas* ACanvas, const TRect& R, const TRect& AArrowRect,
                                            bool AIsNextButton, TgxButtonState AState) override;
  String LookAndFeelName() override;
  TgxLookAndFeelStyle LookAndFeelStyle() override;
  TColor DefaultSchedulerBorderColor() override;
  Integer BorderSize() override;
  void DrawBorder(TgxCanvas* ACanvas, const TRect& R) override;
  void DoDrawSeparator(TgxCanvas* ACanvas, const TRect& R, bool AIsVertical) override;
  Integer ButtonBorderSize(TgxButtonState AState) override;
  TColor ButtonColor(TgxButtonState AState) override;
  TRect ButtonFocusRect(TgxCanvas* ACanvas, const TRect& R) override;
  // The base's DrawGroupBoxExpandGlyph passes clDefault as ADefaultColor and hands the result
  // straight to DrawExpandMark as the mark's colour, so clDefault must be expected here as an
  // input.
  TColor ButtonSymbolColor(TgxButtonState AState, TColor ADefaultColor) override;
  Integer ButtonTextOffset() override;
  Integer ButtonTextShift() override;
  TgxButtonState ButtonSymbolState(TgxButtonState AState) override;
  void DrawButtonBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  bool IsButtonHotTrack() override;
  Integer ExpandButtonSize() override;
  // Group box expand buttons take another route: the base sends them to DrawExpandButtonEx, which
  // this class does not override.
  void DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AColor) override;
  void DrawHeaderEx(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
                    TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz,
                    TgxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
                    const String& AText, TFont* AFont, TColor ATextColor, TColor ABkColor,
                    const TgxDrawBackgroundEvent& AOnDrawBackground) override;
  void DrawHeaderBorder(TgxCanvas* ACanvas, const TRect& R, TgxNeighbors ANeighbors,
                        TgxBorders ABorders) override;
  void DrawHeaderControlSectionBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                      TgxButtonState AState) override;
  void DrawHeaderControlSectionContent(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                                       TgxButtonState AState, TAlignment AAlignmentHorz,
                                       TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                       bool AShowEndEllipsis, const String& AText, TFont* AFont,
                                       TColor ATextColor, TColor ABkColor) override;
  void DrawSortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) override;
  void DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) override;
  TgxBorders HeaderBorders(TgxNeighbors ANeighbors) override;
  Integer HeaderBorderSize() override;
  TPoint SortingMarkSize() override;
  TPoint SummarySortingMarkSize() override;
  Integer GridBordersOverlapSize() override;
  TgxBorders FooterBorders() override;
  Integer FooterBorderSize() override;
  Integer FooterCellBorderSize() override;
  Integer FooterCellOffset() override;
  void DrawFooterBorder(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawFooterBorderEx(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders) override;
  void DrawFooterCellBorder(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                bool AIsFilterActive) override;
  TPoint FilterCloseButtonSize() override;
  // The base version is empty, so tab borders come from this override alone. ABorder names the one
  // side to draw in this call, while ABorders is the whole set of sides.
  void DrawTabBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorder ABorder, TgxBorders ABorders,
                     bool AVertical) override;
  void DrawTabsRoot(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders, bool AVertical) override;
  // The base answers 0 to match its empty DrawTabBorder. Keep this value in step with the
  // thickness drawn there.
  Integer TabBorderSize(bool AVertical) override;
  void DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R, TgxScrollBarPart APart,
                         TgxButtonState AState) override;
  void DrawSchedulerNavigatorButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawSchedulerSplitterBorder(TgxCanvas* ACanvas, const TRect& R, const TgxViewParams& AViewParams,
                                   bool AIsHorizontal) override;
  void DrawNavigatorBorder(TgxCanvas* ACanvas, const TRect& R, bool ASelected) override;
  void DrawNavigatorButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, TColor AColor) override;
  bool NavigatorBorderOverlap() override;
  Integer NavigatorBorderSize() override;
  // The base paints no group box frame. GroupBoxBorderSize is not overridden here and stays an
  // empty rectangle, so the frame's thickness is not reported through it.
  void DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool AEnabled,
                         TgxGroupBoxCaptionPosition ACaptionPosition, TgxBorders ABorders) override;
  void DrawCheckBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  TColor ToggleSwitchToggleColor(bool AChecked) override;
  void DrawToggleSwitchState(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                             bool AChecked) override;
  void DrawToggleSwitchThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  TColor RadioButtonBodyColor(TgxButtonState AState) override;
  // Called by DrawTrackBarTrack after it has filled the same R with the track colour. The order
  // matters: a frame drawn before the fill would be painted over.
  void DrawTrackBarTrackBounds(TgxCanvas* ACanvas, const TRect& R) override;
  // Called for thumbs with ticks on one side, after the body is filled and with pen and brush set
  // to the thumb colour, so each line needs its own pen colour. The lists vary in length: a
  // regular thumb has 3, 4 and 4 points with ticks above, but 4, 3 and 3 with ticks below. Points
  // also reach a pixel outside the thumb: for a horizontal R of (0, 0, 11, 21) with ticks above,
  // the dark line runs (5, -1), (11, 4), (11, 20), (0, 20), so clipping to R would cut it.
  void DrawTrackBarThumbBorderUpDown(TgxCanvas* ACanvas, const std::vector<TPoint>& ALightPolyLine,
                                     const std::vector<TPoint>& AShadowPolyLine,
                                     const std::vector<TPoint>& ADarkPolyLine) override;
  // Used when ticks are on both sides, for the regular thumb and both range thumbs alike. R is
  // already filled and is the full rectangle, since GetRangeTrackBarThumbDrawRect shortens it just
  // for one-sided ticks.
  void DrawTrackBarThumbBorderBoth(TgxCanvas* ACanvas, const TRect& R) override;
  // The pen of the splitter's first dashed line. A second line, drawn when the grip is thicker
  // than one pixel, takes GetSplitterInnerColor, which this class leaves at the base's white.
  TColor GetSplitterOuterColor(bool AHighlighted) override;
  // DrawSplitter reads just the thickness from this, cy for a horizontal splitter and cx for a
  // vertical one; the length comes from its rectangle. Above 1 the dashed line is doubled and
  // shortened by a pixel to make room for the shifted copy: with the base's 17 by 2, the first
  // line spans 0 to 16 and the second 1 to 17. A thickness of 1 gives a single line over the full
  // length.
  TSize GetSplitterSize(bool AHorizontal) override;
  void DrawPrintPreviewBackground(TgxCanvas* ACanvas, const TRect& R) override;
  Integer BreadcrumbEditButtonAreaSeparatorSize() override;
  // Takes the same first and last flags as DrawBreadcrumbEditButton, so a change to the sides
  // framed on an end button should be checked against these offsets.
  TRect BreadcrumbEditButtonContentOffsets(bool AIsFirst, bool AIsLast) override;
  void DrawBreadcrumbEditBorders(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                 TkxBreadcrumbEditState AState) override;
  void DrawBreadcrumbEditButtonAreaSeparator(TgxCanvas* ACanvas, const TRect& R,
                                             TkxBreadcrumbEditState AState) override;
  void DrawBreadcrumbEditButton(TgxCanvas* ACanvas, const TRect& R, TkxBreadcrumbEditButtonState AState,
                                bool AIsFirst, bool AIsLast) override;
  void DrawBreadcrumbEditDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                        TkxBreadcrumbEditButtonState AState, bool AIsInEditor) override;
  void DrawDropDownListBoxBackground(TgxCanvas* ACanvas, const TRect& R, bool AHasBorders) override;
  void DrawDropDownListBoxGutterBackground(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawDropDownListBoxSelection(TgxCanvas* ACanvas, const TRect& R, const TRect& AGutterRect) override;
  void DrawDropDownListBoxSeparator(TgxCanvas* ACanvas, const TRect& R, const TRect& AGutterRect) override;
  TColor DropDownListBoxItemTextColor(bool ASelected) override;
  TSize GetBevelMinimalShapeSize(TkxBevelShape AShape) override;
  // Both colours are handed back through the reference parameters; there is no return value to
  // signal that one was left unset.
  void GetBevelShapeColors(TColor& AColor1, TColor& AColor2) override;

  // The frame of a filter drop-down button: the shadow colour when normal, the highlight colour otherwise.
  virtual TColor FilterDropDownButtonBorderColor(TgxButtonState AState);
  // A breadcrumb button: filled in the button colour of its state, framed on the given sides.
  virtual void DrawBreadcrumbEditCustomButton(TgxCanvas* ACanvas, const TRect& R,
                                              TkxBreadcrumbEditButtonState AState, TgxBorders ABorders);
  // The light and dark colours of tab borders.
  virtual TColor TabBorderHighlightColor();
  // Introduced here rather than overridden, so a derived painter can change this colour
  // independently of TabBorderHighlightColor.
  virtual TColor TabBorderDarkColor();
  // The frame colour of selected navigator borders and hot or pressed navigator buttons.
  virtual TColor BorderHighlightColor();
};

// Puts the UltraFlat painter's class into the painters manager's table of standard painters.
void gxRegisterUltraFlatPainterClass();
