// The Office 11 painter: the suite in the colours of the Office 11 colour scheme. Headers, footers,
// panels and alert windows are vertical gradients between two scheme colours, hot and pressed buttons take
// the scheme's selection colours, and every frame is a one-pixel line in a scheme border colour. The scheme
// colours are read at every call, so they follow the desktop's colours.
//
// Scroll-bar parts, the minimal thumb size and the scheduler's navigator buttons are drawn by the native
// painter whenever the painters manager has one; group-box frames and caption colours only when visual
// styles are also available for buttons. Otherwise the UltraFlat painter or the painter base draws them.
#pragma once

#include "ui/skins/gxLookAndFeelPaintersUltraFlat.h"

class TgxOffice11LookAndFeelPainter : public TgxUltraFlatLookAndFeelPainter {
  KX_CLASS(TgxOffice11LookAndFeelPainter, TgxUltraFlatLookAndFeelPainter)
 public:
  TColor DefaultDateNavigatorHeaderHighlightTextColor() override;
  void DrawContent(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxButtonState AState,
                   TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                   bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
                   TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground,
                   bool AIsFooter = false) override;
  void DrawSchedulerNavigationButtonContent(TgxCanvas* ACanvas, const TRect& R, const TRect& AArrowRect,
                                            bool AIsNextButton, TgxButtonState AState) override;
  String LookAndFeelName() override;
  TgxLookAndFeelStyle LookAndFeelStyle() override;
  bool NeedRedrawOnResize() override;

  // Default colours
  TColor DefaultFilterBoxColor() override;
  TColor DefaultFilterBoxTextColor() override;
  TColor DefaultFooterColor() override;
  TColor DefaultFooterTextColor() override;
  TColor DefaultGroupByBoxColor() override;
  TColor DefaultGroupByBoxTextColor() override;
  TColor DefaultGroupColor() override;
  TColor DefaultHeaderBackgroundColor() override;
  TColor DefaultHeaderColor() override;
  TColor DefaultDateNavigatorHeaderColor() override;
  TColor DefaultDateNavigatorSelectionColor() override;
  TColor DefaultDateNavigatorSelectionTextColor() override;
  TColor DefaultSchedulerBorderColor() override;
  TColor DefaultSchedulerControlColor() override;
  TColor DefaultTabColor() override;
  TColor DefaultTabsBackgroundColor() override;
  TColor DefaultTimeGridMinorScaleColor() override;
  TColor DefaultTimeGridSelectionBarColor() override;

  // Borders, separators, buttons and expand buttons
  Integer SeparatorSize() override;
  void DrawBorder(TgxCanvas* ACanvas, const TRect& R) override;
  void DoDrawSeparator(TgxCanvas* ACanvas, const TRect& R, bool AIsVertical) override;
  TColor ButtonColor(TgxButtonState AState) override;
  TColor ButtonSymbolColor(TgxButtonState AState, TColor ADefaultColor) override;
  void DrawButtonBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  Integer ExpandButtonSize() override;
  Integer SmallExpandButtonSize() override;
  void DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AColor) override;
  bool DrawExpandButtonFirst() override;
  void DrawSmallExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor ABorderColor,
                             TColor AColor) override;

  // Headers, sorting marks, grid and layout views, footers
  void DrawHeader(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
                  TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz,
                  TgxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
                  const String& AText, TFont* AFont, TColor ATextColor, TColor ABkColor,
                  const TgxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast = false,
                  bool AIsGroup = false) override;
  void DrawHeaderBorder(TgxCanvas* ACanvas, const TRect& R, TgxNeighbors ANeighbors,
                        TgxBorders ABorders) override;
  void DrawHeaderControlSection(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                                TgxNeighbors ANeighbors, TgxBorders ABorders, TgxButtonState AState,
                                TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
                                TColor ABkColor) override;
  void DrawSortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) override;
  void DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) override;
  TgxBorders HeaderBorders(TgxNeighbors ANeighbors) override;
  Integer HeaderBorderSize() override;
  bool IsHeaderHotTrack() override;
  Integer GridBordersOverlapSize() override;
  void LayoutViewDrawRecordCaption(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextRect,
                                   TgxGroupBoxCaptionPosition ACaptionPosition,
                                   TgxButtonState AState) override;
  TColor FooterSeparatorColor() override;
  void DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                bool AIsFilterActive) override;

  // Scroll bar, size grip, scheduler, clock, date navigator, navigator
  Integer ScrollBarMinimalThumbSize(bool AHorizontal) override;
  void DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R, TgxScrollBarPart APart,
                         TgxButtonState AState) override;
  void DoDrawSizeGrip(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawMonthHeader(TgxCanvas* ACanvas, const TRect& R, const String& AText, TgxNeighbors ANeighbors,
                       const TgxViewParams& AViewParams, TgxArrowDirections AArrows, Integer ASideWidth,
                       const TgxDrawBackgroundEvent& AOnDrawBackground) override;
  void DrawSchedulerBorder(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawSchedulerNavigatorButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  TSize ClockSize() override;
  void DrawClock(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime, TColor ABackgroundColor) override;
  void DrawDateNavigatorDateHeader(TgxCanvas* ACanvas, TRect& R) override;
  Integer NavigatorBorderSize() override;

  // Group box, check box, radio button, panel, track bar, splitter, layout control
  void DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool AEnabled,
                         TgxGroupBoxCaptionPosition ACaptionPosition, TgxBorders ABorders) override;
  TColor GroupBoxTextColor(bool AEnabled, TgxGroupBoxCaptionPosition ACaptionPosition) override;
  TColor CheckButtonColor(TgxButtonState AState, TgxCheckBoxState ACheckState) override;
  TColor RadioButtonBodyColor(TgxButtonState AState) override;
  void DrawPanelBackground(TgxCanvas* ACanvas, TWinControl* AControl, const TRect& R, TColor AColorFrom,
                           TColor AColorTo) override;
  void DrawTrackBarTrackBounds(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawTrackBarThumbBorderUpDown(TgxCanvas* ACanvas, const std::vector<TPoint>& ALightPolyLine,
                                     const std::vector<TPoint>& AShadowPolyLine,
                                     const std::vector<TPoint>& ADarkPolyLine) override;
  void DrawTrackBarThumbBorderBoth(TgxCanvas* ACanvas, const TRect& R) override;
  TColor GetSplitterInnerColor(bool AHighlighted) override;
  TColor GetSplitterOuterColor(bool AHighlighted) override;
  void DrawLayoutControlBackground(TgxCanvas* ACanvas, const TRect& R) override;

  // Breadcrumb edit, drop-down list box, alert window, bevel
  TColor BreadcrumbEditBackgroundColor(TkxBreadcrumbEditState AState) override;
  void DrawBreadcrumbEditBorders(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                 TkxBreadcrumbEditState AState) override;
  void DrawDropDownListBoxBackground(TgxCanvas* ACanvas, const TRect& R, bool AHasBorders) override;
  void DrawDropDownListBoxGutterBackground(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawDropDownListBoxSelection(TgxCanvas* ACanvas, const TRect& R, const TRect& AGutterRect) override;
  void DrawDropDownListBoxSeparator(TgxCanvas* ACanvas, const TRect& R, const TRect& AGutterRect) override;
  void DrawAlertWindowBackground(TgxCanvas* ACanvas, const TRect& R) override;
  TSize GetBevelMinimalShapeSize(TkxBevelShape AShape) override;
  void GetBevelShapeColors(TColor& AColor1, TColor& AColor2) override;

  // Introduced by the UltraFlat painter
  TColor FilterDropDownButtonBorderColor(TgxButtonState AState) override;
  void DrawBreadcrumbEditCustomButton(TgxCanvas* ACanvas, const TRect& R, TkxBreadcrumbEditButtonState AState,
                                      TgxBorders ABorders) override;
  TColor TabBorderHighlightColor() override;
  TColor BorderHighlightColor() override;

  // The header colours most elements rest on: the gradient's top and bottom, and the dark and light
  // edges.
  virtual TColor HeaderBottomColor();
  virtual TColor HeaderDarkEdgeColor();
  virtual TColor HeaderHighlightEdgeColor();
  virtual TColor HeaderTopColor();

 private:
  // The native painter the manager has now; none when it has none.
  static TgxCustomLookAndFeelPainter* NativePainter();
  // The native painter when visual styles are also on for buttons; else none.
  static TgxCustomLookAndFeelPainter* ThemedButtonsNativePainter();
};

// Puts the Office 11 painter's class into the painters manager's table of standard painters.
void gxRegisterOffice11PainterClass();
