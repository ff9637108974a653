// A 1,000-item check list scrolled one line at a time (each step scrolls and repaints at once), against
// the platform's owner-drawn list box drawing the same rows with a frame-control check and the text.
#include "bench/ui/controls/ListScrollScene.h"
#include "platform/forms/StdCtrlsListBox.h"
#include "ui/controls/gxCheckListBox.h"

namespace {

using listbench::ScrollLineByLine;
using listbench::TScene;

// Two benchmarks build the same 1,000 rows on a scene of their own and hand the list to
// ScrollLineByLine, which calls back to set the top index and then updates the list's window. The
// list is filled and given its parent before Scene.Show, so creation stays outside the timed loop.
// The two lists share size, captions and the pattern of checked rows.
constexpr Integer kItems = 1000, kW = 240, kH = 300;

void CheckListBoxScroll(benchmark::State& St) {
  TScene Scene(kW, kH);
  auto* AList = New<TgxCheckListBox>(Scene.Form);
  AList->SetBoundsRect(TRect(0, 0, kW, kH));
  AList->SetParent(Scene.Form);
  AList->SetEditValueFormat(cvfStatesString);
  for (Integer I = 0; I < kItems; ++I) {
    TgxCheckListBoxItem* AItem = AList->Items()->Add();
    AItem->SetText(u"Queue " + IntToStr(I));
    AItem->SetChecked(I % 3 == 0);
  }
  Scene.Show();
  // The inner list is passed because UpdateWindow paints just the window it is given, while the
  // top index is set through the outer control. The top runs from 0 to 979 and then returns to 0.
  ScrollLineByLine(St, AList->InnerCheckListBox(), kItems - 20,
                   [&](Integer ATop) { AList->SetTopIndex(ATop); });
}
BENCHMARK(CheckListBoxScroll)->Unit(benchmark::kMicrosecond);

void PlatformOwnerDrawnListBoxScroll(benchmark::State& St) {
  TScene Scene(kW, kH);
  auto* AList = New<TListBox>(Scene.Form);
  AList->SetBoundsRect(TRect(0, 0, kW, kH));
  AList->SetStyle(lbOwnerDrawFixed);
  AList->SetParent(Scene.Form);
  AList->OnDrawItem = [AList](TWinControl*, Integer AIndex, TRect R, TOwnerDrawState) {
    TCanvas* ACanvas = AList->Canvas();
    ACanvas->FillRect(R);
    // Centres a 13-pixel check in the row: a row 17 high gives (17 - 13) / 2 = 2, so the check
    // covers 2 to 15 below the row's top.
    RECT ACheck{R.Left + 1, R.Top + (R.Height() - 13) / 2, R.Left + 14, R.Top + (R.Height() - 13) / 2 + 13};
    DrawFrameControl(ACanvas->Handle(), &ACheck, DFC_BUTTON,
                     DFCS_BUTTONCHECK | (AIndex % 3 == 0 ? DFCS_CHECKED : 0));
    ACanvas->TextOut(R.Left + 18, R.Top + 1, AList->Items()->Strings(AIndex));
  };
  for (Integer I = 0; I < kItems; ++I)
    AList->Items()->Add(u"Queue " + IntToStr(I));
  Scene.Show();
  ScrollLineByLine(St, AList, kItems - 20, [&](Integer ATop) { AList->SetTopIndex(ATop); });
}
BENCHMARK(PlatformOwnerDrawnListBoxScroll)->Unit(benchmark::kMicrosecond);

} // namespace
