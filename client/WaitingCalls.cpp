// The waiting calls of a bar and the window's handlers of "<+>" and "<->".
#include "client/WaitingCalls.h"

#include "client/ClientState.h"
#include "client/WallboardForm.h"
#include "platform/runtime/DateTime.h"

namespace dorvex {

TKvCall* TQRecList::Add(const String& CallID) {
  for (auto& call : FList)
    if (call->FCallID == CallID) return call.get();
  FList.push_back(std::make_unique<TKvCall>());
  TKvCall* call = FList.back().get();
  call->FCallID = CallID;
  call->FLastChecked = Now();
  return call;
}

bool TQRecList::Delete(const String& CallID) {
  for (auto it = FList.rbegin(); it != FList.rend(); ++it)
    if ((*it)->FCallID == CallID) {
      FList.erase(std::next(it).base());
      return true;
    }
  return false;
}

void TQRecList::Clear() {
  FList.clear();
}

TDateTime TQRecList::OldestRecord() const {
  TDateTime oldest = 0;
  for (const auto& call : FList)
    if (oldest == 0 || call->FStartCall < oldest) oldest = call->FStartCall;
  return oldest;
}

void TWallboardForm::AddToQueue(const String&) {}
void TWallboardForm::RemoveFromQueue(const String&) {}

} // namespace dorvex
