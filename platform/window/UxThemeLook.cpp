// The theme's colours by state and its drawing kit: aliased GDI for rectangles and lines, Cairo for
// the anti-aliased curves, rendered into a 32-bit bitmap and blended onto the DC (so the DC's clip and
// origin apply to both).
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/window/UxThemeInternal.h"

namespace kxtheme {

namespace {

// Turns a state's mode into a set of colours and draws the shapes that parts are made of. Fill and
// Frame go straight to GDI. Each curved shape makes a TSmooth on the stack, tests its Cr (null
// means there is nothing to draw on), lays a path and calls Paint. Nothing reaches the DC until
// that TSmooth is destroyed at the end of the function, so the blend is the last step of every
// curved shape.
constexpr COLORREF kFace = RGB(0xFD, 0xFD, 0xFD);
constexpr COLORREF kBorder = RGB(0xAD, 0xAD, 0xAD);
constexpr COLORREF kText = RGB(0x1E, 0x1E, 0x1E);
constexpr COLORREF kDisabledFace = RGB(0xF4, 0xF4, 0xF4);
constexpr COLORREF kDisabledBorder = RGB(0xD2, 0xD2, 0xD2);
constexpr COLORREF kDisabledText = RGB(0xA0, 0xA0, 0xA0);
constexpr COLORREF kQuietFill = RGB(0xF7, 0xF7, 0xF7);

double Red(COLORREF C) {
  return GetRValue(C) / 255.0;
}
double Green(COLORREF C) {
  return GetGValue(C) / 255.0;
}
double Blue(COLORREF C) {
  return GetBValue(C) / 255.0;
}

// An anti-aliased drawing in R's own coordinates, blended onto the DC when it goes.
class TSmooth {
 public:
  // Only the part of AR inside the DC's clip is rendered; the drawing still uses AR's coordinates.
  TSmooth(HDC ADC, const RECT& AR) : FDC(ADC), FR(AR), FV(AR) {
    RECT Clip{};
    const int Kind = GetClipBox(ADC, &Clip);
    // Everything is clipped away: Cr stays null and the callers return early. On ERROR the clip is
    // unknown, so FV stays the whole of AR.
    if (Kind == NULLREGION) return;
    if (Kind != ERROR)
      FV = {std::max(AR.left, Clip.left), std::max(AR.top, Clip.top), std::min(AR.right, Clip.right),
            std::min(AR.bottom, Clip.bottom)};
    const int W = FV.right - FV.left, H = FV.bottom - FV.top;
    if (W <= 0 || H <= 0) return;
    void* Bits = nullptr;
    FBitmap = CreateTopDownDib(W, H, &Bits);
    if (!FBitmap || !Bits) return;
    // Zero is fully transparent, so pixels the path does not touch leave the DC as it was.
    std::memset(Bits, 0, static_cast<std::size_t>(W) * static_cast<std::size_t>(H) * 4);
    FMemDC = CreateCompatibleDC(nullptr);
    FOld = SelectObject(FMemDC, FBitmap);
    // Cairo draws directly into the DIB's memory, so the bitmap must outlive the surface. ARGB32
    // is premultiplied, as AlphaBlend expects, and 32-bit rows need no padding, hence W * 4.
    FSurface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(Bits), CAIRO_FORMAT_ARGB32, W,
                                                   H, W * 4);
    Cr = cairo_create(FSurface);
    // Keeps AR's corner as the origin when the clip cuts it: with AR.left 10 and FV.left 30 the
    // shift is -20, so x = 20 lands in the bitmap's first column.
    cairo_translate(Cr, AR.left - FV.left, AR.top - FV.top);
  }
  ~TSmooth() {
    if (Cr) {
      cairo_destroy(Cr);
      // Pending drawing must be in the pixels before AlphaBlend reads them.
      cairo_surface_flush(FSurface);
      cairo_surface_destroy(FSurface);
      const BLENDFUNCTION Blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
      const int W = FV.right - FV.left, H = FV.bottom - FV.top;
      AlphaBlend(FDC, FV.left, FV.top, W, H, FMemDC, 0, 0, W, H, Blend);
    }
    if (FMemDC) {
      // A bitmap cannot be deleted while a DC has it selected, so the old object goes back first.
      SelectObject(FMemDC, FOld);
      DeleteDC(FMemDC);
    }
    if (FBitmap) DeleteObject(FBitmap);
  }
  // A copy would blend twice and release the same handles twice.
  TSmooth(const TSmooth&) = delete;
  TSmooth& operator=(const TSmooth&) = delete;

  void Colour(COLORREF C) const { cairo_set_source_rgb(Cr, Red(C), Green(C), Blue(C)); }
  // Fills the current path with AFill and strokes it with ABorder, each when given.
  void Paint(COLORREF AFill, COLORREF ABorder, double AWidth) const {
    // The fill comes first and preserves the path, so the border follows the same outline and
    // covers the fill's edge.
    if (AFill != kNoColor) {
      Colour(AFill);
      cairo_fill_preserve(Cr);
    }
    if (ABorder != kNoColor && AWidth > 0) {
      Colour(ABorder);
      cairo_set_line_width(Cr, AWidth);
      cairo_stroke_preserve(Cr);
    }
    cairo_new_path(Cr);
  }
  // Measured on FR, not FV, so a shape keeps its geometry when only part of it is rendered.
  double Width() const { return FR.right - FR.left; }
  double Height() const { return FR.bottom - FR.top; }

  cairo_t* Cr = nullptr;

 private:
  HDC FDC;
  RECT FR; // the drawing's rectangle
  RECT FV; // the part of it rendered
  HBITMAP FBitmap = nullptr;
  HDC FMemDC = nullptr;
  HGDIOBJ FOld = nullptr;
  cairo_surface_t* FSurface = nullptr;
};

void Path(cairo_t* Cr, std::initializer_list<double> AXY, bool AClose) {
  const std::vector<double> P(AXY);
  // Takes the numbers as x, y pairs. I + 1 keeps an empty list from underflowing and ignores an
  // odd last number.
  for (std::size_t I = 0; I + 1 < P.size(); I += 2)
    if (I == 0)
      cairo_move_to(Cr, P[I], P[I + 1]);
    else
      cairo_line_to(Cr, P[I], P[I + 1]);
  if (AClose) cairo_close_path(Cr);
}

// Turns the drawing about the centre of an ASize square so that a right-pointing figure points ADir.
void Turn(cairo_t* Cr, double ACentreX, double ACentreY, TDir ADir) {
  // Counts quarter turns. Cairo's y axis runs down, so a positive angle turns clockwise and one
  // turn takes right to down. Afterwards the origin is the centre, which is why the callers give
  // points around 0, 0.
  double Angle = 0;
  switch (ADir) {
  case TDir::Right:
    Angle = 0;
    break;
  case TDir::Down:
    Angle = 1;
    break;
  case TDir::Left:
    Angle = 2;
    break;
  case TDir::Up:
    Angle = 3;
    break;
  }
  cairo_translate(Cr, ACentreX, ACentreY);
  cairo_rotate(Cr, Angle * 1.5707963267948966);
}

} // namespace

TColors ColorsOf(TMode AMode) {
  // The normal look; the cases below change only what differs from it.
  TColors C{kFace, kBorder, kWhite, kText, kBorder, kWhite, kFace, kFace};
  switch (AMode) {
  case TMode::Normal:
    break;
  case TMode::Hot:
    C.Face = kHotFace;
    C.Border = kAccent;
    break;
  case TMode::Pressed:
    C.Face = kPressedFace;
    C.Border = kAccent;
    break;
  case TMode::Focused:
    C.Border = kAccent;
    break;
  case TMode::Selected:
    C.Face = kAccent;
    C.Border = kAccent;
    C.Fill = kAccent;
    C.Text = kWhite;
    break;
  case TMode::HotSelected:
    // A fifth of the way to white: RGB(31, 111, 208) becomes RGB(76, 140, 217).
    C.Face = Mix(kAccent, kWhite, 20);
    C.Border = kAccent;
    C.Fill = C.Face;
    C.Text = kWhite;
    break;
  case TMode::Inactive:
    C.Face = RGB(0xE4, 0xE4, 0xE4);
    C.Border = RGB(0xC8, 0xC8, 0xC8);
    break;
  case TMode::Disabled:
    C.Face = kDisabledFace;
    C.Border = kDisabledBorder;
    C.Fill = kQuietFill;
    C.Text = kDisabledText;
    break;
  case TMode::ReadOnly:
    C.Fill = kQuietFill;
    break;
  }
  // Derived after the switch so that they follow the state's colours. Code that changes Face later
  // must set the gradients itself, as BodyColors does.
  C.EdgeLight = C.Border;
  C.Gradient1 = C.Face;
  C.Gradient2 = C.Face;
  return C;
}

COLORREF Mix(COLORREF A, COLORREF B, int APercentOfB) {
  auto One = [&](BYTE X, BYTE Y) {
    // Adding 50 rounds to the nearest value. APercentOfB must lie in 0..100, or the result may not
    // fit a byte.
    return static_cast<BYTE>((X * (100 - APercentOfB) + Y * APercentOfB + 50) / 100);
  };
  return RGB(One(GetRValue(A), GetRValue(B)), One(GetGValue(A), GetGValue(B)),
             One(GetBValue(A), GetBValue(B)));
}

int Scale(int AValue) {
  const long long V = static_cast<long long>(AValue) * KxScreenDpi();
  // Rounds to the nearest pixel, halves away from zero: at 144 dpi, 3 gives 5 and -3 gives -5.
  return static_cast<int>(V >= 0 ? (V + 48) / 96 : (V - 48) / 96);
}

int RoundRadius() {
  return Scale(3);
}

int TDraw::S(int AValue) const {
  return Scale(AValue);
}

int TDraw::Line() const {
  // Rounds down, unlike Scale, but never below one pixel: at 144 dpi a line is 1 wide where
  // Scale(1) gives 2.
  return std::max(1, KxScreenDpi() / 96);
}

void Fill(HDC DC, const RECT& R, COLORREF AColor) {
  // Frame relies on this to drop side strips that come out empty or inverted in a low rectangle.
  if (R.right <= R.left || R.bottom <= R.top) return;
  HBRUSH Brush = CreateSolidBrush(AColor);
  FillRect(DC, &R, Brush);
  DeleteObject(Brush);
}

void Frame(HDC DC, const RECT& R, int AWidth, COLORREF AColor) {
  Fill(DC, {R.left, R.top, R.right, R.top + AWidth}, AColor);
  Fill(DC, {R.left, R.bottom - AWidth, R.right, R.bottom}, AColor);
  // The sides run between the top and bottom strips, so the corners are not painted twice.
  Fill(DC, {R.left, R.top + AWidth, R.left + AWidth, R.bottom - AWidth}, AColor);
  Fill(DC, {R.right - AWidth, R.top + AWidth, R.right, R.bottom - AWidth}, AColor);
}

RECT Inflated(RECT R, int D) {
  return {R.left - D, R.top - D, R.right + D, R.bottom + D};
}

RECT Centred(const RECT& R, int AWidth, int AHeight) {
  // An odd spare pixel goes to the right or bottom: 5 in 10 leaves 2 before and 3 after.
  const int L = R.left + (R.right - R.left - AWidth) / 2, T = R.top + (R.bottom - R.top - AHeight) / 2;
  return {L, T, L + AWidth, T + AHeight};
}

HBITMAP CreateTopDownDib(int AWidth, int AHeight, void** ABits) {
  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  Info.bmiHeader.biWidth = AWidth;
  // A negative height puts the top row first in memory, the order Cairo uses in TSmooth.
  Info.bmiHeader.biHeight = -AHeight;
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  *ABits = nullptr;
  HBITMAP Bitmap = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, ABits, nullptr, 0);
  if (!Bitmap) *ABits = nullptr;
  return Bitmap;
}

void RoundBox(HDC DC, const RECT& R, int ARadius, COLORREF AFill, COLORREF ABorder, int AWidth) {
  TSmooth S(DC, R);
  if (!S.Cr) return;
  // A stroke straddles its path, so the path moves in by half the border. A 1-pixel border then
  // runs at 0.5 and covers exactly the outermost pixel.
  const double In = ABorder == kNoColor ? 0 : AWidth / 2.0;
  const double X = In, Y = In, W = S.Width() - 2 * In, H = S.Height() - 2 * In;
  // Less the inset, so the outer corner keeps ARadius, and limited to half of each side. Radius 3
  // with a border of 1 gives 2.5, but 1.5 in a box 4 wide.
  const double Rad = std::max(0.0, std::min({ARadius - In, W / 2, H / 2}));
  cairo_new_sub_path(S.Cr);
  // Clockwise from the top right corner; Cairo joins each arc to the end of the last with a
  // straight line, which makes the sides.
  cairo_arc(S.Cr, X + W - Rad, Y + Rad, Rad, -1.5707963267948966, 0);
  cairo_arc(S.Cr, X + W - Rad, Y + H - Rad, Rad, 0, 1.5707963267948966);
  cairo_arc(S.Cr, X + Rad, Y + H - Rad, Rad, 1.5707963267948966, 3.141592653589793);
  cairo_arc(S.Cr, X + Rad, Y + Rad, Rad, 3.141592653589793, 4.71238898038469);
  cairo_close_path(S.Cr);
  S.Paint(AFill, ABorder, AWidth);
}

void Disk(HDC DC, const RECT& R, COLORREF AFill, COLORREF ABorder, int AWidth) {
  TSmooth S(DC, R);
  if (!S.Cr) return;
  const double In = ABorder == kNoColor ? 0 : AWidth / 2.0;
  // The shorter side sets the radius, so an oblong R still gets a circle: 13 x 20 with a border of
  // 1 gives radius 6.
  cairo_arc(S.Cr, S.Width() / 2, S.Height() / 2, std::min(S.Width(), S.Height()) / 2 - In, 0,
            6.283185307179586);
  S.Paint(AFill, ABorder, AWidth);
}

void Chevron(HDC DC, const RECT& R, TDir ADir, int ASize, double AThick, COLORREF AColor) {
  TSmooth S(DC, R);
  if (!S.Cr) return;
  const double Z = ASize;
  Turn(S.Cr, S.Width() / 2, S.Height() / 2, ADir);
  // Drawn pointing right around the centre that Turn set. For size 10 the arms start 1.5 left and
  // 3.2 above and below, and meet 1.7 to the right.
  Path(S.Cr, {-0.15 * Z, -0.32 * Z, 0.17 * Z, 0, -0.15 * Z, 0.32 * Z}, false);
  cairo_set_line_join(S.Cr, CAIRO_LINE_JOIN_MITER);
  S.Paint(kNoColor, AColor, AThick);
}

void Triangle(HDC DC, const RECT& R, TDir ADir, int ASize, COLORREF AColor) {
  TSmooth S(DC, R);
  if (!S.Cr) return;
  const double Z = ASize;
  Turn(S.Cr, S.Width() / 2, S.Height() / 2, ADir);
  // The depth is half the base: size 8 is 8 across and runs from -2 to 2 in the pointing
  // direction.
  Path(S.Cr, {-0.25 * Z, -0.5 * Z, 0.25 * Z, 0, -0.25 * Z, 0.5 * Z}, true);
  S.Paint(AColor, kNoColor, 0);
}

void Shape(HDC DC, const RECT& R, std::initializer_list<double> AXY, COLORREF AFill, COLORREF ABorder,
           int AWidth) {
  TSmooth S(DC, R);
  if (!S.Cr) return;
  // The points are not inset as in RoundBox: a border along R's edge loses its outer half, which
  // falls outside the bitmap.
  Path(S.Cr, AXY, true);
  S.Paint(AFill, ABorder, AWidth);
}

void Stroke(HDC DC, const RECT& R, std::initializer_list<double> AXY, double AWidth, COLORREF AColor) {
  TSmooth S(DC, R);
  if (!S.Cr) return;
  Path(S.Cr, AXY, false);
  // Round caps reach half of AWidth beyond the end points, so leave that much room inside R.
  cairo_set_line_cap(S.Cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(S.Cr, CAIRO_LINE_JOIN_ROUND);
  S.Paint(kNoColor, AColor, AWidth);
}

} // namespace kxtheme
