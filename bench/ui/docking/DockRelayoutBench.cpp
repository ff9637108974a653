// What docking costs when the screen changes: 50 docked panels re-laid out from 1280 x 800 to 1920 x 1080
// and back, against 50 plain panels placed by alignment in the same shape, each scene built once on a
// shown form of the headless display. Besides the time of one round trip, each reports the panels whose
// bounds changed and the window moves and paints they received per round trip (the work done), and the
// heap and resident bytes the scene added per panel.
//
// The shape: a client panel; four groups of ten, one on each side (the docked ones in side containers,
// the plain ones as ten aligned panels inside an aligned group panel); nine more panels on the left.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/Resident.h"
#include "bench/ui/docking/DockBenchCounting.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "tests/ui/docking/gallery/kxDockGallery.h"
#include "ui/docking/kxDocking.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

constexpr Integer kPanels = 50, kGroup = 10, kLeftOnes = 9;

const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

// The window moves and paints each panel receives.
class TkxBenchDockPanel : public TkxGalleryPanel {
  KX_CLASS(TkxBenchDockPanel, TkxGalleryPanel)
 public:
  void WndProc(TMessage& Message) override {
    dockbench::Count(Message);
    Inherited::WndProc(Message);
  }
};

class TkxBenchPlainPanel : public TPanel {
  KX_CLASS(TkxBenchPlainPanel, TPanel)
 public:
  void WndProc(TMessage& Message) override {
    dockbench::Count(Message);
    Inherited::WndProc(Message);
  }
};

TForm* MakeForm() {
  auto* F = New<TForm>(Application);
  F->SetPosition(poDesigned);
  F->SetBorderStyle(bsNone);
  F->SetBoundsRect(TRect(0, 0, 1280, 800));
  F->Show();
  return F;
}

std::vector<TControl*> DockedScene(TForm* F) {
  std::vector<TControl*> P;
  auto* ARoot = New<TkxGalleryDockRoot>(F);
  ARoot->SetParent(F);
  ARoot->SetAlign(alClient);
  auto Make = [&](Integer W, Integer H) {
    auto* A = New<TkxBenchDockPanel>(F);
    A->SetCaption(u"Panel " + IntToStr(static_cast<Integer>(P.size())));
    A->SetOriginalWidth(W);
    A->SetOriginalHeight(H);
    A->SetBounds(0, 0, W, H);
    P.push_back(A);
    return A;
  };
  Make(300, 200)->DockTo(ARoot, dtClient, -1);
  const TkxDockingType kSides[] = {dtLeft, dtRight, dtTop, dtBottom};
  for (TkxDockingType ASide : kSides) {
    const bool AAcross = ASide == dtTop || ASide == dtBottom;
    TkxCustomDockControl* APrev = nullptr;
    for (Integer I = 0; I < kGroup; ++I) {
      TkxBenchDockPanel* A = Make(120, 90);
      if (APrev)
        A->DockTo(APrev, AAcross ? dtRight : dtBottom, -1);
      else
        A->DockTo(ARoot, ASide, -1);
      APrev = A;
    }
  }
  for (Integer I = 0; I < kLeftOnes; ++I)
    Make(60, 90)->DockTo(ARoot, dtLeft, -1);
  return P;
}

std::vector<TControl*> PlainScene(TForm* F) {
  std::vector<TControl*> P;
  auto Make = [&](TWinControl* AParent, TAlign AAlign, Integer W, Integer H) {
    auto* A = New<TkxBenchPlainPanel>(F);
    A->SetBounds(0, 0, W, H);
    A->SetAlign(AAlign);
    A->SetParent(AParent);
    P.push_back(A);
    return A;
  };
  const TAlign kSides[] = {alLeft, alRight, alTop, alBottom};
  for (TAlign ASide : kSides) {
    const bool AAcross = ASide == alTop || ASide == alBottom;
    auto* AGroup = New<TPanel>(F);
    AGroup->SetBounds(0, 0, 120, 90);
    AGroup->SetAlign(ASide);
    AGroup->SetParent(F);
    for (Integer I = 0; I < kGroup; ++I)
      Make(AGroup, AAcross ? alLeft : alTop, AAcross ? 1280 / kGroup : 120, AAcross ? 90 : 800 / kGroup);
  }
  for (Integer I = 0; I < kLeftOnes; ++I)
    Make(F, alLeft, 60, 90);
  Make(F, alClient, 300, 200);
  return P;
}

void Relayout(benchmark::State& St, bool ADocked) {
  (void)kHeadless;
  kxSkinsInitialize();
  RootLookAndFeel()->SetNativeStyle(false);
  RootLookAndFeel()->SetKind(lfStandard);
  kxDockingInitialize();
  kxDockingController()->SetOptions(kxDockingDefaultOptions);
  // A first scene of the same kind, freed again, so that what the first one sets up once is not counted.
  {
    TForm* F = MakeForm();
    ADocked ? DockedScene(F) : PlainScene(F);
    Application->ProcessMessages();
    F->Free();
    if (ADocked) kxDockingController()->DestroyControls();
    Application->ProcessMessages();
  }
  malloc_trim(0);
  const double Heap0 = dockbench::HeapBytes(), Rss0 = benchmem::ResidentBytes();
  TForm* F = MakeForm();
  const std::vector<TControl*> P = ADocked ? DockedScene(F) : PlainScene(F);
  Application->ProcessMessages();
  St.counters["heap_B_per_panel"] = (dockbench::HeapBytes() - Heap0) / kPanels;
  St.counters["rss_B_per_panel"] = (benchmem::ResidentBytes() - Rss0) / kPanels;
  if (static_cast<Integer>(P.size()) != kPanels) St.SkipWithError("the scene does not have 50 panels");

  dockbench::TimeScreenChanges(St, F, P);
  F->Free();
  if (ADocked) kxDockingController()->DestroyControls();
  Application->ProcessMessages();
}

void DockedPanelsRelayout(benchmark::State& St) {
  Relayout(St, true);
}
void AlignedPanelsRelayout(benchmark::State& St) {
  Relayout(St, false);
}

BENCHMARK(DockedPanelsRelayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(AlignedPanelsRelayout)->Unit(benchmark::kMicrosecond);

} // namespace
