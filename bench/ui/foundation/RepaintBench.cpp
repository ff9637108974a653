// One full repaint of a 1920 x 1080 wallboard-like scene through the layer's canvas (fills, frames,
// gradients, text and alpha images) against the same scene drawn straight on Cairo.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "ui/foundation/gxGraphics.h"

namespace {

constexpr int kW = 1920, kH = 1080;
// Raising kBars or kBarH moves the lower rows: with these values 26 bars still fit the height, and
// a 27th would end at 1090, below the 1080 scene.
constexpr int kBars = 24, kBarH = 40, kColumns = 2;
constexpr int kIcon = 32;
const char16_t* const kLabels[] = {u"Sales", u"Support", u"Billing", u"Returns"};

struct Bar {
  int X, Y, W;
};

// Fills the columns left to right, then moves down a row of 80 pixels. Bar 5 is in column 1, row
// 2, which gives X = 970, Y = 170, W = 940. Both benchmarks take their geometry from here.
Bar BarAt(int I) {
  const int AColumnWidth = kW / kColumns;
  return {(I % kColumns) * AColumnWidth + 10, 10 + (I / kColumns) * (kBarH + 40), AColumnWidth - 20};
}

// The caller owns the bitmap and must free it.
TgxBitmap32* MakeIcon() {
  TgxBitmap32* B = New<TgxBitmap32>(kIcon, kIcon, true);
  for (int Y = 0; Y < kIcon; ++Y) {
    auto* Row = static_cast<RGBQUAD*>(B->ScanLine(Y));
    for (int X = 0; X < kIcon; ++X) {
      // Runs from 0 at the top left to 62 * 255 / 64 = 247 at the bottom right. No colour exceeds
      // A, so the pixels are valid premultiplied alpha.
      const int A = (X + Y) * 255 / (2 * kIcon);
      Row[X] = RGBQUAD{static_cast<BYTE>(A / 2), static_cast<BYTE>(A / 3), static_cast<BYTE>(A),
                       static_cast<BYTE>(A)};
    }
  }
  return B;
}

// Bitmaps and font are set up before the loop, so just the drawing is timed.
void LayerRepaint(benchmark::State& St) {
  TgxBitmap32* ATarget = New<TgxBitmap32>(kW, kH);
  TgxBitmap32* AIcon = MakeIcon();
  TgxCanvas* C = ATarget->gxCanvas();
  C->Font()->SetName(u"Arial");
  C->Font()->SetHeight(-14);
  const HDC DC = ATarget->Canvas()->Handle();
  for (auto _ : St) {
    // TColor holds red in the low byte: 0x302010 is the red 0x10, green 0x20, blue 0x30 that
    // CairoRepaint sets.
    C->FillRect(TRect(0, 0, kW, kH), static_cast<TColor>(0x302010));
    for (int I = 0; I < kBars; ++I) {
      const Bar B = BarAt(I);
      const TRect R(B.X, B.Y, B.X + B.W, B.Y + kBarH);
      FillGradientRect(DC, R, static_cast<TColor>(0xA06020), static_cast<TColor>(0x401808), false);
      C->FrameRect(R, clSilver, 1);
      // The strip is empty for bar 0 and at most 481 wide (bar 13), where it runs under the
      // right-hand text drawn later.
      C->FillRect(TRect(R.Left + 300, R.Top + 8, R.Left + 300 + (I * 37) % 500, R.Bottom - 8), clLime);
      C->Font()->SetColor(clWhite);
      C->Brush()->SetStyle(bsClear);
      C->DrawTexT(kLabels[I % 4], TRect(R.Left + 44, R.Top, R.Left + 290, R.Bottom),
                  gxtfLeft | gxtfVCenter | gxtfSingleLine);
      C->DrawTexT(u"Waiting 12  Offered 340  Handled 320", TRect(R.Right - 330, R.Top, R.Right - 8, R.Bottom),
                  gxtfRight | gxtfVCenter | gxtfSingleLine | gxtfEndEllipsis);
      gxAlphaBlend(DC, AIcon, TRect(R.Left + 4, R.Top + 4, R.Left + 4 + kIcon, R.Top + 4 + kIcon),
                   AIcon->ClientRect());
    }
    benchmark::DoNotOptimize(ATarget->ScanLine(0));
  }
  AIcon->Free();
  ATarget->Free();
}
BENCHMARK(LayerRepaint)->Unit(benchmark::kMillisecond);

void CairoRepaint(benchmark::State& St) {
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  cairo_surface_t* AIcon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIcon, kIcon);
  cairo_surface_flush(AIcon);
  for (int Y = 0; Y < kIcon; ++Y) {
    // The stride is in bytes, so the row offset is added before the cast.
    auto* Row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(AIcon) +
                                            Y * cairo_image_surface_get_stride(AIcon));
    for (int X = 0; X < kIcon; ++X) {
      const uint32_t A = static_cast<uint32_t>((X + Y) * 255 / (2 * kIcon));
      Row[X] = (A << 24) | (A << 16) | ((A / 3) << 8) | (A / 2);
    }
  }
  // Tells Cairo that the pixels were written behind its back.
  cairo_surface_mark_dirty(AIcon);
  cairo_t* Cr = cairo_create(S);
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
  cairo_select_font_face(Cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(Cr, 14);
  const char* const kNames[] = {"Sales", "Support", "Billing", "Returns"};
  for (auto _ : St) {
    cairo_set_source_rgb(Cr, 0x10 / 255.0, 0x20 / 255.0, 0x30 / 255.0);
    cairo_paint(Cr);
    for (int I = 0; I < kBars; ++I) {
      const Bar B = BarAt(I);
      cairo_pattern_t* G = cairo_pattern_create_linear(0, B.Y, 0, B.Y + kBarH);
      cairo_pattern_add_color_stop_rgb(G, 0, 0x20 / 255.0, 0x60 / 255.0, 0xA0 / 255.0);
      cairo_pattern_add_color_stop_rgb(G, 1, 0x08 / 255.0, 0x18 / 255.0, 0x40 / 255.0);
      cairo_set_source(Cr, G);
      cairo_rectangle(Cr, B.X, B.Y, B.W, kBarH);
      cairo_fill(Cr);
      cairo_pattern_destroy(G);
      // The four strips overlap at the corners; the default winding rule still fills those.
      cairo_set_source_rgb(Cr, 0.75, 0.75, 0.75);
      cairo_rectangle(Cr, B.X, B.Y, B.W, 1);
      cairo_rectangle(Cr, B.X, B.Y + kBarH - 1, B.W, 1);
      cairo_rectangle(Cr, B.X, B.Y, 1, kBarH);
      cairo_rectangle(Cr, B.X + B.W - 1, B.Y, 1, kBarH);
      cairo_fill(Cr);
      cairo_set_source_rgb(Cr, 0, 1, 0);
      cairo_rectangle(Cr, B.X + 300, B.Y + 8, (I * 37) % 500, kBarH - 16);
      cairo_fill(Cr);
      cairo_set_source_rgb(Cr, 1, 1, 1);
      // Cairo places text by its baseline, so these offsets are fixed, without the centring, right
      // alignment or ellipsis that LayerRepaint asks for.
      cairo_move_to(Cr, B.X + 44, B.Y + 25);
      cairo_show_text(Cr, kNames[I % 4]);
      cairo_move_to(Cr, B.X + B.W - 300, B.Y + 25);
      cairo_show_text(Cr, "Waiting 12  Offered 340  Handled 320");
      cairo_set_source_surface(Cr, AIcon, B.X + 4, B.Y + 4);
      cairo_paint(Cr);
    }
    // Pending drawing must reach the pixels before they are read.
    cairo_surface_flush(S);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(S));
  }
  cairo_destroy(Cr);
  cairo_surface_destroy(AIcon);
  cairo_surface_destroy(S);
}
BENCHMARK(CairoRepaint)->Unit(benchmark::kMillisecond);

} // namespace
