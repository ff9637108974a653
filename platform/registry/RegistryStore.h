// The SQLite back end of the registry and the event log (internal to platform/registry and its tests).
//
// One database per root key. Every operation runs inside one transaction: RunRead in a deferred one,
// RunWrite in an immediate one that is committed only when the operation succeeds. A connection is
// shared by the threads of a process and serialized by the store's own lock; processes serialize on the
// database's write lock (WAL mode, with a busy time-out).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry/EventLog.h"
#include "platform/registry/WinReg.h"

namespace kxreg {

enum TRoot { rtCurrentUser, rtLocalMachine };
constexpr int RootCount = 2;
// The id of a root key's own row.
constexpr Int64 RootKeyId = 1;

struct TValue {
  String Name;
  DWORD Type = REG_NONE;
  std::string Data;
};

struct TKeyInfo {
  DWORD SubKeys = 0;
  DWORD MaxSubKeyLen = 0; // characters
  DWORD Values = 0;
  DWORD MaxValueNameLen = 0; // characters
  DWORD MaxValueLen = 0;     // bytes
  Int64 WriteTime = 0;       // FILETIME units
};

class TStore {
 public:
  TStore();
  ~TStore();
  TStore(const TStore&) = delete;
  TStore& operator=(const TStore&) = delete;

  // Opens (creating when missing) the database file; an error code on failure.
  LONG Open(const std::string& FileName, bool WithEvents);

  // The calls below are made inside RunRead / RunWrite.
  LONG CheckKey(Int64 Key);                                       // ERROR_KEY_DELETED when the key is gone
  LONG FindChild(Int64 Parent, const String& Name, Int64& Child); // ERROR_FILE_NOT_FOUND
  LONG AddChild(Int64 Parent, const String& Name, Int64& Child);
  LONG CountChildren(Int64 Key, DWORD& Count);
  LONG RemoveKey(Int64 Key); // the key's values and its row; the caller checks it has no subkeys
  LONG GetValue(Int64 Key, const String& Name, TValue& Value); // ERROR_FILE_NOT_FOUND
  LONG PutValue(Int64 Key, const String& Name, DWORD Type, const std::string& Data);
  LONG RemoveValue(Int64 Key, const String& Name);                      // ERROR_FILE_NOT_FOUND
  LONG ChildAt(Int64 Key, DWORD Index, String& Name, Int64& WriteTime); // ERROR_NO_MORE_ITEMS
  LONG ValueAt(Int64 Key, DWORD Index, TValue& Value);                  // ERROR_NO_MORE_ITEMS
  LONG Info(Int64 Key, TKeyInfo& Info);
  // Adds the record and gives its number; the records older than the newest limit go, whenever the log
  // has grown a 64th of the limit past it.
  LONG AppendEvent(const TEventLogRecord& Record, Int64& RecordNumber);
  LONG ReadEvents(Int64 AfterRecord, std::vector<TEventLogRecord>& Records);
  LONG Checkpoint();

  LONG Run(bool Write, const std::function<LONG(TStore&)>& Fn);
  // Runs Body with every Run this thread makes on the store inside one write transaction: each such Run
  // in a savepoint of its own (a failed one changes nothing, the others stay), the whole committed once
  // when Body returns. Other threads' Runs wait until then. An exception from Body rolls it all back.
  LONG RunAll(const std::function<void()>& Body);

 private:
  // One Run inside this thread's open transaction.
  LONG RunInside(const std::function<LONG(TStore&)>& Fn);

  struct TImpl;
  std::unique_ptr<TImpl> F;
};

// Runs Fn on the store of the root in a transaction (opening the store first when needed).
LONG RunRead(TRoot Root, const std::function<LONG(TStore&)>& Fn);
LONG RunWrite(TRoot Root, const std::function<LONG(TStore&)>& Fn);
// Runs Body with this thread's calls on the store of the root in one transaction (TStore::RunAll).
LONG RunInOneTransaction(TRoot Root, const std::function<void()>& Body);
// Writes the store's log into its database file.
LONG FlushStore(TRoot Root);

// The name form that key and value names are compared in.
String FoldName(const String& Name);
// The current time in FILETIME units, from the runtime's clock.
Int64 FileTimeNow();

// Test seam: called inside every write transaction just before it commits (nullptr removes it).
void SetCommitHook(std::function<void()> Hook);

// The most event records a store keeps (the newest); a log is full long before it could fill a disk.
constexpr Int64 kDefaultEventLogLimit = 20000;
// Sets the limit (at least 1) for every store and gives the one before (tests lower it).
Int64 SetEventLogLimit(Int64 MaxRecords);

} // namespace kxreg
