// The internet API: handles, options, errors and the FTP session state over the transfer engine.
#include "platform/inet/WinInet.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/inet/InetTransfer.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"

using kxinet::TProxyMode;
using kxinet::TTransfer;
using kxinet::TTransferFailure;
using kxinet::TTransferRequest;

struct KxInternetHandle {}; // never instantiated: a handle value is an id

namespace {

constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_STATE = 12019;

enum class THandleKind {
  hkRoot,
  hkHttpConnect,
  hkFtpConnect,
  hkHttpRequest,
  hkFtpFile,
  hkFtpFind,
  hkFileRequest
};

struct TOptions {
  DWORD ConnectTimeout = 60000;
  DWORD SendTimeout = 30000;
  DWORD ReceiveTimeout = 30000;
  DWORD SecurityFlags = 0;
  bool HasUser = false, HasProxyUser = false;
  String UserName, Password, ProxyUserName, ProxyPassword;
};

struct THandle {
  THandleKind Kind = THandleKind::hkRoot;
  DWORD Id = 0, ParentId = 0;
  std::vector<DWORD> Children;
  TOptions Opt;
  DWORD Flags = 0;
  // Root
  std::string Agent;
  DWORD AccessType = INTERNET_OPEN_TYPE_PRECONFIG;
  std::string Proxy;
  // Connection
  std::string Server;
  INTERNET_PORT Port = 0;
  bool Passive = false;
  std::string FtpDir = "/"; // absolute, '/' separators
  // Request
  String Url;
  TTransferRequest Pending;
  std::unique_ptr<TTransfer> Transfer;
  std::FILE* File = nullptr;
  // Find
  std::vector<WIN32_FIND_DATA> Entries;
  std::size_t Next = 0;

  ~THandle() {
    if (File) std::fclose(File);
  }
};

using PHandle = std::shared_ptr<THandle>;

std::mutex GLock;
std::map<DWORD, PHandle> GHandles;
DWORD GNextId = 0;

thread_local std::string GLastResponse;
thread_local DWORD GLastResponseCode = 0;

HINTERNET ToHandle(DWORD Id) {
  return reinterpret_cast<HINTERNET>(static_cast<std::uintptr_t>(Id));
}

DWORD ToId(HINTERNET H) {
  return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(H));
}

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

long Millis(DWORD V) {
  return V > 0x7FFFFFFF ? 0 : static_cast<long>(V);
}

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
  if (!ok) {
    SetLastError(ErrorOf(t->Failure()));
    return nullptr;
  }
  return t;
}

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

void ApplyCommon(const THandle& H, TTransferRequest& R) {
  R.UserAgent = H.Agent;
  R.ConnectTimeoutMs = Millis(H.Opt.ConnectTimeout);
  R.ReceiveTimeoutMs = Millis(H.Opt.ReceiveTimeout);
  if (H.Opt.SecurityFlags & (SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_DATE_INVALID))
    R.VerifyPeer = false;
  if (H.Opt.SecurityFlags & SECURITY_FLAG_IGNORE_CERT_CN_INVALID) R.VerifyHost = false;
}

void ApplyHttp(const THandle& H, DWORD Flags, TTransferRequest& R) {
  ApplyCommon(H, R);
  if (Flags & INTERNET_FLAG_IGNORE_CERT_DATE_INVALID) R.VerifyPeer = false;
  if (Flags & INTERNET_FLAG_IGNORE_CERT_CN_INVALID) R.VerifyHost = false;
  if (Flags & INTERNET_FLAG_NO_AUTO_REDIRECT) R.FollowRedirects = false;
  if (Flags & INTERNET_FLAG_PRAGMA_NOCACHE) R.Headers.push_back("Pragma: no-cache");
  switch (H.AccessType) {
  case INTERNET_OPEN_TYPE_DIRECT:
    R.ProxyMode = TProxyMode::pmDirect;
    break;
  case INTERNET_OPEN_TYPE_PROXY:
    R.ProxyMode = H.Proxy.empty() ? TProxyMode::pmDirect : TProxyMode::pmExplicit;
    R.Proxy = H.Proxy;
    break;
  default:
    R.ProxyMode = TProxyMode::pmSystem;
  }
  if (H.Opt.HasProxyUser) {
    R.HasProxyUser = true;
    R.ProxyUser = StringToUTF8(H.Opt.ProxyUserName);
    R.ProxyPassword = StringToUTF8(H.Opt.ProxyPassword);
  }
  if (H.Opt.HasUser) {
    R.HasUser = true;
    R.User = StringToUTF8(H.Opt.UserName);
    R.Password = StringToUTF8(H.Opt.Password);
  }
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

// "a/b/../c" against the folder Cur, as an absolute path without a trailing '/' (root: "/").
std::string JoinFtpPath(const std::string& Cur, std::string Rel) {
  std::replace(Rel.begin(), Rel.end(), '\\', '/');
  std::string path = !Rel.empty() && Rel[0] == '/' ? Rel : Cur + "/" + Rel;
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= path.size()) {
    std::size_t e = path.find('/', i);
    if (e == std::string::npos) e = path.size();
    std::string part = path.substr(i, e - i);
    i = e + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(part);
    }
  }
  std::string out;
  for (const std::string& p : parts)
    out += "/" + p;
  return out.empty() ? "/" : out;
}

std::string FtpBase(const THandle& H) {
  return "ftp://" + H.Server + ":" + std::to_string(H.Port);
}

// The URL of an absolute FTP path: "%2F" makes the server change to the absolute folder first.
std::string FtpUrl(const THandle& H, const std::string& AbsPath, bool Folder) {
  std::string rel = AbsPath.substr(1);
  std::string url = FtpBase(H) + "/%2F" + kxinet::EscapeUrlPath(rel);
  if (Folder && (rel.empty() || rel.back() != '/')) url += "/";
  return url;
}

TTransferRequest FtpRequest(const THandle& H) {
  TTransferRequest r;
  ApplyCommon(H, r);
  r.ProxyMode = TProxyMode::pmDirect;
  r.FtpPassive = H.Passive;
  if (H.Opt.HasUser) {
    r.HasUser = true;
    r.User = StringToUTF8(H.Opt.UserName);
    r.Password = StringToUTF8(H.Opt.Password);
  }
  return r;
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

FILETIME ToFileTime(int Y, int Mo, int D, int H, int Mi, int S) {
  Int64 secs =
      DaysFromCivil(Y, static_cast<unsigned>(Mo), static_cast<unsigned>(D)) * 86400 + H * 3600 + Mi * 60 + S;
  UInt64 ticks = static_cast<UInt64>(secs + 11644473600LL) * 10000000ULL;
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

// One MLSD line ("type=file;size=6;modify=20240101120000; name") as a find entry; false for the
// folder itself and its parent.
bool ParseMlsdLine(const std::string& Line, WIN32_FIND_DATA& Fd) {
  std::size_t sp = Line.find(' ');
  if (sp == std::string::npos) return false;
  std::string facts = Line.substr(0, sp);
  std::string name = Line.substr(sp + 1);
  Fd = WIN32_FIND_DATA{};
  Fd.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
  std::size_t i = 0;
  while (i < facts.size()) {
    std::size_t e = facts.find(';', i);
    if (e == std::string::npos) e = facts.size();
    std::string fact = facts.substr(i, e - i);
    i = e + 1;
    std::size_t eq = fact.find('=');
    if (eq == std::string::npos) continue;
    std::string key = StringToUTF8(LowerCase(UTF8ToString(fact.substr(0, eq))));
    std::string value = fact.substr(eq + 1);
    if (key == "type") {
      std::string type = StringToUTF8(LowerCase(UTF8ToString(value)));
      if (type == "cdir" || type == "pdir") return false;
      if (type == "dir") Fd.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    } else if (key == "size") {
      UInt64 size = std::strtoull(value.c_str(), nullptr, 10);
      Fd.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
      Fd.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    } else if (key == "modify") {
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
      if (std::sscanf(value.c_str(), "%4d%2d%2d%2d%2d%2d", &y, &mo, &d, &h, &mi, &s) == 6)
        Fd.ftLastWriteTime = Fd.ftCreationTime = Fd.ftLastAccessTime = ToFileTime(y, mo, d, h, mi, s);
    }
  }
  String wide = UTF8ToString(name);
  std::size_t n = std::min<std::size_t>(wide.size(), 259);
  std::copy_n(wide.data(), n, Fd.cFileName);
  Fd.cFileName[n] = 0;
  return true;
}

bool Matches(const char16_t* Pattern, const char16_t* Name) {
  if (*Pattern == 0) return *Name == 0;
  if (*Pattern == u'*') return Matches(Pattern + 1, Name) || (*Name && Matches(Pattern, Name + 1));
  if (*Name == 0) return false;
  return (*Pattern == u'?' || *Pattern == *Name) && Matches(Pattern + 1, Name + 1);
}

// "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT" or "Sun Nov  6 08:49:37 1994".
bool ParseHttpDate(const std::string& Text, SYSTEMTIME& St) {
  static const char* kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                  "jul", "aug", "sep", "oct", "nov", "dec"};
  char mon[4] = {};
  int d = 0, y = 0, h = 0, mi = 0, s = 0;
  std::size_t comma = Text.find(',');
  const char* rest = comma == std::string::npos ? Text.c_str() : Text.c_str() + comma + 1;
  bool ok = std::sscanf(rest, " %d %3s %d %d:%d:%d", &d, mon, &y, &h, &mi, &s) == 6 ||
            std::sscanf(rest, " %d-%3s-%d %d:%d:%d", &d, mon, &y, &h, &mi, &s) == 6;
  if (!ok) {
    char wd[4] = {};
    ok = std::sscanf(Text.c_str(), "%3s %3s %d %d:%d:%d %d", wd, mon, &d, &h, &mi, &s, &y) == 7;
  }
  if (!ok) return false;
  int m = 0;
  for (int i = 0; i < 12; ++i)
    if (std::string(kMonths[i]) == StringToUTF8(LowerCase(UTF8ToString(mon)))) m = i + 1;
  if (m == 0 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
  if (y < 100) y += y < 70 ? 2000 : 1900;
  Int64 days = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
  St = SYSTEMTIME{static_cast<WORD>(y),
                  static_cast<WORD>(m),
                  static_cast<WORD>(((days % 7) + 11) % 7),
                  static_cast<WORD>(d),
                  static_cast<WORD>(h),
                  static_cast<WORD>(mi),
                  static_cast<WORD>(s),
                  0};
  return true;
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

// ---------------------------------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------------------------------
HINTERNET HttpOpenRequest(HINTERNET hConnect, LPCWSTR lpszVerb, LPCWSTR lpszObjectName, LPCWSTR lpszVersion,
                          LPCWSTR lpszReferrer, LPCWSTR* lplpszAcceptTypes, DWORD dwFlags,
                          DWORD_PTR /*dwContext*/) {
  PHandle c = LookupKind(hConnect, {THandleKind::hkHttpConnect});
  if (!c) return nullptr;
  bool secure = (dwFlags & INTERNET_FLAG_SECURE) != 0;
  std::string object = Utf8(lpszObjectName);
  if (object.empty() || object[0] != '/') object.insert(0, "/");
  INTERNET_PORT port = c->Port;
  INTERNET_PORT defaultPort = secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  std::string url = std::string(secure ? "https://" : "http://") + c->Server;
  if (port != INTERNET_INVALID_PORT_NUMBER && port != defaultPort) url += ":" + std::to_string(port);
  url += EscapeLoose(object);

  PHandle h = NewChild(*c, THandleKind::hkHttpRequest);
  h->Flags = dwFlags;
  h->Url = UTF8ToString(url);
  TTransferRequest& r = h->Pending;
  r.Url = url;
  r.Method = lpszVerb && *lpszVerb ? Utf8(lpszVerb) : "GET";
  r.Http10 = Utf8(lpszVersion) == "HTTP/1.0";
  if (lpszReferrer && *lpszReferrer) r.Headers.push_back("Referer: " + Utf8(lpszReferrer));
  if (lplpszAcceptTypes && *lplpszAcceptTypes) {
    std::string accept;
    for (LPCWSTR* t = lplpszAcceptTypes; *t; ++t)
      accept += (accept.empty() ? "" : ", ") + Utf8(*t);
    r.Headers.push_back("Accept: " + accept);
  }
  return AddHandle(h, c.get());
}

BOOL HttpSendRequest(HINTERNET hRequest, LPCWSTR lpszHeaders, DWORD dwHeadersLength, LPVOID lpOptional,
                     DWORD dwOptionalLength) {
  PHandle h = LookupKind(hRequest, {THandleKind::hkHttpRequest});
  if (!h) return FALSE;
  if (h->Pending.Url.empty()) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE); // opened from a URL
  TTransferRequest r = h->Pending;
  ApplyHttp(*h, h->Flags, r);
  AddHeaderLines(Utf8(lpszHeaders, dwHeadersLength), r.Headers);
  if (lpOptional && dwOptionalLength > 0)
    r.Body.assign(static_cast<const char*>(lpOptional), dwOptionalLength);
  r.HasBody = !r.Body.empty() || r.Method == "POST";
  h->Transfer.reset();
  h->Transfer = StartTransfer(std::move(r), false);
  return h->Transfer ? TRUE : FALSE;
}

BOOL HttpQueryInfo(HINTERNET hRequest, DWORD dwInfoLevel, LPVOID lpBuffer, LPDWORD lpdwBufferLength,
                   LPDWORD lpdwIndex) {
  PHandle h = LookupKind(hRequest, {THandleKind::hkHttpRequest});
  if (!h) return FALSE;
  if (!h->Transfer) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  if (!lpdwBufferLength) return Fail(ERROR_INVALID_PARAMETER);
  if (lpdwIndex && *lpdwIndex > 0) return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
  DWORD level = dwInfoLevel & HTTP_QUERY_HEADER_MASK;
  DWORD modifiers = dwInfoLevel & HTTP_QUERY_MODIFIER_FLAGS_MASK;
  std::string value;
  switch (level) {
  case HTTP_QUERY_STATUS_CODE:
    value = std::to_string(h->Transfer->ResponseCode());
    break;
  case HTTP_QUERY_CONTENT_LENGTH:
  case HTTP_QUERY_DATE:
  case HTTP_QUERY_LAST_MODIFIED: {
    const char* name = level == HTTP_QUERY_CONTENT_LENGTH ? "Content-Length"
                       : level == HTTP_QUERY_DATE         ? "Date"
                                                          : "Last-Modified";
    if (!h->Transfer->Header(name, value)) return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
    break;
  }
  default:
    return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
  }
  BOOL ok;
  if (modifiers & HTTP_QUERY_FLAG_NUMBER) {
    ok = CopyDword(static_cast<DWORD>(std::strtoul(value.c_str(), nullptr, 10)), lpBuffer, lpdwBufferLength);
  } else if (modifiers & HTTP_QUERY_FLAG_SYSTEMTIME) {
    SYSTEMTIME st{};
    if (!ParseHttpDate(value, st)) return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
    if (!lpBuffer || *lpdwBufferLength < sizeof st) {
      *lpdwBufferLength = sizeof st;
      return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(lpBuffer, &st, sizeof st);
    *lpdwBufferLength = sizeof st;
    ok = TRUE;
  } else {
    DWORD chars = *lpdwBufferLength / sizeof(WCHAR);
    ok = CopyChars(UTF8ToString(value), static_cast<LPWSTR>(lpBuffer), &chars);
    *lpdwBufferLength = chars * static_cast<DWORD>(sizeof(WCHAR));
  }
  if (ok && lpdwIndex) ++*lpdwIndex;
  return ok;
}

// ---------------------------------------------------------------------------------------------------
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
    DWORD chars = *lpdwBufferLength / sizeof(WCHAR);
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

// ---------------------------------------------------------------------------------------------------
BOOL FtpSetCurrentDirectory(HINTERNET hConnect, LPCWSTR lpszDirectory) {
  PHandle c = LookupKind(hConnect, {THandleKind::hkFtpConnect});
  if (!c) return FALSE;
  if (!lpszDirectory || !*lpszDirectory) return Fail(ERROR_INVALID_PARAMETER);
  std::string dir = JoinFtpPath(c->FtpDir, Utf8(lpszDirectory));
  TTransferRequest r = FtpRequest(*c);
  r.Url = FtpUrl(*c, dir, true);
  r.NoBody = true;
  if (!StartTransfer(std::move(r), true)) return FALSE;
  c->FtpDir = dir;
  return TRUE;
}

BOOL FtpGetCurrentDirectory(HINTERNET hConnect, LPWSTR lpszCurrentDirectory, LPDWORD lpdwCurrentDirectory) {
  PHandle c = LookupKind(hConnect, {THandleKind::hkFtpConnect});
  if (!c) return FALSE;
  return CopyChars(UTF8ToString(c->FtpDir), lpszCurrentDirectory, lpdwCurrentDirectory);
}

HINTERNET FtpFindFirstFile(HINTERNET hConnect, LPCWSTR lpszSearchFile, LPWIN32_FIND_DATA lpFindFileData,
                           DWORD /*dwFlags*/, DWORD_PTR /*dwContext*/) {
  PHandle c = LookupKind(hConnect, {THandleKind::hkFtpConnect});
  if (!c) return nullptr;
  std::string search = Utf8(lpszSearchFile);
  std::replace(search.begin(), search.end(), '\\', '/');
  std::size_t slash = search.rfind('/');
  std::string folder = slash == std::string::npos ? "" : search.substr(0, slash + 1);
  std::string mask = slash == std::string::npos ? search : search.substr(slash + 1);
  if (mask.empty()) mask = "*";

  TTransferRequest r = FtpRequest(*c);
  r.Url = FtpUrl(*c, JoinFtpPath(c->FtpDir, folder), true);
  r.FtpListCommand = "MLSD";
  std::unique_ptr<TTransfer> t = StartTransfer(std::move(r), true);
  std::string listing;
  if (!t) return nullptr;
  if (!t->ReadAll(listing)) {
    NoteReply(*t);
    return FailNull(ErrorOf(t->Failure()));
  }
  NoteReply(*t);

  PHandle h = NewChild(*c, THandleKind::hkFtpFind);
  String wideMask = UTF8ToString(mask);
  std::vector<std::string> lines;
  AddHeaderLines(listing, lines);
  for (const std::string& line : lines) {
    WIN32_FIND_DATA fd;
    if (ParseMlsdLine(line, fd) && Matches(wideMask.c_str(), fd.cFileName)) h->Entries.push_back(fd);
  }
  if (h->Entries.empty()) return FailNull(ERROR_NO_MORE_FILES);
  if (lpFindFileData) *lpFindFileData = h->Entries[0];
  h->Next = 1;
  return AddHandle(h, c.get());
}

BOOL InternetFindNextFile(HINTERNET hFind, LPVOID lpvFindData) {
  PHandle h = LookupKind(hFind, {THandleKind::hkFtpFind});
  if (!h) return FALSE;
  if (h->Next >= h->Entries.size()) return Fail(ERROR_NO_MORE_FILES);
  if (lpvFindData) *static_cast<WIN32_FIND_DATA*>(lpvFindData) = h->Entries[h->Next];
  ++h->Next;
  return TRUE;
}

HINTERNET FtpOpenFile(HINTERNET hConnect, LPCWSTR lpszFileName, DWORD dwAccess, DWORD dwFlags,
                      DWORD_PTR /*dwContext*/) {
  PHandle c = LookupKind(hConnect, {THandleKind::hkFtpConnect});
  if (!c) return nullptr;
  if (dwAccess != GENERIC_READ) return FailNull(ERROR_NOT_SUPPORTED);
  if (!lpszFileName || !*lpszFileName) return FailNull(ERROR_INVALID_PARAMETER);
  std::string path = JoinFtpPath(c->FtpDir, Utf8(lpszFileName));
  TTransferRequest r = FtpRequest(*c);
  r.Url = FtpUrl(*c, path, false);
  r.FtpAscii = (dwFlags & 3) == FTP_TRANSFER_TYPE_ASCII;
  std::unique_ptr<TTransfer> t = StartTransfer(std::move(r), true);
  if (!t) return nullptr;
  PHandle h = NewChild(*c, THandleKind::hkFtpFile);
  h->Flags = dwFlags;
  h->Url = UTF8ToString(FtpBase(*c) + path);
  h->Transfer = std::move(t);
  return AddHandle(h, c.get());
}

// ---------------------------------------------------------------------------------------------------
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
