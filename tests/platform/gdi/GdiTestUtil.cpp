#include "tests/platform/gdi/GdiTestUtil.h"

#include <png.h>

#include <cstdio>

namespace gditest {

Canvas::Canvas(int width, int height, COLORREF fill, bool bottomUpDib)
    : w(width), h(height), bottomUp(bottomUpDib) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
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
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
}

DWORD Canvas::Raw(int x, int y) const {
  int row = bottomUp ? h - 1 - y : y;
  return bits[row * w + x];
}

COLORREF Canvas::At(int x, int y) const {
  DWORD p = Raw(x, y);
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

bool SavePng(const Canvas& c, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, c.w, c.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(c.w * 4);
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      COLORREF p = c.At(x, y);
      row[x * 4] = GetRValue(p), row[x * 4 + 1] = GetGValue(p), row[x * 4 + 2] = GetBValue(p),
              row[x * 4 + 3] = 255;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

bool LoadPng(const std::string& path, int& w, int& h, std::vector<DWORD>& pixels) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_BGRA;
  w = static_cast<int>(img.width), h = static_cast<int>(img.height);
  pixels.assign(static_cast<size_t>(w) * h, 0);
  bool ok = png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

} // namespace gditest
