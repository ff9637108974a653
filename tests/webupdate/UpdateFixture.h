// What the update engine's tests share: an engine that records its statuses, and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"
#include "webupdate/AutoUpdate.h"

namespace wutest {

struct TStatusSeen {
  Integer Id;
  String Argument;
  Integer StatusCode;
  Integer ErrCode;
};

// The engine with every status recorded.
class TRecordingUpdate : public webupdate::TAutoUpdate {
  KX_CLASS(TRecordingUpdate, webupdate::TAutoUpdate)
 public:
  std::vector<TStatusSeen> Seen;
  void DoStatus(Integer Id, const String& Argument, Integer StatusCode, Integer ErrCode) override {
    Seen.push_back({Id, Argument, StatusCode, ErrCode});
    Inherited::DoStatus(Id, Argument, StatusCode, ErrCode);
  }
  // Error texts the engine would show in a message box; the tests keep the box away.
  std::vector<String> Shown;
  void ShowErrorMessage(const String& Text) override { Shown.push_back(Text); }
  bool Sent(Integer Id) const {
    for (const TStatusSeen& s : Seen)
      if (s.Id == Id) return true;
    return false;
  }
  const TStatusSeen* Find(Integer Id) const {
    for (const TStatusSeen& s : Seen)
      if (s.Id == Id) return &s;
    return nullptr;
  }
};

// A fresh folder and an engine whose temporary folder it is.
class UpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = kxtest::MakeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    Temp = kxtest::MakeTempDir(std::string("tmp-") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Au = New<TRecordingUpdate>(nullptr);
    Au->SetUseWinTempDir(false);
    Au->SetTempDirectory(U8(Temp));
  }
  void TearDown() override { Au->Free(); }

  // Puts an engine of class T, with the same temporary folder, in place of the one the test has.
  template <class T> T* UseEngine() {
    Au->Free();
    T* au = New<T>(nullptr);
    au->SetUseWinTempDir(false);
    au->SetTempDirectory(U8(Temp));
    Au = au;
    return au;
  }
  String Path(const std::string& Name) const { return U8(Dir + "/" + Name); }
  // Writes a file below Dir, creating its folders.
  void Write(const std::string& Name, const std::string& Bytes) const;
  void MakeDir(const std::string& Name) const;
  std::string Read(const std::string& Name) const { return kxtest::ReadFileBytes(Dir + "/" + Name); }
  // Names in the engine's temporary folder.
  std::vector<std::string> TempFiles() const;

  std::string Dir;
  std::string Temp;
  TRecordingUpdate* Au = nullptr;
};

// The FTP server of the install list (pyftpdlib) on a loopback port, serving Root to user "au" with
// password "secret"; Port() is 0 when it did not start.
class FtpServer {
 public:
  explicit FtpServer(const std::string& Root);
  ~FtpServer();
  FtpServer(const FtpServer&) = delete;
  FtpServer& operator=(const FtpServer&) = delete;
  int Port() const { return FPort; }

 private:
  pid_t FPid = 0;
  int FPort = 0;
  FILE* FOut = nullptr;
  std::thread FReader;
};

// Runs a shell command in a folder; its exit code.
int Shell(const std::string& Dir, const std::string& Command);

// Points KAVRIN_ROOT at another folder until the guard goes, then back at the test root.
class TRootGuard {
 public:
  explicit TRootGuard(const std::string& Root);
  ~TRootGuard();
  TRootGuard(const TRootGuard&) = delete;
  TRootGuard& operator=(const TRootGuard&) = delete;
};

} // namespace wutest
