/*
 * Holds the skin library's names as constant strings: the product name, the element groups, and
 * tables that turn an enumeration value into the name of a colour, element or margin. The tables
 * are indexed directly by the enumeration, so the order of their entries must follow the order of
 * its values. One message is a resource string, and a static object at the end registers it under
 * the product name.
 */
#include "ui/skins/kxSkinsStrs.h"

#include "ui/foundation/kxCore.h"

const TResStringRec skxSkinsInvalidStreamFormat{u"Invalid stream format"};
const char16_t* const kxSkinsStrsProductName = u"Skins Library";

const char16_t* const kxSkinGroupBars = u"Bars";
const char16_t* const kxSkinGroupCommon = u"Common";
const char16_t* const kxSkinGroupDocking = u"Docking";
const char16_t* const kxSkinGroupEditors = u"Editors";
const char16_t* const kxSkinGroupForm = u"Form";
const char16_t* const kxSkinGroupGrid = u"Grid";
const char16_t* const kxSkinGroupMapControl = u"MapControl";
const char16_t* const kxSkinGroupNavBar = u"NavBar";
const char16_t* const kxSkinGroupNavPane = u"NavPane";
const char16_t* const kxSkinGroupPageControl = u"PageControl";
const char16_t* const kxSkinGroupPrintingSystem = u"PrintingSystem";
const char16_t* const kxSkinGroupRibbon = u"Ribbon";
const char16_t* const kxSkinGroupRichEdit = u"RichEdit";
const char16_t* const kxSkinGroupScheduler = u"Scheduler";
const char16_t* const kxSkinGroupTileControl = u"TileControl";
const char16_t* const kxSkinGroupVerticalGrid = u"VerticalGrid";

// The size comes from the last state, so a list left shorter than the enumeration still compiles
// and ends in null pointers. This holds for the other tables sized by an enumeration value too.
const char16_t* const EditBackgroundColorsMap[esckReadOnly + 1] = {
    u"BackgroundColor", u"BackgroundDisabledColor", u"BackgroundInactiveColor", u"BackgroundReadOnlyColor"};
const char16_t* const EditTextColorsMap[esckReadOnly + 1] = {u"TextColor", u"TextDisabledColor",
                                                             u"TextInactiveColor", u"TextReadOnlyColor"};
// Entries 2 and 3 share "EditorButton", so these two button kinds look the same apart from what
// the caller adds.
const char16_t* const EditButtonsMap[gxbkSpinRightBtn + 1] = {
    u"CloseButton", u"ComboButtonGlyph", u"EditorButton",  u"EditorButton",
    u"SpinUpGlyph", u"SpinDownGlyph",    u"SpinLeftGlyph", u"SpinRightGlyph"};
// The second index runs left, top, right, bottom. The first changes only the top: [0][1] is the
// small caption and [1][1] the normal one, while the other sides share their names.
const char16_t* const FormFrameMap[2][4] = {
    {u"FormFrameLeft", u"SmallFormCaption", u"FormFrameRight", u"FormFrameBottom"},
    {u"FormFrameLeft", u"FormCaption", u"FormFrameRight", u"FormFrameBottom"}};
// Focused comes before hot here and in the border table below, so one state index picks the
// matching background and border.
const char16_t* const BreadcrumbEditBackgroundColorsMap[kxbcsDisabled + 1] = {
    u"BreadcrumbEditBackgroundColor", u"BreadcrumbEditBackgroundFocusedColor",
    u"BreadcrumbEditBackgroundHotColor", u"BreadcrumbEditBackgroundDisabledColor"};
const char16_t* const BreadcrumbEditBordersColorsMap[kxbcsDisabled + 1] = {
    u"BreadcrumbEditBorderColor", u"BreadcrumbEditBorderFocusedColor", u"BreadcrumbEditBorderHotColor",
    u"BreadcrumbEditBorderDisabledColor"};
const char16_t* const LayoutViewElementPaddingMap[leItem + 1] = {u"LayoutViewGroupPadding",
                                                                 u"LayoutViewGroupWithoutBordersPadding",
                                                                 u"LayoutViewTabbedGroupPadding",
                                                                 u"LayoutViewRootGroupPadding",
                                                                 u"LayoutViewRootGroupWithoutBordersPadding",
                                                                 u"LayoutViewItemPadding"};
// Keeps the order of the padding table, so one index gives both the padding and the spacing of the
// same layout element.
const char16_t* const LayoutViewElementSpacingMap[leItem + 1] = {u"LayoutViewGroupSpacing",
                                                                 u"LayoutViewGroupWithoutBordersSpacing",
                                                                 u"LayoutViewTabbedGroupSpacing",
                                                                 u"LayoutViewRootGroupSpacing",
                                                                 u"LayoutViewRootGroupWithoutBordersSpacing",
                                                                 u"LayoutViewItemSpacing"};

namespace {

// The five names are shared by the 28 entries of the table below: 3 editing, 4 memory, 12 digit, 4
// arithmetic and 5 scientific. Entry 7, the first digit, follows the 3 editing and 4 memory
// entries.
const char16_t* const kEditing = u"CalcEditEditingOperationTextColor";
const char16_t* const kMemory = u"CalcEditMemoryOperationTextColor";
const char16_t* const kDigit = u"CalcEditDigitTextColor";
const char16_t* const kArithmetic = u"CalcEditArithmeticOperationTextColor";
const char16_t* const kScientific = u"CalcEditScientificOperationTextColor";

} // namespace

// cbBack .. cbClear, cbMC .. cbMP, cbNum0 .. cbNum9 with cbSign and cbDecimal, cbDiv .. cbAdd,
// cbSqrt .. cbNone.
const char16_t* const CalcEditTextColorsMap[cbNone + 1] = {
    kEditing,    kEditing,    kEditing,    kMemory,     kMemory,     kMemory,     kMemory,
    kDigit,      kDigit,      kDigit,      kDigit,      kDigit,      kDigit,      kDigit,
    kDigit,      kDigit,      kDigit,      kDigit,      kDigit,      kArithmetic, kArithmetic,
    kArithmetic, kArithmetic, kScientific, kScientific, kScientific, kScientific, kScientific};

namespace {

// Passes the record's address along with its name, so the registered entry refers to the record
// itself.
void AddResourceStringNames(TkxProductResourceStrings* AProduct) {
  AProduct->Add(u"skxSkinsInvalidStreamFormat", &skxSkinsInvalidStreamFormat);
}

// Constructed during static initialization, before any code has to ask for it. The product name is
// a constant already set by then, whatever the order of the other files.
const TkxResourceStringsRegistration Registration(kxSkinsStrsProductName, &AddResourceStringNames);

} // namespace
