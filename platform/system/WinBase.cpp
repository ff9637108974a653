/*
 * Carries out the platform's process, pipe, wait and console-event calls with Linux primitives.
 * Handles resolve to shared objects, so an object in use outlives a CloseHandle on another thread.
 * Process handles lead to a TProcessState, which a detached watcher thread or a /proc lookup marks
 * as ended under its lock; waits and exit-code queries read it there. Codes given to
 * TerminateProcess wait in a separate map until the end is noticed. Pipe ends own their descriptor
 * and keep peeked bytes for later reads.
 */
#include "platform/system/WinBase.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/CommandLine.h"
#include "platform/system/HostNames.h"
#include "platform/system/SysInternal.h"

using namespace kxsys;

namespace {

// What a process or thread handle stands for. Several handles can share one State while each
// carries its own Access. Thread makes GetExitCodeProcess and TerminateProcess refuse the handle;
// waits accept both kinds.
class TProcessObject : public TKernelObject {
 public:
  TProcessObject(std::shared_ptr<TProcessState> AState, DWORD AAccess, bool AThread)
      : State(std::move(AState)), Access(AAccess), Thread(AThread) {}
  std::shared_ptr<TProcessState> State;
  DWORD Access;
  bool Thread;
};

// One end of an anonymous pipe; the descriptor closes with the last reference.
class TPipeEnd : public TKernelObject {
 public:
  TPipeEnd(int AFd, bool AReads) : Fd(AFd), Reads(AReads) {}
  ~TPipeEnd() override { close(Fd); }
  TPipeEnd(const TPipeEnd&) = delete;
  TPipeEnd& operator=(const TPipeEnd&) = delete;
  int Fd;
  bool Reads;
  // Bytes a peek took from the descriptor; reads take them first.
  std::mutex Lock;
  std::string Peeked;
};

// A valid pipe handle of the wrong direction gives ERROR_ACCESS_DENIED; for a handle that is no
// pipe end, HandleAs has already set ERROR_INVALID_HANDLE.
std::shared_ptr<TPipeEnd> PipeOf(HANDLE H, bool Reads) {
  auto p = HandleAs<TPipeEnd>(H);
  if (p && p->Reads != Reads) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return p;
}

// Exit codes given to TerminateProcess, by process (id and start time), for the exit code afterwards.
std::mutex TerminatedLock;
// The start time keeps a later process with a reused id from picking up an old code. The key also
// lets a code stored through an OpenProcess handle be found by the watcher of the same child,
// whose state is a different object.
std::map<std::pair<int, unsigned long long>, DWORD> TerminatedCodes;

// Takes the code left by TerminateProcess, if there is one, and erases it, so an entry is used
// once. Otherwise a signal gives 128 plus its number (SIGKILL, 9, gives 137), and -1, passed where
// no wait status is at hand, gives 0.
DWORD CodeAfterSignal(const TProcessState& S, int Signal) {
  std::lock_guard<std::mutex> g(TerminatedLock);
  auto it = TerminatedCodes.find({S.Pid, S.StartTime});
  if (it != TerminatedCodes.end()) {
    DWORD code = it->second;
    TerminatedCodes.erase(it);
    return code;
  }
  return Signal < 0 ? 0 : 128 + static_cast<DWORD>(Signal);
}

// Flag and code change under the same lock that waiters and GetExitCodeProcess hold, so nobody
// sees Ended set with the old code, and a waiter cannot miss the notification between its check
// and its sleep.
void MarkEnded(TProcessState& S, DWORD Code) {
  std::lock_guard<std::mutex> g(S.Lock);
  S.Ended = true;
  S.ExitCode = Code;
  S.Changed.notify_all();
}

// Blocks until the process ends (a child is also collected), then marks its state.
void WatchUntilEnd(const std::shared_ptr<TProcessState>& S) {
  if (S->Child) {
    int status = 0;
    pid_t r;
    do
      r = waitpid(S->Pid, &status, 0);
    while (r < 0 && errno == EINTR);
    // Stays 0 when waitpid fails: the state is still marked as ended, so waiters are released.
    DWORD code = 0;
    if (r > 0 && WIFEXITED(status))
      code = static_cast<DWORD>(WEXITSTATUS(status));
    else if (r > 0 && WIFSIGNALED(status))
      code = CodeAfterSignal(*S, WTERMSIG(status));
    MarkEnded(*S, code);
    return;
  }
  // waitpid works only for children; for other processes a pidfd becomes readable at the end. The
  // identity check comes after the open on purpose: if the start time still matches then, the
  // descriptor belongs to the process meant and not to a later one with the same id.
  int fd = static_cast<int>(syscall(SYS_pidfd_open, S->Pid, 0));
  if (fd >= 0 && ProcessAlive(S->Pid, S->StartTime)) {
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
  }
  if (fd >= 0) close(fd);
  MarkEnded(*S, CodeAfterSignal(*S, -1));
}

// Starts at most one watcher per state, since Watched is tested and set in one locked step. The
// thread captures its own reference to the state, so it may outlive every handle.
void StartWatcher(const std::shared_ptr<TProcessState>& S) {
  {
    std::lock_guard<std::mutex> g(S->Lock);
    if (S->Watched || S->Ended) return;
    S->Watched = true;
  }
  std::thread([S] { WatchUntilEnd(S); }).detach();
}

// Whether the process has ended; a process not watched is looked up in /proc.
bool HasEnded(const std::shared_ptr<TProcessState>& S) {
  std::unique_lock<std::mutex> g(S->Lock);
  // Once a watcher exists its word counts, even if /proc already shows the process gone: only the
  // watcher has a child's real exit code.
  if (S->Ended || S->Watched) return S->Ended;
  // Released before the lookup because MarkEnded takes the same lock, which is not recursive.
  g.unlock();
  if (ProcessAlive(S->Pid, S->StartTime)) return false;
  MarkEnded(*S, CodeAfterSignal(*S, -1));
  return true;
}

std::shared_ptr<TProcessObject> ProcessOf(HANDLE H) {
  return HandleAs<TProcessObject>(H);
}

} // namespace

namespace kxsys {

std::shared_ptr<TProcessState> WatchChild(int Pid) {
  auto s = std::make_shared<TProcessState>();
  s->Pid = Pid;
  s->Child = true;
  TProcFacts facts;
  // Read before the watcher starts: a child that has already ended normally stays in /proc as a
  // zombie until it is collected, and the watcher collects it.
  if (ReadProcFacts(Pid, facts)) s->StartTime = facts.StartTime;
  StartWatcher(s);
  return s;
}

HANDLE NewProcessHandle(const std::shared_ptr<TProcessState>& State, DWORD Access, bool ThreadHandle) {
  return AddHandle(std::make_shared<TProcessObject>(State, Access, ThreadHandle));
}

} // namespace kxsys

// ---------------------------------------------------------------------------------------------------
// Handles and waits

BOOL CloseHandle(HANDLE hObject) {
  auto obj = FindHandle(hObject);
  // GenericClose is asked before the removal, so a handle that needs its own close call stays in
  // the table.
  if (!obj || !obj->GenericClose() || !RemoveHandle(hObject)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  auto p = ProcessOf(hHandle);
  if (!p) return WAIT_FAILED;
  if (!(p->Access & SYNCHRONIZE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return WAIT_FAILED;
  }
  if (HasEnded(p->State)) return WAIT_OBJECT_0;
  // A zero time-out is a plain query and starts no thread.
  if (dwMilliseconds == 0) return WAIT_TIMEOUT;
  // Without a watcher nothing would signal Changed for a process opened by id. For a child this
  // does nothing, as WatchChild has started one.
  StartWatcher(p->State);
  TProcessState& s = *p->State;
  std::unique_lock<std::mutex> g(s.Lock);
  bool ended = ClockWaitFor(s.Changed, g, TimeoutToMicros(dwMilliseconds), [&s] { return s.Ended; });
  return ended ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

// ---------------------------------------------------------------------------------------------------
// Pipes

BOOL CreatePipe(HANDLE* hReadPipe, HANDLE* hWritePipe, SECURITY_ATTRIBUTES*, DWORD) {
  if (!hReadPipe || !hWritePipe) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int fds[2];
  // O_CLOEXEC keeps both ends from leaking into started programs; a stray copy of the write end
  // there would keep the reader from ever seeing the end of the pipe.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    SetLastError(ErrnoToError(errno));
    return FALSE;
  }
  *hReadPipe = AddHandle(std::make_shared<TPipeEnd>(fds[0], true));
  *hWritePipe = AddHandle(std::make_shared<TPipeEnd>(fds[1], false));
  return TRUE;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPVOID lpOverlapped) {
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  auto p = PipeOf(hFile, true);
  if (!p) return FALSE;
  if (lpOverlapped || (!lpBuffer && nNumberOfBytesToRead)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> g(p->Lock);
    // Peeked bytes are older than those still in the pipe, so they go out first. The request is
    // not topped up from the pipe, since that could block: with 3 bytes stored and 10 asked for,
    // the call returns 3.
    if (!p->Peeked.empty()) {
      const std::size_t n = std::min<std::size_t>(nNumberOfBytesToRead, p->Peeked.size());
      std::copy_n(p->Peeked.data(), n, static_cast<char*>(lpBuffer));
      p->Peeked.erase(0, n);
      if (lpNumberOfBytesRead) *lpNumberOfBytesRead = static_cast<DWORD>(n);
      return TRUE;
    }
  }
  // The blocking read runs without the lock, so a waiting reader does not hold up a peek on the
  // same end.
  ssize_t n;
  do
    n = read(p->Fd, lpBuffer, nNumberOfBytesToRead);
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    SetLastError(ErrnoToError(errno));
    return FALSE;
  }
  // read returns 0 at the end of the pipe but also for a request of 0 bytes, which has to remain a
  // success.
  if (n == 0 && nNumberOfBytesToRead > 0) {
    SetLastError(ERROR_BROKEN_PIPE);
    return FALSE;
  }
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = static_cast<DWORD>(n);
  return TRUE;
}

BOOL PeekNamedPipe(HANDLE hNamedPipe, LPVOID lpBuffer, DWORD nBufferSize, LPDWORD lpBytesRead,
                   LPDWORD lpTotalBytesAvail, LPDWORD lpBytesLeftThisMessage) {
  if (lpBytesRead) *lpBytesRead = 0;
  if (lpTotalBytesAvail) *lpTotalBytesAvail = 0;
  if (lpBytesLeftThisMessage) *lpBytesLeftThisMessage = 0;
  auto p = PipeOf(hNamedPipe, true);
  if (!p) return FALSE;
  std::lock_guard<std::mutex> g(p->Lock);
  int waiting = 0;
  if (ioctl(p->Fd, FIONREAD, &waiting) != 0) {
    SetLastError(ErrnoToError(errno));
    return FALSE;
  }
  // A pipe cannot be read without taking the bytes: the ones asked for are taken into the end's store,
  // which reads empty first.
  const std::size_t wanted = lpBuffer ? nBufferSize : 0;
  // Only the shortfall is taken, and no more than FIONREAD reported; an empty pipe is not read, as
  // that would wait. With 4 bytes stored, 10 wanted and 3 waiting, it takes min(6, 3) = 3, leaving
  // 7 stored and 0 waiting.
  if (wanted > p->Peeked.size() && waiting > 0) {
    std::string more(std::min(wanted - p->Peeked.size(), static_cast<std::size_t>(waiting)), '\0');
    ssize_t n;
    do
      n = read(p->Fd, more.data(), more.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) {
      SetLastError(ErrnoToError(errno));
      return FALSE;
    }
    p->Peeked.append(more.data(), static_cast<std::size_t>(n));
    waiting -= static_cast<int>(n);
  }
  if (lpBuffer) {
    const std::size_t n = std::min(wanted, p->Peeked.size());
    std::copy_n(p->Peeked.data(), n, static_cast<char*>(lpBuffer));
    if (lpBytesRead) *lpBytesRead = static_cast<DWORD>(n);
  }
  // Bytes already taken into the store still count as available to the caller; in the example
  // above the total is 0 + 7 = 7.
  waiting += static_cast<int>(p->Peeked.size());
  if (waiting == 0) {
    // Nothing waiting: ended when poll reports a hang-up.
    pollfd q{p->Fd, POLLIN, 0};
    // The POLLIN test covers bytes that arrived after FIONREAD: the pipe is then not at its end,
    // and the call succeeds with a total of 0.
    if (poll(&q, 1, 0) > 0 && (q.revents & POLLHUP) && !(q.revents & POLLIN)) {
      SetLastError(ERROR_BROKEN_PIPE);
      return FALSE;
    }
  }
  if (lpTotalBytesAvail) *lpTotalBytesAvail = static_cast<DWORD>(waiting);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Processes

BOOL CreateProcess(LPCWSTR lpApplicationName, LPCWSTR lpCommandLine, SECURITY_ATTRIBUTES*,
                   SECURITY_ATTRIBUTES*, BOOL, DWORD dwCreationFlags, LPVOID, LPCWSTR lpCurrentDirectory,
                   STARTUPINFOW* lpStartupInfo, PROCESS_INFORMATION* lpProcessInformation) {
  if (!lpProcessInformation ||
      ((!lpApplicationName || !*lpApplicationName) && (!lpCommandLine || !*lpCommandLine))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  String program, arguments;
  const String cmdLine = lpCommandLine ? String(lpCommandLine) : String();
  if (lpApplicationName && *lpApplicationName) {
    // The command line then holds the whole argv, the program's own name first.
    program = lpApplicationName;
    // Split off only to be dropped: it repeats the program's name and must not be passed on as an
    // argument.
    String first;
    SplitBinaryPath(cmdLine, first, arguments);
  } else {
    SplitBinaryPath(cmdLine, program, arguments);
  }
  TSpawnRequest req;
  CommandLineToSpawn(program, arguments, req);
  if (lpCurrentDirectory && *lpCurrentDirectory) {
    req.WorkDir = NativePath(lpCurrentDirectory);
    std::error_code ec;
    // Checked before the start so that a bad folder gets its own error code. The error_code
    // overload makes a failed lookup count as no directory instead of throwing.
    if (!std::filesystem::is_directory(req.WorkDir, ec)) {
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
  }
  req.NewSession = (dwCreationFlags & (DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP)) != 0;
  // The pipe ends stay referenced until the process has started.
  std::shared_ptr<TPipeEnd> std[3];
  if (lpStartupInfo && (lpStartupInfo->dwFlags & STARTF_USESTDHANDLES)) {
    HANDLE given[3] = {lpStartupInfo->hStdInput, lpStartupInfo->hStdOutput, lpStartupInfo->hStdError};
    for (int i = 0; i < 3; ++i) {
      // A null handle leaves the descriptor at -1, which means unchanged.
      if (!given[i]) continue;
      std[i] = HandleAs<TPipeEnd>(given[i]);
      if (!std[i]) return FALSE;
      req.StdFds[i] = std[i]->Fd;
    }
  }
  int pid = 0;
  if (int err = SpawnProcess(req, pid)) {
    SetLastError(ErrnoToError(err));
    return FALSE;
  }
  // Both handles share this state, so one watcher serves them and a wait on hThread ends with the
  // process.
  auto state = WatchChild(pid);
  lpProcessInformation->hProcess = NewProcessHandle(state, PROCESS_ALL_ACCESS, false);
  lpProcessInformation->hThread = NewProcessHandle(state, PROCESS_ALL_ACCESS, true);
  lpProcessInformation->dwProcessId = static_cast<DWORD>(pid);
  // On Linux the main thread's id equals the process id.
  lpProcessInformation->dwThreadId = static_cast<DWORD>(pid);
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  auto p = ProcessOf(hProcess);
  if (!p || p->Thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!lpExitCode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Called for its effect, not its result: for a process without a watcher it checks /proc and
  // marks the state that is read next.
  HasEnded(p->State);
  std::lock_guard<std::mutex> g(p->State->Lock);
  *lpExitCode = p->State->Ended ? p->State->ExitCode : STILL_ACTIVE;
  return TRUE;
}

HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL, DWORD dwProcessId) {
  TProcFacts facts;
  // Ids above 0x7FFFFFFF would turn negative as int. Zombies and dead processes count as ended and
  // cannot be opened.
  if (dwProcessId == 0 || dwProcessId > 0x7FFFFFFF || !ReadProcFacts(static_cast<int>(dwProcessId), facts) ||
      facts.State == 'Z' || facts.State == 'X') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Child stays false even for a child of this program: the watcher from CreateProcess already
  // collects it, and a second waitpid would compete for its status. No watcher runs until somebody
  // waits.
  auto s = std::make_shared<TProcessState>();
  s->Pid = facts.Pid;
  s->StartTime = facts.StartTime;
  return NewProcessHandle(s, dwDesiredAccess, false);
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
  auto p = ProcessOf(hProcess);
  if (!p || p->Thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!(p->Access & PROCESS_TERMINATE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Pid and StartTime can be read without the state's lock, because they are set before a handle
  // exists and do not change afterwards.
  const TProcessState& s = *p->State;
  if (HasEnded(p->State)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  {
    // Stored before the signal is sent, because the watcher may notice the end and look for the
    // code right after kill. A failed kill takes the entry back.
    std::lock_guard<std::mutex> g(TerminatedLock);
    TerminatedCodes[{s.Pid, s.StartTime}] = uExitCode;
  }
  if (kill(s.Pid, SIGKILL) != 0) {
    std::lock_guard<std::mutex> g(TerminatedLock);
    TerminatedCodes.erase({s.Pid, s.StartTime});
    SetLastError(ErrnoToError(errno));
    return FALSE;
  }
  return TRUE;
}

DWORD GetCurrentProcessId() {
  return static_cast<DWORD>(getpid());
}

HANDLE GetCurrentProcess() {
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
}

BOOL GetProcessTimes(HANDLE hProcess, FILETIME* lpCreationTime, FILETIME* lpExitTime, FILETIME* lpKernelTime,
                     FILETIME* lpUserTime) {
  if (hProcess != GetCurrentProcess()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Null targets are skipped, so a caller may ask for only some of the times. The 64-bit count is
  // split into its low and high 32 bits.
  auto put = [](FILETIME* T, std::uint64_t Units) {
    if (!T) return;
    T->dwLowDateTime = static_cast<DWORD>(Units & 0xFFFFFFFFu);
    T->dwHighDateTime = static_cast<DWORD>(Units >> 32);
  };
  auto units = [](const timeval& V) {
    // A second is 10,000,000 units of 100 ns and a microsecond is 10, so 1.5 s gives 10,000,000 +
    // 5,000,000 = 15,000,000.
    return static_cast<std::uint64_t>(V.tv_sec) * 10000000u + static_cast<std::uint64_t>(V.tv_usec) * 10u;
  };
  put(lpCreationTime, 0);
  put(lpExitTime, 0);
  put(lpKernelTime, units(usage.ru_stime));
  put(lpUserTime, units(usage.ru_utime));
  return TRUE;
}

namespace {

std::mutex gCtrlLock;
std::vector<PHANDLER_ROUTINE> gCtrlHandlers;
bool gCtrlThreadStarted = false;

void CtrlThread(sigset_t Set) {
  for (;;) {
    int sig = 0;
    // Both signals are blocked, so they stay pending until sigwait takes them. Handlers therefore
    // run on an ordinary thread and are not bound by the limits of a signal handler.
    if (sigwait(&Set, &sig) != 0) continue;
    const DWORD event = sig == SIGINT ? CTRL_C_EVENT : CTRL_CLOSE_EVENT;
    std::vector<PHANDLER_ROUTINE> handlers;
    {
      std::lock_guard<std::mutex> g(gCtrlLock);
      // Copied so that the handlers run without the lock; one that calls SetConsoleCtrlHandler
      // would otherwise deadlock on it.
      handlers = gCtrlHandlers;
    }
    bool handled = false;
    for (auto it = handlers.rbegin(); it != handlers.rend() && !handled; ++it)
      handled = (*it)(event) != FALSE;
    // Also reached when all handlers have been removed, since this thread keeps running. _Exit
    // skips atexit functions and static destructors.
    if (!handled) std::_Exit(1);
  }
}

} // namespace

BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE HandlerRoutine, BOOL Add) {
  if (!HandlerRoutine) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(gCtrlLock);
  if (!Add) {
    // A handler added twice is listed twice; removal takes the older entry and leaves the other.
    auto it = std::find(gCtrlHandlers.begin(), gCtrlHandlers.end(), HandlerRoutine);
    if (it == gCtrlHandlers.end()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    gCtrlHandlers.erase(it);
    return TRUE;
  }
  gCtrlHandlers.push_back(HandlerRoutine);
  if (!gCtrlThreadStarted) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // Must come before the thread starts: the thread inherits the mask, and sigwait needs the
    // signals blocked, or their default action would end the process.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(CtrlThread, set).detach();
    gCtrlThreadStarted = true;
  }
  return TRUE;
}

DWORD GetProcessId(HANDLE Process) {
  // A thread handle works too and gives the id of its process.
  auto p = ProcessOf(Process);
  return p ? static_cast<DWORD>(p->State->Pid) : 0;
}

// ---------------------------------------------------------------------------------------------------
// Computer name

BOOL GetComputerName(LPWSTR lpBuffer, LPDWORD nSize) {
  if (!nSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const String host = GetHostName();
  if (host.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  String name;
  for (auto c = host.begin(); c != host.end() && *c != u'.' && name.size() < MAX_COMPUTERNAME_LENGTH; ++c)
    name += *c >= u'a' && *c <= u'z' ? static_cast<Char>(*c - u'a' + u'A') : *c;
  // For the host "web01.lan" the name is "WEB01": 6 characters are needed with the zero, and
  // success reports 5.
  const DWORD needed = static_cast<DWORD>(name.size()) + 1;
  if (!lpBuffer || *nSize < needed) {
    *nSize = needed;
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  name.copy(lpBuffer, name.size());
  lpBuffer[name.size()] = 0;
  *nSize = static_cast<DWORD>(name.size());
  return TRUE;
}
