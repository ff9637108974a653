// Loopback throughput of the TCP layer's bulk write and read against plain sockets moving the same
// bytes in the same chunks. Compare the two bytes_per_second figures.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/Loopback.h"
#include "platform/sockets/TcpServer.h"

namespace {

constexpr std::size_t kBlock = 8 * 1024 * 1024; // bytes per iteration
constexpr std::size_t kChunk = 64 * 1024;       // bytes per write

// The server writes one block per "go" line with WriteBuffer; the client reads it with ReadBuffer.
void BM_TcpLayerBulk(benchmark::State& state) {
  std::vector<char> source(kChunk, 'x');
  TIdTCPServer* server = New<TIdTCPServer>();
  TIdSocketHandle* binding = server->Bindings()->Add();
  binding->SetIP(u"127.0.0.1");
  server->SetOnExecute([&](TIdContext* AContext) {
    TIdIOHandler* io = AContext->Connection()->IOHandler();
    io->ReadLn(u"^^", IdTimeoutInfinite);
    for (std::size_t sent = 0; sent < kBlock; sent += kChunk)
      io->WriteBuffer(source.data(), kChunk);
  });
  server->SetActive(true);
  TIdTCPClient* client = New<TIdTCPClient>();
  client->SetHost(u"127.0.0.1");
  client->SetPort(binding->Port());
  client->Connect();
  std::vector<char> target(kBlock);
  for (auto _ : state) {
    client->IOHandler()->Write(u"go^^");
    client->IOHandler()->ReadBuffer(target.data(), static_cast<Integer>(kBlock));
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlock));
  client->Disconnect();
  client->Free();
  server->Free();
}
BENCHMARK(BM_TcpLayerBulk)->UseRealTime();

// The same exchange on plain blocking sockets: send in chunks, recv until the block is complete.
void BM_PlainSocketCopy(benchmark::State& state) {
  sockaddr_in addr{};
  socklen_t len = 0;
  const int listener = benchnet::ListenLoopback(addr, len);
  if (listener < 0) {
    state.SkipWithError("listen failed");
    return;
  }
  std::thread peer([listener] {
    int fd = accept(listener, nullptr, nullptr);
    std::vector<char> source(kChunk, 'x');
    char request[4];
    while (recv(fd, request, sizeof request, MSG_WAITALL) == sizeof request)
      for (std::size_t sent = 0; sent < kBlock;) {
        ssize_t n = send(fd, source.data(), kChunk, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
    close(fd);
  });
  int client = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(client, reinterpret_cast<sockaddr*>(&addr), len) != 0) state.SkipWithError("connect failed");
  std::vector<char> target(kBlock);
  for (auto _ : state) {
    send(client, "go^^", 4, MSG_NOSIGNAL);
    for (std::size_t got = 0; got < kBlock;) {
      ssize_t n = recv(client, target.data() + got, kBlock - got, 0);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlock));
  close(client);
  peer.join();
  close(listener);
}
BENCHMARK(BM_PlainSocketCopy)->UseRealTime();

} // namespace
