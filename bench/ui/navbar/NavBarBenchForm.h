// What the navigation bar's benchmarks share: a shown borderless form on the headless display, a nav bar
// of a given view on it with groups of numbered links, and the heap in use.
#pragma once

#include <malloc.h>

#include <cstdlib>

#include "bench/Resident.h"
#include "platform/forms/Forms.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace navbench {

inline const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

inline double HeapBytes() {
  return static_cast<double>(mallinfo2().uordblks);
}

inline TForm* MakeForm() {
  (void)kHeadless;
  kxSkinsInitialize();
  kxNavBarInitialize();
  auto* F = New<TForm>(Application);
  F->SetPosition(poDesigned);
  F->SetBorderStyle(bsNone);
  F->SetBoundsRect(TRect(0, 0, 400, 1600));
  F->Show();
  return F;
}

// Painted, with what the paint posted handled.
inline void RepaintForm(TForm* F) {
  F->Repaint();
  Application->ProcessMessages();
}

inline void FreeForm(TForm* F) {
  F->Free();
  Application->ProcessMessages();
}

// An empty form, and the heap and resident bytes once it is settled and the heap's free pages went back
// to the system: what a memory figure is taken against.
struct TFormBaseline {
  TForm* Form = nullptr;
  double Heap = 0, Resident = 0;
};

inline TFormBaseline MakeBaselineForm() {
  TFormBaseline R;
  R.Form = MakeForm();
  Application->ProcessMessages();
  malloc_trim(0);
  R.Heap = HeapBytes();
  R.Resident = benchmem::ResidentBytes();
  return R;
}

// AGroups groups of ALinks links each, 200 x 1560 at the form's top-left; with AControl the last group
// hosts a control.
inline TkxNavBar* MakeNavBar(TForm* F, Integer AView, Integer AGroups, Integer ALinks, bool AControl) {
  auto* ABar = New<TkxNavBar>(F);
  ABar->SetView(AView);
  ABar->SetBounds(0, 0, 200, 1560);
  ABar->SetParent(F);
  ABar->BeginUpdate();
  for (Integer G = 0; G < AGroups; ++G) {
    TkxNavBarGroup* AGroup = ABar->Groups()->Add();
    AGroup->SetCaption(u"Group " + IntToStr(G));
    for (Integer L = 0; L < ALinks; ++L) {
      TkxNavBarItem* AItem = ABar->Items()->Add();
      AItem->SetCaption(u"Link " + IntToStr(G) + u"." + IntToStr(L));
      AGroup->CreateLink(AItem);
    }
  }
  if (AControl) ABar->Groups()->Items(AGroups - 1)->SetUseControl(true);
  ABar->EndUpdate();
  return ABar;
}

} // namespace navbench
