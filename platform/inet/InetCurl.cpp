// The transfer engine on libcurl's multi interface, driven by the reading thread.
//
// The library is not linked: it and the TLS, directory and compression libraries it needs would be loaded
// and initialised in every program at start-up, though most programs transfer rarely or never. It is
// loaded the first time a transfer is set up, and its functions are called through a table resolved then.
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

#include "platform/inet/HttpResponseHead.h"
#include "platform/inet/InetTransfer.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/HostNames.h"

namespace kxinet {

namespace {

using TSteady = std::chrono::steady_clock;

// Received data held for the reader before the transfer stops taking more from the network.
constexpr std::size_t kBufferLimit = 256 * 1024;
// Longest single wait inside the engine, so that time-outs and cancels are seen promptly.
constexpr int kPollSliceMs = 50;

// Named with its ABI number, as the function types in the table come from the headers of that
// interface.
constexpr const char* kCurlLibrary = "libcurl.so.4";
// The oldest library that knows every option set below (the protocol lists as text came last).
constexpr unsigned kCurlOldestVersion = 0x075500; // 7.85.0

// Every library function the engine calls, by its name without the "curl_" prefix.
#define KX_CURL_FUNCTIONS(X)                                                                                 \
  X(global_init)                                                                                             \
  X(version_info)                                                                                            \
  X(easy_init)                                                                                               \
  X(easy_setopt)                                                                                             \
  X(easy_getinfo)                                                                                            \
  X(easy_pause)                                                                                              \
  X(easy_strerror)                                                                                           \
  X(easy_cleanup)                                                                                            \
  X(multi_init)                                                                                              \
  X(multi_add_handle)                                                                                        \
  X(multi_remove_handle)                                                                                     \
  X(multi_perform)                                                                                           \
  X(multi_poll)                                                                                              \
  X(multi_wakeup)                                                                                            \
  X(multi_info_read)                                                                                         \
  X(multi_strerror)                                                                                          \
  X(multi_cleanup)                                                                                           \
  X(slist_append)                                                                                            \
  X(slist_free_all)                                                                                          \
  X(url)                                                                                                     \
  X(url_set)                                                                                                 \
  X(url_get)                                                                                                 \
  X(url_cleanup)                                                                                             \
  X(free)

// The library's functions as loaded, or why they could not be.
struct TCurlApi {
// decltype takes each function's type from the curl header without calling or referring to the
// function, so the program gets no link-time need for the library.
#define KX_CURL_MEMBER(Name) decltype(&::curl_##Name) Name = nullptr;
  KX_CURL_FUNCTIONS(KX_CURL_MEMBER)
#undef KX_CURL_MEMBER
  bool Loaded = false;
  // Set when Loaded is false, and passed on as the transfer's error text.
  std::string Error;
};

// The libraries tried, by file name, and the one transfers use. Never destroyed, as the library is never
// unloaded: a transfer still running while the program ends keeps its table.
struct TCurlLibraries {
  std::mutex Lock;
  std::string Current = kCurlLibrary;
  std::map<std::string, std::unique_ptr<TCurlApi>> Tried;
};

TCurlLibraries& Libraries() {
  static TCurlLibraries* libraries = new TCurlLibraries;
  return *libraries;
}

// Fills Api completely and sets Loaded last. Every early return leaves Loaded false with the
// reason in Error, and the pointers must then not be called, since the library may have been
// unloaded.
void LoadCurl(const std::string& File, TCurlApi& Api) {
  const std::string what = "The transfer library " + File;
  // RTLD_NOW resolves all symbols here, so an unusable library fails at this point and not in the
  // middle of a transfer; RTLD_LOCAL keeps its symbols from serving libraries loaded later.
  void* lib = dlopen(File.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    Api.Error = what + " could not be loaded: " + (why ? why : "not found");
    return;
  }
#define KX_CURL_RESOLVE(Name)                                                                                \
  Api.Name = reinterpret_cast<decltype(Api.Name)>(dlsym(lib, "curl_" #Name));                                \
  if (!Api.Name) {                                                                                           \
    Api.Error = what + " lacks the function curl_" #Name ".";                                                \
    dlclose(lib);                                                                                            \
    return;                                                                                                  \
  }
  // Expands to one look-up per listed function; the first one missing ends the load.
  KX_CURL_FUNCTIONS(KX_CURL_RESOLVE)
#undef KX_CURL_RESOLVE
  const curl_version_info_data* info = Api.version_info(CURLVERSION_NOW);
  // The version number holds major, minor and patch in a byte each, so 7.85.0 is 0x07, 0x55, 0x00
  // and a plain comparison orders versions.
  if (!info || info->version_num < kCurlOldestVersion) {
    Api.Error =
        what + " is too old (" + (info ? info->version : "of unknown version") + "; 7.85.0 is needed).";
    dlclose(lib);
    return;
  }
  if (Api.global_init(CURL_GLOBAL_ALL) != CURLE_OK) {
    Api.Error = what + " could not be initialised."; // kept loaded: it may have begun to set itself up
    return;
  }
  Api.Loaded = true;
}

// The library, loaded on the first call (once per file name, whichever thread asks first).
const TCurlApi& Curl() {
  TCurlLibraries& l = Libraries();
  std::lock_guard<std::mutex> lock(l.Lock);
  // A null entry means this file name has not been tried. A failed load stays in the map with its
  // error, so it is reported again without another attempt.
  std::unique_ptr<TCurlApi>& api = l.Tried[l.Current];
  if (!api) {
    api = std::make_unique<TCurlApi>();
    // Runs under the lock, so a second thread waits for the finished table instead of loading and
    // initialising the library again.
    LoadCurl(l.Current, *api);
  }
  // The reference stays valid after the lock is released: entries are never removed, and changing
  // Current only selects another one.
  return *api;
}

// The line that ends a head, "\r\n", becomes an empty string, which is what
// THttpResponseHead::AddLine looks for.
std::string StripEol(const char* P, std::size_t Len) {
  while (Len > 0 && (P[Len - 1] == '\r' || P[Len - 1] == '\n'))
    --Len;
  return std::string(P, Len);
}

// Tests for three digits followed by Sep. In FTP "220-" opens a reply of several lines, while "220
// " is a single line or the last one.
bool IsReplyStart(const std::string& Line, char Sep) {
  return Line.size() >= 4 && std::isdigit(static_cast<unsigned char>(Line[0])) &&
         std::isdigit(static_cast<unsigned char>(Line[1])) &&
         std::isdigit(static_cast<unsigned char>(Line[2])) && Line[3] == Sep;
}

} // namespace

// The state of one transfer. The libcurl callbacks receive a pointer to it and run inside the
// library calls made by Pump and Read, so they fill Buffer and Head on the reader's own thread.
// Only Cancelled is atomic, being the flag that Cancel sets.
struct TTransfer::TImpl {
  TTransferRequest Req;
  bool Http = false;
  const TCurlApi* C = nullptr; // set with the handles
  CURLM* Multi = nullptr;
  CURL* Easy = nullptr;
  curl_slist* HeaderList = nullptr;
  curl_slist* ConnectTo = nullptr;
  // libcurl writes here while the transfer runs, so the array must live as long as Easy.
  char ErrBuf[CURL_ERROR_SIZE] = {};

  std::string Buffer;
  // Bytes before this position have been read already; the unread ones run from here to the end of
  // Buffer.
  std::size_t BufferPos = 0;
  // Set when OnWrite refuses a block, cleared by Read once there is room.
  bool Paused = false;
  bool HeadersDone = false;
  // libcurl has reported the end, good or bad; Result then tells which.
  bool Finished = false;
  bool SawConnect = false;
  CURLcode Result = CURLE_OK;
  std::atomic<bool> Cancelled{false};
  TSteady::time_point LastActivity;
  curl_off_t LastUp = 0, LastDown = 0;

  TTransferFailure Failure = TTransferFailure::tfNone;
  std::string ErrorText;
  THttpResponseHead Head;
  std::string LastReply;
  bool InMultiLineReply = false;

  std::size_t Buffered() const { return Buffer.size() - BufferPos; }

  // The first failure is kept, so what follows from it, such as the abort after a cancel, can't
  // replace the real cause.
  void Fail(TTransferFailure F, const std::string& Text) {
    if (Failure != TTransferFailure::tfNone) return;
    Failure = F;
    ErrorText = Text;
  }

  static size_t OnWrite(char* P, size_t Size, size_t N, void* Ud) {
    auto* T = static_cast<TImpl*>(Ud);
    std::size_t len = Size * N;
    // Returning fewer bytes than were offered makes libcurl stop with CURLE_WRITE_ERROR, which Map
    // reports as a cancel.
    if (T->Cancelled) return 0;
    // The limit is tested before the block is added, so the buffer may pass it by one block. A
    // refused block isn't lost: libcurl keeps it and offers it again after the pause, so nothing
    // may be appended here.
    if (T->Buffered() >= kBufferLimit) {
      T->Paused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    if (T->BufferPos > 0 && T->BufferPos == T->Buffer.size()) {
      T->Buffer.clear();
      T->BufferPos = 0;
    }
    T->Buffer.append(P, len);
    // Body data proves the head is over. FTP depends on this, as its reply lines never set the
    // flag.
    T->HeadersDone = true;
    T->LastActivity = TSteady::now();
    return len;
  }

  static size_t OnHeader(char* P, size_t Size, size_t N, void* Ud) {
    auto* T = static_cast<TImpl*>(Ud);
    std::size_t len = Size * N;
    T->LastActivity = TSteady::now();
    std::string line = StripEol(P, len);
    // For FTP, libcurl passes the server's replies to the header callback, so the same function
    // serves both protocols.
    if (T->Http)
      T->HttpHeaderLine(line);
    else
      T->FtpReplyLine(line);
    return len;
  }

  void HttpHeaderLine(const std::string& Line) {
    switch (Head.AddLine(Line, Req.FollowRedirects)) {
    case THttpResponseHead::TLineEffect::leStarted:
      // Another response has begun, so an end seen for an earlier one no longer counts.
      HeadersDone = false;
      break;
    case THttpResponseHead::TLineEffect::leEnded:
      HeadersDone = true;
      break;
    case THttpResponseHead::TLineEffect::leNone:
      break;
    }
  }

  // Keeps the latest reply whole. After "220-Hello", "text" and "220 Ready", LastReply holds all
  // three lines; the next line then clears it and starts a new reply.
  void FtpReplyLine(const std::string& Line) {
    if (!InMultiLineReply) LastReply.clear();
    LastReply += Line + "\r\n";
    if (InMultiLineReply)
      InMultiLineReply = !IsReplyStart(Line, ' ');
    else
      InMultiLineReply = IsReplyStart(Line, '-');
  }

  static int OnProgress(void* Ud, curl_off_t, curl_off_t DlNow, curl_off_t, curl_off_t UlNow) {
    auto* T = static_cast<TImpl*>(Ud);
    // A non-zero result makes libcurl abort the transfer, so a cancel also takes effect while no
    // data arrives.
    if (T->Cancelled) return 1;
    // libcurl calls this even when nothing moves, so only a changed count renews LastActivity.
    // Sent bytes count as well, which keeps a long upload from running into the receive time-out.
    if (DlNow != T->LastDown || UlNow != T->LastUp) {
      T->LastDown = DlNow;
      T->LastUp = UlNow;
      T->LastActivity = TSteady::now();
    }
    return 0;
  }

  // Creates the handles and sets all options before the transfer is added to Multi. When it fails
  // halfway, whatever was created stays in the fields for Teardown to release.
  bool Setup() {
    const TCurlApi& api = Curl();
    if (!api.Loaded) {
      Fail(TTransferFailure::tfNoEngine, api.Error);
      return false;
    }
    C = &api;
    Http = StartsNoCase(Req.Url, "http://") || StartsNoCase(Req.Url, "https://");
    Multi = C->multi_init();
    Easy = C->easy_init();
    if (!Multi || !Easy) {
      Fail(TTransferFailure::tfInternal, "out of transfer handles");
      return false;
    }
    CURL* e = Easy;
    // The option setter is variadic, so no argument is converted: numbers must be passed as long
    // or curl_off_t exactly, hence 1L and the casts below. libcurl copies string options, except
    // for the request body.
    C->easy_setopt(e, CURLOPT_URL, Req.Url.c_str());
    // A name of this machine reaches the local host, as the platform's own look-up has it.
    if (CURLU* u = C->url()) {
      char* host = nullptr;
      if (C->url_set(u, CURLUPART_URL, Req.Url.c_str(), 0) == CURLUE_OK &&
          C->url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && IsLocalHostName(UTF8ToString(host))) {
        ConnectTo = C->slist_append(ConnectTo, (std::string(host) + "::127.0.0.1:").c_str());
        C->easy_setopt(e, CURLOPT_CONNECT_TO, ConnectTo);
      }
      // The host text was allocated by the library, so it goes back through the library's own
      // free.
      C->free(host);
      C->url_cleanup(u);
    }
    // Any other scheme ends in CURLE_UNSUPPORTED_PROTOCOL. Redirects are held to a shorter list,
    // so an HTTP server can't send the transfer on to FTP.
    C->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
    C->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    C->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    C->easy_setopt(e, CURLOPT_ERRORBUFFER, ErrBuf);
    C->easy_setopt(e, CURLOPT_WRITEFUNCTION, &TImpl::OnWrite);
    C->easy_setopt(e, CURLOPT_WRITEDATA, this);
    C->easy_setopt(e, CURLOPT_HEADERFUNCTION, &TImpl::OnHeader);
    C->easy_setopt(e, CURLOPT_HEADERDATA, this);
    C->easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &TImpl::OnProgress);
    C->easy_setopt(e, CURLOPT_XFERINFODATA, this);
    // OnProgress is called only when this option is 0.
    C->easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    // Without this, a proxy's answer to CONNECT would reach OnHeader and be taken for the server's
    // response.
    C->easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (!Req.UserAgent.empty()) C->easy_setopt(e, CURLOPT_USERAGENT, Req.UserAgent.c_str());
    if (Req.HasUser) {
      C->easy_setopt(e, CURLOPT_USERNAME, Req.User.c_str());
      C->easy_setopt(e, CURLOPT_PASSWORD, Req.Password.c_str());
      C->easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    }
    switch (Req.ProxyMode) {
    // With the option unset, libcurl looks for a proxy in the environment variables.
    case TProxyMode::pmSystem:
      break;
    case TProxyMode::pmDirect:
      C->easy_setopt(e, CURLOPT_PROXY, "");
      break;
    case TProxyMode::pmExplicit:
      C->easy_setopt(e, CURLOPT_PROXY, Req.Proxy.c_str());
      break;
    }
    // The credentials answer the proxy in use, the explicit one or the one the environment names.
    if (Req.HasProxyUser && Req.ProxyMode != TProxyMode::pmDirect) {
      C->easy_setopt(e, CURLOPT_PROXYUSERNAME, Req.ProxyUser.c_str());
      C->easy_setopt(e, CURLOPT_PROXYPASSWORD, Req.ProxyPassword.c_str());
      C->easy_setopt(e, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
    }
    if (Req.ConnectTimeoutMs > 0) C->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Req.ConnectTimeoutMs);
    // The same setting goes to Head.AddLine. The two must agree, or Start would stop at a redirect
    // that libcurl is still following, or wait past the final head.
    if (Req.FollowRedirects) {
      C->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      C->easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    }
    C->easy_setopt(e, CURLOPT_HTTP_VERSION,
                   Req.Http10 ? static_cast<long>(CURL_HTTP_VERSION_1_0)
                              : static_cast<long>(CURL_HTTP_VERSION_1_1));
    C->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, Req.VerifyPeer ? 1L : 0L);
    // 2 is libcurl's value for checking that the certificate matches the host name; VerifyPeer
    // separately controls the check of its issuer.
    C->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, Req.VerifyHost ? 2L : 0L);

    if (Http) {
      // HEAD must be sent this way: as a mere custom method name, libcurl would wait for a body
      // that never comes.
      if (Req.NoBody || Req.Method == "HEAD")
        C->easy_setopt(e, CURLOPT_NOBODY, 1L);
      else if (Req.Method == "POST")
        C->easy_setopt(e, CURLOPT_POST, 1L);
      else if (!Req.Method.empty() && Req.Method != "GET")
        C->easy_setopt(e, CURLOPT_CUSTOMREQUEST, Req.Method.c_str());
      // The POST option makes libcurl send a body and the custom name then replaces the method, so
      // a PUT goes out as PUT. GET with a body needs its name set here too, because the chain
      // above skips it. With an empty Method the request stays a POST.
      if (Req.HasBody) {
        if (Req.Method != "POST") C->easy_setopt(e, CURLOPT_POST, 1L);
        if (!Req.Method.empty() && Req.Method != "POST")
          C->easy_setopt(e, CURLOPT_CUSTOMREQUEST, Req.Method.c_str());
        // libcurl doesn't copy this data, so Req.Body must stay unchanged until the transfer ends.
        // The explicit size lets the body contain zero bytes.
        C->easy_setopt(e, CURLOPT_POSTFIELDS, Req.Body.data());
        C->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Req.Body.size()));
      }
      for (const std::string& h : Req.Headers)
        HeaderList = C->slist_append(HeaderList, h.c_str());
      // No "Expect: 100-continue" round trip before a body.
      if (Req.HasBody) HeaderList = C->slist_append(HeaderList, "Expect:");
      // The list is not copied either, so it is released only after Easy in Teardown.
      if (HeaderList) C->easy_setopt(e, CURLOPT_HTTPHEADER, HeaderList);
    } else {
      // Changes to the file's directory with one CWD for the whole path instead of one for each
      // part.
      C->easy_setopt(e, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
      // Setting a port option selects active mode, and "-" uses the machine's default address.
      if (!Req.FtpPassive) C->easy_setopt(e, CURLOPT_FTPPORT, "-");
      if (Req.FtpAscii) C->easy_setopt(e, CURLOPT_TRANSFERTEXT, 1L);
      if (Req.NoBody) C->easy_setopt(e, CURLOPT_NOBODY, 1L);
      if (!Req.FtpListCommand.empty()) C->easy_setopt(e, CURLOPT_CUSTOMREQUEST, Req.FtpListCommand.c_str());
    }
    if (C->multi_add_handle(Multi, Easy) != CURLM_OK) {
      Fail(TTransferFailure::tfInternal, "cannot start the transfer");
      return false;
    }
    return true;
  }

  // Order matters: Easy leaves Multi before either is cleaned up, and the lists go last because
  // Easy refers to them. The fields are cleared, so a second call releases nothing twice. A null C
  // means that no handle was ever created.
  void Teardown() {
    if (!C) return;
    if (Multi && Easy) C->multi_remove_handle(Multi, Easy);
    if (Easy) C->easy_cleanup(Easy);
    if (Multi) C->multi_cleanup(Multi);
    if (HeaderList) C->slist_free_all(HeaderList);
    if (ConnectTo) C->slist_free_all(ConnectTo);
    Easy = nullptr;
    Multi = nullptr;
    HeaderList = nullptr;
    ConnectTo = nullptr;
  }

  void CollectDone() {
    int left = 0;
    while (CURLMsg* m = C->multi_info_read(Multi, &left)) {
      if (m->msg == CURLMSG_DONE && m->easy_handle == Easy) {
        Finished = true;
        // Copied out at once, as the message belongs to the library and doesn't outlast later
        // calls.
        Result = m->data.result;
      }
    }
  }

  // The connect time is 0 until a connection stands. The first time it is seen, LastActivity is
  // renewed, so that time spent connecting isn't charged to the receive time-out; after that
  // SawConnect answers directly.
  bool Connected() {
    if (SawConnect) return true;
    curl_off_t t = 0;
    if (C->easy_getinfo(Easy, CURLINFO_CONNECT_TIME_T, &t) == CURLE_OK && t > 0) {
      SawConnect = true;
      LastActivity = TSteady::now();
    }
    return SawConnect;
  }

  // Makes the transfer progress until Ready() holds or it has finished (true), or it fails, times out or
  // is cancelled (false). Only the time spent waiting in here counts against the receive time-out.
  bool Pump(const std::function<bool()>& Ready) {
    if (Failure != TTransferFailure::tfNone) return false;
    LastActivity = TSteady::now();
    for (;;) {
      // Tested before Cancelled, so data already received satisfies the caller first. A true
      // result for Finished doesn't mean success, so callers go on to ask FinishedWell.
      if (Ready() || Finished) return true;
      if (Cancelled) {
        Fail(TTransferFailure::tfCancelled, "The operation was cancelled");
        return false;
      }
      int running = 0;
      CURLMcode mc = C->multi_perform(Multi, &running);
      if (mc != CURLM_OK) {
        Fail(TTransferFailure::tfInternal, C->multi_strerror(mc));
        return false;
      }
      CollectDone();
      // Goes back to the top, which returns true without an unneeded wait.
      if (Ready() || Finished) continue;
      int waitMs = kPollSliceMs;
      if (Req.ReceiveTimeoutMs > 0 && Connected()) {
        auto idle =
            std::chrono::duration_cast<std::chrono::milliseconds>(TSteady::now() - LastActivity).count();
        if (idle >= Req.ReceiveTimeoutMs) {
          Fail(TTransferFailure::tfReceiveTimeout, "Read timed out.");
          return false;
        }
        // Shortens the wait to what is left: with a time-out of 120 ms and 100 ms idle, it waits
        // min(50, 20) = 20 ms.
        waitMs = static_cast<int>(std::min<long long>(waitMs, Req.ReceiveTimeoutMs - idle));
      }
      // Returns early on network activity or on the wake-up from Cancel.
      C->multi_poll(Multi, nullptr, 0, std::max(waitMs, 1), nullptr);
    }
  }

  // After the transfer has finished: false (with the failure recorded) unless it ended well. A body that
  // ends before its announced length counts as ended: the reader sees the short total.
  bool FinishedWell() {
    if (Failure != TTransferFailure::tfNone) return false;
    if (Cancelled) {
      Fail(TTransferFailure::tfCancelled, "The operation was cancelled");
      return false;
    }
    if (Result == CURLE_OK || Result == CURLE_PARTIAL_FILE) return true;
    // ErrBuf usually has more detail than the general text for the code, and Map searches it for
    // the reason a certificate was refused.
    std::string text = ErrBuf[0] ? std::string(ErrBuf) : std::string(C->easy_strerror(Result));
    Fail(Map(Result, text), text);
    return false;
  }

  static TTransferFailure Map(CURLcode C, const std::string& Text) {
    switch (C) {
    // Setup limits only the connecting phase and Pump times the silence after it, so libcurl's own
    // time-out is taken as a connect time-out.
    case CURLE_OPERATION_TIMEDOUT:
      return TTransferFailure::tfConnectTimeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return TTransferFailure::tfNameNotResolved;
    case CURLE_COULDNT_CONNECT:
      return TTransferFailure::tfCannotConnect;
    case CURLE_LOGIN_DENIED:
      return TTransferFailure::tfLoginFailure;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_ACCEPT_FAILED:
      return TTransferFailure::tfServerRefused;
    // OnProgress and OnWrite break off a transfer only when Cancelled is set, so both codes stand
    // for a cancel.
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_WRITE_ERROR:
      return TTransferFailure::tfCancelled;
    case CURLE_URL_MALFORMAT:
      return TTransferFailure::tfInvalidUrl;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return TTransferFailure::tfUnknownScheme;
    // One code covers every failed verification, so the reason is picked from the message:
    // "certificate has expired" gives tfCertDate. Wording that matches neither test falls back to
    // tfCertAuthority.
    case CURLE_PEER_FAILED_VERIFICATION:
      if (Text.find("expired") != std::string::npos || Text.find("not yet valid") != std::string::npos)
        return TTransferFailure::tfCertDate;
      if (Text.find("subject name") != std::string::npos || Text.find("does not match") != std::string::npos)
        return TTransferFailure::tfCertName;
      return TTransferFailure::tfCertAuthority;
    case CURLE_SSL_CONNECT_ERROR:
      return TTransferFailure::tfSecureChannel;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return TTransferFailure::tfConnectionAborted;
    case CURLE_WEIRD_SERVER_REPLY:
      return TTransferFailure::tfInvalidResponse;
    case CURLE_TOO_MANY_REDIRECTS:
      return TTransferFailure::tfRedirectFailed;
    default:
      return TTransferFailure::tfInternal;
    }
  }
};

TTransfer::TTransfer(TTransferRequest Request) : F(std::make_unique<TImpl>()) {
  F->Req = std::move(Request);
}

TTransfer::~TTransfer() {
  F->Teardown();
}

// Returns once the final head or the first data is there, leaving the rest to Read. If the
// transfer has ended by then, FinishedWell decides, so a refused connection fails here. Setup is
// skipped when Multi already exists.
bool TTransfer::Start() {
  if (!F->Multi && !F->Setup()) return false;
  if (!F->Pump([this] { return F->HeadersDone || F->Buffered() > 0; })) return false;
  return F->Finished ? F->FinishedWell() : true;
}

// Returns the number of bytes copied, 0 at the end or for a Size of 0, and -1 on failure or before
// Start. It may return fewer than Size, as it waits only until something is buffered.
long TTransfer::Read(void* Buffer, std::size_t Size) {
  if (F->Failure != TTransferFailure::tfNone || !F->Multi) return -1;
  if (Size == 0) return 0;
  if (F->Buffered() == 0 && !F->Finished && !F->Pump([this] { return F->Buffered() > 0; })) return -1;
  // The outcome is asked for only when the buffer is empty, so bytes received before a broken
  // connection are still delivered first.
  if (F->Buffered() == 0) return F->FinishedWell() ? 0 : -1;
  std::size_t n = std::min(Size, F->Buffered());
  std::memcpy(Buffer, F->Buffer.data() + F->BufferPos, n);
  F->BufferPos += n;
  if (F->BufferPos == F->Buffer.size()) {
    F->Buffer.clear();
    F->BufferPos = 0;
  }
  if (F->Paused && F->Buffered() < kBufferLimit) {
    // Cleared before the call because easy_pause may run OnWrite at once; if that fills the buffer
    // and pauses again, clearing it afterwards would lose the new pause and the transfer would
    // stall.
    F->Paused = false;
    F->C->easy_pause(F->Easy, CURLPAUSE_CONT);
  }
  return static_cast<long>(n);
}

// Appends to Data without clearing it, so after a failure it still holds what arrived before.
bool TTransfer::ReadAll(std::string& Data) {
  char chunk[16384];
  for (;;) {
    long n = Read(chunk, sizeof chunk);
    if (n < 0) return false;
    if (n == 0) return true;
    Data.append(chunk, static_cast<std::size_t>(n));
  }
}

void TTransfer::Cancel() {
  // Set before the wake-up, so that the woken Pump finds it. A cancel before Start is noticed on
  // Pump's first pass.
  F->Cancelled = true;
  if (F->Multi) F->C->multi_wakeup(F->Multi);
}

TTransferFailure TTransfer::Failure() const {
  return F->Failure;
}
const std::string& TTransfer::ErrorText() const {
  return F->ErrorText;
}
long TTransfer::ResponseCode() const {
  return F->Head.Code();
}
const std::string& TTransfer::StatusLine() const {
  return F->Head.StatusLine();
}
const std::string& TTransfer::LastReply() const {
  return F->LastReply;
}

// Both separators are tried, as a reply of several lines starts like "220-". atoi stops at the
// separator, so "226 Done" gives 226.
int TTransfer::LastReplyCode() const {
  return IsReplyStart(F->LastReply, ' ') || IsReplyStart(F->LastReply, '-') ? std::atoi(F->LastReply.c_str())
                                                                            : 0;
}

bool TTransfer::Header(const std::string& Name, std::string& Value) const {
  return F->Head.Header(Name, Value);
}

std::string TTransfer::FtpEntryPath() const {
  char* p = nullptr;
  // The text belongs to the handle, so it is returned as a copy. Testing Easy first also ensures
  // that C is set.
  if (F->Easy && F->C->easy_getinfo(F->Easy, CURLINFO_FTP_ENTRY_PATH, &p) == CURLE_OK && p) return p;
  return std::string();
}

// Loads nothing itself; the next transfer to be set up does that. Transfers already set up keep
// their table, and an empty name restores the default library.
void SetTransferLibrary(const std::string& FileName) {
  TCurlLibraries& l = Libraries();
  std::lock_guard<std::mutex> lock(l.Lock);
  l.Current = FileName.empty() ? kCurlLibrary : FileName;
}

// Works byte by byte, so "é" (C3 A9 in UTF-8) becomes "%C3%A9". A slash stays as the separator,
// while "%" becomes "%25", so the path must not be escaped already.
std::string EscapeUrlPath(const std::string& Utf8Path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // unsigned matters: a negative char would be invalid for isalnum and would give a negative index
  // into kHex.
  for (unsigned char c : Utf8Path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

} // namespace kxinet
