// The pixel-scrolling control: positions limited by the content, the scroll codes, MakeVisible, the
// bars it describes, the auto-size modes and the scroll helper's pan.
#include <gtest/gtest.h>

#include "tests/ui/foundation/basecontrol/BaseControlTestSupport.h"
#include "ui/foundation/basecontrol/gxControlsScrollingControl.h"

namespace {

using namespace basecontroltest;

// A content of a size the test sets, painted by the test painter; counts its position changes.
class TContentControl : public TgxScrollingControl {
  KX_CLASS(TContentControl, TgxScrollingControl)
 public:
  // With the native style off, the named skin's painter draws the control instead of the
  // platform's theme.
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    LookAndFeel()->SetNativeStyle(false);
    LookAndFeel()->SetSkinName(u"BaseControlTest");
  }
  TSize Content;
  Integer PosChanges = 0;
  TSize GetContentSize() override { return Content; }
  // Storing the size alone would go unnoticed, as the control asks for it through GetContentSize.
  // LayoutChanged makes it limit its positions again and renew its bars from the new size.
  void SetContent(Integer W, Integer H) {
    Content = TSize(W, H);
    LayoutChanged(ctHard);
  }
  using TgxScrollingControl::Scroll;

 protected:
  void ScrollPosChanged() override {
    ++PosChanges;
    Inherited::ScrollPosChanged();
  }
};

class ScrollingControl : public BaseControlFixture {
 protected:
  void SetUp() override {
    BaseControlFixture::SetUp();
    C = MakeControl<TContentControl>(Bounds(10, 10, 200, 120));
    ShowForm();
    C->SetContent(1000, 800);
    Client = C->ClientBounds();
    ASSERT_GT(Client.Width(), 100);
    ASSERT_GT(Client.Height(), 50);
  }
  // The limit is worked out on each call because a bar that comes or goes changes the client. It
  // assumes the 1000 x 800 content of SetUp and does not hold after another SetContent.
  Integer MaxLeft() { return 1000 - C->ClientBounds().Width(); }
  Integer MaxTop() { return 800 - C->ClientBounds().Height(); }

  TContentControl* C = nullptr;
  TRect Client;
};

TEST_F(ScrollingControl, AContentSmallerThanTheClientStaysAtZeroWithoutBars) {
  C->SetContent(50, 40);
  C->SetLeftPos(30);
  C->SetTopPos(30);
  EXPECT_EQ(C->LeftPos(), 0);
  EXPECT_EQ(C->TopPos(), 0);
  EXPECT_FALSE(C->HScrollBarVisible());
  EXPECT_FALSE(C->VScrollBarVisible());
  // Both positions were already 0 and the 30 is limited back to 0, so no change is reported.
  EXPECT_EQ(C->PosChanges, 0);
}

TEST_F(ScrollingControl, BarsDescribeContentClientAndPosition) {
  C->SetLeftPos(70);
  C->SetTopPos(-5);
  EXPECT_EQ(C->LeftPos(), 70);
  EXPECT_EQ(C->TopPos(), 0);
  ASSERT_TRUE(C->HScrollBarVisible());
  ASSERT_TRUE(C->VScrollBarVisible());
  const TRect Shown = C->ClientBounds(); // the bars take their room from the client
  struct Expect {
    IgxControlScrollBar* Bar;
    Integer Max, Page, Pos;
  };
  // Max is the last pixel, the content less one: 999 for a width of 1000 and 799 for a height of
  // 800.
  for (const Expect& E :
       {Expect{C->HScrollBar(), 999, Shown.Width(), 70}, Expect{C->VScrollBar(), 799, Shown.Height(), 0}}) {
    EXPECT_EQ(E.Bar->GetMin(), 0);
    EXPECT_EQ(E.Bar->GetMax(), E.Max);
    EXPECT_EQ(E.Bar->GetPageSize(), E.Page);
    EXPECT_EQ(E.Bar->GetPosition(), E.Pos);
    EXPECT_EQ(E.Bar->GetSmallChange(), 10);
  }
  // A smaller bounds re-limits the positions.
  C->SetLeftPos(MaxLeft());
  const Integer Before = C->LeftPos();
  // The height stays at 800 and 600 is still too wide, so both bars and the client width remain.
  // The limit falls by 400, and the position, which stood at the limit, must follow.
  C->SetContent(600, 800);
  EXPECT_EQ(C->LeftPos(), 600 - C->ClientBounds().Width());
  EXPECT_LT(C->LeftPos(), Before);
}

TEST_F(ScrollingControl, ScrollCodesMoveThePositionWithinItsLimitsAndPassItBack) {
  struct Case {
    TScrollCode Code;
    Integer Start, Passed;
    Integer Expected; // -1: the axis' limit
  };
  // An Expected of -2 stands for one client page. Paging down from 650 ends at the limit only if
  // the client is larger than 175 in width: with 176, 650 + 176 = 826 is past 1000 - 176 = 824.
  const Case kCases[] = {
      {scLineDown, 0, 0, 10},    {scLineUp, 25, 0, 15}, {scLineUp, 5, 0, 0},    {scPageDown, 0, 0, -2},
      {scPageDown, 650, 0, -1},  {scPageUp, 30, 0, 0},  {scTrack, 0, 123, 123}, {scTrack, 0, 5000, -1},
      {scPosition, 40, 300, 40}, {scTop, 40, 0, 40},    {scBottom, 40, 0, 40},  {scEndScroll, 40, 300, 40},
  };
  for (TScrollBarKind Kind : {sbHorizontal, sbVertical}) {
    const bool H = Kind == sbHorizontal;
    for (const Case& K : kCases) {
      SCOPED_TRACE(testing::Message()
                   << (H ? "horizontal" : "vertical") << " code " << K.Code << " from " << K.Start);
      H ? C->SetLeftPos(K.Start) : C->SetTopPos(K.Start);
      const Integer Page = H ? C->ClientBounds().Width() : C->ClientBounds().Height();
      const Integer Limit = H ? MaxLeft() : MaxTop();
      const Integer Expected = K.Expected == -1 ? Limit : K.Expected == -2 ? Page : K.Expected;
      // Pos goes in as the bar's request and comes back as the position reached. Among these cases
      // only scTrack uses what goes in: 5000 comes back as the limit, while 300 with scPosition
      // comes back as 40.
      Integer Pos = K.Passed;
      C->Scroll(Kind, K.Code, Pos);
      EXPECT_EQ(H ? C->LeftPos() : C->TopPos(), Expected);
      EXPECT_EQ(Pos, Expected) << "the position passed back";
    }
  }
}

TEST_F(ScrollingControl, MakeVisibleScrollsAnItemIntoViewFullyOrOnlyWhenOutside) {
  const TRect CB = C->ClientBounds();
  struct Case {
    const char* Name;
    TRect Item; // relative to the client bounds' top-left
    bool Fully;
    Integer DX, DY;
  };
  const Integer W = CB.Width(), H = CB.Height();
  // An item moves by as much as it hangs out: one from W - 5 to W + 15 scrolls by 15. One entirely
  // outside comes in whole even without Fully: from W + 30 to W + 50 it scrolls by 50. One wider
  // than the client hangs out at both ends, and its left edge wins with -10.
  const Case kCases[] = {
      {"inside", Bounds(10, 10, 20, 20), true, 0, 0},
      {"partly before, fully", Bounds(-8, -6, 20, 20), true, -8, -6},
      {"partly after, fully", Bounds(W - 5, H - 3, 20, 20), true, 15, 17},
      {"partly before, not fully", Bounds(-8, -6, 20, 20), false, 0, 0},
      {"partly after, not fully", Bounds(W - 5, H - 3, 20, 20), false, 0, 0},
      {"entirely before", Bounds(-50, -40, 20, 20), false, -50, -40},
      {"entirely after", Bounds(W + 30, H, 20, 20), false, 50, 20},
      {"larger than the client, fully", Bounds(-10, 5, W + 40, 10), true, -10, 0},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    // Starting at 200 leaves room for the largest move, 50 either way, so the position limits do
    // not interfere.
    C->SetLeftPos(200);
    C->SetTopPos(200);
    C->MakeVisible(Bounds(K.Item.Left + CB.Left, K.Item.Top + CB.Top, K.Item.Width(), K.Item.Height()),
                   K.Fully);
    EXPECT_EQ(C->LeftPos(), 200 + K.DX);
    EXPECT_EQ(C->TopPos(), 200 + K.DY);
  }
}

TEST_F(ScrollingControl, AutoSizeModeAndAutoSizeFollowEachOther) {
  C->SetAutoSizeMode(asAutoWidth);
  EXPECT_TRUE(C->AutoSize());
  EXPECT_EQ(C->AutoSizeMode(), asAutoWidth);
  C->SetAutoSizeMode(asAutoHeight); // AutoSize stays on
  EXPECT_TRUE(C->AutoSize());
  EXPECT_EQ(C->AutoSizeMode(), asAutoHeight);
  C->SetAutoSize(false);
  EXPECT_EQ(C->AutoSizeMode(), asNone);
  // Switching on from asNone gives asAutoSize, not the asAutoHeight that was set before.
  C->SetAutoSize(true);
  EXPECT_EQ(C->AutoSizeMode(), asAutoSize);
  C->SetAutoSizeMode(asNone);
  EXPECT_FALSE(C->AutoSize());
}

TEST_F(ScrollingControl, HelperPansOnlyAxesWithAnEnabledBarAndSetsBothOnce) {
  C->SetLeftPos(100);
  C->SetTopPos(100);
  C->PosChanges = 0;
  // The distances are subtracted from the positions: 100 + 30 = 130 and 100 - 40 = 60.
  TkxScrollHelper::GestureScroll(C, -30, 40); // finger left and down: content right, up
  EXPECT_EQ(C->LeftPos(), 130);
  EXPECT_EQ(C->TopPos(), 60);
  TkxScrollHelper::GestureScroll(C, 500, -5000); // beyond both ends: limited
  EXPECT_EQ(C->LeftPos(), 0);
  EXPECT_EQ(C->TopPos(), MaxTop());
  C->PosChanges = 0;
  TkxScrollHelper::SetPos(C, -7, 99999); // the same positions after the limits: nothing happens
  EXPECT_EQ(C->PosChanges, 0);

  // With the vertical bar disabled, the same gesture still moves the left position from 0 to 20,
  // while the top, which would otherwise go back by 50, keeps its place.
  C->VScrollBar()->SetEnabled(false);
  TkxScrollHelper::GestureScroll(C, -20, 50);
  EXPECT_EQ(C->LeftPos(), 20);
  EXPECT_EQ(C->TopPos(), MaxTop()) << "the axis whose bar is disabled stays";
}

} // namespace
