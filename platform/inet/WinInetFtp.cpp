// The internet API's FTP calls: the current folder, listing a folder (MLSD) and opening a file to read.
#include <algorithm>
#include <cstdio>

#include "platform/inet/WinInetInternal.h"
#include "platform/runtime/SysUtils.h"

using kxinet::TProxyMode;
using kxinet::TTransfer;
using kxinet::TTransferFailure;
using kxinet::TTransferRequest;
using namespace kxinet::wininet;

namespace kxinet::wininet {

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

} // namespace kxinet::wininet

namespace {

// The URL of an absolute FTP path: "%2F" makes the server change to the absolute folder first.
std::string FtpUrl(const THandle& H, const std::string& AbsPath, bool Folder) {
  std::string rel = AbsPath.substr(1);
  std::string url = FtpBase(H) + "/%2F" + kxinet::EscapeUrlPath(rel);
  if (Folder && (rel.empty() || rel.back() != '/')) url += "/";
  return url;
}

} // namespace

namespace kxinet::wininet {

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

namespace {

FILETIME ToFileTime(int Y, int Mo, int D, int H, int Mi, int S) {
  Int64 secs =
      DaysFromCivil(Y, static_cast<unsigned>(Mo), static_cast<unsigned>(D)) * 86400 + H * 3600 + Mi * 60 + S;
  UInt64 ticks = static_cast<UInt64>(secs + 11644473600LL) * 10000000ULL;
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

} // namespace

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
      // YYYYMMDDHHMMSS, with a fraction of a second or without.
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
      const bool digits = value.size() >= 14 && std::all_of(value.begin(), value.begin() + 14,
                                                            [](char c) { return c >= '0' && c <= '9'; });
      if (digits && std::sscanf(value.c_str(), "%4d%2d%2d%2d%2d%2d", &y, &mo, &d, &h, &mi, &s) == 6 &&
          ValidDateTime(y, mo, d, h, mi, s, false))
        Fd.ftLastWriteTime = Fd.ftCreationTime = Fd.ftLastAccessTime = ToFileTime(y, mo, d, h, mi, s);
    }
  }
  String wide = UTF8ToString(name);
  std::size_t n = std::min<std::size_t>(wide.size(), 259);
  std::copy_n(wide.data(), n, Fd.cFileName);
  Fd.cFileName[n] = 0;
  return true;
}

} // namespace kxinet::wininet

namespace {

bool Matches(const char16_t* Pattern, const char16_t* Name) {
  if (*Pattern == 0) return *Name == 0;
  if (*Pattern == u'*') return Matches(Pattern + 1, Name) || (*Name && Matches(Pattern, Name + 1));
  if (*Name == 0) return false;
  return (*Pattern == u'?' || *Pattern == *Name) && Matches(Pattern + 1, Name + 1);
}

} // namespace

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
