// The client's TCP message client: a socket thread that connects to the queue server (a second host
// as fallback), reads what the server sends with a 600 ms time-out through one frame reader and hands
// every message on, and takes the server's in-band "<FILE>" and "<STREAM>" transfers itself.
//
// Every event runs on the socket thread; handlers hand work to the main thread themselves. A paused or
// stopped loop neither reads nor raises events.
//
// Bounds against a faulty or hostile server: a message longer than kMaxMessageBytes is dropped; a file
// is kept only with a plain name, up to kMaxFileBytes and kMaxFilesPerConnection, and always reaches its
// name whole or not at all; a transfer that stops short of its size for a read time-out drops the
// connection; streams nobody takes are skipped as they arrive.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "common/Framing.h"
#include "platform/runtime/Threads.h"

class TIdTCPClient;
class TStream;
class TEvent;
class TFolderHandle;
class THandleStream;
class TMemoryStream;

namespace dorvex {

using TTextEvent = std::function<void(TObject* Sender, const String& Text)>;
// Takes a message; false when it cannot be taken now (the owner's queue is full): the same message is
// offered again later, and nothing is read meanwhile.
using TArriveEvent = std::function<bool(TObject* Sender, const String& Text)>;
using TFileRecievedEvent = std::function<void(const String& FileName, TObject* Sender)>;
using TStreamRecievedEvent =
    std::function<void(TObject* Sender, const String& Tag, TStream* Stream, const String& Id)>;

inline constexpr Integer kReadTimeoutMs = 600;
inline constexpr Integer kConnectTimeoutMs = 10000;
inline constexpr Cardinal kLoopPauseMs = 3;
inline constexpr Int64 kMaxFileBytes = 16 << 20;
inline constexpr Integer kMaxFilesPerConnection = 100;
// What one read of the socket takes at most.
inline constexpr std::size_t kReadBlockBytes = 65536;

// Where the reader's bytes come from: the connection's socket, or a test's script.
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // Up to Size bytes into Buffer, waiting for the first until the clock's monotonic time reaches
  // Deadline (microseconds); 0 when none came in time. A connection that is gone raises
  // (EIdConnClosedGracefully when the peer closed it).
  virtual std::size_t Read(char* Buffer, std::size_t Size, Int64 Deadline) = 0;
};

// What the reader reports.
class TServerSink {
 public:
  virtual ~TServerSink() = default;
  // A message; false: not taken now, offered again by the next Step.
  virtual bool Arrive(const String& Text) = 0;
  virtual void FileReceived(const String& FileName) = 0;
  // Whether a stream would be taken; a stream nobody takes is skipped without being kept.
  virtual bool TakesStreams() = 0;
  virtual void StreamReceived(const String& Tag, TStream* Stream, const String& Id) = 0;
  // OnError texts.
  virtual void Error(const String& Text) = 0;
  // What was refused or dropped, for the trace.
  virtual void Refused(const String& Text) = 0;
};

// The receiving half of the connection: the server's bytes through one frame reader, messages handed
// on, "<FILE>" transfers written into the receive folder, "<STREAM>"s skipped or handed on.
class TServerReader {
 public:
  TServerReader(const String& AFolder, TServerSink& ASink, std::size_t AMaxMessage = kMaxMessageBytes);
  ~TServerReader();
  TServerReader(const TServerReader&) = delete;
  TServerReader& operator=(const TServerReader&) = delete;

  enum TStep {
    rsWaiting, // a message was not taken: nothing was read
    rsRead,    // the source was read (or timed out between messages)
    rsStalled, // a transfer got no byte for a read time-out: it is abandoned, the connection is to go
  };
  // Offers a message not taken before, and the frames after it; or else reads once from the source and
  // handles every frame that completes. The read waits kReadTimeoutMs, within a transfer counted from its
  // last byte: a transfer is stalled once that long passes without one. A source that raises abandons a
  // transfer under way (its file is removed, an older file of that name stays), and the error goes on to
  // the caller.
  TStep Step(TByteSource& Source);
  // Whether a message waits to be taken again.
  bool Waiting() const { return FWaiting; }
  // The last Step read bytes from the source.
  bool GotBytes() const { return FGotBytes; }
  // A new connection: nothing buffered or waiting, no transfer, the count of files from zero.
  void Reset();

 private:
  // Handles the frames that are complete; false when a message was not taken.
  bool Drain();
  void BeginFile(const TFrame& Frame);
  void BeginStream(const TFrame& Frame);
  void Piece(const TFrame& Frame);
  void EndFile();
  // Moves the whole file to its name, or else to the first free "file_<n>" with its extension.
  String Place();
  void Abandon();
  void Refuse(const String& Text);

  String FFolder;
  TServerSink& FSink;
  TFrameReader FFrames;
  TFrame FFrame;
  bool FWaiting = false; // FFrame holds a text not taken yet
  bool FGotBytes = false;
  Integer FFiles = 0;
  // The monotonic time of the last bytes read, or of the end of a wait for the message's owner.
  Int64 FLastBytes = 0;
  // The receive folder, opened at the first file of a connection.
  std::unique_ptr<TFolderHandle> FDir;
  // The transfer under way: its file grows under a temporary name.
  String FName, FPart;
  String FTag, FId;
  THandleStream* FFile = nullptr;
  TMemoryStream* FStream = nullptr;
  std::unique_ptr<char[]> FBlock;
};

class TRichTCPClient : public TThread {
  KX_CLASS(TRichTCPClient, TThread)
 public:
  // Starts the socket thread with its loop paused; creates the receive folder (errors ignored).
  virtual void Create(const String& AFileRecieveFolder);
  // Stops the loop for good (no further event, no further socket use), then frees the socket client.
  void BeforeDestruction() override;
  void Destroy() override;

  // Each host may carry ":port"; a port that does not convert leaves the host whole on the default port.
  bool Connect(const String& AHost, const String& ASecondHost, Word ADefaultPort);
  bool Connected();
  // Pauses the loop and closes the socket if connected; raises OnDisconnect in any case.
  void Disconnect();
  // text + "^^" + CR LF, as UTF-8.
  bool SendString(const String& S);
  bool SendFile(const String& FileName);
  bool SendStream(const String& Tag, const String& Id, TStream* Stream);
  bool IsClientActive();
  bool ClosedGracefully();
  // Discards all buffered input.
  void EmpyBuffer();
  // Marks the thread to free itself when done, pauses its loop and sets its terminate flag.
  void Terminate();
  // Base + extension when allowed and free, else base + n + extension for the first free n from 1.
  String CreateNewFileName(const String& Base, const String& Extension, bool AlwaysNumber);

  // Events (the setters may be called while the socket thread runs).
  void SetOnConnect(TNotifyEvent Value);
  void SetOnDisconnect(TNotifyEvent Value);
  void SetOnError(TTextEvent Value);
  void SetOnArrive(TArriveEvent Value);
  void SetOnFileRecieved(TFileRecievedEvent Value);
  void SetOnStreamRecieved(TStreamRecievedEvent Value);

  const String& FileRecieveFolder() const { return fFileRecieveFolder; }
  Integer Tag() const { return fTag; }
  void SetTag(Integer Value) { fTag = Value; }
  TIdTCPClient* Client() const { return fClient; }

 protected:
  void Execute() override;

 private:
  struct THostPort {
    String Host;
    Word Port;
  };
  static THostPort SplitHost(const String& AHost, Word ADefaultPort);
  bool TryConnect(const THostPort& Target);
  class TSink;
  void LoseConnection();
  // Stops the loop; unless called from the loop itself, waits until the loop is outside its work.
  void PauseLoop();
  void RunLoop();
  bool OnSocketThread() const;
  bool Silent() const { return FPaused || FStopping; }
  // Raising events: each handler is taken under the lock and called outside it, unless the loop is paused.
  void DoError(const String& Text);
  void DoDisconnect();

  TIdTCPClient* fClient = nullptr;
  TNotifyEvent FOnConnect;
  TTextEvent fOnError;
  TNotifyEvent FOnDisconnect;
  TArriveEvent fOnArrive;
  TFileRecievedEvent fOnFileRecieved;
  TStreamRecievedEvent fOnStreamRecieved;
  String fFileRecieveFolder;
  Integer fTag = 0;

  mutable std::mutex FEventLock;
  std::mutex FLoopLock;
  std::condition_variable FLoopIdle;
  bool FBusy = false;
  std::atomic<bool> FPaused{true};
  std::atomic<bool> FStopping{false};
  bool FWasConnected = false;
  std::atomic<TThreadID> FLoopThread{0};
  TEvent* FStop = nullptr;
  TSink* FSink = nullptr; // owned
  std::unique_ptr<TServerReader> FReader;
};

} // namespace dorvex
