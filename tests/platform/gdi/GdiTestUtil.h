// A 32-bit DIB section with a memory DC for the GDI tests, pixel access and its image.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/WinGDI.h"
#include "tests/support/GoldenImage.h"

namespace gditest {

struct Canvas {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  DWORD* bits = nullptr;
  int w = 0, h = 0;
  bool bottomUp = false;
  Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255), bool bottomUpDib = false);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  // The colour at (x, y) counted from the top, alpha dropped.
  COLORREF At(int x, int y) const;
  DWORD Raw(int x, int y) const;
  void Clear(COLORREF c);
  // Rows of characters: '#' where the pixel is `ink`, '.' elsewhere.
  std::vector<std::string> Mask(COLORREF ink) const;
  int Count(COLORREF ink) const;
};

// The canvas as an opaque RGBA image, for golden comparisons.
kxtest::RgbaImage Image(const Canvas& c);

} // namespace gditest
