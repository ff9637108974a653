// The queue server's side of the protocol: the messages it sends, the client messages it reads, the
// login check, and the listening server that both simulator modes build on.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/SysUtils.h"

class TIdTCPServer;
class TIdContext;
class TIdIOHandler;

namespace queuesim {

struct TSimConfig {
  String Bind = u"127.0.0.1"; // "0.0.0.0" for every address
  Word Port = 60124;          // 0 picks a free port
  String Version = u"8.0.0.1";
  String User = u"wallboard";
  String Password = u"wallboard";
};

// A message from the client: text, or an uploaded file or stream (Name is the tag for a stream).
struct TClientMessage {
  enum TKind { cmText, cmFile, cmStream } Kind = cmText;
  String Text;
  String Name;
  String Id;
  std::string Data;
};

// Longest client text message, longest upload header line, largest upload, in bytes.
inline constexpr Integer kMaxClientLine = 64 * 1024;
inline constexpr Integer kMaxHeaderLine = 4096;
inline constexpr Int64 kMaxUpload = Int64(64) * 1024 * 1024;

// Reads the next client message (text up to "^^", trimmed; "<FILE>" and "<STREAM>" uploads); blocks
// until one is there. Raises when the connection ends, and when a message or upload is longer than the
// bounds above (EIdReadLnMaxLineLengthExceeded, EConvertError): the caller then drops the connection.
void ReadClientMessage(TIdIOHandler* IO, TClientMessage& Message);

// Sends bytes as they are; a server frame is ServerTextFrame (common/Framing.h).
void WriteBytes(TIdIOHandler* IO, const std::string& Bytes);
void WriteMessage(TIdIOHandler* IO, const String& Text);

// "<ID>0," + quoted user name + "," + quoted code, read as a strict comma list.
bool ParseLogin(const String& Text, String& UserName, String& Code);
// The configured user with the password code of the configured password.
bool LoginAccepted(const TSimConfig& Config, const String& UserName, const String& Code);

// Server date and time texts: "mm-dd-yyyy hh:nn:ss.zzz" and "hh:nn:ss.zzz".
std::string ServerDateTime(TDateTime Value);
std::string ServerTime(TDateTime Value);

// The listening server: one thread per connection runs Session. Stopping closes every connection.
class TSimServer {
 public:
  explicit TSimServer(const TSimConfig& Config);
  virtual ~TSimServer();
  TSimServer(const TSimServer&) = delete;
  TSimServer& operator=(const TSimServer&) = delete;

  // Raises EIdSocketError when the port cannot be opened.
  void Start();
  void Stop();
  bool Active() const;
  // The port listened on (the one picked when the configuration says 0).
  Word Port() const;
  const TSimConfig& Config() const { return FConfig; }
  Integer Connections() const { return FConnections; }
  // Where the server reports what happens to connections (dropped clients); stderr when not set.
  void SetOnTrace(std::function<void(const String& Line)> OnTrace);
  void Trace(const String& Line);

 protected:
  // Runs on the connection's own thread, once; the connection ends when it returns.
  virtual void Session(TIdContext* Context) = 0;
  // Connections handed to sessions so far, and whether one waits to be accepted (see TIdTCPServer).
  Int64 ConnectionsAccepted() const;
  bool ConnectionQueued();
  // Stops listening from any thread, the connection threads included; later connects are refused.
  void StopListeningSoon();

 private:
  TSimConfig FConfig;
  TIdTCPServer* FServer = nullptr;
  std::atomic<Integer> FConnections{0};
  std::mutex FStopLock;
  std::vector<std::function<void()>> FPending;
  std::function<void(const String& Line)> FOnTrace; // under FStopLock
  struct TStopper;
  TStopper* FStopper = nullptr;
};

} // namespace queuesim
