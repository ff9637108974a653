/*
 * Lets several parties watch one window's messages by replacing its procedure once and keeping the
 * handlers in a chain. Add finds or makes the chain for a control or handle; a helper saves the
 * window's own procedure, which becomes the first element, and routes messages into the chain. A
 * message enters at the last element and moves toward the first as handlers call DefaultProc. Raw
 * windows share one static procedure, which finds its helper in a map keyed by handle. The
 * controllers live in one lazily made state that the finalizer closes.
 */
#include "ui/foundation/gxControlsWindowProc.h"

#include <map>

#include "platform/window/WinUser.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/kxCore.h"

namespace {

// Finalized outlasts the two objects: once it is set, the accessors answer null instead of making
// them again.
struct TUnitState {
  TgxWindowProcController* Controller = nullptr;
  TgxDesignController* Designer = nullptr;
  bool Registered = false;
  bool Finalized = false;
};

// The state; the first use enters the shut-down in the units loader.
TUnitState& Unit() {
  static TUnitState S;
  if (!S.Registered && !S.Finalized) {
    // Raised before the loader is asked, so registration is tried once even when kxUnitsLoader
    // gives none.
    S.Registered = true;
    if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &gxControlsWindowProcFinalize);
  }
  return S;
}

// The subclassing objects of raw windows, found by the procedure that every subclassed window shares.
std::map<HWND, TgxWin32SubclassingHelper*>& SubclassedWindows() {
  static std::map<HWND, TgxWin32SubclassingHelper*> M;
  return M;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Chains

void TgxWindowProcLinkedObject::DefaultProc(TMessage& Message) {
  // With the window's own procedure W and registrations A then B, a message goes to B, B's
  // DefaultProc reaches A, and A's reaches W. W has no previous element, so the message ends
  // there.
  auto* P = static_cast<TgxWindowProcLinkedObject*>(Prev());
  if (P && P->FWindowProc) P->FWindowProc(Message);
}

void TgxWindowProcLinkedObjectList::Destroy() {
  // The helper holds the saved procedure, so the window gets it back before the helper is freed.
  if (FHelper) {
    FHelper->RestoreDefaultProc();
    FreeAndNil(FHelper);
  }
  Inherited::Destroy();
}

TgxDoublyLinkedObject* TgxWindowProcLinkedObjectList::CreateLinkedObject() {
  return FHelper->CreateLinkedObject();
}

void TgxWindowProcLinkedObjectList::Initialize() {
  // Storing comes first because it fills DefaultWindowProc; added to the still empty chain, that
  // procedure becomes the element where DefaultProc calls end.
  FHelper->StoreAndReplaceDefaultProc([this](TMessage& Message) { WndProc(Message); });
  AddProc(FHelper->DefaultWindowProc());
}

void TgxWindowProcLinkedObjectList::WndProc(TMessage& Message) {
  // The procedure may unregister itself and free this chain: nothing here is touched afterwards.
  if (auto* L = static_cast<TgxWindowProcLinkedObject*>(Last())) {
    // WindowProc answers a reference into the element, so a copy is called, which stays valid if
    // the element is freed during the call.
    TWndMethod Proc = L->WindowProc();
    if (Proc) Proc(Message);
  }
}

TgxWindowProcLinkedObject* TgxWindowProcLinkedObjectList::AddProc(const TWndMethod& AWindowProc) {
  auto* Result = static_cast<TgxWindowProcLinkedObject*>(Add());
  Result->SetWindowProc(AWindowProc);
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// Subclassing a control of the forms library

void TgxVCLSubclassingHelper::Create(TControl* AControl) {
  FControl = AControl;
}

TgxWindowProcLinkedObject* TgxVCLSubclassingHelper::CreateLinkedObject() {
  auto* Result = New<TgxWindowProcLinkedObject>();
  Result->FControl = FControl;
  return Result;
}

// Needs the control alive, so the chain has to go before its control does.
void TgxVCLSubclassingHelper::RestoreDefaultProc() {
  FControl->SetWindowProc(FDefaultWindowProc);
}

void TgxVCLSubclassingHelper::StoreAndReplaceDefaultProc(const TWndMethod& AWndProc) {
  FDefaultWindowProc = FControl->WindowProc();
  FControl->SetWindowProc(AWndProc);
}

// ---------------------------------------------------------------------------------------------------
// Subclassing a raw window

void TgxWin32SubclassingHelper::Create(HWND AHandle) {
  FHandle = AHandle;
}

void TgxWin32SubclassingHelper::Destroy() {
  auto It = SubclassedWindows().find(FHandle);
  if (It != SubclassedWindows().end() && It->second == this) SubclassedWindows().erase(It);
  Inherited::Destroy();
}

TgxWindowProcLinkedObject* TgxWin32SubclassingHelper::CreateLinkedObject() {
  auto* Result = New<TgxWindowProcLinkedObject>();
  Result->FHandle = FHandle;
  return Result;
}

void TgxWin32SubclassingHelper::RestoreDefaultProc() {
  // The window may already be gone when its chain is freed, and then only the map entry is left to
  // remove.
  if (FAPIWndProc && IsWindow(FHandle)) kxSetWindowProc(FHandle, FAPIDefaultWndProc);
  SubclassedWindows().erase(FHandle);
  FAPIWndProc = nullptr;
}

void TgxWin32SubclassingHelper::StoreAndReplaceDefaultProc(const TWndMethod& AWndProc) {
  FChainProc = AWndProc;
  FAPIWndProc = &TgxWin32SubclassingHelper::APIWndProc;
  // Entered before the procedure is replaced, so that APIWndProc can find this helper from its
  // first message on.
  SubclassedWindows()[FHandle] = this;
  FAPIDefaultWndProc = kxSetWindowProc(FHandle, FAPIWndProc);
  FDefaultWindowProc = [this](TMessage& Message) { DefaultWndProc(Message); };
}

void TgxWin32SubclassingHelper::DefaultWndProc(TMessage& Message) {
  Message.Result = CallWindowProcW(FAPIDefaultWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}

LRESULT TgxWin32SubclassingHelper::APIWndProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  auto It = SubclassedWindows().find(AWnd);
  if (It == SubclassedWindows().end()) return DefWindowProcW(AWnd, AMsg, AWParam, ALParam);
  TMessage Message(AMsg, AWParam, ALParam);
  TWndMethod Proc = It->second->FChainProc; // the chain may be freed while the message runs
  Proc(Message);
  return Message.Result;
}

// ---------------------------------------------------------------------------------------------------
// Controller

void TgxWindowProcController::Create() {
  FWindowProcObjects = New<TgxObjectList>(true);
}

void TgxWindowProcController::Destroy() {
  if (FWindowProcObjects) {
    // Newest chains first, so that windows subclassed twice get their procedures back in order.
    for (Integer I = FWindowProcObjects->Count() - 1; I >= 0; --I)
      FWindowProcObjects->FreeAndDelete(I);
    FreeAndNil(FWindowProcObjects);
  }
  Inherited::Destroy();
}

TgxWindowProcLinkedObjectList* TgxWindowProcController::NewChain(TgxWindowProcLinkedObjectList* AList) {
  FWindowProcObjects->Add(AList);
  AList->Initialize();
  return AList;
}

TgxWindowProcLinkedObject* TgxWindowProcController::Add(TControl* AControl, const TWndMethod& AWindowProc) {
  if (!AControl) return nullptr;
  TgxWindowProcLinkedObjectList* List = GetControlWindowProcObjects(AControl);
  // A second registration for the same control extends the existing chain, so the control's
  // procedure is replaced just once.
  if (!List) {
    List = New<TgxWindowProcLinkedObjectList>();
    List->FControl = AControl;
    List->FHelper = New<TgxVCLSubclassingHelper>(AControl);
    NewChain(List);
  }
  return List->AddProc(AWindowProc);
}

TgxWindowProcLinkedObject* TgxWindowProcController::Add(HWND AHandle, const TWndMethod& AWindowProc) {
  if (!AHandle) return nullptr;
  TgxWindowProcLinkedObjectList* List = GetControlWindowProcObjects(AHandle);
  if (!List) {
    List = New<TgxWindowProcLinkedObjectList>();
    List->FHandle = AHandle;
    List->FHelper = New<TgxWin32SubclassingHelper>(AHandle);
    NewChain(List);
  }
  return List->AddProc(AWindowProc);
}

void TgxWindowProcController::Remove(TgxWindowProcLinkedObject*& AWindowProcObject) {
  if (!AWindowProcObject) return;
  // The element carries the control or the handle that its helper was made with, and that decides
  // which lookup finds its chain.
  TgxWindowProcLinkedObjectList* List = AWindowProcObject->Control()
                                            ? GetControlWindowProcObjects(AWindowProcObject->Control())
                                            : GetControlWindowProcObjects(AWindowProcObject->Handle());
  if (!List) return;
  List->Remove(AWindowProcObject);
  AWindowProcObject = nullptr;
  // When first and last are the same, only the window's own procedure remains; freeing the chain
  // then puts it back.
  if (List->First() == List->Last()) FWindowProcObjects->FreeAndRemove(List);
}

TgxWindowProcLinkedObjectList* TgxWindowProcController::GetControlWindowProcObjects(TControl* AControl) {
  for (Integer I = 0; I < FWindowProcObjects->Count(); ++I) {
    auto* List = static_cast<TgxWindowProcLinkedObjectList*>(FWindowProcObjects->Items(I));
    if (List->FControl && List->FControl == AControl) return List;
  }
  return nullptr;
}

TgxWindowProcLinkedObjectList* TgxWindowProcController::GetControlWindowProcObjects(HWND AHandle) {
  for (Integer I = 0; I < FWindowProcObjects->Count(); ++I) {
    auto* List = static_cast<TgxWindowProcLinkedObjectList*>(FWindowProcObjects->Items(I));
    // Chains of controls are passed over, so a raw registration on a control's handle gets a chain
    // of its own.
    if (!List->FControl && List->FHandle && List->FHandle == AHandle) return List;
  }
  return nullptr;
}

TgxWindowProcController* gxWindowProcController() {
  TUnitState& S = Unit();
  if (!S.Controller && !S.Finalized) S.Controller = New<TgxWindowProcController>();
  return S.Controller;
}

// ---------------------------------------------------------------------------------------------------
// Design controller

void TgxDesignController::DesignerModified(TComponent* AForm) {
  // The state flag stops recursion: if SetDesignerModified leads back here, the inner call returns
  // at once.
  if (IsDesignerModifiedLocked() || FState.Contains(dsDesignerModifying)) return;
  FState.Include(dsDesignerModifying);
  // Runs on an exception too, which would otherwise leave the flag set and block later calls.
  auto Done = Finally([this] { FState.Exclude(dsDesignerModifying); });
  SetDesignerModified(AForm);
}

void TgxDesignController::LockDesignerModified() {
  ++FLockDesignerModifiedCount;
}

void TgxDesignController::UnLockDesignerModified() {
  if (FLockDesignerModifiedCount > 0) --FLockDesignerModifiedCount;
}

TgxDesignController* DesignController() {
  TUnitState& S = Unit();
  if (!S.Designer && !S.Finalized) S.Designer = New<TgxDesignController>();
  return S.Designer;
}

void gxControlsWindowProcFinalize() {
  TUnitState& S = Unit();
  // Set before the frees, so a destructor that asks an accessor cannot cause a new controller to
  // be made.
  S.Finalized = true;
  FreeAndNil(S.Controller);
  FreeAndNil(S.Designer);
}
