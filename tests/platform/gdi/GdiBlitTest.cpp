// Block transfers: ROP3 truth tables, stretching, monochrome conversion, alpha blending, gradients,
// bitmaps and DIB layouts.
#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestUtil.h"

using gditest::Canvas;

namespace {

// Every named ROP3 code over a full truth table: pattern P, source S and destination D take each
// of the eight 0/1 combinations (one per pixel), and the result bit must be the code's table bit.
TEST(GdiBlit, Rop3TruthTables) {
  const DWORD codes[] = {SRCCOPY,    SRCPAINT,   SRCAND,     SRCINVERT,  SRCERASE,   NOTSRCCOPY, MERGECOPY,
                         MERGEPAINT, DSTINVERT,  PATCOPY,    PATINVERT,  PATPAINT,   BLACKNESS,  WHITENESS,
                         0x00B8074A, 0x00220326, 0x00200F09, 0x00E20746, 0x00960000, 0x001D0000};
  for (DWORD rop : codes) {
    Canvas src(8, 1), dst(8, 1);
    for (int i = 0; i < 8; ++i) {
      SetPixel(src.dc, i, 0, (i & 2) ? RGB(255, 255, 255) : RGB(0, 0, 0));
      SetPixel(dst.dc, i, 0, (i & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
    // The pattern: a per-pixel brush from an 8 x 1 bitmap with P = bit 2 of the index.
    Canvas pat(8, 1);
    for (int i = 0; i < 8; ++i)
      SetPixel(pat.dc, i, 0, (i & 4) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    HBRUSH br = CreatePatternBrush(pat.bmp);
    HGDIOBJ old = SelectObject(dst.dc, br);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 8, 1, src.dc, 0, 0, rop));
    SelectObject(dst.dc, old);
    DeleteObject(br);
    BYTE table = static_cast<BYTE>(rop >> 16);
    for (int i = 0; i < 8; ++i) {
      COLORREF want = (table >> i) & 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
      EXPECT_EQ(dst.At(i, 0), want) << std::hex << rop << " index " << i;
    }
  }
}

TEST(GdiBlit, CopyClipsToSourceAndDestination) {
  Canvas src(4, 4, RGB(255, 0, 0)), dst(6, 6);
  EXPECT_TRUE(BitBlt(dst.dc, 3, 3, 10, 10, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.Count(RGB(255, 0, 0)), 9); // 3 x 3 remain inside the destination
  EXPECT_EQ(dst.At(2, 2), RGB(255, 255, 255));
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS)); // no source needed
  EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 0));
}

TEST(GdiBlit, StretchNearestMirrorAndHalftone) {
  Canvas src(2, 1);
  SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(src.dc, 1, 0, RGB(0, 0, 255));
  Canvas dst(4, 1);
  StretchBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.Mask(RGB(255, 0, 0))[0], "##..");
  StretchBlt(dst.dc, 4, 0, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY); // mirrored: [0, 4) from the right
  EXPECT_EQ(dst.Mask(RGB(255, 0, 0))[0], "..##");
  Canvas one(1, 1);
  SetStretchBltMode(one.dc, HALFTONE);
  StretchBlt(one.dc, 0, 0, 1, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(one.At(0, 0), RGB(128, 0, 128));
}

TEST(GdiBlit, MonochromeConversions) {
  HDC mem = CreateCompatibleDC(nullptr);
  const BYTE bits[] = {0x80, 0x00}; // one row: white, black
  HBITMAP mono = CreateBitmap(2, 1, 1, 1, bits);
  HGDIOBJ old = SelectObject(mem, mono);
  Canvas dst(2, 1);
  SetTextColor(dst.dc, RGB(255, 0, 0));
  SetBkColor(dst.dc, RGB(0, 0, 255));
  BitBlt(dst.dc, 0, 0, 2, 1, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 255)); // 1 bits take the background colour
  EXPECT_EQ(dst.At(1, 0), RGB(255, 0, 0)); // 0 bits take the text colour
  // Colour to monochrome: the source DC's background colour becomes white, the rest black.
  Canvas src(2, 1, RGB(10, 20, 30));
  SetPixel(src.dc, 1, 0, RGB(1, 1, 1));
  SetBkColor(src.dc, RGB(10, 20, 30));
  BitBlt(mem, 0, 0, 2, 1, src.dc, 0, 0, SRCCOPY);
  WORD out = 0;
  EXPECT_EQ(GetBitmapBits(mono, 2, &out), 2);
  EXPECT_EQ(out & 0xFF, 0x80);
  SelectObject(mem, old);
  DeleteObject(mono);
  DeleteDC(mem);
}

TEST(GdiBlit, AlphaBlendConstantAndPerPixel) {
  struct Case {
    DWORD srcPixel; // BGRA in memory, premultiplied for per-pixel
    BYTE constant;
    BYTE format;
    COLORREF dst, out;
  };
  const Case cases[] = {
      {0xFF0000FF, 255, AC_SRC_ALPHA, RGB(0, 255, 0), RGB(0, 0, 255)}, // opaque copies
      {0x00000000, 255, AC_SRC_ALPHA, RGB(0, 255, 0), RGB(0, 255, 0)}, // transparent keeps
      {0x80000080, 255, AC_SRC_ALPHA, RGB(0, 0, 0), RGB(0, 0, 128)},   // half, premultiplied
      {0x80000080, 255, AC_SRC_ALPHA, RGB(255, 255, 255), RGB(127, 127, 255)},
      {0xFFFF0000, 128, 0, RGB(0, 0, 0), RGB(128, 0, 0)}, // constant alpha only
      {0xFFFF0000, 0, AC_SRC_ALPHA, RGB(1, 2, 3), RGB(1, 2, 3)},
  };
  for (const Case& k : cases) {
    Canvas src(1, 1), dst(1, 1, k.dst);
    src.bits[0] = k.srcPixel;
    BLENDFUNCTION bf{AC_SRC_OVER, 0, k.constant, k.format};
    ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 1, 1, bf));
    EXPECT_EQ(dst.At(0, 0), k.out) << std::hex << k.srcPixel;
  }
  Canvas src(1, 1), dst(1, 1);
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 2, 1, bf)); // source rectangle outside
}

TEST(GdiBlit, GradientFillRectangles) {
  Canvas c(5, 2);
  TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {5, 2, 0xFF00, 0, 0, 0}};
  GRADIENT_RECT gr{0, 1};
  ASSERT_TRUE(GradientFill(c.dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(c.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(c.At(4, 1), RGB(204, 0, 0));
  for (int x = 1; x < 5; ++x)
    EXPECT_GT(GetRValue(c.At(x, 0)), GetRValue(c.At(x - 1, 0)));
  ASSERT_TRUE(GradientFill(c.dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_V));
  EXPECT_EQ(c.At(4, 0), RGB(0, 0, 0));
  EXPECT_EQ(c.At(0, 1), RGB(127, 0, 0));
  GRADIENT_RECT bad{0, 5};
  EXPECT_FALSE(GradientFill(c.dc, v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
}

TEST(GdiBlit, DibLayoutsAndBitmapCalls) {
  // A bottom-up DIB keeps its bottom row first in memory; drawing goes through the same pixels.
  Canvas up(3, 2, RGB(255, 255, 255), true);
  SetPixel(up.dc, 0, 0, RGB(255, 0, 0));
  EXPECT_EQ(up.bits[3], 0x00FF0000u); // top row is the second in memory
  DIBSECTION ds{};
  EXPECT_EQ(GetObject(up.bmp, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBits, up.bits);
  EXPECT_EQ(ds.dsBmih.biHeight, 2);
  // GetDIBits returns rows in bottom-up order for a positive height.
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  DWORD rows[6] = {};
  EXPECT_EQ(GetDIBits(up.dc, up.bmp, 0, 2, rows, &bi, DIB_RGB_COLORS), 2);
  EXPECT_EQ(rows[3], 0x00FF0000u);
  bi.bmiHeader.biHeight = -2;
  DWORD top[6] = {0x0000FF00};
  EXPECT_EQ(SetDIBits(up.dc, up.bmp, 0, 2, top, &bi, DIB_RGB_COLORS), 2);
  EXPECT_EQ(up.At(0, 0), RGB(0, 255, 0));
  // Monochrome bitmaps: word-aligned rows.
  const BYTE bits[] = {0xA0, 0x00, 0x40, 0x00};
  HBITMAP m = CreateBitmap(3, 2, 1, 1, bits);
  BITMAP bm{};
  GetObject(m, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidthBytes, 2);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  BYTE back[4] = {};
  EXPECT_EQ(GetBitmapBits(m, 4, back), 4);
  EXPECT_EQ(back[0], 0xA0);
  EXPECT_EQ(back[2], 0x40);
  HBITMAP copy = static_cast<HBITMAP>(CopyImage(m, IMAGE_BITMAP, 6, 4, 0));
  GetObject(copy, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 6);
  EXPECT_EQ(CreateBitmap(2, 2, 1, 24, nullptr), nullptr);
  DeleteObject(m);
  DeleteObject(copy);
}

TEST(GdiBlit, IconsDrawThroughTheirMask) {
  // Mask 1 keeps the destination (then XOR with black colour), mask 0 takes the colour.
  HBITMAP mask = CreateBitmap(2, 1, 1, 1, std::vector<BYTE>{0x80, 0}.data());
  HBITMAP color = CreateBitmap(2, 1, 1, 32, std::vector<DWORD>{0, 0x000000FF}.data());
  ICONINFO ii{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&ii);
  ASSERT_NE(icon, nullptr);
  Canvas c(2, 1, RGB(0, 255, 0));
  EXPECT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(c.At(1, 0), RGB(0, 0, 255));
  ICONINFO back{};
  EXPECT_TRUE(GetIconInfo(icon, &back));
  BITMAP bm{};
  GetObject(back.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 2);
  DeleteObject(back.hbmColor);
  DeleteObject(back.hbmMask);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  DeleteObject(mask);
  DeleteObject(color);
}

TEST(GdiBlit, SystemInformation) {
  Canvas c(1, 1);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  EXPECT_EQ(GetSysColor(99), 0u);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  LOGBRUSH lb{};
  GetObject(face, sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, RGB(212, 208, 200));
  EXPECT_TRUE(DeleteObject(face));
  EXPECT_EQ(GetObjectType(face), OBJ_BRUSH);
  RECT r{0, 0, 1, 1};
  FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1));
  EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetDeviceCaps(c.dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSY), KxScreenDpi());
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), (16 * KxScreenDpi() + 48) / 96);
}

} // namespace
