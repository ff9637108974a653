/*
 * Starts executable files directly and hands documents, folders and addresses to the desktop's
 * opener. Both public calls turn null strings into empty ones and go through Execute, which
 * chooses the route; a started child passes through Spawn, which gives it a session of its own and
 * registers it with WatchChild. The TShellResult that comes back is then translated into an
 * instance code, the last error and, for ShellExecuteEx, a process handle.
 */
#include "platform/system/ShellAPI.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/CommandLine.h"
#include "platform/system/SysInternal.h"

using namespace kxsys;
namespace fs = std::filesystem;

namespace {

String Str(LPCWSTR S) {
  return S ? String(S) : String();
}

// "http://...", "mailto:..." but not a drive letter ("C:\...").
bool IsAddress(const String& S) {
  size_t colon = S.find(u':');
  // A scheme needs two characters or more before the colon: "mailto:x" has it at 6 and passes on,
  // "C:\x" has it at 1 and stays a path.
  if (colon == String::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    Char c = S[i];
    bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
              (i > 0 && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'));
    if (!ok) return false;
  }
  return true;
}

// An executable file along PATH, or empty.
std::string FindOnPath(const std::string& Name) {
  const char* path = std::getenv("PATH");
  if (!path || Name.empty() || Name.find('/') != std::string::npos) return {};
  std::string dirs = path;
  // The step past each colon also ends the loop: for "/bin:/usr/bin", 13 characters long, b takes
  // 0, 5 and then 14. Empty entries are skipped, so they do not stand for the current directory
  // here.
  for (size_t b = 0; b <= dirs.size();) {
    size_t e = dirs.find(':', b);
    if (e == std::string::npos) e = dirs.size();
    std::string dir = dirs.substr(b, e - b);
    if (!dir.empty()) {
      std::string cand = dir + "/" + Name;
      std::error_code ec;
      if (fs::is_regular_file(cand, ec) && access(cand.c_str(), X_OK) == 0) return cand;
    }
    b = e + 1;
  }
  return {};
}

struct TShellResult {
  DWORD Error = ERROR_SUCCESS;
  HANDLE Process = nullptr;
};

TShellResult Spawn(TSpawnRequest& Req, bool KeepProcess) {
  TShellResult r;
  Req.NewSession = true;
  int pid = 0;
  if (int err = SpawnProcess(Req, pid)) {
    r.Error = ErrnoToError(err);
    return r;
  }
  auto state = WatchChild(pid);
  if (KeepProcess) r.Process = NewProcessHandle(state, PROCESS_ALL_ACCESS, false);
  return r;
}

TShellResult OpenWithOpener(const std::string& Target, bool KeepProcess) {
  std::string opener = FindOnPath("xdg-open");
  if (opener.empty()) return {ERROR_NO_ASSOCIATION, nullptr};
  TSpawnRequest req;
  req.Program = opener;
  req.Args = {opener, Target};
  // Input and output of the opener go to /dev/null; its error output stays that of this process.
  req.NullStdio = true;
  return Spawn(req, KeepProcess);
}

TShellResult Execute(const String& Verb, const String& File, const String& Params, const String& Dir,
                     bool KeepProcess) {
  if (File.empty()) return {ERROR_FILE_NOT_FOUND, nullptr};
  const bool open = Verb.empty() || SameText(Verb, u"open");
  const bool explore = SameText(Verb, u"explore");
  if (!open && !explore) return {ERROR_NO_ASSOCIATION, nullptr};
  // Addresses are sorted out before the name is treated as a path, since the existence test below
  // would report them as not found.
  if (open && IsAddress(File)) return OpenWithOpener(StringToUTF8(File), KeepProcess);

  std::string workDir = Dir.empty() ? std::string() : NativePath(Dir);
  std::error_code ec;
  if (!workDir.empty() && !fs::is_directory(workDir, ec)) return {ERROR_PATH_NOT_FOUND, nullptr};
  fs::path target = NativePath(File);
  // A relative file is looked for in the given directory; without one it is relative to this
  // process's current directory.
  if (target.is_relative() && !workDir.empty()) target = fs::path(workDir) / target;
  const bool exists = fs::exists(target, ec);
  if (explore) {
    if (!exists || !fs::is_directory(target, ec)) return {ERROR_FILE_NOT_FOUND, nullptr};
    return OpenWithOpener(target.string(), KeepProcess);
  }
  std::string program;
  // There are three outcomes. A regular file with execute permission is run by its absolute path,
  // a missing one is searched along PATH under the name as given, and anything else that exists
  // leaves program empty and goes to the opener. So an existing "notes.txt" without execute
  // permission is opened as a document.
  if (exists && fs::is_regular_file(target, ec) && access(target.c_str(), X_OK) == 0)
    program = fs::absolute(target, ec).string();
  else if (!exists)
    program = FindOnPath(StringToUTF8(File));
  if (program.empty()) {
    if (!exists) return {ERROR_FILE_NOT_FOUND, nullptr};
    return OpenWithOpener(fs::absolute(target, ec).string(), KeepProcess);
  }
  TSpawnRequest req;
  req.Program = program;
  // By convention the first argument is the program itself; the caller's parameters follow it.
  req.Args.push_back(program);
  for (const String& a : CommandLineToArgs(Params))
    req.Args.push_back(StringToUTF8(a));
  req.WorkDir = workDir;
  return Spawn(req, KeepProcess);
}

int ShellCode(DWORD Error) {
  switch (Error) {
  case ERROR_SUCCESS:
    // Success has to be above 32, because callers take the values up to 32 as errors.
    return 42;
  case ERROR_FILE_NOT_FOUND:
    return SE_ERR_FNF;
  case ERROR_PATH_NOT_FOUND:
  case ERROR_DIRECTORY:
    return SE_ERR_PNF;
  case ERROR_ACCESS_DENIED:
    return SE_ERR_ACCESSDENIED;
  case ERROR_NOT_ENOUGH_MEMORY:
    return SE_ERR_OOM;
  case ERROR_BAD_EXE_FORMAT:
    return SE_ERR_BAD_FORMAT;
  // Errors without a code of their own end up here; the last error still carries the exact one.
  default:
    return SE_ERR_NOASSOC;
  }
}

HINSTANCE AsInstance(int Code) {
  return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(Code));
}

} // namespace

HINSTANCE ShellExecute(HWND, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                       int) {
  TShellResult r = Execute(Str(lpOperation), Str(lpFile), Str(lpParameters), Str(lpDirectory), false);
  if (r.Error != ERROR_SUCCESS) SetLastError(r.Error);
  return AsInstance(ShellCode(r.Error));
}

BOOL ShellExecuteEx(SHELLEXECUTEINFOW* pExecInfo) {
  if (!pExecInfo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (pExecInfo->cbSize != sizeof(SHELLEXECUTEINFOW)) {
    SetLastError(ERROR_BAD_LENGTH);
    return FALSE;
  }
  const bool keep = (pExecInfo->fMask & SEE_MASK_NOCLOSEPROCESS) != 0;
  TShellResult r = Execute(Str(pExecInfo->lpVerb), Str(pExecInfo->lpFile), Str(pExecInfo->lpParameters),
                           Str(pExecInfo->lpDirectory), keep);
  // Both results are written on failure too: hInstApp then holds the error code and hProcess is
  // null. hProcess is also null after a success when the mask did not ask for the process.
  pExecInfo->hInstApp = AsInstance(ShellCode(r.Error));
  pExecInfo->hProcess = r.Process;
  if (r.Error != ERROR_SUCCESS) {
    SetLastError(r.Error);
    return FALSE;
  }
  return TRUE;
}
