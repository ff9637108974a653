// A 10,000-item owner-drawn list box scrolled one line at a time (each step scrolls and repaints at once),
// against the platform's list box with the same captions.
#include "bench/ui/controls/ListScrollScene.h"
#include "platform/forms/StdCtrlsListBox.h"
#include "ui/controls/gxListBox.h"

namespace {

using listbench::ScrollLineByLine;
using listbench::TScene;

constexpr Integer kItems = 10000, kW = 240, kH = 300;

void OwnerDrawnListBoxScroll(benchmark::State& St) {
  TScene Scene(kW, kH);
  auto* AList = New<TkxCustomListBox>(Scene.Form);
  AList->SetBoundsRect(TRect(0, 0, kW, kH));
  AList->SetParent(Scene.Form);
  AList->Items()->BeginUpdate();
  for (Integer I = 0; I < kItems; ++I)
    AList->Items()->Add(u"Queue " + IntToStr(I));
  AList->Items()->EndUpdate();
  AList->SetItemIndex(3);
  Scene.Show();
  ScrollLineByLine(St, AList, kItems - 20, [&](Integer ATop) { AList->SetTopIndex(ATop); });
}
BENCHMARK(OwnerDrawnListBoxScroll)->Unit(benchmark::kMicrosecond);

void PlatformListBoxScroll(benchmark::State& St) {
  TScene Scene(kW, kH);
  auto* AList = New<TListBox>(Scene.Form);
  AList->SetBoundsRect(TRect(0, 0, kW, kH));
  AList->SetParent(Scene.Form);
  AList->Items()->BeginUpdate();
  for (Integer I = 0; I < kItems; ++I)
    AList->Items()->Add(u"Queue " + IntToStr(I));
  AList->Items()->EndUpdate();
  AList->SetItemIndex(3);
  Scene.Show();
  ScrollLineByLine(St, AList, kItems - 20, [&](Integer ATop) { AList->SetTopIndex(ATop); });
}
BENCHMARK(PlatformListBoxScroll)->Unit(benchmark::kMicrosecond);

} // namespace
