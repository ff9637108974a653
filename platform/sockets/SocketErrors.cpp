/*
 * Turns errno values from socket calls into the Winsock-style codes that EIdSocketError carries,
 * and socket addresses into text and port. An errno goes through RaiseSocketErrno to
 * WSAErrorFromErrno and kErrnoMap; the resulting code then picks its text from kErrorTexts while
 * the exception builds its message. QueryEndpoints works apart from this and uses AddressToString
 * for both ends of a connection.
 */
#include "platform/sockets/SocketErrors.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/sockets/SocketStack.h"

namespace {

struct TErrorText {
  Integer Code;
  const char16_t* Text;
};

const TErrorText kErrorTexts[] = {
    {10013, u"Permission denied."},
    {10022, u"Invalid argument."},
    {10024, u"Too many open files."},
    {10035, u"Resource temporarily unavailable."},
    {10047, u"Address family not supported by protocol family."},
    {WSAEADDRINUSE, u"Address already in use."},
    {10049, u"Cannot assign requested address."},
    {10050, u"Network is down."},
    {10051, u"Network is unreachable."},
    {WSAECONNABORTED, u"Software caused connection abort."},
    {WSAECONNRESET, u"Connection reset by peer."},
    {10055, u"No buffer space available."},
    {WSAENOTCONN, u"Socket is not connected."},
    {WSAETIMEDOUT, u"Connection timed out."},
    {WSAECONNREFUSED, u"Connection refused."},
    {10064, u"Host is down."},
    {10065, u"No route to host."},
    {WSAHOST_NOT_FOUND, u"Host not found."},
};

struct TErrnoMap {
  int Errno;
  Integer Code;
};

// Several errno values may share a code: a write that fails with EPIPE is reported as
// WSAECONNRESET, like a read that meets ECONNRESET.
const TErrnoMap kErrnoMap[] = {
    {EACCES, 10013},
    {EPERM, 10013},
    {EINVAL, 10022},
    {EMFILE, 10024},
    {ENFILE, 10024},
    {EAGAIN, 10035},
    {EAFNOSUPPORT, 10047},
    {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, 10049},
    {ENETDOWN, 10050},
    {ENETUNREACH, 10051},
    {ECONNABORTED, WSAECONNABORTED},
    {ECONNRESET, WSAECONNRESET},
    {EPIPE, WSAECONNRESET},
    {ENOBUFS, 10055},
    {ENOTCONN, WSAENOTCONN},
    {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED},
    {EHOSTDOWN, 10064},
    {EHOSTUNREACH, 10065},
};

} // namespace

String SocketErrorText(Integer AError) {
  for (const TErrorText& e : kErrorTexts)
    if (e.Code == AError) return e.Text;
  return String();
}

// Code 10013 gives "Socket Error # 10013", a line break and "Permission denied."; a code without a
// text gives the first line alone.
static String SocketErrorMessage(Integer AError) {
  String msg = u"Socket Error # " + IntToStr(AError);
  String text = SocketErrorText(AError);
  if (!text.empty()) msg += u"\r\n" + text;
  return msg;
}

EIdSocketError::EIdSocketError(Integer AError)
    : EIdException(SocketErrorMessage(AError)), FLastError(AError) {}

namespace kxsock {

Integer WSAErrorFromErrno(int AErrno) {
  for (const TErrnoMap& m : kErrnoMap)
    if (m.Errno == AErrno) return m.Code;
  // An errno outside the table keeps its number in the code: EIO, 5 on Linux, gives 10005, which
  // has no text.
  return 10000 + AErrno;
}

void RaiseSocketErrno(int AErrno) {
  throw EIdSocketError(WSAErrorFromErrno(AErrno));
}

String AddressToString(const void* AAddr, TIdPort& APort) {
  const auto* sa = static_cast<const sockaddr*>(AAddr);
  char text[INET6_ADDRSTRLEN] = {};
  // Address families other than IPv4 and IPv6 leave the port 0 and the text empty.
  APort = 0;
  if (sa->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(sa);
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    APort = ntohs(in->sin_port);
  } else if (sa->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(sa);
    inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
    APort = ntohs(in6->sin6_port);
  }
  return UTF8ToString(text);
}

void QueryEndpoints(int AHandle, String& AIP, TIdPort& APort, String& APeerIP, TIdPort& APeerPort) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (getsockname(AHandle, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    AIP = AddressToString(&addr, APort);
  addr = {};
  // getsockname has stored the real address length in len, so the full size must be set again
  // before the next call. If getpeername fails, as on a listening socket, the peer outputs keep
  // their values.
  len = sizeof addr;
  if (getpeername(AHandle, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    APeerIP = AddressToString(&addr, APeerPort);
}

} // namespace kxsock
