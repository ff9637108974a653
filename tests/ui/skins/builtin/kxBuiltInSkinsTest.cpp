// The built-in skins that the build compiles from resources/skins/kxskins and kx_ui_skins carries: their
// details, colours, groups and elements, their size, and how their elements draw.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SysUtils.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "tests/ui/skins/SkinStreamBytes.h"
#include "tests/ui/skins/builtin/BuiltInSkins.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/kxSkinInfo.h"
#include "ui/skins/kxSkinsCore.h"
#include "ui/skins/kxSkinsCoreStream.h"
#include "ui/skins/kxSkinsPainter.h"

namespace {

using builtinskins::kSkins;
using builtinskins::SkinRow;

// The order does not matter, because each name is looked up on its own. The list holds 22
// different names, and the first test also requires exactly 22 colours in the skin, so finding
// every name proves that the skin has these colours and no others. A colour added to the skins
// needs a line here and a new count there.
const char16_t* const kColorNames[] = {u"ContainerBorderColor",
                                       u"ContainerHighlightBorderColor",
                                       u"ContentColor",
                                       u"ContentEvenColor",
                                       u"ContentOddColor",
                                       u"ContentTextColor",
                                       u"DockControlHiddenBarTextColor",
                                       u"DockControlHiddenBarTextHotColor",
                                       u"HeaderBackgroundColor",
                                       u"HeaderBackgroundTextColor",
                                       u"InactiveColor",
                                       u"InactiveTextColor",
                                       u"LayoutControlColor",
                                       u"SelectionColor",
                                       u"SelectionTextColor",
                                       u"SpreadSheetContentColor",
                                       u"SpreadSheetContentTextColor",
                                       u"SpreadSheetFrozenPaneSeparatorColor",
                                       u"SpreadSheetGroupLineColor",
                                       u"SpreadSheetSelectionColor",
                                       u"TreeListGridLineColor",
                                       u"TreeListTreeLineColor"};

// The elements that the skin painters bind, group by group (from the skin information's binding steps).
const std::map<std::string, std::vector<std::string>> kInventory = {
    {"Bars",
     {"Bar",
      "BarCustomize",
      "BarCustomizeVertical",
      "BarDragGrip",
      "BarDragGripVertical",
      "MDIButtonClose",
      "MDIButtonMinimize",
      "MDIButtonRestore",
      "BarSeparator",
      "BarVertical",
      "BarSeparatorVertical",
      "Dock",
      "FloatBar",
      "ItemSeparator",
      "LinkStatic",
      "LinkSelected",
      "MainMenu",
      "MainMenuCustomize",
      "MainMenuDrag",
      "MainMenuLinkSelected",
      "MainMenuVertical",
      "PopupMenu",
      "PopupMenuCheck",
      "PopupMenuExpandButton",
      "PopupMenuLinkSelected",
      "PopupMenuSeparator",
      "PopupMenuSideStrip",
      "PopupMenuSideStripNonRecent",
      "PopupMenuDropDownButtonLabel",
      "PopupMenuDropDownButtonArrow",
      "StatusBar",
      "ScreenTipWindow",
      "ScreenTipSeparator"}},
    {"Common",
     {"AlertWindow",
      "AlertWindowButton",
      "AlertWindowButtonGlyphs",
      "AlertWindowCaption",
      "AlertWindowNavigationPanel",
      "AlertWindowNavigationPanelButton",
      "BackButton",
      "Button",
      "DropDownButtonLeft",
      "DropDownButtonRight",
      "LoadingBig",
      "GroupPanelNoBorder",
      "GroupButton",
      "GroupButtonExpandGlyph",
      "GroupPanelTop",
      "GroupPanelBottom",
      "GroupPanelLeft",
      "GroupPanelRight",
      "GroupPanel",
      "GroupPanelCaptionTop",
      "GroupPanelCaptionBottom",
      "GroupPanelCaptionLeft",
      "GroupPanelCaptionRight",
      "GaugeBackground",
      "HighlightedItem",
      "Header",
      "HeaderSpecial",
      "SortShape",
      "ScrollButton",
      "SizeGrip",
      "Splitter",
      "SplitterHorz",
      "ScrollThumbVert",
      "ScrollThumbHorz",
      "ScrollContentVert",
      "ScrollContentHorz"}},
    {"Docking",
     {"TabHeaderAutoHideBar", "TabButtonHorz", "TabButtonVert", "TabHeader", "TabHeaderBackground",
      "TabHeaderCloseButton", "TabHeaderLine", "DockWindowButton", "DockWindowButtonGlyphs", "AutoHideBar",
      "AutoHideBarLeft", "AutoHideBarRight", "AutoHideBarBottom", "DockWindowCaption", "DockWindowBorder"}},
    {"Editors",
     {"BreadcrumbEditButton",
      "BreadcrumbEditButtonsAreaSeparator",
      "BreadcrumbEditDropDownButton",
      "BreadcrumbEditNodeButton",
      "BreadcrumbEditNodeSplitButtonLeft",
      "BreadcrumbEditNodeSplitButtonRight",
      "BreadcrumbEditProgressChunk",
      "BreadcrumbEditProgressChunkOverlay",
      "CalendarNavigationButton",
      "Checkbox",
      "ClockFace",
      "ClockGlass",
      "LabelLine",
      "LabelLineVert",
      "ZoomInButton",
      "ZoomOutButton",
      "EditorButton",
      "CloseButton",
      "ComboButtonGlyph",
      "SpinUpGlyph",
      "SpinDownGlyph",
      "SpinLeftGlyph",
      "SpinRightGlyph",
      "SearchButtonGlyph",
      "SliderArrowTop",
      "SliderArrowBottom",
      "SliderArrowLeft",
      "SliderArrowRight",
      "GalleryBackground",
      "GalleryGroup",
      "GalleryItem",
      "GalleryItemGlyphFrame",
      "RatingIndicator",
      "NavigatorButton",
      "Navigator",
      "NavigatorVert",
      "ProgressBorder",
      "ProgressBorderVert",
      "ProgressChunk",
      "ProgressChunkVert",
      "RadioButton",
      "RangeTrackBarThumbLeft",
      "RangeTrackBarThumbRight",
      "RangeTrackBarThumbBoth",
      "TrackBarTrack",
      "TrackBarTrackVert",
      "TrackBarThumb",
      "TrackBarThumbUp",
      "TrackBarThumbBoth",
      "TrackBarThumbVert",
      "TrackBarThumbVertUp",
      "TrackBarThumbVertBoth",
      "ToggleSwitch",
      "ToggleSwitchThumb"}},
    {"Form",
     {"SmallFormButtonClose", "FormButtonClose", "FormButtonHelp", "FormButtonMaximize", "FormButtonMinimize",
      "FormButtonRestore", "FormFrameLeft", "SmallFormCaption", "FormFrameRight", "FormFrameBottom",
      "FormCaption", "FormContent"}},
    {"Grid",
     {"PlusMinus",
      "FooterCell",
      "FooterPanel",
      "GridFixedLine",
      "CardSeparator",
      "GridGroupPanel",
      "GroupRow",
      "GridLine",
      "WinExplorerViewGroup",
      "WinExplorerViewGroupCaptionLine",
      "WinExplorerViewGroupExpandButton",
      "WinExplorerViewRecord",
      "IndicatorImages",
      "FilterButton",
      "FilterButtonActive",
      "SmartFilterButton",
      "GridFilterPanel",
      "LayoutViewItem",
      "LayoutViewRecordExpandButton",
      "LayoutViewRecordTop",
      "LayoutViewRecordBottom",
      "LayoutViewRecordLeft",
      "LayoutViewRecordRight",
      "LayoutViewRecord",
      "LayoutViewRecordCaptionTop",
      "LayoutViewRecordCaptionBottom",
      "LayoutViewRecordCaptionLeft",
      "LayoutViewRecordCaptionRight"}},
    {"MapControl", {"CustomElement", "Callout", "Pushpin", "SelectedRegion", "Shape"}},
    {"NavBar",
     {"AccordionControlBackground", "AccordionControlGroup", "AccordionControlGroupCloseButton",
      "AccordionControlGroupOpenButton", "AccordionControlItem", "AccordionControlRootGroup",
      "AccordionControlRootGroupCloseButton", "AccordionControlRootGroupOpenButton",
      "AccordionControlSearchButton", "Background", "GroupClient", "Item", "GroupHeader", "GroupCloseButton",
      "GroupOpenButton"}},
    {"NavPane",
     {"CollapseButton",
      "CollapsedGroupClient",
      "ExpandButton",
      "PopupBorder",
      "PopupSizeGrip",
      "GroupButton",
      "GroupButtonSelected",
      "Caption",
      "Splitter",
      "ScrollUpButton",
      "ScrollDownButton",
      "OverflowPanel",
      "OverflowPanelItem",
      "OverflowPanelExpandItem",
      "GroupClient",
      "Item",
      "ItemSelected",
      "OfficeNavigationBar",
      "OfficeNavigationBarItem",
      "OfficeNavigationBarSkinningItem"}},
    {"PageControl",
     {"TabHeader", "TabButton", "TabButtonHorz", "TabButtonVert", "TabHeaderButton", "TabHeaderCloseButton",
      "TabPane"}},
    {"PrintingSystem", {"PageBorder", "PreviewBackground"}},
    {"Ribbon",
     {"AppMenuBackground",
      "FormAppButton",
      "FormAppButton2010",
      "AppMenuBackgroundBottom",
      "AppMenuBackgroundTop",
      "AppMenuExtraPanePinButtonGlyph",
      "AppMenuExtraPaneButton",
      "BackstageViewBackground",
      "BackstageViewBackButton",
      "BackstageViewImage",
      "BackstageViewMenuBackground",
      "BackstageViewMenuHeader",
      "BackstageViewMenuButton",
      "BackstageViewMenuSeparator",
      "BackstageViewTabHeader",
      "BackstageViewTabHeaderArrow",
      "TabGroupCollapsed",
      "TabGroupCollapsedBox",
      "FormButtonAutoHideModeShowUI",
      "FormButtonDisplayOptions",
      "FormButtonClose",
      "FormButtonHelp",
      "FormButtonMaximize",
      "FormButtonMinimize",
      "FormButtonRestore",
      "FormCaption",
      "FormCaptionRibbonHidden",
      "FormContent",
      "FormFrameBottom",
      "DialogFrameBottom",
      "FormFrameLeft",
      "DialogFrameLeft",
      "FormFrameRight",
      "DialogFrameRight",
      "MinimizeButtonGlyph",
      "Tab",
      "TabPanel",
      "TabGroupButton",
      "TabSeparatorLine",
      "TabGroup",
      "TabGroupCaption",
      "TabGroupItemsSeparator",
      "DropDownGalleryBackground",
      "InRibbonGalleryButtonDown",
      "InRibbonGalleryButtonDropDown",
      "InRibbonGalleryButtonUp",
      "DropDownGalleryGroupHeader",
      "InRibbonGalleryPane",
      "DropDownGallerySizePanel",
      "DropDownGallerySizeGrip",
      "TabBackground",
      "TabBackgroundOnGlass",
      "Button",
      "SplitButtonLeft",
      "SplitButtonRight",
      "KeyTip",
      "LargeButton",
      "LargeSplitButtonTop",
      "LargeSplitButtonBottom",
      "ButtonArrow",
      "ButtonGroup",
      "StatusBarBackground",
      "StatusBarButton",
      "StatusBarSeparator",
      "QATInRibbonBackground",
      "QATAboveBackground",
      "QATBelowBackground",
      "QATButtonGlyph",
      "QATOverflow",
      "QATCustomizeButton",
      "ButtonGroupButton",
      "ButtonGroupSeparator",
      "ButtonGroupSplitButtonLeft",
      "ButtonGroupSplitButtonRight",
      "TabGroupLeftScrollButton",
      "TabGroupRightScrollButton",
      "ContextualTabLabel",
      "ContextualTabLabelOnGlass",
      "ContextualTabSeparator",
      "ContextualTabHeader",
      "ContextualTabPanel"}},
    {"RichEdit",
     {"CornerPanel", "RulerBackgroundHorz", "RulerBackgroundVert", "RulerColumnResizer", "RulerIndent",
      "RulerIndentBottom", "RulerLargeTick", "RulerRightMargin", "RulerSection", "RulerSmallTick", "RulerTab",
      "RulerTabTypeBackground"}},
    {"Scheduler",
     {"TimeGridHeader",
      "TimeGridHeaderSelected",
      "DefaultTimeLine",
      "Ruler",
      "MoreButton",
      "AppointmentRightBorder",
      "Appointment",
      "AllDayArea",
      "AllDayAreaSelected",
      "CurrentTimeIndicator",
      "AppointmentBottomShadow",
      "AppointmentRightShadow",
      "AppointmentMask",
      "Group",
      "Milestone",
      "NavButtonPrev",
      "NavButtonNext",
      "NavButtonPrevArrow",
      "NavButtonNextArrow",
      "TimeGridCurrentTimeIndicator"}},
    {"TileControl",
     {"ActionBar", "Background", "Item", "ItemCheck", "GroupCaption", "VirtualGroup", "Title", "TabHeader"}},
    {"VerticalGrid", {"Category", "GridLine", "BandBorder", "RowHeader"}},
};

// Gives the raw stream of a skin as it lies in the program's resources, before any parsing. The
// result is a reference into a cache that lives until the program ends. Inserting into a std::map
// does not move the entries it already has, so a caller may keep the reference while other skins
// are read.
const std::vector<std::uint8_t>& ResourceBytes(const char16_t* AName) {
  static std::map<std::u16string, std::vector<std::uint8_t>> Cache;
  auto It = Cache.find(AName);
  // The lookup comes before the emplace because the arguments of emplace are evaluated even when
  // the key is already there, which would read the resource again each time. If that read throws,
  // nothing is stored and the next call tries again.
  if (It == Cache.end())
    It = Cache.emplace(AName, skintest::ResourceBytes(String(AName), kxSkinResourceType)).first;
  return It->second;
}

// Each call constructs a new skin from the resource named, so what one test does to its skin
// object does not carry over to the object another test gets. The caller owns the result. A test
// that passes the skin on to a TkxSkinInfo must release() it first.
TOwned<TkxSkin> LoadSkin(const char16_t* AResource) {
  // Called before every load, not once for the whole program, so that each test also works when it
  // is run alone or in another order. It therefore has to put up with being called again.
  kxSkinsCoreInitialize();
  TOwned<TkxSkin> Skin = MakeOwned<TkxSkin>(String(AResource), true, HInstance);
  return Skin;
}

// The names in the skins are UTF-16, while kInventory's keys and the test messages are narrow
// strings. A char16_t pointer sent straight to a message would not come out as readable text, so
// names pass through here first.
std::string Utf8(const String& S) {
  return StringToUTF8(S);
}

} // namespace

// Checks each skin twice: the first bytes of its raw stream, then the object loaded from it. The
// expected values come from the skin's row in kSkins, from kColorNames and from kInventory. An
// EXPECT that fails lets the loop go on, but an ASSERT that fails ends the whole test, so the
// skins after that one are not looked at.
TEST(BuiltInSkins, EverySkinCarriesItsDetailsColoursGroupsAndElements) {
  // The header of a stream written at version 1.1 (worked out from the format's layout).
  const std::vector<std::uint8_t> kHeader = {0,    0,    0,    0,    0x6B, 0x78, 0x53, 0x6B, 0x69,
                                             0x6E, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xF1, 0x3F};
  // The sum checks the table itself before any skin is held against it. Elements are counted per
  // group, since the same name may occur in several: "Splitter" is in both Common and NavPane and
  // counts twice. A slip in the table then shows once, here, and not as a failure of every skin.
  std::size_t Inventory = 0;
  for (const auto& [Group, Elements] : kInventory)
    Inventory += Elements.size();
  ASSERT_EQ(352u, Inventory);
  for (const SkinRow& Row : kSkins) {
    SCOPED_TRACE(Utf8(Row.Resource));
    const std::vector<std::uint8_t>& Bytes = ResourceBytes(Row.Resource);
    // This has to be an ASSERT: std::equal below is given no end for the second range and would
    // read 18 bytes from a shorter stream, running past its end.
    ASSERT_GE(Bytes.size(), kHeader.size());
    EXPECT_TRUE(std::equal(kHeader.begin(), kHeader.end(), Bytes.begin()));

    TOwned<TkxSkin> Skin = LoadSkin(Row.Resource);
    EXPECT_EQ(String(Row.Name), Skin->GetName());
    EXPECT_EQ(String(Row.DisplayName), Skin->Details()->DisplayName());
    EXPECT_EQ(String(Row.Group), Skin->Details()->GroupName());

    // The lookups that follow only prove that the expected colours are there. The count is what
    // rules out an extra one: a skin with a 23rd colour would pass every lookup.
    ASSERT_EQ(22, Skin->ColorCount());
    for (const char16_t* C : kColorNames)
      EXPECT_NE(nullptr, Skin->GetColorByName(C)) << Utf8(C);

    // kInventory has 16 keys as well. The count together with the find below means that a skin can
    // neither leave out a group without another taking its place nor bring one whose name the
    // table does not know.
    ASSERT_EQ(16, Skin->GroupCount());
    std::size_t Count = 0;
    for (Integer G = 0; G < Skin->GroupCount(); ++G) {
      TkxSkinControlGroup* Group = Skin->Group(G);
      auto It = kInventory.find(Utf8(Group->Name()));
      // The iterator is dereferenced a few lines further down, so an unknown group has to stop the
      // test here.
      ASSERT_NE(kInventory.end(), It) << Utf8(Group->Name());
      // Both sides are compared as sets, so the order in which a stream stores its elements is
      // free. A missing element and an unexpected one both make the sets differ.
      std::set<std::string> Have;
      for (Integer E = 0; E < Group->Count(); ++E)
        Have.insert(Utf8(Group->Element(E)->Name()));
      EXPECT_EQ(std::set<std::string>(It->second.begin(), It->second.end()), Have) << It->first;
      Count += static_cast<std::size_t>(Group->Count());
    }
    // The sets drop repeated names, so a group that held one element twice would still compare
    // equal above. Count adds up the real number of elements, and such a skin would come to 353
    // here.
    EXPECT_EQ(352u, Count);
  }
}

// The test before this one relies on kInventory, which is kept by hand. This one lets TkxSkinInfo
// do its own binding and then looks for what it had to add, so an element that the binding asks
// for shows up here even if nobody entered it in the table.
TEST(BuiltInSkins, EverySkinBindsWithoutABlankGroupOrElement) {
  // The skin information adds a blank group or a red-cross element, marked unassigned, for every one it
  // binds and the skin lacks.
  for (const SkinRow& Row : kSkins) {
    SCOPED_TRACE(Utf8(Row.Resource));
    // release() hands over the bare pointer. Without it the temporary owner would free the skin at
    // the end of this statement and leave Info with a dangling pointer. Skin below is only
    // borrowed from Info and must not be used after it.
    TOwned<TkxSkinInfo> Info = MakeOwned<TkxSkinInfo>(LoadSkin(Row.Resource).release());
    TkxSkin* Skin = Info->Skin();
    // The skins have 16 groups before binding, so a blank group added by the binding would already
    // make this count 17. The loop below then looks for the mark on each group and each element.
    ASSERT_EQ(16, Skin->GroupCount());
    for (Integer G = 0; G < Skin->GroupCount(); ++G) {
      TkxSkinControlGroup* Group = Skin->Group(G);
      EXPECT_FALSE(Group->State().Contains(sosUnassigned)) << Utf8(Group->Name());
      for (Integer E = 0; E < Group->Count(); ++E)
        EXPECT_FALSE(Group->Element(E)->State().Contains(sosUnassigned))
            << Utf8(Group->Name()) << "/" << Utf8(Group->Element(E)->Name());
    }
  }
}

// A state that a picture lacks draws as its first state: a checked rating indicator, a switched-on toggle
// switch or a checked gallery item would look unchecked. So every state the skin painter's maps ask for is in
// the picture, and the clock face has the colour the hands are drawn in.
TEST(BuiltInSkins, EveryPictureHasTheStatesThePainterDrawsItIn) {
  namespace maps = kxSkinsPainterMaps;
  // One element whose picture is checked. Glyph tells which of the element's two pictures the
  // states are looked up in: true for Glyph(), false for Image(). States lists what that picture
  // must have at least; further states in it are no failure.
  struct Case {
    const char16_t* Group;
    const char16_t* Element;
    bool Glyph;
    std::vector<TkxSkinElementState> States;
  };
  // The states are read from the painter's own maps where there is one, so changing a map entry
  // changes what is asked of the skins too. The rating indicator takes its whole map, and entries
  // added there are covered at once. The other maps are read at indexes 0 and 1 only, so an entry
  // beyond those has to be added by hand. A state listed twice does no harm, as only its presence
  // is tested.
  const Case kCases[] = {
      {u"Editors", u"RatingIndicator", true,
       std::vector<TkxSkinElementState>(std::begin(maps::RatingControlIndicatorStateToSkinState),
                                        std::end(maps::RatingControlIndicatorStateToSkinState))},
      {u"Editors",
       u"ToggleSwitch",
       false,
       {maps::CheckedToSkinElementState[0], maps::CheckedToSkinElementState[1], esDisabled}},
      {u"Editors",
       u"GalleryItem",
       false,
       {maps::CheckedMap[0], maps::CheckedMap[1], maps::HoverMap[0], maps::HoverMap[1], esPressed,
        esDisabled}},
  };
  for (const SkinRow& Row : kSkins) {
    SCOPED_TRACE(Utf8(Row.Resource));
    TOwned<TkxSkin> Skin = LoadSkin(Row.Resource);
    for (const Case& K : kCases) {
      TkxSkinControlGroup* Group = Skin->GetGroupByName(K.Group);
      ASSERT_NE(nullptr, Group);
      TkxSkinElement* E = Group->GetElementByName(K.Element);
      ASSERT_NE(nullptr, E) << Utf8(K.Element);
      // The rating indicator is checked through its glyph, the toggle switch and the gallery item
      // through their image. Looking in the wrong one of the two would test a picture that has
      // nothing to do with the states in question.
      TkxSkinImage* Picture = K.Glyph ? E->Glyph() : E->Image();
      for (const TkxSkinElementState S : K.States)
        EXPECT_TRUE(Picture->States().Contains(S)) << Utf8(K.Element) << " state " << S;
    }
    // The group is used here without a null check of its own: every case above is in "Editors" and
    // has already asserted that the group exists. If the cases move to other groups, this line
    // needs its own check.
    TkxSkinElement* Face = Skin->GetGroupByName(u"Editors")->GetElementByName(u"ClockFace");
    ASSERT_NE(nullptr, Face);
    // Asks only that the colour is a valid one, not which one it is, so each skin may choose its
    // own.
    EXPECT_TRUE(gxColorIsValid(Face->TextColor()));
  }
}

// Loading and then saving must give the same bytes, so the writer has to keep every value, the
// order of the parts and the version the resource was written in. The vectors also compare their
// lengths, so bytes missing or left over at the end fail as well.
TEST(BuiltInSkins, LoadingAndSavingASkinGivesItsStreamBack) {
  for (const SkinRow& Row : kSkins) {
    SCOPED_TRACE(Utf8(Row.Resource));
    TOwned<TkxSkin> Skin = LoadSkin(Row.Resource);
    EXPECT_TRUE(ResourceBytes(Row.Resource) == skintest::SavedBytes(Skin.get()));
  }
}

// The two limits work separately. At the full 163,840 bytes each, 51 skins take 8,355,840 bytes
// and fit in the 8,388,608 allowed together, while 52 would take 8,519,680 and fail although each
// one is within its own limit. A size exactly at a limit passes.
TEST(BuiltInSkins, StreamsStayWithinTheirSizeBudget) {
  // Every program that links the skins carries them all: 160 KiB a skin, 8 MiB together.
  std::size_t Total = 0;
  for (const SkinRow& Row : kSkins) {
    const std::size_t Size = ResourceBytes(Row.Resource).size();
    EXPECT_LE(Size, 160u * 1024) << Utf8(Row.Resource);
    Total += Size;
  }
  // The total includes skins that were over their own limit, since the EXPECT in the loop does not
  // stop the sum.
  EXPECT_LE(Total, 8u * 1024 * 1024);
}

TEST(BuiltInSkins, FoggyBindsThePageControlOfTheClient) {
  // What the client's page control reads from Foggy: its elements, indents and tab colours, and the
  // content and border colours. Colours are 0x00BBGGRR, from the palette of Foggy.kxskin; the selected
  // tab's is mix(accent #5A7DA3, text #262E38, 35%) = #48617E, worked by hand.
  TOwned<TkxSkinInfo> Info = MakeOwned<TkxSkinInfo>(LoadSkin(u"Foggy").release());
  TkxSkinControlGroup* Tabs = Info->Skin()->GetGroupByName(u"PageControl");
  ASSERT_NE(nullptr, Tabs);
  // Compares pointers: the group that Info bound must be the very object that the skin finds by
  // name.
  EXPECT_EQ(Tabs, Info->GroupTabs);
  // Pairs each field that Info filled in with the name of the element it should point to. The
  // pointers are copied when the array is built, so Info has to be complete by then, and it must
  // outlive the array.
  const struct {
    TkxSkinElement* Field;
    const char16_t* Name;
  } kElements[] = {{Info->PageControlHeader, u"TabHeader"},
                   {Info->PageControlButton, u"TabButton"},
                   {Info->PageControlButtonHorz, u"TabButtonHorz"},
                   {Info->PageControlButtonVert, u"TabButtonVert"},
                   {Info->PageControlHeaderButton, u"TabHeaderButton"},
                   {Info->PageControlCloseButton, u"TabHeaderCloseButton"},
                   {Info->PageControlPane, u"TabPane"}};
  for (const auto& E : kElements) {
    ASSERT_NE(nullptr, E.Field) << Utf8(E.Name);
    EXPECT_EQ(Tabs->GetElementByName(E.Name), E.Field) << Utf8(E.Name);
    EXPECT_FALSE(E.Field->State().Contains(sosUnassigned)) << Utf8(E.Name);
  }
  // Row indent far and near, selected header down, sideways and up, header down, header down at the
  // bottom or right, selected header down at the bottom or right.
  const Integer kIndents[8] = {0, 2, 1, 2, 2, 0, 0, 1};
  // The index goes into the message because it is the only link to the list above: a failure at 2,
  // for example, is about the selected header's downward indent, where 1 is expected.
  for (Integer I = 0; I < 8; ++I)
    EXPECT_EQ(kIndents[I], Info->PageControlIndents[I]) << I;
  // The selected tab's value, channel by channel: red 90 to 38 at 35% gives 71.8, so 72 (0x48);
  // green 125 to 46 gives 97.35, so 97 (0x61); blue 163 to 56 gives 125.55, so 126 (0x7E). With
  // blue in the high byte that is 0x7E6148. The plain and the hot tab text are both the palette's
  // text colour, #262E38, written as 0x382E26.
  const struct {
    const char* Field;
    TkxSkinColor* Color;
    TColor Value;
  } kColors[] = {{"TabTextColor", Info->TabTextColor, 0x382E26},
                 {"TabTextColorActive", Info->TabTextColorActive, 0x7E6148},
                 {"TabTextColorDisabled", Info->TabTextColorDisabled, 0xACA198},
                 {"TabTextColorHot", Info->TabTextColorHot, 0x382E26},
                 {"ContentColor", Info->ContentColor, 0xFDFCFB},
                 {"ContainerBorderColor", Info->ContainerBorderColor, 0x9C8B7D}};
  for (const auto& C : kColors) {
    // Stops before the null pointer would be dereferenced. Field serves only to name the colour in
    // the message.
    ASSERT_NE(nullptr, C.Color) << C.Field;
    EXPECT_EQ(C.Value, C.Color->Value()) << C.Field;
  }
  // The selected tab's text colour belongs to the header element, as its property
  // TextColorSelected, and Info must point to that same property object. A separate colour with an
  // equal value would pass the table above but fail here.
  EXPECT_EQ(Info->PageControlHeader->GetPropertyByName(u"TextColorSelected"), Info->TabTextColorActive);
}
