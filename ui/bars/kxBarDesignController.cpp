// The bar suite's design controller: its state flags and the open quick-customization pop-up.
#include "ui/bars/kxBarDesignController.h"

#include "ui/bars/kxBarControls.h"

namespace {

TkxBarDesignController* GController = nullptr;

} // namespace

TkxBarDesignController* BarDesignController() {
  if (!GController && !kxBarUnitIsFinalized()) GController = New<TkxBarDesignController>();
  return GController;
}

void kxBarFreeDesignController() {
  FreeAndNil(GController);
}

void TkxBarDesignController::Destroy() {
  if (FQuickControl) FQuickControl->OnDestroy = FPrevQuickControlDestroy;
  FQuickControl = nullptr;
  Inherited::Destroy();
}

void TkxBarDesignController::ShowQuickControl(TCustomkxBarControl* APopupControl, TkxBarPainter* APainter) {
  if (FQuickControl && FQuickControl != APopupControl) FQuickControl->OnDestroy = FPrevQuickControlDestroy;
  FQuickControl = APopupControl;
  if (!APopupControl) return;
  FPrevQuickControlDestroy = APopupControl->OnDestroy;
  APopupControl->OnDestroy = [this](TObject* Sender) { QuickControlDestroy(Sender); };
  APopupControl->SetPainter(APainter);
}

void TkxBarDesignController::QuickControlDestroy(TObject* Sender) {
  TNotifyEvent Prev = FPrevQuickControlDestroy;
  FQuickControl = nullptr;
  FPrevQuickControlDestroy = nullptr;
  if (Prev) Prev(Sender);
}
