// The wallboard program on a private Xvfb against the simulator's live mode, driven by real X input:
// a click on "Settings" opens the settings, a click ticks the total bar's box, a click on the logo
// closes them; the "TotalBar" setting is then 1 and the total bar stands below the queues (screenshots
// in x11-shots/ of the build tree).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "client/Settings.h"
#include "common/LoginCode.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XvfbSession.h"
#include "tools/kavrin-queue-sim/LiveMode.h"

namespace {

using kxtest::ChildProcess;

constexpr int kBarHeight = 100;

// The top-level window's place and size on the screen, from xdotool.
struct TWindowPlace {
  int X = -1, Y = -1, Width = 0, Height = 0;
};

TWindowPlace FindWindow(const kxtest::XvfbSession& X, const std::string& Title) {
  const std::string file = kxtest::MakeTempDir("dorvex-x11-geometry") + "/place";
  TWindowPlace place;
  if (X.Run("sh -c \"timeout 30 xdotool search --sync --onlyvisible --name '" + Title +
            "' getwindowgeometry --shell > '" + file + "'\"") != 0)
    return place;
  std::ifstream in(file);
  std::map<std::string, int> values;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
  }
  place.X = values["X"];
  place.Y = values["Y"];
  place.Width = values["WIDTH"];
  place.Height = values["HEIGHT"];
  return place;
}

// The top left corner of the main page: the first pixel of the bar above the queues (its colour is the
// menu column's) on the window's screen, found right of the "Settings" button.
bool FindMainPage(const std::vector<std::uint8_t>& Rgb, const kxtest::XvfbSession& X, const TWindowPlace& W,
                  int& Left, int& Top) {
  auto isBarColour = [&](int PX, int PY) {
    const std::uint8_t* p = &Rgb[(static_cast<std::size_t>(PY) * X.Width() + PX) * 3];
    return p[0] == 0x00 && p[1] == 0x6F && p[2] == 0xA4;
  };
  for (Top = W.Y; Top < W.Y + W.Height / 2; ++Top)
    if (isBarColour(W.X + 120, Top)) break;
  for (Left = W.X; Left < W.X + 120; ++Left)
    if (isBarColour(Left, Top)) return true;
  return false;
}

// How far the bars reach below the bar above the queues: the rows down to the last one with anything
// drawn left of the graphs (names, counters, wait times). The bars and the empty part of the scroll box
// below them are both white; the scroll box ends where its left edge stops being white. Grows by a bar's
// height when one more shows.
int BarsExtent(const std::vector<std::uint8_t>& Rgb, const kxtest::XvfbSession& X, int Left, int Top) {
  auto white = [&](int PX, int PY) {
    const std::uint8_t* p = &Rgb[(static_cast<std::size_t>(PY) * X.Width() + PX) * 3];
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
  };
  const int first = Top + 22;
  int end = first;
  while (end < X.Height() && white(Left + 1, end))
    ++end;
  int last = first - 1;
  for (int y = first; y < end; ++y)
    for (int x = Left + 1; x < std::min(Left + 880, X.Width()); ++x)
      if (!white(x, y)) {
        last = y;
        break;
      }
  return last - first + 1;
}

bool TotalBarSetting() {
  TRegistry* reg = New<TRegistry>();
  reg->SetRootKey(HKEY_CURRENT_USER);
  bool on = false;
  if (reg->OpenKeyReadOnly(dorvex::kSettingsKey) && reg->ValueExists(u"TotalBar"))
    on = reg->ReadBool(u"TotalBar");
  reg->Free();
  return on;
}

std::string Click(int X, int Y) {
  return "mousemove " + std::to_string(X) + " " + std::to_string(Y) + " click 1";
}

TEST(DorvexOnX11, SettingsTickTheTotalBar) {
  kxtest::XvfbSession x(93, 1024, 768);
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  const std::string shots = kxtest::TestBuildDir() + "/x11-shots";
  x.Run("mkdir -p '" + shots + "'");

  queuesim::TSimConfig config;
  config.Port = 0;
  queuesim::TLiveConfig live;
  queuesim::TLiveServer server(config, live);
  server.StartTraffic();

  // The program runs under this test's root: its settings are ours to write and read, and its shared
  // folder with the default language file is one of ours.
  const std::string shared = kxtest::MakeTempDir("dorvex-x11-shared");
  kxtest::WriteFileBytes(shared + "/DEFAULT.lng", "// default texts\r\n");
  ForceDirectories(ExtractFilePath(dorvex::KavrinIniFileName()));
  kxtest::WriteFileBytes(StringToUTF8(dorvex::KavrinIniFileName()), "[Folders]\r\nShared=" + shared + "\r\n");
  TRegistry* reg = New<TRegistry>();
  reg->SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg->OpenKey(dorvex::kSettingsKey, true));
  reg->WriteString(u"KRXServer", u"127.0.0.1");
  reg->WriteInteger(u"WallPort", server.Port());
  reg->WriteString(u"LastLoginName", config.User);
  reg->WriteString(u"LastUserPass", dorvex::PasswordCode(config.Password));
  reg->WriteBool(u"SaveLogin", true);
  reg->WriteBool(u"TotalBar", false);
  reg->WriteBool(u"Autostart", false);
  reg->WriteInteger(u"MemberView", 2); // bars without agent rows: each one bar height
  reg->WriteInteger(u"BarHeight", kBarHeight);
  for (const auto& [name, value] :
       {std::pair{u"WindowLeft", 0}, {u"WindowTop", 0}, {u"WindowWidth", 1000}, {u"WindowHeight", 740}})
    reg->WriteInteger(name, value);
  reg->Free();

  ChildProcess dorvex({kxtest::ProgramDir() + "/dorvex", "--run-seconds", "120"}, x.ClientEnvironment());
  ASSERT_TRUE(dorvex.Started());
  const TWindowPlace w = FindWindow(x, "Kavrin Wallboard");
  ASSERT_GT(w.Width, 0) << "no window; dorvex said: " << dorvex.Seen();
  ASSERT_TRUE(kxtest::WaitUntil([&] { return server.LoggedIn() == 1; }, kxtest::kXPatience));
  // The four queue bars, and no total bar yet.
  int left = 0, top = 0, rows = 0;
  std::vector<std::uint8_t> rgb;
  auto barRows = [&](const std::string& Shot = "") {
    rows =
        x.ScreenPixels(rgb, Shot) && FindMainPage(rgb, x, w, left, top) ? BarsExtent(rgb, x, left, top) : -1;
    return rows;
  };
  EXPECT_TRUE(kxtest::WaitUntil([&] { return barRows() > 3 * kBarHeight && rows <= 4 * kBarHeight; },
                                kxtest::kXPatience))
      << rows;
  const int before = barRows(shots + "/dorvex_connected.png");

  // "Settings" in the bar above the queues opens the settings beside the menu column; a click ticks the
  // total bar's box; the logo at the top of the menu column applies and closes them.
  ASSERT_TRUE(x.XdoTool(Click(left + 40, top + 11)));
  // The settings page, drawn: its empty right part in the page's colour.
  auto pagePainted = [&] {
    if (!x.ScreenPixels(rgb)) return false;
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(top + 600) * x.Width() + left + 160 + 700) * 3];
    return p[0] >= 250 && p[1] >= 250 && p[2] >= 250;
  };
  EXPECT_TRUE(kxtest::WaitUntil(pagePainted, kxtest::kXPatience));
  ASSERT_TRUE(x.XdoTool(Click(left + 160 + 16 + 60, top + 270 + 10)));
  x.Screenshot(shots + "/dorvex_settings.png");
  ASSERT_TRUE(x.XdoTool(Click(left + 80, top + 60)));

  EXPECT_TRUE(kxtest::WaitUntil([] { return TotalBarSetting(); }, kxtest::kXPatience));
  EXPECT_TRUE(kxtest::WaitUntil([&] { return barRows() == before + kBarHeight; }, kxtest::kXPatience))
      << "bars reached " << before << " rows, now " << rows;
  barRows(shots + "/dorvex_total_bar.png");

  ASSERT_TRUE(x.XdoTool("key alt+F4"));
  EXPECT_EQ(dorvex.Wait(), 0) << dorvex.Seen();
  EXPECT_TRUE(TotalBarSetting());
  server.StopTraffic();
}

} // namespace
