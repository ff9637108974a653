// The queue server's side of the protocol and the listening server of the simulator.
#include "tools/kavrin-queue-sim/QueueProtocol.h"

#include <cstdio>
#include <thread>

#include "common/Framing.h"
#include "common/LoginCode.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Finally.h"
#include "platform/sockets/TcpServer.h"

namespace queuesim {

using namespace dorvex;

// Blank frames are skipped. An upload tag is a frame of its own, followed by header lines: the
// name, for a stream also the id, then the size, and after them exactly that many raw bytes.
void ReadClientMessage(TIdIOHandler* IO, TClientMessage& Message) {
  IO->SetDefStringEncoding(encUTF8);
  for (;;) {
    String text = Trim(IO->ReadLn(kFrameEnd, IdTimeoutInfinite, kMaxClientLine));
    if (text.empty()) continue;
    // Clears what an earlier message left behind, since each kind fills just some of the fields.
    Message = TClientMessage();
    if (text == u"<FILE>" || text == u"<STREAM>") {
      const bool file = text == u"<FILE>";
      Message.Kind = file ? TClientMessage::cmFile : TClientMessage::cmStream;
      Message.Name = IO->ReadLn(String(), IdTimeoutInfinite, kMaxHeaderLine);
      if (!file) Message.Id = IO->ReadLn(String(), IdTimeoutInfinite, kMaxHeaderLine);
      Int64 size = StrToInt64(Trim(IO->ReadLn(String(), IdTimeoutInfinite, kMaxHeaderLine)));
      // The upper bound also keeps the size in range for the cast to Integer below; 0 is accepted.
      if (size < 0 || size > kMaxUpload) throw EConvertError(u"upload size " + IntToStr(size) + u" refused");
      TIdBytes bytes;
      IO->ReadBytes(bytes, static_cast<Integer>(size), false);
      Message.Data.assign(bytes.begin(), bytes.end());
      return;
    }
    Message.Kind = TClientMessage::cmText;
    Message.Text = text;
    return;
  }
}

void WriteBytes(TIdIOHandler* IO, const std::string& Bytes) {
  IO->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
}

void WriteMessage(TIdIOHandler* IO, const String& Text) {
  WriteBytes(IO, ServerTextFrame(Text));
}

// The tag's four characters are cut off and exactly three fields must remain, the first being 0.
// An exception from the split counts as a failed parse, and the outputs are set only on success.
bool ParseLogin(const String& Text, String& UserName, String& Code) {
  if (!StartsStr(u"<ID>", Text)) return false;
  try {
    std::vector<String> fields = SplitStrict(Text.substr(4));
    if (fields.size() != 3 || fields[0] != u"0") return false;
    UserName = fields[1];
    Code = fields[2];
    return true;
  } catch (Exception&) {
    return false;
  }
}

bool LoginAccepted(const TSimConfig& Config, const String& UserName, const String& Code) {
  return UserName == Config.User && Code == PasswordCode(Config.Password);
}

namespace {
// Fills the buffer from the last digit back, so short values get leading zeros and long ones lose
// their high digits: 7 with 3 digits gives 007, 1234 with 2 gives 34. Digits must not exceed the
// buffer's 8.
void Put(std::string& Out, unsigned Value, int Digits) {
  char buffer[8];
  for (int i = Digits - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + Value % 10);
    Value /= 10;
  }
  Out.append(buffer, static_cast<std::size_t>(Digits));
}
} // namespace

std::string ServerTime(TDateTime Value) {
  Word h, mi, s, ms;
  DecodeTime(Value, h, mi, s, ms);
  std::string out;
  Put(out, h, 2);
  out += ':';
  Put(out, mi, 2);
  out += ':';
  Put(out, s, 2);
  out += '.';
  Put(out, ms, 3);
  return out;
}

std::string ServerDateTime(TDateTime Value) {
  Word y, mo, d;
  DecodeDate(Value, y, mo, d);
  std::string out;
  Put(out, mo, 2);
  out += '-';
  Put(out, d, 2);
  out += '-';
  Put(out, y, 4);
  out += ' ';
  return out + ServerTime(Value);
}

// ---------------------------------------------------------------------------------------------------
// TSimServer

struct TSimServer::TStopper {
  std::thread Thread;
};

// Nothing listens until Start. The handler counts a connection in before Session and out after it,
// so Connections() tells how many sessions are running now.
TSimServer::TSimServer(const TSimConfig& Config) : FConfig(Config) {
  FServer = New<TIdTCPServer>();
  TIdSocketHandle* binding = FServer->Bindings()->Add();
  binding->SetIP(Config.Bind);
  binding->SetPort(Config.Port);
  FServer->SetOnExecute([this](TIdContext* Context) {
    ++FConnections;
    // Closed and emptied however the session ends: a closed connection with unread bytes still counts
    // as connected, and the server would run the session again.
    auto Ended = Finally([&] {
      --FConnections;
      Context->Connection()->Disconnect();
      Context->Connection()->IOHandler()->InputBuffer()->Clear();
    });
    Session(Context);
  });
}

TSimServer::~TSimServer() {
  // Subclasses stop the server in their own destructors, before their members go.
  Stop();
  FServer->Free();
}

Int64 TSimServer::ConnectionsAccepted() const {
  return FServer->ConnectionsAccepted();
}

bool TSimServer::ConnectionQueued() {
  return FServer->ConnectionQueued();
}

void TSimServer::Start() {
  FServer->SetActive(true);
}

void TSimServer::Stop() {
  TStopper* stopper = nullptr;
  {
    std::lock_guard<std::mutex> lock(FStopLock);
    // Taken out under the lock, so that of several callers just one joins and deletes the stopper.
    stopper = FStopper;
    FStopper = nullptr;
  }
  if (stopper) {
    // Joined without the lock: sessions still ending may call Trace or StopListeningSoon, which
    // both take it.
    if (stopper->Thread.joinable()) stopper->Thread.join();
    delete stopper;
  }
  if (FServer->Active()) FServer->SetActive(false);
}

bool TSimServer::Active() const {
  return FServer->Active();
}

Word TSimServer::Port() const {
  return FServer->Bindings()->Items(0)->Port();
}

void TSimServer::SetOnTrace(std::function<void(const String& Line)> OnTrace) {
  std::lock_guard<std::mutex> lock(FStopLock);
  FOnTrace = std::move(OnTrace);
}

void TSimServer::Trace(const String& Line) {
  // Copied under the lock but called outside it, so the callback may itself call Trace or
  // SetOnTrace without a deadlock.
  std::function<void(const String& Line)> trace;
  {
    std::lock_guard<std::mutex> lock(FStopLock);
    trace = FOnTrace;
  }
  if (trace)
    trace(Line);
  else
    std::fprintf(stderr, "kavrin-queue-sim: %s\n", StringToUTF8(Line).c_str());
}

void TSimServer::StopListeningSoon() {
  std::lock_guard<std::mutex> lock(FStopLock);
  // One stopper is enough: further calls do nothing until Stop has cleared FStopper. Its thread
  // uses FServer, which is why Stop has to join it before the destructor frees the server.
  if (FStopper) return;
  FStopper = new TStopper;
  // A connection thread cannot stop the server it runs in: another thread does, once it has returned.
  FStopper->Thread = std::thread([this] { FServer->SetActive(false); });
}

} // namespace queuesim
