// A plain listening socket on the loopback address, for the references that copy bytes over raw sockets.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace benchnet {

// Listens on a free loopback port; the socket, and in Addr and Len where to connect; -1 on failure.
inline int ListenLoopback(sockaddr_in& Addr, socklen_t& Len) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  Addr = sockaddr_in{};
  Addr.sin_family = AF_INET;
  Addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Len = sizeof Addr;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&Addr), Len) != 0 ||
      listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&Addr), &Len) != 0) {
    if (listener >= 0) close(listener);
    return -1;
  }
  return listener;
}

} // namespace benchnet
