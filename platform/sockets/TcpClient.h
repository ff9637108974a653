// A TCP connection and the TCP client that opens one.
#pragma once

#include <functional>
#include <memory>

#include "platform/runtime/Object.h"
#include "platform/sockets/IOHandler.h"


// One connection: the client's, or one accepted by the server.
class TIdTCPConnection : public TObject {
  KX_CLASS(TIdTCPConnection, TObject)
 public:
  virtual void Create(TObject* AOwner = nullptr);
  void Destroy() override;

  TIdIOHandler* IOHandler() { return FIOHandler.get(); }
  // Whether the connection is up or unread bytes are left (see TIdIOHandler::Connected; may raise
  // EIdSocketError for a broken connection).
  bool Connected();
  // Closes the socket, then raises OnDisconnected. Nothing goes to the peer beyond the close itself,
  // so ANotifyPeer changes nothing on TCP.
  virtual void Disconnect(bool ANotifyPeer = true);

  const TNotifyEvent& OnConnected() const { return FOnConnected; }
  void SetOnConnected(const TNotifyEvent& Value) { FOnConnected = Value; }
  const TNotifyEvent& OnDisconnected() const { return FOnDisconnected; }
  void SetOnDisconnected(const TNotifyEvent& Value) { FOnDisconnected = Value; }

 protected:
  std::unique_ptr<TIdIOHandler> FIOHandler;
  TNotifyEvent FOnConnected;
  TNotifyEvent FOnDisconnected;
};

class TIdTCPClient : public TIdTCPConnection {
  KX_CLASS(TIdTCPClient, TIdTCPConnection)
 public:
  const String& Host() const { return FHost; }
  void SetHost(const String& Value) { FHost = Value; }
  TIdPort Port() const { return FPort; }
  void SetPort(TIdPort Value) { FPort = Value; }
  // Milliseconds Connect waits; 0 waits until the system gives up.
  Integer ConnectTimeout() const { return FConnectTimeout; }
  void SetConnectTimeout(Integer Value) { FConnectTimeout = Value; }
  // The I/O handler's ReadTimeout.
  Integer ReadTimeout() const { return FIOHandler->ReadTimeout(); }
  void SetReadTimeout(Integer Value) { FIOHandler->SetReadTimeout(Value); }

  // Connects to Host:Port (an open connection is closed first), then raises OnConnected. Failures raise
  // EIdSocketError: 10061 refused, 10060 timed out, 11001 host not found.
  void Connect();

 private:
  String FHost;
  TIdPort FPort = 0;
  Integer FConnectTimeout = 0;
};
