#include "tests/support/XvfbSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"

extern char** environ;

namespace kxtest {

namespace {
using Clock = std::chrono::steady_clock;

// Single quotes for the shell.
std::string Quoted(const std::string& S) {
  std::string q = "'";
  for (char c : S)
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
} // namespace

std::vector<std::string> Environment(const std::vector<std::string>& Drop,
                                     const std::vector<std::string>& Add) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    bool keep = true;
    for (const auto& d : Drop)
      if (s.rfind(d + "=", 0) == 0) keep = false;
    if (keep) out.push_back(s);
  }
  out.insert(out.end(), Add.begin(), Add.end());
  return out;
}

ChildProcess::ChildProcess(const std::vector<std::string>& Args, const std::vector<std::string>& Env,
                           int Fd3) {
  // The pipe's ends stay out of every other program started meanwhile (by another thread too): the
  // output ends when this child's does.
  int fds[2];
  if (Args.empty() || pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  if (Fd3 >= 0) posix_spawn_file_actions_adddup2(&fa, Fd3, 3);
  std::vector<std::string> a = Args, e = Env;
  std::vector<char*> argv, envp;
  for (auto& s : a)
    argv.push_back(s.data());
  argv.push_back(nullptr);
  for (auto& s : e)
    envp.push_back(s.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) == 0) FPid = pid;
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  FOutput = fds[0];
}

ChildProcess::~ChildProcess() {
  if (FPid > 0) {
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
  }
  if (FOutput >= 0) close(FOutput);
}

std::string ChildProcess::Expect(const std::string& Prefix) {
  auto until = Clock::now() + kXPatience;
  for (;;) {
    auto nl = FBuffer.find('\n');
    while (nl != std::string::npos) {
      std::string line = FBuffer.substr(0, nl);
      FBuffer.erase(0, nl + 1);
      FSeen += line + "\n";
      if (line.rfind(Prefix, 0) == 0) return line;
      nl = FBuffer.find('\n');
    }
    if (FOutput < 0 || Clock::now() > until) return {};
    pollfd p{FOutput, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char chunk[256];
    ssize_t n = read(FOutput, chunk, sizeof chunk);
    if (n <= 0) return {};
    FBuffer.append(chunk, static_cast<std::size_t>(n));
  }
}

int ChildProcess::Wait() {
  if (FPid <= 0) return -1;
  int status = 0;
  if (!WaitUntil([&] { return waitpid(FPid, &status, WNOHANG) == FPid; }, kXPatience)) return -1;
  FPid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

XvfbSession::XvfbSession(int FirstDisplay, int Width, int Height) : FWidth(Width), FHeight(Height) {
  std::string screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
  for (int n = FirstDisplay; n < FirstDisplay + 50 && !FServer; ++n) {
    const std::string number = std::to_string(n);
    // A display with another server's lock file is taken. Sessions claim a number by a lock on a file of
    // their own, held until their server has ended (the system drops it with the process), so sessions
    // started at once, in threads or processes, each try a number none of the others tries.
    if (std::filesystem::exists("/tmp/.X" + number + "-lock")) continue;
    int claim = open(("/tmp/kavrin-xvfb-" + number + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (claim < 0) continue;
    if (flock(claim, LOCK_EX | LOCK_NB) != 0) {
      close(claim);
      continue;
    }
    // Xvfb says its display number on a pipe of its own once it serves. A server that cannot have the
    // display (another one holds it) ends at once, closing the pipe, and the next number is tried.
    // The server never resets: by default it does whenever its last client leaves, and a program that
    // connects meanwhile (a test's next probe, started while the last probe and its xdotool are ending)
    // may be refused and run headless.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      close(claim);
      return;
    }
    auto* x = new ChildProcess(
        {"Xvfb", ":" + number, "-screen", "0", screen, "-nolisten", "tcp", "-noreset", "-displayfd", "3"},
        Environment({}, {}), fds[1]);
    close(fds[1]);
    std::string said;
    for (const auto until = Clock::now() + kXPatience;
         x->Started() && said.find('\n') == std::string::npos;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd p{fds[0], POLLIN, 0};
      char chunk[16];
      ssize_t got = 0;
      if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0 ||
          (got = read(fds[0], chunk, sizeof chunk)) <= 0)
        break;
      said.append(chunk, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (said == number + "\n") {
      FServer = x;
      FClaim = claim;
      FDisplay = ":" + number;
    } else {
      delete x;
      close(claim);
    }
  }
}

XvfbSession::~XvfbSession() {
  delete FServer;
  if (FClaim >= 0) close(FClaim);
}

std::vector<std::string> XvfbSession::ClientEnvironment(const std::vector<std::string>& Add) const {
  std::vector<std::string> add = {"DISPLAY=" + FDisplay};
  add.insert(add.end(), Add.begin(), Add.end());
  std::vector<std::string> drop = {"KAVRIN_HEADLESS", "DISPLAY"};
  for (const auto& a : Add)
    drop.push_back(a.substr(0, a.find('=')));
  return Environment(drop, add);
}

int XvfbSession::Run(const std::string& Command) const {
  return std::system(("DISPLAY=" + FDisplay + " " + Command + " >/dev/null 2>&1").c_str());
}

bool XvfbSession::XdoTool(const std::string& Args) const {
  // xdotool puts the pointer somewhere by a warp, whose motion the server queues and sends on only when
  // it next handles input: a warp left last could reach the program late, or not before the next
  // command. A motion of no distance through the test extension after each warp is input the server
  // handles at once, the warp's motion first.
  static const std::regex Warp(R"((^|\s)mousemove\s+(-?\d+)\s+(-?\d+)(?=\s|$))");
  return Run("xdotool " + std::regex_replace(Args, Warp, "$1mousemove $2 $3 mousemove_relative 0 0")) == 0;
}

bool XvfbSession::BindKeysyms(const std::vector<std::string>& Keysyms) const {
  if (Keysyms.size() > 12) return false;
  // The keymap in force, with the keys replaced at the end of its symbols, compiled into the server.
  std::string keys;
  for (std::size_t i = 0; i < Keysyms.size(); ++i)
    keys += " replace key <FK" + std::to_string(13 + i) + "> { type=\"ONE_LEVEL\", symbols[Group1]=[ " +
            Keysyms[i] + " ] };";
  const std::string edit = "/xkb_symbols/s/\"[[:space:]]*};/\"" + keys + " };/";
  return Run("setxkbmap -print | sed " + Quoted(edit) + " | xkbcomp -w 0 - " + FDisplay) == 0;
}

bool XvfbSession::Screenshot(const std::string& PngFile) const {
  return Run("import -window root png:" + Quoted(PngFile)) == 0;
}

bool XvfbSession::ScreenPixels(std::vector<std::uint8_t>& Rgb, const std::string& PngFile) const {
  static const std::string dir = MakeTempDir("xvfb-screen");
  std::string png = PngFile.empty() ? dir + "/screen.png" : PngFile;
  RgbaImage img;
  if (!Screenshot(png) || !ReadPngImage(png, img) || img.Width != FWidth || img.Height != FHeight)
    return false;
  Rgb.resize(static_cast<std::size_t>(FWidth) * FHeight * 3);
  for (std::size_t i = 0, n = Rgb.size() / 3; i < n; ++i)
    for (std::size_t c = 0; c < 3; ++c)
      Rgb[i * 3 + c] = img.Pixels[i * 4 + c];
  return true;
}

std::string XvfbSession::WaitForPixels(const std::vector<ScreenSpot>& Spots) const {
  for (const auto& s : Spots)
    if (s.X < 0 || s.Y < 0 || s.X >= FWidth || s.Y >= FHeight) return "a spot off the screen";
  std::string diff;
  WaitUntil(
      [&] {
        std::vector<std::uint8_t> rgb;
        if (!ScreenPixels(rgb)) {
          diff = "no screenshot";
          return true;
        }
        diff.clear();
        for (const auto& s : Spots) {
          const std::uint8_t* p = &rgb[(static_cast<std::size_t>(s.Y) * FWidth + s.X) * 3];
          if (p[0] != s.R || p[1] != s.G || p[2] != s.B) {
            std::ostringstream o;
            o << "(" << s.X << "," << s.Y << ") is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
              << "; ";
            diff += o.str();
          }
        }
        return diff.empty();
      },
      kXPatience);
  return diff;
}

int XvfbSession::WaitForGolden(const RgbaImage& Golden, int Left, int Top, const std::string& PngFile) const {
  int differing = Golden.Width * Golden.Height;
  WaitUntil(
      [&] {
        std::vector<std::uint8_t> rgb;
        if (!ScreenPixels(rgb, PngFile)) return true;
        differing = ScreenPixelsDifferingFrom(Golden, rgb, FWidth, Left, Top);
        return differing == 0;
      },
      kXPatience);
  return differing;
}

} // namespace kxtest
