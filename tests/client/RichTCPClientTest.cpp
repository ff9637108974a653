// The TCP message client against the simulator's scripted mode over loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "client/RichTCPClient.h"
#include "client/Trace.h"
#include "platform/registry/EventLog.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "tests/support/TestSupport.h"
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

  void Attach(TRichTCPClient* C) {
    C->SetOnArrive([this](TObject*, const String& T) { Add([&] { Arrived.push_back(T); }); });
    C->SetOnError([this](TObject*, const String& T) { Add([&] { Errors.push_back(T); }); });
    C->SetOnDisconnect([this](TObject*) { Add([&] { ++Disconnects; }); });
    C->SetOnFileRecieved([this](const String& F, TObject*) { Add([&] { Files.push_back(F); }); });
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

// A clock that counts the socket thread's looks at the monotonic time, so that the test knows its read
// has taken its deadline before moving the fake time on.
class TCountingClock : public IClock {
 public:
  explicit TCountingClock(TFakeClock& Inner) : FInner(Inner), FMain(std::this_thread::get_id()) {}
  Int64 MonotonicMicros() override {
    if (std::this_thread::get_id() != FMain) ++Looks;
    return FInner.MonotonicMicros();
  }
  Int64 UnixMicros() override { return FInner.UnixMicros(); }
  void SleepMicros(Int64 Micros) override { FInner.SleepMicros(Micros); }
  bool WaitFor(std::condition_variable& Cv, std::unique_lock<std::mutex>& Lock, Int64 TimeoutMicros,
               const std::function<bool()>& Pred) override {
    return FInner.WaitFor(Cv, Lock, TimeoutMicros, Pred);
  }
  std::atomic<int> Looks{0};

 private:
  TFakeClock& FInner;
  std::thread::id FMain;
};

TEST_F(RichTCPClientTest, ReadTimesOutAfter600MsOfTheClock) {
  TFakeClock fake;
  TCountingClock clock(fake);
  SetClock(&clock);
  StartAndConnect({SendRaw("HEL"), Expect(u"<GO>"), SendRaw("LO8.1^^"), Expect(u"<BYE>")});
  // Lets the loop leave its 3 ms pause and waits until its read has taken the clock for its deadline.
  auto enterRead = [&] {
    fake.WaitForWaiters(1);
    int looks = clock.Looks;
    fake.Advance(3);
    while (clock.Looks < looks + 3)
      std::this_thread::yield();
  };
  enterRead();
  fake.Advance(599);
  // 599 ms in, the read still waits: the rest of the message completes it.
  Client->SendString(u"<GO>");
  ASSERT_TRUE(Events.Until([&] { return Events.Arrived.size() == 1; }));
  EXPECT_EQ(Events.Arrived.front(), u"HELLO8.1");

  enterRead();
  fake.Advance(599);
  fake.Advance(1);
  // At 600 ms the read gives up and the loop is back in its pause; a time-out raises no event.
  fake.WaitForWaiters(1);
  EXPECT_EQ(Events.Arrived.size(), 1u);
  EXPECT_TRUE(Events.Errors.empty());
  EXPECT_EQ(Events.Disconnects, 0);
  EXPECT_TRUE(Client->Connected());

  Client->SendString(u"<BYE>");
  ExpectScriptPassed();
  Client.reset();
  Server.reset();
  SetClock(nullptr);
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
