// Frame stepping of animated images: the controller an image makes when it starts animating.
#include "platform/runtime/Finally.h"
#include "ui/foundation/kxGDIPlusClasses.h"

TClass ImageAnimationControllerClass = TkxGPImageCustomAnimationController::StaticClass();

void TkxGPImageCustomAnimationController::Create(TkxGPImage* AImage) {
  Inherited::Create();
  FImage = AImage;
}

void TkxGPImageCustomAnimationController::Destroy() {
  DeactivateTimer();
  Inherited::Destroy();
}

void TkxGPImageCustomAnimationController::TimerHandler(TObject*) {
  DeactivateTimer();
  // Stopping frees this controller: nothing of it is used afterwards.
  TkxGPImage* Image = FImage;
  const Cardinal Frame = Image->ActiveFrame();
  const auto Continue = [this, Image, Frame] {
    if (Image->ActiveFrame() == Frame)
      Image->StopAnimation();
    else
      ActivateTimer();
  };
  auto Cleanup = Finally([&] { Continue(); });
  Image->SetActiveFrame(static_cast<Integer>(Frame) + 1);
}

void TkxGPImage::StartAnimation() {
  if (FAnimationController) return;
  FAnimationController = NewOf<TkxGPImageCustomAnimationController>(ImageAnimationControllerClass, this);
  FAnimationController->ActivateTimer();
}

void TkxGPImage::StopAnimation() {
  FreeAndNil(FAnimationController);
}
