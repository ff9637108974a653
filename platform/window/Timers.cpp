// Timers of windows and threads on the clock: WM_TIMER is made when a timer is due and nothing else
// waits in the queue; a timer fires once however late it is taken, and counts again from then.
#include <algorithm>
#include <climits>

#include "platform/runtime/Clock.h"
#include "platform/window/WindowInternal.h"

namespace kxwin {

// Keeps timers as entries in a thread's queue, each with an absolute due time in monotonic
// microseconds, guarded by the queue's mutex. The set functions add or restart an entry;
// NextTimerDue gives the earliest due time, or INT64_MAX when there are none. TakeTimer then runs
// due system timers directly and turns one due ordinary timer into a WM_TIMER message. No message
// is stored anywhere, so a timer that is killed leaves none behind.
Int64 NextTimerDue(ThreadQueue& q) {
  std::lock_guard<std::mutex> lk(q.m);
  Int64 due = INT64_MAX;
  for (auto& t : q.timers)
    due = std::min(due, t.due);
  return due;
}

bool TakeTimer(ThreadQueue& q, HWND filter, UINT min, UINT max, bool remove, MSG* out) {
  if (!InMessageRange(WM_TIMER, min, max)) return false;
  Int64 now = Clock().MonotonicMicros();
  // Works on copies of the due entries, because timer procedures and window lookups run without
  // the queue's lock and the list may change meanwhile.
  std::vector<Timer> due;
  {
    std::lock_guard<std::mutex> lk(q.m);
    for (auto& t : q.timers)
      if (t.due <= now) due.push_back(t);
  }
  // The longest overdue timer goes first; equal due times keep the order of the list.
  std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
  // Our own timers run here, whatever the filter, and make no message.
  for (auto& t : due) {
    // A peek runs no system timers; they stay due until a call that removes.
    if (!t.system || !remove) continue;
    {
      // The next due time is set before the procedure runs, so that a procedure which restarts its
      // own timer has the last word. It counts from now: a 500 ms timer due at 1,000,000 and taken
      // at 1,700,000 is next due at 2,200,000.
      std::lock_guard<std::mutex> lk(q.m);
      for (auto& x : q.timers)
        if (x.system && x.hwnd == t.hwnd && x.id == t.id) x.due = now + static_cast<Int64>(x.interval) * 1000;
    }
    t.proc(t.hwnd, WM_TIMER, t.id, MessageTime());
  }
  for (auto& t : due) {
    if (t.system) continue;
    // The filter admits the window and its children; thread timers, having no window, pass only
    // without a filter.
    if (filter && t.hwnd != filter && !IsChild(filter, t.hwnd)) continue;
    if (t.hwnd && !Find(t.hwnd)) continue;
    // Without removal the due time stays as it is, so the next call finds the same timer again.
    if (remove) {
      std::lock_guard<std::mutex> lk(q.m);
      for (auto& x : q.timers)
        if (x.hwnd == t.hwnd && x.id == t.id) x.due = now + static_cast<Int64>(x.interval) * 1000;
    }
    *out = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), MessageTime(), CursorNow()};
    return true;
  }
  return false;
}

// Restarts the timer if this window and id already have a system one, else adds it. The procedure
// must not be null, since TakeTimer calls it directly, and the interval is not clamped as in
// SetTimer.
void SetSystemTimer(HWND h, UINT_PTR id, UINT ms, TIMERPROC proc) {
  auto q = MyQueue();
  Int64 due = Clock().MonotonicMicros() + static_cast<Int64>(ms) * 1000;
  {
    std::lock_guard<std::mutex> lk(q->m);
    for (auto& t : q->timers)
      if (t.system && t.hwnd == h && t.id == id) {
        t.interval = ms;
        t.due = due;
        t.proc = proc;
        return;
      }
    q->timers.push_back(Timer{h, id, ms, due, proc, true});
    ++q->wakes;
  }
  q->cv.notify_all();
}

void KillSystemTimer(HWND h, UINT_PTR id) {
  auto q = MyQueue();
  std::lock_guard<std::mutex> lk(q->m);
  q->timers.erase(std::remove_if(q->timers.begin(), q->timers.end(),
                                 [&](const Timer& t) { return t.system && t.hwnd == h && t.id == id; }),
                  q->timers.end());
}

// Removes ordinary and system timers alike from every queue. The Guard is taken before each
// queue's mutex; taking them the other way round elsewhere could deadlock.
void KillWindowTimers(HWND h) {
  Guard g;
  for (auto& [tid, q] : S().queues) {
    std::lock_guard<std::mutex> lk(q->m);
    q->timers.erase(
        std::remove_if(q->timers.begin(), q->timers.end(), [h](const Timer& t) { return t.hwnd == h; }),
        q->timers.end());
  }
}

} // namespace kxwin

using namespace kxwin;

UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  QueuePtr q;
  if (h) {
    auto w = Valid(h);
    if (!w) return 0;
    // A window's timers live in its own thread's queue, so other threads are refused.
    if (w->tid != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  q = MyQueue();
  // Brings very short intervals up to the minimum: 0 becomes 10 ms.
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  Int64 due = Clock().MonotonicMicros() + static_cast<Int64>(elapse) * 1000;
  std::lock_guard<std::mutex> lk(q->m);
  if (!h) {
    // Thread timers: a new id unless an existing thread timer's id is given.
    auto it = std::find_if(q->timers.begin(), q->timers.end(),
                           [&](const Timer& t) { return !t.system && !t.hwnd && t.id == id; });
    // An id that matches no thread timer is not kept: asking for 5 when there is no timer 5
    // returns a fresh number, the first being 0x7FF1. Callers must use the returned id.
    if (id == 0 || it == q->timers.end()) {
      static UINT_PTR next = 0x7FF0;
      id = ++next;
      q->timers.push_back(Timer{nullptr, id, elapse, due, proc, false});
    } else {
      it->interval = elapse;
      it->due = due;
      it->proc = proc;
    }
    ++q->wakes;
    q->cv.notify_all();
    return id;
  }
  for (auto& t : q->timers)
    if (!t.system && t.hwnd == h && t.id == id) {
      t.interval = elapse;
      t.due = due;
      t.proc = proc;
      ++q->wakes;
      q->cv.notify_all();
      // Zero would read as failure, so id 0 is reported as 1. The entry itself keeps id 0, and
      // KillTimer must be given 0.
      return id ? id : 1;
    }
  q->timers.push_back(Timer{h, id, elapse, due, proc, false});
  ++q->wakes;
  q->cv.notify_all();
  return id ? id : 1;
}

BOOL KillTimer(HWND h, UINT_PTR id) {
  auto q = MyQueue();
  std::lock_guard<std::mutex> lk(q->m);
  // System timers are skipped, so an application cannot kill one that happens to share its window
  // and id.
  auto it = std::find_if(q->timers.begin(), q->timers.end(),
                         [&](const Timer& t) { return !t.system && t.hwnd == h && t.id == id; });
  if (it == q->timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  q->timers.erase(it);
  return TRUE;
}
