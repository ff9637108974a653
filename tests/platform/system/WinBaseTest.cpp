/*
 * Exercises processes, pipes, waits, snapshots and the computer name with real child processes,
 * and checks both results and error codes. Start() launches a command and Close() releases its two
 * handles, so a test waits or reads the exit code in between. Handles stay usable after the
 * process has ended, until they are closed. The timed waits run on a fake clock that the test
 * moves forward itself, so they need no real delay.
 */
#include "platform/system/WinBase.h"

#include <gtest/gtest.h>

#include <future>
#include <sys/stat.h>

#include "platform/runtime/FakeClock.h"
#include "platform/system/TlHelp32.h"
#include "tests/platform/system/SystemTestSupport.h"

using systest::U;

namespace {

// An empty Dir is passed as null, which leaves the child in the current folder. The caller owns
// both handles in the result and releases them with Close().
PROCESS_INFORMATION Start(const String& CommandLine, const String& Dir = String()) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  EXPECT_TRUE(CreateProcess(nullptr, CommandLine.c_str(), nullptr, nullptr, FALSE, 0, nullptr,
                            Dir.empty() ? nullptr : Dir.c_str(), &si, &pi))
      << StringToUTF8(CommandLine) << " error " << GetLastError();
  return pi;
}

void Close(PROCESS_INFORMATION& Pi) {
  EXPECT_TRUE(CloseHandle(Pi.hThread));
  EXPECT_TRUE(CloseHandle(Pi.hProcess));
}

// The processes of a snapshot as (id, exe name).
std::vector<std::pair<DWORD, String>> Snapshot() {
  std::vector<std::pair<DWORD, String>> list;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  EXPECT_NE(snap, INVALID_HANDLE_VALUE);
  PROCESSENTRY32 pe{};
  // The size must be set before Process32First, which otherwise fails with ERROR_BAD_LENGTH.
  pe.dwSize = sizeof(pe);
  for (BOOL ok = Process32First(snap, &pe); ok; ok = Process32Next(snap, &pe))
    list.emplace_back(pe.th32ProcessID, String(pe.szExeFile));
  // The loop stops on any failure, so this code is what tells the end of the list from an error.
  // It is read before CloseHandle, which could change it.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  CloseHandle(snap);
  return list;
}

} // namespace

TEST(CreateProcess, RunsInTheWorkingFolderAndGivesTheExitCode) {
  const std::string dir = kxtest::MakeTempDir("create process");
  // The quoted text is a single argument to sh. The relative out.txt shows that the child really
  // runs in the given folder.
  PROCESS_INFORMATION pi = Start(u"/bin/sh -c \"pwd > out.txt; exit 3\"", U(dir));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 3u);
  EXPECT_EQ(kxtest::ReadFileBytes(dir + "/out.txt"), dir + "\n");
  EXPECT_EQ(GetProcessId(pi.hProcess), pi.dwProcessId);
  Close(pi);
}

TEST(CreateProcess, FailuresGiveThePlatformCodes) {
  const std::string dir = kxtest::MakeTempDir("create failures");
  kxtest::WriteFileBytes(dir + "/not-executable", "data");
  kxtest::WriteFileBytes(dir + "/no-format", "data");
  // With the execute bit set, the content is what fails: "data" is neither a program image nor a
  // script. The other file lacks the bit and fails earlier, with access denied.
  chmod((dir + "/no-format").c_str(), 0755);
  struct Case {
    String CommandLine;
    String Dir;
    DWORD Error;
  };
  const Case kCases[] = {
      {U(dir + "/missing-program -x"), u"", ERROR_FILE_NOT_FOUND},
      {u"no-such-program-anywhere", u"", ERROR_FILE_NOT_FOUND},
      {U(dir + "/not-executable"), u"", ERROR_ACCESS_DENIED},
      {U(dir + "/no-format"), u"", ERROR_BAD_EXE_FORMAT},
      {u"/bin/true", U(dir + "/no-such-folder"), ERROR_DIRECTORY},
      {u"", u"", ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : kCases) {
    PROCESS_INFORMATION pi{};
    // Cleared so that a code left by the previous case cannot satisfy the check.
    SetLastError(0);
    EXPECT_FALSE(CreateProcess(nullptr, c.CommandLine.c_str(), nullptr, nullptr, FALSE, 0, nullptr,
                               c.Dir.empty() ? nullptr : c.Dir.c_str(), nullptr, &pi));
    EXPECT_EQ(GetLastError(), c.Error) << StringToUTF8(c.CommandLine);
  }
}

TEST(CreateProcess, StandardOutputAndErrorGoToAPipe) {
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  // Starts at a value other than the expected one, so the 0 below must have been written by the
  // peek.
  DWORD waiting = 7;
  EXPECT_TRUE(PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr));
  EXPECT_EQ(waiting, 0u);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = writeEnd;
  PROCESS_INFORMATION pi{};
  // Each echo writes four bytes, "out\n" and "err\n", so 8 bytes wait in the pipe. One shell runs
  // them in turn, which fixes their order.
  String line = u"/bin/sh -c \"echo out; echo err >&2; exit 2\"";
  ASSERT_TRUE(CreateProcess(nullptr, line.c_str(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi));
  // Only the child holds the write end now, so the pipe ends with the child.
  EXPECT_TRUE(CloseHandle(writeEnd));
  // Waiting before reading is possible here because so few bytes fit in the pipe; a child with
  // much output would block until someone read it.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr));
  EXPECT_EQ(waiting, 8u);
  char buf[64];
  std::string got;
  DWORD n = 0;
  // Peeks copy the first bytes and leave them all waiting; the reads then take them in order.
  for (DWORD size : {3u, 2u, 64u}) {
    SCOPED_TRACE(size);
    // Sizes 3, 2 and 64 give "out", "ou" and the full 8 bytes, while the waiting count stays at 8.
    ASSERT_TRUE(PeekNamedPipe(readEnd, buf, size, &n, &waiting, nullptr));
    EXPECT_EQ(std::string(buf, n), std::string("out\nerr\n").substr(0, size));
    EXPECT_EQ(waiting, 8u);
  }
  ASSERT_TRUE(ReadFile(readEnd, buf, 2, &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "ou");
  // After two bytes are read, the peek starts at the third: "t\ne", with 8 - 2 = 6 left.
  ASSERT_TRUE(PeekNamedPipe(readEnd, buf, 3, &n, &waiting, nullptr));
  EXPECT_EQ(std::string(buf, n), "t\ne");
  EXPECT_EQ(waiting, 6u);
  got = "ou";
  // The loop ends when the pipe is empty and has no writer. If this process still held its write
  // end, the last read would block forever.
  while (ReadFile(readEnd, buf, sizeof(buf), &n, nullptr))
    got.append(buf, n);
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(got, "out\nerr\n");
  EXPECT_FALSE(PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  Close(pi);

  // A handle that is not a pipe end, or the wrong end, is refused before anything starts.
  HANDLE other = nullptr;
  ASSERT_TRUE(CreatePipe(&other, &writeEnd, nullptr, 0));
  si.hStdOutput = pi.hProcess;
  EXPECT_FALSE(CreateProcess(nullptr, u"/bin/true", nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // The write end is a valid handle without the right to read, hence access denied instead of an
  // invalid handle.
  EXPECT_FALSE(ReadFile(writeEnd, buf, sizeof(buf), &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseHandle(other));
  EXPECT_TRUE(CloseHandle(writeEnd));
  EXPECT_TRUE(CloseHandle(readEnd));
}

TEST(WaitForSingleObject, TimesOutOnTheClockAndEndsWithTheProcess) {
  PROCESS_INFORMATION pi = Start(u"sleep 30");
  // A timeout of 0 only asks for the state and returns at once.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_TIMEOUT);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  {
    TFakeClock clock;
    SetClock(&clock);
    // The wait blocks its thread, so it runs on another one while this thread moves the clock.
    auto timedOut = std::async(std::launch::async, [&] { return WaitForSingleObject(pi.hProcess, 1000); });
    // The clock may advance only once the wait is registered. Advanced earlier, the 1000 ms would
    // pass before the wait began and it would never time out.
    clock.WaitForWaiters(1);
    clock.Advance(1000);
    EXPECT_EQ(timedOut.get(), WAIT_TIMEOUT);

    // The clock stands still this time, so only the end of the process can finish the wait. The
    // thread handle is signalled along with the process.
    auto ended = std::async(std::launch::async, [&] { return WaitForSingleObject(pi.hThread, 5000); });
    clock.WaitForWaiters(1);
    EXPECT_TRUE(TerminateProcess(pi.hProcess, 7));
    EXPECT_EQ(ended.get(), WAIT_OBJECT_0);
  }
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_FALSE(TerminateProcess(pi.hProcess, 1)); // already ended
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  Close(pi);
}

TEST(Toolhelp32, SnapshotFindsASpawnedProgramByExeNameAndTerminateEndsIt) {
  PROCESS_INFORMATION pi = Start(U("\"" + systest::ServiceHelper() + "\" --plain"));
  auto list = Snapshot();
  // Id and name must match in the same entry; the name is the bare file name without its folder.
  auto found =
      std::find(list.begin(), list.end(), std::make_pair(pi.dwProcessId, String(u"kx_test_service")));
  EXPECT_NE(found, list.end());

  // This handle carries the terminate right alone, so the end of the process is awaited below on
  // the handle from CreateProcess.
  HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, pi.dwProcessId);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED); // no SYNCHRONIZE right
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(TerminateProcess(h, 0));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  DWORD code = 1;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 0u);
  // An ended process must leave the list even though pi still holds handles to it.
  list = Snapshot();
  for (auto& e : list)
    EXPECT_NE(e.first, pi.dwProcessId);
  Close(pi);
}

TEST(Handles, BadHandlesAndArgumentsFailWithoutHarm) {
  const HANDLE bad[] = {nullptr, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x1234)};
  for (HANDLE h : bad) {
    DWORD code = 0;
    PROCESSENTRY32 pe{};
    pe.dwSize = sizeof(pe);
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(GetExitCodeProcess(h, &code));
    EXPECT_FALSE(TerminateProcess(h, 0));
    EXPECT_FALSE(Process32First(h, &pe));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
  // A snapshot is a real handle but cannot be waited on. The first CloseHandle retires it, so the
  // second one fails.
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 pe{};
  EXPECT_FALSE(Process32First(snap, &pe)); // dwSize not set
  EXPECT_EQ(GetLastError(), ERROR_BAD_LENGTH);
  EXPECT_EQ(WaitForSingleObject(snap, 0), WAIT_FAILED);
  EXPECT_TRUE(CloseHandle(snap));
  EXPECT_FALSE(CloseHandle(snap));
  EXPECT_EQ(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  // As signed process ids, 0 and 0xFFFFFFFF (-1) address groups of processes in kill(), so they
  // must not open; 0x7FFFFFF0 lies far above the ids Linux hands out.
  for (DWORD pid : {0u, 0x7FFFFFF0u, 0xFFFFFFFFu}) {
    EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, pid), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

TEST(GetComputerName, IsTheHostNamesFirstLabelInUpperCase) {
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof(host) - 1), 0);
  // Cut at the first dot, then at 15 characters: "build7.example.org" gives "BUILD7". Without a
  // dot, find returns npos and substr keeps the whole name.
  std::string expected = std::string(host).substr(0, std::string(host).find('.')).substr(0, 15);
  for (char& c : expected)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const DWORD len = static_cast<DWORD>(expected.size());

  Char buf[MAX_COMPUTERNAME_LENGTH + 1];
  // On failure the size comes back with the terminating zero counted, on success without it. For a
  // six-letter name, 6 fails and gives 7, and calling again with 7 succeeds and gives 6.
  DWORD size = len; // one short of the terminating zero
  EXPECT_FALSE(GetComputerName(buf, &size));
  EXPECT_EQ(GetLastError(), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(size, len + 1);
  EXPECT_TRUE(GetComputerName(buf, &size));
  EXPECT_EQ(size, len);
  EXPECT_EQ(String(buf), U(expected));
  EXPECT_FALSE(GetComputerName(buf, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
