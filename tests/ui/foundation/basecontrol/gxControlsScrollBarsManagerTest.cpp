// Painted scroll bars in a control and their manager, through scripted input on the headless display:
// the bar under the mouse becomes hot (the last registered of two that overlap), the left button takes
// the capture for a drag and gives it back, other buttons are swallowed, the bars paint with the control,
// and on a control wider than the 16-bit positions of mouse messages the bars still get the right points.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "tests/ui/foundation/basecontrol/ScrollBarTestPainter.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/basecontrol/gxControlsScrollBarsManager.h"

namespace {

using namespace scrollbartest;

// A control with painted bars of its own and no main bars; it counts the mouse presses it gets itself.
class TPaintedBarsControl : public TgxControl {
  KX_CLASS(TPaintedBarsControl, TgxControl)
 public:
  void Destroy() override {
    for (TgxControlScrollBarHelper* Bar : Bars)
      Bar->Free();
    Bars.clear();
    TgxControl::Destroy();
  }
  bool NeedsScrollBars() override { return false; }
  // The window goes away, as when the control's window is made anew.
  void DropWindow() { DestroyHandle(); }

  TgxControlScrollBarHelper* AddBar(TScrollBarKind AKind, const TRect& R) {
    auto* Bar = New<TgxControlScrollBarHelper>(static_cast<IgxScrollBarOwner*>(this));
    Bar->TgxScrollBarHelper::SetKind(AKind);
    Bar->TgxScrollBarHelper::SetBoundsRect(R);
    Bar->TgxScrollBarHelper::SetScrollParams(0, 100, 0, 10);
    Bar->TgxScrollBarHelper::SetVisible(true);
    Bar->Calculate();
    ScrollBarsManager()->RegisterScrollBar(Bar);
    Bars.push_back(Bar);
    return Bar;
  }

  std::vector<TgxControlScrollBarHelper*> Bars;
  Integer Presses = 0;
  // Keeps the capture change from the control, as when the window layer does not tell a window that
  // goes away.
  bool SwallowCaptureChanged = false;

 protected:
  void WndProc(TMessage& Message) override {
    if (SwallowCaptureChanged && Message.Msg == WM_CAPTURECHANGED) return;
    TgxControl::WndProc(Message);
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    ++Presses;
    TgxControl::MouseDown(Button, Shift, X, Y);
  }
};

class PaintedBars : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&FClock);
    kxSkinsInitialize();
    FPainter = std::make_unique<ScopedScrollBarTestPainter>();
    kxFader()->SetState(fasDisabled);
    FForm = New<TForm>(Application);
    FForm->SetPosition(poDesigned);
    FForm->SetBorderStyle(bsNone);
    FForm->SetBoundsRect(Bounds(100, 100, 600, 200));
    FControl = New<TPaintedBarsControl>(FForm);
    UseTestPainter(FControl->LookAndFeel());
  }
  void TearDown() override {
    KxHeadlessMouseUp();
    Pump();
    FreeObject(FForm);
    Pump();
    kxFader()->SetState(fasDefault);
    FPainter.reset();
  }
  void Show(const TRect& R) {
    FControl->SetBoundsRect(R);
    FControl->SetParent(FForm);
    FForm->Show();
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }
  void MoveTo(Integer X, Integer Y) {
    const TPoint P = FControl->ClientToScreen(TPoint(X, Y));
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
  }
  void Button(bool ADown, Integer AButton = VK_LBUTTON) {
    if (ADown)
      KxHeadlessMouseDown(AButton);
    else
      KxHeadlessMouseUp(AButton);
    Pump();
  }
  TgxControlScrollBarsManager* Manager() const { return FControl->ScrollBarsManager(); }
  // Shows the control with a horizontal bar whose scroll codes go to ACodes and presses its thumb.
  TgxControlScrollBarHelper* StartThumbDrag(std::vector<TScrollCode>& ACodes) {
    Show(Bounds(10, 10, 400, 150));
    TgxControlScrollBarHelper* Bar = FControl->AddBar(sbHorizontal, Bounds(0, 100, 300, 16));
    Bar->TgxScrollBarHelper::SetOnScroll(
        [&ACodes](TObject*, TScrollCode ACode, Integer&) { ACodes.push_back(ACode); });
    MoveTo(20, 108); // the thumb
    Button(true);
    return Bar;
  }
  // The colour of the control's pixel at a client point, as 0xBBGGRR.
  TColor PixelAt(Integer X, Integer Y) const {
    const TPoint P = FControl->ClientToScreen(TPoint(X, Y));
    return static_cast<TColor>(KxHeadlessScreenPixel(P.X, P.Y));
  }

  TFakeClock FClock;
  std::unique_ptr<ScopedScrollBarTestPainter> FPainter;
  TForm* FForm = nullptr;
  TPaintedBarsControl* FControl = nullptr;
};

TEST_F(PaintedBars, BarUnderTheMouseIsHotAndTheLeftButtonDragsWithTheCapture) {
  Show(Bounds(10, 10, 400, 150));
  TgxControlScrollBarHelper* Lower = FControl->AddBar(sbHorizontal, Bounds(0, 100, 300, 16));
  TgxControlScrollBarHelper* Upper = FControl->AddBar(sbHorizontal, Bounds(100, 100, 300, 16));
  FControl->Invalidate();
  Pump();
  // Both bars paint with the control: the lower one's left arrow and the upper one's right arrow.
  EXPECT_EQ(PixelAt(2, 103), FaceColor(gxbsNormal));
  EXPECT_EQ(PixelAt(384, 108), kFrameColor);

  MoveTo(50, 108);
  EXPECT_EQ(Manager()->HotScrollBar(), Lower);
  MoveTo(150, 108); // both contain it: the one registered last wins
  EXPECT_EQ(Manager()->HotScrollBar(), Upper);
  MoveTo(150, 50);
  EXPECT_EQ(Manager()->HotScrollBar(), nullptr);

  // The right button on a bar is swallowed: the control never sees it.
  MoveTo(50, 108);
  Button(true, VK_RBUTTON);
  Button(false, VK_RBUTTON);
  EXPECT_EQ(FControl->Presses, 0);
  EXPECT_FALSE(Manager()->IsCapture());

  // The left button on the thumb of the lower bar (its thumb starts at 16): a drag under the capture,
  // also when the mouse leaves the bar, and no capture after the release.
  MoveTo(20, 108);
  Button(true);
  EXPECT_TRUE(Manager()->IsCapture());
  EXPECT_EQ(GetCapture(), FControl->Handle());
  MoveTo(120, 60);
  EXPECT_EQ(Manager()->HotScrollBar(), Lower);
  EXPECT_GT(Lower->TgxScrollBarHelper::Position(), 0);
  Button(false);
  EXPECT_FALSE(Manager()->IsCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(FControl->Presses, 0);

  // A press beside the bars reaches the control.
  MoveTo(150, 50);
  Button(true);
  Button(false);
  EXPECT_EQ(FControl->Presses, 1);

  // A hot bar that goes away leaves the manager first; the mouse moving on and the tracking timer
  // reach nothing of it.
  MoveTo(50, 108);
  ASSERT_EQ(Manager()->HotScrollBar(), Lower);
  FControl->Bars.erase(FControl->Bars.begin());
  Lower->Free();
  EXPECT_EQ(Manager()->HotScrollBar(), nullptr);
  MoveTo(60, 108);
  FClock.Advance(50);
  Pump();
  EXPECT_EQ(Manager()->HotScrollBar(), nullptr);
}

// A drag whose window goes away: the window layer takes the capture from it first, which ends the drag;
// the new window holds no capture.
TEST_F(PaintedBars, DragEndsWithoutCaptureWhenTheWindowIsMadeAnew) {
  std::vector<TScrollCode> Codes;
  TgxControlScrollBarHelper* Bar = StartThumbDrag(Codes);
  ASSERT_TRUE(Manager()->IsCapture());
  FControl->DropWindow();
  FControl->HandleNeeded();
  Pump();
  EXPECT_FALSE(Manager()->IsCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Bar->ViewInfo()->PressedPart(), sbpNone);
  EXPECT_EQ(Codes.back(), scEndScroll);
  Button(false);
  EXPECT_EQ(GetCapture(), nullptr);
}

// A drag whose window goes away without being told of the capture loss: the manager watches the left
// button while the window is made anew. Still down, the new window takes the capture and the drag goes
// on until the release; released meanwhile, the check timer ends the drag and stops.
TEST_F(PaintedBars, ACheckTimerWatchesTheButtonWhileTheWindowOfADragIsMadeAnew) {
  for (const bool ReleasedMeanwhile : {false, true}) {
    SCOPED_TRACE(ReleasedMeanwhile ? "released while the window is gone" : "held");
    std::vector<TScrollCode> Codes;
    TgxControlScrollBarHelper* Bar = StartThumbDrag(Codes);
    ASSERT_TRUE(Manager()->IsCapture());
    EXPECT_EQ(Manager()->CheckCaptureTimer(), nullptr);
    FControl->SwallowCaptureChanged = true;
    FControl->DropWindow();
    FControl->SwallowCaptureChanged = false;
    ASSERT_NE(Manager()->CheckCaptureTimer(), nullptr);
    EXPECT_EQ(Manager()->CheckCaptureTimer()->Interval(), 100u);
    if (ReleasedMeanwhile) Button(false);
    FControl->HandleNeeded();
    Pump();
    FClock.Advance(250);
    Pump();
    if (!ReleasedMeanwhile) {
      EXPECT_TRUE(Manager()->IsCapture());
      EXPECT_EQ(GetCapture(), FControl->Handle());
      EXPECT_EQ(Bar->ViewInfo()->PressedPart(), sbpThumbnail);
      MoveTo(70, 108);
      EXPECT_GT(Bar->TgxScrollBarHelper::Position(), 0);
      Button(false);
      EXPECT_EQ(Manager()->CheckCaptureTimer(), nullptr); // freed with the capture
    } else {
      ASSERT_NE(Manager()->CheckCaptureTimer(), nullptr); // stopped in its tick, freed later
      EXPECT_FALSE(Manager()->CheckCaptureTimer()->Enabled());
      EXPECT_EQ(Bar->ViewInfo()->PressedPart(), sbpNone);
      ASSERT_FALSE(Codes.empty());
      EXPECT_EQ(Codes.back(), scEndScroll);
      FClock.Advance(250);
      Pump();
      EXPECT_EQ(Codes.back(), scEndScroll);
    }
    EXPECT_FALSE(Manager()->IsCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    FControl->Free();
    Pump();
    FControl = New<TPaintedBarsControl>(FForm);
    UseTestPainter(FControl->LookAndFeel());
  }
}

TEST_F(PaintedBars, BarsOfAControlWiderThanMessagePositionsGetTheRightPoints) {
  // 40000 pixels wide, shifted left so that its far end is on the form: the bar lies at x 39600 of the
  // control, beyond what a mouse message can carry.
  Show(Bounds(-39500, 10, 40000, 150));
  TgxControlScrollBarHelper* Bar = FControl->AddBar(sbHorizontal, Bounds(39600, 100, 300, 16));
  FControl->Invalidate();
  Pump();
  EXPECT_EQ(PixelAt(39600 + 2, 103), FaceColor(gxbsNormal));
  EXPECT_EQ(PixelAt(39600 + 100, 108), kTrackColor);

  MoveTo(39600 + 292, 108); // the right arrow
  EXPECT_EQ(Manager()->HotScrollBar(), Bar);
  Button(true);
  EXPECT_EQ(Bar->TgxScrollBarHelper::Position(), 1);
  Button(false);
  // The thumb (now 19..46 of the bar) dragged by 50 pixels: MulDiv(91, 69 - 16, 241) = 20, and the
  // thumb, hot under the mouse, snaps to MulDiv(241, 20, 91) = 53 into the track.
  MoveTo(39600 + 20, 108);
  Button(true);
  MoveTo(39600 + 70, 108);
  Button(false);
  EXPECT_EQ(Bar->TgxScrollBarHelper::Position(), 20);
  EXPECT_EQ(Bar->ViewInfo()->ThumbnailBounds().Left, 39600 + 16 + 53);
  FControl->Update();
  EXPECT_EQ(PixelAt(39600 + 80, 108), FaceColor(gxbsHot));
}

} // namespace
