// One step of a hue-slider drag in a colour picker of the saturation-and-brightness style: the hue
// changes, the gamut's cached gradient (200 x 200 at 96 dpi) is rebuilt and the picker repaints;
// against filling a bitmap of the gamut's size pixel by pixel with HSL colours.
#include <benchmark/benchmark.h>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/controls/kxColorPicker.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// Both benchmarks start from this scene, a shown form with one picker in the gamut and hue slider
// style. The drag benchmark feeds positions straight to the slider's view info and has the picker
// paint within the same iteration. The fill benchmark uses the scene only to learn the gamut's
// size, then computes colours into its own pixel buffer and copies them to a bitmap. The look and
// feel is set before the picker exists, and the form must be shown before the view info's bounds
// are read.
struct TScene {
  TForm* Form = nullptr;
  TkxColorPicker* Picker = nullptr;
  TScene() {
    kxSkinsInitialize();
    gxEditUtilsInitialize();
    gxEditPropertiesUnitInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(TRect(0, 0, 600, 400));
    Picker = New<TkxColorPicker>(Form);
    Picker->OptionsView()->SetStyle(cpsGamutAndHueSlider);
    Picker->SetParent(Form);
    Picker->SetColor(0xFF3070C0u);
    Form->Show();
    Application->ProcessMessages();
  }
  ~TScene() {
    Form->Free();
    Application->ProcessMessages();
  }
};

void HueSliderDragStep(benchmark::State& St) {
  TScene Scene;
  TkxColorPickerCustomSliderViewInfoCell* ASlider = Scene.Picker->ViewInfo()->Slider1();
  const TRect R = ASlider->GetContentBounds();
  Integer AStep = 0;
  for (auto _ : St) {
    // Moves 7 pixels a step and wraps inside the slider: with a height of 200 the offsets run 0,
    // 7, ... 196, 3, so consecutive steps land on different positions.
    ASlider->DragMove(R.Left, R.Top + (AStep++ * 7) % R.Height());
    Scene.Picker->Update();
  }
  const TRect G = Scene.Picker->ViewInfo()->Gamut()->GetContentBounds();
  St.counters["gamut_pixels"] = static_cast<double>(G.Width() * G.Height());
}

void PerPixelHSLFill(benchmark::State& St) {
  TScene Scene;
  const TRect G = Scene.Picker->ViewInfo()->Gamut()->GetContentBounds();
  const Integer W = G.Width(), H = G.Height();
  auto* ABitmap = New<TgxBitmap32>(W, H, true);
  TRGBColors APixels(static_cast<size_t>(W) * static_cast<size_t>(H));
  Double AHue = 0;
  for (auto _ : St) {
    AHue += 0.01;
    for (Integer Y = 0; Y < H; ++Y) {
      const Double C = 1 - static_cast<Double>(Y) / H;
      for (Integer X = 0; X < W; ++X) {
        const Double S = static_cast<Double>(X) / W;
        // Lightness falls with saturation: the top left pixel (S = 0, C = 1) gets 1, which is
        // white, and the top row nears 0.5, the pure hue, towards the right.
        const TColor AColor = TkxColorSpaceConverter::HSLToColor(AHue, S, C * (1 - S * 0.5));
        APixels[static_cast<size_t>(Y * W + X)] = kxColorToRGBQuad(AColor, 255);
      }
    }
    SetBitmapBits(ABitmap, APixels, true);
    benchmark::DoNotOptimize(APixels.data());
  }
  ABitmap->Free();
  St.counters["gamut_pixels"] = static_cast<double>(W * H);
}

} // namespace

BENCHMARK(HueSliderDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(PerPixelHSLFill)->Unit(benchmark::kMicrosecond);
