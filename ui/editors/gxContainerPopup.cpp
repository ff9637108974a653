/*
 * Keeps the list of shown popups and carries a popup through its life. Popup measures and places
 * the window, registers it, shows it and, when it captures the focus in modal mode, pumps messages
 * until it closes; CloseUp takes it off the list, hides it and hands the focus back. Visibility
 * means membership of that list, not the state of the window, and the closing walks and the
 * deactivation code work on the same list. The controller is made on first use and not again after
 * finalization, so its getter can answer null. An owner control with a visible window has to be
 * set before Popup, which otherwise returns without showing anything.
 */
#include "ui/editors/gxContainerPopup.h"

#include <algorithm>

#include "platform/forms/Messages.h"
#include "platform/runtime/Finally.h"
#include "ui/editors/gxContainer.h"
#include "ui/editors/gxContainerPopupInternal.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsMessageWindows.h"

bool TopMostComboBoxes = true;
bool FCaptionInactivationLocked = false;

// ---------------------------------------------------------------------------------------------------
// TgxPopupVisibleController

void TgxPopupVisibleController::Register(TgxCustomPopupWindow* APopup) {
  // A second registration keeps the first place, so a popup has one entry and the order stays
  // oldest first. Null is ignored.
  if (APopup && !IsVisible(APopup)) FItems.push_back(APopup);
}

void TgxPopupVisibleController::UnRegister(TgxCustomPopupWindow* APopup) {
  // Removing a popup that is not listed changes nothing, and the others keep their order.
  FItems.erase(std::remove(FItems.begin(), FItems.end(), APopup), FItems.end());
}

bool TgxPopupVisibleController::IsVisible(TgxCustomPopupWindow* APopup) const {
  return std::find(FItems.begin(), FItems.end(), APopup) != FItems.end();
}

void TgxPopupVisibleController::CloseRelated(HWND AWnd) {
  for (Integer I = 0; I < Count(); ++I) {
    TgxCustomPopupWindow* APopup = Items(I);
    // The window handles are tested before Handle() is used. AWnd is the first argument of
    // IsRelatedWindow here and the second in gxIsPopupSkippedOnClose, so the two tests ask
    // opposite questions.
    if (APopup->ComponentState().Contains(csDestroying) || !APopup->FOwnerControl ||
        !APopup->FOwnerControl->HandleAllocated() || !APopup->HandleAllocated() ||
        !IsRelatedWindow(AWnd, APopup->Handle()))
      continue;
    // Closing one may close others: always take the newest still above I.
    gxClosePopupsDownTo(this, I);
    return;
  }
}

void gxClosePopupsDownTo(TgxPopupVisibleController* AController, Integer AIndex) {
  // Count is read anew on each turn because the handlers run by CloseUp can close further popups.
  // An AIndex of 0 empties the list.
  while (AController->Count() > AIndex) {
    TgxCustomPopupWindow* APopup = AController->Items(AController->Count() - 1);
    APopup->CloseUp();
    // A popup still listed after CloseUp would be the last item again on the next turn, and the
    // loop would not end.
    if (AController->IsVisible(APopup)) return;
  }
}

bool gxIsPopupSkippedOnClose(TgxCustomPopupWindow* APopup, HWND AWnd) {
  if (APopup->CaptureFocus() && !IsFormActive(APopup)) return true;
  return APopup->HandleAllocated() && (AWnd == APopup->Handle() || IsRelatedWindow(APopup->Handle(), AWnd));
}

void TgxPopupVisibleController::CloseUnRelated(HWND AWnd) {
  for (;;) {
    // The search starts from the oldest popup after each closing, since CloseUp changes FItems and
    // makes earlier iterators invalid. For the same reason the pointer is copied out of It before
    // CloseUp runs.
    auto It = std::find_if(FItems.begin(), FItems.end(), [AWnd](TgxCustomPopupWindow* APopup) {
      return !gxIsPopupSkippedOnClose(APopup, AWnd);
    });
    if (It == FItems.end()) return;
    TgxCustomPopupWindow* APopup = *It;
    APopup->CloseUp();
    // A popup that stays registered after CloseUp would be met again and again.
    if (IsVisible(APopup)) return;
  }
}

namespace {

TgxPopupVisibleController* FController = nullptr;
bool FControllerFinalized = false;

} // namespace

TgxPopupVisibleController* gxPopupVisibleController() {
  // After finalization the answer stays null, so a late call during shut-down cannot start a
  // second controller.
  if (!FController && !FControllerFinalized) {
    // The hooks come with the first use: nothing closes a popup without them.
    gxContainerPopupInitialize();
    FController = New<TgxPopupVisibleController>();
  }
  return FController;
}

void gxPopupVisibleControllerFinalize() {
  // The flag goes up before the controller is freed, so a call to the getter on the way cannot
  // make a new one. The list holds plain pointers: freeing it frees no popup.
  FControllerFinalized = true;
  FreeAndNil(FController);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomPopupWindow

KX_BEGIN_MESSAGE_MAP(TgxCustomPopupWindow)
KX_MESSAGE(WM_ACTIVATE, WMActivate)
KX_MESSAGE(WM_ACTIVATEAPP, WMActivateApp)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(WM_WINDOWPOSCHANGING, WMWindowPosChanging)
KX_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged)
KX_MESSAGE(CM_RECREATEWND, CMRecreateWnd)
KX_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
KX_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
KX_MESSAGE(gxMsgClosePopupWindow, GXMClosePopupWindow)
KX_MESSAGE(gxMsgShowPopupWindow, GXMShowPopupWindow)
KX_END_MESSAGE_MAP(TgxCustomPopupWindow)

void TgxCustomPopupWindow::Create(TWinControl* AOwnerControl) {
  // Called for its effect: the first popup starts the hooks and makes the controller before its
  // form is created.
  gxPopupVisibleController();
  Inherited::Create();
  SetFormStyle(fsNormal);
  SetVisible(false);
  // The style comes before the view info, which takes its first settings from it; Destroy frees
  // them in the opposite order.
  FStyle = NewOf<TgxContainerStyle>(GetStyleClass(), this, false, nullptr, csNormal);
  FStyle->SetOnChanged([this](TObject* Sender) { PopupWindowStyleChanged(Sender); });
  FViewInfo = NewOf<TgxContainerViewInfo>(GetViewInfoClass());
  FViewInfo->UpdateStyle(FStyle);
  FCaptureFocus = true;
  // KeyDown depends on this: the form sees a key before the focused inner control does, so Escape
  // can end a mouse capture.
  SetKeyPreview(true);
  FModalMode = true;
  SetOwnerControl(AOwnerControl);
}

void TgxCustomPopupWindow::Destroy() {
  // A modal loop of Popup may still be on the stack. It tests its link before it touches the
  // popup, so the links have to be cut before anything is torn down.
  gxClearObjectLinks(this);
  SetPopupMode(pmNone);
  // The popup leaves the list directly, not through CloseUp, so this step raises no closing events
  // and moves no focus. A true IsVisible also proves that the controller exists.
  if (IsVisible()) gxPopupVisibleController()->UnRegister(this);
  FreeAndNil(FViewInfo);
  FreeAndNil(FStyle);
  Inherited::Destroy();
}

TClass TgxCustomPopupWindow::GetStyleClass() {
  return TgxContainerStyle::StaticClass();
}

TClass TgxCustomPopupWindow::GetViewInfoClass() {
  return TgxContainerViewInfo::StaticClass();
}

void TgxCustomPopupWindow::SetOwnerControl(TWinControl* Value) {
  if (FOwnerControl == Value) return;
  // The popup asks to be told when its owner is freed, and Notification then clears the pointer.
  // The old owner's request is withdrawn before the new one is made.
  if (FOwnerControl) FOwnerControl->RemoveFreeNotification(this);
  FOwnerControl = Value;
  if (FOwnerControl) FOwnerControl->FreeNotification(this);
}

void TgxCustomPopupWindow::SetFocusedControlValue(TWinControl* Value) {
  if (FFocusedControl == Value) return;
  if (FFocusedControl) FFocusedControl->RemoveFreeNotification(this);
  FFocusedControl = Value;
  if (FFocusedControl) FFocusedControl->FreeNotification(this);
}

void TgxCustomPopupWindow::ClearPrevActive() {
  if (FPrevActiveForm) FPrevActiveForm->RemoveFreeNotification(this);
  if (FPrevActiveControl) FPrevActiveControl->RemoveFreeNotification(this);
  FPrevActiveForm = nullptr;
  FPrevActiveControl = nullptr;
}

void TgxCustomPopupWindow::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Separate tests, not a chain of else: one control can be the owner and the previously active
  // control at once, and each pointer to it has to be cleared.
  if (AComponent == FPrevActiveForm) FPrevActiveForm = nullptr;
  if (AComponent == FPrevActiveControl) FPrevActiveControl = nullptr;
  if (AComponent == FOwnerControl) FOwnerControl = nullptr;
  if (AComponent == FFocusedControl) FFocusedControl = nullptr;
}

// --- events and answers ----------------------------------------------------------------------------

void TgxCustomPopupWindow::DoClosed() {
  if (OnClosed) OnClosed(this);
}

void TgxCustomPopupWindow::DoClosing() {
  if (OnClosing) OnClosing(this);
}

void TgxCustomPopupWindow::DoShowed() {
  if (OnShowed) OnShowed(this);
}

void TgxCustomPopupWindow::DoShowing() {
  if (OnShowing) OnShowing(this);
}

bool TgxCustomPopupWindow::IsSysKeyAccepted(Word AKey) {
  // The range runs from 0x21 to 0x28: Page Up, Page Down, End, Home and the four arrows. F4 is
  // added on its own.
  return (AKey >= VK_PRIOR && AKey <= VK_DOWN) || AKey == VK_F4;
}

bool TgxCustomPopupWindow::NeedIgnoreMouseMessageAfterCloseUp(HWND, UINT, TShiftState, const TPoint&) {
  return false;
}

bool TgxCustomPopupWindow::GetJustClosed() {
  // Reading uses the flag up: after SetJustClosed(true) the first call answers true and the next
  // false. JustClosed() goes through here too, so a caller that needs the answer twice must keep
  // it.
  const bool AResult = FJustClosed;
  FJustClosed = false;
  return AResult;
}

bool TgxCustomPopupWindow::IsVisible() {
  TgxPopupVisibleController* AController = gxPopupVisibleController();
  return AController && AController->IsVisible(this);
}

bool TgxCustomPopupWindow::Focused() {
  if (!IsVisible() || !FCaptureFocus || !HandleAllocated()) return false;
  // A focused child window of the popup counts as well. GetFocus gives null when no window of this
  // thread has the focus, which counts as not focused.
  const HWND AFocus = GetFocus();
  return AFocus && (AFocus == Handle() || IsRelatedWindow(Handle(), AFocus));
}

bool TgxCustomPopupWindow::HasCapture() {
  return HandleAllocated() && GetCapture() == Handle();
}

// A lock released without a matching lock leaves the count at zero: a negative count would count as
// locked for good, and deactivation would never close a popup again.
void TgxCustomPopupWindow::LockDeactivate(bool ALock) {
  if (ALock)
    ++FDeactivateLockCount;
  else if (FDeactivateLockCount > 0)
    --FDeactivateLockCount;
}

void TgxCustomPopupWindow::InternalEnableWindow(bool AEnable) {
  if (!HandleAllocated()) return;
  // The earlier value is put back rather than false, so a nested call leaves the outer call's flag
  // standing.
  const bool APrev = FInternalWindowsEnabling;
  FInternalWindowsEnabling = true;
  auto Restore = Finally([&] { FInternalWindowsEnabling = APrev; });
  EnableWindow(Handle(), AEnable ? TRUE : FALSE);
}

void TgxCustomPopupWindow::RecreateWindow() {
  if (HandleAllocated()) RecreateWnd();
}

void TgxCustomPopupWindow::SetCaptureFocus(bool Value) {
  if (FCaptureFocus == Value) return;
  FCaptureFocus = Value;
  WindowStyleChanged();
}

void TgxCustomPopupWindow::SetIsTopMost(bool Value) {
  if (FIsTopMost == Value) return;
  FIsTopMost = Value;
  WindowStyleChanged();
}

// A new window of the new style; a visible popup shows again in it, with the same focused control.
void TgxCustomPopupWindow::WindowStyleChanged() {
  RecreateWindow();
  if (!IsVisible()) return;
  // Copied first, because handlers run by CloseUp may change the field. For a popup that captures
  // the focus in modal mode, the Popup call below runs the message loop, so the property setter
  // that led here returns only after the popup has closed.
  TWinControl* AFocusedControl = FFocusedControl;
  CloseUp();
  Popup(AFocusedControl);
}

TWinControl* TgxCustomPopupWindow::GetFirstFocusControl(TWinControl* AControl) {
  // Null stands for the popup itself and starts no search; the search is for a given control that
  // cannot take the focus or is no tab stop.
  if (!AControl) return this;
  if (AControl->CanFocus() && AControl->TabStop()) return AControl;
  if (TWinControl* AFirst = FindNextControl(nullptr, true, false, false)) return AFirst;
  return this;
}

// --- window ----------------------------------------------------------------------------------------

void TgxCustomPopupWindow::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  TCustomForm* AOwnerForm = FOwnerControl ? GetParentForm(FOwnerControl) : nullptr;
  if (FCaptureFocus) {
    // A capturing popup is a real popup window owned by the owner's form, so Windows keeps it
    // above that form and it can be activated.
    Params.WndParent = AOwnerForm ? AOwnerForm->Handle() : nullptr;
    Params.Style &= ~WS_CHILD;
    Params.Style |= WS_POPUP;
    // Topmost is granted only when there is no owner form or that form is topmost itself.
    if (FIsTopMost && (!AOwnerForm || (GetWindowLongW(AOwnerForm->Handle(), GWL_EXSTYLE) &
                                       static_cast<LONG>(WS_EX_TOPMOST))))
      Params.ExStyle |= WS_EX_TOPMOST;
  } else {
    // Assigned, not combined: the inherited style bits are dropped.
    Params.Style = WS_CHILD;
    Params.ExStyle |= WS_EX_TOOLWINDOW;
    Params.WndParent = AOwnerForm ? AOwnerForm->Handle() : nullptr;
    // Windows refuses to create a child-style window without a parent, so the message window
    // stands in when there is no owner form. CreateWnd moves the window to the desktop afterwards.
    if (!Params.WndParent && gxMessageWindow()) Params.WndParent = gxMessageWindow()->Handle();
  }
  Params.Style |= WS_CLIPCHILDREN;
}

void TgxCustomPopupWindow::CreateWnd() {
  Inherited::CreateWnd();
  // On the desktop, a window of child style is never activated.
  if (!FCaptureFocus) ::SetParent(Handle(), nullptr);
}

void TgxCustomPopupWindow::CreateHandle() {
  TgxPopupVisibleController* AController = gxPopupVisibleController();
  // The hooks treat the window being created as a popup.
  const bool ARegister = AController && !AController->IsVisible(this);
  // Only a popup that is not listed yet is registered for the time of the creation. One whose
  // window is recreated while it is shown keeps its entry and its place.
  if (ARegister) AController->Register(this);
  auto Unregister = Finally([&] {
    // The controller is asked for again because it may be gone by the time this runs, which also
    // happens when the creation throws.
    if (ARegister && gxPopupVisibleController()) gxPopupVisibleController()->UnRegister(this);
  });
  Inherited::CreateHandle();
}

void TgxCustomPopupWindow::CMRecreateWnd(TMessage& Message) {
  if (ComponentState().Contains(csDestroying)) return;
  InheritedMessage(StaticClass(), Message);
}

bool TgxCustomPopupWindow::UseOwnerParentToGetScreenBounds() {
  return FOwnerControl && FOwnerControl->HandleAllocated() &&
         (GetWindowLongW(FOwnerControl->Handle(), GWL_STYLE) & static_cast<LONG>(WS_CHILD)) != 0;
}

void TgxCustomPopupWindow::AdjustClientRect(TRect& Rect) {
  // The rectangle is replaced, not shrunk: whatever came in, the view info decides where the inner
  // controls lie.
  Rect = FViewInfo->ClientRect;
}

void TgxCustomPopupWindow::Paint() {
  FViewInfo->Paint(Canvas());
}

// --- showing ---------------------------------------------------------------------------------------

void TgxCustomPopupWindow::InitPopup() {
  Inherited::InitPopup();
  ClearPrevActive();
  // Recorded before the popup is shown, since showing it changes both. CloseUp uses them to return
  // the focus, and the free notifications clear them if either is freed meanwhile.
  FPrevActiveForm = kxGetScreenActiveForm();
  FPrevActiveControl = Screen ? Screen->ActiveControl() : nullptr;
  if (FPrevActiveForm) FPrevActiveForm->FreeNotification(this);
  if (FPrevActiveControl) FPrevActiveControl->FreeNotification(this);
}

void TgxCustomPopupWindow::CorrectBoundsWithDesktopWorkArea(TPoint& APosition, TSize& ASize) {
  if (!AcceptsAnySize()) return;
  const TRect A = GetDesktopWorkArea(GetOwnerScreenBounds().TopLeft());
  // The left and top edges are cut first because the right and bottom limits use the corrected
  // position. In a work area from 0 to 1920, X = -30 with width 200 becomes X = 0 with width 170;
  // X = 1800 with width 200 keeps its place and gets width 120.
  if (APosition.X < A.Left) {
    ASize.cx -= A.Left - APosition.X;
    APosition.X = A.Left;
  }
  if (APosition.Y < A.Top) {
    ASize.cy -= A.Top - APosition.Y;
    APosition.Y = A.Top;
  }
  ASize.cx = std::min(ASize.cx, A.Right - APosition.X);
  ASize.cy = std::min(ASize.cy, A.Bottom - APosition.Y);
}

void TgxCustomPopupWindow::Popup(TWinControl* AFocusedControl) {
  TgxPopupVisibleController* AController = gxPopupVisibleController();
  if (!AController || IsVisible()) return;
  if (!FOwnerControl || !FOwnerControl->HandleAllocated() || !IsWindowVisible(FOwnerControl->Handle()))
    return;
  if (FShowWithoutActivation && AController->IsAnyVisible()) return;
  SetFocusedControlValue(AFocusedControl);
  // Has to precede the showing: while it is false, WMWindowPosChanging strips the show flag and
  // WMActivate ignores activation.
  FIsPopup = true;
  InitPopup();
  TSize ASize = CalculateSize();
  TPoint APosition = CalculatePosition(ASize);
  CorrectBoundsWithDesktopWorkArea(APosition, ASize);
  {
    // The lock covers only the showing and ends before the modal loop. The earlier value is
    // restored, so a popup shown from within another's showing does not release the outer lock.
    const bool APrevLocked = FCaptionInactivationLocked;
    FCaptionInactivationLocked = true;
    auto Unlock = Finally([&] { FCaptionInactivationLocked = APrevLocked; });
    // Registered before the event, so an OnShowing handler already finds the popup visible.
    AController->Register(this);
    DoShowing();
    SetBounds(APosition.X, APosition.Y, ASize.cx, ASize.cy);
    if (FShowWithoutActivation)
      SetVisible(true);
    else
      Show();
    // Set a second time so that changes made to the bounds during showing do not stand.
    SetBounds(APosition.X, APosition.Y, ASize.cx, ASize.cy);
    if (!FShowWithoutActivation) {
      TWinControl* AControl = FCaptureFocus ? GetFirstFocusControl(AFocusedControl) : AFocusedControl;
      if (AControl && AControl->CanFocus())
        AControl->SetFocus();
      else if (HandleAllocated())
        ::SetFocus(Handle());
    }
    TCustomForm* AOwnerForm = GetParentForm(FOwnerControl);
    // A capturing popup goes topmost only with a topmost owner form or none. For a non-capturing
    // one this is true in every case, and TopMostComboBoxes decides below.
    const bool ATopMost =
        !AOwnerForm || !FCaptureFocus ||
        (AOwnerForm->HandleAllocated() &&
         (GetWindowLongW(AOwnerForm->Handle(), GWL_EXSTYLE) & static_cast<LONG>(WS_EX_TOPMOST)) != 0);
    // Handlers and focus changes above may have closed the popup, and SWP_SHOWWINDOW would bring
    // the hidden window back.
    if (HandleAllocated() && IsVisible())
      SetWindowPos(Handle(), ATopMost && (FCaptureFocus || TopMostComboBoxes) ? HWND_TOPMOST : HWND_TOP, 0, 0,
                   0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  }
  // A result left from an earlier showing would end the modal loop on its first turn.
  SetModalResult(mrNone);
  DoShowed();
  if (FCaptureFocus && FModalMode) {
    // A message handled in the loop may free the popup. The link outlives it, so Ref is tested
    // before any member is used.
    TgxObjectLink* ALink = gxAddObjectLink(this);
    auto Release = Finally([&] { gxRemoveObjectLink(ALink); });
    while (ALink->Ref && IsVisible() && Application && !Application->Terminated()) {
      MSG AMsg;
      // Enter, Alt and Space pressed with Alt would reach the menus of other windows.
      if (PeekMessageW(&AMsg, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE) &&
          (AMsg.wParam == VK_RETURN || AMsg.wParam == VK_MENU || AMsg.wParam == VK_SPACE))
        PeekMessageW(&AMsg, AMsg.hwnd, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE);
      // A refused close resets the result; otherwise CloseQuery would be asked again on every
      // turn.
      if (ModalResult() != mrNone) {
        if (CloseQuery())
          ModalCloseUp();
        else
          SetModalResult(mrNone);
      }
      if (!ALink->Ref || !IsVisible()) break;
      // The message is only looked at here and stays in the queue for HandleMessage.
      if (PeekMessageW(&AMsg, nullptr, 0, 0, PM_NOREMOVE))
        Application->HandleMessage();
      else
        KxWaitMessage();
    }
  }
}

void TgxCustomPopupWindow::CloseUp() {
  // Cleared even when the popup is not listed, so its window cannot be shown outside Popup.
  FIsPopup = false;
  if (!IsVisible()) return;
  {
    LockCMActivateMessages(true);
    auto Unlock = Finally([] { LockCMActivateMessages(false); });
    // Leaves the list before any event or hiding: a CloseUp called again from a handler then
    // returns at the visibility test, and the closing walks see that the popup has gone.
    gxPopupVisibleController()->UnRegister(this);
    DoClosing();
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
    Hide();
    // The focus goes back only from the popup (or from nowhere): a control the user moved it to, by Tab
    // or a click, keeps it.
    TWinControl* AActiveControl = Screen ? Screen->ActiveControl() : nullptr;
    if (!FShowWithoutActivation && FPrevActiveForm && Screen && AActiveControl != FPrevActiveControl &&
        (!AActiveControl || AActiveControl == this || ContainsControl(AActiveControl))) {
      // If the previous control can no longer take the focus, its form's window gets it, provided
      // that window is visible.
      if (FPrevActiveControl && FPrevActiveControl->HandleAllocated() && FPrevActiveControl->CanFocus())
        ::SetFocus(FPrevActiveControl->Handle());
      else if (FPrevActiveForm->HandleAllocated() && IsWindowVisible(FPrevActiveForm->Handle()))
        ::SetFocus(FPrevActiveForm->Handle());
    }
    DoClosed();
    const HWND ACapture = GetCapture();
    if (ACapture && HandleAllocated() && (ACapture == Handle() || IsChild(Handle(), ACapture)))
      ReleaseCapture();
  }
  TgxPopupVisibleController* AController = gxPopupVisibleController();
  TCustomForm* AOwnerForm = FOwnerControl ? GetParentForm(FOwnerControl) : nullptr;
  // Once the last popup has closed, an owner form that is not active gets its caption drawn
  // inactive, as it may have been kept active while popups were shown. MDI main forms are left
  // out.
  if (AController && !AController->IsAnyVisible() && AOwnerForm && AOwnerForm->HandleAllocated() &&
      AOwnerForm->FormStyle() != fsMDIForm && !IsFormActive(AOwnerForm))
    SendMessageW(AOwnerForm->Handle(), WM_NCACTIVATE, FALSE, 0);
}

void TgxCustomPopupWindow::ClosePopup() {
  // Posted, so an inner control can ask for the close from its own message handler and finish that
  // handler first. Without a window the request is dropped.
  if (HandleAllocated()) PostMessageW(Handle(), gxMsgClosePopupWindow, 0, 0);
}

void TgxCustomPopupWindow::GXMClosePopupWindow(TMessage&) {
  // This lock lasts to the end of the method, so it also covers the focus message sent to the
  // owner. The deactivation lock covers only CloseUp and keeps Deactivate from closing further
  // popups meanwhile.
  kxMessagesController()->LockMessages({CM_ENTER, CM_EXIT});
  auto Unlock = Finally([] {
    if (TkxMessagesController* AController = kxMessagesController())
      AController->UnlockMessages({CM_ENTER, CM_EXIT});
  });
  LockDeactivate(true);
  {
    auto Unlock2 = Finally([&] { LockDeactivate(false); });
    CloseUp();
  }
  // The message is sent directly, so the owner runs its focus handling even if it already has the
  // focus.
  if (FOwnerControl && FOwnerControl->HandleAllocated())
    SendMessageW(FOwnerControl->Handle(), WM_SETFOCUS, 0, 0);
}

void TgxCustomPopupWindow::GXMShowPopupWindow(TMessage&) {
  Popup(FFocusedControl);
}

// The owner gets the focus back when the hidden popup had it and the owner's form window holds it now.
void TgxCustomPopupWindow::VisibleChanged() {
  Inherited::VisibleChanged();
  if (Visible() || !FCaptureFocus || !FOwnerControl || ComponentState().Contains(csDesigning)) return;
  TCustomForm* AOwnerForm = GetParentForm(FOwnerControl);
  if (AOwnerForm && AOwnerForm->HandleAllocated() && GetFocus() == AOwnerForm->Handle() &&
      FOwnerControl->CanFocus())
    FOwnerControl->SetFocus();
}

// --- activation ------------------------------------------------------------------------------------

void TgxCustomPopupWindow::Deactivate() {
  // TCustomForm's version is called by name, so any override in TgxPopupWindow is passed over.
  TCustomForm::Deactivate();
  FDeactivation = false;
  if (IsDeactivateLocked()) return;
  TgxPopupVisibleController* AController = gxPopupVisibleController();
  if (!AController) return;
  const HWND AActiveWnd = GetActiveWindow();
  for (Integer I = AController->Count() - 1; I >= 0; --I) {
    // One CloseUp may remove several entries. With three popups, if closing index 2 also removes
    // another, index 1 is out of range and the walk goes on at 0.
    if (I >= AController->Count()) continue;
    TgxCustomPopupWindow* APopup = AController->Items(I);
    // The popup that is now active and those older than it are spared by the walk.
    if (APopup->HandleAllocated() && APopup->Handle() == AActiveWnd) break;
    if (APopup->Enabled() && !APopup->IsDeactivateLocked()) APopup->CloseUp();
  }
  // When the activation went to another popup, this one still closes, unless its lock made the
  // method return above. If the walk has closed it already, the call does nothing more than clear
  // FIsPopup.
  if (AController->IsAnyVisible()) CloseUp();
}

void TgxCustomPopupWindow::WMActivate(TMessage& Message) {
  // Deactivation passes in any state; activation passes only between Popup and CloseUp.
  if (FIsPopup || Message.WParamLo() == WA_INACTIVE) Inherited::WMActivate(Message);
}

void TgxCustomPopupWindow::WMActivateApp(TMessage&) {}

void TgxCustomPopupWindow::WMEraseBkgnd(TMessage& Message) {
  if (HasBackground())
    InheritedMessage(StaticClass(), Message);
  else
    Message.Result = 1;
}

void TgxCustomPopupWindow::WMWindowPosChanging(TMessage& Message) {
  if (!FIsPopup) {
    auto* APos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
    // Outside Popup and CloseUp a position change may move or size the window but not show it.
    if (APos) APos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  }
  InheritedMessage(StaticClass(), Message);
}

void TgxCustomPopupWindow::CMShowingChanged(TMessage& Message) {
  if (!FShowWithoutActivation || !Showing()) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  try {
    // The inherited handling is bypassed for showing without activation, so the show event is
    // raised here. An exception from it is reported and the window still appears. Hiding takes the
    // inherited way.
    DoShow();
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

bool TgxCustomPopupWindow::SetFocusedControl(TWinControl* Control) {
  // A control being destroyed is refused, so it does not become the form's focused control.
  if (Control && Control->ComponentState().Contains(csDestroying)) return false;
  LockCMActivateMessages(true);
  auto Unlock = Finally([] { LockCMActivateMessages(false); });
  return Inherited::SetFocusedControl(Control);
}

void TgxCustomPopupWindow::KeyDown(Word& Key, TShiftState Shift) {
  // With the mouse captured by the popup, Escape only ends the capture. The key is set to 0 so
  // that it goes no further, and this press does not close the popup.
  if (Key == VK_ESCAPE && IsVisible() && HasCapture()) {
    ReleaseCapture();
    Key = 0;
    return;
  }
  Inherited::KeyDown(Key, Shift);
}

void TgxCustomPopupWindow::CMMouseEnter(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  MouseEnterHandling();
}

void TgxCustomPopupWindow::CMMouseLeave(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  MouseLeaveHandling();
}
