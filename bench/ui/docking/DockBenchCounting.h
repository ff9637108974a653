// What the docking benchmarks share: the window moves and paints their panels receive, the heap in use,
// and the screen change they time (1280 x 800 to 1920 x 1080 and back).
#pragma once

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <vector>

#include "platform/forms/Forms.h"

namespace dockbench {

// Counted by the panels' window procedures.
inline Integer Moves = 0, Paints = 0;

inline void Count(const TMessage& Message) {
  if (Message.Msg == WM_WINDOWPOSCHANGED) ++Moves;
  if (Message.Msg == WM_PAINT) ++Paints;
}

inline double HeapBytes() {
  return static_cast<double>(mallinfo2().uordblks);
}

// Times each round trip of the form from 1280 x 800 to 1920 x 1080 and back, and reports per trip the
// panels whose bounds changed and the window moves and paints counted meanwhile.
inline void TimeScreenChanges(benchmark::State& St, TForm* F, const std::vector<TControl*>& P) {
  std::vector<TRect> ABefore(P.size());
  Integer AChanged = 0;
  const auto Changed = [&] {
    for (size_t I = 0; I < P.size(); ++I) {
      const TRect R = P[I]->BoundsRect();
      if (R != ABefore[I]) ++AChanged;
      ABefore[I] = R;
    }
  };
  Changed();
  AChanged = 0;
  Moves = 0;
  Paints = 0;
  for (auto _ : St) {
    F->SetBounds(0, 0, 1920, 1080);
    Application->ProcessMessages();
    St.PauseTiming();
    Changed();
    St.ResumeTiming();
    F->SetBounds(0, 0, 1280, 800);
    Application->ProcessMessages();
    St.PauseTiming();
    Changed();
    St.ResumeTiming();
  }
  St.counters["panels_changed_per_trip"] =
      benchmark::Counter(static_cast<double>(AChanged), benchmark::Counter::kAvgIterations);
  St.counters["window_moves_per_trip"] =
      benchmark::Counter(static_cast<double>(Moves), benchmark::Counter::kAvgIterations);
  St.counters["paints_per_trip"] =
      benchmark::Counter(static_cast<double>(Paints), benchmark::Counter::kAvgIterations);
}

} // namespace dockbench
