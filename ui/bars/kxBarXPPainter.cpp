// The XP paint style: the theme's metrics, its brushes, and the drawing of items, toolbars, docks, status
// bars and menus through the theme's parts.
#include "ui/bars/kxBarXPPainter.h"

#include <algorithm>

#include "platform/runtime/Owned.h"
#include "platform/window/UxTheme.h"

#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarEdit.h"
#include "ui/bars/kxBarPainterHelpers.h"
#include "ui/bars/kxBarStdPainters.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

using namespace kxbarpaint;

// Draws toolbars, docks, status bars, menus and their items with the parts of the Windows theme,
// and tells the layout code how large they are. InitParams measures the theme when a painter is
// created and stores the results in this one record, which all XP painters share, so the metric
// methods need a painter to have been created first. What the theme cannot measure comes from the
// Enhanced painter, and some drawing goes to the flat painter or the base class. The drawing
// methods turn an item's or bar's state into a theme part and state, often after filling the
// background the part may let through.
TkxBarXPPainterParams FkxBarXPPainterParams;

namespace {

// The parts and states of the other classes the style draws with.
constexpr int kWindowSmallCloseButton = 19;
constexpr int kComboDropDownButton = 1;
constexpr int kEditText = 1;
constexpr int kEditNormal = 1, kEditHot = 2, kEditDisabled = 4;
constexpr int kSpinUp = 1, kSpinDown = 2;
constexpr int kStatusGripper = 3;
constexpr int kMdiNormal = 1, kMdiHot = 2, kMdiPushed = 3, kMdiDisabled = 4;

// Asked for at each use and not kept or closed by the callers here. Without a theme the handle is
// null, the calls made with it fail, and the callers fall back to other values.
HTHEME Theme(TkxThemedObjectType AType) {
  return static_cast<HTHEME>(OpenTheme(AType));
}

void DrawPart(TkxThemedObjectType AType, HDC DC, int APart, int AState, const TRect& R) {
  // The theme function takes a pointer to a RECT, so the rectangle is copied. Its result is not
  // looked at: if it fails, the part is simply not drawn.
  RECT Rc = R;
  DrawThemeBackground(Theme(AType), DC, APart, AState, &Rc, nullptr);
}

// A part's size of the kind, or false when the theme cannot tell (no handle, no part, or no size of its own).
bool PartSize(TkxThemedObjectType AType, int APart, int AState, THEMESIZE AKind, TSize& ASize) {
  SIZE S{};
  // On failure ASize keeps its old value, so a caller must test the result before reading it.
  if (FAILED(GetThemePartSize(Theme(AType), nullptr, APart, AState, nullptr, AKind, &S))) return false;
  ASize = {S.cx, S.cy};
  return true;
}

// The content rectangle of a part drawn over (0, 0, 100, 100), or false.
bool ContentOf(TkxThemedObjectType AType, int APart, int AState, TRect& AContent) {
  const RECT Bounds{0, 0, 100, 100};
  RECT C{};
  // The content sits inside the part's borders, so what is missing from 100 is border: a content
  // of (3, 3, 97, 97) means 3 on each side.
  if (FAILED(GetThemeBackgroundContentRect(Theme(AType), nullptr, APart, AState, &Bounds, &C))) return false;
  AContent = C;
  return true;
}

// Gives the system's button face when there is no control or the control has no brush yet, so
// callers get a brush to fill with in either case.
HBRUSH BkBrushOf(TCustomkxBarControl* AControl) {
  return AControl && AControl->FBkBrush ? AControl->FBkBrush : SysBrush(COLOR_BTNFACE);
}

bool BarHasBorder(TkxBar* ABar) {
  return ABar && ABar->BorderStyle() != bbsNone;
}

} // namespace

void kxBarRegisterXPPainter() {
  // Stores the class, not a painter, in the slot of the XP style, so this alone measures nothing.
  kxBarPainterClasses[rpsXP] = TkxBarXPPainter::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// The theme's metrics

void TkxBarXPPainter::Create(NativeUInt AData) {
  Inherited::Create(AData);
  // Every new painter measures again and overwrites the shared record, which is how a changed
  // theme gets in.
  InitParams();
}

void TkxBarXPPainter::InitParams() {
  // What the theme cannot measure keeps no value of an earlier theme: it takes the Enhanced painter's.
  TOwned<TkxBarEnhancedPainter> Enhanced(New<TkxBarEnhancedPainter>(NativeUInt{0}));
  TkxBarXPPainterParams& P = FkxBarXPPainterParams;
  TSize S;
  TRect C;
  // S is reused for each measurement. Every read of it stands behind its own successful PartSize
  // in the same expression, so a size left by an earlier part cannot slip through.
  P.BarBeginGroupSize =
      PartSize(totToolBar, TP_SEPARATOR, 1, TS_MIN, S) && S.cx > 0 ? S.cx : Enhanced->BarBeginGroupSize();
  P.BarCloseButtonSize = PartSize(totWindow, kWindowSmallCloseButton, 1, TS_TRUE, S) && S.cx > 0 && S.cy > 0
                             ? S
                             : Enhanced->BarCloseButtonSize();
  // This is the top and bottom border together: a content height of 94 gives 6.
  P.ButtonBorderHeight =
      ContentOf(totToolBar, TP_SPLITBUTTON, 1, C) ? 100 - C.Height() : Enhanced->GetButtonBorderHeight();
  // The combo box arrow: the scroll bar's height from Windows 7 on, whatever the theme says; the Enhanced
  // painter's width depends on the font's character width, so an unmeasured one is asked for at each call.
  if (IsWinSevenOrLater)
    P.ComboBoxArrowWidth = GetSystemMetrics(SM_CYHSCROLL);
  else
    P.ComboBoxArrowWidth = PartSize(totComboBox, kComboDropDownButton, 1, TS_TRUE, S) && S.cx > 0 ? S.cx : 0;
  // Turns the content rectangle into distances from the four edges: (2, 3, 98, 97) becomes (2, 3,
  // 2, 3).
  P.EditControlBorderOffsets = ContentOf(totEdit, kEditText, 1, C)
                                   ? TRect{C.Left, C.Top, 100 - C.Right, 100 - C.Bottom}
                                   : Enhanced->EditControlBorderOffsets(ptHorz);
  P.GripperSize =
      PartSize(totRebar, RP_GRIPPER, 1, TS_TRUE, S) && S.cx > 0 ? S.cx : Enhanced->GripperSize(nullptr);
  // The chunk's thickness plus the bar's margins across it; a chunk that stretches has no thickness.
  MARGINS M{};
  if (PartSize(totProgress, PP_CHUNK, 0, TS_TRUE, S) && S.cy > 0 &&
      SUCCEEDED(GetThemeMargins(Theme(totProgress), nullptr, PP_BAR, 0, TMT_CONTENTMARGINS, nullptr, &M)))
    P.ProgressControlBarHeight = S.cy + M.LeftWidth + M.RightWidth;
  else
    P.ProgressControlBarHeight = Enhanced->ProgressControlBarHeight(nullptr);
  // The height is what counts here, since this separator runs across the menu between items that
  // stand one above another.
  P.SubMenuControlBeginGroupSize = PartSize(totToolBar, TP_SEPARATORVERT, 1, TS_TRUE, S) && S.cy > 0
                                       ? S.cy
                                       : Enhanced->SubMenuControlBeginGroupSize();
  P.StatusBarGripSize = PartSize(totStatus, kStatusGripper, 0, TS_TRUE, S) && S.cx > 0 && S.cy > 0
                            ? S
                            : Enhanced->StatusBarGripSize(nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Metrics and switches

Integer TkxBarXPPainter::GlyphDownShift(TkxBarItemControl*) {
  return 1;
}

Integer TkxBarXPPainter::GlyphDrawDownedShift(TkxBarItemControl*, bool ADown) {
  return ADown ? 0 : 1;
}

bool TkxBarXPPainter::IsFlatGlyphImage() {
  return true;
}

Integer TkxBarXPPainter::BeforeFingersSize() {
  return 0;
}

// With a gripper of 5 this reserves 5 + 0 + 2 = 7. The same two sizes place the gripper in
// BarDrawDockedBarBorder, so they must change together.
Integer TkxBarXPPainter::FingersSize(TCustomkxBarControl* ABarControl) {
  return GripperSize(ABarControl) + BeforeFingersSize() + 2;
}

Integer TkxBarXPPainter::GripperSize(TCustomkxBarControl*) {
  return FkxBarXPPainterParams.GripperSize;
}

Integer TkxBarXPPainter::RealButtonArrowWidth(TkxBarManager* ABarManager) {
  // The themed arrow button gets 3 more than the base class allows, as does the large one below.
  return Inherited::RealButtonArrowWidth(ABarManager) + 3;
}

Integer TkxBarXPPainter::RealLargeButtonArrowWidth(TkxBarManager* ABarManager) {
  return Inherited::RealLargeButtonArrowWidth(ABarManager) + 3;
}

Integer TkxBarXPPainter::ComboBoxArrowWidth(TCustomkxBarControl* ABarControl, Integer cX) {
  // A stored 0 marks a width the theme could not give. The base class then works it out at each
  // call, so a change of font is followed.
  const Integer W = FkxBarXPPainterParams.ComboBoxArrowWidth;
  return W > 0 ? W : Inherited::ComboBoxArrowWidth(ABarControl, cX);
}

Integer TkxBarXPPainter::BarBeginGroupSize() {
  return FkxBarXPPainterParams.BarBeginGroupSize;
}

Integer TkxBarXPPainter::BarBeginGroupSideSize() {
  // Half of what is left beside a line one pixel wide: a gap of 7 gives 3 on each side, and one of
  // 6 gives 2, rounded down.
  return (BarBeginGroupSize() - 1) / 2;
}

Integer TkxBarXPPainter::BarBorderSize() {
  return 0;
}

bool TkxBarXPPainter::BarCaptionTransparent() {
  return true;
}

TSize TkxBarXPPainter::BarCloseButtonSize() {
  return FkxBarXPPainterParams.BarCloseButtonSize;
}

TSize TkxBarXPPainter::StatusBarGripSize(TkxBarManager*) {
  return FkxBarXPPainterParams.StatusBarGripSize;
}

Integer TkxBarXPPainter::SubMenuControlArrowsOffset() {
  return 1;
}

Integer TkxBarXPPainter::SubMenuControlBeginGroupSize() {
  return FkxBarXPPainterParams.SubMenuControlBeginGroupSize;
}

Integer TkxBarXPPainter::SubMenuGetSeparatorSize() {
  // The same value as SubMenuControlBeginGroupSize, so a separator item and the gap before a group
  // are equally high.
  return FkxBarXPPainterParams.SubMenuControlBeginGroupSize;
}

Integer TkxBarXPPainter::SubMenuControlDetachCaptionAreaSize(TkxBarSubMenuControl* ABarSubMenuControl) {
  // SubMenuControlDrawBorder uses this height for the strip it frames, so a change here moves that
  // frame too.
  return ABarSubMenuControl->GetDetachCaptionSize() + 1;
}

void TkxBarXPPainter::SubMenuControlOffsetDetachCaptionRect(TkxBarSubMenuControl*, TRect& R) {
  // Changes the caller's rectangle in place.
  R = Shrunk(R, 2);
}

TRect TkxBarXPPainter::GetCustomColorButtonIndents(TkxBarPaintType) {
  return {1, 1, 1, 1};
}

TRect TkxBarXPPainter::GetSpinEditButtonIndents(TkxBarPaintType) {
  return {0, 0, 0, 0};
}

bool TkxBarXPPainter::IsDateNavigatorFlat() {
  return true;
}

bool TkxBarXPPainter::IsQuickControlPopupOnRight() {
  return true;
}

bool TkxBarXPPainter::NeedDoubleBuffer() {
  return true;
}

bool TkxBarXPPainter::IsButtonControlArrowFlat() {
  return true;
}

bool TkxBarXPPainter::IsNativeBackground() {
  return true;
}

Integer TkxBarXPPainter::GetButtonBorderHeight() {
  return FkxBarXPPainterParams.ButtonBorderHeight;
}

Integer TkxBarXPPainter::GetButtonBorderWidth() {
  // The one measured border, taken from the height, serves for the width as well.
  return FkxBarXPPainterParams.ButtonBorderHeight;
}

void TkxBarXPPainter::CorrectButtonControlDefaultHeight(Integer& DefaultHeight) {
  DefaultHeight += 1;
}

Integer TkxBarXPPainter::ProgressControlBarHeight(TkxBarItemControl*) {
  return FkxBarXPPainterParams.ProgressControlBarHeight;
}

TRect TkxBarXPPainter::EditControlBorderOffsets(TkxBarPaintType) {
  return FkxBarXPPainterParams.EditControlBorderOffsets;
}

// The indent is opaque just in a menu, on an item that is selected or has FNonRecent set, the two
// cases in which its background differs from the rest of the menu.
bool TkxBarXPPainter::EditControlCaptionRightIndentIsOpaque(TkxBarEditLikeControlDrawParams* ADrawParams) {
  return ADrawParams->PaintType == ptMenu &&
         (ADrawParams->DrawSelected || ADrawParams->BarItemControl()->FNonRecent);
}

Integer TkxBarXPPainter::EditControlCaptionSimpleIndent(TkxBarEditLikeControlDrawParams*) {
  return 6;
}

Integer TkxBarXPPainter::EditControlCaptionComplexIndent(TkxBarEditLikeControlDrawParams*) {
  return 5;
}

TRect TkxBarXPPainter::EditControlSubMenuGlyphIndents(TkxBarEditLikeControlDrawParams*) {
  return {5, 0, 0, 0};
}

HBRUSH TkxBarXPPainter::EditControlGetRightCaptionIndentBrush(TkxBarEditControl* ABarEditControl) {
  return ABarEditControl->GetCaptionBkBrush();
}

Integer TkxBarXPPainter::ComboControlArrowOffset() {
  return 0;
}

Integer TkxBarXPPainter::GetDotSpaceAfter(Integer ADotWidth) {
  return 2 * ADotWidth;
}

bool TkxBarXPPainter::GetFaded(TCustomkxBarControl*) {
  return true;
}

bool TkxBarXPPainter::IsMenuItem(TkxBarItemControl* ABarItemControl) {
  // An item of the main menu bar or of a menu.
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  // An item without a parent belongs to no menu and gives false.
  return Parent && (Parent->IsMainMenu() || Parent->Kind() == bkSubMenu);
}

TgxCustomLookAndFeelPainter* TkxBarXPPainter::GetLookAndFeelPainter() {
  return LookAndFeelPainterOf(lfsNative);
}

// ---------------------------------------------------------------------------------------------------
// Colours and brushes

HBRUSH TkxBarXPPainter::BarToolbarBrush(TCustomkxBarControl*) {
  return SysBrush(COLOR_BTNFACE);
}

HBRUSH TkxBarXPPainter::BarToolbarBrushEx(TCustomkxBarControl*) {
  return SysBrush(COLOR_BTNFACE);
}

HBRUSH TkxBarXPPainter::BarToolbarDownedBrush(TCustomkxBarControl*) {
  // A pressed item gets a pattern, not a plain system colour, to tell it from the toolbar around
  // it.
  return kxBarPatternBrush();
}

HBRUSH TkxBarXPPainter::BarToolbarDownedSelBrush(TCustomkxBarControl*) {
  return SysBrush(COLOR_BTNFACE);
}

HBRUSH TkxBarXPPainter::BarToolbarSelBrush(TCustomkxBarControl*) {
  return SysBrush(COLOR_HIGHLIGHT);
}

HBRUSH TkxBarXPPainter::SubMenuControlToolbarItemsBrush(TkxBarSubMenuControl*) {
  return SysBrush(COLOR_MENU);
}

HBRUSH TkxBarXPPainter::GlyphBkgndBrush(TkxBarItemControl* ABarItemControl, TkxBarPaintType APaintType,
                                        bool AGlyphEmpty, bool ASelected, bool ADowned, bool, bool, bool,
                                        bool) {
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  // In a menu, a selected item with no glyph takes the selection brush here, so its glyph column
  // is highlighted like the rest of the row. Otherwise the item's own background is used.
  if (Parent && ASelected && APaintType == ptMenu && AGlyphEmpty && !ADowned)
    return Parent->GetToolbarSelBrush();
  return ABarItemControl->BkBrush();
}

TColor TkxBarXPPainter::ProgressControlBarBrushColor() {
  COLORREF C = 0;
  // The colour comes from the chunk part that ProgressControlDrawChunks draws on a horizontal bar.
  // A theme without such a colour leaves the choice to the base class.
  if (FAILED(GetThemeColor(Theme(totProgress), PP_CHUNK, 0, TMT_FILLCOLOR, &C)))
    return Inherited::ProgressControlBarBrushColor();
  return static_cast<TColor>(C);
}

namespace {

// The edit theme's colour of the property in a state, or the fallback.
TColor EditThemeColor(int AState, int AProp, TColor AFallback) {
  COLORREF C = 0;
  return SUCCEEDED(GetThemeColor(Theme(totEdit), kEditText, AState, AProp, &C)) ? static_cast<TColor>(C)
                                                                                : AFallback;
}

} // namespace

TColor TkxBarXPPainter::EditGetEnabledBkColor(TkxBarItemControl* ABarItemControl) {
  return EditThemeColor(kEditNormal, TMT_FILLCOLOR, Inherited::EditGetEnabledBkColor(ABarItemControl));
}

TColor TkxBarXPPainter::EditGetDisabledBkColor(TkxBarItemControl* ABarItemControl) {
  // Reads the same property as the enabled background, only in the disabled state, so a theme may
  // give both the same colour.
  return EditThemeColor(kEditDisabled, TMT_FILLCOLOR, Inherited::EditGetDisabledBkColor(ABarItemControl));
}

TColor TkxBarXPPainter::EditGetEnabledTextColor() {
  return EditThemeColor(kEditNormal, TMT_TEXTCOLOR, Inherited::EditGetEnabledTextColor());
}

TColor TkxBarXPPainter::EditGetDisabledTextColor() {
  return EditThemeColor(kEditDisabled, TMT_TEXTCOLOR, Inherited::EditGetDisabledTextColor());
}

// ---------------------------------------------------------------------------------------------------
// Items

void TkxBarXPPainter::DrawGlyphCheckMark(TkxBarItemControl* ABarItemControl, HDC DC, Integer X, Integer Y,
                                         Integer DoubleSize) {
  // The theme is not used for check marks; the flat painter draws them.
  kxBarFlatPainter()->DrawGlyphCheckMark(ABarItemControl, DC, X, Y, DoubleSize);
}

void TkxBarXPPainter::DrawButtonControlArrow(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                             const TRect& ARect) {
  // On toolbars the theme's drop-down part draws its own arrow.
  if (ADrawParams->PaintType == ptMenu) Inherited::DrawButtonControlArrow(ADrawParams, ARect);
}

void TkxBarXPPainter::CustomComboDrawItem(TkxBarCustomCombo* ABarCustomCombo, TgxCanvas* ACanvas,
                                          Integer AIndex, const TRect& ARect, const TOwnerDrawState& AState,
                                          bool AInteriorIsDrawing) {
  kxBarFlatPainter()->CustomComboDrawItem(ABarCustomCombo, ACanvas, AIndex, ARect, AState,
                                          AInteriorIsDrawing);
}

void TkxBarXPPainter::DrawDot(TkxBarItemControlDrawParams* ADrawParams, const TRect& ARect) {
  // Only the enabled dot has a look of its own here. The base class draws the disabled one.
  if (ADrawParams->Enabled)
    Fill(DCOf(ADrawParams), ARect, SysBrush(COLOR_BTNTEXT));
  else
    Inherited::DrawDot(ADrawParams, ARect);
}

void TkxBarXPPainter::DrawItemBackgroundInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                  const TRect& R) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  // Selection comes first, so a selected item with FNonRecent set is still highlighted. An item
  // with neither draws nothing and leaves the menu's background as it is.
  if (ADrawParams->DrawSelected) {
    TCustomkxBarControl* Parent = I->Parent();
    Fill(DCOf(ADrawParams), R, Parent ? Parent->GetToolbarSelBrush() : SysBrush(COLOR_HIGHLIGHT));
  } else if (I->FNonRecent) {
    Fill(DCOf(ADrawParams), R, I->BkBrush());
  }
}

// The order of the cases matters: plain fills come first and return, then the background, then the
// solid highlight of menu bar items, and only what is left gets a theme button.
void TkxBarXPPainter::DrawGlyphBorder(TkxBarItemControl* ABarItemControl, HDC DC, HBRUSH ABrush, bool,
                                      TRect R, TkxBarPaintType PaintType, bool IsGlyphEmpty, bool Selected,
                                      bool Down, bool DrawDowned, bool ADroppedDown, bool IsSplit) {
  // True for a menu item without a glyph and not down, when it is selected or has FNonRecent set.
  // A button frame around an empty glyph place would break up the row, so it is filled flat.
  const bool MenuPlain =
      PaintType == ptMenu && (Selected || ABarItemControl->FNonRecent) && IsGlyphEmpty && !Down;
  if (ABarItemControl->IsBkColorAssigned() || MenuPlain) {
    Fill(DC, R, ABrush);
    return;
  }
  // Painted before the theme part, which need not cover the whole rectangle in each state.
  DrawBackground(ABarItemControl, DC, R, ABrush, false);
  // An item on the main menu bar is marked with a solid highlight instead of a toolbar button.
  // Items inside menus do not take this branch, as their paint type is ptMenu.
  if (IsMenuItem(ABarItemControl) && PaintType != ptMenu &&
      (DrawDowned || Selected || Down || ADroppedDown)) {
    Fill(DC, R, SysBrush(COLOR_HIGHLIGHT));
    return;
  }
  // The first condition that holds wins, so a disabled button looks disabled even while pressed. A
  // dropped-down button looks checked unless it is split: there the arrow half shows the open
  // state, and the main half stays hot or normal.
  const int State = !ABarItemControl->GetEnabled()       ? TS_DISABLED
                    : DrawDowned                         ? TS_PRESSED
                    : Down || (ADroppedDown && !IsSplit) ? TS_CHECKED
                    : Selected                           ? TS_HOT
                                                         : TS_NORMAL;
  DrawPart(totToolBar, DC, IsSplit ? TP_SPLITBUTTON : TP_BUTTON, State, R);
}

void TkxBarXPPainter::DrawButtonControlArrowBackground(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                       TRect& R1, HBRUSH ABrush) {
  // The rectangle goes to the base class by reference, so the theme part is drawn on whatever the
  // base class leaves in it.
  Inherited::DrawButtonControlArrowBackground(ADrawParams, R1, ABrush);
  const bool Menu = ADrawParams->PaintType == ptMenu;
  // In a menu the pressed and down states are ignored, and only an open drop-down shows as
  // pressed. An arrow whose drop-down is disabled looks disabled even if the item itself is
  // enabled.
  const int State = !ADrawParams->Enabled || !ADrawParams->DropDownEnabled          ? TS_DISABLED
                    : ADrawParams->DroppedDown || (ADrawParams->IsPressed && !Menu) ? TS_PRESSED
                    : ADrawParams->Downed && !Menu                                  ? TS_CHECKED
                    : ADrawParams->DrawSelected                                     ? TS_HOT
                                                                                    : TS_NORMAL;
  DrawPart(totToolBar, DCOf(ADrawParams), Menu ? TP_BUTTON : TP_SPLITBUTTONDROPDOWN, State, R1);
}

void TkxBarXPPainter::ComboControlDrawArrowButton(TkxBarEditLikeControlDrawParams* ADrawParams,
                                                  const TRect& ARect, bool) {
  const int State = !ADrawParams->Enabled       ? 4
                    : ADrawParams->DroppedDown  ? 3
                    : ADrawParams->DrawSelected ? 2
                                                : 1;
  HDC DC = DCOf(ADrawParams);
  // Where the theme lets the background through, the edit's own colour is laid under the arrow, so
  // the button blends with the field beside it.
  if (IsThemeBackgroundPartiallyTransparent(Theme(totComboBox), kComboDropDownButton, State))
    FillColor(DC, ARect, Rgb(EditGetBkColor(ADrawParams)));
  DrawPart(totComboBox, DC, kComboDropDownButton, State, ARect);
}

// Takes the outer rectangle and hands back the content rectangle inside the border, which is where
// the caller goes on drawing.
void TkxBarXPPainter::EditControlDrawBorder(TkxBarEditLikeControlDrawParams* ADrawParams, TRect& ARect) {
  HDC DC = DCOf(ADrawParams);
  TkxBarItemControl* C = ADrawParams->BarItemControl();
  const int State = !ADrawParams->Enabled       ? kEditDisabled
                    : ADrawParams->DrawSelected ? kEditHot
                                                : kEditNormal;
  const TRect Outer = ARect;
  // Both start as the outer rectangle. If the theme call fails, the content stays equal to it, and
  // the control gets no border instead of a random one.
  RECT Bounds = Outer, Content = Outer;
  GetThemeBackgroundContentRect(Theme(totEdit), DC, kEditText, State, &Bounds, &Content);
  ARect = Content;
  TSavedClip Clip(DC);
  // Only the ring between the outer and content rectangles may be painted. The saved clip is
  // restored when the method returns.
  ExcludeClipRect(DC, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  const bool Transparent = ADrawParams->IsTransparent;
  // An enabled edit on a toolbar shows no border until it is selected, and neither does a
  // transparent one; the background takes its place. A disabled edit that is not transparent gets
  // the theme's disabled border.
  if (((ADrawParams->Enabled && ADrawParams->PaintType != ptMenu) || Transparent) &&
      !ADrawParams->DrawSelected)
    DrawBackground(C, DC, Outer, BkBrushOf(ParentOf(ADrawParams)), C->FNonRecent);
  else
    DrawPart(totEdit, DC, kEditText, State, Outer);
}

void TkxBarXPPainter::SpinEditControlDrawButton(TkxBarSpinEditDrawParams* ADrawParams, const TRect& ARect,
                                                Integer AButtonIndex) {
  // Laid down first, so a see-through button does not show what was drawn there before.
  DrawBackground(ADrawParams->BarItemControl(), DCOf(ADrawParams), ARect, BkBrushOf(ParentOf(ADrawParams)),
                 false);
  int State = 1;
  switch (GetSpinEditButtonState(ADrawParams, AButtonIndex)) {
  case gxbsHot:
    State = 2;
    break;
  case gxbsPressed:
    State = 3;
    break;
  case gxbsDisabled:
    State = 4;
    break;
  default:
    break;
  }
  // Button index 3 is the upper one, and any other index is drawn as the lower. Both use the same
  // state numbers, from 1 for normal to 4 for disabled.
  DrawPart(totSpin, DCOf(ADrawParams), AButtonIndex == 3 ? kSpinUp : kSpinDown, State, ARect);
}

void TkxBarXPPainter::ProgressControlDrawBackground(TkxBarProgressControlDrawParams* ADrawParams,
                                                    TRect& BarR) {
  const int Part = ADrawParams->PaintType == ptVert ? PP_BARVERT : PP_BAR;
  HDC DC = DCOf(ADrawParams);
  // The toolbar's background is only needed where the theme's bar lets it through, so a solid bar
  // skips this fill.
  if (IsThemeBackgroundPartiallyTransparent(Theme(totProgress), Part, 0))
    DrawBackground(ADrawParams->BarItemControl(), DC, BarR, BkBrushOf(ParentOf(ADrawParams)), false);
  DrawPart(totProgress, DC, Part, 0, BarR);
  // BarR comes back as the inside of the bar, so the chunks drawn afterwards stay within its
  // border. If the theme call fails, it keeps the full rectangle.
  RECT Bounds = BarR, Content = BarR;
  GetThemeBackgroundContentRect(Theme(totProgress), DC, Part, 0, &Bounds, &Content);
  BarR = Content;
}

void TkxBarXPPainter::ProgressControlDrawChunks(TkxBarProgressControlDrawParams* ADrawParams,
                                                const TRect& BarR, HBRUSH) {
  // The part follows the paint type just as the background does, so a vertical bar gets vertical
  // chunks.
  DrawPart(totProgress, DCOf(ADrawParams), ADrawParams->PaintType == ptVert ? PP_CHUNKVERT : PP_CHUNK, 0,
           BarR);
}

// ---------------------------------------------------------------------------------------------------
// Toolbars, docks, status bars and menus

bool TkxBarXPPainter::BarMarkIsOpaque() {
  return true;
}

void TkxBarXPPainter::DrawBarMarkState(TkxBarControl* ABarControl, HDC DC, const TRect& ARect,
                                       TkxBarMarkState AState) {
  // The full rectangle is filled first, since the themed part below may be smaller and would leave
  // a strip unpainted.
  ABarControl->FillBackground(DC, ARect, ARect, ABarControl->GetToolbarBrush(), clNone);
  TRect R = ARect;
  // On a bar without a border the mark is drawn 2 smaller at each side across the toolbar: at top
  // and bottom when horizontal, at left and right when vertical.
  if (!BarHasBorder(ABarControl->Bar())) R = ABarControl->GetHorizontal() ? Shrunk(R, 0, 2) : Shrunk(R, 2, 0);
  DrawPart(totToolBar, DC, TP_BUTTON,
           AState == msSelected  ? TS_HOT
           : AState == msPressed ? TS_PRESSED
                                 : TS_NORMAL,
           R);
}

void TkxBarXPPainter::BarDrawMarkBackground(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                                            HBRUSH) {
  DrawBarMarkState(ABarControl, DC, ItemRect, ABarControl->GetMarkDrawState());
}

void TkxBarXPPainter::BarCaptionFillBackground(TkxBarControl* ABarControl, HDC DC, HBRUSH, const TRect& R) {
  TkxBarManager* M = ABarControl->BarManager();
  // The caption follows the main form's activity, not the toolbar window's own. Without a manager
  // it looks inactive.
  Fill(DC, R, SysBrush(M && M->MainFormActive() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

void TkxBarXPPainter::BarOffsetFloatingBarCaption(TkxBarControl* ABarControl, Integer& X, TRect& R) {
  X += 2;
  // The caption text stops where the mark starts. MarkNCRect is used because it gives window
  // coordinates, in which the floating caption is drawn.
  R.Right = ABarControl->MarkNCRect().Left;
}

void TkxBarXPPainter::BarDrawBeginGroup(TCustomkxBarControl* ABarControl, HDC DC,
                                        const TRect& ABeginGroupRect, HBRUSH AToolbarBrush, bool AHorz) {
  ABarControl->FillBackground(DC, ABeginGroupRect, ABeginGroupRect, AToolbarBrush, clNone);
  // The line keeps to the start of a rectangle wider than a group's gap (a back button's whole cell).
  TRect R = ABeginGroupRect;
  const Integer S = BarBeginGroupSize();
  // With a gap of 6, a rectangle 40 wide keeps only its first 6, so the theme does not centre the
  // line in the whole cell.
  if (AHorz)
    R.Bottom = std::min(R.Bottom, R.Top + S);
  else
    R.Right = std::min(R.Right, R.Left + S);
  // The theme names its separators by the toolbar's direction, so a line running horizontally
  // takes the part for a vertical toolbar.
  DrawPart(totToolBar, DC, AHorz ? TP_SEPARATORVERT : TP_SEPARATOR, 1, R);
}

void TkxBarXPPainter::BarDrawCloseButton(TkxBarControl* ABarControl, HDC DC, const TRect& R) {
  const TkxBarMarkState S = ABarControl->FCloseButtonState;
  // The states count from 1: normal, hot, pressed. A state of none is drawn as normal.
  const int State = S == msSelected ? 2 : S == msPressed ? 3 : 1;
  // A button the theme leaves partly see-through stands on the button face, not on the caption's colour.
  if (IsThemeBackgroundPartiallyTransparent(Theme(totWindow), kWindowSmallCloseButton, State))
    Fill(DC, R, SysBrush(COLOR_BTNFACE));
  DrawPart(totWindow, DC, kWindowSmallCloseButton, State, R);
}

void TkxBarXPPainter::BarDrawDockedBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& ARect, HBRUSH) {
  // A docked toolbar's frame here is nothing but the gripper, so a bar that cannot be moved draws
  // none.
  if (!ABarControl->CanMoving()) return;
  const bool Horz = ABarControl->GetHorizontal();
  const TRect R = Shrunk(ARect, 2);
  // The gripper is placed with the sizes that FingersSize adds up, inside a rectangle drawn in by
  // 2, and so stays within the room reserved for it.
  DrawPart(totRebar, DC, Horz ? RP_GRIPPER : RP_GRIPPERVERT, 1,
           GripRect(R, Horz, BeforeFingersSize(), GripperSize(ABarControl), 0));
}

void TkxBarXPPainter::BarDrawFloatingBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                                               const TRect& CR, HBRUSH AToolbarBrush) {
  kxBarFlatPainter()->BarDrawFloatingBarBorder(ABarControl, DC, R, CR, AToolbarBrush);
}

void TkxBarXPPainter::BarDrawMDIButton(TkxBarControl* ABarControl, TkxBarMDIButton AButton, Integer AState,
                                       HDC DC, const TRect& R) {
  ABarControl->FillBackground(DC, R, R, ABarControl->GetToolbarBrush(), clNone);
  const int Part = AButton == mdibMinimize  ? WP_MDIMINBUTTON
                   : AButton == mdibRestore ? WP_MDIRESTOREBUTTON
                                            : WP_MDICLOSEBUTTON;
  // The numbers come from GetMDIButtonState. Its 3, pressed with the mouse moved away, has no case
  // of its own and is drawn as normal, so the button springs up when the mouse leaves it.
  const int State = AState == 1   ? kMdiDisabled
                    : AState == 2 ? kMdiHot
                    : AState == 4 ? kMdiPushed
                                  : kMdiNormal;
  DrawPart(totWindow, DC, Part, State, R);
}

void TkxBarXPPainter::BarDrawStatusBarGrip(TkxBarControl* ABarControl, HDC DC, const TRect& ARect,
                                           HBRUSH AToolbarBrush) {
  const TSize S = StatusBarGripSize(ABarControl->BarManager());
  // The background is renewed over the full height of the grip's column, while the grip itself
  // takes only the bottom: with a 16 by 16 grip on a bar 24 high, the upper 8 show plain
  // background.
  const TRect Column{ARect.Right - S.cx, ARect.Top, ARect.Right, ARect.Bottom};
  ABarControl->FillBackground(DC, Column, Column, AToolbarBrush, clNone);
  DrawPart(totStatus, DC, kStatusGripper, 0,
           {ARect.Right - S.cx, ARect.Bottom - S.cy, ARect.Right, ARect.Bottom});
}

void TkxBarXPPainter::StatusBarFillBackground(TCustomkxBarControl*, HDC DC, const TRect& ADestR,
                                              const TRect& ASourceR, const TRect& AWholeR, HBRUSH, TColor) {
  TSavedClip Clip(DC);
  IntersectClipRect(DC, ADestR.Left, ADestR.Top, ADestR.Right, ADestR.Bottom);
  // The theme draws the whole status bar each time, moved so that the source point falls on the
  // destination, and the clip keeps just the wanted piece. With a source left of 50 and a
  // destination left of 10 it moves by -40. Pieces painted separately therefore join without a
  // seam.
  DrawPart(totStatus, DC, 0, 0, Moved(AWholeR, ADestR.Left - ASourceR.Left, ADestR.Top - ASourceR.Top));
}

// Decides which edges of a row get a line. Both answers start as false, and stay so for an empty
// row or one without a bordered bar.
void TkxBarXPPainter::DockRowLines(TkxDockControl* ADockControl, Integer ARow, bool& AHighlight,
                                   bool& AShadow) {
  AHighlight = AShadow = false;
  TkxDockRow* Row = ADockControl->Rows(ARow);
  TkxBar* Reference = nullptr;
  // The first bar with a border speaks for the row. If there is none, the first bar is taken, and
  // the border test below then turns the lines off.
  for (Integer I = 0; I < Row->BarCount() && !Reference; ++I)
    if (BarHasBorder(Row->Bars(I))) Reference = Row->Bars(I);
  if (!Reference && Row->BarCount() > 0) Reference = Row->Bars(0);
  if (!Reference || !BarHasBorder(Reference) || Reference->IsStatusBar()) return;
  const TkxBarDockingStyle D = ADockControl->DockingStyle();
  const bool First = ARow == 0, Last = ARow == ADockControl->RowCount() - 1;
  // Lines are left out at certain outer edges of the dock. In a top dock with two rows, the first
  // has a shadow but no highlight, and the second a highlight but no shadow, so the lines meet
  // between the rows.
  AHighlight = !(First && (D == dsTop || D == dsLeft));
  AShadow = !(Last && (D == dsTop || D == dsBottom || D == dsRight));
}

void TkxBarXPPainter::DockControlFillBackground(TkxDockControl* ADockControl, HDC DC, const TRect& ADestR,
                                                const TRect& ASourceR, const TRect& AWholeR, HBRUSH, TColor) {
  TSavedClip Clip(DC);
  IntersectClipRect(DC, ADestR.Left, ADestR.Top, ADestR.Right, ADestR.Bottom);
  // One shift serves for the theme background and the row lines, so both stay in step when only a
  // piece of the dock is painted.
  const Integer DX = ADestR.Left - ASourceR.Left, DY = ADestR.Top - ASourceR.Top;
  DrawPart(totRebar, DC, RP_BACKGROUND, 1, Moved(AWholeR, DX, DY));
  // In a top or bottom dock the rows lie one below another, so their lines run horizontally at the
  // top and bottom. In a side dock they run down the left and right edges.
  const bool Across = ADockControl->DockingStyle() == dsTop || ADockControl->DockingStyle() == dsBottom;
  for (Integer I = 0; I < ADockControl->RowCount(); ++I) {
    bool Highlight, Shadow;
    DockRowLines(ADockControl, I, Highlight, Shadow);
    // The rows are given in the dock's own coordinates and must be moved like the background, or
    // the lines would land in the wrong place on a partial paint.
    const TRect R = Moved(ADockControl->GetRectForRow(I), DX, DY);
    if (Highlight)
      Fill(DC, Across ? TRect{R.Left, R.Top, R.Right, R.Top + 1} : TRect{R.Left, R.Top, R.Left + 1, R.Bottom},
           SysBrush(COLOR_BTNHIGHLIGHT));
    if (Shadow)
      Fill(DC,
           Across ? TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}
                  : TRect{R.Right - 1, R.Top, R.Right, R.Bottom},
           SysBrush(COLOR_BTNSHADOW));
  }
}

// The themed separator takes the whole band: the base's inset of 4 would leave nothing of a band as high as
// the theme's separator.
void TkxBarXPPainter::SubMenuControlDrawBeginGroup(TkxBarSubMenuControl* ABarSubMenuControl,
                                                   TkxBarItemControl* AControl, TgxCanvas* ACanvas,
                                                   const TRect& ABeginGroupRect) {
  // The background goes first, because the themed separator is a thin line that leaves most of the
  // band uncovered.
  DrawBackground(AControl, ACanvas->Handle(), ABeginGroupRect, ABarSubMenuControl->FBkBrush,
                 AControl->FNonRecent && !AControl->FChangeRecentGroup);
  SubMenuControlDrawSeparator(ACanvas, ABeginGroupRect);
}

void TkxBarXPPainter::SubMenuControlDrawSeparator(TgxCanvas* ACanvas, const TRect& ARect) {
  // Also serves the gap before a group, so both kinds of separator look the same.
  DrawPart(totToolBar, ACanvas->Handle(), TP_SEPARATORVERT, 1, ARect);
}

void TkxBarXPPainter::SubMenuControlDrawBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                               const TRect& ARect) {
  Frame(DC, ARect, SysBrush(COLOR_BTNSHADOW));
  // A menu that cannot be detached has no caption strip, and the outline is all its border needs.
  if (!ABarSubMenuControl->Detachable()) return;
  const TRect R = Shrunk(ARect, 1);
  // The strip lies just inside the outline. With a detach caption of 7, the area is 8 and the
  // frame 9 high. It is drawn before the caption, which then goes on top.
  Frame(DC, {R.Left, R.Top, R.Right, R.Top + SubMenuControlDetachCaptionAreaSize(ABarSubMenuControl) + 1},
        ABarSubMenuControl->GetToolbarItemsBrush());
  SubMenuControlDrawDetachCaption(ABarSubMenuControl, DC, ABarSubMenuControl->DetachCaptionRect());
}

void TkxBarXPPainter::SubMenuControlDrawClientBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                                     const TRect& R, HBRUSH) {
  // Uses the brush of the menu's items in place of the one passed in, so the edge blends with the
  // items instead of showing as a line.
  Frame(DC, R, ABarSubMenuControl->GetToolbarItemsBrush());
}
