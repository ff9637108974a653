// Lines, shapes, pixels, region painting and paths. Shapes become exact pixel regions (pixel centres
// inside the outline for ellipses and rounded corners, whole-number points with the top-left rule for
// polygons); one-pixel pens are rasterised as the platform does (the last pixel of a line is
// not drawn), wide and geometric pens are stroked by Cairo without anti-aliasing.
#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gdi/GdiInternal.h"

namespace kxgdi {

// Pixels of a one-pixel line from a to b without b; each pixel is passed to put with its index.
template <class F> static void LinePixels(POINT a, POINT b, F put) {
  int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int x = a.x, y = a.y;
  // Steps along the longer axis, one pixel each, so b is left out and two equal points give no
  // pixel at all.
  int n = std::max(dx, dy);
  if (dx >= dy) {
    // Doubled error term, so the half-pixel test stays in whole numbers. From (0,0) to (4,2) it
    // starts at 0 and yields (0,0), (1,1), (2,1), (3,2).
    int err = 2 * dy - dx;
    for (int i = 0; i < n; ++i) {
      put(x, y, i);
      // A tie steps when x runs to the right and waits when it runs to the left. Drawn back from
      // (4,2) to (0,0), the line yields (4,2), (3,2), (2,1), (1,1), so both directions share the
      // same inner pixels.
      if (err > 0 || (err == 0 && sx > 0)) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
      x += sx;
    }
  } else {
    int err = 2 * dx - dy;
    for (int i = 0; i < n; ++i) {
      put(x, y, i);
      // The same tie rule for steep lines, now decided by the direction of y because y is the
      // longer axis.
      if (err > 0 || (err == 0 && sy > 0)) {
        x += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
      y += sy;
    }
  }
}

// Collects pixels into a region (rows sorted at the end).
struct PixelSet {
  // The row comes first so that the plain pair order sorts by row and then from left to right, as
  // ToRegion needs.
  std::vector<std::pair<int, int>> px; // (y, x)
  void Add(int x, int y) { px.push_back({y, x}); }
  Region ToRegion() {
    std::sort(px.begin(), px.end());
    // Duplicates have to go before the merge below: a second x = 3 after the span {3, 4} would not
    // match its end and would add an overlapping span.
    px.erase(std::unique(px.begin(), px.end()), px.end());
    Region r;
    size_t i = 0;
    while (i < px.size()) {
      int y = px[i].first;
      std::vector<Span> row;
      while (i < px.size() && px[i].first == y) {
        int x = px[i].second;
        // Adjoining pixels grow the last span, whose end is exclusive: x = 4, 5, 6, 9 gives {4, 7}
        // and {9, 10}.
        if (!row.empty() && row.back().x1 == x)
          row.back().x1 = x + 1;
        else
          row.push_back({x, x + 1});
        ++i;
      }
      // A row that does not touch the band above starts a band of its own; the first row and rows
      // directly below a band go through AppendRow.
      if (!r.bands.empty() && r.bands.back().y1 != y) {
        r.bands.push_back({y, y + 1, std::move(row)});
      } else {
        r.AppendRow(y, std::move(row));
      }
    }
    r.Normalize();
    return r;
  }
};

// Tells whether the pixel with running index i belongs to a dash (true) or to a gap. Patterns
// alternate run lengths in pixels, dash first, so even entries are on and odd ones off.
static bool DashOn(int style, const std::vector<DWORD>& user, int i) {
  static const int dash[] = {18, 6}, dot[] = {3, 3}, dashdot[] = {9, 6, 3, 6},
                   dashdotdot[] = {9, 3, 3, 3, 3, 3};
  const int* pat = nullptr;
  int n = 0;
  switch (style) {
  case PS_DASH:
    pat = dash, n = 2;
    break;
  case PS_DOT:
    pat = dot, n = 2;
    break;
  case PS_DASHDOT:
    pat = dashdot, n = 4;
    break;
  case PS_DASHDOTDOT:
    pat = dashdotdot, n = 6;
    break;
  case PS_ALTERNATE:
    // Even indexes are on, which gives every other pixel whatever the length of the line.
    return (i & 1) == 0;
  case PS_USERSTYLE: {
    int total = 0;
    for (DWORD u : user)
      total += static_cast<int>(u);
    // An empty or all-zero user style counts as solid, which also keeps the modulo below from
    // dividing by zero.
    if (total <= 0) return true;
    // With user lengths {4, 2} and i = 11, k is 11 % 6 = 5; taking off the first 4 leaves 1, which
    // lies in entry 1, so the pixel is in a gap.
    int k = i % total;
    for (size_t j = 0; j < user.size(); ++j) {
      if (k < static_cast<int>(user[j])) return (j & 1) == 0;
      k -= static_cast<int>(user[j]);
    }
    return true;
  }
  // Styles without a pattern, such as solid and inside-frame, have every pixel on.
  default:
    return true;
  }
  int total = 0;
  for (int j = 0; j < n; ++j)
    total += pat[j];
  // Same walk as for user styles: for PS_DASH and i = 20 the cycle is 24, k = 20 passes the 18
  // dash pixels, and the remaining 2 fall in the gap of 6.
  int k = i % total;
  for (int j = 0; j < n; ++j) {
    if (k < pat[j]) return (j & 1) == 0;
    k -= pat[j];
  }
  return true;
}

static Pen* CurrentPen(Dc& dc) {
  Pen* p = AsPen(dc.st.pen);
  return p;
}

// A pen that can't be found counts as the null pen, so callers test this once before they read any
// of its fields.
static bool PenIsNull(const Pen* p) {
  return !p || p->style == PS_NULL;
}

// Chooses between Cairo and the pixel rasteriser. A geometric pen of width 1 goes to Cairo when it
// has a dash style; a solid or inside-frame one of width 1 stays with LinePixels.
static bool WidePen(const Pen* p) {
  return p->width > 1 ||
         (p->geometric && p->width >= 1 && p->style != PS_SOLID && p->style != PS_INSIDEFRAME);
}

static Paint PenPaint(Dc& dc, const Pen* p) {
  // The stock DC_PEN is recognised by its address because its colour is kept in the DC, not in the
  // shared pen object.
  if (p == static_cast<const Pen*>(Lookup(GetStockObject(DC_PEN)))) return ColorPaint(dc, dc.st.dcPen);
  return ColorPaint(dc, p->color);
}

// The first pixel at or after x (of n) of an 8-bit mask row that is covered (non-zero) or, with
// `covered` false, uncovered; n when there is none. Eight pixels are tested at a time (little-endian).
static_assert(std::endian::native == std::endian::little);
static int NextCovered(const unsigned char* row, int x, int n, bool covered) {
  constexpr uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  // A word is read only while eight whole bytes remain, so the load stays within the n bytes of
  // the row.
  for (; x + 8 <= n; x += 8) {
    uint64_t w;
    std::memcpy(&w, row + x, 8);
    // covered: the non-zero bytes; else the zero bytes (exact up to the lowest one, which is all we need)
    uint64_t hit = covered ? w : (w - kLow) & ~w & kHigh;
    // The lowest byte of the word is the leftmost pixel, so the trailing zero bits divided by 8
    // give its offset. With bytes FF FF 00 and covered false, the lowest hit is bit 23, and 23 / 8
    // = 2.
    if (hit) return x + std::countr_zero(hit) / 8;
  }
  // Handles the last pixels, fewer than eight, and ends at n when nothing is found.
  while (x < n && (row[x] != 0) != covered)
    ++x;
  return x;
}

// Strokes figures (device coordinates) with a wide or geometric pen into a region, through a Cairo
// A8 mask rendered without anti-aliasing. The mask covers the figures' box and the pad around it, but
// no more of it than `limit` (the box the drawing may touch) with a margin: whole-pixel offsets leave
// every pixel's coverage as it is, and Cairo's stroker, which leaves out segments beyond its surface
// and with them joins that may reach inside, only does so farther out than a miter (five widths) can
// reach. So the pixels within `limit` are those of the whole mask, and far-away points cost nothing.
static Region StrokeRegion(const std::vector<PathFigure>& figs, const Pen& pen, const RECT& limit) {
  int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  for (const PathFigure& f : figs)
    for (const POINT& p : f.pts) {
      minX = std::min<int>(minX, p.x), minY = std::min<int>(minY, p.y);
      maxX = std::max<int>(maxX, p.x), maxY = std::max<int>(maxY, p.y);
    }
  // Without a single point the bounds still hold their start values, so minimum above maximum
  // means there is nothing to stroke.
  if (minX > maxX) return {};
  int w = std::max(pen.width, 1);
  int pad = w * 2 + 2; // miter joins may reach further out than half the width
  // Computed in 64 bits along with the bounds below, so points near the ends of the integer range
  // don't overflow. A pen 4 wide gets a pad of 10 and a margin of 26.
  int64_t margin = w * 6 + 2;
  int64_t left = std::max<int64_t>(int64_t{minX} - pad, limit.left - margin);
  int64_t top = std::max<int64_t>(int64_t{minY} - pad, limit.top - margin);
  int64_t right = std::min<int64_t>(int64_t{maxX} + pad + 1, limit.right + margin);
  int64_t bottom = std::min<int64_t>(int64_t{maxY} + pad + 1, limit.bottom + margin);
  // The figures and the drawable box don't meet, so no surface is needed.
  if (left >= right || top >= bottom) return {};
  // Device position of the mask's top left pixel: subtracted from points on their way into Cairo
  // and added back to the spans read out.
  int ox = static_cast<int>(left), oy = static_cast<int>(top);
  int sw = static_cast<int>(right - left), sh = static_cast<int>(bottom - top);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, sw, sh);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) { // larger than Cairo draws on
    cairo_surface_destroy(s);
    return {};
  }
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, w);
  // Cap and join are read from the pen only when it is geometric; a wide cosmetic pen gets round
  // ones.
  int cap = pen.geometric ? pen.endCap : PS_ENDCAP_ROUND;
  int join = pen.geometric ? pen.join : PS_JOIN_ROUND;
  cairo_set_line_cap(cr, cap == PS_ENDCAP_FLAT     ? CAIRO_LINE_CAP_BUTT
                         : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                   : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, join == PS_JOIN_MITER   ? CAIRO_LINE_JOIN_MITER
                          : join == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                  : CAIRO_LINE_JOIN_ROUND);
  // The range test relies on the four dash styles having consecutive values.
  if (pen.style >= PS_DASH && pen.style <= PS_DASHDOTDOT) {
    static const double d1[] = {3, 1}, d2[] = {1, 1}, d3[] = {3, 1, 1, 1}, d4[] = {3, 1, 1, 1, 1, 1};
    const double* d = pen.style == PS_DASH      ? d1
                      : pen.style == PS_DOT     ? d2
                      : pen.style == PS_DASHDOT ? d3
                                                : d4;
    int n = pen.style == PS_DASH || pen.style == PS_DOT ? 2 : pen.style == PS_DASHDOT ? 4 : 6;
    // The built-in patterns are in units of the pen width, so a PS_DASH pen 3 wide draws 9 pixels
    // on and 3 off.
    double scaled[6];
    for (int i = 0; i < n; ++i)
      scaled[i] = d[i] * w;
    cairo_set_dash(cr, scaled, n, 0);
  } else if (pen.style == PS_USERSTYLE && !pen.userStyle.empty()) {
    // User lengths are passed on as they are, without scaling by the pen width.
    std::vector<double> d(pen.userStyle.begin(), pen.userStyle.end());
    cairo_set_dash(cr, d.data(), static_cast<int>(d.size()), 0);
  }
  for (const PathFigure& f : figs) {
    if (f.pts.empty()) continue;
    // Whole numbers are pixel corners to Cairo, so half a pixel is added to run the stroke through
    // the pixel centres.
    cairo_move_to(cr, f.pts[0].x - ox + 0.5, f.pts[0].y - oy + 0.5);
    for (size_t i = 1; i < f.pts.size(); ++i)
      cairo_line_to(cr, f.pts[i].x - ox + 0.5, f.pts[i].y - oy + 0.5);
    // Closing the path gives the first point a join like the other corners, where an open figure
    // would show two caps.
    if (f.closed) cairo_close_path(cr);
  }
  cairo_stroke(cr);
  // Cairo may still hold pending drawing, so it has to be flushed before the pixel memory is read
  // directly.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  Region r;
  std::vector<Span> row;
  for (int y = 0; y < sh; ++y) {
    // Rows are a stride apart, which can be more than sw bytes because Cairo pads them.
    const unsigned char* line = data + static_cast<std::ptrdiff_t>(y) * stride;
    row.clear();
    for (int x = NextCovered(line, 0, sw, true); x < sw; x = NextCovered(line, x, sw, true)) {
      // e is the first uncovered pixel after the run, which suits the exclusive end of a span, and
      // the next search starts from there.
      int e = NextCovered(line, x, sw, false);
      row.push_back({x + ox, e + ox});
      x = e;
    }
    if (!row.empty()) r.AppendRow(y + oy, row);
  }
  // The mask data belongs to the surface, so it is released after the last row has been read.
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return r;
}

// Draws figures (device coordinates) with the current pen.
static void StrokeFigures(Dc& dc, const std::vector<PathFigure>& figs) {
  Pen* pen = CurrentPen(dc);
  if (PenIsNull(pen)) return;
  if (WidePen(pen)) {
    // The visible box limits the size of the mask, so a long line that is mostly out of view needs
    // no huge surface.
    FillRegionDevice(dc, StrokeRegion(figs, *pen, dc.Visible().Box()), PenPaint(dc, pen));
    return;
  }
  PixelSet on, off;
  // The dash index runs on across segments and figures, so the pattern continues round corners and
  // doesn't restart at each point.
  int idx = 0;
  bool styled = pen->style != PS_SOLID && pen->style != PS_INSIDEFRAME;
  for (const PathFigure& f : figs) {
    // Works on a copy, so that the closing point can be added without changing the caller's
    // figure, which may be the DC's path.
    std::vector<POINT> pts = f.pts;
    // Returning to the first point draws the closing edge. Each segment leaves out its last pixel
    // and the next one starts with it, so corners are neither missed nor counted twice in the dash
    // index.
    if (f.closed && pts.size() > 1) pts.push_back(pts.front());
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      LinePixels(pts[i], pts[i + 1], [&](int x, int y, int) {
        if (!styled || DashOn(pen->style, pen->userStyle, idx))
          on.Add(x, y);
        else
          off.Add(x, y);
        ++idx;
      });
  }
  // In opaque mode the gaps get the background colour. They are painted before the dashes, so
  // where figures cross, the dashes go on top.
  if (styled && dc.st.bkMode == OPAQUE && pen->style != PS_ALTERNATE)
    FillRegionDevice(dc, off.ToRegion(), ColorPaint(dc, dc.st.bkColor));
  FillRegionDevice(dc, on.ToRegion(), PenPaint(dc, pen));
}

// How far the outline reaches beyond the box on each side: 2 for a width of 5, and 1 for a width
// of 4. An inside-frame pen stays within the box, so it gets 0.
static int PenInflate(const Pen* p) {
  if (PenIsNull(p) || p->style == PS_INSIDEFRAME || p->width <= 1) return 0;
  return (p->width - 1) / 2;
}

// Fill and outline of a closed shape given as a region function of its box.
template <class Shape> static void DrawBoxShape(Dc& dc, RECT box, Shape shape) {
  Pen* pen = CurrentPen(dc);
  Paint fill = BrushPaint(dc, AsBrush(dc.st.brush));
  // Corners may come in any order; the shape functions and the one-pixel shrink below expect
  // left/top first.
  if (box.left > box.right) std::swap(box.left, box.right);
  if (box.top > box.bottom) std::swap(box.top, box.bottom);
  if (PenIsNull(pen)) { // without a pen the platform fills one pixel less on the right and bottom
    FillRegionDevice(dc, shape(box.left, box.top, box.right - 1, box.bottom - 1), fill);
    return;
  }
  int inf = PenInflate(pen);
  int w = std::max(pen->width, 1);
  // The shape is built at the outer edge of the outline, and the frame is then cut from it
  // inwards. For a box from 10 to 20 and a pen 3 wide, outer spans 9 to 21 and the frame takes 3
  // pixels at each side, leaving 12 to 18 for the brush.
  Region outer = shape(box.left - inf, box.top - inf, box.right + inf, box.bottom + inf);
  Region frame;
  // Dashes are applied to outlines one pixel wide; a wider styled pen gets a solid frame here.
  bool styled = pen->style != PS_SOLID && pen->style != PS_INSIDEFRAME && w == 1;
  frame = FrameOf(outer, w, w);
  // The frame is taken out of the fill so that no pixel is painted by both brush and pen, which
  // would show with a mixing raster operation such as XOR.
  FillRegionDevice(dc, Combine(outer, frame, RGN_DIFF), fill);
  if (!styled) {
    FillRegionDevice(dc, frame, PenPaint(dc, pen));
    return;
  }
  // Styled one-pixel outline: dash along the frame pixels in row order (close to the platform's
  // walk along the outline for rectangles).
  PixelSet on, off;
  int idx = 0;
  for (const Band& b : frame.bands)
    for (int y = b.y0; y < b.y1; ++y)
      for (const Span& s : b.xs)
        for (int x = s.x0; x < s.x1; ++x)
          (DashOn(pen->style, pen->userStyle, idx++) ? on : off).Add(x, y);
  if (dc.st.bkMode == OPAQUE) FillRegionDevice(dc, off.ToRegion(), ColorPaint(dc, dc.st.bkColor));
  FillRegionDevice(dc, on.ToRegion(), PenPaint(dc, pen));
}

// Converts two opposite corners and keeps their order, so left may exceed right. Callers either
// swap the sides or treat such a box as empty.
static RECT DeviceBox(Dc& dc, int l, int t, int r, int b) {
  POINT a = dc.ToDevice(l, t), c = dc.ToDevice(r, b);
  return {a.x, a.y, c.x, c.y};
}

static void AddFigure(Dc& dc, std::vector<POINT> pts, bool closed) {
  dc.path.push_back({std::move(pts), closed});
}

// Points of an ellipse outline (device coordinates), for paths and arcs.
static std::vector<POINT> EllipsePoints(RECT b, double a0, double sweep, int n) {
  std::vector<POINT> pts;
  double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
  double rx = (b.right - b.left) / 2.0, ry = (b.bottom - b.top) / 2.0;
  for (int i = 0; i <= n; ++i) {
    double a = a0 + sweep * i / n;
    // Device y grows downwards, so the sine is subtracted and growing angles run counter-clockwise
    // on screen. In a box from (0,0) to (10,10), a quarter turn gives (5,0), the top.
    pts.push_back({static_cast<LONG>(std::lround(cx + rx * std::cos(a))),
                   static_cast<LONG>(std::lround(cy - ry * std::sin(a)))});
  }
  return pts;
}

} // namespace kxgdi

using namespace kxgdi;

// Expects a parameter named hdc and leaves dc in the caller's scope. The lock is held until the
// calling function returns, and being recursive it lets an entry point call another one while
// holding it.
#define DC_OR(ret)                                                                                           \
  std::lock_guard<std::recursive_mutex> guard_(Lock());                                                      \
  Dc* dc = AsDc(hdc);                                                                                        \
  if (!dc) {                                                                                                 \
    SetLastError(ERROR_INVALID_HANDLE);                                                                      \
    return ret;                                                                                              \
  }

// An entry point that reads or draws the DC's pixels.
#define PIXELS_DC_OR(ret)                                                                                    \
  NeedPixels(hdc);                                                                                           \
  DC_OR(ret)

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DC_OR(FALSE);
  // The old position is handed out before it is overwritten, in logical coordinates as it was set.
  if (old) *old = dc->st.curPos;
  dc->st.curPos = {x, y};
  // Inside a path a move begins a new figure of one point, to which LineTo then adds. PathRegion
  // skips it if no line follows.
  if (dc->inPath) AddFigure(*dc, {dc->ToDevice(x, y)}, false);
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT p) {
  DC_OR(FALSE);
  if (!p) return FALSE;
  *p = dc->st.curPos;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  PIXELS_DC_OR(FALSE);
  // The start point must be read before the current position is replaced on the next line.
  POINT a = dc->ToDevice(dc->st.curPos.x, dc->st.curPos.y), b = dc->ToDevice(x, y);
  dc->st.curPos = {x, y};
  if (dc->inPath) {
    // With no figure open, either at the start of the path or after CloseFigure, the line begins a
    // new one at the old current position.
    if (dc->path.empty() || dc->path.back().closed) AddFigure(*dc, {a}, false);
    dc->path.back().pts.push_back(b);
    return TRUE;
  }
  // The pixel at b is left to the next line, so chained calls don't paint a joint twice with a
  // one-pixel pen. Each call starts the dash pattern afresh.
  StrokeFigures(*dc, {{{a, b}, false}});
  return TRUE;
}

// Shared by the polyline and polygon calls. apt must hold as many points as all the counts
// together. The points are gathered twice: by figure for the outline and the path, and as one flat
// list with sizes for PolygonRegion.
static BOOL PolyFigures(HDC hdc, const POINT* apt, const DWORD* counts, DWORD n, bool closed, bool fill) {
  PIXELS_DC_OR(FALSE);
  if (!apt || !counts) return FALSE;
  std::vector<PathFigure> figs;
  std::vector<POINT> all;
  std::vector<int> sizes;
  const POINT* p = apt;
  for (DWORD k = 0; k < n; ++k) {
    PathFigure f;
    for (DWORD i = 0; i < counts[k]; ++i) {
      f.pts.push_back(dc->ToDevice(p[i].x, p[i].y));
      all.push_back(f.pts.back());
    }
    sizes.push_back(static_cast<int>(counts[k]));
    p += counts[k];
    f.closed = closed;
    figs.push_back(std::move(f));
  }
  // While a path is recorded the figures are just added to it in device coordinates; nothing is
  // filled or stroked.
  if (dc->inPath) {
    dc->path.insert(dc->path.end(), figs.begin(), figs.end());
    return TRUE;
  }
  if (fill) {
    // All polygons of a call form one region, so the fill mode also decides what happens where
    // they overlap. The fill goes first and the outline on top of it.
    Region inside = PolygonRegion(all.data(), sizes.data(), static_cast<int>(sizes.size()), dc->st.polyFill);
    FillRegionDevice(*dc, inside, BrushPaint(*dc, AsBrush(dc->st.brush)));
  }
  StrokeFigures(*dc, figs);
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* apt, int cpt) {
  // Also turns away negative counts, which would become huge once cast to DWORD.
  if (cpt < 2) return FALSE;
  DWORD n = static_cast<DWORD>(cpt);
  return PolyFigures(hdc, apt, &n, 1, false, false);
}

BOOL PolylineTo(HDC hdc, const POINT* apt, DWORD cpt) {
  POINT cur;
  if (!GetCurrentPositionEx(hdc, &cur) || !apt) return FALSE;
  // The current position becomes the first point of the line. With cpt = 0 it stays alone and no
  // segment is drawn.
  std::vector<POINT> pts{cur};
  pts.insert(pts.end(), apt, apt + cpt);
  DWORD n = static_cast<DWORD>(pts.size());
  BOOL ok = PolyFigures(hdc, pts.data(), &n, 1, false, false);
  // The position moves to the last point only after success, and the test on cpt keeps the index
  // from going below zero.
  if (ok && cpt > 0) MoveToEx(hdc, apt[cpt - 1].x, apt[cpt - 1].y, nullptr);
  return ok;
}

BOOL PolyPolyline(HDC hdc, const POINT* apt, const DWORD* asz, DWORD csz) {
  return PolyFigures(hdc, apt, asz, csz, false, false);
}

BOOL Polygon(HDC hdc, const POINT* apt, int cpt) {
  if (cpt < 2) return FALSE;
  DWORD n = static_cast<DWORD>(cpt);
  return PolyFigures(hdc, apt, &n, 1, true, true);
}

BOOL PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz) {
  if (!asz || csz < 1) return FALSE;
  // Copied because PolyFigures takes unsigned counts while this call receives signed ones.
  std::vector<DWORD> counts(asz, asz + csz);
  return PolyFigures(hdc, apt, counts.data(), static_cast<DWORD>(csz), true, true);
}

BOOL Rectangle(HDC hdc, int l, int t, int r, int b) {
  PIXELS_DC_OR(FALSE);
  RECT d = DeviceBox(*dc, l, t, r, b);
  if (dc->inPath) {
    AddFigure(*dc, {{d.left, d.top}, {d.right, d.top}, {d.right, d.bottom}, {d.left, d.bottom}}, true);
    return TRUE;
  }
  DrawBoxShape(*dc, d, [](int x0, int y0, int x1, int y1) { return Region::FromRect(x0, y0, x1, y1); });
  return TRUE;
}

BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h) {
  PIXELS_DC_OR(FALSE);
  RECT d = DeviceBox(*dc, l, t, r, b);
  if (dc->inPath) {
    AddFigure(*dc, {{d.left, d.top}, {d.right, d.top}, {d.right, d.bottom}, {d.left, d.bottom}}, true);
    return TRUE;
  }
  DrawBoxShape(*dc, d,
               [w, h](int x0, int y0, int x1, int y1) { return RoundRectRegion(x0, y0, x1, y1, w, h); });
  return TRUE;
}

BOOL Ellipse(HDC hdc, int l, int t, int r, int b) {
  PIXELS_DC_OR(FALSE);
  RECT d = DeviceBox(*dc, l, t, r, b);
  if (dc->inPath) {
    // 64 steps give 65 points, with the last one back on the first.
    AddFigure(*dc, EllipsePoints(d, 0, 2 * M_PI, 64), true);
    return TRUE;
  }
  DrawBoxShape(*dc, d, [](int x0, int y0, int x1, int y1) { return EllipseRegion(x0, y0, x1, y1); });
  return TRUE;
}

// Arc, chord and pie: counter-clockwise from the start radial to the end radial.
static BOOL ArcShape(HDC hdc, int l, int t, int r, int b, int x3, int y3, int x4, int y4, int kind) {
  PIXELS_DC_OR(FALSE);
  RECT d = DeviceBox(*dc, l, t, r, b);
  if (d.left > d.right) std::swap(d.left, d.right);
  if (d.top > d.bottom) std::swap(d.top, d.bottom);
  // The right and bottom edges are exclusive, so the curve runs through the last pixel inside: a
  // box from 0 to 10 gives centre 4.5 and radius 4.5.
  RECT box{d.left, d.top, d.right - 1, d.bottom - 1};
  POINT s = dc->ToDevice(x3, y3), e = dc->ToDevice(x4, y4);
  double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  // The smallest radius is half a pixel, which avoids a division by zero for a flat box.
  double rx = std::max((box.right - box.left) / 2.0, 0.5), ry = std::max((box.bottom - box.top) / 2.0, 0.5);
  // Dividing by the radii maps the ellipse to a unit circle, so the result is the angle
  // EllipsePoints works with. The y term is negated because device y points down.
  double a0 = std::atan2(-(s.y - cy) / ry, (s.x - cx) / rx);
  double a1 = std::atan2(-(e.y - cy) / ry, (e.x - cx) / rx);
  double sweep = a1 - a0;
  // Keeps the sweep counter-clockwise and above zero: from a quarter turn to 0 it becomes three
  // quarters. Equal radials give the full ellipse.
  if (sweep <= 0) sweep += 2 * M_PI;
  // Mean radius times sweep is roughly the arc length, so there is about one step per pixel: radii
  // of 50 and half a turn give 157 steps.
  int n = std::max(8, static_cast<int>((rx + ry) * sweep / 2));
  std::vector<POINT> pts = EllipsePoints(box, a0, sweep, n);
  if (kind == 2) pts.push_back({static_cast<LONG>(std::lround(cx)), static_cast<LONG>(std::lround(cy))});
  if (dc->inPath) {
    AddFigure(*dc, pts, kind != 0);
    return TRUE;
  }
  if (kind != 0) {
    int cnt = static_cast<int>(pts.size());
    FillRegionDevice(*dc, PolygonRegion(pts.data(), &cnt, 1, ALTERNATE),
                     BrushPaint(*dc, AsBrush(dc->st.brush)));
  }
  PathFigure f{pts, kind != 0};
  if (kind == 0) f.pts.push_back(pts.back()); // the arc's end pixel is drawn
  StrokeFigures(*dc, {f});
  return TRUE;
}

BOOL Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ArcShape(hdc, x1, y1, x2, y2, x3, y3, x4, y4, 0);
}
BOOL Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ArcShape(hdc, x1, y1, x2, y2, x3, y3, x4, y4, 1);
}
BOOL Pie(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return ArcShape(hdc, x1, y1, x2, y2, x3, y3, x4, y4, 2);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  PIXELS_DC_OR(CLR_INVALID);
  POINT p = dc->ToDevice(x, y);
  // The visibility test also guards the direct row access below against positions outside the
  // surface.
  if (!dc->Visible().Contains(p.x, p.y)) return CLR_INVALID;
  Surface s = dc->Target();
  DWORD v = ColorToPixel(ResolveColor(color));
  if (s.mono) v = MonoMap(v);
  s.Row(p.y)[p.x] = v;
  // Returns the colour as stored, which can differ from the one asked for, above all on a
  // monochrome surface.
  return PixelToColor(v);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
  return SetPixel(hdc, x, y, color) != CLR_INVALID;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  PIXELS_DC_OR(CLR_INVALID);
  POINT p = dc->ToDevice(x, y);
  if (!dc->Visible().Contains(p.x, p.y)) return CLR_INVALID;
  // The top byte of the stored pixel is masked off, so it can't leak into the returned colour.
  return PixelToColor(dc->Target().Row(p.y)[p.x] & 0xFFFFFF);
}

// Moves a copy, so the caller's region object keeps its logical coordinates.
static Region DeviceRegion(Dc& dc, const Region& logical) {
  Region r = logical;
  r.Offset(dc.Dx(), dc.Dy());
  return r;
}

// Brush paint for calls that take their own brush: it overrides the DC's raster operation with a
// plain copy. PaintRgn and the shapes use BrushPaint unchanged.
static Paint BlitPaint(Dc& dc, const Brush* br) {
  Paint p = BrushPaint(dc, br);
  p.rop2 = R2_COPYPEN;
  p.opaqueHatch = true;
  return p;
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
  PIXELS_DC_OR(FALSE);
  RegionObj* r = AsRegion(hrgn);
  Brush* b = AsBrush(hbr);
  if (!r || !b) return FALSE;
  FillRegionDevice(*dc, DeviceRegion(*dc, r->rgn), BlitPaint(*dc, b));
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN hrgn) {
  PIXELS_DC_OR(FALSE);
  RegionObj* r = AsRegion(hrgn);
  if (!r) return FALSE;
  FillRegionDevice(*dc, DeviceRegion(*dc, r->rgn), BrushPaint(*dc, AsBrush(dc->st.brush)));
  return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h) {
  PIXELS_DC_OR(FALSE);
  RegionObj* r = AsRegion(hrgn);
  Brush* b = AsBrush(hbr);
  if (!r || !b) return FALSE;
  // The frame is taken before the shift to device coordinates, since moving a region doesn't
  // change its shape.
  FillRegionDevice(*dc, DeviceRegion(*dc, FrameOf(r->rgn, w, h)), BlitPaint(*dc, b));
  return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN hrgn) {
  PIXELS_DC_OR(FALSE);
  RegionObj* r = AsRegion(hrgn);
  if (!r) return FALSE;
  Paint p = ColorPaint(*dc, 0);
  // R2_NOT flips the destination and ignores the source, so the colour 0 has no effect, and a
  // second call restores the pixels.
  p.rop2 = R2_NOT;
  FillRegionDevice(*dc, DeviceRegion(*dc, r->rgn), p);
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rc, HBRUSH hbr) {
  PIXELS_DC_OR(0);
  Brush* b = AsBrush(hbr);
  if (!rc || !b) return 0;
  RECT d = DeviceBox(*dc, rc->left, rc->top, rc->right, rc->bottom);
  // An empty or reversed rectangle draws nothing but still counts as success.
  if (d.left < d.right && d.top < d.bottom) FillRectDevice(*dc, d, BlitPaint(*dc, b));
  return 1;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH hbr) {
  PIXELS_DC_OR(0);
  Brush* b = AsBrush(hbr);
  if (!rc || !b) return 0;
  RECT d = DeviceBox(*dc, rc->left, rc->top, rc->right, rc->bottom);
  if (d.left >= d.right || d.top >= d.bottom) return 1;
  Paint p = BlitPaint(*dc, b);
  // The top and bottom rows take the corners and the sides run between them, so no pixel is
  // painted twice: a box 5 wide and 4 high takes 5 + 5 + 2 + 2 = 14 pixels.
  FillRectDevice(*dc, {d.left, d.top, d.right, d.top + 1}, p);
  if (d.bottom - d.top > 1) FillRectDevice(*dc, {d.left, d.bottom - 1, d.right, d.bottom}, p);
  FillRectDevice(*dc, {d.left, d.top + 1, d.left + 1, d.bottom - 1}, p);
  if (d.right - d.left > 1) FillRectDevice(*dc, {d.right - 1, d.top + 1, d.right, d.bottom - 1}, p);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rc) {
  PIXELS_DC_OR(FALSE);
  if (!rc) return FALSE;
  RECT d = DeviceBox(*dc, rc->left, rc->top, rc->right, rc->bottom);
  Paint p = ColorPaint(*dc, 0);
  p.rop2 = R2_NOT;
  if (d.left < d.right && d.top < d.bottom) FillRectDevice(*dc, d, p);
  return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rc) {
  PIXELS_DC_OR(FALSE);
  if (!rc) return FALSE;
  RECT d = DeviceBox(*dc, rc->left, rc->top, rc->right, rc->bottom);
  if (d.left >= d.right || d.top >= d.bottom) return TRUE;
  // Every other pixel of the frame, on a checkerboard fixed to the device (so that two calls cancel).
  PixelSet px;
  auto add = [&](int x, int y) {
    // For a rectangle from (0,0) to (4,3) this keeps (0,0), (2,0), (0,2), (2,2) and, on the right
    // side, (3,1).
    if (((x + y) & 1) == 0) px.Add(x, y);
  };
  for (int x = d.left; x < d.right; ++x) {
    add(x, d.top);
    if (d.bottom - 1 > d.top) add(x, d.bottom - 1);
  }
  // Starts below the top row and ends above the bottom one, which already hold the corners.
  for (int y = d.top + 1; y < d.bottom - 1; ++y) {
    add(d.left, y);
    if (d.right - 1 > d.left) add(d.right - 1, y);
  }
  // White sets every colour bit, so the XOR inverts the pixels and a second XOR brings them back.
  Paint p = ColorPaint(*dc, RGB(255, 255, 255));
  p.rop2 = R2_XORPEN;
  FillRegionDevice(*dc, px.ToRegion(), p);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Paths
BOOL BeginPath(HDC hdc) {
  DC_OR(FALSE);
  // inPath means drawing calls are being recorded; pathDone means a finished path waits to be
  // used. Starting a path drops any earlier one.
  dc->inPath = true;
  dc->pathDone = false;
  dc->path.clear();
  return TRUE;
}

BOOL EndPath(HDC hdc) {
  DC_OR(FALSE);
  // Recording must be under way. The points stay in the DC until a call such as StrokePath or
  // PathToRegion consumes them.
  if (!dc->inPath) return FALSE;
  dc->inPath = false;
  dc->pathDone = true;
  return TRUE;
}

BOOL AbortPath(HDC hdc) {
  DC_OR(FALSE);
  dc->inPath = dc->pathDone = false;
  dc->path.clear();
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  DC_OR(FALSE);
  if (!dc->inPath || dc->path.empty()) return FALSE;
  // Only marks the last figure; the current position stays, and the next LineTo starts a new
  // figure from there.
  dc->path.back().closed = true;
  return TRUE;
}

static Region PathRegion(Dc& dc) {
  std::vector<POINT> all;
  std::vector<int> sizes;
  for (const PathFigure& f : dc.path) {
    // Leaves out figures that are a lone point, such as a move without a line after it.
    if (f.pts.size() < 2) continue;
    all.insert(all.end(), f.pts.begin(), f.pts.end());
    sizes.push_back(static_cast<int>(f.pts.size()));
  }
  if (sizes.empty()) return {};
  return PolygonRegion(all.data(), sizes.data(), static_cast<int>(sizes.size()), dc.st.polyFill);
}

HRGN PathToRegion(HDC hdc) {
  DC_OR(nullptr);
  if (!dc->pathDone) return nullptr;
  Region r = PathRegion(*dc);
  r.Offset(-dc->Dx(), -dc->Dy()); // the region is in logical coordinates, as the platform's
  dc->pathDone = false;
  dc->path.clear();
  // An empty region object is created first and its content is then replaced by the path's region.
  // The caller owns the handle.
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  AsRegion(h)->rgn = std::move(r);
  return h;
}

// Needs a path finished by EndPath and consumes it, so a second call without a new path fails.
static BOOL PathPaint(HDC hdc, bool fill, bool stroke) {
  PIXELS_DC_OR(FALSE);
  if (!dc->pathDone) return FALSE;
  if (fill) {
    // Filling closes every figure for good, so StrokeAndFillPath also draws the closing edges,
    // while StrokePath leaves open figures open.
    for (PathFigure& f : dc->path)
      f.closed = true;
    FillRegionDevice(*dc, PathRegion(*dc), BrushPaint(*dc, AsBrush(dc->st.brush)));
  }
  if (stroke) StrokeFigures(*dc, dc->path);
  dc->pathDone = false;
  dc->path.clear();
  return TRUE;
}

BOOL StrokePath(HDC hdc) {
  return PathPaint(hdc, false, true);
}
BOOL FillPath(HDC hdc) {
  return PathPaint(hdc, true, false);
}
BOOL StrokeAndFillPath(HDC hdc) {
  return PathPaint(hdc, true, true);
}

BOOL SelectClipPath(HDC hdc, int mode) {
  HRGN r = PathToRegion(hdc);
  if (!r) return FALSE;
  {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Dc* dc = AsDc(hdc);
    // PathToRegion returned logical coordinates, but a clip region is in device coordinates, so
    // the offset is added back.
    AsRegion(r)->rgn.Offset(dc->Dx(), dc->Dy());
  }
  int res = ExtSelectClipRgn(hdc, r, mode);
  // Selecting a clip region copies it, so the temporary one can be deleted here.
  DeleteObject(r);
  return res != ERROR;
}
