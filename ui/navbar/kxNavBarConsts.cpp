/*
 * Supplies the navigation bar's hint, menu, dialog and error texts and announces them to the
 * resource string registry. Every text is a constant of its own, and a table pairs its name with
 * its address. While static objects are being constructed, the registration object at the end
 * passes on the product name and a callback; the callback walks the table and adds each pair to
 * the product it is given. A new text therefore needs a definition, a declaration in the header
 * and a table row; one left out of the table still compiles but is not added to the product.
 */
#include "ui/navbar/kxNavBarConsts.h"

#include "ui/foundation/kxCore.h"

// A const object at namespace scope is private to its source file unless an extern declaration
// came first. The header supplies those declarations, so it has to stay included here, or other
// files that use the strings would fail to link.
const TResStringRec skxNavigationPaneOverflowPanelCustomizeHint{u"Configure buttons"};
const TResStringRec skxNavigationPaneMinimizeNavPaneSignHint{u"Minimize Navigation Pane"};
const TResStringRec skxNavigationPaneExpandNavPaneSignHint{u"Expand Navigation Pane"};
const TResStringRec skxNavigationPaneCollapseBarHint{u"Click to expand Navigation Pane"};
const TResStringRec skxNavigationPaneCollapseBar{u"Navigation Pane"};
const TResStringRec skxInvalideGroupControl{u"Invalid the TkxNavBarGroupControl parent or group."};
// Arguments go in by position, first the item and then the group, so a replacement text has to
// keep both %s in that order. The compiler joins the two literals, and the blank at the end of the
// first keeps "because" and "they" apart.
const TResStringRec skxInvalidLink{u"You cannot create a link to the '%s' item within the '%s' group because "
                                   u"they belong to different NavBar controls"};
const TResStringRec skxCannotFindView{u"Cannot find view with ID = %d."};
const TResStringRec skxViewAlreadyExists{u"ID of view = %d is already exists."};
// An ampersand marks the letter after it as the access key: M here, F and A in the next two, so
// the three do not compete when they stand in one menu.
const TResStringRec skxNavBarOffice11ShowMoreButtons{u"Show &More Buttons"};
const TResStringRec skxNavBarOffice11ShowFewerButtons{u"Show &Fewer Buttons"};
const TResStringRec skxNavBarOffice11AddRemoveButtons{u"&Add or Remove Buttons"};
const TResStringRec skxNavBarCustomizationCaption{u"Customization"};
const TResStringRec skxNavBarNewGroupCaption{u"New Group"};
const TResStringRec skxNavBarNewGroupsCaption{u"Groups and links:"};
const TResStringRec skxNavBarNewItemsCaption{u"Items:"};
const TResStringRec skxNavBarAddGroup{u"Add Group"};
const TResStringRec skxNavBarDelete{u"Delete"};
const TResStringRec skxNavBarExpandAll{u"Expand All"};
const TResStringRec skxNavBarCollapseAll{u"Collapse All"};
const TResStringRec skxNavBarAddChildGroup{u"Add Child Group"};
const TResStringRec skxNavBarAddItem{u"Add Item"};
const TResStringRec skxNavBarAddSeparator{u"Add Separator"};
const TResStringRec skxNavBarMoveUp{u"Move &Up"};
const TResStringRec skxNavBarMoveDown{u"Move &Down"};
const TResStringRec skxNavBarClose{u"&Close"};
const TResStringRec skxNavBarRename{u"Rename"};
const TResStringRec skxNavBarItemsDesignerCaption{u"%s - Items Designer"};
// The access key may sit inside a word: here it is the v.
const TResStringRec skxOfficeNavigationBarNavigationOptionsMenuItem{u"Na&vigation Options..."};
const TResStringRec skxOfficeNavigationBarCustomizationDlgCaption{u"Navigation Options"};
const TResStringRec skxOfficeNavigationBarMaxVisibleItems{u"Maximum number of visible items:"};
const TResStringRec skxOfficeNavigationBarCompactNavigation{u"&Compact Navigation"};
const TResStringRec skxOfficeNavigationBarDisplayInThisOrder{u"Display in this order"};
const TResStringRec skxOfficeNavigationBarReset{u"&Reset"};
const TResStringRec skxOfficeNavigationBarOk{u"OK"};
const TResStringRec skxOfficeNavigationBarCancel{u"Cancel"};

const char16_t* const kxNavBarConstsProductName = u"KavrinNavBar";

// Rows hold addresses, not copies of the texts. The names are typed by hand and nothing checks
// them against the variable beside them. With the extent fixed at 36, a 37th row fails to compile,
// whereas a missing row would leave a null Name and Value at the end for the loop below to pass
// on.
const TkxNavBarResourceStringEntry kxNavBarResourceStrings[36] = {
    {u"skxNavigationPaneOverflowPanelCustomizeHint", &skxNavigationPaneOverflowPanelCustomizeHint},
    {u"skxNavigationPaneMinimizeNavPaneSignHint", &skxNavigationPaneMinimizeNavPaneSignHint},
    {u"skxNavigationPaneExpandNavPaneSignHint", &skxNavigationPaneExpandNavPaneSignHint},
    {u"skxNavigationPaneCollapseBarHint", &skxNavigationPaneCollapseBarHint},
    {u"skxNavigationPaneCollapseBar", &skxNavigationPaneCollapseBar},
    {u"skxInvalideGroupControl", &skxInvalideGroupControl},
    {u"skxInvalidLink", &skxInvalidLink},
    {u"skxCannotFindView", &skxCannotFindView},
    {u"skxViewAlreadyExists", &skxViewAlreadyExists},
    {u"skxNavBarOffice11ShowMoreButtons", &skxNavBarOffice11ShowMoreButtons},
    {u"skxNavBarOffice11ShowFewerButtons", &skxNavBarOffice11ShowFewerButtons},
    {u"skxNavBarOffice11AddRemoveButtons", &skxNavBarOffice11AddRemoveButtons},
    {u"skxNavBarCustomizationCaption", &skxNavBarCustomizationCaption},
    {u"skxNavBarNewGroupCaption", &skxNavBarNewGroupCaption},
    {u"skxNavBarNewGroupsCaption", &skxNavBarNewGroupsCaption},
    {u"skxNavBarNewItemsCaption", &skxNavBarNewItemsCaption},
    {u"skxNavBarAddGroup", &skxNavBarAddGroup},
    {u"skxNavBarDelete", &skxNavBarDelete},
    {u"skxNavBarExpandAll", &skxNavBarExpandAll},
    {u"skxNavBarCollapseAll", &skxNavBarCollapseAll},
    {u"skxNavBarAddChildGroup", &skxNavBarAddChildGroup},
    {u"skxNavBarAddItem", &skxNavBarAddItem},
    {u"skxNavBarAddSeparator", &skxNavBarAddSeparator},
    {u"skxNavBarMoveUp", &skxNavBarMoveUp},
    {u"skxNavBarMoveDown", &skxNavBarMoveDown},
    {u"skxNavBarClose", &skxNavBarClose},
    {u"skxNavBarRename", &skxNavBarRename},
    {u"skxNavBarItemsDesignerCaption", &skxNavBarItemsDesignerCaption},
    {u"skxOfficeNavigationBarNavigationOptionsMenuItem", &skxOfficeNavigationBarNavigationOptionsMenuItem},
    {u"skxOfficeNavigationBarCustomizationDlgCaption", &skxOfficeNavigationBarCustomizationDlgCaption},
    {u"skxOfficeNavigationBarMaxVisibleItems", &skxOfficeNavigationBarMaxVisibleItems},
    {u"skxOfficeNavigationBarCompactNavigation", &skxOfficeNavigationBarCompactNavigation},
    {u"skxOfficeNavigationBarDisplayInThisOrder", &skxOfficeNavigationBarDisplayInThisOrder},
    {u"skxOfficeNavigationBarReset", &skxOfficeNavigationBarReset},
    {u"skxOfficeNavigationBarOk", &skxOfficeNavigationBarOk},
    {u"skxOfficeNavigationBarCancel", &skxOfficeNavigationBarCancel},
};

namespace {

void AddResourceStringNames(TkxProductResourceStrings* AProduct) {
  for (const TkxNavBarResourceStringEntry& E : kxNavBarResourceStrings)
    AProduct->Add(E.Name, E.Value);
}

// Must stay below the strings and the table: objects of one source file are initialized in the
// order of their definitions, so all that the callback reads exists by the time this constructor
// runs.
const TkxResourceStringsRegistration Registration(kxNavBarConstsProductName, &AddResourceStringNames);

} // namespace
