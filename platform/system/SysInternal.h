// Shared inside kx_system only: the handle table, process starting and the facts read from /proc.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/system/WinBase.h"

namespace kxsys {

// ---------------------------------------------------------------------------------------------------
// Handle table (the platform's, platform/runtime/Handles.h): a handle names an object, so a stale or made-up
// handle is found missing instead of being followed.
class TKernelObject {
 public:
  virtual ~TKernelObject();
  // Whether CloseHandle may close it (service handles have their own close).
  virtual bool GenericClose() const { return true; }
};

HANDLE AddHandle(std::shared_ptr<TKernelObject> Obj);
std::shared_ptr<TKernelObject> FindHandle(HANDLE H);
std::shared_ptr<TKernelObject> RemoveHandle(HANDLE H);

// The object of that handle when it has type T, else nullptr with ERROR_INVALID_HANDLE.
template <class T> std::shared_ptr<T> HandleAs(HANDLE H) {
  auto obj = std::dynamic_pointer_cast<T>(FindHandle(H));
  if (!obj) SetLastError(ERROR_INVALID_HANDLE);
  return obj;
}

// ---------------------------------------------------------------------------------------------------
// Processes

// A process as /proc shows it. StartTime (clock ticks after boot) tells a reused id apart.
struct TProcFacts {
  int Pid = 0;
  int ParentPid = 0;
  char State = 0; // 'R', 'S', 'Z' ...
  unsigned long long StartTime = 0;
  int Threads = 0;
  std::string Comm; // the kernel's short name
};
bool ReadProcFacts(int Pid, TProcFacts& Facts);
// Alive (not ended, not a zombie) and, when StartTime is not 0, the same process as then.
bool ProcessAlive(int Pid, unsigned long long StartTime);
// The executable's full path, or empty when it cannot be read.
std::string ProcessExePath(int Pid);
std::vector<int> ListProcessIds();

struct TSpawnRequest {
  std::string Program;           // native; searched along PATH when it has no '/'
  std::vector<std::string> Args; // argv, Args[0] included
  std::string WorkDir;           // empty: inherited
  bool NewSession = false;       // detached from our session and terminal
  bool NullStdio = false;        // standard input and output on /dev/null
  int StdFds[3] = {-1, -1, -1};  // descriptors for standard input, output and error (-1: unchanged)
};
// Starts the program; 0 or an errno value.
int SpawnProcess(const TSpawnRequest& Req, int& Pid);
DWORD ErrnoToError(int Err);

// A process as its handles see it. A process started by this program is watched from the start: its
// exit code is collected as soon as it ends, so it never lingers as a zombie.
struct TProcessState {
  int Pid = 0;
  unsigned long long StartTime = 0;
  bool Child = false;
  std::mutex Lock;
  std::condition_variable Changed;
  bool Ended = false;
  DWORD ExitCode = STILL_ACTIVE;
  bool Watched = false;
};
// The state of a process just started by this program (watched at once).
std::shared_ptr<TProcessState> WatchChild(int Pid);
// A handle on a process; ThreadHandle makes it the handle of the process's main thread.
HANDLE NewProcessHandle(const std::shared_ptr<TProcessState>& State, DWORD Access, bool ThreadHandle);

// Program and argv for a command line (program, arguments) as CreateProcess reads it; the program is
// mapped to a native path.
void CommandLineToSpawn(const String& Program, const String& Arguments, TSpawnRequest& Req);

} // namespace kxsys
