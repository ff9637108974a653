// Solid fills of an editor's paint: a brush from the solid brush cache for each fill against a brush
// created and deleted for each fill. Eight colours in turn (an editor's background, border, button
// face, shadow and text colours); rectangles of 4 x 4 and 32 x 32 pixels on a 32-bit bitmap.
#include <benchmark/benchmark.h>

#include "platform/gdi/WinGDI.h"
#include "ui/editors/gxEditUtils.h"

namespace {

constexpr COLORREF kColors[8] = {RGB(255, 255, 255), RGB(127, 157, 185), RGB(236, 233, 216),
                                 RGB(172, 168, 153), RGB(0, 0, 0),       RGB(49, 106, 197),
                                 RGB(241, 239, 226), RGB(113, 111, 100)};

struct Target {
  HDC DC;
  HBITMAP Bitmap;
  Target() {
    BITMAPINFO ABitmapInfo{};
    ABitmapInfo.bmiHeader = {sizeof(BITMAPINFOHEADER), 256, -256, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* ABits = nullptr;
    DC = CreateCompatibleDC(nullptr);
    Bitmap = CreateDIBSection(DC, &ABitmapInfo, DIB_RGB_COLORS, &ABits, nullptr, 0);
    SelectObject(DC, Bitmap);
  }
  ~Target() {
    DeleteDC(DC);
    DeleteObject(Bitmap);
  }
};

void CachedBrushFill(benchmark::State& AState) {
  Target T;
  const auto ASize = static_cast<LONG>(AState.range(0));
  const RECT R{8, 8, 8 + ASize, 8 + ASize};
  unsigned I = 0;
  for (auto _ : AState) {
    FillRect(T.DC, &R, GetSolidBrush(static_cast<TColor>(kColors[I++ % 8])));
  }
  benchmark::DoNotOptimize(GetPixel(T.DC, 9, 9));
}
BENCHMARK(CachedBrushFill)->Arg(4)->Arg(32);

void CreateDeleteBrushFill(benchmark::State& AState) {
  Target T;
  const auto ASize = static_cast<LONG>(AState.range(0));
  const RECT R{8, 8, 8 + ASize, 8 + ASize};
  unsigned I = 0;
  for (auto _ : AState) {
    const HBRUSH ABrush = CreateSolidBrush(kColors[I++ % 8]);
    FillRect(T.DC, &R, ABrush);
    DeleteObject(ABrush);
  }
  benchmark::DoNotOptimize(GetPixel(T.DC, 9, 9));
}
BENCHMARK(CreateDeleteBrushFill)->Arg(4)->Arg(32);

} // namespace
