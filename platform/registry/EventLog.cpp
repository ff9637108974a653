#include "platform/registry/EventLog.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/registry/RegistryStore.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Handles.h"
#include "platform/runtime/SysUtils.h"

namespace {

// What an event-source handle stands for.
struct TEventSource {
  String Source;
  String Log;
};

// Guards the records behind the handles. Sources still registered at exit are released with the process.
std::mutex SourcesMutex;

std::mutex SinkMutex;
TKxSyslogSink SyslogSink;

// The connection to the system log's socket, kept open from one message to the next. A log that cannot
// be reached is tried again at most once a second (on the runtime's clock), so that a machine without one
// pays a failed connection a second rather than one for every message; what comes meanwhile is not sent.
class TSyslogConnection {
 public:
  ~TSyslogConnection() { Close(); }

  void Send(int Priority, const std::string& Text, Int64 UnixMicros) {
    std::lock_guard<std::mutex> guard(FMutex);
    const std::string line = Line(Priority, Text, UnixMicros);
    // A log restarted since the last message refuses the old connection: one new one is tried at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (FFd < 0 && !Connect()) return;
      if (!FStream) {
        if (send(FFd, line.data(), line.size(), MSG_NOSIGNAL) >= 0) return;
        if (errno == EMSGSIZE || errno == ENOBUFS || errno == EAGAIN) return; // this message only
      } else {
        // A stream has no message bounds: each message ends with a NUL (the string's own terminator).
        // That is the end the C library's syslog writes on a stream socket, so every daemon that listens
        // on one takes it; a newline is taken by some of them only.
        if (SendAll(line.c_str(), line.size() + 1)) return;
        // Part of a message may have gone: the connection is dropped so that the next one starts clean.
      }
      Close();
      FNextAttempt = 0;
    }
  }

  void SetPath(std::string Path) {
    std::lock_guard<std::mutex> guard(FMutex);
    Close();
    FPath = std::move(Path);
    FNextAttempt = 0;
  }

 private:
  static constexpr Int64 RetryPaceMicros = 1000000;

  bool Connect() {
    const Int64 now = Clock().MonotonicMicros();
    // A clock set back (a test's clock put in or taken out) does not hold the next attempt off for long.
    if (FNextAttempt != 0 && now < FNextAttempt && now >= FNextAttempt - RetryPaceMicros) return false;
    FNextAttempt = now + RetryPaceMicros;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (FPath.size() >= sizeof(addr.sun_path)) return false;
    std::memcpy(addr.sun_path, FPath.c_str(), FPath.size() + 1);
    // A log listening on a stream socket refuses a datagram connection (EPROTOTYPE): then a stream one.
    for (const int type : {SOCK_DGRAM, SOCK_STREAM}) {
      FFd = socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
      if (FFd < 0) return false;
      if (connect(FFd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0) {
        FStream = type == SOCK_STREAM;
        FNextAttempt = 0;
        return true;
      }
      const int error = errno;
      Close();
      if (error != EPROTOTYPE) return false;
    }
    return false;
  }

  // All Size bytes on the stream, however many writes it takes.
  bool SendAll(const char* Data, std::size_t Size) {
    std::size_t sent = 0;
    while (sent < Size) {
      const ssize_t n = send(FFd, Data + sent, Size - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  void Close() {
    if (FFd >= 0) close(FFd);
    FFd = -1;
  }

  // "<facility and priority>Mmm dd hh:mm:ss program[pid]: text", the time in local time.
  static std::string Line(int Priority, const std::string& Text, Int64 UnixMicros) {
    const time_t secs = static_cast<time_t>(UnixMicros / 1000000);
    tm local{};
    localtime_r(&secs, &local);
    char stamp[32];
    if (strftime(stamp, sizeof(stamp), "%b %e %T", &local) == 0) stamp[0] = 0;
    char head[96];
    std::snprintf(head, sizeof(head), "<%d>%s %s[%d]: ", LOG_USER | Priority, stamp,
                  program_invocation_short_name, static_cast<int>(getpid()));
    return head + Text;
  }

  std::mutex FMutex;
  std::string FPath = "/dev/log";
  int FFd = -1;
  bool FStream = false;   // the log listens on a stream socket
  Int64 FNextAttempt = 0; // 0: a connection may be tried now
};

TSyslogConnection& SyslogConnection() {
  static TSyslogConnection* const connection = new TSyslogConnection; // used until the process ends
  return *connection;
}

// RPC_S_SERVER_UNAVAILABLE: only this computer's log exists.
constexpr DWORD ServerUnavailable = 1722;

constexpr const char16_t* EventLogKey = u"SYSTEM\\CurrentControlSet\\Services\\EventLog";

bool ValidHandle(HANDLE h, TEventSource& Out) {
  std::lock_guard<std::mutex> guard(SourcesMutex);
  const TEventSource* src = kxhandle::FindAs<TEventSource>(h, THandleKind::hkEventSource);
  if (!src) return false;
  Out = *src;
  return true;
}

// The log whose key holds the source's registration; "Application" when none does.
LONG FindLog(const String& Source, String& Log) {
  Log = u"Application";
  HKEY logs = nullptr;
  LONG r = RegOpenKeyEx(HKEY_LOCAL_MACHINE, EventLogKey, 0, KEY_READ, &logs);
  if (r == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (r != ERROR_SUCCESS) return r;
  Char name[KX_MAX_KEY_NAME + 1];
  for (DWORD i = 0;; ++i) {
    DWORD cch = KX_MAX_KEY_NAME + 1;
    r = RegEnumKeyEx(logs, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
    if (r != ERROR_SUCCESS) break;
    HKEY src = nullptr;
    const String path = String(name, cch) + u"\\" + Source;
    if (RegOpenKeyEx(logs, path.c_str(), 0, KEY_READ, &src) == ERROR_SUCCESS) {
      RegCloseKey(src);
      Log.assign(name, cch);
      break;
    }
  }
  RegCloseKey(logs);
  return r == ERROR_NO_MORE_ITEMS ? static_cast<LONG>(ERROR_SUCCESS) : r;
}

bool KnownType(WORD Type) {
  switch (Type) {
  case EVENTLOG_SUCCESS:
  case EVENTLOG_ERROR_TYPE:
  case EVENTLOG_WARNING_TYPE:
  case EVENTLOG_INFORMATION_TYPE:
  case EVENTLOG_AUDIT_SUCCESS:
  case EVENTLOG_AUDIT_FAILURE:
    return true;
  default:
    return false;
  }
}

// One line for syslog: source, event id and the strings; line breaks become blanks.
std::string SyslogText(const TEventLogRecord& R) {
  String text =
      R.SourceName + u" (event " + UIntToStr(R.EventID) + u", category " + UIntToStr(R.EventCategory) + u"):";
  for (const String& s : R.Strings) {
    text += u' ';
    const std::size_t from = text.size();
    text += s;
    std::replace_if(
        text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
        [](Char c) { return c == u'\r' || c == u'\n'; }, u' ');
  }
  return StringToUTF8(text);
}

} // namespace

int KxSyslogPriority(WORD EventType) {
  switch (EventType) {
  case EVENTLOG_ERROR_TYPE:
    return KX_LOG_ERR;
  case EVENTLOG_WARNING_TYPE:
  case EVENTLOG_AUDIT_FAILURE:
    return KX_LOG_WARNING;
  case EVENTLOG_AUDIT_SUCCESS:
    return KX_LOG_NOTICE;
  default:
    return KX_LOG_INFO;
  }
}

static_assert(KX_LOG_ERR == LOG_ERR && KX_LOG_WARNING == LOG_WARNING && KX_LOG_NOTICE == LOG_NOTICE &&
              KX_LOG_INFO == LOG_INFO);

void KxSetSyslogSocket(std::string Path) {
  SyslogConnection().SetPath(std::move(Path));
}

void KxSetSyslogSink(TKxSyslogSink Sink) {
  std::lock_guard<std::mutex> guard(SinkMutex);
  SyslogSink = std::move(Sink);
}

HANDLE RegisterEventSourceW(LPCWSTR lpUNCServerName, LPCWSTR lpSourceName) {
  if (lpUNCServerName && *lpUNCServerName) {
    SetLastError(ServerUnavailable);
    return nullptr;
  }
  if (!lpSourceName || !*lpSourceName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* src = new TEventSource{lpSourceName, String()};
  LONG r = FindLog(src->Source, src->Log);
  if (r != ERROR_SUCCESS) {
    delete src;
    SetLastError(static_cast<DWORD>(r));
    return nullptr;
  }
  HANDLE h = kxhandle::Add(THandleKind::hkEventSource, src);
  if (!h) {
    delete src;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return h;
}

BOOL DeregisterEventSource(HANDLE hEventLog) {
  std::lock_guard<std::mutex> guard(SourcesMutex);
  auto* src = static_cast<TEventSource*>(kxhandle::Remove(hEventLog, THandleKind::hkEventSource));
  if (!src) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  delete src;
  return 1;
}

BOOL ReportEventW(HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, PSID /*lpUserSid*/,
                  WORD wNumStrings, DWORD dwDataSize, LPCWSTR* lpStrings, LPVOID lpRawData) {
  TEventSource src;
  if (!ValidHandle(hEventLog, src)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!KnownType(wType) || (wNumStrings && !lpStrings) || (dwDataSize && !lpRawData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  TEventLogRecord rec;
  for (WORD i = 0; i < wNumStrings; ++i) {
    if (!lpStrings[i]) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    rec.Strings.emplace_back(lpStrings[i]);
  }
  rec.TimeMicros = Clock().UnixMicros();
  rec.LogName = src.Log;
  rec.SourceName = src.Source;
  rec.EventType = wType;
  rec.EventCategory = wCategory;
  rec.EventID = dwEventID;
  if (dwDataSize) rec.Data.assign(static_cast<const char*>(lpRawData), dwDataSize);
  rec.ProcessId = getpid();

  LONG r = kxreg::RunWrite(kxreg::rtLocalMachine,
                           [&](kxreg::TStore& S) { return S.AppendEvent(rec, rec.RecordNumber); });

  // syslog gets the event whether or not the store took it.
  const int priority = KxSyslogPriority(wType);
  const std::string text = SyslogText(rec);
  SyslogConnection().Send(priority, text, rec.TimeMicros);
  TKxSyslogSink sink;
  {
    std::lock_guard<std::mutex> guard(SinkMutex);
    sink = SyslogSink;
  }
  if (sink) sink(priority, text);

  if (r != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(r));
    return 0;
  }
  return 1;
}

bool KxReadEventLog(std::vector<TEventLogRecord>& Records, const String& SourceName, Int64 AfterRecord) {
  std::vector<TEventLogRecord> all;
  LONG r =
      kxreg::RunRead(kxreg::rtLocalMachine, [&](kxreg::TStore& S) { return S.ReadEvents(AfterRecord, all); });
  if (r != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(r));
    return false;
  }
  Records.clear();
  for (auto& rec : all)
    if (SourceName.empty() || AnsiSameText(rec.SourceName, SourceName)) Records.push_back(std::move(rec));
  return true;
}
