// Docking with the real pointer on a private Xvfb: the demo program (gallery/DockDemo.cpp) shows the
// gallery and reports where its panels are; xdotool drags a panel's caption to each side of the root,
// out to float (Ctrl held over a place that would dock it) and back by its float form's caption, drags a
// splitter, presses Escape in the middle of a drag, sizes a float form by its frame and clicks the form
// behind a float form, whose screen then matches the headless goldens. On the dock-site gallery it drags
// dock panels to each side, onto a panel and onto a tab, a tab out to float and back by a double click on
// the float caption, pins a panel and slides panels out of their bars and back by hovering, and drops on
// each arrow of the docking guides; Ctrl+Tab steps through the panels and Escape ends a guided drag.
// Screenshots of each step are kept in x11-shots/ of the build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

constexpr int kDocked = 3, kFloating = 4;
constexpr int kClient = 0, kLeft = 1, kTop = 2, kRight = 3, kBottom = 4;

struct Rect {
  int L = 0, T = 0, R = 0, B = 0;
};

struct Point {
  int X = 0, Y = 0;
  bool Given() const { return X != 0 || Y != 0; }
};

struct Place {
  int State = 0, Type = 0, L = 0, T = 0, R = 0, B = 0, CX = 0, CY = 0;
  Rect Float; // the float form's window, when floating
  // The dock-site gallery's: its tab, its tab container, its hide-bar section, its pin button.
  Point Tab, Bar, Pin;
  Rect Tabs;
  bool Shown = false, Sliding = false, Active = false;
};

Place ParsePlace(const std::string& ALine, std::string* AName = nullptr) {
  std::istringstream In(ALine);
  std::string AWord, AOwnName;
  Place P;
  In >> AWord >> AOwnName >> P.State >> P.Type >> P.L >> P.T >> P.R >> P.B >> P.CX >> P.CY;
  std::vector<std::string> W;
  for (std::string T; In >> T;)
    W.push_back(T);
  size_t I = 0;
  const auto N = [&W](size_t K) { return K < W.size() ? std::atoi(W[K].c_str()) : 0; };
  if (!W.empty() && W[0].find_first_not_of("-0123456789") == std::string::npos) {
    P.Float = {N(0), N(1), N(2), N(3)};
    I = 4;
  }
  for (; I < W.size(); ++I)
    if (W[I] == "shown")
      P.Shown = true;
    else if (W[I] == "sliding")
      P.Sliding = true;
    else if (W[I] == "active")
      P.Active = true;
    else if (W[I] == "tabs") {
      P.Tabs = {N(I + 1), N(I + 2), N(I + 3), N(I + 4)};
      I += 4;
    } else {
      Point& Q = W[I] == "tab" ? P.Tab : W[I] == "bar" ? P.Bar : P.Pin;
      Q = {N(I + 1), N(I + 2)};
      I += 2;
    }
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
  void Launch(const std::string& AStyle, const std::vector<std::string>& AMore = {}) {
    Probe.reset();
    Places.clear();
    std::vector<std::string> AArgs{kxtest::TestToolDir() + "/kavrin-dockdemo", "--report", "--style", AStyle};
    AArgs.insert(AArgs.end(), AMore.begin(), AMore.end());
    Probe = std::make_unique<ChildProcess>(
        AArgs, X.ClientEnvironment({"KAVRIN_ROOT=" + kxtest::MakeTempDir("dockdemo-root")}));
    ASSERT_TRUE(Probe->Started());
    // An address-sanitized start on a busy machine may take more than one patience to show the form.
    std::string AForm = Probe->Expect("form");
    for (int I = 0; I < 3 && AForm.empty(); ++I)
      AForm = Probe->Expect("form");
    FormRect = ParseRect(AForm, "form");
    ASSERT_GT(FormRect.R, FormRect.L) << Probe->Seen();
    Root = ParseRect(Probe->Expect("root"), "root");
    ASSERT_GT(Root.R, Root.L) << Probe->Seen();
    if (!AMore.empty()) Site = ParseRect(Probe->Expect("site"), "site");
    ReadUntilIdle();
    ASSERT_FALSE(Places.empty()) << Probe->Seen();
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
    return AwaitThat(AName,
                     [&](const Place& P) { return P.State == AState && (AType < 0 || P.Type == AType); });
  }
  // The next report of the panel that satisfies AWhat, then the rest of its batch; every panel's report
  // read on the way is kept (the others of a batch move with it, and later drags start from them).
  template <class TWhat> Place AwaitThat(const std::string& AName, TWhat AWhat) {
    for (std::string L = Probe->Expect("panel "); !L.empty(); L = Probe->Expect("panel ")) {
      std::string AOwnName;
      const Place P = ParsePlace(L, &AOwnName);
      Places[AOwnName] = P;
      if (AOwnName == AName && AWhat(P)) {
        ReadUntilIdle();
        return P;
      }
    }
    ADD_FAILURE() << AName << " never came where it was awaited\n" << Probe->Seen();
    return Place();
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
  Rect FormRect, Root, Site;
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

// The dock-site gallery in the standard look (with the docking guides when AGuides).
class DockSiteOnX11 : public DockingOnX11 {
 protected:
  void SetUp() override {
    if (!X.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    Shots = kxtest::TestBuildDir() + "/x11-shots";
    ASSERT_EQ(X.Run("mkdir -p '" + Shots + "'"), 0);
  }
  void LaunchSite(bool AGuides) {
    Launch("standard", AGuides ? std::vector<std::string>{"--form", "site", "--guides"}
                               : std::vector<std::string>{"--form", "site"});
    // The form active, as the headless goldens show it.
    ASSERT_TRUE(X.XdoTool(Move(FormRect.L + 300, FormRect.T + 10) + "click 1"));
  }
  // The headless golden of that name.
  kxtest::RgbaImage Golden(const std::string& AName) {
    const std::string Here = KAVRIN_GOLDEN_DIR;
    kxtest::RgbaImage G;
    EXPECT_TRUE(kxtest::ReadPngImage(Here.substr(0, Here.rfind("/x11/")) + "/golden/" + AName, G)) << AName;
    return G;
  }
  // Waits until the screen shows the golden at those points of it, then counts the pixels that differ.
  int DifferFromGolden(const kxtest::RgbaImage& G, std::initializer_list<std::pair<int, int>> AAt,
                       const std::string& AShot) {
    std::vector<kxtest::ScreenSpot> Spots;
    for (const auto& [GX, GY] : AAt) {
      const std::uint8_t* C = G.At(GX, GY);
      Spots.push_back({FormRect.L + GX, FormRect.T + GY, C[0], C[1], C[2]});
    }
    EXPECT_EQ(X.WaitForPixels(Spots), "");
    std::vector<std::uint8_t> Rgb;
    EXPECT_TRUE(X.ScreenPixels(Rgb, Shots + "/docking_" + AShot + ".png"));
    return kxtest::ScreenPixelsDifferingFrom(G, Rgb, X.Width(), FormRect.L, FormRect.T);
  }
};

TEST_F(DockSiteOnX11, PanelsDragToEachSideOntoAPanelAndOntoATab) {
  LaunchSite(false);
  const int MidX = (Root.L + Root.R) / 2, MidY = (Root.T + Root.B) / 2;
  // Along each edge of the site's client area (a panel already there may share a side container with it).
  struct Case {
    const char* Side;
    int X, Y;
    int Place::*Edge;
    int Root;
  };
  const Case kCases[] = {{"top", MidX, Root.T + 3, &Place::T, Root.T},
                         {"left", Root.L + 3, MidY, &Place::L, Root.L},
                         {"right", Root.R - 3, MidY, &Place::R, Root.R}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Side);
    const Place P = Places["Properties"];
    Drag(P.CX, P.CY, C.X, C.Y);
    const Place Q = AwaitThat("Properties", [&C](const Place& A) { return A.*C.Edge == C.Root; });
    EXPECT_EQ(Q.State, kDocked);
    Shot(std::string("site_properties_") + C.Side);
  }
  // Onto the middle of another panel: the two share a tab container.
  const Place O = Places["Output"], P = Places["Properties"];
  Drag(P.CX, P.CY, (O.L + O.R) / 2, (O.T + O.B) / 2);
  const Place Q = AwaitThat("Properties", [](const Place& A) { return A.Tab.Given(); });
  EXPECT_EQ(Q.Type, kClient);
  const Place O2 = Places["Output"];
  EXPECT_EQ(O2.Tab.Y, Q.Tab.Y) << "the tabs of one container\n" << Probe->Seen();
  Shot("site_onto_panel");
  // Onto a tab of the client's container: the panel becomes its fourth page.
  const Place T = Places["Toolbox"], N = Places["Notes"];
  Drag(T.CX, T.CY, N.Tab.X, N.Tab.Y);
  const Place T2 = AwaitThat("Toolbox", [](const Place& A) { return A.Tab.Given(); });
  EXPECT_EQ(T2.Tab.Y, Places["Notes"].Tab.Y) << Probe->Seen();
  EXPECT_EQ(T2.Tabs.L, Places["Notes"].Tabs.L);
  Shot("site_onto_tab");
  // Explorer onto the bottom edge, where Output and Properties share their container: all of it stays
  // inside the site's client area, down to its bottom edge.
  const Place E = Places["Explorer"];
  Drag(E.CX, E.CY, MidX, Root.B - 3);
  const Place E2 = AwaitThat("Explorer", [this](const Place& A) { return A.B == Root.B; });
  EXPECT_EQ(E2.State, kDocked);
  for (const char* AName : {"Explorer", "Output", "Properties"}) {
    const Place A = Places[AName];
    EXPECT_TRUE(A.T >= Root.T && A.B <= Root.B && A.L >= Root.L && A.R <= Root.R)
        << AName << " " << A.L << " " << A.T << " " << A.R << " " << A.B;
  }
  Shot("site_explorer_bottom");
}

TEST_F(DockSiteOnX11, ATabDraggedOutFloatsAndADoubleClickOnItsFloatCaptionPutsItBack) {
  LaunchSite(false);
  const Place L = Places["Log"];
  ASSERT_TRUE(L.Tab.Given()) << Probe->Seen();
  Drag(L.Tab.X, L.Tab.Y, (Root.L + Root.R) / 2, (Root.T + Root.B) / 2, "keydown ctrl ");
  ASSERT_TRUE(X.XdoTool("keyup ctrl"));
  const Place F = Await("Log", kFloating);
  ASSERT_EQ(F.State, kFloating) << Probe->Seen();
  Shot("site_log_floating");
  ASSERT_TRUE(X.XdoTool(Move(F.CX, F.CY) + "click --repeat 2 --delay 80 1"));
  const Place B = AwaitThat("Log", [](const Place& A) { return A.State == kDocked && A.Tab.Given(); });
  EXPECT_EQ(B.Tabs.L, Places["Start"].Tabs.L) << "back in its container";
  EXPECT_EQ(B.Tab.X, L.Tab.X) << "at its own tab";
}

// Hovering the bottom bar's button slides its panel out until it stands as the headless golden shows it;
// the mouse moving away brings it back and the screen is as before. A panel pinned by its caption
// button goes to its bar and comes out and back the same way.
TEST_F(DockSiteOnX11, APanelSlidesOutOfItsBarOnHoverAndBackWhenTheMouseLeaves) {
  LaunchSite(false);
  const kxtest::RgbaImage G = Golden("site_standard_96.png");
  std::vector<std::uint8_t> ABefore;
  ASSERT_TRUE(X.ScreenPixels(ABefore, Shots + "/docking_site_before.png"));
  const Place S = Places["Stack"];
  ASSERT_TRUE(S.Bar.Given()) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(Move(S.Bar.X, S.Bar.Y)));
  const Place Out = AwaitThat("Stack", [](const Place& A) { return A.Shown; });
  // Its caption and its middle, as the golden has them.
  EXPECT_EQ(DifferFromGolden(G,
                             {{Out.CX - FormRect.L, Out.CY - FormRect.T},
                              {(Out.L + Out.R) / 2 - FormRect.L, (Out.T + Out.B) / 2 - FormRect.T}},
                             "site_slid_out"),
            0)
      << "pixels of the screen that differ from the headless golden";
  const Place Start = Places["Start"];
  ASSERT_TRUE(X.XdoTool(Move((Start.L + Start.R) / 2, Start.T + 20)));
  AwaitThat("Stack", [](const Place& A) { return !A.Shown && !A.Sliding && A.Bar.Given(); });
  // Back where it came from: the screen as it was before (under the mouse's window, nothing moved).
  std::vector<kxtest::ScreenSpot> Spots;
  const auto At = [&](int SX, int SY) {
    const std::uint8_t* C = &ABefore[3 * (static_cast<size_t>(SY) * static_cast<size_t>(X.Width()) + SX)];
    Spots.push_back({SX, SY, C[0], C[1], C[2]});
  };
  At(Out.CX, Out.CY);
  At((Out.L + Out.R) / 2, (Out.T + Out.B) / 2);
  EXPECT_EQ(X.WaitForPixels(Spots), "");
  std::vector<std::uint8_t> AAfter;
  ASSERT_TRUE(X.ScreenPixels(AAfter, Shots + "/docking_site_back.png"));
  EXPECT_TRUE(AAfter == ABefore) << "the screen after the slide back differs from the screen before";

  // Pinned by its caption button, Output goes to the bottom bar, comes out on hover and back.
  const Place O = Places["Output"];
  ASSERT_TRUE(O.Pin.Given()) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(Move(O.Pin.X, O.Pin.Y) + "click 1 " + Move((Start.L + Start.R) / 2, Start.T + 20)));
  const Place OB =
      AwaitThat("Output", [](const Place& A) { return A.Bar.Given() && !A.Shown && !A.Sliding; });
  Shot("site_output_pinned");
  ASSERT_TRUE(X.XdoTool(Move(OB.Bar.X, OB.Bar.Y)));
  AwaitThat("Output", [](const Place& A) { return A.Shown; });
  ASSERT_TRUE(X.XdoTool(Move((Start.L + Start.R) / 2, Start.T + 20)));
  AwaitThat("Output", [](const Place& A) { return !A.Shown && !A.Sliding; });
}

// With the guides: a drag over the client's page shows the centre guide there and the edge guides on the
// site, as the headless golden has them; a drop on each arrow docks there.
TEST_F(DockSiteOnX11, ADropOnEachGuideArrowDocksThere) {
  LaunchSite(true);
  const kxtest::RgbaImage G = Golden("guides_96.png");
  // Pressed on the caption, moved off it and over the page (the guides show over the site, not over the
  // dragged panel itself); once the top edge guide shows (the golden's, in the middle of the site's top
  // edge), on to (X1, Y1).
  const auto GuidedDrag = [&](const Place& P, int X1, int Y1) {
    const Place St = Places["Start"];
    ASSERT_TRUE(X.XdoTool(Move(P.CX, P.CY) + "mousedown 1 " + Move(P.CX + 8, P.CY) +
                          Move(P.CX + 8, P.CY - 40) + Move((St.L + St.R) / 2, (St.T + St.B) / 2)));
    const int TX = (Site.L + Site.R) / 2 - FormRect.L, TY = Site.T + 14 - FormRect.T;
    const std::uint8_t* C = G.At(TX, TY);
    ASSERT_EQ(X.WaitForPixels({{FormRect.L + TX, FormRect.T + TY, C[0], C[1], C[2]}}), "");
    ASSERT_TRUE(X.XdoTool(Move(X1, Y1)));
  };
  // Output's caption dragged to the page's left arrow: the screen as the golden, then the drop puts it
  // on the left of the page's area.
  {
    const Place O = Places["Output"], St = Places["Start"];
    const int MX = (St.L + St.R) / 2, MY = (St.T + St.B) / 2;
    GuidedDrag(O, MX, MY);
    ASSERT_TRUE(X.XdoTool(Move(MX - 28, MY)));
    EXPECT_EQ(DifferFromGolden(G,
                               {{MX - 28 - FormRect.L, MY - FormRect.T}, {MX - FormRect.L, MY - FormRect.T}},
                               "site_guides"),
              0)
        << "pixels of the screen that differ from the headless golden";
    ASSERT_TRUE(X.XdoTool("mouseup 1"));
    const Place Q = Await("Output", kDocked, kLeft);
    EXPECT_EQ(Q.L, St.Tabs.L) << Probe->Seen();
  }
  // Then Properties onto each arrow. The page's guide: the row's own sides (just before or after the
  // pages' container) and the tab arrow; its top and bottom arrows are disabled in a row, so those are
  // tried on Explorer's guide (alone on the left). Each await tells the new place from the one before.
  enum TWhere { wBefore, wAfter, wAbove, wBelow, wSiteLeft, wSiteTop, wSiteRight, wSiteBottom, wPage };
  struct Case {
    const char* Arrow;
    const char* Target; // whose guide, else the site's edge guide
    int DX, DY;         // from the guide's middle, or the side of the site
    TWhere Where;
  };
  const Case kCases[] = {
      {"centre left", "Start", -28, 0, wBefore},  {"centre right", "Start", 28, 0, wAfter},
      {"centre top", "Explorer", 0, -28, wAbove}, {"centre bottom", "Explorer", 0, 28, wBelow},
      {"site left", nullptr, -1, 0, wSiteLeft},   {"site top", nullptr, 0, -1, wSiteTop},
      {"site right", nullptr, 1, 0, wSiteRight},  {"site bottom", nullptr, 0, 1, wSiteBottom},
      {"centre tab", "Start", 0, 0, wPage}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Arrow);
    const Place P = Places["Properties"], St = Places["Start"], E = Places["Explorer"];
    int AX, AY;
    if (C.Target) {
      const Place T = Places[C.Target];
      AX = (T.L + T.R) / 2 + C.DX;
      AY = (T.T + T.B) / 2 + C.DY;
    } else {
      // 12 pixels in from the site's edge, in the middle of it.
      AX = C.DX < 0 ? Site.L + 12 : C.DX > 0 ? Site.R - 12 : (Site.L + Site.R) / 2;
      AY = C.DY < 0 ? Site.T + 12 : C.DY > 0 ? Site.B - 12 : (Site.T + Site.B) / 2;
    }
    GuidedDrag(P, AX, AY);
    // Off the edge guide's place at once: it lies over a hide bar, whose panel would slide out under a
    // pointer resting there and cover the next caption.
    ASSERT_TRUE(X.XdoTool("mouseup 1 " + Move((St.L + St.R) / 2, (St.T + St.B) / 2)));
    const Rect R = Root;
    const Place Q = AwaitThat("Properties", [&C, &St, &E, &R](const Place& A) {
      if (A.State != kDocked) return false;
      switch (C.Where) {
      case wBefore:
        return A.T == St.Tabs.T && A.R <= St.Tabs.R && !A.Tab.Given();
      case wAfter:
        return A.T == St.Tabs.T && A.L >= St.Tabs.L && !A.Tab.Given();
      case wAbove:
        return A.L == E.L && A.T == E.T;
      case wBelow:
        return A.L == E.L && A.B == E.B;
      case wSiteLeft:
        return A.L == R.L && A.T == R.T && A.B == R.B;
      case wSiteTop:
        return A.T == R.T && A.L == R.L && A.R == R.R;
      case wSiteRight:
        return A.R == R.R && A.T == R.T && A.B == R.B;
      case wSiteBottom:
        return A.B == R.B && A.L == R.L && A.R == R.R;
      case wPage:
        return A.Tab.Given();
      }
      return false;
    });
    // Beside its target on the arrow's side, with the places the same batch brought.
    const Rect Tabs = Places["Start"].Tabs;
    const Place E2 = Places["Explorer"];
    switch (C.Where) {
    case wBefore:
      EXPECT_LE(Q.R, Tabs.L) << Probe->Seen();
      break;
    case wAfter:
      EXPECT_GE(Q.L, Tabs.R) << Probe->Seen();
      break;
    case wAbove:
      EXPECT_LE(Q.B, E2.T) << Probe->Seen();
      break;
    case wBelow:
      EXPECT_GE(Q.T, E2.B) << Probe->Seen();
      break;
    case wPage:
      EXPECT_EQ(Q.Tabs.L, Tabs.L) << "a page of the pages' container";
      break;
    default:
      break;
    }
    Shot(std::string("site_guide_") + C.Arrow);
  }
}

// Ctrl+Tab from inside the active panel activates another dock panel, Ctrl+Shift+Tab the one before it
// again.
TEST_F(DockSiteOnX11, CtrlTabStepsThroughTheDockPanelsAndBack) {
  LaunchSite(false);
  const Place E = Places["Explorer"];
  ASSERT_TRUE(X.XdoTool(Move((E.L + E.R) / 2, (E.T + E.B) / 2) + "click 1"));
  if (!Places["Explorer"].Active) AwaitThat("Explorer", [](const Place& A) { return A.Active; });
  const size_t ABefore = Probe->Seen().size();
  ASSERT_TRUE(X.XdoTool("key ctrl+Tab"));
  // The next report names another panel active.
  std::string ANext;
  for (std::string L = Probe->Expect("panel "); !L.empty(); L = Probe->Expect("panel ")) {
    std::string AName;
    const Place P = ParsePlace(L, &AName);
    Places[AName] = P;
    if (P.Active && AName != "Explorer") {
      ANext = AName;
      break;
    }
  }
  ASSERT_FALSE(ANext.empty()) << Probe->Seen().substr(ABefore);
  ReadUntilIdle();
  EXPECT_FALSE(Places["Explorer"].Active);
  ASSERT_TRUE(X.XdoTool("key ctrl+shift+Tab"));
  AwaitThat("Explorer", [](const Place& A) { return A.Active; });
  EXPECT_FALSE(Places[ANext].Active) << ANext;
}

// Escape in the middle of a guided drag hides the guides and leaves the panel where it was.
TEST_F(DockSiteOnX11, EscapeInTheMiddleOfAGuidedDragHidesTheGuides) {
  LaunchSite(true);
  std::vector<std::uint8_t> ABefore;
  ASSERT_TRUE(X.ScreenPixels(ABefore));
  const kxtest::RgbaImage G = Golden("guides_96.png");
  const Place P = Places["Properties"], St = Places["Start"];
  const std::string OverThePage = Move((St.L + St.R) / 2, (St.T + St.B) / 2);
  ASSERT_TRUE(X.XdoTool(Move(P.CX, P.CY) + "mousedown 1 " + Move(P.CX - 8, P.CY) + Move(P.CX - 8, P.CY + 40) +
                        OverThePage));
  // The top edge guide shows.
  const int TX = (Site.L + Site.R) / 2, TY = Site.T + 14;
  const std::uint8_t* C = G.At(TX - FormRect.L, TY - FormRect.T);
  ASSERT_EQ(X.WaitForPixels({{TX, TY, C[0], C[1], C[2]}}), "");
  ASSERT_TRUE(X.XdoTool("key Escape"));
  // Gone again: the screen there as before the drag.
  const std::uint8_t* B = &ABefore[3 * (static_cast<size_t>(TY) * static_cast<size_t>(X.Width()) + TX)];
  EXPECT_EQ(X.WaitForPixels({{TX, TY, B[0], B[1], B[2]}}), "");
  ASSERT_TRUE(X.XdoTool("mouseup 1"));
  Shot("site_guides_escaped");
  // A drag that lands after it shows in its report that Properties went nowhere before.
  const size_t AFrom = Probe->Seen().size();
  const Place T = Places["Toolbox"];
  ASSERT_TRUE(X.XdoTool(Move(T.CX, T.CY) + "mousedown 1 " + Move(T.CX + 8, T.CY) + Move(T.CX + 8, T.CY + 40) +
                        OverThePage));
  ASSERT_EQ(X.WaitForPixels({{TX, TY, C[0], C[1], C[2]}}), "");
  ASSERT_TRUE(X.XdoTool(Move(Site.L + 12, (Site.T + Site.B) / 2) + "mouseup 1"));
  AwaitThat("Toolbox", [this](const Place& A) { return A.L == Root.L && A.State == kDocked; });
  std::istringstream In(Probe->Seen().substr(AFrom));
  for (std::string ALine; std::getline(In, ALine);)
    if (ALine.rfind("panel Properties ", 0) == 0) {
      const Place Q = ParsePlace(ALine);
      EXPECT_EQ(std::make_pair(Q.State, Q.Type), std::make_pair(P.State, P.Type)) << ALine;
    }
}

} // namespace
