// Graphics on a DC's surface or on a bitmap: the modes, the clip and the drawing scope that sets Cairo up
// for one operation.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/gdiplus/GdiPlusInternal.h"

namespace kxgdip {
namespace {
// Binds graphics to a DC or a bitmap, keeps their modes and clip, and prepares Cairo for one
// drawing operation at a time. The setters merely store values; they take effect when the next
// DrawScope is constructed. That constructor picks the surface, device matrix, clip, operator and
// antialiasing, the drawing code then calls UseWorld, and the destructor writes back pixels that
// were drawn on a copy. The DC's origin and clip are read once, at creation, while its surface is
// looked up again for each operation.
std::vector<RECT> Intersect(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  std::vector<RECT> out;
  for (const RECT& x : a)
    for (const RECT& y : b) {
      RECT r{std::max(x.left, y.left), std::max(x.top, y.top), std::min(x.right, y.right),
             std::min(x.bottom, y.bottom)};
      // Boxes that merely touch are dropped, since right and bottom are exclusive. If neither list
      // overlaps itself, the result does not either.
      if (r.right > r.left && r.bottom > r.top) out.push_back(r);
    }
  return out;
}

// Tells whether Cairo can draw in the bitmap's own memory: 32-bit pixels, premultiplied or without
// alpha, and aligned to whole words. Straight ARGB and 24-bit bitmaps have to go through the
// scratch copy.
bool Direct(const BitmapObj* b) {
  return (b->format == PixelFormat32bppPARGB || b->format == PixelFormat32bppRGB) && b->stride % 4 == 0 &&
         reinterpret_cast<std::uintptr_t>(b->scan0) % 4 == 0;
}
} // namespace

GpStatus TargetSize(GpGraphics* g, int& w, int& h) {
  if (g->image) {
    w = g->image->width;
    h = g->image->height;
    return Ok;
  }
  KxSurface s{};
  if (!KxGetDCSurface(g->hdc, &s)) return Win32Error;
  w = s.Width;
  h = s.Height;
  return Ok;
}

std::vector<RECT> VisibleBoxes(GpGraphics* g, int w, int h) {
  // Starts from the whole target and narrows it, so results stay inside the surface. A null clip
  // and an infinite one both mean no restriction, while an empty result means nothing may be
  // drawn.
  std::vector<RECT> boxes{{0, 0, w, h}};
  if (g->hasDcClip) boxes = Intersect(boxes, g->dcClip);
  if (g->clip && g->clip->kind != RegionNode::Infinite && !boxes.empty())
    boxes = Intersect(boxes, RegionBoxes(g->clip, g->OffsetX(), g->OffsetY(), w, h));
  return boxes;
}

// On failure the constructor returns with cr null and the reason in status_, so callers test cr
// before anything else. The destructor still runs and copes with the partly set up state.
DrawScope::DrawScope(GpGraphics* g) : g_(g) {
  if (g->hdc) {
    KxSurface s{};
    if (!KxGetDCSurface(g->hdc, &s)) {
      status_ = Win32Error;
      return;
    }
    width = s.Width;
    height = s.Height;
    flip_ = s.Stride < 0;
    // Cairo wants the lowest address and a positive stride. With 100 rows and a stride of -400 the
    // base is Bits - 39600, which is the bottom row of the picture; device_ turns the rows back
    // over.
    BYTE* base = flip_ ? s.Bits + static_cast<std::ptrdiff_t>(s.Height - 1) * s.Stride : s.Bits;
    surface_ =
        cairo_image_surface_create_for_data(base, CAIRO_FORMAT_RGB24, width, height, std::abs(s.Stride));
  } else {
    BitmapObj* b = g->image;
    // Tested again for each operation, because the bitmap may have been locked after the graphics
    // was created.
    if (b->locked) {
      status_ = WrongState;
      return;
    }
    width = b->width;
    height = b->height;
    if (Direct(b) && b->stride > 0) {
      surface_ = cairo_image_surface_create_for_data(
          b->scan0, b->format == PixelFormat32bppPARGB ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width,
          height, b->stride);
    } else if (Direct(b)) {
      flip_ = true;
      // The last row has the lowest address when the stride is negative.
      surface_ = cairo_image_surface_create_for_data(
          b->Row(height - 1), b->format == PixelFormat32bppPARGB ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
          width, height, -b->stride);
    } else {
      // Both copies are allocated inside the try, so running out of memory becomes a status
      // instead of an exception crossing the flat functions.
      try {
        scratch_.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
          RowToPargb(b->format, b->Row(y), scratch_.data() + static_cast<std::size_t>(y) * width, width);
        // Kept so that the destructor can tell which pixels the drawing changed.
        before_ = scratch_;
      } catch (const std::bad_alloc&) {
        status_ = OutOfMemory;
        return;
      }
      surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(scratch_.data()),
                                                     CAIRO_FORMAT_ARGB32, width, height, width * 4);
    }
  }
  // Cairo reports failure through an error surface rather than null; it stays in surface_ for the
  // destructor to release, and the status stops the write-back.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    status_ = OutOfMemory;
    return;
  }
  cr = cairo_create(surface_);
  // Bottom-up rows: turned over, and moved by a sliver so that an edge on a pixel centre stays on the side
  // it has without the turn (a pixel is in when its centre is on or below a top edge).
  if (flip_)
    cairo_matrix_init(&device_, 1, 0, 0, -1, 0, height + 1.0 / 256);
  else
    cairo_matrix_init_identity(&device_);
  // The clip boxes below are device pixels, so the plain device matrix must be in force here. When
  // flipped with height 100, the centre of row 10 at 10.5 maps to 89.504, just past the centre of
  // surface row 89.
  cairo_set_matrix(cr, &device_);
  if (g->hasDcClip || (g->clip && g->clip->kind != RegionNode::Infinite)) {
    for (const RECT& r : VisibleBoxes(g, width, height))
      cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr); // an empty list clips everything away
  }
  // Source replaces colour and alpha inside the shape; over blends with what is there.
  cairo_set_operator(cr, g->compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE
                                                                     : CAIRO_OPERATOR_OVER);
  cairo_set_antialias(cr, g->AntiAlias() ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
}

// Starts from device_ rather than the current matrix, so repeated calls do not add up. With origin
// 100, x = 3 maps to 103 for pixel edges and to 103.5, a pixel centre, otherwise. The context must
// exist.
void DrawScope::UseWorld(bool pixelEdges) {
  cairo_matrix_t m = device_;
  cairo_matrix_translate(&m, g_->origin.x + (pixelEdges || g_->HalfOffset() ? 0.0 : 0.5),
                         g_->origin.y + (pixelEdges || g_->HalfOffset() ? 0.0 : 0.5));
  cairo_set_matrix(cr, &m);
}

DrawScope::~DrawScope() {
  // The context goes first since it holds a reference to the surface; scratch_ is read only once
  // Cairo has finished with it.
  if (cr) cairo_destroy(cr);
  if (!surface_) return;
  cairo_surface_flush(surface_);
  cairo_surface_destroy(surface_);
  // A filled scratch_ implies an image target, so g_->image can be used below.
  if (scratch_.empty() || status_ != Ok) return;
  BitmapObj* b = g_->image;
  int bpp = BytesPerPixel(b->format);
  for (int y = 0; y < height; ++y) {
    const DWORD* now = scratch_.data() + static_cast<std::size_t>(y) * width;
    const DWORD* was = before_.data() + static_cast<std::size_t>(y) * width;
    BYTE* row = b->Row(y);
    // Unchanged pixels keep their bytes, because premultiplying loses precision: 0x01800000
    // becomes 0x01010000 and would come back as 0x01FF0000. Writing everything back would alter
    // faint pixels that were not drawn on.
    for (int x = 0; x < width; ++x)
      if (now[x] != was[x]) RowFromPargb(b->format, now + x, row + static_cast<std::ptrdiff_t>(x) * bpp, 1);
  }
}

} // namespace kxgdip

using namespace kxgdip;

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  if (!hdc || !graphics) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  KxSurface s{};
  if (!KxGetDCSurface(hdc, &s)) return Win32Error;
  auto* g = new (std::nothrow) GpGraphics();
  if (!g) return OutOfMemory;
  g->hdc = hdc;
  POINT vp{0, 0}, wo{0, 0};
  GetViewportOrgEx(hdc, &vp);
  GetWindowOrgEx(hdc, &wo);
  // The shift from logical to device coordinates: with viewport origin 10 and window origin 3 it
  // is 7, so logical 5 is device pixel 12. Later changes to the DC's origins are not followed.
  g->origin = {vp.x - wo.x, vp.y - wo.y};
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  if (GetClipRgn(hdc, rgn) == 1) {
    // Set apart from the rectangles, because a clip region with none of them must block drawing,
    // not allow it everywhere.
    g->hasDcClip = true;
    DWORD size = GetRegionData(rgn, 0, nullptr);
    // 64-bit words give the buffer the alignment that RGNDATA needs; the byte size is rounded up
    // to whole words, plus one spare, so 48 bytes take 7 words.
    std::vector<std::uint64_t> buf((size + 7) / 8 + 1);
    auto* data = reinterpret_cast<RGNDATA*>(buf.data());
    if (size && GetRegionData(rgn, size, data) == size) {
      const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
      g->dcClip.assign(rects, rects + data->rdh.nCount);
    }
  }
  DeleteObject(rgn);
  *graphics = g;
  return Ok;
}

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
  if (!image || !graphics) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  if (AsBitmap(image)->locked) return WrongState;
  auto* g = new (std::nothrow) GpGraphics();
  if (!g) return OutOfMemory;
  // Borrowed, not owned: the bitmap has to outlive the graphics. The origin stays 0, 0 and there
  // is no DC clip.
  g->image = AsBitmap(image);
  *graphics = g;
  return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  // Frees the record alone, leaving the DC or bitmap to its owner. No drawing is pending, since
  // each DrawScope finishes its own.
  delete graphics;
  return Ok;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
  if (!graphics || mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8) return InvalidParameter;
  // Stored as given; AntiAlias() decides which modes smooth, so the default mode draws hard edges.
  graphics->smoothing = mode;
  return Ok;
}

GpStatus GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode) {
  if (!graphics || !mode) return InvalidParameter;
  *mode = graphics->smoothing;
  return Ok;
}

GpStatus GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode) {
  if (!graphics || mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
    return InvalidParameter;
  // The default and low quality both mean bilinear, high quality means high-quality bicubic.
  graphics->interpolation = mode == InterpolationModeDefault || mode == InterpolationModeLowQuality
                                ? InterpolationModeBilinear
                            : mode == InterpolationModeHighQuality ? InterpolationModeHighQualityBicubic
                                                                   : mode;
  return Ok;
}

// Returns the resolved mode, not the one passed in: after setting high quality this gives
// high-quality bicubic.
GpStatus GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode) {
  if (!graphics || !mode) return InvalidParameter;
  *mode = graphics->interpolation;
  return Ok;
}

GpStatus GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode) {
  if (!graphics || mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf) return InvalidParameter;
  // Beyond shapes and brushes this also moves the world clip by half a pixel, since VisibleBoxes
  // uses the same offsets.
  graphics->pixelOffset = mode;
  return Ok;
}

GpStatus GdipGetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode* mode) {
  if (!graphics || !mode) return InvalidParameter;
  *mode = graphics->pixelOffset;
  return Ok;
}

GpStatus GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode) {
  if (!graphics || mode < CompositingModeSourceOver || mode > CompositingModeSourceCopy)
    return InvalidParameter;
  graphics->compositing = mode;
  return Ok;
}

GpStatus GdipGetCompositingMode(GpGraphics* graphics, CompositingMode* mode) {
  if (!graphics || !mode) return InvalidParameter;
  *mode = graphics->compositing;
  return Ok;
}

GpStatus GdipSetCompositingQuality(GpGraphics* graphics, CompositingQuality quality) {
  if (!graphics || quality < CompositingQualityDefault || quality > CompositingQualityAssumeLinear)
    return InvalidParameter;
  graphics->compositingQuality = quality;
  return Ok;
}

GpStatus GdipGetCompositingQuality(GpGraphics* graphics, CompositingQuality* quality) {
  if (!graphics || !quality) return InvalidParameter;
  *quality = graphics->compositingQuality;
  return Ok;
}

// ---------------------------------------------------------------------------------------------------
// Clipping
namespace {
GpStatus CombineClip(GpGraphics* g, RegionPtr with, CombineMode mode) {
  if (!g || mode < CombineModeReplace || mode > CombineModeComplement) return InvalidParameter;
  // No clip counts as infinite, so that excluding a rectangle from it leaves everything but the
  // rectangle.
  RegionPtr current = g->clip ? g->clip : MakeRegion(RegionNode::Infinite);
  // The operand order matters for the one-sided modes: exclude keeps the current clip without the
  // new region, complement the new region without the current clip. Nodes are const, so a tree can
  // be shared with a GpRegion.
  g->clip = CombineRegions(current, std::move(with), mode);
  return Ok;
}
} // namespace

GpStatus GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, CombineMode mode) {
  return CombineClip(graphics, RegionRect({x, y, width, height}), mode);
}

GpStatus GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, CombineMode mode) {
  return GdipSetClipRect(graphics, REAL(x), REAL(y), REAL(width), REAL(height), mode);
}

GpStatus GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, CombineMode mode) {
  if (!region) return InvalidParameter;
  return CombineClip(graphics, region->node, mode);
}

GpStatus GdipSetClipPath(GpGraphics* graphics, GpPath* path, CombineMode mode) {
  if (!path) return InvalidParameter;
  return CombineClip(graphics, RegionPath(*path), mode);
}

GpStatus GdipResetClip(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  // Lifts our own clip; the DC's rectangles are held separately and go on limiting the drawing.
  graphics->clip = nullptr;
  return Ok;
}

GpStatus GdipGetClip(GpGraphics* graphics, GpRegion* region) {
  if (!graphics || !region) return InvalidParameter;
  // Reports our own clip without the DC's, and puts an infinite node in place of null so that the
  // region has a tree to work with.
  region->node = graphics->clip ? graphics->clip : MakeRegion(RegionNode::Infinite);
  return Ok;
}

GpStatus GdipIsVisibleRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, BOOL* result) {
  if (!graphics || !result) return InvalidParameter;
  int w = 0, h = 0;
  GpStatus st = TargetSize(graphics, w, h);
  if (st != Ok) return st;
  RECT box;
  bool infinite;
  // The rectangle becomes device pixels by the same offsets as drawing. One that covers no pixel
  // centre has an empty box and is not visible.
  RegionPixelBox(RegionRect({x, y, width, height}), graphics->OffsetX(), graphics->OffsetY(), box, infinite);
  *result = FALSE;
  if (box.right <= box.left || box.bottom <= box.top) return Ok;
  // Strict comparisons demand a shared pixel: a box from 10 to 20 against a clip from 0 to 10
  // compares 10 < 10 and does not count.
  for (const RECT& r : VisibleBoxes(graphics, w, h))
    if (std::max(r.left, box.left) < std::min(r.right, box.right) &&
        std::max(r.top, box.top) < std::min(r.bottom, box.bottom)) {
      *result = TRUE;
      break;
    }
  return Ok;
}

GpStatus GdipIsVisibleRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, BOOL* result) {
  return GdipIsVisibleRect(graphics, REAL(x), REAL(y), REAL(width), REAL(height), result);
}
