// The internet API's handles: the handle table, errors, options, opening sessions, connections and URLs,
// reading, closing, and the connection state.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/inet/WinInetInternal.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"

using kxinet::TProxyMode;
using kxinet::TTransfer;
using kxinet::TTransferFailure;
using kxinet::TTransferRequest;
using namespace kxinet::wininet;

struct KxInternetHandle {}; // never instantiated: a handle value is an id

namespace {

std::mutex GLock;
std::map<DWORD, PHandle> GHandles;
DWORD GNextId = 0;

thread_local std::string GLastResponse;
thread_local DWORD GLastResponseCode = 0;

HINTERNET ToHandle(DWORD Id) {
  return reinterpret_cast<HINTERNET>(static_cast<std::uintptr_t>(Id));
}

// The id a handle value stands for; 0 (no handle's id) for a value wider than an id, such as another
// kind of handle, which must not be cut down onto a live handle's id.
DWORD ToId(HINTERNET H) {
  const auto v = reinterpret_cast<std::uintptr_t>(H);
  return v > 0xFFFFFFFFu ? 0 : static_cast<DWORD>(v);
}

} // namespace

namespace kxinet::wininet {

// Registers a new handle below Parent (null for a root), inheriting its options and flags.
HINTERNET AddHandle(const PHandle& H, const THandle* Parent) {
  std::lock_guard<std::mutex> lock(GLock);
  H->Id = ++GNextId;
  if (Parent) {
    H->ParentId = Parent->Id;
    auto p = GHandles.find(Parent->Id);
    if (p != GHandles.end()) p->second->Children.push_back(H->Id);
  }
  GHandles[H->Id] = H;
  return ToHandle(H->Id);
}

PHandle NewChild(const THandle& Parent, THandleKind Kind) {
  auto h = std::make_shared<THandle>();
  h->Kind = Kind;
  h->Opt = Parent.Opt;
  h->Agent = Parent.Agent;
  h->AccessType = Parent.AccessType;
  h->Proxy = Parent.Proxy;
  h->Server = Parent.Server;
  h->Port = Parent.Port;
  h->Passive = Parent.Passive;
  h->FtpDir = Parent.FtpDir;
  return h;
}

BOOL Fail(DWORD Code) {
  SetLastError(Code);
  return FALSE;
}

HINTERNET FailNull(DWORD Code) {
  SetLastError(Code);
  return nullptr;
}

PHandle Lookup(HINTERNET H) {
  std::lock_guard<std::mutex> lock(GLock);
  auto it = GHandles.find(ToId(H));
  if (it == GHandles.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

PHandle LookupKind(HINTERNET H, std::initializer_list<THandleKind> Kinds) {
  PHandle h = Lookup(H);
  if (!h) return nullptr;
  if (std::find(Kinds.begin(), Kinds.end(), h->Kind) == Kinds.end()) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return h;
}

std::string Utf8(LPCWSTR S) {
  return S ? StringToUTF8(String(S)) : std::string();
}
std::string Utf8(LPCWSTR S, DWORD Len) {
  if (!S) return std::string();
  if (Len == 0xFFFFFFFF || Len == 0) return StringToUTF8(String(S));
  return StringToUTF8(String(S, Len));
}

} // namespace kxinet::wininet

namespace {

long Millis(DWORD V) {
  return V > 0x7FFFFFFF ? 0 : static_cast<long>(V);
}

} // namespace

namespace kxinet::wininet {

DWORD ErrorOf(TTransferFailure F) {
  switch (F) {
  case TTransferFailure::tfNone:
    return ERROR_SUCCESS;
  case TTransferFailure::tfConnectTimeout:
  case TTransferFailure::tfReceiveTimeout:
    return ERROR_INTERNET_TIMEOUT;
  case TTransferFailure::tfNameNotResolved:
    return ERROR_INTERNET_NAME_NOT_RESOLVED;
  case TTransferFailure::tfCannotConnect:
    return ERROR_INTERNET_CANNOT_CONNECT;
  case TTransferFailure::tfLoginFailure:
    return ERROR_INTERNET_LOGIN_FAILURE;
  case TTransferFailure::tfServerRefused:
  case TTransferFailure::tfNoEngine:
    return ERROR_INTERNET_EXTENDED_ERROR;
  case TTransferFailure::tfCancelled:
    return ERROR_INTERNET_OPERATION_CANCELLED;
  case TTransferFailure::tfInvalidUrl:
    return ERROR_INTERNET_INVALID_URL;
  case TTransferFailure::tfUnknownScheme:
    return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
  case TTransferFailure::tfCertAuthority:
    return ERROR_INTERNET_INVALID_CA;
  case TTransferFailure::tfCertName:
    return ERROR_INTERNET_SEC_CERT_CN_INVALID;
  case TTransferFailure::tfCertDate:
    return ERROR_INTERNET_SEC_CERT_DATE_INVALID;
  case TTransferFailure::tfSecureChannel:
    return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
  case TTransferFailure::tfConnectionAborted:
    return ERROR_INTERNET_CONNECTION_ABORTED;
  case TTransferFailure::tfInvalidResponse:
    return ERROR_HTTP_INVALID_SERVER_RESPONSE;
  case TTransferFailure::tfRedirectFailed:
    return ERROR_HTTP_REDIRECT_FAILED;
  case TTransferFailure::tfInternal:
    break;
  }
  return ERROR_INTERNET_INTERNAL_ERROR;
}

// Keeps an FTP server's last reply for InternetGetLastResponseInfo.
void NoteReply(const TTransfer& T) {
  if (T.LastReply().empty()) return;
  GLastResponse = T.LastReply();
  GLastResponseCode = static_cast<DWORD>(T.LastReplyCode());
}

// Starts a transfer; on failure sets the last error and returns null.
std::unique_ptr<TTransfer> StartTransfer(TTransferRequest Req, bool Ftp) {
  auto t = std::make_unique<TTransfer>(std::move(Req));
  bool ok = t->Start();
  if (Ftp) NoteReply(*t);
  // Without its library no transfer runs: the failure's own words stand in for a server's reply.
  if (t->Failure() == TTransferFailure::tfNoEngine) {
    GLastResponse = t->ErrorText();
    GLastResponseCode = 0;
  }
  if (!ok) {
    SetLastError(ErrorOf(t->Failure()));
    return nullptr;
  }
  return t;
}

} // namespace kxinet::wininet

namespace {

// The proxy for http URLs from an access type's proxy list ("host:port", "http=host:port", several
// separated by blanks or ';').
std::string PickProxy(const std::string& List) {
  std::string first, http;
  std::size_t i = 0;
  while (i < List.size()) {
    std::size_t e = List.find_first_of(" ;", i);
    if (e == std::string::npos) e = List.size();
    std::string item = List.substr(i, e - i);
    i = e + 1;
    if (item.empty()) continue;
    std::size_t eq = item.find('=');
    if (eq == std::string::npos) {
      if (first.empty()) first = item;
    } else if (http.empty() && LowerCase(UTF8ToString(item.substr(0, eq))) == u"http") {
      http = item.substr(eq + 1);
    }
  }
  return http.empty() ? first : http;
}

} // namespace

namespace kxinet::wininet {

void ApplyCommon(const THandle& H, TTransferRequest& R) {
  R.UserAgent = H.Agent;
  R.ConnectTimeoutMs = Millis(H.Opt.ConnectTimeout);
  R.ReceiveTimeoutMs = Millis(H.Opt.ReceiveTimeout);
  if (H.Opt.SecurityFlags & (SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_DATE_INVALID))
    R.VerifyPeer = false;
  if (H.Opt.SecurityFlags & SECURITY_FLAG_IGNORE_CERT_CN_INVALID) R.VerifyHost = false;
}

void AddHeaderLines(const std::string& Text, std::vector<std::string>& Out) {
  std::size_t i = 0;
  while (i < Text.size()) {
    std::size_t e = Text.find('\n', i);
    if (e == std::string::npos) e = Text.size();
    std::string line = Text.substr(i, e - i);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) Out.push_back(line);
    i = e + 1;
  }
}

} // namespace kxinet::wininet

namespace {

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

std::string PercentDecode(const std::string& S) {
  std::string out;
  for (std::size_t i = 0; i < S.size(); ++i) {
    if (S[i] == '%' && i + 2 < S.size() && HexValue(S[i + 1]) >= 0 && HexValue(S[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(S[i + 1]) * 16 + HexValue(S[i + 2]));
      i += 2;
    } else {
      out += S[i];
    }
  }
  return out;
}

// Splits "scheme://user:password@host/..." into the URL without the user information and the credentials.
bool TakeUserInfo(std::string& Url, std::string& User, std::string& Password) {
  std::size_t start = Url.find("://");
  if (start == std::string::npos) return false;
  start += 3;
  std::size_t end = Url.find_first_of("/?#", start);
  if (end == std::string::npos) end = Url.size();
  std::size_t at = Url.rfind('@', end - 1);
  if (at == std::string::npos || at < start || end == start) return false;
  std::string info = Url.substr(start, at - start);
  std::size_t colon = info.find(':');
  User = PercentDecode(info.substr(0, colon));
  Password = colon == std::string::npos ? std::string() : PercentDecode(info.substr(colon + 1));
  Url.erase(start, at + 1 - start);
  return true;
}

} // namespace

namespace kxinet::wininet {

// Characters that a request line cannot carry as they are.
std::string EscapeLoose(const std::string& S) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : S) {
    if (c <= 0x20 || c >= 0x7F) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Days since 1970-01-01 of a civil date.
Int64 DaysFromCivil(Int64 Y, unsigned M, unsigned D) {
  Y -= M <= 2;
  const Int64 era = (Y >= 0 ? Y : Y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(Y - era * 400);
  const unsigned doy = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<Int64>(doe) - 719468;
}

bool ValidDateTime(int Y, int Mo, int D, int H, int Mi, int S, bool LeapSecond) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Y < 1601 || Y > 9999 || Mo < 1 || Mo > 12 || D < 1) return false;
  const bool leap = (Y % 4 == 0 && Y % 100 != 0) || Y % 400 == 0;
  if (D > kDays[Mo - 1] + (Mo == 2 && leap ? 1 : 0)) return false;
  return H >= 0 && H <= 23 && Mi >= 0 && Mi <= 59 && S >= 0 && S <= (LeapSecond ? 60 : 59);
}

// Copies Text with its zero into a buffer of *Len characters; *Len becomes the text's length, or the
// size needed (with the zero) when it does not fit.
BOOL CopyChars(const String& Text, LPWSTR Buffer, LPDWORD Len) {
  if (!Len) return Fail(ERROR_INVALID_PARAMETER);
  if (!Buffer || *Len < Text.size() + 1) {
    *Len = static_cast<DWORD>(Text.size() + 1);
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::copy(Text.begin(), Text.end(), Buffer);
  Buffer[Text.size()] = 0;
  *Len = static_cast<DWORD>(Text.size());
  return TRUE;
}

BOOL CopyDword(DWORD Value, LPVOID Buffer, LPDWORD Len) {
  if (!Len) return Fail(ERROR_INVALID_PARAMETER);
  if (!Buffer || *Len < sizeof(DWORD)) {
    *Len = sizeof(DWORD);
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(Buffer, &Value, sizeof Value);
  *Len = sizeof(DWORD);
  return TRUE;
}

} // namespace kxinet::wininet

namespace {

bool IsPlainPath(const String& S) {
  if (S.size() >= 2 && S[1] == u':' && IsLetter(S[0])) return true;
  return !S.empty() && (S[0] == u'\\' || S[0] == u'/');
}

// "file:///C:/x", "file://C:\x", "file:///tmp/x", "file://localhost/x" as a path.
String FileUrlPath(const String& Url) {
  std::string rest = PercentDecode(StringToUTF8(Url.substr(5)));
  if (rest.rfind("//", 0) == 0) {
    rest.erase(0, 2);
    if (rest.rfind("localhost", 0) == 0) rest.erase(0, 9);
  }
  if (rest.size() >= 3 && rest[0] == '/' && std::isalpha(static_cast<unsigned char>(rest[1])) &&
      rest[2] == ':')
    rest.erase(0, 1);
  return UTF8ToString(rest);
}

HINTERNET OpenFileRequest(const THandle& Root, const String& Path) {
  std::string native = NativePath(Path);
  struct stat st {};
  if (native.empty() || ::stat(native.c_str(), &st) != 0)
    return FailNull(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
  if (S_ISDIR(st.st_mode)) return FailNull(ERROR_ACCESS_DENIED);
  std::FILE* f = std::fopen(native.c_str(), "rb");
  if (!f) return FailNull(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
  PHandle h = NewChild(Root, THandleKind::hkFileRequest);
  h->File = f;
  h->Url = Path;
  return AddHandle(h, &Root);
}

struct TErrorText {
  DWORD Code;
  const char* Text;
};
const TErrorText kErrorTexts[] = {
    {ERROR_INTERNET_OUT_OF_HANDLES, "No more handles could be generated at this time."},
    {ERROR_INTERNET_TIMEOUT, "The operation timed out"},
    {ERROR_INTERNET_EXTENDED_ERROR, "An extended error was returned from the server."},
    {ERROR_INTERNET_INTERNAL_ERROR, "An internal error occurred."},
    {ERROR_INTERNET_INVALID_URL, "The URL is invalid."},
    {ERROR_INTERNET_UNRECOGNIZED_SCHEME, "The URL does not use a recognized protocol"},
    {ERROR_INTERNET_NAME_NOT_RESOLVED, "The server name or address could not be resolved"},
    {ERROR_INTERNET_INVALID_OPTION, "The option is invalid."},
    {ERROR_INTERNET_BAD_OPTION_LENGTH, "The length is incorrect for the option type."},
    {ERROR_INTERNET_OPTION_NOT_SETTABLE, "The option value cannot be set."},
    {ERROR_INTERNET_LOGIN_FAILURE, "The login request was denied"},
    {ERROR_INTERNET_OPERATION_CANCELLED, "The operation was canceled"},
    {ERROR_INTERNET_INCORRECT_HANDLE_TYPE,
     "The supplied handle is the wrong type for the requested operation."},
    {ERROR_INTERNET_INCORRECT_HANDLE_STATE, "The handle is in the wrong state for the requested operation."},
    {ERROR_INTERNET_CANNOT_CONNECT, "A connection with the server could not be established"},
    {ERROR_INTERNET_CONNECTION_ABORTED, "The connection with the server was terminated abnormally"},
    {ERROR_INTERNET_CONNECTION_RESET, "The connection with the server was reset"},
    {ERROR_INTERNET_SEC_CERT_DATE_INVALID, "The certificate has expired or is not yet valid."},
    {ERROR_INTERNET_SEC_CERT_CN_INVALID, "The certificate's name does not match the server's name."},
    {ERROR_INTERNET_INVALID_CA, "The certificate authority is invalid or incorrect"},
    {ERROR_FTP_TRANSFER_IN_PROGRESS, "There is already an FTP request in progress on this session."},
    {ERROR_HTTP_HEADER_NOT_FOUND, "The requested header was not found"},
    {ERROR_HTTP_INVALID_SERVER_RESPONSE, "The server returned an invalid or unrecognized response"},
    {ERROR_HTTP_REDIRECT_FAILED, "The redirection failed."},
    {ERROR_INTERNET_SECURITY_CHANNEL_ERROR, "A security error occurred on the secure channel."},
};

} // namespace

HINTERNET InternetOpen(LPCWSTR lpszAgent, DWORD dwAccessType, LPCWSTR lpszProxy, LPCWSTR /*lpszProxyBypass*/,
                       DWORD dwFlags) {
  auto h = std::make_shared<THandle>();
  h->Kind = THandleKind::hkRoot;
  h->Agent = Utf8(lpszAgent);
  h->AccessType = dwAccessType;
  h->Flags = dwFlags;
  h->Passive = (dwFlags & INTERNET_FLAG_PASSIVE) != 0;
  if (dwAccessType == INTERNET_OPEN_TYPE_PROXY) h->Proxy = PickProxy(Utf8(lpszProxy));
  return AddHandle(h, nullptr);
}

HINTERNET InternetConnect(HINTERNET hInternet, LPCWSTR lpszServerName, INTERNET_PORT nServerPort,
                          LPCWSTR lpszUserName, LPCWSTR lpszPassword, DWORD dwService, DWORD dwFlags,
                          DWORD_PTR /*dwContext*/) {
  PHandle root = LookupKind(hInternet, {THandleKind::hkRoot});
  if (!root) return nullptr;
  if (!lpszServerName || !*lpszServerName) return FailNull(ERROR_INVALID_PARAMETER);
  if (dwService != INTERNET_SERVICE_HTTP && dwService != INTERNET_SERVICE_FTP)
    return FailNull(ERROR_INVALID_PARAMETER);
  bool ftp = dwService == INTERNET_SERVICE_FTP;
  PHandle h = NewChild(*root, ftp ? THandleKind::hkFtpConnect : THandleKind::hkHttpConnect);
  h->Server = Utf8(lpszServerName);
  h->Port = nServerPort;
  h->Flags = dwFlags;
  if (lpszUserName && *lpszUserName) {
    h->Opt.HasUser = true;
    h->Opt.UserName = lpszUserName;
    h->Opt.Password = lpszPassword ? String(lpszPassword) : String();
  }
  if (!ftp) return AddHandle(h, root.get());

  // An FTP connection logs on now and learns the folder it starts in.
  if (h->Port == INTERNET_INVALID_PORT_NUMBER) h->Port = INTERNET_DEFAULT_FTP_PORT;
  h->Passive = h->Passive || (dwFlags & INTERNET_FLAG_PASSIVE) != 0;
  TTransferRequest r = FtpRequest(*h);
  r.Url = FtpBase(*h) + "/";
  r.NoBody = true;
  std::unique_ptr<TTransfer> t = StartTransfer(std::move(r), true);
  if (!t) return nullptr;
  std::string entry = t->FtpEntryPath();
  h->FtpDir = JoinFtpPath("/", entry.empty() ? "/" : entry);
  return AddHandle(h, root.get());
}

HINTERNET InternetOpenUrl(HINTERNET hInternet, LPCWSTR lpszUrl, LPCWSTR lpszHeaders, DWORD dwHeadersLength,
                          DWORD dwFlags, DWORD_PTR /*dwContext*/) {
  PHandle root = LookupKind(hInternet, {THandleKind::hkRoot});
  if (!root) return nullptr;
  if (!lpszUrl) return FailNull(ERROR_INVALID_PARAMETER);
  String url = Trim(String(lpszUrl));
  if (StartsText(u"file:", url)) return OpenFileRequest(*root, FileUrlPath(url));
  if (IsPlainPath(url)) return OpenFileRequest(*root, url);

  bool http = StartsText(u"http://", url) || StartsText(u"https://", url);
  bool ftp = StartsText(u"ftp://", url);
  if (!http && !ftp)
    return FailNull(Pos(u"://", url) > 0 ? ERROR_INTERNET_UNRECOGNIZED_SCHEME : ERROR_INTERNET_INVALID_URL);

  TTransferRequest r;
  r.Url = EscapeLoose(StringToUTF8(url));
  std::string user, password;
  bool hasUserInfo = TakeUserInfo(r.Url, user, password);
  if (http) {
    ApplyHttp(*root, dwFlags, r);
    AddHeaderLines(Utf8(lpszHeaders, dwHeadersLength), r.Headers);
    if (hasUserInfo && r.ProxyMode == TProxyMode::pmExplicit && !r.HasProxyUser) {
      r.HasProxyUser = true;
      r.ProxyUser = user;
      r.ProxyPassword = password;
    } else if (hasUserInfo && !r.HasUser) {
      r.HasUser = true;
      r.User = user;
      r.Password = password;
    }
  } else {
    ApplyCommon(*root, r);
    r.ProxyMode = TProxyMode::pmDirect;
    r.FtpPassive = root->Passive || (dwFlags & INTERNET_FLAG_PASSIVE) != 0;
    if (hasUserInfo) {
      r.HasUser = true;
      r.User = user;
      r.Password = password;
    }
  }
  std::unique_ptr<TTransfer> t = StartTransfer(std::move(r), ftp);
  if (!t) return nullptr;
  PHandle h = NewChild(*root, http ? THandleKind::hkHttpRequest : THandleKind::hkFtpFile);
  h->Url = url;
  h->Flags = dwFlags;
  h->Transfer = std::move(t);
  return AddHandle(h, root.get());
}

BOOL InternetCloseHandle(HINTERNET hInternet) {
  std::vector<PHandle> closed;
  {
    std::lock_guard<std::mutex> lock(GLock);
    auto it = GHandles.find(ToId(hInternet));
    if (it == GHandles.end()) return Fail(ERROR_INVALID_HANDLE);
    std::vector<DWORD> todo{it->first};
    auto parent = GHandles.find(it->second->ParentId);
    if (parent != GHandles.end()) std::erase(parent->second->Children, it->first);
    while (!todo.empty()) {
      DWORD id = todo.back();
      todo.pop_back();
      auto h = GHandles.find(id);
      if (h == GHandles.end()) continue;
      todo.insert(todo.end(), h->second->Children.begin(), h->second->Children.end());
      closed.push_back(h->second);
      GHandles.erase(h);
    }
  }
  // A read blocked on one of them gives up; the last holder frees the handle.
  for (const PHandle& h : closed)
    if (h->Transfer) h->Transfer->Cancel();
  return TRUE;
}

BOOL InternetReadFile(HINTERNET hFile, LPVOID lpBuffer, DWORD dwNumberOfBytesToRead,
                      LPDWORD lpdwNumberOfBytesRead) {
  if (!lpdwNumberOfBytesRead || (!lpBuffer && dwNumberOfBytesToRead > 0))
    return Fail(ERROR_INVALID_PARAMETER);
  *lpdwNumberOfBytesRead = 0;
  PHandle h =
      LookupKind(hFile, {THandleKind::hkHttpRequest, THandleKind::hkFtpFile, THandleKind::hkFileRequest});
  if (!h) return FALSE;
  if (h->File) {
    std::size_t n = std::fread(lpBuffer, 1, dwNumberOfBytesToRead, h->File);
    if (n == 0 && std::ferror(h->File)) return Fail(ERROR_GEN_FAILURE);
    *lpdwNumberOfBytesRead = static_cast<DWORD>(n);
    return TRUE;
  }
  if (!h->Transfer) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  long n = h->Transfer->Read(lpBuffer, dwNumberOfBytesToRead);
  if (n < 0) {
    if (h->Kind == THandleKind::hkFtpFile) NoteReply(*h->Transfer);
    return Fail(ErrorOf(h->Transfer->Failure()));
  }
  *lpdwNumberOfBytesRead = static_cast<DWORD>(n);
  return TRUE;
}

BOOL InternetSetOption(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength) {
  PHandle h = Lookup(hInternet);
  if (!h) return FALSE;
  TOptions& o = h->Opt;
  DWORD* dword = nullptr;
  String* text = nullptr;
  bool* has = nullptr;
  switch (dwOption) {
  case INTERNET_OPTION_CONNECT_TIMEOUT:
    dword = &o.ConnectTimeout;
    break;
  case INTERNET_OPTION_SEND_TIMEOUT:
  case INTERNET_OPTION_DATA_SEND_TIMEOUT:
    dword = &o.SendTimeout;
    break;
  case INTERNET_OPTION_RECEIVE_TIMEOUT:
  case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT:
    dword = &o.ReceiveTimeout;
    break;
  case INTERNET_OPTION_SECURITY_FLAGS:
    dword = &o.SecurityFlags;
    break;
  case INTERNET_OPTION_USERNAME:
    text = &o.UserName, has = &o.HasUser;
    break;
  case INTERNET_OPTION_PASSWORD:
    text = &o.Password, has = &o.HasUser;
    break;
  case INTERNET_OPTION_PROXY_USERNAME:
    text = &o.ProxyUserName, has = &o.HasProxyUser;
    break;
  case INTERNET_OPTION_PROXY_PASSWORD:
    text = &o.ProxyPassword, has = &o.HasProxyUser;
    break;
  case INTERNET_OPTION_HANDLE_TYPE:
  case INTERNET_OPTION_URL:
    return Fail(ERROR_INTERNET_OPTION_NOT_SETTABLE);
  default:
    return Fail(ERROR_INTERNET_INVALID_OPTION);
  }
  if (!lpBuffer) return Fail(ERROR_INVALID_PARAMETER);
  if (dword) {
    if (dwBufferLength < sizeof(DWORD)) return Fail(ERROR_INTERNET_BAD_OPTION_LENGTH);
    std::memcpy(dword, lpBuffer, sizeof(DWORD));
  } else {
    auto s = static_cast<LPCWSTR>(lpBuffer);
    *text = dwBufferLength == 0 ? String(s)
                                : String(s, std::char_traits<char16_t>::length(s) < dwBufferLength
                                                ? std::char_traits<char16_t>::length(s)
                                                : dwBufferLength);
    *has = true;
  }
  return TRUE;
}

BOOL InternetQueryOption(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufferLength) {
  PHandle h = Lookup(hInternet);
  if (!h) return FALSE;
  if (!lpdwBufferLength) return Fail(ERROR_INVALID_PARAMETER);
  const TOptions& o = h->Opt;
  auto text = [&](const String& S) {
    DWORD chars = static_cast<DWORD>(*lpdwBufferLength / sizeof(WCHAR));
    BOOL ok = CopyChars(S, static_cast<LPWSTR>(lpBuffer), &chars);
    *lpdwBufferLength = ok ? chars : chars * static_cast<DWORD>(sizeof(WCHAR));
    return ok;
  };
  switch (dwOption) {
  case INTERNET_OPTION_CONNECT_TIMEOUT:
    return CopyDword(o.ConnectTimeout, lpBuffer, lpdwBufferLength);
  case INTERNET_OPTION_SEND_TIMEOUT:
  case INTERNET_OPTION_DATA_SEND_TIMEOUT:
    return CopyDword(o.SendTimeout, lpBuffer, lpdwBufferLength);
  case INTERNET_OPTION_RECEIVE_TIMEOUT:
  case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT:
    return CopyDword(o.ReceiveTimeout, lpBuffer, lpdwBufferLength);
  case INTERNET_OPTION_SECURITY_FLAGS:
    return CopyDword(o.SecurityFlags, lpBuffer, lpdwBufferLength);
  case INTERNET_OPTION_USERNAME:
    return text(o.UserName);
  case INTERNET_OPTION_PASSWORD:
    return text(o.Password);
  case INTERNET_OPTION_PROXY_USERNAME:
    return text(o.ProxyUserName);
  case INTERNET_OPTION_PROXY_PASSWORD:
    return text(o.ProxyPassword);
  case INTERNET_OPTION_URL:
    if (h->Url.empty()) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return text(h->Url);
  case INTERNET_OPTION_HANDLE_TYPE: {
    static const std::map<THandleKind, DWORD> kTypes = {
        {THandleKind::hkRoot, INTERNET_HANDLE_TYPE_INTERNET},
        {THandleKind::hkHttpConnect, INTERNET_HANDLE_TYPE_CONNECT_HTTP},
        {THandleKind::hkFtpConnect, INTERNET_HANDLE_TYPE_CONNECT_FTP},
        {THandleKind::hkHttpRequest, INTERNET_HANDLE_TYPE_HTTP_REQUEST},
        {THandleKind::hkFtpFile, INTERNET_HANDLE_TYPE_FTP_FILE},
        {THandleKind::hkFtpFind, INTERNET_HANDLE_TYPE_FTP_FIND},
        {THandleKind::hkFileRequest, INTERNET_HANDLE_TYPE_FILE_REQUEST}};
    return CopyDword(kTypes.at(h->Kind), lpBuffer, lpdwBufferLength);
  }
  default:
    return Fail(ERROR_INTERNET_INVALID_OPTION);
  }
}

BOOL InternetGetLastResponseInfo(LPDWORD lpdwError, LPWSTR lpszBuffer, LPDWORD lpdwBufferLength) {
  if (lpdwError) *lpdwError = GLastResponseCode;
  return CopyChars(UTF8ToString(GLastResponse), lpszBuffer, lpdwBufferLength);
}

BOOL InternetGetConnectedState(LPDWORD lpdwFlags, DWORD /*dwReserved*/) {
  if (lpdwFlags) *lpdwFlags = INTERNET_CONNECTION_LAN | INTERNET_CONNECTION_CONFIGURED;
  return TRUE;
}

DWORD InternetAttemptConnect(DWORD /*dwReserved*/) {
  return ERROR_SUCCESS;
}

BOOL InternetAutodial(DWORD /*dwFlags*/, HWND /*hwndParent*/) {
  return TRUE;
}

BOOL InternetAutodialHangup(DWORD /*dwReserved*/) {
  return TRUE;
}

String KxInternetErrorText(DWORD ErrorCode) {
  for (const TErrorText& e : kErrorTexts)
    if (e.Code == ErrorCode) return UTF8ToString(e.Text);
  return String();
}
