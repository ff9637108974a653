// The Office 2003 colour scheme: one process-wide, reference-counted set of named colours, solid brushes
// and three small bitmaps, read from a fixed table under the standard visual styles and derived from the
// system colours otherwise; and the small elements drawn in that look (grip dots, size grip, menu
// arrows, the selected-item frame and the tube gradient).
#pragma once

#include "platform/forms/Graphics.h"

enum TOffice11Scheme { schUnknown, schNormalColor, schHomestead, schMetallic };

// The direction an arrow points to.
enum TgxArrowDirection { adUp, adDown, adLeft, adRight };

// ---------------------------------------------------------------------------------------------------
// Colours (RGB values). The table's 49 colours, in its order:
extern TColor kxOffice11ToolbarsColor1;
extern TColor kxOffice11ToolbarsColor2;
extern TColor kxOffice11DockColor1;
extern TColor kxOffice11DockColor2;
extern TColor kxOffice11BarMarkColors1[3];
extern TColor kxOffice11BarMarkColors2[3];
extern TColor kxOffice11BarBorderColors[2];
extern TColor kxOffice11BarFingerColor1;
extern TColor kxOffice11BarFingerColor2;
extern TColor kxOffice11BarSeparatorColor1;
extern TColor kxOffice11BarSeparatorColor2;
extern TColor kxOffice11BarFloatingBorderColor1;
extern TColor kxOffice11BarFloatingBorderColor2;
extern TColor kxOffice11DropDownBorderColor1;
extern TColor kxOffice11MenuColor;
extern TColor kxOffice11ToolbarSelectedColor;
extern TColor kxOffice11SelectedBorderColor;
extern TColor kxOffice11SelectedColor1;
extern TColor kxOffice11SelectedColor2;
extern TColor kxOffice11SelectedDownColor1;
extern TColor kxOffice11SelectedDownColor2;
extern TColor kxOffice11OwnerControlDownedColor;
extern TColor kxOffice11DownedColor;
extern TColor kxOffice11DownedSelectedColor;
extern TColor kxOffice11DetachableColor;
extern TColor kxOffice11TextEnabledColor;
extern TColor kxOffice11TextDisabledColor;
extern TColor kxOffice11GroupColor;
extern TColor kxOffice11DayNavigatorSelectedColor;
extern TColor kxOffice11OutlookControlColor;
extern TColor kxOffice11OutlookBorderColor;
extern TColor kxOffice11GroupRowTextColor;
extern TColor kxOffice11NavPaneBorder;
extern TColor kxOffice11NavPaneGroupCaptionColor1;
extern TColor kxOffice11NavPaneGroupCaptionColor2;
extern TColor kxOffice11NavPaneGroupCaptionHotColor1;
extern TColor kxOffice11NavPaneGroupCaptionHotColor2;
extern TColor kxOffice11NavPaneGroupCaptionPressedColor1;
extern TColor kxOffice11NavPaneGroupCaptionPressedColor2;
extern TColor kxOffice11NavPaneGroupCaptionPressedHotColor1;
extern TColor kxOffice11NavPaneGroupCaptionPressedHotColor2;
extern TColor kxOffice11NavPaneHeaderColor1;
extern TColor kxOffice11NavPaneHeaderColor2;
extern TColor kxOffice11NavPaneHeaderFontColor;
// and the colours derived from them:
extern TColor kxOffice11BarBorderMarkColors[6];
extern TColor kxOffice11BarMarkArrowColor1;
extern TColor kxOffice11BarMarkArrowColor2;
extern TColor kxOffice11BarFloatingBorderColor3;
extern TColor kxOffice11BarFloatingCaptionColor;
extern TColor kxOffice11BarFloatingCaptionTextColor1;
extern TColor kxOffice11BarFloatingCaptionTextColor2;
extern TColor kxOffice11BarFloatingCaptionTextColor3;
extern TColor kxOffice11MenuDownedColor1;
extern TColor kxOffice11MenuDownedColor2;
extern TColor kxOffice11MenuIndentColor1;
extern TColor kxOffice11MenuIndentColor2;
extern TColor kxOffice11MenuNonRecentIndentColor1;
extern TColor kxOffice11MenuNonRecentIndentColor2;
extern TColor kxOffice11DropDownBorderColor2;
extern TColor kxOffice11DetachableSelectedColor;
extern TColor kxOffice11StaticBorderColor;
extern TColor kxOffice11DateHeaderColor;
extern TColor kxOffice11InPlaceSubItemColor;
extern TColor kxOffice11InPlaceSubItemTextColor;
extern TColor kxOffice11ControlBorderColor;
extern TColor kxOffice11GroupIndentColor;
extern TColor kxOffice11GroupRowSeparatorColor;
extern TColor kxOffice11NavPaneSplitterColor1;
extern TColor kxOffice11NavPaneSplitterColor2;
extern TColor kxOffice11ExpandButtonColor1;
extern TColor kxOffice11ExpandButtonColor2;
// The curve of the tube gradient.
extern Integer GradientPercent;

// ---------------------------------------------------------------------------------------------------
// Brushes and bitmaps: they exist while the set has users. Three brushes are shared by two names each.
extern HBRUSH kxOffice11BarFingerBrush1;
extern HBRUSH kxOffice11BarFingerBrush2;
extern HBRUSH kxOffice11BarSeparatorBrush1;
extern HBRUSH kxOffice11BarSeparatorBrush2;
extern HBRUSH kxOffice11DropDownBorderBrush1;
extern HBRUSH kxOffice11DropDownBorderBrush2; // the menu brush
extern HBRUSH kxOffice11MenuBrush;
extern HBRUSH kxOffice11SelectedBorderBrush;
extern HBRUSH kxOffice11OwnerControlDownedBrush;
extern HBRUSH kxOffice11DownedBrush;
extern HBRUSH kxOffice11DownedSelectedBrush;
extern HBRUSH kxOffice11DetachableBrush;
extern HBRUSH kxOffice11DetachableSelectedBrush; // the toolbar-selected brush
extern HBRUSH kxOffice11ToolbarSelectedBrush;
extern HBRUSH kxOffice11StaticBorderBrush; // the first drop-down border brush
extern HBRUSH kxOffice11InPlaceSubItemBrush;
extern TBitmap* kxOffice11SubMenuExpandBitmap;
extern TBitmap* kxOffice11ExpandButtonBitmap1;
extern TBitmap* kxOffice11ExpandButtonBitmap2;

// The first user builds the set; every call counts.
void CreateOffice11Colors();
// The last release frees the brushes and bitmaps; the colours keep their values.
void ReleaseOffice11Colors();
// Reads the colours again and, while the set has users, makes the brushes and bitmaps anew.
void RefreshOffice11Colors();

TOffice11Scheme GetOffice11Scheme();
bool IsXPStandardScheme();
// Recolours the sub-menu arrow: its grey shades (neither the background at (0, 0) nor black) become a
// run from the second toolbar colour (darkest red) to the first (lightest red).
void PrepareSubMenuExpandBitmap(TBitmap* ABitmap);

// The scheme of the current visual style: its colour name under the standard style (any style from
// version 6 on); schUnknown without visual styles.
TOffice11Scheme kxGetOffice11Scheme();

// ---------------------------------------------------------------------------------------------------
// Drawing
void Office11FillTubeGradientRect(HDC DC, const TRect& R, TColor AColor1, TColor AColor2, bool AHorizontal);
void Office11FrameSelectedRect(HDC DC, const TRect& R);
Integer GetOffice11FingerElementSize();
// A centred run of grip dots; no brushes: the finger brushes.
void Office11DrawFingerElements(HDC DC, const TRect& R, bool AVertical, HBRUSH ABrush1 = nullptr,
                                HBRUSH ABrush2 = nullptr);
// Rows of 3, 2 and 1 grip dots in R's bottom-right corner; clDefault: the finger colours.
void Office11DrawSizeGrip(HDC DC, const TRect& R, TColor AColor1 = clDefault, TColor AColor2 = clDefault);
void Office11DrawItemArrow(HDC DC, const TRect& R, bool ADownArrow, bool AEnabled, bool ASelected,
                           bool AFlat);
void Office11DrawLargeItemArrow(HDC DC, const TRect& R, TgxArrowDirection ADirection, Integer ASize,
                                bool ASelected, bool AEnabled, bool AFlat);
