// The simulator's monitor page, and a kill that reaches only the service's own process.
#include <gtest/gtest.h>

#include "platform/inet/HTTPClient.h"
#include "platform/runtime/FileUtils.h"
#include "platform/system/WinBase.h"
#include "service/KavrinUpdaterService.h"
#include "tests/service/ServiceTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/kavrin-queue-sim/MonitorPage.h"

using namespace queuesim;

namespace {

// Two tests around the queue simulator. The first runs its monitor page inside the test and talks
// to it over loopback HTTP, switching the mode through a control file and then directly. The
// second starts two copies of the simulator program, has the service kill one by process id, and
// checks the traced lines and that the other copy lives on.
TEST(MonitorPage, ModesAndTheControlFile) {
  TMonitorPage page(0);
  page.Start();
  const String url = u"http://127.0.0.1:" + IntToStr(page.Port()) + u"/monitor";
  TOwned<THTTPClient> http(New<THTTPClient>());
  // This timeout is what ends the request made in hang mode below.
  http->SetReadTimeout(300);

  http->Get(url);
  EXPECT_EQ(http->ResponseCode(), 200);
  EXPECT_THROW(http->Get(u"http://127.0.0.1:" + IntToStr(page.Port()) + u"/other"), EHTTPProtocolException);

  const std::string control = kxtest::MakeTempDir("sim") + "/control";
  struct Case {
    const char* Word;
    TMonitorMode Mode;
  };
  // The first word has a leading space, a capital and a line end, so trimming and letter case are
  // covered too. "exit" comes last because the rejected word below must leave that mode in place.
  const Case kCases[] = {{" Error\n", mmError}, {"hang", mmHang}, {"healthy", mmHealthy}, {"exit", mmExit}};
  for (const Case& k : kCases) {
    kxtest::WriteFileBytes(control, k.Word);
    EXPECT_TRUE(page.PollControlFile(UTF8ToString(control)));
    EXPECT_EQ(page.Mode(), k.Mode);
    EXPECT_FALSE(FileExists(UTF8ToString(control))); // taken once
  }
  kxtest::WriteFileBytes(control, "sideways");
  EXPECT_FALSE(page.PollControlFile(UTF8ToString(control)));
  EXPECT_EQ(page.Mode(), mmExit);

  page.SetMode(mmError);
  try {
    http->Get(url);
    ADD_FAILURE() << "500 expected";
  } catch (const EHTTPProtocolException& E) {
    // The client reports an error status by throwing, so the code is read from the exception.
    EXPECT_EQ(E.ErrorCode(), 500);
  }
  page.SetMode(mmHang);
  EXPECT_THROW(http->Get(url), EHTTPReadTimeout);
  page.Stop(); // ends the held request too
}

// Runs the simulator; its process handle.
PROCESS_INFORMATION StartSimulator() {
  // The quotes keep a program path with spaces in one piece. Port 0 names no fixed port, so two
  // copies can run side by side.
  const String cmd =
      UTF8ToString("\"" + kxtest::ProgramDir() + "/kavrin-queue-sim\" --no-tcp --monitor-port 0");
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // A fatal assertion cannot be used in a function that returns a value. The caller owns both
  // handles in the result and closes them.
  EXPECT_TRUE(CreateProcess(nullptr, cmd.c_str(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  return pi;
}

bool Running(HANDLE Process) {
  DWORD code = 0;
  return GetExitCodeProcess(Process, &code) && code == STILL_ACTIVE;
}

class TKillService : public quilmar::Tkavrinupdaterservice {
  KX_CLASS(TKillService, quilmar::Tkavrinupdaterservice)
 public:
  // Keeps each trace as "level text" on a line of its own, so the test can search for several
  // lines in a row.
  void Trace(Integer Level, const String& Text) override {
    Lines += std::to_string(Level) + " " + StringToUTF8(Text) + "\n";
  }
  std::string Lines;
};

TEST(KillProcess, OnlyTheServicesOwnProcessDies) {
  PROCESS_INFORMATION service = StartSimulator(), other = StartSimulator();
  const std::string path = "\"" + kxtest::ProgramDir() + "/kavrin-queue-sim\" --no-tcp --monitor-port 0";
  // The check goes by name, so either copy satisfies it.
  ASSERT_TRUE(svctest::WaitUntil([] { return quilmar::IsProcessRunning(u"kavrin-queue-sim"); }));
  TOwned<TKillService> svc(New<TKillService>());

  // A process id of another program is no process of the service.
  EXPECT_FALSE(svc->KillProcess(UTF8ToString(path), GetCurrentProcessId()));
  EXPECT_FALSE(svc->KillProcess(UTF8ToString(path), 0));
  EXPECT_NE(svc->Lines.find("0 Process does not exsist"), std::string::npos);

  // Both copies share this path, so only the id tells them apart.
  EXPECT_TRUE(svc->KillProcess(UTF8ToString(path), service.dwProcessId)); // quoted path with arguments
  EXPECT_EQ(WaitForSingleObject(service.hProcess, 30000), WAIT_OBJECT_0);
  EXPECT_TRUE(Running(other.hProcess));
  // The three lines must follow each other directly, and the text is matched letter for letter.
  EXPECT_NE(svc->Lines.find("0   [Killing kavrin-queue-sim]\n0   Result=OK [1]\n0 LoopExit"),
            std::string::npos)
      << svc->Lines;

  // The surviving copy has to be ended here, or it would outlive the test.
  TerminateProcess(other.hProcess, 0);
  WaitForSingleObject(other.hProcess, 30000);
  for (HANDLE h : {service.hProcess, service.hThread, other.hProcess, other.hThread})
    CloseHandle(h);
}

} // namespace
