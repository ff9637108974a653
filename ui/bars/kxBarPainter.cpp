// The bar painter's base answers for bars, dock controls, status bars, sub-menus, hints and the drop-down
// gallery; item controls are measured and painted by kxBarItemPainter.cpp.
#include "ui/bars/kxBarPainter.h"

#include <algorithm>

#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarFadingHelpers.h"
#include "ui/bars/kxBarPainterHelpers.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

using namespace kxbarpaint;

// ---------------------------------------------------------------------------------------------------
// Shared drawing steps

namespace kxbarpaint {

// The brush lives only for this call, so nothing is cached and nothing is left for the caller to
// free. AColor must already be a plain RGB value: callers holding a TColor, which may name a
// system colour, pass it through ColorToRGB first.
void FillColor(HDC DC, const TRect& R, COLORREF AColor) {
  HBRUSH Brush = CreateSolidBrush(AColor);
  Fill(DC, R, Brush);
  DeleteObject(Brush);
}

// Gives null while no painters manager exists, so a caller that must still draw needs its own
// fallback. The gallery fills below, for instance, then take a system colour.
TgxCustomLookAndFeelPainter* LookAndFeelPainterOf(TgxLookAndFeelStyle AStyle) {
  TgxLookAndFeelPaintersManager* M = gxLookAndFeelPaintersManager();
  return M ? M->GetPainter(AStyle) : nullptr;
}

// Draws an open line through the points in order. LineTo leaves out its end pixel, so the last
// point given is never painted and callers pass a point one step beyond the last pixel they want.
// Each inner point is painted, as the start of the segment that follows it.
void Stroke(HDC DC, COLORREF AColor, std::initializer_list<TPoint> APoints) {
  HPEN Pen = CreatePen(PS_SOLID, 1, AColor);
  HGDIOBJ Old = SelectObject(DC, Pen);
  bool First = true;
  for (const TPoint& P : APoints) {
    if (First)
      MoveToEx(DC, P.X, P.Y, nullptr);
    else
      LineTo(DC, P.X, P.Y);
    First = false;
  }
  // The old pen must go back first, because GDI does not delete an object that is still selected
  // into a DC.
  SelectObject(DC, Old);
  DeleteObject(Pen);
}

// GetClipRgn copies into a region that already exists, hence the empty one made first. It answers
// 1 only when the DC really has a clip region, and FHad keeps that apart from "no clipping at
// all", which an empty region could not express.
TSavedClip::TSavedClip(HDC DC) : FDC(DC), FRegion(CreateRectRgn(0, 0, 0, 0)) {
  FHad = GetClipRgn(DC, FRegion) == 1;
}

// Selecting null removes clipping altogether, which is the right restoration for a DC that had no
// clip region; selecting the empty FRegion there would hide all later drawing. SelectClipRgn works
// on a copy, so the region can be deleted straight afterwards.
TSavedClip::~TSavedClip() {
  SelectClipRgn(FDC, FHad ? FRegion : nullptr);
  DeleteObject(FRegion);
}

} // namespace kxbarpaint

namespace {

// One brush shared by the whole process, together with the two system colours it was built from,
// which are compared on each request to notice a change of colour scheme.
HBRUSH PatternBrush = nullptr;
COLORREF PatternFace = 0, PatternHighlight = 0;

} // namespace

// The cache keeps ownership of the returned brush, so callers must not delete it. They should also
// ask again for each paint rather than store the handle: a call made after the system colours
// changed deletes the old brush and builds another.
HBRUSH kxBarPatternBrush() {
  // Every other pixel in the highlight colour over the button face. The colours are the brush's own, not
  // the text and background colours of whichever DC it fills, and follow the system colours.
  const COLORREF Face = GetSysColor(COLOR_BTNFACE), Highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  if (PatternBrush && (Face != PatternFace || Highlight != PatternHighlight)) kxBarFreePatternBrush();
  if (!PatternBrush) {
    // A COLORREF holds its bytes as 0x00BBGGRR while a 32-bit bitmap pixel is 0x00RRGGBB, so red
    // and blue change places and green stays: 0x00C8D0D4 becomes 0x00D4D0C8.
    const auto Pixel = [](COLORREF C) -> DWORD { return (C & 0xFF) << 16 | (C & 0xFF00) | (C >> 16 & 0xFF); };
    DWORD Bits[8 * 8];
    // Pixel (0,0) has an even sum and takes the face colour, (1,0) and (0,1) take the highlight.
    // As the side of 8 is even, the alternation carries on unbroken from one tile of the brush to
    // the next.
    for (int Y = 0; Y < 8; ++Y)
      for (int X = 0; X < 8; ++X)
        Bits[Y * 8 + X] = Pixel((X + Y) % 2 ? Highlight : Face);
    HBITMAP Bmp = CreateBitmap(8, 8, 1, 32, Bits);
    PatternBrush = CreatePatternBrush(Bmp);
    // The pattern brush keeps its own copy of the pixels, so the bitmap is not needed once the
    // brush exists.
    DeleteObject(Bmp);
    PatternFace = Face;
    PatternHighlight = Highlight;
  }
  return PatternBrush;
}

// Harmless when no brush exists and when called twice. Clearing the handle is what makes the next
// kxBarPatternBrush call build a new one; handles given out earlier are dead from here on.
void kxBarFreePatternBrush() {
  if (PatternBrush) DeleteObject(PatternBrush);
  PatternBrush = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Toolbar painting mode and layout

void TkxBarPainter::DrawToolbarContentPart(TkxBarControl* ABarControl, TgxCanvas* ACanvas) {
  const TRect R = ABarControl->ClientRect();
  ABarControl->FillBackground(ACanvas->Handle(), R, R, ABarControl->GetToolbarBrush(), clNone);
}

void TkxBarPainter::DrawToolbarNonContentPart(TkxBarControl*, HDC) {}

// The caption strip starts just inside the window frame and is as high as BarCaptionSize. With a
// 4-pixel frame and a 20-pixel caption, a window of (0,0,200,100) gives (4,4,196,24).
TRect TkxBarPainter::GetToolbarCaptionRect(TkxBarControl*, const TRect& ARect) {
  TRect R = Shrunk(ARect, BorderSizeX(), BorderSizeY());
  R.Bottom = R.Top + BarCaptionSize();
  return R;
}

bool TkxBarPainter::IsCompoundPainting() {
  return false;
}

bool TkxBarPainter::NeedDoubleBuffer() {
  return false;
}

bool TkxBarPainter::CanUpdateBarPartly() {
  return false;
}

// The result is not a rectangle but four distances, one for each side, between the bar's outer
// edge and its items. Floating bars, docked bars with a single border and the remaining bars,
// status bars among them, are worked out separately.
TRect TkxBarPainter::GetToolbarContentOffsets(TkxBar* ABar, TkxBarDockingStyle ADockingStyle,
                                              bool AHasSizeGrip) {
  TRect R;
  if (ADockingStyle == dsNone) {
    R = {BorderSizeX(), BorderSizeY(), BorderSizeX(), BorderSizeY()};
    // Without a caption only the window frame counts. A bar that has no control yet is measured as
    // if it had a caption.
    if (ABar->Control() && !ABar->Control()->HasCaption()) return R;
    R.Left += BarHorSize();
    R.Right += BarHorSize();
    R.Top += BarCaptionAreaSize() + BarTopSize();
    R.Bottom += BarBottomSize();
  } else if (ABar->BorderStyle() == bbsSingle) {
    // BarBorderSizes assigns all four sides, so it has to run before the fingers are added or
    // their room would be lost. The fingers sit at the start of the bar: on the left when docked
    // at the top or bottom, otherwise on top.
    BarBorderSizes(ABar, ADockingStyle, R);
    if (ADockingStyle == dsTop || ADockingStyle == dsBottom)
      R.Left += BarFingersSize(ABar);
    else
      R.Top += BarFingersSize(ABar);
  } else {
    // The top border belongs to status bars alone, while the border offsets apply to each bar that
    // reaches this branch. The grip's width is taken from the right, where BarDrawStatusBarGrip
    // paints its column, so the two must use the same StatusBarGripSize.
    if (ABar->IsStatusBar()) R.Top += StatusBarTopBorderSize();
    const TRect O = StatusBarBorderOffsets();
    R.Left += O.Left;
    R.Top += O.Top;
    R.Right += O.Right;
    R.Bottom += O.Bottom;
    if (AHasSizeGrip) R.Right += StatusBarGripSize(ABar->BarManager()).cx;
  }
  return R;
}

Integer TkxBarPainter::GetToolbarsOffsetForAutoAlign() {
  return 0;
}

void TkxBarPainter::SetWindowRgn(HWND, const TRect&, bool) {}

// ---------------------------------------------------------------------------------------------------
// Bar frame metrics

Integer TkxBarPainter::BorderSizeX() {
  return GetSystemMetrics(SM_CXFRAME);
}

Integer TkxBarPainter::BorderSizeY() {
  return GetSystemMetrics(SM_CYFRAME);
}

Integer TkxBarPainter::BarBorderSize() {
  return 1;
}

void TkxBarPainter::BarBorderSizes(TkxBar*, TkxBarDockingStyle, TRect& R) {
  R = {2, 2, 2, 2};
}

// The thickness that is painted, as against the room that BarBorderSizes keeps free: here 1 pixel
// on each side out of 2.
void TkxBarPainter::BarBorderPaintSizes(TCustomkxBarControl*, TRect& R) {
  const Integer B = BarBorderSize();
  R = {B, B, B, B};
}

Integer TkxBarPainter::BarCaptionSize() {
  return kxSystemInfo()->NonClientMetrics().iSmCaptionHeight;
}

// One pixel more than the caption itself. BarDrawFloatingBarCaption fills that extra row, just
// below the caption, with the toolbar brush, so the two have to change together.
Integer TkxBarPainter::BarCaptionAreaSize() {
  return BarCaptionSize() + 1;
}

TSize TkxBarPainter::BarCloseButtonSize() {
  return {BarCaptionSize(), BarCaptionSize()};
}

Integer TkxBarPainter::BarHorSize() {
  return 0;
}

Integer TkxBarPainter::BarTopSize() {
  return 0;
}

Integer TkxBarPainter::BarBottomSize() {
  return 0;
}

Integer TkxBarPainter::BarBeginGroupSize() {
  return 6;
}

// Splits a group gap into side, line, side. The 2 taken off are the thickness of an etched line,
// so a gap of 6 leaves (6 - 2) / 2 = 2 pixels on each side.
Integer TkxBarPainter::BarBeginGroupSideSize() {
  return (BarBeginGroupSize() - 2) / 2;
}

Integer TkxBarPainter::BeforeFingersSize() {
  return 0;
}

Integer TkxBarPainter::EmptyFingersSize() {
  return 0;
}

Integer TkxBarPainter::FingersSize(TCustomkxBarControl*) {
  return 0;
}

Integer TkxBarPainter::GripperSize(TCustomkxBarControl*) {
  return Scaled(3);
}

Integer TkxBarPainter::MarkSizeX(TCustomkxBarControl*) {
  return Scaled(11);
}

bool TkxBarPainter::BarIsBarSmall(TCustomkxBarControl*, const TRect& R) {
  return R.Height() < 17;
}

Integer TkxBarPainter::BarDockedGetRowIndent() {
  return 0;
}

bool TkxBarPainter::BarUseSystemClose() {
  return false;
}

bool TkxBarPainter::BarUseSystemNCBorder() {
  return false;
}

bool TkxBarPainter::BarCaptionTransparent() {
  return false;
}

bool TkxBarPainter::BarAllowHotTrack() {
  return true;
}

bool TkxBarPainter::BarAllowQuickCustomizing() {
  return true;
}

Integer TkxBarPainter::GetBorderSize() {
  return 0;
}

Integer TkxBarPainter::GetPopupWindowBorderWidth() {
  return 2;
}

Integer TkxBarPainter::GetDefaultTextSize(TgxCanvas* ACanvas) {
  return ACanvas->TextHeight(u"Wg") + Scaled(6);
}

Integer TkxBarPainter::GetIconAreaSize(TCustomkxBarControl* ABarControl) {
  // Normal items: the column is as wide as the control's text is high; large ones hold a glyph twice the
  // default size with 4 pixels on each side, grown with the menu's text.
  TkxBarItemLinks* Links = ABarControl->ItemLinks();
  Integer Result = ABarControl->TextSize();
  // A control without item links is treated as having normal items. For large items, with Scaled
  // leaving sizes unchanged and a ratio of 1.5, the width is (2 * 16 + 2 * 4) * 1.5 = 60.
  if (Links && Links->ItemSize() != misNormal)
    Result = static_cast<Integer>(
        Round(static_cast<Extended>(2 * Scaled(16) + 2 * Scaled(4)) * ABarControl->Ratio()));
  // Adjusts the width in place. SubMenuControlGetControlContentIndent puts its own sum through the
  // same correction, so a change in one place should be weighed against the other.
  CorrectButtonControlDefaultHeight(Result);
  return Result;
}

// Only a bar whose control exists and can be moved gets room for a gripper. A fixed bar, or one
// with no control yet, gets EmptyFingersSize.
Integer TkxBarPainter::BarFingersSize(TkxBar* ABar) {
  TkxBarControl* C = ABar->Control();
  return C && C->CanMoving() ? FingersSize(C) : EmptyFingersSize();
}

// ---------------------------------------------------------------------------------------------------
// Bar colours and brushes

TColor TkxBarPainter::BarCaptionBkColor(TkxBarControl*, bool AMainFormActive) {
  return static_cast<TColor>(GetSysColor(AMainFormActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

TColor TkxBarPainter::BarCaptionColor(TkxBarControl*) {
  return static_cast<TColor>(GetSysColor(COLOR_CAPTIONTEXT));
}

TColor TkxBarPainter::BarMarkArrowColor(TkxBarControl*, TkxBarMarkState) {
  return static_cast<TColor>(GetSysColor(COLOR_CAPTIONTEXT));
}

// The answer is a system colour index, not a colour: BarDrawMarkElements hands it to GetSysColor.
// An override must therefore return a COLOR_ constant.
Integer TkxBarPainter::GetDrawMarkElementColor(TkxBarControl*) {
  return COLOR_BTNTEXT;
}

HBRUSH TkxBarPainter::BarToolbarBrush(TCustomkxBarControl*) {
  return SysBrush(COLOR_BTNFACE);
}

// The three toolbar brushes form a chain: Ex2 falls back to Ex, and Ex to BarToolbarBrush. A style
// that overrides only BarToolbarBrush changes all three.
HBRUSH TkxBarPainter::BarToolbarBrushEx(TCustomkxBarControl* ABarControl) {
  return BarToolbarBrush(ABarControl);
}

HBRUSH TkxBarPainter::BarToolbarBrushEx2(TCustomkxBarControl* ABarControl) {
  return BarToolbarBrushEx(ABarControl);
}

// This brush belongs to the shared cache, so whoever fills with it must leave it undeleted.
HBRUSH TkxBarPainter::BarToolbarDownedBrush(TCustomkxBarControl*) {
  return kxBarPatternBrush();
}

HBRUSH TkxBarPainter::BarToolbarDownedSelBrush(TCustomkxBarControl*) {
  return SysBrush(COLOR_BTNFACE);
}

HBRUSH TkxBarPainter::BarToolbarSelBrush(TCustomkxBarControl*) {
  return SysBrush(COLOR_HIGHLIGHT);
}

HBRUSH TkxBarPainter::BarControlOwnerBrush(TkxBarManager* ABarManager) {
  return ABarManager->FlatToolbarsBrush(1);
}

// ---------------------------------------------------------------------------------------------------
// Bars, marks, captions and status bars

void TkxBarPainter::BarDrawBackground(TCustomkxBarControl* ABarControl, HDC ADC, const TRect& ADestRect,
                                      const TRect& ASourceRect, HBRUSH ABrush, TColor AColor) {
  // The first match wins: a non-empty bitmap, then the status bar's own filling, then a colour set
  // on the bar, then the dock or the floating window. A status bar is therefore filled by
  // StatusBarFillBackground whatever its Color says, and a bar with its own colour does not show
  // the dock behind it.
  TBitmap* Bitmap = ABarControl->BackgroundBitmap();
  TkxBar* Bar = ABarControl->Bar();
  if (Bitmap && !Bitmap->Empty())
    FillBackgroundRect(ADC, ADestRect, ASourceRect, Bitmap, AColor, ABrush);
  else if (Bar && Bar->IsStatusBar())
    StatusBarFillBackground(ABarControl, ADC, ADestRect, ASourceRect,
                            {0, 0, ABarControl->Width(), ABarControl->Height()}, ABrush, AColor);
  else if (Bar && Bar->Color() != clDefault)
    FillColor(ADC, ADestRect, static_cast<COLORREF>(ColorToRGB(Bar->Color())));
  else if (ABarControl->DockingStyle() != dsNone)
    BarDrawDockedBackground(ABarControl, ADC, ADestRect, ASourceRect, ABrush, AColor);
  else
    BarDrawFloatingBackground(ABarControl, ADC, ADestRect, ASourceRect, ABrush, AColor);
}

void TkxBarPainter::BarDrawDockedBackground(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ADestR,
                                            const TRect& ASourceR, HBRUSH ABrush, TColor AColor) {
  // The dock paints the bar's background, so its filling runs on under the bar without a seam. The
  // source moves from bar to dock coordinates while the destination stays put: for a bar at
  // (100,26), a source of (0,0,50,20) becomes (100,26,150,46).
  if (TkxBarDockControl* Dock = ABarControl->DockControl()) {
    const TPoint P = ABarControl->PositionInDock();
    Dock->FillBackground(DC, ADestR, Moved(ASourceR, P.X, P.Y), ABrush, AColor);
  } else {
    FillBackgroundRect(DC, ADestR, ASourceR, nullptr, AColor, ABrush);
  }
}

void TkxBarPainter::BarDrawFloatingBackground(TCustomkxBarControl*, HDC DC, const TRect& ADestR,
                                              const TRect& ASourceR, HBRUSH ABrush, TColor AColor) {
  FillBackgroundRect(DC, ADestR, ASourceR, nullptr, AColor, ABrush);
}

void TkxBarPainter::BarDrawBeginGroup(TCustomkxBarControl* ABarControl, HDC DC, const TRect& ABeginGroupRect,
                                      HBRUSH AToolbarBrush, bool AHorz) {
  // Only the two outer strips take the bar's background; the middle is kept for the line. With
  // sides of 2 and a horizontal gap from 10 to 16, the background goes to 10-12 and 14-16, which
  // leaves 12-14 between them.
  const Integer S = BarBeginGroupSideSize();
  TRect R = ABeginGroupRect, A = R, B = R;
  if (AHorz) {
    A.Right = A.Left + S;
    B.Left = B.Right - S;
    R.Left += S;
    R.Right -= S;
  } else {
    A.Bottom = A.Top + S;
    B.Top = B.Bottom - S;
    R.Top += S;
    R.Bottom -= S;
  }
  ABarControl->FillBackground(DC, A, A, AToolbarBrush, clNone);
  ABarControl->FillBackground(DC, B, B, AToolbarBrush, clNone);
  Edge(DC, R, EDGE_ETCHED, AHorz ? BF_TOP : BF_LEFT);
}

void TkxBarPainter::BarDrawCaptionElement(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                                          TkxBarMarkState AState) {
  // An idle element gets no frame, just the caption colour, so it merges with the caption around
  // it. In the other states the frame takes the outer pixel and the state's brush fills what lies
  // inside it.
  if (AState == msNone) {
    FillColor(DC, R, static_cast<COLORREF>(ColorToRGB(ABarControl->GetCaptionBkColor())));
    return;
  }
  FrameFlatSelRect(DC, R);
  Fill(DC, Shrunk(R, 1),
       AState == msSelected ? ABarControl->GetToolbarSelBrush() : ABarControl->GetToolbarDownedSelBrush());
}

void TkxBarPainter::BarDrawCloseButton(TkxBarControl*, HDC, const TRect&) {}
void TkxBarPainter::BarDrawDockedBarBorder(TkxBarControl*, HDC, const TRect&, HBRUSH) {}
void TkxBarPainter::BarDrawFloatingBarBorder(TkxBarControl*, HDC, const TRect&, const TRect&, HBRUSH) {}
void TkxBarPainter::BarDrawMarkBackground(TkxBarControl*, HDC, const TRect&, HBRUSH) {}
void TkxBarPainter::BarDrawMDIButton(TkxBarControl*, TkxBarMDIButton, Integer, HDC, const TRect&) {}

void TkxBarPainter::BarCaptionFillBackground(TkxBarControl*, HDC DC, HBRUSH ABrush, const TRect& R) {
  Fill(DC, R, ABrush);
}

void TkxBarPainter::BarDrawFloatingBarCaption(TkxBarControl* ABarControl, HDC DC, const TRect& ARect,
                                              const TRect&, HBRUSH AToolbarBrush) {
  TRect R = ARect;
  // This is the extra row that BarCaptionAreaSize adds below the caption; the text call further
  // down does not reach it.
  Fill(DC, {R.Left, R.Bottom, R.Right, R.Bottom + 1}, AToolbarBrush);
  // A transparent caption needs its background before the text. In the other case the text call
  // fills the rectangle itself, with the background colour set on the DC.
  if (BarCaptionTransparent()) BarCaptionFillBackground(ABarControl, DC, AToolbarBrush, R);
  // The rectangle is narrowed by the button's width before any text is drawn, so the opaque text
  // background cannot paint over the close button.
  if (ABarControl->HasCloseButton()) {
    R.Right -= BarCaptionSize();
    ABarControl->PaintCloseButton(DC);
  }
  Integer X = R.Left + 2;
  if (ABarControl->MarkExists()) BarOffsetFloatingBarCaption(ABarControl, X, R);
  // A window too narrow for text skips font and text alike, yet its mark is still painted below.
  if (R.Width() > 0) {
    TkxBarManager* M = ABarControl->BarManager();
    HFONT Font = CreateToolbarCaptionFontHandle(ABarControl->Font(), M && M->UseSystemFont());
    HGDIOBJ OldFont = SelectObject(DC, Font);
    SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(ABarControl->GetCaptionColor())));
    SetBkColor(DC, static_cast<COLORREF>(ColorToRGB(ABarControl->GetCaptionBkColor())));
    SetBkMode(DC, BarCaptionTransparent() ? TRANSPARENT : OPAQUE);
    TEXTMETRICW TM{};
    // The metrics are those of the font now selected, so this has to follow SelectObject. The text
    // is centred by its height: in a caption from 4 to 24, text 14 pixels high starts at (4 + 24 -
    // 14) / 2 = 7.
    GetTextMetricsW(DC, &TM);
    const Integer Y = (R.Top + R.Bottom - TM.tmHeight) / 2;
    const String Caption = ABarControl->Bar() ? ABarControl->Bar()->Caption() : String();
    RECT Rc = R;
    // One call clips the text to the caption and, unless the caption is transparent, fills the
    // whole rectangle behind it too. A long caption is simply cut off, without an ellipsis.
    ExtTextOutW(DC, X, Y, ETO_CLIPPED | (BarCaptionTransparent() ? 0 : ETO_OPAQUE), &Rc,
                reinterpret_cast<LPCWSTR>(Caption.c_str()), static_cast<UINT>(Caption.size()), nullptr);
    SelectObject(DC, OldFont);
    DeleteObject(Font);
  }
  // The mark comes last because it lies within the caption rectangle, which an opaque text call
  // has just filled.
  if (ABarControl->MarkExists()) ABarControl->PaintMark(DC);
}

void TkxBarPainter::BarDrawMark(TkxBarControl* ABarControl, HDC DC, const TRect& MarkR) {
  BarDrawMarkArrow(ABarControl, DC, MarkR);
}

void TkxBarPainter::BarDrawMarks(TkxBarControl* ABarControl, TgxCanvas* ACanvas, const TRect& AItemRect,
                                 HBRUSH AToolbarBrush) {
  // While the fading helper has an image to draw, it stands in for the mark's background. The
  // arrow and chevrons are drawn afterwards in either case, so a fade does not hide them.
  TkxBarControlMarkFadingHelper* H = ABarControl->MarkFadingHelper();
  if (!H || !H->DrawImage(ACanvas->Handle(), AItemRect))
    BarDrawMarkBackground(ABarControl, ACanvas->Handle(), AItemRect, AToolbarBrush);
  BarDrawMarkElements(ABarControl, ACanvas->Handle(), AItemRect);
}

void TkxBarPainter::BarDrawMarkArrow(TkxBarControl* ABarControl, HDC DC, const TRect& MarkR) {
  // The arrow is a triangle 7 pixels wide and 4 high, pointing down. Integer division drops the
  // half, so Y adds it back for positive odd sums: a rectangle from 0 to 21 gives a sum of 17 and
  // Y = 9, one from 0 to 20 gives 16 and Y = 8.
  const Integer X = (MarkR.Left + MarkR.Right - 7) / 2;
  const Integer Sum = MarkR.Top + MarkR.Bottom - 4;
  const Integer Y = Sum / 2 + (Sum > 0 && Sum % 2 != 0 ? 1 : 0);
  const COLORREF C =
      static_cast<COLORREF>(ColorToRGB(BarMarkArrowColor(ABarControl, ABarControl->GetMarkDrawState())));
  // Polygon fills with the brush but outlines with the pen, so both need the arrow's colour;
  // otherwise the outline would keep the colour of whatever pen the DC held.
  HBRUSH Brush = CreateSolidBrush(C);
  HPEN Pen = CreatePen(PS_SOLID, 1, C);
  HGDIOBJ OldB = SelectObject(DC, Brush), OldP = SelectObject(DC, Pen);
  const POINT P[3] = {{X, Y}, {X + 6, Y}, {X + 3, Y + 3}};
  Polygon(DC, P, 3);
  SelectObject(DC, OldB);
  SelectObject(DC, OldP);
  DeleteObject(Brush);
  DeleteObject(Pen);
}

void TkxBarPainter::BarDrawMarkAtPos(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect,
                                     Integer Offset) {
  const COLORREF C = SysRgb(COLOR_BTNTEXT);
  // Offset runs along the bar. Two strokes one pixel apart make a chevron of double thickness. On
  // a horizontal bar with P = 10 and T = 4 the first stroke covers (10,4), (11,5), (12,6), (11,7)
  // and (10,8); its end point (9,9) is not painted. On a vertical bar the same shape is turned to
  // point down.
  const Integer P = Offset;
  if (ABarControl->GetHorizontal()) {
    const Integer T = BarIsBarSmall(ABarControl, ItemRect) ? 3 : 4;
    for (Integer D = 0; D < 2; ++D)
      Stroke(DC, C, {{P + D, T}, {P + D + 2, T + 2}, {P + D - 1, T + 5}});
  } else {
    const Integer W = ABarControl->ClientWidth();
    for (Integer D = 0; D < 2; ++D)
      Stroke(DC, C, {{W - 8, P + D}, {W - 6, P + D + 2}, {W - 3, P + D - 1}});
  }
}

void TkxBarPainter::BarDrawMarkElements(TkxBarControl* ABarControl, HDC DC, const TRect& ItemRect) {
  // The drawing area is cut to Scaled(11) along the bar and centred in the mark, so a style with a
  // wider mark keeps its arrow in the middle. A mark from 185 to 200 gives (385 - 11) / 2 = 187 as
  // its left edge.
  const bool Horz = ABarControl->DockingStyle() == dsTop || ABarControl->DockingStyle() == dsBottom;
  TRect R = ItemRect;
  const Integer N = Scaled(11);
  if (Horz) {
    R.Left = (R.Left + R.Right - N) / 2;
    R.Right = R.Left + N;
  } else {
    R.Top = (R.Top + R.Bottom - N) / 2;
    R.Bottom = R.Top + N;
  }
  if (BarAllowQuickCustomizing()) {
    const COLORREF C = GetSysColor(GetDrawMarkElementColor(ABarControl));
    HBRUSH Brush = CreateSolidBrush(C);
    HPEN Pen = CreatePen(PS_SOLID, 1, C);
    HGDIOBJ OldB = SelectObject(DC, Brush), OldP = SelectObject(DC, Pen);
    POINT P[3];
    // The triangle points down on a horizontal bar and left on a vertical one. Unscaled, with a
    // left edge of 187 and a bottom of 26, its corners are (190,19), (194,19) and (192,21); a
    // small bar moves it down by one pixel.
    if (Horz) {
      const Integer X = R.Left + Scaled(3),
                    Y = R.Bottom - Scaled(7) + (BarIsBarSmall(ABarControl, ItemRect) ? 1 : 0);
      P[0] = {X, Y};
      P[1] = {X + Scaled(4), Y};
      P[2] = {X + Scaled(2), Y + Scaled(2)};
    } else {
      const Integer X = R.Left + Scaled(5), Y = R.Top + Scaled(3);
      P[0] = {X, Y};
      P[1] = {X, Y + Scaled(4)};
      P[2] = {X - Scaled(2), Y + Scaled(2)};
    }
    Polygon(DC, P, 3);
    SelectObject(DC, OldB);
    SelectObject(DC, OldP);
    DeleteObject(Brush);
    DeleteObject(Pen);
  }
  // Chevrons appear only when some items did not fit. The pair stands 4 unscaled pixels apart and
  // does not depend on quick customizing, so a mark can show chevrons without the triangle.
  if (ABarControl->Truncated()) {
    const Integer Start = Horz ? R.Left : R.Top;
    BarDrawMarkAtPos(ABarControl, DC, ItemRect, Start + Scaled(2));
    BarDrawMarkAtPos(ABarControl, DC, ItemRect, Start + Scaled(6));
  }
}

void TkxBarPainter::BarOffsetFloatingBarCaption(TkxBarControl* ABarControl, Integer& X, TRect&) {
  X = ABarControl->MarkNCRect().Right + 3;
}

TRect TkxBarPainter::BarMarkRect(TkxBarControl* ABarControl) {
  return BarMarkItemRect(ABarControl);
}

TRect TkxBarPainter::BarMarkItemRect(TkxBarControl* ABarControl) {
  // A docked bar's mark takes the last MarkSizeX pixels of the client area, over the bar's full
  // thickness. A floating bar's mark lies in the caption instead, as the square at its right end.
  if (ABarControl->DockingStyle() != dsNone) {
    const Integer W = ABarControl->ClientWidth(), H = ABarControl->ClientHeight();
    const Integer M = MarkSizeX(ABarControl);
    return ABarControl->GetHorizontal() ? TRect{W - M, 0, W, H} : TRect{0, H - M, W, H};
  }
  const TRect C = ABarControl->GetCaptionRect();
  TRect R = C;
  R.Left = R.Right - R.Height();
  if (ABarControl->HasCloseButton()) {
    // The mark makes room for the close button and a 1-pixel gap. In a caption from 4 to 196 that
    // is 20 high, the square 176-196 moves by 21 to 155-175. The test below then keeps it from
    // starting left of a very narrow caption.
    const Integer D = BarCloseButtonSize().cx + 1;
    R = Moved(R, -D, 0);
  }
  if (R.Left < C.Left) R.Left = C.Left;
  return R;
}

void TkxBarPainter::BarMarkRectInvalidate(TkxBarControl* ABarControl) {
  if (!ABarControl->HandleAllocated()) return;
  // A docked mark is part of the client area, so invalidating it is enough for the next paint. A
  // floating one lies in the non-client caption, which InvalidateRect does not reach, so it is
  // painted at once through a window DC.
  if (ABarControl->DockingStyle() != dsNone) {
    RECT Rc = BarMarkItemRect(ABarControl);
    InvalidateRect(ABarControl->Handle(), &Rc, FALSE);
  } else {
    HDC DC = GetWindowDC(ABarControl->Handle());
    ABarControl->PaintMark(DC);
    ReleaseDC(ABarControl->Handle(), DC);
  }
}

void TkxBarPainter::BarDrawGrip(TCustomkxBarControl*, HDC DC, const TRect& R, HBRUSH) {
  BarDrawSizeGrip(DC, R);
}

void TkxBarPainter::BarDrawStatusBarGrip(TkxBarControl* ABarControl, HDC DC, const TRect& ARect,
                                         HBRUSH AToolbarBrush) {
  // The column beside the items is cleared over its full height, then the grip is drawn in its
  // lower corner. With no border offsets, a bar of 400 by 22 and a grip of 17 by 17 give a column
  // from 383 to 400 and a grip that starts at row 5.
  const TRect O = StatusBarBorderOffsets();
  const TRect R{ARect.Left + O.Left, ARect.Top + O.Top, ARect.Right - O.Right, ARect.Bottom - O.Bottom};
  const TSize S = StatusBarGripSize(ABarControl->BarManager());
  const TRect Column{R.Right - S.cx, R.Top, R.Right, R.Bottom};
  ABarControl->FillBackground(DC, Column, Column, AToolbarBrush, clNone);
  BarDrawGrip(ABarControl, DC, {R.Right - S.cx, R.Bottom - S.cy, R.Right, R.Bottom}, AToolbarBrush);
}

void TkxBarPainter::BarDrawStatusBarBorder(TkxBarControl* ABarControl, HDC DC, const TRect& R,
                                           HBRUSH AToolbarBrush) {
  const TRect Top{R.Left, R.Top, R.Right, R.Top + StatusBarTopBorderSize()};
  ABarControl->FillBackground(DC, Top, Top, AToolbarBrush, clNone);
}

void TkxBarPainter::StatusBarFillBackground(TCustomkxBarControl*, HDC DC, const TRect& ADestR,
                                            const TRect& ASourceR, const TRect&, HBRUSH ABrush,
                                            TColor AColor) {
  FillBackgroundRect(DC, ADestR, ASourceR, nullptr, AColor, ABrush);
}

TRect TkxBarPainter::StatusBarBorderOffsets() {
  return {0, 0, 0, 0};
}

Integer TkxBarPainter::StatusBarTopBorderSize() {
  return 2;
}

TSize TkxBarPainter::StatusBarGripSize(TkxBarManager*) {
  return {GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

// ---------------------------------------------------------------------------------------------------
// Dock controls, owner links and shadows

void TkxBarPainter::DockControlFillBackground(TkxDockControl*, HDC DC, const TRect& ADestR,
                                              const TRect& ASourceR, const TRect&, HBRUSH ABrush,
                                              TColor AColor) {
  FillBackgroundRect(DC, ADestR, ASourceR, nullptr, AColor, ABrush);
}

bool TkxBarPainter::IsNativeBackground() {
  return false;
}

bool TkxBarPainter::BarChildrenHaveShadows(TCustomkxBarControl*) {
  return false;
}

bool TkxBarPainter::BarHasShadow(TCustomkxBarControl* ABarControl) {
  return IsButtonControlArrowFlat() && ABarControl->DockingStyle() == dsNone;
}

// A linked bar needs a shadow of its own and an owner that is absent or floating; below a docked
// owner the answer is false.
bool TkxBarPainter::BarLinkedOwnerHasShadow(TCustomkxBarControl* ABarControl) {
  TCustomkxBarControl* Parent = ABarControl->ParentBar();
  return ABarControl->HasShadow() && (!Parent || Parent->DockingStyle() == dsNone);
}

void TkxBarPainter::BarDrawOwnerLink(TCustomkxBarControl* ABarControl, HDC DC) {
  // The strip lies in the control's window coordinates, as the DC does.
  const TRect R = ABarControl->GetOwnerLinkBounds(false);
  if (R.IsEmpty()) return;
  Fill(DC, R, ABarControl->GetBarControlOwnerBrush());
}

// ---------------------------------------------------------------------------------------------------
// Quick customization

void TkxBarPainter::DrawQuickCustItemFrame(TkxBarItemControl*, HDC, TRect& R, TRect& ARect, bool) {
  // Both rectangles are changed for the caller: R shrinks to a square at the left for the check
  // mark, and the item's own area starts where it ends. A row 20 pixels high gives a square of 20
  // and an item area from there on.
  R.Right = R.Left + R.Height();
  ARect.Left = R.Right;
}

void TkxBarPainter::DrawQuickCustItemFrameSelected(TkxBarItemControl*, HDC, const TRect&, const TRect&,
                                                   bool) {}

bool TkxBarPainter::IsQuickControlPopupOnRight() {
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Sub-menus

Integer TkxBarPainter::SubMenuControlNormalItemHeight() {
  return 19;
}

// SubMenuControlDrawBeginGroup takes 4 pixels off the top and bottom of this strip, which leaves
// the 2 that SubMenuGetSeparatorSize names. Changing one of these numbers alone puts the line off
// centre.
Integer TkxBarPainter::SubMenuControlBeginGroupSize() {
  return 10;
}

Integer TkxBarPainter::SubMenuBeginGroupIndent() {
  return 0;
}

Integer TkxBarPainter::SubMenuGetSeparatorSize() {
  return 2;
}

Integer TkxBarPainter::SubMenuControlArrowsOffset() {
  return 2;
}

// The division comes first and drops its remainder, so the width grows in steps of 3: text sizes
// from 20 to 23 all give 5 * 3 + 1 = 16.
Integer TkxBarPainter::SubMenuControlArrowWidth(Integer ATextSize) {
  return ATextSize / 4 * 3 + 1;
}

Integer TkxBarPainter::SubMenuControlMarkArrowSize(Integer AMarkSize) {
  return (AMarkSize - 6) / 2;
}

Integer TkxBarPainter::SubMenuControlNCBorderSize() {
  return 1;
}

Integer TkxBarPainter::SubMenuControlClientBorderSize() {
  return 1;
}

Integer TkxBarPainter::SubMenuControlBorderSize() {
  return SubMenuControlNCBorderSize() + SubMenuControlClientBorderSize();
}

Integer TkxBarPainter::SubMenuControlInternalBorderSize() {
  return 0;
}

Integer TkxBarPainter::SubMenuControlInternalBorderOffset() {
  return 0;
}

TRect TkxBarPainter::SubMenuControlContentRectOffset(TkxBarSubMenuControl*) {
  // Only the client part of the border counts here, as the non-client part lies outside the client
  // area; SubMenuControlBorderSize is the sum of both.
  const Integer B = SubMenuControlClientBorderSize();
  return {B, B, B, B};
}

Integer TkxBarPainter::SubMenuControlDetachCaptionAreaSize(TkxBarSubMenuControl* ABarSubMenuControl) {
  return ABarSubMenuControl->GetDetachCaptionSize() + 3;
}

void TkxBarPainter::SubMenuControlOffsetDetachCaptionRect(TkxBarSubMenuControl*, TRect& R) {
  R = Shrunk(R, 3);
}

Integer TkxBarPainter::SubMenuControlGetBandSize(TkxBarSubMenuControl* ABarSubMenuControl) {
  return ABarSubMenuControl->IconAreaSize();
}

Integer TkxBarPainter::SubMenuControlGetControlContentIndent(TkxBarSubMenuControl* ABarSubMenuControl) {
  Integer Result = ABarSubMenuControl->GetBarSize() + ABarSubMenuControl->IconAreaSize();
  CorrectButtonControlDefaultHeight(Result);
  return Result;
}

bool TkxBarPainter::SubMenuControlHasBand() {
  return false;
}

bool TkxBarPainter::SubMenuControlIsOffsetRecentGroupNeeded() {
  return false;
}

bool TkxBarPainter::SubMenuControlUseSingleMenuWindowMode() {
  return false;
}

bool TkxBarPainter::SubMenuControlUseScrollButtons() {
  return true;
}

TRect TkxBarPainter::SubMenuControlGetItemIconRect(const TRect& AItemRect, Integer AIconAreaSize) {
  TRect R = AItemRect;
  R.Right = R.Left + AIconAreaSize;
  return R;
}

TRect TkxBarPainter::SubMenuControlGetItemTextRect(TkxBarItemControlDrawParams* ADrawParams,
                                                   const TRect& AItemRect) {
  TRect R = AItemRect;
  R.Left += SubMenuControlGetItemTextIndent(ADrawParams);
  return R;
}

Integer TkxBarPainter::SubMenuControlGetItemTextIndent(TkxBarItemControlDrawParams* ADrawParams) {
  // A control whose parent is not a sub-menu has no icon column, so its text is indented by the
  // 3-pixel gap alone.
  auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(ADrawParams->BarItemControl()->Parent());
  return (Menu ? SubMenuControlGetBandSize(Menu) : 0) + 3;
}

Integer TkxBarPainter::SubMenuControlTextSize(TgxCanvas* ACanvas) {
  return GetDefaultTextSize(ACanvas);
}

void TkxBarPainter::SubMenuControlCalcDrawingConsts(TgxCanvas* ACanvas, Integer ATextSize,
                                                    Integer& AMenuArrowWidth, Integer& AMarkSize) {
  AMenuArrowWidth = Scaled(SubMenuControlArrowWidth(ATextSize));
  AMarkSize = ACanvas->TextWidth(u"0") + 1;
  const Integer A = SubMenuControlMarkArrowSize(AMarkSize);
  // An odd arrow size is brought down to the even number below it, because
  // SubMenuControlDrawMarkContent splits the arrow into two equal halves. A mark size of 16 gives
  // an arrow of 5; it becomes 2 * 5 + 4 = 14, whose arrow is 4.
  if (A % 2 != 0) AMarkSize = 2 * A + 4;
}

TRect TkxBarPainter::SubMenuControlBeginGroupRect(TkxBarSubMenuControl* ABarSubMenuControl,
                                                  TkxBarItemControl* AControl, const TRect& AItemRect) {
  TRect R = AItemRect;
  // The gap lies directly above its item. Where the item opens the non-recent group, one row is
  // left between them for the line that divides the groups: an item starting at 60 has its gap at
  // 50-60, or at 49-59 in that case.
  R.Bottom = AItemRect.Top - (AControl->FChangeRecentGroup && AControl->FNonRecent ? 1 : 0);
  (void)ABarSubMenuControl;
  R.Top = R.Bottom - SubMenuControlBeginGroupSize();
  return R;
}

void TkxBarPainter::SubMenuControlPrepareBkBrush(TkxBarSubMenuControl* ABarSubMenuControl, HBRUSH& ABkBrush) {
  // When hot tracking is not allowed, the brush the caller passed in stays as it was.
  if (BarAllowHotTrack()) ABkBrush = SubMenuControlToolbarItemsBrush(ABarSubMenuControl);
}

HBRUSH TkxBarPainter::SubMenuControlToolbarItemsBrush(TkxBarSubMenuControl*) {
  return SysBrush(COLOR_BTNFACE);
}

void TkxBarPainter::SubMenuControlDrawBackground(TkxBarSubMenuControl* ABarSubMenuControl, TgxCanvas* ACanvas,
                                                 const TRect& ARect, HBRUSH ABrush, TColor AColor) {
  FillBackgroundRect(ACanvas->Handle(), ARect, ARect, ABarSubMenuControl->BackgroundBitmap(), AColor, ABrush);
}

void TkxBarPainter::SubMenuControlDrawBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                             const TRect& ARect) {
  TRect R = ARect;
  // The left line stops one pixel above the bottom and the top line one pixel short of the right,
  // because the raised edge drawn next owns the right and bottom sides with their corners.
  Fill(DC, {R.Left, R.Top, R.Left + 1, R.Bottom - 1}, SysBrush(COLOR_BTNFACE));
  Fill(DC, {R.Left + 1, R.Top, R.Right - 1, R.Top + 1}, SysBrush(COLOR_BTNFACE));
  Edge(DC, R, BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
  // What follows belongs to the detach caption. Its inner edge has no bottom side, since the
  // client border goes on below it, and each step works one pixel further in, so the order of the
  // two shrinks matters.
  if (!ABarSubMenuControl->Detachable()) return;
  R = Shrunk(R, 1);
  Edge(DC, R, BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_RIGHT);
  R = Shrunk(R, 1);
  R.Bottom = R.Top + SubMenuControlDetachCaptionAreaSize(ABarSubMenuControl) - 1;
  Frame(DC, R, SysBrush(COLOR_BTNFACE));
  SubMenuControlDrawDetachCaption(ABarSubMenuControl, DC, ABarSubMenuControl->DetachCaptionRect());
}

void TkxBarPainter::SubMenuControlDrawClientBorder(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                                   const TRect& ARect, HBRUSH ABrush) {
  TRect R = ARect;
  // The edge and the frame inside it are one pixel thick each. Moving the top up by 2 pushes both
  // top lines out of R, so a detachable menu shows no line between the caption area and its items.
  if (ABarSubMenuControl->Detachable()) R.Top -= 2;
  Edge(DC, R, BDR_RAISEDINNER, BF_RECT);
  Frame(DC, Shrunk(R, 1), ABrush);
}

void TkxBarPainter::SubMenuControlDrawDetachCaption(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                                    const TRect& R) {
  Fill(DC, R,
       SysBrush(ABarSubMenuControl->FDetachCaptionSelected ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

void TkxBarPainter::SubMenuControlDrawBeginGroup(TkxBarSubMenuControl* ABarSubMenuControl,
                                                 TkxBarItemControl* AControl, TgxCanvas* ACanvas,
                                                 const TRect& ABeginGroupRect) {
  const bool NonRecent = AControl->FNonRecent;
  TRect R = ABeginGroupRect;
  // The gap that opens the non-recent group takes the menu's toolbar brush, so it does not look
  // like part of the group below it; every other gap takes the menu's background brush.
  HBRUSH Brush = NonRecent && AControl->FChangeRecentGroup ? ABarSubMenuControl->GetToolbarBrush()
                                                           : ABarSubMenuControl->FBkBrush;
  if (ABarSubMenuControl->GetBarSize() == 0) {
    if (NonRecent) R.Left -= 1;
    if (NonRecent) R.Right += 2;
  }
  DrawBackground(AControl, ACanvas->Handle(), R, Brush, NonRecent);
  // The line is placed from the original rectangle, not from R, which may have been widened for
  // the background. A gap 10 pixels high leaves 2 in the middle.
  R = Shrunk(ABeginGroupRect, SubMenuBeginGroupIndent(), 4);
  SubMenuControlDrawSeparator(ACanvas, R);
}

void TkxBarPainter::SubMenuControlDrawItemFrame(TkxBarSubMenuControl*, TkxBarItemControl*, HDC, const TRect&,
                                                Integer) {}

void TkxBarPainter::SubMenuControlDrawScrollButton(TkxBarSubMenuControl*, TgxCanvas*, TgxArrowDirection) {}

void TkxBarPainter::SubMenuControlDrawSeparator(TgxCanvas* ACanvas, const TRect& ARect) {
  Edge(ACanvas->Handle(), ARect, EDGE_ETCHED, BF_TOP);
}

TRect TkxBarPainter::SubMenuControlGetScrollBandBounds(TkxBarSubMenuControl* ABarSubMenuControl,
                                                       TgxArrowDirection AArrowDirection) {
  TRect R = ABarSubMenuControl->ItemsRect();
  const Integer S = SubMenuControlGetScrollBandSize(ABarSubMenuControl);
  if (AArrowDirection == adUp)
    R.Bottom = R.Top + S;
  else
    R.Top = R.Bottom - S;
  return R;
}

Integer TkxBarPainter::SubMenuControlGetScrollBandSize(TkxBarSubMenuControl* ABarSubMenuControl) {
  return ABarSubMenuControl->TextSize();
}

Integer TkxBarPainter::SubMenuControlGetScrollArrowSize(Integer ATextSize) {
  return ATextSize / 3 - 1;
}

void TkxBarPainter::CalculateArrowPoints(const TRect& R, Integer ASize, TgxArrowDirection ADirection,
                                         TPoint (&APoints)[3]) {
  TgxArrowPoints P;
  // Worked without the painters manager, so that a program that never brought the skins up can draw it.
  TgxCustomLookAndFeelPainter::CalculateArrowPoints(R, P, ADirection, false, ASize);
  // The points are meant for a polygon region, and a GDI region leaves out the pixels on its right
  // and bottom edges. Single points are therefore moved by a pixel, differently for each
  // direction.
  const auto Add = [&P](Integer I, Integer DX, Integer DY) { P[I] = {P[I].X + DX, P[I].Y + DY}; };
  switch (ADirection) {
  case adUp:
    Add(0, 0, 1);
    Add(2, 1, 1);
    break;
  case adDown:
    Add(0, 1, 0);
    Add(1, 0, 1);
    // Height and arrow size of different parity cannot be centred exactly, so the whole arrow
    // moves up by one pixel: a height of 22 with a size of 7 adds up to 29, which is odd. Right
    // arrows do the same across the width; up and left arrows do not.
    if ((R.Height() + ASize) % 2 != 0)
      for (Integer I = 0; I < 3; ++I)
        Add(I, 0, -1);
    break;
  case adLeft:
    Add(0, 1, 1);
    Add(2, 1, 0);
    break;
  case adRight:
    Add(2, 0, 1);
    Add(1, 1, 0);
    if ((R.Width() + ASize) % 2 != 0)
      for (Integer I = 0; I < 3; ++I)
        Add(I, -1, 0);
    break;
  }
  for (Integer I = 0; I < 3; ++I)
    APoints[I] = P[I];
}

void TkxBarPainter::SubMenuControlFillScrollArrow(TkxBarSubMenuControl*, TgxCanvas* ACanvas,
                                                  const TRect& ARect, TColor AColor) {
  FillColor(ACanvas->Handle(), ARect, static_cast<COLORREF>(ColorToRGB(AColor)));
}

void TkxBarPainter::SubMenuControlDrawScrollArrow(TkxBarSubMenuControl* ABarSubMenuControl,
                                                  TgxCanvas* ACanvas, const TRect& ARect, TColor AColor,
                                                  TgxArrowDirection AArrowDirection) {
  TPoint P[3];
  // The arrow grows with the menu's text: a text size of 22 gives 22 / 3 - 1 = 6.
  CalculateArrowPoints(ARect, SubMenuControlGetScrollArrowSize(ABarSubMenuControl->TextSize()),
                       AArrowDirection, P);
  const POINT Poly[3] = {{P[0].X, P[0].Y}, {P[1].X, P[1].Y}, {P[2].X, P[2].Y}};
  HDC DC = ACanvas->Handle();
  HRGN Arrow = CreatePolygonRgn(Poly, 3, WINDING);
  {
    // The clip narrows to the arrow only inside this block, so a style can override the fill with
    // any painting and still get an arrow shape. The block must end before the region is
    // subtracted below, or restoring the clip would undo the subtraction.
    TSavedClip Clip(DC);
    ExtSelectClipRgn(DC, Arrow, RGN_AND);
    // The largest coordinates are those of points, while the right and bottom of a rectangle are
    // exclusive, hence the extra 1.
    TRect Bounds{std::min({P[0].X, P[1].X, P[2].X}), std::min({P[0].Y, P[1].Y, P[2].Y}),
                 std::max({P[0].X, P[1].X, P[2].X}) + 1, std::max({P[0].Y, P[1].Y, P[2].Y}) + 1};
    SubMenuControlFillScrollArrow(ABarSubMenuControl, ACanvas, Bounds, AColor);
  }
  // From now on the arrow's pixels are cut out of the canvas clip. This lets
  // SubMenuControlDrawScrollBand paint the background after the arrow without flicker and without
  // covering it.
  ExtSelectClipRgn(DC, Arrow, RGN_DIFF);
  DeleteObject(Arrow);
}

void TkxBarPainter::SubMenuControlDrawScrollBand(TkxBarSubMenuControl* ABarSubMenuControl, TgxCanvas* ACanvas,
                                                 TgxArrowDirection AArrowDirection) {
  // The band is painted from front to back: the arrow and the group line exclude their own pixels
  // from the clip, and the background then fills what is left. Painting the background earlier
  // would gain nothing, and dropping an exclusion would let it cover that part.
  const TRect B = SubMenuControlGetScrollBandBounds(ABarSubMenuControl, AArrowDirection);
  SubMenuControlDrawScrollArrow(ABarSubMenuControl, ACanvas, B, clBtnText, AArrowDirection);
  SubMenuControlDrawScrollButton(ABarSubMenuControl, ACanvas, AArrowDirection);
  SubMenuControlDrawNonRecentGroupSeparator(ABarSubMenuControl, ACanvas, AArrowDirection);
  if (SubMenuControlUseScrollButtons()) {
    // The menu's own background, so that an icon column runs on through the band.
    if (TkxBarItemControl* Top = ABarSubMenuControl->GetTopItemControl())
      DrawBackground(Top, ACanvas->Handle(), B, ABarSubMenuControl->GetToolbarItemsBrush(), false);
  } else {
    SubMenuControlDrawScrollBandBackground(ABarSubMenuControl, ACanvas, AArrowDirection);
  }
}

void TkxBarPainter::SubMenuControlDrawScrollBandBackground(TkxBarSubMenuControl* ABarSubMenuControl,
                                                           TgxCanvas* ACanvas,
                                                           TgxArrowDirection AArrowDirection) {
  // Without scroll buttons the band takes the place of the item at that end of the menu, so that
  // item's bounds are filled rather than the band's. A menu with no such item gets no background
  // here.
  TkxBarItemControl* C = AArrowDirection == adUp ? ABarSubMenuControl->GetTopItemControl()
                                                 : ABarSubMenuControl->GetBottomItemControl();
  if (C) DrawBackground(C, ACanvas->Handle(), C->FBounds, ABarSubMenuControl->GetToolbarItemsBrush(), true);
}

void TkxBarPainter::SubMenuControlDrawNonRecentGroupSeparator(TkxBarSubMenuControl* ABarSubMenuControl,
                                                              TgxCanvas* ACanvas,
                                                              TgxArrowDirection AArrowDirection) {
  // Only the lower band can hide the line between recent and non-recent items. When the bottom
  // item opens a group, the line is drawn again at its first row, one pixel wider on each side,
  // and cut from the clip so that the background does not erase it.
  if (AArrowDirection != adDown) return;
  TkxBarItemControl* C = ABarSubMenuControl->GetBottomItemControl();
  if (!C || !C->FChangeRecentGroup) return;
  const TRect L = C->FBounds;
  const TRect Row{L.Left - 1, L.Top, L.Right + 1, L.Top + 1};
  DrawBackground(C, ACanvas->Handle(), Row, SysBrush(C->FNonRecent ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                 true);
  ACanvas->ExcludeClipRect(Row);
}

void TkxBarPainter::SubMenuControlDrawMarkBand(TkxBarSubMenuControl* ABarSubMenuControl, const TRect& ARect,
                                               bool ASelected) {
  // An empty area is turned away here, before a bitmap of no size would be asked for, and a menu
  // without a canvas has nowhere to paint.
  if (ARect.IsEmpty() || !ABarSubMenuControl->Canvas()) return;
  HDC Target = ABarSubMenuControl->Canvas()->Handle();
  HDC Mem = CreateCompatibleDC(Target);
  // The bitmap is made to match the target: a fresh memory DC holds a monochrome bitmap, and one
  // compatible with it would lose the colours.
  HBITMAP Bmp = CreateCompatibleBitmap(Target, ARect.Width(), ARect.Height());
  HGDIOBJ Old = SelectObject(Mem, Bmp);
  // The origin maps the band's corner to pixel (0,0) of the bitmap, so the methods below draw in
  // the menu's own coordinates. For the same reason BitBlt takes ARect.Left and ARect.Top as its
  // source position.
  SetWindowOrgEx(Mem, ARect.Left, ARect.Top, nullptr);
  // Background, selection and arrows are put together off screen and copied in one step, so moving
  // the selection on and off does not flicker. The order is bottom to top, as each layer covers
  // the one before.
  ABarSubMenuControl->FillBackground(Mem, ARect, ARect, ABarSubMenuControl->GetToolbarItemsBrush(), clNone);
  if (ASelected) SubMenuControlDrawMarkSelection(ABarSubMenuControl, Mem, ARect);
  SubMenuControlDrawMarkContent(ABarSubMenuControl, Mem, ARect, ASelected);
  BitBlt(Target, ARect.Left, ARect.Top, ARect.Width(), ARect.Height(), Mem, ARect.Left, ARect.Top, SRCCOPY);
  SelectObject(Mem, Old);
  DeleteObject(Bmp);
  DeleteDC(Mem);
  // The finished band is cut from the clip, so later painting of the menu in the same pass leaves
  // it alone.
  ExcludeClipRect(Target, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
}

void TkxBarPainter::SubMenuControlDrawMarkSelection(TkxBarSubMenuControl* ABarSubMenuControl, HDC ADC,
                                                    const TRect& AMarkRect) {
  Edge(ADC, AMarkRect, BDR_RAISEDINNER, BF_RECT);
  // The edge takes the outer pixel and the highlight fills the inside, painted through the bottom
  // item. A menu without a bottom item shows the edge alone.
  if (TkxBarItemControl* C = ABarSubMenuControl->GetBottomItemControl())
    DrawBackground(C, ADC, Shrunk(AMarkRect, 1), SysBrush(COLOR_BTNHIGHLIGHT), true);
}

void TkxBarPainter::SubMenuControlDrawMarkContent(TkxBarSubMenuControl* ABarSubMenuControl, HDC DC,
                                                  const TRect& R, bool ASelected) {
  const Integer N = ABarSubMenuControl->MarkArrowSize();
  const COLORREF C =
      SysRgb(IsHighContrastWhite() && IsFlatItemText() && ASelected ? COLOR_BTNFACE : COLOR_BTNTEXT);
  // Each stroke is a V of N + 1 pixels across, and the whole figure is 2 * N rows high, which
  // explains both centring sums. MarkSize gives the height, so the figure is centred in the mark's
  // own height, not in that of R.
  const Integer X = (R.Left + R.Right - N - 1) / 2;
  const Integer Y0 = R.Top + (ABarSubMenuControl->MarkSize() - 2 * N) / 2;
  for (Integer I = 0; I < N; ++I) {
    // The second half of the strokes skips N / 2 rows, which turns them into two separate
    // chevrons. With N = 4 the strokes start at Y0, Y0 + 1, Y0 + 4 and Y0 + 5, and the lowest
    // pixel is in row Y0 + 7.
    const Integer Y = Y0 + I + (I >= N / 2 ? N / 2 : 0);
    Stroke(DC, C, {{X, Y}, {X + N / 2, Y + N / 2}, {X + N + 1, Y - 1}});
  }
}

Integer TkxBarPainter::GetTailAreaSize(TkxBarItemControlDrawParams* ADrawParams) {
  return GetIconAreaSize(ADrawParams->BarItemControl()->Parent());
}

// ---------------------------------------------------------------------------------------------------
// Application menu and extra menu

TRect TkxBarPainter::ApplicationMenuContentButtonOffsets() {
  return {};
}

TRect TkxBarPainter::ApplicationMenuGetFrameSizes() {
  return {};
}

void TkxBarPainter::ApplicationMenuDrawBackground(TkxBarSubMenuControl* ABarSubMenuControl,
                                                  TgxCanvas* ACanvas, const TRect& R,
                                                  const TRect& AItemsArea) {
  // The items area is left out before the background is drawn, so items already painted there
  // survive. The clip is not put back here, so later drawing on this canvas misses that area too.
  ACanvas->ExcludeClipRect(AItemsArea);
  SubMenuControlDrawBackground(ABarSubMenuControl, ACanvas, R, ABarSubMenuControl->GetToolbarDownedBrush(),
                               clNone);
}

void TkxBarPainter::ApplicationMenuDrawButton(TkxBarApplicationMenuButtonControlDrawParams*, const TRect&) {}

TColor TkxBarPainter::ApplicationMenuButtonTextColor(bool AEnabled, bool) {
  return AEnabled ? static_cast<TColor>(0xFF000008) : static_cast<TColor>(0xFF000011);
}

TColor TkxBarPainter::ExtraMenuButtonTextColor() {
  return clDefault;
}

TColor TkxBarPainter::ExtraMenuHeaderTextColor() {
  return clBtnText;
}

Integer TkxBarPainter::ExtraMenuPinButtonSize() {
  return 30;
}

Integer TkxBarPainter::ExtraMenuSeparatorSize() {
  return 2;
}

void TkxBarPainter::ExtraMenuControlDrawBackground(TCustomkxBarControl* ABarControl, TgxCanvas* ACanvas,
                                                   const TRect& R, HBRUSH ABrush, TColor AColor) {
  FillBackgroundRect(ACanvas->Handle(), R, R, ABarControl->BackgroundBitmap(), AColor, ABrush);
}

void TkxBarPainter::ExtraMenuControlDrawBeginGroup(TCustomkxBarControl* ABarControl, TgxCanvas* ACanvas,
                                                   const TRect& R, HBRUSH ABrush, bool AHorz) {
  BarDrawBeginGroup(ABarControl, ACanvas->Handle(), R, ABrush, AHorz);
}

void TkxBarPainter::ExtraMenuDrawButton(TkxBarExtraMenuButtonControlDrawParams*, const TRect&) {}

// ---------------------------------------------------------------------------------------------------
// Drop-down gallery, through the look-and-feel painter

void TkxBarPainter::DropDownGalleryDrawBackground(HDC DC, const TRect& R) {
  // With no look-and-feel painter the gallery falls back to the button face, so it is still
  // filled. The other plain fills of the gallery work the same way, with colours of their own.
  TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter();
  FillColor(DC, R, static_cast<COLORREF>(ColorToRGB(P ? P->DefaultInactiveColor() : clBtnFace)));
}

void TkxBarPainter::DropDownGalleryDrawBorder(TkxBarSubMenuControl*, HDC DC, const TRect& R) {
  Frame(DC, R, SysBrush(COLOR_BTNSHADOW));
}

void TkxBarPainter::DropDownGalleryDrawTopSizingBand(HDC DC, const TRect& R) {
  TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter();
  FillColor(DC, R, static_cast<COLORREF>(ColorToRGB(P ? P->DefaultHeaderColor() : clBtnFace)));
}

void TkxBarPainter::DropDownGalleryDrawBottomSizingBand(HDC DC, const TRect& R) {
  DropDownGalleryDrawTopSizingBand(DC, R);
}

void TkxBarPainter::DropDownGalleryDrawFilterband(HDC DC, const TRect& R) {
  TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter();
  FillColor(DC, R, static_cast<COLORREF>(ColorToRGB(P ? P->DefaultHeaderBackgroundColor() : clBtnShadow)));
}

void TkxBarPainter::DropDownGalleryDrawGroupHeaderBackground(TgxCanvas* ACanvas, const TRect& R) {
  FillColor(ACanvas->Handle(), R, static_cast<COLORREF>(ColorToRGB(clBtnFace)));
}

void TkxBarPainter::DropDownGalleryDrawItem(TgxCanvas* ACanvas, const TRect& R, Integer AState) {
  TgxButtonState S = gxbsNormal;
  if (AState == 3 || AState == 7)
    S = gxbsHot;
  else if (AState == 4 || AState == 6)
    S = gxbsPressed;
  // Unlike the fills above there is no system colour to fall back on: without a look-and-feel
  // painter the item is not drawn.
  if (TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter()) P->DrawButton(ACanvas, R, String(), S);
}

void TkxBarPainter::DropDownGalleryDrawScrollBarBackground(TgxCanvas* ACanvas, const TRect& R) {
  if (TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter()) P->DrawScrollBarBackground(ACanvas, R, false);
}

void TkxBarPainter::DropDownGalleryDrawScrollBarPart(TgxCanvas* ACanvas, const TRect& R,
                                                     TgxScrollBarPart APart, TgxButtonState AState) {
  if (TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter())
    P->DrawScrollBarPart(ACanvas, false, R, APart, AState);
}

void TkxBarPainter::DropDownGalleryDrawTopSizeGrip(HDC DC, const TRect& R) {
  // The grip is a square at the right end, as wide as the trimmed band is high. A band of
  // (0,0,200,12) is trimmed to (0,1,198,11), so the grip is (188,1,198,11). The bottom band does
  // the same with other margins.
  const TRect B{R.Left, R.Top + 1, R.Right - 2, R.Bottom - 1};
  BarDrawSizeGrip(DC, {B.Right - B.Height(), B.Top, B.Right, B.Bottom});
}

void TkxBarPainter::DropDownGalleryDrawBottomSizeGrip(HDC DC, const TRect& R) {
  const TRect B{R.Left, R.Top + 3, R.Right - 1, R.Bottom - 1};
  BarDrawSizeGrip(DC, {B.Right - B.Height(), B.Top, B.Right, B.Bottom});
}

void TkxBarPainter::DropDownGalleryDrawVerticalSizeGrip(HDC DC, const TRect& R) {
  // The centred grip keeps proportions of 18 to 7. Multiplying first keeps the precision: a height
  // of 10 gives 180 / 7 = 25, where dividing first would give 18.
  const Integer W = R.Height() * 18 / 7;
  const Integer L = (R.Left + R.Right - W) / 2;
  BarDrawSizeGrip(DC, {L, R.Top, L + W, R.Bottom});
}

void TkxBarPainter::DropDownGalleryDrawTopVerticalSizeGrip(HDC DC, const TRect& R) {
  DropDownGalleryDrawVerticalSizeGrip(DC, {R.Left, R.Top, R.Right, R.Bottom - 1});
}

void TkxBarPainter::DropDownGalleryDrawBottomVerticalSizeGrip(HDC DC, const TRect& R) {
  DropDownGalleryDrawVerticalSizeGrip(DC, {R.Left, R.Top + 1, R.Right, R.Bottom});
}

Integer TkxBarPainter::DropDownGalleryGetClientBorderSize() {
  return 1;
}

Integer TkxBarPainter::DropDownGalleryGetNCBorderSize() {
  return 1;
}

TRect TkxBarPainter::DropDownGalleryGetContentOffsets() {
  return {};
}

TColor TkxBarPainter::DropDownGalleryGetGroupHeaderTextColor() {
  TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter();
  return P ? P->DefaultHeaderTextColor() : clBtnText;
}

String TkxBarPainter::DropDownGalleryGetName() {
  return String();
}

TColor TkxBarPainter::DropDownGalleryGetPartColor(Integer APart, Integer AState) {
  TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter();
  if (!P) return APart == 66 && AState == 2 ? clHighlightText : APart == 66 ? clBtnText : clBtnFace;
  if (APart == 66) return AState == 2 ? P->DefaultSelectionTextColor() : P->DefaultHeaderTextColor();
  return P->DefaultHeaderColor();
}

Integer TkxBarPainter::DropDownGalleryGetScrollBarWidth(Integer AWidth, const TRect& AMargins) {
  Integer Result = (AWidth - (AMargins.Top + AMargins.Bottom)) / 4;
  kxAdjustToTouchableSize(Result);
  return Result;
}

Integer TkxBarPainter::DropDownGalleryGetSizingBandHeight(Integer AGlyphHeight, TFont* AFont) {
  // No canvas is passed in, so the font is measured on a screen DC. The old object has to be
  // selected back before the DC is released, and the band then becomes as high as a button holding
  // that glyph and text.
  HDC DC = GetDC(nullptr);
  HGDIOBJ Old = SelectObject(DC, AFont->Handle());
  TEXTMETRICW TM{};
  GetTextMetricsW(DC, &TM);
  SelectObject(DC, Old);
  ReleaseDC(nullptr, DC);
  return GetButtonHeight(AGlyphHeight, TM.tmHeight);
}

void TkxBarPainter::DropDownGalleryItemGetTextColors(TkxBarItemControl* ABarItemControl, bool AEnabled,
                                                     bool ASelected, bool AFlat, TColor& AColor1,
                                                     TColor& AColor2) {
  GetDefaultTextColors(ABarItemControl, AEnabled, ASelected, AFlat, AColor1, AColor2);
}

// ---------------------------------------------------------------------------------------------------
// Hints and screen tips

TPoint TkxBarPainter::GetBarItemContolHintPosition(TCustomkxBarControl* ABarControl, const TRect& AItemRect,
                                                   const TPoint& ACursorPos, Integer ACursorHeight) {
  TPoint P = ACursorPos;
  if (ABarControl->HandleAllocated()) {
    POINT Origin{AItemRect.Left, AItemRect.Bottom};
    // The item's lower edge is turned into screen coordinates to be comparable with the cursor.
    // With the cursor at 300 and 20 high, an item ending at 310 leaves the hint at 320, while one
    // ending at 330 pushes it to 330; X stays at the cursor.
    ClientToScreen(ABarControl->Handle(), &Origin);
    // Below the cursor, and never over the item.
    P.Y = std::max(P.Y + ACursorHeight, static_cast<Integer>(Origin.y));
  }
  return P;
}

TkxBarCustomHintViewInfo* TkxBarPainter::CreateHintViewInfo(TkxBarManager* ABarManager,
                                                            const String& AHintText, const String& AShortCut,
                                                            TkxScreenTip*) {
  // The hint starts from the cursor's place on the screen, or from (0,0) when it cannot be read.
  // The screen tip passed in is not used by this base version.
  POINT P{0, 0};
  GetCursorPos(&P);
  return New<TkxBarHintViewInfo>(ABarManager, TPoint{P.x, P.y}, AHintText, AShortCut);
}

bool TkxBarPainter::IsCustomHintSupported() {
  return true;
}

TColor TkxBarPainter::ScreenTipGetDescriptionTextColor() {
  TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter();
  return P ? P->ScreenTipGetDescriptionTextColor() : clDefault;
}

TColor TkxBarPainter::ScreenTipGetTitleTextColor() {
  TgxCustomLookAndFeelPainter* P = GetLookAndFeelPainter();
  return P ? P->ScreenTipGetTitleTextColor() : clDefault;
}

Integer TkxBarPainter::ScreenTipGetFooterLineSize() {
  return GetLookAndFeelPainter()->ScreenTipGetFooterLineSize();
}

void TkxBarPainter::ScreenTipDrawBackground(TgxCanvas* ACanvas, const TRect& R) {
  GetLookAndFeelPainter()->ScreenTipDrawBackground(ACanvas, R);
}

void TkxBarPainter::ScreenTipDrawFooterLine(TgxCanvas* ACanvas, const TRect& R) {
  GetLookAndFeelPainter()->ScreenTipDrawFooterLine(ACanvas, R);
}

// ---------------------------------------------------------------------------------------------------
// Construction and the look-and-feel painter

void TkxBarPainter::Create(NativeUInt) {}

// Gallery and screen tip methods above ask for their painter through this virtual method, so a
// style that overrides it changes the look of them all at once.
TgxCustomLookAndFeelPainter* TkxBarPainter::GetLookAndFeelPainter() {
  return LookAndFeelPainterOf(lfsStandard);
}

bool TkxBarPainter::IsFadingAvailable() {
  return false;
}

// Goes with IsFadingAvailable, which answers false: a style that turns fading on has to supply
// options as well.
TkxFadingOptions* TkxBarPainter::GetBarItemControlFadingOptions() {
  return nullptr;
}

void TkxBarPainter::EditGetRealLookAndFeel(TkxBarManager* ABarManager, TgxLookAndFeel* ALookAndFeel) {
  // The object may still hold the settings of an earlier style, so it is reset before the switch.
  // The cases set only what differs: the XP case turns on the native style and leaves the kind as
  // the reset left it.
  ALookAndFeel->Reset();
  ALookAndFeel->SetSkinName(String());
  switch (ABarManager->GetRealPaintStyle()) {
  case rpsFlat:
    ALookAndFeel->SetKind(lfUltraFlat);
    break;
  case rpsXP:
    ALookAndFeel->SetNativeStyle(true);
    break;
  case rpsOffice11:
    ALookAndFeel->SetKind(lfOffice11);
    break;
  case rpsSkin:
    // A skinned manager hands on its complete look and feel, replacing what was reset above.
    ALookAndFeel->Assign(ABarManager->LookAndFeel());
    break;
  default:
    // Paint styles without a case of their own give their editors the flat look.
    ALookAndFeel->SetKind(lfFlat);
    break;
  }
}
