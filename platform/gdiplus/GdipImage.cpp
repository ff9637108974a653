// Bitmaps: pixel formats, creation over our own or the caller's memory, locking, pixels, properties,
// frames, and the conversions to and from GDI bitmaps.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/gdiplus/GdiPlusInternal.h"

namespace kxgdip {

// These four formats are the only ones a bitmap may hold or be locked in. BytesPerPixel and the
// row converters below treat any format they don't name as 32-bit, so callers must filter with
// this first.
bool IsHeldFormat(PixelFormat f) {
  return f == PixelFormat24bppRGB || f == PixelFormat32bppRGB || f == PixelFormat32bppARGB ||
         f == PixelFormat32bppPARGB;
}

int BytesPerPixel(PixelFormat f) {
  return f == PixelFormat24bppRGB ? 3 : 4;
}

// Converts a row to straight (not premultiplied) ARGB, the common form through which the other
// formats are translated. Both RGB formats come out with alpha 0xFF. The 24-bit bytes lie blue,
// green, red, so 10 20 30 (hex) becomes 0xFF302010.
void RowToArgb(PixelFormat f, const BYTE* src, DWORD* dst, int count) {
  switch (f) {
  case PixelFormat24bppRGB:
    for (int i = 0; i < count; ++i, src += 3)
      dst[i] = 0xFF000000u | (DWORD(src[2]) << 16) | (DWORD(src[1]) << 8) | src[0];
    break;
  case PixelFormat32bppRGB:
    std::memcpy(dst, src, static_cast<std::size_t>(count) * 4);
    // The fourth byte of this format carries no meaning and may hold anything, so it is
    // overwritten with full opacity.
    for (int i = 0; i < count; ++i)
      dst[i] |= 0xFF000000u;
    break;
  case PixelFormat32bppPARGB:
    std::memcpy(dst, src, static_cast<std::size_t>(count) * 4);
    for (int i = 0; i < count; ++i)
      dst[i] = Unpremultiply(dst[i]);
    break;
  default:
    std::memcpy(dst, src, static_cast<std::size_t>(count) * 4);
  }
}

// The inverse of RowToArgb. A 24-bit target drops alpha and keeps the colour unscaled; 32bppRGB
// takes the default branch and stores the alpha byte as it comes, which does no harm because
// RowToArgb overrides it on reading.
void RowFromArgb(PixelFormat f, const DWORD* src, BYTE* dst, int count) {
  switch (f) {
  case PixelFormat24bppRGB:
    for (int i = 0; i < count; ++i, dst += 3) {
      dst[0] = BYTE(src[i]);
      dst[1] = BYTE(src[i] >> 8);
      dst[2] = BYTE(src[i] >> 16);
    }
    break;
  case PixelFormat32bppPARGB:
    for (int i = 0; i < count; ++i) {
      DWORD p = Premultiply(src[i]);
      std::memcpy(dst + 4 * i, &p, 4);
    }
    break;
  default:
    std::memcpy(dst, src, static_cast<std::size_t>(count) * 4);
  }
}

void RowToPargb(PixelFormat f, const BYTE* src, DWORD* dst, int count) {
  if (f == PixelFormat32bppPARGB) {
    std::memcpy(dst, src, static_cast<std::size_t>(count) * 4);
    return;
  }
  RowToArgb(f, src, dst, count);
  // Only ARGB needs the multiplication here: the two RGB formats have just been given alpha 0xFF,
  // which would leave every channel unchanged.
  if (f == PixelFormat32bppARGB)
    for (int i = 0; i < count; ++i)
      dst[i] = Premultiply(dst[i]);
}

// For the RGB formats the colour stays premultiplied, which amounts to compositing over black:
// half-transparent red 0x80800000 is stored as red 0x80, not 0xFF. Only an ARGB target gets its
// colours divided back.
void RowFromPargb(PixelFormat f, const DWORD* src, BYTE* dst, int count) {
  if (f == PixelFormat32bppPARGB) {
    std::memcpy(dst, src, static_cast<std::size_t>(count) * 4);
    return;
  }
  // The source row is const, so the division works on a copy.
  std::vector<DWORD> argb(src, src + count);
  if (f == PixelFormat32bppARGB)
    for (DWORD& p : argb)
      p = Unpremultiply(p);
  RowFromArgb(f, argb.data(), dst, count);
}

// Returns the first entry with this id, or null. The pointer aims into the properties vector and
// is good only until that vector changes.
const Property* BitmapObj::FindProperty(PROPID id) const {
  for (const Property& p : properties)
    if (p.id == id) return &p;
  return nullptr;
}

// Makes a zero-filled bitmap that owns its pixels in frames[0]. Returns null when memory runs out;
// dimensions and format must have been checked by the caller.
BitmapObj* NewBitmap(int width, int height, PixelFormat format) {
  auto* b = new (std::nothrow) BitmapObj();
  if (!b) return nullptr;
  b->width = width;
  b->height = height;
  b->format = format;
  // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits take 15 bytes, and (15 + 3) & ~3
  // gives 16.
  b->stride = (width * BytesPerPixel(format) + 3) & ~3;
  try {
    b->frames.emplace_back(static_cast<std::size_t>(b->stride) * height, BYTE(0));
  } catch (const std::bad_alloc&) {
    delete b;
    return nullptr;
  }
  b->scan0 = b->frames[0].data();
  return b;
}

// Takes over the decoder's frames without copying pixels. The image must have at least one frame,
// and each frame must use the same 4-byte row padding as computed here, since a single stride
// serves them all.
BitmapObj* BitmapFromDecoded(DecodedImage&& img) {
  auto* b = new (std::nothrow) BitmapObj();
  if (!b) return nullptr;
  b->width = img.width;
  b->height = img.height;
  b->format = img.format;
  b->stride = (img.width * BytesPerPixel(img.format) + 3) & ~3;
  b->frames = std::move(img.frames);
  b->scan0 = b->frames[0].data();
  b->rawFormat = img.rawFormat;
  b->properties = std::move(img.properties);
  return b;
}

// Copies a rectangle into a new cairo surface, so later drawing on the surface does not reach the
// bitmap. The rectangle must lie inside the bitmap, as nothing is clipped here. The caller
// destroys the surface and must check its status, because a failed creation is returned as it is.
cairo_surface_t* PargbSurface(const BitmapObj* b, int x, int y, int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
  // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, or it
  // may work from stale contents.
  cairo_surface_flush(s);
  BYTE* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  int bpp = BytesPerPixel(b->format);
  for (int r = 0; r < h; ++r)
    RowToPargb(b->format, b->Row(y + r) + static_cast<std::ptrdiff_t>(x) * bpp,
               reinterpret_cast<DWORD*>(data + static_cast<std::ptrdiff_t>(r) * stride), w);
  cairo_surface_mark_dirty(s);
  return s;
}

} // namespace kxgdip

using namespace kxgdip;

namespace {
// Turns NewBitmap's null into OutOfMemory; the caller's output is written only on success.
GpStatus Out(BitmapObj* b, GpBitmap** bitmap) {
  if (!b) return OutOfMemory;
  *bitmap = b;
  return Ok;
}

// Callers of this check report a locked image as InvalidParameter, whereas the lock and pixel
// functions return WrongState.
bool ValidBitmap(GpImage* image) {
  return image != nullptr && !AsBitmap(image)->locked;
}
} // namespace

GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap) {
  if (!bitmap || width <= 0 || height <= 0) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  if (format == PixelFormatUndefined) return InvalidParameter;
  if (!IsHeldFormat(format)) return NotImplemented;
  // The product is taken in 64 bits so that it cannot wrap. With height at least 1 the limit also
  // holds width to 2^28, so width * 4 is at most 2^30 and the row size below fits an int.
  if (static_cast<std::int64_t>(width) * height > (std::int64_t(1) << 28)) return OutOfMemory;
  if (!scan0) return Out(NewBitmap(width, height, format), bitmap);
  int rowBytes = width * BytesPerPixel(format);
  // A negative stride is accepted, so only its magnitude is compared with the row size. A 5-pixel
  // 24-bit row needs 15 bytes, which makes 16 the smallest stride that passes.
  if ((stride < 0 ? -stride : stride) < rowBytes || stride % 4 != 0) return InvalidParameter;
  // The caller's memory is used in place and frames stays empty, which is how the rest of the code
  // recognises borrowed pixels. That memory must therefore outlive the bitmap.
  auto* b = new (std::nothrow) BitmapObj();
  if (!b) return OutOfMemory;
  b->width = width;
  b->height = height;
  b->format = format;
  b->stride = stride;
  b->scan0 = scan0;
  *bitmap = b;
  return Ok;
}

GpStatus GdipDisposeImage(GpImage* image) {
  if (!image) return InvalidParameter;
  delete AsBitmap(image);
  return Ok;
}

GpStatus GdipCloneImage(GpImage* image, GpImage** cloneImage) {
  if (!ValidBitmap(image) || !cloneImage) return InvalidParameter;
  const BitmapObj* s = AsBitmap(image);
  BitmapObj* c = NewBitmap(s->width, s->height, s->format);
  if (!c) return OutOfMemory;
  int rowBytes = s->width * BytesPerPixel(s->format);
  if (s->frames.empty()) {
    // Borrowed pixels are copied row by row because their stride may be wider than the clone's or
    // negative. The clone owns its copy and no longer depends on the caller's memory.
    for (int y = 0; y < s->height; ++y)
      std::memcpy(c->Row(y), s->Row(y), static_cast<std::size_t>(rowBytes));
  } else {
    // Every frame is copied, replacing the buffer NewBitmap made. scan0 has to be set again from
    // the clone's own vector, since the old pointer went with that buffer.
    c->stride = s->stride;
    c->frames = s->frames;
    c->activeFrame = s->activeFrame;
    c->scan0 = c->frames[c->activeFrame].data();
  }
  c->rawFormat = s->rawFormat;
  c->properties = s->properties;
  *cloneImage = c;
  return Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width) {
  if (!image || !width) return InvalidParameter;
  *width = static_cast<UINT>(AsBitmap(image)->width);
  return Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
  if (!image || !height) return InvalidParameter;
  *height = static_cast<UINT>(AsBitmap(image)->height);
  return Ok;
}

GpStatus GdipGetImageRawFormat(GpImage* image, GUID* format) {
  if (!image || !format) return InvalidParameter;
  *format = AsBitmap(image)->rawFormat;
  return Ok;
}

GpStatus GdipGetImageType(GpImage* image, ImageType* type) {
  if (!image || !type) return InvalidParameter;
  *type = ImageTypeBitmap;
  return Ok;
}

GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
  if (!image || !format) return InvalidParameter;
  *format = AsBitmap(image)->format;
  return Ok;
}

GpStatus GdipGetImageFlags(GpImage* image, UINT* flags) {
  if (!image || !flags) return InvalidParameter;
  const BitmapObj* b = AsBitmap(image);
  UINT f = ImageFlagsColorSpaceRGB;
  // The alpha flags follow from the format alone; no pixel is examined, so a fully opaque ARGB
  // bitmap reports them too.
  if (b->format == PixelFormat32bppARGB || b->format == PixelFormat32bppPARGB)
    f |= ImageFlagsHasAlpha | ImageFlagsHasTranslucent;
  if (!(b->rawFormat == ImageFormatMemoryBMP)) f |= ImageFlagsHasRealPixelSize | ImageFlagsReadOnly;
  *flags = f;
  return Ok;
}

// ---------------------------------------------------------------------------------------------------
// Properties and frames
GpStatus GdipGetPropertyCount(GpImage* image, UINT* numOfProperty) {
  if (!image || !numOfProperty) return InvalidParameter;
  *numOfProperty = static_cast<UINT>(AsBitmap(image)->properties.size());
  return Ok;
}

GpStatus GdipGetPropertyItemSize(GpImage* image, PROPID propId, UINT* size) {
  if (!image || !size) return InvalidParameter;
  const Property* p = AsBitmap(image)->FindProperty(propId);
  // The size covers the header and the value behind it in one block, matching the layout
  // GdipGetPropertyItem fills.
  if (!p) return PropertyNotFound;
  *size = static_cast<UINT>(sizeof(PropertyItem) + p->value.size());
  return Ok;
}

GpStatus GdipGetPropertyItem(GpImage* image, PROPID propId, UINT propSize, PropertyItem* buffer) {
  if (!image || !buffer) return InvalidParameter;
  const Property* p = AsBitmap(image)->FindProperty(propId);
  if (!p) return PropertyNotFound;
  // The size must be exactly what GdipGetPropertyItemSize returned; a larger buffer is refused as
  // well.
  if (propSize != sizeof(PropertyItem) + p->value.size()) return InvalidParameter;
  buffer->id = p->id;
  buffer->length = static_cast<ULONG>(p->value.size());
  buffer->type = p->type;
  // The value goes right after the header inside the caller's buffer, so it lives as long as that
  // buffer, and a byte copy of the block would still point into the original.
  buffer->value = buffer + 1;
  if (!p->value.empty()) std::memcpy(buffer->value, p->value.data(), p->value.size());
  return Ok;
}

namespace {
// Each image has exactly one frame dimension: time for GIF, page for everything else. The frame
// functions reject any other GUID.
const GUID& DimensionOf(const BitmapObj* b) {
  return b->rawFormat == ImageFormatGIF ? FrameDimensionTime : FrameDimensionPage;
}
// Bitmaps over the caller's memory have no frames of their own but still count as one.
UINT FrameCount(const BitmapObj* b) {
  return b->frames.empty() ? 1u : static_cast<UINT>(b->frames.size());
}
} // namespace

GpStatus GdipImageGetFrameDimensionsCount(GpImage* image, UINT* count) {
  if (!image || !count) return InvalidParameter;
  *count = 1;
  return Ok;
}

GpStatus GdipImageGetFrameDimensionsList(GpImage* image, GUID* dimensionIDs, UINT count) {
  if (!image || !dimensionIDs || count != 1) return InvalidParameter;
  dimensionIDs[0] = DimensionOf(AsBitmap(image));
  return Ok;
}

GpStatus GdipImageGetFrameCount(GpImage* image, const GUID* dimensionID, UINT* count) {
  if (!image || !dimensionID || !count) return InvalidParameter;
  const BitmapObj* b = AsBitmap(image);
  if (!(*dimensionID == DimensionOf(b))) return InvalidParameter;
  *count = FrameCount(b);
  return Ok;
}

GpStatus GdipImageSelectActiveFrame(GpImage* image, const GUID* dimensionID, UINT frameIndex) {
  // Switching is refused during a lock, because unlocking writes back through the current scan0
  // and would land in the wrong frame.
  if (!ValidBitmap(image) || !dimensionID) return InvalidParameter;
  BitmapObj* b = AsBitmap(image);
  if (!(*dimensionID == DimensionOf(b)) || frameIndex >= FrameCount(b)) return InvalidParameter;
  // With borrowed pixels only index 0 gets this far, and there is nothing to switch.
  if (!b->frames.empty()) {
    b->activeFrame = frameIndex;
    b->scan0 = b->frames[frameIndex].data();
  }
  return Ok;
}

// ---------------------------------------------------------------------------------------------------
// Locking and pixels
GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format,
                            BitmapData* data) {
  if (!bitmap || !data) return InvalidParameter;
  BitmapObj* b = AsBitmap(bitmap);
  // One lock at a time: the bitmap has room for a single saved rectangle and buffer.
  if (b->locked) return WrongState;
  GpRect r = rect ? *rect : GpRect{0, 0, b->width, b->height};
  if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || r.X + r.Width > b->width ||
      r.Y + r.Height > b->height || !(flags & (ImageLockModeRead | ImageLockModeWrite)))
    return InvalidParameter;
  if (!IsHeldFormat(format)) return NotImplemented;
  int bpp = BytesPerPixel(format);
  BYTE* base = nullptr;
  INT stride = 0;
  if (flags & ImageLockModeUserInputBuf) {
    // The caller's buffer may have a negative stride, but each row must hold the whole rectangle
    // width.
    if (!data->Scan0 || std::abs(data->Stride) < r.Width * bpp) return InvalidParameter;
    base = static_cast<BYTE*>(data->Scan0);
    stride = data->Stride;
  } else if (format == b->format) {
    // With matching formats the caller gets a pointer into the bitmap itself, with the bitmap's
    // stride, so writes take effect at once and must stay within the rectangle.
    base = b->Row(r.Y) + static_cast<std::ptrdiff_t>(r.X) * bpp;
    stride = b->stride;
  } else {
    // A differing format gets a temporary buffer just for the rectangle. It starts as zeros, and
    // without the read flag it stays so; a write-only caller should fill every pixel, as unlocking
    // copies the whole rectangle back.
    stride = (r.Width * bpp + 3) & ~3;
    b->lockBuffer.assign(static_cast<std::size_t>(stride) * r.Height, 0);
    base = b->lockBuffer.data();
  }
  bool direct = !(flags & ImageLockModeUserInputBuf) && format == b->format;
  if ((flags & ImageLockModeRead) && !direct) {
    std::vector<DWORD> row(static_cast<std::size_t>(r.Width));
    int sbpp = BytesPerPixel(b->format);
    for (int y = 0; y < r.Height; ++y) {
      const BYTE* src = b->Row(r.Y + y) + static_cast<std::ptrdiff_t>(r.X) * sbpp;
      BYTE* dst = base + static_cast<std::ptrdiff_t>(y) * stride;
      // Reached only with a caller's buffer. A plain copy keeps premultiplied pixels exact, where
      // a trip through straight ARGB could round them.
      if (format == b->format) {
        std::memcpy(dst, src, static_cast<std::size_t>(r.Width) * bpp);
      } else if (format == PixelFormat32bppPARGB) {
        // The conversion goes through an aligned row first, since the destination is only a byte
        // pointer.
        RowToPargb(b->format, src, reinterpret_cast<DWORD*>(row.data()), r.Width);
        std::memcpy(dst, row.data(), row.size() * 4);
      } else {
        RowToArgb(b->format, src, row.data(), r.Width);
        RowFromArgb(format, row.data(), dst, r.Width);
      }
    }
  }
  data->Width = static_cast<UINT>(r.Width);
  data->Height = static_cast<UINT>(r.Height);
  data->Stride = stride;
  data->PixelFormat = format;
  data->Scan0 = base;
  data->Reserved = 0;
  b->locked = true;
  // Unlocking works from this saved copy, so changes the caller makes to its own structure
  // afterwards have no effect.
  b->lockData = *data;
  b->lockRect = r;
  b->lockFlags = flags;
  return Ok;
}

GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* data) {
  if (!bitmap || !data) return InvalidParameter;
  BitmapObj* b = AsBitmap(bitmap);
  if (!b->locked) return WrongState;
  const BitmapData& d = b->lockData;
  const GpRect& r = b->lockRect;
  bool direct = !(b->lockFlags & ImageLockModeUserInputBuf) && d.PixelFormat == b->format;
  // Pixels need copying back only for a write lock that used a separate buffer; a direct lock has
  // already changed the bitmap.
  if ((b->lockFlags & ImageLockModeWrite) && !direct) {
    std::vector<DWORD> row(static_cast<std::size_t>(r.Width));
    int sbpp = BytesPerPixel(b->format);
    int bpp = BytesPerPixel(d.PixelFormat);
    for (int y = 0; y < r.Height; ++y) {
      const BYTE* src = static_cast<const BYTE*>(d.Scan0) + static_cast<std::ptrdiff_t>(y) * d.Stride;
      BYTE* dst = b->Row(r.Y + y) + static_cast<std::ptrdiff_t>(r.X) * sbpp;
      if (d.PixelFormat == b->format) {
        std::memcpy(dst, src, static_cast<std::size_t>(r.Width) * bpp);
      } else if (d.PixelFormat == PixelFormat32bppPARGB) {
        std::memcpy(row.data(), src, row.size() * 4);
        // Unlike the straight ARGB branch below, this leaves the colours of an RGB bitmap
        // premultiplied, so transparent parts come out darker.
        RowFromPargb(b->format, row.data(), dst, r.Width);
      } else {
        RowToArgb(d.PixelFormat, src, row.data(), r.Width);
        RowFromArgb(b->format, row.data(), dst, r.Width);
      }
    }
  }
  // The Scan0 given out for a converted lock points into this buffer and must not be used from
  // here on.
  b->lockBuffer.clear();
  b->lockBuffer.shrink_to_fit();
  b->locked = false;
  return Ok;
}

GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color) {
  if (!bitmap || !color) return InvalidParameter;
  BitmapObj* b = AsBitmap(bitmap);
  if (b->locked) return WrongState;
  if (x < 0 || y < 0 || x >= b->width || y >= b->height) return InvalidParameter;
  // One pixel goes through the row converter, so the colour is straight ARGB whatever the bitmap
  // holds.
  RowToArgb(b->format, b->Row(y) + static_cast<std::ptrdiff_t>(x) * BytesPerPixel(b->format), color, 1);
  return Ok;
}

GpStatus GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color) {
  if (!bitmap) return InvalidParameter;
  BitmapObj* b = AsBitmap(bitmap);
  if (b->locked) return WrongState;
  if (x < 0 || y < 0 || x >= b->width || y >= b->height) return InvalidParameter;
  // Alpha is lost on the RGB formats: a later GdipBitmapGetPixel returns 0xFF for it.
  RowFromArgb(b->format, &color, b->Row(y) + static_cast<std::ptrdiff_t>(x) * BytesPerPixel(b->format), 1);
  return Ok;
}

// ---------------------------------------------------------------------------------------------------
// GDI bitmaps
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE, GpBitmap** bitmap) {
  if (!hbm || !bitmap) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  BITMAP bm{};
  if (GetObject(hbm, sizeof bm, &bm) < static_cast<int>(sizeof bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
    return InvalidParameter;
  // 32-bit rows need no padding, so the buffer matches what GetDIBits writes. Choosing the RGB
  // format makes whatever lands in the fourth byte irrelevant.
  BitmapObj* b = NewBitmap(bm.bmWidth, bm.bmHeight, PixelFormat32bppRGB);
  if (!b) return OutOfMemory;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = bm.bmWidth;
  bi.bmiHeader.biHeight = -bm.bmHeight; // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  int lines = GetDIBits(dc, hbm, 0, static_cast<UINT>(bm.bmHeight), b->scan0, &bi, DIB_RGB_COLORS);
  DeleteDC(dc);
  // A partial copy counts as failure, and the new bitmap is freed before returning.
  if (lines != bm.bmHeight) {
    delete b;
    return Win32Error;
  }
  *bitmap = b;
  return Ok;
}

GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbmReturn, ARGB background) {
  if (!ValidBitmap(bitmap) || !hbmReturn) return InvalidParameter;
  const BitmapObj* b = AsBitmap(bitmap);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = b->width;
  bi.bmiHeader.biHeight = b->height; // bottom-up, as the platform makes it
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP hbm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!hbm || !bits) return Win32Error;
  // A background with alpha 0 premultiplies to 0; blending is then skipped and the result keeps
  // its premultiplied pixels and alpha.
  DWORD bg = Premultiply(background);
  std::vector<DWORD> row(static_cast<std::size_t>(b->width));
  for (int y = 0; y < b->height; ++y) {
    RowToPargb(b->format, b->Row(y), row.data(), b->width);
    if (bg)
      for (DWORD& p : row) {
        // Source-over on premultiplied values: pixel + background * (255 - alpha) / 255, with 127
        // added to round. 0x80800000 over opaque white has inv 127, so red is 128 + 127 = 255 and
        // green and blue are 127, giving 0xFFFF7F7F. Opaque pixels are left alone.
        DWORD inv = 255 - (p >> 24);
        if (!inv) continue;
        DWORD out = 0;
        for (int s = 0; s < 32; s += 8) {
          DWORD c = ((p >> s) & 0xFF) + (((bg >> s) & 0xFF) * inv + 127) / 255;
          // A colour channel larger than its alpha could push the sum past 255 and spill into the
          // next channel, hence the clamp.
          out |= std::min<DWORD>(c, 255) << s;
        }
        p = out;
      }
    // The section is bottom-up, so rows are stored in reverse: with height 3, row 0 goes to
    // position 2.
    std::memcpy(static_cast<BYTE*>(bits) + static_cast<std::ptrdiff_t>(b->height - 1 - y) * b->width * 4,
                row.data(), row.size() * 4);
  }
  *hbmReturn = hbm;
  return Ok;
}
