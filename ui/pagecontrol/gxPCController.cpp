#include "ui/pagecontrol/gxPCController.h"

#include "platform/window/WinUser.h"
#include "ui/pagecontrol/gxPCLayout.h"

void TgxCustomTabControlHitTest::Create(TgxCustomTabControlController* AController) {
  TObject::Create();
  FController = AController;
}

void TgxCustomTabControlHitTest::Update(TShiftState AShift, const TPoint& APoint) {
  FShift = AShift;
  FHitPoint = APoint;
  Recalculate();
}

void TgxCustomTabControlHitTest::Recalculate() {
  Clear();
  if (TgxCustomTabControlViewInfo* V = FController ? FController->ViewInfo() : nullptr)
    V->CalculateHitTest(this);
}

void TgxCustomTabControlHitTest::Clear() {
  FFlags = 0;
  FHitObject = nullptr;
  FHitTab = nullptr;
}

void TgxCustomTabControlHitTest::SetBitState(Integer AIndex, bool AValue) {
  if (AValue)
    FFlags |= 1u << AIndex;
  else
    FFlags &= ~(1u << AIndex);
}

void TgxCustomTabControlController::Create(TObject* AOwner) {
  TObject::Create();
  FOwner = AOwner;
  FIControl = dynamic_cast<IgxTabControl*>(AOwner);
  FHitTest = New<TgxCustomTabControlHitTest>(this);
}

void TgxCustomTabControlController::Destroy() {
  FreeAndNil(FHitTest);
  FIControl = nullptr;
  Inherited::Destroy();
}

TgxCustomTabControlViewInfo* TgxCustomTabControlController::ViewInfo() const {
  return FIControl ? FIControl->GetViewInfo() : nullptr;
}

TgxCustomTabControlProperties* TgxCustomTabControlController::Properties() const {
  return FIControl ? FIControl->GetProperties() : nullptr;
}

HWND TgxCustomTabControlController::GetControlHandle() {
  auto* Control = FIControl ? dynamic_cast<TWinControl*>(FIControl->GetControl()) : nullptr;
  return Control && Control->HandleAllocated() ? Control->Handle() : nullptr;
}

TPoint TgxCustomTabControlController::GetMouseCursorPos() {
  const HWND Handle = GetControlHandle();
  if (!Handle) return TPoint();
  POINT P{};
  GetCursorPos(&P);
  ScreenToClient(Handle, &P);
  return TPoint(P);
}
