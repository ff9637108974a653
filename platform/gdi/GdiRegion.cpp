// Region algebra on bands of spans, region shapes (rectangles, ellipses, rounded rectangles, polygons)
// and the region API.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gdi/GdiInternal.h"

namespace kxgdi {

// Represents pixel areas as bands of rows [y0, y1), each holding half-open spans [x0, x1), and
// builds, combines and queries them. Shape builders turn geometry into rows and hand them to
// AppendRow, which grows the last band while the spans stay equal. Combine tries cheap answers and
// rectangle shortcuts before falling back to the sweep. The queries rely on bands sorted top to
// bottom, spans sorted left to right and no band without spans. The handle functions look up a
// RegionObj, work on its region under the shared lock and mostly report its complexity. Plain RECT
// helpers close the file.
Region Region::FromRect(int l, int t, int r, int b) {
  Region g;
  if (l < r && t < b) g.bands.push_back({t, b, {{l, r}}});
  return g;
}

// Top and bottom come straight from the first and last band because bands are sorted, but left and
// right need a scan since any band may reach furthest. Calling front() and back() on the spans
// requires that no band is empty.
RECT Region::Box() const {
  if (bands.empty()) return {0, 0, 0, 0};
  RECT r{bands.front().xs.front().x0, bands.front().y0, bands.front().xs.back().x1, bands.back().y1};
  for (const Band& b : bands) {
    r.left = std::min<LONG>(r.left, b.xs.front().x0);
    r.right = std::max<LONG>(r.right, b.xs.back().x1);
  }
  return r;
}

// Counts bands and spans, not pixels, so a rectangle is reported as simple only when its rows have
// been merged into one band.
int Region::Complexity() const {
  if (bands.empty()) return NULLREGION;
  return (bands.size() == 1 && bands[0].xs.size() == 1) ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::Contains(int x, int y) const {
  // Binary search for the first band that ends below y. With bands [0, 10) and [20, 30), y = 15
  // finds the second one, and the y0 test then rejects it because 15 lies in the gap.
  auto it = std::upper_bound(bands.begin(), bands.end(), y, [](int v, const Band& b) { return v < b.y1; });
  if (it == bands.end() || y < it->y0) return false;
  for (const Span& s : it->xs)
    if (x >= s.x0 && x < s.x1) return true;
  return false;
}

// Half-open on both sides, so a rectangle that only touches an edge of the region does not
// intersect it. An empty or reversed rectangle gives false.
bool Region::Intersects(const RECT& r) const {
  if (r.left >= r.right || r.top >= r.bottom) return false;
  for (const Band& b : bands) {
    if (b.y1 <= r.top) continue;
    // Bands are sorted, so once one starts at or below the rectangle's bottom no later one can
    // reach it.
    if (b.y0 >= r.bottom) break;
    for (const Span& s : b.xs)
      if (s.x0 < r.right && s.x1 > r.left) return true;
  }
  return false;
}

// Moving everything by the same amount keeps the order and the gaps, so no merging is needed
// afterwards.
void Region::Offset(int dx, int dy) {
  for (Band& b : bands) {
    b.y0 += dy;
    b.y1 += dy;
    for (Span& s : b.xs) {
      s.x0 += dx;
      s.x1 += dx;
    }
  }
}

std::vector<RECT> Region::Rects() const {
  std::vector<RECT> out;
  for (const Band& b : bands)
    for (const Span& s : b.xs)
      out.push_back({s.x0, b.y0, s.x1, b.y1});
  return out;
}

// Compares the stored bands, not the pixels. One band [0, 10) and the pair [0, 5), [5, 10) with
// the same spans would differ, which is why the code building regions joins equal rows that meet.
bool Region::operator==(const Region& o) const {
  if (bands.size() != o.bands.size()) return false;
  for (size_t i = 0; i < bands.size(); ++i)
    if (bands[i].y0 != o.bands[i].y0 || bands[i].y1 != o.bands[i].y1 || bands[i].xs != o.bands[i].xs)
      return false;
  return true;
}

// Rows must arrive in increasing y. A row that continues the last band with the same spans only
// lengthens it; a skipped or empty row leaves a gap, so the next one starts a new band.
void Region::AppendRow(int y, std::vector<Span> spans) {
  if (spans.empty()) return;
  if (!bands.empty() && bands.back().y1 == y && bands.back().xs == spans) {
    bands.back().y1 = y + 1;
    return;
  }
  bands.push_back({y, y + 1, std::move(spans)});
}

// Sorting by left edge lets one pass join overlapping and touching spans: {0, 5}, {5, 8}, {7, 9}
// become {0, 9}. Empty and reversed spans are dropped.
static void MergeSpans(std::vector<Span>& xs) {
  std::sort(xs.begin(), xs.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
  std::vector<Span> out;
  for (const Span& s : xs) {
    if (s.x0 >= s.x1) continue;
    // The max matters when a span lies inside the previous one: {0, 9} followed by {2, 4} must
    // stay {0, 9}.
    if (!out.empty() && s.x0 <= out.back().x1)
      out.back().x1 = std::max(out.back().x1, s.x1);
    else
      out.push_back(s);
  }
  xs.swap(out);
}

// Cleans the spans of each band and joins equal neighbours that meet. It neither sorts bands nor
// splits overlapping ones, so they must already run top to bottom without overlap.
void Region::Normalize() {
  std::vector<Band> out;
  for (Band& b : bands) {
    MergeSpans(b.xs);
    if (b.xs.empty() || b.y0 >= b.y1) continue;
    if (!out.empty() && out.back().y1 == b.y0 && out.back().xs == b.xs)
      out.back().y1 = b.y1;
    else
      out.push_back(std::move(b));
  }
  bands.swap(out);
}

// One row of spans combined with another by a mode (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF).
static std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int mode) {
  // Collects every edge of both rows. Between two neighbouring edges membership in a and b cannot
  // change, so testing the left end decides the whole piece. For a = {0, 10}, b = {4, 6} and
  // RGN_DIFF the edges are 0, 4, 6, 10 and the result is {0, 4}, {6, 10}.
  std::vector<int> xs;
  xs.reserve((a.size() + b.size()) * 2);
  for (const Span& s : a) {
    xs.push_back(s.x0);
    xs.push_back(s.x1);
  }
  for (const Span& s : b) {
    xs.push_back(s.x0);
    xs.push_back(s.x1);
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<Span> out;
  // Both indexes only move forward, which works because the spans of each input are sorted and do
  // not overlap.
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    int x = xs[i];
    while (ia < a.size() && a[ia].x1 <= x)
      ++ia;
    while (ib < b.size() && b[ib].x1 <= x)
      ++ib;
    bool inA = ia < a.size() && a[ia].x0 <= x;
    bool inB = ib < b.size() && b[ib].x0 <= x;
    bool in = mode == RGN_AND   ? (inA && inB)
              : mode == RGN_OR  ? (inA || inB)
              : mode == RGN_XOR ? (inA != inB)
                                : (inA && !inB);
    if (!in) continue;
    // Neighbouring pieces that are both in grow one span, so the output holds no touching spans.
    if (!out.empty() && out.back().x1 == x)
      out.back().x1 = xs[i + 1];
    else
      out.push_back({x, xs[i + 1]});
  }
  return out;
}

// A region cut to the rectangle [x0, x1) x [y0, y1): what clipping to a window, a DC or a drawing's
// bounds does most, without the general sweep. The rows come out as the sweep makes them: touching spans
// joined, empty rows left out, equal rows that meet joined into one band.
static Region AndRect(const Region& a, int x0, int y0, int x1, int y1) {
  Region out;
  for (const Band& b : a.bands) {
    if (b.y1 <= y0) continue;
    if (b.y0 >= y1) break;
    const int top = std::max(b.y0, y0), bottom = std::min(b.y1, y1);
    std::vector<Span> row;
    for (const Span& s : b.xs) {
      if (s.x1 <= x0) continue;
      if (s.x0 >= x1) break;
      const Span c{std::max(s.x0, x0), std::min(s.x1, x1)};
      if (!row.empty() && c.x0 <= row.back().x1)
        row.back().x1 = std::max(row.back().x1, c.x1);
      else
        row.push_back(c);
    }
    if (row.empty()) continue;
    // Bands that differed before the cut can become equal after it. {0, 10} in rows [0, 5) and {0,
    // 20} in rows [5, 9), cut at x = 10, both become {0, 10} and must end up as one band [0, 9).
    if (!out.bands.empty() && out.bands.back().y1 == top && out.bands.back().xs == row)
      out.bands.back().y1 = bottom;
    else
      out.bands.push_back({top, bottom, std::move(row)});
  }
  return out;
}

// Adds a row of spans below the region's last band, joined with it when they meet and are equal.
static void PushRow(Region& out, int top, int bottom, std::vector<Span> row) {
  if (row.empty() || top >= bottom) return;
  if (!out.bands.empty() && out.bands.back().y1 == top && out.bands.back().xs == row)
    out.bands.back().y1 = bottom;
  else
    out.bands.push_back({top, bottom, std::move(row)});
}

// A row's spans with touching ones joined, less [x0, x1) when Cut.
static std::vector<Span> RowLess(const std::vector<Span>& xs, bool Cut, int x0, int x1) {
  std::vector<Span> row;
  // Appends a piece in left-to-right order, ignoring empty or reversed ones, so the caller below
  // can pass both remainders of a cut span without checking them.
  auto put = [&](int a, int b) {
    if (a >= b) return;
    if (!row.empty() && a <= row.back().x1)
      row.back().x1 = std::max(row.back().x1, b);
    else
      row.push_back({a, b});
  };
  for (const Span& s : xs) {
    if (!Cut || s.x1 <= x0 || s.x0 >= x1) {
      put(s.x0, s.x1);
      continue;
    }
    // The parts left and right of the cut. {0, 10} less [4, 6) gives {0, 4} and {6, 10}; {5, 10}
    // less [4, 6) gives the reversed {5, 4}, which put drops, and {6, 10}.
    put(s.x0, x0);
    put(x1, s.x1);
  }
  return row;
}

// A region less the rectangle [x0, x1) x [y0, y1): what taking a child window or a sibling out of a
// visible region does, without the general sweep; the bands come out as the sweep makes them.
static Region DiffRect(const Region& a, int x0, int y0, int x1, int y1) {
  Region out;
  for (const Band& b : a.bands) {
    // Bands outside the cut's rows keep their pixels but still go through RowLess and PushRow, so
    // touching spans and equal neighbours get joined as in the sweep.
    if (b.y1 <= y0 || b.y0 >= y1) {
      PushRow(out, b.y0, b.y1, RowLess(b.xs, false, 0, 0));
      continue;
    }
    // A band crossing the cut splits into up to three parts pushed top to bottom. Band [0, 30)
    // with a cut over rows 10 to 20 gives [0, 10) whole, [10, 20) less the cut and [20, 30) whole.
    const int top = std::max(b.y0, y0), bottom = std::min(b.y1, y1);
    if (b.y0 < top) PushRow(out, b.y0, top, RowLess(b.xs, false, 0, 0));
    PushRow(out, top, bottom, RowLess(b.xs, true, x0, x1));
    if (bottom < b.y1) PushRow(out, bottom, b.y1, RowLess(b.xs, false, 0, 0));
  }
  return out;
}

static bool IsRect(const Region& r) {
  return r.bands.size() == 1 && r.bands[0].xs.size() == 1;
}

// Whether the region holds every pixel of the rectangle [x0, x1) x [y0, y1) (not empty).
static bool Covers(const Region& a, int x0, int y0, int x1, int y1) {
  // y is the first row not yet known to be covered; it moves down band by band until it reaches
  // y1.
  int y = y0;
  for (const Band& b : a.bands) {
    if (b.y1 <= y) continue;
    // A band starting below y means a gap in the rows, so part of the rectangle is missing.
    if (b.y0 > y) return false;
    // The first span reaching x1 is the only one that can hold the whole width, as earlier ones
    // end before x1 and later ones start further right. Touching spans that were not joined count
    // as not covering, which only costs the caller the full combination.
    const auto s = std::find_if(b.xs.begin(), b.xs.end(), [&](const Span& x) { return x.x1 >= x1; });
    if (s == b.xs.end() || s->x0 > x0) return false;
    y = b.y1;
    if (y >= y1) return true;
  }
  return false;
}

// Whether combining b into a leaves a as it is: adding a rectangle it covers (as invalidating an area
// already waiting to be painted does) or nothing, cutting a rectangle beside it or nothing.
static bool KeepsFirst(const Region& a, const Region& b, int mode) {
  if (mode == RGN_OR || mode == RGN_DIFF) {
    if (b.Empty()) return true;
    // False means only that no cheap proof was found, not that the result differs from a. Other
    // shapes and the other modes take the full path.
    if (!IsRect(b)) return false;
    const Band& r = b.bands[0];
    if (mode == RGN_OR) return Covers(a, r.xs[0].x0, r.y0, r.xs[0].x1, r.y1);
    return !a.Intersects({r.xs[0].x0, r.y0, r.xs[0].x1, r.y1});
  }
  return false;
}

Region Combine(const Region& a, const Region& b, int mode) {
  // The copying shortcut comes first since it avoids building any bands. It returns a exactly as
  // stored, without joining its rows again.
  if (mode == RGN_COPY || KeepsFirst(a, b, mode)) return a;
  // Union is symmetric, so when b already covers a rectangular a, or a is empty, the answer is b.
  if (mode == RGN_OR && KeepsFirst(b, a, mode)) return b;
  // Intersection is symmetric too, so either operand may be the rectangle. The empty test only
  // saves work.
  if (mode == RGN_AND) {
    if (a.Empty() || b.Empty()) return Region();
    if (IsRect(b)) return AndRect(a, b.bands[0].xs[0].x0, b.bands[0].y0, b.bands[0].xs[0].x1, b.bands[0].y1);
    if (IsRect(a)) return AndRect(b, a.bands[0].xs[0].x0, a.bands[0].y0, a.bands[0].xs[0].x1, a.bands[0].y1);
  }
  // Order matters for a difference, so the shortcut applies only when the part taken away is the
  // rectangle.
  if (mode == RGN_DIFF && IsRect(b))
    return DiffRect(a, b.bands[0].xs[0].x0, b.bands[0].y0, b.bands[0].xs[0].x1, b.bands[0].y1);
  return CombineBySweep(a, b, mode);
}

Region CombineBySweep(const Region& a, const Region& b, int mode) {
  // Must be handled here, because CombineSpans treats any mode it does not test for as a
  // difference.
  if (mode == RGN_COPY) return a;
  // The same idea as in CombineSpans, turned to rows: between two neighbouring band edges neither
  // region changes, so one span combination serves the whole strip.
  std::vector<int> ys;
  for (const Band& x : a.bands) {
    ys.push_back(x.y0);
    ys.push_back(x.y1);
  }
  for (const Band& x : b.bands) {
    ys.push_back(x.y0);
    ys.push_back(x.y1);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // A lasting empty row for strips where a region has no band. Being an object of the same type as
  // the band's spans, it lets the references below bind without copying.
  static const std::vector<Span> kNone;
  Region out;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    int y = ys[i];
    while (ia < a.bands.size() && a.bands[ia].y1 <= y)
      ++ia;
    while (ib < b.bands.size() && b.bands[ib].y1 <= y)
      ++ib;
    const std::vector<Span>& sa = (ia < a.bands.size() && a.bands[ia].y0 <= y) ? a.bands[ia].xs : kNone;
    const std::vector<Span>& sb = (ib < b.bands.size() && b.bands[ib].y0 <= y) ? b.bands[ib].xs : kNone;
    std::vector<Span> row = CombineSpans(sa, sb, mode);
    // An empty strip adds no band, which leaves the gap in the rows and keeps the rule that each
    // band has spans.
    if (row.empty()) continue;
    if (!out.bands.empty() && out.bands.back().y1 == y && out.bands.back().xs == row)
      out.bands.back().y1 = ys[i + 1];
    else
      out.bands.push_back({y, ys[i + 1], std::move(row)});
  }
  return out;
}

// Pixels of the polygons by the even-odd or the non-zero rule. With integer vertices the platform fills a
// pixel when its whole-number point (x, y) lies inside: points on a left or top edge are in, points on a
// right or bottom edge are out, so the fill reaches the pixels a one-pixel outline runs through on the
// top and left and stops next to them on the right and bottom, and a rectangle covers [l, r) x [t, b).
Region PolygonRegion(const POINT* pts, const int* counts, int polys, int mode) {
  // Edges are stored running downwards, y0 < y1, so the row test and the division below need no
  // cases for direction. dir remembers the way the outline ran, which the winding rule needs.
  struct Edge {
    int64_t x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  int ymin = INT32_MAX, ymax = INT32_MIN;
  const POINT* p = pts;
  for (int k = 0; k < polys; ++k) {
    int n = counts[k];
    for (int i = 0; i < n; ++i) {
      // The modulo joins the last point back to the first, so each polygon is closed whether or
      // not the caller repeats its start.
      POINT a = p[i], b = p[(i + 1) % n];
      ymin = std::min<int>(ymin, a.y);
      ymax = std::max<int>(ymax, a.y);
      // A horizontal edge crosses no row; its ends are covered by the neighbouring edges.
      if (a.y == b.y) continue;
      if (a.y < b.y)
        edges.push_back({a.x, a.y, b.x, b.y, 1});
      else
        edges.push_back({b.x, b.y, a.x, a.y, -1});
    }
    p += n;
  }
  Region out;
  if (edges.empty()) return out;
  // Each crossing is kept as the first whole x at or right of the edge, worked out exactly in integers.
  struct Hit {
    int64_t x;
    int dir;
  };
  // Integer division truncates towards zero, which already rounds a negative quotient up: -7 / 2
  // is -3. Only a positive remainder needs the extra one: 7 / 2 is 3 and becomes 4.
  auto ceilDiv = [](int64_t n, int64_t d) { return n / d + ((n % d) > 0 ? 1 : 0); }; // d > 0
  std::vector<Hit> hits;
  for (int y = ymin; y < ymax; ++y) {
    // An edge counts for rows y0 up to but not including y1. Where two edges meet in mid-outline
    // the shared point is thus counted once, and at a lowest point not at all, so the crossings
    // still pair up.
    hits.clear();
    for (const Edge& e : edges)
      if (y >= e.y0 && y < e.y1)
        hits.push_back({e.x0 + ceilDiv((y - e.y0) * (e.x1 - e.x0), e.y1 - e.y0), e.dir});
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.x < b.x; });
    std::vector<Span> row;
    int wind = 0;
    for (size_t i = 0; i + 1 < hits.size(); ++i) {
      wind += hits[i].dir;
      // wind is the sum of directions up to this crossing. Two nested squares drawn the same way
      // give 1, 2, 1, 0, so the winding rule fills the inner one; the alternate rule fills only
      // after crossings 0, 2 and so on, leaving it as a hole.
      bool inside = mode == WINDING ? wind != 0 : (i % 2) == 0;
      if (!inside || hits[i].x >= hits[i + 1].x) continue;
      row.push_back({static_cast<int>(hits[i].x), static_cast<int>(hits[i + 1].x)});
    }
    // The winding rule yields touching pieces such as {0, 5}, {5, 10}, {10, 15}; they must become
    // {0, 15} for AppendRow to recognise equal rows.
    MergeSpans(row);
    out.AppendRow(y, std::move(row));
  }
  return out;
}

// Row extents of the ellipse inscribed in [l, r) x [t, b): pixel centres inside it.
static void EllipseRows(int l, int t, int r, int b, std::vector<Span>& rows) {
  // The result has one entry per row, indexed by y - t. Rows without pixels get {0, 0} instead of
  // being skipped, because the callers index into the list.
  rows.clear();
  double cx = (l + r) / 2.0, cy = (t + b) / 2.0, a = (r - l) / 2.0, c = (b - t) / 2.0;
  for (int y = t; y < b; ++y) {
    // The row centre's distance from the middle in units of the vertical radius, so the half width
    // of the row is a * sqrt(1 - dy * dy).
    double dy = (y + 0.5 - cy) / c;
    double q = 1.0 - dy * dy;
    if (q < 0) {
      rows.push_back({0, 0});
      continue;
    }
    double hw = a * std::sqrt(q);
    // Picks the first and last pixel whose centre x + 0.5 lies inside, then makes the end
    // exclusive. For [0, 4) x [0, 4), row 0 has dy = -0.75 and hw about 1.32, so x0 = ceil(0.18) =
    // 1, x1 = floor(2.82) + 1 = 3 and the span is {1, 3}.
    int x0 = static_cast<int>(std::ceil(cx - hw - 0.5));
    int x1 = static_cast<int>(std::floor(cx + hw - 0.5)) + 1;
    x0 = std::max(x0, l);
    x1 = std::min(x1, r);
    rows.push_back({x0, std::max(x0, x1)});
  }
}

Region EllipseRegion(int l, int t, int r, int b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  Region out;
  // Also keeps the radii above zero, since EllipseRows divides by the vertical one.
  if (r - l < 1 || b - t < 1) return out;
  std::vector<Span> rows;
  EllipseRows(l, t, r, b, rows);
  for (int y = t; y < b; ++y) {
    Span s = rows[y - t];
    if (s.x0 < s.x1) out.AppendRow(y, {s});
  }
  return out;
}

Region RoundRectRegion(int l, int t, int r, int b, int w, int h) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // w and h are the full size of the corner ellipse, not its radii. Their signs are ignored and
  // they are limited to the box, so opposite corners cannot overlap.
  w = std::min(std::abs(w), r - l);
  h = std::min(std::abs(h), b - t);
  if (w < 2 || h < 2) return Region::FromRect(l, t, r, b);
  std::vector<Span> rows;
  EllipseRows(0, 0, w, h, rows);
  Region out;
  int half = h / 2;
  for (int y = t; y < b; ++y) {
    // k picks the ellipse row for the corners, and -1 means a full-width row. With h = 6 in rows 0
    // to 19, rows 0 to 2 use ellipse rows 0 to 2 and rows 17 to 19 use 3 to 5.
    int k = -1;
    if (y - t < half)
      k = y - t;
    else if (b - 1 - y < half)
      k = h - (b - y);
    Span s{l, r};
    if (k >= 0) {
      Span e = rows[k];
      // Moves the ellipse's margins to the ends of the box. A 4 by 4 corner ellipse has the top
      // row {1, 3}, so in a box from 0 to 20 both insets are 1 and the row is {1, 19}.
      int inset = e.x0; // corner ellipse row start within [0, w)
      int insetR = w - e.x1;
      s = {l + inset, r - insetR};
    }
    if (s.x0 < s.x1) out.AppendRow(y, {s});
  }
  return out;
}

Region FrameOf(const Region& rgn, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // The frame is the region less its erosion by w horizontally and h vertically.
  Region eroded = rgn;
  // Visits -h, 0 and h. For the square [0, 10) x [0, 10) with w = h = 1, the two vertical shifts
  // leave rows [1, 9), the two horizontal ones below leave columns [1, 9), and the final
  // difference is a ring one pixel wide.
  for (int dy = -h; dy <= h; dy += (h > 0 ? h : 1)) {
    if (dy == 0) continue;
    Region shifted = rgn;
    shifted.Offset(0, dy);
    eroded = Combine(eroded, shifted, RGN_AND);
  }
  for (int dx = -w; dx <= w; dx += (w > 0 ? w : 1)) {
    if (dx == 0) continue;
    Region shifted = rgn;
    shifted.Offset(dx, 0);
    eroded = Combine(eroded, shifted, RGN_AND);
  }
  return Combine(rgn, eroded, RGN_DIFF);
}

} // namespace kxgdi

using namespace kxgdi;

static HRGN NewRegion(Region r) {
  auto* o = new RegionObj();
  o->type = OBJ_REGION;
  o->rgn = std::move(r);
  return static_cast<HRGN>(Register(o));
}

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  // FromRect makes an empty region from reversed edges, so they are put in order first. Equal
  // edges still produce a region object, only an empty one.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return NewRegion(Region::FromRect(x1, y1, x2, y2));
}
HRGN CreateRectRgnIndirect(const RECT* r) {
  if (!r) return nullptr;
  return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}
HRGN CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h) {
  return NewRegion(RoundRectRegion(x1, y1, x2, y2, w, h));
}
HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  return NewRegion(EllipseRegion(x1, y1, x2, y2));
}
HRGN CreateEllipticRgnIndirect(const RECT* r) {
  if (!r) return nullptr;
  return CreateEllipticRgn(r->left, r->top, r->right, r->bottom);
}
HRGN CreatePolygonRgn(const POINT* pts, int n, int mode) {
  if (!pts || n < 2 || (mode != ALTERNATE && mode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The single count is passed as an array of one. Two points are accepted but enclose nothing, as
  // both crossings in a row fall on the same x.
  return NewRegion(PolygonRegion(pts, &n, 1, mode));
}
HRGN CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int mode) {
  if (!pts || !counts || polys < 1 || (mode != ALTERNATE && mode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  for (int i = 0; i < polys; ++i)
    if (counts[i] < 2) return nullptr;
  return NewRegion(PolygonRegion(pts, counts, polys, mode));
}

// dst must already be a region and may also be one of the sources: Combine returns a new value
// that is assigned only once it is complete. src2 is not looked up for RGN_COPY.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  RegionObj* d = AsRegion(dst);
  RegionObj* a = AsRegion(src1);
  if (!d || !a || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (mode == RGN_COPY) {
    d->rgn = a->rgn;
  } else {
    RegionObj* b = AsRegion(src2);
    if (!b) return ERROR;
    // A region combined into itself without a change keeps its storage.
    if (d != a || !KeepsFirst(a->rgn, b->rgn, mode)) d->rgn = Combine(a->rgn, b->rgn, mode);
  }
  return d->rgn.Complexity();
}

BOOL EqualRgn(HRGN h1, HRGN h2) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  RegionObj* a = AsRegion(h1);
  RegionObj* b = AsRegion(h2);
  if (!a || !b) return ERROR;
  return a->rgn == b->rgn ? TRUE : FALSE;
}

int OffsetRgn(HRGN h, int x, int y) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  RegionObj* r = AsRegion(h);
  if (!r) return ERROR;
  r->rgn.Offset(x, y);
  return r->rgn.Complexity();
}

int GetRgnBox(HRGN h, LPRECT rc) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  RegionObj* r = AsRegion(h);
  if (!r || !rc) return ERROR;
  *rc = r->rgn.Box();
  return r->rgn.Complexity();
}

BOOL PtInRegion(HRGN h, int x, int y) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  RegionObj* r = AsRegion(h);
  return r && r->rgn.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN h, const RECT* rc) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  RegionObj* r = AsRegion(h);
  if (!r || !rc) return FALSE;
  // Intersects rejects reversed rectangles, so the corners are put in order first. One with zero
  // width or height still gives FALSE.
  RECT n{std::min(rc->left, rc->right), std::min(rc->top, rc->bottom), std::max(rc->left, rc->right),
         std::max(rc->top, rc->bottom)};
  return r->rgn.Intersects(n) ? TRUE : FALSE;
}

// Replaces the contents of the existing object, so the handle stays the same.
BOOL SetRectRgn(HRGN h, int l, int t, int r, int b) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  RegionObj* o = AsRegion(h);
  if (!o) return FALSE;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  o->rgn = Region::FromRect(l, t, r, b);
  return TRUE;
}

DWORD GetRegionData(HRGN h, DWORD nCount, RGNDATA* data) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  RegionObj* o = AsRegion(h);
  if (!o) return 0;
  std::vector<RECT> rects = o->rgn.Rects();
  DWORD need = sizeof(RGNDATAHEADER) + static_cast<DWORD>(rects.size() * sizeof(RECT));
  // With no buffer, or one too small, nothing is written and the needed size is returned, so a
  // caller can ask first and then allocate.
  if (!data || nCount < need) return need;
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects.size());
  data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  data->rdh.rcBound = o->rgn.Box();
  if (!rects.empty()) std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
  return need;
}

HRGN ExtCreateRegion(const XFORM* x, DWORD nCount, const RGNDATA* data) {
  if (!data || nCount < sizeof(RGNDATAHEADER) || data->rdh.iType != RDH_RECTANGLES ||
      nCount < data->rdh.dwSize + data->rdh.nCount * sizeof(RECT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const char* base = reinterpret_cast<const char*>(data) + data->rdh.dwSize;
  Region r;
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    RECT rc;
    // Copied bytewise because dwSize sets where the rectangles start, and that need not be aligned
    // for a RECT.
    std::memcpy(&rc, base + i * sizeof(RECT), sizeof(RECT));
    if (x) {
      // In double: a float holds whole numbers exactly only up to 2^24.
      auto map = [](LONG v, float m, float d) { return static_cast<double>(v) * m + d; };
      double l = map(rc.left, x->eM11, x->eDx), rr = map(rc.right, x->eM11, x->eDx);
      double t = map(rc.top, x->eM22, x->eDy), b = map(rc.bottom, x->eM22, x->eDy);
      // A negative scale swaps the edges, so min and max put them back in order. lround takes
      // halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
      rc = {static_cast<LONG>(std::lround(std::min(l, rr))), static_cast<LONG>(std::lround(std::min(t, b))),
            static_cast<LONG>(std::lround(std::max(l, rr))), static_cast<LONG>(std::lround(std::max(t, b)))};
    }
    // Adding them one by one lets the rectangles overlap and come in any order. An empty one
    // leaves r as it is.
    r = Combine(r, Region::FromRect(rc.left, rc.top, rc.right, rc.bottom), RGN_OR);
  }
  return NewRegion(std::move(r));
}

// ---------------------------------------------------------------------------------------------------
// Rectangle helpers
BOOL SetRect(LPRECT r, int l, int t, int rr, int b) {
  if (!r) return FALSE;
  *r = {l, t, rr, b};
  return TRUE;
}
BOOL SetRectEmpty(LPRECT r) {
  return SetRect(r, 0, 0, 0, 0);
}
BOOL CopyRect(LPRECT d, const RECT* s) {
  if (!d || !s) return FALSE;
  *d = *s;
  return TRUE;
}
// Each side moves by dx or dy, so the width grows by 2 * dx; negative amounts shrink it and can
// turn the rectangle inside out.
BOOL InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->top -= dy;
  r->right += dx;
  r->bottom += dy;
  return TRUE;
}
BOOL OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}
BOOL IsRectEmpty(const RECT* r) {
  return !r || r->left >= r->right || r->top >= r->bottom;
}
// Left and top edges are in, right and bottom edges are out, matching the half-open spans of the
// regions.
BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
BOOL IntersectRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return FALSE;
  // Worked out in a local first, so d may point to a or b.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (r.left >= r.right || r.top >= r.bottom) {
    *d = {0, 0, 0, 0};
    return FALSE;
  }
  *d = r;
  return TRUE;
}
BOOL UnionRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return FALSE;
  // An empty rectangle is left out whatever its position; otherwise {50, 50, 50, 50} would stretch
  // the union out to that point.
  if (IsRectEmpty(a)) {
    *d = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b;
  } else if (IsRectEmpty(b)) {
    *d = *a;
  } else {
    *d = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
          std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(d);
}
BOOL SubtractRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return FALSE;
  RECT r = *a, i;
  if (IntersectRect(&i, a, b)) {
    // The result has to be one rectangle, so a is trimmed only when the overlap spans its full
    // height or width and touches a side. {0, 0, 10, 10} less {6, 0, 20, 10} gives {0, 0, 6, 10};
    // an overlap in a corner or the middle leaves a unchanged.
    if (i.top == r.top && i.bottom == r.bottom) {
      if (i.left == r.left)
        r.left = i.right;
      else if (i.right == r.right)
        r.right = i.left;
    } else if (i.left == r.left && i.right == r.right) {
      if (i.top == r.top)
        r.top = i.bottom;
      else if (i.bottom == r.bottom)
        r.bottom = i.top;
    }
  }
  *d = r;
  return !IsRectEmpty(d);
}
