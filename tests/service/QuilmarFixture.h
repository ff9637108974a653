// The built quilmar program for end-to-end tests: copied into a folder of its own with its settings,
// run in the service table or by hand, and its trace read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/Support.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"
#include "platform/sockets/TcpServer.h"
#include "platform/system/WinBase.h"
#include "platform/system/WinSvc.h"
#include "tests/service/ServiceTestSupport.h"
#include "tests/support/TestSupport.h"

namespace svctest {

namespace fs = std::filesystem;

inline const Char* const kSettings = u"Software\\Varnholt\\Kavrin Controller";

// A port nobody listens on right now.
inline Word FreePort() {
  TOwned<TIdTCPServer> s(New<TIdTCPServer>());
  TIdSocketHandle* b = s->Bindings()->Add();
  b->SetIP(u"127.0.0.1");
  b->SetPort(0);
  s->SetActive(true);
  return b->Port();
}

inline void WriteSetting(const Char* Name, Integer Value) {
  TOwned<TRegistry> reg(New<TRegistry>());
  reg->SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg->OpenKey(kSettings, true));
  reg->WriteInteger(Name, Value);
}

// Runs a program to its end; its exit code.
inline DWORD RunToEnd(const String& CommandLine) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcess(nullptr, CommandLine.c_str(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return 0xFFFF;
  WaitForSingleObject(pi.hProcess, 60000);
  DWORD code = 0xFFFF;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return code;
}

inline DWORD ServiceState(const Char* Name) {
  SC_HANDLE scm = OpenSCManager(nullptr, nullptr, SC_MANAGER_CONNECT);
  SC_HANDLE svc = scm ? OpenService(scm, Name, SERVICE_QUERY_STATUS) : nullptr;
  SERVICE_STATUS st{};
  const bool ok = svc && QueryServiceStatus(svc, &st);
  if (svc) CloseServiceHandle(svc);
  if (scm) CloseServiceHandle(scm);
  return ok ? st.dwCurrentState : 0;
}

inline bool Control(const Char* Name, DWORD What) {
  SC_HANDLE scm = OpenSCManager(nullptr, nullptr, SC_MANAGER_CONNECT);
  SC_HANDLE svc = scm ? OpenService(scm, Name, SERVICE_START | SERVICE_STOP | SERVICE_QUERY_STATUS) : nullptr;
  SERVICE_STATUS st{};
  const bool ok = svc && (What == 0 ? StartService(svc, 0, nullptr) : ControlService(svc, What, &st));
  if (svc) CloseServiceHandle(svc);
  if (scm) CloseServiceHandle(scm);
  return ok;
}

inline std::string TraceDir() {
  return StringToUTF8(dorvex::GetSpecialFolder(CSIDL_COMMON_APPDATA) + u"Kavrin/Tracing");
}

inline std::string TraceText() {
  std::string all;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(TraceDir(), ec))
    if (e.path().filename().string().rfind("HealthSrv__", 0) == 0)
      all += kxtest::ReadFileBytes(e.path().string());
  return all;
}

inline size_t Occurrences(const std::string& Text, const std::string& Part) {
  size_t n = 0;
  for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
    ++n;
  return n;
}

// quilmar copied into a folder of its own (it receives uploads beside itself) with its settings.
class QuilmarProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code ec;
    fs::remove_all(TraceDir(), ec); // each test reads the trace of its own run
    ServiceDir = kxtest::MakeTempDir("quilmar-service");
    Outside = kxtest::MakeTempDir("quilmar-outside");
    Exe = ServiceDir + "/quilmar";
    fs::copy_file(kxtest::ProgramDir() + "/quilmar", Exe, fs::copy_options::overwrite_existing);
    Port = FreePort();
    WriteSetting(u"UpdatePort", Port);
    WriteSetting(u"DoKillOnNoResponse", 0);
  }
  std::string InService(const std::string& Name) const { return ServiceDir + "/" + Name; }
  static std::string Replace(const std::string& Target, const std::string& Source) {
    return "<REPLACE>" + Target + "|" + Source;
  }
  // Waits for the trace to show Part more often than Before times.
  static bool WaitForTrace(const std::string& Part, size_t Before = 0, int Seconds = 30) {
    return WaitUntil([&] { return Occurrences(TraceText(), Part) > Before; }, Seconds);
  }

  std::string ServiceDir, Outside, Exe;
  Word Port = 0;
};

// ... installed in the service table and started through it.
class QuilmarEndToEnd : public QuilmarProgram {
 protected:
  void SetUp() override {
    QuilmarProgram::SetUp();
    ASSERT_EQ(RunToEnd(UTF8ToString("\"" + Exe + "\" /install /silent")), 0u);
  }
  void TearDown() override {
    StopService();
    EXPECT_EQ(RunToEnd(UTF8ToString("\"" + Exe + "\" /uninstall /silent")), 0u);
  }
  void StartService() {
    ASSERT_TRUE(Control(u"kavrinupdaterservice", 0));
    ASSERT_TRUE(WaitUntil([&] {
      return TraceText().find("Listening on port " + std::to_string(Port)) != std::string::npos;
    })) << TraceText();
  }
  void StopService() {
    if (ServiceState(u"kavrinupdaterservice") == SERVICE_STOPPED) return;
    Control(u"kavrinupdaterservice", SERVICE_CONTROL_STOP);
    EXPECT_TRUE(WaitUntil([] { return ServiceState(u"kavrinupdaterservice") == SERVICE_STOPPED; }));
  }
};

} // namespace svctest
