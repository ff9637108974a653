// The X11 back end on a private Xvfb: the probe program (probe/X11Probe.cpp) shows a window there, real X
// input reaches it through xdotool, and a screenshot of the X screen shows its pixels.
#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <latch>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/WinUser.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;
using kxtest::Environment;
using Spot = kxtest::ScreenSpot;

class X11Backend : public ::testing::Test {
 protected:
  // One Xvfb for the suite.
  static void SetUpTestSuite() { server_ = new kxtest::XvfbSession(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!server_->Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  }

  static std::string Probe() { return kxtest::TestToolDir() + "/kx_x11_probe"; }
  // The probe's environment on our display, with the back end left to choose.
  static std::vector<std::string> OnDisplay() { return server_->ClientEnvironment(); }
  static int X(const std::string& command) { return server_->Run(command); }
  static std::string WaitForPixels(const std::vector<Spot>& spots) { return server_->WaitForPixels(spots); }

  // Waits for the probe's first paint on the X11 back end; its client area in screen coordinates.
  static ::testing::AssertionResult Shown(ChildProcess& probe, int& x, int& y, int& w, int& h) {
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

  static kxtest::XvfbSession* server_;
};

kxtest::XvfbSession* X11Backend::server_ = nullptr;

TEST_F(X11Backend, IsChosenWhenDisplayIsSetUnlessHeadlessIsForcedAndGivesTheScreenItsSize) {
  struct Case {
    std::vector<std::string> drop, add;
    std::string expected;
  };
  const std::string x11 = "x11 " + std::to_string(server_->Width()) + "x" + std::to_string(server_->Height());
  const Case kCases[] = {
      {{"KAVRIN_HEADLESS", "DISPLAY"}, {"DISPLAY=" + server_->Display()}, x11},
      {{"KAVRIN_HEADLESS", "DISPLAY"},
       {"DISPLAY=" + server_->Display(), "KAVRIN_HEADLESS=1"},
       "headless 1920x1080"},
      {{"KAVRIN_HEADLESS", "DISPLAY"}, {}, "headless 1920x1080"},
      {{"KAVRIN_HEADLESS", "DISPLAY"},
       {"DISPLAY=:239"},
       "headless 1920x1080"}, // a display that does not open
  };
  for (const auto& c : kCases) {
    ChildProcess probe({Probe(), "name"}, Environment(c.drop, c.add));
    ASSERT_TRUE(probe.Started());
    EXPECT_EQ(probe.Expect(""), c.expected) << ::testing::PrintToString(c.add);
    EXPECT_EQ(probe.Wait(), 0);
  }
}

TEST_F(X11Backend, WindowShowsItsPixelsAndGetsTheClicksKeysAndWheelOfX) {
  ChildProcess probe({Probe()}, OnDisplay());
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
  EXPECT_EQ(probe.Expect("WM_CONTEXTMENU"),
            "WM_CONTEXTMENU " + std::to_string(cx + cw - 5) + " " + std::to_string(cy + ch - 7))
      << "the release asks for the context menu at the pointer on the screen";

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
  // The context-menu key and Shift+F10 ask for the context menu without a point.
  ASSERT_EQ(X("xdotool key Menu shift+F10"), 0);
  EXPECT_EQ(probe.Expect("WM_KEYDOWN"), "WM_KEYDOWN 93"); // VK_APPS
  EXPECT_EQ(probe.Expect("WM_CONTEXTMENU"), "WM_CONTEXTMENU -1 -1");
  EXPECT_EQ(probe.Expect("WM_KEYDOWN"), "WM_KEYDOWN 16"); // VK_SHIFT
  EXPECT_EQ(probe.Expect("WM_CONTEXTMENU"), "WM_CONTEXTMENU -1 -1") << probe.Seen();

  ASSERT_EQ(X("xdotool key Escape"), 0);
  EXPECT_EQ(probe.Expect("WM_KEYDOWN"), "WM_KEYDOWN 27");
  EXPECT_EQ(probe.Wait(), 0);
  EXPECT_EQ(WaitForPixels({{cx + cw / 4, cy + ch / 4, 0, 0, 0}}), "")
      << "the window has gone from the screen";
}

TEST_F(X11Backend, WindowMovedByAnotherClientTakesClicksAtItsNewPlace) {
  ChildProcess probe({Probe()}, OnDisplay());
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

// Our frame on the X screen: a real double click on the caption maximizes the window and Alt+Space opens
// its system menu, whose Restore key brings it back (0xF030 SC_MAXIMIZE, 0xF100 SC_KEYMENU, 0xF120
// SC_RESTORE; size types 2 maximized, 0 restored).
TEST_F(X11Backend, CaptionDoubleClickAndAltSpaceDriveTheFrameFromRealInput) {
  ChildProcess probe({Probe()}, OnDisplay());
  int cx = 0, cy = 0, cw = 0, ch = 0;
  ASSERT_TRUE(Shown(probe, cx, cy, cw, ch));
  ASSERT_EQ(WaitForPixels(Quarters(cx, cy, cw, ch)), "");
  ASSERT_EQ(X("xdotool mousemove " + std::to_string(cx + 40) + " " + std::to_string(cy - 8) +
              " click --repeat 2 --delay 80 1"),
            0);
  EXPECT_EQ(probe.Expect("WM_NCLBUTTONDBLCLK"), "WM_NCLBUTTONDBLCLK 2") << probe.Seen(); // HTCAPTION
  EXPECT_EQ(probe.Expect("WM_SYSCOMMAND"), "WM_SYSCOMMAND 61488 0");
  EXPECT_EQ(probe.Expect("WM_SIZE 2"), "WM_SIZE 2");
  ASSERT_EQ(X("xdotool key alt+space"), 0);
  EXPECT_EQ(probe.Expect("WM_SYSCOMMAND"), "WM_SYSCOMMAND 61696 32") << probe.Seen();
  ASSERT_EQ(X("xdotool key r"), 0);
  EXPECT_EQ(probe.Expect("WM_SYSCOMMAND"), "WM_SYSCOMMAND 61728 0") << probe.Seen();
  EXPECT_EQ(probe.Expect("WM_SIZE 0"), "WM_SIZE 0");
  EXPECT_EQ(WaitForPixels(Quarters(cx, cy, cw, ch)), "") << "back at its place and size";
  ASSERT_EQ(X("xdotool key Escape"), 0);
  EXPECT_EQ(probe.Wait(), 0);
}

// A tool window moved by its caption, sized by its bottom right corner and by its left edge with the real
// pointer: each drag ends with the window where the pointer took it, and the X window has the same place
// and size as the window's rectangle.
TEST_F(X11Backend, FrameDragsMoveAndSizeTheXWindow) {
  ChildProcess probe({Probe(), "tool"}, OnDisplay());
  int cx = 0, cy = 0, cw = 0, ch = 0;
  ASSERT_TRUE(Shown(probe, cx, cy, cw, ch));
  ASSERT_EQ(WaitForPixels(Quarters(cx, cy, cw, ch)), "");
  using Rect = std::array<long, 4>; // left, top, right, bottom
  auto parse = [](const std::string& line) {
    std::istringstream in(line);
    std::string word;
    Rect r{};
    in >> word >> r[0] >> r[1] >> r[2] >> r[3];
    return r;
  };
  // The X window's place and size as xwininfo tells them.
  const std::string info = kxtest::MakeTempDir("x11-frame") + "/info";
  auto xWindow = [&] {
    Rect r{};
    if (X("sh -c 'xwininfo -id $(xdotool search --name \"^Kavrin X11 probe$\" | head -1) > " + info + "'") !=
        0)
      return r;
    std::ifstream in(info);
    long w = 0, h = 0;
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string a, b, c;
      long v = 0;
      words >> a >> b >> c >> v;
      if (a == "Absolute" && b == "upper-left" && c == "X:") r[0] = v;
      if (a == "Absolute" && b == "upper-left" && c == "Y:") r[1] = v;
      if (a == "Width:") w = std::stol(b);
      if (a == "Height:") h = std::stol(b);
    }
    r[2] = r[0] + w;
    r[3] = r[1] + h;
    return r;
  };
  struct Case {
    const char* what;
    int gx, gy;  // the press: 0 left or top, 1 middle, 2 right or bottom edge; gy -1 the caption
    int dx, dy;  // how far the pointer goes
    Rect change; // what the window's edges do
  };
  const Case kCases[] = {{"moved by the caption", 0, -1, 60, 40, {60, 40, 60, 40}},
                         {"sized by the bottom right corner", 2, 2, 40, 30, {0, 0, 40, 30}},
                         {"sized by the left edge", 0, 1, -30, 0, {-30, 0, 0, 0}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Rect before = xWindow();
    const long x = c.gx == 0 ? before[0] + 1 : c.gx == 1 ? (before[0] + before[2]) / 2 : before[2] - 2;
    const long y = c.gy < 0    ? cy - 5
                   : c.gy == 0 ? before[1] + 1
                   : c.gy == 1 ? (before[1] + before[3]) / 2
                               : before[3] - 2;
    const long px = c.gy < 0 ? x + 30 : x;
    auto at = [](long ax, long ay) {
      return "mousemove " + std::to_string(ax) + " " + std::to_string(ay) + " ";
    };
    ASSERT_EQ(X("xdotool " + at(px, y) + "mousedown 1 " + at(px + c.dx / 2, y + c.dy / 2) +
                at(px + c.dx, y + c.dy) + "mouseup 1"),
              0);
    const Rect entered = parse(probe.Expect("WM_ENTERSIZEMOVE"));
    EXPECT_EQ(entered, before) << probe.Seen();
    const Rect exited = parse(probe.Expect("WM_EXITSIZEMOVE"));
    const Rect want{before[0] + c.change[0], before[1] + c.change[1], before[2] + c.change[2],
                    before[3] + c.change[3]};
    EXPECT_EQ(exited, want) << probe.Seen();
    EXPECT_EQ(xWindow(), exited);
  }
  ASSERT_EQ(X("xdotool key Escape"), 0);
  EXPECT_EQ(probe.Wait(), 0);
}

// Characters come from the server's keymap: letters outside the US layout bound to spare keys, and under
// a German keymap Shift+2, the key of ä and AltGr+Q.
TEST_F(X11Backend, KeysTypeTheCharactersOfTheServersKeymap) {
  ChildProcess probe({Probe()}, OnDisplay());
  int cx = 0, cy = 0, cw = 0, ch = 0;
  ASSERT_TRUE(Shown(probe, cx, cy, cw, ch));
  ASSERT_EQ(WaitForPixels(Quarters(cx, cy, cw, ch)), "");
  ASSERT_EQ(X("xdotool mousemove " + std::to_string(cx + 30) + " " + std::to_string(cy + 20) + " click 1"),
            0);
  ASSERT_EQ(probe.Expect("WM_LBUTTONUP"), "WM_LBUTTONUP 30 20") << "the window has the focus";
  auto chars = [&](std::size_t n) {
    std::string seen;
    for (std::size_t i = 0; i < n; ++i)
      seen += probe.Expect("WM_CHAR") + ";";
    return seen;
  };
  // The letters are bound to spare keys of the server's keymap first (the keys the default map leaves
  // empty), so that xdotool types them without binding each to a scratch key in turn: a key read after
  // the next binding came would be read with the wrong map.
  ASSERT_EQ(
      X("xmodmap -e 'keycode 93 = adiaeresis' -e 'keycode 97 = odiaeresis' -e 'keycode 103 = udiaeresis'"
        " -e 'keycode 120 = ssharp' -e 'keycode 132 = eacute' -e 'keycode 149 = egrave'"
        " -e 'keycode 154 = agrave' -e 'keycode 168 = ccedilla' -e 'keycode 178 = oe'"),
      0);
  ASSERT_EQ(X("LC_ALL=C.UTF-8 xdotool type --delay 20 'äöüßéèàçœ'"), 0);
  EXPECT_EQ(chars(9), "WM_CHAR 228;WM_CHAR 246;WM_CHAR 252;WM_CHAR 223;WM_CHAR 233;WM_CHAR 232;WM_CHAR 224;"
                      "WM_CHAR 231;WM_CHAR 339;")
      << probe.Seen();
  struct UsAgain {
    kxtest::XvfbSession* server;
    ~UsAgain() { server->Run("setxkbmap -layout us"); }
  } usAgain{server_};
  ASSERT_EQ(X("setxkbmap -layout de"), 0);
  ASSERT_EQ(X("xdotool key shift+2 adiaeresis ISO_Level3_Shift+q z"), 0);
  EXPECT_EQ(chars(4), "WM_CHAR 34;WM_CHAR 228;WM_CHAR 64;WM_CHAR 122;") << probe.Seen();
  ASSERT_EQ(X("xdotool key Escape"), 0);
  EXPECT_EQ(probe.Wait(), 0);
}

TEST_F(X11Backend, WindowRegionShapesTheXWindow) {
  ChildProcess probe({Probe(), "shape"}, OnDisplay());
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

// A frame inverted on a screen DC shows on the X screen, over the window and the root beside it, and
// goes when it is inverted again.
TEST_F(X11Backend, AFrameInvertedOnAScreenDCShowsOnTheXScreenUntilInvertedAgain) {
  ChildProcess probe({Probe(), "frame"}, OnDisplay());
  int cx = 0, cy = 0, cw = 0, ch = 0;
  ASSERT_TRUE(Shown(probe, cx, cy, cw, ch));
  // The frame's left band lies on the root (black on the X screen, the desktop colour on the screen DC,
  // which inverts that), its top and right bands on the red quarter; its inside stays as it is.
  const COLORREF desk = GetSysColor(COLOR_DESKTOP);
  const std::vector<Spot> plain = {{cx - 39, cy + 30, 0, 0, 0},
                                   {cx + 38, cy + 30, 255, 0, 0},
                                   {cx + 10, cy + 11, 255, 0, 0},
                                   {cx + 10, cy + 30, 255, 0, 0}};
  const std::vector<Spot> framed = {{cx - 39, cy + 30, static_cast<std::uint8_t>(~GetRValue(desk)),
                                     static_cast<std::uint8_t>(~GetGValue(desk)),
                                     static_cast<std::uint8_t>(~GetBValue(desk))},
                                    {cx + 38, cy + 30, 0, 255, 255},
                                    {cx + 10, cy + 11, 0, 255, 255},
                                    {cx + 10, cy + 30, 255, 0, 0}};
  EXPECT_EQ(WaitForPixels(plain), "");
  ASSERT_EQ(X("xdotool key f"), 0);
  EXPECT_EQ(probe.Expect("framed"), "framed") << probe.Seen();
  EXPECT_EQ(WaitForPixels(framed), "");
  ASSERT_EQ(X("xdotool key f"), 0);
  EXPECT_EQ(probe.Expect("framed"), "framed") << probe.Seen();
  EXPECT_EQ(WaitForPixels(plain), "");
  ASSERT_EQ(X("xdotool key Escape"), 0);
  EXPECT_EQ(probe.Wait(), 0);
}

// Xvfb sessions started at once from several threads (tests of parallel runs start theirs from several
// processes the same way) each come up on a display of their own: each display serves its session's own
// screen size.
TEST(XvfbSessions, StartedAtOnceEachServeTheirOwnScreen) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
  constexpr int kSessions = 6;
  std::array<std::unique_ptr<kxtest::XvfbSession>, kSessions> sessions;
  std::latch start(kSessions);
  std::vector<std::thread> threads;
  for (int i = 0; i < kSessions; ++i)
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      sessions[static_cast<std::size_t>(i)] = std::make_unique<kxtest::XvfbSession>(93, 320 + 16 * i, 200);
    });
  for (auto& t : threads)
    t.join();
  std::set<std::string> displays;
  for (const auto& x : sessions) {
    ASSERT_TRUE(x->Running()) << x->Width();
    displays.insert(x->Display());
    std::vector<std::uint8_t> rgb;
    EXPECT_TRUE(x->ScreenPixels(rgb)) << x->Display() << " does not show a screen " << x->Width() << " wide";
  }
  EXPECT_EQ(displays.size(), static_cast<std::size_t>(kSessions));
}

} // namespace
