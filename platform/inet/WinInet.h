// The internet API with the platform's names, flags, codes and semantics: HTTP, HTTPS and FTP on our own
// engine (a back end inside platform/inet), plus file:// URLs and plain paths.
//
// Handles are opaque and form a tree: a root handle (InternetOpen), connections (InternetConnect), and
// requests, FTP files and FTP finds below them. Closing a handle closes its children; a handle that was
// closed, or never existed, fails with ERROR_INVALID_HANDLE. Options set on a handle (time-outs, security
// flags, user names and passwords) are inherited by the handles made from it afterwards.
//
// Transfers stream: InternetReadFile returns as soon as some data has arrived, with a bounded buffer in
// between, and never loads a whole body first. Calls block (no asynchronous mode). Closing a handle from
// another thread cancels a read blocked on it, which then fails with ERROR_INTERNET_OPERATION_CANCELLED.
//
// Strings are UTF-16 (the W forms; the names without suffix are the W forms). User names and passwords go
// on the wire as UTF-8, also inside a Basic authorization header.
//
// Our own additions carry a Kx prefix.
#pragma once

#include "platform/runtime/WinCommon.h"

#include <cstdint>

#include "platform/runtime/LastError.h"
#include "platform/runtime/Types.h"

// ---------------------------------------------------------------------------------------------------
// Platform scalar types (identical redeclarations elsewhere are allowed)
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using BOOL = int;
using WCHAR = char16_t;
using LPDWORD = DWORD*;
using LPCWSTR = const char16_t*;
using LPWSTR = char16_t*;
using LPVOID = void*;
using LPCVOID = const void*;
using DWORD_PTR = std::uintptr_t;
using INTERNET_PORT = WORD;
using HWND = void*;

#ifndef KX_WIN32_FIND_DATA_DEFINED
#define KX_WIN32_FIND_DATA_DEFINED
struct WIN32_FIND_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[260];
  WCHAR cAlternateFileName[14];
};
#endif
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

#ifndef FILE_ATTRIBUTE_DIRECTORY
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#endif
#ifndef FILE_ATTRIBUTE_NORMAL
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#endif
#ifndef GENERIC_READ
#define GENERIC_READ 0x80000000
#endif

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

struct KxInternetHandle;
using HINTERNET = KxInternetHandle*;

// ---------------------------------------------------------------------------------------------------
// InternetOpen access types
#define INTERNET_OPEN_TYPE_PRECONFIG 0 // the system's configuration (here: the usual proxy variables)
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_OPEN_TYPE_PROXY 3
#define INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY 4

// InternetConnect services and ports
#define INTERNET_SERVICE_FTP 1
#define INTERNET_SERVICE_HTTP 3
#define INTERNET_INVALID_PORT_NUMBER 0
#define INTERNET_DEFAULT_FTP_PORT 21
#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_DEFAULT_HTTPS_PORT 443

// Flags of InternetOpen, InternetConnect, InternetOpenUrl, HttpOpenRequest and FtpOpenFile
#define INTERNET_FLAG_RELOAD 0x80000000
#define INTERNET_FLAG_RAW_DATA 0x40000000
#define INTERNET_FLAG_EXISTING_CONNECT 0x20000000
#define INTERNET_FLAG_ASYNC 0x10000000
#define INTERNET_FLAG_PASSIVE 0x08000000
#define INTERNET_FLAG_NO_CACHE_WRITE 0x04000000
#define INTERNET_FLAG_DONT_CACHE INTERNET_FLAG_NO_CACHE_WRITE
#define INTERNET_FLAG_SECURE 0x00800000
#define INTERNET_FLAG_KEEP_CONNECTION 0x00400000
#define INTERNET_FLAG_NO_AUTO_REDIRECT 0x00200000
#define INTERNET_FLAG_NO_COOKIES 0x00080000
#define INTERNET_FLAG_NO_AUTH 0x00040000
#define INTERNET_FLAG_IGNORE_CERT_DATE_INVALID 0x00002000
#define INTERNET_FLAG_IGNORE_CERT_CN_INVALID 0x00001000
#define INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS 0x00004000
#define INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP 0x00008000
#define INTERNET_FLAG_PRAGMA_NOCACHE 0x00000100
#define INTERNET_FLAG_NO_UI 0x00000200
#define INTERNET_FLAG_TRANSFER_ASCII 0x00000001
#define INTERNET_FLAG_TRANSFER_BINARY 0x00000002
#define FTP_TRANSFER_TYPE_UNKNOWN 0x00000000
#define FTP_TRANSFER_TYPE_ASCII 0x00000001
#define FTP_TRANSFER_TYPE_BINARY 0x00000002

// Security flags (INTERNET_OPTION_SECURITY_FLAGS)
#define SECURITY_FLAG_IGNORE_REVOCATION 0x00000080
#define SECURITY_FLAG_IGNORE_UNKNOWN_CA 0x00000100
#define SECURITY_FLAG_IGNORE_WRONG_USAGE 0x00000200
#define SECURITY_FLAG_IGNORE_CERT_CN_INVALID INTERNET_FLAG_IGNORE_CERT_CN_INVALID
#define SECURITY_FLAG_IGNORE_CERT_DATE_INVALID INTERNET_FLAG_IGNORE_CERT_DATE_INVALID

// Options
#define INTERNET_OPTION_CONNECT_TIMEOUT 2
#define INTERNET_OPTION_SEND_TIMEOUT 5
#define INTERNET_OPTION_CONTROL_SEND_TIMEOUT INTERNET_OPTION_SEND_TIMEOUT
#define INTERNET_OPTION_RECEIVE_TIMEOUT 6
#define INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT INTERNET_OPTION_RECEIVE_TIMEOUT
#define INTERNET_OPTION_DATA_SEND_TIMEOUT 7
#define INTERNET_OPTION_DATA_RECEIVE_TIMEOUT 8
#define INTERNET_OPTION_HANDLE_TYPE 9
#define INTERNET_OPTION_USERNAME 28
#define INTERNET_OPTION_PASSWORD 29
#define INTERNET_OPTION_SECURITY_FLAGS 31
#define INTERNET_OPTION_URL 34
#define INTERNET_OPTION_PROXY_USERNAME 43
#define INTERNET_OPTION_PROXY_PASSWORD 44

// INTERNET_OPTION_HANDLE_TYPE answers
#define INTERNET_HANDLE_TYPE_INTERNET 1
#define INTERNET_HANDLE_TYPE_CONNECT_FTP 2
#define INTERNET_HANDLE_TYPE_CONNECT_HTTP 4
#define INTERNET_HANDLE_TYPE_FTP_FIND 5
#define INTERNET_HANDLE_TYPE_FTP_FILE 7
#define INTERNET_HANDLE_TYPE_HTTP_REQUEST 13
#define INTERNET_HANDLE_TYPE_FILE_REQUEST 14

// HttpQueryInfo levels and modifiers
#define HTTP_QUERY_CONTENT_LENGTH 5
#define HTTP_QUERY_DATE 9
#define HTTP_QUERY_LAST_MODIFIED 11
#define HTTP_QUERY_STATUS_CODE 19
#define HTTP_QUERY_FLAG_NUMBER 0x20000000
#define HTTP_QUERY_FLAG_SYSTEMTIME 0x40000000
#define HTTP_QUERY_MODIFIER_FLAGS_MASK 0xF0000000
#define HTTP_QUERY_HEADER_MASK 0x0000FFFF

// InternetGetConnectedState flags, InternetAutodial flags
#define INTERNET_CONNECTION_MODEM 0x01
#define INTERNET_CONNECTION_LAN 0x02
#define INTERNET_CONNECTION_PROXY 0x04
#define INTERNET_CONNECTION_CONFIGURED 0x40
#define INTERNET_AUTODIAL_FORCE_ONLINE 1
#define INTERNET_AUTODIAL_FORCE_UNATTENDED 2

// Error codes (GetLastError)
constexpr DWORD INTERNET_ERROR_BASE = 12000;
constexpr DWORD ERROR_INTERNET_OUT_OF_HANDLES = 12001;
constexpr DWORD ERROR_INTERNET_TIMEOUT = 12002;
constexpr DWORD ERROR_INTERNET_EXTENDED_ERROR = 12003; // see InternetGetLastResponseInfo
constexpr DWORD ERROR_INTERNET_INTERNAL_ERROR = 12004;
constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;
constexpr DWORD ERROR_INTERNET_NAME_NOT_RESOLVED = 12007;
constexpr DWORD ERROR_INTERNET_INVALID_OPTION = 12009;
constexpr DWORD ERROR_INTERNET_BAD_OPTION_LENGTH = 12010;
constexpr DWORD ERROR_INTERNET_OPTION_NOT_SETTABLE = 12011;
constexpr DWORD ERROR_INTERNET_LOGIN_FAILURE = 12015;
constexpr DWORD ERROR_INTERNET_OPERATION_CANCELLED = 12017;
constexpr DWORD ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018;
constexpr DWORD ERROR_INTERNET_NOT_PROXY_REQUEST = 12020;
constexpr DWORD ERROR_INTERNET_CANNOT_CONNECT = 12029;
constexpr DWORD ERROR_INTERNET_CONNECTION_ABORTED = 12030;
constexpr DWORD ERROR_INTERNET_CONNECTION_RESET = 12031;
constexpr DWORD ERROR_INTERNET_SEC_CERT_DATE_INVALID = 12037;
constexpr DWORD ERROR_INTERNET_SEC_CERT_CN_INVALID = 12038;
constexpr DWORD ERROR_INTERNET_INVALID_CA = 12045;
constexpr DWORD ERROR_FTP_TRANSFER_IN_PROGRESS = 12110;
constexpr DWORD ERROR_HTTP_HEADER_NOT_FOUND = 12150;
constexpr DWORD ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152;
constexpr DWORD ERROR_HTTP_REDIRECT_FAILED = 12156;
constexpr DWORD ERROR_INTERNET_SECURITY_CHANNEL_ERROR = 12157;
constexpr DWORD INTERNET_ERROR_LAST = 12192;

// ---------------------------------------------------------------------------------------------------
// Root, connections, requests
HINTERNET InternetOpen(LPCWSTR lpszAgent, DWORD dwAccessType, LPCWSTR lpszProxy, LPCWSTR lpszProxyBypass,
                       DWORD dwFlags);
HINTERNET InternetConnect(HINTERNET hInternet, LPCWSTR lpszServerName, INTERNET_PORT nServerPort,
                          LPCWSTR lpszUserName, LPCWSTR lpszPassword, DWORD dwService, DWORD dwFlags,
                          DWORD_PTR dwContext);
// http://, https://, ftp:// and file:// URLs, and plain paths (Windows form or native). Credentials in an
// http(s) URL ("http://user:password@host/") answer the proxy when the root handle uses one and has no
// proxy user name of its own, else the server; they are never put into the request line.
// dwHeadersLength (-1 = up to the terminating zero) covers lines of "Name: value" ended by CR LF.
HINTERNET InternetOpenUrl(HINTERNET hInternet, LPCWSTR lpszUrl, LPCWSTR lpszHeaders, DWORD dwHeadersLength,
                          DWORD dwFlags, DWORD_PTR dwContext);
BOOL InternetCloseHandle(HINTERNET hInternet);
// Fills the buffer with what has arrived, waiting for at least one byte (up to the receive time-out).
// *lpdwNumberOfBytesRead = 0 with TRUE is the end of the data.
BOOL InternetReadFile(HINTERNET hFile, LPVOID lpBuffer, DWORD dwNumberOfBytesToRead,
                      LPDWORD lpdwNumberOfBytesRead);

HINTERNET HttpOpenRequest(HINTERNET hConnect, LPCWSTR lpszVerb, LPCWSTR lpszObjectName, LPCWSTR lpszVersion,
                          LPCWSTR lpszReferrer, LPCWSTR* lplpszAcceptTypes, DWORD dwFlags,
                          DWORD_PTR dwContext);
// Sends the request with its extra headers and body and waits for the response's headers.
BOOL HttpSendRequest(HINTERNET hRequest, LPCWSTR lpszHeaders, DWORD dwHeadersLength, LPVOID lpOptional,
                     DWORD dwOptionalLength);
// HTTP_QUERY_STATUS_CODE, HTTP_QUERY_CONTENT_LENGTH, HTTP_QUERY_DATE, HTTP_QUERY_LAST_MODIFIED; as text
// (buffer length in bytes, the text's length without its zero on return), with HTTP_QUERY_FLAG_NUMBER as
// a DWORD, or with HTTP_QUERY_FLAG_SYSTEMTIME (dates) as a SYSTEMTIME in UTC. A header the response does
// not have gives ERROR_HTTP_HEADER_NOT_FOUND; a buffer too small, ERROR_INSUFFICIENT_BUFFER and the size.
BOOL HttpQueryInfo(HINTERNET hRequest, DWORD dwInfoLevel, LPVOID lpBuffer, LPDWORD lpdwBufferLength,
                   LPDWORD lpdwIndex);

// ---------------------------------------------------------------------------------------------------
// Options: DWORD options take and give a DWORD (lengths in bytes); string options (user names and
// passwords, the URL) take a string of dwBufferLength characters (0 = up to the zero) and give the text's
// length in characters, or, when the buffer is too small, the size needed in bytes.
BOOL InternetSetOption(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength);
BOOL InternetQueryOption(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, LPDWORD lpdwBufferLength);

// ---------------------------------------------------------------------------------------------------
// FTP (on a connection from InternetConnect with INTERNET_SERVICE_FTP, which logs on at once; failures:
// ERROR_INTERNET_LOGIN_FAILURE, ERROR_INTERNET_CANNOT_CONNECT, ...). A refusal by the server fails with
// ERROR_INTERNET_EXTENDED_ERROR and its reply in InternetGetLastResponseInfo.
BOOL FtpSetCurrentDirectory(HINTERNET hConnect, LPCWSTR lpszDirectory);
// lpdwCurrentDirectory: the buffer's size in characters; on return the text's length without its zero.
BOOL FtpGetCurrentDirectory(HINTERNET hConnect, LPWSTR lpszCurrentDirectory, LPDWORD lpdwCurrentDirectory);
// lpszSearchFile: a name, a pattern with '*' and '?', or a folder path ending in one of them; null or empty
// lists the current directory. No match fails with ERROR_NO_MORE_FILES.
HINTERNET FtpFindFirstFile(HINTERNET hConnect, LPCWSTR lpszSearchFile, LPWIN32_FIND_DATA lpFindFileData,
                           DWORD dwFlags, DWORD_PTR dwContext);
BOOL InternetFindNextFile(HINTERNET hFind, LPVOID lpvFindData);
// Reading only (GENERIC_READ); the file is read with InternetReadFile.
HINTERNET FtpOpenFile(HINTERNET hConnect, LPCWSTR lpszFileName, DWORD dwAccess, DWORD dwFlags,
                      DWORD_PTR dwContext);

// ---------------------------------------------------------------------------------------------------
// The server's last reply (FTP) of this thread, or the words of the last failure to load the transfer
// library (which fails a transfer with ERROR_INTERNET_EXTENDED_ERROR). lpdwBufferLength: characters.
BOOL InternetGetLastResponseInfo(LPDWORD lpdwError, LPWSTR lpszBuffer, LPDWORD lpdwBufferLength);

// The machine counts as permanently connected through its LAN: no dial-up exists.
BOOL InternetGetConnectedState(LPDWORD lpdwFlags, DWORD dwReserved);
DWORD InternetAttemptConnect(DWORD dwReserved);
BOOL InternetAutodial(DWORD dwFlags, HWND hwndParent);
BOOL InternetAutodialHangup(DWORD dwReserved);

// Our own: the text of an ERROR_INTERNET_* code as the platform's message table words it (empty for a
// code outside the internet range).
String KxInternetErrorText(DWORD ErrorCode);
