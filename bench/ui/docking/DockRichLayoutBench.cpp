// A form's richer docking layout, in the shape of the plain docking benchmark's docked scene but made of
// dock panels in a dock site: a client panel, four groups of seven on the four sides (each group a side
// container), three more panels on the left, three tab containers of three tabs (the first panel of the
// left, right and top groups with two panels dropped onto it), ten panels auto-hidden to the site's hide
// bars and two floating: 50 panels. Every scene is checked once built and the run stops when it is not
// that layout. Three measures:
// - the screen change of the plain docking benchmark (1280 x 800 to 1920 x 1080 and back), with the
//   panels whose bounds changed, the window moves and the paints they received per round trip, and the
//   heap and resident bytes the layout added per panel (the references: that benchmark's docked and plain
//   aligned panels, in this binary too);
// - restoring the layout from a memory store onto a form of undocked panels, against building it by
//   docking each panel in code, with the panels placed and the window moves per build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "bench/Resident.h"
#include "bench/ui/docking/DockBenchCounting.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/IniFiles.h"
#include "ui/docking/kxDockLayoutStore.h"
#include "ui/docking/kxDockPanel.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxDocking.h"
#include "ui/pagecontrol/gxPageControls.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

constexpr Integer kPanels = 50, kGroup = 7, kTabContainers = 3, kTabs = 3, kAutoHidden = 10, kFloating = 2;
// Docked to the site's left one after another, as the plain scene's extra left ones.
constexpr Integer kLeftOnes =
    kPanels - 1 - 4 * kGroup - kTabContainers * (kTabs - 1) - kAutoHidden - kFloating;
static_assert(kLeftOnes > 0);

const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

// The window moves and paints each panel receives.
class TkxBenchRichPanel : public TkxDockPanel {
  KX_CLASS(TkxBenchRichPanel, TkxDockPanel)
 public:
  void WndProc(TMessage& Message) override {
    dockbench::Count(Message);
    Inherited::WndProc(Message);
  }
};

void StartUp() {
  (void)kHeadless;
  kxSkinsInitialize();
  RootLookAndFeel()->SetNativeStyle(false);
  RootLookAndFeel()->SetKind(lfStandard);
  gxPageControlsInitialize();
  kxDockingInitialize();
  // The layout store finds the panels' class by name.
  RegisterClasses({TkxBenchRichPanel::StaticClass()});
  TkxDockingOptions O = kxDockingDefaultOptions;
  O.Include(doImmediatelyHideOnAutoHide);
  kxDockingController()->SetOptions(O);
}

struct TRichForm {
  TForm* Form = nullptr;
  TkxDockSite* Site = nullptr;
  std::vector<TkxBenchRichPanel*> Panels;
};

// The form, shown, with its dock site and 50 named panels, none of them docked yet.
TRichForm MakeRichForm() {
  TRichForm R;
  R.Form = New<TForm>(Application);
  static_cast<TComponent*>(R.Form)->SetName(u"RichForm");
  R.Form->SetPosition(poDesigned);
  R.Form->SetBorderStyle(bsNone);
  R.Form->SetBoundsRect(TRect(0, 0, 1280, 800));
  R.Form->Show();
  R.Site = New<TkxDockSite>(R.Form);
  static_cast<TComponent*>(R.Site)->SetName(u"Site");
  R.Site->SetParent(R.Form);
  R.Site->SetAlign(alClient);
  for (Integer I = 0; I < kPanels; ++I) {
    auto* P = New<TkxBenchRichPanel>(R.Form);
    static_cast<TComponent*>(P)->SetName(u"Panel" + IntToStr(I));
    P->SetCaption(u"Panel " + IntToStr(I));
    P->SetOriginalWidth(120);
    P->SetOriginalHeight(90);
    R.Panels.push_back(P);
  }
  return R;
}

// Docks the panels into the rich layout, each by DockTo. Every side group starts on the site's side, so
// that each row is a side container of its own beside the rest of the site.
void DockRichLayout(TRichForm& R) {
  size_t N = 0;
  auto Next = [&] { return R.Panels[N++]; };
  Next()->DockTo(R.Site, dtClient, -1);
  const TkxDockingType kSides[] = {dtLeft, dtRight, dtTop, dtBottom};
  TkxBenchRichPanel* AFirst[4] = {};
  for (Integer S = 0; S < 4; ++S) {
    const bool AAcross = kSides[S] == dtTop || kSides[S] == dtBottom;
    TkxBenchRichPanel* APrev = nullptr;
    for (Integer I = 0; I < kGroup; ++I) {
      TkxBenchRichPanel* A = Next();
      if (APrev)
        A->DockTo(APrev, AAcross ? dtRight : dtBottom, -1);
      else
        A->DockTo(R.Site, kSides[S], -1);
      if (!APrev) AFirst[S] = A;
      APrev = A;
    }
  }
  for (Integer I = 0; I < kLeftOnes; ++I)
    Next()->DockTo(R.Site, dtLeft, -1);
  // The tab containers: panels dropped onto the client of the first panel of the left, right and top rows.
  for (Integer T = 0; T < kTabContainers; ++T)
    for (Integer I = 1; I < kTabs; ++I)
      Next()->DockTo(AFirst[T], dtClient, -1);
  for (Integer I = 0; I < kAutoHidden; ++I) {
    TkxBenchRichPanel* A = Next();
    A->DockTo(R.Site, kSides[I % 4], -1);
    A->SetAutoHide(true);
  }
  for (Integer I = 0; I < kFloating; ++I) {
    TkxBenchRichPanel* A = Next();
    A->DockTo(R.Site, dtLeft, -1);
    A->MakeFloating(200 + 300 * I, 200);
  }
  Application->ProcessMessages();
}

// What the form's panels make up, against the layout described above; stops the run when they differ.
void CheckRichLayout(TRichForm& R, const char* AWhere) {
  Integer AUndocked = 0, AAutoHidden = 0, AFloating = 0, ASideRows = 0;
  std::set<TkxContainerDockSite*> ATabContainers;
  std::set<TkxSideContainerDockSite*> ARows;
  bool ATabsOfThree = true;
  for (TkxBenchRichPanel* P : R.Panels) {
    AUndocked += P->ParentDockControl() == nullptr;
    AAutoHidden += P->AutoHide();
    AFloating += P->DockState() == dsFloating;
    if (TkxContainerDockSite* T = P->TabContainer()) {
      ATabContainers.insert(T);
      ATabsOfThree = ATabsOfThree && T->ChildCount() == kTabs;
    } else if (TkxSideContainerDockSite* S = P->SideContainer())
      ARows.insert(S);
  }
  ASideRows = static_cast<Integer>(ARows.size());
  if (AUndocked != 0 || AAutoHidden != kAutoHidden || AFloating != kFloating ||
      static_cast<Integer>(ATabContainers.size()) != kTabContainers || !ATabsOfThree || ASideRows != 4) {
    std::fprintf(
        stderr,
        "%s: not the layout described: %d undocked, %d auto-hidden, %d floating, %zu tab containers%s, "
        "%d rows\n",
        AWhere, AUndocked, AAutoHidden, AFloating, ATabContainers.size(),
        ATabsOfThree ? "" : " (not all of three tabs)", ASideRows);
    std::abort();
  }
}

void FreeRichForm(TRichForm& R) {
  R.Form->Free();
  kxDockingController()->DestroyControls();
  Application->ProcessMessages();
}

void RichPanelsRelayout(benchmark::State& St) {
  StartUp();
  // A first layout, freed again, so that what the first one sets up once is not counted.
  {
    TRichForm R = MakeRichForm();
    DockRichLayout(R);
    CheckRichLayout(R, "built by DockTo");
    FreeRichForm(R);
  }
  malloc_trim(0);
  const double Heap0 = dockbench::HeapBytes(), Rss0 = benchmem::ResidentBytes();
  TRichForm R = MakeRichForm();
  DockRichLayout(R);
  St.counters["heap_B_per_panel"] = (dockbench::HeapBytes() - Heap0) / kPanels;
  St.counters["rss_B_per_panel"] = (benchmem::ResidentBytes() - Rss0) / kPanels;
  CheckRichLayout(R, "built by DockTo");

  dockbench::TimeScreenChanges(St, R.Form, std::vector<TControl*>(R.Panels.begin(), R.Panels.end()));
  FreeRichForm(R);
}

// Each iteration builds the layout on a fresh form of undocked panels (made, checked and freed outside
// the time).
void BuildRichLayout(benchmark::State& St, bool AFromStore) {
  StartUp();
  TMemIniFile* AStore = New<TMemIniFile>(u"");
  {
    TRichForm R = MakeRichForm();
    DockRichLayout(R);
    CheckRichLayout(R, "built by DockTo");
    kxSaveDockLayoutToCustomIni(AStore, R.Form);
    FreeRichForm(R);
  }
  const char* AWhere = AFromStore ? "restored from the store" : "built by DockTo";
  Integer APlaced = 0, AMoves = 0, APaints = 0;
  for (auto _ : St) {
    St.PauseTiming();
    TRichForm R = MakeRichForm();
    Application->ProcessMessages();
    const Integer AMoves0 = dockbench::Moves, APaints0 = dockbench::Paints;
    St.ResumeTiming();
    if (AFromStore) {
      kxLoadDockLayoutFromCustomIni(AStore, R.Form);
      Application->ProcessMessages();
    } else
      DockRichLayout(R);
    St.PauseTiming();
    AMoves += dockbench::Moves - AMoves0;
    APaints += dockbench::Paints - APaints0;
    for (TkxBenchRichPanel* P : R.Panels)
      APlaced += P->ParentDockControl() != nullptr;
    CheckRichLayout(R, AWhere);
    FreeRichForm(R);
    St.ResumeTiming();
  }
  St.counters["panels_placed_per_build"] =
      benchmark::Counter(static_cast<double>(APlaced), benchmark::Counter::kAvgIterations);
  St.counters["window_moves_per_build"] =
      benchmark::Counter(static_cast<double>(AMoves), benchmark::Counter::kAvgIterations);
  St.counters["paints_per_build"] =
      benchmark::Counter(static_cast<double>(APaints), benchmark::Counter::kAvgIterations);
  AStore->Free();
}

void RichLayoutRestoredFromAMemoryStore(benchmark::State& St) {
  BuildRichLayout(St, true);
}
void RichLayoutBuiltByDockTo(benchmark::State& St) {
  BuildRichLayout(St, false);
}

BENCHMARK(RichPanelsRelayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(RichLayoutRestoredFromAMemoryStore)->Unit(benchmark::kMillisecond);
BENCHMARK(RichLayoutBuiltByDockTo)->Unit(benchmark::kMillisecond);

} // namespace
