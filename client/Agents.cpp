// The agent list and the window's handlers of "<U>", "<H>" and "<MISSED>".
#include "client/Agents.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "client/Trace.h"
#include "client/WallboardForm.h"
#include "common/Framing.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

TQueueCounter* TQueueCounterList::GetCounter(Integer QueueID) {
  for (auto& counter : FList)
    if (counter->FQueueID == QueueID) return counter.get();
  FList.push_back(std::make_unique<TQueueCounter>());
  FList.back()->FQueueID = QueueID;
  return FList.back().get();
}

String TQMember::Extension() const {
  return FExtensions.empty() ? String() : FExtensions.front();
}

bool TQMember::HasExtension(const String& Value) const {
  return std::any_of(FExtensions.begin(), FExtensions.end(),
                     [&](const String& E) { return SameText(E, Value); });
}

void TQMember::SetExtension(const String& Value) {
  if (HasExtension(Value)) return;
  FExtensions.push_back(Value);
  if (FList) FList->ExtensionsChanged();
}

bool TQMember::InQueue(Integer QueueID) const {
  const String id = IntToStr(QueueID);
  return std::find(FQueueIDList.begin(), FQueueIDList.end(), id) != FQueueIDList.end();
}

bool TQMember::IsAvailable() const {
  switch (FPauzeID) {
  case kStateFree:
  case kStateTimeout:
  case kStateRinging:
  case kStateBusyIn:
  // The three busy-outgoing states share their text and count alike.
  case kStateBusyOut:
  case kStateBusyOut2:
  case kStateBusyOut3:
    return true;
  case kStateDoNotDisturb:
  case kStateLoggingOn:
  case kStateLocked:
  case kStateOffline:
    return false;
  default:
    return FPauzeIsTemp;
  }
}

TQMemberList::TQMemberList() = default;
TQMemberList::~TQMemberList() {
  Clear();
}

TQMember* TQMemberList::Add() {
  FList.push_back(std::make_unique<TQMember>());
  TQMember* member = FList.back().get();
  member->FList = this;
  // Without queues it is in no queue's index and no count yet; only the order waits for a sort.
  FSorted = false;
  return member;
}

void TQMemberList::Clear() {
  FByName.clear();
  FByExtension.clear();
  FByExtensionValid = false;
  FAvailable.clear();
  FCountsValid = true;
  FCountersOnly = 0;
  FList.clear();
  FSorted = true;
  FIndexValid = false;
}

void TQMemberList::Changed() {
  FIndexValid = false;
  FCountsValid = false;
  FByExtensionValid = false;
}

const std::vector<TQMember*>& TQMemberList::InQueue(const String& QueueID) {
  if (!FIndexValid) {
    for (auto& entry : FByQueue)
      entry.second.clear();
    for (const auto& member : FList)
      for (const String& queue : member->FQueueIDList) {
        ++FExamined;
        std::vector<TQMember*>& members = FByQueue[queue];
        // A queue named twice in one list holds the agent once.
        if (members.empty() || members.back() != member.get()) members.push_back(member.get());
      }
    FIndexValid = true;
  }
  static const std::vector<TQMember*> none;
  auto it = FByQueue.find(QueueID);
  return it == FByQueue.end() ? none : it->second;
}

TQMember* TQMemberList::GetFromExtension(const String& Extension, bool Create) {
  if (!FByExtensionValid) {
    FByExtension.clear();
    // In list order, so that the last agent with an extension keeps it.
    for (const auto& member : FList)
      for (const String& extension : member->FExtensions) {
        ++FExamined;
        FByExtension[UpperCase(extension)] = member.get();
      }
    FByExtensionValid = true;
  }
  const String key = UpperCase(Extension);
  auto known = FByExtension.find(key);
  if (known != FByExtension.end()) return known->second;
  if (!Create || FCountersOnly >= kCountersOnlyLimit) return nullptr;
  TQMember* member = Add();
  member->FExtensions.push_back(Extension);
  ++FCountersOnly;
  // The newest agent is the last in the list: the extension is its.
  FByExtension[key] = member;
  return member;
}

TQMember* TQMemberList::GetFromName(const String& Name, bool Create) {
  auto known = FByName.find(Name);
  if (known != FByName.end() && known->second->FName == Name) return known->second;
  // Not named here: an agent named otherwise is still found by the search.
  for (auto it = FList.rbegin(); it != FList.rend(); ++it) {
    ++FExamined;
    if ((*it)->FName == Name) return it->get();
  }
  if (!Create) return nullptr;
  TQMember* member = Add();
  member->FName = Name;
  FByName[Name] = member;
  return member;
}

void TQMemberList::Sort() {
  std::stable_sort(FList.begin(), FList.end(),
                   [](const auto& A, const auto& B) { return AnsiCompareText(A->FName, B->FName) < 0; });
  FSorted = true;
  FIndexValid = false;
  FByExtensionValid = false;
}

Integer TQMemberList::AvailableIn(const String& QueueID) {
  Integer count = 0;
  for (const TQMember* agent : InQueue(QueueID)) {
    ++FExamined;
    if (agent->IsAvailable()) ++count;
  }
  return count;
}

void TQMemberList::CountIn(TQMember* Member, Integer Sign) {
  if (!Member->FCountedAvailable) return;
  for (const String& queue : Member->FCountedQueues) {
    ++FExamined;
    FAvailable[queue] += Sign;
  }
}

void TQMemberList::Recount(TQMember* Member) {
  if (!FCountsValid) return; // the next read counts every agent anew
  CountIn(Member, -1);
  std::vector<String> queues = Member->FQueueIDList;
  std::sort(queues.begin(), queues.end());
  queues.erase(std::unique(queues.begin(), queues.end()), queues.end());
  Member->FCountedQueues = std::move(queues);
  Member->FCountedAvailable = Member->IsAvailable();
  CountIn(Member, 1);
}

Integer TQMemberList::AvailableCounted(const String& QueueID) {
  if (!FCountsValid) {
    FAvailable.clear();
    for (const auto& member : FList)
      member->FCountedAvailable = false;
    FCountsValid = true;
    for (const auto& member : FList)
      Recount(member.get());
  }
  auto it = FAvailable.find(QueueID);
  return it == FAvailable.end() ? 0 : it->second;
}

Integer AvailableCountFor(Integer QueueID) {
  return FQMemberList ? FQMemberList->AvailableIn(IntToStr(QueueID)) : 0;
}

String MemberStatusText(Integer PauzeID, const String& PauseReason) {
  auto lng = [](const char16_t* Key, const char16_t* Default) {
    return WallboardForm ? WallboardForm->FLanguageTexts.GetLNGStr(Key, Default) : String(Default);
  };
  switch (PauzeID) {
  case kStateFree:
    return lng(u"strWallFree", u"Free");
  case kStateDoNotDisturb:
    return u"DoNotDisturb";
  case kStateTimeout:
    return u"Timeout";
  case kStateLoggingOn:
    return lng(u"strWallLoggingOn", u"Logging on");
  case kStateLocked:
    return u"Locked";
  case kStateOffline:
    return lng(u"strWallOffLine", u"Offline");
  case kStateRinging:
    return lng(u"strWallRinging", u"Ringing");
  case kStateBusyIn:
    return lng(u"strWallBusyIn", u"Busy-In");
  case kStateBusyOut:
  case kStateBusyOut2:
  case kStateBusyOut3:
    return lng(u"strWallBusyOut", u"Busy-Out");
  case kStateCTIError:
    return u"CTI Error";
  default:
    return PauseReason;
  }
}

namespace {

String JoinCommaText(const std::vector<String>& Fields) {
  TOwned<TStringList> list = MakeOwned<TStringList>();
  for (const String& field : Fields)
    list->Add(field);
  return list->CommaText();
}

} // namespace

namespace {

// What a record changed besides the agent's own fields.
struct TRecordEffect {
  std::vector<String> OldQueues; // the agent's queue list before the record
  bool Reordered = false;        // the agent list was sorted anew (an agent was appended)
};

// The reason a record is refused (fewer than 8 fields, a state id that is no number), or empty. A server
// that sends faulty records sends many: they are refused without raising.
const char16_t* RecordFault(const std::vector<String>& Fields, Integer& PauzeID) {
  if (Fields.size() < 8) return u"A member record needs 8 fields";
  if (!TryStrToInt(Fields[4], PauzeID)) return u"The state of a member record is no number";
  return nullptr;
}

// Sets the agent a record names; nil for a blank name, or with Fault set for a refused record.
TQMember* ApplyRecord(TQMemberList& List, const String& Record, std::vector<String>& Fields,
                      TRecordEffect& Effect, const char16_t*& Fault) {
  Fields = SplitStrict(Record);
  Integer pauzeID = 0;
  Fault = RecordFault(Fields, pauzeID);
  if (Fault || Trim(Fields[1]).empty()) return nullptr;
  TQMember* member = List.GetFromName(Fields[1], true);
  // The list is kept in name order and a record never renames its agent: only an agent appended
  // since the last sort can stand out of order.
  Effect.Reordered = !List.Sorted();
  if (Effect.Reordered) List.Sort();
  std::vector<String> extensions;
  for (const String& extension : SplitCommaText(Fields[0]))
    if (std::none_of(extensions.begin(), extensions.end(),
                     [&](const String& E) { return SameText(E, extension); }))
      extensions.push_back(extension);
  if (extensions != member->FExtensions) {
    member->FExtensions = std::move(extensions);
    List.ExtensionsChanged();
  }
  member->FIsFree = Fields[3] == u"0";
  member->FPauzeID = pauzeID;
  member->FPauzeIsTemp = Fields[5] == u"1";
  std::vector<String> queues = SplitCommaText(Fields[7]);
  Effect.OldQueues = std::move(member->FQueueIDList);
  member->FQueueIDList = std::move(queues);
  if (member->FQueueIDList != Effect.OldQueues) List.QueuesChanged();
  member->FStatusText = MemberStatusText(pauzeID, Fields[6]);
  List.Recount(member);
  return member;
}

// The agent that keeps the counters of an extension, made when missing; nil, with a trace line, once
// counter messages have made as many agents as the list takes.
TQMember* CounterHolder(TQMemberList& List, const String& Extension) {
  TQMember* member = List.GetFromExtension(Extension, true);
  if (!member && Tracing(0))
    Trace(0, u"Counters for the unknown extension [" + Extension + u"] dropped: " +
                 IntToStr(TQMemberList::kCountersOnlyLimit) + u" agents hold counters only");
  return member;
}

} // namespace

TQMember* ApplyUserRecord(TQMemberList& List, const String& Record, std::vector<String>& Fields) {
  TRecordEffect effect;
  const char16_t* fault = nullptr;
  TQMember* member = ApplyRecord(List, Record, Fields, effect, fault);
  if (!fault) return member;
  // Raised as the conversion raises it, with its text naming the field.
  if (Fields.size() >= 8) StrToInt(Fields[4]);
  throw EConvertError(fault);
}

void ApplyHandled(TQMemberList& List, const std::vector<String>& Fields) {
  auto field = [&](size_t I) { return I < Fields.size() ? Fields[I] : String(); };
  if (field(1).empty()) return;
  if (Tracing(0))
    Trace(0, u"SetUserHandled QueueID=[" + field(0) + u"] " + u"Extension=[" + field(1) + u"] " +
                 u"Handled=[" + field(2) + u"] " + u"Missed=[" + field(3) + u"]");
  const Integer queueID = StrToInt(field(0));
  const Integer handled = StrToInt(field(2));
  const Integer missed = StrToInt(field(3));
  TQMember* member = CounterHolder(List, field(1));
  if (!member) return;
  TQueueCounter* counter = member->FQueueCounterList.GetCounter(queueID);
  counter->FHandled = handled;
  counter->FMissed = missed;
}

void ApplyMissed(TQMemberList& List, const std::vector<String>& Fields) {
  if (Fields.size() < 3) throw EConvertError(u"Missing extensions");
  const Integer queueID = StrToInt(Fields[0]);
  const std::vector<String> extensions =
      SplitCommaText(StringReplace(Fields[2], u";", u",", TReplaceFlags{rfReplaceAll}));
  if (extensions.empty()) return;
  if (TQMember* member = CounterHolder(List, extensions.front())) {
    TQueueCounter* counter = member->FQueueCounterList.GetCounter(queueID);
    counter->FMissed =
        counter->FMissed == std::numeric_limits<Integer>::max() ? counter->FMissed : counter->FMissed + 1;
  }
}

void ApplyHandledText(TQMemberList& List, const String& Fields) {
  try {
    ApplyHandled(List, SplitCommaText(Fields));
  } catch (Exception& E) {
    Trace(-1, u"Error generation of member!" + E.Message());
  }
}

namespace {

// A part that reads back as itself between commas in plain comma text.
bool PlainCommaPart(const String& Part) {
  return std::none_of(Part.begin(), Part.end(), [](Char C) { return C <= u' ' || C == u',' || C == u'"'; });
}

// One group of a record (queue id, handled, missed) for the agent's first extension, as "<H>" fields.
void ApplyGroup(TQMemberList& List, const String& QueueID, const String& Extension, const String& Handled,
                const String& Missed) {
  const std::vector<String> parts{QueueID, Extension, Handled, Missed};
  if (!std::all_of(parts.begin(), parts.end(), PlainCommaPart)) {
    // Text that comma text reads otherwise goes the way the joined fields go.
    ApplyHandledText(List, QueueID + u"," + Extension + u"," + Handled + u"," + Missed);
    return;
  }
  try {
    ApplyHandled(List, parts);
  } catch (Exception& E) {
    Trace(-1, u"Error generation of member!" + E.Message());
  }
}

} // namespace

void ApplyUserStatus(TQMemberList& List, TQueueRecList* Bars, const String& Message) {
  // The bars by queue id and their available agents, taken when the first record needs them.
  const TQueueRecList::TQueueIndex* index = nullptr;
  std::vector<Integer> available;
  auto takeBars = [&] {
    if (!Bars || !available.empty() || Bars->Count() == 0) return;
    index = &Bars->IndexByQueue();
    available.resize(static_cast<size_t>(Bars->Count()));
    for (std::size_t i = 0; i < available.size(); ++i)
      available[i] = List.AvailableCounted(index->Texts[i]);
  };
  // Each record runs up to its "~~" and starts with its tag; text after the last "~~" is ignored.
  std::size_t from = 0;
  for (std::size_t end = Message.find(u"~~"); end != String::npos; end = Message.find(u"~~", from)) {
    const String record = end - from > 3 ? Message.substr(from + 3, end - from - 3) : String();
    from = end + 2;
    std::vector<String> fields;
    TQMember* member = nullptr;
    try {
      TRecordEffect effect;
      const char16_t* fault = nullptr;
      member = ApplyRecord(List, record, fields, effect, fault);
      if (fault) {
        Trace(-1, u"Error generation of member!");
        continue;
      }
      if (!member) continue;
      if (Tracing(0)) Trace(0, u"User status : " + member->FName + u"[" + JoinCommaText(fields) + u"]");
      takeBars();
      if (!available.empty()) {
        // Only the bars of the agent's queues, before and after, show something else now, unless the
        // rows moved; the others are redrawn by the display timer.
        auto touch = [&](const std::vector<String>& Queues) {
          for (const String& queueID : Queues) {
            auto bars = index->Positions.find(queueID);
            if (bars == index->Positions.end()) continue;
            const Integer count = List.AvailableCounted(queueID);
            for (Integer i : bars->second) {
              Bars->Items(i)->FInformationDirty = true;
              available[static_cast<size_t>(i)] = count;
            }
          }
        };
        touch(effect.OldQueues);
        touch(member->FQueueIDList);
        const TDateTime now = ServerNow();
        for (Integer i = Bars->Count() - 1; i >= 0; --i) {
          TQueueRec* bar = Bars->Items(i);
          if (effect.Reordered) bar->FInformationDirty = true;
          bar->FQueueHis->Add(now)->FLoggedon = available[static_cast<size_t>(i)];
        }
      }
    } catch (Exception&) {
      Trace(-1, u"Error generation of member!");
      continue;
    }
    for (size_t g = 8; g + 3 <= fields.size(); g += 3)
      try {
        ApplyGroup(List, fields[g], member->Extension(), fields[g + 1], fields[g + 2]);
      } catch (Exception& E) {
        Trace(-1, u"Error in SetUserStatus : " + E.Message());
      }
  }
}

void TWallboardForm::SetUserStatus(const String& Message) {
  Trace(0, Message);
  if (FQMemberList) ApplyUserStatus(*FQMemberList, FQueueRecList, Message);
  // Each bar the records touched is redrawn once for the whole message; while more messages wait, once
  // they have all been handed over (or by the display timer).
  if (FQueueRecList && QueuedMessages() == 0) FQueueRecList->RefreshChanged();
}

void TWallboardForm::SetUserHandled(const String& Fields) {
  if (FQMemberList) ApplyHandledText(*FQMemberList, Fields);
}

void TWallboardForm::UpdateMissed(const String& Fields) {
  if (!FQMemberList) return;
  try {
    ApplyMissed(*FQMemberList, SplitCommaText(Fields));
  } catch (Exception& E) {
    Trace(-1, u"Error in RegisterMissedCall : " + E.Message());
  }
}

} // namespace dorvex
