#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/sockets/TcpServer.h"
#include "tests/platform/sockets/Loopback.h"

using kxtest::TLoopbackServer;
using kxtest::WaitUntil;

namespace {

std::size_t EntriesIn(const char* Folder) {
  std::size_t n = 0;
  for (auto it = std::filesystem::directory_iterator(Folder); it != std::filesystem::directory_iterator();
       ++it)
    ++n;
  return n;
}

// Echoes every "^^" line back, with a 50 ms read time-out as the programs use.
void EchoLines(TIdContext* AContext) {
  TIdIOHandler* io = AContext->Connection()->IOHandler();
  io->SetDefStringEncoding(encUTF8);
  String line = io->ReadLn(u"^^", 50, 0);
  if (!io->ReadLnTimedout()) io->Write(line + u"^^");
}

} // namespace

TEST(TcpServer, ConnectionsKnowTheirPeerAndTakeListWrites) {
  TLoopbackServer server;
  auto first = server.Connect();
  auto second = server.Connect();
  TIdContext* a = server.Accepted(0);
  TIdContext* b = server.Accepted(1);
  ASSERT_TRUE(a && b);
  // OnConnect runs on each connection's own thread, so the two may come in either order.
  std::set<TIdPort> peers{a->Binding()->PeerPort(), b->Binding()->PeerPort()};
  EXPECT_EQ(peers, (std::set<TIdPort>{first->IOHandler()->Binding()->Port(),
                                      second->IOHandler()->Binding()->Port()}));
  EXPECT_EQ(a->Binding()->PeerIP(), u"127.0.0.1");
  EXPECT_EQ(a->Binding()->Port(), server.Port());
  EXPECT_EQ(first->IOHandler()->Binding()->PeerPort(), server.Port());

  // A send from another thread to every connection, under the list lock, last connection first.
  std::vector<TIdContext*>& list = server.Server()->Contexts()->LockList();
  ASSERT_EQ(list.size(), 2u);
  for (std::size_t i = list.size(); i-- > 0;) {
    TIdIOHandler* io = list[i]->Connection()->IOHandler();
    io->Write(list[i]->Binding()->PeerIP() + u":" + IntToStr(list[i]->Binding()->PeerPort()) + u"^^");
  }
  server.Server()->Contexts()->UnlockList();
  for (TIdTCPClient* client : {first.get(), second.get()})
    EXPECT_EQ(client->IOHandler()->ReadLn(u"^^", IdTimeoutInfinite),
              u"127.0.0.1:" + IntToStr(client->IOHandler()->Binding()->Port()));
}

TEST(TcpServer, ExceptionInExecuteEndsThatConnectionOnly) {
  std::atomic<int> reported{0};
  String message;
  TLoopbackServer server([](TIdContext* AContext) {
    TIdIOHandler* io = AContext->Connection()->IOHandler();
    String line = io->ReadLn(u"^^", 50);
    if (line == u"boom") throw EConvertError(u"bad line");
    if (!io->ReadLnTimedout()) io->Write(line + u"^^");
  });
  server.Server()->SetOnException([&](TIdContext*, Exception& E) {
    message = E.Message();
    ++reported;
  });
  auto good = server.Connect();
  auto bad = server.Connect();
  bad->IOHandler()->Write(u"boom^^");
  EXPECT_THROW(bad->IOHandler()->ReadLn(u"^^", IdTimeoutInfinite), EIdConnClosedGracefully);
  ASSERT_TRUE(server.WaitDisconnects(1));
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(message, u"bad line");

  good->IOHandler()->Write(u"still here^^");
  EXPECT_EQ(good->IOHandler()->ReadLn(u"^^", IdTimeoutInfinite), u"still here");
  EXPECT_TRUE(WaitUntil([&] { return server.Server()->Contexts()->Count() == 1; }));
  // Closing the rest on stop is no error of theirs.
  server.Server()->SetActive(false);
  EXPECT_EQ(reported, 1);
}

TEST(TcpServer, ListensOnDefaultPortAndRefusesABusyOne) {
  TOwned<TIdTCPServer> server(New<TIdTCPServer>());
  server->SetDefaultPort(0);
  server->SetActive(true);
  ASSERT_EQ(server->Bindings()->Count(), 1);
  TIdPort port = server->Bindings()->Items(0)->Port();
  EXPECT_NE(port, 0);

  TOwned<TIdTCPServer> rival(New<TIdTCPServer>());
  rival->SetDefaultPort(port);
  try {
    rival->SetActive(true);
    ADD_FAILURE() << "two servers on one port";
  } catch (EIdSocketError& E) {
    EXPECT_EQ(E.LastError(), WSAEADDRINUSE);
  }
  EXPECT_FALSE(rival->Active());
  EXPECT_EQ(rival->Bindings()->Count(), 0);

  // Restarting on another port, as a second Listen does.
  server->SetActive(false);
  EXPECT_EQ(server->Bindings()->Count(), 0);
  rival->SetActive(true);
  EXPECT_TRUE(rival->Active());
  TOwned<TIdTCPClient> client(New<TIdTCPClient>());
  client->SetHost(u"localhost");
  client->SetPort(port);
  client->Connect();
  EXPECT_TRUE(client->Connected());
}

// Stopping closes connections whose threads wait in reads without a time-out, raises OnDisconnect for
// each and frees every context.
TEST(TcpServer, StopEndsBlockedConnections) {
  std::atomic<int> blocked{0};
  TLoopbackServer server([&](TIdContext* AContext) {
    ++blocked;
    AContext->Connection()->IOHandler()->ReadLn(u"^^", IdTimeoutInfinite);
  });
  std::vector<TOwned<TIdTCPClient>> clients;
  for (int i = 0; i < 3; ++i)
    clients.push_back(server.Connect());
  ASSERT_TRUE(WaitUntil([&] { return blocked == 3; }));
  server.Server()->SetActive(false);
  EXPECT_EQ(server.Disconnects(), 3);
  EXPECT_EQ(server.Server()->Contexts()->Count(), 0);
  for (auto& client : clients)
    EXPECT_THROW(client->IOHandler()->ReadLn(u"^^", IdTimeoutInfinite), EIdConnClosedGracefully);
}

// 200 connections opened and closed from several threads at once leave no thread and no descriptor
// behind once the server has stopped.
TEST(TcpServer, ManyConcurrentConnectionsLeaveNothingBehind) {
  const std::size_t fdsBefore = EntriesIn("/proc/self/fd");
  const std::size_t threadsBefore = EntriesIn("/proc/self/task");
  constexpr int kWorkers = 8;
  constexpr int kPerWorker = 25;
  {
    TLoopbackServer server(EchoLines);
    std::atomic<int> opened{0};
    std::atomic<bool> release{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
      workers.emplace_back([&, w] {
        std::vector<TOwned<TIdTCPClient>> mine;
        try {
          for (int i = 0; i < kPerWorker; ++i) {
            mine.push_back(server.Connect());
            String text = IntToStr(w) + u"/" + IntToStr(i);
            mine.back()->IOHandler()->Write(text + u"^^");
            if (mine.back()->IOHandler()->ReadLn(u"^^", IdTimeoutInfinite) != text) ++failures;
            ++opened;
          }
        } catch (Exception&) {
          ++failures;
        }
        while (!release)
          std::this_thread::yield();
        for (auto& client : mine)
          client->Disconnect();
      });
    ASSERT_TRUE(WaitUntil([&] { return opened + failures >= kWorkers * kPerWorker || failures > 0; }));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(server.Server()->Contexts()->Count(), kWorkers * kPerWorker);
    release = true;
    for (auto& worker : workers)
      worker.join();
    EXPECT_TRUE(server.WaitDisconnects(kWorkers * kPerWorker));
    EXPECT_TRUE(WaitUntil([&] { return server.Server()->Contexts()->Count() == 0; }));
    server.Server()->SetActive(false);
  }
  EXPECT_EQ(EntriesIn("/proc/self/fd"), fdsBefore);
  EXPECT_EQ(EntriesIn("/proc/self/task"), threadsBefore);
}

namespace {

// Counts the rests its accepting loop takes after a connection could not be accepted.
class TRestCountingServer : public TIdTCPServer {
  KX_CLASS(TRestCountingServer, TIdTCPServer)
 public:
  std::atomic<int> Rests{0};

 protected:
  bool RestAfterFailedAccept() override {
    ++Rests;
    return Inherited::RestAfterFailedAccept();
  }
};

} // namespace

// With every descriptor taken, a new connection cannot be accepted: the loop rests instead of being
// woken by the waiting connection again at once, the connection stays queued, and it is served as soon
// as descriptors are free again.
TEST(TcpServer, ConnectionArrivingWithoutDescriptorsWaitsAndIsServedLater) {
  TOwned<TRestCountingServer> server(New<TRestCountingServer>());
  TIdSocketHandle* binding = server->Bindings()->Add();
  binding->SetIP(u"127.0.0.1");
  binding->SetPort(0);
  std::atomic<int> connected{0};
  server->SetOnConnect([&](TIdContext*) { ++connected; });
  server->SetActive(true);

  TOwned<TIdTCPClient> client(New<TIdTCPClient>());
  client->SetHost(u"127.0.0.1");
  client->SetPort(server->Bindings()->Items(0)->Port());

  // The descriptor limit is lowered to the next free descriptor plus one: the client's socket takes
  // that one, and the server has none left to accept with.
  int probe = ::dup(0);
  ASSERT_GE(probe, 0);
  ::close(probe);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit tight = old;
  tight.rlim_cur = static_cast<rlim_t>(probe + 1);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  bool rested = false;
  try {
    client->Connect();
    rested = WaitUntil([&] { return server->Rests >= 2; });
  } catch (...) {
    ::setrlimit(RLIMIT_NOFILE, &old);
    throw;
  }
  const int connectedWhileFull = connected;
  ::setrlimit(RLIMIT_NOFILE, &old);

  EXPECT_TRUE(rested);
  EXPECT_EQ(connectedWhileFull, 0);
  EXPECT_TRUE(WaitUntil([&] { return connected == 1; }));
  EXPECT_TRUE(client->Connected());
}
