// BMP files: read at 1, 4, 8, 16, 24 and 32 bits (uncompressed or with bit-field masks), written at 24 bits,
// or 32 bits with alpha for images that have it. Rows are bottom-up unless the height is negative.
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/gdiplus/GdiPlusInternal.h"

namespace kxgdip {
namespace {
DWORD Le32(const BYTE* p) {
  return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}
WORD Le16(const BYTE* p) {
  return static_cast<WORD>(p[0] | (p[1] << 8));
}
void Put32(std::vector<BYTE>& v, DWORD x) {
  for (int s = 0; s < 32; s += 8)
    v.push_back(BYTE(x >> s));
}
void Put16(std::vector<BYTE>& v, WORD x) {
  v.push_back(BYTE(x));
  v.push_back(BYTE(x >> 8));
}

// A channel through its mask, scaled to 8 bits.
struct Mask {
  DWORD mask = 0;
  int shift = 0, bits = 0;
  explicit Mask(DWORD m = 0) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1))
      ++shift;
    while (bits < 32 - shift && ((m >> (shift + bits)) & 1))
      ++bits;
  }
  BYTE Get(DWORD v) const {
    if (!mask) return 0;
    DWORD x = (v & mask) >> shift;
    DWORD max = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
    return BYTE((std::uint64_t(x) * 255 + max / 2) / max);
  }
};
} // namespace

GpStatus DecodeBmp(const BYTE* data, std::size_t size, DecodedImage& out) {
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return GenericError;
  DWORD offBits = Le32(data + 10);
  DWORD hsize = Le32(data + 14);
  if (hsize < 12 || 14 + std::size_t(hsize) > size) return GenericError;
  const BYTE* h = data + 14;
  std::int64_t width, height;
  int bpp;
  DWORD compression = 0, clrUsed = 0;
  if (hsize == 12) {
    width = Le16(h + 4);
    height = static_cast<std::int16_t>(Le16(h + 6));
    bpp = Le16(h + 10);
  } else {
    if (hsize < 40) return GenericError;
    width = static_cast<std::int32_t>(Le32(h + 4));
    height = static_cast<std::int32_t>(Le32(h + 8));
    bpp = Le16(h + 14);
    compression = Le32(h + 16);
    clrUsed = Le32(h + 32);
  }
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0) return GenericError;
  if (width * height > (std::int64_t(1) << 26)) return OutOfMemory;
  DWORD masks[4] = {0, 0, 0, 0};
  bool alphaMask = false;
  if (compression == 3 || compression == 6) { // BI_BITFIELDS, BI_ALPHABITFIELDS
    if (bpp != 16 && bpp != 32) return GenericError;
    int n = compression == 6 ? 4 : 3;
    std::size_t at = 14 + 40; // after the basic header, or inside a longer one
    if (at + 4 * std::size_t(n) > size) return GenericError;
    for (int i = 0; i < n; ++i)
      masks[i] = Le32(data + at + 4 * i);
    if (hsize >= 56) masks[3] = Le32(h + 52);
    alphaMask = masks[3] != 0;
  } else if (compression != 0) {
    return GenericError; // run-length and embedded formats are not read
  } else if (bpp == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return GenericError;

  std::vector<DWORD> palette;
  if (bpp <= 8) {
    std::size_t count =
        clrUsed ? std::min<std::size_t>(clrUsed, std::size_t(1) << bpp) : std::size_t(1) << bpp;
    std::size_t entry = hsize == 12 ? 3 : 4;
    std::size_t at = 14 + std::size_t(hsize);
    for (std::size_t i = 0; i < count && at + entry <= size; ++i, at += entry)
      palette.push_back(0xFF000000u | (DWORD(data[at + 2]) << 16) | (DWORD(data[at + 1]) << 8) | data[at]);
    if (palette.empty()) return GenericError;
  }

  std::size_t rowBytes = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
  if (offBits > size || rowBytes * static_cast<std::size_t>(height) > size - offBits) return GenericError;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rawFormat = ImageFormatBMP;
  out.format = bpp == 24 ? PixelFormat24bppRGB : alphaMask ? PixelFormat32bppARGB : PixelFormat32bppRGB;
  int stride = out.Stride();
  try {
    out.frames.assign(1, std::vector<BYTE>(static_cast<std::size_t>(stride) * out.height));
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
  Mask mr(masks[0]), mg(masks[1]), mb(masks[2]), ma(masks[3]);
  for (int y = 0; y < out.height; ++y) {
    const BYTE* src = data + offBits + rowBytes * static_cast<std::size_t>(topDown ? y : out.height - 1 - y);
    BYTE* dst = out.frames[0].data() + static_cast<std::size_t>(y) * stride;
    if (bpp == 24) {
      std::memcpy(dst, src, static_cast<std::size_t>(out.width) * 3);
      continue;
    }
    DWORD* row = reinterpret_cast<DWORD*>(dst);
    for (int x = 0; x < out.width; ++x) {
      DWORD px;
      if (bpp <= 8) {
        int per = 8 / bpp;
        int index = (src[x / per] >> (8 - bpp * (x % per + 1))) & ((1 << bpp) - 1);
        px = static_cast<std::size_t>(index) < palette.size() ? palette[index] : 0xFF000000u;
      } else if (bpp == 32 && compression == 0) {
        px = Le32(src + 4 * x);
      } else {
        DWORD v = bpp == 16 ? Le16(src + 2 * x) : Le32(src + 4 * x);
        px = (DWORD(alphaMask ? ma.Get(v) : 0xFF) << 24) | (DWORD(mr.Get(v)) << 16) |
             (DWORD(mg.Get(v)) << 8) | mb.Get(v);
      }
      std::memcpy(row + x, &px, 4);
    }
  }
  return Ok;
}

GpStatus EncodeBmp(const EncodeSource& src, std::vector<BYTE>& out) {
  int bpp = src.hasAlpha ? 32 : 24;
  std::size_t rowBytes = ((static_cast<std::size_t>(src.width) * bpp + 31) / 32) * 4;
  std::size_t image = rowBytes * src.height;
  out.clear();
  out.reserve(54 + image);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<DWORD>(54 + image));
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<DWORD>(src.width));
  Put32(out, static_cast<DWORD>(src.height));
  Put16(out, 1);
  Put16(out, static_cast<WORD>(bpp));
  Put32(out, 0);
  Put32(out, static_cast<DWORD>(image));
  Put32(out, 3780); // 96 pixels per inch
  Put32(out, 3780);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = src.height - 1; y >= 0; --y) {
    std::size_t start = out.size();
    for (int x = 0; x < src.width; ++x) {
      DWORD p = src.argb[static_cast<std::size_t>(y) * src.width + x];
      out.push_back(BYTE(p));
      out.push_back(BYTE(p >> 8));
      out.push_back(BYTE(p >> 16));
      if (bpp == 32) out.push_back(BYTE(p >> 24));
    }
    out.resize(start + rowBytes, 0);
  }
  return Ok;
}

} // namespace kxgdip
