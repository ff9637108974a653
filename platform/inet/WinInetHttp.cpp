// The internet API's HTTP calls: opening a request on a connection, sending it, and reading the reply's
// status and headers.
#include <cstring>

#include "platform/inet/WinInetInternal.h"
#include "platform/runtime/SysUtils.h"

using kxinet::TProxyMode;
using kxinet::TTransfer;
using kxinet::TTransferFailure;
using kxinet::TTransferRequest;
using namespace kxinet::wininet;

namespace kxinet::wininet {

// HttpSendRequest runs this on its own copy of the request, so options set on the handle after it
// was opened still count. ApplyCommon goes first because it sets the certificate checks; the flags
// below can then switch a check off, but none of them switches one back on.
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
    // The explicit proxy type without a proxy name means a direct connection. Access types other
    // than the two named here, INTERNET_OPEN_TYPE_PRECONFIG among them, use the system's proxy
    // settings.
    R.ProxyMode = H.Proxy.empty() ? TProxyMode::pmDirect : TProxyMode::pmExplicit;
    R.Proxy = H.Proxy;
    break;
  default:
    R.ProxyMode = TProxyMode::pmSystem;
  }
  // The flag decides, not the text: an empty name or password is still passed on when HasProxyUser
  // is set. HasUser below works the same way.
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

// "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT" or "Sun Nov  6 08:49:37 1994".
bool ParseHttpDate(const std::string& Text, SYSTEMTIME& St) {
  static const char* kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                  "jul", "aug", "sep", "oct", "nov", "dec"};
  // Room for the three letters that %3s reads at most, and the closing zero.
  char mon[4] = {};
  int d = 0, y = 0, h = 0, mi = 0, s = 0;
  std::size_t comma = Text.find(',');
  // A weekday before a comma is skipped unread, whatever its length, so one pair of patterns
  // serves both the short and the long weekday names.
  const char* rest = comma == std::string::npos ? Text.c_str() : Text.c_str() + comma + 1;
  // For "06-Nov-94" the first pattern takes "-No" as the month and then fails on "v-94", so the
  // count stays below 6 and the second pattern is tried. A full match sets all six fields again,
  // which wipes what a failed try left behind. Text after the seconds, such as "GMT", is not
  // looked at.
  bool ok = std::sscanf(rest, " %d %3s %d %d:%d:%d", &d, mon, &y, &h, &mi, &s) == 6 ||
            std::sscanf(rest, " %d-%3s-%d %d:%d:%d", &d, mon, &y, &h, &mi, &s) == 6;
  if (!ok) {
    char wd[4] = {};
    ok = std::sscanf(Text.c_str(), "%3s %3s %d %d:%d:%d %d", wd, mon, &d, &h, &mi, &s, &y) == 7;
  }
  if (!ok) return false;
  int m = 0;
  // The month is matched without regard to case. An unknown name leaves m at 0, which the check of
  // the date below refuses.
  for (int i = 0; i < 12; ++i)
    if (std::string(kMonths[i]) == StringToUTF8(LowerCase(UTF8ToString(mon)))) m = i + 1;
  // Two-digit years fall in 1970 to 2069: 94 becomes 1994, 70 becomes 1970 and 69 becomes 2069.
  if (y >= 0 && y < 100) y += y < 70 ? 2000 : 1900;
  if (!ValidDateTime(y, m, d, h, mi, s, true)) return false;
  Int64 days = DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
  // The weekday is computed, not taken from the text. Day 0, 1970-01-01, was a Thursday (4), and
  // 11 is 4 plus a week, which keeps the sum positive when days is negative. For 1994-11-06, days
  // is 9075, the remainder 3, and 14 % 7 gives 0, Sunday.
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

} // namespace kxinet::wininet

// Only prepares the request: the URL, method and headers are stored in Pending, and nothing is
// sent before HttpSendRequest.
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
  // The port is written only when it differs from the scheme's default: a secure request on 443
  // has none, while one on port 80 gets ":80". INTERNET_INVALID_PORT_NUMBER stands for the
  // default.
  if (port != INTERNET_INVALID_PORT_NUMBER && port != defaultPort) url += ":" + std::to_string(port);
  url += EscapeLoose(object);

  PHandle h = NewChild(*c, THandleKind::hkHttpRequest);
  // Replaces the flags NewChild took over from the connection; the inherited options stay.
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
  // Working on a copy keeps Pending as it was opened, so the handle can be sent again without the
  // headers and body of an earlier send piling up.
  TTransferRequest r = h->Pending;
  ApplyHttp(*h, h->Flags, r);
  AddHeaderLines(Utf8(lpszHeaders, dwHeadersLength), r.Headers);
  if (lpOptional && dwOptionalLength > 0)
    r.Body.assign(static_cast<const char*>(lpOptional), dwOptionalLength);
  // A POST counts as having a body even when the caller gave no data.
  r.HasBody = !r.Body.empty() || r.Method == "POST";
  // The old transfer is destroyed before the new one starts; the assignment alone would do it only
  // afterwards. If the start fails, Transfer stays null and HttpQueryInfo reports a wrong handle
  // state.
  h->Transfer.reset();
  h->Transfer = StartTransfer(std::move(r), false);
  return h->Transfer ? TRUE : FALSE;
}

// Fetches the wanted item as text first, then converts it as the modifier bits ask: to a number, a
// SYSTEMTIME or, without either, a string. The number wins when both bits are set.
BOOL HttpQueryInfo(HINTERNET hRequest, DWORD dwInfoLevel, LPVOID lpBuffer, LPDWORD lpdwBufferLength,
                   LPDWORD lpdwIndex) {
  PHandle h = LookupKind(hRequest, {THandleKind::hkHttpRequest});
  if (!h) return FALSE;
  if (!h->Transfer) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  if (!lpdwBufferLength) return Fail(ERROR_INVALID_PARAMETER);
  // Each item has a single value, at index 0. Since success raises the index at the end, a caller
  // looping over the index gets ERROR_HTTP_HEADER_NOT_FOUND on the second call and stops.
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
    // A value that is not a date is answered like a missing header.
    if (!ParseHttpDate(value, st)) return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
    // A null or short buffer gets the needed size back, so a caller can ask for the size first.
    if (!lpBuffer || *lpdwBufferLength < sizeof st) {
      *lpdwBufferLength = sizeof st;
      return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(lpBuffer, &st, sizeof st);
    *lpdwBufferLength = sizeof st;
    ok = TRUE;
  } else {
    // The caller counts in bytes, CopyChars in characters. The length is converted back whether or
    // not the copy succeeded.
    DWORD chars = static_cast<DWORD>(*lpdwBufferLength / sizeof(WCHAR));
    ok = CopyChars(UTF8ToString(value), static_cast<LPWSTR>(lpBuffer), &chars);
    *lpdwBufferLength = chars * static_cast<DWORD>(sizeof(WCHAR));
  }
  if (ok && lpdwIndex) ++*lpdwIndex;
  return ok;
}
