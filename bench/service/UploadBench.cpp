// Upload throughput of the command server against a plain loopback socket copy of the same bytes into
// a file. Report the ratio of the two bytes-per-second figures.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/runtime/Streams.h"
#include "platform/sockets/TcpServer.h"
#include "service/RichTCPServerUnit.h"

namespace {

constexpr Int64 kSize = Int64(256) * 1024 * 1024;
constexpr Integer kChunk = 1024 * 1024;

std::string BenchDir() {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("kavrin-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return dir;
}

const std::vector<char>& Chunk() {
  static const std::vector<char> chunk = [] {
    std::vector<char> c(kChunk);
    for (std::size_t i = 0; i < c.size(); ++i)
      c[i] = static_cast<char>(i * 131 + 7);
    return c;
  }();
  return chunk;
}

void Wait(std::atomic<bool>& Flag) {
  while (!Flag)
    std::this_thread::yield();
}

// Sends Header, then kSize bytes, from a client connected to Port.
void SendAll(Word Port, const std::string& Header) {
  TIdTCPClient* client = New<TIdTCPClient>();
  client->SetHost(u"127.0.0.1");
  client->SetPort(Port);
  client->Connect();
  TIdIOHandler* io = client->IOHandler();
  if (!Header.empty()) io->WriteBuffer(Header.data(), static_cast<Integer>(Header.size()));
  for (Int64 sent = 0; sent < kSize; sent += kChunk)
    io->WriteBuffer(Chunk().data(), kChunk);
  client->Free();
}

void BM_ServerUpload(benchmark::State& State) {
  std::atomic<bool> received{false};
  auto* server = New<quilmar::TRichTCPServer>(nullptr, UTF8ToString(BenchDir()));
  server->SetOnFileRecieved([&](const String&, TObject*) { received = true; });
  server->Listen(0);
  const std::string header = "<FILE>^^upload.bin\r\n" + std::to_string(kSize) + "\r\n";
  for (auto _ : State) {
    received = false;
    SendAll(server->ListeningPort(), header);
    Wait(received);
  }
  State.SetBytesProcessed(State.iterations() * kSize);
  server->Free();
  std::filesystem::remove(BenchDir() + "/upload.bin");
}

// The same bytes over a plain connection of the socket layer, written to a file the same way.
void BM_PlainLoopbackCopy(benchmark::State& State) {
  std::atomic<bool> received{false};
  auto* server = New<TIdTCPServer>();
  server->SetOnExecute([&](TIdContext* AContext) {
    TIdIOHandler* io = AContext->Connection()->IOHandler();
    TFileStream* f = New<TFileStream>(UTF8ToString(BenchDir() + "/plain.bin"), fmCreate);
    std::vector<char> buf(kChunk);
    for (Int64 got = 0; got < kSize; got += kChunk) {
      io->ReadBuffer(buf.data(), kChunk);
      f->WriteBuffer(buf.data(), kChunk);
    }
    f->Free();
    received = true;
    AContext->Connection()->Disconnect();
  });
  server->SetDefaultPort(0);
  server->SetActive(true);
  const Word port = server->Bindings()->Items(0)->Port();
  for (auto _ : State) {
    received = false;
    SendAll(port, std::string());
    Wait(received);
  }
  State.SetBytesProcessed(State.iterations() * kSize);
  server->Free();
  std::filesystem::remove(BenchDir() + "/plain.bin");
}

BENCHMARK(BM_PlainLoopbackCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ServerUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
