// A change of the root's Kind travelling through 2,000 look-and-feels four levels deep, against the
// same objects re-evaluating their state and painter without any notification.
#include <benchmark/benchmark.h>

#include <vector>

#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// One painter per style, named after it ("Skin" for the one skin).
const char16_t* const kStyleNames[] = {u"Flat", u"Standard", u"UltraFlat", u"Native", u"Office11", u"Skin"};

class TBenchPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TBenchPainter, TgxCustomLookAndFeelPainter)
 public:
  TgxLookAndFeelStyle Style = lfsStandard;
  String LookAndFeelName() override { return kStyleNames[Style]; }
  TgxLookAndFeelStyle LookAndFeelStyle() override { return Style; }
};

// Opens the re-evaluation a change runs, without the notification around it.
class TBenchLookAndFeel : public TgxLookAndFeel {
  KX_CLASS(TBenchLookAndFeel, TgxLookAndFeel)
 public:
  void Reevaluate() {
    InitializeCurrentState();
    InitializePainter();
  }
};

// 20, 80, 400 and 1,500 look-and-feels per level: 2,000, each level's masters taken in turn.
constexpr int kLevels[] = {20, 80, 400, 1500};

struct Tree {
  Tree() {
    kxSkinsInitialize();
    for (int Style = lfsFlat; Style <= lfsSkin; ++Style) {
      auto* Painter = New<TBenchPainter>();
      Painter->Style = static_cast<TgxLookAndFeelStyle>(Style);
      gxLookAndFeelPaintersManager()->Register(Painter);
    }
    std::vector<TBenchLookAndFeel*> Masters;
    for (int Count : kLevels) {
      std::vector<TBenchLookAndFeel*> Level;
      for (int I = 0; I < Count; ++I) {
        auto* L = New<TBenchLookAndFeel>(nullptr);
        if (!Masters.empty()) L->SetMasterLookAndFeel(Masters[static_cast<size_t>(I) % Masters.size()]);
        Level.push_back(L);
        All.push_back(L);
      }
      Masters = Level;
    }
  }
  ~Tree() {
    for (auto It = All.rbegin(); It != All.rend(); ++It)
      (*It)->Free();
  }
  std::vector<TBenchLookAndFeel*> All;
};

void RootKindChange(benchmark::State& St) {
  Tree T;
  bool Flat = false;
  for (auto _ : St) {
    Flat = !Flat;
    RootLookAndFeel()->SetKind(Flat ? lfFlat : lfUltraFlat);
  }
  if (T.All.back()->GetKind() != (Flat ? lfFlat : lfUltraFlat)) St.SkipWithError("change did not arrive");
  St.SetItemsProcessed(St.iterations() * static_cast<int64_t>(T.All.size()));
}
BENCHMARK(RootKindChange);

void ReevaluateWithoutNotifying(benchmark::State& St) {
  Tree T;
  for (auto _ : St)
    for (TBenchLookAndFeel* L : T.All)
      L->Reevaluate();
  St.SetItemsProcessed(St.iterations() * static_cast<int64_t>(T.All.size()));
}
BENCHMARK(ReevaluateWithoutNotifying);

} // namespace
