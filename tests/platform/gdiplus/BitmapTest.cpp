// Bitmaps over the caller's memory, locking with format conversion, pixels, clones and GDI bitmaps.
#include <cstring>

#include "tests/platform/gdiplus/GdiPlusTestSupport.h"

using namespace gdiptest;

namespace {

class BitmapTest : public GdiPlusTest {};

TEST_F(BitmapTest, PargbOverCallerMemoryIsDrawnInPlace) {
  // Bottom-up rows (negative stride) as a DIB keeps them; drawing lands in the caller's memory.
  std::vector<DWORD> mem(4 * 3, 0);
  GpBitmap* b = nullptr;
  ASSERT_EQ(Ok, GdipCreateBitmapFromScan0(4, 3, -16, PixelFormat32bppPARGB,
                                          reinterpret_cast<BYTE*>(mem.data() + 8), &b));
  GpGraphics* g = nullptr;
  ASSERT_EQ(Ok, GdipGetImageGraphicsContext(b, &g));
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0x80FF0000u, &brush);
  ASSERT_EQ(Ok, GdipFillRectangleI(g, brush, 0, 0, 4, 1)); // the top row, kept last in memory
  EXPECT_EQ(0x80800000u, mem[8]);
  EXPECT_EQ(0x80800000u, mem[11]);
  EXPECT_EQ(0u, mem[0]);
  EXPECT_EQ(0x80FF0000u, Pixel(b, 3, 0)); // pixels come back straight
  mem[0] = 0xFF00FF00u;                   // the caller's writes show in the bitmap
  EXPECT_EQ(0xFF00FF00u, Pixel(b, 0, 2));
  GdipDeleteBrush(brush);
  GdipDeleteGraphics(g);
  GdipDisposeImage(b);
  EXPECT_EQ(0xFF00FF00u, mem[0]); // the memory stays the caller's
}

TEST_F(BitmapTest, CreationChecksItsArguments) {
  GpBitmap* b = nullptr;
  BYTE mem[64];
  struct Case {
    INT w, h, stride;
    PixelFormat f;
    BYTE* scan0;
    GpStatus status;
  };
  const Case cases[] = {{0, 1, 0, PixelFormat32bppARGB, nullptr, InvalidParameter},
                        {2, 2, 4, PixelFormat32bppARGB, mem, InvalidParameter}, // stride below a row
                        {2, 2, 10, PixelFormat24bppRGB, mem, InvalidParameter}, // not a multiple of 4
                        {2, 2, 0, PixelFormatUndefined, nullptr, InvalidParameter},
                        {2, 2, 0, PixelFormat8bppIndexed, nullptr, NotImplemented},
                        {2, 2, 8, PixelFormat24bppRGB, mem, Ok},
                        {2, 2, 8, PixelFormat32bppRGB, mem, Ok}};
  for (const Case& c : cases) {
    b = nullptr;
    EXPECT_EQ(c.status, GdipCreateBitmapFromScan0(c.w, c.h, c.stride, c.f, c.scan0, &b)) << c.w << " " << c.f;
    if (b) GdipDisposeImage(b);
  }
}

TEST_F(BitmapTest, LockBitsConvertsBetweenFormatsBothWays) {
  GpBitmap* b = NewBitmap(3, 2, PixelFormat32bppARGB);
  ASSERT_EQ(Ok, GdipBitmapSetPixel(b, 1, 1, 0x80402010u));
  GpRect r{1, 1, 2, 1};
  BitmapData d{};
  ASSERT_EQ(Ok, GdipBitmapLockBits(b, &r, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppPARGB, &d));
  EXPECT_EQ(2u, d.Width);
  EXPECT_EQ(WrongState, GdipBitmapLockBits(b, &r, ImageLockModeRead, PixelFormat32bppPARGB, &d));
  ARGB px = 0;
  EXPECT_EQ(WrongState, GdipBitmapGetPixel(b, 0, 0, &px));
  auto* row = static_cast<DWORD*>(d.Scan0);
  EXPECT_EQ(0x80201008u, row[0]); // premultiplied
  row[1] = 0x40400000u;           // red at a quarter, premultiplied
  ASSERT_EQ(Ok, GdipBitmapUnlockBits(b, &d));
  EXPECT_EQ(0x40FF0000u, Pixel(b, 2, 1));
  EXPECT_EQ(0x80402010u, Pixel(b, 1, 1));

  // 24-bit reads of a 32-bit bitmap drop alpha; writes make pixels opaque.
  ASSERT_EQ(Ok,
            GdipBitmapLockBits(b, nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat24bppRGB, &d));
  EXPECT_EQ(12, d.Stride);
  auto* bytes = static_cast<BYTE*>(d.Scan0);
  EXPECT_EQ(0x10, bytes[d.Stride + 3]);
  bytes[0] = 0x33;
  ASSERT_EQ(Ok, GdipBitmapUnlockBits(b, &d));
  EXPECT_EQ(0xFF000033u, Pixel(b, 0, 0));
  EXPECT_EQ(WrongState, GdipBitmapUnlockBits(b, &d));
  GpRect outside{2, 0, 2, 1};
  EXPECT_EQ(InvalidParameter, GdipBitmapLockBits(b, &outside, ImageLockModeRead, PixelFormat32bppARGB, &d));
  GdipDisposeImage(b);
}

TEST_F(BitmapTest, CloneCopiesPixelsFramesAndFormat) {
  DWORD mem[2] = {0xFF112233u, 0xFF445566u};
  GpBitmap* b = nullptr;
  ASSERT_EQ(Ok, GdipCreateBitmapFromScan0(2, 1, 8, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(mem), &b));
  GpImage* c = nullptr;
  ASSERT_EQ(Ok, GdipCloneImage(b, &c));
  mem[0] = 0;
  EXPECT_EQ(0xFF112233u, Pixel(c, 0, 0));
  PixelFormat pf = 0;
  GdipGetImagePixelFormat(c, &pf);
  EXPECT_EQ(PixelFormat32bppRGB, pf);
  GdipDisposeImage(c);
  GdipDisposeImage(b);
}

TEST_F(BitmapTest, HbitmapConversionsBothWays) {
  // From a GDI bitmap: its colours, alpha not taken.
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(nullptr, dib);
  auto* px = static_cast<DWORD*>(bits); // bottom-up: the first row is the bottom one
  px[0] = 0x00FF0000u;
  px[3] = 0x7F0000FFu;
  GpBitmap* b = nullptr;
  ASSERT_EQ(Ok, GdipCreateBitmapFromHBITMAP(dib, nullptr, &b));
  PixelFormat pf = 0;
  GdipGetImagePixelFormat(b, &pf);
  EXPECT_EQ(PixelFormat32bppRGB, pf);
  EXPECT_EQ(0xFFFF0000u, Pixel(b, 0, 1));
  EXPECT_EQ(0xFF0000FFu, Pixel(b, 1, 0));
  DeleteObject(dib);
  GdipDisposeImage(b);

  // To a GDI bitmap: premultiplied pixels over the background.
  GpBitmap* a = NewBitmap(2, 1, PixelFormat32bppARGB);
  GdipBitmapSetPixel(a, 0, 0, 0x80FF0000u);
  GdipBitmapSetPixel(a, 1, 0, 0xFF00FF00u);
  struct Case {
    ARGB background;
    DWORD first, second;
  };
  const Case cases[] = {{0, 0x80800000u, 0xFF00FF00u}, {0xFFFFFFFFu, 0xFFFF7F7Fu, 0xFF00FF00u}};
  for (const Case& c : cases) {
    HBITMAP h = nullptr;
    ASSERT_EQ(Ok, GdipCreateHBITMAPFromBitmap(a, &h, c.background));
    DIBSECTION ds{};
    ASSERT_EQ(static_cast<int>(sizeof ds), GetObject(h, sizeof ds, &ds));
    EXPECT_EQ(32, ds.dsBm.bmBitsPixel);
    EXPECT_EQ(1, ds.dsBmih.biHeight);
    const auto* out = static_cast<const DWORD*>(ds.dsBm.bmBits);
    EXPECT_EQ(c.first, out[0]) << std::hex << c.background;
    EXPECT_EQ(c.second, out[1]);
    DeleteObject(h);
  }
  GdipDisposeImage(a);
}

} // namespace
