// A form of the forms library on a private Xvfb: the probe program (probe/FormsProbe.cpp) opens a form
// with a panel, an edit and a button through the X11 back end; a screenshot shows the panel, real X
// input typed into the edit and clicked on the button reaches the form's events, and Alt+F4 closes the
// form and ends the program.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

TEST(FormsOnX11, FormShowsItsPanelTakesTypingAndClicksAndClosesOnAltF4) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  std::string root = kxtest::MakeTempDir("forms-probe-root");
  ChildProcess probe({kxtest::TestToolDir() + "/kx_forms_probe"},
                     x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  std::istringstream ready(probe.Expect("ready"));
  std::string word, backend;
  int cx = 0, cy = 0, cw = 0, ch = 0;
  ready >> word >> backend >> cx >> cy >> cw >> ch;
  ASSERT_EQ(word + " " + backend, "ready x11") << probe.Seen();
  ASSERT_GE(cw, 300) << probe.Seen();
  ASSERT_GE(ch, 150) << probe.Seen();

  // The panel fills the top 60 pixels of the client area with its colour, inside its one-pixel bevel
  // and clear of its centred caption; below it the form's face shows (clBtnFace, 212 208 200).
  EXPECT_EQ(x.WaitForPixels({{cx + 8, cy + 30, 32, 120, 200},
                             {cx + cw - 8, cy + 4, 32, 120, 200},
                             {cx + cw - 8, cy + ch - 8, 212, 208, 200}}),
            "");

  // Click into the edit (client 16,80 200x23), type, then press the button (client 16,120 100x27).
  auto at = [&](int X, int Y) { return std::to_string(cx + X) + " " + std::to_string(cy + Y); };
  ASSERT_TRUE(x.XdoTool("mousemove " + at(60, 91) + " click 1"));
  ASSERT_TRUE(x.XdoTool("type 'Kavrin 42'"));
  ASSERT_TRUE(x.XdoTool("mousemove " + at(66, 133) + " click 1"));
  EXPECT_EQ(probe.Expect("click"), "click Kavrin 42") << probe.Seen();

  ASSERT_TRUE(x.XdoTool("key alt+F4"));
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
  EXPECT_EQ(x.WaitForPixels({{cx + 8, cy + 30, 0, 0, 0}}), "") << "the form has gone from the screen";
}

} // namespace
