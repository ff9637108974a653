/*
 * Runs a service that takes <REPLACE> commands over TCP and installs a received file over a
 * target, first copying the old target to a .bak file. A command crosses threads: the server's
 * event appends the connection id and queues the line, and the queue's thread takes it through
 * ProcessCommand to ReplaceFile, which answers the sender with <DONE>. FStopping, aCanceled and
 * FCancelEvent tie the two sides to Shutdown, which uses them to cut short a replacement that is
 * waiting. Create must run before ServiceStart, because it makes the event that starting resets.
 * Shutdown releases what ServiceStart made and leaves the pointers null, so it can run repeatedly.
 */
#include "service/KavrinUpdaterService.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "common/Support.h"
#include "platform/inet/HTTPClient.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/FolderHandle.h"
#include "platform/runtime/LastError.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"
#include "service/SafeFiles.h"

namespace quilmar {

// The plain callback ServiceController has no object argument and reaches the service through this
// pointer. Destroy sets it back to null when it still points to the object going away.
Tkavrinupdaterservice* kavrinupdaterservice = nullptr;

namespace {

const Char* const kSettingsKey = u"Software\\Varnholt\\Kavrin Controller";
const Char* const kProductFolder = u"Varnholt Kavrin";

void ServiceController(DWORD CtrlCode) {
  if (kavrinupdaterservice) kavrinupdaterservice->Controller(CtrlCode);
}

// The native form of a full path, with a trailing separator for folders; empty for a relative path.
std::string FullNative(const String& Path) {
  std::string n = NativePath(Path);
  if (n.empty() || n[0] != '/') return std::string();
  return n;
}

} // namespace

// Compares the native forms as case-sensitive prefixes. The folder itself does not count as lying
// in itself, and a relative or empty path on either side gives false.
bool PathLiesIn(const String& Folder, const String& Path) {
  std::string folder = FullNative(Folder);
  const std::string path = FullNative(Path);
  if (folder.empty() || path.empty()) return false;
  // The separator keeps sibling names apart: without it /opt/app would also match /opt/app2/x,
  // with it the prefix is /opt/app/ and the match fails.
  if (folder.back() != '/') folder += '/';
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

// Expects exactly target|source|sender. On false all three outputs are empty, so a caller may test
// the values instead of the result.
bool SplitReplaceParams(const String& Params, String& Target, String& Source, String& Sender) {
  Target.clear();
  Source.clear();
  Sender.clear();
  try {
    TOwned<TStringList> list = MakeOwned<TStringList>();
    list->SetDelimiter(u'|');
    list->SetQuoteChar(u'"');
    // Only the bar separates fields; without strict mode the spaces in ordinary paths would split
    // them as well.
    list->SetStrictDelimiter(true);
    list->SetDelimitedText(Params);
    if (list->Count() != 3) return false;
    Target = list->Strings(0);
    Source = list->Strings(1);
    Sender = list->Strings(2);
    return true;
  } catch (const Exception&) {
    // Reported to the caller as parameters it cannot use.
    Target.clear();
    Source.clear();
    Sender.clear();
    return false;
  }
}

// ---------------------------------------------------------------------------------------------------
// Life cycle

void Tkavrinupdaterservice::Create() {
  SetName(u"kavrinupdaterservice");
  SetDisplayName(u"Kavrin Updater");
  SetAllowPause(false);
  OnCreate = [this](TService* Sender) { ServiceCreate(Sender); };
  OnStart = [this](TService* Sender, bool& Started) { ServiceStart(Sender, Started); };
  OnStop = [this](TService* Sender, bool& Stopped) { ServiceStop(Sender, Stopped); };
  OnExecute = [this](TService* Sender) { ServiceExecute(Sender); };
  // The HTTP client and the cancel event live from here to Destroy, across any number of starts
  // and stops, unlike the threads and the TCP server, which belong to one run.
  IdHTTP = New<THTTPClient>();
  IdHTTP->Request()->SetAccept(u"text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  IdHTTP->Request()->SetUserAgent(u"Kavrin HealthSrv");
  FCancelEvent = New<TEvent>();
  FTiming = THealthTiming::FromEnvironment();
}

void Tkavrinupdaterservice::Destroy() {
  // Must come first: the queue's thread may be waiting on FCancelEvent in ReplaceWait, and
  // Shutdown joins that thread before the event is freed.
  Shutdown();
  FreeAndNil(FCancelEvent);
  FreeAndNil(IdHTTP);
  if (kavrinupdaterservice == this) kavrinupdaterservice = nullptr;
  Inherited::Destroy();
}

TServiceController Tkavrinupdaterservice::GetServiceController() {
  return &ServiceController;
}

String Tkavrinupdaterservice::ServiceFolder() {
  return ExeDir();
}

// Text is dropped silently while no trace thread exists, that is before a start, after Shutdown,
// or when creating the thread failed. Errors use level -1 here and normal progress uses 0.
void Tkavrinupdaterservice::Trace(Integer Level, const String& Text) {
  if (FTraceThread) FTraceThread->SimpleTrace(Level, Text, String(), String());
}

void Tkavrinupdaterservice::ServiceCreate(TService* /*Sender*/) {}

// The order matters. fExeDir is needed by TargetFolders, tracing comes before the steps that log,
// leftovers are removed before any command can create new temporary files, and the queue exists
// before the server can deliver to it. A missing trace thread is tolerated; an unwritable folder
// or a failed listen ends the start through StartFailed.
void Tkavrinupdaterservice::ServiceStart(TService* /*Sender*/, bool& Started) {
  FStopping = false;
  aCanceled = false;
  FCancelEvent->ResetEvent();
  fExeDir = IncludeTrailingPathDelimiter(ServiceFolder());
  FTraceFolder = dorvex::GetSpecialFolder(CSIDL_COMMON_APPDATA);
  FTraceFolder = IncludeTrailingPathDelimiter(FTraceFolder) + u"Kavrin" + PathDelim + u"Tracing";
  try {
    FTraceThread = New<TTraceThread>(FTraceFolder, u"HealthSrv_", u"1.1", false);
  } catch (const Exception& E) {
    FTraceThread = nullptr;
    std::fprintf(stderr, "quilmar: no trace thread: %s\n", StringToUTF8(E.Message()).c_str());
  } catch (const std::exception& E) {
    FTraceThread = nullptr;
    std::fprintf(stderr, "quilmar: no trace thread: %s\n", E.what());
  }
  ReadSettings();
  Trace(0, u"Start Quilmar service");
  // What an interrupted upload or replacement left behind.
  for (const String& folder : TargetFolders())
    for (const String& part : RemoveLeftoverParts(folder))
      Trace(-2, u"Leftover temporary file removed: " + part);
  String reason;
  if (!FolderWritable(fExeDir, reason)) {
    StartFailed(Started, u"Service folder " + fExeDir + u" is not writable: " + reason);
    return;
  }
  FMessageThread =
      New<TMessageThread>([this](const String& Line, const String& Sender) { ProcessCommand(Line, Sender); });
  try {
    // Checked before the cast to a 16-bit Word below, which would turn 65536 into 0 without
    // notice. Throwing here shares the failure path of the listen itself.
    if (FUpdatePort < 0 || FUpdatePort > 65535) throw Exception(u"Invalid port " + IntToStr(FUpdatePort));
    FTCPServer = New<TRichTCPServer>(nullptr, fExeDir);
    FTCPServer->SetProtectedFiles({ExeName()});
    if (const char* idle = std::getenv("KAVRIN_QUILMAR_TRANSFER_IDLE_MS")) // test-only
      FTCPServer->SetTransferIdleMs(StrToIntDef(UTF8ToString(idle), FTCPServer->TransferIdleMs()));
    FTCPServer->SetOnProcess(
        [this](TIdContext* C, const String& M, TObject* S) { TCPServerProcess(C, M, S); });
    FTCPServer->SetOnConnect([this](TIdContext* C, TObject* S) { TCPServerConnect(C, S); });
    FTCPServer->SetOnDisconnect([this](TIdContext* C, TObject* S) { TCPServerDisconnect(C, S); });
    FTCPServer->SetOnTrace([this](TObject* S, Integer L, const String& T) { ServerTrace(S, L, T); });
    FTCPServer->Listen(static_cast<Word>(FUpdatePort));
  } catch (const std::exception& E) {
    // Exception carries its text as a String, while other standard exceptions only offer what(),
    // which is converted from UTF-8.
    const Exception* ke = dynamic_cast<const Exception*>(&E);
    StartFailed(Started, u"Error opening TCP listner : " + (ke ? ke->Message() : UTF8ToString(E.what())));
    return;
  }
  // Asks the server for its port instead of repeating the setting, since a setting of 0 passes the
  // range check.
  Trace(0, u"Listening on port " + IntToStr(FTCPServer->ListeningPort()));
}

// Control characters become spaces so that the reason stays on one line in the trace and on
// stderr. The trace has to be written before Shutdown, which frees the trace thread.
void Tkavrinupdaterservice::StartFailed(bool& Started, const String& Reason) {
  String line = Reason;
  for (Char& c : line)
    if (c < u' ') c = u' ';
  Trace(-1, line);
  std::fprintf(stderr, "quilmar: %s\n", StringToUTF8(line).c_str());
  std::fflush(stderr);
  Started = false;
  Shutdown();
}

// ReplaceFile logs entries 0 and 1 by index, so its refusal message must be adapted along with any
// change to this list.
std::vector<String> Tkavrinupdaterservice::TargetFolders() const {
  return {fExeDir,
          IncludeTrailingPathDelimiter(dorvex::GetSpecialFolder(CSIDL_PROGRAM_FILESX86)) + kProductFolder};
}

void Tkavrinupdaterservice::ServiceStop(TService* /*Sender*/, bool& Stopped) {
  Shutdown();
  Stopped = true;
}

// Serves a normal stop, a failed start and Destroy, so each step copes with objects that were
// never made or are already gone. The queue's thread is joined before the server is freed, because
// a running command sends through FTCPServer.
void Tkavrinupdaterservice::Shutdown() {
  FStopping = true;
  aCanceled = true;
  if (FCancelEvent) FCancelEvent->SetEvent();
  // No command runs once the queue's thread has ended; a replacement in progress sees the cancel flag.
  if (FMessageThread) {
    FMessageThread->Stop();
    FMessageThread->WaitFor();
  }
  try {
    FreeAndNil(FTCPServer);
  } catch (const Exception& E) {
    // Leaves no stale pointer behind, so a later Shutdown does not try to free the same server
    // again.
    FTCPServer = nullptr;
    Trace(-1, u"Stopping the TCP server failed : " + E.Message());
  } catch (...) {
    // Shutdown runs from Destroy too: nothing escapes it.
    FTCPServer = nullptr;
    Trace(-1, u"Stopping the TCP server failed");
  }
  // The queue object outlives the server because server events may still call AddMessage until the
  // server is gone. What they added after the thread ended is counted and discarded here.
  if (FMessageThread) {
    if (const Integer dropped = FMessageThread->ClearMessages())
      Trace(-2, IntToStr(dropped) + u" queued commands dropped at stop");
    FreeAndNil(FMessageThread);
  }
  // Last, since the steps above still trace.
  FreeAndNil(FTraceThread);
}

// ---------------------------------------------------------------------------------------------------
// Settings

void Tkavrinupdaterservice::ReadSettings() {
  // Defaults are set before the registry is touched: if opening or reading fails, values not yet
  // read keep them and the service still starts. A value missing from the key is written back with
  // its default, so it can be found and edited there.
  FUpdatePort = kDefaultUpdatePort;
  FDoKillOnNoResponse = false;
  TRegistry* reg = New<TRegistry>();
  try {
    reg->SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg->OpenKey(kSettingsKey, true)) {
      if (reg->ValueExists(u"UpdatePort"))
        FUpdatePort = reg->ReadInteger(u"UpdatePort");
      else
        reg->WriteInteger(u"UpdatePort", FUpdatePort);
      if (reg->ValueExists(u"DoKillOnNoResponse"))
        FDoKillOnNoResponse = reg->ReadBool(u"DoKillOnNoResponse");
      else
        reg->WriteBool(u"DoKillOnNoResponse", FDoKillOnNoResponse);
      reg->CloseKey();
    }
  } catch (const Exception& E) {
    Trace(-1, u"Error reading registry : " + E.Message());
  }
  reg->Free();
}

// ---------------------------------------------------------------------------------------------------
// Command server events and the command queue

void Tkavrinupdaterservice::TCPServerProcess(TIdContext* AContext, const String& aMessage, TObject*) {
  if (FStopping || !FMessageThread) return;
  const String id = TRichTCPServer::ConnectionId(AContext);
  // The id travels twice, inside the line and beside it. From connection c7, <REPLACE>T|S is
  // queued as <REPLACE>T|S|c7, and ReplaceFile later compares the third field with the separate
  // id.
  if (FMessageThread->AddMessage(aMessage + u"|" + id, id)) return;
  // A sender that floods the queue is cut off, and what it has waiting goes with it.
  TRichTCPServer::CloseConnection(AContext);
  const Integer dropped = FMessageThread->DropMessages(id);
  Trace(-1, u"Command queue full: connection " + id + u" closed, " + IntToStr(dropped) +
                u" of its commands dropped");
}

void Tkavrinupdaterservice::TCPServerConnect(TIdContext*, TObject*) {
  Trace(0, u"Client connected!");
}

void Tkavrinupdaterservice::TCPServerDisconnect(TIdContext*, TObject*) {
  Trace(0, u"Client disconnected");
}

void Tkavrinupdaterservice::ServerTrace(TObject*, Integer Level, const String& Text) {
  // The server's errors and warnings, refusals included; its chatter stays out.
  if (Level < 0) Trace(Level, Text);
}

// Lines with another prefix are ignored. An Exception ends only the command that raised it, so the
// queue's thread goes on to the next one.
void Tkavrinupdaterservice::ProcessCommand(const String& Line, const String& Sender) {
  try {
    if (FStopping) return;
    if (StartsStr(u"<REPLACE>", Line)) {
      aCanceled = false;
      // Copy counts from 1 and <REPLACE> has 9 characters, so the parameters begin at 10.
      ReplaceFile(Copy(Line, 10), Sender);
    }
  } catch (const Exception& E) {
    Trace(-1, u"Command failed: " + E.Message());
  }
}

// Sleeps unless cancelled and tells whether work may go on. The flag is read again after the wait,
// so a cancel that cuts the wait short is reported as false.
bool Tkavrinupdaterservice::ReplaceWait(Cardinal Milliseconds) {
  if (!aCanceled) FCancelEvent->WaitFor(Milliseconds);
  return !aCanceled;
}

namespace {

// Any exception that is not an EOSError, or carries another code, counts as not in use and so ends
// the backup attempts.
bool InUse(const Exception& E) {
  const EOSError* os = dynamic_cast<const EOSError*>(&E);
  return os && os->ErrorCode == ERROR_SHARING_VIOLATION;
}

} // namespace

// Makes one attempt and leaves repeating to ReplaceFile: brInUse asks for another try, brFailed
// ends them.
Tkavrinupdaterservice::TBackupResult Tkavrinupdaterservice::MakeBackup(const TPlacedFile& Target,
                                                                       const TPlacedFile& Backup) {
  const bool exists = Target.Folder->Entry(Target.Name).IsFile;
  if (exists) {
    try {
      // Only a probe: the stream is closed again at the end of this block. A failure tells the
      // clients with <OPEN> but does not stop the attempt, because the copy below asks for less,
      // denying writers only, and can succeed while the file is open for reading.
      TOwned<THandleStream> f(Target.Folder->OpenRead(Target.Name, fmShareExclusive));
    } catch (const Exception&) {
      if (FTCPServer) FTCPServer->BroadcastData(u"<OPEN>", String(), false);
      Trace(-1, u"Can not open file exclusive!");
    }
  }
  // A target that does not exist yet has nothing to save, so it counts as done and an existing
  // .bak stays as it is.
  TBackupResult result = brDone;
  if (exists) {
    // The new backup is whole before it replaces the old one.
    try {
      CopyOver(Target, Backup, Word(fmShareDenyWrite));
    } catch (const Exception& E) {
      Trace(-1, u"File " + Target.Path + u" could not be copied to " + Backup.Path + u": " + E.Message());
      // Only a file in use is worth another attempt; a full disk or a link in the way is not.
      result = InUse(E) ? brInUse : brFailed;
    }
  }
  if (result == brDone)
    Trace(0, u"File renamed from exe -> bak");
  else if (FTCPServer)
    FTCPServer->BroadcastData(u"<OPEN>", String(), false);
  return result;
}

// Works in a fixed order: check the sender, resolve and check the paths, back up the target, copy
// the source over it, remove the source, report <DONE>. Every refusal returns before the backup or
// the target is touched.
void Tkavrinupdaterservice::ReplaceFile(const String& Params, const String& Sender) {
  Trace(0, u"Downloaded params=[" + Params + u"]");
  String target, source, sender;
  SplitReplaceParams(Params, target, source, sender);
  Trace(0, u"Replace to new version : " + source);
  // Also catches a failed split, whose result is not looked at: it leaves sender empty, which
  // cannot equal a non-empty connection id. A client that adds its own third field ends up with
  // four and fails the same way.
  if (sender != Sender) {
    Trace(-1, u"Replacement refused: [" + Params + u"] is no target|source pair from " + Sender);
    return;
  }

  // Only files the service received may be installed, and only over the service's own files or the
  // product's program files. Links are resolved for the check; the work is then done through the
  // folders' descriptors, so that a link swapped in afterwards makes it fail instead of reaching out.
  String realSource, realTarget, realBackup;
  // Sources are accepted from the service folder alone, while targets may also lie in the product
  // folder.
  if (!ResolveInside({fExeDir}, source, realSource)) {
    Trace(-1, u"Replacement refused: the source [" + source + u"] does not lie in " + fExeDir +
                  (realSource.empty() ? String() : u" (it leads to [" + realSource + u"])"));
    return;
  }
  const std::vector<String> folders = TargetFolders();
  // The backup path is built from the resolved target, so it relies on the first call having
  // succeeded. It is checked separately because the .bak name may itself be a link leading
  // elsewhere.
  if (!ResolveInside(folders, target, realTarget) ||
      !ResolveInside(folders, realTarget + u".bak", realBackup)) {
    Trace(-1, u"Replacement refused: the target [" + target + u"] lies neither in " + folders[0] +
                  u" nor in " + folders[1] +
                  (realTarget.empty() ? String() : u" (it leads to [" + realTarget + u"])"));
    return;
  }
  TPlacedFile src, dst, bak;
  try {
    src = PlaceFile(realSource);
    dst = PlaceFile(realTarget);
    bak = PlaceFile(realBackup);
  } catch (const Exception& E) {
    Trace(-1, u"Replacement refused: " + E.Message());
    return;
  }
  FileStep("folders opened");
  // A replacement that cannot succeed is refused before anything moves. A source that is gone (a
  // command sent again after its replacement went through) must not turn the new version into the backup.
  if (!src.Folder->Entry(src.Name).IsFile) {
    Trace(-1, u"Replacement refused: the source " + source + u" does not exist or is no plain file");
    return;
  }
  // A target that does not exist passes, being neither link nor folder, which allows a new file to
  // be installed.
  if (dst.Folder->Entry(dst.Name).IsLink || dst.Folder->Entry(dst.Name).IsFolder) {
    Trace(-1, u"Replacement refused: the target " + target + u" is no plain file");
    return;
  }

  // A retry of a replacement that went through already keeps the backup of the version before it.
  const bool inPlace = SameContent(src, dst);
  aCanceled = false;
  // Example: a run stopped after the copy but before the source was removed. When the command is
  // sent again both files match, so backup and copy are skipped, and only removing the source and
  // sending <DONE> remain.
  bool backedUp = inPlace;
  if (inPlace) Trace(0, u"File " + realTarget + u" holds the new version already; its backup is kept");
  // Attempts are a second apart to give clients time to close the file after <OPEN>. The pause
  // also follows a successful backup, and a cancel during it ends the loop.
  for (Integer attempt = 1; !backedUp && attempt <= kMaxBackupAttempts && !aCanceled; ++attempt) {
    const TBackupResult r = MakeBackup(dst, bak);
    backedUp = r == brDone;
    if (r == brFailed) break;
    if (!ReplaceWait(1000)) break;
  }
  // Cancelled at this point, the target still has its old content, though the backup may already
  // have been renewed.
  if (aCanceled) return;
  if (!backedUp) {
    Trace(-1, u"Replacement of " + target + u" given up: no backup");
    return;
  }
  FileStep("backup made");

  Trace(0, u"Start move file");
  Trace(0, u" from : " + source);
  Trace(0, u" to   : " + target);
  if (!inPlace) {
    try {
      CopyOver(src, dst, Word(fmShareDenyWrite));
    } catch (const Exception& E) {
      Trace(-1, u"File " + source + u" could not be copied to " + target + u": " + E.Message());
      // The source is kept, so the same command can be sent again.
      return;
    }
  }
  Trace(0, u"File copied succesfull");
  bool removed = false;
  try {
    // Failing to remove the source does not undo the installation: it is traced, and <DONE> is
    // still sent.
    removed = src.Folder->Remove(src.Name);
  } catch (const Exception& E) {
    Trace(-1, E.Message());
  }
  if (removed)
    Trace(0, u"File " + source + u" deleted succesfull");
  else
    Trace(0, u"File " + source + u" could not be deleted.");
  FileStep("source removed");
  // A stop during this pause returns without <DONE>, although the target already holds the new
  // version.
  if (!ReplaceWait(1000)) return;
  Trace(0, u"Send <DONE>");
  // Goes only to the connection that gave the command, unlike <OPEN>, which is broadcast.
  if (FTCPServer) FTCPServer->SendString(Sender, u"<DONE>");
  ReplaceWait(100);
}

} // namespace quilmar
