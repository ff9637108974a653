// The update run with real programs and servers: the utility's output in the log, the run over HTTP,
// FTP and a file location, and the restart chain through the update program to the new version.
#include <filesystem>

#include "platform/runtime/PathRoot.h"
#include "tests/support/TinyHttpServer.h"
#include "tests/support/WaitUntil.h"
#include "tests/webupdate/UpdateFixture.h"

using namespace webupdate;

namespace wutest {
namespace {

TEST_F(UpdateTest, ExecAndWaitAppendsTheProgramsOutputToTheLog) {
  // Output and errors in the order written, between the command line and the exit code, with no shell:
  // ">>" and the log's name are only arguments to the program.
  const String tag = U8(Dir);
  EXPECT_FALSE(Au->ExecAndWait(u"/bin/sh",
                               {u"-c", u"echo patched \"$1\"; echo no room >&2; exit 1", u"sh", tag}, false,
                               false, {}, {}));
  std::string log = kxtest::ReadFileBytes(NativePath(AuLogFilePath()));
  size_t exec = log.find("Exec: /bin/sh"), out = log.find("patched " + Dir + "\r\n"),
         err = log.find("no room\r\n", out == std::string::npos ? 0 : out),
         code = log.find("Exit code 1", out);
  ASSERT_NE(out, std::string::npos) << log;
  EXPECT_LT(exec, out);
  EXPECT_LT(out, err);
  EXPECT_LT(err, code);
  EXPECT_NE(code, std::string::npos) << log;
}

// The engine with {APP} inside the test's folder.
class TAppUpdate : public TRecordingUpdate {
  KX_CLASS(TAppUpdate, TRecordingUpdate)
 public:
  String AppDir;
  String ConvertPrefix(const String& Prefix) override {
    return Prefix == u"APP" ? AppDir : Inherited::ConvertPrefix(Prefix);
  }
};

std::string Replaced(std::string S, const std::string& From, const std::string& To) {
  for (std::size_t p; (p = S.find(From)) != std::string::npos;)
    S.replace(p, From.size(), To);
  return S;
}

// A plain file, an LZ file made with mscompress and a cabinet made with gcab, each in its own target
// folder; the run happens only while the application's own file differs in size from the new one.
const char kControl[] = "[update]\nlocalversion={APP}\\plain.txt\nnewsize=9\n[files]\ncount=3\n"
                        "[file1]\nurl={BASE}plain.txt\ntargetdir={APP}\n"
                        "[file2]\nurl={BASE}packed.dat_\ntargetdir={APP}\\sub\ncompressed=1\n"
                        "[file3]\nurl={BASE}bundle.cab\ntargetdir={APP}\\cab\ncompressed=1\n";

TEST_F(UpdateTest, HttpFtpAndFileLocationRunCheckVersionsAndReplaceInTheirFolders) {
  Write("src/plain.txt", "new plain");
  Write("src/packed.dat", "new packed, expanded from LZ");
  Write("src/one.txt", "new one");
  ASSERT_EQ(Shell(Dir + "/src", "mscompress packed.dat && rm packed.dat && gcab -c bundle.cab one.txt"), 0);
  const std::string src = Dir + "/src";
  kxtest::TTinyHttpServer http([&](const kxtest::THttpRequestSeen& R, kxtest::THttpPeer& Peer) {
    if (std::filesystem::exists(src + R.Target))
      Peer.Send(kxtest::TTinyHttpServer::Response(200, "OK", kxtest::ReadFileBytes(src + R.Target)));
    else
      Peer.Send(kxtest::TTinyHttpServer::Response(404, "Not Found", "nope"));
  });
  FtpServer ftp(Dir);
  ASSERT_GT(ftp.Port(), 0);
  struct Case {
    const char* Name;
    TAutoUpdateType Type;
    std::string Base;
  };
  const Case kCases[] = {
      {"file location", fileUpdate, src + "/"},
      {"HTTP", httpUpdate, http.Url("/")},
      {"FTP", ftpUpdate, "ftp://127.0.0.1/src/"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Dir + "/app");
    Write("app/plain.txt", "old plain, longer");
    Write("app/sub/packed.dat", "old packed");
    Write("app/cab/one.txt", "old one");
    Write("src/ctl.inf", Replaced(kControl, "{BASE}", c.Base));
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      TOwned<TAppUpdate> au(New<TAppUpdate>(nullptr));
      au->AppDir = Path("app");
      au->SetUseWinTempDir(false);
      au->SetTempDirectory(U8(Temp));
      au->SetUpdateType(c.Type);
      au->SetUpdateUpdate(auuSilent);
      au->SetExtractCAB(true);
      au->SetURL(U8(c.Base + "ctl.inf"));
      if (c.Type == ftpUpdate) {
        au->SetHost(u"127.0.0.1");
        au->SetPort(ftp.Port());
        au->SetUserID(u"au");
        au->SetPassword(u"secret");
        au->SetFTPPassive(true);
        au->SetFTPDirectory(u"src");
      }
      bool success = false;
      au->SetOnSuccess([&](TObject*) { success = true; });
      au->DoUpdate(false);
      // The first run finds the sizes differ and replaces; the second finds the application up to date.
      EXPECT_EQ(success, run == 1);
      EXPECT_EQ(au->Sent(930), run == 2);
      EXPECT_EQ(Read("app/plain.txt"), "new plain");
      EXPECT_EQ(Read("app/sub/packed.dat"), "new packed, expanded from LZ");
      EXPECT_EQ(Read("app/cab/one.txt"), "new one");
    }
    for (const auto& e : std::filesystem::recursive_directory_iterator(Dir + "/app"))
      EXPECT_EQ(e.path().filename().string().find(".aubak"), std::string::npos) << e.path();
  }
}

// Runs a program with arguments and gives what it printed; its exit code in Code.
std::string Output(const std::string& Command, int& Code) {
  std::string out;
  FILE* p = popen(Command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p))
    out += buf;
  int rc = pclose(p);
  Code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

// The stand-in prints its version; version 2 is the same program with its version text changed.
TEST_F(UpdateTest, RestartChainHandsTheNewExecutableToTheUpdateProgramWhichStartsIt) {
  const std::string standIn = kxtest::TestToolDir() + "/krx_wall_standin";
  std::string program = kxtest::ReadFileBytes(standIn);
  const std::string v1 = "KRX-STANDIN-VERSION=1.0.0.0", v2 = "KRX-STANDIN-VERSION=2.0.0.0";
  ASSERT_NE(program.find(v1), std::string::npos);
  Write("app/wall.exe", program);
  Write("src/wall.exe", Replaced(program, v1, v2));
  program.clear();
  Write("src/a.d", "new data");
  Write("app/a.d", "old data");
  ASSERT_EQ(Shell(Dir, "chmod +x app/wall.exe src/wall.exe && cd src && gcab -c exe.cab wall.exe a.d"), 0);
  int code = -1;
  std::string updater = Output("'" + Dir + "/app/wall.exe' updater", code);
  ASSERT_EQ(code, 0);
  updater = updater.substr(0, updater.find('\n'));
  std::filesystem::create_directories(std::filesystem::path(updater).parent_path());
  std::filesystem::copy_file(kxtest::ProgramDir() + "/krxUpdate.exe", updater,
                             std::filesystem::copy_options::overwrite_existing);
  Write("src/ctl.inf", "[update]\nunconditional=1\n[application]\nappupdate=1\nappname={APP}\\wall.exe\n"
                       "appcomps=exe.cab\nsilentrestart=1\n[files]\ncount=1\n[file1]\nurl=" +
                           Dir + "/src/exe.cab\ntargetdir={APP}\n");

  std::string said = Output("'" + Dir + "/app/wall.exe' update '" + Dir + "/src/ctl.inf' 2>&1", code);
  EXPECT_EQ(code, 0) << said;
  EXPECT_NE(said.find("handed over"), std::string::npos) << said;
  // The old version ran, ended, and the update program started the new one in its place.
  EXPECT_TRUE(kxtest::WaitUntil([&] { return Read("app/ran.txt") == "ran 1.0.0.0\nran 2.0.0.0\n"; },
                                std::chrono::seconds(180)))
      << Read("app/ran.txt");
  EXPECT_NE(Read("app/wall.exe").find(v2), std::string::npos);
  EXPECT_NE(Read("app/wall.exe.krxold").find(v1), std::string::npos);
  EXPECT_EQ(Read("app/a.d"), "new data");
}

} // namespace
} // namespace wutest
