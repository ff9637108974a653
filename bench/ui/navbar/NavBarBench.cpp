// What the navigation bar costs: 50 groups of 20 links rebuilt, laid out and painted into a bitmap by the
// base view, against the same caption rectangles and texts drawn straight on the canvas (the reference:
// what any control showing those captions must at least do). Each reports the captions and links it drew
// per iteration, so that both do the same work. A third measure gives the heap and resident bytes a form
// with 200 links in 20 groups and a hosted control adds to the empty form.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Resident.h"
#include "bench/ui/navbar/NavBarBenchForm.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/navbar/kxNavBarBaseViews.h"
#include "ui/navbar/kxNavBarViewInfo.h"

namespace {

using navbench::HeapBytes;
using navbench::MakeForm;

constexpr Integer kGroups = 50, kLinks = 20;

TkxNavBar* MakeNavBar(TForm* F, Integer AGroups, Integer ALinks, bool AControl) {
  return navbench::MakeNavBar(F, kxNavBarBaseViewID, AGroups, ALinks, AControl);
}

// The captions and link rectangles of the laid-out nav bar, with their texts.
struct TCaptionCell {
  TRect Rect;
  String Text;
};

void NavBarRebuildLayoutPaint(benchmark::State& St) {
  TForm* F = MakeForm();
  TkxNavBar* ABar = MakeNavBar(F, kGroups, kLinks, false);
  auto* ABitmap = New<TBitmap>();
  ABitmap->SetSize(ABar->Width(), ABar->Height());
  Integer ALinksDrawn = 0, ACaptions = 0;
  ABar->OnCustomDraw()->Link = [&](TObject*, TCanvas*, TkxNavBarLinkViewInfo*, bool&) { ++ALinksDrawn; };
  ABar->OnCustomDraw()->GroupCaption = [&](TObject*, TCanvas*, TkxNavBarGroupViewInfo*, bool&) {
    ++ACaptions;
  };
  TkxNavBarPainter* APainter = ABar->Painter();
  for (auto _ : St) {
    ABar->InvalidateAll(doRecreate);
    APainter->CheckViewInfo();
    APainter->BeginPaint(ABitmap->Canvas());
    APainter->DrawNavBarControl();
    APainter->EndPaint();
  }
  St.counters["captions_drawn"] =
      benchmark::Counter(static_cast<double>(ACaptions), benchmark::Counter::kAvgIterations);
  St.counters["links_drawn"] =
      benchmark::Counter(static_cast<double>(ALinksDrawn), benchmark::Counter::kAvgIterations);
  ABitmap->Free();
  navbench::FreeForm(F);
}

void SameCaptionsDrawnOnTheCanvas(benchmark::State& St) {
  TForm* F = MakeForm();
  TkxNavBar* ABar = MakeNavBar(F, kGroups, kLinks, false);
  std::vector<TCaptionCell> ACaptions, ALinks;
  TkxNavBarViewInfo* AInfo = ABar->ViewInfo();
  ABar->Painter()->CheckViewInfo();
  for (Integer G = 0; G < AInfo->GroupCount(); ++G) {
    TkxNavBarGroupViewInfo* AGroup = AInfo->Groups(G);
    ACaptions.push_back({AGroup->CaptionRect(), AGroup->Group()->Caption()});
    for (Integer L = 0; L < AGroup->ItemCount(); ++L)
      ALinks.push_back({AGroup->Items(L)->CaptionRect(), AGroup->Items(L)->Caption()});
  }
  auto* ABitmap = New<TBitmap>();
  ABitmap->SetSize(ABar->Width(), ABar->Height());
  TCanvas* C = ABitmap->Canvas();
  Integer ACaptionsDrawn = 0, ALinksDrawn = 0;
  for (auto _ : St) {
    C->Brush()->SetColor(clBtnShadow);
    C->FillRect(TRect(0, 0, ABar->Width(), ABar->Height()));
    for (TCaptionCell& A : ACaptions) {
      C->Brush()->SetColor(clBtnFace);
      C->FillRect(A.Rect);
      gxDrawText(C, A.Text, A.Rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      ++ACaptionsDrawn;
    }
    C->Brush()->SetStyle(bsClear);
    for (TCaptionCell& A : ALinks) {
      gxDrawText(C, A.Text, A.Rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      ++ALinksDrawn;
    }
    C->Brush()->SetStyle(bsSolid);
  }
  St.counters["captions_drawn"] =
      benchmark::Counter(static_cast<double>(ACaptionsDrawn), benchmark::Counter::kAvgIterations);
  St.counters["links_drawn"] =
      benchmark::Counter(static_cast<double>(ALinksDrawn), benchmark::Counter::kAvgIterations);
  ABitmap->Free();
  navbench::FreeForm(F);
}

// The bytes a nav bar of 200 links in 20 groups and a hosted control, laid out and painted once, adds to
// its empty form. One iteration: the figure is a size, not a time.
void FormWith200LinksAnd20Groups(benchmark::State& St) {
  {
    TForm* F = MakeForm();
    MakeNavBar(F, 2, 2, true);
    navbench::RepaintForm(F);
    navbench::FreeForm(F);
  }
  const navbench::TFormBaseline B = navbench::MakeBaselineForm();
  TkxNavBar* ABar = nullptr;
  for (auto _ : St) {
    ABar = MakeNavBar(B.Form, 20, 10, true);
    navbench::RepaintForm(B.Form);
  }
  St.counters["heap_bytes_added"] = HeapBytes() - B.Heap;
  St.counters["resident_bytes_added"] = benchmem::ResidentBytes() - B.Resident;
  St.counters["links"] = static_cast<double>(ABar->Items()->Count());
  navbench::FreeForm(B.Form);
}

BENCHMARK(NavBarRebuildLayoutPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(SameCaptionsDrawnOnTheCanvas)->Unit(benchmark::kMicrosecond);
BENCHMARK(FormWith200LinksAnd20Groups)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
