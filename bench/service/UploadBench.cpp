// Upload throughput of the command server against copies of the same bytes into the same kind of file
// in the same folder: over a plain connection of the socket layer, and over raw loopback sockets
// (send, recv, write). Report the ratio of the bytes-per-second figures. Each run checks the file's size
// afterwards (file_MB).
#include <benchmark/benchmark.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/Loopback.h"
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

// The size of a file written by a run, in MB; a run that wrote less is an error.
void CheckFile(benchmark::State& State, const std::string& Path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(Path, error);
  if (error || static_cast<Int64>(size) != kSize) State.SkipWithError("the file does not hold every byte");
  State.counters["file_MB"] = error ? 0 : static_cast<double>(size) / (1024 * 1024);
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
  CheckFile(State, BenchDir() + "/upload.bin");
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
  CheckFile(State, BenchDir() + "/plain.bin");
  std::filesystem::remove(BenchDir() + "/plain.bin");
}

// What is left of kSize after Done bytes, at most Most.
std::size_t Left(Int64 Done, std::size_t Most) {
  return static_cast<std::size_t>(std::min<Int64>(kSize - Done, static_cast<Int64>(Most)));
}

// The floor: the same bytes over raw loopback sockets, a receiving thread writing them to a file with
// write() as they come, the sender sending chunk by chunk.
void BM_RawLoopbackCopy(benchmark::State& State) {
  sockaddr_in addr{};
  socklen_t len = 0;
  const int listener = benchnet::ListenLoopback(addr, len);
  if (listener < 0) {
    State.SkipWithError("listen failed");
    return;
  }
  const std::string path = BenchDir() + "/raw.bin";
  std::atomic<bool> received{false};
  std::thread receiver([&] {
    std::vector<char> buf(kChunk);
    for (int fd; (fd = accept(listener, nullptr, nullptr)) >= 0;) {
      const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      Int64 got = 0;
      for (ssize_t n; got < kSize && (n = recv(fd, buf.data(), Left(got, buf.size()), 0)) > 0; got += n)
        for (ssize_t done = 0; done < n;) {
          const ssize_t w = write(file, buf.data() + done, static_cast<std::size_t>(n - done));
          if (w <= 0) break;
          done += w;
        }
      close(file);
      close(fd);
      received = true;
      if (got < kSize) break;
    }
  });
  for (auto _ : State) {
    received = false;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0) {
      State.SkipWithError("connect failed");
      close(fd);
      break;
    }
    for (Int64 sent = 0; sent < kSize;) {
      const ssize_t n = send(fd, Chunk().data(), Left(sent, Chunk().size()), MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += n;
    }
    close(fd);
    Wait(received);
  }
  State.SetBytesProcessed(State.iterations() * kSize);
  shutdown(listener, SHUT_RDWR);
  close(listener);
  receiver.join();
  CheckFile(State, path);
  std::filesystem::remove(path);
}

BENCHMARK(BM_RawLoopbackCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PlainLoopbackCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ServerUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
