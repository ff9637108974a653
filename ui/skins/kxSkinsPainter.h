// The skin painter: the look-and-feel painter of style lfsSkin, drawing from a skin stored in the
// program's resources (type "KXSKINS", named after the skin). Creating and registering it reads nothing;
// the first call that needs the skin loads it and binds it into the painter's skin info, which other
// painters obtain through GetPainterData. Until then its details come from the details record of the
// resource alone. Whatever the skin lacks is drawn the Office 11 way.
#pragma once

#include "ui/skins/gxLookAndFeelPaintersOffice11.h"
#include "ui/skins/kxSkinInfo.h"

// The skin info a skin painter owns.
class TkxSkinLookAndFeelPainterInfo : public TkxSkinInfo {
  KX_CLASS(TkxSkinLookAndFeelPainterInfo, TkxSkinInfo)
};

// The painter's state maps: how the arguments of its operations become skin element states, frames,
// sizes and text flags. Maps that several families name alike live in a namespace of their family.
namespace kxSkinsPainterMaps {
inline constexpr TkxSkinElementState ButtonStateToSkinState[gxbsDisabled + 1] = {esActive, esNormal, esHot,
                                                                                 esPressed, esDisabled};
inline constexpr TkxSkinElementState BreadcrumbButtonStateToElementState[kxbcbsDisabled + 1] = {
    esNormal, esFocused, esHot, esPressed, esDisabled};
inline constexpr TkxSkinElementState RatingControlIndicatorStateToSkinState[rcisHover + 1] = {
    esNormal, esActive, esHot};
inline constexpr TkxSkinElementState MapElementStateToSkinElementState[mcesDisabled + 1] = {
    esNormal, esHot, esPressed, esPressed, esDisabled};
inline constexpr TkxSkinElementState LayoutViewRecordState[gxbsDisabled + 1] = {esNormal, esNormal, esActive,
                                                                                esActive, esActiveDisabled};
// By the checked flag of a toggle switch.
inline constexpr TkxSkinElementState CheckedToSkinElementState[2] = {esNormal, esActive};
inline constexpr TkxSkinElementState CheckedMap[2] = {esNormal, esChecked};
inline constexpr TkxSkinElementState HoverMap[2] = {esHot, esHotCheck};
// The frame of a check box's image strip by its check state.
inline constexpr Integer ImageIndexMap[cbsGrayed + 1] = {0, 1, 2};
// The frame of the row-indicator strip by the indicator's kind; -1 draws none.
inline constexpr Integer IndicatorImagesMap[ikFilter + 1] = {-1, 0, 1, 2, 0, 0, 8};
// By the pressed flag.
inline constexpr TgxArrowDirection ArrowDirections[2] = {adRight, adDown};
// The dot size of an ellipsis button by whether its glyph area is wider than 11 pixels.
inline constexpr Integer EllipseSizeMap[2] = {1, 2};
// The container border width by whether the style is thick.
inline constexpr Integer BordersWidthMap[2] = {1, 2};
// How much darker the unused days of a year view are, by the work-time flag.
inline constexpr Byte IntensityMap[2] = {80, 85};
inline constexpr TgxRotationAngle InvertAngle[ra180 + 1] = {ra0, raMinus90, raPlus90, ra180};
// The colour property of a layout-view caption by its button state.
inline constexpr const char16_t* PropertiesMap[gxbsDisabled + 1] = {
    u"", u"", u"TextColorHot", u"TextColorSelected", u"TextColorInactive"};
// The colour property of a breadcrumb node by its button state.
inline constexpr const char16_t* TextColorMap[kxbcbsDisabled + 1] = {
    u"", u"TextColorSelected", u"TextColorHot", u"TextColorPressed", u"TextColorDisabled"};
// Canvas text flags.
inline constexpr Integer AlignmentsHorz[3] = {gxtfLeft, gxtfRight, gxtfHCenter};
inline constexpr Integer AlignmentsVert[3] = {gxtfTop, gxtfBottom, gxtfVCenter};
inline constexpr Integer MultiLines[2] = {gxtfSingleLine, gxtfWordBreak};
inline constexpr Integer ShowEndEllipsis[2] = {0, gxtfEndEllipsis};

namespace ModernCalendarArrow {
inline constexpr TkxSkinElementState ElementStateToSkinElementState[cesDisabled + 1] = {
    esNormal, esHot, esPressed, esPressed, esNormal, esNormal, esDisabled};
// The frame by the arrow's direction: left 0, right 1.
inline constexpr Integer AImageIndex[2] = {0, 1};
} // namespace ModernCalendarArrow

namespace OfficeNavigationBar {
inline constexpr TkxSkinElementState ElementStateToSkinElementState[cesDisabled + 1] = {
    esNormal, esHot, esPressed, esFocused, esNormal, esNormal, esDisabled};
inline constexpr TgxButtonState ElementStateToButtonState[cesDisabled + 1] = {
    gxbsNormal, gxbsHot, gxbsPressed, gxbsPressed, gxbsPressed, gxbsPressed, gxbsDisabled};
} // namespace OfficeNavigationBar

namespace AlertWindowButton {
// [down][button state]
inline constexpr TkxSkinElementState StatesMap[2][gxbsDisabled + 1] = {
    {esNormal, esNormal, esHot, esPressed, esDisabled},
    {esChecked, esChecked, esHotCheck, esCheckPressed, esDisabled}};
// The glyph frame by the button's kind; -1 draws none.
inline constexpr Integer GlyphsMap[awbkCustom + 1] = {0, 1, 3, 4, 5, -1};
} // namespace AlertWindowButton

namespace FilterSmartTag {
// [active filter][smart-tag state]
inline constexpr TkxSkinElementState StatesMap[2][fstsParentHot + 1] = {
    {esNormal, esHot, esPressed, esNormal}, {esChecked, esHot, esPressed, esActive}};
} // namespace FilterSmartTag

namespace DropDownListItem {
// The text state of an item by its selected flag.
inline constexpr TgxButtonState StatesMap[2] = {gxbsNormal, gxbsHot};
} // namespace DropDownListItem

namespace Splitter {
// By the highlighted flag.
inline constexpr TkxSkinElementState StateMap[2] = {esNormal, esHot};
} // namespace Splitter

namespace PrintPreviewPage {
// By the selected flag.
inline constexpr TkxSkinElementState StateMap[2] = {esNormal, esActive};
} // namespace PrintPreviewPage
} // namespace kxSkinsPainterMaps

// R grown outwards by the margins on every side that is not in ABorders.
TRect gxRectExclude(const TRect& R, const TRect& AMargins, TgxBorders ABorders);
// Turns every pixel of a 32-bit bitmap grey, (2 x alpha + blue + green + red) div 5, keeping its alpha.
void kxSkinElementMakeDisable(TgxBitmap32* ABitmap);

// The resource type of skin streams.
extern const char16_t* const kxSkinsResourceType;

class TkxSkinLookAndFeelPainter : public TgxOffice11LookAndFeelPainter {
  KX_CLASS(TkxSkinLookAndFeelPainter, TgxOffice11LookAndFeelPainter)
 public:
  // The class of the skin info this painter makes: TkxSkinLookAndFeelPainterInfo or a descendant.
  virtual TClass GetSkinInfoClass();
  // Keeps the resource name (the skin's name; empty for a painter without a skin) and the module that
  // holds it; loads nothing.
  virtual void Create(const String& ASkinResName, Pointer ASkinResInstance);
  // Frees the skin info and with it the skin.
  void Destroy() override;

  // The skin info, made on first use; the skin is read from the resource then. A skin that cannot be
  // read or bound is freed and the reason written once to the standard error stream: the skin info stays
  // without a skin, later calls do not read again, and the painter draws the Office 11 way.
  TkxSkinLookAndFeelPainterInfo* GetSkinInfo();
  TkxSkinLookAndFeelPainterInfo* SkinInfo() { return GetSkinInfo(); }
  TkxSkinDetails* GetSkinDetails();
  TkxSkinDetails* SkinDetails() { return GetSkinDetails(); }

  // The skin info, and True.
  bool GetPainterData(TObject*& AData) override;
  bool GetPainterDetails(TkxSkinDetails*& ADetails) override;
  // The details record of the resource alone; none without a resource name.
  TkxSkinDetails* CreateLookAndFeelPainterDetails() override;
  // The loaded skin's own details once the skin is loaded; before, the resource's details record.
  TkxSkinDetails* GetLookAndFeelPainterDetails() override;
  // The name of the loaded skin (which loads it); the painters of the built-in skins answer a constant.
  String LookAndFeelName() override;
  TgxLookAndFeelStyle LookAndFeelStyle() override;

  // ---- Shared drawing operations ----

  // False for a nil element; else draws that frame of the element in that state into R on the canvas's
  // device context, and True.
  bool DrawSkinElement(TkxSkinElement* AElement, TgxCanvas* ACanvas, const TRect& R,
                       TkxSkinElementState AState = esNormal, Integer AImageIndex = 0);
  // Frame 0 of the element turned by the angle (and flipped top to bottom when asked) over the canvas's
  // own pixels under R: the vertical variants of horizontal elements.
  void DrawSkinElementRotated(TgxCanvas* ACanvas, TkxSkinElement* AElement, const TRect& R,
                              TkxSkinElementState AState, TgxRotationAngle AAngle, bool AFlipVertically);
  // The element's content offset plus, on each side, the width of its border there.
  static TRect GetSkinElementBordersWidth(TkxSkinElement* AElement);
  // Set and holding a valid colour.
  static bool IsColorPropertyAssigned(TkxSkinColor* AColor);
  static bool IsSkinElementColorAssigned(TkxSkinElement* AElement);
  static bool IsSkinElementTextColorAssigned(TkxSkinElement* AElement);
  static TgxButtonState GalleryStateToButtonState(const TkxGalleryItemViewState& AState);

  // Text only, never a background: the skin element under it has been drawn.
  void DrawContent(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxButtonState AState,
                   TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                   bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
                   TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground,
                   bool AIsFooter = false) override;

  // ---- Colours: the skin's value where it has one, else the Office 11 colour ----
  TColor DefaultContentColor() override;
  TColor DefaultGridDetailsSiteColor() override;
  TColor GetCustomizationFormListBackgroundColor() override;
  TColor DefaultContentEvenColor() override;
  TColor DefaultContentOddColor() override;
  TColor DefaultContentTextColor() override;
  TColor DefaultChartHistogramPlotColor() override;
  TColor DefaultEditorBackgroundColorEx(TgxEditStateColorKind AKind) override;
  TColor DefaultEditorTextColorEx(TgxEditStateColorKind AKind) override;
  TColor DefaultFilterBoxTextColor() override;
  TColor DefaultFixedSeparatorColor() override;
  TColor DefaultRecordSeparatorColor() override;
  TColor DefaultFooterColor() override;
  TColor DefaultFooterTextColor() override;
  TColor DefaultGridLineColor() override;
  TColor FooterSeparatorColor() override;
  TColor DefaultGroupColor() override;
  TColor DefaultGroupTextColor() override;
  TColor DefaultGroupByBoxTextColor() override;
  TColor DefaultHeaderBackgroundColor() override;
  TColor DefaultHeaderBackgroundTextColor() override;
  TColor DefaultHeaderColor() override;
  TColor DefaultHeaderTextColor() override;
  TColor DefaultDateNavigatorHeaderColor() override;
  TColor DefaultDateNavigatorHeaderTextColor(bool AIsHighlighted) override;
  TColor DefaultHyperlinkTextColor() override;
  TColor DefaultPreviewTextColor() override;
  TColor DefaultInactiveColor() override;
  TColor DefaultInactiveTextColor() override;
  TColor LayoutControlEmptyAreaColor() override;
  TColor DefaultSelectionColor() override;
  TColor DefaultSelectionTextColor() override;
  TColor DefaultGridOptionsTreeViewCategoryColor(bool ASelected) override;
  TColor DefaultGridOptionsTreeViewCategoryTextColor(bool ASelected) override;
  TColor DefaultSeparatorColor() override;
  TColor DefaultSizeGripAreaColor() override;
  TColor DefaultTabTextColor() override;
  TColor DefaultTreeListGridLineColor() override;
  TColor DefaultTreeListTreeLineColor() override;
  TColor DefaultLayoutViewCaptionTextColor(TgxGroupBoxCaptionPosition ACaptionPosition,
                                           TgxButtonState AState) override;
  TColor DefaultLayoutViewContentTextColor(TgxButtonState AState) override;
  TColor DefaultSchedulerBackgroundColor() override;
  TColor DefaultSchedulerControlColor() override;
  TColor DefaultSchedulerBorderColor() override;
  // The colour of resource (index mod 12); a negative index counts as 0.
  TColor DefaultSchedulerContentColor(Integer AResourceIndex) override;
  TColor DefaultSchedulerViewContentColor() override;
  TColor DefaultSchedulerYearViewUnusedContentColor(bool AIsWorkTime) override;
  TColor DefaultSchedulerEventColor(bool AIsSelected) override;
  TColor DefaultSchedulerViewTextColor() override;
  TColor DefaultSchedulerViewSelectedTextColor() override;
  TColor DefaultSchedulerNavigatorColor() override;
  TColor DefaultSchedulerTimeRulerColor() override;
  TColor DefaultSchedulerTimeRulerTextColor() override;
  TColor DefaultTimeGridMajorScaleTextColor() override;
  TColor DefaultTimeGridMinorScaleTextColor() override;
  TColor DefaultDateNavigatorTextColor() override;
  TColor DefaultDateNavigatorHolydayTextColor() override;
  TColor DefaultDateNavigatorInactiveTextColor() override;
  TColor DefaultDateNavigatorSelectionColor() override;
  TColor DefaultDateNavigatorSelectionTextColor() override;
  TColor DefaultDateNavigatorSeparator1Color() override;
  TColor DefaultDateNavigatorSeparator2Color() override;
  TColor DefaultDateNavigatorTodayFrameColor() override;
  TColor DefaultDateNavigatorTodayTextColor() override;
  TColor DefaultVGridBandLineColor() override;
  TColor DefaultVGridLineColor() override;
  TColor DefaultVGridCategoryColor() override;
  TColor DefaultVGridCategoryTextColor() override;
  TColor DefaultVGridHeaderColor() override;
  TColor DefaultVGridHeaderTextColor() override;
  TColor GridGroupRowStyleOffice11ContentColor(bool AHasData) override;
  TColor GridGroupRowStyleOffice11SeparatorColor() override;
  TColor GridGroupRowStyleOffice11TextColor() override;
  TColor PivotGridHeadersAreaColor() override;
  TColor PivotGridHeadersAreaTextColor() override;
  TColor SpreadSheetContentColor() override;
  TColor SpreadSheetContentTextColor() override;
  TColor SpreadSheetFrozenPaneSeparatorColor() override;
  TColor SpreadSheetGroupLineColor() override;
  TColor SpreadSheetSelectionColor() override;
  TColor CalcEditButtonTextColor(TgxCalcButtonKind AButtonKind) override;
  TColor GaugeControlBackgroundColor() override;
  TColor TrackBarTicksColor(bool AHorizontal) override;
  TColor PanelTextColor() override;
  TColor GetWindowContentTextColor() override;
  TColor GetHintBorderColor() override;
  TColor ScreenTipGetDescriptionTextColor() override;
  TColor ScreenTipGetTitleTextColor() override;
  TColor GetContainerBorderColor(bool AIsHighlightBorder) override;
  TColor GetColorGalleryGlyphFrameColor() override;
  TColor ProgressBarTextColorEx(bool AIsFilledArea) override;
  // The map control's values, read without a fallback: 0 (clDefault for the background) without a skin.
  TColor MapControlBackgroundColor() override;
  TkxAlphaColor MapControlPanelBackColor() override;
  TkxAlphaColor MapControlPanelHotTrackedTextColor() override;
  TkxAlphaColor MapControlPanelPressedTextColor() override;
  TkxAlphaColor MapControlPanelTextColor() override;
  TkxAlphaColor MapControlSelectedRegionBackgroundColor() override;
  TkxAlphaColor MapControlSelectedRegionBorderColor() override;
  TkxAlphaColor MapControlMapCustomElementTextGlowColor() override;
  TkxAlphaColor MapControlMapPushpinTextGlowColor() override;
  TkxAlphaColor MapControlShapeColor() override;
  TkxAlphaColor MapControlShapeHighlightedColor() override;
  TkxAlphaColor MapControlShapeSelectedColor() override;
  TkxAlphaColor MapControlShapeBorderColor() override;
  TkxAlphaColor MapControlShapeBorderHighlightedColor() override;
  TkxAlphaColor MapControlShapeBorderSelectedColor() override;
  Integer MapControlShapeBorderWidth() override;
  Integer MapControlShapeBorderHighlightedWidth() override;
  Integer MapControlShapeBorderSelectedWidth() override;
  TkxAlphaColor MapControlMapCustomElementTextColor() override;
  TkxAlphaColor MapControlMapPushpinTextColor() override;

  // ---- Controls: drawn and sized from the bound element, else the Office 11 way ----

  // Buttons
  void DrawButton(TgxCanvas* ACanvas, const TRect& R, const String& ACaption, TgxButtonState AState,
                  bool ADrawBorder = true, TColor AColor = clDefault, TColor ATextColor = clDefault,
                  bool AWordWrap = false, bool AIsToolButton = false,
                  TgxButtonPart APart = gxbpButton) override;
  Integer ButtonBorderSize(TgxButtonState AState) override;
  TColor ButtonSymbolColor(TgxButtonState AState, TColor ADefaultColor) override;
  TColor ButtonDescriptionTextColor(TgxButtonState AState, TColor ADefaultColor) override;
  Integer GetDropDownButtonRightPartSize() override;
  void DrawSearchEditButtonGlyph(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AColor) override;
  void DrawSmallExpandButton(TgxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor ABorderColor,
                             TColor AColor) override;
  void DrawExpandButtonEx(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, bool AExpanded,
                          TgxRotationAngle ARotationAngle) override;
  Integer ExpandButtonSize() override;
  void DrawSmallButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawSmallCloseButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  TSize DoGetSmallCloseButtonSize() override;
  void DrawBackButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  TSize GetBackButtonSize() override;
  void DrawZoomInButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawZoomOutButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  TSize GetZoomInButtonSize() override;
  TSize GetZoomOutButtonSize() override;
  void DrawSliderButton(TgxCanvas* ACanvas, const TRect& R, TgxArrowDirection ADirection,
                        TgxButtonState AState) override;
  TSize SliderButtonSize(TgxArrowDirection ADirection) override;
  void DrawImageZoomInButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawImageZoomOutButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  TSize GetImageZoomInButtonSize() override;
  TSize GetImageZoomOutButtonSize() override;

  // Check boxes, radio buttons, toggle switches
  using Inherited::DrawCheckButton;
  TSize CheckButtonSize() override;
  void DrawCheckButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                       TgxCheckBoxState ACheckState) override;
  TSize RadioButtonSize() override;
  void DrawRadioButton(TgxCanvas* ACanvas, Integer X, Integer Y, TgxButtonState AButtonState, bool AChecked,
                       bool AFocused, TColor ABrushColor, bool AIsDesigning) override;
  void DrawToggleSwitchState(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                             bool AChecked) override;
  void DrawToggleSwitchThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  Integer GetToggleSwitchThumbPercentsWidth() override;

  // Scroll bars, size grip, splitters, separators. The minimal thumb size's flag tells a vertical bar.
  void DrawScrollBarPart(TgxCanvas* ACanvas, bool AHorizontal, const TRect& R, TgxScrollBarPart APart,
                         TgxButtonState AState) override;
  void DrawScrollBarBackground(TgxCanvas* ACanvas, const TRect& R, bool AHorizontal) override;
  Integer ScrollBarMinimalThumbSize(bool AVertical) override;
  void DrawScrollBarSplitter(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  TSize SizeGripSize() override;
  void DoDrawSizeGrip(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawSplitter(TgxCanvas* ACanvas, const TRect& R, bool AHighlighted, bool AClicked,
                    bool AHorizontal) override;
  TSize GetSplitterSize(bool AHorizontal) override;
  void DrawLabelLine(TgxCanvas* ACanvas, const TRect& R, TColor AOuterColor, TColor AInnerColor,
                     bool AIsVertical) override;
  Integer LabelLineHeight() override;
  Integer SeparatorSize() override;
  void DoDrawSeparator(TgxCanvas* ACanvas, const TRect& R, bool AIsVertical) override;

  // Borders, editor buttons, popup borders
  void DrawBorder(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawContainerBorder(TgxCanvas* ACanvas, const TRect& R, TgxContainerBorderStyle AStyle, Integer AWidth,
                           TColor AColor, TgxBorders ABorders) override;
  Integer GetContainerBorderWidth(TgxContainerBorderStyle ABorderStyle) override;
  void DrawEditPopupWindowBorder(TgxCanvas* ACanvas, TRect& R, TgxEditPopupBorderStyle ABorderStyle,
                                 bool AClientEdge) override;
  Integer GetEditPopupWindowBorderWidth(TgxEditPopupBorderStyle AStyle) override;
  Integer GetEditPopupWindowClientEdgeWidth(TgxEditPopupBorderStyle AStyle) override;
  void DrawScrollBoxBackground(TgxCanvas* ACanvas, const TRect& R, TColor AColor) override;
  void DrawLayoutControlBackground(TgxCanvas* ACanvas, const TRect& R) override;
  Integer EditButtonTextOffset() override;
  TSize EditButtonSize() override;
  TColor EditButtonTextColor() override;
  // Where the skin merges the borders of editor buttons: one pixel more at the top, the bottom and the
  // editor's outer side.
  virtual void EditButtonAdjustRect(TRect& R, TgxEditBtnPosition APosition);
  void DrawEditorButton(TgxCanvas* ACanvas, const TRect& R, TgxEditBtnKind AButtonKind, TgxButtonState AState,
                        TgxEditBtnPosition APosition) override;
  void DrawEditorButtonGlyph(TgxCanvas* ACanvas, const TRect& R, TgxEditBtnKind AButtonKind,
                             TgxButtonState AState, TgxEditBtnPosition APosition) override;

  // Group boxes and panels
  TRect GroupBoxBorderSize(bool ACaption, TgxGroupBoxCaptionPosition ACaptionPosition) override;
  Integer GroupBoxCaptionTailSize(TgxGroupBoxCaptionPosition ACaptionPosition) override;
  TColor GroupBoxTextColor(bool AEnabled, TgxGroupBoxCaptionPosition ACaptionPosition) override;
  bool IsGroupBoxCaptionTextDrawnOverBorder(TgxGroupBoxCaptionPosition ACaptionPosition) override;
  bool IsGroupBoxTransparent(bool AIsCaption, TgxGroupBoxCaptionPosition ACaptionPosition) override;
  void DrawGroupBoxFrame(TgxCanvas* ACanvas, const TRect& R, bool AEnabled,
                         TgxGroupBoxCaptionPosition ACaptionPosition, TgxBorders ABorders) override;
  void DrawGroupBoxContent(TgxCanvas* ACanvas, const TRect& R, TgxGroupBoxCaptionPosition ACaptionPosition,
                           TgxBorders ABorders) override;
  void DrawGroupBoxCaption(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextRect,
                           TgxGroupBoxCaptionPosition ACaptionPosition) override;
  void DrawGroupBoxBackground(TgxCanvas* ACanvas, const TRect& R, const TRect& AContentRect) override;
  void DrawGroupBoxButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawGroupBoxExpandGlyph(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                               bool AExpanded) override;
  void DrawGroupBoxExpandButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, bool AExpanded,
                                TgxRotationAngle ARotationAngle) override;
  void DrawPanelContent(TgxCanvas* ACanvas, const TRect& R, bool AHasBorder) override;
  void DrawPanelBorders(TgxCanvas* ACanvas, const TRect& R) override;
  TRect PanelBorderSize() override;
  // The element over R in the state; where it has a colour, the text rectangle (grown by the padding)
  // filled with it, inside R.
  virtual void DrawGroupCaption(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextRect,
                                TkxSkinElement* AElement, TkxSkinIntegerProperty* ATextPadding,
                                TkxSkinElementState AState);

  // Navigator, progress bars, track bars
  void DrawNavigatorBorder(TgxCanvas* ACanvas, const TRect& R, bool ASelected) override;
  void DrawNavigatorButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, TColor AColor) override;
  void DrawNavigatorButtonGlyph(TgxCanvas* ACanvas, TCustomImageList* AImageList, Integer AImageIndex,
                                const TRect& R, bool AEnabled, bool AUserGlyphs) override;
  bool NavigatorBorderOverlap() override;
  TRect NavigatorButtonGlyphPadding() override;
  TSize NavigatorButtonGlyphSize() override;
  TPoint NavigatorButtonPressedGlyphOffset() override;
  TColor NavigatorButtonTextColor(TgxButtonState AState) override;
  void DrawProgressBarBorder(TgxCanvas* ACanvas, const TRect& R, bool AVertical) override;
  void DrawProgressBarChunk(TgxCanvas* ACanvas, const TRect& R, bool AVertical) override;
  TRect ProgressBarBorderSize(bool AVertical) override;
  void DrawTrackBarTrack(TgxCanvas* ACanvas, const TRect& R, const TRect& ASelection, bool AShowSelection,
                         bool AEnabled, bool AHorizontal, TColor AColor) override;
  void DrawTrackBarThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, bool AHorizontal,
                         TgxTrackBarTicksAlign ATicks, TColor AColor) override;
  TSize TrackBarThumbSize(bool AHorizontal) override;
  Integer TrackBarTrackSize() override;
  TSize RangeTrackBarLeftThumbSize(bool AHorizontal, TgxTrackBarTicksAlign ATicks) override;
  TSize RangeTrackBarRightThumbSize(bool AHorizontal, TgxTrackBarTicksAlign ATicks) override;
  void DrawRangeTrackBarLeftThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, bool AHorizontal,
                                  TgxTrackBarTicksAlign ATicks, TColor AColor) override;
  void DrawRangeTrackBarRightThumb(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                   bool AHorizontal, TgxTrackBarTicksAlign ATicks, TColor AColor) override;

  // Breadcrumb edit
  TColor BreadcrumbEditBackgroundColor(TkxBreadcrumbEditState AState) override;
  // The state's border colour, else the normal state's; clDefault when the skin has neither.
  virtual TColor BreadcrumbEditBordersColor(TkxBreadcrumbEditState AState);
  void DrawBreadcrumbEditBorders(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders,
                                 TkxBreadcrumbEditState AState) override;
  bool BreadcrumbEditIsFadingSupports() override;
  Integer BreadcrumbEditButtonAreaSeparatorSize() override;
  void DrawBreadcrumbEditButtonAreaSeparator(TgxCanvas* ACanvas, const TRect& R,
                                             TkxBreadcrumbEditState AState) override;
  TRect BreadcrumbEditButtonContentOffsets(bool AIsFirst, bool AIsLast) override;
  void DrawBreadcrumbEditButton(TgxCanvas* ACanvas, const TRect& R, TkxBreadcrumbEditButtonState AState,
                                bool AIsFirst, bool AIsLast) override;
  Integer BreadcrumbEditDropDownButtonOriginalWidth() override;
  void DrawBreadcrumbEditDropDownButton(TgxCanvas* ACanvas, const TRect& R,
                                        TkxBreadcrumbEditButtonState AState, bool AIsInEditor) override;
  void DrawBreadcrumbEditDropDownButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                             TkxBreadcrumbEditButtonState AState, bool AIsInEditor) override;
  void DrawBreadcrumbEditNode(TgxCanvas* ACanvas, const TRect& R, TkxBreadcrumbEditButtonState AState,
                              bool AHasDelimiter) override;
  void DrawBreadcrumbEditNodeDelimiter(TgxCanvas* ACanvas, const TRect& R,
                                       TkxBreadcrumbEditButtonState AState) override;
  TColor BreadcrumbEditNodeTextColor(TkxBreadcrumbEditButtonState AState) override;
  TRect BreadcrumbEditNodeTextOffsets() override;
  void DrawBreadcrumbEditNodeDelimiterGlyph(TgxCanvas* ACanvas, const TRect& R,
                                            TkxBreadcrumbEditButtonState AState) override;
  void DrawBreadcrumbEditNodeMoreButtonGlyph(TgxCanvas* ACanvas, const TRect& R,
                                             TkxBreadcrumbEditButtonState AState) override;
  TRect BreadcrumbEditProgressChunkPadding() override;
  TSize BreadcrumbEditProgressChunkOverlaySize() override;
  void DrawBreadcrumbEditProgressChunk(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawBreadcrumbEditProgressChunkOverlay(TgxCanvas* ACanvas, const TRect& R) override;

  // Drop-down list box
  Integer DropDownListBoxBordersSize() override;
  void DrawDropDownListBoxBackground(TgxCanvas* ACanvas, const TRect& R, bool AHasBorders) override;
  void DrawDropDownListBoxGutterBackground(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawDropDownListBoxSelection(TgxCanvas* ACanvas, const TRect& R, const TRect& AGutterRect) override;
  void DrawDropDownListBoxSeparator(TgxCanvas* ACanvas, const TRect& R, const TRect& AGutterRect) override;
  Integer DropDownListBoxSeparatorSize() override;
  TColor DropDownListBoxItemTextColor(bool ASelected) override;
  TRect DropDownListBoxItemTextOffsets() override;
  TRect DropDownListBoxItemImageOffsets() override;

  // Clock and bevel
  TSize ClockSize() override;
  void DrawClock(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime, TColor ABackgroundColor) override;
  void GetBevelShapeColors(TColor& AColor1, TColor& AColor2) override;
  TSize GetBevelMinimalShapeSize(TkxBevelShape AShape) override;

  const String& SkinResName() const { return FSkinResName; }
  Pointer SkinResInstance() const { return FSkinResInstance; }

  // ---- Data views and windows: headers, indicators, footers, filters, layout and explorer views,
  // spreadsheets, schedulers, calendars, galleries, the office navigation bar, alert windows, hints,
  // print previews, window content, gauges, maps, rating indicators and wheel pickers ----

  // Headers and row indicators. A header element is drawn one pixel beyond each side without a border,
  // so that its own border there falls outside the clip.
  void DrawHeader(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
                  TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz,
                  TgxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
                  const String& AText, TFont* AFont, TColor ATextColor, TColor ABkColor,
                  const TgxDrawBackgroundEvent& AOnDrawBackground, bool AIsLast = false,
                  bool AIsGroup = false) override;
  void DrawHeaderEx(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TgxNeighbors ANeighbors,
                    TgxBorders ABorders, TgxButtonState AState, TAlignment AAlignmentHorz,
                    TgxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis,
                    const String& AText, TFont* AFont, TColor ATextColor, TColor ABkColor,
                    const TgxDrawBackgroundEvent& AOnDrawBackground) override;
  void DrawHeaderPressed(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawHeaderControlSection(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                                TgxNeighbors ANeighbors, TgxBorders ABorders, TgxButtonState AState,
                                TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                                bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
                                TColor ABkColor) override;
  void DrawSpreadSheetHeader(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds,
                             TgxNeighbors ANeighbors, TgxBorders ABorders, TgxButtonState AState,
                             TAlignment AAlignmentHorz, TgxAlignmentVert AAlignmentVert, bool AMultiLine,
                             bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
                             TColor ABkColor, const TgxDrawBackgroundEvent& AOnDrawBackground,
                             bool AIsLast = false, bool AIsGroup = false) override;
  TgxBorders HeaderBorders(TgxNeighbors ANeighbors) override;
  bool HeaderDrawCellsFirst() override;
  void DrawHeaderSeparator(TgxCanvas* ACanvas, const TRect& R, Integer AIndentSize, TColor AColor,
                           const TgxViewParams& AViewParams) override;
  void DrawSortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) override;
  void DrawSummarySortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) override;
  TPoint SummarySortingMarkSize() override;
  void DrawSummaryValueSortingMark(TgxCanvas* ACanvas, const TRect& R, bool AAscendingSorting) override;
  TPoint SummaryValueSortingMarkSize() override;
  void DrawIndicatorItem(TgxCanvas* ACanvas, const TRect& R, TgxIndicatorKind AKind, TColor AColor,
                         const TgxDrawBackgroundEvent& AOnDrawBackground) override;
  void DrawIndicatorItemEx(TgxCanvas* ACanvas, const TRect& R, TgxIndicatorKind AKind, TColor AColor,
                           const TgxDrawBackgroundEvent& AOnDrawBackground) override;
  bool IndicatorDrawItemsFirst() override;
  // The frame of the kind centred in R; the multi-dot one at constant alpha 120.
  void DrawIndicatorImage(TgxCanvas* ACanvas, const TRect& R, TgxIndicatorKind AKind) override;
  void DrawIndicatorCustomizationMark(TgxCanvas* ACanvas, const TRect& R, TColor AColor) override;

  // Footers, filters and grouping
  void DrawFooterCellBorder(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawFooterCellContent(TgxCanvas* ACanvas, const TRect& R, TAlignment AAlignmentHorz,
                             TgxAlignmentVert AAlignmentVert, bool AMultiLine, const String& AText,
                             TFont* AFont, TColor ATextColor, TColor ABkColor,
                             const TgxDrawBackgroundEvent& AOnDrawBackground) override;
  Integer FooterCellBorderSize() override;
  bool FooterDrawCellsFirst() override;
  void DrawFooterContent(TgxCanvas* ACanvas, const TRect& R, const TgxViewParams& AViewParams) override;
  void DrawFooterBorderEx(TgxCanvas* ACanvas, const TRect& R, TgxBorders ABorders) override;
  void DrawFilterDropDownButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                bool AIsFilterActive) override;
  void DrawFilterCloseButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  TPoint FilterCloseButtonSize() override;
  void DrawFilterPanel(TgxCanvas* ACanvas, const TRect& R, bool ATransparent, TColor ABackgroundColor,
                       TBitmap* ABackgroundBitmap) override;
  void DrawFilterSmartTag(TgxCanvas* ACanvas, const TRect& R, TgxFilterSmartTagState AState,
                          bool AIsFilterActive) override;
  TSize FilterSmartTagSize() override;
  void DrawFilterRowSeparator(TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor) override;
  void DrawGroupByBox(TgxCanvas* ACanvas, const TRect& R, bool ATransparent, TColor ABackgroundColor,
                      TBitmap* ABackgroundBitmap) override;
  Integer GridBordersOverlapSize() override;
  bool GridDrawHeaderCellsFirst() override;

  // Layout views and explorer-style views
  void LayoutViewDrawItem(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                          TgxBorders ABorders) override;
  void LayoutViewDrawRecordCaption(TgxCanvas* ACanvas, const TRect& R, const TRect& ATextRect,
                                   TgxGroupBoxCaptionPosition ACaptionPosition,
                                   TgxButtonState AState) override;
  void LayoutViewDrawRecordContent(TgxCanvas* ACanvas, const TRect& R,
                                   TgxGroupBoxCaptionPosition ACaptionPosition, TgxButtonState AState,
                                   TgxBorders ABorders) override;
  void LayoutViewDrawRecordExpandButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                        bool AExpanded) override;
  TRect LayoutViewGetPadding(TgxLayoutElement AElement) override;
  TRect LayoutViewGetSpacing(TgxLayoutElement AElement) override;
  Integer LayoutViewRecordCaptionTailSize(TgxGroupBoxCaptionPosition ACaptionPosition) override;
  void WinExplorerViewDrawGroup(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void WinExplorerViewDrawGroupCaptionLine(TgxCanvas* ACanvas, const TRect& R) override;
  void WinExplorerViewDrawRecord(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void WinExplorerViewDrawRecordExpandButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                             bool AExpanded) override;
  Integer WinExplorerViewGroupCaptionLineHeight() override;
  TColor WinExplorerViewGroupTextColor(TgxButtonState AState) override;
  TColor WinExplorerViewRecordTextColor(TgxButtonState AState) override;

  // Spreadsheet group buttons
  void DrawSpreadSheetGroupExpandButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  void DrawSpreadSheetGroupExpandButtonGlyph(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                                             bool AExpanded, TCustomImageList* AImageList) override;
  TRect SpreadSheetGroupExpandButtonContentOffsets() override;
  TColor SpreadSheetGroupExpandButtonTextColor(TgxButtonState AState) override;

  // Scheduler and month headers
  void DrawSchedulerEventProgress(TgxCanvas* ACanvas, const TRect& ABounds, const TRect& AProgress,
                                  const TgxViewParams& AViewParams, bool ATransparent) override;
  TRect SchedulerEventProgressOffsets() override;
  TColor SchedulerNavigationButtonTextColor(bool AIsNextButton, TgxButtonState AState,
                                            TColor ADefaultColor) override;
  void SchedulerNavigationButtonSizes(bool AIsNextButton, TRect& AMargins, TSize& AArrowSize,
                                      bool& AHasTextArea) override;
  // Widens a button narrower than the skin's button or arrow, keeping its outer edge, before the
  // inherited layout.
  void CalculateSchedulerNavigationButtonRects(bool AIsNextButton, bool ANoTextArea, const TSize& ATextSize,
                                               const TSize& ASecondTextSize, TRect& ABounds, TRect& ATextRect,
                                               TRect& AArrowRect) override;
  void DrawSchedulerNavigationButtonContent(TgxCanvas* ACanvas, const TRect& R, const TRect& AArrowRect,
                                            bool AIsNextButton, TgxButtonState AState) override;
  void DrawSchedulerNavigatorButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;
  // Frame 0, then a valid colour other than clWindow through frame 1 as a mask.
  void DrawSchedulerGroup(TgxCanvas* ACanvas, const TRect& R, TColor AColor) override;
  void DrawSchedulerGroupSeparator(TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor,
                                   const TgxDrawBackgroundEvent& AOnDrawBackground) override;
  void DrawSchedulerMilestone(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawMonthHeader(TgxCanvas* ACanvas, const TRect& R, const String& AText, TgxNeighbors ANeighbors,
                       const TgxViewParams& AViewParams, TgxArrowDirections AArrows, Integer ASideWidth,
                       const TgxDrawBackgroundEvent& AOnDrawBackground) override;

  // Date navigators and modern calendars
  void DrawDateNavigatorCellSelection(TgxCanvas* ACanvas, const TRect& R, TColor AColor) override;
  void DrawDateNavigatorTodayCellSelection(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawDateNavigatorDateHeader(TgxCanvas* ACanvas, TRect& R) override;
  void DrawCalendarDateCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                     TgxCalendarElementStates AStates) override;
  void DrawModernCalendarArrow(TgxCanvas* ACanvas, const TRect& R, TgxArrowDirection ADirection,
                               TgxCalendarElementState AState) override;
  void DrawModernCalendarDateCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                           TgxCalendarElementStates AStates) override;
  void DrawModernCalendarDateHeaderSelection(TgxCanvas* ACanvas, const TRect& R,
                                             TgxCalendarElementStates AStates) override;
  // Only hot or pressed headers show a selection.
  void DrawModernCalendarHeaderSelection(TgxCanvas* ACanvas, const TRect& R,
                                         TgxCalendarElementStates AStates) override;
  TColor GetModernCalendarCellTextColor(TgxCalendarElementStates AStates) override;
  TColor GetModernCalendarDateHeaderTextColor(TgxCalendarElementStates AStates) override;
  TColor GetModernCalendarHeaderTextColor(TgxCalendarElementStates AStates) override;
  TRect GetModernCalendarHeaderTextOffsets() override;

  // Galleries
  void DrawGalleryBackground(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawGalleryGroupHeader(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawGalleryItemImageFrame(TgxCanvas* ACanvas, const TRect& R) override;
  TRect GetGalleryGroupHeaderContentOffsets() override;
  TColor GetGalleryGroupTextColor() override;
  TColor GetGalleryItemCaptionTextColor(const TkxGalleryItemViewState& AState) override;
  TColor GetGalleryItemDescriptionTextColor(const TkxGalleryItemViewState& AState) override;
  void DrawGalleryItemSelection(TgxCanvas* ACanvas, const TRect& R,
                                const TkxGalleryItemViewState& AState) override;
  bool DrawGalleryItemSelectionFirst() override;

  // Office navigation bar
  void OfficeNavigationBarDrawBackground(TgxCanvas* ACanvas, const TRect& R) override;
  void OfficeNavigationBarButtonItemDrawBackground(TgxCanvas* ACanvas, const TRect& R,
                                                   TgxCalendarElementState AState) override;
  void OfficeNavigationBarItemDrawBackground(TgxCanvas* ACanvas, const TRect& R,
                                             TgxCalendarElementState AState) override;
  TRect OfficeNavigationBarContentOffsets() override;
  TRect OfficeNavigationBarButtonItemContentOffsets() override;
  TRect OfficeNavigationBarItemContentOffsets() override;
  Integer OfficeNavigationBarButtonItemFontSize() override;
  Integer OfficeNavigationBarItemFontSize() override;
  TColor OfficeNavigationBarButtonItemTextColor(TgxCalendarElementState AState) override;
  TColor OfficeNavigationBarItemTextColor(TgxCalendarElementState AState) override;

  // Alert windows
  // The navigation panel's button for the previous and next buttons, the window button for the others.
  TkxSkinElement* AlertWindowButtonElement(TkxAlertWindowButtonKind AKind);
  TRect AlertWindowButtonContentOffsets(TkxAlertWindowButtonKind AKind) override;
  TRect AlertWindowContentOffsets() override;
  Integer AlertWindowCornerRadius() override;
  TColor AlertWindowNavigationPanelTextColor() override;
  TColor AlertWindowTextColor() override;
  void DrawAlertWindowBackground(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawAlertWindowButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                             TkxAlertWindowButtonKind AKind, bool ADown) override;
  void DrawAlertWindowNavigationPanel(TgxCanvas* ACanvas, const TRect& R) override;

  // Hints, screen tips, print previews, window content, gauges, maps, rating indicators, wheel pickers
  void DrawHintBackground(TgxCanvas* ACanvas, const TRect& R, TColor AColor) override;
  void ScreenTipDrawBackground(TgxCanvas* ACanvas, const TRect& R) override;
  void ScreenTipDrawFooterLine(TgxCanvas* ACanvas, const TRect& R) override;
  Integer ScreenTipGetFooterLineSize() override;
  TRect PrintPreviewPageBordersWidth() override;
  void DrawPrintPreviewBackground(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawPrintPreviewPageBackground(TgxCanvas* ACanvas, const TRect& R, const TRect& AContentRect,
                                      bool ASelected, bool ADrawContent) override;
  void DrawWindowContent(TgxCanvas* ACanvas, const TRect& R) override;
  void DrawGaugeControlBackground(TgxCanvas* ACanvas, const TRect& R, bool ATransparent,
                                  TColor ABackgroundColor) override;
  void DrawMapCustomElementBackground(TgxCanvas* ACanvas, const TRect& R,
                                      TkxMapControlElementState AState) override;
  void DrawMapPushpin(TgxCanvas* ACanvas, const TRect& R, TkxMapControlElementState AState) override;
  TSize MapControlGetMapPushpinSize() override;
  TPoint MapControlGetMapPushpinTextOrigin() override;
  TRect MapControlMapCustomElementSelectionOffset() override;
  using TgxOffice11LookAndFeelPainter::DrawRatingControlIndicator;
  void DrawRatingControlIndicator(TgxCanvas* ACanvas, const TRect& R,
                                  TkxRatingControlIndicatorState AState) override;
  TSize GetRatingControlIndicatorSize() override;
  void DrawWheelPickerItem(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override;

 private:
  TkxSkinLookAndFeelPainterInfo* FSkinInfo = nullptr;
  Pointer FSkinResInstance = nullptr;
  String FSkinResName;
};
