// The expand animation of groups on the fake clock: the bands the groups area is cut into before and
// after a group opens or closes, which picture each band draws from, the frames from the first states to
// the last, and when no animation runs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/ui/navbar/NavBarViewFixture.h"
#include "ui/navbar/kxNavBarViews.h"

namespace {

// A view whose root groups open and close by themselves and which allows the expand animation.
class TAnimatedViewInfo : public TkxNavBarBaseViewInfo {
  KX_CLASS(TAnimatedViewInfo, TkxNavBarBaseViewInfo)
 public:
  bool AllowExpandAnimation() override { return true; }
  bool CanHasActiveGroup() override { return false; }
  bool CanHasVisibleItemsInGroup(TkxNavBarGroup* AGroup) override {
    return AGroup->Expanded() && (!AGroup->Parent() || CanHasVisibleItemsInGroup(AGroup->Parent()));
  }
  void CorrectBounds() override { CalculateScrollButtonsBounds(); }
};

class TAnimatedPainter : public TkxNavBarBasePainter {
  KX_CLASS(TAnimatedPainter, TkxNavBarBasePainter)
 public:
  TClass GetViewInfoClass() override { return TAnimatedViewInfo::StaticClass(); }
};

constexpr Integer kAnimatedView = 90;

struct Band {
  TRect Start, End;
  bool FromAfter;
};

class NavBarAnimation : public navbartest::NavBarViewFixture {
 protected:
  void SetUp() override {
    NavBarViewFixture::SetUp();
    RegisterView(kAnimatedView, u"AnimatedView", TAnimatedPainter::StaticClass());
    NavBar->SetView(kAnimatedView);
    // Each frame the clock moves on by a quarter of the run, and the bands' places are noted.
    NavBar->OnCustomDraw()->Background = [this](TObject*, TCanvas*, TkxNavBarViewInfo*, bool&) {
      if (!NavBar->AnimationController()->IsActive()) return;
      std::vector<TRect> AFrame;
      for (Integer I = 0; I < NavBar->AnimationController()->ImageInfoCount(); ++I)
        AFrame.push_back(NavBar->AnimationController()->ImageInfo(I)->CurrentClipRect());
      Frames.push_back(AFrame);
      Clock.Advance(64);
    };
    A = AddGroup(u"Mail", {u"Inbox", u"Sent", u"Drafts"});
    B = AddGroup(u"Notes", {u"Ideas", u"Plans", u"Lists", u"Old"});
    C = AddGroup(u"Tasks", {u"Today", u"Later"});
    B->SetExpanded(false);
    Layout();
    NavBar->OptionsBehavior()->Common()->SetAllowExpandAnimation(true);
  }
  void TearDown() override {
    NavBarViewFixture::TearDown();
    UnRegisterView(kAnimatedView);
  }
  std::vector<Band> Bands() {
    std::vector<Band> AResult;
    TkxNavBarGroupAnimationController* AController = NavBar->AnimationController();
    for (Integer I = 0; I < AController->ImageInfoCount(); ++I) {
      TkxNavBarGroupAnimatedImageInfo* AInfo = AController->ImageInfo(I);
      auto RectOf = [](const TkxNavBarGroupAnimatedImageState& S) {
        const auto L = static_cast<Integer>(S.Offset.X), T = static_cast<Integer>(S.Offset.Y);
        return TRect(L, T, L + static_cast<Integer>(S.Size.cx), T + static_cast<Integer>(S.Size.cy));
      };
      EXPECT_TRUE(AInfo->Image() == NavBar->ImageBeforeExpanding() ||
                  AInfo->Image() == NavBar->ImageAfterExpanding());
      AResult.push_back({RectOf(AInfo->StartState()), RectOf(AInfo->EndState()),
                         AInfo->Image() == NavBar->ImageAfterExpanding()});
    }
    return AResult;
  }
  TRect Rect(TkxNavBarGroup* G) { return GroupInfo(G)->Rect(); }
  static TRect Span(const TRect& AFrom, Integer ATop, Integer ABottom) {
    return TRect(AFrom.Left, ATop, AFrom.Right, ABottom);
  }

  TkxNavBarGroup *A = nullptr, *B = nullptr, *C = nullptr;
  std::vector<std::vector<TRect>> Frames;
};

TEST_F(NavBarAnimation, OpeningAGroupMovesTheBandsFromTheOldLayoutToTheNew) {
  const TRect A0 = Rect(A), B0 = Rect(B), C0 = Rect(C);
  B->SetExpanded(true);
  const TRect A1 = Rect(A), B1 = Rect(B), C1 = Rect(C);
  ASSERT_GT(B1.Height(), B0.Height());
  const std::vector<Band> ABands = Bands();
  ASSERT_EQ(ABands.size(), 3u);
  // The stretch above, the group itself, the stretch below down to the last group's bottom.
  EXPECT_EQ(ABands[0].Start, Span(A0, A0.Top, B0.Top));
  EXPECT_EQ(ABands[0].End, Span(A1, A1.Top, B1.Top));
  EXPECT_EQ(ABands[1].Start, B0);
  EXPECT_EQ(ABands[1].End, B1);
  EXPECT_EQ(ABands[2].Start, Span(A0, B0.Bottom, C0.Bottom));
  EXPECT_EQ(ABands[2].End, Span(A1, B1.Bottom, C1.Bottom));
  // The growing group draws from the picture after the change, the others from the one before.
  EXPECT_FALSE(ABands[0].FromAfter);
  EXPECT_TRUE(ABands[1].FromAfter);
  EXPECT_FALSE(ABands[2].FromAfter);
  EXPECT_EQ(NavBar->AnimationController()->ImageInfo(1)->SourceBounds(), gxRectOffset(B1, -A1.Left, -A1.Top));
  // Frames went from the first states to the last on the clock, and the animation is over.
  ASSERT_GE(Frames.size(), 2u);
  EXPECT_EQ(Frames.front(), (std::vector<TRect>{ABands[0].Start, ABands[1].Start, ABands[2].Start}));
  EXPECT_EQ(Frames.back(), (std::vector<TRect>{ABands[0].End, ABands[1].End, ABands[2].End}));
  for (std::size_t I = 1; I < Frames.size(); ++I)
    EXPECT_GE(Frames[I][1].Height(), Frames[I - 1][1].Height()) << I;
  EXPECT_FALSE(NavBar->AnimationController()->IsActive());
  EXPECT_FALSE(NavBar->InternalState().Contains(nbisGroupExpanding));
}

TEST_F(NavBarAnimation, SiblingsClosedByTheSingleExpansionRuleJoinTheSameRun) {
  NavBar->OptionsBehavior()->Common()->SetAllowMultipleGroupExpansion(false);
  A->SetExpanded(true);
  C->SetExpanded(false);
  Layout();
  Frames.clear();
  const TRect A0 = Rect(A), C0 = Rect(C);
  C->SetExpanded(true);
  EXPECT_FALSE(A->Expanded());
  const TRect A1 = Rect(A), C1 = Rect(C);
  const std::vector<Band> ABands = Bands();
  // Ordered by top: the closing group, the stretch to the opening one, the opening one.
  ASSERT_EQ(ABands.size(), 3u);
  EXPECT_EQ(ABands[0].Start, A0);
  EXPECT_EQ(ABands[0].End, A1);
  EXPECT_EQ(ABands[1].Start, Span(A0, A0.Bottom, C0.Top));
  EXPECT_EQ(ABands[1].End, Span(A1, A1.Bottom, C1.Top));
  EXPECT_EQ(ABands[2].Start, C0);
  EXPECT_EQ(ABands[2].End, C1);
  EXPECT_FALSE(ABands[0].FromAfter);
  EXPECT_TRUE(ABands[2].FromAfter);
  EXPECT_FALSE(Frames.empty());
}

TEST_F(NavBarAnimation, NoAnimationRunsWhereItIsNotAllowed) {
  struct Case {
    const char* Name;
    std::function<void()> Set;
  };
  const Case kCases[] = {
      {"option off", [&] { NavBar->OptionsBehavior()->Common()->SetAllowExpandAnimation(false); }},
      {"a group fills the rest", [&] { C->SetUseRestSpace(true); }},
      {"a view without it", [&] { NavBar->SetView(kxNavBarBaseViewID); }}};
  for (const Case& Cs : kCases) {
    SCOPED_TRACE(Cs.Name);
    Cs.Set();
    NavBar->AnimationController()->ClearImages();
    Frames.clear();
    Layout();
    B->SetExpanded(!B->Expanded());
    EXPECT_EQ(NavBar->AnimationController()->ImageInfoCount(), 0);
    EXPECT_TRUE(Frames.empty());
    EXPECT_FALSE(NavBar->InternalState().Contains(nbisGroupExpanding));
    NavBar->OptionsBehavior()->Common()->SetAllowExpandAnimation(true);
    C->SetUseRestSpace(false);
    NavBar->SetView(kAnimatedView);
  }
}

} // namespace
