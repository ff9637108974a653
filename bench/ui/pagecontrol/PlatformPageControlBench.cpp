// The platform's page control with 30 sheets after a resize: relayout and full repaint, the measure the
// tab control's benchmarks (PageControlBench.cpp) are compared with.
#include <benchmark/benchmark.h>

#include "bench/ui/pagecontrol/PCBenchScene.h"
#include "platform/forms/ComCtrls.h"

namespace {

using namespace pcbench;

void PlatformPageControl(benchmark::State& St) {
  TFormScene Scene(kW, kH);
  auto* C = New<TPageControl>(Scene.Form);
  C->SetBoundsRect(TRect(0, 0, kW, kH));
  C->SetParent(Scene.Form);
  for (Integer I = 0; I < kTabs; ++I) {
    auto* Sheet = New<TTabSheet>(Scene.Form);
    Sheet->SetCaption(u"Queue " + IntToStr(I + 1));
    Sheet->SetPageControl(C);
  }
  C->SetActivePageIndex(kTabs / 2);
  Scene.Show();
  Integer Step = 0;
  const bool Resize = St.range(0) != 0;
  for (auto _ : St) {
    if (Resize) {
      ResizeAndRepaint(C, Step);
    } else {
      InvalidateRect(C->Handle(), nullptr, true);
      UpdateWindow(C->Handle());
    }
  }
  St.counters["pages"] = C->PageCount();
}
BENCHMARK(PlatformPageControl)->ArgName("resize")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
