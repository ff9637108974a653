// The skins' vocabulary: the reader's error text, the names of the control groups a skin carries and the
// constant name tables through which the skin info binds the families of elements and colours, one name
// per value of the enumeration that indexes the family.
#pragma once

#include "platform/runtime/ResStrings.h"
#include "ui/skins/gxLookAndFeelPainters.h"

// "Invalid stream format": a skin stream that the reader cannot take.
extern const TResStringRec skxSkinsInvalidStreamFormat;
// The name under which the skins' string set is registered with the resource-string repository.
extern const char16_t* const kxSkinsStrsProductName;

// The control groups of a skin, by name.
extern const char16_t* const kxSkinGroupBars;
extern const char16_t* const kxSkinGroupCommon;
extern const char16_t* const kxSkinGroupDocking;
extern const char16_t* const kxSkinGroupEditors;
extern const char16_t* const kxSkinGroupForm;
extern const char16_t* const kxSkinGroupGrid;
extern const char16_t* const kxSkinGroupMapControl;
extern const char16_t* const kxSkinGroupNavBar;
extern const char16_t* const kxSkinGroupNavPane;
extern const char16_t* const kxSkinGroupPageControl;
extern const char16_t* const kxSkinGroupPrintingSystem;
extern const char16_t* const kxSkinGroupRibbon;
extern const char16_t* const kxSkinGroupRichEdit;
extern const char16_t* const kxSkinGroupScheduler;
extern const char16_t* const kxSkinGroupTileControl;
extern const char16_t* const kxSkinGroupVerticalGrid;

// Editor colours by state: "BackgroundColor" ... and "TextColor" ... of the group "Editors".
extern const char16_t* const EditBackgroundColorsMap[esckReadOnly + 1];
extern const char16_t* const EditTextColorsMap[esckReadOnly + 1];
// The element whose glyph strip draws each kind of editor button.
extern const char16_t* const EditButtonsMap[gxbkSpinRightBtn + 1];
// The form frame's elements: [small caption, normal caption][left, caption, right, bottom].
extern const char16_t* const FormFrameMap[2][4];
// The breadcrumb edit's background and border colours by state.
extern const char16_t* const BreadcrumbEditBackgroundColorsMap[kxbcsDisabled + 1];
extern const char16_t* const BreadcrumbEditBordersColorsMap[kxbcsDisabled + 1];
// The layout view's padding and spacing rectangles by kind of layout element.
extern const char16_t* const LayoutViewElementPaddingMap[leItem + 1];
extern const char16_t* const LayoutViewElementSpacingMap[leItem + 1];
// The text colour of each calculator button kind.
extern const char16_t* const CalcEditTextColorsMap[cbNone + 1];
