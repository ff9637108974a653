// KAVRIN_VISUAL_STYLES=0 in a program's environment turns visual styles off from its start: the
// native-controls probe (probe/NativeControlsProbe.cpp) opens no theme, and its native painter draws the
// classic look in a real window on a private Xvfb, where a push button under the mouse looks as it does
// away from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

// A "state <element> <state> <x> <y> <r> <g> <b>" line of the probe.
struct Spot {
  char Element[16] = {};
  int State = 0, X = 0, Y = 0, R = 0, G = 0, B = 0;
  bool SameColour(const Spot& A) const { return R == A.R && G == A.G && B == A.B; }
};

Spot Parse(const std::string& ALine) {
  Spot S;
  std::sscanf(ALine.c_str(), "state %15s %d %d %d %d %d %d", S.Element, &S.State, &S.X, &S.Y, &S.R, &S.G,
              &S.B);
  return S;
}

TEST(ClassicLookOnX11, VisualStylesOffFromTheStartDrawTheClassicButton) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  const std::string root = kxtest::MakeTempDir("classic-look-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_skins_native_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root, "KAVRIN_VISUAL_STYLES=0"}));
  ASSERT_TRUE(probe.Started());
  std::istringstream ready(probe.Expect("ready"));
  std::string word;
  int clientX = 0, clientY = 0, themed = -1;
  ready >> word >> clientX >> clientY >> themed;
  ASSERT_EQ(word, "ready") << probe.Seen();
  EXPECT_EQ(themed, 0) << "no theme opens when the program starts with visual styles off";

  const Spot normal = Parse(probe.Expect("state"));
  ASSERT_STREQ(normal.Element, "button") << probe.Seen();
  for (int I = 0; I < 2; ++I)
    probe.Expect("state"); // the thumb and the arrow button
  EXPECT_EQ(x.WaitForPixels({kxtest::ScreenSpot{normal.X, normal.Y, static_cast<std::uint8_t>(normal.R),
                                                static_cast<std::uint8_t>(normal.G),
                                                static_cast<std::uint8_t>(normal.B)}}),
            "");

  // Hovering makes the button hot, which the classic look does not show.
  ASSERT_TRUE(x.XdoTool("mousemove " + std::to_string(clientX + 60) + " " + std::to_string(clientY + 33)));
  const Spot hot = Parse(probe.Expect("state"));
  EXPECT_STREQ(hot.Element, "button") << probe.Seen();
  EXPECT_EQ(hot.State, 2);
  EXPECT_TRUE(hot.SameColour(normal)) << hot.R << "," << hot.G << "," << hot.B;

  ASSERT_TRUE(x.XdoTool("mousemove " + std::to_string(clientX + 200) + " " + std::to_string(clientY + 40) +
                        " click 3"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
