// Ingest of the server's steady traffic for 20 queues of 10 agents, on the same bytes: the framing
// alone, and the whole way into the window (framing, the message queue, the dispatcher, the models and
// the controls they invalidate). The window is hidden, so nothing is painted. Items are messages.
//
// A round of the traffic is one second of server time (the clock moves on with it, so every bar keeps
// its 30 minutes of history). Every agent record redraws the information of every bar, and with it the
// bar's graph unless the display timer last saw more than 10 messages queued. Argument burst: 1 as the
// timer leaves it during a burst (graphs skipped), 0 as in a quiet steady state (graphs drawn).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/client/WallboardScene.h"
#include "client/QueueBar.h"

namespace {

using namespace wbbench;

constexpr Integer kQueues = 20;
constexpr Integer kAgents = 10;
constexpr Integer kRounds = 2000; // 34 messages a round, one second each
constexpr Integer kRoundMessages = kQueues + 14;
constexpr std::size_t kChunk = 65536; // what one socket read hands the reader at most

const std::string& Bytes() {
  static const std::string bytes = Wire(SteadyTraffic(kQueues, kAgents, kRounds));
  return bytes;
}

// Feeds the bytes in socket-sized chunks and hands every message to Take.
// Stops after Limit messages.
template <class F> std::size_t ReadFrames(const std::string& Bytes, F&& Take, std::size_t Limit = SIZE_MAX) {
  TFrameReader reader(flServerToClient);
  TFrame frame;
  std::size_t count = 0;
  for (std::size_t at = 0; at < Bytes.size() && count < Limit; at += kChunk) {
    reader.Feed(std::string_view(Bytes).substr(at, kChunk));
    while (count < Limit && reader.Next(frame)) {
      Take(frame.Text);
      ++count;
    }
  }
  return count;
}

// The window after the server's snapshot, its timers off, hidden; the traffic played once so that the
// waiting calls are in their steady state.
struct TIngestScene : TWallboardScene {
  TIngestScene() : TWallboardScene(kQueues, kAgents, false) {
    aBufferSize = 11; // the warm-up pass skips the graphs
    ReadFrames(Bytes(), [&](const String& M) { Dispatch(M); });
    Application->ProcessMessages();
  }

  // Server time moves on by a second every round.
  void Tick() {
    if (++FMessages % kRoundMessages == 0) Clock.SetUnixMicros(Clock.UnixMicros() + 1000 * 1000);
  }
  void Dispatch(const String& M) {
    Form->HandOver(M, 0, false);
    Tick();
  }
  std::size_t FMessages = 0;
};

void Report(benchmark::State& St, std::size_t Messages) {
  St.SetItemsProcessed(static_cast<int64_t>(St.iterations() * Messages));
  St.SetBytesProcessed(static_cast<int64_t>(St.iterations() * Bytes().size()));
  St.counters["messages"] = static_cast<double>(Messages);
}

// (a) The framing alone: bytes to trimmed message texts.
void IngestFramingOnly(benchmark::State& St) {
  std::size_t messages = 0;
  for (auto _ : St)
    messages = ReadFrames(Bytes(), [](const String& M) { benchmark::DoNotOptimize(M.data()); });
  Report(St, messages);
}

// (b) The whole way, the hand-over as the message thread makes it but on this thread: every message
// queued as the socket thread queues it, then dispatched.
void IngestToWindowInline(benchmark::State& St) {
  TIngestScene scene;
  aBufferSize = St.range(0) ? 11 : 0;
  // Drawing every graph is slow: the quiet case takes the first 100 rounds only.
  const std::size_t limit = St.range(0) ? SIZE_MAX : 100 * kRoundMessages;
  std::size_t messages = 0;
  for (auto _ : St)
    messages = ReadFrames(
        Bytes(), [&](const String& M) { scene.Dispatch(M); }, limit);
  St.SetItemsProcessed(static_cast<int64_t>(St.iterations() * messages));
  St.counters["messages"] = static_cast<double>(messages);
  St.counters["bars"] = static_cast<double>(scene.Form->FQueueRecList->Count());
}

// (b') The whole way through the message thread: the texts queued as the socket thread queues them
// (ClientArrive), then handed over one by one with Synchronize, a thousand per thread cycle. Wall time,
// so that the message thread's own work counts; five repetitions show the spread (median, mean,
// standard deviation, cv, min and max).
void IngestToWindowThread(benchmark::State& St) {
  TIngestScene scene;
  aBufferSize = St.range(0) ? 11 : 0;
  constexpr std::size_t kBlock = 1000;
  std::size_t messages = 0;
  for (auto _ : St) {
    std::size_t queued = 0;
    messages = ReadFrames(Bytes(), [&](const String& M) {
      scene.Form->ClientArrive(nullptr, M);
      scene.Tick();
      if (++queued % kBlock == 0) scene.MessageCycle();
    });
    scene.MessageCycle();
  }
  Report(St, messages);
  St.counters["dispatched"] = static_cast<double>(scene.Form->FCounts.Dispatched);
}

BENCHMARK(IngestFramingOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(IngestToWindowInline)->ArgName("burst")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(IngestToWindowThread)
    ->ArgName("burst")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& V) { return *std::min_element(V.begin(), V.end()); })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& V) { return *std::max_element(V.begin(), V.end()); });

} // namespace
