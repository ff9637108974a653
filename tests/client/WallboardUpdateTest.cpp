// The wallboard window's update checks end to end: the server's greeting and the fourth status panel
// run the check against a local HTTP server named by KAVRIN_UPDATE_HOST, the wizard is answered by
// scripted input, and a download host that refuses or stays silent gives a prompt, traced error.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "client/ClientState.h"
#include "client/Login.h"
#include "client/Settings.h"
#include "client/Trace.h"
#include "client/UpdateCheck.h"
#include "client/WallboardForm.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrlsTimer.h"
#include "platform/forms/StdCtrls.h"
#include "platform/registry/EventLog.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TinyHttpServer.h"
#include "tests/support/WaitUntil.h"
#include "ui/controls/kxStatusBar.h"
#include "webupdate/AuWizard.h"
#include "webupdate/AutoUpdate.h"

using namespace dorvex;

namespace {

std::string U8s(const String& S) {
  return StringToUTF8(S);
}

// A port on this host where nobody listens.
int ClosedPort() {
  int port = 0;
  {
    kxtest::TTinyHttpServer probe([](const kxtest::THttpRequestSeen&, kxtest::THttpPeer&) {});
    port = probe.Port();
  }
  return port;
}

// What a wizard showed while the script answered it.
struct TWizardSeen {
  std::string Caption;
  bool Welcome; // found on its welcome page (else on the version page)
};

class WallboardUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* host = std::getenv("KAVRIN_UPDATE_HOST")) FOuterHost = host;
    WallboardUIInitialize();
    SetClock(&Clock);
    SetDialogResponder([this](TCustomForm* Dialog) {
      if (auto* m = dynamic_cast<TMessageForm*>(Dialog)) Messages.push_back(U8s(m->Message()->Caption()));
      return mrOk;
    });
    TWallboardForm::EndProgramProc = [this] { ++Ended; };
    TWallboardForm::ConnectOnCreate = false;
    // The wallboard folder the control file's files go to.
    Folder = kxtest::MakeTempDir("wallboard-update");
    const std::string ini = U8s(KavrinIniFileName());
    std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
    kxtest::WriteFileBytes(ini, "[Folders]\r\nWallboard=" + Folder + "\r\n");
    Server = std::make_unique<kxtest::TTinyHttpServer>(
        [this](const kxtest::THttpRequestSeen& R, kxtest::THttpPeer& Peer) { Serve(R, Peer); });
    UseHost("127.0.0.1:" + std::to_string(Server->Port()));

    Form = New<TWallboardForm>(Application);
    Form->ServerConnector->SetEnabled(false);
    Form->SetBounds(0, 0, 900, 400);
    Form->Show();
    Form->FLogin->OnSend = [this](const String& Message) {
      Sent.push_back(U8s(Message));
      return true;
    };
    Application->ProcessMessages();
  }

  void TearDown() override {
    Application->OnIdle = nullptr;
    if (Form) FreeObject(Form);
    Application->ProcessMessages();
    Server.reset();
    setenv("KAVRIN_UPDATE_HOST", FOuterHost.c_str(), 1);
    DeleteFile(KavrinIniFileName());
    SetDialogResponder(nullptr);
    TWallboardForm::EndProgramProc = nullptr;
    TWallboardForm::UpdateCheckProc = nullptr;
    TWallboardForm::ConnectOnCreate = true;
    SetClock(nullptr);
  }

  static void UseHost(const std::string& Host) { setenv("KAVRIN_UPDATE_HOST", Host.c_str(), 1); }

  // The control file (any .INF) offers NewVersion, one file for the wallboard folder; a silent server
  // takes the request and never answers.
  void Serve(const kxtest::THttpRequestSeen& R, kxtest::THttpPeer& Peer) {
    if (Silent) {
      Peer.WaitClosed();
      return;
    }
    if (R.Target.ends_with(".INF")) {
      Peer.Send(kxtest::TTinyHttpServer::Response(
          200, "OK",
          "[update]\r\nunconditional=1\r\n[files]\r\ncount=1\r\n[file1]\r\nurl=" + Server->Url("/board.txt") +
              "\r\ntargetdir={KRXWALL}\r\ndescr=Wallboard\r\nnewversion=" + NewVersion + "\r\n"));
    } else if (R.Target == "/board.txt") {
      Peer.Send(kxtest::TTinyHttpServer::Response(200, "OK", "new board"));
    } else {
      Peer.Send(kxtest::TTinyHttpServer::Response(404, "Not Found", "nope"));
    }
  }

  // Answers each wizard the first time the idle loop finds it: records it, then presses Start (which
  // runs a mandatory wizard through by itself) or closes it, once its page has settled.
  void ScriptWizards(bool PressStart) {
    Application->OnIdle = [this, PressStart](TObject*, bool& Done) {
      Done = false;
      auto* f = dynamic_cast<webupdate::TAUWIZ*>(Screen->ActiveCustomForm());
      if (!f || !f->Showing() || !f->FormState().Contains(fsModal) || f->Tag() == 1) return;
      TTabSheet* page = f->PageControl->ActivePage();
      const bool welcome = page == f->TabWelcome;
      if (!welcome && !f->ControlButton->Enabled()) return; // the automatic start is still running
      f->SetTag(1);
      Wizards.push_back({U8s(f->Caption()), welcome});
      if (PressStart && welcome) {
        TPoint p =
            f->StartButton->ClientToScreen(TPoint(f->StartButton->Width() / 2, f->StartButton->Height() / 2));
        KxHeadlessClick(p.X, p.Y);
      } else {
        f->Close();
      }
    };
  }

  // Runs Action with the fake clock moving 10 ms whenever the window's thread waits on it (the wizard's
  // pauses between its automatic steps), and answers how long it took in real time. The window's own
  // threads always wait on the clock; only a wait beyond theirs moves it.
  std::chrono::milliseconds Timed(const std::function<void()>& Action) {
    Application->ProcessMessages();
    const int idle = Clock.Waiters();
    std::atomic<bool> done{false};
    std::thread driver([&] {
      while (!done) {
        if (Clock.Waiters() > idle)
          Clock.Advance(10);
        else
          std::this_thread::yield();
      }
    });
    auto start = std::chrono::steady_clock::now();
    Action();
    auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    done = true;
    driver.join();
    Application->ProcessMessages();
    return took;
  }

  // The error lines the trace sent to the event log since the mark.
  std::string ErrorsSince(Int64 Mark) {
    std::vector<TEventLogRecord> records;
    EXPECT_TRUE(KxReadEventLog(records, kEventSource, Mark));
    std::string text;
    for (const TEventLogRecord& r : records)
      if (r.EventType == EVENTLOG_ERROR_TYPE)
        for (const String& s : r.Strings)
          text += U8s(s) + "\n";
    return text;
  }
  static Int64 EventMark() {
    std::vector<TEventLogRecord> records;
    KxReadEventLog(records, kEventSource);
    return records.empty() ? 0 : records.back().RecordNumber;
  }

  TFakeClock Clock;
  std::unique_ptr<kxtest::TTinyHttpServer> Server;
  std::atomic<bool> Silent{false};
  std::string NewVersion;
  std::string Folder;
  TWallboardForm* Form = nullptr;
  std::vector<std::string> Messages, Sent;
  std::vector<TWizardSeen> Wizards;
  int Ended = 0;
  std::string FOuterHost; // the host the other tests use, given back at the end
};

// The greeting with the stored login: after the login the optional check shows the wizard only for a
// newer version; a server of another major version gets the mandatory wizard, which runs through by
// itself once started and installs the file, and the program ends without a login. A download host that
// refuses the connection fails the check at once: traced, the login goes on, and the mandatory path
// shows why and ends.
TEST_F(WallboardUpdate, GreetingRunsTheCheckAndItsWizard) {
  const std::string own = U8s(aVersionString);
  const std::string other = own.starts_with("99") ? "98.0.0.0" : "99.0.0.0";
  struct Case {
    const char* Name;
    std::string Hello, Offered;
    bool Reachable;
    const char* Caption; // the wizard's, nullptr for none
    bool LoggedIn;
    int Ended;
    bool Failed; // error traced (and, when mandatory, shown)
  };
  const Case kCases[] = {
      {"newer after the login", own, "1000.0.0.0", true, "Update available...", true, 0, false},
      {"same after the login", own, own, true, nullptr, true, 0, false},
      {"other major version", other, "1000.0.0.0", true, "Mandatoryupdate available", false, 1, false},
      {"refused after the login", own, "1000.0.0.0", false, nullptr, true, 0, true},
      {"refused, mandatory", other, "1000.0.0.0", false, nullptr, false, 1, true},
  };
  const std::string reachable = "127.0.0.1:" + std::to_string(Server->Port());
  const std::string refused = "127.0.0.1:" + std::to_string(ClosedPort());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    Form->FSettings.FLastLoginName = u"wallboard";
    Form->FSettings.FLastUserPass = PasswordCode(u"wallboard");
    Form->FSettings.FSaveLogin = true;
    NewVersion = c.Offered;
    UseHost(c.Reachable ? reachable : refused);
    std::filesystem::remove(Folder + "/board.txt");
    Messages.clear();
    Sent.clear();
    Wizards.clear();
    Ended = 0;
    const Int64 mark = EventMark();
    ScriptWizards(true);
    // Each case greets on a connection of its own, an hour after the last check.
    Form->FLogin->ConnectionEnded();
    Clock.Advance(Int64(60) * 60 * 1000);
    auto took = Timed([&] { Form->ProcessSocketString(u"HELLO" + UTF8ToString(c.Hello)); });
    EXPECT_LT(took.count(), 10000);
    ASSERT_EQ(Wizards.size(), c.Caption ? 1u : 0u);
    if (c.Caption) {
      EXPECT_EQ(Wizards[0].Caption, c.Caption);
      EXPECT_EQ(Wizards[0].Welcome, c.Ended == 1); // the optional one has started by itself
    }
    EXPECT_EQ(Sent.size(), c.LoggedIn ? 1u : 0u);
    EXPECT_EQ(Ended, c.Ended);
    const std::string errors = ErrorsSince(mark);
    EXPECT_EQ(errors.find("could not be fetched") != std::string::npos, c.Failed) << errors;
    const bool shown = !Messages.empty() && Messages[0].find("could not be fetched") != std::string::npos;
    EXPECT_EQ(shown, c.Failed && c.Ended == 1);
    // Only the mandatory wizard, started by the script, went on to install the file.
    EXPECT_EQ(std::filesystem::exists(Folder + "/board.txt"), c.Caption && c.Ended == 1);
    if (c.Caption && c.Ended == 1) {
      EXPECT_EQ(kxtest::ReadFileBytes(Folder + "/board.txt"), "new board");
    }
  }
}

// A download host that takes the connection and never answers: the check ends after the engine's receive
// time-out with the error traced, instead of waiting with the window.
TEST_F(WallboardUpdate, SilentHostEndsAfterTheTimeOut) {
  Silent = true;
  TWallboardForm::UpdateCheckProc = [](const String& Version, bool Force,
                                       const TUpdateCheckContext& Context) {
    TUpdateCheckContext shorter = Context;
    shorter.Prepare = [](webupdate::TAutoUpdate* Au) { Au->SetReceiveTimeOut(300); };
    CheckUpdate(Version, Force, shorter);
  };
  Form->FSettings.FSaveLogin = true;
  const Int64 mark = EventMark();
  auto took = Timed([&] { Form->ProcessSocketString(u"HELLO" + aVersionString); });
  EXPECT_LT(took.count(), 10000);
  EXPECT_EQ(Sent.size(), 1u);
  EXPECT_EQ(Ended, 0);
  const std::string errors = ErrorsSince(mark);
  EXPECT_NE(errors.find("timed out"), std::string::npos) << errors;
}

// A click on the fourth status panel checks the client's own version and always shows the wizard, in
// the mandatory style, even when nothing newer is offered; against a refusing host the application's
// error handler traces why and no wizard opens.
TEST_F(WallboardUpdate, StatusPanelClickForcesTheWizard) {
  TkxStatusBarPanel* panel = Form->kxStatusBar->Panels()->Items(3);
  TPoint at;
  for (Integer x = 0; x < Form->kxStatusBar->Width(); ++x) {
    if (Form->kxStatusBar->GetPanelAt(x, Form->kxStatusBar->Height() / 2) == panel) {
      at = Form->kxStatusBar->ClientToScreen(TPoint(x + 5, Form->kxStatusBar->Height() / 2));
      break;
    }
  }
  ASSERT_GT(at.X, 0);
  NewVersion = U8s(aVersionString);
  for (bool reachable : {true, false}) {
    SCOPED_TRACE(reachable ? "reachable" : "refused");
    if (!reachable) UseHost("127.0.0.1:" + std::to_string(ClosedPort()));
    Wizards.clear();
    const Int64 mark = EventMark();
    ScriptWizards(false);
    Timed([&] {
      KxHeadlessClick(at.X, at.Y);
      Application->ProcessMessages();
    });
    ASSERT_EQ(Wizards.size(), reachable ? 1u : 0u);
    if (reachable) {
      EXPECT_EQ(Wizards[0].Caption, "Mandatoryupdate available");
      EXPECT_TRUE(Wizards[0].Welcome);
    }
    const std::string errors = ErrorsSince(mark);
    EXPECT_EQ(errors.find("could not be fetched") != std::string::npos, !reachable) << errors;
  }
  EXPECT_EQ(Ended, 0);
}

} // namespace
