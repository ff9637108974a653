// The animation stepping on the fake clock, and a golden image of a form holding the tree view, the
// rich edit, bitmap buttons and the animation.
#include <gtest/gtest.h>

#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"
#include "tests/support/GoldenImage.h"

namespace {

// Runs an animation and a form of mixed controls in a headless window and judges them by their
// pixels. The fixture installs its own clock before it builds a borderless form, so time moves
// only when a test advances it. Tests place controls, show the form and pump messages before they
// look at the window. Teardown frees the form, drains the queue and unhooks the clock last, since
// the clock dies with the fixture.
class ComCtrlsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&clock);
    form = New<TForm>(Application);
    form->SetPosition(poDesigned);
    form->SetBorderStyle(bsNone);
    form->SetBoundsRect(Bounds(40, 40, 460, 300));
  }
  void TearDown() override {
    FreeObject(form);
    Application->ProcessMessages();
    SetClock(nullptr);
  }
  template <class T> T* Place(const TRect& R) {
    T* c = New<T>(form);
    c->SetBoundsRect(R);
    c->SetParent(form);
    return c;
  }
  // Left and Top are relative to the parent, so C must sit directly on the form. The cast does not
  // resolve system colours, so Color has to be a plain RGB value such as clNavy.
  int Count(TControl* C, TColor Color) {
    int n = 0;
    for (int y = 0; y < C->Height(); ++y)
      for (int x = 0; x < C->Width(); ++x)
        n += KxHeadlessWindowPixel(form->Handle(), C->Left() + x, C->Top() + y) ==
             static_cast<COLORREF>(Color);
    return n;
  }
  TFakeClock clock;
  TForm* form = nullptr;
};

TEST_F(ComCtrlsFormTest, AnimationStepsOnTheClockOnlyWhileActive) {
  auto* anim = Place<TAnimate>(Bounds(10, 10, 60, 60));
  anim->SetCommonAVI(aviCopyFiles);
  EXPECT_EQ(anim->Width(), 272);
  // Choosing the clip widened the control to 272, so the small bounds are set again; the pixel
  // positions below count on them.
  anim->SetBoundsRect(Bounds(10, 10, 60, 60));
  form->Show();
  Application->ProcessMessages();
  EXPECT_EQ(Count(anim, clNavy), 0); // inactive: nothing but the background
  anim->SetActive(true);
  Application->ProcessMessages();
  int dot = Count(anim, clNavy);
  EXPECT_GT(dot, 4);
  // Point (30, 8) lies 22 pixels above the centre of the 60 by 60 control. Subtracting the form's
  // origin gives window coordinates: 10 + 30 = 40 and 10 + 8 = 18.
  TPoint top = anim->ClientToScreen(TPoint(30, 30 - 22)), o = form->ClientToScreen(TPoint(0, 0));
  EXPECT_EQ(KxHeadlessWindowPixel(form->Handle(), top.X - o.X, top.Y - o.Y), static_cast<COLORREF>(clNavy));
  // One step more than a full cycle: the frame is back at 0 at step FrameCount and ends at 1, so
  // the top pixel is no longer navy afterwards.
  for (int step = 1; step <= TAnimate::FrameCount + 1; ++step) {
    clock.Advance(TAnimate::FrameInterval);
    Application->ProcessMessages();
    EXPECT_EQ(anim->Frame(), step % TAnimate::FrameCount) << step;
  }
  EXPECT_NE(KxHeadlessWindowPixel(form->Handle(), top.X - o.X, top.Y - o.Y), static_cast<COLORREF>(clNavy));
  EXPECT_EQ(Count(anim, clNavy), dot);
  anim->SetActive(false);
  clock.Advance(10 * TAnimate::FrameInterval);
  Application->ProcessMessages();
  EXPECT_EQ(anim->Frame(), 0);
  EXPECT_EQ(Count(anim, clNavy), 0);
}

TEST_F(ComCtrlsFormTest, RemainingControlsFormMatchesItsGoldenImage) {
  auto* tree = Place<TTreeView>(Bounds(8, 8, 200, 180));
  TTreeNode* queues = tree->Items()->AddChild(nullptr, u"Queues");
  TTreeNode* sales = tree->Items()->AddChild(queues, u"Sales");
  tree->Items()->AddChild(sales, u"North");
  tree->Items()->AddChild(queues, u"Support");
  tree->Items()->Add(queues, u"Archive")->SetHasChildren(true);
  queues->Expand(true);
  tree->SetSelected(sales);
  auto* rich = Place<TRichEdit>(Bounds(216, 8, 236, 120));
  rich->SetReadOnly(true);
  rich->DefAttributes()->SetName(u"Arial");
  rich->DefAttributes()->SetSize(10);
  rich->Lines()->SetText(u"{\\rtf1{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue160;}"
                         u"\\b Licence\\b0\\par Plain text, \\cf1 red\\cf0 , \\i italic\\i0 , \\ul underlined"
                         u"\\ul0\\par\\fs28\\cf2 Larger blue\\par}");
  auto* ok = Place<TBitBtn>(Bounds(216, 140, 80, 26));
  ok->SetKind(bkOK);
  auto* cancel = Place<TBitBtn>(Bounds(304, 140, 80, 26));
  cancel->SetKind(bkCancel);
  auto* help = Place<TBitBtn>(Bounds(216, 174, 80, 40));
  help->SetKind(bkHelp);
  help->SetLayout(blGlyphTop);
  auto* anim = Place<TAnimate>(Bounds(320, 200, 60, 60));
  // This test never advances the clock, so the animation holds its frame and the image is
  // repeatable.
  anim->SetActive(true);
  form->Show();
  tree->SetFocus();
  Application->ProcessMessages();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(form->Handle()), "remaining_controls_form.png"));
}

} // namespace
