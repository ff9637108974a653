/*
 * Asks a download server whether a newer client exists and lets the web-update wizard install it.
 * CheckUpdate sets up one engine per run, fetches the control file whose address comes from the
 * version and, unless the check is forced, compares the first listed file's version with the
 * client's own. The engine calls back into functions here: the prefix event turns folder
 * placeholders into folders read from the ini file, and the self-exe event starts a separate
 * update program. The engine must be configured before it connects, and it is freed on every way
 * out.
 */
#include "client/UpdateCheck.h"

#include <cstdlib>

#include "client/Settings.h"
#include "client/Trace.h"
#include "common/Support.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/ShellAPI.h"
#include "webupdate/AuWizard.h"
#include "webupdate/AutoUpdate.h"

namespace dorvex {

const char16_t* const kUpdateHost = u"download.varnholt-kavrin.com";

String UpdateHost() {
  const char* env = std::getenv("KAVRIN_UPDATE_HOST");
  return env != nullptr && *env != '\0' ? UTF8ToString(env) : String(kUpdateHost);
}

// "9.1.4" loses its dots to become "914", so XY is "91" and the path is
// /downloads/autoupdate/91/krxwall9100.INF; "8.0.3" gives /downloads/autoupdate/krxwall8000.INF.
// The cut counts characters, not version parts, so "10.2" gives "10".
String UpdateControlFilePath(const String& Version) {
  String xy = Copy(StringReplace(Version, u".", u"", TReplaceFlags{rfReplaceAll}), 1, 2);
  String path = u"/downloads/autoupdate/";
  if (xy != u"80") path += xy + u"/";
  return path + u"krxwall" + xy + u"00.INF";
}

String UpdateControlFileURL(const String& Version) {
  return u"http://" + UpdateHost() + UpdateControlFilePath(Version);
}

namespace {

// The number of one dotted part: its leading digits (0 without any), saturating.
Int64 VersionPart(const String& S, size_t& At) {
  Int64 value = 0;
  while (At < S.size() && S[At] >= u'0' && S[At] <= u'9') {
    // Digits past this bound are still consumed but no longer counted. The value stays below
    // 10,000,000,000,000, so the multiplication cannot overflow Int64 however long the part is.
    if (value < 1000000000000LL) value = value * 10 + (S[At] - u'0');
    ++At;
  }
  // Letters after the digits are passed over up to the dot: "5b2.1" yields 5 here and 1 on the
  // next call.
  while (At < S.size() && S[At] != u'.')
    ++At;
  if (At < S.size()) ++At; // the dot
  return value;
}

// The engine's status codes that report no failure: general messages and progress information.
constexpr Integer kStatusGeneral = 0;
constexpr Integer kStatusInfo = 3;

// Replaces the first occurrence of Prefix, exact case.
void ReplaceFirst(String& Path, const String& Prefix, const String& Folder) {
  Integer at = Pos(Prefix, Path);
  if (at > 0) Path.replace(static_cast<size_t>(at - 1), Prefix.size(), Folder);
}

} // namespace

Integer CompareVersions(const String& A, const String& B) {
  size_t a = 0, b = 0;
  // Runs until both strings are used up; the shorter one then supplies 0, so "9.1" equals "9.1.0"
  // and is below "9.1.2". Each call of VersionPart moves past at least one character of a string
  // not yet finished, so the loop ends.
  while (a < A.size() || b < B.size()) {
    Int64 pa = VersionPart(A, a), pb = VersionPart(B, b);
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  return 0;
}

TUpdateFolders ReadUpdateFolders() {
  TUpdateFolders folders;
  String base = GetSpecialFolder(42) + u"Varnholt Kavrin\\";
  TOwned<TMemIniFile> ini = MakeOwned<TMemIniFile>(KavrinIniFileName());
  folders.Client = ini->ReadString(u"Folders", u"Client", ExtractFilePath(ExeName()));
  folders.Shared = ini->ReadString(u"Folders", u"Shared", base + u"Shared");
  folders.Wallboard = ini->ReadString(u"Folders", u"Wallboard", base + u"Wallboard");
  folders.Administrator = ini->ReadString(u"Folders", u"Administrator", base + u"Administrator");
  return folders;
}

// Folders go in as they stand, with no separator added, so the path must bring its own when the
// folder lacks one: with Shared "D:\K" the path "{KRXSHARED}\a.dll" becomes "D:\K\a.dll".
String ConvertUpdatePrefixes(const String& Path, const TUpdateFolders& Folders) {
  String result = Path;
  ReplaceFirst(result, u"{KRXCLIENT}", Folders.Client);
  ReplaceFirst(result, u"{KRXSHARED}", Folders.Shared);
  ReplaceFirst(result, u"{KRXWALL}", Folders.Wallboard);
  ReplaceFirst(result, u"{KRXADMIN}", Folders.Administrator);
  return result;
}

void AutoUpdateConvertPrefix(TObject* /*Sender*/, String& Path) {
  Path = ConvertUpdatePrefixes(Path, ReadUpdateFolders());
}

String UpdateProgramName() {
  return IncludeTrailingPathDelimiter(ReadUpdateFolders().Shared) + u"krxUpdate.exe";
}

String UpdateProgramCommandLine(const String& Updater, const String& OldExe, const String& NewExe) {
  return u"\"" + Updater + u"\" \"OLD=" + OldExe + u"\" \"NEW=" + NewExe + u"\"";
}

bool ExtractSelfExe(TObject* /*Sender*/, const String& FileName) {
  String updater = UpdateProgramName();
  if (!FileExists(updater)) {
    Trace(0, u"  No update program [" + updater + u"]: the new executable is not installed");
    return false;
  }
  // With an updater path of 10 characters the opening quote is character 1, the path 2 to 11, the
  // closing quote 12 and the blank 13, so the parameters start at 14, which is the length plus 4.
  String line = UpdateProgramCommandLine(updater, ExeName(), FileName);
  Trace(0, u"  Update program: " + line);
  // The program's own quoted path is the first part; the other two are its parameters.
  String params = Copy(line, static_cast<Integer>(updater.size()) + 4, static_cast<Integer>(line.size()));
  HINSTANCE result = ShellExecute(nullptr, u"open", updater.c_str(), params.c_str(), nullptr, SW_SHOWNORMAL);
  // ShellExecute reports success by a value above 32; anything up to 32 is an error code.
  if (reinterpret_cast<intptr_t>(result) <= 32) {
    Trace(0, u"  The update program did not start (" +
                 IntToStr(static_cast<Integer>(reinterpret_cast<intptr_t>(result))) + u")");
    return false;
  }
  return true;
}

TClass UpdateWizardLanguageFor(const String& LanguageCode) {
  String code = UpperCase(Trim(LanguageCode));
  if (code == u"NL") return webupdate::TAutoUpdateWizardDutch::StaticClass();
  if (code == u"DE") return webupdate::TAutoUpdateWizardGerman::StaticClass();
  if (code == u"FR") return webupdate::TAutoUpdateWizardFrench::StaticClass();
  if (code == u"DK") return webupdate::TAutoUpdateWizardDanish::StaticClass();
  return webupdate::TAutoUpdateWizardEnglish::StaticClass();
}

void RunUpdateWizard(webupdate::TAutoUpdateWizard* Wizard, webupdate::TAutoUpdate* Engine,
                     const String& Caption, bool AutoStart, bool AutoRun, const String& LanguageCode) {
  TOwned<webupdate::TAutoUpdateWizardLanguage> language(
      NewOf<webupdate::TAutoUpdateWizardLanguage>(UpdateWizardLanguageFor(LanguageCode), nullptr));
  Wizard->SetAutoUpdate(Engine);
  Wizard->SetLanguage(language.get());
  Wizard->SetCaption(Caption);
  Wizard->SetAutoStart(AutoStart);
  Wizard->SetAutoRun(AutoRun);
  // Declared after the language component, this runs before that is freed, also when Execute
  // raises. The wizard outlives the call and would otherwise keep pointers to a freed language and
  // engine.
  auto forget = Finally([&] {
    Wizard->SetLanguage(nullptr);
    Wizard->SetAutoUpdate(nullptr);
  });
  Wizard->Execute(true);
}

void CheckUpdate(const String& Version, bool Force, const TUpdateCheckContext& Context) {
  Trace(0, u"Check update:");
  auto* engine = New<webupdate::TAutoUpdate>(Context.Owner);
  // Runs on each return and on the throw below, so RunWizard must not keep the engine pointer.
  auto done = Finally([&] {
    engine->Free();
    Trace(0, u"  Done UpdateWizard");
  });
  engine->SetProxy(Context.Proxy);
  engine->SetProxyUserID(Context.ProxyUserID);
  engine->SetProxyPassword(Context.ProxyPassword);
  engine->SetUseWinTempDir(true);
  engine->SetOnConvertPrefix(AutoUpdateConvertPrefix);
  // What the product's prefixes name may be written and started, as the engine's own folders may.
  const TUpdateFolders folders = ReadUpdateFolders();
  engine->SetPrefixFolders({folders.Client, folders.Shared, folders.Wallboard, folders.Administrator});
  engine->SetOnExtractSelfExe(ExtractSelfExe);
  engine->SetForceUpdate(Force);
  engine->SetTimeOut(kUpdateConnectTimeOut);
  engine->SetReceiveTimeOut(kUpdateReceiveTimeOut);
  // The statuses go to the trace; the failures among them also make the reason of a failed check. No
  // message box of the engine's own waits for an answer inside the check.
  String failures;
  engine->SetOnStatus([&failures](TObject*, const String& Text, Integer StatusCode, Integer) {
    Trace(0, u"  Status: " + Text);
    if (StatusCode != kStatusGeneral && StatusCode != kStatusInfo && !Text.empty())
      failures += (failures.empty() ? u"" : u"; ") + Text;
  });
  String url = UpdateControlFileURL(Version);
  engine->SetURL(url);
  Trace(0, u"  UpdateURL=[" + url + u"]");
  // Called last before the connection, so what it sets on the engine replaces the values above.
  if (Context.Prepare) Context.Prepare(engine);

  if (engine->StartConnection() != 0 || engine->GetControlFile() != 0) {
    String reason = u"The update control file [" + engine->URL() + u"] could not be fetched";
    if (!failures.empty()) reason += u": " + failures;
    Trace(0, u"  " + reason);
    throw EUpdateCheck(reason);
  }
  Trace(0, u"  INF downloaded [" + engine->ControlFileName() + u"]");
  engine->GetFileDetails();
  Trace(0, u"  Files=[" + IntToStr(engine->FileList()->Count()) + u"]");
  engine->SetCurVersionInfo(Context.OwnVersion);
  Trace(0, u"  CurVersionInfo=[" + Context.OwnVersion + u"]");

  if (Force) {
    Trace(0, u"  Update Forced!");
    if (Context.RunWizard) Context.RunWizard(engine, u"Mandatoryupdate available", false, true);
    return;
  }
  // Looked at only after the download, so an unreachable control file raises even when optional
  // updates are ignored; a forced check never gets here.
  if (Context.IgnoreUpdate) return;
  bool newer = false;
  if (engine->FileList()->Count() > 0) {
    String available = engine->FileList()->Items(0)->NewVersion;
    Trace(0, u"  AvailableVersion=[" + available + u"]");
    newer = CompareVersions(available, Context.OwnVersion) > 0;
  }
  if (!newer) {
    Trace(0, u"  Update Available = [No]");
    return;
  }
  Trace(0, u"  Update Available = [Yes]");
  if (Context.RunWizard) Context.RunWizard(engine, u"Update available...", true, false);
}

} // namespace dorvex
