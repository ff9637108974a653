// The drawing helpers of bars and menus: arrows, glyphs in their states, the disabling hatch, frames and
// the size grip.
#include <algorithm>

#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarItemControl.h"

// Paints the parts of bars and menus with plain GDI calls into the device context the caller
// passes. The small arrow works out a size and hands over to the large one, which fills the
// triangle through Polygon3. Glyphs go from their state to a draw mode, then either straight to
// the image routine or through the item control's cached picture. The flag here and the screen's
// colour depth are the only state kept between calls, and both matter only to the choice of the
// dingy mode.
bool kxBarMakeInactiveImagesDingy = true;

namespace {

Integer ScaleToDpi(Integer AValue) {
  return MulDiv(AValue, KxScreenDpi(), 96);
}

// The screen's colour depth, read once.
Integer BitsPerPixel() {
  static const Integer Bits = [] {
    HDC DC = GetDC(nullptr);
    const Integer B = GetDeviceCaps(DC, BITSPIXEL);
    ReleaseDC(nullptr, DC);
    return B;
  }();
  return Bits;
}

COLORREF Rgb(TColor AColor) {
  return static_cast<COLORREF>(ColorToRGB(AColor));
}

// The pen has the brush's colour, so the outline belongs to the shape. Both old objects go back
// before the deletes, because GDI does not free an object that is still selected.
void Polygon3(HDC DC, const POINT (&APoints)[3], COLORREF AColor) {
  HBRUSH Brush = CreateSolidBrush(AColor);
  HPEN Pen = CreatePen(PS_SOLID, 1, AColor);
  HGDIOBJ OldBrush = SelectObject(DC, Brush), OldPen = SelectObject(DC, Pen);
  Polygon(DC, APoints, 3);
  SelectObject(DC, OldBrush);
  SelectObject(DC, OldPen);
  DeleteObject(Brush);
  DeleteObject(Pen);
}

} // namespace

void DrawItemArrow(HDC DC, const TRect& R, bool ADown, bool AEnabled, bool ASelected, bool AFlat,
                   TColor AColor) {
  const Integer Extent = ADown ? R.Width() - ScaleToDpi(8) : R.Height() - ScaleToDpi(6);
  // At 96 DPI a down arrow in a rectangle 20 wide gets (20 - 8 - 1) / 2 = 5. A narrow rectangle,
  // even one with a negative extent, still gets 3, so the arrow can then reach outside R.
  const Integer Size = std::max<Integer>((Extent - 1) / 2, ScaleToDpi(3));
  DrawLargeItemArrow(DC, R, ADown, Size, ASelected, AEnabled, AFlat, AColor);
}

void DrawLargeItemArrow(HDC DC, const TRect& R, bool ADown, Integer ASize, bool ASelected, bool AEnabled,
                        bool AFlat, TColor AColor) {
  if (AColor == clDefault) {
    if (AEnabled)
      AColor = ASelected ? clHighlightText : clBtnText;
    else
      AColor = clBtnShadow;
  }
  // Centred in R: a down arrow is 2 x size + 1 wide and size + 1 high, a right one the other way.
  const Integer CX = (R.Left + R.Right) / 2, CY = (R.Top + R.Bottom) / 2;
  POINT P[3];
  if (ADown) {
    const Integer Top = CY - ASize / 2;
    P[0] = {CX - ASize, Top};
    P[1] = {CX + ASize, Top};
    P[2] = {CX, Top + ASize};
  } else {
    const Integer Left = CX - ASize / 2;
    P[0] = {Left, CY - ASize};
    P[1] = {Left, CY + ASize};
    P[2] = {Left + ASize, CY};
  }
  if (!AEnabled && !AFlat) {
    // The embossed look: the lower edges once more, one pixel down and right, in the highlight colour.
    HPEN Pen = CreatePen(PS_SOLID, 1, Rgb(clBtnHighlight));
    HGDIOBJ Old = SelectObject(DC, Pen);
    MoveToEx(DC, P[1].x + 1, P[1].y + 1, nullptr);
    LineTo(DC, P[2].x + 1, P[2].y + 1);
    if (!ADown) LineTo(DC, P[0].x + 1, P[0].y + 1);
    SelectObject(DC, Old);
    DeleteObject(Pen);
  }
  // Drawn after the highlight, so the arrow covers it where they overlap and just the shifted rim
  // stays visible.
  Polygon3(DC, P, Rgb(AColor));
}

// The order of the tests is the rule: a disabled state wins over grayed, and grayed over the flat
// looks. An enabled flat glyph that is neither selected nor checked turns dingy on a 32-bit
// screen, but at 8 bits per pixel it falls through to normal.
TgxImageDrawMode kxBarGlyphDrawMode(const TkxBarGlyphState& S) {
  if (!S.Enabled && !S.Faded) return idmDisabled;
  if (!S.Enabled) return idmFaded;
  if (S.Grayed) return idmGrayScale;
  if (!S.Flat) return idmNormal;
  if (!S.Selected && !S.Checked && kxBarMakeInactiveImagesDingy && BitsPerPixel() > 8) return idmDingy;
  if (S.Shadow && S.Selected && !S.Down) return idmShadowed;
  return idmNormal;
}

void TransparentDraw(HDC DC, const TRect& R, TBitmap* AGlyph, TCustomImageList* AImages, Integer AImageIndex,
                     const TkxBarGlyphState& AState, TkxBarItemControl* AItemControl) {
  const TgxImageDrawMode Mode = kxBarGlyphDrawMode(AState);
  TkxBarManager* M = AItemControl ? AItemControl->BarManager() : nullptr;
  TkxCachedImageOptions* Cache = AItemControl ? AItemControl->CachedImageOptions() : nullptr;
  if (!M || !Cache || !M->CacheGlyphs() || Mode == idmShadowed) {
    gxDrawImage(DC, R, R, AGlyph, AImages, AImageIndex, Mode);
    return;
  }
  if (!Cache->IsCached(Mode, AGlyph, AImages))
    Cache->Cache(R, AGlyph, AImages, AImageIndex, Mode, clNone, false, true);
  // The cached picture was made with Mode, so it is drawn as a normal bitmap without list or
  // index; passing Mode again would apply the effect twice.
  gxDrawImage(DC, R, R, Cache->Glyph(), nullptr, -1, idmNormal);
}

void DrawDisablingHatch(HDC DC, const TRect& R) {
  gxDrawHatch(DC, R, clBlack, clBtnFace, 2, 170, 20);
}

void kxBarFrameRect(HDC DC, const TRect& R, Integer ASysColor) {
  RECT Outer = R;
  FrameRect(DC, &Outer, GetSysColorBrush(ASysColor));
  InflateRect(&Outer, -1, -1);
  FrameRect(DC, &Outer, GetSysColorBrush(ASysColor));
}

// Sets pixels instead of inverting them, so painting it twice does not erase it. The parity test
// on X + Y keeps the dots of the two rings in one checkerboard.
void kxBarFocusRect(HDC DC, const TRect& R) {
  const COLORREF C = Rgb(clBtnText);
  for (Integer Ring = 0; Ring < 2; ++Ring) {
    const Integer L = R.Left + Ring, T = R.Top + Ring, Rt = R.Right - 1 - Ring, B = R.Bottom - 1 - Ring;
    for (Integer X = L; X <= Rt; ++X)
      for (Integer Y : {T, B})
        if ((X + Y) % 2 == 0) SetPixel(DC, X, Y, C);
    for (Integer Y = T + 1; Y < B; ++Y)
      for (Integer X : {L, Rt})
        if ((X + Y) % 2 == 0) SetPixel(DC, X, Y, C);
  }
}

void FrameFlatSelRect(HDC DC, const TRect& R) {
  RECT Rc = R;
  FrameRect(DC, &Rc, GetSysColorBrush(COLOR_HIGHLIGHT));
}

// The grip is drawn off screen on the button face, then copied pixel by pixel without the face
// colour, so the background already in DC shows between its lines.
void BarDrawSizeGrip(HDC DC, const TRect& R) {
  const Integer W = R.Width(), H = R.Height();
  if (W <= 0 || H <= 0) return;
  HDC Mem = CreateCompatibleDC(DC);
  HBITMAP Bmp = CreateCompatibleBitmap(DC, W, H);
  HGDIOBJ Old = SelectObject(Mem, Bmp);
  RECT Local{0, 0, W, H};
  FillRect(Mem, &Local, GetSysColorBrush(COLOR_BTNFACE));
  DrawFrameControl(Mem, &Local, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  const COLORREF Face = Rgb(clBtnFace);
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X) {
      const COLORREF C = GetPixel(Mem, X, Y);
      if (C != Face) SetPixel(DC, R.Left + X, R.Top + Y, C);
    }
  SelectObject(Mem, Old);
  DeleteObject(Bmp);
  DeleteDC(Mem);
}

void FillBackgroundRect(HDC DC, const TRect& ADestRect, const TRect& ASourceRect, TBitmap* ABitmap,
                        TColor AColor, HBRUSH ABrush) {
  if (ADestRect.IsEmpty()) return;
  if (ABitmap && !ABitmap->Empty()) {
    // The tiles cover the whole background from its origin; ASourceRect is the part ADestRect shows.
    const Integer W = ABitmap->Width(), H = ABitmap->Height();
    HDC Src = ABitmap->Canvas()->Handle();
    const Integer DX = ADestRect.Left - ASourceRect.Left, DY = ADestRect.Top - ASourceRect.Top;
    // Rounds down to a tile edge for negative values too, where % alone rounds towards zero: with
    // a step of 8, 13 gives 8, -5 gives -8 and -8 stays -8.
    const auto FloorTo = [](Integer V, Integer Step) {
      return V >= 0 ? V - V % Step : V - (Step + V % Step) % Step;
    };
    for (Integer Y = FloorTo(ASourceRect.Top, H); Y < ASourceRect.Bottom; Y += H)
      for (Integer X = FloorTo(ASourceRect.Left, W); X < ASourceRect.Right; X += W) {
        const Integer L = std::max(X, ASourceRect.Left), T = std::max(Y, ASourceRect.Top);
        const Integer R = std::min(X + W, ASourceRect.Right), B = std::min(Y + H, ASourceRect.Bottom);
        // With tiles 8 wide, a source from 5 to 20 and a destination starting at 105, the first
        // tile copies its columns 5 to 7 to 105 and the last one copies 4 columns.
        if (R > L && B > T) BitBlt(DC, L + DX, T + DY, R - L, B - T, Src, L - X, T - Y, SRCCOPY);
      }
    return;
  }
  RECT Rc = ADestRect;
  // clNone and clDefault both mean that no colour was given; then the caller's brush is used and
  // stays the caller's. With neither, nothing is painted.
  if (AColor != clNone && AColor != clDefault) {
    HBRUSH Brush = CreateSolidBrush(Rgb(AColor));
    FillRect(DC, &Rc, Brush);
    DeleteObject(Brush);
  } else if (ABrush) {
    FillRect(DC, &Rc, ABrush);
  }
}
