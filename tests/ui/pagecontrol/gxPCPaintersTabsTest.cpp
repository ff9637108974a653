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

TEST_F(TabsPainter, ClassicSheet) {
  EXPECT_TRUE(kxtest::MatchesGolden(pctest::DrawSheet(*this, TgxPCTabsPainter::StaticClass(), false),
                                    "tabs_style1.png"));
}

TEST_F(TabsPainter, ClassicSheetAt144Dpi) {
  paintertest::ScopedDpi Dpi(144);
  EXPECT_TRUE(kxtest::MatchesGolden(pctest::DrawSheet(*this, TgxPCTabsPainter::StaticClass(), false),
                                    "tabs_style1_144dpi.png"));
}

TEST_F(TabsPainter, NativeSheet) {
  paintertest::ScopedVisualStyles Styles(true);
  EXPECT_TRUE(kxtest::MatchesGolden(pctest::DrawSheet(*this, TgxPCTabsPainter::StaticClass(), true),
                                    "tabs_style1_native.png"));
}

} // namespace
