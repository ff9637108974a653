// One frame of a fade of a 64 x 64 element (the blend of its two pictures into a new frame image, as the
// fader builds it on every step) against a plain per-pixel integer blend of the same pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ui/foundation/basecontrol/kxFading.h"

namespace {

constexpr int kSide = 64;

TgxBitmap32* MakePicture(int ASeed) {
  TgxBitmap32* B = New<TgxBitmap32>(kSide, kSide, true);
  for (int Y = 0; Y < kSide; ++Y) {
    auto* Row = static_cast<RGBQUAD*>(B->ScanLine(Y));
    for (int X = 0; X < kSide; ++X) {
      const int V = (X * 3 + Y * 5 + ASeed) & 0xFF;
      Row[X] = RGBQUAD{static_cast<BYTE>(V), static_cast<BYTE>(255 - V), static_cast<BYTE>(V / 2), 255};
    }
  }
  return B;
}

// The fader's step: blend at a middle stage and replace the element's frame image.
void FadeFrame(benchmark::State& St) {
  TkxFader* Fader = kxFader();
  TgxBitmap32* Normal = MakePicture(0);
  TgxBitmap32* Hot = MakePicture(77);
  TkxFadingElement* Element = New<TkxFadingElement>(Fader, nullptr);
  Element->SetAnimationParams(12, 20);
  Element->SetImages(Normal, Hot);
  Element->SetStage(5);
  for (auto _ : St) {
    Element->BuildWorkImage();
    benchmark::DoNotOptimize(Element->WorkImage());
  }
  Element->Free();
  Hot->Free();
  Normal->Free();
}
BENCHMARK(FadeFrame)->Unit(benchmark::kMicrosecond);

// The blend alone, without the frame image.
void FadeBlendOnly(benchmark::State& St) {
  TgxBitmap32* Normal = MakePicture(0);
  TgxBitmap32* Hot = MakePicture(77);
  TRGBColors Start, End, Out;
  GetBitmapBits(Normal, Start, true);
  GetBitmapBits(Hot, End, true);
  for (auto _ : St) {
    kxBlendFadingFrame(Start, End, 5, 12, Out);
    benchmark::DoNotOptimize(Out.data());
  }
  Hot->Free();
  Normal->Free();
}
BENCHMARK(FadeBlendOnly)->Unit(benchmark::kMicrosecond);

// The same blend as a plain loop over the bytes with integer weights, into a reused buffer.
void PlainBlendLoop(benchmark::State& St) {
  std::vector<std::uint8_t> Start(kSide * kSide * 4), End(Start.size()), Out(Start.size());
  for (size_t I = 0; I < Start.size(); ++I) {
    Start[I] = static_cast<std::uint8_t>(I * 7);
    End[I] = static_cast<std::uint8_t>(I * 13 + 5);
  }
  const unsigned A = 106; // MulDiv(5, 255, 12)
  for (auto _ : St) {
    for (size_t I = 0; I < Out.size(); ++I)
      Out[I] = static_cast<std::uint8_t>((Start[I] * (255 - A) + End[I] * A + 127) / 255);
    benchmark::DoNotOptimize(Out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlainBlendLoop)->Unit(benchmark::kMicrosecond);

} // namespace
