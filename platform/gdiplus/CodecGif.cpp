// GIF through giflib: every frame composed onto the logical screen with its disposal, the frame delays and
// the loop count as properties; one frame encoded with its own palette (a colour cube when it has more
// than 255 colours).
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <new>

#include "platform/gdiplus/GdiPlusInternal.h"
#include "platform/gdiplus/GdipDecodeLimit.h"

namespace kxgdip {
namespace {
struct MemReader {
  const BYTE* data;
  std::size_t size, pos;
};

int ReadMem(GifFileType* gif, GifByteType* buf, int len) {
  auto* r = static_cast<MemReader*>(gif->UserData);
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(len), r->size - r->pos);
  std::memcpy(buf, r->data + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

int WriteMem(GifFileType* gif, const GifByteType* buf, int len) {
  static_cast<std::vector<BYTE>*>(gif->UserData)
      ->insert(static_cast<std::vector<BYTE>*>(gif->UserData)->end(), buf, buf + len);
  return len;
}

// The most pixels LZW data of ABytes bytes can give: no code is narrower than one bit, the k-th code
// after a clear stands for at most k pixels (each new entry is one longer than one before it), and
// none for more than 4096.
std::uint64_t MostPixels(std::size_t ABytes) {
  const std::uint64_t codes = std::uint64_t(ABytes) * 8;
  return std::min(codes * 4096, codes * (codes + 1) / 2);
}

// Reads the records one by one, so that every size is checked before anything is allocated for it.
struct GifReader {
  GifFileType* gif;
  DecodedImage& out;
  // The screen as ARGB words; the frame last composed on it is kept there until the next one comes or
  // the file ends, so that the last frame takes the screen's pixels instead of a copy of them.
  std::vector<BYTE> canvas{}, saved{};
  bool pending = false;
  int pendingDisposal = DISPOSAL_UNSPECIFIED;
  int pendingLeft = 0, pendingTop = 0, pendingWidth = 0, pendingHeight = 0;
  std::vector<BYTE> delays{};
  GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  bool haveLoops = false;
  WORD loops = 0;
  bool appBlock = false; // the last application block was a loop-count one

  GpStatus Extension() {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) return GenericError;
    bool first = true;
    while (block) {
      int len = block[0];
      if (code == GRAPHICS_EXT_FUNC_CODE && first && len >= 4) {
        DGifExtensionToGCB(static_cast<std::size_t>(len), block + 1, &gcb);
      } else if (code == APPLICATION_EXT_FUNC_CODE && first) {
        appBlock = len == 11 && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                                 std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
      } else if (code == APPLICATION_EXT_FUNC_CODE && appBlock && len >= 3 && block[1] == 1 && !haveLoops) {
        haveLoops = true;
        loops = static_cast<WORD>(block[2] | (block[3] << 8));
      }
      first = false;
      if (DGifGetExtensionNext(gif, &block) != GIF_OK) return GenericError;
    }
    return Ok;
  }

  void SetPixel(std::size_t At, DWORD Px) { std::memcpy(canvas.data() + At * 4, &Px, 4); }

  // The pending frame joins the frames; the screen then goes on as its disposal asks.
  void KeepPending(bool Last) {
    if (!pending) return;
    pending = false;
    if (Last) {
      out.frames.push_back(std::move(canvas));
      return;
    }
    out.frames.push_back(canvas);
    const int w = out.width, h = out.height;
    if (pendingDisposal == DISPOSE_BACKGROUND) {
      const int left = std::max(0, pendingLeft), right = std::min(w, pendingLeft + pendingWidth);
      for (int y = std::max(0, pendingTop); y < std::min(h, pendingTop + pendingHeight) && left < right; ++y)
        std::memset(canvas.data() + (static_cast<std::size_t>(y) * w + left) * 4, 0,
                    static_cast<std::size_t>(right - left) * 4);
    } else if (pendingDisposal == DISPOSE_PREVIOUS) {
      canvas.swap(saved);
    }
  }

  GpStatus Image() {
    if (DGifGetImageDesc(gif) != GIF_OK) return GenericError;
    const GifImageDesc& d = gif->Image;
    int w = out.width, h = out.height;
    if (d.Width <= 0 || d.Height <= 0 ||
        std::uint64_t(d.Width) * std::uint64_t(d.Height) > DecodedPixelLimit())
      return GenericError;
    const std::uint64_t screens = out.frames.size() + (pending ? 2 : 1);
    if (std::uint64_t(w) * h * screens > DecodedPixelLimit()) return OutOfMemory;
    // Every frame is kept as a whole screen: beyond the first, the screens together may hold no more
    // pixels than the file's bytes could give, so that a few bytes of small frames on a large screen do
    // not make a screen each.
    const auto* reader = static_cast<const MemReader*>(gif->UserData);
    if (screens > 1 && std::uint64_t(w) * h * screens > MostPixels(reader->size)) return OutOfMemory;
    const ColorMapObject* cmap = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!cmap) return GenericError;
    // A frame the bytes left cannot hold is cut short: refused before its raster is allocated.
    if (std::uint64_t(d.Width) * std::uint64_t(d.Height) > MostPixels(reader->size - reader->pos))
      return GenericError;
    std::vector<GifByteType> raster(static_cast<std::size_t>(d.Width) * d.Height);
    if (d.Interlace) {
      static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
          if (DGifGetLine(gif, &raster[static_cast<std::size_t>(y) * d.Width], d.Width) != GIF_OK)
            return GenericError;
    } else {
      for (int y = 0; y < d.Height; ++y)
        if (DGifGetLine(gif, &raster[static_cast<std::size_t>(y) * d.Width], d.Width) != GIF_OK)
          return GenericError;
    }
    // The screen is allocated once a frame was read whole, so that a large screen costs nothing to
    // a file whose frames are cut short.
    KeepPending(false);
    if (canvas.empty()) canvas.assign(static_cast<std::size_t>(w) * h * 4, 0);
    if (gcb.DisposalMode == DISPOSE_PREVIOUS) saved = canvas;
    for (int y = std::max(0, d.Top); y < std::min(h, d.Top + d.Height); ++y)
      for (int x = std::max(0, d.Left); x < std::min(w, d.Left + d.Width); ++x) {
        int index = raster[static_cast<std::size_t>(y - d.Top) * d.Width + (x - d.Left)];
        if (index == gcb.TransparentColor) continue;
        DWORD px = 0xFF000000u;
        if (index < cmap->ColorCount) {
          const GifColorType& c = cmap->Colors[index];
          px |= (DWORD(c.Red) << 16) | (DWORD(c.Green) << 8) | c.Blue;
        }
        SetPixel(static_cast<std::size_t>(y) * w + x, px);
      }
    pending = true;
    pendingDisposal = gcb.DisposalMode;
    pendingLeft = d.Left;
    pendingTop = d.Top;
    pendingWidth = d.Width;
    pendingHeight = d.Height;
    DWORD delay = static_cast<DWORD>(gcb.DelayTime);
    for (int s = 0; s < 32; s += 8)
      delays.push_back(BYTE(delay >> s));
    gcb = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    return Ok;
  }

  GpStatus Run() {
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.format = PixelFormat32bppARGB;
    out.rawFormat = ImageFormatGIF;
    if (out.width <= 0 || out.height <= 0) return GenericError;
    if (std::uint64_t(out.width) * out.height > DecodedPixelLimit()) return OutOfMemory;
    GpStatus st = Ok;
    for (;;) {
      GifRecordType type = UNDEFINED_RECORD_TYPE;
      if (DGifGetRecordType(gif, &type) != GIF_OK) break; // a file cut short keeps its whole frames
      if (type == TERMINATE_RECORD_TYPE) break;
      if (type == IMAGE_DESC_RECORD_TYPE)
        st = Image();
      else if (type == EXTENSION_RECORD_TYPE)
        st = Extension();
      if (st == OutOfMemory) return st;
      if (st != Ok) break;
    }
    KeepPending(true);
    if (out.frames.empty()) return GenericError;
    out.properties.push_back({PropertyTagFrameDelay, PropertyTagTypeLong, std::move(delays)});
    if (haveLoops)
      out.properties.push_back({PropertyTagLoopCount, PropertyTagTypeShort, {BYTE(loops), BYTE(loops >> 8)}});
    return Ok;
  }
};
} // namespace

GpStatus DecodeGif(const BYTE* data, std::size_t size, DecodedImage& out) {
  MemReader reader{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadMem, &error);
  if (!gif) return GenericError;
  GpStatus st;
  try {
    GifReader r{gif, out};
    st = r.Run();
  } catch (const std::bad_alloc&) {
    st = OutOfMemory;
  }
  DGifCloseFile(gif, &error);
  if (st != Ok) out.frames.clear();
  return st;
}

GpStatus EncodeGif(const EncodeSource& src, std::vector<BYTE>& out) {
  // The palette: the image's own colours when they fit, else a 6 x 6 x 6 cube; the last entry is
  // transparent when some pixel is (alpha below 128).
  std::map<DWORD, int> colours;
  bool transparent = false;
  for (DWORD p : src.argb) {
    if (src.hasAlpha && (p >> 24) < 128) {
      transparent = true;
      continue;
    }
    if (colours.size() <= 255) colours.emplace(p & 0xFFFFFF, 0);
  }
  bool cube = colours.size() > 255 || (transparent && colours.size() > 254);
  std::vector<GifColorType> palette;
  if (cube) {
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          palette.push_back({GifByteType(r * 51), GifByteType(g * 51), GifByteType(b * 51)});
  } else {
    for (auto& [rgb, index] : colours) {
      index = static_cast<int>(palette.size());
      palette.push_back({GifByteType(rgb >> 16), GifByteType(rgb >> 8), GifByteType(rgb)});
    }
  }
  int transparentIndex = transparent ? static_cast<int>(palette.size()) : NO_TRANSPARENT_COLOR;
  if (transparent) palette.push_back({0, 0, 0});
  int bits = 1;
  while ((1 << bits) < static_cast<int>(palette.size()))
    ++bits;
  palette.resize(std::size_t(1) << bits, GifColorType{0, 0, 0});

  std::vector<GifByteType> line(static_cast<std::size_t>(src.width));
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteMem, &error);
  if (!gif) return GenericError;
  ColorMapObject* map = GifMakeMapObject(1 << bits, palette.data());
  bool ok = map && EGifPutScreenDesc(gif, src.width, src.height, bits, 0, map) == GIF_OK;
  if (ok && transparent) {
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, transparentIndex};
    GifByteType ext[4];
    std::size_t n = EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, src.width, src.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < src.height; ++y) {
    for (int x = 0; x < src.width; ++x) {
      DWORD p = src.argb[static_cast<std::size_t>(y) * src.width + x];
      if (transparent && (p >> 24) < 128) {
        line[x] = GifByteType(transparentIndex);
      } else if (cube) {
        auto q = [p](int s) { return static_cast<int>((((p >> s) & 0xFF) + 25) / 51); };
        line[x] = GifByteType(q(16) * 36 + q(8) * 6 + q(0));
      } else {
        line[x] = GifByteType(colours[p & 0xFFFFFF]);
      }
    }
    ok = EGifPutLine(gif, line.data(), src.width) == GIF_OK;
  }
  if (map) GifFreeMapObject(map);
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  return ok ? Ok : GenericError;
}

} // namespace kxgdip
