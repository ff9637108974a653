// Drop arrows: where they go beside an area, their outline, their pixels, and their windows cut to the
// arrow or keyed out around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/foundation/basecontrol/gxControlsPopupTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/basecontrol/gxControlsPopupDropArrow.h"

using namespace popuptest;
using paintertest::Surface;

namespace {

const char* const kPlaceNames[] = {"left", "top", "right", "bottom"};

TEST(DropArrowGeometry, BoundsBesideTheAreaLimitedToTheClientRectangle) {
  struct Case {
    TRect Area;
    TRect Client;
    TgxArrowPlace Place;
    TRect Expected;
  };
  const Case kCases[] = {
      // Left of a point: the 9 x 11 pixels left of it.
      {{100, 50, 100, 50}, {}, apLeft, {91, 45, 100, 56}},
      {{100, 50, 200, 80}, {}, apLeft, {91, 45, 100, 56}},
      {{100, 50, 200, 80}, {}, apRight, {200, 45, 209, 56}},
      {{100, 50, 200, 80}, {}, apTop, {95, 41, 106, 50}},
      {{100, 50, 200, 80}, {}, apBottom, {95, 80, 106, 89}},
      // An area reaching beyond the client: its edges are taken inside it.
      {{-20, -10, 500, 300}, {0, 0, 300, 200}, apLeft, {-9, -5, 0, 6}},
      {{-20, -10, 500, 300}, {0, 0, 300, 200}, apRight, {299, -5, 308, 6}},
      {{-20, -10, 500, 300}, {0, 0, 300, 200}, apTop, {-5, -9, 6, 0}},
      {{-20, -10, 500, 300}, {0, 0, 300, 200}, apBottom, {-5, 199, 6, 208}},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(GetDragAndDropArrowBounds(C.Area, C.Client, C.Place), C.Expected) << kPlaceNames[C.Place];
}

// Seven corners with every edge along an axis except the two sides of the head running to its tip, which
// lies outermost in the direction the arrow points; the region outline is never smaller than the fill.
TEST(DropArrowGeometry, OutlineIsAShaftAndAHeadPointingAtTheArea) {
  const TRect kBounds[] = {{0, 0, 9, 11}, {0, 0, 11, 9}, {0, 0, 9, 11}, {0, 0, 11, 9}};
  for (TgxArrowPlace APlace : {apLeft, apTop, apRight, apBottom})
    for (bool AForRegion : {false, true}) {
      SCOPED_TRACE(std::string(kPlaceNames[APlace]) + (AForRegion ? " region" : " polygon"));
      std::vector<TPoint> APoints;
      GetDragAndDropArrowPoints(kBounds[APlace], APlace, APoints, AForRegion);
      ASSERT_EQ(APoints.size(), 7u);
      Integer ASlanted = 0;
      for (std::size_t I = 0; I < APoints.size(); ++I) {
        const TPoint& A = APoints[I];
        const TPoint& B = APoints[(I + 1) % APoints.size()];
        if (A.X != B.X && A.Y != B.Y) ++ASlanted;
      }
      EXPECT_EQ(ASlanted, 2);
      // The tip: the arrow left of the area points right, and so on.
      const TPoint ATip = APlace == apLeft || APlace == apRight ? APoints[6] : APoints[4];
      auto AAlong = [APlace](const TPoint& P) {
        const Integer kSigns[] = {1, 1, -1, -1};
        return kSigns[APlace] * (APlace == apLeft || APlace == apRight ? P.X : P.Y);
      };
      for (const TPoint& P : APoints)
        EXPECT_GE(AAlong(ATip), AAlong(P));
    }
}

// The outline's corners and the shaft are exact; along the slanted sides pixels fall as the rasteriser
// places them.
TEST(DropArrowGeometry, DrawsALimeArrowOutlinedInBlack) {
  Surface ASurface(11, 13);
  DrawDragAndDropArrow(ASurface.Canvas(), Rect(1, 1, 10, 12), apLeft);
  EXPECT_EQ(ASurface.BoxOf(clBlack), Rect(1, 1, 10, 12));
  const std::vector<std::string> AShaft = {"kkkkg", "kgggg", "kgggg", "kgggg", "kkkkg"};
  const std::vector<std::string> ARows = ASurface.Rows(Rect(1, 4, 6, 9), {{clLime, 'g'}, {clBlack, 'k'}});
  EXPECT_EQ(ARows, AShaft);
  for (const TPoint& P : {TPoint(1, 1), TPoint(9, 1), TPoint(1, 11), TPoint(9, 11), TPoint(3, 3)})
    EXPECT_EQ(ASurface.Pixel(P.X, P.Y), paintertest::Rgb(clWhite)) << P.X << ", " << P.Y;
}

class DropArrow : public PopupFixture {};

TEST_F(DropArrow, AWindowCutToTheArrowOrKeyedOutAroundIt) {
  for (bool ATransparent : {false, true}) {
    SCOPED_TRACE(ATransparent ? "keyed" : "cut");
    ShowBackdrop(Bounds(50, 50, 200, 150));
    auto* AArrow = Keep(New<TgxDragAndDropArrow>(ATransparent));
    EXPECT_EQ(AArrow->Transparent(), ATransparent);
    EXPECT_FALSE(AArrow->AlphaBlended());
    AArrow->Init(TPoint(50, 50), Rect(40, 30, 40, 30), TRect(), apLeft);
    EXPECT_EQ(AArrow->BoundsRect(), Rect(81, 75, 90, 86));
    AArrow->Show(SW_SHOWNA);
    Pump();
    // Around the arrow the backdrop shows; the shaft is lime inside a black edge.
    for (const TPoint& P : {TPoint(81, 75), TPoint(89, 75), TPoint(81, 85), TPoint(89, 85), TPoint(82, 76)})
      EXPECT_EQ(ScreenPixel(P.X, P.Y), RGB(0xFF, 0xFF, 0xFF)) << P.X << ", " << P.Y;
    EXPECT_EQ(ScreenPixel(81, 80), RGB(0, 0, 0));
    EXPECT_EQ(ScreenPixel(83, 80), RGB(0, 0xFF, 0));
    AArrow->Hide();
  }
}

// Four grey areas on a white list, each with its arrow: left, right, above and below; the upper two cut
// to the arrow, the lower two keyed out.
TEST_F(DropArrow, Golden) {
  struct Target {
    TRect Area;
    TgxArrowPlace Place;
  };
  const Target kTargets[] = {{{30, 10, 70, 30}, apLeft},
                             {{90, 10, 130, 30}, apRight},
                             {{30, 60, 70, 80}, apTop},
                             {{90, 55, 130, 75}, apBottom}};
  ShowBackdrop(Bounds(100, 100, 160, 100), clWhite, [&kTargets](TCanvas* ACanvas) {
    ACanvas->Brush()->SetColor(clSilver);
    for (const Target& T : kTargets)
      ACanvas->FillRect(T.Area);
  });
  for (const Target& T : kTargets) {
    auto* AArrow = Keep(New<TgxDragAndDropArrow>(T.Place == apTop || T.Place == apBottom));
    AArrow->Init(TPoint(100, 100), T.Area, Rect(0, 0, 160, 100), T.Place);
    AArrow->Show(SW_SHOWNA);
  }
  Pump();
  EXPECT_TRUE(kxtest::MatchesGolden(ScreenImage(Bounds(100, 100, 160, 100)), "drop_arrows.png"));
}

} // namespace
