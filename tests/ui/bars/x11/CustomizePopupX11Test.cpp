// The customization pop-up of a link at run time, driven with the real pointer and keyboard on a private
// Xvfb: on the demo's --customize form (demo/BarsDemo.cpp), with the customization window open, a right
// click on a toolbar's link opens the pop-up, a click goes into its Name entry, a caption typed there and
// Enter rename the link on the toolbar. Every step waits for the program's report of it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/XvfbSession.h"

namespace {

using kxtest::ChildProcess;

std::string Pointer(int AX, int AY) {
  return "mousemove " + std::to_string(AX) + " " + std::to_string(AY) + " ";
}

class CustomizePopupOnX11 : public ::testing::Test {
 protected:
  // What the program reported last, by the words that name each line's thing ("customizing", "bar
  // Standard", "link popup Name:"), with the words after them.
  using TReport = std::map<std::string, std::vector<std::string>>;
  // The lines of one thing each: the first word names them.
  const std::set<std::string> Single{"customizing", "form", "window", "page", "close", "drag", "moving"};

  void SetUp() override {
    if (!X.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    Probe = std::make_unique<ChildProcess>(
        std::vector<std::string>{kxtest::TestToolDir() + "/kavrin-barsdemo", "--customize"},
        X.ClientEnvironment({"KAVRIN_ROOT=" + kxtest::MakeTempDir("barsdemo-p")}));
    ASSERT_TRUE(Probe->Started());
    ASSERT_TRUE(Await([&] { return Has("bar Standard") && Has("dock top"); })) << Probe->Seen();
  }

  // Reads the program's reports until ACondition holds of the last one; false when the program stops
  // reporting first.
  template <typename TCondition> bool Await(const TCondition& ACondition) {
    for (int I = 0; I < 60 && !ACondition(); ++I) {
      TReport R;
      bool InReport = false, Complete = false;
      while (!Complete) {
        const std::string L = Probe->Expect("");
        if (L.empty()) break;
        std::istringstream In(L);
        std::vector<std::string> Words;
        for (std::string W; In >> W;)
          Words.push_back(W);
        if (Words.empty()) continue;
        InReport = InReport || Words[0] == "report";
        Complete = InReport && Words[0] == "idle";
        // "link <bar> <index> <caption> <x> <y>" is kept by bar and caption.
        const bool Link = Words[0] == "link" && Words.size() == 6;
        if (Link) Words.erase(Words.begin() + 2);
        const std::size_t Key = Link ? 3 : Single.count(Words[0]) || Words.size() < 2 ? 1 : 2;
        std::string Name = Words[0];
        for (std::size_t K = 1; K < Key; ++K)
          Name += " " + Words[K];
        R[Name] = std::vector<std::string>(Words.begin() + static_cast<std::ptrdiff_t>(Key), Words.end());
      }
      if (!Complete) return false;
      Now = R;
    }
    return ACondition();
  }
  bool Has(const std::string& AWhat) const { return Now.count(AWhat) != 0; }
  std::string Words(const std::string& AWhat) const {
    std::string S;
    if (const auto F = Now.find(AWhat); F != Now.end())
      for (const std::string& W : F->second)
        S += (S.empty() ? "" : " ") + W;
    return S;
  }
  // The number at AIndex of the words reported for AWhat.
  int At(const std::string& AWhat, std::size_t AIndex) const {
    const auto F = Now.find(AWhat);
    return F != Now.end() && AIndex < F->second.size() ? std::stoi(F->second[AIndex]) : 0;
  }

  kxtest::XvfbSession X;
  std::unique_ptr<ChildProcess> Probe;
  TReport Now;
};

// The customization window opened by a double click on the top dock beside Standard; Copy's pop-up opened
// by a right click; a click into the Name entry, "Duplicate" typed and Enter: Standard shows Duplicate
// where Copy was, and the command keeps its caption in its category.
TEST_F(CustomizePopupOnX11, ACaptionTypedIntoTheNameEntryRenamesTheLink) {
  // "bar Standard top <left> <top> <right> <bottom>"
  const int Right = At("bar Standard", 3), Middle = (At("bar Standard", 2) + At("bar Standard", 4)) / 2;
  ASSERT_LT(Right + 60, At("dock top", 2)) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(Pointer(Right + 40, Middle) + "click --repeat 2 --delay 80 1"));
  ASSERT_TRUE(Await([&] { return Words("customizing") == "1" && Has("window"); })) << Probe->Seen();

  ASSERT_TRUE(Has("link Standard Copy")) << Probe->Seen();
  ASSERT_TRUE(X.XdoTool(Pointer(At("link Standard Copy", 0), At("link Standard Copy", 1)) + "click 3"));
  ASSERT_TRUE(Await([&] { return Has("menu popup") && Has("link popup Name:"); })) << Probe->Seen();
  EXPECT_EQ(Words("edit Name:"), "Copy");

  ASSERT_TRUE(X.XdoTool(Pointer(At("link popup Name:", 0), At("link popup Name:", 1)) +
                        "click 1 type --delay 40 Duplicate"));
  ASSERT_TRUE(X.XdoTool("key Return"));
  ASSERT_TRUE(Await([&] { return !Has("menu popup"); })) << Probe->Seen();
  EXPECT_EQ(Words("links Standard"), "New Open Save Cut Duplicate Paste") << Probe->Seen();
  EXPECT_EQ(Words("commands Edit"), "Cut Copy Paste Find Edit");
  EXPECT_EQ(Words("customizing"), "1");
}

} // namespace
