// The built service program run by hand against hostile or unlucky input: links out of its folders,
// a kill in the middle of a replacement, command floods, broken uploads, forged reply addresses, and
// its command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <vector>

#include "platform/runtime/Streams.h"
#include "tests/service/QuilmarFixture.h"

using namespace svctest;

namespace {

constexpr const char* kPauseVar = "KAVRIN_QUILMAR_COPY_PAUSE_MS";
constexpr const char* kIdleVar = "KAVRIN_QUILMAR_TRANSFER_IDLE_MS";

// quilmar run in the foreground, as the main job runs it, so that a test can kill it outright.
class QuilmarByHand : public QuilmarProgram {
 protected:
  void TearDown() override { Kill(); }
  void Start() {
    const size_t before = Occurrences(TraceText(), "Listening on port " + std::to_string(Port));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    ASSERT_TRUE(CreateProcess(nullptr, UTF8ToString("\"" + Exe + "\"").c_str(), nullptr, nullptr, FALSE, 0,
                              nullptr, nullptr, &si, &Process));
    ASSERT_TRUE(WaitForTrace("Listening on port " + std::to_string(Port), before)) << TraceText();
  }
  // kill -9: no clean-up of any kind runs.
  void Kill() {
    if (!Process.hProcess) return;
    TerminateProcess(Process.hProcess, 9);
    WaitForSingleObject(Process.hProcess, 30000);
    CloseHandle(Process.hProcess);
    CloseHandle(Process.hThread);
    Process = PROCESS_INFORMATION{};
  }
  std::vector<std::string> Parts() const {
    std::vector<std::string> parts;
    for (const auto& e : fs::recursive_directory_iterator(ServiceDir))
      if (e.path().extension() == ".kxpart") parts.push_back(e.path().filename().string());
    return parts;
  }
  // The files under a folder with their contents, links as "-> target".
  static std::map<std::string, std::string> Snapshot(const std::string& Folder) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(Folder)) {
      const std::string rel = fs::relative(e.path(), Folder).string();
      if (e.is_symlink())
        all[rel] = "-> " + fs::read_symlink(e.path()).string();
      else if (e.is_regular_file())
        all[rel] = kxtest::ReadFileBytes(e.path().string());
      else
        all[rel] = "<folder>";
    }
    return all;
  }
  // Whether the service ended the connection: reading what it sent before runs into the end.
  static bool ClosedByService(TFramedClient& C) {
    try {
      while (!C.Reply(20000).empty()) {
      }
    } catch (const Exception&) {
      return true;
    }
    return C.Client()->IOHandler()->ClosedGracefully();
  }

  PROCESS_INFORMATION Process{};
};

TEST_F(QuilmarByHand, NoLinkLeadsOutOfTheServiceFolders) {
  kxtest::WriteFileBytes(Outside + "/victim.txt", "VICTIM");
  kxtest::WriteFileBytes(Outside + "/secret.src", "SECRET");
  fs::create_directories(Outside + "/dir");
  kxtest::WriteFileBytes(Outside + "/dir/file.txt", "DIRFILE");
  kxtest::WriteFileBytes(InService("app.bin"), "APP");
  fs::create_symlink(Outside + "/victim.txt", InService("link-target"));
  fs::create_symlink(Outside + "/secret.src", InService("link-source"));
  fs::create_symlink(Outside + "/dir", InService("linkdir"));
  fs::create_symlink(Outside + "/created.txt", InService("dangling"));
  fs::create_symlink(Outside + "/victim.txt", InService("app.bin.bak"));
  const auto outsideBefore = Snapshot(Outside);
  Start();

  TFramedClient c(Port);
  c.SendFile("good.src", "GOOD");
  struct Case {
    const char* Name;
    std::string Command;
  };
  const Case kCases[] = {
      {"target is a link to a file outside", Replace(InService("link-target"), InService("good.src"))},
      {"source is a link to a file outside", Replace(InService("t1.txt"), InService("link-source"))},
      {"source path runs through a linked folder",
       Replace(InService("t2.txt"), InService("linkdir/file.txt"))},
      {"target path runs through a linked folder",
       Replace(InService("linkdir/new.txt"), InService("good.src"))},
      {"backup is a link to a file outside", Replace(InService("app.bin"), InService("good.src"))},
  };
  for (const Case& k : kCases)
    c.SendMessage(k.Command);
  c.SendFile("dangling", "EVIL"); // an upload named after a dangling link
  // Commands run in order: the answer to a good one comes after all of the above.
  c.SendFile("last.src", "LAST");
  c.SendMessage(Replace(InService("last.txt"), InService("last.src")));
  int before = -1;
  ASSERT_EQ(c.ReplyUntil("<DONE>", &before), "<DONE>");
  EXPECT_EQ(before, 0);

  EXPECT_EQ(Snapshot(Outside), outsideBefore);
  EXPECT_EQ(kxtest::ReadFileBytes(InService("app.bin")), "APP");
  EXPECT_EQ(kxtest::ReadFileBytes(InService("good.src")), "GOOD");
  EXPECT_FALSE(fs::exists(InService("t1.txt")));
  EXPECT_FALSE(fs::exists(InService("t2.txt")));
  EXPECT_EQ(kxtest::ReadFileBytes(InService("last.txt")), "LAST");
  const std::string trace = TraceText();
  EXPECT_EQ(Occurrences(trace, "Replacement refused"), std::size(kCases)) << trace;
  EXPECT_EQ(Occurrences(trace, "Upload of [dangling]"), 1u) << trace;
}

// A kill -9 at several moments of a replacement, then a restart and the same replacement again.
TEST_F(QuilmarByHand, KillDuringAReplacementLeavesWholeFilesAndTheRetryKeepsTheBackup) {
  const size_t kSize = 1024 * 1024; // 16 chunks of the copy, each followed by the test pause
  const std::string v0(kSize, '0'), v1(kSize, '1'), v2(kSize, '2');
  const std::regex backupPart(R"(app\.bin\.bak\.[0-9a-f]{24}\.kxpart)");
  const std::regex targetPart(R"(app\.bin\.[0-9a-f]{24}\.kxpart)");
  auto partOf = [&](const std::regex& Pattern) {
    for (const std::string& p : Parts())
      if (std::regex_match(p, Pattern)) return true;
    return false;
  };
  struct Case {
    const char* Moment;
    std::function<bool()> Reached;
    bool LeavesPart;
  };
  const Case kCases[] = {
      {"during the backup copy", [&] { return partOf(backupPart); }, true},
      {"during the target copy", [&] { return partOf(targetPart); }, true},
      {"after the target was renamed", [&] { return kxtest::ReadFileBytes(InService("app.bin")) == v2; },
       false},
  };
  setenv(kPauseVar, "20", 1);
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.Moment);
    kxtest::WriteFileBytes(InService("app.bin"), v1);
    kxtest::WriteFileBytes(InService("app.bin.bak"), v0);
    Start();
    {
      TFramedClient c(Port);
      c.SendFile("new.src", v2);
      c.SendMessage(Replace(InService("app.bin"), InService("new.src")));
      ASSERT_TRUE(WaitUntil(k.Reached, 60));
      Kill();
    }
    const std::string target = kxtest::ReadFileBytes(InService("app.bin"));
    const std::string backup = kxtest::ReadFileBytes(InService("app.bin.bak"));
    EXPECT_TRUE(target == v1 || target == v2);
    EXPECT_TRUE(backup == v0 || backup == v1);
    EXPECT_EQ(!Parts().empty(), k.LeavesPart);

    const size_t removed = Occurrences(TraceText(), "Leftover temporary file removed");
    Start();
    EXPECT_TRUE(Parts().empty());
    if (k.LeavesPart) {
      EXPECT_TRUE(WaitForTrace("Leftover temporary file removed", removed)) << TraceText();
    }
    {
      TFramedClient c(Port);
      c.SendFile("new.src", v2);
      c.SendMessage(Replace(InService("app.bin"), InService("new.src")));
      EXPECT_EQ(c.ReplyUntil("<DONE>"), "<DONE>");
    }
    EXPECT_TRUE(kxtest::ReadFileBytes(InService("app.bin")) == v2);
    EXPECT_TRUE(kxtest::ReadFileBytes(InService("app.bin.bak")) == v1); // never the new version
    Kill();
  }
  unsetenv(kPauseVar);
}

// One connection floods the queue while a replacement holds the main thread: it is cut off with all it
// had waiting, and another connection's replacement runs next.
TEST_F(QuilmarByHand, FloodingConnectionIsClosedAndOthersGoOn) {
  Start();
  kxtest::WriteFileBytes(InService("held.bin"), "OLD");
  TFramedClient flooder(Port), other(Port);
  flooder.SendFile("held.src", "NEW");
  flooder.SendFile("flood.src", "FLOOD");
  TFileStream* holder =
      New<TFileStream>(UTF8ToString(InService("held.bin")), Word(fmOpenReadWrite | fmShareExclusive));
  flooder.SendMessage(Replace(InService("held.bin"), InService("held.src")));
  EXPECT_EQ(other.Reply(), "<OPEN>"); // the replacement now waits for the file
  std::string flood;
  for (int i = 0; i < 20000; ++i)
    flood += Replace(InService("flood.txt"), InService("flood.src")) + "^^";
  try {
    flooder.Send(flood);
  } catch (const Exception&) {
    // the service may close the connection before the flood is written
  }
  EXPECT_TRUE(WaitForTrace("Command queue full: connection 127.0.0.1:")) << TraceText();
  holder->Free();
  other.SendFile("mine.src", "MINE");
  other.SendMessage(Replace(InService("mine.txt"), InService("mine.src")));
  EXPECT_EQ(other.ReplyUntil("<DONE>"), "<DONE>");
  EXPECT_EQ(kxtest::ReadFileBytes(InService("held.bin")), "NEW");
  EXPECT_EQ(kxtest::ReadFileBytes(InService("mine.txt")), "MINE");
  EXPECT_FALSE(fs::exists(InService("flood.txt"))); // none of the flood ran
  EXPECT_TRUE(ClosedByService(flooder));
}

// 20,000 frames that are no command, then a replacement from a second connection. The time it takes is
// reported, not asserted: the bounded waits only catch a queue that drains at a fixed pace (100 s here).
TEST_F(QuilmarByHand, ReplacementAfterAFloodOfOtherFramesIsNotHeldUp) {
  Start();
  TFramedClient flooder(Port), other(Port);
  std::string flood;
  for (int i = 0; i < 20000; ++i)
    flood += "<NOP>^^";
  other.SendFile("mine.src", "MINE");
  try {
    flooder.Send(flood);
  } catch (const Exception&) {
  }
  const auto start = std::chrono::steady_clock::now();
  auto msSinceStart = [&] {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
  };
  other.SendMessage(Replace(InService("mine.txt"), InService("mine.src")));
  // A replacement waits a second after its backup by itself, and 1.1 s more after its copy.
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(InService("mine.txt")); }));
  const int copied = msSinceStart();
  EXPECT_EQ(other.ReplyUntil("<DONE>", nullptr, 30000), "<DONE>");
  const int answered = msSinceStart();
  RecordProperty("replace_copied_ms", copied);
  RecordProperty("replace_answered_ms", answered);
  std::printf("after a 20,000-frame flood: replacement copied after %d ms, answered after %d ms\n", copied,
              answered);
  EXPECT_EQ(kxtest::ReadFileBytes(InService("mine.txt")), "MINE");
}

// A receive error ends the connection; nothing sent after it on that connection runs.
TEST_F(QuilmarByHand, ReceiveErrorClosesTheConnection) {
  setenv(kIdleVar, "300", 1);
  Start();
  unsetenv(kIdleVar);
  fs::create_directories(InService("folder"));
  TFramedClient good(Port);
  good.SendFile("evil.src", "EVIL");
  good.SendFile("ok.src", "OK");
  const std::string command = Replace(InService("evil.txt"), InService("evil.src")) + "^^";
  struct Case {
    const char* Name;
    std::string Head; // sent first
    std::string Tail; // sent once the service has closed the connection, or at once
    bool WaitForClose;
  };
  const Case kCases[] = {
      {"bad size", "<FILE>^^x.bin\r\nabc\r\n^^" + command, "", false},
      {"upload onto a folder", "<FILE>^^folder\r\n" + std::to_string(command.size()) + "\r\n" + command, "",
       false},
      {"stream with a bad size", "<STREAM>^^tag\r\nid\r\nlots\r\n^^" + command, "", false},
      {"upload that stalls", "<FILE>^^slow.bin\r\n100\r\nsome", std::string(96, 'x') + "^^" + command, true},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.Name);
    TFramedClient c(Port);
    c.Send(k.Head);
    if (k.WaitForClose) {
      EXPECT_TRUE(ClosedByService(c));
      try {
        c.Send(k.Tail);
      } catch (const Exception&) {
      }
    } else {
      EXPECT_TRUE(ClosedByService(c));
    }
  }
  good.SendMessage(Replace(InService("ok.txt"), InService("ok.src")));
  EXPECT_EQ(good.ReplyUntil("<DONE>"), "<DONE>");
  EXPECT_FALSE(fs::exists(InService("evil.txt")));
  EXPECT_TRUE(fs::is_directory(InService("folder")));
  EXPECT_FALSE(fs::exists(InService("slow.bin")));
  EXPECT_TRUE(Parts().empty());
}

TEST_F(QuilmarByHand, UploadsAreWholeOrAbsentNeverTheProgramAndOverwritesTraced) {
  Start();
  kxtest::WriteFileBytes(InService("data.bin"), "OLD DATA");
  const std::string program = kxtest::ReadFileBytes(Exe);
  TFramedClient c(Port);
  c.SendFile("quilmar", "NOT A PROGRAM");
  c.SendFile("data.bin", "NEW DATA");
  c.SendFile("last.src", "LAST");
  c.SendMessage(Replace(InService("last.txt"), InService("last.src")));
  EXPECT_EQ(c.ReplyUntil("<DONE>"), "<DONE>");
  EXPECT_TRUE(kxtest::ReadFileBytes(Exe) == program);
  EXPECT_EQ(kxtest::ReadFileBytes(InService("data.bin")), "NEW DATA");
  EXPECT_TRUE(WaitForTrace("replaced the existing " + InService("data.bin"))) << TraceText();
  EXPECT_TRUE(WaitForTrace("Upload of [quilmar] from 127.0.0.1:")) << TraceText();
}

// "<DONE>" goes to the connection that sent the replacement, whatever id the command text names.
TEST_F(QuilmarByHand, ReplyGoesToItsSender) {
  Start();
  TFramedClient a(Port), b(Port);
  // b's id, as the service sees it, from the trace of a command that is refused.
  b.SendMessage("<REPLACE>probe|probe");
  std::string idB;
  ASSERT_TRUE(WaitUntil([&] {
    std::smatch m;
    const std::string t = TraceText();
    if (!std::regex_search(t, m, std::regex(R"(Downloaded params=\[probe\|probe\|([0-9.]+:[0-9]+)\])")))
      return false;
    idB = m[1];
    return true;
  })) << TraceText();
  a.SendFile("r.src", "R");
  a.SendMessage(Replace(InService("r.txt"), InService("r.src")) + "|\"" + idB);
  a.SendMessage(Replace(InService("r.txt"), InService("r.src")) + "|" + idB);
  a.SendMessage(Replace(InService("r.txt"), InService("r.src")));
  EXPECT_EQ(a.ReplyUntil("<DONE>"), "<DONE>");
  EXPECT_EQ(kxtest::ReadFileBytes(InService("r.txt")), "R");
  EXPECT_EQ(b.Reply(1500), ""); // nothing for b
  EXPECT_EQ(Occurrences(TraceText(), "is no target|source pair from"), 2u) << TraceText();
}

// The command line: usage for --help, exit 2 for anything unknown, and a start that fails says why.
TEST_F(QuilmarByHand, CommandLine) {
  const std::string out = Outside + "/out.txt", err = Outside + "/err.txt";
  auto run = [&](const std::string& Args) {
    return RunToEnd(UTF8ToString("/bin/sh -c \"'" + Exe + "' " + Args + " >'" + out + "' 2>'" + err + "'\""));
  };
  EXPECT_EQ(run("--help"), 0u);
  EXPECT_NE(kxtest::ReadFileBytes(out).find("usage: quilmar"), std::string::npos);
  for (const char* bad : {"--bogus", "install", "/start", "-x"}) {
    EXPECT_EQ(run(bad), 2u) << bad;
    EXPECT_NE(kxtest::ReadFileBytes(err).find("usage: quilmar"), std::string::npos) << bad;
    EXPECT_TRUE(kxtest::ReadFileBytes(out).empty()) << bad;
  }
  // The update port is taken: the start fails with one line on standard error and in the trace.
  TOwned<TIdTCPServer> taken(New<TIdTCPServer>());
  taken->SetDefaultPort(Port);
  taken->SetActive(true);
  EXPECT_NE(run(""), 0u);
  const std::string message = kxtest::ReadFileBytes(err);
  EXPECT_EQ(message.rfind("quilmar: Error opening TCP listner : ", 0), 0u) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_TRUE(WaitForTrace("Error opening TCP listner : ")) << TraceText();
}

} // namespace
