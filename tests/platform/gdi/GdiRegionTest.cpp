// Region algebra: combine modes, polygon fill rules, equality, offsets, region data.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/WinGDI.h"

namespace {

// Pixel membership of a region over a small grid, as rows of '#' and '.'.
std::vector<std::string> Grid(HRGN r, int w, int h) {
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string s;
    for (int x = 0; x < w; ++x)
      s += PtInRegion(r, x, y) ? '#' : '.';
    rows.push_back(s);
  }
  return rows;
}

TEST(GdiRegion, CombineModes) {
  // The result is the kind of region: SIMPLEREGION when one rectangle is enough, as for AND with
  // [2,4)x[1,2), and COMPLEXREGION when several are needed.
  struct Case {
    int mode;
    int result;
    std::vector<std::string> grid;
  };
  // A = [0,4)x[0,2), B = [2,6)x[1,3)
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, {"......", "..##..", "......"}},
      {RGN_OR, COMPLEXREGION, {"####..", "######", "..####"}},
      {RGN_XOR, COMPLEXREGION, {"####..", "##..##", "..####"}},
      {RGN_DIFF, COMPLEXREGION, {"####..", "##....", "......"}},
      {RGN_COPY, SIMPLEREGION, {"####..", "####..", "......"}},
  };
  for (const Case& c : cases) {
    // CombineRgn writes into an existing region, so d is created empty first.
    HRGN a = CreateRectRgn(0, 0, 4, 2), b = CreateRectRgn(2, 1, 6, 3), d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.result) << c.mode;
    EXPECT_EQ(Grid(d, 6, 3), c.grid) << c.mode;
    DeleteObject(a), DeleteObject(b), DeleteObject(d);
  }
}

TEST(GdiRegion, CombineIntoOperandAndEmptyResults) {
  HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(10, 10, 12, 12);
  // The destination is also a source here, so the result must not depend on a being overwritten
  // too early.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), NULLREGION);
  RECT box;
  EXPECT_EQ(GetRgnBox(a, &box), NULLREGION);
  // a is empty by now; its old content must not show up in the result.
  EXPECT_EQ(CombineRgn(a, b, b, RGN_OR), SIMPLEREGION);
  HRGN c = CreateRectRgn(10, 10, 12, 12);
  EXPECT_TRUE(EqualRgn(a, c));
  // Two halves that touch merge back into one rectangle (canonical form).
  HRGN left = CreateRectRgn(0, 0, 5, 5), right = CreateRectRgn(5, 0, 10, 5),
       whole = CreateRectRgn(0, 0, 10, 5);
  EXPECT_EQ(CombineRgn(left, left, right, RGN_OR), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(left, whole));
  for (HRGN h : {a, b, c, left, right, whole})
    DeleteObject(h);
}

// Cutting a region to a rectangle or a rectangle out of it, and adding a rectangle, take shortcuts (a
// region kept as it is when the rectangle adds or cuts nothing); they must give the very bands the
// general sweep gives, for regions made by combining and by the shape rasterisers.
TEST(GdiRegion, CuttingByARectangleMatchesTheGeneralSweep) {
  using kxgdi::Region;
  // The fixed seed makes the cases repeat from run to run, so the case number in a failure message
  // can be found again.
  std::mt19937 rng(7);
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto rect = [&] {
    // Width and height may be 0, so empty rectangles are among the operands, and some lie partly
    // at negative coordinates.
    const int l = coord(-5, 40), t = coord(-5, 40);
    return Region::FromRect(l, t, l + coord(0, 30), t + coord(0, 30));
  };
  auto shape = [&]() -> Region {
    switch (coord(0, 3)) {
    case 0: {
      // Built with CombineBySweep, not Combine, so that the operands do not depend on the
      // shortcuts being tested.
      Region r = rect();
      for (int i = coord(0, 6); i > 0; --i)
        r = kxgdi::CombineBySweep(r, rect(), coord(0, 2) == 0 ? RGN_DIFF : coord(0, 1) ? RGN_OR : RGN_XOR);
      return r;
    }
    case 1:
      // Left and top are at most 10, right and bottom at least 11, so the box is never empty.
      return kxgdi::EllipseRegion(coord(0, 10), coord(0, 10), coord(11, 45), coord(11, 45));
    case 2:
      return kxgdi::RoundRectRegion(coord(0, 10), coord(0, 10), coord(11, 45), coord(11, 45), 9, 7);
    default: {
      // Five random points may cross or coincide. The braces fix the order in which the
      // coordinates are drawn, which keeps the sequence repeatable.
      const POINT pts[] = {{coord(0, 40), coord(0, 40)},
                           {coord(0, 40), coord(0, 40)},
                           {coord(0, 40), coord(0, 40)},
                           {coord(0, 40), coord(0, 40)},
                           {coord(0, 40), coord(0, 40)}};
      const int counts[] = {5};
      return kxgdi::PolygonRegion(pts, counts, 1, coord(0, 1) ? ALTERNATE : WINDING);
    }
    }
  };
  for (int i = 0; i < 2000; ++i) {
    const int x = coord(0, 44), y = coord(0, 44);
    // dot is at most 3 by 3 pixels, so it often falls wholly inside or outside a, where adding or
    // cutting it changes nothing. It can also be empty.
    const Region a = shape(), r = rect(), dot = Region::FromRect(x, y, x + coord(0, 3), y + coord(0, 3));
    ASSERT_TRUE(kxgdi::Combine(a, r, RGN_AND) == kxgdi::CombineBySweep(a, r, RGN_AND)) << "case " << i;
    ASSERT_TRUE(kxgdi::Combine(r, a, RGN_AND) == kxgdi::CombineBySweep(r, a, RGN_AND)) << "case " << i;
    // AND and OR are tried with the rectangle on either side. DIFF depends on the order, and only
    // cutting the rectangle out of the shape is compared.
    for (const Region* b : {&r, &dot}) {
      for (const int mode : {RGN_DIFF, RGN_OR})
        ASSERT_TRUE(kxgdi::Combine(a, *b, mode) == kxgdi::CombineBySweep(a, *b, mode)) << "case " << i;
      ASSERT_TRUE(kxgdi::Combine(*b, a, RGN_OR) == kxgdi::CombineBySweep(*b, a, RGN_OR)) << "case " << i;
    }
  }
}

TEST(GdiRegion, PolygonFillModes) {
  // A pentagram: the centre pentagon is outside with ALTERNATE and inside with WINDING.
  const POINT star[] = {{50, 0}, {79, 90}, {2, 34}, {97, 34}, {20, 90}};
  HRGN alt = CreatePolygonRgn(star, 5, ALTERNATE), wind = CreatePolygonRgn(star, 5, WINDING);
  // The outline runs twice around the centre: an even number, so outside for ALTERNATE, but not
  // zero, so inside for WINDING.
  EXPECT_FALSE(PtInRegion(alt, 50, 50));
  EXPECT_TRUE(PtInRegion(wind, 50, 50));
  EXPECT_TRUE(PtInRegion(alt, 50, 10)); // a point of the star is in both
  EXPECT_TRUE(PtInRegion(wind, 50, 10));
  EXPECT_FALSE(EqualRgn(alt, wind));
  // A rectangle polygon covers exactly the half-open rectangle.
  const POINT sq[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  HRGN p = CreatePolygonRgn(sq, 4, ALTERNATE), r = CreateRectRgn(1, 1, 5, 4);
  EXPECT_TRUE(EqualRgn(p, r));
  // 7 is neither of the two fill modes, and no region is made.
  EXPECT_EQ(CreatePolygonRgn(sq, 4, 7), nullptr);
  for (HRGN h : {alt, wind, p, r})
    DeleteObject(h);
}

TEST(GdiRegion, ShapesStayInsideTheirBox) {
  struct Case {
    HRGN rgn;
    bool symmetric;
  };
  // The regions are made in the table itself, so the loop has to delete each one after its checks.
  const Case cases[] = {{CreateEllipticRgn(0, 0, 9, 7), true}, {CreateRoundRectRgn(0, 0, 9, 7, 4, 4), true}};
  for (const Case& c : cases) {
    RECT box;
    EXPECT_EQ(GetRgnBox(c.rgn, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 9);
    EXPECT_EQ(box.bottom, 7);
    EXPECT_FALSE(PtInRegion(c.rgn, 0, 0)); // corners are cut
    EXPECT_TRUE(PtInRegion(c.rgn, 4, 3));
    // Compares each pixel with its point reflection through the centre (4, 3): (0, 0) with (8, 6),
    // for example.
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x)
        EXPECT_EQ(PtInRegion(c.rgn, x, y), PtInRegion(c.rgn, 8 - x, 6 - y)) << x << "," << y;
    DeleteObject(c.rgn);
  }
}

TEST(GdiRegion, OffsetBoxHitTestsAndSetRect) {
  HRGN r = CreateRectRgn(0, 0, 4, 4);
  EXPECT_EQ(OffsetRgn(r, 10, 20), SIMPLEREGION);
  RECT box;
  GetRgnBox(r, &box);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 24);
  EXPECT_TRUE(PtInRegion(r, 13, 23));
  EXPECT_FALSE(PtInRegion(r, 14, 23)); // right and bottom edges are outside
  // touching starts at column 14, the excluded right edge, and shares no pixel with the region;
  // overlapping shares just (13, 23).
  RECT touching{14, 20, 20, 24}, overlapping{13, 23, 20, 30};
  EXPECT_FALSE(RectInRegion(r, &touching));
  EXPECT_TRUE(RectInRegion(r, &overlapping));
  EXPECT_TRUE(SetRectRgn(r, 5, 5, 1, 1)); // corners are ordered
  GetRgnBox(r, &box);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.right, 5);
  DeleteObject(r);
}

TEST(GdiRegion, RegionDataRoundTrip) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(3, 3, 6, 6);
  CombineRgn(a, a, b, RGN_DIFF);
  // With no buffer the call only answers the number of bytes needed.
  DWORD size = GetRegionData(a, 0, nullptr);
  ASSERT_EQ(size, sizeof(RGNDATAHEADER) + 4 * sizeof(RECT)); // top band, two side pieces, bottom band
  std::vector<char> buf(size);
  auto* data = reinterpret_cast<RGNDATA*>(buf.data());
  EXPECT_EQ(GetRegionData(a, size, data), size);
  EXPECT_EQ(data->rdh.nCount, 4u);
  HRGN back = ExtCreateRegion(nullptr, size, data);
  EXPECT_TRUE(EqualRgn(a, back));
  // The first four numbers are the identity matrix and the last two the offset, so this moves the
  // region 100 to the right, as OffsetRgn does with back.
  XFORM shift{1, 0, 0, 1, 100, 0};
  HRGN moved = ExtCreateRegion(&shift, size, data);
  OffsetRgn(back, 100, 0);
  EXPECT_TRUE(EqualRgn(moved, back));
  // Coordinates past 2^24 keep their last unit through a transform.
  HRGN far = CreateRectRgn(16777217, 3, 16777219, 5);
  DWORD farSize = GetRegionData(far, 0, nullptr);
  std::vector<char> farBuf(farSize);
  GetRegionData(far, farSize, reinterpret_cast<RGNDATA*>(farBuf.data()));
  XFORM identity{1, 0, 0, 1, 0, 0};
  HRGN farBack = ExtCreateRegion(&identity, farSize, reinterpret_cast<RGNDATA*>(farBuf.data()));
  RECT box{};
  GetRgnBox(farBack, &box);
  EXPECT_EQ(box.left, 16777217);
  EXPECT_EQ(box.right, 16777219);
  for (HRGN h : {a, b, back, moved, far, farBack})
    DeleteObject(h);
}

TEST(GdiRegion, InvalidHandlesFailQuietly) {
  HRGN dead = CreateRectRgn(0, 0, 1, 1);
  DeleteObject(dead);
  // live is made after dead was deleted, so the checks below also need the old handle not to name
  // the new region.
  HRGN live = CreateRectRgn(0, 0, 1, 1);
  RECT box;
  // One dead operand is enough to make the call fail, even though the destination and the other
  // operand are valid.
  EXPECT_EQ(CombineRgn(live, dead, live, RGN_OR), ERROR);
  EXPECT_EQ(GetRgnBox(dead, &box), ERROR);
  EXPECT_EQ(OffsetRgn(dead, 1, 1), ERROR);
  EXPECT_FALSE(PtInRegion(dead, 0, 0));
  EXPECT_EQ(GetRegionData(dead, 0, nullptr), 0u);
  EXPECT_FALSE(DeleteObject(dead));
  EXPECT_EQ(GetObjectType(dead), 0u);
  DeleteObject(live);
}

} // namespace
