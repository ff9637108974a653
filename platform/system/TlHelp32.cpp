/*
 * Takes a one-time copy of the running processes from /proc and hands it out entry by entry. The
 * entries and a cursor sit in an object behind a handle, so processes that start or end later do
 * not change what a walk returns. Process32First rewinds the cursor and Process32Next goes on from
 * it; both use one step function, which moves the cursor under the snapshot's lock.
 */
#include "platform/system/TlHelp32.h"

#include <vector>

#include "platform/runtime/SysUtils.h"
#include "platform/system/SysInternal.h"

using namespace kxsys;

namespace {

class TSnapshot : public TKernelObject {
 public:
  std::mutex Lock;
  std::vector<PROCESSENTRY32W> Entries;
  size_t Next = 0;
};

BOOL Step(HANDLE hSnapshot, PROCESSENTRY32W* lppe, bool First) {
  auto snap = HandleAs<TSnapshot>(hSnapshot);
  if (!snap) return FALSE;
  if (!lppe) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (lppe->dwSize < sizeof(PROCESSENTRY32W)) {
    SetLastError(ERROR_BAD_LENGTH);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(snap->Lock);
  if (First) snap->Next = 0;
  if (snap->Next >= snap->Entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *lppe = snap->Entries[snap->Next++];
  return TRUE;
}

} // namespace

HANDLE CreateToolhelp32Snapshot(DWORD dwFlags, DWORD) {
  if (!(dwFlags & TH32CS_SNAPPROCESS)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return INVALID_HANDLE_VALUE;
  }
  auto snap = std::make_shared<TSnapshot>();
  for (int pid : ListProcessIds()) {
    TProcFacts facts;
    // A process can end between the listing and this read; it is then left out, as zombies and
    // dead ones are.
    if (!ReadProcFacts(pid, facts) || facts.State == 'Z' || facts.State == 'X') continue;
    std::string exe = ProcessExePath(pid);
    std::string name = exe.empty() ? facts.Comm : exe.substr(exe.rfind('/') + 1);
    String wide = UTF8ToString(name).substr(0, MAX_PATH - 1);
    PROCESSENTRY32W e{};
    e.dwSize = sizeof(e);
    e.cntUsage = 0;
    e.th32ProcessID = static_cast<DWORD>(pid);
    e.cntThreads = static_cast<DWORD>(facts.Threads);
    e.th32ParentProcessID = static_cast<DWORD>(facts.ParentPid);
    e.pcPriClassBase = 8;
    // copy writes no terminator: the cut to MAX_PATH - 1 leaves at least one element of the zeroed
    // array as the closing zero.
    wide.copy(e.szExeFile, wide.size());
    snap->Entries.push_back(e);
  }
  return AddHandle(snap);
}

BOOL Process32First(HANDLE hSnapshot, PROCESSENTRY32W* lppe) {
  return Step(hSnapshot, lppe, true);
}
BOOL Process32Next(HANDLE hSnapshot, PROCESSENTRY32W* lppe) {
  return Step(hSnapshot, lppe, false);
}
