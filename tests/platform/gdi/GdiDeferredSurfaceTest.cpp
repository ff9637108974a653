// Deferred surface DCs: every call that reads or draws their pixels first has the provider make them,
// outside GDI's lock; calls that only measure or set attributes never do.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/KxDeferredSurface.h"
#include "tests/platform/gdi/GdiTestUtil.h"

using gditest::Canvas;

namespace {

constexpr int kSize = 16;
// The top byte is alpha and the low byte is blue, while a COLORREF keeps red in its low byte, so
// the same blue is written differently in the next constant.
constexpr DWORD kShown = 0xFF0000FF; // what the provider's pixels hold: opaque blue
constexpr COLORREF kShownColor = RGB(0, 0, 255);

// The provider's record: its pixels, how often it was asked and whether GDI's lock was free each time.
struct Provided {
  // The DC draws straight into this buffer, so it has to stay in place, neither resized nor freed,
  // until that DC has been deleted.
  std::vector<DWORD> pixels;
  int calls = 0;
  bool lockFree = true;
  bool give = true;
};
// The provider callback receives nothing but the DC, so the running test's record has to be
// reached through a global.
Provided* gProvided = nullptr;

bool GdiLockFree() {
  // Asked from another thread: the recursive lock would let the asking thread in again.
  return std::async(std::launch::async,
                    [] {
                      // A failed try_lock means the thread that called the provider still holds
                      // the lock. The waiting get() below keeps that thread inside the provider
                      // until the answer is known.
                      if (!kxgdi::Lock().try_lock()) return false;
                      kxgdi::Lock().unlock();
                      return true;
                    })
      .get();
}

// Counts the request before looking at the give flag, so refused requests are counted too. It
// relies on gProvided being set and does not check it.
void Provide(HDC dc) {
  Provided& p = *gProvided;
  ++p.calls;
  // Once one request has found the lock held, the flag stays false and later requests skip the
  // probe.
  p.lockFree = p.lockFree && GdiLockFree();
  if (!p.give) return;
  p.pixels.assign(kSize * kSize, kShown);
  // The third field is the row stride in bytes: 16 pixels of 4 bytes make 64, matching the 256
  // tightly packed DWORDs assigned above.
  KxSetDCSurface(dc, KxSurface{reinterpret_cast<BYTE*>(p.pixels.data()), kSize * 4, kSize, kSize});
}

// Registers the provider around each test and gives it a fresh record, so counts and pixels do not
// carry over from one test to the next.
class GdiDeferred : public ::testing::Test {
 protected:
  void SetUp() override {
    gProvided = &provided_;
    KxSetSurfaceProvider(&Provide);
  }
  void TearDown() override {
    // The provider is removed before the pointer is cleared, because Provide dereferences that
    // pointer.
    KxSetSurfaceProvider(nullptr);
    gProvided = nullptr;
  }
  // Counts the pixels that no longer hold the provider's blue. It gives 0 when no pixels were ever
  // provided; a black 4 x 4 fill gives 16.
  int Changed() const {
    int n = 0;
    for (DWORD p : provided_.pixels)
      n += p != kShown;
    return n;
  }
  Provided provided_;
};

TEST_F(GdiDeferred, EveryCallThatDrawsGetsThePixelsFirst) {
  // The source is red so that a blit from it is distinguishable from the blue already on the
  // surface.
  Canvas src(kSize, kSize, RGB(255, 0, 0));
  HBITMAP iconBits = CreateCompatibleBitmap(src.dc, 4, 4);
  ICONINFO ii{TRUE, 0, 0, iconBits, iconBits};
  HICON icon = CreateIconIndirect(&ii);
  struct Case {
    const char* name;
    std::function<void(HDC)> draw;
  };
  const POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
  const Case kCases[] = {
      {"FillRect",
       [](HDC dc) {
         RECT r{0, 0, 4, 4};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       }},
      {"FrameRect",
       [](HDC dc) {
         RECT r{0, 0, 4, 4};
         FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       }},
      {"InvertRect",
       [](HDC dc) {
         RECT r{0, 0, 4, 4};
         InvertRect(dc, &r);
       }},
      {"DrawFocusRect",
       [](HDC dc) {
         RECT r{0, 0, 4, 4};
         DrawFocusRect(dc, &r);
       }},
      {"DrawEdge",
       [](HDC dc) {
         RECT r{0, 0, 8, 8};
         DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
       }},
      {"PatBlt", [](HDC dc) { PatBlt(dc, 0, 0, 4, 4, BLACKNESS); }},
      {"Rectangle", [](HDC dc) { Rectangle(dc, 0, 0, 8, 8); }},
      {"RoundRect", [](HDC dc) { RoundRect(dc, 0, 0, 8, 8, 3, 3); }},
      {"Ellipse", [](HDC dc) { Ellipse(dc, 0, 0, 8, 8); }},
      {"Pie", [](HDC dc) { Pie(dc, 0, 0, 8, 8, 8, 4, 4, 0); }},
      {"LineTo",
       [](HDC dc) {
         MoveToEx(dc, 0, 0, nullptr);
         LineTo(dc, 8, 8);
       }},
      {"Polygon", [&tri](HDC dc) { Polygon(dc, tri, 3); }},
      {"Polyline", [&tri](HDC dc) { Polyline(dc, tri, 3); }},
      {"StrokePath",
       [](HDC dc) {
         // Between BeginPath and EndPath the line is only recorded; StrokePath draws it. The whole
         // sequence must still ask for pixels just once.
         BeginPath(dc);
         MoveToEx(dc, 0, 0, nullptr);
         LineTo(dc, 8, 8);
         EndPath(dc);
         StrokePath(dc);
       }},
      {"SetPixel", [](HDC dc) { SetPixel(dc, 1, 1, RGB(0, 0, 0)); }},
      {"FillRgn",
       [](HDC dc) {
         HRGN r = CreateRectRgn(0, 0, 4, 4);
         FillRgn(dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         DeleteObject(r);
       }},
      {"InvertRgn",
       [](HDC dc) {
         HRGN r = CreateRectRgn(0, 0, 4, 4);
         InvertRgn(dc, r);
         DeleteObject(r);
       }},
      {"ExtTextOut",
       [](HDC dc) {
         RECT r{0, 0, 4, 4};
         // With an empty string there are no glyphs, so any change comes from ETO_OPAQUE filling
         // the rectangle with the background colour.
         ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, u"", 0, nullptr);
       }},
      {"TextOut", [](HDC dc) { TextOutW(dc, 0, 0, u"W", 1); }},
      {"DrawText",
       [](HDC dc) {
         RECT r{0, 0, kSize, kSize};
         DrawTextW(dc, u"W", 1, &r, DT_LEFT);
       }},
      {"GradientFill",
       [](HDC dc) {
         // TRIVERTEX channels are 16 bits wide, so 0xFF00 is full red. Neither end has any blue,
         // so the filled pixels must differ from kShown.
         TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {8, 8, 0xFF00, 0, 0, 0}};
         GRADIENT_RECT m{0, 1};
         GradientFill(dc, v, 2, &m, 1, GRADIENT_FILL_RECT_H);
       }},
      {"BitBlt", [&src](HDC dc) { BitBlt(dc, 0, 0, 4, 4, src.dc, 0, 0, SRCCOPY); }},
      {"StretchBlt", [&src](HDC dc) { StretchBlt(dc, 0, 0, 8, 8, src.dc, 0, 0, 4, 4, SRCCOPY); }},
      {"TransparentBlt",
       [&src](HDC dc) { TransparentBlt(dc, 0, 0, 4, 4, src.dc, 0, 0, 4, 4, RGB(0, 0, 0)); }},
      {"AlphaBlend",
       [&src](HDC dc) {
         AlphaBlend(dc, 0, 0, 4, 4, src.dc, 0, 0, 4, 4, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0});
       }},
      {"MaskBlt", [&src](HDC dc) { MaskBlt(dc, 0, 0, 4, 4, src.dc, 0, 0, nullptr, 0, 0, SRCCOPY); }},
      {"DrawIconEx",
       [icon](HDC dc) {
         DrawIconEx(dc, 0, 0, icon, 4, 4, 0, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), DI_NORMAL);
       }},
  };
  for (const Case& c : kCases) {
    // Replacing the record frees the previous pixel buffer, which is why the loop deletes each DC
    // before the next round starts.
    provided_ = Provided{};
    HDC dc = KxCreateDeferredSurfaceDC(kSize, kSize);
    c.draw(dc);
    // Exactly one request is expected even where a case makes several GDI calls, since the surface
    // stays with the DC once it is set.
    EXPECT_EQ(provided_.calls, 1) << c.name;
    EXPECT_TRUE(provided_.lockFree) << c.name;
    EXPECT_GT(Changed(), 0) << c.name;
    DeleteDC(dc);
  }
  DestroyIcon(icon);
  DeleteObject(iconBits);
}

TEST_F(GdiDeferred, ReadingThePixelsGetsThemFirst) {
  const std::function<COLORREF(HDC)> kReads[] = {
      [](HDC dc) { return GetPixel(dc, 3, 3); },
      [](HDC dc) {
        Canvas dst(4, 4);
        BitBlt(dst.dc, 0, 0, 4, 4, dc, 0, 0, SRCCOPY);
        return dst.At(3, 3);
      },
      [](HDC dc) {
        Canvas dst(4, 4);
        // The 8 x 8 source area is one solid colour, so shrinking it to 4 x 4 gives the same blue
        // whichever pixels are sampled.
        StretchBlt(dst.dc, 0, 0, 4, 4, dc, 0, 0, 8, 8, SRCCOPY);
        return dst.At(3, 3);
      },
      [](HDC dc) {
        Canvas dst(4, 4);
        AlphaBlend(dst.dc, 0, 0, 4, 4, dc, 0, 0, 4, 4, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0});
        return dst.At(3, 3);
      },
      [](HDC dc) {
        KxSurface s{};
        // CLR_INVALID can't equal kShownColor, so a failed call or a wrong width fails the
        // comparison in the loop.
        if (!KxGetDCSurface(dc, &s) || s.Width != kSize) return CLR_INVALID;
        return static_cast<COLORREF>(reinterpret_cast<DWORD*>(s.Bits)[0] == kShown ? kShownColor : 0);
      },
  };
  int i = 0;
  for (const auto& read : kReads) {
    provided_ = Provided{};
    HDC dc = KxCreateDeferredSurfaceDC(kSize, kSize);
    // The read has to come before the two checks below, because it is what triggers the request
    // they examine.
    EXPECT_EQ(read(dc), kShownColor) << "read " << i;
    EXPECT_EQ(provided_.calls, 1) << "read " << i;
    EXPECT_TRUE(provided_.lockFree) << "read " << i;
    DeleteDC(dc);
    ++i;
  }
}

// A DC used for measuring, attributes, clipping and compatible objects never asks for pixels, and its
// clip box is its whole size.
TEST_F(GdiDeferred, MeasuringNeverAsksForPixels) {
  HDC dc = KxCreateDeferredSurfaceDC(kSize, kSize);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, kSize);
  EXPECT_EQ(box.bottom, kSize);
  // The right and bottom edges are exclusive, so (15, 15) is the last visible pixel.
  EXPECT_TRUE(PtVisible(dc, kSize - 1, kSize - 1));
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
  HGDIOBJ old = SelectObject(dc, font);
  SIZE ext{};
  EXPECT_TRUE(GetTextExtentPoint32W(dc, u"Queue", 5, &ext));
  EXPECT_GT(ext.cx, 0);
  TEXTMETRICW tm{};
  EXPECT_TRUE(GetTextMetricsW(dc, &tm));
  RECT calc{0, 0, 100, 0};
  EXPECT_GT(DrawTextW(dc, u"Queue", 5, &calc, DT_CALCRECT), 0);
  // DT_CALCRECT draws nothing and moves the right edge to the text's width; as the rectangle
  // starts at 0, that edge equals the measured extent.
  EXPECT_EQ(calc.right, ext.cx);
  EXPECT_GT(static_cast<int>(GetTabbedTextExtentW(dc, u"a\tb", 3, 0, nullptr)), 0);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), KxScreenDpi());
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkMode(dc, TRANSPARENT);
  int saved = SaveDC(dc);
  SetViewportOrgEx(dc, 2, 2, nullptr);
  IntersectClipRect(dc, 0, 0, 4, 4);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The clip box comes back in logical coordinates: with the origin at (2, 2) the device range is
  // 2 to 6, but the right edge still reads 4.
  EXPECT_EQ(box.right, 4);
  RestoreDC(dc, saved);
  MoveToEx(dc, 1, 1, nullptr);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, 4, 4);
  DeleteObject(bmp);
  DeleteDC(mem);
  // The font must be out of the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  // Checked after DeleteDC, so creating and destroying the DC are covered as well.
  EXPECT_EQ(provided_.calls, 0);
}

// A provider that gives no pixels leaves a DC that draws nothing and reads as empty.
TEST_F(GdiDeferred, WithoutPixelsNothingIsDrawnOrRead) {
  provided_.give = false;
  HDC dc = KxCreateDeferredSurfaceDC(kSize, kSize);
  RECT r{0, 0, kSize, kSize};
  // The fill still reports success although there is nothing to draw on.
  EXPECT_TRUE(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID);
  KxSurface s{};
  EXPECT_FALSE(KxGetDCSurface(dc, &s));
  // No surface was ever set, so FillRect, GetPixel and KxGetDCSurface each ask again: three
  // requests instead of one.
  EXPECT_EQ(provided_.calls, 3);
  DeleteDC(dc);
}

} // namespace
