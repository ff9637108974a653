// The painter base: the object through which a custom-drawn control draws each of its elements and asks
// for their metrics and default colours. Every concrete painter derives from it and overrides what it draws
// differently; what it leaves alone is drawn in the classic look with the system colours.
//
// The virtual operations keep one fixed order, family by family; every descendant keeps it. The bodies
// live in one source per family: gxLookAndFeelPainters.cpp (identity, colours, arrows, primitives),
// ...Buttons.cpp, ...Headers.cpp, ...Windows.cpp, ...Calendars.cpp and ...Lists.cpp.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxOffice11.h"

// Declares the argument types and the virtual interface through which controls measure, colour and
// draw their elements. A caller asks for sizes, margins and rectangles first, lays the element out
// with them, and passes the resulting rectangles and a state back into the matching Draw method.
// Default colours are asked for separately and can be handed in as the colour arguments. None of
// the virtual methods is pure, so a descendant overrides just what differs. What a painter keeps
// between calls is a set of resource images and one details object, both made on first request,
// which is why the methods are not const.
class TkxSkinDetails;
// A forward declaration is enough here because the type appears only behind pointers; a source
// that calls its members or deletes an instance needs the full definition.
class TkxSmartImage;
class TCustomImageList;
class TWinControl;

// ---------------------------------------------------------------------------------------------------
// Types of the painters' arguments

enum TgxLookAndFeelKind { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };
// The numbers do not line up with TgxLookAndFeelKind beyond the first three: lfOffice11 is 3,
// while 3 here is lfsNative and lfsOffice11 is 4. Convert between the two by name and not by a
// cast.
enum TgxLookAndFeelStyle { lfsFlat, lfsStandard, lfsUltraFlat, lfsNative, lfsOffice11, lfsSkin };
// Zero is gxbsDefault and not gxbsNormal, so a zeroed variable does not mean a plain button. The
// enum holds one state at a time; a button that is both disabled and under the mouse has to be
// reduced to one value before the painter is called.
enum TgxButtonState { gxbsDefault, gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled };
// The first two values agree with bool: false is 0, cbsUnchecked, and true is 1, cbsChecked. The
// third, cbsGrayed, is 2 and turns into true when it is converted to bool, so the grayed state is
// lost on that way.
enum TgxCheckBoxState { cbsUnchecked, cbsChecked, cbsGrayed };
// The sides on which a header cell touches another.
enum TgxNeighbor { nLeft, nTop, nRight, nBottom };
using TgxNeighbors = TSet<TgxNeighbor>;
// The parts are named by Up and Down for both orientations, so a part alone does not tell where
// its arrow points. GetArrowDirection therefore takes the orientation along with the part.
enum TgxScrollBarPart { sbpNone, sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageUp, sbpPageDown };
// ikNone is zero, so a zeroed kind stands for a row without a mark.
enum TgxIndicatorKind { ikNone, ikArrow, ikEdit, ikInsert, ikMultiDot, ikMultiArrow, ikFilter };
// There is no none value: zero is gxbkCloseBtn, so a variable of this type has to be set before it
// is used.
enum TgxEditBtnKind {
  gxbkCloseBtn,
  gxbkComboBtn,
  gxbkEditorBtn,
  gxbkEllipsisBtn,
  gxbkSpinUpBtn,
  gxbkSpinDownBtn,
  gxbkSpinLeftBtn,
  gxbkSpinRightBtn
};
// The gxbp prefix is shared with TgxButtonPart. Both are unscoped enums in one scope, so a value
// added to either must not repeat a name of the other.
enum TgxEditBtnPosition { gxbpLeft, gxbpRight };
enum TgxButtonPart { gxbpButton, gxbpDropDownLeftPart, gxbpDropDownRightPart };
// These names share the cbs prefix with TgxCheckBoxState, and unscoped enumerators land in the
// same scope. A value named cbsChecked or cbsGrayed could not be added here without a compile
// error.
enum TgxContainerBorderStyle { cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11 };
enum TgxGroupBoxCaptionPosition { gxgpTop, gxgpBottom, gxgpLeft, gxgpRight, gxgpCenter };
// The caller picks this style and passes it to the edit popup methods. It differs from
// TgxPopupBorderStyle, which the painter itself returns from PopupBorderStyle, and the two have
// different orders: epbsFlat is 3, pbsFlat is 2.
enum TgxEditPopupBorderStyle { epbsDefault, epbsSingle, epbsFrame3D, epbsFlat };
enum TgxPopupBorderStyle { pbsNone, pbsUltraFlat, pbsFlat, pbs3D };
// Finer than the bool of DefaultEditorBackgroundColor and DefaultEditorTextColor, which can tell
// disabled from enabled but has no way to ask for the inactive or read-only colour.
enum TgxEditStateColorKind { esckNormal, esckDisabled, esckInactive, esckReadOnly };
// Besides the tag's own states there is fstsParentHot, which TgxButtonState has no counterpart
// for; code that maps one enum to the other has to decide on that case itself.
enum TgxFilterSmartTagState { fstsNormal, fstsHot, fstsPressed, fstsParentHot };
// The date cell and header methods take a set of these, because a day can be selected, marked and
// hot at once. The navigation bar methods and DrawModernCalendarArrow take a single value, so
// there the caller has to choose one.
enum TgxCalendarElementState {
  cesNormal,
  cesHot,
  cesPressed,
  cesSelected,
  cesFocused,
  cesMarked,
  cesDisabled
};
using TgxCalendarElementStates = TSet<TgxCalendarElementState>;
enum TgxTrackBarTicksAlign { tbtaUp, tbtaDown, tbtaBoth };
enum TgxLayoutElement {
  leGroup,
  leGroupWithoutBorders,
  leTabbedGroup,
  leRootGroup,
  leRootGroupWithoutBorders,
  leItem
};
// The digits are consecutive, from cbNum0 at 7 to cbNum9 at 16, so a digit is the kind minus
// cbNum0: cbNum4 is 11, and 11 - 7 gives 4. Inserting a value between them breaks that sum. cbNone
// is the last value and not zero, so a zeroed variable reads as cbBack.
enum TgxCalcButtonKind {
  cbBack,
  cbCancel,
  cbClear,
  cbMC,
  cbMR,
  cbMS,
  cbMP,
  cbNum0,
  cbNum1,
  cbNum2,
  cbNum3,
  cbNum4,
  cbNum5,
  cbNum6,
  cbNum7,
  cbNum8,
  cbNum9,
  cbSign,
  cbDecimal,
  cbDiv,
  cbMul,
  cbSub,
  cbAdd,
  cbSqrt,
  cbPercent,
  cbRev,
  cbEqual,
  cbNone
};
enum TkxBevelShape {
  kxbsNone,
  kxbsBox,
  kxbsFrame,
  kxbsLineTop,
  kxbsLineBottom,
  kxbsLineLeft,
  kxbsLineRight,
  kxbsLineCenteredHorz,
  kxbsLineCenteredVert
};
// Shares the kxbs prefix with TkxBevelShape in the same scope. Zero is kxbsLowered, so there is no
// neutral style; a bevel that draws nothing is asked for through the shape kxbsNone.
enum TkxBevelStyle { kxbsLowered, kxbsRaised };
// Has no pressed value, so the numbers part from TkxBreadcrumbEditButtonState after the third:
// kxbcsDisabled is 3 here, and 3 there is kxbcbsPressed. A cast would turn a disabled edit into a
// pressed button.
enum TkxBreadcrumbEditState { kxbcsNormal, kxbcsFocused, kxbcsHot, kxbcsDisabled };
enum TkxBreadcrumbEditButtonState { kxbcbsNormal, kxbcbsFocused, kxbcbsHot, kxbcbsPressed, kxbcbsDisabled };
enum TkxAlertWindowButtonKind { awbkClose, awbkPin, awbkDropdown, awbkPrevious, awbkNext, awbkCustom };
// The values are one lower than those of TgxButtonState, which begins with a default state:
// gxbsHot is 2, while 2 here is mcesPressed. Map the states by name.
enum TkxMapControlElementState { mcesNormal, mcesHot, mcesPressed, mcesSelected, mcesDisabled };
enum TkxRatingControlIndicatorState { rcisUnchecked, rcisChecked, rcisHover };

// Independent flags, as an item can be checked, hovered and focused together. All of them start as
// false, Enabled included, so a freshly made value describes a disabled item until the caller sets
// Enabled.
struct TkxGalleryItemViewState {
  bool Enabled = false;
  bool Checked = false;
  bool Hover = false;
  bool Pressed = false;
  bool Focused = false;
};

// Draws the background of an element instead of the painter; True means it has drawn it.
using TgxDrawBackgroundEvent = std::function<bool(TgxCanvas* ACanvas, const TRect& ABounds)>;

// Arrows: the three points of a triangle (point 1 is the tip) and a set of directions.
using TgxArrowPoints = std::array<TPoint, 3>;
using TgxArrowDirections = TSet<TgxArrowDirection>;
// The corner of a window or band (where a size grip sits).
enum TkxCorner { coTopLeft, coTopRight, coBottomLeft, coBottomRight };

// Composes a picture off the canvas: ADraw paints into a bitmap of R's size (given its canvas and its
// client rectangle) that starts as the canvas's own pixels under R when the background colour is clNone,
// else filled with that colour; the bitmap is then copied onto the canvas at R. Nothing for an empty R.
void gxDrawComposed(TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor,
                    const std::function<void(TgxCanvas* ABitmapCanvas, const TRect& AClient)>& ADraw);

// ---------------------------------------------------------------------------------------------------
// The painter base. Painters are made once each by the painters manager and shared by every control; a
// painter holds no per-control state. Margins (TRect) hold the Left, Top, Right and Bottom insets.

class TgxCustomLookAndFeelPainter : public TPersistent {
  // The macro is given this class and its direct base, so both arguments have to follow if the
  // class is renamed or moved under another base.
  KX_CLASS(TgxCustomLookAndFeelPainter, TPersistent)
 public:
  // The images and the cached details are held as raw pointers, which release nothing on their
  // own, so the end of a painter's life needs this explicit step.
  void Destroy() override;

  // Identity and details
  virtual TkxSkinDetails* CreateLookAndFeelPainterDetails();
  // Returns the kept details, made by CreateLookAndFeelPainterDetails when there are none yet. A
  // descendant with details of its own overrides the create method and leaves the caching here.
  // Fetch the pointer anew rather than storing it, since FreeLookAndFeelPainterDetailsCache can
  // replace the object behind it.
  virtual TkxSkinDetails* GetLookAndFeelPainterDetails();

  // Mixed group: content, identity and a few elements of other families
  virtual TColor DefaultDateNavigatorHeaderHighlightTextColor();
  // Shares its parameter list with DrawGroupByBox, DrawFilterPanel and DrawFindPanel, so the same
  // background arguments can be handed from one to another unchanged.
  virtual void DrawBackground(TgxCanvas* ACanvas, const TRect& R, bool ATransparent, TColor ABackgroundColor,
                              TBitmap* ABackgroundBitmap);
  virtual void DrawButtonArrow(TgxCanvas* ACanvas, const TRect& R, TColor AColor);
  // R is the whole cell and ATextAreaBounds the part for the text, which can be smaller when a
  // cell also holds buttons or marks. AOnDrawBackground may be an empty std::function, and calling
  // an empty one throws std::bad_function_call, so an implementation tests it first and fills the
  // background itself if there is no handler or the handler returns False.
  virtual void DrawContent(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                           TgxButtonState AState, TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
                           bool AMultiLine, bool AShowEndEllipsis, const String& AText, TFont* AFont,
                           TColor ATextColor, TColor ABkColor,
                           const TgxDrawBackgroundEvent& AOnDrawBackground, bool AIsFooter = false);
  virtual void DrawFilterSmartTagGlyph(TgxCanvas* ACanvas, const TRect& R, TgxFilterSmartTagState AState,
                                       bool AIsFilterActive);
  // Draws the inside of the button, with the arrow's place given in AArrowRect;
  // CalculateSchedulerNavigationButtonRects is the method that yields such a rectangle.
  virtual void DrawSchedulerNavigationButtonContent(TgxCanvas* ACanvas, const TRect& R,
                                                    const TRect& AArrowRect, bool AIsNextButton,
                                                    TgxButtonState AState);
  // A step from outer to inner bounds: it takes the footer cell's full rectangle and gives back
  // the one for its content. FooterCellTextAreaBounds also starts from the full cell, so do not
  // feed it this result, or insets could be taken off twice.
  virtual TRect FooterCellContentBounds(const TRect& R);
  virtual TRect FooterCellTextAreaBounds(const TRect& R);
  virtual TColor GetFilterSmartTagColor(TgxFilterSmartTagState AState, bool AIsFilterActive);
  virtual TRect GetSeparatorBounds(const TRect& R, Integer AWidth, bool AIsVertical);
  // Hands an object out through the reference and reports success by the return value. Callers
  // should check the result before they use AData.
  virtual bool GetPainterData(TObject*& AData);
  // The same pattern as GetPainterData, with the details as the result. The return value decides
  // whether ADetails may be used.
  virtual bool GetPainterDetails(TkxSkinDetails*& ADetails);
  virtual bool IsInternalPainter();
  virtual String LookAndFeelName();
  // Lets a control ask which look it is dealing with without testing the painter's class. A
  // descendant that stands for another look has to override it, or controls go on treating it as
  // its parent's look.
  virtual TgxLookAndFeelStyle LookAndFeelStyle();
  // The control asks this to learn whether a change of size calls for a full repaint. An element
  // whose picture depends on its whole size, such as a stretched one, needs True, as the old
  // pixels would no longer fit.
  virtual bool NeedRedrawOnResize();

  // Default colours
  virtual TColor DefaultContentColor();
  virtual TColor DefaultContentEvenColor();
  virtual TColor DefaultContentOddColor();
  virtual TColor DefaultContentTextColor();
  virtual TColor DefaultEditorBackgroundColor(bool AIsDisabled);
  // Takes the four-way kind where DefaultEditorBackgroundColor takes a bool. A descendant that
  // changes one of the pair should look at the other too, so that both give the same answer for
  // normal and disabled editors.
  virtual TColor DefaultEditorBackgroundColorEx(TgxEditStateColorKind AKind);
  virtual TColor DefaultEditorTextColor(bool AIsDisabled);
  // The text counterpart of DefaultEditorBackgroundColorEx. Ask both with the same kind, or the
  // text can end up in a colour meant for another background.
  virtual TColor DefaultEditorTextColorEx(TgxEditStateColorKind AKind);
  virtual TColor DefaultFilterBoxColor();
  virtual TColor DefaultFilterBoxTextColor();
  virtual TColor DefaultFixedSeparatorColor();
  virtual TColor DefaultFooterColor();
  virtual TColor DefaultFooterTextColor();
  virtual TColor DefaultGridDetailsSiteColor();
  virtual TColor DefaultGridLineColor();
  virtual TColor DefaultGroupByBoxColor();
  virtual TColor DefaultGroupByBoxTextColor();
  virtual TColor DefaultGroupColor();
  virtual TColor DefaultGroupTextColor();
  virtual TColor DefaultHeaderBackgroundColor();
  virtual TColor DefaultHeaderBackgroundTextColor();
  virtual TColor DefaultHeaderColor();
  virtual TColor DefaultHeaderTextColor();
  virtual TColor DefaultHyperlinkTextColor();
  virtual TColor DefaultInactiveColor();
  virtual TColor DefaultInactiveTextColor();
  virtual TColor DefaultPreviewTextColor();
  virtual TColor DefaultRecordSeparatorColor();
  virtual TColor DefaultSizeGripAreaColor();
  virtual TColor DefaultTreeListGridLineColor();
  virtual TColor DefaultTreeListTreeLineColor();
  virtual TColor DefaultVGridBandLineColor();
  virtual TColor DefaultVGridCategoryColor();
  virtual TColor DefaultVGridCategoryTextColor();
  virtual TColor DefaultVGridHeaderColor();
  virtual TColor DefaultVGridHeaderTextColor();
  virtual TColor DefaultVGridLineColor();
  virtual TColor DefaultDateNavigatorContentColor();
  virtual TColor DefaultDateNavigatorHeaderColor();
  // DefaultDateNavigatorHeaderHighlightTextColor is a separate virtual method for the highlighted
  // case, so a descendant that changes the highlighted colour should keep the two in agreement.
  virtual TColor DefaultDateNavigatorHeaderTextColor(bool AIsHighlighted);
  virtual TColor DefaultDateNavigatorHolydayTextColor();
  virtual TColor DefaultDateNavigatorInactiveTextColor();
  virtual TColor DefaultDateNavigatorSelectionColor();
  virtual TColor DefaultDateNavigatorSelectionTextColor();
  virtual TColor DefaultDateNavigatorSeparator1Color();
  virtual TColor DefaultDateNavigatorSeparator2Color();
  virtual TColor DefaultDateNavigatorTextColor();
  virtual TColor DefaultDateNavigatorTodayFrameColor();
  virtual TColor DefaultDateNavigatorTodayTextColor();
  virtual TColor DefaultSchedulerBackgroundColor();
  virtual TColor DefaultSchedulerBorderColor();
  // The colour depends on the resource index so that neighbouring resources can be told apart. The
  // index is a plain Integer with no upper bound stated, so an override that picks from a fixed
  // list has to bring it into range first.
  virtual TColor DefaultSchedulerContentColor(Integer AResourceIndex);
  virtual TColor DefaultSchedulerControlColor();
  virtual TColor DefaultSchedulerEventColor(bool AIsSelected);
  virtual TColor DefaultSchedulerNavigatorColor();
  virtual TColor DefaultSchedulerTextColor();
  virtual TColor DefaultSchedulerTimeRulerColor();
  virtual TColor DefaultSchedulerTimeRulerTextColor();
  virtual TColor DefaultSchedulerViewContentColor();
  virtual TColor DefaultSchedulerViewSelectedTextColor();
  virtual TColor DefaultSchedulerViewTextColor();
  virtual TColor DefaultSchedulerYearViewUnusedContentColor(bool AIsSelected);
  virtual TColor DefaultSelectionColor();
  virtual TColor DefaultSelectionTextColor();
  virtual TColor DefaultSeparatorColor();
  virtual TColor DefaultTabColor();
  virtual TColor DefaultTabTextColor();
  virtual TColor DefaultTabsBackgroundColor();
  virtual TColor DefaultRootTabsBackgroundColor();
  virtual TColor DefaultTimeGridMajorScaleColor();
  virtual TColor DefaultTimeGridMajorScaleTextColor();
  virtual TColor DefaultTimeGridMinorScaleColor();
  virtual TColor DefaultTimeGridMinorScaleTextColor();
  virtual TColor DefaultTimeGridSelectionBarColor();
  virtual TColor DefaultChartDiagramValueBorderColor();
  virtual TColor DefaultChartDiagramValueCaptionTextColor();
  virtual TColor DefaultChartHistogramAxisColor();
  virtual TColor DefaultChartHistogramGridLineColor();
  virtual TColor DefaultChartHistogramPlotColor();
  virtual TColor DefaultChartPieDiagramSeriesSiteBorderColor();
  virtual TColor DefaultChartPieDiagramSeriesSiteCaptionColor();
  virtual TColor DefaultChartPieDiagramSeriesSiteCaptionTextColor();
  virtual TColor DefaultChartToolBoxDataLevelInfoBorderColor();
  virtual TColor DefaultChartToolBoxItemSeparatorColor();
  // The caption's side and the button state both take part, so a colour fetched for one state
  // cannot be reused after the state changes. Pass the position that is also given to
  // LayoutViewDrawRecordCaption.
  virtual TColor DefaultLayoutViewCaptionTextColor(TgxGroupBoxCaptionPosition ACaptionPosition,
                                                   TgxButtonState AState);
  virtual TColor DefaultLayoutViewContentColor();
  virtual TColor DefaultLayoutViewContentTextColor(TgxButtonState AState);
  virtual TColor DefaultGridOptionsTreeViewCategoryColor(bool ASelected);
  virtual TColor DefaultGridOptionsTreeViewCategoryTextColor(bool ASelected);

  // Arrows, borders, separators
  virtual void DrawArrow(TgxCanvas* ACanvas, const TRect& R, TgxArrowDirection AArrowDirection,
                         TColor AColor);
  // The second of two overloads: this one takes a state and a border flag, the other a ready
  // colour. A descendant that overrides only one hides the other for calls made through the
  // descendant's own type, unless it brings the name in with a using declaration. Calls through
  // the base type still find both.
  virtual void DrawArrow(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                         TgxArrowDirection AArrowDirection, bool ADrawBorder);
  virtual void DrawArrowBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  // The line width is an argument here, unlike in DrawArrow, so this arrow is a stroked one whose
  // thickness the caller sets.
  virtual void DrawCollapseArrow(TgxCanvas* ACanvas, const TRect& R, TColor AColor, Integer ALineWidth);
  virtual void DrawScrollBarArrow(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                  TgxArrowDirection AArrowDirection);
  // One number for all sides, whereas methods that return their borders as a TRect can give each
  // side its own.
  virtual Integer BorderSize();
  virtual Integer SeparatorSize();
  virtual void DrawBorder(TgxCanvas* ACanvas, const TRect& R);
  // ABorders picks the sides and AWidth sets the thickness. GetContainerBorderWidth gives the
  // width that goes with a style; a caller that passes another value also has to inset its client
  // area by that other value.
  virtual void DrawContainerBorder(TgxCanvas* ACanvas, const TRect& R, TgxContainerBorderStyle AStyle,
                                   Integer AWidth, TColor AColor, TgxBorders ABorders);
  // The overridable half of separator drawing. DrawSeparator has the same parameters but is not
  // virtual, so a descendant changes the picture here; a redeclared DrawSeparator would not be
  // reached through a base pointer.
  virtual void DoDrawSeparator(TgxCanvas* ACanvas, const TRect& R, bool AIsVertical);

  // Buttons, expand buttons and command links
  virtual Integer ButtonBorderSize(TgxButtonState AState);
  // Gives the face colour for a state. DrawButton takes clDefault for AColor and ATextColor when
  // the caller states no colours of its own.
  virtual TColor ButtonColor(TgxButtonState AState);
  virtual TColor ButtonDescriptionTextColor(TgxButtonState AState, TColor ADefaultColor);
  virtual TRect ButtonFocusRect(TgxCanvas* ACanvas, const TRect& R);
  // ADefaultColor is the colour the caller would use by itself, which lets a painter with no
  // opinion hand it back. ButtonDescriptionTextColor and DefaultCommandLinkTextColor have the same
  // form.
  virtual TColor ButtonSymbolColor(TgxButtonState AState, TColor ADefaultColor);
  virtual Integer ButtonTextOffset();
  virtual Integer ButtonTextShift();
  // Maps a button's state to the state its symbol is drawn in, so face and symbol can differ. Pass
  // the result to the symbol's drawing and keep the original for the face.
  virtual TgxButtonState ButtonSymbolState(TgxButtonState AState);
  // The six trailing arguments have defaults and are positional, so naming APart means writing the
  // five before it. Defaults of a virtual method come from the static type of the pointer and not
  // from the painter behind it, so an override has to repeat the same values, or one call would
  // mean two things.
  virtual void DrawButton(TgxCanvas* ACanvas, const TRect& R, const String& ACaption, TgxButtonState AState,
                          bool ADrawBorder = true, TColor AColor = clDefault, TColor ATextColor = clDefault,
                          bool AWordWrap = false, bool AIsToolButton = false,
                          TgxButtonPart APart = gxbpButton);
  virtual void DrawButtonBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual void DrawSearchEditButtonGlyph(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual Integer GetDropDownButtonRightPartSize();
  virtual bool IsButtonHotTrack();
  // A hit test on the same bounds that DrawGroupExpandButton gets. A descendant that draws the
  // button in another shape or place should override both, so that the clickable spot stays under
  // the picture.
  virtual bool IsPointOverGroupExpandButton(const TRect& R, const TPoint& P);
  // The area and the button have separate sizes: ExpandButtonAreaSize is for laying out,
  // ExpandButtonSize for the button itself. With an area of 15 and a button of 9, for example,
  // centring leaves (15 - 9) / 2 = 3 on each side.
  virtual Integer ExpandButtonAreaSize();
  virtual Integer ExpandButtonSize();
  virtual Integer GroupExpandButtonSize();
  virtual Integer SmallExpandButtonSize();
  virtual void DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AColor);
  // Adds a state and a rotation angle to what DrawExpandButton offers, and takes no colour, so the
  // look has to come from the painter.
  virtual void DrawExpandButtonEx(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, bool AExpanded,
                                  TgxRotationAngle ARotationAngle);
  // Draws nothing; it answers a question of order. What is painted later covers what is there
  // already, so a caller that ignores the answer can lose the button under the content or the
  // content under the button.
  virtual bool DrawExpandButtonFirst();
  virtual void DrawGroupExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                     TgxButtonState AState);
  virtual void DrawSmallExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor ABorderColor,
                                     TColor AColor);
  virtual TColor DefaultCommandLinkTextColor(TgxButtonState AState, TColor ADefaultColor);
  virtual void DrawCommandLinkBackground(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                         TColor AColor);
  // Takes only the glyph's top-left point. The room it fills comes from GetCommandLinkGlyphSize,
  // so a descendant that changes the picture's size has to change that answer as well.
  virtual void DrawCommandLinkGlyph(TgxCanvas* ACanvas, const TPoint& AGlyphPos, TgxButtonState AState);
  virtual TSize GetCommandLinkGlyphSize();
  // Four insets and not a place on the canvas, so Right - Left is not a width. With Left 10 and
  // Right 10, a link 200 wide leaves 200 - 10 - 10 = 180 for its content.
  virtual TRect GetCommandLinkMargins();

  // Headers and sorting marks
  virtual void DrawHeader(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                          TgxNeighbors ANeighbors, TgxBorders ABorders, TgxButtonState AState,
                          TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                          bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
                          TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground,
                          bool AIsLast = false, bool AIsGroup = false);
  // Has the arguments of DrawHeader without the two trailing flags AIsLast and AIsGroup. A caller
  // that knows either flag has to use DrawHeader, since it cannot be passed on here.
  virtual void DrawHeaderEx(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                            TgxNeighbors ANeighbors, TgxBorders ABorders, TgxButtonState AState,
                            TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                            bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
                            TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground);
  // Needs the neighbours besides the borders because adjoining cells can share an edge; the
  // borders alone do not tell whether a side is a free end or touches another cell.
  virtual void DrawHeaderBorder(TgxCanvas* ACanvas, const TRect& R, TgxNeighbors ANeighbors,
                                TgxBorders ABorders);
  virtual void DrawHeaderPressed(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawHeaderControlSection(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                                        TgxNeighbors ANeighbors, TgxBorders ABorders, TgxButtonState AState,
                                        TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
                                        bool AMultiLine, bool AShowEndEllipsis, const String& AText,
                                        TFont* AFont, TColor ATextColor, TColor ABkColor);
  // The order of ABorders and AState differs between methods: the borders come first here, the
  // state first in LayoutViewDrawItem and LayoutViewDrawRecordBorder.
  virtual void DrawHeaderControlSectionBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                              TgxButtonState AState);
  virtual void DrawHeaderControlSectionContent(TgxCanvas* ACanvas, const TRect& R,
                                               const TRect& ATextAreaBounds, TgxButtonState AState,
                                               TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
                                               bool AMultiLine, bool AShowEndEllipsis, const String& AText,
                                               TFont* AFont, TColor ATextColor, TColor ABkColor);
  // Takes no background colour and no separate text area: R is already the text's rectangle here,
  // unlike in DrawHeaderControlSectionContent, which gets both rectangles.
  virtual void DrawHeaderControlSectionText(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                            TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
                                            bool AMultiLine, bool AShowEndEllipsis, const String& AText,
                                            TFont* AFont, TColor ATextColor);
  virtual void DrawHeaderSeparator(TgxCanvas* ACanvas, const TRect& R, Integer AIndentSize, TColor AColor,
                                   const TgxViewParams& AViewParams);
  virtual void DrawSortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting);
  virtual void DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting);
  virtual void DrawSummaryValueSortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting);
  // Turns the neighbours into the set of sides to draw. The result is what the ABorders arguments
  // of HeaderBounds, HeaderContentBounds and DrawHeader expect, so ask here first and use one set
  // for all three; differing sets would put the text off the drawn edges.
  virtual TgxBorders HeaderBorders(TgxNeighbors ANeighbors);
  virtual Integer HeaderBorderSize();
  // Takes the neighbours as well as the borders, since a side that touches another cell can need
  // another extent than a free one.
  virtual TRect HeaderBounds(const TRect& R, TgxNeighbors ANeighbors, TgxBorders ABorders);
  // Takes only the borders, because the room inside a cell depends on the sides that are drawn and
  // not on who lies next to them.
  virtual TRect HeaderContentBounds(const TRect& R, TgxBorders ABorders);
  virtual bool HeaderDrawCellsFirst();
  // Works from a font height alone and needs no canvas, so the caller measures the font first.
  // HeaderWidth does take a canvas, as the width depends on the text itself.
  virtual Integer HeaderHeight(Integer AFontHeight);
  virtual Integer HeaderControlSectionBorderSize(TgxButtonState AState);
  // Depends on the state, as HeaderControlSectionBorderSize does, so the text rectangle has to be
  // asked for again when the section goes from normal to pressed.
  virtual TRect HeaderControlSectionTextAreaBounds(const TRect& R, TgxButtonState AState);
  virtual TRect HeaderControlSectionContentBounds(const TRect& R, TgxButtonState AState);
  virtual Integer HeaderWidth(TgxCanvas* ACanvas, TgxBorders ABorders, const String& AText, TFont* AFont);
  virtual bool IsHeaderHotTrack();
  // A TPoint used as a size: X is the width and Y the height. The area is the room to reserve in
  // the header, SortingMarkSize the mark itself; reserving only the mark's size would leave out
  // the space around it.
  virtual TPoint SortingMarkAreaSize();
  virtual TPoint SortingMarkSize();
  virtual TPoint SummarySortingMarkSize();
  virtual TPoint SummaryValueSortingMarkSize();

  // Grid, layout, explorer views
  virtual void DrawFilterRowSeparator(TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor);
  virtual void DrawGroupByBox(TgxCanvas* ACanvas, const TRect& R, bool ATransparent, TColor ABackgroundColor,
                              TBitmap* ABackgroundBitmap);
  virtual Integer GridBordersOverlapSize();
  virtual TColor GridGroupRowStyleOffice11ContentColor(bool AHasData);
  virtual TColor GridGroupRowStyleOffice11SeparatorColor();
  virtual TColor GridGroupRowStyleOffice11TextColor();
  // Answers for the grid as a whole, while HeaderDrawCellsFirst speaks for headers in general. A
  // descendant that overrides one should check that the other still fits.
  virtual bool GridDrawHeaderCellsFirst();
  virtual TColor PivotGridHeadersAreaColor();
  virtual TColor PivotGridHeadersAreaTextColor();
  virtual void DrawImageZoomInButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual void DrawImageZoomOutButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual TSize GetImageZoomInButtonSize();
  virtual TSize GetImageZoomOutButtonSize();
  virtual void LayoutViewDrawItem(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                  TgxBorders ABorders);
  // R is the whole caption and ATextRect the text's share of it. LayoutViewRecordCaptionTailSize,
  // asked with the same position, gives the extra length that belongs to the caption, so both
  // calls need the same ACaptionPosition.
  virtual void LayoutViewDrawRecordCaption(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextRect,
                                           TgxGroupBoxCaptionPosition ACaptionPosition,
                                           TgxButtonState AState);
  virtual void LayoutViewDrawRecordBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                          TgxBorders ABorders);
  virtual void LayoutViewDrawRecordContent(TgxCanvas* ACanvas, const TRect& R,
                                           TgxGroupBoxCaptionPosition ACaptionPosition, TgxButtonState AState,
                                           TgxBorders ABorders);
  virtual void LayoutViewDrawRecordExpandButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                                bool AExpanded);
  // Padding lies inside an element's border and spacing between elements, so both are insets to
  // add or subtract and not positions. Root and borderless groups have their own enum values and
  // can get other numbers than an ordinary group.
  virtual TRect LayoutViewGetPadding(TgxLayoutElement AElement);
  virtual TRect LayoutViewGetSpacing(TgxLayoutElement AElement);
  virtual Integer LayoutViewRecordCaptionTailSize(TgxGroupBoxCaptionPosition ACaptionPosition);
  virtual void WinExplorerViewDrawGroup(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual void WinExplorerViewDrawGroupCaptionLine(TgxCanvas* ACanvas, const TRect& R);
  virtual void WinExplorerViewDrawRecord(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  // Takes the bounds from the caller; WinExplorerViewExpandButtonSize gives the side length to
  // build them with.
  virtual void WinExplorerViewDrawRecordExpandButton(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxButtonState AState, bool AExpanded);
  virtual Integer WinExplorerViewExpandButtonSize();
  virtual Integer WinExplorerViewGroupCaptionLineHeight();
  virtual TColor WinExplorerViewGroupTextColor(TgxButtonState AState);
  virtual TColor WinExplorerViewRecordTextColor(TgxButtonState AState);

  // Footers, filter and find panels
  virtual Integer ChartToolBoxDataLevelInfoBorderSize();
  // The sides of the footer's own frame. DrawFooterBorder takes no set of sides, whereas
  // DrawFooterBorderEx lets the caller choose them.
  virtual TgxBorders FooterBorders();
  virtual Integer FooterBorderSize();
  virtual Integer FooterCellBorderSize();
  virtual Integer FooterCellOffset();
  // A question of order like HeaderDrawCellsFirst, asked before painting because a later fill
  // covers cells that are already drawn.
  virtual bool FooterDrawCellsFirst();
  virtual TColor FooterSeparatorColor();
  virtual Integer FooterSeparatorSize();
  virtual void DrawFooterCell(TgxCanvas* ACanvas, const TRect& R, TAlignment AAlignmentHorz,
                              TgxAlignmentVert AAlignmentVert, bool AMultiLine, const String& AText,
                              TFont* AFont, TColor ATextColor, TColor ABkColor,
                              const TgxDrawBackgroundEvent& AOnDrawBackground);
  // The same arguments as DrawFooterCell, so the compiler cannot notice a mix-up. The cell's
  // border has a method of its own, DrawFooterCellBorder.
  virtual void DrawFooterCellContent(TgxCanvas* ACanvas, const TRect& R, TAlignment AAlignmentHorz,
                                     TgxAlignmentVert AAlignmentVert, bool AMultiLine, const String& AText,
                                     TFont* AFont, TColor ATextColor, TColor ABkColor,
                                     const TgxDrawBackgroundEvent& AOnDrawBackground);
  virtual void DrawFooterBorder(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawFooterBorderEx(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders);
  virtual void DrawFooterCellBorder(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawFooterContent(TgxCanvas* ACanvas, const TRect& R, const TgxViewParams& AViewParams);
  virtual void DrawFooterSeparator(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawFilterActivateButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                        bool AChecked);
  virtual void DrawFilterCloseButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  // Tells by AIsFilterActive whether a filter is in force, apart from AState, which only follows
  // the mouse and the enabled state; a change of either needs a repaint.
  virtual void DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                        bool AIsFilterActive);
  virtual void DrawFilterPanel(TgxCanvas* ACanvas, const TRect& R, bool ATransparent, TColor ABackgroundColor,
                               TBitmap* ABackgroundBitmap);
  virtual void DrawFilterSmartTag(TgxCanvas* ACanvas, const TRect& R, TgxFilterSmartTagState AState,
                                  bool AIsFilterActive);
  // This size and the two after it come as TPoint, with X as width and Y as height, whereas
  // FilterSmartTagSize returns a TSize. Code that treats them alike has to convert.
  virtual TPoint FilterActivateButtonSize();
  virtual TPoint FilterCloseButtonSize();
  virtual TPoint FilterDropDownButtonSize();
  virtual TSize FilterSmartTagSize();
  virtual void DrawFindPanel(TgxCanvas* ACanvas, const TRect& R, bool ATransparent, TColor ABackgroundColor,
                             TBitmap* ABackgroundBitmap);
  virtual void DrawFindPanelBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders);

  // Windows, popups, hints and screen tips
  virtual TColor GetWindowContentTextColor();
  virtual void DrawWindowContent(TgxCanvas* ACanvas, const TRect& R);
  // R comes in by non-const reference, so an override may change it and the caller must pass a
  // variable. Copy the window's rectangle beforehand if the original is still needed afterwards.
  virtual void DrawEditPopupWindowBorder(TgxCanvas* ACanvas, TRect& R, TgxEditPopupBorderStyle ABorderStyle,
                                         bool AClientEdge);
  virtual Integer GetEditPopupWindowBorderWidth(TgxEditPopupBorderStyle AStyle);
  // Kept apart from GetEditPopupWindowBorderWidth. A window that uses both has to inset its
  // content by their sum: a border of 1 and an edge of 2 take 3 from each side, or 6 from the
  // width.
  virtual Integer GetEditPopupWindowClientEdgeWidth(TgxEditPopupBorderStyle AStyle);
  virtual TgxPopupBorderStyle PopupBorderStyle();
  virtual TColor GetHintBorderColor();
  virtual void DrawHintBackground(TgxCanvas* ACanvas, const TRect& R, TColor AColor);
  virtual TColor ScreenTipGetDescriptionTextColor();
  virtual TColor ScreenTipGetTitleTextColor();
  virtual Integer ScreenTipGetFooterLineSize();
  virtual void ScreenTipDrawBackground(TgxCanvas* ACanvas, const TRect& R);
  virtual void ScreenTipDrawFooterLine(TgxCanvas* ACanvas, const TRect& R);

  // Tabs
  virtual void DrawTab(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders, const String& AText,
                       TgxButtonState AState, bool AVertical, TFont* AFont, TColor ATextColor,
                       TColor ABkColor, bool AShowPrefix);
  // ABorder names the one side to draw and ABorders the whole set the tab has, so the code for one
  // side can see whether the sides next to it exist and end its line accordingly.
  virtual void DrawTabBorder(TgxCanvas* ACanvas, const TRect& R, TgxBorder ABorder, TgxBorders ABorders,
                             bool AVertical);
  virtual void DrawTabsRoot(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders, bool AVertical);
  // Asked per orientation, so a painter can answer True for horizontal tabs and False for vertical
  // ones. Check it before relying on DrawTab for that orientation.
  virtual bool IsDrawTabImplemented(bool AVertical);
  virtual bool IsTabHotTrack(bool AVertical);
  virtual Integer TabBorderSize(bool AVertical);

  // Row indicator
  virtual void DrawIndicatorCustomizationMark(TgxCanvas* ACanvas, const TRect& R, TColor AColor);
  virtual void DrawIndicatorImage(TgxCanvas* ACanvas, const TRect& R, TgxIndicatorKind AKind);
  virtual void DrawIndicatorItem(TgxCanvas* ACanvas, const TRect& R, TgxIndicatorKind AKind, TColor AColor,
                                 const TgxDrawBackgroundEvent& AOnDrawBackground);
  // Has the same parameter list as DrawIndicatorItem, so exchanging the two compiles without a
  // word. An override of one does not affect direct calls to the other.
  virtual void DrawIndicatorItemEx(TgxCanvas* ACanvas, const TRect& R, TgxIndicatorKind AKind, TColor AColor,
                                   const TgxDrawBackgroundEvent& AOnDrawBackground);
  // Another question of painting order, here for the indicator's items against what is drawn with
  // them.
  virtual bool IndicatorDrawItemsFirst();

  // Scroll bar, size grip, sliders and small buttons
  virtual Integer ScrollBarMinimalThumbSize(bool AHorizontal);
  virtual void DrawScrollBarBackground(TgxCanvas* ACanvas, const TRect& R, bool AHorizontal);
  // Here AHorizontal stands before R, while DrawScrollBarBackground takes it after. The state
  // belongs to the single part, so a pressed thumb and a hot arrow are drawn by two calls.
  virtual void DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R, TgxScrollBarPart APart,
                                 TgxButtonState AState);
  virtual void DrawScrollBarSplitter(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual TSize SizeGripSize();
  // Gets neither a background nor a corner, so an override of this method alone cannot tell in
  // which corner the grip sits. A grip that has to be mirrored needs DrawSizeGrip overridden.
  virtual void DoDrawSizeGrip(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawSizeGrip(TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor, TkxCorner ACorner);
  // Depends on the direction, as a button that points left can have other proportions than one
  // that points up. Ask with the direction that is then passed to DrawSliderButton.
  virtual TSize SliderButtonSize(TgxArrowDirection ADirection);
  virtual void DrawSliderButton(TgxCanvas* ACanvas, const TRect& R, TgxArrowDirection ADirection,
                                TgxButtonState AState);
  virtual TSize SmallCloseButtonSize();
  // A second virtual method with the same result type as SmallCloseButtonSize, which is the one
  // for callers. An override of SmallCloseButtonSize that does not call this method makes changes
  // here ineffective.
  virtual TSize DoGetSmallCloseButtonSize();
  virtual void DrawSmallButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual void DrawSmallCloseButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);

  // Scheduler
  virtual void CalculateSchedulerNavigationButtonRects(bool AIsNextButton, bool ANoTextArea,
                                                       const TSize& ATextSize, const TSize& ASecondTextSize,
                                                       TRect& ABounds, TRect& ATextRect, TRect& AArrowRect);
  // AArrows tells which arrows to show and ASideWidth the room at each end for them. The
  // non-virtual DrawMonthHeaderArrows takes the same two values, so an override can reuse it and
  // change only the rest of the header.
  virtual void DrawMonthHeader(TgxCanvas* ACanvas, const TRect& R, const String& AText,
                               TgxNeighbors ANeighbors, const TgxViewParams& AViewParams,
                               TgxArrowDirections AArrows, Integer ASideWidth,
                               const TgxDrawBackgroundEvent& AOnDrawBackground);
  virtual void DrawSchedulerBorder(TgxCanvas* ACanvas, const TRect& R);
  // ABounds is the whole progress area and AProgress the finished part. With bounds from 0 to 100
  // and 30 percent done, the progress ends at 30. SchedulerEventProgressOffsets supplies insets
  // for laying out the two.
  virtual void DrawSchedulerEventProgress(TgxCanvas* ACanvas, const TRect& ABounds, const TRect& AProgress,
                                          const TgxViewParams& AViewParams, bool ATransparent);
  virtual void DrawSchedulerGroup(TgxCanvas* ACanvas, const TRect& R, TColor AColor);
  virtual void DrawSchedulerGroupSeparator(TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor,
                                           const TgxDrawBackgroundEvent& AOnDrawBackground);
  virtual void DrawSchedulerMilestone(TgxCanvas* ACanvas, const TRect& R);
  // ATextRect and AArrowRect are the results of CalculateSchedulerNavigationButtonRects. Lay out
  // again when the text or the button's direction changes, or the arrow and the text are drawn at
  // their old places.
  virtual void DrawSchedulerNavigationButton(TgxCanvas* ACanvas, const TRect& R, bool AIsNextButton,
                                             TgxButtonState AState, const String& AText,
                                             const TRect& ATextRect, const TRect& AArrowRect);
  virtual void DrawSchedulerNavigationButtonArrow(TgxCanvas* ACanvas, const TRect& R, bool AIsNextButton,
                                                  TColor AColor);
  virtual void DrawSchedulerNavigatorButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual void DrawSchedulerSplitterBorder(TgxCanvas* ACanvas, const TRect& R,
                                           const TgxViewParams& AViewParams, bool AIsHorizontal);
  // Four insets to shrink a rectangle by, and not a rectangle to draw in.
  virtual TRect SchedulerEventProgressOffsets();
  virtual TColor SchedulerNavigationButtonTextColor(bool AIsNextButton, TgxButtonState AState,
                                                    TColor ADefaultColor);
  // Gives three results through references: margins, arrow size and whether this look has room for
  // text at all. When AHasTextArea comes back False, the layout has no text to place; ANoTextArea
  // of CalculateSchedulerNavigationButtonRects is the opposite sense, so negate one to get the
  // other.
  virtual void SchedulerNavigationButtonSizes(bool AIsNextButton, TRect& AMargins, TSize& AArrowSize,
                                              bool& AHasTextArea);

  // Editor buttons and container borders
  virtual void DrawEditorButton(TgxCanvas* ACanvas, const TRect& R, TgxEditBtnKind AButtonKind,
                                TgxButtonState AState, TgxEditBtnPosition APosition);
  // Draws the glyph apart from the button's face. Both take the same arguments, so a caller or an
  // override can pass them straight on.
  virtual void DrawEditorButtonGlyph(TgxCanvas* ACanvas, const TRect& R, TgxEditBtnKind AButtonKind,
                                     TgxButtonState AState, TgxEditBtnPosition APosition);
  virtual Integer EditButtonTextOffset();
  virtual TSize EditButtonSize();
  virtual TColor EditButtonTextColor();
  virtual TColor GetContainerBorderColor(bool AIsHighlightBorder);
  // Asks for the width by style, so a control can size its client area before anything is drawn.
  // The same style goes to DrawContainerBorder afterwards.
  virtual Integer GetContainerBorderWidth(TgxContainerBorderStyle ABorderStyle);

  // Clock
  virtual TSize ClockSize();
  virtual void DrawClock(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime, TColor ABackgroundColor);

  // Zoom and back buttons
  virtual TSize GetZoomInButtonSize();
  virtual TSize GetZoomOutButtonSize();
  virtual void DrawZoomInButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual void DrawZoomOutButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual TSize GetBackButtonSize();
  virtual void DrawBackButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);

  // Date navigator
  virtual void DrawDateNavigatorCellSelection(TgxCanvas* ACanvas, const TRect& R, TColor AColor);
  // R is not const, so an override may change the rectangle for the caller. Pass a copy if the
  // full header bounds are still needed.
  virtual void DrawDateNavigatorDateHeader(TgxCanvas* ACanvas, TRect& R);
  virtual void DrawDateNavigatorTodayCellSelection(TgxCanvas* ACanvas, const TRect& R);

  // Navigator
  virtual void DrawNavigatorBorder(TgxCanvas* ACanvas, const TRect& R, bool ASelected);
  virtual void DrawNavigatorButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, TColor AColor);
  // The image list and index choose the picture, and AUserGlyphs tells whether the pictures are
  // the user's own. An index counts only within its own list, so the list and the index must
  // always be passed as a pair.
  virtual void DrawNavigatorButtonGlyph(TgxCanvas* ACanvas, TCustomImageList* AImageList, Integer AImageIndex,
                                        const TRect& R, bool AEnabled, bool AUserGlyphs);
  // Tells whether adjoining borders lie on top of each other. For two buttons 20 wide with a
  // border of 1, overlapping gives 20 + 20 - 1 = 39 in all, and not overlapping gives 40.
  virtual bool NavigatorBorderOverlap();
  virtual Integer NavigatorBorderSize();
  virtual TRect NavigatorButtonGlyphPadding();
  virtual TSize NavigatorButtonGlyphSize();
  virtual TSize NavigatorButtonMinSize();
  // An offset to add to the glyph's position while the button is pressed, and not a point on the
  // canvas. With (1, 1), a glyph at (5, 5) goes to (6, 6).
  virtual TPoint NavigatorButtonPressedGlyphOffset();
  virtual TColor NavigatorButtonTextColor(TgxButtonState AState);

  // Progress bar
  virtual void DrawProgressBarBorder(TgxCanvas* ACanvas, const TRect& R, bool AVertical);
  virtual void DrawProgressBarChunk(TgxCanvas* ACanvas, const TRect& R, bool AVertical);
  // The bar and its chunk both come in because text can straddle the chunk's end. With a chunk
  // from 0 to 40 and text from 30 to 70, the part up to 40 lies on the filled area and the rest on
  // the empty one. ATextColorAssigned tells whether ATextColor is a choice of the caller.
  virtual void DrawProgressBarText(TgxCanvas* ACanvas, bool AVertical, bool ATextColorAssigned,
                                   const String& AText, const TRect& ATextRect, const TRect& AProgressBarRect,
                                   const TRect& AProgressChunkRect, TColor ATextColor);
  virtual TRect ProgressBarBorderSize(bool AVertical);
  virtual TColor ProgressBarTextColor();
  // Gives the text colour for the filled or the empty area, where ProgressBarTextColor has one for
  // the whole bar. A painter with a dark chunk needs the two to differ to stay readable.
  virtual TColor ProgressBarTextColorEx(bool AIsFilledArea);

  // Group box
  virtual void DrawGroupBoxBackground(TgxCanvas* ACanvas, const TRect& R, const TRect& AContentRect);
  virtual void DrawGroupBoxCaption(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextRect,
                                   TgxGroupBoxCaptionPosition ACaptionPosition);
  virtual void DrawGroupBoxContent(TgxCanvas* ACanvas, const TRect& R,
                                   TgxGroupBoxCaptionPosition ACaptionPosition, TgxBorders ABorders);
  virtual void DrawGroupBoxExpandButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                        bool AExpanded, TgxRotationAngle ARotationAngle);
  virtual void DrawGroupBoxButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual void DrawGroupBoxExpandGlyph(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                       bool AExpanded);
  virtual void DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool AEnabled,
                                 TgxGroupBoxCaptionPosition ACaptionPosition, TgxBorders ABorders);
  // Insets per side, which depend on whether there is a caption and where it sits, as the caption
  // makes its own side wider. Ask again when the caption appears, vanishes or moves.
  virtual TRect GroupBoxBorderSize(bool ACaption, TgxGroupBoxCaptionPosition ACaptionPosition);
  virtual Integer GroupBoxCaptionTailSize(TgxGroupBoxCaptionPosition ACaptionPosition);
  virtual TColor GroupBoxTextColor(bool AEnabled, TgxGroupBoxCaptionPosition ACaptionPosition);
  virtual bool IsGroupBoxCaptionTextDrawnOverBorder(TgxGroupBoxCaptionPosition ACaptionPosition);
  // Asked separately for the caption and the content by AIsCaption. Where the answer is True, the
  // control has to have its parent's background in place first, since a transparent element lets
  // it show through.
  virtual bool IsGroupBoxTransparent(bool AIsCaption, TgxGroupBoxCaptionPosition ACaptionPosition);

  // Check box, toggle switch, radio button
  virtual TSize CheckButtonAreaSize();
  // CheckButtonSize is the box and CheckButtonAreaSize the room it is laid out in. The border lies
  // inside the box, so a box of 13 with a border of 2 leaves 13 - 2 * 2 = 9 for the mark.
  virtual Integer CheckBorderSize();
  virtual TColor CheckButtonColor(TgxButtonState AState, TgxCheckBoxState ACheckState);
  virtual TSize CheckButtonSize();
  virtual void DrawCheck(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, bool AChecked,
                         TColor AColor);
  // The three-state overload beside the bool one. If a descendant overrides only the bool form,
  // this one is hidden for calls through the descendant's type, and cbsGrayed, whose value is 2,
  // then converts to true and is drawn as checked. Override both or add a using declaration.
  virtual void DrawCheck(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                         TgxCheckBoxState ACheckState, TColor AColor);
  virtual void DrawCheckBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual void DrawCheckButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, bool AChecked);
  // Paired with a bool overload in the same way as DrawCheck, with the same loss of the grayed
  // state if this form is hidden.
  virtual void DrawCheckButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                               TgxCheckBoxState ACheckState);
  virtual TColor ToggleSwitchToggleColor(bool AChecked);
  virtual void DrawToggleSwitch(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                const TRect& AThumbRect);
  virtual void DrawToggleSwitchState(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                     bool AChecked);
  virtual void DrawToggleSwitchStateIndicator(TgxCanvas* ACanvas, const TRect& R, const String& AText,
                                              TFont* AFont);
  virtual void DrawToggleSwitchThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  // A percentage of the switch and not pixels: with 40, a switch 50 wide has a thumb of 50 * 40 /
  // 100 = 20.
  virtual Integer GetToggleSwitchThumbPercentsWidth();
  // Takes a corner point and not a rectangle. The bounds follow from RadioButtonSize: at X 10 and
  // Y 20, a size of 13 by 13 covers 10 to 23 across and 20 to 33 down, which is the area to
  // invalidate.
  virtual void DrawRadioButton(TgxCanvas* ACanvas, Integer X, Integer Y, TgxButtonState AButtonState,
                               bool AChecked, bool AFocused, TColor ABrushColor, bool AIsDesigning);
  virtual TColor RadioButtonBodyColor(TgxButtonState AState);
  virtual TSize RadioButtonSize();

  // Label line
  virtual void DrawLabelLine(TgxCanvas* ACanvas, const TRect& R, TColor AOuterColor, TColor AInnerColor,
                             bool AIsVertical);
  virtual Integer LabelLineHeight();

  // Gauge and map (map colours other than the background are ARGB values)
  virtual TColor GaugeControlBackgroundColor();
  virtual void DrawGaugeControlBackground(TgxCanvas* ACanvas, const TRect& R, bool ATransparent,
                                          TColor ABackgroundColor);
  virtual TColor MapControlBackgroundColor();
  // An ARGB value, with alpha in the top byte and red next, whereas a TColor keeps red in the
  // lowest byte. Opaque red is FFFF0000 here and 0000FF as a TColor. A TColor used here
  // unconverted has an alpha of 0, so it is fully transparent, and its red and blue are swapped.
  virtual TkxAlphaColor MapControlPanelBackColor();
  virtual TkxAlphaColor MapControlPanelHotTrackedTextColor();
  virtual TkxAlphaColor MapControlPanelPressedTextColor();
  virtual TkxAlphaColor MapControlPanelTextColor();
  virtual TSize MapControlGetMapPushpinSize();
  // The place of the text within the pushpin, to be added to the pushpin's own position. It
  // belongs to the size from MapControlGetMapPushpinSize, so change the two together.
  virtual TPoint MapControlGetMapPushpinTextOrigin();
  virtual TRect MapControlMapCustomElementSelectionOffset();
  virtual TkxAlphaColor MapControlMapCustomElementTextColor();
  virtual TkxAlphaColor MapControlMapCustomElementTextGlowColor();
  virtual TkxAlphaColor MapControlMapPushpinTextColor();
  virtual TkxAlphaColor MapControlMapPushpinTextGlowColor();
  virtual TkxAlphaColor MapControlSelectedRegionBackgroundColor();
  virtual TkxAlphaColor MapControlSelectedRegionBorderColor();
  virtual TkxAlphaColor MapControlShapeColor();
  virtual TkxAlphaColor MapControlShapeBorderColor();
  // The shape's border widths are asked per state, as its colours are. A wider highlighted border
  // reaches further out, so the repaint has to cover the larger of the old and new widths.
  virtual Integer MapControlShapeBorderWidth();
  virtual TkxAlphaColor MapControlShapeHighlightedColor();
  virtual TkxAlphaColor MapControlShapeBorderHighlightedColor();
  virtual Integer MapControlShapeBorderHighlightedWidth();
  virtual TkxAlphaColor MapControlShapeSelectedColor();
  virtual TkxAlphaColor MapControlShapeBorderSelectedColor();
  virtual Integer MapControlShapeBorderSelectedWidth();
  virtual void DrawMapCustomElementBackground(TgxCanvas* ACanvas, const TRect& R,
                                              TkxMapControlElementState AState);
  virtual void DrawMapPushpin(TgxCanvas* ACanvas, const TRect& R, TkxMapControlElementState AState);

  // Navigation bar
  virtual void OfficeNavigationBarDrawCustomizationButton(TgxCanvas* ACanvas, const TRect& R,
                                                          TgxCalendarElementState AState,
                                                          TkxAlphaColor AColor);
  virtual void OfficeNavigationBarDrawBackground(TgxCanvas* ACanvas, const TRect& R);
  virtual void OfficeNavigationBarDrawImageSelection(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxCalendarElementState AState);
  // Buttons and items of the navigation bar have their own background, offset, font size and text
  // colour methods. Take all of them from one group; mixing the groups sets text in the metrics of
  // the other.
  virtual void OfficeNavigationBarButtonItemDrawBackground(TgxCanvas* ACanvas, const TRect& R,
                                                           TgxCalendarElementState AState);
  virtual void OfficeNavigationBarItemDrawBackground(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxCalendarElementState AState);
  virtual TRect OfficeNavigationBarContentOffsets();
  virtual TSize OfficeNavigationBarCustomizationButtonSize();
  virtual TRect OfficeNavigationBarButtonItemContentOffsets();
  virtual Integer OfficeNavigationBarButtonItemFontSize();
  virtual TColor OfficeNavigationBarButtonItemTextColor(TgxCalendarElementState AState);
  virtual TRect OfficeNavigationBarItemContentOffsets();
  virtual Integer OfficeNavigationBarItemFontSize();
  virtual TColor OfficeNavigationBarItemTextColor(TgxCalendarElementState AState);

  // Spreadsheet
  virtual void DrawSpreadSheetGroupExpandButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  // Draws the button without its sign, as it does not learn whether the group is expanded.
  // AExpanded and the image list go to DrawSpreadSheetGroupExpandButtonGlyph, which has to come
  // second, or the button's face covers the glyph.
  virtual void DrawSpreadSheetGroupExpandButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxButtonState AState, bool AExpanded,
                                                     TCustomImageList* AImageList);
  // Has the same parameters and the same default flags as DrawHeader, so header code can be
  // pointed at either. An override has to repeat the defaults, since they are taken from the
  // static type at the call.
  virtual void DrawSpreadSheetHeader(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                                     TgxNeighbors ANeighbors, TgxBorders ABorders, TgxButtonState AState,
                                     TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert,
                                     bool AMultiLine, bool AShowEndEllipsis, const String& AText,
                                     TFont* AFont, TColor ATextColor, TColor ABkColor,
                                     const TgxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast = false,
                                     bool AIsGroup = false);
  virtual TColor SpreadSheetContentColor();
  virtual TColor SpreadSheetContentTextColor();
  virtual TColor SpreadSheetFrozenPaneSeparatorColor();
  virtual TRect SpreadSheetGroupExpandButtonContentOffsets();
  virtual TSize SpreadSheetGroupExpandButtonGlyphSize();
  virtual TColor SpreadSheetGroupExpandButtonTextColor(TgxButtonState AState);
  virtual TSize SpreadSheetGroupLevelMarkSize();
  virtual TColor SpreadSheetGroupLineColor();
  virtual TColor SpreadSheetSelectionColor();

  // Panel
  virtual void DrawPanelBackground(TgxCanvas* ACanvas, TWinControl* AControl, const TRect& R,
                                   TColor AColorFrom, TColor AColorTo);
  virtual void DrawPanelBorders(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawPanelCaption(TgxCanvas* ACanvas, const TRect& R,
                                TgxGroupBoxCaptionPosition ACaptionPosition);
  // Learns only whether there is a border. How wide each side is comes from PanelBorderSize, and
  // the lines themselves are drawn by DrawPanelBorders.
  virtual void DrawPanelContent(TgxCanvas* ACanvas, const TRect& R, bool AHasBorder);
  virtual TRect PanelBorderSize();
  virtual TColor PanelTextColor();

  // Track bar and range track bar
  virtual void CorrectThumbRect(TgxCanvas* ACanvas, TRect& R, bool AHorizontal, TgxTrackBarTicksAlign ATicks);
  // ASelection is used together with AShowSelection, so a caller with no range passes False and
  // need not give the rectangle a meaning.
  virtual void DrawTrackBarTrack(TgxCanvas* ACanvas, const TRect& R, const TRect& ASelection,
                                 bool AShowSelection, bool AEnabled, bool AHorizontal, TColor AColor);
  virtual void DrawTrackBarTrackBounds(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawTrackBarThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, bool AHorizontal,
                                 TgxTrackBarTicksAlign ATicks, TColor AColor);
  // The three polylines hold the outline by shade: light, shadow and dark edges. This serves a
  // thumb pointed at one end; DrawTrackBarThumbBorderBoth needs just the rectangle, as that thumb
  // has no tip.
  virtual void DrawTrackBarThumbBorderUpDown(TgxCanvas* ACanvas, const std::vector<TPoint>& ALightPolyLine,
                                             const std::vector<TPoint>& AShadowPolyLine,
                                             const std::vector<TPoint>& ADarkPolyLine);
  virtual void DrawTrackBarThumbBorderBoth(TgxCanvas* ACanvas, const TRect& R);
  virtual TSize TrackBarThumbSize(bool AHorizontal);
  virtual TColor TrackBarTicksColor(bool AHorizontal);
  virtual Integer TrackBarTrackSize();
  virtual TSize RangeTrackBarLeftThumbSize(bool AHorizontal, TgxTrackBarTicksAlign ATicks);
  // The left and right thumbs have separate sizes, which also depend on the ticks. Use this one
  // for the right thumb's layout and hit test even where the two happen to be equal.
  virtual TSize RangeTrackBarRightThumbSize(bool AHorizontal, TgxTrackBarTicksAlign ATicks);
  virtual void DrawRangeTrackBarLeftThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                          bool AHorizontal, TgxTrackBarTicksAlign ATicks, TColor AColor);
  virtual void DrawRangeTrackBarRightThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                           bool AHorizontal, TgxTrackBarTicksAlign ATicks, TColor AColor);

  // Splitter
  virtual TColor GetSplitterInnerColor(bool AHighlighted);
  virtual TColor GetSplitterOuterColor(bool AHighlighted);
  // Highlighted and clicked are separate flags, so both can be True at once. GetSplitterInnerColor
  // and GetSplitterOuterColor know only the highlight, so a clicked look cannot be had from them.
  virtual void DrawSplitter(TgxCanvas* ACanvas, const TRect& R, bool AHighlighted, bool AClicked,
                            bool AHorizontal);
  virtual TSize GetSplitterSize(bool AHorizontal);

  // Layout control, scroll box, print preview, calculator, customization form, message box
  virtual TColor LayoutControlEmptyAreaColor();
  virtual void DrawLayoutControlBackground(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawScrollBoxBackground(TgxCanvas* ACanvas, const TRect& R, TColor AColor);
  virtual TRect PrintPreviewPageBordersWidth();
  virtual void DrawPrintPreviewBackground(TgxCanvas* ACanvas, const TRect& R);
  // AContentRect is the page without its borders, whose widths come from
  // PrintPreviewPageBordersWidth as insets. With ADrawContent False the caller keeps the page's
  // inside for itself.
  virtual void DrawPrintPreviewPageBackground(TgxCanvas* ACanvas, const TRect& R, const TRect& AContentRect,
                                              bool ASelected, bool ADrawContent);
  virtual TColor CalcEditButtonTextColor(TgxCalcButtonKind AButtonKind);
  virtual TColor GetCustomizationFormListBackgroundColor();
  virtual void DrawMessageBox(TgxCanvas* ACanvas, const TRect& R, const String& AMessage, TFont* AFont,
                              TColor AColor);

  // Breadcrumb edit
  virtual TColor BreadcrumbEditBackgroundColor(TkxBreadcrumbEditState AState);
  virtual TRect BreadcrumbEditBordersSize();
  virtual Integer BreadcrumbEditButtonAreaSeparatorSize();
  // The offsets depend on the button's place in the row. A single button is first and last at
  // once, so both flags are then True and an override has to cover that case.
  virtual TRect BreadcrumbEditButtonContentOffsets(bool AIsFirst, bool AIsLast);
  virtual Integer BreadcrumbEditDropDownButtonOriginalWidth();
  // Kept apart from the original width above, so a painter can show the button at another width
  // than its picture has. Lay out with this one.
  virtual Integer BreadcrumbEditDropDownButtonWidth();
  virtual bool BreadcrumbEditIsFadingSupports();
  virtual Integer BreadcrumbEditNodeDelimiterSize();
  virtual TColor BreadcrumbEditNodeTextColor(TkxBreadcrumbEditButtonState AState);
  virtual TRect BreadcrumbEditNodeTextOffsets();
  virtual TSize BreadcrumbEditProgressChunkOverlaySize();
  virtual TRect BreadcrumbEditProgressChunkPadding();
  virtual void DrawBreadcrumbEditBorders(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                         TkxBreadcrumbEditState AState);
  virtual void DrawBreadcrumbEditButtonAreaSeparator(TgxCanvas* ACanvas, const TRect& R,
                                                     TkxBreadcrumbEditState AState);
  virtual void DrawBreadcrumbEditButton(TgxCanvas* ACanvas, const TRect& R,
                                        TkxBreadcrumbEditButtonState AState, bool AIsFirst, bool AIsLast);
  // AIsInEditor tells a button inside the edit's frame from one that stands alone. Pass the same
  // value to the glyph method, so that face and glyph agree.
  virtual void DrawBreadcrumbEditDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                                TkxBreadcrumbEditButtonState AState, bool AIsInEditor);
  virtual void DrawBreadcrumbEditDropDownButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                     TkxBreadcrumbEditButtonState AState, bool AIsInEditor);
  // AHasDelimiter tells that a delimiter follows the text, so the node's edge on that side can be
  // drawn to meet it. The delimiter itself, BreadcrumbEditNodeDelimiterSize wide, has its own
  // drawing method.
  virtual void DrawBreadcrumbEditNode(TgxCanvas* ACanvas, const TRect& R, TkxBreadcrumbEditButtonState AState,
                                      bool AHasDelimiter);
  virtual void DrawBreadcrumbEditNodeDelimiter(TgxCanvas* ACanvas, const TRect& R,
                                               TkxBreadcrumbEditButtonState AState);
  virtual void DrawBreadcrumbEditNodeDelimiterGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                    TkxBreadcrumbEditButtonState AState);
  virtual void DrawBreadcrumbEditNodeMoreButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                                     TkxBreadcrumbEditButtonState AState);
  virtual void DrawBreadcrumbEditProgressChunk(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawBreadcrumbEditProgressChunkOverlay(TgxCanvas* ACanvas, const TRect& R);

  // Drop-down list box
  virtual void DrawDropDownListBoxBackground(TgxCanvas* ACanvas, const TRect& R, bool AHasBorders);
  virtual void DrawDropDownListBoxGutterBackground(TgxCanvas* ACanvas, const TRect& R);
  // Gets the gutter's rectangle besides the row's, so a painter can start the selection after the
  // gutter or let it run across. DrawDropDownListBoxSeparator has the same choice.
  virtual void DrawDropDownListBoxSelection(TgxCanvas* ACanvas, const TRect& R, const TRect& AGutterRect);
  virtual void DrawDropDownListBoxSeparator(TgxCanvas* ACanvas, const TRect& R, const TRect& AGutterRect);
  virtual Integer DropDownListBoxBordersSize();
  virtual TRect DropDownListBoxItemImageOffsets();
  virtual TColor DropDownListBoxItemTextColor(bool ASelected);
  virtual TRect DropDownListBoxItemTextOffsets();
  virtual Integer DropDownListBoxSeparatorSize();

  // Alert window
  virtual TRect AlertWindowButtonContentOffsets(TkxAlertWindowButtonKind AKind);
  // The glyph alone, without the button around it. The button's width is this width plus the left
  // and right insets of AlertWindowButtonContentOffsets for the same kind: 10 + 4 + 4 = 18.
  virtual TSize AlertWindowButtonGlyphSize(TkxAlertWindowButtonKind AKind);
  virtual TRect AlertWindowContentOffsets();
  // The corner radius also shapes the window, so its region has to be made with the same number
  // that the background is drawn with, or the corners show gaps or cut lines.
  virtual Integer AlertWindowCornerRadius();
  virtual TColor AlertWindowNavigationPanelTextColor();
  virtual TColor AlertWindowTextColor();
  virtual void DrawAlertWindowBackground(TgxCanvas* ACanvas, const TRect& R);
  // ADown is separate from the state because a button such as the pin can stay down while the
  // mouse is elsewhere; down and normal, or down and hot, are then both possible.
  virtual void DrawAlertWindowButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                     TkxAlertWindowButtonKind AKind, bool ADown);
  virtual void DrawAlertWindowNavigationPanel(TgxCanvas* ACanvas, const TRect& R);

  // Gallery
  virtual TRect GetGalleryGroupHeaderContentOffsets();
  virtual TColor GetGalleryGroupTextColor();
  virtual TColor GetGalleryItemCaptionTextColor(const TkxGalleryItemViewState& AState);
  virtual TColor GetGalleryItemDescriptionTextColor(const TkxGalleryItemViewState& AState);
  virtual TColor GetGalleryItemImageFrameColor();
  virtual void DrawGalleryBackground(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawGalleryGroupHeader(TgxCanvas* ACanvas, const TRect& R);
  // Decides whether the selection goes under or over the item. A filled selection has to be drawn
  // first or it hides the image, while a mere frame can come last.
  virtual bool DrawGalleryItemSelectionFirst();
  virtual void DrawGalleryItemSelection(TgxCanvas* ACanvas, const TRect& R,
                                        const TkxGalleryItemViewState& AState);
  virtual void DrawGalleryItemImageFrame(TgxCanvas* ACanvas, const TRect& R);
  virtual TColor GetColorGalleryGlyphFrameColor();
  // Needs the full flag structure, so set Enabled explicitly: a default value describes a disabled
  // item.
  virtual void DrawColorGalleryItemSelection(TgxCanvas* ACanvas, const TRect& R,
                                             const TkxGalleryItemViewState& AState);

  // Bevel
  virtual TSize GetBevelMinimalShapeSize(TkxBevelShape AShape);
  // Returns both colours through references. DrawBevelFrame and DrawBevelLine take them as AColor1
  // and AColor2, and exchanging the two turns a lowered bevel into a raised one.
  virtual void GetBevelShapeColors(TColor& AColor1, TColor& AColor2);
  virtual void DrawBevelFrame(TgxCanvas* ACanvas, const TRect& R, TColor AColor1, TColor AColor2,
                              bool AIsBox);
  virtual void DrawBevelLine(TgxCanvas* ACanvas, const TRect& R, TColor AColor1, TColor AColor2,
                             bool AIsVertical);
  // The entry for a shape and style, while the frame and line methods take ready colours.
  // GetBevelMinimalShapeSize gives the least room a shape needs, so lay out with it before drawing
  // here.
  virtual void DrawBevelShape(TgxCanvas* ACanvas, const TRect& R, TkxBevelShape AShape, TkxBevelStyle AStyle);

  // Calendar and clock
  virtual void DrawCalendarDateCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                             TgxCalendarElementStates AStates);
  virtual void DrawModernCalendarArrow(TgxCanvas* ACanvas, const TRect& R, TgxArrowDirection ADirection,
                                       TgxCalendarElementState AState);
  virtual void DrawModernCalendarClock(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime,
                                       TColor ABackgroundColor);
  // Takes a set of states, so an override has to settle which one wins when a cell is, for
  // instance, both selected and hot. Use the same order of precedence in
  // GetModernCalendarCellTextColor, or the text can get a colour meant for another background.
  virtual void DrawModernCalendarDateCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                                   TgxCalendarElementStates AStates);
  virtual void DrawModernCalendarDateHeaderSelection(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxCalendarElementStates AStates);
  virtual void DrawModernCalendarHeaderSelection(TgxCanvas* ACanvas, const TRect& R,
                                                 TgxCalendarElementStates AStates);
  virtual TColor GetModernCalendarCellTextColor(TgxCalendarElementStates AStates);
  virtual TColor GetModernCalendarDateHeaderTextColor(TgxCalendarElementStates AStates);
  virtual TColor GetModernCalendarHeaderTextColor(TgxCalendarElementStates AStates);
  virtual TRect GetModernCalendarHeaderTextOffsets();
  virtual TColor GetModernCalendarMarkedCellBorderColor();
  virtual TColor GetModernCalendarSelectedTextColor();
  // Draws the hands alone and takes a colour but no background, so the clock's face has to be on
  // the canvas already.
  virtual void DrawModernClockHands(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime, TColor AColor);

  // Rating control, fixed group indicator, wheel picker
  virtual void DrawRatingControlIndicator(TgxCanvas* ACanvas, TkxSmartImage* AImage, const TRect& R,
                                          TkxRatingControlIndicatorState AState);
  // The overload without an image, for callers that have none of their own. The two overloads
  // differ in their number of arguments, but overriding one in a descendant still hides the other
  // there.
  virtual void DrawRatingControlIndicator(TgxCanvas* ACanvas, const TRect& R,
                                          TkxRatingControlIndicatorState AState);
  // R is the whole indicator and APartRect the piece of it to show, so a fractional rating can be
  // built from two calls: for an indicator from 0 to 16 and a rating of one half, the checked
  // picture covers 0 to 8 and the unchecked one 8 to 16.
  virtual void DrawRatingControlIndicatorPart(TgxCanvas* ACanvas, TkxSmartImage* AImage, const TRect& R,
                                              const TRect& APartRect, TkxRatingControlIndicatorState AState);
  virtual TSize GetRatingControlIndicatorSize();
  virtual void DrawFixedGroupIndicator(TgxCanvas* ACanvas, const TRect& R);
  virtual TSize GetFixedGroupIndicatorSize();
  virtual TColor GetWheelPickerFillItemColor(TgxButtonState AState);
  virtual TColor GetWheelPickerBorderItemColor(TgxButtonState AState);
  virtual void DrawWheelPickerItem(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  // Background and border are separate virtual methods with the same arguments, so a descendant
  // can replace one and keep the other. The border has to be drawn after the background to stay
  // visible.
  virtual void DrawWheelPickerItemBackground(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);
  virtual void DrawWheelPickerItemBorder(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState);

  // ---- Non-virtual methods ----

  // The painters' images, each loaded from the program's resources on first use and kept.
  TkxSmartImage* GetBackButton();
  // Not virtual, so a descendant cannot swap the image by overriding the getter; it changes the
  // Draw method that uses it. The painter keeps the image, so callers must not free it.
  TkxSmartImage* GetClockFace();
  TkxSmartImage* GetClockGlass();
  TkxSmartImage* GetFixedGroupIndicator();
  TkxSmartImage* GetMapPushpin();
  TkxSmartImage* GetNavigationBarCustomizationButton();
  TkxSmartImage* GetRatingControlIndicator();
  TkxSmartImage* GetSearchButtonGlyph();

  // The rectangle a range track-bar thumb is drawn in.
  TRect GetRangeTrackBarThumbDrawRect(const TRect& R, TgxTrackBarTicksAlign ATicks, bool AHorizontal);

  // The three points of an arrow centred in R; an arrow size of 0 is taken from R. It needs no painter.
  static void CalculateArrowPoints(const TRect& R, TgxArrowPoints& P, TgxArrowDirection AArrowDirection,
                                   bool AProportional, Integer AArrowSize = 0);
  // Combines the orientation with the part, as the part names say Up and Down even for a
  // horizontal bar. Only the two line buttons carry arrows; do not ask for the thumb or the page
  // areas.
  TgxArrowDirection GetArrowDirection(bool AHorizontal, TgxScrollBarPart APart);
  void DrawExpandButtonCross(TgxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AColor);
  void DrawExpandMark(TgxCanvas* ACanvas, const TRect& R, TColor AColor, bool AExpanded);
  void DrawButtonCross(TgxCanvas* ACanvas, const TRect& R, TColor AColor, TgxButtonState AState);
  void DrawPin(TgxCanvas* ACanvas, const TRect& R, TColor AColor, bool APinned);
  // The fixed entry point for callers. To change how a separator looks, override DoDrawSeparator.
  void DrawSeparator(TgxCanvas* ACanvas, const TRect& R, bool AIsVertical);
  // Takes two colours, so the arrow's edges can be shaded differently; pass the same colour twice
  // for a flat arrow.
  void DrawSortingArrow(TgxCanvas* ACanvas, const TRect& R, TColor AColor1, TColor AColor2,
                        bool AAscendingSorting);
  void DrawSummarySortingArrow(TgxCanvas* ACanvas, const TRect& R, TColor AColor1, TColor AColor2,
                               bool AAscendingSorting);
  // Not virtual and separate from DrawMonthHeader, so an override of that method can still call it
  // for the arrows. ASideWidth has to be the width given to DrawMonthHeader, or the arrows miss
  // their hit areas.
  void DrawMonthHeaderArrows(TgxCanvas* ACanvas, const TRect& R, TgxArrowDirections AArrows,
                             Integer ASideWidth, TColor AColor);

  // The resizing band of popup windows: its height, its layout, and its drawing in a window's non-client
  // area or on a canvas.
  Integer PopupPanelSize();
  // The first four arguments are written to, so pass variables. Run it before drawing, as
  // AGripRect and ACloseButtonRect are what DrawPopupNCPanel and DrawPopupPanelBand expect.
  // PopupPanelSize gives a fitting APanelHeight, and the same AGripCorner must go to the layout
  // and the drawing.
  void CalculatePopupPanelClientRect(TRect& AClientRect, TRect& APanelRect, TRect& AGripRect,
                                     TRect& ACloseButtonRect, TkxCorner AGripCorner,
                                     const TRect& AWindowBorders, const TRect& APanelBorders,
                                     Integer APanelHeight, bool AShowCloseButton, bool AShowGrip);
  // Takes a window handle and not a canvas, because it paints in the non-client area. The close
  // button's state comes as two flags here, while DrawPopupPanelBand takes it as one
  // TgxButtonState.
  void DrawPopupNCPanel(HWND AHandle, bool AIsCloseButtonHot, bool AIsCloseButtonPressed,
                        TkxCorner AGripCorner, const TRect& ACloseButtonRect, const TRect& AGripRect,
                        TColor ABorderColor);
  void DrawPopupPanelBand(TgxCanvas* ACanvas, const TRect& ABounds, const TRect& AGripRect,
                          const TRect& ACloseButtonRect, TkxCorner AGripCorner,
                          TgxButtonState ACloseButtonState, TgxBorders ABorders, TColor ABorderColor,
                          bool AShowGrip, bool AShowCloseButton);

 protected:
  // Drops the details that GetLookAndFeelPainterDetails keeps, so that the next request makes them anew.
  void FreeLookAndFeelPainterDetailsCache();

 private:
  // Takes the field itself by reference, so the image loaded for one getter is stored in that
  // getter's slot and found there on the next call. Passing a copy of the pointer would load the
  // image again each time.
  TkxSmartImage* LoadedImage(TkxSmartImage*& AImage, const char16_t* AResName);

  // Null until the matching getter is first called. These are ordinary members and not static
  // ones, so each painter object keeps its own images.
  TkxSmartImage* FBackButton = nullptr;
  TkxSmartImage* FFixedGroupIndicator = nullptr;
  TkxSmartImage* FClockFace = nullptr;
  TkxSmartImage* FClockGlass = nullptr;
  TkxSmartImage* FMapPushpin = nullptr;
  TkxSmartImage* FNavigationBarCustomizationButton = nullptr;
  TkxSmartImage* FRatingControlIndicator = nullptr;
  TkxSmartImage* FSearchButtonGlyph = nullptr;
  // Null means that the details have not been made or have been dropped. Read it through
  // GetLookAndFeelPainterDetails, which fills it when needed.
  TkxSkinDetails* FLookAndFeelPainterDetailsCache = nullptr;
};

using TgxCustomLookAndFeelPainterClass = TClass;
