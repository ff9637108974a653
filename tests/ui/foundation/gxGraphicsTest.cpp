// The drawing layer: canvas and regions, text, gradients, blending, resizing, bitmaps and their compressed
// stream, alpha bitmap effects, image drawing and screen DPI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/foundation/kxCore.h"

namespace {

// Paints into small in-memory 32-bit bitmaps through the drawing layer and compares the pixels
// read back from their scan lines with expected colours, boxes or a second bitmap. The helpers
// below build a filled surface, read and write raw pixels, find the box of a colour and compare
// two bitmaps, while this wrapper frees an object at the end of its scope. The compressed-stream
// tests write a bitmap and either split the record into its runs or read it back. The optional
// platform functions, the screen DPI, the cursor and the unit's started state are shared by the
// whole process, so a test that changes one puts it back before it ends.
template <class T> struct Owned {
  T* P;
  explicit Owned(T* AObject) : P(AObject) {}
  ~Owned() { FreeObject(P); }
  T* operator->() const { return P; }
  T* get() const { return P; }
};

// Resolves system colours such as clBtnShadow to their current RGB value, so that a symbolic
// colour can be compared with a pixel. Without this step the symbolic constant itself would be
// compared, and it equals no stored pixel.
COLORREF Rgb(TColor C) {
  return static_cast<COLORREF>(ColorToRGB(C));
}

// Indexes the row as four-byte pixels, so the bitmap must be 32-bit. X is not checked against the
// width.
RGBQUAD QuadAt(TBitmap* B, Integer X, Integer Y) {
  return static_cast<RGBQUAD*>(B->ScanLine(Y))[X];
}

// Read from the pixels themselves: the canvas's reading honours its clip region.
COLORREF PixelAt(TBitmap* B, Integer X, Integer Y) {
  // The alpha byte is dropped here, so two pixels that differ only in rgbReserved look equal
  // through this function; tests that care about alpha use QuadAt. RGB() also reorders the
  // channels, as the row stores blue first and a COLORREF keeps red in its low byte.
  const RGBQUAD Q = QuadAt(B, X, Y);
  return RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue);
}

// Writes all four bytes straight into the row, alpha included, which a colour drawn through the
// canvas does not let a test choose.
void SetQuad(TBitmap* B, Integer X, Integer Y, RGBQUAD Q) {
  static_cast<RGBQUAD*>(B->ScanLine(Y))[X] = Q;
}

// A 32-bit bitmap filled with one colour.
TgxBitmap32* Surface(Integer W, Integer H, TColor AColor = clWhite) {
  // The caller owns the returned bitmap; the tests wrap it in Owned or return it to a caller that
  // does.
  TgxBitmap32* B = New<TgxBitmap32>(W, H);
  FillRectByColor(B->Canvas()->Handle(), TRect(0, 0, W, H), AColor);
  return B;
}

// Restores the optional platform functions when a test switches them off.
// Takes the software gradient and blending paths. The unit starts first, so that its start-up does not
// install the platform functions again behind the guard's back.
struct SoftwarePaths {
  TgxGradientFillProc G;
  TgxAlphaBlendProc A;
  SoftwarePaths() {
    InitGraphics();
    // The pointers are saved after the start-up call, so the destructor puts back what the unit
    // installed and not the values from before it ran.
    G = GradientFillProc;
    A = AlphaBlendProc;
    GradientFillProc = nullptr;
    AlphaBlendProc = nullptr;
  }
  // Puts back the values this guard found, so the switch lasts for one scope even when a failed
  // ASSERT leaves the test early.
  ~SoftwarePaths() {
    GradientFillProc = G;
    AlphaBlendProc = A;
  }
};

// The bounding box of the pixels of one colour; empty when none has it.
TRect BoxOf(TBitmap* B, COLORREF AColor) {
  // The box starts inside out, so the first match sets all four edges through min and max. In a 10
  // x 10 bitmap with one match at (3, 2), Left goes from 10 to 3, Top from 10 to 2, Right from -1
  // to 4 and Bottom from -1 to 3, giving the half-open box (3, 2, 4, 3).
  TRect R(B->Width(), B->Height(), -1, -1);
  for (Integer Y = 0; Y < B->Height(); ++Y)
    for (Integer X = 0; X < B->Width(); ++X)
      if (PixelAt(B, X, Y) == AColor) {
        R = TRect(std::min(R.Left, X), std::min(R.Top, Y), std::max(R.Right, X + 1),
                  std::max(R.Bottom, Y + 1));
      }
  // A match makes Right at least 1, so a negative value can only mean that no pixel had the
  // colour.
  return R.Right < 0 ? TRect() : R;
}

// The sizes are compared first so that no row is requested outside the second bitmap. Rows are
// then compared as Width x 4 raw bytes: both bitmaps must be 32-bit, and a difference in alpha
// alone makes them unequal.
bool SamePixels(TBitmap* A, TBitmap* B) {
  if (A->Width() != B->Width() || A->Height() != B->Height()) return false;
  for (Integer Y = 0; Y < A->Height(); ++Y)
    if (std::memcmp(A->ScanLine(Y), B->ScanLine(Y), static_cast<std::size_t>(A->Width()) * 4) != 0)
      return false;
  return true;
}

// Turns antialiasing off so that glyph pixels carry exactly the text colour. BoxOf matches colours
// exactly and would miss the blended edge pixels of smoothed text. The negative height asks for a
// character height of 13 pixels rather than a cell height.
void UseCrispFont(TCanvas* C) {
  C->Font()->SetName(u"Arial");
  C->Font()->SetHeight(-13);
  C->Font()->SetQuality(fqNonAntialiased);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Canvas and regions

TEST(gxCanvas, FillRectColourMarkers) {
  Owned<TgxBitmap32> B(Surface(10, 10));
  TgxCanvas* C = B->gxCanvas();
  C->SetBrushColor(clRed);
  // clNone must leave both the pixels and the brush alone, whereas clDefault below fills with the
  // brush as it stands, here red.
  C->FillRect(TRect(0, 0, 5, 5), clNone);
  EXPECT_EQ(PixelAt(B.get(), 0, 0), Rgb(clWhite));
  EXPECT_EQ(C->Brush()->Color(), clRed);
  C->FillRect(TRect(0, 0, 5, 5), clDefault);
  EXPECT_EQ(PixelAt(B.get(), 4, 4), Rgb(clRed));
  EXPECT_EQ(PixelAt(B.get(), 5, 5), Rgb(clWhite)); // half-open
  C->FillRect(TRect(5, 5, 10, 10), clBlue);
  EXPECT_EQ(PixelAt(B.get(), 9, 9), Rgb(clBlue));
  // A real colour passed to FillRect stays behind in the brush, so a later clDefault fill would be
  // blue and no longer red.
  EXPECT_EQ(C->Brush()->Color(), clBlue);
}

// Every tile pixel gets its own colour, X x 20 in red and Y x 20 in green, at most 180 each, so a
// tile that is shifted by even one pixel is noticed.
TEST(gxCanvas, FillRectTilesFromLogicalOrigin) {
  Owned<TgxBitmap32> ATile(Surface(10, 10));
  for (Integer Y = 0; Y < 10; ++Y)
    for (Integer X = 0; X < 10; ++X)
      ATile->Canvas()->SetPixels(
          X, Y, static_cast<TColor>(RGB(static_cast<BYTE>(X * 20), static_cast<BYTE>(Y * 20), 7)));
  // Maps a logical coordinate to the tile pixel that should cover it. C++ remainders keep the
  // sign, hence the added 10: for LX = -5, -5 % 10 is -5, plus 10 is 5, and 5 % 10 is 5.
  auto Expected = [&](Integer LX, Integer LY) {
    return PixelAt(ATile.get(), ((LX % 10) + 10) % 10, ((LY % 10) + 10) % 10);
  };

  Owned<TgxBitmap32> B(Surface(40, 20));
  // The rectangle starts in the middle of a tile on purpose. Pixel column 5 must show tile column
  // 5, not column 0, because tiles are laid from the logical origin and not from the rectangle's
  // corner.
  B->gxCanvas()->FillRect(TRect(5, 5, 25, 15), ATile.get());
  for (Integer X = 5; X < 25; ++X)
    EXPECT_EQ(PixelAt(B.get(), X, 6), Expected(X, 6)) << X;
  EXPECT_EQ(PixelAt(B.get(), 4, 6), Rgb(clWhite));
  EXPECT_EQ(PixelAt(B.get(), 25, 6), Rgb(clWhite));

  // Logical (-5, 0, 5, 10): the left half comes from the tile's right half.
  Owned<TgxBitmap32> D(Surface(20, 10));
  // Puts logical x = -10 at device column 0, so logical -5 lands on device column 5. The loop
  // below therefore adds 10 before it reads a pixel.
  D->gxCanvas()->SetWindowOrg(TPoint(-10, 0));
  D->gxCanvas()->FillRect(TRect(-5, 0, 5, 10), ATile.get());
  D->gxCanvas()->SetWindowOrg(TPoint(0, 0));
  for (Integer LX = -5; LX < 5; ++LX)
    EXPECT_EQ(PixelAt(D.get(), LX + 10, 3), Expected(LX, 3)) << LX;
}

TEST(gxCanvas, FrameRectBandsAndExclusion) {
  Owned<TgxBitmap32> B(Surface(20, 20));
  TgxCanvas* C = B->gxCanvas();
  // With a line width of 2, the left band covers columns 2 and 3 and the bottom band rows 10 and
  // 11, since the right and bottom edges are exclusive. The last argument takes the drawn frame
  // out of the clip region, which the later blue fill relies on.
  C->FrameRect(TRect(2, 2, 12, 12), clRed, 2, TgxBorders{bLeft, bBottom}, true);
  EXPECT_EQ(PixelAt(B.get(), 3, 5), Rgb(clRed));
  EXPECT_EQ(PixelAt(B.get(), 4, 5), Rgb(clWhite));
  EXPECT_EQ(PixelAt(B.get(), 8, 10), Rgb(clRed));
  EXPECT_EQ(PixelAt(B.get(), 8, 9), Rgb(clWhite));
  EXPECT_EQ(PixelAt(B.get(), 11, 5), Rgb(clWhite)); // no right band
  // The frame left the clip region: a fill over everything keeps it.
  C->FillRect(TRect(0, 0, 20, 20), clBlue);
  EXPECT_EQ(PixelAt(B.get(), 2, 2), Rgb(clRed));
  EXPECT_EQ(PixelAt(B.get(), 5, 5), Rgb(clBlue));

  // A line wider than the rectangle fills all of it.
  Owned<TgxBitmap32> W(Surface(10, 10));
  // The rectangle is 3 x 3 and the line width 10, so the bands have to be cut to the rectangle;
  // otherwise lime would spill past column or row 3.
  W->gxCanvas()->FrameRect(TRect(1, 1, 4, 4), clLime, 10);
  EXPECT_EQ(BoxOf(W.get(), Rgb(clLime)), TRect(1, 1, 4, 4));
  W->gxCanvas()->FrameRect(TRect(5, 5, 5, 9), clLime, 1); // empty: nothing
  EXPECT_EQ(BoxOf(W.get(), Rgb(clLime)), TRect(1, 1, 4, 4));
}

TEST(gxCanvas, EdgesInSystemColours) {
  struct Case {
    bool Sunken, Outer;
    TColor LeftTop, RightBottom;
  };
  const Case kCases[] = {
      {true, true, clBtnShadow, clBtnHighlight},
      {false, true, cl3DLight, cl3DDkShadow},
      {true, false, cl3DDkShadow, cl3DLight},
      {false, false, clBtnHighlight, clBtnShadow},
  };
  // Each case draws a one-pixel edge in (1, 1, 9, 9), so its left and top lines lie at 1 and its
  // right and bottom lines at 8. The red surface shows that the interior is left alone.
  for (const Case& K : kCases) {
    Owned<TgxBitmap32> B(Surface(10, 10, clRed));
    B->gxCanvas()->DrawEdge(TRect(1, 1, 9, 9), K.Sunken, K.Outer);
    EXPECT_EQ(PixelAt(B.get(), 1, 5), Rgb(K.LeftTop));
    EXPECT_EQ(PixelAt(B.get(), 5, 1), Rgb(K.LeftTop));
    EXPECT_EQ(PixelAt(B.get(), 8, 5), Rgb(K.RightBottom));
    EXPECT_EQ(PixelAt(B.get(), 5, 8), Rgb(K.RightBottom));
    EXPECT_EQ(PixelAt(B.get(), 5, 5), Rgb(clRed));
  }
}

TEST(gxCanvas, InvertAndFocusRectRestoreOnSecondCall) {
  Owned<TgxBitmap32> B(Surface(10, 10, clNavy));
  Owned<TgxBitmap32> Before(Surface(10, 10, clNavy));
  B->gxCanvas()->InvertRect(TRect(2, 2, 6, 6));
  // Inversion flips every colour bit: navy is 0x800000 as a COLORREF and becomes 0x7FFFFF.
  // Flipping again gives 0x800000 back, which is why the second call restores the picture.
  EXPECT_EQ(PixelAt(B.get(), 3, 3), Rgb(clNavy) ^ 0xFFFFFF);
  // Inverting must not leave another copy mode behind on the canvas, or later copies would combine
  // with the destination instead of replacing it.
  EXPECT_EQ(B->gxCanvas()->CopyMode(), cmSrcCopy);
  B->gxCanvas()->InvertRect(TRect(2, 2, 6, 6));
  B->gxCanvas()->DrawFocusRect(TRect(1, 1, 9, 9));
  // Checked between the two focus rectangles so that the final comparison proves a restoration,
  // and not that nothing was drawn at all.
  EXPECT_FALSE(SamePixels(B.get(), Before.get()));
  B->gxCanvas()->DrawFocusRect(TRect(1, 1, 9, 9));
  EXPECT_TRUE(SamePixels(B.get(), Before.get()));
}

TEST(gxCanvas, ClipRegionsInLogicalCoordinates) {
  Owned<TgxBitmap32> B(Surface(20, 20));
  TgxCanvas* C = B->gxCanvas();
  // From here on, device = logical - (3, 4). The pixel checks below subtract 3 and 4 for this
  // reason, as PixelAt works on device positions: logical (5, 5) is pixel (2, 1).
  C->SetWindowOrg(TPoint(3, 4));
  EXPECT_EQ(C->DCOrigin(), TPoint(-3, -4));
  {
    Owned<TgxRegion> R(C->GetClipRegion());
    RECT Box{};
    GetRgnBox(R->Handle(), &Box);
    // No clip has been set yet, so the canvas reports a 30000 x 30000 region that begins at device
    // (0, 0), expressed in logical coordinates as (3, 4).
    EXPECT_EQ(TRect(Box), TRect(3, 4, 30003, 30004));
  }
  // roSet without destroying leaves the caller's region where it was.
  Owned<TgxRegion> AClip(New<TgxRegion>(5, 5, 10, 10));
  // AClip is freed by its Owned wrapper, so the canvas must not destroy it; passing false keeps
  // the ownership here. The region is also read again right after the call.
  C->SetClipRegion(AClip.get(), roSet, false);
  RECT Box{};
  GetRgnBox(AClip->Handle(), &Box);
  EXPECT_EQ(TRect(Box), TRect(5, 5, 10, 10));
  C->SaveClipRegion();
  // This region is created in place and nothing here frees it: with the last argument left at its
  // default, ownership goes to the canvas.
  C->SetClipRegion(New<TgxRegion>(5, 5, 7, 7), roSubtract);
  C->FillRect(TRect(0, 0, 30, 30), clRed);
  EXPECT_EQ(PixelAt(B.get(), 5 - 3, 5 - 4), Rgb(clWhite)); // subtracted
  EXPECT_EQ(PixelAt(B.get(), 8 - 3, 8 - 4), Rgb(clRed));
  EXPECT_EQ(PixelAt(B.get(), 11 - 3, 8 - 4), Rgb(clWhite)); // outside the clip
  // Brings back the clip saved before the subtraction, that is (5, 5, 10, 10). The next fill
  // therefore reaches logical (5, 5) again but still not (11, 8).
  C->RestoreClipRegion();
  C->FillRect(TRect(0, 0, 30, 30), clBlue);
  EXPECT_EQ(PixelAt(B.get(), 5 - 3, 5 - 4), Rgb(clBlue));
  EXPECT_EQ(PixelAt(B.get(), 11 - 3, 8 - 4), Rgb(clWhite));
  // Popping empty stacks does nothing.
  C->RestoreClipRegion();
  C->RestoreState();
  C->RestoreDC();
  C->SetWindowOrg(TPoint(0, 0));
}

TEST(gxCanvas, SaveStateRestoresObjectsAndClip) {
  Owned<TgxBitmap32> B(Surface(10, 10));
  TgxCanvas* C = B->gxCanvas();
  C->Brush()->SetColor(clRed);
  C->Pen()->SetWidth(3);
  C->SaveState();
  C->Brush()->SetColor(clBlue);
  C->Pen()->SetWidth(1);
  // Narrows the clip to 2 x 2 inside the saved state. The fill after RestoreState reaches pixel
  // (9, 9) only if the clip came back together with the brush and pen.
  C->IntersectClipRect(TRect(0, 0, 2, 2));
  C->RestoreState();
  EXPECT_EQ(C->Brush()->Color(), clRed);
  EXPECT_EQ(C->Pen()->Width(), 3);
  C->FillRect(TRect(0, 0, 10, 10), clDefault);
  EXPECT_EQ(PixelAt(B.get(), 9, 9), Rgb(clRed));
  // Saving and restoring must leave the canvas locks balanced; a lock that stayed behind would
  // show up as a count above 0.
  EXPECT_EQ(B->Canvas()->LockCount(), 0);

  // Nested saves, made after states were given back, each restore their own objects.
  C->SaveState();
  C->Brush()->SetColor(clBlue);
  C->Font()->SetSize(20);
  C->SaveState();
  C->Brush()->SetColor(clLime);
  C->Font()->SetSize(30);
  C->RestoreState();
  EXPECT_EQ(C->Brush()->Color(), clBlue);
  EXPECT_EQ(C->Font()->Size(), 20);
  C->RestoreState();
  EXPECT_EQ(C->Brush()->Color(), clRed);
  EXPECT_EQ(C->Pen()->Width(), 3);
  // The test never set a size before the outer save, so it can only say that the inner value of 20
  // is gone.
  EXPECT_NE(C->Font()->Size(), 20);
}

TEST(gxCanvas, RectFullyVisibleCountsTheLastPixelInside) {
  Owned<TgxBitmap32> B(Surface(20, 20));
  TgxCanvas* C = B->gxCanvas();
  C->IntersectClipRect(TRect(0, 0, 10, 10));
  // The right and bottom edges are exclusive: the last pixel of this rectangle is (9, 9), which
  // lies inside the clip although the point (10, 10) does not. A right edge of 11 takes in column
  // 10, and the rectangle is no longer fully visible.
  EXPECT_TRUE(C->RectFullyVisible(TRect(0, 0, 10, 10)));
  EXPECT_TRUE(C->RectFullyVisible(TRect(2, 3, 5, 6)));
  EXPECT_FALSE(C->RectFullyVisible(TRect(0, 0, 11, 10)));
}

TEST(gxCanvas, RotateBitmap) {
  // RGBQUAD lists blue first, so the two pixels are told apart by blue values 1 and 2.
  const RGBQUAD A{1, 0, 0, 0}, Bq{2, 0, 0, 0};
  struct Case {
    TgxRotationAngle Angle;
    bool Flip;
    Integer W, H;
    RGBQUAD First, Second; // the new bitmap's pixels in reading order
  };
  // The source is one row, A then Bq. A quarter turn counter-clockwise brings the right end to the
  // top, giving Bq, A. The flipped results fit a top-to-bottom flip: it reverses the turned column
  // to A, Bq but cannot be seen in the single row of the ra0 case.
  const Case kCases[] = {
      {raPlus90, false, 1, 2, Bq, A}, {raMinus90, false, 1, 2, A, Bq}, {ra180, false, 2, 1, Bq, A},
      {ra0, true, 2, 1, A, Bq},       {raPlus90, true, 1, 2, A, Bq},
  };
  for (const Case& K : kCases) {
    Owned<TgxBitmap32> B(New<TgxBitmap32>(2, 1));
    SetQuad(B.get(), 0, 0, A);
    SetQuad(B.get(), 1, 0, Bq);
    B->Rotate(K.Angle, K.Flip);
    ASSERT_EQ(B->Width(), K.W);
    ASSERT_EQ(B->Height(), K.H);
    EXPECT_EQ(QuadAt(B.get(), 0, 0).rgbBlue, K.First.rgbBlue) << K.Angle;
    // The second pixel in reading order lies to the right in a 2 x 1 result and below in a 1 x 2
    // result.
    EXPECT_EQ((K.W == 2 ? QuadAt(B.get(), 1, 0) : QuadAt(B.get(), 0, 1)).rgbBlue, K.Second.rgbBlue)
        << K.Angle;
  }
}

TEST(gxCanvas, PaintCanvasNestsOnForeignContexts) {
  Owned<TgxBitmap32> B(Surface(10, 10));
  HDC DC = B->Canvas()->Handle();
  HBRUSH ABrush = CreateSolidBrush(RGB(0, 128, 0));
  HGDIOBJ APrev = SelectObject(DC, ABrush);
  // The paint canvas is shared and belongs to the graphics unit, so it is not wrapped in Owned.
  TgxPaintCanvas* P = gxPaintCanvas();
  ASSERT_NE(P, nullptr);
  P->EndPaint(); // without a BeginPaint: nothing
  P->BeginPaint(DC);
  EXPECT_EQ(Rgb(P->Brush()->Color()), RGB(0, 128, 0)); // the context's objects were taken over
  P->FillRect(TRect(0, 0, 5, 5), clDefault);
  Owned<TgxBitmap32> Inner(Surface(4, 4));
  // A second BeginPaint before the first has ended puts the current target aside. The matching
  // EndPaint has to return to DC, which the handle check after it confirms.
  P->BeginPaint(Inner->Canvas());
  P->FillRect(TRect(0, 0, 4, 4), clRed);
  P->EndPaint();
  EXPECT_EQ(P->Canvas()->Handle(), DC);
  P->IntersectClipRect(TRect(0, 0, 1, 1));
  P->EndPaint();
  // The last EndPaint detaches the canvas from its target; a paint left open would carry over into
  // the next test that uses the shared canvas.
  EXPECT_EQ(P->Canvas(), nullptr);
  EXPECT_EQ(PixelAt(B.get(), 2, 2), RGB(0, 128, 0));
  EXPECT_EQ(PixelAt(Inner.get(), 3, 3), Rgb(clRed));
  // Filling with clRed and other colours changed the paint canvas's brush, yet the foreign context
  // must get back the very brush object it had before.
  EXPECT_EQ(GetCurrentObject(DC, OBJ_BRUSH), static_cast<HGDIOBJ>(ABrush));
  // The clip set inside the paint is gone with it.
  FillRectByColor(DC, TRect(0, 0, 10, 10), clBlue);
  EXPECT_EQ(PixelAt(B.get(), 9, 9), Rgb(clBlue));
  // The old brush goes back first, because GDI does not properly delete an object that is still
  // selected into a context.
  SelectObject(DC, APrev);
  DeleteObject(ABrush);
}

TEST(gxRegion, CombineAndWindowRegion) {
  Owned<TgxRegion> R(New<TgxRegion>(0, 0, 10, 10));
  // Removes columns 5 to 9. Regions are half-open, so column 4 stays in and column 5 is out.
  R->Combine(TRect(5, 0, 10, 10), roSubtract);
  EXPECT_TRUE(R->PtInRegion(4, 4));
  EXPECT_FALSE(R->PtInRegion(5, 4));
  // The new region is handed over: the test keeps no pointer to it, so Combine has to free it.
  R->Combine(New<TgxRegion>(20, 20, 21, 21), roAdd);
  EXPECT_TRUE(gxPtInRegion(R->Handle(), TPoint(20, 20)));
  R->Combine(TRect(0, 0, 1, 1), roIntersect);
  Owned<TgxRegion> Expected(New<TgxRegion>(0, 0, 1, 1));
  EXPECT_TRUE(R->IsEqual(Expected.get()));
  // E2 has equal left and right edges and so holds no points. Empty regions are equal whatever
  // coordinates they were made from, but a null pointer is not equal even to an empty region.
  Owned<TgxRegion> E1(New<TgxRegion>()), E2(New<TgxRegion>(3, 3, 3, 9));
  EXPECT_TRUE(E1->IsEmpty());
  EXPECT_TRUE(E1->IsEqual(E2.get()));
  EXPECT_FALSE(E1->IsEqual(static_cast<TgxRegion*>(nullptr)));

  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"KxGraphicsRegionTest";
  RegisterClassW(&wc);
  HWND W = CreateWindowExW(0, u"KxGraphicsRegionTest", u"", WS_POPUP, 30, 40, 25, 15, nullptr, nullptr,
                           nullptr, nullptr);
  // The bounds are relative to the window itself, so the screen position (30, 40) drops out and
  // only the size 25 x 15 is left. The window is a plain popup without a frame that could add to
  // it.
  EXPECT_EQ(gxGetWindowBounds(W), TRect(0, 0, 25, 15));
  {
    // A window without a region of its own yields its whole bounds; once SetWindowRgn has given it
    // a shape, the same constructor yields that shape.
    Owned<TgxRegion> ABounds(New<TgxRegion>(W));
    Owned<TgxRegion> AExpected(New<TgxRegion>(0, 0, 25, 15));
    EXPECT_TRUE(ABounds->IsEqual(AExpected.get()));
  }
  // The system owns the region after this call, so the test must not delete it.
  SetWindowRgn(W, CreateRectRgn(2, 2, 6, 6), FALSE);
  {
    Owned<TgxRegion> AShape(New<TgxRegion>(W));
    Owned<TgxRegion> AExpected(New<TgxRegion>(2, 2, 6, 6));
    EXPECT_TRUE(AShape->IsEqual(AExpected.get()));
  }
  DestroyWindow(W);
  // The handle is stale by now, and the answer for it is an empty rectangle rather than leftover
  // coordinates.
  EXPECT_EQ(gxGetWindowRect(W), TRect());
}

// ---------------------------------------------------------------------------------------------------
// Text

TEST(gxText, FlagsToDrawTextFlags) {
  struct Case {
    Integer Flags;
    UINT Expected;
  };
  // 0x800 is DT_NOPREFIX, which is set unless gxtfShowPrefix asks for prefixes. Word breaking adds
  // 0x10 and also 0x2000, which permits breaks inside a word, until gxtfNoCharBreak removes it.
  // gxtfNoFullWidthCharBreak adds 0x80000 beside those two flags but has no effect on its own.
  const Case kCases[] = {
      {0, 0x800},
      {gxtfWordBreak, 0x2810},
      {gxtfWordBreak | gxtfNoCharBreak, 0x810},
      {gxtfWordBreak | gxtfNoCharBreak | gxtfNoFullWidthCharBreak, 0x80810},
      {gxtfShowPrefix, 0},
      {gxtfNoFullWidthCharBreak, 0x800},
      {gxtfRight | gxtfBottom | gxtfSingleLine | gxtfEndEllipsis, 0x800 | 0x2 | 0x8 | 0x20 | 0x8000},
      {gxtfHCenter | gxtfVCenter | gxtfNoClip | gxtfExpandTabs | gxtfCalcOnly | gxtfPathEllipsis,
       0x800 | 0x1 | 0x4 | 0x100 | 0x40 | 0x400 | 0x4000},
  };
  for (const Case& K : kCases)
    EXPECT_EQ(gxFlagsToDTFlags(K.Flags), K.Expected) << std::hex << K.Flags;
}

TEST(gxText, EmptyTextDrawsNothing) {
  Owned<TgxBitmap32> B(Surface(20, 20));
  Owned<TgxBitmap32> Before(Surface(20, 20));
  TgxCanvas* C = B->gxCanvas();
  C->Brush()->SetStyle(bsSolid);
  C->Font()->SetColor(clRed);
  // The last argument asks for disabled text, which normally changes the colours and the brush
  // while it draws. With nothing to draw, the pixels must stay as they were and the canvas must
  // show the same brush style and font colour afterwards.
  C->DrawTexT(u"", TRect(0, 0, 20, 20), gxtfLeft, false);
  EXPECT_TRUE(SamePixels(B.get(), Before.get()));
  EXPECT_EQ(C->Brush()->Style(), bsSolid);
  EXPECT_EQ(C->Font()->Color(), clRed);
}

TEST(gxText, DisabledTextIsEmbossed) {
  for (Integer AAlign : {gxtfLeft, gxtfRight}) {
    // Navy differs from both embossing colours and from the red font, so each layer of the text
    // can be found by its colour alone.
    Owned<TgxBitmap32> B(Surface(80, 24, clNavy));
    TgxCanvas* C = B->gxCanvas();
    UseCrispFont(B->Canvas());
    C->Font()->SetColor(clRed);
    C->Brush()->SetColor(clNavy);
    const TRect R(2, 2, 78, 22);
    C->DrawTexT(u"Queue", R, AAlign | gxtfVCenter | gxtfSingleLine, false);
    const TRect AHighlight = BoxOf(B.get(), Rgb(clBtnHighlight));
    const TRect AShadow = BoxOf(B.get(), Rgb(clBtnShadow));
    ASSERT_FALSE(AShadow.IsEmpty());
    // The highlight copy is drawn one pixel to the right of and below the shadow copy, so its box
    // ends one pixel further in both directions. The font's own red appears nowhere.
    EXPECT_EQ(AHighlight.Right, AShadow.Right + 1);
    EXPECT_EQ(AHighlight.Bottom, AShadow.Bottom + 1);
    EXPECT_TRUE(BoxOf(B.get(), Rgb(clRed)).IsEmpty());
    // Right-aligned text must move left by the highlight's extra pixel; without that room the
    // highlight would cross the right edge at 78.
    EXPECT_LE(AHighlight.Right, R.Right); // room for the highlight
    EXPECT_EQ(C->Font()->Color(), clRed);
    EXPECT_EQ(C->Brush()->Style(), bsSolid);
    if (AAlign == gxtfLeft) {
      EXPECT_EQ(AShadow.Left, AHighlight.Left - 1);
    }
  }
}

TEST(gxText, SingleLineTextIsClippedToItsRectangle) {
  Owned<TgxBitmap32> B(Surface(80, 20));
  TgxCanvas* C = B->gxCanvas();
  UseCrispFont(B->Canvas());
  C->Font()->SetColor(clBlack);
  C->Brush()->SetStyle(bsClear);
  // The rectangle is only 25 pixels wide, much less than the text needs, and no ellipsis is
  // requested. The glyphs have to be cut at columns 5 and 30 while some of them stay visible.
  C->DrawTexT(u"Waiting calls in queue", TRect(5, 2, 30, 18), gxtfLeft | gxtfTop | gxtfSingleLine, true);
  const TRect ABox = BoxOf(B.get(), Rgb(clBlack));
  ASSERT_FALSE(ABox.IsEmpty());
  EXPECT_GE(ABox.Left, 5);
  EXPECT_LE(ABox.Right, 30);
}

TEST(gxText, EndEllipsisGoesThroughTheFormattedPath) {
  Owned<TgxBitmap32> A(Surface(60, 20));
  Owned<TgxBitmap32> B(Surface(60, 20));
  UseCrispFont(A->Canvas());
  UseCrispFont(B->Canvas());
  const TRect R(0, 0, 45, 20);
  A->gxCanvas()->DrawTexT(u"Abandoned calls", R, gxtfLeft | gxtfSingleLine | gxtfEndEllipsis, true);
  // The next calls use the raw handle, so the canvas must first select its font into the context;
  // otherwise DrawTextW could measure and draw with another font and the comparison would fail.
  B->Canvas()->RequiredState({csHandleValid, csFontValid});
  RECT AR = R;
  SetBkMode(B->Canvas()->Handle(), TRANSPARENT);
  DrawTextW(B->Canvas()->Handle(), u"Abandoned calls", -1, &AR,
            DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP);
  EXPECT_TRUE(SamePixels(A.get(), B.get()));
  EXPECT_LE(BoxOf(A.get(), Rgb(clWindowText)).Right, 45);
}

TEST(gxText, RotatedTextIsTurnedHorizontalText) {
  // Text turned a quarter counter-clockwise equals the same text drawn level and then turned.
  Owned<TgxBitmap32> A(Surface(20, 60));
  UseCrispFont(A->Canvas());
  A->gxCanvas()->DrawTexT(u"Agents", TRect(0, 0, 20, 60), gxtfLeft | gxtfTop | gxtfSingleLine, true,
                          raPlus90);
  Owned<TgxBitmap32> B(Surface(60, 20));
  UseCrispFont(B->Canvas());
  // The text has no ampersand, so gxtfShowPrefix leaves its characters as they are and the level
  // picture remains a valid reference.
  B->gxCanvas()->DrawTexT(u"Agents", TRect(0, 0, 60, 20),
                          gxtfLeft | gxtfTop | gxtfSingleLine | gxtfShowPrefix, true);
  // Turns the 60 x 20 picture into 20 x 60, the size of A, which SamePixels needs before it
  // compares any row.
  B->Rotate(raPlus90);
  EXPECT_TRUE(SamePixels(A.get(), B.get()));
  const TRect ABox = BoxOf(A.get(), Rgb(clWindowText));
  EXPECT_GT(ABox.Height(), ABox.Width());
  EXPECT_GE(ABox.Top, 60 - 45); // level text starts at the left, so turned it ends at the bottom
}

TEST(gxText, TextLines) {
  Owned<TgxBitmap32> B(Surface(10, 10));
  UseCrispFont(B->Canvas());
  TgxCanvas* C = B->gxCanvas();
  // The line width is derived from the font in use rather than fixed: it holds "Queue" with 4
  // pixels to spare, so two words never fit on one line.
  const Integer AWordWidth = C->TextWidth(u"Queue");
  const TRect R(0, 0, AWordWidth + 4, 10);
  struct Case {
    String Text;
    std::vector<String> Lines;
  };
  // The three cases show a break at a space, an empty line between two line breaks that is
  // dropped, and a first word wider than the whole line. That word is not split but moves to a
  // line of its own, which leaves an empty line ahead of it.
  const Case kCases[] = {
      {u"Queue Agent", {u"Queue", u"Agent"}},
      {u"Queue\r\n\r\nAgent", {u"Queue", u"Agent"}},
      {u"Abandonments Agent", {u"", u"Abandonments", u"Agent"}},
  };
  for (const Case& K : kCases) {
    Owned<TStringList> ALines(New<TStringList>());
    gxGetTextLines(K.Text, C, R, ALines.get());
    std::vector<String> AGot;
    for (Integer I = 0; I < ALines->Count(); ++I)
      AGot.push_back(ALines->Strings(I));
    EXPECT_EQ(AGot, K.Lines);
  }
}

TEST(gxText, MeasuringAndFontAngle) {
  Owned<TgxBitmap32> B(Surface(10, 10));
  UseCrispFont(B->Canvas());
  TgxCanvas* C = B->gxCanvas();
  const TSize AWord = C->TextExtent(u"Agents");
  // The narrowest two-row rectangle of two words is as wide as the wider word.
  B->Canvas()->RequiredState({csHandleValid, csFontValid});
  const TRect ATwoRows = gxGetTextRect(C->Handle(), u"Agents Queue", 2);
  EXPECT_EQ(ATwoRows.Height(), 2 * gxTextHeight(C->Handle()));
  EXPECT_EQ(ATwoRows.Width(), AWord.cx);
  // Measured inside a rectangle, centred text keeps its place in it.
  TRect R(0, 0, 100, 40);
  C->TextExtent(u"Agents", R, gxtfHCenter | gxtfVCenter | gxtfSingleLine);
  EXPECT_EQ(R.Width(), AWord.cx);
  // R goes in as the space available and comes back as the text's own rectangle inside it, with
  // the free width and height split evenly on both sides.
  EXPECT_EQ(R.Left, (100 - AWord.cx) / 2);
  EXPECT_EQ(R.Top, (40 - R.Height()) / 2);

  LOGFONTW F{};
  // The angle is given in degrees but stored in tenths, so 90 becomes an escapement of 900. The
  // output precision changes to TrueType only, as raster fonts cannot be turned.
  C->SetFontAngle(90);
  gxGetFontData(C->Font()->Handle(), F);
  EXPECT_EQ(F.lfEscapement, 900);
  EXPECT_EQ(F.lfOutPrecision, OUT_TT_ONLY_PRECIS);
  C->Font()->SetName(u"Arial"); // a fresh description
  gxGetFontData(C->Font()->Handle(), F);
  // Setting the angle back to 0 must keep whatever precision the font already has, so the value is
  // read here and not assumed.
  const BYTE APrecision = F.lfOutPrecision;
  C->SetFontAngle(0);
  gxGetFontData(C->Font()->Handle(), F);
  EXPECT_EQ(F.lfEscapement, 0);
  EXPECT_EQ(F.lfOutPrecision, APrecision);
}

TEST(gxText, ObjectDescriptions) {
  HBITMAP H = CreateBitmap(7, 3, 1, 32, nullptr);
  BITMAP B{};
  ASSERT_TRUE(kxGetBitmapData(H, B));
  EXPECT_EQ(B.bmWidth, 7);
  EXPECT_EQ(B.bmHeight, 3);
  EXPECT_EQ(B.bmBitsPixel, 32);
  DeleteObject(H);
  EXPECT_FALSE(kxGetBitmapData(H, B)); // a handle that is gone
  EXPECT_FALSE(kxGetBitmapData(nullptr, B));
}

TEST(gxText, DrawTextWithNoCharactersKeepsTheContext) {
  Owned<TgxBitmap32> B(Surface(10, 10));
  HDC DC = B->Canvas()->Handle();
  SetTextColor(DC, RGB(1, 2, 3));
  SetBkMode(DC, OPAQUE);
  TRect R(0, 0, 10, 10);
  // The zero is the number of characters. The call passes clRed and TRANSPARENT, values unlike
  // those just set, so any change it made to the context would be seen below.
  gxDrawText(DC, u"abc", R, DT_SINGLELINE, 0, clRed, TRANSPARENT);
  EXPECT_EQ(GetTextColor(DC), RGB(1, 2, 3));
  EXPECT_EQ(GetBkMode(DC), OPAQUE);
}

// ---------------------------------------------------------------------------------------------------
// Gradients and blending

TEST(gxGradient, SoftwareBands) {
  SoftwarePaths ASoftware;
  Owned<TgxBitmap32> B(Surface(512, 2));
  FillGradientRect(B->Canvas()->Handle(), TRect(0, 0, 512, 2), clBlack, clWhite, true);
  for (Integer I = 0; I < 256; ++I) {
    const auto V = static_cast<BYTE>(MulDiv(I, 255, 255));
    EXPECT_EQ(PixelAt(B.get(), 2 * I, 1), RGB(V, V, V));
    EXPECT_EQ(PixelAt(B.get(), 2 * I + 1, 1), RGB(V, V, V));
  }
  Owned<TgxBitmap32> S(Surface(2, 3));
  const TColor C1 = static_cast<TColor>(RGB(10, 100, 200)), C2 = static_cast<TColor>(RGB(21, 0, 100));
  FillGradientRect(S->Canvas()->Handle(), TRect(0, 0, 2, 3), C1, C2, false);
  EXPECT_EQ(PixelAt(S.get(), 0, 0), RGB(10, 100, 200));
  // Three rows give three bands, and the middle one is one half of the way. MulDiv rounds to
  // nearest, so red is 10 + 11 / 2 = 10 + 6 = 16; green goes from 100 to 50 and blue from 200 to
  // 150.
  EXPECT_EQ(PixelAt(S.get(), 1, 1), RGB(static_cast<BYTE>(10 + MulDiv(1, 11, 2)), 50, 150));
  EXPECT_EQ(PixelAt(S.get(), 0, 2), RGB(21, 0, 100));
  // A system colour and its RGB value are equal colours: a plain fill.
  Owned<TgxBitmap32> P(Surface(4, 1));
  FillGradientRect(P->Canvas()->Handle(), TRect(0, 0, 4, 1), clBtnFace, static_cast<TColor>(Rgb(clBtnFace)),
                   true);
  EXPECT_EQ(BoxOf(P.get(), Rgb(clBtnFace)), TRect(0, 0, 4, 1));
}

TEST(gxGradient, ColourAtPositionAndTube) {
  // The rectangle does not start at 0, which shows that positions are given in its own
  // coordinates: 10 is the first column and 19 the last, and these return the two end colours
  // exactly.
  const TRect R(10, 0, 20, 5);
  EXPECT_EQ(GetGradientColorRect(R, 10, clBlack, clWhite, true), static_cast<TColor>(0));
  EXPECT_EQ(GetGradientColorRect(R, 19, clBlack, clWhite, true), static_cast<TColor>(0xFFFFFF));
  // In a rectangle one pixel wide the first and last positions are the same, and the first colour
  // wins.
  EXPECT_EQ(GetGradientColorRect(TRect(0, 0, 1, 1), 0, clRed, clBlue, true), static_cast<TColor>(Rgb(clRed)));

  Owned<TgxBitmap32> B(Surface(10, 1));
  FillTubeGradientRect(B->Canvas()->Handle(), TRect(0, 0, 10, 1), clBlack, clWhite, 100, true);
  EXPECT_EQ(PixelAt(B.get(), 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(B.get(), 5, 0), RGB(128, 128, 128));
  EXPECT_EQ(PixelAt(B.get(), 9, 0), RGB(255, 255, 255));
}

TEST(gxBlend, BlendFunction) {
  struct Case {
    RGBQUAD S, D;
    Byte Alpha;
    RGBQUAD Expected;
  };
  const Case kCases[] = {
      {{10, 20, 30, 255}, {200, 200, 200, 255}, 255, {10, 20, 30, 255}},
      {{10, 20, 30, 255}, {200, 150, 100, 7}, 0, {200, 150, 100, 7}},
      // Premultiplied half-transparent red over grey: 128 + (1 - 128/255) x 100 = 177.8.
      {{0, 0, 128, 128}, {100, 100, 100, 255}, 255, {50, 50, 178, 255}},
      // Constant alpha halves the source: k = 0.502, a = 128.5.
      {{0, 0, 255, 255}, {0, 0, 0, 0}, 128, {0, 0, 128, 128}},
  };
  for (const Case& K : kCases) {
    // The blend writes its result into the destination argument, so it works on a copy and the
    // table stays constant. In the second case a constant alpha of 0 must leave even the
    // destination's own alpha of 7 untouched.
    RGBQUAD D = K.D;
    gxBlendFunction(K.S, D, K.Alpha);
    EXPECT_EQ(D.rgbBlue, K.Expected.rgbBlue);
    EXPECT_EQ(D.rgbGreen, K.Expected.rgbGreen);
    EXPECT_EQ(D.rgbRed, K.Expected.rgbRed);
    EXPECT_EQ(D.rgbReserved, K.Expected.rgbReserved);
  }
}

TEST(gxBlend, AlphaBlendSystemAndSoftwareAgree) {
  auto Blend = [](bool ASoftware, bool ASmooth) {
    Owned<TgxBitmap32> ASrc(New<TgxBitmap32>(4, 4));
    // Alpha grows by row from 60 to 240 and the colours vary by column and row, so many
    // combinations of source colour and coverage are compared in one pass.
    for (Integer Y = 0; Y < 4; ++Y)
      for (Integer X = 0; X < 4; ++X)
        SetQuad(
            ASrc.get(), X, Y,
            RGBQUAD{0, static_cast<BYTE>(X * 40), static_cast<BYTE>(Y * 40), static_cast<BYTE>(Y * 60 + 60)});
    TgxBitmap32* ADest = Surface(8, 8, static_cast<TColor>(RGB(200, 100, 50)));
    if (ASoftware) {
      // The guard lives only inside this branch, so the calls for the system path still find the
      // platform function in place.
      SoftwarePaths A;
      gxAlphaBlend(ADest, ASrc.get(), TRect(2, 2, 6, 6), TRect(0, 0, 4, 4), ASmooth, 200);
    } else
      gxAlphaBlend(ADest, ASrc.get(), TRect(2, 2, 6, 6), TRect(0, 0, 4, 4), ASmooth, 200);
    return ADest;
  };
  Owned<TgxBitmap32> ASystem(Blend(false, false)), ASoftware(Blend(true, false)), ASmooth(Blend(false, true));
  for (Integer Y = 0; Y < 8; ++Y)
    for (Integer X = 0; X < 8; ++X) {
      const RGBQUAD A = QuadAt(ASystem.get(), X, Y), B = QuadAt(ASoftware.get(), X, Y);
      // The two paths may round differently, so each channel may be off by one.
      EXPECT_NEAR(A.rgbRed, B.rgbRed, 1) << X << "," << Y;
      EXPECT_NEAR(A.rgbGreen, B.rgbGreen, 1);
      EXPECT_NEAR(A.rgbBlue, B.rgbBlue, 1);
    }
  // Equal sizes: smoothing changes nothing.
  EXPECT_TRUE(SamePixels(ASystem.get(), ASmooth.get()));
  EXPECT_EQ(PixelAt(ASystem.get(), 1, 1), RGB(200, 100, 50)); // outside the destination rectangle
}

TEST(gxResize, Lanczos3WorkedValues) {
  // Two pixels to three: the scale is 2, endpoints map onto endpoints, and the middle pixel takes the
  // weights 162 (first pixel) and 92 (second), mirrored indices kept inside the two-pixel source.
  Owned<TgxBitmap32> ASrc(New<TgxBitmap32>(2, 1));
  SetQuad(ASrc.get(), 0, 0, RGBQUAD{0, 0, 0, 255});
  SetQuad(ASrc.get(), 1, 0, RGBQUAD{0, 0, 200, 255});
  Owned<TgxBitmap32> ADest(New<TgxBitmap32>(3, 1));
  gxSmoothResizeBitmap(ASrc.get(), ADest.get(), true);
  EXPECT_EQ(QuadAt(ADest.get(), 0, 0).rgbRed, 0);
  EXPECT_EQ(QuadAt(ADest.get(), 0, 0).rgbReserved, 255);
  EXPECT_EQ(QuadAt(ADest.get(), 1, 0).rgbRed, 92 * 200 / 256);
  // The two weights add up to 254 and not 256, so even a constant alpha of 255 comes out as 254 x
  // 255 / 256 = 253. The red value beside it is 92 x 200 / 256 = 71, with the fraction cut off.
  EXPECT_EQ(QuadAt(ADest.get(), 1, 0).rgbReserved, (162 + 92) * 255 / 256);
  EXPECT_EQ(QuadAt(ADest.get(), 2, 0).rgbRed, 200);

  // One pixel to three (scale 3): the filter reaches past both ends of the one-pixel source.
  Owned<TgxBitmap32> AOne(New<TgxBitmap32>(1, 1));
  SetQuad(AOne.get(), 0, 0, RGBQUAD{40, 80, 120, 255});
  Owned<TgxBitmap32> AThree(New<TgxBitmap32>(3, 3));
  gxSmoothResizeBitmap(AOne.get(), AThree.get(), true);
  EXPECT_EQ(QuadAt(AThree.get(), 0, 2).rgbRed, 120); // rows count from the bottom: (0, 0) of the lists
  for (Integer Y = 0; Y < 3; ++Y)
    for (Integer X = 0; X < 3; ++X)
      EXPECT_NEAR(QuadAt(AThree.get(), X, Y).rgbGreen, 80, 3) << X << "," << Y;

  // Stretching with smoothing blends through the resampled image.
  SoftwarePaths ASoftware;
  Owned<TgxBitmap32> AOver(Surface(3, 1, clBlack));
  gxAlphaBlend(AOver.get(), ASrc.get(), TRect(0, 0, 3, 1), TRect(0, 0, 2, 1), true, 255);
  // The middle pixel is again 71. It has an alpha of 253, so a little of the destination shows
  // through, but black adds nothing to the red channel.
  EXPECT_EQ(QuadAt(AOver.get(), 1, 0).rgbRed, 92 * 200 / 256);
}

// ---------------------------------------------------------------------------------------------------
// Bitmaps and the compressed stream

namespace {

// One run of a record. A repeat run keeps a single block that stands for Count equal ones, while a
// copy run keeps Count different blocks one after another in Block.
struct TRun {
  bool Repeat;
  Integer Count;
  std::vector<Byte> Block;
};

// The record's header fields and its run codes.
struct Record {
  // The length of the body alone; the 10 header bytes in front of it are not counted.
  Integer Size = 0;
  Byte B = 0, S = 0;
  std::vector<TRun> Runs;
};

// Splits a record into its runs without expanding them, so that a test can check how data was
// packed and not just what it unpacks to. AStart is the record's first byte. Nothing is checked
// for a damaged record, so the data must come from a complete write. Version 1 records do not fit,
// as they have no block and shift bytes.
Record ParseRecord(const TBytes& AData, std::size_t AStart) {
  Record R;
  std::memcpy(&R.Size, &AData[AStart], 4);
  std::size_t P = AStart + 10;
  R.B = AData[P++];
  R.S = AData[P++];
  // S bytes are stored as they are before the first run and have no code byte, so they must be
  // skipped or they would be read as run codes.
  P += R.S;
  const std::size_t AEnd = AStart + 10 + static_cast<std::size_t>(R.Size);
  while (P < AEnd) {
    const Byte C = AData[P++];
    // The top bit tells the kinds apart and the low seven bits hold the count. With B = 4, 0x83 is
    // a copy run of 3 blocks followed by 12 bytes, and 0x03 is a repeat run followed by one block
    // of 4 bytes.
    TRun ARun{(C & 0x80) == 0, C & 0x7F, {}};
    const std::size_t ALength =
        ARun.Repeat ? R.B : static_cast<std::size_t>(R.B) * static_cast<std::size_t>(ARun.Count);
    ARun.Block.assign(AData.begin() + static_cast<std::ptrdiff_t>(P),
                      AData.begin() + static_cast<std::ptrdiff_t>(P + ALength));
    P += ALength;
    R.Runs.push_back(ARun);
  }
  return R;
}

// Builds a bitmap one row high with compression switched on. A single row keeps the pixels next to
// each other in the stream, so its last runs follow directly from the list. Each value reads as
// 0xAARRGGBB: 0xFF102030 has red 0x10, green 0x20, blue 0x30 and alpha 0xFF.
TgxBitmap* PixelRow(const std::vector<Cardinal>& APixels) {
  TgxBitmap32* B = New<TgxBitmap32>(static_cast<Integer>(APixels.size()), 1);
  for (std::size_t I = 0; I < APixels.size(); ++I) {
    RGBQUAD Q;
    std::memcpy(&Q, &APixels[I], 4);
    SetQuad(B, static_cast<Integer>(I), 0, Q);
  }
  B->SetCompressData(true);
  return B;
}

TBytes Written(TgxBitmap* B, Integer ALeading = 0) {
  Owned<TBytesStream> S(New<TBytesStream>());
  for (Integer I = 0; I < ALeading; ++I)
    S->WriteBuffer("x", 1);
  B->WriteData(S.get());
  // The bytes are returned by value, so they outlive the stream that is freed when this function
  // ends.
  return S->Bytes();
}

} // namespace

TEST(gxBitmap, SizeAndChangeNotifications) {
  Owned<TgxBitmap> B(New<TgxBitmap>(4, 4));
  EXPECT_EQ(B->PixelFormat(), pf24bit);
  Integer AChanges = 0;
  B->SetOnChange([&](TObject*) { ++AChanges; });
  B->SetSize(4, 4);
  EXPECT_EQ(AChanges, 0);
  // A negative width is taken as 0 while the height is kept, and changing both at once sends one
  // notification.
  B->SetSize(-5, 10);
  EXPECT_EQ(B->Width(), 0);
  EXPECT_EQ(B->Height(), 10);
  EXPECT_EQ(AChanges, 1);
  B->BeginUpdate();
  B->SetSize(3, 3);
  B->SetSize(2, 2);
  EXPECT_EQ(AChanges, 1);
  // The two resizes inside the update block are held back and reported together here, which raises
  // the count by one and not by two.
  B->EndUpdate(false);
  EXPECT_EQ(AChanges, 2);

  Owned<TgxBitmap32> B32(New<TgxBitmap32>(TRect(0, 0, 3, 2), true));
  EXPECT_EQ(B32->PixelFormat(), pf32bit);
  EXPECT_EQ(QuadAt(B32.get(), 2, 1).rgbReserved, 0);
  // An alpha channel of nothing but zeros counts as unused, since such pixels would all be
  // invisible. MakeOpaque fills it, and the channel then counts as used.
  EXPECT_FALSE(B32->IsAlphaUsed());
  B32->MakeOpaque();
  EXPECT_TRUE(B32->IsAlphaUsed());
  // The 32-bit class must keep its format, as code such as QuadAt reads its rows as four-byte
  // pixels.
  EXPECT_THROW(B32->SetPixelFormat(pf24bit), EkxException);
}

TEST(gxBitmap, PixelFormatBits) {
  struct Case {
    TPixelFormat Format;
    Integer Bits;
  };
  // The result is the storage size and not the number of colour bits: pf15bit pixels take 16 bits
  // each, and pfDevice counts as 32.
  const Case kCases[] = {{pf1bit, 1},   {pf4bit, 4},   {pf8bit, 8},   {pf15bit, 16},
                         {pf16bit, 16}, {pf24bit, 24}, {pf32bit, 32}, {pfDevice, 32}};
  for (const Case& K : kCases) {
    Owned<TBitmap> B(gxCreateBitmap(2, 2, K.Format));
    EXPECT_EQ(gxGetBitmapPixelFormat(B.get()), K.Bits) << K.Format;
  }
}

TEST(gxBitmap, CompressedRunCodes) {
  const Cardinal A = 0xFF102030, Bv = 0xFF405060, C = 0xFF708090;
  {
    Owned<TgxBitmap> B(PixelRow(std::vector<Cardinal>(300, A)));
    const Record R = ParseRecord(Written(B.get()), 0);
    ASSERT_GE(R.Runs.size(), 3u);
    // The runs are checked from the end, because the plain record's own headers are packed as well
    // and make further runs before the pixels. A run holds at most 125 blocks, so 300 equal pixels
    // need 125 + 125 + 50.
    const auto N = R.Runs.size();
    const Integer kCounts[3] = {125, 125, 50};
    for (std::size_t I = 0; I < 3; ++I) {
      EXPECT_TRUE(R.Runs[N - 3 + I].Repeat);
      EXPECT_EQ(R.Runs[N - 3 + I].Count, kCounts[I]);
      EXPECT_EQ(std::memcmp(R.Runs[N - 3 + I].Block.data(), &A, 4), 0);
    }
  }
  {
    Owned<TgxBitmap> B(PixelRow({A, Bv, C, C, C}));
    const Record R = ParseRecord(Written(B.get()), 0);
    const auto N = R.Runs.size();
    ASSERT_GE(N, 2u);
    // The two single pixels share one copy run, which ends where three equal pixels begin; those
    // are packed as a repeat run with one stored block.
    EXPECT_FALSE(R.Runs[N - 2].Repeat);
    EXPECT_EQ(R.Runs[N - 2].Count, 2);
    EXPECT_EQ(std::memcmp(R.Runs[N - 2].Block.data(), &A, 4), 0);
    EXPECT_EQ(std::memcmp(R.Runs[N - 2].Block.data() + 4, &Bv, 4), 0);
    EXPECT_TRUE(R.Runs[N - 1].Repeat);
    EXPECT_EQ(R.Runs[N - 1].Count, 3);
  }
  {
    Owned<TgxBitmap> B(PixelRow({A, A, A, C}));
    const Record R = ParseRecord(Written(B.get()), 0);
    // The last pixel has no neighbour to repeat with and must still be written out, as a copy run
    // of one block.
    EXPECT_FALSE(R.Runs.back().Repeat);
    EXPECT_EQ(R.Runs.back().Count, 1);
    EXPECT_EQ(std::memcmp(R.Runs.back().Block.data(), &C, 4), 0);
  }
  {
    // A 16 x 16 32-bit bitmap: a plain record of 1082 bytes, B = 4, S = 2.
    Owned<TgxBitmap32> B(New<TgxBitmap32>(16, 16, true));
    B->SetCompressData(true);
    Owned<TMemoryStream> APlain(New<TMemoryStream>());
    B->TBitmap::WriteData(APlain.get());
    // The pixels take 16 x 16 x 4 = 1024 bytes, so 58 bytes come before them. Storing two raw
    // bytes first leaves 1080, or 270 whole blocks of 4, and puts the block borders on the pixel
    // borders: 56 bytes, or 14 blocks, remain ahead of the first pixel.
    ASSERT_EQ(APlain->Size(), 1082);
    const TBytes AData = Written(B.get());
    EXPECT_EQ(AData[10], 4);
    EXPECT_EQ(AData[11], 2);
    EXPECT_EQ(std::memcmp(&AData[12], APlain->Memory(), 2), 0);
    for (const TRun& R : ParseRecord(AData, 0).Runs)
      EXPECT_TRUE(R.Count >= 1 && R.Count <= 125);
  }
}

TEST(gxBitmap, CompressedRecordRoundTrip) {
  std::vector<Cardinal> APixels;
  // Each group of seven has three equal black pixels and then four that vary, so the writer must
  // keep switching between repeat and copy runs. The product is unsigned and simply wraps round.
  for (Integer I = 0; I < 500; ++I)
    APixels.push_back(I % 7 < 3 ? 0xFF000000u
                                : 0x80000000u | static_cast<Cardinal>(I * 2654435761u % 0xFFFFFF));
  Owned<TgxBitmap> ASource(PixelRow(APixels));
  for (Integer ALeading : {0, 7}) {
    Owned<TBytesStream> S(New<TBytesStream>());
    for (Integer I = 0; I < ALeading; ++I)
      S->WriteBuffer("x", 1);
    ASource->WriteData(S.get());
    const Int64 AEnd = S->Position();
    // Bytes that follow the record show that the reader stops at its end; the position check below
    // fails if it takes in any of them.
    S->WriteBuffer("TAIL", 4);
    const TBytes AData = S->Bytes();
    Integer ASize = 0;
    std::memcpy(&ASize, &AData[static_cast<std::size_t>(ALeading)], 4);
    EXPECT_EQ(ASize, AEnd - ALeading - 10) << ALeading; // the body's length wherever the record starts
    EXPECT_EQ(std::memcmp(&AData[static_cast<std::size_t>(ALeading) + 4], "XDBM", 4), 0);

    S->SetPosition(ALeading);
    // The target starts at 1 x 1, so its final size can only come from the record.
    Owned<TgxBitmap32> ARead(New<TgxBitmap32>(1, 1));
    ARead->ReadData(S.get());
    EXPECT_TRUE(SamePixels(ARead.get(), ASource.get())) << ALeading;
    EXPECT_EQ(S->Position(), AEnd);
  }
  // A record written at offset 0 by the rule that measured Size from the stream's start reads back.
  const TBytes AOld = Written(ASource.get());
  Owned<TBytesStream> AOldStream(New<TBytesStream>(AOld));
  Owned<TgxBitmap32> AOldRead(New<TgxBitmap32>(1, 1));
  AOldRead->ReadData(AOldStream.get());
  EXPECT_TRUE(SamePixels(AOldRead.get(), ASource.get()));

  // Without compression the platform's plain record is written, and read back.
  ASource->SetCompressData(false);
  Owned<TMemoryStream> APlain(New<TMemoryStream>());
  // The qualified call goes straight to the base class and gives the plain record to measure
  // against, whatever the compression setting is.
  ASource->TBitmap::WriteData(APlain.get());
  EXPECT_EQ(Written(ASource.get()).size(), static_cast<std::size_t>(APlain->Size()));
  APlain->SetPosition(0);
  Owned<TgxBitmap32> APlainRead(New<TgxBitmap32>(1, 1));
  // The reader is not told which form it gets: the same ReadData takes the plain record here and
  // the compressed one above.
  APlainRead->ReadData(APlain.get());
  EXPECT_TRUE(SamePixels(APlainRead.get(), ASource.get()));
}

TEST(gxBitmap, CompressedRecordVersionOne) {
  Owned<TgxBitmap> ASource(PixelRow({0xFF010203, 0xFF010203, 0xFF040506}));
  Owned<TMemoryStream> APlain(New<TMemoryStream>());
  ASource->TBitmap::WriteData(APlain.get());
  // Version 1: copy runs of single bytes, no block and shift bytes.
  std::vector<Byte> ABody;
  const auto* P = static_cast<const Byte*>(APlain->Memory());
  // Cuts the plain record into pieces of at most 100 bytes, which fit the seven count bits. A full
  // piece is coded as 0x80 | 100 = 0xE4, and the last one takes whatever is left.
  for (Int64 I = 0; I < APlain->Size(); I += 100) {
    const auto N = static_cast<Byte>(std::min<Int64>(100, APlain->Size() - I));
    ABody.push_back(static_cast<Byte>(0x80 | N));
    ABody.insert(ABody.end(), P + I, P + I + N);
  }
  // The 10-byte header, then the body (sized at once: GCC 12 at -O2 misreads an insert at the end).
  TBytes ARecord(10 + ABody.size());
  const auto ASize = static_cast<Integer>(ABody.size());
  std::memcpy(&ARecord[0], &ASize, 4);
  std::memcpy(&ARecord[4], "XDBM", 4);
  ARecord[8] = 1;
  std::copy(ABody.begin(), ABody.end(), ARecord.begin() + 10);
  Owned<TBytesStream> S(New<TBytesStream>(ARecord));
  Owned<TgxBitmap32> ARead(New<TgxBitmap32>(1, 1));
  ARead->ReadData(S.get());
  EXPECT_TRUE(SamePixels(ARead.get(), ASource.get()));
}

// ---------------------------------------------------------------------------------------------------
// Alpha bitmap effects

TEST(gxAlphaBitmap, PixelTransformations) {
  struct Case {
    TgxBitmapTransformationMode Mode;
    RGBQUAD In, Out;
  };
  // Pixels are listed as blue, green, red, alpha. The grey value is the plain average: (31 + 20 +
  // 10) / 3 = 20. btmDingy has two rules: the opaque pixel moves by 30 percent towards white, 100
  // + 0.3 x 155 = 147 when rounded, while the half-transparent one has all four bytes scaled by
  // 200 / 255, so 255 becomes 200 and 128 becomes 100.
  const Case kCases[] = {
      {btmGrayScale, {31, 20, 10, 255}, {20, 20, 20, 255}},
      {btmDingy, {255, 100, 0, 255}, {255, 147, 77, 255}},
      {btmDingy, {100, 50, 255, 128}, {78, 39, 200, 100}},
      {btmSetOpaque, {1, 2, 3, 0}, {1, 2, 3, 255}},
      {btmResetAlpha, {1, 2, 3, 9}, {1, 2, 3, 0}},
      {btmCorrectBlend, {0, 0, 0, 0}, {0, 0, 0, 0}}, // the transparent background stays
      {btmCorrectBlend, {5, 0, 0, 0}, {5, 0, 0, 255}},
      {btmFade, {100, 100, 100, 255}, {100, 100, 100, 255}},
      {btmDisable, {0, 0, 255, 255}, {19, 19, 19, 255}},
      {btmMakeMask, {0, 0, 0, 0}, {255, 255, 255, 255}},
      {btmMakeMask, {7, 7, 7, 7}, {0, 0, 0, 0}},
  };
  for (const Case& K : kCases) {
    Owned<TgxAlphaBitmap> B(New<TgxAlphaBitmap>(1, 1));
    SetQuad(B.get(), 0, 0, K.In);
    B->TransformBitmap(K.Mode);
    const RGBQUAD Q = QuadAt(B.get(), 0, 0);
    // All four bytes are compared, since several modes change nothing but alpha.
    EXPECT_EQ(std::memcmp(&Q, &K.Out, 4), 0) << K.Mode << ": " << int(Q.rgbBlue) << " " << int(Q.rgbGreen)
                                             << " " << int(Q.rgbRed) << " " << int(Q.rgbReserved);
  }
}

TEST(gxAlphaBitmap, TransparencyRulesAndHatch) {
  Owned<TgxAlphaBitmap> B(New<TgxAlphaBitmap>(4, 4, ClrNone));
  // Clear fills with the current transparent background, which is opaque white until it is
  // replaced further down.
  B->Clear();
  EXPECT_EQ(QuadAt(B.get(), 3, 3).rgbReserved, 255);
  EXPECT_EQ(PixelAt(B.get(), 3, 3), RGB(255, 255, 255));
  B->TransparentPixels()->Add(clRed);
  // A colour in the transparent list matches by its red, green and blue alone, so an alpha of 17
  // makes no difference.
  EXPECT_TRUE(B->IsColorTransparent(RGBQUAD{0, 0, 255, 17}));
  EXPECT_FALSE(B->IsColorTransparent(RGBQUAD{255, 255, 255, 0})); // the background compares whole
  B->SetTransparentBkColor(RGBQUAD{0, 0, 0, 0});
  B->DrawHatch(clBlack, clWhite, 2);
  // Cells counted from the bottom-left corner, which takes the first colour.
  EXPECT_EQ(PixelAt(B.get(), 0, 3), RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(B.get(), 2, 3), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(B.get(), 2, 1), RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(B.get(), 0, 0), RGB(255, 255, 255));

  Owned<TgxAlphaBitmap> Z(New<TgxAlphaBitmap>(2, 2));
  FillRectByColor(Z->Canvas()->Handle(), Z->ClientRect(), clRed);
  Z->RefreshImage(3, 3);
  EXPECT_EQ(Z->Width(), 3);
  // A refresh to a new size starts from an empty picture; the red of the old 2 x 2 content is not
  // carried over.
  EXPECT_EQ(QuadAt(Z.get(), 0, 0).rgbRed, 0);
}

// ---------------------------------------------------------------------------------------------------
// Image drawing

TEST(gxImage, ImageRectInFitModes) {
  const TRect D(0, 0, 40, 20);
  struct Case {
    TgxImageFitMode Mode;
    TRect Expected;
  };
  // The image is 16 x 16 in a 40 x 20 area. Normal only centres it: (40 - 16) / 2 = 12 and (20 -
  // 16) / 2 = 2. The proportional stretch takes the smaller scale, 20 / 16, and gives 20 x 20. Fit
  // does not enlarge an image that already fits. Fill takes the larger scale, 40 / 16, and gives
  // 40 x 40, which sticks out 10 above and below.
  const Case kCases[] = {
      {ifmNormal, TRect(12, 2, 28, 18)}, {ifmProportionalStretch, TRect(10, 0, 30, 20)},
      {ifmFit, TRect(12, 2, 28, 18)},    {ifmFill, TRect(0, -10, 40, 30)},
      {ifmStretch, TRect(0, 0, 40, 20)},
  };
  for (const Case& K : kCases)
    EXPECT_EQ(gxGetImageRect(D, TSize(16, 16), K.Mode), K.Expected) << K.Mode;
  // An image without width has no proportions to keep, so the whole area is returned. In the next
  // check, centring is off and the scale is 50 percent, which gives 8 x 8 in the top-left corner.
  EXPECT_EQ(gxGetImageRect(D, TSize(0, 5), ifmNormal), D);
  EXPECT_EQ(gxGetImageRect(D, TSize(16, 16), ifmNormal, false, 50), TRect(0, 0, 8, 8));
}

TEST(gxImage, GlyphDrawing) {
  // A glyph without alpha: its bottom-left colour (magenta) lets the background through.
  Owned<TgxBitmap> AGlyph(New<TgxBitmap>(4, 4));
  FillRectByColor(AGlyph->Canvas()->Handle(), TRect(0, 0, 4, 4), clFuchsia);
  FillRectByColor(AGlyph->Canvas()->Handle(), TRect(1, 0, 3, 2), clBlue);
  Owned<TgxBitmap32> B(Surface(10, 10, clLime));
  const TRect R(2, 2, 6, 6);
  gxDrawImage(B->Canvas()->Handle(), R, R, AGlyph.get(), nullptr, -1, idmNormal);
  EXPECT_EQ(PixelAt(B.get(), 2, 2), Rgb(clLime));
  // The glyph is drawn at (2, 2), so its blue columns 1 and 2 land on 3 and 4. Pixel (3, 5) is
  // glyph pixel (1, 3), which is magenta and leaves the lime visible.
  EXPECT_EQ(PixelAt(B.get(), 3, 2), Rgb(clBlue));
  EXPECT_EQ(PixelAt(B.get(), 3, 5), Rgb(clLime));

  // Nothing to draw: nothing drawn, not even the brush.
  HBRUSH ABrush = CreateSolidBrush(RGB(9, 9, 9));
  gxDrawImage(B->Canvas()->Handle(), R, R, nullptr, nullptr, 0, idmNormal, false, ABrush);
  EXPECT_EQ(PixelAt(B.get(), 2, 2), Rgb(clLime));
  // With a brush the background is the brush.
  gxDrawImage(B->Canvas()->Handle(), R, R, AGlyph.get(), nullptr, -1, idmGrayScale, false, ABrush);
  EXPECT_EQ(PixelAt(B.get(), 2, 2), RGB(9, 9, 9));
  // Pure blue turns to the average of its channels, 255 / 3 = 85.
  EXPECT_EQ(PixelAt(B.get(), 3, 2), RGB(85, 85, 85));
  DeleteObject(ABrush);

  // Shadowed: the image and its shadow fill the glyph rectangle grown by 2 and moved up-left by 1.
  Owned<TgxBitmap32> S(Surface(12, 12, clWhite));
  // The glyph is a single colour throughout, so treating its bottom-left colour as transparent
  // would leave nothing of it to draw.
  Owned<TgxBitmap> ASolid(New<TgxBitmap>(4, 4));
  FillRectByColor(ASolid->Canvas()->Handle(), TRect(0, 0, 4, 4), clBlue);
  gxDrawImage(S->Canvas()->Handle(), TRect(4, 4, 8, 8), TRect(0, 0, 12, 12), ASolid.get(), nullptr, -1,
              idmShadowed, false, nullptr, clNone, false);
  // The rectangle (4, 4, 8, 8), grown by 2 and moved by 1, becomes (3, 3, 9, 9). The 4 x 4 image
  // takes its top-left part and the shadow reaches to the bottom-right, so (8, 8) shows only
  // shadow.
  EXPECT_EQ(BoxOf(S.get(), Rgb(clBlue)), TRect(3, 3, 7, 7));
  EXPECT_EQ(PixelAt(S.get(), 8, 8), Rgb(clBtnShadow));
}

TEST(gxImage, RegionFromBitmapAndDesignRect) {
  Owned<TgxBitmap32> B(Surface(6, 4, clWhite));
  // When every pixel has the transparent colour there is no region at all, and the result is a
  // null handle rather than an empty region.
  EXPECT_EQ(gxCreateRegionFromBitmap(B.get(), clWhite), nullptr);
  FillRectByColor(B->Canvas()->Handle(), TRect(1, 1, 3, 3), clRed);
  // A lone pixel in the corner, apart from the square, makes sure that separate parts are joined
  // and that the last column is not missed.
  B->Canvas()->SetPixels(5, 0, clRed);
  // The returned region belongs to the caller, so it is deleted below with the two built by hand.
  HRGN R = gxCreateRegionFromBitmap(B.get(), clWhite);
  HRGN AExpected = CreateRectRgn(1, 1, 3, 3);
  HRGN APoint = CreateRectRgn(5, 0, 6, 1);
  CombineRgn(AExpected, AExpected, APoint, RGN_OR);
  EXPECT_TRUE(EqualRgn(R, AExpected));
  DeleteObject(R);
  DeleteObject(AExpected);
  DeleteObject(APoint);

  Owned<TgxBitmap32> D(Surface(20, 20, clWhite));
  gxDrawDesignRect(D->gxCanvas(), TRect(2, 2, 10, 10), false);
  EXPECT_EQ(PixelAt(D.get(), 10, 5), Rgb(clBtnShadow));
  D->gxCanvas()->FillRect(TRect(0, 0, 20, 20), clBlack);
  // The black fill covers the whole surface, yet the border and the interior keep their pixels:
  // drawing the design rectangle also takes it out of the clip region. Only the area outside, such
  // as (15, 15), turns black.
  EXPECT_EQ(PixelAt(D.get(), 10, 5), Rgb(clBtnShadow));
  EXPECT_NE(PixelAt(D.get(), 5, 5), Rgb(clBlack));
  EXPECT_EQ(PixelAt(D.get(), 15, 15), Rgb(clBlack));
}

// ---------------------------------------------------------------------------------------------------
// Start-up and DPI

TEST(gxImage, CursorSizeFromTheCursorMask) {
  // 32 x 32, visible in its top ten rows, hot spot at (5, 2).
  std::vector<BYTE> AAnd(32 * 4, 0xFF), AXor(32 * 4, 0);
  std::fill(AAnd.begin(), AAnd.begin() + 10 * 4, 0);
  HCURSOR ACursor = CreateCursor(nullptr, 5, 2, 32, 32, AAnd.data(), AXor.data());
  ASSERT_NE(ACursor, nullptr);
  HCURSOR AOld = SetCursor(ACursor);
  // The bytes after the lowest visible row's first one: three of its own and nine rows of four.
  EXPECT_EQ(gxGetCursorSize(), TSize(32, (3 + 9 * 4) / 4 - 2));
  // No cursor: the system's cursor size.
  SetCursor(nullptr);
  EXPECT_EQ(gxGetCursorSize(), TSize(GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR)));
  // The previous cursor is put back before the test cursor is destroyed, as a cursor in use must
  // not be destroyed.
  SetCursor(AOld);
  DestroyCursor(ACursor);
}

TEST(gxGraphicsUnit, DpiScalingAndShutDown) {
  EXPECT_EQ(gxGetValueCurrentDPI(7), 7);
  const int ASaved = KxScreenDpi();
  KxSetScreenDpi(144);
  // The unit is shut down and started again after each change of DPI, so that it takes up the new
  // value; every scaling check below comes after such a restart.
  DoneGraphics();
  EXPECT_EQ(gxScreenCanvas(), nullptr); // shut down: no shared canvas any more
  EXPECT_EQ(gxPaintCanvas(), nullptr);
  InitGraphics();
  // At 144 DPI the factor is 144 / 96 = 1.5, so 3 becomes 4.5 and rounds to 5. Negative values
  // round away from zero in the same way, to -5, which keeps offsets symmetrical.
  EXPECT_EQ(gxGetValueCurrentDPI(3), 5);
  EXPECT_EQ(gxGetValueCurrentDPI(-3), -5);
  KxSetScreenDpi(120);
  DoneGraphics();
  InitGraphics();
  // At 120 DPI the factor is 1.25, and a rectangle has each of its edges scaled: 16 becomes 20.
  EXPECT_EQ(gxGetValueCurrentDPI(TRect(0, 0, 16, 16)), TRect(0, 0, 20, 20));
  KxSetScreenDpi(ASaved);
  // The last restart returns the unit to the saved DPI, so later tests in this process do not run
  // with scaled values. The checks after it show that the shared canvas and the system brushes
  // have been created again.
  DoneGraphics();
  InitGraphics();
  EXPECT_NE(gxScreenCanvas(), nullptr);
  EXPECT_NE(SystemBrushes(COLOR_BTNFACE), nullptr);
  EXPECT_EQ(Rgb(SystemBrushes(COLOR_BTNFACE)->Color()), Rgb(clBtnFace));
  EXPECT_TRUE(CanApplySystemAlphaBlending());
}
