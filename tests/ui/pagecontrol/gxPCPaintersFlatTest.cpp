// The flat painters: their registration and the look-and-feels they are chosen for, the light row colour,
// tab widths, delimiters between tabs, the hot navigator button, and one sheet per style.
#include <gtest/gtest.h>

#include "tests/ui/pagecontrol/PCPainterTestSupport.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCPaintersExtraFlat.h"
#include "ui/pagecontrol/gxPCPaintersFlat.h"
#include "ui/pagecontrol/gxPCViewInfos.h"

namespace {

using pctest::TPainterTestControl;

class FlatPainters : public pctest::TabPainterTest {};

TEST_F(FlatPainters, RegisteredByStyleAndChosenForTheirLookAndFeels) {
  EXPECT_EQ(PaintersFactory()->GetPainterClass(5), TgxPCExtraFlatPainter::StaticClass());
  EXPECT_EQ(PaintersFactory()->GetPainterClass(6), TgxPCUltraFlatPainter::StaticClass());
  EXPECT_EQ(PaintersFactory()->GetPainterClass(7), TgxPCFlatPainter::StaticClass());
  EXPECT_EQ(PaintersFactory()->GetPainterClass(8), TgxPCOffice11Painter::StaticClass());
  TPainterTestControl* C = MakeControl(TgxPCFlatPainter::StaticClass(), 300, 100, {u"One"});
  TgxLookAndFeel* L = C->LookAndFeel();
  const struct {
    TgxLookAndFeelKind Kind;
    TgxPCStyleID Style;
  } kCases[] = {{lfFlat, 7}, {lfUltraFlat, 6}, {lfOffice11, 8}, {lfStandard, 1}};
  for (const auto& K : kCases) {
    L->SetKind(K.Kind);
    EXPECT_EQ(PaintersFactory()->GetStyleID(L), K.Style) << K.Kind;
  }
  // ExtraFlat is chosen only by its id.
  EXPECT_FALSE(gxPCPainterClassOps(TgxPCExtraFlatPainter::StaticClass())->HasLookAndFeel(L));
}

TEST_F(FlatPainters, FlatNeverDrawsThroughTheTheme) {
  TPainterTestControl* C = MakeControl(TgxPCFlatPainter::StaticClass(), 300, 100, {u"One", u"Two"});
  C->LookAndFeel()->SetNativeStyle(true);
  EXPECT_FALSE(C->Painter()->IsNativePainting());
}

TEST_F(FlatPainters, LightRowColourAddsTwentyPerChannelCapped) {
  EXPECT_EQ(gxPCCalculateLightBrushColor(static_cast<TColor>(RGB(240, 240, 240))),
            static_cast<TColor>(RGB(255, 255, 255)));
  EXPECT_EQ(gxPCCalculateLightBrushColor(static_cast<TColor>(RGB(212, 208, 200))),
            static_cast<TColor>(RGB(232, 228, 220)));
}

// A content-sized ExtraFlat tab is its caption (less 3) plus 12 pixels.
TEST_F(FlatPainters, ExtraFlatTabIsTwelvePixelsWiderThanItsContent) {
  TPainterTestControl* C =
      MakeControl(TgxPCExtraFlatPainter::StaticClass(), 600, 100, {u"A much longer caption here"});
  TgxTabViewInfo* Tab = C->ViewInfo()->TabViewInfos(0);
  EXPECT_EQ(Tab->NormalWidth(), TextSize(Tab, u"A much longer caption here").cx - 3 + 12);
}

// Between two tabs that are not the main tab: one clBtnShadow line, 2 pixels shorter than the tabs at each
// end. None next to the main tab.
TEST_F(FlatPainters, ExtraFlatDelimitersOnlyBetweenOrdinaryTabs) {
  TPainterTestControl* C =
      MakeControl(TgxPCExtraFlatPainter::StaticClass(), 400, 80, {u"One", u"Two", u"Three"});
  C->Properties()->SetTabIndex(0);
  C->RequestLayout();
  auto S = C->Paint();
  const TRect Two = C->ViewInfo()->TabViewInfos(1)->GetNormalRect();
  const TColor Shadow = ColorToRGB(clBtnShadow);
  EXPECT_EQ(S->Count(Shadow, TRect(Two.Right, Two.Top + 2, Two.Right + 1, Two.Bottom - 2)), Two.Height() - 4);
  EXPECT_NE(S->Pixel(Two.Right, Two.Top + 1), Shadow);
  EXPECT_NE(S->Pixel(Two.Right, Two.Bottom - 2), Shadow);
  // The main tab's end borders on tab two without a delimiter.
  const TRect One = C->ViewInfo()->TabViewInfos(0)->GetNormalRect();
  EXPECT_EQ(S->Count(Shadow, TRect(One.Right, One.Top + 2, One.Right + 1, One.Bottom - 2)), 0);
}

TEST_F(FlatPainters, UltraFlatHotNavigatorButtonIsFaceWithBlackFrame) {
  TPainterTestControl* C = MakeControl(TgxPCUltraFlatPainter::StaticClass(), 200, 60,
                                       {u"First", u"Second", u"Third", u"Fourth", u"Fifth"});
  C->Properties()->SetHotTrack(true);
  C->RequestLayout();
  TgxPCNavigatorButtonViewInfo* B = C->ViewInfo()->GetNavigatorButtonInfoByType(nbBottomRight);
  ASSERT_NE(B, nullptr);
  C->ViewInfo()->SetHotTrackNavigatorButton(B);
  auto S = C->Paint();
  const TRect R = B->AbsoluteBounds();
  EXPECT_EQ(S->Pixel(R.Left, R.Top), clBlack);
  EXPECT_EQ(S->Pixel(R.Right - 1, R.Bottom - 1), clBlack);
  EXPECT_EQ(S->Pixel(R.Left + 1, R.Top + 1), ColorToRGB(clBtnFace));
}

// Without pcoGradient every Office11 gradient is the middle of its pair; with it but without
// pcoGradientClientArea only the rows are graded and the page is the flat middle of the toolbar colours.
TEST_F(FlatPainters, Office11GradientsFollowTheOptions) {
  const TColor ToolbarMiddle = kxGetMiddleRGB(kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, 50);
  const TColor SelectedMiddle = kxGetMiddleRGB(kxOffice11SelectedColor1, kxOffice11SelectedColor2, 50);
  for (const bool Gradient : {false, true}) {
    TPainterTestControl* C = MakeControl(TgxPCOffice11Painter::StaticClass(), 300, 100, {u"One", u"Two"});
    TgxPCOptions O = C->Properties()->Options();
    O.Exclude(pcoGradientClientArea);
    if (Gradient)
      O.Include(pcoGradient);
    else
      O.Exclude(pcoGradient);
    C->Properties()->SetOptions(O);
    C->Properties()->SetTabIndex(0);
    C->RequestLayout();
    auto S = C->Paint();
    const TRect Page = C->ViewInfo()->GetPageClientRect();
    EXPECT_EQ(S->Pixel(Page.Left + 5, Page.Top + 5), ToolbarMiddle) << Gradient;
    EXPECT_EQ(S->Pixel(Page.Right - 5, Page.Bottom - 5), ToolbarMiddle) << Gradient;
    // The row band right of the tabs, at its outer and inner end.
    const TRect Two = C->ViewInfo()->TabViewInfos(1)->GetNormalRect();
    const TColor Outer = S->Pixel(Two.Right + 20, Two.Top), Inner = S->Pixel(Two.Right + 20, Two.Bottom - 2);
    if (Gradient)
      EXPECT_NE(Outer, Inner);
    else {
      EXPECT_EQ(Outer, ToolbarMiddle);
      EXPECT_EQ(Inner, ToolbarMiddle);
      EXPECT_EQ(S->Pixel(Page.Left + 5, Page.Top - 1), SelectedMiddle); // the underline band
    }
  }
}

TEST_F(FlatPainters, Sheets) {
  const struct {
    TClass Class;
    const char* Golden;
  } kCases[] = {{TgxPCExtraFlatPainter::StaticClass(), "tabs_style5.png"},
                {TgxPCUltraFlatPainter::StaticClass(), "tabs_style6.png"},
                {TgxPCFlatPainter::StaticClass(), "tabs_style7.png"},
                {TgxPCOffice11Painter::StaticClass(), "tabs_style8.png"}};
  for (const auto& K : kCases)
    EXPECT_TRUE(kxtest::MatchesGolden(pctest::DrawSheet(*this, K.Class, false), K.Golden)) << K.Golden;
}

} // namespace
