// Fuzzes the client's socket reader over a scripted socket: framing, "<FILE>" and "<STREAM>" transfers,
// messages the queue cannot take at once, and connections that end or stall at any byte. Whatever the
// server sends, every message handed on is a trimmed, non-empty text, and once the connection is over
// the receive folder holds only plain names of whole files, no more than a connection may write, and no
// temporary file.
//
// The first byte chooses the read size, the message bound (small, so that short inputs pass it),
// whether streams are taken, whether the queue refuses every other offer, and how the connection ends.
// The reader runs on a fake clock that a read finding no byte moves to its deadline, as a socket's read
// time-out would.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "client/RichTCPClient.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Streams.h"
#include "platform/sockets/SocketErrors.h"

using namespace dorvex;

namespace {

class TScriptBytes : public TByteSource {
 public:
  TScriptBytes(TFakeClock& AClock, const std::string& Bytes, std::size_t Chunk, bool Close)
      : FClock(AClock), FBytes(Bytes), FChunk(Chunk), FClose(Close) {}
  std::size_t Read(char* Buffer, std::size_t Size, Int64 Deadline) override {
    const std::size_t take = std::min({Size, FChunk, FBytes.size() - FAt});
    if (take == 0) {
      FEnded = true;
      if (FClose) throw EIdConnClosedGracefully(u"Connection Closed Gracefully.");
      if (Deadline > FClock.MonotonicMicros()) FClock.SetMonotonicMicros(Deadline);
      return 0; // a read time-out
    }
    FBytes.copy(Buffer, take, FAt);
    FAt += take;
    return take;
  }
  bool Ended() const { return FEnded; }

 private:
  TFakeClock& FClock;
  const std::string& FBytes;
  std::size_t FChunk;
  bool FClose;
  std::size_t FAt = 0;
  bool FEnded = false;
};

class TCheckingSink : public TServerSink {
 public:
  bool Arrive(const String& Text) override {
    if (Text.empty() || Text.front() <= u' ' || Text.back() <= u' ' || Text == u"<NULL>") std::abort();
    return !Refusing || (++Offers % 2) == 0;
  }
  // A file reported is a regular file of the receive folder under that name at once.
  void FileReceived(const String& FileName) override {
    const std::string name = StringToUTF8(ExtractFileName(FileName));
    struct stat st;
    if (ExtractFilePath(FileName) != Folder ||
        ::fstatat(FolderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      std::abort();
    Files.insert(name);
  }
  bool TakesStreams() override { return Streams; }
  void StreamReceived(const String&, TStream* Stream, const String&) override {
    if (!Streams || Stream->Position() != 0 || Stream->Size() > kMaxFileBytes) std::abort();
  }
  void Error(const String&) override {}
  void Refused(const String&) override {}

  String Folder;               // the receive folder, with its delimiter
  int FolderFd = -1;           // the receive folder, held open
  std::set<std::string> Files; // names reported as received
  bool Streams = false;
  bool Refusing = false;
  unsigned Offers = 0;
};

// The receive folder is held open for the whole run and its names are looked at, listed and removed
// through the descriptor: by path, each look would walk the whole path again.
struct TFixture {
  TFakeClock Clock;
  std::filesystem::path Folder;
  TCheckingSink Sink;
  TServerReader Small, Large;
  DIR* Listing = nullptr;
  explicit TFixture(const std::filesystem::path& AFolder)
      : Folder(AFolder), Small(UTF8ToString(Folder.string()), Sink, 24),
        Large(UTF8ToString(Folder.string()), Sink) {
    SetClock(&Clock);
    Sink.Folder = IncludeTrailingPathDelimiter(UTF8ToString(Folder.string()));
    Sink.FolderFd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Sink.FolderFd < 0) std::abort();
    Listing = ::fdopendir(::fcntl(Sink.FolderFd, F_DUPFD_CLOEXEC, 0));
    if (!Listing) std::abort();
  }
  // The names in the folder now; aborts on anything but a regular file with a plain name.
  std::set<std::string> Present() {
    std::set<std::string> present;
    ::rewinddir(Listing);
    while (const dirent* entry = ::readdir(Listing)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      struct stat st;
      const bool regular =
          entry->d_type == DT_REG ||
          (entry->d_type == DT_UNKNOWN &&
           ::fstatat(Sink.FolderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode));
      if (!regular || !IsPlainFileName(UTF8ToString(name))) std::abort();
      present.insert(name);
    }
    return present;
  }
};

TFixture& Fixture() {
  static TFixture* fixture = [] {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kavrin-socket-reader-XXXXXX";
    std::string name = folder.string();
    if (!mkdtemp(name.data())) std::abort();
    return new TFixture(name);
  }();
  return *fixture;
}

} // namespace

// Every input makes and frees short-lived buffers (strings, frames, the directory listing). With the
// default quarantine of 256 MB each allocation lands on memory not touched for many inputs (a page fault
// and a fill each); 16 MB still keeps what the last inputs freed poisoned. The environment's options come
// first.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  TFixture& f = Fixture();
  const std::size_t chunk = std::size_t(1) << (Data[0] & 7); // 1 to 128 bytes a read
  TServerReader& reader = (Data[0] & 8) ? f.Small : f.Large;
  f.Sink.Streams = (Data[0] & 16) != 0;
  f.Sink.Refusing = (Data[0] & 32) != 0;
  const std::string bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
  TScriptBytes socket(f.Clock, bytes, chunk, (Data[0] & 64) != 0);
  try {
    for (;;) {
      const TServerReader::TStep step = reader.Step(socket);
      if (step == TServerReader::rsStalled || (step == TServerReader::rsRead && socket.Ended())) break;
    }
  } catch (const EIdConnClosedGracefully&) {
  }
  reader.Reset();
  const std::set<std::string> present = f.Present();
  // Nothing but the files received: no temporary file of a transfer cut short.
  if (present != f.Sink.Files || present.size() > static_cast<std::size_t>(kMaxFilesPerConnection))
    std::abort();
  for (const std::string& name : present)
    if (::unlinkat(f.Sink.FolderFd, name.c_str(), 0) != 0) std::abort();
  f.Sink.Files.clear();
  return 0;
}
