// The program's life cycle as a user meets it, with the real dorvex, headless: one instance of two
// started together, and a close by signal or by the end of the run time from every state it can wait
// in, each through the window's close sequence.
#include <gtest/gtest.h>

#include "client/Login.h"
#include "platform/runtime/SysUtils.h"
#include "tests/client/DorvexRun.h"
#include "tests/support/TinyHttpServer.h"

using namespace dorvextest;

namespace {

const std::string kProgram = kxtest::ProgramDir() + "/dorvex";
const std::string kCode = StringToUTF8(dorvex::PasswordCode(u"wallboard"));
// The close sequence pauses about 1.4 s by design; the guard is for a hang.
constexpr std::chrono::seconds kExitPatience{30};

// Two dorvex started at the same moment under one root: exactly one of them runs (it waits in its server
// prompt, nothing listening), the other finds its window, brings it to the front and ends. Tried again
// and again, since a lost race shows only now and then.
TEST(DorvexLife, OfTwoStartedTogetherExactlyOneRuns) {
  TDorvexRoot root("two-at-once");
  ASSERT_TRUE(root.Set("WallPort", "REG_DWORD", "1"));
  for (int attempt = 0; attempt < 5; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    kxtest::ChildProcess a({kProgram}, root.Env()), b({kProgram}, root.Env());
    ASSERT_TRUE(a.Started() && b.Started());
    // The one that lost says so and ends; the one that runs waits in its prompt until it is closed.
    int lost = 0;
    kxtest::ChildProcess* winner = nullptr;
    for (kxtest::ChildProcess* p : {&a, &b}) {
      bool ended = false;
      ASSERT_TRUE(kxtest::WaitUntil([&] {
        int status = 0;
        ended = waitpid(p->Pid(), &status, WNOHANG) == p->Pid();
        if (ended) p->Forget();
        return ended || root.Shows(p->Pid(), "Kavrin Server");
      }));
      if (ended) {
        EXPECT_NE(p->Expect("dorvex: already running"), "");
        ++lost;
      } else {
        winner = p;
      }
    }
    ASSERT_EQ(lost, 1);
    ASSERT_NE(winner, nullptr);
    kill(winner->Pid(), SIGTERM);
    EXPECT_EQ(WaitExit(winner->Pid(), kExitPatience), std::optional<int>(0));
    winner->Forget();
    EXPECT_EQ(winner->Expect("dorvex:"), "");
  }
}

// The states a start can wait in, each closed by SIGTERM, SIGINT or the end of --run-seconds: the
// program ends with status 0 through its close sequence (the settings are written, "<BYE>" goes out
// when the server greeted it).
TEST(DorvexLife, StopClosesFromEveryState) {
  enum TState { stPrompt, stLogin, stLanguageBox, stUpdateBox, stWizard, stRunning };
  struct Case {
    const char* Name;
    TState State;
    int Signal;         // 0: the run time ends
    const char* Window; // the window it waits in (listed by the platform under the root)
  };
  const Case kCases[] = {
      {"server prompt, SIGTERM", stPrompt, SIGTERM, "Kavrin Server"},
      {"server prompt, SIGINT", stPrompt, SIGINT, "Kavrin Server"},
      {"server prompt, run time", stPrompt, 0, nullptr},
      {"login dialog, SIGTERM", stLogin, SIGTERM, "Login Kavrin wallboard"},
      {"login dialog, run time", stLogin, 0, nullptr},
      {"missing language file, SIGTERM", stLanguageBox, SIGTERM, "Dorvex"},
      {"failed mandatory update, SIGINT", stUpdateBox, SIGINT, "Dorvex"},
      {"update wizard, SIGTERM", stWizard, SIGTERM, "Mandatoryupdate available"},
      {"running, SIGTERM", stRunning, SIGTERM, "Kavrin Wallboard"},
  };
  // The update host offers the version the mandatory update asks for.
  kxtest::TTinyHttpServer updates([](const kxtest::THttpRequestSeen& R, kxtest::THttpPeer& Peer) {
    Peer.Send(R.Target.ends_with(".INF")
                  ? kxtest::TTinyHttpServer::Response(
                        200, "OK",
                        "[update]\r\nunconditional=1\r\n[files]\r\ncount=1\r\n[file1]\r\n"
                        "url=http://127.0.0.1:9/board.txt\r\ntargetdir={KRXWALL}\r\n"
                        "descr=Wallboard\r\nnewversion=9.0.0.1\r\n")
                  : kxtest::TTinyHttpServer::Response(404, "Not Found", "nope"));
  });
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    TDorvexRoot root("stop-" + std::to_string(n++));
    const bool otherMajor = c.State == stUpdateBox || c.State == stWizard;
    TQueueServer server(otherMajor ? "HELLO9.0.0.1" : "HELLO8.0.0.1", "");
    const bool served = c.State != stPrompt && c.State != stLanguageBox;
    ASSERT_TRUE(StoreLogin(root, served ? server.Port() : 1, kCode, c.State != stLogin));
    if (c.State == stLanguageBox) {
      ASSERT_TRUE(root.Set("Language", "REG_SZ", "XX"));
    }
    std::vector<std::string> args = {kProgram};
    if (!c.Signal) args.insert(args.end(), {"--run-seconds", "1"});
    std::vector<std::string> env;
    if (c.State == stWizard) env.push_back("KAVRIN_UPDATE_HOST=127.0.0.1:" + std::to_string(updates.Port()));
    kxtest::ChildProcess dorvex(args, root.Env(env));
    ASSERT_TRUE(dorvex.Started());
    if (c.Signal) {
      ASSERT_TRUE(kxtest::WaitUntil([&] { return root.Shows(dorvex.Pid(), c.Window); }));
      kill(dorvex.Pid(), c.Signal);
    }
    EXPECT_EQ(WaitExit(dorvex.Pid(), kExitPatience), std::optional<int>(0));
    dorvex.Forget();
    // Only the close sequence writes these.
    EXPECT_TRUE(root.Has("TotalBar"));
    EXPECT_TRUE(root.Has("WindowWidth"));
    if (served && c.Signal) {
      EXPECT_TRUE(kxtest::WaitUntil([&] { return server.Got("<BYE>"); }));
    }
  }
}

} // namespace
