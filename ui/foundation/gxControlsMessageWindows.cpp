/*
 * Gives objects hidden windows and routes the messages of those windows to virtual methods, with
 * services for thread wake-ups, system settings and message blocking built around that. The window
 * procedure finds its object in the window's user data and calls MainWndProc, which guards WndProc
 * against exceptions. The system controller posts itself a message to run pending hand-overs, and
 * the system information refreshes its cache before telling its listeners. Blocking works on other
 * windows by swapping their procedure; its pending state is shared at file level, so one block can
 * be pending at a time. The accessors at the end create the objects on demand until finalization
 * begins.
 */
#include "ui/foundation/gxControlsMessageWindows.h"

#include <algorithm>

#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxHooks.h"

namespace {

constexpr const char16_t* kMessageWindowClassName = u"TgxMessageWindow";
// The system metric that tells a remote desktop session.
constexpr int kSMRemoteSession = 0x1000;

// The user data is empty while the window is being created and again once Destroy has cleared it.
// Messages arriving then get the system's default handling, as there is no object ready to take
// them.
LRESULT MessageWindowProc(HWND AWnd, UINT AMsg, WPARAM wParam, LPARAM lParam) {
  auto* Window = reinterpret_cast<TgxMessageWindow*>(GetWindowLongPtrW(AWnd, GWLP_USERDATA));
  if (!Window) return DefWindowProcW(AWnd, AMsg, wParam, lParam);
  TMessage Message(AMsg, wParam, lParam);
  Window->MainWndProc(Message);
  return Message.Result;
}

void RegisterMessageWindowClass() {
  WNDCLASSW Class{};
  // All message windows share one class, so only the first creation registers it.
  if (GetClassInfoW(nullptr, kMessageWindowClassName, &Class)) return;
  Class.lpfnWndProc = MessageWindowProc;
  Class.lpszClassName = kMessageWindowClassName;
  RegisterClassW(&Class);
}

// The window procedure of a window (what the base-control unit's kxSetWindowProc does).
WNDPROC SetWindowProc(HWND AWnd, WNDPROC AProc) {
  return reinterpret_cast<WNDPROC>(SetWindowLongPtrW(AWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AProc)));
}

// The controller whose block is pending, for the one-shot procedure.
TkxMessagesController* FBlockingController = nullptr;
// Set and cleared together with FBlockingController. It lets the controller's Destroy find the
// window whose procedure must be given back.
HWND FBlockedWnd = nullptr;

} // namespace

// ---------------------------------------------------------------------------------------------------
// Message window

void TgxMessageWindow::Create() {
  Inherited::Create();
  RegisterMessageWindowClass();
  // A hidden top-level window (not a message-only one), so that broadcasts reach it.
  FHandle = CreateWindowExW(0, kMessageWindowClassName, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                            nullptr);
  // The pointer is stored as a TgxMessageWindow, the type the window procedure casts back to. When
  // creation fails the handle stays null and nothing is raised.
  if (FHandle) SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void TgxMessageWindow::Destroy() {
  // The pointer is cleared before the window is destroyed, so the messages that DestroyWindow
  // sends no longer reach the virtual WndProc of an object already being torn down.
  if (FHandle) {
    // A window whose thread has ended went with it; DestroyWindow then refuses quietly.
    if (IsWindow(FHandle)) SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
    DestroyWindow(FHandle);
    FHandle = nullptr;
  }
  Inherited::Destroy();
}

void TgxMessageWindow::MainWndProc(TMessage& Message) {
  // An exception must not unwind through the system code that called the window procedure, so it
  // ends here.
  try {
    WndProc(Message);
  } catch (...) {
    Message.Result = 0;
    kxHandleApplicationException(this);
  }
}

void TgxMessageWindow::WndProc(TMessage& Message) {
  Message.Result = DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

// ---------------------------------------------------------------------------------------------------
// System controller

void TgxSystemController::Create() {
  Inherited::Create();
  if (kxIsDLL()) HookSynchronizeWakeup();
}

void TgxSystemController::Destroy() {
  // The hook holds this object and posts to its window, so it has to go before the inherited
  // Destroy removes both.
  if (FWakeupHooked) UnhookSynchronizeWakeup();
  Inherited::Destroy();
}

void TgxSystemController::HookSynchronizeWakeup() {
  // Hooking twice would save this object's own handler as the previous one, and unhooking could
  // then not bring back the original.
  if (FWakeupHooked) return;
  FPrevWakeMainThread = ::WakeMainThread.Handler();
  ::WakeMainThread = [this](TObject* Sender) { WakeMainThread(Sender); };
  FWakeupHooked = true;
}

void TgxSystemController::UnhookSynchronizeWakeup() {
  if (!FWakeupHooked) return;
  ::WakeMainThread = FPrevWakeMainThread;
  FPrevWakeMainThread = nullptr;
  FWakeupHooked = false;
}

void TgxSystemController::WakeMainThread(TObject*) {
  // Can be called from any thread that wants the main thread's attention. Posting returns at once,
  // and the message is then handled on the thread that created the window, where WndProc runs
  // CheckSynchronize.
  PostMessageW(Handle(), gxSynchronizeThreadsMessage, 0, 0);
}

void TgxSystemController::WndProc(TMessage& Message) {
  if (Message.Msg == gxSynchronizeThreadsMessage)
    CheckSynchronize();
  else
    Inherited::WndProc(Message);
}

// ---------------------------------------------------------------------------------------------------
// System information

void TkxSystemInfo::Create() {
  Inherited::Create();
  // The cache is filled through the same SPI_SET ids that later arrive with the setting-change
  // message, so first load and refresh share one path.
  UpdateCache(SPI_SETDROPSHADOW);
  UpdateCache(SPI_SETNONCLIENTMETRICS);
}

void TkxSystemInfo::Destroy() {
  // The listeners are not owned; only the list is emptied.
  FListeners.clear();
  Inherited::Destroy();
}

// The parameters differ in how the system learns the record's size: in the call's second argument,
// in the record's own cbSize field, or in both. AValue must point to the type that the parameter
// expects, since nothing here checks it.
bool TkxSystemInfo::GetParameter(UINT AParameter, void* AValue) {
  UINT Param = 0;
  switch (AParameter) {
  case SPI_GETICONTITLELOGFONT:
    Param = sizeof(LOGFONTW);
    break;
  case SPI_GETNONCLIENTMETRICS:
    // Before version 6 the record ends before its last field.
    static_cast<NONCLIENTMETRICSW*>(AValue)->cbSize =
        IsWinVistaOrLater ? sizeof(NONCLIENTMETRICSW) : sizeof(NONCLIENTMETRICSW) - sizeof(int);
    break;
  case SPI_GETANIMATION:
    static_cast<ANIMATIONINFO*>(AValue)->cbSize = 8;
    Param = 8;
    break;
  default:
    break;
  }
  return SystemParametersInfoW(AParameter, Param, AValue, 0) != 0;
}

void TkxSystemInfo::UpdateCache(UINT AParameter) {
  switch (AParameter) {
  case SPI_SETNONCLIENTMETRICS:
    GetParameter(SPI_GETNONCLIENTMETRICS, FNonClientMetrics);
    break;
  case SPI_SETDROPSHADOW: {
    // Starts false, so a refused read leaves the drop shadow off.
    BOOL Value = FALSE;
    GetParameter(SPI_GETDROPSHADOW, Value);
    FIsDropShadow = Value != 0;
    break;
  }
  default:
    break;
  }
}

// Duplicates are not filtered: a listener added twice is told twice, and each RemoveListener takes
// out one entry. A listener has to be removed before it is destroyed, because the list keeps the
// bare pointer.
void TkxSystemInfo::AddListener(IkxSystemInfoListener* AListener) {
  FListeners.push_back(AListener);
}

void TkxSystemInfo::RemoveListener(IkxSystemInfoListener* AListener) {
  auto It = std::find(FListeners.begin(), FListeners.end(), AListener);
  if (It != FListeners.end()) FListeners.erase(It);
}

bool TkxSystemInfo::IsRemoteSession() const {
  return GetSystemMetrics(kSMRemoteSession) == 1;
}

void TkxSystemInfo::NotifyListeners(Cardinal AParameter) {
  // A listener may leave while it is told.
  std::vector<IkxSystemInfoListener*> Listeners = FListeners;
  // Walks the copy but checks each entry against the live list, so a listener removed by an
  // earlier one is skipped and not called through a stale pointer. One added during the round is
  // first told of the next change.
  for (IkxSystemInfoListener* Listener : Listeners)
    if (std::find(FListeners.begin(), FListeners.end(), Listener) != FListeners.end())
      Listener->SystemInfoChanged(AParameter);
}

void TkxSystemInfo::WndProc(TMessage& Message) {
  // The cache is refreshed first, so listeners reading it from SystemInfoChanged see the new
  // values. A change message that carries no parameter id gets the default handling, and no
  // listener hears of it.
  if (Message.Msg == WM_SETTINGCHANGE && Message.WParam != 0) {
    UpdateCache(static_cast<UINT>(Message.WParam));
    NotifyListeners(static_cast<Cardinal>(Message.WParam));
    Message.Result = 0;
  } else
    Inherited::WndProc(Message);
}

// ---------------------------------------------------------------------------------------------------
// Message guard

LRESULT TkxMessagesController_LockWndProc(HWND AWnd, UINT, WPARAM, LPARAM) {
  // The first message to arrive removes the block: the original procedure goes back in before the
  // saved pointer is cleared. That message itself is not forwarded, and its sender gets 1.
  if (TkxMessagesController* Controller = FBlockingController) {
    SetWindowProc(AWnd, Controller->FOldWndProc);
    Controller->FOldWndProc = nullptr;
    FBlockingController = nullptr;
    FBlockedWnd = nullptr;
  }
  return 1;
}

void TkxMessagesController::Destroy() {
  // A block that has not fired gives the window its procedure back.
  if (FBlockingController == this) {
    // The window may have been destroyed while the block was pending, so it is checked first.
    if (IsWindow(FBlockedWnd)) SetWindowProc(FBlockedWnd, FOldWndProc);
    FBlockingController = nullptr;
    FBlockedWnd = nullptr;
  }
  Inherited::Destroy();
}

bool TkxMessagesController::IsMessageInQueue(HWND AWnd, UINT AMessage) {
  MSG Msg;
  // Both comparisons are needed, because the peek can also return a quit message whatever the
  // filter, or a message for a child window.
  return PeekMessageW(&Msg, AWnd, AMessage, AMessage, PM_NOREMOVE) && Msg.message == AMessage &&
         Msg.hwnd == AWnd;
}

bool TkxMessagesController::KillMessages(HWND AWnd, UINT AMsgFilterMin, UINT AMsgFilterMax,
                                         bool AKillAllMessages) {
  if (AMsgFilterMax == 0) AMsgFilterMax = AMsgFilterMin;
  bool Result = false;
  MSG Msg;
  while (PeekMessageW(&Msg, AWnd, AMsgFilterMin, AMsgFilterMax, PM_REMOVE)) {
    // A quit message is returned whatever the filter range. It is posted again so that the main
    // loop still ends, and the loop must stop here, or the next peek would fetch the same quit
    // message over and over.
    if (Msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(Msg.wParam));
      break;
    }
    Result = true;
    if (!AKillAllMessages) break;
  }
  return Result;
}

void TkxMessagesController::LockMessages(std::initializer_list<UINT> AMessages) {
  // Locks add up: an id locked twice stays locked until it has been unlocked twice, since
  // UnlockMessages removes one entry per id given.
  FLockedMessages.insert(FLockedMessages.end(), AMessages.begin(), AMessages.end());
}

void TkxMessagesController::UnlockMessages(std::initializer_list<UINT> AMessages) {
  for (UINT Message : AMessages) {
    auto It = std::find(FLockedMessages.begin(), FLockedMessages.end(), Message);
    if (It != FLockedMessages.end()) FLockedMessages.erase(It);
  }
}

bool TkxMessagesController::IsMessageLocked(UINT AMessage) const {
  return std::find(FLockedMessages.begin(), FLockedMessages.end(), AMessage) != FLockedMessages.end();
}

void TkxMessagesController::BlockMessage(HWND AWnd) {
  // A second block on the same window would save the lock procedure as the old one and lose the
  // real one. The check covers blocks by other controllers too, as the pending state is shared.
  if (FOldWndProc || FBlockingController) throw EkxException("kxLockMessage fails");
  FOldWndProc = SetWindowProc(AWnd, TkxMessagesController_LockWndProc);
  FBlockingController = this;
  FBlockedWnd = AWnd;
}

void TkxMessagesController::BlockLockedMessage(HWND AWnd, UINT& AMessage) {
  // An unlocked message passes through unchanged. If BlockMessage raises, AMessage also keeps its
  // value.
  if (!IsMessageLocked(AMessage)) return;
  BlockMessage(AWnd);
  AMessage = 0;
}

// ---------------------------------------------------------------------------------------------------
// The unit's objects

namespace {

struct TgxMessageWindowsUnit {
  bool Finalized = false;
  TgxSystemController* SystemController = nullptr;
  TgxMessageWindow* MessageWindow = nullptr;
  TkxMessagesController* MessagesController = nullptr;
  TkxSystemInfo* SystemInfo = nullptr;

  void FinalizeSystemController() {
    // Set before the controller is freed, so an accessor called during its destruction does not
    // create a new one.
    Finalized = true;
    FreeAndNil(SystemController);
  }
  // Can run more than once, by explicit call and again from the destructor at program end, because
  // freed pointers are null afterwards.
  void Finalize() {
    FinalizeSystemController();
    FreeAndNil(MessageWindow);
    FreeAndNil(MessagesController);
    FreeAndNil(SystemInfo);
  }
  ~TgxMessageWindowsUnit() { Finalize(); }
} Unit;

// The system controller comes with the unit's first use (its windows need the display chosen, which
// happens once the program runs).
void StartUnit() {
  // Each accessor comes through here, so asking for any of the objects also creates the system
  // controller, and does so first.
  if (!Unit.SystemController && !Unit.Finalized) Unit.SystemController = New<TgxSystemController>();
}

} // namespace

void gxControlsSystemControllerFinalize() {
  // Only the system controller is freed here. Others that already exist are still handed out until
  // the full finalization, but new ones are no longer made, so callers must expect null.
  Unit.FinalizeSystemController();
}

void gxControlsMessageWindowsFinalize() {
  Unit.Finalize();
}

TgxSystemController* gxSystemController() {
  StartUnit();
  return Unit.SystemController;
}

TgxMessageWindow* gxMessageWindow() {
  StartUnit();
  if (!Unit.MessageWindow && !Unit.Finalized) Unit.MessageWindow = New<TgxMessageWindow>();
  return Unit.MessageWindow;
}

TkxSystemInfo* kxSystemInfo() {
  StartUnit();
  if (!Unit.SystemInfo && !Unit.Finalized) Unit.SystemInfo = New<TkxSystemInfo>();
  return Unit.SystemInfo;
}

TkxMessagesController* kxMessagesController() {
  StartUnit();
  if (!Unit.MessagesController && !Unit.Finalized) Unit.MessagesController = New<TkxMessagesController>();
  return Unit.MessagesController;
}
