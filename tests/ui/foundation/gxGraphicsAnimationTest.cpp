// Animated images on the graphics unit's controller: an ImageMagick GIF steps its frames on the fake
// clock at each frame's delay, stops where its frame stays, and frees its timer with the controller.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Streams.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/TestSupport.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGraphics.h"

namespace {

class ImageAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CheckGdiPlus());
    SetClock(&clock_);
    InitGraphics();
    const std::string Path = kxtest::MakeTempDir("gpanimation") + "/anim.gif";
    const std::string Cmd = "OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1 convert -delay 10 -size 3x3 xc:red "
                            "-delay 20 xc:lime -delay 30 xc:blue -loop 0 '" +
                            Path + "' 2>&1";
    ASSERT_EQ(0, std::system(Cmd.c_str())) << Cmd;
    Gif = kxtest::ReadFileBytes(Path);
  }
  TkxGPImage* Load() {
    TMemoryStream* S = New<TMemoryStream>();
    S->WriteBuffer(Gif.data(), static_cast<Integer>(Gif.size()));
    S->SetPosition(0);
    TkxGPImage* Image = New<TkxGPImage>(static_cast<TStream*>(S));
    S->Free();
    return Image;
  }
  void Run(Integer AMilliseconds) {
    clock_.Advance(AMilliseconds);
    KxHeadlessProcessMessages();
  }
  static TgxTimer* TimerOf(TkxGPImage* AImage) {
    auto* Controller = dynamic_cast<TkxImageAnimationController*>(AImage->AnimationController());
    return Controller ? Controller->Timer() : nullptr;
  }
  TFakeClock clock_;
  std::string Gif;
};

TEST_F(ImageAnimation, StepsFramesAtTheirDelays) {
  EXPECT_EQ(ImageAnimationControllerClass, TkxImageAnimationController::StaticClass());
  TkxGPImage* Image = Load();
  Image->StartAnimation();
  ASSERT_NE(TimerOf(Image), nullptr);
  EXPECT_TRUE(Image->AnimationController()->IsTimerActive());
  struct Step {
    Integer Wait;
    Cardinal Frame;
    Cardinal NextInterval;
  };
  // Frame 0 shows 100 ms, frame 1 200 ms, frame 2 300 ms, then it wraps.
  const Step kSteps[] = {{99, 0, 100}, {1, 1, 200}, {199, 1, 200}, {1, 2, 300}, {300, 0, 100}, {100, 1, 200}};
  for (const Step& S : kSteps) {
    Run(S.Wait);
    EXPECT_EQ(Image->ActiveFrame(), S.Frame) << S.Wait;
    ASSERT_NE(TimerOf(Image), nullptr);
    EXPECT_EQ(TimerOf(Image)->Interval(), S.NextInterval) << S.Wait;
  }
  // Destroying the image frees the running controller and its timer.
  const std::size_t Running = ActiveTimerList()->size();
  Image->Free();
  EXPECT_EQ(ActiveTimerList()->size(), Running - 1);
}

TEST_F(ImageAnimation, StopsWhenTheFrameStays) {
  TkxGPImage* Image = Load();
  Image->SetAnimationLoop(bFalse);
  const std::size_t Before = ActiveTimerList()->size();
  Image->StartAnimation();
  EXPECT_EQ(ActiveTimerList()->size(), Before + 1);
  Run(100);
  Run(200);
  EXPECT_EQ(Image->ActiveFrame(), 2u);
  ASSERT_NE(Image->AnimationController(), nullptr);
  Run(300);
  EXPECT_EQ(Image->ActiveFrame(), 2u);
  EXPECT_EQ(Image->AnimationController(), nullptr);
  EXPECT_EQ(ActiveTimerList()->size(), Before);

  // Stopping by hand frees the timer as well.
  Image->SetActiveFrame(0);
  Image->StartAnimation();
  Image->StopAnimation();
  EXPECT_EQ(ActiveTimerList()->size(), Before);
  Image->Free();
}

} // namespace
