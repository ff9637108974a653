// The TCP server: listens on its bindings and runs one thread per accepted connection.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/sockets/TcpClient.h"

class TIdTCPServer;

// One accepted connection, as the server's events see it.
class TIdContext {
 public:
  // A context of the caller's over a connection it keeps owning, for running a server's connection
  // code on the calling thread; the server makes its own for the connections it accepts.
  explicit TIdContext(TIdTCPConnection* AConnection) : FConnection(AConnection) {}
  TIdTCPConnection* Connection() const { return FConnection; }
  // Local and peer address of the connection.
  TIdSocketHandle* Binding() const { return FConnection->IOHandler()->Binding(); }

 private:
  friend class TIdTCPServer;
  TIdContext() = default;
  TIdTCPConnection* FConnection = nullptr; // owned
};

using TIdServerThreadEvent = std::function<void(TIdContext* AContext)>;
using TIdServerThreadExceptionEvent = std::function<void(TIdContext* AContext, Exception& AException)>;
// A connection turned away at once (AReason says which limit), on the accepting thread.
using TIdServerRefuseEvent = std::function<void(const String& APeerIP, const String& AReason)>;

// The addresses the server listens on.
class TIdSocketHandles {
 public:
  TIdSocketHandle* Add();
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TIdSocketHandle* Items(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
  void Clear() { FItems.clear(); }

 private:
  friend class TIdTCPServer;
  std::vector<std::unique_ptr<TIdSocketHandle>> FItems;
};

// The live connections, under one (re-entrant) lock. A connection's thread frees its context as soon
// as the connection ends, after taking it off this list: other threads touch contexts only while they
// hold the list.
class TIdContextList {
 public:
  std::vector<TIdContext*>& LockList() {
    FLock.lock();
    return FItems;
  }
  void UnlockList() { FLock.unlock(); }
  Integer Count() {
    std::lock_guard<std::recursive_mutex> lock(FLock);
    return static_cast<Integer>(FItems.size());
  }

 private:
  std::recursive_mutex FLock;
  std::vector<TIdContext*> FItems;
};

class TIdTCPServer : public TObject {
  KX_CLASS(TIdTCPServer, TObject)
 public:
  TIdTCPServer();
  ~TIdTCPServer() override;
  virtual void Create(TObject* AOwner = nullptr);
  // Stops the server first.
  void Destroy() override;

  // Setting Active opens every binding (or, with none, DefaultPort on every local IPv4 address; the
  // binding added for that is listed while active) and starts accepting; a binding given port 0 shows
  // the port it got. Failing to listen raises EIdSocketError and leaves the server inactive.
  // Clearing Active stops accepting, closes every connection, waits for every connection thread
  // to end and frees the contexts. Not to be cleared from a connection thread.
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TIdSocketHandles* Bindings() { return &FBindings; }
  TIdPort DefaultPort() const { return FDefaultPort; }
  void SetDefaultPort(TIdPort Value) { FDefaultPort = Value; }
  TIdContextList* Contexts() { return &FContexts; }
  // Connections served at once, in all and from one peer address (0: no limit). A connection over a
  // limit is closed as soon as it is accepted, and OnRefuse is told.
  Integer MaxConnections() const { return FMaxConnections; }
  void SetMaxConnections(Integer Value) { FMaxConnections = Value; }
  Integer MaxConnectionsPerAddress() const { return FMaxConnectionsPerAddress; }
  void SetMaxConnectionsPerAddress(Integer Value) { FMaxConnectionsPerAddress = Value; }
  TIdServerRefuseEvent OnRefuse() const;
  void SetOnRefuse(const TIdServerRefuseEvent& Value);

  // Events run on the connection's own thread. OnConnect first; then OnExecute again and again while
  // the connection is connected and the server active (without OnExecute the connection only waits for
  // its end); then OnDisconnect. An exception out of OnConnect or OnExecute goes to OnException and
  // ends that connection only; EIdConnClosedGracefully, and whatever a stop makes the connection
  // raise, end it quietly. They may be changed while
  // connections run.
  // Connections accepted and handed to a connection thread so far (those refused over a limit or left
  // without a thread are not counted), and whether one waits in a listener's queue. Neither waits; an
  // owner counting the connections its events took up can tell whether one is on its way.
  Int64 ConnectionsAccepted() const { return FAccepted - FDropped; }
  bool ConnectionQueued();

  TIdServerThreadEvent OnConnect() const;
  void SetOnConnect(const TIdServerThreadEvent& Value);
  TIdServerThreadEvent OnDisconnect() const;
  void SetOnDisconnect(const TIdServerThreadEvent& Value);
  TIdServerThreadEvent OnExecute() const;
  void SetOnExecute(const TIdServerThreadEvent& Value);
  TIdServerThreadExceptionEvent OnException() const;
  void SetOnException(const TIdServerThreadExceptionEvent& Value);

 protected:
  // Runs on the accepting thread when a connection could not be accepted for want of descriptors or
  // memory: the connection stays queued and the loop rests (100 ms, cut short by a stop) before it
  // tries again, instead of being woken by it again at once. True when the server is stopping.
  virtual bool RestAfterFailedAccept();

 private:
  void AcceptLoop();
  void StartConnection(int AHandle);
  // Whether a new connection from APeerIP is over a limit; the reason when it is.
  bool OverLimit(const String& APeerIP, String& AReason);
  void RunConnection(TIdContext* AContext);
  void ReapFinished();
  void CloseListeners();

  bool FActive = false;
  TIdPort FDefaultPort = 0;
  TIdSocketHandles FBindings;
  Integer FImplicitBindings = 0;
  TIdContextList FContexts;
  std::atomic<Int64> FAccepted{0}, FDropped{0};
  std::atomic<Integer> FMaxConnections{0};
  std::atomic<Integer> FMaxConnectionsPerAddress{0};

  mutable std::mutex FEventLock;
  TIdServerThreadEvent FOnConnect;
  TIdServerThreadEvent FOnDisconnect;
  TIdServerThreadEvent FOnExecute;
  TIdServerThreadExceptionEvent FOnException;
  TIdServerRefuseEvent FOnRefuse;

  struct TThreads;
  std::unique_ptr<TThreads> FThreads;
};
