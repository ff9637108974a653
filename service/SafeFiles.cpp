#include "service/SafeFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/LastError.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/PathLinks.h"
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

} // namespace

// The path is walked as text, a name at a time, each step looked at without following a link: a step makes
// no path object (splitting and copying those, for every step of every path checked, cost several times
// the looks themselves).
String ResolvePath(const String& Path) {
  // What is still to walk lies in Rest from Pos on; a link's target goes in front of it.
  std::string rest = NativePath(Path);
  if (rest.empty() || rest[0] != '/') return String();
  std::string current = "/", next, target;
  std::size_t pos = 0;
  int links = 0;
  while (pos < rest.size()) {
    const std::size_t end = std::min(rest.find('/', pos), rest.size());
    const std::string_view name(rest.data() + pos, end - pos);
    pos = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      current.resize(std::max<std::size_t>(current.rfind('/'), 1));
      continue;
    }
    next = current;
    if (next.size() > 1) next += '/';
    next += name;
    bool link = false;
    const int error = LinkStatus(next, link);
    // A part that cannot be looked at (a name too long, a folder that cannot be searched) leaves the path
    // unresolved: it might be a link.
    if (error != 0 && error != ENOENT && error != ENOTDIR) return String();
    if (!link) {
      current.swap(next); // a plain part, or one that does not exist (yet)
      continue;
    }
    if (++links > kMaxLinks || !ReadLink(next, target)) return String();
    if (!target.empty() && target[0] == '/') current = "/";
    rest = target + '/' + rest.substr(std::min(pos, rest.size()));
    pos = 0;
  }
  return UTF8ToString(current);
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

std::function<void(const char* Step)> FileStepHook;

void FileStep(const char* Step) {
  if (FileStepHook) FileStepHook(Step);
}

TPlacedFile PlaceFile(const String& ResolvedPath) {
  TPlacedFile f;
  f.Path = ResolvedPath;
  f.Name = ExtractFileName(ResolvedPath);
  f.Folder = TFolderHandle::Open(ExtractFileDir(ResolvedPath));
  return f;
}

void WriteOver(const TPlacedFile& Dest, const std::function<void(TStream* Part)>& Fill) {
  const TFolderEntry dest = Dest.Folder->Entry(Dest.Name);
  if (dest.IsFolder) throw EInOutError(u"\"" + Dest.Path + u"\" is a folder");
  String part;
  {
    TOwned<THandleStream> out(Dest.Folder->CreateTemporary(Dest.Name + u".", kPartSuffix, part, 0644));
    auto dropPart = OnFailure([&] { // no temporary is left behind
      try {
        Dest.Folder->Remove(part);
      } catch (const Exception&) {
      }
    });
    Fill(out.get());
    TFolderHandle::Flush(out.get());
    FileStep("temporary written");
    Dest.Folder->Rename(part, Dest.Name);
  }
  FileStep("renamed");
}

void CopyOver(const TPlacedFile& Source, const TPlacedFile& Dest, Word SourceShare) {
  TOwned<THandleStream> in(Source.Folder->OpenRead(Source.Name, SourceShare));
  FileStep("source opened");
  int mode = -1;
  if (Dest.Folder->Entry(Dest.Name).IsFile) {
    try {
      TOwned<THandleStream> old(Dest.Folder->OpenRead(Dest.Name, fmShareDenyNone));
      mode = TFolderHandle::ModeOf(old.get());
    } catch (const EOSError&) {
      // A target that cannot be read takes the source's permissions.
    }
  }
  WriteOver(Dest, [&](TStream* Part) {
    const Cardinal pause = CopyPauseMs();
    std::vector<char> buf(kChunk);
    for (;;) {
      const Integer got = in->Read(buf.data(), kChunk);
      if (got <= 0) break;
      Part->WriteBuffer(buf.data(), got);
      if (pause) Sleep(pause);
    }
    TFolderHandle::CopyAttributes(in.get(), static_cast<THandleStream*>(Part), mode);
  });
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

bool SameContent(const TPlacedFile& A, const TPlacedFile& B) {
  try {
    if (!A.Folder->Entry(A.Name).IsFile || !B.Folder->Entry(B.Name).IsFile) return false;
    TOwned<THandleStream> a(A.Folder->OpenRead(A.Name, fmShareDenyNone));
    TOwned<THandleStream> b(B.Folder->OpenRead(B.Name, fmShareDenyNone));
    if (a->Size() != b->Size()) return false;
    std::vector<char> x(kChunk), y(kChunk);
    for (;;) {
      const Integer n = a->Read(x.data(), kChunk);
      if (n <= 0) return true;
      b->ReadBuffer(y.data(), n);
      if (!std::equal(x.begin(), x.begin() + n, y.begin())) return false;
    }
  } catch (const Exception&) {
    return false; // what cannot be read is not taken for the same
  }
}

bool FolderWritable(const String& Folder, String& Reason) {
  try {
    std::unique_ptr<TFolderHandle> folder = TFolderHandle::Open(Folder);
    String name;
    { TOwned<THandleStream> probe(folder->CreateTemporary(u"write-check.", kPartSuffix, name)); }
    folder->Remove(name);
  } catch (const Exception& E) {
    Reason = E.Message();
    return false;
  }
  return true;
}

} // namespace quilmar
