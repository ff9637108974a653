// Trace lines, the trace thread's files under the fake clock, and the event log.
#include <gtest/gtest.h>

#include "client/Trace.h"
#include "platform/registry/EventLog.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "tests/support/TestSupport.h"

using namespace dorvex;

TEST(TraceLine, TimeStampTagAndText) {
  struct Case {
    Integer Level;
    const char16_t* Line;
  };
  // The number in the tag is not always the level: level 1 prints INFO2. Negative levels are the
  // warning (-2) and the error (-1).
  const Case kCases[] = {{0, u"07 14:03:09:045 INFO0  text"},
                         {1, u"07 14:03:09:045 INFO2  text"},
                         {3, u"07 14:03:09:045 INFO3  text"},
                         {-2, u"07 14:03:09:045 WARN-  text"},
                         {-1, u"07 14:03:09:045 ERROR  text"}};
  // Only the day of the date reaches the line, and the 45 milliseconds are padded to 045.
  const TDateTime when = EncodeDateTime(2024, 3, 7, 14, 3, 9, 45);
  for (const Case& c : kCases)
    EXPECT_EQ(FormatTraceLine(when, c.Level, u"text"), c.Line) << c.Level;
}

TEST(EventLog, TextBreaksAtBarsAndColons) {
  // A bar becomes a carriage return, and a colon gets a blank before it and a carriage return in
  // place of the blank after it. In the second text the ">" turns into a colon that does not break
  // the line.
  EXPECT_EQ(EventlogText(u"Connection failed|Port : 60124"), u"Connection failed\rPort :\r60124");
  EXPECT_EQ(EventlogText(u"a: b > c"), u"a :\rb : c");
}

TEST(EventLog, WarningsAndErrorsAreWrittenWithTracingOff) {
  SetTraceDir(String()); // the thread keeps the lines buffered
  TTraceThread* thread = New<TTraceThread>();
  FTraceActive = false;
  // The log may hold records of earlier runs; only those after the last one seen here are counted
  // below.
  std::vector<TEventLogRecord> before;
  ASSERT_TRUE(KxReadEventLog(before, kEventSource));

  // With tracing off, levels 0 and 3 are dropped at once and never reach the buffer.
  Trace(0, u"not written");
  Trace(3, u"not written either");
  EXPECT_EQ(thread->BufferedLines(), 0);
  Trace(-1, u"Read-error|peer : gone");
  Trace(-2, u"careful");
  EXPECT_EQ(thread->BufferedLines(), 2);
  FTraceActive = true;
  // An information line is buffered once tracing is on but does not go to the event log: three
  // lines are buffered, yet two records are expected.
  Trace(1, u"now written");
  EXPECT_EQ(thread->BufferedLines(), 3);
  FTraceActive = false;
  thread->Free();

  std::vector<TEventLogRecord> records;
  ASSERT_TRUE(KxReadEventLog(records, kEventSource, before.empty() ? 0 : before.back().RecordNumber));
  // An ASSERT, because the lines below index both records.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].EventType, EVENTLOG_ERROR_TYPE);
  EXPECT_EQ(records[0].EventID, 1u);
  EXPECT_EQ(records[0].Strings, std::vector<String>{u"Read-error\rpeer :\rgone"});
  EXPECT_EQ(records[1].EventType, EVENTLOG_WARNING_TYPE);
}

TEST(EventLog, SourceRegistration) {
  RegisterEventlogResource();
  TRegistry* reg = New<TRegistry>();
  reg->SetRootKey(HKEY_LOCAL_MACHINE);
  // Opened read-only, so a missing key fails the test instead of being created by it.
  ASSERT_TRUE(reg->OpenKeyReadOnly(
      u"\\SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\Kavrin Wallboard"));
  EXPECT_EQ(reg->ReadString(u"EventMessageFile"), ExeName());
  // 7 is the sum of the Windows type bits for error (1), warning (2) and information (4).
  EXPECT_EQ(reg->ReadInteger(u"TypesSupported"), 7);
  reg->Free();
}

namespace {

// Runs the trace thread on a fake clock in a temporary folder. SetUp does not create the thread,
// because each test first lays out the files that the thread is to find when it starts.
class TraceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    Dir = IncludeTrailingPathDelimiter(U8(kxtest::MakeTempDir("trace")));
    SetTraceDir(Dir);
    FTraceActive = true;
  }
  // The thread goes first, while the folder and the clock it uses are still set. A test that frees
  // the thread itself must set Thread to null, or it would be freed twice.
  void TearDown() override {
    if (Thread) Thread->Free();
    FTraceActive = false;
    SetTraceDir(String());
    SetClock(nullptr);
  }
  String MakeFile(const String& Name, Integer DaysBack, Int64 Size = 0, const std::string& Text = "") {
    String file = Dir + Name;
    kxtest::WriteFileBytes(StringToUTF8(file), Text);
    if (Size > 0) {
      TFileStream* s = New<TFileStream>(file, fmOpenReadWrite);
      s->SetSize(Size);
      s->Free();
    }
    // The date is set last, since writing or resizing would change it again. Five days back is
    // 7200 minutes; 0 days back still gives one minute, so the file is slightly older than the
    // clock's present time.
    FileSetDateTime(file, IncMinute(Now(), -24 * 60 * DaysBack - (DaysBack == 0 ? 1 : 0)));
    return file;
  }
  // One 300 ms cycle of the thread: it waits, writes, and waits again.
  void Cycle() {
    // The first wait makes sure the thread is already sleeping when the clock moves, or it could
    // miss the 300 ms. The last wait returns when the thread sleeps again, so its work for this
    // cycle is done before a test looks at the files.
    Clock.WaitForWaiters(1);
    Clock.Advance(300);
    Clock.WaitForWaiters(1);
  }
  // Returns only lines closed by CR LF; text after the last line end is left out.
  static std::vector<std::string> Lines(const String& File) {
    std::string text = kxtest::ReadFileBytes(StringToUTF8(File));
    std::vector<std::string> lines;
    std::size_t at = 0, end;
    while ((end = text.find("\r\n", at)) != std::string::npos) {
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  TFakeClock Clock;
  String Dir;
  TTraceThread* Thread = nullptr;
};

} // namespace

TEST_F(TraceFilesTest, FullFileRollsOverAndOldFilesGoWhenTheNewOneStarts) {
  // Exactly at the limit already counts as full. At one minute old it is also the newest file, so
  // the thread looks at it first.
  const String full = MakeFile(u"Dorvex_20231231_2300.log", 0, Int64(kTraceFileLimitKB) * 1024);
  // Five days old goes and four days old stays, which puts the limit between the two.
  const String fiveDays = MakeFile(u"Dorvex_20231227_0900.log", 5);
  const String fourDays = MakeFile(u"Dorvex_20231228_0900.log", 4);
  Thread = New<TTraceThread>();
  for (int i = 0; i < 150; ++i)
    Trace(0, u"line " + IntToStr(i));
  Cycle(); // the newest file is full: forgotten
  // The first cycle only lets go of the full file; the 150 lines stay buffered until the next one.
  EXPECT_TRUE(Thread->ActiveTraceFileName().empty());
  Cycle(); // a new file, the clean-up, and the first 100 lines
  const String fresh = Dir + u"Dorvex_20240101_0000.log";
  EXPECT_EQ(Thread->ActiveTraceFileName(), fresh);
  EXPECT_FALSE(FileExists(fiveDays));
  EXPECT_TRUE(FileExists(fourDays));
  EXPECT_EQ(FileSize(full), Int64(kTraceFileLimitKB) * 1024);
  std::vector<std::string> lines = Lines(fresh);
  // Three lines of the thread's own, then the 100 lines one cycle writes; 50 of the 150 remain.
  ASSERT_EQ(lines.size(), 3u + 100u);
  EXPECT_EQ(lines[0], "Kavrin Version : " + StringToUTF8(ProgramVersion()));
  EXPECT_EQ(lines[1], "Check on old tracefiles like [" + StringToUTF8(Dir) + "Dorvex_*.log]");
  EXPECT_EQ(lines[2], "Delete old tracefile : " + StringToUTF8(fiveDays));
  EXPECT_NE(lines[3].find(" INFO0  line 0"), std::string::npos);
  EXPECT_EQ(Thread->BufferedLines(), 50);
  // The 50 lines still buffered are written when the thread ends.
  Thread->Free();
  Thread = nullptr;
  lines = Lines(fresh);
  ASSERT_EQ(lines.size(), 153u);
  EXPECT_NE(lines.back().find(" INFO0  line 149"), std::string::npos);
}

// The newest file is chosen by its date, not its name: the one named 1000 is a minute old and
// beats the one named 2330, which is a day old.
TEST_F(TraceFilesTest, StartContinuesTheNewestFile) {
  MakeFile(u"Dorvex_20231231_2330.log", 1, 0, "older\r\n");
  const String newest = MakeFile(u"Dorvex_20231231_1000.log", 0, 0, "newest\r\n");
  const String almostFull = MakeFile(u"Dorvex_20231231_0900.log", 2, Int64(kTraceFileLimitKB - 1) * 1024);
  Thread = New<TTraceThread>();
  Trace(3, u"continued");
  Cycle();
  EXPECT_EQ(Thread->ActiveTraceFileName(), newest);
  std::vector<std::string> lines = Lines(newest);
  // No version line is added when an existing file is continued.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "newest");
  EXPECT_NE(lines[1].find(" INFO3  continued"), std::string::npos);
  // The size comes back in KB, and a missing file gives 0.
  EXPECT_EQ(Get_File_Size2(almostFull), kTraceFileLimitKB - 1);
  EXPECT_EQ(Get_File_Size2(Dir + u"none.log"), 0);
}

TEST_F(TraceFilesTest, UnwritableFileKeepsABoundedBufferAndCountsWhatIsDropped) {
  const String file = MakeFile(u"Dorvex_20231231_2330.log", 0);
  Thread = New<TTraceThread>();
  Trace(0, u"first");
  Cycle();
  ASSERT_EQ(Thread->ActiveTraceFileName(), file);
  // The file turns into a folder: every write fails from now on.
  ASSERT_TRUE(DeleteFile(file));
  ASSERT_TRUE(CreateDir(file));
  for (Integer i = 0; i < kTraceMaxBufferedLines + 150; ++i)
    Trace(0, u"line " + IntToStr(i));
  EXPECT_EQ(Thread->BufferedLines(), kTraceMaxBufferedLines);
  EXPECT_EQ(Thread->DroppedLines(), 150);
  ::testing::internal::CaptureStderr();
  Cycle();
  Cycle();
  // The failure is told once, not once per cycle.
  const std::string told = ::testing::internal::GetCapturedStderr();
  // Equal first and last positions mean at most one message; the next check rules out that there
  // was none.
  EXPECT_EQ(told.find("cannot write the trace file"), told.rfind("cannot write the trace file")) << told;
  EXPECT_NE(told.find("cannot write the trace file"), std::string::npos) << told;
  // Lines of a failed write stay in the buffer, so two failing cycles neither lose nor drop more.
  EXPECT_EQ(Thread->BufferedLines(), kTraceMaxBufferedLines);
  EXPECT_EQ(Thread->DroppedLines(), 150);

  // Writable again: the count comes first, then the oldest lines kept.
  ASSERT_TRUE(RemoveDir(file));
  Cycle();
  std::vector<std::string> lines = Lines(file);
  // The line with the dropped count comes on top of the usual number per cycle, so the buffer
  // shrinks by kTraceLinesPerCycle alone. Once reported, the count returns to 0.
  ASSERT_EQ(lines.size(), 1u + kTraceLinesPerCycle);
  EXPECT_NE(lines[0].find(" WARN-  150 trace lines dropped"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(" INFO0  line 0"), std::string::npos) << lines[1];
  EXPECT_EQ(Thread->DroppedLines(), 0);
  EXPECT_EQ(Thread->BufferedLines(), kTraceMaxBufferedLines - kTraceLinesPerCycle);
}

TEST_F(TraceFilesTest, LinesThatCannotBeWrittenAtTheEndAreCounted) {
  const String file = MakeFile(u"Dorvex_20231231_2330.log", 0);
  Thread = New<TTraceThread>();
  // Nothing is buffered yet; this cycle lets the thread take up the file before a folder replaces
  // it.
  Cycle();
  ASSERT_TRUE(DeleteFile(file));
  ASSERT_TRUE(CreateDir(file));
  for (int i = 0; i < 3; ++i)
    Trace(0, u"line " + IntToStr(i));
  ::testing::internal::CaptureStderr();
  // Ending the thread tries to write the three lines, so the capture has to be running before
  // Free.
  Thread->Free();
  Thread = nullptr;
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("dorvex: 3 trace lines could not be written"), std::string::npos) << told;
}
