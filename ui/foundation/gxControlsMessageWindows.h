// Message windows of the base-control unit: the hidden window object whose messages reach a virtual
// method, the system controller, the cache of system parameters with its listeners, and the message
// guard that finds, drops and swallows queued messages.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/forms/Messages.h"
#include "platform/runtime/Threads.h"
#include "ui/foundation/kxCoreClasses.h"

// The system controller's message: run the hand-overs pending for the main thread.
constexpr UINT gxSynchronizeThreadsMessage = WM_APP + 0x66;

// A hidden window owned by the object. Messages sent or posted to Handle reach WndProc.
class TgxMessageWindow : public TgxIUnknownObject {
  KX_CLASS(TgxMessageWindow, TgxIUnknownObject)
 public:
  virtual void Create();
  void Destroy() override;

  HWND Handle() const { return FHandle; }
  // Runs WndProc; an exception raised there goes to the application's exception handler and the
  // message is answered 0.
  void MainWndProc(TMessage& Message);

 protected:
  // The system's default handling.
  virtual void WndProc(TMessage& Message);

 private:
  HWND FHandle = nullptr;
};

// The layer's system message window. In a shared-library build it takes over the runtime's wake-up of
// the main thread, so that hand-overs from other threads run through its message.
class TgxSystemController : public TgxMessageWindow {
  KX_CLASS(TgxSystemController, TgxMessageWindow)
 public:
  void Create() override;
  void Destroy() override;

  void HookSynchronizeWakeup();
  void UnhookSynchronizeWakeup();

 protected:
  void WndProc(TMessage& Message) override;

 private:
  void WakeMainThread(TObject* Sender);
  TNotifyEvent FPrevWakeMainThread;
  bool FWakeupHooked = false;
};

// Told of a changed system parameter (the id of the setting-change message).
class IkxSystemInfoListener {
 public:
  virtual ~IkxSystemInfoListener() = default;
  virtual void SystemInfoChanged(Cardinal AParameter) = 0;
};

// Cached system parameters, refreshed from the setting-change message, which its listeners hear too.
class TkxSystemInfo : public TgxMessageWindow {
  KX_CLASS(TkxSystemInfo, TgxMessageWindow)
 public:
  void Create() override;
  void Destroy() override;

  // Reads one system parameter into AValue (no update flags); false when the system refuses.
  bool GetParameter(UINT AParameter, void* AValue);
  template <class T> bool GetParameter(UINT AParameter, T& AValue) {
    return GetParameter(AParameter, &AValue);
  }
  // SPI_SETNONCLIENTMETRICS refreshes NonClientMetrics, SPI_SETDROPSHADOW IsDropShadow; other ids nothing.
  void UpdateCache(UINT AParameter);
  void AddListener(IkxSystemInfoListener* AListener);
  void RemoveListener(IkxSystemInfoListener* AListener);

  bool IsDropShadow() const { return FIsDropShadow; }
  const NONCLIENTMETRICSW& NonClientMetrics() const { return FNonClientMetrics; }
  bool IsRemoteSession() const;

 protected:
  void WndProc(TMessage& Message) override;
  void NotifyListeners(Cardinal AParameter);

 private:
  bool FIsDropShadow = false;
  std::vector<IkxSystemInfoListener*> FListeners;
  NONCLIENTMETRICSW FNonClientMetrics{};
};

// The message guard.
class TkxMessagesController : public TObject {
  KX_CLASS(TkxMessagesController, TObject)
 public:
  void Destroy() override;

  // A message of exactly that id waits in the queue for that very window (not for one of its children).
  bool IsMessageInQueue(HWND AWnd, UINT AMessage);
  // Removes the window's queued messages from AMsgFilterMin to AMsgFilterMax (just AMsgFilterMin when
  // that is 0), all of them or only the first. A quit message met on the way is posted again and ends
  // the removal. True when anything other than a quit message was removed.
  bool KillMessages(HWND AWnd, UINT AMsgFilterMin, UINT AMsgFilterMax = 0, bool AKillAllMessages = true);
  void LockMessages(std::initializer_list<UINT> AMessages);
  void UnlockMessages(std::initializer_list<UINT> AMessages);
  bool IsMessageLocked(UINT AMessage) const;
  // The window loses the next message delivered to it. EkxException "kxLockMessage fails" while an
  // earlier block has not fired yet.
  void BlockMessage(HWND AWnd);
  // When AMessage is locked: blocks the window and sets AMessage to 0.
  void BlockLockedMessage(HWND AWnd, UINT& AMessage);

 private:
  friend LRESULT TkxMessagesController_LockWndProc(HWND, UINT, WPARAM, LPARAM);
  std::vector<UINT> FLockedMessages;
  WNDPROC FOldWndProc = nullptr;
};

// Process-wide objects, made on first use; none once the unit's shut-down has begun.
TgxSystemController* gxSystemController();
TgxMessageWindow* gxMessageWindow();
TkxSystemInfo* kxSystemInfo();
TkxMessagesController* kxMessagesController();
// Parts of the base-control unit's end: the system controller goes first, the message window, the
// messages controller and the system information last; none of them is made again afterwards.
void gxControlsSystemControllerFinalize();
void gxControlsMessageWindowsFinalize();
