// The splitter on a private Xvfb, through the probe program (probe/SplitterProbe.cpp) and real X input: a
// mouse drag on the splitter resizes the panel beside it; Esc during another drag (through the edit that
// is the form's active control) cancels it, so its release changes nothing (screenshots in x11-shots/ of
// the build tree).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProbeLines.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"
#include "tests/ui/controls/x11/SplitterDrags.h"

namespace {

TEST(SplitterOnX11, DragResizesAndEscCancels) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  const std::string Shots = kxtest::TestBuildDir() + "/x11-shots";
  x.Run("mkdir -p '" + Shots + "'");
  const std::string root = kxtest::MakeTempDir("splitter-probe-root");
  kxtest::ChildProcess probe({kxtest::TestToolDir() + "/kx_splitter_probe"},
                             x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  int Left = 0, Top = 0, SX = 0, SY = 0;
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("ready"), "ready", Left, Top)) << probe.Seen();
  ASSERT_TRUE(kxtest::ReadPoint(probe.Expect("splitter"), "splitter", SX, SY)) << probe.Seen();

  splitterdrags::DragThenCancel(x, probe, SX, SY, Shots + "/splitter_dragged.png");
  EXPECT_EQ(probe.Wait(), 0);
}

} // namespace
