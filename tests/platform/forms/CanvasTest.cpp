/*
 * Draws on small in-memory bitmaps and checks single pixels, or the state of the device context
 * underneath. Drawing tools are set on the canvas as properties and reach the context when the
 * canvas next needs them, so several tests ask for the handle again before they query it. Change
 * events run from the tools to the canvas and on to the bitmap, and a test that hooks in has to
 * pass them along.
 */
#include <gtest/gtest.h>

#include "tests/platform/forms/FormsTestUtil.h"

using namespace formstest;

namespace {

// Each test starts with a white 40 by 30 bitmap, a black pen and a red brush, so outline, filling
// and untouched ground can be told apart. The canvas pointer is good only as long as the bitmap
// lives.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bmp = SolidBitmap(40, 30, clWhite);
    c = bmp->Canvas();
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clRed);
  }
  TColor At(int x, int y) { return PixelAt(bmp.get(), x, y); }
  Owned<TBitmap> bmp;
  TCanvas* c = nullptr;
};

TEST(ColorTest, SystemColoursResolveAndPlainColoursPassThrough) {
  EXPECT_EQ(static_cast<LongInt>(GetSysColor(COLOR_BTNFACE)), ColorToRGB(clBtnFace));
  EXPECT_EQ(static_cast<LongInt>(GetSysColor(COLOR_HIGHLIGHT)), ColorToRGB(clHighlight));
  // System colours are marked by 0xFF in the top byte, with the system index in the low one: 0x0F
  // is 15, COLOR_BTNFACE.
  EXPECT_EQ(static_cast<TColor>(0xFF00000F), clBtnFace);
  EXPECT_EQ(0x123456, ColorToRGB(0x123456));
  EXPECT_EQ(clNone, ColorToRGB(clNone));
}

TEST_F(CanvasTest, ShapesHitExactPixels) {
  // Right and bottom edges are exclusive: the outline runs from (2, 2) to (9, 7), and (10, 8)
  // stays white.
  c->Rectangle(2, 2, 10, 8);
  EXPECT_EQ(clBlack, At(2, 2));
  EXPECT_EQ(clBlack, At(9, 7));
  EXPECT_EQ(clRed, At(5, 5));
  EXPECT_EQ(clWhite, At(10, 8));

  c->Brush()->SetColor(clBlue);
  c->FillRect(Rect(12, 0, 16, 4));
  EXPECT_EQ(clBlue, At(15, 3));
  EXPECT_EQ(clWhite, At(16, 4));

  c->Brush()->SetColor(clLime);
  // The frame is drawn with the brush, not the pen, and is one pixel wide.
  c->FrameRect(Rect(20, 0, 26, 6));
  EXPECT_EQ(clLime, At(20, 0));
  EXPECT_EQ(clLime, At(25, 5));
  EXPECT_EQ(clWhite, At(22, 2));

  c->MoveTo(0, 12);
  c->LineTo(5, 12);
  EXPECT_EQ(clBlack, At(0, 12));
  EXPECT_EQ(clBlack, At(4, 12));
  EXPECT_EQ(clWhite, At(5, 12)); // the end point is not drawn
  EXPECT_EQ(Point(5, 12), c->PenPos());

  c->Brush()->SetColor(clRed);
  // The polygon closes itself along the line x + (y - 14) = 10. The point (2, 16) gives 4 and lies
  // inside, (8, 22) gives 16 and lies outside.
  c->Polygon({Point(0, 14), Point(10, 14), Point(0, 24)});
  EXPECT_EQ(clRed, At(2, 16));
  EXPECT_EQ(clWhite, At(8, 22));

  // A polyline is neither closed nor filled, and like a line it leaves out its last point.
  c->Polyline({Point(30, 10), Point(35, 10), Point(35, 15)});
  EXPECT_EQ(clBlack, At(32, 10));
  EXPECT_EQ(clBlack, At(35, 12));
  EXPECT_EQ(clWhite, At(35, 15));
}

TEST_F(CanvasTest, CurvedShapesFillInsideAndLeaveCorners) {
  c->Ellipse(0, 0, 10, 10);
  EXPECT_EQ(clRed, At(5, 5));
  EXPECT_EQ(clWhite, At(0, 0));
  EXPECT_EQ(clBlack, At(5, 0));

  c->RoundRect(12, 0, 22, 10, 4, 4);
  EXPECT_EQ(clRed, At(17, 5));
  EXPECT_EQ(clWhite, At(12, 0));
  EXPECT_EQ(clBlack, At(17, 0));

  // A quarter pie, counter-clockwise from the right to the top: the top-right quadrant.
  c->Pie(0, 10, 20, 30, 20, 20, 10, 10);
  // The centre is (10, 20), so (14, 16) is up and to the right of it, and (5, 25) lies in the
  // opposite quadrant.
  EXPECT_EQ(clRed, At(14, 16));
  EXPECT_EQ(clWhite, At(5, 25));

  // An arc: outline only, and only in its quadrant.
  c->Arc(20, 10, 40, 30, 40, 20, 30, 10);
  int inQuadrant = 0, elsewhere = 0;
  for (int y = 10; y < 30; ++y)
    for (int x = 20; x < 40; ++x) {
      EXPECT_NE(clRed, At(x, y));
      // The centre is (30, 20). The bounds allow one pixel beyond the quadrant for rounding at
      // both ends of the arc.
      if (At(x, y) == clBlack) (x >= 29 && y <= 21 ? inQuadrant : elsewhere)++;
    }
  EXPECT_GT(inQuadrant, 10);
  EXPECT_EQ(0, elsewhere);
}

TEST_F(CanvasTest, PixelsAndClipRect) {
  c->SetPixels(3, 4, clGreen);
  EXPECT_EQ(clGreen, c->Pixels(3, 4));
  c->SetPixels(4, 4, clBtnShadow);
  // A system colour is stored as its RGB value, so the pixel does not read back as the symbolic
  // constant.
  EXPECT_EQ(ColorToRGB(clBtnShadow), c->Pixels(4, 4));
  EXPECT_EQ(Rect(0, 0, 40, 30), c->ClipRect());
}

TEST_F(CanvasTest, CopyRectUsesCopyMode) {
  auto src = SolidBitmap(4, 4, clBlue);
  c->CopyRect(Rect(0, 0, 8, 8), src->Canvas(), Rect(0, 0, 4, 4)); // stretched twice
  EXPECT_EQ(clBlue, At(7, 7));
  EXPECT_EQ(clWhite, At(8, 8));
  c->SetCopyMode(cmSrcInvert); // blue xor blue = black
  // The target is still blue from the first copy, which the result depends on. Only 4 by 4 pixels
  // are inverted, so (4, 4) keeps its blue.
  c->CopyRect(Rect(0, 0, 4, 4), src->Canvas(), Rect(0, 0, 4, 4));
  EXPECT_EQ(clBlack, At(3, 3));
  EXPECT_EQ(clBlue, At(4, 4));
}

TEST_F(CanvasTest, DrawAndStretchDrawGraphics) {
  auto g = SolidBitmap(2, 2, clBlue);
  g->Canvas()->SetPixels(1, 1, clLime);
  c->Draw(5, 5, g.get());
  EXPECT_EQ(clBlue, At(5, 5));
  EXPECT_EQ(clLime, At(6, 6));
  EXPECT_EQ(clWhite, At(7, 7));

  // Each source pixel becomes a block of 2 by 2, so the lime one at (1, 1) covers 12 to 13 in both
  // directions.
  c->StretchDraw(Rect(10, 10, 14, 14), g.get());
  EXPECT_EQ(clBlue, At(11, 11));
  EXPECT_EQ(clLime, At(12, 12));
  EXPECT_EQ(clLime, At(13, 13));

  // Transparent: the bottom-left colour (blue) is left out.
  g->SetTransparent(true);
  c->Draw(20, 20, g.get());
  EXPECT_EQ(clWhite, At(20, 20));
  EXPECT_EQ(clLime, At(21, 21));

  c->Draw(0, 0, nullptr); // nothing to draw
}

TEST_F(CanvasTest, TextOutPaintsBackgroundAndMovesPen) {
  c->Font()->SetColor(clBlack);
  c->Brush()->SetColor(clYellow);
  TSize ext = c->TextExtent(u"Hi");
  ASSERT_GT(ext.cx, 0);
  ASSERT_GT(ext.cy, 0);
  EXPECT_EQ(ext.cx, c->TextWidth(u"Hi"));
  EXPECT_EQ(ext.cy, c->TextHeight(u"Hi"));
  c->TextOut(2, 2, u"Hi");
  // The pen moves right by the text width and keeps its height, ready for text that continues the
  // line.
  EXPECT_EQ(Point(2 + ext.cx, 2), c->PenPos());
  EXPECT_EQ(clYellow, At(2, 2)); // an opaque brush paints the text cell
  EXPECT_GT(CountColor(bmp.get(), clYellow), 0);
  EXPECT_EQ(clWhite, At(2 + ext.cx, 2));

  // With a clear brush only the glyphs are drawn.
  auto clean = SolidBitmap(40, 30, clWhite);
  clean->Canvas()->Brush()->SetStyle(bsClear);
  // Without smoothing each pixel is either text colour or background, which the count of 40 * 30
  // below needs.
  clean->Canvas()->Font()->SetQuality(fqNonAntialiased);
  clean->Canvas()->TextOut(2, 2, u"Hi");
  EXPECT_GT(CountColor(clean.get(), clBlack), 0);
  EXPECT_EQ(40 * 30, CountColor(clean.get(), clBlack) + CountColor(clean.get(), clWhite));
}

TEST_F(CanvasTest, TextRectClipsAndFormats) {
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetQuality(fqNonAntialiased);
  c->TextRect(Rect(0, 0, 4, 30), 0, 0, u"WWWW");
  for (int y = 0; y < 30; ++y)
    for (int x = 4; x < 40; ++x)
      ASSERT_EQ(clWhite, At(x, y)) << x << "," << y;
  // Guards against a pass with no text drawn at all, since the loop above only looks outside the
  // rectangle.
  EXPECT_NE(40 * 30, CountColor(bmp.get(), clWhite));

  TRect r(0, 0, 1000, 0);
  String text = u"Hello";
  // With tfCalcRect the rectangle is shrunk to the size of the text, from a width of 1000 and a
  // height of 0.
  c->TextRect(r, text, {tfCalcRect, tfSingleLine});
  EXPECT_EQ(c->TextExtent(u"Hello"), TSize(r.Width(), r.Height()));

  // One pixel less than the first word needs, so the text has to be cut whatever the font's widths
  // are.
  TRect narrow(0, 0, c->TextWidth(u"Hello") - 1, 20);
  String cut = u"Hello world";
  // tfModifyString writes the shortened text back into the variable, so it cannot be a literal.
  c->TextRect(narrow, cut, {tfSingleLine, tfEndEllipsis, tfModifyString});
  EXPECT_NE(u"Hello world", cut);
  EXPECT_TRUE(EndsStr(u"...", cut)) << StringToUTF8(cut);

  EXPECT_EQ(DT_CENTER | DT_VCENTER | DT_SINGLELINE,
            TextFormatToDTFlags({tfCenter, tfVerticalCenter, tfSingleLine}));
}

TEST_F(CanvasTest, FontChangesReselectIntoTheDC) {
  int changes = 0;
  // The canvas listens to its font through this event. The test's handler calls the old one, or
  // the canvas would not learn of changes and would keep the old font selected.
  TNotifyEvent inner = c->Font()->OnChange();
  c->Font()->SetOnChange([&](TObject* s) {
    ++changes;
    inner(s);
  });
  Integer small = c->TextHeight(u"X");
  HDC dc = c->Handle();
  HFONT first = c->Font()->Handle();
  EXPECT_EQ(first, GetCurrentObject(dc, OBJ_FONT));

  c->Font()->SetSize(24);
  EXPECT_EQ(1, changes);
  EXPECT_NE(static_cast<HGDIOBJ>(first), GetCurrentObject(dc, OBJ_FONT)); // deselected at once
  // Measuring needs the context, and that selects the new font again, as the next check shows.
  EXPECT_GT(c->TextHeight(u"X"), small);
  EXPECT_EQ(c->Font()->Handle(), GetCurrentObject(dc, OBJ_FONT));
  EXPECT_EQ(24, c->Font()->Size());
  // Heights are negative pixel counts derived from points: 24 points at 96 pixels per inch give
  // -(24 * 96 / 72) = -32.
  EXPECT_EQ(-MulDiv(24, c->Font()->PixelsPerInch(), 72), c->Font()->Height());

  c->Font()->SetSize(24); // unchanged: no notification
  c->Font()->SetStyle({fsBold, fsUnderline});
  c->Font()->SetColor(clRed);
  // Size, style and colour count once each; repeating size 24 adds nothing.
  EXPECT_EQ(3, changes);
  // Fetching the handle brings the pending colour into the context before it is read directly.
  c->Handle();
  EXPECT_EQ(RGB(255, 0, 0), GetTextColor(dc));
  LOGFONTW lf{};
  ASSERT_GT(GetObject(c->Font()->Handle(), sizeof(lf), &lf), 0);
  EXPECT_EQ(FW_BOLD, lf.lfWeight);
  EXPECT_EQ(1, lf.lfUnderline);
}

TEST(GraphicsObjectTest, AssignCopiesAndHandlesComeBackAsProperties) {
  auto a = Make<TFont>();
  a->SetName(u"Courier New");
  a->SetSize(12);
  a->SetStyle({fsItalic});
  a->SetOrientation(900);
  auto b = Make<TFont>();
  b->Assign(a.get());
  EXPECT_EQ(u"Courier New", b->Name());
  EXPECT_EQ(12, b->Size());
  EXPECT_TRUE(b->Style().Contains(fsItalic));

  auto d = Make<TFont>();
  // A font made outside comes back as properties: weight and strike-out flag become styles, and
  // the angle of 450 tenths of a degree becomes the orientation.
  d->SetHandle(CreateFontW(-20, 0, 450, 450, FW_BOLD, 0, 0, 1, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, u"Arial"));
  EXPECT_EQ(-20, d->Height());
  EXPECT_EQ(u"Arial", d->Name());
  EXPECT_EQ(TFontStyles({fsBold, fsStrikeOut}), d->Style());
  EXPECT_EQ(450, d->Orientation());
  EXPECT_EQ(fpFixed, d->Pitch());

  auto br = Make<TBrush>();
  br->SetStyle(bsClear);
  br->SetColor(clRed); // a colour makes a clear brush solid
  EXPECT_EQ(bsSolid, br->Style());
  LOGBRUSH lb{};
  ASSERT_GT(GetObject(br->Handle(), sizeof(lb), &lb), 0);
  EXPECT_EQ(BS_SOLID, lb.lbStyle);
  EXPECT_EQ(RGB(255, 0, 0), lb.lbColor);

  auto pen = Make<TPen>();
  pen->SetWidth(3);
  pen->SetColor(clBtnShadow);
  LOGPEN lp{};
  ASSERT_GT(GetObject(pen->Handle(), sizeof(lp), &lp), 0);
  EXPECT_EQ(3, lp.lopnWidth.x);
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), lp.lopnColor);
  EXPECT_EQ(R2_XORPEN, PenModeToRop2(pmXor));
}

TEST_F(CanvasTest, PenModeAndBrushStyleReachTheDC) {
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(clWhite);
  c->MoveTo(0, 0);
  c->LineTo(10, 0); // white xor white = black
  EXPECT_EQ(clBlack, At(3, 0));
  EXPECT_EQ(R2_XORPEN, GetROP2(c->Handle()));

  c->Brush()->SetStyle(bsHorizontal);
  c->Brush()->SetColor(clBlue); // only a clear brush turns solid
  EXPECT_EQ(bsHorizontal, c->Brush()->Style());
  c->Handle();
  // A brush that is not solid makes the background transparent, so gaps in the hatching let the
  // ground show.
  EXPECT_EQ(TRANSPARENT, GetBkMode(c->Handle()));
}

TEST_F(CanvasTest, ChangeEventsAndLocking) {
  int changing = 0, changed = 0, bitmapChanged = 0;
  c->SetOnChanging([&](TObject*) { ++changing; });
  // The bitmap learns of drawing through this event, so the replacement handler must call the
  // earlier one for the bitmap's own event to fire.
  TNotifyEvent toBitmap = c->OnChange();
  c->SetOnChange([&](TObject* s) {
    ++changed;
    toBitmap(s);
  });
  bmp->SetOnChange([&](TObject*) { ++bitmapChanged; });
  c->FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(1, changing);
  EXPECT_EQ(1, changed);
  EXPECT_EQ(1, bitmapChanged);

  EXPECT_EQ(0, c->LockCount());
  c->Lock();
  EXPECT_TRUE(c->TryLock()); // the lock is re-entrant for its holder
  // Locks are counted, so each successful Lock or TryLock needs its own Unlock.
  EXPECT_EQ(2, c->LockCount());
  c->Unlock();
  c->Unlock();
  EXPECT_EQ(0, c->LockCount());
}

TEST(BareCanvasTest, ACanvasWithoutDCRefusesToDraw) {
  auto c = Make<TCanvas>();
  EXPECT_FALSE(c->HandleAllocated());
  EXPECT_THROW(c->FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);

  auto target = SolidBitmap(4, 4, clWhite);
  HDC dc = target->Canvas()->Handle();
  // The canvas only borrows this context from the bitmap.
  c->SetHandle(dc);
  c->Brush()->SetColor(clBlue);
  c->FillRect(Rect(0, 0, 2, 2));
  EXPECT_EQ(clBlue, PixelAt(target.get(), 1, 1));
  EXPECT_EQ(c->Brush()->Handle(), GetCurrentObject(dc, OBJ_BRUSH));
  // The bitmap is declared after the canvas and so destroyed first, which makes it necessary to
  // let go of its context here.
  c->SetHandle(nullptr); // gives the DC back with stock objects selected
  EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetCurrentObject(dc, OBJ_BRUSH));
}

} // namespace
