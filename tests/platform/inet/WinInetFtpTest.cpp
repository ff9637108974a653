// The internet API's FTP side against a real FTP server (the Debian one in Python), on a loopback port.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "platform/inet/WinInet.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

const char* kPython = "/usr/bin/python3";

String W(const std::string& S) {
  return UTF8ToString(S);
}

// The FTP server process: started on port 0, its real port read from its start-up line; its log is
// drained by a thread so that it never blocks on a full pipe.
class TFtpServer {
 public:
  bool Start(const std::string& Dir) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string dir = Dir;
    const char* argv[] = {kPython, "-m",        "pyftpdlib", "-i",   "127.0.0.1", "-p",   "0",
                          "-d",    dir.c_str(), "-u",        "user", "-P",        "pass", nullptr};
    int rc = posix_spawn(&FPid, kPython, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
      ::close(pipeFds[0]);
      return false;
    }
    FLog = fdopen(pipeFds[0], "r");
    char line[1024];
    while (std::fgets(line, sizeof line, FLog)) {
      const char* at = std::strstr(line, "starting FTP server on 127.0.0.1:");
      if (at) {
        FPort = std::atoi(at + std::strlen("starting FTP server on 127.0.0.1:"));
        break;
      }
    }
    FDrain = std::thread([this] {
      char buf[1024];
      while (std::fgets(buf, sizeof buf, FLog)) {
      }
    });
    return FPort > 0;
  }

  ~TFtpServer() {
    if (FPid > 0) {
      ::kill(FPid, SIGTERM);
      ::waitpid(FPid, nullptr, 0);
    }
    if (FDrain.joinable()) FDrain.join();
    if (FLog) std::fclose(FLog);
  }

  int Port() const { return FPort; }

 private:
  pid_t FPid = 0;
  int FPort = 0;
  std::FILE* FLog = nullptr;
  std::thread FDrain;
};

std::string Pattern(std::size_t Size) {
  std::string s(Size, '\0');
  for (std::size_t i = 0; i < Size; ++i)
    s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

class WinInetFtp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::system("/usr/bin/python3 -c 'import pyftpdlib' >/dev/null 2>&1") != 0) return;
    std::string dir = kxtest::MakeTempDir("ftp-root");
    kxtest::WriteFileBytes(dir + "/a.txt", "hello");
    std::filesystem::create_directories(dir + "/sub/deep");
    kxtest::WriteFileBytes(dir + "/sub/b.bin", Pattern(300000));
    FServer = new TFtpServer();
    if (!FServer->Start(dir)) {
      delete FServer;
      FServer = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete FServer;
    FServer = nullptr;
  }

  void SetUp() override {
    if (!FServer) GTEST_SKIP() << "the FTP server cannot run: /usr/bin/python3 cannot import pyftpdlib";
    FRoot = InternetOpen(u"Kavrin Test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  }
  void TearDown() override {
    if (FRoot) InternetCloseHandle(FRoot);
  }

  HINTERNET Connect(LPCWSTR Password = u"pass", DWORD Flags = INTERNET_FLAG_PASSIVE) {
    return InternetConnect(FRoot, u"127.0.0.1", static_cast<INTERNET_PORT>(FServer->Port()), u"user",
                           Password, INTERNET_SERVICE_FTP, Flags, 0);
  }

  static String CurrentDirectory(HINTERNET C) {
    char16_t buf[260];
    DWORD len = 260;
    return FtpGetCurrentDirectory(C, buf, &len) ? String(buf, len) : u"?";
  }

  static std::string LastResponse() {
    char16_t buf[1024];
    DWORD len = 1024, code = 0;
    return InternetGetLastResponseInfo(&code, buf, &len) ? StringToUTF8(String(buf, len)) : "";
  }

  static std::string ReadAll(HINTERNET H) {
    std::string data;
    char buf[4096];
    DWORD n = 0;
    while (InternetReadFile(H, buf, sizeof buf, &n) && n > 0)
      data.append(buf, n);
    return data;
  }

  static TFtpServer* FServer;
  HINTERNET FRoot = nullptr;
};

TFtpServer* WinInetFtp::FServer = nullptr;

TEST_F(WinInetFtp, LogOnIsCheckedAtConnect) {
  HINTERNET c = Connect(u"wrong");
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_LOGIN_FAILURE);
  EXPECT_EQ(LastResponse().substr(0, 3), "530");
  c = Connect();
  ASSERT_NE(c, nullptr) << GetLastError();
  EXPECT_EQ(CurrentDirectory(c), u"/");
}

TEST_F(WinInetFtp, ChangesDirectoryAndReportsARefusal) {
  HINTERNET c = Connect();
  ASSERT_NE(c, nullptr);
  struct Case {
    const char16_t* To;
    bool Ok;
    const char16_t* After;
  };
  const Case kCases[] = {
      {u"sub", true, u"/sub"},   {u"deep", true, u"/sub/deep"},    {u"..", true, u"/sub"},
      {u"nope", false, u"/sub"}, {u"/sub/deep/../..", true, u"/"}, {u"\\sub\\deep", true, u"/sub/deep"},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(StringToUTF8(k.To));
    EXPECT_EQ(FtpSetCurrentDirectory(c, k.To), k.Ok ? TRUE : FALSE);
    if (!k.Ok) {
      EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
      EXPECT_EQ(LastResponse().substr(0, 3), "550");
    }
    EXPECT_EQ(CurrentDirectory(c), k.After);
  }
}

TEST_F(WinInetFtp, ListsWithPatterns) {
  HINTERNET c = Connect();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(FtpSetCurrentDirectory(c, u"sub"));
  WIN32_FIND_DATA fd{};
  HINTERNET f = FtpFindFirstFile(c, nullptr, &fd, INTERNET_FLAG_RELOAD, 0);
  ASSERT_NE(f, nullptr) << GetLastError();
  std::map<String, WIN32_FIND_DATA> seen;
  do
    seen[fd.cFileName] = fd;
  while (InternetFindNextFile(f, &fd));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  InternetCloseHandle(f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[u"b.bin"].nFileSizeLow, 300000u);
  EXPECT_EQ(seen[u"b.bin"].dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_NE(seen[u"b.bin"].ftLastWriteTime.dwHighDateTime, 0u);
  EXPECT_EQ(seen[u"deep"].dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

  // A name, and a folder with a pattern, from another current folder.
  f = FtpFindFirstFile(c, u"/a.txt", &fd, 0, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(String(fd.cFileName), u"a.txt");
  EXPECT_EQ(fd.nFileSizeLow, 5u);
  InternetCloseHandle(f);
  EXPECT_EQ(FtpFindFirstFile(c, u"*.zip", &fd, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
}

TEST_F(WinInetFtp, DownloadsActiveAndPassiveAndByUrl) {
  const std::string expected = Pattern(300000);
  for (DWORD flags : {DWORD(INTERNET_FLAG_PASSIVE), DWORD(0)}) {
    SCOPED_TRACE(flags);
    HINTERNET c = Connect(u"pass", flags);
    ASSERT_NE(c, nullptr);
    HINTERNET f = FtpOpenFile(c, u"sub/b.bin", GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
    ASSERT_NE(f, nullptr) << GetLastError();
    EXPECT_EQ(ReadAll(f), expected);
    InternetCloseHandle(c);
  }
  String url = W("ftp://user:pass@127.0.0.1:" + std::to_string(FServer->Port()) + "/sub/b.bin");
  HINTERNET u = InternetOpenUrl(FRoot, url.c_str(), nullptr, 0, INTERNET_FLAG_PASSIVE, 0);
  ASSERT_NE(u, nullptr) << GetLastError();
  EXPECT_EQ(ReadAll(u), expected);
  InternetCloseHandle(u);
}

TEST_F(WinInetFtp, AMissingFileIsRefusedAndAClosedDownloadStops) {
  HINTERNET c = Connect();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(FtpOpenFile(c, u"missing.bin", GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
  EXPECT_EQ(LastResponse().substr(0, 3), "550");

  HINTERNET f = FtpOpenFile(c, u"/sub/b.bin", GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
  ASSERT_NE(f, nullptr);
  char buf[1000];
  DWORD n = 0;
  ASSERT_TRUE(InternetReadFile(f, buf, sizeof buf, &n));
  EXPECT_GT(n, 0u);
  EXPECT_TRUE(InternetCloseHandle(f));
  EXPECT_FALSE(InternetReadFile(f, buf, sizeof buf, &n));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // The connection goes on serving.
  f = FtpOpenFile(c, u"a.txt", GENERIC_READ, FTP_TRANSFER_TYPE_BINARY, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ReadAll(f), "hello");
}

} // namespace
