// The image animation controller with a real timer: one shared timer per animated image, running at the
// delay of the frame on show.
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGraphics.h"

void TkxImageAnimationController::Destroy() {
  DeactivateTimer();
  Inherited::Destroy();
}

void TkxImageAnimationController::ActivateTimer() {
  if (FTimer) return;
  // The handler frees the timer while it runs, so the closure only passes the call on.
  FTimer = gxCreateTimer([this](TObject* Sender) { TimerHandler(Sender); },
                         static_cast<Cardinal>(FImage->GetAnimationFrameDelay()), true);
}

void TkxImageAnimationController::DeactivateTimer() {
  FreeAndNil(FTimer);
}

bool TkxImageAnimationController::IsTimerActive() {
  return FTimer && FTimer->Enabled();
}
