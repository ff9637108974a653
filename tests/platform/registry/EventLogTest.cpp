/*
 * Reports events through source handles and checks where they arrive: as records in the machine
 * store, as messages in a captured syslog sink, and as datagrams or stream bytes on a real local
 * socket. The first fixture empties the stores and installs a fake clock and the sink; the second
 * builds on it and adds a socket that a test can start, stop and start again while the sender
 * keeps running. Time moves only when a test advances the clock, which makes timestamps and the
 * retry delay exact. Clock, sink, socket path and record limit are settings that outlive a test,
 * so whatever changes one has to put it back.
 */
#include "platform/registry/EventLog.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <utility>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "platform/runtime/FakeClock.h"
#include "tests/platform/registry/RegTestUtil.h"

using namespace regtest;

namespace {

// Each syslog message lands in FSyslog as a pair of priority and text, in the order it was sent,
// so tests can compare it without a running system log.
class EventLogTest : public FreshStores {
 protected:
  void SetUp() override {
    FreshStores::SetUp();
    SetClock(&FClock);
    KxSetSyslogSink(
        [this](int Priority, const std::string& Message) { FSyslog.emplace_back(Priority, Message); });
  }
  void TearDown() override {
    // The sink captures this fixture and the clock is one of its members, so both are detached
    // before the object goes away; a later report would otherwise reach through dangling pointers.
    KxSetSyslogSink(nullptr);
    SetClock(nullptr);
    FreshStores::TearDown();
  }
  // Registers a source as programs do: through the registry.
  static void RegisterSource(const String& Log, const String& Source) {
    TRegistry* reg = New<TRegistry>();
    reg->SetRootKey(HKEY_LOCAL_MACHINE);
    // The last argument lets OpenKey create the key, which the emptied stores do not hold yet. The
    // source name is the last part of the path and the log name the part before it, which is how a
    // source is tied to its log.
    ASSERT_TRUE(
        reg->OpenKey(u"\\SYSTEM\\CurrentControlSet\\Services\\Eventlog\\" + Log + u"\\" + Source, true));
    reg->WriteString(u"EventMessageFile", u"C:\\Program Files\\Kavrin\\dorvex.exe");
    reg->WriteInteger(u"TypesSupported", 7);
    reg->Free();
  }

  TFakeClock FClock;
  std::vector<std::pair<int, std::string>> FSyslog;
};

TEST_F(EventLogTest, EventsAreStoredSurviveARestartAndReachSyslog) {
  RegisterSource(u"Application", u"Kavrin Wallboard");
  // The odd microseconds show that the stored time is not rounded. Each pass of the loop advances
  // the clock by 1000 milliseconds, so record i is expected at this value plus i * 1000000
  // microseconds.
  FClock.SetUnixMicros(1700000000123456LL);
  HANDLE h = RegisterEventSource(nullptr, u"Kavrin Wallboard");
  ASSERT_NE(nullptr, h);
  struct Case {
    WORD Type;
    int Priority;
  };
  // Six event types map to four priorities: success shares the one for information, and a failed
  // audit the one for warnings.
  const Case cases[] = {{EVENTLOG_ERROR_TYPE, KX_LOG_ERR},        {EVENTLOG_WARNING_TYPE, KX_LOG_WARNING},
                        {EVENTLOG_INFORMATION_TYPE, KX_LOG_INFO}, {EVENTLOG_SUCCESS, KX_LOG_INFO},
                        {EVENTLOG_AUDIT_SUCCESS, KX_LOG_NOTICE},  {EVENTLOG_AUDIT_FAILURE, KX_LOG_WARNING}};
  // The zero in the middle would end the data early if it were treated as a C string, so the check
  // on reading back compares all three bytes.
  const char rawData[] = {1, 0, 2};
  for (const Case& c : cases) {
    // These strings test how the syslog text is made into one line: CR and LF each become a space,
    // which gives the two spaces after the colon, and the empty second string still adds its
    // separator, which gives the space at the end. The stored record keeps both strings unchanged.
    LPCWSTR strings[] = {u"Error in socket :\r\nconnection refused", u""};
    ASSERT_TRUE(
        ReportEvent(h, c.Type, 3, 1, nullptr, 2, sizeof rawData, strings, const_cast<char*>(rawData)));
    FClock.Advance(1000);
  }
  EXPECT_TRUE(DeregisterEventSource(h));

  ASSERT_EQ(std::size(cases), FSyslog.size());
  for (std::size_t i = 0; i < FSyslog.size(); ++i) {
    EXPECT_EQ(cases[i].Priority, FSyslog[i].first);
    EXPECT_EQ("Kavrin Wallboard (event 1, category 3): Error in socket :  connection refused ",
              FSyslog[i].second);
  }

  // Closing the stores stands for the restart: the read below has to open them again and find the
  // records on disk.
  KxRegCloseStores();
  std::vector<TEventLogRecord> records;
  ASSERT_TRUE(KxReadEventLog(records));
  ASSERT_EQ(std::size(cases), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TEventLogRecord& r = records[i];
    // Numbering starts at 1 in an empty store, while the index starts at 0.
    EXPECT_EQ(static_cast<Int64>(i + 1), r.RecordNumber);
    EXPECT_EQ(1700000000123456LL + static_cast<Int64>(i) * 1000000, r.TimeMicros);
    EXPECT_EQ(u"Application", r.LogName);
    EXPECT_EQ(u"Kavrin Wallboard", r.SourceName);
    EXPECT_EQ(cases[i].Type, r.EventType);
    EXPECT_EQ(3, r.EventCategory);
    EXPECT_EQ(1u, r.EventID);
    EXPECT_EQ((std::vector<String>{u"Error in socket :\r\nconnection refused", u""}), r.Strings);
    EXPECT_EQ(std::string(rawData, 3), r.Data);
    EXPECT_EQ(static_cast<Int64>(getpid()), r.ProcessId);
  }
  // The empty source name filters nothing out, and the 4 leaves two of the six records, which fits
  // those numbered after 4, that is 5 and 6.
  ASSERT_TRUE(KxReadEventLog(records, String(), 4));
  EXPECT_EQ(2u, records.size());
}

// A sender that reports without end (a server sending bad records for hours) cannot fill the disk: the
// log keeps its newest records, numbered on, the oldest giving way, across a restart too.
TEST_F(EventLogTest, AFullLogKeepsItsNewestRecords) {
  // The call returns the limit it replaces, which is set again below so that other tests do not
  // run with room for only five records. At 5 the permitted excess is 5 / 64 = 0, so exactly five
  // records must remain.
  const Int64 before = kxreg::SetEventLogLimit(5);
  HANDLE h = RegisterEventSource(nullptr, u"Kavrin Wallboard");
  ASSERT_NE(nullptr, h);
  auto report = [&](DWORD Id) {
    return ReportEvent(h, EVENTLOG_ERROR_TYPE, 0, Id, nullptr, 0, 0, nullptr, nullptr);
  };
  for (DWORD id = 1; id <= 12; ++id)
    ASSERT_TRUE(report(id));
  // The handle stays open across the close. Report 13 must still work through it, open the store
  // again and carry on from number 12 instead of starting over.
  KxRegCloseStores();
  ASSERT_TRUE(report(13));
  DeregisterEventSource(h);
  kxreg::SetEventLogLimit(before);

  std::vector<TEventLogRecord> records;
  ASSERT_TRUE(KxReadEventLog(records));
  // The ids run from 1 to 13 in step with the record numbers, so each pair shows that a number
  // still belongs to the event it was given to. Of 13 records the last five stay, 9 to 13.
  std::vector<std::pair<Int64, DWORD>> kept;
  for (const TEventLogRecord& r : records)
    kept.emplace_back(r.RecordNumber, r.EventID);
  EXPECT_EQ((std::vector<std::pair<Int64, DWORD>>{{9, 9}, {10, 10}, {11, 11}, {12, 12}, {13, 13}}), kept);
}

// The oldest records give way in batches: whatever the limit, after every record the log holds its newest
// ones, at least the limit of them (or all there are) and never more than a 64th over it.
TEST_F(EventLogTest, AFullLogStaysWithinAFewRecordsOfItsLimit) {
  HANDLE h = RegisterEventSource(nullptr, u"Kavrin Wallboard");
  ASSERT_NE(nullptr, h);
  Int64 reported = 0;
  // Integer division sets the excess that is allowed: 1 / 64 = 0 keeps exactly one record, 64 / 64
  // = 1 allows up to 65, and 200 / 64 = 3 allows up to 203.
  for (const Int64 limit : {Int64{1}, Int64{64}, Int64{200}}) {
    SCOPED_TRACE(limit);
    const Int64 before = kxreg::SetEventLogLimit(limit);
    // Twice the limit and ten more takes the log well past the point where old records start to
    // go, for example 138 reports at a limit of 64.
    for (Int64 i = 0; i < 2 * limit + 10; ++i) {
      ASSERT_TRUE(ReportEvent(h, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 0, 0, nullptr, nullptr));
      ++reported;
      // When the limit rises, the log still holds only what the smaller one left, so the lower
      // bound can grow only with the records written since. At limit 64 the first report need only
      // leave one record, the tenth at least ten.
      const Int64 sinceLimitSet = i + 1;
      std::vector<TEventLogRecord> records;
      ASSERT_TRUE(KxReadEventLog(records));
      const Int64 kept = static_cast<Int64>(records.size());
      ASSERT_GE(kept, std::min(sinceLimitSet, limit)) << "after record " << reported;
      ASSERT_LE(kept, limit + limit / 64) << "after record " << reported;
      // The lower bound above is at least 1, so the list is not empty here and back() and front()
      // are valid.
      ASSERT_EQ(reported, records.back().RecordNumber);
      // The first number follows from the count if nothing between is missing: with 12 reported
      // and 1 kept it is 12. The numbers go on over all three limits, which is why reported is not
      // reset.
      ASSERT_EQ(reported - kept + 1, records.front().RecordNumber);
    }
    kxreg::SetEventLogLimit(before);
  }
  DeregisterEventSource(h);
}

TEST_F(EventLogTest, SourcesFindTheirLogAndCanBeFiltered) {
  // The source is registered in lower case and opened below in mixed case, so finding the System
  // log depends on a lookup that ignores case.
  RegisterSource(u"System", u"kavrinupdaterservice");
  // An empty server name means the local machine, just as a null one does.
  HANDLE svc = RegisterEventSource(u"", u"KavrinUpdaterService");
  // A source without a registry entry still gets a handle, and its events go to the Application
  // log, as checked at the end.
  HANDLE other = RegisterEventSource(nullptr, u"Unregistered");
  ASSERT_NE(nullptr, svc);
  ASSERT_NE(nullptr, other);
  LPCWSTR one[] = {u"started"};
  EXPECT_TRUE(ReportEvent(svc, EVENTLOG_INFORMATION_TYPE, 0, 7, nullptr, 1, 0, one, nullptr));
  EXPECT_TRUE(ReportEvent(other, EVENTLOG_WARNING_TYPE, 0, 8, nullptr, 0, 0, nullptr, nullptr));
  DeregisterEventSource(svc);
  DeregisterEventSource(other);

  std::vector<TEventLogRecord> records;
  // The filter ignores case too, yet the record returns the name as it was spelled when the handle
  // was opened, not as it was registered.
  ASSERT_TRUE(KxReadEventLog(records, u"kavrinupdaterservice"));
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ(u"System", records[0].LogName);
  EXPECT_EQ(u"KavrinUpdaterService", records[0].SourceName);
  ASSERT_TRUE(KxReadEventLog(records, u"Unregistered"));
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ(u"Application", records[0].LogName);
  EXPECT_TRUE(records[0].Strings.empty());
}

TEST_F(EventLogTest, BadCallsFailWithThePlatformsErrors) {
  SetLastError(0);
  // A name of another machine is refused as an unreachable server; no event is sent to a remote
  // host.
  EXPECT_EQ(nullptr, RegisterEventSource(u"\\\\otherhost", u"Kavrin Wallboard"));
  EXPECT_EQ(1722u, GetLastError()); // RPC_S_SERVER_UNAVAILABLE
  EXPECT_EQ(nullptr, RegisterEventSource(nullptr, u""));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());

  HANDLE h = RegisterEventSource(nullptr, u"Kavrin Wallboard");
  ASSERT_NE(nullptr, h);
  // The null comes second, so the check must look at all the strings and not just the first.
  LPCWSTR withNull[] = {u"a", nullptr};
  // Its address is a pointer that is not null but was never returned by RegisterEventSource.
  int bogus = 0;
  struct Case {
    const char* What;
    // The call is stored and run later, so that the loop can clear the last error just before it.
    std::function<BOOL()> Call;
    DWORD Error;
  };
  // Each row has one thing wrong. The type 0x20 is the bit above the highest event type, 0x10 for
  // a failed audit. The rows for missing strings and missing data give a count or size above zero
  // with a null pointer.
  const Case cases[] = {
      {"unknown type", [&] { return ReportEvent(h, 0x20, 0, 1, nullptr, 0, 0, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"strings missing",
       [&] { return ReportEvent(h, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 1, 0, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"null string",
       [&] { return ReportEvent(h, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 2, 0, withNull, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"data missing",
       [&] { return ReportEvent(h, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 0, 4, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"bogus handle",
       [&] { return ReportEvent(&bogus, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 0, 0, nullptr, nullptr); },
       ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Without this reset, the code left by the row before could pass for the result of this one.
    SetLastError(0);
    EXPECT_FALSE(c.Call());
    EXPECT_EQ(c.Error, GetLastError());
  }
  EXPECT_TRUE(DeregisterEventSource(h));
  // A handle can be given back once. After that both a second release and a report must recognise
  // it as invalid.
  EXPECT_FALSE(DeregisterEventSource(h));
  EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
  EXPECT_FALSE(ReportEvent(h, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 0, 0, nullptr, nullptr));
  EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
  // The rejected calls must leave no trace: arguments are checked before anything is stored or
  // sent to syslog.
  std::vector<TEventLogRecord> records;
  ASSERT_TRUE(KxReadEventLog(records));
  EXPECT_TRUE(records.empty());
  EXPECT_TRUE(FSyslog.empty());
}

TEST_F(EventLogTest, ACorruptMachineStoreFailsTheReportButSyslogStillGetsIt) {
  HANDLE h = RegisterEventSource(nullptr, u"Kavrin Wallboard");
  ASSERT_NE(nullptr, h);
  // The store is closed first so that the report has to open the damaged file; otherwise it could
  // go on with the one already open.
  KxRegCloseStores();
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the report opens it. The machine store is the one that holds the events.
  std::ofstream(KxRegStoreFolder() + "/machine.db", std::ios::binary | std::ios::trunc)
      << std::string(4096, 'x');
  LPCWSTR one[] = {u"lost"};
  EXPECT_FALSE(ReportEvent(h, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 1, 0, one, nullptr));
  EXPECT_EQ(ERROR_BADDB, GetLastError());
  // Delivery to syslog does not depend on storing the event, so the message arrives although the
  // report as a whole returns false.
  ASSERT_EQ(1u, FSyslog.size());
  EXPECT_EQ(KX_LOG_ERR, FSyslog[0].first);
  std::vector<TEventLogRecord> records;
  EXPECT_FALSE(KxReadEventLog(records));
  EXPECT_EQ(ERROR_BADDB, GetLastError());
  // Opening a source has to look up its log in the same store, so it fails with the same error.
  EXPECT_EQ(nullptr, RegisterEventSource(nullptr, u"Kavrin Wallboard"));
  EXPECT_EQ(ERROR_BADDB, GetLastError());
  DeregisterEventSource(h);
}

// A system log's socket in a folder of its own: what it received, read without waiting (a datagram sent
// to it is queued before the send returns, and so are a stream's bytes, on a connection the listening
// socket holds until it is accepted).
class TLogSocket {
 public:
  TLogSocket() {
    // This is an array and not a pointer to a literal because mkdtemp writes the final name over
    // the X characters.
    char dir[] = "/tmp/kx-syslog-XXXXXX";
    if (mkdtemp(dir)) FDir = dir;
    FPath = FDir + "/log";
  }
  // Stop removes the socket's file first, since rmdir only deletes an empty folder.
  ~TLogSocket() {
    Stop();
    rmdir(FDir.c_str());
  }
  const std::string& Path() const { return FPath; }
  // Binds a new socket at the same path each time, so the sender's setting stays valid over a
  // restart. The socket does not block, which lets accept4 in Received return when no connection
  // is waiting.
  void Start(int Type = SOCK_DGRAM) {
    FFd = socket(AF_UNIX, Type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The extra byte copies the terminating NUL. The path is 25 characters long, well within
    // sun_path.
    std::memcpy(addr.sun_path, FPath.c_str(), FPath.size() + 1);
    ASSERT_EQ(0, bind(FFd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr))) << FPath;
    FStream = Type == SOCK_STREAM;
    if (FStream) {
      ASSERT_EQ(0, listen(FFd, 4));
    }
  }
  // Can be called twice, as happens when a test stops the log and the destructor runs later: the
  // list is emptied and the descriptor set to -1. The unlink is needed because bind refuses a path
  // that already exists.
  void Stop() {
    for (int fd : FConnections)
      close(fd);
    FConnections.clear();
    if (FFd >= 0) close(FFd);
    FFd = -1;
    unlink(FPath.c_str());
  }
  // The messages received since the last call. On a stream each ends with a NUL; bytes after the last
  // NUL come as one more element.
  std::vector<std::string> Received() {
    std::vector<std::string> lines;
    char buf[4096];
    ssize_t n;
    if (!FStream) {
      // Each recv takes one whole datagram. A result of 0 is an empty message and counts, so only
      // an error, such as an empty queue, ends the loop.
      while (FFd >= 0 && (n = recv(FFd, buf, sizeof(buf), MSG_DONTWAIT)) >= 0)
        lines.emplace_back(buf, static_cast<std::size_t>(n));
      return lines;
    }
    // Accepted connections are kept open for later calls, so Connections() gives the number
    // accepted since the last Stop, and only after a call to Received.
    for (int fd; FFd >= 0 && (fd = accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
      FConnections.push_back(fd);
    std::string bytes;
    // Here 0 means that the sender closed the connection, so unlike the datagram loop this one
    // stops at it.
    for (int fd : FConnections)
      while ((n = recv(fd, buf, sizeof(buf), MSG_DONTWAIT)) > 0)
        bytes.append(buf, static_cast<std::size_t>(n));
    // For the bytes "a", NUL, "b", NUL, "c" the search ends at 1 and then at 3, giving "a" and
    // "b", and from stands at 4. As that is below the size of 5, the unfinished "c" is added too,
    // so a missing NUL at the very end cannot be detected from the count alone.
    std::size_t from = 0;
    for (std::size_t end; (end = bytes.find('\0', from)) != std::string::npos; from = end + 1)
      lines.push_back(bytes.substr(from, end - from));
    if (from < bytes.size()) lines.push_back(bytes.substr(from));
    return lines;
  }
  std::size_t Connections() const { return FConnections.size(); }

 private:
  std::string FDir, FPath;
  int FFd = -1;
  bool FStream = false;
  std::vector<int> FConnections;
};

// The captured sink stays in place beside the socket, so a test can see both what was reported and
// what reached the log.
class SyslogSocketTest : public EventLogTest {
 protected:
  void TearDown() override {
    // The path goes back to the usual one of the system before FLog, which removes its folder, is
    // destroyed.
    KxSetSyslogSocket("/dev/log");
    EventLogTest::TearDown();
  }
  // Expects success whether or not a log is listening, because a socket that cannot be reached
  // must not fail the report.
  void Report(HANDLE H, const String& Text) {
    LPCWSTR one[] = {Text.c_str()};
    EXPECT_TRUE(ReportEvent(H, EVENTLOG_ERROR_TYPE, 0, 7, nullptr, 1, 0, one, nullptr));
  }
  // Gives the first string of each record in stored order, with an empty one for a record that has
  // none, so positions still match the reports.
  static std::vector<String> Stored() {
    std::vector<TEventLogRecord> records;
    EXPECT_TRUE(KxReadEventLog(records));
    std::vector<String> texts;
    for (const TEventLogRecord& r : records)
      texts.push_back(r.Strings.empty() ? String() : r.Strings[0]);
    return texts;
  }
  TLogSocket FLog;
};

TEST_F(SyslogSocketTest, EventsGoOverOneKeptConnectionAndReachALogStartedAgain) {
  FLog.Start();
  KxSetSyslogSocket(FLog.Path());
  HANDLE h = RegisterEventSource(nullptr, u"Kavrin Wallboard");
  ASSERT_NE(nullptr, h);
  Report(h, u"first");
  Report(h, u"second");
  std::vector<std::string> got = FLog.Received();
  ASSERT_EQ(2u, got.size());
  // The process id marks the end of the line's header, so the checks can cut there without knowing
  // what else the header holds.
  const std::string pid = "[" + std::to_string(getpid()) + "]: ";
  for (const std::string& line : got) {
    // The number is the facility times 8 plus the severity, 1 * 8 + 3 = 11. Searching backwards
    // from position 0 matches only at the start of the line.
    EXPECT_EQ(0u, line.rfind("<11>", 0)) << line; // user facility, error priority
    EXPECT_NE(std::string::npos, line.find(pid)) << line;
  }
  EXPECT_EQ(got[0].substr(got[0].find(pid) + pid.size()), "Kavrin Wallboard (event 7, category 0): first");
  // The log is started again: the kept connection is refused, and a new one takes the next event at once.
  FLog.Stop();
  FLog.Start();
  // The clock has not moved, so this also shows that losing a kept connection does not start the
  // one second wait that follows a failed attempt.
  Report(h, u"third");
  got = FLog.Received();
  ASSERT_EQ(1u, got.size());
  EXPECT_NE(std::string::npos, got[0].find("): third"));
  EXPECT_EQ((std::vector<String>{u"first", u"second", u"third"}), Stored());
  DeregisterEventSource(h);
}

TEST_F(SyslogSocketTest, AMissingLogIsTriedOnceASecondAndEveryEventIsStillKept) {
  KxSetSyslogSocket(FLog.Path()); // nothing listens there yet
  HANDLE h = RegisterEventSource(nullptr, u"Kavrin Wallboard");
  ASSERT_NE(nullptr, h);
  Report(h, u"a"); // tries, fails
  // The log is there from now on, but the failed attempt for "a" still holds back the next one.
  FLog.Start();
  Report(h, u"b"); // within the second: not tried again
  FClock.Advance(999);
  Report(h, u"c");
  EXPECT_TRUE(FLog.Received().empty());
  // This makes 999 + 1 = 1000 milliseconds since the failure, the first moment at which a new
  // attempt is allowed.
  FClock.Advance(1);
  Report(h, u"d"); // tried again, connects, and the connection is kept
  Report(h, u"e");
  const std::vector<std::string> got = FLog.Received();
  // Events reported during the wait are not queued for the socket, so "a", "b" and "c" never
  // arrive there, though the store and the sink have all five.
  ASSERT_EQ(2u, got.size());
  EXPECT_NE(std::string::npos, got[0].find("): d"));
  EXPECT_NE(std::string::npos, got[1].find("): e"));
  EXPECT_EQ((std::vector<String>{u"a", u"b", u"c", u"d", u"e"}), Stored());
  EXPECT_EQ(5u, FSyslog.size());
  DeregisterEventSource(h);
}

TEST_F(SyslogSocketTest, ALogOnAStreamSocketGetsEachEventEndedByANulOverOneConnection) {
  FLog.Start(SOCK_STREAM);
  KxSetSyslogSocket(FLog.Path());
  HANDLE h = RegisterEventSource(nullptr, u"Kavrin Wallboard");
  ASSERT_NE(nullptr, h);
  Report(h, u"first");
  Report(h, u"second\nline");
  // Received must come before Connections(), since it is what accepts the waiting connection.
  std::vector<std::string> got = FLog.Received();
  EXPECT_EQ(1u, FLog.Connections());
  ASSERT_EQ(2u, got.size());
  const std::string pid = "[" + std::to_string(getpid()) + "]: ";
  // The line feed reaches the log as a space, while the stored string checked at the end keeps it.
  const char* const texts[] = {"first", "second line"};
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(0u, got[i].rfind("<11>", 0)) << got[i];
    EXPECT_EQ(got[i].substr(got[i].find(pid) + pid.size()),
              std::string("Kavrin Wallboard (event 7, category 0): ") + texts[i]);
  }
  // Started again on a stream, then on a datagram socket: each time the next event reaches it at once,
  // framed for the socket it finds.
  FLog.Stop();
  FLog.Start(SOCK_STREAM);
  Report(h, u"third");
  got = FLog.Received();
  ASSERT_EQ(1u, got.size());
  EXPECT_TRUE(got[0].ends_with("): third")) << got[0];
  FLog.Stop();
  FLog.Start(SOCK_DGRAM);
  Report(h, u"fourth");
  got = FLog.Received();
  ASSERT_EQ(1u, got.size());
  // Received returns a datagram with all its bytes, so a NUL left over from the stream framing
  // would make this check fail.
  EXPECT_TRUE(got[0].ends_with("): fourth")) << got[0];
  EXPECT_EQ((std::vector<String>{u"first", u"second\nline", u"third", u"fourth"}), Stored());
  DeregisterEventSource(h);
}

} // namespace
