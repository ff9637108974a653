// The CPU share of the wallboard in a calm minute: the window shown with 20 queues of 10 agents, its
// display timer and message thread running on the fake clock, the server sending every queue's values
// once a second (and ten agent records and two calls arriving and two leaving). 60 s of the fake clock
// pass in steps of the message thread's cycle. cpu_percent = the client's CPU time / fake time x 100:
// the other threads' time (message and trace threads), and this thread's time queueing the traffic,
// serving the hand-overs and running the window's timers and painting; this loop's own waiting for the
// message thread (a busy wait the fake clock needs) is left out and shown as wait_percent.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "bench/client/WallboardScene.h"

namespace {

using namespace wbbench;

constexpr Integer kQueues = 20;
constexpr Integer kAgents = 10;
constexpr Integer kSeconds = 60;
constexpr Integer kCyclesPerSecond = 1000 / static_cast<Integer>(kMessageCycleMs);

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& T) {
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct TCalmScene : TWallboardScene {
  std::vector<String> Traffic = SteadyTraffic(kQueues, kAgents, kSeconds);
  std::size_t Next = 0;

  TCalmScene() : TWallboardScene(kQueues, kAgents, true) {}

  // One second of the server's traffic, queued as the socket thread queues it.
  void QueueSecond() {
    const std::size_t end = Next + static_cast<std::size_t>(kQueues + 14);
    for (; Next < end && Next < Traffic.size(); ++Next)
      Form->ClientArrive(nullptr, Traffic[Next]);
    if (Next >= Traffic.size()) Next = 0;
  }
};

void CalmMinuteTwentyQueues(benchmark::State& St) {
  TCalmScene scene;
  double client = 0, wait = 0, fake = 0;
  Int64 dispatched = 0;
  for (auto _ : St) {
    const Int64 dispatchedBefore = scene.Form->FCounts.Dispatched;
    const Int64 fakeStart = scene.Clock.MonotonicMicros();
    const double processStart = ProcessCpuSeconds(), threadStart = ThreadCpuSeconds();
    const double servedStart = scene.ServedCpu;
    double windowWork = 0;
    for (Integer c = 0; c < kSeconds * kCyclesPerSecond; ++c) {
      const double start = ThreadCpuSeconds();
      if (c % kCyclesPerSecond == 0) scene.QueueSecond();
      windowWork += ThreadCpuSeconds() - start;
      scene.MessageCycle();
      const double paint = ThreadCpuSeconds();
      Application->ProcessMessages(); // the window's timers and painting
      windowWork += ThreadCpuSeconds() - paint;
    }
    const double thread = ThreadCpuSeconds() - threadStart;
    const double others = ProcessCpuSeconds() - processStart - thread;
    const double served = scene.ServedCpu - servedStart;
    client += others + served + windowWork;
    wait += thread - served - windowWork;
    fake += static_cast<double>(scene.Clock.MonotonicMicros() - fakeStart) / 1e6;
    dispatched += scene.Form->FCounts.Dispatched - dispatchedBefore;
  }
  const auto iterations = static_cast<double>(St.iterations());
  St.counters["cpu_percent"] = fake > 0 ? 100 * client / fake : 0;
  St.counters["wait_percent"] = fake > 0 ? 100 * wait / fake : 0;
  St.counters["fake_s"] = fake / iterations;
  St.counters["messages"] = static_cast<double>(dispatched) / iterations;
}

BENCHMARK(CalmMinuteTwentyQueues)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
