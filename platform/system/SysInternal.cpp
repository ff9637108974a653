/*
 * Provides the base for handles and processes: a table of shared kernel objects, facts about
 * processes read from /proc, and process creation through posix_spawn. ProcessAlive builds on
 * ReadProcFacts and can compare the start time as well as the id, because the kernel reuses ids.
 * For a start, CommandLineToSpawn can fill in the program and arguments of a TSpawnRequest;
 * SpawnProcess then carries the request out and returns an errno value, which ErrnoToError
 * translates into a platform error.
 */
#include "platform/system/SysInternal.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <unistd.h>

#include "platform/runtime/Handles.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/CommandLine.h"

extern char** environ;

namespace kxsys {

TKernelObject::~TKernelObject() = default;

// ---------------------------------------------------------------------------------------------------
// Handle table

// The platform's handle table names the objects; each entry holds a shared pointer, so that an object a
// caller found stays alive while another thread closes its handle. The lock guards the entries' pointers.

namespace {

using THolder = std::shared_ptr<TKernelObject>;

std::mutex& HoldersLock() {
  static auto* lock = new std::mutex(); // outlives every static that closes handles
  return *lock;
}

} // namespace

HANDLE AddHandle(std::shared_ptr<TKernelObject> Obj) {
  auto* holder = new THolder(std::move(Obj));
  // Once added, the holder belongs to the table until RemoveHandle takes it out; if adding fails
  // it is deleted here, which also drops its reference to the object.
  HANDLE h = kxhandle::Add(THandleKind::hkKernel, holder);
  if (!h) delete holder;
  return h;
}

std::shared_ptr<TKernelObject> FindHandle(HANDLE H) {
  std::lock_guard<std::mutex> g(HoldersLock());
  const THolder* holder = kxhandle::FindAs<THolder>(H, THandleKind::hkKernel);
  // The shared pointer is copied while the lock is still held, so RemoveHandle cannot delete the
  // holder in the middle of the copy.
  return holder ? *holder : nullptr;
}

std::shared_ptr<TKernelObject> RemoveHandle(HANDLE H) {
  // Declared outside the locked block so that the holder is destroyed after the lock is released.
  // The object itself moves to the caller, so its destructor does not run under the lock either.
  std::unique_ptr<THolder> holder;
  {
    std::lock_guard<std::mutex> g(HoldersLock());
    holder.reset(static_cast<THolder*>(kxhandle::Remove(H, THandleKind::hkKernel)));
  }
  return holder ? std::move(*holder) : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// /proc

bool ReadProcFacts(int Pid, TProcFacts& Facts) {
  if (Pid <= 0) return false;
  std::ifstream f("/proc/" + std::to_string(Pid) + "/stat");
  std::string line;
  if (!f || !std::getline(f, line)) return false;
  // The name may itself contain blanks and parentheses, so it runs from the first "(" to the last
  // ")": "7 (a) b) S 1" gives the name "a) b".
  size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  Facts.Pid = Pid;
  Facts.Comm = line.substr(open + 1, close - open - 1);
  std::istringstream rest(line.substr(close + 1));
  std::string field;
  // Fields after the name, counted from 3 (state) as the kernel documents them.
  for (int n = 3; rest >> field; ++n) {
    if (n == 3)
      Facts.State = field.empty() ? 0 : field[0];
    else if (n == 4)
      Facts.ParentPid = std::atoi(field.c_str());
    else if (n == 20)
      Facts.Threads = std::atoi(field.c_str());
    else if (n == 22) {
      // The start time is the last field needed, and reaching it is the one way to succeed. A
      // shorter line returns false with Facts partly filled.
      Facts.StartTime = std::strtoull(field.c_str(), nullptr, 10);
      return true;
    }
  }
  return false;
}

bool ProcessAlive(int Pid, unsigned long long StartTime) {
  TProcFacts facts;
  if (!ReadProcFacts(Pid, facts)) return false;
  // A zombie still has its /proc entry until its parent collects it, but it no longer runs.
  if (facts.State == 'Z' || facts.State == 'X' || facts.State == 'x') return false;
  // A start time of 0 means the caller has none to compare, so the id alone decides.
  return StartTime == 0 || facts.StartTime == StartTime;
}

std::string ProcessExePath(int Pid) {
  std::string link = "/proc/" + std::to_string(Pid) + "/exe";
  char buf[4096];
  ssize_t n = readlink(link.c_str(), buf, sizeof(buf) - 1);
  if (n <= 0) return {};
  // readlink does not terminate the text, so its length comes from the return value.
  std::string path(buf, static_cast<size_t>(n));
  // Linux adds this suffix to the link when the running file has been removed: "/opt/app
  // (deleted)" gives "/opt/app".
  const std::string deleted = " (deleted)";
  if (path.size() > deleted.size() &&
      path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
    path.resize(path.size() - deleted.size());
  return path;
}

std::vector<int> ListProcessIds() {
  std::vector<int> pids;
  DIR* d = opendir("/proc");
  if (!d) return pids;
  while (dirent* e = readdir(d)) {
    char* end = nullptr;
    long v = std::strtol(e->d_name, &end, 10);
    // Names that are numbers to their very end are processes: "123" is kept, "self" is not. A
    // listed process may have ended by the time the caller looks at it.
    if (end && *end == 0 && v > 0) pids.push_back(static_cast<int>(v));
  }
  closedir(d);
  return pids;
}

// ---------------------------------------------------------------------------------------------------
// Starting processes

DWORD ErrnoToError(int Err) {
  switch (Err) {
  case 0:
    return ERROR_SUCCESS;
  case ENOENT:
    return ERROR_FILE_NOT_FOUND;
  case ENOTDIR:
    return ERROR_DIRECTORY;
  case EACCES:
  case EPERM:
    return ERROR_ACCESS_DENIED;
  case ENOEXEC:
    return ERROR_BAD_EXE_FORMAT;
  case ENOMEM:
  case EAGAIN:
    return ERROR_NOT_ENOUGH_MEMORY;
  case ENAMETOOLONG:
    return ERROR_FILENAME_EXCED_RANGE;
  default:
    return ERROR_INVALID_PARAMETER;
  }
}

int SpawnProcess(const TSpawnRequest& Req, int& Pid) {
  Pid = 0;
  if (Req.Program.empty()) return ENOENT;
  std::vector<char*> argv;
  // The pointers borrow the strings of Req.Args, which therefore must stay unchanged until the
  // spawn call returns; the null after them marks the end of the list.
  for (const std::string& a : Req.Args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_init(&actions);
  // The new program starts with no blocked signals and default actions, whatever this process set up.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // The actions of SIGKILL and SIGSTOP cannot be changed, so they are left out of the set to
  // reset.
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (Req.NewSession) flags |= POSIX_SPAWN_SETSID;
  posix_spawnattr_setflags(&attr, flags);
  // File actions run in the order they are added, so a descriptor given in StdFds replaces
  // /dev/null for that stream.
  if (Req.NullStdio) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  for (int i = 0; i < 3; ++i)
    if (Req.StdFds[i] >= 0) posix_spawn_file_actions_adddup2(&actions, Req.StdFds[i], i);
  if (!Req.WorkDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, Req.WorkDir.c_str());
  // Closing comes after the copies above, since the descriptors they copy from may be 3 or higher
  // and must still be open then.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  pid_t pid = 0;
  // A name without a slash is searched along PATH; one with a slash is used as a path.
  int rc = Req.Program.find('/') == std::string::npos
               ? posix_spawnp(&pid, Req.Program.c_str(), &actions, &attr, argv.data(), environ)
               : posix_spawn(&pid, Req.Program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc == 0) Pid = pid;
  return rc;
}

void CommandLineToSpawn(const String& Program, const String& Arguments, TSpawnRequest& Req) {
  // A bare name such as "ls" is kept as it is, so that SpawnProcess searches PATH for it; a name
  // with a separator or a colon is converted as a path.
  std::string native = Program.find(u'\\') == String::npos && Program.find(u':') == String::npos &&
                               Program.find(u'/') == String::npos
                           ? StringToUTF8(Program)
                           : NativePath(Program);
  // A relative path is fixed against the current directory now, because the child changes to
  // WorkDir before the program is looked up: "tools/x" in "/srv" becomes "/srv/tools/x". If that
  // fails, the path stays relative.
  if (native.find('/') != std::string::npos && native[0] != '/') {
    std::error_code ec;
    std::string abs = std::filesystem::absolute(native, ec).string();
    if (!ec) native = abs;
  }
  Req.Program = native;
  // Earlier arguments are replaced; the request's directory, descriptors and flags stay as the
  // caller set them.
  Req.Args.clear();
  Req.Args.push_back(native);
  for (const String& a : CommandLineToArgs(Arguments))
    Req.Args.push_back(StringToUTF8(a));
}

} // namespace kxsys
