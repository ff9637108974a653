// A large skin element (a 9-part stretched frame with borders, as a scroll-bar background or a header is)
// drawn again and again at one size while it moves, with its cache against without one; and the first
// drawing after each change, which renders into the cache before copying it.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/runtime/Owned.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

constexpr Integer kWidth = 400, kHeight = 300;

struct Scene {
  Scene() {
    setenv("KAVRIN_HEADLESS", "1", 0); // no display needed
    Picture = MakeOwned<TgxBitmap32>(kWidth + 64, kHeight);
    Skin = MakeOwned<TkxSkin>(u"Bench");
    Element = Skin->AddGroup(u"Common")->AddElement(u"ScrollBar");
    TRGBColorArray ABits;
    for (Integer Y = 0; Y < 24; ++Y)
      for (Integer X = 0; X < 72; ++X) {
        RGBQUAD Q{};
        Q.rgbRed = static_cast<Byte>(X * 3);
        Q.rgbGreen = static_cast<Byte>(Y * 10);
        Q.rgbBlue = 200;
        Q.rgbReserved = 255;
        ABits.push_back(Q);
      }
    Element->Image()->Texture()->LoadFromBits(72, 24, ABits, true);
    Element->Image()->SetStates({esNormal, esHot, esPressed});
    Element->Image()->Margins()->SetMargin(TRect(6, 6, 6, 6));
    Element->SetColor(clWhite);
    Element->Borders()->Left()->SetColor(clGray);
    Element->Borders()->Right()->SetColor(clGray);
  }
  HDC DC() { return Picture->Canvas()->Handle(); }
  TOwned<TgxBitmap32> Picture;
  TOwned<TkxSkin> Skin;
  TkxSkinElement* Element = nullptr;
};

Scene& TheScene() {
  static Scene AScene;
  return AScene;
}

// The element at one size, one pixel further right each time (the cache ignores the position).
void BM_DrawMoving(benchmark::State& state, bool AUseCache) {
  Scene& S = TheScene();
  S.Element->SetUseCache(AUseCache);
  Integer X = 0;
  for (auto _ : state) {
    S.Element->Draw(S.DC(), TRect(X, 0, X + kWidth, kHeight), 0, esHot);
    X = (X + 1) % 64;
  }
  S.Element->SetUseCache(false);
}

// A change before every drawing: the cached element renders anew each time.
void BM_DrawAfterChange(benchmark::State& state, bool AUseCache) {
  Scene& S = TheScene();
  S.Element->SetUseCache(AUseCache);
  Byte AAlpha = 254;
  for (auto _ : state) {
    S.Element->SetAlpha(AAlpha);
    AAlpha = AAlpha == 254 ? 255 : 254;
    S.Element->Draw(S.DC(), TRect(0, 0, kWidth, kHeight), 0, esHot);
  }
  S.Element->SetAlpha(255);
  S.Element->SetUseCache(false);
}

} // namespace

BENCHMARK_CAPTURE(BM_DrawMoving, cached, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawMoving, uncached, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawAfterChange, cached, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawAfterChange, uncached, false)->Unit(benchmark::kMicrosecond);
