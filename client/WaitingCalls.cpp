// The waiting calls of a bar and the window's handlers of "<+>" and "<->".
#include "client/WaitingCalls.h"

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "client/QueueForm.h"
#include "client/Trace.h"
#include "client/WallboardForm.h"
#include "common/Framing.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

// Ids are unique within a list: a repeated id returns the existing call, which AddToQueue then
// overwrites. The list holds pointers, so a returned call keeps its address while the vector
// grows, until Delete or Clear frees it.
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
      // A reverse iterator's base lies one element further on, so the base of the next one is the
      // element just matched.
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
  for (const auto& call : FList) {
    // 0 stands for nothing found yet: starts of 10.5, 10.2 and 10.8 lead to 10.2.
    if (oldest == 0 || call->FStartCall < oldest) oldest = call->FStartCall;
    if (Tracing(0)) Trace(0, u"Oldest call is from " + DateTimeToStr(oldest));
  }
  return oldest;
}

void TQueueRec::ShowContent() {
  OpenWaitingCalls(this);
}

void TWallboardForm::AddToQueue(const String& Fields) {
  try {
    // The fields read before a parse error stand; the rest stay empty.
    Integer queueID = 0;
    String callID, start, name, number, delivered;
    bool vip = false;
    try {
      const std::vector<String> fields = SplitCommaText(Fields);
      auto field = [&](size_t I) {
        if (I >= fields.size()) throw EConvertError(u"Missing field " + IntToStr(static_cast<Int64>(I)));
        return fields[I];
      };
      queueID = StrToInt(Trim(field(0)));
      callID = field(1);
      start = field(2);
      name = field(3);
      number = field(4);
      delivered = field(5);
      // The seventh field is optional; the six before it must be present.
      vip = fields.size() >= 7 && fields[6] == u"1";
    } catch (Exception& E) {
      Trace(-1, u"Error in AddToQueue [" + Fields + u"] : " + E.Message());
    }
    TQueueRec* bar = FQueueRecList ? FQueueRecList->GetQueueWithID(queueID) : nullptr;
    if (!bar || !bar->QRecList) return;
    TKvCall* call = bar->QRecList->Add(callID);
    TDateTime startTime = 0;
    if (!TryServerStrToDateTime(start, startTime))
      throw EConvertError(u"'" + start + u"' is not a valid date and time");
    call->FStartCall = startTime;
    call->FOriginationName = name;
    call->FOriginationNumber = number;
    call->FDeliveredTo = delivered;
    call->IsVIP = vip;
    call->FLastChecked = Now();
    if (Tracing(0)) Trace(0, u"Record posted succesful [" + Fields + u"]");
    // The window has its own handler, so a failure there is traced and the bar's oldest time below
    // is still brought up to date.
    if (VisibleQueue) try {
        VisibleQueue->BarGroup(bar);
        TQueueForm::SetCallRow(VisibleQueue->GetCallIDItem(callID, true), start, *call, bar->FGroupID);
      } catch (Exception& E) {
        Trace(-1, u"Error in AddToQueue (2) : " + E.Message());
      }
    // Taken from the whole list because a change may move the oldest call's start to a later time.
    bar->OldestRecTimeStamp = bar->QRecList->OldestRecord();
  } catch (Exception& E) {
    Trace(-1, u"Error in AddToQueue (3) : " + E.Message());
  }
}

// The message carries no queue, so the bars are searched in order and the first one holding the id
// ends the search. The row in the waiting-calls window goes with it, when that window is open.
void TWallboardForm::RemoveFromQueue(const String& CallID) {
  if (!FQueueRecList) return;
  try {
    TQueueRec* examined = nullptr;
    for (Integer i = 0; i < FQueueRecList->Count(); ++i) {
      examined = FQueueRecList->Items(i);
      if (examined->QRecList && examined->QRecList->Delete(CallID)) {
        if (VisibleQueue)
          if (TListItem* item = VisibleQueue->GetCallIDItem(CallID, false)) {
            item->Delete();
            VisibleQueue->ListView->Invalidate();
          }
        break;
      }
    }
    // Without a match this is the last bar, whose time is merely worked out again from its
    // unchanged list.
    if (examined && examined->QRecList) examined->OldestRecTimeStamp = examined->QRecList->OldestRecord();
  } catch (Exception&) {
  }
}

} // namespace dorvex
