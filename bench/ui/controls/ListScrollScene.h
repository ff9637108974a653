// What the list benchmarks share: a borderless form on the headless display, and a loop that scrolls a
// list one line per iteration and repaints it at once.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace listbench {

// The benchmarks draw on the headless display whatever the environment says.
inline const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

struct TScene {
  TForm* Form = nullptr;
  TScene(Integer AWidth, Integer AHeight) {
    kxSkinsInitialize();
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(TRect(0, 0, AWidth + 20, AHeight + 20));
  }
  void Show() {
    Form->Show();
    Application->ProcessMessages();
  }
  ~TScene() {
    Form->Free();
    Application->ProcessMessages();
  }
};

// Sets the top line of AList to 0, 1, 2 ... (wrapping before the last ALastTop) and repaints it.
template <class F>
void ScrollLineByLine(benchmark::State& St, TWinControl* AList, Integer ALastTop, F ASetTop) {
  Integer ATop = 0;
  for (auto _ : St) {
    ASetTop(ATop);
    UpdateWindow(AList->Handle());
    ATop = (ATop + 1) % ALastTop;
  }
  St.SetItemsProcessed(St.iterations());
}

} // namespace listbench
