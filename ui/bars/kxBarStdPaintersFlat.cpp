// The Flat paint style, the shared Flat painter and the registration of the three styles.
#include <algorithm>

#include "platform/runtime/Owned.h"

#include "ui/bars/kxBarEdit.h"
#include "ui/bars/kxBarPainterHelpers.h"
#include "ui/bars/kxBarQuickControl.h"
#include "ui/bars/kxBarStdPainters.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

using namespace kxbarpaint;

namespace {

// The manager's flat-toolbar brushes by their index.
constexpr Integer kFlatBorder = 0, kFlat = 1, kFlatDowned = 2, kFlatDownedSel = 3, kFlatSel = 4;

// AControl may be null or have no manager; the button face stands in then. That holds for every
// index, kFlatBorder included, so a bar without a manager gets borders in the face colour. Callers
// must not delete the result, as it may be a shared system brush.
HBRUSH FlatBrush(TCustomkxBarControl* AControl, Integer AIndex) {
  TkxBarManager* M = AControl ? AControl->BarManager() : nullptr;
  return M ? M->FlatToolbarsBrush(AIndex) : GetSysColorBrush(COLOR_BTNFACE);
}

// The bar's own background brush if it has one. Null is accepted because callers pass an item's
// Parent() straight in, without checking it first.
HBRUSH BkBrushOf(TCustomkxBarControl* AControl) {
  return AControl && AControl->FBkBrush ? AControl->FBkBrush : GetSysColorBrush(COLOR_BTNFACE);
}

// The screen position of what a DC paints at (0, 0): its window's (or client area's) corner, none for
// memory DCs.
TPoint DCOrigin(HDC DC) {
  // Starts at zero, so that a DC without an origin on the screen leaves the link rectangle where
  // it is when the origin is subtracted.
  POINT P{0, 0};
  GetDCOrgEx(DC, &P);
  return {P.x, P.y};
}

// The one owning pointer to the shared painter: null before the first request and again after
// kxBarFreeFlatPainter. Don't free the object anywhere else, or this pointer would dangle.
TkxBarFlatPainter* FlatPainter = nullptr;

} // namespace

TkxBarFlatPainter* kxBarFlatPainter() {
  // Created on demand, so a program that doesn't ask for the shared painter pays nothing for it. A
  // call made after the painter was freed creates a new one, which then needs freeing again.
  if (!FlatPainter) FlatPainter = New<TkxBarFlatPainter>(NativeUInt{0});
  return FlatPainter;
}

void kxBarFreeFlatPainter() {
  if (FlatPainter) FlatPainter->Free();
  // Clearing the pointer makes a second call harmless and keeps kxBarFlatPainter from returning
  // the freed object.
  FlatPainter = nullptr;
}

// Fills the table of painter classes by paint style. It stores class references and creates no
// painter, so it can run before any bar exists.
void kxBarRegisterStdPainters() {
  kxBarPainterClasses[rpsStandard] = TkxBarStandardPainter::StaticClass();
  kxBarPainterClasses[rpsEnhanced] = TkxBarEnhancedPainter::StaticClass();
  kxBarPainterClasses[rpsFlat] = TkxBarFlatPainter::StaticClass();
  // Set only if empty, so a skin painter class entered earlier survives, whichever registration
  // runs first.
  if (!kxBarSkinPainterClass) kxBarSkinPainterClass = TkxBarStandardPainter::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// Metrics and switches

void TkxBarFlatPainter::CalculateSpinEditParts(TkxBarSpinEditDrawParams* ADrawParams,
                                               std::vector<TRect>& AParts, std::vector<TRect>& AAreaParts) {
  // The inherited method has to run first: it fills AParts, and the next line indexes the fourth
  // entry without checking the size.
  Inherited::CalculateSpinEditParts(ADrawParams, AParts, AAreaParts);
  // Lowers the bottom of part 3 by one pixel; for example, a part ending at 10 now ends at 11.
  // AAreaParts stays as inherited.
  AParts[3].Bottom += 1;
}

Integer TkxBarFlatPainter::GetControlCaptionOffset(TkxBarItemControl* ABarItemControl) {
  return IsMenuItem(ABarItemControl) ? 8 : Inherited::GetControlCaptionOffset(ABarItemControl);
}

bool TkxBarFlatPainter::IsFlatGlyphImage() {
  return true;
}

bool TkxBarFlatPainter::IsFlatItemText() {
  return true;
}

bool TkxBarFlatPainter::IsGlyphImageHasShadow() {
  return true;
}

bool TkxBarFlatPainter::IsGlyphImageBackgroundOpaque(TkxBarItemControl* ABarItemControl, bool ADown,
                                                     bool ADrawDowned, bool ASelected, bool AGlyphEmpty) {
  const bool Base =
      Inherited::IsGlyphImageBackgroundOpaque(ABarItemControl, ADown, ADrawDowned, ASelected, AGlyphEmpty);
  // With a glyph present, any of the three active states makes the background opaque, so the
  // state's fill isn't lost behind the image. Example: ASelected true and Base false gives true,
  // but with AGlyphEmpty true the same call gives false.
  return AGlyphEmpty ? Base : ADown || ADrawDowned || ASelected || Base;
}

Integer TkxBarFlatPainter::LoweredBorderSize(TkxBarItemControl*) {
  // The width of the frame DrawLowered draws and strips from its rectangle. A thicker frame there
  // needs the same number here.
  return 1;
}

Integer TkxBarFlatPainter::TextAreaOffset(TkxBarItemControl* ABarItemControl) {
  // One pixel past the icon column (as wide as the menu's text is high plus the flat border, wider for
  // large items), so that a group line starts where the captions' side does.
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  // The extra pixel matches Split in DrawItemBackgroundInSubMenu, which also lies one past the
  // icon area. With an icon area of 22 the offset is 23. Outside a submenu there is no icon
  // column, hence 0.
  return Parent && Parent->Kind() == bkSubMenu ? GetIconAreaSize(Parent) + 1 : 0;
}

Integer TkxBarFlatPainter::BeforeFingersSize() {
  return 1;
}

Integer TkxBarFlatPainter::FingersSize(TCustomkxBarControl* ABarControl) {
  // With a gripper of 3 this is 3 + 1 + 2 = 6. BarDrawDockedBarBorder places its stripes using the
  // same GripperSize and BeforeFingersSize, so they fall inside this space.
  return GripperSize(ABarControl) + BeforeFingersSize() + 2;
}

Integer TkxBarFlatPainter::RealButtonArrowWidth(TkxBarManager* ABarManager) {
  return Inherited::RealButtonArrowWidth(ABarManager) - 1;
}

Integer TkxBarFlatPainter::RealLargeButtonArrowWidth(TkxBarManager* ABarManager) {
  return Inherited::RealLargeButtonArrowWidth(ABarManager) - 1;
}

Integer TkxBarFlatPainter::SubMenuBeginGroupIndent() {
  return 8;
}

bool TkxBarFlatPainter::BarChildrenHaveShadows(TCustomkxBarControl*) {
  return true;
}

Integer TkxBarFlatPainter::BarBeginGroupSize() {
  return 5;
}

Integer TkxBarFlatPainter::BarBeginGroupSideSize() {
  // For a size of 5 this is 2, which leaves exactly one pixel for the line. Keep the group size
  // odd: with 6 it would still be 2, leaving two middle pixels of which BarDrawBeginGroup paints
  // one.
  return (BarBeginGroupSize() - 1) / 2;
}

bool TkxBarFlatPainter::IsQuickControlPopupOnRight() {
  return true;
}

void TkxBarFlatPainter::CorrectButtonControlDefaultHeight(Integer& DefaultHeight) {
  DefaultHeight += 2;
}

void TkxBarFlatPainter::CorrectButtonControlDefaultWidth(Integer& DefaultWidth) {
  DefaultWidth += 9;
}

Integer TkxBarFlatPainter::SubMenuControlArrowsOffset() {
  return 1;
}

Integer TkxBarFlatPainter::SubMenuControlBeginGroupSize() {
  return 5;
}

TRect TkxBarFlatPainter::SubMenuControlBeginGroupRect(TkxBarSubMenuControl*, TkxBarItemControl*,
                                                      const TRect& AItemRect) {
  // The strip shares the item's left and right edges and ends where the item begins: for an item
  // with its top at 40 it runs from 35 to 40.
  return {AItemRect.Left, AItemRect.Top - SubMenuControlBeginGroupSize(), AItemRect.Right, AItemRect.Top};
}

void TkxBarFlatPainter::SubMenuControlCalcDrawingConsts(TgxCanvas* ACanvas, Integer ATextSize,
                                                        Integer& AMenuArrowWidth, Integer& AMarkSize) {
  Inherited::SubMenuControlCalcDrawingConsts(ACanvas, ATextSize, AMenuArrowWidth, AMarkSize);
  // Tries the arrow size for a mark two pixels smaller. If that is odd, the mark is resized so
  // that SubMenuControlMarkArrowSize of the new size gives exactly this arrow. Example: a mark of
  // 13 gives (11 - 4) / 2 = 3, so the mark becomes 2 * 3 + 4 = 10, and (10 - 4) / 2 is 3 again. A
  // mark of 14 gives 4 and stays as it is.
  const Integer A = SubMenuControlMarkArrowSize(AMarkSize - 2);
  if (A % 2 != 0) AMarkSize = 2 * A + 4;
}

Integer TkxBarFlatPainter::SubMenuControlDetachCaptionAreaSize(TkxBarSubMenuControl* ABarSubMenuControl) {
  // The extra pixel is the line in the window colour that SubMenuControlDrawBorder paints above
  // the detach caption.
  return ABarSubMenuControl->GetDetachCaptionSize() + 1;
}

TRect TkxBarFlatPainter::SubMenuControlGetItemIconRect(const TRect& AItemRect, Integer AIconAreaSize) {
  // The item loses one pixel on each side to its selection frame, so the icon area has to lose
  // two, one for each side. An icon area of 22 is passed on as 20.
  return Inherited::SubMenuControlGetItemIconRect(Shrunk(AItemRect, 1), AIconAreaSize - 2);
}

TRect TkxBarFlatPainter::SubMenuControlGetItemTextRect(TkxBarItemControlDrawParams* ADrawParams,
                                                       const TRect& AItemRect) {
  // Keeps the text clear of the selection frame at the top, right and bottom. The left edge isn't
  // moved, since the icon column already separates the text from the frame there.
  return Inherited::SubMenuControlGetItemTextRect(
      ADrawParams, {AItemRect.Left, AItemRect.Top + 1, AItemRect.Right - 1, AItemRect.Bottom - 1});
}

Integer TkxBarFlatPainter::SubMenuControlGetItemTextIndent(TkxBarItemControlDrawParams* ADrawParams) {
  return Inherited::SubMenuControlGetItemTextIndent(ADrawParams) + 6;
}

Integer TkxBarFlatPainter::SubMenuControlMarkArrowSize(Integer AMarkSize) {
  Integer A = (AMarkSize - 4) / 2;
  // From 5 upwards the size is rounded down to an even number, while smaller sizes stay as they
  // are: a mark of 14 gives 5 and so 4, one of 18 gives 7 and so 6, but one of 10 keeps its 3.
  // Marks smaller than 6 give zero or less.
  if (A >= 5) A -= A % 2;
  return A;
}

Integer TkxBarFlatPainter::SubMenuControlNormalItemHeight() {
  return 20;
}

void TkxBarFlatPainter::SubMenuControlOffsetDetachCaptionRect(TkxBarSubMenuControl*, TRect& R) {
  // Two pixels cover the submenu's border and the window-coloured line inside it, both painted by
  // SubMenuControlDrawBorder, so the caption doesn't overlap them.
  R = Shrunk(R, 2);
}

Integer TkxBarFlatPainter::SubMenuControlTextSize(TgxCanvas* ACanvas) {
  return Inherited::SubMenuControlTextSize(ACanvas) + 1;
}

HBRUSH TkxBarFlatPainter::SubMenuControlToolbarItemsBrush(TkxBarSubMenuControl*) {
  return SysBrush(COLOR_WINDOW);
}

TRect TkxBarFlatPainter::EditControlBorderOffsets(TkxBarPaintType) {
  return {1, 1, 1, 1};
}

bool TkxBarFlatPainter::EditControlCaptionRightIndentIsOpaque(TkxBarEditLikeControlDrawParams* ADrawParams) {
  // Outside menus the indent isn't opaque. In a menu it is when the item is selected or
  // non-recent, the two cases where the caption has a fill of its own to continue.
  return ADrawParams->PaintType == ptMenu &&
         (ADrawParams->DrawSelected || ADrawParams->BarItemControl()->FNonRecent);
}

Integer TkxBarFlatPainter::EditControlCaptionSubMenuIndent(TkxBarEditLikeControlDrawParams* ADrawParams) {
  // The item text indent is turned into one measured from the end of the icon column, so edit
  // captions line up with the captions of ordinary menu items. An indent of 30 and an icon area of
  // 22 leave 8.
  return SubMenuControlGetItemTextIndent(ADrawParams) - GetIconAreaSize(ParentOf(ADrawParams));
}

Integer TkxBarFlatPainter::EditControlCaptionSimpleIndent(TkxBarEditLikeControlDrawParams*) {
  return 6;
}

Integer TkxBarFlatPainter::EditControlCaptionComplexIndent(TkxBarEditLikeControlDrawParams*) {
  return 5;
}

TRect TkxBarFlatPainter::EditControlSubMenuGlyphIndents(TkxBarEditLikeControlDrawParams*) {
  // Four margins rather than a rectangle: seven pixels on the left and none on the other sides.
  return {7, 0, 0, 0};
}

HBRUSH TkxBarFlatPainter::EditControlGetRightCaptionIndentBrush(TkxBarEditControl* ABarEditControl) {
  return ABarEditControl->GetCaptionBkBrush();
}

bool TkxBarFlatPainter::EditControlGlyphIsDrawSelected(TkxBarEditControl* ABarEditControl) {
  return ABarEditControl->DrawSelected() && ABarEditControl->GetPaintType() == ptMenu;
}

bool TkxBarFlatPainter::HasEditControlExternalFrame(TkxBarPaintType APaintType, bool ASelected) {
  return ASelected && APaintType == ptMenu;
}

bool TkxBarFlatPainter::CanUpdateBarPartly() {
  return true;
}

bool TkxBarFlatPainter::IsDateNavigatorFlat() {
  return true;
}

Integer TkxBarFlatPainter::ContainerControlSubMenuOffset() {
  return 9;
}

bool TkxBarFlatPainter::InPlaceSubItemControlIsFlatItemText(
    TkxBarInPlaceSubItemControlDrawParams* ADrawParams) {
  return Inherited::InPlaceSubItemControlIsFlatItemText(ADrawParams) && IsFlatItemTextForMenu();
}

bool TkxBarFlatPainter::InPlaceSubItemControlIsArrowSelected(
    TkxBarInPlaceSubItemControlDrawParams* ADrawParams) {
  return !ADrawParams->DrawSelected || IsHighContrastWhite();
}

Integer TkxBarFlatPainter::GetBorderSize() {
  return 1;
}

TColor TkxBarFlatPainter::GetSysPanelBorderColor() {
  return clBtnShadow;
}

TgxCustomLookAndFeelPainter* TkxBarFlatPainter::GetLookAndFeelPainter() {
  return LookAndFeelPainterOf(lfsUltraFlat);
}

// ---------------------------------------------------------------------------------------------------
// Colours and brushes

HBRUSH TkxBarFlatPainter::BarToolbarBrush(TCustomkxBarControl* ABarControl) {
  return FlatBrush(ABarControl, kFlat);
}

HBRUSH TkxBarFlatPainter::BarToolbarSelBrush(TCustomkxBarControl* ABarControl) {
  return FlatBrush(ABarControl, kFlatSel);
}

HBRUSH TkxBarFlatPainter::BarToolbarDownedBrush(TCustomkxBarControl* ABarControl) {
  return FlatBrush(ABarControl, kFlatDowned);
}

HBRUSH TkxBarFlatPainter::BarToolbarDownedSelBrush(TCustomkxBarControl* ABarControl) {
  return FlatBrush(ABarControl, kFlatDownedSel);
}

HBRUSH TkxBarFlatPainter::BarToolbarBrushEx(TCustomkxBarControl* ABarControl) {
  // The main menu and status bar use the plain button face; other bars take the inherited choice.
  if (ABarControl->IsMainMenu() || ABarControl->IsStatusBar()) return SysBrush(COLOR_BTNFACE);
  return Inherited::BarToolbarBrushEx(ABarControl);
}

HBRUSH TkxBarFlatPainter::BarToolbarBrushEx2(TCustomkxBarControl*) {
  return SysBrush(COLOR_WINDOW);
}

TColor TkxBarFlatPainter::BarCaptionBkColor(TkxBarControl* ABarControl, bool) {
  // Passes false whatever the caller says, so the caption of a floating bar keeps one colour when
  // the main form gains or loses activation.
  return Inherited::BarCaptionBkColor(ABarControl, false);
}

TColor TkxBarFlatPainter::BarMarkArrowColor(TkxBarControl* ABarControl, TkxBarMarkState AState) {
  // Any state other than msNone gives the button text colour, since the arrow then stands on a
  // highlighted or owner background instead of the caption colour.
  return AState != msNone ? static_cast<TColor>(GetSysColor(COLOR_BTNTEXT))
                          : Inherited::BarMarkArrowColor(ABarControl, AState);
}

Integer TkxBarFlatPainter::GetDrawMarkElementColor(TkxBarControl* ABarControl) {
  if (IsHighContrastWhite() && ABarControl->GetMarkDrawState() == msSelected) return COLOR_BTNFACE;
  return Inherited::GetDrawMarkElementColor(ABarControl);
}

TColor TkxBarFlatPainter::ComboControlArrowColor(TkxBarEditLikeControlDrawParams* ADrawParams) {
  // Selection is judged first, so a selected combo that is disabled skips the shadow colour below
  // and, unless it is dropped down or in the white high contrast scheme, gets the inherited one.
  if (ADrawParams->DrawSelected && (ADrawParams->DroppedDown || IsHighContrastWhite()))
    return clHighlightText;
  if (!ADrawParams->DrawSelected && !ADrawParams->Enabled) return clBtnShadow;
  return Inherited::ComboControlArrowColor(ADrawParams);
}

HBRUSH TkxBarFlatPainter::ComboControlButtonBrush(TkxBarEditLikeControlDrawParams* ADrawParams) {
  // In a menu an unselected button takes the toolbar brush of its bar. Without a parent there is
  // no bar to ask, so the inherited brush is used.
  if (ADrawParams->PaintType == ptMenu && !ADrawParams->DrawSelected && ParentOf(ADrawParams))
    return ParentOf(ADrawParams)->GetToolbarBrush();
  return Inherited::ComboControlButtonBrush(ADrawParams);
}

HBRUSH TkxBarFlatPainter::ButtonControlArrowBrush(TkxBarItemControlDrawParams* ADrawParams) {
  TCustomkxBarControl* Parent = ParentOf(ADrawParams);
  // The inherited brush covers unselected buttons and items without a parent; past this line
  // Parent can be used without a check.
  if (!ADrawParams->DrawSelected || !Parent) return Inherited::ButtonControlArrowBrush(ADrawParams);
  if (ADrawParams->DroppedDown || IsHighContrastWhite()) return Parent->GetToolbarDownedSelBrush();
  return Parent->GetToolbarSelBrush();
}

HBRUSH TkxBarFlatPainter::GlyphBkgndBrush(TkxBarItemControl* ABarItemControl, TkxBarPaintType APaintType,
                                          bool, bool ASelected, bool ADowned, bool ADrawDowned,
                                          bool ADroppedDown, bool AForceUseBkBrush, bool) {
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  // An item without a parent has no bar to take state brushes from, so it falls back to its own
  // background. This has to precede the tests below, which all dereference Parent.
  if (!Parent) return ABarItemControl->BkBrush();
  // While its bar is open, an item that isn't downed gets the owner brush, the one
  // BarDrawBarControlOwnerLink fills the connecting strip with, so the item and the opened bar
  // look like one surface. This comes before the selection tests because the item may well be
  // selected at the same time.
  if (ADroppedDown) return ADowned ? Parent->GetToolbarDownedSelBrush() : Parent->GetBarControlOwnerBrush();
  if (ASelected && (ADowned || ADrawDowned)) return Parent->GetToolbarDownedSelBrush();
  if (ASelected) return Parent->GetToolbarSelBrush();
  if (ADowned) return Parent->GetToolbarDownedBrush();
  // An idle glyph in a menu takes on the icon column's colour. AForceUseBkBrush overrides this
  // case alone; the active states above win over it.
  if (APaintType == ptMenu && !AForceUseBkBrush) return Parent->GetToolbarBrush();
  return ABarItemControl->BkBrush();
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void TkxBarFlatPainter::FrameFlatSelRect(HDC DC, const TRect& R) {
  // In these two high contrast schemes the frame uses the highlight text colour. Otherwise the
  // free function draws it; the leading :: is needed there, since without it the call would
  // resolve to this method and recurse without end.
  if (IsHighContrastBlack() || IsHighContrast2())
    Frame(DC, R, SysBrush(COLOR_HIGHLIGHTTEXT));
  else
    ::FrameFlatSelRect(DC, R);
}

// Selection wins over everything, and a downed state counts only outside menus: a downed item in a
// menu that isn't selected gets the grey shadow frame. The last case frames in the bar's
// background brush, which removes an earlier frame instead of leaving it on the screen.
void TkxBarFlatPainter::DrawFrameRect(TkxBarItemControl* ABarItemControl, HDC ADC, const TRect& ARect, HBRUSH,
                                      TkxBarPaintType APaintType, bool ASelected, bool ADowned) {
  if (ASelected || (ADowned && APaintType != ptMenu))
    FrameFlatSelRect(ADC, ARect);
  else if (APaintType == ptMenu)
    Frame(ADC, ARect, SysBrush(COLOR_BTNSHADOW));
  else
    Frame(ADC, ARect, BkBrushOf(ABarItemControl->Parent()));
}

void TkxBarFlatPainter::FrameAndFillRect(TkxBarItemControl* ABarItemControl, HDC DC, TRect& R, bool,
                                         bool Selected, bool Pressed) {
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  HBRUSH FillBrush;
  // A selected item without a parent takes the other branch, as there is no bar to supply the
  // selection brushes. Pressed matters only for a selected item.
  if (Selected && Parent) {
    FrameFlatSelRect(DC, R);
    FillBrush = Pressed ? Parent->GetToolbarDownedSelBrush() : Parent->GetToolbarSelBrush();
  } else {
    FillBrush = BkBrushOf(Parent);
    // The frame uses the same brush as the fill, so an unselected item shows no edge and an old
    // selection frame is painted over.
    Frame(DC, R, FillBrush);
  }
  // Shrinks before filling so that the frame survives, and hands the interior back to the caller:
  // {0, 0, 20, 20} comes back as {1, 1, 19, 19}.
  R = Shrunk(R, 1);
  Fill(DC, R, FillBrush);
}

void TkxBarFlatPainter::DrawLowered(HDC DC, TRect& R) {
  Frame(DC, R, SysBrush(COLOR_BTNSHADOW));
  R = Shrunk(R, 1);
}

void TkxBarFlatPainter::DrawStaticBorder(TkxBarStaticLikeControlDrawParams* ADrawParams, TRect& ARect) {
  const TRect O = ADrawParams->BorderOffsets;
  // BorderOffsets holds margins. For {0, 0, 100, 20} with all four at 1 the content is {1, 1, 99,
  // 19}; an offset of 0 leaves that side without a border.
  const TRect Content{ARect.Left + O.Left, ARect.Top + O.Top, ARect.Right - O.Right, ARect.Bottom - O.Bottom};
  HDC DC = DCOf(ADrawParams);
  {
    // The exclusion must last only for this block. The content area is drawn by later code on the
    // same DC, which would paint nothing there if the clipping stayed.
    TSavedClip Clip(DC);
    ExcludeClipRect(DC, Content.Left, Content.Top, Content.Right, Content.Bottom);
    Fill(DC, ARect, StaticBorderBrush(ADrawParams->BarItemControl(), ADrawParams->BorderStyle));
  }
  ARect = Content;
}

void TkxBarFlatPainter::DrawGlyphBorder(TkxBarItemControl* ABarItemControl, HDC DC, HBRUSH ABrush,
                                        bool NeedBorder, TRect R, TkxBarPaintType PaintType, bool,
                                        bool Selected, bool Down, bool DrawDowned, bool ADroppedDown, bool) {
  // An item with an open bar comes first, because its border has to stay open towards that bar
  // even when it is also downed or selected. The owned bar may be null, in which case the border
  // closes.
  if (ADroppedDown)
    BarDrawBarControlOwnerBorder(ABarItemControl->Parent(), DC, R, ABarItemControl,
                                 ABarItemControl->GetOwnedBarControl());
  else if (Down || (Selected && PaintType != ptMenu))
    FrameFlatSelRect(DC, R);
  else if (NeedBorder)
    DrawBackgroundFrameRect(ABarItemControl, DC, R, ABrush,
                            Down || Selected || DrawDowned || ABarItemControl->FNonRecent ||
                                ABarItemControl->IsBkColorAssigned());
}

void TkxBarFlatPainter::DrawGlyphCheckMark(TkxBarItemControl* ABarItemControl, HDC DC, Integer X, Integer Y,
                                           Integer DoubleSize) {
  const Integer D = DoubleSize;
  const bool Enabled = ABarItemControl->GetEnabled();
  // Disabled marks are grey. Enabled ones are white in two of the high contrast schemes and black
  // otherwise.
  const COLORREF C = !Enabled                                     ? SysRgb(COLOR_BTNSHADOW)
                     : IsHighContrastWhite() || IsHighContrast2() ? 0xFFFFFF
                                                                  : 0x000000;
  // Draws the same tick 2 * D times, each one pixel lower, to give it thickness. With D = 1 at (0,
  // 0), an enabled mark runs (1, 2), (3, 4), (8, -1) and then again one pixel down. A disabled
  // mark starts with K = 1, so the whole tick sits one pixel lower.
  for (Integer K = Enabled ? 0 : 1, N = 0; N < 2 * D; ++K, ++N)
    Stroke(DC, C, {{X + D, Y + K + 2 * D}, {X + 3 * D, Y + K + 4 * D}, {X + 8 * D, Y + K - D}});
}

// Paints everything behind a menu item except the icon rectangle: first the outer one-pixel ring,
// then four areas around the icon, with the icon column and the caption side in their own colours.
void TkxBarFlatPainter::DrawItemBackgroundInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                    const TRect& ARect) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  TCustomkxBarControl* Parent = I->Parent();
  HDC DC = DCOf(ADrawParams);
  const Integer IconArea = Parent ? Parent->IconAreaSize() : 0;
  const TRect Icon = SubMenuControlGetItemIconRect(ARect, IconArea);
  // A selected or non-recent item is painted opaque, since its fill differs from the menu's
  // ordinary background.
  const bool Selected = ADrawParams->DrawSelected, Opaque = Selected || I->FNonRecent;
  TRect R = ARect;
  if (Selected) {
    FrameFlatSelRect(DC, R);
  } else {
    // The ring of an unselected item is painted in two parts so that it can't be seen: up to Split
    // in the icon column's colour, beyond it in the bar's background. This also removes the frame
    // left by an earlier selection.
    const Integer Split = R.Left + IconArea + 1;
    HBRUSH Flat = FlatBrush(Parent, kFlat), Bk = BkBrushOf(Parent);
    Fill(DC, {R.Left, R.Top, Split, R.Top + 1}, Flat);
    Fill(DC, {R.Left, R.Bottom - 1, Split, R.Bottom}, Flat);
    Fill(DC, {R.Left, R.Top, R.Left + 1, R.Bottom}, Flat);
    Fill(DC, {Split, R.Top, R.Right, R.Top + 1}, Bk);
    Fill(DC, {Split, R.Bottom - 1, R.Right, R.Bottom}, Bk);
    Fill(DC, {R.Right - 1, R.Top, R.Right, R.Bottom}, Bk);
  }
  R = Shrunk(R, 1);
  HBRUSH Sel = Parent ? Parent->GetToolbarSelBrush() : SysBrush(COLOR_HIGHLIGHT);
  HBRUSH B2 = Selected ? Sel : FlatBrush(Parent, kFlat);
  // The strip right of the icon, then the areas above and below it; the icon itself is left alone.
  // If the icon ends at 21, the caption side starts at 23, which equals Split for an item at 0
  // with an icon area of 22.
  DrawBackground(I, DC, {Icon.Right, Icon.Top, Icon.Right + 2, Icon.Bottom}, B2, Opaque);
  DrawBackground(I, DC, {R.Left, R.Top, Icon.Right + 2, Icon.Top}, B2, Opaque);
  DrawBackground(I, DC, {R.Left, Icon.Bottom, Icon.Right + 2, R.Bottom}, B2, Opaque);
  DrawBackground(I, DC, {Icon.Right + 2, R.Top, R.Right, R.Bottom}, Selected ? Sel : I->BkBrush(), Opaque);
}

void TkxBarFlatPainter::DrawButtonControlArrowBackground(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                         TRect& R1, HBRUSH ABrush) {
  Inherited::DrawButtonControlArrowBackground(ADrawParams, R1, ABrush);
  // A button dropped down outside a menu gets no frame of its own, so the border that opens
  // towards its bar isn't closed off by one.
  if (!(ADrawParams->DroppedDown && ADrawParams->PaintType != ptMenu))
    DrawFrameRect(ADrawParams->BarItemControl(), DCOf(ADrawParams), R1, ABrush, ADrawParams->PaintType,
                  ADrawParams->DrawSelected, ADrawParams->Downed);
}

void TkxBarFlatPainter::ComboControlDrawSimpleButton(TkxBarEditLikeControlDrawParams* ADrawParams,
                                                     TRect& ARect, HBRUSH ABrush) {
  HDC DC = DCOf(ADrawParams);
  if (ADrawParams->DrawSelected) {
    // The selected frame lies one pixel outside the button, and the later shrink brings ARect back
    // to its original size. For {80, 2, 92, 18} the frame is {79, 1, 93, 19} and the fill {80, 2,
    // 92, 18}; unselected, the fill is {81, 3, 91, 17}.
    ARect = Shrunk(ARect, -1);
    FrameFlatSelRect(DC, ARect);
  } else {
    auto* E = dynamic_cast<TkxBarEditControl*>(ADrawParams->BarItemControl());
    // An enabled edit control blends the button's edge into the edit field. A disabled one, or an
    // item that isn't an edit control, uses the bar's background.
    HBRUSH FrameBrush = ADrawParams->Enabled && E ? E->GetEditBkBrush() : BkBrushOf(ParentOf(ADrawParams));
    Frame(DC, ARect, FrameBrush);
    // The column just left of the button is where the selected frame had its left side, so it has
    // to be repainted when the selection goes.
    Fill(DC, {ARect.Left - 1, ARect.Top, ARect.Left, ARect.Bottom}, FrameBrush);
  }
  ARect = Shrunk(ARect, 1);
  Fill(DC, ARect, ABrush);
}

// The tests run from special to general: selected, then an opaque item in a menu, then enabled or
// transparent, and what is left, disabled and opaque, gets the grey frame. The null check on
// Parent sits in the menu test because that branch asks the bar for a brush.
void TkxBarFlatPainter::EditControlDrawBorder(TkxBarEditLikeControlDrawParams* ADrawParams, TRect& ARect) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  TCustomkxBarControl* Parent = I->Parent();
  HDC DC = DCOf(ADrawParams);
  if (ADrawParams->DrawSelected)
    FrameFlatSelRect(DC, ARect);
  else if (ADrawParams->PaintType == ptMenu && !ADrawParams->IsTransparent && Parent)
    Frame(DC, ARect, Parent->GetToolbarBrush());
  else if (ADrawParams->Enabled || ADrawParams->IsTransparent)
    DrawBackgroundFrameRect(I, DC, ARect, BkBrushOf(Parent), ADrawParams->IsTransparent && I->FNonRecent);
  else
    Frame(DC, ARect, SysBrush(COLOR_BTNSHADOW));
  // The frame is one pixel wide, as EditControlBorderOffsets reports, and the caller goes on with
  // the interior.
  ARect = Shrunk(ARect, 1);
}

void TkxBarFlatPainter::EditControlDrawSelectionFrame(TkxBarEditLikeControlDrawParams* ADrawParams,
                                                      const TRect& ARect) {
  Inherited::EditControlDrawSelectionFrame(ADrawParams, ARect);
  HDC DC = DCOf(ADrawParams);
  const TRect In = Shrunk(ARect, 1);
  // Builds a ring one pixel wide, one pixel inside ARect. For {0, 0, 50, 20} it is {1, 1, 49, 19}
  // without {2, 2, 48, 18}. Removing it from the clip region keeps later drawing of the edit's
  // content off it.
  HRGN Ring = CreateRectRgn(In.Left, In.Top, In.Right, In.Bottom);
  HRGN Inner = CreateRectRgn(In.Left + 1, In.Top + 1, In.Right - 1, In.Bottom - 1);
  CombineRgn(Ring, Ring, Inner, RGN_DIFF);
  ExtSelectClipRgn(DC, Ring, RGN_DIFF);
  // Both regions can be deleted at once, because ExtSelectClipRgn works with a copy and the DC
  // keeps no reference to them.
  DeleteObject(Ring);
  DeleteObject(Inner);
}

void TkxBarFlatPainter::CustomComboDrawItem(TkxBarCustomCombo* ABarCustomCombo, TgxCanvas* ACanvas,
                                            Integer AIndex, const TRect& ARect, const TOwnerDrawState&,
                                            bool AInteriorIsDrawing) {
  // A negative index means the combo's own field, not a list entry, so the current text is shown;
  // Strings must not be called with it.
  const String Text = AIndex < 0 ? ABarCustomCombo->Text() : ABarCustomCombo->Items()->Strings(AIndex);
  // Uses the brush already set on the canvas, so the caller has to choose the colours for the
  // item's state before calling.
  Fill(ACanvas->Handle(), ARect, ACanvas->Brush()->Handle());
  ACanvas->Canvas()->TextOut(ARect.Left + 2, ARect.Top + (AInteriorIsDrawing ? 2 : 0), Text);
}

void TkxBarFlatPainter::DateNavigatorDrawButton(TkxBarItem*, HDC DC, const TRect& R, const String& ACaption,
                                                bool) {
  // Two nested one-pixel frames, shadow outside and face inside, so the caption area starts two
  // pixels in.
  Frame(DC, R, SysBrush(COLOR_BTNSHADOW));
  Frame(DC, Shrunk(R, 1), SysBrush(COLOR_BTNFACE));
  DateNavigatorDrawButtonCaption(DC, Shrunk(R, 2), 0, ACaption, true);
}

void TkxBarFlatPainter::SpinEditControlDrawButton(TkxBarSpinEditDrawParams* ADrawParams, const TRect& ARect,
                                                  Integer AButtonIndex) {
  // A copy, because FrameAndFillRect shrinks the rectangle it gets, while the arrow position below
  // is computed from the full button. A button counts as pressed when it is the active one.
  TRect R = ARect;
  FrameAndFillRect(ADrawParams->BarItemControl(), DCOf(ADrawParams), R, ADrawParams->Enabled,
                   ADrawParams->DrawSelected, AButtonIndex == ADrawParams->ActiveButtonIndex);
  DrawSpinEditArrow(ADrawParams, GetSpinEditArrowPos(ADrawParams, ARect, AButtonIndex), AButtonIndex);
}

void TkxBarFlatPainter::DrawSpinEditArrow(TkxBarSpinEditDrawParams* ADrawParams, const TPoint& AArrowPos,
                                          Integer AButtonIndex) {
  const Integer W = ADrawParams->ArrowSize.cx;
  // Button 3 points up, the others down. For a width of 5 the base runs from X to X + 4 and the
  // tip is at X + 2, two pixels above or below it.
  const Integer Apex = AButtonIndex == 3 ? -(W / 2) : W / 2;
  int Colour = COLOR_BTNTEXT;
  if (!ADrawParams->Enabled)
    Colour = COLOR_BTNSHADOW;
  else if (ADrawParams->DrawSelected && IsHighContrastWhite())
    Colour = COLOR_BTNFACE;
  const POINT P[3] = {{AArrowPos.X, AArrowPos.Y},
                      {AArrowPos.X + W - 1, AArrowPos.Y},
                      {AArrowPos.X + W / 2, AArrowPos.Y + Apex}};
  HDC DC = DCOf(ADrawParams);
  HBRUSH B = CreateSolidBrush(SysRgb(Colour));
  // The pen has the fill's colour, since Polygon outlines with the current pen and would otherwise
  // leave an edge in some other colour.
  HPEN Pen = CreatePen(PS_SOLID, 1, SysRgb(Colour));
  HGDIOBJ OldB = SelectObject(DC, B), OldP = SelectObject(DC, Pen);
  Polygon(DC, P, 3);
  // The old objects go back first, because a brush or pen must not be deleted while it is selected
  // into a DC.
  SelectObject(DC, OldB);
  SelectObject(DC, OldP);
  DeleteObject(B);
  DeleteObject(Pen);
}

void TkxBarFlatPainter::DrawQuickCustItemFrame(TkxBarItemControl* ABarItemControl, HDC DC, TRect& R,
                                               TRect& ARect, bool Selected) {
  Inherited::DrawQuickCustItemFrame(ABarItemControl, DC, R, ARect, Selected);
  // The unselected frame is in the toolbar colour, or the button face without a parent, so it
  // blends in and wipes an earlier selection frame.
  if (!Selected) {
    TCustomkxBarControl* Parent = ABarItemControl->Parent();
    DrawBackgroundFrameRect(ABarItemControl, DC, R,
                            Parent ? BarToolbarBrush(Parent) : SysBrush(COLOR_BTNFACE), false);
  }
  R = Shrunk(R, 1);
}

void TkxBarFlatPainter::DrawQuickCustItemFrameSelected(TkxBarItemControl* ABarItemControl, HDC DC,
                                                       const TRect& WholeR, const TRect& R, bool Selected) {
  if (!Selected) return;
  FrameFlatSelRect(DC, WholeR);
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  // Fills the two pixels to the right of R in the selection colour, so there is no unpainted gap
  // between this part and the rest of the framed item.
  Fill(DC, {R.Right, R.Top, R.Right + 2, R.Bottom},
       Parent ? Parent->GetToolbarSelBrush() : SysBrush(COLOR_HIGHLIGHT));
}

void TkxBarFlatPainter::BarDrawBeginGroup(TCustomkxBarControl* ABarControl, HDC DC,
                                          const TRect& ABeginGroupRect, HBRUSH AToolbarBrush, bool AHorz) {
  // Splits the gap into two margins with the line between them. A horizontal group from 10 to 15
  // has S = 2: margins 10 to 12 and 13 to 15, and the line at 12. The margins go through
  // FillBackground, so the bar's own background shows there.
  const Integer S = BarBeginGroupSideSize();
  TRect R = ABeginGroupRect, A = R, B = R;
  if (AHorz) {
    A.Bottom = A.Top + S;
    B.Top = B.Bottom - S;
    R.Top += S;
    R.Bottom -= S;
  } else {
    A.Right = A.Left + S;
    B.Left = B.Right - S;
    R.Left += S;
    R.Right -= S;
  }
  ABarControl->FillBackground(DC, A, A, AToolbarBrush, clNone);
  ABarControl->FillBackground(DC, B, B, AToolbarBrush, clNone);
  Fill(DC, AHorz ? TRect{R.Left, R.Top, R.Right, R.Top + 1} : TRect{R.Left, R.Top, R.Left + 1, R.Bottom},
       SysBrush(COLOR_BTNSHADOW));
}

void TkxBarFlatPainter::BarDrawCloseButton(TkxBarControl* ABarControl, HDC DC, const TRect& ARect) {
  BarDrawCaptionElement(ABarControl, DC, ARect, ABarControl->FCloseButtonState);
  TRect R = Shrunk(ARect, 3, 4);
  // The cross needs an even width because each arm is two pixels thick; with an odd width the arms
  // wouldn't meet symmetrically. The height is then one less than the width.
  if (R.Width() % 2 != 0) R.Right -= 1;
  R.Bottom = R.Top + R.Width() - 1;
  const COLORREF C = Rgb(BarMarkArrowColor(ABarControl, ABarControl->FCloseButtonState));
  const Integer L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  // Each arm is two strokes one pixel apart. With L = T = 0, Rt = 8 and B = 7, the first arm is
  // (0, 0) to (7, 7) and (1, 0) to (8, 7), the second (0, 6) to (7, -1) and (1, 6) to (8, -1).
  Stroke(DC, C, {{L, T}, {Rt - 1, B}});
  Stroke(DC, C, {{L + 1, T}, {Rt, B}});
  Stroke(DC, C, {{L, B - 1}, {Rt - 1, T - 1}});
  Stroke(DC, C, {{L + 1, B - 1}, {Rt, T - 1}});
}

void TkxBarFlatPainter::BarDrawDockedBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& ARect,
                                               HBRUSH AToolbarBrush) {
  HBRUSH Face = SysBrush(COLOR_BTNFACE);
  Frame(DC, ARect, Face);
  TRect R = Shrunk(ARect, 1);
  // Paints the four corner pixels of the next ring in the face colour, the same as the outer
  // frame, which makes the bar's corners look rounded.
  for (const TPoint& P : {TPoint{R.Left, R.Top}, TPoint{R.Right - 1, R.Top}, TPoint{R.Left, R.Bottom - 1},
                          TPoint{R.Right - 1, R.Bottom - 1}})
    Fill(DC, {P.X, P.Y, P.X + 1, P.Y + 1}, Face);
  R = Shrunk(R, 1);
  // A bar that can't be moved has no grip, so only the border is drawn.
  if (!ABarControl->CanMoving()) return;
  const bool Horz = ABarControl->GetHorizontal();
  const Integer G = GripperSize(ABarControl);
  // R is two pixels inside the bar here. The gap and gripper size are those FingersSize adds up; a
  // new grip position has to respect that sum.
  const TRect Grip = GripRect(R, Horz, BeforeFingersSize(), G, 3);
  // Stripes across the gripper's length: shadow at even distances from its start, toolbar between.
  const Integer Length = Horz ? Grip.Height() : Grip.Width();
  for (Integer I = 0; I < Length; ++I) {
    const TRect Stripe = Horz ? TRect{Grip.Left, Grip.Top + I, Grip.Right, Grip.Top + I + 1}
                              : TRect{Grip.Left + I, Grip.Top, Grip.Left + I + 1, Grip.Bottom};
    Fill(DC, Stripe, I % 2 == 0 ? SysBrush(COLOR_BTNSHADOW) : AToolbarBrush);
  }
}

void TkxBarFlatPainter::BarDrawFloatingBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& ARect,
                                                 const TRect& CR, HBRUSH AToolbarBrush) {
  TRect R = ARect;
  Frame(DC, R, FlatBrush(ABarControl, kFlatBorder));
  R = Shrunk(R, 1);
  Frame(DC, R, SysBrush(COLOR_BTNHIGHLIGHT));
  // Two rings are already painted, so the loop fills the rest of the border width. A border 4 wide
  // gets two more rings; one of 2 or less gets none. The width is measured on the left and used on
  // all sides.
  for (Integer I = 0; I < CR.Left - ARect.Left - 2; ++I) {
    R = Shrunk(R, 1);
    Frame(DC, R, AToolbarBrush);
  }
}

void TkxBarFlatPainter::BarDrawMark(TkxBarControl* ABarControl, HDC DC, const TRect& MarkR) {
  // With a close button next to the mark, the pixel column between them is painted in the caption
  // colour.
  if (ABarControl->HasCloseButton())
    FillColor(DC, {MarkR.Right, MarkR.Top, MarkR.Right + 1, MarkR.Bottom},
              Rgb(ABarControl->GetCaptionBkColor()));
  // While pressed, the mark is drawn as the owner of the quick customization popup, open towards
  // it. In the other states it is an ordinary caption element.
  if (ABarControl->GetMarkDrawState() == msPressed)
    BarDrawBarControlOwner(ABarControl, DC, MarkR, ABarControl->FQuickPopup);
  else
    BarDrawCaptionElement(ABarControl, DC, MarkR, ABarControl->GetMarkDrawState());
  TkxBarPainter::BarDrawMark(ABarControl, DC, MarkR);
}

void TkxBarFlatPainter::BarDrawMarkBackground(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                                              HBRUSH AToolbarBrush) {
  // The pressed and selected states paint the whole area and return. Only the idle state gets past
  // the switch, where frame and interior both use the toolbar brush and so show no edge.
  switch (ABarControl->GetMarkDrawState()) {
  case msPressed:
    BarDrawBarControlOwner(ABarControl, DC, ItemRect, ABarControl->FQuickPopup);
    return;
  case msSelected:
    FrameFlatSelRect(DC, ItemRect);
    Fill(DC, Shrunk(ItemRect, 1), ABarControl->GetToolbarSelBrush());
    return;
  case msNone:
    break;
  }
  Frame(DC, ItemRect, AToolbarBrush);
  const TRect Inner = Shrunk(ItemRect, 1);
  ABarControl->FillBackground(DC, Inner, Inner, AToolbarBrush, clNone);
}

void TkxBarFlatPainter::BarDrawMDIButton(TkxBarControl* ABarControl, TkxBarMDIButton AButton, Integer AState,
                                         HDC DC, const TRect& ARect) {
  const TRect R = Shrunk(ARect, 1);
  // A button too small to hold anything inside its frame is skipped, before a bitmap with no area
  // is created.
  if (R.IsEmpty()) return;
  UINT Style = (AButton == mdibMinimize  ? DFCS_CAPTIONMIN
                : AButton == mdibRestore ? DFCS_CAPTIONRESTORE
                                         : DFCS_CAPTIONCLOSE) |
               DFCS_FLAT;
  if (AState == 1) Style |= DFCS_INACTIVE;
  TOwned<TBitmap> Bitmap(gxCreateBitmap(R.Width(), R.Height()));
  // The face is one pixel larger than the bitmap on every side, so the edge that DrawFrameControl
  // gives the button falls outside and only the symbol area is kept.
  RECT Face{-1, -1, R.Width() + 1, R.Height() + 1};
  DrawFrameControl(Bitmap->Canvas()->Handle(), &Face, DFC_CAPTION, Style);
  // States 2 to 4 have a fill and a frame: the selection, downed and downed selection brushes in
  // that order. The rest get the bar's background; state 1 is the disabled one.
  if (AState >= 2 && AState <= 4) {
    Fill(DC, R,
         AState == 2   ? ABarControl->GetToolbarSelBrush()
         : AState == 3 ? ABarControl->GetToolbarDownedBrush()
                       : ABarControl->GetToolbarDownedSelBrush());
    FrameFlatSelRect(DC, ARect);
  } else {
    ABarControl->FillBackground(DC, ARect, ARect, ABarControl->FBkBrush, clNone);
  }
  TkxBarGlyphState S;
  S.Enabled = AState != 1;
  // The symbol goes on last, with transparency, so that the state's fill shows through around it.
  TransparentDraw(DC, R, Bitmap.get(), nullptr, -1, S);
}

void TkxBarFlatPainter::BarOffsetFloatingBarCaption(TkxBarControl* ABarControl, Integer& X, TRect& R) {
  X += 2;
  // Ends the caption at the left edge of the mark, so that long text doesn't run under it.
  R.Right = ABarControl->MarkNCRect().Left;
}

void TkxBarFlatPainter::BarDrawBarControlOwner(TCustomkxBarControl* ACustomBarControl, HDC DC, const TRect& R,
                                               TCustomkxBarControl* ABarControl) {
  // There is no item control here, so null is passed; the border code hands it on without using
  // it.
  BarDrawBarControlOwnerBorder(ACustomBarControl, DC, R, nullptr, ABarControl);
  Fill(DC, Shrunk(R, 1), ACustomBarControl->GetBarControlOwnerBrush());
}

void TkxBarFlatPainter::BarDrawBarControlOwnerBorder(TCustomkxBarControl* ACustomBarControl, HDC DC,
                                                     const TRect& R, TkxBarItemControl* ABarItemControl,
                                                     TCustomkxBarControl* ABarControl) {
  // Stays empty if there is no opened bar or it has no window yet. The frame below is then drawn
  // closed, with no strip and no exclusion.
  TRect Link{};
  if (ABarControl && ABarControl->HandleAllocated()) {
    Link = ABarControl->GetOwnerLinkBounds(true);
    TPoint Origin;
    if (TWinControl* Owner = ABarControl->GetOwnerControl()) {
      POINT P{0, 0};
      ClientToScreen(Owner->Handle(), &P);
      const TRect Client{P.x, P.y, P.x + Owner->ClientWidth(), P.y + Owner->ClientHeight()};
      // Decides which DC the owner is painting with. If the link overlaps the owner's client area,
      // positions count from the client corner, otherwise from the window corner, as when painting
      // the non-client border. The comparisons are strict, so rectangles that merely touch don't
      // count as overlapping.
      const bool Meets = std::max(Link.Left, Client.Left) < std::min(Link.Right, Client.Right) &&
                         std::max(Link.Top, Client.Top) < std::min(Link.Bottom, Client.Bottom);
      RECT W{};
      GetWindowRect(Owner->Handle(), &W);
      Origin = Meets ? TPoint{Client.Left, Client.Top} : TPoint{W.left, W.top};
    } else {
      // Without an owner control there is no window to measure, so the origin of the DC itself is
      // used.
      Origin = DCOrigin(DC);
    }
    // From screen to DC coordinates: a link at 300 on the screen and an origin at 280 give 20.
    Link = Moved(Link, -Origin.X, -Origin.Y);
  }
  BarDrawBarControlOwnerLink(ACustomBarControl, DC, R, Link, ABarItemControl);
  // The strip is painted before this and then excluded, so the frame can't cross it and the border
  // stays open where the bar is attached. The exclusion ends with the method.
  TSavedClip Clip(DC);
  if (!Link.IsEmpty()) ExcludeClipRect(DC, Link.Left, Link.Top, Link.Right, Link.Bottom);
  BarDrawBarControlOwnerFrame(ACustomBarControl, DC, R);
}

void TkxBarFlatPainter::BarDrawBarControlOwnerFrame(TCustomkxBarControl* ACustomBarControl, HDC DC,
                                                    const TRect& R) {
  Frame(DC, R, FlatBrush(ACustomBarControl, kFlatBorder));
}

void TkxBarFlatPainter::BarDrawBarControlOwnerLink(TCustomkxBarControl* ACustomBarControl, HDC DC,
                                                   const TRect&, const TRect& ALinkR, TkxBarItemControl*) {
  // The same brush that BarDrawBarControlOwner fills the interior with, so no seam shows between
  // the two.
  if (!ALinkR.IsEmpty()) Fill(DC, ALinkR, ACustomBarControl->GetBarControlOwnerBrush());
}

HBRUSH TkxBarFlatPainter::GetToolbarBrush(TkxBarItemControl* ABarItemControl) {
  return FlatBrush(ABarItemControl->Parent(), kFlat);
}

HBRUSH TkxBarFlatPainter::StaticBorderBrush(TkxBarItemControl*, TkxBarStaticBorderStyle) {
  return SysBrush(COLOR_BTNSHADOW);
}

TColor TkxBarFlatPainter::SubMenuControlGetSeparatorColor() {
  return static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW));
}

void TkxBarFlatPainter::SubMenuControlDrawBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                                 const TRect& ARect) {
  Frame(DC, ARect, FlatBrush(ABarSubMenuControl, kFlatBorder));
  // Painted after the frame, since it has to cover the part of the border that faces the owner.
  BarDrawOwnerLink(ABarSubMenuControl, DC);
  if (!ABarSubMenuControl->Detachable()) return;
  const TRect R = Shrunk(ARect, 1);
  HBRUSH Window = SysBrush(COLOR_WINDOW);
  // The window-coloured line and the two side columns surround the caption. With a caption height
  // of 7 the columns run from R.Top + 1 to R.Top + 8, directly below the line, which accounts for
  // the extra pixel in SubMenuControlDetachCaptionAreaSize.
  const Integer H = ABarSubMenuControl->GetDetachCaptionSize();
  Fill(DC, {R.Left, R.Top, R.Right, R.Top + 1}, Window);
  Fill(DC, {R.Left, R.Top + 1, R.Left + 1, R.Top + 1 + H}, Window);
  Fill(DC, {R.Right - 1, R.Top + 1, R.Right, R.Top + 1 + H}, Window);
  SubMenuControlDrawDetachCaption(ABarSubMenuControl, DC, ABarSubMenuControl->DetachCaptionRect());
}

void TkxBarFlatPainter::SubMenuControlDrawClientBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                                       const TRect& R, HBRUSH ABrush) {
  Frame(DC, R, ABarSubMenuControl->GetToolbarItemsBrush());
  // The column starts and ends one pixel short, so it stays inside the ring just drawn and leaves
  // its corners intact.
  Fill(DC, {R.Left + 1, R.Top + 1, R.Left + 2, R.Bottom - 1}, ABrush);
}

void TkxBarFlatPainter::SubMenuControlDrawDetachCaption(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                                        const TRect& ARect) {
  TRect R = ARect;
  const bool Selected = ABarSubMenuControl->FDetachCaptionSelected;
  HBRUSH Brush = FlatBrush(ABarSubMenuControl, kFlat);
  if (Selected) {
    FrameFlatSelRect(DC, R);
    R = Shrunk(R, 1);
    Brush = ABarSubMenuControl->GetToolbarSelBrush();
  }
  Fill(DC, R, Brush);
  // Centres a grip 33 pixels wide. For a caption 133 wide D is -50, so the grip starts 50 pixels
  // in and leaves 50 on the right. In a caption narrower than 33 D is positive and the grip
  // extends past both sides.
  const Integer D = (33 - R.Width()) / 2;
  R.Left -= D;
  R.Top += 1;
  R.Bottom -= 1;
  R.Right = R.Left + 33;
  // Paints every second row, so the caption's fill shows between the lines. Selected lines are
  // darker, in the button text colour.
  for (Integer Y = R.Top; Y < R.Bottom; Y += 2)
    Fill(DC, {R.Left, Y, R.Right, Y + 1}, SysBrush(Selected ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
}

void TkxBarFlatPainter::SubMenuControlDrawBeginGroup(TkxBarSubMenuControl* ABarSubMenuControl,
                                                     TkxBarItemControl* AControl, TgxCanvas* ACanvas,
                                                     const TRect& ABeginGroupRect) {
  // FNonRecent counts only while non-recent colouring isn't being ignored; TextSide and Opaque
  // both depend on the combined result.
  const bool NonRecent = !IgnoreNonRecentColor() && AControl->FNonRecent;
  // Where the recent state changes at this group, the caption side takes the items brush and isn't
  // forced opaque. Within a run of non-recent items it uses the bar's background and is opaque.
  HBRUSH TextSide = NonRecent && AControl->FChangeRecentGroup
                        ? SubMenuControlToolbarItemsBrush(ABarSubMenuControl)
                        : BkBrushOf(ABarSubMenuControl);
  const bool Opaque = NonRecent && !AControl->FChangeRecentGroup;
  const TRect& R = ABeginGroupRect;
  // The icon column's colour ends here and the caption side begins, so the column runs on unbroken
  // between two items.
  const Integer X = R.Left + AControl->GetTextAreaOffset();
  HDC DC = ACanvas->Handle();
  DrawBackground(AControl, DC, {R.Left, R.Top, X, R.Bottom}, FlatBrush(ABarSubMenuControl, kFlat), Opaque);
  DrawBackground(AControl, DC, {X, R.Top, R.Right, R.Bottom}, TextSide, Opaque);
  // The middle row of the strip: 35 to 40 gives 37, which leaves two pixels above and below. The
  // line starts past the text indent, so it doesn't enter the icon column.
  const Integer Y = (R.Top + R.Bottom) / 2;
  SubMenuControlDrawSeparator(ACanvas, {X + SubMenuBeginGroupIndent(), Y, R.Right + 1, Y + 1});
}

void TkxBarFlatPainter::SubMenuControlDrawSeparator(TgxCanvas* ACanvas, const TRect& ARect) {
  // Fills the top row of ARect only, so the line is one pixel thick whatever height is passed.
  FillColor(ACanvas->Handle(), {ARect.Left, ARect.Top, ARect.Right, ARect.Top + 1},
            Rgb(SubMenuControlGetSeparatorColor()));
}

void TkxBarFlatPainter::SubMenuControlDrawNonRecentGroupSeparator(TkxBarSubMenuControl*, TgxCanvas*,
                                                                  TgxArrowDirection) {}

void TkxBarFlatPainter::SubMenuControlDrawMarkSelection(TkxBarSubMenuControl* ABarSubMenuControl, HDC ADC,
                                                        const TRect& AMarkRect) {
  FrameFlatSelRect(ADC, AMarkRect);
  // The inside is painted through the bottom item's background. If the submenu has no such item,
  // just the frame is drawn.
  if (TkxBarItemControl* C = ABarSubMenuControl->GetBottomItemControl())
    DrawBackground(C, ADC, Shrunk(AMarkRect, 1), ABarSubMenuControl->GetToolbarSelBrush(), true);
}
