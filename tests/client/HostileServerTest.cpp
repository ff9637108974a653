// The real dorvex, headless, against a queue server that sends what a faulty or hostile server can send
// right after the login. Whatever it sent, the client keeps sending "<ALIVE>" every 2.5 s, holds its
// memory, writes nothing outside its receive folder (the program's own), and ends at once, with status 0,
// on SIGTERM.
//
// The bounds are guards against a hang, far above what a working client needs: a keep-alive gap of 10 s,
// and the close's own pauses (about 1.4 s) plus a margin for a loaded machine. What was measured is
// printed for the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "client/Login.h"
#include "platform/runtime/SysUtils.h"
#include "tests/client/DorvexRun.h"

using namespace dorvextest;

namespace {

const std::string kProgram = kxtest::ProgramDir() + "/dorvex";
const std::string kCode = StringToUTF8(dorvex::PasswordCode(u"wallboard"));

constexpr std::chrono::seconds kAliveGapGuard{10};
constexpr std::chrono::seconds kCloseGuard{20};
// Keep-alives to wait for after the payload (7.5 s of a working client).
constexpr std::size_t kAlivesAfterPayload = 3;
std::string Frames(const std::vector<std::string>& Texts) {
  std::string s;
  for (const std::string& t : Texts)
    s += t + "^^";
  return s;
}

// A thousand queues. The address sanitizer makes window work 20 to 40 times slower: there, showing even
// a hundred bars at once on a loaded machine holds the keep-alives for 20 s and more. That tree sends
// twenty, which runs the same paths for memory faults, with a keep-alive guard that allows for the
// sanitizer; the optimised tree sends the thousand, with the guard of a working client.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kManyQueues = 20;
constexpr std::chrono::seconds kManyQueuesGapGuard{30};
#else
constexpr int kManyQueues = 1000;
constexpr std::chrono::seconds kManyQueuesGapGuard = kAliveGapGuard;
#endif

std::string ManyQueues() {
  std::vector<std::string> lines;
  for (int id = 1; id <= kManyQueues; ++id)
    lines.push_back("<QUEUELINE>" + std::to_string(id) + ",Queue " + std::to_string(id) + ",0,0");
  lines.push_back("<SHOWLINES>");
  return Frames(lines);
}

// A folder of its own holding the program and its language files (hard links, or copies where links cannot
// be made): the program's folder is where it keeps the files the server sends.
std::string OwnProgramFolder(const std::string& Name) {
  namespace fs = std::filesystem;
  const std::string dir = kxtest::MakeTempDir(Name);
  for (const auto& e : fs::directory_iterator(kxtest::ProgramDir())) {
    const fs::path from = e.path();
    if (from.filename() != "dorvex" && from.extension() != ".lng") continue;
    std::error_code ec;
    fs::create_hard_link(from, dir / from.filename(), ec);
    if (ec) fs::copy_file(from, dir / from.filename());
  }
  return dir;
}

struct TRunFigures {
  std::chrono::milliseconds LongestGap{0};
  long PeakKb = -1, RssKb = -1;
  std::chrono::milliseconds CloseTook{0};
  std::optional<int> Exit;
  bool Bye = false;
};

// One run: dorvex logs in, the server sends Payload, then the keep-alives are timed, the memory read and
// the program closed by SIGTERM.
class THostileRun {
 public:
  // Plant, when given, prepares a program folder of the run's own before the start.
  THostileRun(const std::string& Name, std::string Payload, bool CloseAfterPayload,
              const std::function<void(const std::string& Folder)>& Plant, std::chrono::seconds GapGuard)
      : FName(Name), FGapGuard(GapGuard), FRoot("hostile-" + std::to_string(std::hash<std::string>()(Name))),
        FServer("HELLO8.0.0.1", std::move(Payload), CloseAfterPayload) {
    if (!Plant) return;
    FFolder = OwnProgramFolder(FRoot.Path().substr(FRoot.Path().rfind('/') + 1) + "-program");
    Plant(FFolder);
  }

  void Start() {
    FStarted = StoreLogin(FRoot, FServer.Port(), kCode);
    ASSERT_TRUE(FStarted) << FName;
    const std::string program = FFolder.empty() ? kProgram : FFolder + "/dorvex";
    FDorvex = std::make_unique<kxtest::ChildProcess>(std::vector<std::string>{program}, FRoot.Env());
    ASSERT_TRUE(FDorvex->Started());
  }

  TRunFigures Finish() {
    TRunFigures f;
    if (!FStarted || !FDorvex->Started()) return f;
    const bool alive = kxtest::WaitUntil(
        [&] { return FServer.AlivesAfterPayload().size() >= kAlivesAfterPayload; }, std::chrono::seconds(60));
    EXPECT_TRUE(alive) << FName << ": the keep-alives stopped after the payload";
    if (alive) {
      auto last = FServer.PayloadSentAt();
      for (TSteady::time_point at : FServer.AlivesAfterPayload()) {
        f.LongestGap =
            std::max(f.LongestGap, std::chrono::duration_cast<std::chrono::milliseconds>(at - last));
        last = at;
      }
    }
    f.PeakKb = ProcStatusKb(FDorvex->Pid(), "VmHWM");
    f.RssKb = ProcStatusKb(FDorvex->Pid(), "VmRSS");
    const auto signalled = TSteady::now();
    kill(FDorvex->Pid(), SIGTERM);
    f.Exit = WaitExit(FDorvex->Pid(), kCloseGuard);
    f.CloseTook = std::chrono::duration_cast<std::chrono::milliseconds>(TSteady::now() - signalled);
    FDorvex->Forget();
    f.Bye = kxtest::WaitUntil([&] { return FServer.Got("<BYE>"); }, std::chrono::seconds(5));
    std::printf("[ figures  ] %-16s longest keep-alive gap %5lld ms, peak %7ld kB, resident %7ld kB, "
                "SIGTERM answered in %5lld ms\n",
                FName.c_str(), static_cast<long long>(f.LongestGap.count()), f.PeakKb, f.RssKb,
                static_cast<long long>(f.CloseTook.count()));
    EXPECT_LT(f.LongestGap, FGapGuard) << FName;
    EXPECT_EQ(f.Exit, std::optional<int>(0)) << FName;
    EXPECT_TRUE(f.Bye) << FName;
    return f;
  }

  const TDorvexRoot& Root() const { return FRoot; }
  const TQueueServer& Server() const { return FServer; }
  // The program's folder of the run's own.
  const std::string& Folder() const { return FFolder; }

 private:
  std::string FName;
  std::chrono::seconds FGapGuard;
  TDorvexRoot FRoot;
  TQueueServer FServer;
  std::unique_ptr<kxtest::ChildProcess> FDorvex;
  bool FStarted = false;
  std::string FFolder;
};

// Every case runs beside the others (each dorvex under a root of its own), with a quiet run as the
// reference for memory. A case's own check looks at what its run left behind.
TEST(HostileServer, KeepsAliveHoldsMemoryStaysInItsFolderAndCloses) {
  namespace fs = std::filesystem;
  using TPlant = std::function<void(const std::string& Folder)>;
  using TCheck =
      std::function<void(const THostileRun& Run, const TRunFigures& Figures, const TRunFigures& Quiet)>;
  struct Case {
    const char* Name;
    std::string Payload;
    bool CloseAfterPayload;
    TPlant Plant;
    TCheck Check;
    std::chrono::seconds GapGuard = kAliveGapGuard;
  };
  const std::string outside = kxtest::MakeTempDir("hostile-outside") + "/report.txt";
  kxtest::WriteFileBytes(outside, "outside");
  const std::vector<std::string> program = kxtest::FolderNames(OwnProgramFolder("hostile-listing"));
  auto with = [&](std::vector<std::string> Names) {
    Names.insert(Names.end(), program.begin(), program.end());
    std::sort(Names.begin(), Names.end());
    return Names;
  };
  // 64 times the bound on a message, then its end mark.
  const std::string longMessage = std::string(64 << 20, 'x') + "^^";
  const std::vector<Case> kCases = {
      {"quiet", "", false, nullptr, nullptr},
      {"freeze", Frames({"<QUEUELINE>1,Big,2000000000,0", "<SHOWLINES>", "<Q>,1,2147483647,0,0,0,0,0,"}),
       false, nullptr, nullptr},
      {"many queues", ManyQueues(), false, nullptr, nullptr, kManyQueuesGapGuard},
      {"stray greeting", Frames({"HELLO8.0.0.1", "HELLO9.0.0.1", "HELLO"}), false, nullptr, nullptr},
      {"planted link", "<FILE>report.txt,5^^hello", false,
       [&](const std::string& Folder) { fs::create_symlink(outside, Folder + "/report.txt"); },
       [&](const THostileRun& Run, const TRunFigures&, const TRunFigures&) {
         EXPECT_EQ(kxtest::ReadFileBytes(outside), "outside");
         EXPECT_FALSE(fs::is_symlink(Run.Folder() + "/report.txt"));
         EXPECT_EQ(kxtest::ReadFileBytes(Run.Folder() + "/report.txt"), "hello");
         EXPECT_EQ(kxtest::FolderNames(Run.Folder()), with({"report.txt"}));
       }},
      {"cut transfer", "<FILE>keep.txt,10^^abc", true,
       [&](const std::string& Folder) { kxtest::WriteFileBytes(Folder + "/keep.txt", "old"); },
       [&](const THostileRun& Run, const TRunFigures&, const TRunFigures&) {
         EXPECT_EQ(kxtest::ReadFileBytes(Run.Folder() + "/keep.txt"), "old");
         EXPECT_EQ(kxtest::FolderNames(Run.Folder()), with({"keep.txt"}));
         std::size_t logins = 0;
         for (const TQueueServer::TArrival& a : Run.Server().Received())
           logins += a.Text.rfind("<ID>", 0) == 0;
         EXPECT_GE(logins, 2u) << "no new connection after the cut";
       }},
      {"long message", longMessage, false, nullptr,
       [&](const THostileRun&, const TRunFigures& Figures, const TRunFigures& Quiet) {
         // The reader holds at most the bound and a block of it; the server sent 64 MiB.
         EXPECT_LT(Figures.PeakKb, Quiet.PeakKb + 32 * 1024);
       }},
  };
  std::vector<std::unique_ptr<THostileRun>> runs;
  for (const Case& c : kCases) {
    runs.push_back(
        std::make_unique<THostileRun>(c.Name, c.Payload, c.CloseAfterPayload, c.Plant, c.GapGuard));
    runs.back()->Start();
  }
  std::vector<TRunFigures> figures;
  for (auto& run : runs)
    figures.push_back(run->Finish());
  for (std::size_t i = 0; i < kCases.size(); ++i)
    if (kCases[i].Check) {
      SCOPED_TRACE(kCases[i].Name);
      kCases[i].Check(*runs[i], figures[i], figures[0]);
    }
}

} // namespace
