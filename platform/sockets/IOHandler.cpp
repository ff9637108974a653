/*
 * Moves bytes between a TCP socket and the users of one connection. Reads look in FInputBuffer
 * first and, when it holds too little, call ReadFromSource, which waits on the socket and appends
 * what came to the buffer or, for long reads, stores it straight into the caller's memory. Writes
 * go through WriteDirect under FWriteLock. Socket operations hold a THandleUse, so Close can shut
 * the socket down from another thread while the descriptor number stays taken until the last user
 * leaves. Open or OpenOnBytes must come before the first read.
 */
#include "platform/sockets/IOHandler.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/ClockKind.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Streams.h"
#include "platform/sockets/SocketStack.h"

namespace {
constexpr std::size_t kScratchSize = 64 * 1024;
// Reads larger than this bypass the input buffer once it is drained.
constexpr std::size_t kDirectReadMin = 16 * 1024;
// ReadFromSource: bytes came into the buffer while a direct read waited its turn.
constexpr int kDrainFirst = -2;
} // namespace

// ---------------------------------------------------------------------------------------------------
// TIdBuffer

Integer TIdBuffer::Size() const {
  std::lock_guard<std::mutex> lock(FLock);
  return static_cast<Integer>(FData.size() - FHead);
}

void TIdBuffer::Clear() {
  std::lock_guard<std::mutex> lock(FLock);
  // FReceived keeps its value: readers compare it with an earlier reading to notice new bytes, so
  // it must not start over.
  FData.clear();
  FHead = 0;
}

// ---------------------------------------------------------------------------------------------------
// Keeps the socket descriptor alive while one operation works on it; a Close meanwhile shuts the socket
// down and leaves the descriptor to the last user, so that its number cannot be reused under a reader.
class TIdIOHandler::THandleUse {
 public:
  // Takes the handle and counts itself as a user under one lock, so Close cannot slip in between.
  // With no socket open, Handle() stays -1; callers must test for that.
  explicit THandleUse(TIdIOHandler& AOwner) : FOwner(AOwner) {
    std::lock_guard<std::mutex> lock(FOwner.FHandleLock);
    if (FOwner.FHandle >= 0) {
      FHandle = FOwner.FHandle;
      ++FOwner.FUsers;
    }
  }
  ~THandleUse() {
    if (FHandle < 0) return;
    std::lock_guard<std::mutex> lock(FOwner.FHandleLock);
    if (--FOwner.FUsers == 0 && FOwner.FPendingClose >= 0) {
      ::close(FOwner.FPendingClose);
      FOwner.FPendingClose = -1;
    }
  }
  THandleUse(const THandleUse&) = delete;
  THandleUse& operator=(const THandleUse&) = delete;
  int Handle() const { return FHandle; }

 private:
  TIdIOHandler& FOwner;
  int FHandle = -1;
};

// ---------------------------------------------------------------------------------------------------
// TIdIOHandler

TIdIOHandler::~TIdIOHandler() {
  Close();
  std::lock_guard<std::mutex> lock(FHandleLock);
  if (FPendingClose >= 0) ::close(FPendingClose);
  FPendingClose = -1;
}

void TIdIOHandler::Open(int AHandle) {
  Close();
  FInputBuffer.Clear();
  if (!FScratch) FScratch.reset(new char[kScratchSize]);
  kxsock::QueryEndpoints(AHandle, FBinding.FIP, FBinding.FPort, FBinding.FPeerIP, FBinding.FPeerPort);
  std::lock_guard<std::mutex> lock(FHandleLock);
  FHandle = AHandle;
  FClosedGracefully = false;
  FOpened = true;
}

void TIdIOHandler::OpenOnBytes(const std::string& ABytes) {
  Close();
  {
    std::lock_guard<std::mutex> lock(FInputBuffer.FLock);
    FInputBuffer.FData = ABytes;
    FInputBuffer.FHead = 0;
    FInputBuffer.FReceived += ABytes.size();
  }
  FClosedGracefully = false;
  FOpened = true;
}

void TIdIOHandler::Close() {
  std::lock_guard<std::mutex> lock(FHandleLock);
  // Cleared before the shutdown: a woken reader or writer tests FOpened to tell this local close
  // from the peer's close or a socket error.
  FOpened = false;
  if (FHandle < 0) return;
  if (FUsers > 0) {
    // Wakes a reader in poll and a writer in send; the last of them closes the descriptor.
    ::shutdown(FHandle, SHUT_RDWR);
    if (FPendingClose >= 0) ::close(FPendingClose);
    FPendingClose = FHandle;
  } else {
    ::close(FHandle);
  }
  FHandle = -1;
}

void TIdIOHandler::RaiseDisconnected() {
  if (FClosedGracefully) throw EIdConnClosedGracefully(u"Connection Closed Gracefully.");
  throw EIdNotConnected(u"Not Connected");
}

// Turns a time-out into a fixed end time, so a read that waits several times does not start its
// time anew. At monotonic time 1,000,000 a time-out of 250 ms gives 1,250,000; a negative one
// gives -1, no end.
Int64 TIdIOHandler::DeadlineFor(Integer ATimeout) const {
  if (ATimeout == IdTimeoutDefault) ATimeout = FReadTimeout > 0 ? Integer(FReadTimeout) : IdTimeoutInfinite;
  if (ATimeout < 0) return -1;
  return Clock().MonotonicMicros() + Int64(ATimeout) * 1000;
}

UInt64 TIdIOHandler::Received() const {
  std::lock_guard<std::mutex> lock(FInputBuffer.FLock);
  return FInputBuffer.FReceived;
}

int TIdIOHandler::ReadFromSource(Int64 ADeadline, UInt64 ASeen, char* ADirect, std::size_t ADirectSize,
                                 bool ATry) {
  // Held through the wait and the receive, so one thread at a time takes input from the socket and
  // uses FScratch.
  std::unique_lock<std::mutex> reading(FReadLock, std::defer_lock);
  if (!ATry)
    reading.lock();
  else if (!reading.try_lock())
    return 0;
  {
    std::lock_guard<std::mutex> lock(FInputBuffer.FLock);
    // While this caller waited for FReadLock another reader may have filled the buffer. Waiting on
    // the socket now could block although the bytes wanted are here, and a direct read would put
    // later bytes ahead of buffered ones.
    if (FInputBuffer.FReceived != ASeen) return ADirect ? kDrainFirst : 1;
  }
  if (FClosedGracefully) return -1;
  THandleUse use(*this);
  if (use.Handle() < 0) RaiseDisconnected();
  // Bytes already waiting are taken without a poll; the poll comes only when the socket has none.
  // On the real clock the poll waits the whole time left (a Close wakes it by shutting the socket
  // down); another clock's time moves only when its owner moves it, so the poll looks at it again
  // every slice of real time.
  const bool realTime = RealClockInForce();
  for (bool wait = false;; wait = true) {
    if (wait) {
      int waitMs = realTime ? -1 : kxsock::kPollSliceMs;
      bool lastLook = false;
      if (ADeadline >= 0) {
        Int64 left = ADeadline - Clock().MonotonicMicros();
        if (left <= 0) {
          waitMs = 0;
          lastLook = true;
        } else {
          // Rounded up to whole milliseconds: 1,500 microseconds left wait 2 ms. Rounding down
          // would turn the last 999 into polls of 0 ms that spin until the deadline.
          const Int64 leftMs = std::min<Int64>((left + 999) / 1000, std::numeric_limits<int>::max());
          waitMs = static_cast<int>(waitMs < 0 ? leftMs : std::min<Int64>(waitMs, leftMs));
        }
      }
      pollfd pfd{use.Handle(), POLLIN, 0};
      int ready = ::poll(&pfd, 1, waitMs);
      if (ready < 0 && errno != EINTR) kxsock::RaiseSocketErrno(errno);
      // The shutdown in Close makes poll report input and recv return 0, just as a peer's close
      // does, so FOpened is tested before the result is believed.
      if (!FOpened) RaiseDisconnected();
      if (ready <= 0) {
        // The zero-wait look after the deadline found nothing. A poll ended earlier by its slice
        // or a signal goes round again with the time left worked out anew.
        if (lastLook) return 0;
        continue;
      }
    }
    char* target = ADirect ? ADirect : FScratch.get();
    std::size_t room = ADirect ? ADirectSize : kScratchSize;
    ssize_t got = ::recv(use.Handle(), target, room, MSG_DONTWAIT);
    if (got > 0) {
      if (!ADirect) {
        std::lock_guard<std::mutex> lock(FInputBuffer.FLock);
        // Drops the consumed front once it is at least half of the data, so the bytes moved are no
        // more than those dropped: FHead 40 of 80 moves 40, FHead 10 of 80 waits.
        if (FInputBuffer.FHead > 0 && FInputBuffer.FHead * 2 >= FInputBuffer.FData.size()) {
          FInputBuffer.FData.erase(0, FInputBuffer.FHead);
          FInputBuffer.FHead = 0;
        }
        FInputBuffer.FData.append(target, static_cast<std::size_t>(got));
        FInputBuffer.FReceived += static_cast<UInt64>(got);
      }
      return static_cast<int>(got);
    }
    if (got == 0) {
      if (!FOpened) RaiseDisconnected();
      FClosedGracefully = true;
      return -1;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
    // Saved first, since Close makes system calls that may change errno. This thread still counts
    // as a user, so the descriptor itself is closed when use goes out of scope.
    int err = errno;
    if (!FOpened) RaiseDisconnected();
    Close();
    kxsock::RaiseSocketErrno(err);
  }
}

// Any encoding but UTF-8 is treated as ASCII, one byte per UTF-16 unit: U+00E9 becomes one '?', a
// surrogate pair two.
std::string TIdIOHandler::Encode(const String& S) const {
  if (FEncoding == encUTF8) return StringToUTF8(S);
  std::string out(S.size(), '?');
  for (std::size_t i = 0; i < S.size(); ++i)
    if (S[i] < 0x80) out[i] = static_cast<char>(S[i]);
  return out;
}

String TIdIOHandler::Decode(std::string_view Bytes) const {
  if (FEncoding == encUTF8) return UTF8ToString(Bytes);
  String out(Bytes.size(), u'?');
  for (std::size_t i = 0; i < Bytes.size(); ++i)
    if (static_cast<unsigned char>(Bytes[i]) < 0x80) out[i] = static_cast<Char>(Bytes[i]);
  return out;
}

String TIdIOHandler::ReadLn(const String& ATerminator, Integer ATimeout, Integer AMaxLineLength) {
  const bool lineFeed = ATerminator.empty() || ATerminator == u"\n";
  const std::string term = lineFeed ? std::string("\n") : Encode(ATerminator);
  const Integer maxLength = AMaxLineLength < 0 ? Integer(FMaxLineLength) : AMaxLineLength;
  const Int64 deadline = DeadlineFor(ATimeout);
  FReadLnTimedout = false;
  std::string line;
  std::size_t scanFrom = 0;
  UInt64 seen = 0;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(FInputBuffer.FLock);
      std::string_view data(FInputBuffer.FData);
      data.remove_prefix(FInputBuffer.FHead);
      if (scanFrom > data.size()) scanFrom = 0; // the buffer was cleared meanwhile
      std::size_t at = data.find(term, scanFrom);
      if (at != std::string_view::npos) {
        // The limit is tested before FHead moves, so a refused line stays in the buffer and the
        // next ReadLn meets it again. A CR before the LF counts: "abc\r\n" has at = 4 and fails a
        // limit of 3.
        if (maxLength > 0 && at > static_cast<std::size_t>(maxLength))
          throw EIdReadLnMaxLineLengthExceeded(u"Max line length exceeded.");
        line.assign(data.substr(0, at));
        FInputBuffer.FHead += at + term.size();
        break;
      }
      // No terminator yet, but the line is already too long: with a limit of 5 and a 2-byte
      // terminator, 7 bytes without it mean it can start at 6 at the earliest.
      if (maxLength > 0 && data.size() >= static_cast<std::size_t>(maxLength) + term.size())
        throw EIdReadLnMaxLineLengthExceeded(u"Max line length exceeded.");
      // The next search covers just the tail where a terminator may have arrived in part: after 10
      // bytes with a 2-byte terminator it starts at 9.
      scanFrom = data.size() >= term.size() ? data.size() - term.size() + 1 : 0;
      seen = FInputBuffer.FReceived;
    }
    int got = ReadFromSource(deadline, seen);
    if (got == 0) {
      FReadLnTimedout = true;
      return String();
    }
    if (got < 0) RaiseDisconnected();
  }
  if (lineFeed && !line.empty() && line.back() == '\r') line.pop_back();
  return Decode(line);
}

void TIdIOHandler::ReadBuffer(void* ABuffer, Integer AByteCount) {
  if (AByteCount <= 0) return;
  char* out = static_cast<char*>(ABuffer);
  const std::size_t want = static_cast<std::size_t>(AByteCount);
  std::size_t have = 0;
  const Int64 deadline = DeadlineFor(IdTimeoutDefault);
  for (;;) {
    UInt64 seen = 0;
    {
      // A short read takes its bytes only once all of them are there; a long one drains the buffer
      // and reads the rest straight into place.
      std::lock_guard<std::mutex> lock(FInputBuffer.FLock);
      std::size_t avail = FInputBuffer.FData.size() - FInputBuffer.FHead;
      if (avail >= want - have || want - have >= kDirectReadMin) {
        std::size_t take = std::min(avail, want - have);
        std::memcpy(out + have, FInputBuffer.FData.data() + FInputBuffer.FHead, take);
        FInputBuffer.FHead += take;
        have += take;
      }
      // Taken under the same lock as the drain: bytes another reader adds after this make a direct
      // read answer kDrainFirst, which keeps the stream in order.
      seen = FInputBuffer.FReceived;
    }
    if (have == want) return;
    std::size_t left = want - have;
    // A read of 20,000 with 1,000 buffered takes those and receives up to 19,000 in place; if
    // 10,000 come, the remaining 9,000 are below kDirectReadMin and go through the buffer.
    const bool direct = left >= kDirectReadMin;
    int got = direct ? ReadFromSource(deadline, seen, out + have, left) : ReadFromSource(deadline, seen);
    if (got == kDrainFirst) continue;
    if (got == 0) throw EIdReadTimeout(u"Read timed out.");
    if (got < 0) RaiseDisconnected();
    if (direct) have += static_cast<std::size_t>(got);
  }
}

Integer TIdIOHandler::ReadAvailable(void* ABuffer, Integer AMax, Integer ATimeout) {
  return ReadAvailableUntil(ABuffer, AMax, DeadlineFor(ATimeout));
}

Integer TIdIOHandler::ReadAvailableUntil(void* ABuffer, Integer AMax, Int64 ADeadline) {
  if (AMax <= 0) return 0;
  // Goes round after each receive, since another reader may take the new bytes first; ADeadline is
  // fixed, so the total wait does not grow.
  for (;;) {
    UInt64 seen = 0;
    {
      std::lock_guard<std::mutex> lock(FInputBuffer.FLock);
      const std::size_t avail = FInputBuffer.FData.size() - FInputBuffer.FHead;
      if (avail > 0) {
        const std::size_t take = std::min(avail, static_cast<std::size_t>(AMax));
        std::memcpy(ABuffer, FInputBuffer.FData.data() + FInputBuffer.FHead, take);
        FInputBuffer.FHead += take;
        return static_cast<Integer>(take);
      }
      seen = FInputBuffer.FReceived;
    }
    const int got = ReadFromSource(ADeadline, seen);
    if (got == 0) return 0;
    if (got < 0) RaiseDisconnected();
  }
}

void TIdIOHandler::ReadBytes(TIdBytes& VBuffer, Integer AByteCount, bool AAppend) {
  if (!AAppend) VBuffer.clear();
  if (AByteCount <= 0) return;
  std::size_t start = VBuffer.size();
  VBuffer.resize(start + static_cast<std::size_t>(AByteCount));
  // If the read throws, VBuffer shrinks back: a failed append of 10 bytes to 4 leaves the 4.
  auto Undone = OnFailure([&] { VBuffer.resize(start); });
  ReadBuffer(VBuffer.data() + start, AByteCount);
}

void TIdIOHandler::WriteDirect(const char* AData, std::size_t ASize) {
  std::lock_guard<std::mutex> writing(FWriteLock);
  THandleUse use(*this);
  if (use.Handle() < 0) throw EIdNotConnected(u"Not Connected");
  while (ASize > 0) {
    // MSG_NOSIGNAL makes a write to a broken connection fail with EPIPE; the SIGPIPE raised
    // otherwise would by default end the process.
    ssize_t sent = ::send(use.Handle(), AData, ASize, MSG_NOSIGNAL);
    if (sent > 0) {
      AData += sent;
      ASize -= static_cast<std::size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    int err = errno;
    if (!FOpened) throw EIdNotConnected(u"Not Connected");
    kxsock::RaiseSocketErrno(err);
  }
}

void TIdIOHandler::Write(const String& AOut) {
  std::string bytes = Encode(AOut);
  WriteDirect(bytes.data(), bytes.size());
}

void TIdIOHandler::WriteLn(const String& AOut) {
  std::string bytes = Encode(AOut);
  bytes += "\r\n";
  WriteDirect(bytes.data(), bytes.size());
}

void TIdIOHandler::Write(const TIdBytes& ABuffer) {
  WriteDirect(reinterpret_cast<const char*>(ABuffer.data()), ABuffer.size());
}

void TIdIOHandler::WriteBuffer(const void* ABuffer, Integer AByteCount) {
  if (AByteCount > 0) WriteDirect(static_cast<const char*>(ABuffer), static_cast<std::size_t>(AByteCount));
}

bool TIdIOHandler::CheckForDataOnSource(Integer ATimeout) {
  if (!FOpened || FClosedGracefully) return false;
  try {
    // Received() is taken now, so bytes buffered earlier do not count as new. The peer's close
    // gives -1 and so false.
    return ReadFromSource(DeadlineFor(ATimeout), Received()) > 0;
  } catch (EIdNotConnected&) {
    return false; // closed here meanwhile
  }
}

bool TIdIOHandler::InputPending() {
  if (!InputBufferIsEmpty()) return true;
  THandleUse use(*this);
  if (use.Handle() < 0) return false;
  pollfd pfd{use.Handle(), POLLIN, 0};
  return ::poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLIN | POLLHUP)) != 0;
}

bool TIdIOHandler::OutputPending() {
  THandleUse use(*this);
  if (use.Handle() < 0) return false;
  int unsent = 0;
  // SIOCOUTQNSD counts bytes not yet sent, leaving out those sent and awaiting acknowledgement.
  return ::ioctl(use.Handle(), SIOCOUTQNSD, &unsent) == 0 && unsent > 0;
}

void TIdIOHandler::CheckForDisconnect(bool ARaiseExceptionIfDisconnected, bool AIgnoreBuffer) {
  bool gone = FClosedGracefully || !FOpened;
  if (gone && ARaiseExceptionIfDisconnected && (AIgnoreBuffer || InputBufferIsEmpty())) RaiseDisconnected();
}

bool TIdIOHandler::Connected() {
  // A look at the socket, skipped while a reader on another thread is at it.
  if (FOpened && !FClosedGracefully) {
    try {
      // May move bytes into the buffer or set FClosedGracefully, so it comes before the result is
      // worked out. If the peer sent 3 bytes and closed, the answer stays true until those 3 are
      // read.
      ReadFromSource(Clock().MonotonicMicros(), Received(), nullptr, 0, true);
    } catch (EIdNotConnected&) {
    }
  }
  return (FOpened && !FClosedGracefully) || !InputBufferIsEmpty();
}

void TIdIOHandler::ReadStream(TStream* AStream, Int64 AByteCount) {
  std::vector<char> chunk(
      static_cast<std::size_t>(std::min<Int64>(std::max<Int64>(AByteCount, 0), kScratchSize)));
  // 150,000 bytes go in parts of 65,536, 65,536 and 18,928. Each part has its own read time-out,
  // and parts already written stay in the stream if a later one fails.
  while (AByteCount > 0) {
    Integer part = static_cast<Integer>(std::min<Int64>(AByteCount, kScratchSize));
    ReadBuffer(chunk.data(), part);
    AStream->WriteBuffer(chunk.data(), part);
    AByteCount -= part;
  }
}

void TIdIOHandler::Write(TStream* AStream, Int64 ASize) {
  if (ASize == 0) {
    AStream->SetPosition(0);
    ASize = AStream->Size();
  }
  // Clamped at 0, so a negative size allocates nothing and skips the loop.
  std::vector<char> chunk(static_cast<std::size_t>(std::min<Int64>(std::max<Int64>(ASize, 0), kScratchSize)));
  while (ASize > 0) {
    Integer part = static_cast<Integer>(std::min<Int64>(ASize, kScratchSize));
    AStream->ReadBuffer(chunk.data(), part);
    WriteDirect(chunk.data(), static_cast<std::size_t>(part));
    ASize -= part;
  }
}
