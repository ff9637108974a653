// The service's trace writer and command queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "service/Support.h"
#include "tests/service/ServiceTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace quilmar;
namespace fs = std::filesystem;

namespace {

TEST(TraceLine, Format) {
  const TDateTime when = EncodeDateTime(2024, 3, 7, 14, 3, 9, 42);
  struct Case {
    Integer Level;
    const char16_t* Code;
    const char16_t* Caller;
    const char16_t* Line;
  };
  const Case kCases[] = {
      {0, u"", u"", u"07 14:03:09.042 INFO0  MAIN  00000000 Client connected!"},
      {-9, u"", u"", u"07 14:03:09.042 SYST*  MAIN  00000000 Client connected!"},
      {-2, u"AB", u"123", u"07 14:03:09.042 WARN*  AB000 00000123 Client connected!"},
      {-1, u"", u"", u"07 14:03:09.042 ERROR  MAIN  00000000 Client connected!"},
      {1, u"", u"", u"07 14:03:09.042 INFO2  MAIN  00000000 Client connected!"},
      {3, u"TOOLONG", u"123456789", u"07 14:03:09.042 INFO3  TOOLONG 123456789 Client connected!"},
      {2, u"", u"", u""},
      {-3, u"", u"", u""},
  };
  for (const Case& k : kCases)
    EXPECT_EQ(TTraceThread::FormatTraceLine(when, k.Level, u"Client connected!", k.Code, k.Caller),
              String(k.Line))
        << k.Level;
}

// The writer under a fake clock: each pass waits for the test to move time on.
class TraceWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    Dir = kxtest::MakeTempDir("trace") + "/Kavrin/Tracing"; // missing: the writer makes it
  }
  void TearDown() override { SetClock(nullptr); }

  TTraceThread* StartWriter() { return New<TTraceThread>(UTF8ToString(Dir), u"HealthSrv_", u"1.1", false); }
  // Lets the writer run one pass.
  void Pass() {
    Clock.WaitForWaiters(1);
    Clock.Advance(TTraceThread::kPassPauseMs);
    Clock.WaitForWaiters(1);
  }
  std::string FileOf(TTraceThread* W) { return StringToUTF8(W->ActiveTraceFileName()); }

  TFakeClock Clock;
  std::string Dir;
};

TEST_F(TraceWriterTest, NewFileWithVersionLineAndCleanUpOfOldFiles) {
  fs::create_directories(Dir);
  // The fake clock's wall time is 2024-01-01; a file four days old stays, one five days old goes.
  const std::string fourDays = Dir + "/HealthSrv__20231228_1000.log";
  const std::string fiveDays = Dir + "/HealthSrv__20231227_1000.log";
  const std::string other = Dir + "/Other_20231201_1000.log";
  for (const std::string& p : {fourDays, fiveDays, other})
    kxtest::WriteFileBytes(p, "x");
  const Word y = 2023, m = 12;
  FileSetDateTime(UTF8ToString(fourDays), EncodeDateTime(y, m, 28, 10, 0, 0, 0));
  FileSetDateTime(UTF8ToString(fiveDays), EncodeDateTime(y, m, 27, 23, 0, 0, 0));
  FileSetDateTime(UTF8ToString(other), EncodeDateTime(y, m, 1, 10, 0, 0, 0));

  TOwned<TTraceThread> w(StartWriter());
  w->SimpleTrace(0, u"Start Quilmar service");
  w->SimpleTrace(7, u"no such level");
  Pass();
  const std::string file = FileOf(w.get());
  EXPECT_EQ(fs::path(file).filename().string().rfind("HealthSrv__2024010", 0), 0u) << file;
  EXPECT_TRUE(fs::exists(fourDays));
  EXPECT_FALSE(fs::exists(fiveDays));
  EXPECT_TRUE(fs::exists(other));
  const std::string text = kxtest::ReadFileBytes(file);
  const std::string start = "Kavrin Version : 1.1\r\nCheck on old tracefiles...\r\nDelete old tracefile : ";
  EXPECT_EQ(text.rfind(start, 0), 0u) << text;
  EXPECT_NE(text.find("INFO0  MAIN  00000000 Start Quilmar service\r\n\r\n"), std::string::npos) << text;
}

TEST_F(TraceWriterTest, RestartInTheSameMinuteContinuesTheFile) {
  std::string file;
  {
    TOwned<TTraceThread> w(StartWriter());
    w->SimpleTrace(0, u"first run");
    Pass();
    file = FileOf(w.get());
  }
  {
    TOwned<TTraceThread> w(StartWriter());
    w->SimpleTrace(0, u"second run");
    Pass();
    EXPECT_EQ(FileOf(w.get()), file);
  }
  const std::string text = kxtest::ReadFileBytes(file);
  EXPECT_EQ(text.find("Kavrin Version"), text.rfind("Kavrin Version")); // one version line
  EXPECT_NE(text.find("second run"), std::string::npos);
}

TEST_F(TraceWriterTest, PassWritesAtMost200LinesAndStopWritesOneMorePass) {
  TOwned<TTraceThread> w(StartWriter());
  for (int i = 0; i < 450; ++i)
    w->SimpleTrace(0, u"line " + IntToStr(i));
  Pass();
  EXPECT_EQ(w->BufferedLines(), 250);
  const std::string file = FileOf(w.get());
  w.reset(); // the last pass writes 200 more; the rest is dropped
  const std::string text = kxtest::ReadFileBytes(file);
  EXPECT_NE(text.find("line 399\r\n"), std::string::npos);
  EXPECT_EQ(text.find("line 400\r\n"), std::string::npos);
}

// A start that fails at once stops the writer before its first pass: what was traced still reaches the
// file.
TEST_F(TraceWriterTest, AStopBeforeTheFirstPassStillWritesTheLines) {
  TOwned<TTraceThread> w(StartWriter());
  w->SimpleTrace(-1, u"Error opening TCP listner : port taken");
  w.reset();
  std::string text;
  std::error_code ec; // no folder when nothing was written
  for (const auto& e : fs::directory_iterator(Dir, ec))
    text += kxtest::ReadFileBytes(e.path().string());
  EXPECT_NE(text.find("ERROR  MAIN  00000000 Error opening TCP listner : port taken"), std::string::npos);
}

TEST_F(TraceWriterTest, UnwritableFolderKeepsTheWriterAliveAndTheBufferBounded) {
  fs::create_directories(fs::path(Dir).parent_path());
  kxtest::WriteFileBytes(Dir, "a file where the folder should be");
  TOwned<TTraceThread> w(StartWriter());
  for (std::size_t i = 0; i < TTraceThread::kMaxBufferedLines + 5; ++i)
    w->AddTraceMessage(u"x");
  Pass();
  EXPECT_EQ(w->BufferedLines(), static_cast<Integer>(TTraceThread::kMaxBufferedLines));
  EXPECT_FALSE(w->Finished());
  // Once the folder can be made, the writer goes on and tells how many lines it dropped.
  fs::remove(Dir);
  Pass();
  const std::string text = kxtest::ReadFileBytes(FileOf(w.get()));
  EXPECT_NE(text.find("WARN*  MAIN  00000000 5 trace lines dropped"), std::string::npos)
      << text.substr(0, 300);
}

TEST(MessageThread, HandsLinesToTheMainThreadInOrderOneAtATime) {
  std::vector<std::string> seen;
  int running = 0, most = 0;
  TOwned<TMessageThread> t(New<TMessageThread>([&](const String& Line, const String&) {
    EXPECT_EQ(GetCurrentThreadId(), MainThreadID);
    most = std::max(most, ++running);
    seen.push_back(StringToUTF8(Line));
    --running;
  }));
  std::thread producer([&] {
    for (int i = 0; i < 20; ++i)
      t->AddMessage(u"cmd" + IntToStr(i));
  });
  producer.join();
  ASSERT_TRUE(svctest::WaitUntil([&] {
    CheckSynchronize(10);
    return seen.size() == 20;
  }));
  EXPECT_EQ(seen.front(), "cmd0");
  EXPECT_EQ(seen.back(), "cmd19");
  EXPECT_EQ(most, 1);
  EXPECT_EQ(t->Count(), 0);
}

// Senders take turns, a line each, and each sender's lines keep their order: a sender with a backlog
// cannot hold up another's next command.
TEST(MessageThread, SendersTakeTurns) {
  std::vector<std::string> seen;
  TOwned<TMessageThread> t(New<TMessageThread>(
      [&](const String& Line, const String& Sender) { seen.push_back(StringToUTF8(Sender + u":" + Line)); }));
  // Nothing runs before the main thread pumps, so the queue holds all of them at the first turn.
  for (const char16_t* line : {u"1", u"2", u"3", u"4"})
    ASSERT_TRUE(t->AddMessage(line, u"A"));
  ASSERT_TRUE(t->AddMessage(u"1", u"B"));
  ASSERT_TRUE(t->AddMessage(u"1", u"C"));
  ASSERT_TRUE(t->AddMessage(u"2", u"B"));
  ASSERT_TRUE(svctest::WaitUntil([&] {
    CheckSynchronize(10);
    return seen.size() == 7;
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"A:1", "B:1", "C:1", "A:2", "B:2", "A:3", "A:4"}));
  EXPECT_EQ(t->Count(), 0);
}

// Lines wait while the main thread hands nothing over; each sender, and all of them together, have a
// bound, and what a sender has waiting can be dropped.
TEST(MessageThread, QueueIsBoundedPerSenderAndInAll) {
  std::size_t ran = 0;
  TOwned<TMessageThread> t(New<TMessageThread>([&](const String&, const String&) { ++ran; }));
  for (std::size_t i = 0; i < TMessageThread::kMaxPendingPerSender; ++i)
    ASSERT_TRUE(t->AddMessage(u"a" + IntToStr(static_cast<Int64>(i)), u"A"));
  EXPECT_FALSE(t->AddMessage(u"one more", u"A"));
  EXPECT_TRUE(t->AddMessage(u"b", u"B"));
  EXPECT_EQ(t->DropMessages(u"A"), static_cast<Integer>(TMessageThread::kMaxPendingPerSender));
  EXPECT_EQ(t->Count(), 1);
  EXPECT_TRUE(t->AddMessage(u"a again", u"A"));
  EXPECT_FALSE(t->AddMessage(String(TMessageThread::kMaxPendingBytesPerSender, u'x'), u"C")); // too big
  std::size_t waiting = 2;
  for (int s = 0; waiting < TMessageThread::kMaxPending; ++s)
    for (std::size_t i = 0; i < TMessageThread::kMaxPendingPerSender && waiting < TMessageThread::kMaxPending;
         ++i)
      if (t->AddMessage(u"z", u"S" + IntToStr(s))) ++waiting;
  EXPECT_FALSE(t->AddMessage(u"z", u"fresh"));
  EXPECT_EQ(ran, 0u);
  ASSERT_TRUE(svctest::WaitUntil([&] {
    CheckSynchronize(10);
    return ran == TMessageThread::kMaxPending;
  }));
  EXPECT_TRUE(t->AddMessage(u"z", u"fresh")); // room again once the queue has drained
}

} // namespace
