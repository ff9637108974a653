// The framed command server: "^^"-terminated UTF-8 lines, in-band "<FILE>" and "<STREAM>" uploads, and
// sends to one client, a list of clients or all of them.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/sockets/TcpServer.h"

namespace quilmar {

class TRichTCPServer;

using TIdServerProcessEvent =
    std::function<void(TIdContext* AContext, const String& aMessage, TObject* Sender)>;
using TIdServerStateEvent = std::function<void(TIdContext* AContext, TObject* Sender)>;
using TRichTCPServerTrace =
    std::function<void(TObject* Sender, Integer ErrorLevel, const String& ErrorMessage)>;
using TIdServerRecieveFileEvent = std::function<void(const String& aFileName, TObject* Sender)>;
// The handler may keep the stream by setting the reference to nullptr; otherwise the server frees it.
using TOnStreamRecievedEvent = std::function<void(TObject* Sender, const String& aTagName,
                                                  const String& aTagID, TMemoryStream*& AStream)>;

// Whether a name is a plain file name: no folder part, no drive, not "." or "..", no control characters.
bool IsPlainFileName(const String& Name);

class TRichTCPServer : public TIdTCPServer {
  KX_CLASS(TRichTCPServer, TIdTCPServer)
 public:
  // Bounds of what one sender can take: command lines, header lines, file and stream sizes, the bytes a
  // transfer holds at a time, the time a transfer may wait for its next bytes, and connections at once,
  // in all and from one address.
  static constexpr Integer kMaxLineLength = 16 * 1024;
  static constexpr Integer kMaxHeaderLineLength = 4096;
  static constexpr Int64 kMaxUploadSize = Int64(512) * 1024 * 1024;
  static constexpr Int64 kMaxStreamSize = Int64(16) * 1024 * 1024;
  static constexpr Int64 kTransferChunk = 64 * 1024;
  static constexpr Integer kDefaultTransferIdleMs = 30000;
  static constexpr Integer kReadTimeoutMs = 750;
  static constexpr Integer kMaxConnections = 600;
  static constexpr Integer kMaxConnectionsPerAddress = 64;

  virtual void Create(TObject* AOwner, const String& aFileRecieveDir);
  void Create(TObject* AOwner) override { Create(AOwner, String()); }
  void Destroy() override;

  void Listen(Word Port);
  // The port the server listens on (the one it got when it was given 0); 0 when it does not listen.
  Word ListeningPort();

  // An empty host means every client. Hosts are lists of connection ids ("ip:port"), separated by
  // commas, semicolons, "|" or white space; an id matches only an equal entry.
  bool SendString(const String& aHost, const String& S);
  virtual bool BroadcastData(const String& S, const String& HostList, bool AddTrace);
  void BroadcastDataExcept(const String& aHostList, const String& S);
  bool SendFile(const String& aHost, const String& aFilename);
  bool SendStream(const String& aHost, const String& aTagName, const String& aTagID, TStream* aStream);
  void Disconnect(const String& aHost);
  void DisconnectAll() { Disconnect(String()); }
  Integer NumClients();
  // A new list, freed by the caller, of the active connections' ids, last connection first.
  TStringList* GetConnectionList();
  bool WasClosedGracefully(const String& aHost);
  // Decodes the three-digit decimal text code; a text holding "<" comes back unchanged.
  static String UTF8ToStr(const String& S);
  static String ConnectionId(TIdContext* AContext);
  // Ends a connection from this side; its thread then ends without reading what is left.
  static void CloseConnection(TIdContext* AContext);

  const TRichTCPServerTrace& OnTrace() const { return fOnTrace; }
  void SetOnTrace(const TRichTCPServerTrace& Value) { fOnTrace = Value; }
  const TIdServerProcessEvent& OnProcess() const { return fOnProcess; }
  void SetOnProcess(const TIdServerProcessEvent& Value) { fOnProcess = Value; }
  // These hide the base server's connection-thread events, which the class itself installs.
  const TIdServerStateEvent& OnConnect() const { return fOnConnect; }
  void SetOnConnect(const TIdServerStateEvent& Value) { fOnConnect = Value; }
  const TIdServerStateEvent& OnDisconnect() const { return fOnDisconnect; }
  void SetOnDisconnect(const TIdServerStateEvent& Value) { fOnDisconnect = Value; }
  const TIdServerRecieveFileEvent& OnFileRecieved() const { return fOnFileRecieved; }
  void SetOnFileRecieved(const TIdServerRecieveFileEvent& Value) { fOnFileRecieved = Value; }
  const TOnStreamRecievedEvent& OnStreamRecieved() const { return fOnStreamRecieved; }
  void SetOnStreamRecieved(const TOnStreamRecievedEvent& Value) { fOnStreamRecieved = Value; }
  bool UseEOL() const { return FUseEOL; }
  void SetUseEOL(bool Value);
  const String& EndChars() const { return FEndChars; }
  const String& FileRecieveDir() const { return FFileRecieveDir; }
  void SetFileRecieveDir(const String& Value) { FFileRecieveDir = Value; }
  // Files that no upload may replace (full paths, compared once resolved, ignoring case).
  void SetProtectedFiles(const std::vector<String>& Value) { FProtectedFiles = Value; }
  // How long a transfer may wait for its next bytes.
  Integer TransferIdleMs() const { return FTransferIdleMs; }
  void SetTransferIdleMs(Integer Value) { FTransferIdleMs = Value; }

  // The per-connection handling, one line per call (the base server calls it again and again).
  void OnDefaultExecute(TIdContext* AContext);

 private:
  struct TConnectionState {
    bool DisconnectReported = false;
  };

  void DoTrace(Integer Level, const String& Text);
  bool IsContextActive(TIdContext* AContext);
  void CheckClosedGracefully(TIdContext* AContext, bool Report);
  // Raises OnDisconnect once per connection, whoever notices the end first.
  void ReportDisconnect(TIdContext* AContext);
  void InternCheckMessage(TIdContext* AContext, const String& aMessage);
  void ReceiveFile(TIdContext* AContext);
  // Reads and drops Size bytes of a refused upload; false (the connection closed) when that fails.
  bool SkipTransfer(TIdContext* AContext, Int64 Size);
  void ReceiveStream(TIdContext* AContext);
  String ReadHeaderLine(TIdIOHandler* IO);
  // Copies Size bytes from the connection to Target within the transfer bounds.
  void ReadTransfer(TIdIOHandler* IO, Int64 Size, TStream* Target);
  bool Write(TIdContext* AContext, const String& S);

  TIdServerProcessEvent fOnProcess;
  TIdServerStateEvent fOnConnect;
  TIdServerStateEvent fOnDisconnect;
  TRichTCPServerTrace fOnTrace;
  TIdServerRecieveFileEvent fOnFileRecieved;
  TOnStreamRecievedEvent fOnStreamRecieved;
  String FEndChars;
  String FFileRecieveDir;
  std::vector<String> FProtectedFiles;
  Integer FTransferIdleMs = kDefaultTransferIdleMs;
  std::atomic<bool> FStopping{false};
  bool FUseEOL = false;
  std::mutex FStateLock;
  std::map<TIdContext*, TConnectionState> FStates;
};

} // namespace quilmar
