// The framed command server: framing, uploads and their bounds, per-connection state, exact host ids.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <vector>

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
