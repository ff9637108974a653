// Shared by the service's tests: owned objects, bounded waits and a framed test client.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "platform/sockets/TcpClient.h"
#include "tests/support/WaitUntil.h"

namespace svctest {

// Waits for what another thread or a child process brings about; false after Seconds.
inline bool WaitUntil(const std::function<bool()>& Cond, int Seconds = 30) {
  return kxtest::WaitUntil(Cond, std::chrono::seconds(Seconds));
}

// A client of the command server that writes raw bytes and reads "^^"-framed replies.
class TFramedClient {
 public:
  explicit TFramedClient(Word Port) : FClient(New<TIdTCPClient>()) {
    FClient->SetHost(u"127.0.0.1");
    FClient->SetPort(Port);
    FClient->Connect();
    FClient->IOHandler()->SetDefStringEncoding(encUTF8);
  }
  TIdTCPClient* Client() { return FClient.get(); }
  void Send(const std::string& Bytes) {
    FClient->IOHandler()->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  }
  // A text message as the client program frames it.
  void SendMessage(const std::string& Text) { Send(Text + "^^\r\n"); }
  void SendFile(const std::string& Name, const std::string& Content) {
    Send("<FILE>^^" + Name + "\r\n" + std::to_string(Content.size()) + "\r\n" + Content);
  }
  // The next reply, or "" when none comes within the time-out.
  std::string Reply(int TimeoutMs = 30000) {
    return StringToUTF8(FClient->IOHandler()->ReadLn(u"^^", TimeoutMs));
  }
  // Replies up to and with Wanted; "" when it never comes. Counts the replies before it.
  std::string ReplyUntil(const std::string& Wanted, int* Before = nullptr, int TimeoutMs = 60000) {
    int n = 0;
    for (;;) {
      std::string r = Reply(TimeoutMs);
      if (r.empty() || r == Wanted) {
        if (Before) *Before = n;
        return r;
      }
      ++n;
    }
  }

 private:
  TOwned<TIdTCPClient> FClient;
};

} // namespace svctest
