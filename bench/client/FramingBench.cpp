// Framing parse throughput against a plain scan for "^^" over the same buffer, and the simulator's live
// mode feeding one reader.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "common/Framing.h"
#include "client/Login.h"
#include "platform/sockets/TcpClient.h"
#include "tools/kavrin-queue-sim/LiveMode.h"

using namespace dorvex;

namespace {

// About 4 MB of typical server traffic: queue values, agent records, waiting calls.
const std::string& Traffic() {
  // Built on the first call and kept for the process. Both benchmarks below call this before their
  // timed loop, so they run over identical bytes and never time the building.
  static const std::string bytes = [] {
    std::string out;
    // The size is checked once per round of four messages, so the buffer ends on a complete frame
    // slightly past 4,194,304 bytes.
    for (int i = 0; out.size() < (4u << 20); ++i) {
      out += "<Q>," + std::to_string(i % 20) + "," + std::to_string(i % 7) + ",3,0,41,0,\"00:00:25.000\"^^";
      out += "<U>" + std::to_string(200 + i % 90) +
             ",\"Anna Berg\",,1,-7,0,\"Busy-In\",\"1,2\",1,14,0,2,3,1~~^^";
      out += "<+>" + std::to_string(i % 20) + "," + std::to_string(1000 + i) +
             ",\"01-07-2024 14:03:09.045\",\"Caller 4711\",04711,,0^^";
      out += "<->" + std::to_string(1000 + i) + "^^";
    }
    return out;
  }();
  return bytes;
}

void BM_FrameReaderParse(benchmark::State& State) {
  const std::string& bytes = Traffic();
  std::size_t frames = 0;
  for (auto _ : State) {
    // A new reader for each pass starts without bytes left from the last one; the whole buffer
    // goes in with a single Feed.
    TFrameReader reader(flServerToClient);
    reader.Feed(bytes);
    TFrame frame;
    while (reader.Next(frame))
      ++frames;
    benchmark::DoNotOptimize(frame.Text.data());
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * bytes.size()));
  // The count runs over all passes, and each pass parses the same bytes, so the division gives the
  // frames of one pass.
  State.counters["frames"] = static_cast<double>(frames / State.iterations());
}
BENCHMARK(BM_FrameReaderParse)->Unit(benchmark::kMillisecond);

void BM_MemchrScan(benchmark::State& State) {
  const std::string& bytes = Traffic();
  std::size_t marks = 0;
  for (auto _ : State) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p + 1 < end) {
      // The search leaves out the last byte so that hat[1] stays inside the buffer. With "a^^" it
      // covers two bytes, finds the mark at index 1, reads index 2 and moves p to the end.
      const char* hat = static_cast<const char*>(std::memchr(p, '^', static_cast<std::size_t>(end - p - 1)));
      if (!hat) break;
      if (hat[1] == '^') {
        ++marks;
        p = hat + 2;
      } else {
        // A single '^' is ordinary text, so the scan resumes right behind it.
        p = hat + 1;
      }
    }
    benchmark::DoNotOptimize(marks);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * bytes.size()));
}
BENCHMARK(BM_MemchrScan)->Unit(benchmark::kMillisecond);

// The live mode with 20 queues and 100 agents, time-lapsed, to one reader that reads message by message
// through the socket library. Items are messages received.
void BM_LiveModeToOneReader(benchmark::State& State) {
  queuesim::TSimConfig config;
  config.Port = 0;
  queuesim::TLiveConfig live;
  live.Queues = 20;
  live.Agents = 100;
  live.Speed = static_cast<double>(State.range(0));
  live.TickMs = 10;
  queuesim::TLiveServer server(config, live);
  server.StartTraffic();
  TIdTCPClient* client = New<TIdTCPClient>();
  client->SetHost(u"127.0.0.1");
  client->SetPort(server.Port());
  client->Connect();
  TIdIOHandler* io = client->IOHandler();
  io->SetDefStringEncoding(encUTF8);
  io->SetMaxLineLength(0);
  // The login uses the same config the server was built with, so the two sides agree on user and
  // password.
  io->Write(u"<ID>0,\"" + config.User + u"\",\"" + PasswordCode(config.Password) + u"\"^^\r\n");
  constexpr int kPerIteration = 100000;
  int64_t received = 0;
  for (auto _ : State) {
    for (int i = 0; i < kPerIteration; ++i) {
      // The read has no timeout: an iteration lasts until its 100,000 messages have come,
      // including any wait for the server.
      String text = io->ReadLn(kFrameEnd, IdTimeoutInfinite, 0);
      benchmark::DoNotOptimize(text.data());
    }
    received += kPerIteration;
  }
  State.SetItemsProcessed(received);
  client->Free();
  server.StopTraffic();
  server.Stop();
}
// The argument is the live mode's Speed. Wall time is used because waiting on the socket costs
// this thread no CPU time; ten iterations read 1,000,000 messages.
BENCHMARK(BM_LiveModeToOneReader)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

} // namespace
