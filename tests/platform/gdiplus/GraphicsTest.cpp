// Drawing on bitmaps and DCs: exact aliased pixels, pixel offset, clipping, images with a colour matrix,
// brushes, and anti-aliased scenes against golden pictures.
#include <cmath>

#include "tests/platform/gdiplus/GdiPlusTestSupport.h"

using namespace gdiptest;

namespace {

// Holds one bitmap with its graphics, and owns the brushes and pens a test makes, so that they can
// be created inside a drawing call and still be released when an ASSERT ends the test early.
class GraphicsTest : public GdiPlusTest {
 protected:
  // A transparent PARGB bitmap with a graphics on it.
  void Open(int w, int h) {
    bitmap_ = NewBitmap(w, h);
    ASSERT_EQ(Ok, GdipGetImageGraphicsContext(bitmap_, &g_));
  }
  // The graphics goes before the bitmap it draws on, and the base class comes last because it
  // shuts the library down, after which no GDI+ object may be deleted. The null checks cover tests
  // that never call Open or have already released both objects.
  void TearDown() override {
    for (GpBrush* b : brushes_)
      GdipDeleteBrush(b);
    for (GpPen* p : pens_)
      GdipDeletePen(p);
    if (g_) GdipDeleteGraphics(g_);
    if (bitmap_) GdipDisposeImage(bitmap_);
    GdiPlusTest::TearDown();
  }
  GpBrush* Solid(ARGB c) {
    GpSolidFill* b = nullptr;
    EXPECT_EQ(Ok, GdipCreateSolidFill(c, &b));
    brushes_.push_back(b);
    return b;
  }
  GpPen* Pen(ARGB c, REAL w, DashStyle dash = DashStyleSolid) {
    GpPen* p = nullptr;
    EXPECT_EQ(Ok, GdipCreatePen1(c, w, UnitPixel, &p));
    GdipSetPenDashStyle(p, dash);
    pens_.push_back(p);
    return p;
  }
  // Which pixels of a row have any alpha: a string of '#' and '.'.
  std::string Row(int y, int w) {
    // Alpha is the top byte of the ARGB value, and even an alpha of 1 counts as '#', so a row of
    // dots proves that nothing at all was drawn there.
    std::string s;
    for (int x = 0; x < w; ++x)
      s += (Pixel(bitmap_, x, y) >> 24) ? '#' : '.';
    return s;
  }
  GpBitmap* bitmap_ = nullptr;
  GpGraphics* g_ = nullptr;
  std::vector<GpBrush*> brushes_;
  std::vector<GpPen*> pens_;
};

TEST_F(GraphicsTest, AliasedShapesCoverWholePixels) {
  Open(8, 8);
  // Right and bottom edges are exclusive: x = 1 with width 3 fills columns 1 to 3, y = 1 with
  // height 2 fills rows 1 and 2.
  ASSERT_EQ(Ok, GdipFillRectangleI(g_, Solid(0xFF0000FFu), 1, 1, 3, 2));
  ASSERT_EQ(Ok, GdipDrawLineI(g_, Pen(0xFFFF0000u, 1), 0, 5, 7, 5));
  EXPECT_EQ("........", Row(0, 8));
  EXPECT_EQ(".###....", Row(1, 8));
  EXPECT_EQ(".###....", Row(2, 8));
  EXPECT_EQ("........", Row(3, 8));
  EXPECT_EQ("........", Row(4, 8));
  // The end point of the line is left out: from 0 to 7 it paints columns 0 to 6.
  EXPECT_EQ("#######.", Row(5, 8));
  EXPECT_EQ("........", Row(6, 8));
  EXPECT_EQ(0xFF0000FFu, Pixel(bitmap_, 3, 2));
}

TEST_F(GraphicsTest, ConvertedTargetsKeepTheirUntouchedPixels) {
  // Straight-alpha and 24-bit bitmaps are drawn through a premultiplied copy: only what drawing changed
  // goes back, so a faint pixel elsewhere keeps its exact colour.
  for (PixelFormat f : {PixelFormat32bppARGB, PixelFormat24bppRGB}) {
    GpBitmap* b = NewBitmap(4, 1, f);
    // With alpha 1 the colour cannot survive premultiplying: 0x80 * 1 / 255 is about 0.5, which
    // leaves 0 or 1 in eight bits. A write-back of the whole bitmap would therefore show up here.
    GdipBitmapSetPixel(b, 0, 0, 0x01804020u);
    // Read back instead of compared with the constant, since the 24-bit format has no alpha to
    // keep.
    ARGB faint = Pixel(b, 0, 0);
    GpGraphics* g = nullptr;
    ASSERT_EQ(Ok, GdipGetImageGraphicsContext(b, &g));
    ASSERT_EQ(Ok, GdipFillRectangleI(g, Solid(0xFF336699u), 2, 0, 2, 1));
    EXPECT_EQ(faint, Pixel(b, 0, 0)) << f;
    EXPECT_EQ(0xFF336699u, Pixel(b, 3, 0)) << f;
    GdipDeleteGraphics(g);
    GdipDisposeImage(b);
  }
}

TEST_F(GraphicsTest, RectangleOutlineSitsOnItsCoordinates) {
  Open(6, 5);
  // Unlike a fill, the outline includes its far edges: width 5 and height 4 touch column 5 and row
  // 4, which are the last ones of this 6 x 5 bitmap.
  ASSERT_EQ(Ok, GdipDrawRectangleI(g_, Pen(0xFF000000u, 1), 0, 0, 5, 4));
  EXPECT_EQ("######", Row(0, 6));
  EXPECT_EQ("#....#", Row(2, 6));
  EXPECT_EQ("######", Row(4, 6));
}

TEST_F(GraphicsTest, AntiAliasedFillShadesEdgesByPixelOffset) {
  struct Case {
    PixelOffsetMode mode;
    DWORD edgeAlpha, cornerAlpha; // at (2, 3) and (2, 2); (6, 3) is the far edge
  };
  // Without an offset pixel centres lie on whole coordinates, so pixel 2 spans 1.5 to 2.5 and a
  // rectangle starting at 2 covers half of it: alpha 128, and a quarter, 64, at the corner. The
  // far edge at 6 likewise half covers pixel 6. With the half offset pixel 2 spans 2 to 3 and is
  // fully covered, while pixel 6 gets nothing.
  const Case cases[] = {{PixelOffsetModeNone, 128, 64}, {PixelOffsetModeHalf, 255, 255}};
  for (const Case& c : cases) {
    Open(8, 8);
    GdipSetSmoothingMode(g_, SmoothingModeAntiAlias);
    GdipSetPixelOffsetMode(g_, c.mode);
    ASSERT_EQ(Ok, GdipFillRectangleI(g_, Solid(0xFFFFFFFFu), 2, 2, 4, 4));
    EXPECT_NEAR(c.edgeAlpha, Pixel(bitmap_, 2, 3) >> 24, 2) << c.mode;
    EXPECT_NEAR(c.cornerAlpha, Pixel(bitmap_, 2, 2) >> 24, 2) << c.mode;
    EXPECT_EQ(255u, Pixel(bitmap_, 3, 3) >> 24);
    EXPECT_NEAR(c.mode == PixelOffsetModeHalf ? 0 : 128, Pixel(bitmap_, 6, 3) >> 24, 2) << c.mode;
    // The next Open overwrites both pointers, so they are released here; setting them to null
    // keeps TearDown from deleting them again after the last case.
    GdipDeleteGraphics(g_);
    GdipDisposeImage(bitmap_);
    g_ = nullptr;
    bitmap_ = nullptr;
  }
}

TEST_F(GraphicsTest, ClipCombineModesPickTheirPixels) {
  struct Case {
    CombineMode mode;
    const char* row; // x = 0..9 with A = [0, 6) and B = [4, 10)
  };
  // Exclude takes B out of A and leaves 0 to 3; complement takes A out of B and leaves 6 to 9.
  const Case cases[] = {{CombineModeReplace, "....######"}, {CombineModeIntersect, "....##...."},
                        {CombineModeUnion, "##########"},   {CombineModeXor, "####..####"},
                        {CombineModeExclude, "####......"}, {CombineModeComplement, "......####"}};
  for (const Case& c : cases) {
    Open(10, 1);
    ASSERT_EQ(Ok, GdipSetClipRectI(g_, 0, 0, 6, 1, CombineModeReplace));
    ASSERT_EQ(Ok, GdipSetClipRectI(g_, 4, 0, 6, 1, c.mode));
    // The fill spans the whole row, so the clip alone decides which pixels appear.
    GdipFillRectangleI(g_, Solid(0xFF00FF00u), 0, 0, 10, 1);
    EXPECT_EQ(c.row, Row(0, 10)) << c.mode;
    GdipDeleteGraphics(g_);
    GdipDisposeImage(bitmap_);
    g_ = nullptr;
    bitmap_ = nullptr;
  }
}

TEST_F(GraphicsTest, ClipRegionsPathsAndVisibility) {
  Open(10, 10);
  GpPath* circle = nullptr;
  GdipCreatePath(FillModeAlternate, &circle);
  GdipAddPathEllipseI(circle, 0, 0, 10, 10);
  ASSERT_EQ(Ok, GdipSetClipPath(g_, circle, CombineModeReplace));
  BOOL visible = TRUE;
  ASSERT_EQ(Ok, GdipIsVisibleRectI(g_, 0, 0, 1, 1, &visible));
  EXPECT_FALSE(visible); // the corner is outside the circle
  ASSERT_EQ(Ok, GdipIsVisibleRectI(g_, 4, 4, 2, 2, &visible));
  EXPECT_TRUE(visible);

  // The clip comes back as a region and can be saved and put back.
  GpRegion* saved = nullptr;
  GdipCreateRegion(&saved);
  // The region receives a copy of the clip: narrowing the clip below must not change it, or
  // putting it back would not widen row 5 again.
  ASSERT_EQ(Ok, GdipGetClip(g_, saved));
  BOOL in = FALSE;
  GdipIsVisibleRegionPointI(saved, 5, 5, nullptr, &in);
  EXPECT_TRUE(in);
  GdipIsVisibleRegionPointI(saved, 0, 0, nullptr, &in);
  EXPECT_FALSE(in);
  // Leaves the left half of the circle, so row 5 is painted in columns 0 to 4 only.
  GdipSetClipRectI(g_, 0, 0, 5, 10, CombineModeIntersect);
  GdipFillRectangleI(g_, Solid(0xFF000000u), 0, 0, 10, 10);
  EXPECT_EQ(".....", Row(0, 5).substr(0, 5));
  EXPECT_EQ("#####.....", Row(5, 10));
  ASSERT_EQ(Ok, GdipSetClipRegion(g_, saved, CombineModeReplace));
  GdipFillRectangleI(g_, Solid(0xFF000000u), 0, 0, 10, 10);
  EXPECT_EQ("##########", Row(5, 10));
  EXPECT_EQ('.', Row(0, 10)[0]);
  ASSERT_EQ(Ok, GdipResetClip(g_));
  GdipIsVisibleRectI(g_, 0, 0, 1, 1, &visible);
  EXPECT_TRUE(visible);
  GdipIsVisibleRectI(g_, 10, 0, 3, 3, &visible);
  EXPECT_FALSE(visible); // off the bitmap
  GdipDeleteRegion(saved);
  GdipDeletePath(circle);
}

TEST_F(GraphicsTest, ColorMatrixAlphaIsExact) {
  GpBitmap* src = NewBitmap(2, 1, PixelFormat32bppARGB);
  GdipBitmapSetPixel(src, 0, 0, 0xFFFF0000u);
  GdipBitmapSetPixel(src, 1, 0, 0x8000FF00u);
  Open(2, 2);
  // Row 1 is white and row 0 stays transparent, so the same picture is tested over a background
  // and over nothing.
  GdipFillRectangleI(g_, Solid(0xFFFFFFFFu), 0, 1, 2, 1);
  GpImageAttributes* attrs = nullptr;
  ASSERT_EQ(Ok, GdipCreateImageAttributes(&attrs));
  ColorMatrix m{};
  for (int i = 0; i < 5; ++i)
    m.m[i][i] = 1;
  // The matrix is otherwise the identity; this entry scales alpha by one half and leaves the
  // colours alone.
  m.m[3][3] = 0.5f;
  ASSERT_EQ(Ok, GdipSetImageAttributesColorMatrix(attrs, ColorAdjustTypeBitmap, TRUE, &m, nullptr,
                                                  ColorMatrixFlagsDefault));
  for (int y = 0; y < 2; ++y)
    ASSERT_EQ(Ok,
              GdipDrawImageRectRectI(g_, src, 0, y, 2, 1, 0, 0, 2, 1, UnitPixel, attrs, nullptr, nullptr));
  BitmapData d{};
  // Locked in the bitmap's own premultiplied format, so the stored values are compared without a
  // conversion that could round them.
  ASSERT_EQ(Ok, GdipBitmapLockBits(bitmap_, nullptr, ImageLockModeRead, PixelFormat32bppPARGB, &d));
  auto px = [&](int x, int y) { return static_cast<const DWORD*>(d.Scan0)[y * d.Stride / 4 + x]; };
  // 255 * 0.5 rounds to 128, or 0x80, and premultiplied red has the same value.
  EXPECT_EQ(0x80800000u, px(0, 0)); // over nothing: half of opaque red
  // The source alpha of 0x80 is halved to 0x40.
  EXPECT_EQ(0x40004000u, px(1, 0)); // a quarter of green
  // White keeps 255 - 128 = 127, or 0x7F, in each channel; red adds 0x80 and reaches 0xFF again.
  EXPECT_EQ(0xFFFF7F7Fu, px(0, 1)); // over white
  // Here white keeps 255 - 64 = 191, or 0xBF, and green adds 0x40.
  EXPECT_EQ(0xFFBFFFBFu, px(1, 1));
  GdipBitmapUnlockBits(bitmap_, &d);
  GdipDisposeImageAttributes(attrs);
  GdipDisposeImage(src);
}

TEST_F(GraphicsTest, DrawImageTakesTheSourceRectangle) {
  GpBitmap* src = NewBitmap(4, 4, PixelFormat32bppARGB);
  // Red grows by 60 per column and blue by 60 per row, so each source pixel has its own colour and
  // a wrong offset cannot go unnoticed.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      GdipBitmapSetPixel(src, x, y, 0xFF000000u | DWORD(x * 60) << 16 | DWORD(y * 60));
  Open(6, 6);
  // The destination rectangle comes first, then the source: the 2 x 2 pixels from (1, 2) land at
  // (0, 0).
  ASSERT_EQ(Ok,
            GdipDrawImageRectRectI(g_, src, 0, 0, 2, 2, 1, 2, 2, 2, UnitPixel, nullptr, nullptr, nullptr));
  EXPECT_EQ(Pixel(src, 1, 2), Pixel(bitmap_, 0, 0));
  EXPECT_EQ(Pixel(src, 2, 3), Pixel(bitmap_, 1, 1));
  EXPECT_EQ(0u, Pixel(bitmap_, 2, 2));
  // Twice the size with nearest-neighbour sampling: 2 x 2 blocks.
  GdipSetInterpolationMode(g_, InterpolationModeNearestNeighbor);
  // Destination columns 2 and 3 take source column 0, and 4 and 5 take column 1; rows work the
  // same way, so (4, 5) shows source pixel (1, 1).
  ASSERT_EQ(Ok,
            GdipDrawImageRectRectI(g_, src, 2, 2, 4, 4, 0, 0, 2, 2, UnitPixel, nullptr, nullptr, nullptr));
  EXPECT_EQ(Pixel(src, 0, 0), Pixel(bitmap_, 3, 3));
  EXPECT_EQ(Pixel(src, 1, 1), Pixel(bitmap_, 4, 5));
  EXPECT_EQ(NotImplemented,
            GdipDrawImageRectRectI(g_, src, 0, 0, 2, 2, 0, 0, 2, 2, UnitPoint, nullptr, nullptr, nullptr));
  GdipDisposeImage(src);
}

TEST_F(GraphicsTest, GradientAndTextureBrushesAlignWithPixels) {
  Open(12, 3);
  GpLineGradient* grad = nullptr;
  GpRect r{0, 0, 10, 1};
  // Over 10 pixels the grey runs from 0 to 0xC8, or 200, which puts 100 at x = 5; at x = 10 the
  // tile starts over with black.
  ASSERT_EQ(Ok, GdipCreateLineBrushFromRectI(&r, 0xFF000000u, 0xFFC8C8C8u, LinearGradientModeHorizontal,
                                             WrapModeTile, &grad));
  brushes_.push_back(grad);
  GdipFillRectangleI(g_, grad, 0, 0, 12, 1);
  EXPECT_EQ(0xFF000000u, Pixel(bitmap_, 0, 0));
  EXPECT_NEAR(100, int(Pixel(bitmap_, 5, 0) & 0xFF), 1);
  EXPECT_EQ(0xFF000000u, Pixel(bitmap_, 10, 0)); // tiled again

  GpBitmap* tile = NewBitmap(2, 2, PixelFormat32bppARGB);
  const ARGB colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
  for (int i = 0; i < 4; ++i)
    GdipBitmapSetPixel(tile, i % 2, i / 2, colours[i]);
  GpTexture* tex = nullptr;
  ASSERT_EQ(Ok, GdipCreateTexture2I(tile, WrapModeTile, 0, 0, 2, 2, &tex));
  brushes_.push_back(tex);
  // Source copy stores the brush colour with its alpha instead of blending it, which matters for
  // the half-transparent fourth tile pixel.
  GdipSetCompositingMode(g_, CompositingModeSourceCopy);
  GdipFillRectangleI(g_, tex, 0, 1, 12, 2);
  // The tile is anchored at the origin, not at the filled rectangle: the fill starts at y = 1 and
  // so begins with the tile's second row.
  for (int x = 0; x < 5; ++x)
    for (int y = 1; y < 3; ++y)
      EXPECT_EQ(colours[(y % 2) * 2 + x % 2], Pixel(bitmap_, x, y)) << x << "," << y;
  GdipDisposeImage(tile);
}

TEST_F(GraphicsTest, DrawsOnADcWithItsOriginAndClip) {
  for (LONG height : {-8, 8}) { // top-down and bottom-up rows
    BITMAPINFO bi{};
    // A negative height puts the top row first in memory, a positive one the bottom row; px below
    // flips y as 7 - y for the latter.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    // Logical (0, 0) becomes device (2, 1). The fill of 8 x 2 therefore reaches device rows 1 and
    // 2, and the clip, also given in logical units, cuts it to three columns.
    SetViewportOrgEx(dc, 2, 1, nullptr);
    IntersectClipRect(dc, 0, 0, 3, 8); // device x 2..4
    GpGraphics* g = nullptr;
    ASSERT_EQ(Ok, GdipCreateFromHDC(dc, &g));
    ASSERT_EQ(Ok, GdipFillRectangleI(g, Solid(0xFF336699u), 0, 0, 8, 2));
    // Deleted before the bits are read, so that the drawing on the DC has ended by then.
    GdipDeleteGraphics(g);
    auto px = [&](int x, int y) { return static_cast<const DWORD*>(bits)[(height < 0 ? y : 7 - y) * 8 + x]; };
    std::string row1, row3;
    for (int x = 0; x < 8; ++x) {
      // A new DIB section starts zeroed, so any non-zero pixel was drawn.
      row1 += px(x, 1) ? '#' : '.';
      row3 += px(x, 3) ? '#' : '.';
    }
    EXPECT_EQ("..###...", row1) << height;
    EXPECT_EQ("........", row3) << height;
    EXPECT_EQ(0xFF336699u, px(2, 2)) << height; // colour, and alpha 255 where drawn
    EXPECT_EQ(0u, px(0, 0));
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
  }
}

// The rounded rectangle the UI layer builds: lines and quarter arcs, radii at most a third of the sides.
void AddRoundRect(GpPath* p, REAL l, REAL t, REAL w, REAL h, REAL rx, REAL ry) {
  // An arc takes the box of its whole ellipse, hence the doubled radii. Angles run clockwise from
  // the right, so 270 with a sweep of 90 turns from the top edge into the right one.
  REAL r = l + w, b = t + h, dx = 2 * rx, dy = 2 * ry;
  GdipStartPathFigure(p);
  // This line stops short of the arc, and the path joins the gap with a straight piece along the
  // same edge: for l = 4, w = 40, rx = 6 it runs from 10 to 32 and the arc starts at 38. A radius
  // above a third of the side would make the line run backwards.
  GdipAddPathLine(p, l + rx, t, r - dx, t);
  GdipAddPathArc(p, r - dx, t, dx, dy, 270, 90);
  GdipAddPathLine(p, r, t + ry, r, b - dy);
  GdipAddPathArc(p, r - dx, b - dy, dx, dy, 0, 90);
  GdipAddPathLine(p, r - dx, b, l + rx, b);
  GdipAddPathArc(p, l, b - dy, dx, dy, 90, 90);
  GdipAddPathLine(p, l, b - dy, l, t + ry);
  GdipAddPathArc(p, l, t, dx, dy, 180, 90);
  // The last arc already ends at the start point; closing gives the outline a join there instead
  // of two line ends.
  GdipClosePathFigure(p);
}

TEST_F(GraphicsTest, AntiAliasedShapesMatchGolden) {
  Open(96, 64);
  GdipSetSmoothingMode(g_, SmoothingModeAntiAlias);
  GpPath* path = nullptr;
  GdipCreatePath(FillModeAlternate, &path);
  AddRoundRect(path, 4, 4, 40, 26, 6, 6);
  // Filled before it is outlined, so that the pen lies on top of the fill.
  GdipFillPath(g_, Solid(0xFFE8F0FFu), path);
  GdipDrawPath(g_, Pen(0xFF1F4E99u, 1), path);
  GdipDeletePath(path);
  GdipFillEllipseI(g_, Solid(0xC0FF8000u), 52, 4, 38, 26);
  GdipDrawEllipseI(g_, Pen(0xFF000000u, 1.5f), 52, 4, 38, 26);
  // The sweep passes the full turn: 200 + 230 = 430, so the arc ends at 70 degrees.
  GdipDrawArcI(g_, Pen(0xFF008000u, 3), 6, 36, 24, 24, 200, 230);
  GdipDrawLine(g_, Pen(0xFF800080u, 1), 36, 60, 60, 36);
  GdipDrawLineI(g_, Pen(0xFF202020u, 2, DashStyleDash), 62, 40, 92, 40);
  GdipDrawLineI(g_, Pen(0xFF202020u, 1, DashStyleDot), 62, 46, 92, 46);
  GdipDrawLineI(g_, Pen(0xFF202020u, 1, DashStyleDashDotDot), 62, 52, 92, 52);
  GpPoint tri[3] = {{64, 62}, {78, 56}, {92, 62}};
  GdipFillPolygonI(g_, Solid(0x800000FFu), tri, 3, FillModeAlternate);
  // The whole bitmap is compared, so a change to any shape above needs a new golden picture.
  EXPECT_TRUE(kxtest::MatchesGolden(Image(bitmap_), "shapes.png"));
}

TEST_F(GraphicsTest, GradientsAndScaledImagesMatchGolden) {
  Open(96, 40);
  struct Case {
    LinearGradientMode mode;
    int x;
  };
  const Case cases[] = {{LinearGradientModeHorizontal, 2},
                        {LinearGradientModeVertical, 26},
                        {LinearGradientModeForwardDiagonal, 50},
                        {LinearGradientModeBackwardDiagonal, 74}};
  for (const Case& c : cases) {
    GpLineGradient* grad = nullptr;
    // The larger rectangle keeps the fill away from the gradient's border, where tiling would
    // start again with the first colour.
    GpRect r{c.x - 1, 1, 22, 18}; // grown by one on every side, as the UI layer does
    ASSERT_EQ(Ok, GdipCreateLineBrushFromRectI(&r, 0xFF2050A0u, 0x40FFD040u, c.mode, WrapModeTile, &grad));
    brushes_.push_back(grad);
    GdipFillRectangleI(g_, grad, c.x, 2, 20, 16);
  }
  GpBitmap* src = NewBitmap(4, 4, PixelFormat32bppARGB);
  // A checkerboard of opaque white and partly transparent red, so that the sampling modes have to
  // mix both colour and alpha.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      GdipBitmapSetPixel(src, x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xC0C00000u);
  const InterpolationMode modes[] = {InterpolationModeNearestNeighbor, InterpolationModeBilinear,
                                     InterpolationModeHighQualityBicubic};
  // The squares stand at x = 2, 26 and 50, each scaling 4 pixels up to 18, a factor of 4.5 that
  // does not divide evenly into blocks.
  for (int i = 0; i < 3; ++i) {
    GdipSetInterpolationMode(g_, modes[i]);
    GdipDrawImageRectRectI(g_, src, 2 + 24 * i, 20, 18, 18, 0, 0, 4, 4, UnitPixel, nullptr, nullptr, nullptr);
  }
  GdipDisposeImage(src);
  EXPECT_TRUE(kxtest::MatchesGolden(Image(bitmap_), "brushes.png"));
}

} // namespace
