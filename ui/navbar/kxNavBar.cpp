#include "ui/navbar/kxNavBar.h"

#include "platform/runtime/Collections.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/kxCore.h"

void TkxNavBar::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBar;
  T.Object(u"OptionsStyle", &C::OptionsStyle);
}

void TkxCustomNavBar::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FOptionsStyle = New<TkxNavBarStyleOptions>(this);
  FOptionsStyle->SetOnChange([this](TObject*) { InvalidateAll(doRecreate); });
  SetBounds(Left(), Top(), 150, 300);
}

void TkxCustomNavBar::Destroy() {
  SetFocusedAccessibleObject(nullptr);
  FreeAndNil(FOptionsStyle);
  Inherited::Destroy();
}

void TkxCustomNavBar::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TkxNavBarStyleRepository* ARepository = FOptionsStyle->CustomStyleRepository();
  for (Integer I = 0; I < ARepository->Count(); ++I)
    if (ARepository->Items(I)->Owner() == Root) Proc(ARepository->Items(I));
}

void TkxCustomNavBar::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* AItem = dynamic_cast<TkxNavBarStyleItem*>(Child);
      AItem && AItem->Collection() == FOptionsStyle->CustomStyleRepository())
    AItem->SetIndex(Order);
  else
    Inherited::SetChildOrder(Child, Order);
}

void TkxCustomNavBar::AccessibleObjectOwnerObjectDestroyedNotification(
    TkxNavBarCustomAccessibilityHelper* AObject) {
  if (AObject && AObject == FFocusedAccessibleObject)
    std::exchange(FFocusedAccessibleObject, nullptr)->_Release();
}

void TkxCustomNavBar::InvalidateAll(TkxNavBarChangeType AType) {
  if (ComponentState().Contains(csLoading) || IsDestroying() || !HandleAllocated()) return;
  if (AType == doRecreate) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  Invalidate();
}

void TkxCustomNavBar::SetFocusedAccessibleObject(TkxNavBarCustomAccessibilityHelper* Value) {
  if (Value == FFocusedAccessibleObject) return;
  if (Value) Value->_AddRef();
  TkxNavBarCustomAccessibilityHelper* AOld = std::exchange(FFocusedAccessibleObject, Value);
  if (AOld) {
    if (AOld->IsOwnerObjectLive()) AOld->FocusedChanged(true);
    AOld->_Release();
  }
  if (FFocusedAccessibleObject && FFocusedAccessibleObject == Value) Value->FocusedChanged(true);
}

// ---------------------------------------------------------------------------------------------------
// Start-up

namespace {

void kxNavBarUnitInitialize() {
  RegisterClasses({TkxNavBarStyleItem::StaticClass(), TkxNavBar::StaticClass()});
}

void kxNavBarUnitFinalize() {
  UnRegisterClasses({TkxNavBarStyleItem::StaticClass(), TkxNavBar::StaticClass()});
}

} // namespace

void kxNavBarInitialize() {
  static bool AStarted = false;
  if (AStarted) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  if (!ALoader) return;
  AStarted = true;
  ALoader->AddUnit(&kxNavBarUnitInitialize, &kxNavBarUnitFinalize);
}
