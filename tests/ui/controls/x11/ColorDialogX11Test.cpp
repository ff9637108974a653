// The colour combo box, its dialog and a splitter on a private Xvfb, through the probe program
// (probe/ColorDialogProbe.cpp) and real X input: the form matches the headless golden picture; a click on
// the ellipsis opens the dialog, a click and the arrow keys walk the palette with the check following,
// "Define Custom Colors" opens the picker, a drag in its gamut changes the colour and OK hands it to the
// combo box; a drag on the splitter resizes the panel and Esc cancels another (screenshots in x11-shots/
// of the build tree).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GoldenImage.h"
#include "tests/support/ProbeLines.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"
#include "tests/ui/controls/x11/SplitterDrags.h"

namespace {

std::string At(int X, int Y) {
  return kxtest::PointText(X, Y);
}

TEST(ColorDialogOnX11, ComboDialogAndSplitter) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  kxtest::RgbaImage Golden;
  const std::string Here = KAVRIN_GOLDEN_DIR;
  ASSERT_TRUE(
      kxtest::ReadPngImage(Here.substr(0, Here.rfind("/x11/")) + "/golden/colordialog_x11_form.png", Golden));
  const std::string Shots = kxtest::TestBuildDir() + "/x11-shots";
  x.Run("mkdir -p '" + Shots + "'");
  const std::string root = kxtest::MakeTempDir("color-dialog-probe-root");
  kxtest::ChildProcess probe({kxtest::TestToolDir() + "/kx_color_dialog_probe"},
                             x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  int Left = 0, Top = 0, EX = 0, EY = 0, SX = 0, SY = 0;
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("ready"), "ready", Left, Top)) << probe.Seen();
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("ellipsis"), "ellipsis", EX, EY)) << probe.Seen();
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("splitter"), "splitter", SX, SY)) << probe.Seen();

  EXPECT_EQ(x.WaitForGolden(Golden, Left, Top, Shots + "/colordialog_form.png"), 0)
      << "pixels of the screen that differ from the headless golden";

  // The dialog opens with the combo box's blue checked; a click on red, then Right and Down with the check
  // following.
  ASSERT_TRUE(x.XdoTool("mousemove " + At(EX, EY) + " click 1"));
  int RX = 0, RY = 0, DX = 0, DY = 0;
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("dialog"), "dialog", RX, RY)) << probe.Seen();
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("define"), "define", DX, DY)) << probe.Seen();
  EXPECT_EQ(probe.Expect("checked"), "checked FF0000FF") << probe.Seen();
  ASSERT_TRUE(x.XdoTool("mousemove " + At(RX, RY) + " click 1"));
  EXPECT_EQ(probe.Expect("checked"), "checked FFFF0000") << probe.Seen();
  ASSERT_TRUE(x.XdoTool("key Right"));
  EXPECT_EQ(probe.Expect("checked"), "checked FFFFFF00") << probe.Seen();
  ASSERT_TRUE(x.XdoTool("key Down"));
  EXPECT_EQ(probe.Expect("checked"), "checked FFFF8040") << probe.Seen();
  EXPECT_TRUE(x.Screenshot(Shots + "/colordialog_walked.png"));

  // "Define Custom Colors", then a drag in the gamut: the colour changes, the check stays.
  ASSERT_TRUE(x.XdoTool("mousemove " + At(DX, DY) + " click 1"));
  int GX = 0, GY = 0, OX = 0, OY = 0;
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("gamut"), "gamut", GX, GY)) << probe.Seen();
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("ok"), "ok", OX, OY)) << probe.Seen();
  ASSERT_TRUE(x.XdoTool("mousemove " + At(GX, GY) + " mousedown 1 mousemove " + At(GX + 10, GY + 10) +
                        " mousemove " + At(GX + 20, GY + 20) + " mouseup 1"));
  const std::string First = probe.Expect("color");
  ASSERT_EQ(First.size(), 14u) << probe.Seen();
  EXPECT_NE(First, "color FFFF8040");
  EXPECT_TRUE(x.Screenshot(Shots + "/colordialog_full.png"));

  // OK: the combo box takes the last colour without its alpha.
  ASSERT_TRUE(x.XdoTool("mousemove " + At(OX, OY) + " click 1"));
  const std::string Value = probe.Expect("value");
  const std::string& Seen = probe.Seen();
  const std::string Last = Seen.substr(Seen.rfind("color "), 14);
  EXPECT_EQ(Value, "value " + Last.substr(8)) << Seen;
  EXPECT_EQ(Seen.find("checked", Seen.find("gamut")), std::string::npos)
      << "the drag moved the check: " << Seen;

  // The splitter: a drag resizes the panel; Esc during another drag cancels it.
  splitterdrags::DragThenCancel(x, probe, SX, SY);
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
