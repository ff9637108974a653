#include "service/KavrinUpdaterService.h"

#include "client/Support.h"
#include "platform/inet/HTTPClient.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"

namespace quilmar {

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

bool PathLiesIn(const String& Folder, const String& Path) {
  std::string folder = FullNative(Folder);
  const std::string path = FullNative(Path);
  if (folder.empty() || path.empty()) return false;
  if (folder.back() != '/') folder += '/';
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

bool SplitReplaceParams(const String& Params, String& Target, String& Source, String& Sender) {
  Target.clear();
  Source.clear();
  Sender.clear();
  TStringList* list = New<TStringList>();
  try {
    list->SetDelimiter(u'|');
    list->SetQuoteChar(u'"');
    list->SetStrictDelimiter(true);
    list->SetDelimitedText(Params);
    if (list->Count() == 3) {
      Target = list->Strings(0);
      Source = list->Strings(1);
      Sender = list->Strings(2);
    }
  } catch (...) {
  }
  const bool ok = list->Count() == 3;
  list->Free();
  return ok;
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
  IdHTTP = New<THTTPClient>();
  IdHTTP->Request()->SetAccept(u"text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  IdHTTP->Request()->SetUserAgent(u"Kavrin HealthSrv");
  FCancelEvent = New<TEvent>();
  FTiming = THealthTiming::FromEnvironment();
}

void Tkavrinupdaterservice::Destroy() {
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

void Tkavrinupdaterservice::Trace(Integer Level, const String& Text) {
  if (FTraceThread) FTraceThread->SimpleTrace(Level, Text, String(), String());
}

void Tkavrinupdaterservice::ServiceCreate(TService* /*Sender*/) {}

void Tkavrinupdaterservice::ServiceStart(TService* /*Sender*/, bool& Started) {
  FStopping = false;
  aCanceled = false;
  FCancelEvent->ResetEvent();
  fExeDir = IncludeTrailingPathDelimiter(ServiceFolder());
  FTraceFolder = dorvex::GetSpecialFolder(CSIDL_COMMON_APPDATA);
  FTraceFolder = IncludeTrailingPathDelimiter(FTraceFolder) + u"Kavrin" + PathDelim + u"Tracing";
  try {
    FTraceThread = New<TTraceThread>(FTraceFolder, u"HealthSrv_", u"1.1", false);
  } catch (...) {
    FTraceThread = nullptr;
  }
  ReadSettings();
  Trace(0, u"Start Quilmar service");
  FMessageThread = New<TMessageThread>([this](const String& Line) { ProcessCommand(Line); });
  try {
    if (FUpdatePort < 0 || FUpdatePort > 65535) throw Exception(u"Invalid port " + IntToStr(FUpdatePort));
    FTCPServer = New<TRichTCPServer>(nullptr, fExeDir);
    FTCPServer->SetOnProcess(
        [this](TIdContext* C, const String& M, TObject* S) { TCPServerProcess(C, M, S); });
    FTCPServer->SetOnConnect([this](TIdContext* C, TObject* S) { TCPServerConnect(C, S); });
    FTCPServer->SetOnDisconnect([this](TIdContext* C, TObject* S) { TCPServerDisconnect(C, S); });
    FTCPServer->SetOnTrace([this](TObject* S, Integer L, const String& T) { ServerTrace(S, L, T); });
    FTCPServer->Listen(static_cast<Word>(FUpdatePort));
  } catch (const std::exception& E) {
    const Exception* ke = dynamic_cast<const Exception*>(&E);
    Trace(-1, u"Error opening TCP listner : " + (ke ? ke->Message() : UTF8ToString(E.what())));
    Started = false;
    Shutdown();
    return;
  }
  Trace(0, u"Listening on port " + IntToStr(FTCPServer->ListeningPort()));
}

void Tkavrinupdaterservice::ServiceStop(TService* /*Sender*/, bool& Stopped) {
  Shutdown();
  Stopped = true;
}

void Tkavrinupdaterservice::Shutdown() {
  FStopping = true;
  aCanceled = true;
  if (FCancelEvent) FCancelEvent->SetEvent();
  // No command runs once the queue's thread has ended; a replacement in progress sees the cancel flag.
  if (FMessageThread) {
    FMessageThread->Terminate();
    FMessageThread->WaitFor();
  }
  try {
    FreeAndNil(FTCPServer);
  } catch (...) {
    FTCPServer = nullptr;
  }
  if (FMessageThread) {
    if (const Integer dropped = FMessageThread->ClearMessages())
      Trace(-2, IntToStr(dropped) + u" queued commands dropped at stop");
    FreeAndNil(FMessageThread);
  }
  FreeAndNil(FTraceThread);
}

// ---------------------------------------------------------------------------------------------------
// Settings

void Tkavrinupdaterservice::ReadSettings() {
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
  FMessageThread->AddMessage(aMessage + u"|" + TRichTCPServer::ConnectionId(AContext));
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

void Tkavrinupdaterservice::ProcessCommand(const String& Line) {
  try {
    if (FStopping) return;
    if (StartsStr(u"<REPLACE>", Line)) {
      aCanceled = false;
      ReplaceFile(Copy(Line, 10));
    }
  } catch (...) {
  }
}

bool Tkavrinupdaterservice::ReplaceWait(Cardinal Milliseconds) {
  if (!aCanceled) FCancelEvent->WaitFor(Milliseconds);
  return !aCanceled;
}

void Tkavrinupdaterservice::ReplaceFile(const String& Params) {
  Trace(0, u"Downloaded params=[" + Params + u"]");
  String target, source, sender;
  SplitReplaceParams(Params, target, source, sender);
  Trace(0, u"Replace to new version : " + source);

  // Only files the service received may be installed, and only over the service's own files or the
  // product's program files.
  const String programFolder =
      IncludeTrailingPathDelimiter(dorvex::GetSpecialFolder(CSIDL_PROGRAM_FILESX86)) + kProductFolder;
  if (!PathLiesIn(fExeDir, source)) {
    Trace(-1, u"Replacement refused: the source [" + source + u"] does not lie in " + fExeDir);
    return;
  }
  if (!PathLiesIn(fExeDir, target) && !PathLiesIn(programFolder, target)) {
    Trace(-1, u"Replacement refused: the target [" + target + u"] lies neither in " + fExeDir + u" nor in " +
                  programFolder);
    return;
  }

  const String backup = target + u".bak";
  aCanceled = false;
  bool backedUp = false;
  for (Integer attempt = 1; attempt <= kMaxBackupAttempts && !aCanceled; ++attempt) {
    if (FileExists(target)) {
      try {
        TFileStream* f = New<TFileStream>(target, Word(fmOpenRead | fmShareExclusive));
        f->Free();
      } catch (const Exception&) {
        if (FTCPServer) FTCPServer->BroadcastData(u"<OPEN>", String(), false);
        Trace(-1, u"Can not open file exclusive!");
      }
    }
    if (FileExists(backup)) {
      Trace(0, u"Delete file : " + backup);
      if (DeleteFile(backup))
        Trace(0, u"File removed!");
      else
        Trace(-1, u"File " + backup + u" could not be removed (error " + IntToStr(GetLastError()) + u")");
    }
    bool ok = true;
    if (FileExists(target)) {
      // The copy reads the target as a reader that lets others read: a holder that keeps others out
      // makes it fail, as the platform's copy does.
      try {
        TFileStream* f = New<TFileStream>(target, Word(fmOpenRead | fmShareDenyWrite));
        ok = CopyFile(target, backup, true);
        f->Free();
      } catch (const Exception&) {
        ok = false;
      }
    }
    if (ok) {
      Trace(0, u"File renamed from exe -> bak");
      backedUp = true;
    } else if (FTCPServer) {
      FTCPServer->BroadcastData(u"<OPEN>", String(), false);
    }
    if (!ReplaceWait(1000) || backedUp) break;
  }
  if (aCanceled) return;
  if (!backedUp) {
    Trace(-1, u"Replacement of " + target + u" given up: no backup after " + IntToStr(kMaxBackupAttempts) +
                  u" attempts");
    return;
  }

  if (!FileExists(source)) {
    Trace(-1, u"File " + source + u" does not exist; nothing replaced");
    return;
  }
  Trace(0, u"Start move file");
  Trace(0, u" from : " + source);
  Trace(0, u" to   : " + target);
  if (!CopyFile(source, target, false)) {
    Trace(-1, u"File " + source + u" could not be copied to " + target);
    return;
  }
  Trace(0, u"File copied succesfull");
  if (DeleteFile(source))
    Trace(0, u"File " + source + u" deleted succesfull");
  else
    Trace(0, u"File " + source + u" could not be deleted.");
  if (!ReplaceWait(1000)) return;
  Trace(0, u"Send <DONE>");
  if (FTCPServer) FTCPServer->SendString(sender, u"<DONE>");
  ReplaceWait(100);
}

} // namespace quilmar
