// The client's update check: which control file it asks for, how it compares versions, how it runs the
// web-update engine and its wizard, the product's folder prefixes for the engine and the hand-over of a
// new executable to the update program "krxUpdate.exe".
#pragma once

#include <functional>

#include "platform/runtime/Object.h"
#include "platform/runtime/SysUtils.h"

class TObject;
class TComponent;
namespace webupdate {
class TAutoUpdate;
class TAutoUpdateWizard;
} // namespace webupdate

namespace dorvex {

// The maker's download server; the environment variable KAVRIN_UPDATE_HOST replaces it (tests, demos).
extern const char16_t* const kUpdateHost;
String UpdateHost();

// "/downloads/autoupdate/" + XY + "/krxwall" + XY + "00.INF", XY being the first two characters of
// Version without its dots; XY "80" has no folder.
String UpdateControlFilePath(const String& Version);
// "http://" + UpdateHost() + the path above.
String UpdateControlFileURL(const String& Version);

// Dotted versions compared number by number ("10.0" after "9.0"); a missing part counts as 0 and a part
// counts by its leading digits. Negative, zero or positive.
Integer CompareVersions(const String& A, const String& B);

// The folders the prefixes "{KRXCLIENT}", "{KRXSHARED}", "{KRXWALL}" and "{KRXADMIN}" stand for.
struct TUpdateFolders {
  String Client, Shared, Wallboard, Administrator;
};
// Section "Folders" of "Kavrin.ini" in the system folder, read each time; keys not set take the
// executable's folder (Client) or the 32-bit program-files folder + "Varnholt Kavrin\..." (the others).
TUpdateFolders ReadUpdateFolders();
// Replaces the first occurrence (exact case) of each prefix, in the order above.
String ConvertUpdatePrefixes(const String& Path, const TUpdateFolders& Folders);
// The engine's prefix event.
void AutoUpdateConvertPrefix(TObject* Sender, String& Path);

// The update program: "krxUpdate.exe" in the shared folder.
String UpdateProgramName();
// Three quoted parts: the update program, "OLD=" + the running executable, "NEW=" + the new one.
String UpdateProgramCommandLine(const String& Updater, const String& OldExe, const String& NewExe);
// Starts the update program for FileName; true only when it was started (the caller then ends the
// application). Without the update program, or when it cannot start, false with the reason traced.
bool ExtractSelfExe(TObject* Sender, const String& FileName);

// The network waits of one check, in milliseconds: connecting to the download host, and each wait for
// its data. Prepare may set others on the engine.
constexpr Integer kUpdateConnectTimeOut = 15000;
constexpr Integer kUpdateReceiveTimeOut = 30000;

// Raised by CheckUpdate when the control file cannot be had; the message says why.
KX_EXCEPTION(EUpdateCheck, Exception)

// What CheckUpdate needs from the main window.
struct TUpdateCheckContext {
  TComponent* Owner = nullptr; // owns the engine while the check runs
  String OwnVersion;           // the client's own file version
  String Proxy, ProxyUserID, ProxyPassword;
  bool IgnoreUpdate = false; // "<IGNOREUPDATE>" was "1"
  // Shows the wizard for the engine with the caption, AutoStart and AutoRun.
  std::function<void(webupdate::TAutoUpdate* Engine, const String& Caption, bool AutoStart, bool AutoRun)>
      RunWizard;
  // Gives the engine before it connects (tests point it at their own server).
  std::function<void(webupdate::TAutoUpdate* Engine)> Prepare;
};

// The wizard's language class for the client's language code: NL, DE, FR and DK (any case) have their
// own, every other code English.
TClass UpdateWizardLanguageFor(const String& LanguageCode);
// Runs Wizard for Engine with the caption, AutoStart and AutoRun and a language component for the code.
void RunUpdateWizard(webupdate::TAutoUpdateWizard* Wizard, webupdate::TAutoUpdate* Engine,
                     const String& Caption, bool AutoStart, bool AutoRun, const String& LanguageCode);

// One update check against the control file for Version; Force shows the wizard in the mandatory style
// (it runs by itself), otherwise only a newer version shows it. The engine's statuses are traced and
// open no message box of their own. A control file that cannot be had (no connection, host unreachable
// or silent past the time-outs, file missing) raises EUpdateCheck without a wizard; any error passes on
// to the caller after the engine is freed.
void CheckUpdate(const String& Version, bool Force, const TUpdateCheckContext& Context);

} // namespace dorvex
