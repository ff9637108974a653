// The nav bar's customization form and the Office 12 pane with the real pointer and keyboard on a private
// Xvfb (probe/NavBarCustomizeProbe.cpp): xdotool drags an item from the items list onto a group's node and
// onto the pane itself, a link from the groups tree onto the items list, renames a group with F2, typing
// and Enter, closes the form with Esc, and collapses and expands the pane by its header's sign. Each step
// waits for the model the probe reports; screenshots of each are kept in x11-shots/ of the build tree.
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

std::string Move(const Spot& P) {
  return "mousemove " + std::to_string(P.X) + " " + std::to_string(P.Y) + " ";
}

class NavBarCustomizeOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    Shots = kxtest::TestBuildDir() + "/x11-shots";
    ASSERT_EQ(X.Run("mkdir -p '" + Shots + "'"), 0);
  }
  // Starts the probe, with its customization form open or not, and reads its first report.
  void Start(bool ACustomize) {
    std::vector<std::string> AArgs{kxtest::TestToolDir() + "/kx_navbar_customize_probe"};
    if (ACustomize) AArgs.push_back("--customize");
    Probe = std::make_unique<ChildProcess>(
        AArgs, X.ClientEnvironment({"KAVRIN_ROOT=" + kxtest::MakeTempDir("navbarcustomize-root")}));
    ASSERT_TRUE(Probe->Started());
    // A loaded machine may take the program longer than one patience to its first report.
    const auto AReady = [&] { return View == 17 && FormShown == ACustomize && Groups.count("Mail"); };
    for (int I = 0; I < 4 && !AReady(); ++I)
      AwaitState(AReady);
    ASSERT_TRUE(AReady()) << Probe->Seen();
  }
  // One report, up to its "idle"; false when the program said nothing more.
  bool ReadReport() {
    bool AAny = false;
    for (std::string L = Probe->Expect(""); !L.empty(); L = Probe->Expect("")) {
      if (L == "idle") return true;
      if (!AAny) {
        // Each report lists everything again.
        for (auto* ASpots : {&Links, &Parts, &GroupNodes, &ItemNodes})
          ASpots->clear();
        Groups.clear();
      }
      AAny = true;
      std::istringstream In(L);
      std::string AWord, AName;
      In >> AWord;
      Spot S;
      if (AWord == "pane") {
        int ASkinned = 0, ACollapsed = 0;
        In >> View >> ASkinned >> ACollapsed >> Width >> CollapsedWidth;
        Skinned = ASkinned != 0;
        Collapsed = ACollapsed != 0;
      } else if (AWord == "form") {
        int AShown = 0, AEditing = 0;
        In >> AShown >> AEditing >> Focus >> Selected;
        FormShown = AShown != 0;
        Editing = AEditing != 0;
      } else if (AWord == "group") {
        In >> AName >> Groups[AName];
      } else if (In >> AName >> S.X >> S.Y) {
        (AWord == "part"    ? Parts
         : AWord == "link"  ? Links
         : AWord == "gnode" ? GroupNodes
                            : ItemNodes)[AName] = S;
      }
    }
    return AAny;
  }
  // Reads reports until the condition holds or the program falls silent.
  template <typename TCondition> bool AwaitState(const TCondition& ACondition) {
    for (int I = 0; I < 20 && !ACondition(); ++I)
      if (!ReadReport()) break;
    return ACondition();
  }
  // Presses the left button at A, moves past the drag threshold and on to B in steps, rests there and
  // lets go.
  bool Drag(const Spot& A, const Spot& B) {
    std::string AMoves = Move(A) + "mousedown 1 " + Move({A.X + 3, A.Y + 3}) + Move({A.X + 8, A.Y + 8});
    for (int I = 1; I <= 6; ++I)
      AMoves += Move({A.X + (B.X - A.X) * I / 6, A.Y + (B.Y - A.Y) * I / 6});
    return X.XdoTool(AMoves + Move({B.X, B.Y + 1}) + Move(B) + "mouseup 1");
  }
  bool Click(const Spot& A) { return X.XdoTool(Move(A) + "click 1"); }
  void Shot(const std::string& AName) {
    EXPECT_TRUE(X.Screenshot(Shots + "/navbar_customize_" + AName + ".png"));
  }

  kxtest::XvfbSession X{93, 1280, 800};
  std::unique_ptr<ChildProcess> Probe;
  std::string Shots;
  int View = -1, Width = 0, CollapsedWidth = 0;
  bool Skinned = false, Collapsed = false, FormShown = false, Editing = false;
  std::string Focus, Selected; // the form's list with the focus ("groups", "items", "-"), its selection
  std::map<std::string, Spot> Links, Parts, GroupNodes, ItemNodes;
  std::map<std::string, std::string> Groups; // caption: links joined by commas
};

TEST_F(NavBarCustomizeOnX11, AnItemDroppedOnAGroupNodeOrOnThePaneIsLinkedThere) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  ASSERT_EQ(Groups["Notes"], "Ideas") << Probe->Seen();
  // Onto a group's node, as onto a group's caption: the group's first link.
  ASSERT_TRUE(Drag(ItemNodes["Journal"], GroupNodes["Notes"]));
  ASSERT_TRUE(AwaitState([&] { return Groups["Notes"] != "Ideas"; })) << Probe->Seen();
  EXPECT_EQ(Groups["Notes"], "Journal,Ideas") << Probe->Seen();
  EXPECT_EQ(GroupNodes.count("Journal"), 1u) << Probe->Seen();
  Shot("item_on_group_node");
  // Onto the pane's own link: the item is linked into the open group there.
  ASSERT_TRUE(Drag(ItemNodes["Outbox"], Links["Drafts"]));
  ASSERT_TRUE(AwaitState([&] { return Groups["Mail"] != "Inbox,Drafts"; })) << Probe->Seen();
  EXPECT_EQ(Groups["Mail"], "Inbox,Outbox,Drafts") << Probe->Seen();
  EXPECT_EQ(Links.count("Outbox"), 1u) << Probe->Seen();
  Shot("item_on_pane");
}

TEST_F(NavBarCustomizeOnX11, ALinkDroppedOnTheItemsListIsRemoved) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  ASSERT_EQ(Groups["Mail"], "Inbox,Drafts") << Probe->Seen();
  ASSERT_TRUE(Drag(GroupNodes["Drafts"], ItemNodes["Outbox"]));
  ASSERT_TRUE(AwaitState([&] { return Groups["Mail"] == "Inbox"; })) << Probe->Seen();
  EXPECT_EQ(GroupNodes.count("Drafts"), 0u) << Probe->Seen();
  EXPECT_EQ(ItemNodes.count("Drafts"), 1u) << Probe->Seen();
  EXPECT_EQ(Links.count("Drafts"), 0u) << Probe->Seen();
  Shot("link_on_items");
}

TEST_F(NavBarCustomizeOnX11, F2RenamesAGroupEnterCommitsAndEscClosesTheForm) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  // The keys go where the click put the focus.
  ASSERT_TRUE(Click(GroupNodes["Tasks"]));
  ASSERT_TRUE(AwaitState([&] { return Focus == "groups" && Selected == "Tasks"; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool("key F2"));
  ASSERT_TRUE(AwaitState([&] { return Editing; })) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool("key ctrl+a type Chores"));
  Shot("renaming");
  ASSERT_TRUE(X.XdoTool("key Return"));
  ASSERT_TRUE(AwaitState([&] { return !Editing && Groups.count("Chores"); })) << Probe->Seen();
  EXPECT_EQ(Groups.count("Tasks"), 0u) << Probe->Seen();
  EXPECT_EQ(GroupNodes.count("Chores"), 1u) << Probe->Seen();
  EXPECT_TRUE(FormShown);
  Shot("renamed");
  ASSERT_TRUE(X.XdoTool("key Escape"));
  ASSERT_TRUE(AwaitState([&] { return !FormShown; })) << Probe->Seen();
  EXPECT_EQ(Groups.count("Chores"), 1u) << Probe->Seen();
  Shot("closed");
}

TEST_F(NavBarCustomizeOnX11, TheHeaderSignCollapsesTheSkinnedPaneAndExpandsItAgain) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  ASSERT_TRUE(Skinned) << Probe->Seen();
  ASSERT_FALSE(Collapsed);
  const int AWidth = Width;
  ASSERT_TRUE(Click(Parts["headersign"]));
  ASSERT_TRUE(AwaitState([&] { return Collapsed; })) << Probe->Seen();
  EXPECT_EQ(Width, CollapsedWidth) << Probe->Seen();
  EXPECT_LT(Width, AWidth / 2);
  Shot("pane_collapsed");
  ASSERT_TRUE(Click(Parts["headersign"]));
  ASSERT_TRUE(AwaitState([&] { return !Collapsed; })) << Probe->Seen();
  EXPECT_EQ(Width, AWidth);
  EXPECT_TRUE(Skinned);
  Shot("pane_expanded");
}

} // namespace
