// The popup window: placement beside its owner with the flips at the screen's edges, sizing to its
// children, frames, and closing when the activation goes elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/foundation/basecontrol/gxControlsPopupTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/basecontrol/gxControlsPopupWindow.h"
#include "ui/foundation/gxGeometry.h"

using popuptest::PasteScreen;

namespace {

// Owner rectangles in screen coordinates, so that a case reads as the screen it describes.
class TScreenOwnedPopup : public TgxPopupWindow {
  KX_CLASS(TScreenOwnedPopup, TgxPopupWindow)
 protected:
  // With false the owner rectangle is taken as screen coordinates, so Popup works without an owner
  // parent; a plain TgxPopupWindow throws there.
  bool UseOwnerParentToGetScreenBounds() override { return false; }
};

// The work area for the placement cases, away from (0, 0) so that its edges count.
constexpr TRect kWorkArea(40, 30, 1040, 730);

// Gives each test the fixed work area and puts the saved one back, since the setting is shared by
// the whole process.
class PopupWindow : public popuptest::PopupFixture {
 protected:
  void SetUp() override {
    RECT Saved{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &Saved, 0);
    FSavedWorkArea = Saved;
    RECT Area = kWorkArea;
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &Area, 0);
  }
  void TearDown() override {
    // The base frees the popups and runs the queue first, while the work area they were placed in
    // still holds.
    PopupFixture::TearDown();
    RECT Area = FSavedWorkArea;
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &Area, 0);
  }
  // The panel is owned by AParent as well as parented to it, so it is freed with it. Its bounds
  // are set before the parent, because a popup shifts a child by its border at the moment the
  // child goes in.
  TPanel* AddChild(TWinControl* AParent, const TRect& R, const String& ACaption = u"") {
    auto* AChild = New<TPanel>(AParent);
    AChild->SetBevelOuter(bvNone);
    AChild->SetCaption(ACaption);
    AChild->SetBoundsRect(R);
    AChild->SetParent(AParent);
    return AChild;
  }

  TRect FSavedWorkArea;
};

// Along its direction a popup that doesn't fit flips only if the other side has more room, else it
// stays and overhangs; across it, the popup slides back inside. The work area is 1000 x 700: an
// owner ending at 670 has 30 below and 650 above, so the popup flips to 650 - 100 = 550. One
// starting at x 950 would end at 1150, so it slides to 800 and keeps its alignment.
TEST_F(PopupWindow, PlacesItselfBesideTheOwnerAndFlipsWhereItDoesNotFit) {
  // Owner and expected position relative to the work area's top-left; the popup is 200 x 100 unless
  // said otherwise.
  struct Case {
    const char* Name;
    TgxPopupDirection Direction;
    TgxPopupAlignHorz Horz;
    TgxPopupAlignVert Vert;
    TRect Owner;
    // May lie outside the work area: with 60 above the owner and 10 below, a popup 100 high stays
    // above at 60 - 100 = -40.
    TPoint Expected;
    // Differs from the alignment asked for only where the popup flips; sliding leaves both
    // alignments as they were.
    TgxPopupAlignHorz ExpectedHorz;
    TgxPopupAlignVert ExpectedVert;
    // The 1200 case can't fit in 1000: centred on 500 it would start at -100, and it is put at the
    // left edge instead.
    Integer Width = 200;
  };
  // clang-format off
  const Case kCases[] = {
      {"below, left edges",
       pdVertical, pahLeft, pavBottom, {300, 300, 400, 320}, {300, 320}, pahLeft, pavBottom},
      {"below, right edges",
       pdVertical, pahRight, pavBottom, {300, 300, 400, 320}, {200, 320}, pahRight, pavBottom},
      {"above",
       pdVertical, pahLeft, pavTop, {300, 300, 400, 320}, {300, 200}, pahLeft, pavTop},
      {"below, centred",
       pdVertical, pahCenter, pavBottom, {300, 300, 400, 320}, {250, 320}, pahCenter, pavBottom},
      {"at the bottom, more room above",
       pdVertical, pahLeft, pavBottom, {300, 650, 400, 670}, {300, 550}, pahLeft, pavTop},
      {"at the bottom, more room below",
       pdVertical, pahLeft, pavBottom, {300, 30, 400, 650}, {300, 650}, pahLeft, pavBottom},
      {"at the top, more room below",
       pdVertical, pahLeft, pavTop, {300, 20, 400, 40}, {300, 40}, pahLeft, pavBottom},
      {"at the top, more room above",
       pdVertical, pahLeft, pavTop, {300, 60, 400, 690}, {300, -40}, pahLeft, pavTop},
      {"at the right edge",
       pdVertical, pahLeft, pavBottom, {950, 300, 990, 320}, {800, 320}, pahLeft, pavBottom},
      {"at the left edge",
       pdVertical, pahRight, pavBottom, {10, 300, 60, 320}, {0, 320}, pahRight, pavBottom},
      {"centred, wider than the work area",
       pdVertical, pahCenter, pavBottom, {400, 300, 600, 320}, {0, 320}, pahCenter, pavBottom, 1200},
      {"centred beside, at the top",
       pdVertical, pahLeft, pavCenter, {300, 0, 400, 20}, {300, 0}, pahLeft, pavCenter},
      {"right of it",
       pdHorizontal, pahRight, pavTop, {300, 300, 400, 320}, {400, 300}, pahRight, pavTop},
      {"left of it",
       pdHorizontal, pahLeft, pavTop, {300, 300, 400, 320}, {100, 300}, pahLeft, pavTop},
      {"right of it, bottom edges",
       pdHorizontal, pahRight, pavBottom, {300, 300, 400, 320}, {400, 220}, pahRight, pavBottom},
      {"at the right edge, more room left",
       pdHorizontal, pahRight, pavTop, {900, 300, 950, 320}, {700, 300}, pahLeft, pavTop},
      {"at the right edge, more room right",
       pdHorizontal, pahRight, pavTop, {20, 300, 950, 320}, {950, 300}, pahRight, pavTop},
      {"at the left edge, more room right",
       pdHorizontal, pahLeft, pavTop, {20, 300, 60, 320}, {60, 300}, pahRight, pavTop},
      {"at the left edge, more room left",
       pdHorizontal, pahLeft, pavTop, {100, 300, 990, 320}, {-100, 300}, pahLeft, pavTop},
      {"beside, near the bottom",
       pdHorizontal, pahRight, pavTop, {300, 660, 400, 690}, {400, 600}, pahRight, pavTop},
  };
  // clang-format on

  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    // A new popup for each case, because a flipped alignment would carry over into the next one.
    auto* APopup = Keep(New<TScreenOwnedPopup>());
    // Otherwise the popup would size itself to its children and lose the size set next.
    APopup->SetAdjustable(false);
    APopup->SetBounds(0, 0, C.Width, 100);
    APopup->SetDirection(C.Direction);
    APopup->SetAlignHorz(C.Horz);
    APopup->SetAlignVert(C.Vert);
    // Moves the case by (40, 30) onto the screen; the checks below take the same offset off again.
    APopup->SetOwnerBounds(gxRectOffset(C.Owner, kWorkArea.TopLeft()));
    APopup->Popup();
    EXPECT_EQ(APopup->Left() - kWorkArea.Left, C.Expected.X);
    EXPECT_EQ(APopup->Top() - kWorkArea.Top, C.Expected.Y);
    EXPECT_EQ(APopup->Width(), C.Width);
    EXPECT_EQ(APopup->Height(), 100);
    // A flip stays for the next popup.
    EXPECT_EQ(APopup->AlignHorz(), C.ExpectedHorz);
    EXPECT_EQ(APopup->AlignVert(), C.ExpectedVert);
    EXPECT_TRUE(APopup->Visible());
    APopup->CloseUp();
    EXPECT_FALSE(APopup->Visible());
  }
}

TEST_F(PopupWindow, TheOwnerRectangleIsInTheOwnerParentsClientCoordinates) {
  TForm* AForm = MakeBackdrop(Bounds(100, 120, 300, 200));
  AForm->Font()->SetSize(14);
  AForm->Show();
  auto* APopup = Keep(New<TgxPopupWindow>());
  APopup->SetAdjustable(false);
  APopup->SetBounds(0, 0, 50, 40);
  APopup->SetOwnerParent(AForm);
  APopup->SetOwnerBounds(Rect(10, 20, 60, 40));
  // The form has no border, so its client origin is its corner (100, 120), and (10, 20) becomes
  // (110, 140).
  EXPECT_EQ(APopup->OwnerScreenBounds(), Rect(110, 140, 160, 160));
  APopup->Popup();
  // By default it opens below with left edges aligned: x 110, and y at the owner's bottom, 160.
  EXPECT_EQ(APopup->BoundsRect(), Bounds(110, 160, 50, 40));
  // The size was set on the form alone, so the popup has taken its owner parent's font.
  EXPECT_EQ(APopup->Font()->Size(), 14);

  // Without an owner parent there is nothing to convert through; a freed one is forgotten.
  APopup->CloseUp();
  // Made without an owner, so that the test can free it while the popup still refers to it.
  TForm* AShortLived = New<TForm>(nullptr);
  APopup->SetOwnerParent(AShortLived);
  AShortLived->Free();
  EXPECT_EQ(APopup->OwnerParent(), nullptr);
  EXPECT_THROW(APopup->Popup(), EInvalidOperation);
  // The exception has to come before the window is shown, or a popup without a place would stay on
  // screen.
  EXPECT_FALSE(APopup->Visible());
}

TEST_F(PopupWindow, FrameWidthsAndClientBoundsFollowTheBorderStyle) {
  struct Case {
    TgxPopupBorderStyle Style;
    Integer BorderSpace;
    TRect ClientBounds;
  };
  // Each side is inset by the frame (0 for none, 1 for ultra-flat and flat, 2 for 3-D) plus the
  // border space: 3-D with 3 gives 5, so 100 x 50 leaves {5, 5, 95, 45}.
  const Case kCases[] = {
      {pbsNone, 0, {0, 0, 100, 50}}, {pbsUltraFlat, 0, {1, 1, 99, 49}}, {pbsFlat, 0, {1, 1, 99, 49}},
      {pbs3D, 0, {2, 2, 98, 48}},    {pbsNone, 3, {3, 3, 97, 47}},      {pbs3D, 3, {5, 5, 95, 45}},
  };
  for (const Case& C : kCases) {
    auto* APopup = Keep(New<TgxPopupWindow>());
    APopup->SetBounds(0, 0, 100, 50);
    APopup->SetBorderStyle(C.Style);
    APopup->SetBorderSpace(C.BorderSpace);
    EXPECT_EQ(APopup->ClientBounds(), C.ClientBounds) << C.Style << " " << C.BorderSpace;
  }
}

// Each popup used to move the children by the border again, so they drifted further every time.
TEST_F(PopupWindow, ChildrenSitInsideTheBorderHoweverOftenItPopsUp) {
  auto* APopup = Keep(New<TScreenOwnedPopup>());
  APopup->SetBorderStyle(pbs3D);
  APopup->SetBorderSpace(3);
  APopup->SetOwnerBounds(Bounds(300, 300, 100, 20));
  TPanel* AFirst = AddChild(APopup, Bounds(0, 0, 50, 30));
  TPanel* ASecond = AddChild(APopup, Bounds(20, 10, 60, 40));
  // One round would not show a shift that is added again at each popup; after three it would have
  // grown.
  for (Integer I = 0; I < 3; ++I) {
    APopup->Popup();
    APopup->CloseUp();
  }
  EXPECT_EQ(AFirst->BoundsRect(), Bounds(5, 5, 50, 30));
  EXPECT_EQ(ASecond->BoundsRect(), Bounds(25, 15, 60, 40));
  // The children reach to 20 + 60 = 80 and 10 + 40 = 50 before the shift; the border of 2 + 3 = 5
  // is added on both sides.
  EXPECT_EQ(APopup->Width(), 5 + 80 + 5);
  EXPECT_EQ(APopup->Height(), 5 + 50 + 5);

  // A thinner border moves them back; a child added later is placed inside the border at once.
  APopup->SetBorderStyle(pbsUltraFlat);
  APopup->SetBorderSpace(0);
  TPanel* AThird = AddChild(APopup, Bounds(0, 60, 10, 10));
  // The border is already 1, but the children keep the shift of 5 until the next Popup. A new
  // child gets that same 5, so that one correction then suits them all.
  EXPECT_EQ(AThird->BoundsRect(), Bounds(5, 65, 10, 10));
  APopup->Popup();
  EXPECT_EQ(AFirst->BoundsRect(), Bounds(1, 1, 50, 30));
  EXPECT_EQ(AThird->BoundsRect(), Bounds(1, 61, 10, 10));
  // The third child now reaches lowest, to 60 + 10 = 70.
  EXPECT_EQ(APopup->Height(), 1 + 70 + 1);

  // Taken out, a child gets its own position back.
  AThird->SetParent(nullptr);
  // The shift in force, now 1, is taken off again: (1, 61) becomes (0, 60).
  EXPECT_EQ(AThird->BoundsRect(), Bounds(0, 60, 10, 10));
  AThird->Free();
}

TEST_F(PopupWindow, ClosesWhenAnotherFormIsActivatedAndKeepsThePreviousCaptionActive) {
  popuptest::TBackdropForm* AForm = MakeBackdrop(Bounds(100, 100, 300, 200));
  AForm->Show();
  Application->ProcessMessages();
  auto* APopup = Keep(New<TgxPopupWindow>());
  APopup->SetOwnerParent(AForm);
  APopup->SetOwnerBounds(Bounds(10, 10, 100, 20));
  APopup->SetAdjustable(false);
  // Drops the states recorded while the form itself was activated, so that what follows comes from
  // the popup.
  AForm->CaptionActive.clear();
  APopup->Popup();
  Application->ProcessMessages();
  ASSERT_TRUE(APopup->Visible());
  ASSERT_EQ(GetActiveWindow(), APopup->Handle());
  ASSERT_FALSE(AForm->CaptionActive.empty());
  // Only the last state counts: the popup has the activation, yet the form's caption ends up drawn
  // as active.
  EXPECT_TRUE(AForm->CaptionActive.back());

  TForm* AOther = MakeBackdrop(Bounds(500, 100, 100, 100));
  AOther->Show();
  AOther->SetFocus();
  Application->ProcessMessages();
  EXPECT_FALSE(APopup->Visible());

  // The application losing the activation closes it too and lets the caption go.
  AForm->SetFocus();
  // The form is active again, so its caption is once more the one the popup keeps.
  APopup->Popup();
  Application->ProcessMessages();
  ASSERT_TRUE(APopup->Visible());
  AForm->CaptionActive.clear();
  // A zero WParam says the application is being deactivated. Perform delivers it at once, so the
  // checks need no pumping in between.
  APopup->Perform(WM_ACTIVATEAPP, 0, 0);
  EXPECT_FALSE(APopup->Visible());
  // (Hiding the active popup then activates the form again.)
  ASSERT_FALSE(AForm->CaptionActive.empty());
  // The first state is the caption being let go; the last may already be the form's new
  // activation.
  EXPECT_FALSE(AForm->CaptionActive.front());
}

// Four popups side by side below a grey owner: no frame, ultra-flat, flat and 3-D, each around a white
// child with a caption in the owner's font. Each is shown on its own (opening one closes the others).
kxtest::RgbaImage DrawFrameStyles(TForm* AOwner) {
  const Integer ADpi = KxScreenDpi();
  // Scaled from 96 dpi: 64 x 24 there, 96 x 36 at 144.
  const Integer AChildWidth = MulDiv(64, ADpi, 96), AChildHeight = MulDiv(24, ADpi, 96);
  // The widest popup, 3-D, adds 2 + 2 on each side, 8 in all, so a gap of 8 remains before the
  // next one.
  const Integer AStep = AChildWidth + 16;
  const TPoint AOrigin = AOwner->ClientToScreen(TPoint(0, 0));
  // 328 x 48 at 96 dpi and 456 x 60 at 144; the owner has to be at least that large to lie behind
  // the whole image.
  kxtest::RgbaImage AImage(8 + 4 * AStep, 8 + AChildHeight + 16);
  // The owner must have painted before its pixels are taken as the background.
  Application->ProcessMessages();
  PasteScreen(AImage, AOrigin, Bounds(AOrigin.X, AOrigin.Y, AImage.Width, AImage.Height));
  const TgxPopupBorderStyle kStyles[] = {pbsNone, pbsUltraFlat, pbsFlat, pbs3D};
  for (Integer I = 0; I < 4; ++I) {
    // Freed at the end of each round, after its pixels have been copied.
    auto APopup = MakeOwned<TgxPopupWindow>();
    APopup->SetBorderStyle(kStyles[I]);
    APopup->SetBorderSpace(2);
    APopup->SetFrameColor(clNavy);
    auto* AChild = New<TPanel>(APopup.get());
    AChild->SetBevelOuter(bvNone);
    AChild->SetColor(clWindow);
    AChild->SetCaption(u"Item");
    AChild->SetBoundsRect(Bounds(0, 0, AChildWidth, AChildHeight));
    AChild->SetParent(APopup.get());
    APopup->SetOwnerParent(AOwner);
    // A strip 8 high at the owner's top, so each popup opens at y 8, one step right of the last.
    APopup->SetOwnerBounds(Bounds(8 + I * AStep, 0, AChildWidth, 8));
    APopup->Popup();
    Application->ProcessMessages();
    // Copies just the popup's own rectangle, so the earlier ones stay in the image after they are
    // gone from the screen.
    PasteScreen(AImage, AOrigin, APopup->BoundsRect());
  }
  return AImage;
}

TEST_F(PopupWindow, GoldenFrameStyles) {
  // 500 x 120 covers the larger of the two images, 456 x 60.
  TForm* AOwner = MakeBackdrop(Bounds(100, 100, 500, 120), TColor(0x00C0C0C0));
  AOwner->Show();
  EXPECT_TRUE(kxtest::MatchesGolden(DrawFrameStyles(AOwner), "popup_frame_styles.png"));
  paintertest::ScopedDpi Dpi(144);
  // 9 points at 144 dpi are 18 pixels; a negative height means character height without the
  // internal leading. The popups take this font from the owner, so it is set before they are
  // drawn.
  AOwner->Font()->SetHeight(-MulDiv(9, 144, 72));
  EXPECT_TRUE(kxtest::MatchesGolden(DrawFrameStyles(AOwner), "popup_frame_styles_144dpi.png"));
}

} // namespace
