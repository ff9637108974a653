// The TCP message client against the simulator's scripted mode over loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>

#include "client/RichTCPClient.h"
#include "client/Trace.h"
#include "platform/registry/EventLog.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/sockets/TcpClient.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"
#include "tools/kavrin-queue-sim/ScriptedMode.h"

using namespace dorvex;
using namespace queuesim;

namespace {

// What the client's events reported, on its socket thread.
struct TRecorder {
  struct TStreamRec {
    String Tag, Id;
    std::string Data;
  };
  std::mutex Lock;
  std::condition_variable Changed;
  std::vector<String> Arrived, Errors, Files;
  std::vector<TStreamRec> Streams;
  int Disconnects = 0;

  void Attach(TRichTCPClient* C, bool TakesStreams = true) {
    C->SetOnArrive([this](TObject*, const String& T) {
      Add([&] { Arrived.push_back(T); });
      return true;
    });
    C->SetOnError([this](TObject*, const String& T) { Add([&] { Errors.push_back(T); }); });
    C->SetOnDisconnect([this](TObject*) { Add([&] { ++Disconnects; }); });
    C->SetOnFileRecieved([this](const String& F, TObject*) { Add([&] { Files.push_back(F); }); });
    if (!TakesStreams) return;
    C->SetOnStreamRecieved([this](TObject*, const String& Tag, TStream* S, const String& Id) {
      std::string data(static_cast<std::size_t>(S->Size()), '\0');
      if (!data.empty()) S->ReadBuffer(data.data(), static_cast<Integer>(data.size()));
      Add([&] { Streams.push_back({Tag, Id, data}); });
    });
  }
  void Add(const std::function<void()>& Change) {
    {
      std::lock_guard<std::mutex> lock(Lock);
      Change();
    }
    Changed.notify_all();
  }
  // Waits (with a generous guard against a hang, not a timing check) until Pred holds.
  bool Until(const std::function<bool()>& Pred) {
    std::unique_lock<std::mutex> lock(Lock);
    return Changed.wait_for(lock, std::chrono::seconds(30), Pred);
  }
};

using TClientPtr = TOwned<TRichTCPClient>;

class RichTCPClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TSimConfig config;
    config.Port = 0;
    Server = std::make_unique<TScriptedServer>(config);
    Folder = U8(kxtest::MakeTempDir("received"));
  }
  void TearDown() override {
    Client.reset();
    Server.reset();
  }
  void StartAndConnect(std::vector<TStep> Script) {
    Server->Play(std::move(Script));
    Server->Start();
    Port = Server->Port();
    Client.reset(New<TRichTCPClient>(Folder));
    Events.Attach(Client.get());
    ASSERT_TRUE(Client->Connect(u"127.0.0.1", String(), Port));
  }
  void ExpectScriptPassed() {
    ASSERT_TRUE(Server->WaitFinished(1));
    for (const String& failure : Server->Failures())
      ADD_FAILURE() << StringToUTF8(failure);
  }

  std::unique_ptr<TScriptedServer> Server;
  TClientPtr Client;
  TRecorder Events;
  String Folder;
  Word Port = 0;
};

TEST_F(RichTCPClientTest, AReceiveFolderThatCannotBeMadeIsReported) {
  const String blocker = IncludeTrailingPathDelimiter(Folder) + u"plain-file";
  kxtest::WriteFileBytes(StringToUTF8(blocker), "x");
  std::vector<TEventLogRecord> before;
  ASSERT_TRUE(KxReadEventLog(before, dorvex::kEventSource));
  Client.reset(New<TRichTCPClient>(blocker + u"/inbox"));
  std::vector<TEventLogRecord> records;
  ASSERT_TRUE(KxReadEventLog(records, dorvex::kEventSource, before.empty() ? 0 : before.back().RecordNumber));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].EventType, EVENTLOG_ERROR_TYPE);
  ASSERT_EQ(records[0].Strings.size(), 1u);
  EXPECT_NE(records[0].Strings[0].find(u"inbox"), String::npos);
}

TEST_F(RichTCPClientTest, SplitAndCoalescedFramesArriveTrimmedAndInOrder) {
  StartAndConnect({SendRaw("HEL"), SendRaw("LO8.1^"), SendRaw("^\r\n  <Q>,1,2^^<Q>,1,3^^\t"),
                   SendRaw("<U>201,\"Anna Berg\"~~^^"), Expect(u"<ALIVE>"), Expect(u"<TIME>"), Close()});
  ASSERT_TRUE(Events.Until([&] { return Events.Arrived.size() == 4; }));
  EXPECT_EQ(Events.Arrived,
            (std::vector<String>{u"HELLO8.1", u"<Q>,1,2", u"<Q>,1,3", u"<U>201,\"Anna Berg\"~~"}));
  EXPECT_TRUE(Client->SendString(u"<ALIVE>"));
  EXPECT_TRUE(Client->SendString(u"<TIME>"));
  ExpectScriptPassed();
}

TEST_F(RichTCPClientTest, OnlyAnExactNullIsDropped) {
  StartAndConnect({SendRaw("<NULL>^^<NULL>x^^ <NULL>\r\n^^^^<EMPTY>^^\xC3\xA4rger^^"), Expect(u"<BYE>")});
  ASSERT_TRUE(Events.Until([&] { return Events.Arrived.size() == 3; }));
  EXPECT_EQ(Events.Arrived, (std::vector<String>{u"<NULL>x", u"<EMPTY>", u"\u00E4rger"}));
  // Checked before the script ends: the server's close after "<BYE>" is reported as a read error.
  {
    std::lock_guard<std::mutex> lock(Events.Lock);
    for (const String& e : Events.Errors)
      ADD_FAILURE() << StringToUTF8(e);
  }
  Client->SendString(u"<BYE>");
  ExpectScriptPassed();
}

TEST_F(RichTCPClientTest, FilesAndStreamsTravelBothWays) {
  // An existing file that cannot be deleted (it is open) leaves room for file_1 with the same extension.
  const String held = IncludeTrailingPathDelimiter(Folder) + u"held.txt";
  kxtest::WriteFileBytes(StringToUTF8(held), "old");
  TFileStream* open = New<TFileStream>(held, static_cast<Word>(fmOpenRead | fmShareDenyNone));
  kxtest::WriteFileBytes(StringToUTF8(IncludeTrailingPathDelimiter(Folder) + u"report.txt"), "stale");

  const std::string upload = kxtest::MakeTempDir("upload") + "/notes.bin";
  kxtest::WriteFileBytes(upload, std::string("a\0b^^c", 6));
  StartAndConnect({SendRaw(ServerFileHeader(u"report.txt", 5) + "hello"),
                   SendRaw(ServerFileHeader(u"held.txt", 3)), SendRaw("new"),
                   SendRaw(ServerStreamHeader(u"IMG", u"7", 4) + "ab^^"),
                   SendRaw(ServerFileHeader(u"empty.dat", 0) + "after^^"),
                   ExpectFile(u"notes.bin", std::string("a\0b^^c", 6)), ExpectStream(u"LOG", u"42", "xyz"),
                   Expect(u"<BYE>")});
  ASSERT_TRUE(Events.Until([&] { return Events.Arrived.size() == 1; }));
  open->Free();
  EXPECT_EQ(Events.Arrived.front(), u"after");
  const String dir = IncludeTrailingPathDelimiter(Folder);
  EXPECT_EQ(Events.Files,
            (std::vector<String>{dir + u"report.txt", dir + u"file_1.txt", dir + u"empty.dat"}));
  EXPECT_EQ(kxtest::ReadFileBytes(StringToUTF8(dir + u"report.txt")), "hello");
  EXPECT_EQ(kxtest::ReadFileBytes(StringToUTF8(dir + u"file_1.txt")), "new");
  EXPECT_EQ(kxtest::ReadFileBytes(StringToUTF8(held)), "old");
  EXPECT_EQ(kxtest::ReadFileBytes(StringToUTF8(dir + u"empty.dat")), "");
  ASSERT_EQ(Events.Streams.size(), 1u);
  EXPECT_EQ(Events.Streams[0].Tag, u"IMG");
  EXPECT_EQ(Events.Streams[0].Id, u"7");
  EXPECT_EQ(Events.Streams[0].Data, "ab^^");

  EXPECT_TRUE(Client->SendFile(U8(upload)));
  EXPECT_FALSE(Client->SendFile(U8(upload + ".missing")));
  TStringStream* stream = New<TStringStream>(String(u"xyz"));
  EXPECT_TRUE(Client->SendStream(u"LOG", u"42", stream));
  stream->Free();
  Client->SendString(u"<BYE>");
  ExpectScriptPassed();
}

TEST_F(RichTCPClientTest, FileNamesThatLeaveTheFolderAreRefusedAndTheirBytesSkipped) {
  const std::string outside = kxtest::MakeTempDir("outside");
  StartAndConnect({SendRaw(ServerFileHeader(u"../escape.txt", 3) + "abc"),
                   SendRaw(ServerFileHeader(U8(outside) + u"/abs.txt", 2) + "xy"),
                   SendRaw(ServerFileHeader(u"sub\\inner.txt", 1) + "z"),
                   SendRaw(ServerFileHeader(u"..", 1) + "q"), SendRaw("<FILE>size.txt,many^^next^^"),
                   Expect(u"<BYE>")});
  ASSERT_TRUE(Events.Until([&] { return Events.Arrived.size() == 1; }));
  EXPECT_EQ(Events.Arrived.front(), u"next");
  EXPECT_TRUE(Events.Files.empty());
  EXPECT_FALSE(FileExists(ExtractFilePath(ExcludeTrailingPathDelimiter(Folder)) + u"escape.txt"));
  EXPECT_FALSE(FileExists(U8(outside) + u"/abs.txt"));
  // A size that is no number abandons the transfer; the bytes after it are read as messages.
  ASSERT_EQ(Events.Errors.size(), 1u);
  EXPECT_TRUE(StartsStr(u"Execute-error:", Events.Errors[0])) << StringToUTF8(Events.Errors[0]);
  Client->SendString(u"<BYE>");
  ExpectScriptPassed();
}

TEST_F(RichTCPClientTest, ServerClosingMidMessageGivesOneDisconnect) {
  StartAndConnect({SendRaw("HELLO8.1^^<Q>,1,"), Close()});
  ASSERT_TRUE(Events.Until([&] { return Events.Disconnects >= 1; }));
  ExpectScriptPassed();
  EXPECT_EQ(Events.Arrived, std::vector<String>{u"HELLO8.1"});
  EXPECT_EQ(Events.Disconnects, 1);
  EXPECT_FALSE(Client->Connected());
  EXPECT_FALSE(Client->SendString(u"<ALIVE>"));
  // Whatever the loop saw of the close, it is reported once and nothing follows.
  Client->Disconnect();
  EXPECT_EQ(Events.Disconnects, 2);
}

TEST_F(RichTCPClientTest, RefusedConnectAndHostsWithPorts) {
  StartAndConnect({Send(u"HELLO8.1"), Refuse()});
  ASSERT_TRUE(Events.Until([&] { return Events.Disconnects == 1; }));
  ASSERT_TRUE(Server->WaitFinished(1));
  while (Server->Active())
    std::this_thread::yield();

  TClientPtr second(New<TRichTCPClient>(Folder));
  TRecorder events;
  events.Attach(second.get());
  const String host = u"127.0.0.1:" + IntToStr(Port);
  EXPECT_FALSE(second->Connect(host, u"localhost:abc", 1));
  ASSERT_EQ(events.Errors.size(), 2u);
  EXPECT_TRUE(StartsStr(u"Connection error on 127.0.0.1:" + IntToStr(Port) + u". Error=[", events.Errors[0]))
      << StringToUTF8(events.Errors[0]);
  EXPECT_TRUE(ContainsStr(events.Errors[0], u"10061"));
  // A port that does not convert leaves the host string whole, on the default port.
  EXPECT_TRUE(StartsStr(u"Connection error on localhost:abc:1. Error=[", events.Errors[1]))
      << StringToUTF8(events.Errors[1]);
  EXPECT_FALSE(second->Connected());
  EXPECT_EQ(events.Disconnects, 0);
}

TEST_F(RichTCPClientTest, SecondHostWithItsOwnPortIsTheFallback) {
  Server->Play({Send(u"HELLO8.1"), Expect(u"<BYE>")});
  Server->Start();
  Client.reset(New<TRichTCPClient>(Folder));
  Events.Attach(Client.get());
  ASSERT_TRUE(Client->Connect(String(), u"127.0.0.1:" + IntToStr(Server->Port()), 1));
  ASSERT_TRUE(Events.Until([&] { return Events.Arrived.size() == 1; }));
  Client->SendString(u"<BYE>");
  ExpectScriptPassed();
}

// Between messages a read that runs out raises no event and loses nothing of a message under way; in a
// transfer the connection goes once 600 ms of the clock pass without a byte, and not before. While the
// loop rests the clock stands still, and the loop makes one pass for each pause the test lets go by;
// the bytes of a pass wait in the socket's buffer before it starts, so that the test knows the time at
// which each byte is read.
TEST_F(RichTCPClientTest, ReadTimesOutAfter600MsOfTheClock) {
  TFakeClock clock;
  SetClock(&clock);
  StartAndConnect({SendRaw("HEL"), Expect(u"<GO>"),
                   SendRaw("LO8.1^^" + ServerFileHeader(u"a.txt", 6) + "abc"), Expect(u"<GO>"),
                   SendRaw("def"), Expect(u"<GO>"), SendRaw(ServerFileHeader(u"b.txt", 6) + "abc"),
                   Expect(u"<NEVER>")});
  TIdIOHandler* io = Client->Client()->IOHandler();
  auto passOver = [&](std::size_t Bytes) {
    clock.WaitForWaiters(1);
    ASSERT_TRUE(kxtest::WaitUntil([&] {
      io->CheckForDataOnSource(0);
      return io->InputBuffer()->Size() == static_cast<Integer>(Bytes);
    }));
    clock.Advance(kLoopPauseMs);
    clock.WaitForWaiters(1);
  };
  auto events = [&] {
    std::lock_guard<std::mutex> lock(Events.Lock);
    return std::make_tuple(Events.Arrived, Events.Files, Events.Errors.size(), Events.Disconnects);
  };
  using TSeen = std::tuple<std::vector<String>, std::vector<String>, std::size_t, int>;
  const String a = IncludeTrailingPathDelimiter(Folder) + u"a.txt";

  passOver(3);
  // Reads run out until the loop rests again: nothing to report, and "HEL" is kept.
  clock.Advance(kLoopPauseMs);
  ASSERT_TRUE(kxtest::WaitUntil([&] {
    if (clock.Waiters() > 0) return true;
    clock.Advance(100);
    return false;
  }));
  EXPECT_EQ(events(), TSeen({}, {}, 0, 0));
  Client->SendString(u"<GO>");
  passOver(7 + ServerFileHeader(u"a.txt", 6).size() + 3);
  EXPECT_EQ(events(), TSeen({u"HELLO8.1"}, {}, 0, 0));

  // 599 ms after its last byte the transfer still waits: the rest completes it.
  clock.Advance(kLoopPauseMs);
  clock.Advance(kReadTimeoutMs - kLoopPauseMs - 1);
  Client->SendString(u"<GO>");
  ASSERT_TRUE(Events.Until([&] { return !Events.Files.empty(); }));
  EXPECT_EQ(events(), TSeen({u"HELLO8.1"}, {a}, 0, 0));
  EXPECT_EQ(kxtest::ReadFileBytes(StringToUTF8(a)), "abcdef");

  // 600 ms after its last byte it has stalled: the connection goes, and the part with it.
  Client->SendString(u"<GO>");
  passOver(ServerFileHeader(u"b.txt", 6).size() + 3);
  clock.Advance(kLoopPauseMs);
  clock.Advance(kReadTimeoutMs - kLoopPauseMs - 1);
  EXPECT_EQ(events(), TSeen({u"HELLO8.1"}, {a}, 0, 0));
  clock.Advance(1);
  ASSERT_TRUE(Events.Until([&] { return Events.Disconnects > 0; }));
  EXPECT_EQ(events(), TSeen({u"HELLO8.1"}, {a}, 0, 1));
  EXPECT_EQ(kxtest::FolderNames(StringToUTF8(Folder)), std::vector<std::string>{"a.txt"});

  Client.reset();
  Server.reset();
  SetClock(nullptr);
}

// The client's warnings and errors in the event log from here on.
class TLogSince {
 public:
  TLogSince() {
    std::vector<TEventLogRecord> records;
    KxReadEventLog(records, dorvex::kEventSource);
    FAfter = records.empty() ? 0 : records.back().RecordNumber;
  }
  bool Holds(const String& Part) {
    std::vector<TEventLogRecord> records;
    KxReadEventLog(records, dorvex::kEventSource, FAfter);
    for (const TEventLogRecord& r : records)
      for (const String& s : r.Strings)
        if (s.find(Part) != String::npos) return true;
    return false;
  }

 private:
  Int64 FAfter = 0;
};

// What a faulty or hostile server sends, through the real socket thread. The receive folder starts with
// keep.txt ("old") and report.txt, a dangling link to a file outside it. Whatever comes, keep.txt keeps
// its bytes unless a whole file replaces it, nothing is written through the link, no temporary file
// stays, and the messages after a refused transfer or a dropped message still arrive.
TEST(RichTCPClientHostile, TransfersAndMessagesStayWithinTheirBounds) {
  const std::string outside = kxtest::MakeTempDir("outside") + "/target.txt";
  std::string manyFiles;
  std::vector<std::string> manyNames{"keep.txt", "report.txt"};
  for (Integer i = 0; i <= kMaxFilesPerConnection; ++i) {
    manyFiles += ServerFileHeader(u"f" + IntToStr(i) + u".txt", 1) + "x";
    if (i < kMaxFilesPerConnection) manyNames.push_back("f" + std::to_string(i) + ".txt");
  }
  std::sort(manyNames.begin(), manyNames.end());
  const std::vector<std::string> untouched{"keep.txt", "report.txt"};
  const String tooBig = u"more than " + IntToStr(kMaxFileBytes);
  struct Case {
    const char* Name;
    std::vector<TStep> Script; // ends with "<END>", or with the connection's end
    bool TakesStreams;
    bool Stalls; // the client drops the connection after its read time-out
    std::vector<String> Arrived;
    std::vector<std::string> Folder;
    const char* Report; // report.txt's bytes; none: still the planted link
    String Traced;      // in a warning of the client's
  };
  const Case cases[] = {
      {"a link under the file's name is replaced, never followed",
       {SendRaw(ServerFileHeader(u"report.txt", 5) + "hello"), Send(u"<END>")},
       true,
       false,
       {u"<END>"},
       untouched,
       "hello",
       String()},
      {"a transfer cut by the server leaves the old file and no debris",
       {SendRaw(ServerFileHeader(u"keep.txt", 10) + "abc"), Close()},
       true,
       false,
       {},
       untouched,
       nullptr,
       String()},
      {"a transfer that stops short ends after the read time-out",
       {SendRaw(ServerFileHeader(u"keep.txt", 10) + "abc"), Expect(u"<NEVER>")},
       true,
       true,
       {},
       untouched,
       nullptr,
       u"7 bytes short of its size"},
      {"a declared size past the bound is refused, its bytes skipped until they stop",
       {SendRaw(ServerFileHeader(u"huge.bin", 1000000000000) + "abc"), Expect(u"<NEVER>")},
       true,
       true,
       {},
       untouched,
       nullptr,
       tooBig},
      {"a file past the bound is refused and skipped",
       {SendRaw(ServerFileHeader(u"big.bin", kMaxFileBytes + 1)),
        SendRaw(std::string(kMaxFileBytes + 1, 'b')), Send(u"<END>")},
       true,
       false,
       {u"<END>"},
       untouched,
       nullptr,
       tooBig},
      {"files past the count of a connection are refused",
       {SendRaw(manyFiles), Send(u"<END>")},
       true,
       false,
       {u"<END>"},
       manyNames,
       nullptr,
       u"more than " + IntToStr(kMaxFilesPerConnection) + u" files"},
      {"a message past the bound is dropped and the next one read",
       {SendRaw(std::string(2 * kMaxMessageBytes, 'x')), SendRaw("^^<Q>,1,2^^"), Send(u"<END>")},
       true,
       false,
       {u"<Q>,1,2", u"<END>"},
       untouched,
       nullptr,
       u"longer than " + IntToStr(Int64(kMaxMessageBytes))},
      {"a stream nobody takes is skipped",
       {SendRaw(ServerStreamHeader(u"IMG", u"7", 4) + "ab^^"), Send(u"<END>")},
       false,
       false,
       {u"<END>"},
       untouched,
       nullptr,
       String()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string dir = kxtest::MakeTempDir("hostile");
    kxtest::WriteFileBytes(dir + "/keep.txt", "old");
    std::filesystem::create_symlink(outside, dir + "/report.txt");
    TLogSince log;
    {
      TFakeClock clock; // outlives the server and the client
      if (c.Stalls) SetClock(&clock);
      TSimConfig config;
      config.Port = 0;
      TScriptedServer server(config);
      std::vector<TStep> script = c.Script;
      // The server holds the connection open after its last message until the client goes.
      if (!c.Arrived.empty()) script.push_back(Expect(u"<NEVER>"));
      server.Play(script);
      server.Start();
      TRecorder events;
      TClientPtr client(New<TRichTCPClient>(U8(dir)));
      events.Attach(client.get(), c.TakesStreams);
      ASSERT_TRUE(client->Connect(u"127.0.0.1", String(), server.Port()));
      auto done = [&] {
        return events.Disconnects > 0 || (!events.Arrived.empty() && events.Arrived.back() == u"<END>");
      };
      if (c.Stalls) {
        ASSERT_TRUE(kxtest::WaitUntil([&] {
          clock.Advance(5);
          std::lock_guard<std::mutex> lock(events.Lock);
          return done();
        }));
      } else {
        ASSERT_TRUE(events.Until(done));
      }
      // Freed, the client raises no more events.
      client.reset();
      SetClock(nullptr);
      EXPECT_EQ(events.Arrived, c.Arrived);
      EXPECT_EQ(events.Disconnects, c.Arrived.empty() ? 1 : 0);
      EXPECT_TRUE(events.Streams.empty());
    }
    EXPECT_EQ(kxtest::FolderNames(dir), c.Folder);
    EXPECT_EQ(kxtest::ReadFileBytes(dir + "/keep.txt"), "old");
    EXPECT_EQ(std::filesystem::is_symlink(dir + "/report.txt"), c.Report == nullptr);
    if (c.Report) {
      EXPECT_EQ(kxtest::ReadFileBytes(dir + "/report.txt"), c.Report);
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    if (!c.Traced.empty()) {
      EXPECT_TRUE(log.Holds(c.Traced)) << StringToUTF8(c.Traced);
    }
  }
}

// A message the owner's queue cannot take is offered again, before anything after it.
TEST_F(RichTCPClientTest, AMessageNotTakenIsOfferedAgainFirst) {
  Server->Play({SendRaw("a^^b^^c^^"), Expect(u"<BYE>")});
  Server->Start();
  Client.reset(New<TRichTCPClient>(Folder));
  Events.Attach(Client.get());
  std::vector<String> offers;
  int refusals = 2;
  Client->SetOnArrive([&](TObject*, const String& T) {
    bool taken = true;
    Events.Add([&] {
      offers.push_back(T);
      taken = T != u"b" || refusals-- == 0;
      if (taken) Events.Arrived.push_back(T);
    });
    return taken;
  });
  ASSERT_TRUE(Client->Connect(u"127.0.0.1", String(), Server->Port()));
  ASSERT_TRUE(Events.Until([&] { return Events.Arrived.size() == 3; }));
  EXPECT_EQ(offers, (std::vector<String>{u"a", u"b", u"b", u"b", u"c"}));
  Client->SendString(u"<BYE>");
  ExpectScriptPassed();
}

TEST(RichTCPClient, CreateNewFileNameNumbersFromOne) {
  const String dir = IncludeTrailingPathDelimiter(U8(kxtest::MakeTempDir("names")));
  TClientPtr client(New<TRichTCPClient>(dir + u"made/below"));
  EXPECT_TRUE(DirectoryExists(dir + u"made/below"));
  EXPECT_EQ(client->CreateNewFileName(dir + u"a", u".txt", false), dir + u"a.txt");
  EXPECT_EQ(client->CreateNewFileName(dir + u"a", u".txt", true), dir + u"a1.txt");
  kxtest::WriteFileBytes(StringToUTF8(dir + u"a.txt"), "");
  kxtest::WriteFileBytes(StringToUTF8(dir + u"a1.txt"), "");
  EXPECT_EQ(client->CreateNewFileName(dir + u"a", u".txt", false), dir + u"a2.txt");
  EXPECT_FALSE(client->Connected());
  EXPECT_FALSE(client->SendString(u"<ALIVE>"));
}

} // namespace
