// Scripted mode: every accepted connection plays a table of steps, for tests.
//
//   const TStep kScript[] = {Send(u"HELLO8.0.0.1"), Expect(u"<ID>0,\"wallboard\",\"...\""),
//                            SendRaw("<Q>,1,2^"), Advance(599), SendRaw("^"), Close()};
//
// Connections take the scripts handed to Play in turn; a connection without a script of its own plays
// the last one. Nothing is sent that the table does not say (no greeting of its own).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "tools/kavrin-queue-sim/QueueProtocol.h"

namespace queuesim {

enum TStepKind {
  skSend,         // a text message + "^^"
  skSendRaw,      // bytes as they are (split or coalesced frames, transfer payloads)
  skExpect,       // the next client message equals Text
  skExpectPrefix, // the next client message begins with Text
  skExpectFile,   // the next client message is a file upload named Text with the bytes Bytes
  skExpectStream, // the next client message is a stream upload with tag Text, id Id and the bytes Bytes
  skAdvance,      // time moves on by Ms milliseconds (the advance hook: a test's fake clock)
  skClose,        // the server closes the connection
  skRefuse,       // the server closes the connection and stops listening: later connects are refused
};

struct TStep {
  TStepKind Kind;
  String Text;
  std::string Bytes;
  String Id;
  Int64 Ms = 0;
};

TStep Send(const String& Text);
TStep SendRaw(const std::string& Bytes);
TStep Expect(const String& Text);
TStep ExpectPrefix(const String& Text);
TStep ExpectFile(const String& Name, const std::string& Bytes);
TStep ExpectStream(const String& Tag, const String& Id, const std::string& Bytes);
TStep Advance(Int64 Ms);
TStep Close();
TStep Refuse();

class TScriptedServer : public TSimServer {
 public:
  explicit TScriptedServer(const TSimConfig& Config);
  ~TScriptedServer() override;

  // Queues a script for the next connection.
  void Play(std::vector<TStep> Script);
  // How time moves for skAdvance; Sleep on the runtime's clock when not set.
  void SetAdvance(std::function<void(Int64 Ms)> Advance) { FAdvance = std::move(Advance); }

  // Waits until Count scripts have ended (up to a generous real-time guard); false on the guard.
  bool WaitFinished(Integer Count);
  Integer Finished();
  // Mismatches and errors of every script so far ("step N: ..."), empty when all went as written.
  std::vector<String> Failures();
  // Every message the client sent, in order.
  std::vector<TClientMessage> Received();
  // Whether the server is about to write to a client: a running session is at a step that writes, or a
  // connection no session has taken up yet waits for a script that starts by writing (an earlier
  // session may still be running).
  bool SendDue();
  // Whether the running session is about to write or still writing: at a step that writes, at a read
  // whose message has come while a step that writes or closes follows it, or with written bytes the
  // system has not yet sent to the client.
  bool Writing();

 protected:
  void Session(TIdContext* Context) override;

 private:
  void Fail(const String& What);

  std::mutex FLock;
  std::condition_variable FChanged;
  std::vector<std::vector<TStep>> FScripts;
  std::size_t FNextScript = 0;
  Integer FFinished = 0;
  std::vector<String> FFailures;
  std::vector<TClientMessage> FReceived;
  bool FSessionAtSend = false; // the running session's next step writes
  Int64 FSessionsStarted = 0;
  // The running session's connection, and whether it reads a message that a step writing or closing
  // follows.
  TIdIOHandler* FSessionIO = nullptr;
  bool FReplyAfterRead = false;
  std::function<void(Int64 Ms)> FAdvance;
};

// Reads a script from text, one step a line: "send TEXT", "raw TEXT" (C escapes \r \n \t \\ \xHH),
// "expect TEXT", "expect-prefix TEXT", "advance MS", "close", "refuse"; "#" starts a comment line.
// Raises EConvertError for a line it does not know.
std::vector<TStep> ParseScript(const String& Text);

} // namespace queuesim
