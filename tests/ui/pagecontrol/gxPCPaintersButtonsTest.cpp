// The Buttons and FlatButtons painters: their class answers, the main button's colour, the page standing
// off the button row, the etched separator between flat buttons, and one sheet of each style.
#include <gtest/gtest.h>

#include "tests/ui/pagecontrol/PCPainterTestSupport.h"
#include "ui/pagecontrol/gxPCPaintersButtons.h"
#include "ui/pagecontrol/gxPCPaintersTabs.h"

namespace {

using pctest::TPainterTestControl;

class ButtonPainters : public pctest::TabPainterTest {};

TEST_F(ButtonPainters, ClassAnswers) {
  struct Case {
    TClass Class;
    TgxPCStyleID ID;
    const char16_t* Name;
    TgxPCStandardStyle Standard;
  };
  const Case kCases[] = {{TgxPCButtonsPainter::StaticClass(), 2, u"Buttons", tsButtons},
                         {TgxPCFlatButtonsPainter::StaticClass(), 3, u"FlatButtons", tsFlatButtons}};
  for (const Case& K : kCases) {
    TgxPCCustomPainter* Ops = gxPCPainterClassOps(K.Class);
    EXPECT_EQ(PaintersFactory()->GetPainterClass(K.ID), K.Class);
    EXPECT_EQ(Ops->GetStyleName(), K.Name);
    EXPECT_EQ(Ops->GetStandardStyle(), K.Standard);
    EXPECT_FALSE(Ops->IsMainTabBoundWithClient());
    EXPECT_TRUE(Ops->IsMultiSelectionAccepted());
    EXPECT_TRUE(Ops->IsTabPressable());
    EXPECT_FALSE(Ops->IsDefault(nullptr));
  }
  EXPECT_EQ(PaintersFactory()->PainterStyleIDs(1), 2);
  EXPECT_EQ(PaintersFactory()->PainterStyleIDs(2), 3);
}

// A main button of the default colour is white, the others are button-face; the page starts 2 pixels
// further from the buttons than a Tabs page from its tabs.
TEST_F(ButtonPainters, MainButtonAndPageDistance) {
  TPainterTestControl* Tabs = MakeControl(TgxPCTabsPainter::StaticClass(), 300, 100, {u"One", u"Two"});
  TPainterTestControl* Buttons = MakeControl(TgxPCButtonsPainter::StaticClass(), 300, 100, {u"One", u"Two"});
  for (TPainterTestControl* C : {Tabs, Buttons})
    C->Properties()->SetTabIndex(0);
  const auto Distance = [](TPainterTestControl* C) {
    return C->Painter()->GetPageFrameRect().Top - C->ViewInfo()->TabViewInfos(0)->GetNormalRect().Bottom;
  };
  EXPECT_EQ(Distance(Buttons), Distance(Tabs) + 2);
  EXPECT_EQ(Buttons->Painter()->GetTabBodyColor(0), clBtnHighlight);
  EXPECT_EQ(Buttons->Painter()->GetTabBodyColor(1), clBtnFace);
  auto S = Buttons->Paint();
  const TRect Main = Buttons->ViewInfo()->TabViewInfos(0)->GetFullRect();
  EXPECT_EQ(S->Pixel(Main.Left + 3, Main.Bottom - 3), paintertest::Rgb(clBtnHighlight));
  EXPECT_EQ(S->Pixel(Main.Left, Main.Top), paintertest::Rgb(cl3DDkShadow)); // pushed in
}

// Two flat buttons in a row: one etched separator centred in the 10-pixel gap, none after the last.
TEST_F(ButtonPainters, FlatButtonsSeparator) {
  TPainterTestControl* C = MakeControl(TgxPCFlatButtonsPainter::StaticClass(), 300, 60, {u"One", u"Two"});
  C->Properties()->SetTabIndex(0);
  auto S = C->Paint();
  const TRect First = C->ViewInfo()->TabViewInfos(0)->GetFullRect();
  const TRect Second = C->ViewInfo()->TabViewInfos(1)->GetFullRect();
  ASSERT_EQ(Second.Left - First.Right, 10);
  const Integer Y = (First.Top + First.Bottom) / 2;
  std::string Row;
  for (Integer X = First.Right; X < Second.Left; ++X)
    Row += S->Pixel(X, Y) == paintertest::Rgb(clBtnShadow)      ? 's'
           : S->Pixel(X, Y) == paintertest::Rgb(clBtnHighlight) ? 'h'
                                                                : '.';
  EXPECT_EQ(Row, "....sh....");
  EXPECT_EQ(S->Count(clBtnShadow, TRect(Second.Right, First.Top, Second.Right + 10, First.Bottom)), 0);
}

TEST_F(ButtonPainters, Sheets) {
  EXPECT_TRUE(kxtest::MatchesGolden(pctest::DrawSheet(*this, TgxPCButtonsPainter::StaticClass(), false),
                                    "tabs_style2.png"));
  EXPECT_TRUE(kxtest::MatchesGolden(pctest::DrawSheet(*this, TgxPCFlatButtonsPainter::StaticClass(), false),
                                    "tabs_style3.png"));
}

} // namespace
