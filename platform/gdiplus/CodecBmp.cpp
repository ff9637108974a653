// BMP files through the platform's one BMP codec (platform/gdi/BmpCodec.h): read at 1, 4, 8, 16, 24 and 32
// bits (uncompressed or with bit-field masks), written at 24 bits, or 32 bits with alpha for images that
// have it.
#include <cstring>
#include <new>

#include "platform/gdi/BmpCodec.h"
#include "platform/gdiplus/GdiPlusInternal.h"
#include "platform/gdiplus/GdipDecodeLimit.h"

namespace kxgdip {

// Both allocating steps turn std::bad_alloc into OutOfMemory, so running out of memory reaches the
// caller as a status. A file over the pixel limit gives the same status, a malformed one
// GenericError.
GpStatus DecodeBmp(const BYTE* data, std::size_t size, DecodedImage& out) {
  kxgdi::TDibImage dib;
  try {
    switch (kxgdi::ReadBmpFile(data, size, dib, nullptr, DecodedPixelLimit())) {
    case kxgdi::TBmpResult::Invalid:
      return GenericError;
    case kxgdi::TBmpResult::TooLarge:
      return OutOfMemory;
    case kxgdi::TBmpResult::Ok:
      break;
    }
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
  out.width = static_cast<int>(dib.Width);
  out.height = static_cast<int>(dib.Height);
  out.rawFormat = ImageFormatBMP;
  // Only 24-bit files keep their depth. Palette and 16-bit files have already been expanded to
  // DWORD pixels, so they come out as 32 bits, with alpha only if the file has an alpha mask.
  out.format = dib.BitCount == 24 ? PixelFormat24bppRGB
               : dib.AlphaMask    ? PixelFormat32bppARGB
                                  : PixelFormat32bppRGB;
  const int stride = out.Stride();
  try {
    out.frames.assign(1, std::vector<BYTE>(static_cast<std::size_t>(stride) * out.height));
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
  for (int y = 0; y < out.height; ++y) {
    // Source rows are packed at width pixels, while destination rows advance by the stride, which
    // may include padding.
    const DWORD* src = dib.Pixels.data() + static_cast<std::size_t>(y) * out.width;
    BYTE* dst = out.frames[0].data() + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < out.width; ++x) {
      const DWORD px = src[x];
      if (dib.BitCount == 24) {
        // Blue goes first: 0x00112233 is stored as 33 22 11.
        dst[3 * x] = BYTE(px), dst[3 * x + 1] = BYTE(px >> 8), dst[3 * x + 2] = BYTE(px >> 16);
        continue;
      }
      // Without an alpha mask the top byte is forced opaque: 0x00FF8040 becomes 0xFFFF8040.
      const DWORD argb = dib.AlphaMask ? px : (px | 0xFF000000u);
      std::memcpy(dst + 4 * x, &argb, 4);
    }
  }
  return Ok;
}

GpStatus EncodeBmp(const EncodeSource& src, std::vector<BYTE>& out) {
  kxgdi::TDibImage dib;
  dib.Width = src.width;
  dib.Height = src.height;
  dib.BitCount = src.hasAlpha ? 32 : 24;
  dib.Pixels = src.argb;
  // The unit is pixels per metre: 3780 x 0.0254 is about 96.
  dib.XPels = dib.YPels = 3780; // 96 pixels per inch
  out = kxgdi::WriteBmpFile(dib);
  return Ok;
}

} // namespace kxgdip
