// A small HTTP/1.1 server on 127.0.0.1 for the tests: one thread per connection, one request per
// connection. A handler writes the response (or stalls); every request is recorded.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kxtest {

struct THttpRequestSeen {
  std::string Method, Target, Version;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;
  bool Has(const std::string& Name) const;
  std::string Header(const std::string& Name) const; // empty when absent
};

class TTinyHttpServer;

class THttpPeer {
 public:
  THttpPeer(int Fd, TTinyHttpServer& Server) : FFd(Fd), FServer(Server) {}
  void Send(const std::string& Bytes);
  // Blocks until the client closes the connection (true) or the server stops (false).
  bool WaitClosed();

 private:
  int FFd;
  TTinyHttpServer& FServer;
};

class TTinyHttpServer {
 public:
  using THandler = std::function<void(const THttpRequestSeen&, THttpPeer&)>;
  explicit TTinyHttpServer(THandler Handler);
  ~TTinyHttpServer();

  int Port() const { return FPort; }
  std::string Url(const std::string& Path) const;
  std::vector<THttpRequestSeen> Requests() const;
  // Blocks until Count connections have been handled to the end.
  void WaitHandled(std::size_t Count);
  // How many handlers saw their client close the connection (WaitClosed returned true).
  std::size_t ClosedByClient() const;
  bool Stopping() const { return FStopping; }

  // A complete response with Content-Length.
  static std::string Response(int Code, const std::string& Reason, const std::string& Body,
                              const std::string& ExtraHeaders = "");

 private:
  friend class THttpPeer;
  void AcceptLoop();
  void Serve(int Fd);

  THandler FHandler;
  int FListenFd = -1;
  int FPort = 0;
  std::atomic<bool> FStopping{false};
  std::thread FAcceptThread;
  mutable std::mutex FLock;
  std::condition_variable FChanged;
  std::vector<std::thread> FConnections;
  std::vector<std::thread::id> FFinished; // connection threads past their last use of the server
  std::vector<THttpRequestSeen> FRequests;
  std::size_t FHandled = 0;
  std::size_t FClosedByClient = 0;
};

// The routes the tests share:
//   /ok       200 "hello" with a Last-Modified date      /missing  404 "nope"
//   /broken   500 "err"                                  /moved    302 to /ok
//   /chunked  200 "abcdefgh" in three chunks             /short    1000 bytes announced, 100 sent, closed
//   /stall    1000 bytes announced, 100 sent, then waits until the client closes
//   /big      10 MB announced, 600 KB sent, then waits until the client closes
//   anything else: 200 "got " + method + " " + body
void StandardRoutes(const THttpRequestSeen& Request, THttpPeer& Peer);

// Forwards a proxied request (absolute-form target) to its origin without the proxy's own headers and
// returns the origin's whole response.
std::string ForwardToOrigin(const THttpRequestSeen& Request);

std::string Base64(const std::string& Bytes);
// Threads of this process right now.
int ThreadCount();

} // namespace kxtest
