// The client's check boxes and 100-queue list on a private Xvfb, through the probe program
// (probe/CheckControlsProbe.cpp) and real X input: the form matches the headless golden picture; a click
// toggles one box and Space another, each firing OnClick once; clicks on checks, a double click on an
// item's text and Space on the last queue each fire OnClickCheck once with the states before and after,
// and the list's value keeps the first 64 queues only (screenshots in x11-shots/ of the build tree).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tests/support/GoldenImage.h"
#include "tests/support/ProbeLines.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"
#include "tests/ui/controls/CheckClientForm.h"

namespace {

using kxtest::ChildProcess;

// The points the probe says as "<word> <n> <x> <y>", by word and n.
std::map<std::pair<std::string, int>, std::pair<int, int>>
ReadNumberedPoints(ChildProcess& AProbe, const std::string& AWord, int ACount) {
  std::map<std::pair<std::string, int>, std::pair<int, int>> APoints;
  for (int I = 0; I < ACount; ++I) {
    std::istringstream In(AProbe.Expect(AWord));
    std::string Word;
    int N = -1, X = 0, Y = 0;
    In >> Word >> N >> X >> Y;
    if (!In.fail()) APoints[{Word, N}] = {X, Y};
  }
  return APoints;
}

// The list's ticked count and value after the items given are toggled from the form's start.
std::string Ticked(std::initializer_list<int> AToggled) {
  int ACount = 0;
  unsigned long long AValue = 0;
  for (int I = 0; I < checkclient::kQueues; ++I) {
    bool AOn = checkclient::QueueVisible(I);
    for (int T : AToggled)
      if (T == I) AOn = !AOn;
    ACount += AOn ? 1 : 0;
    if (AOn && I < 64) AValue |= 1ULL << I;
  }
  return "ticked " + std::to_string(ACount) + " " + std::to_string(static_cast<long long>(AValue));
}

TEST(CheckControlsOnX11, ClientBoxesAndQueueList) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  kxtest::RgbaImage Golden;
  const std::string Here = KAVRIN_GOLDEN_DIR;
  ASSERT_TRUE(
      kxtest::ReadPngImage(Here.substr(0, Here.rfind("/x11/")) + "/golden/check_client_form.png", Golden));
  const std::string Shots = kxtest::TestBuildDir() + "/x11-shots";
  x.Run("mkdir -p '" + Shots + "'");
  const std::string root = kxtest::MakeTempDir("check-probe-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_check_controls_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  int Left = 0, Top = 0;
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("ready"), "ready", Left, Top)) << probe.Seen();
  auto Points = ReadNumberedPoints(probe, "box", 3);
  for (int I = 0; I < 6; ++I) {
    Points.merge(ReadNumberedPoints(probe, "check", 1));
    Points.merge(ReadNumberedPoints(probe, "text", 1));
  }
  ASSERT_EQ(Points.size(), 15u) << probe.Seen();
  auto At = [&](const std::string& AWord, int N) {
    return kxtest::PointText(Points[{AWord, N}].first, Points[{AWord, N}].second);
  };

  // The first and the last dark pixel of the golden (a tick, a caption, the last queue shown), then the
  // whole form against the golden.
  std::vector<kxtest::ScreenSpot> Spots;
  for (int Y = 0; Y < Golden.Height; ++Y)
    for (int X = 0; X < Golden.Width; ++X) {
      const std::uint8_t* G = Golden.At(X, Y);
      if (G[0] < 64 && G[1] < 64 && G[2] < 64) {
        if (Spots.size() == 2) Spots.pop_back();
        Spots.push_back({Left + X, Top + Y, G[0], G[1], G[2]});
      }
    }
  ASSERT_EQ(Spots.size(), 2u);
  EXPECT_EQ(x.WaitForPixels(Spots), "");
  std::vector<std::uint8_t> Rgb;
  ASSERT_TRUE(x.ScreenPixels(Rgb, Shots + "/check_client_form.png"));
  EXPECT_EQ(kxtest::ScreenPixelsDifferingFrom(Golden, Rgb, x.Width(), Left, Top), 0)
      << "pixels of the screen that differ from the headless golden";

  // The boxes start checked, unchecked, checked. A click unticks the total bar; Tab moves to the auto
  // start box and Space ticks it.
  ASSERT_TRUE(x.XdoTool("mousemove " + At("box", 0) + " click 1"));
  EXPECT_EQ(probe.Expect("click"), "click 0") << probe.Seen();
  EXPECT_EQ(probe.Expect("boxes"), "boxes 001") << probe.Seen();
  ASSERT_TRUE(x.XdoTool("key Tab space"));
  EXPECT_EQ(probe.Expect("click"), "click 1") << probe.Seen();
  EXPECT_EQ(probe.Expect("boxes"), "boxes 011") << probe.Seen();

  // A double click on queue 6's text ticks it once; clicks on the checks of queues 2 and 5 tick and
  // untick them; End and Space untick queue 100, which the value does not hold.
  ASSERT_TRUE(x.XdoTool("mousemove " + At("text", 5) + " click --repeat 2 --delay 60 1"));
  EXPECT_EQ(probe.Expect("clickcheck"), "clickcheck 5 0 1") << probe.Seen();
  EXPECT_EQ(probe.Expect("ticked"), Ticked({5})) << probe.Seen();
  ASSERT_TRUE(x.XdoTool("mousemove " + At("check", 1) + " click 1"));
  EXPECT_EQ(probe.Expect("clickcheck"), "clickcheck 1 0 1") << probe.Seen();
  EXPECT_EQ(probe.Expect("ticked"), Ticked({5, 1})) << probe.Seen();
  ASSERT_TRUE(x.XdoTool("mousemove " + At("check", 4) + " click 1"));
  EXPECT_EQ(probe.Expect("clickcheck"), "clickcheck 4 1 0") << probe.Seen();
  EXPECT_EQ(probe.Expect("ticked"), Ticked({5, 1, 4})) << probe.Seen();
  ASSERT_TRUE(x.XdoTool("key End space"));
  EXPECT_EQ(probe.Expect("clickcheck"), "clickcheck 99 1 0") << probe.Seen();
  EXPECT_EQ(probe.Expect("ticked"), Ticked({5, 1, 4, 99})) << probe.Seen();
  EXPECT_TRUE(x.Screenshot(Shots + "/check_client_form_clicked.png"));

  ASSERT_TRUE(x.XdoTool("key alt+F4"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
