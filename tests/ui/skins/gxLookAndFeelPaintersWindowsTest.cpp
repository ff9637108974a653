// The painter base's window elements: popup-window borders, hints and screen tips, progress-bar text,
// group boxes and panels, track-bar thumbs, splitters and the plain backgrounds, with golden sheets of
// each family.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Owned.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPainters.h"

namespace {

using paintertest::Rgb;
using paintertest::Surface;
using TPoints = std::vector<TPoint>;

// Tests count this colour after a draw to learn how many pixels stayed untouched, so a painter
// that spills over its rectangle shows up as a lower count.
constexpr TColor kPaper = TColor(0x00123456); // a background no painter colour has

// Rows of R as characters, joined by '|': the colour's letter where the pixel has one of the colours,
// '.' elsewhere.
std::string Picture(const Surface& S, const TRect& R, const std::map<char, TColor>& AColors) {
  std::string AResult;
  for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
    // The separator goes before each row but the first, so a region of W by H pixels gives H * W
    // letters and H - 1 bars, with none at the ends.
    if (Y > R.Top) AResult += '|';
    for (Integer X = R.Left; X < R.Right; ++X) {
      char C = '.';
      // The loop does not stop at a match. If two letters had the same colour, the one later in
      // the map's key order would win, so give each letter its own colour.
      for (const auto& [ALetter, AColor] : AColors)
        if (S.Pixel(X, Y) == Rgb(AColor)) C = ALetter;
      AResult += C;
    }
  }
  return AResult;
}

// The base painter, and one that records what the base hands to the thumb border operations.
class TThumbRecordingPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TThumbRecordingPainter, TgxCustomLookAndFeelPainter)
 public:
  // Nothing is drawn here, so after a thumb call the surface holds just what the base filled, and
  // that can be compared with a polygon pixel by pixel.
  void DrawTrackBarThumbBorderUpDown(TgxCanvas* /*ACanvas*/, const TPoints& ALight, const TPoints& AShadow,
                                     const TPoints& ADark) override {
    Light = ALight, Shadow = AShadow, Dark = ADark;
    // The three lists keep the last call's points and are overwritten by the next. The counter is
    // what shows whether a pointed border was requested at all.
    ++UpDownCalls;
  }
  void DrawTrackBarThumbBorderBoth(TgxCanvas* /*ACanvas*/, const TRect& R) override {
    // Rectangles are appended, so a test can draw several thumbs with one painter and compare both
    // the rectangles and the order of the calls.
    BothRects.push_back(R);
  }

  TPoints Light, Shadow, Dark;
  Integer UpDownCalls = 0;
  std::vector<TRect> BothRects;
};

// A painter that strokes the thumb borders as the concrete painters do, for the golden sheet.
class TThumbStrokingPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TThumbStrokingPainter, TgxCustomLookAndFeelPainter)
 public:
  void DrawTrackBarThumbBorderUpDown(TgxCanvas* ACanvas, const TPoints& ALight, const TPoints& AShadow,
                                     const TPoints& ADark) override {
    const std::pair<const TPoints*, TColor> ALines[] = {
        {&ALight, clBtnHighlight}, {&AShadow, clBtnShadow}, {&ADark, cl3DDkShadow}};
    // The order matters where lines share a point. In the tip-up thumb of the shape table both the
    // light and the dark line have (15, 9), and the dark one, stroked last, keeps that pixel.
    for (const auto& [APoints, AColor] : ALines) {
      ACanvas->Pen()->SetColor(AColor);
      ACanvas->Polyline(*APoints);
    }
  }
  void DrawTrackBarThumbBorderBoth(TgxCanvas* ACanvas, const TRect& R) override {
    ACanvas->DrawComplexFrame(R, clBtnHighlight, cl3DDkShadow);
  }
};

// A painter with its own colours over the filled part of a progress bar and beside it.
class TTwoColourProgressPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TTwoColourProgressPainter, TgxCustomLookAndFeelPainter)
 public:
  // The base returns clDefault for the filled area, as MetricsAndColours checks. Real colours for
  // both areas are what bring out the split text instead of the inverted one.
  TColor ProgressBarTextColorEx(bool AIsFilledArea) override {
    return AIsFilledArea ? TColor(0x0000FF) : TColor(0xFF0000);
  }
};

// A splitter painter whose grip is one pixel thick.
class TThinSplitterPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TThinSplitterPainter, TgxCustomLookAndFeelPainter)
 public:
  // The base's grip is 17 by 2, with an outer and an inner line. With a thickness of 1 only the
  // outer line is left, which the thin pictures and the golden sheet show.
  TSize GetSplitterSize(bool AHorizontal) override { return AHorizontal ? TSize(17, 1) : TSize(1, 17); }
};

// Picks the thumb method in DrawThumbOf, so that tests can loop over the regular thumb and both
// range thumbs with the same arguments.
enum TThumb { thRegular, thRangeLeft, thRangeRight };

// Forwards one set of arguments to the method chosen by AThumb, with the state fixed at
// gxbsNormal. There is no default branch, so a new enumerator without a case of its own would draw
// nothing.
void DrawThumbOf(TgxCustomLookAndFeelPainter* APainter, TThumb AThumb, TgxCanvas* ACanvas, const TRect& R,
                 bool AHorizontal, TgxTrackBarTicksAlign ATicks, TColor AColor) {
  switch (AThumb) {
  case thRegular:
    return APainter->DrawTrackBarThumb(ACanvas, R, gxbsNormal, AHorizontal, ATicks, AColor);
  case thRangeLeft:
    return APainter->DrawRangeTrackBarLeftThumb(ACanvas, R, gxbsNormal, AHorizontal, ATicks, AColor);
  case thRangeRight:
    return APainter->DrawRangeTrackBarRightThumb(ACanvas, R, gxbsNormal, AHorizontal, ATicks, AColor);
  }
}

// Googletest builds a new fixture object for each test, so every test starts with its own painter
// and nothing a painter stores can leak into the next one.
class PainterWindows : public ::testing::Test {
 protected:
  TOwned<TgxCustomLookAndFeelPainter> FPainter = MakeOwned<TgxCustomLookAndFeelPainter>();
  // The pointer is borrowed: FPainter keeps ownership and the painter lives until the fixture is
  // destroyed.
  TgxCustomLookAndFeelPainter* P() { return FPainter.get(); }
};

// ---------------------------------------------------------------------------------------------------
// Popup borders, hints and screen tips

TEST_F(PainterWindows, PopupBorderRingsAndTheClientRectangleLeft) {
  struct Case {
    TgxEditPopupBorderStyle Style;
    bool ClientEdge;
    // The number of entries is also the expected border width, from which the test derives the
    // client rectangle. An empty list means that no ring is painted.
    std::vector<std::pair<TColor, TColor>> Rings; // left-top / right-bottom, from the outside in
  };
  const Case kCases[] = {
      {epbsDefault, false, {}},
      {epbsSingle, false, {{clBtnText, clBtnText}}},
      {epbsFlat, false, {{cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}}},
      {epbsFrame3D,
       false,
       {{cl3DLight, cl3DDkShadow},
        {clBtnHighlight, clBtnShadow},
        {clBtnFace, clBtnFace},
        {clBtnShadow, clBtnHighlight}}},
      {epbsFrame3D,
       true,
       {{cl3DLight, cl3DDkShadow},
        {clBtnHighlight, clBtnShadow},
        {clInactiveBorder, clInactiveBorder},
        {clBtnFace, clBtnFace}}},
  };
  for (const Case& C : kCases) {
    Surface S(20, 20, kPaper);
    // Not const, because the call shrinks it in place to the client rectangle. With the two rings
    // of epbsFlat, (0, 0, 20, 20) becomes (3, 3, 17, 17): two pixels of rings and one more on each
    // side.
    TRect R(0, 0, 20, 20);
    P()->DrawEditPopupWindowBorder(S.Canvas(), R, C.Style, C.ClientEdge);
    const Integer N = Integer(C.Rings.size());
    // Every style, the default one too, leaves one more pixel between its rings and the client.
    EXPECT_EQ(R, TRect(N + 1, N + 1, 19 - N, 19 - N)) << C.Style;
    for (Integer I = 0; I < N; ++I) {
      EXPECT_EQ(S.Pixel(I, 10), Rgb(C.Rings[I].first)) << C.Style << " ring " << I;
      EXPECT_EQ(S.Pixel(10, I), Rgb(C.Rings[I].first)) << C.Style << " ring " << I;
      EXPECT_EQ(S.Pixel(19 - I, 10), Rgb(C.Rings[I].second)) << C.Style << " ring " << I;
      EXPECT_EQ(S.Pixel(10, 19 - I), Rgb(C.Rings[I].second)) << C.Style << " ring " << I;
    }
    // The area inside the rings, including the extra pixel around the client, must be untouched;
    // filling it is left to the caller. For epbsFlat that is 16 * 16 = 256 pixels.
    EXPECT_EQ(S.Count(kPaper, TRect(N, N, 20 - N, 20 - N)), (20 - 2 * N) * (20 - 2 * N)) << C.Style;
  }
}

TEST_F(PainterWindows, ScreenTipBackgroundAndFooterLine) {
  // The surface is two rows taller than the tip drawn on it. Those rows must keep their 20 * 2 =
  // 40 background pixels, which proves that the bottom frame line lies in row 9 and not below it.
  Surface S(20, 12, kPaper);
  P()->ScreenTipDrawBackground(S.Canvas(), TRect(0, 0, 20, 10));
  for (const TPoint& AEdge : {TPoint(10, 0), TPoint(0, 5), TPoint(19, 5), TPoint(10, 9)})
    EXPECT_EQ(S.Pixel(AEdge.X, AEdge.Y), Rgb(clWindowFrame)) << AEdge.X << "," << AEdge.Y;
  EXPECT_EQ(S.Count(clInfoBk, TRect(1, 1, 19, 9)), 18 * 8);
  EXPECT_EQ(S.Count(kPaper, TRect(0, 10, 20, 12)), 40);

  Surface F(10, 4, kPaper);
  // The line's height comes from the painter itself. The surface has four rows, so the picture
  // also shows that nothing is painted below the frame-coloured row and the white one.
  P()->ScreenTipDrawFooterLine(F.Canvas(), TRect(0, 0, 10, P()->ScreenTipGetFooterLineSize()));
  EXPECT_EQ(Picture(F, TRect(0, 0, 10, 4), {{'f', clWindowFrame}, {'w', clWhite}}),
            "ffffffffff|wwwwwwwwww|..........|..........");
}

TEST_F(PainterWindows, MetricsAndColours) {
  // Both tables are indexed by the enumerator's value, so a change in the order of
  // TgxEditPopupBorderStyle means reordering them too. The border widths have to agree with the
  // ring counts of the popup border test.
  const Integer kBorderWidths[] = {0, 1, 4, 2}, kClientEdgeWidths[] = {0, 2, 2, 1};
  for (const TgxEditPopupBorderStyle AStyle : {epbsDefault, epbsSingle, epbsFrame3D, epbsFlat}) {
    EXPECT_EQ(P()->GetEditPopupWindowBorderWidth(AStyle), kBorderWidths[AStyle]);
    EXPECT_EQ(P()->GetEditPopupWindowClientEdgeWidth(AStyle), kClientEdgeWidths[AStyle]);
  }
  EXPECT_EQ(P()->PopupBorderStyle(), pbsUltraFlat);
  // The grip is 17 pixels long and 2 thick, and the flag exchanges the two measures.
  // DrawSplitter's pictures depend on this size.
  EXPECT_EQ(P()->GetSplitterSize(true), TSize(17, 2));
  EXPECT_EQ(P()->GetSplitterSize(false), TSize(2, 17));
  EXPECT_EQ(P()->ProgressBarBorderSize(false), TRect());
  EXPECT_EQ(P()->TrackBarThumbSize(true), TSize());

  struct Colour {
    const char* Name;
    TColor Actual, Expected;
  };
  // Where clDefault is expected, the base names no colour of its own: DrawHintBackground turns it
  // into clInfoBk, and progress text over the bar is inverted instead of coloured.
  const Colour kColours[] = {
      {"window text", P()->GetWindowContentTextColor(), clBtnText},
      {"hint border", P()->GetHintBorderColor(), clDefault},
      {"progress text", P()->ProgressBarTextColor(), clWindowText},
      {"progress text over the bar", P()->ProgressBarTextColorEx(true), clDefault},
      {"group box text", P()->GroupBoxTextColor(true, gxgpLeft), clWindowText},
      {"disabled group box text", P()->GroupBoxTextColor(false, gxgpTop), clBtnShadow},
      {"panel text", P()->PanelTextColor(), clWindowText},
      {"splitter inner", P()->GetSplitterInnerColor(true), TColor(0xFFFFFF)},
      {"splitter outer", P()->GetSplitterOuterColor(false), clBtnShadow},
      {"layout empty area", P()->LayoutControlEmptyAreaColor(), clBtnFace},
  };
  for (const Colour& C : kColours)
    EXPECT_EQ(C.Actual, C.Expected) << C.Name;
}

TEST_F(PainterWindows, PlainFills) {
  struct Case {
    const char* Name;
    // The draw methods differ in their extra arguments, so each is wrapped in a function that
    // takes just a canvas and a rectangle. The lambdas use the fixture's painter and must not
    // outlive the test.
    std::function<void(TgxCanvas*, const TRect&)> Draw;
    TColor Expected;
  };
  const Case kCases[] = {
      {"window content", [&](TgxCanvas* C, const TRect& R) { P()->DrawWindowContent(C, R); }, clBtnFace},
      {"default hint", [&](TgxCanvas* C, const TRect& R) { P()->DrawHintBackground(C, R, clDefault); },
       clInfoBk},
      {"hint", [&](TgxCanvas* C, const TRect& R) { P()->DrawHintBackground(C, R, clRed); }, clRed},
      {"panel content", [&](TgxCanvas* C, const TRect& R) { P()->DrawPanelContent(C, R, true); }, clBtnFace},
      {"layout control", [&](TgxCanvas* C, const TRect& R) { P()->DrawLayoutControlBackground(C, R); },
       clBtnFace},
      {"scroll box", [&](TgxCanvas* C, const TRect& R) { P()->DrawScrollBoxBackground(C, R, clLime); },
       clLime},
      {"track",
       [&](TgxCanvas* C, const TRect& R) { P()->DrawTrackBarTrack(C, R, R, true, true, true, clAqua); },
       clAqua},
  };
  for (const Case& C : kCases) {
    Surface S(8, 8, kPaper);
    // A 4 by 4 rectangle in the middle of an 8 by 8 surface leaves a border two pixels wide. All
    // 16 pixels inside must have the colour and the other 48 must still be background.
    C.Draw(S.Canvas(), TRect(2, 2, 6, 6));
    EXPECT_EQ(S.Count(C.Expected, TRect(2, 2, 6, 6)), 16) << C.Name;
    EXPECT_EQ(S.Count(kPaper), 64 - 16) << C.Name;
  }
}

// ---------------------------------------------------------------------------------------------------
// Group boxes and panels

// The base leaves frames, captions, backgrounds and panel borders to the concrete painters: in every
// caption position it draws nothing, keeps no border and no caption tail.
TEST_F(PainterWindows, GroupBoxFramesAndTailsAreLeftToThePainters) {
  for (const TgxGroupBoxCaptionPosition APosition : {gxgpTop, gxgpBottom, gxgpLeft, gxgpRight, gxgpCenter}) {
    Surface S(30, 30, kPaper);
    const TRect R(0, 0, 30, 30);
    P()->DrawGroupBoxFrame(S.Canvas(), R, true, APosition, gxBordersAll);
    P()->DrawGroupBoxCaption(S.Canvas(), R, TRect(5, 0, 25, 10), APosition);
    P()->DrawGroupBoxContent(S.Canvas(), R, APosition, gxBordersAll);
    P()->DrawGroupBoxBackground(S.Canvas(), R, R);
    P()->DrawPanelBackground(S.Canvas(), nullptr, R, clRed, clBlue);
    P()->DrawPanelCaption(S.Canvas(), R, APosition);
    P()->DrawPanelBorders(S.Canvas(), R);
    // The surface is checked once after all seven calls, 30 * 30 = 900 pixels, so a failure names
    // the caption position but not the call that painted.
    EXPECT_EQ(S.Count(kPaper), 900) << APosition;
    EXPECT_EQ(P()->GroupBoxCaptionTailSize(APosition), 0) << APosition;
    EXPECT_EQ(P()->GroupBoxBorderSize(true, APosition), TRect()) << APosition;
    EXPECT_TRUE(P()->IsGroupBoxCaptionTextDrawnOverBorder(APosition)) << APosition;
    EXPECT_FALSE(P()->IsGroupBoxTransparent(true, APosition)) << APosition;
  }
  EXPECT_EQ(P()->PanelBorderSize(), TRect());
}

// The group box's buttons and glyph are the painter's push button and expand mark.
TEST_F(PainterWindows, GroupBoxButtonsAreTheButtonsOfThePainter) {
  struct Case {
    const char* Name;
    // Draw is the group box method under test and Same is the plain painter call it has to equal.
    // Both must get the same state, angle and flags, or the comparison says nothing about the
    // group box method.
    std::function<void(TgxCanvas*, const TRect&)> Draw, Same;
  };
  // In the glyph pair the state turns into a colour: gxbsDisabled on one side matches clBtnShadow
  // on the other, the colour that GroupBoxTextColor also gives a disabled caption.
  const Case kCases[] = {
      {"button", [&](TgxCanvas* C, const TRect& R) { P()->DrawGroupBoxButton(C, R, gxbsHot); },
       [&](TgxCanvas* C, const TRect& R) { P()->DrawButton(C, R, String(), gxbsHot); }},
      {"expand glyph",
       [&](TgxCanvas* C, const TRect& R) { P()->DrawGroupBoxExpandGlyph(C, R, gxbsDisabled, true); },
       [&](TgxCanvas* C, const TRect& R) { P()->DrawExpandMark(C, R, clBtnShadow, true); }},
      {"expand button",
       [&](TgxCanvas* C, const TRect& R) {
         P()->DrawGroupBoxExpandButton(C, R, gxbsPressed, false, raPlus90);
       },
       [&](TgxCanvas* C, const TRect& R) { P()->DrawExpandButtonEx(C, R, gxbsPressed, false, raPlus90); }},
  };
  for (const Case& C : kCases) {
    // Both surfaces start out alike and are compared whole, so paint outside the 14 by 14
    // rectangle makes the case fail as well as a difference inside it.
    Surface A(16, 16, kPaper), B(16, 16, kPaper);
    C.Draw(A.Canvas(), TRect(1, 1, 15, 15));
    C.Same(B.Canvas(), TRect(1, 1, 15, 15));
    EXPECT_TRUE(A.Image().Pixels == B.Image().Pixels) << C.Name;
  }
}

// ---------------------------------------------------------------------------------------------------
// Track bars

// The shapes, with L = 10, T = 10 and a thumb 11 pixels across (w div 2 = 5).
TEST_F(PainterWindows, TrackBarThumbShapesForEachDirectionAndTickSide) {
  struct Case {
    bool Horizontal;
    TgxTrackBarTicksAlign Ticks;
    TRect R;
    // Light, Shadow and Dark are the border lines in the order of the call's arguments, and Fill
    // is the polygon of the body. The order of points counts for the lines, since the recorded
    // lists are compared element by element.
    TPoints Light, Shadow, Dark, Fill;
  };
  // Worked for the tip-up thumb: the tip is at x = 10 + 5 = 15 and y = 10 - 1 = 9, one row above
  // the rectangle, and the shoulders are 5 rows lower at 14. The dark line runs down x = 21, one
  // column past the rectangle's last column 20, with the shadow one pixel inside it. For tip down,
  // the tip is at the bottom, 30, and the shoulders at 30 - 5 = 25.
  const Case kCases[] = {
      {true,
       tbtaUp,
       TRect(10, 10, 21, 30), // tip up
       {{10, 29}, {10, 14}, {15, 9}},
       {{15, 10}, {20, 14}, {20, 28}, {10, 28}},
       {{15, 9}, {21, 14}, {21, 29}, {10, 29}},
       {{20, 28}, {11, 28}, {11, 14}, {15, 10}, {20, 14}}},
      {true,
       tbtaDown,
       TRect(10, 10, 21, 30), // tip down
       {{21, 10}, {10, 10}, {10, 25}, {15, 30}},
       {{15, 29}, {20, 25}, {20, 10}},
       {{15, 30}, {21, 25}, {21, 10}},
       {{20, 11}, {11, 11}, {11, 25}, {15, 29}, {20, 25}}},
      {false,
       tbtaUp,
       TRect(10, 10, 30, 21), // tip left
       {{29, 10}, {14, 10}, {9, 15}},
       {{10, 15}, {14, 20}, {28, 20}, {28, 10}},
       {{9, 15}, {14, 21}, {29, 21}, {29, 10}},
       {{28, 20}, {28, 11}, {14, 11}, {10, 15}, {14, 20}}},
      {false,
       tbtaDown,
       TRect(10, 10, 30, 21), // tip right
       {{10, 21}, {10, 10}, {25, 10}, {30, 15}},
       {{29, 15}, {25, 20}, {10, 20}},
       {{30, 15}, {25, 21}, {10, 21}},
       {{11, 20}, {11, 11}, {25, 11}, {29, 15}, {25, 20}}},
  };
  for (const Case& C : kCases) {
    // A new painter for each case, so that the recorded lists can only come from this one call.
    auto A = MakeOwned<TThumbRecordingPainter>();
    Surface S(40, 40, kPaper), Expected(40, 40, kPaper);
    A->DrawTrackBarThumb(S.Canvas(), C.R, gxbsNormal, C.Horizontal, C.Ticks, clRed);
    EXPECT_EQ(A->Light, C.Light) << C.Horizontal << "/" << C.Ticks;
    EXPECT_EQ(A->Shadow, C.Shadow) << C.Horizontal << "/" << C.Ticks;
    EXPECT_EQ(A->Dark, C.Dark) << C.Horizontal << "/" << C.Ticks;
    // A pointed thumb must not ask for the rectangular border too, or a concrete painter would
    // stroke a frame across the tip.
    EXPECT_TRUE(A->BothRects.empty());
    // The fill is the polygon in the colour, outlined in the same colour.
    Expected.Canvas()->Pen()->SetColor(clRed);
    Expected.Canvas()->Brush()->SetColor(clRed);
    Expected.Canvas()->Polygon(C.Fill);
    EXPECT_TRUE(S.Image().Pixels == Expected.Image().Pixels) << C.Horizontal << "/" << C.Ticks;
    // Guards the comparison above, which two blank surfaces would pass as well. The body without
    // the tip already has 10 * 15 = 150 pixels, so 100 is a loose lower limit.
    EXPECT_GT(S.Count(clRed), 100);
  }
}

// The range thumbs of a horizontal bar with the ticks above, drawn one pixel narrower than given: the
// left one cuts its upper left corner, the right one its upper right corner.
TEST_F(PainterWindows, RangeTrackBarThumbsCutTheirOuterCorner) {
  struct Case {
    bool Left;
    TPoints Light, Shadow, Dark, Fill;
  };
  // The cut is as tall as the narrowed thumb is wide, 10 pixels. On the left thumb it rises from
  // (10, 19) to (20, 9); on the right thumb it falls from (10, 9) to (20, 19).
  const Case kCases[] = {
      {true,
       {{10, 29}, {10, 19}, {20, 9}},
       {{19, 10}, {19, 28}, {10, 28}},
       {{20, 9}, {20, 29}, {10, 29}},
       {{19, 28}, {11, 28}, {11, 19}, {19, 10}}},
      {false,
       {{10, 29}, {10, 9}},
       {{10, 10}, {19, 19}, {19, 28}, {10, 28}},
       {{10, 9}, {20, 19}, {20, 29}, {10, 29}},
       {{19, 28}, {11, 28}, {11, 10}, {19, 19}}},
  };
  // Eleven pixels wide as given, but drawn as 10 to 20, so the dark line stands at x = 20 where
  // the regular thumb has it at 21. RangeThumbDrawRectAndThumbCorrection checks that narrowing by
  // itself.
  const TRect R(10, 10, 21, 30);
  for (const Case& C : kCases) {
    auto A = MakeOwned<TThumbRecordingPainter>();
    Surface S(40, 40, kPaper), Expected(40, 40, kPaper);
    if (C.Left)
      A->DrawRangeTrackBarLeftThumb(S.Canvas(), R, gxbsHot, true, tbtaUp, clRed);
    else
      A->DrawRangeTrackBarRightThumb(S.Canvas(), R, gxbsHot, true, tbtaUp, clRed);
    EXPECT_EQ(A->Light, C.Light) << C.Left;
    EXPECT_EQ(A->Shadow, C.Shadow) << C.Left;
    EXPECT_EQ(A->Dark, C.Dark) << C.Left;
    Expected.Canvas()->Pen()->SetColor(clRed);
    Expected.Canvas()->Brush()->SetColor(clRed);
    Expected.Canvas()->Polygon(C.Fill);
    EXPECT_TRUE(S.Image().Pixels == Expected.Image().Pixels) << C.Left;
  }
}

// Every pointed thumb of a vertical bar is the horizontal one with x and y exchanged.
TEST_F(PainterWindows, VerticalThumbsAreHorizontalOnesTransposed) {
  // Takes the list by value, so the swap works on a copy and the lists recorded by the horizontal
  // painter stay as they were.
  const auto Swapped = [](TPoints APoints) {
    for (TPoint& Pt : APoints)
      std::swap(Pt.X, Pt.Y);
    return APoints;
  };
  for (const TThumb I : {thRegular, thRangeLeft, thRangeRight})
    for (const TgxTrackBarTicksAlign ATicks : {tbtaUp, tbtaDown}) {
      auto H = MakeOwned<TThumbRecordingPainter>(), V = MakeOwned<TThumbRecordingPainter>();
      // Both surfaces are square, so that pixel (X, Y) of one has its partner (Y, X) on the other
      // for all coordinates.
      Surface SH(40, 40, kPaper), SV(40, 40, kPaper);
      // The two rectangles are transposed as well: 11 by 20 here and 20 by 11 in the next call,
      // both starting at (10, 10).
      DrawThumbOf(H.get(), I, SH.Canvas(), TRect(10, 10, 21, 30), true, ATicks, clRed);
      DrawThumbOf(V.get(), I, SV.Canvas(), TRect(10, 10, 30, 21), false, ATicks, clRed);
      EXPECT_EQ(V->Light, Swapped(H->Light)) << I << "/" << ATicks;
      EXPECT_EQ(V->Shadow, Swapped(H->Shadow)) << I << "/" << ATicks;
      EXPECT_EQ(V->Dark, Swapped(H->Dark)) << I << "/" << ATicks;
      // The lines are only recorded, so this loop compares the fills. It stops the test at the
      // first differing pixel, where an EXPECT could report up to 1600 of them.
      for (Integer Y = 0; Y < 40; ++Y)
        for (Integer X = 0; X < 40; ++X)
          ASSERT_EQ(SV.Pixel(Y, X), SH.Pixel(X, Y)) << I << "/" << ATicks << " at " << X << "," << Y;
    }
}

// Ticks on both sides: the rectangle is filled and its border drawn; no pointed shape is made.
TEST_F(PainterWindows, ThumbWithTicksOnBothSidesIsARectangle) {
  auto A = MakeOwned<TThumbRecordingPainter>();
  Surface S(40, 40, kPaper);
  A->DrawTrackBarThumb(S.Canvas(), TRect(5, 5, 16, 25), gxbsNormal, true, tbtaBoth, clRed);
  // With ticks on both sides a range thumb is not narrowed: the border gets the full 11 columns,
  // 20 to 31, the same as the regular thumb.
  A->DrawRangeTrackBarLeftThumb(S.Canvas(), TRect(20, 5, 31, 25), gxbsNormal, true, tbtaBoth, clRed);
  EXPECT_EQ(A->BothRects, (std::vector<TRect>{TRect(5, 5, 16, 25), TRect(20, 5, 31, 25)}));
  EXPECT_EQ(A->UpDownCalls, 0);
  EXPECT_EQ(S.BoxOf(clRed), TRect(5, 5, 31, 25));
  // The bounding box above also spans the gap between the thumbs, columns 16 to 19. The count of
  // 440 equals two full thumbs, so the gap is empty and both rectangles are filled without holes.
  EXPECT_EQ(S.Count(clRed), 2 * 11 * 20);
}

TEST_F(PainterWindows, RangeThumbDrawRectAndThumbCorrection) {
  struct Case {
    TgxTrackBarTicksAlign Ticks;
    bool Horizontal;
    TRect Expected;
  };
  // A pointed range thumb loses one pixel across its direction: the right edge goes from 11 to 10
  // when horizontal, the bottom edge from 20 to 19 when vertical. With ticks on both sides nothing
  // is cut.
  const Case kCases[] = {
      {tbtaUp, true, TRect(1, 2, 10, 20)},   {tbtaDown, true, TRect(1, 2, 10, 20)},
      {tbtaUp, false, TRect(1, 2, 11, 19)},  {tbtaDown, false, TRect(1, 2, 11, 19)},
      {tbtaBoth, true, TRect(1, 2, 11, 20)}, {tbtaBoth, false, TRect(1, 2, 11, 20)},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(P()->GetRangeTrackBarThumbDrawRect(TRect(1, 2, 11, 20), C.Ticks, C.Horizontal), C.Expected)
        << C.Ticks << "/" << C.Horizontal;
  TRect R(1, 2, 11, 20);
  // Changes the rectangle in place, moving the right and bottom edges out by one pixel while the
  // left and top edges stay.
  P()->CorrectThumbRect(nullptr, R, true, tbtaUp);
  EXPECT_EQ(R, TRect(1, 2, 12, 21));
}

// ---------------------------------------------------------------------------------------------------
// Splitters

TEST_F(PainterWindows, SplitterDashesAroundTheMiddle) {
  // Outer line 'o' and inner line 'i' along the grip; the double grip's lines end one pixel early and
  // the inner one lies a pixel right and down.
  const std::string kOuter = "oooooooooooooo.oo.oo.oo.ooooooooooooooo.";
  // The same dashes moved on by one: the gaps at 14, 17, 20 and 23 of the outer line come at 15,
  // 18, 21 and 24 here. The thin grip's single line has its gaps at these places too.
  const std::string kInner = ".iiiiiiiiiiiiii.ii.ii.ii.iiiiiiiiiiiiiii";
  const std::string kThin = "ooooooooooooooo.oo.oo.oo.ooooooooooooooo";
  const std::map<char, TColor> kColours = {{'o', clBtnShadow}, {'i', clWhite}};
  // Reads one pixel column as a string. Picture puts a bar between rows, so a column of 40 pixels
  // comes back as 79 characters, and taking the bars out lets it be compared with the row
  // patterns.
  const auto Column = [&](const Surface& S, Integer X) {
    std::string AResult = Picture(S, TRect(X, 0, X + 1, 40), kColours);
    std::erase(AResult, '|');
    return AResult;
  };

  Surface H(40, 4, kPaper);
  // The grip is centred across the rectangle: a height of 4 less a thickness of 2 leaves one empty
  // row above and one below. The thin grip gets the same margins in a height of 3.
  P()->DrawSplitter(H.Canvas(), TRect(0, 0, 40, 4), false, false, true);
  EXPECT_EQ(Picture(H, TRect(0, 0, 40, 4), kColours),
            std::string(40, '.') + "|" + kOuter + "|" + kInner + "|" + std::string(40, '.'));

  Surface V(4, 40, kPaper);
  // The last argument gives the direction. The vertical grip has to show the same dashes from top
  // to bottom, with the outer line in column 1 and the inner one to its right.
  P()->DrawSplitter(V.Canvas(), TRect(0, 0, 4, 40), true, true, false);
  EXPECT_EQ(Column(V, 0), std::string(40, '.'));
  EXPECT_EQ(Column(V, 1), kOuter);
  EXPECT_EQ(Column(V, 2), kInner);
  EXPECT_EQ(Column(V, 3), std::string(40, '.'));

  auto AThin = MakeOwned<TThinSplitterPainter>();
  Surface T(40, 3, kPaper);
  AThin->DrawSplitter(T.Canvas(), TRect(0, 0, 40, 3), false, false, true);
  EXPECT_EQ(Picture(T, TRect(0, 0, 40, 3), kColours),
            std::string(40, '.') + "|" + kThin + "|" + std::string(40, '.'));

  // A grip shorter than its pattern keeps to its rectangle.
  for (const Integer ALength : {1, 3, 6, 9}) {
    // The subtraction gives the untouched pixels outside the rectangle. For a length of 9 that
    // must be 96 - 36 = 60, the whole surroundings; what is drawn inside is not checked here.
    Surface Short(16, 6, kPaper);
    const TRect R(4, 1, 4 + ALength, 5);
    P()->DrawSplitter(Short.Canvas(), R, false, false, true);
    EXPECT_EQ(Short.Count(kPaper) - Short.Count(kPaper, R), 16 * 6 - ALength * 4) << ALength;
  }
}

// ---------------------------------------------------------------------------------------------------
// Progress-bar text

class PainterProgressText : public PainterWindows {
 protected:
  // A negative height sets the character height rather than the cell height, so the text size does
  // not depend on the font's internal leading. The rectangles in these tests are sized for this
  // font.
  void SetUp() override { FFont->SetName(u"Arial"), FFont->SetHeight(-16), FFont->SetStyle({fsBold}); }
  void Draw(TgxCustomLookAndFeelPainter* APainter, Surface& S, bool AVertical, bool AColorGiven,
            TColor AColor, const TRect& ATextRect, const TRect& ABar, const String& AText = u"MWM") {
    // The text is written with the canvas's font, so it has to be assigned before the painter is
    // called. Each surface has its own canvas, which is why this happens on every draw.
    S.Canvas()->Font()->Assign(FFont.get());
    APainter->DrawProgressBarText(S.Canvas(), AVertical, AColorGiven, AText, ATextRect, TRect(), ABar,
                                  AColor);
  }
  TOwned<TFont> FFont = MakeOwned<TFont>();
};

// The base inverts what lies under its text, so the same pixels change over black, white and any colour,
// and a second pass puts everything back.
TEST_F(PainterProgressText, BaseTextInvertsWhatLiesUnderIt) {
  const TRect ATextRect(5, 5, 60, 25);
  Surface Black(70, 30, clBlack), White(70, 30, clWhite), Paper(70, 30, kPaper);
  Draw(P(), Black, false, false, clDefault, ATextRect, TRect(0, 0, 30, 30));
  Draw(P(), White, false, false, clDefault, ATextRect, TRect(0, 0, 30, 30));
  Draw(P(), Paper, false, false, clDefault, ATextRect, TRect(0, 0, 30, 30));
  // On black the inverted pixels are white, so this count is the number of inked pixels that the
  // other two surfaces are measured against.
  const Integer AInked = Black.Count(clWhite);
  EXPECT_GT(AInked, 50);
  EXPECT_EQ(Black.Count(clWhite) + Black.Count(clBlack), 70 * 30); // non-antialiased: no other colour
  EXPECT_EQ(White.Count(clBlack), AInked);
  // Inverting takes each byte from 0xFF: 0x12 becomes 0xED, 0x34 becomes 0xCB and 0x56 becomes
  // 0xA9.
  EXPECT_EQ(Paper.Count(TColor(0x00EDCBA9)), AInked); // kPaper inverted
  EXPECT_TRUE(gxRectContain(ATextRect, Black.BoxOf(clWhite)));
  EXPECT_LE(Black.BoxOf(clWhite).Left, ATextRect.Left + 2); // from the left edge (less the M's bearing)
  // Equal counts could still hide shifted text, so this checks that the same positions changed
  // over white as over black.
  for (Integer Y = 0; Y < 30; ++Y)
    for (Integer X = 0; X < 70; ++X)
      ASSERT_EQ(White.Pixel(X, Y) == clBlack, Black.Pixel(X, Y) == clWhite) << X << "," << Y;
  // Repeats the first call with identical arguments, because only the same glyph pixels at the
  // same place cancel out. The check without room for text below relies on the clean background
  // this leaves.
  Draw(P(), Paper, false, false, clDefault, ATextRect, TRect(0, 0, 30, 30));
  EXPECT_EQ(Paper.Count(kPaper), 70 * 30);
  // No room for the text: nothing is drawn.
  Draw(P(), Paper, false, false, clDefault, TRect(20, 20, 20, 28), TRect(0, 0, 30, 30));
  EXPECT_EQ(Paper.Count(kPaper), 70 * 30);
}

// A vertical bar's text runs downward from the text rectangle's top right corner.
TEST_F(PainterProgressText, VerticalTextRunsDownFromTheTopRightCorner) {
  Surface S(30, 70, clBlack);
  const TRect ATextRect(2, 5, 25, 65);
  Draw(P(), S, true, false, clDefault, ATextRect, TRect());
  const TRect ABox = S.BoxOf(clWhite);
  // Text written upright would be wider than it is tall, so this ratio shows that the whole string
  // was turned and not merely moved.
  EXPECT_GT(ABox.Height(), 2 * ABox.Width());
  EXPECT_TRUE(gxRectContain(ATextRect, ABox));
  // The limits of two pixels on the right and at the top allow for the empty margin around the
  // glyphs, while still tying the start of the text to that corner.
  EXPECT_GE(ABox.Right, ATextRect.Right - 2);
  EXPECT_LE(ABox.Top, ATextRect.Top + 2);
}

// A painter with a colour over the bar writes the text in its track colour beside the bar and in its bar
// colour over it; the caller's own colour is written once.
TEST_F(PainterProgressText, TextInTwoColoursSplitWhereTheBarEnds) {
  auto A = MakeOwned<TTwoColourProgressPainter>();
  const TRect ATextRect(5, 5, 60, 25);
  const TColor kTrack = TColor(0xFF0000), kBar = TColor(0x0000FF);
  struct Case {
    const char* Name;
    bool ColorGiven;
    TColor Color;
    TRect Bar;
    Integer BarEnd; // where the text changes colour
    TColor Left, Right;
  };
  // The text starts at x = 5. A bar ending at 30 splits it there; one ending at 3 never reaches
  // it, so the track colour is used alone. clNone in Left means that none of the colours may
  // appear before BarEnd.
  const Case kCases[] = {
      {"split", false, clDefault, TRect(0, 0, 30, 30), 30, kBar, kTrack},
      {"no overlap", false, clDefault, TRect(0, 0, 3, 30), 5, clNone, kTrack},
      {"caller's colour", true, clLime, TRect(0, 0, 30, 30), 5, clNone, clLime},
  };
  for (const Case& C : kCases) {
    Surface S(70, 30, clWhite);
    Draw(A.get(), S, false, C.ColorGiven, C.Color, ATextRect, C.Bar);
    // All three colours are tested on both sides, also the ones a case does not expect, so a stray
    // pass in the wrong colour fails as surely as a missing one.
    for (const TColor AColor : {kTrack, kBar, clLime}) {
      const bool ALeft = AColor == C.Left, ARight = AColor == C.Right;
      EXPECT_EQ(S.Count(AColor, TRect(0, 0, C.BarEnd, 30)) > 0, ALeft) << C.Name << " " << AColor;
      EXPECT_EQ(S.Count(AColor, TRect(C.BarEnd, 0, 70, 30)) > 0, ARight) << C.Name << " " << AColor;
    }
    // The clip region and the canvas objects are the caller's again.
    EXPECT_EQ(S.Canvas()->Brush()->Style(), bsSolid) << C.Name;
    // If a clip region from the split were still set, this fill would reach only part of the
    // surface and the count would fall short of 2100.
    S.Canvas()->FillRect(TRect(0, 0, 70, 30), clYellow);
    EXPECT_EQ(S.Count(clYellow), 70 * 30) << C.Name;
  }
}

// ---------------------------------------------------------------------------------------------------
// Golden sheets

TEST_F(PainterWindows, GoldenPopupBorders) {
  // Five cells of 24 pixels with 4 pixels between them and at the edges: 5 * 28 + 4 = 144 wide and
  // 4 + 24 + 4 = 32 high.
  Surface S(5 * 28 + 4, 32, TColor(0xE0C8A0));
  const std::pair<TgxEditPopupBorderStyle, bool> kStyles[] = {{epbsDefault, false},
                                                              {epbsSingle, false},
                                                              {epbsFlat, false},
                                                              {epbsFrame3D, false},
                                                              {epbsFrame3D, true}};
  Integer X = 4;
  for (const auto& [AStyle, AClientEdge] : kStyles) {
    TRect R(X, 4, X + 24, 28);
    P()->DrawEditPopupWindowBorder(S.Canvas(), R, AStyle, AClientEdge);
    // R is now the client rectangle left by the border call. Filling it makes the unpainted pixel
    // between the rings and the client visible as a line of the sheet's colour.
    S.Canvas()->FillRect(R, clWindow);
    X += 28;
  }
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersWindows_PopupBorders.png"));
}

// Each caption position: the content, the caption in the group box's text colour beside an expand button
// turned to the caption's side, and the disabled caption below.
TEST_F(PainterWindows, GoldenGroupBoxes) {
  const std::pair<TgxGroupBoxCaptionPosition, TgxRotationAngle> kPositions[] = {
      {gxgpTop, ra0}, {gxgpBottom, ra180}, {gxgpLeft, raPlus90}, {gxgpRight, raMinus90}, {gxgpCenter, ra0}};
  Surface S(5 * 64 + 4, 68, clWhite);
  Integer X = 4;
  for (const auto& [APosition, AAngle] : kPositions) {
    TgxCanvas* C = S.Canvas();
    const TRect R(X, 4, X + 60, 64);
    // The base draws nothing for the background and the frame, so the cell's colour comes from
    // DrawPanelContent. A frame added to the base would show on this sheet.
    P()->DrawGroupBoxBackground(C, R, R);
    P()->DrawPanelContent(C, R, true);
    P()->DrawGroupBoxFrame(C, R, true, APosition, gxBordersAll);
    // Captions at the left or right put the button near the top of the cell, further in; the
    // others put it at the left, further down. Either way it is 16 by 16 pixels.
    const bool AVertical = APosition == gxgpLeft || APosition == gxgpRight;
    const TRect AButton = AVertical ? TRect(R.Left + 22, R.Top + 4, R.Left + 38, R.Top + 20)
                                    : TRect(R.Left + 4, R.Top + 22, R.Left + 20, R.Top + 38);
    P()->DrawGroupBoxExpandButton(C, AButton, gxbsNormal, true, AAngle);
    C->Font()->SetName(u"Arial");
    C->Font()->SetSize(8);
    C->Font()->SetColor(P()->GroupBoxTextColor(true, APosition));
    // With a clear brush the text leaves the cell's fill visible between the letters. The solid
    // style is set again below because the next cell draws on the same canvas.
    C->Brush()->SetStyle(bsClear);
    C->Canvas()->TextOut(R.Left + 4, R.Top + 42, u"Caption");
    C->Font()->SetColor(P()->GroupBoxTextColor(false, APosition));
    C->Canvas()->TextOut(R.Left + 4, R.Top + 4, u"Off");
    C->Brush()->SetStyle(bsSolid);
    X += 64;
  }
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersWindows_GroupBoxes.png"));
}

// Thumbs of every kind, direction and tick side, their borders stroked as a concrete painter does, on a
// track; the base itself fills them.
TEST_F(PainterWindows, GoldenTrackBars) {
  auto A = MakeOwned<TThumbStrokingPainter>();
  // Three kinds times three tick sides make nine cells of 20 pixels, with 8 for the margins: 188
  // by 68. The last cell starts at 6 + 8 * 20 = 166, so its 18 pixel wide vertical thumb ends at
  // 184.
  Surface S(3 * 3 * 20 + 8, 2 * 30 + 8, clBtnFace);
  A->DrawTrackBarTrack(S.Canvas(), TRect(4, 17, S.Width() - 4, 21), TRect(), false, true, true, clWindow);
  Integer X = 6;
  for (const TThumb AThumb : {thRegular, thRangeLeft, thRangeRight})
    for (const TgxTrackBarTicksAlign ATicks : {tbtaUp, tbtaDown, tbtaBoth}) {
      // The upper thumbs cover rows 8 to 29 and so lie over the track in rows 17 to 20; it must be
      // drawn before them. Their fill is the sheet's own colour, which leaves the borders and the
      // interrupted track to show the shapes.
      DrawThumbOf(A.get(), AThumb, S.Canvas(), TRect(X, 8, X + 11, 30), true, ATicks, clBtnFace);
      DrawThumbOf(A.get(), AThumb, S.Canvas(), TRect(X, 38, X + 18, 49), false, ATicks, clBtnFace);
      X += 20;
    }
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersWindows_TrackBars.png"));
}

// Bars half full: the base's inverted text, the two-colour text, the caller's colour, and a vertical bar.
TEST_F(PainterProgressText, GoldenProgressBars) {
  auto ATwoColours = MakeOwned<TTwoColourProgressPainter>();
  Surface S(130, 110, clWhite);
  const auto Bar = [&](TgxCustomLookAndFeelPainter* APainter, const TRect& R, bool AVertical,
                       bool AColorGiven) {
    S.Canvas()->FillRect(R, clWindow);
    // The filled half is at the left of a horizontal bar and at the bottom of a vertical one. A
    // bar from 4 to 96 is filled up to 4 + 46 = 50, which is where two-coloured text has to
    // change.
    const TRect AChunk = AVertical ? TRect(R.Left, R.Top + R.Height() / 2, R.Right, R.Bottom)
                                   : TRect(R.Left, R.Top, R.Left + R.Width() / 2, R.Bottom);
    S.Canvas()->FillRect(AChunk, clHighlight);
    // The inset is 6 pixels along the text and 2 across it, so the two amounts change places for a
    // vertical bar.
    const TRect AText = AVertical ? gxRectInflate(R, -2, -6) : gxRectInflate(R, -6, -2);
    // clGreen is handed over with each bar, but AColorGiven is true just for the third one. The
    // chunk is painted before this call, since inverted text depends on the pixels beneath it.
    Draw(APainter, S, AVertical, AColorGiven, clGreen, AText, AChunk, u"Half 50%");
  };
  Bar(P(), TRect(4, 4, 96, 30), false, false);
  Bar(ATwoColours.get(), TRect(4, 38, 96, 64), false, false);
  Bar(P(), TRect(4, 72, 96, 98), false, true);
  Bar(P(), TRect(100, 4, 126, 106), true, false);
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersWindows_ProgressBars.png"));
}

TEST_F(PainterWindows, GoldenSplitters) {
  auto AThin = MakeOwned<TThinSplitterPainter>();
  Surface S(100, 60, clBtnFace);
  // The first two rows differ only in the first flag and the third swaps in the thin grip. The two
  // columns at the right repeat the double and the thin grip vertically, in rectangles 8 wide and
  // 52 high.
  P()->DrawSplitter(S.Canvas(), TRect(4, 4, 70, 12), false, false, true);
  P()->DrawSplitter(S.Canvas(), TRect(4, 16, 70, 24), true, false, true);
  AThin->DrawSplitter(S.Canvas(), TRect(4, 28, 70, 36), false, false, true);
  P()->DrawSplitter(S.Canvas(), TRect(76, 4, 84, 56), false, false, false);
  AThin->DrawSplitter(S.Canvas(), TRect(88, 4, 96, 56), false, false, false);
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersWindows_Splitters.png"));
}

} // namespace
