// The simulator's live mode and script reader, as the client's tests rely on them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include "common/Framing.h"
#include "client/Login.h"
#include "platform/sockets/TcpClient.h"
#include "tests/support/TestSupport.h"
#include "tools/kavrin-queue-sim/LiveMode.h"
#include "tools/kavrin-queue-sim/ScriptedMode.h"

using namespace queuesim;

namespace {

// Waits without limit, so a message that never comes hangs the test, while a closed connection
// throws EIdException. Trim removes any line break left in front of the text by the previous
// message's ending.
String ReadMessage(TIdIOHandler* IO) {
  return Trim(IO->ReadLn(dorvex::kFrameEnd, IdTimeoutInfinite, 0));
}

void SendMessage(TIdIOHandler* IO, const String& Text) {
  IO->Write(Text + u"^^\r\n");
}

// The server must already be started, because Port() has to give the port it really listens on.
// The caller owns the result and frees it.
TIdTCPClient* Connect(const TSimServer& Server) {
  TIdTCPClient* client = New<TIdTCPClient>();
  client->SetHost(u"127.0.0.1");
  client->SetPort(Server.Port());
  client->Connect();
  client->IOHandler()->SetDefStringEncoding(encUTF8);
  return client;
}

// Reads nothing back: the greeting and the login's answer stay in the stream for the caller to
// read or skip.
void LogIn(TIdIOHandler* IO, const TSimConfig& Config) {
  SendMessage(IO, u"<ID>0,\"" + Config.User + u"\",\"" + dorvex::PasswordCode(Config.Password) + u"\"");
}

// Collects what the server traces.
struct TTraceLines {
  // Guards Lines, since the server may trace from its own threads while the test searches.
  std::mutex Lock;
  std::vector<String> Lines;
  void Attach(TSimServer& Server) {
    Server.SetOnTrace([this](const String& Line) {
      std::lock_guard<std::mutex> lock(Lock);
      Lines.push_back(Line);
    });
  }
  // Pos counts from 1 and gives 0 for no match, so any part of a line will do.
  bool Has(const String& Part) {
    std::lock_guard<std::mutex> lock(Lock);
    return std::any_of(Lines.begin(), Lines.end(), [&](const String& L) { return Pos(Part, L) > 0; });
  }
};

} // namespace

TEST(QueueSim, LiveModeGreetsChecksTheLoginAndSendsTraffic) {
  TSimConfig config;
  // Port 0 lets the system pick a free port, so tests can run side by side.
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

  // A refused login leaves the connection open: the correct one follows on the same socket.
  SendMessage(io, u"<ID>0,\"" + config.User + u"\",\"" + dorvex::PasswordCode(u"wrong") + u"\"");
  EXPECT_EQ(ReadMessage(io), u"<NOLOGINALLOWED>");
  SendMessage(io, u"<ID>0,\"" + config.User + u"\",\"" + dorvex::PasswordCode(config.Password) + u"\"");
  // The order matters, as each prefix is matched against the next message read.
  const char16_t* kSnapshot[] = {u"<QUEUELINE>1,Sales,0,0", u"<QUEUELINE>2,",   u"<QUEUELINE>3,",
                                 u"<QUEUELINE>4,",          u"<SHOWLINES>",     u"<TIME>",
                                 u"<U>200,\"Anna ",         u"<Q>,1,0,0,0,0,0,"};
  for (const char16_t* prefix : kSnapshot) {
    String message = ReadMessage(io);
    EXPECT_TRUE(StartsStr(prefix, message)) << StringToUTF8(message);
  }
  // The snapshot's last prefix took the first "<Q>,"; these three make four, one for each queue
  // line. Left unread, they would be counted as part of the batch below.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(StartsStr(u"<Q>,", ReadMessage(io)));
  EXPECT_EQ(server.LoggedIn(), 1);

  // Ten simulated minutes: calls arrive, are answered or abandoned, agents change, the time goes out last.
  server.Step(600);
  // Reading up to "<TIME>" takes exactly one step's messages, because the snapshot's own "<TIME>"
  // is already consumed.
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
  // Eight lines give seven steps, as the comment yields none. The doubled backslashes reach the
  // parser as escapes, so "^\x5e\r\n" becomes "^^" and a line break, while a real newline ends a
  // script line.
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

TEST(QueueSim, AClientThatStopsReadingHoldsUpNobodyAndIsDropped) {
  TSimConfig config;
  config.Port = 0;
  TLiveConfig live;
  live.Queues = 20;
  live.Agents = 400;
  live.StateChangesPerMinute = 5;
  // A low limit against 400 agents' traffic, so that the unread backlog passes it within the
  // loop's 5000 steps.
  live.SendQueueLimit = 64 * 1024;
  TLiveServer server(config, live);
  TTraceLines trace;
  trace.Attach(server);
  server.Start();
  TIdTCPClient* stalled = Connect(server);
  LogIn(stalled->IOHandler(), config);
  TIdTCPClient* reader = Connect(server);
  TIdIOHandler* io = reader->IOHandler();
  LogIn(io, config);
  // A guard against a server that stops sending: the test fails instead of hanging.
  io->SetReadTimeout(30000);
  // IdTimeoutDefault applies the read time-out set above; IdTimeoutInfinite would ignore it. A
  // read that runs out gives an empty string, which ends the batch as failed.
  auto readBatch = [&] {
    String m;
    do
      m = Trim(io->ReadLn(dorvex::kFrameEnd, IdTimeoutDefault, 0));
    while (!m.empty() && !StartsStr(u"<TIME>", m));
    return !m.empty();
  };
  // Skips the greeting and stops at the snapshot's "<TIME>". The "<U>" and "<Q>" messages after it
  // are swallowed by the next batch.
  ASSERT_TRUE(readBatch()); // the snapshot
  // The stalled client's login is handled independently of the reader's, so both must count before
  // traffic starts.
  while (server.LoggedIn() < 2)
    std::this_thread::yield();

  // Every step ends with "<TIME>": the reading client gets each one whole while the other fills its
  // socket and then its queue, until it is dropped.
  int steps = 0;
  for (; steps < 5000 && server.Dropped() == 0; ++steps) {
    server.Step(600);
    ASSERT_TRUE(readBatch()) << "step " << steps;
  }
  // Exactly one: the reader, emptied after each step, was not dropped as well.
  EXPECT_EQ(server.Dropped(), 1);
  EXPECT_TRUE(trace.Has(u"dropped: it fell behind by"));
  server.Step(600);
  EXPECT_TRUE(readBatch());
  // Polled, since the login count may fall later than the drop count rises.
  while (server.LoggedIn() > 1)
    std::this_thread::yield();

  // The dropped client reads what reached its socket, then the end of the connection.
  EXPECT_THROW(for (;;) stalled->IOHandler()->ReadLn(dorvex::kFrameEnd, IdTimeoutInfinite, 0), EIdException);
  stalled->Free();
  reader->Free();
}

TEST(QueueSim, AnOverlongMessageEndsOnlyItsConnection) {
  TSimConfig config;
  config.Port = 0;
  TLiveServer server(config, TLiveConfig());
  TTraceLines trace;
  trace.Attach(server);
  server.Start();
  // Connected before the flood and left unread until after it, to show that its connection
  // survives.
  TIdTCPClient* good = Connect(server);
  TIdTCPClient* flood = Connect(server);
  EXPECT_EQ(ReadMessage(flood->IOHandler()), u"HELLO" + config.Version);
  // Far more than a message may hold, with no "^^": the server stops reading and closes.
  const std::string chunk(64 * 1024, 'x');
  // Early writes may still land in socket buffers, so up to 256 chunks of 64 KiB, 16 MiB in all,
  // are sent until one fails.
  EXPECT_THROW(
      for (int i = 0; i < 256; ++i) flood->IOHandler()->WriteBuffer(chunk.data(), Integer(chunk.size())),
      EIdException);
  EXPECT_THROW(ReadMessage(flood->IOHandler()), EIdException);
  EXPECT_TRUE(trace.Has(u"longer than"));

  TIdIOHandler* io = good->IOHandler();
  EXPECT_EQ(ReadMessage(io), u"HELLO" + config.Version);
  SendMessage(io, u"<TIME>");
  EXPECT_TRUE(StartsStr(u"<TIME>", ReadMessage(io)));
  flood->Free();
  good->Free();
}

TEST(QueueSim, ProgramAnswersHelpAndRefusesUnknownOptions) {
  const std::string program = kxtest::ProgramDir() + "/kavrin-queue-sim";
  // std::system returns a wait status, not the exit code: on Linux a raw 512 means exit code 2,
  // which WEXITSTATUS extracts.
  EXPECT_EQ(WEXITSTATUS(std::system((program + " --help >/dev/null").c_str())), 0);
  EXPECT_EQ(WEXITSTATUS(std::system((program + " --bogus 2>/dev/null").c_str())), 2);
}
