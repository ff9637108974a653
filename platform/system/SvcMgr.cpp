/*
 * Runs service modules as threads of one process, or registers and removes them in the service
 * table. RunServices starts a service thread per module and a control thread that takes signals
 * with sigwait and turns them into control codes. Unless a module supplies its own handler, a code
 * is queued on its service thread, where ProcessRequests passes it to DoControl. The main thread
 * calls CheckSynchronize until the modules have ended. The control signals must be blocked before
 * other threads start, because a new thread inherits the mask of its creator.
 */
#include "platform/system/SvcMgr.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"

namespace {

// A switch on the command line: "/Name" or "-Name", ignoring case.
bool HasSwitch(const char16_t* Name) {
  // Counting starts at 1, since parameter 0 is the program's own name.
  for (Integer i = 1; i <= ParamCount(); ++i) {
    const String a = ParamStr(i);
    if (!a.empty() && (a[0] == u'/' || a[0] == u'-') && SameText(a.substr(1), Name)) return true;
  }
  return false;
}

// The signals that carry service controls; held in every thread and taken by the control thread.
sigset_t ControlSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGUSR1);
  return set;
}

void HoldControlSignals() {
  sigset_t set = ControlSignals();
  // This changes the mask of the calling thread; threads it starts afterwards inherit it. An
  // unblocked SIGTERM would take its default action and end the process instead of waiting for
  // sigwait.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void Complain(const String& Text) {
  std::fprintf(stderr, "%s\n", StringToUTF8(Text).c_str());
}

} // namespace

TServiceApplication* SvcMgr::Application = New<TServiceApplication>();

// ---------------------------------------------------------------------------------------------------
// TServiceThread

void TServiceThread::Create(TService* AService) {
  FService = AService;
  Inherited::Create(true);
}

void TServiceThread::PostControl(DWORD CtrlCode) {
  std::lock_guard<std::mutex> g(FLock);
  FRequests.push_back(CtrlCode);
  FPosted.notify_all();
}

void TServiceThread::ProcessRequests(bool WaitForMessage) {
  for (;;) {
    // When waiting, termination ends the loop even if codes are still queued; the call without
    // waiting at the end of Execute handles those.
    if (Terminated() && WaitForMessage) break;
    DWORD code;
    {
      std::unique_lock<std::mutex> g(FLock);
      if (WaitForMessage) FPosted.wait(g, [this] { return !FRequests.empty() || Terminated(); });
      if (FRequests.empty()) break;
      code = FRequests.front();
      FRequests.pop_front();
    }
    // The code runs after FLock is released. DoControl posts to this same queue when it stops the
    // service, and taking the lock a second time on this thread would deadlock.
    FService->DoControl(code);
  }
}

// The outer try covers the start and the inner one the running phase. A start that throws or is
// refused sets FStartFailed, which makes RunServices return 1; an exception once the service runs
// is written to stderr and leaves that flag alone.
void TServiceThread::Execute() {
  try {
    FService->SetStatus(csStartPending);
    // Starts as true, so a module without OnStart, or one whose handler leaves the flag alone,
    // counts as started.
    bool started = true;
    if (FService->OnStart) FService->OnStart(FService, started);
    if (!started) {
      FService->FStartFailed = true;
      return;
    }
    try {
      FService->SetStatus(csRunning);
      if (FService->OnExecute)
        FService->OnExecute(FService);
      else
        ProcessRequests(true);
      // Handles codes that came in while OnExecute ran and did not process them itself.
      ProcessRequests(false);
    } catch (const std::exception& E) {
      Complain(u"Service failed on execute: " + UTF8ToString(E.what()));
    }
  } catch (const std::exception& E) {
    FService->FStartFailed = true;
    Complain(u"Service failed on start: " + UTF8ToString(E.what()));
  }
}

// ---------------------------------------------------------------------------------------------------
// TService

void TService::AfterConstruction() {
  Inherited::AfterConstruction();
  if (OnCreate) OnCreate(this);
}

void TService::SetStatus(TCurrentStatus Value) {
  FStatus = Value;
  ReportStatus();
}

void TService::ReportStatus() {
  if (FName.empty()) return;
  SERVICE_STATUS s{};
  s.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
  // The platform's state codes begin at 1 and follow the order of TCurrentStatus, which begins at
  // 0: csStopped (0) becomes 1, csRunning (3) becomes 4. Reordering the enumeration would report
  // wrong states.
  s.dwCurrentState = static_cast<DWORD>(FStatus) + 1;
  const bool pending = FStatus == csStartPending || FStatus == csStopPending ||
                       FStatus == csContinuePending || FStatus == csPausePending;
  if (pending) {
    // The check point grows with each report of a pending state, to show progress, and starts over
    // once a settled state is reported: two start-pending reports give 1 and 2, running gives 0,
    // and the next stop-pending gives 1.
    s.dwCheckPoint = ++FCheckPoint;
    s.dwWaitHint = FWaitHint;
  } else {
    FCheckPoint = 0;
    if (FStatus != csStopped) {
      s.dwControlsAccepted = SERVICE_ACCEPT_SHUTDOWN;
      if (FAllowStop) s.dwControlsAccepted |= SERVICE_ACCEPT_STOP;
      if (FAllowPause) s.dwControlsAccepted |= SERVICE_ACCEPT_PAUSE_CONTINUE;
    }
  }
  s.dwWin32ExitCode = FWin32ErrCode;
  // A code of the service's own takes precedence: it replaces FWin32ErrCode in the report with the
  // marker that says to read the specific code.
  if (FErrCode != 0) {
    s.dwWin32ExitCode = ERROR_SERVICE_SPECIFIC_ERROR;
    s.dwServiceSpecificExitCode = FErrCode;
  }
  KxSetServiceStatus(FName.c_str(), &s);
}

bool TService::Terminated() const {
  return FServiceThread && FServiceThread->Terminated();
}

void TService::Controller(DWORD CtrlCode) {
  // Without a service thread the code is dropped, not kept for later.
  if (FServiceThread) FServiceThread->PostControl(CtrlCode);
}

bool TService::DoControl(DWORD CtrlCode) {
  switch (CtrlCode) {
  case SERVICE_CONTROL_STOP:
  case SERVICE_CONTROL_SHUTDOWN: {
    // A repeated stop counts as done, so OnStop is not raised again while the first one is under
    // way.
    if (FStatus == csStopPending || FStatus == csStopped) return true;
    const TCurrentStatus before = FStatus;
    SetStatus(csStopPending);
    bool stopped = true;
    try {
      if (OnStop) OnStop(this, stopped);
    } catch (const std::exception& E) {
      Complain(u"Service failed on stop: " + UTF8ToString(E.what()));
      stopped = false;
    }
    if (!stopped) {
      // A refused or failed stop puts the earlier status back, for example from csStopPending to
      // csRunning, and the service carries on.
      SetStatus(before);
      return false;
    }
    // Terminate comes first, so that a wait woken by the post finds the flag set. Code 0 matches
    // no case here and has no effect of its own.
    FServiceThread->Terminate();
    FServiceThread->PostControl(0); // wakes a waiting ProcessRequests
    return true;
  }
  case SERVICE_CONTROL_INTERROGATE:
    ReportStatus();
    return true;
  default:
    return false;
  }
}

// ---------------------------------------------------------------------------------------------------
// TServiceApplication

void TServiceApplication::Destroy() {
  for (TService* s : FServices)
    s->Free();
  FServices.clear();
  Inherited::Destroy();
}

void TServiceApplication::Initialize() {
  HoldControlSignals();
}

bool TServiceApplication::Installing() const {
  return HasSwitch(u"install") || HasSwitch(u"uninstall");
}

int TServiceApplication::Run() {
  if (HasSwitch(u"install")) return RegisterServices(true, HasSwitch(u"silent"));
  if (HasSwitch(u"uninstall")) return RegisterServices(false, HasSwitch(u"silent"));
  return RunServices();
}

int TServiceApplication::RegisterServices(bool Install, bool Silent) {
  SC_HANDLE scm = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  if (!scm) {
    Complain(u"Cannot open the service control manager: " + IntToStr(GetLastError()));
    return 1;
  }
  int rc = 0;
  // The quotes keep a path with blanks together as one program when the table's command line is
  // split.
  const String path = u"\"" + ExeName() + u"\"";
  for (TService* s : FServices) {
    SC_HANDLE svc = nullptr;
    bool ok;
    if (Install) {
      svc = CreateService(scm, s->Name().c_str(), s->DisplayName().c_str(), SERVICE_ALL_ACCESS,
                          SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START, SERVICE_ERROR_NORMAL, path.c_str(),
                          nullptr, nullptr, nullptr, nullptr, nullptr);
      ok = svc != nullptr;
    } else {
      svc = OpenService(scm, s->Name().c_str(), SERVICE_ALL_ACCESS);
      ok = svc && DeleteService(svc);
    }
    // The error is read before the handle is closed, as that call may change the last error.
    const DWORD err = ok ? ERROR_SUCCESS : GetLastError();
    if (svc) CloseServiceHandle(svc);
    if (!ok) {
      Complain(String(Install ? u"Service failed on install: " : u"Service failed on uninstall: ") +
               s->Name() + u": error " + IntToStr(err));
      // One failure makes the exit code 1, but the remaining modules are still processed.
      rc = 1;
    } else if (!Silent) {
      std::printf("%s\n", StringToUTF8(String(Install ? u"Service installed successfully: "
                                                      : u"Service uninstalled successfully: ") +
                                       s->Name())
                              .c_str());
    }
  }
  CloseServiceHandle(scm);
  return rc;
}

int TServiceApplication::RunServices() {
  if (FServices.empty()) return 0;
  // Blocking again does no harm if Initialize has run, and is needed before the first thread
  // starts if it has not.
  HoldControlSignals();

  // One thread per module; each tells the main thread when it has ended.
  int running = 0;
  for (TService* s : FServices) {
    s->FServiceThread = New<TServiceThread>(s);
    ++running;
    // The handler holds a reference to the local counter. The loop below waits for 0, so this
    // function does not leave while a handler is still due.
    s->FServiceThread->OnTerminate = [&running](TObject*) { --running; };
    s->FServiceThread->Start();
  }

  // The control thread turns signals into control codes.
  std::atomic<bool> quit{false};
  std::thread control([this, &quit] {
    const sigset_t set = ControlSignals();
    for (;;) {
      int sig = 0;
      if (sigwait(&set, &sig) != 0) continue;
      if (quit) return;
      const DWORD code = sig == SIGUSR1 ? SERVICE_CONTROL_INTERROGATE : SERVICE_CONTROL_STOP;
      for (TService* s : FServices) {
        if (TServiceController handler = s->GetServiceController())
          handler(code);
        else
          s->Controller(code);
      }
    }
  });

  while (running > 0)
    CheckSynchronize(100);

  int rc = 0;
  for (TService* s : FServices) {
    // The thread must have ended before its outcome is read and the final status reported.
    s->FServiceThread->WaitFor();
    s->SetStatus(csStopped);
    if (s->FStartFailed) rc = 1;
  }
  // quit is set before the signal is sent; otherwise the control thread could take this SIGUSR1
  // for an interrogate request and go back to waiting, and join would not return.
  quit = true;
  pthread_kill(control.native_handle(), SIGUSR1);
  control.join();
  // The service threads are freed after the control thread has joined, because until then it may
  // still post to them.
  for (TService* s : FServices)
    FreeAndNil(s->FServiceThread);
  return rc;
}
