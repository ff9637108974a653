// Polygon filling with integer vertices: a pixel is filled when its whole-number point lies inside the
// outline, left and top edges included, right and bottom edges excluded; the fill meets a one-pixel outline
// without a gap, and polygon regions cover the same pixels as the filled polygon.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/gdi/GdiTestUtil.h"

using gditest::Canvas;

namespace {

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

struct FillCase {
  const char* name;
  std::vector<POINT> pts;
  std::vector<std::string> mask; // '#' = filled
};

const FillCase kFills[] = {
    {"axis-aligned rectangle", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {"####..", "####..", "####..", "......"}},
    // Right edge x = 2y: row y covers x in [0, 2y).
    {"right triangle leaning right", {{0, 0}, {6, 3}, {0, 3}}, {"......", "##....", "####..", "......"}},
    // Left edge x = 6 - 2y: row y covers x in [6 - 2y, 6).
    {"right triangle leaning left", {{6, 0}, {6, 3}, {0, 3}}, {"......", "....##", "..####", "......"}},
    // A downward arrow head: rows [y, 6 - y) keep their symmetry down to the two-pixel tip.
    {"arrow head", {{0, 0}, {6, 0}, {3, 3}}, {"######", ".####.", "..##..", "......"}},
};

TEST(GdiPolygon, FillWithoutPenSamplesWholeNumberPoints) {
  for (const FillCase& f : kFills) {
    Canvas c(6, 4);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    HGDIOBJ b = SelectObject(c.dc, CreateSolidBrush(kRed));
    EXPECT_TRUE(Polygon(c.dc, f.pts.data(), static_cast<int>(f.pts.size())));
    DeleteObject(SelectObject(c.dc, b));
    EXPECT_EQ(c.Mask(kRed), f.mask) << f.name;
    // The polygon region holds exactly the filled pixels.
    HRGN r = CreatePolygonRgn(f.pts.data(), static_cast<int>(f.pts.size()), ALTERNATE);
    ASSERT_NE(r, nullptr);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        EXPECT_EQ(PtInRegion(r, x, y) != FALSE, c.At(x, y) == kRed) << f.name << " at " << x << "," << y;
    DeleteObject(r);
  }
}

// Slanted triangles drawn with a one-pixel pen and a brush: along every row and every column the pixels
// between the first and last outline pixel are all outline or fill, never background.
TEST(GdiPolygon, FillMeetsTheOutlineWithoutGaps) {
  const std::vector<POINT> shapes[] = {
      {{2, 1}, {17, 6}, {5, 14}},
      {{18, 2}, {3, 9}, {14, 17}},
      {{1, 1}, {18, 1}, {10, 5}},
      {{9, 1}, {18, 18}, {1, 12}},
  };
  for (const std::vector<POINT>& pts : shapes) {
    Canvas c(20, 20);
    HGDIOBJ p = SelectObject(c.dc, CreatePen(PS_SOLID, 1, kBlue));
    HGDIOBJ b = SelectObject(c.dc, CreateSolidBrush(kRed));
    Polygon(c.dc, pts.data(), static_cast<int>(pts.size()));
    DeleteObject(SelectObject(c.dc, p));
    DeleteObject(SelectObject(c.dc, b));
    auto gapFree = [&](bool rows) {
      for (int i = 0; i < 20; ++i) {
        auto at = [&](int j) { return rows ? c.At(j, i) : c.At(i, j); };
        int first = -1, last = -1;
        for (int j = 0; j < 20; ++j)
          if (at(j) == kBlue) {
            if (first < 0) first = j;
            last = j;
          }
        for (int j = first + 1; first >= 0 && j < last; ++j)
          if (at(j) == kWhite) return false;
      }
      return true;
    };
    std::string where = "triangle at " + std::to_string(pts[0].x) + "," + std::to_string(pts[0].y);
    EXPECT_TRUE(gapFree(true)) << where << "\n" << testing::PrintToString(c.Mask(kWhite));
    EXPECT_TRUE(gapFree(false)) << where << "\n" << testing::PrintToString(c.Mask(kWhite));
  }
}

} // namespace
