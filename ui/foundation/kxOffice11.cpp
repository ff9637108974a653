/*
 * Builds the shared set of Office 2003 style colours, brushes and bitmaps and draws a few bar
 * elements with them. InitOffice11Colors asks for the current theme scheme, then either copies a
 * fixed table or mixes the colours from the system ones, and finally fills in the colours that
 * depend on those. CreateOffice11Brushes makes the GDI objects from the finished colours, so it
 * has to run second. A user counter governs the objects: the first CreateOffice11Colors builds
 * them, the last ReleaseOffice11Colors frees them, and RefreshOffice11Colors rebuilds them after a
 * theme or colour change. The drawing routines read these globals directly.
 */
#include "ui/foundation/kxOffice11.h"

#include <algorithm>

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"

// The colours from here to kxOffice11NavPaneHeaderFontColor are the 49 that the scheme table
// supplies; without a known scheme InitClassicColors computes them instead.
TColor kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, kxOffice11DockColor1, kxOffice11DockColor2;
TColor kxOffice11BarMarkColors1[3], kxOffice11BarMarkColors2[3], kxOffice11BarBorderColors[2];
TColor kxOffice11BarFingerColor1, kxOffice11BarFingerColor2, kxOffice11BarSeparatorColor1,
    kxOffice11BarSeparatorColor2, kxOffice11BarFloatingBorderColor1, kxOffice11BarFloatingBorderColor2,
    kxOffice11DropDownBorderColor1, kxOffice11MenuColor, kxOffice11ToolbarSelectedColor,
    kxOffice11SelectedBorderColor, kxOffice11SelectedColor1, kxOffice11SelectedColor2,
    kxOffice11SelectedDownColor1, kxOffice11SelectedDownColor2, kxOffice11OwnerControlDownedColor,
    kxOffice11DownedColor, kxOffice11DownedSelectedColor, kxOffice11DetachableColor,
    kxOffice11TextEnabledColor, kxOffice11TextDisabledColor, kxOffice11GroupColor,
    kxOffice11DayNavigatorSelectedColor, kxOffice11OutlookControlColor, kxOffice11OutlookBorderColor,
    kxOffice11GroupRowTextColor, kxOffice11NavPaneBorder, kxOffice11NavPaneGroupCaptionColor1,
    kxOffice11NavPaneGroupCaptionColor2, kxOffice11NavPaneGroupCaptionHotColor1,
    kxOffice11NavPaneGroupCaptionHotColor2, kxOffice11NavPaneGroupCaptionPressedColor1,
    kxOffice11NavPaneGroupCaptionPressedColor2, kxOffice11NavPaneGroupCaptionPressedHotColor1,
    kxOffice11NavPaneGroupCaptionPressedHotColor2, kxOffice11NavPaneHeaderColor1,
    kxOffice11NavPaneHeaderColor2, kxOffice11NavPaneHeaderFontColor;
// These are not in the table. They are derived from the table's colours or set to constants, so
// they have to be assigned after the colours above. The first three entries go with the three mark
// states' one colour, the last three with the other.
TColor kxOffice11BarBorderMarkColors[6];
TColor kxOffice11BarMarkArrowColor1, kxOffice11BarMarkArrowColor2, kxOffice11BarFloatingBorderColor3,
    kxOffice11BarFloatingCaptionColor, kxOffice11BarFloatingCaptionTextColor1,
    kxOffice11BarFloatingCaptionTextColor2, kxOffice11BarFloatingCaptionTextColor3,
    kxOffice11MenuDownedColor1, kxOffice11MenuDownedColor2, kxOffice11MenuIndentColor1,
    kxOffice11MenuIndentColor2, kxOffice11MenuNonRecentIndentColor1, kxOffice11MenuNonRecentIndentColor2,
    kxOffice11DropDownBorderColor2, kxOffice11DetachableSelectedColor, kxOffice11StaticBorderColor,
    kxOffice11DateHeaderColor, kxOffice11InPlaceSubItemColor, kxOffice11InPlaceSubItemTextColor,
    kxOffice11ControlBorderColor, kxOffice11GroupIndentColor, kxOffice11GroupRowSeparatorColor,
    kxOffice11NavPaneSplitterColor1, kxOffice11NavPaneSplitterColor2, kxOffice11ExpandButtonColor1,
    kxOffice11ExpandButtonColor2;
// Handed to FillTubeGradientRect with each tube gradient; it changes with the scheme, so it is set
// together with the colours.
Integer GradientPercent;

// Valid only while FCounter is above 0, and replaced by a refresh, so users should read them at
// drawing time and not keep copies. Three of them are second names for another brush's handle: see
// CreateOffice11Brushes.
HBRUSH kxOffice11BarFingerBrush1, kxOffice11BarFingerBrush2, kxOffice11BarSeparatorBrush1,
    kxOffice11BarSeparatorBrush2, kxOffice11DropDownBorderBrush1, kxOffice11DropDownBorderBrush2,
    kxOffice11MenuBrush, kxOffice11SelectedBorderBrush, kxOffice11OwnerControlDownedBrush,
    kxOffice11DownedBrush, kxOffice11DownedSelectedBrush, kxOffice11DetachableBrush,
    kxOffice11DetachableSelectedBrush, kxOffice11ToolbarSelectedBrush, kxOffice11StaticBorderBrush,
    kxOffice11InPlaceSubItemBrush;
// The three bitmaps are owned here and live exactly as long as the brushes.
TBitmap* kxOffice11SubMenuExpandBitmap;
TBitmap* kxOffice11ExpandButtonBitmap1;
TBitmap* kxOffice11ExpandButtonBitmap2;

namespace {

// The scheme found by the last InitOffice11Colors; it is not updated by a theme change until
// RefreshOffice11Colors runs.
TOffice11Scheme FOffice11Scheme = schUnknown;
bool FXPStandardScheme = false;
// The number of CreateOffice11Colors calls not yet matched by a release.
Integer FCounter = 0;

// Sizes both the colour rows and the target list. A new colour needs a value in each of the three
// rows and a target at the same position, or the later colours shift to wrong variables.
constexpr Integer Office11ColorCount = 49;

// Blue byte first (0xBBGGRR); one run of 49 per scheme.
const TColor Office11Colors[3][Office11ColorCount] = {
    {0xFEECDD, 0xE2A981, 0xF5BE9E, 0xF9DAC3, 0x913500, 0xF1A675, 0x76C1FF, 0xD3F8FF, 0x98DDFF, 0x5295FE,
     0x9C613B, 0xE0A47B, 0x764127, 0xFFFFFF, 0xCB8C6A, 0xFFF9F1, 0xC9662A, 0xF9DBC4, 0x962D00, 0xF6F6F6,
     0xC2EEFF, 0x800000, 0xCCF4FF, 0x91D0FF, 0x8ED3FF, 0x4E91FE, 0xFCE1CB, 0x6FC0FF, 0x3E80FE, 0xF0C7A9,
     0x000000, 0x8D8D8D, 0xFBDABE, 0x94E6FB, 0xFADAC4, 0x962D00, 0xB96837, 0x962D00, 0xFBE5D3, 0xE4AE88,
     0xDCFFFF, 0x5BC0F7, 0x94E6FB, 0x1595EE, 0x087FE8, 0x7CDAF7, 0xD68759, 0x933803, 0xFFFFFF},
    {0xDEF7F4, 0x91C6B7, 0xA7D9D9, 0xE4F0F2, 0x6B7760, 0x8CC2B0, 0x76C1FF, 0xD3F8FF, 0x98DDFF, 0x5295FE,
     0x588060, 0x8FC4B5, 0x335E51, 0xFFFFFF, 0x588060, 0xDEF7F4, 0x5E8674, 0xADDEE1, 0x5E8D75, 0xEEF4F4,
     0xC2EEFF, 0x385D3F, 0xCCF4FF, 0x91D0FF, 0x8ED3FF, 0x4E91FE, 0xB6E3D8, 0x6FC0FF, 0x3E80FE, 0x9FD4C5,
     0x000000, 0x8D8D8D, 0x91BAAF, 0x94E6FB, 0xE4F1F2, 0x588060, 0x548973, 0x5E8D75, 0xDBF5F2, 0x97C9BC,
     0xDCFFFF, 0x5BC0F7, 0x94E6FB, 0x1595EE, 0x087FE8, 0x7CDAF7, 0x82C0AF, 0x447A63, 0xFFFFFF},
    {0xFAF4F3, 0xB59799, 0xE5D7D7, 0xF7F3F3, 0x927476, 0xC8B2B3, 0x76C1FF, 0xD3F8FF, 0x98DDFF, 0x5295FE,
     0x947C7C, 0xB09193, 0x755454, 0xFFFFFF, 0x8F6D6E, 0xFFFFFF, 0x99797A, 0xE4DADB, 0x947C7C, 0xFFFAFD,
     0xC2EEFF, 0x6F4B4B, 0xCCF4FF, 0x91D0FF, 0x8ED3FF, 0x4E91FE, 0xE7D3D6, 0x6FC0FF, 0x3E80FE, 0xD3C0C0,
     0x000000, 0x8D8D8D, 0xEBE5E5, 0x94E6FB, 0xF7F3F3, 0x947C7C, 0x916F70, 0x947C7C, 0xF8F1F0, 0xBA9EA0,
     0xDCFFFF, 0x5BC0F7, 0x94E6FB, 0x1595EE, 0x087FE8, 0x7CDAF7, 0xBFA7A8, 0x916F70, 0xFFFFFF}};

// Where each of the table's colours goes, in the table's order.
TColor* const Office11ColorTargets[Office11ColorCount] = {&kxOffice11ToolbarsColor1,
                                                          &kxOffice11ToolbarsColor2,
                                                          &kxOffice11DockColor1,
                                                          &kxOffice11DockColor2,
                                                          &kxOffice11BarMarkColors2[0],
                                                          &kxOffice11BarMarkColors1[0],
                                                          &kxOffice11BarMarkColors2[1],
                                                          &kxOffice11BarMarkColors1[1],
                                                          &kxOffice11BarMarkColors2[2],
                                                          &kxOffice11BarMarkColors1[2],
                                                          &kxOffice11BarBorderColors[0],
                                                          &kxOffice11BarBorderColors[1],
                                                          &kxOffice11BarFingerColor1,
                                                          &kxOffice11BarFingerColor2,
                                                          &kxOffice11BarSeparatorColor1,
                                                          &kxOffice11BarSeparatorColor2,
                                                          &kxOffice11BarFloatingBorderColor1,
                                                          &kxOffice11BarFloatingBorderColor2,
                                                          &kxOffice11DropDownBorderColor1,
                                                          &kxOffice11MenuColor,
                                                          &kxOffice11ToolbarSelectedColor,
                                                          &kxOffice11SelectedBorderColor,
                                                          &kxOffice11SelectedColor1,
                                                          &kxOffice11SelectedColor2,
                                                          &kxOffice11SelectedDownColor1,
                                                          &kxOffice11SelectedDownColor2,
                                                          &kxOffice11OwnerControlDownedColor,
                                                          &kxOffice11DownedColor,
                                                          &kxOffice11DownedSelectedColor,
                                                          &kxOffice11DetachableColor,
                                                          &kxOffice11TextEnabledColor,
                                                          &kxOffice11TextDisabledColor,
                                                          &kxOffice11GroupColor,
                                                          &kxOffice11DayNavigatorSelectedColor,
                                                          &kxOffice11OutlookControlColor,
                                                          &kxOffice11OutlookBorderColor,
                                                          &kxOffice11GroupRowTextColor,
                                                          &kxOffice11NavPaneBorder,
                                                          &kxOffice11NavPaneGroupCaptionColor1,
                                                          &kxOffice11NavPaneGroupCaptionColor2,
                                                          &kxOffice11NavPaneGroupCaptionHotColor1,
                                                          &kxOffice11NavPaneGroupCaptionHotColor2,
                                                          &kxOffice11NavPaneGroupCaptionPressedColor1,
                                                          &kxOffice11NavPaneGroupCaptionPressedColor2,
                                                          &kxOffice11NavPaneGroupCaptionPressedHotColor1,
                                                          &kxOffice11NavPaneGroupCaptionPressedHotColor2,
                                                          &kxOffice11NavPaneHeaderColor1,
                                                          &kxOffice11NavPaneHeaderColor2,
                                                          &kxOffice11NavPaneHeaderFontColor};

// One value per scheme, in the same row order as Office11Colors.
const Integer Office11GradientPercents[3] = {41, 125, 40};

// Turns a system colour constant such as clBtnFace into its actual RGB value, which the mixing
// needs because it works on the single components.
TColor Sys(TColor AColor) {
  return static_cast<TColor>(ColorToRGB(AColor));
}

TColor Mix(TColor A, TColor B, Byte APercent) {
  return kxGetMiddleRGB(A, B, APercent);
}

// The weights may be negative, as in the call with -15, 29 and 86; the result is then matched to a
// colour the display can show.
TColor NearestLight(Integer ABtnFace, Integer AHighlight, Integer AWindow) {
  return kxGetNearestColor(GetLightColor(ABtnFace, AHighlight, AWindow));
}

// Gives one component of the caption gradient. The start maps 0..255 onto 128..255, so 212 becomes
// 212 * 127 / 255 + 128 = 105 + 128 = 233. The end lifts dark values by up to 4 and leaves 255
// alone: 212 becomes 212 + 4 - 3 = 213. Its results lie within 4 to 255, so the remainder by 256
// changes nothing.
Byte TransformColorComponent(Byte V, bool AStart) {
  if (AStart) return static_cast<Byte>(V * 127 / 255 + 128);
  return static_cast<Byte>((V + 4 - V * 4 / 255) % 256);
}

// Works each component of the button face separately: a light start colour for true, a colour
// close to the face itself for false.
TColor GetkxOffice11NavPaneGroupCaptionColor(bool AStart) {
  const COLORREF C = static_cast<COLORREF>(ColorToRGB(clBtnFace));
  return kxGetNearestColor(static_cast<TColor>(RGB(TransformColorComponent(GetRValue(C), AStart),
                                                   TransformColorComponent(GetGValue(C), AStart),
                                                   TransformColorComponent(GetBValue(C), AStart))));
}

void InitTableColors(TOffice11Scheme AScheme) {
  // Relies on the known schemes being consecutive values from schNormalColor on, in the order of
  // the table's rows. schUnknown has no row, so the caller must keep it out.
  const Integer I = AScheme - schNormalColor;
  for (Integer J = 0; J < Office11ColorCount; ++J)
    *Office11ColorTargets[J] = Office11Colors[I][J];
  // Has to follow the copy loop, because the mixes read the toolbar, mark and border colours just
  // written. Entries 0 to 2 come from the first mark colours, 3 to 5 from the second.
  for (Integer J = 0; J < 3; ++J) {
    kxOffice11BarBorderMarkColors[J] = Mix(kxOffice11BarMarkColors1[J], kxOffice11ToolbarsColor1, 90);
    kxOffice11BarBorderMarkColors[3 + J] = Mix(kxOffice11BarMarkColors2[J], kxOffice11BarBorderColors[1], 50);
  }
  kxOffice11BarMarkArrowColor1 = clBlack;
  kxOffice11BarMarkArrowColor2 = clWhite;
  kxOffice11BarFloatingCaptionTextColor1 = clWhite;
  kxOffice11BarFloatingCaptionTextColor2 = clBlack;
  kxOffice11BarFloatingCaptionTextColor3 = clBlack;
  GradientPercent = Office11GradientPercents[I];
  // The same indent colour serves all three schemes; like the table it is written blue byte first.
  kxOffice11GroupIndentColor = 0xC9EEFD;
  kxOffice11GroupRowSeparatorColor = kxOffice11BarBorderColors[1];
  kxOffice11NavPaneSplitterColor1 = kxOffice11NavPaneHeaderColor1;
  kxOffice11NavPaneSplitterColor2 = kxOffice11NavPaneHeaderColor2;
}

// Derives the palette from the user's own system colours when no known scheme is active. The order
// of the assignments matters: many lines read a colour set further up, such as the toolbar,
// selected and downed colours.
void InitClassicColors() {
  const TColor BtnFace = Sys(clBtnFace), BtnShadow = Sys(clBtnShadow), Window = Sys(clWindow),
               BtnText = Sys(clBtnText);
  kxOffice11DockColor1 = BtnFace;
  kxOffice11DockColor2 = Mix(BtnFace, Window, 20);
  kxOffice11ToolbarsColor1 = Mix(BtnFace, Window, 22);
  kxOffice11ToolbarsColor2 = Mix(BtnFace, Window, 96);
  kxOffice11BarMarkColors2[0] = BtnShadow;
  kxOffice11BarMarkColors1[0] = Mix(BtnShadow, Window, 74);
  // Both ends of the gradient get one colour here, so the hot and the pressed mark are drawn flat;
  // only entry 0 keeps two different ends.
  kxOffice11BarMarkColors1[1] = kxOffice11BarMarkColors2[1] = NearestLight(-15, 29, 86);
  kxOffice11BarMarkColors1[2] = kxOffice11BarMarkColors2[2] = NearestLight(42, 11, 47);
  kxOffice11BarBorderColors[0] = Mix(BtnFace, Window, 85);
  kxOffice11BarBorderColors[1] = BtnFace;
  // Unlike the table version, both halves start from kxOffice11BarMarkColors2: the first is mixed
  // with the window colour, the second with the bar border colour.
  for (Integer I = 0; I < 3; ++I) {
    kxOffice11BarBorderMarkColors[I] = Mix(kxOffice11BarMarkColors2[I], Window, 50);
    kxOffice11BarBorderMarkColors[3 + I] = Mix(kxOffice11BarMarkColors2[I], kxOffice11BarBorderColors[1], 50);
  }
  kxOffice11BarFingerColor1 = Mix(BtnShadow, Window, 76);
  kxOffice11BarFingerColor2 = Window;
  kxOffice11BarSeparatorColor1 = Mix(BtnShadow, Window, 70);
  kxOffice11BarSeparatorColor2 = clWhite;
  kxOffice11BarMarkArrowColor1 = BtnText;
  kxOffice11BarMarkArrowColor2 = Window;
  kxOffice11BarFloatingBorderColor1 = BtnShadow;
  kxOffice11BarFloatingBorderColor2 = kxOffice11ToolbarsColor2;
  kxOffice11BarFloatingCaptionTextColor1 = Sys(clBtnHighlight);
  kxOffice11BarFloatingCaptionTextColor2 = BtnText;
  kxOffice11BarFloatingCaptionTextColor3 = BtnText;
  kxOffice11DropDownBorderColor1 = BtnShadow;
  kxOffice11MenuColor = Window;
  kxOffice11ToolbarSelectedColor = NearestLight(-2, 30, 72);
  kxOffice11SelectedBorderColor = Sys(clHighlight);
  // The selected gradient is flat in this palette: its two ends are equal, and so are those of the
  // selected-down pair below.
  kxOffice11SelectedColor1 = kxOffice11SelectedColor2 = kxOffice11ToolbarSelectedColor;
  kxOffice11OwnerControlDownedColor = kxOffice11ToolbarsColor2;
  kxOffice11DownedColor = GetLightColor(41, 11, 48);
  kxOffice11DownedSelectedColor = NearestLight(14, 44, 40);
  kxOffice11SelectedDownColor1 = kxOffice11SelectedDownColor2 = kxOffice11DownedSelectedColor;
  kxOffice11DetachableColor = kxOffice11OwnerControlDownedColor;
  kxOffice11TextEnabledColor = BtnText;
  kxOffice11TextDisabledColor = Sys(clGrayText);
  GradientPercent = 75;
  kxOffice11GroupColor = BtnFace;
  kxOffice11DayNavigatorSelectedColor = kxOffice11DownedColor;
  kxOffice11OutlookControlColor = kxOffice11DockColor1;
  kxOffice11OutlookBorderColor = kxOffice11DropDownBorderColor1;
  kxOffice11GroupIndentColor = BtnFace;
  kxOffice11GroupRowTextColor = kxOffice11GroupRowSeparatorColor = BtnShadow;
  kxOffice11NavPaneBorder = kxGetNearestColor(BtnShadow);
  // The caption is the navigation pane's one real gradient in this palette; its hot, pressed and
  // header pairs each have two equal ends.
  kxOffice11NavPaneGroupCaptionColor1 = GetkxOffice11NavPaneGroupCaptionColor(true);
  kxOffice11NavPaneGroupCaptionColor2 = GetkxOffice11NavPaneGroupCaptionColor(false);
  kxOffice11NavPaneGroupCaptionHotColor1 = kxOffice11SelectedColor1;
  kxOffice11NavPaneGroupCaptionHotColor2 = kxOffice11SelectedColor2;
  kxOffice11NavPaneGroupCaptionPressedColor1 = kxOffice11NavPaneGroupCaptionPressedColor2 =
      kxOffice11DownedColor;
  kxOffice11NavPaneGroupCaptionPressedHotColor1 = kxOffice11NavPaneGroupCaptionPressedHotColor2 =
      kxOffice11DownedSelectedColor;
  kxOffice11NavPaneHeaderColor1 = kxOffice11NavPaneHeaderColor2 = kxOffice11NavPaneBorder;
  kxOffice11NavPaneHeaderFontColor = Sys(clHighlightText);
  kxOffice11NavPaneSplitterColor1 = kxGetNearestColor(BtnFace);
  kxOffice11NavPaneSplitterColor2 = kxOffice11NavPaneBorder;
}

void InitOffice11Colors() {
  // The scheme is stored first because both the choice of palette and GetOffice11Scheme depend on
  // it.
  FOffice11Scheme = kxGetOffice11Scheme();
  FXPStandardScheme = AreVisualStylesAvailable() && FOffice11Scheme != schUnknown;
  if (FXPStandardScheme)
    InitTableColors(FOffice11Scheme);
  else
    InitClassicColors();
  // The colours from here on are derived the same way for both palettes, so they have to follow
  // whichever branch ran. Setting one of them inside a palette routine would have no effect, as it
  // is overwritten here.
  kxOffice11BarFloatingBorderColor3 = kxOffice11ToolbarsColor1;
  kxOffice11BarFloatingCaptionColor = kxOffice11BarFloatingBorderColor1;
  kxOffice11DropDownBorderColor2 = kxOffice11MenuColor;
  kxOffice11MenuDownedColor1 = kxOffice11MenuIndentColor1 = kxOffice11ToolbarsColor1;
  kxOffice11MenuDownedColor2 = kxOffice11MenuIndentColor2 = kxOffice11ToolbarsColor2;
  // The indent for items not recently used is the normal menu indent mixed with black, so it needs
  // the two indent colours set just above.
  kxOffice11MenuNonRecentIndentColor1 = Mix(kxOffice11MenuIndentColor1, clBlack, 92);
  kxOffice11MenuNonRecentIndentColor2 = Mix(kxOffice11MenuIndentColor2, clBlack, 92);
  kxOffice11DetachableSelectedColor = kxOffice11ToolbarSelectedColor;
  kxOffice11StaticBorderColor = kxOffice11ControlBorderColor = kxOffice11DropDownBorderColor1;
  kxOffice11DateHeaderColor = kxOffice11DockColor1;
  // Entry 3 is the first of the second half: the normal mark's second colour mixed with the bar
  // border colour.
  kxOffice11InPlaceSubItemColor = kxOffice11BarBorderMarkColors[3];
  kxOffice11InPlaceSubItemTextColor = kxOffice11BarFloatingCaptionTextColor1;
}

// Returns a bitmap object even when the resource cannot be loaded, so callers need no null check.
// The caller owns it; DestroyOffice11Brushes frees the ones made here.
TBitmap* LoadBitmap(const char16_t* AName) {
  TBitmap* B = New<TBitmap>();
  try {
    B->LoadFromResourceName(HInstance, AName);
  } catch (const Exception&) {
    // A program built without the bitmaps draws without them.
  }
  return B;
}

// The brushes that hold a handle of their own. The three shared ones are left out, since deleting
// them too would delete the same handle twice. A brush newly made with CreateSolidBrush has to be
// added here, or its handle leaks at each refresh.
HBRUSH* const OwnBrushes[] = {
    &kxOffice11BarFingerBrush1,     &kxOffice11BarFingerBrush2,         &kxOffice11BarSeparatorBrush1,
    &kxOffice11BarSeparatorBrush2,  &kxOffice11DropDownBorderBrush1,    &kxOffice11MenuBrush,
    &kxOffice11SelectedBorderBrush, &kxOffice11OwnerControlDownedBrush, &kxOffice11DownedBrush,
    &kxOffice11DownedSelectedBrush, &kxOffice11DetachableBrush,         &kxOffice11ToolbarSelectedBrush,
    &kxOffice11InPlaceSubItemBrush};

// Expects the colours to be ready and the previous objects to be gone, as it overwrites the
// handles without freeing them.
void CreateOffice11Brushes() {
  kxOffice11BarFingerBrush1 = CreateSolidBrush(kxOffice11BarFingerColor1);
  kxOffice11BarFingerBrush2 = CreateSolidBrush(kxOffice11BarFingerColor2);
  kxOffice11BarSeparatorBrush1 = CreateSolidBrush(kxOffice11BarSeparatorColor1);
  kxOffice11BarSeparatorBrush2 = CreateSolidBrush(kxOffice11BarSeparatorColor2);
  kxOffice11DropDownBorderBrush1 = CreateSolidBrush(kxOffice11DropDownBorderColor1);
  kxOffice11MenuBrush = CreateSolidBrush(kxOffice11MenuColor);
  // kxOffice11DropDownBorderColor2 equals the menu colour, so one brush does for both. The two
  // shared handles below rest on equal colours in the same way; if one of those colours is ever
  // set apart, it needs its own brush.
  kxOffice11DropDownBorderBrush2 = kxOffice11MenuBrush;
  kxOffice11SelectedBorderBrush = CreateSolidBrush(kxOffice11SelectedBorderColor);
  kxOffice11OwnerControlDownedBrush = CreateSolidBrush(kxOffice11OwnerControlDownedColor);
  kxOffice11DownedBrush = CreateSolidBrush(kxOffice11DownedColor);
  kxOffice11DownedSelectedBrush = CreateSolidBrush(kxOffice11DownedSelectedColor);
  kxOffice11DetachableBrush = CreateSolidBrush(kxOffice11DetachableColor);
  kxOffice11ToolbarSelectedBrush = CreateSolidBrush(kxOffice11ToolbarSelectedColor);
  kxOffice11DetachableSelectedBrush = kxOffice11ToolbarSelectedBrush;
  kxOffice11StaticBorderBrush = kxOffice11DropDownBorderBrush1;
  kxOffice11InPlaceSubItemBrush = CreateSolidBrush(kxOffice11InPlaceSubItemColor);

  kxOffice11SubMenuExpandBitmap = LoadBitmap(u"KXSUBMENUEXPAND");
  // Recolouring overwrites the grey shades it measures, which is why a refresh loads the bitmap
  // afresh instead of recolouring the old one.
  PrepareSubMenuExpandBitmap(kxOffice11SubMenuExpandBitmap);
  kxOffice11ExpandButtonBitmap1 = LoadBitmap(u"KXEXPANDBUTTON_MINUS");
  kxOffice11ExpandButtonBitmap2 = LoadBitmap(u"KXEXPANDBUTTON_PLUS");
  // Fixed values that follow neither the scheme nor the system colours.
  kxOffice11ExpandButtonColor1 = static_cast<TColor>(RGB(158, 174, 191));
  kxOffice11ExpandButtonColor2 = static_cast<TColor>(RGB(46, 70, 95));
}

void DestroyOffice11Brushes() {
  FreeAndNil(kxOffice11SubMenuExpandBitmap);
  FreeAndNil(kxOffice11ExpandButtonBitmap1);
  FreeAndNil(kxOffice11ExpandButtonBitmap2);
  for (HBRUSH* B : OwnBrushes) {
    // A handle may be null if its creation failed; clearing it afterwards lets the routine run
    // again without deleting twice.
    if (*B) DeleteObject(*B);
    *B = nullptr;
  }
  // Their handles were deleted under their owners' names above, so here they are only forgotten.
  kxOffice11DropDownBorderBrush2 = kxOffice11DetachableSelectedBrush = kxOffice11StaticBorderBrush = nullptr;
}

void Shift(TRect& R, Integer DX, Integer DY) {
  R.Left += DX;
  R.Right += DX;
  R.Top += DY;
  R.Bottom += DY;
}

// FillRect leaves out the right and bottom edges, so a rectangle from 0 to 2 fills two pixels.
void FillRectByBrush(HDC DC, const TRect& R, HBRUSH ABrush) {
  const RECT Rect = R;
  FillRect(DC, &Rect, ABrush);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The set

void PrepareSubMenuExpandBitmap(TBitmap* ABitmap) {
  // Recolours the bitmap in place from its shades, leaving background and black pixels as they
  // are. Empty bitmaps, such as one whose resource was not loaded, are left alone.
  if (!ABitmap || ABitmap->Width() == 0 || ABitmap->Height() == 0) return;
  TColor C1 = kxOffice11ToolbarsColor1, C2 = kxOffice11ToolbarsColor2;
  // Two equal ends would turn all shades into one colour and hide the picture, so a contrasting
  // second end is taken.
  if (C1 == C2) C2 = C1 == clBlack ? clWhite : clBlack;
  const Integer W = ABitmap->Width(), H = ABitmap->Height();
  // Rows are read as four-byte pixels, so the bitmap's scan lines must have 32 bits a pixel.
  auto Pixel = [ABitmap](Integer X, Integer Y) -> RGBQUAD& {
    return static_cast<RGBQUAD*>(ABitmap->ScanLine(Y))[X];
  };
  // The top left pixel defines the background colour.
  const RGBQUAD Bk = Pixel(0, 0);
  auto IsShade = [&Bk](const RGBQUAD& Q) {
    const bool Background = Q.rgbRed == Bk.rgbRed && Q.rgbGreen == Bk.rgbGreen && Q.rgbBlue == Bk.rgbBlue;
    const bool Black = Q.rgbRed == 0 && Q.rgbGreen == 0 && Q.rgbBlue == 0;
    return !Background && !Black;
  };
  // The limits start crossed over, so the first shade found sets the range. With no shade at all
  // they stay crossed, ARange becomes 1 and the second pass changes nothing.
  Integer AMin = 255, AMax = 1;
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X)
      if (IsShade(Pixel(X, Y))) {
        // Red alone stands for the brightness, which fits grey shades, whose three components are
        // equal.
        AMin = std::min<Integer>(AMin, Pixel(X, Y).rgbRed);
        AMax = std::max<Integer>(AMax, Pixel(X, Y).rgbRed);
      }
  // Shades that all share one red value have no run to spread over: they all take the second colour.
  const Integer ARange = std::max(AMax - AMin, 1);
  // A second pass is needed because the range must be known in full before the first pixel's red
  // value is overwritten.
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X) {
      RGBQUAD& Q = Pixel(X, Y);
      if (!IsShade(Q)) continue;
      // Places the shade within the range as a percentage: with AMin 64 and AMax 192, a red of 96
      // gives 32 * 100 / 128 = 25.
      const Integer APercent = std::clamp((Q.rgbRed - AMin) * 100 / ARange, 0, 100);
      const COLORREF C = static_cast<COLORREF>(Mix(C1, C2, static_cast<Byte>(APercent)));
      Q.rgbRed = GetRValue(C);
      Q.rgbGreen = GetGValue(C);
      Q.rgbBlue = GetBValue(C);
    }
  // The pixels were written straight through the scan lines, so the bitmap is told of the change
  // explicitly.
  ABitmap->SetModified(true);
}

void CreateOffice11Colors() {
  // Only the first user builds the set; later ones share it as it is, even if the system colours
  // have changed since. Each call needs one ReleaseOffice11Colors.
  if (FCounter == 0) {
    InitOffice11Colors();
    CreateOffice11Brushes();
  }
  ++FCounter;
}

void ReleaseOffice11Colors() {
  // An extra release must not take the counter below 0: at -1 the next CreateOffice11Colors would
  // skip the building and hand out null brushes.
  if (FCounter == 0) return;
  // Only brushes and bitmaps go; the colour variables keep their last values.
  if (--FCounter == 0) DestroyOffice11Brushes();
}

void RefreshOffice11Colors() {
  // The colours are renewed even when nobody holds the set, while brushes and bitmaps are remade
  // only if they are in use. The old ones are destroyed before the new ones are made, or their
  // handles would be lost.
  InitOffice11Colors();
  if (FCounter > 0) {
    DestroyOffice11Brushes();
    CreateOffice11Brushes();
  }
}

TOffice11Scheme GetOffice11Scheme() {
  return FOffice11Scheme;
}

bool IsXPStandardScheme() {
  return FXPStandardScheme;
}

// Asks the system on each call, unlike GetOffice11Scheme, which returns the stored answer. A
// failed query or an unfamiliar colour name gives schUnknown and so leads to the classic palette.
TOffice11Scheme kxGetOffice11Scheme() {
  if (!AreVisualStylesAvailable()) return schUnknown;
  String AName, AColor, ASizeName;
  if (GetCurrentThemeName(AName, AColor, ASizeName) != S_OK) return schUnknown;
  // Before Vista only the Luna theme file counts. From Vista on the file name is not checked, so a
  // different theme whose colour name is NormalColor also gives schNormalColor.
  if (AnsiUpperCase(ExtractFileName(AName)) != u"LUNA.MSSTYLES" && !IsWinVistaOrLater) return schUnknown;
  const String AColorName = AnsiUpperCase(AColor);
  if (AColorName == u"NORMALCOLOR") return schNormalColor;
  if (AColorName == u"HOMESTEAD") return schHomestead;
  if (AColorName == u"METALLIC") return schMetallic;
  return schUnknown;
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void Office11FillTubeGradientRect(HDC DC, const TRect& R, TColor AColor1, TColor AColor2, bool AHorizontal) {
  // Uses the percentage of the last colour initialisation, so the colours must have been set up
  // before drawing.
  FillTubeGradientRect(DC, R, AColor1, AColor2, GradientPercent, AHorizontal);
}

void Office11FrameSelectedRect(HDC DC, const TRect& R) {
  // In these high contrast modes the frame takes a system colour instead of the shared brush, so
  // this path works even without the set.
  if (IsHighContrastBlack() || IsHighContrast2()) {
    FrameRectByColor(DC, R, clHighlightText);
  } else {
    const RECT Rect = R;
    FrameRect(DC, &Rect, kxOffice11SelectedBorderBrush);
  }
}

Integer GetOffice11FingerElementSize() {
  return gxGetValueCurrentDPI(4);
}

// Draws a row or column of grip dots, one per square cell of side E, along the longer direction
// chosen by AVertical. Null brushes stand for the shared pair, which exists only while the colour
// set is held.
void Office11DrawFingerElements(HDC DC, const TRect& R, bool AVertical, HBRUSH ABrush1, HBRUSH ABrush2) {
  const Integer E = GetOffice11FingerElementSize(), P = gxGetValueCurrentDPI(1);
  if (!ABrush1) ABrush1 = kxOffice11BarFingerBrush1;
  if (!ABrush2) ABrush2 = kxOffice11BarFingerBrush2;
  TRect Q(R.Left, R.Top, R.Left + E, R.Top + E);
  const Integer AExtent = AVertical ? R.Height() : R.Width();
  const Integer L = AExtent - E * (AExtent / 4);
  const Integer AShift = P < L ? L / 2 : L;
  Shift(Q, AVertical ? 0 : AShift, AVertical ? AShift : 0);
  // Only whole cells are drawn, and only the extent along the row is tested; the other direction
  // is not clipped to R.
  while (AVertical ? Q.Bottom <= R.Bottom : Q.Right <= R.Right) {
    // Each dot is a square in the second brush, partly covered by the same square in the first
    // brush moved up and left by P. With E = 4 and P = 1 they cover offsets 1 to 2 and 0 to 1, so
    // offset 3 stays free as the gap to the next dot.
    TRect ADot(Q.Left + P, Q.Top + P, Q.Right - P, Q.Bottom - P);
    FillRectByBrush(DC, ADot, ABrush2);
    Shift(ADot, -P, -P);
    FillRectByBrush(DC, ADot, ABrush1);
    Shift(Q, AVertical ? 0 : E, AVertical ? E : 0);
  }
}

void Office11DrawSizeGrip(HDC DC, const TRect& R, TColor AColor1, TColor AColor2) {
  // clDefault becomes a null brush, which Office11DrawFingerElements replaces by the shared one;
  // null also marks that there is nothing to delete at the end.
  HBRUSH ABrush1 =
      AColor1 == clDefault ? nullptr : CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(AColor1)));
  HBRUSH ABrush2 =
      AColor2 == clDefault ? nullptr : CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(AColor2)));
  const Integer E = GetOffice11FingerElementSize();
  TRect AStrip(R.Right - 12, R.Bottom - gxGetValueCurrentDPI(3), R.Right, R.Bottom);
  // Rows go from the bottom up, and the left edge moves in while the right one stays. With E = 4
  // the strips are 12, 8 and 4 wide and hold three, two and one dots.
  for (Integer ARow = 0; ARow < 3; ++ARow) {
    Office11DrawFingerElements(DC, AStrip, false, ABrush1, ABrush2);
    AStrip.Left += 4;
    Shift(AStrip, 0, -E);
  }
  // Only brushes made in this call are deleted; the shared ones must survive.
  if (ABrush1) DeleteObject(ABrush1);
  if (ABrush2) DeleteObject(ABrush2);
}

void Office11DrawItemArrow(HDC DC, const TRect& R, bool ADownArrow, bool AEnabled, bool ASelected,
                           bool AFlat) {
  const Integer N = ADownArrow ? R.Width() - 8 : R.Height() - 6;
  Integer ASize = N % 2 != 0 ? (N - 1) / 2 + 1 : (N - 1) / 2;
  // Keeps the arrow visible in small rectangles: a down arrow in a width of 12 has N = 4, which
  // gives 1 and is raised to 3.
  ASize = std::max(ASize, 3);
  // The two routines take the flags in opposite order: enabled before selected here, selected
  // before enabled there. As both are bool, a mix-up would compile unnoticed.
  Office11DrawLargeItemArrow(DC, R, ADownArrow ? adDown : adRight, ASize, ASelected, AEnabled, AFlat);
}

void Office11DrawLargeItemArrow(HDC DC, const TRect& R, TgxArrowDirection ADirection, Integer ASize,
                                bool ASelected, bool AEnabled, bool /*AFlat*/) {
  TColor AColor;
  // Disabled is tested first, so a disabled item keeps its grey arrow even when it is selected.
  if (!AEnabled)
    AColor = kxOffice11TextDisabledColor;
  else if (ASelected && IsHighContrastWhite())
    AColor = clWhite;
  else
    AColor = kxOffice11TextEnabledColor;
  // S is the distance from base to tip in pixels, and the base is 2 * S - 1 long, an odd number
  // that puts the tip exactly in the middle.
  const Integer S = ASize;
  POINT P[3];
  Integer X, Y;
  switch (ADirection) {
  case adDown:
    // In a rectangle from 0 to 20 both ways with S = 4, X is (20 - 7) / 2 = 6 and Y is (20 - 4) /
    // 2 = 8. The corners are (6, 8), (12, 8) and (9, 11), which is 7 pixels wide and 4 high with
    // the end points counted.
    X = (R.Left + R.Right - (2 * S - 1)) / 2;
    Y = (R.Top + R.Bottom - S) / 2;
    P[0] = {X, Y};
    P[1] = {X + 2 * S - 2, Y};
    P[2] = {X + S - 1, Y + S - 1};
    break;
  case adLeft:
    // Here X is the base on the right, and the tip lies S - 1 to its left: in the same rectangle
    // the corners are (12, 6), (12, 12) and (9, 9).
    X = (R.Left + R.Right + S) / 2;
    Y = (R.Top + R.Bottom - (2 * S - 1)) / 2;
    P[0] = {X, Y};
    P[1] = {X, Y + 2 * S - 2};
    P[2] = {X - S + 1, Y + S - 1};
    break;
  // Takes adRight and any direction not handled above, so those are drawn pointing right too.
  default:
    X = (R.Left + R.Right - S) / 2;
    Y = (R.Top + R.Bottom - (2 * S - 1)) / 2;
    P[0] = {X, Y};
    P[1] = {X, Y + 2 * S - 2};
    P[2] = {X + S - 1, Y + S - 1};
    break;
  }
  const COLORREF C = static_cast<COLORREF>(ColorToRGB(AColor));
  // Polygon draws its outline with the pen and its inside with the brush, so both get the same
  // colour to make one solid triangle.
  HPEN APen = CreatePen(PS_SOLID, 1, C);
  HBRUSH ABrush = CreateSolidBrush(C);
  HGDIOBJ AOldPen = SelectObject(DC, APen);
  HGDIOBJ AOldBrush = SelectObject(DC, ABrush);
  Polygon(DC, P, 3);
  // The old objects go back first, because a pen or brush must not be deleted while it is selected
  // into a device context.
  SelectObject(DC, AOldBrush);
  SelectObject(DC, AOldPen);
  DeleteObject(ABrush);
  DeleteObject(APen);
}
