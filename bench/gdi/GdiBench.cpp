// Fills, text and blits through our GDI against the same operations straight on Cairo. Text on both is
// Liberation Sans (what our GDI draws for "Arial") at 13 pixels with grey anti-aliasing and light
// hinting, on white; Cairo's glyphs are looked up and placed once, outside the loop, and drawn with
// cairo_show_glyphs, the least a text call can do. ink_pixels counts the dark pixels left, to show that
// both drew.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <vector>

#include "platform/gdi/WinGDI.h"

namespace {

constexpr int kW = 800, kH = 600;

// Pixels of a 32-bit target whose red channel is dark.
double InkPixels(const unsigned char* Bits, int Stride) {
  double n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      n += Bits[y * Stride + x * 4 + 2] < 128;
  return n;
}

struct GdiTarget {
  HDC dc;
  HBITMAP bmp;
  void* bits = nullptr;
  GdiTarget() {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc = CreateCompatibleDC(nullptr);
    bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bmp);
  }
  ~GdiTarget() {
    DeleteDC(dc);
    DeleteObject(bmp);
  }
};

struct CairoTarget {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* cr = cairo_create(s);
  CairoTarget() { cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); }
  ~CairoTarget() {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
};

void GdiFill(benchmark::State& st) {
  GdiTarget t;
  HBRUSH b = CreateSolidBrush(RGB(10, 36, 106));
  int i = 0;
  for (auto _ : st) {
    RECT r{(i * 7) % 400, (i * 5) % 300, (i * 7) % 400 + 200, (i * 5) % 300 + 100};
    FillRect(t.dc, &r, b);
    ++i;
  }
  DeleteObject(b);
}
BENCHMARK(GdiFill);

void CairoFill(benchmark::State& st) {
  CairoTarget t;
  cairo_set_source_rgb(t.cr, 106 / 255.0, 36 / 255.0, 10 / 255.0);
  int i = 0;
  for (auto _ : st) {
    cairo_rectangle(t.cr, (i * 7) % 400, (i * 5) % 300, 200, 100);
    cairo_fill(t.cr);
    ++i;
  }
  cairo_surface_flush(t.s);
}
BENCHMARK(CairoFill);

void GdiText(benchmark::State& st) {
  GdiTarget t;
  std::memset(t.bits, 0xFF, static_cast<std::size_t>(kW) * kH * 4);
  LOGFONTW lf{};
  lf.lfHeight = -13;
  const char16_t face[] = u"Arial";
  for (int k = 0; face[k]; ++k)
    lf.lfFaceName[k] = face[k];
  HFONT f = CreateFontIndirectW(&lf);
  SelectObject(t.dc, f);
  SetBkMode(t.dc, TRANSPARENT);
  const char16_t text[] = u"Queue 1: 12 waiting, longest 03:41";
  int i = 0;
  for (auto _ : st) {
    TextOutW(t.dc, 10 + (i % 50), 10 + (i * 13) % 500, text, 34);
    ++i;
  }
  st.counters["ink_pixels"] = InkPixels(static_cast<const unsigned char*>(t.bits), kW * 4);
  SelectObject(t.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}
BENCHMARK(GdiText);

void CairoText(benchmark::State& st) {
  CairoTarget t;
  cairo_set_source_rgb(t.cr, 1, 1, 1);
  cairo_paint(t.cr);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_set_font_options(t.cr, options);
  cairo_font_options_destroy(options);
  cairo_select_font_face(t.cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(t.cr, 13);
  cairo_set_source_rgb(t.cr, 0, 0, 0);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(t.cr), 0, 0, "Queue 1: 12 waiting, longest 03:41",
                                   34, &glyphs, &count, nullptr, nullptr, nullptr);
  std::vector<cairo_glyph_t> placed(glyphs, glyphs + count);
  int i = 0;
  for (auto _ : st) {
    const double dx = 10 + (i % 50), dy = 22 + (i * 13) % 500;
    for (int g = 0; g < count; ++g)
      placed[static_cast<std::size_t>(g)] = {glyphs[g].index, glyphs[g].x + dx, glyphs[g].y + dy};
    cairo_show_glyphs(t.cr, placed.data(), count);
    ++i;
  }
  cairo_glyph_free(glyphs);
  cairo_surface_flush(t.s);
  st.counters["ink_pixels"] =
      InkPixels(cairo_image_surface_get_data(t.s), cairo_image_surface_get_stride(t.s));
  st.counters["glyphs"] = count;
}
BENCHMARK(CairoText);

void GdiBlit(benchmark::State& st) {
  GdiTarget dst, src;
  int i = 0;
  for (auto _ : st) {
    BitBlt(dst.dc, (i * 3) % 500, (i * 7) % 300, 256, 256, src.dc, 0, 0, SRCCOPY);
    ++i;
  }
}
BENCHMARK(GdiBlit);

void CairoBlit(benchmark::State& st) {
  CairoTarget dst, src;
  int i = 0;
  for (auto _ : st) {
    int x = (i * 3) % 500, y = (i * 7) % 300;
    cairo_set_source_surface(dst.cr, src.s, x, y);
    cairo_rectangle(dst.cr, x, y, 256, 256);
    cairo_fill(dst.cr);
    ++i;
  }
  cairo_surface_flush(dst.s);
}
BENCHMARK(CairoBlit);

// Handle traffic: selecting objects in and out of a DC and asking their type, as painting code does
// around every small drawing call.
void GdiSelect(benchmark::State& st) {
  GdiTarget t;
  HBRUSH a = CreateSolidBrush(RGB(10, 36, 106)), b = CreateSolidBrush(RGB(200, 0, 0));
  HPEN p = CreatePen(PS_SOLID, 1, 0);
  for (auto _ : st) {
    HGDIOBJ oldBrush = SelectObject(t.dc, a);
    HGDIOBJ oldPen = SelectObject(t.dc, p);
    SelectObject(t.dc, b);
    benchmark::DoNotOptimize(GetObjectType(b));
    SelectObject(t.dc, oldPen);
    SelectObject(t.dc, oldBrush);
  }
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(p);
}
BENCHMARK(GdiSelect);

// Short-lived objects: a brush made and deleted per use.
void GdiCreateDelete(benchmark::State& st) {
  for (auto _ : st)
    DeleteObject(CreateSolidBrush(RGB(1, 2, 3)));
}
BENCHMARK(GdiCreateDelete);

} // namespace

// Wide pens: a history graph's step line (60 steps over the whole width, 100 pixels high) and a zigzag
// of diagonals, as polylines of pens range(0) pixels wide.
std::vector<POINT> StepLine() {
  std::vector<POINT> pts;
  for (int i = 0; i <= 60; ++i) {
    int x = 2 + i * (kW - 4) / 60, y = 20 + ((i * 37) % 5) * 20;
    if (!pts.empty()) pts.push_back({x, pts.back().y});
    pts.push_back({x, y});
  }
  return pts;
}

std::vector<POINT> Zigzag() {
  std::vector<POINT> pts;
  for (int i = 0; i <= 40; ++i)
    pts.push_back({10 + i * (kW - 20) / 40, (i & 1) ? 40 : 560});
  return pts;
}

void WidePolyline(benchmark::State& st, const std::vector<POINT>& pts) {
  GdiTarget t;
  HPEN pen = CreatePen(PS_SOLID, static_cast<int>(st.range(0)), RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(t.dc, pen);
  for (auto _ : st)
    Polyline(t.dc, pts.data(), static_cast<int>(pts.size()));
  SelectObject(t.dc, old);
  DeleteObject(pen);
}

void GdiWideStepLine(benchmark::State& st) {
  WidePolyline(st, StepLine());
}
BENCHMARK(GdiWideStepLine)->Arg(2)->Arg(3);

void GdiWideZigzag(benchmark::State& st) {
  WidePolyline(st, Zigzag());
}
BENCHMARK(GdiWideZigzag)->Arg(3);
