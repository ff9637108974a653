// The hook controller: any number of subscribers share one thread hook of each kind on the UI thread.
// The first subscriber of a kind installs the system hook, the last one to leave removes it. For each
// message the subscribers run newest first; one that raises is reported through the application's
// exception handler and the others still run.
#pragma once

#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Threads.h"
#include "platform/window/WinUser.h"

enum TkxHookType { htKeyboard = 0, htMouse, htWndProc, htGetMessage, htCBT };
constexpr Integer kxHookTypeCount = 5;

// A subscriber: the hook code, the two message parameters and the hook's shared result, which it may set.
using TkxHookProc = void (*)(Integer ACode, WPARAM wParam, LPARAM lParam, LRESULT& AHookResult);

// The system hook procedure and the system hook id of each kind.
struct TkxSystemHookParams {
  HOOKPROC Proc;
  Byte ID;
};
extern const TkxSystemHookParams HooksData[kxHookTypeCount];

// The subscribers of one hook kind and its system hook.
class TkxSystemHook : public TObject {
  KX_CLASS(TkxSystemHook, TObject)
 public:
  virtual void Create(TkxHookType AHookType);
  void Destroy() override;

  void SetHookProc(TkxHookProc AHookProc);
  // Removes the first occurrence; the system hook goes with the last subscriber. False when absent.
  bool ReleaseHookProc(TkxHookProc AHookProc);
  void SetSystemHook();
  void ReleaseSystemHook();
  LRESULT ProcessHookProcs(Integer ACode, WPARAM wParam, LPARAM lParam);

  HHOOK Handle() const { return FHandle; }
  TkxHookType HookType() const { return FHookType; }
  Integer HookProcCount() const { return static_cast<Integer>(FHooks.size()); }

 private:
  friend struct TkxHooksThreadGuard;
  HHOOK FHandle = nullptr;
  TkxHookType FHookType = htKeyboard;
  TThreadID FThreadID = 0; // the thread that installed the system hook
  std::vector<TkxHookProc> FHooks;
};

class TkxHookController : public TObject {
  KX_CLASS(TkxHookController, TObject)
 public:
  void Create();
  // Removes the system hooks still installed, then frees the per-kind objects.
  void Destroy() override;

  void SetHook(TkxHookType AHookType, TkxHookProc AHookProc);
  void ReleaseHook(TkxHookProc AHookProc);
  void CreateSystemHooks();
  void DestroySystemHooks();

  TkxSystemHook* SystemHooks(TkxHookType AHookType) const { return FSystemHooks[AHookType]; }

 private:
  TkxSystemHook* FSystemHooks[kxHookTypeCount] = {};
};

// The process's controller: made at the unit's start-up, freed (and none) after its shut-down.
extern TkxHookController* kxHookController;

void kxSetHook(TkxHookType AHookType, TkxHookProc AHookProc);
void kxReleaseHook(TkxHookProc AHookProc);

// ---------------------------------------------------------------------------------------------------
// The application's exception handler. kxHandleApplicationException reports the exception being
// handled (call it inside a catch block): through kxApplicationExceptionHandler when one is set, else
// through the application object's exception handling; only without an application object does the
// message go to the standard error stream.
using TkxApplicationExceptionHandler = void (*)(TObject* Sender);
extern TkxApplicationExceptionHandler kxApplicationExceptionHandler;
void kxHandleApplicationException(TObject* Sender);
