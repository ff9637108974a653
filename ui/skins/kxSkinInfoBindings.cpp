// The skin info's binding steps, one per family of elements, in the order
// InitializeSkinInfo runs them. The names here are what a skin has to carry for
// each field.
#include <algorithm>

#include "platform/runtime/Format.h"
#include "ui/skins/kxSkinInfo.h"
#include "ui/skins/kxSkinsStrs.h"

// Fields are filled by looking up string names in one skin group, held in a short local, and the
// same pattern runs through the steps below. The string is what ties a field to the skin, so a
// field may be renamed freely, while a changed string looks for a different element. Plain
// assignments let the step be repeated: a later run replaces what the earlier one stored.
void TkxSkinInfo::InitializeAlertWindowElements() {
  TkxSkinControlGroup* G = GroupCommon;
  AlertWindow = GetElementByName(G, u"AlertWindow");
  AlertWindowButton = GetElementByName(G, u"AlertWindowButton");
  AlertWindowButtonGlyphs = GetElementByName(G, u"AlertWindowButtonGlyphs");
  AlertWindowCaption = GetElementByName(G, u"AlertWindowCaption");
  // The radius is read from the element bound at the top of this method, so it has to stay after
  // that assignment. It is stored as a plain number, with 0 passed as the fallback, and a later
  // change of the property shows here after the next binding.
  AlertWindowCornerRadius = GetIntegerPropertyValue(AlertWindow, u"CornerRadius", 0);
  AlertWindowNavigationPanel = GetElementByName(G, u"AlertWindowNavigationPanel");
  AlertWindowNavigationPanelButton = GetElementByName(G, u"AlertWindowNavigationPanelButton");
}

// Field names and skin names part ways in several places here: FloatingBar comes from FloatBar,
// LinkBorderPainter from LinkStatic, and BarVerticalSeparator from BarSeparatorVertical. Search
// for the string rather than the field when tracing an element back to a skin.
void TkxSkinInfo::InitializeBarElements() {
  TkxSkinControlGroup* G = GroupBars;
  Bar = GetElementByName(G, u"Bar");
  BarCustomize = GetElementByName(G, u"BarCustomize");
  BarCustomizeVertical = GetElementByName(G, u"BarCustomizeVertical");
  BarDrag = GetElementByName(G, u"BarDragGrip");
  BarDragVertical = GetElementByName(G, u"BarDragGripVertical");
  // The MDI button names carry no Bar prefix in the skin, yet they are looked up in the bars group
  // and not in the form group, which has its own caption buttons.
  BarMDIButtonClose = GetElementByName(G, u"MDIButtonClose");
  BarMDIButtonMinimize = GetElementByName(G, u"MDIButtonMinimize");
  BarMDIButtonRestore = GetElementByName(G, u"MDIButtonRestore");
  BarSeparator = GetElementByName(G, u"BarSeparator");
  BarVertical = GetElementByName(G, u"BarVertical");
  BarVerticalSeparator = GetElementByName(G, u"BarSeparatorVertical");
  Dock = GetElementByName(G, u"Dock");
  FloatingBar = GetElementByName(G, u"FloatBar");
  ItemSeparator = GetElementByName(G, u"ItemSeparator");
  LinkBorderPainter = GetElementByName(G, u"LinkStatic");
  LinkSelected = GetElementByName(G, u"LinkSelected");
  MainMenu = GetElementByName(G, u"MainMenu");
  // This lookup and the next pass an explicit false where the other bar lookups rely on the
  // default argument. Keep it when reordering or copying these lines, since the two are meant to
  // be looked up differently from their neighbours.
  MainMenuCustomize = GetElementByName(G, u"MainMenuCustomize", false);
  MainMenuDrag = GetElementByName(G, u"MainMenuDrag", false);
  MainMenuLinkSelected = GetElementByName(G, u"MainMenuLinkSelected");
  MainMenuVertical = GetElementByName(G, u"MainMenuVertical");
  PopupMenu = GetElementByName(G, u"PopupMenu");
  PopupMenuCheck = GetElementByName(G, u"PopupMenuCheck");
  PopupMenuExpandButton = GetElementByName(G, u"PopupMenuExpandButton");
  PopupMenuLinkSelected = GetElementByName(G, u"PopupMenuLinkSelected");
  PopupMenuSeparator = GetElementByName(G, u"PopupMenuSeparator");
  PopupMenuSideStrip = GetElementByName(G, u"PopupMenuSideStrip");
  PopupMenuSideStripNonRecent = GetElementByName(G, u"PopupMenuSideStripNonRecent");
  // The split button is drawn from two skin elements: the label part goes to the first field and
  // the arrow part to the field ending in 2. Swapping the strings would swap the two halves.
  PopupMenuSplitButton = GetElementByName(G, u"PopupMenuDropDownButtonLabel");
  PopupMenuSplitButton2 = GetElementByName(G, u"PopupMenuDropDownButtonArrow");
}

// Binds the caption icons, the frame pieces and the form colours. The first index of FormIcons and
// of FormFrames picks a row: in FormIcons, row 0 takes the SmallFormButton name and row 1 the
// FormButton names.
void TkxSkinInfo::InitializeFormElements() {
  TkxSkinControlGroup* G = GroupForm;
  // The table is cleared first because the assignments below do not cover it fully. Row 0 gets a
  // close icon and nothing else, so its help, maximize, minimize and restore slots stay null, and
  // code that reads them has to allow for that.
  for (auto& ARow : FormIcons)
    for (TkxSkinElement*& AIcon : ARow)
      AIcon = nullptr;
  FormIcons[0][sfiClose] = GetElementByName(G, u"SmallFormButtonClose");
  FormIcons[1][sfiClose] = GetElementByName(G, u"FormButtonClose");
  FormIcons[1][sfiHelp] = GetElementByName(G, u"FormButtonHelp");
  FormIcons[1][sfiMaximize] = GetElementByName(G, u"FormButtonMaximize");
  FormIcons[1][sfiMinimize] = GetElementByName(G, u"FormButtonMinimize");
  FormIcons[1][sfiRestore] = GetElementByName(G, u"FormButtonRestore");
  // Names come from FormFrameMap under the same two indices as the target, so the map and the
  // frame table must keep the same layout. The frames have to be bound before the caption delta is
  // read at the end of this method.
  for (Integer ACaption = 0; ACaption < 2; ACaption++)
    for (Integer ASide = 0; ASide < kxSkinFormFrameSideCount; ASide++)
      FormFrames[ACaption][ASide] = GetElementByName(G, FormFrameMap[ACaption][ASide]);
  // The status bar is the one element here taken from the bars group, so the form step also
  // depends on GroupBars being set.
  FormStatusBar = GetElementByName(GroupBars, u"StatusBar");
  FormContent = GetElementByName(G, u"FormContent");
  FormInactiveColor = GetColorByName(G, u"TextColorInactive");
  FormTextShadowColor = GetColorByName(G, u"TextShadowColor");
  // The delta comes from frame [1][1] and is never below 1. A missing property gives the fallback
  // 0, which becomes 1; a stored -2 also becomes 1, while a stored 3 stays 3.
  FormCaptionDelta = std::max(1, GetIntegerPropertyValue(FormFrames[1][1], u"FontDelta", 0));
}

// Binds the docking elements, then two kinds of plain values: a caption text colour read from an
// element, and three tab indents read from the group itself.
void TkxSkinInfo::InitializeDockControlElements() {
  TkxSkinControlGroup* G = GroupDocking;
  // Two similar sets of names meet in this method. TabHeaderAutoHideBar is for the buttons on the
  // hide bar, while the AutoHideBar names further down are for the bar itself, with separate
  // elements for the left, right and bottom sides and the unsuffixed one beside them.
  DockControlHideBarButtons = GetElementByName(G, u"TabHeaderAutoHideBar");
  DockControlTabButtonHorz = GetElementByName(G, u"TabButtonHorz");
  DockControlTabButtonVert = GetElementByName(G, u"TabButtonVert");
  DockControlTabHeader = GetElementByName(G, u"TabHeader");
  DockControlTabHeaderBackground = GetElementByName(G, u"TabHeaderBackground");
  DockControlTabHeaderCloseButton = GetElementByName(G, u"TabHeaderCloseButton");
  DockControlTabHeaderLine = GetElementByName(G, u"TabHeaderLine");
  DockControlWindowButton = GetElementByName(G, u"DockWindowButton");
  DockControlWindowButtonGlyphs = GetElementByName(G, u"DockWindowButtonGlyphs");
  DockControlHideBar = GetElementByName(G, u"AutoHideBar");
  DockControlHideBarLeft = GetElementByName(G, u"AutoHideBarLeft");
  DockControlHideBarRight = GetElementByName(G, u"AutoHideBarRight");
  DockControlHideBarBottom = GetElementByName(G, u"AutoHideBarBottom");
  DockControlCaption = GetElementByName(G, u"DockWindowCaption");
  DockControlBorder = GetElementByName(G, u"DockWindowBorder");
  // The colour belongs to the caption element, not to the group, so DockControlCaption must
  // already be bound when this line runs.
  DockControlCaptionNonFocusedTextColor =
      GetColorValueByName(DockControlCaption, u"InactiveCaptionTextColor");
  // Zeroing first gives the indents a defined value when there is no docking group, and drops
  // values left by an earlier skin when the binding is repeated.
  for (Integer& AIndent : DockControlIndents)
    AIndent = 0;
  // The slots are fixed by position: 0 is growth downwards, 1 horizontal growth, 2 growth upwards.
  // PageControlIndents keeps the same sequence for its selected header, but starting at slot 2, so
  // the indices of the two arrays are not interchangeable.
  if (G) {
    DockControlIndents[0] = GetIntegerPropertyValue(G, u"ActiveTabHeaderDownGrow", 0);
    DockControlIndents[1] = GetIntegerPropertyValue(G, u"ActiveTabHeaderHGrow", 0);
    DockControlIndents[2] = GetIntegerPropertyValue(G, u"ActiveTabHeaderUpGrow", 0);
  }
}

// Binds the breadcrumb editor from the editors group, including the background and border colours
// for the control's states and a flag telling whether the button merges its borders.
void TkxSkinInfo::InitializeBreadcrumbEditElements() {
  TkxSkinControlGroup* G = GroupEditors;
  BreadcrumbEditButton = GetElementByName(G, u"BreadcrumbEditButton");
  BreadcrumbEditButtonsAreaSeparator = GetElementByName(G, u"BreadcrumbEditButtonsAreaSeparator");
  BreadcrumbEditDropDownButton = GetElementByName(G, u"BreadcrumbEditDropDownButton");
  BreadcrumbEditNodeButton = GetElementByName(G, u"BreadcrumbEditNodeButton");
  BreadcrumbEditNodeSplitButtonLeft = GetElementByName(G, u"BreadcrumbEditNodeSplitButtonLeft");
  BreadcrumbEditNodeSplitButtonRight = GetElementByName(G, u"BreadcrumbEditNodeSplitButtonRight");
  BreadcrumbEditProgressChunk = GetElementByName(G, u"BreadcrumbEditProgressChunk");
  BreadcrumbEditProgressChunkOverlay = GetElementByName(G, u"BreadcrumbEditProgressChunkOverlay");
  BreadcrumbEditProgressChunkPadding = GetRectPropertyByName(G, u"BreadcrumbEditProgressChunkPadding");
  // Both ends of the state range are included. The two name maps and the two colour arrays share
  // the state as index, so a new state between these bounds needs an entry in all four, in the
  // same position.
  for (Integer AState = kxbcsNormal; AState <= kxbcsDisabled; AState++) {
    BreadcrumbEditBackgroundColors[AState] = GetColorByName(G, BreadcrumbEditBackgroundColorsMap[AState]);
    BreadcrumbEditBordersColors[AState] = GetColorByName(G, BreadcrumbEditBordersColorsMap[AState]);
  }
  // The property is fetched into a local because it may be absent. The test before Value() turns a
  // missing property into false, and the field keeps the resulting flag rather than the property,
  // so a later edit of the property is not seen until the next binding.
  TkxSkinBooleanProperty* AMergeBorders = GetBoolPropertyByName(BreadcrumbEditButton, u"MergeBorders");
  BreadcrumbEditButtonMergeBorders = AMergeBorders && AMergeBorders->Value();
}

// Binds the push button family from the common group, with the expand button as the exception.
void TkxSkinInfo::InitializeButtonElements() {
  TkxSkinControlGroup* G = GroupCommon;
  BackButton = GetElementByName(G, u"BackButton");
  ButtonElements = GetElementByName(G, u"Button");
  // The expand button is the PlusMinus element of the grid group, so a skin supplies it with its
  // grid elements and not with its buttons.
  ExpandButton = GetElementByName(GroupGrid, u"PlusMinus");
  // The disabled text colour is a property of the button element. Without that element the field
  // is set to null, which also clears a colour left over from an earlier binding.
  ButtonDisabled = ButtonElements ? GetColorByName(ButtonElements, u"DisabledText") : nullptr;
  DropDownButtonLeft = GetElementByName(G, u"DropDownButtonLeft");
  DropDownButtonRight = GetElementByName(G, u"DropDownButtonRight");
}

void TkxSkinInfo::InitializeFooterElements() {
  FooterCell = GetElementByName(GroupGrid, u"FooterCell");
  FooterPanel = GetElementByName(GroupGrid, u"FooterPanel");
}

// The button kind indexes both the name map and the colour array, from cbBack through cbNone
// inclusive. A kind added inside that range needs its name at the matching place in
// CalcEditTextColorsMap, or the colours after it shift to the wrong buttons.
void TkxSkinInfo::InitializeCalcEditColors() {
  for (Integer AKind = cbBack; AKind <= cbNone; AKind++)
    CalcEditButtonTextColors[AKind] = GetColorByName(GroupEditors, CalcEditTextColorsMap[AKind]);
}

// Apart from the navigation button, everything bound here is a colour stored on the editors group
// itself, so no element has to be bound before these colours are read.
void TkxSkinInfo::InitializeCalendarElements() {
  TkxSkinControlGroup* G = GroupEditors;
  CalendarNavigationButton = GetElementByName(G, u"CalendarNavigationButton");
  CalendarDayTextColor = GetColorByName(G, u"CalendarDayTextColor");
  CalendarHolidayTextColor = GetColorByName(G, u"CalendarHolidayTextColor");
  CalendarInactiveDayTextColor = GetColorByName(G, u"CalendarInactiveDayTextColor");
  CalendarSelectedDayTextColor = GetColorByName(G, u"CalendarSelectedDayTextColor");
  CalendarSelectedDayColor = GetColorByName(G, u"CalendarSelectedDayColor");
  CalendarSeparatorColor = GetColorByName(G, u"CalendarSeparatorColor");
  CalendarTodayFrameColor = GetColorByName(G, u"CalendarTodayFrameColor");
  CalendarTodayTextColor = GetColorByName(G, u"CalendarTodayTextColor");
}

void TkxSkinInfo::InitializeCheckboxElements() {
  CheckboxElement = GetElementByName(GroupEditors, u"Checkbox");
}

// Slot 0 holds the face and slot 1 the glass, and readers of ClockElements pick the layer by that
// index.
void TkxSkinInfo::InitializeClockElements() {
  ClockElements[0] = GetElementByName(GroupEditors, u"ClockFace");
  ClockElements[1] = GetElementByName(GroupEditors, u"ClockGlass");
}

// Gathers the editor buttons with their glyphs and several small editor parts. The loading image
// is the exception to the editors group: it is looked up in the common group.
void TkxSkinInfo::InitializeEditButtonElements() {
  TkxSkinControlGroup* G = GroupEditors;
  LoadingBig = GetElementByName(GroupCommon, u"LoadingBig");
  // Index 0 is the horizontal line and index 1 the vertical one. TrackBarTrack uses the opposite
  // convention, so an orientation flag cannot be carried over from one array to the other
  // unchanged.
  LabelLine[0] = GetElementByName(G, u"LabelLine");
  LabelLine[1] = GetElementByName(G, u"LabelLineVert");
  BevelShapeColor1 = GetColorByName(G, u"BevelShapeColor1");
  BevelShapeColor2 = GetColorByName(G, u"BevelShapeColor2");
  ZoomInButton = GetElementByName(G, u"ZoomInButton");
  ZoomOutButton = GetElementByName(G, u"ZoomOutButton");
  // The two slots hold backgrounds: 0 for an ordinary editor button, 1 for the close button. The
  // glyphs drawn on them are bound separately below, one per button kind.
  EditButtonElements[0] = GetElementByName(G, u"EditorButton");
  EditButtonElements[1] = GetElementByName(G, u"CloseButton");
  // The range is inclusive and EditButtonsMap is read with the same index as the glyph array, so
  // the map has to follow the order of the button kinds.
  for (Integer AKind = gxbkCloseBtn; AKind <= gxbkSpinRightBtn; AKind++)
    EditButtonGlyphs[AKind] = GetElementByName(G, EditButtonsMap[AKind]);
  EditButtonSearchGlyph = GetElementByName(G, u"SearchButtonGlyph");
  // The flag is read from slot 0, the ordinary editor button, and not from the close button, so
  // the setting of EditorButton decides for the field. A missing property counts as false, as in
  // the breadcrumb step.
  TkxSkinBooleanProperty* AMergeBorders = GetBoolPropertyByName(EditButtonElements[0], u"MergeBorders");
  EditButtonMergeBorders = AMergeBorders && AMergeBorders->Value();
  // The order top, bottom, left, right defines what the indices of SliderArrow mean. Index 2, for
  // example, binds SliderArrowLeft.
  static const char16_t* const SliderArrowNames[4] = {u"SliderArrowTop", u"SliderArrowBottom",
                                                      u"SliderArrowLeft", u"SliderArrowRight"};
  for (Integer I = 0; I < 4; I++)
    SliderArrow[I] = GetElementByName(G, SliderArrowNames[I]);
}

// Binds the group panel once per caption position. Position is the common index of the two name
// tables and the four result arrays, so the strings must stay in enumeration order: top, bottom,
// left, right, centre. The left position, for example, takes GroupPanelLeft for the panel and
// GroupPanelCaptionLeft for its caption.
void TkxSkinInfo::InitializeGroupBoxElements() {
  static const char16_t* const GroupBoxNamesMap[gxgpCenter + 1] = {
      u"GroupPanelTop", u"GroupPanelBottom", u"GroupPanelLeft", u"GroupPanelRight", u"GroupPanel"};
  static const char16_t* const GroupBoxCaptionNamesMap[gxgpCenter + 1] = {
      u"GroupPanelCaptionTop", u"GroupPanelCaptionBottom", u"GroupPanelCaptionLeft",
      u"GroupPanelCaptionRight", u""};
  TkxSkinControlGroup* G = GroupCommon;
  GroupBoxClient = GetElementByName(G, u"GroupPanelNoBorder");
  GroupButton = GetElementByName(G, u"GroupButton");
  GroupButtonExpandGlyph = GetElementByName(G, u"GroupButtonExpandGlyph");
  for (Integer APosition = gxgpTop; APosition <= gxgpCenter; APosition++) {
    GroupBoxElements[APosition] = GetElementByName(G, GroupBoxNamesMap[APosition]);
    // The third argument is false for the centre position and true for the other four. The centre
    // panel has no caption name of its own in the table, so its lookup must not be treated like
    // the named ones.
    GroupBoxCaptionElements[APosition] =
        GetElementByName(G, GroupBoxCaptionNamesMap[APosition], APosition != gxgpCenter);
    // Tail size and text padding are read from the caption element assigned just above for the
    // same position. Moving these reads before that assignment would take them from the caption of
    // the previous binding.
    GroupBoxCaptionTailSizes[APosition] =
        GetIntegerPropertyByName(GroupBoxCaptionElements[APosition], u"TailSize");
    GroupBoxCaptionTextPadding[APosition] =
        GetIntegerPropertyByName(GroupBoxCaptionElements[APosition], u"TextPadding");
  }
}

// Mixes two skin groups: the vertical grid's category, lines and row header come from GroupVGrid,
// the rest from GroupGrid. Both groups have an element called GridLine, so the group passed in
// decides which line is meant.
void TkxSkinInfo::InitializeGridElements() {
  TkxSkinControlGroup* G = GroupGrid;
  GridFixedLine = GetElementByName(G, u"GridFixedLine");
  CardViewSeparator = GetElementByName(G, u"CardSeparator");
  GridGroupByBox = GetElementByName(G, u"GridGroupPanel");
  GridGroupRow = GetElementByName(G, u"GroupRow");
  GridLine = GetElementByName(G, u"GridLine");
  VGridCategory = GetElementByName(GroupVGrid, u"Category");
  // Slot 0 is the ordinary line between cells and slot 1 the band border.
  VGridLine[0] = GetElementByName(GroupVGrid, u"GridLine");
  VGridLine[1] = GetElementByName(GroupVGrid, u"BandBorder");
  VGridRowHeader = GetElementByName(GroupVGrid, u"RowHeader");
  // The three Office11 colours are stored on the group row element, so GridGroupRow has to be
  // bound before them.
  GridGroupRowStyleOffice11ContentColor = GetColorByName(GridGroupRow, u"Office11ContentColor");
  GridGroupRowStyleOffice11SeparatorColor = GetColorByName(GridGroupRow, u"Office11SeparatorColor");
  GridGroupRowStyleOffice11TextColor = GetColorByName(GridGroupRow, u"Office11TextColor");
  GridWinExplorerViewGroup = GetElementByName(G, u"WinExplorerViewGroup");
  GridWinExplorerViewGroupCaptionLine = GetElementByName(G, u"WinExplorerViewGroupCaptionLine");
  GridWinExplorerViewGroupExpandButton = GetElementByName(G, u"WinExplorerViewGroupExpandButton");
  GridWinExplorerViewRecord = GetElementByName(G, u"WinExplorerViewRecord");
}

void TkxSkinInfo::InitializeGalleryElements() {
  TkxSkinControlGroup* G = GroupEditors;
  GalleryBackground = GetElementByName(G, u"GalleryBackground");
  GalleryGroup = GetElementByName(G, u"GalleryGroup");
  GalleryItem = GetElementByName(G, u"GalleryItem");
  GalleryItemGlyphFrame = GetElementByName(G, u"GalleryItemGlyphFrame");
}

void TkxSkinInfo::InitializeGaugeElements() {
  GaugeBackground = GetElementByName(GroupCommon, u"GaugeBackground");
}

// The three fields here come from three different groups: grid, common and editors.
void TkxSkinInfo::InitializeIndicatorImages() {
  IndicatorImages = GetElementByName(GroupGrid, u"IndicatorImages");
  HighlightedItem = GetElementByName(GroupCommon, u"HighlightedItem");
  RatingIndicator = GetElementByName(GroupEditors, u"RatingIndicator");
}

// Two groups feed this step: B is the navigation bar with its accordion control, G the navigation
// pane. Names such as Item and GroupClient occur in both, so mixing up the two locals would still
// find a plausible element, but the wrong one.
void TkxSkinInfo::InitializeNavBarElements() {
  TkxSkinControlGroup* B = GroupNavBar;
  TkxSkinControlGroup* G = GroupNavPane;
  NavBarAccordionControlBackground = GetElementByName(B, u"AccordionControlBackground");
  NavBarAccordionControlChildItemOffset = GetIntegerPropertyByName(B, u"ChildItemOffset");
  NavBarAccordionControlContentContainerPadding = GetRectPropertyByName(B, u"ContentContainerPadding");
  NavBarAccordionControlDistanceBetweenRootGroups = GetIntegerPropertyByName(B, u"DistanceBetweenRootGroups");
  NavBarAccordionControlGroup = GetElementByName(B, u"AccordionControlGroup");
  NavBarAccordionControlGroupCloseButton = GetElementByName(B, u"AccordionControlGroupCloseButton");
  NavBarAccordionControlGroupOpenButton = GetElementByName(B, u"AccordionControlGroupOpenButton");
  NavBarAccordionControlItem = GetElementByName(B, u"AccordionControlItem");
  NavBarAccordionControlRootGroup = GetElementByName(B, u"AccordionControlRootGroup");
  // Font settings of the root group sit on its own element, so they follow its lookup. The search
  // button's indent further down depends on its element in the same way.
  NavBarAccordionControlRootGroupFontBold =
      GetBoolPropertyByName(NavBarAccordionControlRootGroup, u"FontBold");
  NavBarAccordionControlRootGroupFontSize =
      GetIntegerPropertyByName(NavBarAccordionControlRootGroup, u"FontSize");
  NavBarAccordionControlRootGroupCloseButton = GetElementByName(B, u"AccordionControlRootGroupCloseButton");
  NavBarAccordionControlRootGroupOpenButton = GetElementByName(B, u"AccordionControlRootGroupOpenButton");
  NavBarAccordionControlSearchButton = GetElementByName(B, u"AccordionControlSearchButton");
  NavBarAccordionControlSearchButtonGlyphToTextIndent =
      GetIntegerPropertyByName(NavBarAccordionControlSearchButton, u"GlyphToTextIndent");
  NavBarBackgroundColor = GetElementByName(B, u"Background");
  NavBarGroupClient = GetElementByName(B, u"GroupClient");
  NavBarItem = GetElementByName(B, u"Item");
  NavBarGroupHeader = GetElementByName(B, u"GroupHeader");
  // Slot 1 is the close button and slot 0 the open button, although they are assigned in the
  // reverse order here. Used as an index, 1 therefore picks GroupCloseButton.
  NavBarGroupButtons[1] = GetElementByName(B, u"GroupCloseButton");
  NavBarGroupButtons[0] = GetElementByName(B, u"GroupOpenButton");
  NavPaneCollapseButton = GetElementByName(G, u"CollapseButton");
  NavPaneCollapsedGroupClient = GetElementByName(G, u"CollapsedGroupClient");
  NavPaneExpandButton = GetElementByName(G, u"ExpandButton");
  NavPaneFormBorder = GetElementByName(G, u"PopupBorder");
  NavPaneFormSizeGrip = GetElementByName(G, u"PopupSizeGrip");
  // Index 1 is the selected look of the group button. The scroll buttons a few lines down use
  // their index for direction instead: 0 scrolls up, 1 scrolls down.
  NavPaneGroupButton[0] = GetElementByName(G, u"GroupButton");
  NavPaneGroupButton[1] = GetElementByName(G, u"GroupButtonSelected");
  NavPaneGroupCaption = GetElementByName(G, u"Caption");
  NavPaneSplitter = GetElementByName(G, u"Splitter");
  NavPaneScrollButtons[0] = GetElementByName(G, u"ScrollUpButton");
  NavPaneScrollButtons[1] = GetElementByName(G, u"ScrollDownButton");
  NavPaneOverflowPanel = GetElementByName(G, u"OverflowPanel");
  NavPaneOverflowPanelItem = GetElementByName(G, u"OverflowPanelItem");
  NavPaneOverflowPanelExpandedItem = GetElementByName(G, u"OverflowPanelExpandItem");
  NavPaneGroupClient = GetElementByName(G, u"GroupClient");
  NavPaneItem = GetElementByName(G, u"Item");
  NavPaneSelectedItem = GetElementByName(G, u"ItemSelected");
  // Height and font size belong to the pane's caption element, which was bound above. They are
  // fetched as properties by name, without a numeric fallback, unlike the two font deltas below,
  // which are stored as numbers and fall back to 0.
  NavPaneCaptionHeight = GetIntegerPropertyByName(NavPaneGroupCaption, u"Height");
  NavPaneCaptionFontSize = GetIntegerPropertyByName(NavPaneGroupCaption, u"FontSize");
  NavPaneOfficeNavigationBar = GetElementByName(G, u"OfficeNavigationBar");
  NavPaneOfficeNavigationBarItem = GetElementByName(G, u"OfficeNavigationBarItem");
  NavPaneOfficeNavigationBarItemFontDelta =
      GetIntegerPropertyValue(NavPaneOfficeNavigationBarItem, u"FontDelta", 0);
  NavPaneOfficeNavigationBarSkinningItem = GetElementByName(G, u"OfficeNavigationBarSkinningItem");
  NavPaneOfficeNavigationBarSkinningItemFontDelta =
      GetIntegerPropertyValue(NavPaneOfficeNavigationBarSkinningItem, u"FontDelta", 0);
  // Read without marking the property used.
  NavPaneOffsetGroupBorders =
      G ? dynamic_cast<TkxSkinBooleanProperty*>(G->GetPropertyByName(u"OverlapGroupBorders")) : nullptr;
}

void TkxSkinInfo::InitializeNavigatorElements() {
  NavigatorButton = GetElementByName(GroupEditors, u"NavigatorButton");
  NavigatorGlyphs = GetElementByName(GroupEditors, u"Navigator");
  NavigatorGlyphsVert = GetElementByName(GroupEditors, u"NavigatorVert");
}

// Binds the scheduler's elements and its twelve resource colours. The colour names are built from
// a counter with two digits, so entry 0 looks for ResourceColor01, entry 8 for ResourceColor09 and
// entry 11 for ResourceColor12.
void TkxSkinInfo::InitializeSchedulerElements() {
  TkxSkinControlGroup* G = GroupScheduler;
  // Entry i holds resource i + 1's colour, so that any resource index taken
  // modulo 12 finds one.
  for (Integer I = 0; I < 12; I++)
    SchedulerResourceColors[I] = GetColorByName(G, Format(u"ResourceColor%0.2d", {I + 1}));
  // Here and in SchedulerAllDayArea, slot 0 is the normal look and slot 1 the selected one, so a
  // selection flag can serve as the index.
  SchedulerTimeGridHeader[0] = GetElementByName(G, u"TimeGridHeader");
  SchedulerTimeGridHeader[1] = GetElementByName(G, u"TimeGridHeaderSelected");
  SchedulerTimeLine = GetElementByName(G, u"DefaultTimeLine");
  SchedulerTimeRuler = GetElementByName(G, u"Ruler");
  SchedulerMoreButton = GetElementByName(G, u"MoreButton");
  // The slots are not states: 0 is the right border piece and 1 the appointment body. The border
  // size and separator colour below are read from slot 1, so the body must be bound before them.
  SchedulerAppointment[0] = GetElementByName(G, u"AppointmentRightBorder");
  SchedulerAppointment[1] = GetElementByName(G, u"Appointment");
  SchedulerAllDayArea[0] = GetElementByName(G, u"AllDayArea");
  SchedulerAllDayArea[1] = GetElementByName(G, u"AllDayAreaSelected");
  SchedulerCurrentTimeIndicator = GetElementByName(G, u"CurrentTimeIndicator");
  // The shadow is made of two pieces, with the bottom edge in slot 0 and the right edge in slot 1.
  SchedulerAppointmentShadow[0] = GetElementByName(G, u"AppointmentBottomShadow");
  SchedulerAppointmentShadow[1] = GetElementByName(G, u"AppointmentRightShadow");
  SchedulerAppointmentBorderSize = GetIntegerPropertyByName(SchedulerAppointment[1], u"BorderSize");
  SchedulerAppointmentMask = GetElementByName(G, u"AppointmentMask");
  SchedulerAppointmentBorder = GetColorByName(SchedulerAppointment[1], u"SeparatorColor");
  SchedulerGroup = GetElementByName(G, u"Group");
  SchedulerMilestone = GetElementByName(G, u"Milestone");
  // Index 0 is the previous button and 1 the next one. The arrow array below uses the same order,
  // so one index selects a button together with its arrow.
  SchedulerNavigationButtons[0] = GetElementByName(G, u"NavButtonPrev");
  SchedulerNavigationButtons[1] = GetElementByName(G, u"NavButtonNext");
  SchedulerNavigationButtonsArrow[0] = GetElementByName(G, u"NavButtonPrevArrow");
  SchedulerNavigationButtonsArrow[1] = GetElementByName(G, u"NavButtonNextArrow");
  SchedulerTimeGridCurrentTimeIndicator = GetElementByName(G, u"TimeGridCurrentTimeIndicator");
}

void TkxSkinInfo::InitializeHeaderElements() {
  Header = GetElementByName(GroupCommon, u"Header");
  HeaderSpecial = GetElementByName(GroupCommon, u"HeaderSpecial");
  SortGlyphs = GetElementByName(GroupCommon, u"SortShape");
}

// In FilterButtons, slot 1 is the look for an active filter and slot 0 the look without one.
void TkxSkinInfo::InitializeFilterElements() {
  FilterButtons[0] = GetElementByName(GroupGrid, u"FilterButton");
  FilterButtons[1] = GetElementByName(GroupGrid, u"FilterButtonActive");
  SmartFilterButton = GetElementByName(GroupGrid, u"SmartFilterButton");
  FilterPanel = GetElementByName(GroupGrid, u"GridFilterPanel");
}

// Binds the tab control. InitializeColors later reads the tab text colours from PageControlHeader,
// so this step has to run before that one.
void TkxSkinInfo::InitializePageControlElements() {
  // The position of a name decides the slot its value lands in, and readers of PageControlIndents
  // rely on those numbers: 0 is the far row indent, 4 the upward growth of the selected header, 7
  // its downward growth at the bottom or right. Append new names instead of inserting them, and
  // raise the array size and the loop bound together.
  static const char16_t* const IndentNames[8] = {u"RowIndentFar",
                                                 u"RowIndentNear",
                                                 u"SelectedHeaderDownGrow",
                                                 u"SelectedHeaderHGrow",
                                                 u"SelectedHeaderUpGrow",
                                                 u"HeaderDownGrow",
                                                 u"HeaderDownGrowBottomRight",
                                                 u"SelectedHeaderDownGrowBottomRight"};
  TkxSkinControlGroup* G = GroupTabs;
  PageControlHeader = GetElementByName(G, u"TabHeader");
  PageControlButton = GetElementByName(G, u"TabButton");
  PageControlButtonHorz = GetElementByName(G, u"TabButtonHorz");
  PageControlButtonVert = GetElementByName(G, u"TabButtonVert");
  PageControlHeaderButton = GetElementByName(G, u"TabHeaderButton");
  PageControlCloseButton = GetElementByName(G, u"TabHeaderCloseButton");
  PageControlPane = GetElementByName(G, u"TabPane");
  // The slots are written even without a tabs group, where they become 0, so no value from an
  // earlier skin survives. This does the same job as the zeroing loop for the dock indents.
  for (Integer I = 0; I < 8; I++)
    PageControlIndents[I] = G ? GetIntegerPropertyValue(G, IndentNames[I], 0) : 0;
}

// The four elements are laid out in pairs: border first, then chunk, with the horizontal version
// before the vertical one. The index is thus 2 for a chunk plus 1 for vertical, so a vertical
// chunk is 2 + 1 = 3, ProgressChunkVert.
void TkxSkinInfo::InitializeProgressBarElements() {
  TkxSkinControlGroup* G = GroupEditors;
  ProgressBarElements[0] = GetElementByName(G, u"ProgressBorder");
  ProgressBarElements[1] = GetElementByName(G, u"ProgressBorderVert");
  ProgressBarElements[2] = GetElementByName(G, u"ProgressChunk");
  ProgressBarElements[3] = GetElementByName(G, u"ProgressChunkVert");
  // Slot 0 is the text colour over the empty part of the bar and slot 1 the colour over the filled
  // part.
  ProgressBarTextColors[0] = GetColorByName(G, u"ProgressBarEmptyTextColor");
  ProgressBarTextColors[1] = GetColorByName(G, u"ProgressBarFilledTextColor");
}

void TkxSkinInfo::InitializeRadioGroupElements() {
  RadioGroupButton = GetElementByName(GroupEditors, u"RadioButton");
}

// Builds one info object per orientation and scroll bar part. Unlike the other steps, which only
// store what they look up, this one creates objects with New, so the table has to release its old
// entries when the binding is repeated.
void TkxSkinInfo::InitializeScrollBarElements() {
  // Old entries are finalized before the test for a skin, so this happens even when there is no
  // skin and nothing new gets built.
  FinalizeScrollBarElements();
  if (!FSkin) return;
  // The orientation flag doubles as the first index of the table, false being 0 for vertical and
  // true 1 for horizontal. The image index picks a picture within the named element, which lets
  // several parts share one element.
  auto SetInfo = [this](bool AHorizontal, TgxScrollBarPart APart, const char16_t* AName,
                        Integer AImageIndex) {
    // An element added blank here is reported by the skin, which binds everything again from within
    // this call and fills the entry already: that info is freed, not lost.
    TkxSkinElement* AElement = GetElementByName(GroupCommon, AName);
    // The entry is looked at only after the lookup has returned, because a nested binding may have
    // filled it in the meantime. Releasing it before the lookup would leave that nested object to
    // be overwritten and leaked by the assignment below.
    TkxSkinScrollInfo*& AInfo = ScrollBar_Elements[AHorizontal][APart];
    FreeAndNil(AInfo);
    AInfo = New<TkxSkinScrollInfo>(AElement, AImageIndex, APart);
  };
  // The four line buttons share the ScrollButton element and differ by image: 0 and 1 are up and
  // down on a vertical bar, 2 and 3 the corresponding ends of a horizontal bar. The skin's
  // pictures must be stored in that order.
  SetInfo(false, sbpLineUp, u"ScrollButton", 0);
  SetInfo(false, sbpLineDown, u"ScrollButton", 1);
  SetInfo(true, sbpLineUp, u"ScrollButton", 2);
  SetInfo(true, sbpLineDown, u"ScrollButton", 3);
  // Thumbs have a separate element for each orientation, so both use image 0 and the name alone
  // tells them apart.
  SetInfo(false, sbpThumbnail, u"ScrollThumbVert", 0);
  SetInfo(true, sbpThumbnail, u"ScrollThumbHorz", 0);
  // The track before and after the thumb is drawn from the same element and image, yet it gets two
  // info objects, because each one also records its part.
  SetInfo(false, sbpPageUp, u"ScrollContentVert", 0);
  SetInfo(false, sbpPageDown, u"ScrollContentVert", 0);
  SetInfo(true, sbpPageUp, u"ScrollContentHorz", 0);
  SetInfo(true, sbpPageDown, u"ScrollContentHorz", 0);
}

// Elements and colours are mixed here: the default tab and text colours of the ruler are
// properties of the group, while the remaining fields are elements.
void TkxSkinInfo::InitializeRichEditElements() {
  TkxSkinControlGroup* G = GroupRichEdit;
  RichEditCornerPanel = GetElementByName(G, u"CornerPanel");
  RichEditRulerBackgroundHorz = GetElementByName(G, u"RulerBackgroundHorz");
  RichEditRulerBackgroundVert = GetElementByName(G, u"RulerBackgroundVert");
  RichEditRulerColumnResizer = GetElementByName(G, u"RulerColumnResizer");
  RichEditRulerDefaultTabColor = GetColorByName(G, u"RulerDefaultTabColor");
  RichEditRulerIndent = GetElementByName(G, u"RulerIndent");
  RichEditRulerIndentBottom = GetElementByName(G, u"RulerIndentBottom");
  RichEditRulerLargeTick = GetElementByName(G, u"RulerLargeTick");
  RichEditRulerRightMargin = GetElementByName(G, u"RulerRightMargin");
  RichEditRulerSection = GetElementByName(G, u"RulerSection");
  RichEditRulerSmallTick = GetElementByName(G, u"RulerSmallTick");
  RichEditRulerTab = GetElementByName(G, u"RulerTab");
  RichEditRulerTabTypeBackground = GetElementByName(G, u"RulerTabTypeBackground");
  RichEditRulerTextColor = GetColorByName(G, u"RulerTextColor");
}

void TkxSkinInfo::InitializeSizeGripElements() {
  SizeGrip = GetElementByName(GroupCommon, u"SizeGrip");
}

// Index 1 is the element named SplitterHorz and index 0 the one without a suffix.
void TkxSkinInfo::InitializeSplitterElements() {
  Splitter[0] = GetElementByName(GroupCommon, u"Splitter");
  Splitter[1] = GetElementByName(GroupCommon, u"SplitterHorz");
}

// In TrackBarTrack and in the first index of TrackBarThumb, 1 means horizontal and 0 vertical, as
// the Vert names show. The second thumb index is the side the ticks are on.
void TkxSkinInfo::InitializeTrackBarElements() {
  TkxSkinControlGroup* G = GroupEditors;
  RangeTrackBarThumbLeft = GetElementByName(G, u"RangeTrackBarThumbLeft");
  RangeTrackBarThumbRight = GetElementByName(G, u"RangeTrackBarThumbRight");
  RangeTrackBarThumbBoth = GetElementByName(G, u"RangeTrackBarThumbBoth");
  TrackBarTickColor = GetColorByName(G, u"TrackBarTickColor");
  TrackBarTrack[1] = GetElementByName(G, u"TrackBarTrack");
  TrackBarTrack[0] = GetElementByName(G, u"TrackBarTrackVert");
  // The unsuffixed thumb is the one for ticks below, so tbtaDown has no Down in its skin name. A
  // vertical bar with ticks on both sides uses [0][tbtaBoth], TrackBarThumbVertBoth.
  TrackBarThumb[1][tbtaDown] = GetElementByName(G, u"TrackBarThumb");
  TrackBarThumb[1][tbtaUp] = GetElementByName(G, u"TrackBarThumbUp");
  TrackBarThumb[1][tbtaBoth] = GetElementByName(G, u"TrackBarThumbBoth");
  TrackBarThumb[0][tbtaDown] = GetElementByName(G, u"TrackBarThumbVert");
  TrackBarThumb[0][tbtaUp] = GetElementByName(G, u"TrackBarThumbVertUp");
  TrackBarThumb[0][tbtaBoth] = GetElementByName(G, u"TrackBarThumbVertBoth");
}

// The two text colours are properties of the tip window element, so the window is bound first. The
// separator is an element of its own in the bars group.
void TkxSkinInfo::InitializeToolTipElements() {
  ScreenTipWindow = GetElementByName(GroupBars, u"ScreenTipWindow");
  ScreenTipItem = GetColorByName(ScreenTipWindow, u"ScreenTipItem");
  ScreenTipSeparator = GetElementByName(GroupBars, u"ScreenTipSeparator");
  ScreenTipTitleItem = GetColorByName(ScreenTipWindow, u"ScreenTipTitleItem");
}

void TkxSkinInfo::InitializeToggleSwitchElements() {
  ToggleSwitch = GetElementByName(GroupEditors, u"ToggleSwitch");
  ToggleSwitchThumb = GetElementByName(GroupEditors, u"ToggleSwitchThumb");
  // The margin is read from the switch element, not from its thumb.
  ToggleSwitchTextMargin = GetIntegerPropertyByName(ToggleSwitch, u"TextMargin");
}

// Binds the tile control. Each font delta is read from the element whose text it adjusts, so it
// directly follows that element's lookup, and it falls back to 0, meaning no change of size.
void TkxSkinInfo::InitializeTileControlElements() {
  TkxSkinControlGroup* G = GroupTileControl;
  TileControlActionBar = GetElementByName(G, u"ActionBar");
  TileControlBackground = GetElementByName(G, u"Background");
  TileControlItem = GetElementByName(G, u"Item");
  TileControlItemCheck = GetElementByName(G, u"ItemCheck");
  TileControlGroupCaption = GetElementByName(G, u"GroupCaption");
  TileControlGroupCaptionFontDelta = GetIntegerPropertyValue(TileControlGroupCaption, u"FontDelta", 0);
  TileControlVirtualGroup = GetElementByName(G, u"VirtualGroup");
  TileControlTitle = GetElementByName(G, u"Title");
  TileControlTitleFontDelta = GetIntegerPropertyValue(TileControlTitle, u"FontDelta", 0);
  TileControlTabHeader = GetElementByName(G, u"TabHeader");
  TileControlTabHeaderFontDelta = GetIntegerPropertyValue(TileControlTabHeader, u"FontDelta", 0);
  // The two selection colours sit on the group itself and are fetched with the value lookup, not
  // as colour properties like most colours bound in this file.
  TileControlSelectionFocusedColor = GetColorValueByName(G, u"SelectionFocusedColor");
  TileControlSelectionHotColor = GetColorValueByName(G, u"SelectionHotColor");
}

void TkxSkinInfo::InitializePrintingSystemElements() {
  PrintingPageBorder = GetElementByName(GroupPrintingSystem, u"PageBorder");
  PrintingPreviewBackground = GetElementByName(GroupPrintingSystem, u"PreviewBackground");
  // Caching is a setting on the element, so it has to be switched on again whenever binding yields
  // a new one. Either element may be null, hence the separate tests.
  if (PrintingPageBorder) PrintingPageBorder->SetUseCache(true);
  if (PrintingPreviewBackground) PrintingPreviewBackground->SetUseCache(true);
}

// Binds the map control. Most results are plain colours and numbers copied out of elements, so
// they have to be refreshed by another binding when the skin changes.
void TkxSkinInfo::InitializeMapControlElements() {
  TkxSkinControlGroup* G = GroupMapControl;
  MapControlBackColor = GetColorValueByName(G, u"MapBackColor");
  MapControlCustomElement = GetElementByName(G, u"CustomElement");
  MapControlCustomElementTextGlowColor = GetAlphaColorValueByName(MapControlCustomElement, u"TextGlowColor");
  MapControlCallout = GetElementByName(G, u"Callout");
  MapControlCalloutTextGlowColor = GetAlphaColorValueByName(MapControlCallout, u"TextGlowColor");
  MapControlCalloutPointerHeight = GetIntegerPropertyValue(MapControlCallout, u"PointerHeight", 0);
  // The two coordinates fall back separately: a skin with PointerX 12 and no PointerY gives the
  // point (12, 0). The pushpin's text origin is built the same way.
  MapControlCalloutPointer = TPoint(GetIntegerPropertyValue(MapControlCallout, u"PointerX", 0),
                                    GetIntegerPropertyValue(MapControlCallout, u"PointerY", 0));
  MapControlPushpin = GetElementByName(G, u"Pushpin");
  MapControlPushpinTextOrigin = TPoint(GetIntegerPropertyValue(MapControlPushpin, u"TextOriginX", 0),
                                       GetIntegerPropertyValue(MapControlPushpin, u"TextOriginY", 0));
  MapControlPushpinTextGlowColor = GetAlphaColorValueByName(MapControlPushpin, u"TextGlowColor");
  // The selected region is needed just long enough to copy its two colours, so the element stays
  // in a local and no field keeps it.
  TkxSkinElement* ASelectedRegion = GetElementByName(G, u"SelectedRegion");
  MapControlSelectedRegionBackgroundColor = GetAlphaColorValueByName(ASelectedRegion, u"BackColor");
  MapControlSelectedRegionBorderColor = GetAlphaColorValueByName(ASelectedRegion, u"BorderColor");
  MapControlPanelBackColor = GetAlphaColorValueByName(G, u"PanelBackColor");
  MapControlPanelHotTrackedTextColor = GetAlphaColorValueByName(G, u"PanelHotTrackedTextColor");
  MapControlPanelPressedTextColor = GetAlphaColorValueByName(G, u"PanelPressedTextColor");
  MapControlPanelTextColor = GetAlphaColorValueByName(G, u"PanelTextColor");
  // Holds the prefix put before the property names of a shape, by state. Index 2, for example,
  // leads to HighlightedBorderColor, HighlightedBorderWidth and HighlightedColor.
  static const char16_t* const NamesMap[mcesDisabled + 1] = {u"", u"", u"Highlighted", u"Selected", u""};
  TkxSkinElement* AShape = GetElementByName(G, u"Shape");
  for (Integer AState = mcesNormal; AState <= mcesDisabled; AState++) {
    // The prefix is turned into a String so that it can be joined with the name endings and tested
    // for being empty. The fill colour needs that test: an empty prefix is replaced by Back, which
    // makes the name BackColor instead of a bare Color, while the border names are used without
    // any prefix.
    const String APrefix = NamesMap[AState];
    MapControlShapeBorderColor[AState] = GetAlphaColorValueByName(AShape, APrefix + u"BorderColor");
    MapControlShapeBorderWidth[AState] = GetIntegerPropertyValue(AShape, APrefix + u"BorderWidth", 0);
    MapControlShapeColor[AState] =
        GetAlphaColorValueByName(AShape, (APrefix.empty() ? String(u"Back") : APrefix) + u"Color");
  }
}

// Binds the record layout of the grid's layout view. It follows the pattern of the group box step:
// one position index runs through the name tables and the result arrays, so the right position
// takes LayoutViewRecordRight and LayoutViewRecordCaptionRight.
void TkxSkinInfo::InitializeLayoutViewElements() {
  static const char16_t* const LayoutViewRecordElementNameMap[gxgpCenter + 1] = {
      u"LayoutViewRecordTop", u"LayoutViewRecordBottom", u"LayoutViewRecordLeft", u"LayoutViewRecordRight",
      u"LayoutViewRecord"};
  static const char16_t* const LayoutViewRecordElementCaptionNameMap[gxgpCenter + 1] = {
      u"LayoutViewRecordCaptionTop", u"LayoutViewRecordCaptionBottom", u"LayoutViewRecordCaptionLeft",
      u"LayoutViewRecordCaptionRight", u""};
  TkxSkinControlGroup* G = GroupGrid;
  LayoutViewItem = GetElementByName(G, u"LayoutViewItem");
  // Padding and spacing are rectangles stored on the grid group. The element kind indexes both
  // name maps and both arrays, from leGroup through leItem inclusive.
  for (Integer AElement = leGroup; AElement <= leItem; AElement++) {
    LayoutViewElementPadding[AElement] = GetRectPropertyByName(G, LayoutViewElementPaddingMap[AElement]);
    LayoutViewElementSpacing[AElement] = GetRectPropertyByName(G, LayoutViewElementSpacingMap[AElement]);
  }
  LayoutViewRecordExpandButton = GetElementByName(G, u"LayoutViewRecordExpandButton");
  for (Integer APosition = gxgpTop; APosition <= gxgpCenter; APosition++) {
    LayoutViewRecordElements[APosition] = GetElementByName(G, LayoutViewRecordElementNameMap[APosition]);
    // As with the group box, the centre position passes false because it has no caption name of
    // its own. The tail size and text padding below are taken from this element, so they must
    // follow it.
    LayoutViewRecordCaptionElements[APosition] =
        GetElementByName(G, LayoutViewRecordElementCaptionNameMap[APosition], APosition != gxgpCenter);
    LayoutViewRecordCaptionTailSizes[APosition] =
        GetIntegerPropertyByName(LayoutViewRecordCaptionElements[APosition], u"TailSize");
    LayoutViewRecordCaptionTextPadding[APosition] =
        GetIntegerPropertyByName(LayoutViewRecordCaptionElements[APosition], u"TextPadding");
  }
}

// Binds the colours that belong to no single element family. It reads from PageControlHeader, so
// it relies on the page control step having run before it for the same skin.
void TkxSkinInfo::InitializeColors() {
  BarDisabledTextColor = GetColorByName(GroupBars, u"DisabledTextColor");
  // Slot 1 is the text colour of the active tab and slot 0 that of the others.
  DockControlTabTextColor[0] = GetColorByName(GroupDocking, u"TabHeaderTextColor");
  DockControlTabTextColor[1] = GetColorByName(GroupDocking, u"TabHeaderTextColorActive");
  SchedulerNavigatorColor = GetColorByName(GroupScheduler, u"NavigatorColor");
  // These four come from the tab header element rather than from the tabs group. With a header
  // left from an earlier binding they would be the old skin's colours.
  TabTextColor = GetColorByName(PageControlHeader, u"TextColor");
  TabTextColorActive = GetColorByName(PageControlHeader, u"TextColorSelected");
  TabTextColorDisabled = GetColorByName(PageControlHeader, u"TextColorDisabled");
  TabTextColorHot = GetColorByName(PageControlHeader, u"TextColorHot");
  HyperLinkTextColor = GetColorByName(GroupEditors, u"HyperLinkTextColor");
  // Text and background colours are filled in one pass, with the edit state as index, up to and
  // including esckReadOnly. Both name maps must follow the order of those states.
  for (Integer AKind = esckNormal; AKind <= esckReadOnly; AKind++) {
    EditorTextColors[AKind] = GetColorByName(GroupEditors, EditTextColorsMap[AKind]);
    EditorBackgroundColors[AKind] = GetColorByName(GroupEditors, EditBackgroundColorsMap[AKind]);
  }
  // From here on the lookup takes a name without a group or element, so these colours do not
  // depend on the group fields used above.
  ContainerBorderColor = GetColorByName(u"ContainerBorderColor");
  ContainerHighlightBorderColor = GetColorByName(u"ContainerHighlightBorderColor");
  ContentColor = GetColorByName(u"ContentColor");
  ContentEvenColor = GetColorByName(u"ContentEvenColor");
  ContentOddColor = GetColorByName(u"ContentOddColor");
  ContentTextColor = GetColorByName(u"ContentTextColor");
  // Slot 0 is the normal text colour and slot 1 the hot one. The skin names say HiddenBar where
  // the field says HideBar.
  DockControlHideBarTextColor[0] = GetColorByName(u"DockControlHiddenBarTextColor");
  DockControlHideBarTextColor[1] = GetColorByName(u"DockControlHiddenBarTextHotColor");
  HeaderBackgroundColor = GetColorByName(u"HeaderBackgroundColor");
  HeaderBackgroundTextColor = GetColorByName(u"HeaderBackgroundTextColor");
  InactiveColor = GetColorByName(u"InactiveColor");
  InactiveTextColor = GetColorByName(u"InactiveTextColor");
  LayoutControlColor = GetColorByName(u"LayoutControlColor");
  SelectionColor = GetColorByName(u"SelectionColor");
  SelectionTextColor = GetColorByName(u"SelectionTextColor");
  TreeListGridLineColor = GetColorByName(u"TreeListGridLineColor");
  TreeListTreeLineColor = GetColorByName(u"TreeListTreeLineColor");
  SpreadSheetContentColor = GetColorByName(u"SpreadSheetContentColor");
  SpreadSheetContentTextColor = GetColorByName(u"SpreadSheetContentTextColor");
  SpreadSheetFrozenPaneSeparatorColor = GetColorByName(u"SpreadSheetFrozenPaneSeparatorColor");
  SpreadSheetSelectionColor = GetColorByName(u"SpreadSheetSelectionColor");
  SpreadSheetGroupLineColor = GetColorByName(u"SpreadSheetGroupLineColor");
}
