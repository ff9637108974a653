// A floating toolbar of 100 buttons (real button controls, captions of varying length, a group every
// tenth button) on the Enhanced painter. ToolbarHeightSearch: the size for a height that wraps it into
// about ten rows, found by shortening it pixel by pixel from one row; ToolbarSizeForWidth: one size for a
// width (the rows wrapped once), the step that search repeats.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarStdPainters.h"
#include "ui/bars/kxBarToolbar.h"

namespace {

const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

struct TFloatingToolbar {
  TForm* Form = nullptr;
  TkxBarControl* Toolbar = nullptr;
  TkxBarPainter* Painter = nullptr;

  TFloatingToolbar() {
    (void)kHeadless;
    kxBarsInitialize();
    Form = New<TForm>(Application);
    Form->SetBoundsRect(TRect(0, 0, 1000, 700));
    auto* M = New<TkxBarManager>(Form);
    M->SetStyle(bmsEnhanced);
    TkxBar* B = M->Bars()->Add();
    B->SetCaption(u"Tools");
    for (Integer I = 0; I < 100; ++I) {
      auto* Button = New<TkxBarButton>(Form);
      Button->SetName(u"Button" + IntToStr(I));
      Button->SetCaption(String(u"Command ") + String(static_cast<size_t>(I % 7), u'x') + IntToStr(I));
      Button->SetPaintStyle(psCaption);
      Button->SetCategory(0);
      B->ItemLinks()->Add(Button)->SetBeginGroup(I % 10 == 0);
    }
    Painter = New<TkxBarEnhancedPainter>(NativeUInt{0});
    Toolbar = New<TkxBarControl>(M);
    Toolbar->SetBar(B);
    B->SetControl(Toolbar);
    Toolbar->SetPainter(Painter);
    Toolbar->SetParent(Form);
    Toolbar->HandleNeeded();
    Toolbar->CreateControls();
  }
  ~TFloatingToolbar() {
    Toolbar->Bar()->SetControl(nullptr);
    Toolbar->Free();
    Form->Free();
    Painter->Free();
  }
  TFloatingToolbar(const TFloatingToolbar&) = delete;
  TFloatingToolbar& operator=(const TFloatingToolbar&) = delete;
};

void ToolbarHeightSearch(benchmark::State& St) {
  TFloatingToolbar T;
  TSize S{};
  TSize Row{};
  T.Toolbar->GetSizeForWidth(dsNone, 100000, Row);
  for (auto _ : St) {
    T.Toolbar->GetSizeForHeight(dsNone, Row.cy * 10, S, false);
    benchmark::DoNotOptimize(S);
  }
  St.counters["width"] = S.cx;
  St.counters["height"] = S.cy;
}
BENCHMARK(ToolbarHeightSearch)->Unit(benchmark::kMillisecond);

void ToolbarSizeForWidth(benchmark::State& St) {
  TFloatingToolbar T;
  TSize S{};
  for (auto _ : St) {
    T.Toolbar->GetSizeForWidth(dsNone, 900, S);
    benchmark::DoNotOptimize(S);
  }
  St.counters["width"] = S.cx;
  St.counters["height"] = S.cy;
}
BENCHMARK(ToolbarSizeForWidth)->Unit(benchmark::kMicrosecond);

} // namespace
