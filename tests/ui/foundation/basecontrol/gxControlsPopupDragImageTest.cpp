// Drag images: placed by their grab point, shown without taking the activation, blended over what lies
// below and letting the mouse through to it.
#include <gtest/gtest.h>

#include "tests/ui/foundation/basecontrol/gxControlsPopupTestSupport.h"
#include "ui/foundation/basecontrol/gxControlsPopupDragImage.h"
#include "ui/foundation/gxControlsTracking.h"

using namespace popuptest;

namespace {

class DragImage : public PopupFixture {};

TEST_F(DragImage, FollowsTheMouseByItsGrabPointWithoutTakingTheActivation) {
  TBackdropForm* ABackdrop = ShowBackdrop(Bounds(100, 100, 300, 200));
  auto* AImage = Keep(New<TgxDragImage>());
  AImage->Init(Bounds(10, 20, 50, 30), TPoint(15, 25));
  EXPECT_EQ(AImage->PositionOffset(), TPoint(5, 5));
  EXPECT_EQ(AImage->Image()->Width(), 50);
  EXPECT_EQ(AImage->Image()->Height(), 30);
  AImage->MoveTo(TPoint(200, 150));
  EXPECT_EQ(AImage->BoundsRect(), Bounds(195, 145, 50, 30));
  EXPECT_FALSE(AImage->Visible());

  AImage->SetVisible(true);
  EXPECT_TRUE(AImage->Visible());
  EXPECT_EQ(GetActiveWindow(), ABackdrop->Handle());
  AImage->MoveTo(TPoint(250, 160));
  EXPECT_EQ(AImage->BoundsRect(), Bounds(245, 155, 50, 30));
  AImage->SetVisible(false);
  EXPECT_FALSE(AImage->Visible());

  // Its window belongs to the active form, or to the popup parent when there is one.
  EXPECT_EQ(GetWindow(AImage->Handle(), GW_OWNER), ABackdrop->Handle());
  TBackdropForm* AParent = MakeBackdrop(Bounds(500, 100, 50, 50));
  AImage->SetPopupParent(AParent);
  EXPECT_EQ(GetWindow(AImage->Handle(), GW_OWNER), AParent->Handle());
}

TEST_F(DragImage, IsBlendedOverTheWindowBelowAndLetsItsClicksThrough) {
  TBackdropForm* ABackdrop = ShowBackdrop(Bounds(100, 100, 300, 200));
  auto* AImage = Keep(New<TgxDragImage>());
  EXPECT_TRUE(AImage->AlphaBlended());
  EXPECT_EQ(AImage->AlphaBlendValue(), gxDragAndDropWindowTransparency);
  AImage->Init(Bounds(0, 0, 40, 20), TPoint(20, 10));
  AImage->Canvas()->FillRect(AImage->Image()->ClientRect(), clBlue);
  AImage->MoveTo(TPoint(200, 200));
  AImage->Show(SW_SHOWNA);
  Pump();

  // Blue at 180 over white: 75 of white in red and green.
  const COLORREF C = ScreenPixel(200, 200);
  EXPECT_NEAR(GetRValue(C), 75, 2);
  EXPECT_NEAR(GetGValue(C), 75, 2);
  EXPECT_EQ(GetBValue(C), 255);

  EXPECT_EQ(WindowFromPoint(POINT{200, 200}), ABackdrop->Handle());
  KxHeadlessClick(200, 200);
  Pump();
  EXPECT_EQ(ABackdrop->Presses, 1);
}

TEST_F(DragImage, Golden) {
  // A drag image of a list row, grabbed in its middle, over a striped list.
  ShowBackdrop(Bounds(100, 100, 160, 80), clWhite, [](TCanvas* ACanvas) {
    for (Integer Y = 0; Y < 80; Y += 20) {
      ACanvas->Brush()->SetColor(Y % 40 == 0 ? TColor(0x00F0E0D0) : clWhite);
      ACanvas->FillRect(Rect(0, Y, 160, Y + 20));
    }
  });
  auto* AImage = Keep(New<TgxDragImage>());
  AImage->Init(Bounds(0, 0, 100, 20), TPoint(50, 10));
  TgxCanvas* ACanvas = AImage->Canvas();
  ACanvas->FillRect(AImage->Image()->ClientRect(), TColor(0x00D77800));
  ACanvas->FrameRect(AImage->Image()->ClientRect(), clNavy);
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->Font()->SetColor(clWhite);
  ACanvas->Canvas()->TextOut(6, 3, u"Row 3");
  AImage->MoveTo(TPoint(180, 145));
  AImage->Show(SW_SHOWNA);
  Pump();
  EXPECT_TRUE(kxtest::MatchesGolden(ScreenImage(Bounds(100, 100, 160, 80)), "drag_image.png"));
}

} // namespace
