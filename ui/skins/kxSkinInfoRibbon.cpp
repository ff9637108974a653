// The skin info's ribbon bindings: the elements of the group "Ribbon", then
// their properties and colours.
#include "ui/skins/kxSkinInfo.h"

namespace {

// Reads an element's text colour and gives clDefault for a null pointer, so the colour pass below
// can run even when one of the elements it uses was left null.
TColor TextColorOf(TkxSkinElement* AElement) {
  return AElement ? AElement->TextColor() : clDefault;
}

} // namespace

// Binds the skin's ribbon parts to members, then calls the two passes that read further values.
// Elements come first because the later steps take properties and colours from the members filled
// here, not from fresh look-ups. The string is what has to match the skin; the member name may
// differ from it a lot, as with RibbonSmallButton, which is bound to "Button", or
// RibbonHeaderBackground, which is bound to "TabBackground".
void TkxSkinInfo::InitializeRibbonElements() {
  TkxSkinControlGroup* G = GroupRibbon;
  RadialMenuBackgroundColor = GetColorByName(G, u"RadialMenuBackgroundColor");
  RadialMenuBaseColor = GetColorByName(G, u"RadialMenuBaseColor");
  RibbonApplicationBackground = GetElementByName(G, u"AppMenuBackground");
  RibbonApplicationButton = GetElementByName(G, u"FormAppButton");
  RibbonApplicationButton2010 = GetElementByName(G, u"FormAppButton2010");
  RibbonApplicationFooterBackground = GetElementByName(G, u"AppMenuBackgroundBottom");
  RibbonApplicationHeaderBackground = GetElementByName(G, u"AppMenuBackgroundTop");
  // Three look-ups in this method pass false as a third argument: this one,
  // "BackstageViewTabHeaderArrow" and "FormCaptionRibbonHidden". The others use the two-argument
  // form, so keep the flag when moving or copying these lines.
  RibbonExtraPanePinButtonGlyph = GetElementByName(G, u"AppMenuExtraPanePinButtonGlyph", false);
  RibbonExtraPaneButton = GetElementByName(G, u"AppMenuExtraPaneButton");
  RibbonBackstageView = GetElementByName(G, u"BackstageViewBackground");
  RibbonBackstageViewBackButton = GetElementByName(G, u"BackstageViewBackButton");
  RibbonBackstageViewImage = GetElementByName(G, u"BackstageViewImage");
  RibbonBackstageViewMenu = GetElementByName(G, u"BackstageViewMenuBackground");
  RibbonBackstageViewMenuHeader = GetElementByName(G, u"BackstageViewMenuHeader");
  RibbonBackstageViewMenuButton = GetElementByName(G, u"BackstageViewMenuButton");
  RibbonBackstageViewMenuSeparator = GetElementByName(G, u"BackstageViewMenuSeparator");
  RibbonBackstageViewTab = GetElementByName(G, u"BackstageViewTabHeader");
  RibbonBackstageViewTabArrow = GetElementByName(G, u"BackstageViewTabHeaderArrow", false);
  RibbonCollapsedToolBarBackground = GetElementByName(G, u"TabGroupCollapsed");
  RibbonCollapsedToolBarGlyphBackground = GetElementByName(G, u"TabGroupCollapsedBox");
  RibbonFormButtonAutoHideModeShowUI = GetElementByName(G, u"FormButtonAutoHideModeShowUI");
  RibbonFormButtonDisplayOptions = GetElementByName(G, u"FormButtonDisplayOptions");
  RibbonFormButtonClose = GetElementByName(G, u"FormButtonClose");
  RibbonFormButtonHelp = GetElementByName(G, u"FormButtonHelp");
  RibbonFormButtonMaximize = GetElementByName(G, u"FormButtonMaximize");
  RibbonFormButtonMinimize = GetElementByName(G, u"FormButtonMinimize");
  RibbonFormButtonRestore = GetElementByName(G, u"FormButtonRestore");
  RibbonFormCaption = GetElementByName(G, u"FormCaption");
  RibbonFormCaptionRibbonHidden = GetElementByName(G, u"FormCaptionRibbonHidden", false);
  RibbonFormContent = GetElementByName(G, u"FormContent");
  // In the bottom, left and right frame arrays, index 0 holds the form's frame and index 1 the
  // dialog's. The three arrays have to agree, so that one index picks a matching set of sides.
  RibbonFormBottom[0] = GetElementByName(G, u"FormFrameBottom");
  RibbonFormBottom[1] = GetElementByName(G, u"DialogFrameBottom");
  RibbonFormLeft[0] = GetElementByName(G, u"FormFrameLeft");
  RibbonFormLeft[1] = GetElementByName(G, u"DialogFrameLeft");
  RibbonFormRight[0] = GetElementByName(G, u"FormFrameRight");
  RibbonFormRight[1] = GetElementByName(G, u"DialogFrameRight");
  // A boolean property of the group itself, not of an element, so it does not depend on any
  // binding above.
  RibbonUseRoundedWindowCorners = GetBoolPropertyByName(G, u"UseRoundedWindowCorners");
  RibbonMinimizeButtonGlyph = GetElementByName(G, u"MinimizeButtonGlyph");
  RibbonTab = GetElementByName(G, u"Tab");
  RibbonTabPanel = GetElementByName(G, u"TabPanel");
  // Read from the tab panel element rather than from the group, so it has to follow the line that
  // binds RibbonTabPanel.
  RibbonTabPanelBottomIndent = GetIntegerPropertyByName(RibbonTabPanel, u"BottomIndent");
  RibbonTabPanelGroupButton = GetElementByName(G, u"TabGroupButton");
  RibbonTabSeparatorLine = GetElementByName(G, u"TabSeparatorLine");
  RibbonTabGroup = GetElementByName(G, u"TabGroup");
  RibbonTabGroupHeader = GetElementByName(G, u"TabGroupCaption");
  RibbonTabGroupItemsSeparator = GetElementByName(G, u"TabGroupItemsSeparator");
  RibbonGalleryBackground = GetElementByName(G, u"DropDownGalleryBackground");
  RibbonGalleryButtonDown = GetElementByName(G, u"InRibbonGalleryButtonDown");
  RibbonGalleryButtonDropDown = GetElementByName(G, u"InRibbonGalleryButtonDropDown");
  RibbonGalleryButtonUp = GetElementByName(G, u"InRibbonGalleryButtonUp");
  RibbonGalleryGroupCaption = GetElementByName(G, u"DropDownGalleryGroupHeader");
  RibbonGalleryPane = GetElementByName(G, u"InRibbonGalleryPane");
  RibbonGallerySizingPanel = GetElementByName(G, u"DropDownGallerySizePanel");
  RibbonGallerySizeGrips = GetElementByName(G, u"DropDownGallerySizeGrip");
  RibbonHeaderBackground = GetElementByName(G, u"TabBackground");
  RibbonHeaderBackgroundOnGlass = GetElementByName(G, u"TabBackgroundOnGlass");
  RibbonSmallButton = GetElementByName(G, u"Button");
  RibbonSplitButtonLeft = GetElementByName(G, u"SplitButtonLeft");
  RibbonSplitButtonRight = GetElementByName(G, u"SplitButtonRight");
  RibbonKeyTip = GetElementByName(G, u"KeyTip");
  RibbonLargeButton = GetElementByName(G, u"LargeButton");
  RibbonLargeSplitButtonTop = GetElementByName(G, u"LargeSplitButtonTop");
  RibbonLargeSplitButtonBottom = GetElementByName(G, u"LargeSplitButtonBottom");
  RibbonButtonArrow = GetElementByName(G, u"ButtonArrow");
  RibbonButtonGroup = GetElementByName(G, u"ButtonGroup");
  RibbonStatusBarBackground = GetElementByName(G, u"StatusBarBackground");
  RibbonStatusBarButton = GetElementByName(G, u"StatusBarButton");
  RibbonStatusBarSeparator = GetElementByName(G, u"StatusBarSeparator");
  // Index 1 is the toolbar inside the ribbon and index 0 the one above it.
  // InitializeRibbonProperties fills its own arrays with the same indices, so swapping these two
  // would also swap the customize button settings. The toolbar below the ribbon has a separate
  // member and takes no part in that loop.
  RibbonQuickToolbar[1] = GetElementByName(G, u"QATInRibbonBackground");
  RibbonQuickToolbar[0] = GetElementByName(G, u"QATAboveBackground");
  RibbonQuickToolbarBelow = GetElementByName(G, u"QATBelowBackground");
  RibbonQuickToolbarButtonGlyph = GetElementByName(G, u"QATButtonGlyph");
  // These two names are easily confused: the DropDown member is bound to the overflow element,
  // while the Glyph member is bound to the customize button. The glyph element proper goes to
  // RibbonQuickToolbarButtonGlyph.
  RibbonQuickToolbarDropDown = GetElementByName(G, u"QATOverflow");
  RibbonQuickToolbarGlyph = GetElementByName(G, u"QATCustomizeButton");
  RibbonButtonGroupButton = GetElementByName(G, u"ButtonGroupButton");
  RibbonButtonGroupSeparator = GetElementByName(G, u"ButtonGroupSeparator");
  RibbonButtonGroupSplitButtonLeft = GetElementByName(G, u"ButtonGroupSplitButtonLeft");
  RibbonButtonGroupSplitButtonRight = GetElementByName(G, u"ButtonGroupSplitButtonRight");
  // Index 1 is the left scroll button and index 0 the right one, the reverse of a left-to-right
  // numbering.
  RibbonGroupScroll[1] = GetElementByName(G, u"TabGroupLeftScrollButton");
  RibbonGroupScroll[0] = GetElementByName(G, u"TabGroupRightScrollButton");
  RibbonContextualTabLabel = GetElementByName(G, u"ContextualTabLabel");
  // The shadow colour is looked up on the label element, not on the group, so the label must be
  // bound first. The on-glass label below follows the same pattern with its own element.
  RibbonContextualTabLabelShadowColor = GetColorByName(RibbonContextualTabLabel, u"TextShadowColor");
  RibbonContextualTabLabelOnGlass = GetElementByName(G, u"ContextualTabLabelOnGlass");
  RibbonContextualTabLabelOnGlassShadowColor =
      GetColorByName(RibbonContextualTabLabelOnGlass, u"TextShadowColor");
  RibbonContextualTabSeparator = GetElementByName(G, u"ContextualTabSeparator");
  RibbonContextualTabHeader = GetElementByName(G, u"ContextualTabHeader");
  RibbonContextualTabPanel = GetElementByName(G, u"ContextualTabPanel");
  // Both calls stay at the end: they read RibbonQuickToolbar, RibbonFormCaption, RibbonTab and
  // other members assigned above, and run earlier they would use whatever those members held
  // before.
  InitializeRibbonProperties();
  InitializeRibbonColors();
}

// Reads the numeric and boolean settings. Those that belong to one part come from its bound
// element, and those that concern the ribbon as a whole come from the group.
void TkxSkinInfo::InitializeRibbonProperties() {
  // Covers both quick toolbar positions, 0 above and 1 in the ribbon, so each can have its own
  // customize button placement and indent.
  for (Integer I = 0; I < 2; I++) {
    RibbonQATCustomizeButtonOutsizeQAT[I] =
        GetBoolPropertyByName(RibbonQuickToolbar[I], u"DisplayCustomizeButtonOutsideQAT");
    RibbonQATIndentBeforeCustomizeButton[I] =
        GetIntegerPropertyByName(RibbonQuickToolbar[I], u"IndentBeforeCustomizeButton");
  }
  RibbonCaptionFontDelta = GetIntegerPropertyByName(RibbonFormCaption, u"FontDelta");
  RibbonSpaceBetweenTabGroups = GetIntegerPropertyByName(GroupRibbon, u"SpaceBetweenTabGroups");
  RibbonTabHeaderDownGrowIndent = GetIntegerPropertyByName(GroupRibbon, u"TabHeaderDownGrow");
  RibbonTabAeroSupport = GetBoolPropertyByName(GroupRibbon, u"TabAeroSupport");
}

// Collects the ribbon's colours from three sources: named colours of the group, named colours of
// bound elements, and the elements' own text colour through TextColorOf.
void TkxSkinInfo::InitializeRibbonColors() {
  TkxSkinControlGroup* G = GroupRibbon;
  RibbonEditorBackground = GetColorByName(G, u"EditorBackground");
  RibbonExtraPaneColor = GetColorByName(G, u"AppMenuExtraPaneColor");
  RibbonExtraPaneHeaderSeparator = GetColorByName(G, u"AppMenuExtraPaneHeaderSeparator");
  // Index 0 is the inactive caption and index 1 the active one, which uses the element's plain
  // text colour.
  RibbonCaptionText[0] = GetColorValueByName(RibbonFormCaption, u"TextColorInactive");
  RibbonCaptionText[1] = TextColorOf(RibbonFormCaption);
  RibbonTabTextHot = GetColorValueByName(RibbonTab, u"TextColorHot");
  // Here index 1 is the selected tab and index 0 the ordinary one; the hot colour has a separate
  // member. The contextual tab header below is laid out the same way.
  RibbonTabText[1] = GetColorValueByName(RibbonTab, u"TextColorSelected");
  RibbonTabText[0] = TextColorOf(RibbonTab);
  RibbonContextualTabHeaderText[1] = GetColorValueByName(RibbonContextualTabHeader, u"TextColorSelected");
  RibbonContextualTabHeaderText[0] = TextColorOf(RibbonContextualTabHeader);
  RibbonContextualTabHeaderTextHot = GetColorValueByName(RibbonContextualTabHeader, u"TextColorHot");
  RibbonDocumentNameTextColor[1] = GetColorValueByName(RibbonFormCaption, u"DocumentNameTextColor");
  // There is no separate inactive colour for the document name: it takes the inactive caption
  // colour, so RibbonCaptionText[0] must already be set.
  RibbonDocumentNameTextColor[0] = RibbonCaptionText[0];
  RibbonStatusBarTextSelected = GetColorValueByName(RibbonStatusBarButton, u"TextColorSelected");
  // Index 0 is the enabled text and index 1 the disabled one, unlike the tab arrays where 1 means
  // selected. The disabled colour comes from the group, not from the button element.
  RibbonButtonText[0] = TextColorOf(RibbonSmallButton);
  RibbonButtonText[1] = GetColorValueByName(G, u"ButtonDisabled");
}
