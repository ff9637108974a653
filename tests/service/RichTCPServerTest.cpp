// The framed command server: framing, uploads and their bounds, per-connection state, exact host ids.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "service/RichTCPServerUnit.h"
#include "tests/service/ServiceTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace quilmar;
using svctest::TFramedClient;
using svctest::WaitUntil;

namespace {

class RichTCPServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = kxtest::MakeTempDir("richtcp");
    Server = New<TRichTCPServer>(nullptr, UTF8ToString(Dir));
    Server->SetOnProcess([this](TIdContext* C, const String& M, TObject*) {
      std::lock_guard<std::mutex> g(Lock);
      Messages.push_back(StringToUTF8(M));
      Senders.push_back(StringToUTF8(TRichTCPServer::ConnectionId(C)));
    });
    Server->SetOnDisconnect([this](TIdContext*, TObject*) {
      std::lock_guard<std::mutex> g(Lock);
      ++Disconnects;
    });
    Server->SetOnFileRecieved([this](const String& Name, TObject*) {
      std::lock_guard<std::mutex> g(Lock);
      Files.push_back(StringToUTF8(Name));
    });
    Server->SetOnTrace([this](TObject*, Integer Level, const String& Text) {
      std::lock_guard<std::mutex> g(Lock);
      Traces.push_back(std::to_string(Level) + " " + StringToUTF8(Text));
    });
    Server->Listen(0);
    Port = Server->ListeningPort();
  }
  void TearDown() override { FreeAndNil(Server); }

  std::vector<std::string> Snapshot(std::vector<std::string>& V) {
    std::lock_guard<std::mutex> g(Lock);
    return V;
  }
  size_t Count(std::vector<std::string>& V) {
    std::lock_guard<std::mutex> g(Lock);
    return V.size();
  }
  int DisconnectCount() {
    std::lock_guard<std::mutex> g(Lock);
    return Disconnects;
  }
  bool Traced(const std::string& Part) {
    for (const std::string& t : Snapshot(Traces))
      if (t.find(Part) != std::string::npos) return true;
    return false;
  }

  std::string Dir;
  TRichTCPServer* Server = nullptr;
  Word Port = 0;
  std::mutex Lock;
  std::vector<std::string> Messages, Senders, Files, Traces;
  int Disconnects = 0;
};

TEST_F(RichTCPServerTest, FramedLinesAreTrimmedAndEmptyOnesIgnored) {
  TFramedClient c(Port);
  // Two messages in one segment, blanks and a CR LF left behind, an empty message, then UTF-8 text.
  c.Send("  HELLO8.1 ^^\r\n<BYE>^^^^   ^^\r\n\xc3\xa4rger^^");
  ASSERT_TRUE(WaitUntil([&] { return Count(Messages) == 3; }));
  EXPECT_EQ(Snapshot(Messages), (std::vector<std::string>{"HELLO8.1", "<BYE>", "\xc3\xa4rger"}));
  const std::string id = Snapshot(Senders)[0];
  EXPECT_EQ(id.rfind("127.0.0.1:", 0), 0u) << id;
}

TEST_F(RichTCPServerTest, UploadStoresTheFileAndReplacesAnOldOne) {
  kxtest::WriteFileBytes(Dir + "/new.bin", "old content, longer than the new one");
  TFramedClient c(Port);
  const std::string payload("bin\0ary\r\n^^data", 15);
  c.SendFile("new.bin", payload);
  c.SendMessage("AFTER");
  ASSERT_TRUE(WaitUntil([&] { return Count(Messages) == 1; }));
  EXPECT_EQ(Snapshot(Files), std::vector<std::string>{Dir + "/new.bin"});
  EXPECT_EQ(kxtest::ReadFileBytes(Dir + "/new.bin"), payload);
  EXPECT_EQ(Snapshot(Messages)[0], "AFTER");
}

TEST_F(RichTCPServerTest, UploadNameThatIsNoPlainFileNameIsRefusedAndItsBytesSkipped) {
  const std::string outside = kxtest::MakeTempDir("richtcp-outside");
  const std::string names[] = {
      "../richtcp-outside/evil.txt", "sub/evil.txt", "..\\evil.txt", "..", "C:evil.txt", "/tmp/evil.txt"};
  TFramedClient c(Port);
  for (const std::string& name : names)
    c.SendFile(name, "EVIL^^<REPLACE>x|y^^");
  c.SendMessage("AFTER");
  ASSERT_TRUE(WaitUntil([&] { return Count(Messages) == 1; }));
  EXPECT_EQ(Snapshot(Messages)[0], "AFTER"); // the refused bytes never became messages
  EXPECT_TRUE(Snapshot(Files).empty());
  EXPECT_TRUE(std::filesystem::is_empty(outside));
  EXPECT_TRUE(std::filesystem::is_empty(Dir));
  EXPECT_TRUE(Traced("-1 Upload from 127.0.0.1:"));
}

TEST_F(RichTCPServerTest, UploadWithABadSizeCreatesNothingAndEndsTheConnection) {
  struct Case {
    const char* Size;
  };
  const Case kCases[] = {{"abc"}, {"-5"}, {""}, {"999999999999"}};
  int n = 0;
  for (const Case& k : kCases) {
    TFramedClient c(Port);
    c.Send(std::string("<FILE>^^bad.txt\r\n") + k.Size + "\r\n\r\nHELLO^^");
    ++n;
    ASSERT_TRUE(WaitUntil([&] { return DisconnectCount() == n; })) << k.Size;
  }
  EXPECT_FALSE(std::filesystem::exists(Dir + "/bad.txt"));
  EXPECT_TRUE(Snapshot(Files).empty());
  EXPECT_TRUE(Snapshot(Messages).empty());
}

TEST_F(RichTCPServerTest, StalledUploadDoesNotHoldTheServerAtStop) {
  TFramedClient c(Port);
  c.Send("<FILE>^^stalled.bin\r\n1000000\r\nonly a few bytes");
  // The upload goes to a temporary file beside its name.
  ASSERT_TRUE(WaitUntil([&] { return !std::filesystem::is_empty(Dir); }));
  EXPECT_FALSE(std::filesystem::exists(Dir + "/stalled.bin"));
  FreeAndNil(Server); // closes the connection under the reading thread and waits for it
  EXPECT_TRUE(std::filesystem::is_empty(Dir)); // no partial file is left
}

// What a client sent before it closed is read and handled; an upload cut short by the close is dropped
// with its temporary file and a trace line, and so is the start of a message without its terminator.
TEST_F(RichTCPServerTest, WhatAClientSentBeforeClosingIsHandled) {
  const std::string payload(200000, 'p');
  struct Case {
    const char* What;
    std::string Bytes;
    const char* File;    // the upload that must land, or null
    const char* Message; // the message that must be handled, or null
    const char* Dropped; // the trace line of what was dropped, or null
  };
  const Case kCases[] = {
      {"an upload, then the close",
       "<FILE>^^whole.bin\r\n" + std::to_string(payload.size()) + "\r\n" + payload, "whole.bin", nullptr,
       nullptr},
      {"a message, then the close", "LAST WORDS^^", nullptr, "LAST WORDS", nullptr},
      {"an upload cut short by the close",
       "<FILE>^^cut.bin\r\n" + std::to_string(payload.size()) + "\r\n" + payload.substr(0, 1000), nullptr,
       nullptr, "Error recieving file"},
      {"a message without its terminator", "<REPLACE>half", nullptr, nullptr, "unfinished message"},
  };
  int n = 0;
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.What);
    for (int round = 0; round < 5; ++round) {
      const size_t files = Count(Files), messages = Count(Messages);
      {
        TFramedClient c(Port);
        c.Send(k.Bytes);
      } // closed at once
      ++n;
      ASSERT_TRUE(WaitUntil([&] { return DisconnectCount() == n; }));
      if (k.File) {
        ASSERT_EQ(Count(Files), files + 1);
        EXPECT_EQ(kxtest::ReadFileBytes(Dir + "/" + k.File), payload);
      }
      if (k.Message) {
        ASSERT_EQ(Count(Messages), messages + 1);
        EXPECT_EQ(Snapshot(Messages).back(), k.Message);
      }
      if (k.Dropped) {
        EXPECT_TRUE(Traced(k.Dropped));
      }
    }
  }
  for (const auto& e : std::filesystem::directory_iterator(Dir))
    EXPECT_EQ(e.path().filename(), "whole.bin"); // no temporary and no cut file is left
}

// The transfer's idle limit counts time without bytes: an upload whose bytes keep coming, however
// slowly, lands; one whose bytes stop is given up after the limit. Paced by the fake clock.
TEST_F(RichTCPServerTest, SlowUploadLandsWhileItsBytesKeepComing) {
  TFakeClock clock;
  SetClock(&clock);
  Server->SetTransferIdleMs(1000);
  TFramedClient c(Port);
  const int kChunks = 12, kChunk = 100;
  c.Send("<FILE>^^slow.bin\r\n" + std::to_string(kChunks * kChunk) + "\r\n");
  auto received = [&] {
    for (const auto& e : std::filesystem::directory_iterator(Dir))
      if (e.path().extension() == ".kxpart") return static_cast<Int64>(std::filesystem::file_size(e.path()));
    return Int64(-1);
  };
  for (int i = 0; i < kChunks; ++i) {
    c.Send(std::string(kChunk, static_cast<char>('a' + i)));
    if (i + 1 < kChunks) {
      ASSERT_TRUE(WaitUntil([&] { return received() == (i + 1) * kChunk; })) << i;
      clock.Advance(600); // 7.2 s in all, never 1 s without bytes
    }
  }
  ASSERT_TRUE(WaitUntil([&] { return Count(Files) == 1; }));
  EXPECT_EQ(std::filesystem::file_size(Dir + "/slow.bin"), static_cast<uintmax_t>(kChunks * kChunk));

  c.Send("<FILE>^^stops.bin\r\n1000\r\nonly this");
  ASSERT_TRUE(WaitUntil([&] { return received() == 9; }));
  clock.Advance(1100);
  ASSERT_TRUE(WaitUntil([&] { return DisconnectCount() == 1; }));
  EXPECT_TRUE(Traced("No bytes for 1000 ms"));
  EXPECT_FALSE(std::filesystem::exists(Dir + "/stops.bin"));
  SetClock(nullptr);
}

// Without a stream handler a stream's bytes are read past, not held, and what follows is handled.
TEST_F(RichTCPServerTest, StreamsNobodyTakesAreSkipped) {
  TFramedClient c(Port);
  const std::string bytes(4 * 1024 * 1024, 's');
  c.Send("<STREAM>^^tag\r\nid\r\n" + std::to_string(bytes.size()) + "\r\n" + bytes);
  c.SendMessage("AFTER");
  ASSERT_TRUE(WaitUntil([&] { return Count(Messages) == 1; }));
  EXPECT_EQ(Snapshot(Messages)[0], "AFTER");
  EXPECT_TRUE(Traced("-2 Stream tag from 127.0.0.1:"));
  EXPECT_TRUE(Traced("(4194304 bytes) skipped"));
}

// Connections over the server's limits are turned away at once with a trace line; the others are
// served, and a place that frees up is taken again.
TEST_F(RichTCPServerTest, ConnectionsOverTheLimitsAreRefused) {
  EXPECT_EQ(Server->MaxConnections(), TRichTCPServer::kMaxConnections);
  EXPECT_EQ(Server->MaxConnectionsPerAddress(), TRichTCPServer::kMaxConnectionsPerAddress);
  Server->SetMaxConnectionsPerAddress(2);
  auto first = std::make_unique<TFramedClient>(Port);
  TFramedClient second(Port);
  first->SendMessage("one");
  second.SendMessage("two");
  ASSERT_TRUE(WaitUntil([&] { return Count(Messages) == 2; }));
  {
    TFramedClient third(Port);
    bool closed = false;
    try {
      third.Reply(30000);
    } catch (const EIdConnClosedGracefully&) {
      closed = true; // closed without a word
    }
    EXPECT_TRUE(closed);
  }
  EXPECT_TRUE(Traced("-1 Connection from 127.0.0.1 refused: already 2 connections from 127.0.0.1"));
  first.reset();
  // The limit counts every connection the server holds, a closing one too, until its thread has let it
  // go: the place is free once the server's list is down to one.
  ASSERT_TRUE(WaitUntil([&] { return Server->Contexts()->Count() == 1; }));
  TFramedClient fourth(Port);
  fourth.SendMessage("four");
  ASSERT_TRUE(WaitUntil([&] { return Count(Messages) == 3; }));
  EXPECT_EQ(Snapshot(Messages)[2], "four");
}

TEST_F(RichTCPServerTest, DisconnectIsReportedOncePerConnection) {
  {
    TFramedClient a(Port), b(Port);
    a.SendMessage("first"); // the first message on one connection changes nothing for the others
    ASSERT_TRUE(WaitUntil([&] { return Count(Messages) == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return Server->NumClients() == 2; }));
  }
  ASSERT_TRUE(WaitUntil([&] { return DisconnectCount() == 2 && Server->NumClients() == 0; }));
  TFramedClient c(Port);
  c.SendMessage("x");
  ASSERT_TRUE(WaitUntil([&] { return Count(Messages) == 2; }));
  EXPECT_EQ(DisconnectCount(), 2);
}

TEST_F(RichTCPServerTest, SendsReachExactlyTheNamedConnections) {
  TFramedClient a(Port), b(Port);
  a.SendMessage("a");
  b.SendMessage("b");
  ASSERT_TRUE(WaitUntil([&] { return Count(Messages) == 2; }));
  const auto senders = Snapshot(Senders);
  const String idA = UTF8ToString(senders[Snapshot(Messages)[0] == "a" ? 0 : 1]);
  const String idB = UTF8ToString(senders[Snapshot(Messages)[0] == "a" ? 1 : 0]);

  // A longer id that contains A's id as a prefix names nobody.
  EXPECT_FALSE(Server->SendString(idA + u"1", u"none"));
  EXPECT_TRUE(Server->SendString(idA, u"<DONE>"));
  EXPECT_TRUE(Server->SendString(idA + u"," + idB, u"both"));
  EXPECT_TRUE(Server->BroadcastData(u"<OPEN>", String(), false));
  EXPECT_TRUE(Server->SendString(String(), u"all"));
  EXPECT_EQ(a.Reply(), "<DONE>");
  EXPECT_EQ(a.Reply(), "both");
  EXPECT_EQ(a.Reply(), "<OPEN>");
  EXPECT_EQ(a.Reply(), "all");
  EXPECT_EQ(b.Reply(), "both");
  EXPECT_EQ(b.Reply(), "<OPEN>");
  EXPECT_EQ(b.Reply(), "all");

  TOwned<TStringList> ids(Server->GetConnectionList());
  EXPECT_EQ(ids->Count(), 2);
  Server->SetUseEOL(true);
  Server->BroadcastDataExcept(idB, u"eol");
  EXPECT_EQ(a.Reply(), "eol");
  EXPECT_EQ(StringToUTF8(a.Client()->IOHandler()->ReadLn(u"\n", 5000)), ""); // the CR LF after "^^"
}

TEST(RichTCPServerNames, PlainFileNames) {
  struct Case {
    const char16_t* Name;
    bool Plain;
  };
  const Case kCases[] = {
      {u"app.exe", true}, {u"with blank.txt", true}, {u"..x", true},   {u"", false},    {u".", false},
      {u"..", false},     {u"a/b", false},           {u"a\\b", false}, {u"C:x", false}, {u"a\tb", false}};
  for (const Case& k : kCases)
    EXPECT_EQ(IsPlainFileName(k.Name), k.Plain) << StringToUTF8(k.Name);
}

TEST(RichTCPServerNames, DecimalTextCode) {
  struct Case {
    const char16_t* In;
    const char16_t* Out;
  };
  const Case kCases[] = {
      {u"065066", u"AB"}, {u"<DONE>", u"<DONE>"}, {u"065x66", u"x66"}, {u"094094", u"^^"}, {u"", u""}};
  for (const Case& k : kCases)
    EXPECT_EQ(TRichTCPServer::UTF8ToStr(k.In), String(k.Out)) << StringToUTF8(k.In);
}

} // namespace
