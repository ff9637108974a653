// The navigation bar's texts: its resource strings, registered under "KavrinNavBar" (while the
// program runs) so that a translation can replace them.
#pragma once

#include "platform/runtime/ResStrings.h"

// Without extern, each file including this header would try to define a const of its own; the one
// definition of each string is in kxNavBarConsts.cpp.
extern const TResStringRec skxNavigationPaneOverflowPanelCustomizeHint;
extern const TResStringRec skxNavigationPaneMinimizeNavPaneSignHint;
extern const TResStringRec skxNavigationPaneExpandNavPaneSignHint;
extern const TResStringRec skxNavigationPaneCollapseBarHint;
extern const TResStringRec skxNavigationPaneCollapseBar;
extern const TResStringRec skxInvalideGroupControl;
// Format with two string arguments, the item first and the group second.
extern const TResStringRec skxInvalidLink;
// Format with one integer argument, the ID, as is the next one.
extern const TResStringRec skxCannotFindView;
extern const TResStringRec skxViewAlreadyExists;
extern const TResStringRec skxNavBarOffice11ShowMoreButtons;
extern const TResStringRec skxNavBarOffice11ShowFewerButtons;
extern const TResStringRec skxNavBarOffice11AddRemoveButtons;
extern const TResStringRec skxNavBarCustomizationCaption;
extern const TResStringRec skxNavBarNewGroupCaption;
extern const TResStringRec skxNavBarNewGroupsCaption;
extern const TResStringRec skxNavBarNewItemsCaption;
extern const TResStringRec skxNavBarAddGroup;
extern const TResStringRec skxNavBarDelete;
extern const TResStringRec skxNavBarExpandAll;
extern const TResStringRec skxNavBarCollapseAll;
extern const TResStringRec skxNavBarAddChildGroup;
extern const TResStringRec skxNavBarAddItem;
extern const TResStringRec skxNavBarAddSeparator;
extern const TResStringRec skxNavBarMoveUp;
extern const TResStringRec skxNavBarMoveDown;
extern const TResStringRec skxNavBarClose;
extern const TResStringRec skxNavBarRename;
// Format with one string argument, placed before the dash.
extern const TResStringRec skxNavBarItemsDesignerCaption;
extern const TResStringRec skxOfficeNavigationBarNavigationOptionsMenuItem;
extern const TResStringRec skxOfficeNavigationBarCustomizationDlgCaption;
extern const TResStringRec skxOfficeNavigationBarMaxVisibleItems;
extern const TResStringRec skxOfficeNavigationBarCompactNavigation;
extern const TResStringRec skxOfficeNavigationBarDisplayInThisOrder;
extern const TResStringRec skxOfficeNavigationBarReset;
extern const TResStringRec skxOfficeNavigationBarOk;
extern const TResStringRec skxOfficeNavigationBarCancel;

// The product name of the string set.
extern const char16_t* const kxNavBarConstsProductName;

// A string of the set with its name.
struct TkxNavBarResourceStringEntry {
  // The key under which the string is added to the product; it repeats the variable's name as
  // text.
  const char16_t* Name;
  // Points at the string's constant, which has static lifetime, so an entry owns nothing and needs
  // no release.
  PResStringRec Value;
};
// The extent is part of the type, so including files can use a range-based for or sizeof on the
// table. It has to change together with the definition, or the two declarations conflict and
// compilation stops.
extern const TkxNavBarResourceStringEntry kxNavBarResourceStrings[36];
