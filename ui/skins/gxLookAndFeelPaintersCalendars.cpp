// The painter base: date navigator, calendars and clocks, scheduler, map, gauge, rating control, wheel
// picker and navigation-bar elements.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// A full turn in radians. The clock code works out hand angles and hour-dot positions as fractions
// of it.
constexpr double kTwoPi = 2 * std::numbers::pi;

// The sides of a scheduler navigation button that get a frame: every side but the one at the screen's edge.
const TgxBorders kNavigationButtonBorders[2] = {{bTop, bRight, bBottom}, {bLeft, bTop, bBottom}};
// The navigation button's inner frame: left/top and right/bottom colours, not pressed and pressed.
const TColor kNavigationButtonInnerLight[2] = {clBtnHighlight, clBtnShadow};
// Both inner arrays are indexed by the pressed flag, 0 for not pressed and 1 for pressed, so their
// entries have to stay in the same order.
const TColor kNavigationButtonInnerDark[2] = {clBtnFace, clBtnHighlight};
// The frame of each rating indicator state in the indicator image.
const Integer kRatingIndicatorFrames[3] = {0, 2, 1};
// StretchImage and GetRatingControlIndicatorSize divide the image height by this count, so it must
// match the number of stacked frames, and each entry in the table above must stay below it.
constexpr Integer kRatingIndicatorFrameCount = 3;
// The navigation-bar customization button drawn as it is, not recoloured.
constexpr TkxAlphaColor kNavigationBarDefaultButtonColor = 0x00010203;

// The clock's hands: the hours, minutes and seconds of a time.
struct TClockTime {
  // Signed, because the angle formulas subtract a quarter turn from these and go below zero
  // between twelve and three o'clock.
  Integer Hours, Minutes, Seconds;
};

// Drops the date and the milliseconds, so the second hand moves in whole-second steps. Hours run
// from 0 to 23 here; HourAngle folds them onto the dial.
TClockTime ClockTime(TDateTime ATime) {
  Word H = 0, M = 0, S = 0, MS = 0;
  DecodeTime(ATime, H, M, S, MS);
  return {H, M, S};
}

// Each hand's angle, measured from three o'clock (12 o'clock is -90 degrees).
double HourAngle(const TClockTime& T) {
  // Counts seconds since twelve o'clock, less the 10800 of three hours, out of the 43200 in a dial
  // turn. 15:30:00 gives 10800 + 1800 - 10800 = 1800, which is 15 degrees past three o'clock. The
  // multiplication by kTwoPi must come before the division: dividing the integers first would cut
  // the fraction off.
  return ((T.Hours % 12) * 3600 + T.Minutes * 60 + T.Seconds - 10800) * kTwoPi / 43200;
}
double MinuteAngle(const TClockTime& T) {
  // The same scheme over an hour of 3600 seconds, with 900 as its quarter. At 20 minutes past,
  // 1200 - 900 = 300 gives 30 degrees, and the seconds move the hand on between minutes.
  return (T.Minutes * 60 + T.Seconds - 900) * kTwoPi / 3600;
}
double SecondAngle(const TClockTime& T) {
  // Each second is 6 degrees. At 45 seconds, (45 - 15) * 6 = 180 degrees, which points at nine
  // o'clock.
  return (T.Seconds - 15) * kTwoPi / 60;
}

// Rounds before narrowing, since a bare cast would cut the fraction off and pull positive
// coordinates towards the top left, making the hands and dots lopsided.
TPoint RoundPoint(double X, double Y) {
  return TPoint(static_cast<Integer>(Round(X)), static_cast<Integer>(Round(Y)));
}

// A classic clock hand: a filled diamond from AFront of the radii in front of the centre to ABack behind
// it, AWidth pixels across at the centre.
void DrawClockDiamond(TgxCanvas* ACanvas, const TPoint& C, double RX, double RY, double AAngle, double AFront,
                      double ABack, double AWidth, TColor AColor) {
  // The unit vector along the hand. Y grows downwards on the canvas, so a growing angle turns
  // clockwise, as a clock hand must.
  const double DX = std::cos(AAngle), DY = std::sin(AAngle);
  // The direction turned by a quarter and scaled to half the width, which gives the offset of the
  // two side corners. At three o'clock with a width of 9, DX = 1 and DY = 0, so the corners lie
  // 4.5 pixels above and below the centre before rounding. The width is in pixels and does not
  // grow with the clock.
  const double HX = -DY * AWidth / 2, HY = DX * AWidth / 2;
  // The horizontal and vertical radii are applied separately, so in a rectangle that isn't square
  // the tip follows an ellipse.
  const TPoint ATip = RoundPoint(C.X + RX * AFront * DX, C.Y + RY * AFront * DY);
  const TPoint ATail = RoundPoint(C.X - RX * ABack * DX, C.Y - RY * ABack * DY);
  // Filled only: an outline stroked along the slanted edges would stray from the fill.
  ACanvas->Pen()->SetStyle(psClear);
  ACanvas->Brush()->SetColor(AColor);
  // The corners go round in order, tip, side, tail, side, and back to the tip to close the shape.
  // Swapping a side with the tail would make the outline cross itself.
  ACanvas->Polygon({ATip, RoundPoint(C.X + HX, C.Y + HY), ATail, RoundPoint(C.X - HX, C.Y - HY), ATip});
  // DrawClock draws its second hand with this pen straight after the diamonds, and it would not
  // show if the pen were left clear.
  ACanvas->Pen()->SetStyle(psSolid);
}

// Frame AIndex of AFrameCount frames stacked in the image, stretched into ADest.
void StretchImage(TgxCanvas* ACanvas, TkxSmartImage* AImage, const TRect& ADest, Integer AIndex = 0,
                  Integer AFrameCount = 1) {
  // Callers hand over the result of their image getters unchecked, so a null or empty image, or an
  // empty target, simply draws nothing.
  if (!AImage || AImage->Empty() || ADest.IsEmpty()) return;
  const TSize S = AImage->GetSize();
  // Whole pixels only: a 48-pixel image with 3 frames gives 16 per frame, and index 2 then starts
  // at row 32. Rows left over by a height that doesn't divide evenly are not used.
  const Integer H = S.cy / AFrameCount;
  AImage->StretchDraw(ACanvas->Handle(), ADest, Bounds(0, AIndex * H, S.cx, H));
}

// Gives a default TSize for a null or empty image, so the size getters below need no check of
// their own.
TSize ImageSize(TkxSmartImage* AImage) {
  return AImage && !AImage->Empty() ? AImage->GetSize() : TSize();
}

// An arrow's triangle (its tip in P[1], its base from P[0] to P[2]) filled line by line, tip and base
// included: each line across is one pixel longer at both ends than the one nearer the tip.
void FillArrowTriangle(TgxCanvas* ACanvas, const TgxArrowPoints& P, TColor AColor) {
  // The caller must supply the tip as the middle point. With another order the lines would start
  // from a corner of the base.
  const TPoint ATip = P[1];
  const bool AAcrossRows = P[0].Y == P[2].Y; // an up or down arrow: its base is a row
  // Both values are coordinates on the axis the arrow points along: rows for an up or down arrow,
  // columns for a left or right one.
  const Integer ABase = AAcrossRows ? P[0].Y : P[0].X, AFrom = AAcrossRows ? ATip.Y : ATip.X;
  // The ends of the base across that axis. They limit each line below, so an arrow longer than
  // half its base doesn't spread beyond it.
  const Integer ALow = AAcrossRows ? std::min(P[0].X, P[2].X) : std::min(P[0].Y, P[2].Y);
  const Integer AHigh = AAcrossRows ? std::max(P[0].X, P[2].X) : std::max(P[0].Y, P[2].Y);
  // Walks from the tip towards the base, whichever side the base is on, so one loop serves all
  // four directions.
  const Integer AStep = ABase >= AFrom ? 1 : -1;
  // Runs up to and including the base. With the tip at (10, 5) and a base from (7, 8) to (13, 8),
  // D goes from 0 to 3: the first line is the pixel x = 10 on row 5, the last covers x = 7 to 13
  // on row 8.
  for (Integer D = 0; D <= std::abs(ABase - AFrom); ++D) {
    const Integer A = AFrom + D * AStep;
    const Integer AStart = std::max(ALow, (AAcrossRows ? ATip.X : ATip.Y) - D);
    // The extra 1 is there because a rectangle's right and bottom edges are exclusive; without it
    // the last pixel of each line would be missing.
    const Integer AEnd = std::min(AHigh, (AAcrossRows ? ATip.X : ATip.Y) + D) + 1;
    ACanvas->FillRect(AAcrossRows ? TRect(AStart, A, AEnd, A + 1) : TRect(A, AStart, A + 1, AEnd), AColor);
  }
}

bool IsHotOrPressed(TgxCalendarElementStates AStates) {
  return AStates.Contains(cesHot) || AStates.Contains(cesPressed);
}

// The modern calendar's cell frame and fill for a hot or selected cell; clNone where it has none.
void ModernCellColors(TgxCalendarElementStates AStates, TColor& AFrame, TColor& AFill) {
  // Starting from clNone leaves a cell that is neither hot nor selected without colours, even if
  // it is focused or marked; its caller draws those two marks itself.
  AFrame = clNone, AFill = clNone;
  // Selection is tested first because it has its own hot colours. Within it, hot wins over
  // focused.
  if (AStates.Contains(cesSelected)) {
    if (AStates.Contains(cesHot))
      AFrame = 0xE8A766, AFill = 0xFFE8D1;
    else if (AStates.Contains(cesFocused))
      AFrame = 0xDAA026, AFill = 0xF6E8CB;
    else
      AFrame = 0xDEDEDE, AFill = 0xF7F7F7;
  } else if (AStates.Contains(cesHot))
    AFrame = 0xE7C070, AFill = 0xFBF3E5;
}

// The navigation bar's item and button-item text: accented when hot, pressed or selected.
TColor NavigationBarTextColor(TgxCalendarElementState AState) {
  return AState == cesHot || AState == cesPressed || AState == cesSelected ? TColor(0xC67200)
                                                                           : TColor(0x565656);
}

// A wheel-picker item colour: its own while hot or pressed, the canvas's as it is otherwise.
TColor WheelPickerColor(TgxButtonState AState, TColor AHot, TColor APressed) {
  if (AState == gxbsHot) return AHot;
  return AState == gxbsPressed ? APressed : clDefault;
}

} // namespace

// Mixed group: content, identity and a few elements of other families

void TgxCustomLookAndFeelPainter::DrawSchedulerNavigationButtonContent(TgxCanvas* ACanvas, const TRect& R,
                                                                       const TRect& AArrowRect,
                                                                       bool AIsNextButton,
                                                                       TgxButtonState AState) {
  // The flag serves as the index: 0 is the previous button, without a left border, and 1 the next
  // button, without a right one.
  const TgxBorders ABorders = kNavigationButtonBorders[AIsNextButton];
  ACanvas->FillRect(R, clBtnFace);
  ACanvas->FrameRect(R, clBtnShadow, 1, ABorders);
  // Steps inside the outer frame by one pixel on each framed side and stays flush on the open
  // side. A next button at (100, 50, 120, 150) gets the inner rectangle (101, 51, 120, 149).
  TRect ARect(R.Left, R.Top + 1, R.Right, R.Bottom - 1);
  if (AIsNextButton)
    ARect.Left++;
  else
    ARect.Right--;
  const bool APressed = AState == gxbsPressed;
  ACanvas->DrawComplexFrame(ARect, kNavigationButtonInnerLight[APressed],
                            kNavigationButtonInnerDark[APressed], ABorders);
  DrawSchedulerNavigationButtonArrow(ACanvas, AArrowRect, AIsNextButton,
                                     ButtonSymbolColor(AState, clDefault));
}

// Scheduler

void TgxCustomLookAndFeelPainter::CalculateSchedulerNavigationButtonRects(
    bool AIsNextButton, bool ANoTextArea, const TSize& ATextSize, const TSize& ASecondTextSize,
    TRect& ABounds, TRect& ATextRect, TRect& AArrowRect) {
  // ABounds comes in as the space offered for the button and goes out as its final rectangle,
  // which may be shorter or taller. The text and arrow rectangles are results only.
  TRect AMargins;
  TSize AArrowSize;
  bool AHasTextArea = false;
  SchedulerNavigationButtonSizes(AIsNextButton, AMargins, AArrowSize, AHasTextArea);
  // The arrow gets a band three times its own height, so the 7-pixel arrow of this painter sits in
  // 21 pixels.
  const Integer A = 3 * AArrowSize.cy;
  // Without text the button shrinks to the arrow band plus margins, 21 + 6 + 6 = 33 pixels here,
  // centred in the offered height. The empty text rectangle makes DrawSchedulerNavigationButton
  // skip the text.
  if (ANoTextArea || !AHasTextArea) {
    ATextRect = TRect();
    ABounds = gxRectCenterVertically(ABounds, A + AMargins.Top + AMargins.Bottom);
    AArrowRect = gxRectCenter(ABounds, AArrowSize);
    return;
  }
  const TRect AContent = gxRectContent(ABounds, AMargins);
  // The arrow is centred in the band at the top of the content, above the text.
  AArrowRect = gxRectCenter(TRect(AContent.Left, AContent.Top, AContent.Right, AContent.Top + A), AArrowSize);
  // The text starts 5 pixels below the arrow band and ends two arrow heights above the content's
  // bottom. For bounds from 0 to 100, the content is 6 to 94 and the text 32 to 80, so 48 pixels
  // high.
  ATextRect = TRect(AContent.Left, AContent.Top + A + 5, AContent.Right, AContent.Bottom - 2 * AArrowSize.cy);
  // The text is drawn turned by 90 degrees, so its width has to fit the rectangle's height. The
  // longer of the two texts decides, whichever one this button shows.
  const Integer D = std::max(ATextSize.cx, ASecondTextSize.cx) - ATextRect.Height();
  if (D >= 1) {
    // The text rectangle and the button grow by D at both ends, and the arrow moves up by D to
    // keep its distance from the button's top. With a 60-pixel text in the 48 above, D is 12: the
    // text runs from 20 to 92 and the button from -12 to 112, beyond the bounds passed in.
    AArrowRect = gxRectOffsetVert(AArrowRect, -D);
    ATextRect = TRect(ATextRect.Left, ATextRect.Top - D, ATextRect.Right, ATextRect.Bottom + D);
    ABounds = TRect(ABounds.Left, ABounds.Top - D, ABounds.Right, ABounds.Bottom + D);
  }
}

void TgxCustomLookAndFeelPainter::DrawMonthHeader(TgxCanvas* ACanvas, const TRect& R, const String& AText,
                                                  TgxNeighbors ANeighbors, const TgxViewParams& AViewParams,
                                                  TgxArrowDirections AArrows, Integer ASideWidth,
                                                  const TgxDrawBackgroundEvent& AOnDrawBackground) {
  DrawHeader(ACanvas, R, R, ANeighbors, HeaderBorders(ANeighbors), gxbsNormal, taCenter, vaCenter, false,
             false, AText, AViewParams.Font, AViewParams.TextColor, AViewParams.Color, AOnDrawBackground);
  // The arrows come after the header, whose background would otherwise cover them.
  DrawMonthHeaderArrows(ACanvas, R, AArrows, ASideWidth, clWindowText);
}

void TgxCustomLookAndFeelPainter::DrawSchedulerBorder(TgxCanvas* ACanvas, const TRect& R) {
  DrawBorder(ACanvas, R);
}

void TgxCustomLookAndFeelPainter::DrawSchedulerEventProgress(TgxCanvas* ACanvas, const TRect& ABounds,
                                                             const TRect& AProgress,
                                                             const TgxViewParams& AViewParams,
                                                             bool ATransparent) {
  if (!ATransparent) ACanvas->FillRect(ABounds, AViewParams);
  // The frame goes over the fill, which would hide it in the other order. For a transparent bar
  // the fill is skipped and what is already on the canvas stays visible around the progress.
  ACanvas->FrameRect(ABounds, 0x808080);
  ACanvas->FillRect(AProgress, 0x800000);
}

void TgxCustomLookAndFeelPainter::DrawSchedulerGroup(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  std::vector<TPoint> APoints;
  gxGetSchedulerGroupPolygon(R, APoints);
  // The outline takes the pen's colour and the inside the brush's. Both stay set on the canvas
  // afterwards.
  ACanvas->Pen()->SetColor(0x000000);
  ACanvas->Brush()->SetColor(AColor);
  ACanvas->Polygon(APoints);
}

void TgxCustomLookAndFeelPainter::DrawSchedulerGroupSeparator(
    TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor,
    const TgxDrawBackgroundEvent& AOnDrawBackground) {
  // Borrows the header's look with an empty text and no font. Giving it neighbours on both sides
  // makes it draw as a middle section, while all four borders are still asked for.
  DrawHeader(ACanvas, R, R, TgxNeighbors{nLeft, nRight}, gxBordersAll, gxbsNormal, taLeftJustify, vaCenter,
             false, false, String(), nullptr, clNone, ABackgroundColor, AOnDrawBackground);
}

void TgxCustomLookAndFeelPainter::DrawSchedulerMilestone(TgxCanvas* ACanvas, const TRect& R) {
  std::vector<TPoint> APoints;
  gxGetSchedulerMilestonePolygon(R, APoints);
  ACanvas->Pen()->SetColor(0x000000);
  ACanvas->Brush()->SetColor(0x808080);
  ACanvas->Polygon(APoints);
}

void TgxCustomLookAndFeelPainter::DrawSchedulerNavigationButton(TgxCanvas* ACanvas, const TRect& R,
                                                                bool AIsNextButton, TgxButtonState AState,
                                                                const String& AText, const TRect& ATextRect,
                                                                const TRect& AArrowRect) {
  DrawSchedulerNavigationButtonContent(ACanvas, R, AArrowRect, AIsNextButton, AState);
  // Text is left out in two cases: CalculateSchedulerNavigationButtonRects gave it no room, or the
  // text colour is clNone. The test passes clDefault as the fallback, so the canvas font's colour
  // plays no part in it.
  if (ATextRect.IsEmpty() || SchedulerNavigationButtonTextColor(AIsNextButton, AState, clDefault) == clNone)
    return;
  gxDrawText(ACanvas, AText, ATextRect, gxFlagsToDTFlags(gxtfHCenter | gxtfVCenter | gxtfSingleLine),
             SchedulerNavigationButtonTextColor(AIsNextButton, AState, ACanvas->Font()->Color()), raPlus90);
}

void TgxCustomLookAndFeelPainter::DrawSchedulerNavigationButtonArrow(TgxCanvas* ACanvas, const TRect& R,
                                                                     bool AIsNextButton, TColor AColor) {
  // A chevron of two-pixel bars from the top and bottom rows towards the middle, and a bar at the tip.
  const Integer N = (R.Height() + 1) / 2;
  const Integer AStep = AIsNextButton ? 1 : -1;
  // The bars are two pixels wide, so the previous button's first bar starts two pixels in from the
  // right edge to end flush with it.
  Integer X = AIsNextButton ? R.Left : R.Right - 2;
  ACanvas->Brush()->SetColor(AColor);
  // Works inwards from the top and bottom rows together. In a 7-pixel-high rectangle, N is 4 and
  // both bars of the last step fall on the middle row; with an even height they end on
  // neighbouring rows.
  for (Integer I = 0; I < N; I++, X += AStep) {
    // clDefault makes the fill use the brush colour set just above.
    ACanvas->FillRect(TRect(X, R.Top + I, X + 2, R.Top + I + 1), clDefault);
    ACanvas->FillRect(TRect(X, R.Bottom - 1 - I, X + 2, R.Bottom - I), clDefault);
  }
  // The bar stands in the outermost column on the side the arrow points to, over the full height.
  const Integer ATipX = AIsNextButton ? R.Right - 1 : R.Left;
  ACanvas->FillRect(TRect(ATipX, R.Top, ATipX + 1, R.Bottom), clDefault);
}

void TgxCustomLookAndFeelPainter::DrawSchedulerNavigatorButton(TgxCanvas* ACanvas, const TRect& R,
                                                               TgxButtonState AState) {
  DrawButton(ACanvas, R, String(), AState, true, clDefault, clDefault);
}

void TgxCustomLookAndFeelPainter::DrawSchedulerSplitterBorder(TgxCanvas* /*ACanvas*/, const TRect& /*R*/,
                                                              const TgxViewParams& /*AViewParams*/,
                                                              bool /*AIsHorizontal*/) {}

// Four insets, one for each side, rather than a rectangle's position.
TRect TgxCustomLookAndFeelPainter::SchedulerEventProgressOffsets() {
  return TRect(2, 2, 2, 2);
}

// The text takes the same colour as a button's symbol in that state. Returning clNone from here
// turns the text off in DrawSchedulerNavigationButton.
TColor TgxCustomLookAndFeelPainter::SchedulerNavigationButtonTextColor(bool /*AIsNextButton*/,
                                                                       TgxButtonState AState,
                                                                       TColor ADefaultColor) {
  return ButtonSymbolColor(AState, ADefaultColor);
}

void TgxCustomLookAndFeelPainter::SchedulerNavigationButtonSizes(bool AIsNextButton, TRect& AMargins,
                                                                 TSize& AArrowSize, bool& AHasTextArea) {
  // The margin is 0 on the side at the screen's edge, the same side that kNavigationButtonBorders
  // leaves without a frame.
  AMargins = AIsNextButton ? TRect(2, 6, 0, 6) : TRect(0, 6, 2, 6);
  AArrowSize = TSize(7, 7);
  AHasTextArea = true;
}

// Clock

TSize TgxCustomLookAndFeelPainter::ClockSize() {
  return TSize(130, 130);
}

void TgxCustomLookAndFeelPainter::DrawClock(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime,
                                            TColor ABackgroundColor) {
  const TPoint C((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  // Two pixels are held back so that the dots, which reach one pixel beyond their centre, stay
  // inside R. At 130 x 130 the centre is 65 and the radius 63, so the dot at three o'clock covers
  // columns 127 to 129.
  const double RX = R.Width() / 2 - 2, RY = R.Height() / 2 - 2;
  ACanvas->SaveClipRegion();
  {
    // The inner block ends before the hands are drawn, so the full clip region is back by then.
    // Left to the end of the method, the excluded dots would cut holes in whatever crosses them.
    auto ARestoreClip = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
    // The hour dots: a 3 x 3 square that the background fill leaves alone, its centre pixel with a
    // three-pixel light corner above and to the left and a dark one below and to the right; its two
    // other corners show the background.
    for (Integer I = 0; I < 60; I += 5) {
      const TPoint P = RoundPoint(C.X + RX * std::cos(I * kTwoPi / 60), C.Y + RY * std::sin(I * kTwoPi / 60));
      const TRect ADot(P.X - 1, P.Y - 1, P.X + 2, P.Y + 2);
      // The dot needs its own background, because the large fill below can't reach it once it is
      // excluded.
      ACanvas->FillRect(ADot, ABackgroundColor);
      ACanvas->FillRect(TRect(P.X - 1, P.Y - 1, P.X + 1, P.Y), 0xFFFF00);
      ACanvas->SetPixel(P.X - 1, P.Y, 0xFFFF00);
      ACanvas->FillRect(TRect(P.X, P.Y + 1, P.X + 2, P.Y + 2), clBtnText);
      // The system colour is resolved to an actual RGB value before it goes to SetPixel, unlike in
      // the FillRect call above.
      ACanvas->SetPixel(P.X + 1, P.Y, ColorToRGB(clBtnText));
      ACanvas->SetPixel(P.X, P.Y, 0x808000);
      // Must follow the dot's own drawing: once excluded, the square can't be painted until the
      // clip is restored.
      ACanvas->ExcludeClipRect(ADot);
    }
    ACanvas->FillRect(R, ABackgroundColor);
  }
  const TClockTime T = ClockTime(ATime);
  // The hands are layered from slowest to fastest, so the second hand ends up on top.
  DrawClockDiamond(ACanvas, C, RX, RY, HourAngle(T), 0.75, 0.15, 9, 0x808000);
  DrawClockDiamond(ACanvas, C, RX, RY, MinuteAngle(T), 0.85, 0.2, 7, 0x808000);
  const double ASecond = SecondAngle(T);
  // TColor keeps red in its lowest byte, so this is pure red.
  ACanvas->Pen()->SetColor(0x0000FF);
  ACanvas->MoveTo(C.X, C.Y);
  const TPoint AEnd = RoundPoint(C.X + RX * 0.9 * std::cos(ASecond), C.Y + RY * 0.9 * std::sin(ASecond));
  ACanvas->LineTo(AEnd.X, AEnd.Y);
}

// Date navigator

void TgxCustomLookAndFeelPainter::DrawDateNavigatorCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                                                 TColor AColor) {
  ACanvas->FillRect(R, AColor);
}

void TgxCustomLookAndFeelPainter::DrawDateNavigatorDateHeader(TgxCanvas* ACanvas, TRect& R) {
  ACanvas->FillRect(R, DefaultDateNavigatorHeaderColor());
  ACanvas->DrawComplexFrame(R, clBtnHighlight, clBtnShadow);
  // R is also a result: the caller gets back the area inside the one-pixel frame for the header's
  // content.
  R = gxRectInflate(R, -1);
}

void TgxCustomLookAndFeelPainter::DrawDateNavigatorTodayCellSelection(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FrameRect(R, DefaultDateNavigatorTodayFrameColor());
}

// Gauge and map (map colours other than the background are ARGB values)

TColor TgxCustomLookAndFeelPainter::GaugeControlBackgroundColor() {
  return clWindow;
}

void TgxCustomLookAndFeelPainter::DrawGaugeControlBackground(TgxCanvas* ACanvas, const TRect& R,
                                                             bool ATransparent, TColor ABackgroundColor) {
  DrawBackground(ACanvas, R, ATransparent, ABackgroundColor, nullptr);
}

TColor TgxCustomLookAndFeelPainter::MapControlBackgroundColor() {
  return 0x958B5F;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlPanelBackColor() {
  // The top byte is the alpha: 0xC8 is 200 of 255, so the map shows faintly through the panel.
  return 0xC8000000;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlPanelHotTrackedTextColor() {
  return 0xFFFFFFFF;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlPanelPressedTextColor() {
  return 0xFF7E8383;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlPanelTextColor() {
  return 0xFFADDFFF;
}
TSize TgxCustomLookAndFeelPainter::MapControlGetMapPushpinSize() {
  return ImageSize(GetMapPushpin());
}
TPoint TgxCustomLookAndFeelPainter::MapControlGetMapPushpinTextOrigin() {
  return TPoint(17, 17);
}
TRect TgxCustomLookAndFeelPainter::MapControlMapCustomElementSelectionOffset() {
  return TRect(14, 14, 14, 14);
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlMapCustomElementTextColor() {
  return 0xFF000000;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlMapCustomElementTextGlowColor() {
  return 0xFFFFFFFF;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlMapPushpinTextColor() {
  return 0xFF000000;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlMapPushpinTextGlowColor() {
  return 0xFFFFFFFF;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlSelectedRegionBackgroundColor() {
  // Half transparent (alpha 0x80), so the map stays visible under the selected region, while the
  // border colour below is opaque.
  return 0x800072AE;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlSelectedRegionBorderColor() {
  return 0xFF3399FF;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeColor() {
  return 0xFFD7D7D7;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeBorderColor() {
  return 0xFFFFFFFF;
}
Integer TgxCustomLookAndFeelPainter::MapControlShapeBorderWidth() {
  return 1;
}
// The highlighted and selected fills, border colours and widths all repeat the normal ones, so
// with these values a shape looks the same in each state.
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeHighlightedColor() {
  return 0xFFD7D7D7;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeBorderHighlightedColor() {
  return 0xFFFFFFFF;
}
Integer TgxCustomLookAndFeelPainter::MapControlShapeBorderHighlightedWidth() {
  return 1;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeSelectedColor() {
  return 0xFFD7D7D7;
}
TkxAlphaColor TgxCustomLookAndFeelPainter::MapControlShapeBorderSelectedColor() {
  return 0xFFFFFFFF;
}
Integer TgxCustomLookAndFeelPainter::MapControlShapeBorderSelectedWidth() {
  return 1;
}

void TgxCustomLookAndFeelPainter::DrawMapCustomElementBackground(TgxCanvas* ACanvas, const TRect& R,
                                                                 TkxMapControlElementState AState) {
  // Zero is fully transparent as an ARGB value, so in the remaining states the rounded rectangle
  // leaves no mark. Hot and pressed use an alpha of 90, selected 128.
  TkxAlphaColor ABorder = 0, AFill = 0;
  if (AState == mcesHot || AState == mcesPressed)
    ABorder = 0x5A000000, AFill = 0x5AFFFFFF;
  else if (AState == mcesSelected)
    ABorder = 0x80000000, AFill = 0x80FFFFFF;
  constexpr Integer ABorderWidth = 1;
  TkxGPCustomPaintCanvas* AGraphics = kxGpBeginPaint(ACanvas->Handle(), R);
  // Ends the painting begun above on every way out, also when a drawing call throws.
  auto AEnd = Finally([&AGraphics] { kxGpEndPaint(AGraphics); });
  AGraphics->SetSmoothingMode(smAntiAlias);
  // Pulled in by the border's width, so that the smoothed outline is not cut off at the edge of R.
  AGraphics->RoundRect(gxRectInflate(R, -ABorderWidth), ABorder, AFill, 4, 4, ABorderWidth);
}

void TgxCustomLookAndFeelPainter::DrawMapPushpin(TgxCanvas* ACanvas, const TRect& R,
                                                 TkxMapControlElementState /*AState*/) {
  StretchImage(ACanvas, GetMapPushpin(), R);
}

// Navigation bar

void TgxCustomLookAndFeelPainter::OfficeNavigationBarDrawCustomizationButton(
    TgxCanvas* ACanvas, const TRect& R, TgxCalendarElementState /*AState*/, TkxAlphaColor AColor) {
  TkxSmartImage* AImage = GetNavigationBarCustomizationButton();
  // This marker value has an alpha of 0, so as a real colour it would draw nothing visible; no
  // useful recolouring is lost by reserving it.
  if (AColor == kNavigationBarDefaultButtonColor) {
    StretchImage(ACanvas, AImage, R);
    return;
  }
  // The recolouring path doesn't go through StretchImage, so it needs its own check before
  // cloning.
  if (!AImage || AImage->Empty()) return;
  // Works on a copy because ChangeColor alters the image itself, and the painter's own one must
  // keep its colours for later calls. The copy is freed on return.
  TOwned<TkxGPImage> ACopy(AImage->Clone());
  // The colour is split in two: its RGB part recolours the copy, and its alpha sets the opacity
  // when drawing. 0x80FF0000 gives a red button at 128 of 255.
  ACopy->ChangeColor(kxAlphaColorToColor(AColor));
  ACopy->StretchDraw(ACanvas->Handle(), R, kxGetAlpha(AColor));
}

void TgxCustomLookAndFeelPainter::OfficeNavigationBarDrawBackground(TgxCanvas* ACanvas, const TRect& R) {
  ACanvas->FillRect(R, 0xE4E4E4);
}

void TgxCustomLookAndFeelPainter::OfficeNavigationBarDrawImageSelection(TgxCanvas* ACanvas, const TRect& R,
                                                                        TgxCalendarElementState AState) {
  // In the other states nothing is painted and the bar's background remains.
  if (AState == cesHot || AState == cesSelected)
    ACanvas->FillRect(R, 0xF7E6CD);
  else if (AState == cesPressed)
    ACanvas->FillRect(R, 0xE0C092);
}

void TgxCustomLookAndFeelPainter::OfficeNavigationBarButtonItemDrawBackground(
    TgxCanvas* ACanvas, const TRect& R, TgxCalendarElementState AState) {
  // Only hot changes the button's look; pressed and selected are drawn as normal and show through
  // the text colour instead.
  DrawButton(ACanvas, R, String(), AState == cesHot ? gxbsHot : gxbsNormal, true, clDefault, clDefault);
}

// Items have no background here, so their state shows in the colour from
// OfficeNavigationBarItemTextColor.
void TgxCustomLookAndFeelPainter::OfficeNavigationBarItemDrawBackground(TgxCanvas* /*ACanvas*/,
                                                                        const TRect& /*R*/,
                                                                        TgxCalendarElementState /*AState*/) {}
TRect TgxCustomLookAndFeelPainter::OfficeNavigationBarContentOffsets() {
  return TRect(2, 2, 2, 2);
}
TSize TgxCustomLookAndFeelPainter::OfficeNavigationBarCustomizationButtonSize() {
  return ImageSize(GetNavigationBarCustomizationButton());
}
TRect TgxCustomLookAndFeelPainter::OfficeNavigationBarButtonItemContentOffsets() {
  return TRect(4, 4, 4, 4);
}
Integer TgxCustomLookAndFeelPainter::OfficeNavigationBarButtonItemFontSize() {
  return 9;
}
TColor TgxCustomLookAndFeelPainter::OfficeNavigationBarButtonItemTextColor(TgxCalendarElementState AState) {
  return NavigationBarTextColor(AState);
}
TRect TgxCustomLookAndFeelPainter::OfficeNavigationBarItemContentOffsets() {
  return TRect(2, 2, 2, 2);
}
Integer TgxCustomLookAndFeelPainter::OfficeNavigationBarItemFontSize() {
  return 19;
}
TColor TgxCustomLookAndFeelPainter::OfficeNavigationBarItemTextColor(TgxCalendarElementState AState) {
  return NavigationBarTextColor(AState);
}

// Calendar and clock

void TgxCustomLookAndFeelPainter::DrawCalendarDateCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                                                TgxCalendarElementStates AStates) {
  // Of all the states, only the mark is drawn; a hot or selected cell gets nothing here.
  if (AStates.Contains(cesMarked)) DrawDateNavigatorTodayCellSelection(ACanvas, R);
}

void TgxCustomLookAndFeelPainter::DrawModernCalendarArrow(TgxCanvas* ACanvas, const TRect& R,
                                                          TgxArrowDirection ADirection,
                                                          TgxCalendarElementState AState) {
  TgxArrowPoints P;
  // FillArrowTriangle relies on these points having the tip in the middle and the base ends on
  // either side of it.
  CalculateArrowPoints(TRect(R.Left, R.Top, R.Right, R.Bottom - 1), P, ADirection, false);
  TColor AColor = clBtnText;
  if (AState == cesHot || AState == cesPressed)
    AColor = GetModernCalendarSelectedTextColor();
  else if (AState == cesDisabled)
    AColor = clGrayText;
  FillArrowTriangle(ACanvas, P, AColor);
}

void gxDrawComposed(TgxCanvas* ACanvas, const TRect& R, TColor ABackgroundColor,
                    const std::function<void(TgxCanvas* ABitmapCanvas, const TRect& AClient)>& ADraw) {
  // An empty rectangle would mean a bitmap without pixels, so ADraw is not called at all in that
  // case.
  if (R.IsEmpty()) return;
  TOwned<TgxBitmap32> ABitmap = MakeOwned<TgxBitmap32>(R.Width(), R.Height());
  TgxCanvas* ABitmapCanvas = ABitmap->gxCanvas();
  const TRect AClient = ABitmap->ClientRect();
  // clNone stands for a transparent background: the bitmap starts with what the canvas already
  // shows in R, so whatever lies behind must have been painted before this call.
  if (ABackgroundColor == clNone)
    ABitmapCanvas->CopyRect(AClient, ACanvas->Canvas(), R);
  else
    ABitmapCanvas->FillRect(AClient, ABackgroundColor);
  // ADraw works in the bitmap's coordinates, which belong to AClient and not to R. Using R inside
  // it would misplace the drawing.
  ADraw(ABitmapCanvas, AClient);
  // The finished picture reaches the canvas in one copy, so the layers are never seen being built
  // up.
  ACanvas->CopyRect(R, ABitmap->Canvas(), AClient);
}

void TgxCustomLookAndFeelPainter::DrawModernCalendarClock(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime,
                                                          TColor ABackgroundColor) {
  // The layers go from back to front: face, hands, glass. Capturing by reference is fine because
  // gxDrawComposed calls the function before it returns.
  gxDrawComposed(ACanvas, R, ABackgroundColor, [&](TgxCanvas* ABitmapCanvas, const TRect& AClient) {
    StretchImage(ABitmapCanvas, GetClockFace(), AClient);
    DrawModernClockHands(ABitmapCanvas, AClient, ATime, 0x464646);
    StretchImage(ABitmapCanvas, GetClockGlass(), AClient);
  });
}

void TgxCustomLookAndFeelPainter::DrawModernCalendarDateCellSelection(TgxCanvas* ACanvas, const TRect& R,
                                                                      TgxCalendarElementStates AStates) {
  TColor AFrame = clNone, AFill = clNone;
  ModernCellColors(AStates, AFrame, AFill);
  ACanvas->FrameRect(R, AFrame);
  ACanvas->FillRect(gxRectInflate(R, -1), AFill);
  // Drawn over the state's frame on the same rectangle, so the mark's colour wins for a cell that
  // is also hot or selected.
  if (AStates.Contains(cesMarked)) ACanvas->FrameRect(R, GetModernCalendarMarkedCellBorderColor());
  // One pixel further in, so the focus rectangle doesn't cover the cell's frame.
  if (AStates.Contains(cesFocused)) ACanvas->DrawFocusRect(gxRectInflate(R, -1));
}

void TgxCustomLookAndFeelPainter::DrawModernCalendarDateHeaderSelection(
    TgxCanvas* /*ACanvas*/, const TRect& /*R*/, TgxCalendarElementStates /*AStates*/) {}

void TgxCustomLookAndFeelPainter::DrawModernCalendarHeaderSelection(TgxCanvas* ACanvas, const TRect& /*R*/,
                                                                    TgxCalendarElementStates AStates) {
  // Draws nothing itself: it adds an underline to the canvas font, keeping its other styles, for
  // text drawn afterwards. It doesn't take the underline off again, so the font has to be reset
  // elsewhere.
  if (IsHotOrPressed(AStates)) ACanvas->Font()->SetStyle(ACanvas->Font()->Style() + TFontStyles{fsUnderline});
}

TColor TgxCustomLookAndFeelPainter::GetModernCalendarCellTextColor(TgxCalendarElementStates AStates) {
  // Disabled comes first and wins over hot and marked.
  if (AStates.Contains(cesDisabled)) return clGrayText;
  // A marked cell loses its accent once it is selected, unless it is also hot.
  if (AStates.Contains(cesHot) || (AStates.Contains(cesMarked) && !AStates.Contains(cesSelected)))
    return GetModernCalendarSelectedTextColor();
  return clBtnText;
}

TColor TgxCustomLookAndFeelPainter::GetModernCalendarDateHeaderTextColor(TgxCalendarElementStates AStates) {
  // Compares the whole set, so a header that is hot and has any other state as well keeps its
  // default colour.
  if (AStates == TgxCalendarElementStates{cesHot}) return GetModernCalendarSelectedTextColor();
  return DefaultDateNavigatorHeaderTextColor(false);
}

TColor TgxCustomLookAndFeelPainter::GetModernCalendarHeaderTextColor(TgxCalendarElementStates /*AStates*/) {
  return clHotLight;
}
TRect TgxCustomLookAndFeelPainter::GetModernCalendarHeaderTextOffsets() {
  return TRect();
}
TColor TgxCustomLookAndFeelPainter::GetModernCalendarMarkedCellBorderColor() {
  return clHotLight;
}
TColor TgxCustomLookAndFeelPainter::GetModernCalendarSelectedTextColor() {
  return clHotLight;
}

void TgxCustomLookAndFeelPainter::DrawModernClockHands(TgxCanvas* ACanvas, const TRect& R, TDateTime ATime,
                                                       TColor AColor) {
  // Width is the line's thickness. Length and Tail are fractions of half the rectangle, measured
  // in front of and behind the centre.
  struct THand {
    double Angle, Width, Length, Tail;
  };
  const TClockTime T = ClockTime(ATime);
  const THand kHands[] = {
      {HourAngle(T), 1.8, 0.55, 0.05}, {MinuteAngle(T), 1.8, 0.7, 0.05}, {SecondAngle(T), 1.0, 0.745, 0.1}};
  // Divides by 2.0 to keep half pixels, which smoothed lines can use: a width of 131 puts the
  // centre at 65.5 instead of 65.
  const double CX = (R.Left + R.Right) / 2.0, CY = (R.Top + R.Bottom) / 2.0;
  const double HX = R.Width() / 2.0, HY = R.Height() / 2.0;
  const TkxAlphaColor AInk = kxColorToAlphaColor(AColor, 255);
  TkxGPCustomPaintCanvas* AGraphics = kxGpBeginPaint(ACanvas->Handle(), R);
  auto AEnd = Finally([&AGraphics] { kxGpEndPaint(AGraphics); });
  AGraphics->SetSmoothingMode(smAntiAlias);
  for (const THand& H : kHands) {
    const double DX = std::cos(H.Angle), DY = std::sin(H.Angle);
    // In a 100 x 100 rectangle at the origin, the hour hand at 3:00:00 has angle 0 and runs from x
    // = 50 - 2.5 = 47.5 to 50 + 27.5 = 77.5 along y = 50.
    AGraphics->Line(static_cast<Single>(CX - DX * H.Tail * HX), static_cast<Single>(CY - DY * H.Tail * HY),
                    static_cast<Single>(CX + DX * H.Length * HX),
                    static_cast<Single>(CY + DY * H.Length * HY), AInk, static_cast<Single>(H.Width));
  }
}

// Rating control, fixed group indicator, wheel picker

void TgxCustomLookAndFeelPainter::DrawRatingControlIndicator(TgxCanvas* ACanvas, TkxSmartImage* AImage,
                                                             const TRect& R,
                                                             TkxRatingControlIndicatorState AState) {
  // Without an image of its own the control gets the painter's built-in indicator, passed on to
  // the overload below. Either way it is centred in R at a size scaled to the current DPI. A
  // custom image is drawn as one frame, so AState has no effect on it.
  if (!AImage || AImage->Empty())
    DrawRatingControlIndicator(ACanvas, gxRectCenter(R, GetRatingControlIndicatorSize()), AState);
  else
    StretchImage(ACanvas, AImage, gxRectCenter(R, gxGetValueCurrentDPI(AImage->GetSize())));
}

void TgxCustomLookAndFeelPainter::DrawRatingControlIndicator(TgxCanvas* ACanvas, const TRect& R,
                                                             TkxRatingControlIndicatorState AState) {
  // AState indexes the table directly, so its values must stay within 0 to 2. Unlike the overload
  // above, this one fills R as given.
  StretchImage(ACanvas, GetRatingControlIndicator(), R, kRatingIndicatorFrames[AState],
               kRatingIndicatorFrameCount);
}

void TgxCustomLookAndFeelPainter::DrawRatingControlIndicatorPart(TgxCanvas* ACanvas, TkxSmartImage* AImage,
                                                                 const TRect& R, const TRect& APartRect,
                                                                 TkxRatingControlIndicatorState AState) {
  ACanvas->SaveClipRegion();
  auto ARestoreClip = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  // The whole indicator is laid out in R and just cut off at APartRect, so a part keeps its
  // proportions. With R 16 pixels wide and a part of the left 8, the left half shows unsqueezed.
  ACanvas->IntersectClipRect(APartRect);
  DrawRatingControlIndicator(ACanvas, AImage, R, AState);
}

TSize TgxCustomLookAndFeelPainter::GetRatingControlIndicatorSize() {
  const TSize S = ImageSize(GetRatingControlIndicator());
  // Takes one frame's height before scaling: a 16 x 48 image holds frames of 16 x 16, which become
  // 24 x 24 at 150 percent.
  return gxGetValueCurrentDPI(TSize(S.cx, S.cy / kRatingIndicatorFrameCount));
}

void TgxCustomLookAndFeelPainter::DrawFixedGroupIndicator(TgxCanvas* ACanvas, const TRect& R) {
  StretchImage(ACanvas, GetFixedGroupIndicator(), R);
}

TSize TgxCustomLookAndFeelPainter::GetFixedGroupIndicatorSize() {
  return ImageSize(GetFixedGroupIndicator());
}

TColor TgxCustomLookAndFeelPainter::GetWheelPickerFillItemColor(TgxButtonState AState) {
  // States other than hot and pressed give clDefault, which leaves the fill to the canvas's
  // current colour.
  return WheelPickerColor(AState, 0xF2F0EF, 0xFDEAE2);
}

TColor TgxCustomLookAndFeelPainter::GetWheelPickerBorderItemColor(TgxButtonState AState) {
  return WheelPickerColor(AState, 0xD9D9D9, 0xE7C9BC);
}

void TgxCustomLookAndFeelPainter::DrawWheelPickerItem(TgxCanvas* ACanvas, const TRect& R,
                                                      TgxButtonState AState) {
  // The background fills all of R, including the pixels of the frame, so the border has to come
  // second.
  DrawWheelPickerItemBackground(ACanvas, R, AState);
  DrawWheelPickerItemBorder(ACanvas, R, AState);
}

void TgxCustomLookAndFeelPainter::DrawWheelPickerItemBackground(TgxCanvas* ACanvas, const TRect& R,
                                                                TgxButtonState AState) {
  ACanvas->FillRect(R, GetWheelPickerFillItemColor(AState));
}

void TgxCustomLookAndFeelPainter::DrawWheelPickerItemBorder(TgxCanvas* ACanvas, const TRect& R,
                                                            TgxButtonState AState) {
  ACanvas->FrameRect(R, GetWheelPickerBorderItemColor(AState));
}
