// The skin info: binds a loaded skin once to named fields, so that painters draw from plain fields and never
// search the skin's tree. Every group, element, colour and property that a skin-based painter needs is
// looked up by its name when a skin is set and again whenever the skin reports a change of its content.
//
// Bound to a skin, every element field holds an element: one the skin lacks is added to it as a blank
// element that stretches a red cross over its area (its state tells it apart), except the few fields noted
// as left nil. Property and colour fields are nil when the skin lacks them or holds a property of another
// class under that name; value fields then take clDefault or their stated default. Without a skin every
// field is nil or at its default and nothing is added to any skin.
#pragma once

#include "ui/foundation/kxCoreClasses.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/kxSkinsCore.h"

class TkxSkinInfo;

// The side of a form frame: left, caption, right, bottom.
constexpr Integer kxSkinFormFrameSideCount = 4;
enum TkxSkinFormIcon { sfiMenu, sfiHelp, sfiMinimize, sfiMaximize, sfiRestore, sfiClose };

// One part of a skinned scroll bar: an element and the frame of its image strip that the part draws.
class TkxSkinScrollInfo : public TObject {
  KX_CLASS(TkxSkinScrollInfo, TObject)
 public:
  // The part is accepted and not kept.
  virtual void Create(TkxSkinElement* AElement, Integer AImageIndex, TgxScrollBarPart APart);

  // False without an element; else draws that frame of the element in that state into R.
  bool Draw(HDC DC, const TRect& R, Integer AImageIndex, TkxSkinElementState AState);
  bool Draw(HDC DC, const TRect& R, TkxSkinElementState AState);

  TkxSkinElement* Element() const { return FElement; }
  Integer ImageIndex() const { return FImageIndex; }

 private:
  TkxSkinElement* FElement = nullptr;
  Integer FImageIndex = 0;
};

class TkxSkinElementHelper : public TObject {
  KX_CLASS(TkxSkinElementHelper, TObject)
 public:
  // The size of a caption button of height ASize drawn by the element: as wide as the element's minimum
  // size keeps its proportions (square without an element or with a minimum height of 0); with an image
  // that is not resized, one pixel narrower or lower where the glyph would not centre on whole pixels.
  static TSize CalculateCaptionButtonSize(Integer ASize, TkxSkinElement* AElement);
  // Whether the element draws that frame in that state from its alternate image set, as it would on the
  // screen (whose canvas is released afterwards).
  static bool IsAlternateImageSetUsed(TkxSkinElement* AElement, Integer AImageIndex,
                                      TkxSkinElementState AState);
};

class TkxSkinInfo : public TgxIUnknownObject, public IkxSkinChangeListener {
  KX_CLASS(TkxSkinInfo, TgxIUnknownObject)
 public:
  virtual void Create(TkxSkin* ASkin);
  // The plain constructor: no skin yet.
  void Create() { Create(nullptr); }
  // Unbinds and frees the skin.
  void Destroy() override;

  TkxSkin* Skin() const { return FSkin; }
  // Unbinds the current skin (leaving its listeners) and binds the new one; nothing for the current skin.
  // A replaced skin is not freed.
  void SetSkin(TkxSkin* AValue);

  // The skin tells that its content changed: the fields are bound again.
  void SkinChanged(TkxSkin* Sender) override;

  // Look-ups of the binding, open to descendants that bind more.
  TkxSkinControlGroup* GetGroupByName(const String& AName);
  TkxSkinElement* GetElementByName(TkxSkinControlGroup* AGroup, const String& AName,
                                   bool ACreateIfNotExists = true);
  TkxSkinProperty* GetPropertyByName(TkxSkinPersistent* AOwner, const String& AName);
  TkxSkinColor* GetColorByName(TkxSkinPersistent* AOwner, const String& AName);
  TkxSkinColor* GetColorByName(const String& AName);
  TColor GetColorValueByName(TkxSkinPersistent* AOwner, const String& AName);
  TkxAlphaColor GetAlphaColorValueByName(TkxSkinPersistent* AOwner, const String& AName);
  TkxSkinBooleanProperty* GetBoolPropertyByName(TkxSkinPersistent* AOwner, const String& AName);
  TkxSkinIntegerProperty* GetIntegerPropertyByName(TkxSkinPersistent* AOwner, const String& AName);
  TkxSkinRectProperty* GetRectPropertyByName(TkxSkinPersistent* AOwner, const String& AName);
  Integer GetIntegerPropertyValue(TkxSkinPersistent* AOwner, const String& AName, Integer ADefaultValue = 0);

  // Groups
  TkxSkinControlGroup* GroupBars = nullptr;
  TkxSkinControlGroup* GroupCommon = nullptr;
  TkxSkinControlGroup* GroupDocking = nullptr;
  TkxSkinControlGroup* GroupEditors = nullptr;
  TkxSkinControlGroup* GroupForm = nullptr;
  TkxSkinControlGroup* GroupGrid = nullptr;
  TkxSkinControlGroup* GroupMapControl = nullptr;
  TkxSkinControlGroup* GroupNavBar = nullptr;
  TkxSkinControlGroup* GroupNavPane = nullptr;
  TkxSkinControlGroup* GroupPrintingSystem = nullptr;
  TkxSkinControlGroup* GroupRibbon = nullptr;
  TkxSkinControlGroup* GroupRichEdit = nullptr;
  TkxSkinControlGroup* GroupScheduler = nullptr;
  TkxSkinControlGroup* GroupTabs = nullptr;
  TkxSkinControlGroup* GroupTileControl = nullptr;
  TkxSkinControlGroup* GroupVGrid = nullptr;

  // Alert window
  TkxSkinElement* AlertWindow = nullptr;
  TkxSkinElement* AlertWindowButton = nullptr;
  TkxSkinElement* AlertWindowButtonGlyphs = nullptr;
  TkxSkinElement* AlertWindowCaption = nullptr;
  Integer AlertWindowCornerRadius = 0;
  TkxSkinElement* AlertWindowNavigationPanel = nullptr;
  TkxSkinElement* AlertWindowNavigationPanelButton = nullptr;

  // Bars and menus
  TkxSkinElement* Bar = nullptr;
  TkxSkinElement* BarCustomize = nullptr;
  TkxSkinElement* BarCustomizeVertical = nullptr;
  TkxSkinElement* BarDrag = nullptr;
  TkxSkinElement* BarDragVertical = nullptr;
  TkxSkinElement* BarMDIButtonClose = nullptr;
  TkxSkinElement* BarMDIButtonMinimize = nullptr;
  TkxSkinElement* BarMDIButtonRestore = nullptr;
  TkxSkinElement* BarSeparator = nullptr;
  TkxSkinElement* BarVertical = nullptr;
  TkxSkinElement* BarVerticalSeparator = nullptr;
  TkxSkinElement* Dock = nullptr;
  TkxSkinElement* FloatingBar = nullptr;
  TkxSkinElement* ItemSeparator = nullptr;
  TkxSkinElement* LinkBorderPainter = nullptr;
  TkxSkinElement* LinkSelected = nullptr;
  TkxSkinElement* MainMenu = nullptr;
  TkxSkinElement* MainMenuCustomize = nullptr; // nil when missing
  TkxSkinElement* MainMenuDrag = nullptr;      // nil when missing
  TkxSkinElement* MainMenuLinkSelected = nullptr;
  TkxSkinElement* MainMenuVertical = nullptr;
  TkxSkinElement* PopupMenu = nullptr;
  TkxSkinElement* PopupMenuCheck = nullptr;
  TkxSkinElement* PopupMenuExpandButton = nullptr;
  TkxSkinElement* PopupMenuLinkSelected = nullptr;
  TkxSkinElement* PopupMenuSeparator = nullptr;
  TkxSkinElement* PopupMenuSideStrip = nullptr;
  TkxSkinElement* PopupMenuSideStripNonRecent = nullptr;
  TkxSkinElement* PopupMenuSplitButton = nullptr;
  TkxSkinElement* PopupMenuSplitButton2 = nullptr;

  // Form: [small caption, normal caption][...]
  TkxSkinElement* FormIcons[2][sfiClose + 1] = {};
  TkxSkinElement* FormFrames[2][kxSkinFormFrameSideCount] = {};
  TkxSkinElement* FormStatusBar = nullptr;
  TkxSkinElement* FormContent = nullptr;
  TkxSkinColor* FormInactiveColor = nullptr;
  TkxSkinColor* FormTextShadowColor = nullptr;
  Integer FormCaptionDelta = 0;

  // Docking; indents: down grow, horizontal grow, up grow
  TkxSkinElement* DockControlHideBarButtons = nullptr;
  TkxSkinElement* DockControlTabButtonHorz = nullptr;
  TkxSkinElement* DockControlTabButtonVert = nullptr;
  TkxSkinElement* DockControlTabHeader = nullptr;
  TkxSkinElement* DockControlTabHeaderBackground = nullptr;
  TkxSkinElement* DockControlTabHeaderCloseButton = nullptr;
  TkxSkinElement* DockControlTabHeaderLine = nullptr;
  TkxSkinElement* DockControlWindowButton = nullptr;
  TkxSkinElement* DockControlWindowButtonGlyphs = nullptr;
  TkxSkinElement* DockControlHideBar = nullptr;
  TkxSkinElement* DockControlHideBarLeft = nullptr;
  TkxSkinElement* DockControlHideBarRight = nullptr;
  TkxSkinElement* DockControlHideBarBottom = nullptr;
  TkxSkinElement* DockControlCaption = nullptr;
  TkxSkinElement* DockControlBorder = nullptr;
  TColor DockControlCaptionNonFocusedTextColor = clDefault;
  Integer DockControlIndents[3] = {};

  // Breadcrumb edit
  TkxSkinElement* BreadcrumbEditButton = nullptr;
  TkxSkinElement* BreadcrumbEditButtonsAreaSeparator = nullptr;
  TkxSkinElement* BreadcrumbEditDropDownButton = nullptr;
  TkxSkinElement* BreadcrumbEditNodeButton = nullptr;
  TkxSkinElement* BreadcrumbEditNodeSplitButtonLeft = nullptr;
  TkxSkinElement* BreadcrumbEditNodeSplitButtonRight = nullptr;
  TkxSkinElement* BreadcrumbEditProgressChunk = nullptr;
  TkxSkinElement* BreadcrumbEditProgressChunkOverlay = nullptr;
  TkxSkinRectProperty* BreadcrumbEditProgressChunkPadding = nullptr;
  TkxSkinColor* BreadcrumbEditBackgroundColors[kxbcsDisabled + 1] = {};
  TkxSkinColor* BreadcrumbEditBordersColors[kxbcsDisabled + 1] = {};
  bool BreadcrumbEditButtonMergeBorders = false;

  // Buttons
  TkxSkinElement* BackButton = nullptr;
  TkxSkinElement* ButtonElements = nullptr;
  TkxSkinElement* ExpandButton = nullptr;
  TkxSkinColor* ButtonDisabled = nullptr;
  TkxSkinElement* DropDownButtonLeft = nullptr;
  TkxSkinElement* DropDownButtonRight = nullptr;

  // Footer
  TkxSkinElement* FooterCell = nullptr;
  TkxSkinElement* FooterPanel = nullptr;

  // Calculator and calendar
  TkxSkinColor* CalcEditButtonTextColors[cbNone + 1] = {};
  TkxSkinElement* CalendarNavigationButton = nullptr;
  TkxSkinColor* CalendarDayTextColor = nullptr;
  TkxSkinColor* CalendarHolidayTextColor = nullptr;
  TkxSkinColor* CalendarInactiveDayTextColor = nullptr;
  TkxSkinColor* CalendarSelectedDayTextColor = nullptr;
  TkxSkinColor* CalendarSelectedDayColor = nullptr;
  TkxSkinColor* CalendarSeparatorColor = nullptr;
  TkxSkinColor* CalendarTodayFrameColor = nullptr;
  TkxSkinColor* CalendarTodayTextColor = nullptr;

  // Check box and clock (face, glass)
  TkxSkinElement* CheckboxElement = nullptr;
  TkxSkinElement* ClockElements[2] = {};

  // Editor buttons; LabelLine: horizontal, vertical; EditButtonElements: editor button, close button;
  // SliderArrow: top, bottom, left, right
  TkxSkinElement* LoadingBig = nullptr;
  TkxSkinElement* LabelLine[2] = {};
  TkxSkinColor* BevelShapeColor1 = nullptr;
  TkxSkinColor* BevelShapeColor2 = nullptr;
  TkxSkinElement* ZoomInButton = nullptr;
  TkxSkinElement* ZoomOutButton = nullptr;
  TkxSkinElement* EditButtonElements[2] = {};
  TkxSkinElement* EditButtonGlyphs[gxbkSpinRightBtn + 1] = {};
  TkxSkinElement* EditButtonSearchGlyph = nullptr;
  bool EditButtonMergeBorders = false;
  TkxSkinElement* SliderArrow[4] = {};

  // Group box, by caption position
  TkxSkinElement* GroupBoxClient = nullptr;
  TkxSkinElement* GroupButton = nullptr;
  TkxSkinElement* GroupButtonExpandGlyph = nullptr;
  TkxSkinElement* GroupBoxElements[gxgpCenter + 1] = {};
  TkxSkinElement* GroupBoxCaptionElements[gxgpCenter + 1] = {}; // nil at gxgpCenter
  TkxSkinIntegerProperty* GroupBoxCaptionTailSizes[gxgpCenter + 1] = {};
  TkxSkinIntegerProperty* GroupBoxCaptionTextPadding[gxgpCenter + 1] = {};

  // Grid and vertical grid; VGridLine: grid line, band border
  TkxSkinElement* GridFixedLine = nullptr;
  TkxSkinElement* CardViewSeparator = nullptr;
  TkxSkinElement* GridGroupByBox = nullptr;
  TkxSkinElement* GridGroupRow = nullptr;
  TkxSkinElement* GridLine = nullptr;
  TkxSkinElement* VGridCategory = nullptr;
  TkxSkinElement* VGridLine[2] = {};
  TkxSkinElement* VGridRowHeader = nullptr;
  TkxSkinColor* GridGroupRowStyleOffice11ContentColor = nullptr;
  TkxSkinColor* GridGroupRowStyleOffice11SeparatorColor = nullptr;
  TkxSkinColor* GridGroupRowStyleOffice11TextColor = nullptr;
  TkxSkinElement* GridWinExplorerViewGroup = nullptr;
  TkxSkinElement* GridWinExplorerViewGroupCaptionLine = nullptr;
  TkxSkinElement* GridWinExplorerViewGroupExpandButton = nullptr;
  TkxSkinElement* GridWinExplorerViewRecord = nullptr;

  // Gallery, gauge, indicators
  TkxSkinElement* GalleryBackground = nullptr;
  TkxSkinElement* GalleryGroup = nullptr;
  TkxSkinElement* GalleryItem = nullptr;
  TkxSkinElement* GalleryItemGlyphFrame = nullptr;
  TkxSkinElement* GaugeBackground = nullptr;
  TkxSkinElement* IndicatorImages = nullptr;
  TkxSkinElement* HighlightedItem = nullptr;
  TkxSkinElement* RatingIndicator = nullptr;

  // Navigation bar (accordion control included) and navigation pane; NavBarGroupButtons: open, close;
  // NavPaneGroupButton: normal, selected; NavPaneScrollButtons: up, down
  TkxSkinElement* NavBarAccordionControlBackground = nullptr;
  TkxSkinIntegerProperty* NavBarAccordionControlChildItemOffset = nullptr;
  TkxSkinRectProperty* NavBarAccordionControlContentContainerPadding = nullptr;
  TkxSkinIntegerProperty* NavBarAccordionControlDistanceBetweenRootGroups = nullptr;
  TkxSkinElement* NavBarAccordionControlGroup = nullptr;
  TkxSkinElement* NavBarAccordionControlGroupCloseButton = nullptr;
  TkxSkinElement* NavBarAccordionControlGroupOpenButton = nullptr;
  TkxSkinElement* NavBarAccordionControlItem = nullptr;
  TkxSkinElement* NavBarAccordionControlRootGroup = nullptr;
  TkxSkinBooleanProperty* NavBarAccordionControlRootGroupFontBold = nullptr;
  TkxSkinIntegerProperty* NavBarAccordionControlRootGroupFontSize = nullptr;
  TkxSkinElement* NavBarAccordionControlRootGroupCloseButton = nullptr;
  TkxSkinElement* NavBarAccordionControlRootGroupOpenButton = nullptr;
  TkxSkinElement* NavBarAccordionControlSearchButton = nullptr;
  TkxSkinIntegerProperty* NavBarAccordionControlSearchButtonGlyphToTextIndent = nullptr;
  TkxSkinElement* NavBarBackgroundColor = nullptr;
  TkxSkinElement* NavBarGroupClient = nullptr;
  TkxSkinElement* NavBarItem = nullptr;
  TkxSkinElement* NavBarGroupHeader = nullptr;
  TkxSkinElement* NavBarGroupButtons[2] = {};
  TkxSkinElement* NavPaneCollapseButton = nullptr;
  TkxSkinElement* NavPaneCollapsedGroupClient = nullptr;
  TkxSkinElement* NavPaneExpandButton = nullptr;
  TkxSkinElement* NavPaneFormBorder = nullptr;
  TkxSkinElement* NavPaneFormSizeGrip = nullptr;
  TkxSkinElement* NavPaneGroupButton[2] = {};
  TkxSkinElement* NavPaneGroupCaption = nullptr;
  TkxSkinElement* NavPaneSplitter = nullptr;
  TkxSkinElement* NavPaneScrollButtons[2] = {};
  TkxSkinElement* NavPaneOverflowPanel = nullptr;
  TkxSkinElement* NavPaneOverflowPanelItem = nullptr;
  TkxSkinElement* NavPaneOverflowPanelExpandedItem = nullptr;
  TkxSkinElement* NavPaneGroupClient = nullptr;
  TkxSkinElement* NavPaneItem = nullptr;
  TkxSkinElement* NavPaneSelectedItem = nullptr;
  TkxSkinIntegerProperty* NavPaneCaptionHeight = nullptr;
  TkxSkinIntegerProperty* NavPaneCaptionFontSize = nullptr;
  TkxSkinElement* NavPaneOfficeNavigationBar = nullptr;
  TkxSkinElement* NavPaneOfficeNavigationBarItem = nullptr;
  Integer NavPaneOfficeNavigationBarItemFontDelta = 0;
  TkxSkinElement* NavPaneOfficeNavigationBarSkinningItem = nullptr;
  Integer NavPaneOfficeNavigationBarSkinningItemFontDelta = 0;
  TkxSkinBooleanProperty* NavPaneOffsetGroupBorders = nullptr;

  // Navigator
  TkxSkinElement* NavigatorButton = nullptr;
  TkxSkinElement* NavigatorGlyphs = nullptr;
  TkxSkinElement* NavigatorGlyphsVert = nullptr;

  // Scheduler. SchedulerResourceColors [i] is the colour of resource i + 1 ("ResourceColor01" at 0);
  // SchedulerTimeGridHeader, SchedulerAllDayArea: normal, selected; SchedulerAppointment: right border,
  // body; SchedulerAppointmentShadow: bottom, right; navigation buttons: previous, next
  TkxSkinColor* SchedulerResourceColors[12] = {};
  TkxSkinElement* SchedulerTimeGridHeader[2] = {};
  TkxSkinElement* SchedulerTimeLine = nullptr;
  TkxSkinElement* SchedulerTimeRuler = nullptr;
  TkxSkinElement* SchedulerMoreButton = nullptr;
  TkxSkinElement* SchedulerAppointment[2] = {};
  TkxSkinElement* SchedulerAllDayArea[2] = {};
  TkxSkinElement* SchedulerCurrentTimeIndicator = nullptr;
  TkxSkinElement* SchedulerAppointmentShadow[2] = {};
  TkxSkinIntegerProperty* SchedulerAppointmentBorderSize = nullptr;
  TkxSkinElement* SchedulerAppointmentMask = nullptr;
  TkxSkinColor* SchedulerAppointmentBorder = nullptr;
  TkxSkinElement* SchedulerGroup = nullptr;
  TkxSkinElement* SchedulerMilestone = nullptr;
  TkxSkinElement* SchedulerNavigationButtons[2] = {};
  TkxSkinElement* SchedulerNavigationButtonsArrow[2] = {};
  TkxSkinElement* SchedulerTimeGridCurrentTimeIndicator = nullptr;

  // Header and filter; FilterButtons: normal, active filter
  TkxSkinElement* Header = nullptr;
  TkxSkinElement* HeaderSpecial = nullptr;
  TkxSkinElement* SortGlyphs = nullptr;
  TkxSkinElement* FilterButtons[2] = {};
  TkxSkinElement* SmartFilterButton = nullptr;
  TkxSkinElement* FilterPanel = nullptr;

  // Page control. Indents: row indent far, row indent near, selected header down grow, selected header
  // horizontal grow, selected header up grow, header down grow, header down grow at bottom or right,
  // selected header down grow at bottom or right
  TkxSkinElement* PageControlHeader = nullptr;
  TkxSkinElement* PageControlButton = nullptr;
  TkxSkinElement* PageControlButtonHorz = nullptr;
  TkxSkinElement* PageControlButtonVert = nullptr;
  TkxSkinElement* PageControlHeaderButton = nullptr;
  TkxSkinElement* PageControlCloseButton = nullptr;
  TkxSkinElement* PageControlPane = nullptr;
  Integer PageControlIndents[8] = {};

  // Progress bar (border, vertical border, chunk, vertical chunk; text on the empty and the filled part),
  // radio button
  TkxSkinElement* ProgressBarElements[4] = {};
  TkxSkinColor* ProgressBarTextColors[2] = {};
  TkxSkinElement* RadioGroupButton = nullptr;

  // Scroll bars: [horizontal][part]
  TkxSkinScrollInfo* ScrollBar_Elements[2][sbpPageDown + 1] = {};

  // Ribbon. [0] toolbar above / form frame / right scroll button, [1] toolbar inside / dialog frame / left
  // scroll button
  TkxSkinColor* RadialMenuBackgroundColor = nullptr;
  TkxSkinColor* RadialMenuBaseColor = nullptr;
  TkxSkinElement* RibbonApplicationBackground = nullptr;
  TkxSkinElement* RibbonApplicationButton = nullptr;
  TkxSkinElement* RibbonApplicationButton2010 = nullptr;
  TkxSkinElement* RibbonApplicationFooterBackground = nullptr;
  TkxSkinElement* RibbonApplicationHeaderBackground = nullptr;
  TkxSkinElement* RibbonExtraPanePinButtonGlyph = nullptr; // nil when missing
  TkxSkinElement* RibbonExtraPaneButton = nullptr;
  TkxSkinElement* RibbonBackstageView = nullptr;
  TkxSkinElement* RibbonBackstageViewBackButton = nullptr;
  TkxSkinElement* RibbonBackstageViewImage = nullptr;
  TkxSkinElement* RibbonBackstageViewMenu = nullptr;
  TkxSkinElement* RibbonBackstageViewMenuHeader = nullptr;
  TkxSkinElement* RibbonBackstageViewMenuButton = nullptr;
  TkxSkinElement* RibbonBackstageViewMenuSeparator = nullptr;
  TkxSkinElement* RibbonBackstageViewTab = nullptr;
  TkxSkinElement* RibbonBackstageViewTabArrow = nullptr; // nil when missing
  TkxSkinElement* RibbonCollapsedToolBarBackground = nullptr;
  TkxSkinElement* RibbonCollapsedToolBarGlyphBackground = nullptr;
  TkxSkinElement* RibbonFormButtonAutoHideModeShowUI = nullptr;
  TkxSkinElement* RibbonFormButtonDisplayOptions = nullptr;
  TkxSkinElement* RibbonFormButtonClose = nullptr;
  TkxSkinElement* RibbonFormButtonHelp = nullptr;
  TkxSkinElement* RibbonFormButtonMaximize = nullptr;
  TkxSkinElement* RibbonFormButtonMinimize = nullptr;
  TkxSkinElement* RibbonFormButtonRestore = nullptr;
  TkxSkinElement* RibbonFormCaption = nullptr;
  TkxSkinElement* RibbonFormCaptionRibbonHidden = nullptr; // nil when missing
  TkxSkinElement* RibbonFormContent = nullptr;
  TkxSkinElement* RibbonFormBottom[2] = {};
  TkxSkinElement* RibbonFormLeft[2] = {};
  TkxSkinElement* RibbonFormRight[2] = {};
  TkxSkinBooleanProperty* RibbonUseRoundedWindowCorners = nullptr;
  TkxSkinElement* RibbonMinimizeButtonGlyph = nullptr;
  TkxSkinElement* RibbonTab = nullptr;
  TkxSkinElement* RibbonTabPanel = nullptr;
  TkxSkinIntegerProperty* RibbonTabPanelBottomIndent = nullptr;
  TkxSkinElement* RibbonTabPanelGroupButton = nullptr;
  TkxSkinElement* RibbonTabSeparatorLine = nullptr;
  TkxSkinElement* RibbonTabGroup = nullptr;
  TkxSkinElement* RibbonTabGroupHeader = nullptr;
  TkxSkinElement* RibbonTabGroupItemsSeparator = nullptr;
  TkxSkinElement* RibbonGalleryBackground = nullptr;
  TkxSkinElement* RibbonGalleryButtonDown = nullptr;
  TkxSkinElement* RibbonGalleryButtonDropDown = nullptr;
  TkxSkinElement* RibbonGalleryButtonUp = nullptr;
  TkxSkinElement* RibbonGalleryGroupCaption = nullptr;
  TkxSkinElement* RibbonGalleryPane = nullptr;
  TkxSkinElement* RibbonGallerySizingPanel = nullptr;
  TkxSkinElement* RibbonGallerySizeGrips = nullptr;
  TkxSkinElement* RibbonHeaderBackground = nullptr;
  TkxSkinElement* RibbonHeaderBackgroundOnGlass = nullptr;
  TkxSkinElement* RibbonSmallButton = nullptr;
  TkxSkinElement* RibbonSplitButtonLeft = nullptr;
  TkxSkinElement* RibbonSplitButtonRight = nullptr;
  TkxSkinElement* RibbonKeyTip = nullptr;
  TkxSkinElement* RibbonLargeButton = nullptr;
  TkxSkinElement* RibbonLargeSplitButtonTop = nullptr;
  TkxSkinElement* RibbonLargeSplitButtonBottom = nullptr;
  TkxSkinElement* RibbonButtonArrow = nullptr;
  TkxSkinElement* RibbonButtonGroup = nullptr;
  TkxSkinElement* RibbonStatusBarBackground = nullptr;
  TkxSkinElement* RibbonStatusBarButton = nullptr;
  TkxSkinElement* RibbonStatusBarSeparator = nullptr;
  TkxSkinElement* RibbonQuickToolbar[2] = {};
  TkxSkinElement* RibbonQuickToolbarBelow = nullptr;
  TkxSkinElement* RibbonQuickToolbarButtonGlyph = nullptr;
  TkxSkinElement* RibbonQuickToolbarDropDown = nullptr;
  TkxSkinElement* RibbonQuickToolbarGlyph = nullptr;
  TkxSkinElement* RibbonButtonGroupButton = nullptr;
  TkxSkinElement* RibbonButtonGroupSeparator = nullptr;
  TkxSkinElement* RibbonButtonGroupSplitButtonLeft = nullptr;
  TkxSkinElement* RibbonButtonGroupSplitButtonRight = nullptr;
  TkxSkinElement* RibbonGroupScroll[2] = {};
  TkxSkinElement* RibbonContextualTabLabel = nullptr;
  TkxSkinColor* RibbonContextualTabLabelShadowColor = nullptr;
  TkxSkinElement* RibbonContextualTabLabelOnGlass = nullptr;
  TkxSkinColor* RibbonContextualTabLabelOnGlassShadowColor = nullptr;
  TkxSkinElement* RibbonContextualTabSeparator = nullptr;
  TkxSkinElement* RibbonContextualTabHeader = nullptr;
  TkxSkinElement* RibbonContextualTabPanel = nullptr;
  TkxSkinBooleanProperty* RibbonQATCustomizeButtonOutsizeQAT[2] = {};
  TkxSkinIntegerProperty* RibbonQATIndentBeforeCustomizeButton[2] = {};
  TkxSkinIntegerProperty* RibbonCaptionFontDelta = nullptr;
  TkxSkinIntegerProperty* RibbonSpaceBetweenTabGroups = nullptr;
  TkxSkinIntegerProperty* RibbonTabHeaderDownGrowIndent = nullptr;
  TkxSkinBooleanProperty* RibbonTabAeroSupport = nullptr;
  TkxSkinColor* RibbonEditorBackground = nullptr;
  TkxSkinColor* RibbonExtraPaneColor = nullptr;
  TkxSkinColor* RibbonExtraPaneHeaderSeparator = nullptr;
  // [0] inactive / normal / not selected, [1] active / selected / disabled (buttons)
  TColor RibbonCaptionText[2] = {clDefault, clDefault};
  TColor RibbonTabTextHot = clDefault;
  TColor RibbonTabText[2] = {clDefault, clDefault};
  TColor RibbonContextualTabHeaderText[2] = {clDefault, clDefault};
  TColor RibbonContextualTabHeaderTextHot = clDefault;
  TColor RibbonDocumentNameTextColor[2] = {clDefault, clDefault};
  TColor RibbonStatusBarTextSelected = clDefault;
  TColor RibbonButtonText[2] = {clDefault, clDefault};

  // Rich edit
  TkxSkinElement* RichEditCornerPanel = nullptr;
  TkxSkinElement* RichEditRulerBackgroundHorz = nullptr;
  TkxSkinElement* RichEditRulerBackgroundVert = nullptr;
  TkxSkinElement* RichEditRulerColumnResizer = nullptr;
  TkxSkinColor* RichEditRulerDefaultTabColor = nullptr;
  TkxSkinElement* RichEditRulerIndent = nullptr;
  TkxSkinElement* RichEditRulerIndentBottom = nullptr;
  TkxSkinElement* RichEditRulerLargeTick = nullptr;
  TkxSkinElement* RichEditRulerRightMargin = nullptr;
  TkxSkinElement* RichEditRulerSection = nullptr;
  TkxSkinElement* RichEditRulerSmallTick = nullptr;
  TkxSkinElement* RichEditRulerTab = nullptr;
  TkxSkinElement* RichEditRulerTabTypeBackground = nullptr;
  TkxSkinColor* RichEditRulerTextColor = nullptr;

  // Size grip, splitter (vertical, horizontal), track bar ([vertical, horizontal][ticks align])
  TkxSkinElement* SizeGrip = nullptr;
  TkxSkinElement* Splitter[2] = {};
  TkxSkinElement* RangeTrackBarThumbLeft = nullptr;
  TkxSkinElement* RangeTrackBarThumbRight = nullptr;
  TkxSkinElement* RangeTrackBarThumbBoth = nullptr;
  TkxSkinColor* TrackBarTickColor = nullptr;
  TkxSkinElement* TrackBarTrack[2] = {};
  TkxSkinElement* TrackBarThumb[2][tbtaBoth + 1] = {};

  // Screen tips, toggle switch
  TkxSkinElement* ScreenTipWindow = nullptr;
  TkxSkinColor* ScreenTipItem = nullptr;
  TkxSkinElement* ScreenTipSeparator = nullptr;
  TkxSkinColor* ScreenTipTitleItem = nullptr;
  TkxSkinElement* ToggleSwitch = nullptr;
  TkxSkinElement* ToggleSwitchThumb = nullptr;
  TkxSkinIntegerProperty* ToggleSwitchTextMargin = nullptr;

  // Tile control
  TkxSkinElement* TileControlActionBar = nullptr;
  TkxSkinElement* TileControlBackground = nullptr;
  TkxSkinElement* TileControlItem = nullptr;
  TkxSkinElement* TileControlItemCheck = nullptr;
  TkxSkinElement* TileControlGroupCaption = nullptr;
  Integer TileControlGroupCaptionFontDelta = 0;
  TkxSkinElement* TileControlVirtualGroup = nullptr;
  TkxSkinElement* TileControlTitle = nullptr;
  Integer TileControlTitleFontDelta = 0;
  TkxSkinElement* TileControlTabHeader = nullptr;
  Integer TileControlTabHeaderFontDelta = 0;
  TColor TileControlSelectionFocusedColor = clDefault;
  TColor TileControlSelectionHotColor = clDefault;

  // Printing
  TkxSkinElement* PrintingPageBorder = nullptr;
  TkxSkinElement* PrintingPreviewBackground = nullptr;

  // Map control; the shape arrays by TkxMapControlElementState
  TColor MapControlBackColor = clDefault;
  TkxSkinElement* MapControlCustomElement = nullptr;
  TkxAlphaColor MapControlCustomElementTextGlowColor = 0;
  TkxSkinElement* MapControlCallout = nullptr;
  TkxAlphaColor MapControlCalloutTextGlowColor = 0;
  Integer MapControlCalloutPointerHeight = 0;
  TPoint MapControlCalloutPointer;
  TkxSkinElement* MapControlPushpin = nullptr;
  TPoint MapControlPushpinTextOrigin;
  TkxAlphaColor MapControlPushpinTextGlowColor = 0;
  TkxAlphaColor MapControlSelectedRegionBackgroundColor = 0;
  TkxAlphaColor MapControlSelectedRegionBorderColor = 0;
  TkxAlphaColor MapControlPanelBackColor = 0;
  TkxAlphaColor MapControlPanelHotTrackedTextColor = 0;
  TkxAlphaColor MapControlPanelPressedTextColor = 0;
  TkxAlphaColor MapControlPanelTextColor = 0;
  TkxAlphaColor MapControlShapeBorderColor[mcesDisabled + 1] = {};
  Integer MapControlShapeBorderWidth[mcesDisabled + 1] = {};
  TkxAlphaColor MapControlShapeColor[mcesDisabled + 1] = {};

  // Layout view, by kind of layout element and by caption position
  TkxSkinElement* LayoutViewItem = nullptr;
  TkxSkinRectProperty* LayoutViewElementPadding[leItem + 1] = {};
  TkxSkinRectProperty* LayoutViewElementSpacing[leItem + 1] = {};
  TkxSkinElement* LayoutViewRecordExpandButton = nullptr;
  TkxSkinElement* LayoutViewRecordElements[gxgpCenter + 1] = {};
  TkxSkinElement* LayoutViewRecordCaptionElements[gxgpCenter + 1] = {}; // nil at gxgpCenter
  TkxSkinIntegerProperty* LayoutViewRecordCaptionTailSizes[gxgpCenter + 1] = {};
  TkxSkinIntegerProperty* LayoutViewRecordCaptionTextPadding[gxgpCenter + 1] = {};

  // Colours; DockControlTabTextColor: normal, active; DockControlHideBarTextColor: normal, hot
  TkxSkinColor* BarDisabledTextColor = nullptr;
  TkxSkinColor* DockControlTabTextColor[2] = {};
  TkxSkinColor* SchedulerNavigatorColor = nullptr;
  TkxSkinColor* TabTextColor = nullptr;
  TkxSkinColor* TabTextColorActive = nullptr;
  TkxSkinColor* TabTextColorDisabled = nullptr;
  TkxSkinColor* TabTextColorHot = nullptr;
  TkxSkinColor* HyperLinkTextColor = nullptr;
  TkxSkinColor* EditorTextColors[esckReadOnly + 1] = {};
  TkxSkinColor* EditorBackgroundColors[esckReadOnly + 1] = {};
  TkxSkinColor* ContainerBorderColor = nullptr;
  TkxSkinColor* ContainerHighlightBorderColor = nullptr;
  TkxSkinColor* ContentColor = nullptr;
  TkxSkinColor* ContentEvenColor = nullptr;
  TkxSkinColor* ContentOddColor = nullptr;
  TkxSkinColor* ContentTextColor = nullptr;
  TkxSkinColor* DockControlHideBarTextColor[2] = {};
  TkxSkinColor* HeaderBackgroundColor = nullptr;
  TkxSkinColor* HeaderBackgroundTextColor = nullptr;
  TkxSkinColor* InactiveColor = nullptr;
  TkxSkinColor* InactiveTextColor = nullptr;
  TkxSkinColor* LayoutControlColor = nullptr;
  TkxSkinColor* SelectionColor = nullptr;
  TkxSkinColor* SelectionTextColor = nullptr;
  TkxSkinColor* TreeListGridLineColor = nullptr;
  TkxSkinColor* TreeListTreeLineColor = nullptr;
  TkxSkinColor* SpreadSheetContentColor = nullptr;
  TkxSkinColor* SpreadSheetContentTextColor = nullptr;
  TkxSkinColor* SpreadSheetFrozenPaneSeparatorColor = nullptr;
  TkxSkinColor* SpreadSheetSelectionColor = nullptr;
  TkxSkinColor* SpreadSheetGroupLineColor = nullptr;

 protected:
  // Frees the scroll-bar infos.
  virtual void FinalizeSkinInfo();
  // Runs every binding step in order.
  virtual void InitializeSkinInfo();

  TkxSkinControlGroup* CreateBlankGroup(const String& AName);
  TkxSkinElement* CreateBlankElement(TkxSkinControlGroup* AGroup, const String& AName);
  static void MarkObjectUsed(TkxSkinCustomObject* AObject);

 private:
  void FinalizeScrollBarElements();
  void InitializeGroups();
  void InitializeAlertWindowElements();
  void InitializeBarElements();
  void InitializeFormElements();
  void InitializeDockControlElements();
  void InitializeBreadcrumbEditElements();
  void InitializeButtonElements();
  void InitializeFooterElements();
  void InitializeCalcEditColors();
  void InitializeCalendarElements();
  void InitializeCheckboxElements();
  void InitializeClockElements();
  void InitializeEditButtonElements();
  void InitializeGroupBoxElements();
  void InitializeGridElements();
  void InitializeGalleryElements();
  void InitializeGaugeElements();
  void InitializeIndicatorImages();
  void InitializeNavBarElements();
  void InitializeNavigatorElements();
  void InitializeSchedulerElements();
  void InitializeHeaderElements();
  void InitializeFilterElements();
  void InitializePageControlElements();
  void InitializeProgressBarElements();
  void InitializeRadioGroupElements();
  void InitializeScrollBarElements();
  void InitializeRibbonElements();
  void InitializeRibbonProperties();
  void InitializeRibbonColors();
  void InitializeRichEditElements();
  void InitializeSizeGripElements();
  void InitializeSplitterElements();
  void InitializeTrackBarElements();
  void InitializeToolTipElements();
  void InitializeToggleSwitchElements();
  void InitializeTileControlElements();
  void InitializePrintingSystemElements();
  void InitializeMapControlElements();
  void InitializeLayoutViewElements();
  void InitializeColors();

  TkxSkin* FSkin = nullptr;
  // Set while binding: the blank groups and elements the binding adds change the skin, and those changes
  // are the binding's own, so they do not start another binding from inside it.
  bool FBinding = false;
};
