/*
 * Gives the drawing tests a small 32-bit surface whose pixels can be read straight from memory.
 * The constructor selects a DIB section into a memory device context, GDI calls draw through dc,
 * and the readers go through Raw, which hides the row order. Image copies the result into a test
 * image.
 */
#include "tests/platform/gdi/GdiTestUtil.h"

namespace gditest {

Canvas::Canvas(int width, int height, COLORREF fill, bool bottomUpDib)
    : w(width), h(height), bottomUp(bottomUpDib) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // A negative height makes row 0 the top row; a positive one stores the bottom row first, which
  // Raw undoes.
  bi.bmiHeader.biHeight = bottomUp ? h : -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* p = nullptr;
  dc = CreateCompatibleDC(nullptr);
  bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
  bits = static_cast<DWORD*>(p);
  old = SelectObject(dc, bmp);
  Clear(fill);
}

Canvas::~Canvas() {
  // The bitmap must leave the device context before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
}

DWORD Canvas::Raw(int x, int y) const {
  int row = bottomUp ? h - 1 - y : y;
  // At 32 bits per pixel rows have no padding, so a row is exactly w values long.
  return bits[row * w + x];
}

COLORREF Canvas::At(int x, int y) const {
  DWORD p = Raw(x, y);
  // The pixel holds red in bits 16 to 23, while a COLORREF holds it in the lowest byte; Clear
  // makes the opposite swap.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void Canvas::Clear(COLORREF c) {
  DWORD p = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  for (int i = 0; i < w * h; ++i)
    bits[i] = p;
}

std::vector<std::string> Canvas::Mask(COLORREF ink) const {
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string r;
    for (int x = 0; x < w; ++x)
      r += At(x, y) == ink ? '#' : '.';
    rows.push_back(r);
  }
  return rows;
}

int Canvas::Count(COLORREF ink) const {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      n += At(x, y) == ink;
  return n;
}

kxtest::RgbaImage Image(const Canvas& c) {
  kxtest::RgbaImage img(c.w, c.h);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      COLORREF p = c.At(x, y);
      img.Set(x, y, GetRValue(p), GetGValue(p), GetBValue(p));
    }
  return img;
}

} // namespace gditest
