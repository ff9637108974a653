// The skinned-forms engine: the controllers' base, their lists, the skin controllers, the helper window,
// the hook and the flat scroll-bar replacements.
#include "ui/skins/kxSkinsForm.h"

#include "platform/forms/AllocHWnd.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FlatSB.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxHooks.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsFormControllers.h"
#include "ui/skins/kxSkinsFormStdControls.h"

bool IsDesigning = false;
// Null until StartUp sets it; while it is null, InternalInitializeEngine finds no class and
// attaches nothing.
TkxSkinGetControllerClassForWindowProc kxSkinGetControllerClassForWindowProc = nullptr;

namespace {

// These three live from RegisterAssistants to UnregisterAssistants and are null outside that span.
// Skin components and controllers can be used while the engine is down, so their methods test the
// pointers first.
TkxSkinControllersList* FSkinControllersList = nullptr;
TkxSkinWinControllerHelper* FSkinHelper = nullptr;
TkxSkinSkinnedControlsControllers* FSkinnedControlsControllers = nullptr;
// The flat scroll-bar functions installed before start-up.
TFlatSBSetScrollPos FSavedSetScrollPos = nullptr;
TFlatSBSetScrollInfo FSavedSetScrollInfo = nullptr;
bool FEngineStarted = false;

String WindowClassName(HWND AWnd) {
  if (!AWnd) return String();
  Char ABuffer[256] = {};
  // GetClassNameW returns 0 when it fails, which gives an empty string that matches none of the
  // class names compared below.
  int ALength = GetClassNameW(AWnd, ABuffer, 256);
  return String(ABuffer, static_cast<std::size_t>(ALength > 0 ? ALength : 0));
}

void RegisterAssistants() {
  // The old functions are saved before being replaced, because My_SetScrollPos and
  // My_SetScrollInfo call on through the saved pointers. Saved afterwards, they would hold the
  // replacements, which would then call themselves.
  FSavedSetScrollPos = FlatSB_SetScrollPos;
  FSavedSetScrollInfo = FlatSB_SetScrollInfo;
  FlatSB_SetScrollPos = &My_SetScrollPos;
  FlatSB_SetScrollInfo = &My_SetScrollInfo;
  FSkinControllersList = New<TkxSkinControllersList>();
  FSkinHelper = New<TkxSkinWinControllerHelper>();
  kxSetHook(htWndProc, &kxSkinsWndProcHook);
  // True makes the list the owner of its controllers, the case in which Clear frees them one by
  // one.
  FSkinnedControlsControllers = New<TkxSkinSkinnedControlsControllers>(true);
}

void UnregisterAssistants() {
  FlatSB_SetScrollPos = FSavedSetScrollPos;
  FlatSB_SetScrollInfo = FSavedSetScrollInfo;
  // The hook goes before the objects it uses, so that no window gets a controller while they are
  // being freed.
  kxReleaseHook(&kxSkinsWndProcHook);
  // Cleared while FSkinnedControlsControllers is still set, since each controller's Destroy
  // reaches the remaining ones through it to drop itself as their master.
  FSkinnedControlsControllers->Clear();
  FreeAndNil(FSkinControllersList);
  FreeAndNil(FSkinnedControlsControllers);
  FreeAndNil(FSkinHelper);
}

void StartUp() {
  kxSkinGetControllerClassForWindowProc = &kxSkinGetControllerClassForWindow;
  RegisterAssistants();
}

void ShutDown() {
  // No helper means that StartUp has not run or that the engine is already down, so there is
  // nothing to undo.
  if (!FSkinHelper) return;
  UnregisterAssistants();
}

} // namespace

TkxSkinControllersList* kxSkinControllersList() {
  return FSkinControllersList;
}

TkxSkinWinControllerHelper* SkinHelper() {
  return FSkinHelper;
}

TkxSkinSkinnedControlsControllers* SkinnedControlsControllers() {
  return FSkinnedControlsControllers;
}

void kxSkinsFormInitialize() {
  if (FEngineStarted) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  if (!ALoader) return;
  // Set only once a loader was found, so a call made too early leaves the way open for a later
  // one.
  FEngineStarted = true;
  ALoader->AddUnit(&StartUp, &ShutDown);
}

void kxSkinsFormFinalize() {
  if (!FEngineStarted) return;
  FEngineStarted = false;
  if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->RemoveUnit(&ShutDown);
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinWinController

void TkxSkinWinController::Create(HWND AHandle) {
  // The base class hooks nothing yet: FCanUseSkin is still false and no painter is known.
  // InitializeEngine calls RefreshControllerAndUpdate after listing the controller, and that
  // decides.
  SetHandle(AHandle);
}

void TkxSkinWinController::Destroy() {
  // Dependants forget this controller first, as their LookAndFeelPainter would otherwise follow a
  // pointer to a freed master. SetHandle(nullptr) then leaves the window's chain, and with no
  // handle its Update neither hooks nor redraws.
  MasterDestroyed();
  EndMouseTracking(this);
  SetHandle(nullptr);
  Inherited::Destroy();
}

TkxSkinWinController* TkxSkinWinController::FindMasterController() {
  TCustomForm* AForm = FWinControl ? GetParentForm(FWinControl) : nullptr;
  if (!AForm || !AForm->HandleAllocated() || !FSkinnedControlsControllers) return nullptr;
  TkxSkinWinController* AResult = FSkinnedControlsControllers->GetControllerByHandle(AForm->Handle());
  // A form's own controller can find itself here. As its own master it would send
  // LookAndFeelPainter into endless recursion, so it gets none.
  return AResult == this ? nullptr : AResult;
}

bool TkxSkinWinController::GetCanUseSkin() {
  return FSkinControllersList && FSkinControllersList->CanSkinControl(FWinControl);
}

bool TkxSkinWinController::GetUseSkin() {
  // FCanUseSkin is the answer stored by the last RefreshController, whereas the painter is read
  // through the master on each call. A changed answer of the skin controllers therefore takes
  // effect only after a refresh.
  return FCanUseSkin && LookAndFeelPainter() != nullptr;
}

void TkxSkinWinController::DefWndProc(TMessage& Message) {
  if (IsHooked()) FWindowProcObject->DefaultProc(Message);
}

void TkxSkinWinController::MasterDestroyed() {
  if (FSkinnedControlsControllers) FSkinnedControlsControllers->NotifyMasterDestroying(this);
}

void TkxSkinWinController::HookWndProc() {
  // Update may run many times for one window; leaving first keeps a single link in the chain, and
  // also takes the controller out when the skin is no longer available.
  UnHookWndProc();
  if (!FHandle || !IsHookAvailable()) return;
  // The procedure captures this controller's address, so the controller must be unhooked before it
  // is freed; Destroy sees to that.
  TWndMethod AProc = [this](TMessage& Message) { WndProc(Message); };
  if (FWinControl)
    FWindowProcObject = gxWindowProcController()->Add(FWinControl, AProc);
  else
    FWindowProcObject = gxWindowProcController()->Add(FHandle, AProc);
}

void TkxSkinWinController::UnHookWndProc() {
  // IsHooked also needs FHandle, so this has to run while the old handle is still set. SetHandle
  // and ReleaseHandle unhook before they change it; the other way round the link would stay in the
  // chain.
  if (!IsHooked()) return;
  if (TgxWindowProcController* AController = gxWindowProcController()) AController->Remove(FWindowProcObject);
  FWindowProcObject = nullptr;
}

bool TkxSkinWinController::IsMDIChildWindow(HWND AWnd) {
  auto* AForm = dynamic_cast<TCustomForm*>(FindControl(AWnd));
  return AForm && AForm->FormStyle() == fsMDIChild;
}

bool TkxSkinWinController::IsMDIClientWindow(HWND AWnd) {
  return AWnd && SameText(WindowClassName(AWnd), u"MDICLIENT");
}

bool TkxSkinWinController::IsMessageDlgWindow(HWND AWnd) {
  const String AClassName = WindowClassName(AWnd);
  return SameText(AClassName, u"TMessageForm") || SameText(AClassName, u"TForm");
}

bool TkxSkinWinController::IsSkinActive(HWND AWnd) {
  // Once the engine is down the answer is false, so the scroll-bar replacements then pass the
  // redraw flag on unchanged.
  if (!FSkinnedControlsControllers) return false;
  TkxSkinWinController* AController = FSkinnedControlsControllers->GetControllerByHandle(AWnd);
  return AController && AController->UseSkin();
}

void TkxSkinWinController::InitializeEngine(TClass AClass, HWND AWnd) {
  if (!FSkinnedControlsControllers || FSkinnedControlsControllers->GetControllerByHandle(AWnd)) return;
  // When a control makes its window anew, its controller may still be listed, with handle 0 if
  // FinalizeEngine kept it. That controller is given the new window, so the control does not end
  // up with two.
  TkxSkinWinController* AController = FSkinnedControlsControllers->GetControllerByControl(FindControl(AWnd));
  if (AController) {
    AController->SetHandle(AWnd);
  } else {
    AController = NewOf<TkxSkinWinController>(AClass, AWnd);
    FSkinnedControlsControllers->Add(AController);
  }
  // Done after listing and for both branches: it looks up the master and painter, asks whether the
  // skin may be used, and only then hooks by those answers.
  AController->RefreshControllerAndUpdate();
}

void TkxSkinWinController::FinalizeEngine(HWND AWnd) {
  if (!FSkinnedControlsControllers) return;
  TkxSkinWinController* AController = FSkinnedControlsControllers->GetControllerByHandle(AWnd);
  if (!AController) return;
  // A controller kept past its window waits for its control's next window: none comes for a window
  // without a control or from a control being destroyed, and the control would be gone under it.
  TWinControl* AControl = AController->WinControl();
  const bool AKeep =
      !AController->CanFinalizeEngine() && AControl && !AControl->ComponentState().Contains(csDestroying);
  if (!AKeep) {
    // Taken off the list before it is freed, so that the walk over the list made by its own
    // Destroy does not meet it.
    FSkinnedControlsControllers->Remove(AController);
    AController->Free();
  } else {
    AController->ReleaseHandle();
  }
}

void TkxSkinWinController::ReleaseHandle() {
  // Does not go through SetHandle, which would look the control up from the null handle and lose
  // FWinControl. GetControllerByControl needs that field to find this controller again.
  UnHookWndProc();
  EndMouseTracking(this);
  FHandle = nullptr;
}

void TkxSkinWinController::InvalidateNC() {
  if (FHandle) kxRecalculateNonClientPart(FHandle);
}

void TkxSkinWinController::RefreshController() {
  FMaster = FindMasterController();
  FLookAndFeelPainter = FindLookAndFeelPainter();
  FCanUseSkin = GetCanUseSkin();
}

void TkxSkinWinController::Update() {
  // Hooking comes first so that the non-client recalculation asked for by Refresh already passes
  // through this controller's WndProc.
  HookWndProc();
  Refresh();
  // With graphic children the redraw is carried out at once; otherwise the window is only marked
  // invalid and painted later.
  RedrawWindow(HasGraphicChildren());
}

TkxSkinLookAndFeelPainter* TkxSkinWinController::LookAndFeelPainter() const {
  // Follows the chain of masters up to the one that has none. For a button on a form, the form
  // controller's painter is returned and the button's own FLookAndFeelPainter is ignored.
  return FMaster ? FMaster->LookAndFeelPainter() : FLookAndFeelPainter;
}

bool TkxSkinWinController::HasGraphicChildren() const {
  if (!FWinControl) return false;
  for (Integer I = 0; I < FWinControl->ControlCount(); ++I)
    if (!dynamic_cast<TWinControl*>(FWinControl->Controls(I))) return true;
  return false;
}

void TkxSkinWinController::RedrawWindow(bool AUpdateNow) {
  if (!FHandle) return;
  UINT AFlags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
  if (AUpdateNow) AFlags |= RDW_UPDATENOW;
  gxRedrawWindow(FHandle, AFlags);
}

void TkxSkinWinController::SetHandle(HWND AHandle) {
  UnHookWndProc();
  FHandle = AHandle;
  // A window without a control, such as an MDI client, leaves this null, and HookWndProc then
  // hooks by handle.
  FWinControl = FindControl(AHandle);
  Update();
}

void TkxSkinWinController::RefreshControllerAndUpdate() {
  RefreshController();
  Update();
}

// ---------------------------------------------------------------------------------------------------
// Lists of controllers

TkxSkinWinController* TkxSkinWinControllerList::GetControllerByControl(TWinControl* AControl) const {
  // Controllers of windows without a control hold null too, so a null search would return one of
  // those.
  if (!AControl) return nullptr;
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->WinControl() == AControl) return Items(I);
  return nullptr;
}

TkxSkinWinController* TkxSkinWinControllerList::GetControllerByHandle(HWND AHandle) const {
  if (!AHandle) return nullptr; // not the controllers whose window has gone
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Handle() == AHandle) return Items(I);
  return nullptr;
}

void TkxSkinWinControllerList::Refresh() {
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->RefreshController();
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->Update();
}

void TkxSkinSkinnedControlsControllers::Clear() {
  if (!OwnObjects()) {
    Inherited::Clear();
    return;
  }
  // Works from the last item to the first: with three items, indexes 2, 1 and 0 go in turn. While
  // item 2 is being freed, its NotifyMasterDestroying walks only items 0 and 1, both still alive.
  while (Count() > 0) {
    TObject* AItem = TgxObjectList::Items(Count() - 1);
    Delete(Count() - 1);
    FreeObject(AItem);
  }
}

void TkxSkinSkinnedControlsControllers::NotifyMasterDestroying(TkxSkinWinController* AMaster) {
  // A dependant whose master is cleared falls back on its own painter until its next
  // RefreshController looks for a master again.
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->FMaster == AMaster) Items(I)->FMaster = nullptr;
}

void TkxSkinSkinnedControlsControllers::Refresh(HWND AHandle) {
  Refresh(GetControllerByHandle(AHandle));
}

void TkxSkinSkinnedControlsControllers::Refresh(TkxSkinWinController* AController) {
  if (!AController) return;
  // The temporary list does not own its items, so the controllers outlive it. For a form with two
  // skinned buttons it holds three: the form first, then both buttons. Controllers whose master is
  // one of those buttons would not be included.
  TOwned<TkxSkinWinControllerList> AList = MakeOwned<TkxSkinWinControllerList>(false);
  AList->Add(AController);
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Master() == AController) AList->Add(Items(I));
  AList->Refresh();
}

// ---------------------------------------------------------------------------------------------------
// Skin controllers

void TkxSkinControllerBase::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // A component created while the engine is down is not registered, and StartUp does not look for
  // it later. Its Changed then has no effect.
  if (!FSkinControllersList) return;
  FSkinControllersList->Add(this);
  RefreshSkinnedControls();
}

void TkxSkinControllerBase::Destroy() {
  // Leaves the list before the refresh, so the controllers ask only the skin controllers that
  // remain. One that was never registered gives a negative index and causes no refresh.
  if (FSkinControllersList && FSkinControllersList->Remove(this) >= 0) RefreshSkinnedControls();
  Inherited::Destroy();
}

void TkxSkinControllerBase::Changed() {
  // Setting a property on an unregistered component just stores the value, since its answers are
  // not being asked for.
  if (FSkinControllersList && FSkinControllersList->IndexOf(this) >= 0) RefreshSkinnedControls();
}

void TkxSkinControllerBase::RefreshSkinnedControls() {
  if (FSkinnedControlsControllers) FSkinnedControlsControllers->Refresh();
}

void TkxSkinControllerBase::DoPopupSystemMenu(TWinControl*, HMENU) {}
void TkxSkinControllerBase::DoSkinControl(TWinControl*, bool&) {}
void TkxSkinControllerBase::DoSkinForm(TCustomForm*, String&, bool&) {}

void TkxSkinController::SetSkinName(const String& AValue) {
  // An equal value ends here, because Changed would refresh and redraw every controlled window.
  if (FSkinName == AValue) return;
  FSkinName = AValue;
  Changed();
}

void TkxSkinController::SetUseSkins(bool AValue) {
  if (FUseSkins == AValue) return;
  FUseSkins = AValue;
  Changed();
}

void TkxSkinController::DoPopupSystemMenu(TWinControl* AControl, HMENU ASysMenu) {
  if (OnPopupSysMenu) OnPopupSysMenu(this, AControl, ASysMenu);
}

void TkxSkinController::DoSkinControl(TWinControl* AControl, bool& AUseSkin) {
  if (OnSkinControl) OnSkinControl(this, AControl, AUseSkin);
}

void TkxSkinController::DoSkinForm(TCustomForm* AForm, String& ASkinName, bool& AUseSkins) {
  // Both incoming answers are overwritten, so neither the defaults nor a controller asked earlier
  // show through. OnSkinForm starts from this component's own values and has the last word.
  ASkinName = FSkinName;
  AUseSkins = FUseSkins;
  if (OnSkinForm) OnSkinForm(this, AForm, ASkinName, AUseSkins);
}

bool TkxSkinControllersList::IsActive(Integer AIndex) const {
  return !Items(AIndex)->ComponentState().Contains(csDestroying);
}

String TkxSkinControllersList::GetDefaultSkinName() {
  TgxLookAndFeel* ARoot = RootLookAndFeel();
  return ARoot ? ARoot->SkinName() : String();
}

bool TkxSkinControllersList::GetDefaultUseSkins() {
  TgxLookAndFeel* ARoot = RootLookAndFeel();
  return gxUseSkins && ARoot && !ARoot->NativeStyle();
}

bool TkxSkinControllersList::CanSkinControl(TWinControl* AControl) {
  bool AResult = AControl != nullptr;
  if (!AResult) return false;
  // A refusal is handed on to the next item, which may turn it back to true; the first true ends
  // the search. If the last item sets false and the one before it has no OnSkinControl, the answer
  // stays false. With no active item it stays true, but GetUseSkin still needs a painter.
  for (Integer I = Count() - 1; I >= 0; --I) {
    if (!IsActive(I)) continue;
    Items(I)->DoSkinControl(AControl, AResult);
    if (AResult) break;
  }
  return AResult;
}

TkxSkinLookAndFeelPainter* TkxSkinControllersList::CanSkinForm(TCustomForm* AForm) {
  if (!AForm) return nullptr;
  // The root look-and-feel's values serve items that leave the answer alone, as
  // TkxSkinControllerBase does.
  bool AUseSkins = GetDefaultUseSkins();
  String ASkinName = GetDefaultSkinName();
  TkxSkinLookAndFeelPainter* APainter = nullptr;
  for (Integer I = Count() - 1; I >= 0; --I) {
    if (!IsActive(I)) continue;
    Items(I)->DoSkinForm(AForm, ASkinName, AUseSkins);
    // A name without a skin painter does not end the search. The next item is asked, and it
    // receives the name and flag as the previous one left them.
    if (AUseSkins && GetSkinPainter(ASkinName, APainter)) return APainter;
  }
  return nullptr;
}

void TkxSkinControllersList::DoPopupSystemMenu(TWinControl* AControl, HMENU ASysMenu) {
  for (Integer I = 0; I < Count(); ++I)
    if (IsActive(I)) Items(I)->DoPopupSystemMenu(AControl, ASysMenu);
}

bool TkxSkinControllersList::GetSkinPainter(const String& AName, TkxSkinLookAndFeelPainter*& APainter) {
  // Cleared first, so the caller holds null whenever false is returned. A painter registered under
  // the name that is not a skin painter also counts as not found.
  APainter = nullptr;
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  TgxCustomLookAndFeelPainter* AFound = nullptr;
  if (!AManager || !AManager->GetPainter(AName, AFound)) return false;
  APainter = dynamic_cast<TkxSkinLookAndFeelPainter*>(AFound);
  return APainter != nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The helper window and the hook

void TkxSkinWinControllerHelper::Create() {
  FHandle = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
}

void TkxSkinWinControllerHelper::Destroy() {
  DeallocateHWnd(FHandle);
  FHandle = nullptr;
  Inherited::Destroy();
}

void TkxSkinWinControllerHelper::WndProc(TMessage& Message) {
  // The deferred request for an MDI client comes back here with the client's handle in LParam. It
  // goes straight to the internal method, because InitializeEngine would post it again.
  if (Message.Msg == kxSkinsMsgAttachMDIClient)
    InternalInitializeEngine(reinterpret_cast<HWND>(Message.LParam));
  else
    Message.Result = DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TkxSkinWinControllerHelper::InitializeEngine(HWND AWnd) {
  // A window that does not know the message normally answers 0 through DefWindowProc and so
  // accepts a controller.
  if (SendMessageW(AWnd, kxSkinsMsgRefuseController, 0, 0) != 0) return;
  if (TkxSkinWinController::IsMDIClientWindow(AWnd))
    PostMessageW(FHandle, kxSkinsMsgAttachMDIClient, 0, reinterpret_cast<LPARAM>(AWnd));
  else
    InternalInitializeEngine(AWnd);
}

void TkxSkinWinControllerHelper::InternalInitializeEngine(HWND AWnd) {
  TClass AClass = nullptr;
  if (AWnd) {
    // The helper window is this process's own.
    DWORD AProcessId = 0, AOwnProcessId = 0;
    // If the window has gone since a deferred request was posted, its process id stays 0, differs
    // from the helper's, and no controller is attached.
    GetWindowThreadProcessId(AWnd, &AProcessId);
    GetWindowThreadProcessId(FHandle, &AOwnProcessId);
    if (AProcessId == AOwnProcessId && kxSkinGetControllerClassForWindowProc)
      AClass = kxSkinGetControllerClassForWindowProc(AWnd);
  }
  if (!AClass) return;
  TkxSkinWinController::InitializeEngine(AClass, AWnd);
  // Posted rather than sent, so the window handles it from its message queue after the current
  // call, often its WM_CREATE, has finished.
  PostMessageW(AWnd, kxSkinsMsgControllerAttached, 0, 0);
}

void TkxSkinWinControllerHelper::FinalizeEngine(HWND AWnd) {
  TkxSkinWinController::FinalizeEngine(AWnd);
  ChildChanged(AWnd);
}

void TkxSkinWinControllerHelper::ChildChanged(HWND AWnd) {
  // Expects two levels: the child's parent is the MDI client, and the client's parent is the
  // frame. For other windows the class test fails and no message is posted.
  HWND AParent = GetParent(AWnd);
  if (!TkxSkinWinController::IsMDIClientWindow(AParent)) return;
  if (HWND AFrame = GetParent(AParent)) PostMessageW(AFrame, kxSkinsMsgMDIChildChanged, 0, 0);
}

void kxSkinsWndProcHook(Integer, WPARAM, LPARAM lParam, LRESULT&) {
  if (IsDesigning || !FSkinHelper) return;
  const auto* AMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (!AMessage) return;
  const HWND AWnd = AMessage->hwnd;
  switch (AMessage->message) {
  case WM_CREATE:
  // WM_MDICREATE is addressed to the MDI client, so AWnd is the client and not the new child. A
  // client that already has a controller keeps it.
  case WM_MDICREATE:
    FSkinHelper->InitializeEngine(AWnd);
    break;
  case WM_DESTROY:
    // Whatever its WParam: the window is going, and a controller kept for it would stay hooked to a dead
    // window and refuse a controller to the next window given the same handle.
    FSkinHelper->FinalizeEngine(AWnd);
    break;
  case WM_MDIDESTROY:
    // Names in WParam the child of the MDI client that goes: the client stays.
    if (AMessage->wParam == 0) FSkinHelper->FinalizeEngine(AWnd);
    break;
  case WM_CHILDACTIVATE:
  // This reaches both the client and its children. For the client itself ChildChanged does
  // nothing, as its parent is the frame and not an MDI client.
  case WM_MDIACTIVATE:
    FSkinHelper->ChildChanged(AWnd);
    break;
  case kxSkinsMsgRefreshController:
    FSkinnedControlsControllers->Refresh(AWnd);
    break;
  default:
    break;
  }
}

// ---------------------------------------------------------------------------------------------------
// Controller classes and flat scroll bars

bool kxSkinCanSkinControl(TWinControl* AControl) {
  // The cast of a null control gives null, so such a control falls through to the test below and
  // yields false.
  if (auto* ASupport = dynamic_cast<IkxSkinSupport2*>(AControl)) return ASupport->IsSkinnable();
  return AControl != nullptr;
}

TClass kxSkinGetControllerClassForWindow(HWND AWnd) {
  // Tested before the control lookup, since an MDI client window may have no control and would be
  // turned away there.
  if (TkxSkinWinController::IsMDIClientWindow(AWnd)) return TkxSkinFormMDIClientController::StaticClass();
  TWinControl* AControl = FindControl(AWnd);
  if (!AControl || !kxSkinCanSkinControl(AControl)) return nullptr;
  TClass AResult = nullptr;
  if (dynamic_cast<TCustomForm*>(AControl)) AResult = TkxSkinFormController::StaticClass();
  if (dynamic_cast<TCustomCheckBox*>(AControl)) AResult = TkxSkinCheckBoxController::StaticClass();
  // Here the class must match exactly, so a descendant of TButton gets no controller, whereas the
  // casts above accept descendants as well. Each later match replaces an earlier one.
  if (AControl->ClassType() == TButton::StaticClass()) AResult = TkxSkinButtonController::StaticClass();
  if (AControl->ClassType() == TRadioButton::StaticClass())
    AResult = TkxSkinRadioButtonController::StaticClass();
  if (AControl->ClassType() == TPanel::StaticClass()) AResult = TkxSkinPanelController::StaticClass();
  return AResult;
}

int My_SetScrollPos(HWND AWnd, int ABar, int APos, BOOL ARedraw) {
  // For a skinned window ARedraw TRUE becomes FALSE: the position is still passed on, but the
  // platform is told not to paint the bar over the skin. A FALSE from the caller stays FALSE.
  const BOOL ARedrawNow = ARedraw && !TkxSkinWinController::IsSkinActive(AWnd) ? TRUE : FALSE;
  return (FSavedSetScrollPos ? FSavedSetScrollPos : &SetScrollPos)(AWnd, ABar, APos, ARedrawNow);
}

int My_SetScrollInfo(HWND AWnd, int ABar, LPCSCROLLINFO AScrollInfo, BOOL ARedraw) {
  const BOOL ARedrawNow = ARedraw && !TkxSkinWinController::IsSkinActive(AWnd) ? TRUE : FALSE;
  // The plain SetScrollInfo stands in when no earlier function was saved, so the call works before
  // start-up too.
  return (FSavedSetScrollInfo ? FSavedSetScrollInfo : &SetScrollInfo)(AWnd, ABar, AScrollInfo, ARedrawNow);
}
