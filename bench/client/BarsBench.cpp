// The main window's bars on the headless display: a display-timer tick (every bar recomputed and the
// window repainted) with 50 queues of 20 agents each and 30 minutes of history, and the memory the
// window holds with 100 such queues.
#include <benchmark/benchmark.h>

#include "bench/Resident.h"
#include "client/WaitingCalls.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FakeClock.h"
#include "tests/client/QueueBarForm.h"

namespace {

using namespace barstest;

constexpr Integer kAgentsPerQueue = 20;

// The resident set of this process in MB.
double ResidentMB() {
  return benchmem::ResidentBytes() / (1024 * 1024);
}

// The window with Queues bars in view mode 1, agents in rotating states, a total bar, a waiting-count
// change every 30 s over the last 30 minutes and two waiting calls per queue.
struct TScene {
  TFakeClock Clock;
  TBarsForm* Form = nullptr;

  explicit TScene(Integer Queues, Integer ViewMode = 1) {
    SetClock(&Clock);
    InitializeBarUnits();
    XBarHeight = 100;
    FViewMemberType = ViewMode;
    Form = New<TBarsForm>(Application);
    Form->SetBounds(0, 0, 1600, 1000);
    Form->FSettings.FShowGraphic = true;
    Form->FSettings.FTotalBarCheck = true;
    const Integer states[] = {kStateFree, kStateBusyIn, kStateRinging, kStateDoNotDisturb, 3, kStateBusyOut};
    for (Integer q = 1; q <= Queues; ++q) {
      Form->LoadQueueLine(IntToStr(q) + u",Queue " + IntToStr(q) + u",0,0");
      for (Integer a = 0; a < kAgentsPerQueue; ++a) {
        const String name = u"Agent " + IntToStr(q) + u"." + IntToStr(a);
        PutAgent(name, {}, states[(q + a) % 6], {q}, a % 2 == 0)
            ->FExtensions.push_back(IntToStr(q * 100 + a));
      }
    }
    Form->CreateToTalBar();
    for (Integer step = 0; step < 60; ++step) {
      for (Integer q = 1; q <= Queues; ++q)
        Form->SetValues(IntToStr(q) + u"," + IntToStr((q + step) % 5));
      Clock.Advance(30 * 1000);
    }
    for (Integer i = 0; i < Form->FQueueRecList->Count(); ++i) {
      TQueueRec* bar = Form->FQueueRecList->Items(i);
      bar->QRecList->Add(u"a")->FStartCall = ServerNow() - 50.0 / 86400;
      bar->QRecList->Add(u"b")->FStartCall = ServerNow() - 20.0 / 86400;
    }
    Form->ShowLines();
    Form->Show();
    Tick();
  }
  ~TScene() {
    FreeObject(Form);
    Application->ProcessMessages();
  }
  // What the display timer does while few messages wait.
  void Tick() {
    FBlinkActive = !FBlinkActive;
    Form->FQueueRecList->RefreshGraphs();
    Form->Repaint();
    Application->ProcessMessages();
  }
};

void DisplayTickFiftyQueues(benchmark::State& St) {
  TScene scene(50);
  for (auto _ : St)
    scene.Tick();
  St.counters["queues"] = 50;
  St.counters["agents"] = static_cast<double>(FQMemberList->Count());
}

// A tick after a second in which every queue's waiting count changed: each graph has a new point and is
// laid out again.
void DisplayTickFiftyQueuesNewPoints(benchmark::State& St) {
  TScene scene(50);
  Integer step = 0;
  for (auto _ : St) {
    St.PauseTiming();
    scene.Clock.Advance(1000);
    ++step;
    for (Integer q = 1; q <= 50; ++q)
      scene.Form->SetValues(IntToStr(q) + u"," + IntToStr((q + step) % 5));
    St.ResumeTiming();
    scene.Tick();
  }
}

// The two halves of a tick: the bars' recomputation alone, and the repaint of an unchanged window.
void RecomputeFiftyQueues(benchmark::State& St) {
  TScene scene(50);
  scene.Form->FSettings.FShowGraphic = St.range(0) != 0;
  for (auto _ : St) {
    FBlinkActive = !FBlinkActive;
    scene.Form->FQueueRecList->RefreshGraphs();
  }
  Application->ProcessMessages();
}

void RepaintFiftyQueues(benchmark::State& St) {
  TScene scene(50);
  for (auto _ : St) {
    scene.Form->Repaint();
    Application->ProcessMessages();
  }
}

// Argument: the view mode (1 the agents of each queue, 2 no agent rows). Run alone for the process's
// figure: memory freed by an earlier benchmark stays with the process.
void ResidentHundredQueues(benchmark::State& St) {
  const double before = ResidentMB();
  TScene scene(100, static_cast<Integer>(St.range(0)));
  for (auto _ : St)
    scene.Tick();
  St.counters["rss_MB"] = ResidentMB();
  St.counters["window_MB"] = ResidentMB() - before;
}

BENCHMARK(DisplayTickFiftyQueues)->Unit(benchmark::kMillisecond);
BENCHMARK(DisplayTickFiftyQueuesNewPoints)->Unit(benchmark::kMillisecond);
// Argument: graphs shown (1) or not (0).
BENCHMARK(RecomputeFiftyQueues)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintFiftyQueues)->Unit(benchmark::kMillisecond);
BENCHMARK(ResidentHundredQueues)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
