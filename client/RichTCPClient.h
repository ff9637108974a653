// The client's TCP message client: a socket thread that connects to the queue server (a second host
// as fallback), reads one "^^"-framed message at a time with a 600 ms time-out and hands it on, and
// takes the server's in-band "<FILE>" and "<STREAM>" transfers itself.
//
// Every event runs on the socket thread; handlers hand work to the main thread themselves. A paused or
// stopped loop neither reads nor raises events.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "common/Framing.h"
#include "platform/runtime/Threads.h"

class TIdTCPClient;
class TStream;
class TEvent;

namespace dorvex {

using TTextEvent = std::function<void(TObject* Sender, const String& Text)>;
using TFileRecievedEvent = std::function<void(const String& FileName, TObject* Sender)>;
using TStreamRecievedEvent =
    std::function<void(TObject* Sender, const String& Tag, TStream* Stream, const String& Id)>;

inline constexpr Integer kReadTimeoutMs = 600;
inline constexpr Integer kConnectTimeoutMs = 10000;
inline constexpr Cardinal kLoopPauseMs = 3;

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
  void SetOnArrive(TTextEvent Value);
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
  void InternCheckMessage(const String& Text);
  void ReceiveFile(const String& Header);
  void ReceiveStream(const String& Header);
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
  TTextEvent fOnArrive;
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
};

} // namespace dorvex
