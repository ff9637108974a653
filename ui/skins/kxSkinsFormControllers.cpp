#include "ui/skins/kxSkinsFormControllers.h"

TCustomForm* TkxSkinCustomFormController::Form() const {
  return TkxSkinFormHelper::GetForm(FHandle);
}

TkxSkinLookAndFeelPainter* TkxSkinFormController::FindLookAndFeelPainter() {
  TkxSkinControllersList* AList = kxSkinControllersList();
  return AList ? AList->CanSkinForm(Form()) : nullptr;
}

bool TkxSkinFormController::GetCanUseSkin() {
  return TkxSkinFormHelper::CanUseSkin(Form());
}

TkxSkinWinController* TkxSkinFormMDIClientController::FindMasterController() {
  TkxSkinSkinnedControlsControllers* AList = SkinnedControlsControllers();
  HWND AFrame = FHandle ? GetParent(FHandle) : nullptr;
  return AList && AFrame ? AList->GetControllerByHandle(AFrame) : nullptr;
}

bool TkxSkinFormMDIClientController::GetUseSkin() {
  return Inherited::GetUseSkin() && Master() && Master()->UseSkin();
}

bool TkxSkinFormHelper::CanUseSkin(TCustomForm* AForm) {
  return AForm && AForm->HandleAllocated() && SendMessageW(AForm->Handle(), kxSkinsMsgRefuseSkin, 0, 0) == 0;
}

TCustomForm* TkxSkinFormHelper::GetForm(HWND AWnd) {
  return dynamic_cast<TCustomForm*>(FindControl(AWnd));
}
