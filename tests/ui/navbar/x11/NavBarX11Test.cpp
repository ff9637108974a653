// The navigation bar with the real pointer and keyboard on a private Xvfb: the demo program
// (gallery/NavBarDemo.cpp) shows the gallery and reports its nav bars; xdotool clicks a group caption,
// wheels over the links, drags a link onto another group's caption, and walks the links with the keys.
// Screenshots of each step are kept in x11-shots/ of the build tree.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

struct Spot {
  int X = 0, Y = 0;
};

struct Bar {
  std::map<std::string, Spot> Captions, Links;
  std::map<std::string, std::string> Groups; // caption: links joined by commas
  std::string Active;
  int Top = -1;
  bool Focused = false;
};

std::string Move(int X, int Y) {
  return "mousemove " + std::to_string(X) + " " + std::to_string(Y) + " ";
}

class NavBarOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    Probe = std::make_unique<ChildProcess>(
        std::vector<std::string>{kxtest::TestToolDir() + "/kavrin-navbardemo", "--report"},
        X.ClientEnvironment({"KAVRIN_ROOT=" + kxtest::MakeTempDir("navbardemo-root")}));
    ASSERT_TRUE(Probe->Started());
    ASSERT_TRUE(ReadUntilIdle()) << Probe->Seen();
    ASSERT_EQ(Bars[0].Active, "Mail") << Probe->Seen();
    Shots = kxtest::TestBuildDir() + "/x11-shots";
    ASSERT_EQ(X.Run("mkdir -p '" + Shots + "'"), 0);
  }
  // The reports up to the next "idle"; false when the program said nothing more.
  bool ReadUntilIdle() {
    bool AAny = false;
    for (std::string L = Probe->Expect(""); !L.empty(); L = Probe->Expect("")) {
      if (L == "idle") return true;
      AAny = true;
      std::istringstream In(L);
      std::string AWord, AName;
      int N = 0;
      In >> AWord >> N;
      Bar& B = Bars[N];
      if (AWord == "bar") {
        // Each report of a bar lists all its captions and links again.
        B.Captions.clear();
        B.Links.clear();
      } else if (AWord == "caption" || AWord == "link") {
        Spot S;
        In >> AName >> S.X >> S.Y;
        (AWord == "caption" ? B.Captions : B.Links)[AName] = S;
      } else if (AWord == "group") {
        In >> AName >> B.Groups[AName];
      } else if (AWord == "state") {
        int AFocused = 0;
        In >> B.Active >> B.Top >> AFocused;
        B.Focused = AFocused != 0;
      } else if (AWord == "clicked") {
        In >> AName;
        Clicked.push_back(std::to_string(N) + " " + AName);
        return true; // said at once, with no report after it unless something else changed
      }
    }
    return AAny;
  }
  // Reads reports until the condition holds or the program falls silent.
  template <typename TCondition> bool AwaitState(const TCondition& ACondition) {
    for (int I = 0; I < 20 && !ACondition(); ++I)
      if (!ReadUntilIdle()) break;
    return ACondition();
  }
  void Shot(const std::string& AName) { EXPECT_TRUE(X.Screenshot(Shots + "/navbar_" + AName + ".png")); }

  kxtest::XvfbSession X;
  std::unique_ptr<ChildProcess> Probe;
  std::map<int, Bar> Bars;
  std::vector<std::string> Clicked;
  std::string Shots;
};

TEST_F(NavBarOnX11, ClickingACaptionOpensItsGroupInEachView) {
  for (const int N : {0, 2}) {
    SCOPED_TRACE(N);
    const Spot C = Bars[N].Captions["Calendar"];
    ASSERT_TRUE(X.XdoTool(Move(C.X, C.Y) + "click 1"));
    ASSERT_TRUE(AwaitState([&] { return Bars[N].Active == "Calendar"; })) << Probe->Seen();
  }
  Shot("calendar_open");
}

TEST_F(NavBarOnX11, TheWheelScrollsTheOpenGroupsLinks) {
  // The gallery opens the mail one link down: down scrolls a link further, up twice reaches the first.
  ASSERT_EQ(Bars[0].Top, 1);
  const Spot L = Bars[0].Links["Archive"];
  ASSERT_TRUE(X.XdoTool(Move(L.X, L.Y) + "click 5"));
  ASSERT_TRUE(AwaitState([&] { return Bars[0].Top == 2; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(Move(L.X, L.Y) + "click 4 click 4"));
  ASSERT_TRUE(AwaitState([&] { return Bars[0].Top == 0; })) << Probe->Seen();
  Shot("wheel");
}

TEST_F(NavBarOnX11, ALinkDraggedOntoAnotherGroupsCaptionMovesThere) {
  const Spot A = Bars[0].Links["Outbox"], B = Bars[0].Captions["Calendar"];
  ASSERT_TRUE(X.XdoTool(Move(A.X, A.Y) + "mousedown 1 " + Move(A.X + 2, A.Y + 6) + Move(A.X + 4, A.Y + 12) +
                        Move((A.X + B.X) / 2, (A.Y + B.Y) / 2) + Move(B.X, B.Y - 1) + Move(B.X, B.Y) +
                        "mouseup 1"));
  ASSERT_TRUE(AwaitState([&] { return Bars[0].Groups["Calendar"].rfind("Outbox,", 0) == 0; }))
      << Probe->Seen();
  EXPECT_EQ(Bars[0].Groups["Mail"].find("Outbox"), std::string::npos) << Probe->Seen();
  Shot("link_dropped");
}

TEST_F(NavBarOnX11, TheKeysWalkToALinkAndEnterClicksIt) {
  // A click on the open group's caption gives the nav bar the focus; Down walks into the links.
  const Spot C = Bars[0].Captions["Mail"];
  ASSERT_TRUE(X.XdoTool(Move(C.X, C.Y) + "click 1"));
  ASSERT_TRUE(AwaitState([&] { return Bars[0].Focused; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool("key Down key Down key Return"));
  ASSERT_TRUE(AwaitState([&] { return !Clicked.empty(); })) << Probe->Seen();
  EXPECT_EQ(Clicked.front().rfind("0 ", 0), 0u) << Clicked.front();
  // Tab leaves for the next nav bar.
  ASSERT_TRUE(X.XdoTool("key Tab"));
  ASSERT_TRUE(AwaitState([&] { return Bars[1].Focused && !Bars[0].Focused; })) << Probe->Seen();
  Shot("keys");
}

} // namespace
