// The control set of the painter tests tiled over a 1920 x 1080 picture: the native painter drawing
// through the visual styles against the Standard painter drawing the classic look, in the same run.
// The ratio of the two times is the cost of the drawing theme.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/runtime/Owned.h"
#include "platform/window/UxTheme.h"
#include "tests/ui/skins/ControlSet.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

constexpr Integer kScreenWidth = 1920, kScreenHeight = 1080;

struct Screen {
  Screen() {
    setenv("KAVRIN_HEADLESS", "1", 0); // no display needed
    kxSkinsInitialize();
    KxSetVisualStyles(TRUE);
    Picture = MakeOwned<TgxBitmap32>(kScreenWidth, kScreenHeight);
    Font->SetName(u"Tahoma");
    Font->SetSize(8);
  }
  // Every set that fits in part, in rows and columns from the top-left corner.
  void Draw(TgxCustomLookAndFeelPainter* APainter) {
    TgxCanvas* C = Picture->gxCanvas();
    C->FillRect(TRect(0, 0, kScreenWidth, kScreenHeight), clBtnFace);
    const TSize ASet = controlset::ControlSetSize();
    for (Integer Y = 0; Y < kScreenHeight; Y += ASet.cy)
      for (Integer X = 0; X < kScreenWidth; X += ASet.cx)
        controlset::DrawControlSet(APainter, C, TPoint(X, Y), Font.get());
  }
  TOwned<TgxBitmap32> Picture;
  TOwned<TFont> Font = MakeOwned<TFont>();
};

Screen& TheScreen() {
  static Screen AScreen;
  return AScreen;
}

void BM_ControlSetScreen(benchmark::State& state, const char16_t* APainterName) {
  Screen& S = TheScreen();
  TgxCustomLookAndFeelPainter* APainter = gxLookAndFeelPaintersManager()->GetPainter(APainterName);
  if (!APainter || !AreVisualStylesAvailable(totButton)) {
    state.SkipWithError("painter not registered or visual styles unavailable");
    return;
  }
  for (auto _ : state) {
    S.Draw(APainter);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_ControlSetScreen, Standard, u"Standard")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ControlSetScreen, NativeThroughTheme, u"Native")->Unit(benchmark::kMillisecond);

} // namespace
