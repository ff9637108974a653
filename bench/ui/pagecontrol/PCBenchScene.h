// What the page-control benchmarks share: a shown borderless form on the headless display and the step
// that resizes a control and repaints it whole.
#pragma once

#include <cstdlib>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"

namespace pcbench {

constexpr Integer kW = 800, kH = 300, kTabs = 30;

// A shown borderless form of the control's size at the screen's corner.
struct TFormScene {
  TForm* Form = nullptr;
  TFormScene(Integer AWidth, Integer AHeight) {
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(TRect(0, 0, AWidth + 20, AHeight));
  }
  void Show() {
    Form->Show();
    Application->ProcessMessages();
  }
  ~TFormScene() {
    Form->Free();
    Application->ProcessMessages();
  }
};

// Alternates the width by 20 pixels, then lays out and repaints the whole control at once.
template <class C> void ResizeAndRepaint(C* AControl, Integer& AStep) {
  AControl->SetBounds(0, 0, kW - (AStep++ % 2) * 20, kH);
  InvalidateRect(AControl->Handle(), nullptr, true);
  UpdateWindow(AControl->Handle());
}

// The benchmarks draw on the headless display whatever the environment says.
inline const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

} // namespace pcbench
