// PNG: decoded to straight BGRA, encoded from it, through the platform's one PNG reader and writer.
#include "platform/gdi/PngFile.h"
#include "platform/gdiplus/GdiPlusInternal.h"
#include "platform/gdiplus/GdipDecodeLimit.h"

namespace kxgdip {

// Translates between the image records used here and the kxgdi PNG reader and writer. Decoding
// maps the reader's result to a GpStatus and fills out only on success, with a single frame;
// encoding repacks ARGB words into byte rows and passes them on.
GpStatus DecodePng(const BYTE* data, std::size_t size, DecodedImage& out) {
  int width = 0, height = 0;
  std::vector<BYTE> pixels;
  switch (kxgdi::DecodePng(data, size, kxgdi::TPngLayout::BGRA, width, height, pixels, DecodedPixelLimit())) {
  case kxgdi::TPngResult::Invalid:
    return GenericError;
  case kxgdi::TPngResult::TooLarge:
    return OutOfMemory;
  case kxgdi::TPngResult::Ok:
    break;
  }
  out.width = width;
  out.height = height;
  out.format = PixelFormat32bppARGB;
  out.rawFormat = ImageFormatPNG;
  out.frames.assign(1, std::move(pixels));
  return Ok;
}

GpStatus EncodePng(const EncodeSource& src, std::vector<BYTE>& out) {
  std::vector<BYTE> rows(static_cast<std::size_t>(src.width) * src.height * (src.hasAlpha ? 4 : 3));
  BYTE* p = rows.data();
  // Bytes go out blue first: 0x80112233 becomes 33 22 11, then 80 only when hasAlpha is set,
  // matching the 4 or 3 bytes per pixel reserved above.
  for (DWORD argb : src.argb) {
    *p++ = BYTE(argb);
    *p++ = BYTE(argb >> 8);
    *p++ = BYTE(argb >> 16);
    if (src.hasAlpha) *p++ = BYTE(argb >> 24);
  }
  return kxgdi::EncodePng(src.width, src.height,
                          src.hasAlpha ? kxgdi::TPngLayout::BGRA : kxgdi::TPngLayout::BGR, rows.data(), out)
             ? Ok
             : GenericError;
}

} // namespace kxgdip
