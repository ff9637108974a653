// The agent list and the window's handlers of "<U>", "<H>" and "<MISSED>".
#include "client/Agents.h"

#include <algorithm>

#include "client/ClientState.h"
#include "client/WallboardForm.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

TQueueCounter* TQueueCounterList::GetCounter(Integer QueueID) {
  for (auto& counter : FList)
    if (counter->FQueueID == QueueID) return counter.get();
  FList.push_back(std::make_unique<TQueueCounter>());
  FList.back()->FQueueID = QueueID;
  return FList.back().get();
}

TQMember::TQMember() = default;
TQMember::~TQMember() = default;

String TQMember::Extension() const {
  return FExtensions.empty() ? String() : FExtensions.front();
}

bool TQMember::HasExtension(const String& Value) const {
  return std::any_of(FExtensions.begin(), FExtensions.end(),
                     [&](const String& E) { return SameText(E, Value); });
}

void TQMember::SetExtension(const String& Value) {
  if (!HasExtension(Value)) FExtensions.push_back(Value);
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
  return FList.back().get();
}

void TQMemberList::Clear() {
  FList.clear();
}

TQMember* TQMemberList::GetFromExtension(const String& Extension, bool Create) {
  for (auto it = FList.rbegin(); it != FList.rend(); ++it)
    if ((*it)->HasExtension(Extension)) return it->get();
  if (!Create) return nullptr;
  TQMember* member = Add();
  member->SetExtension(Extension);
  return member;
}

TQMember* TQMemberList::GetFromName(const String& Name, bool Create) {
  for (auto it = FList.rbegin(); it != FList.rend(); ++it)
    if ((*it)->FName == Name) return it->get();
  if (!Create) return nullptr;
  TQMember* member = Add();
  member->FName = Name;
  return member;
}

void TQMemberList::Sort() {
  std::stable_sort(FList.begin(), FList.end(),
                   [](const auto& A, const auto& B) { return AnsiCompareText(A->FName, B->FName) < 0; });
}

Integer AvailableCountFor(Integer QueueID) {
  if (!FQMemberList) return 0;
  Integer count = 0;
  for (Integer i = 0; i < FQMemberList->Count(); ++i) {
    const TQMember* member = FQMemberList->Items(i);
    if (member->InQueue(QueueID) && member->IsAvailable()) ++count;
  }
  return count;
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

void TWallboardForm::SetUserStatus(const String&) {}
void TWallboardForm::SetUserHandled(const String&) {}
void TWallboardForm::UpdateMissed(const String&) {}

} // namespace dorvex
