// Docking with the real pointer on a private Xvfb: the demo program (gallery/DockDemo.cpp) shows the
// gallery and reports where its panels are; xdotool drags a panel's caption to each side of the root,
// out to float (Ctrl held over a place that would dock it) and back by its float form's caption, drags a
// splitter, and presses Escape in the middle of a drag. Screenshots of each step are kept in x11-shots/ of
// the build tree.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

constexpr int kDocked = 3, kFloating = 4;
constexpr int kLeft = 1, kTop = 2, kRight = 3, kBottom = 4;

struct Place {
  int State = 0, Type = 0, L = 0, T = 0, R = 0, B = 0, CX = 0, CY = 0;
};

Place ParsePlace(const std::string& ALine, std::string* AName = nullptr) {
  std::istringstream In(ALine);
  std::string AWord, AOwnName;
  Place P;
  In >> AWord >> AOwnName >> P.State >> P.Type >> P.L >> P.T >> P.R >> P.B >> P.CX >> P.CY;
  if (AName) *AName = AOwnName;
  return P;
}

std::string Move(int X, int Y) {
  return "mousemove " + std::to_string(X) + " " + std::to_string(Y) + " ";
}

class DockingOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    Probe = std::make_unique<ChildProcess>(
        std::vector<std::string>{kxtest::TestToolDir() + "/kavrin-dockdemo", "--report"},
        X.ClientEnvironment({"KAVRIN_ROOT=" + kxtest::MakeTempDir("dockdemo-root")}));
    ASSERT_TRUE(Probe->Started());
    std::istringstream In(Probe->Expect("root"));
    std::string AWord;
    In >> AWord >> Root.L >> Root.T >> Root.R >> Root.B;
    ASSERT_EQ(AWord, "root") << Probe->Seen();
    ReadUntilIdle();
    ASSERT_EQ(Places.count("Tools"), 1u) << Probe->Seen();
    Shots = kxtest::TestBuildDir() + "/x11-shots";
    ASSERT_EQ(X.Run("mkdir -p '" + Shots + "'"), 0);
  }
  // The reports up to the next "idle", into Places.
  void ReadUntilIdle() {
    for (std::string L = Probe->Expect(""); !L.empty() && L != "idle"; L = Probe->Expect("")) {
      std::string AName;
      const Place P = ParsePlace(L, &AName);
      if (L.rfind("panel ", 0) == 0) Places[AName] = P;
    }
  }
  // The next report of the panel in that state and type.
  Place Await(const std::string& AName, int AState, int AType = -1) {
    const std::string APrefix =
        "panel " + AName + " " + std::to_string(AState) + (AType >= 0 ? " " + std::to_string(AType) : "");
    const std::string L = Probe->Expect(APrefix);
    ReadUntilIdle();
    if (!L.empty()) Places[AName] = ParsePlace(L);
    return L.empty() ? Place() : ParsePlace(L);
  }
  // Presses at (X0, Y0), moves along the caption and off it, goes to (X1, Y1) and lets go there (after
  // AKeys, if any).
  void Drag(int X0, int Y0, int X1, int Y1, const std::string& AKeys = "") {
    ASSERT_TRUE(X.XdoTool(Move(X0, Y0) + "mousedown 1 " + Move(X0 + 8, Y0) + Move(X0 + 8, Y0 + 40) +
                          Move((X0 + X1) / 2, (Y0 + Y1) / 2) + Move(X1, Y1) + AKeys + "mouseup 1"));
  }
  void Shot(const std::string& AName) { EXPECT_TRUE(X.Screenshot(Shots + "/docking_" + AName + ".png")); }

  kxtest::XvfbSession X;
  std::unique_ptr<ChildProcess> Probe;
  Place Root;
  std::map<std::string, Place> Places;
  std::string Shots;
};

TEST_F(DockingOnX11, APanelDragsToEachSideOutToFloatAndBack) {
  const int MidX = (Root.L + Root.R) / 2, MidY = (Root.T + Root.B) / 2;
  struct Case {
    const char* Side;
    int X, Y, Type;
  };
  // Just inside each edge of the root: the outermost zones are hit first.
  const Case kCases[] = {{"right", Root.R - 3, MidY, kRight},
                         {"top", MidX, Root.T + 3, kTop},
                         {"bottom", MidX, Root.B - 3, kBottom},
                         {"left", Root.L + 3, MidY, kLeft}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Side);
    const Place P = Places["Tools"];
    Drag(P.CX, P.CY, C.X, C.Y);
    const Place Q = Await("Tools", kDocked, C.Type);
    ASSERT_EQ(Q.Type, C.Type) << Probe->Seen();
    Shot(std::string("tools_") + C.Side);
  }
  // Out over the client with Ctrl held: it floats.
  const Place P = Places["Tools"];
  Drag(P.CX, P.CY, MidX, MidY, "keydown ctrl ");
  ASSERT_TRUE(X.XdoTool("keyup ctrl"));
  const Place F = Await("Tools", kFloating);
  ASSERT_EQ(F.State, kFloating) << Probe->Seen();
  Shot("tools_floating");
  // Back by its float form's caption onto the left edge.
  Drag(F.CX, F.CY, Root.L + 3, MidY);
  ASSERT_EQ(Await("Tools", kDocked, kLeft).Type, kLeft) << Probe->Seen();
}

TEST_F(DockingOnX11, ASplitterDragMovesTheBoundary) {
  const Place A = Places["Properties"], B = Places["Layers"];
  ASSERT_EQ(A.B, B.T) << Probe->Seen();
  // Pressed on the boundary between the two, 40 pixels down.
  const int X0 = (A.L + A.R) / 2, Y0 = A.B - 2;
  ASSERT_TRUE(X.XdoTool(Move(X0, Y0) + "mousedown 1 " + Move(X0, Y0 + 20) + Move(X0, Y0 + 40) + "mouseup 1"));
  const Place A2 = Await("Properties", kDocked);
  EXPECT_NEAR(A2.B - A.B, 40, 2) << Probe->Seen();
  EXPECT_NEAR(Places["Layers"].T, A2.B, 0) << Probe->Seen();
  Shot("splitter");
}

TEST_F(DockingOnX11, EscapeInTheMiddleOfADragLeavesThePanelWhereItWas) {
  const Place L = Places["Layers"];
  ASSERT_TRUE(X.XdoTool(Move(L.CX, L.CY) + "mousedown 1 " + Move(L.CX - 40, L.CY + 40) +
                        Move(Root.L + 3, (Root.T + Root.B) / 2) + "key Escape mouseup 1"));
  // Then a drag that does land, whose report shows that nothing came before it.
  const size_t ABefore = Probe->Seen().size();
  const Place T = Places["Tools"];
  Drag(T.CX, T.CY, Root.R - 3, (Root.T + Root.B) / 2);
  ASSERT_EQ(Await("Tools", kDocked, kRight).Type, kRight) << Probe->Seen();
  // Layers moved only with its container, never to another place.
  std::istringstream In(Probe->Seen().substr(ABefore));
  for (std::string ALine; std::getline(In, ALine);)
    if (ALine.rfind("panel Layers ", 0) == 0) {
      const Place P = ParsePlace(ALine);
      EXPECT_EQ(std::make_pair(P.State, P.Type), std::make_pair(kDocked, L.Type)) << ALine;
    }
}

} // namespace
