// Registry settings, "Kavrin.ini" and language files.
#include "client/Settings.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "client/Trace.h"
#include "common/Support.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Strings.h"

namespace dorvex {

// Loads the wallboard's settings into a TWallboardSettings and a few globals, writes them back,
// and looks up display texts in language files. ReadInfo sets defaults, lays the stored registry
// values over them, then fills an empty host and the shared folder from other sources. Its verdict
// on the store is kept in gStoreUnusable, which makes a later StoreInfo return without writing, so
// ReadInfo has to run first. StoreInfo writes only values that differ, inside one registry
// transaction. FLanguage and SharedDir together choose the file that LoadLNGFile reads, so that
// call also belongs after ReadInfo.
String FLanguage = u"DEFAULT";
Integer FViewMemberType = 1;
Integer XBarHeight = 100;
String SharedDir;

namespace {

// The list belongs to this call and is freed when Fn returns or raises, so Fn must not keep the
// pointer.
template <class F> void WithStringList(F Fn) {
  TOwned<TStringList> list = MakeOwned<TStringList>();
  Fn(list.get());
}

// Inverse of ToCommaText. The hidden list is stored as one string value, so the items A and B are
// kept as "A,B" and come back as two entries.
std::vector<String> FromCommaText(const String& Text) {
  std::vector<String> items;
  WithStringList([&](TStringList* list) {
    list->SetCommaText(Text);
    for (Integer i = 0; i < list->Count(); ++i)
      items.push_back(list->Strings(i));
  });
  return items;
}

String ToCommaText(const std::vector<String>& Items) {
  String text;
  WithStringList([&](TStringList* list) {
    for (const String& item : Items)
      list->Add(item);
    text = list->CommaText();
  });
  return text;
}

// The settings store's trouble is said once per process. Once it could not be opened it is left alone:
// the settings of the run are not written over whatever it holds.
std::atomic<bool> gStoreTroubleSaid{false};
// Set anew by each ReadInfo and read by StoreInfo. A later ReadInfo that can open the store clears
// it again.
std::atomic<bool> gStoreUnusable{false};

// Returns the end of a sentence, not a whole one: SayStoreTrouble puts the store's file name
// before it, and callers append what the trouble means for the settings. A new case must keep that
// form.
String StoreErrorText(LONG Code) {
  switch (Code) {
  case ERROR_BADDB:
    return u"is damaged or is not a settings store";
  case ERROR_ACCESS_DENIED:
    return u"cannot be opened or written";
  case ERROR_DISK_FULL:
    return u"cannot be written: the disk is full";
  default:
    return u"cannot be used (error " + IntToStr(static_cast<Integer>(Code)) + u")";
  }
}

void SayStoreTrouble(const String& What) {
  // The exchange sets the flag and returns its old value in one step, so of several threads that
  // meet trouble at once just one gets past this line.
  if (gStoreTroubleSaid.exchange(true)) return;
  const String text = u"The settings store " + SettingsStoreFileName() + u" " + What;
  std::fprintf(stderr, "dorvex: %s\n", StringToUTF8(text).c_str());
  std::fflush(stderr);
  Trace(-1, text);
}

// Opens (creating them when missing) the store and the settings key: the store's own error code.
LONG OpenSettingsStore() {
  // The key is opened only to learn the error code, since WithRegistry reports failures as
  // exceptions and traces them without returning anything. The handle is closed at once, and the
  // real reads and writes open the key again.
  HKEY key = nullptr;
  const LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (key) RegCloseKey(key);
  return rc;
}

// Runs Fn with a fresh registry object; an error ends it, traced, and the settings keep what they had.
template <class F> void WithRegistry(LongWord Access, HKEY Root, F Fn) {
  // Fn runs inside the try, so an error in the middle of ReadRegistry keeps the fields read so far
  // and leaves the later ones at their defaults. The registry object is freed on that path too,
  // even though Fn's own CloseKey is skipped.
  try {
    TOwned<TRegistry> reg = MakeOwned<TRegistry>(Access);
    reg->SetRootKey(Root);
    Fn(reg.get());
  } catch (const Exception& E) {
    Trace(2, u"Settings in the registry: " + E.Message());
  }
}

void ReadRegistry(TRegistry* Reg, TWallboardSettings& S) {
  // Creates the key when it is missing. If it cannot be opened, the defaults set by ReadInfo
  // stand.
  if (!Reg->OpenKey(kSettingsKey, true)) return;
  Reg->WriteString(u"Application", ExeName());
  // A missing value leaves the field alone, which is how the defaults survive. A stored empty
  // string does count as present and replaces the default.
  auto readString = [&](const char16_t* Name, String& Field) {
    if (Reg->ValueExists(Name)) Field = Reg->ReadString(Name);
  };
  auto readBool = [&](const char16_t* Name, bool& Field) {
    if (Reg->ValueExists(Name)) Field = Reg->ReadBool(Name);
  };
  readString(u"KRXServer", S.FHost);
  readString(u"KRXPublicServer", S.FPublicHost);
  if (Reg->ValueExists(u"WallPort")) S.FPort = Reg->ReadInteger(u"WallPort");
  readString(u"Sorting", S.FSortCommaText);
  if (Reg->ValueExists(u"Hidden")) S.FHiddenList = FromCommaText(Reg->ReadString(u"Hidden"));
  readString(u"MembersSorting", S.FSortMemberList);
  readBool(u"Autostart", S.FAutoStart);
  readBool(u"AutoDetectHost", S.FAutoDetectHost);
  if (Reg->ValueExists(u"Traceactive")) FTraceActive = Reg->ReadBool(u"Traceactive");
  readString(u"Language", FLanguage);
  readBool(u"TotalBar", S.FTotalBarCheck);
  readBool(u"ShowGraphic", S.FShowGraphic);
  readString(u"LastLoginName", S.FLastLoginName);
  readString(u"LastUserPass", S.FLastUserPass);
  readBool(u"SaveLogin", S.FSaveLogin);
  readBool(u"FullScreen", S.FFullScreen);
  // The geometry is read only for a run that is not full screen, matching WriteValues, which
  // leaves it unwritten in full screen. FFullScreen must therefore be read before this test.
  if (!S.FFullScreen) {
    auto readInt = [&](const char16_t* Name, Integer& Field) {
      if (Reg->ValueExists(Name)) Field = Reg->ReadInteger(Name);
    };
    readInt(u"WindowLeft", S.WindowLeft);
    readInt(u"WindowTop", S.WindowTop);
    readInt(u"WindowWidth", S.WindowWidth);
    readInt(u"WindowHeight", S.WindowHeight);
    if (Reg->ValueExists(u"WindowType")) {
      // Any number other than 0 or 1 leaves the window state at its default. WriteValues stores 1
      // for maximized and 0 for every other state.
      Integer type = Reg->ReadInteger(u"WindowType");
      if (type == 0) S.WindowState = swsNormal;
      if (type == 1) S.WindowState = swsMaximized;
    }
  }
  if (Reg->ValueExists(u"MemberView")) {
    // The view is checked before it is taken: a stored 3 or -1 is ignored and the default 1 from
    // ReadInfo stays.
    Integer view = Reg->ReadInteger(u"MemberView");
    if (view >= 0 && view <= 2) FViewMemberType = view;
  }
  // WriteValues does not write BarHeight, so this is where the value first gets into the store.
  // Once there, it is only read.
  if (Reg->ValueExists(u"BarHeight"))
    XBarHeight = Reg->ReadInteger(u"BarHeight");
  else
    Reg->WriteInteger(u"BarHeight", XBarHeight);
  Reg->CloseKey();
}

// True when the open key already holds Name with this type and these bytes (a stored value longer than
// Size does not fit the buffer and counts as different).
bool Holds(TRegistry* Reg, const String& Name, DWORD Type, const void* Data, std::size_t Size) {
  BYTE small[256];
  std::vector<BYTE> large;
  BYTE* stored = small;
  if (Size > sizeof(small)) {
    large.resize(Size);
    stored = large.data();
  }
  // The size passed in must be the real capacity of the buffer in use: 256 for the small one, Size
  // for the large one. For example, 8 bytes of data pass 256 and 600 bytes pass 600. A longer
  // stored value makes the query fail, which the caller sees as different.
  DWORD type = 0, size = static_cast<DWORD>(std::max(Size, sizeof(small)));
  if (RegQueryValueExW(Reg->CurrentKey(), Name.c_str(), nullptr, &type, stored, &size) != ERROR_SUCCESS)
    return false;
  return type == Type && size == Size && std::memcmp(stored, Data, Size) == 0;
}

// The settings are written at every connection's end, mostly as they were: a value the store already
// holds is left alone, so that an unchanged set writes nothing.
void PutString(TRegistry* Reg, const String& Name, const String& Value) {
  // The byte count includes the terminating null, because REG_SZ data is stored with it: "abc" is
  // compared as 4 characters, 8 bytes. Without the + 1 an unchanged string would never match and
  // would be written every time.
  if (!Holds(Reg, Name, REG_SZ, Value.c_str(), (Value.size() + 1) * sizeof(Char)))
    Reg->WriteString(Name, Value);
}

void PutInteger(TRegistry* Reg, const String& Name, Integer Value) {
  // Compares the raw bytes of the Integer with the stored REG_DWORD, so a value of the same name
  // but another type is rewritten as a number.
  if (!Holds(Reg, Name, REG_DWORD, &Value, sizeof Value)) Reg->WriteInteger(Name, Value);
}

void PutBool(TRegistry* Reg, const String& Name, bool Value) {
  // Booleans share the number format, 1 or 0, so an unchanged flag is skipped by the same
  // comparison.
  PutInteger(Reg, Name, Value ? 1 : 0);
}

void WriteValues(TRegistry* reg, const TWallboardSettings& S, bool AnyBar) {
  PutString(reg, u"KRXServer", S.FHost);
  PutString(reg, u"KRXPublicServer", S.FPublicHost);
  PutInteger(reg, u"WallPort", S.FPort);
  PutBool(reg, u"Traceactive", FTraceActive);
  PutBool(reg, u"Autostart", S.FAutoStart);
  PutBool(reg, u"AutoDetectHost", S.FAutoDetectHost);
  PutString(reg, u"Language", FLanguage);
  PutBool(reg, u"TotalBar", S.FTotalBarCheck);
  PutBool(reg, u"ShowGraphic", S.FShowGraphic);
  PutString(reg, u"Hidden", ToCommaText(S.FHiddenList));
  PutString(reg, u"LastLoginName", S.FLastLoginName);
  // The password code is kept only when the login is to be saved.
  PutString(reg, u"LastUserPass", S.FSaveLogin ? S.FLastUserPass : String());
  PutBool(reg, u"SaveLogin", S.FSaveLogin);
  // When AnyBar is false the stored sorting stays as it was instead of being replaced by the one
  // in S.
  if (AnyBar) PutString(reg, u"Sorting", S.FSortCommaText);
  PutInteger(reg, u"MemberView", FViewMemberType);
  PutBool(reg, u"FullScreen", S.FFullScreen);
  if (!S.FFullScreen) {
    PutInteger(reg, u"WindowLeft", S.WindowLeft);
    PutInteger(reg, u"WindowTop", S.WindowTop);
    PutInteger(reg, u"WindowWidth", S.WindowWidth);
    PutInteger(reg, u"WindowHeight", S.WindowHeight);
    PutInteger(reg, u"WindowType", S.WindowState == swsMaximized ? 1 : 0);
  }
}

} // namespace

// Everything is reset before the store is opened, so a second call does not mix old values with
// new ones. The host is taken from the first source that gives a non-empty one: the settings key,
// then the machine-wide PBX options, then this computer's name.
void ReadInfo(TWallboardSettings& Settings) {
  // Defaults; the geometry stays the window's own.
  TWallboardSettings defaults;
  defaults.WindowLeft = Settings.WindowLeft;
  defaults.WindowTop = Settings.WindowTop;
  defaults.WindowWidth = Settings.WindowWidth;
  defaults.WindowHeight = Settings.WindowHeight;
  Settings = defaults;
  FTraceActive = false;
  FLanguage = u"DEFAULT";
  FViewMemberType = 1;
  XBarHeight = 100;
  // A fallback that holds if the ini file cannot be read below.
  SharedDir = ExeDir();

  const LONG rc = OpenSettingsStore();
  // Must be set on success as well as on failure, so that a store that works again is written
  // again.
  gStoreUnusable = rc != ERROR_SUCCESS;
  if (rc != ERROR_SUCCESS) {
    SayStoreTrouble(StoreErrorText(rc) + u"; the settings start from their defaults and the store is left as "
                                         u"it is");
  } else {
    WithRegistry(KEY_ALL_ACCESS, HKEY_CURRENT_USER, [&](TRegistry* reg) { ReadRegistry(reg, Settings); });
  }
  if (Settings.FHost.empty()) {
    // Opened for reading only, as this key lies under the local machine root and nothing here
    // writes to it.
    WithRegistry(KEY_READ, HKEY_LOCAL_MACHINE, [&](TRegistry* reg) {
      if (reg->OpenKeyReadOnly(kPbxOptionsKey) && reg->ValueExists(kPbxServerValue))
        Settings.FHost = reg->ReadString(kPbxServerValue);
    });
  }
  if (Settings.FHost.empty()) Settings.FHost = GetComputerNameX();
  try {
    SharedDir = ReadKavrinFolders().Shared;
  } catch (const Exception& E) {
    Trace(2, u"The shared folder: " + E.Message());
  }
}

void StoreInfo(const TWallboardSettings& S, bool AnyBar) {
  // Keeps the defaults that ReadInfo fell back to from overwriting a store it could not open. No
  // message is needed, since ReadInfo has already reported the trouble.
  if (gStoreUnusable) return;
  if (const LONG rc = OpenSettingsStore(); rc != ERROR_SUCCESS) {
    SayStoreTrouble(StoreErrorText(rc) + u"; the settings of this run are not kept");
    return;
  }
  // The whole set in one transaction: the store is written once, and another process reads either the
  // settings before or all of these.
  const LONG rc = KxRegInOneTransaction(HKEY_CURRENT_USER, [&] {
    WithRegistry(KEY_ALL_ACCESS, HKEY_CURRENT_USER, [&](TRegistry* reg) {
      // The run key is not created when missing. The return leaves just this lambda, so the
      // settings below are still written.
      if (!reg->OpenKey(kRunKey, false)) return;
      if (S.FAutoStart)
        PutString(reg, kRunValue, ExeName());
      else if (reg->ValueExists(kRunValue))
        reg->DeleteValue(kRunValue);
      reg->CloseKey();
    });
    WithRegistry(KEY_ALL_ACCESS, HKEY_CURRENT_USER, [&](TRegistry* reg) {
      if (!reg->OpenKey(kSettingsKey, true)) return;
      // What fails from here on is the store refusing a write.
      try {
        // The inner try is needed because WithRegistry would only trace the error. Here the
        // failure is also reported as store trouble, and the key is still closed afterwards.
        WriteValues(reg, S, AnyBar);
      } catch (const Exception& E) {
        SayStoreTrouble(u"cannot be written (" + E.Message() + u"); the settings of this run are not kept");
      }
      reg->CloseKey();
    });
  });
  // Covers a failure of the transaction itself. If a write error was already reported above, the
  // once-only flag keeps this second message back.
  if (rc != ERROR_SUCCESS) SayStoreTrouble(StoreErrorText(rc) + u"; the settings of this run are not kept");
}

String SettingsStoreFileName() {
  return UTF8ToString(KxRegStoreFolder()) + u"/user.db";
}

void ForgetSettingsStoreTrouble() {
  // Clears both flags together: the next trouble is reported again, and StoreInfo tries the store
  // again without waiting for a new ReadInfo.
  gStoreTroubleSaid = false;
  gStoreUnusable = false;
}

void FitWindowToMonitor(TWallboardSettings& Settings, Integer MonitorWidth, Integer MonitorHeight,
                        const TWorkArea& Work) {
  // Only a start beyond the monitor's far edge goes back to 0; negative starts are left to the fit
  // below. If the work area has no size, these two checks are all that is applied.
  if (Settings.WindowLeft > MonitorWidth) Settings.WindowLeft = 0;
  if (Settings.WindowTop > MonitorHeight) Settings.WindowTop = 0;
  // Then the whole window inside the work area: no larger than it, and moved in where it sticks out.
  auto fit = [](Integer& Start, Integer& Size, Integer WorkStart, Integer WorkSize) {
    if (WorkSize <= 0) return;
    // The lower bound is capped at WorkSize because std::clamp needs its low bound not above its
    // high one, which would fail on a work area smaller than kSmallestWindow.
    Size = std::clamp(Size, std::min(kSmallestWindow, WorkSize), WorkSize);
    // Uses the size already clamped, so last is never below WorkStart. With a work area from 0 to
    // 1920, a window 800 wide at 1500 gets last = 1120 and is moved there, its right edge at 1920.
    const Integer last = WorkStart + (WorkSize - Size);
    Start = std::clamp(Start, WorkStart, last);
  };
  fit(Settings.WindowLeft, Settings.WindowWidth, Work.Left, Work.Width);
  fit(Settings.WindowTop, Settings.WindowHeight, Work.Top, Work.Height);
}

String KavrinIniFileName() {
  return IncludeTrailingPathDelimiter(GetSystemFolder()) + u"Kavrin.ini";
}

TKavrinFolders ReadKavrinFolders() {
  TKavrinFolders folders;
  {
    TOwned<TMemIniFile> ini = MakeOwned<TMemIniFile>(KavrinIniFileName());
    // A missing entry reads as an empty string. Only Shared gets a fallback and a trailing
    // delimiter; the other folders are returned as the file has them.
    folders.Shared = ini->ReadString(u"Folders", u"Shared", String());
    folders.Client = ini->ReadString(u"Folders", u"Client", String());
    folders.Wallboard = ini->ReadString(u"Folders", u"Wallboard", String());
    folders.Administrator = ini->ReadString(u"Folders", u"Administrator", String());
  }
  // An empty "Shared" counts as not set, so that language files are never looked up in the current folder.
  folders.Shared = folders.Shared.empty() ? ExeDir() : IncludeTrailingPathDelimiter(folders.Shared);
  return folders;
}

// ---------------------------------------------------------------------------------------------------
// Language files

TLanguageTexts::TLanguageTexts() : FIndex(New<TStringList>()), FValues(New<TStringList>()) {}

TLanguageTexts::~TLanguageTexts() {
  FIndex->Free();
  FValues->Free();
}

// False means the file does not exist, and the texts loaded before are kept. The lists are cleared
// only after the whole file has been read, so a read error also leaves the old texts in place.
bool TLanguageTexts::LoadFromFile(const String& FileName) {
  if (!FileExists(FileName)) return false;
  TOwned<TStringList> lines = MakeOwned<TStringList>();
  lines->LoadFromFile(FileName);
  FIndex->Clear();
  FValues->Clear();
  for (Integer i = 0; i < lines->Count(); ++i) {
    String line = Trim(lines->Strings(i));
    if (line.empty() || StartsStr(u"//", line)) continue;
    // Only the first "=" splits the line: "strPrint = A=B" gives the key "strPrint" and the value
    // "A=B". Lines without "=" are skipped, and "//" marks a comment only at the start of a line.
    Integer eq = Pos(u"=", line);
    if (eq == 0) continue;
    // Key and value go into two lists at the same index, which is what GetLNGStr relies on. Always
    // add to both or to neither.
    FIndex->Add(Trim(Copy(line, 1, eq - 1)));
    FValues->Add(Trim(Copy(line, eq + 1)));
  }
  return true;
}

String TLanguageTexts::GetLNGStr(const String& Key, const String& Default) const {
  // A linear search that ignores case, so "StrExit" and "strExit" are the same key. If a file
  // repeats a key, its first line wins. A key present with an empty value returns the empty text,
  // not Default.
  for (Integer i = 0; i < FIndex->Count() && i < FValues->Count(); ++i)
    if (AnsiSameText(FIndex->Strings(i), Key)) return FValues->Strings(i);
  return Default;
}

String LanguageFileName(const String& LanguageCode) {
  // Joined without a delimiter, so SharedDir must already end in one: "/shared/" and "UK" give
  // "/shared/UK.lng".
  return SharedDir + LanguageCode + u".lng";
}

// A file that exists but cannot be read is only traced: FLanguage stays and MissingMessage is not
// set. MissingMessage may be null.
bool LoadLNGFile(TLanguageTexts& Texts, String* MissingMessage) {
  String name = LanguageFileName(FLanguage);
  bool loaded = false;
  try {
    loaded = Texts.LoadFromFile(name);
  } catch (const Exception& E) {
    Trace(-2, u"Languagefile " + name + u" cannot be read: " + E.Message());
    return false;
  }
  if (!loaded) {
    if (MissingMessage) *MissingMessage = u"Languagefile " + name + u" not found.";
    // Only the language code changes here; the UK file is not loaded by this call. The new code is
    // what a later LoadLNGFile looks for and what StoreInfo writes as the language.
    FLanguage = u"UK";
  }
  return loaded;
}

// Pairs each language file key with an English text. The bound is fixed at 39: raise it when
// adding an entry, and lower it when removing one, or the array ends in empty entries.
const TLanguageKey kLanguageKeys[39] = {
    {u"strWallLogged", u"Logged"},
    {u"strWallTotal", u"Total"},
    {u"strWallHandled", u"Handled"},
    {u"strWallAbandoned", u"Abandoned"},
    {u"strWallTimes", u"Times"},
    {u"strWallMember", u"Member"},
    {u"strWallExtension", u"Extension"},
    {u"strWallState", u"Status"},
    {u"strWallMissed", u"Missed"},
    {u"StrDoNotDisturb", u"Do not disturb"},
    {u"strCurLongWait", u"Current longest waitingtime"},
    {u"strOccupied", u"Occupied"},
    {u"strAverageWaitingTime", u"Average waiting time"},
    {u"strLast10Calls", u"Last 10 calls"},
    {u"strWaitForInfo", u"Waiting for info..."},
    {u"strWallFree", u"Free"},
    {u"strWallBusyIn", u"Busy-In"},
    {u"strWallBusyOut", u"Busy-Out"},
    {u"strWallRinging", u"Ringing"},
    {u"strWallOffLine", u"Offline"},
    {u"strWallLoggingOn", u"Logging on"},
    {u"strPrint", u"Print"},
    {u"strWallView", u"View"},
    {u"StrOptions", u"Options"},
    {u"StrExit", u"Exit"},
    {u"strWallFullScreen", u"Full Screen"},
    {u"strWallRefresh", u"Refresh"},
    {u"strPreferences", u"Options"},
    {u"StrLanguage", u"Language"},
    {u"StrIPLabel", u"Kavrin Sevrver"},
    {u"strWallShowDetailedMemberInformation", u"Show Detailed information"},
    {u"strWallShowLoggedOnMembersOnly", u"Show logged members only"},
    {u"strWallDoNotShowAgentInformation", u"Hide member information"},
    {u"StrShowTotalBar", u"Show total-bar"},
    {u"StrShowGraphic", u"Show graphics"},
    {u"StrAutoStart", u"Start on Windows startup"},
    {u"StrActiveTrace", u"Trace"},
    {u"strWallExit", u"Exit"},
    {u"strVisibleQueues", u"Visible queue"},
};

} // namespace dorvex
