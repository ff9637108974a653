// The agents of the queue server: one process-wide list (FQMemberList) of TQMember, filled by the
// server's "<U>" records and counted by "<H>" and "<MISSED>"; every bar shows the agents of its queue and
// counts the available ones for its history graph.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Types.h"

namespace dorvex {

class TQMemberList;
class TQueueRecList;

// State ids of an agent; positive values are pause reasons.
enum : Integer {
  kStateFree = 0,
  kStateDoNotDisturb = -1,
  kStateTimeout = -2,
  kStateLoggingOn = -3,
  kStateLocked = -4,
  kStateOffline = -5,
  kStateRinging = -6,
  kStateBusyIn = -7,
  kStateBusyOut = -8,
  kStateBusyOut2 = -9,
  kStateBusyOut3 = -10,
  kStateCTIError = -11,
};

// Handled and missed calls of one agent in one queue (not shown).
class TQueueCounter {
 public:
  Integer FQueueID = 0;
  Integer FHandled = 0;
  Integer FMissed = 0;
};

class TQueueCounterList {
 public:
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  TQueueCounter* Items(Integer Index) const { return FList[static_cast<size_t>(Index)].get(); }
  // The counter of a queue, made with zero counts the first time.
  TQueueCounter* GetCounter(Integer QueueID);

 private:
  std::vector<std::unique_ptr<TQueueCounter>> FList;
};

class TQMember {
 public:
  TQMember() = default;
  TQMember(const TQMember&) = delete;
  TQMember& operator=(const TQMember&) = delete;

  String FName;
  std::vector<String> FExtensions; // looked up without regard to case
  bool FIsFree = false;
  Integer FPauzeID = 0;
  bool FPauzeIsTemp = false;
  String FStatusText;
  std::vector<String> FQueueIDList; // queue ids as decimal text
  TQueueCounterList FQueueCounterList;

  // The first extension, or an empty text.
  String Extension() const;
  // Adds the extension unless the list has it already.
  void SetExtension(const String& Value);
  bool HasExtension(const String& Value) const;
  bool InQueue(Integer QueueID) const;
  // Counts as available for a queue it belongs to: free, time-out, ringing, busy (in or out), or any
  // other state with a temporary pause.
  bool IsAvailable() const;
  // Made by a counter message for an extension no agent had: no name, no queues, only counters.
  bool CountersOnly() const { return FName.empty() && FQueueIDList.empty(); }

 private:
  friend class TQMemberList;
  TQMemberList* FList = nullptr; // the list that holds it, told when its extensions change
  // What the list's available counts hold of this agent: its queues (each once) and whether it counted.
  std::vector<String> FCountedQueues;
  bool FCountedAvailable = false;
};

class TQMemberList {
 public:
  TQMemberList();
  ~TQMemberList();
  TQMemberList(const TQMemberList&) = delete;
  TQMemberList& operator=(const TQMemberList&) = delete;

  Integer Count() const { return static_cast<Integer>(FList.size()); }
  TQMember* Items(Integer Index) const { return FList[static_cast<size_t>(Index)].get(); }
  TQMember* Add();
  void Clear();
  // The last agent in list order that has the extension (without regard to case); with Create a missing
  // agent is appended with the extension, unless kCountersOnlyLimit agents made that way exist already:
  // then nil, and the counter message is dropped by its caller.
  TQMember* GetFromExtension(const String& Extension, bool Create);
  // The most agents that counter messages for unknown extensions make; further ones make none.
  static constexpr Integer kCountersOnlyLimit = 1000;
  Integer CountersOnlyAgents() const { return FCountersOnly; }
  // Exact, case-sensitive name; with Create a missing agent is appended with the name.
  TQMember* GetFromName(const String& Name, bool Create);
  // By name, without regard to case, ascending.
  void Sort();
  // False once an agent has been appended after the last Sort.
  bool Sorted() const { return FSorted; }
  // The agents whose queue list holds QueueID (decimal text, compared exactly), in list order. The index
  // behind it is rebuilt after Add, Clear, Sort and Changed.
  const std::vector<TQMember*>& InQueue(const String& QueueID);
  // How many of InQueue(QueueID) are available, counted anew.
  Integer AvailableIn(const String& QueueID);
  // The same, kept up to date by every record (Recount) instead of counted: what a record costs does not
  // grow with the agents of the queues it does not touch.
  Integer AvailableCounted(const String& QueueID);
  // Takes the agent's present state and queues into the kept counts.
  void Recount(TQMember* Member);
  // To be called after an agent's queue list, state or extensions changed outside ApplyUserRecord.
  void Changed();
  // An agent's extensions changed.
  void ExtensionsChanged() { FByExtensionValid = false; }
  // An agent's queue list changed (its available share is taken by Recount).
  void QueuesChanged() { FIndexValid = false; }
  // Agents looked at by the list's look-ups, indexes and counts: what they cost.
  Int64 Examined() const { return FExamined; }

 private:
  void CountIn(TQMember* Member, Integer Sign);
  std::vector<std::unique_ptr<TQMember>> FList;
  bool FSorted = true;
  bool FIndexValid = false;
  std::unordered_map<String, std::vector<TQMember*>> FByQueue;
  // The agents by name, as GetFromName named them (agents never leave the list but all at once).
  std::unordered_map<String, TQMember*> FByName;
  // The last agent in list order with each extension (upper case), while valid.
  std::unordered_map<String, TQMember*> FByExtension;
  bool FByExtensionValid = false;
  // Available agents by queue id; every agent's share is in it while FCountsValid.
  std::unordered_map<String, Integer> FAvailable;
  bool FCountsValid = true;
  Integer FCountersOnly = 0;
  Int64 FExamined = 0;
};

// One "<U>" record without its tag (a strict comma list): sets the named agent's fields from it and
// sorts the list. Raises on a record with fewer than 8 fields or a state id that is no number; a
// record with a blank name changes nothing and answers nil. Fields gets the record's fields.
TQMember* ApplyUserRecord(TQMemberList& List, const String& Record, std::vector<String>& Fields);
// "<H>" fields (plain comma text): queue id, extension, handled, missed. Nothing for an empty
// extension; raises on a number that does not convert.
void ApplyHandled(TQMemberList& List, const std::vector<String>& Fields);
// ApplyHandled on plain comma text; an error is traced, never raised.
void ApplyHandledText(TQMemberList& List, const String& Fields);
// A whole "<U>" message: each record ending in "~~" (text after the last "~~" is ignored). After each
// agent record every bar, from the last, takes a history point with its available count, and the bars
// of the agent's queues before and after it (all bars when the list was sorted anew) are marked to be
// redrawn (TQueueRecList::RefreshChanged); the record's groups of queue id, handled, missed from field 8
// on go to the agent's counters. Faulty records are traced and skipped. A record costs what it touches:
// the queues it names before and after, and a point per bar.
void ApplyUserStatus(TQMemberList& List, TQueueRecList* Bars, const String& Message);
// "<MISSED>" fields: queue id, not used, extensions separated by ";". Counts one missed call for the
// first extension's agent (made when missing).
void ApplyMissed(TQMemberList& List, const std::vector<String>& Fields);

// The status text of a state id (pauses give their reason text).
String MemberStatusText(Integer PauzeID, const String& PauseReason);

// Available agents of a queue in FQMemberList (0 without a list).
Integer AvailableCountFor(Integer QueueID);

} // namespace dorvex
