// The size frame: a checker band of its width along a rectangle or a region, the inside left to the
// windows below.
#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "tests/ui/foundation/basecontrol/gxControlsPopupTestSupport.h"
#include "ui/foundation/basecontrol/gxControlsPopupSizeFrame.h"
#include "ui/foundation/gxGraphics.h"

using namespace popuptest;

namespace {

// Neither black nor white, so a backdrop pixel can't pass for one of the checker's.
constexpr COLORREF kBackdrop = RGB(0xC0, 0xD0, 0xE0);

// Takes either colour, so a case needn't know which square of the pattern falls on its pixel.
bool IsChecker(COLORREF C) {
  return C == RGB(0, 0, 0) || C == RGB(0xFF, 0xFF, 0xFF);
}

class SizeFrame : public PopupFixture {
 protected:
  TBackdropForm* Backdrop() { return ShowBackdrop(Bounds(50, 50, 300, 200), TColor(kBackdrop)); }
  TgxSizeFrame* MakeFrame(Integer AFrameWidth) {
    auto* AFrame = Keep(New<TgxSizeFrame>(AFrameWidth));
    EXPECT_FALSE(AFrame->AlphaBlended());
    return AFrame;
  }
  TRect WindowRegionBox(TgxSizeFrame* AFrame) {
    RECT R{};
    GetWindowRgnBox(AFrame->Handle(), &R);
    return R;
  }
};

TEST_F(SizeFrame, ShowsABandOfItsWidthAndLetsTheInsideThrough) {
  TBackdropForm* ABackdrop = Backdrop();
  TgxSizeFrame* AFrame = MakeFrame(3);
  // Covers x 100 to 159 and y 100 to 139, so a band of 3 takes columns 100 to 102 and 157 to 159,
  // and rows 100 to 102 and 137 to 139.
  AFrame->DrawSizeFrame(Bounds(100, 100, 60, 40));
  AFrame->Show(SW_SHOWNA);
  Pump();
  EXPECT_EQ(AFrame->BoundsRect(), Bounds(100, 100, 60, 40));
  struct Case {
    TPoint P;
    bool InBand;
  };
  // Pairs such as x 102 and 103, or y 137 and 136, straddle an inner edge and catch a band one
  // pixel off.
  const Case kCases[] = {{{100, 100}, true},  {{102, 120}, true}, {{103, 120}, false}, {{130, 137}, true},
                         {{130, 136}, false}, {{159, 139}, true}, {{156, 120}, false}, {{157, 120}, true}};
  for (const Case& C : kCases)
    EXPECT_EQ(IsChecker(ScreenPixel(C.P.X, C.P.Y)), C.InBand) << C.P.X << ", " << C.P.Y;
  EXPECT_EQ(ScreenPixel(130, 120), kBackdrop);
  KxHeadlessClick(130, 120);
  Pump();
  EXPECT_EQ(ABackdrop->Presses, 1);
}

TEST_F(SizeFrame, KeepsItsRegionWhenTooSmallForTwoFrameWidths) {
  Backdrop();
  TgxSizeFrame* AFrame = MakeFrame(3);
  AFrame->DrawSizeFrame(Bounds(100, 100, 60, 40));
  ASSERT_EQ(WindowRegionBox(AFrame), Rect(0, 0, 60, 40));
  // Two bands of 3 use up a side of 6 and leave no inside, so the previous region stays; 7 by 7
  // leaves one pixel and gets its own region.
  AFrame->DrawSizeFrame(Bounds(100, 100, 6, 40));
  EXPECT_EQ(WindowRegionBox(AFrame), Rect(0, 0, 60, 40));
  AFrame->DrawSizeFrame(Bounds(100, 100, 60, 6));
  EXPECT_EQ(WindowRegionBox(AFrame), Rect(0, 0, 60, 40));
  AFrame->DrawSizeFrame(Bounds(100, 100, 7, 7));
  EXPECT_EQ(WindowRegionBox(AFrame), Rect(0, 0, 7, 7));
}

TEST_F(SizeFrame, FillsTheWholeRegionWhenFillingTheSelection) {
  Backdrop();
  TgxSizeFrame* AFrame = MakeFrame(3);
  AFrame->SetFillSelection(true);
  AFrame->DrawSizeFrame(Bounds(100, 100, 60, 40));
  AFrame->Show(SW_SHOWNA);
  Pump();
  // In the band test this same point shows the backdrop.
  EXPECT_TRUE(IsChecker(ScreenPixel(130, 120)));
}

// A frame along an L-shaped region, and a plain one, each two pixels wide.
TEST_F(SizeFrame, Golden) {
  Backdrop();
  TgxSizeFrame* APlain = MakeFrame(2);
  APlain->DrawSizeFrame(Bounds(60, 60, 80, 50));
  APlain->Show(SW_SHOWNA);
  auto ARegion = MakeOwned<TgxRegion>(Rect(0, 0, 80, 30));
  // Rows 0 to 29 are 80 wide and rows 30 to 59 are 40 wide, counted from the frame's top-left;
  // together they span the 80 by 60 bounds passed below.
  ARegion->Combine(Rect(0, 30, 40, 60), roAdd);
  TgxSizeFrame* AShaped = MakeFrame(2);
  AShaped->DrawSizeFrame(Bounds(160, 60, 80, 60), ARegion.get());
  AShaped->Show(SW_SHOWNA);
  Pump();
  EXPECT_TRUE(kxtest::MatchesGolden(ScreenImage(Bounds(50, 50, 200, 80)), "size_frame.png"));
}

} // namespace
