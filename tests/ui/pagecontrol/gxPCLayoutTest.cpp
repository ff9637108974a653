// The tab layout: a scrolled row with its arrows and scroll position, a squeezed row, rows of a multi-line
// control broken greedily and balanced (also where a row has 1024 free pixels or more), rows stretched to
// the row length (also rows of tabs without width), rows moved by ScrollOpposite and by the main tab, and
// the rotated row height.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/pagecontrol/PCTestSupport.h"

using namespace pctest;

namespace {

class Layout : public PageControlTest {
 protected:
  // A control with ACount tabs laid out on a row of ARowWidth pixels.
  TTestTabControl* Make(Integer ACount, Integer ARowWidth, bool AMultiLine = false) {
    Sizes().RowWidth = ARowWidth;
    TTestTabControl* C = MakeControl();
    C->Properties()->SetMultiLine(AMultiLine);
    C->AddTabs(ACount);
    return C;
  }
  static TgxTabViewInfo* Tab(TTestTabControl* C, Integer I) { return C->ViewInfo()->TabViewInfos(I); }
  // The number of tabs in each row, rows in order.
  static std::vector<Integer> RowSizes(TTestTabControl* C) {
    std::vector<Integer> Result(static_cast<size_t>(C->ViewInfo()->RowCount()));
    for (Integer I = 0; I < C->ViewInfo()->TabsViewInfoCount(); ++I)
      ++Result.at(static_cast<size_t>(Tab(C, I)->Row()));
    return Result;
  }
  // The length of each row from its first tab's start to its last tab's end.
  static std::vector<Integer> RowLengths(TTestTabControl* C) {
    std::vector<Integer> Result;
    TgxPCLineIndexBoundsArray Bounds;
    C->ViewInfo()->InitializeLineBoundsA(Bounds, 0, C->ViewInfo()->TabsViewInfoCount() - 1);
    for (const TgxPCIndexInterval& B : Bounds)
      Result.push_back(Tab(C, B.Right)->GetFullRect().Right - Tab(C, B.Left)->GetFullRect().Left);
    return Result;
  }
  // The button's state; -1 when the button is not there.
  static Integer ArrowState(TTestTabControl* C, TgxPCNavigatorButton AButton) {
    TgxPCNavigatorButtonViewInfo* B = C->ViewInfo()->GetNavigatorButtonInfoByType(AButton);
    return B ? static_cast<Integer>(B->State()) : -1;
  }
};

TEST_F(Layout, ScrolledRow) {
  TTestTabControl* C = Make(10, 300);
  TgxCustomTabControlViewInfo* V = C->ViewInfo();
  EXPECT_EQ(V->FirstTabVisibleIndex(), 0);
  EXPECT_EQ(V->LastTabVisibleIndex(), 4);
  for (Integer K = 0; K <= 4; ++K)
    EXPECT_EQ(Tab(C, K)->NormalPosition().X, 62 * K);
  EXPECT_EQ(Tab(C, 4)->GetFullRect().Right - 1, 307);
  EXPECT_FALSE(V->IsTabFullVisible(4));
  EXPECT_TRUE(V->IsTabFullVisible(3));
  EXPECT_FALSE(V->IsLastTabFullyVisible());
  EXPECT_EQ(ArrowState(C, nbTopLeft), nbsDisabled);
  EXPECT_EQ(ArrowState(C, nbBottomRight), nbsNormal);
  EXPECT_FALSE(V->HasNavigatorButton(nbGoDialog));

  // Scrolled to the last tab: the row ends with it, both ways of scrolling act.
  V->MakeTabVisible(9);
  EXPECT_EQ(V->FirstTabVisibleIndex(), 6);
  EXPECT_EQ(V->LastTabVisibleIndex(), 9);
  EXPECT_EQ(ArrowState(C, nbTopLeft), nbsNormal);
  EXPECT_EQ(ArrowState(C, nbBottomRight), nbsDisabled);

  // A wider row shows the tabs before the first one until it is full; a tab that ends exactly at the row's
  // end is fully visible; a row for all tabs starts at the first again.
  struct Case {
    Integer RowWidth;
    Integer First;
  };
  const Case kCases[] = {{320, 5}, {370, 4}, {700, 0}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.RowWidth);
    Sizes().RowWidth = K.RowWidth;
    C->RequestLayout();
    EXPECT_EQ(V->FirstTabVisibleIndex(), K.First);
    EXPECT_EQ(V->LastTabVisibleIndex(), 9);
    EXPECT_TRUE(V->IsLastTabFullyVisible());
  }
  EXPECT_FALSE(V->HasNavigatorButton(nbTopLeft));
}

TEST_F(Layout, GoDialogButtonStaysEnabled) {
  TTestTabControl* C = Make(1, 300);
  C->Properties()->SetOptions(C->Properties()->Options() + TgxPCOptions{pcoGoDialog, pcoCloseButton});
  EXPECT_EQ(ArrowState(C, nbGoDialog), nbsNormal);
  EXPECT_EQ(ArrowState(C, nbClose), nbsNormal); // there is a main tab
  C->Properties()->SetTabIndex(-1);
  EXPECT_EQ(ArrowState(C, nbClose), nbsDisabled);
  EXPECT_EQ(ArrowState(C, nbGoDialog), nbsNormal);
}

TEST_F(Layout, SqueezedRow) {
  Sizes().TabWidths = {{0, 100}, {1, 50}, {2, 80}, {3, 40}, {4, 90}};
  TTestTabControl* C = Make(5, 300);
  C->Properties()->SetTabsScroll(false);
  // 360 + 4 gaps of 2 is 68 too long: every tab but the last loses 68 * width div 360.
  const Integer kWidths[] = {100 - 18, 50 - 9, 80 - 15, 40 - 7, 90 - 19};
  for (Integer I = 0; I < 5; ++I)
    EXPECT_EQ(Tab(C, I)->NormalWidth(), kWidths[I]) << I;
  EXPECT_EQ(RowLengths(C), std::vector<Integer>{300});
  EXPECT_TRUE(C->ViewInfo()->IsLastTabFullyVisible());
  EXPECT_FALSE(C->ViewInfo()->HasNavigatorButton(nbBottomRight));
}

TEST_F(Layout, MultiLineRows) {
  struct Case {
    const char* Note;
    Integer Count;
    Integer Width;
    Integer RowWidth;
    std::vector<Integer> Rows;
  };
  const Case kCases[] = {
      {"11 x 20 in 120: 5, 5, 1 balanced", 11, 20, 120, {4, 4, 3}},
      {"11 x 50 in 270: 5, 5, 1 balanced", 11, 50, 270, {4, 4, 3}},
      {"16 x 100 in 1500: 1196 free pixels", 16, 100, 1500, {8, 8}},
      {"16 x 100 in 2600: one row", 16, 100, 2600, {16}},
      {"a tab that ends exactly at the row end", 3, 59, 120, {2, 1}},
  };
  for (bool Ragged : {false, true})
    for (const Case& K : kCases) {
      SCOPED_TRACE(std::string(K.Note) + (Ragged ? ", ragged" : ""));
      Sizes().DefaultTabWidth = K.Width;
      TTestTabControl* C = Make(K.Count, K.RowWidth, true);
      C->Properties()->SetRaggedRight(Ragged);
      EXPECT_EQ(RowSizes(C), K.Rows);
      for (size_t Row = 0; Row < K.Rows.size(); ++Row) {
        const Integer Natural = K.Rows[Row] * (K.Width + 2) - 2;
        // Single rows keep their tabs; several rows are stretched unless ragged.
        const Integer Expected = Ragged || K.Rows.size() == 1 ? Natural : K.RowWidth;
        EXPECT_EQ(RowLengths(C).at(Row), Expected) << Row;
      }
    }
}

TEST_F(Layout, RowsOfTabsWithoutWidth) {
  // Rows [118] and [0, 0]: the second row has no width to share the stretch by; its last tab takes it all.
  Sizes().TabWidths = {{0, 118}, {1, 0}, {2, 0}};
  TTestTabControl* C = Make(3, 120, true);
  EXPECT_EQ(RowSizes(C), (std::vector<Integer>{1, 2}));
  EXPECT_EQ(Tab(C, 0)->NormalWidth(), 120);
  EXPECT_EQ(Tab(C, 1)->NormalWidth(), 0);
  EXPECT_EQ(Tab(C, 2)->NormalWidth(), 118);
  EXPECT_EQ(RowLengths(C), (std::vector<Integer>{120, 120}));
}

TEST_F(Layout, RowsAroundThePage) {
  struct Case {
    const char* Note;
    bool ScrollOpposite;
    bool BoundWithClient;
    Integer TabIndex;                 // rows of 4, 4 and 3 tabs
    std::vector<Integer> VisibleRows; // of tabs 0, 4 and 8
    Integer TopOrLeftPartRowCount;
  };
  const Case kCases[] = {
      {"main row next to the page", false, true, 5, {1, 2, 0}, 3},
      {"first row next to the page", false, true, 0, {2, 0, 1}, 3},
      {"rows as laid out", false, false, 5, {0, 1, 2}, 3},
      {"scroll opposite", true, true, 5, {0, 1, 2}, 2},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Note);
    Sizes().DefaultTabWidth = 50;
    Sizes().MainTabBoundWithClient = K.BoundWithClient;
    TTestTabControl* C = Make(11, 270, true);
    C->Properties()->SetScrollOpposite(K.ScrollOpposite);
    C->Properties()->SetTabIndex(K.TabIndex);
    TgxCustomTabControlViewInfo* V = C->ViewInfo();
    EXPECT_EQ(
        (std::vector<Integer>{Tab(C, 0)->VisibleRow(), Tab(C, 4)->VisibleRow(), Tab(C, 8)->VisibleRow()}),
        K.VisibleRows);
    EXPECT_EQ(V->TopOrLeftPartRowCount(), K.TopOrLeftPartRowCount);
    // Rows before the page from the top, rows after it at the bottom (the control is 200 high).
    for (Integer I : {0, 4, 8}) {
      const Integer Row = Tab(C, I)->VisibleRow();
      const Integer Y = Row < V->TopOrLeftPartRowCount() ? Row * 20 : 200 - (3 - Row) * 20;
      EXPECT_EQ(Tab(C, I)->NormalPosition().Y, Y) << I;
    }
    EXPECT_EQ(V->IsTabsOnBothSides(), K.ScrollOpposite);
  }
}

TEST_F(Layout, RotatedRowHeight) {
  Sizes().DefaultTabWidth = 100;
  Sizes().MinTabWidth = 60;
  TTestTabControl* C = Make(3, 300);
  C->Properties()->SetRotate(true);
  EXPECT_EQ(C->ViewInfo()->RowHeight(), 100);
  C->Properties()->SetRotatedTabsMaxWidth(50);
  EXPECT_EQ(C->ViewInfo()->ActuallyRotatedTabsMaxWidth(), 60);
  C->RequestLayout();
  EXPECT_EQ(C->ViewInfo()->RowHeight(), 60);
  EXPECT_TRUE(C->ViewInfo()->IsVerticalText());
  // Rotated tabs are as long as the tab height, with the gap between rows (0) inside the row.
  EXPECT_EQ(Tab(C, 1)->NormalPosition().X, 20);
}

TEST_F(Layout, NextFocusedTab) {
  TTestTabControl* C = Make(5, 400);
  C->Properties()->Tabs()->Tabs(2)->SetEnabled(false);
  struct Case {
    Integer Start, Delta;
    bool Cycle;
    Integer Expected;
  };
  const Case kCases[] = {
      {1, 1, false, 3}, {3, -1, false, 1}, {4, 1, false, -1}, {4, 1, true, 0}, {0, -1, true, 4}};
  for (const Case& K : kCases)
    EXPECT_EQ(C->ViewInfo()->GetNextFocusedTabVisibleIndex(K.Start, K.Delta, K.Cycle, true), K.Expected)
        << K.Start << " " << K.Delta;
  C->Properties()->SetAllowDisabledTabAccess(true);
  EXPECT_EQ(C->ViewInfo()->GetNextFocusedTabVisibleIndex(1, 1, false, true), 2);
  TTestTabControl* One = Make(1, 400);
  EXPECT_EQ(One->ViewInfo()->GetNextFocusedTabVisibleIndex(0, 1, true, false), -1);
}

TEST(RowDeviation, ExactWhereTheDoubleOverflows) {
  using D = TgxPCRowDeviation;
  auto Sum = [](std::initializer_list<Integer> AExponents) {
    D Result;
    for (Integer E : AExponents)
      Result += D::Power(E);
    return Result;
  };
  struct Case {
    std::initializer_list<Integer> Left, Right;
  };
  // Left < Right in each case.
  const Case kCases[] = {
      {{34, 34, 56}, {12, 12, 100}}, // 4, 4, 3 beats 5, 5, 1
      {{686, 686}, {74, 1298}},      // 8, 8 beats 14, 2 (1500 pixels)
      {{1198, 1196}, {1298}},        // beyond the double range
      {{1297, 1297}, {1298, 0}},     // carried
      {{5, 5, 6}, {7, 0}},           {{-1, -1}, {1}},
  };
  for (const Case& K : kCases) {
    const D L = Sum(K.Left), R = Sum(K.Right);
    EXPECT_TRUE(L < R);
    EXPECT_FALSE(R < L);
    if (std::isfinite(R.ToDouble())) {
      EXPECT_LT(L.ToDouble(), R.ToDouble());
    }
  }
  EXPECT_TRUE(Sum({5, 5}) == Sum({6}));
  EXPECT_EQ(Sum({3, 1, 0}).ToDouble(), 11.0);
  EXPECT_TRUE(std::isinf(Sum({1298}).ToDouble()));
}

} // namespace
