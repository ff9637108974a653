// The I/O handler of one TCP connection: an input buffer over a socket, text and byte reads with
// time-outs, and writes. One reader and one writer may work at the same time; Close may come from any
// thread and wakes both.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sockets/SocketErrors.h"

class TStream;

// One end of a connection or one listening address.
class TIdSocketHandle {
 public:
  const String& IP() const { return FIP; }
  void SetIP(const String& Value) { FIP = Value; }
  TIdPort Port() const { return FPort; }
  void SetPort(TIdPort Value) { FPort = Value; }
  const String& PeerIP() const { return FPeerIP; }
  TIdPort PeerPort() const { return FPeerPort; }

 private:
  friend class TIdIOHandler;
  friend class TIdTCPServer;
  String FIP;
  TIdPort FPort = 0;
  String FPeerIP;
  TIdPort FPeerPort = 0;
};

// Bytes received and not read yet.
class TIdBuffer {
 public:
  Integer Size() const;
  void Clear();

 private:
  friend class TIdIOHandler;
  mutable std::mutex FLock;
  std::string FData; // bytes from FHead on are unread
  std::size_t FHead = 0;
  UInt64 FReceived = 0; // bytes ever added
};

class TIdIOHandler {
 public:
  TIdIOHandler() = default;
  TIdIOHandler(const TIdIOHandler&) = delete;
  TIdIOHandler& operator=(const TIdIOHandler&) = delete;
  ~TIdIOHandler();

  // Text encoding of ReadLn, Write and WriteLn (ASCII at first).
  TIdTextEncoding DefStringEncoding() const { return FEncoding; }
  void SetDefStringEncoding(TIdTextEncoding Value) { FEncoding = Value; }
  // Milliseconds a read given IdTimeoutDefault waits; 0 waits for ever.
  Integer ReadTimeout() const { return FReadTimeout; }
  void SetReadTimeout(Integer Value) { FReadTimeout = Value; }
  // Longest line ReadLn accepts, in bytes, when it is not given one; 0 or less means no limit.
  Integer MaxLineLength() const { return FMaxLineLength; }
  void SetMaxLineLength(Integer Value) { FMaxLineLength = Value; }

  // Reads up to the terminator (LF when empty; a CR before an LF terminator is dropped), which is consumed
  // and not returned. ATimeout in ms (or IdTimeoutDefault / IdTimeoutInfinite); on a time-out the result
  // is empty, ReadLnTimedout() is true and the bytes received so far stay buffered. AMaxLineLength < 0
  // takes MaxLineLength(); 0 means no limit; a longer line raises EIdReadLnMaxLineLengthExceeded.
  // A peer that closes before the terminator raises EIdConnClosedGracefully.
  String ReadLn(const String& ATerminator = String(), Integer ATimeout = IdTimeoutDefault,
                Integer AMaxLineLength = -1);
  bool ReadLnTimedout() const { return FReadLnTimedout; }
  // Reads exactly AByteCount bytes (waiting ReadTimeout; EIdReadTimeout when it runs out), appended to
  // VBuffer or replacing its content.
  void ReadBytes(TIdBytes& VBuffer, Integer AByteCount, bool AAppend = true);
  // The same into raw memory.
  void ReadBuffer(void* ABuffer, Integer AByteCount);

  // Reads what has arrived, at least one byte and at most AMax, waiting up to ATimeout ms (as ReadLn's)
  // for the first; 0 on a time-out. A peer that has closed with nothing left unread raises
  // EIdConnClosedGracefully.
  Integer ReadAvailable(void* ABuffer, Integer AMax, Integer ATimeout = IdTimeoutDefault);
  // The same, waiting until the clock's monotonic time reaches ADeadline (microseconds; < 0: no end).
  Integer ReadAvailableUntil(void* ABuffer, Integer AMax, Int64 ADeadline);

  // Reads exactly AByteCount bytes (as ReadBytes) and writes them to AStream at its position.
  void ReadStream(TStream* AStream, Int64 AByteCount);

  void Write(const String& AOut);
  // AOut followed by CR LF.
  void WriteLn(const String& AOut = String());
  void Write(const TIdBytes& ABuffer);
  void WriteBuffer(const void* ABuffer, Integer AByteCount);
  // Writes ASize bytes from the stream's position; 0 writes the whole stream from its start.
  void Write(TStream* AStream, Int64 ASize = 0);

  TIdBuffer* InputBuffer() { return &FInputBuffer; }
  bool InputBufferIsEmpty() const { return FInputBuffer.Size() == 0; }
  // Waits up to ATimeout ms for bytes and moves what has arrived into the input buffer; true when bytes
  // were added. Notes a graceful close; a socket error closes the handler and raises EIdSocketError.
  bool CheckForDataOnSource(Integer ATimeout = 0);
  // Unread bytes in the buffer, or bytes (or the peer's close) waiting on the socket. Reads nothing and
  // never waits, so another thread may ask while a reader is at work.
  bool InputPending();
  // Bytes written that the system still holds back from the peer (not yet sent: the send queue keeps
  // small writes together until the peer answers). Never waits.
  bool OutputPending();
  // Raises EIdConnClosedGracefully (when asked) if the peer has closed and the buffer is empty (or
  // AIgnoreBuffer); also when the handler is no longer open.
  void CheckForDisconnect(bool ARaiseExceptionIfDisconnected = true, bool AIgnoreBuffer = false);

  // Open: holds a socket that Close has not closed.
  bool Opened() const { return FOpened; }
  // The peer has closed its side (seen by a read).
  bool ClosedGracefully() const { return FClosedGracefully; }
  // Open and not closed by the peer, or unread bytes left. Looks at the socket without waiting; a socket
  // error closes the handler and raises EIdSocketError.
  bool Connected();
  // Closes the socket; a read or write in progress on another thread ends with EIdNotConnected.
  void Close();
  // Opens the handler on bytes already received with no socket behind them: reads get those bytes,
  // and a read beyond them fails with EIdNotConnected as on a connection that broke. Lets a server's
  // connection code run on given bytes.
  void OpenOnBytes(const std::string& ABytes);

  // Local and peer address of the connection.
  TIdSocketHandle* Binding() { return &FBinding; }

 private:
  friend class TIdTCPClient;
  friend class TIdTCPServer;
  class THandleUse;

  void Open(int AHandle);
  // Waits until ADeadline (monotonic micros, < 0 for ever) and moves what arrived into the buffer.
  // Returns the number of bytes added, 0 on a time-out, -1 when the peer has closed.
  // ASeen is the buffer's received count when the caller last looked: bytes that another reader added
  // since then return at once. With ADirect, the bytes go there instead; -2 asks to drain the buffer
  // first. With ATry, another reader at work makes it return 0 at once.
  int ReadFromSource(Int64 ADeadline, UInt64 ASeen, char* ADirect = nullptr, std::size_t ADirectSize = 0,
                     bool ATry = false);
  UInt64 Received() const;
  Int64 DeadlineFor(Integer ATimeout) const;
  void WriteDirect(const char* AData, std::size_t ASize);
  std::string Encode(const String& S) const;
  String Decode(std::string_view Bytes) const;
  [[noreturn]] void RaiseDisconnected();

  TIdBuffer FInputBuffer;
  TIdSocketHandle FBinding;
  // Set by the writer and the reader alike, so kept atomic.
  std::atomic<TIdTextEncoding> FEncoding{encASCII};
  std::atomic<Integer> FReadTimeout{0};
  std::atomic<Integer> FMaxLineLength{IdMaxLineLengthDefault};
  bool FReadLnTimedout = false;

  std::mutex FReadLock;  // one reader on the socket at a time
  std::mutex FWriteLock; // whole writes do not interleave
  std::mutex FHandleLock;
  int FHandle = -1;
  int FUsers = 0;
  int FPendingClose = -1; // closed by the last user still working on it
  std::unique_ptr<char[]> FScratch;
  std::atomic<bool> FOpened{false};
  std::atomic<bool> FClosedGracefully{false};
};
