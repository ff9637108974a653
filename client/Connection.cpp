// The connection to the queue server: one client at a time, confirmed by the server's greeting, kept
// alive and re-made by the connection timer (a confirmed connection that is lost is made again at once);
// the client's events turned into queued messages.
#include <algorithm>

#include "client/ClientState.h"
#include "client/MessageThread.h"
#include "client/QueueBar.h"
#include "client/RichTCPClient.h"
#include "client/Trace.h"
#include "client/WallboardForm.h"
#include "platform/forms/ExtCtrlsTimer.h"
#include "platform/forms/StdCtrlsLabel.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateTime.h"
#include "ui/controls/kxStatusBar.h"

namespace dorvex {

namespace {

Integer SerialOf(TObject* Sender) {
  auto* client = dynamic_cast<TRichTCPClient*>(Sender);
  return client ? client->Tag() : 0;
}

} // namespace

bool TWallboardForm::ConnectServer(Integer TimeOutCount) {
  // The waits below run the dispatcher and the timers; nothing may start a second attempt meanwhile.
  if (FInConnectServer) return false;
  FInConnectServer = true;
  auto done = Finally([this] { FInConnectServer = false; });

  if (FConnectionConfirmed && FTCPClient && FTCPClient->Connected()) {
    SendToServer(u"<ALIVE>");
    return true;
  }
  DisConnectServer();
  FConnectionConfirmed = false;
  ++FCounts.Connects;
  FTickWhileConnecting = false;
  FTCPClient = New<TRichTCPClient>(ExeDir);
  FTCPClient->SetTag(++FClientSerial);
  FTCPClient->SetOnDisconnect([this](TObject* Sender) { ClientDisconnect(Sender); });
  FTCPClient->SetOnConnect([this](TObject* Sender) { ClientConnect(Sender); });
  FTCPClient->SetOnArrive([this](TObject* Sender, const String& Text) { return ClientArrive(Sender, Text); });
  FTCPClient->SetOnError([this](TObject* Sender, const String& Text) { ClientError(Sender, Text); });

  bool result = false;
  if (FTCPClient->Connect(FSettings.FHost, FSettings.FPublicHost, static_cast<Word>(FSettings.FPort))) {
    String caption = u"Connecting";
    if (TimeOutLabel) {
      TimeOutLabel->SetCaption(caption);
      TimeOutLabel->SetVisible(true);
    }
    for (Integer i = 0; i < TimeOutCount * 5 && !aClosingStarted && FTCPClient; ++i) {
      caption += u".";
      if (TimeOutLabel) TimeOutLabel->SetCaption(caption);
      Pause(200);
      Application->ProcessMessages();
      if (TCPConnectedAndConfirmed()) {
        result = true;
        break;
      }
    }
  }
  if (!result) DisConnectServer();
  if (result) ++FCounts.Confirmed;
  // The keep-alive of a tick that fell into the wait goes now: the server hears one every interval.
  if (result && FTickWhileConnecting) SendToServer(u"<ALIVE>");
  FTickWhileConnecting = false;
  if (TimeOutLabel) TimeOutLabel->SetVisible(false);
  if (!aClosingStarted) Application->ProcessMessages();
  // A connection that was confirmed and lost while this attempt ran (its own, cut right after the
  // greeting) is made again once the attempt has ended.
  PostReconnect();
  return result;
}

void TWallboardForm::DisConnectServer() {
  if (!FTCPClient) return;
  if (TimeOutLabel) TimeOutLabel->SetVisible(false);
  FConnectionConfirmed = false;
  TRichTCPClient* client = FTCPClient;
  client->SetOnArrive(nullptr);
  client->SetOnError(nullptr);
  try {
    client->Disconnect();
  } catch (...) {
  }
  FTCPClient = nullptr;
  try {
    client->Free();
  } catch (...) {
  }
}

bool TWallboardForm::TCPConnectedAndConfirmed() {
  return FTCPClient && FTCPClient->Connected() && FConnectionConfirmed;
}

void TWallboardForm::ServerConnectorTimer(TObject*) {
  if (aClosingStarted) return;
  if (FInConnectServer) {
    FTickWhileConnecting = true;
    return;
  }
  // Inside a hand-over an attempt would wait for a greeting that only the next hand-over brings: the
  // attempt runs once the hand-over has ended (HandOver posts it). A confirmed connection's keep-alive
  // goes at once.
  if (FHandOverDepth > 0 && !TCPConnectedAndConfirmed()) {
    FReconnectPending = true;
    return;
  }
  SetConnectionLamp(ConnectServer(4));
}

void TWallboardForm::ReconnectSoon() {
  if (aClosingStarted || !ServerConnector) return;
  // A server that greets and drops at once gets one early attempt per interval besides the timer's.
  const UInt64 now = GetTickCount64();
  if (FReconnectSoonTick != 0 && now - FReconnectSoonTick < ServerConnector->Interval()) return;
  FReconnectSoonTick = std::max<UInt64>(now, 1);
  FReconnectPending = true;
  PostReconnect();
}

void TWallboardForm::PostReconnect() {
  // Not during a hand-over: the greeting the attempt waits for is handed over by the message thread,
  // which waits for the running hand-over. HandOver posts it when it ends.
  if (!FReconnectPending || FHandOverDepth > 0 || !HandleAllocated()) return;
  PostMessageW(Handle(), WM_RECONNECT, 0, 0);
}

void TWallboardForm::WMReconnect() {
  // During a hand-over or an attempt it stays pending: their ends post it again.
  if (!FReconnectPending || FHandOverDepth > 0 || FInConnectServer) return;
  FReconnectPending = false;
  if (aClosingStarted || TCPConnectedAndConfirmed()) return;
  // The settings page detaches the handler: then nothing connects until it is attached again.
  if (!ServerConnector || !ServerConnector->Enabled() || !ServerConnector->OnTimer) return;
  ServerConnector->OnTimer(ServerConnector);
}

bool TWallboardForm::ClientArrive(TObject* Sender, const String& Text) {
  if (aClosingStarted || !FMessageThread) return true;
  // The day changes with the first message the queue takes on the new day.
  std::lock_guard<std::mutex> g(FStartDateLock);
  const TDateTime today = Date();
  const bool dayChanged = today != FStartDate;
  if (!FMessageThread->OfferMessage(Text, SerialOf(Sender), dayChanged)) return false;
  if (dayChanged) FStartDate = today;
  return true;
}

void TWallboardForm::ClientDisconnect(TObject* Sender) {
  if (FMessageThread) FMessageThread->AddMessage(u"<DISCONNECTED>", SerialOf(Sender));
}

void TWallboardForm::ClientError(TObject*, const String& Text) {
  if (Pos(u"10061", Text) > 0) {
    FConnectionConfirmed = false;
    Trace(0, u"Connection to Kavrin Reporting service could not be establisched|" + Text);
  } else {
    Trace(-1, Text);
  }
}

void TWallboardForm::ClientConnect(TObject*) {}

bool TWallboardForm::SendToServer(const String& Text) {
  if (!FTCPClient) return false;
  return FTCPClient->SendString(Text);
}

void TWallboardForm::SetConnectionLamp(bool On) {
  if (!kxStatusBar || kxStatusBar->Panels()->Count() < 2) return;
  auto* lamps =
      dynamic_cast<TkxStatusBarStateIndicatorPanelStyle*>(kxStatusBar->Panels()->Items(1)->PanelStyle());
  if (lamps && lamps->Indicators()->Count() > 0)
    lamps->Indicators()->Items(0)->SetIndicatorType(On ? sitGreen : sitOff);
}

void TWallboardForm::ConnectorTimerOn() {
  if (!ServerConnector) return;
  if (!ServerConnector->OnTimer)
    ServerConnector->OnTimer = [this](TObject* Sender) { ServerConnectorTimer(Sender); };
  ServerConnector->SetEnabled(true);
}

} // namespace dorvex
