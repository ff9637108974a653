// The three hooks that close popups, the window relations they test, and the popup part of the
// container unit's start-up.
#include "platform/forms/Messages.h"
#include "platform/runtime/Finally.h"
#include "ui/editors/gxContainer.h"
#include "ui/editors/gxContainerPopupInternal.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/foundation/gxContainerRoutines.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxHooks.h"

// ---------------------------------------------------------------------------------------------------
// The mouse hook

namespace {

// Closes open popups, or shields them, in answer to window messages: one hook watches mouse
// presses, one the messages taken from the queue, one the calls to window procedures. They share
// the popup-visible controller, whose list runs from the oldest popup to the newest, and do their
// popup work only while it reports a visible one. A close changes that list, so the loops start
// over or stop after acting on a popup. Start-up installs the hooks through the units loader, and
// shut-down removes them before it frees the controller they read.
TgxPopupVisibleController* VisiblePopups() {
  TgxPopupVisibleController* AController = gxPopupVisibleController();
  return AController && AController->IsAnyVisible() ? AController : nullptr;
}

// A control whose destruction has begun counts as gone, just like a null pointer.
bool IsAlive(TWinControl* AControl) {
  return AControl && !AControl->ComponentState().Contains(csDestroying);
}

// Null when the popup has no owner control or the owner sits on no form, so callers test the
// result before using it.
TCustomForm* OwnerForm(TgxCustomPopupWindow* APopup) {
  return APopup->OwnerControl() ? GetParentForm(APopup->OwnerControl()) : nullptr;
}

// The first popup the click does not leave alone closes, when the click went to its owner's form (or
// that form is itself a popup no longer shown). True when it closed.
bool CloseOnMouseClick(TgxCustomPopupWindow* APopup, HWND AWnd, const MOUSEHOOKSTRUCT& AMouseHookStruct,
                       UINT AMsg, bool& AHandled) {
  TWinControl* AOwner = APopup->OwnerControl();
  auto* AOwnerPopup = dynamic_cast<TgxCustomPopupWindow*>(OwnerForm(APopup));
  // A popup nested in another popup that is already hidden closes wherever the click landed.
  // Otherwise the click must pass the check against the owner, and false ends the caller's scan.
  if (!CheckParentsNativeHandle(AOwner, AWnd) && !(AOwnerPopup && !AOwnerPopup->IsVisible())) return false;
  const TPoint APos(AMouseHookStruct.pt.x, AMouseHookStruct.pt.y);
  const TShiftState AShift = KeyboardStateToShiftState();
  bool AClickOnOwner = false;
  // Only a left press sent to the owner's own handle can count as a click on the owner. A press on
  // one of its child windows carries another handle and takes the ordinary path.
  if ((AMsg == WM_LBUTTONDOWN || AMsg == WM_LBUTTONDBLCLK) && AOwner && AOwner->HandleAllocated() &&
      AWnd == AOwner->Handle()) {
    // The hook reports the click in screen coordinates, so the owner's rectangle is built there
    // too: an origin of (200, 100) and a size of 120 by 24 give a rectangle ending at (320, 124).
    const TPoint AOrigin = AOwner->ClientToScreen(TPoint(0, 0));
    const TRect AScreenBounds(AOrigin.X, AOrigin.Y, AOrigin.X + AOwner->Width(),
                              AOrigin.Y + AOwner->Height());
    AClickOnOwner = AScreenBounds.Contains(APos);
    // Asked before CloseUp, while the popup is still open. The answer is left with the popup and
    // not put in AHandled, so the click can still reach the owner.
    if (AClickOnOwner)
      APopup->SetJustClosed(APopup->NeedIgnoreMouseMessageAfterCloseUp(AWnd, AMsg, AShift, APos));
  }
  {
    // While this flag is set, the window-procedure hook turns caption deactivation into WM_NULL.
    // The earlier value is put back, not plain false, so a nested close does not lift the lock of
    // the outer one.
    const bool APrevLocked = FCaptionInactivationLocked;
    FCaptionInactivationLocked = true;
    APopup->LockDeactivate(true);
    auto Unlock = Finally([&] {
      APopup->LockDeactivate(false);
      FCaptionInactivationLocked = APrevLocked;
    });
    if (!AClickOnOwner) AHandled = APopup->NeedIgnoreMouseMessageAfterCloseUp(AWnd, AMsg, AShift, APos);
    APopup->CloseUp();
  }
  // Closing can hide the owner or start its destruction. The click is then swallowed and not
  // delivered to a control that is no longer there for the user.
  if (AClickOnOwner && (!IsAlive(AOwner) || !AOwner->Visible())) AHandled = true;
  return true;
}

} // namespace

// Each pass steps over the skipped popups and tries only the first of the others, then starts
// again from the oldest. The scan ends when that popup declines the click, when all are skipped or
// when none is visible.
void CloseUnrelatedPopupsOnMouseClick(HWND AWnd, const MOUSEHOOKSTRUCT& AMouseHookStruct, UINT AMsg,
                                      bool& AHandled) {
  AHandled = false;
  TgxPopupVisibleController* AController = gxPopupVisibleController();
  bool AClosed = true;
  while (AClosed && AController && AController->IsAnyVisible()) {
    AClosed = false;
    for (Integer I = 0; I < AController->Count(); ++I) {
      TgxCustomPopupWindow* APopup = AController->Items(I);
      if (gxIsPopupSkippedOnClose(APopup, AWnd)) continue;
      AClosed = CloseOnMouseClick(APopup, AWnd, AMouseHookStruct, AMsg, AHandled);
      break;
    }
  }
}

void gxContainerMouseHook(Integer ACode, WPARAM AMsg, LPARAM AMouseHookStruct, LRESULT& AHookResult) {
  // With a code other than HC_ACTION the message has only been peeked at and stays in the queue.
  // Acting on it then would handle the same press twice.
  if (ACode != HC_ACTION || !VisiblePopups() || !IsMouseDownMessage(static_cast<UINT>(AMsg))) return;
  const auto& AStruct = *reinterpret_cast<const MOUSEHOOKSTRUCT*>(AMouseHookStruct);
  bool AHandled = false;
  CloseUnrelatedPopupsOnMouseClick(AStruct.hwnd, AStruct, static_cast<UINT>(AMsg), AHandled);
  // A nonzero result from a mouse hook keeps the press from its target window.
  if (AHandled) AHookResult = 1;
}

// ---------------------------------------------------------------------------------------------------
// The get-message hook: Alt combinations reach no menu while a popup is open, unless the popup takes them.

void gxContainerGetMessageHook(Integer ACode, WPARAM ARemove, LPARAM AMsg, LRESULT&) {
  // A message that is peeked at without removal comes by again later, so only the removing call
  // counts.
  if (ACode != HC_ACTION || ARemove != PM_REMOVE) return;
  auto* AMessage = reinterpret_cast<MSG*>(AMsg);
  if (!AMessage || AMessage->message != WM_SYSKEYDOWN) return;
  TgxPopupVisibleController* AController = VisiblePopups();
  if (!AController) return;
  // The newest popup is last in the list and alone decides about the key.
  TgxCustomPopupWindow* APopup = AController->Items(AController->Count() - 1);
  if ((APopup->CaptureFocus() && APopup->ModalMode()) ||
      APopup->IsSysKeyAccepted(static_cast<Word>(AMessage->wParam)))
    return;
  // The message has already left the queue, and the program will dispatch whatever the structure
  // holds. Rewriting it to WM_NULL drops the key, because window procedures ignore that message.
  AMessage->message = WM_NULL;
}

// ---------------------------------------------------------------------------------------------------
// The window-procedure hook

namespace {

// Closes the first popup (oldest first) that the test picks, again until none is picked; AfterClose runs
// for each popup closed.
template <class TTest, class TAfterClose = void (*)(TgxCustomPopupWindow*)>
void CloseEach(
    TgxPopupVisibleController* AController, TTest ATest,
    TAfterClose AAfterClose = [](TgxCustomPopupWindow*) {}) {
  bool AClosed = true;
  while (AClosed) {
    AClosed = false;
    for (Integer I = 0; I < AController->Count(); ++I) {
      TgxCustomPopupWindow* APopup = AController->Items(I);
      if (!ATest(APopup)) continue;
      APopup->CloseUp();
      // A popup may stay visible after CloseUp. The loop then ends, since the test could pick the
      // same popup forever.
      AClosed = !AController->IsVisible(APopup);
      if (AClosed) AAfterClose(APopup);
      break;
    }
  }
}

// The container's focus-changed handling, which it keeps for itself and its descendants.
struct TContainerAccess : TgxContainer {
  // Naming the member through the derived struct satisfies the protected access check, and the
  // resulting pointer still applies to a plain TgxContainer. No TContainerAccess object is ever
  // made.
  static void Call(TgxContainer* AContainer) { (AContainer->*(&TContainerAccess::FocusChanged))(); }
};

bool IsOwnerFormOf(HWND AWnd, TgxPopupVisibleController* AController) {
  for (Integer I = 0; I < AController->Count(); ++I) {
    TCustomForm* AForm = OwnerForm(AController->Items(I));
    if (AForm && AForm->HandleAllocated() && AForm->Handle() == AWnd) return true;
  }
  return false;
}

// Acts on one popup at most. The loop moves on only past popups that capture focus or have no live
// owner; the first other one settles the matter, whether it closes or not.
void WindowClosing(TgxPopupVisibleController* AController, HWND AWnd) {
  for (Integer I = 0; I < AController->Count(); ++I) {
    TgxCustomPopupWindow* APopup = AController->Items(I);
    TWinControl* AOwner = APopup->OwnerControl();
    if (APopup->HandleAllocated() && APopup->Handle() == AWnd) {
      HWND AAncestor = nullptr;
      // Looked up before the popup closes, because the owner or its handle may be gone afterwards.
      if (APopup->CaptureFocus() && IsAlive(AOwner) && AOwner->HandleAllocated())
        AAncestor = FindFirstNonChildParentWindow(AOwner->Handle());
      if (APopup->CloseQuery()) APopup->CloseUp();
      // The close request travels on to the window above the owner only if the popup did close. A
      // popup that refuses in CloseQuery stops it here.
      if (!APopup->IsVisible() && AAncestor) SendMessageW(AAncestor, WM_CLOSE, 0, 0);
      return;
    }
    if (APopup->CaptureFocus() || !IsAlive(AOwner)) continue;
    TCustomForm* AForm = OwnerForm(APopup);
    if (!AForm || !AForm->HandleAllocated() || AForm->Handle() == AWnd) APopup->CloseUp();
    return;
  }
}

void ApplicationDeactivated(TgxPopupVisibleController* AController) {
  CloseEach(
      AController,
      [](TgxCustomPopupWindow* APopup) {
        TCustomForm* AForm = OwnerForm(APopup);
        // Part of the test, so it runs for each popup examined, even one that stays open. The
        // message is posted, and the caption therefore changes after the current message is done.
        if (AForm && AForm->HandleAllocated()) PostMessageW(AForm->Handle(), WM_NCACTIVATE, FALSE, 0);
        // A popup that captures focus stays while its form is active, and a popup whose window is
        // disabled stays in either case.
        return (!APopup->CaptureFocus() || !IsFormActive(APopup)) && APopup->HandleAllocated() &&
               IsWindowEnabled(APopup->Handle());
      },
      [](TgxCustomPopupWindow* APopup) {
        if (auto* AContainer = dynamic_cast<TgxContainer*>(APopup->OwnerControl()))
          TContainerAccess::Call(AContainer);
      });
}

} // namespace

void gxContainerWndProcHook(Integer ACode, WPARAM, LPARAM ACallWndProcStruct, LRESULT&) {
  auto& AStruct = *reinterpret_cast<CWPSTRUCT*>(ACallWndProcStruct);
  // Comes ahead of the popup tests, so it applies even when no popup is open. The switch below
  // reads the message as the structure holds it after this call.
  if (TkxMessagesController* AMessages = kxMessagesController())
    AMessages->BlockLockedMessage(AStruct.hwnd, AStruct.message);
  TgxPopupVisibleController* AController = VisiblePopups();
  if (ACode != HC_ACTION || !AController) return;
  const HWND AWnd = AStruct.hwnd;
  switch (AStruct.message) {
  case WM_WINDOWPOSCHANGED:
    // This message also follows plain moves and resizes. The visibility test limits the closing to
    // an owner that is now hidden.
    CloseEach(AController, [AWnd](TgxCustomPopupWindow* APopup) {
      TWinControl* AOwner = APopup->OwnerControl();
      return AOwner && AOwner->HandleAllocated() && AOwner->Handle() == AWnd && !IsWindowVisible(AWnd);
    });
    break;
  case WM_NCACTIVATE:
    // The message with FALSE would draw the caption as inactive. Replacing it keeps the owner's
    // form looking active while its popup is open.
    if (AStruct.wParam == FALSE && (FCaptionInactivationLocked || IsOwnerFormOf(AWnd, AController)))
      AStruct.message = WM_NULL;
    break;
  case WM_GESTURE:
    AController->CloseUnRelated(AWnd);
    break;
  case WM_ACTIVATEAPP:
    if (AStruct.wParam == FALSE) ApplicationDeactivated(AController);
    break;
  case WM_DESTROY:
    for (Integer I = 0; I < AController->Count(); ++I) {
      TgxCustomPopupWindow* APopup = AController->Items(I);
      if (!APopup->HandleAllocated() || APopup->Handle() != AWnd) continue;
      APopup->Close();
      // Terminates the application only if the window goes while the popup component itself is not
      // being destroyed, and only if the popup asks for that.
      if (!APopup->Visible() && !APopup->ComponentState().Contains(csDestroying) &&
          APopup->TerminateOnDestroy() && Application)
        Application->Terminate();
      break;
    }
    break;
  case WM_CLOSE:
    WindowClosing(AController, AWnd);
    break;
  case WM_SHOWWINDOW:
    if (AStruct.wParam != FALSE) break;
    for (Integer I = 0; I < AController->Count(); ++I) {
      TgxCustomPopupWindow* APopup = AController->Items(I);
      TWinControl* AOwner = APopup->OwnerControl();
      if (IsAlive(AOwner) && AOwner->HandleAllocated() && APopup->HandleAllocated() &&
          IsRelatedWindow(AWnd, APopup->Handle())) {
        // Takes this popup and the newer ones: with four popups and a match at index 1, those at
        // 3, 2 and 1 close and the one at 0 stays. The list has then changed, so the loop must
        // end.
        gxClosePopupsDownTo(AController, I);
        break;
      }
    }
    break;
  default:
    break;
  }
}

// ---------------------------------------------------------------------------------------------------
// The unit

namespace {

bool FUnitStarted = false;

// Reports the owner of the oldest popup, the one at the bottom of any nesting, or null if that
// owner has no window yet.
HWND VisiblePopupOwnerWindow() {
  TgxPopupVisibleController* AController = VisiblePopups();
  if (!AController) return nullptr;
  TWinControl* AOwner = AController->Items(0)->OwnerControl();
  return AOwner && AOwner->HandleAllocated() ? AOwner->Handle() : nullptr;
}

void StartUp() {
  SetUsegxScrollBars();
  // Made now: making it creates windows, whose messages the window-procedure hook sees.
  kxMessagesController();
  kxSetHook(htWndProc, &gxContainerWndProcHook);
  kxSetHook(htGetMessage, &gxContainerGetMessageHook);
  kxSetHook(htMouse, &gxContainerMouseHook);
  gxGetParentWndForDocking = &GetPopupOwnerControl;
  gxRegisterVisiblePopupOwnerWindowProc(&VisiblePopupOwnerWindow);
}

// Undoes StartUp in reverse. The hooks must be gone before the controller is freed, because they
// ask for it on the messages they see.
void ShutDown() {
  gxRegisterVisiblePopupOwnerWindowProc(nullptr);
  gxGetParentWndForDocking = nullptr;
  kxReleaseHook(&gxContainerMouseHook);
  kxReleaseHook(&gxContainerGetMessageHook);
  kxReleaseHook(&gxContainerWndProcHook);
  gxPopupVisibleControllerFinalize();
}

} // namespace

void gxContainerPopupInitialize() {
  if (FUnitStarted) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  if (!ALoader) return;
  // Set only once a loader exists, so a call that came too early can be repeated.
  FUnitStarted = true;
  ALoader->AddUnit(&StartUp, &ShutDown);
}

void gxContainerPopupFinalize() {
  if (!FUnitStarted) return;
  FUnitStarted = false;
  // The unit is named by its ShutDown function alone, so this must be the same function that was
  // given to AddUnit.
  if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->RemoveUnit(&ShutDown);
}
