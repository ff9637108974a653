// The health check of the queue server: the loop of the service thread, kill and restart.
#include <cstdlib>

#include "common/Support.h"
#include "platform/inet/HTTPClient.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileUtils.h"
#include "platform/system/CommandLine.h"
#include "platform/system/TlHelp32.h"
#include "service/KavrinUpdaterService.h"
#include "service/Service_Start_Stop.h"

namespace quilmar {

namespace {

const Char* const kQueueService = u"QueueService";

// An unset variable and text that is not a number both give Default, so the callers only have to
// check the range.
Integer EnvInteger(const char* Name, Integer Default) {
  const char* v = std::getenv(Name);
  return v ? StrToIntDef(UTF8ToString(v), Default) : Default;
}

// Calls Visit for every process of a snapshot until it returns false.
template <class F> void ForEachProcess(F Visit) {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry{};
  // Process32First fails unless dwSize holds the size of the structure, and the walk would then
  // visit nothing.
  entry.dwSize = sizeof entry;
  for (BOOL ok = Process32First(snap, &entry); ok; ok = Process32Next(snap, &entry))
    if (!Visit(entry)) break;
  CloseHandle(snap);
}

} // namespace

// The times follow the step, while the step counts and the port keep their defaults. With StepMs
// 10 the idle pause becomes 5 ms, the kill wait 40, the read time-out 100 and the start wait 600.
THealthTiming THealthTiming::Scaled(Cardinal StepMs) {
  THealthTiming t;
  // Zero falls back to the defaults; it must not get into StepMs, because ServiceExecute divides
  // by it.
  if (StepMs == 0 || StepMs == t.StepMs) return t;
  t.StepMs = StepMs;
  // A step of 1 would halve to 0, so the pause is held at 1 ms or more and the idle loop still
  // sleeps.
  t.IdlePauseMs = std::max<Cardinal>(1, StepMs / 2);
  t.KillWaitMs = 4 * StepMs;
  t.ReadTimeoutMs = static_cast<Integer>(10 * StepMs);
  t.StartWaitMs = 60 * StepMs;
  return t;
}

THealthTiming THealthTiming::FromEnvironment() {
  const Integer step = EnvInteger("KAVRIN_QUILMAR_STEP_MS", 1000);
  // The sign is tested before the cast, since a negative value would turn into a huge unsigned
  // step.
  THealthTiming t = Scaled(step > 0 ? static_cast<Cardinal>(step) : 1000);
  const Integer port = EnvInteger("KAVRIN_QUILMAR_MONITOR_PORT", t.MonitorPort);
  if (port > 0 && port <= 65535) t.MonitorPort = static_cast<Word>(port);
  return t;
}

bool IsProcessRunning(const String& ExeName) {
  bool found = false;
  ForEachProcess([&](const PROCESSENTRY32W& e) {
    const String exe(e.szExeFile);
    found = SameText(exe, ExeName) || SameText(ExtractFileName(exe), ExeName);
    return !found;
  });
  return found;
}

// ---------------------------------------------------------------------------------------------------
// The world as the health check sees it

bool Tkavrinupdaterservice::QueueServiceExists(const String& Host) {
  return ServiceExists(Host, kQueueService);
}

String Tkavrinupdaterservice::QueueServiceBinaryPath(const String& Host) {
  return GetServiceBinaryPath(Host, kQueueService);
}

Integer Tkavrinupdaterservice::MonitorRequest(const String& URL) {
  IdHTTP->Get(URL);
  return IdHTTP->ResponseCode();
}

bool Tkavrinupdaterservice::KillQueueServer(const String& Host, const String& Path) {
  return KillProcess(Path, GetServiceProcessId(Host, kQueueService));
}

bool Tkavrinupdaterservice::StartQueueServer(const String& Host) {
  return StartServiceAndWait(Host, kQueueService, FTiming.StartWaitMs);
}

void Tkavrinupdaterservice::HandleRequests() {
  if (ServiceThread()) ServiceThread()->ProcessRequests(false);
}

bool Tkavrinupdaterservice::ExecuteTerminated() {
  return ServiceThread() ? ServiceThread()->Terminated() : FStopping.load();
}

bool Tkavrinupdaterservice::KillProcess(const String& Path, DWORD ProcessId) {
  Trace(0, u"Kill process " + Path);
  // The binary path may be quoted and carry arguments.
  String program, arguments;
  SplitBinaryPath(Path, program, arguments);
  const String name = ExtractFileName(program);
  String exe;
  if (ProcessId != 0 && !name.empty()) {
    ForEachProcess([&](const PROCESSENTRY32W& e) {
      // The id decides and the name confirms: the walk ends at the process with this id, and exe
      // stays empty when its file name differs, so an id that now belongs to another program is
      // not killed.
      if (e.th32ProcessID != ProcessId) return true;
      if (SameText(ExtractFileName(String(e.szExeFile)), name)) exe = e.szExeFile;
      return false;
    });
  }
  if (exe.empty()) {
    Trace(0, u"Process does not exsist");
    return false;
  }
  Trace(0, u"Process " + Path + u" is running");
  Trace(0, u"  [Killing " + exe + u"]");
  bool result = false;
  if (HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, ProcessId)) {
    // The call only begins the termination and may return before the process is gone; RunCheck
    // leaves KillWaitMs for that before the restart.
    result = TerminateProcess(h, 0) != FALSE;
    CloseHandle(h);
  }
  Trace(0, result ? String(u"  Result=OK [1]") : String(u"  Result=Fail [0]"));
  Trace(0, u"LoopExit");
  return result;
}

// ---------------------------------------------------------------------------------------------------
// The loop

String Tkavrinupdaterservice::MonitorURL() const {
  return u"http://" + FHost + u":" + IntToStr(FTiming.MonitorPort) + u"/monitor";
}

void Tkavrinupdaterservice::PauseSteps(Integer Steps) {
  // The flag is read before each sleep and again after it, so a stop cuts the pause short at the
  // next step.
  for (Integer i = 0; i < Steps && !FStopping; ++i) {
    Sleep(FTiming.StepMs);
    if (!FStopping) HandleRequests();
  }
}

// A status other than 200 and a failed request both become a trace line and false, so a dead
// monitor page does not end the service loop.
bool Tkavrinupdaterservice::Probe(const String& URL) {
  try {
    IdHTTP->SetReadTimeout(FTiming.ReadTimeoutMs);
    const Integer status = MonitorRequest(URL);
    if (status == 200) {
      Trace(0, u"-> 200 OK");
      return true;
    }
    Trace(-1, u"-> " + IntToStr(status));
  } catch (const Exception& E) {
    Trace(-1, E.Message());
  } catch (const std::exception& E) {
    Trace(-1, UTF8ToString(E.what()));
  }
  return false;
}

void Tkavrinupdaterservice::RunCheck() {
  // Taken before the first probe, so the pauses and the restart below count towards the distance
  // to the next check.
  FLastCheck = Now();
  FFailures = 0;
  const String url = MonitorURL();
  Trace(0, u"Docheck " + url);
  if (!Probe(url)) ++FFailures;
  if (FFailures != 0) {
    PauseSteps(FTiming.DoubleCheckSteps);
    if (!FStopping) {
      Trace(0, u"Doublecheck " + url);
      if (Probe(url))
        FFailures = 0;
      else
        ++FFailures;
    }
  }
  // Two failed probes leave FFailures at 2, and a good double check sets it back to 0. A stop
  // during the pause leaves it at 1, and the flag then keeps the server from being killed.
  if (FStopping || FFailures == 0) return;
  Trace(-1,
        u"Kavrin server does not respond within requested timeframe. Service will be killed a restarted.");
  // The result is not used: the start is tried even when there was no process left to kill.
  KillQueueServer(FHost, FBinaryPath);
  Sleep(FTiming.KillWaitMs);
  Trace(0, u"Start service");
  StartQueueServer(FHost);
  PauseSteps(FTiming.RestSteps);
}

void Tkavrinupdaterservice::ServiceExecute(TService* /*Sender*/) {
  FHost = dorvex::GetComputerNameX();
  Trace(0, u"Hostname : " + FHost);
  FQueueServicePresent = QueueServiceExists(FHost);
  FBinaryPath.clear();
  if (FQueueServicePresent) {
    Trace(0, u"Kavrin Server present!");
    FBinaryPath = QueueServiceBinaryPath(FHost);
    Trace(0, u"Service process : " + FBinaryPath);
  }
  // Zero is a date far in the past, so the first check is due as soon as the loop begins.
  FLastCheck = 0;
  while (!ExecuteTerminated()) {
    IdHTTP->Request()->SetUserAgent(u"Kavrin HealthSrv");
    // Whole steps are compared: at 1,000 ms a step, 30,999 ms gives 30 and is not enough, while
    // 31,000 ms gives 31 and starts a check.
    if (FDoKillOnNoResponse && !FStopping && FQueueServicePresent &&
        MilliSecondsBetween(Now(), FLastCheck) / FTiming.StepMs >
            static_cast<Int64>(FTiming.CheckDistanceSteps))
      RunCheck();
    Sleep(FTiming.IdlePauseMs);
    HandleRequests();
  }
}

} // namespace quilmar
