// The BMP codec's readers that raise, and pixels of GDI objects.
#include "platform/forms/BmpCodec.h"

#include <cstring>

#include "platform/forms/Graphics.h"

namespace kxforms {

namespace {

[[noreturn]] void Invalid() {
  throw EInvalidGraphic("Bitmap image is not valid");
}

} // namespace

std::size_t ReadBmpFile(const BYTE* Data, std::size_t Size, TDibImage& Image) {
  std::size_t used = 0;
  // Every result but Ok ends in the exception, so a caller that gets a count back also has a
  // decoded image.
  if (kxgdi::ReadBmpFile(Data, Size, Image, &used) != kxgdi::TBmpResult::Ok) Invalid();
  return used;
}

std::size_t ReadDib(const BYTE* Data, std::size_t Size, bool IconImage, TDibImage& Image) {
  std::size_t used = 0;
  if (kxgdi::ReadDib(Data, Size, IconImage, Image, &used) != kxgdi::TBmpResult::Ok) Invalid();
  return used;
}

bool ReadBitmapPixels(HBITMAP Bitmap, LONG& Width, LONG& Height, std::vector<DWORD>& Pixels) {
  BITMAP bm{};
  // GetObject returns 0 for a handle it cannot describe, and the size tests keep the casts to
  // unsigned types below from seeing a negative number.
  if (!Bitmap || GetObject(Bitmap, sizeof(bm), &bm) <= 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
  Width = bm.bmWidth;
  Height = bm.bmHeight;
  Pixels.assign(static_cast<std::size_t>(Width) * Height, 0);
  BITMAPINFO bi{};
  // The negative height asks for top-down rows, and at 32 bits a row is exactly Width DWORDs
  // without padding, so the vector needs no stride.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC dc = CreateCompatibleDC(nullptr);
  int rows = GetDIBits(dc, Bitmap, 0, static_cast<UINT>(Height), Pixels.data(), &bi, DIB_RGB_COLORS);
  DeleteDC(dc);
  // GetDIBits returns the rows it copied, so a partial copy counts as failure; the output
  // arguments have been overwritten by then.
  return rows == Height;
}

HBITMAP MakeMonoBitmap(const std::vector<bool>& Bits, LONG Width, LONG Height) {
  // CreateBitmap takes top-down rows of whole words.
  const std::size_t stride = static_cast<std::size_t>((Width + 15) / 16 * 2);
  std::vector<BYTE> rows(stride * Height, 0);
  // The leftmost pixel is the highest bit of its byte, so x = 10 sets 0x20 in byte 1 of the row.
  for (LONG y = 0; y < Height; ++y)
    for (LONG x = 0; x < Width; ++x)
      if (Bits[static_cast<std::size_t>(y) * Width + x])
        rows[y * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x & 7));
  return CreateBitmap(Width, Height, 1, 1, rows.data());
}

HBITMAP MakeDib(const DWORD* Pixels, LONG Width, LONG Height) {
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP h = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The bits pointer is usable only when the section was created; null Pixels skips the copy.
  if (h && Pixels) std::memcpy(bits, Pixels, static_cast<std::size_t>(Width) * Height * 4);
  return h;
}

HICON MakeIcon(const std::vector<DWORD>& Pixels, const std::vector<bool>& Transparent, LONG Width,
               LONG Height) {
  HBITMAP color = MakeDib(Pixels.data(), Width, Height);
  HBITMAP mask = MakeMonoBitmap(Transparent, Width, Height);
  ICONINFO ii{TRUE, static_cast<DWORD>(Width / 2), static_cast<DWORD>(Height / 2), mask, color};
  HICON icon = color && mask ? CreateIconIndirect(&ii) : nullptr;
  // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not the icon was
  // made.
  if (mask) DeleteObject(mask);
  if (color) DeleteObject(color);
  return icon;
}

} // namespace kxforms
