// Running the real dorvex, headless, against a queue server of the test's own: a root of its own with
// settings stored by kavrin-reg, the program's windows as the platform lists them under that root, and a
// plain TCP server that greets every connection, answers the first login with the bytes a case sends and
// records each message the client sends with the moment it arrived.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XvfbSession.h"

namespace dorvextest {

using TSteady = std::chrono::steady_clock;

inline constexpr char kSettingsKey[] = "HKCU\\Software\\Varnholt\\Kavrin Controller\\Wallboard";

// A root of its own for one dorvex, and what the platform keeps there.
class TDorvexRoot {
 public:
  explicit TDorvexRoot(const std::string& Name) : FPath(kxtest::MakeTempDir(Name)) {}

  const std::string& Path() const { return FPath; }

  // A value of the stored settings ("REG_SZ", "REG_DWORD"); true when kavrin-reg stored it.
  bool Set(const std::string& Name, const std::string& Type, const std::string& Data) const {
    return Reg("ADD \"" + std::string(kSettingsKey) + "\" /v " + Name + " /t " + Type + " /d \"" + Data +
               "\" /f") == 0;
  }
  // Whether the stored settings hold the value.
  bool Has(const std::string& Name) const {
    return Reg("QUERY \"" + std::string(kSettingsKey) + "\" /v " + Name) == 0;
  }

  // The environment of a headless dorvex under this root. Freed memory goes back at once under the
  // address sanitizer, so that the peak the kernel reports is what the program holds.
  std::vector<std::string> Env(const std::vector<std::string>& Add = {}) const {
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> add = {"KAVRIN_ROOT=" + FPath, "KAVRIN_HEADLESS=1",
                                    std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                        (asan && *asan ? ":" : "") + "quarantine_size_mb=1"};
    std::vector<std::string> drop = {"KAVRIN_ROOT", "ASAN_OPTIONS"};
    for (const std::string& a : Add) {
      add.push_back(a);
      drop.push_back(a.substr(0, a.find('=')));
    }
    return kxtest::Environment(drop, add);
  }

  // Whether the process shows a top-level window with this title (the platform lists each under the
  // root: class, title, shown).
  bool Shows(int Pid, const std::string& Title) const {
    std::error_code ec;
    const std::string prefix = std::to_string(Pid) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(FPath + "/.kavrin-windows", ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0 || entry.path().extension() == ".tmp") continue;
      std::ifstream f(entry.path());
      std::string cls, title, shown;
      if (std::getline(f, cls) && std::getline(f, title) && std::getline(f, shown) && title == Title &&
          shown == "1")
        return true;
    }
    return false;
  }

 private:
  int Reg(const std::string& Args) const {
    const std::string cmd =
        "KAVRIN_ROOT=" + FPath + " " + kxtest::ProgramDir() + "/kavrin-reg " + Args + " >/dev/null 2>&1";
    return WEXITSTATUS(std::system(cmd.c_str()));
  }

  std::string FPath;
};

// The settings that let dorvex log in by itself at 127.0.0.1:Port.
inline bool StoreLogin(const TDorvexRoot& Root, int Port, const std::string& Code, bool Saved = true) {
  return Root.Set("KRXServer", "REG_SZ", "127.0.0.1") &&
         Root.Set("WallPort", "REG_DWORD", std::to_string(Port)) &&
         Root.Set("LastLoginName", "REG_SZ", "wallboard") && Root.Set("LastUserPass", "REG_SZ", Code) &&
         Root.Set("SaveLogin", "REG_DWORD", Saved ? "1" : "0");
}

// dorvex's exit: its status, or nothing when it did not end within Patience (then it is killed).
inline std::optional<int> WaitExit(int Pid, std::chrono::milliseconds Patience) {
  int status = 0;
  if (!kxtest::WaitUntil([&] { return waitpid(Pid, &status, WNOHANG) == Pid; }, Patience)) {
    kill(Pid, SIGKILL);
    waitpid(Pid, &status, 0);
    return std::nullopt;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A kilobyte figure of /proc/PID/status ("VmHWM", "VmRSS"); -1 when it cannot be read.
inline long ProcStatusKb(int Pid, const std::string& Field) {
  std::ifstream f("/proc/" + std::to_string(Pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind(Field + ":", 0) == 0) return std::strtol(line.c_str() + Field.size() + 1, nullptr, 10);
  return -1;
}

// A queue server that does what the test says: every connection is greeted, the first login is answered
// with Payload (written by a thread of its own, so that reading goes on meanwhile), and every message
// the client sends is kept with the moment it came.
class TQueueServer {
 public:
  struct TArrival {
    std::string Text;
    TSteady::time_point At;
  };

  TQueueServer(std::string Greeting, std::string Payload, bool CloseAfterPayload = false)
      : FGreeting(std::move(Greeting)), FPayload(std::move(Payload)), FCloseAfterPayload(CloseAfterPayload) {
    FListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (FListen < 0 || bind(FListen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(FListen, 8) != 0 || getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &len) != 0 ||
        pipe2(FStop, O_CLOEXEC) != 0)
      return;
    FPort = ntohs(a.sin_port);
    FAccept = std::thread([this] { AcceptLoop(); });
  }

  ~TQueueServer() {
    FStopping = true;
    if (FStop[1] >= 0) (void)!write(FStop[1], "x", 1);
    if (FAccept.joinable()) FAccept.join();
    std::vector<std::thread> threads;
    {
      std::lock_guard<std::mutex> g(FLock);
      for (int fd : FConnections)
        shutdown(fd, SHUT_RDWR);
      threads.swap(FThreads);
    }
    for (auto& t : threads)
      t.join();
    for (int fd : FConnections)
      close(fd);
    for (int fd : {FListen, FStop[0], FStop[1]})
      if (fd >= 0) close(fd);
  }

  int Port() const { return FPort; }
  bool PayloadSent() const { return FPayloadSent; }
  TSteady::time_point PayloadSentAt() const {
    std::lock_guard<std::mutex> g(FLock);
    return FPayloadSentAt;
  }
  std::vector<TArrival> Received() const {
    std::lock_guard<std::mutex> g(FLock);
    return FReceived;
  }
  // The moments "<ALIVE>" came after the payload was written.
  std::vector<TSteady::time_point> AlivesAfterPayload() const {
    std::lock_guard<std::mutex> g(FLock);
    std::vector<TSteady::time_point> at;
    if (!FPayloadSent) return at;
    for (const TArrival& a : FReceived)
      if (a.Text == "<ALIVE>" && a.At >= FPayloadSentAt) at.push_back(a.At);
    return at;
  }
  bool Got(const std::string& Text) const {
    std::lock_guard<std::mutex> g(FLock);
    for (const TArrival& a : FReceived)
      if (a.Text == Text) return true;
    return false;
  }

 private:
  void AcceptLoop() {
    for (;;) {
      pollfd p[2] = {{FListen, POLLIN, 0}, {FStop[0], POLLIN, 0}};
      if (poll(p, 2, -1) < 0 || (p[1].revents & POLLIN)) return;
      const int fd = accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard<std::mutex> g(FLock);
      FConnections.push_back(fd);
      FThreads.emplace_back([this, fd] { Session(fd); });
    }
  }

  bool SendAll(int Fd, const std::string& Bytes) {
    for (std::size_t done = 0; done < Bytes.size();) {
      const ssize_t n = send(Fd, Bytes.data() + done, Bytes.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  void Session(int Fd) {
    if (!SendAll(Fd, FGreeting + "^^")) return;
    std::thread writer;
    std::string buffer;
    char chunk[4096];
    for (;;) {
      const ssize_t n = recv(Fd, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      buffer.append(chunk, static_cast<std::size_t>(n));
      for (std::size_t end; (end = buffer.find("^^")) != std::string::npos;) {
        std::string text = buffer.substr(0, end);
        buffer.erase(0, end + 2);
        while (!text.empty() && (text[0] == '\r' || text[0] == '\n'))
          text.erase(0, 1);
        const bool login = text.rfind("<ID>", 0) == 0;
        {
          std::lock_guard<std::mutex> g(FLock);
          FReceived.push_back({text, TSteady::now()});
        }
        if (login && !FPayloadTaken.exchange(true))
          writer = std::thread([this, Fd] {
            SendAll(Fd, FPayload);
            {
              std::lock_guard<std::mutex> g(FLock);
              FPayloadSentAt = TSteady::now();
            }
            FPayloadSent = true;
            if (FCloseAfterPayload) shutdown(Fd, SHUT_RDWR);
          });
      }
    }
    shutdown(Fd, SHUT_RDWR);
    if (writer.joinable()) writer.join();
  }

  std::string FGreeting, FPayload;
  bool FCloseAfterPayload;
  int FListen = -1, FPort = 0;
  int FStop[2] = {-1, -1};
  std::atomic<bool> FStopping{false}, FPayloadTaken{false}, FPayloadSent{false};
  mutable std::mutex FLock;
  TSteady::time_point FPayloadSentAt;
  std::vector<TArrival> FReceived;
  std::vector<int> FConnections;
  std::vector<std::thread> FThreads;
  std::thread FAccept;
};

} // namespace dorvextest
