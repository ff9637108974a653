// Reading and writing BMP files and the bitmaps inside icon files: the one BMP codec of the platform.
#include "platform/gdi/BmpCodec.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace kxgdi {

namespace {

// Bit fields with an alpha mask after the colour masks.
constexpr DWORD kBiAlphaBitFields = 6;

// What the readers below raise inside this file; the public routines turn it into their result.
struct TBmpError {
  TBmpResult Result;
};

// Being [[noreturn]], it can end a branch without a return after it: ReadHeader calls it in its
// else and default branches and the compiler knows that nothing runs past them.
[[noreturn]] void Invalid() {
  throw TBmpError{TBmpResult::Invalid};
}

// One colour channel packed under a bit mask.
struct Channel {
  DWORD mask = 0;
  int shift = 0;
  DWORD max = 0;
  // A zero mask must leave early, because the loop below ends only at a set bit; shift and max
  // then stay 0 and Get answers 0. For 0x07E0 the loop stops at shift 5 and max becomes 63.
  explicit Channel(DWORD m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1))
      ++shift;
    max = m >> shift;
  }
  // Scales the field to 0..255, rounding to nearest by adding half of max. A 5-bit 16 gives (16 *
  // 255 + 15) / 31 = 132, and Put turns 132 back into 16.
  BYTE Get(DWORD px) const {
    if (!max) return 0;
    DWORD v = (px & mask) >> shift;
    return static_cast<BYTE>((v * 255 + max / 2) / max);
  }
  DWORD Put(BYTE c) const { return ((static_cast<DWORD>(c) * max + 127) / 255) << shift; }
};

// Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// units, so 12 bytes. The reader and the writer both rely on this one formula.
std::size_t Stride(LONG Width, int BitCount) {
  return ((static_cast<std::size_t>(Width) * BitCount + 31) / 32) * 4;
}

// What ReadHeader hands to ReadPixels. The height is positive once the header is parsed, with its
// sign moved into topDown; masks run red, green, blue, alpha and stay 0 for depths up to 8 and for
// 24 bits.
struct Layout {
  LONG width = 0, height = 0;
  bool topDown = false;
  WORD bitCount = 0;
  DWORD compression = BI_RGB;
  DWORD masks[4] = {0, 0, 0, 0};
  std::size_t tableEnd = 0; // offset past header, masks and colour table
};

// Parses the info header and the colour table at Data.
Layout ReadHeader(const BYTE* Data, std::size_t Size, TDibImage& Image, std::uint64_t MaxPixels) {
  Layout l;
  if (Size < 12) Invalid();
  DWORD hsize = GetLE32(Data);
  std::size_t entry = 4;
  // This header has 16-bit sizes, 3-byte colour entries and neither compression nor a colour
  // count, so the Image fields for resolution and ClrUsed are left as they came in.
  if (hsize == 12) { // the old core header
    l.width = GetLE16(Data + 4);
    // Going through SHORT keeps the sign: 0xFFFE becomes -2, a top-down image of two rows.
    l.height = static_cast<SHORT>(GetLE16(Data + 6));
    l.bitCount = GetLE16(Data + 10);
    entry = 3;
  } else if (hsize >= 40 && hsize <= Size) {
    l.width = static_cast<LONG>(GetLE32(Data + 4));
    l.height = static_cast<LONG>(GetLE32(Data + 8));
    l.bitCount = GetLE16(Data + 14);
    l.compression = GetLE32(Data + 16);
    Image.XPels = static_cast<LONG>(GetLE32(Data + 24));
    Image.YPels = static_cast<LONG>(GetLE32(Data + 28));
    Image.ClrUsed = GetLE32(Data + 32);
    Image.ClrImportant = GetLE32(Data + 36);
  } else {
    Invalid();
  }
  l.tableEnd = hsize;
  if (l.height < 0) {
    // The smallest LONG has no positive counterpart, so it has to be refused before the negation.
    if (l.height == std::numeric_limits<LONG>::min()) Invalid();
    l.topDown = true;
    l.height = -l.height;
  }
  // Comes before the range check so that an image over the caller's limit reports TooLarge even
  // when a side is also beyond 65535. The product is taken in 64 bits and cannot overflow.
  if (l.width > 0 && l.height > 0 && MaxPixels &&
      static_cast<std::uint64_t>(l.width) * static_cast<std::uint64_t>(l.height) > MaxPixels)
    throw TBmpError{TBmpResult::TooLarge};
  if (l.width <= 0 || l.height <= 0 || l.width > 65535 || l.height > 65535) Invalid();
  switch (l.bitCount) {
  case 1:
  case 4:
  case 8:
  case 24:
    if (l.compression != BI_RGB) Invalid();
    break;
  case 16:
  case 32:
    // Without bit fields the masks are fixed: 5-5-5 for 16 bits, a byte per channel for 32. The
    // top byte of 32 bits is decoded as alpha here too, but AlphaMask is not set for it.
    if (l.compression == BI_RGB) {
      if (l.bitCount == 16) {
        l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F;
      } else {
        l.masks[0] = 0xFF0000, l.masks[1] = 0xFF00, l.masks[2] = 0xFF, l.masks[3] = 0xFF000000;
      }
    } else if (l.compression == BI_BITFIELDS || l.compression == kBiAlphaBitFields) {
      // After a 40-byte header the masks are extra data, so the colour table starts later: at 52
      // with three masks, at 56 with four.
      if (hsize == 40) { // the masks follow the header
        const std::size_t n = l.compression == kBiAlphaBitFields ? 4 : 3;
        if (Size < 40 + 4 * n) Invalid();
        for (std::size_t i = 0; i < n; ++i)
          l.masks[i] = GetLE32(Data + 40 + 4 * i);
        l.tableEnd = 40 + 4 * n;
      } else {
        // Longer headers hold the four masks inside themselves at the same offset 40, so 56 bytes
        // are needed and tableEnd stays at the header's own size.
        if (hsize < 56) Invalid();
        for (int i = 0; i < 4; ++i)
          l.masks[i] = GetLE32(Data + 40 + 4 * i);
      }
      Image.AlphaMask = l.masks[3] != 0;
    } else {
      Invalid();
    }
    break;
  default:
    Invalid();
  }
  std::size_t colours = 0;
  // A palette has 2^bitCount entries unless ClrUsed names fewer: 4 bits with ClrUsed 10 means 10
  // entries, or 40 bytes. More entries than the depth can index are refused.
  if (l.bitCount <= 8) {
    colours = std::size_t{1} << l.bitCount;
    if (hsize != 12 && Image.ClrUsed != 0) {
      if (Image.ClrUsed > colours) Invalid();
      colours = Image.ClrUsed;
    }
  } else if (hsize != 12) {
    if (Image.ClrUsed > 65536) Invalid();
    colours = Image.ClrUsed; // a table beside true colours is skipped
  }
  // Must precede the loop below, which reads the table with no check of its own.
  if (l.tableEnd + colours * entry > Size) Invalid();
  if (l.bitCount <= 8) {
    Image.Palette.resize(colours);
    for (std::size_t i = 0; i < colours; ++i) {
      const BYTE* p = Data + l.tableEnd + i * entry;
      // Entries start with blue, green, red in both the 3-byte and the 4-byte form, so one loop
      // serves both; a fourth byte is dropped.
      Image.Palette[i] = RGBQUAD{p[0], p[1], p[2], 0};
    }
  }
  l.tableEnd += colours * entry;
  Image.Width = l.width;
  Image.Height = l.height;
  Image.BitCount = l.bitCount;
  // The green mask alone decides it. WriteBmpFile later uses the flag to choose between 5-6-5 and
  // 5-5-5.
  Image.Rgb565 = l.bitCount == 16 && l.masks[1] == 0x07E0;
  return l;
}

// Decodes the pixel rows at Bits (Size bytes available).
void ReadPixels(const Layout& l, const BYTE* Bits, std::size_t Size, TDibImage& Image) {
  std::size_t stride = Stride(l.width, l.bitCount);
  // All rows must be present before Pixels is allocated, so a short file that claims huge sides
  // fails here without a large allocation.
  if (stride * static_cast<std::size_t>(l.height) > Size) Invalid();
  Image.Pixels.assign(static_cast<std::size_t>(l.width) * l.height, 0);
  Channel r(l.masks[0]), g(l.masks[1]), b(l.masks[2]), a(l.masks[3]);
  // A shortened palette can be smaller than the largest index a pixel can hold; such an index
  // gives black instead of a read past the table.
  auto lookup = [&](unsigned Index) -> DWORD {
    if (Index >= Image.Palette.size()) return 0;
    const RGBQUAD& q = Image.Palette[Index];
    return q.rgbBlue | (q.rgbGreen << 8) | (static_cast<DWORD>(q.rgbRed) << 16);
  };
  for (LONG y = 0; y < l.height; ++y) {
    // Output is top-down whatever the file's order: for a bottom-up file y = 0 takes the last
    // stored row.
    const BYTE* row = Bits + stride * static_cast<std::size_t>(l.topDown ? y : l.height - 1 - y);
    DWORD* out = Image.Pixels.data() + static_cast<std::size_t>(y) * l.width;
    for (LONG x = 0; x < l.width; ++x) {
      switch (l.bitCount) {
      case 1:
        // The leftmost pixel sits in the highest bit: x = 9 is byte 1, shifted right by 6.
        out[x] = lookup((row[x >> 3] >> (7 - (x & 7))) & 1);
        break;
      case 4:
        // Even x is the high half of the byte, odd x the low half.
        out[x] = lookup((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
        break;
      case 8:
        out[x] = lookup(row[x]);
        break;
      case 24:
        out[x] = row[3 * x] | (row[3 * x + 1] << 8) | (static_cast<DWORD>(row[3 * x + 2]) << 16);
        break;
      default: {
        // Only 16 and 32 bits arrive here, since ReadHeader refuses other depths.
        DWORD px = l.bitCount == 16 ? GetLE16(row + 2 * x) : GetLE32(row + 4 * x);
        out[x] = b.Get(px) | (g.Get(px) << 8) | (static_cast<DWORD>(r.Get(px)) << 16) |
                 (static_cast<DWORD>(a.Get(px)) << 24);
      }
      }
    }
  }
}

} // namespace

namespace {

std::size_t ReadBmp(const BYTE* Data, std::size_t Size, TDibImage& Image, std::uint64_t MaxPixels) {
  // 14 bytes of file header plus 12, the smallest info header ReadHeader accepts.
  if (Size < 14 + 12 || Data[0] != 'B' || Data[1] != 'M') Invalid();
  DWORD offBits = GetLE32(Data + 10);
  Layout l = ReadHeader(Data + 14, Size - 14, Image, MaxPixels);
  // The stored offset counts only if it lies behind the tables and inside the data; otherwise the
  // pixels are taken right after the tables. With a 40-byte header and no table, an offset below
  // 54 is replaced by 54.
  std::size_t bits = offBits >= 14 + l.tableEnd && offBits < Size ? offBits : 14 + l.tableEnd;
  ReadPixels(l, Data + bits, Size - bits, Image);
  std::size_t end = bits + Stride(l.width, l.bitCount) * static_cast<std::size_t>(l.height);
  DWORD fileSize = GetLE32(Data + 2);
  // The header's own file size is reported when it covers the pixels and fits the data, so
  // trailing bytes count as part of the file; failing that, the end of the pixels is.
  return fileSize >= end && fileSize <= Size ? fileSize : end;
}

std::size_t ReadIconDib(const BYTE* Data, std::size_t Size, bool IconImage, TDibImage& Image) {
  if (Size < 40) Invalid();
  Layout l = ReadHeader(Data, Size, Image, 0);
  if (IconImage) {
    // A stored height of 64 means 32 image rows followed by 32 mask rows. Only the image rows are
    // decoded, and Image.Height is set again because ReadHeader stored the doubled value.
    l.height /= 2;
    if (l.height <= 0) Invalid();
    Image.Height = l.height;
  }
  ReadPixels(l, Data + l.tableEnd, Size - l.tableEnd, Image);
  // For an icon image this is the offset where the mask starts.
  return l.tableEnd + Stride(l.width, l.bitCount) * static_cast<std::size_t>(l.height);
}

// Runs a reader: its result, and the bytes it took into Used.
template <class F> TBmpResult Read(std::size_t* Used, F Reader) {
  try {
    const std::size_t used = Reader();
    if (Used) *Used = used;
    return TBmpResult::Ok;
  } catch (const TBmpError& E) {
    return E.Result;
  }
}

} // namespace

TBmpResult ReadBmpFile(const BYTE* Data, std::size_t Size, TDibImage& Image, std::size_t* Used,
                       std::uint64_t MaxPixels) {
  return Read(Used, [&] { return ReadBmp(Data, Size, Image, MaxPixels); });
}

TBmpResult ReadDib(const BYTE* Data, std::size_t Size, bool IconImage, TDibImage& Image, std::size_t* Used) {
  return Read(Used, [&] { return ReadIconDib(Data, Size, IconImage, Image); });
}

// The palette must be final before the header is written, because its size enters the pixel offset
// and the file size.
std::vector<BYTE> WriteBmpFile(const TDibImage& Image) {
  const int bpp = Image.BitCount;
  std::vector<RGBQUAD> palette;
  std::unordered_map<DWORD, unsigned> index;
  if (bpp <= 8) {
    const std::size_t limit = std::size_t{1} << bpp;
    palette = Image.Palette;
    if (palette.size() > limit) palette.resize(limit);
    // Colours are collected in pixel order until the table is full; later ones go to their nearest
    // entry. An image without pixels still gets one black entry.
    if (palette.empty()) { // the image's own colours, as many as fit
      for (DWORD px : Image.Pixels) {
        DWORD rgb = px & 0xFFFFFF;
        if (index.count(rgb)) continue;
        if (palette.size() == limit) break;
        index[rgb] = static_cast<unsigned>(palette.size());
        palette.push_back(
            RGBQUAD{static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb >> 16), 0});
      }
      if (palette.empty()) palette.push_back(RGBQUAD{0, 0, 0, 0});
    }
    index.clear();
    // Walking backwards lets the lowest index win among equal colours: if entries 2 and 5 match, 2
    // is stored last and stays.
    for (std::size_t i = palette.size(); i-- > 0;)
      index[palette[i].rgbBlue | (palette[i].rgbGreen << 8) | (static_cast<DWORD>(palette[i].rgbRed) << 16)] =
          static_cast<unsigned>(i);
  }
  // Takes an exact match first, then the smallest squared distance over blue, green and red, the
  // lower index winning a tie. The answer is kept in index, so a colour is searched for only once.
  auto nearest = [&](DWORD rgb) -> unsigned {
    auto it = index.find(rgb);
    if (it != index.end()) return it->second;
    unsigned best = 0;
    long bestD = -1;
    for (unsigned i = 0; i < palette.size(); ++i) {
      long db = static_cast<long>(rgb & 0xFF) - palette[i].rgbBlue;
      long dg = static_cast<long>((rgb >> 8) & 0xFF) - palette[i].rgbGreen;
      long dr = static_cast<long>((rgb >> 16) & 0xFF) - palette[i].rgbRed;
      long d = db * db + dg * dg + dr * dr;
      if (bestD < 0 || d < bestD) bestD = d, best = i;
    }
    index[rgb] = best;
    return best;
  };

  const bool fields = bpp == 16 && Image.Rgb565;
  const std::size_t stride = Stride(Image.Width, bpp);
  const std::size_t imageSize = stride * static_cast<std::size_t>(Image.Height);
  // 5-6-5 needs its three masks, 12 bytes, behind the header: 14 + 40 + 12 = 66. A full 8-bit
  // palette gives 14 + 40 + 1024 = 1078.
  const std::size_t offBits = 14 + 40 + (fields ? 12 : 0) + palette.size() * 4;
  std::vector<BYTE> out;
  out.reserve(offBits + imageSize);
  out.push_back('B');
  out.push_back('M');
  PutLE32(out, static_cast<DWORD>(offBits + imageSize));
  PutLE32(out, 0);
  PutLE32(out, static_cast<DWORD>(offBits));
  PutLE32(out, 40);
  PutLE32(out, static_cast<DWORD>(Image.Width));
  PutLE32(out, static_cast<DWORD>(Image.Height));
  PutLE16(out, 1);
  PutLE16(out, static_cast<WORD>(bpp));
  PutLE32(out, fields ? BI_BITFIELDS : BI_RGB);
  PutLE32(out, static_cast<DWORD>(imageSize));
  PutLE32(out, static_cast<DWORD>(Image.XPels));
  PutLE32(out, static_cast<DWORD>(Image.YPels));
  DWORD clrUsed = 0;
  // Zero stands for a full table, so a shorter one must state its count or a reader would look for
  // 2^bpp entries. A full table's count is written only if the image carried it.
  if (bpp <= 8 && (palette.size() != (std::size_t{1} << bpp) || Image.ClrUsed == palette.size()))
    clrUsed = static_cast<DWORD>(palette.size());
  PutLE32(out, clrUsed);
  // For palette depths a count beyond the table written here is replaced by 0.
  PutLE32(out, Image.ClrImportant <= palette.size() || bpp > 8 ? Image.ClrImportant : 0);
  if (fields) {
    PutLE32(out, 0xF800);
    PutLE32(out, 0x07E0);
    PutLE32(out, 0x001F);
  }
  for (const RGBQUAD& q : palette) {
    out.push_back(q.rgbBlue);
    out.push_back(q.rgbGreen);
    out.push_back(q.rgbRed);
    out.push_back(0);
  }
  Channel r(fields ? 0xF800 : 0x7C00), g(fields ? 0x07E0 : 0x03E0), b(0x001F);
  std::vector<BYTE> row(stride);
  // Rows go out bottom-up, matching the positive height in the header.
  for (LONG y = Image.Height; y-- > 0;) {
    // The 1 and 4 bit cases OR into the row, so bits of the previous row must be gone; it also
    // zeroes the padding.
    std::fill(row.begin(), row.end(), 0);
    const DWORD* in = Image.Pixels.data() + static_cast<std::size_t>(y) * Image.Width;
    for (LONG x = 0; x < Image.Width; ++x) {
      DWORD px = in[x];
      switch (bpp) {
      case 1:
        row[x >> 3] |= static_cast<BYTE>((nearest(px & 0xFFFFFF) & 1) << (7 - (x & 7)));
        break;
      case 4:
        row[x >> 1] |= static_cast<BYTE>((nearest(px & 0xFFFFFF) & 0xF) << ((x & 1) ? 0 : 4));
        break;
      case 8:
        row[x] = static_cast<BYTE>(nearest(px & 0xFFFFFF));
        break;
      case 16: {
        DWORD v = r.Put(static_cast<BYTE>(px >> 16)) | g.Put(static_cast<BYTE>(px >> 8)) |
                  b.Put(static_cast<BYTE>(px));
        row[2 * x] = static_cast<BYTE>(v);
        row[2 * x + 1] = static_cast<BYTE>(v >> 8);
        break;
      }
      case 24:
        row[3 * x] = static_cast<BYTE>(px);
        row[3 * x + 1] = static_cast<BYTE>(px >> 8);
        row[3 * x + 2] = static_cast<BYTE>(px >> 16);
        break;
      default:
        for (int k = 0; k < 4; ++k)
          row[4 * x + k] = static_cast<BYTE>(px >> (8 * k));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

} // namespace kxgdi
