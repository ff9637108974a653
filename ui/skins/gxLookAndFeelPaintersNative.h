// The native painter: draws every element through the platform's visual styles. Each operation asks the
// theme manager for the handle of one kind of themed object; with no handle (visual styles off, or the
// class does not open) it draws as the Standard painter does. Registered as "Native" (lfsNative).
#pragma once

#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPaintersStandard.h"

// The header handles this type just by pointer, so a forward declaration is enough here. Code that
// calls a bitmap's methods or deletes one needs the full definition, because deleting an
// incomplete type can skip its destructor.
class TgxBitmap32;

// The push-button state of the visual styles for a button state: default 5, normal 1, hot 2,
// pressed 3, disabled 4.
Integer BtnStateToXPBtnState(TgxButtonState AState);

// Reads a colour of a themed part. False without a theme for the kind or when the read fails; a failed
// read leaves 255 in AColor.
bool gxGetThemeColor(TkxThemedObjectType AObjectType, Integer APartId, Integer AStateId, Integer APropId,
                     TColor& AColor);

// Sizes, margins, colours and drawing are separate virtual calls, and callers lay out with the
// first group before they paint with the last. A query and its matching draw method therefore have
// to make the same choice between theme and standard look, or the element is painted into space
// measured for another one. An operation of the base that is not overridden here keeps the
// standard look even while visual styles are on.
class TgxWinXPLookAndFeelPainter : public TgxStandardLookAndFeelPainter {
  KX_CLASS(TgxWinXPLookAndFeelPainter, TgxStandardLookAndFeelPainter)
 public:
  // No constructor is declared, and the glyph pointers begin as null, so set-up that depends on
  // the finished object belongs in this step. Until it has run, the two glyph getters can return
  // null.
  void AfterConstruction() override;
  // Counterpart of AfterConstruction. The glyph fields are raw pointers, which C++ does not free
  // by itself, so what the painter owns has to be released explicitly, before the inherited part
  // of the object goes away.
  void Destroy() override;

  // Hands out the painter's own pointer, not a copy. The method is const but the bitmap behind the
  // pointer is not, so a change made by a caller shows up in later drawing with this glyph. The
  // pointer must not be kept beyond the painter's lifetime.
  TgxBitmap32* ZoomInButtonGlyph() const { return FZoomInButtonGlyph; }
  TgxBitmap32* ZoomOutButtonGlyph() const { return FZoomOutButtonGlyph; }

  using TgxStandardLookAndFeelPainter::DrawCheck;
  using TgxStandardLookAndFeelPainter::DrawContent;

  // Introduced here
  virtual void DrawBreadcrumbEditNodePart(TgxCanvas* ACanvas, const TRect& R,
                                          TkxBreadcrumbEditButtonState AState, TgxBorders ABorders);
  // The text of a themed element, drawn with the theme's text drawing.
  virtual void DrawContent(TgxCanvas* ACanvas, TkxTheme ATheme, Integer APartId, Integer AStateId,
                           const TRect& ABounds, const TRect& ATextAreaBounds, TAlignment AAlignmentHorz,
                           TgxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
                           bool AShowPrefix, const String& AText, TFont* AFont, TColor ATextColor,
                           TColor ABkColor);

  // Identity
  String LookAndFeelName() override;
  TgxLookAndFeelStyle LookAndFeelStyle() override;
  // The answer matters because a themed part is fitted to the whole rectangle it is given. After a
  // resize, the old pixels plus a newly exposed strip need not add up to the part drawn at the new
  // size.
  bool NeedRedrawOnResize() override;

  // Buttons and command links
  void DrawButton(TgxCanvas* ACanvas, const TRect& R, const String& ACaption, TgxButtonState AState,
                  bool ADrawBorder = true, TColor AColor = clDefault, TColor ATextColor = clDefault,
                  bool AWordWrap = false, bool AIsToolButton = false,
                  TgxButtonPart APart = gxbpButton) override;
  // Takes no caption, colour or border flag, unlike DrawButton, so whatever belongs on top of the
  // button has to be drawn by the caller afterwards.
  void DrawSmallButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawArrowBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  Integer ButtonBorderSize(TgxButtonState AState) override;
  // Gives one flat colour, while a themed button face may be a gradient or an image. Treat it as a
  // value for code that needs a single colour, not as a way to reproduce the face that DrawButton
  // paints.
  TColor ButtonColor(TgxButtonState AState) override;
  // ADefaultColor is the caller's own choice, passed in so that the painter has something to
  // return when it has no colour of its own for the state.
  TColor ButtonSymbolColor(TgxButtonState AState, TColor ADefaultColor) override;
  TRect ButtonFocusRect(TgxCanvas* ACanvas, const TRect& R) override;
  Integer ButtonTextOffset() override;
  Integer ButtonTextShift() override;
  bool IsButtonHotTrack() override;
  TColor DefaultCommandLinkTextColor(TgxButtonState AState, TColor ADefaultColor) override;
  // Command link parts were added to the platform's button class later than push buttons and check
  // boxes. A handle for that class therefore does not prove that this part exists, and the glyph
  // and its size depend on the same condition.
  void DrawCommandLinkBackground(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                 TColor AColor) override;
  void DrawCommandLinkGlyph(TgxCanvas* ACanvas, const TPoint& AGlyphPos, TgxButtonState AState) override;
  TSize GetCommandLinkGlyphSize() override;
  // No rectangle goes in, so the result is not a place on the canvas: its four fields are amounts
  // for the four sides. Taking Width or Height of it gives a meaningless number; with left 5 and
  // right 8, Right - Left is 3, whereas the sides together use 13.
  TRect GetCommandLinkMargins() override;
  // NativeZoomButtonDraw is static, so it can reach neither the glyph fields nor the inherited
  // drawing. That is why the glyph is handed to it and why it reports False: the fallback has to
  // be chosen by a member method such as this one.
  void DrawZoomInButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawZoomOutButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  // NativeZoomButtonGetMinSize adds the content margins to the glyph: a 16 by 16 glyph with
  // margins of 3 on each side gives 22 by 22. On False, ASize holds no themed size to use. Visual
  // styles can be switched while the program runs, so a size cached by a caller can stop matching
  // the button that is drawn.
  TSize GetZoomInButtonSize() override;
  TSize GetZoomOutButtonSize() override;
  void DrawToggleSwitchThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;

  // Check boxes, radio buttons, group boxes, bevels, separators
  Integer CheckBorderSize() override;
  TSize CheckButtonSize() override;
  // A themed check box numbers its states by check state and button state together: unchecked runs
  // from 1 to 4 and checked from 5 to 8, so checked and pressed is 7. The push-button number from
  // BtnStateToXPBtnState cannot be used directly, since its default state 5 would mean checked
  // here. The using-declaration above keeps the base's other DrawCheck overloads visible, which
  // this name would otherwise hide.
  void DrawCheck(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, TgxCheckBoxState ACheckState,
                 TColor AColor) override;
  void DrawCheckBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  // Just a position comes in, with no width or height, so the space the button takes is settled on
  // the painter's side. Callers have to reserve it through RadioButtonSize.
  void DrawRadioButton(TgxCanvas* ACanvas, Integer X, Integer Y, TgxButtonState AButtonState, bool AChecked,
                       bool AFocused, TColor ABrushColor, bool AIsDesigning) override;
  TSize RadioButtonSize() override;
  // Returned as a TPoint although other sizes in this class are TSize. An override must keep the
  // base's return type, so the two cannot be unified in this class alone.
  TPoint FilterActivateButtonSize() override;
  void DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool AEnabled,
                         TgxGroupBoxCaptionPosition ACaptionPosition, TgxBorders ABorders) override;
  // A colour read through gxGetThemeColor must be used only after its result is tested. The 255
  // left by a failed read is a valid TColor, pure red in the $00BBGGRR order, so an unchecked
  // failure would show as red text instead of an error.
  TColor GroupBoxTextColor(bool AEnabled, TgxGroupBoxCaptionPosition ACaptionPosition) override;
  void DrawBevelFrame(TgxCanvas* ACanvas, const TRect& R, TColor AColor1, TColor AColor2,
                      bool AIsBox) override;
  void DrawBevelLine(TgxCanvas* ACanvas, const TRect& R, TColor AColor1, TColor AColor2,
                     bool AIsVertical) override;
  TSize GetBevelMinimalShapeSize(TkxBevelShape AShape) override;
  void DoDrawSeparator(TgxCanvas* ACanvas, const TRect& R, bool AIsVertical) override;
  Integer SeparatorSize() override;

  // Expand buttons
  void DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AColor) override;
  void DrawSmallExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor ABorderColor,
                             TColor AColor) override;
  Integer ExpandButtonSize() override;
  Integer SmallExpandButtonSize() override;
  // Tells the caller in which order to paint; the painter cannot enforce it. If the order is
  // ignored, whatever is drawn second covers what was drawn first where the two overlap.
  bool DrawExpandButtonFirst() override;
  void DrawGroupExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                             TgxButtonState AState) override;
  Integer GroupExpandButtonSize() override;
  // The hit test is left to the painter because the visible shape of the button need not fill R. P
  // and R must be in the same coordinates.
  bool IsPointOverGroupExpandButton(const TRect& R, const TPoint& P) override;

  // Borders, headers, footers, sorting marks
  Integer BorderSize() override;
  void DrawBorder(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawHeader(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
                  TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz,
                  TgxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
                  const String& AText, TFont* AFont, TColor ATextColor, TColor ABkColor,
                  const TgxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast = false,
                  bool AIsGroup = false) override;
  void DrawHeaderPressed(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawHeaderControlSection(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                                TgxNeighbors ANeighbors, TgxBorders ABorders, TgxButtonState AState,
                                TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
                                TColor ABkColor) override;
  // C++ takes default arguments from the static type of the pointer used for the call, not from
  // the override that runs. The defaults repeated here must equal those of the base, or the same
  // call would behave differently through a base pointer and through this class.
  void DrawSpreadSheetHeader(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                             TgxNeighbors ANeighbors, TgxBorders ABorders, TgxButtonState AState,
                             TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                             bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
                             TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground,
                             bool AIsLast = false, bool AIsGroup = false) override;
  Integer HeaderBorderSize() override;
  Integer HeaderControlSectionBorderSize(TgxButtonState AState) override;
  // The border can depend on AState, so pass the same state here as to DrawHeaderControlSection.
  // Otherwise the content can be laid out for a different border from the one painted.
  TRect HeaderControlSectionContentBounds(const TRect& R, TgxButtonState AState) override;
  bool IsHeaderHotTrack() override;
  void DrawSortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) override;
  void DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) override;
  TPoint SortingMarkSize() override;
  // R is passed by non-const reference, so it may come back changed. A caller that still needs the
  // original rectangle has to copy it first.
  void DrawDateNavigatorDateHeader(TgxCanvas* ACanvas, TRect& R) override;
  void DrawFilterRowSeparator(TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor) override;
  Integer FooterBorderSize() override;
  void DrawFooterBorder(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawFooterCell(TgxCanvas* ACanvas, const TRect& R, TAlignment AAlignmentHorz,
                      TgxAlignmentVert AAlignmentVert, bool AMultiLine, const String& AText, TFont* AFont,
                      TColor ATextColor, TColor ABkColor,
                      const TgxDrawBackgroundEvent& AOnDrawBackground) override;
  Integer FooterCellBorderSize() override;
  Integer FooterCellOffset() override;
  bool FooterDrawCellsFirst() override;

  // Tabs and record views
  void DrawTab(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders, const String& AText,
               TgxButtonState AState, bool AVertical, TFont* AFont, TColor ATextColor, TColor ABkColor,
               bool AShowPrefix) override;
  void DrawTabBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorder ABorder, TgxBorders ABorders,
                     bool AVertical) override;
  void DrawTabsRoot(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders, bool AVertical) override;
  // Asked for each orientation separately, because a vertical tab takes the longer route through
  // DrawThemedTab. There a tab 20 wide and 100 high is drawn as 100 by 20 in a bitmap and then
  // turned. The answer has to agree with what DrawTab can do for the same AVertical.
  bool IsDrawTabImplemented(bool AVertical) override;
  bool IsTabHotTrack(bool AVertical) override;
  Integer TabBorderSize(bool AVertical) override;
  TColor DefaultLayoutViewContentTextColor(TgxButtonState AState) override;
  TColor DefaultLayoutViewCaptionTextColor(TgxGroupBoxCaptionPosition ACaptionPosition,
                                           TgxButtonState AState) override;
  void LayoutViewDrawRecordCaption(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextRect,
                                   TgxGroupBoxCaptionPosition ACaptionPosition,
                                   TgxButtonState AState) override;
  TColor WinExplorerViewRecordTextColor(TgxButtonState AState) override;
  void LayoutViewDrawItem(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                          TgxBorders ABorders) override;
  void WinExplorerViewDrawRecord(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;

  // Scroll bars, splitters, size grip
  void DrawArrow(TgxCanvas* ACanvas, const TRect& R, TgxArrowDirection AArrowDirection,
                 TColor AColor) override;
  // Both DrawArrow overloads are overridden and there is no using-declaration for the name. A
  // further overload in the base would be hidden from calls made through this class.
  void DrawArrow(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, TgxArrowDirection AArrowDirection,
                 bool ADrawBorder) override;
  void DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R, TgxScrollBarPart APart,
                         TgxButtonState AState) override;
  // The orientation flag is AVertical here but AHorizontal in DrawScrollBarPart. For one vertical
  // bar, pass true here and false there; both are plain bools, so the compiler does not notice a
  // mix-up.
  Integer ScrollBarMinimalThumbSize(bool AVertical) override;
  void DrawScrollBarSplitter(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawSplitter(TgxCanvas* ACanvas, const TRect& R, bool AHighlighted, bool AClicked,
                    bool AHorizontal) override;
  TSize SizeGripSize() override;
  void DoDrawSizeGrip(TgxCanvas* ACanvas, const TRect& R) override;

  // Small close button, filter buttons, popups, hints, panels
  TSize DoGetSmallCloseButtonSize() override;
  void DrawFilterCloseButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  TPoint FilterCloseButtonSize() override;
  void DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                bool AIsFilterActive) override;
  TColor DefaultSchedulerBorderColor() override;
  // R can be altered by the call, so it should be a working copy if the outer rectangle is needed
  // later. The two width queries that follow have to agree with the border and client edge drawn
  // here, because callers use them to size the popup without drawing it.
  void DrawEditPopupWindowBorder(TgxCanvas* ACanvas, TRect& R, TgxEditPopupBorderStyle ABorderStyle,
                                 bool AClientEdge) override;
  Integer GetEditPopupWindowBorderWidth(TgxEditPopupBorderStyle AStyle) override;
  Integer GetEditPopupWindowClientEdgeWidth(TgxEditPopupBorderStyle AStyle) override;
  TColor GetHintBorderColor() override;
  void DrawHintBackground(TgxCanvas* ACanvas, const TRect& R, TColor AColor) override;
  TColor ScreenTipGetDescriptionTextColor() override;
  TColor ScreenTipGetTitleTextColor() override;
  void DrawFindPanelBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders) override;
  void DrawIndicatorItem(TgxCanvas* ACanvas, const TRect& R, TgxIndicatorKind AKind, TColor AColor,
                         const TgxDrawBackgroundEvent& AOnDrawBackground) override;
  // The control is passed besides the canvas because the platform's call for painting a parent's
  // background behind a themed child works on a window, which a canvas alone does not identify.
  void DrawPanelBackground(TgxCanvas* ACanvas, TWinControl* AControl, const TRect& R, TColor AColorFrom,
                           TColor AColorTo) override;

  // Drop-down list boxes
  TColor DropDownListBoxItemTextColor(bool ASelected) override;
  Integer DropDownListBoxSeparatorSize() override;
  void DrawDropDownListBoxBackground(TgxCanvas* ACanvas, const TRect& R, bool AHasBorders) override;
  void DrawDropDownListBoxGutterBackground(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawDropDownListBoxSelection(TgxCanvas* ACanvas, const TRect& R, const TRect& AGutterRect) override;
  void DrawDropDownListBoxSeparator(TgxCanvas* ACanvas, const TRect& R, const TRect& AGutterRect) override;

  // Track bars
  void DrawTrackBarTrack(TgxCanvas* ACanvas, const TRect& R, const TRect& ASelection, bool AShowSelection,
                         bool AEnabled, bool AHorizontal, TColor AColor) override;
  void DrawTrackBarThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, bool AHorizontal,
                         TgxTrackBarTicksAlign ATicks, TColor AColor) override;
  // Adjusts R in place. The thumb drawing methods take their rectangle as const, so a correction
  // has to be made before they are called, and hit testing should use the same corrected
  // rectangle.
  void CorrectThumbRect(TgxCanvas* ACanvas, TRect& R, bool AHorizontal,
                        TgxTrackBarTicksAlign ATicks) override;
  void DrawRangeTrackBarLeftThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, bool AHorizontal,
                                  TgxTrackBarTicksAlign ATicks, TColor AColor) override;
  void DrawRangeTrackBarRightThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                   bool AHorizontal, TgxTrackBarTicksAlign ATicks, TColor AColor) override;

  // Scheduler, calendar, clock, navigator
  TColor DefaultSchedulerViewContentColor() override;
  void DrawSchedulerNavigationButtonContent(TgxCanvas* ACanvas, const TRect& R, const TRect& AArrowRect,
                                            bool AIsNextButton, TgxButtonState AState) override;
  void DrawSchedulerNavigatorButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawSchedulerEventProgress(TgxCanvas* ACanvas, const TRect& ABounds, const TRect& AProgress,
                                  const TgxViewParams& AViewParams, bool ATransparent) override;
  TRect SchedulerEventProgressOffsets() override;
  void DrawSchedulerSplitterBorder(TgxCanvas* ACanvas, const TRect& R, const TgxViewParams& AViewParams,
                                   bool AIsHorizontal) override;
  void DrawMonthHeader(TgxCanvas* ACanvas, const TRect& R, const String& AText, TgxNeighbors ANeighbors,
                       const TgxViewParams& AViewParams, TgxArrowDirections AArrows, Integer ASideWidth,
                       const TgxDrawBackgroundEvent& AOnDrawBackground) override;
  TSize ClockSize() override;
  void DrawClock(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime, TColor ABackgroundColor) override;
  // Takes the plural states type instead of one TgxButtonState, so a cell can be in several states
  // at once and the drawing has to rank them. The header text colour below takes the same type and
  // needs a ranking of its own.
  void DrawModernCalendarDateCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                           TgxCalendarElementStates AStates) override;
  TColor GetModernCalendarHeaderTextColor(TgxCalendarElementStates AStates) override;
  TSize NavigatorButtonMinSize() override;
  TPoint NavigatorButtonPressedGlyphOffset() override;
  TSize GetBackButtonSize() override;
  void DrawBackButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;

  // Galleries, wheel pickers, toggle switches, alert windows
  bool DrawGalleryItemSelectionFirst() override;
  void DrawGalleryItemSelection(TgxCanvas* ACanvas, const TRect& R,
                                const TkxGalleryItemViewState& AState) override;
  void DrawWheelPickerItemBackground(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawWheelPickerItemBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawToggleSwitchState(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                             bool AChecked) override;
  TColor ToggleSwitchToggleColor(bool AChecked) override;
  Integer AlertWindowCornerRadius() override;

  // Breadcrumb edit
  TColor BreadcrumbEditBackgroundColor(TkxBreadcrumbEditState AState) override;
  bool BreadcrumbEditIsFadingSupports() override;
  TRect BreadcrumbEditBordersSize() override;
  TRect BreadcrumbEditProgressChunkPadding() override;
  TSize BreadcrumbEditProgressChunkOverlaySize() override;
  // A lone button is both first and last, so both flags can be true together. Pass the same pair
  // here and to DrawBreadcrumbEditButton, or the content is shifted against the button shape.
  TRect BreadcrumbEditButtonContentOffsets(bool AIsFirst, bool AIsLast) override;
  void DrawBreadcrumbEditBorders(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                 TkxBreadcrumbEditState AState) override;
  void DrawBreadcrumbEditButtonAreaSeparator(TgxCanvas* ACanvas, const TRect& R,
                                             TkxBreadcrumbEditState AState) override;
  void DrawBreadcrumbEditButton(TgxCanvas* ACanvas, const TRect& R, TkxBreadcrumbEditButtonState AState,
                                bool AIsFirst, bool AIsLast) override;
  void DrawBreadcrumbEditDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                        TkxBreadcrumbEditButtonState AState, bool AIsInEditor) override;
  // The node and its delimiter are drawn by separate calls with separate states, so one can be hot
  // or pressed while the other is not. AHasDelimiter tells the node that a delimiter sits beside
  // it.
  void DrawBreadcrumbEditNode(TgxCanvas* ACanvas, const TRect& R, TkxBreadcrumbEditButtonState AState,
                              bool AHasDelimiter) override;
  void DrawBreadcrumbEditNodeDelimiter(TgxCanvas* ACanvas, const TRect& R,
                                       TkxBreadcrumbEditButtonState AState) override;
  // The glyph is a separate call from the delimiter's own drawing and has to come after it, since
  // the delimiter's background would cover it.
  void DrawBreadcrumbEditNodeDelimiterGlyph(TgxCanvas* ACanvas, const TRect& R,
                                            TkxBreadcrumbEditButtonState AState) override;
  void DrawBreadcrumbEditNodeMoreButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                             TkxBreadcrumbEditButtonState AState) override;
  void DrawBreadcrumbEditProgressChunk(TgxCanvas* ACanvas, const TRect& R) override;
  // Has to follow DrawBreadcrumbEditProgressChunk, because it lies on top of the chunk. Its extent
  // is queried apart from the chunk's padding.
  void DrawBreadcrumbEditProgressChunkOverlay(TgxCanvas* ACanvas, const TRect& R) override;

  // A tab drawn through the theme; a vertical one is drawn turned in a bitmap and turned back.
  void DrawThemedTab(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders, const String& AText,
                     TkxTheme ATheme, Integer AState, bool AVertical, TFont* AFont, TColor ATextColor,
                     TColor ABkColor, bool AShowPrefix);
  // A themed push button with the glyph over it; False when the button class does not open.
  static bool NativeZoomButtonDraw(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                   TgxBitmap32* AGlyph);
  // The glyph's size plus the button's content margins; False when the button class does not open.
  static bool NativeZoomButtonGetMinSize(TgxBitmap32* AGlyph, TSize& ASize);

 private:
  // Shared by the left and right thumbs of a range track bar. It takes neither the side nor the
  // tick alignment, so a themed thumb drawn here cannot vary with them except through R. It is
  // private and not virtual; a descendant changes the look by overriding the two public thumb
  // methods.
  void DrawNativeRangeTrackBarThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                    bool AHorizontal, TColor AColor);

  // The null initialisers matter: without them the getters would return indeterminate pointers
  // before the glyphs are set, and clean-up of a partly built painter would act on garbage.
  TgxBitmap32* FZoomInButtonGlyph = nullptr;
  TgxBitmap32* FZoomOutButtonGlyph = nullptr;
};

// Puts the native painter's class into the painters manager's table of standard painters.
void gxRegisterNativePainterClass();
