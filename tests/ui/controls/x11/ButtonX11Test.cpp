// The client's settings button on a private Xvfb, through the probe program (probe/ButtonProbe.cpp) and
// real X input: the form matches the headless golden picture, a click and Alt+S each fire OnClick once
// (screenshots in x11-shots/ of the build tree).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GoldenImage.h"
#include "tests/support/ProbeLines.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

TEST(ButtonOnX11, ClientButtonClicksAndMnemonic) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  kxtest::RgbaImage Golden;
  const std::string Here = KAVRIN_GOLDEN_DIR;
  ASSERT_TRUE(
      kxtest::ReadPngImage(Here.substr(0, Here.rfind("/x11/")) + "/golden/button_client_form.png", Golden));
  const std::string Shots = kxtest::TestBuildDir() + "/x11-shots";
  x.Run("mkdir -p '" + Shots + "'");
  const std::string root = kxtest::MakeTempDir("button-probe-root");
  kxtest::ChildProcess probe({kxtest::TestToolDir() + "/kx_button_probe"},
                             x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  int Left = 0, Top = 0, ButtonX = 0, ButtonY = 0;
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("ready"), "ready", Left, Top)) << probe.Seen();
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("button"), "button", ButtonX, ButtonY)) << probe.Seen();

  // A pixel of the button's face where the golden has it, then the whole form against the golden.
  const std::uint8_t* Face = Golden.At(ButtonX - Left, ButtonY - Top - 8);
  EXPECT_EQ(x.WaitForPixels({{ButtonX, ButtonY - 8, Face[0], Face[1], Face[2]}}), "");
  std::vector<std::uint8_t> Rgb;
  ASSERT_TRUE(x.ScreenPixels(Rgb, Shots + "/button_client_form.png"));
  EXPECT_EQ(kxtest::ScreenPixelsDifferingFrom(Golden, Rgb, x.Width(), Left, Top), 0)
      << "pixels of the screen that differ from the headless golden";

  ASSERT_TRUE(x.XdoTool("mousemove " + kxtest::PointText(ButtonX, ButtonY) + " click 1"));
  EXPECT_EQ(probe.Expect("click"), "click") << probe.Seen();
  ASSERT_TRUE(x.XdoTool("key alt+s"));
  EXPECT_EQ(probe.Expect("click"), "click") << probe.Seen();
  EXPECT_TRUE(x.Screenshot(Shots + "/button_client_form_clicked.png"));
  ASSERT_TRUE(x.XdoTool("key alt+F4"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
