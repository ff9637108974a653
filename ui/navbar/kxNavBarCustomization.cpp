#include "ui/navbar/kxNavBarCustomization.h"

#include <algorithm>

#include "ui/foundation/gxControls.h"
#include "ui/foundation/kxCore.h"
#include "ui/navbar/kxNavBar.h"

// ---------------------------------------------------------------------------------------------------
// The form

void TkxNavBarCustomCustomizationForm::Init() {
  SetBorderStyle(Parent() ? bsNone : bsSizeToolWin);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  if (FNavBar) Font()->Assign(FNavBar->Font());
  SetColor(clBtnFace);
}

void TkxNavBarCustomCustomizationForm::DoClose(TCloseAction& Action) {
  Inherited::DoClose(Action);
  Action = caFree;
}

void TkxNavBarCustomCustomizationForm::EndUpdate() {
  --FLockCount;
  RefreshItems();
}

void TkxNavBarCustomCustomizationForm::RefreshItems() {
  if (FLockCount == 0) DoRefreshItems();
}

void TkxNavBarCustomCustomizationForm::CreateControls() {
  DoCreateControls();
  Localize();
}

bool TkxNavBarCustomCustomizationForm::ProcessDropItem(TObject* ATarget, Integer X, Integer Y) {
  const bool AResult = CanProcessDropItem(ATarget, X, Y);
  if (AResult) DoProcessDropItem(ATarget, X, Y);
  return AResult;
}

void TkxNavBarCustomCustomizationForm::SetNavBar(TkxCustomNavBar* Value) {
  if (FNavBar == Value) return;
  FNavBar = Value;
  if (!Value) return;
  TRect R = Value->Customization()->FormBounds();
  if (gxRectIsNull(R)) {
    R = BoundsRect();
    Value->Customization()->CalculateFormBounds(R);
  }
  SetBoundsRect(R);
  Init();
}

// ---------------------------------------------------------------------------------------------------
// The customization object

void TkxNavBarCustomization::Destroy() {
  SetVisible(false);
  Inherited::Destroy();
}

void TkxNavBarCustomization::CalculateFormBounds(TRect& R) {
  const TRect N = gxGetWindowRect(NavBar());
  const TRect W = GetDesktopWorkArea(N.TopLeft());
  const Integer AWidth = R.Width(), AHeight = R.Height();
  if (W.Right - N.Right < AWidth && W.Right - N.Right < N.Left - W.Left)
    R.Left = N.Left - AWidth;
  else
    R.Left = N.Right;
  R.Top = (N.Top + N.Bottom - AHeight) / 2;
  R.Left = std::max(R.Left, W.Left);
  R.Left = std::min(R.Left, W.Right - AWidth);
  R.Top = std::min(R.Top, W.Bottom - AHeight);
  R.Top = std::max(R.Top, W.Top);
  R.Right = R.Left + AWidth;
  R.Bottom = R.Top + AHeight;
}

TClass TkxNavBarCustomization::GetFormClass() {
  TkxNavBarCustomizeFormManager* AManager = kxNavBarCustomizeFormManager();
  return AManager ? AManager->GetDefaultCustomizationFormClass() : nullptr;
}

void TkxNavBarCustomization::CreateForm() {
  TClass AClass = GetFormClass();
  if (!AClass) return;
  FForm = NewOf<TkxNavBarCustomCustomizationForm>(AClass, static_cast<TComponent*>(nullptr));
  FForm->FreeNotification(NavBar());
  FForm->SetNavBar(NavBar());
  FForm->CreateControls();
  FForm->RefreshItems();
  FForm->BeforeShow();
  FForm->Show();
}

void TkxNavBarCustomization::SetVisible(bool Value) {
  if (Value == Visible()) return;
  if (Value)
    CreateForm();
  else
    FreeAndNil(FForm);
}

void TkxNavBarCustomization::RefreshItems() {
  if (FForm) FForm->RefreshItems();
}

void TkxNavBarCustomization::DesignSelectionChanged(TPersistent* AComponent) {
  if (FForm) FForm->DesignSelectionChanged(AComponent);
}

// ---------------------------------------------------------------------------------------------------
// The registry

namespace {

TkxNavBarCustomizeFormManager* FManager = nullptr;
bool FManagerFinalized = false;

} // namespace

void TkxNavBarCustomizeFormManager::Unregister(TClass AClass) {
  FList.erase(std::remove(FList.begin(), FList.end(), AClass), FList.end());
}

TkxNavBarCustomizeFormManager* kxNavBarCustomizeFormManager() {
  if (!FManager && !FManagerFinalized) {
    FManager = New<TkxNavBarCustomizeFormManager>();
    if (TkxUnitsLoader* ALoader = kxUnitsLoader())
      ALoader->AddUnit(nullptr, &kxNavBarCustomizeFormManagerFinalize);
  }
  return FManager;
}

void kxNavBarRegisterCustomizationFormClass(TClass AClass) {
  if (TkxNavBarCustomizeFormManager* AManager = kxNavBarCustomizeFormManager()) AManager->Register(AClass);
}

void kxNavBarUnregisterCustomizationFormClass(TClass AClass) {
  if (TkxNavBarCustomizeFormManager* AManager = kxNavBarCustomizeFormManager()) AManager->Unregister(AClass);
}

void kxNavBarCustomizeFormManagerFinalize() {
  FManagerFinalized = true;
  FreeAndNil(FManager);
}
