// Message queues: sending (within and across threads), posting, retrieval in the platform's order,
// dispatching, translation of keys into characters, registered messages and the hand-over of
// synchronized methods to the main thread's loop.
#include <algorithm>
#include <climits>
#include <map>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Finally.h"
#include "platform/window/WindowInternal.h"

namespace kxwin {

namespace {

// The calling thread's queue; when the thread ends, whoever waits on it is answered and its windows go.
struct QueueOwner {
  // Set by the thread's first MyQueue or MyQueueRef call and kept until the thread ends. A thread
  // that made neither call has a null q, and the destructor then does nothing.
  QueuePtr q;
  ~QueueOwner();
};
thread_local QueueOwner tQueue;
constexpr DWORD ERROR_TIMEOUT = 1460;

// Decides whether a message's window h passes a retrieval call's filter. A null filter takes
// everything, the handle value -1 takes just thread messages (those with a null window), and a
// real window takes its own messages and those of its descendants.
bool FilterWindow(HWND filter, HWND h) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1))) return h == nullptr;
  return h == filter || IsChild(filter, h);
}

// Stores the result and releases the waiting sender. SendAcross tests done under the sender's own
// lock, so result and done are written under that same lock and a waiter can't see done without
// the result. A null sender means that nobody waits: a notify message, or one whose sender timed
// out.
void Complete(const std::shared_ptr<SentMsg>& sm, LRESULT result, const QueuePtr& sender) {
  if (!sender) {
    sm->result = result;
    sm->done = true;
    return;
  }
  {
    std::lock_guard<std::mutex> lk(sender->m);
    sm->result = result;
    sm->done = true;
    ++sender->wakes;
  }
  sender->cv.notify_all();
}

// The sender of each cross-thread message, kept beside it.
std::map<SentMsg*, QueuePtr>& Senders() {
  // Allocated once and not destroyed, so that a thread ending late, whose QueueOwner destructor
  // still calls TakeSender, finds the map alive.
  static auto* m = new std::map<SentMsg*, QueuePtr>;
  return *m;
}
std::mutex& SendersLock() {
  static auto* m = new std::mutex;
  return *m;
}

// Removing the entry is the claim to a message: of several callers only one gets the sender, and
// later ones get null. This settles the race between a completion and a time-out.
QueuePtr TakeSender(SentMsg* sm) {
  std::lock_guard<std::mutex> lk(SendersLock());
  auto it = Senders().find(sm);
  if (it == Senders().end()) return nullptr;
  auto q = it->second;
  Senders().erase(it);
  return q;
}

// Runs the queued functions in order, each outside the lock so that a task can post messages or
// queue further tasks. Tasks added meanwhile run in the same pass, as the loop ends only on an
// empty list.
void RunTasks(ThreadQueue& q) {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard<std::mutex> lk(q.m);
      if (q.tasks.empty()) return;
      task = std::move(q.tasks.front());
      q.tasks.pop_front();
    }
    task();
  }
}

void RunSynchronized(ThreadQueue& q) {
  if (q.tid != MainThreadID) return;
  bool pending;
  {
    std::lock_guard<std::mutex> lk(q.m);
    pending = q.syncPending;
    // Cleared before CheckSynchronize runs: a request that comes in during the call sets the flag
    // again and is served next time, where clearing it afterwards would lose it.
    q.syncPending = false;
  }
  if (pending) CheckSynchronize(0);
}

bool CallGetMessageHook(MSG* m, UINT flags) {
  if (!HasHooks(WH_GETMESSAGE)) return true;
  // The hooks get the caller's own MSG and can change it. PeekCore fills q->last beforehand, so
  // GetMessagePos and GetMessageTime report the message as it was before the hooks.
  CallHooks(WH_GETMESSAGE, HC_ACTION, (flags & PM_REMOVE) ? PM_REMOVE : PM_NOREMOVE,
            reinterpret_cast<LPARAM>(m));
  return true;
}

// One look for a message, without waiting. Sent messages, synchronized methods and tasks are run
// first and are not returned. After them the sources are asked in a fixed order: posted messages,
// quit, input, mouse tracking, paint, timers. The first match wins, so a steady flow from an early
// source holds back the later ones.
bool PeekCore(MSG* out, HWND filter, UINT min, UINT max, UINT flags) {
  auto q = MyQueue();
  bool remove = (flags & PM_REMOVE) != 0;
  HandleSentMessages(q);
  RunSynchronized(*q);
  RunTasks(*q);
  // Posted messages
  {
    POINT cursor = CursorNow(); // before the queue's lock: the global lock comes first
    std::unique_lock<std::mutex> lk(q->m);
    for (auto it = q->posted.begin(); it != q->posted.end(); ++it) {
      if (!InMessageRange(it->message, min, max)) continue;
      HWND h = it->hwnd;
      lk.unlock();
      bool match = FilterWindow(filter, h);
      lk.lock();
      if (!match) continue;
      // The queue may have changed while unlocked: look the message up again.
      auto again = std::find_if(q->posted.begin(), q->posted.end(), [&](const MSG& m) {
        return m.hwnd == h && InMessageRange(m.message, min, max);
      });
      if (again == q->posted.end()) break;
      *out = *again;
      if (remove) q->posted.erase(again);
      lk.unlock();
      q->last = *out;
      CallGetMessageHook(out, flags);
      return true;
    }
    // Quit is a flag and not a queued message, so matching posted messages come out before it.
    // Neither the window filter nor the message range holds it back, and the hooks don't see it.
    // Without PM_REMOVE the flag stays set and the next call reports it again.
    if (q->quit) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q->quitCode), 0, MessageTime(), cursor};
      if (remove) q->quit = false;
      lk.unlock();
      q->last = *out;
      return true;
    }
  }
  if (TakeInput(*q, filter, min, max, remove, out)) {
    q->last = *out;
    CallGetMessageHook(out, flags);
    return true;
  }
  if (CheckMouseTracking(*q, out, filter, min, max, remove)) {
    q->last = *out;
    CallGetMessageHook(out, flags);
    return true;
  }
  if (InMessageRange(WM_PAINT, min, max)) {
    // Paint messages aren't stored: one is made up whenever FindPaintWindow names a window.
    // PM_REMOVE therefore takes nothing away, and the message comes again for as long as a window
    // is found.
    if (HWND h = FindPaintWindow(q->tid, filter)) {
      *out = MSG{h, WM_PAINT, 0, 0, MessageTime(), CursorNow()};
      q->last = *out;
      CallGetMessageHook(out, flags);
      return true;
    }
  }
  if (TakeTimer(*q, filter, min, max, remove, out)) {
    q->last = *out;
    CallGetMessageHook(out, flags);
    return true;
  }
  return false;
}

// Waits until something may have come in for the thread, or the earliest timer's deadline.
bool WaitForInput(const QueuePtr& q, Int64 timeoutMicros) {
  KxCheckTimeChange();
  Int64 due = NextTimerDue(*q);
  Int64 track = NextTrackingDue();
  due = std::min(due, track);
  Int64 now = Clock().MonotonicMicros();
  Int64 wait = timeoutMicros;
  // INT64_MAX stands for nothing being due. Otherwise the shorter wait counts, a negative timeout
  // meaning no limit: with a timeout of 50000 and a timer due in 20000 microseconds the wait is
  // 20000, and with a timeout of -1 it is 20000 too. A timer already overdue gives 0, which
  // returns at once.
  if (due != INT64_MAX) {
    Int64 untilDue = std::max<Int64>(due - now, 0);
    wait = wait < 0 ? untilDue : std::min(wait, untilDue);
  }
  if (wait == 0) return true;
  std::unique_lock<std::mutex> lk(q->m);
  // The counter shows only wakes after this point. What was queued earlier, between the caller's
  // peek and this lock, is caught by the tests on the containers and flags in the predicate.
  int start = q->wakes;
  return ClockWaitFor(q->cv, lk, wait, [&] {
    return q->wakes != start || !q->sent.empty() || !q->posted.empty() || !q->input.empty() || q->quit ||
           q->syncPending || !q->tasks.empty();
  });
}

std::map<String, UINT>& Registered() {
  static auto* m = new std::map<String, UINT>;
  return *m;
}

} // namespace

// Only looks the queue up and gives null for a thread without one, where QueueFor creates it.
QueuePtr QueueOf(TThreadID tid) {
  Guard g;
  auto it = S().queues.find(tid);
  return it == S().queues.end() ? nullptr : it->second;
}

QueuePtr QueueFor(TThreadID tid) {
  Guard g;
  // The subscript inserts a null entry for a new thread. It is filled before the global lock is
  // released, so other threads don't find it empty.
  auto& q = S().queues[tid];
  if (!q) {
    q = std::make_shared<ThreadQueue>();
    q->tid = tid;
  }
  return q;
}

// Only a thread's first call goes through the global lock; later ones use the thread-local
// pointer. If another thread has already posted here, QueueFor returns the queue that post
// created, with its messages.
QueuePtr MyQueue() {
  if (!tQueue.q) tQueue.q = QueueFor(GetCurrentThreadId());
  return tQueue.q;
}

ThreadQueue& MyQueueRef() {
  if (!tQueue.q) tQueue.q = QueueFor(GetCurrentThreadId());
  return *tQueue.q;
}

namespace {
QueueOwner::~QueueOwner() {
  if (!q) return;
  std::deque<std::shared_ptr<SentMsg>> pending;
  {
    std::lock_guard<std::mutex> lk(q->m);
    // Set under the queue's lock, which RunOnThread and SendAcross hold when they test it: either
    // their entry is in before this and is dropped or answered here, or they see the flag and give
    // up.
    q->ended = true;
    pending.swap(q->sent);
    q->posted.clear();
    q->input.clear();
    q->timers.clear();
    q->tasks.clear();
  }
  // Each message left unserved is answered with 0, or its sender would wait on a thread that no
  // longer exists. This happens after the lock is released because Complete takes the sender's
  // lock.
  for (auto& sm : pending)
    Complete(sm, 0, TakeSender(sm.get()));
  DropThreadWindows(q->tid);
  Guard g;
  S().queues.erase(q->tid);
}
} // namespace

void WakeQueue(const QueuePtr& q) {
  if (!q) return;
  {
    std::lock_guard<std::mutex> lk(q->m);
    // Counted under the lock, so the wake can't fall between a waiter's test of its predicate and
    // its going to sleep.
    ++q->wakes;
  }
  q->cv.notify_all();
}

void InstallWakeHook() {
  static std::once_flag once;
  std::call_once(once, [] {
    QueueFor(MainThreadID);
    // The hook only marks the request and wakes the main thread. The methods themselves run when
    // that thread next reaches RunSynchronized through PeekCore.
    WakeMainThread = [](TObject*) {
      auto q = QueueFor(MainThreadID);
      {
        std::lock_guard<std::mutex> lk(q->m);
        q->syncPending = true;
        ++q->wakes;
      }
      q->cv.notify_all();
    };
  });
}

DWORD MessageTime() {
  return GetTickCount();
}

POINT CursorNow() {
  Guard g;
  return S().cursor;
}

// Both bounds are inclusive, and 0, 0 means no limit. With min above max the range wraps around:
// min 0x200 and max 0x10 accept 0x300 and 0x05 but not 0x100.
bool InMessageRange(UINT msg, UINT min, UINT max) {
  if (min == 0 && max == 0) return true;
  if (min <= max) return msg >= min && msg <= max;
  return msg >= min || msg <= max;
}

// On the calling thread the task runs before this returns. For another thread it is only queued,
// to run in that thread's next PeekCore, and the caller doesn't wait. The task is dropped without
// notice if the thread has no queue or has ended.
void RunOnThread(TThreadID tid, std::function<void()> task) {
  if (tid == GetCurrentThreadId()) {
    task();
    return;
  }
  auto q = QueueOf(tid);
  if (!q) return;
  {
    std::lock_guard<std::mutex> lk(q->m);
    if (q->ended) return;
    q->tasks.push_back(std::move(task));
    ++q->wakes;
  }
  q->cv.notify_all();
}

bool PostToQueue(TThreadID tid, const MSG& m) {
  // QueueFor and not QueueOf, so that a message posted before the target thread first asks for its
  // queue is kept for it.
  auto q = QueueFor(tid);
  {
    std::lock_guard<std::mutex> lk(q->m);
    q->posted.push_back(m);
    ++q->wakes;
  }
  q->cv.notify_all();
  return true;
}

namespace {

// The window's procedure called with the message, after the hooks that watch it.
LRESULT CallProcOf(const WndPtr& w, UINT msg, WPARAM wp, LPARAM lp) {
  const HWND h = w->h;
  if (HasHooks(WH_CALLWNDPROC)) {
    CWPSTRUCT cwp{lp, wp, msg, h};
    CallHooks(WH_CALLWNDPROC, HC_ACTION, 1, reinterpret_cast<LPARAM>(&cwp));
    // The hooks may have rewritten the message through the structure, and the procedure gets what
    // they left there.
    msg = cwp.message;
    wp = cwp.wParam;
    lp = cwp.lParam;
  }
  WNDPROC proc;
  {
    Guard g;
    // Tested after the hooks, since one of them may have destroyed the window. The procedure is
    // read under the global lock but called outside it, so it can run for long or send messages
    // itself.
    if (w->dead) return 0;
    proc = w->proc;
  }
  LRESULT r = proc ? proc(h, msg, wp, lp) : DefWindowProcW(h, msg, wp, lp);
  if (HasHooks(WH_CALLWNDPROCRET)) {
    CWPRETSTRUCT ret{r, lp, wp, msg, h};
    // These hooks get a copy of the result; what they write into it doesn't reach the sender.
    CallHooks(WH_CALLWNDPROCRET, HC_ACTION, 1, reinterpret_cast<LPARAM>(&ret));
  }
  return r;
}

} // namespace

LRESULT CallProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto w = FindAny(h);
  if (!w || w->dead) return 0;
  return CallProcOf(w, msg, wp, lp);
}

// Serves the messages other threads have sent to this one until none is left, and tells whether
// there were any. The lock covers just the removal from the queue, so the procedures run without
// it and may send messages in turn.
bool HandleSentMessages(const QueuePtr& q) {
  bool any = false;
  for (;;) {
    std::shared_ptr<SentMsg> sm;
    {
      std::lock_guard<std::mutex> lk(q->m);
      if (q->sent.empty()) break;
      sm = q->sent.front();
      q->sent.pop_front();
    }
    any = true;
    // inSend is a stack, because a procedure that sends or peeks can enter this function again.
    // Its last entry is the message being served now, which InSendMessageEx and ReplyMessage rely
    // on.
    q->inSend.push_back(sm);
    LRESULT r = 0;
    {
      // If the procedure throws, the stack is still unwound and the sender gets 0 instead of
      // waiting forever.
      auto Undone = OnFailure([&] {
        q->inSend.pop_back();
        if (!sm->replied) Complete(sm, 0, TakeSender(sm.get()));
      });
      r = sm->call ? sm->call() : CallProc(sm->hwnd, sm->msg, sm->w, sm->l);
    }
    q->inSend.pop_back();
    // After ReplyMessage the sender already has its answer, and the procedure's own result is
    // dropped.
    if (!sm->replied) Complete(sm, r, TakeSender(sm.get()));
  }
  return any;
}

namespace {

// How the main thread serves what other threads send it while it waits for a thread (TThread::WaitFor).
bool ServeMainThreadSends() {
  return HandleSentMessages(MyQueue());
}

// Queues the message for the window's thread and blocks until it is answered. A negative timeout
// waits without limit. The result is 0 if the target thread has ended or the time runs out, and
// only the latter sets timedOut.
LRESULT SendAcross(const WndPtr& w, const std::shared_ptr<SentMsg>& sm, Int64 timeoutMicros, bool* timedOut) {
  auto target = QueueFor(w->tid);
  auto me = MyQueue();
  if (w->tid == MainThreadID) {
    static std::once_flag once;
    std::call_once(once, [] { SetMainThreadSendServer(&ServeMainThreadSends); });
  }
  {
    // Entered before the message is queued: the target may serve it at once, and without an entry
    // Complete would find no sender to wake.
    std::lock_guard<std::mutex> lk(SendersLock());
    Senders()[sm.get()] = me;
  }
  {
    std::lock_guard<std::mutex> lk(target->m);
    if (target->ended) {
      TakeSender(sm.get());
      return 0;
    }
    target->sent.push_back(sm);
    ++target->wakes;
  }
  target->cv.notify_all();
  if (w->tid == MainThreadID) MainThreadSendQueued();
  Int64 deadline = timeoutMicros < 0 ? -1 : Clock().MonotonicMicros() + timeoutMicros;
  for (;;) {
    // While waiting, this thread goes on serving messages sent to it. Otherwise two threads
    // sending to each other would block for good.
    HandleSentMessages(me);
    std::unique_lock<std::mutex> lk(me->m);
    if (sm->done) return sm->result;
    Int64 wait = -1;
    if (deadline >= 0) {
      wait = deadline - Clock().MonotonicMicros();
      if (wait <= 0) {
        // Let go first, so that this queue's lock and the target's are not held together.
        lk.unlock();
        // Whoever takes the sender entry completes the message; a time-out that wins drops it.
        if (TakeSender(sm.get())) {
          // The message may still be queued or already running. If queued, it is removed here and
          // never runs; if running, it finishes, finds no sender and its result is dropped.
          std::lock_guard<std::mutex> tl(target->m);
          auto& s = target->sent;
          s.erase(std::remove(s.begin(), s.end(), sm), s.end());
          if (timedOut) *timedOut = true;
          return 0;
        }
        lk.lock();
        // The sender entry was already gone, so another thread is about to store the answer. It is
        // awaited without a limit and counts as arriving in time.
        while (!sm->done)
          me->cv.wait(lk);
        return sm->result;
      }
    }
    ClockWaitFor(me->cv, lk, wait, [&] { return sm->done || !me->sent.empty(); });
  }
}

std::shared_ptr<SentMsg> MessageFor(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto sm = std::make_shared<SentMsg>();
  sm->hwnd = h;
  sm->msg = msg;
  sm->w = wp;
  sm->l = lp;
  return sm;
}

} // namespace

LRESULT Send(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto w = Valid(h);
  if (!w) return 0;
  // Within one thread the procedure is called directly, with no queue involved, so InSendMessage
  // doesn't count such a message.
  if (w->tid == GetCurrentThreadId()) return CallProcOf(w, msg, wp, lp);
  return SendAcross(w, MessageFor(h, msg, wp, lp), -1, nullptr);
}

LRESULT CallOnOwner(const WndPtr& w, std::function<LRESULT()> call) {
  if (w->tid == GetCurrentThreadId()) return call();
  // WM_NULL is only a filler: HandleSentMessages runs sm->call when there is one, and neither the
  // window's procedure nor the message hooks are involved.
  auto sm = MessageFor(w->h, WM_NULL, 0, 0);
  sm->call = std::move(call);
  return SendAcross(w, sm, -1, nullptr);
}

} // namespace kxwin

using namespace kxwin;

namespace {
// Copies the handles under the global lock so that the messages go out without it. Windows may
// vanish in between, so each handle is looked up again when its turn comes. Children of
// HWND_MESSAGE are left out.
std::vector<HWND> TopLevelsForBroadcast() {
  Guard g;
  std::vector<HWND> out;
  for (HWND h : S().topLevels)
    if (auto w = Find(h); w && w->parent != HWND_MESSAGE) out.push_back(h);
  return out;
}
} // namespace

LRESULT SendMessageW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (h == HWND_BROADCAST) {
    for (HWND t : TopLevelsForBroadcast())
      Send(t, msg, wp, lp);
    return 1;
  }
  return Send(h, msg, wp, lp);
}

LRESULT SendMessageTimeoutW(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT, UINT timeout, PDWORD_PTR result) {
  if (h == HWND_BROADCAST) {
    for (HWND t : TopLevelsForBroadcast())
      SendMessageTimeoutW(t, msg, wp, lp, 0, timeout, nullptr);
    if (result) *result = 0;
    return 1;
  }
  auto w = Valid(h);
  if (!w) return 0;
  LRESULT r;
  // The timeout has no effect within the same thread, where the procedure is simply called and
  // runs to its end.
  if (w->tid == GetCurrentThreadId()) {
    r = CallProcOf(w, msg, wp, lp);
  } else {
    bool timedOut = false;
    r = SendAcross(w, MessageFor(h, msg, wp, lp), TimeoutToMicros(timeout), &timedOut);
    if (timedOut) {
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
  }
  if (result) *result = static_cast<DWORD_PTR>(r);
  return 1;
}

BOOL SendNotifyMessageW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (h == HWND_BROADCAST) {
    for (HWND t : TopLevelsForBroadcast())
      SendNotifyMessageW(t, msg, wp, lp);
    return TRUE;
  }
  auto w = Find(h);
  if (!w) return FALSE;
  if (w->tid == GetCurrentThreadId()) {
    CallProc(h, msg, wp, lp);
    return TRUE;
  }
  auto target = QueueFor(w->tid);
  auto sm = MessageFor(h, msg, wp, lp);
  // No sender is recorded for it, so its completion wakes nobody and the caller returns at once.
  // The flag makes InSendMessageEx report ISMEX_NOTIFY.
  sm->notify = true;
  {
    std::lock_guard<std::mutex> lk(target->m);
    target->sent.push_back(sm);
    ++target->wakes;
  }
  target->cv.notify_all();
  return TRUE;
}

BOOL PostMessageW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (h == HWND_BROADCAST) {
    for (HWND t : TopLevelsForBroadcast())
      PostMessageW(t, msg, wp, lp);
    return TRUE;
  }
  // Without a window this becomes a message to the calling thread, which DispatchMessageW ignores;
  // the loop has to handle it itself.
  if (!h) return PostThreadMessageW(GetCurrentThreadId(), msg, wp, lp);
  auto w = Valid(h);
  if (!w) return FALSE;
  POINT pt;
  {
    Guard g;
    pt = S().cursor;
  }
  return PostToQueue(w->tid, MSG{h, msg, wp, lp, MessageTime(), pt});
}

BOOL PostThreadMessageW(DWORD tid, UINT msg, WPARAM wp, LPARAM lp) {
  POINT pt;
  {
    Guard g;
    pt = S().cursor;
  }
  return PostToQueue(tid, MSG{nullptr, msg, wp, lp, MessageTime(), pt});
}

void PostQuitMessage(int code) {
  auto q = MyQueue();
  {
    std::lock_guard<std::mutex> lk(q->m);
    // A second call before the loop has fetched the quit replaces the exit code and doesn't
    // produce a second WM_QUIT.
    q->quit = true;
    q->quitCode = code;
    ++q->wakes;
  }
  q->cv.notify_all();
}

BOOL PeekMessageW(LPMSG m, HWND h, UINT min, UINT max, UINT flags) {
  if (!m) return FALSE;
  InstallWakeHook();
  return PeekCore(m, h, min, max, flags) ? TRUE : FALSE;
}

BOOL GetMessageW(LPMSG m, HWND h, UINT min, UINT max) {
  if (!m) return -1;
  // The handle value -1 is no window but a valid filter for thread messages, so it is let past the
  // check.
  if (h && h != reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)) && !Find(h)) {
    SetLastError(1400);
    return -1;
  }
  InstallWakeHook();
  auto q = MyQueue();
  for (;;) {
    // A wake doesn't promise a message that fits the filter, hence another look after each wait.
    if (PeekCore(m, h, min, max, PM_REMOVE)) return m->message == WM_QUIT ? FALSE : TRUE;
    WaitForInput(q, -1);
  }
}

BOOL WaitMessage() {
  auto q = MyQueue();
  MSG m;
  if (PeekCore(&m, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
  // Waits once and returns even if the wake brought nothing to fetch, so callers peek again in a
  // loop, as MessageBoxW does.
  WaitForInput(q, -1);
  return TRUE;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE*, DWORD ms, DWORD, DWORD) {
  auto q = MyQueue();
  MSG m;
  if (PeekCore(&m, nullptr, 0, 0, PM_NOREMOVE)) return WAIT_OBJECT_0 + count;
  // In microseconds, so 250 ms becomes now + 250000, and INFINITE becomes -1. With ms at 0 the
  // first look decides, and the loop returns WAIT_TIMEOUT at once.
  Int64 deadline = ms == INFINITE ? -1 : Clock().MonotonicMicros() + static_cast<Int64>(ms) * 1000;
  for (;;) {
    // Worked out anew each round, so that wakes without a message don't extend the total wait.
    Int64 left = deadline < 0 ? -1 : deadline - Clock().MonotonicMicros();
    if (deadline >= 0 && left <= 0) return WAIT_TIMEOUT;
    WaitForInput(q, left);
    if (PeekCore(&m, nullptr, 0, 0, PM_NOREMOVE)) return WAIT_OBJECT_0 + count;
  }
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL, DWORD ms, DWORD mask) {
  return MsgWaitForMultipleObjectsEx(count, handles, ms, mask, 0);
}

DWORD GetQueueStatus(UINT flags) {
  auto q = MyQueue();
  DWORD bits = 0;
  {
    std::lock_guard<std::mutex> lk(q->m);
    if (!q->posted.empty() || q->quit) bits |= QS_POSTMESSAGE;
    if (!q->sent.empty()) bits |= QS_SENDMESSAGE;
    for (auto& i : q->input)
      bits |= i.kind == RawInput::Key ? QS_KEY : i.kind == RawInput::Move ? QS_MOUSEMOVE : QS_MOUSEBUTTON;
  }
  if (FindPaintWindow(q->tid, nullptr)) bits |= QS_PAINT;
  if (NextTimerDue(*q) <= Clock().MonotonicMicros()) bits |= QS_TIMER;
  bits &= flags;
  // The same bits fill both halves: QS_PAINT (0x20) with QS_TIMER (0x10) gives 0x00300030.
  return bits | (bits << 16);
}

BOOL GetInputState() {
  auto q = MyQueue();
  return HasInput(*q) ? TRUE : FALSE;
}

BOOL InSendMessage() {
  return MyQueue()->inSend.empty() ? FALSE : TRUE;
}

DWORD InSendMessageEx(LPVOID) {
  auto q = MyQueue();
  if (q->inSend.empty()) return ISMEX_NOSEND;
  // With nested messages the innermost one is meant.
  auto& sm = q->inSend.back();
  DWORD r = sm->notify ? ISMEX_NOTIFY : ISMEX_SEND;
  if (sm->replied) r |= ISMEX_REPLIED;
  return r;
}

BOOL ReplyMessage(LRESULT result) {
  auto q = MyQueue();
  if (q->inSend.empty()) return FALSE;
  auto sm = q->inSend.back();
  if (sm->replied) return FALSE;
  // Lets the sender go on while the procedure is still running. The flag keeps HandleSentMessages
  // from completing the message again and makes a second reply return FALSE.
  sm->replied = true;
  Complete(sm, result, TakeSender(sm.get()));
  return TRUE;
}

DWORD GetMessagePos() {
  auto& m = MyQueue()->last;
  // The position stored with the last message fetched or peeked, not the present one, with x in
  // the low word and y in the high word: x 300 and y 200 give 0x00C8012C.
  return static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
}

LONG GetMessageTime() {
  return static_cast<LONG>(MyQueue()->last.time);
}

LPARAM GetMessageExtraInfo() {
  return 0;
}

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  String key = name;
  // Names are compared without regard to case, but only for a to z: "MyMsg" and "MYMSG" share a
  // number, while other letters keep their case.
  for (auto& c : key)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  // Held over both the search and the insertion, so two threads registering the same name at once
  // get the same number.
  Guard g;
  auto& m = Registered();
  auto it = m.find(key);
  if (it != m.end()) return it->second;
  UINT id = S().nextAtom++;
  m[key] = id;
  return id;
}

BOOL TranslateMessage(const MSG* m) {
  if (!m || (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN)) return FALSE;
  BYTE keys[256];
  GetKeyboardState(keys);
  WCHAR buf[4];
  WORD high = HIWORD(static_cast<DWORD_PTR>(m->lParam));
  int n = 1;
  if (m->wParam == static_cast<WPARAM>(VK_PACKET))
    buf[0] = static_cast<WCHAR>(high); // the character the key carries
  else
    n = ToUnicode(static_cast<UINT>(m->wParam), high & 0xFF, keys, buf, 4, 0);
  // Keys that yield no character, and dead keys, post nothing.
  if (n <= 0) return FALSE;
  auto w = Find(m->hwnd);
  auto q = w ? QueueFor(w->tid) : MyQueue();
  std::lock_guard<std::mutex> lk(q->m);
  // Pushed to the front in reverse order: for the characters a, b first b and then a, so the queue
  // begins a, b. They come ahead of the messages already posted, and so before the next key is
  // fetched.
  for (int i = n - 1; i >= 0; --i)
    q->posted.push_front(
        MSG{m->hwnd, m->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, buf[i], m->lParam, m->time, m->pt});
  ++q->wakes;
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* m) {
  if (!m) return 0;
  // A timer with a callback goes to that callback and not to the window's procedure. It is tested
  // before the window, so timers without one work too.
  if (m->message == WM_TIMER && m->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(m->lParam);
    proc(m->hwnd, WM_TIMER, m->wParam, GetTickCount());
    return 0;
  }
  if (!m->hwnd) return 0;
  WNDPROC proc;
  {
    Guard g;
    const Wnd* w = PeekLive(m->hwnd);
    if (!w) {
      SetLastError(1400);
      return 0;
    }
    // A window's procedure runs only on the thread that owns the window; a message for another
    // thread's window is dropped.
    if (w->tid != GetCurrentThreadId()) return 0;
    // Copied under the global lock, as w is not used beyond it. The call below happens without the
    // lock, so the procedure may send messages or destroy its window.
    proc = w->proc;
  }
  LRESULT r = proc ? proc(m->hwnd, m->message, m->wParam, m->lParam)
                   : DefWindowProcW(m->hwnd, m->message, m->wParam, m->lParam);
  return r;
}
