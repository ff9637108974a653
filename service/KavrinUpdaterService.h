// The updater and health-check service module: start and stop, its registry settings, the command queue,
// file replacement with backup, and the health check of the queue server with kill and restart.
#pragma once

#include <atomic>
#include <vector>

#include "platform/runtime/SyncObjs.h"
#include "platform/system/SvcMgr.h"
#include "service/RichTCPServerUnit.h"
#include "service/SafeFiles.h"
#include "service/Support.h"

class THTTPClient;

namespace quilmar {

// The health check's timings. A step is 1,000 ms; the test-only environment value
// KAVRIN_QUILMAR_STEP_MS shortens it, and every other timing with it, and KAVRIN_QUILMAR_MONITOR_PORT
// moves the monitor port.
struct THealthTiming {
  Cardinal StepMs = 1000;
  Cardinal IdlePauseMs = 500;      // pause of the idle loop
  Integer CheckDistanceSteps = 30; // a check needs more than this many whole steps since the last one began
  Integer DoubleCheckSteps = 30;   // wait before the double check
  Cardinal KillWaitMs = 4000;      // wait after the kill
  Integer RestSteps = 60;          // rest after the restart
  Integer ReadTimeoutMs = 10000;   // read time-out of a request
  Cardinal StartWaitMs = 60000;    // longest wait for the restarted service to run
  Word MonitorPort = 8558;

  static THealthTiming Scaled(Cardinal StepMs);
  static THealthTiming FromEnvironment();
};

// Whether Path names a place inside Folder (both full paths; Windows forms map under the path root).
// Relative paths never lie anywhere.
bool PathLiesIn(const String& Folder, const String& Path);

// Splits what follows "<REPLACE>" into target, source and sender ("|" only separates, '"' quotes); false,
// with all three empty, unless there are exactly three parts.
bool SplitReplaceParams(const String& Params, String& Target, String& Source, String& Sender);

// Whether any running process's executable file name equals the given name, ignoring case.
bool IsProcessRunning(const String& ExeName);

class Tkavrinupdaterservice : public TService {
  KX_CLASS(Tkavrinupdaterservice, TService)
 public:
  static constexpr Integer kDefaultUpdatePort = 60132;
  // Backup attempts of one replacement, one a second, before it gives up.
  static constexpr Integer kMaxBackupAttempts = 60;

  void Create();
  void Destroy() override;
  TServiceController GetServiceController() override;

  void ServiceCreate(TService* Sender);
  void ServiceStart(TService* Sender, bool& Started);
  void ServiceStop(TService* Sender, bool& Stopped);
  void ServiceExecute(TService* Sender);

  void ReadSettings();
  virtual void Trace(Integer Level, const String& Text);
  // Runs one queued line, which came from the connection Sender.
  void ProcessCommand(const String& Line, const String& Sender);
  // The replacement, given everything behind "<REPLACE>" (target|source|sender id as queued) and the
  // connection it came from, which alone gets the reply.
  void ReplaceFile(const String& Params, const String& Sender);
  // Kills the service's own process: ProcessId, when its executable has the file name of the binary
  // path's program. The result is that of the termination.
  bool KillProcess(const String& Path, DWORD ProcessId);

  // What the service runs with, for its callers and tests.
  Integer UpdatePort() const { return FUpdatePort; }
  bool DoKillOnNoResponse() const { return FDoKillOnNoResponse; }
  bool Stopping() const { return FStopping; }
  TRichTCPServer* TCPServer() const { return FTCPServer; }
  TTraceThread* TraceThread() const { return FTraceThread; }
  const String& ExeDirectory() const { return fExeDir; }
  const String& TraceFolder() const { return FTraceFolder; }
  const THealthTiming& Timing() const { return FTiming; }
  void SetTiming(const THealthTiming& Value) { FTiming = Value; }

 protected:
  // The folder of the service executable.
  virtual String ServiceFolder();
  // A replacement's pause: waits on its cancel event; false when the replacement was cancelled.
  virtual bool ReplaceWait(Cardinal Milliseconds);
  // The health check's dealings with the world, one place each so that tests can stand in for them.
  virtual bool QueueServiceExists(const String& Host);
  virtual String QueueServiceBinaryPath(const String& Host);
  // The monitor page's HTTP status; raises when the request fails.
  virtual Integer MonitorRequest(const String& URL);
  virtual bool KillQueueServer(const String& Host, const String& Path);
  virtual bool StartQueueServer(const String& Host);
  // Handles the pending service requests without waiting.
  virtual void HandleRequests();
  virtual bool ExecuteTerminated();

 private:
  void TCPServerProcess(TIdContext* AContext, const String& aMessage, TObject* Sender);
  void TCPServerConnect(TIdContext* AContext, TObject* Sender);
  void TCPServerDisconnect(TIdContext* AContext, TObject* Sender);
  void ServerTrace(TObject* Sender, Integer Level, const String& Text);
  // Stops the command queue, the command server and the trace writer, in that order.
  void Shutdown();
  // A start that fails: the reason goes to the trace and to standard error as one line.
  void StartFailed(bool& Started, const String& Reason);
  // The folders a replacement may write to.
  std::vector<String> TargetFolders() const;
  enum TBackupResult { brDone, brInUse, brFailed };
  // Takes the whole old target as the backup; "<OPEN>" goes to every client when that fails. A target
  // in use is worth another attempt (brInUse); any other failure is not (brFailed).
  TBackupResult MakeBackup(const TPlacedFile& Target, const TPlacedFile& Backup);
  void RunCheck();
  // One request to the monitor page; true for status 200.
  bool Probe(const String& URL);
  // Steps of StepMs, each followed by the pending requests; none once the service stops.
  void PauseSteps(Integer Steps);
  String MonitorURL() const;

  THTTPClient* IdHTTP = nullptr;
  TTraceThread* FTraceThread = nullptr;
  String fExeDir;
  std::atomic<bool> FStopping{false};
  TRichTCPServer* FTCPServer = nullptr;
  Integer FUpdatePort = kDefaultUpdatePort;
  bool FDoKillOnNoResponse = false;
  std::atomic<bool> aCanceled{false};
  TMessageThread* FMessageThread = nullptr;
  TEvent* FCancelEvent = nullptr;
  String FTraceFolder;
  THealthTiming FTiming;
  // The health check's state for one run of ServiceExecute.
  String FHost;
  bool FQueueServicePresent = false;
  String FBinaryPath;
  TDateTime FLastCheck = 0;
  Integer FFailures = 0;
};

// The one module instance, made by the program entry.
extern Tkavrinupdaterservice* kavrinupdaterservice;

} // namespace quilmar
