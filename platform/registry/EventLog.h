// The event log with the platform's names and semantics.
//
// RegisterEventSource gives a handle for a source; ReportEvent keeps every event (time, source, type,
// category, event id, strings, raw data) in a table of the HKEY_LOCAL_MACHINE store and also sends it to
// syslog with a matching priority. A source is registered as programs do it on the platform: by writing
// the key SYSTEM\CurrentControlSet\Services\EventLog\<log>\<source> (EventMessageFile, TypesSupported)
// through the registry API. An unregistered source still reports, into the "Application" log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/registry/WinReg.h"

using PSID = void*;

// Event types
constexpr WORD EVENTLOG_SUCCESS = 0x0000;
constexpr WORD EVENTLOG_ERROR_TYPE = 0x0001;
constexpr WORD EVENTLOG_WARNING_TYPE = 0x0002;
constexpr WORD EVENTLOG_INFORMATION_TYPE = 0x0004;
constexpr WORD EVENTLOG_AUDIT_SUCCESS = 0x0008;
constexpr WORD EVENTLOG_AUDIT_FAILURE = 0x0010;

// lpUNCServerName null or empty: this computer; another computer fails with RPC_S_SERVER_UNAVAILABLE
// (1722). Null on failure (GetLastError tells why).
HANDLE RegisterEventSourceW(LPCWSTR lpUNCServerName, LPCWSTR lpSourceName);
BOOL DeregisterEventSource(HANDLE hEventLog);
// Keeps one event. FALSE on failure (GetLastError: ERROR_INVALID_HANDLE, ERROR_INVALID_PARAMETER, or the
// store's error).
BOOL ReportEventW(HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, PSID lpUserSid,
                  WORD wNumStrings, DWORD dwDataSize, LPCWSTR* lpStrings, LPVOID lpRawData);

inline HANDLE RegisterEventSource(LPCWSTR lpUNCServerName, LPCWSTR lpSourceName) {
  return RegisterEventSourceW(lpUNCServerName, lpSourceName);
}
inline BOOL ReportEvent(HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, PSID lpUserSid,
                        WORD wNumStrings, DWORD dwDataSize, LPCWSTR* lpStrings, LPVOID lpRawData) {
  return ReportEventW(hEventLog, wType, wCategory, dwEventID, lpUserSid, wNumStrings, dwDataSize, lpStrings,
                      lpRawData);
}

// ---------------------------------------------------------------------------------------------------
// Our additions

// One stored event.
struct TEventLogRecord {
  Int64 RecordNumber = 0; // increasing, from 1
  Int64 TimeMicros = 0;   // microseconds since 1970-01-01 UTC, from the runtime's clock
  String LogName;         // "Application", or the log the source is registered under
  String SourceName;
  WORD EventType = 0;
  WORD EventCategory = 0;
  DWORD EventID = 0;
  std::vector<String> Strings;
  std::string Data; // raw bytes
  Int64 ProcessId = 0;
};

// The stored events with a record number above AfterRecord, oldest first; for one source only when
// SourceName is not empty. False when the store cannot be read (GetLastError tells why).
bool KxReadEventLog(std::vector<TEventLogRecord>& Records, const String& SourceName = String(),
                    Int64 AfterRecord = 0);

// syslog priorities the events are sent with (the values of syslog.h).
constexpr int KX_LOG_ERR = 3;
constexpr int KX_LOG_WARNING = 4;
constexpr int KX_LOG_NOTICE = 5;
constexpr int KX_LOG_INFO = 6;
// The priority of an event type: error LOG_ERR, warning and audit failure LOG_WARNING, audit success
// LOG_NOTICE, information and success LOG_INFO.
int KxSyslogPriority(WORD EventType);

// Test seam: the system log's socket ("/dev/log" unless set). Setting it drops the connection held, and
// the next message connects at once.
void KxSetSyslogSocket(std::string Path);
// Test seam: sees every message sent to syslog (priority and UTF-8 text) after the real syslog call.
// An empty function removes it.
using TKxSyslogSink = std::function<void(int Priority, const std::string& Message)>;
void KxSetSyslogSink(TKxSyslogSink Sink);
