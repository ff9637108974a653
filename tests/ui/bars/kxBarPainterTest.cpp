// The painter base: toolbar content offsets, small bars, the floating mark square and the progress band.
#include "BarsPainterSupport.h"
#include <cstdlib>

#include "ui/bars/kxBarOffice11Painter.h"
#include "ui/bars/kxBarStdPainters.h"
#include "ui/bars/kxBarXPPainter.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

using namespace barstest;

namespace {

class BarPainterBase : public PainterFixture {};

TEST_F(BarPainterBase, ToolbarContentOffsets) {
  TkxBarPainter* P = Painter<TkxBarPainter>();
  TkxBar* B = Bar(u"Tools");
  B->SetControl(Toolbar);
  const Integer FX = GetSystemMetrics(SM_CXFRAME), FY = GetSystemMetrics(SM_CYFRAME);
  const Integer GripWidth = GetSystemMetrics(SM_CXHSCROLL);

  // Floating with a caption: frame, caption area and its extras (0 in the base).
  Toolbar->FHasCaption = true;
  const TRect WithCaption = P->GetToolbarContentOffsets(B, dsNone, false);
  EXPECT_EQ(WithCaption, (TRect{FX, FY + P->BarCaptionAreaSize(), FX, FY}));
  // Floating without a caption: the frame only.
  Toolbar->FHasCaption = false;
  EXPECT_EQ(P->GetToolbarContentOffsets(B, dsNone, false), (TRect{FX, FY, FX, FY}));

  // Docked single border: 2 all round (the base has no fingers).
  EXPECT_EQ(P->GetToolbarContentOffsets(B, dsTop, false), (TRect{2, 2, 2, 2}));

  // A status bar (no border, bottom, whole row): its top border, and the grip's width only when asked for.
  B->SetBorderStyle(bbsNone);
  B->SetDockingStyle(dsBottom);
  B->SetWholeRow(true);
  EXPECT_EQ(P->GetToolbarContentOffsets(B, dsBottom, false), (TRect{0, 2, 0, 0}));
  EXPECT_EQ(P->GetToolbarContentOffsets(B, dsBottom, true), (TRect{0, 2, GripWidth, 0}));
  B->SetControl(nullptr);
}

TEST_F(BarPainterBase, SmallBarsAreBelowSeventeenPixels) {
  TkxBarPainter* P = Painter<TkxBarPainter>();
  EXPECT_TRUE(P->BarIsBarSmall(Toolbar, {0, 0, 100, 16}));
  EXPECT_FALSE(P->BarIsBarSmall(Toolbar, {0, 0, 100, 17}));
}

// The floating mark is a square at the caption's right end, left of the close button (a floating bar that
// can be closed has one), but never left of the caption itself.
TEST_F(BarPainterBase, FloatingMarkSquareStaysInTheCaption) {
  TkxBarPainter* P = Painter<TkxBarPainter>();
  const Integer Close = P->BarCloseButtonSize().cx + 1;
  TkxBar* B = Bar(u"Floating");
  Toolbar->SetBar(B);
  struct Case {
    TRect Caption;
    bool CloseButton;
    TRect Mark;
  } const kCases[] = {
      // Worked by hand from the rule.
      {{4, 4, 104, 20}, false, {88, 4, 104, 20}},
      {{4, 4, 104, 20}, true, {88 - Close, 4, 104 - Close, 20}},
      {{4, 4, 24, 20}, true, {4, 4, 24 - Close, 20}},
  };
  for (const Case& C : kCases) {
    Toolbar->FCaptionRect = C.Caption;
    B->SetAllowClose(C.CloseButton);
    EXPECT_EQ(P->BarMarkItemRect(Toolbar), C.Mark) << (&C - kCases);
  }
  Toolbar->SetBar(nullptr);
}

// The progress band: in proportion to Position within Min..Max, nothing for an empty or reversed range,
// and never beyond the bar when Position lies outside the range.
TEST_F(BarPainterBase, ProgressBandStaysWithinTheBar) {
  TkxBarPainter* P = Painter<TkxBarPainter>();
  Toolbar->FBkBrush = GetSysColorBrush(COLOR_WINDOW);
  const COLORREF Band = 0x000000FF, Back = GetSysColor(COLOR_WINDOW);
  struct Case {
    Integer Min, Max, Position;
    TkxBarPaintType PaintType;
    Integer Length; // of the band along the bar, in pixels
  } const kCases[] = {
      // Worked by hand: the bar is 40 pixels long.
      {0, 100, 50, ptHorz, 20},  {0, 100, 0, ptHorz, 0},    {0, 100, 100, ptHorz, 40},
      {0, 100, 150, ptHorz, 40}, {0, 100, -20, ptHorz, 0},  {5, 5, 5, ptHorz, 0},
      {5, 5, 9, ptHorz, 0},      {10, 0, 5, ptHorz, 0},     {-10, 10, 0, ptHorz, 20},
      {0, 100, 25, ptVert, 10},  {0, 100, 400, ptVert, 40},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    TSurface S(60, 60);
    auto* Params = New<TkxBarProgressControlDrawParams>(Control);
    Params->Canvas = S.Canvas();
    Params->PaintType = C.PaintType;
    Params->Smooth = true;
    Params->Min = C.Min;
    Params->Max = C.Max;
    Params->Position = C.Position;
    const bool Vert = C.PaintType == ptVert;
    const TRect Bar = Vert ? TRect{10, 10, 20, 50} : TRect{10, 10, 50, 20};
    P->ProgressControlDrawBar(Params, Bar, static_cast<TColor>(Band));
    Params->Free();
    Integer Length = 0;
    for (Integer I = 0; I < 60; ++I) {
      const COLORREF Px = Vert ? S.Px(15, I) : S.Px(I, 15);
      const bool InBar = I >= 10 && I < 50;
      if (Px == Band) ++Length;
      if (!InBar) {
        EXPECT_EQ(Px, kPaper) << I;
      } else if (Px != Band) {
        EXPECT_EQ(Px, Back) << I;
      }
    }
    EXPECT_EQ(Length, C.Length);
  }
}

// A long menu's scroll arrows in a program that never started the skins' painters manager: the points are
// those worked with the manager, and nothing reads the missing manager (a child process shuts it down).
TEST_F(BarPainterBase, ScrollArrowPointsWithoutThePaintersManager) {
  TkxBarPainter* P = PainterOf(TkxBarPainter::StaticClass());
  const TRect R{0, 0, 20, 9};
  TPoint With[4][3];
  const TgxArrowDirection kDirections[] = {adUp, adDown, adLeft, adRight};
  for (int I = 0; I < 4; ++I)
    P->CalculateArrowPoints(R, 3, kDirections[I], With[I]);
  EXPECT_EXIT(
      {
        kxSkinsFinalize();
        bool Same = gxLookAndFeelPaintersManager() == nullptr;
        for (int I = 0; I < 4; ++I) {
          TPoint Without[3];
          P->CalculateArrowPoints(R, 3, kDirections[I], Without);
          for (int K = 0; K < 3; ++K)
            Same = Same && Without[K] == With[I][K];
        }
        std::_Exit(Same ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A program without the skins' painters manager: no painter class has a look-and-feel painter, and what
// the drop-down gallery, the system panel and screen tips took from it falls back to the plain system
// colours or is left out, instead of reading the missing manager (a child process shuts it down).
TEST_F(BarPainterBase, LookAndFeelPartsWithoutThePaintersManager) {
  std::vector<TkxBarPainter*> All;
  for (TClass C : {TkxBarPainter::StaticClass(), TkxBarStandardPainter::StaticClass(),
                   TkxBarEnhancedPainter::StaticClass(), TkxBarFlatPainter::StaticClass(),
                   TkxBarOffice11Painter::StaticClass(), TkxBarXPPainter::StaticClass()})
    All.push_back(PainterOf(C));
  auto Run = [&] {
    kxSkinsFinalize();
    bool Good = true;
    for (TkxBarPainter* P : All) {
      Good = Good && P->GetLookAndFeelPainter() == nullptr;
      TSurface S(20, 20);
      P->DropDownGalleryDrawBackground(S.DC(), {0, 0, 10, 10});
      Good = Good && S.Px(5, 5) == static_cast<COLORREF>(ColorToRGB(clBtnFace));
      P->DropDownGalleryDrawFilterband(S.DC(), {10, 10, 20, 20});
      Good = Good && S.Px(15, 15) == static_cast<COLORREF>(ColorToRGB(clBtnShadow));
      P->DropDownGalleryDrawItem(S.Canvas(), {0, 10, 10, 20}, 3);
      P->DropDownGalleryDrawScrollBarBackground(S.Canvas(), {10, 0, 20, 10});
      P->DropDownGalleryDrawScrollBarPart(S.Canvas(), {10, 0, 20, 10}, sbpLineUp, gxbsNormal);
      Good = Good && P->DropDownGalleryGetGroupHeaderTextColor() == clBtnText &&
             P->DropDownGalleryGetPartColor(66, 2) == clHighlightText &&
             P->ScreenTipGetTitleTextColor() == clDefault;
      TRect Client{0, 0, 100, 100}, Grip, Close;
      TkxCorner Corner = coBottomRight;
      P->SysPanelCalcSize(Client, Grip, Close, Corner, nullptr, true);
      Good = Good && Client == TRect(0, 0, 100, 100);
    }
    return Good;
  };
  EXPECT_EXIT(std::_Exit(Run() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

} // namespace
