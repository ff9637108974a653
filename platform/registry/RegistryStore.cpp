#include "platform/registry/RegistryStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"

namespace kxreg {

namespace {

// How long a writer waits for another process's transaction before giving up.
constexpr int BusyTimeoutMs = 30000;

constexpr const char* SchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS keys(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INTEGER,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  written INTEGER NOT NULL,
  UNIQUE(parent, fold));
CREATE TABLE IF NOT EXISTS reg_values(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  key INTEGER NOT NULL,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE(key, fold));
INSERT OR IGNORE INTO keys(id, parent, name, fold, written) VALUES(1, NULL, '', '', 0);
)sql";

constexpr const char* EventSchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS events(
  record INTEGER PRIMARY KEY AUTOINCREMENT,
  time INTEGER NOT NULL,
  log TEXT NOT NULL,
  source TEXT NOT NULL,
  type INTEGER NOT NULL,
  category INTEGER NOT NULL,
  event_id INTEGER NOT NULL,
  strings BLOB NOT NULL,
  data BLOB NOT NULL,
  pid INTEGER NOT NULL);
)sql";

// The waits of one opening or one transaction for another connection that keeps the database busy, the
// store's time-out in all. SQLite's busy handler waits for most locks, but not for all: a connection that
// holds a read lock and wants to write (as switching a fresh file to WAL does) is refused at once while
// another one waits for it, since waiting could deadlock; it must let go of its lock and try again.
class TBusyWait {
 public:
  // Whether Rc is busy with time left; then a short pause first, growing up to 50 ms.
  bool Again(int Rc) {
    if ((Rc & 0xFF) != SQLITE_BUSY || FWaited >= BusyTimeoutMs) return false;
    sqlite3_sleep(FPause);
    FWaited += FPause;
    FPause = std::min(FPause * 2, 50);
    return true;
  }

 private:
  int FWaited = 0;
  int FPause = 1;
};

LONG MapError(int Rc) {
  switch (Rc & 0xFF) {
  case SQLITE_OK:
  case SQLITE_DONE:
  case SQLITE_ROW:
    return ERROR_SUCCESS;
  case SQLITE_NOMEM:
    return ERROR_NOT_ENOUGH_MEMORY;
  case SQLITE_PERM:
  case SQLITE_READONLY:
  case SQLITE_AUTH:
  case SQLITE_CANTOPEN:
    return ERROR_ACCESS_DENIED;
  case SQLITE_FULL:
    return ERROR_DISK_FULL;
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
  case SQLITE_IOERR:
  case SQLITE_PROTOCOL:
    return ERROR_REGISTRY_IO_FAILED;
  default: // SQLITE_CORRUPT, SQLITE_NOTADB, a schema that is not ours ...
    return ERROR_BADDB;
  }
}

std::mutex HookMutex;
std::function<void()> CommitHook;

// The steps (statements run, rows taken) the process's stores have made (KxRegStepCount).
std::atomic<std::uint64_t> Steps{0};

// The stores whose transactions this thread holds open for TStore::RunAll.
thread_local std::vector<TStore*> OpenForAll;

bool HeldForAll(const TStore* Store) {
  return std::find(OpenForAll.begin(), OpenForAll.end(), Store) != OpenForAll.end();
}

void RunCommitHook() {
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> h(HookMutex);
    hook = CommitHook;
  }
  if (hook) hook();
}

// Each string followed by a null (UTF-16 bytes), so that empty strings keep their place.
std::string PackStrings(const std::vector<String>& Items) {
  String all;
  for (const String& s : Items) {
    all += s;
    all.push_back(u'\0');
  }
  return std::string(reinterpret_cast<const char*>(all.data()), all.size() * sizeof(Char));
}

std::vector<String> UnpackStrings(const std::string& Bytes) {
  String all(Bytes.size() / sizeof(Char), u'\0');
  if (!all.empty()) std::memcpy(all.data(), Bytes.data(), all.size() * sizeof(Char));
  std::vector<String> out;
  std::size_t start = 0;
  for (std::size_t end; (end = all.find(u'\0', start)) != String::npos; start = end + 1)
    out.push_back(all.substr(start, end - start));
  return out;
}

} // namespace

// A prepared statement, reset and cleared when the scope ends.
class TStmt {
 public:
  explicit TStmt(sqlite3_stmt* S) : FS(S) {}
  ~TStmt() {
    sqlite3_reset(FS);
    sqlite3_clear_bindings(FS);
  }
  TStmt& Int(int I, Int64 V) {
    sqlite3_bind_int64(FS, I, V);
    return *this;
  }
  TStmt& Text(int I, const String& V) {
    sqlite3_bind_text16(FS, I, V.data(), static_cast<int>(V.size() * sizeof(Char)), SQLITE_TRANSIENT);
    return *this;
  }
  TStmt& Blob(int I, const std::string& V) {
    sqlite3_bind_blob(FS, I, V.data(), static_cast<int>(V.size()), SQLITE_TRANSIENT);
    return *this;
  }
  int Step() {
    Steps.fetch_add(1, std::memory_order_relaxed);
    return sqlite3_step(FS);
  }
  Int64 ColInt(int I) { return sqlite3_column_int64(FS, I); }
  String ColText(int I) {
    const void* p = sqlite3_column_text16(FS, I);
    int n = sqlite3_column_bytes16(FS, I);
    return p ? String(static_cast<const Char*>(p), static_cast<std::size_t>(n) / sizeof(Char)) : String();
  }
  std::string ColBlob(int I) {
    const void* p = sqlite3_column_blob(FS, I);
    int n = sqlite3_column_bytes(FS, I);
    return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
  }

 private:
  sqlite3_stmt* FS;
};

struct TStore::TImpl {
  sqlite3* Db = nullptr;
  std::mutex Lock;
  std::map<const char*, sqlite3_stmt*> Cache;
  int LastRc = SQLITE_OK;

  ~TImpl() {
    for (auto& [sql, stmt] : Cache)
      sqlite3_finalize(stmt);
    if (Db) sqlite3_close_v2(Db);
  }
  int Exec(const char* Sql) { return sqlite3_exec(Db, Sql, nullptr, nullptr, nullptr); }
  // Runs one statement without result rows (a string literal) through the cache: every transaction's
  // BEGIN and COMMIT are parsed once per connection instead of once per transaction.
  int Step(const char* Sql) {
    sqlite3_stmt* s = Prepare(Sql);
    if (!s) return LastRc;
    Steps.fetch_add(1, std::memory_order_relaxed);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
  }
  // The cached statement for Sql (a string literal); null when it cannot be prepared (LastRc tells why).
  sqlite3_stmt* Prepare(const char* Sql) {
    auto it = Cache.find(Sql);
    if (it != Cache.end()) return it->second;
    sqlite3_stmt* s = nullptr;
    LastRc = sqlite3_prepare_v3(Db, Sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (LastRc != SQLITE_OK) return nullptr;
    Cache.emplace(Sql, s);
    return s;
  }
};

// Prepares Sql into a TStmt named Var, or returns the mapped error from the calling function.
#define KX_STMT(Var, Sql)                                                                                    \
  sqlite3_stmt* Var##_raw = F->Prepare(Sql);                                                                 \
  if (!Var##_raw) return MapError(F->LastRc);                                                                \
  TStmt Var(Var##_raw)

TStore::TStore() : F(std::make_unique<TImpl>()) {}
TStore::~TStore() = default;

LONG TStore::Open(const std::string& FileName, bool WithEvents) {
  int rc = sqlite3_open_v2(FileName.c_str(), &F->Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return MapError(rc);
  sqlite3_extended_result_codes(F->Db, 0);
  sqlite3_busy_timeout(F->Db, BusyTimeoutMs);
  // Switching to WAL reads the header first: a file that is not a database fails here. Two processes
  // opening a fresh file both switch it, and one of them may be refused without a wait.
  TBusyWait wait;
  do {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(F->Db, "PRAGMA journal_mode=WAL", -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    sqlite3_finalize(s);
  } while (wait.Again(rc));
  if (rc != SQLITE_ROW) return MapError(rc);
  while ((rc = F->Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK)
    if (!wait.Again(rc)) return MapError(rc);
  return Run(true, [&](TStore&) -> LONG {
    int r = F->Exec(SchemaSql);
    if (r == SQLITE_OK && WithEvents) r = F->Exec(EventSchemaSql);
    return MapError(r);
  });
}

LONG TStore::Run(bool Write, const std::function<LONG(TStore&)>& Fn) {
  if (HeldForAll(this)) return RunInside(Fn);
  std::lock_guard<std::mutex> guard(F->Lock);
  // Whatever leaves this function, an exception included, leaves no transaction open behind it.
  auto rollback = Finally([this] {
    if (!sqlite3_get_autocommit(F->Db)) F->Exec("ROLLBACK");
  });
  // A busy start or commit is tried again (the transaction stays open for the commit); a step refused as
  // busy inside the transaction gives the whole transaction up, and it runs again from its start.
  TBusyWait wait;
  for (;;) {
    int rc;
    while ((rc = F->Step(Write ? "BEGIN IMMEDIATE" : "BEGIN")) != SQLITE_OK)
      if (!wait.Again(rc)) return MapError(rc);
    LONG result;
    try {
      result = Fn(*this);
    } catch (const std::bad_alloc&) {
      result = ERROR_NOT_ENOUGH_MEMORY;
    }
    if (result == ERROR_REGISTRY_IO_FAILED && wait.Again(sqlite3_errcode(F->Db))) {
      F->Exec("ROLLBACK");
      continue;
    }
    if (result != ERROR_SUCCESS) return result;
    if (Write) RunCommitHook();
    while ((rc = F->Step("COMMIT")) != SQLITE_OK)
      if (!wait.Again(rc)) return MapError(rc);
    return ERROR_SUCCESS;
  }
}

LONG TStore::RunInside(const std::function<LONG(TStore&)>& Fn) {
  int rc = F->Step("SAVEPOINT kx_call");
  if (rc != SQLITE_OK) return MapError(rc);
  LONG result;
  try {
    result = Fn(*this);
  } catch (const std::bad_alloc&) {
    result = ERROR_NOT_ENOUGH_MEMORY;
  } catch (...) {
    F->Step("ROLLBACK TO kx_call");
    F->Step("RELEASE kx_call");
    throw;
  }
  // A failure SQLite ended the whole transaction for leaves no savepoint to go back to; RunAll tells.
  if (result != ERROR_SUCCESS) F->Step("ROLLBACK TO kx_call");
  rc = F->Step("RELEASE kx_call");
  return result != ERROR_SUCCESS ? result : MapError(rc);
}

LONG TStore::RunAll(const std::function<void()>& Body) {
  if (HeldForAll(this)) {
    Body();
    return ERROR_SUCCESS;
  }
  std::lock_guard<std::mutex> guard(F->Lock);
  auto rollback = Finally([this] {
    if (!sqlite3_get_autocommit(F->Db)) F->Exec("ROLLBACK");
  });
  TBusyWait wait;
  int rc;
  while ((rc = F->Step("BEGIN IMMEDIATE")) != SQLITE_OK)
    if (!wait.Again(rc)) return MapError(rc);
  {
    OpenForAll.push_back(this);
    auto leave = Finally([] { OpenForAll.pop_back(); });
    Body();
  }
  // A call that failed so that SQLite gave the transaction up (a full disk, an I/O error) lost the calls
  // before it.
  if (sqlite3_get_autocommit(F->Db)) return ERROR_REGISTRY_IO_FAILED;
  RunCommitHook();
  while ((rc = F->Step("COMMIT")) != SQLITE_OK)
    if (!wait.Again(rc)) return MapError(rc);
  return ERROR_SUCCESS;
}

LONG TStore::CheckKey(Int64 Key) {
  KX_STMT(s, "SELECT 1 FROM keys WHERE id=?");
  int rc = s.Int(1, Key).Step();
  if (rc == SQLITE_ROW) return ERROR_SUCCESS;
  return rc == SQLITE_DONE ? ERROR_KEY_DELETED : MapError(rc);
}

LONG TStore::FindChild(Int64 Parent, const String& Name, Int64& Child) {
  KX_STMT(s, "SELECT id FROM keys WHERE parent=? AND fold=?");
  int rc = s.Int(1, Parent).Text(2, FoldName(Name)).Step();
  if (rc == SQLITE_ROW) {
    Child = s.ColInt(0);
    return ERROR_SUCCESS;
  }
  return rc == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : MapError(rc);
}

LONG TStore::AddChild(Int64 Parent, const String& Name, Int64& Child) {
  KX_STMT(s, "INSERT INTO keys(parent, name, fold, written) VALUES(?, ?, ?, ?)");
  int rc = s.Int(1, Parent).Text(2, Name).Text(3, FoldName(Name)).Int(4, FileTimeNow()).Step();
  if (rc != SQLITE_DONE) return MapError(rc);
  Child = sqlite3_last_insert_rowid(F->Db);
  return ERROR_SUCCESS;
}

LONG TStore::CountChildren(Int64 Key, DWORD& Count) {
  KX_STMT(s, "SELECT count(*) FROM keys WHERE parent=?");
  int rc = s.Int(1, Key).Step();
  if (rc != SQLITE_ROW) return MapError(rc);
  Count = static_cast<DWORD>(s.ColInt(0));
  return ERROR_SUCCESS;
}

LONG TStore::RemoveKey(Int64 Key) {
  {
    KX_STMT(s, "DELETE FROM reg_values WHERE key=?");
    int rc = s.Int(1, Key).Step();
    if (rc != SQLITE_DONE) return MapError(rc);
  }
  KX_STMT(s, "DELETE FROM keys WHERE id=?");
  int rc = s.Int(1, Key).Step();
  return rc == SQLITE_DONE ? ERROR_SUCCESS : MapError(rc);
}

LONG TStore::GetValue(Int64 Key, const String& Name, TValue& Value) {
  KX_STMT(s, "SELECT name, type, data FROM reg_values WHERE key=? AND fold=?");
  int rc = s.Int(1, Key).Text(2, FoldName(Name)).Step();
  if (rc == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  if (rc != SQLITE_ROW) return MapError(rc);
  Value.Name = s.ColText(0);
  Value.Type = static_cast<DWORD>(s.ColInt(1));
  Value.Data = s.ColBlob(2);
  return ERROR_SUCCESS;
}

LONG TStore::PutValue(Int64 Key, const String& Name, DWORD Type, const std::string& Data) {
  {
    // The name keeps the case it was first set with.
    KX_STMT(s, "INSERT INTO reg_values(key, name, fold, type, data) VALUES(?, ?, ?, ?, ?) "
               "ON CONFLICT(key, fold) DO UPDATE SET type=excluded.type, data=excluded.data");
    int rc = s.Int(1, Key).Text(2, Name).Text(3, FoldName(Name)).Int(4, Type).Blob(5, Data).Step();
    if (rc != SQLITE_DONE) return MapError(rc);
  }
  KX_STMT(s, "UPDATE keys SET written=? WHERE id=?");
  int rc = s.Int(1, FileTimeNow()).Int(2, Key).Step();
  return rc == SQLITE_DONE ? ERROR_SUCCESS : MapError(rc);
}

LONG TStore::RemoveValue(Int64 Key, const String& Name) {
  KX_STMT(s, "DELETE FROM reg_values WHERE key=? AND fold=?");
  int rc = s.Int(1, Key).Text(2, FoldName(Name)).Step();
  if (rc != SQLITE_DONE) return MapError(rc);
  return sqlite3_changes(F->Db) > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG TStore::ChildAt(Int64 Key, DWORD Index, String& Name, Int64& WriteTime) {
  KX_STMT(s, "SELECT name, written FROM keys WHERE parent=? ORDER BY fold LIMIT 1 OFFSET ?");
  int rc = s.Int(1, Key).Int(2, Index).Step();
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return MapError(rc);
  Name = s.ColText(0);
  WriteTime = s.ColInt(1);
  return ERROR_SUCCESS;
}

LONG TStore::ValueAt(Int64 Key, DWORD Index, TValue& Value) {
  KX_STMT(s, "SELECT name, type, data FROM reg_values WHERE key=? ORDER BY id LIMIT 1 OFFSET ?");
  int rc = s.Int(1, Key).Int(2, Index).Step();
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return MapError(rc);
  Value.Name = s.ColText(0);
  Value.Type = static_cast<DWORD>(s.ColInt(1));
  Value.Data = s.ColBlob(2);
  return ERROR_SUCCESS;
}

LONG TStore::Info(Int64 Key, TKeyInfo& Info) {
  Info = TKeyInfo();
  {
    KX_STMT(s, "SELECT written FROM keys WHERE id=?");
    int rc = s.Int(1, Key).Step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? ERROR_KEY_DELETED : MapError(rc);
    Info.WriteTime = s.ColInt(0);
  }
  {
    KX_STMT(s, "SELECT name FROM keys WHERE parent=?");
    int rc;
    while ((rc = s.Int(1, Key).Step()) == SQLITE_ROW) {
      ++Info.SubKeys;
      Info.MaxSubKeyLen = std::max(Info.MaxSubKeyLen, static_cast<DWORD>(s.ColText(0).size()));
    }
    if (rc != SQLITE_DONE) return MapError(rc);
  }
  KX_STMT(s, "SELECT name, length(data) FROM reg_values WHERE key=?");
  int rc;
  while ((rc = s.Int(1, Key).Step()) == SQLITE_ROW) {
    ++Info.Values;
    Info.MaxValueNameLen = std::max(Info.MaxValueNameLen, static_cast<DWORD>(s.ColText(0).size()));
    Info.MaxValueLen = std::max(Info.MaxValueLen, static_cast<DWORD>(s.ColInt(1)));
  }
  return rc == SQLITE_DONE ? ERROR_SUCCESS : MapError(rc);
}

namespace {
std::atomic<Int64> EventLogLimit{kDefaultEventLogLimit};
} // namespace

Int64 SetEventLogLimit(Int64 MaxRecords) {
  return EventLogLimit.exchange(std::max<Int64>(MaxRecords, 1));
}

LONG TStore::AppendEvent(const TEventLogRecord& Record, Int64& RecordNumber) {
  KX_STMT(s, "INSERT INTO events(time, log, source, type, category, event_id, strings, data, pid) "
             "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
  s.Int(1, Record.TimeMicros).Text(2, Record.LogName).Text(3, Record.SourceName).Int(4, Record.EventType);
  s.Int(5, Record.EventCategory).Int(6, Record.EventID).Blob(7, PackStrings(Record.Strings));
  s.Blob(8, Record.Data).Int(9, Record.ProcessId);
  int rc = s.Step();
  if (rc != SQLITE_DONE) return MapError(rc);
  RecordNumber = sqlite3_last_insert_rowid(F->Db);
  // The log keeps its newest records only: the oldest give way, as a log that overwrites when full. They
  // go a batch at a time, once the log holds a 64th more than the limit, so that a log kept full costs a
  // delete for every few hundred records rather than for each.
  const Int64 limit = EventLogLimit.load(std::memory_order_relaxed);
  if (RecordNumber > limit && (RecordNumber - limit) % (limit / 64 + 1) == 0) {
    KX_STMT(d, "DELETE FROM events WHERE record<=?");
    d.Int(1, RecordNumber - limit);
    rc = d.Step();
    if (rc != SQLITE_DONE) return MapError(rc);
  }
  return ERROR_SUCCESS;
}

LONG TStore::ReadEvents(Int64 AfterRecord, std::vector<TEventLogRecord>& Records) {
  KX_STMT(s, "SELECT record, time, log, source, type, category, event_id, strings, data, pid FROM events "
             "WHERE record>? ORDER BY record");
  s.Int(1, AfterRecord);
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    TEventLogRecord r;
    r.RecordNumber = s.ColInt(0);
    r.TimeMicros = s.ColInt(1);
    r.LogName = s.ColText(2);
    r.SourceName = s.ColText(3);
    r.EventType = static_cast<WORD>(s.ColInt(4));
    r.EventCategory = static_cast<WORD>(s.ColInt(5));
    r.EventID = static_cast<DWORD>(s.ColInt(6));
    r.Strings = UnpackStrings(s.ColBlob(7));
    r.Data = s.ColBlob(8);
    r.ProcessId = s.ColInt(9);
    Records.push_back(std::move(r));
  }
  return rc == SQLITE_DONE ? ERROR_SUCCESS : MapError(rc);
}

LONG TStore::Checkpoint() {
  std::lock_guard<std::mutex> guard(F->Lock);
  int rc = sqlite3_wal_checkpoint_v2(F->Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return rc == SQLITE_BUSY ? ERROR_SUCCESS : MapError(rc);
}

// ---------------------------------------------------------------------------------------------------

namespace {

std::mutex StoresMutex;
std::shared_ptr<TStore> Stores[RootCount];

LONG GetStore(TRoot Root, std::shared_ptr<TStore>& Out) {
  {
    std::lock_guard<std::mutex> guard(StoresMutex);
    if (Stores[Root]) {
      Out = Stores[Root];
      return ERROR_SUCCESS;
    }
  }
  // Opened without the list's lock: opening takes the store's own lock, and a thread inside a store's
  // transaction holds that one while it asks for a store, so the two locks are never taken the other way.
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string folder = KxRegStoreFolder();
  fs::create_directories(folder, ec);
  if (ec) return ERROR_ACCESS_DENIED;
  auto store = std::make_shared<TStore>();
  LONG r = store->Open(folder + (Root == rtCurrentUser ? "/user.db" : "/machine.db"), Root == rtLocalMachine);
  if (r != ERROR_SUCCESS) return r; // not kept: the next call tries again
  std::lock_guard<std::mutex> guard(StoresMutex);
  if (!Stores[Root]) Stores[Root] = store; // else another thread's came first and is the one used
  Out = Stores[Root];
  return ERROR_SUCCESS;
}

} // namespace

LONG RunRead(TRoot Root, const std::function<LONG(TStore&)>& Fn) {
  std::shared_ptr<TStore> store;
  LONG r = GetStore(Root, store);
  return r != ERROR_SUCCESS ? r : store->Run(false, Fn);
}

LONG RunWrite(TRoot Root, const std::function<LONG(TStore&)>& Fn) {
  std::shared_ptr<TStore> store;
  LONG r = GetStore(Root, store);
  return r != ERROR_SUCCESS ? r : store->Run(true, Fn);
}

LONG RunInOneTransaction(TRoot Root, const std::function<void()>& Body) {
  std::shared_ptr<TStore> store;
  LONG r = GetStore(Root, store);
  return r != ERROR_SUCCESS ? r : store->RunAll(Body);
}

String FoldName(const String& Name) {
  return AnsiUpperCase(Name);
}

Int64 FileTimeNow() {
  // FILETIME counts 100 ns from 1601-01-01; 11644473600 seconds lie between that and 1970-01-01.
  return Clock().UnixMicros() * 10 + 116444736000000000LL;
}

LONG FlushStore(TRoot Root) {
  std::shared_ptr<TStore> store;
  LONG r = GetStore(Root, store);
  return r != ERROR_SUCCESS ? r : store->Checkpoint();
}

void SetCommitHook(std::function<void()> Hook) {
  std::lock_guard<std::mutex> h(HookMutex);
  CommitHook = std::move(Hook);
}

} // namespace kxreg

void KxRegCloseStores() {
  std::lock_guard<std::mutex> guard(kxreg::StoresMutex);
  for (auto& s : kxreg::Stores)
    s.reset();
}

std::string KxRegStoreFolder() {
  return StringToUTF8(KavrinRoot()) + "/registry";
}

std::uint64_t KxRegStepCount() {
  return kxreg::Steps.load(std::memory_order_relaxed);
}
