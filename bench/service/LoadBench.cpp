// The update service under load, as a client network would load it: the real quilmar program serving
// 500 connections at once, each uploading 1 MiB at 20 KB/s, while 20 other clients each upload a file at
// full speed and have it put in place with "<REPLACE>". Counters: the slow uploads that landed whole,
// the service's peak resident memory (VmHWM of its process), and the answer times of the replacements
// from "<REPLACE>" sent to "<DONE>" read. Each replacement holds 2.1 s of pauses of its own (a second
// after its backup, a second and a tenth around its answer); the replacements run one at a time.
//
// KAVRIN_LOAD_SLOW (500) and KAVRIN_LOAD_RATE (20480 bytes a second) change the load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "platform/sockets/TcpServer.h"

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

namespace {

constexpr std::size_t kUpload = 1024 * 1024;
constexpr int kFast = 20;
constexpr int kPerAddress = 50; // the slow clients spread over 127.0.0.2, .3 ... below the per-address limit

int EnvInt(const char* Name, int Default) {
  const char* v = std::getenv(Name);
  return v ? std::atoi(v) : Default;
}

// A connected, blocking socket from 127.0.0.Host to the port; -1 on failure.
int Connect(int Host, int Port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(0x7F000000u | static_cast<unsigned>(Host));
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(Port));
  to.sin_addr.s_addr = htonl(0x7F000001u);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool SendAll(int Fd, const char* Data, std::size_t Size) {
  while (Size > 0) {
    const ssize_t n = ::send(Fd, Data, Size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    Data += n;
    Size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Reads up to "^^"; empty on a close or after the time-out.
std::string ReadReply(int Fd, int TimeoutMs) {
  std::string got;
  const auto end = Steady::now() + std::chrono::milliseconds(TimeoutMs);
  while (got.find("^^") == std::string::npos) {
    const int left =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Steady::now()).count());
    if (left <= 0) return std::string();
    pollfd p{Fd, POLLIN, 0};
    if (::poll(&p, 1, left) <= 0) continue;
    char buf[256];
    const ssize_t n = ::recv(Fd, buf, sizeof buf, 0);
    if (n <= 0) return std::string();
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got.substr(0, got.find("^^"));
}

long PeakKb(pid_t Pid) {
  std::ifstream f("/proc/" + std::to_string(Pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

std::string ProgramPath() {
  const fs::path self = fs::read_symlink("/proc/self/exe").parent_path();
  for (const fs::path& p : {self / "quilmar", self / ".." / "bin" / "quilmar"})
    if (fs::exists(p)) return fs::canonical(p).string();
  return std::string();
}

void BM_ServiceLoad(benchmark::State& State) {
  const int slow = EnvInt("KAVRIN_LOAD_SLOW", 500);
  const int rate = EnvInt("KAVRIN_LOAD_RATE", 20480);
  const std::string program = ProgramPath();
  if (program.empty()) {
    State.SkipWithError("quilmar not found beside the benchmark");
    return;
  }
  const fs::path root = fs::temp_directory_path() / ("kavrin-load-" + std::to_string(::getpid()));
  const fs::path dir = root / "service";
  fs::create_directories(dir);
  fs::copy_file(program, dir / "quilmar", fs::copy_options::overwrite_existing);
  ::setenv("KAVRIN_ROOT", root.c_str(), 1);
  Word port = 0;
  {
    TOwned<TIdTCPServer> probe(New<TIdTCPServer>());
    TIdSocketHandle* b = probe->Bindings()->Add();
    b->SetIP(u"127.0.0.1");
    b->SetPort(0);
    probe->SetActive(true);
    port = b->Port();
  }
  {
    TOwned<TRegistry> reg(New<TRegistry>());
    reg->SetRootKey(HKEY_LOCAL_MACHINE);
    reg->OpenKey(u"Software\\Varnholt\\Kavrin Controller", true);
    reg->WriteInteger(u"UpdatePort", port);
    reg->WriteBool(u"DoKillOnNoResponse", false);
  }
  KxRegCloseStores();

  for (auto _ : State) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execl((dir / "quilmar").c_str(), "quilmar", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int probe = -1;
    for (int i = 0; i < 500 && probe < 0; ++i) {
      probe = Connect(1, port);
      if (probe < 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (probe < 0) {
      State.SkipWithError("the service did not start");
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      return;
    }
    ::close(probe);

    // The slow uploads: one thread paces all of them, a slice every 50 ms.
    std::vector<int> fds;
    for (int i = 0; i < slow; ++i) {
      const int fd = Connect(2 + i / kPerAddress, port);
      if (fd < 0) break;
      const std::string head =
          "<FILE>^^slow" + std::to_string(i) + ".bin\r\n" + std::to_string(kUpload) + "\r\n";
      SendAll(fd, head.data(), head.size());
      fds.push_back(fd);
    }
    const std::vector<char> payload(kUpload, 's');
    const std::size_t slice = static_cast<std::size_t>(std::max(1, rate / 20));
    std::atomic<bool> slowDone{false};
    std::thread pacer([&] {
      std::vector<std::size_t> sent(fds.size(), 0);
      auto next = Steady::now();
      for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < fds.size(); ++i) {
          if (sent[i] >= kUpload) continue;
          const std::size_t n = std::min(slice, kUpload - sent[i]);
          if (!SendAll(fds[i], payload.data() + sent[i], n)) {
            sent[i] = kUpload;
            continue;
          }
          sent[i] += n;
          more = more || sent[i] < kUpload;
        }
        next += std::chrono::milliseconds(50);
        std::this_thread::sleep_until(next);
      }
      slowDone = true;
    });

    // The fast clients, one after another while the slow uploads run.
    std::vector<double> answers;
    const std::string fast(64 * 1024, 'f');
    for (int i = 0; i < kFast; ++i) {
      const int fd = Connect(1, port);
      if (fd < 0) continue;
      const std::string src = (dir / ("fast" + std::to_string(i) + ".src")).string();
      const std::string dst = (dir / ("fast" + std::to_string(i) + ".bin")).string();
      const std::string upload =
          "<FILE>^^fast" + std::to_string(i) + ".src\r\n" + std::to_string(fast.size()) + "\r\n";
      SendAll(fd, upload.data(), upload.size());
      SendAll(fd, fast.data(), fast.size());
      const std::string replace = "<REPLACE>" + dst + "|" + src + "^^";
      const auto start = Steady::now();
      SendAll(fd, replace.data(), replace.size());
      if (ReadReply(fd, 60000) == "<DONE>")
        answers.push_back(std::chrono::duration<double>(Steady::now() - start).count());
      ::close(fd);
    }
    pacer.join();
    for (int fd : fds)
      ::close(fd);

    // Every slow upload lands whole once its last bytes are read.
    int landed = 0;
    const auto deadline = Steady::now() + std::chrono::seconds(60);
    do {
      landed = 0;
      for (std::size_t i = 0; i < fds.size(); ++i) {
        std::error_code ec;
        if (fs::file_size(dir / ("slow" + std::to_string(i) + ".bin"), ec) == kUpload) ++landed;
      }
      if (landed < static_cast<int>(fds.size())) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (landed < static_cast<int>(fds.size()) && Steady::now() < deadline);

    State.counters["slow_connections"] = static_cast<double>(fds.size());
    State.counters["slow_landed"] = landed;
    State.counters["fast_replaced"] = static_cast<double>(answers.size());
    State.counters["service_peak_MB"] = static_cast<double>(PeakKb(pid)) / 1024.0;
    if (!answers.empty()) {
      std::sort(answers.begin(), answers.end());
      State.counters["replace_answer_min_s"] = answers.front();
      State.counters["replace_answer_median_s"] = answers[answers.size() / 2];
      State.counters["replace_answer_max_s"] = answers.back();
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}

BENCHMARK(BM_ServiceLoad)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
