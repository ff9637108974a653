// Drawing: outlines with pens, fills with brushes, and images with a source rectangle and a colour matrix.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/gdiplus/GdiPlusInternal.h"

namespace kxgdip {
namespace {
using Builder = std::function<void(cairo_t*)>;

// Draws outlines, filled shapes and image parts on a graphics' target through Cairo. The flat
// functions check their points, path or image, wrap a shape in a Builder closure and hand it to
// Stroke or Fill; the image functions end in DrawImagePart, and GdipFillRegion paints from pixel
// boxes. These routines open a DrawScope, stop with its status when it has no context, choose a
// matrix with UseWorld, set the source and paint. The scope's destructor completes the operation
// on return. Integer variants convert to REAL and join the float path.
double PenPixels(const GpPen* p) {
  double dpi = KxScreenDpi();
  double w = p->width;
  // World and pixel units fall to the default and keep the width as it is; the physical units go
  // through the screen resolution. At 96 dpi a 3 point pen is 3 * 96 / 72 = 4 pixels wide.
  switch (p->unit) {
  case UnitPoint:
    w *= dpi / 72.0;
    break;
  case UnitInch:
    w *= dpi;
    break;
  case UnitDocument:
    w *= dpi / 300.0;
    break;
  case UnitMillimeter:
    w *= dpi / 25.4;
    break;
  default:
    break;
  }
  // A zero or negative width still gives a visible line, one pixel wide.
  return w > 0 ? w : 1.0;
}

// Takes a straight 0xAARRGGBB word: Cairo multiplies by alpha itself, so a premultiplied colour
// would come out too dark. 0x80FF0000 gives red 1.0 at alpha 128 / 255, about 0.5.
void SetColor(cairo_t* cr, ARGB c) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                        (c >> 24) / 255.0);
}

// The builder runs after matrix, pen and colour are set and adds its path in world coordinates. It
// is called before Stroke returns, so a closure may hold a pointer to the caller's path.
GpStatus Stroke(GpGraphics* g, GpPen* pen, const Builder& build) {
  if (!g || !pen) return InvalidParameter;
  DrawScope s(g);
  if (!s.cr) return s.status();
  // This matrix shifts and may turn the rows over but does not scale, so a width in pixels can be
  // given to Cairo unchanged.
  s.UseWorld(false);
  double w = PenPixels(pen);
  cairo_set_line_width(s.cr, w);
  cairo_set_line_cap(s.cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(s.cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(s.cr, 10);
  // Alternating drawn and skipped lengths in multiples of the pen width. The DashStyle value is
  // the row index, and kCounts tells how many entries of that row are in use.
  static const double kDashes[5][6] = {{0}, {3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
  static const int kCounts[5] = {0, 2, 2, 4, 6};
  // Styles outside this range are drawn solid, which also keeps the table index in bounds.
  if (pen->dash > DashStyleSolid && pen->dash <= DashStyleDashDotDot) {
    // Pens thinner than a pixel use one-pixel units, or their dashes would shrink with them. A
    // dash-dot pen of width 2 gets the lengths 6, 2, 2, 2.
    double unit = std::max(w, 1.0), d[6];
    for (int i = 0; i < kCounts[pen->dash]; ++i)
      d[i] = kDashes[pen->dash][i] * unit;
    cairo_set_dash(s.cr, d, kCounts[pen->dash], 0);
  }
  SetColor(s.cr, pen->color);
  build(s.cr);
  cairo_stroke(s.cr);
  return Ok;
}

GpStatus Fill(GpGraphics* g, GpBrush* brush, FillMode mode, const Builder& build) {
  if (!g || !brush) return InvalidParameter;
  DrawScope s(g);
  if (!s.cr) return s.status();
  s.UseWorld(false);
  // The offset repeats the shift that UseWorld(false) adds to world coordinates; the two have to
  // change together or brush and shape drift apart by half a pixel.
  cairo_pattern_t* p = BrushPattern(brush, g->HalfOffset() ? 0.0 : 0.5);
  if (!p) return InvalidParameter;
  // Cairo ties the pattern to the matrix in force at this call, so UseWorld has to come first. The
  // context takes its own reference, and ours can be dropped right after.
  cairo_set_source(s.cr, p);
  cairo_pattern_destroy(p);
  // The modes differ where a path crosses itself: for a five-pointed star drawn in one line,
  // even-odd leaves the centre empty and winding fills it.
  cairo_set_fill_rule(s.cr, mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  build(s.cr);
  cairo_fill(s.cr);
  return Ok;
}

Builder RectPath(REAL x, REAL y, REAL w, REAL h) {
  return [=](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); };
}

// Builds the arc only when the closure is run, as Beziers in a temporary path. Closed is passed by
// the ellipse functions, together with a full sweep of 360.
Builder ArcPath(REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep, bool closed) {
  return [=](cairo_t* cr) {
    // Without extent in one direction no path is added, so the call paints nothing and still
    // reports Ok.
    if (w <= 0 || h <= 0) return;
    GpPathData p;
    AppendArcBeziers(p, x, y, w, h, start, sweep);
    // The close flag belongs on the type of the last point; it joins the end to the start, so an
    // outline gets a join there instead of two butt ends.
    if (closed) p.types.back() |= PathPointTypeCloseSubpath;
    AppendPath(cr, p);
  };
}

// Copies integer or float points into the closure, which then no longer depends on the caller's
// array. The count must be at least 1, since the first point is read unconditionally; the callers
// demand 2 or 3.
template <class P> Builder PolyPath(const P* pts, INT count, bool closed) {
  std::vector<GpPointF> v;
  for (INT i = 0; i < count; ++i)
    v.push_back({REAL(pts[i].X), REAL(pts[i].Y)});
  return [v, closed](cairo_t* cr) {
    cairo_move_to(cr, v[0].X, v[0].Y);
    for (std::size_t i = 1; i < v.size(); ++i)
      cairo_line_to(cr, v[i].X, v[i].Y);
    if (closed) cairo_close_path(cr);
  };
}

// The source pixels with the colour matrix applied, premultiplied.
cairo_surface_t* MatrixSurface(const BitmapObj* b, int x, int y, int w, int h, const ColorMatrix& m) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // The failed surface is returned rather than null; DrawImagePart tests its status and destroys
  // it.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
  // Cairo requires a flush before its pixels are touched directly, and the mark_dirty below before
  // it reads them again.
  cairo_surface_flush(s);
  BYTE* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  int bpp = BytesPerPixel(b->format);
  std::vector<DWORD> row(static_cast<std::size_t>(w));
  for (int r = 0; r < h; ++r) {
    // The matrix works on straight colours, so the row is read as plain ARGB and premultiplied
    // only after the matrix is applied. The caller has already cut the part to the bitmap's
    // bounds.
    RowToArgb(b->format, b->Row(y + r) + static_cast<std::ptrdiff_t>(x) * bpp, row.data(), w);
    auto* out = reinterpret_cast<DWORD*>(data + static_cast<std::ptrdiff_t>(r) * stride);
    for (int i = 0; i < w; ++i) {
      DWORD p = row[i];
      auto unit = [p](int Shift) { return static_cast<float>((p >> Shift) & 0xFF) / 255.0f; };
      // Red, green, blue, alpha and a constant 1, as a row vector times the matrix. The constant
      // makes row 4 an added amount: with a unit diagonal and m[4][0] = 0.2, red 100 becomes 100 +
      // 51 = 151.
      float in[5] = {unit(16), unit(8), unit(0), unit(24), 1.0f};
      DWORD ch[4];
      for (int j = 0; j < 4; ++j) {
        float v = 0;
        for (int k = 0; k < 5; ++k)
          v += in[k] * m.m[k][j];
        // Rounds to the nearest value and clamps, because a matrix can leave the 0 to 255 range:
        // red 230 with 51 added is 281 and is held at 255 instead of spilling into alpha.
        ch[j] = static_cast<DWORD>(std::clamp(static_cast<int>(std::floor(v * 255.0f + 0.5f)), 0, 255));
      }
      out[i] = Premultiply((ch[3] << 24) | (ch[0] << 16) | (ch[1] << 8) | ch[2]);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

// Modes other than nearest and bilinear, the bicubic ones among them, share Cairo's good filter.
cairo_filter_t Filter(InterpolationMode m) {
  switch (m) {
  case InterpolationModeNearestNeighbor:
    return CAIRO_FILTER_NEAREST;
  case InterpolationModeBilinear:
    return CAIRO_FILTER_BILINEAR;
  default:
    return CAIRO_FILTER_GOOD;
  }
}

// Maps a source rectangle in image pixels onto a destination rectangle in world units. Either may
// have negative extents, which mirror the picture.
GpStatus DrawImagePart(GpGraphics* g, GpImage* image, double dx, double dy, double dw, double dh, double sx,
                       double sy, double sw, double sh, const GpImageAttributes* attrs) {
  if (!g || !image) return InvalidParameter;
  const BitmapObj* b = AsBitmap(image);
  if (b->locked) return WrongState;
  // An empty rectangle is a successful no-op, and leaving here also keeps dw and dh from being
  // zero divisors below.
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return Ok;
  // The pixels of the source rectangle that exist in the image.
  int x0 = std::max(0, static_cast<int>(std::floor(std::min(sx, sx + sw))));
  // Rounded outwards so that partly covered pixels are included, then cut to the image. In a 5
  // pixel high image, sy = -2.5 with sh = 10 gives rows 0 to 5, the end excluded.
  int y0 = std::max(0, static_cast<int>(std::floor(std::min(sy, sy + sh))));
  int x1 = std::min(b->width, static_cast<int>(std::ceil(std::max(sx, sx + sw))));
  int y1 = std::min(b->height, static_cast<int>(std::ceil(std::max(sy, sy + sh))));
  if (x1 <= x0 || y1 <= y0) return Ok;
  DrawScope s(g);
  if (!s.cr) return s.status();
  cairo_surface_t* src = attrs && attrs->hasMatrix ? MatrixSurface(b, x0, y0, x1 - x0, y1 - y0, attrs->matrix)
                                                   : PargbSurface(b, x0, y0, x1 - x0, y1 - y0);
  if (cairo_surface_status(src) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(src);
    return OutOfMemory;
  }
  // Images are placed by pixel edges: a destination at 10 starts at the left edge of pixel 10,
  // without the half-pixel shift that shapes get.
  s.UseWorld(true);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(src);
  cairo_surface_destroy(src);
  // Destination to source: scale the destination rectangle onto the source one, then into the part.
  cairo_matrix_t m;
  cairo_matrix_init_identity(&m);
  // Cairo applies the last added step first: subtract the destination origin, scale, then add the
  // source origin within the part. With dx = 10, dw = 20, sx = 4, sw = 10 and x0 = 4, x = 20
  // becomes 10, then 5, which is image column 9.
  cairo_matrix_translate(&m, sx - x0, sy - y0);
  cairo_matrix_scale(&m, sw / dw, sh / dh);
  cairo_matrix_translate(&m, -dx, -dy);
  cairo_pattern_set_matrix(p, &m);
  // Samples beyond the part take its nearest edge pixel; otherwise filtering would blend
  // transparent black into the borders.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  // An unscaled copy at whole coordinates needs no filtering, so its pixels are taken over exactly
  // whatever the interpolation mode. Comparing absolute sizes lets mirrored copies qualify too.
  bool oneToOne = std::fabs(sw) == std::fabs(dw) && std::fabs(sh) == std::fabs(dh) && dx == std::floor(dx) &&
                  dy == std::floor(dy) && sx == std::floor(sx) && sy == std::floor(sy);
  cairo_pattern_set_filter(p, oneToOne ? CAIRO_FILTER_NEAREST : Filter(g->interpolation));
  cairo_set_source(s.cr, p);
  cairo_pattern_destroy(p);
  // Overrides the smoothing mode set by the scope, so a fractional destination edge does not
  // become a half-transparent border.
  cairo_set_antialias(s.cr, CAIRO_ANTIALIAS_NONE);
  cairo_rectangle(s.cr, dx, dy, dw, dh);
  cairo_fill(s.cr);
  return Ok;
}
} // namespace
} // namespace kxgdip

using namespace kxgdip;

GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  return Stroke(graphics, pen, [=](cairo_t* cr) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
  });
}

GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2) {
  return GdipDrawLine(graphics, pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

GpStatus GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  return Stroke(graphics, pen, PolyPath(points, count, false));
}

GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  return Stroke(graphics, pen, PolyPath(points, count, false));
}

GpStatus GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height) {
  return Stroke(graphics, pen, RectPath(x, y, width, height));
}

GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
  return GdipDrawRectangle(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height) {
  return Stroke(graphics, pen, ArcPath(x, y, width, height, 0, 360, true));
}

GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
  return GdipDrawEllipse(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                     REAL startAngle, REAL sweepAngle) {
  return Stroke(graphics, pen, ArcPath(x, y, width, height, startAngle, sweepAngle, false));
}

GpStatus GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                      REAL sweepAngle) {
  return GdipDrawArc(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

// Two points are accepted here, unlike in the fill: the outline runs to the second point and back.
GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  return Stroke(graphics, pen, PolyPath(points, count, true));
}

GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count) {
  if (!points || count < 2) return InvalidParameter;
  return Stroke(graphics, pen, PolyPath(points, count, true));
}

GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
  if (!path) return InvalidParameter;
  // The pointer is enough because Stroke runs the closure before it returns.
  return Stroke(graphics, pen, [path](cairo_t* cr) { AppendPath(cr, *path); });
}

GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height) {
  return Fill(graphics, brush, FillModeAlternate, RectPath(x, y, width, height));
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
  return GdipFillRectangle(graphics, brush, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height) {
  return Fill(graphics, brush, FillModeAlternate, ArcPath(x, y, width, height, 0, 360, true));
}

GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
  return GdipFillEllipse(graphics, brush, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count,
                         FillMode mode) {
  // Fewer than three points enclose no area and are refused rather than ignored.
  if (!points || count < 3) return InvalidParameter;
  return Fill(graphics, brush, mode, PolyPath(points, count, true));
}

GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count,
                          FillMode mode) {
  if (!points || count < 3) return InvalidParameter;
  return Fill(graphics, brush, mode, PolyPath(points, count, true));
}

GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path) {
  if (!path) return InvalidParameter;
  // The fill mode comes from the path itself, whereas polygons receive it as an argument.
  return Fill(graphics, brush, path->fillMode, [path](cairo_t* cr) { AppendPath(cr, *path); });
}

GpStatus GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region) {
  // Checked here because this function does not go through Fill and TargetSize reads the graphics
  // at once.
  if (!graphics || !brush || !region) return InvalidParameter;
  int w = 0, h = 0;
  GpStatus st = TargetSize(graphics, w, h);
  if (st != Ok) return st;
  // The region is resolved to whole pixels by the same offsets that drawing uses, so the smoothing
  // mode has no influence on its edges.
  std::vector<RECT> boxes = RegionBoxes(region->node, graphics->OffsetX(), graphics->OffsetY(), w, h);
  DrawScope s(graphics);
  if (!s.cr) return s.status();
  cairo_pattern_t* p = BrushPattern(brush, graphics->HalfOffset() ? 0.0 : 0.5);
  if (!p) return InvalidParameter;
  s.UseWorld(false);
  cairo_set_source(s.cr, p);
  cairo_pattern_destroy(p);
  // The boxes are device pixels: back to world units through the half-pixel shift and the origin.
  double ox = graphics->OffsetX(), oy = graphics->OffsetY();
  // With origin 100 and the half-pixel shift, ox is 100.5: a box starting at 103 is added at 2.5,
  // and UseWorld(false) brings it back to 103. Working in world units keeps the brush anchored as
  // in Fill.
  for (const RECT& r : boxes)
    cairo_rectangle(s.cr, r.left - ox, r.top - oy, r.right - r.left, r.bottom - r.top);
  cairo_set_antialias(s.cr, CAIRO_ANTIALIAS_NONE);
  cairo_fill(s.cr);
  return Ok;
}

GpStatus GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y) {
  // Needed before DrawImagePart makes the same check, because the size is read from the bitmap
  // first.
  if (!image) return InvalidParameter;
  const BitmapObj* b = AsBitmap(image);
  // One image pixel becomes one world unit; the resolution of the image plays no part.
  return DrawImagePart(graphics, image, x, y, b->width, b->height, 0, 0, b->width, b->height, nullptr);
}

GpStatus GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y) {
  return GdipDrawImage(graphics, image, REAL(x), REAL(y));
}

GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height) {
  if (!image) return InvalidParameter;
  const BitmapObj* b = AsBitmap(image);
  return DrawImagePart(graphics, image, x, y, width, height, 0, 0, b->width, b->height, nullptr);
}

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
  return GdipDrawImageRect(graphics, image, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty, REAL dstwidth,
                               REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                               GpUnit srcUnit, const GpImageAttributes* imageAttributes, DrawImageAbort,
                               void*) {
  // Source rectangles are understood in pixels alone. The abort callback and its data are accepted
  // but not called, so a drawing runs to its end.
  if (srcUnit != UnitPixel) return NotImplemented;
  return DrawImagePart(graphics, image, dstx, dsty, dstwidth, dstheight, srcx, srcy, srcwidth, srcheight,
                       imageAttributes);
}

GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty, INT dstwidth,
                                INT dstheight, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                                GpUnit srcUnit, const GpImageAttributes* imageAttributes,
                                DrawImageAbort callback, void* callbackData) {
  return GdipDrawImageRectRect(graphics, image, REAL(dstx), REAL(dsty), REAL(dstwidth), REAL(dstheight),
                               REAL(srcx), REAL(srcy), REAL(srcwidth), REAL(srcheight), srcUnit,
                               imageAttributes, callback, callbackData);
}
