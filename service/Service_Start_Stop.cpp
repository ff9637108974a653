/*
 * Asks the Windows service control manager about a service, or starts it. Each function opens its
 * own manager and service handles through one scoped holder and drops them on return, so no state
 * lasts between calls. A failed call comes back as false, 0 or an empty string.
 */
#include "service/Service_Start_Stop.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/system/WinSvc.h"

namespace quilmar {

namespace {

// A service opened with the given access, closed with its manager at the end of the scope.
class TOpenService {
 public:
  // Without a manager the service is not tried, so one null test of Handle() covers both failures.
  TOpenService(const String& Machine, const String& Name, DWORD Access) {
    FManager = OpenSCManager(Machine.c_str(), nullptr, SC_MANAGER_CONNECT);
    if (FManager) FService = OpenService(FManager, Name.c_str(), Access);
  }
  ~TOpenService() {
    if (FService) CloseServiceHandle(FService);
    if (FManager) CloseServiceHandle(FManager);
  }
  TOpenService(const TOpenService&) = delete;
  TOpenService& operator=(const TOpenService&) = delete;
  SC_HANDLE Handle() const { return FService; }

 private:
  SC_HANDLE FManager = nullptr;
  SC_HANDLE FService = nullptr;
};

} // namespace

bool ServiceExists(const String& Machine, const String& Name) {
  TOpenService svc(Machine, Name, SERVICE_QUERY_STATUS);
  return svc.Handle() != nullptr;
}

String GetServiceBinaryPath(const String& Machine, const String& Name) {
  TOpenService svc(Machine, Name, SERVICE_QUERY_CONFIG);
  if (!svc.Handle()) return String();
  DWORD needed = 0;
  // Called without a buffer just to learn the size; this call is expected to fail, and needed
  // tells how it went.
  QueryServiceConfig(svc.Handle(), nullptr, 0, &needed);
  if (needed < sizeof(QUERY_SERVICE_CONFIGW)) return String();
  // Aligned storage for the structure and the texts behind it.
  std::vector<std::uint64_t> buf((needed + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
  // A need of 300 bytes is rounded up to 38 elements, 304 bytes. The path text lies in buf too, so
  // it must become a String before buf goes.
  auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buf.data());
  if (!QueryServiceConfig(svc.Handle(), config, needed, &needed) || !config->lpBinaryPathName)
    return String();
  return String(config->lpBinaryPathName);
}

DWORD GetServiceProcessId(const String& Machine, const String& Name) {
  TOpenService svc(Machine, Name, SERVICE_QUERY_STATUS);
  if (!svc.Handle()) return 0;
  SERVICE_STATUS_PROCESS status{};
  DWORD needed = 0;
  if (!QueryServiceStatusEx(svc.Handle(), SC_STATUS_PROCESS_INFO, reinterpret_cast<Byte*>(&status),
                            sizeof status, &needed))
    return 0;
  return status.dwCurrentState == SERVICE_STOPPED ? 0 : status.dwProcessId;
}

bool StartServiceAndWait(const String& Machine, const String& Name, Cardinal MaxWaitMs) {
  TOpenService svc(Machine, Name, SERVICE_START | SERVICE_QUERY_STATUS);
  if (!svc.Handle()) return false;
  SERVICE_STATUS status{};
  if (!StartService(svc.Handle(), 0, nullptr) || !QueryServiceStatus(svc.Handle(), &status)) return false;
  const Int64 deadline = Clock().MonotonicMicros() + Int64(MaxWaitMs) * 1000;
  while (status.dwCurrentState != SERVICE_RUNNING) {
    const DWORD checkPoint = status.dwCheckPoint;
    const Int64 left = deadline - Clock().MonotonicMicros();
    if (left <= 0) break;
    // A hint of 0 waits 100 ms, one of 30000 waits 5000.
    const Cardinal pause = std::clamp<Cardinal>(status.dwWaitHint, kMinPollMs, kMaxPollMs);
    // Rounded up, so 1500 microseconds left sleep 2 ms; rounding down would spin on Sleep(0) at
    // the end.
    Sleep(static_cast<Cardinal>(std::min<Int64>(pause, (left + 999) / 1000)));
    // A checkpoint that falls back ends the wait. A running service normally reports 0, so success
    // can leave here too, and the state decides the result.
    if (!QueryServiceStatus(svc.Handle(), &status) || status.dwCheckPoint < checkPoint) break;
    if (status.dwCurrentState == SERVICE_STOPPED) break;
  }
  return status.dwCurrentState == SERVICE_RUNNING;
}

} // namespace quilmar
