// Docking with the real pointer on a private Xvfb: the demo program (gallery/DockDemo.cpp) shows the
// gallery and reports where its panels are; xdotool drags a panel's caption to each side of the root,
// out to float (Ctrl held over a place that would dock it) and back by its float form's caption, drags a
// splitter, presses Escape in the middle of a drag, sizes a float form by its frame and clicks the form
// behind a float form, whose screen then matches the headless goldens. Screenshots of each step are kept
// in x11-shots/ of the build tree.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

constexpr int kDocked = 3, kFloating = 4;
constexpr int kLeft = 1, kTop = 2, kRight = 3, kBottom = 4;

struct Rect {
  int L = 0, T = 0, R = 0, B = 0;
};

struct Place {
  int State = 0, Type = 0, L = 0, T = 0, R = 0, B = 0, CX = 0, CY = 0;
  Rect Float; // the float form's window, when floating
};

Place ParsePlace(const std::string& ALine, std::string* AName = nullptr) {
  std::istringstream In(ALine);
  std::string AWord, AOwnName;
  Place P;
  In >> AWord >> AOwnName >> P.State >> P.Type >> P.L >> P.T >> P.R >> P.B >> P.CX >> P.CY;
  In >> P.Float.L >> P.Float.T >> P.Float.R >> P.Float.B;
  if (AName) *AName = AOwnName;
  return P;
}

Rect ParseRect(const std::string& ALine, const std::string& AWord) {
  std::istringstream In(ALine);
  std::string W;
  Rect R;
  In >> W >> R.L >> R.T >> R.R >> R.B;
  return W == AWord ? R : Rect();
}

std::string Move(int X, int Y) {
  return "mousemove " + std::to_string(X) + " " + std::to_string(Y) + " ";
}

class DockingOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    Shots = kxtest::TestBuildDir() + "/x11-shots";
    ASSERT_EQ(X.Run("mkdir -p '" + Shots + "'"), 0);
    Launch("standard");
  }
  // Starts the demo program in that look (the one running before ends) and reads its first report.
  void Launch(const std::string& AStyle) {
    Probe.reset();
    Places.clear();
    Probe = std::make_unique<ChildProcess>(
        std::vector<std::string>{kxtest::TestToolDir() + "/kavrin-dockdemo", "--report", "--style", AStyle},
        X.ClientEnvironment({"KAVRIN_ROOT=" + kxtest::MakeTempDir("dockdemo-root")}));
    ASSERT_TRUE(Probe->Started());
    FormRect = ParseRect(Probe->Expect("form"), "form");
    Root = ParseRect(Probe->Expect("root"), "root");
    ASSERT_GT(Root.R, Root.L) << Probe->Seen();
    ReadUntilIdle();
    ASSERT_EQ(Places.count("Tools"), 1u) << Probe->Seen();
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
  Rect FormRect, Root;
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

// A float form's frame dragged by its right edge and by its bottom left corner: the form follows and
// its panel with it.
TEST_F(DockingOnX11, AFloatFormSizesByItsFrame) {
  struct Case {
    const char* What;
    bool Right; // the right edge, else the bottom left corner
    int DX, DY;
    Rect Change; // what the form's edges do
  };
  const Case kCases[] = {{"right edge", true, 40, 0, {0, 0, 40, 0}},
                         {"bottom left corner", false, -30, 20, {-30, 0, 0, 20}}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    const Place P = Places["Search"];
    ASSERT_EQ(P.State, kFloating) << Probe->Seen();
    const Rect F = P.Float;
    const int X0 = C.Right ? F.R - 2 : F.L + 1, Y0 = C.Right ? (F.T + F.B) / 2 : F.B - 2;
    ASSERT_TRUE(X.XdoTool(Move(X0, Y0) + "mousedown 1 " + Move(X0 + C.DX / 2, Y0 + C.DY / 2) +
                          Move(X0 + C.DX, Y0 + C.DY) + "mouseup 1"));
    const Place Q = Await("Search", kFloating);
    EXPECT_EQ(Q.Float.L, F.L + C.Change.L) << Probe->Seen();
    EXPECT_EQ(Q.Float.T, F.T + C.Change.T);
    EXPECT_EQ(Q.Float.R, F.R + C.Change.R);
    EXPECT_EQ(Q.Float.B, F.B + C.Change.B);
    EXPECT_EQ(Q.R - Q.L, P.R - P.L + C.Change.R - C.Change.L) << "the panel fills the form";
    EXPECT_EQ(Q.B - Q.T, P.B - P.T + C.Change.B - C.Change.T);
  }
  Shot("float_sized");
}

// A click on the form's caption activates the form and leaves the float form in front of it: the screen
// is then the headless golden of the gallery in each look, and a press on the float form's caption,
// where the form lies behind it, drags the float form's panel.
TEST_F(DockingOnX11, TheFormClickedKeepsItsFloatFormInFrontAsTheGoldensShow) {
  struct Case {
    const char* Style;
    const char* Golden;
  };
  const Case kCases[] = {{"standard", "gallery_96.png"}, {"native", "gallery_native_96.png"}};
  // The headless tests' goldens, in the folder above this one.
  const std::string Here = KAVRIN_GOLDEN_DIR;
  const std::string Goldens = Here.substr(0, Here.rfind("/x11/")) + "/golden/";
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Style);
    Launch(C.Style);
    kxtest::RgbaImage Golden;
    ASSERT_TRUE(kxtest::ReadPngImage(Goldens + C.Golden, Golden));
    ASSERT_TRUE(X.XdoTool(Move(FormRect.L + 300, FormRect.T + 10) + "click 1"));
    // The form's caption and the float form's as the golden has them: active and inactive.
    const Place S = Places["Search"];
    std::vector<kxtest::ScreenSpot> Spots;
    for (const auto& [GX, GY] : {std::pair{300, 10}, std::pair{S.CX - FormRect.L, S.CY - FormRect.T}}) {
      const std::uint8_t* G = Golden.At(GX, GY);
      Spots.push_back({FormRect.L + GX, FormRect.T + GY, G[0], G[1], G[2]});
    }
    EXPECT_EQ(X.WaitForPixels(Spots), "");
    std::vector<std::uint8_t> Rgb;
    ASSERT_TRUE(X.ScreenPixels(Rgb, Shots + "/docking_gallery_" + C.Style + ".png"));
    EXPECT_EQ(kxtest::ScreenPixelsDifferingFrom(Golden, Rgb, X.Width(), FormRect.L, FormRect.T), 0)
        << "pixels of the screen that differ from the headless golden";
    Drag(S.CX, S.CY, Root.R - 3, (Root.T + Root.B) / 2);
    ASSERT_EQ(Await("Search", kDocked, kRight).Type, kRight) << Probe->Seen();
  }
}

} // namespace
