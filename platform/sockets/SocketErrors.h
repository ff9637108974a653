// Shared types, constants and exceptions of the TCP client and server.
#pragma once

#include <vector>

#include "platform/runtime/SysUtils.h"
#include "platform/runtime/Types.h"

using TIdBytes = std::vector<Byte>;
using TIdPort = Word;

// Time-outs in milliseconds. A read given IdTimeoutDefault uses the handler's ReadTimeout, whose 0 means
// "wait for ever"; IdTimeoutInfinite always waits for ever.
constexpr Integer IdTimeoutDefault = -1;
constexpr Integer IdTimeoutInfinite = -2;
// Line length limit of a fresh I/O handler, in bytes.
constexpr Integer IdMaxLineLengthDefault = 16 * 1024;

// The encoding text is written and read in. ASCII turns every character above 127 into '?'.
enum TIdTextEncoding { encASCII, encUTF8 };

// Platform socket error codes, as the programs test for them.
constexpr Integer WSAECONNABORTED = 10053;
constexpr Integer WSAECONNRESET = 10054;
constexpr Integer WSAENOTCONN = 10057;
constexpr Integer WSAETIMEDOUT = 10060;
constexpr Integer WSAECONNREFUSED = 10061;
constexpr Integer WSAEADDRINUSE = 10048;
constexpr Integer WSAHOST_NOT_FOUND = 11001;

class EIdException : public Exception {
 public:
  using Exception::Exception;
};

// The peer has closed its side: "Connection Closed Gracefully."
KX_EXCEPTION(EIdConnClosedGracefully, EIdException)
// An operation on a connection that is not open: "Not Connected".
KX_EXCEPTION(EIdNotConnected, EIdException)
// A byte read that ran out of time: "Read timed out."
KX_EXCEPTION(EIdReadTimeout, EIdException)
// A line longer than the allowed maximum: "Max line length exceeded."
KX_EXCEPTION(EIdReadLnMaxLineLengthExceeded, EIdException)

// A failed socket call, with the platform error code. The message reads
// "Socket Error # <code>" CR LF "<text>", e.g. "Socket Error # 10061\r\nConnection refused.".
class EIdSocketError : public EIdException {
 public:
  explicit EIdSocketError(Integer AError);
  Integer LastError() const { return FLastError; }

 private:
  Integer FLastError;
};

// The text of a platform socket error code ("Connection refused." for 10061); empty when unknown.
String SocketErrorText(Integer AError);
