// The painter base's calendar, clock and scheduler elements: the classic clock's dots and hands, the
// scheduler navigation layout and arrow, calendar cell selections and text colours, the map, gauge,
// wheel-picker and navigation-bar defaults, and a golden sheet of the family drawn by the painter base and
// the Office 11 painter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Owned.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersOffice11.h"

namespace {

using paintertest::Rgb;
using paintertest::Surface;
using TRows = std::vector<std::string>;

constexpr TColor kPaper = TColor(0x00123456); // a background no painter colour has
constexpr TColor kOlive = TColor(0x808000);   // the classic clock's hands and dot centres
constexpr TColor kLight = TColor(0xFFFF00);   // the light corner of a dot
constexpr TColor kSecondHand = TColor(0x0000FF);

// The bounding box of the pixels of AColor inside AArea; empty when none has it.
TRect BoxIn(const Surface& S, TColor AColor, const TRect& AArea) {
  TRect R(AArea.Right, AArea.Bottom, AArea.Left - 1, AArea.Top - 1);
  for (Integer Y = AArea.Top; Y < AArea.Bottom; ++Y)
    for (Integer X = AArea.Left; X < AArea.Right; ++X)
      if (S.Pixel(X, Y) == Rgb(AColor)) {
        R.Left = std::min(R.Left, X), R.Top = std::min(R.Top, Y);
        R.Right = std::max(R.Right, X + 1), R.Bottom = std::max(R.Bottom, Y + 1);
      }
  return R.Right < AArea.Left ? TRect() : R;
}

class PainterCalendars : public ::testing::Test {
 protected:
  void SetUp() override { kxSkinsInitialize(); }

  TOwned<TgxCustomLookAndFeelPainter> FBase = MakeOwned<TgxCustomLookAndFeelPainter>();
  TgxCustomLookAndFeelPainter* P() { return FBase.get(); }
};

// ---------------------------------------------------------------------------------------------------
// Classic clock

TEST_F(PainterCalendars, ClockHourDotsSitOnTheInscribedEllipse) {
  Surface S(130, 130, kPaper);
  P()->DrawClock(S.Canvas(), TRect(0, 0, 130, 130), EncodeTime(12, 0, 0, 0), clWhite);
  // Centre (65, 65), radii 130 / 2 - 2 = 63; hour i at angle i * 30 degrees from three o'clock.
  for (Integer AHour = 0; AHour < 12; ++AHour) {
    SCOPED_TRACE(AHour);
    const double A = AHour * 5 * (2 * std::numbers::pi) / 60;
    const Integer X = static_cast<Integer>(Round(65 + 63 * std::cos(A)));
    const Integer Y = static_cast<Integer>(Round(65 + 63 * std::sin(A)));
    EXPECT_EQ(S.Rows(TRect(X - 1, Y - 1, X + 2, Y + 2),
                     {{kOlive, 'o'}, {kLight, 'L'}, {clBtnText, 'D'}, {clWhite, 'w'}}),
              (TRows{"LLw", "LoD", "wDD"}));
  }
  EXPECT_EQ(S.Count(kLight), 12 * 3) << "no other dots";
  EXPECT_EQ(S.Count(kPaper), 0) << "the whole rectangle is filled";
}

TEST_F(PainterCalendars, ClockHandsPointAtTheirTimes) {
  // Centre (65, 65), radii 63: the second hand (red) runs from the centre to 0.9 of the radii; the hour
  // and minute hands (olive diamonds) reach 0.75 and 0.85 of the radii in front of the centre.
  const TRect AHands(40, 5, 91, 126); // the middle column of the face, clear of the hour dots
  struct Case {
    const char* Name;
    TDateTime Time;
    TRect SecondHand;
    TPoint OliveAt, PaperAt;
  };
  const Case kCases[] = {
      // At noon all three hands point straight up: the hands' pixels lie in one upright strip.
      {"12:00:00", EncodeTime(12, 0, 0, 0), TRect(65, 9, 66, 66), TPoint(63, 40), TPoint(75, 65)},
      // At three the hour hand points right, the minute and second hands up.
      {"03:00:00", EncodeTime(3, 0, 0, 0), TRect(65, 9, 66, 66), TPoint(100, 64), TPoint(65, 100)},
      // At half past six and thirty seconds the second hand points down and the minute hand too.
      {"06:30:30", EncodeTime(6, 30, 30, 0), TRect(65, 65, 66, 122), TPoint(63, 100), TPoint(65, 20)},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Surface S(130, 130, kPaper);
    P()->DrawClock(S.Canvas(), TRect(0, 0, 130, 130), C.Time, clWhite);
    EXPECT_EQ(BoxIn(S, kSecondHand, TRect(0, 0, 130, 130)), C.SecondHand);
    EXPECT_EQ(S.Pixel(C.OliveAt.X, C.OliveAt.Y), Rgb(kOlive));
    EXPECT_EQ(S.Pixel(C.PaperAt.X, C.PaperAt.Y), Rgb(clWhite));
  }
  // At noon: the diamonds are filled pixels (no outline), about 9 wide at the centre and centred on the
  // middle column. A polygon fills the pixels whose whole-number points lie inside, the bottom vertex
  // excluded: the minute hand's tail is at 65 + 0.2 * 63 = 77.6, rounded 78, so its last row is 77. The
  // second hand covers the middle column of the thin tips; olive shows beside it from the first row
  // where the hour hand (tip 65 - 47.25 rounded 18, 5 pixels each side at the centre row) is a whole
  // pixel wide on each side: 18 + 47 / 5 = 27.4, row 28.
  Surface S(130, 130, kPaper);
  P()->DrawClock(S.Canvas(), TRect(0, 0, 130, 130), EncodeTime(12, 0, 0, 0), clWhite);
  const TRect AOlive = BoxIn(S, kOlive, AHands);
  EXPECT_EQ(AOlive.Bottom, 78);
  EXPECT_EQ(AOlive.Top, 28);
  EXPECT_GE(AOlive.Width(), 9);
  EXPECT_LE(AOlive.Width(), 11);
  EXPECT_LE(std::abs(AOlive.Left + AOlive.Right - (2 * 65 + 1)), 1);
}

// The modern clock's hands are anti-aliased lines through the centre of R, each reaching its length times
// half R's size in front of the centre and its tail behind it: at noon all three stand in one upright strip
// from the second hand's tip (0.745) to its tail (0.1); at three the hour hand (0.55) points right.
TEST_F(PainterCalendars, ModernClockHandsReachTheirLengths) {
  // The bounding box of the pixels darker than mid-grey.
  auto DarkBox = [](const Surface& S) {
    TRect R(S.Width(), S.Height(), -1, -1);
    for (Integer Y = 0; Y < S.Height(); ++Y)
      for (Integer X = 0; X < S.Width(); ++X)
        if ((S.Pixel(X, Y) & 0xFF) < 0x80) {
          R.Left = std::min(R.Left, X), R.Top = std::min(R.Top, Y);
          R.Right = std::max(R.Right, X + 1), R.Bottom = std::max(R.Bottom, Y + 1);
        }
    return R;
  };
  auto Near = [](Integer AActual, double AExpected) { return std::abs(AActual - AExpected) <= 1.5; };
  Surface Noon(100, 100, clWhite);
  P()->DrawModernClockHands(Noon.Canvas(), TRect(0, 0, 100, 100), EncodeTime(12, 0, 0, 0), clBlack);
  const TRect A = DarkBox(Noon);
  EXPECT_TRUE(Near(A.Top, 50 - 0.745 * 50)) << A.Top;
  EXPECT_TRUE(Near(A.Bottom, 50 + 0.1 * 50)) << A.Bottom;
  EXPECT_LE(A.Width(), 4) << "one upright strip";

  Surface Three(100, 100, clWhite);
  P()->DrawModernClockHands(Three.Canvas(), TRect(0, 0, 100, 100), EncodeTime(3, 0, 0, 0), clBlack);
  const TRect B = DarkBox(Three);
  EXPECT_TRUE(Near(B.Right, 50 + 0.55 * 50)) << B.Right;
  EXPECT_TRUE(Near(B.Left, 50 - 0.05 * 50)) << "the hour hand's tail " << B.Left;
  EXPECT_TRUE(Near(B.Bottom, 50 + 0.1 * 50)) << "the second hand's tail " << B.Bottom;
  EXPECT_TRUE(Near(B.Top, 50 - 0.745 * 50)) << B.Top;
}

TEST_F(PainterCalendars, ClockSizes) {
  EXPECT_EQ(P()->ClockSize(), TSize(130, 130));
  auto AOffice11 = MakeOwned<TgxOffice11LookAndFeelPainter>();
  EXPECT_EQ(AOffice11->ClockSize(), AOffice11->GetClockFace()->GetSize())
      << "the Office 11 clock is the modern one";
}

// ---------------------------------------------------------------------------------------------------
// Scheduler navigation buttons

TEST_F(PainterCalendars, SchedulerNavigationRectangles) {
  // Margins (left, top, right, bottom): previous (0, 6, 2, 6), next (2, 6, 0, 6); arrow 7 x 7; a = 21.
  struct Case {
    const char* Name;
    bool Next, NoTextArea;
    Integer TextWidth, SecondTextWidth;
    TRect Bounds, TextRect, ArrowRect;
  };
  const Case kCases[] = {
      // No text area: bounds 21 + 12 high about the old centre, the arrow in their middle.
      {"previous without text area", false, true, 60, 0, TRect(0, 33, 20, 66), TRect(), TRect(6, 46, 13, 53)},
      // Content (0, 6, 18, 94): the arrow in its top 21 rows, the text from 26 below the top to 14 above
      // the bottom.
      {"previous, short text", false, false, 10, 0, TRect(0, 0, 20, 100), TRect(0, 32, 18, 80),
       TRect(5, 13, 12, 20)},
      {"next, short text", true, false, 10, 0, TRect(0, 0, 20, 100), TRect(2, 32, 20, 80),
       TRect(7, 13, 14, 20)},
      // Text as long as the text rectangle is high (48): nothing moves.
      {"next, text that just fits", true, false, 48, 0, TRect(0, 0, 20, 100), TRect(2, 32, 20, 80),
       TRect(7, 13, 14, 20)},
      // 12 pixels more: the arrow moves up 12, the text rectangle and the bounds grow 12 at both ends.
      {"next, long text", true, false, 60, 0, TRect(0, -12, 20, 112), TRect(2, 20, 20, 92),
       TRect(7, 1, 14, 8)},
      // The wider of the two texts counts.
      {"previous, long second text", false, false, 10, 61, TRect(0, -13, 20, 113), TRect(0, 19, 18, 93),
       TRect(5, 0, 12, 7)},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    TRect ABounds(0, 0, 20, 100), AText(1, 1, 2, 2), AArrow;
    P()->CalculateSchedulerNavigationButtonRects(C.Next, C.NoTextArea, TSize(C.TextWidth, 12),
                                                 TSize(C.SecondTextWidth, 12), ABounds, AText, AArrow);
    EXPECT_EQ(ABounds, C.Bounds);
    EXPECT_EQ(AText, C.TextRect);
    EXPECT_EQ(AArrow, C.ArrowRect);
  }
}

TEST_F(PainterCalendars, SchedulerNavigationArrowIsAChevronWithABarAtItsTip) {
  struct Case {
    bool Next;
    TRows Picture;
  };
  const Case kCases[] = {
      {true, {"xx....x", ".xx...x", "..xx..x", "...xx.x", "..xx..x", ".xx...x", "xx....x"}},
      {false, {"x....xx", "x...xx.", "x..xx..", "x.xx...", "x..xx..", "x...xx.", "x....xx"}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Next);
    Surface S(9, 9, kPaper);
    P()->DrawSchedulerNavigationButtonArrow(S.Canvas(), TRect(1, 1, 8, 8), C.Next, clBlack);
    EXPECT_EQ(S.Rows(TRect(1, 1, 8, 8), {{clBlack, 'x'}}), C.Picture);
    EXPECT_EQ(S.Count(clBlack), S.Count(clBlack, TRect(1, 1, 8, 8))) << "nothing outside R";
  }
}

TEST_F(PainterCalendars, SchedulerNavigationButtonFramesAllButTheScreenEdgeSide) {
  // Face, the shadow frame on three sides, then the inner frame one pixel in on those sides: the side at
  // the screen's edge has neither.
  struct Case {
    bool Next;
    TgxButtonState State;
    TRows Picture;
  };
  const Case kCases[] = {
      {false, gxbsNormal, {"SSSSSS", "HHHHFS", "FfffFS", "FfffFS", "FFFFFS", "SSSSSS"}},
      {true, gxbsNormal, {"SSSSSS", "SHHHHH", "SHfffF", "SHfffF", "SFFFFF", "SSSSSS"}},
      {false, gxbsPressed, {"SSSSSS", "SSSSHS", "FfffHS", "FfffHS", "HHHHHS", "SSSSSS"}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Next);
    Surface S(6, 6, kPaper);
    // An arrow rectangle outside the button keeps the arrow out of the picture.
    P()->DrawSchedulerNavigationButtonContent(S.Canvas(), TRect(0, 0, 6, 6), TRect(20, 20, 27, 27), C.Next,
                                              C.State);
    // The inner face is clBtnFace too ('F' where it is a frame side, 'f' inside).
    TRows APicture = S.Rows(TRect(0, 0, 6, 6), {{clBtnShadow, 'S'}, {clBtnHighlight, 'H'}, {clBtnFace, 'F'}});
    for (Integer Y = 2; Y < 4; ++Y)
      for (Integer X = 1; X < 4; ++X)
        if (APicture[Y][C.Next ? X + 1 : X] == 'F') APicture[Y][C.Next ? X + 1 : X] = 'f';
    EXPECT_EQ(APicture, C.Picture);
  }
}

// ---------------------------------------------------------------------------------------------------
// Calendar selections and text colours

TEST_F(PainterCalendars, ModernDateCellSelectionByStates) {
  // F: the state's frame colour, f: its fill, M: the marked frame, '.': untouched.
  const TRows kRing = {"FFFFFF", "FffffF", "FffffF", "FffffF", "FFFFFF"};
  const TRows kMarkedRing = {"MMMMMM", "MffffM", "MffffM", "MffffM", "MMMMMM"};
  struct Case {
    const char* Name;
    TgxCalendarElementStates States;
    TColor Frame, Fill;
    TRows Picture;
  };
  const Case kCases[] = {
      {"none", {}, clNone, clNone, {"......", "......", "......", "......", "......"}},
      {"hot", {cesHot}, 0xE7C070, 0xFBF3E5, kRing},
      {"selected", {cesSelected}, 0xDEDEDE, 0xF7F7F7, kRing},
      {"selected and hot", {cesSelected, cesHot}, 0xE8A766, 0xFFE8D1, kRing},
      {"marked", {cesMarked}, clNone, clNone, {"MMMMMM", "M....M", "M....M", "M....M", "MMMMMM"}},
      {"marked and selected", {cesMarked, cesSelected}, 0xDEDEDE, 0xF7F7F7, kMarkedRing},
      {"marked, selected and hot", {cesMarked, cesSelected, cesHot}, 0xE8A766, 0xFFE8D1, kMarkedRing},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Surface S(6, 5, kPaper);
    P()->DrawModernCalendarDateCellSelection(S.Canvas(), TRect(0, 0, 6, 5), C.States);
    EXPECT_EQ(S.Rows(TRect(0, 0, 6, 5), {{clHotLight, 'M'}, {C.Frame, 'F'}, {C.Fill, 'f'}, {kPaper, '.'}}),
              C.Picture);
  }
}

TEST_F(PainterCalendars, FocusedCellGetsAFocusRectangleOnePixelIn) {
  const TRect R(0, 0, 8, 7), AInner(1, 1, 7, 6), AMiddle(2, 2, 6, 5);
  {
    // Focused only: the dotted ring one pixel in and nothing else.
    Surface S(8, 7, kPaper);
    P()->DrawModernCalendarDateCellSelection(S.Canvas(), R, {cesFocused});
    EXPECT_EQ(S.Count(kPaper, AMiddle), AMiddle.Width() * AMiddle.Height());
    EXPECT_EQ(S.Count(kPaper) - S.Count(kPaper, AInner), 8 * 7 - 6 * 5);
    EXPECT_LT(S.Count(kPaper, AInner), 6 * 5);
  }
  {
    // Selected and focused: its own frame and fill, the focus ring over the fill's outer ring.
    Surface S(8, 7, kPaper);
    P()->DrawModernCalendarDateCellSelection(S.Canvas(), R, {cesSelected, cesFocused});
    EXPECT_EQ(S.Count(0xDAA026) - S.Count(0xDAA026, AInner), 8 * 7 - 6 * 5);
    EXPECT_EQ(S.Count(0xF6E8CB, AMiddle), AMiddle.Width() * AMiddle.Height());
    EXPECT_LT(S.Count(0xF6E8CB, AInner), 6 * 5);
  }
}

TEST_F(PainterCalendars, CalendarTextColoursByStates) {
  using F = TColor (TgxCustomLookAndFeelPainter::*)(TgxCalendarElementStates);
  const TColor ASelected = P()->GetModernCalendarSelectedTextColor();
  const TColor AHeaderText = P()->DefaultDateNavigatorHeaderTextColor(false);
  struct Case {
    const char* Name;
    F Operation;
    TgxCalendarElementStates States;
    TColor Expected;
  };
  const Case kCases[] = {
      {"cell, normal", &TgxCustomLookAndFeelPainter::GetModernCalendarCellTextColor, {}, clBtnText},
      {"cell, hot", &TgxCustomLookAndFeelPainter::GetModernCalendarCellTextColor, {cesHot}, ASelected},
      {"cell, marked", &TgxCustomLookAndFeelPainter::GetModernCalendarCellTextColor, {cesMarked}, ASelected},
      {"cell, marked and selected",
       &TgxCustomLookAndFeelPainter::GetModernCalendarCellTextColor,
       {cesMarked, cesSelected},
       clBtnText},
      {"cell, disabled and hot",
       &TgxCustomLookAndFeelPainter::GetModernCalendarCellTextColor,
       {cesDisabled, cesHot},
       clGrayText},
      {"date header, hot",
       &TgxCustomLookAndFeelPainter::GetModernCalendarDateHeaderTextColor,
       {cesHot},
       ASelected},
      {"date header, hot and focused",
       &TgxCustomLookAndFeelPainter::GetModernCalendarDateHeaderTextColor,
       {cesHot, cesFocused},
       AHeaderText},
      {"date header, normal",
       &TgxCustomLookAndFeelPainter::GetModernCalendarDateHeaderTextColor,
       {},
       AHeaderText},
      {"header", &TgxCustomLookAndFeelPainter::GetModernCalendarHeaderTextColor, {cesPressed}, clHotLight},
  };
  for (const Case& C : kCases)
    EXPECT_EQ((P()->*C.Operation)(C.States), C.Expected) << C.Name;
}

TEST_F(PainterCalendars, ModernCalendarArrowsAreSolidTrianglesInTheStateColour) {
  // R (0, 0, 13, 17) less its bottom row: arrows 4 deep and 7 across, centred.
  struct Case {
    TgxArrowDirection Direction;
    TgxCalendarElementState State;
    TColor Color;
    TRect Box;
    TRows Picture;
  };
  const TColor ASelected = P()->GetModernCalendarSelectedTextColor();
  const Case kCases[] = {
      {adLeft,
       cesNormal,
       clBtnText,
       TRect(4, 5, 8, 12),
       {"...x", "..xx", ".xxx", "xxxx", ".xxx", "..xx", "...x"}},
      {adRight,
       cesHot,
       ASelected,
       TRect(4, 5, 8, 12),
       {"x...", "xx..", "xxx.", "xxxx", "xxx.", "xx..", "x..."}},
      {adDown, cesPressed, ASelected, TRect(3, 6, 10, 10), {"xxxxxxx", ".xxxxx.", "..xxx..", "...x..."}},
      {adUp, cesDisabled, clGrayText, TRect(3, 6, 10, 10), {"...x...", "..xxx..", ".xxxxx.", "xxxxxxx"}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Direction);
    Surface S(13, 17, kPaper);
    P()->DrawModernCalendarArrow(S.Canvas(), TRect(0, 0, 13, 17), C.Direction, C.State);
    EXPECT_EQ(S.BoxOf(C.Color), C.Box);
    EXPECT_EQ(S.Rows(C.Box, {{C.Color, 'x'}}), C.Picture);
    EXPECT_EQ(S.Count(kPaper), 13 * 17 - S.Count(C.Color)) << "one colour only";
  }
}

TEST_F(PainterCalendars, DateNavigatorHeaderMovesItsRectangleInUnlessOffice11) {
  auto AOffice11 = MakeOwned<TgxOffice11LookAndFeelPainter>();
  struct Case {
    const char* Name;
    TgxCustomLookAndFeelPainter* Painter;
    TRect After;
    TRows Picture;
  };
  const Case kCases[] = {
      {"painter base", P(), TRect(1, 1, 5, 4), {"HHHHHS", "HffffS", "HffffS", "HffffS", "SSSSSS"}},
      {"Office 11", AOffice11.get(), TRect(0, 0, 6, 5), {"ffffff", "ffffff", "ffffff", "ffffff", "ffffff"}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Surface S(6, 5, kPaper);
    TRect R(0, 0, 6, 5);
    C.Painter->DrawDateNavigatorDateHeader(S.Canvas(), R);
    EXPECT_EQ(R, C.After);
    EXPECT_EQ(S.Rows(TRect(0, 0, 6, 5), {{clBtnHighlight, 'H'},
                                         {clBtnShadow, 'S'},
                                         {C.Painter->DefaultDateNavigatorHeaderColor(), 'f'}}),
              C.Picture);
  }
}

// ---------------------------------------------------------------------------------------------------
// Rating indicators

TEST_F(PainterCalendars, RatingIndicatorWithoutAnImageOfItsOwnIsTheBuiltInFrameOfItsState) {
  // The built-in image holds three frames one above the other: unchecked, hover, checked.
  TkxSmartImage* AImage = P()->GetRatingControlIndicator();
  const TSize AImageSize = AImage->GetSize(), ASize = P()->GetRatingControlIndicatorSize();
  ASSERT_EQ(ASize, TSize(AImageSize.cx, AImageSize.cy / 3));
  auto AEmpty = MakeOwned<TkxSmartImage>();
  const std::pair<TkxRatingControlIndicatorState, Integer> kFrames[] = {
      {rcisUnchecked, 0}, {rcisChecked, 2}, {rcisHover, 1}};
  for (const auto& [AState, AFrame] : kFrames) {
    SCOPED_TRACE(AState);
    const TRect R(0, 0, ASize.cx + 10, ASize.cy + 6);
    Surface AExpected(R.Width(), R.Height(), kPaper), ANone(R.Width(), R.Height(), kPaper),
        AEmptyImage(R.Width(), R.Height(), kPaper);
    AImage->StretchDraw(AExpected.Canvas()->Handle(), gxRectCenter(R, ASize),
                        Bounds(0, AFrame * ASize.cy, ASize.cx, ASize.cy));
    P()->DrawRatingControlIndicator(ANone.Canvas(), nullptr, R, AState);
    P()->DrawRatingControlIndicator(AEmptyImage.Canvas(), AEmpty.get(), R, AState);
    EXPECT_LT(AExpected.Count(kPaper), R.Width() * R.Height()) << "something is drawn";
    for (Integer Y = 0; Y < R.Height(); ++Y)
      for (Integer X = 0; X < R.Width(); ++X) {
        ASSERT_EQ(ANone.Pixel(X, Y), AExpected.Pixel(X, Y)) << X << "," << Y;
        ASSERT_EQ(AEmptyImage.Pixel(X, Y), AExpected.Pixel(X, Y)) << X << "," << Y;
      }
  }
}

// ---------------------------------------------------------------------------------------------------
// Golden sheet

// One column of elements as a painter draws them, from (X, Y). Navigator buttons only where the painter
// draws them itself (the Office 11 painter hands them to the native painter).
void DrawSheetColumn(TgxCustomLookAndFeelPainter* APainter, TgxCanvas* ACanvas, TFont* AFont, Integer X,
                     Integer Y, bool ANavigatorButtons) {
  TgxViewParams AParams;
  AParams.Color = APainter->DefaultDateNavigatorHeaderColor();
  AParams.Font = AFont;
  AParams.TextColor = clBtnText;
  // Clocks: the classic or the painter's own at ten past ten, and at noon.
  APainter->DrawClock(ACanvas, Bounds(X, Y, 130, 130), EncodeTime(10, 8, 37, 0), clWindow);
  APainter->DrawModernCalendarClock(ACanvas, Bounds(X + 136, Y, 130, 130), EncodeTime(12, 0, 0, 0), clNone);
  Y += 138;
  // Month headers with both arrows and with one.
  APainter->DrawMonthHeader(ACanvas, Bounds(X, Y, 266, 22), u"December 2026", TgxNeighbors(), AParams,
                            TgxArrowDirections{adLeft, adRight}, 22, nullptr);
  APainter->DrawMonthHeader(ACanvas, Bounds(X, Y + 24, 266, 22), u"January 2027", TgxNeighbors{nLeft, nRight},
                            AParams, TgxArrowDirections{adRight}, 22, nullptr);
  Y += 52;
  // Scheduler navigation buttons, previous and next, normal, hot and pressed, with turned text.
  ACanvas->Font()->Assign(AFont);
  const String AText = u"Next appointment";
  const TSize ATextSize(ACanvas->TextWidth(AText), ACanvas->TextHeight(AText));
  Integer AX = X;
  for (const bool ANext : {false, true})
    for (const TgxButtonState AState : {gxbsNormal, gxbsHot, gxbsPressed}) {
      TRect ABounds(AX, Y, AX + 24, Y + 150), ATextRect, AArrowRect;
      APainter->CalculateSchedulerNavigationButtonRects(ANext, false, ATextSize, TSize(), ABounds, ATextRect,
                                                        AArrowRect);
      APainter->DrawSchedulerNavigationButton(ACanvas, ABounds, ANext, AState, AText, ATextRect, AArrowRect);
      AX += 28;
    }
  // Beside them: navigator buttons by state, a group, a milestone, event progress and a group separator.
  const Integer AR = X + 172;
  AX = AR;
  for (const TgxButtonState AState : {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled}) {
    if (ANavigatorButtons) APainter->DrawSchedulerNavigatorButton(ACanvas, Bounds(AX, Y, 20, 18), AState);
    AX += 24;
  }
  APainter->DrawSchedulerGroup(ACanvas, Bounds(AR, Y + 24, 90, 16), 0xC0E0FF);
  APainter->DrawSchedulerMilestone(ACanvas, Bounds(AR, Y + 44, 14, 14));
  AParams.Color = clWindow;
  APainter->DrawSchedulerEventProgress(ACanvas, Bounds(AR + 20, Y + 44, 70, 12),
                                       Bounds(AR + 22, Y + 46, 30, 8), AParams, false);
  APainter->DrawSchedulerEventProgress(ACanvas, Bounds(AR + 20, Y + 60, 70, 12),
                                       Bounds(AR + 22, Y + 62, 50, 8), AParams, true);
  APainter->DrawSchedulerGroupSeparator(ACanvas, Bounds(AR, Y + 78, 90, 8), 0xE0E0E0, nullptr);
  APainter->DrawSchedulerBorder(ACanvas, Bounds(AR, Y + 90, 90, 58));
  // Date navigator header and today cell and modern calendar cells inside the scheduler border.
  TRect AHeader = Bounds(AR + 4, Y + 94, 82, 14);
  APainter->DrawDateNavigatorDateHeader(ACanvas, AHeader);
  APainter->DrawDateNavigatorTodayCellSelection(ACanvas, Bounds(AR + 4, Y + 112, 14, 12));
  const TgxCalendarElementStates kCells[] = {
      {cesHot}, {cesSelected}, {cesSelected, cesHot}, {cesSelected, cesFocused}, {cesMarked}};
  AX = AR + 22;
  for (const TgxCalendarElementStates& AStates : kCells) {
    APainter->DrawModernCalendarDateCellSelection(ACanvas, Bounds(AX, Y + 112, 12, 12), AStates);
    AX += 13;
  }
  // Under the navigation buttons: modern calendar arrows in each direction, normal, hot and disabled.
  AX = X;
  for (const TgxArrowDirection ADirection : {adLeft, adRight, adUp, adDown})
    for (const TgxCalendarElementState AState : {cesNormal, cesHot, cesDisabled}) {
      APainter->DrawModernCalendarArrow(ACanvas, Bounds(AX, Y + 158, 13, 17), ADirection, AState);
      AX += 14;
    }
}

// ---------------------------------------------------------------------------------------------------
// Map, gauge, wheel-picker and navigation-bar defaults, and the simpler calendar selections

TEST_F(PainterCalendars, MapGaugeAndNavigationBarValues) {
  EXPECT_EQ(P()->GaugeControlBackgroundColor(), clWindow);
  EXPECT_EQ(P()->MapControlBackgroundColor(), TColor(0x958B5F));
  const std::pair<const char*, TkxAlphaColor> kColours[] = {
      {"panel back", 0xC8000000},
      {"panel hot text", 0xFFFFFFFF},
      {"panel pressed text", 0xFF7E8383},
      {"panel text", 0xFFADDFFF},
      {"custom element text", 0xFF000000},
      {"custom element glow", 0xFFFFFFFF},
      {"pushpin text", 0xFF000000},
      {"pushpin glow", 0xFFFFFFFF},
      {"selected region", 0x800072AE},
      {"selected region border", 0xFF3399FF},
      {"shape", 0xFFD7D7D7},
      {"shape highlighted", 0xFFD7D7D7},
      {"shape selected", 0xFFD7D7D7},
      {"shape border", 0xFFFFFFFF},
      {"shape border highlighted", 0xFFFFFFFF},
      {"shape border selected", 0xFFFFFFFF},
  };
  const TkxAlphaColor AActual[] = {P()->MapControlPanelBackColor(),
                                   P()->MapControlPanelHotTrackedTextColor(),
                                   P()->MapControlPanelPressedTextColor(),
                                   P()->MapControlPanelTextColor(),
                                   P()->MapControlMapCustomElementTextColor(),
                                   P()->MapControlMapCustomElementTextGlowColor(),
                                   P()->MapControlMapPushpinTextColor(),
                                   P()->MapControlMapPushpinTextGlowColor(),
                                   P()->MapControlSelectedRegionBackgroundColor(),
                                   P()->MapControlSelectedRegionBorderColor(),
                                   P()->MapControlShapeColor(),
                                   P()->MapControlShapeHighlightedColor(),
                                   P()->MapControlShapeSelectedColor(),
                                   P()->MapControlShapeBorderColor(),
                                   P()->MapControlShapeBorderHighlightedColor(),
                                   P()->MapControlShapeBorderSelectedColor()};
  static_assert(std::size(kColours) == std::size(AActual));
  for (std::size_t I = 0; I < std::size(kColours); ++I)
    EXPECT_EQ(AActual[I], kColours[I].second) << kColours[I].first;
  for (const Integer AWidth :
       {P()->MapControlShapeBorderWidth(), P()->MapControlShapeBorderHighlightedWidth(),
        P()->MapControlShapeBorderSelectedWidth()})
    EXPECT_EQ(AWidth, 1);
  EXPECT_EQ(P()->MapControlGetMapPushpinSize(), TSize(35, 44)) << "the pushpin image's size";
  EXPECT_EQ(P()->MapControlGetMapPushpinTextOrigin(), TPoint(17, 17));
  EXPECT_EQ(P()->MapControlMapCustomElementSelectionOffset(), TRect(14, 14, 14, 14));
  EXPECT_EQ(P()->GetFixedGroupIndicatorSize(), TSize(22, 16));
  EXPECT_EQ(P()->OfficeNavigationBarCustomizationButtonSize(), TSize(38, 32));
  EXPECT_EQ(P()->OfficeNavigationBarContentOffsets(), TRect(2, 2, 2, 2));
  EXPECT_EQ(P()->OfficeNavigationBarItemContentOffsets(), TRect(2, 2, 2, 2));
  EXPECT_EQ(P()->OfficeNavigationBarButtonItemContentOffsets(), TRect(4, 4, 4, 4));
  EXPECT_EQ(P()->OfficeNavigationBarButtonItemFontSize(), 9);
  EXPECT_EQ(P()->OfficeNavigationBarItemFontSize(), 19);
  EXPECT_EQ(P()->SchedulerEventProgressOffsets(), TRect(2, 2, 2, 2));
  EXPECT_EQ(P()->GetModernCalendarHeaderTextOffsets(), TRect());
  EXPECT_EQ(P()->GetModernCalendarMarkedCellBorderColor(), clHotLight);

  // The scheduler's navigation buttons: margins away from the screen edge, a 7 x 7 arrow, a text area,
  // and the text in the button's symbol colour.
  for (const bool ANext : {false, true}) {
    TRect AMargins;
    TSize AArrow;
    bool AHasText = false;
    P()->SchedulerNavigationButtonSizes(ANext, AMargins, AArrow, AHasText);
    EXPECT_EQ(AMargins, ANext ? TRect(2, 6, 0, 6) : TRect(0, 6, 2, 6));
    EXPECT_EQ(AArrow, TSize(7, 7));
    EXPECT_TRUE(AHasText);
    for (const TgxButtonState AState : {gxbsNormal, gxbsPressed, gxbsDisabled})
      EXPECT_EQ(P()->SchedulerNavigationButtonTextColor(ANext, AState, clRed),
                P()->ButtonSymbolColor(AState, clRed));
  }

  // Plain fills: a gauge's background and a date navigator's cell selection.
  Surface S(10, 8, kPaper);
  P()->DrawGaugeControlBackground(S.Canvas(), TRect(0, 0, 10, 4), false, clTeal);
  P()->DrawDateNavigatorCellSelection(S.Canvas(), TRect(0, 4, 10, 8), clNavy);
  EXPECT_EQ(S.Count(clTeal, TRect(0, 0, 10, 4)), 40);
  EXPECT_EQ(S.Count(clNavy, TRect(0, 4, 10, 8)), 40);
}

// Colours and fills that follow the element's state.
TEST_F(PainterCalendars, WheelPickerAndNavigationBarByState) {
  struct Wheel {
    TgxButtonState State;
    TColor Fill, Border;
  };
  const Wheel kWheel[] = {{gxbsNormal, clDefault, clDefault},
                          {gxbsHot, TColor(0xF2F0EF), TColor(0xD9D9D9)},
                          {gxbsPressed, TColor(0xFDEAE2), TColor(0xE7C9BC)},
                          {gxbsDisabled, clDefault, clDefault}};
  for (const Wheel& C : kWheel) {
    SCOPED_TRACE(C.State);
    EXPECT_EQ(P()->GetWheelPickerFillItemColor(C.State), C.Fill);
    EXPECT_EQ(P()->GetWheelPickerBorderItemColor(C.State), C.Border);
    if (C.Fill == clDefault) continue;
    Surface S(20, 10, kPaper);
    P()->DrawWheelPickerItem(S.Canvas(), TRect(0, 0, 20, 10), C.State);
    EXPECT_EQ(S.Count(Rgb(C.Border)), 2 * 20 + 2 * 8) << "a one-pixel frame";
    EXPECT_EQ(S.Count(Rgb(C.Fill), TRect(1, 1, 19, 9)), 18 * 8) << "filled inside";
  }

  struct Bar {
    TgxCalendarElementState State;
    TColor Text, Selection; // kPaper: no selection drawn
  };
  const Bar kBar[] = {{cesNormal, TColor(0x565656), kPaper},
                      {cesHot, TColor(0xC67200), TColor(0xF7E6CD)},
                      {cesPressed, TColor(0xC67200), TColor(0xE0C092)},
                      {cesSelected, TColor(0xC67200), TColor(0xF7E6CD)},
                      {cesFocused, TColor(0x565656), kPaper},
                      {cesDisabled, TColor(0x565656), kPaper}};
  for (const Bar& C : kBar) {
    SCOPED_TRACE(C.State);
    EXPECT_EQ(P()->OfficeNavigationBarButtonItemTextColor(C.State), C.Text);
    EXPECT_EQ(P()->OfficeNavigationBarItemTextColor(C.State), C.Text);
    Surface S(12, 8, kPaper);
    P()->OfficeNavigationBarDrawImageSelection(S.Canvas(), TRect(0, 0, 12, 8), C.State);
    EXPECT_EQ(S.Count(Rgb(C.Selection)), 12 * 8);
    S.Canvas()->FillRect(TRect(0, 0, 12, 8), kPaper);
    P()->OfficeNavigationBarItemDrawBackground(S.Canvas(), TRect(0, 0, 12, 8), C.State);
    EXPECT_EQ(S.Count(kPaper), 12 * 8) << "an item draws no background";
  }
  Surface S(12, 8, kPaper);
  P()->OfficeNavigationBarDrawBackground(S.Canvas(), TRect(0, 0, 12, 8));
  EXPECT_EQ(S.Count(Rgb(TColor(0xE4E4E4))), 12 * 8);
}

// A marked cell gets today's frame, other cells nothing; a hot or pressed month header underlines the
// font its caller draws with, other states leave it.
TEST_F(PainterCalendars, MarkedCellFrameAndUnderlinedHotHeader) {
  Surface S(10, 8, kPaper);
  P()->DrawCalendarDateCellSelection(S.Canvas(), TRect(0, 0, 10, 8),
                                     TgxCalendarElementStates{cesSelected, cesHot});
  EXPECT_EQ(S.Count(kPaper), 10 * 8);
  P()->DrawCalendarDateCellSelection(S.Canvas(), TRect(0, 0, 10, 8), TgxCalendarElementStates{cesMarked});
  EXPECT_EQ(S.Count(Rgb(P()->DefaultDateNavigatorTodayFrameColor())), 2 * 10 + 2 * 6);
  EXPECT_EQ(S.Count(kPaper, TRect(1, 1, 9, 7)), 8 * 6);

  struct Header {
    TgxCalendarElementStates States;
    bool Underlined;
  };
  const Header kHeaders[] = {
      {{cesNormal}, false}, {{cesHot}, true}, {{cesPressed}, true}, {{cesSelected}, false}};
  for (const Header& C : kHeaders) {
    Surface H(10, 8, kPaper);
    P()->DrawModernCalendarHeaderSelection(H.Canvas(), TRect(0, 0, 10, 8), C.States);
    EXPECT_EQ(H.Canvas()->Font()->Style().Contains(fsUnderline), C.Underlined);
    EXPECT_EQ(H.Count(kPaper), 10 * 8) << "the text is the caller's";
  }
}

TEST_F(PainterCalendars, GoldenCalendarsClocksAndScheduler) {
  TOwned<TFont> AFont = MakeOwned<TFont>();
  AFont->SetName(u"Tahoma");
  AFont->SetSize(8);
  kxSetFontAsNonAntialiased(AFont.get());
  auto AOffice11 = MakeOwned<TgxOffice11LookAndFeelPainter>();
  Surface S(560, 440, clWindow);
  DrawSheetColumn(P(), S.Canvas(), AFont.get(), 8, 8, true);
  DrawSheetColumn(AOffice11.get(), S.Canvas(), AFont.get(), 286, 8, false);
  // The small images: rating indicators, the fixed group indicator, wheel-picker items, navigation-bar
  // parts, the map's custom element and pushpin.
  const Integer Y = 392;
  Integer X = 8;
  for (const TkxRatingControlIndicatorState AState : {rcisUnchecked, rcisChecked, rcisHover}) {
    P()->DrawRatingControlIndicator(S.Canvas(), nullptr, Bounds(X, Y, 20, 20), AState);
    X += 22;
  }
  P()->DrawFixedGroupIndicator(S.Canvas(), Bounds(X, Y, 22, 16));
  X += 28;
  for (const TgxButtonState AState : {gxbsHot, gxbsPressed}) {
    P()->DrawWheelPickerItem(S.Canvas(), Bounds(X, Y, 40, 20), AState);
    X += 44;
  }
  P()->OfficeNavigationBarDrawBackground(S.Canvas(), Bounds(X, Y - 4, 150, 44));
  P()->OfficeNavigationBarDrawImageSelection(S.Canvas(), Bounds(X + 4, Y, 30, 32), cesHot);
  P()->OfficeNavigationBarDrawImageSelection(S.Canvas(), Bounds(X + 36, Y, 30, 32), cesPressed);
  P()->OfficeNavigationBarDrawCustomizationButton(S.Canvas(), Bounds(X + 68, Y, 38, 32), cesNormal,
                                                  0x00010203);
  P()->OfficeNavigationBarDrawCustomizationButton(S.Canvas(), Bounds(X + 108, Y, 38, 32), cesNormal,
                                                  0xFF0000C0);
  X += 156;
  for (const TkxMapControlElementState AState : {mcesNormal, mcesHot, mcesSelected}) {
    P()->DrawMapCustomElementBackground(S.Canvas(), Bounds(X, Y, 30, 24), AState);
    X += 34;
  }
  P()->DrawMapPushpin(S.Canvas(), Bounds(X, Y - 8, 35, 44), mcesNormal);
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersCalendars_sheet.png"));
}

} // namespace
