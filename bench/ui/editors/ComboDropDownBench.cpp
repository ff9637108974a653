// Opening a combo box until its list is painted: F4 on a focused fixed-list combo with 1,000 items (the
// list eight rows high with a scroll bar) and, for scale, with the client's five items; each iteration
// opens the list, lets the posted show and the paints run, and closes it with Escape.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "ui/editors/gxComboBox.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

struct TComboScene {
  TForm* Form = nullptr;
  TgxComboBox* Combo = nullptr;
  explicit TComboScene(Integer AItemCount) {
    kxSkinsInitialize();
    gxComboBoxUnitInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(TRect(0, 0, 300, 100));
    Combo = New<TgxComboBox>(Form);
    Combo->SetBoundsRect(Bounds(20, 20, 160, 21));
    Combo->SetParent(Form);
    Combo->Properties()->SetDropDownListStyle(lsFixedList);
    for (Integer I = 0; I < AItemCount; ++I)
      Combo->Properties()->Items()->Add(u"Language " + IntToStr(I));
    Form->Show();
    Combo->SetFocus();
    Application->ProcessMessages();
  }
  ~TComboScene() {
    Form->Free();
    Application->ProcessMessages();
  }
};

void OpenCombo(benchmark::State& AState) {
  TComboScene AScene(static_cast<Integer>(AState.range(0)));
  for (auto _ : AState) {
    KxHeadlessKey(VK_F4);
    Application->ProcessMessages();
    if (!AScene.Combo->DroppedDown()) AState.SkipWithError("the list did not open");
    AState.PauseTiming();
    KxHeadlessKey(VK_ESCAPE);
    Application->ProcessMessages();
    AState.ResumeTiming();
  }
}
BENCHMARK(OpenCombo)->Arg(5)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The benchmarks draw on the headless display whatever the environment says.
const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

} // namespace
