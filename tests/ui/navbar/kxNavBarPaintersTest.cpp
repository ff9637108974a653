// The element painters on a bitmap: gradients without alpha (one-pixel strips, the 256-column grid), the
// checkerboard focus frame, the caption buttons of the base and flat views in each state, the selection
// frames, the scroll-button arrows and the hint; and a sheet of them all, with and without the 2-D
// graphics library.
#include <gtest/gtest.h>

#include <set>

#include "platform/runtime/Finally.h"

#include "platform/runtime/Owned.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxGDIPlusAPI.h"
#include "ui/navbar/kxNavBarBaseViews.h"

namespace {

using paintertest::Rgb;
using paintertest::Surface;

// Each case is one pixel long in the direction the colours change, so there is no distance to
// blend over. The whole strip must then be the first colour, with no trace of the second.
TEST(NavBarGradient, AStripOneCellAcrossTheGradientTakesTheStartColour) {
  struct Case {
    Integer Width, Height;
    TkxBarStyleGradientMode Mode;
  };
  // Horizontal needs width 1 and vertical needs height 1, while the 12 pixels run along the
  // direction that stays constant. A diagonal changes along both axes, so only 1x1 leaves it no
  // length.
  const Case kCases[] = {
      {1, 12, gmHorizontal}, {12, 1, gmVertical}, {1, 1, gmForwardDiagonal}, {1, 1, gmBackwardDiagonal}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Width << "x" << C.Height << " mode " << C.Mode);
    Surface S(C.Width, C.Height);
    kxNavBarFillGradientRect(S.Canvas()->Handle(), TRect(0, 0, C.Width, C.Height), clRed, clBlue, C.Mode);
    EXPECT_EQ(S.Count(clRed), C.Width * C.Height);
  }
}

// Black to white has 256 grey levels, so across 300 pixels some neighbours must share a colour.
// The set counts the distinct ones, and both ends must still hit the exact start and end colours.
TEST(NavBarGradient, AWideGradientIsDrawnIn256Columns) {
  Surface S(300, 2);
  kxNavBarFillGradientRect(S.Canvas()->Handle(), TRect(0, 0, 300, 2), clBlack, clWhite, gmHorizontal);
  std::set<TColor> AColors;
  for (Integer X = 0; X < 300; ++X)
    AColors.insert(S.Pixel(X, 1));
  EXPECT_EQ(AColors.size(), 256u);
  EXPECT_EQ(S.Pixel(0, 0), Rgb(clBlack));
  EXPECT_EQ(S.Pixel(299, 0), Rgb(clWhite));
  // Equal colours: one solid fill.
  kxNavBarFillGradientRect(S.Canvas()->Handle(), TRect(0, 0, 300, 2), clLime, clLime, gmVertical);
  // 300 x 2 = 600: the solid fill must also replace every pixel of the gradient drawn before it.
  EXPECT_EQ(S.Count(clLime), 600);
}

// Tests of methods that draw on the painter's current canvas go through PainterOn first; those
// using the shared Instance() painters pass the canvas themselves and do not need it.
class NavBarPainters : public navbartest::NavBarViewFixture {
 protected:
  // DrawSolidFocusRect takes no canvas argument, so BeginPaint has to hand the painter the
  // surface's canvas beforehand.
  TkxNavBarPainter* PainterOn(Surface& S) {
    NavBar->Painter()->BeginPaint(S.Canvas()->Canvas());
    return NavBar->Painter();
  }
  void TearDown() override {
    // Runs after every test of this fixture, also those that never called PainterOn. It reaches
    // the painter through NavBar, so it comes before the base fixture's teardown.
    NavBar->Painter()->EndPaint();
    NavBarViewFixture::TearDown();
  }
};

TEST_F(NavBarPainters, TheSolidFocusFrameIsOneCheckerboard) {
  Surface S(6, 4);
  PainterOn(S)->DrawSolidFocusRect(TRect(0, 0, 6, 4), clBlack);
  // The pattern keeps one phase around the corners: a frame pixel is set where X + Y is odd. On
  // the right edge (5,0) is set, (5,1) is not and (5,2) is set again.
  EXPECT_EQ(S.Rows(TRect(0, 0, 6, 4), {{clBlack, 'X'}}),
            (std::vector<std::string>{".X.X.X", "X.....", ".....X", "X.X.X."}));
  // An empty rectangle must draw nothing. Red is used because the black pixels of the first frame
  // are still on the surface.
  PainterOn(S)->DrawSolidFocusRect(TRect(), clRed);
  EXPECT_EQ(S.Count(clRed), 0);
}

TEST_F(NavBarPainters, CaptionButtonsShadeTheirFramesByState) {
  const TColor C = clBtnFace;
  // The expected shades are derived from the face colour rather than written as constants, so they
  // follow whatever clBtnFace currently is.
  const TColor LL = Rgb(LightLightBorderColor(C)), L = Rgb(LightBorderColor(C)), D = Rgb(DarkBorderColor(C)),
               DD = Rgb(DarkDarkBorderColor(C)), F = Rgb(C);
  struct Case {
    const char* Name;
    const TkxNavBarCustomButtonPainter& Painter;
    TkxNavBarObjectStates State;
    // outer left, outer right, inner left, inner right, bottom row in the middle
    TColor Colors[5];
  };
  // Pressing swaps light and dark on the flat button's outer frame, while the base button turns
  // dark on both sides. At rest the flat button has no inner frame, so the inner places show the
  // face colour. Of the five places, sActive changes only the bottom one.
  const Case kCases[] = {
      {"base at rest", TkxNavBarBaseButtonPainter::Instance(), {}, {LL, DD, L, D, DD}},
      {"base pressed", TkxNavBarBaseButtonPainter::Instance(), {sPressed}, {DD, DD, D, D, DD}},
      {"base active", TkxNavBarBaseButtonPainter::Instance(), {sActive}, {LL, DD, L, D, Rgb(clBlack)}},
      {"flat at rest", TkxNavBarFlatButtonPainter::Instance(), {}, {LL, D, F, F, D}},
      {"flat hot", TkxNavBarFlatButtonPainter::Instance(), {sHotTracked}, {LL, DD, F, D, DD}},
      {"flat pressed", TkxNavBarFlatButtonPainter::Instance(), {sPressed}, {DD, LL, D, F, LL}},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    Surface S(20, 10, clWhite);
    // Both back colours are C at full alpha, so the gradient mode has no effect and the face is
    // one flat colour.
    K.Painter.DrawButton(S.Canvas()->Canvas(), TRect(0, 0, 20, 10), nullptr, C, C, 255, 255, gmHorizontal,
                         clNone, K.State);
    // The sides are read at half height and the bottom at half width, away from the corners where
    // two frame colours meet.
    const TColor AActual[5] = {S.Pixel(0, 5), S.Pixel(19, 5), S.Pixel(1, 5), S.Pixel(18, 5), S.Pixel(10, 9)};
    for (int I = 0; I < 5; ++I)
      EXPECT_EQ(AActual[I], K.Colors[I]) << "place " << I;
    EXPECT_EQ(S.Pixel(10, 5), F);
  }
}

TEST_F(NavBarPainters, SelectionFramesAreRaisedWhenHotAndSunkenWhenPressed) {
  const TColor B = clAppWorkSpace;
  struct Case {
    TkxNavBarObjectStates State;
    TColor LeftTop, RightBottom;
  };
  // Pressed and selected share the sunken frame. Active with focused, but none of the other three
  // states, draws no frame, so the edges stay white.
  const Case kCases[] = {{{sHotTracked}, Rgb(LightLightBorderColor(B)), Rgb(DarkDarkBorderColor(B))},
                         {{sPressed}, Rgb(DarkDarkBorderColor(B)), Rgb(LightLightBorderColor(B))},
                         {{sSelected}, Rgb(DarkDarkBorderColor(B)), Rgb(LightLightBorderColor(B))},
                         {{sActive, sFocused}, Rgb(clWhite), Rgb(clWhite)}};
  for (const Case& K : kCases) {
    Surface S(12, 12, clWhite);
    TkxNavBarBaseSelectionPainter::Instance().DrawSelection(S.Canvas()->Canvas(), TRect(0, 0, 12, 12), B,
                                                            K.State);
    EXPECT_EQ(S.Pixel(0, 6), K.LeftTop);
    EXPECT_EQ(S.Pixel(11, 6), K.RightBottom);
    // B only serves to derive the frame shades: the inside must not be filled with it.
    EXPECT_EQ(S.Pixel(6, 6), Rgb(clWhite));
  }
}

TEST_F(NavBarPainters, ScrollButtonArrowsPointAwayAndAreGreyWhenDisabled) {
  for (bool ADisabled : {false, true}) {
    SCOPED_TRACE(ADisabled);
    Surface S(16, 32, clWhite);
    TkxNavBarObjectStates AState;
    if (ADisabled) AState.Include(sDisabled);
    const auto& P = TkxNavBarBaseScrollButtonsPainter::Instance();
    P.DrawTopButton(S.Canvas()->Canvas(), TRect(0, 0, 16, 16), TkxNavBarBaseButtonPainter::Instance(),
                    clBtnFace, clBtnFace, 255, 255, gmHorizontal, clNone, AState);
    P.DrawBottomButton(S.Canvas()->Canvas(), TRect(0, 16, 16, 32), TkxNavBarBaseButtonPainter::Instance(),
                       clBtnFace, clBtnFace, 255, 255, gmHorizontal, clNone, AState);
    const TColor AArrow = ADisabled ? clGrayText : clBlack;
    // The inset of 2 leaves out the two-pixel frames at the sides, so the other state's arrow
    // colour is looked for inside the buttons.
    EXPECT_EQ(S.Count(ADisabled ? clBlack : clGrayText, TRect(2, 2, 14, 30)), 0);
    // Height 16: arrows 4 high and 7 wide, the tip of the upper one at the top, of the lower one at the
    // bottom.
    EXPECT_EQ(S.Rows(TRect(4, 5, 11, 9), {{AArrow, 'X'}}),
              (std::vector<std::string>{"...X...", "..XXX..", ".XXXXX.", "XXXXXXX"}));
    // The lower button starts at row 16, so its arrow begins 6 rows down, against 5 in the upper
    // button. Both use columns 4 to 10 with the tip in column 7.
    EXPECT_EQ(S.Rows(TRect(4, 22, 11, 26), {{AArrow, 'X'}}),
              (std::vector<std::string>{"XXXXXXX", ".XXXXX.", "..XXX..", "...X..."}));
  }
}

TEST_F(NavBarPainters, AHintWithoutTextDrawsNothing) {
  Surface S(40, 20, clWhite);
  TFont* AFont = New<TFont>();
  auto Free = Finally([&] { AFont->Free(); });
  const auto& P = TkxNavBarCustomHintPainter::Instance();
  P.DrawHint(S.Canvas()->Canvas(), TRect(0, 0, 40, 20), u"", nullptr, clYellow, clYellow, 255, 255,
             gmHorizontal, AFont);
  // 40 x 20 = 800, so neither background nor frame may appear when the text is empty.
  EXPECT_EQ(S.Count(clWhite), 800);
  P.DrawHint(S.Canvas()->Canvas(), TRect(0, 0, 40, 20), u"Hi", nullptr, clYellow, clYellow, 255, 255,
             gmHorizontal, AFont);
  // Only more than half of the area is required to be yellow, since the text takes an amount of
  // pixels that depends on the font.
  EXPECT_GT(S.Count(clYellow), 400);
}

} // namespace

namespace {

// Load returns null, as if the library were not installed, which makes the painters take their
// path without it.
class TNoGdiPlus : public IkxGdiPlusLibrary {
 public:
  void* Load() override { return nullptr; }
  void* GetProcAddress(void*, const char*) override { return nullptr; }
  void Free(void*) override {}
};

// One sheet of the element painters: the four gradients drawn through the 2-D graphics library with
// alpha 255 and 128 over a chequered ground, the same without that library, a tiled picture, the base
// selection frames hot, pressed and selected, and the checkerboard focus frame.
TEST_F(NavBarPainters, ElementPainterSheet) {
  constexpr Integer kCell = 48, kGap = 6;
  const TkxBarStyleGradientMode kModes[] = {gmHorizontal, gmVertical, gmForwardDiagonal, gmBackwardDiagonal};
  Surface S(4 * (kCell + kGap) + kGap, 4 * (kCell + kGap) + kGap, clSilver);
  TCanvas* C = S.Canvas()->Canvas();
  // A cell's offset is the gap plus whole steps of 54: column 1, row 2 starts at (60, 114).
  auto Cell = [&](Integer ACol, Integer ARow) {
    return Bounds(kGap + ACol * (kCell + kGap), kGap + ARow * (kCell + kGap), kCell, kCell);
  };
  // Squares are counted from the cell's own corner, so each ground starts with grey at the top
  // left wherever the cell lies. The std::min calls only matter for sizes that are not a multiple
  // of 8; 48 gives exactly 6 squares.
  auto Chequer = [&](const TRect& R) {
    for (Integer Y = R.Top; Y < R.Bottom; Y += 8)
      for (Integer X = R.Left; X < R.Right; X += 8)
        FillRectByColor(C->Handle(), TRect(X, Y, std::min(X + 8, R.Right), std::min(Y + 8, R.Bottom)),
                        ((X - R.Left) / 8 + (Y - R.Top) / 8) % 2 ? clWhite : clGray);
  };
  const TkxNavBarCustomBackgroundPainter& ABackground = TkxNavBarCustomBackgroundPainter::Instance();
  TNoGdiPlus ANone;
  for (Integer ARow = 0; ARow < 3; ++ARow) {
    // Row 0 is opaque and row 1 half transparent, both with the library; row 2 is opaque without
    // it.
    kxSetGdiPlusLibrary(ARow == 2 ? &ANone : nullptr);
    const Byte AAlpha = ARow == 1 ? 128 : 255;
    for (Integer M = 0; M < 4; ++M) {
      Chequer(Cell(M, ARow));
      ABackground.DrawBackground(C, Cell(M, ARow), nullptr, false, clNone,
                                 static_cast<TColor>(RGB(200, 40, 40)), static_cast<TColor>(RGB(40, 60, 200)),
                                 AAlpha, AAlpha, kModes[M]);
    }
  }
  // ANone is a local installed by pointer, so it must be taken out before the test ends, and
  // before the remaining cells are drawn.
  kxSetGdiPlusLibrary(nullptr);
  auto ATile = MakeOwned<TPicture>();
  auto ABitmap = MakeOwned<TBitmap>();
  // 48 is not a multiple of 10, so the last tile in each direction is cut at the cell's edge. The
  // teal quarter makes the position of each tile visible.
  ABitmap->SetSize(10, 10);
  FillRectByColor(ABitmap->Canvas()->Handle(), TRect(0, 0, 10, 10), clYellow);
  FillRectByColor(ABitmap->Canvas()->Handle(), TRect(0, 0, 5, 5), clTeal);
  ATile->SetGraphic(ABitmap.get());
  ABackground.DrawBackground(C, Cell(0, 3), ATile.get(), false, clNone, clNone, clNone, 0, 0, gmHorizontal);
  const TkxNavBarObjectStates kStates[] = {{sHotTracked}, {sPressed}, {sSelected}};
  for (Integer I = 0; I < 3; ++I) {
    FillRectByColor(C->Handle(), Cell(1 + I, 3), clBtnFace);
    // The insets leave a frame of 32 x 20 in the middle of the cell, which keeps it clear of the
    // focus frame drawn later in the last cell, 2 pixels from its edge.
    TkxNavBarBaseSelectionPainter::Instance().DrawSelection(C, gxRectInflate(Cell(1 + I, 3), -8, -14),
                                                            clBtnFace, kStates[I]);
  }
  PainterOn(S)->DrawSolidFocusRect(gxRectInflate(Cell(3, 3), -2, -2), clBlack);
  // The surface is copied pixel by pixel because the comparison takes an RgbaImage, with the
  // channels split out of each TColor.
  kxtest::RgbaImage AImage(S.Width(), S.Height());
  for (Integer Y = 0; Y < S.Height(); ++Y)
    for (Integer X = 0; X < S.Width(); ++X) {
      const TColor P = S.Pixel(X, Y);
      AImage.Set(X, Y, GetRValue(P), GetGValue(P), GetBValue(P));
    }
  EXPECT_TRUE(kxtest::MatchesGolden(AImage, "element_painters.png"));
  // Without the library the gradient still runs from the first colour to the second.
  EXPECT_EQ(S.Pixel(Cell(0, 2).Left, Cell(0, 2).Top + 5), static_cast<TColor>(RGB(200, 40, 40)));
}

} // namespace
