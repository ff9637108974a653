/*
 * Runs a small loopback HTTP server that takes one request per connection. The accept thread
 * starts a thread for each connection, which parses and records the request, lets the handler
 * answer through a peer, closes the socket and reports itself finished. FLock guards the recorded
 * requests, the thread list and the counters shared by these threads and the test. WaitHandled
 * joins connection threads that are done, and the destructor joins those that remain.
 */
#include "tests/support/TinyHttpServer.h"

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <strings.h>

namespace kxtest {

namespace {

// Returns false when the connection ends or fails before the request is complete; Serve then skips
// recording and the handler but still counts the connection as handled.
bool ReadRequest(int Fd, THttpRequestSeen& R) {
  std::string data;
  char buf[4096];
  std::size_t headEnd;
  // Searches all the data gathered so far, so a blank line split between two reads is still found.
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    ssize_t n = ::recv(Fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    data.append(buf, static_cast<std::size_t>(n));
  }
  std::string head = data.substr(0, headEnd);
  std::size_t lineEnd = head.find("\r\n");
  std::string requestLine = head.substr(0, lineEnd);
  // The first and last spaces delimit the target: in "GET /a HTTP/1.1" they are at 3 and 6, which
  // leaves the two characters "/a".
  std::size_t s1 = requestLine.find(' '), s2 = requestLine.rfind(' ');
  R.Method = requestLine.substr(0, s1);
  R.Target = requestLine.substr(s1 + 1, s2 - s1 - 1);
  R.Version = requestLine.substr(s2 + 1);
  // The head was cut before its blank line, so a request without headers has no line end here and
  // the loop is skipped.
  std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    std::size_t e = head.find("\r\n", pos);
    if (e == std::string::npos) e = head.size();
    std::string line = head.substr(pos, e - pos);
    pos = e + 2;
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::size_t v = line.find_first_not_of(' ', colon + 1);
    R.Headers.emplace_back(line.substr(0, colon), v == std::string::npos ? "" : line.substr(v));
  }
  // The reads for the head may already have brought in part of the body. Without a Content-Length,
  // that part is all the body holds.
  R.Body = data.substr(headEnd + 4);
  std::size_t length = R.Has("Content-Length") ? std::stoul(R.Header("Content-Length")) : 0;
  while (R.Body.size() < length) {
    ssize_t n = ::recv(Fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    R.Body.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

} // namespace

bool THttpRequestSeen::Has(const std::string& Name) const {
  for (const auto& h : Headers)
    if (strcasecmp(h.first.c_str(), Name.c_str()) == 0) return true;
  return false;
}

// The first of several equal names wins. A missing header and an empty one both give an empty
// string; Has tells them apart.
std::string THttpRequestSeen::Header(const std::string& Name) const {
  for (const auto& h : Headers)
    if (strcasecmp(h.first.c_str(), Name.c_str()) == 0) return h.second;
  return std::string();
}

void THttpPeer::Send(const std::string& Bytes) {
  std::size_t done = 0;
  while (done < Bytes.size()) {
    // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
    // hung up into an error return instead of a SIGPIPE that would end the test process.
    ssize_t n = ::send(FFd, Bytes.data() + done, Bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

bool THttpPeer::WaitClosed() {
  char buf[4096];
  while (!FServer.Stopping()) {
    pollfd p{FFd, POLLIN, 0};
    // Wakes every 50 ms to look at the stop flag, so a waiting handler cannot hold up the
    // destructor. Data that arrives meanwhile is read and dropped.
    if (::poll(&p, 1, 50) <= 0) continue;
    ssize_t n = ::recv(FFd, buf, sizeof buf, 0);
    if (n <= 0) {
      std::lock_guard<std::mutex> lock(FServer.FLock);
      ++FServer.FClosedByClient;
      return true;
    }
  }
  return false;
}

TTinyHttpServer::TTinyHttpServer(THandler Handler) : FHandler(std::move(Handler)) {
  FListenFd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
  // back. Listening starts before the accept thread does, so clients can connect as soon as the
  // constructor returns.
  if (FListenFd < 0 || ::bind(FListenFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::listen(FListenFd, 16) != 0 || ::getsockname(FListenFd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    throw std::runtime_error("test HTTP server cannot listen");
  FPort = ntohs(a.sin_port);
  FAcceptThread = std::thread([this] { AcceptLoop(); });
}

TTinyHttpServer::~TTinyHttpServer() {
  // The flag goes up before the shutdown, so that the accept loop, once woken, sees it and
  // returns. After the join no further connection threads can be added.
  FStopping = true;
  ::shutdown(FListenFd, SHUT_RDWR);
  FAcceptThread.join();
  ::close(FListenFd);
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(FLock);
    // Joined outside the lock, because each connection thread needs FLock to finish.
    threads.swap(FConnections);
  }
  for (std::thread& t : threads)
    t.join();
}

std::string TTinyHttpServer::Url(const std::string& Path) const {
  return "http://127.0.0.1:" + std::to_string(FPort) + Path;
}

std::vector<THttpRequestSeen> TTinyHttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FRequests;
}

// Count is a total since the server was made, not since the last call, and the wait has no time
// limit.
void TTinyHttpServer::WaitHandled(std::size_t Count) {
  std::vector<std::thread> finished;
  {
    std::unique_lock<std::mutex> lock(FLock);
    FChanged.wait(lock, [&] { return FHandled >= Count; });
    // Join the connection threads that are done, so that a caller counting threads sees them gone.
    for (auto it = FConnections.begin(); it != FConnections.end();) {
      if (std::find(FFinished.begin(), FFinished.end(), it->get_id()) != FFinished.end()) {
        finished.push_back(std::move(*it));
        it = FConnections.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (std::thread& t : finished)
    t.join();
}

std::size_t TTinyHttpServer::ClosedByClient() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FClosedByClient;
}

void TTinyHttpServer::AcceptLoop() {
  while (!FStopping) {
    int fd = ::accept(FListenFd, nullptr, nullptr);
    if (fd < 0) {
      if (FStopping) return;
      continue;
    }
    // Held while the thread is started, so that the new thread cannot report itself finished
    // before FConnections contains it.
    std::lock_guard<std::mutex> lock(FLock);
    FConnections.emplace_back([this, fd] { Serve(fd); });
  }
}

void TTinyHttpServer::Serve(int Fd) {
  THttpRequestSeen r;
  if (ReadRequest(Fd, r)) {
    {
      std::lock_guard<std::mutex> lock(FLock);
      // Recorded before the handler runs, so a test can see the request while its answer is still
      // under way.
      FRequests.push_back(r);
    }
    THttpPeer peer(Fd, *this);
    FHandler(r, peer);
  }
  ::shutdown(Fd, SHUT_RDWR);
  ::close(Fd);
  // Counted only after the socket is closed, so whoever WaitHandled wakes finds the connection
  // ended.
  std::lock_guard<std::mutex> lock(FLock);
  ++FHandled;
  FFinished.push_back(std::this_thread::get_id());
  FChanged.notify_all();
}

std::string TTinyHttpServer::Response(int Code, const std::string& Reason, const std::string& Body,
                                      const std::string& ExtraHeaders) {
  // ExtraHeaders must end each of its lines with a line break of its own, as the blank line
  // follows directly.
  return "HTTP/1.1 " + std::to_string(Code) + " " + Reason +
         "\r\nContent-Length: " + std::to_string(Body.size()) + "\r\nConnection: close\r\n" + ExtraHeaders +
         "\r\n" + Body;
}

void StandardRoutes(const THttpRequestSeen& R, THttpPeer& Peer) {
  using S = TTinyHttpServer;
  const std::string& t = R.Target;
  if (t == "/ok") {
    Peer.Send(S::Response(200, "OK", "hello", "Last-Modified: Tue, 15 Nov 1994 08:12:31 GMT\r\n"));
  } else if (t == "/missing") {
    Peer.Send(S::Response(404, "Not Found", "nope"));
  } else if (t == "/broken") {
    Peer.Send(S::Response(500, "Internal Server Error", "err"));
  } else if (t == "/moved") {
    Peer.Send(S::Response(302, "Found", "moved", "Location: /ok\r\n"));
  } else if (t == "/chunked") {
    // Chunks of 3, 4 and 1 bytes make up "abcdefgh".
    Peer.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
              "3\r\nabc\r\n4\r\ndefg\r\n1\r\nh\r\n0\r\n\r\n");
  } else if (t == "/short" || t == "/stall") {
    // Promises 1000 bytes and sends 100. "/short" then closes early, while "/stall" keeps the
    // connection open until the client leaves or the server stops.
    Peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n" + std::string(100, 'x'));
    if (t == "/stall") Peer.WaitClosed();
  } else if (t == "/big") {
    Peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 10485760\r\nConnection: close\r\n\r\n");
    // Sends 600 * 1024 = 614400 of the 10485760 bytes announced, so the download stays unfinished
    // until the client gives up.
    for (int i = 0; i < 600; ++i)
      Peer.Send(std::string(1024, static_cast<char>('a' + i % 26)));
    Peer.WaitClosed();
  } else {
    Peer.Send(S::Response(200, "OK", "got " + R.Method + " " + R.Body));
  }
}

std::string ForwardToOrigin(const THttpRequestSeen& R) {
  // "http://127.0.0.1:port/path"
  std::size_t hostStart = R.Target.find("://") + 3;
  // The target must be absolute, with a port and a path. Only the port is used to connect; the
  // host is taken to be this machine.
  std::size_t pathStart = R.Target.find('/', hostStart);
  std::string hostPort = R.Target.substr(hostStart, pathStart - hostStart);
  int port = std::stoi(hostPort.substr(hostPort.find(':') + 1));
  std::string out = R.Method + " " + R.Target.substr(pathStart) + " HTTP/1.1\r\n";
  for (const auto& h : R.Headers)
    if (strncasecmp(h.first.c_str(), "Proxy-", 6) != 0 && strcasecmp(h.first.c_str(), "Connection") != 0)
      out += h.first + ": " + h.second + "\r\n";
  // Replaces the client's Connection header, so that the origin closes after its answer and the
  // read loop below ends there.
  out += "Connection: close\r\n\r\n" + R.Body;

  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  std::string response;
  // A failed connection returns an empty response.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
    char buf[4096];
    ssize_t n;
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0)
      response.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return response;
}

std::string Base64(const std::string& Bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Three bytes become four 6-bit indexes: "abc" is 0x616263, which splits into 24, 22, 9 and 35,
  // giving "YWJj".
  for (; i + 2 < Bytes.size(); i += 3) {
    unsigned v = (static_cast<unsigned char>(Bytes[i]) << 16) |
                 (static_cast<unsigned char>(Bytes[i + 1]) << 8) | static_cast<unsigned char>(Bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6)
      out += kAlphabet[(v >> s) & 63];
  }
  // One or two bytes are left over, padded with zero bits and "=": "a" gives "YQ==" and "ab" gives
  // "YWI=".
  if (i < Bytes.size()) {
    unsigned v = static_cast<unsigned char>(Bytes[i]) << 16;
    if (i + 1 < Bytes.size()) v |= static_cast<unsigned char>(Bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < Bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

int ThreadCount() {
  int n = 0;
  // Linux keeps one entry here per live thread, the calling one included.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
    ++n;
  return n;
}

} // namespace kxtest
