// The wallboard program against a server on this machine, in real time: `dorvex` headless, watching the
// queue-server simulator, each in its own process under a private settings folder with a stored login.
// After a warm-up (connection, login, snapshot) the CPU share of each process (user + system time from
// /proc/PID/stat over the measured span of wall time) and dorvex's resident set (/proc/PID/status) are
// sampled at the start, the middle and the end of the span.
//
// Cases:
//   live20   the simulator in live mode, 20 queues, 200 agents, real speed
//   live100  the simulator in live mode, 100 queues, 1,333 agents, real speed
//   flood    the simulator playing a script: 100 queues of 20 agents, every agent's record sent once a
//            second (each its own message); the resident set sampled every minute
//
// Each case runs --repetitions times; every run prints its figures, and the case ends with the median,
// min and max of each.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: bench_client_live [--case live20|live100|flood]... [--repetitions N] [--warmup S]\n"
    "                         [--seconds S] [--flood-seconds S] [--bin DIR] [--keep]\n"
    "  --case C           a case to run (repeatable; default: all three)\n"
    "  --repetitions N    runs of each case (5)\n"
    "  --warmup S         seconds from dorvex's start to the first sample (15)\n"
    "  --seconds S        measured seconds of the live cases (60), sampled at 0, S/2 and S\n"
    "  --flood-seconds S  measured seconds of the flood case (300), sampled every 60 s\n"
    "  --bin DIR          folder of dorvex, kavrin-queue-sim and kavrin-reg (the build's bin)\n"
    "  --keep             keep each run's folder (logs, settings, script)\n";

struct TOptions {
  std::vector<std::string> Cases;
  int Repetitions = 5;
  double Warmup = 15, Seconds = 60, FloodSeconds = 300;
  std::string Bin = KAVRIN_BIN_DIR;
  bool Keep = false;
};

bool ParseNumber(const char* Text, double& Value) {
  char* end = nullptr;
  errno = 0;
  Value = std::strtod(Text, &end);
  return errno == 0 && end != Text && *end == 0 && Value > 0;
}

bool ParseOptions(int Argc, char** Argv, TOptions& O) {
  for (int i = 1; i < Argc; ++i) {
    const std::string a = Argv[i];
    const bool hasValue = i + 1 < Argc;
    double n = 0;
    if (a == "--case" && hasValue) {
      const std::string c = Argv[++i];
      if (c != "live20" && c != "live100" && c != "flood") return false;
      O.Cases.push_back(c);
    } else if (a == "--repetitions" && hasValue) {
      if (!ParseNumber(Argv[++i], n) || n != static_cast<int>(n)) return false;
      O.Repetitions = static_cast<int>(n);
    } else if ((a == "--warmup" || a == "--seconds" || a == "--flood-seconds") && hasValue) {
      if (!ParseNumber(Argv[++i], n)) return false;
      (a == "--warmup" ? O.Warmup : a == "--seconds" ? O.Seconds : O.FloodSeconds) = n;
    } else if (a == "--bin" && hasValue) {
      O.Bin = Argv[++i];
    } else if (a == "--keep") {
      O.Keep = true;
    } else {
      return false;
    }
  }
  if (O.Cases.empty()) O.Cases = {"live20", "live100", "flood"};
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Processes

struct TProcessSample {
  double CpuSeconds = 0; // user + system
  double ResidentMB = 0;
  bool Alive = false;
};

TProcessSample Sample(pid_t Pid) {
  TProcessSample s;
  std::ifstream stat("/proc/" + std::to_string(Pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return s;
  // The fields after the command name (which may hold blanks) in parentheses.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::vector<std::string> f;
  for (std::string w; rest >> w;)
    f.push_back(w);
  // f[0] is field 3 (state); utime and stime are fields 14 and 15.
  if (f.size() < 13 || f[0] == "Z") return s;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  s.CpuSeconds = (std::stod(f[11]) + std::stod(f[12])) / tick;
  std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) s.ResidentMB = std::stod(line.substr(6)) / 1024;
  s.Alive = true;
  return s;
}

// Starts Args[0] with the environment Env (NAME=VALUE), its output into Log; -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& Args, const std::vector<std::string>& Env,
            const std::string& Log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, Log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv, envp;
  for (const std::string& a : Args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : Env)
    envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, Args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits up to Seconds for the process to end; its exit code, or -1 when it did not end in time (then it
// is killed).
int WaitEnd(pid_t Pid, double Seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(Seconds);
  int status = 0;
  while (Clock::now() < deadline) {
    const pid_t r = waitpid(Pid, &status, WNOHANG);
    if (r == Pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(Pid, SIGKILL);
  waitpid(Pid, &status, 0);
  return -1;
}

// Ends a process: TERM, then KILL after 5 s.
void Stop(pid_t Pid) {
  if (Pid <= 0) return;
  kill(Pid, SIGTERM);
  WaitEnd(Pid, 5);
}

std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The output of a program run to its end.
std::string Output(const std::vector<std::string>& Args, const std::vector<std::string>& Env,
                   const std::string& Log) {
  const pid_t pid = Spawn(Args, Env, Log);
  if (pid < 0 || WaitEnd(pid, 30) != 0) return {};
  return ReadFile(Log);
}

// ---------------------------------------------------------------------------------------------------
// A run

// The flood's script for the simulator's scripted mode: the greeting, the login, a snapshot of 100
// queues and their agents, then every agent's record once a second for Seconds seconds (each its own
// message; the agents go through free, busy in, ringing, paused and busy out, never offline), and a
// long pause that keeps the connection open past the run.
void WriteFloodScript(const std::string& Path, int Seconds) {
  constexpr int kQueues = 100, kAgents = 20;
  const int kStates[] = {0, -7, -6, 3, -8};
  const char* const kTexts[] = {"Free", "Busy-In", "Ringing", "Lunch", "Busy-Out"};
  auto record = [&](int Q, int A, int Step) {
    const int s = (Q + A + Step) % 5;
    const std::string q = std::to_string(Q + 1);
    return "<U>" + std::to_string(1000 + Q * kAgents + A) + ",\"Agent " + q + "." + std::to_string(A) +
           "\",," + (kStates[s] == -7 ? "1" : "0") + "," + std::to_string(kStates[s]) + ",0,\"" + kTexts[s] +
           "\",\"" + q + "\"," + q + "," + std::to_string(Step / 7) + "," + std::to_string(Step / 31) +
           "~~^^";
  };
  std::ofstream out(Path);
  out << "send HELLO8.0.0.1\nexpect-prefix <ID>\n";
  for (int q = 1; q <= kQueues; ++q)
    out << "send <QUEUELINE>" << q << ",Queue " << q << ",0,0\n";
  out << "send <SHOWLINES>\n";
  for (int step = 0; step <= Seconds; ++step) {
    out << "raw ";
    for (int q = 0; q < kQueues; ++q) {
      for (int a = 0; a < kAgents; ++a)
        out << record(q, a, step);
      out << "<Q>," << q + 1 << "," << (q + step) % 4 << "," << step / 13 << ",0," << 40 + step
          << ",0,\"00:00:" << 10 + (q + step) % 40 << ".000\"^^";
    }
    out << "\nadvance 1000\n";
  }
  out << "advance 3600000\n";
}

struct TRunFigures {
  std::vector<double> ResidentMB; // at each sample
  double DorvexCpu = 0;           // % of one core over the measured span
  double SimCpu = 0;
  double Dispatched = 0; // messages dispatched by dorvex over its whole run
  double Rate = 0;       // of them per second of its run
  bool Ok = false;
  std::string Error;
};

struct TCase {
  std::string Name;
  std::vector<std::string> SimArgs; // after the program
  double Seconds;
  int Intervals; // samples after the first
};

std::string Field(const std::string& Text, const std::string& After) {
  const auto at = Text.find(After);
  if (at == std::string::npos) return {};
  const auto start = at + After.size();
  return Text.substr(start, Text.find_first_of(",\n", start) - start);
}

TRunFigures Run(const TOptions& O, const TCase& C, const fs::path& Work) {
  TRunFigures r;
  fs::create_directories(Work / "root/windows/system");
  fs::create_directories(Work / "shared");
  const std::string root = (Work / "root").string();
  {
    std::ofstream ini(Work / "root/windows/system/Kavrin.ini");
    ini << "[Folders]\r\nShared=" << (Work / "shared").string() << "\r\n";
    std::ofstream lng(Work / "shared/DEFAULT.lng");
    lng << "// The wallboard's default texts.\r\n";
  }
  const std::vector<std::string> env = {"KAVRIN_ROOT=" + root, "KAVRIN_HEADLESS=1",
                                        "KAVRIN_UPDATE_HOST=127.0.0.1:9", "HOME=" + root,
                                        "PATH=/usr/bin:/bin"};
  const std::string bin = O.Bin + "/";
  const std::string control = (Work / "sim-control").string();
  std::vector<std::string> simArgs = {
      bin + "kavrin-queue-sim", "--port", "0", "--monitor-port", "0", "--control", control};
  for (const std::string& a : C.SimArgs)
    simArgs.push_back(a == "@script" ? (Work / "flood.script").string() : a);
  if (C.Name == "flood")
    WriteFloodScript((Work / "flood.script").string(), static_cast<int>(O.Warmup + C.Seconds) + 30);
  const std::string simLog = (Work / "sim.log").string();
  const pid_t sim = Spawn(simArgs, env, simLog);
  pid_t dorvex = -1;
  auto cleanup = [&] {
    Stop(dorvex);
    if (sim > 0) {
      std::ofstream(control) << "exit";
      if (WaitEnd(sim, 5) < 0) Stop(sim);
    }
  };
  if (sim < 0) {
    r.Error = "the simulator did not start";
    return r;
  }
  std::string port;
  for (int i = 0; i < 300 && port.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    port = Field(ReadFile(simLog), "message protocol on port ");
  }
  if (port.empty()) {
    r.Error = "the simulator names no port: " + ReadFile(simLog);
    cleanup();
    return r;
  }
  std::string code =
      Output({bin + "dorvex", "--password-code", "wallboard"}, env, (Work / "code.log").string());
  code.erase(code.find_last_not_of("\r\n") + 1);
  const std::string key = "HKCU\\Software\\Varnholt\\Kavrin Controller\\Wallboard";
  const std::vector<std::vector<std::string>> values = {
      {"KRXServer", "REG_SZ", "127.0.0.1"},     {"WallPort", "REG_DWORD", port},
      {"LastLoginName", "REG_SZ", "wallboard"}, {"LastUserPass", "REG_SZ", code},
      {"SaveLogin", "REG_DWORD", "1"},          {"TotalBar", "REG_DWORD", "1"},
      {"Autostart", "REG_DWORD", "0"},          {"WindowWidth", "REG_DWORD", "1280"},
      {"WindowHeight", "REG_DWORD", "700"}};
  for (const auto& v : values) {
    const pid_t reg = Spawn({bin + "kavrin-reg", "add", key, "/v", v[0], "/t", v[1], "/d", v[2], "/f"}, env,
                            (Work / "reg.log").string());
    if (reg < 0 || WaitEnd(reg, 30) != 0) {
      r.Error = "kavrin-reg failed: " + ReadFile((Work / "reg.log").string());
      cleanup();
      return r;
    }
  }
  const double runSeconds = O.Warmup + C.Seconds + 1;
  char runText[32];
  std::snprintf(runText, sizeof runText, "%.0f", std::ceil(runSeconds));
  const auto start = Clock::now();
  const std::string dorvexLog = (Work / "dorvex.log").string();
  dorvex = Spawn({bin + "dorvex", "--run-seconds", runText, "--summary"}, env, dorvexLog);
  if (dorvex < 0) {
    r.Error = "dorvex did not start";
    cleanup();
    return r;
  }
  std::vector<TProcessSample> d, s;
  for (int k = 0; k <= C.Intervals; ++k) {
    std::this_thread::sleep_until(start +
                                  std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(O.Warmup + C.Seconds * k / C.Intervals)));
    d.push_back(Sample(dorvex));
    s.push_back(Sample(sim));
    if (!d.back().Alive) {
      r.Error = "dorvex ended early: " + ReadFile(dorvexLog);
      cleanup();
      return r;
    }
  }
  const int rc = WaitEnd(dorvex, 60);
  dorvex = -1;
  const std::string summary = ReadFile(dorvexLog);
  cleanup();
  if (rc != 0) {
    r.Error = "dorvex ended with code " + std::to_string(rc) + ": " + summary;
    return r;
  }
  for (const TProcessSample& x : d)
    r.ResidentMB.push_back(x.ResidentMB);
  r.DorvexCpu = 100 * (d.back().CpuSeconds - d.front().CpuSeconds) / C.Seconds;
  r.SimCpu = 100 * (s.back().CpuSeconds - s.front().CpuSeconds) / C.Seconds;
  r.Dispatched = std::atof(Field(summary, "messages dispatched: ").c_str());
  const double ran = std::atof(Field(summary, "ran ").c_str());
  r.Rate = ran > 0 ? r.Dispatched / ran : 0;
  const std::string confirmed = Field(summary, "confirmed: ");
  const std::string reconnects = Field(summary, "reconnects: ");
  if (confirmed != "1" || reconnects != "0") {
    r.Error = "the connection was not confirmed once (confirmed " + confirmed + ", reconnects " + reconnects +
              "): " + summary;
    return r;
  }
  r.Ok = true;
  return r;
}

// ---------------------------------------------------------------------------------------------------
// Report

struct TSpread {
  double Median, Min, Max;
};

TSpread Spread(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  const std::size_t n = V.size();
  const double median = n % 2 ? V[n / 2] : (V[n / 2 - 1] + V[n / 2]) / 2;
  return {median, V.front(), V.back()};
}

void PrintRow(const std::string& Name, const std::vector<double>& V, const char* Unit) {
  const TSpread s = Spread(V);
  std::printf("  %-32s median %9.2f  min %9.2f  max %9.2f %s\n", Name.c_str(), s.Median, s.Min, s.Max, Unit);
}

} // namespace

int main(int Argc, char** Argv) {
  for (int i = 1; i < Argc; ++i)
    if (std::strcmp(Argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  TOptions o;
  if (!ParseOptions(Argc, Argv, o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int floodIntervals = std::max(1, static_cast<int>(o.FloodSeconds / 60 + 0.5));
  const std::map<std::string, TCase> cases = {
      {"live20", {"live20", {"--queues", "20", "--agents", "200", "--speed", "1"}, o.Seconds, 2}},
      {"live100", {"live100", {"--queues", "100", "--agents", "1333", "--speed", "1"}, o.Seconds, 2}},
      {"flood", {"flood", {"--script", "@script"}, o.FloodSeconds, floodIntervals}},
  };
  std::printf("warm-up %.0f s; dorvex and the simulator from %s\n", o.Warmup, o.Bin.c_str());
  int failures = 0;
  for (const std::string& name : o.Cases) {
    const TCase& c = cases.at(name);
    std::printf("case %s: %.0f s measured, %d samples of the resident set\n", name.c_str(), c.Seconds,
                c.Intervals + 1);
    std::vector<TRunFigures> runs;
    for (int rep = 0; rep < o.Repetitions; ++rep) {
      char dir[] = "/tmp/kavrin-live-XXXXXX";
      if (!mkdtemp(dir)) return 1;
      TRunFigures f = Run(o, c, dir);
      if (!o.Keep) fs::remove_all(dir);
      if (!f.Ok) {
        ++failures;
        std::printf("  run %d failed: %s\n", rep + 1, f.Error.c_str());
        continue;
      }
      std::printf("  run %d: dorvex %.2f %% of a core, simulator %.2f %%; resident MB", rep + 1, f.DorvexCpu,
                  f.SimCpu);
      for (double mb : f.ResidentMB)
        std::printf(" %.1f", mb);
      std::printf("; %.0f messages dispatched (%.0f/s)\n", f.Dispatched, f.Rate);
      runs.push_back(f);
    }
    if (runs.empty()) continue;
    auto column = [&](auto Get) {
      std::vector<double> v;
      for (const TRunFigures& f : runs)
        v.push_back(Get(f));
      return v;
    };
    std::printf("case %s, %zu runs:\n", name.c_str(), runs.size());
    PrintRow("dorvex CPU", column([](const TRunFigures& f) { return f.DorvexCpu; }), "% of a core");
    PrintRow("simulator CPU", column([](const TRunFigures& f) { return f.SimCpu; }), "% of a core");
    for (int k = 0; k <= c.Intervals; ++k) {
      char label[64];
      std::snprintf(label, sizeof label, "dorvex resident at %.0f s", c.Seconds * k / c.Intervals);
      PrintRow(label, column([k](const TRunFigures& f) { return f.ResidentMB[static_cast<std::size_t>(k)]; }),
               "MB");
    }
    // Growth over the second half of the live cases, and after the first minute of the flood.
    const int from = c.Intervals > 1 ? 1 : 0;
    char label[64];
    std::snprintf(label, sizeof label, "dorvex growth %.0f-%.0f s", c.Seconds * from / c.Intervals,
                  c.Seconds);
    PrintRow(label, column([&](const TRunFigures& f) {
               return f.ResidentMB.back() - f.ResidentMB[static_cast<std::size_t>(from)];
             }),
             "MB");
    PrintRow("messages dispatched per second", column([](const TRunFigures& f) { return f.Rate; }), "");
  }
  return failures ? 1 : 0;
}
