// The HTTP client of the socket class library, as far as our programs use it: GET of a URL with a
// user agent, an Accept header and connect and read time-outs, the response's status, and exceptions on
// failure.
//
// Get returns the body (UTF-8 decoded) of a 2xx response. Any other final status raises
// EHTTPProtocolException, whose ErrorCode is the status and whose message is the status line; redirects
// are not followed. A failure to resolve, connect or read raises EHTTPSocketError (or one of its
// time-out descendants), as does a failure to load the transfer library. ResponseCode is the last response's
// status, -1 when none came. No proxy is used and no authorization is sent.
#pragma once

#include <memory>

#include "platform/runtime/Object.h"
#include "platform/runtime/SysUtils.h"

class EHTTPClientError : public Exception {
 public:
  using Exception::Exception;
};

class EHTTPProtocolException : public EHTTPClientError {
 public:
  EHTTPProtocolException(const String& Msg, Integer AErrorCode, const String& AErrorMessage)
      : EHTTPClientError(Msg), FErrorCode(AErrorCode), FErrorMessage(AErrorMessage) {}
  Integer ErrorCode() const { return FErrorCode; }
  const String& ErrorMessage() const { return FErrorMessage; } // the response's body

 private:
  Integer FErrorCode;
  String FErrorMessage;
};

class EHTTPSocketError : public EHTTPClientError {
 public:
  EHTTPSocketError(const String& Msg, DWORD ALastError) : EHTTPClientError(Msg), FLastError(ALastError) {}
  DWORD LastError() const { return FLastError; } // an ERROR_INTERNET_* code

 private:
  DWORD FLastError;
};

class EHTTPConnectTimeout : public EHTTPSocketError {
 public:
  using EHTTPSocketError::EHTTPSocketError;
};

class EHTTPReadTimeout : public EHTTPSocketError {
 public:
  using EHTTPSocketError::EHTTPSocketError;
};

// The request's settings.
class THTTPClientRequest {
 public:
  const String& UserAgent() const { return FUserAgent; }
  void SetUserAgent(const String& Value) { FUserAgent = Value; }
  const String& Accept() const { return FAccept; }
  void SetAccept(const String& Value) { FAccept = Value; }

 private:
  String FUserAgent;
  String FAccept = u"text/html, */*";
};

class THTTPClient : public TObject {
  KX_CLASS(THTTPClient, TObject)
 public:
  virtual void Create();
  void Destroy() override;

  THTTPClientRequest* Request() { return FRequest.get(); }
  // Milliseconds; 0 waits as long as the system lets a connection attempt last (connect) or for ever (read).
  Integer ConnectTimeout() const { return FConnectTimeout; }
  void SetConnectTimeout(Integer Value) { FConnectTimeout = Value; }
  Integer ReadTimeout() const { return FReadTimeout; }
  void SetReadTimeout(Integer Value) { FReadTimeout = Value; }

  String Get(const String& AURL);
  Integer ResponseCode() const { return FResponseCode; }
  const String& ResponseText() const { return FResponseText; } // the status line

 private:
  std::unique_ptr<THTTPClientRequest> FRequest;
  Integer FConnectTimeout = 0;
  Integer FReadTimeout = 0;
  Integer FResponseCode = -1;
  String FResponseText;
};
