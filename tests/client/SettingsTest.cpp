// Registry settings, "Kavrin.ini" and language files.
#include <gtest/gtest.h>

#include "client/Settings.h"
#include "common/Support.h"
#include "client/Trace.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"

using namespace dorvex;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteKey(HKEY_CURRENT_USER, u"\\Software\\Varnholt");
    DeleteKey(HKEY_CURRENT_USER, u"\\Software\\Microsoft");
    DeleteKey(HKEY_LOCAL_MACHINE, u"\\Software\\Swyx");
    DeleteFile(KavrinIniFileName());
  }
  static void DeleteKey(HKEY Root, const String& Key) {
    TRegistry* reg = New<TRegistry>();
    reg->SetRootKey(Root);
    reg->DeleteKey(Key);
    reg->Free();
  }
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
  TRegistry* reg = Open(HKEY_CURRENT_USER, kSettingsKey);
  EXPECT_EQ(reg->ReadInteger(u"BarHeight"), 100);
  EXPECT_EQ(reg->ReadString(u"Application"), ExeName());
  reg->Free();
}

TEST_F(SettingsTest, HostFallsBackToThePbxClientsServer) {
  TRegistry* reg = Open(HKEY_LOCAL_MACHINE, kPbxOptionsKey);
  reg->WriteString(kPbxServerValue, u"pbx.example");
  reg->Free();
  TWallboardSettings s;
  ReadInfo(s);
  EXPECT_EQ(s.FHost, u"pbx.example");
}

TEST_F(SettingsTest, RoundTripThroughTheRegistry) {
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
  out.FLastLoginName = u"Berg, Anna";
  out.FLastUserPass = u"016091168";
  out.FSaveLogin = true;
  out.WindowLeft = 10;
  out.WindowTop = 20;
  out.WindowWidth = 800;
  out.WindowHeight = 600;
  out.WindowState = swsMaximized;
  FTraceActive = true;
  FLanguage = u"DE";
  FViewMemberType = 2;
  StoreInfo(out, true);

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
  FTraceActive = false;

  // Without auto-start the Run value goes; in full screen the geometry is not written; without bars the
  // order stays as it was.
  out.FAutoStart = false;
  out.FFullScreen = true;
  out.WindowLeft = 99;
  out.FSortCommaText = u"9";
  StoreInfo(out, false);
  in.WindowLeft = 1; // the window's own: full screen reads no geometry
  ReadInfo(in);
  EXPECT_TRUE(in.FFullScreen);
  EXPECT_EQ(in.WindowLeft, 1);
  TRegistry* stored = Open(HKEY_CURRENT_USER, kSettingsKey);
  EXPECT_EQ(stored->ReadInteger(u"WindowLeft"), 10);
  stored->Free();
  EXPECT_EQ(in.FSortCommaText, u"3,1,2");
  run = Open(HKEY_CURRENT_USER, kRunKey);
  EXPECT_FALSE(run->ValueExists(kRunValue));
  run->Free();
}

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
  ReadInfo(s);
  EXPECT_EQ(s.FHost, u"queue1");
  EXPECT_EQ(s.FPort, 60124);
  EXPECT_TRUE(s.FLastLoginName.empty());
  EXPECT_EQ(XBarHeight, 100);

  s.WindowLeft = 5000;
  s.WindowTop = 300;
  FitWindowToMonitor(s, 1920, 1080);
  EXPECT_EQ(s.WindowLeft, 0);
  EXPECT_EQ(s.WindowTop, 300);
}

TEST_F(SettingsTest, KavrinIniMissingEmptyAndComplete) {
  struct Case {
    const char* Content; // null: no file
    const char16_t* Shared;
    const char16_t* Client;
  };
  const std::string shared = kxtest::MakeTempDir("shared");
  const std::string complete = "[Folders]\r\nShared=" + shared + "\r\nClient=C:\\Kavrin\\Client\r\n" +
                               "Wallboard=W\r\nAdministrator=A\r\n";
  const Case kCases[] = {{nullptr, nullptr, u""},
                         {"", nullptr, u""},
                         {"[Folders]\r\nShared=\r\n", nullptr, u""},
                         {complete.c_str(), u"*", u"C:\\Kavrin\\Client"}};
  for (const Case& c : kCases) {
    DeleteFile(KavrinIniFileName());
    if (c.Content) kxtest::WriteFileBytes(StringToUTF8(KavrinIniFileName()), c.Content);
    TKavrinFolders folders = ReadKavrinFolders();
    EXPECT_EQ(folders.Shared, c.Shared ? IncludeTrailingPathDelimiter(U8(shared)) : ExeDir());
    EXPECT_EQ(folders.Client, c.Client);
    TWallboardSettings s;
    ReadInfo(s);
    EXPECT_EQ(SharedDir, folders.Shared);
  }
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
  const Case kCases[] = {{u"strWallFree", u"Libre"},
                         {u"strwallfree", u"Libre"},
                         {u"strWallRinging", u"Ringing"},
                         {u"strWallBusyIn", u"Busy-In"},
                         {u"strWallOffLine", u""},
                         {u"strWallView", u"Ver = mirar"},
                         {u"strWallMissed", u"Perdida \u00E1"},
                         {u"no equals sign here", u"Ringing"}};
  for (const Case& c : kCases) {
    String def = u"Ringing";
    for (const TLanguageKey& k : kLanguageKeys)
      if (AnsiSameText(k.Key, c.Key)) def = k.Default;
    EXPECT_EQ(texts.GetLNGStr(c.Key, def), c.Expected) << StringToUTF8(c.Key);
  }

  // A missing file leaves the texts and falls back to "UK".
  FLanguage = u"NL";
  EXPECT_FALSE(LoadLNGFile(texts, &missing));
  EXPECT_EQ(missing, u"Languagefile " + SharedDir + u"NL.lng not found.");
  EXPECT_EQ(FLanguage, u"UK");
  EXPECT_EQ(texts.GetLNGStr(u"strWallFree", u"Free"), u"Libre");
}
