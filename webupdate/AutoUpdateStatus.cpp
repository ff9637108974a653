// Status texts of the update engine and its optional log file.
#include <mutex>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileAppend.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Strings.h"
#include "webupdate/AutoUpdate.h"

namespace webupdate {

namespace {

struct TStatusText {
  Integer Id;
  const char16_t* Text;
};

// The engine's string table (English).
const TStatusText kStatusTexts[] = {
    {909, u"Download update file : "},
    {910, u"Download update files ?"},
    {911, u"Shutdown application to update executable files ?"},
    {912, u"Equal source and target files : %s"},
    {913, u"File not found : %s"},
    {914, u"Zero length source file : %s"},
    {915, u"Download : %s"},
    {916, u"Http status : %s"},
    {917, u"File not found : %s"},
    {918, u"Checking for Internet connection"},
    {919, u"Prompt to open new Internet connection"},
    {920, u"Opening Internet connection"},
    {921, u"Found open Internet connection"},
    {922, u"Cannot open Internet connection"},
    {923, u"Connect to host : %s"},
    {924, u"Cannot connect to FTP host : %s"},
    {925, u"Update control file not found"},
    {926, u"Update control file found"},
    {927, u"Invalid signature in update control file"},
    {928, u"Date based update found"},
    {929, u"New version found : %s"},
    {930, u"No new version found"},
    {931, u"Checksum based update found"},
    {932, u"File size based update found"},
    {933, u"Version based update found"},
    {934, u"Found message instruction"},
    {935, u"Found HTML dialog instruction"},
    {936, u"Found query instruction"},
    {937, u"Found whatsnew instruction"},
    {938, u"Whatsnew not accepted"},
    {939, u"Found license agreement instruction"},
    {940, u"License agreement not accepted"},
    {941, u"Found URL redirection instruction"},
    {942, u"Found URL show instruction"},
    {943, u"Found file update instruction"},
    {944, u"Version check : %s"},
    {945, u"Download update : %s"},
    {946, u"Cannot download update file : %s"},
    {947, u"Error decompressing CAB file : %s"},
    {948, u"Finished processing update control file"},
    {949, u"Closed Internet connection"},
    {950, u"Failed to spawn updater process : %s"},
    {951, u"Cannot connect to server for post"},
    {952, u"Cannot access resource for post"},
    {953, u"Dialup failed"},
    {954, u"Closed FTP connection"},
    {955, u"Disconnect dialup"},
    {956, u"Authentication cancelled"},
    {957, u"Authentication failed"},
    {958, u"Spawn %s"},
    {959, u"Restart app in directory : %s"},
    {960, u"Threaded update execution done"},
    {961, u"Restart after threaded update"},
    {962, u"Found application component : %s"},
    {963, u"Start AutoUpdate process with version : %s"},
    {964, u"AutoUpdate process cancelled"},
    {965, u"Extract CAB file : %s"},
    {966, u"OS version : %s"},
    {967, u"IE version : %s"},
    {968, u"Start update : %s ---------------------------"},
    {969, u"Compiler : %s"},
    {970, u"Installed IDEs : %s"},
    {971, u"Processing file : %s"},
    {972, u"Cannot delete file : %s"},
    {973, u"Cannot rename file : %s"},
    {974, u"Change FTP directory to : %s"},
    {975, u"Cannot change FTP directory to : %s"},
    {976, u"System error : %s"},
    {977, u"Downloading : %s"},
    {978, u"Downloading..."},
};

// The program-wide log file name.
std::mutex GLogLock;
String& LogName() {
  static String name = u"AUPDATE.LOG";
  return name;
}

// The text with its one "%s" replaced by the argument; a text without one ignores it.
String FormatStatus(const String& Text, const String& Argument) {
  Integer at = Pos(u"%s", Text);
  if (at == 0) return Text;
  return Copy(Text, 1, at - 1) + Argument + Copy(Text, at + 2);
}

// Every "\\" becomes "\", except a leading pair that opens a network path.
String CollapseBackslashes(const String& Path) {
  bool unc = StartsStr(u"\\\\", Path);
  String rest = unc ? Copy(Path, 3) : Path;
  String out = StringReplace(rest, u"\\\\", u"\\", TReplaceFlags{rfReplaceAll});
  return unc ? u"\\\\" + out : out;
}

} // namespace

String AuStatusText(Integer Id) {
  for (const TStatusText& t : kStatusTexts)
    if (t.Id == Id) return t.Text;
  return String();
}

String AuLogFileName() {
  std::lock_guard<std::mutex> lock(GLogLock);
  return LogName();
}

namespace {

// The log's path for a log name: a bare name lies in the documents folder.
String LogPathOf(const String& Name) {
  String path;
  if (Pos(u"\\", Name) > 0 || Pos(u"/", Name) > 0 || Pos(u":", Name) > 0)
    path = Name;
  else
    path = SpecialFolderPath(CSIDL_PERSONAL) + u"\\" + Name;
  path = StringReplace(path, u"{APP}", ExtractFileDir(ExeName()), TReplaceFlags{rfReplaceAll, rfIgnoreCase});
  return CollapseBackslashes(path);
}

// The path the last line went to (and its native form), with the log name and the root it was worked out
// from. A run writes many lines: the path is worked out again only when the name or the root changed, or
// when the log could not be written there. While a TLogHold lives, the log stays open from its first
// line to the last hold's end. Guarded by GLogLock; never freed, so that a line written at exit finds it.
struct TLogPath {
  String Name;
  String Root;
  String Path;
  std::string Native;
  Integer Holds = 0;
  TAppendFile Held;
};

TLogPath& LastLogPath() {
  static TLogPath* const path = new TLogPath;
  return *path;
}

// Appends a line to the log at Native, by way of the held log while held (opened at its first line, and
// again when the log was removed since).
bool AppendLine(TLogPath& Last, const std::string& Native, const std::string& Line, bool Create) {
  if (Last.Holds == 0) return AppendToFile(Native, Line.data(), Line.size(), Create);
  if (Last.Held.IsOpen() && Last.Held.Append(Line.data(), Line.size())) return true;
  return Last.Held.Open(Native, Create) && Last.Held.Append(Line.data(), Line.size());
}

} // namespace

String AuLogFilePath() {
  return LogPathOf(AuLogFileName());
}

void Log(const String& Text) {
  try {
    std::string line = StringToAnsi(Text);
    line += "\r\n";
    std::lock_guard<std::mutex> lock(GLogLock);
    TLogPath& last = LastLogPath();
    const String& name = LogName();
    String root = KavrinRoot();
    const bool known = !last.Path.empty() && last.Name == name && last.Root == root;
    if (known && AppendLine(last, last.Native, line, false)) return;
    // The first line, another name or root, or a log that went away: the path is worked out afresh (a
    // bare name's look-up makes the documents folder again) and the log made there when missing, with its
    // folder when that is missing too. A log that cannot be written is skipped: the log never raises.
    last.Path.clear();
    last.Held.Close();
    String path = LogPathOf(name);
    std::string native = NativePath(path);
    if (!AppendLine(last, native, line, true)) {
      String dir = ExtractFileDir(path);
      if (dir.empty() || DirectoryExists(dir) || !ForceDirectories(dir)) return;
      if (!AppendLine(last, native, line, true)) return;
    }
    last.Name = name;
    last.Root = std::move(root);
    last.Path = std::move(path);
    last.Native = std::move(native);
  } catch (const Exception&) {
  }
}

TLogHold::TLogHold() {
  std::lock_guard<std::mutex> lock(GLogLock);
  ++LastLogPath().Holds;
}

TLogHold::~TLogHold() {
  std::lock_guard<std::mutex> lock(GLogLock);
  TLogPath& last = LastLogPath();
  if (--last.Holds == 0) last.Held.Close();
}

void TAutoUpdate::SetLogFileName(const String& Value) {
  FLogFileName = Value;
  std::lock_guard<std::mutex> lock(GLogLock);
  LogName() = Value;
}

void TAutoUpdate::AddToLog(const String& Text) {
  Log(Text);
}

void TAutoUpdate::DoStatus(Integer Id, const String& Argument, Integer StatusCode, Integer ErrCode) {
  // The text is made only for the log or a handler: a run reports a status for each of its files.
  if (!Logging() && !OnStatus()) return;
  String text = FormatStatus(AuStatusText(Id), Argument);
  if (Logging()) {
    String stamp = FormatDateTime(u"dd/mm/yyyy hh:nn:ss", Now());
    Log(stamp + u" : [" + IntToStr(Id) + u"] " + text + u" (Status:" + IntToStr(StatusCode) + u") (Error:" +
        IntToStr(ErrCode) + u")");
  }
  if (OnStatus()) OnStatus()(this, text, StatusCode, ErrCode);
}

} // namespace webupdate
