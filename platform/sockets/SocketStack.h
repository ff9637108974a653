// Helpers shared by the socket sources (not part of the public interface).
#pragma once

#include "platform/sockets/SocketErrors.h"

namespace kxsock {

// Real-time slice in which blocking waits look again at the clock and at a close.
constexpr int kPollSliceMs = 10;

Integer WSAErrorFromErrno(int AErrno);
[[noreturn]] void RaiseSocketErrno(int AErrno);
// Numeric host and port of a socket address (struct sockaddr*).
String AddressToString(const void* AAddr, TIdPort& APort);
// Local and peer address of a connected socket.
void QueryEndpoints(int AHandle, String& AIP, TIdPort& APort, String& APeerIP, TIdPort& APeerPort);

} // namespace kxsock
