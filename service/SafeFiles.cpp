#include "service/SafeFiles.h"

#include <atomic>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/LastError.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"
#include "service/KavrinUpdaterService.h"

namespace fs = std::filesystem;

namespace quilmar {

const Char* const kPartSuffix = u".kxpart";

namespace {

constexpr int kMaxLinks = 40;
constexpr Integer kChunk = 64 * 1024;

fs::path Native(const String& Path) {
  return fs::path(NativePath(Path));
}

String FromNative(const fs::path& Path) {
  return UTF8ToString(Path.string());
}

// Test-only: a pause after every chunk of a copy, so that a test can end the process in the middle.
Cardinal CopyPauseMs() {
  const char* v = std::getenv("KAVRIN_QUILMAR_COPY_PAUSE_MS");
  return v ? static_cast<Cardinal>(StrToIntDef(UTF8ToString(v), 0)) : 0;
}

String ErrorText(const std::error_code& Ec) {
  return UTF8ToString(Ec.message());
}

} // namespace

String ResolvePath(const String& Path) {
  const fs::path start = Native(Path);
  if (!start.is_absolute()) return String();
  const fs::path parts = start.relative_path();
  std::deque<fs::path> todo(parts.begin(), parts.end());
  fs::path current = "/";
  int links = 0;
  while (!todo.empty()) {
    const fs::path name = todo.front();
    todo.pop_front();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      current = current.parent_path();
      continue;
    }
    const fs::path next = current / name;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(next, ec);
    if (ec || !fs::is_symlink(st)) {
      current = next; // a plain part, or one that does not exist (yet)
      continue;
    }
    if (++links > kMaxLinks) return String();
    const fs::path target = fs::read_symlink(next, ec);
    if (ec) return String();
    if (target.is_absolute()) current = "/";
    const fs::path rest = target.relative_path();
    todo.insert(todo.begin(), rest.begin(), rest.end());
  }
  return FromNative(current);
}

bool ResolveInside(const std::vector<String>& Folders, const String& Path, String& Resolved) {
  Resolved = ResolvePath(Path);
  if (Resolved.empty()) return false;
  for (const String& folder : Folders) {
    const String physical = ResolvePath(folder);
    if (!physical.empty() && PathLiesIn(physical, Resolved)) return true;
  }
  return false;
}

String PartNameBeside(const String& Path) {
  static std::atomic<unsigned> counter{0};
  const String base = FromNative(Native(Path));
  for (;;) {
    const String name = base + u"." + IntToStr(static_cast<Int64>(GetCurrentProcessId())) + u"-" +
                        IntToStr(static_cast<Int64>(++counter)) + kPartSuffix;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(Native(name), ec))) return name;
  }
}

bool RenameOver(const String& Part, const String& Dest, String& Error) {
  std::error_code ec;
  fs::rename(Native(Part), Native(Dest), ec);
  if (!ec) return true;
  Error = ErrorText(ec);
  return false;
}

void CopyBeside(const String& Source, const String& Dest) {
  const fs::path dest = Native(Dest);
  std::error_code ec;
  const fs::file_status destStatus = fs::status(dest, ec);
  if (fs::is_directory(destStatus)) throw Exception(u"\"" + Dest + u"\" is a folder");
  const String part = PartNameBeside(Dest);
  auto dropPart = OnFailure([&] { // no temporary is left behind
    std::error_code rc;
    fs::remove(Native(part), rc);
  });
  {
    // Readers that let others read: a holder that keeps others out makes the copy fail.
    TOwned<TFileStream> in = MakeOwned<TFileStream>(Source, Word(fmOpenRead | fmShareDenyWrite));
    TOwned<TFileStream> out = MakeOwned<TFileStream>(part, fmCreate);
    const Cardinal pause = CopyPauseMs();
    std::vector<char> buf(kChunk);
    for (;;) {
      const Integer got = in->Read(buf.data(), kChunk);
      if (got <= 0) break;
      out->WriteBuffer(buf.data(), got);
      if (pause) Sleep(pause);
    }
    FlushPart(out.get());
  }
  const fs::path source = Native(Source);
  const fs::perms perms =
      fs::exists(destStatus) ? destStatus.permissions() : fs::status(source, ec).permissions();
  if (!ec) fs::permissions(Native(part), perms, ec);
  fs::file_time_type modified;
  if (!ec) modified = fs::last_write_time(source, ec);
  if (!ec) fs::last_write_time(Native(part), modified, ec);
  if (ec) throw EInOutError(ErrorText(ec));
  String error;
  if (!RenameOver(part, Dest, error)) throw EInOutError(error);
}

void FlushPart(TFileStream* Part) {
  if (!FlushFileBuffers(Part->Handle()))
    throw EInOutError(u"\"" + Part->FileName() + u"\" could not be written to the disk: error " +
                      IntToStr(static_cast<Int64>(GetLastError())));
}

std::vector<String> RemoveLeftoverParts(const String& Folder) {
  std::vector<String> removed;
  std::error_code ec;
  const std::string suffix = StringToUTF8(kPartSuffix);
  for (fs::recursive_directory_iterator it(Native(Folder), fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    std::error_code rc;
    if (fs::is_regular_file(it->symlink_status(rc)) && fs::remove(it->path(), rc))
      removed.push_back(FromNative(it->path()));
  }
  return removed;
}

bool SameContent(const String& A, const String& B) {
  TFileStream* a = nullptr;
  TFileStream* b = nullptr;
  bool same = false;
  try {
    a = New<TFileStream>(A, Word(fmOpenRead | fmShareDenyNone));
    b = New<TFileStream>(B, Word(fmOpenRead | fmShareDenyNone));
    same = a->Size() == b->Size();
    std::vector<char> x(kChunk), y(kChunk);
    while (same) {
      const Integer n = a->Read(x.data(), kChunk);
      if (n <= 0) break;
      b->ReadBuffer(y.data(), n);
      same = std::equal(x.begin(), x.begin() + n, y.begin());
    }
  } catch (const Exception&) {
    same = false;
  }
  FreeAndNil(b);
  FreeAndNil(a);
  return same;
}

bool FolderWritable(const String& Folder, String& Reason) {
  const String probe = PartNameBeside(IncludeTrailingPathDelimiter(Folder) + u"write-check");
  try {
    TFileStream* f = New<TFileStream>(probe, fmCreate);
    f->Free();
  } catch (const Exception& E) {
    Reason = E.Message();
    return false;
  }
  std::error_code ec;
  fs::remove(Native(probe), ec);
  return true;
}

} // namespace quilmar
