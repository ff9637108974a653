// The WM_PAINT messages the calling thread's windows handle while a counter lives: those sent to a
// window procedure (an update now, UpdateWindow) seen by a call hook, and those taken from the queue
// for dispatching seen by a get-message hook. With PerWindow set, also which windows they went to.
#pragma once

#include <unordered_map>

#include "platform/window/WinUser.h"

namespace kxtest {

class TPaintCount {
 public:
  explicit TPaintCount(bool PerWindow = false) : FPerWindow(PerWindow) {
    FOuter = tActive;
    tActive = this;
    FCall = SetWindowsHookExW(WH_CALLWNDPROC, &CallHook, nullptr, 0);
    FGet = SetWindowsHookExW(WH_GETMESSAGE, &GetHook, nullptr, 0);
  }
  ~TPaintCount() {
    UnhookWindowsHookEx(FGet);
    UnhookWindowsHookEx(FCall);
    tActive = FOuter;
  }
  TPaintCount(const TPaintCount&) = delete;
  TPaintCount& operator=(const TPaintCount&) = delete;

  long long Total() const { return FTotal; }
  void Reset() {
    FTotal = 0;
    FByWindow.clear();
  }
  // The paints of one window (PerWindow only).
  long long Of(HWND Wnd) const {
    const auto it = FByWindow.find(Wnd);
    return it == FByWindow.end() ? 0 : it->second;
  }

 private:
  void Note(HWND Wnd) {
    ++FTotal;
    if (FPerWindow) ++FByWindow[Wnd];
  }
  static LRESULT CallHook(int Code, WPARAM W, LPARAM L) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(L);
    if (Code == HC_ACTION && m->message == WM_PAINT && tActive) tActive->Note(m->hwnd);
    return CallNextHookEx(nullptr, Code, W, L);
  }
  static LRESULT GetHook(int Code, WPARAM W, LPARAM L) {
    const auto* m = reinterpret_cast<const MSG*>(L);
    if (Code == HC_ACTION && W == PM_REMOVE && m->message == WM_PAINT && tActive) tActive->Note(m->hwnd);
    return CallNextHookEx(nullptr, Code, W, L);
  }

  static inline thread_local TPaintCount* tActive = nullptr;
  TPaintCount* FOuter = nullptr;
  HHOOK FCall = nullptr, FGet = nullptr;
  bool FPerWindow;
  long long FTotal = 0;
  std::unordered_map<HWND, long long> FByWindow;
};

} // namespace kxtest
