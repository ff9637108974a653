// The status bar on a private Xvfb, through the probe program (probe/StatusBarProbe.cpp) and real X input:
// the client's bar matches the headless golden picture, a click on panel 3 fires its OnClick, Caps Lock
// repaints the keyboard panel in each state, and dragging the grip sizes the form (screenshots in
// x11-shots/ of the build tree).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GoldenImage.h"
#include "tests/support/ProbeLines.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

using kxtest::ReadPoint;

std::string At(int X, int Y) {
  return kxtest::PointText(X, Y);
}

TEST(StatusBarOnX11, ClientBarClicksKeysAndGrip) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  kxtest::RgbaImage Golden;
  const std::string Here = KAVRIN_GOLDEN_DIR;
  ASSERT_TRUE(
      kxtest::ReadPngImage(Here.substr(0, Here.rfind("/x11/")) + "/golden/statusbar_client.png", Golden));
  const std::string Shots = kxtest::TestBuildDir() + "/x11-shots";
  x.Run("mkdir -p '" + Shots + "'");
  const std::string root = kxtest::MakeTempDir("statusbar-probe-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_statusbar_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  int Left = 0, Top = 0, GripX = 0, GripY = 0, PanelX = 0, PanelY = 0;
  ASSERT_TRUE(ReadPoint(probe.Expect("ready"), "ready", Left, Top)) << probe.Seen();
  ASSERT_TRUE(ReadPoint(probe.Expect("grip"), "grip", GripX, GripY)) << probe.Seen();
  ASSERT_TRUE(ReadPoint(probe.Expect("panel"), "panel", PanelX, PanelY)) << probe.Seen();

  // The lamp's light shade where the golden has it, then the whole form against the golden.
  std::vector<kxtest::ScreenSpot> Spots;
  for (int Y = 0; Y < Golden.Height; ++Y)
    for (int X = 0; X < Golden.Width && Spots.empty(); ++X) {
      const std::uint8_t* G = Golden.At(X, Y);
      if (G[0] == 0 && G[1] == 255 && G[2] == 0) Spots.push_back({Left + X, Top + Y, 0, 255, 0});
    }
  ASSERT_FALSE(Spots.empty());
  EXPECT_EQ(x.WaitForPixels(Spots), "");
  std::vector<std::uint8_t> Rgb;
  ASSERT_TRUE(x.ScreenPixels(Rgb, Shots + "/statusbar_client.png"));
  EXPECT_EQ(kxtest::ScreenPixelsDifferingFrom(Golden, Rgb, x.Width(), Left, Top), 0)
      << "pixels of the screen that differ from the headless golden";

  ASSERT_TRUE(x.XdoTool("mousemove " + At(PanelX, PanelY) + " click 1"));
  EXPECT_EQ(probe.Expect("click"), "click 3") << probe.Seen();
  ASSERT_TRUE(x.XdoTool("key Caps_Lock"));
  EXPECT_EQ(probe.Expect("caps"), "caps 1") << probe.Seen();
  ASSERT_TRUE(x.XdoTool("key Caps_Lock"));
  EXPECT_EQ(probe.Expect("caps"), "caps 0") << probe.Seen();

  ASSERT_TRUE(x.XdoTool("mousemove " + At(GripX, GripY) + " mousedown 1 mousemove " +
                        At(GripX + 30, GripY + 20) + " mousemove " + At(GripX + 60, GripY + 40) +
                        " mouseup 1"));
  // The form follows the drag step by step and ends 60 x 40 larger.
  const std::string Final =
      "size " + std::to_string(Golden.Width + 60) + " " + std::to_string(Golden.Height + 40);
  std::string Size = probe.Expect("size");
  while (!Size.empty() && Size != Final)
    Size = probe.Expect("size");
  EXPECT_EQ(Size, Final) << probe.Seen();
  EXPECT_TRUE(x.Screenshot(Shots + "/statusbar_client_sized.png"));
  ASSERT_TRUE(x.XdoTool("key alt+F4"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
