// Commands per second through the service's command queue (a connection thread adds them, the main
// thread runs them) against a plain loop that runs the same parsed commands on one thread. Two kinds of
// line: a frame with no command, and a "<REPLACE>" the module refuses at once. Report the ratio of the
// two items-per-second figures.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/runtime/Threads.h"
#include "service/KavrinUpdaterService.h"
#include "service/Support.h"

namespace {

using quilmar::Tkavrinupdaterservice;
using quilmar::TMessageThread;

constexpr int kLines = 20000;
const String kSender = u"127.0.0.1:50000";

// The lines as the connection thread queues them: the message, "|" and the sender's id.
std::vector<String> Lines(int64_t Kind) {
  const String message = Kind == 0 ? String() : String(u"<REPLACE>no such file|no such file");
  return std::vector<String>(kLines, message + u"|" + kSender);
}

const char* KindName(int64_t Kind) {
  return Kind == 0 ? "frames without a command" : "refused <REPLACE>";
}

void BM_ThroughTheQueue(benchmark::State& State) {
  const std::vector<String> lines = Lines(State.range(0));
  auto* module = New<Tkavrinupdaterservice>();
  std::atomic<int> done{0};
  auto* queue = New<TMessageThread>([&](const String& Line, const String& Sender) {
    module->ProcessCommand(Line, Sender);
    ++done;
  });
  for (auto _ : State) {
    done = 0;
    // The producer waits while the sender's share of the queue is full, as a well-behaved client would.
    std::thread producer([&] {
      for (const String& line : lines)
        while (!queue->AddMessage(line, kSender))
          std::this_thread::yield();
    });
    while (done < kLines)
      CheckSynchronize(1);
    producer.join();
  }
  State.SetItemsProcessed(State.iterations() * kLines);
  State.SetLabel(KindName(State.range(0)));
  queue->Free();
  module->Free();
}

void BM_PlainLoop(benchmark::State& State) {
  const std::vector<String> lines = Lines(State.range(0));
  auto* module = New<Tkavrinupdaterservice>();
  for (auto _ : State)
    for (const String& line : lines)
      module->ProcessCommand(line, kSender);
  State.SetItemsProcessed(State.iterations() * kLines);
  State.SetLabel(KindName(State.range(0)));
  module->Free();
}

BENCHMARK(BM_ThroughTheQueue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
