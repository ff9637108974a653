// The path root, the mapping of Windows-form paths under it, and the special and temporary folders.
#include "platform/runtime/PathRoot.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <fcntl.h>

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/LastError.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/Utf8.h"

namespace {

bool IsSep(Char C) {
  return C == u'\\' || C == u'/';
}
bool IsAsciiLetter(Char C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// A path taken apart: its form, and its parts with "." and ".." resolved lexically.
enum class TPathForm { Drive, Unc, CurrentDrive, Native, Relative };
struct TParsedPath {
  TPathForm Form = TPathForm::Relative;
  Char Drive = u'c'; // Drive form: the letter as given
  std::vector<std::u16string_view> Parts;
  bool TrailingSep = false;
};

// The form of a path and the length of the start that gives it.
TPathForm FormOf(std::u16string_view P, size_t& Skip) {
  Skip = 0;
  if (P.size() >= 2 && IsAsciiLetter(P[0]) && P[1] == u':') {
    Skip = 2;
    return TPathForm::Drive;
  }
  if (P.size() >= 2 && IsSep(P[0]) && IsSep(P[1]) && (P[0] == u'\\' || P[1] == u'\\')) {
    Skip = 2;
    return TPathForm::Unc;
  }
  if (!P.empty() && (P[0] == u'\\' || P[0] == u'/')) {
    Skip = 1;
    return P[0] == u'\\' ? TPathForm::CurrentDrive : TPathForm::Native;
  }
  return TPathForm::Relative;
}

// A ".." never removes one of the first Floor parts; at the top it is kept for a relative path only.
TParsedPath ParsePath(std::u16string_view P) {
  TParsedPath r;
  size_t skip = 0;
  r.Form = FormOf(P, skip);
  if (r.Form == TPathForm::Drive) r.Drive = P[0];
  const size_t floor = r.Form == TPathForm::Unc ? 2 : 0; // server and share
  const bool relative = r.Form == TPathForm::Relative;
  const std::u16string_view rest = P.substr(skip);
  r.TrailingSep = !rest.empty() && IsSep(rest.back());
  r.Parts.reserve(static_cast<size_t>(std::count_if(rest.begin(), rest.end(), IsSep)) + 1);
  const Char* const d = rest.data();
  const size_t n = rest.size();
  size_t i = 0;
  while (i <= n) {
    size_t j = i;
    while (j < n && !IsSep(d[j]))
      ++j;
    const std::u16string_view part(d + i, j - i);
    i = j + 1;
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      if (r.Parts.size() > floor && r.Parts.back() != u"..")
        r.Parts.pop_back();
      else if (relative && (r.Parts.empty() || r.Parts.back() == u".."))
        r.Parts.push_back(part);
      continue;
    }
    r.Parts.push_back(part);
  }
  return r;
}

String JoinParts(String Out, const std::vector<std::u16string_view>& Parts, Char Sep) {
  for (std::u16string_view part : Parts) {
    if (!Out.empty() && Out.back() != Sep) Out += Sep;
    Out += part;
  }
  return Out;
}

// The root without a trailing separator ("" for the file-system root itself).
String RootForJoin() {
  String root = KavrinRoot();
  while (!root.empty() && root.back() == u'/')
    root.pop_back();
  return root;
}

// Creates a folder of the root (native path) with its parents when missing.
bool EnsureFolder(const String& Folder) {
  const std::string native = StringToUTF8(Folder);
  struct stat st {};
  if (::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true; // the usual case
  std::error_code ec;
  const std::filesystem::path p(native);
  std::filesystem::create_directories(p, ec);
  if (ec && !std::filesystem::is_directory(p)) {
    SetLastErrorFromErrno(ec.value());
    return false;
  }
  return true;
}

const char16_t* FolderOf(Integer CSIDL) {
  switch (CSIDL & ~CSIDL_FLAG_CREATE) {
  case CSIDL_APPDATA:
    return u"config";
  case CSIDL_LOCAL_APPDATA:
    return u"local";
  case CSIDL_COMMON_APPDATA:
    return u"shared";
  case CSIDL_COMMON_DOCUMENTS:
    return u"shared/documents";
  case CSIDL_PERSONAL:
    return u"documents";
  case CSIDL_PROGRAM_FILES:
  case CSIDL_PROGRAM_FILESX86:
    return u"programs";
  case CSIDL_WINDOWS:
    return u"windows";
  case CSIDL_SYSTEM:
  case CSIDL_SYSTEMX86:
    return u"windows/system";
  default:
    return nullptr;
  }
}

String RootFolder(const char16_t* Name) {
  String folder = RootForJoin() + u'/' + Name;
  return EnsureFolder(folder) ? folder : String();
}

Cardinal CopyToBuffer(const String& S, Char* Buffer, Cardinal Size) {
  if (S.empty()) return 0;
  const auto len = static_cast<Cardinal>(S.size());
  if (!Buffer || Size < len + 1) return len + 1;
  S.copy(Buffer, len);
  Buffer[len] = 0;
  return len;
}

// The root as the environment gives it, before it is made absolute and normal.
std::string RootSetting() {
  if (const char* env = std::getenv("KAVRIN_ROOT"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::string(xdg) + "/kavrin"; // a relative XDG_DATA_HOME is ignored, as XDG says
  return HomeFolder() + "/.local/share/kavrin";
}

// The root of the last look-up, with the setting it came from: every path mapped under the root asks
// for it, and only a change of the environment (or, for a relative setting, of the current folder)
// changes it. Made once and never freed, so that code running at exit still finds it.
struct TRootCache {
  std::mutex Lock;
  std::string Setting;
  String Root;
  std::string NativeRoot; // for joining: no trailing separator ("" for the file-system root)
};

TRootCache& RootCache() {
  static TRootCache* const cache = new TRootCache;
  return *cache;
}

// Brings the cache up to date; called with its lock held.
const TRootCache& CurrentRoot(TRootCache& Cache) {
  namespace fs = std::filesystem;
  std::string setting = RootSetting();
  if (!Cache.Setting.empty() && setting == Cache.Setting && setting[0] == '/') return Cache;
  fs::path p(setting);
  if (p.is_relative()) {
    std::error_code ec;
    p = fs::absolute(p, ec);
  }
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/')
    s.pop_back();
  Cache.Root = UTF8ToString(s);
  Cache.NativeRoot = s == "/" ? std::string() : s;
  Cache.Setting = std::move(setting);
  return Cache;
}

// The root for joining a path to it (native, no trailing separator).
std::string NativeRootForJoin() {
  TRootCache& cache = RootCache();
  std::lock_guard<std::mutex> lock(cache.Lock);
  return CurrentRoot(cache).NativeRoot;
}

// The native start of a path of the given form: the root's folder for it, "/" or nothing.
std::string NativeStart(TPathForm Form, Char Drive) {
  std::string out;
  switch (Form) {
  case TPathForm::Drive:
    out = NativeRootForJoin();
    out += "/drive_";
    out += static_cast<char>(Drive | 0x20);
    break;
  case TPathForm::Unc:
    out = NativeRootForJoin();
    out += "/unc";
    break;
  case TPathForm::CurrentDrive:
    out = NativeRootForJoin();
    out += "/drive_c";
    break;
  case TPathForm::Native:
    out = "/";
    break;
  case TPathForm::Relative:
    break;
  }
  return out;
}

// Most paths need no resolving: when no part is empty, "." or ".." (a trailing separator aside), the
// native form is the start for the path's form followed by the rest with '/' for each separator. Out
// is left alone and false comes back for any other path.
bool MapPlainPath(std::u16string_view P, std::string& Out) {
  size_t skip = 0;
  const TPathForm form = FormOf(P, skip);
  std::u16string_view rest = P.substr(skip);
  if (!rest.empty() && IsSep(rest.back())) rest.remove_suffix(1);
  if (rest.empty()) return false;
  const Char* const d = rest.data();
  const size_t n = rest.size();
  for (size_t start = 0, i = 0; i <= n; ++i) {
    if (i < n && !IsSep(d[i])) continue;
    const size_t len = i - start;
    if (len == 0 || (d[start] == u'.' && (len == 1 || (len == 2 && d[start + 1] == u'.')))) return false;
    start = i + 1;
  }
  Out = NativeStart(form, P[0]);
  Out.reserve(Out.size() + n + 1);
  if (!Out.empty() && Out.back() != '/') Out += '/';
  const size_t from = Out.size();
  AppendUTF8(Out, rest); // a separator is one byte; no byte of a longer UTF-8 sequence is a '\\'
  for (size_t k = from; k < Out.size(); ++k)
    if (Out[k] == '\\') Out[k] = '/';
  return true;
}

} // namespace

String KavrinRoot() {
  TRootCache& cache = RootCache();
  std::lock_guard<std::mutex> lock(cache.Lock);
  return CurrentRoot(cache).Root;
}

std::string NativePath(const String& Path) {
  if (Path.empty()) return {};
  std::string out;
  if (MapPlainPath(Path, out)) return out;
  const TParsedPath p = ParsePath(Path);
  if (p.Form == TPathForm::Relative && p.Parts.empty()) return ".";
  out = NativeStart(p.Form, p.Drive);
  out.reserve(out.size() + Path.size() + 8);
  for (std::u16string_view part : p.Parts) {
    if (!out.empty() && out.back() != '/') out += '/';
    AppendUTF8(out, part);
  }
  return out;
}

// Declared with the other path-name routines (FileUtils.h); it shares the parsing of NativePath.
String ExpandFileName(const String& FileName) {
  if (FileName.empty()) return {};
  const TParsedPath p = ParsePath(FileName);
  if (p.Form == TPathForm::Relative) // taken from the current folder, so native
    return ExpandFileName(IncludeTrailingPathDelimiter(GetCurrentDir()) + FileName);
  String full;
  switch (p.Form) {
  case TPathForm::Drive:
    full = JoinParts(String{p.Drive, u':', u'\\'}, p.Parts, u'\\');
    break;
  case TPathForm::Unc:
    full = JoinParts(u"\\\\", p.Parts, u'\\');
    break;
  case TPathForm::CurrentDrive:
    full = JoinParts(u"C:\\", p.Parts, u'\\');
    break;
  default:
    full = JoinParts(u"/", p.Parts, u'/');
  }
  const Char sep = p.Form == TPathForm::Native ? u'/' : u'\\';
  if (p.TrailingSep && full.back() != sep) full += sep;
  return full;
}

bool SHGetSpecialFolderPath(Pointer, Char* Path, Integer CSIDL, bool) {
  const String folder = SpecialFolderPath(CSIDL);
  if (folder.empty()) return false;
  if (folder.size() + 1 > MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  CopyToBuffer(folder, Path, MAX_PATH);
  return true;
}

String SpecialFolderPath(Integer CSIDL) {
  const char16_t* name = FolderOf(CSIDL);
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  return RootFolder(name);
}

String GetWindowsDirectory() {
  return SpecialFolderPath(CSIDL_WINDOWS);
}
String GetSystemDirectory() {
  return SpecialFolderPath(CSIDL_SYSTEM);
}
String GetTempPath() {
  String folder = RootFolder(u"temp");
  return folder.empty() ? folder : folder + u'/';
}

Cardinal GetWindowsDirectory(Char* Buffer, Cardinal Size) {
  return CopyToBuffer(GetWindowsDirectory(), Buffer, Size);
}
Cardinal GetSystemDirectory(Char* Buffer, Cardinal Size) {
  return CopyToBuffer(GetSystemDirectory(), Buffer, Size);
}
DWORD GetTempPath(DWORD BufferLength, Char* Buffer) {
  return CopyToBuffer(GetTempPath(), Buffer, BufferLength);
}

Cardinal GetTempFileName(const String& PathName, const String& Prefix, Cardinal Unique,
                         String& TempFileName) {
  String dir = PathName;
  if (!dir.empty() && !IsSep(dir.back())) dir += u'/';
  const String prefix = dir + Prefix.substr(0, 3);
  auto nameOf = [&](Cardinal Number) { return prefix + IntToHex(Number, 1) + u".tmp"; };
  if (Unique != 0) {
    TempFileName = nameOf(Unique & 0xFFFF);
    return Unique;
  }
  struct stat st {};
  const std::string nativeDir = NativePath(PathName.empty() ? String(u".") : PathName);
  if (::stat(nativeDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  // Start where the last call of this process stopped; other processes are told apart by O_EXCL.
  static std::atomic<Cardinal> next{static_cast<Cardinal>(getpid()) * 2654435761u >> 16};
  for (Cardinal tries = 0; tries < 0x10000; ++tries) {
    const Cardinal number = next.fetch_add(1) & 0xFFFF;
    if (number == 0) continue;
    const String name = nameOf(number);
    const int fd = ::open(NativePath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      TempFileName = name;
      return number;
    }
    if (errno != EEXIST) {
      SetLastErrorFromErrno(errno);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

Cardinal GetTempFileName(PChar PathName, PChar Prefix, Cardinal Unique, Char* TempFileName) {
  String name;
  const Cardinal result =
      GetTempFileName(String(PathName ? PathName : u""), String(Prefix ? Prefix : u""), Unique, name);
  if (result != 0 && CopyToBuffer(name, TempFileName, MAX_PATH) > MAX_PATH - 1) {
    if (Unique == 0) ::unlink(NativePath(name).c_str());
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  return result;
}
