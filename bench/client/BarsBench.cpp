// The main window's bars on the headless display.
//
// Painting, on the program's own main window (TWallboardForm, shown at 1600 x 1000, fake clock, no
// connection) after the server's snapshot of 50 queues of 20 logged-on agents each, the total bar,
// 30 minutes of history (every queue's waiting count changing every 30 s) and two waiting calls per
// queue:
// - a full repaint: the window and every child window invalidated, erased and painted at once;
// - the display timer's tick, with and without a new graph point in every queue.
// Beside the time each reports paints (WM_PAINT messages handled in the timed part of an iteration,
// counted by hooks; what the untimed preparation paints is left out),
// shown_windows (the child windows a full repaint reaches: a full repaint paints these and the window),
// blit_ms (one blit of the window's finished client pixels into a bitmap of the same size, timed in the
// same run) and x_blit (the iteration's time over blit_ms), both times this thread's CPU time.
//
// A thousand queues shown, on the program's own window shown at 1600 x 1000: the server's 1,000 queue
// lines (loading_s, untimed) and then its "<SHOWLINES>" with the paint that follows, in wall time: the
// time from the "<SHOWLINES>" until the bars are on the screen, with the paints (WM_PAINT messages) it
// took.
//
// Memory, on a window of the bars only (tests/client/QueueBarForm.h): the resident set and the heap the
// window holds with 100 such queues.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "bench/Resident.h"
#include "bench/client/WallboardScene.h"
#include "client/QueueBar.h"
#include "client/WaitingCalls.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/WinUser.h"
#include "tests/client/QueueBarForm.h"
#include "tests/support/PaintCount.h"

namespace {

using namespace wbbench;

constexpr Integer kAgentsPerQueue = 20;

// This thread's CPU time in ms: painting runs on the window's thread alone, and a loaded machine moves
// its CPU time less than its wall time.
double CpuMs() {
  return ThreadCpuSeconds() * 1000;
}

// The program's window with Queues bars (see the top of the file); its display timer is driven by Tick.
struct TWindowScene : TWallboardScene {
  explicit TWindowScene(Integer Queues) : TWallboardScene(Queues, kAgentsPerQueue, true, true) {
    Form->GraphTimer->SetEnabled(false);
    Form->FSettings.FTotalBarCheck = true;
    Form->ShowLines();
    for (Integer step = 0; step < 60; ++step) {
      for (Integer q = 0; q < Queues; ++q)
        Form->ProcessSocketString(QueueValues(q, step));
      Clock.Advance(30 * 1000);
    }
    for (Integer q = 0; q < Queues; ++q)
      for (Integer k = 0; k < 2; ++k)
        Form->ProcessSocketString(
            u"<+>" + QueueID(q) + u"," + IntToStr(500000 + 2 * q + k) + u",\"" +
            FormatDateTime(u"mm-dd-yyyy hh:nn:ss.zzz", ServerNow() - (50.0 - 30 * k) / 86400) +
            u"\",\"Caller\",0612345,,0");
    Application->ProcessMessages();
    Tick();
  }
  // What the display timer does.
  void Tick() { Form->GraphTimerTimer(nullptr); }
  // Every queue's waiting count changes: each graph gets a point at the next tick.
  void NewPoints() {
    Clock.Advance(1000);
    ++FStep;
    for (Integer i = 0; i < Form->FQueueRecList->Count(); ++i)
      if (!Form->FQueueRecList->Items(i)->IsTotalBar())
        Form->ProcessSocketString(QueueValues(Form->FQueueRecList->Items(i)->QueueID - 1, FStep));
  }
  Integer FStep = 60;
};

// A 32-bit bitmap in a memory DC.
struct TPixels {
  HDC DC = CreateCompatibleDC(nullptr);
  HBITMAP Bitmap = nullptr;
  HGDIOBJ Old = nullptr;
  TPixels(int W, int H) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), W, -H, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    Bitmap = CreateDIBSection(DC, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    Old = SelectObject(DC, Bitmap);
  }
  ~TPixels() {
    SelectObject(DC, Old);
    DeleteObject(Bitmap);
    DeleteDC(DC);
  }
};

// One blit of the window's finished client pixels (taken once from the window) into a bitmap of the
// same size, in ms: the median of 15 rounds of 20.
double BlitMs(HWND Wnd) {
  RECT r{};
  GetClientRect(Wnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  TPixels finished(w, h), target(w, h);
  HDC dc = GetDC(Wnd);
  BitBlt(finished.DC, 0, 0, w, h, dc, 0, 0, SRCCOPY);
  ReleaseDC(Wnd, dc);
  std::vector<double> rounds;
  for (int k = 0; k < 15; ++k) {
    const double start = CpuMs();
    for (int i = 0; i < 20; ++i)
      BitBlt(target.DC, 0, 0, w, h, finished.DC, 0, 0, SRCCOPY);
    rounds.push_back((CpuMs() - start) / 20);
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[rounds.size() / 2];
}

// The child windows a full repaint reaches: visible, and not wholly outside the client area of any
// window they lie in.
double ShownChildWindows(HWND Wnd) {
  struct TWalk {
    HWND Top;
    double Count = 0;
  } walk{Wnd};
  EnumChildWindows(
      Wnd,
      [](HWND Child, LPARAM Data) {
        auto* w = reinterpret_cast<TWalk*>(Data);
        if (!IsWindowVisible(Child)) return TRUE;
        RECT shown{};
        GetWindowRect(Child, &shown);
        for (HWND p = GetParent(Child); p && !IsRectEmpty(&shown); p = p == w->Top ? nullptr : GetParent(p)) {
          RECT client{};
          GetClientRect(p, &client);
          MapWindowPoints(p, nullptr, reinterpret_cast<POINT*>(&client), 2);
          IntersectRect(&shown, &shown, &client);
        }
        if (!IsRectEmpty(&shown)) ++w->Count;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  return walk.Count;
}

void ReportPaints(benchmark::State& St, long long Paints, double Ms, HWND Wnd, double Blit) {
  const auto iterations = static_cast<double>(St.iterations());
  St.counters["paints"] = static_cast<double>(Paints) / iterations;
  St.counters["shown_windows"] = ShownChildWindows(Wnd);
  St.counters["blit_ms"] = Blit;
  St.counters["x_blit"] = Ms / iterations / Blit;
}

// Times Paint on the scene's window with the paint counter on; Prepare, when given, runs untimed before
// each run of it.
template <class F>
void RunPaints(benchmark::State& St, TWindowScene& Scene, F&& Paint,
               const std::function<void()>& Prepare = {}) {
  HWND wnd = Scene.Form->Handle();
  const double blit = BlitMs(wnd);
  kxtest::TPaintCount paints;
  double ms = 0;
  long long untimed = 0; // the paints of the preparation, which are not the iteration's
  for (auto _ : St) {
    if (Prepare) {
      St.PauseTiming();
      const long long before = paints.Total();
      Prepare();
      untimed += paints.Total() - before;
      St.ResumeTiming();
    }
    const double start = CpuMs();
    Paint();
    ms += CpuMs() - start;
  }
  ReportPaints(St, paints.Total() - untimed, ms, wnd, blit);
}

// The whole window painted again, every child window with it, at once.
void RepaintFiftyQueues(benchmark::State& St) {
  TWindowScene scene(50);
  RunPaints(St, scene, [&] {
    RedrawWindow(scene.Form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Application->ProcessMessages();
  });
}

// A tick while nothing changed.
void DisplayTickFiftyQueues(benchmark::State& St) {
  TWindowScene scene(50);
  RunPaints(St, scene, [&] { scene.Tick(); });
  St.counters["agents"] = static_cast<double>(FQMemberList->Count());
}

// A tick after a second in which every queue's waiting count changed: each graph has a new point and is
// laid out again. The messages are handled outside the timing; what they invalidated is painted by the
// tick.
void DisplayTickFiftyQueuesNewPoints(benchmark::State& St) {
  TWindowScene scene(50);
  RunPaints(
      St, scene, [&] { scene.Tick(); }, [&] { scene.NewPoints(); });
}

// The bars' recomputation of a tick alone. Argument: graphs shown (1) or not (0).
void RecomputeFiftyQueues(benchmark::State& St) {
  TWindowScene scene(50);
  scene.Form->FSettings.FShowGraphic = St.range(0) != 0;
  for (auto _ : St) {
    FBlinkActive = !FBlinkActive;
    scene.Form->FQueueRecList->RefreshGraphs();
  }
  Application->ProcessMessages();
}

// See the top of the file.
void ShowThousandQueues(benchmark::State& St) {
  double loading = 0, paints = 0;
  for (auto _ : St) {
    St.PauseTiming();
    auto scene = std::make_unique<TWallboardScene>(0, 0, true);
    const auto start = std::chrono::steady_clock::now();
    for (const String& line : Snapshot(1000, 0))
      if (line != u"<SHOWLINES>") scene->Form->ProcessSocketString(line);
    Application->ProcessMessages();
    loading += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kxtest::TPaintCount count;
    St.ResumeTiming();
    scene->Form->ProcessSocketString(u"<SHOWLINES>");
    Application->ProcessMessages();
    St.PauseTiming();
    paints += static_cast<double>(count.Total());
    scene.reset();
    St.ResumeTiming();
  }
  St.counters["loading_s"] = loading / static_cast<double>(St.iterations());
  St.counters["paints"] = paints / static_cast<double>(St.iterations());
}

// ---------------------------------------------------------------------------------------------------
// Memory

// The resident set of this process in MB.
double ResidentMB() {
  return benchmem::ResidentBytes() / (1024 * 1024);
}

double HeapMB() {
  return static_cast<double>(mallinfo2().uordblks) / (1024 * 1024);
}

// The window of the bars only with Queues bars in the given view mode, agents in rotating states (none
// offline), a total bar, a waiting-count change every 30 s over the last 30 minutes and two waiting
// calls per queue.
struct TBarsScene {
  TFakeClock Clock;
  barstest::TBarsForm* Form = nullptr;

  TBarsScene(Integer Queues, Integer ViewMode) {
    using namespace barstest;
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
  ~TBarsScene() {
    FreeObject(Form);
    Application->ProcessMessages();
  }
  void Tick() {
    FBlinkActive = !FBlinkActive;
    Form->FQueueRecList->RefreshGraphs();
    Form->Repaint();
    Application->ProcessMessages();
  }
};

// The agent rows the window's bars hold.
double AgentRowsMade() {
  double rows = 0;
  for (Integer i = 0; i < WallboardForm->FQueueRecList->Count(); ++i)
    rows += static_cast<double>(WallboardForm->FQueueRecList->Items(i)->AgentRows().size());
  return rows;
}

// Arguments: the view mode (1 a row per agent, 2 no agent rows) and whether the bars area was scrolled
// through to its end and back before the ticks (bars out of view make their rows only when they come
// into view, and keep them). Run alone for the process's resident figure: memory freed by an earlier
// benchmark stays with the process. heap_MB is the heap the window holds and rows the agent rows it
// made; the run without rows, after the scrolled one, reports heap_per_row_KB, the difference per agent
// row.
void ResidentHundredQueues(benchmark::State& St) {
  static double heapWithRows = 0, rows = 0;
  const double before = ResidentMB(), heapBefore = HeapMB();
  TBarsScene scene(100, static_cast<Integer>(St.range(0)));
  if (St.range(1) != 0) {
    TControlScrollBar* bar = scene.Form->ScrollBox->VertScrollBar();
    for (Integer at = 0; at < bar->Range(); at += scene.Form->ScrollBox->ClientHeight())
      bar->SetPosition(at);
    bar->SetPosition(0);
  }
  for (auto _ : St)
    scene.Tick();
  const double heap = HeapMB() - heapBefore;
  St.counters["rss_MB"] = ResidentMB();
  St.counters["window_MB"] = ResidentMB() - before;
  St.counters["heap_MB"] = heap;
  St.counters["rows"] = AgentRowsMade();
  if (St.range(0) == 1 && St.range(1) != 0) {
    heapWithRows = heap;
    rows = AgentRowsMade();
  } else if (St.range(0) == 2 && rows > 0) {
    St.counters["heap_per_row_KB"] = (heapWithRows - heap) * 1024 / rows;
  }
}

BENCHMARK(RepaintFiftyQueues)->Unit(benchmark::kMillisecond);
BENCHMARK(DisplayTickFiftyQueues)->Unit(benchmark::kMillisecond);
BENCHMARK(DisplayTickFiftyQueuesNewPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(RecomputeFiftyQueues)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowThousandQueues)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(ResidentHundredQueues)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
