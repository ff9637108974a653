// The Standard, Enhanced and Flat paint styles.
#include "ui/bars/kxBarStdPainters.h"

#include <algorithm>

#include "ui/bars/kxBarEdit.h"
#include "ui/bars/kxBarPainterHelpers.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

using namespace kxbarpaint;

namespace {

// Paints bars, menu items, buttons and marks in the classic look, with raised and sunken edges and
// system colours. Small methods return the sizes and switches of a style; the drawing methods read
// the state from the draw parameters or the control and pick edge and brush from it. Sizes and
// drawing must agree: the finger sizes, for instance, describe the room that the docked border
// code fills with grips. Enhanced reuses the Standard finger drawing but replaces the grip layout
// and the drawing of the mark.
constexpr UINT kRaised = BDR_RAISEDINNER, kSunken = BDR_SUNKENOUTER;

// Close leaves the switch and shares the final return, so an unexpected value is drawn as a close
// button too.
UINT CaptionButtonStyle(TkxBarMDIButton AButton) {
  switch (AButton) {
  case mdibMinimize:
    return DFCS_CAPTIONMIN;
  case mdibRestore:
    return DFCS_CAPTIONRESTORE;
  case mdibClose:
    break;
  }
  return DFCS_CAPTIONCLOSE;
}

// Falls back to the system button face when there is no control or it has no brush of its own. The
// brush is borrowed: callers here use it without deleting it.
HBRUSH BkBrushOf(TCustomkxBarControl* AControl) {
  return AControl && AControl->FBkBrush ? AControl->FBkBrush : SysBrush(COLOR_BTNFACE);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Standard

Integer TkxBarStandardPainter::GlyphDownShift(TkxBarItemControl*) {
  return 1;
}

Integer TkxBarStandardPainter::GlyphDrawDownedShift(TkxBarItemControl*, bool) {
  return 1;
}

Integer TkxBarStandardPainter::LoweredBorderSize(TkxBarItemControl*) {
  return 1;
}

Integer TkxBarStandardPainter::BeforeFingersSize() {
  return 2;
}

// Room for two fingers side by side, the gap before them and one pixel after. With a gripper size
// of 3 that is 2 * 3 + 2 + 1 = 9. It must follow any change to the layout in
// BarDrawDockedBarBorder.
Integer TkxBarStandardPainter::FingersSize(TCustomkxBarControl* ABarControl) {
  return 2 * GripperSize(ABarControl) + BeforeFingersSize() + 1;
}

void TkxBarStandardPainter::GetEditTextVerticalOffsets(Integer& ATop, Integer& ABottom) {
  ATop = 0;
  ABottom = 2;
}

bool TkxBarStandardPainter::BarAllowHotTrack() {
  return false;
}

bool TkxBarStandardPainter::BarAllowQuickCustomizing() {
  return false;
}

Integer TkxBarStandardPainter::BarHorSize() {
  return 4;
}

Integer TkxBarStandardPainter::BarTopSize() {
  return 2;
}

Integer TkxBarStandardPainter::BarBottomSize() {
  return 1;
}

bool TkxBarStandardPainter::BarUseSystemClose() {
  return true;
}

bool TkxBarStandardPainter::BarUseSystemNCBorder() {
  return true;
}

bool TkxBarStandardPainter::BarIsBarSmall(TCustomkxBarControl*, const TRect&) {
  return false;
}

// A docked bar keeps the inherited place. On a floating bar the mark takes the first 13 pixels of
// the caption, so a caption starting at 2 gives 2..15.
TRect TkxBarStandardPainter::BarMarkItemRect(TkxBarControl* ABarControl) {
  if (ABarControl->DockingStyle() != dsNone) return Inherited::BarMarkItemRect(ABarControl);
  TRect R = ABarControl->GetCaptionRect();
  R.Right = R.Left + 13;
  return R;
}

Integer TkxBarStandardPainter::SubMenuBeginGroupIndent() {
  return 2;
}

bool TkxBarStandardPainter::SubMenuControlIsOffsetRecentGroupNeeded() {
  return true;
}

Integer TkxBarStandardPainter::SubMenuControlClientBorderSize() {
  return 2;
}

TRect TkxBarStandardPainter::SubMenuControlContentRectOffset(TkxBarSubMenuControl* ABarSubMenuControl) {
  TRect R = Inherited::SubMenuControlContentRectOffset(ABarSubMenuControl);
  if (ABarSubMenuControl->Detachable()) R.Top = 0;
  return R;
}

bool TkxBarStandardPainter::CanUpdateBarPartly() {
  return true;
}

Integer TkxBarStandardPainter::GetBorderSize() {
  return 2;
}

TRect TkxBarStandardPainter::GetCaptionOffsets() {
  return {2, 1, 2, 1};
}

bool TkxBarStandardPainter::IgnoreGlyphOpaque() {
  return true;
}

TgxCustomLookAndFeelPainter* TkxBarStandardPainter::GetLookAndFeelPainter() {
  return LookAndFeelPainterOf(lfsFlat);
}

void TkxBarStandardPainter::DrawDisabledShadowRect(TkxBarItemControl* ABarItemControl, HDC DC,
                                                   const TRect& R) {
  // The highlight copy goes first, one pixel right and down, so that the inherited drawing covers
  // all but its lower right rim. The other order would hide the main rectangle.
  Fill(DC, Moved(R, 1, 1), SysBrush(COLOR_BTNHIGHLIGHT));
  Inherited::DrawDisabledShadowRect(ABarItemControl, DC, R);
}

// Paints around the icon and leaves the icon rectangle itself alone. With R {0, 0, 200, 22} and an
// icon at {0, 1, 20, 21}, the four calls fill the column 20..21 beside it, the strips 0..1 above
// and 21..22 below, both up to x 21, and then the rest from 21 to 200.
void TkxBarStandardPainter::DrawItemBackgroundInSubMenu(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                        const TRect& R) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  TCustomkxBarControl* Parent = I->Parent();
  HDC DC = DCOf(ADrawParams);
  const TRect Icon = SubMenuControlGetItemIconRect(R, Parent ? Parent->IconAreaSize() : 0);
  const bool Opaque = ADrawParams->DrawSelected || I->FNonRecent;
  HBRUSH Sel = Parent ? Parent->GetToolbarSelBrush() : SysBrush(COLOR_HIGHLIGHT);
  // The icon column takes the selection colour just for a selected item that has no icon and is
  // not down; otherwise it keeps the item's own background, even while the text part is
  // highlighted.
  HBRUSH B1 = !I->HasIcon() && ADrawParams->DrawSelected && !ADrawParams->Downed ? Sel : I->BkBrush();
  DrawBackground(I, DC, {Icon.Right, Icon.Top, Icon.Right + 1, Icon.Bottom}, B1, Opaque);
  DrawBackground(I, DC, {Icon.Left, R.Top, Icon.Right + 1, Icon.Top}, B1, Opaque);
  DrawBackground(I, DC, {Icon.Left, Icon.Bottom, Icon.Right + 1, R.Bottom}, B1, Opaque);
  DrawBackground(I, DC, {Icon.Right + 1, R.Top, R.Right, R.Bottom},
                 ADrawParams->DrawSelected ? Sel : I->BkBrush(), Opaque);
}

// R is also a result: it comes back one pixel smaller on each side, as the area inside the border.
// An unselected item gets its frame in the background colour, which keeps the geometry the same
// and paints over an earlier edge.
void TkxBarStandardPainter::FrameAndFillRect(TkxBarItemControl* ABarItemControl, HDC DC, TRect& R, bool,
                                             bool Selected, bool Pressed) {
  HBRUSH Bk = BkBrushOf(ABarItemControl->Parent());
  if (Selected)
    Edge(DC, R, Pressed ? kSunken : kRaised, BF_RECT);
  else
    Frame(DC, R, Bk);
  R = Shrunk(R, 1);
  Fill(DC, R, Bk);
}

HBRUSH TkxBarStandardPainter::GlyphBkgndBrush(TkxBarItemControl* ABarItemControl, TkxBarPaintType APaintType,
                                              bool AGlyphEmpty, bool ASelected, bool ADowned, bool, bool,
                                              bool, bool) {
  TCustomkxBarControl* Parent = ABarItemControl->Parent();
  // Down counts only for an enabled item. A disabled one that is down fails this test and the
  // next, and ends with the item's own brush.
  if (ADowned && ABarItemControl->GetEnabled() && Parent)
    return ASelected ? Parent->GetToolbarDownedSelBrush() : Parent->GetToolbarDownedBrush();
  if (ASelected && APaintType == ptMenu && AGlyphEmpty && !ADowned && Parent)
    return Parent->GetToolbarSelBrush();
  return ABarItemControl->BkBrush();
}

void TkxBarStandardPainter::DrawGlyphBorder(TkxBarItemControl* ABarItemControl, HDC DC, HBRUSH ABrush,
                                            bool NeedBorder, TRect R, TkxBarPaintType PaintType,
                                            bool IsGlyphEmpty, bool Selected, bool Down, bool DrawDowned,
                                            bool ADroppedDown, bool IsSplit) {
  // A selected menu item without a glyph gets no edge here, since its selection colour fills the
  // glyph area as well.
  if (Down || (Selected && !(PaintType == ptMenu && IsGlyphEmpty))) {
    // Dropping down sinks the glyph of an ordinary button but not of a split one, whose arrow part
    // shows the open state in DrawButtonControlArrowBackground.
    Edge(DC, R, Down || DrawDowned || (ADroppedDown && !IsSplit) ? kSunken : kRaised, BF_RECT);
  } else if (NeedBorder) {
    DrawBackgroundFrameRect(ABarItemControl, DC, R, ABrush,
                            Down || Selected || DrawDowned || ABarItemControl->FNonRecent ||
                                ABarItemControl->IsBkColorAssigned());
  }
}

// Builds a thick tick from thin polylines, each pass one pixel lower than the last through K. At
// DoubleSize 1 an enabled mark takes one grey pass, two black and one white, at K 0 to 3; the
// first runs from (X + 1, Y + 2) over (X + 3, Y + 4) to (X + 8, Y - 1). At 2 the number of passes
// doubles along with the coordinates.
void TkxBarStandardPainter::DrawGlyphCheckMark(TkxBarItemControl* ABarItemControl, HDC DC, Integer X,
                                               Integer Y, Integer DoubleSize) {
  const Integer D = DoubleSize;
  // On a black button face black and white change places, or the body of the tick would vanish
  // into the background.
  const bool BlackFace = GetSysColor(COLOR_BTNFACE) == 0;
  const COLORREF Black = BlackFace ? 0xFFFFFF : 0x000000, White = BlackFace ? 0x000000 : 0xFFFFFF;
  Integer K = 0;
  const auto Pass = [&](COLORREF C) {
    Stroke(DC, C, {{X + D, Y + K + 2 * D}, {X + 3 * D, Y + K + 4 * D}, {X + 8 * D, Y + K - D}});
    ++K;
  };
  if (ABarItemControl->GetEnabled()) {
    for (Integer I = 0; I < D; ++I)
      Pass(0xC0C0C0);
    for (Integer I = 0; I < 2 * D; ++I)
      Pass(Black);
    for (Integer I = 0; I < D; ++I)
      Pass(White);
    Stroke(DC, White, {{X + D - 1, Y + 2 * D + 1}, {X + D - 1, Y + 6 * D - 1}});
    Stroke(DC, White, {{X + 8 * D, Y - D + 2}, {X + 8 * D, Y + 3 * D}});
  } else {
    // A disabled mark has no grey pass, so it starts one row down; at DoubleSize 1 its two shadow
    // passes fall on the rows the black ones would use.
    K = 1;
    for (Integer I = 0; I < 2 * D; ++I)
      Pass(SysRgb(COLOR_BTNSHADOW));
    for (Integer I = 0; I < D; ++I) {
      // These highlight lines run along the lower right of the long stroke and give the disabled
      // mark its engraved look.
      Stroke(DC, SysRgb(COLOR_BTNHIGHLIGHT), {{X + 3 * D + 1, Y + 7 * D - I - 1}, {X + 9 * D, Y + D - I}});
      Stroke(DC, SysRgb(COLOR_BTNHIGHLIGHT), {{X + 4 * D, Y + 7 * D - I}, {X + 9 * D, Y + 2 * D - I}});
    }
  }
}

void TkxBarStandardPainter::BarDrawCloseButton(TkxBarControl* ABarControl, HDC DC, const TRect& R) {
  // The outermost pixel is framed in the caption colour, so the button appears one pixel smaller
  // on each side. The brush is created here and so must be deleted here.
  HBRUSH Frame_ = CreateSolidBrush(Rgb(ABarControl->GetCaptionBkColor()));
  Frame(DC, R, Frame_);
  DeleteObject(Frame_);
  RECT Rc = Shrunk(R, 1);
  DrawFrameControl(DC, &Rc, DFC_CAPTION,
                   DFCS_CAPTIONCLOSE | (ABarControl->FCloseButtonState == msPressed ? DFCS_PUSHED : 0));
}

void TkxBarStandardPainter::DrawFinger(HDC DC, const TRect& R, bool AHorizontal, bool AHighlightCorner) {
  Edge(DC, R, kRaised, BF_RECT);
  if (AHighlightCorner) {
    if (AHorizontal)
      SetPixel(DC, R.Left, R.Bottom - 1, SysRgb(COLOR_BTNHIGHLIGHT));
    else
      SetPixel(DC, R.Right - 1, R.Top, SysRgb(COLOR_BTNHIGHLIGHT));
  }
  Fill(DC, Shrunk(R, 1), SysBrush(COLOR_BTNFACE));
  // Takes the finger out of the clip region, so that background painted later on the same DC does
  // not cover it. The exclusion remains after the return, and a second finger must therefore not
  // overlap the first.
  ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
}

void TkxBarStandardPainter::BarDrawDockedBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& ARect,
                                                   HBRUSH) {
  Edge(DC, ARect, kRaised, BF_RECT);
  if (!ABarControl->CanMoving()) return;
  const bool Horz = ABarControl->GetHorizontal();
  const Integer G = GripperSize(ABarControl);
  // The grip starts inside the two pixels left for the border. The second finger is the first
  // moved by its own thickness, along x on a horizontal bar and along y on a vertical one.
  const TRect F = GripRect(Shrunk(ARect, 2), Horz, BeforeFingersSize(), G, 0);
  DrawFinger(DC, F, Horz, true);
  DrawFinger(DC, Horz ? Moved(F, G, 0) : Moved(F, 0, G), Horz, true);
}

void TkxBarStandardPainter::BarDrawFloatingBarBorder(TkxBarControl*, HDC DC, const TRect& ARect, const TRect&,
                                                     HBRUSH) {
  Edge(DC, ARect, EDGE_RAISED, BF_RECT);
  TRect R = Shrunk(ARect, 2);
  // Two one-pixel frames fill the space inside the raised edge, at 2 and 3 pixels from the
  // outside, so the border is 4 pixels deep in total.
  Frame(DC, R, SysBrush(COLOR_BTNFACE));
  Frame(DC, Shrunk(R, 1), SysBrush(COLOR_BTNFACE));
}

void TkxBarStandardPainter::BarDrawMDIButton(TkxBarControl* ABarControl, TkxBarMDIButton AButton,
                                             Integer AState, HDC DC, const TRect& R) {
  UINT Style = CaptionButtonStyle(AButton);
  // State 1 draws the button inactive and state 4 pushed; other values leave the plain style.
  if (AState == 1) Style |= DFCS_INACTIVE;
  if (AState == 4) Style |= DFCS_PUSHED;
  TkxBarManager* M = ABarControl->BarManager();
  // The flat look needs the manager's option and a bar for which MDIButtonsOnBar holds while
  // RealMDIButtonsOnBar does not. It applies to the close button alone.
  const bool FlatClose = AButton == mdibClose && M && M->FlatCloseButton() &&
                         ABarControl->MDIButtonsOnBar() && !ABarControl->RealMDIButtonsOnBar();
  RECT Rc = R;
  if (!FlatClose) {
    DrawFrameControl(DC, &Rc, DFC_CAPTION, Style);
    return;
  }
  {
    TSavedClip Clip(DC);
    const TRect Inner = Shrunk(R, 1);
    // Hides the outer pixel of the system's button, which the thinner edge below replaces. That
    // edge lies outside this clip, so it has to be drawn after the block has ended.
    IntersectClipRect(DC, Inner.Left, Inner.Top, Inner.Right, Inner.Bottom);
    DrawFrameControl(DC, &Rc, DFC_CAPTION, Style | DFCS_FLAT);
  }
  Edge(DC, R, AState == 4 ? kSunken : kRaised, BF_RECT);
}

// Offset runs along the bar: it is x on a horizontal bar, where the arrow points right, and y on a
// vertical one, where it points down. Across a vertical bar the arrow sits 8 pixels from the
// right, at x 52 for a client width of 60.
void TkxBarStandardPainter::BarDrawMarkAtPos(TkxBarControl* ABarControl, HDC DC, const TRect&,
                                             Integer Offset) {
  const Integer O = Offset;
  const COLORREF Hi = SysRgb(COLOR_BTNHIGHLIGHT), Sh = SysRgb(COLOR_BTNSHADOW);
  if (ABarControl->GetHorizontal()) {
    Stroke(DC, Hi, {{O - 1, 1}, {O + 2, 4}});
    Stroke(DC, Hi, {{O + 3, 4}, {O - 1, 8}});
    Stroke(DC, Sh, {{O, 1}, {O + 2, 3}, {O + 2, 4}, {O - 1, 7}});
  } else {
    const Integer S = ABarControl->ClientWidth() - 8;
    Stroke(DC, Sh, {{S, O}, {S + 4, O + 4}});
    Stroke(DC, Sh, {{S + 4, O + 1}, {S + 6, O - 1}});
    Stroke(DC, Hi, {{S + 1, O}, {S + 3, O + 2}, {S + 4, O + 2}, {S + 7, O - 1}});
  }
}

void TkxBarStandardPainter::BarDrawMarkBackground(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                                                  HBRUSH AToolbarBrush) {
  ABarControl->FillBackground(DC, ItemRect, ItemRect, AToolbarBrush, clNone);
}

void TkxBarStandardPainter::DrawButtonControlArrowBackground(TkxBarButtonLikeControlDrawParams* ADrawParams,
                                                             TRect& R1, HBRUSH ABrush) {
  Inherited::DrawButtonControlArrowBackground(ADrawParams, R1, ABrush);
  HDC DC = DCOf(ADrawParams);
  if (ADrawParams->DrawSelected)
    Edge(DC, R1, ADrawParams->DroppedDown ? kSunken : kRaised, BF_RECT);
  else if (ADrawParams->PaintType == ptMenu)
    Edge(DC, {R1.Left - 1, R1.Top, R1.Left + 1, R1.Bottom}, EDGE_ETCHED, BF_LEFT | BF_RIGHT);
}

// ARect comes back as the area for the arrow. {80, 2, 92, 20} becomes {81, 3, 91, 19}, and while
// dropped down {82, 4, 92, 20}, so that the arrow seems to move with the pressed button.
void TkxBarStandardPainter::ComboControlDrawSimpleButton(TkxBarEditLikeControlDrawParams* ADrawParams,
                                                         TRect& ARect, HBRUSH ABrush) {
  TkxBarItemControl* I = ADrawParams->BarItemControl();
  HDC DC = DCOf(ADrawParams);
  HBRUSH FrameBrush;
  if (ADrawParams->DrawSelected && ADrawParams->Enabled) {
    Edge(DC, ARect, ADrawParams->DroppedDown ? kSunken : kRaised, BF_RECT);
    FrameBrush = BkBrushOf(I->Parent());
  } else {
    auto* E = dynamic_cast<TkxBarEditControl*>(I);
    // At rest the frame takes the edit field's background, so the button blends into the field.
    // Disabled controls, and those that are no edit control, use the bar's background instead.
    FrameBrush = ADrawParams->Enabled && E ? E->GetEditBkBrush() : BkBrushOf(I->Parent());
    Frame(DC, ARect, FrameBrush);
  }
  // This column lies just outside ARect, between the field and the button, and would otherwise
  // keep its old pixels.
  Fill(DC, {ARect.Left - 1, ARect.Top, ARect.Left, ARect.Bottom}, FrameBrush);
  ARect = Shrunk(ARect, 1);
  Fill(DC, ARect, ABrush);
  if (ADrawParams->DroppedDown) ARect = Moved(ARect, 1, 1);
}

void TkxBarStandardPainter::DropDownListBoxDrawBorder(HDC DC, TColor, const TRect& ARect) {
  Edge(DC, ARect, EDGE_RAISED, BF_RECT);
}

void TkxBarStandardPainter::SubMenuControlDrawItemFrame(TkxBarSubMenuControl* ABarSubMenuControl,
                                                        TkxBarItemControl* AControl, HDC DC,
                                                        const TRect& AItemRect, Integer AIndex) {
  // N widens the strips by one pixel on the left when the bar size is 0. For an item at 10..150
  // the left strip is then 9..10; the right one is 150..152 in either case.
  const Integer N = ABarSubMenuControl->GetBarSize() == 0 ? 1 : 0;
  const TRect& R = AItemRect;
  HBRUSH Bk = BkBrushOf(ABarSubMenuControl);
  // Draws the line between recent and non-recent items in the row above the item: dark where a
  // non-recent group begins, light where the recent items resume. Together they make the
  // non-recent block look sunken.
  if (AControl->FChangeRecentGroup) {
    const Integer Top = R.Top;
    Fill(DC, {R.Left - N, Top - 1, R.Right + 1, Top},
         SysBrush(AControl->FNonRecent ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
  }
  if (!AControl->FNonRecent) return;
  // The first item has no neighbour above, so the row over it is filled here. Coming after the
  // group line, this also covers that line when the first item has one.
  if (AIndex == 0 && !ABarSubMenuControl->Detachable()) {
    Fill(DC, {R.Left - N, R.Top - 1, R.Right + 2, R.Top}, Bk);
    SetPixel(DC, R.Right + 1, R.Top - 2, SysRgb(COLOR_BTNHIGHLIGHT));
  }
  Fill(DC, {R.Left - N, R.Top, R.Left, R.Bottom}, Bk);
  Fill(DC, {R.Right, R.Top, R.Right + 2, R.Bottom}, Bk);
  // Below the last item the background continues to the bottom of the client area, so the
  // non-recent block leaves no gap there.
  if (AControl == ABarSubMenuControl->GetBottomItemControl()) {
    const Integer H = ABarSubMenuControl->ClientHeight();
    Fill(DC, {R.Left - N, R.Bottom, R.Right + 2, H}, Bk);
    if (N == 1) SetPixel(DC, R.Left - 2, H - 1, SysRgb(COLOR_BTNHIGHLIGHT));
  }
}

// ---------------------------------------------------------------------------------------------------
// Enhanced

Integer TkxBarEnhancedPainter::BeforeFingersSize() {
  return 1;
}

// Room for a single finger: with a gripper size of 3 that is 3 + 1 + 2 = 6, against 9 in Standard.
Integer TkxBarEnhancedPainter::FingersSize(TCustomkxBarControl* ABarControl) {
  return GripperSize(ABarControl) + BeforeFingersSize() + 2;
}

Integer TkxBarEnhancedPainter::SubMenuBeginGroupIndent() {
  return 12;
}

bool TkxBarEnhancedPainter::BarAllowQuickCustomizing() {
  return true;
}

void TkxBarEnhancedPainter::BarDrawDockedBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& ARect,
                                                   HBRUSH) {
  // Step 1 as Standard; then one finger, a pixel shorter at each end, without the highlight pixel.
  Edge(DC, ARect, kRaised, BF_RECT);
  // A bar that cannot be moved gets the edge alone, without a grip.
  if (ABarControl->CanMoving())
    DrawFinger(DC,
               GripRect(Shrunk(ARect, 2), ABarControl->GetHorizontal(), BeforeFingersSize(),
                        GripperSize(ABarControl), 1),
               ABarControl->GetHorizontal(), false);
}

void TkxBarEnhancedPainter::BarDrawMarkAtPos(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                                             Integer Offset) {
  // Names the base painter explicitly to pass over the arrow that Standard draws.
  TkxBarPainter::BarDrawMarkAtPos(ABarControl, DC, ItemRect, Offset);
}

void TkxBarEnhancedPainter::BarDrawMarkBackground(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                                                  HBRUSH AToolbarBrush) {
  switch (ABarControl->GetMarkDrawState()) {
  case msSelected:
    Edge(DC, ItemRect, kRaised, BF_RECT);
    break;
  case msPressed:
    Edge(DC, ItemRect, kSunken, BF_RECT);
    break;
  case msNone:
    // Without a state the border is painted in the toolbar brush, which wipes out an edge left
    // from a selected or pressed mark.
    Frame(DC, ItemRect, AToolbarBrush);
    break;
  }
  // Just the inside is filled, so the border drawn above survives.
  const TRect Inner = Shrunk(ItemRect, 1);
  ABarControl->FillBackground(DC, Inner, Inner, AToolbarBrush, clNone);
}
