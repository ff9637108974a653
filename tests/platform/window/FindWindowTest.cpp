// Two processes: the helper finds this process's top-level window by class and title and brings it to
// the front; this process's message loop carries the request out.
#include <gmock/gmock.h>

#include <spawn.h>
#include <sys/wait.h>

#include "tests/platform/window/WindowTestSupport.h"
#include "tests/support/TestSupport.h"

// Starts a helper program as a second process and reads its exit code, 0 for a window found and 1
// for none, to check what another process sees of this one's windows.
extern char** environ;

using namespace kxwintest;

namespace {

class FindAcrossProcesses : public WindowTest {};

// Returns -1 when the helper cannot be started or a signal ends it, so neither passes for its own
// 0 or 1.
int RunHelper(const std::vector<std::string>& args) {
  std::string exe = kxtest::TestToolDir() + "/kx_window_helper";
  std::vector<char*> argv{exe.data()};
  std::vector<std::string> copy = args;
  for (auto& a : copy)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FindAcrossProcesses, AnotherProcessFindsTheWindowAndBringsItToTheFront) {
  HWND wallboard =
      MakeTop(0, 0, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, kPlainClass, u"Kavrin Wallboard");
  HWND other = MakeTop(50, 50, 300, 200, WS_POPUP | WS_VISIBLE);
  // The front must start out taken, or the later check on wallboard would prove nothing.
  ASSERT_EQ(GetForegroundWindow(), other);
  EXPECT_EQ(RunHelper({"find", "KxRecPlain", "Kavrin Wallboard"}), 0);
  EXPECT_EQ(RunHelper({"find", "KxRecPlain", "Someone Else"}), 1);
  EXPECT_EQ(RunHelper({"find", "NoSuchClass", "Kavrin Wallboard"}), 1);
  EXPECT_EQ(RunHelper({"front", "KxRecPlain", "Kavrin Wallboard"}), 0);
  MSG m;
  // RunHelper dispatches nothing while it blocks in waitpid, so the request takes effect here;
  // WM_QUIT (0) or an error (-1) also ends the loop.
  while (GetForegroundWindow() != wallboard && GetMessageW(&m, nullptr, 0, 0) > 0)
    DispatchMessageW(&m);
  EXPECT_EQ(GetForegroundWindow(), wallboard);
  EXPECT_EQ(GetTopWindow(nullptr), wallboard);
  DestroyWindow(wallboard);
  EXPECT_EQ(RunHelper({"find", "KxRecPlain", "Kavrin Wallboard"}), 1); // gone from the registry
}

} // namespace
