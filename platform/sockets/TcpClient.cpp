/*
 * Opens TCP connections and hands the connected socket to an I/O handler. Connect resolves the
 * host and tries the found addresses in turn through ConnectAddress, which polls a non-blocking
 * connect in short slices against one shared deadline. The first socket that connects goes to the
 * handler made in Create, so Create has to run before Connect or Disconnect, which use the handler
 * unchecked.
 */
#include "platform/sockets/TcpClient.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/runtime/Clock.h"
#include "platform/sockets/SocketStack.h"

// ---------------------------------------------------------------------------------------------------
// TIdTCPConnection

void TIdTCPConnection::Create(TObject* /*AOwner*/) {
  Inherited::Create();
  FIOHandler = std::make_unique<TIdIOHandler>();
}

void TIdTCPConnection::Destroy() {
  FIOHandler.reset();
  Inherited::Destroy();
}

bool TIdTCPConnection::Connected() {
  return FIOHandler && FIOHandler->Connected();
}

void TIdTCPConnection::Disconnect(bool /*ANotifyPeer*/) {
  FIOHandler->Close();
  if (FOnDisconnected) FOnDisconnected(this);
}

// ---------------------------------------------------------------------------------------------------
// TIdTCPClient

namespace {

// Connects one address; returns the open socket, or -1 with AError set. ADeadline < 0 waits for ever.
int ConnectAddress(const addrinfo& AAddr, Int64 ADeadline, int& AError) {
  int fd = ::socket(AAddr.ai_family, AAddr.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, AAddr.ai_protocol);
  if (fd < 0) {
    AError = errno;
    return -1;
  }
  // On a non-blocking socket this returns at once, normally with EINPROGRESS; an immediate 0 skips
  // the wait loop.
  int rc = ::connect(fd, AAddr.ai_addr, AAddr.ai_addrlen);
  if (rc < 0 && errno != EINPROGRESS) {
    AError = errno;
    ::close(fd);
    return -1;
  }
  while (rc < 0) {
    int waitMs = kxsock::kPollSliceMs;
    if (ADeadline >= 0 && Clock().MonotonicMicros() >= ADeadline) {
      AError = ETIMEDOUT;
      ::close(fd);
      return -1;
    }
    pollfd pfd{fd, POLLOUT, 0};
    int ready = ::poll(&pfd, 1, waitMs);
    if (ready < 0 && errno != EINTR) {
      AError = errno;
      ::close(fd);
      return -1;
    }
    // Writable says just that the attempt has ended; SO_ERROR tells whether it succeeded. An
    // interrupted poll gives -1 and goes round to the clock again.
    if (ready > 0) {
      int err = 0;
      socklen_t len = sizeof err;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
      if (err != 0) {
        AError = err;
        ::close(fd);
        return -1;
      }
      rc = 0;
    }
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

} // namespace

void TIdTCPClient::Connect() {
  FIOHandler->Close();
  std::string host = StringToUTF8(FHost);
  std::string port = std::to_string(FPort);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (host.empty()) throw EIdSocketError(WSAHOST_NOT_FOUND);
  int gai = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (gai == EAI_SYSTEM) kxsock::RaiseSocketErrno(errno);
  if (gai != 0) throw EIdSocketError(WSAHOST_NOT_FOUND);

  // Milliseconds become microseconds: 1500 adds 1500000. The cast comes before the multiplication,
  // which would overflow 32 bits from 2147484 ms on.
  Int64 deadline = FConnectTimeout > 0 ? Clock().MonotonicMicros() + Int64(FConnectTimeout) * 1000 : -1;
  int fd = -1;
  int error = ECONNREFUSED;
  // The addresses share the deadline: with 3000 ms, a first address refused after 1000 ms leaves
  // 2000 ms for the rest.
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = ConnectAddress(*a, deadline, error);
    if (error == ETIMEDOUT) break;
  }
  ::freeaddrinfo(found);
  if (fd < 0) kxsock::RaiseSocketErrno(error);
  FIOHandler->Open(fd);
  if (FOnConnected) FOnConnected(this);
}
