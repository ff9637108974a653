// Hidden utility windows.
#include "platform/forms/AllocHWnd.h"

#include <map>
#include <mutex>

namespace {
const Char* const kUtilClass = u"TPUtilWindow";

std::mutex& MethodsLock() {
  static std::mutex m;
  return m;
}
std::map<HWND, TWndMethod>& Methods() {
  static std::map<HWND, TWndMethod> m;
  return m;
}

LRESULT UtilWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWndMethod method;
  {
    // The handler is copied out under the lock and called after its release, because a handler may
    // itself allocate or deallocate a window, and this mutex must not be locked twice by one
    // thread.
    std::lock_guard<std::mutex> lk(MethodsLock());
    auto it = Methods().find(Wnd);
    if (it != Methods().end()) method = it->second;
  }
  // Messages sent while CreateWindowExW is still running find no map entry yet and get the default
  // handling.
  if (!method) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  TMessage m(Msg, WParam, LParam);
  m.Result = 0;
  method(m);
  return m.Result;
}
} // namespace

HWND AllocateHWnd(TWndMethod Method) {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = UtilWndProc;
    wc.lpszClassName = kUtilClass;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  HWND h = CreateWindowExW(WS_EX_TOOLWINDOW, kUtilClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                           nullptr);
  if (h) {
    std::lock_guard<std::mutex> lk(MethodsLock());
    Methods()[h] = std::move(Method);
  }
  return h;
}

void DeallocateHWnd(HWND Wnd) {
  if (!Wnd) return;
  {
    // The entry goes first, so the messages DestroyWindow sends no longer reach the method.
    std::lock_guard<std::mutex> lk(MethodsLock());
    Methods().erase(Wnd);
  }
  DestroyWindow(Wnd);
}
