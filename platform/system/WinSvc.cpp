/*
 * Keeps a table of services as registry keys and runs each service as an ordinary process. A
 * manager handle leads to service handles, and a service handle holds just a name and the granted
 * access, so calls on a service check the access with ScObject and look up its key by that name.
 * StartService writes a TStatusRecord into the key, KxSetServiceStatus replaces it from inside the
 * service process, and CurrentStatus turns it into a status by checking whether that process still
 * lives. The registry is thus the state shared between processes.
 */
#include "platform/system/WinSvc.h"

#include <csignal>
#include <cstring>
#include <optional>
#include <unistd.h>

#include "platform/registry/WinReg.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/CommandLine.h"
#include "platform/system/HostNames.h"
#include "platform/system/SysInternal.h"

using namespace kxsys;

namespace {

const String kServicesKey = u"SYSTEM\\CurrentControlSet\\Services\\";

// One type serves both kinds of handle, and Manager tells them apart, so ScObject can refuse a
// service handle where a manager handle is wanted and the reverse.
class TScObject : public TKernelObject {
 public:
  bool GenericClose() const override { return false; }
  bool Manager = false;
  DWORD Access = 0;
  String Name; // services only
};

SC_HANDLE AsScHandle(HANDLE H) {
  return reinterpret_cast<SC_HANDLE>(H);
}
HANDLE AsHandle(SC_HANDLE H) {
  return reinterpret_cast<HANDLE>(H);
}

// Returns FALSE so that callers can set the error and leave in one statement.
BOOL Fail(DWORD Code) {
  SetLastError(Code);
  return FALSE;
}

// The object of a handle of the wanted kind, holding the wanted access; else nullptr with the error set.
std::shared_ptr<TScObject> ScObject(SC_HANDLE H, bool Manager, DWORD NeededAccess) {
  // The cast gives null for another kind of kernel object too, so that also ends as
  // ERROR_INVALID_HANDLE.
  auto obj = std::dynamic_pointer_cast<TScObject>(FindHandle(AsHandle(H)));
  if (!obj || obj->Manager != Manager) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // All needed bits must be present: a handle with 0x0014 passes for SERVICE_START (0x0010) and
  // fails for SERVICE_STOP (0x0020). A need of 0 passes.
  if ((obj->Access & NeededAccess) != NeededAccess) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return obj;
}

// A backslash in the name would make the joined path address a deeper key than the service's own.
// The length limit is inclusive: 255 characters pass, 256 do not.
bool ValidName(LPCWSTR Name) {
  if (!Name || !*Name) return false;
  String s(Name);
  return s.size() <= KX_MAX_SERVICE_NAME && s.find(u'/') == String::npos && s.find(u'\\') == String::npos;
}

// ---------------------------------------------------------------------------------------------------
// The service's key

class TServiceKey {
 public:
  // Closes the key on every return path of the callers. Call Open or Create once per object,
  // because each overwrites FKey without closing an earlier key.
  ~TServiceKey() {
    if (FKey) RegCloseKey(FKey);
  }
  // ERROR_SUCCESS, or the registry's code.
  LSTATUS Open(const String& Name, REGSAM Access) {
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, (kServicesKey + Name).c_str(), 0, Access, &FKey);
  }
  LSTATUS Create(const String& Name, DWORD* Disposition) {
    // An existing key is opened and also gives ERROR_SUCCESS; *Disposition tells the two cases
    // apart.
    return RegCreateKeyExW(HKEY_LOCAL_MACHINE, (kServicesKey + Name).c_str(), 0, nullptr,
                           REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &FKey, Disposition);
  }
  // Asks for the size first, then reads into a string of that size. A missing value or one that is
  // not text gives nullopt.
  std::optional<String> Text(LPCWSTR Value) const {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(FKey, Value, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    String s(size / sizeof(char16_t), u'\0');
    if (RegQueryValueExW(FKey, Value, nullptr, &type, reinterpret_cast<BYTE*>(s.data()), &size) !=
        ERROR_SUCCESS)
      return std::nullopt;
    // The size is in bytes and includes a stored terminator: "abc" takes 8 bytes, which gives 4
    // characters, and the loop below removes the zero to leave 3.
    s.resize(size / sizeof(char16_t));
    while (!s.empty() && s.back() == 0)
      s.pop_back();
    return s;
  }
  // A missing value or one of another type gives Default, so callers need no error path.
  DWORD Number(LPCWSTR Value, DWORD Default) const {
    DWORD v = 0, type = 0, size = sizeof(v);
    if (RegQueryValueExW(FKey, Value, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
      return Default;
    return v;
  }
  // The size must match exactly, so a value saved with another size of T is refused. After false,
  // Data may already have been written to.
  template <class T> bool Binary(LPCWSTR Value, T& Data) const {
    DWORD type = 0, size = sizeof(T);
    return RegQueryValueExW(FKey, Value, nullptr, &type, reinterpret_cast<BYTE*>(&Data), &size) ==
               ERROR_SUCCESS &&
           type == REG_BINARY && size == sizeof(T);
  }
  LSTATUS SetText(LPCWSTR Value, const String& S, DWORD Type = REG_SZ) {
    return RegSetValueExW(FKey, Value, 0, Type, reinterpret_cast<const BYTE*>(S.c_str()),
                          static_cast<DWORD>((S.size() + 1) * sizeof(char16_t)));
  }
  LSTATUS SetNumber(LPCWSTR Value, DWORD V) {
    return RegSetValueExW(FKey, Value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&V), sizeof(V));
  }
  template <class T> LSTATUS SetBinary(LPCWSTR Value, const T& Data) {
    return RegSetValueExW(FKey, Value, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&Data), sizeof(T));
  }

 private:
  HKEY FKey = nullptr;
};

// Opens the key of a service whose handle is open; a key gone since gives ERROR_SERVICE_MARKED_FOR_DELETE.
bool OpenServiceKey(TServiceKey& Key, const String& Name, REGSAM Access) {
  LSTATUS rc = Key.Open(Name, Access);
  if (rc == ERROR_SUCCESS) return true;
  SetLastError(rc == ERROR_FILE_NOT_FOUND ? ERROR_SERVICE_MARKED_FOR_DELETE : static_cast<DWORD>(rc));
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Status: the process recorded in "KxStatus" and what it reported.

struct TStatusRecord {
  // 0 means that no process is recorded, which CurrentStatus takes as stopped.
  DWORD Pid;
  DWORD Reported;      // the process reports its own status (the service framework)
  DWORD StopRequested; // a stop was sent to a process that does not report
  // Brings the leading DWORDs to 16 bytes, so StartTime needs no padding before it. The record is
  // stored as raw bytes: changing its size makes Binary refuse records already in the registry.
  DWORD Reserved;
  // Identifies the process together with Pid, because the system can give the same pid to a later
  // process.
  UInt64 StartTime;
  SERVICE_STATUS Status;
};
const Char* const kStatusValue = u"KxStatus";

// Derives the status from the stored record and the process itself. No record or a dead process
// means stopped, a live process that reports is taken at its word, and any other live process
// counts as running, or as stopping once a stop was sent. The type comes from the key, not from
// the report.
SERVICE_STATUS_PROCESS CurrentStatus(const TServiceKey& Key) {
  SERVICE_STATUS_PROCESS s{};
  s.dwServiceType = Key.Number(u"Type", SERVICE_WIN32_OWN_PROCESS);
  s.dwCurrentState = SERVICE_STOPPED;
  TStatusRecord rec{};
  if (!Key.Binary(kStatusValue, rec) || rec.Pid == 0) return s;
  if (!ProcessAlive(static_cast<int>(rec.Pid), rec.StartTime)) {
    // A service that has ended keeps the exit codes of its last report; one that did not report
    // shows 0.
    if (rec.Reported) s.dwWin32ExitCode = rec.Status.dwWin32ExitCode;
    if (rec.Reported) s.dwServiceSpecificExitCode = rec.Status.dwServiceSpecificExitCode;
    return s;
  }
  if (rec.Reported) {
    s.dwCurrentState = rec.Status.dwCurrentState;
    s.dwControlsAccepted = rec.Status.dwControlsAccepted;
    s.dwWin32ExitCode = rec.Status.dwWin32ExitCode;
    s.dwServiceSpecificExitCode = rec.Status.dwServiceSpecificExitCode;
    s.dwCheckPoint = rec.Status.dwCheckPoint;
    s.dwWaitHint = rec.Status.dwWaitHint;
  } else {
    s.dwCurrentState = rec.StopRequested ? SERVICE_STOP_PENDING : SERVICE_RUNNING;
    s.dwControlsAccepted = rec.StopRequested ? 0 : SERVICE_ACCEPT_STOP;
  }
  // A service that reported SERVICE_STOPPED may still be alive for a moment; it counts as stopped
  // already and shows no process id.
  if (s.dwCurrentState != SERVICE_STOPPED) s.dwProcessId = rec.Pid;
  return s;
}

void ToServiceStatus(const SERVICE_STATUS_PROCESS& P, SERVICE_STATUS* S) {
  S->dwServiceType = P.dwServiceType;
  S->dwCurrentState = P.dwCurrentState;
  S->dwControlsAccepted = P.dwControlsAccepted;
  S->dwWin32ExitCode = P.dwWin32ExitCode;
  S->dwServiceSpecificExitCode = P.dwServiceSpecificExitCode;
  S->dwCheckPoint = P.dwCheckPoint;
  S->dwWaitHint = P.dwWaitHint;
}

// Whether a machine name means this machine.
bool IsThisMachine(LPCWSTR MachineName) {
  if (!MachineName) return true;
  String m(MachineName);
  // Takes off all leading backslashes, so "\\BOX" becomes "BOX". A name made only of them ends
  // empty and means this machine.
  while (!m.empty() && m[0] == u'\\')
    m.erase(0, 1);
  if (m.empty() || m == u"." || SameText(m, u"localhost") || m == u"127.0.0.1") return true;
  const String host = GetHostName();
  // The second test drops the domain: host "box.lan" also matches "box". Without a dot, find gives
  // npos and substr keeps the whole name.
  if (SameText(m, host) || SameText(m, host.substr(0, host.find(u'.')))) return true;
  Char name[MAX_COMPUTERNAME_LENGTH + 1];
  // Going in, the size is the room including the terminator; on success it is the length without
  // it, which String(name, size) relies on.
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  return GetComputerName(name, &size) && SameText(m, String(name, size));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Handles

SC_HANDLE OpenSCManager(LPCWSTR lpMachineName, LPCWSTR lpDatabaseName, DWORD dwDesiredAccess) {
  if (lpDatabaseName && *lpDatabaseName && !SameText(lpDatabaseName, u"ServicesActive")) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  if (!IsThisMachine(lpMachineName)) {
    SetLastError(RPC_S_SERVER_UNAVAILABLE);
    return nullptr;
  }
  auto obj = std::make_shared<TScObject>();
  obj->Manager = true;
  // Connect access is added whatever was asked for, so a manager handle from here can be used in
  // OpenService. Creating services still needs its own right.
  obj->Access = dwDesiredAccess | SC_MANAGER_CONNECT;
  return AsScHandle(AddHandle(obj));
}

SC_HANDLE OpenService(SC_HANDLE hSCManager, LPCWSTR lpServiceName, DWORD dwDesiredAccess) {
  if (!ScObject(hSCManager, true, SC_MANAGER_CONNECT)) return nullptr;
  if (!ValidName(lpServiceName)) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  TServiceKey key;
  // The key is opened just to learn whether the service exists and closes on return. The handle
  // keeps the name, so a service deleted and created again under that name is reached through the
  // old handle too.
  LSTATUS rc = key.Open(lpServiceName, KEY_READ);
  if (rc != ERROR_SUCCESS) {
    SetLastError(rc == ERROR_FILE_NOT_FOUND ? ERROR_SERVICE_DOES_NOT_EXIST : static_cast<DWORD>(rc));
    return nullptr;
  }
  auto obj = std::make_shared<TScObject>();
  obj->Access = dwDesiredAccess;
  obj->Name = lpServiceName;
  return AsScHandle(AddHandle(obj));
}

// The unnamed parameters (load order group, dependencies and password) are neither used nor
// stored. The arguments are checked before the key is created, so a refused argument adds no key.
SC_HANDLE CreateService(SC_HANDLE hSCManager, LPCWSTR lpServiceName, LPCWSTR lpDisplayName,
                        DWORD dwDesiredAccess, DWORD dwServiceType, DWORD dwStartType, DWORD dwErrorControl,
                        LPCWSTR lpBinaryPathName, LPCWSTR, LPDWORD lpdwTagId, LPCWSTR,
                        LPCWSTR lpServiceStartName, LPCWSTR) {
  if (!ScObject(hSCManager, true, SC_MANAGER_CREATE_SERVICE)) return nullptr;
  if (!ValidName(lpServiceName) || (lpDisplayName && String(lpDisplayName).size() > KX_MAX_SERVICE_NAME)) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  // At least one of the two process types must be set, and other type bits are let through: 0x110
  // passes, 0x100 alone does not.
  if (!lpBinaryPathName || !*lpBinaryPathName || dwStartType > SERVICE_DISABLED ||
      dwErrorControl > SERVICE_ERROR_CRITICAL ||
      !(dwServiceType & (SERVICE_WIN32_OWN_PROCESS | SERVICE_WIN32_SHARE_PROCESS))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  TServiceKey key;
  DWORD disposition = 0;
  LSTATUS rc = key.Create(lpServiceName, &disposition);
  if (rc != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(rc));
    return nullptr;
  }
  // Must come before any value is written: the key belongs to an existing service, whose settings
  // would be overwritten.
  if (disposition == REG_OPENED_EXISTING_KEY) {
    SetLastError(ERROR_SERVICE_EXISTS);
    return nullptr;
  }
  const String display = lpDisplayName && *lpDisplayName ? String(lpDisplayName) : String(lpServiceName);
  const String account =
      lpServiceStartName && *lpServiceStartName ? String(lpServiceStartName) : u"LocalSystem";
  // The chain stops at the first write that fails and leaves its code in rc.
  if ((rc = key.SetText(u"ImagePath", lpBinaryPathName, REG_EXPAND_SZ)) != ERROR_SUCCESS ||
      (rc = key.SetText(u"DisplayName", display)) != ERROR_SUCCESS ||
      (rc = key.SetText(u"ObjectName", account)) != ERROR_SUCCESS ||
      (rc = key.SetNumber(u"Type", dwServiceType)) != ERROR_SUCCESS ||
      (rc = key.SetNumber(u"Start", dwStartType)) != ERROR_SUCCESS ||
      (rc = key.SetNumber(u"ErrorControl", dwErrorControl)) != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(rc));
    return nullptr;
  }
  if (lpdwTagId) *lpdwTagId = 0;
  auto obj = std::make_shared<TScObject>();
  obj->Access = dwDesiredAccess;
  obj->Name = lpServiceName;
  return AsScHandle(AddHandle(obj));
}

BOOL DeleteService(SC_HANDLE hService) {
  auto svc = ScObject(hService, false, DELETE);
  if (!svc) return FALSE;
  // The KxStatus value goes with the key, so the process can no longer be found through the table.
  LSTATUS rc = RegDeleteKeyW(HKEY_LOCAL_MACHINE, (kServicesKey + svc->Name).c_str());
  if (rc == ERROR_FILE_NOT_FOUND) return Fail(ERROR_SERVICE_MARKED_FOR_DELETE);
  if (rc != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
  return TRUE;
}

BOOL CloseServiceHandle(SC_HANDLE hSCObject) {
  // The type is checked before removal, so a handle of another kernel object passed by mistake is
  // not removed. Manager and service handles both close here, whatever their access.
  auto obj = std::dynamic_pointer_cast<TScObject>(FindHandle(AsHandle(hSCObject)));
  if (!obj || !RemoveHandle(AsHandle(hSCObject))) return Fail(ERROR_INVALID_HANDLE);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Start, control, status

BOOL StartService(SC_HANDLE hService, DWORD, LPCWSTR*) {
  auto svc = ScObject(hService, false, SERVICE_START);
  if (!svc) return FALSE;
  TServiceKey key;
  if (!OpenServiceKey(key, svc->Name, KEY_ALL_ACCESS)) return FALSE;
  if (key.Number(u"Start", SERVICE_DEMAND_START) == SERVICE_DISABLED) return Fail(ERROR_SERVICE_DISABLED);
  // Judged by the recorded process, so a service that crashed can be started again once that
  // process is gone.
  if (CurrentStatus(key).dwCurrentState != SERVICE_STOPPED) return Fail(ERROR_SERVICE_ALREADY_RUNNING);
  String program, arguments;
  SplitBinaryPath(key.Text(u"ImagePath").value_or(String()), program, arguments);
  TSpawnRequest req;
  CommandLineToSpawn(program, arguments, req);
  req.NewSession = true;
  req.NullStdio = true;
  int pid = 0;
  // SpawnProcess gives 0 or an errno value, which has to be translated for the caller.
  if (int err = SpawnProcess(req, pid)) return Fail(ErrnoToError(err));
  auto state = WatchChild(pid);
  // A fresh record drops the report and the stop request of the previous run.
  TStatusRecord rec{};
  rec.Pid = static_cast<DWORD>(pid);
  rec.StartTime = state->StartTime;
  rec.Status.dwServiceType = key.Number(u"Type", SERVICE_WIN32_OWN_PROCESS);
  rec.Status.dwCurrentState = SERVICE_START_PENDING;
  // Without the record the process would run while CurrentStatus goes by older data, and another
  // start could launch a second copy, so it is killed.
  if (LSTATUS rc = key.SetBinary(kStatusValue, rec); rc != ERROR_SUCCESS) {
    kill(pid, SIGKILL);
    return Fail(static_cast<DWORD>(rc));
  }
  return TRUE;
}

BOOL ControlService(SC_HANDLE hService, DWORD dwControl, SERVICE_STATUS* lpServiceStatus) {
  // Maps the control to the right it needs. An unknown control gives 0, which passes the access
  // test of ScObject and is refused below as an invalid control.
  DWORD needed = dwControl == SERVICE_CONTROL_STOP          ? SERVICE_STOP
                 : dwControl == SERVICE_CONTROL_INTERROGATE ? SERVICE_INTERROGATE
                 : dwControl == SERVICE_CONTROL_PAUSE || dwControl == SERVICE_CONTROL_CONTINUE
                     ? SERVICE_PAUSE_CONTINUE
                     : 0;
  auto svc = ScObject(hService, false, needed);
  if (!svc) return FALSE;
  if (!lpServiceStatus) return Fail(ERROR_INVALID_PARAMETER);
  if (needed == 0 || needed == SERVICE_PAUSE_CONTINUE) return Fail(ERROR_INVALID_SERVICE_CONTROL);
  TServiceKey key;
  if (!OpenServiceKey(key, svc->Name, KEY_ALL_ACCESS)) return FALSE;
  SERVICE_STATUS_PROCESS cur = CurrentStatus(key);
  // Filled before the checks that follow, so the caller gets the current status even when one of
  // them refuses the control.
  ToServiceStatus(cur, lpServiceStatus);
  if (cur.dwCurrentState == SERVICE_STOPPED) return Fail(ERROR_SERVICE_NOT_ACTIVE);
  // The raw record is read as well because CurrentStatus does not pass on Reported.
  TStatusRecord rec{};
  key.Binary(kStatusValue, rec);
  if (dwControl == SERVICE_CONTROL_INTERROGATE) {
    // Only a reporting service gets the signal, since the default action of SIGUSR1 ends a
    // process. The answer arrives later through KxSetServiceStatus, so the caller receives the
    // status from before the signal.
    if (rec.Reported) kill(static_cast<pid_t>(rec.Pid), SIGUSR1);
    return TRUE;
  }
  if (cur.dwCurrentState == SERVICE_START_PENDING || cur.dwCurrentState == SERVICE_STOP_PENDING)
    return Fail(ERROR_SERVICE_CANNOT_ACCEPT_CTRL);
  if (!(cur.dwControlsAccepted & SERVICE_ACCEPT_STOP)) return Fail(ERROR_INVALID_SERVICE_CONTROL);
  if (kill(static_cast<pid_t>(rec.Pid), SIGTERM) != 0) return Fail(ErrnoToError(errno));
  // A reporting service announces the stop itself, and writing rec here could overwrite its newer
  // report. For others, StopRequested makes CurrentStatus give SERVICE_STOP_PENDING until the
  // process ends.
  if (!rec.Reported) {
    rec.StopRequested = 1;
    key.SetBinary(kStatusValue, rec);
  }
  // The status was taken before the signal, so the fields that a stop changes are set by hand.
  lpServiceStatus->dwCurrentState = SERVICE_STOP_PENDING;
  lpServiceStatus->dwControlsAccepted = 0;
  return TRUE;
}

BOOL QueryServiceStatusEx(SC_HANDLE hService, SC_STATUS_TYPE InfoLevel, Byte* lpBuffer, DWORD cbBufSize,
                          LPDWORD pcbBytesNeeded) {
  auto svc = ScObject(hService, false, SERVICE_QUERY_STATUS);
  if (!svc) return FALSE;
  if (InfoLevel != SC_STATUS_PROCESS_INFO) return Fail(ERROR_INVALID_LEVEL);
  if (!pcbBytesNeeded) return Fail(ERROR_INVALID_PARAMETER);
  *pcbBytesNeeded = sizeof(SERVICE_STATUS_PROCESS);
  if (!lpBuffer || cbBufSize < sizeof(SERVICE_STATUS_PROCESS)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  TServiceKey key;
  if (!OpenServiceKey(key, svc->Name, KEY_READ)) return FALSE;
  SERVICE_STATUS_PROCESS s = CurrentStatus(key);
  // A byte copy, as a Byte pointer need not be aligned for the structure.
  std::memcpy(lpBuffer, &s, sizeof(s));
  return TRUE;
}

BOOL QueryServiceStatus(SC_HANDLE hService, SERVICE_STATUS* lpServiceStatus) {
  SERVICE_STATUS_PROCESS s;
  DWORD needed = 0;
  // With a bad handle ScObject sets the error and the call below fails in the same way, so the
  // null pointer is not written through.
  if (!lpServiceStatus && ScObject(hService, false, SERVICE_QUERY_STATUS))
    return Fail(ERROR_INVALID_PARAMETER);
  if (!QueryServiceStatusEx(hService, SC_STATUS_PROCESS_INFO, reinterpret_cast<Byte*>(&s), sizeof(s),
                            &needed))
    return FALSE;
  ToServiceStatus(s, lpServiceStatus);
  return TRUE;
}

BOOL QueryServiceConfig(SC_HANDLE hService, QUERY_SERVICE_CONFIGW* lpServiceConfig, DWORD cbBufSize,
                        LPDWORD pcbBytesNeeded) {
  auto svc = ScObject(hService, false, SERVICE_QUERY_CONFIG);
  if (!svc) return FALSE;
  if (!pcbBytesNeeded) return Fail(ERROR_INVALID_PARAMETER);
  TServiceKey key;
  if (!OpenServiceKey(key, svc->Name, KEY_READ)) return FALSE;
  const String image = key.Text(u"ImagePath").value_or(String());
  // The fallbacks match what CreateService stores for a display name or account left out.
  const String display = key.Text(u"DisplayName").value_or(svc->Name);
  const String account = key.Text(u"ObjectName").value_or(u"LocalSystem");
  // Texts in order: binary path, group, dependencies (double zero), account, display name.
  const String texts[] = {image, String(), String(1, u'\0'), account, display};
  // Each text adds its length plus a terminator, two bytes per character. Lengths 6, 0, 1, 11 and
  // 1 give 7 + 1 + 2 + 12 + 2 = 24 characters, so 48 bytes after the structure. The dependency
  // text is one zero, and its terminator makes the double zero.
  DWORD needed = sizeof(QUERY_SERVICE_CONFIGW);
  for (const String& t : texts)
    needed += static_cast<DWORD>((t.size() + 1) * sizeof(char16_t));
  *pcbBytesNeeded = needed;
  if (!lpServiceConfig || cbBufSize < needed) return Fail(ERROR_INSUFFICIENT_BUFFER);
  // The texts are packed behind the structure and places[] points into the caller's buffer, so the
  // pointers hold only while that buffer stays where it is.
  auto* out =
      reinterpret_cast<char16_t*>(reinterpret_cast<Byte*>(lpServiceConfig) + sizeof(QUERY_SERVICE_CONFIGW));
  LPWSTR places[5];
  for (int i = 0; i < 5; ++i) {
    places[i] = out;
    std::memcpy(out, texts[i].data(), texts[i].size() * sizeof(char16_t));
    out += texts[i].size();
    *out++ = 0;
  }
  lpServiceConfig->dwServiceType = key.Number(u"Type", SERVICE_WIN32_OWN_PROCESS);
  lpServiceConfig->dwStartType = key.Number(u"Start", SERVICE_DEMAND_START);
  lpServiceConfig->dwErrorControl = key.Number(u"ErrorControl", SERVICE_ERROR_NORMAL);
  // The indexes follow the order of texts; change both together.
  lpServiceConfig->lpBinaryPathName = places[0];
  lpServiceConfig->lpLoadOrderGroup = places[1];
  lpServiceConfig->dwTagId = 0;
  lpServiceConfig->lpDependencies = places[2];
  lpServiceConfig->lpServiceStartName = places[3];
  lpServiceConfig->lpDisplayName = places[4];
  return TRUE;
}

// Meant to run inside the service process, as the record takes getpid(); no handle or access right
// is involved. The whole record is replaced, which also clears StopRequested.
BOOL KxSetServiceStatus(LPCWSTR lpServiceName, const SERVICE_STATUS* lpServiceStatus) {
  if (!lpServiceStatus) return Fail(ERROR_INVALID_PARAMETER);
  if (!ValidName(lpServiceName)) return Fail(ERROR_INVALID_NAME);
  TServiceKey key;
  LSTATUS rc = key.Open(lpServiceName, KEY_ALL_ACCESS);
  if (rc != ERROR_SUCCESS) return Fail(rc == ERROR_FILE_NOT_FOUND ? ERROR_SERVICE_DOES_NOT_EXIST : DWORD(rc));
  TStatusRecord rec{};
  rec.Pid = static_cast<DWORD>(getpid());
  rec.Reported = 1;
  TProcFacts facts;
  if (ReadProcFacts(getpid(), facts)) rec.StartTime = facts.StartTime;
  rec.Status = *lpServiceStatus;
  if ((rc = key.SetBinary(kStatusValue, rec)) != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
  return TRUE;
}
