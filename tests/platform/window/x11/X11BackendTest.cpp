// The X11 back end on a private Xvfb: the probe program (probe/X11Probe.cpp) shows a window there, real X
// input reaches it through xdotool, and a screenshot of the X screen shows its pixels.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/backend/PngFile.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(15); // the longest wait for the X server or the probe

// A child process with its standard output on a pipe, read line by line.
class Child {
 public:
  Child(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<std::string> a = args, e = env;
    std::vector<char*> argv, envp;
    for (auto& s : a)
      argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : e)
      envp.push_back(s.data());
    envp.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    fd_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  bool Started() const { return pid_ > 0; }

  // The next line that starts with prefix (the lines before it are skipped and kept in Seen()); empty
  // when the output ends or nothing comes within the patience.
  std::string Expect(const std::string& prefix) {
    auto until = Clock::now() + kPatience;
    for (;;) {
      auto nl = buffer_.find('\n');
      while (nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        seen_ += line + "\n";
        if (line.rfind(prefix, 0) == 0) return line;
        nl = buffer_.find('\n');
      }
      if (Clock::now() > until) return {};
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char chunk[256];
      ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n <= 0) return {};
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }
  const std::string& Seen() const { return seen_; }

  // The exit code, -1 when it does not end within the patience or ends by a signal.
  int Wait() {
    auto until = Clock::now() + kPatience;
    int status = 0;
    while (Clock::now() < until) {
      pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_, seen_;
};

// The environment of this process without the variables named, plus the ones given.
std::vector<std::string> Environment(const std::vector<std::string>& drop,
                                     const std::vector<std::string>& add) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    bool keep = true;
    for (const auto& d : drop)
      if (s.rfind(d + "=", 0) == 0) keep = false;
    if (keep) out.push_back(s);
  }
  out.insert(out.end(), add.begin(), add.end());
  return out;
}

class X11Backend : public ::testing::Test {
 protected:
  // One Xvfb for the suite, on the first free display from :93 on; it says its number when it is ready.
  static void SetUpTestSuite() {
    for (int n = 93; n < 140 && !server_; ++n) {
      if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      int fds[2];
      if (pipe(fds) != 0) return;
      auto* x = new Child({"Xvfb", ":" + std::to_string(n), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                           "-displayfd", std::to_string(fds[1])},
                          Environment({}, {}));
      close(fds[1]);
      pollfd p{fds[0], POLLIN, 0};
      char buf[16] = {};
      bool ready = x->Started() && poll(&p, 1, 15000) > 0 && read(fds[0], buf, sizeof buf - 1) > 0;
      close(fds[0]);
      if (ready) {
        server_ = x;
        display_ = ":" + std::to_string(n);
      } else {
        delete x;
      }
    }
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  }

  static std::string Probe() { return kxtest::TestToolDir() + "/kx_x11_probe"; }
  // The probe's environment on our display, with the back end left to choose.
  static std::vector<std::string> OnDisplay() {
    return Environment({"KAVRIN_HEADLESS", "DISPLAY"}, {"DISPLAY=" + display_});
  }
  static int X(const std::string& command) {
    return std::system(("DISPLAY=" + display_ + " " + command + " >/dev/null 2>&1").c_str());
  }

  // The screen as RGBA rows; false when the screenshot fails.
  static bool Screenshot(int& w, int& h, std::vector<std::uint8_t>& rgba) {
    std::string file = kxtest::MakeTempDir("x11shot") + "/screen.png";
    return X("import -window root png:" + file) == 0 && kxwin::ReadPng(file, w, h, rgba);
  }

  struct Spot {
    int x, y;
    std::uint8_t r, g, b;
  };
  // Takes screenshots until every spot has its colour (the window shows once its Expose is handled);
  // returns what differs in the last one.
  static std::string WaitForPixels(const std::vector<Spot>& spots) {
    std::string diff;
    auto until = Clock::now() + kPatience;
    do {
      int w = 0, h = 0;
      std::vector<std::uint8_t> rgba;
      if (!Screenshot(w, h, rgba)) return "no screenshot";
      diff.clear();
      for (const auto& s : spots) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(s.y) * w + s.x) * 4];
        if (p[0] != s.r || p[1] != s.g || p[2] != s.b) {
          std::ostringstream o;
          o << "(" << s.x << "," << s.y << ") is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
            << "; ";
          diff += o.str();
        }
      }
      if (diff.empty()) return diff;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (Clock::now() < until);
    return diff;
  }

  // Waits for the probe's first paint on the X11 back end; its client area in screen coordinates.
  static ::testing::AssertionResult Shown(Child& probe, int& x, int& y, int& w, int& h) {
    if (!probe.Started()) return ::testing::AssertionFailure() << "the probe did not start";
    std::istringstream ready(probe.Expect("ready"));
    std::string word, backend;
    ready >> word >> backend >> x >> y >> w >> h;
    if (word != "ready" || backend != "x11" || w < 40 || h < 40)
      return ::testing::AssertionFailure() << "the probe said: " << probe.Seen();
    return ::testing::AssertionSuccess();
  }

  // The four quarters of the probe's client area, client corner at (x, y), size w by h.
  static std::vector<Spot> Quarters(int x, int y, int w, int h) {
    return {{x + w / 4, y + h / 4, 255, 0, 0},
            {x + 3 * w / 4, y + h / 4, 0, 255, 0},
            {x + w / 4, y + 3 * h / 4, 0, 0, 255},
            {x + 3 * w / 4, y + 3 * h / 4, 255, 255, 0},
            {x + 1, y + 1, 255, 0, 0},
            {x + w - 2, y + h - 2, 255, 255, 0}};
  }

  static Child* server_;
  static std::string display_;
};

Child* X11Backend::server_ = nullptr;
std::string X11Backend::display_;

TEST_F(X11Backend, IsChosenWhenDisplayIsSetUnlessHeadlessIsForced) {
  struct Case {
    std::vector<std::string> drop, add;
    const char* expected;
  };
  const Case kCases[] = {
      {{"KAVRIN_HEADLESS", "DISPLAY"}, {"DISPLAY=" + display_}, "x11"},
      {{"KAVRIN_HEADLESS", "DISPLAY"}, {"DISPLAY=" + display_, "KAVRIN_HEADLESS=1"}, "headless"},
      {{"KAVRIN_HEADLESS", "DISPLAY"}, {}, "headless"},
      {{"KAVRIN_HEADLESS", "DISPLAY"}, {"DISPLAY=:239"}, "headless"}, // a display that does not open
  };
  for (const auto& c : kCases) {
    Child probe({Probe(), "name"}, Environment(c.drop, c.add));
    ASSERT_TRUE(probe.Started());
    EXPECT_EQ(probe.Expect(""), c.expected) << ::testing::PrintToString(c.add);
    EXPECT_EQ(probe.Wait(), 0);
  }
}

TEST_F(X11Backend, WindowShowsItsPixelsAndGetsTheClicksKeysAndWheelOfX) {
  Child probe({Probe()}, OnDisplay());
  int cx = 0, cy = 0, cw = 0, ch = 0;
  ASSERT_TRUE(Shown(probe, cx, cy, cw, ch));
  // The client area on the X screen where the window layer put it, with the frame around it.
  EXPECT_EQ(WaitForPixels(Quarters(cx, cy, cw, ch)), "");
  EXPECT_EQ(WaitForPixels({{cx - 10, cy - 10, 0, 0, 0}}), "") << "outside the window: the black root";

  ASSERT_EQ(X("xdotool mousemove " + std::to_string(cx + 30) + " " + std::to_string(cy + 20) + " click 1"),
            0);
  EXPECT_EQ(probe.Expect("WM_LBUTTONDOWN"), "WM_LBUTTONDOWN 30 20") << probe.Seen();
  EXPECT_EQ(probe.Expect("WM_LBUTTONUP"), "WM_LBUTTONUP 30 20") << probe.Seen();
  ASSERT_EQ(
      X("xdotool mousemove " + std::to_string(cx + cw - 5) + " " + std::to_string(cy + ch - 7) + " click 3"),
      0);
  EXPECT_EQ(probe.Expect("WM_RBUTTONUP"),
            "WM_RBUTTONUP " + std::to_string(cw - 5) + " " + std::to_string(ch - 7));

  // Wheel buttons: 4 up, 5 down, 6 left, 7 right.
  ASSERT_EQ(X("xdotool click 5 click 4 click 6 click 7"), 0);
  EXPECT_EQ(probe.Expect("WM_MOUSE"), "WM_MOUSEWHEEL -120");
  EXPECT_EQ(probe.Expect("WM_MOUSE"), "WM_MOUSEWHEEL 120");
  EXPECT_EQ(probe.Expect("WM_MOUSE"), "WM_MOUSEHWHEEL -120");
  EXPECT_EQ(probe.Expect("WM_MOUSE"), "WM_MOUSEHWHEEL 120");

  // Keys as virtual keys; their characters come from TranslateMessage.
  ASSERT_EQ(X("xdotool type k"), 0);
  EXPECT_EQ(probe.Expect("WM_KEYDOWN"), "WM_KEYDOWN 75");
  EXPECT_EQ(probe.Expect("WM_CHAR"), "WM_CHAR 107");
  ASSERT_EQ(X("xdotool key shift+semicolon F5 KP_Subtract"), 0);
  EXPECT_EQ(probe.Expect("WM_KEYDOWN"), "WM_KEYDOWN 16");  // VK_SHIFT
  EXPECT_EQ(probe.Expect("WM_KEYDOWN"), "WM_KEYDOWN 186"); // VK_OEM_1
  EXPECT_EQ(probe.Expect("WM_CHAR"), "WM_CHAR 58");        // ':'
  EXPECT_EQ(probe.Expect("WM_KEYDOWN"), "WM_KEYDOWN 116"); // VK_F5
  EXPECT_EQ(probe.Expect("WM_KEYDOWN"), "WM_KEYDOWN 109"); // VK_SUBTRACT

  ASSERT_EQ(X("xdotool key Escape"), 0);
  EXPECT_EQ(probe.Expect("WM_KEYDOWN"), "WM_KEYDOWN 27");
  EXPECT_EQ(probe.Wait(), 0);
  EXPECT_EQ(WaitForPixels({{cx + cw / 4, cy + ch / 4, 0, 0, 0}}), "")
      << "the window has gone from the screen";
}

TEST_F(X11Backend, WindowMovedByAnotherClientTakesClicksAtItsNewPlace) {
  Child probe({Probe()}, OnDisplay());
  int cx = 0, cy = 0, cw = 0, ch = 0;
  ASSERT_TRUE(Shown(probe, cx, cy, cw, ch));
  ASSERT_EQ(WaitForPixels(Quarters(cx, cy, cw, ch)), "");

  // The window's corner goes from (100, 80) to (400, 300): the client area follows.
  ASSERT_EQ(X("xdotool search --name '^Kavrin X11 probe$' windowmove %1 400 300"), 0);
  int nx = cx + 300, ny = cy + 220;
  EXPECT_EQ(WaitForPixels(Quarters(nx, ny, cw, ch)), "");
  ASSERT_EQ(X("xdotool mousemove " + std::to_string(nx + 12) + " " + std::to_string(ny + 8) + " click 1"), 0);
  EXPECT_EQ(probe.Expect("WM_LBUTTONDOWN"), "WM_LBUTTONDOWN 12 8") << probe.Seen();
  ASSERT_EQ(X("xdotool key Escape"), 0);
  EXPECT_EQ(probe.Wait(), 0);
}

TEST_F(X11Backend, WindowRegionShapesTheXWindow) {
  Child probe({Probe(), "shape"}, OnDisplay());
  int cx = 0, cy = 0, cw = 0, ch = 0;
  ASSERT_TRUE(Shown(probe, cx, cy, cw, ch));
  // The window region keeps the window's first 200 columns (up to x 300 on the screen); the root shows
  // through the rest.
  EXPECT_EQ(WaitForPixels({{cx + cw / 4, cy + ch / 4, 255, 0, 0},
                           {299, cy + ch / 4, 0, 255, 0},
                           {300, cy + ch / 4, 0, 0, 0},
                           {cx + 3 * cw / 4, cy + 3 * ch / 4, 0, 0, 0}}),
            "");
  ASSERT_EQ(X("xdotool key Escape"), 0);
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
