// The built service program end to end: installed in the service table of the test root, started and
// stopped through it, driven over its update port; and its health check watching the built simulator.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/Streams.h"
#include "tests/service/QuilmarFixture.h"

using namespace svctest;

namespace {

TEST_F(QuilmarEndToEnd, UploadAndReplaceKeepABackupAndAnswerDone) {
  StartService();
  kxtest::WriteFileBytes(InService("app.bin"), "OLD");
  const std::string programs = StringToUTF8(SpecialFolderPath(CSIDL_PROGRAM_FILESX86)) + "/Varnholt Kavrin";
  fs::create_directories(programs);
  kxtest::WriteFileBytes(programs + "/wall.exe", "OLD WALL");

  TFramedClient c(Port);
  c.SendFile("new.bin", "NEW CONTENT");
  c.SendMessage(Replace(InService("app.bin"), InService("new.bin")));
  EXPECT_EQ(c.ReplyUntil("<DONE>"), "<DONE>");
  EXPECT_EQ(kxtest::ReadFileBytes(InService("app.bin")), "NEW CONTENT");
  EXPECT_EQ(kxtest::ReadFileBytes(InService("app.bin.bak")), "OLD");
  EXPECT_FALSE(fs::exists(InService("new.bin")));

  // A target under the product's program folder.
  c.SendFile("wall.new", "NEW WALL");
  c.SendMessage(Replace(programs + "/wall.exe", InService("wall.new")));
  EXPECT_EQ(c.ReplyUntil("<DONE>"), "<DONE>");
  EXPECT_EQ(kxtest::ReadFileBytes(programs + "/wall.exe"), "NEW WALL");
  EXPECT_EQ(kxtest::ReadFileBytes(programs + "/wall.exe.bak"), "OLD WALL");
}

TEST_F(QuilmarEndToEnd, TargetHeldOpenGetsOpenBroadcastsUntilReleased) {
  StartService();
  kxtest::WriteFileBytes(InService("held.bin"), "OLD");
  TFramedClient c(Port), other(Port);
  c.SendFile("held.new", "NEW");
  TFileStream* holder =
      New<TFileStream>(UTF8ToString(InService("held.bin")), Word(fmOpenReadWrite | fmShareExclusive));
  c.SendMessage(Replace(InService("held.bin"), InService("held.new")));
  // Every client hears "<OPEN>" while the file is held.
  EXPECT_EQ(c.Reply(), "<OPEN>");
  EXPECT_EQ(c.Reply(), "<OPEN>");
  EXPECT_EQ(other.Reply(), "<OPEN>");
  holder->Free();
  EXPECT_EQ(c.ReplyUntil("<DONE>"), "<DONE>");
  EXPECT_EQ(kxtest::ReadFileBytes(InService("held.bin")), "NEW");
  EXPECT_EQ(kxtest::ReadFileBytes(InService("held.bin.bak")), "OLD");
}

TEST_F(QuilmarEndToEnd, TraversalNamesAndPathsAreRefused) {
  StartService();
  kxtest::WriteFileBytes(Outside + "/victim.txt", "VICTIM");
  kxtest::WriteFileBytes(Outside + "/evil.src", "EVIL");
  kxtest::WriteFileBytes(InService("mine.txt"), "MINE");
  TFramedClient c(Port);
  c.SendFile("../quilmar-outside/victim.txt", "EVIL");
  c.SendFile("good.src", "GOOD");
  c.SendMessage(Replace(Outside + "/victim.txt", InService("good.src"))); // target outside
  c.SendMessage(
      Replace(ServiceDir + "/../quilmar-outside/victim.txt", InService("good.src"))); // ".." in target
  c.SendMessage(Replace(InService("mine.txt"), Outside + "/evil.src"));               // source outside
  c.SendMessage(Replace("victim.txt", "good.src"));                                   // relative paths
  c.SendMessage("<REPLACE>" + InService("mine.txt"));                                 // no source
  // Commands run in order: the "<DONE>" of a good replacement comes after the refusals.
  c.SendFile("last.src", "LAST");
  c.SendMessage(Replace(InService("last.txt"), InService("last.src")));
  int before = -1;
  EXPECT_EQ(c.ReplyUntil("<DONE>", &before), "<DONE>");
  EXPECT_EQ(before, 0); // no reply of any kind for the refused commands

  EXPECT_EQ(kxtest::ReadFileBytes(Outside + "/victim.txt"), "VICTIM");
  EXPECT_EQ(kxtest::ReadFileBytes(Outside + "/evil.src"), "EVIL");
  EXPECT_EQ(kxtest::ReadFileBytes(InService("mine.txt")), "MINE");
  EXPECT_EQ(kxtest::ReadFileBytes(InService("last.txt")), "LAST");
  std::vector<std::string> outside;
  for (const auto& e : fs::directory_iterator(Outside))
    outside.push_back(e.path().filename().string());
  std::sort(outside.begin(), outside.end());
  EXPECT_EQ(outside, (std::vector<std::string>{"evil.src", "victim.txt"}));
  const std::string trace = TraceText();
  EXPECT_EQ(Occurrences(trace, "ERROR  MAIN  00000000 Replacement refused"), 5u) << trace;
  EXPECT_EQ(Occurrences(trace, "is not a plain file name"), 1u) << trace;
}

// The health check against the simulator registered as QueueService, with the test-only short steps.
TEST_F(QuilmarEndToEnd, HungSimulatorIsKilledAndRestartedOnce) {
  const Word monitor = FreePort();
  const std::string control = Outside + "/sim-control";
  setenv("KAVRIN_QUILMAR_STEP_MS", "50", 1);
  setenv("KAVRIN_QUILMAR_MONITOR_PORT", std::to_string(monitor).c_str(), 1);
  const std::string sim = kxtest::ProgramDir() + "/kavrin-queue-sim";
  const String image = UTF8ToString("\"" + sim + "\" --no-tcp --monitor-port " + std::to_string(monitor) +
                                    " --control \"" + control + "\"");
  SC_HANDLE scm = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  SC_HANDLE svc = CreateService(scm, u"QueueService", u"Queue server", SERVICE_ALL_ACCESS,
                                SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                image.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(svc, nullptr);
  ASSERT_TRUE(::StartService(svc, 0, nullptr));
  WriteSetting(u"DoKillOnNoResponse", 1);
  StartService();
  unsetenv("KAVRIN_QUILMAR_STEP_MS");
  unsetenv("KAVRIN_QUILMAR_MONITOR_PORT");

  ASSERT_TRUE(WaitUntil([] { return TraceText().find("-> 200 OK") != std::string::npos; }, 60))
      << TraceText();
  kxtest::WriteFileBytes(control, "hang");
  // Killed, restarted, and healthy again afterwards.
  ASSERT_TRUE(WaitUntil(
      [] {
        const std::string t = TraceText();
        const size_t kill = t.find("[Killing kavrin-queue-sim]");
        return kill != std::string::npos && t.find("-> 200 OK", kill) != std::string::npos;
      },
      60))
      << TraceText();
  StopService();
  const std::string trace = TraceText();
  EXPECT_EQ(Occurrences(trace, "Read timed out."), 2u) << trace;
  EXPECT_EQ(Occurrences(trace, "[Killing "), 1u) << trace;
  EXPECT_EQ(Occurrences(trace, "Result=OK [1]"), 1u) << trace;
  EXPECT_EQ(Occurrences(trace, "Start service"), 1u) << trace;
  EXPECT_EQ(ServiceState(u"QueueService"), SERVICE_RUNNING);

  kxtest::WriteFileBytes(control, "exit");
  EXPECT_TRUE(WaitUntil([] { return ServiceState(u"QueueService") == SERVICE_STOPPED; }));
  DeleteService(svc);
  CloseServiceHandle(svc);
  CloseServiceHandle(scm);
}

} // namespace
