// Hooks of the calling thread: each kind keeps a chain, newest first; CallNextHookEx walks it on.
#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/window/WindowInternal.h"

namespace kxwin {

namespace {

// The position in the chain of the hook being run, per thread and kind, for CallNextHookEx.
thread_local std::vector<std::pair<int, std::size_t>> tRunning;

LRESULT RunFrom(ThreadQueue& q, int id, std::size_t index, int code, WPARAM w, LPARAM l) {
  for (std::size_t i = index; i < q.hooks.size(); ++i) {
    // The hooks are looked at in place: one unhooked while it runs stays in the chain until no run uses
    // it (UnhookWindowsHookEx), so none needs a reference of its own, which every message would pay for
    // each hook it passes.
    const Hook& h = *q.hooks[i];
    if (h.id != id || h.removed) continue;
    tRunning.emplace_back(id, i);
    LRESULT r;
    {
      auto Cleanup = Finally([&] { tRunning.pop_back(); });
      r = h.proc(code, w, l);
    }
    return r;
  }
  return 0;
}

} // namespace

bool HasHooks(int id) {
  const auto& hooks = MyQueueRef().hooks;
  return std::any_of(hooks.begin(), hooks.end(), [id](auto& h) { return h->id == id && !h->removed; });
}

LRESULT CallHooks(int id, int code, WPARAM w, LPARAM l) {
  return RunFrom(MyQueueRef(), id, 0, code, w, l);
}

} // namespace kxwin

using namespace kxwin;

HHOOK SetWindowsHookExW(int id, HOOKPROC proc, HINSTANCE, DWORD) {
  static const int kinds[] = {WH_KEYBOARD,   WH_MOUSE, WH_CALLWNDPROC, WH_CALLWNDPROCRET,
                              WH_GETMESSAGE, WH_CBT,   WH_MSGFILTER};
  if (!proc || std::find(std::begin(kinds), std::end(kinds), id) == std::end(kinds)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto q = MyQueue();
  auto h = std::make_shared<Hook>();
  h->id = id;
  h->proc = proc;
  h->tid = q->tid;
  q->hooks.insert(q->hooks.begin(), h);
  return reinterpret_cast<HHOOK>(h.get());
}

BOOL UnhookWindowsHookEx(HHOOK hh) {
  auto q = MyQueue();
  auto it = std::find_if(q->hooks.begin(), q->hooks.end(),
                         [hh](auto& h) { return reinterpret_cast<HHOOK>(h.get()) == hh && !h->removed; });
  if (it == q->hooks.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  (*it)->removed = true;
  // A hook being run stays in the chain until no call uses its position.
  if (tRunning.empty()) {
    q->hooks.erase(std::remove_if(q->hooks.begin(), q->hooks.end(), [](auto& h) { return h->removed; }),
                   q->hooks.end());
  }
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK, int code, WPARAM w, LPARAM l) {
  if (tRunning.empty()) return 0;
  auto [id, index] = tRunning.back();
  return RunFrom(MyQueueRef(), id, index + 1, code, w, l);
}
