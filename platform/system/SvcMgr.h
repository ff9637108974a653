// The service framework: a service program's modules (TService), the thread each one runs on
// (TServiceThread) and the service application (SvcMgr::Application).
//
// A service program runs in the foreground as a daemon (under systemd, or by hand):
//   if (!SvcMgr::Application->DelayInitialize() || SvcMgr::Application->Installing())
//     SvcMgr::Application->Initialize();
//   SvcMgr::Application->CreateForm(MyService);
//   return SvcMgr::Application->Run();
// Run with "/install" (or "-install") registers every module in the service table (name, display name,
// the program's own quoted path) and "/uninstall" removes it; "/silent" keeps the success message back.
// Otherwise Run starts each module's service thread and returns when they have ended, while the
// calling (main) thread runs the methods that other threads Synchronize. SIGTERM and SIGINT reach the
// modules as SERVICE_CONTROL_STOP, SIGUSR1 as SERVICE_CONTROL_INTERROGATE, each through the module's
// controller (GetServiceController, else Controller), which posts it to the service thread; the thread
// handles it in ProcessRequests. Every status change is reported to the service table when the
// service is installed.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Threads.h"
#include "platform/system/WinSvc.h"

enum TCurrentStatus {
  csStopped,
  csStartPending,
  csStopPending,
  csRunning,
  csContinuePending,
  csPausePending,
  csPaused
};

class TService;
using TServiceEvent = std::function<void(TService* Sender)>;
using TStartEvent = std::function<void(TService* Sender, bool& Started)>;
using TStopEvent = std::function<void(TService* Sender, bool& Stopped)>;
// The control handler a module hands out: it passes each control code to the module's Controller.
using TServiceController = void (*)(DWORD CtrlCode);

// The thread a module runs on: OnStart, then OnExecute (or, without it, ProcessRequests until stopped).
class TServiceThread : public TThread {
  KX_CLASS(TServiceThread, TThread)
 public:
  // Made suspended; the application starts it.
  void Create(TService* AService);
  // Handles the control requests posted so far. With WaitForMessage it waits for requests and returns
  // only once the thread is told to terminate (after a stop); without, it returns when none is left.
  void ProcessRequests(bool WaitForMessage);
  // Queues a control code for ProcessRequests (from any thread).
  void PostControl(DWORD CtrlCode);
  bool Terminated() const { return TThread::Terminated(); }

 protected:
  void Execute() override;

 private:
  TService* FService = nullptr;
  std::mutex FLock;
  std::condition_variable FPosted;
  std::deque<DWORD> FRequests;
};

// A service module. The design's stored properties are set in the descendant's Create.
class TService : public TObject {
  KX_CLASS(TService, TObject)
 public:
  // Raises OnCreate once the object is made.
  void AfterConstruction() override;

  const String& Name() const { return FName; } // the name in the service table
  void SetName(const String& Value) { FName = Value; }
  const String& DisplayName() const { return FDisplayName; }
  void SetDisplayName(const String& Value) { FDisplayName = Value; }
  bool AllowPause() const { return FAllowPause; }
  void SetAllowPause(bool Value) { FAllowPause = Value; }
  bool AllowStop() const { return FAllowStop; }
  void SetAllowStop(bool Value) { FAllowStop = Value; }
  // Milliseconds a pending state may last, reported with it.
  DWORD WaitHint() const { return FWaitHint; }
  void SetWaitHint(DWORD Value) { FWaitHint = Value; }
  // Exit codes reported with the status: a platform code, or (when not 0) a code of the service's own.
  DWORD Win32ErrCode() const { return FWin32ErrCode; }
  void SetWin32ErrCode(DWORD Value) { FWin32ErrCode = Value; }
  DWORD ErrCode() const { return FErrCode; }
  void SetErrCode(DWORD Value) { FErrCode = Value; }

  TCurrentStatus Status() const { return FStatus; }
  // Sets the status and reports it.
  void SetStatus(TCurrentStatus Value);
  // Reports the current status to the service table (nothing when the service is not installed).
  void ReportStatus();
  TServiceThread* ServiceThread() const { return FServiceThread; }
  // Whether the service thread has been told to terminate.
  bool Terminated() const;

  // The control handler of the program; without one, control codes go to Controller directly.
  virtual TServiceController GetServiceController() { return nullptr; }
  // Passes a control code to the service thread.
  void Controller(DWORD CtrlCode);

  TServiceEvent OnCreate;
  TStartEvent OnStart;
  TStopEvent OnStop;
  TServiceEvent OnExecute;

 private:
  friend class TServiceThread;
  friend class TServiceApplication;
  // Runs the control code on the service thread; false when the action did not succeed.
  bool DoControl(DWORD CtrlCode);

  String FName;
  String FDisplayName;
  bool FAllowPause = true;
  bool FAllowStop = true;
  DWORD FWaitHint = 5000;
  DWORD FWin32ErrCode = 0;
  DWORD FErrCode = 0;
  DWORD FCheckPoint = 0;
  TCurrentStatus FStatus = csStopped;
  bool FStartFailed = false;
  TServiceThread* FServiceThread = nullptr;
};

class TServiceApplication : public TObject {
  KX_CLASS(TServiceApplication, TObject)
 public:
  void Destroy() override;
  // Prepares the process: the control signals are held for the framework from here on, so that
  // threads started later never receive them.
  void Initialize();
  bool DelayInitialize() const { return FDelayInitialize; }
  void SetDelayInitialize(bool Value) { FDelayInitialize = Value; }
  // Whether the command line asks to register or unregister the services.
  bool Installing() const;
  // Makes a module and adds it to the application, which frees it.
  template <class T> void CreateForm(T*& Reference) {
    Reference = New<T>();
    FServices.push_back(Reference);
  }
  // Installs, uninstalls or runs the services; the program's exit code (not 0 when an install failed
  // or a service did not start).
  int Run();

 private:
  int RegisterServices(bool Install, bool Silent);
  int RunServices();

  bool FDelayInitialize = false;
  std::vector<TService*> FServices;
};

namespace SvcMgr {
extern TServiceApplication* Application;
}
