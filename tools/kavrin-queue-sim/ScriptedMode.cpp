// Scripted mode of the queue-server simulator.
#include "tools/kavrin-queue-sim/ScriptedMode.h"

#include <cctype>
#include <chrono>
#include <cstdlib>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Strings.h"
#include "platform/sockets/TcpServer.h"

namespace queuesim {

// The builders fill a step in the order kind, text, bytes, id, milliseconds; what a kind does not
// use stays empty or 0.
TStep Send(const String& Text) {
  return TStep{skSend, Text, {}, {}, 0};
}
TStep SendRaw(const std::string& Bytes) {
  return TStep{skSendRaw, {}, Bytes, {}, 0};
}
TStep Expect(const String& Text) {
  return TStep{skExpect, Text, {}, {}, 0};
}
TStep ExpectPrefix(const String& Text) {
  return TStep{skExpectPrefix, Text, {}, {}, 0};
}
TStep ExpectFile(const String& Name, const std::string& Bytes) {
  return TStep{skExpectFile, Name, Bytes, {}, 0};
}
// The tag travels in Text, which Session compares with the message's Name.
TStep ExpectStream(const String& Tag, const String& Id, const std::string& Bytes) {
  return TStep{skExpectStream, Tag, Bytes, Id, 0};
}
TStep Advance(Int64 Ms) {
  return TStep{skAdvance, {}, {}, {}, Ms};
}
TStep Close() {
  return TStep{skClose, {}, {}, {}, 0};
}
TStep Refuse() {
  return TStep{skRefuse, {}, {}, {}, 0};
}

TScriptedServer::TScriptedServer(const TSimConfig& Config) : TSimServer(Config) {}

// Running sessions use this class's lock, scripts and lists, so they have to end before those
// members are destroyed.
TScriptedServer::~TScriptedServer() {
  Stop();
}

// Scripts queue up, one per connection, and the last one repeats: with two scripts, the third
// connection plays the second again.
void TScriptedServer::Play(std::vector<TStep> Script) {
  std::lock_guard<std::mutex> lock(FLock);
  FScripts.push_back(std::move(Script));
}

// Failures are collected, not thrown, so a session goes on after a wrong message and one run can
// report several.
void TScriptedServer::Fail(const String& What) {
  std::lock_guard<std::mutex> lock(FLock);
  FFailures.push_back(What);
}

// Count is compared with the running total of finished sessions, so this returns at once when the
// total is already reached. It gives up with false after 30 real seconds.
bool TScriptedServer::WaitFinished(Integer Count) {
  std::unique_lock<std::mutex> lock(FLock);
  return FChanged.wait_for(lock, std::chrono::seconds(30), [&] { return FFinished >= Count; });
}

namespace {
// A step past the end counts as no write, so Session can ask about the next step even after a
// close has moved step to the end.
bool Writes(const std::vector<TStep>& Script, std::size_t Step) {
  return Step < Script.size() && (Script[Step].Kind == skSend || Script[Step].Kind == skSendRaw);
}

bool Reads(const std::vector<TStep>& Script, std::size_t Step) {
  if (Step >= Script.size()) return false;
  const TStepKind kind = Script[Step].Kind;
  return kind == skExpect || kind == skExpectPrefix || kind == skExpectFile || kind == skExpectStream;
}

// A read whose message, once it has come, makes the session write or close at once.
bool ReplyFollows(const std::vector<TStep>& Script, std::size_t Step) {
  // Only the very next step matters: expect then send gives true, but expect, advance, send gives
  // false, because the advance comes first.
  if (!Reads(Script, Step) || Step + 1 >= Script.size()) return false;
  const TStepKind next = Script[Step + 1].Kind;
  return Writes(Script, Step + 1) || next == skClose || next == skRefuse;
}
} // namespace

bool TScriptedServer::SendDue() {
  // A connection is on its way to a session while it waits to be accepted or has been accepted and no
  // session has taken it up. Counted around the look at the queue, so that one accepted meanwhile is
  // seen.
  const Int64 before = ConnectionsAccepted();
  const bool queued = ConnectionQueued();
  const Int64 accepted = ConnectionsAccepted();
  std::lock_guard<std::mutex> lock(FLock);
  if (FSessionAtSend) return true;
  // With three connections accepted and two sessions started, 3 > 2 says that one is still on its
  // way.
  const bool onItsWay = queued || accepted != before || accepted > FSessionsStarted;
  // Such a connection plays the next script (the last one once they run out), whether or not an earlier
  // session is still running: that one may not have seen its client go yet.
  return onItsWay && !FScripts.empty() && Writes(FScripts[std::min(FNextScript, FScripts.size() - 1)], 0);
}

// Looks at one connection only, the one in FSessionIO, which a newer session replaces with its
// own. Input that has arrived counts as writing when the step reading it is followed at once by a
// send or a close.
bool TScriptedServer::Writing() {
  std::lock_guard<std::mutex> lock(FLock);
  if (FSessionAtSend) return true;
  return FSessionIO && (FSessionIO->OutputPending() || (FReplyAfterRead && FSessionIO->InputPending()));
}

Integer TScriptedServer::Finished() {
  std::lock_guard<std::mutex> lock(FLock);
  return FFinished;
}

std::vector<String> TScriptedServer::Failures() {
  std::lock_guard<std::mutex> lock(FLock);
  return FFailures;
}

std::vector<TClientMessage> TScriptedServer::Received() {
  std::lock_guard<std::mutex> lock(FLock);
  return FReceived;
}

namespace {
String Describe(const TClientMessage& M) {
  switch (M.Kind) {
  case TClientMessage::cmFile:
    return u"file " + M.Name + u" (" + IntToStr(static_cast<Int64>(M.Data.size())) + u" bytes)";
  case TClientMessage::cmStream:
    return u"stream " + M.Name + u"," + M.Id + u" (" + IntToStr(static_cast<Int64>(M.Data.size())) +
           u" bytes)";
  default:
    return u"[" + M.Text + u"]";
  }
}
} // namespace

// Plays one script against one connection. Between steps it publishes under FLock what comes next,
// so that SendDue and Writing can judge from other threads. A message that does not match is noted
// and the script continues; an exception ends it.
void TScriptedServer::Session(TIdContext* Context) {
  std::vector<TStep> script;
  {
    std::lock_guard<std::mutex> lock(FLock);
    if (!FScripts.empty()) {
      std::size_t index = std::min(FNextScript, FScripts.size() - 1);
      // A copy, since a later Play may reallocate FScripts while these steps are still running.
      script = FScripts[index];
      ++FNextScript;
    }
    // Set in the same locked block that counts the session as started; otherwise SendDue could
    // find the connection no longer on its way and its first send not yet announced.
    FSessionAtSend = Writes(script, 0);
    ++FSessionsStarted;
  }
  TIdIOHandler* io = Context->Connection()->IOHandler();
  {
    std::lock_guard<std::mutex> lock(FLock);
    FSessionIO = io;
    FReplyAfterRead = ReplyFollows(script, 0);
  }
  std::size_t step = 0;
  try {
    for (; step < script.size(); ++step) {
      const TStep& s = script[step];
      const String where = u"step " + IntToStr(static_cast<Int64>(step + 1)) + u": ";
      switch (s.Kind) {
      case skSend:
        WriteMessage(io, s.Text);
        break;
      case skSendRaw:
        WriteBytes(io, s.Bytes);
        break;
      case skExpect:
      case skExpectPrefix:
      case skExpectFile:
      case skExpectStream: {
        TClientMessage m;
        // Read before FLock is taken: this blocks until the client sends something, and holding
        // the lock would block the query methods as well.
        ReadClientMessage(io, m);
        {
          std::lock_guard<std::mutex> lock(FLock);
          FReceived.push_back(m);
        }
        bool ok = false;
        if (s.Kind == skExpect)
          ok = m.Kind == TClientMessage::cmText && m.Text == s.Text;
        else if (s.Kind == skExpectPrefix)
          ok = m.Kind == TClientMessage::cmText && StartsStr(s.Text, m.Text);
        else if (s.Kind == skExpectFile)
          ok = m.Kind == TClientMessage::cmFile && m.Name == s.Text && m.Data == s.Bytes;
        else
          ok = m.Kind == TClientMessage::cmStream && m.Name == s.Text && m.Id == s.Id && m.Data == s.Bytes;
        if (!ok) Fail(where + u"expected " + s.Text + u", got " + Describe(m));
        break;
      }
      case skAdvance:
        // With FAdvance set, the time is handed to it and this thread does not sleep by itself.
        if (FAdvance)
          FAdvance(s.Ms);
        else
          Sleep(static_cast<Cardinal>(s.Ms));
        break;
      case skClose:
        Context->Connection()->Disconnect();
        // Skips whatever steps follow the close and lets the loop end normally.
        step = script.size();
        break;
      case skRefuse:
        Context->Connection()->Disconnect();
        StopListeningSoon();
        step = script.size();
        break;
      }
      {
        std::lock_guard<std::mutex> lock(FLock);
        FSessionAtSend = Writes(script, step + 1);
        // A newer session may own FSessionIO by now, and its reply flag must not be overwritten
        // from here.
        if (FSessionIO == io) FReplyAfterRead = ReplyFollows(script, step + 1);
      }
    }
  } catch (Exception& E) {
    // A client that leaves while a step waits for its message ends up here too, as the read
    // raises; step still holds the index, so index 2 is reported as step 3.
    Fail(u"step " + IntToStr(static_cast<Int64>(step + 1)) + u": " + E.Message());
  }
  {
    std::lock_guard<std::mutex> lock(FLock);
    FSessionAtSend = false;
    // Cleared before the session returns and its connection ends, because Writing calls into this
    // handler under the same lock.
    if (FSessionIO == io) FSessionIO = nullptr;
    ++FFinished;
  }
  FChanged.notify_all();
}

namespace {

// Unknown escapes just lose their backslash, so a doubled one gives a single backslash. \x needs
// two hex digits: \x41 gives A, while \x4 gives x4. A lone backslash at the end is kept.
std::string Unescape(const String& Text) {
  std::string in = StringToUTF8(Text), out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\' || i + 1 >= in.size()) {
      out += in[i];
      continue;
    }
    char c = in[++i];
    if (c == 'r')
      out += '\r';
    else if (c == 'n')
      out += '\n';
    else if (c == 't')
      out += '\t';
    else if (c == 'x' && i + 2 < in.size() && std::isxdigit(static_cast<unsigned char>(in[i + 1])) &&
             std::isxdigit(static_cast<unsigned char>(in[i + 2]))) {
      out += static_cast<char>(std::strtol(in.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else
      out += c;
  }
  return out;
}

} // namespace

std::vector<TStep> ParseScript(const String& Text) {
  std::vector<TStep> script;
  TOwned<TStringList> lines = MakeOwned<TStringList>();
  lines->SetText(Text);
  // Blank and comment lines are counted as well, so the number in the error message is the line's
  // place in the text.
  for (Integer i = 0; i < lines->Count(); ++i) {
    String line = TrimLeft(lines->Strings(i));
    if (line.empty() || line[0] == u'#') continue;
    // Only the first blank separates word and argument; further ones belong to the argument, so
    // "send" with two blanks before "hi" sends " hi".
    Integer blank = Pos(u" ", line);
    String word = blank > 0 ? Copy(line, 1, blank - 1) : line;
    String rest = blank > 0 ? Copy(line, blank + 1) : String();
    if (word == u"send")
      script.push_back(Send(rest));
    else if (word == u"raw")
      script.push_back(SendRaw(Unescape(rest)));
    else if (word == u"expect")
      script.push_back(Expect(rest));
    else if (word == u"expect-prefix")
      script.push_back(ExpectPrefix(rest));
    else if (word == u"advance")
      script.push_back(Advance(StrToInt(Trim(rest))));
    else if (word == u"close")
      script.push_back(Close());
    else if (word == u"refuse")
      script.push_back(Refuse());
    else
      throw EConvertError(u"line " + IntToStr(i + 1) + u": unknown step \"" + word + u"\"");
  }
  return script;
}

} // namespace queuesim
