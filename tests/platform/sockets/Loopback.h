// A loopback server for the socket tests: a TIdTCPServer on 127.0.0.1 and a free port, whose accepted
// connections the test can wait for and drive.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/sockets/TcpServer.h"
#include "tests/support/WaitUntil.h"

namespace kxtest {

class TLoopbackServer {
 public:
  // AExecute runs as the server's OnExecute; without it a connection just waits for its end.
  explicit TLoopbackServer(TIdServerThreadEvent AExecute = nullptr) : FServer(New<TIdTCPServer>()) {
    TIdSocketHandle* binding = FServer->Bindings()->Add();
    binding->SetIP(u"127.0.0.1");
    binding->SetPort(0);
    FServer->SetOnConnect([this](TIdContext* AContext) {
      std::lock_guard<std::mutex> lock(FLock);
      FAccepted.push_back(AContext);
      FChanged.notify_all();
    });
    FServer->SetOnDisconnect([this](TIdContext*) {
      std::lock_guard<std::mutex> lock(FLock);
      ++FDisconnects;
      FChanged.notify_all();
    });
    if (AExecute) FServer->SetOnExecute(AExecute);
    FServer->SetActive(true);
  }

  // The server stops (and raises its last events) before the members they use go.
  ~TLoopbackServer() { FServer.reset(); }

  TIdTCPServer* Server() { return FServer.get(); }
  TIdPort Port() { return FServer->Bindings()->Items(0)->Port(); }

  // The n-th accepted connection (from 0), once it is there.
  TIdContext* Accepted(std::size_t Index) {
    std::unique_lock<std::mutex> lock(FLock);
    bool ok = FChanged.wait_for(lock, std::chrono::seconds(30), [&] { return FAccepted.size() > Index; });
    EXPECT_TRUE(ok) << "connection " << Index << " never accepted";
    return ok ? FAccepted[Index] : nullptr;
  }
  bool WaitDisconnects(int Count) {
    std::unique_lock<std::mutex> lock(FLock);
    return FChanged.wait_for(lock, std::chrono::seconds(30), [&] { return FDisconnects >= Count; });
  }
  int Disconnects() {
    std::lock_guard<std::mutex> lock(FLock);
    return FDisconnects;
  }

  TOwned<TIdTCPClient> Connect() {
    TOwned<TIdTCPClient> client(New<TIdTCPClient>());
    client->SetHost(u"127.0.0.1");
    client->SetPort(Port());
    client->Connect();
    return client;
  }

 private:
  TOwned<TIdTCPServer> FServer;
  std::mutex FLock;
  std::condition_variable FChanged;
  std::vector<TIdContext*> FAccepted;
  int FDisconnects = 0;
};

} // namespace kxtest
