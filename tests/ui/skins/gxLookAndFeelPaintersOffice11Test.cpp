// The Office 11 painter: header borders pixel by pixel, the header's gradient and hot bar, the background
// event a header drops, the expand button at the screen's resolution, and what it hands to the native
// painter with visual styles on and off.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/window/UxTheme.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersNative.h"
#include "ui/skins/gxLookAndFeelPaintersOffice11.h"

namespace {

using paintertest::Rgb;
using paintertest::ScopedDpi;
using paintertest::ScopedVisualStyles;
using paintertest::Surface;
using TRows = std::vector<std::string>;

// Surfaces start out filled with this colour, so counting it afterwards tells how many pixels a
// painter left untouched. A colour test below checks that it differs from the header colours.
constexpr TColor kPaper = TColor(0x00123456); // a background no painter colour has

// Each test gets a painter of its own. The member is built before SetUp runs, so tests ask it for
// colours only once the scheme variables are set. Those variables are global: a test that changes
// one has to put it back.
class Office11Painter : public ::testing::Test {
 protected:
  void SetUp() override { kxSkinsInitialize(); } // the Office 11 colours

  TOwned<TgxOffice11LookAndFeelPainter> FPainter = MakeOwned<TgxOffice11LookAndFeelPainter>();
  TgxOffice11LookAndFeelPainter* P() { return FPainter.get(); }

  // Passes R as both the cell and its text area, with no neighbours, every border and an empty
  // text. What lands on the surface is therefore only face, borders and hot bar, and the state,
  // colour and event are all that vary.
  void DrawHeader(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState, TColor ABkColor,
                  const TgxDrawBackgroundEvent& AEvent = nullptr) {
    P()->DrawHeader(ACanvas, R, R, TgxNeighbors(), gxBordersAll, AState, taLeftJustify, vaCenter, false,
                    false, String(), nullptr, clBtnText, ABkColor, AEvent);
  }
  // Draws the inside of a header without the border step, so R itself is the content. The trailing
  // flag that picks a flat fill is left at its default.
  void DrawContent(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState,
                   const TgxDrawBackgroundEvent& AEvent) {
    P()->DrawContent(ACanvas, R, R, AState, taLeftJustify, vaCenter, false, false, String(), nullptr,
                     clBtnText, clDefault, AEvent);
  }
};

// ---------------------------------------------------------------------------------------------------
// Header borders

TEST_F(Office11Painter, HeaderBorderPixelsByNeighboursAndSides) {
  const TColor T = P()->HeaderTopColor(), B = P()->HeaderBottomColor(), D = P()->HeaderDarkEdgeColor(),
               H = P()->HeaderHighlightEdgeColor();
  // The blended colours come from the same mixing function on the painter's own header colours, so
  // the pictures stay valid when the scheme changes. M sits on the side edges, N and O on the
  // right edge's first row and second-last row when there is no neighbour.
  const TColor M = kxGetMiddleRGB(T, B, 25), N = kxGetMiddleRGB(T, D, 50), O = kxGetMiddleRGB(B, D, 50);
  struct Case {
    const char* Name;
    TgxNeighbors Neighbors;
    TgxBorders Borders;
    // Eight strings of five characters, one per row from the top. A dot stands for a pixel in none
    // of the listed colours, here the untouched paper.
    TRows Picture;
  };
  // A neighbour changes only the edge it touches. Without one the left edge reads H from row 1 to
  // row 5. With one it starts with a T in row 1, keeps H in rows 2 to 4 and passes through M in
  // row 5. Row 0 belongs to the top side and row 7 to the bottom side, so both stay paper when
  // those sides are not asked for.
  const Case kCases[] = {
      {"alone", {}, gxBordersAll, {"TTTTN", "H...D", "H...D", "H...D", "H...D", "H...D", "B...O", "DDDDD"}},
      {"between two",
       {nLeft, nRight},
       gxBordersAll,
       {"TTTTT", "T...T", "H...D", "H...D", "H...D", "M...M", "B...B", "DDDDD"}},
      {"left neighbour only",
       {nLeft},
       gxBordersAll,
       {"TTTTN", "T...D", "H...D", "H...D", "H...D", "M...D", "B...O", "DDDDD"}},
      {"left and bottom sides",
       {},
       TgxBorders{bLeft, bBottom},
       {".....", "H....", "H....", "H....", "H....", "H....", "B....", "DDDDD"}},
      {"right side of a right neighbour",
       {nRight},
       TgxBorders{bRight},
       {".....", "....T", "....D", "....D", "....D", "....M", "....B", "....."}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Surface S(5, 8, kPaper);
    // Only the border is drawn, with no face beneath it, which is why the middle of each picture
    // stays dotted.
    P()->DrawHeaderBorder(S.Canvas(), TRect(0, 0, 5, 8), C.Neighbors, C.Borders);
    EXPECT_EQ(
        S.Rows(TRect(0, 0, 5, 8), {{T, 'T'}, {B, 'B'}, {D, 'D'}, {H, 'H'}, {M, 'M'}, {N, 'N'}, {O, 'O'}}),
        C.Picture);
  }
}

// Compares only the two outer columns, since the section also paints its face between them.
TEST_F(Office11Painter, HeaderControlSectionAlwaysHasOnlyARightNeighbour) {
  const TColor T = P()->HeaderTopColor(), B = P()->HeaderBottomColor(), D = P()->HeaderDarkEdgeColor(),
               H = P()->HeaderHighlightEdgeColor();
  const TColor M = kxGetMiddleRGB(T, B, 25);
  // Whatever neighbours it is given: the left edge unneighboured, the right edge neighboured.
  for (const TgxNeighbors ANeighbors : {TgxNeighbors(), TgxNeighbors{nLeft}, TgxNeighbors{nLeft, nRight}}) {
    Surface S(5, 8, kPaper);
    P()->DrawHeaderControlSection(S.Canvas(), TRect(0, 0, 5, 8), TRect(0, 0, 5, 8), ANeighbors, gxBordersAll,
                                  gxbsNormal, taLeftJustify, vaCenter, false, false, String(), nullptr,
                                  clBtnText, clDefault);
    // T is also the face's colour, so the letters of the inner columns would say nothing about the
    // borders.
    const TRows ARows = S.Rows(TRect(0, 0, 5, 8), {{H, 'H'}, {D, 'D'}, {M, 'M'}, {B, 'B'}, {T, 'T'}});
    std::string ALeft, ARight;
    // Turns the first and last column on their side, so that each edge reads from top to bottom as
    // one string of eight letters.
    for (const std::string& ARow : ARows)
      ALeft += ARow.front(), ARight += ARow.back();
    // The same left column as the picture "alone" above: T from the top row, H in rows 1 to 5,
    // then B and D.
    EXPECT_EQ(ALeft, "THHHHHBD");
    // The same right column as the picture "between two" above, with T in row 1 and M in row 5,
    // even when nRight was not passed.
    EXPECT_EQ(ARight, "TTDDDMBD");
  }
  // Pressed: the section drawn, then inverted.
  Surface APressed(5, 8, kPaper);
  P()->DrawHeaderControlSection(APressed.Canvas(), TRect(0, 0, 5, 8), TRect(0, 0, 5, 8), {}, gxBordersAll,
                                gxbsPressed, taLeftJustify, vaCenter, false, false, String(), nullptr,
                                clBtnText, clDefault);
  // The exclusive-or with 0xFFFFFF flips every bit of the three colour channels. The bottom-left
  // pixel would be the dark edge, so its complement shows that the inversion takes in the border
  // as well as the face.
  EXPECT_EQ(APressed.Pixel(0, 7), Rgb(D) ^ 0xFFFFFF);
  EXPECT_EQ(APressed.Pixel(2, 2), Rgb(T) ^ 0xFFFFFF);
}

TEST_F(Office11Painter, ActiveFilterArrowIsBlueInEveryState) {
  for (const TgxButtonState AState : {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled})
    for (const bool AActive : {false, true}) {
      SCOPED_TRACE(testing::Message() << AState << " " << AActive);
      Surface S(16, 16, kPaper);
      P()->DrawFilterDropDownButton(S.Canvas(), TRect(0, 0, 16, 16), AState, AActive);
      // An inactive filter takes the ordinary symbol colour of its state, so the expected arrow
      // varies with the state only when AActive is false.
      const TColor AArrow = AActive ? TColor(clBlue) : P()->ButtonSymbolColor(AState, clDefault);
      // Leaves out the one-pixel frame, so a border that happened to share the arrow's colour
      // could not satisfy the check.
      EXPECT_GT(S.Count(AArrow, TRect(1, 1, 15, 15)), 0);
      // Looks at the whole surface, frame included: blue must be present for an active filter and
      // entirely absent for an inactive one.
      EXPECT_EQ(S.Count(clBlue) > 0, AActive);
      // The top row is frame from end to end, 16 pixels of the border colour for this state.
      EXPECT_EQ(S.Count(P()->FilterDropDownButtonBorderColor(AState), TRect(0, 0, 16, 1)), 16);
    }
}

// If two of these colours were equal, one letter in the pictures could stand for either and a
// wrong edge would still match.
TEST_F(Office11Painter, TheHeaderColoursAreDistinctSoThePicturesAboveTellThemApart) {
  const TColor T = P()->HeaderTopColor(), B = P()->HeaderBottomColor(), D = P()->HeaderDarkEdgeColor(),
               H = P()->HeaderHighlightEdgeColor();
  const std::vector<TColor> AColors = {Rgb(T),
                                       Rgb(B),
                                       Rgb(D),
                                       Rgb(H),
                                       Rgb(kxGetMiddleRGB(T, B, 25)),
                                       Rgb(kxGetMiddleRGB(T, D, 50)),
                                       Rgb(kxGetMiddleRGB(B, D, 50)),
                                       Rgb(kPaper)};
  // J starts after I, so each pair is compared once and no colour is compared with itself.
  for (size_t I = 0; I < AColors.size(); ++I)
    for (size_t J = I + 1; J < AColors.size(); ++J)
      EXPECT_NE(AColors[I], AColors[J]) << I << " " << J;
  EXPECT_EQ(Rgb(T), Rgb(kxGetMiddleRGB(kxOffice11ToolbarsColor1, kxOffice11ToolbarsColor2, 50)));
}

// ---------------------------------------------------------------------------------------------------
// Header background and hot bar

// A scheme colour set to another value for the life of the guard.
class ScopedSchemeColor {
 public:
  // The initialiser list copies the old value into FSaved before the body overwrites the variable.
  // Two guards on one variable would still end at the first value, as locals are destroyed in
  // reverse order.
  ScopedSchemeColor(TColor& AVariable, TColor AColor) : FVariable(AVariable), FSaved(AVariable) {
    AVariable = AColor;
  }
  ~ScopedSchemeColor() { FVariable = FSaved; }
  // A copy would write the saved value back a second time, at the end of its own life, so copying
  // is ruled out.
  ScopedSchemeColor(const ScopedSchemeColor&) = delete;
  ScopedSchemeColor& operator=(const ScopedSchemeColor&) = delete;

 private:
  // Held by reference so that the destructor can write to the same variable, which must therefore
  // outlive the guard.
  TColor& FVariable;
  TColor FSaved;
};

TEST_F(Office11Painter, HotBarRunsAcrossTheBottomEdgeFromOnePixelLeftOfTheCell) {
  // The bar in one colour of its own, so that it can be told from the face and the borders.
  constexpr TColor kBar = TColor(0x0000F0);
  // Both selected colours get the same value, so a blend between them is still exactly kBar and
  // can be found by counting one colour.
  ScopedSchemeColor ABar1(kxOffice11SelectedColor1, kBar), ABar2(kxOffice11SelectedColor2, kBar);
  // The header's content is its cell less the one-pixel border; the bar belongs to the content and so
  // covers the cell's left border and its bottom border row, and nothing outside the cell.
  const TRect R(4, 2, 20, 12), AContent = gxRectInflate(R, -1);
  struct Case {
    TgxButtonState State;
    bool HotBar;
  };
  const Case kCases[] = {{gxbsNormal, false}, {gxbsHot, true}, {gxbsPressed, false}, {gxbsDisabled, false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.State);
    Surface S(24, 16, kPaper);
    DrawHeader(S.Canvas(), R, C.State, clDefault); // no text: the bar does not need one
    // Three rows from Bottom - 2 to Bottom, from Left - 1 to Right - 1, of the content.
    const TRect ABar(AContent.Left - 1, AContent.Bottom - 2, AContent.Right, AContent.Bottom + 1);
    EXPECT_EQ(S.BoxOf(kBar), C.HotBar ? ABar : TRect());
    // The box alone would also fit a bar with holes. A count of 45 matches only if each pixel in
    // the box has the bar's colour.
    EXPECT_EQ(S.Count(kBar), C.HotBar ? ABar.Width() * ABar.Height() : 0);
    // The surface has 384 pixels and the cell covers 160, so 224 must still be paper.
    EXPECT_EQ(S.Count(kPaper), 24 * 16 - R.Width() * R.Height()) << "nothing outside the cell";
    // The face: the hot cell is flat in the first toolbar colour, the others the header's top colour.
    const TColor AFace = C.State == gxbsHot ? kxOffice11ToolbarsColor1 : P()->HeaderTopColor();
    // Row 4 lies near the top of the content, well above the bar's rows 9 to 11, so the pixel
    // shows the face alone.
    EXPECT_EQ(S.Pixel(10, 4), Rgb(AFace));
  }
  // Drawn on its own, the content's bar reaches one pixel left of it and one row below it.
  Surface S(24, 16, kPaper);
  // Here R is the content itself, so the bar is expected at (3, 10, 20, 13), partly outside R.
  DrawContent(S.Canvas(), R, gxbsHot, nullptr);
  EXPECT_EQ(S.BoxOf(kBar), TRect(R.Left - 1, R.Bottom - 2, R.Right, R.Bottom + 1));
  // In column 3, just left of the content, the eight rows from 2 to 9 stay paper: only the bar
  // reaches over that edge.
  EXPECT_EQ(S.Count(kPaper, TRect(R.Left - 1, R.Top, R.Left, R.Bottom - 2)), R.Height() - 2);
}

TEST_F(Office11Painter, HeaderBackgroundColourArgumentChangesNothing) {
  // Two surfaces drawn with different background colours must match pixel for pixel, which catches
  // an influence of the argument even where neither pure colour appears.
  Surface S1(24, 16, kPaper), S2(24, 16, kPaper);
  DrawHeader(S1.Canvas(), TRect(2, 2, 20, 14), gxbsNormal, clRed);
  DrawHeader(S2.Canvas(), TRect(2, 2, 20, 14), gxbsNormal, clLime);
  EXPECT_EQ(S1.Count(Rgb(clRed)) + S1.Count(Rgb(clLime)) + S2.Count(Rgb(clRed)) + S2.Count(Rgb(clLime)), 0);
  for (Integer Y = 0; Y < 16; ++Y)
    for (Integer X = 0; X < 24; ++X)
      ASSERT_EQ(S1.Pixel(X, Y), S2.Pixel(X, Y)) << X << "," << Y;
}

TEST_F(Office11Painter, HeaderDropsTheBackgroundEventWhileContentHonoursIt) {
  const TRect R(4, 2, 20, 12);
  Integer ACalls = 0;
  // Claims to have drawn the background but draws nothing, so a painter that obeys it leaves paper
  // showing. The counter is captured by reference and runs on through both blocks.
  const TgxDrawBackgroundEvent AEvent = [&ACalls](TgxCanvas*, const TRect&) {
    ++ACalls;
    return true; // "the background is drawn"
  };
  {
    Surface S(24, 16, kPaper);
    DrawHeader(S.Canvas(), R, gxbsNormal, clDefault, AEvent);
    EXPECT_EQ(ACalls, 0);
    EXPECT_EQ(S.Pixel(10, 4), Rgb(P()->HeaderTopColor())) << "the gradient shows";
  }
  {
    Surface S(24, 16, kPaper);
    DrawContent(S.Canvas(), R, gxbsHot, AEvent);
    EXPECT_EQ(ACalls, 1);
    EXPECT_EQ(S.Pixel(10, 4), Rgb(kPaper)) << "the event drew the background";
    // This is the bar's top-left pixel, (3, 10). The event replaces the background only, so the
    // bar is still drawn after it.
    EXPECT_EQ(S.Pixel(R.Left - 1, R.Bottom - 2), Rgb(kxOffice11SelectedColor1)) << "the hot bar still shows";
  }
}

TEST_F(Office11Painter, ContentGradientOrFlatFillByTrailingFlag) {
  const TRect R(0, 0, 8, 12);
  for (const bool AFooter : {false, true}) {
    SCOPED_TRACE(AFooter);
    Surface S(8, 12, kPaper);
    P()->DrawContent(S.Canvas(), R, R, gxbsNormal, taLeftJustify, vaCenter, false, false, String(), nullptr,
                     clBtnText, clDefault, nullptr, AFooter);
    // Rows 0 to 7, 8 by 8 pixels, have the plain top colour whichever way the flag is set.
    EXPECT_EQ(S.Count(Rgb(P()->HeaderTopColor()), TRect(0, 0, 8, 8)), 64);
    // Without the flag the last four rows run towards the bottom colour.
    EXPECT_EQ(S.Pixel(3, 11) != Rgb(P()->HeaderTopColor()), !AFooter);
    // With the flag all 96 pixels have the top colour; without it the lower rows must bring the
    // count below that.
    EXPECT_EQ(S.Count(Rgb(P()->HeaderTopColor())) == 96, AFooter);
  }
}

// ---------------------------------------------------------------------------------------------------
// Expand button

TEST_F(Office11Painter, ExpandButtonFillsItsSizeAtEveryResolution) {
  for (const int ADpi : {96, 144}) {
    SCOPED_TRACE(ADpi);
    // The guard has to be in place before the size is asked for, since the size follows the
    // current resolution.
    ScopedDpi ADpiGuard(ADpi);
    const Integer ASize = P()->ExpandButtonSize();
    // At 96 the size is 11. At 144 the product gives 16.5, which MulDiv rounds to 17.
    EXPECT_EQ(ASize, MulDiv(11, ADpi, 96));
    for (const bool AExpanded : {false, true}) {
      Surface S(40, 40, kPaper);
      const TRect R(3, 4, 3 + ASize, 4 + ASize);
      P()->DrawExpandButton(S.Canvas(), R, AExpanded, clDefault);
      // Everything inside the square is the button's, nothing outside.
      EXPECT_EQ(S.Count(kPaper, R), 0);
      // That leaves 1600 - 121 = 1479 paper pixels at 96 and 1600 - 289 = 1311 at 144.
      EXPECT_EQ(S.Count(kPaper), 40 * 40 - ASize * ASize);
      // The rounded corners mix the corner colours with what they are drawn over.
      EXPECT_EQ(S.Pixel(R.Left, R.Top), Rgb(kxGetMiddleRGB(kxOffice11ExpandButtonColor1, kPaper, 25)));
      // Three corners share the second button colour; only the top-left one is mixed from the
      // first.
      const TColor ADark = Rgb(kxGetMiddleRGB(kxOffice11ExpandButtonColor2, kPaper, 25));
      EXPECT_EQ(S.Pixel(R.Right - 1, R.Bottom - 1), ADark);
      EXPECT_EQ(S.Pixel(R.Left, R.Bottom - 1), ADark);
      EXPECT_EQ(S.Pixel(R.Right - 1, R.Top), ADark);
      // A larger rectangle gets the button at its size in its top-left corner, not stretched over it.
      Surface L(40, 40, kPaper);
      P()->DrawExpandButton(L.Canvas(), TRect(3, 4, 3 + ASize + 9, 4 + ASize + 7), AExpanded, clDefault);
      EXPECT_EQ(L.Count(kPaper, R), 0);
      // The extra nine columns and seven rows of the larger rectangle must stay paper, so the
      // count is the same as for the exact one.
      EXPECT_EQ(L.Count(kPaper), 40 * 40 - ASize * ASize);
    }
  }
}

TEST_F(Office11Painter, SmallExpandButtonIsTheExpandButton) {
  ScopedDpi ADpiGuard(144);
  EXPECT_EQ(P()->SmallExpandButtonSize(), P()->ExpandButtonSize());
  Surface S1(30, 30, kPaper), S2(30, 30, kPaper);
  const TRect R(2, 2, 2 + P()->ExpandButtonSize(), 2 + P()->ExpandButtonSize());
  P()->DrawExpandButton(S1.Canvas(), R, true, clRed);
  // The colours passed differ between the two calls on purpose: equal pictures show that neither
  // method lets them affect the result.
  P()->DrawSmallExpandButton(S2.Canvas(), R, true, clLime, clBlue);
  for (Integer Y = 0; Y < 30; ++Y)
    for (Integer X = 0; X < 30; ++X)
      ASSERT_EQ(S1.Pixel(X, Y), S2.Pixel(X, Y)) << X << "," << Y;
}

// ---------------------------------------------------------------------------------------------------
// Values and breadcrumb buttons

// The values the Office 11 painter gives of its own, and those it takes from the header colours and the
// scheme.
TEST_F(Office11Painter, ValuesOfItsOwnAndFromTheHeaderColours) {
  EXPECT_EQ(P()->DefaultDateNavigatorHeaderHighlightTextColor(), clHighlightText);
  EXPECT_FALSE(P()->DrawExpandButtonFirst());
  EXPECT_TRUE(P()->IsHeaderHotTrack());
  EXPECT_EQ(P()->GridBordersOverlapSize(), 0);
  EXPECT_EQ(P()->NavigatorBorderSize(), 1);
  // Compared with the painter's own method rather than a fixed colour, so these hold under any
  // scheme.
  EXPECT_EQ(P()->FooterSeparatorColor(), P()->HeaderDarkEdgeColor());
  EXPECT_EQ(P()->TabBorderHighlightColor(), P()->HeaderDarkEdgeColor());
  EXPECT_EQ(P()->TabBorderDarkColor(), clBtnText);
  EXPECT_EQ(P()->BorderHighlightColor(), kxOffice11SelectedBorderColor);
}

// A breadcrumb button: a vertical gradient of two colours by state (one colour for focused, the header's
// top colour for normal and disabled), framed in the drop-down border colour on the sides asked for only;
// nothing for an empty rectangle.
TEST_F(Office11Painter, BreadcrumbButtonFillsByStateAndFramesTheSidesAskedFor) {
  const TRect R(0, 0, 10, 12);
  // Gives each call a fresh surface, which the caller owns, so nothing from an earlier state can
  // show through.
  auto Draw = [&](TkxBreadcrumbEditButtonState AState, TgxBorders ABorders) {
    auto S = std::make_unique<Surface>(10, 12, kPaper);
    P()->DrawBreadcrumbEditCustomButton(S->Canvas(), R, AState, ABorders);
    return S;
  };
  const TColor AFrame = Rgb(kxOffice11DropDownBorderColor1);
  struct Plain {
    TkxBreadcrumbEditButtonState State;
    TColor Fill;
  };
  // These states run before the second selected colour is replaced below. Each asks for the left
  // side only, which leaves columns 1 to 9 as pure fill.
  for (const Plain& C :
       {Plain{kxbcbsNormal, P()->HeaderTopColor()}, Plain{kxbcbsDisabled, P()->HeaderTopColor()},
        Plain{kxbcbsFocused, kxOffice11SelectedColor1}}) {
    SCOPED_TRACE(C.State);
    const auto S = Draw(C.State, TgxBorders{bLeft});
    EXPECT_EQ(S->Count(AFrame, TRect(0, 0, 1, 12)), 12) << "the left side";
    EXPECT_EQ(S->Count(Rgb(C.Fill), TRect(1, 0, 10, 12)), 9 * 12) << "no other side, one colour";
  }
  // With two equal colours the hot or pressed gradient could come out as a single colour and the
  // check on the number of steps would fail. The guard lasts to the end of the test.
  ScopedSchemeColor ASecond(kxOffice11SelectedColor2, TColor(0x00FF8000)); // the scheme makes it the first
  for (const TkxBreadcrumbEditButtonState AState : {kxbcbsHot, kxbcbsPressed}) {
    SCOPED_TRACE(AState);
    const auto S = Draw(AState, TgxBorders{bRight, bBottom});
    // The right side and the bottom side meet at pixel (9, 11), so the corner counts in both the
    // 12 here and the 10 of the bottom row.
    EXPECT_EQ(S->Count(AFrame, TRect(9, 0, 10, 12)), 12);
    EXPECT_EQ(S->Count(AFrame, TRect(0, 11, 10, 12)), 10);
    EXPECT_EQ(S->Count(kPaper), 0);
    std::set<TColor> AColumn;
    // Stops before row 11 and before column 9, which are frame, and so samples the fill alone.
    for (Integer Y = 0; Y < 11; ++Y) {
      AColumn.insert(S->Pixel(4, Y));
      EXPECT_EQ(S->Count(S->Pixel(4, Y), TRect(0, Y, 9, Y + 1)), 9) << "one colour across row " << Y;
    }
    // More than two colours means that there are steps between the ends, not just two flat halves.
    EXPECT_GT(AColumn.size(), 2u) << "a gradient from top to bottom";
    EXPECT_EQ(AColumn.count(Rgb(P()->HeaderTopColor())), 0u);
  }
  Surface AEmpty(10, 12, kPaper);
  // Left equals Right, so the rectangle is empty although it is six rows high. Not even the frame
  // may be drawn.
  P()->DrawBreadcrumbEditCustomButton(AEmpty.Canvas(), TRect(3, 3, 3, 9), kxbcbsHot, gxBordersAll);
  EXPECT_EQ(AEmpty.Count(kPaper), 10 * 12);
}

// ---------------------------------------------------------------------------------------------------
// The native hand-over

// A painter of the native style that records which of the handed-over operations reach it.
std::vector<std::string> gNativeCalls;

// Reports the native style and overrides just the operations under test. Each leaves a label, and
// the two that return something give a recognisable value, so the caller can tell whose answer it
// received.
class TRecordingNativePainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TRecordingNativePainter, TgxCustomLookAndFeelPainter)
 public:
  String LookAndFeelName() override { return u"ARecordingNative"; }
  TgxLookAndFeelStyle LookAndFeelStyle() override { return lfsNative; }
  Integer ScrollBarMinimalThumbSize(bool /*AHorizontal*/) override {
    gNativeCalls.push_back("thumb size");
    return 77;
  }
  void DrawScrollBarPart(TgxCanvas*, bool, const TRect&, TgxScrollBarPart, TgxButtonState) override {
    gNativeCalls.push_back("scroll bar part");
  }
  void DrawSchedulerNavigatorButton(TgxCanvas*, const TRect&, TgxButtonState) override {
    gNativeCalls.push_back("navigator button");
  }
  void DrawGroupBoxFrame(TgxCanvas*, const TRect&, bool, TgxGroupBoxCaptionPosition, TgxBorders) override {
    gNativeCalls.push_back("group box frame");
  }
  TColor GroupBoxTextColor(bool, TgxGroupBoxCaptionPosition) override {
    gNativeCalls.push_back("group box text");
    return clFuchsia;
  }
};

// The manager without its native painters for the test's life; they come back afterwards.
class Office11NativeHandOver : public Office11Painter {
 protected:
  // Remembers the class of each native painter before unregistering it, because the item can no
  // longer be reached by that index afterwards. The loop runs from the last index down, so a
  // removal does not shift the items still to be visited.
  void SetUp() override {
    Office11Painter::SetUp();
    TgxLookAndFeelPaintersManager* M = gxLookAndFeelPaintersManager();
    for (Integer I = M->Count() - 1; I >= 0; --I)
      if (M->Items(I)->LookAndFeelStyle() == lfsNative) {
        FTakenOut.push_back(M->Items(I)->ClassType());
        M->Unregister(M->Items(I)->LookAndFeelName());
      }
    gNativeCalls.clear();
  }
  // Also removes the recording painter, which is still registered if a failed ASSERT left a case
  // early. The native painters return as new objects made from their classes, not as the old
  // instances.
  void TearDown() override {
    TgxLookAndFeelPaintersManager* M = gxLookAndFeelPaintersManager();
    M->Unregister(u"ARecordingNative");
    for (TgxCustomLookAndFeelPainterClass C : FTakenOut)
      M->Register(NewOf<TgxCustomLookAndFeelPainter>(C));
  }
  static void AddRecordingNative() {
    gxLookAndFeelPaintersManager()->Register(New<TRecordingNativePainter>());
  }

  // Calls each handed-over operation once; the results of the two that answer.
  void CallEach(Integer& AThumbSize, TColor& AGroupBoxText) {
    Surface S(40, 40, kPaper);
    AThumbSize = P()->ScrollBarMinimalThumbSize(false);
    P()->DrawScrollBarPart(S.Canvas(), false, TRect(0, 0, 17, 17), sbpLineUp, gxbsNormal);
    P()->DrawSchedulerNavigatorButton(S.Canvas(), TRect(0, 0, 20, 20), gxbsHot);
    P()->DrawGroupBoxFrame(S.Canvas(), TRect(0, 0, 40, 40), true, gxgpTop, gxBordersAll);
    AGroupBoxText = P()->GroupBoxTextColor(true, gxgpTop);
  }

  std::vector<TgxCustomLookAndFeelPainterClass> FTakenOut;
};

TEST_F(Office11NativeHandOver, WhatReachesTheNativePainterWithVisualStylesOnAndOff) {
  const std::vector<std::string> AAll = {"thumb size", "scroll bar part", "navigator button",
                                         "group box frame", "group box text"};
  // Group box drawing and text colour are handed over only while visual styles are on; the other
  // three go to the native painter either way.
  const std::vector<std::string> AAlways = {"thumb size", "scroll bar part", "navigator button"};
  struct Case {
    const char* Name;
    bool Native, Styles;
    std::vector<std::string> Calls;
  };
  const Case kCases[] = {
      {"no native painter, styles on", false, true, {}},
      {"no native painter, styles off", false, false, {}},
      {"native painter, styles on", true, true, AAll},
      {"native painter, styles off", true, false, AAlways},
  };
  // A plain base painter supplies the answers expected when nothing is handed over, so no fallback
  // value is written out here.
  auto ABase = MakeOwned<TgxCustomLookAndFeelPainter>();
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    ScopedVisualStyles AStyles(C.Styles);
    ASSERT_EQ(AreVisualStylesAvailable(totButton), C.Styles) << "the setting reaches the theme manager";
    if (C.Native) AddRecordingNative();
    // Cleared after registering, so that only what CallEach causes is compared.
    gNativeCalls.clear();
    Integer AThumbSize = 0;
    TColor AGroupBoxText = clNone;
    CallEach(AThumbSize, AGroupBoxText);
    EXPECT_EQ(gNativeCalls, C.Calls);
    EXPECT_EQ(AThumbSize, C.Native ? 77 : ABase->ScrollBarMinimalThumbSize(false));
    // The text colour needs both a native painter and visual styles, whereas the thumb size above
    // needs only the painter.
    EXPECT_EQ(AGroupBoxText, C.Native && C.Styles ? clFuchsia : ABase->GroupBoxTextColor(true, gxgpTop));
    // The next case must start without a native painter. In the cases that registered none, this
    // call finds nothing to remove.
    gxLookAndFeelPaintersManager()->Unregister(u"ARecordingNative");
  }
}

TEST_F(Office11NativeHandOver, WithoutTheNativePainterScrollBarsAndGroupBoxesAreUltraFlat) {
  auto AUltraFlat = MakeOwned<TgxUltraFlatLookAndFeelPainter>();
  struct Part {
    const char* Name;
    // Takes the base class, so one lambda can drive both the Office 11 painter and the ultra flat
    // one through virtual calls.
    std::function<void(TgxCustomLookAndFeelPainter*, TgxCanvas*)> Draw;
  };
  const Part kParts[] = {
      {"arrow",
       [](TgxCustomLookAndFeelPainter* A, TgxCanvas* C) {
         A->DrawScrollBarPart(C, true, TRect(2, 2, 19, 19), sbpLineDown, gxbsPressed);
       }},
      {"thumb",
       [](TgxCustomLookAndFeelPainter* A, TgxCanvas* C) {
         A->DrawScrollBarPart(C, false, TRect(2, 2, 19, 30), sbpThumbnail, gxbsHot);
       }},
      {"group box",
       [](TgxCustomLookAndFeelPainter* A, TgxCanvas* C) {
         A->DrawGroupBoxFrame(C, TRect(2, 2, 30, 30), true, gxgpTop, gxBordersAll);
       }},
  };
  // Styles are on, the setting under which group boxes too would go to a native painter, so the
  // missing painter alone accounts for the result.
  ScopedVisualStyles AStyles(true);
  for (const Part& APart : kParts) {
    SCOPED_TRACE(APart.Name);
    Surface S1(32, 32, kPaper), S2(32, 32, kPaper);
    APart.Draw(P(), S1.Canvas());
    APart.Draw(AUltraFlat.get(), S2.Canvas());
    // Two blank surfaces would also be equal, so the comparison below counts only once something
    // has been drawn.
    EXPECT_NE(S1.Count(kPaper), 32 * 32) << "something is drawn";
    for (Integer Y = 0; Y < 32; ++Y)
      for (Integer X = 0; X < 32; ++X)
        ASSERT_EQ(S1.Pixel(X, Y), S2.Pixel(X, Y)) << X << "," << Y;
  }
}

// Needs neither a painter nor the scheme colours, hence no fixture. The numbers do not follow the
// order in which the states are listed: default maps to 5, after disabled at 4.
TEST(Office11Unit, ButtonStatesOfThePlatformTheme) {
  const std::pair<TgxButtonState, Integer> kCases[] = {
      {gxbsDefault, 5}, {gxbsNormal, 1}, {gxbsHot, 2}, {gxbsPressed, 3}, {gxbsDisabled, 4}};
  for (const auto& [AState, AThemeState] : kCases)
    EXPECT_EQ(BtnStateToXPBtnState(AState), AThemeState);
}

} // namespace
