// The service framework, seen through the helper service program (helpers/kx_test_service.cpp).
#include "platform/system/SvcMgr.h"

#include <gtest/gtest.h>

#include <csignal>

#include "tests/platform/system/SystemTestSupport.h"

using systest::HelperLog;
using systest::U;

namespace {

// Starts the helper program and gives the caller both handles, which ExitCodeOf later closes. The
// program path is quoted so that a space in the build folder does not split it.
PROCESS_INFORMATION RunHelper(const std::string& Args) {
  const String cmd = U("\"" + systest::ServiceHelper() + "\" " + Args);
  PROCESS_INFORMATION pi{};
  EXPECT_TRUE(
      CreateProcess(nullptr, cmd.c_str(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  return pi;
}

// Waits without a time limit, so the helper must be able to end by then. The handles in Pi are
// closed on return and must not be used again.
DWORD ExitCodeOf(PROCESS_INFORMATION& Pi) {
  EXPECT_EQ(WaitForSingleObject(Pi.hProcess, INFINITE), WAIT_OBJECT_0);
  // A value the helper is not expected to return, so a failed query cannot pass for 0 or 1.
  DWORD code = 0xDEAD;
  EXPECT_TRUE(GetExitCodeProcess(Pi.hProcess, &code));
  CloseHandle(Pi.hThread);
  CloseHandle(Pi.hProcess);
  return code;
}

bool LogHas(const std::string& Text) {
  return HelperLog().find(Text) != std::string::npos;
}

// A failed query gives 0, which is no service state, so a polling loop simply goes on.
DWORD State(SC_HANDLE H) {
  SERVICE_STATUS s{};
  return QueryServiceStatus(H, &s) ? s.dwCurrentState : 0;
}

} // namespace

TEST(ServiceFramework, ProgramRunByHandStopsOnSigtermAndSigint) {
  for (int sig : {SIGTERM, SIGINT}) {
    systest::ClearHelperLog();
    PROCESS_INFORMATION pi = RunHelper("");
    // The signal has to wait for this line, since one sent during startup could end the process by
    // its default action. The process id ties the line to this run.
    ASSERT_TRUE(systest::WaitUntil([&] { return LogHas("start " + std::to_string(pi.dwProcessId)); }));
    EXPECT_FALSE(LogHas("stop"));
    kill(static_cast<pid_t>(pi.dwProcessId), sig);
    EXPECT_EQ(ExitCodeOf(pi), 0u) << sig;
    // Comparing the whole log also shows that start and stop each happened once.
    EXPECT_EQ(HelperLog(), "start " + std::to_string(pi.dwProcessId) + "\nstop\n") << sig;
  }
}

TEST(ServiceFramework, RefusedStartEndsTheProgramWithAnError) {
  systest::ClearHelperLog();
  PROCESS_INFORMATION pi = RunHelper("--fail-start");
  EXPECT_EQ(ExitCodeOf(pi), 1u);
  EXPECT_EQ(HelperLog(), "start refused\n");
}

// The steps build on each other through one entry in the service table: the second install fails
// because the first succeeded, and the uninstall at the end removes the entry again.
TEST(ServiceFramework, InstallStartInterrogateStopUninstall) {
  systest::ClearHelperLog();
  PROCESS_INFORMATION pi = RunHelper("/install /silent");
  ASSERT_EQ(ExitCodeOf(pi), 0u);
  pi = RunHelper("-INSTALL");
  EXPECT_EQ(ExitCodeOf(pi), 1u); // already there

  SC_HANDLE scm = OpenSCManager(nullptr, nullptr, SC_MANAGER_CONNECT);
  SC_HANDLE svc = OpenService(scm, u"kxtestservice", SERVICE_ALL_ACCESS);
  ASSERT_NE(svc, nullptr) << GetLastError();
  // 64-bit elements give the alignment that the pointers in the structure need; 512 of them make
  // 4096 bytes, with room for the strings.
  std::vector<std::uint64_t> buf(512);
  auto* cfg = reinterpret_cast<QUERY_SERVICE_CONFIG*>(buf.data());
  DWORD needed = 0;
  ASSERT_TRUE(QueryServiceConfig(svc, cfg, static_cast<DWORD>(buf.size() * 8), &needed));
  EXPECT_EQ(String(cfg->lpBinaryPathName), U("\"" + systest::ServiceHelper() + "\""));
  EXPECT_EQ(String(cfg->lpDisplayName), u"Kavrin Test Service");
  EXPECT_EQ(cfg->dwStartType, SERVICE_AUTO_START);

  ASSERT_TRUE(StartService(svc, 0, nullptr));
  // Both are awaited because the state comes from the service query and the line from the helper
  // itself.
  ASSERT_TRUE(systest::WaitUntil([&] { return State(svc) == SERVICE_RUNNING && LogHas("start"); }));
  SERVICE_STATUS st{};
  EXPECT_TRUE(ControlService(svc, SERVICE_CONTROL_INTERROGATE, &st));
  EXPECT_EQ(st.dwCurrentState, SERVICE_RUNNING);
  // Masking with both bits and expecting one proves that stop is accepted and pause is not.
  EXPECT_EQ(st.dwControlsAccepted & (SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE),
            SERVICE_ACCEPT_STOP);

  ASSERT_TRUE(ControlService(svc, SERVICE_CONTROL_STOP, &st));
  EXPECT_TRUE(systest::WaitUntil([&] { return State(svc) == SERVICE_STOPPED; }));
  EXPECT_TRUE(LogHas("stop\n"));
  SERVICE_STATUS_PROCESS sp{};
  EXPECT_TRUE(
      QueryServiceStatusEx(svc, SC_STATUS_PROCESS_INFO, reinterpret_cast<Byte*>(&sp), sizeof(sp), &needed));
  EXPECT_EQ(sp.dwProcessId, 0u);
  EXPECT_EQ(sp.dwWin32ExitCode, 0u);
  CloseServiceHandle(svc);

  pi = RunHelper("/uninstall");
  EXPECT_EQ(ExitCodeOf(pi), 0u);
  EXPECT_EQ(OpenService(scm, u"kxtestservice", SERVICE_QUERY_STATUS), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_DOES_NOT_EXIST);
  CloseServiceHandle(scm);
}
