/*
 * Sets the stage for update tests: files below the test's folder, an FTP server run as a child
 * process, a changed environment variable and shell commands. The server's constructor blocks
 * until the child has printed its port or closed its output, and its destructor ends the child
 * before it joins the reader thread.
 */
#include "tests/webupdate/UpdateFixture.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wutest {

std::vector<std::string> UpdateTest::TempFiles() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Temp))
    names.push_back(e.path().filename().string());
  return names;
}

void UpdateTest::Write(const std::string& Name, const std::string& Bytes) const {
  std::filesystem::create_directories(std::filesystem::path(Dir + "/" + Name).parent_path());
  kxtest::WriteFileBytes(Dir + "/" + Name, Bytes);
}

void UpdateTest::MakeDir(const std::string& Name) const {
  std::filesystem::create_directories(Dir + "/" + Name);
}

FtpServer::FtpServer(const std::string& Root) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  // Both output streams share the pipe, so the marker line is found on whichever one the server
  // logs to.
  posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  const char* py = "/usr/bin/python3";
  const char* argv[] = {py,   "-m",         "pyftpdlib", "-i", "127.0.0.1", "-p",     "0",
                        "-d", Root.c_str(), "-u",        "au", "-P",        "secret", nullptr};
  bool spawned = posix_spawn(&FPid, py, &fa, nullptr, const_cast<char**>(argv), environ) == 0;
  // The parent's write end goes right after this: while it stayed open, fgets would see no end of
  // file when the child exits early.
  posix_spawn_file_actions_destroy(&fa);
  ::close(fds[1]);
  FOut = fdopen(fds[0], "r");
  const char* marker = "starting FTP server on 127.0.0.1:";
  char line[512];
  while (spawned && FPort == 0 && std::fgets(line, sizeof line, FOut))
    if (const char* at = std::strstr(line, marker)) FPort = std::atoi(at + std::strlen(marker));
  // Keeps draining the log after the port is known; a full pipe would block the server in its next
  // write.
  FReader = std::thread([this] {
    char buf[512];
    while (std::fgets(buf, sizeof buf, FOut)) {
    }
  });
}

FtpServer::~FtpServer() {
  if (FPid > 0) {
    ::kill(FPid, SIGTERM);
    ::waitpid(FPid, nullptr, 0);
  }
  // The reader ends only when the child's end of the pipe is closed, so the join follows the kill,
  // and FOut, which the reader uses, is closed last.
  if (FReader.joinable()) FReader.join();
  if (FOut) std::fclose(FOut);
}

TRootGuard::TRootGuard(const std::string& Root) {
  setenv("KAVRIN_ROOT", Root.c_str(), 1);
}

TRootGuard::~TRootGuard() {
  setenv("KAVRIN_ROOT", kxtest::TestRoot().c_str(), 1);
}

int Shell(const std::string& Dir, const std::string& Command) {
  std::string line = "cd '" + Dir + "' && " + Command + " >/dev/null 2>&1";
  int rc = std::system(line.c_str());
  // A shell ended by a signal, or one that could not be started, gives -1, which no exit code
  // equals.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

} // namespace wutest
