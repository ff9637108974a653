// The Office 11 paint style: metrics, colours and the drawing of items, toolbars, docks and menus.
#include "ui/bars/kxBarOffice11Painter.h"

#include "platform/runtime/Finally.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarPainterHelpers.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

using namespace kxbarpaint;

namespace {

// Gives the in-between tone for pixels beside the rounded corners of a docked bar and its mark, so
// the outline steps softly from one colour to the next.
TColor Mix(TColor A, TColor B) {
  return kxGetMiddleRGB(A, B, 50);
}

// The right and bottom edges of a rectangle are not filled, so X + 1 and Y + 1 cover exactly one
// pixel.
void Pixel(HDC DC, Integer X, Integer Y, TColor AColor) {
  FillColor(DC, {X, Y, X + 1, Y + 1}, Rgb(AColor));
}

// Accepts a null control and one whose FBkBrush is not set; both get the button face, so callers
// can pass an item's parent unchecked.
HBRUSH BkBrushOf(TCustomkxBarControl* AControl) {
  return AControl && AControl->FBkBrush ? AControl->FBkBrush : SysBrush(COLOR_BTNFACE);
}

bool InMenu(TkxBarItemControlDrawParams* P) {
  return P->PaintType == ptMenu;
}

// A solid brush made for one drawing step and deleted with it.
class TTempBrush {
 public:
  explicit TTempBrush(TColor AColor) : FBrush(CreateSolidBrush(Rgb(AColor))) {}
  // The brush must not be selected into a device context at this point, because GDI does not
  // delete a selected object.
  ~TTempBrush() { DeleteObject(FBrush); }
  // Copying is off because two copies would delete the same handle.
  TTempBrush(const TTempBrush&) = delete;
  TTempBrush& operator=(const TTempBrush&) = delete;
  // Lets the object be passed straight to Frame and Fill. The handle is only lent: it dies with
  // the object, so a plain HBRUSH taken from it must not be used after the object's scope ends.
  operator HBRUSH() const { return FBrush; }

 private:
  HBRUSH FBrush;
};

} // namespace

// Puts the class itself, not an instance, into the painter table under the Office 11 style.
void kxBarRegisterOffice11Painter() {
  kxBarPainterClasses[rpsOffice11] = TkxBarOffice11Painter::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// Support

TRect TkxBarOffice11Painter::GetBarGradientRect(TCustomkxBarControl* ABarControl) {
  // Works in the bar's own coordinates from (0, 0). A TkxBarControl loses one pixel on each long
  // side, where its outline lies: a horizontal bar of 200 by 26 gives {0, 1, 200, 25}. Other bar
  // kinds keep the full size. The background, the border and the mark take their toolbar colours
  // from this same rectangle, so their shades meet without a step.
  TRect R{0, 0, ABarControl->Width(), ABarControl->Height()};
  if (dynamic_cast<TkxBarControl*>(ABarControl)) {
    if (ABarControl->IsRealVertical())
      R = Shrunk(R, 1, 0);
    else
      R = Shrunk(R, 0, 1);
  }
  return R;
}

// The pair runs from left to right across the dock. A left dock is flat in the first colour and a
// right dock flat in the second, so each continues the end of the full gradient on its side. A
// null dock gets the unchanged pair.
void TkxBarOffice11Painter::GetDockColors(TkxDockControl* ADockControl, TColor& AColor1, TColor& AColor2) {
  AColor1 = kxOffice11DockColor1;
  AColor2 = kxOffice11DockColor2;
  if (!ADockControl) return;
  if (ADockControl->Align() == alLeft) AColor2 = AColor1;
  if (ADockControl->Align() == alRight) AColor1 = AColor2;
}

void TkxBarOffice11Painter::GetMarkColors(TkxBarControl* ABarControl, TColor& AMarkColor1,
                                          TColor& AMarkColor2, TColor& AColor6, TColor& AColor9) {
  // The state serves directly as a table index and has to stay below 3. The border table holds two
  // sets of three, so state 1 reads entries 1 and 4 there; a larger state would run from the first
  // set into the second.
  const auto S = static_cast<std::size_t>(ABarControl->GetMarkDrawState());
  AMarkColor1 = kxOffice11BarMarkColors1[S];
  AMarkColor2 = kxOffice11BarMarkColors2[S];
  AColor6 = kxOffice11BarBorderMarkColors[S];
  AColor9 = kxOffice11BarBorderMarkColors[3 + S];
}

// Picks the two gradient ends for a highlighted item; equal ends mean a flat fill. An item without
// a parent is treated like one on an ordinary bar.
void TkxBarOffice11Painter::GetSelectedColors(TkxBarItemControl* ABarItemControl, bool ADown, bool ASelected,
                                              TColor& AColor1, TColor& AColor2) {
  TCustomkxBarControl* Parent = ABarItemControl ? ABarItemControl->Parent() : nullptr;
  // Items on internal bars are flat, and only ADown matters for them; ASelected is not looked at.
  if (Parent && Parent->IsInternal()) {
    AColor1 = AColor2 = ADown ? kxOffice11OwnerControlDownedColor : kxOffice11SelectedColor1;
  } else if (!ADown) {
    AColor1 = kxOffice11SelectedColor1;
    AColor2 = kxOffice11SelectedColor2;
  } else if (ASelected) {
    // An item both pressed and under the selection uses the pressed gradient with its ends
    // swapped, which sets it apart from one that is only pressed.
    AColor1 = kxOffice11SelectedDownColor2;
    AColor2 = kxOffice11SelectedDownColor1;
  } else if (kxOffice11SelectedDownColor1 == kxOffice11SelectedDownColor2) {
    // Two equal ends would fill flat anyway: the pressed colour of its own says so.
    AColor1 = AColor2 = kxOffice11DownedColor;
  } else {
    AColor1 = kxOffice11SelectedDownColor1;
    AColor2 = kxOffice11SelectedDownColor2;
  }
}

// Tells whether an item on a bar shows the menu gradient when it is dropped down. Items inside
// submenus never do; a sub-item control qualifies at once, a button only while it is dropped down.
// DrawGlyphBorder and BarDrawBarControlOwnerLink both ask here, so the item and the link to its
// popup agree on their colours. The item control must not be null.
bool TkxBarOffice11Painter::IsMenuGradient(TkxBarItemControl* ABarItemControl) {
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  if (!Parent || Parent->Kind() == bkSubMenu || Parent->NeedShowGlyphAndCheckForItem()) return false;
  if (dynamic_cast<TkxBarSubItemControl*>(ABarItemControl)) return true;
  auto* Button = dynamic_cast<TkxBarButtonControl*>(ABarItemControl);
  return Button && Button->DroppedDown();
}

// A simple mark is a plain gradient rectangle without the rounded shape that reaches into the
// border. The mark's rectangle, background and arrows all depend on this answer, so a change here
// moves the three together. A control without a bar object is simple only when it is the main
// menu.
bool TkxBarOffice11Painter::IsSimpleMark(TkxBarControl* ABarControl) {
  TkxBar* Bar = ABarControl->Bar();
  return ABarControl->IsMainMenu() || (Bar && Bar->BorderStyle() == bbsNone);
}

// ---------------------------------------------------------------------------------------------------
// Metrics and switches

bool TkxBarOffice11Painter::IsFlatGlyphImage() {
  return false;
}

bool TkxBarOffice11Painter::IsGlyphImageHasShadow() {
  return false;
}

// Under the standard XP schemes selected text is not inverted; under other schemes the base class
// decides.
bool TkxBarOffice11Painter::IsItemTextSelectedInverted() {
  return IsXPStandardScheme() ? false : Inherited::IsItemTextSelectedInverted();
}

Integer TkxBarOffice11Painter::BeforeFingersSize() {
  // BarDrawDockedBarBorder hands this sum to GripRect, so the indent moves the gripper away from
  // the start of the bar.
  return Inherited::BeforeFingersSize() + BarBeforeFingersIndent();
}

Integer TkxBarOffice11Painter::BarBeforeFingersIndent() {
  return 2;
}

Integer TkxBarOffice11Painter::BorderSizeX() {
  // Equal to the three nested one-pixel frames that BarDrawFloatingBarBorder draws; keep the two
  // in step.
  return 3;
}

Integer TkxBarOffice11Painter::BorderSizeY() {
  return 3;
}

Integer TkxBarOffice11Painter::EmptyFingersSize() {
  return 2;
}

bool TkxBarOffice11Painter::IsNativeBackground() {
  return true;
}

Integer TkxBarOffice11Painter::ComboBoxArrowWidth(TCustomkxBarControl*, Integer) {
  return Scaled(13);
}

void TkxBarOffice11Painter::BarBorderPaintSizes(TCustomkxBarControl* ABarControl, TRect& R) {
  BarBorderSizes(ABarControl->Bar(), ABarControl->DockingStyle(), R);
}

void TkxBarOffice11Painter::BarBorderSizes(TkxBar* ABar, TkxBarDockingStyle AStyle, TRect& R) {
  // R receives a width for each side, not a position. The main menu keeps two pixels on each long
  // side only, the same strips that BarDrawDockedBarBorder fills with the dock's picture. A style
  // other than top or bottom, dsNone included, takes the left and right pair.
  if (ABar && ABar->IsMainMenu())
    R = AStyle == dsTop || AStyle == dsBottom ? TRect{0, 2, 0, 2} : TRect{2, 0, 2, 0};
  else
    Inherited::BarBorderSizes(ABar, AStyle, R);
}

bool TkxBarOffice11Painter::BarHasShadow(TCustomkxBarControl* ABarControl) {
  return ABarControl->IsPopup();
}

TRect TkxBarOffice11Painter::BarMarkRect(TkxBarControl* ABarControl) {
  TRect R = Inherited::BarMarkRect(ABarControl);
  // A simple mark stays inside the inherited rectangle; the other kind also covers part of the
  // bar's border.
  if (IsSimpleMark(ABarControl)) return R;
  switch (ABarControl->DockingStyle()) {
  case dsLeft:
  case dsRight:
    R.Left -= 1;
    R.Right += 1;
    R.Bottom += 2;
    break;
  case dsTop:
  case dsBottom:
    // The mark of a docked bar runs on into the border, so its rectangle grows by one pixel on
    // both long sides and by two at the end. For a bar docked at the top, {180, 3, 192, 23}
    // becomes {180, 2, 194, 24}. The upright case above does the same with the axes exchanged.
    R.Top -= 1;
    R.Right += 2;
    R.Bottom += 1;
    break;
  case dsNone:
    break;
  }
  return R;
}

void TkxBarOffice11Painter::BarMarkRectInvalidate(TkxBarControl* ABarControl) {
  Inherited::BarMarkRectInvalidate(ABarControl);
  // Part of a docked bar's mark is painted with the border, outside the client area, which an
  // ordinary invalidation does not reach. WM_NCPAINT has that part redrawn at once. Without a
  // window handle there is nothing to redraw.
  if (ABarControl->DockingStyle() != dsNone && ABarControl->HandleAllocated())
    SendMessageW(ABarControl->Handle(), WM_NCPAINT, 0, 0);
}

bool TkxBarOffice11Painter::SubMenuControlHasBand() {
  return true;
}

void TkxBarOffice11Painter::SubMenuControlOffsetDetachCaptionRect(TkxBarSubMenuControl*, TRect& R) {
  R = Shrunk(R, 2, 4);
}

void TkxBarOffice11Painter::SubMenuControlCalcDrawingConsts(TgxCanvas* ACanvas, Integer ATextSize,
                                                            Integer& AMenuArrowWidth, Integer& AMarkSize) {
  Inherited::SubMenuControlCalcDrawingConsts(ACanvas, ATextSize, AMenuArrowWidth, AMarkSize);
  // The expand bitmap sets the height of the mark when there is one: a bitmap 16 high gives 16 + 2
  // = 18. Without a bitmap the inherited size stands.
  if (kxOffice11SubMenuExpandBitmap)
    AMarkSize = kxOffice11SubMenuExpandBitmap->Height() + SubMenuControlMarkBorderSize();
}

Integer TkxBarOffice11Painter::SubMenuControlDetachCaptionAreaSize(TkxBarSubMenuControl* ABarSubMenuControl) {
  // SubMenuControlDrawBorder adds the same 5 when it frames this area; change both together or the
  // frame will not fit the space reserved for it.
  return ABarSubMenuControl->GetDetachCaptionSize() + 5;
}

Integer TkxBarOffice11Painter::SubMenuControlMarkBorderSize() {
  return 2;
}

TRect TkxBarOffice11Painter::SubMenuControlMarkContentRect(const TRect& ADrawRect) {
  // Takes off again what SubMenuControlCalcDrawingConsts added, leaving a square as high as the
  // bitmap, centred in the mark. With {0, 0, 100, 18} the side is 16 and the result {42, 1, 58,
  // 17}.
  const Integer S = ADrawRect.Height() - SubMenuControlMarkBorderSize();
  const Integer L = ADrawRect.Left + (ADrawRect.Width() - S) / 2;
  const Integer T = ADrawRect.Top + (ADrawRect.Height() - S) / 2;
  return {L, T, L + S, T + S};
}

TRect TkxBarOffice11Painter::EditControlBorderOffsets(TkxBarPaintType) {
  // One pixel on each side, the width of the frame that EditControlDrawBorder draws and then takes
  // off its rectangle.
  return {1, 1, 1, 1};
}

// Uses the same condition as EditControlCaptionRightIndentIsOpaque, so the caption and the gap to
// its right change together when the selection moves.
bool TkxBarOffice11Painter::EditControlCaptionBackgroundIsOpaque(
    TkxBarEditLikeControlDrawParams* ADrawParams) {
  return InMenu(ADrawParams) && ADrawParams->DrawSelected;
}

bool TkxBarOffice11Painter::EditControlCaptionRightIndentIsOpaque(
    TkxBarEditLikeControlDrawParams* ADrawParams) {
  return InMenu(ADrawParams) && ADrawParams->DrawSelected;
}

bool TkxBarOffice11Painter::EditControlShowIconDefault(TkxBarEditLikeControlDrawParams* ADrawParams) {
  return InMenu(ADrawParams);
}

Integer TkxBarOffice11Painter::EditControlCaptionSimpleIndent(TkxBarEditLikeControlDrawParams* ADrawParams) {
  // In a menu the caption starts at the common text indent, in line with the captions of the other
  // items; on a bar the control's own offset applies.
  if (InMenu(ADrawParams)) return SubMenuControlGetItemTextIndent(ADrawParams);
  return ADrawParams->BarItemControl()->GetControlCaptionOffset();
}

bool TkxBarOffice11Painter::GetFaded(TCustomkxBarControl*) {
  return true;
}

bool TkxBarOffice11Painter::IgnoreNonRecentColor() {
  return true;
}

TgxCustomLookAndFeelPainter* TkxBarOffice11Painter::GetLookAndFeelPainter() {
  return LookAndFeelPainterOf(lfsOffice11);
}

// ---------------------------------------------------------------------------------------------------
// Colours and brushes

HBRUSH TkxBarOffice11Painter::BarToolbarBrush(TCustomkxBarControl*) {
  return kxOffice11MenuBrush;
}

HBRUSH TkxBarOffice11Painter::BarToolbarBrushEx(TCustomkxBarControl* ABarControl) {
  // The main menu and status bars take the system's button face instead of the brush the base
  // class would choose.
  if (ABarControl->IsMainMenu() || ABarControl->IsStatusBar()) return SysBrush(COLOR_BTNFACE);
  return Inherited::BarToolbarBrushEx(ABarControl);
}

HBRUSH TkxBarOffice11Painter::BarToolbarBrushEx2(TCustomkxBarControl*) {
  return kxOffice11MenuBrush;
}

HBRUSH TkxBarOffice11Painter::BarToolbarSelBrush(TCustomkxBarControl*) {
  return kxOffice11ToolbarSelectedBrush;
}

HBRUSH TkxBarOffice11Painter::BarToolbarDownedBrush(TCustomkxBarControl*) {
  return kxOffice11DownedBrush;
}

HBRUSH TkxBarOffice11Painter::BarToolbarDownedSelBrush(TCustomkxBarControl*) {
  return kxOffice11DownedSelectedBrush;
}

HBRUSH TkxBarOffice11Painter::BarControlOwnerBrush(TkxBarManager*) {
  return kxOffice11OwnerControlDownedBrush;
}

HBRUSH TkxBarOffice11Painter::GetToolbarBrush(TkxBarItemControl* ABarItemControl) {
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  // The parent bar may have a brush of its own, so it is asked first; the menu brush serves a
  // control that has no parent.
  return Parent ? Parent->GetToolbarBrush() : kxOffice11MenuBrush;
}

HBRUSH TkxBarOffice11Painter::StaticBorderBrush(TkxBarItemControl*, TkxBarStaticBorderStyle) {
  return kxOffice11StaticBorderBrush;
}

TColor TkxBarOffice11Painter::SubMenuControlGetSeparatorColor() {
  return kxOffice11BarSeparatorColor1;
}

HBRUSH TkxBarOffice11Painter::SubMenuControlToolbarItemsBrush(TkxBarSubMenuControl*) {
  return kxOffice11MenuBrush;
}

TColor TkxBarOffice11Painter::BarCaptionBkColor(TkxBarControl*, bool) {
  return kxOffice11BarFloatingCaptionColor;
}

TColor TkxBarOffice11Painter::BarCaptionColor(TkxBarControl*) {
  return kxOffice11BarFloatingCaptionTextColor1;
}

TColor TkxBarOffice11Painter::BarMarkArrowColor(TkxBarControl*, TkxBarMarkState AState) {
  // Selected and pressed each have their own colour; msNone leaves the switch and gets the colour
  // that BarCaptionColor returns, so an idle arrow matches the caption text.
  switch (AState) {
  case msSelected:
    return kxOffice11BarFloatingCaptionTextColor2;
  case msPressed:
    return kxOffice11BarFloatingCaptionTextColor3;
  case msNone:
    break;
  }
  return kxOffice11BarFloatingCaptionTextColor1;
}

HBRUSH TkxBarOffice11Painter::ButtonControlArrowBrush(TkxBarItemControlDrawParams* ADrawParams) {
  TCustomkxBarControl* Parent = ParentOf(ADrawParams);
  // This test comes first because the lines below use Parent without checking it, and because a
  // disabled item shows no selection.
  if (!ADrawParams->Enabled || !Parent) return SysBrush(COLOR_BTNFACE);
  if (!ADrawParams->DrawSelected) return BkBrushOf(Parent);
  // The open state counts only for a selected item; an open item that is not selected has already
  // taken the bar's background above.
  return ADrawParams->DroppedDown ? Parent->GetToolbarDownedSelBrush() : Parent->GetToolbarSelBrush();
}

HBRUSH TkxBarOffice11Painter::ComboControlButtonBrush(TkxBarEditLikeControlDrawParams* ADrawParams) {
  TCustomkxBarControl* Parent = ParentOf(ADrawParams);
  // Selection is tested before the open state, so a combo that is both gets the plain selected
  // brush; the pressed one is for a combo that is open but not selected. Cases without a parent
  // fall through to ButtonControlArrowBrush, which copes with that.
  if (Parent && ADrawParams->DrawSelected) return Parent->GetToolbarSelBrush();
  if (Parent && ADrawParams->DroppedDown) return Parent->GetToolbarDownedSelBrush();
  return ButtonControlArrowBrush(ADrawParams);
}

TColor TkxBarOffice11Painter::ComboControlArrowColor(TkxBarEditLikeControlDrawParams* ADrawParams) {
  if (!ADrawParams->Enabled) return kxOffice11TextDisabledColor;
  // Stands before the test for an open combo, so under the white high-contrast scheme a selected
  // arrow is white whether the list is open or not.
  if (ADrawParams->DrawSelected && IsHighContrastWhite()) return clWhite;
  if (ADrawParams->DrawSelected && ADrawParams->DroppedDown && !IsXPStandardScheme())
    return static_cast<TColor>(ColorToRGB(clHighlightText));
  return kxOffice11TextEnabledColor;
}

TColor TkxBarOffice11Painter::GetDefaultEnabledTextColor(TkxBarItemControl*, bool ASelected, bool AFlat) {
  // Flat items keep the normal text colour even when selected; only a selected item that is not
  // flat goes on to the special colours.
  if (!ASelected || AFlat) return kxOffice11TextEnabledColor;
  return IsHighContrastWhite() ? clWhite : kxOffice11InPlaceSubItemTextColor;
}

void TkxBarOffice11Painter::GetDisabledTextColors(TkxBarItemControl*, bool, bool, TColor& AColor1,
                                                  TColor& AColor2) {
  // Both colours are the same, so disabled text has no second, lighter tone.
  AColor1 = AColor2 = kxOffice11TextDisabledColor;
}

TColor TkxBarOffice11Painter::EditGetDisabledBkColor(TkxBarItemControl*) {
  return static_cast<TColor>(GetSysColor(COLOR_BTNFACE));
}

TColor TkxBarOffice11Painter::EditGetDisabledTextColor() {
  return kxOffice11TextDisabledColor;
}

TColor TkxBarOffice11Painter::DateNavigatorHeaderColor() {
  return kxOffice11DateHeaderColor;
}

HBRUSH TkxBarOffice11Painter::InPlaceSubItemControlBrush() {
  return kxOffice11InPlaceSubItemBrush;
}

// ---------------------------------------------------------------------------------------------------
// Items

void TkxBarOffice11Painter::FrameFlatSelRect(HDC DC, const TRect& R) {
  Office11FrameSelectedRect(DC, R);
}

// Draws a one-pixel frame and fills the inside. R is changed for the caller: on return it is the
// area within the frame.
void TkxBarOffice11Painter::FrameAndFillRect(TkxBarItemControl* ABarItemControl, HDC DC, TRect& R,
                                             bool Enabled, bool Selected, bool Pressed) {
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  HBRUSH FillBrush;
  // The selected brushes come from the parent, so a selected item without one is drawn as merely
  // enabled or disabled. With a parent, selection wins over the enabled state.
  if (Selected && Parent) {
    Office11FrameSelectedRect(DC, R);
    FillBrush = Pressed ? Parent->GetToolbarDownedSelBrush() : Parent->GetToolbarSelBrush();
  } else if (Enabled) {
    Frame(DC, R, BkBrushOf(Parent));
    FillBrush = kxOffice11OwnerControlDownedBrush;
  } else {
    // This brush lives only to the end of the branch. FillBrush is used after that, so it must not
    // be set from it; it takes a system brush instead.
    TTempBrush Disabled(kxOffice11TextDisabledColor);
    Frame(DC, R, Disabled);
    FillBrush = SysBrush(COLOR_BTNFACE);
  }
  R = Shrunk(R, 1);
  Fill(DC, R, FillBrush);
}

void TkxBarOffice11Painter::DrawFrameRect(TkxBarItemControl* ABarItemControl, HDC ADC, const TRect& ARect,
                                          HBRUSH ABrush, TkxBarPaintType APaintType, bool ASelected,
                                          bool ADowned) {
  // A pressed item gets the selected frame on a bar but not in a menu, where only the selection
  // counts.
  if (ASelected || (ADowned && APaintType != ptMenu))
    Office11FrameSelectedRect(ADC, ARect);
  else if (APaintType == ptMenu)
    Frame(ADC, ARect, kxOffice11BarSeparatorBrush1);
  else
    DrawBackgroundFrameRect(ABarItemControl, ADC, ARect, ABrush, false);
}

void TkxBarOffice11Painter::DrawItemBackgroundInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                        const TRect& ARect) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  TCustomkxBarControl* Parent = I->Parent();
  HDC DC = DCOf(ADrawParams);
  // An unselected item just repeats the bar's background and gets no frame.
  if (!ADrawParams->DrawSelected) {
    DrawBackground(I, DC, ARect, BkBrushOf(Parent), false);
    return;
  }
  Office11FrameSelectedRect(DC, ARect);
  // The fill starts one pixel inside, so the frame drawn before it stays visible. An item without
  // a parent uses the system highlight.
  Fill(DC, Shrunk(ARect, 1), Parent ? Parent->GetToolbarSelBrush() : SysBrush(COLOR_HIGHLIGHT));
}

void TkxBarOffice11Painter::DrawSeparatorGlyphAndCaption(TkxBarStaticLikeControlDrawParams* ADrawParams,
                                                         const TRect& ARect) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  const TTempBrush Band(kxOffice11MenuIndentColor2);
  const HBRUSH Saved = I->FBkBrush;
  // The inherited drawing reads its background from this field, so the band's brush is lent to it
  // for one call. Restore is declared after Band and therefore runs before Band is deleted, also
  // when the call throws; the field never keeps a dead handle.
  I->FBkBrush = Band;
  auto Restore = Finally([&] { I->FBkBrush = Saved; });
  Inherited::DrawSeparatorGlyphAndCaption(ADrawParams, ARect);
}

void TkxBarOffice11Painter::DrawGlyphBorder(TkxBarItemControl* ABarItemControl, HDC DC, HBRUSH ABrush,
                                            bool NeedBorder, TRect R, TkxBarPaintType PaintType,
                                            bool IsGlyphEmpty, bool Selected, bool Down, bool DrawDowned,
                                            bool ADroppedDown, bool) {
  const bool Menu = PaintType == ptMenu;
  // Two cases take the given brush flat and leave without a border: an empty glyph area in a
  // selected menu item, and an item with a background colour of its own, which a gradient would
  // hide.
  if ((Menu && Selected && IsGlyphEmpty && !Down) || ABarItemControl->IsBkColorAssigned()) {
    Fill(DC, R, ABrush);
    return;
  }
  const bool Active = Down || Selected || DrawDowned;
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  // On an upright bar the gradient runs from left to right, on the others from top to bottom, so
  // it always crosses the bar as the toolbar's own gradient does.
  const bool Horizontal = Parent && Parent->IsRealVertical();
  // Comes before the general highlight so that an open drop-down shows the menu gradient even
  // while it is selected. An item that is held down skips it and takes the pressed colours.
  if (ADroppedDown && IsMenuGradient(ABarItemControl) && !Down) {
    FillGradientRect(DC, R, kxOffice11MenuDownedColor1, kxOffice11MenuDownedColor2, Horizontal);
  } else if (!Menu && Active) {
    TColor C1, C2;
    GetSelectedColors(ABarItemControl, DrawDowned || Down, Selected, C1, C2);
    FillGradientRect(DC, R, C1, C2, Horizontal);
  } else {
    DrawBackground(ABarItemControl, DC, R, ABrush, Active);
  }
  if (Down || (Selected && !Menu) || ADroppedDown) {
    // Stays null unless both the control and its item are buttons. The border choice below needs
    // it to tell a button whose own Down state is set from another item that is only drawn
    // pressed.
    auto* Button = dynamic_cast<TkxBarButtonControl*>(ABarItemControl)
                       ? dynamic_cast<TkxBarButton*>(ABarItemControl->Item())
                       : nullptr;
    // An open item is framed together with its popup, so this test precedes the selected frame,
    // which would close the side where the two join.
    if (ADroppedDown)
      BarDrawBarControlOwnerBorder(Parent, DC, R, ABarItemControl, ABarItemControl->GetOwnedBarControl());
    else if (Selected || (Down && Button && Button->Down()))
      Office11FrameSelectedRect(DC, R);
    else
      Frame(DC, R, kxOffice11SelectedBorderBrush);
  } else if (NeedBorder) {
    // The ordinary border is only for items that got none of the frames above; a selected menu
    // item that is neither down nor open also ends up here.
    DrawBackgroundFrameRect(ABarItemControl, DC, R, ABrush, Active);
  }
}

void TkxBarOffice11Painter::DrawItemArrow(HDC DC, const TRect& R, TgxArrowDirection ArrowType, bool Enabled,
                                          bool Selected, bool Flat, TColor) {
  // Only down is told apart; other directions are passed on as not down. The colour argument is
  // ignored.
  Office11DrawItemArrow(DC, R, ArrowType == adDown, Enabled, Selected, Flat);
}

// Selected stands before Enabled here, the reverse of DrawItemArrow. Both are bool, so the
// compiler would not notice if they were exchanged.
void TkxBarOffice11Painter::DrawLargeItemArrow(HDC DC, const TRect& R, TgxArrowDirection ArrowType,
                                               Integer Size, bool Selected, bool Enabled, bool Flat, TColor) {
  Office11DrawLargeItemArrow(DC, R, ArrowType, Size, Selected, Enabled, Flat);
}

// Draws the one-pixel edge of an edit and returns ARect without it, whichever branch ran. The
// selected frame goes first, before the disabled one.
void TkxBarOffice11Painter::EditControlDrawBorder(TkxBarEditLikeControlDrawParams* ADrawParams,
                                                  TRect& ARect) {
  HDC DC = DCOf(ADrawParams);
  TkxBarItemControl* C = ADrawParams->BarItemControl();
  TCustomkxBarControl* Parent = ParentOf(ADrawParams);
  const bool Transparent = Parent && Parent->IsTransparent();
  if (ADrawParams->DrawSelected) {
    Office11FrameSelectedRect(DC, ARect);
  } else if (!ADrawParams->Enabled && !Transparent) {
    TTempBrush Disabled(kxOffice11TextDisabledColor);
    Frame(DC, ARect, Disabled);
  } else if (!InMenu(ADrawParams) || Transparent) {
    // Edits on a transparent bar come here even when disabled or in a menu, since a solid frame
    // would stand out against the picture behind them.
    DrawBackgroundFrameRect(C, DC, ARect, BkBrushOf(Parent), false);
  } else {
    Frame(DC, ARect, kxOffice11OwnerControlDownedBrush);
  }
  ARect = Shrunk(ARect, 1);
}

void TkxBarOffice11Painter::EditButtonDrawBackground(TkxBarItemControlDrawParams* ADrawParams, TgxButtonState,
                                                     const TRect& R) {
  TkxBarItemControl* C = ADrawParams->BarItemControl();
  if (InMenu(ADrawParams))
    Fill(DCOf(ADrawParams), R, kxOffice11OwnerControlDownedBrush);
  else
    DrawBackground(C, DCOf(ADrawParams), R, BkBrushOf(ParentOf(ADrawParams)), C->FNonRecent);
}

void TkxBarOffice11Painter::ComboControlDrawSimpleButton(TkxBarEditLikeControlDrawParams* ADrawParams,
                                                         TRect& ARect, HBRUSH ABrush) {
  HDC DC = DCOf(ADrawParams);
  TkxBarItemControl* C = ADrawParams->BarItemControl();
  if (ADrawParams->DrawSelected) {
    // The selected frame lies one pixel outside the button, over the edit's own border. ARect then
    // returns to its old size for the gradient and ends one pixel smaller for the arrow: {80, 2,
    // 93, 20} is framed at {79, 1, 94, 21}, filled as it was, and returned as {81, 3, 92, 19}.
    ARect = Shrunk(ARect, -1);
    Office11FrameSelectedRect(DC, ARect);
    ARect = Shrunk(ARect, 1);
    TColor C1, C2;
    GetSelectedColors(C, ADrawParams->DroppedDown, ADrawParams->DrawSelected, C1, C2);
    FillGradientRect(DC, ARect, C1, C2, false);
    ARect = Shrunk(ARect, 1);
    return;
  }
  HBRUSH FrameBrush = ABrush;
  // Made outside the test below because FrameBrush may hold its handle until both fills that
  // follow are done.
  TTempBrush EditBk(EditGetBkColor(ADrawParams));
  if (ADrawParams->Enabled) FrameBrush = EditBk;
  Frame(DC, ARect, FrameBrush);
  // Paints the column just left of the button like its frame, so an enabled button joins the
  // edit's background without a line between them.
  Fill(DC, {ARect.Left - 1, ARect.Top, ARect.Left, ARect.Bottom}, FrameBrush);
  ARect = Shrunk(ARect, 1);
  if (ADrawParams->Enabled && InMenu(ADrawParams))
    Fill(DC, ARect, kxOffice11OwnerControlDownedBrush);
  else
    DrawBackground(C, DC, ARect, ABrush, !ADrawParams->Enabled);
  // Moves the arrow one pixel down and right so that the open button looks pressed. The selected
  // branch above shows this state by its gradient instead.
  if (ADrawParams->DroppedDown) ARect = Moved(ARect, 1, 1);
}

void TkxBarOffice11Painter::SubMenuControlDrawMarkContent(TkxBarSubMenuControl*, HDC DC, const TRect& R,
                                                          bool) {
  // The bitmap is optional; without it the mark stays empty.
  if (!kxOffice11SubMenuExpandBitmap) return;
  TransparentDraw(DC, SubMenuControlMarkContentRect(R), kxOffice11SubMenuExpandBitmap, nullptr, -1,
                  TkxBarGlyphState());
}

void TkxBarOffice11Painter::DropDownListBoxDrawBorder(HDC DC, TColor, const TRect& ARect) {
  Frame(DC, ARect, kxOffice11DropDownBorderBrush1);
  Frame(DC, Shrunk(ARect, 1), kxOffice11DropDownBorderBrush2);
}

void TkxBarOffice11Painter::DrawQuickCustItemFrameSelected(TkxBarItemControl* ABarItemControl, HDC DC,
                                                           const TRect& WholeR, const TRect& R,
                                                           bool Selected) {
  if (!Selected) return;
  Office11FrameSelectedRect(DC, WholeR);
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  // Adds a strip two pixels wide to the right of R, in the selection's colour, after the frame
  // around the whole item is drawn.
  Fill(DC, {R.Right, R.Top, R.Right + 2, R.Bottom},
       Parent ? Parent->GetToolbarSelBrush() : kxOffice11ToolbarSelectedBrush);
}

void TkxBarOffice11Painter::BarDrawBarControlOwnerFrame(TCustomkxBarControl*, HDC DC, const TRect& R) {
  Frame(DC, R, kxOffice11DropDownBorderBrush1);
}

void TkxBarOffice11Painter::BarDrawBarControlOwnerLink(TCustomkxBarControl* ACustomBarControl, HDC DC,
                                                       const TRect& R, const TRect& ALinkR,
                                                       TkxBarItemControl* ABarItemControl) {
  // The null test has to come first, because IsMenuGradient uses the item control without checking
  // it.
  if (!ABarItemControl || !IsMenuGradient(ABarItemControl) || ALinkR.IsEmpty()) {
    Inherited::BarDrawBarControlOwnerLink(ACustomBarControl, DC, R, ALinkR, ABarItemControl);
    return;
  }
  // The link takes the end of the item's drop-down gradient that it touches.
  const bool Wide = ALinkR.Width() > ALinkR.Height();
  // Compares the middle of the item with the link's near edge. An item {100, 0, 140, 22} with a
  // link {101, 22, 139, 23} below it has its middle at 11, above 22, so the link takes the second
  // colour, the bottom end of the gradient. A link above the item takes the first.
  const bool FarEnd = Wide ? (R.Top + R.Bottom) / 2 < ALinkR.Top : (R.Left + R.Right) / 2 < ALinkR.Left;
  FillColor(DC, ALinkR, Rgb(FarEnd ? kxOffice11MenuDownedColor2 : kxOffice11MenuDownedColor1));
}

void TkxBarOffice11Painter::BarDrawOwnerLink(TCustomkxBarControl* ABarControl, HDC DC) {
  const TRect R = ABarControl->GetOwnerLinkBounds(false);
  if (!R.IsEmpty()) Fill(DC, R, kxOffice11DropDownBorderBrush2);
}

// ---------------------------------------------------------------------------------------------------
// Toolbars, docks and menus

void TkxBarOffice11Painter::BarDrawBeginGroup(TCustomkxBarControl* ABarControl, HDC DC,
                                              const TRect& ABeginGroupRect, HBRUSH AToolbarBrush,
                                              bool AHorz) {
  // The background goes down first, since the two separator lines do not cover the whole
  // rectangle.
  ABarControl->FillBackground(DC, ABeginGroupRect, ABeginGroupRect, AToolbarBrush, clNone);
  const Integer S = BarBeginGroupSideSize();
  const TRect& G = ABeginGroupRect;
  if (AHorz) {
    const Integer Y = G.Top + S;
    // The second line is the first one moved a pixel right and down, which makes the separator
    // look engraved. In a rectangle 30 wide from 0, the first covers 3 to 26 and the second 4 to
    // 27. The upright branch does the same with the axes exchanged.
    Fill(DC, {G.Left + 3, Y, G.Right - 4, Y + 1}, kxOffice11BarSeparatorBrush1);
    Fill(DC, {G.Left + 4, Y + 1, G.Right - 3, Y + 2}, kxOffice11BarSeparatorBrush2);
  } else {
    const Integer X = G.Left + S;
    Fill(DC, {X, G.Top + 3, X + 1, G.Bottom - 4}, kxOffice11BarSeparatorBrush1);
    Fill(DC, {X + 1, G.Top + 4, X + 2, G.Bottom - 3}, kxOffice11BarSeparatorBrush2);
  }
}

void TkxBarOffice11Painter::BarDrawCaptionElement(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                                                  TkxBarMarkState AState) {
  if (AState == msNone) {
    FillColor(DC, R, Rgb(ABarControl->GetCaptionBkColor()));
    return;
  }
  Office11FrameSelectedRect(DC, R);
  // The frame is the same for both active states; a selected element takes the first highlight
  // colour inside and a pressed one the second.
  FillColor(DC, Shrunk(R, 1),
            Rgb(AState == msSelected ? kxOffice11SelectedColor1 : kxOffice11SelectedColor2));
}

void TkxBarOffice11Painter::BarDrawDockedBackground(TCustomkxBarControl* ABarControl, HDC DC,
                                                    const TRect& ADestR, const TRect& ASourceR, HBRUSH ABrush,
                                                    TColor AColor) {
  TkxBar* Bar = ABarControl->Bar();
  // A bar without a border, the main menu and a bar with its own bitmap have no toolbar gradient
  // and leave the work to the base class.
  if (!Bar || Bar->BorderStyle() == bbsNone || ABarControl->IsMainMenu() ||
      (ABarControl->BackgroundBitmap() && !ABarControl->BackgroundBitmap()->Empty())) {
    Inherited::BarDrawDockedBackground(ABarControl, DC, ADestR, ASourceR, ABrush, AColor);
    return;
  }
  TSavedClip Clip(DC);
  IntersectClipRect(DC, ADestR.Left, ADestR.Top, ADestR.Right, ADestR.Bottom);
  // The gradient is laid out for the whole bar and shifted by the distance between target and
  // source, then cut to the target by the clip. A part taken from x = 50 and drawn at 0 moves the
  // gradient 50 to the left, so pieces painted separately still match.
  const TRect G =
      Moved(GetBarGradientRect(ABarControl), ADestR.Left - ASourceR.Left, ADestR.Top - ASourceR.Top);
  Office11FillTubeGradientRect(DC, G, kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2,
                               ABarControl->IsRealVertical());
}

void TkxBarOffice11Painter::BarDrawFloatingBackground(TCustomkxBarControl* ABarControl, HDC DC,
                                                      const TRect& ADestR, const TRect& ASourceR,
                                                      HBRUSH ABrush, TColor AColor) {
  if (ABarControl->IsInternal() ||
      (ABarControl->BackgroundBitmap() && !ABarControl->BackgroundBitmap()->Empty())) {
    Inherited::BarDrawFloatingBackground(ABarControl, DC, ADestR, ASourceR, ABrush, AColor);
    return;
  }
  TSavedClip Clip(DC);
  IntersectClipRect(DC, ADestR.Left, ADestR.Top, ADestR.Right, ADestR.Bottom);
  // Spans the whole client area while the clip limits it to ADestR, so a shade depends on the
  // place in the bar and not on the size of the part being painted.
  FillGradientRect(DC, {0, 0, ABarControl->ClientWidth(), ABarControl->ClientHeight()},
                   kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, false);
}

void TkxBarOffice11Painter::DockControlFillBackground(TkxDockControl* ADockControl, HDC DC,
                                                      const TRect& ADestR, const TRect& ASourceR,
                                                      const TRect& AWholeR, HBRUSH, TColor) {
  TColor C1, C2;
  GetDockColors(ADockControl, C1, C2);
  TSavedClip Clip(DC);
  IntersectClipRect(DC, ADestR.Left, ADestR.Top, ADestR.Right, ADestR.Bottom);
  // The whole dock's rectangle is shifted as in BarDrawDockedBackground, so a bar's surroundings
  // and the bare dock get the same shade at the same place.
  FillGradientRect(DC, Moved(AWholeR, ADestR.Left - ASourceR.Left, ADestR.Top - ASourceR.Top), C1, C2, true);
}

// Builds the border of a docked bar from small strips and single pixels: the dock's picture
// outside the rounded outline, the toolbar's gradient inside, a dark line along the bottom or
// right edge, the mark at the end, and the gripper last. Later strips overwrite earlier ones, so
// their order matters.
void TkxBarOffice11Painter::BarDrawDockedBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                                                   HBRUSH AToolbarBrush) {
  TTempBrush BC0Brush(kxOffice11BarBorderColors[0]);
  TColor M1, M2, C6, C9;
  GetMarkColors(ABarControl, M1, M2, C6, C9);
  const bool Horz = ABarControl->GetHorizontal();
  // The dock's and the toolbar's pictures under a rectangle, and their colours at a point.
  auto Parent = [&](const TRect& A) {
    // Names the base class on purpose: its version paints what lies behind the bar, while a
    // virtual call would reach the override here and lay down the toolbar's gradient.
    TkxBarPainter::BarDrawDockedBackground(ABarControl, DC, A, A, AToolbarBrush, clNone);
  };
  auto Toolbar = [&](const TRect& A) {
    BarDrawDockedBackground(ABarControl, DC, A, A, AToolbarBrush, clNone);
  };
  TColor D1, D2;
  GetDockColors(ABarControl->RealDockControl(), D1, D2);
  auto DockAt = [&](Integer X, Integer Y) {
    TkxDockControl* Dock = ABarControl->RealDockControl();
    if (!Dock) return D1;
    const TPoint P = ABarControl->PositionInDock();
    // The dock's gradient changes only along X, so the bar's left position in the dock is added
    // and Y plays no part. For a bar at 100, X = 2 is sampled at 102. Without a dock the first
    // dock colour is used.
    return GetGradientColorRect({0, 0, Dock->Width(), Dock->Height()}, P.X + X, D1, D2, true);
    (void)Y;
  };
  const TRect GR = GetBarGradientRect(ABarControl);
  auto ToolbarAt = [&](Integer AAt) {
    // AAt is measured across the bar: a Y on a horizontal bar and an X on an upright one.
    return GetGradientColorRect(GR, AAt, kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, !Horz);
  };
  if (ABarControl->IsMainMenu()) {
    if (Horz) {
      // The main menu has no outline, only these two strips, as wide as the sizes BarBorderSizes
      // gives for it.
      Parent({R.Left, R.Top, R.Right, R.Top + 2});
      Parent({R.Left, R.Bottom - 2, R.Right, R.Bottom});
    } else {
      Parent({R.Left, R.Top, R.Left + 2, R.Bottom});
      Parent({R.Right - 2, R.Top, R.Right, R.Bottom});
    }
  } else if (ABarControl->Bar() && ABarControl->Bar()->BorderStyle() == bbsSingle) {
    // M decides whether there is a mark and how much room the toolbar's strips leave for it; F
    // places the mark's own pixels and outline.
    const Integer F = ABarControl->FMarkSize, M = ABarControl->GetMarkSize();
    const bool Mark = M > 0;
    if (Horz) {
      const Integer L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
      Parent({L, T, L + 2, B});
      // Two columns at the start and one row at the top belong to the dock; from here on, L1 and
      // T1 are the bar's own top left corner.
      const Integer L1 = L + 2;
      Parent({L1, T, Rt, T + 1});
      const Integer T1 = T + 1;
      Parent({L1, B - 2, L1 + 1, B - 1});
      Parent({L1 + 1, B - 1, L1 + 2, B});
      Toolbar({L1, T1 + 2, L1 + 1, B - 3});
      // The lower left corner is one dark pixel with a half-tone on either side of its diagonal;
      // the upper left corner below needs only the two half-tones, mixed from dock and toolbar.
      Pixel(DC, L1 + 1, B - 3, kxOffice11BarBorderColors[1]);
      Pixel(DC, L1, B - 3, Mix(DockAt(L1, B), kxOffice11BarBorderColors[1]));
      Pixel(DC, L1 + 1, B - 2, Mix(DockAt(L1, B), kxOffice11BarBorderColors[1]));
      Pixel(DC, L1, T1 + 1, Mix(DockAt(L1, T1), ToolbarAt(T1 + 1)));
      Pixel(DC, L1 + 1, T1, Mix(DockAt(L1, T1), ToolbarAt(T1 + 1)));
      // Top.
      Toolbar({L1 + 2, T1, Rt - 2 - M, T1 + 1});
      if (Mark) {
        // With a mark, the top edge is softened in two places: at the inner shoulder, where the
        // mark meets the toolbar, and at the outer corner, where it meets the dock.
        Pixel(DC, Rt - F - 1, T1, C6);
        Pixel(DC, Rt - 2, T1 + 1, C6);
        Pixel(DC, Rt - F - 2, T1, Mix(C6, ToolbarAt(T1)));
        Pixel(DC, Rt - 2, T1, Mix(C6, DockAt(Rt, T1)));
        Pixel(DC, Rt - 1, T1 + 1, Mix(C6, DockAt(Rt, T1)));
      } else {
        Pixel(DC, Rt - 2, T1, Mix(DockAt(Rt, T1), ToolbarAt(T1)));
        Pixel(DC, Rt - 1, T1 + 1, Mix(DockAt(Rt, T1), ToolbarAt(T1)));
      }
      // End.
      if (!Mark) {
        Toolbar({Rt - 2, T1 + 1, Rt - 1, B - 2});
        Toolbar({Rt - 1, T1 + 2, Rt, B - 1});
      } else {
        TSavedClip Clip(DC);
        // Collects the border part of the mark, with its corners left out, as one region from five
        // rectangles. Clipping to it lets a single gradient fill shade the pieces as one shape.
        HRGN Outline = CreateRectRgn(Rt - F, T1, Rt - 2, T1 + 1);
        for (const TRect& A : {TRect{Rt - 2, T1 + 1, Rt - 1, B - 2}, TRect{Rt - 2, T1 + 2, Rt, B - 2},
                               TRect{Rt - F - 1, B - 1, Rt - 2, B}, TRect{Rt - F, B - 2, Rt - 1, B - 1}}) {
          HRGN Piece = CreateRectRgn(A.Left, A.Top, A.Right, A.Bottom);
          CombineRgn(Outline, Outline, Piece, RGN_OR);
          // CombineRgn has already merged the piece into Outline, so its handle can go right away;
          // likewise the clip keeps its own copy of Outline.
          DeleteObject(Piece);
        }
        ExtSelectClipRgn(DC, Outline, RGN_AND);
        DeleteObject(Outline);
        // Drawn over the full height of the mark, so the shades run on evenly from piece to piece.
        Office11FillTubeGradientRect(DC, {Rt - F - 1, T1, Rt, B}, M1, M2, false);
      }
      if (Mark) {
        Pixel(DC, Rt - 1, B - 2, Mix(M2, DockAt(Rt, B)));
        Pixel(DC, Rt - 2, B - 1, Mix(M2, DockAt(Rt, B)));
      }
      // Bottom.
      Toolbar({L1 + 2, B - 2, Rt - 2 - M, B - 1});
      if (Mark) {
        // Rounds the lower inner shoulder, where the dark line ends and the mark begins. The line
        // stops at Rt - F - 2 for that reason, and at Rt - 2 on a bar without a mark.
        Pixel(DC, Rt - F - 2, B - 1, Mix(M2, kxOffice11BarBorderColors[1]));
        Pixel(DC, Rt - F - 1, B - 2, Mix(M2, kxOffice11BarBorderColors[1]));
        Pixel(DC, Rt - F - 2, B - 2, kxOffice11BarBorderColors[1]);
        Fill(DC, {L1 + 2, B - 1, Rt - F - 2, B}, BC0Brush);
      } else {
        Pixel(DC, Rt - 2, B - 1, Mix(kxOffice11BarBorderColors[1], DockAt(Rt, B)));
        Pixel(DC, Rt - 1, B - 2, Mix(kxOffice11BarBorderColors[1], DockAt(Rt, B)));
        Pixel(DC, Rt - 2, B - 2, kxOffice11BarBorderColors[1]);
        Fill(DC, {L1 + 2, B - 1, Rt - 2, B}, BC0Brush);
      }
      // The four outermost corner pixels go back to the dock's picture at the end, over whatever
      // the strips above put there; this makes the outline look round.
      for (const TPoint& P : {TPoint{L1, T1}, TPoint{Rt - 1, T1}, TPoint{L1, B - 1}, TPoint{Rt - 1, B - 1}})
        Parent({P.X, P.Y, P.X + 1, P.Y + 1});
    } else {
      // Upright: the start band at the top, the mark at the bottom, the dark line along the right.
      const Integer L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
      Parent({L, T, Rt, T + 2});
      const Integer T1 = T + 2;
      Parent({L, T1, L + 1, B});
      const Integer L1 = L + 1;
      // The same outline turned: left takes the part of the top edge and right that of the bottom,
      // so the dark corner pixels now sit at the upper right.
      Toolbar({L1 + 2, T1, Rt - 3, T1 + 1});
      Pixel(DC, Rt - 3, T1 + 1, kxOffice11BarBorderColors[1]);
      Pixel(DC, Rt - 3, T1, Mix(DockAt(Rt, T1), kxOffice11BarBorderColors[1]));
      Pixel(DC, Rt - 2, T1 + 1, Mix(DockAt(Rt, T1), kxOffice11BarBorderColors[1]));
      Pixel(DC, L1 + 1, T1, Mix(DockAt(L1, T1), ToolbarAt(L1 + 1)));
      Pixel(DC, L1, T1 + 1, Mix(DockAt(L1, T1), ToolbarAt(L1 + 1)));
      Toolbar({L1, T1 + 2, L1 + 1, B - 2 - M});
      if (Mark) {
        TSavedClip Clip(DC);
        // The turned counterpart of the horizontal mark: the same five-rectangle union, now along
        // the bottom end, with the gradient running from left to right.
        HRGN Outline = CreateRectRgn(L1, B - F, L1 + 1, B - 2);
        for (const TRect& A : {TRect{L1 + 1, B - 2, Rt - 2, B - 1}, TRect{L1 + 2, B - 2, Rt - 2, B},
                               TRect{Rt - 1, B - F - 1, Rt, B - 2}, TRect{Rt - 2, B - F, Rt - 1, B - 1}}) {
          HRGN Piece = CreateRectRgn(A.Left, A.Top, A.Right, A.Bottom);
          CombineRgn(Outline, Outline, Piece, RGN_OR);
          DeleteObject(Piece);
        }
        ExtSelectClipRgn(DC, Outline, RGN_AND);
        DeleteObject(Outline);
        Office11FillTubeGradientRect(DC, {L1, B - F - 1, Rt, B}, M1, M2, true);
      } else {
        Toolbar({L1 + 1, B - 2, Rt - 2, B - 1});
        Toolbar({L1 + 2, B - 1, Rt - 2, B});
      }
      Toolbar({Rt - 2, T1 + 2, Rt - 1, B - 2 - M});
      // The dark line leaves room for the mark: with B = 200 and F = 11 it ends at 187, without a
      // mark at 198.
      Fill(DC, {Rt - 1, T1 + 2, Rt, B - (Mark ? F + 2 : 2)}, BC0Brush);
      for (const TPoint& P : {TPoint{L1, T1}, TPoint{Rt - 1, T1}, TPoint{L1, B - 1}, TPoint{Rt - 1, B - 1}})
        Parent({P.X, P.Y, P.X + 1, P.Y + 1});
    }
  }
  // Only a bar that can be moved has a gripper. It is drawn after the border so that the strips do
  // not cover it.
  if (!ABarControl->CanMoving()) return;
  const TRect Inner = Shrunk(R, 2);
  const TRect Grip = GripRect(Inner, Horz, BeforeFingersSize(), GripperSize(ABarControl), 3);
  BarDrawFingerElements(ABarControl, DC, Grip, Horz);
}

void TkxBarOffice11Painter::BarDrawFingerElements(TkxBarControl*, HDC DC, const TRect& ARect,
                                                  bool AHorizontal) {
  Office11DrawFingerElements(DC, ARect, AHorizontal);
}

void TkxBarOffice11Painter::BarDrawFloatingBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& ARect,
                                                     const TRect& CR, HBRUSH AToolbarBrush) {
  TRect R = ARect;
  if (ABarControl->IsInternal()) {
    Frame(DC, R, kxOffice11DropDownBorderBrush1);
    // Fills the rest of the border with the toolbar's brush, one frame for each pixel. The outer
    // frame already took one, so a client area starting 3 pixels in leaves 2 rounds; a border of
    // one pixel or less leaves none.
    for (Integer I = 0; I < CR.Left - ARect.Left - 1; ++I) {
      R = Shrunk(R, 1);
      Frame(DC, R, AToolbarBrush);
    }
    return;
  }
  TTempBrush B1(kxOffice11BarFloatingBorderColor1), B2(kxOffice11BarFloatingBorderColor2);
  Frame(DC, R, B1);
  R = Shrunk(R, 1);
  Frame(DC, R, B1);
  R = Shrunk(R, 1);
  Frame(DC, R, B2);
  // Recolours the corners of the innermost frame like the two outer ones, which makes the inner
  // edge look rounded.
  for (const TPoint& P : {TPoint{R.Left, R.Top}, TPoint{R.Right - 1, R.Top}, TPoint{R.Left, R.Bottom - 1},
                          TPoint{R.Right - 1, R.Bottom - 1}})
    Fill(DC, {P.X, P.Y, P.X + 1, P.Y + 1}, B1);
}

void TkxBarOffice11Painter::BarDrawFloatingBarCaption(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                                                      const TRect& CR, HBRUSH) {
  // Replaces the brush the caller passed, which is ignored; it must live until the inherited call
  // below has returned.
  TTempBrush Caption(kxOffice11BarFloatingBorderColor3);
  Inherited::BarDrawFloatingBarCaption(ABarControl, DC, R, CR, Caption);
}

void TkxBarOffice11Painter::BarDrawMarkBackground(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                                                  HBRUSH AToolbarBrush) {
  TColor M1, M2, C6, C9;
  GetMarkColors(ABarControl, M1, M2, C6, C9);
  const bool Horz = ABarControl->GetHorizontal();
  // A simple mark has no shoulder or border part, so its gradient just fills the item's rectangle.
  if (IsSimpleMark(ABarControl)) {
    Office11FillTubeGradientRect(DC, ItemRect, M1, M2, !Horz);
    return;
  }
  TRect G = ItemRect;
  const TRect GR = GetBarGradientRect(ABarControl);
  if (Horz) {
    // The first two pixels stay toolbar, and the mark starts after them. Across the bar the
    // gradient reaches two pixels past the item on both sides, leaving its end shades to the
    // border. An item {188, 0, 199, 22} gives the band {188, 0, 190, 22} and the gradient {190,
    // -2, 199, 24}.
    const TRect Band{ItemRect.Left, ItemRect.Top, ItemRect.Left + 2, ItemRect.Bottom};
    ABarControl->FillBackground(DC, Band, Band, AToolbarBrush, clNone);
    G = {ItemRect.Left + 2, ItemRect.Top - 2, ItemRect.Right, ItemRect.Bottom + 2};
    // One half-tone pixel in the band softens the mark's upper inner corner, continuing the
    // shoulder that the border drew.
    Pixel(DC, ItemRect.Left + 1, ItemRect.Top,
          Mix(C6, GetGradientColorRect(GR, ItemRect.Top + 2, kxOffice11ToolbarsColor1,
                                       kxOffice11ToolbarsColor2, false)));
  } else {
    const TRect Band{ItemRect.Left, ItemRect.Top, ItemRect.Right, ItemRect.Top + 2};
    ABarControl->FillBackground(DC, Band, Band, AToolbarBrush, clNone);
    G = {ItemRect.Left - 2, ItemRect.Top + 2, ItemRect.Right + 2, ItemRect.Bottom};
    // The same softening for an upright bar, where the band lies above the mark and the shoulder
    // is at its left.
    Pixel(DC, ItemRect.Left, ItemRect.Top + 1,
          Mix(C6, GetGradientColorRect(GR, ItemRect.Left + 2, kxOffice11ToolbarsColor1,
                                       kxOffice11ToolbarsColor2, true)));
  }
  Office11FillTubeGradientRect(DC, G, M1, M2, !Horz);
}

namespace {

// A filled polygon in one colour.
void Solid(HDC DC, std::initializer_list<POINT> APoints, TColor AColor) {
  const COLORREF C = Rgb(AColor);
  HBRUSH Brush = CreateSolidBrush(C);
  // The pen has the brush's colour because Polygon draws its outline with the current pen; with
  // another pen the small shapes would get a foreign edge.
  HPEN Pen = CreatePen(PS_SOLID, 1, C);
  HGDIOBJ OldB = SelectObject(DC, Brush), OldP = SelectObject(DC, Pen);
  Polygon(DC, APoints.begin(), static_cast<int>(APoints.size()));
  // The old brush and pen must be back in the device context before the deletes, since GDI does
  // not free objects that are still selected.
  SelectObject(DC, OldB);
  SelectObject(DC, OldP);
  DeleteObject(Brush);
  DeleteObject(Pen);
}

// The customize arrow (a bar over a triangle) at (X, Y), lying on a horizontal bar, turned on an upright one.
void CustomizeArrow(HDC DC, Integer X, Integer Y, bool AHorz, TColor AColor) {
  auto S = [](Integer V) { return Scaled(V); };
  if (AHorz) {
    // Unscaled, the bar is 5 wide and 1 high. The triangle's base starts 3 below its top and runs
    // from X to X + 4, which with the outline is also 5 pixels, and its tip lies at Y + 5.
    FillColor(DC, {X, Y, X + S(5), Y + S(1)}, Rgb(AColor));
    Solid(DC, {{X, Y + S(3)}, {X + S(4), Y + S(3)}, {X + S(2), Y + S(5)}}, AColor);
  } else {
    FillColor(DC, {X, Y, X + S(1), Y + S(5)}, Rgb(AColor));
    Solid(DC, {{X + S(3), Y}, {X + S(3), Y + S(4)}, {X + S(5), Y + S(2)}}, AColor);
  }
}

// Two chevrons 4 apart along the bar.
void Chevrons(HDC DC, Integer X, Integer Y, bool AHorz, TColor AColor) {
  auto S = [](Integer V) { return Scaled(V); };
  for (Integer K = 0; K < 2; ++K) {
    // Only the coordinate along the bar moves from the first chevron to the second. They point
    // right on a horizontal bar and down on an upright one, towards the end where the mark is.
    const Integer A = X + (AHorz ? K * S(4) : 0), B = Y + (AHorz ? 0 : K * S(4));
    if (AHorz)
      Solid(DC, {{A, B}, {A + S(1), B + S(1)}, {A, B + S(2)}}, AColor);
    else
      Solid(DC, {{A, B}, {A + S(1), B + S(1)}, {A + S(2), B}}, AColor);
  }
}

} // namespace

void TkxBarOffice11Painter::BarDrawMarkElements(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect) {
  const bool Simple = IsSimpleMark(ABarControl);
  // Shifts for a simple mark: g moves the shapes along the bar and f across it. Its rectangle is
  // not enlarged by BarMarkRect, so it needs other offsets than the rounded mark, which uses zero
  // for both.
  const Integer g = Scaled(Simple ? 2 : 0), f = Scaled(Simple ? 1 : 0);
  const bool Horz = ABarControl->GetHorizontal();
  const TRect& R = ItemRect;
  // Each shape twice: its shadow a pixel down and right, then itself.
  auto Twice = [&](void (*ADraw)(HDC, Integer, Integer, bool, TColor), Integer X, Integer Y) {
    // The shadow goes first so that the shape itself lies on top where they overlap.
    ADraw(DC, X + 1, Y + 1, Horz, kxOffice11BarMarkArrowColor2);
    ADraw(DC, X, Y, Horz, kxOffice11BarMarkArrowColor1);
  };
  if (Horz) {
    // Measured from the lower right corner: unscaled, an item {0, 0, 11, 22} with a rounded mark
    // puts the arrow at (5, 14) and the chevrons at (4, 3). The chevrons appear only on a
    // truncated bar.
    Twice(CustomizeArrow, R.Right - Scaled(6) - g, R.Bottom - Scaled(8) - f);
    if (ABarControl->Truncated()) Twice(Chevrons, R.Right - Scaled(7) - g, R.Top + Scaled(3) - f);
  } else {
    Twice(CustomizeArrow, R.Right - Scaled(8) - f, R.Bottom - Scaled(6) - g);
    if (ABarControl->Truncated()) Twice(Chevrons, R.Left + Scaled(3) - g, R.Bottom - Scaled(7) - f);
  }
}

void TkxBarOffice11Painter::SubMenuControlDrawBackground(TkxBarSubMenuControl* ABarSubMenuControl,
                                                         TgxCanvas* ACanvas, const TRect& ARect,
                                                         HBRUSH ABrush, TColor AColor) {
  TBitmap* Bitmap = ABarSubMenuControl->BackgroundBitmap();
  // A menu with its own bitmap gets no icon band; the base class paints the picture.
  if (Bitmap && !Bitmap->Empty()) {
    Inherited::SubMenuControlDrawBackground(ABarSubMenuControl, ACanvas, ARect, ABrush, AColor);
    return;
  }
  HDC DC = ACanvas->Handle();
  TSavedClip Clip(DC);
  IntersectClipRect(DC, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  const Integer Indent = ABarSubMenuControl->GetIconAreaSize();
  // The icon band starts at 0 and not at ARect.Left, so a partial repaint gets the same shades as
  // a full one. The clip above keeps the fill within ARect.
  Office11FillTubeGradientRect(DC, {0, ARect.Top, Indent, ARect.Bottom}, kxOffice11MenuIndentColor1,
                               kxOffice11MenuIndentColor2, true);
  Fill(DC, {Indent, ARect.Top, ARect.Right, ARect.Bottom}, ABrush);
}

void TkxBarOffice11Painter::SubMenuControlDrawBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                                     const TRect& ARect) {
  Frame(DC, ARect, kxOffice11DropDownBorderBrush1);
  const TRect Link = ABarSubMenuControl->GetOwnerLinkBounds(false);
  // Paints over the frame where the menu touches its owner, so that the two look joined.
  if (!Link.IsEmpty()) Fill(DC, Link, kxOffice11MenuBrush);
  if (!ABarSubMenuControl->Detachable()) return;
  TRect R = Shrunk(ARect, 1);
  // The same height as SubMenuControlDetachCaptionAreaSize. The fills below colour only the margin
  // around the caption: one column at each side, three rows above and two below.
  R.Bottom = R.Top + ABarSubMenuControl->GetDetachCaptionSize() + 5;
  Frame(DC, R, kxOffice11MenuBrush);
  R = Shrunk(R, 0, 1);
  Fill(DC, {R.Left, R.Top, R.Right, R.Top + 2}, kxOffice11MenuBrush);
  Fill(DC, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, kxOffice11MenuBrush);
  SubMenuControlDrawDetachCaption(ABarSubMenuControl, DC, ABarSubMenuControl->DetachCaptionRect());
}

void TkxBarOffice11Painter::SubMenuControlDrawClientBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                                           const TRect& R, HBRUSH) {
  TBitmap* Bitmap = ABarSubMenuControl->BackgroundBitmap();
  if (Bitmap && !Bitmap->Empty()) {
    Frame(DC, R, kxOffice11MenuBrush);
    return;
  }
  // Three sides take the menu's colour. The left one takes the first colour of the icon band
  // instead, so that the band seems to reach the border; it leaves out the corner pixels, which
  // belong to the top and bottom lines.
  Fill(DC, {R.Left, R.Top, R.Right, R.Top + 1}, kxOffice11MenuBrush);
  Fill(DC, {R.Right - 1, R.Top, R.Right, R.Bottom}, kxOffice11MenuBrush);
  Fill(DC, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, kxOffice11MenuBrush);
  FillColor(DC, {R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, Rgb(kxOffice11MenuIndentColor1));
}

void TkxBarOffice11Painter::SubMenuControlDrawDetachCaption(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                                            const TRect& ARect) {
  TRect R = ARect;
  const bool Selected = ABarSubMenuControl->FDetachCaptionSelected;
  if (Selected) {
    Office11FrameSelectedRect(DC, R);
    R = Shrunk(R, 1);
    Fill(DC, R, kxOffice11DetachableSelectedBrush);
  } else {
    Fill(DC, R, kxOffice11DetachableBrush);
  }
  // Keeps the dots in the middle half of the caption, in the same place whether it is selected or
  // not. For a caption 102 wide, the selected case has already lost 1 and takes 100 / 4 = 25 more,
  // the other takes 104 / 4 = 26; both start at 26 and 2 rows down.
  R = Shrunk(R, Selected ? R.Width() / 4 : (R.Width() + 2) / 4, Selected ? 1 : 2);
  Office11DrawFingerElements(DC, R, false);
}

void TkxBarOffice11Painter::Create(NativeUInt AData) {
  Inherited::Create(AData);
  // The colours and brushes that the drawing methods read must exist before the first paint;
  // Destroy releases them again, so the two calls have to stay paired.
  CreateOffice11Colors();
}

void TkxBarOffice11Painter::Destroy() {
  // Releases in the reverse order of Create, before the base class is taken down.
  ReleaseOffice11Colors();
  Inherited::Destroy();
}
