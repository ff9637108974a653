// The transfer engine behind the internet API and the HTTP client: one HTTP, HTTPS or FTP transfer,
// driven by the calling thread. No thread of its own: every call makes the transfer progress until it
// can answer, so a transfer that is no longer read simply waits, and one that is destroyed is gone.
//
// Received data passes through a bounded buffer: when the reader falls behind, the transfer stops taking
// data from the network until the buffer has been read.
//
// Time-outs are real time on the network (a fake clock does not stop a server from answering).
//
// The library behind the engine is loaded when the first transfer is set up; when it cannot be, every
// transfer fails with tfNoEngine.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kxinet {

enum class TProxyMode {
  pmSystem, // the usual proxy variables of the environment
  pmDirect,
  pmExplicit,
};

struct TTransferRequest {
  std::string Url;                  // http://, https:// or ftp://, without user information
  std::string Method;               // empty = GET (HTTP) or RETR (FTP); "HEAD", "POST", ...
  std::vector<std::string> Headers; // "Name: value"
  std::string Body;
  bool HasBody = false;
  bool NoBody = false; // HTTP HEAD; FTP: log on and change to the URL's folder only
  bool HasUser = false;
  std::string User, Password; // UTF-8
  TProxyMode ProxyMode = TProxyMode::pmDirect;
  std::string Proxy; // host:port or scheme://host:port
  bool HasProxyUser = false;
  std::string ProxyUser, ProxyPassword; // UTF-8
  std::string UserAgent;
  long ConnectTimeoutMs = 0; // 0: the engine's default
  long ReceiveTimeoutMs = 0; // longest wait for data once connected; 0: none
  bool FollowRedirects = true;
  bool Http10 = false;
  bool VerifyPeer = true; // certificate authority and dates
  bool VerifyHost = true; // certificate name
  bool FtpPassive = true;
  bool FtpAscii = false;
  std::string FtpListCommand; // lists the URL's folder with this command instead of fetching a file
};

enum class TTransferFailure {
  tfNone,
  tfConnectTimeout,
  tfReceiveTimeout,
  tfNameNotResolved,
  tfCannotConnect,
  tfLoginFailure,
  tfServerRefused, // an FTP server's negative reply (see LastReply)
  tfCancelled,
  tfInvalidUrl,
  tfUnknownScheme,
  tfCertAuthority,
  tfCertName,
  tfCertDate,
  tfSecureChannel,
  tfConnectionAborted,
  tfInvalidResponse,
  tfRedirectFailed,
  tfNoEngine, // the transfer library could not be loaded (ErrorText says which and why)
  tfInternal,
};

class TTransfer {
 public:
  explicit TTransfer(TTransferRequest Request);
  ~TTransfer();
  TTransfer(const TTransfer&) = delete;
  TTransfer& operator=(const TTransfer&) = delete;

  // Runs until the final response's headers are in (HTTP), or the first data or the end (FTP).
  bool Start();
  // Up to Size bytes of what has arrived, waiting for at least one: >0 bytes, 0 at the end, -1 on failure.
  long Read(void* Buffer, std::size_t Size);
  // Reads everything that is left into Data; false on failure.
  bool ReadAll(std::string& Data);
  // From any thread: a Start or Read running or coming fails with tfCancelled.
  void Cancel();

  TTransferFailure Failure() const;
  const std::string& ErrorText() const; // the engine's words for the failure
  long ResponseCode() const;            // HTTP status of the final response, 0 before one
  const std::string& StatusLine() const;
  // The value of the final response's header Name (case ignored); false when absent.
  bool Header(const std::string& Name, std::string& Value) const;
  const std::string& LastReply() const; // FTP: the server's last reply, lines ended by CR LF
  int LastReplyCode() const;
  std::string FtpEntryPath() const; // FTP: the folder the server logged on into

 private:
  struct TImpl;
  std::unique_ptr<TImpl> F;
};

// Tests: transfers set up from now on load the transfer library from this file name instead of the usual
// one (empty: the usual one again).
void SetTransferLibrary(const std::string& FileName);

// Percent-encodes a URL path (keeps '/' and the unreserved characters).
std::string EscapeUrlPath(const std::string& Utf8Path);

} // namespace kxinet
