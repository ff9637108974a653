// The update run: actions before and after the downloads, the downloads with their installation, the
// restart hand-over and the programs the control file names.
//
// The control file comes over plain HTTP, so its names are untrusted: every file it makes us write and
// every program it makes us start must lie inside a prefix-named folder or the application's folder.
// A target always holds a whole file, the old one or the new one: the old file is kept under a second
// name (a copy where no link can be made), then the new one takes the target's name in one rename. The
// backups are listed in a journal in the temporary folder and dropped when the run succeeds; the next
// run drops those of a failed or killed run, and puts back a target that an earlier version's run left
// missing.
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/Threads.h"
#include "platform/system/WinBase.h"
#include "platform/window/WinUser.h"
#include "webupdate/AuProgressForm.h"
#include "webupdate/AutoUpdate.h"
#include "webupdate/cabfdi.h"

namespace webupdate {

namespace {

constexpr Char kJournalName[] = u"AUPDATE.BAK";
const Char* const kPrefixes[] = {u"WIN", u"SYS", u"APP", u"TMP", u"DOC", u"PF", u"LAD", u"APPDATA"};

// A path from a root (a drive, a share, a separator), whose native form does not depend on the current
// folder.
bool Rooted(const String& Path) {
  const bool drive = Path.size() >= 2 && Path[1] == u':' &&
                     ((Path[0] >= u'a' && Path[0] <= u'z') || (Path[0] >= u'A' && Path[0] <= u'Z'));
  return drive || (!Path.empty() && (Path[0] == u'\\' || Path[0] == u'/'));
}

// The native form of a path, for comparing folders. A rooted path maps as its full name does; only a
// relative one is taken from the current folder first.
std::string Native(const String& Path) {
  if (Rooted(Path)) return NativePath(Path);
  return NativePath(ExpandFileName(Path));
}

bool Inside(const std::string& Path, const std::string& Folder) {
  if (Folder.empty() || Folder == "/") return false;
  std::string f = Folder.back() == '/' ? Folder : Folder + "/";
  return Path.size() > f.size() && Path.compare(0, f.size(), f) == 0;
}

String Quote(const String& S) {
  if (!S.empty() && S.find_first_of(u" \t\"") == String::npos) return S;
  String q = u"\"";
  for (Char c : S) {
    if (c == u'"') q += u'\\';
    q += c;
  }
  return q + u"\"";
}

String CommandLine(const String& Program, const std::vector<String>& Args) {
  String line = Quote(Program);
  for (const String& a : Args)
    line += u" " + Quote(a);
  return line;
}

// Parameters split at blanks, with double quotes keeping blanks inside one.
std::vector<String> SplitParams(const String& Params) {
  std::vector<String> args;
  String cur;
  bool quoted = false, any = false;
  for (Char c : Params) {
    if (c == u'"') {
      quoted = !quoted;
      any = true;
    } else if ((c == u' ' || c == u'\t') && !quoted) {
      if (any) args.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) args.push_back(cur);
  return args;
}

String WithNewLines(const String& S) {
  String r;
  for (std::size_t i = 0; i < S.size(); ++i) {
    if (S[i] == u'\\' && i + 1 < S.size() && S[i + 1] == u'n') {
      r += u'\r';
      ++i;
    } else {
      r += S[i];
    }
  }
  return r;
}

// Drive-letter, rooted, UNC and native absolute paths.
bool IsAbsolutePath(const String& Path) {
  return (!Path.empty() && (Path[0] == u'\\' || Path[0] == u'/')) || (Path.size() >= 2 && Path[1] == u':');
}

bool HasExt(const String& Name, const Char* Ext) {
  return SameText(ExtractFileExt(Name), Ext);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Allowed folders and replacement

bool TAutoUpdate::InsideAllowedFolders(const String& Path) {
  if (Path.empty()) return false;
  std::string p = Native(Path);
  if (FRunThread != GetCurrentThreadId()) {
    // Outside a run (or on another thread than the run's) the folders are looked up for this check.
    for (const Char* prefix : kPrefixes) {
      String folder = ConvertPrefix(prefix);
      if (!folder.empty() && Inside(p, Native(folder))) return true;
    }
  } else {
    if (!FRunFoldersMapped) {
      FRunFolders.clear();
      for (const Char* prefix : kPrefixes) {
        String folder = ConvertPrefix(prefix);
        if (folder.empty()) continue;
        const bool rooted = Rooted(folder);
        std::string native = rooted ? NativePath(folder) : std::string();
        FRunFolders.push_back({std::move(folder), std::move(native), rooted});
      }
      FRunFoldersMapped = true;
    }
    for (const TMappedFolder& f : FRunFolders)
      if (Inside(p, f.Rooted ? f.Native : Native(f.Folder))) return true;
  }
  for (const String& folder : PrefixFolders())
    if (!folder.empty() && Inside(p, Native(RemoveBackslash(folder)))) return true;
  static const std::string own = Native(ExtractFileDir(ExeName())); // the program does not move
  return Inside(p, own);
}

namespace {

String JournalPath(TAutoUpdate* Au) {
  return Au->WinTempDir() + kJournalName;
}

// The journal's lines: backup, a tab, target.
TOwned<TStringList> ReadJournal(const String& FileName) {
  TOwned<TStringList> lines = MakeOwned<TStringList>();
  if (FileExists(FileName)) {
    try {
      lines->LoadFromFile(FileName);
    } catch (const Exception& E) {
      Log(u"Cannot read " + FileName + u": " + E.Message());
    }
  }
  return lines;
}

// A journal line as a replacement writes it: a target inside the allowed folders, then as its backup
// the target's name followed by ".aubak" and a number or none. The journal lies in the temporary
// folder, which others may write to: any other line is passed over, so that it moves or deletes nothing.
bool JournalEntry(TAutoUpdate* Au, const String& Line, String& Backup, String& Target) {
  Integer tab = Pos(u"\t", Line);
  if (tab == 0) return false;
  Backup = Copy(Line, 1, tab - 1);
  Target = Copy(Line, tab + 1, Length(Line));
  const String stem = Target + u".aubak";
  if (!StartsStr(stem, Backup)) return false;
  for (Char c : Backup.substr(stem.size()))
    if (c < u'0' || c > u'9') return false;
  return Au->InsideAllowedFolders(Target);
}

} // namespace

void TAutoUpdate::RecoverReplacements() {
  String journal = JournalPath(this);
  TOwned<TStringList> lines = ReadJournal(journal);
  for (Integer i = 0; i < lines->Count(); ++i) {
    String backup, target;
    if (!JournalEntry(this, lines->Strings(i), backup, target)) continue;
    if (!FileExists(backup)) continue;
    if (!FileExists(target)) {
      if (RenameFile(backup, target))
        AddToLog(u"Restored " + target + u" left missing by an interrupted update");
      else
        AddToLog(u"Cannot restore " + target + u" from " + backup);
    } else {
      DeleteFile(backup);
    }
  }
  DeleteFile(journal);
}

void TAutoUpdate::DropBackups() {
  String journal = JournalPath(this);
  TOwned<TStringList> lines = ReadJournal(journal);
  for (Integer i = 0; i < lines->Count(); ++i) {
    String backup, target;
    if (JournalEntry(this, lines->Strings(i), backup, target)) DeleteFile(backup);
  }
  DeleteFile(journal);
}

bool TAutoUpdate::ReplaceKeepingBackup(const String& New, const String& Target) {
  if (!InsideAllowedFolders(Target)) {
    DoStatus(973, Target + u" (outside the allowed folders)", 19, 7);
    AddToLog(u"Refused to write " + Target + u": outside the allowed folders");
    return false;
  }
  if (Native(New) == Native(Target)) return true;
  String backup;
  if (FileExists(Target)) {
    for (Integer n = 0;; ++n) {
      backup = Target + u".aubak" + (n ? IntToStr(n) : String());
      if (!FileExists(backup)) break;
    }
    // The journal names the backup before it is made, so the next run finds what a killed run left.
    String journal = JournalPath(this);
    TOwned<TStringList> lines = ReadJournal(journal);
    lines->Add(backup + u"\t" + Target);
    try {
      lines->SaveToFile(journal);
    } catch (const Exception& E) {
      AddToLog(u"Cannot write " + journal + u": " + E.Message());
      return false;
    }
    ReplacementStep(1, Target);
    if (!LinkOrCopyFile(Target, backup)) {
      DoStatus(973, Target + u" to " + backup, 19, 7);
      AddToLog(u"Unable to keep " + Target + u" as " + backup);
      return false;
    }
    ReplacementStep(2, Target);
  }
  if (!MoveFileEx(New, Target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
    DoStatus(973, New + u" to " + Target, 19, 7);
    AddToLog(u"Unable to move file " + New + u" to " + Target);
    if (backup.empty()) return false;
    // A failed rename leaves the old file in place; its second name goes even while the file is held
    // open or read-only, which keeps DeleteFile from it.
    std::error_code ec;
    if (FileExists(Target))
      std::filesystem::remove(NativePath(backup), ec);
    else if (!RenameFile(backup, Target))
      AddToLog(u"Cannot restore " + Target + u" from " + backup);
    return false;
  }
  ReplacementStep(3, Target);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Questions, programs, closing

bool TAutoUpdate::AskYesNo(const String& Text) {
  return MessageBoxW(nullptr, Text.c_str(), u"Confirm", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TAutoUpdate::ShowInfo(const String& Text) {
  MessageBoxW(nullptr, Text.c_str(), u"Information", MB_OK | MB_ICONINFORMATION);
}

void TAutoUpdate::CloseApplication() {
  PostQuitMessage(0);
}

namespace {

// Starts a program with an argument list; its process handle, or null when it did not start. With an
// Output pipe end the program's standard output and error go there.
HANDLE Spawn(const String& Program, const std::vector<String>& Args, HANDLE Output = nullptr) {
  String line = CommandLine(Program, Args);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  if (Output) {
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = Output;
    si.hStdError = Output;
  }
  PROCESS_INFORMATION pi{};
  if (!CreateProcess(Program.c_str(), line.data(), nullptr, nullptr, Output ? TRUE : FALSE,
                     NORMAL_PRIORITY_CLASS, nullptr, nullptr, &si, &pi))
    return nullptr;
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

// Takes what waits in the pipe without blocking; false once the pipe has ended and is empty.
bool TakeOutput(HANDLE Pipe, std::string& Out) {
  DWORD waiting = 0;
  if (!PeekNamedPipe(Pipe, nullptr, 0, nullptr, &waiting, nullptr)) return false;
  while (waiting > 0) {
    char buf[4096];
    DWORD got = 0;
    if (!ReadFile(Pipe, buf, std::min<DWORD>(waiting, sizeof(buf)), &got, nullptr) || got == 0) return false;
    // A program that writes without end is not kept in memory beyond a megabyte.
    if (Out.size() < (1u << 20)) Out.append(buf, got);
    waiting -= got;
  }
  return true;
}

} // namespace

bool TAutoUpdate::StartProgram(const String& Program, const std::vector<String>& Args) {
  HANDLE process = Spawn(Program, Args);
  if (!process) return false;
  CloseHandle(process);
  return true;
}

Integer TAutoUpdate::RunProgram(const String& Program, const std::vector<String>& Args, Cardinal TimeOut) {
  // The program's output is appended to the log once it has ended (there is no shell to redirect it).
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) readEnd = writeEnd = nullptr;
  HANDLE process = Spawn(Program, Args, writeEnd);
  if (writeEnd) CloseHandle(writeEnd);
  if (!process) {
    if (readEnd) CloseHandle(readEnd);
    return -1;
  }
  std::string output;
  UInt64 start = GetTickCount64();
  DWORD code = STILL_ACTIVE;
  bool ended = false;
  for (;;) {
    if (readEnd) TakeOutput(readEnd, output);
    if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process, &code);
      break;
    }
    ProcessMessages();
    if (GetTickCount64() - start >= TimeOut) {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, INFINITE);
      ended = true;
      break;
    }
  }
  CloseHandle(process);
  if (readEnd) {
    // What the program wrote before it ended; a program it started may still hold the pipe, so only
    // what is already there is taken.
    TakeOutput(readEnd, output);
    CloseHandle(readEnd);
  }
  if (!output.empty()) {
    TOwned<TStringList> lines = MakeOwned<TStringList>();
    lines->SetText(AnsiToString(output));
    for (Integer i = 0; i < lines->Count(); ++i)
      AddToLog(lines->Strings(i));
  }
  if (ended) {
    AddToLog(u"Ended " + Program + u" after " + IntToStr(static_cast<Int64>(TimeOut)) + u" ms");
    return -1;
  }
  return static_cast<Integer>(code);
}

bool TAutoUpdate::ExecAndWait(const String& Program, const std::vector<String>& Args, bool,
                              bool ShowAnimation, const String& Caption, const String& Message) {
  // The status id 18 has no text; the command line reaches the log here.
  String line = CommandLine(Program, Args);
  DoStatus(18, line, 18, 0);
  AddToLog(u"Exec: " + line);
  TAuWaitForm* waiting = nullptr;
  if (ShowAnimation)
    RunOnUIThread([&] {
      waiting = New<TAuWaitForm>(nullptr);
      waiting->Setup(Caption, Message);
      waiting->Show();
    });
  Integer code = RunProgram(Program, Args, ExecTimeOut());
  if (waiting) RunOnUIThread([&] { waiting->Free(); });
  AddToLog(u"Exit code " + IntToStr(code) + u": " + line);
  if (code == 0) return true;
  if (code > 0) SetLastError(static_cast<DWORD>(8192 + code));
  return false;
}

bool TAutoUpdate::ExtractUtility() {
  DoStatus(913, u"UTIL", 2, 0);
  AddToLog(u"No patch utility resource in this program");
  return false;
}

bool TAutoUpdate::ExtractUpdateResource() {
  DoStatus(913, u"UPD", 2, 0);
  AddToLog(u"No updater resource in this program");
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Actions

void TAutoUpdate::RunAction(const String& Key, const String& Params) {
  String program = ExpandPath(ControlValue(u"action", Key));
  if (program.empty()) return;
  if (!InsideAllowedFolders(program)) {
    DoStatus(950, program + u" (outside the allowed folders)", 2, 12);
    AddToLog(u"Refused to start " + program + u": outside the allowed folders");
    return;
  }
  if (!StartProgram(program, SplitParams(Params))) {
    DoStatus(950, program, 2, 12);
    AddToLog(u"Cannot start " + program);
  }
}

Integer TAutoUpdate::HandleActions() {
  Integer result = 0;
  String msg = WithNewLines(ControlValue(u"action", u"msg"));
  if (!msg.empty()) {
    DoStatus(934, String(), 3, 0);
    Inform(msg);
  }
  String html = ExpandPath(ControlValue(u"action", u"htmldlg"));
  if (!html.empty()) DoStatus(935, String(), 7, 0); // no HTML dialog on this platform: the run goes on
  String param = ControlValue(u"action", u"runbeforeparam");
  if (OnSetAppParamBefore()) OnSetAppParamBefore()(this, param);
  RunAction(u"runbefore", param);
  if (OnCustomProcess())
    OnCustomProcess()(this, ControlValue(u"custom", u"processmsg"), ControlValue(u"custom", u"processparam"));
  String show = ExpandPath(ControlValue(u"action", u"showURL"));
  if (!show.empty()) DoStatus(942, String(), 3, 0);
  String query = WithNewLines(ControlValue(u"action", u"query"));
  if (!query.empty()) {
    DoStatus(936, String(), 3, 0);
    if (!Ask(query)) {
      FAppClose = false;
      result = -1;
    }
  }
  if (Cancelled()) result = -1;
  return result;
}

Integer TAutoUpdate::UpdateActions() {
  if (Cancelled()) return -1;
  if (PostUpdateInfo()->Enabled) {
    bool allow = true;
    if (OnBeforePost()) OnBeforePost()(this, allow);
    if (allow) {
      DoPostUpdateInfo();
      bool keep = true;
      if (OnProcessPostResult()) OnProcessPostResult()(this, keep);
      if (!keep) return -1;
    }
  }
  if (SaveUpdate()) UpdateDatePut(NewVersionDate());
  String next = ControlValue(u"action", u"updateURL");
  if (!next.empty()) {
    DoStatus(941, String(), 3, 0);
    URLPut(next);
  }
  if (Utility() && ApplyPatch()) ExtractUtility();
  String param = ControlValue(u"action", u"runafterparam");
  if (OnSetAppParamAfter()) OnSetAppParamAfter()(this, param);
  RunAction(u"runafter", param);
  DoStatus(948, String(), 3, 0);
  return 0;
}

// ---------------------------------------------------------------------------------------------------
// Downloads and their installation

Integer TAutoUpdate::GetFileUpdates() {
  Integer result = 0;
  TLogHold hold; // a line or more for each file
  TAutoUpdateUpdate mode = UpdateUpdate();
  for (Integer i = 0; i < FileList()->Count(); ++i) {
    TFileDescription* f = FileList()->Items(i);
    if (mode == auuPromptAll && !Ask(AuStatusText(909) + URLtoFile(f->URL))) continue;
    if (mode == auuPromptOnce && !Ask(AuStatusText(910))) break;
    if (mode == auuPromptOnce) mode = auuSilent;
    FileList()->ActiveItem = i;
    String url = f->URL;
    if (OnBeforeFileDownload()) OnBeforeFileDownload()(this, i + 1, f->Description, url);
    String target = f->TargetDir;
    if (!target.empty() && !InsideAllowedFolders(AddBackslash(target) + u"x")) {
      DoStatus(946, StatusName(url) + u" (target outside the allowed folders)", 2, 9);
      AddToLog(u"Refused target folder " + target);
      result = -1;
      FAppClose = false;
      continue;
    }
    String name = URLtoFile(url);
    if (name.empty() || name == u"." || name == u".." || name.find_first_of(u"/\\:") != String::npos) {
      DoStatus(946, StatusName(url) + u" (no file name)", 2, 9);
      AddToLog(u"Refused download without a file name: " + url);
      result = -1;
      FAppClose = false;
      continue;
    }
    if (!target.empty()) ForceDirectories(target);
    String temp = WinTempDir();
    if (FProgressForm) RunOnUIThread([this] { FProgressForm->Show(); });
    bool fetched = URLGetFile(Connection(), url, false, temp);
    if (FProgressForm) RunOnUIThread([this] { FProgressForm->Hide(); });
    if (!fetched) {
      result = -1;
      DoStatus(946, StatusName(url), 2, 9);
      FAppClose = false;
      if (Cancelled()) break;
      continue;
    }
    String download = temp + name;
    if (!AppComps().empty() && ContainsText(AppComps(), name)) {
      FComponentDownloaded = true;
      DoStatus(962, name, 0, 0);
      continue;
    }
    bool cab = HasExt(name, u".CAB"), pat = HasExt(name, u".PAT");
    bool ok = true;
    if (!cab && !pat && ExtractCAB() && f->Compressed) {
      // Expanded beside its target: the compressed file goes to the target folder under a private name.
      String folder = target.empty() ? temp : AddBackslash(target);
      String packed = folder + u"~au" + name;
      DeleteFile(packed);
      if (!MoveFile(download, packed)) {
        DoStatus(973, download + u" to " + packed, 19, 7);
        ok = false;
      } else {
        String expanded = ExpandFile(packed);
        if (expanded == packed) {
          DoStatus(947, packed, 8, 0);
          ok = false;
        } else {
          String final = folder + ExtractFileName(expanded).substr(3);
          ok = ReplaceKeepingBackup(expanded, final);
          if (!ok) DeleteFile(expanded);
        }
        if (!ok || !KeepIntermediateFiles()) DeleteFile(packed);
      }
    } else if (!cab && !pat && !target.empty()) {
      ok = ReplaceKeepingBackup(download, AddBackslash(target) + name);
      if (!ok) DeleteFile(download);
    } else if (cab && ExtractCAB() && f->Compressed) {
      ok = InstallCabinet(download, target.empty() ? temp : target);
      if (!ok) DoStatus(947, download, 8, 0);
      if (ok && !KeepIntermediateFiles()) DeleteFile(download);
    } else if (pat && ApplyPatch() && !f->LocalVersion.empty()) {
      if (Utility() && !FileExists(AddBackslash(GetCurrentDir()) + u"patcher.exe")) ExtractUtility();
      String patcher = AddBackslash(GetCurrentDir()) + u"patcher.exe";
      std::vector<String> args;
      if (Logging()) args.push_back(u"-v");
      args.push_back(AddBackslash(target) + name);
      args.push_back(f->LocalVersion);
      TAutoUpdateUtility* u = Utility();
      ok = ExecAndWait(patcher, args, u ? u->ShowWindow : true, u && u->ShowAnimation,
                       u ? u->StatusCaption : String(), u ? u->StatusMessage : String());
      if (!KeepIntermediateFiles()) DeleteFile(AddBackslash(target) + name);
    }
    if (!ok) {
      result = -1;
      FAppClose = false;
    }
  }
  return result;
}

bool TAutoUpdate::InstallCabinet(const String& Cabinet, const String& TargetDir) {
  // Extracted into a private folder first, then each file replaced in place.
  String work = WinTempDir() + u"~aucab" + IntToStr(static_cast<Int64>(GetTickCount64()));
  if (!ForceDirectories(work)) return false;
  bool ok = CabExtract(Cabinet, work) == 0 && ReplaceFolderFiles(work, TargetDir);
  RemoveTree(work);
  return ok;
}

bool TAutoUpdate::ReplaceFolderFiles(const String& From, const String& TargetDir) {
  bool ok = true;
  TSearchRec sr;
  if (FindFirst(AddBackslash(From) + u"*", faAnyFile, sr) != 0) return true;
  do {
    if (sr.Name == u"." || sr.Name == u"..") continue;
    String src = AddBackslash(From) + sr.Name, dst = AddBackslash(TargetDir) + sr.Name;
    if ((sr.Attr & faDirectory) != 0) {
      if (!InsideAllowedFolders(dst + u"/x") || !ForceDirectories(dst) || !ReplaceFolderFiles(src, dst))
        ok = false;
    } else if (!ReplaceKeepingBackup(src, dst)) {
      ok = false;
    }
  } while (FindNext(sr) == 0);
  FindClose(sr);
  return ok;
}

void TAutoUpdate::RemoveTree(const String& Folder) {
  TSearchRec sr;
  if (FindFirst(AddBackslash(Folder) + u"*", faAnyFile, sr) == 0) {
    do {
      if (sr.Name == u"." || sr.Name == u"..") continue;
      String p = AddBackslash(Folder) + sr.Name;
      if ((sr.Attr & faDirectory) != 0)
        RemoveTree(p);
      else
        DeleteFile(p);
    } while (FindNext(sr) == 0);
    FindClose(sr);
  }
  RemoveDir(Folder);
}

// ---------------------------------------------------------------------------------------------------
// Restart

bool TAutoUpdate::DoRestart() {
  DoStatus(959, GetCurrentDir(), 0, 0);
  bool cancel = false;
  HandleCancel(cancel);
  if (cancel) return false;
  bool allow = true;
  if (OnAppRestart())
    OnAppRestart()(this, allow);
  else if (!AppSilentRestart())
    allow = Ask(AuStatusText(911));
  if (!allow) return false;
  String app = IsAbsolutePath(AppName()) ? AppName() : AddBackslash(GetCurrentDir()) + AppName();
  String exeName = ExtractFileName(app);
  String temp = WinTempDir();
  String newExe;
  bool ok = true;
  for (Integer i = 0; i < FileList()->Count(); ++i) {
    TFileDescription* f = FileList()->Items(i);
    String name = URLtoFile(f->URL);
    if (!HasExt(name, u".CAB") || !FileExists(temp + name)) continue;
    String folder = temp + u"cab" + IntToStr(i);
    RemoveTree(folder);
    ForceDirectories(folder);
    if (CabExtract(temp + name, folder) != 0) {
      DoStatus(947, temp + name, 8, 0);
      AddToLog(u"Cannot extract " + temp + name);
      ok = false;
      continue;
    }
    if (FileExists(AddBackslash(folder) + exeName)) {
      // The executable waits apart for the update program; the cabinet's other files are installed.
      String exeDir = folder + u"exe";
      RemoveTree(exeDir);
      ForceDirectories(exeDir);
      newExe = AddBackslash(exeDir) + exeName;
      if (!RenameFile(AddBackslash(folder) + exeName, newExe)) {
        AddToLog(u"Cannot set " + exeName + u" apart in " + exeDir);
        newExe.clear();
        ok = false;
        continue;
      }
    }
    String target = f->TargetDir.empty() ? ExtractFileDir(app) : f->TargetDir;
    if (!ReplaceFolderFiles(folder, target)) ok = false;
    RemoveTree(folder);
  }
  bool handed = false;
  if (newExe.empty()) {
    DoStatus(950, exeName + u" (not among the downloaded cabinets)", 2, 12);
    AddToLog(u"No new executable " + exeName + u" among the downloaded cabinets");
  } else if (!OnExtractSelfExe()) {
    DoStatus(950, newExe + u" (no handler takes the new executable)", 2, 12);
    AddToLog(u"Nothing takes the new executable " + newExe);
  } else {
    handed = OnExtractSelfExe()(this, newExe);
    if (!handed) {
      DoStatus(950, newExe, 2, 12);
      AddToLog(u"The new executable " + newExe + u" was not handed over");
    }
  }
  if (ok) DropBackups();
  // The application ends only when the new executable went to the program that replaces it and starts
  // it again; otherwise nothing would bring it back.
  if (!handed) {
    AddToLog(u"The application keeps running");
    return false;
  }
  if (OnAppDoClose())
    OnAppDoClose()(this);
  else
    CloseApplication();
  return true;
}

// ---------------------------------------------------------------------------------------------------
// The run

void TAutoUpdate::DoUpdate(bool InitPath) {
  // The allowed folders are mapped at the run's first check and dropped when it ends; a run started
  // from within this one maps its own, and this one's come back after it.
  const Cardinal outerThread = FRunThread.exchange(GetCurrentThreadId());
  std::vector<TMappedFolder> outerFolders = std::move(FRunFolders);
  const bool outerMapped = std::exchange(FRunFoldersMapped, false);
  auto restoreFolders = Finally([&] {
    FRunFolders = std::move(outerFolders);
    FRunFoldersMapped = outerMapped;
    FRunThread = outerThread;
  });
  if (!FThreaded) FCancelled = false; // a threaded run was cleared when it started
  if (InitPath) SetCurrentDir(ExtractFileDir(ExeName()));
  DoStatus(968, FThreaded ? u"Threaded update" : u"Non threaded update", 0, 0);
  FComponentDownloaded = false;
  FFTPDirSet = false;
  DoStatus(963, Version(), 0, 0);
  RecoverReplacements();
  if (StartConnection() != 0) return;
  if (UpdateType() == ftpUpdate) {
    if (Host().empty()) throw Exception(u"No host specified");
    if (FTPConnect() != 0) Error();
  }
  if ((!Connection() && UpdateType() != fileUpdate) || GetControlFile() != 0) {
    StopConnection();
    return;
  }
  if (!ForceUpdate() && DoVersionCheck() == vrNoUpdate) {
    FAppClose = false;
    StopConnection();
    return;
  }
  if (HandleActions() != 0) {
    StopConnection();
    return;
  }
  Integer r = 0;
  if (TOwned<TMemoryStream> text = GetWhatsNewStream()) r = WhatsNewDialog(text.get());
  if (r == 0) {
    if (TOwned<TMemoryStream> text = GetEULAStream())
      r = EULADialog(text.get());
    else if (NamesText(u"eula"))
      r = TextRefused(940, u"License agreement (not fetched)"); // no consent without the text
  }
  if (r == 0 && GetFileDetails() > 0) {
    Integer b = ProcessFileDetails();
    if (b == 0) {
      if (ShowDownloadProgress()) RunOnUIThread([this] { FProgressForm = New<TProgressForm>(nullptr); });
      b = GetFileUpdates();
      if (FProgressForm) RunOnUIThread([this] { FreeAndNil(FProgressForm); });
      if (UpdateActions() != 0) b = -1;
    }
    StopConnection();
    if (b == 0 && !Cancelled()) {
      if (!AppNeedsRestart()) DropBackups();
      if (OnSuccess()) OnSuccess()(this);
    }
    if (AppNeedsRestart() && !FThreaded) DoRestart();
    return;
  }
  FAppClose = false;
  StopConnection();
}

bool TAutoUpdate::NewVersionAvailable(bool InitPath) {
  FCancelled = false;
  if (InitPath) SetCurrentDir(ExtractFileDir(ExeName()));
  if (StartConnection() != 0) return false;
  if (UpdateType() == ftpUpdate) {
    if (Host().empty()) throw Exception(u"No host specified");
    if (FTPConnect() != 0) Error();
  }
  bool result = false;
  if (GetControlFile() == 0) {
    Integer a = DoVersionCheck();
    if (a == vrUnconditional)
      result = GetFileDetails() > 0 && ProcessFileDetails() == 0 && FileList()->Count() > 0;
    else
      result = a != vrNoUpdate;
    if (result && OnDownloadedWhatsNew()) {
      if (TOwned<TStringList> text = GetWhatsNew()) {
        Integer res = 1;
        OnDownloadedWhatsNew()(this, text.get(), res);
      }
    }
  }
  StopConnection();
  return result;
}

} // namespace webupdate
