/*
 * Shares one thread-level Windows hook of each kind among many subscriber procedures and reports
 * the exceptions that escape them. kxSetHook finds or makes the controller, which hands the
 * procedure to the TkxSystemHook of its kind; Windows then calls a small per-kind function that
 * leads back through the controller to ProcessHookProcs. The controller lives until the static
 * HooksUnit is destroyed, and requests to subscribe or leave after that do nothing. A hook belongs
 * to the thread that installed it, so handle and thread id are kept together and a thread-local
 * guard clears the handle when that thread ends.
 */
#include "ui/foundation/kxHooks.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"

TkxHookController* kxHookController = nullptr;
TkxApplicationExceptionHandler kxApplicationExceptionHandler = nullptr;

namespace {

bool FUnitIsFinalized = false;

LRESULT ProcessHooks(TkxHookType AHookType, int ACode, WPARAM wParam, LPARAM lParam) {
  return kxHookController->SystemHooks(AHookType)->ProcessHookProcs(ACode, wParam, lParam);
}

LRESULT kxSystemKeyboardHook(int ACode, WPARAM wParam, LPARAM lParam) {
  return ProcessHooks(htKeyboard, ACode, wParam, lParam);
}
LRESULT kxSystemMouseHook(int ACode, WPARAM wParam, LPARAM lParam) {
  return ProcessHooks(htMouse, ACode, wParam, lParam);
}
LRESULT kxSystemWndProcHook(int ACode, WPARAM wParam, LPARAM lParam) {
  return ProcessHooks(htWndProc, ACode, wParam, lParam);
}
LRESULT kxSystemGetMessageHook(int ACode, WPARAM wParam, LPARAM lParam) {
  return ProcessHooks(htGetMessage, ACode, wParam, lParam);
}
LRESULT kxSystemCBTHook(int ACode, WPARAM wParam, LPARAM lParam) {
  return ProcessHooks(htCBT, ACode, wParam, lParam);
}

// Also makes the controller when another unit subscribes during its own static start-up, before
// HooksUnit is constructed.
TkxHookController* Controller() {
  if (!kxHookController && !FUnitIsFinalized) kxHookController = New<TkxHookController>();
  return kxHookController;
}

// The unit's start-up makes the controller; its shut-down frees it.
struct TkxHooksUnit {
  TkxHooksUnit() { Controller(); }
  ~TkxHooksUnit() {
    // Set before the controller goes, so that a late kxSetHook gets null from Controller() instead
    // of making a new controller that nobody would free.
    FUnitIsFinalized = true;
    FreeAndNil(kxHookController);
  }
} HooksUnit;

} // namespace

// Indexed by TkxHookType, so the rows have to stay in the enum's order: htMouse is 1 and must find
// WH_MOUSE in the second row.
const TkxSystemHookParams HooksData[kxHookTypeCount] = {
    {kxSystemKeyboardHook, WH_KEYBOARD},
    {kxSystemMouseHook, WH_MOUSE},
    {kxSystemWndProcHook, WH_CALLWNDPROC},
    {kxSystemGetMessageHook, WH_GETMESSAGE},
    {kxSystemCBTHook, WH_CBT},
};

// A thread's system hooks end with the thread: the window layer drops them with its queue. The guard,
// armed by the first hook a thread installs, forgets their handles then, so that the controller's
// shut-down does not remove them a second time.
struct TkxHooksThreadGuard {
  bool Armed = false;
  ~TkxHooksThreadGuard() {
    if (!Armed || !kxHookController) return;
    TThreadID ThreadID = GetCurrentThreadId();
    for (Integer I = 0; I < kxHookTypeCount; ++I) {
      TkxSystemHook* Hook = kxHookController->SystemHooks(static_cast<TkxHookType>(I));
      if (Hook && Hook->FHandle && Hook->FThreadID == ThreadID) Hook->FHandle = nullptr;
    }
  }
};
namespace {
thread_local TkxHooksThreadGuard HooksThreadGuard;
}

// ---------------------------------------------------------------------------------------------------

void TkxSystemHook::Create(TkxHookType AHookType) {
  Inherited::Create();
  FHookType = AHookType;
}

void TkxSystemHook::Destroy() {
  ReleaseSystemHook();
  FHooks.clear();
  Inherited::Destroy();
}

void TkxSystemHook::SetHookProc(TkxHookProc AHookProc) {
  // The first subscriber's thread becomes the hooked one, since SetSystemHook installs for the
  // calling thread; later subscribers share that hook.
  if (FHooks.empty()) SetSystemHook();
  FHooks.push_back(AHookProc);
}

bool TkxSystemHook::ReleaseHookProc(TkxHookProc AHookProc) {
  auto It = std::find(FHooks.begin(), FHooks.end(), AHookProc);
  if (It == FHooks.end()) return false;
  // One entry goes per call: a procedure subscribed twice still runs once per message after a
  // single release.
  FHooks.erase(It);
  if (FHooks.empty()) ReleaseSystemHook();
  return true;
}

void TkxSystemHook::SetSystemHook() {
  const TkxSystemHookParams& Params = HooksData[FHookType];
  FHandle = SetWindowsHookExW(Params.ID, Params.Proc, nullptr, GetCurrentThreadId());
  if (FHandle) {
    FThreadID = GetCurrentThreadId();
    HooksThreadGuard.Armed = true;
  }
}

void TkxSystemHook::ReleaseSystemHook() {
  if (!FHandle) return;
  // Hooks are thread-local: only the thread that installed one can remove it.
  if (FThreadID == GetCurrentThreadId()) UnhookWindowsHookEx(FHandle);
  FHandle = nullptr;
}

LRESULT TkxSystemHook::ProcessHookProcs(Integer ACode, WPARAM wParam, LPARAM lParam) {
  LRESULT HookResult = 0;
  // Newest first, by index: a subscriber that leaves during the walk shortens the list behind us.
  for (Integer I = HookProcCount() - 1; I >= 0; --I) {
    // With three subscribers, if the one at index 2 removes itself and another, the count drops to
    // 1: index 1 is skipped here and index 0 still runs.
    if (I >= HookProcCount()) continue;
    try {
      FHooks[static_cast<std::size_t>(I)](ACode, wParam, lParam, HookResult);
    } catch (...) {
      kxHandleApplicationException(this);
    }
  }
  LRESULT NextResult = CallNextHookEx(FHandle, ACode, wParam, lParam);
  // The rest of the hook chain has run by now in either case; a subscriber's nonzero result then
  // wins over the chain's, and 0 means that no subscriber decided.
  return HookResult != 0 ? HookResult : NextResult;
}

// ---------------------------------------------------------------------------------------------------

void TkxHookController::Create() {
  Inherited::Create();
  CreateSystemHooks();
}

void TkxHookController::Destroy() {
  DestroySystemHooks();
  Inherited::Destroy();
}

void TkxHookController::SetHook(TkxHookType AHookType, TkxHookProc AHookProc) {
  FSystemHooks[AHookType]->SetHookProc(AHookProc);
}

void TkxHookController::ReleaseHook(TkxHookProc AHookProc) {
  // The procedure alone does not tell its kind, so each kind is searched; one subscribed to two
  // kinds leaves both.
  for (TkxSystemHook* Hook : FSystemHooks)
    if (Hook) Hook->ReleaseHookProc(AHookProc);
}

void TkxHookController::CreateSystemHooks() {
  for (Integer I = 0; I < kxHookTypeCount; ++I)
    FSystemHooks[I] = New<TkxSystemHook>(static_cast<TkxHookType>(I));
}

void TkxHookController::DestroySystemHooks() {
  // Each kind's system hook is removed before its subscribers' object goes.
  for (TkxSystemHook*& Hook : FSystemHooks)
    FreeAndNil(Hook);
}

void kxSetHook(TkxHookType AHookType, TkxHookProc AHookProc) {
  if (TkxHookController* C = Controller()) C->SetHook(AHookType, AHookProc);
}

void kxReleaseHook(TkxHookProc AHookProc) {
  if (kxHookController) kxHookController->ReleaseHook(AHookProc);
}

// ---------------------------------------------------------------------------------------------------

void kxHandleApplicationException(TObject* Sender) {
  if (!std::current_exception()) return;
  if (kxApplicationExceptionHandler) {
    kxApplicationExceptionHandler(Sender);
    return;
  }
  if (Application) {
    try {
      // Rethrowing the current exception is how its type is found out; HandleException is then
      // called inside the catch block, while the exception is still current.
      throw;
    } catch (std::exception&) {
      Application->HandleException(Sender);
    } catch (...) {
      // The application knows the runtime's exceptions only: anything else is reported by a plain text.
      try {
        throw Exception("unknown exception");
      } catch (Exception&) {
        Application->HandleException(Sender);
      }
    }
    return;
  }
  std::string Text;
  try {
    // Without an application object an EAbort ends silently; it has to be tested before the
    // general handler, which would print it.
    throw;
  } catch (EAbort&) {
    return;
  } catch (std::exception& E) {
    Text = E.what();
  } catch (...) {
    Text = "unknown exception";
  }
  std::fprintf(stderr, "%s\n", Text.c_str());
}
