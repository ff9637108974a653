// Paths (figures of lines and Bezier segments, arcs by quarter-turn pieces) and regions (trees of
// rectangles and paths joined by the combine modes, painted aliased when a clip needs them).
#include <algorithm>
#include <cmath>
#include <new>

#include "platform/gdiplus/GdiPlusInternal.h"

namespace kxgdip {
namespace {
constexpr double kPi = 3.14159265358979323846;

// A point and its type are pushed together because the two vectors must stay equal in length and
// order.
void AddPoint(GpPathData& p, double x, double y, BYTE type) {
  p.points.push_back({static_cast<REAL>(x), static_cast<REAL>(y)});
  p.types.push_back(type);
}

// Starts a figure at (x, y), or joins the open figure with a line to it.
void MoveOrJoin(GpPathData& p, double x, double y) {
  // Clearing newFigure after the start point makes the next segment join this figure.
  if (p.newFigure || p.points.empty()) {
    AddPoint(p, x, y, PathPointTypeStart);
    p.newFigure = false;
  } else if (p.points.back().X != static_cast<REAL>(x) || p.points.back().Y != static_cast<REAL>(y)) {
    // The comparison is made after narrowing to REAL, so a segment beginning where the last one
    // ended adds no zero-length line: after (10, 0), a start at (10, 0) adds nothing, one at (20,
    // 0) adds a line.
    AddPoint(p, x, y, PathPointTypeLine);
  }
}

// Closing is a flag on the figure's last point, not an extra point. With newFigure already set,
// nothing was added since, so the earlier types stay as they are.
void CloseFigure(GpPathData& p) {
  if (!p.types.empty() && !p.newFigure) p.types.back() |= PathPointTypeCloseSubpath;
  p.newFigure = true;
}

// The surface is made once per thread, the context on each call, so no path or fill rule carries
// over; the caller must destroy the context. One pixel is enough because cairo_in_fill ignores the
// surface's extent.
cairo_t* ScratchContext() {
  static thread_local cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  return cairo_create(s);
}
} // namespace

void AppendArcBeziers(GpPathData& p, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  double a = w / 2.0, b = h / 2.0, cx = x + a, cy = y + b;
  double total = std::clamp(static_cast<double>(sweep), -360.0, 360.0);
  // A sweep of 100 gives two pieces of 50 degrees, 270 gives three. The small subtraction keeps
  // rounding just above a whole number from costing an extra piece.
  int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(total) / 90.0 - 1e-9)));
  // The angle of a point seen from the centre, turned into the ellipse's parameter.
  auto param = [a, b](double deg) {
    double r = deg * kPi / 180.0;
    // An ellipse point is (a cos t, b sin t), and t equals its angle from the centre only on the
    // axes or on a circle. With a = 2, b = 1, 45 degrees gives t of about 63.4 degrees and the
    // point (0.894, 0.894).
    return std::atan2(a * std::sin(r), b * std::cos(r));
  };
  double t1 = param(start);
  MoveOrJoin(p, cx + a * std::cos(t1), cy + b * std::sin(t1));
  for (int i = 0; i < pieces; ++i) {
    double th2 = start + total * (i + 1) / pieces;
    double t2 = param(th2);
    // atan2 answers between -pi and pi, so whole turns are applied until t2 lies beyond t1 in the
    // sweep's direction: on a circle from 135 to 225 degrees, param gives -135, which becomes 225.
    if (total > 0)
      while (t2 <= t1 + 1e-12)
        t2 += 2 * kPi;
    else
      while (t2 >= t1 - 1e-12)
        t2 -= 2 * kPi;
    // Length of the control arms relative to the radii, about 0.5523 for a quarter turn. It has
    // the sign of t2 - t1, so backward sweeps need no separate case.
    double k = 4.0 / 3.0 * std::tan((t2 - t1) / 4.0);
    double x0 = cx + a * std::cos(t1), y0 = cy + b * std::sin(t1);
    double x3 = cx + a * std::cos(t2), y3 = cy + b * std::sin(t2);
    // The arms follow the tangent (-a sin t, b cos t) at each end, so neighbouring pieces meet
    // without a corner. The piece's first end is already in the path.
    AddPoint(p, x0 - k * a * std::sin(t1), y0 + k * b * std::cos(t1), PathPointTypeBezier);
    AddPoint(p, x3 + k * a * std::sin(t2), y3 - k * b * std::cos(t2), PathPointTypeBezier);
    AddPoint(p, x3, y3, PathPointTypeBezier);
    t1 = t2;
  }
}

// Only adds to the context's current path; the caller sets the transform and fill rule and does
// the filling.
void AppendPath(cairo_t* cr, const GpPathData& p) {
  std::size_t n = p.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    BYTE t = p.types[i];
    const GpPointF& q = p.points[i];
    switch (t & PathPointTypePathTypeMask) {
    case PathPointTypeStart:
      cairo_move_to(cr, q.X, q.Y);
      break;
    case PathPointTypeBezier:
      // A curve takes three consecutive points. If fewer remain, no curve is drawn, which keeps
      // the reads inside the vector.
      if (i + 2 < n) {
        const GpPointF &q2 = p.points[i + 1], &q3 = p.points[i + 2];
        cairo_curve_to(cr, q.X, q.Y, q2.X, q2.Y, q3.X, q3.Y);
        i += 2;
        // A curve's close flag sits on its last point, so the type is read again.
        t = p.types[i];
      }
      break;
    default:
      cairo_line_to(cr, q.X, q.Y);
    }
    if (t & PathPointTypeCloseSubpath) cairo_close_path(cr);
  }
}

// ---------------------------------------------------------------------------------------------------
// Regions
RegionPtr MakeRegion(RegionNode::Kind kind) {
  auto n = std::make_shared<RegionNode>();
  n->kind = kind;
  return n;
}

RegionPtr RegionRect(const GpRectF& r) {
  auto n = std::make_shared<RegionNode>();
  n->kind = RegionNode::Rect;
  n->rect = r;
  return n;
}

RegionPtr RegionPath(const GpPathData& p) {
  auto n = std::make_shared<RegionNode>();
  n->kind = RegionNode::Path;
  n->path = p;
  return n;
}

// Nodes are shared, not copied: the result is b itself or a new node pointing at a and b. A node
// reachable from another region must therefore stay unchanged, and the region calls below build
// new nodes and replace the root.
RegionPtr CombineRegions(const RegionPtr& a, const RegionPtr& b, CombineMode mode) {
  if (mode == CombineModeReplace) return b;
  // Intersecting with everything, or adding to nothing, leaves b. These shortcuts keep a rectangle
  // a plain Rect node, which RegionPixelBox can answer without a mask.
  if (mode == CombineModeIntersect && a->kind == RegionNode::Infinite) return b;
  if (mode == CombineModeUnion && a->kind == RegionNode::Empty) return b;
  auto n = std::make_shared<RegionNode>();
  n->kind = RegionNode::Combine;
  n->mode = mode;
  n->a = a;
  n->b = b;
  return n;
}

// Copies each node, down both branches of a combine, because the originals may also belong to a
// cloned region. Infinite and Empty have no position to move.
RegionPtr TranslateRegion(const RegionPtr& r, REAL dx, REAL dy) {
  auto n = std::make_shared<RegionNode>(*r);
  switch (r->kind) {
  case RegionNode::Rect:
    n->rect.X += dx;
    n->rect.Y += dy;
    break;
  case RegionNode::Path:
    for (GpPointF& q : n->path.points) {
      q.X += dx;
      q.Y += dy;
    }
    break;
  case RegionNode::Combine:
    n->a = TranslateRegion(r->a, dx, dy);
    n->b = TranslateRegion(r->b, dx, dy);
    break;
  default:
    break;
  }
  return n;
}

bool RegionContains(const RegionPtr& r, REAL x, REAL y) {
  switch (r->kind) {
  case RegionNode::Empty:
    return false;
  case RegionNode::Infinite:
    return true;
  case RegionNode::Rect:
    // Left and top edges are inside, right and bottom are not, so rectangles side by side do not
    // both claim their common edge: X = 0, Width = 10 holds 0 but not 10.
    return x >= r->rect.X && x < r->rect.X + r->rect.Width && y >= r->rect.Y &&
           y < r->rect.Y + r->rect.Height;
  case RegionNode::Path: {
    cairo_t* cr = ScratchContext();
    cairo_set_fill_rule(cr, r->path.fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                                : CAIRO_FILL_RULE_EVEN_ODD);
    AppendPath(cr, r->path);
    bool in = cairo_in_fill(cr, x, y);
    cairo_destroy(cr);
    return in;
  }
  case RegionNode::Combine: {
    bool a = RegionContains(r->a, x, y), b = RegionContains(r->b, x, y);
    switch (r->mode) {
    case CombineModeIntersect:
      return a && b;
    case CombineModeUnion:
      return a || b;
    case CombineModeXor:
      return a != b;
    case CombineModeExclude:
      return a && !b;
    case CombineModeComplement:
      return b && !a;
    default:
      // Replace would mean b alone, but CombineRegions returns b for it without building a node.
      return b;
    }
  }
  }
  return false;
}

namespace {
// Gives the pixels whose centres the shifted rectangle covers, with right and bottom exclusive.
RECT PixelBox(const GpRectF& r, double dx, double dy) {
  // Pixel i has its centre at i + 0.5, so the first one at or past v is ceil(v - 0.5): a span from
  // 0.5 to 2.5 becomes 0 to 2, pixels 0 and 1. The clamp comes first because casting a double
  // beyond the range of LONG is undefined.
  auto edge = [](double v) { return static_cast<LONG>(std::clamp(std::ceil(v - 0.5), -1e9, 1e9)); };
  double x0 = r.X, x1 = r.X + r.Width, y0 = r.Y, y1 = r.Y + r.Height;
  // A negative width or height puts the edges in reverse order.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return {edge(x0 + dx), edge(y0 + dy), edge(x1 + dx), edge(y1 + dy)};
}

// Paints the region as an aliased 0/255 mask.
cairo_surface_t* Mask(const RegionPtr& r, double dx, double dy, int w, int h) {
  // A new surface starts out zero, so Empty, which paints nothing, gives a blank mask. The caller
  // must destroy the result.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(s);
  // With smoothing, partly covered edge pixels would count as set in RegionBoxes, and the combine
  // operators would no longer act as plain logic.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  switch (r->kind) {
  case RegionNode::Infinite:
    cairo_paint(cr);
    break;
  case RegionNode::Rect: {
    RECT b = PixelBox(r->rect, dx, dy);
    if (b.right > b.left && b.bottom > b.top) {
      cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
      cairo_fill(cr);
    }
    break;
  }
  case RegionNode::Path:
    // The shift must precede AppendPath, as Cairo transforms points when they enter the path.
    cairo_translate(cr, dx, dy);
    cairo_set_fill_rule(cr, r->path.fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                                : CAIRO_FILL_RULE_EVEN_ODD);
    AppendPath(cr, r->path);
    cairo_fill(cr);
    break;
  case RegionNode::Combine: {
    bool complement = r->mode == CombineModeComplement;
    // Complement is Exclude with the sides swapped, b minus a, so DEST_OUT serves both.
    cairo_surface_t* first = Mask(complement ? r->b : r->a, dx, dy, w, h);
    cairo_surface_t* second = Mask(complement ? r->a : r->b, dx, dy, w, h);
    cairo_set_source_surface(cr, first, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    // On alpha of 0 or 255 these operators act as and, or, exclusive or, and "first but not
    // second".
    cairo_operator_t op = r->mode == CombineModeIntersect ? CAIRO_OPERATOR_DEST_IN
                          : r->mode == CombineModeUnion   ? CAIRO_OPERATOR_OVER
                          : r->mode == CombineModeXor     ? CAIRO_OPERATOR_XOR
                                                          : CAIRO_OPERATOR_DEST_OUT;
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, second, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(first);
    cairo_surface_destroy(second);
    break;
  }
  default:
    break;
  }
  cairo_destroy(cr);
  // Drawing has to reach the pixel memory before RegionBoxes reads it directly.
  cairo_surface_flush(s);
  return s;
}
} // namespace

// Tells whether the region is known to be one pixel rectangle, which saves painting a mask. False
// does not mean empty, and box has a meaning only when the result is true and infinite is false.
bool RegionPixelBox(const RegionPtr& r, double dx, double dy, RECT& box, bool& infinite) {
  infinite = false;
  switch (r->kind) {
  case RegionNode::Infinite:
    infinite = true;
    return true;
  case RegionNode::Empty:
    box = {0, 0, 0, 0};
    return true;
  case RegionNode::Rect:
    box = PixelBox(r->rect, dx, dy);
    return true;
  case RegionNode::Combine: {
    if (r->mode != CombineModeIntersect) return false;
    RECT a, b;
    bool ia, ib;
    if (!RegionPixelBox(r->a, dx, dy, a, ia) || !RegionPixelBox(r->b, dx, dy, b, ib)) return false;
    // An infinite side sets no limit, so the other side's answer stands.
    if (ia || ib) {
      infinite = ia && ib;
      box = ia ? b : a;
      return true;
    }
    // Sides that do not meet give an inverted box: 0 to 10 and 20 to 30 yield left 20, right 10.
    // Readers must test right > left.
    box = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return true;
  }
  default:
    return false;
  }
}

// Returns rectangles that do not overlap, cut to the w by h area: at most one when RegionPixelBox
// can answer, otherwise those found by scanning the mask from the top.
std::vector<RECT> RegionBoxes(const RegionPtr& r, double dx, double dy, int w, int h) {
  std::vector<RECT> out;
  RECT box;
  bool infinite;
  if (RegionPixelBox(r, dx, dy, box, infinite)) {
    RECT clipped = infinite ? RECT{0, 0, w, h}
                            : RECT{std::max<LONG>(box.left, 0), std::max<LONG>(box.top, 0),
                                   std::min<LONG>(box.right, w), std::min<LONG>(box.bottom, h)};
    if (clipped.right > clipped.left && clipped.bottom > clipped.top) out.push_back(clipped);
    return out;
  }
  cairo_surface_t* m = Mask(r, dx, dy, w, h);
  const BYTE* data = cairo_image_surface_get_data(m);
  int stride = cairo_image_surface_get_stride(m);
  // Runs of each row; a run equal to one of the row above grows that rectangle instead.
  std::vector<std::size_t> open, next;
  // open holds the indexes in out of rectangles reaching down to this row, next those for the row
  // after. Indexes stay valid when out reallocates.
  for (int y = 0; y < h; ++y) {
    const BYTE* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    next.clear();
    for (int x = 0; x < w;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      int x0 = x;
      while (x < w && row[x])
        ++x;
      // Both edges must match: runs 2 to 5 on row 0 and 2 to 8 on row 1 give two rectangles, while
      // 3 to 7 on rows 0 to 2 gives one, {3, 0, 7, 3}.
      auto it = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
        return out[i].left == x0 && out[i].right == x && out[i].bottom == y;
      });
      if (it != open.end()) {
        out[*it].bottom = y + 1;
        next.push_back(*it);
      } else {
        out.push_back({x0, y, x, y + 1});
        next.push_back(out.size() - 1);
      }
    }
    // Rectangles not continued on this row drop out, so the same run after a gap starts a new one.
    open.swap(next);
  }
  cairo_surface_destroy(m);
  return out;
}

} // namespace kxgdip

using namespace kxgdip;

// ---------------------------------------------------------------------------------------------------
// Paths
GpStatus GdipCreatePath(FillMode brushMode, GpPath** path) {
  if (!path) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  auto* p = new (std::nothrow) GpPath();
  if (!p) return OutOfMemory;
  p->fillMode = brushMode;
  *path = p;
  return Ok;
}

GpStatus GdipCreatePath2(const GpPointF* points, const BYTE* types, INT count, FillMode fillMode,
                         GpPath** path) {
  if (!path || count < 0 || (count > 0 && (!points || !types))) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  auto* p = new (std::nothrow) GpPath();
  if (!p) return OutOfMemory;
  p->points.assign(points, points + count);
  p->types.assign(types, types + count);
  p->fillMode = fillMode;
  // Later segments join the last figure unless its final point closed it.
  p->newFigure = count == 0 || (types[count - 1] & PathPointTypeCloseSubpath);
  *path = p;
  return Ok;
}

GpStatus GdipClonePath(GpPath* path, GpPath** clonePath) {
  if (!path || !clonePath) return InvalidParameter;
  auto* p = new (std::nothrow) GpPath(*path);
  if (!p) return OutOfMemory;
  *clonePath = p;
  return Ok;
}

GpStatus GdipDeletePath(GpPath* path) {
  if (!path) return InvalidParameter;
  delete path;
  return Ok;
}

GpStatus GdipResetPath(GpPath* path) {
  if (!path) return InvalidParameter;
  FillMode mode = path->fillMode;
  *path = GpPath();
  path->fillMode = mode;
  return Ok;
}

GpStatus GdipGetPointCount(GpPath* path, INT* count) {
  if (!path || !count) return InvalidParameter;
  *count = static_cast<INT>(path->points.size());
  return Ok;
}

GpStatus GdipGetPathTypes(GpPath* path, BYTE* types, INT count) {
  // count is the room in the caller's array; if it is too small, nothing is written.
  if (!path || !types || count < static_cast<INT>(path->types.size())) return InvalidParameter;
  std::copy(path->types.begin(), path->types.end(), types);
  return Ok;
}

GpStatus GdipGetPathPoints(GpPath* path, GpPointF* points, INT count) {
  if (!path || !points || count < static_cast<INT>(path->points.size())) return InvalidParameter;
  std::copy(path->points.begin(), path->points.end(), points);
  return Ok;
}

GpStatus GdipGetPathFillMode(GpPath* path, FillMode* fillmode) {
  if (!path || !fillmode) return InvalidParameter;
  *fillmode = path->fillMode;
  return Ok;
}

GpStatus GdipSetPathFillMode(GpPath* path, FillMode fillmode) {
  if (!path) return InvalidParameter;
  path->fillMode = fillmode;
  return Ok;
}

GpStatus GdipStartPathFigure(GpPath* path) {
  if (!path) return InvalidParameter;
  // The current figure stays open, without a close flag.
  path->newFigure = true;
  return Ok;
}

GpStatus GdipClosePathFigure(GpPath* path) {
  if (!path) return InvalidParameter;
  CloseFigure(*path);
  return Ok;
}

GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!path) return InvalidParameter;
  MoveOrJoin(*path, x1, y1);
  AddPoint(*path, x2, y2, PathPointTypeLine);
  return Ok;
}

GpStatus GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2) {
  return GdipAddPathLine(path, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

GpStatus GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count) {
  if (!path || !points || count < 1) return InvalidParameter;
  MoveOrJoin(*path, points[0].X, points[0].Y);
  for (INT i = 1; i < count; ++i)
    AddPoint(*path, points[i].X, points[i].Y, PathPointTypeLine);
  return Ok;
}

GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                        REAL sweepAngle) {
  // An arc without size is an error, while the rectangle and ellipse calls return Ok and add
  // nothing.
  if (!path || width <= 0 || height <= 0) return InvalidParameter;
  AppendArcBeziers(*path, x, y, width, height, startAngle, sweepAngle);
  return Ok;
}

GpStatus GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle,
                         REAL sweepAngle) {
  return GdipAddPathArc(path, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

GpStatus GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                           REAL y4) {
  if (!path) return InvalidParameter;
  MoveOrJoin(*path, x1, y1);
  AddPoint(*path, x2, y2, PathPointTypeBezier);
  AddPoint(*path, x3, y3, PathPointTypeBezier);
  AddPoint(*path, x4, y4, PathPointTypeBezier);
  return Ok;
}

GpStatus GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height) {
  if (!path) return InvalidParameter;
  if (width <= 0 || height <= 0) return Ok;
  // Leaves an earlier figure unclosed and gives the rectangle its own. Four points suffice, as the
  // close flag supplies the last edge.
  path->newFigure = true;
  MoveOrJoin(*path, x, y);
  AddPoint(*path, x + width, y, PathPointTypeLine);
  AddPoint(*path, x + width, y + height, PathPointTypeLine);
  AddPoint(*path, x, y + height, PathPointTypeLine);
  CloseFigure(*path);
  return Ok;
}

GpStatus GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height) {
  return GdipAddPathRectangle(path, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height) {
  if (!path) return InvalidParameter;
  if (width <= 0 || height <= 0) return Ok;
  path->newFigure = true;
  // A full turn makes four curves: one start point, at the middle of the right side, and twelve
  // Bezier points.
  AppendArcBeziers(*path, x, y, width, height, 0, 360);
  CloseFigure(*path);
  return Ok;
}

GpStatus GdipAddPathEllipseI(GpPath* path, INT x, INT y, INT width, INT height) {
  return GdipAddPathEllipse(path, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count) {
  if (!path || !points || count < 3) return InvalidParameter;
  path->newFigure = true;
  GdipAddPathLine2(path, points, count);
  CloseFigure(*path);
  return Ok;
}

GpStatus GdipIsVisiblePathPoint(GpPath* path, REAL x, REAL y, GpGraphics*, BOOL* result) {
  // The path is copied into a temporary region node so that RegionContains applies its fill mode.
  // The graphics argument is unused, so the point is in the path's own coordinates.
  if (!path || !result) return InvalidParameter;
  *result = RegionContains(RegionPath(*path), x, y) ? TRUE : FALSE;
  return Ok;
}

// ---------------------------------------------------------------------------------------------------
// Regions
namespace {
// The output pointer is written only once the object exists, so on failure the caller's variable
// is unchanged.
GpStatus NewRegion(RegionPtr node, GpRegion** region) {
  if (!region) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  auto* r = new (std::nothrow) GpRegion();
  if (!r) return OutOfMemory;
  r->node = std::move(node);
  *region = r;
  return Ok;
}
bool ValidMode(CombineMode mode) {
  return mode >= CombineModeReplace && mode <= CombineModeComplement;
}
} // namespace

GpStatus GdipCreateRegion(GpRegion** region) {
  return NewRegion(MakeRegion(RegionNode::Infinite), region);
}

GpStatus GdipCreateRegionRect(const GpRectF* rect, GpRegion** region) {
  if (!rect) return InvalidParameter;
  return NewRegion(RegionRect(*rect), region);
}

GpStatus GdipCreateRegionRectI(const GpRect* rect, GpRegion** region) {
  if (!rect) return InvalidParameter;
  return NewRegion(RegionRect({REAL(rect->X), REAL(rect->Y), REAL(rect->Width), REAL(rect->Height)}), region);
}

GpStatus GdipCreateRegionPath(GpPath* path, GpRegion** region) {
  if (!path) return InvalidParameter;
  return NewRegion(RegionPath(*path), region);
}

GpStatus GdipCloneRegion(GpRegion* region, GpRegion** cloneRegion) {
  if (!region) return InvalidParameter;
  // The clone shares the node tree, which works because calls that change a region assign a new
  // root instead of editing nodes.
  return NewRegion(region->node, cloneRegion);
}

GpStatus GdipDeleteRegion(GpRegion* region) {
  if (!region) return InvalidParameter;
  delete region;
  return Ok;
}

GpStatus GdipSetInfinite(GpRegion* region) {
  if (!region) return InvalidParameter;
  region->node = MakeRegion(RegionNode::Infinite);
  return Ok;
}

GpStatus GdipSetEmpty(GpRegion* region) {
  if (!region) return InvalidParameter;
  region->node = MakeRegion(RegionNode::Empty);
  return Ok;
}

GpStatus GdipCombineRegionRect(GpRegion* region, const GpRectF* rect, CombineMode mode) {
  if (!region || !rect || !ValidMode(mode)) return InvalidParameter;
  region->node = CombineRegions(region->node, RegionRect(*rect), mode);
  return Ok;
}

GpStatus GdipCombineRegionRectI(GpRegion* region, const GpRect* rect, CombineMode mode) {
  if (!rect) return InvalidParameter;
  GpRectF r{REAL(rect->X), REAL(rect->Y), REAL(rect->Width), REAL(rect->Height)};
  return GdipCombineRegionRect(region, &r, mode);
}

GpStatus GdipCombineRegionPath(GpRegion* region, GpPath* path, CombineMode mode) {
  if (!region || !path || !ValidMode(mode)) return InvalidParameter;
  region->node = CombineRegions(region->node, RegionPath(*path), mode);
  return Ok;
}

GpStatus GdipCombineRegionRegion(GpRegion* region, GpRegion* region2, CombineMode mode) {
  if (!region || !region2 || !ValidMode(mode)) return InvalidParameter;
  region->node = CombineRegions(region->node, region2->node, mode);
  return Ok;
}

GpStatus GdipTranslateRegion(GpRegion* region, REAL dx, REAL dy) {
  if (!region) return InvalidParameter;
  // Clones that share the old tree stay where they are.
  region->node = TranslateRegion(region->node, dx, dy);
  return Ok;
}

GpStatus GdipTranslateRegionI(GpRegion* region, INT dx, INT dy) {
  return GdipTranslateRegion(region, REAL(dx), REAL(dy));
}

GpStatus GdipIsInfiniteRegion(GpRegion* region, GpGraphics*, BOOL* result) {
  if (!region || !result) return InvalidParameter;
  *result = region->node->kind == RegionNode::Infinite ? TRUE : FALSE;
  return Ok;
}

GpStatus GdipIsVisibleRegionPoint(GpRegion* region, REAL x, REAL y, GpGraphics*, BOOL* result) {
  if (!region || !result) return InvalidParameter;
  *result = RegionContains(region->node, x, y) ? TRUE : FALSE;
  return Ok;
}

GpStatus GdipIsVisibleRegionPointI(GpRegion* region, INT x, INT y, GpGraphics* graphics, BOOL* result) {
  return GdipIsVisibleRegionPoint(region, REAL(x), REAL(y), graphics, result);
}
