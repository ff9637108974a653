/*
 * Checks how the client finds out about a newer version and hands over to the update program. The
 * early tests cover the parts on their own: the control file's path, the comparison of versions,
 * folder prefixes, the folders from the ini file, the wizard's language and the command line. The
 * last one runs CheckUpdate as a whole against a control file on disk, with callbacks in place of
 * the download set-up and the wizard window. Tests that write the ini file delete it themselves,
 * as no fixture does.
 */
#include "client/UpdateCheck.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/Settings.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"
#include "webupdate/AuWizard.h"
#include "webupdate/AutoUpdate.h"

using namespace dorvex;

namespace {

// Turns texts into UTF-8 so that failures print readably and the texts join with std::string.
std::string U8s(const String& S) {
  return StringToUTF8(S);
}

TEST(UpdateCheck, ControlFilePathFromVersion) {
  struct Case {
    const char16_t* Version;
    const char16_t* Path;
  };
  const Case kCases[] = {
      {u"8.1.2.3", u"/downloads/autoupdate/81/krxwall8100.INF"},
      {u"8.0.5", u"/downloads/autoupdate/krxwall8000.INF"},
      {u"10.0.1", u"/downloads/autoupdate/10/krxwall1000.INF"},
      {u"9", u"/downloads/autoupdate/9/krxwall900.INF"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(U8s(UpdateControlFilePath(c.Version)), U8s(c.Path)) << U8s(c.Version);
  EXPECT_EQ(U8s(UpdateControlFileURL(u"8.1.2.3")),
            "http://" + U8s(UpdateHost()) + "/downloads/autoupdate/81/krxwall8100.INF");
}

TEST(UpdateCheck, VersionsCompareAsNumbers) {
  struct Case {
    const char16_t *A, *B;
    int Sign;
  };
  // Parts compare as numbers, so 10 is above 9. Missing parts count as 0, and the letter in "1.2b"
  // makes no difference.
  const Case kCases[] = {
      {u"10.0", u"9.0", 1},      {u"9.0", u"10.0", -1},       {u"8.1.10.0", u"8.1.9.9", 1},
      {u"8.1.2", u"8.1.2.0", 0}, {u"8.1.2.3", u"8.1.2.3", 0}, {u"8.0.5", u"8.1", -1},
      {u"", u"0.0", 0},          {u"1.2b", u"1.2", 0},
  };
  for (const Case& c : kCases) {
    Integer r = CompareVersions(c.A, c.B);
    // Only the sign of the result counts, so it is reduced to -1, 0 or 1.
    EXPECT_EQ((r > 0) - (r < 0), c.Sign) << U8s(c.A) << " vs " << U8s(c.B);
  }
}

TEST(UpdateCheck, PrefixesReplaceTheFirstOccurrenceOnly) {
  // The client folder ends in a backslash and the others do not. The folder is put in exactly as
  // given, so "{KRXCLIENT}a.exe" still becomes a proper path.
  TUpdateFolders f{u"C:\\client\\", u"C:\\shared", u"C:\\wall", u"C:\\admin"};
  struct Case {
    const char16_t *Path, *Result;
  };
  const Case kCases[] = {
      {u"{KRXSHARED}\\x\\{KRXSHARED}", u"C:\\shared\\x\\{KRXSHARED}"},
      {u"{KRXCLIENT}a.exe", u"C:\\client\\a.exe"},
      {u"{KRXWALL}|{KRXADMIN}|{KRXCLIENT}", u"C:\\wall|C:\\admin|C:\\client\\"},
      {u"{krxwall}\\b", u"{krxwall}\\b"}, // exact case only
      {u"plain", u"plain"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(U8s(ConvertUpdatePrefixes(c.Path, f)), U8s(c.Result)) << U8s(c.Path);
}

TEST(UpdateCheck, FoldersFromKavrinIniAndTheirDefaults) {
  String ini = KavrinIniFileName();
  ForceDirectories(ExtractFileDir(ini));
  kxtest::WriteFileBytes(U8s(ini), "[Folders]\nShared=C:\\kavrin\\shared\\\n");
  TUpdateFolders f = ReadUpdateFolders();
  EXPECT_EQ(U8s(f.Shared), "C:\\kavrin\\shared\\");
  // The ini file names only the shared folder, so the client folder falls back to that of the
  // running program.
  EXPECT_EQ(U8s(f.Client), U8s(ExtractFilePath(ExeName())));
  // Only the end is compared, because the start depends on the machine.
  EXPECT_TRUE(U8s(f.Wallboard).ends_with("Varnholt Kavrin\\Wallboard")) << U8s(f.Wallboard);
  EXPECT_TRUE(U8s(f.Administrator).ends_with("Varnholt Kavrin\\Administrator")) << U8s(f.Administrator);
  EXPECT_EQ(U8s(UpdateProgramName()), "C:\\kavrin\\shared\\krxUpdate.exe");
  DeleteFile(ini);
}

TEST(UpdateCheck, WizardSpeaksTheClientsLanguageOrEnglish) {
  struct Case {
    const char16_t* Code;
    TClass Cls;
  };
  // Case does not matter, as "de" shows, and a code without a wizard of its own gets the English
  // one.
  const Case kCases[] = {
      {u"NL", webupdate::TAutoUpdateWizardDutch::StaticClass()},
      {u"de", webupdate::TAutoUpdateWizardGerman::StaticClass()},
      {u"FR", webupdate::TAutoUpdateWizardFrench::StaticClass()},
      {u"DK", webupdate::TAutoUpdateWizardDanish::StaticClass()},
      {u"UK", webupdate::TAutoUpdateWizardEnglish::StaticClass()},
      {u"DEFAULT", webupdate::TAutoUpdateWizardEnglish::StaticClass()},
      {u"SE", webupdate::TAutoUpdateWizardEnglish::StaticClass()},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(UpdateWizardLanguageFor(c.Code), c.Cls) << U8s(c.Code);
}

TEST(UpdateCheck, UpdateProgramCommandLineQuotesEveryPart) {
  // OLD= and NEW= stand inside the quotes, so each stays one argument although the paths contain
  // blanks.
  EXPECT_EQ(U8s(UpdateProgramCommandLine(u"C:\\Program Files\\krxUpdate.exe", u"C:\\wall board\\dorvex.exe",
                                         u"C:\\tmp\\new dorvex.exe")),
            "\"C:\\Program Files\\krxUpdate.exe\" \"OLD=C:\\wall board\\dorvex.exe\" "
            "\"NEW=C:\\tmp\\new dorvex.exe\"");
}

// The answer tells the engine whether the application may end: no update program, or one that cannot
// start, hands nothing over.
TEST(UpdateCheck, ExtractSelfExeAnswersWhetherItHandedOver) {
  String shared = u"C:\\kavrin\\shared2\\";
  String ini = KavrinIniFileName();
  ForceDirectories(ExtractFileDir(ini));
  kxtest::WriteFileBytes(U8s(ini), "[Folders]\nShared=" + U8s(shared) + "\n");
  // No update program exists yet in this folder; the second call finds a file that cannot be
  // started.
  EXPECT_FALSE(ExtractSelfExe(nullptr, u"C:\\tmp\\new.exe"));
  ForceDirectories(shared);
  kxtest::WriteFileBytes(NativePath(shared + u"krxUpdate.exe"), "not a program");
  EXPECT_FALSE(ExtractSelfExe(nullptr, u"C:\\tmp\\new.exe"));
  DeleteFile(ini);
}

// The check against a control file in a file location: which wizard it shows, in which style.
TEST(UpdateCheck, CheckShowsTheWizardByVersionForceAndIgnore) {
  std::string dir = kxtest::MakeTempDir("updatecheck");
  kxtest::WriteFileBytes(dir + "/ctl.inf", "[files]\ncount=1\n[file1]\nurl=a.exe\nnewversion=10.0.0.0\n");
  struct Case {
    const char16_t* Own;
    bool Force, Ignore;
    int Shown; // -1 none, 0 optional style, 1 mandatory style
  };
  const Case kCases[] = {
      {u"9.0.0.0", false, false, 0}, {u"10.0.0.0", false, false, -1}, {u"11.0.0.0", false, false, -1},
      {u"9.0.0.0", false, true, -1}, {u"11.0.0.0", true, false, 1},   {u"9.0.0.0", true, true, 1},
  };
  for (const Case& c : kCases) {
    // Stays at -1 when CheckUpdate never calls RunWizard.
    int shown = -1;
    String caption;
    TUpdateCheckContext ctx;
    ctx.OwnVersion = c.Own;
    ctx.IgnoreUpdate = c.Ignore;
    // Points the engine at the local file, so the check needs no network.
    ctx.Prepare = [&](webupdate::TAutoUpdate* Au) {
      Au->SetUpdateType(webupdate::fileUpdate);
      Au->SetURL(UTF8ToString(dir + "/ctl.inf"));
    };
    ctx.RunWizard = [&](webupdate::TAutoUpdate* Au, const String& Caption, bool AutoStart, bool AutoRun) {
      EXPECT_EQ(Au->FileList()->Count(), 1);
      EXPECT_EQ(U8s(Au->CurVersionInfo()), U8s(c.Own));
      // Exactly one of the two flags is set: AutoRun marks the mandatory style, AutoStart the
      // optional one.
      EXPECT_NE(AutoStart, AutoRun);
      shown = AutoRun ? 1 : 0;
      caption = Caption;
    };
    CheckUpdate(u"10.0.0.0", c.Force, ctx);
    EXPECT_EQ(shown, c.Shown) << U8s(c.Own) << " force " << c.Force << " ignore " << c.Ignore;
    if (shown >= 0) {
      EXPECT_EQ(U8s(caption), shown == 1 ? "Mandatoryupdate available" : "Update available...");
    }
  }
}

} // namespace
