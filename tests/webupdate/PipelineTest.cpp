// The update run over a file location: downloads installed in their target folders (plain, LZ, cabinet),
// prompts, actions, the restart hand-over, and nothing lost when a step fails or a run is killed.
#include <atomic>
#include <deque>
#include <filesystem>
#include <thread>

#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/LastError.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "tests/support/TinyHttpServer.h"
#include "tests/webupdate/UpdateFixture.h"
#include "webupdate/AuDialogs.h"

using namespace webupdate;

namespace wutest {
namespace {

// The engine with its questions answered, programs recorded instead of started, and the application
// folder and temporary folder inside the test's folders.
class TPipelineUpdate : public TRecordingUpdate {
  KX_CLASS(TPipelineUpdate, TRecordingUpdate)
 public:
  String AppDir;
  std::deque<bool> Answers; // empty: yes
  std::vector<String> Questions;
  std::vector<String> Started;
  Integer Closed = 0;
  // The what's-new and agreement dialogs: their captions, and the user's answer (the agreement
  // accepted when AcceptAgreement is set).
  std::vector<String> Dialogs;
  TModalResult DialogResult = mrOk;
  bool AcceptAgreement = true;
  String ConvertPrefix(const String& Prefix) override {
    if (Prefix == u"APP") return AppDir;
    if (Prefix == u"TMP") return RemoveBackslash(WinTempDir());
    return Inherited::ConvertPrefix(Prefix);
  }

 protected:
  bool AskYesNo(const String& Text) override {
    Questions.push_back(Text);
    if (Answers.empty()) return true;
    bool a = Answers.front();
    Answers.pop_front();
    return a;
  }
  void ShowInfo(const String& Text) override { Questions.push_back(Text); }
  bool StartProgram(const String& Program, const std::vector<String>& Args) override {
    String line = Program;
    for (const String& a : Args)
      line += u"|" + a;
    Started.push_back(line);
    return true;
  }
  void CloseApplication() override { ++Closed; }
  Integer RunDialog(TForm* Dialog) override {
    Dialogs.push_back(Dialog->Caption());
    if (auto* d = dynamic_cast<TAuTextDialog*>(Dialog); d && d->AcceptButton)
      d->AcceptButton->SetChecked(AcceptAgreement);
    return DialogResult;
  }
};

std::string Subst(std::string S, const std::string& From, const std::string& To) {
  for (std::size_t p; (p = S.find(From)) != std::string::npos;)
    S.replace(p, From.size(), To);
  return S;
}

class Pipeline : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    P = UseEngine<TPipelineUpdate>();
    P->AppDir = Path("app");
    MakeDir("app");
    MakeDir("src");
    P->SetUpdateType(fileUpdate);
    P->SetURL(Path("src/ctl.inf"));
    P->SetUpdateUpdate(auuSilent);
    P->SetExtractCAB(true);
  }
  // Writes the control file ({SRC} is the download folder) and runs the update.
  void Run(const std::string& Control) {
    Write("src/ctl.inf", Subst(Control, "{SRC}", Dir + "/src"));
    P->DoUpdate(false);
  }
  bool Exists(const std::string& Name) const { return std::filesystem::exists(Dir + "/" + Name); }
  // Files left anywhere below app/ whose names hold Part.
  int Leftovers(const std::string& Part) const {
    int n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Dir + "/app"))
      if (e.path().filename().string().find(Part) != std::string::npos) ++n;
    return n;
  }
  TPipelineUpdate* P = nullptr;
};

const char kThreeFiles[] = "[update]\nunconditional=1\n[files]\ncount=3\n"
                           "[file1]\nurl={SRC}/plain.txt\ntargetdir={APP}\n"
                           "[file2]\nurl={SRC}/packed.dat_\ntargetdir={APP}\\sub\ncompressed=1\n"
                           "[file3]\nurl={SRC}/bundle.cab\ntargetdir={APP}\\cab\ncompressed=1\n";

TEST_F(Pipeline, FileLocationInstallsPlainLzAndCabinetInTheirTargetFolders) {
  Write("app/plain.txt", "old plain");
  Write("app/cab/one.txt", "old one");
  Write("src/plain.txt", "new plain");
  Write("src/packed.dat", "new packed, expanded from LZ");
  ASSERT_EQ(Shell(Dir + "/src", "mscompress packed.dat && rm packed.dat"), 0);
  Write("src/one.txt", "new one");
  Write("src/a.d", "short name");
  ASSERT_EQ(Shell(Dir + "/src", "gcab -c bundle.cab one.txt a.d"), 0);
  bool success = false;
  P->SetOnSuccess([&](TObject*) { success = true; });
  Run(kThreeFiles);
  EXPECT_TRUE(success);
  EXPECT_EQ(Read("app/plain.txt"), "new plain");
  EXPECT_EQ(Read("app/sub/packed.dat"), "new packed, expanded from LZ");
  EXPECT_EQ(Read("app/cab/one.txt"), "new one");
  EXPECT_EQ(Read("app/cab/a.d"), "short name");
  EXPECT_EQ(Leftovers(".aubak"), 0);
  EXPECT_EQ(Leftovers("~au"), 0);
  EXPECT_FALSE(std::filesystem::exists(Temp + "/AUPDATE.BAK"));
  EXPECT_TRUE(P->Sent(948));
}

// The same over HTTP, with one download dropped mid-file: that target keeps its whole old file.
TEST_F(Pipeline, HttpInstallsAndADroppedDownloadKeepsTheOldFile) {
  Write("app/plain.txt", "old plain");
  Write("app/cut.txt", "old cut");
  Write("src/plain.txt", "new plain");
  Write("src/packed.dat", "new packed over HTTP");
  ASSERT_EQ(Shell(Dir + "/src", "mscompress packed.dat && rm packed.dat"), 0);
  const std::string src = Dir + "/src";
  kxtest::TTinyHttpServer server([&](const kxtest::THttpRequestSeen& R, kxtest::THttpPeer& Peer) {
    if (R.Target == "/cut.txt")
      Peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nnew cu");
    else if (std::filesystem::exists(src + R.Target))
      Peer.Send(kxtest::TTinyHttpServer::Response(200, "OK", kxtest::ReadFileBytes(src + R.Target)));
    else
      Peer.Send(kxtest::TTinyHttpServer::Response(404, "Not Found", "nope"));
  });
  P->SetUpdateType(httpUpdate);
  P->SetURL(U8(server.Url("/ctl.inf")));
  const std::string base = server.Url("/");
  Write("src/ctl.inf", "[update]\nunconditional=1\n[files]\ncount=3\n[file1]\nurl=" + base +
                           "plain.txt\ntargetdir={APP}\n[file2]\nurl=" + base +
                           "cut.txt\ntargetdir={APP}\n[file3]\nurl=" + base +
                           "packed.dat_\ntargetdir={APP}\\sub\ncompressed=1\n");
  P->DoUpdate(false);
  EXPECT_EQ(Read("app/plain.txt"), "new plain");
  EXPECT_EQ(Read("app/cut.txt"), "old cut");
  EXPECT_EQ(Read("app/sub/packed.dat"), "new packed over HTTP");
  EXPECT_TRUE(P->Sent(946));
}

struct TextCase {
  const char* Name;
  const char* Section;
  int Handler;         // -1 none, else the Res it gives
  TModalResult Dialog; // the dialog's result, mrNone: no dialog expected
  bool Accept;         // the agreement dialog's choice
  bool Installed;
};

// A plain agreement is always asked in the dialog too, unless its handler refused it; a plain what's new
// goes to its handler alone when there is one.
const TextCase kTexts[] = {
    {"agreement accepted by handler and user", "eula", 1, mrOk, true, true},
    {"agreement accepted by handler, declined by user", "eula", 1, mrOk, false, false},
    {"agreement refused by handler", "eula", 0, mrNone, true, false},
    {"agreement accepted in the dialog", "eula", -1, mrOk, true, true},
    {"agreement: dialog closed with accept chosen", "eula", -1, mrCancel, true, false},
    {"what's new accepted by handler", "whatsnew", 1, mrNone, false, true},
    {"what's new declined by handler", "whatsnew", 0, mrNone, false, false},
    {"what's new OK in the dialog", "whatsnew", -1, mrOk, false, true},
    {"what's new cancelled in the dialog", "whatsnew", -1, mrCancel, false, false},
};

TEST_F(Pipeline, WhatsNewAndAgreementGateTheDownloads) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Dir + "/app");
    MakeDir("app");
    Write("src/a.txt", "A");
    Write("src/text.txt", "line one\nline two\n");
    std::vector<String> seen;
    TAuTextEvent handler = [&](TObject*, TStrings* Text, Integer& Res) {
      seen.push_back(Text->Strings(1));
      Res = c.Handler;
    };
    P->SetOnDownloadedEULA(c.Handler >= 0 && std::string(c.Section) == "eula" ? handler : TAuTextEvent());
    P->SetOnDownloadedWhatsNew(c.Handler >= 0 && std::string(c.Section) == "whatsnew" ? handler
                                                                                      : TAuTextEvent());
    P->Dialogs.clear();
    P->Seen.clear();
    P->DialogResult = c.Dialog;
    P->AcceptAgreement = c.Accept;
    Run(std::string("[update]\nunconditional=1\n[") + c.Section +
        "]\nfile={SRC}/text.txt\ncaption=Read me\n[files]\ncount=1\n[file1]\nurl={SRC}/a.txt\n"
        "targetdir={APP}\n");
    EXPECT_EQ(Exists("app/a.txt"), c.Installed);
    EXPECT_EQ(P->Dialogs, c.Dialog == mrNone ? std::vector<String>{} : std::vector<String>{u"Read me"});
    EXPECT_EQ(P->Sent(std::string(c.Section) == "eula" ? 940 : 938), !c.Installed);
    if (c.Handler >= 0) {
      EXPECT_EQ(seen, std::vector<String>{u"line two"});
    }
  }
}

struct PromptCase {
  const char* Name;
  TAutoUpdateUpdate Mode;
  std::deque<bool> Answers;
  bool A, B; // which of the two files arrived
  size_t Questions;
};

const PromptCase kPrompts[] = {
    {"once, no", auuPromptOnce, {false}, false, false, 1},
    {"once, yes takes all", auuPromptOnce, {true}, true, true, 1},
    {"all, first declined", auuPromptAll, {false, true}, false, true, 2},
    {"silent", auuSilent, {}, true, true, 0},
};

TEST_F(Pipeline, PromptModes) {
  for (const PromptCase& c : kPrompts) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Dir + "/app");
    MakeDir("app");
    Write("src/a.txt", "A");
    Write("src/b.txt", "B");
    P->SetUpdateUpdate(c.Mode);
    P->Answers = c.Answers;
    P->Questions.clear();
    Run("[update]\nunconditional=1\n[files]\ncount=2\n[file1]\nurl={SRC}/a.txt\ntargetdir={APP}\n"
        "[file2]\nurl={SRC}/b.txt\ntargetdir={APP}\n");
    EXPECT_EQ(Exists("app/a.txt"), c.A);
    EXPECT_EQ(Exists("app/b.txt"), c.B);
    EXPECT_EQ(P->Questions.size(), c.Questions);
  }
}

// A target that cannot be moved aside (in use here; a read-only folder gives the same failure to a user
// who is not the superuser).
TEST_F(Pipeline, TargetThatCannotBeMovedKeepsTheOldFile) {
  Write("app/ro/plain.txt", "old plain");
  Write("src/plain.txt", "new plain");
  TOwned<TFileStream> inUse(New<TFileStream>(Path("app/ro/plain.txt"), static_cast<Word>(fmOpenRead)));
  bool success = false;
  P->SetOnSuccess([&](TObject*) { success = true; });
  Run("[update]\nunconditional=1\n[files]\ncount=1\n[file1]\nurl={SRC}/plain.txt\ntargetdir={APP}\\ro\n");
  inUse.reset();
  EXPECT_FALSE(success);
  EXPECT_EQ(Read("app/ro/plain.txt"), "old plain");
  EXPECT_EQ(Leftovers(".aubak"), 0); // the backup's name goes with the failed replacement
  EXPECT_TRUE(P->Sent(973));
}

TEST_F(Pipeline, CorruptCabinetAndDroppedDownloadLeaveOldFiles) {
  Write("app/cab/one.txt", "old one");
  Write("src/one.txt", "new one, long enough to be cut");
  ASSERT_EQ(Shell(Dir + "/src",
                  "gcab -c bundle.cab one.txt && head -c 60 bundle.cab > cut.cab && mv cut.cab bundle.cab"),
            0);
  Write("app/plain.txt", "old plain");
  Run("[update]\nunconditional=1\n[files]\ncount=2\n[file1]\nurl={SRC}/bundle.cab\ntargetdir={APP}\\cab\n"
      "compressed=1\n[file2]\nurl={SRC}/missing.txt\ntargetdir={APP}\n");
  EXPECT_EQ(Read("app/cab/one.txt"), "old one");
  EXPECT_EQ(Read("app/plain.txt"), "old plain");
  EXPECT_TRUE(P->Sent(947));
  EXPECT_TRUE(P->Sent(946));
  EXPECT_FALSE(P->AppClose());
}

TEST_F(Pipeline, NamesOutsideTheAllowedFoldersAreRefused) {
  Write("src/plain.txt", "new plain");
  Write("outside/plain.txt", "keep");
  Write("src/evil.txt", "x");
  ASSERT_EQ(Shell(Dir + "/src", "gcab -c nest.cab evil.txt"), 0);
  Run("[update]\nunconditional=1\n[files]\ncount=2\n[file1]\nurl={SRC}/plain.txt\ntargetdir=" + Dir +
      "/outside\n[file2]\nurl={SRC}/nest.cab\ntargetdir={APP}\\..\\outside\ncompressed=1\n");
  EXPECT_EQ(Read("outside/plain.txt"), "keep");
  EXPECT_FALSE(Exists("outside/evil.txt"));
  const TStatusSeen* s = P->Find(946);
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->Argument.find(u"outside the allowed folders"), String::npos);
  // A folder of the caller's own prefixes is allowed: the same names now land there.
  P->SetPrefixFolders({U8(Dir) + u"/outside"});
  Run("[update]\nunconditional=1\n[files]\ncount=1\n[file1]\nurl={SRC}/plain.txt\ntargetdir=" + Dir +
      "/outside\n");
  EXPECT_EQ(Read("outside/plain.txt"), "new plain");
}

TEST_F(Pipeline, EachRunChecksAgainstItsOwnFolders) {
  // Between the runs the application folder and the root (and with it the Windows folder) move: the
  // second run allows the new ones alone.
  Write("src/plain.txt", "new plain");
  const std::string win1 = kxtest::TestRoot() + "/windows/" + Dir.substr(Dir.rfind('/') + 1);
  const std::string win2 = Dir + "/root2/windows/x";
  auto file = [](int N, const std::string& Target) {
    return "[file" + std::to_string(N) + "]\nurl={SRC}/plain.txt\ntargetdir=" + Target + "\n";
  };
  Run("[update]\nunconditional=1\n[files]\ncount=2\n" + file(1, Dir + "/app/one") + file(2, win1 + "/one"));
  EXPECT_EQ(Read("app/one/plain.txt"), "new plain");
  EXPECT_EQ(kxtest::ReadFileBytes(win1 + "/one/plain.txt"), "new plain");
  P->AppDir = Path("app2");
  MakeDir("app2");
  TRootGuard root(Dir + "/root2");
  P->Seen.clear();
  Run("[update]\nunconditional=1\n[files]\ncount=4\n" + file(1, Dir + "/app/two") + file(2, win1 + "/two") +
      file(3, Dir + "/app2/two") + file(4, win2 + "/two"));
  EXPECT_FALSE(Exists("app/two"));
  EXPECT_FALSE(std::filesystem::exists(win1 + "/two"));
  EXPECT_EQ(Read("app2/two/plain.txt"), "new plain");
  EXPECT_EQ(kxtest::ReadFileBytes(win2 + "/two/plain.txt"), "new plain");
  Integer refused = 0;
  for (const TStatusSeen& s : P->Seen)
    refused += s.Id == 946 && s.Argument.find(u"outside the allowed folders") != String::npos;
  EXPECT_EQ(refused, 2);
}

struct ActionCase {
  const char* Name;
  const char* Action;
  const char* Started; // empty: refused
};

const ActionCase kActions[] = {
    {"runbefore in the application folder", "runbefore={APP}\\pre.exe\nrunbeforeparam=-a \"b c\"\n",
     "pre.exe|-a|b c"},
    {"runafter in the temporary folder", "runafter={TMP}\\post.exe\nrunafterparam=x\n", "post.exe|x"},
    {"runbefore elsewhere", "runbefore=/bin/sh\nrunbeforeparam=-c reboot\n", ""},
    {"runafter climbing out", "runafter={APP}\\..\\post.exe\n", ""},
};

TEST_F(Pipeline, RunBeforeAndAfterOnlyInsideTheAllowedFolders) {
  for (const ActionCase& c : kActions) {
    SCOPED_TRACE(c.Name);
    P->Started.clear();
    P->Seen.clear();
    Write("src/a.txt", "A");
    Run(std::string("[update]\nunconditional=1\n[action]\n") + c.Action +
        "[files]\ncount=1\n[file1]\nurl={SRC}/a.txt\ntargetdir={APP}\n");
    if (*c.Started) {
      ASSERT_EQ(P->Started.size(), 1u);
      EXPECT_EQ(ExtractFileName(P->Started[0]), U8(c.Started));
    } else {
      EXPECT_TRUE(P->Started.empty());
      EXPECT_TRUE(P->Sent(950));
    }
  }
}

// A cabinet named in lower case that holds the application's executable and a short-named file.
class Restart : public Pipeline {
 protected:
  void SetUp() override {
    Pipeline::SetUp();
    Write("app/a.d", "old");
    Write("src/wall.exe", "new exe");
    Write("src/a.d", "new a.d");
    ASSERT_EQ(Shell(Dir + "/src", "gcab -c exe.cab wall.exe && gcab -c data.cab a.d"), 0);
    Control = "[update]\nunconditional=1\n[application]\nappupdate=1\nappname={APP}\\wall.exe\n"
              "appcomps=exe.cab;data.cab\nsilentrestart=1\n[files]\ncount=2\n[file1]\nurl={SRC}/exe.cab\n"
              "targetdir={APP}\n[file2]\nurl={SRC}/data.cab\ntargetdir={APP}\n";
  }
  std::string Control;
};

TEST_F(Restart, LowerCaseCabinetHandsTheExecutableOverAndReplacesShortNames) {
  String handed;
  P->SetOnExtractSelfExe([&](TObject*, const String& F) {
    handed = F;
    return true;
  });
  Run(Control);
  EXPECT_EQ(ExtractFileName(handed), u"wall.exe");
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(handed)), "new exe");
  EXPECT_EQ(Read("app/a.d"), "new a.d");
  EXPECT_EQ(P->Closed, 1);
}

TEST_F(Restart, ApplicationKeepsRunningWhenNothingWasHandedOver) {
  Run(Control); // no handler
  EXPECT_EQ(P->Closed, 0);
  EXPECT_TRUE(P->Sent(950));
  P->Seen.clear();
  P->SetOnExtractSelfExe([](TObject*, const String&) { return false; });
  Run(Control);
  EXPECT_EQ(P->Closed, 0);
  EXPECT_TRUE(P->Sent(950));
  // No cabinet holds the executable: the other files are in place, and nothing would start it again.
  P->Seen.clear();
  P->SetOnExtractSelfExe([](TObject*, const String&) { return true; });
  Run("[update]\nunconditional=1\n[application]\nappupdate=1\nappname={APP}\\wall.exe\nappcomps=data.cab\n"
      "silentrestart=1\n[files]\ncount=1\n[file1]\nurl={SRC}/data.cab\ntargetdir={APP}\n");
  EXPECT_EQ(P->Closed, 0);
  EXPECT_TRUE(P->Sent(950));
}

TEST_F(Pipeline, KilledRunIsUndoneByTheNextRun) {
  // The journal of a run of an earlier version, killed between moving the old file aside and moving
  // the new one in: that target is missing.
  Write("app/plain.txt.aubak", "old plain");
  Write("app/other.txt", "new other");
  Write("app/other.txt.aubak", "old other");
  kxtest::WriteFileBytes(Temp + "/AUPDATE.BAK",
                         StringToUTF8(Path("app/plain.txt.aubak") + u"\t" + Path("app/plain.txt") + u"\n" +
                                      Path("app/other.txt.aubak") + u"\t" + Path("app/other.txt") + u"\n"));
  P->RecoverReplacements();
  EXPECT_EQ(Read("app/plain.txt"), "old plain");
  EXPECT_EQ(Read("app/other.txt"), "new other");
  EXPECT_EQ(Leftovers(".aubak"), 0);
}

TEST_F(Pipeline, JournalLinesARunDidNotWriteMoveAndDeleteNothing) {
  // The journal lies in a folder others may write to: a line counts only when its target lies in the
  // allowed folders and its backup is the target's backup name.
  Write("outside/kept.txt", "kept");
  Write("outside/kept.txt.aubak", "kept backup");
  Write("app/here.txt", "here");
  Write("app/here.txt.aubak", "here backup");
  Write("app/moved.txt.aubak", "moved backup");
  Write("app/settings.ini", "settings");
  const std::pair<const char*, const char*> lines[] = {
      {"outside/kept.txt.aubak", "outside/kept.txt"},               // both outside: the backup would go
      {"outside/kept.txt", "app/here.txt"},                         // not the target's backup: it would go
      {"outside/kept.txt.aubak", "app/missing.txt"},                // would move an outside file in
      {"app/moved.txt.aubak", "outside/moved.txt"},                 // would move an inside file out
      {"app/../outside/kept.txt.aubak", "app/../outside/kept.txt"}, // a target that leaves the folder
      {"app/settings.ini", "app/here.txt"},                         // not the target's backup name
  };
  std::string journal;
  for (const auto& [backup, target] : lines)
    journal += StringToUTF8(Path(backup) + u"\t" + Path(target)) + "\n";
  kxtest::WriteFileBytes(Temp + "/AUPDATE.BAK", journal);
  P->RecoverReplacements();
  EXPECT_EQ(Read("outside/kept.txt"), "kept");
  EXPECT_EQ(Read("outside/kept.txt.aubak"), "kept backup");
  EXPECT_EQ(Read("app/here.txt"), "here");
  EXPECT_EQ(Read("app/here.txt.aubak"), "here backup");
  EXPECT_EQ(Read("app/moved.txt.aubak"), "moved backup");
  EXPECT_EQ(Read("app/settings.ini"), "settings");
  EXPECT_FALSE(Exists("app/missing.txt"));
  EXPECT_FALSE(Exists("outside/moved.txt"));
  EXPECT_FALSE(std::filesystem::exists(Temp + "/AUPDATE.BAK"));
}

TEST_F(Pipeline, ExecAndWaitIsBoundedAndPassesAnArgumentList) {
  TFakeClock clock;
  SetClock(&clock);
  P->SetExecTimeOut(1000);
  std::atomic<int> done{0};
  bool result = true;
  std::thread t([&] {
    result = P->ExecAndWait(u"/bin/sleep", {u"30"}, false, false, {}, {});
    done = 1;
  });
  // Time moves only while the run waits; it may end between a look and a wait.
  while (!done) {
    if (clock.Waiters() > 0)
      clock.Advance(50);
    else
      std::this_thread::yield();
  }
  t.join();
  EXPECT_FALSE(result);
  SetClock(nullptr);
  Write("arg file.txt", "");
  EXPECT_TRUE(P->ExecAndWait(u"/usr/bin/test", {u"-f", Path("arg file.txt")}, false, false, {}, {}));
  EXPECT_FALSE(P->ExecAndWait(u"/bin/sh", {u"-c", u"exit 3"}, false, false, {}, {}));
  EXPECT_EQ(GetLastError(), 8192u + 3u);
}

} // namespace
} // namespace wutest
