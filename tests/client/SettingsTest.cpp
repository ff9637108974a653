// Registry settings, "Kavrin.ini" and language files.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/Settings.h"
#include "client/Trace.h"
#include "common/Support.h"
#include "platform/registry/EventLog.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"

using namespace dorvex;

namespace {

// Gives each test a cleared registry and no ini file, and offers two registry helpers. It does not
// put back globals such as FLanguage, FViewMemberType, FTraceActive and SharedDir, which ReadInfo
// and StoreInfo work with beside the struct; a test that changes one passes it on to the next.
class SettingsTest : public ::testing::Test {
 protected:
  // The clearing happens before a test and not after it, so values left by a test that stopped
  // halfway are gone when the next one starts.
  void SetUp() override {
    DeleteKey(HKEY_CURRENT_USER, u"\\Software\\Varnholt");
    DeleteKey(HKEY_CURRENT_USER, u"\\Software\\Microsoft");
    DeleteKey(HKEY_LOCAL_MACHINE, u"\\Software\\Swyx");
    DeleteFile(KavrinIniFileName());
  }
  // The result is not looked at, since the keys need not exist on a first run.
  static void DeleteKey(HKEY Root, const String& Key) {
    TRegistry* reg = New<TRegistry>();
    reg->SetRootKey(Root);
    reg->DeleteKey(Key);
    reg->Free();
  }
  // Creates the key when it is missing (the true passed to OpenKey). The caller owns the returned
  // object and must Free it. EXPECT_TRUE only records a failed open, so an object comes back in
  // that case too.
  static TRegistry* Open(HKEY Root, const String& Key) {
    TRegistry* reg = New<TRegistry>();
    reg->SetRootKey(Root);
    EXPECT_TRUE(reg->OpenKey(Key, true));
    return reg;
  }
};

} // namespace

TEST_F(SettingsTest, FirstStartTakesDefaultsAndThisComputer) {
  TWallboardSettings s;
  // Nothing is stored, so ReadInfo must leave this width, the window's own, at 1024.
  s.WindowWidth = 1024;
  ReadInfo(s);
  EXPECT_EQ(s.FHost, GetComputerNameX());
  EXPECT_EQ(s.FPort, 60124);
  EXPECT_TRUE(s.FAutoStart);
  EXPECT_TRUE(s.FShowGraphic);
  EXPECT_FALSE(s.FSaveLogin);
  EXPECT_EQ(s.WindowWidth, 1024);
  EXPECT_EQ(FLanguage, u"DEFAULT");
  EXPECT_EQ(FViewMemberType, 1);
  EXPECT_EQ(XBarHeight, 100);
  EXPECT_FALSE(FTraceActive);
  EXPECT_EQ(SharedDir, ExeDir());
  // No StoreInfo has run here, yet the bar height and the program's name are in the key: ReadInfo
  // writes these two itself.
  TRegistry* reg = Open(HKEY_CURRENT_USER, kSettingsKey);
  EXPECT_EQ(reg->ReadInteger(u"BarHeight"), 100);
  EXPECT_EQ(reg->ReadString(u"Application"), ExeName());
  reg->Free();
}

TEST_F(SettingsTest, HostFallsBackToThePbxClientsServer) {
  // With no host in the settings, this machine-wide value comes before the computer name that the
  // first-start test gets.
  TRegistry* reg = Open(HKEY_LOCAL_MACHINE, kPbxOptionsKey);
  reg->WriteString(kPbxServerValue, u"pbx.example");
  reg->Free();
  TWallboardSettings s;
  ReadInfo(s);
  EXPECT_EQ(s.FHost, u"pbx.example");
}

TEST_F(SettingsTest, RoundTripThroughTheRegistry) {
  // The key is made here so that the check on the Run value does not depend on StoreInfo creating
  // it.
  Open(HKEY_CURRENT_USER, kRunKey)->Free();
  TWallboardSettings out;
  out.FHost = u"queue1";
  out.FPublicHost = u"queue.example:7000";
  out.FPort = 7001;
  out.FSortCommaText = u"3,1,2";
  out.FHiddenList = {u"2", u"-9"};
  out.FAutoStart = true;
  out.FAutoDetectHost = false;
  out.FTotalBarCheck = true;
  out.FShowGraphic = false;
  // The comma and the blank belong to the name, which must come back as one text.
  out.FLastLoginName = u"Berg, Anna";
  // The code begins with a zero, which would be lost if it were stored as a number.
  out.FLastUserPass = u"016091168";
  out.FSaveLogin = true;
  out.WindowLeft = 10;
  out.WindowTop = 20;
  out.WindowWidth = 800;
  out.WindowHeight = 600;
  out.WindowState = swsMaximized;
  // These three are globals, not fields of out; StoreInfo picks them up from there, so they are
  // set before the call.
  FTraceActive = true;
  FLanguage = u"DE";
  FViewMemberType = 2;
  // The true says that there are bars, so the order 3,1,2 is written. The second store below
  // passes false and must leave that order alone.
  StoreInfo(out, true);

  // A new struct, so a port of 7001 instead of the default 60124 can only have come from the
  // registry.
  TWallboardSettings in;
  ReadInfo(in);
  EXPECT_EQ(in.FHost, out.FHost);
  EXPECT_EQ(in.FPublicHost, out.FPublicHost);
  EXPECT_EQ(in.FPort, 7001);
  EXPECT_EQ(in.FSortCommaText, u"3,1,2");
  EXPECT_EQ(in.FHiddenList, out.FHiddenList);
  EXPECT_FALSE(in.FAutoDetectHost);
  EXPECT_TRUE(in.FTotalBarCheck);
  EXPECT_FALSE(in.FShowGraphic);
  EXPECT_EQ(in.FLastLoginName, u"Berg, Anna");
  EXPECT_EQ(in.FLastUserPass, u"016091168");
  EXPECT_TRUE(in.FSaveLogin);
  EXPECT_EQ(in.WindowLeft, 10);
  EXPECT_EQ(in.WindowHeight, 600);
  EXPECT_EQ(in.WindowState, swsMaximized);
  EXPECT_TRUE(FTraceActive);
  EXPECT_EQ(FLanguage, u"DE");
  EXPECT_EQ(FViewMemberType, 2);
  TRegistry* run = Open(HKEY_CURRENT_USER, kRunKey);
  EXPECT_EQ(run->ReadString(kRunValue), ExeName());
  run->Free();
  // Cleared before the next StoreInfo, which would otherwise store it as true again, and because
  // the global outlives this test.
  FTraceActive = false;

  // Without auto-start the Run value goes; in full screen the geometry is not written; without bars the
  // order stays as it was.
  out.FAutoStart = false;
  out.FFullScreen = true;
  // Neither this 99 nor the order 9 set next may reach the registry, which has to keep 10 and
  // 3,1,2 from the first store.
  out.WindowLeft = 99;
  out.FSortCommaText = u"9";
  StoreInfo(out, false);
  in.WindowLeft = 1; // the window's own: full screen reads no geometry
  ReadInfo(in);
  EXPECT_TRUE(in.FFullScreen);
  EXPECT_EQ(in.WindowLeft, 1);
  // The key is read directly because in cannot show the difference: in full screen ReadInfo skips
  // the geometry, so a wrongly written 99 would go unnoticed there.
  TRegistry* stored = Open(HKEY_CURRENT_USER, kSettingsKey);
  EXPECT_EQ(stored->ReadInteger(u"WindowLeft"), 10);
  stored->Free();
  EXPECT_EQ(in.FSortCommaText, u"3,1,2");
  run = Open(HKEY_CURRENT_USER, kRunKey);
  EXPECT_FALSE(run->ValueExists(kRunValue));
  run->Free();
}

// The login name is stored either way; FSaveLogin decides only about the code.
TEST_F(SettingsTest, PasswordCodeIsStoredOnlyWhenTheLoginIsSaved) {
  TWallboardSettings s;
  s.FLastLoginName = u"anna";
  s.FLastUserPass = u"016091168";
  s.FSaveLogin = false;
  StoreInfo(s, false);
  TRegistry* reg = Open(HKEY_CURRENT_USER, kSettingsKey);
  EXPECT_EQ(reg->ReadString(u"LastLoginName"), u"anna");
  EXPECT_EQ(reg->ReadString(u"LastUserPass"), u"");
  EXPECT_FALSE(reg->ReadBool(u"SaveLogin"));
  reg->Free();
}

TEST_F(SettingsTest, StoredValuesOutOfRangeAndWrongTypes) {
  TRegistry* reg = Open(HKEY_CURRENT_USER, kSettingsKey);
  // 7 and 5 have the right type but lie outside the accepted values, so each falls back on its
  // own, to view 1 and to swsNormal. Unlike a wrong type they do not end the reading: the bar
  // height 140 and the login name still arrive.
  reg->WriteInteger(u"MemberView", 7);
  reg->WriteInteger(u"WindowType", 5);
  reg->WriteInteger(u"BarHeight", 140);
  reg->WriteString(u"KRXServer", u"queue1");
  reg->WriteString(u"LastLoginName", u"anna");
  TWallboardSettings s;
  ReadInfo(s);
  EXPECT_EQ(FViewMemberType, 1);
  EXPECT_EQ(s.WindowState, swsNormal);
  EXPECT_EQ(XBarHeight, 140);
  EXPECT_EQ(s.FLastLoginName, u"anna");

  // A value of the wrong type ends the reading there; what was read stays, the rest keeps its default.
  reg->WriteString(u"WallPort", u"not a number");
  reg->Free();
  // The same struct is read into again. Its login name was "anna" and XBarHeight was 140, and both
  // must be back at their defaults, so ReadInfo resets before it reads. The host comes before the
  // port in reading order and is kept; the name and the bar height come after it and are not
  // reached.
  ReadInfo(s);
  EXPECT_EQ(s.FHost, u"queue1");
  EXPECT_EQ(s.FPort, 60124);
  EXPECT_TRUE(s.FLastLoginName.empty());
  EXPECT_EQ(XBarHeight, 100);
}

// The settings are stored at every connection's end, mostly unchanged: a set the store already holds
// leaves the key as it was (its time of writing too), while any value that differs from the set, changed
// by another program or of another type, is written again.
TEST_F(SettingsTest, StoringTheSameSetAgainWritesOnlyWhatDiffers) {
  TFakeClock clock;
  // The key's time of writing follows this clock. The clock is a local, so it has to be detached
  // before the test returns; the checks here are EXPECTs, which do not leave the test early.
  SetClock(&clock);
  // Reads the key's last write time through a handle opened for reading only, so that measuring
  // does not change what is measured.
  auto writeTime = [] {
    HKEY key = nullptr;
    FILETIME ft{};
    EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key));
    EXPECT_EQ(ERROR_SUCCESS, RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, &ft));
    RegCloseKey(key);
    // Joins the two 32-bit halves into one number that can be compared. The high half is widened
    // first, as a 32-bit value cannot be shifted by 32.
    return (static_cast<Int64>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  };
  Open(HKEY_CURRENT_USER, kRunKey)->Free();
  TWallboardSettings out;
  out.FHost = u"queue1";
  out.FPort = 7001;
  out.FSortCommaText = u"3,1,2";
  for (int i = 0; i < 60; ++i) // longer than a value compared in place
    out.FHiddenList.push_back(IntToStr(1000 + i));
  out.FTotalBarCheck = true;
  out.WindowWidth = 800;
  clock.SetUnixMicros(1700000000000000LL);
  StoreInfo(out, true);
  const Int64 first = writeTime();

  // 100 seconds later. Without this step a needless rewrite would carry the same time and the
  // comparison below would prove nothing.
  clock.SetUnixMicros(1700000100000000LL);
  StoreInfo(out, true);
  EXPECT_EQ(first, writeTime());

  // Another program changes a few values: each is written back, the rest were right.
  TRegistry* reg = Open(HKEY_CURRENT_USER, kSettingsKey);
  // Three ways to differ from the set: another text, the same number in another type, and a value
  // that is gone. The window width and the hidden list are not touched.
  reg->WriteString(u"KRXServer", u"other");
  reg->WriteString(u"WallPort", u"7001"); // the same number as text
  reg->DeleteValue(u"TotalBar");
  reg->Free();
  TRegistry* run = Open(HKEY_CURRENT_USER, kRunKey);
  run->WriteString(kRunValue, u"/elsewhere/program");
  run->Free();
  clock.SetUnixMicros(1700000200000000LL);
  // Taken after the clock has moved but before the store, so it holds the time of the foreign
  // writes, 1700000100 s. The repair happens at 1700000200 s and must therefore be later.
  const Int64 changed = writeTime();
  StoreInfo(out, true);
  EXPECT_LT(changed, writeTime());
  TWallboardSettings in;
  ReadInfo(in);
  EXPECT_EQ(in.FHost, u"queue1");
  EXPECT_EQ(in.FPort, 7001);
  EXPECT_TRUE(in.FTotalBarCheck);
  EXPECT_EQ(in.FHiddenList, out.FHiddenList);
  EXPECT_EQ(in.WindowWidth, 800);
  run = Open(HKEY_CURRENT_USER, kRunKey);
  EXPECT_EQ(run->ReadString(kRunValue), ExeName());
  run->Free();
  SetClock(nullptr);
}

// The stored geometry against a 1920 x 1080 monitor whose work area leaves 40 pixels at the bottom for a
// task bar: an edge beyond the monitor goes back to 0, and the window ends inside the work area, no
// larger than it (worked by hand).
TEST(SettingsGeometry, StoredWindowFitsTheWorkArea) {
  struct Case {
    const char* Name;
    Integer Left, Top, Width, Height;
    Integer FitLeft, FitTop, FitWidth, FitHeight;
  };
  // In "sticking out", 1800 + 1024 = 2824 passes the right edge 1920, so left becomes 1920 - 1024
  // = 896; 900 + 700 = 1600 passes 1040, so top becomes 1040 - 700 = 340. A left of 5000 starts
  // beyond the monitor and goes to 0 instead of being pushed back to 896. Sizes of 0 and -5 are
  // raised to kSmallestWindow while the position stays.
  const Case kCases[] = {
      {"inside", 100, 100, 1024, 700, 100, 100, 1024, 700},
      {"left beyond the monitor", 5000, 300, 1024, 700, 0, 300, 1024, 700},
      {"huge", 0, 0, 100000, 100000, 0, 0, 1920, 1040},
      {"sticking out", 1800, 900, 1024, 700, 896, 340, 1024, 700},
      {"above and left", -500, -20, 800, 600, 0, 0, 800, 600},
      {"not positive", 10, 10, 0, -5, 10, 10, kSmallestWindow, kSmallestWindow},
  };
  for (const Case& c : kCases) {
    TWallboardSettings s;
    s.WindowLeft = c.Left;
    s.WindowTop = c.Top;
    s.WindowWidth = c.Width;
    s.WindowHeight = c.Height;
    FitWindowToMonitor(s, 1920, 1080, TWorkArea{0, 0, 1920, 1040});
    // Compared as one vector, so a failure prints the four numbers together with the case's name.
    EXPECT_EQ((std::vector<Integer>{s.WindowLeft, s.WindowTop, s.WindowWidth, s.WindowHeight}),
              (std::vector<Integer>{c.FitLeft, c.FitTop, c.FitWidth, c.FitHeight}))
        << c.Name;
  }
}

// A settings store that cannot be opened (damaged, or not a file at all) is named once, on standard error
// and in the trace (an error, so also in the event log); the defaults are used, and nothing of the run is
// written over the store.
TEST_F(SettingsTest, UnusableStoreIsNamedOnceAndLeftAsItIs) {
  struct Case {
    const char* Name;
    bool Directory; // else a damaged file
  };
  const Case kCases[] = {{"damaged", false}, {"not a file", true}};
  const std::string file = StringToUTF8(SettingsStoreFileName());
  const std::string garbage(4096, 'k');
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    // SetUp has just used the registry, so the store is closed before its file is replaced
    // underneath it.
    KxRegCloseStores();
    std::error_code ec;
    // "-wal" and "-shm" are the side files SQLite keeps next to a database; left behind, they
    // would belong to the store just removed. remove_all also clears a folder and takes a missing
    // path without an error.
    for (const char* end : {"", "-wal", "-shm"})
      std::filesystem::remove_all(file + end, ec);
    if (c.Directory)
      std::filesystem::create_directories(file);
    else
      kxtest::WriteFileBytes(file, garbage);
    // The trouble is named only once, so that memory must be cleared for the second case to be
    // named as well.
    ForgetSettingsStoreTrouble();
    std::vector<TEventLogRecord> before;
    // The last record now in the log marks where this case's own records begin.
    ASSERT_TRUE(KxReadEventLog(before, kEventSource));
    TTraceThread* thread = New<TTraceThread>();

    testing::internal::CaptureStderr();
    TWallboardSettings s;
    // A read, a store and another read each meet the unusable store, and together they may produce
    // one message.
    ReadInfo(s);
    s.FHost = u"queue9";
    StoreInfo(s, false);
    TWallboardSettings again;
    ReadInfo(again);
    const std::string said = testing::internal::GetCapturedStderr();
    thread->Free();

    const std::string line = "dorvex: The settings store " + file + " ";
    // The message must open the output, and a search from position 1 must not find a second one.
    EXPECT_EQ(said.find(line), 0u) << said;
    EXPECT_EQ(said.find(line, 1), std::string::npos) << said;
    // The computer name instead of "queue9" shows that the StoreInfo in between kept nothing.
    EXPECT_EQ(again.FHost, GetComputerNameX());
    EXPECT_EQ(again.FPort, 60124);
    if (c.Directory)
      EXPECT_TRUE(std::filesystem::is_directory(file));
    else
      EXPECT_EQ(kxtest::ReadFileBytes(file), garbage);
    std::vector<TEventLogRecord> records;
    ASSERT_TRUE(KxReadEventLog(records, kEventSource, before.empty() ? 0 : before.back().RecordNumber));
    // Pos counts from 1 and gives 0 when the text is not found, so each string that names the file
    // adds one.
    int naming = 0;
    for (const TEventLogRecord& r : records)
      for (const String& text : r.Strings)
        naming += Pos(UTF8ToString(file), text) > 0;
    EXPECT_EQ(naming, 1);
  }
  // Removes the last case's folder and forgets the trouble, so that later tests do not meet this
  // store.
  KxRegCloseStores();
  std::filesystem::remove_all(file);
  ForgetSettingsStoreTrouble();
}

TEST_F(SettingsTest, KavrinIniMissingEmptyAndComplete) {
  struct Case {
    const char* Content; // null: no file
    // Null expects the program's own folder. Any other value, here "*", stands for the temporary
    // folder, whose name is known only at run time.
    const char16_t* Shared;
    const char16_t* Client;
  };
  const std::string shared = kxtest::MakeTempDir("shared");
  // kCases keeps a pointer into this string, so it has to live as long as the table.
  const std::string complete = "[Folders]\r\nShared=" + shared + "\r\nClient=C:\\Kavrin\\Client\r\n" +
                               "Wallboard=W\r\nAdministrator=A\r\n";
  const Case kCases[] = {{nullptr, nullptr, u""},
                         {"", nullptr, u""},
                         {"[Folders]\r\nShared=\r\n", nullptr, u""},
                         {complete.c_str(), u"*", u"C:\\Kavrin\\Client"}};
  for (const Case& c : kCases) {
    DeleteFile(KavrinIniFileName());
    // Null writes no file while "" writes an empty one; both must lead to the same defaults, as
    // must a Shared line without a value.
    if (c.Content) kxtest::WriteFileBytes(StringToUTF8(KavrinIniFileName()), c.Content);
    TKavrinFolders folders = ReadKavrinFolders();
    EXPECT_EQ(folders.Shared, c.Shared ? IncludeTrailingPathDelimiter(U8(shared)) : ExeDir());
    EXPECT_EQ(folders.Client, c.Client);
    TWallboardSettings s;
    ReadInfo(s);
    EXPECT_EQ(SharedDir, folders.Shared);
  }
  // The file of the last case is still in place, so its two remaining folders can be checked here.
  TKavrinFolders folders = ReadKavrinFolders();
  EXPECT_EQ(folders.Wallboard, u"W");
  EXPECT_EQ(folders.Administrator, u"A");
}

TEST_F(SettingsTest, LanguageFileWithCommentsBlanksDuplicatesAndBOM) {
  const std::string dir = kxtest::MakeTempDir("lng");
  const std::string file = dir + "/ES.lng";
  kxtest::WriteFileBytes(file, "\xEF\xBB\xBFstrWallFree = Libre\r\n"
                               "\r\n"
                               "   // strWallRinging=commented\r\n"
                               "//strWallBusyIn=also commented\r\n"
                               "STRWALLFREE=second wins not\r\n"
                               "strWallOffLine=\r\n"
                               "no equals sign here\r\n"
                               "strWallView = Ver = mirar \r\n"
                               "strWallMissed=Perdida \xC3\xA1\n");
  // LoadLNGFile takes its path from two globals, SharedDir followed by the language code and
  // ".lng", so SharedDir needs its trailing delimiter.
  SharedDir = IncludeTrailingPathDelimiter(U8(dir));
  FLanguage = u"ES";
  TLanguageTexts texts;
  String missing;
  ASSERT_TRUE(LoadLNGFile(texts, &missing));
  EXPECT_TRUE(missing.empty());
  struct Case {
    const char16_t* Key;
    const char16_t* Expected;
  };
  // The byte order mark must not become part of the first key. A line splits at its first equals
  // sign and is trimmed, so strWallView keeps "Ver = mirar". The first of two equal keys wins,
  // whatever their case. A key present without a text gives an empty text, not the default;
  // commented keys give the default.
  const Case kCases[] = {{u"strWallFree", u"Libre"},
                         {u"strwallfree", u"Libre"},
                         {u"strWallRinging", u"Ringing"},
                         {u"strWallBusyIn", u"Busy-In"},
                         {u"strWallOffLine", u""},
                         {u"strWallView", u"Ver = mirar"},
                         {u"strWallMissed", u"Perdida \u00E1"},
                         {u"no equals sign here", u"Ringing"}};
  for (const Case& c : kCases) {
    // "Ringing" remains the default only for a key that kLanguageKeys does not list, such as the
    // line without an equals sign.
    String def = u"Ringing";
    for (const TLanguageKey& k : kLanguageKeys)
      if (AnsiSameText(k.Key, c.Key)) def = k.Default;
    EXPECT_EQ(texts.GetLNGStr(c.Key, def), c.Expected) << StringToUTF8(c.Key);
  }

  // A missing file leaves the texts and falls back to "UK".
  FLanguage = u"NL";
  // After the failure strWallFree still gives "Libre" and not the default "Free", although
  // FLanguage already says "UK".
  EXPECT_FALSE(LoadLNGFile(texts, &missing));
  EXPECT_EQ(missing, u"Languagefile " + SharedDir + u"NL.lng not found.");
  EXPECT_EQ(FLanguage, u"UK");
  EXPECT_EQ(texts.GetLNGStr(u"strWallFree", u"Free"), u"Libre");
}
