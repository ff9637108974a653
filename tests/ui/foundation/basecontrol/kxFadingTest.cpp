// The fader on the fake clock: frames blended from the normal to the hot picture, a fade reversed half-way
// starting from the frame on screen, the queue of at most ten fades, the transitions that start and stop
// fades, elements that go away while fading, options, and the alpha correction of the pictures.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/basecontrol/kxFading.h"

namespace {

constexpr Integer kSize = 4;
constexpr Byte kNormal = 100;
constexpr Byte kHot = 200;

// An element of kSize x kSize pixels, grey kNormal when normal and grey kHot when hot, that counts the
// fader's calls of DrawFadeImage.
class TFadingBox : public TkxFadingObjectHelper, public IkxFadingObjectFadingOptions {
  KX_CLASS(TFadingBox, TkxFadingObjectHelper)
 public:
  bool CanFade() override { return true; }
  void DrawFadeImage() override { ++Repaints; }
  void GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) override {
    AFadeOutImage = Picture(kNormal, HotSize);
    AFadeInImage = Picture(kHot, kSize);
  }
  TkxFadingOptions* GetFadingOptions() override { return Options; }

  Integer Repaints = 0;
  Integer HotSize = kSize;
  TkxFadingOptions* Options = nullptr;

 private:
  static TgxBitmap* Picture(Byte AGrey, Integer ASize) {
    auto* B = New<TgxBitmap32>(kSize, ASize, true);
    FillRectByColor(B->Canvas()->Handle(), TRect(0, 0, kSize, ASize),
                    static_cast<TColor>(RGB(AGrey, AGrey, AGrey)));
    return B;
  }
};

class Fader : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&FClock);
    kxFader()->SetState(fasEnabled);
    ASSERT_TRUE(kxFader()->IsReady());
  }
  void TearDown() override {
    kxFader()->Clear();
    kxFader()->SetState(fasDefault);
  }
  // Ticks of the fader's 10 ms timer.
  void Tick(Integer ACount = 1) {
    for (Integer I = 0; I < ACount; ++I) {
      FClock.Advance(10);
      KxHeadlessProcessMessages();
    }
  }
  // The grey of the frame the fader draws for the box; -1 when it has none.
  static Integer FrameGrey(TFadingBox* ABox) {
    paintertest::Surface S(kSize, kSize, clBlack);
    if (!ABox->DrawImage(S.Canvas()->Handle(), TRect(0, 0, kSize, kSize))) return -1;
    return GetRValue(S.Pixel(1, 1));
  }
  TFakeClock FClock;
};

TEST_F(Fader, FadeInBlendsFrameByFrameAndEndsOneTickAfterTheLast) {
  TOwned<TFadingBox> Box(New<TFadingBox>());
  Box->FadeIn();
  // Four frames one tick apart: f = MulDiv(stage, 255, 4) / 255 of the hot picture.
  const Integer kFrames[] = {100, 125, 150, 175, 200};
  for (Integer Grey : kFrames) {
    EXPECT_EQ(FrameGrey(Box.get()), Grey);
    Tick();
  }
  EXPECT_FALSE(Box->Active());
  EXPECT_EQ(FrameGrey(Box.get()), -1);
  EXPECT_EQ(Box->Repaints, 6); // each of the five frames, and its going away
  EXPECT_FALSE(kxFader()->Timer()->Enabled());
}

TEST_F(Fader, FadeReversedHalfWayStartsFromTheFrameOnScreen) {
  TOwned<TFadingBox> Box(New<TFadingBox>());
  Box->CheckStartFading(gxbsNormal, gxbsHot);
  Tick(2);
  ASSERT_EQ(FrameGrey(Box.get()), 150);
  Box->CheckStartFading(gxbsHot, gxbsNormal);
  // The fade-out goes from the blended 150, not from the hot 200, back to 100 in 12 frames of 2 ticks.
  EXPECT_EQ(FrameGrey(Box.get()), 150);
  Tick(2);
  EXPECT_EQ(FrameGrey(Box.get()), 146); // MulDiv(1, 255, 12) = 21 parts of 255 towards 100
  Tick(2 * 11);
  EXPECT_EQ(FrameGrey(Box.get()), 100);
  Tick(2);
  EXPECT_FALSE(Box->Active());
}

TEST_F(Fader, EleventhFadePushesOutTheOldest) {
  std::vector<TOwned<TFadingBox>> Boxes;
  for (Integer I = 0; I < 11; ++I) {
    Boxes.emplace_back(New<TFadingBox>());
    Boxes.back()->FadeIn();
  }
  EXPECT_EQ(kxFader()->List()->Count(), 10);
  EXPECT_FALSE(Boxes[0]->Active());
  EXPECT_EQ(Boxes[0]->Repaints, 2); // its first frame, then the normal look again
  for (Integer I = 1; I < 11; ++I)
    EXPECT_TRUE(Boxes[I]->Active()) << I;
  EXPECT_TRUE(kxFader()->Timer()->Enabled());
}

TEST_F(Fader, StateChangesStartOrStopFades) {
  struct Case {
    TgxButtonState From, To;
    bool Fading;
  };
  const Case kCases[] = {
      {gxbsNormal, gxbsHot, true},       {gxbsDefault, gxbsHot, true},   {gxbsHot, gxbsNormal, true},
      {gxbsHot, gxbsPressed, false},     {gxbsHot, gxbsDisabled, false}, {gxbsPressed, gxbsHot, false},
      {gxbsNormal, gxbsDisabled, false},
  };
  for (const Case& C : kCases) {
    TOwned<TFadingBox> Box(New<TFadingBox>());
    Box->CheckStartFading(gxbsNormal, gxbsHot); // already fading in
    Box->CheckStartFading(C.From, C.To);
    EXPECT_EQ(Box->Active(), C.Fading) << C.From << " -> " << C.To;
  }
}

TEST_F(Fader, ElementsThatCannotFadeOrGoAwayLeaveNothingBehind) {
  // Pictures of two sizes: no fade.
  TOwned<TFadingBox> Uneven(New<TFadingBox>());
  Uneven->HotSize = kSize + 1;
  Uneven->FadeIn();
  EXPECT_FALSE(Uneven->Active());

  // A frame count of 0 switches fading off for the box.
  TOwned<TkxFadingOptions> Options(New<TkxFadingOptions>());
  Options->SetFadeInFrameCount(0);
  TOwned<TFadingBox> Off(New<TFadingBox>());
  Off->Options = Options.get();
  Off->FadeIn();
  EXPECT_FALSE(Off->Active());

  // A box freed while fading takes its element along without being called back.
  TFadingBox* Dying = New<TFadingBox>();
  Dying->FadeIn();
  ASSERT_EQ(kxFader()->List()->Count(), 1);
  Dying->Free();
  EXPECT_EQ(kxFader()->List()->Count(), 0);
  Tick(3);

  // Switched off: nothing fades.
  kxFader()->SetState(fasDisabled);
  TOwned<TFadingBox> Box(New<TFadingBox>());
  Box->FadeIn();
  EXPECT_FALSE(Box->Active());
}

TEST(FadingOptions, CountsAndDelaysAreClamped) {
  TOwned<TkxFadingOptions> O(New<TkxFadingOptions>());
  EXPECT_EQ(O->FadeInFrameCount(), 4);
  EXPECT_EQ(O->FadeInFrameDelay(), 15);
  EXPECT_EQ(O->FadeOutFrameCount(), 12);
  EXPECT_EQ(O->FadeOutFrameDelay(), 20);
  O->SetFadeInFrameCount(33);
  O->SetFadeOutFrameCount(-1);
  O->SetFadeInFrameDelay(9);
  O->SetFadeOutFrameDelay(301);
  TOwned<TkxFadingOptions> Copy(New<TkxFadingOptions>());
  Copy->Assign(O.get());
  EXPECT_EQ(Copy->FadeInFrameCount(), 32);
  EXPECT_EQ(Copy->FadeOutFrameCount(), 0);
  EXPECT_EQ(Copy->FadeInFrameDelay(), 10);
  EXPECT_EQ(Copy->FadeOutFrameDelay(), 300);
}

TEST(FadingHelper, OnlyBlackWithoutAlphaStaysTransparent) {
  TRGBColors Colors = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 9, 0}, {0, 0, 0, 7}, {5, 6, 7, 8}};
  TkxFadingHelper::CorrectAlphaChannel(Colors);
  const Byte kAlpha[] = {0, 255, 255, 7, 8};
  for (size_t I = 0; I < Colors.size(); ++I)
    EXPECT_EQ(Colors[I].rgbReserved, kAlpha[I]) << I;
  EXPECT_EQ(TkxFadingHelper::CheckColor(clBlack), static_cast<TColor>(RGB(1, 1, 1)));
  EXPECT_EQ(TkxFadingHelper::CheckColor(static_cast<TColor>(RGB(0, 0, 2))),
            static_cast<TColor>(RGB(0, 0, 2)));
}

} // namespace
