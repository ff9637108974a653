// The client's settings in the registry, the shared folders of "Kavrin.ini" and the language files.
//
// The main window keeps a TWallboardSettings and calls ReadInfo at creation and StoreInfo at close (and
// on the other occasions it names); the window applies the geometry and the full-screen state itself.
#pragma once

#include <vector>

#include "platform/runtime/Types.h"

class TStringList;

namespace dorvex {

inline constexpr char16_t kSettingsKey[] = u"Software\\Varnholt\\Kavrin Controller\\Wallboard";
inline constexpr char16_t kRunKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char16_t kRunValue[] = u"KRXWallboard";
inline constexpr char16_t kPbxOptionsKey[] = u"Software\\Swyx\\SwyxIt!\\CurrentVersion\\Options";
inline constexpr char16_t kPbxServerValue[] = u"PbxServer";
inline constexpr Integer kDefaultPort = 60124;

// Process-wide settings, read by several parts of the client.
extern String FLanguage;        // "Language", default "DEFAULT"
extern Integer FViewMemberType; // "MemberView": 0 every agent, 1 logged-on agents of the queue, 2 none
extern Integer XBarHeight;      // "BarHeight", pixels
extern String SharedDir;        // the shared folder, with a trailing separator

enum TSettingsWindowState { swsNormal = 0, swsMaximized = 1 };

// The window's settings; the defaults are those the window starts with.
struct TWallboardSettings {
  String FHost;
  String FPublicHost;
  Integer FPort = kDefaultPort;
  String FSortCommaText;           // "Sorting": queue ids in screen order, comma text
  std::vector<String> FHiddenList; // "Hidden": hidden queue ids (comma text in the registry)
  String FSortMemberList;          // "MembersSorting", read only
  bool FAutoStart = true;          // "Autostart"
  bool FAutoDetectHost = true;     // "AutoDetectHost"
  bool FTotalBarCheck = false;     // "TotalBar"
  bool FShowGraphic = true;        // "ShowGraphic"
  String FLastLoginName;           // "LastLoginName"
  String FLastUserPass;            // "LastUserPass": the password code
  bool FSaveLogin = false;         // "SaveLogin"
  bool FFullScreen = false;        // "FullScreen"
  // Window geometry: the window's own until a stored value is read.
  Integer WindowLeft = 0, WindowTop = 0, WindowWidth = 0, WindowHeight = 0;
  TSettingsWindowState WindowState = swsNormal; // "WindowType"
};

// Sets the defaults (the process-wide ones included), then reads the registry, the PBX client's server,
// this computer's name as the last resort for the host, and the shared folder. Registry and ini errors
// never come out; what was read stays.
void ReadInfo(TWallboardSettings& Settings);
// Writes the "Run" value (or deletes it) and the settings. "Sorting" only when AnyBar; the geometry only
// outside full screen. The password code is written only when the login is to be saved (an empty text
// otherwise). Errors are ignored step by step.
void StoreInfo(const TWallboardSettings& Settings, bool AnyBar);

// The screen's work area: the screen without the task bars.
struct TWorkArea {
  Integer Left = 0, Top = 0, Width = 0, Height = 0;
};
// The smallest window a stored size gives (or the work area, when that is smaller).
inline constexpr Integer kSmallestWindow = 100;

// A stored left or top edge beyond the monitor's width or height goes back to 0. Then the window is
// fitted into the work area: its size clamped between kSmallestWindow and the work area's, its edges
// moved inside.
void FitWindowToMonitor(TWallboardSettings& Settings, Integer MonitorWidth, Integer MonitorHeight,
                        const TWorkArea& Work);

// The settings store in the registry: the file of the current user's store. A store that cannot be
// opened or written is named once per process, on standard error and in the trace; once it could not be
// opened at start it is left as it is (nothing of the run is written over it).
String SettingsStoreFileName();
// Forgets that the store's trouble was said, as a fresh start does.
void ForgetSettingsStoreTrouble();

// Section "Folders" of "Kavrin.ini" in the system folder.
struct TKavrinFolders {
  String Shared; // with a trailing separator; the executable's folder when not set
  String Client, Wallboard, Administrator;
};
TKavrinFolders ReadKavrinFolders();
String KavrinIniFileName();

// ---------------------------------------------------------------------------------------------------
// Language files: SharedDir + language code + ".lng". Lines of key "=" value; blank lines and lines
// starting with "//" (after trimming) are skipped; keys compare without regard to case and the first
// line of a key wins.
class TLanguageTexts {
 public:
  TLanguageTexts();
  ~TLanguageTexts();
  TLanguageTexts(const TLanguageTexts&) = delete;
  TLanguageTexts& operator=(const TLanguageTexts&) = delete;

  // False when the file does not exist; the lists keep their contents then.
  bool LoadFromFile(const String& FileName);
  String GetLNGStr(const String& Key, const String& Default) const;
  TStringList* LNG_INDEX() const { return FIndex; }
  TStringList* LNGFile() const { return FValues; }

 private:
  TStringList* FIndex;
  TStringList* FValues;
};

String LanguageFileName(const String& LanguageCode);

// Loads the language file of FLanguage. When it is missing: MissingMessage gets "Languagefile " + the
// file's name + " not found." (the window shows it) and FLanguage becomes "UK".
bool LoadLNGFile(TLanguageTexts& Texts, String* MissingMessage = nullptr);

// The 39 keys looked up at every load, with their defaults.
struct TLanguageKey {
  const char16_t* Key;
  const char16_t* Default;
};
extern const TLanguageKey kLanguageKeys[39];

} // namespace dorvex
