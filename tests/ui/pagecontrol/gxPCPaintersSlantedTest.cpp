// The Slanted and OneNote painters: slanted tabs overlap by half the cut per slanted side and are never
// narrower than their shape, cut corners take their own offsets, rotation drops the slants, the main tab wins
// a click on an overlap, OneNote never rotates; and one sheet per style.
#include <gtest/gtest.h>

#include "tests/ui/pagecontrol/PCPainterTestSupport.h"
#include "ui/pagecontrol/gxPCPaintersSlanted.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"

namespace {

using pctest::TPainterTestControl;

class SlantedPainter : public pctest::TabPainterTest {
 protected:
  TPainterTestControl* Make(TClass APainterClass, TgxTabSlantKind AKind, TgxTabSlantPositions APositions) {
    TPainterTestControl* C = MakeControl(APainterClass, 400, 120, {u"", u"", u""});
    C->Properties()->BeginUpdate();
    C->Properties()->TabSlants()->SetKind(AKind);
    C->Properties()->TabSlants()->SetPositions(APositions);
    C->Properties()->SetTabHeight(20);
    C->Properties()->EndUpdate();
    return C;
  }
};

TEST_F(SlantedPainter, RegisteredByStyle) {
  EXPECT_EQ(PaintersFactory()->GetPainterClass(9), TgxPCSlantedPainter::StaticClass());
  EXPECT_EQ(PaintersFactory()->GetPainterClass(10), TgxPCOneNotePainter::StaticClass());
  EXPECT_EQ(gxPCPainterClassOps(TgxPCSlantedPainter::StaticClass())->GetStyleID(), 9);
  EXPECT_EQ(gxPCPainterClassOps(TgxPCSlantedPainter::StaticClass())->GetStyleName(), u"Slanted");
  EXPECT_EQ(gxPCPainterClassOps(TgxPCOneNotePainter::StaticClass())->GetStyleID(), 10);
  EXPECT_EQ(gxPCPainterClassOps(TgxPCOneNotePainter::StaticClass())->GetStyleName(), u"OneNote");
}

// Slants on both sides of 20-pixel tabs: the cut is 19, neighbours overlap by 2 x (19 div 2) = 18 pixels and
// an empty tab is 19 x 2 - 4 + 8 = 42 wide. Rotated, the slants go and the distances are exchanged.
TEST_F(SlantedPainter, SlantsOverlapAndSetTheMinimumWidth) {
  TPainterTestControl* C = Make(TgxPCSlantedPainter::StaticClass(), skSlant, {spLeft, spRight});
  auto* P = static_cast<TgxPCSlantedPainter*>(C->Painter());
  EXPECT_EQ(P->GetCutValue(), 19);
  EXPECT_EQ(C->ViewInfo()->TabViewInfos(0)->NormalWidth(), 42);
  const TRect T0 = C->ViewInfo()->TabViewInfos(0)->GetNormalRect();
  const TRect T1 = C->ViewInfo()->TabViewInfos(1)->GetNormalRect();
  EXPECT_EQ(T0.Right - T1.Left, 18);
  EXPECT_EQ(P->GetTabsNormalDistance().dw, -18);
  EXPECT_EQ(P->GetTabsNormalDistance().dh, -3);

  C->Properties()->SetTabPosition(tpLeft);
  C->Properties()->SetRotate(true);
  EXPECT_TRUE(P->GetSlantedSides().Empty());
  EXPECT_EQ(P->GetTabsNormalDistance().dw, -3);
  EXPECT_EQ(P->GetTabsNormalDistance().dh, 1);
}

// Cut corners on the left only: 6 pixels cut on the left, a straight right side (the shape's minimum width
// counts a frame line there); content 6 from the left edge and 3 from the right.
TEST_F(SlantedPainter, CutCornerOnTheLeftOnly) {
  TPainterTestControl* C = Make(TgxPCSlantedPainter::StaticClass(), skCutCorner, {spLeft});
  auto* P = static_cast<TgxPCSlantedPainter*>(C->Painter());
  const TgxPCWOffset O = P->GetTabContentWOffset(0);
  EXPECT_EQ(O.Left, 6);
  EXPECT_EQ(O.Right, 3);
  EXPECT_EQ(P->GetGeometricalMinTabWidth(), 6 + 1 + 4);
  std::vector<TPoint> Points;
  std::vector<TgxPCLinePosition> Lines;
  P->GetTabFramePolyline(TRect(0, 0, 60, 20), Points, Lines);
  const std::vector<TPoint> Expected = {{0, 19}, {0, 6}, {6, 0}, {59, 0}, {59, 19}};
  EXPECT_EQ(Points, Expected);
  EXPECT_EQ(Lines, (std::vector<TgxPCLinePosition>{lpL, lpLT, lpT, lpR}));
}

// Where a tab and the main tab overlap, the main tab takes the click, whichever of the two comes first.
TEST_F(SlantedPainter, MainTabWinsTheOverlap) {
  for (Integer Main : {0, 1}) {
    TPainterTestControl* C = Make(TgxPCSlantedPainter::StaticClass(), skSlant, {spLeft, spRight});
    C->Properties()->SetTabIndex(Main);
    const TRect T0 = C->ViewInfo()->TabViewInfos(0)->GetNormalRect();
    // Near the bottom, 4 pixels left of the first tab's right end: inside both tabs.
    EXPECT_EQ(C->ViewInfo()->VisibleIndexOfTabAt(T0.Right - 4, T0.Bottom - 3), Main);
  }
}

// OneNote does not allow rotation: the control's Rotate is ignored, where Slanted honours it.
TEST_F(SlantedPainter, OneNoteIgnoresRotate) {
  struct Case {
    TClass PainterClass;
    bool Rotated;
  };
  for (const Case& K :
       {Case{TgxPCSlantedPainter::StaticClass(), true}, Case{TgxPCOneNotePainter::StaticClass(), false}}) {
    TPainterTestControl* C = Make(K.PainterClass, skSlant, {spLeft});
    C->Properties()->SetTabPosition(tpLeft);
    C->Properties()->SetRotate(true);
    EXPECT_EQ(C->ViewInfo()->ActuallyRotate(), K.Rotated);
    EXPECT_EQ(C->ViewInfo()->IsVerticalText(), !K.Rotated);
  }
}

TEST_F(SlantedPainter, SlantedSheet) {
  EXPECT_TRUE(kxtest::MatchesGolden(pctest::DrawSheet(*this, TgxPCSlantedPainter::StaticClass(), false),
                                    "tabs_style9.png"));
}

TEST_F(SlantedPainter, OneNoteSheet) {
  EXPECT_TRUE(kxtest::MatchesGolden(pctest::DrawSheet(*this, TgxPCOneNotePainter::StaticClass(), false),
                                    "tabs_style10.png"));
}

} // namespace
