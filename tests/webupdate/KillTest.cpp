// Nothing lost with real processes: an update run killed with SIGKILL at each step of a replacement,
// and the update program killed at each step of its swap. Every target then holds the whole old or the
// whole new file, none is missing, and the old program starts.
#include <csignal>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/WaitUntil.h"
#include "tests/webupdate/UpdateFixture.h"

namespace wutest {
namespace {

// A program started with one more environment variable that stops at a step, says "stopped" and waits
// for its input to close; Stopped() waits for that word, Kill() ends it with SIGKILL.
class TStoppingProgram {
 public:
  TStoppingProgram(const std::vector<std::string>& Argv, const std::string& Stop) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::vector<char*> argv, envp;
    for (const std::string& a : Argv)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (char** e = environ; *e; ++e)
      envp.push_back(*e);
    envp.push_back(const_cast<char*>(Stop.c_str()));
    envp.push_back(nullptr);
    if (posix_spawn(&FPid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) FPid = 0;
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    FIn = in[1];
    FOut = out[0];
  }
  ~TStoppingProgram() {
    Kill();
    if (FIn >= 0) ::close(FIn);
    if (FOut >= 0) ::close(FOut);
  }
  TStoppingProgram(const TStoppingProgram&) = delete;
  TStoppingProgram& operator=(const TStoppingProgram&) = delete;
  // True once the program said "stopped"; false when it ended without.
  bool Stopped() {
    std::string said;
    char c;
    while (said.find("stopped\n") == std::string::npos && ::read(FOut, &c, 1) == 1)
      said += c;
    return said.find("stopped\n") != std::string::npos;
  }
  void Kill() {
    if (FPid <= 0) return;
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, nullptr, 0);
    FPid = 0;
  }

 private:
  pid_t FPid = 0;
  int FIn = -1, FOut = -1;
};

std::string Script(const std::string& Version) {
  return "#!/bin/sh\necho " + Version + " > \"$(dirname \"$0\")/ran.txt\"\n";
}

const char* const kSteps[] = {"1", "2", "3"};

TEST_F(UpdateTest, UpdateProgramKilledMidSwapLeavesAWholeProgramThatStarts) {
  const std::string updater = kxtest::ProgramDir() + "/krxUpdate.exe";
  for (const char* step : kSteps) {
    SCOPED_TRACE(step);
    std::filesystem::remove_all(Dir + "/app");
    Write("app/wall.exe", Script("v1"));
    Write("new/wall.exe", Script("v2"));
    ASSERT_EQ(Shell(Dir, "chmod +x app/wall.exe new/wall.exe"), 0);
    const std::vector<std::string> argv = {updater, "OLD=" + Dir + "/app/wall.exe",
                                           "NEW=" + Dir + "/new/wall.exe", "WAIT=1000"};
    {
      TStoppingProgram swap(argv, std::string("KRXUPDATE_STOP=") + step);
      ASSERT_TRUE(swap.Stopped());
      swap.Kill();
    }
    // Killed before the rename the old program is in place, after it the new one.
    const std::string expected = std::strcmp(step, "3") == 0 ? "v2" : "v1";
    EXPECT_EQ(Read("app/wall.exe"), Script(expected));
    ASSERT_EQ(Shell(Dir + "/app", "./wall.exe"), 0);
    EXPECT_EQ(Read("app/ran.txt"), expected + "\n");
    // The next run completes the swap and starts the new program, which is waited for before the
    // folder is emptied for the next step.
    std::filesystem::remove(Dir + "/app/ran.txt");
    ASSERT_EQ(Shell(Dir, "'" + updater + "' 'OLD=" + Dir + "/app/wall.exe' 'NEW=" + Dir +
                             "/new/wall.exe' WAIT=1000"),
              0);
    EXPECT_EQ(Read("app/wall.exe"), Script("v2"));
    EXPECT_TRUE(kxtest::WaitUntil(
        [&] { return std::filesystem::exists(Dir + "/app/ran.txt") && Read("app/ran.txt") == "v2\n"; }));
  }
}

TEST_F(UpdateTest, UpdateRunKilledDuringReplacementLosesNoFile) {
  // The stand-in application runs the engine from the application folder; the run stops at a step of
  // b.txt's replacement, after a.txt was replaced and before c.txt.
  std::filesystem::create_directories(Dir + "/app");
  std::filesystem::copy_file(kxtest::TestToolDir() + "/krx_wall_standin", Dir + "/app/wall.exe");
  const char* const kNames[] = {"a.txt", "b.txt", "c.txt"};
  for (const char* n : kNames)
    Write(std::string("src/") + n, std::string("new ") + n + ", a longer text than before");
  Write("src/ctl.inf", "[update]\nunconditional=1\n[files]\ncount=3\n[file1]\nurl=" + Dir +
                           "/src/a.txt\ntargetdir={APP}\n[file2]\nurl=" + Dir +
                           "/src/b.txt\ntargetdir={APP}\n[file3]\nurl=" + Dir +
                           "/src/c.txt\ntargetdir={APP}\n");
  Write("src/none.inf", "[update]\n");
  const std::string wall = Dir + "/app/wall.exe";
  auto whole = [&](const char* Name) {
    std::string now = Read(std::string("app/") + Name);
    return now == std::string("old ") + Name ||
           now == std::string("new ") + Name + ", a longer text than before";
  };
  for (const char* step : kSteps) {
    SCOPED_TRACE(step);
    for (const char* n : kNames)
      Write(std::string("app/") + n, std::string("old ") + n);
    {
      TStoppingProgram run({wall, "update", Dir + "/src/ctl.inf"},
                           std::string("KRX_STANDIN_STOP=") + step + ":b.txt");
      ASSERT_TRUE(run.Stopped());
      run.Kill();
    }
    // Whatever the step, no target is missing or part written: b.txt holds its old file until the
    // new one takes its name, and from step 2 its backup holds the old file too.
    EXPECT_EQ(Read("app/a.txt"), "new a.txt, a longer text than before");
    EXPECT_EQ(Read("app/b.txt"),
              std::strcmp(step, "3") == 0 ? "new b.txt, a longer text than before" : "old b.txt");
    EXPECT_EQ(Read("app/c.txt"), "old c.txt");
    if (std::strcmp(step, "1") != 0) {
      EXPECT_EQ(Read("app/b.txt.aubak"), "old b.txt");
    }
    // The application starts again; its next run, whatever its control file holds, drops the backups
    // the killed run left.
    int code = Shell(Dir, "'" + wall + "' update '" + Dir + "/src/none.inf'");
    EXPECT_EQ(code, 3); // nothing to install: it keeps running
    for (const char* n : kNames)
      EXPECT_TRUE(whole(n)) << n;
    for (const auto& e : std::filesystem::directory_iterator(Dir + "/app"))
      EXPECT_EQ(e.path().filename().string().find(".aubak"), std::string::npos) << e.path();
  }
  // And a whole run replaces everything.
  ASSERT_EQ(Shell(Dir, "'" + wall + "' update '" + Dir + "/src/ctl.inf'"), 3);
  for (const char* n : kNames)
    EXPECT_EQ(Read(std::string("app/") + n), std::string("new ") + n + ", a longer text than before");
}

} // namespace
} // namespace wutest
