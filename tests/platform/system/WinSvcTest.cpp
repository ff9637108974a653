/*
 * Drives the service manager from creating a service to deleting it, and checks state, stored
 * configuration and error codes. The fixture opens one manager handle per test, Create() registers
 * services through it and remembers their handles, and TearDown stops and deletes them. The
 * services run as real processes, so a change of state that depends on a process ending is polled
 * for. Access rights are fixed when a handle is opened, which the error tests use by opening
 * handles with fewer rights.
 */
#include "platform/system/WinSvc.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/system/CommandLine.h"
#include "tests/platform/system/SystemTestSupport.h"

using systest::U;

namespace {

// Owns the manager handle and the service handles made by Create(). Tests close only the handles
// they open themselves.
class ServiceTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scm = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    ASSERT_NE(Scm, nullptr);
  }
  // Stopping comes before deleting so that no service process outlives its entry. Results are not
  // checked, because a service may already be stopped or deleted by its test.
  void TearDown() override {
    for (SC_HANDLE h : Services) {
      SERVICE_STATUS s;
      // A failed query also ends the wait, as there would be no state left to wait for.
      if (ControlService(h, SERVICE_CONTROL_STOP, &s))
        systest::WaitUntil([&] { return !QueryServiceStatus(h, &s) || s.dwCurrentState == SERVICE_STOPPED; });
      DeleteService(h);
      CloseServiceHandle(h);
    }
    CloseServiceHandle(Scm);
  }
  // A failed creation is reported and returns null, and is not recorded, so TearDown sees only
  // real handles. The returned handle stays with the fixture.
  SC_HANDLE Create(const String& Name, const String& BinaryPath, const String& Display = u"Test service") {
    SC_HANDLE h = CreateService(Scm, Name.c_str(), Display.c_str(), SERVICE_ALL_ACCESS,
                                SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                BinaryPath.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr) << "error " << GetLastError();
    if (h) Services.push_back(h);
    return h;
  }
  // Reads the extended status, which adds the process id to the plain one; a failed query leaves
  // it zeroed.
  static SERVICE_STATUS_PROCESS Status(SC_HANDLE H) {
    SERVICE_STATUS_PROCESS s{};
    DWORD needed = 0;
    EXPECT_TRUE(
        QueryServiceStatusEx(H, SC_STATUS_PROCESS_INFO, reinterpret_cast<Byte*>(&s), sizeof(s), &needed));
    return s;
  }
  static DWORD State(SC_HANDLE H) { return Status(H).dwCurrentState; }

  SC_HANDLE Scm = nullptr;
  std::vector<SC_HANDLE> Services;
};

} // namespace

TEST_F(ServiceTableTest, StartedProgramRunsUntilKilledOrStopped) {
  const String helper = U(systest::ServiceHelper());
  // The path is quoted so that a space in the build folder does not cut the program name short.
  SC_HANDLE svc = Create(u"kxplain", u"\"" + helper + u"\" --plain");
  EXPECT_EQ(State(svc), SERVICE_STOPPED);
  EXPECT_EQ(Status(svc).dwProcessId, 0u);

  ASSERT_TRUE(StartService(svc, 0, nullptr)) << GetLastError();
  // No polling is needed here: the service counts as running, with its process id known, once
  // StartService returns.
  SERVICE_STATUS_PROCESS s = Status(svc);
  EXPECT_EQ(s.dwCurrentState, SERVICE_RUNNING);
  EXPECT_NE(s.dwProcessId, 0u);
  EXPECT_FALSE(StartService(svc, 0, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_ALREADY_RUNNING);

  // Killed from outside: stopped once the process is gone.
  HANDLE proc = OpenProcess(PROCESS_TERMINATE, FALSE, s.dwProcessId);
  ASSERT_NE(proc, nullptr);
  EXPECT_TRUE(TerminateProcess(proc, 1));
  CloseHandle(proc);
  // The kill goes past the manager, so the new state is polled for until the end of the process is
  // noticed.
  EXPECT_TRUE(systest::WaitUntil([&] { return State(svc) == SERVICE_STOPPED; }));
  SERVICE_STATUS st;
  EXPECT_FALSE(ControlService(svc, SERVICE_CONTROL_STOP, &st));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_NOT_ACTIVE);

  // Stopped through the manager: SIGTERM, then stopped when the process has ended.
  ASSERT_TRUE(StartService(svc, 0, nullptr));
  ASSERT_TRUE(ControlService(svc, SERVICE_CONTROL_STOP, &st));
  // The stop call returns while the process may still be ending, so it reports pending and the
  // final state is polled for.
  EXPECT_EQ(st.dwCurrentState, SERVICE_STOP_PENDING);
  EXPECT_TRUE(systest::WaitUntil([&] { return State(svc) == SERVICE_STOPPED; }));
}

TEST_F(ServiceTableTest, ConfigurationGivesTheBinaryPathAsStored) {
  const std::string dir = kxtest::MakeTempDir("service config");
  // The file must exist for the second case, whose unquoted path contains a space and still has to
  // split after "my prog". The last case names no such file and splits at its first space, after
  // "C:\Program".
  kxtest::WriteFileBytes(dir + "/my prog", "");
  struct Case {
    String Path;
    String Program;
    String Arguments;
  };
  const Case kCases[] = {
      {u"\"" + U(dir) + u"/my prog\" -a \"b c\"", U(dir + "/my prog"), u"-a \"b c\""},
      {U(dir) + u"/my prog -a", U(dir + "/my prog"), u"-a"},
      {u"/opt/kavrin/quilmar /service", u"/opt/kavrin/quilmar", u"/service"},
      {u"C:\\Program Files\\Kavrin\\quilmar.exe", u"C:\\Program", u"Files\\Kavrin\\quilmar.exe"},
  };
  int n = 0;
  for (const Case& c : kCases) {
    // The number keeps the names apart (kxconfig0, kxconfig1 and so on), because the services stay
    // registered until TearDown.
    SC_HANDLE svc = Create(u"kxconfig" + IntToStr(n++), c.Path, u"Config " + c.Path);
    DWORD needed = 0;
    // Asking without a buffer yields the size needed. It exceeds the structure because the strings
    // it points to are stored in the same buffer.
    EXPECT_FALSE(QueryServiceConfig(svc, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    ASSERT_GT(needed, sizeof(QUERY_SERVICE_CONFIG));
    // Rounds up to whole 64-bit elements, which also gives the alignment the structure needs: 100
    // bytes take 100 / 8 + 1 = 13 elements, or 104 bytes.
    std::vector<std::uint64_t> buf(needed / 8 + 1);
    auto* cfg = reinterpret_cast<QUERY_SERVICE_CONFIG*>(buf.data());
    // One byte too few must be refused, not filled in part. The call writes the size to needed
    // again, and the next call relies on it.
    EXPECT_FALSE(QueryServiceConfig(svc, cfg, needed - 1, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    ASSERT_TRUE(QueryServiceConfig(svc, cfg, needed, &needed));
    EXPECT_EQ(String(cfg->lpBinaryPathName), c.Path);
    EXPECT_EQ(String(cfg->lpDisplayName), u"Config " + c.Path);
    EXPECT_EQ(cfg->dwStartType, SERVICE_DEMAND_START);
    EXPECT_EQ(cfg->dwServiceType, SERVICE_WIN32_OWN_PROCESS);
    String program, arguments;
    SplitBinaryPath(cfg->lpBinaryPathName, program, arguments);
    EXPECT_EQ(program, c.Program);
    EXPECT_EQ(arguments, c.Arguments);
  }
}

TEST_F(ServiceTableTest, BadInputGivesThePlatformsCodes) {
  // Creating a service does not check that its program exists; the missing file shows only when it
  // is started.
  SC_HANDLE svc = Create(u"kxbad", u"/no/such/program --x");
  EXPECT_FALSE(StartService(svc, 0, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(CreateService(Scm, u"KXBAD", nullptr, 0, SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                          SERVICE_ERROR_NORMAL, u"/bin/true", nullptr, nullptr, nullptr, nullptr, nullptr),
            nullptr); // names ignore case
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_EXISTS);

  // Longer than the 256 characters a service name may have.
  const String tooLong(300, u'a');
  struct Case {
    String Name;
    DWORD Error;
  };
  // A well-formed name that is not registered and a malformed name give different codes. The
  // backslash alone makes "a\b" malformed.
  const Case kCases[] = {
      {u"kxnosuch", ERROR_SERVICE_DOES_NOT_EXIST},
      {u"", ERROR_INVALID_NAME},
      {tooLong, ERROR_INVALID_NAME},
      {u"a\\b", ERROR_INVALID_NAME},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(OpenService(Scm, c.Name.c_str(), SERVICE_ALL_ACCESS), nullptr);
    EXPECT_EQ(GetLastError(), c.Error) << StringToUTF8(c.Name);
  }
  EXPECT_EQ(OpenService(Scm, nullptr, SERVICE_ALL_ACCESS), nullptr);
  EXPECT_EQ(CreateService(Scm, tooLong.c_str(), nullptr, 0, SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                          SERVICE_ERROR_NORMAL, u"/bin/true", nullptr, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);

  // Handles: made-up, of the wrong kind, or without the right access.
  SC_HANDLE fake = reinterpret_cast<SC_HANDLE>(0x4321);
  SERVICE_STATUS st;
  EXPECT_EQ(OpenService(fake, u"kxbad", SERVICE_ALL_ACCESS), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // A manager handle is genuine but of the wrong kind for a service query, and is refused just
  // like a made-up one.
  EXPECT_FALSE(QueryServiceStatus(Scm, &st));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseServiceHandle(fake));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // Service handles are released with CloseServiceHandle only; CloseHandle does not accept them.
  EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(Scm)));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  SC_HANDLE queryOnly = OpenService(Scm, u"kxbad", SERVICE_QUERY_STATUS);
  ASSERT_NE(queryOnly, nullptr);
  EXPECT_FALSE(StartService(queryOnly, 0, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteService(queryOnly));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseServiceHandle(queryOnly));
  // Connecting is enough to open services but not to create one.
  SC_HANDLE connectOnly = OpenSCManager(nullptr, nullptr, SC_MANAGER_CONNECT);
  EXPECT_EQ(CreateService(connectOnly, u"kxother", nullptr, 0, SERVICE_WIN32_OWN_PROCESS,
                          SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, u"/bin/true", nullptr, nullptr, nullptr,
                          nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseServiceHandle(connectOnly);

  // Status and controls.
  DWORD needed = 0;
  // Eight bytes cannot hold the structure, so the call fails and reports the full size in needed.
  Byte small[8];
  EXPECT_FALSE(QueryServiceStatusEx(svc, SC_STATUS_PROCESS_INFO, small, sizeof(small), &needed));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(needed, sizeof(SERVICE_STATUS_PROCESS));
  // 1 is the one value besides SC_STATUS_PROCESS_INFO that the enumeration can hold.
  EXPECT_FALSE(QueryServiceStatusEx(svc, static_cast<SC_STATUS_TYPE>(1), small, sizeof(small), &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
  // 77 is neither a standard control nor in the range for user-defined ones, 128 to 255. The
  // service is stopped, so this also shows that the control code is checked before the state; the
  // valid one below gets as far as the state.
  EXPECT_FALSE(ControlService(svc, 77, &st));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_SERVICE_CONTROL);
  EXPECT_FALSE(ControlService(svc, SERVICE_CONTROL_INTERROGATE, &st));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_NOT_ACTIVE);

  // Deleted: gone from the table, and the open handle says so.
  SC_HANDLE other = OpenService(Scm, u"kxbad", SERVICE_ALL_ACCESS);
  EXPECT_TRUE(DeleteService(other));
  EXPECT_FALSE(StartService(svc, 0, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_MARKED_FOR_DELETE);
  EXPECT_EQ(OpenService(Scm, u"kxbad", SERVICE_ALL_ACCESS), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SERVICE_DOES_NOT_EXIST);
  CloseServiceHandle(other);
}

TEST(ServiceManager, OpensOnlyThisMachine) {
  Char name[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  ASSERT_TRUE(GetComputerName(name, &size));
  const String computer = u"\\\\" + String(name, size);
  // The empty string stands for a null machine name. The computer's own name is tried with leading
  // backslashes in both cases, since host names ignore case.
  for (const String& local : {String(), String(u"localhost"), String(u"."), computer, LowerCase(computer)}) {
    SC_HANDLE scm = OpenSCManager(local.empty() ? nullptr : local.c_str(), nullptr, SC_MANAGER_CONNECT);
    EXPECT_NE(scm, nullptr) << StringToUTF8(local);
    CloseServiceHandle(scm);
  }
  EXPECT_EQ(OpenSCManager(u"\\\\some-other-machine", nullptr, SC_MANAGER_CONNECT), nullptr);
  EXPECT_EQ(GetLastError(), RPC_S_SERVER_UNAVAILABLE);
  EXPECT_EQ(OpenSCManager(nullptr, u"NoSuchDatabase", SC_MANAGER_CONNECT), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}
