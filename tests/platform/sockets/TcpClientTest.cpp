#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Streams.h"
#include "platform/sockets/TcpClient.h"
#include "tests/platform/sockets/Loopback.h"

using kxtest::TLoopbackServer;
using kxtest::WaitUntil;

namespace {

void ServerWrite(TIdContext* AContext, const std::string& Bytes) {
  AContext->Connection()->IOHandler()->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
}

} // namespace

// The server sends its bytes in pieces; every piece but the last is seen to arrive in the client's
// buffer while its ReadLn is still waiting, so each piece comes in a read of its own.
TEST(TcpClient, ReadLnAcrossSegments) {
  struct Case {
    const char* Name;
    std::vector<std::string> Pieces;
    String Terminator;
    std::vector<String> Lines;
  };
  const Case kCases[] = {
      {"terminator split", {"abc^", "^def^^"}, u"^^", {u"abc", u"def"}},
      {"several in one segment", {"one^^two^^^^three^^"}, u"^^", {u"one", u"two", u"", u"three"}},
      {"utf-8 split inside characters",
       {"Gr\xC3", "\xBC\xC3\x9F", "e \xE2\x82", "\xAC \xF0\x9F", "\x98\x80^^"},
       u"^^",
       {u"Grüße € \U0001F600"}},
      {"line feed drops a carriage return", {"first\r", "\nsecond\n"}, u"", {u"first", u"second"}},
      {"long terminator split", {"a<EN", "D", ">b<END>"}, u"<END>", {u"a", u"b"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    TLoopbackServer server;
    auto client = server.Connect();
    TIdContext* peer = server.Accepted(0);
    ASSERT_NE(peer, nullptr);
    TIdIOHandler* io = client->IOHandler();
    io->SetDefStringEncoding(encUTF8);
    auto reading = std::async(std::launch::async, [&] {
      std::vector<String> lines;
      for (std::size_t i = 0; i < c.Lines.size(); ++i)
        lines.push_back(io->ReadLn(c.Terminator, IdTimeoutInfinite));
      return lines;
    });
    std::size_t sent = 0;
    for (std::size_t i = 0; i < c.Pieces.size(); ++i) {
      ServerWrite(peer, c.Pieces[i]);
      sent += c.Pieces[i].size();
      if (i + 1 < c.Pieces.size()) {
        ASSERT_TRUE(WaitUntil([&] { return std::size_t(io->InputBuffer()->Size()) == sent; }));
      }
    }
    EXPECT_EQ(reading.get(), c.Lines);
    EXPECT_FALSE(io->ReadLnTimedout());
    EXPECT_TRUE(io->InputBufferIsEmpty());
  }
}

TEST(TcpClient, TextEncodingAndLineLimit) {
  TLoopbackServer server;
  auto client = server.Connect();
  TIdContext* peer = server.Accepted(0);
  ASSERT_NE(peer, nullptr);
  TIdIOHandler* io = client->IOHandler();

  // The default encoding is ASCII both ways; UTF-8 when set.
  ServerWrite(peer, "Gr\xC3\xBC\xC3\x9F"
                    "e^^");
  EXPECT_EQ(io->ReadLn(u"^^", IdTimeoutInfinite), u"Gr????e");
  io->Write(u"Grüße^^");
  io->SetDefStringEncoding(encUTF8);
  io->WriteLn(u"Grüße^^");
  TIdIOHandler* peerIO = peer->Connection()->IOHandler();
  peerIO->SetDefStringEncoding(encUTF8);
  // Write on the client, read on the server (its connection thread only waits for the end, so the
  // read has to wait for the bytes that thread may already have buffered).
  EXPECT_EQ(peerIO->ReadLn(u"^^", IdTimeoutInfinite), u"Gr??e");
  EXPECT_EQ(peerIO->ReadLn(u"^^", IdTimeoutInfinite), u"Grüße");
  EXPECT_EQ(peerIO->ReadLn(), u"");

  // A line longer than the limit raises; the limit counts bytes before the terminator.
  ServerWrite(peer, "12345^^123456^^");
  EXPECT_EQ(io->ReadLn(u"^^", IdTimeoutInfinite, 5), u"12345");
  EXPECT_THROW(io->ReadLn(u"^^", IdTimeoutInfinite, 5), EIdReadLnMaxLineLengthExceeded);
  io->SetMaxLineLength(0);
  EXPECT_EQ(io->ReadLn(u"^^", IdTimeoutInfinite), u"123456");
}

TEST(TcpClient, ReadTimeoutRunsOnTheClock) {
  // The clock outlives the server, whose connection threads read it until they end.
  TFakeClock clock;
  TLoopbackServer server;
  auto client = server.Connect();
  TIdContext* peer = server.Accepted(0);
  ASSERT_NE(peer, nullptr);
  TIdIOHandler* io = client->IOHandler();
  SetClock(&clock);

  // Short of the time-out, the line that comes is read.
  auto early = std::async(std::launch::async, [&] { return io->ReadLn(u"^^", 600); });
  clock.Advance(599);
  ServerWrite(peer, "ok^^");
  EXPECT_EQ(early.get(), u"ok");
  EXPECT_FALSE(io->ReadLnTimedout());

  // With nothing coming, the read ends empty once the clock has gone past the time-out; what came in
  // part stays buffered for the next read.
  ServerWrite(peer, "par");
  auto late = std::async(std::launch::async, [&] { return io->ReadLn(u"^^", 600); });
  while (late.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    clock.Advance(100);
    std::this_thread::yield();
  }
  EXPECT_EQ(late.get(), u"");
  EXPECT_TRUE(io->ReadLnTimedout());
  ServerWrite(peer, "tial^^");
  EXPECT_EQ(io->ReadLn(u"^^", 600), u"partial");
  EXPECT_FALSE(io->ReadLnTimedout());

  // A byte read past ReadTimeout raises.
  client->SetReadTimeout(250);
  auto bytes = std::async(std::launch::async, [&] {
    TIdBytes buffer;
    io->ReadBytes(buffer, 10);
  });
  while (bytes.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    clock.Advance(100);
    std::this_thread::yield();
  }
  EXPECT_THROW(bytes.get(), EIdReadTimeout);
  SetClock(nullptr);
}

TEST(TcpClient, ConnectFailuresCarryThePlatformCode) {
  // A port nobody listens on: take a free one from a server that then stops.
  TIdPort closedPort;
  {
    TLoopbackServer gone;
    closedPort = gone.Port();
  }
  struct Case {
    String Host;
    TIdPort Port;
    Integer Code;
    String Text;
  };
  const Case kCases[] = {
      {u"127.0.0.1", closedPort, 10061, u"Socket Error # 10061\r\nConnection refused."},
      {u"no-such-host.invalid", 80, 11001, u"Socket Error # 11001\r\nHost not found."},
  };
  for (const Case& c : kCases) {
    TOwned<TIdTCPClient> client(New<TIdTCPClient>());
    client->SetHost(c.Host);
    client->SetPort(c.Port);
    client->SetConnectTimeout(10000);
    bool connectedEvent = false;
    client->SetOnConnected([&](TObject*) { connectedEvent = true; });
    try {
      client->Connect();
      ADD_FAILURE() << "connected to " << StringToUTF8(c.Host);
    } catch (EIdSocketError& E) {
      EXPECT_EQ(E.LastError(), c.Code);
      EXPECT_EQ(E.Message(), c.Text);
    }
    EXPECT_FALSE(connectedEvent);
    EXPECT_FALSE(client->Connected());
    EXPECT_THROW(client->IOHandler()->Write(u"x"), EIdNotConnected);
  }
}

TEST(TcpClient, PeerClosingMidMessage) {
  TLoopbackServer server;
  auto client = server.Connect();
  TIdContext* peer = server.Accepted(0);
  ASSERT_NE(peer, nullptr);
  TIdIOHandler* io = client->IOHandler();
  ServerWrite(peer, "done^^partial");
  // Under the list lock, as the connection's thread frees it once it sees the close.
  server.Server()->Contexts()->LockList();
  peer->Connection()->Disconnect();
  server.Server()->Contexts()->UnlockList();

  EXPECT_EQ(io->ReadLn(u"^^", IdTimeoutInfinite), u"done");
  try {
    io->ReadLn(u"^^", IdTimeoutInfinite);
    ADD_FAILURE() << "read past the close";
  } catch (EIdConnClosedGracefully& E) {
    EXPECT_EQ(E.Message(), u"Connection Closed Gracefully.");
  }
  EXPECT_TRUE(io->ClosedGracefully());
  EXPECT_TRUE(io->Opened());
  // The unread rest still counts as connected until it is thrown away.
  EXPECT_EQ(io->InputBuffer()->Size(), 7);
  EXPECT_TRUE(client->Connected());
  TIdBytes rest;
  EXPECT_THROW(io->ReadBytes(rest, 8), EIdConnClosedGracefully);
  EXPECT_EQ(io->InputBuffer()->Size(), 7); // a short read takes nothing
  io->InputBuffer()->Clear();
  EXPECT_FALSE(client->Connected());
  EXPECT_THROW(io->CheckForDisconnect(), EIdConnClosedGracefully);

  bool disconnected = false;
  client->SetOnDisconnected([&](TObject* Sender) { disconnected = Sender == client.get(); });
  client->Disconnect();
  EXPECT_TRUE(disconnected);
  EXPECT_FALSE(io->Opened());
}

// A text line followed by a block of raw bytes, as the in-band file transfers send them: the line is
// read through the buffer and the block partly from the buffer, partly straight from the socket.
TEST(TcpClient, LineThenExactByteCounts) {
  std::string block(300000, '\0');
  for (std::size_t i = 0; i < block.size(); ++i)
    block[i] = static_cast<char>(i * 7 + i / 251);
  TLoopbackServer server([&](TIdContext* AContext) {
    TIdIOHandler* io = AContext->Connection()->IOHandler();
    String header = io->ReadLn(u"^^", IdTimeoutInfinite);
    TIdBytes bytes;
    io->ReadBytes(bytes, StrToInt(header));
    io->Write(u"<FILE>" + header + u"^^");
    io->Write(bytes);
  });
  auto client = server.Connect();
  TIdIOHandler* io = client->IOHandler();
  io->Write(IntToStr(Int64(block.size())) + u"^^");
  io->WriteBuffer(block.data(), static_cast<Integer>(block.size()));

  EXPECT_EQ(io->ReadLn(u"^^", IdTimeoutInfinite), u"<FILE>300000");
  TIdBytes first;
  io->ReadBytes(first, 10);
  io->ReadBytes(first, 99990);
  TOwned<TBytesStream> rest(New<TBytesStream>());
  io->ReadStream(rest.get(), 200000);
  EXPECT_EQ(std::string(first.begin(), first.end()), block.substr(0, 100000));
  TBytes tail = rest->Bytes();
  EXPECT_EQ(std::string(tail.begin(), tail.end()), block.substr(100000));

  // And back through the stream writer: the whole stream, from its start.
  io->Write(u"200000^^");
  io->Write(rest.get());
  EXPECT_EQ(io->ReadLn(u"^^", IdTimeoutInfinite), u"<FILE>200000");
  TIdBytes echoed;
  io->ReadBytes(echoed, 200000, false);
  EXPECT_EQ(std::string(echoed.begin(), echoed.end()), block.substr(100000));
}

// Whatever is there, up to the limit: first what the buffer holds, then what the socket brings; nothing
// within the time-out gives 0, and the peer's close raises once nothing is left.
TEST(TcpClient, ReadAvailableTakesWhatIsThere) {
  TFakeClock clock;
  TLoopbackServer server;
  auto client = server.Connect();
  TIdContext* peer = server.Accepted(0);
  ASSERT_NE(peer, nullptr);
  SetClock(&clock);
  TIdIOHandler* io = client->IOHandler();
  ServerWrite(peer, "line^^rest");
  EXPECT_EQ(io->ReadLn(u"^^", IdTimeoutInfinite), u"line");
  char buf[8] = {};
  ASSERT_TRUE(WaitUntil([&] {
    io->CheckForDataOnSource(0);
    return io->InputBuffer()->Size() == 4;
  }));
  EXPECT_EQ(io->ReadAvailable(buf, 3, 0), 3);
  EXPECT_EQ(std::string(buf, 3), "res");
  EXPECT_EQ(io->ReadAvailable(buf, 8, 0), 1);
  EXPECT_EQ(buf[0], 't');

  auto timed = std::async(std::launch::async, [&] { return io->ReadAvailable(buf, 8, 600); });
  while (timed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    clock.Advance(100);
    std::this_thread::yield();
  }
  EXPECT_EQ(timed.get(), 0);

  ServerWrite(peer, "0123456789");
  int got = 0;
  ASSERT_TRUE(WaitUntil([&] { return (got = io->ReadAvailable(buf, 8, 0)) > 0; }));
  std::string all(buf, static_cast<std::size_t>(got));
  while (all.size() < 10) {
    const int more = io->ReadAvailable(buf, 8, IdTimeoutInfinite);
    all.append(buf, static_cast<std::size_t>(more));
  }
  EXPECT_EQ(all, "0123456789");

  server.Server()->Contexts()->LockList();
  peer->Connection()->Disconnect();
  server.Server()->Contexts()->UnlockList();
  EXPECT_THROW(io->ReadAvailable(buf, 8, IdTimeoutInfinite), EIdConnClosedGracefully);
  SetClock(nullptr);
}

// What another thread may ask without reading or waiting: bytes the peer sent wait on the socket, then
// in the buffer, until they are read; the peer's close counts as input; written bytes leave at once on
// a quiet connection. The server counts the connection it handed over, and none waits in its queue.
TEST(TcpClient, PendingInputAndOutputAreSeenWithoutReading) {
  TLoopbackServer server;
  auto client = server.Connect();
  TIdContext* peer = server.Accepted(0);
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(server.Server()->ConnectionsAccepted(), 1);
  EXPECT_FALSE(server.Server()->ConnectionQueued());
  TIdIOHandler* io = client->IOHandler();
  EXPECT_FALSE(io->InputPending());
  ServerWrite(peer, "ab");
  ASSERT_TRUE(WaitUntil([&] { return io->InputPending(); }));
  ASSERT_TRUE(WaitUntil([&] { return io->CheckForDataOnSource(0) || io->InputBuffer()->Size() == 2; }));
  EXPECT_TRUE(io->InputPending()); // now in the buffer
  char buf[4] = {};
  EXPECT_EQ(io->ReadAvailable(buf, 4, 0), 2);
  EXPECT_FALSE(io->InputPending());

  io->Write(u"x");
  EXPECT_TRUE(WaitUntil([&] { return !io->OutputPending(); }));

  server.Server()->Contexts()->LockList();
  peer->Connection()->Disconnect();
  server.Server()->Contexts()->UnlockList();
  EXPECT_TRUE(WaitUntil([&] { return io->InputPending(); }));
}
