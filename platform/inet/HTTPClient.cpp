// The HTTP client on the transfer engine.
#include "platform/inet/HTTPClient.h"

#include "platform/inet/InetTransfer.h"
#include "platform/inet/WinInet.h"

using kxinet::TProxyMode;
using kxinet::TTransfer;
using kxinet::TTransferFailure;
using kxinet::TTransferRequest;

// Has to run before Get, which reads the user agent and Accept header through FRequest.
void THTTPClient::Create() {
  Inherited::Create();
  FRequest = std::make_unique<THTTPClientRequest>();
}

void THTTPClient::Destroy() {
  FRequest.reset();
  Inherited::Destroy();
}

namespace {

// Turns the recorded failure into an exception and never returns. Both time-outs carry the same
// error code, so only the exception's class tells them apart.
[[noreturn]] void RaiseTransferError(const TTransfer& T) {
  String text = UTF8ToString(T.ErrorText());
  switch (T.Failure()) {
  case TTransferFailure::tfConnectTimeout:
    throw EHTTPConnectTimeout(u"Connect timed out.", ERROR_INTERNET_TIMEOUT);
  case TTransferFailure::tfReceiveTimeout:
    throw EHTTPReadTimeout(u"Read timed out.", ERROR_INTERNET_TIMEOUT);
  case TTransferFailure::tfNameNotResolved:
    throw EHTTPSocketError(text, ERROR_INTERNET_NAME_NOT_RESOLVED);
  case TTransferFailure::tfCannotConnect:
    throw EHTTPSocketError(text, ERROR_INTERNET_CANNOT_CONNECT);
  case TTransferFailure::tfInvalidUrl:
  case TTransferFailure::tfUnknownScheme:
    throw EHTTPClientError(text);
  case TTransferFailure::tfNoEngine:
    throw EHTTPSocketError(text, ERROR_INTERNET_EXTENDED_ERROR);
  // Whatever has no case of its own, such as a certificate failure, is reported as an aborted
  // connection with the engine's text.
  default:
    throw EHTTPSocketError(text, ERROR_INTERNET_CONNECTION_ABORTED);
  }
}

} // namespace

String THTTPClient::Get(const String& AURL) {
  // Cleared first, so that a request failing before any response doesn't show the previous one's
  // status.
  FResponseCode = -1;
  FResponseText.clear();
  TTransferRequest r;
  r.Url = StringToUTF8(AURL);
  if (!StartsText(u"http://", AURL) && !StartsText(u"https://", AURL))
    throw EHTTPClientError(u"Unsupported URL: " + AURL);
  r.ProxyMode = TProxyMode::pmDirect;
  r.FollowRedirects = false;
  r.UserAgent = StringToUTF8(FRequest->UserAgent());
  if (!FRequest->Accept().empty()) r.Headers.push_back("Accept: " + StringToUTF8(FRequest->Accept()));
  // A negative setting is treated like 0, which sets no limit of our own.
  r.ConnectTimeoutMs = FConnectTimeout > 0 ? FConnectTimeout : 0;
  r.ReceiveTimeoutMs = FReadTimeout > 0 ? FReadTimeout : 0;

  TTransfer t(std::move(r));
  std::string body;
  bool ok = t.Start();
  // Recorded before any exception is raised, so the status can still be read when the body breaks
  // off.
  if (t.ResponseCode() > 0) {
    FResponseCode = static_cast<Integer>(t.ResponseCode());
    FResponseText = UTF8ToString(t.StatusLine());
  }
  if (!ok || !t.ReadAll(body)) RaiseTransferError(t);
  // The body has been read by now because the exception carries it; a 302 ends up here too.
  if (FResponseCode < 200 || FResponseCode > 299)
    throw EHTTPProtocolException(FResponseText, FResponseCode, UTF8ToString(body));
  return UTF8ToString(body);
}
