// The popup windows of the editors (drop-down lists and panels), the list of the popups shown now, and
// the three hooks of the UI thread that close them: a click elsewhere, a change of activation, the owner's
// form moved, hidden, closed or destroyed, the application deactivated. A popup is visible exactly while
// it is registered with the popup-visible controller.
#pragma once

#include <vector>

#include "ui/foundation/basecontrol/gxControlsPopupWindow.h"

class TgxContainerStyle;
class TgxContainerViewInfo;
class TgxCustomPopupWindow;

// Private messages of the popup window (their numbers are fixed).
constexpr UINT gxMsgClosePopupWindow = 0x807D; // posted by ClosePopup: close with deactivation locked
constexpr UINT gxMsgShowPopupWindow = 0x807E;  // show again with the focused control of the last Popup

// ---------------------------------------------------------------------------------------------------
// The popups shown now, oldest first.
class TgxPopupVisibleController : public TObject {
  KX_CLASS(TgxPopupVisibleController, TObject)
 public:
  void Register(TgxCustomPopupWindow* APopup);
  void UnRegister(TgxCustomPopupWindow* APopup);
  bool IsVisible(TgxCustomPopupWindow* APopup) const;
  bool IsAnyVisible() const { return Count() > 0; }
  // Closes, newest first, every popup down to the oldest one (alive, its owner with a window) whose
  // window is related to AWnd.
  void CloseRelated(HWND AWnd);
  // Closes the oldest popup that is not skipped, again and again: a popup is skipped when it captures the
  // focus while its form is not active, or when AWnd is its window or related to it.
  void CloseUnRelated(HWND AWnd);

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TgxCustomPopupWindow* Items(Integer Index) const { return FItems[static_cast<std::size_t>(Index)]; }

 private:
  std::vector<TgxCustomPopupWindow*> FItems;
};

// Made on first use, which starts the popup part of the container unit; none after its shut-down.
TgxPopupVisibleController* gxPopupVisibleController();

// ---------------------------------------------------------------------------------------------------
class TgxCustomPopupWindow : public TgxPopupWindow {
  KX_CLASS(TgxCustomPopupWindow, TgxPopupWindow)
  KX_MESSAGE_MAP
 public:
  using TgxPopupWindow::Create;
  using TgxPopupWindow::Popup;
  // A hidden popup of the owner control, capturing the focus in modal mode.
  virtual void Create(TWinControl* AOwnerControl);
  void Destroy() override;

  virtual TClass GetStyleClass();
  virtual TClass GetViewInfoClass();
  // Shows the popup beside its owner and focuses AFocusedControl (see GetFirstFocusControl); with
  // CaptureFocus in modal mode, returns only when the popup has closed.
  virtual void Popup(TWinControl* AFocusedControl);
  void CloseUp() override;
  // Posts the close message to the popup itself.
  void ClosePopup();

  bool IsVisible();
  bool Focused() override;
  bool CanFocus() override { return Visible(); }
  bool HasCapture();
  void LockDeactivate(bool ALock);
  bool IsDeactivateLocked() const { return FDeactivateLockCount != 0; }
  void InternalEnableWindow(bool AEnable);
  void RecreateWindow();
  bool SetFocusedControl(TWinControl* Control) override;
  // The first control of the popup in tab order (a tab stop or not) when AControl cannot take the focus.
  TWinControl* GetFirstFocusControl(TWinControl* AControl);

  virtual bool IsSysKeyAccepted(Word AKey);
  virtual bool NeedIgnoreMouseMessageAfterCloseUp(HWND AWnd, UINT AMsg, TShiftState AShift,
                                                  const TPoint& APos);

  TgxContainerStyle* Style() const { return FStyle; }
  TgxContainerViewInfo* ViewInfo() const { return FViewInfo; }
  bool CaptureFocus() const { return FCaptureFocus; }
  void SetCaptureFocus(bool Value);
  TWinControl* FocusedControl() const { return FFocusedControl; }
  // The FocusedControl property's setter (SetFocusedControl is the form's focus notification).
  void SetFocusedControlValue(TWinControl* Value);
  bool IsTopMost() const { return FIsTopMost; }
  void SetIsTopMost(bool Value);
  // Answers whether a click on the owner closed the popup without being swallowed, and forgets it.
  bool GetJustClosed();
  bool JustClosed() { return GetJustClosed(); }
  void SetJustClosed(bool Value) { FJustClosed = Value; }
  bool ModalMode() const { return FModalMode; }
  void SetModalMode(bool Value) { FModalMode = Value; }
  TWinControl* OwnerControl() const { return FOwnerControl; }
  void SetOwnerControl(TWinControl* Value);
  bool TerminateOnDestroy() const { return FTerminateOnDestroy; }
  void SetTerminateOnDestroy(bool Value) { FTerminateOnDestroy = Value; }
  bool ShowWithoutActivation() const { return FShowWithoutActivation; }
  void SetShowWithoutActivation(bool Value) { FShowWithoutActivation = Value; }
  bool IsPopup() const { return FIsPopup; }

  TNotifyEvent OnClosed;
  TNotifyEvent OnClosing;
  TNotifyEvent OnShowed;
  TNotifyEvent OnShowing;

 protected:
  virtual bool AcceptsAnySize() { return false; }
  virtual void DoClosed();
  virtual void DoClosing();
  virtual void DoShowed();
  virtual void DoShowing();
  virtual bool HasBackground() { return false; }
  virtual void ModalCloseUp() { CloseUp(); }
  virtual void PopupWindowStyleChanged(TObject*) {}
  virtual void CorrectBoundsWithDesktopWorkArea(TPoint& APosition, TSize& ASize);

  void InitPopup() override;
  bool UseOwnerParentToGetScreenBounds() override;
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateHandle() override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Deactivate() override;
  void VisibleChanged() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  virtual void MouseEnterHandling() {}
  virtual void MouseLeaveHandling() {}

  void WMActivate(TMessage& Message);
  void WMActivateApp(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMWindowPosChanging(TMessage& Message);
  void CMShowingChanged(TMessage& Message);
  void CMRecreateWnd(TMessage& Message);
  void CMMouseEnter(TMessage& Message);
  void CMMouseLeave(TMessage& Message);
  void GXMClosePopupWindow(TMessage& Message);
  void GXMShowPopupWindow(TMessage& Message);

 private:
  friend class TgxPopupVisibleController;
  void ClearPrevActive();
  void WindowStyleChanged();

  bool FCaptureFocus = true;
  Integer FDeactivateLockCount = 0;
  bool FDeactivation = false;
  TWinControl* FFocusedControl = nullptr;
  bool FIsPopup = false;
  bool FIsTopMost = false;
  bool FJustClosed = false;
  bool FModalMode = true;
  bool FTerminateOnDestroy = false;
  TWinControl* FOwnerControl = nullptr;
  TgxContainerStyle* FStyle = nullptr;
  TgxContainerViewInfo* FViewInfo = nullptr;
  TCustomForm* FPrevActiveForm = nullptr;
  TWinControl* FPrevActiveControl = nullptr;
  bool FShowWithoutActivation = false;
};

// ---------------------------------------------------------------------------------------------------
// Unit values
// Popups that do not capture the focus are shown topmost.
extern bool TopMostComboBoxes;
// True while a popup is being shown or closed by a mouse click: the window-procedure hook then keeps the
// owner form's caption active.
extern bool FCaptionInactivationLocked;

// The hooks (subscribers of the foundation's hook controller).
void gxContainerWndProcHook(Integer ACode, WPARAM AWParam, LPARAM ACallWndProcStruct, LRESULT& AHookResult);
void gxContainerGetMessageHook(Integer ACode, WPARAM ARemove, LPARAM AMsg, LRESULT& AHookResult);
void gxContainerMouseHook(Integer ACode, WPARAM AMsg, LPARAM AMouseHookStruct, LRESULT& AHookResult);
// Closes the popups a click on AWnd leaves; AHandled tells whether the click is to be swallowed.
void CloseUnrelatedPopupsOnMouseClick(HWND AWnd, const MOUSEHOOKSTRUCT& AMouseHookStruct, UINT AMsg,
                                      bool& AHandled);

// The popup part of the container unit: the hooks, the popup owner for the hint test and for docking.
// Runs once, through the units loader, whose shut-down undoes it (the first popup or the first use of the
// controller starts it); gxContainerPopupFinalize runs the shut-down early.
void gxContainerPopupInitialize();
void gxContainerPopupFinalize();
