// The dispatcher of the queue server's messages: the tag table, tested in order, and the small handlers.
#include <cmath>

#include "client/ClientState.h"
#include "client/Login.h"
#include "client/QueueBar.h"
#include "client/QueueForm.h"
#include "client/RichTCPClient.h"
#include "client/Trace.h"
#include "client/WaitingCalls.h"
#include "client/WallboardForm.h"
#include "common/Framing.h"
#include "platform/forms/StdCtrlsMemo.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Strings.h"
#include "ui/pagecontrol/gxPCPageControl.h"

namespace dorvex {

namespace {

const TColor kDefaultQueueColors[4] = {0x008000, 0x00FFFF, 0xFF00FF, 0x0000FF};

template <class F> void IgnoringErrors(F&& Handler) {
  try {
    Handler();
  } catch (...) {
  }
}

} // namespace

void TWallboardForm::ProcessSocketString(const String& Message) {
  if (aClosingStarted) return;
  if (Tracing(0)) Trace(0, u"Process message : [" + Message + u"]");
  if (PageControl && Memo1 && PageControl->ActivePage() == ViewSheet) Memo1->Lines()->Add(Message);
  ++FCounts.Dispatched;

  const bool noBars = !FQueueRecList || FQueueRecList->Count() == 0;
  const bool isQ = StartsStr(u"<Q>", Message);
  auto rest = [&](Integer Cut) { return Copy(Message, Cut + 1); };

  if (StartsStr(u"HELLO", Message)) {
    // The connection the greeting came on: the client that queued it, or the current one.
    const Integer connection = FDispatchSource != 0 ? FDispatchSource : (FTCPClient ? FTCPClient->Tag() : 0);
    if (FLogin) FLogin->Greeting(rest(5), connection);
  } else if (StartsStr(u"<IGNOREUPDATE>", Message)) {
    FIgnoreMinorAutoUpdates = rest(14) == u"1";
    Trace(0, String(u"IgnoreMinorAutoUpdates=") + (FIgnoreMinorAutoUpdates ? u"True" : u"False"));
  } else if (StartsStr(u"<PROXY>", Message)) {
    Trace(0, u"Recieve proxy server settings");
    const std::vector<String> f = SplitStrict(rest(7));
    String* targets[] = {&FProxy.Server, &FProxy.UserID, &FProxy.Password};
    for (std::size_t i = 0; i < 3 && i < f.size(); ++i)
      *targets[i] = f[i];
  } else if (StartsStr(u"<QUEUELINE>", Message)) {
    LoadQueueLine(rest(11));
  } else if (StartsStr(u"<+>", Message)) {
    AddToQueue(rest(3));
  } else if (StartsStr(u"<->", Message)) {
    RemoveFromQueue(rest(3));
  } else if (StartsStr(u"<SHOWLINES>", Message)) {
    ShowLines();
  } else if (StartsStr(u"<NOLOGINALLOWED>", Message)) {
    if (FLogin) FLogin->LoginRefused();
  } else if (StartsStr(u"<H>", Message)) {
    if (noBars) return;
    IgnoringErrors([&] { SetUserHandled(rest(3)); });
  } else if (StartsStr(u"<U>", Message)) {
    if (noBars) return;
    IgnoringErrors([&] { SetUserStatus(Message); });
  } else if (StartsStr(u"<MISSED>", Message)) {
    if (noBars) return;
    IgnoringErrors([&] { UpdateMissed(rest(8)); });
  } else if (StartsStr(u"<TIME>", Message)) {
    IgnoringErrors([&] { SetServerTime(rest(6)); });
  } else if (StartsStr(u"<R>", Message)) {
    if (noBars) return;
    IgnoringErrors([&] { SetRingMembers(rest(3)); });
  } else if (StartsStr(u"<QUEUEFROMCALLID>", Message)) {
    FCurrentCallFromQueueID = StrToIntDef(rest(17), 0);
  } else if (StartsStr(u"<EMPTY>", Message)) {
  } else if (StartsStr(u"<NULL>", Message)) {
    FRingMembers = u"nil";
    for (Integer i = 0; FQueueRecList && i < FQueueRecList->Count(); ++i) {
      TQueueRec* bar = FQueueRecList->Items(i);
      SetValues(IntToStr(bar->QueueID) + u",0");
      if (bar->QRecList) bar->QRecList->Clear();
    }
    if (VisibleQueue && VisibleQueue->ListView) VisibleQueue->ListView->Items()->Clear();
  } else if (StartsStr(u"<DTO>", Message)) {
    SetDTO(rest(5));
  } else if (StartsStr(u"<COLORS>", Message)) {
    SetColors(rest(8));
  } else if (!isQ && Message == u"<DISCONNECT>") {
    // Asked to go: the connection is no longer confirmed, so that its end waits for the next tick.
    FConnectionConfirmed = false;
    if (FTCPClient) FTCPClient->Disconnect();
  } else if (!isQ && Message == u"<DISCONNECTED>") {
    // A client's end is handled once: a client dropped by the server and then by us reports it twice.
    if (FDispatchSource != 0 && FDispatchSource <= FEndedClient) {
      ++FCounts.RepeatsIgnored;
      Trace(0, u"Ignored a repeated disconnection of an earlier connection");
      return;
    }
    if (FDispatchSource != 0) FEndedClient = FDispatchSource;
    // The end of an earlier client may come after a newer one was made (a tick of the connection timer
    // ran first): its session is over all the same, but the newer client is not touched. What the newer
    // one sends is queued after this, so its bars are not the ones that go.
    const bool current = FDispatchSource == 0 || !FTCPClient || FTCPClient->Tag() == FDispatchSource;
    ++FCounts.Disconnected;
    const bool lost = current && FConnectionConfirmed;
    if (FLogin) FLogin->ConnectionEnded();
    IgnoringErrors([&] { WriteSettings(); });
    IgnoringErrors([&] {
      if (FQueueRecList) FQueueRecList->Clear();
    });
    FClickedBar = nullptr;
    // The total bar goes with the list: it comes back at once, as at start-up.
    IgnoringErrors([&] { CreateToTalBar(); });
    SetConnectionLamp(false);
    if (!current) return;
    if (FTCPClient) {
      TRichTCPClient* client = FTCPClient;
      FTCPClient = nullptr;
      IgnoringErrors([&] { client->Free(); });
    }
    FConnectionConfirmed = false;
    ConnectorTimerOn();
    if (lost) ReconnectSoon();
  } else if (isQ) {
    if (noBars) return;
    SetValues(rest(4));
  }
  Application->ProcessMessages();
}

void TWallboardForm::SetServerTime(const String& Text) {
  TDateTime server = 0;
  aDeltaTime = TryServerStrToDateTime(Text, server) ? Now() - server : 0;
  if (!Tracing(0)) return;
  const TDateTime span = std::fabs(aDeltaTime);
  Trace(0, u"Time difference with server : " + String(aDeltaTime < 0 ? u"-" : u"") +
               FormatDateTime(u"hh:nn:ss:zzz", span - std::floor(span)) +
               (span >= 1 ? u" + " + IntToStr(static_cast<Integer>(std::floor(span))) + u" days" : String()));
}

void TWallboardForm::SetRingMembers(const String& Text) {
  FRingMembers = Text;
}

void TWallboardForm::SetDTO(const String& Text) {
  const std::vector<String> f = SplitCommaText(Text);
  if (f.empty() || !FQueueRecList) return;
  const String deliveredTo = f.size() > 1 ? f[1] : String();
  for (Integer i = 0; i < FQueueRecList->Count(); ++i) {
    TQRecList* calls = FQueueRecList->Items(i)->QRecList;
    for (Integer c = calls ? calls->Count() - 1 : -1; c >= 0; --c) {
      TKvCall* call = calls->Calls(c);
      if (call->FCallID != f[0]) continue;
      call->FDeliveredTo = deliveredTo;
      if (VisibleQueue) {
        TListItem* item = VisibleQueue->GetCallIDItem(f[0], false);
        if (item && item->SubItems()->Count() > kSubDelivered)
          item->SubItems()->SetStrings(kSubDelivered, deliveredTo);
      }
      return;
    }
  }
}

void TWallboardForm::SetColors(const String& Text) {
  const std::vector<String> f = SplitCommaText(Text);
  for (std::size_t i = 0; i < 4 && i < f.size(); ++i) {
    Integer value = 0;
    FQueueColors[i] = TryStrToInt(f[i], value) ? value : kDefaultQueueColors[i];
  }
}

} // namespace dorvex
