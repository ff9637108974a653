// Fuzzes the command server's receiving side: one connection per input carries the input's bytes to a
// live server (framing, "<FILE>" and "<STREAM>" headers and transfers), and every line it hands on goes
// through the command parsing and the path checks of a replacement.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "platform/sockets/TcpClient.h"
#include "service/KavrinUpdaterService.h"
#include "service/RichTCPServerUnit.h"

namespace {

std::atomic<int> Disconnects{0};
std::string ReceiveDir;

void ParseCommand(const String& Line) {
  String target, source, sender;
  if (StartsStr(u"<REPLACE>", Line) && quilmar::SplitReplaceParams(Copy(Line, 10), target, source, sender)) {
    quilmar::PathLiesIn(UTF8ToString(ReceiveDir), target);
    quilmar::PathLiesIn(UTF8ToString(ReceiveDir), source);
  }
  quilmar::TRichTCPServer::UTF8ToStr(Line);
}

quilmar::TRichTCPServer* Server() {
  static quilmar::TRichTCPServer* server = [] {
    ReceiveDir =
        (std::filesystem::temp_directory_path() / ("kavrin-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(ReceiveDir);
    auto* s = New<quilmar::TRichTCPServer>(nullptr, UTF8ToString(ReceiveDir));
    s->SetOnProcess([](TIdContext*, const String& M, TObject*) { ParseCommand(M); });
    s->SetOnDisconnect([](TIdContext*, TObject*) { ++Disconnects; });
    s->SetOnTrace([](TObject*, Integer, const String&) {});
    s->Listen(0);
    return s;
  }();
  return server;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  quilmar::TRichTCPServer* server = Server();
  const int before = Disconnects;
  TIdTCPClient* client = New<TIdTCPClient>();
  client->SetHost(u"127.0.0.1");
  client->SetPort(server->ListeningPort());
  client->Connect();
  try {
    client->IOHandler()->WriteBuffer(Data, static_cast<Integer>(Size));
  } catch (const Exception&) {
    // The server may end the connection first (a refused upload size).
  }
  client->Disconnect();
  client->Free();
  // The server's connection thread has handled every byte once it reports the end.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Disconnects == before) {
    if (std::chrono::steady_clock::now() > guard) std::abort(); // a connection that never ends is a finding
    std::this_thread::yield();
  }
  return 0;
}
