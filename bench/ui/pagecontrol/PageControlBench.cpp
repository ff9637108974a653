// The tab control after a resize: relayout and full repaint of 30 tabs drawn by the Tabs painter (style 1)
// and by the skin painter with "Foggy" (style 11), in a scrolled single row and in multiple rows (compared
// with the platform's page control in PlatformPageControlBench.cpp); and switching the client's three pages
// by program. With resize 0 the control is only repainted, to tell the layout's share from the painting's.
#include <benchmark/benchmark.h>

#include "bench/ui/pagecontrol/PCBenchScene.h"
#include "tests/ui/pagecontrol/PCClientForm.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/pagecontrol/gxPageControls.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

using namespace pcbench;

void Start() {
  kxSkinsInitialize();
  kxSkinsInitializeSkins();
  gxPageControlsInitialize();
}

void TabControl(benchmark::State& St) {
  const TgxPCStyleID Style = static_cast<TgxPCStyleID>(St.range(0));
  const bool MultiLine = St.range(1) != 0;
  Start();
  TFormScene Scene(kW, kH);
  auto* C = New<TgxTabControl>(Scene.Form);
  C->SetBoundsRect(TRect(0, 0, kW, kH));
  C->SetParent(Scene.Form);
  C->SetStyle(Style);
  if (Style == 11) {
    C->GetLookAndFeel()->SetKind(lfFlat);
    C->GetLookAndFeel()->SetNativeStyle(false);
    C->GetLookAndFeel()->SetSkinName(u"Foggy");
  }
  C->Properties()->SetMultiLine(MultiLine);
  C->Properties()->BeginUpdate();
  for (Integer I = 0; I < kTabs; ++I)
    C->Tabs()->Add(u"Queue " + IntToStr(I + 1));
  C->Properties()->EndUpdate();
  C->SetTabIndex(kTabs / 2);
  Scene.Show();
  Integer Step = 0;
  const bool Resize = St.range(2) != 0;
  for (auto _ : St) {
    if (Resize) {
      ResizeAndRepaint(C, Step);
    } else {
      InvalidateRect(C->Handle(), nullptr, true);
      UpdateWindow(C->Handle());
    }
  }
  Integer Shown = 0;
  for (Integer I = 0; I < C->ViewInfo()->TabsViewInfoCount(); ++I)
    if (!C->ViewInfo()->TabViewInfos(I)->GetVisibleRect().IsEmpty()) ++Shown;
  St.counters["tabs_shown"] = Shown;
  St.counters["rows"] = C->ViewInfo()->RowCount();
}
BENCHMARK(TabControl)
    ->ArgNames({"style", "multiline", "resize"})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1})
    ->Args({11, 0, 1})
    ->Args({11, 1, 1})
    ->Args({1, 0, 0})
    ->Args({11, 0, 0})
    ->Unit(benchmark::kMicrosecond);

// The client's control after start-up: each iteration shows the next sheet and lets it paint.
void ClientPageSwitch(benchmark::State& St) {
  Start();
  TFormScene Scene(pcclient::kWidth, pcclient::kHeight);
  Scene.Form->HandleNeeded();
  auto* C = New<TgxPageControl>(Scene.Form);
  C->SetParent(Scene.Form);
  pcclient::Load(C);
  pcclient::StartUp(C);
  Scene.Show();
  Integer Next = 1;
  for (auto _ : St) {
    C->SetActivePage(C->Pages(Next));
    Next = (Next + 1) % 3;
    Application->ProcessMessages();
  }
  St.counters["tab_index"] = C->TabIndex();
}
BENCHMARK(ClientPageSwitch)->Unit(benchmark::kMicrosecond);

} // namespace
