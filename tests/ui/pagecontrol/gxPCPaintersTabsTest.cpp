// The standard and Tabs painters: tab widths (content-sized at least 42, a set width kept), the main tab
// grown past its layout rectangle on every tab side, the classic picture and the native one, and the
// style-1 sheets at 96 and 144 dpi.
#include <gtest/gtest.h>

#include "tests/ui/pagecontrol/PCPainterTestSupport.h"
#include "ui/pagecontrol/gxPCPaintersTabs.h"

namespace {

using pctest::TPainterTestControl;

class TabsPainter : public pctest::TabPainterTest {
 protected:
  TPainterTestControl* Make(Integer AWidth, Integer AHeight,
                            std::initializer_list<const char16_t*> ACaptions) {
    return MakeControl(TgxPCTabsPainter::StaticClass(), AWidth, AHeight, ACaptions);
  }
};

TEST_F(TabsPainter, RegisteredAsTheDefaultStyle) {
  ASSERT_NE(PaintersFactory(), nullptr);
  EXPECT_EQ(PaintersFactory()->PainterClasses(0), TgxPCTabsPainter::StaticClass());
  EXPECT_EQ(PaintersFactory()->GetPainterClass(1), TgxPCTabsPainter::StaticClass());
  TgxPCCustomPainter* Ops = gxPCPainterClassOps(TgxPCTabsPainter::StaticClass());
  EXPECT_EQ(Ops->GetStyleName(), u"Tabs");
  EXPECT_TRUE(Ops->IsMainTabBoundWithClient());
  EXPECT_FALSE(Ops->IsTabPressable());
  EXPECT_FALSE(Ops->IsMultiSelectionAccepted());
}

// Content-sized tabs are never narrower than 42 pixels; a width set on the control is kept as set, also
// below 42.
TEST_F(TabsPainter, TabWidthMinimumOnlyForContentSizedTabs) {
  TPainterTestControl* C = Make(600, 100, {u"A", u"A much longer caption here"});
  const Integer LongWidth = 12 + TextSize(C->ViewInfo()->TabViewInfos(1), u"A much longer caption here").cx;
  ASSERT_GT(LongWidth, 42);
  struct Case {
    SmallInt TabWidth;
    Integer Short, Long;
  };
  const Case kCases[] = {{0, 42, LongWidth}, {-5, 42, LongWidth}, {20, 20, 20}, {100, 100, 100}};
  for (const Case& K : kCases) {
    C->Properties()->SetTabWidth(K.TabWidth);
    EXPECT_EQ(C->ViewInfo()->TabViewInfos(0)->NormalWidth(), K.Short) << K.TabWidth;
    EXPECT_EQ(C->ViewInfo()->TabViewInfos(1)->NormalWidth(), K.Long) << K.TabWidth;
  }
}

// The main tab is 2 pixels wider on each side, 2 taller away from the page and 1 deeper into it; the
// others keep their layout rectangles.
TEST_F(TabsPainter, MainTabGrowsPastItsLayoutRectangle) {
  struct Case {
    TgxTabPosition Position;
    TRect Growth; // left, top, right, bottom: outwards positive
  };
  const Case kCases[] = {
      {tpTop, {2, 2, 2, 1}}, {tpBottom, {2, 1, 2, 2}}, {tpLeft, {2, 2, 1, 2}}, {tpRight, {1, 2, 2, 2}}};
  for (const Case& K : kCases) {
    TPainterTestControl* C = Make(300, 200, {u"One", u"Two", u"Three"});
    C->Properties()->SetTabPosition(K.Position);
    C->Properties()->SetTabIndex(1);
    TgxTabViewInfo* Main = C->ViewInfo()->TabViewInfos(1);
    const TRect N = Main->GetNormalRect(), F = Main->GetFullRect();
    EXPECT_EQ(TRect(N.Left - F.Left, N.Top - F.Top, F.Right - N.Right, F.Bottom - N.Bottom), K.Growth)
        << K.Position;
    EXPECT_EQ(C->ViewInfo()->TabViewInfos(0)->GetFullRect(), C->ViewInfo()->TabViewInfos(0)->GetNormalRect());
  }
}

// One sheet of a painter: tabs on each side with the main, hot, pressed, disabled, highlighted and
// focused tabs; a scrolled row with its navigator buttons in all four states; close buttons on every tab.
kxtest::RgbaImage DrawSheet(pctest::TabPainterTest& ATest, TClass APainterClass, bool ANative) {
  auto Make = [&](Integer W, Integer H, std::initializer_list<const char16_t*> ACaptions) {
    TPainterTestControl* C = ATest.MakeControl(APainterClass, W, H, ACaptions);
    C->LookAndFeel()->SetNativeStyle(ANative);
    C->Properties()->SetHotTrack(true);
    C->RequestLayout();
    return C;
  };
  const Integer S = gxGetValueCurrentDPI(1);
  pctest::Sheet Sheet(560 * S, 420 * S);
  const TgxTabPosition Positions[] = {tpTop, tpBottom, tpLeft, tpRight};
  for (Integer I = 0; I < 4; ++I) {
    const bool Side = Positions[I] == tpLeft || Positions[I] == tpRight;
    TPainterTestControl* C = Make((Side ? 130 : 270) * S, (Side ? 160 : 90) * S,
                                  {u"Main", u"Hot", u"Down", u"Off", u"Lit", u"Focus"});
    C->Properties()->SetTabPosition(Positions[I]);
    C->Properties()->SetMultiLine(Side);
    C->Properties()->SetTabIndex(0);
    C->Properties()->SetActivateFocusedTab(false);
    C->Properties()->Tabs()->Tabs(3)->SetEnabled(false);
    C->Properties()->Tabs()->Tabs(4)->SetHighlighted(true);
    C->Focused = true;
    C->ViewInfo()->SetHotTrackTabVisibleIndex(1);
    C->ViewInfo()->SetPressedTabVisibleIndex(2);
    C->ViewInfo()->SetFocusedTabVisibleIndex(5);
    Sheet.Put(C, (Side ? (I - 2) * 140 : I * 280) * S, (Side ? 100 : 0) * S);
  }
  // Navigator buttons: the left arrow disabled at the start, the right one hot, the go dialog pressed.
  TPainterTestControl* N =
      Make(270 * S, 60 * S, {u"First", u"Second", u"Third", u"Fourth", u"Fifth", u"Sixth"});
  TgxPCOptions Options = N->Properties()->Options();
  Options.Include(pcoGoDialog);
  Options.Include(pcoCloseButton);
  N->Properties()->SetOptions(Options);
  N->Properties()->SetTabIndex(1);
  N->ViewInfo()->SetHotTrackNavigatorButton(N->ViewInfo()->GetNavigatorButtonInfoByType(nbBottomRight));
  N->ViewInfo()->SetPressedNavigatorButton(N->ViewInfo()->GetNavigatorButtonInfoByType(nbGoDialog));
  Sheet.Put(N, 280 * S, 100 * S);
  // Close buttons on every tab, the one on the main tab hot.
  TPainterTestControl* B = Make(270 * S, 60 * S, {u"Alpha", u"Beta", u"Gamma"});
  B->Properties()->SetCloseButtonMode(cbmEveryTab);
  B->Properties()->SetTabIndex(1);
  B->ViewInfo()->SetHotTrackTabButton(B->ViewInfo()->TabViewInfos(1)->CloseButtonInfo());
  Sheet.Put(B, 280 * S, 180 * S);
  // Right-to-left navigator: buttons on the left, the tabs scrolled to the end.
  TPainterTestControl* R =
      Make(270 * S, 60 * S, {u"One", u"Two", u"Three", u"Four", u"Five", u"Six", u"Seven"});
  R->Properties()->SetNavigatorPosition(npLeftTop);
  R->Properties()->SetTabIndex(6);
  Sheet.Put(R, 280 * S, 260 * S);
  return Sheet.Surface().Image();
}

TEST_F(TabsPainter, ClassicSheet) {
  EXPECT_TRUE(
      kxtest::MatchesGolden(DrawSheet(*this, TgxPCTabsPainter::StaticClass(), false), "tabs_style1.png"));
}

TEST_F(TabsPainter, ClassicSheetAt144Dpi) {
  paintertest::ScopedDpi Dpi(144);
  EXPECT_TRUE(kxtest::MatchesGolden(DrawSheet(*this, TgxPCTabsPainter::StaticClass(), false),
                                    "tabs_style1_144dpi.png"));
}

TEST_F(TabsPainter, NativeSheet) {
  paintertest::ScopedVisualStyles Styles(true);
  EXPECT_TRUE(kxtest::MatchesGolden(DrawSheet(*this, TgxPCTabsPainter::StaticClass(), true),
                                    "tabs_style1_native.png"));
}

} // namespace
