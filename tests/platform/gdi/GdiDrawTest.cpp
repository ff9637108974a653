// Aliased drawing: exact pixels of every primitive, device-context state, clipping and paths.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/gdi/GdiTestUtil.h"

using gditest::Canvas;

namespace {

const COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255), kBlue = RGB(0, 0, 255);

// The strings of mask are the rows of the 6 by 4 canvas the loop below makes, so each entry needs
// four strings of six characters.
struct Shape {
  const char* name;
  void (*draw)(HDC);
  std::vector<std::string> mask; // '#' = red (pen or brush)
};

TEST(GdiDraw, PrimitivesArePixelExact) {
  const Shape shapes[] = {
      {"FillRect is half-open",
       [](HDC dc) {
         // The right and bottom edges are left out: 1..4 by 1..3 paints columns 1 to 3 of rows 1
         // and 2.
         RECT r{1, 1, 4, 3};
         HBRUSH b = CreateSolidBrush(kRed);
         FillRect(dc, &r, b);
         DeleteObject(b);
       },
       {"......", ".###..", ".###..", "......"}},
      {"FrameRect",
       [](HDC dc) {
         RECT r{0, 0, 5, 4};
         HBRUSH b = CreateSolidBrush(kRed);
         // FrameRect draws its one-pixel border with the brush, inside the rectangle: columns 0
         // and 4, rows 0 and 3. No pen takes part.
         FrameRect(dc, &r, b);
         DeleteObject(b);
       },
       {"#####.", "#...#.", "#...#.", "#####."}},
      {"Rectangle covers left..right-1",
       [](HDC dc) {
         // SelectObject hands back the pen that was there before. Selecting that one again at the
         // end returns the red pen, which can then be deleted because no device context holds it
         // any more. The other entries use the same pattern.
         HGDIOBJ p = SelectObject(dc, CreatePen(PS_SOLID, 1, kRed));
         // The null brush leaves the interior alone, so the mask shows the outline only.
         SelectObject(dc, GetStockObject(NULL_BRUSH));
         Rectangle(dc, 1, 0, 5, 4);
         DeleteObject(SelectObject(dc, p));
       },
       {".####.", ".#..#.", ".#..#.", ".####."}},
      {"Rectangle without pen fills one pixel less",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(NULL_PEN));
         HGDIOBJ b = SelectObject(dc, CreateSolidBrush(kRed));
         // With no pen the fill gives up the last column and row that the outline would take: 0..4
         // by 0..3 comes out as 3 by 2 pixels.
         Rectangle(dc, 0, 0, 4, 3);
         DeleteObject(SelectObject(dc, b));
       },
       {"###...", "###...", "......", "......"}},
      {"LineTo excludes its last pixel",
       [](HDC dc) {
         // A width of 0 asks for a line one pixel wide.
         HGDIOBJ p = SelectObject(dc, CreatePen(PS_SOLID, 0, kRed));
         MoveToEx(dc, 0, 0, nullptr);
         LineTo(dc, 5, 0);
         // This line starts where the first one ended, so it paints the corner (5, 0) that the
         // first left out. It stops before (5, 3), which leaves row 3 empty.
         LineTo(dc, 5, 3);
         DeleteObject(SelectObject(dc, p));
       },
       {"######", ".....#", ".....#", "......"}},
      {"Diagonal line",
       [](HDC dc) {
         HGDIOBJ p = SelectObject(dc, CreatePen(PS_SOLID, 1, kRed));
         MoveToEx(dc, 0, 0, nullptr);
         // The end point (4, 4) would lie below the canvas anyway; the last pixel painted is (3,
         // 3).
         LineTo(dc, 4, 4);
         DeleteObject(SelectObject(dc, p));
       },
       {"#.....", ".#....", "..#...", "...#.."}},
      {"Ellipse stays inside its box",
       [](HDC dc) {
         HGDIOBJ p = SelectObject(dc, CreatePen(PS_SOLID, 1, kRed));
         HGDIOBJ b = SelectObject(dc, CreateSolidBrush(kRed));
         // Pen and brush are both red, so the mask is outline and fill together. The box 0..6 by
         // 0..4 is filled up to column 5 and row 3, with only the four corner pixels missing.
         Ellipse(dc, 0, 0, 6, 4);
         DeleteObject(SelectObject(dc, p));
         DeleteObject(SelectObject(dc, b));
       },
       {".####.", "######", "######", ".####."}},
      {"Polygon fill and outline",
       [](HDC dc) {
         HGDIOBJ p = SelectObject(dc, CreatePen(PS_SOLID, 1, kRed));
         SelectObject(dc, GetStockObject(NULL_BRUSH));
         const POINT tri[] = {{0, 0}, {3, 3}, {0, 3}};
         // Polygon closes the figure itself. The edge from (0, 3) back to (0, 0) is not in the
         // point list, yet column 0 is red in every row.
         Polygon(dc, tri, 3);
         DeleteObject(SelectObject(dc, p));
       },
       {"#.....", "##....", "#.#...", "####.."}},
      {"PatBlt with the brush",
       [](HDC dc) {
         HGDIOBJ b = SelectObject(dc, CreateSolidBrush(kRed));
         // PatBlt takes a width and a height, not a right and bottom edge: 2, 1, 2, 2 paints
         // columns 2 and 3 of rows 1 and 2.
         PatBlt(dc, 2, 1, 2, 2, PATCOPY);
         DeleteObject(SelectObject(dc, b));
       },
       {"......", "..##..", "..##..", "......"}},
      {"SetPixel", [](HDC dc) { SetPixel(dc, 5, 3, kRed); }, {"......", "......", "......", ".....#"}},
  };
  // Every shape gets a new canvas, so pens, brushes and pixels left by one entry cannot reach the
  // next.
  for (const Shape& s : shapes) {
    Canvas c(6, 4);
    s.draw(c.dc);
    EXPECT_EQ(c.Mask(kRed), s.mask) << s.name;
  }
}

TEST(GdiDraw, WidePenAndStyledPen) {
  Canvas c(20, 10);
  HGDIOBJ p = SelectObject(c.dc, CreatePen(PS_SOLID, 3, kRed));
  MoveToEx(c.dc, 2, 5, nullptr);
  // A pen three pixels wide is centred on the line, so a stroke along row 5 covers rows 4 to 6.
  LineTo(c.dc, 17, 5);
  DeleteObject(SelectObject(c.dc, p));
  // The columns checked keep two pixels or more away from the ends at 2 and 17, so the form of the
  // end caps plays no part.
  for (int x = 4; x < 16; ++x) {
    EXPECT_EQ(c.At(x, 4), kRed);
    EXPECT_EQ(c.At(x, 6), kRed);
    EXPECT_EQ(c.At(x, 3), kWhite);
    EXPECT_EQ(c.At(x, 7), kWhite);
  }
  // A dotted one-pixel pen alternates 3 on, 3 off; gaps take the background colour when opaque.
  Canvas d(12, 1);
  // The background mode is left at its default, opaque, so the gaps between the dots are painted
  // blue instead of staying white.
  SetBkColor(d.dc, kBlue);
  p = SelectObject(d.dc, CreatePen(PS_DOT, 1, kRed));
  MoveToEx(d.dc, 0, 0, nullptr);
  // Twelve pixels hold two full periods of six. The two masks below complement each other, so
  // every pixel must be either pen or background colour.
  LineTo(d.dc, 12, 0);
  DeleteObject(SelectObject(d.dc, p));
  EXPECT_EQ(d.Mask(kRed), std::vector<std::string>{"###...###..."});
  EXPECT_EQ(d.Mask(kBlue), std::vector<std::string>{"...###...###"});
}

// Wide strokes are found in a mask of the figure; each run of pixels must come out the same wherever it
// falls in the mask's rows (runs are found eight pixels at a time).
TEST(GdiDraw, WidePenRunsAreAlikeAtEveryColumn) {
  // With this width the loop yields 13 teeth, at x = 3, 9, 16, 24, 33, 43, 54, 66, 79, 93, 108,
  // 124 and 141. Their remainders modulo 8 take every value from 0 to 7, so a run starts at each
  // place within a group of eight pixels. A change of width, start or gap should keep that
  // property.
  Canvas c(160, 12);
  HGDIOBJ p = SelectObject(c.dc, CreatePen(PS_SOLID, 3, kRed));
  std::vector<POINT> pts;
  std::vector<DWORD> counts;
  std::vector<int> xs;
  // The condition x + 3 < c.w keeps the seven columns that tooth() cuts out inside the row.
  for (int x = 3, gap = 6; x + 3 < c.w; x += gap, ++gap) { // teeth ever farther apart: 6, 7, 8 ... pixels
    xs.push_back(x);
    pts.push_back({x, 2});
    pts.push_back({x, 9});
    // Each tooth is a polyline of its own with two points. Without separate counts the teeth would
    // be joined by strokes between them.
    counts.push_back(2);
  }
  PolyPolyline(c.dc, pts.data(), counts.data(), static_cast<DWORD>(counts.size()));
  DeleteObject(SelectObject(c.dc, p));
  std::vector<std::string> mask = c.Mask(kRed);
  // The windows of the first two teeth, columns 0..6 and 6..12, share column 6. The strokes cover
  // only 2..4 and 8..10, so no red pixel is counted twice below.
  auto tooth = [&](int x) { // the columns x-3 .. x+3 of every row
    std::string t;
    for (const std::string& row : mask)
      t += row.substr(static_cast<size_t>(x - 3), 7) + "|";
    return t;
  };
  // If nothing at all were drawn, the teeth would still be equal to each other; this check rules
  // that out.
  EXPECT_NE(tooth(xs[0]).find('#'), std::string::npos);
  int count = 0;
  for (int x : xs) {
    std::string t = tooth(x);
    EXPECT_EQ(t, tooth(xs[0])) << "tooth at " << x;
    count += static_cast<int>(std::count(t.begin(), t.end(), '#'));
  }
  EXPECT_EQ(c.Count(kRed), count); // and nothing between the teeth
}

// What a wide pen paints inside a clip region is what it paints without one, cut by the region, also
// where the figure reaches far beyond the surface (sharp miters, far-away points).
TEST(GdiDraw, WidePenUnderClipIsTheWholeStrokeClipped) {
  // The points lie partly outside the 64 by 50 canvas on all sides, so strokes enter and leave the
  // surface as well as the clip rectangle.
  const POINT zigzag[] = {{-30, 60}, {10, 2}, {20, 70}, {34, -20}, {44, 60}, {90, 30}};
  const POINT far[] = {{-100000, 9}, {100000, 11}, {100000, 40}};
  // The clip rectangle is in device pixels, with right and bottom excluded. The pixel loop below
  // applies the same rule by hand.
  struct Case {
    const char* name;
    DWORD style;
    int width;
    const POINT* pts;
    int n;
    RECT clip;
  };
  const Case cases[] = {
      {"cosmetic", PS_SOLID, 3, zigzag, 6, {12, 10, 40, 40}},
      {"miter joins", PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER | PS_ENDCAP_FLAT, 7, zigzag, 6, {0, 0, 30, 9}},
      {"miter at the clip's edge", PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER, 9, zigzag, 6, {22, 40, 64, 50}},
      {"dashed bevels",
       PS_GEOMETRIC | PS_DASHDOT | PS_JOIN_BEVEL | PS_ENDCAP_SQUARE,
       5,
       zigzag,
       6,
       {5, 5, 60, 45}},
      {"far-away points", PS_SOLID, 3, far, 3, {20, 0, 50, 30}},
  };
  for (const Case& k : cases) {
    LOGBRUSH lb{BS_SOLID, kRed, 0};
    // Join and end-cap styles need a geometric pen, which comes from ExtCreatePen and takes its
    // colour from the LOGBRUSH. The plain styles go through CreatePen.
    HPEN pen = (k.style & PS_GEOMETRIC) ? ExtCreatePen(k.style, static_cast<DWORD>(k.width), &lb, 0, nullptr)
                                        : CreatePen(static_cast<int>(k.style), k.width, kRed);
    Canvas whole(64, 50), clipped(64, 50);
    HRGN rgn = CreateRectRgnIndirect(&k.clip);
    SelectClipRgn(clipped.dc, rgn);
    // SelectClipRgn works with a copy of the region, so the handle can be deleted while the clip
    // stays in force.
    DeleteObject(rgn);
    // Both canvases are drawn with the same pen. It is taken out of each device context after use,
    // so that nothing holds it when it is deleted.
    for (Canvas* c : {&whole, &clipped}) {
      HGDIOBJ old = SelectObject(c->dc, pen);
      Polyline(c->dc, k.pts, k.n);
      SelectObject(c->dc, old);
    }
    DeleteObject(pen);
    int inside = 0;
    for (int y = 0; y < whole.h; ++y)
      for (int x = 0; x < whole.w; ++x) {
        bool in = x >= k.clip.left && x < k.clip.right && y >= k.clip.top && y < k.clip.bottom;
        // Counts the red pixels within the clip. A case whose stroke missed the clip rectangle
        // would compare white with white and prove nothing, hence the check after the loops.
        inside += in && whole.At(x, y) == kRed;
        // Inside the clip both canvases must agree; outside it the clipped one must still have its
        // initial white.
        ASSERT_EQ(clipped.At(x, y), in ? whole.At(x, y) : kWhite) << k.name << " at " << x << "," << y;
      }
    EXPECT_GT(inside, 0) << k.name;
  }
}

// Each mode combines pen and destination bit by bit in every colour channel. The line is drawn
// over a canvas already filled with the destination colour.
TEST(GdiDraw, Rop2Modes) {
  struct Case {
    int rop2;
    COLORREF pen, dst, out;
  };
  // For example, XOR of pen (255, 0, 15) with 15 in each channel gives (240, 15, 0). R2_NOT
  // ignores the pen and inverts the destination: (0, 255, 16) becomes (255, 0, 239). R2_MASKPEN is
  // AND, so 0xF0 with 0x3C leaves 0x30, and R2_MERGEPEN is OR, so 0xF0 with 0x0C gives 0xFC.
  const Case cases[] = {
      {R2_COPYPEN, RGB(1, 2, 3), RGB(200, 200, 200), RGB(1, 2, 3)},
      {R2_XORPEN, RGB(255, 0, 15), RGB(15, 15, 15), RGB(240, 15, 0)},
      {R2_NOT, RGB(1, 2, 3), RGB(0, 255, 16), RGB(255, 0, 239)},
      {R2_MASKPEN, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x3C), RGB(0x30, 0x0C, 0x3C)},
      {R2_MERGEPEN, RGB(0xF0, 0x0F, 0x00), RGB(0x0C, 0x30, 0x00), RGB(0xFC, 0x3F, 0x00)},
      {R2_NOTCOPYPEN, RGB(0, 255, 1), RGB(9, 9, 9), RGB(255, 0, 254)},
      {R2_BLACK, RGB(9, 9, 9), RGB(9, 9, 9), RGB(0, 0, 0)},
      {R2_WHITE, RGB(9, 9, 9), RGB(9, 9, 9), RGB(255, 255, 255)},
      {R2_NOP, RGB(9, 9, 9), RGB(7, 8, 9), RGB(7, 8, 9)},
  };
  for (const Case& k : cases) {
    Canvas c(3, 1, k.dst);
    SetROP2(c.dc, k.rop2);
    HGDIOBJ p = SelectObject(c.dc, CreatePen(PS_SOLID, 1, k.pen));
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 3, 0);
    DeleteObject(SelectObject(c.dc, p));
    EXPECT_EQ(c.At(1, 0), k.out) << k.rop2;
  }
}

TEST(GdiDraw, HatchAndPatternBrushesFollowTheBrushOrigin) {
  Canvas c(8, 8);
  SetBkMode(c.dc, TRANSPARENT);
  HBRUSH h = CreateHatchBrush(HS_VERTICAL, kRed);
  RECT r{0, 0, 8, 8};
  FillRect(c.dc, &r, h); // fills are blits: the hatch background is painted whatever the mode
  DeleteObject(h);
  for (int y = 0; y < 8; ++y)
    EXPECT_EQ(c.Mask(kRed)[y], ".......#");
  // A 2 x 2 checkerboard pattern from a monochrome bitmap: 0 bits take the text colour.
  const BYTE bits[] = {0x40, 0x00, 0x80, 0x00};
  HBITMAP bm = CreateBitmap(2, 2, 1, 1, bits);
  HBRUSH pb = CreatePatternBrush(bm);
  // The colours are set after the brush was made and still count: a monochrome pattern takes its
  // two colours from the device context when it is painted.
  SetTextColor(c.dc, kRed);
  SetBkColor(c.dc, kBlue);
  // The origin moves the pattern one pixel right. Column 0 now shows pattern column 1, a 1 bit and
  // so blue, and column 1 shows pattern column 0, a 0 bit and so red. With the origin at 0 the two
  // masks would be swapped.
  SetBrushOrgEx(c.dc, 1, 0, nullptr);
  FillRect(c.dc, &r, pb);
  EXPECT_EQ(c.Mask(kRed)[0], ".#.#.#.#");
  EXPECT_EQ(c.Mask(kBlue)[0], "#.#.#.#.");
  // Deleting a pattern brush does not delete the bitmap it was made from, so both need a call.
  DeleteObject(pb);
  DeleteObject(bm);
}

TEST(GdiDraw, OriginsAndClipping) {
  Canvas c(10, 10);
  HBRUSH b = CreateSolidBrush(kRed);
  SetViewportOrgEx(c.dc, 2, 2, nullptr);
  SetWindowOrgEx(c.dc, 1, 1, nullptr); // logical (1, 1) is device (2, 2)
  // Device = logical - window origin + viewport origin, so 1..3 becomes 2..4: pixels 2 and 3 are
  // painted and 4 is already outside.
  RECT r{1, 1, 3, 3};
  FillRect(c.dc, &r, b);
  EXPECT_EQ(c.At(2, 2), kRed);
  EXPECT_EQ(c.At(3, 3), kRed);
  EXPECT_EQ(c.At(4, 4), kWhite);
  POINT vp;
  GetViewportOrgEx(c.dc, &vp);
  EXPECT_EQ(vp.x, 2);
  // Both origins go back to zero, so that the clip rectangles below, given in logical units, are
  // also device pixels.
  SetViewportOrgEx(c.dc, 0, 0, nullptr);
  SetWindowOrgEx(c.dc, 0, 0, nullptr);
  c.Clear(kWhite);

  EXPECT_EQ(IntersectClipRect(c.dc, 2, 2, 8, 8), SIMPLEREGION);
  // Cutting a hole out of the middle leaves an area that one rectangle cannot describe, hence
  // COMPLEXREGION.
  EXPECT_EQ(ExcludeClipRect(c.dc, 4, 4, 6, 6), COMPLEXREGION);
  RECT all{0, 0, 10, 10};
  FillRect(c.dc, &all, b);
  // The clip is 6 by 6 pixels less the 2 by 2 hole.
  EXPECT_EQ(c.Count(kRed), 36 - 4);
  EXPECT_EQ(c.At(4, 4), kWhite);
  EXPECT_TRUE(PtVisible(c.dc, 2, 2));
  EXPECT_FALSE(PtVisible(c.dc, 5, 5));
  RECT inHole{4, 4, 6, 6}, box;
  EXPECT_FALSE(RectVisible(c.dc, &inHole));
  // The box is the bounding rectangle, 2..8, and does not show the hole; only the return value
  // tells that the clip is more than a rectangle.
  EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 8);
  // GetClipRgn fills an existing region, so an empty one is made first. It answers 1 when a clip
  // region is set and 0 when there is none.
  HRGN got = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(c.dc, got), 1);
  EXPECT_TRUE(PtInRegion(got, 3, 3));
  // A null region removes the clip. The visible area is then the whole surface, a single
  // rectangle.
  EXPECT_EQ(SelectClipRgn(c.dc, nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(c.dc, got), 0);
  DeleteObject(got);
  DeleteObject(b);
}

TEST(GdiDraw, SaveAndRestoreState) {
  Canvas c(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  // SaveDC answers the level it stored, counted from 1. All changes below come after this save and
  // must be undone by returning to it.
  int level = SaveDC(c.dc);
  EXPECT_EQ(level, 1);
  HGDIOBJ oldPen = SelectObject(c.dc, pen);
  SetTextColor(c.dc, kBlue);
  IntersectClipRect(c.dc, 0, 0, 1, 1);
  SetViewportOrgEx(c.dc, 3, 3, nullptr);
  EXPECT_EQ(SaveDC(c.dc), 2);
  // A negative argument counts back from the newest save: -1 would undo only the second, which
  // already holds the red pen and the blue text.
  EXPECT_TRUE(RestoreDC(c.dc, -2)); // back to the first level: everything undone
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), oldPen);
  EXPECT_EQ(GetTextColor(c.dc), 0u);
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(c.dc, r), 0);
  POINT vp;
  GetViewportOrgEx(c.dc, &vp);
  EXPECT_EQ(vp.x, 0);
  EXPECT_FALSE(RestoreDC(c.dc, 1)); // nothing left to restore
  // The pen was deselected by the restore, so it can be deleted for good.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), 0u);
  DeleteObject(r);
}

TEST(GdiDraw, PathsToRegionsAndFills) {
  Canvas c(10, 10);
  BeginPath(c.dc);
  MoveToEx(c.dc, 1, 1, nullptr);
  LineTo(c.dc, 6, 1);
  LineTo(c.dc, 6, 5);
  LineTo(c.dc, 1, 5);
  // Adds the missing side from (1, 5) back to (1, 1).
  CloseFigure(c.dc);
  EndPath(c.dc);
  HRGN r = PathToRegion(c.dc);
  ASSERT_NE(r, nullptr);
  // The path's right and bottom edges are excluded, as in a rectangle region: columns 1 to 5, rows
  // 1 to 4.
  HRGN expect = CreateRectRgn(1, 1, 6, 5);
  EXPECT_TRUE(EqualRgn(r, expect));
  EXPECT_EQ(PathToRegion(c.dc), nullptr); // the path is used up
  BeginPath(c.dc);
  // Between BeginPath and EndPath the rectangle is recorded, not drawn. Only FillPath puts pixels
  // on the canvas, 3 by 3 of them.
  Rectangle(c.dc, 2, 2, 5, 5);
  EndPath(c.dc);
  HGDIOBJ b = SelectObject(c.dc, CreateSolidBrush(kRed));
  EXPECT_TRUE(FillPath(c.dc));
  DeleteObject(SelectObject(c.dc, b));
  EXPECT_EQ(c.Count(kRed), 9);
  DeleteObject(r);
  DeleteObject(expect);
}

TEST(GdiDraw, EdgesFocusRectAndInversion) {
  Canvas c(6, 6);
  RECT r{0, 0, 6, 6};
  // BF_ADJUST shrinks r to what is left inside the edge. A single inner edge is one pixel thick,
  // so 0..6 becomes 1..5.
  DrawEdge(c.dc, &r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(c.At(5, 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(c.At(2, 5), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.right, 5);
  RECT s{0, 0, 6, 6};
  Canvas e(6, 6);
  // EDGE_SUNKEN consists of two rings with the dark colours at the top left. Pixels (0, 0) and (5,
  // 5) belong to the outer ring, (1, 1) and (4, 4) to the inner one.
  DrawEdge(e.dc, &s, EDGE_SUNKEN, BF_RECT);
  EXPECT_EQ(e.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(e.At(1, 1), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(e.At(5, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(e.At(4, 4), GetSysColor(COLOR_3DLIGHT));

  Canvas f(6, 6);
  RECT fr{0, 0, 6, 6};
  DrawFocusRect(f.dc, &fr);
  int dark = 36 - f.Count(kWhite);
  EXPECT_EQ(dark, 10); // every other pixel of the 20-pixel frame
  EXPECT_EQ(f.At(2, 2), kWhite);
  // The focus rectangle is drawn with XOR, so drawing it a second time at the same place brings
  // back the old pixels.
  DrawFocusRect(f.dc, &fr);
  EXPECT_EQ(f.Count(kWhite), 36);
  InvertRect(f.dc, &fr);
  EXPECT_EQ(f.Count(RGB(0, 0, 0)), 36);
}

TEST(GdiDraw, FrameControlsPaintTheirKinds) {
  struct Case {
    UINT type, state;
    int x, y; // a pixel that must show the glyph colour
    COLORREF color;
  };
  const Case cases[] = {
      {DFC_BUTTON, DFCS_BUTTONPUSH, 0, 0, GetSysColor(COLOR_3DLIGHT)},
      {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, 8, 6, GetSysColor(COLOR_WINDOWTEXT)},
      {DFC_SCROLL, DFCS_SCROLLDOWN, 7, 7, GetSysColor(COLOR_BTNTEXT)},
      {DFC_SCROLL, DFCS_SCROLLSIZEGRIP, 15, 14, GetSysColor(COLOR_BTNHIGHLIGHT)},
      {DFC_CAPTION, DFCS_CAPTIONCLOSE, 7, 7, GetSysColor(COLOR_BTNTEXT)},
  };
  for (const Case& k : cases) {
    Canvas c(16, 16);
    RECT r{0, 0, 16, 16};
    EXPECT_TRUE(DrawFrameControl(c.dc, &r, k.type, k.state));
    EXPECT_EQ(c.At(k.x, k.y), k.color) << k.type << "/" << k.state;
  }
  // The radio mask is a black disk on white.
  Canvas m(12, 12, RGB(0, 0, 0));
  RECT r{0, 0, 12, 12};
  DrawFrameControl(m.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIOMASK | DFCS_FLAT);
  EXPECT_EQ(m.At(0, 0), kWhite);
  EXPECT_EQ(m.At(6, 6), RGB(0, 0, 0));
  // In a check-box cell the mask covers the whole cell: outside the 12-pixel disk it is white too.
  Canvas cell(13, 13, RGB(0, 0, 0));
  RECT rc{0, 0, 13, 13};
  DrawFrameControl(cell.dc, &rc, DFC_BUTTON, DFCS_BUTTONRADIOMASK | DFCS_FLAT);
  EXPECT_EQ(cell.At(12, 12), kWhite);
  EXPECT_EQ(cell.At(12, 6), kWhite);
  EXPECT_EQ(cell.At(6, 6), RGB(0, 0, 0));
  // A larger square (a check-box cell at 144 dpi) holds a disk of 12/13 of its side, 18 pixels in 20, and
  // the checked image a dot of a third of that in its middle.
  Canvas big(20, 20, RGB(0, 0, 0));
  RECT rb{0, 0, 20, 20};
  DrawFrameControl(big.dc, &rb, DFC_BUTTON, DFCS_BUTTONRADIOMASK | DFCS_FLAT);
  EXPECT_EQ(big.At(0, 0), kWhite);
  EXPECT_EQ(big.At(9, 0), RGB(0, 0, 0));
  // The disk covers columns 0 to 17, so this is its last column and 18 the first one outside.
  EXPECT_EQ(big.At(17, 9), RGB(0, 0, 0));
  EXPECT_EQ(big.At(18, 9), kWhite);
  // Red is the start colour here so that an untouched pixel is less likely to pass for one of the
  // system colours checked below.
  Canvas image(20, 20, RGB(255, 0, 0));
  DrawFrameControl(image.dc, &rb, DFC_BUTTON, DFCS_BUTTONRADIOIMAGE | DFCS_CHECKED | DFCS_FLAT);
  EXPECT_EQ(image.At(9, 0), GetSysColor(COLOR_BTNSHADOW)) << "the ring";
  // A third of 18 is a dot of 6 pixels, and (18 - 6) / 2 = 6 places it at columns 6 to 11. Columns
  // 5 and 12 are the neighbours just outside it.
  for (int x : {6, 8, 11})
    EXPECT_EQ(image.At(x, 8), GetSysColor(COLOR_WINDOWTEXT)) << x;
  for (int x : {5, 12})
    EXPECT_EQ(image.At(x, 8), GetSysColor(COLOR_WINDOW)) << x;
}

// Every call reports failure with the value its own return type has for it: 0, null, FALSE or
// CLR_INVALID.
TEST(GdiDraw, InvalidHandlesFailWithoutCrashing) {
  HDC dead = CreateCompatibleDC(nullptr);
  DeleteDC(dead);
  RECT r{0, 0, 1, 1};
  EXPECT_EQ(FillRect(dead, &r, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  EXPECT_EQ(SelectObject(dead, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_EQ(GetPixel(dead, 0, 0), CLR_INVALID);
  EXPECT_FALSE(LineTo(dead, 1, 1));
  EXPECT_EQ(SetBkColor(dead, 0), CLR_INVALID);
  EXPECT_FALSE(DeleteDC(dead));
  Canvas c(2, 2);
  EXPECT_EQ(SelectObject(c.dc, reinterpret_cast<HGDIOBJ>(0x1234)), nullptr);
  // The device context is valid here, but the point lies outside the 2 by 2 canvas.
  EXPECT_EQ(GetPixel(c.dc, 5, 5), CLR_INVALID);
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))); // stock objects survive
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
}

// A palette only names colours: a brush of PALETTEINDEX(i) paints entry i of the palette selected into
// the DC at the time, black with the default palette or past the palette's end; selecting answers the
// palette before, and the screen's depth as a test sets it is what GetDeviceCaps reports.
TEST(GdiDraw, PaletteIndexesPaintTheSelectedPalettesEntries) {
  LOGPALETTE lp{0x300, 1, {{235, 236, 232, 0}}};
  HPALETTE pal = CreatePalette(&lp);
  ASSERT_NE(pal, nullptr);
  LOGPALETTE bad = lp;
  // Only the version number differs from the palette accepted above.
  bad.palVersion = 0x200;
  EXPECT_EQ(CreatePalette(&bad), nullptr);
  PALETTEENTRY e{};
  // Four entries are asked for, but the palette has one. The count is cut to that, and e has room
  // for no more.
  EXPECT_EQ(GetPaletteEntries(pal, 0, 4, &e), 1u);
  EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), RGB(235, 236, 232));
  WORD count = 0;
  EXPECT_EQ(GetObject(pal, sizeof count, &count), static_cast<int>(sizeof count));
  EXPECT_EQ(count, 1);

  Canvas c(3, 1);
  // These colours are indexes, not RGB values. They are looked up at each fill, which is why the
  // same brush paints black first and the palette's colour later.
  HBRUSH first = CreateSolidBrush(PALETTEINDEX(0)), second = CreateSolidBrush(PALETTEINDEX(1));
  const RECT r0{0, 0, 1, 1}, r1{1, 0, 2, 1}, r2{2, 0, 3, 1};
  FillRect(c.dc, &r0, first); // the default palette: black
  EXPECT_EQ(RealizePalette(c.dc), 0u);
  HPALETTE before = SelectPalette(c.dc, pal, FALSE);
  EXPECT_EQ(before, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(c.dc), 1u);
  FillRect(c.dc, &r1, first);
  FillRect(c.dc, &r2, second); // past the end: black
  // Puts the default palette back, so that pal is no longer selected when it is deleted.
  EXPECT_EQ(SelectPalette(c.dc, before, FALSE), pal);
  EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(c.At(1, 0), RGB(235, 236, 232));
  EXPECT_EQ(c.At(2, 0), RGB(0, 0, 0));
  DeleteObject(first);
  DeleteObject(second);
  EXPECT_TRUE(DeleteObject(pal));
  EXPECT_EQ(GetObjectType(pal), 0u);

  HDC screen = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  // The device context existed before this call and still reports the new depth, so the value is
  // read when asked for. Passing 0 ends the override; leaving it out would let the 8 reach later
  // tests in the same process.
  KxSetScreenBitsPerPixel(8);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 8);
  KxSetScreenBitsPerPixel(0);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  DeleteDC(screen);
}

} // namespace
