// The wallboard window end to end: creation with the first connection against the simulator's scripted
// server, the login, the dispatcher's tag table into the model, disconnections and reconnections on the
// connection timer, the close sequence, the server prompt, and the program's single instance. The fake
// clock drives every timer, the message thread and the window's own pauses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "client/ClientState.h"
#include "client/Login.h"
#include "client/MessageThread.h"
#include "client/QueueBar.h"
#include "client/RichTCPClient.h"
#include "client/Settings.h"
#include "client/UpdateCheck.h"
#include "client/WaitingCalls.h"
#include "client/WallboardForm.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrlsTimer.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "platform/forms/StdCtrlsMemo.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FakeClock.h"
#include "platform/sockets/IOHandler.h"
#include "platform/sockets/TcpClient.h"
#include "tests/client/HandOverWait.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XvfbSession.h"
#include "tools/kavrin-queue-sim/ScriptedMode.h"
#include "ui/controls/gxLabel.h"
#include "ui/controls/kxStatusBar.h"
#include "ui/pagecontrol/gxPCPageControl.h"
#include "webupdate/AuWizard.h"

using namespace dorvex;
using namespace queuesim;

namespace {

const String kCode = PasswordCode(u"wallboard");
const String kLogin = u"<ID>0,\"wallboard\",\"" + kCode + u"\"";

// What the dialogs asked, and how they were answered.
struct TDialogLog {
  std::vector<String> Captions;
  std::vector<std::vector<String>> Fields; // the edits of a prompt, as they were filled in
  TModalResult PromptAnswer = mrCancel;
};

class WallboardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WallboardUIInitialize();
    handover::WakeLog();
    SetClock(&Clock);
    SetDialogResponder([this](TCustomForm* Dialog) {
      Dialogs.Captions.push_back(Dialog->Caption());
      std::vector<String> fields;
      for (int i = 0;; ++i) {
        auto* edit = dynamic_cast<TCustomEdit*>(Dialog->FindComponent(u"Value" + IntToStr(i)));
        if (!edit) break;
        fields.push_back(edit->Text());
      }
      if (fields.empty()) return mrOk; // a message
      Dialogs.Fields.push_back(fields);
      return Dialogs.PromptAnswer;
    });
    TWallboardForm::PauseProc = [this](Cardinal Ms) {
      ++Pauses;
      // What the server sent meanwhile reaches the queue before the time moves on. While the window
      // waits for a greeting the server is about to write, that write is waited for: a loaded machine
      // can be slow to start the server's session, and the window would give up after twenty waits.
      auto queued = [] {
        return WallboardForm && (WallboardForm->QueuedMessages() > 0 ||
                                 (WallboardForm->FMessageThread && !WallboardForm->FMessageThread->Idle()));
      };
      auto greetingOnItsWay = [this] {
        return Server && WallboardForm && WallboardForm->FInConnectServer &&
               !WallboardForm->FConnectionConfirmed && Server->SendDue();
      };
      kxtest::WaitUntil(queued, std::chrono::milliseconds(30));
      if (greetingOnItsWay()) kxtest::WaitUntil([&] { return !greetingOnItsWay(); }, std::chrono::seconds(2));
      Clock.Advance(Ms);
      SettleMessages();
    };
    TWallboardForm::EndProgramProc = [this] { ++Ended; };
    TWallboardForm::ConnectOnCreate = true;
  }

  void TearDown() override {
    FreeForm();
    if (Server) Server->Stop();
    SetDialogResponder(nullptr);
    TWallboardForm::PauseProc = nullptr;
    TWallboardForm::EndProgramProc = nullptr;
    TWallboardForm::UpdateCheckProc = nullptr;
    TWallboardForm::ConnectOnCreate = true;
  }

  void FreeForm() {
    if (!Form) return;
    FreeObject(Form);
    Form = nullptr;
    Pump();
  }

  // The window's messages, then what the message thread waits to hand over, as the application's loop
  // does when it goes idle: a wake that comes too late for one pump is served by the next.
  void Pump() {
    Application->ProcessMessages();
    CheckSynchronize();
  }

  // The stored settings the window starts with: this host, the server's port, a saved login.
  void StoreSettings(Word Port, const std::vector<String>& Hidden = {}) {
    TWallboardSettings s;
    ReadInfo(s);
    s.FHost = u"127.0.0.1";
    s.FPublicHost = String();
    s.FPort = Port;
    s.FLastLoginName = u"wallboard";
    s.FLastUserPass = kCode;
    s.FSaveLogin = true;
    s.FHiddenList = Hidden;
    StoreInfo(s, false);
  }

  TScriptedServer& StartServer() {
    TSimConfig config;
    config.Port = 0;
    Server = std::make_unique<TScriptedServer>(config);
    Server->SetAdvance([this](Int64 Ms) { Clock.Advance(Ms); });
    Server->Start();
    StoreSettings(Server->Port());
    return *Server;
  }

  void Create() {
    handover::ForgetWakes();
    Form = New<TWallboardForm>(Application);
  }

  // After the clock moved, what the message thread hands over reaches the main thread's queue before the
  // window looks again.
  static void SettleMessages() { handover::SettleMessages(WallboardForm); }

  // Waits (at most about 2 s) until the window's socket reader has taken the bytes waiting on its
  // socket. Woken by the clock, the reader may still wait for the processor; one that waits for the
  // clock itself (it looks at the socket again after a few milliseconds of it) gets those milliseconds.
  void LetTheReaderRead() {
    auto unread = [this] {
      TRichTCPClient* client = Form ? Form->FTCPClient : nullptr;
      return client && client->Client() && client->Client()->IOHandler()->InputPending();
    };
    for (int i = 0; i < 100 && unread(); ++i)
      if (!kxtest::WaitUntil([&] { return !unread(); }, std::chrono::milliseconds(20)) && Clock.Waiters() > 0)
        Clock.Advance(kLoopPauseMs);
  }

  // Moves the clock in 50 ms steps (window messages run after each) until Pred holds. What the server's
  // thread still has to read once the clock has moved far enough takes real time, not clock time: after
  // LimitMs of the clock the window's messages keep running, with the clock standing, until Pred holds.
  bool RunUntil(const std::function<bool()>& Pred, Int64 LimitMs = 20000) {
    auto check = [&] {
      // The clock moves no faster than the server writes, the window's socket reader takes what came
      // and the message thread hands over.
      if (Server) kxtest::WaitUntil([&] { return !Server->Writing(); }, std::chrono::seconds(2));
      LetTheReaderRead();
      SettleMessages();
      Pump();
      return Pred();
    };
    return kxtest::AdvanceUntil(Clock, check, 50, LimitMs) || kxtest::WaitUntil(check);
  }

  Integer BarCount() { return Form->FQueueRecList->Count(); }
  bool HasQueue(Integer ID) { return Form->FQueueRecList->GetQueueWithID(ID) != nullptr; }
  TkxStatusBarStateIndicatorType Lamp() {
    auto* style = static_cast<TkxStatusBarStateIndicatorPanelStyle*>(
        Form->kxStatusBar->Panels()->Items(1)->PanelStyle());
    return style->Indicators()->Items(0)->IndicatorType();
  }
  std::vector<String> ClientTexts() {
    std::vector<String> texts;
    for (const TClientMessage& m : Server->Received())
      texts.push_back(m.Text);
    return texts;
  }

  TFakeClock Clock;
  TDialogLog Dialogs;
  std::unique_ptr<TScriptedServer> Server;
  TWallboardForm* Form = nullptr;
  int Pauses = 0;
  int Ended = 0;
};

// The greeting, the saved login and a first snapshot of two queues.
std::vector<TStep> LoginScript(std::vector<TStep> More = {}) {
  std::vector<TStep> s = {Send(u"HELLO8.0.0.1"),
                          Expect(kLogin),
                          Send(u"<QUEUELINE>1,Sales,0,0"),
                          Send(u"<QUEUELINE>2,Support,0,0"),
                          Send(u"<SHOWLINES>"),
                          Send(u"<Q>,1,2,1,0,7,0,00:00:30.000")};
  s.insert(s.end(), More.begin(), More.end());
  return s;
}

// ---------------------------------------------------------------------------------------------------
// Connection, login, keep-alive and close

using WallboardSession = WallboardFixture;

// A stored login goes out with its stored code right after the greeting; the connection is confirmed,
// the lamp green after the first tick, the queues arrive, every tick sends "<ALIVE>", and the close
// says "<BYE>" and then writes the settings with the bar order.
TEST_F(WallboardSession, StoredLoginAliveAndByeAtClose) {
  // After the login the server takes whatever comes: the keep-alives and, at the close, "<BYE>".
  StartServer().Play(LoginScript(std::vector<TStep>(8, ExpectPrefix(u"<"))));
  Create();
  ASSERT_EQ(Ended, 0);
  EXPECT_TRUE(Form->FConnectionConfirmed);
  ASSERT_TRUE(
      RunUntil([&] { return HasQueue(2) && Form->FQueueRecList->GetQueueWithID(1)->CurrentWaiting() == 2; }));

  // Ticks of 2.5 s: "<ALIVE>" each time, the lamp green.
  const Int64 start = Clock.MonotonicMicros();
  // Two ticks on the fake clock, then the server's thread, in real time, reads what they sent.
  ASSERT_TRUE(RunUntil([&] { return Clock.MonotonicMicros() - start >= Int64(5100) * 1000; }));
  ASSERT_TRUE(kxtest::WaitUntil([&] { return Server->Received().size() >= 3; }));
  EXPECT_EQ(Lamp(), sitGreen);
  EXPECT_GE(Clock.MonotonicMicros() - start, Int64(2500) * 1000);

  Form->Close();
  Form = nullptr; // the close action frees it
  Pump();
  ASSERT_TRUE(kxtest::WaitUntil([&] { return ClientTexts().back() == u"<BYE>"; }));
  std::vector<String> texts = ClientTexts();
  EXPECT_EQ(texts.front(), kLogin);
  std::string sent;
  for (const String& t : texts)
    sent += StringToUTF8(t) + " ";
  EXPECT_TRUE(std::all_of(texts.begin() + 1, texts.end() - 1, [](const String& T) {
    return T == u"<ALIVE>";
  })) << sent;
  EXPECT_GE(texts.size(), 4u);
  TWallboardSettings stored;
  ReadInfo(stored);
  EXPECT_NE(Pos(u"1", stored.FSortCommaText), 0) << StringToUTF8(stored.FSortCommaText);
  EXPECT_NE(Pos(u"2", stored.FSortCommaText), 0);
}

// "<DISCONNECT>": the client drops the connection, the bars go (the total bar comes back alone), the
// lamp goes off, the connection timer is turned on, and its next tick connects and logs in again.
TEST_F(WallboardSession, ServerDisconnectDropsBarsAndReconnectsNextTick) {
  TScriptedServer& server = StartServer();
  server.Play(LoginScript({Send(u"<DISCONNECT>"), Expect(u"<never>")}));
  // The second session takes whatever comes after the login: a slow run may tick before the close.
  std::vector<TStep> second = {Send(u"HELLO8.0.0.1"), Expect(kLogin), Send(u"<QUEUELINE>3,Back,0,0")};
  second.insert(second.end(), 8, ExpectPrefix(u"<"));
  server.Play(second);
  TWallboardForm::ConnectOnCreate = false;
  Create();
  // The timer is off until the disconnection turns it on: on a slow run the clock could otherwise reach
  // a tick before the disconnection is handed over, and the state in between would not be seen (that
  // order has a test of its own, ADisconnectionRacedByATickEndsItsSessionOnce).
  Form->ServerConnector->SetEnabled(false);
  ASSERT_TRUE(Form->ConnectServer(4));
  ASSERT_TRUE(RunUntil([&] { return Form->FCounts.Disconnected == 1; }));
  EXPECT_TRUE(Form->ServerConnector->Enabled());
  EXPECT_FALSE(HasQueue(1));
  EXPECT_FALSE(HasQueue(2));
  EXPECT_EQ(BarCount(), 1); // the total bar
  EXPECT_TRUE(Form->FQueueRecList->Items(0)->IsTotalBar());
  EXPECT_EQ(Lamp(), sitOff);
  EXPECT_EQ(Form->FTCPClient, nullptr);

  ASSERT_TRUE(RunUntil([&] { return HasQueue(3); }, 5000));
  EXPECT_EQ(Form->FCounts.Connects, 2);
  EXPECT_EQ(Lamp(), sitGreen);
  EXPECT_EQ(Form->FClickedBar, nullptr);
}

// A server that connects but never greets is dropped after 20 waits of 200 ms; the next tick tries
// again. A refused connection reaches nobody: only the lamp stays off.
TEST_F(WallboardSession, SilentServerIsDroppedAfterTwentyWaits) {
  TScriptedServer& server = StartServer();
  TWallboardForm::ConnectOnCreate = false;
  server.Play({Expect(u"<never>")});
  Create();
  Pauses = 0;
  EXPECT_FALSE(Form->ConnectServer(4));
  EXPECT_EQ(Pauses, 20);
  EXPECT_EQ(Form->FTCPClient, nullptr);
  EXPECT_FALSE(Form->TimeOutLabel->Visible());

  server.Stop();
  Pauses = 0;
  Form->ServerConnectorTimer(Form->ServerConnector);
  EXPECT_EQ(Pauses, 0);
  EXPECT_EQ(Lamp(), sitOff);
  EXPECT_EQ(Form->FCounts.Connects, 2);
  EXPECT_TRUE(Dialogs.Captions.size() <= 1); // the missing language file at most
}

// No server at start: the prompt asks for the two hosts and the port, filled with the settings; Cancel
// ends the program without showing the window, OK stores what was typed and tries once more.
TEST_F(WallboardSession, NoServerAtStartAsksForTheServer) {
  struct Case {
    const char* Name;
    bool Silent; // a listener that never greets, else nothing listens
    TModalResult Answer;
    int Ended;
    int Pauses;
  };
  const Case kCases[] = {
      {"refused, Cancel", false, mrCancel, 1, 0},
      {"no greeting, Cancel", true, mrCancel, 1, 20},
      {"refused, OK", false, mrOk, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    TScriptedServer& server = StartServer();
    const Word port = server.Port();
    if (c.Silent)
      server.Play({Expect(u"<never>")});
    else
      server.Stop();
    Dialogs = TDialogLog{};
    Dialogs.PromptAnswer = c.Answer;
    Ended = 0;
    Pauses = 0;
    Create();
    EXPECT_EQ(Ended, c.Ended);
    EXPECT_EQ(Pauses, c.Pauses);
    ASSERT_EQ(Dialogs.Fields.size(), 1u);
    EXPECT_EQ(Dialogs.Captions.back(), u"Kavrin Server");
    EXPECT_EQ(Dialogs.Fields[0], (std::vector<String>{u"127.0.0.1", u"", IntToStr(port)}));
    EXPECT_EQ(Form->Visible(), c.Ended == 0);
    EXPECT_TRUE(Form->ServerConnector->Enabled());
    FreeForm();
    Server->Stop();
  }
}

// The greeting's login: the stored code, or the dialog's name and password; a refusal shows its message
// and asks again; Cancel in the dialog ends the program.
TEST_F(WallboardSession, LoginByStoredCodeOrDialog) {
  const String refused = u"<NOLOGINALLOWED>";
  struct Case {
    const char* Name;
    bool Saved;
    std::vector<TStep> Script;
    std::vector<bool> DialogAnswers; // OK or Cancel, in turn
    std::vector<String> Sent;
    int Messages; // refusal messages shown
    int Ended;
  };
  const String anna = u"<ID>0,\"anna\",\"" + PasswordCode(u"secret") + u"\"";
  const Case kCases[] = {
      {"stored", true, {Send(u"HELLO8.0.0.1"), Expect(kLogin)}, {}, {kLogin}, 0, 0},
      {"dialog", false, {Send(u"HELLO8.0.0.1"), Expect(anna)}, {true}, {anna}, 0, 0},
      {"refused, asked again",
       false,
       {Send(u"HELLO8.0.0.1"), Expect(anna), Send(refused), Expect(anna)},
       {true, true},
       {anna, anna},
       1,
       0},
      {"stored refused, dialog",
       true,
       {Send(u"HELLO8.0.0.1"), Expect(kLogin), Send(refused), Expect(anna)},
       {true},
       {kLogin, anna},
       0,
       0},
      {"dialog cancelled", false, {Send(u"HELLO8.0.0.1")}, {false}, {}, 0, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    TScriptedServer& server = StartServer();
    if (!c.Saved) {
      TWallboardSettings s;
      ReadInfo(s);
      s.FSaveLogin = false;
      StoreInfo(s, false);
    }
    // The server keeps the connection after the script: ending it would be a lost connection, which
    // the window makes again at once, greeted and logged in anew.
    std::vector<TStep> script = c.Script;
    script.push_back(Expect(u"<never>"));
    server.Play(script);
    TWallboardForm::ConnectOnCreate = false;
    Dialogs = TDialogLog{};
    Ended = 0;
    Create();
    const std::size_t languageMessages = Dialogs.Captions.size();
    // Only the greeting's exchange here: no keep-alive in between.
    Form->ServerConnector->SetEnabled(false);
    std::size_t asked = 0;
    Form->FLogin->OnLoginDialog = [&](TLoginPrompt& Prompt) {
      // Prefilled with the last name used.
      EXPECT_EQ(Prompt.UserName, asked == 0 ? u"wallboard" : u"anna");
      if (asked >= c.DialogAnswers.size() || !c.DialogAnswers[asked++]) return false;
      Prompt.UserName = u"anna";
      Prompt.Password = u"secret";
      return true;
    };
    Form->ConnectServer(4);
    ASSERT_TRUE(
        RunUntil([&] { return Server->Received().size() >= c.Sent.size() && Ended >= c.Ended; }, 5000));
    EXPECT_EQ(ClientTexts(), c.Sent);
    EXPECT_EQ(asked, c.DialogAnswers.size());
    EXPECT_EQ(static_cast<int>(Dialogs.Captions.size() - languageMessages), c.Messages);
    EXPECT_EQ(Ended, c.Ended);
    FreeForm();
    Server->Stop();
  }
}

// A stored window far larger than the screen (100000 x 100000) opens no larger than the work area.
TEST_F(WallboardSession, HugeStoredWindowOpensInsideTheWorkArea) {
  TWallboardSettings s;
  ReadInfo(s);
  s.WindowLeft = 0;
  s.WindowTop = 0;
  s.WindowWidth = 100000;
  s.WindowHeight = 100000;
  StoreInfo(s, false);
  TWallboardForm::ConnectOnCreate = false;
  Create();
  const TRect work = Screen->WorkAreaRect();
  EXPECT_EQ(Form->BoundsRect(), work);
}

// ---------------------------------------------------------------------------------------------------
// Disconnections that must not undo the user's choices or the current connection

using WallboardDisconnect = WallboardFixture;

// A "<DISCONNECTED>" queued by an earlier client reaches the dispatcher while a newer client is
// current: the earlier session is over (counted, its bars gone) but the newer client stays; a second one
// from the same client is a repeat and leaves the newer session's bars. The current client's own one
// frees it.
TEST_F(WallboardDisconnect, AnEarlierClientsDisconnectedEndsOnlyItsSession) {
  TWallboardForm::ConnectOnCreate = false;
  Create();
  Form->ServerConnector->SetEnabled(false);
  Form->HandOver(u"<QUEUELINE>1,Sales,0,0", 1, false);
  Form->FTCPClient = New<TRichTCPClient>(ExeDir);
  Form->FTCPClient->SetTag(2);
  Form->HandOver(u"<DISCONNECTED>", 1, false);
  EXPECT_NE(Form->FTCPClient, nullptr);
  EXPECT_EQ(Form->FCounts.Disconnected, 1);
  EXPECT_FALSE(HasQueue(1));
  EXPECT_EQ(BarCount(), 1); // the total bar
  Form->HandOver(u"<QUEUELINE>3,Back,0,0", 2, false);
  Form->HandOver(u"<DISCONNECTED>", 1, false);
  EXPECT_EQ(Form->FCounts.RepeatsIgnored, 1);
  EXPECT_EQ(Form->FCounts.Disconnected, 1);
  EXPECT_TRUE(HasQueue(3));
  Form->HandOver(u"<DISCONNECTED>", 2, false);
  EXPECT_EQ(Form->FTCPClient, nullptr);
  EXPECT_EQ(Form->FCounts.Disconnected, 2);
  EXPECT_FALSE(HasQueue(3));
  EXPECT_TRUE(Form->ServerConnector->Enabled());
}

// A disconnection raced by a tick of the connection timer: the old session ends once (its bars go, the
// old client's second report of its end is a repeat), and the one new client is greeted, logged in and
// shows its own bar.
TEST_F(WallboardDisconnect, ADisconnectionRacedByATickEndsItsSessionOnce) {
  struct Case {
    const char* Name;
    std::function<void()> Race;
    bool Repeat; // the old client reports its end a second time
  };
  const Case kCases[] = {
      // The line drops and the timer ticks before the drop's "<DISCONNECTED>" is dispatched (nothing runs
      // the window's messages between them): the tick replaces the client, and the old client's end comes
      // while the new one waits for its greeting.
      {"tick before the end is dispatched",
       [this] {
         Form->FTCPClient->Disconnect();
         Form->ServerConnectorTimer(Form->ServerConnector);
       },
       true},
      // The server's "<DISCONNECT>" waits in the queue when the clock reaches both the thread's next look
      // and the timer: the hand-over's wake is queued first, so the timer falls due inside the hand-over,
      // where an attempt would wait for a greeting that only the next hand-over brings. Whether the old
      // client's end or the attempt comes first after the hand-over is the threads' order: a second report
      // comes only in the second.
      {"tick inside the hand-over of the disconnect",
       [this] {
         Form->ServerConnector->SetEnabled(true);
         Form->FMessageThread->AddMessage(u"<DISCONNECT>", Form->FTCPClient->Tag());
         Clock.Advance(2500);
         SettleMessages();
         Pump();
       },
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    TScriptedServer& server = StartServer();
    TWallboardForm::ConnectOnCreate = false;
    server.Play(LoginScript({Expect(u"<never>")}));
    std::vector<TStep> second = {Send(u"HELLO8.0.0.1"), Expect(kLogin), Send(u"<QUEUELINE>3,Back,0,0")};
    second.insert(second.end(), 8, ExpectPrefix(u"<"));
    server.Play(second);
    Create();
    // The test ticks itself.
    Form->ServerConnector->SetEnabled(false);
    ASSERT_TRUE(Form->ConnectServer(4));
    ASSERT_TRUE(RunUntil([&] { return HasQueue(2); }));
    c.Race();
    ASSERT_TRUE(RunUntil([&] { return HasQueue(3); }, 5000));
    EXPECT_EQ(Form->FCounts.Disconnected, 1);
    if (c.Repeat) {
      EXPECT_EQ(Form->FCounts.RepeatsIgnored, 1);
    }
    EXPECT_FALSE(HasQueue(1));
    EXPECT_FALSE(HasQueue(2));
    EXPECT_EQ(BarCount(), 2); // the total bar and the new session's
    EXPECT_TRUE(Form->TCPConnectedAndConfirmed());
    EXPECT_EQ(Form->FCounts.Connects, 2);
    EXPECT_EQ(Lamp(), sitGreen);
    FreeForm();
    Server->Stop();
  }
}

// The whole sequence: the first client's greeting never comes, it is dropped and the timer's next
// attempt is greeted; the first client's "<DISCONNECTED>" (counted, whenever it comes) leaves the second
// client alone, so the second connection is confirmed on the same tick.
TEST_F(WallboardDisconnect, NewClientSurvivesTheOldOnesDisconnected) {
  TScriptedServer& server = StartServer();
  TWallboardForm::ConnectOnCreate = false;
  server.Play({Expect(u"<never>")});
  // After the login the server takes whatever comes (keep-alives of a slow run, "<BYE>" at the close).
  std::vector<TStep> second = {Send(u"HELLO8.0.0.1"), Expect(kLogin)};
  second.insert(second.end(), 8, ExpectPrefix(u"<"));
  server.Play(second);
  Create();
  // The test drives the attempts itself: no tick of the connection timer comes between them.
  Form->ServerConnector->SetEnabled(false);
  EXPECT_FALSE(Form->ConnectServer(4));
  // The old client's "<DISCONNECTED>" is still queued when the next attempt starts.
  EXPECT_TRUE(Form->ConnectServer(4));
  EXPECT_TRUE(Form->FConnectionConfirmed);
  EXPECT_EQ(Form->FCounts.Disconnected, 1);
  ASSERT_TRUE(RunUntil([&] { return Form->FMessageThread->Idle(); }));
  EXPECT_NE(Form->FTCPClient, nullptr);
  EXPECT_TRUE(Form->TCPConnectedAndConfirmed());
}

// The hidden queues are the user's: a storm of "<DISCONNECTED>" (one per failed tick) and a write
// between "<QUEUELINE>" (new bars start hidden) and "<SHOWLINES>" keep them as they were.
TEST_F(WallboardDisconnect, HiddenQueuesSurviveADisconnectStorm) {
  StoreSettings(1, {u"2"});
  TWallboardForm::ConnectOnCreate = false;
  Create();
  ASSERT_EQ(Form->FSettings.FHiddenList, std::vector<String>{u"2"});
  for (const char16_t* m : {u"<QUEUELINE>1,Sales,0,0", u"<QUEUELINE>2,Support,0,0"})
    Form->ProcessSocketString(m);
  Form->WriteSettings();
  for (int i = 0; i < 5; ++i)
    Form->ProcessSocketString(u"<DISCONNECTED>");
  EXPECT_EQ(Form->FCounts.Disconnected, 5);
  EXPECT_EQ(BarCount(), 1); // the total bar, made again after every clear
  TWallboardSettings stored;
  ReadInfo(stored);
  EXPECT_EQ(stored.FHiddenList, std::vector<String>{u"2"});
  EXPECT_EQ(Form->FSettings.FHiddenList, std::vector<String>{u"2"});
}

// An agent record handed over while more messages wait leaves its bar to be redrawn once the queue is
// empty: after the burst the bar shows the agent.
TEST_F(WallboardDisconnect, BarsChangedDuringABurstAreRedrawnOnceItIsHandedOver) {
  TWallboardForm::ConnectOnCreate = false;
  Create();
  Form->GraphTimer->SetEnabled(false); // no display tick redraws the bars meanwhile
  // No connection attempt comes in between: its failure would clear the bars this test holds.
  Form->ServerConnector->SetEnabled(false);
  Form->ProcessSocketString(u"<QUEUELINE>1,Sales,0,0");
  Form->ProcessSocketString(u"<SHOWLINES>");
  TQueueRec* bar = Form->FQueueRecList->GetQueueWithID(1);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->AgentRows().empty());
  Form->ClientArrive(nullptr, u"<U>201,Ann,,0,0,0,,1~~");
  Form->ClientArrive(nullptr, u"<EMPTY>");
  ASSERT_TRUE(RunUntil([&] { return Form->FMessageThread->Idle(); }));
  EXPECT_FALSE(bar->FInformationDirty);
  ASSERT_EQ(bar->AgentRows().size(), 1u);
  EXPECT_EQ(bar->AgentRows()[0].View->NameText(), u"Ann");
}

// The first message of a new day resets every bar's counters on the UI thread before it is
// dispatched: the queue message's own figures stand afterwards.
TEST_F(WallboardDisconnect, DayChangeResetsCountersBeforeItsMessage) {
  TWallboardForm::ConnectOnCreate = false;
  Create();
  Form->ServerConnector->SetEnabled(false); // a failed attempt would clear the bar this test holds
  Form->ProcessSocketString(u"<QUEUELINE>1,Sales,0,0");
  Form->ProcessSocketString(u"<Q>,1,0,9,4,20,0,#");
  TQueueRec* bar = Form->FQueueRecList->GetQueueWithID(1);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->Abandoned, 9);
  {
    std::lock_guard<std::mutex> g(Form->FStartDateLock);
    Form->FStartDate = Date() - 1;
  }
  Form->ClientArrive(nullptr, u"<Q>,1,0,1,0,2,0,#");
  Form->ClientArrive(nullptr, u"<EMPTY>");
  ASSERT_TRUE(RunUntil([&] { return Form->FMessageThread->Idle(); }));
  EXPECT_EQ(Form->FCounts.DayResets, 1);
  EXPECT_EQ(bar->Abandoned, 1);
  EXPECT_EQ(bar->Handled, 2);
  EXPECT_EQ(bar->DTMFExits, 0);
}

// A confirmed connection that the server cuts is made again at once, not on the connection timer's next
// tick: the timer, off until the cut, restarts with the cut and would connect 2.5 s later. The cut comes
// after the attempt, or while the attempt still waits: during the login's update check, so that the
// attempt itself hands the loss over and ends unconfirmed.
TEST_F(WallboardDisconnect, LostConnectionIsMadeAgainBeforeTheNextTick) {
  struct Case {
    const char* Name;
    std::vector<TStep> First; // the first session
    bool CutDuringAttempt;
  };
  const Case kCases[] = {
      {"after the attempt", {Send(u"HELLO8.0.0.1"), Expect(kLogin), Expect(u"<ALIVE>"), Close()}, false},
      {"during the attempt", {Send(u"HELLO8.0.0.1"), Expect(kLogin), Close()}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    TScriptedServer& server = StartServer();
    TWallboardForm::ConnectOnCreate = false;
    server.Play(c.First);
    std::vector<TStep> second = {Send(u"HELLO8.0.0.1"), Expect(kLogin)};
    second.insert(second.end(), 8, ExpectPrefix(u"<"));
    server.Play(second);
    // The check runs inside the greeting's hand-over, after the login went out: the server cuts once
    // it has the login, and the socket thread, between its reads, finds the cut and queues the loss.
    TWallboardForm::UpdateCheckProc = [&](const String&, bool, const TUpdateCheckContext&) {
      if (!c.CutDuringAttempt) return;
      EXPECT_TRUE(Server->WaitFinished(1));
      EXPECT_TRUE(kxtest::WaitUntil([&] {
        if (WallboardForm->QueuedMessages() > 0) return true;
        Clock.Advance(1); // the socket thread's pause between reads runs on the clock
        return false;
      }));
    };
    Create();
    Form->ServerConnector->SetEnabled(false);
    EXPECT_EQ(Form->ConnectServer(4), !c.CutDuringAttempt);
    if (!c.CutDuringAttempt) Form->SendToServer(u"<ALIVE>"); // the server cuts the connection once it has it
    ASSERT_TRUE(RunUntil([&] { return Form->FCounts.Disconnected == 1; }));
    const Int64 cutAt = Clock.MonotonicMicros();
    // The attempt that ended unconfirmed does not count.
    const Integer confirmed = c.CutDuringAttempt ? 1 : 2;
    ASSERT_TRUE(RunUntil([&] { return Form->FCounts.Confirmed == confirmed; }));
    EXPECT_LT(Clock.MonotonicMicros() - cutAt, Int64(2500) * 1000);
    EXPECT_EQ(Form->FCounts.Connects, 2);
    EXPECT_TRUE(Form->TCPConnectedAndConfirmed());
    FreeForm();
    Server->Stop();
  }
}

// A tick of the connection timer that falls while an attempt waits for the greeting sends its
// "<ALIVE>" as soon as the greeting came, so the server still hears one every interval.
TEST_F(WallboardDisconnect, TickDuringTheGreetingWaitSendsItsKeepAliveOnceConfirmed) {
  TScriptedServer& server = StartServer();
  TWallboardForm::ConnectOnCreate = false;
  // The greeting comes after the timer's first tick is due.
  std::vector<TStep> slow = {Advance(2600), Send(u"HELLO8.0.0.1"), Expect(kLogin)};
  slow.insert(slow.end(), 8, ExpectPrefix(u"<"));
  server.Play(slow);
  Create();
  Form->ConnectorTimerOn();
  ASSERT_TRUE(Form->ConnectServer(4));
  ASSERT_TRUE(kxtest::WaitUntil([&] { return Server->Received().size() >= 2; }));
  EXPECT_EQ(ClientTexts(), (std::vector<String>{kLogin, u"<ALIVE>"}));
}

// ---------------------------------------------------------------------------------------------------
// The dispatcher's table

using WallboardDispatch = WallboardFixture;

TEST_F(WallboardDispatch, TagsIntoTheModel) {
  TWallboardForm::ConnectOnCreate = false;
  Create();
  struct Case {
    const char16_t* Message;
    std::function<bool(TWallboardForm*)> Check;
  };
  const Case kCases[] = {
      {u"<IGNOREUPDATE>1", [](TWallboardForm* F) { return F->FIgnoreMinorAutoUpdates; }},
      {u"<IGNOREUPDATE>0", [](TWallboardForm* F) { return !F->FIgnoreMinorAutoUpdates; }},
      {u"<PROXY>proxy:8080,joe",
       [](TWallboardForm* F) {
         return F->FProxy.Server == u"proxy:8080" && F->FProxy.UserID == u"joe" && F->FProxy.Password.empty();
       }},
      {u"<QUEUEFROMCALLID>42", [](TWallboardForm* F) { return F->FCurrentCallFromQueueID == 42; }},
      {u"<QUEUEFROMCALLID>x", [](TWallboardForm* F) { return F->FCurrentCallFromQueueID == 0; }},
      {u"<COLORS>1,x",
       [](TWallboardForm* F) {
         return F->FQueueColors[0] == 1 && F->FQueueColors[1] == 0x00FFFF && F->FQueueColors[2] == 0xFF00FF;
       }},
      {u"<TIME>12-13-2026 10:00:00.000", [](TWallboardForm*) { return aDeltaTime != 0; }},
      {u"<TIME>13-45-2026 10:00:00.000", [](TWallboardForm*) { return aDeltaTime == 0; }},
      {u"<R>100,101", [](TWallboardForm* F) { return F->FRingMembers == u"100,101"; }},
      {u"<QUEUELINE>5,Sales,3,0",
       [](TWallboardForm* F) { return F->FQueueRecList->GetQueueWithID(5) != nullptr; }},
      {u"<Q>,5,4,1,0,9,0,\"00:01:00.000\"",
       [](TWallboardForm* F) { return F->FQueueRecList->GetQueueWithID(5)->CurrentWaiting() == 4; }},
      {u"<Q>,77,4,1,0,9,0,#",
       [](TWallboardForm* F) { return F->FQueueRecList->GetQueueWithID(77) == nullptr; }},
      {u"<+>5,c1,\"12-13-2026 09:59:00.000\",\"Ann\",0612,,0",
       [](TWallboardForm* F) { return F->FQueueRecList->GetQueueWithID(5)->QRecList->Count() == 1; }},
      {u"<DTO>c1,200",
       [](TWallboardForm* F) {
         return F->FQueueRecList->GetQueueWithID(5)->QRecList->Calls(0)->FDeliveredTo == u"200";
       }},
      {u"<NULL>x",
       [](TWallboardForm* F) {
         TQueueRec* bar = F->FQueueRecList->GetQueueWithID(5);
         return bar->CurrentWaiting() == 0 && bar->QRecList->Count() == 0 && F->FRingMembers == u"nil";
       }},
      {u"<DISCONNECT>now", [](TWallboardForm* F) { return F->FCounts.Disconnected == 0; }},
      {u"<QUEUELINE>5,Sales,0,1",
       [](TWallboardForm* F) { return F->FQueueRecList->GetQueueWithID(5) == nullptr; }},
      {u"<DISCONNECTED>",
       [](TWallboardForm* F) {
         return F->FQueueRecList->Count() == 1 && F->FQueueRecList->Items(0)->IsTotalBar() &&
                F->ServerConnector->Enabled();
       }},
  };
  for (const Case& c : kCases) {
    Form->ProcessSocketString(c.Message);
    EXPECT_TRUE(c.Check(Form)) << StringToUTF8(c.Message);
  }
}

// With the view page open every dispatched message is a memo line, the ignored ones included; once
// closing has begun nothing is dispatched at all.
TEST_F(WallboardDispatch, ViewPageMemoAndClosing) {
  TWallboardForm::ConnectOnCreate = false;
  Create();
  Form->PageControl->SetActivePage(Form->ViewSheet);
  Form->Memo1->Lines()->Clear();
  for (const char16_t* m : {u"<Qx", u"<EMPTY>", u"whatever"})
    Form->ProcessSocketString(m);
  EXPECT_EQ(Form->Memo1->Lines()->Count(), 3);
  Form->aClosingStarted = true;
  Form->ProcessSocketString(u"<QUEUEFROMCALLID>9");
  EXPECT_EQ(Form->FCurrentCallFromQueueID, 0);
  EXPECT_EQ(Form->Memo1->Lines()->Count(), 3);
  Form->aClosingStarted = false;
}

// Each refused login tells the user in the "logon failed" box, the same box each time (a server refusing
// in a loop made and measured a dialog for every refusal); a refusal handled while the box is still open
// gets a box of its own. The box goes with the window.
TEST_F(WallboardDispatch, EachRefusalShowsTheOneLogonFailedBox) {
  TWallboardForm::ConnectOnCreate = false;
  Create();
  Form->FSettings.FSaveLogin = false;
  Form->FLogin->OnLoginDialog = [](TLoginPrompt&) { return false; };
  struct TShown {
    String Text;
    NativeInt Showings; // of that box, this one included
  };
  std::vector<TShown> shown;
  bool nested = false;
  SetDialogResponder([&](TCustomForm* Dialog) {
    auto* box = dynamic_cast<TMessageForm*>(Dialog);
    if (!box) return mrCancel;
    box->SetTag(box->Tag() + 1);
    shown.push_back({box->Message()->Caption(), box->Tag()});
    if (nested) {
      nested = false;
      Form->ProcessSocketString(u"<NOLOGINALLOWED>");
    }
    return mrOk;
  });
  const String text =
      u"Logon failed. Your username and password did not match, or you do not have sufficient rights";
  for (int i = 0; i < 3; ++i)
    Form->ProcessSocketString(u"<NOLOGINALLOWED>");
  nested = true;
  Form->ProcessSocketString(u"<NOLOGINALLOWED>");
  const std::vector<NativeInt> showings{1, 2, 3, 4, 1};
  ASSERT_EQ(shown.size(), showings.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].Text, text) << i;
    EXPECT_EQ(shown[i].Showings, showings[i]) << i;
  }
  EXPECT_EQ(Ended, 5);
}

// The server's date-time texts, independent of the locale.
TEST(WallboardServerTime, ReadsTheFixedFormat) {
  struct Case {
    const char16_t* Text;
    bool Ok;
    Word Y = 0, Mo = 0, D = 0, H = 0, Mi = 0, S = 0, Ms = 0;
  };
  const Case kCases[] = {
      {u"12-13-2026 10:05:07.250", true, 2026, 12, 13, 10, 5, 7, 250},
      {u"1-2-2026 3:04", true, 2026, 1, 2, 3, 4, 0, 0},
      {u"12-13-2026", true, 2026, 12, 13, 0, 0, 0, 0},
      {u"13-13-2026 10:00:00.000", false},
      {u"12/13/2026 10:00:00", false},
      {u"12-13-2026 25:00:00", false},
      {u"", false},
  };
  for (const Case& c : kCases) {
    TDateTime v = 0;
    ASSERT_EQ(TryServerStrToDateTime(c.Text, v), c.Ok) << StringToUTF8(c.Text);
    if (!c.Ok) continue;
    Word y, mo, d, h, mi, s, ms;
    DecodeDateTime(v, y, mo, d, h, mi, s, ms);
    EXPECT_EQ((std::vector<Word>{y, mo, d, h, mi, s, ms}),
              (std::vector<Word>{c.Y, c.Mo, c.D, c.H, c.Mi, c.S, c.Ms}))
        << StringToUTF8(c.Text);
  }
}

// ---------------------------------------------------------------------------------------------------
// Pictures

using WallboardPicture = WallboardFixture;

// The main window without a server: the menu strip with the column titles, the total bar's place, the
// status bar saying "Disconnected!" and "Logged off" with its lamp off.
TEST_F(WallboardPicture, DisconnectedMainWindow) {
  TWallboardForm::ConnectOnCreate = false;
  Create();
  Form->SetBounds(0, 0, 900, 400);
  Form->GraphTimerTimer(Form->GraphTimer);
  Pump();
  EXPECT_EQ(Form->kxStatusBar->Panels()->Items(0)->Text(), u"Disconnected!");
  EXPECT_EQ(Form->kxStatusBar->Panels()->Items(2)->Text(), u"Logged off");
  EXPECT_TRUE(kxtest::MatchesGoldenFile(kxtest::WindowImage(Form->Handle()),
                                        KAVRIN_GOLDEN_DIR + "/wallboard_disconnected.png"));
}

// ---------------------------------------------------------------------------------------------------
// The shipped language files

using WallboardLanguage = WallboardFixture;

// The language files beside the program carry every text the window reads, in English, so a fresh start
// (the default language, the shared folder being the program's own) finds its file and opens no message.
TEST_F(WallboardLanguage, ShippedFilesAnswerEveryKeyAndAFreshStartShowsNoMessage) {
  for (const char16_t* code : {u"DEFAULT", u"UK"}) {
    TLanguageTexts texts;
    ASSERT_TRUE(texts.LoadFromFile(UTF8ToString(kxtest::ProgramDir()) + u"/" + code + u".lng"))
        << StringToUTF8(code);
    for (const TLanguageKey& key : kLanguageKeys)
      EXPECT_EQ(texts.GetLNGStr(key.Key, u"<missing>"), key.Default)
          << StringToUTF8(code) << " " << StringToUTF8(key.Key);
  }
  // The installation's shared folder is the program's own.
  const std::string ini = StringToUTF8(KavrinIniFileName());
  std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
  kxtest::WriteFileBytes(ini, "[Folders]\r\nShared=" + kxtest::ProgramDir() + "/\r\n");
  TWallboardForm::ConnectOnCreate = false;
  Create();
  Pump();
  std::filesystem::remove(ini);
  EXPECT_EQ(Dialogs.Captions, std::vector<String>{});
  EXPECT_EQ(Form->FLanguageTexts.LNG_INDEX()->Count(), 39);
}

// ---------------------------------------------------------------------------------------------------
// The program

// A second dorvex finds the first one's window, brings it to the front and ends at once.
TEST(WallboardProgram, SecondInstanceRaisesTheFirstAndEnds) {
  const std::string program = kxtest::ProgramDir() + "/dorvex";
  const std::string root = kxtest::MakeTempDir("single-instance");
  const std::vector<std::string> env =
      kxtest::Environment({"KAVRIN_ROOT"}, {"KAVRIN_ROOT=" + root, "KAVRIN_HEADLESS=1"});
  // The first one waits in its server prompt (nothing listens on port 1).
  ASSERT_EQ(
      std::system(("KAVRIN_ROOT=" + root + " " + kxtest::ProgramDir() +
                   "/kavrin-reg ADD \"HKCU\\Software\\Varnholt\\Kavrin Controller\\Wallboard\" /v WallPort "
                   "/t REG_DWORD /d 1 /f >/dev/null")
                      .c_str()),
      0);
  kxtest::ChildProcess first({program}, env);
  ASSERT_TRUE(first.Started());
  // Its main window is there (and can be found) once the platform has listed it under the root: a file
  // holding the window's class and title (other windows of the program may be listed before it).
  ASSERT_TRUE(kxtest::WaitUntil([&] {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/.kavrin-windows", ec)) {
      if (entry.path().extension() == ".tmp") continue;
      std::ifstream f(entry.path());
      std::string cls, title;
      if (std::getline(f, cls) && std::getline(f, title) && cls == "TWallboardForm" &&
          title == "Kavrin Wallboard")
        return true;
    }
    return false;
  }));
  kxtest::ChildProcess second({program}, env);
  EXPECT_EQ(second.Expect("dorvex: already running"),
            "dorvex: already running; brought its window to the front");
  EXPECT_EQ(second.Wait(), 0);
}

TEST(WallboardProgram, OptionsHelpAndPasswordCode) {
  const std::string program = kxtest::ProgramDir() + "/dorvex";
  EXPECT_EQ(WEXITSTATUS(std::system((program + " --help >/dev/null").c_str())), 0);
  EXPECT_EQ(WEXITSTATUS(std::system((program + " --bogus 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((program + " --run-seconds x 2>/dev/null").c_str())), 2);
  kxtest::ChildProcess code({program, "--password-code", "wallboard"}, kxtest::Environment({}, {}));
  EXPECT_EQ(code.Expect(""), StringToUTF8(PasswordCode(u"wallboard")));
  EXPECT_EQ(code.Wait(), 0);
}

} // namespace
