// What the internet API's sources share: the handle table's records, looking handles up, failing with
// the last error, and the helpers the session, HTTP and FTP calls have in common. Not part of the API.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/inet/InetTransfer.h"
#include "platform/inet/WinInet.h"

namespace kxinet::wininet {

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

// The handle table: registering a handle below its parent (null for a root), inheriting the parent's
// options and flags, and finding a live handle (of one of the kinds), else setting the last error.
HINTERNET AddHandle(const PHandle& H, const THandle* Parent);
PHandle NewChild(const THandle& Parent, THandleKind Kind);
PHandle Lookup(HINTERNET H);
PHandle LookupKind(HINTERNET H, std::initializer_list<THandleKind> Kinds);

// Set the last error and answer FALSE or null.
BOOL Fail(DWORD Code);
HINTERNET FailNull(DWORD Code);

std::string Utf8(LPCWSTR S);
std::string Utf8(LPCWSTR S, DWORD Len);

// The error code of a failed transfer.
DWORD ErrorOf(TTransferFailure F);
// Keeps an FTP server's last reply for InternetGetLastResponseInfo.
void NoteReply(const TTransfer& T);
// Starts a transfer; on failure sets the last error and returns null.
std::unique_ptr<TTransfer> StartTransfer(TTransferRequest Req, bool Ftp);
// The handle's agent, time-outs and certificate checks on a request; ApplyHttp adds the request flags,
// the proxy and the credentials.
void ApplyCommon(const THandle& H, TTransferRequest& R);
void ApplyHttp(const THandle& H, DWORD Flags, TTransferRequest& R);
// The non-empty lines of a CR LF or LF separated text.
void AddHeaderLines(const std::string& Text, std::vector<std::string>& Out);
// Characters that a request line cannot carry as they are, escaped.
std::string EscapeLoose(const std::string& S);
// Days since 1970-01-01 of a civil date.
Int64 DaysFromCivil(Int64 Y, unsigned M, unsigned D);
// Whether a date and time of day exist, in years 1601 to 9999 (the seconds up to 59, or 60 when
// LeapSecond).
bool ValidDateTime(int Y, int Mo, int D, int H, int Mi, int S, bool LeapSecond);
// Copy a text or a DWORD into the caller's buffer of *Len characters or bytes (see the definitions).
BOOL CopyChars(const String& Text, LPWSTR Buffer, LPDWORD Len);
BOOL CopyDword(DWORD Value, LPVOID Buffer, LPDWORD Len);

// FTP: an absolute folder from a relative path, the server's URL, and a request with the connection's
// log-on.
// A date of an HTTP header: "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT" or
// "Sun Nov  6 08:49:37 1994"; false when Text is none of these.
bool ParseHttpDate(const std::string& Text, SYSTEMTIME& St);
// One MLSD line ("type=file;size=6;modify=20240101120000; name") as a find entry; false for the
// folder itself and its parent.
bool ParseMlsdLine(const std::string& Line, WIN32_FIND_DATA& Fd);

std::string JoinFtpPath(const std::string& Cur, std::string Rel);
std::string FtpBase(const THandle& H);
TTransferRequest FtpRequest(const THandle& H);

} // namespace kxinet::wininet
