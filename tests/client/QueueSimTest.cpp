// The simulator's live mode and script reader, as the client's tests rely on them.
#include <gtest/gtest.h>

#include "client/Framing.h"
#include "client/Login.h"
#include "platform/sockets/TcpClient.h"
#include "tools/kavrin-queue-sim/LiveMode.h"
#include "tools/kavrin-queue-sim/ScriptedMode.h"

using namespace queuesim;

namespace {

String ReadMessage(TIdIOHandler* IO) {
  return Trim(IO->ReadLn(dorvex::kFrameEnd, IdTimeoutInfinite, 0));
}

void SendMessage(TIdIOHandler* IO, const String& Text) {
  IO->Write(Text + u"^^\r\n");
}

} // namespace

TEST(QueueSim, LiveModeGreetsChecksTheLoginAndSendsTraffic) {
  TSimConfig config;
  config.Port = 0;
  TLiveConfig live;
  TLiveServer server(config, live);
  server.Start();
  TIdTCPClient* client = New<TIdTCPClient>();
  client->SetHost(u"127.0.0.1");
  client->SetPort(server.Port());
  client->Connect();
  TIdIOHandler* io = client->IOHandler();
  io->SetDefStringEncoding(encUTF8);
  EXPECT_EQ(ReadMessage(io), u"HELLO" + config.Version);

  SendMessage(io, u"<ID>0,\"" + config.User + u"\",\"" + dorvex::PasswordCode(u"wrong") + u"\"");
  EXPECT_EQ(ReadMessage(io), u"<NOLOGINALLOWED>");
  SendMessage(io, u"<ID>0,\"" + config.User + u"\",\"" + dorvex::PasswordCode(config.Password) + u"\"");
  const char16_t* kSnapshot[] = {u"<QUEUELINE>1,Sales,0,0", u"<QUEUELINE>2,",   u"<QUEUELINE>3,",
                                 u"<QUEUELINE>4,",          u"<SHOWLINES>",     u"<TIME>",
                                 u"<U>200,\"Anna ",         u"<Q>,1,0,0,0,0,0,"};
  for (const char16_t* prefix : kSnapshot) {
    String message = ReadMessage(io);
    EXPECT_TRUE(StartsStr(prefix, message)) << StringToUTF8(message);
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(StartsStr(u"<Q>,", ReadMessage(io)));
  EXPECT_EQ(server.LoggedIn(), 1);

  // Ten simulated minutes: calls arrive, are answered or abandoned, agents change, the time goes out last.
  server.Step(600);
  std::vector<String> batch;
  do
    batch.push_back(ReadMessage(io));
  while (!StartsStr(u"<TIME>", batch.back()));
  for (const char16_t* tag : {u"<+>", u"<->", u"<Q>,", u"<U>", u"<H>"})
    EXPECT_TRUE(std::any_of(batch.begin(), batch.end(), [&](const String& m) { return StartsStr(tag, m); }))
        << StringToUTF8(tag);
  for (const String& m : batch) {
    if (StartsStr(u"<U>", m)) {
      EXPECT_TRUE(EndsStr(u"~~", m)) << StringToUTF8(m);
    }
  }

  SendMessage(io, u"<TIME>");
  EXPECT_TRUE(StartsStr(u"<TIME>", ReadMessage(io)));
  SendMessage(io, u"<BYE>");
  EXPECT_THROW(ReadMessage(io), EIdException);
  client->Free();
}

TEST(QueueSim, ScriptTextReadsEveryStep) {
  std::vector<TStep> script = ParseScript(u"# a comment\n"
                                          u"send HELLO8.0.0.1\n"
                                          u"expect-prefix <ID>0,\n"
                                          u"raw <Q>,1,2^\\x5e\\r\\n\n"
                                          u"advance 600\n"
                                          u"expect <ALIVE>\n"
                                          u"close\n"
                                          u"refuse\n");
  ASSERT_EQ(script.size(), 7u);
  EXPECT_EQ(script[0].Kind, skSend);
  EXPECT_EQ(script[0].Text, u"HELLO8.0.0.1");
  EXPECT_EQ(script[1].Kind, skExpectPrefix);
  EXPECT_EQ(script[2].Bytes, "<Q>,1,2^^\r\n");
  EXPECT_EQ(script[3].Ms, 600);
  EXPECT_EQ(script[6].Kind, skRefuse);
  EXPECT_THROW(ParseScript(u"dance\n"), EConvertError);
}
