// What painter tests share: a 32-bit bitmap surface with the layer's canvas over it, pixel reads as
// plain RGB colours, and the picture as an image for golden files.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/window/UxTheme.h"
#include "tests/support/GoldenImage.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"

namespace paintertest {

// A colour as the pixel it paints: system colours resolved, 0xBBGGRR.
inline TColor Rgb(TColor AColor) {
  return static_cast<TColor>(ColorToRGB(AColor));
}

class Surface {
 public:
  explicit Surface(Integer AWidth, Integer AHeight, TColor AColor = clWhite)
      : FBitmap(MakeOwned<TgxBitmap32>(AWidth, AHeight)) {
    Fill(AColor);
  }

  TgxCanvas* Canvas() const { return FBitmap->gxCanvas(); }
  TgxBitmap32* Bitmap() const { return FBitmap.get(); }
  Integer Width() const { return FBitmap->Width(); }
  Integer Height() const { return FBitmap->Height(); }

  void Fill(TColor AColor) {
    FillRectByColor(FBitmap->Canvas()->Handle(), TRect(0, 0, Width(), Height()), AColor);
  }

  // The pixel at (X, Y) as 0xBBGGRR.
  TColor Pixel(Integer X, Integer Y) const {
    const RGBQUAD Q = static_cast<const RGBQUAD*>(FBitmap->ScanLine(Y))[X];
    return static_cast<TColor>(RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue));
  }

  // The number of pixels of that colour inside R.
  Integer Count(TColor AColor, const TRect& R) const {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (Pixel(X, Y) == Rgb(AColor)) ++N;
    return N;
  }
  Integer Count(TColor AColor) const { return Count(AColor, TRect(0, 0, Width(), Height())); }

  // The bounding box of the pixels of that colour; empty when none has it.
  TRect BoxOf(TColor AColor) const {
    TRect R(Width(), Height(), -1, -1);
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = 0; X < Width(); ++X)
        if (Pixel(X, Y) == Rgb(AColor)) {
          R.Left = std::min(R.Left, X), R.Top = std::min(R.Top, Y);
          R.Right = std::max(R.Right, X + 1), R.Bottom = std::max(R.Bottom, Y + 1);
        }
    return R.Right < 0 ? TRect() : R;
  }

  // The pixels of R as text, one string a row: each pixel is the letter of its colour in the legend, or
  // '.' for any other colour. Worked pictures in tests read as they look.
  std::vector<std::string> Rows(const TRect& R,
                                std::initializer_list<std::pair<TColor, char>> ALegend) const {
    std::vector<std::string> ARows;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
      std::string ARow;
      for (Integer X = R.Left; X < R.Right; ++X) {
        char ALetter = '.';
        for (const auto& [AColor, ALegendLetter] : ALegend)
          if (Pixel(X, Y) == Rgb(AColor)) {
            ALetter = ALegendLetter;
            break;
          }
        ARow += ALetter;
      }
      ARows.push_back(ARow);
    }
    return ARows;
  }

  // The picture as an opaque image for golden files.
  kxtest::RgbaImage Image() const {
    kxtest::RgbaImage AImage(Width(), Height());
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = 0; X < Width(); ++X) {
        const TColor C = Pixel(X, Y);
        AImage.Set(X, Y, GetRValue(C), GetGValue(C), GetBValue(C));
      }
    return AImage;
  }

 private:
  TOwned<TgxBitmap32> FBitmap;
};

// The screen at another resolution for the life of the guard: the graphics unit and the check-box size
// are worked out again for it, and for the old one at the end.
class ScopedDpi {
 public:
  explicit ScopedDpi(int ADpi) : FSaved(KxScreenDpi()) { Set(ADpi); }
  ~ScopedDpi() { Set(FSaved); }
  ScopedDpi(const ScopedDpi&) = delete;
  ScopedDpi& operator=(const ScopedDpi&) = delete;

 private:
  static void Set(int ADpi) {
    KxSetScreenDpi(ADpi);
    DoneGraphics();
    InitGraphics();
    CalculateCheckButtonSize();
  }
  int FSaved;
};

// Visual styles on or off for the life of the guard; the switch is broadcast both times, so the theme
// manager and every look-and-feel hear it.
class ScopedVisualStyles {
 public:
  explicit ScopedVisualStyles(bool AOn) : FSaved(KxVisualStyles()) { KxSetVisualStyles(AOn ? TRUE : FALSE); }
  ~ScopedVisualStyles() { KxSetVisualStyles(FSaved); }
  ScopedVisualStyles(const ScopedVisualStyles&) = delete;
  ScopedVisualStyles& operator=(const ScopedVisualStyles&) = delete;

 private:
  BOOL FSaved;
};

} // namespace paintertest
