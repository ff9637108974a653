// What a label costs in memory: 5,000 labels made the way the wallboard makes its queue figures
// (transparent, font through Style.Font, a caption) on a form, with the heap bytes (mallinfo2) and the
// resident set they add, per label. Once on a hidden form without windows, once (1,000 labels, the
// window layer is slow to make many windows) with every label's window made. The sizes of the objects a label
// is built from are reported beside them.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <vector>

#include "bench/Resident.h"

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/controls/gxLabel.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

constexpr Integer kLabels = 5000, kLabelsWithWindows = 1000;

const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

double HeapBytes() {
  return static_cast<double>(mallinfo2().uordblks);
}

double ResidentBytes() {
  return benchmem::ResidentBytes();
}

void MakeLabels(benchmark::State& St, bool AWithWindows) {
  (void)kHeadless;
  kxSkinsInitialize();
  gxEditUtilsInitialize();
  gxEditPropertiesUnitInitialize();
  RootLookAndFeel()->SetNativeStyle(false);
  RootLookAndFeel()->SetKind(lfStandard);
  for (auto _ : St) {
    TForm* Form = New<TForm>(Application);
    Form->SetBoundsRect(TRect(0, 0, 1920, 1080));
    if (AWithWindows) Form->HandleNeeded();
    // One label first, so that what the first label of a program sets up once is not counted.
    New<TgxLabel>(Form)->SetParent(Form);
    Application->ProcessMessages();
    malloc_trim(0);
    const Integer ACount = AWithWindows ? kLabelsWithWindows : kLabels;
    const double Heap0 = HeapBytes(), Rss0 = ResidentBytes();
    for (Integer I = 0; I < ACount; ++I) {
      auto* ALabel = New<TgxLabel>(Form);
      ALabel->SetLeft((I % 25) * 76);
      ALabel->SetTop((I / 25) % 45 * 24);
      ALabel->SetTransparent(true);
      ALabel->Style()->Font()->SetName(u"Tahoma");
      ALabel->Style()->Font()->SetSize(10);
      ALabel->SetParent(Form);
      ALabel->SetCaption(u"Q" + IntToStr(I) + u": " + IntToStr(I % 100));
      if (AWithWindows) ALabel->HandleNeeded();
    }
    Application->ProcessMessages();
    const double Heap1 = HeapBytes(), Rss1 = ResidentBytes();
    St.counters["heap_B_per_label"] = (Heap1 - Heap0) / ACount;
    St.counters["rss_B_per_label"] = (Rss1 - Rss0) / ACount;
    Form->Free();
    Application->ProcessMessages();
  }
  St.counters["sizeof_TgxLabel"] = sizeof(TgxLabel);
  St.counters["sizeof_TCustomControl"] = sizeof(TCustomControl);
  St.counters["sizeof_TgxContainer"] = sizeof(TgxContainer);
  St.counters["sizeof_LabelProperties"] = sizeof(TgxLabelProperties);
  St.counters["sizeof_LabelViewInfo"] = sizeof(TgxCustomLabelViewInfo);
  St.counters["sizeof_LabelEditStyle"] = sizeof(TgxLabelEditStyle);
  St.counters["sizeof_ContainerStyles"] = sizeof(TgxContainerStyles);
  St.counters["sizeof_LookAndFeel"] = sizeof(TgxLookAndFeel);
  St.counters["sizeof_TFont"] = sizeof(TFont);
}

void LabelMemoryHiddenForm(benchmark::State& St) {
  MakeLabels(St, false);
}
void LabelMemoryWithWindows(benchmark::State& St) {
  MakeLabels(St, true);
}

BENCHMARK(LabelMemoryHiddenForm)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LabelMemoryWithWindows)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
