#include "platform/runtime/Threads.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/runtime/SysUtils.h"

namespace {

std::atomic<TThreadID> NextThreadID{1};
thread_local TThreadID CurrentThreadID = 0;

// A method handed to the main thread. A synchronized one is waited for by its thread, which then
// takes back the exception it raised.
struct TSyncProc {
  TThread* Thread;
  TThreadMethod Method;
  bool Queued;
  bool Done = false;
  std::exception_ptr Error;
};

// The methods waiting for the main thread. The mutex also guards every thread's Finished signal, and
// the condition variable announces both. Never destroyed, so that threads still running at exit find it.
struct TSyncState {
  std::mutex Mutex;
  std::condition_variable Changed;
  std::deque<std::shared_ptr<TSyncProc>> List;
  // The message layer's sends to the main thread: how they are served, and a count of those announced.
  bool (*ServeSends)() = nullptr;
  unsigned long long SendsQueued = 0;
};

TSyncState& Sync() {
  static TSyncState* state = new TSyncState;
  return *state;
}

bool OnMainThread() {
  return GetCurrentThreadId() == MainThreadID;
}

void Post(const std::shared_ptr<TSyncProc>& Proc) {
  TSyncState& s = Sync();
  {
    std::lock_guard<std::mutex> g(s.Mutex);
    s.List.push_back(Proc);
    s.Changed.notify_all();
  }
  WakeMainThread(Proc->Thread);
}

} // namespace

TThreadID GetCurrentThreadId() {
  if (CurrentThreadID == 0) CurrentThreadID = NextThreadID++;
  return CurrentThreadID;
}

extern const TThreadID MainThreadID = GetCurrentThreadId();

TWakeMainThreadHook WakeMainThread;

TWakeMainThreadHook& TWakeMainThreadHook::operator=(TNotifyEvent Handler) {
  std::lock_guard<std::recursive_mutex> g(FLock);
  FHandler.swap(Handler);
  return *this;
}

TNotifyEvent TWakeMainThreadHook::Handler() const {
  std::lock_guard<std::recursive_mutex> g(FLock);
  return FHandler;
}

TWakeMainThreadHook::operator bool() const {
  std::lock_guard<std::recursive_mutex> g(FLock);
  return static_cast<bool>(FHandler);
}

void TWakeMainThreadHook::operator()(TObject* Sender) const {
  std::lock_guard<std::recursive_mutex> g(FLock);
  if (FHandler) FHandler(Sender);
}

void SetMainThreadSendServer(bool (*Serve)()) {
  TSyncState& s = Sync();
  std::lock_guard<std::mutex> g(s.Mutex);
  s.ServeSends = Serve;
}

void MainThreadSendQueued() {
  TSyncState& s = Sync();
  std::lock_guard<std::mutex> g(s.Mutex);
  ++s.SendsQueued;
  s.Changed.notify_all();
}

bool CheckSynchronize(Integer Timeout) {
  if (!OnMainThread())
    throw EThread(u"CheckSynchronize called from thread $" + IntToHex(GetCurrentThreadId(), 8) +
                  u", which is NOT the main thread");
  TSyncState& s = Sync();
  std::unique_lock<std::mutex> lk(s.Mutex);
  if (s.List.empty() && Timeout != 0)
    ClockWaitFor(s.Changed, lk, Timeout < 0 ? -1 : static_cast<Int64>(Timeout) * 1000,
                 [&] { return !s.List.empty(); });
  // Only what is pending now: methods posted meanwhile wait for the next call. One at a time, so that
  // RemoveQueuedEvents still reaches the rest while a method runs.
  bool ran = false;
  for (size_t n = s.List.size(); n > 0 && !s.List.empty(); --n) {
    std::shared_ptr<TSyncProc> proc = s.List.front();
    s.List.pop_front();
    lk.unlock();
    ran = true;
    if (proc->Queued) {
      proc->Method();
    } else {
      try {
        proc->Method();
      } catch (...) {
        proc->Error = std::current_exception();
      }
      lk.lock();
      proc->Done = true;
      s.Changed.notify_all();
      lk.unlock();
    }
    lk.lock();
  }
  return ran;
}

// ---------------------------------------------------------------------------------------------------
// TThread

void TThread::Create(bool CreateSuspended) {
  Inherited::Create();
  FCreateSuspended = CreateSuspended;
  FThreadID = NextThreadID++;
}

void TThread::AfterConstruction() {
  Inherited::AfterConstruction();
  if (!FCreateSuspended) Start();
}

void TThread::BeforeDestruction() {
  // The thread stops before any Destroy of the chain frees what Execute may still use.
  if (!FFinished) {
    FFreeOnTerminate = false; // this Free releases the object, not the thread
    Terminate();
    if (!FStarted) Start(); // as a thread that never ran still ends through DoTerminate
    WaitFor();
  }
  Inherited::BeforeDestruction();
}

void TThread::Destroy() {
  if (FHandle.joinable()) {
    if (FHandle.get_id() == std::this_thread::get_id())
      FHandle.detach(); // freeing itself at the end of its run
    else
      FHandle.join();
  }
  RemoveQueuedEvents(this);
  Inherited::Destroy();
}

void TThread::Start() {
  if (FStarted || FFinished) throw EThread(u"Cannot call Start on a running or suspended thread");
  try {
    FHandle = std::thread(&TThread::ThreadProc, this);
  } catch (const std::system_error& E) {
    throw EThread(u"Thread creation error: " + UTF8ToString(E.what()));
  }
  FStarted = true;
}

void TThread::Resume() {
  if (!FStarted && !FFinished) Start();
}

void TThread::Terminate() {
  FTerminated = true;
}

Integer TThread::WaitFor() {
  if (FFreeOnTerminate) throw EThread(u"Cannot call WaitFor on a thread that frees itself");
  if (GetCurrentThreadId() == FThreadID) throw EThread(u"A thread cannot wait for itself");
  TSyncState& s = Sync();
  bool onMain = OnMainThread();
  std::unique_lock<std::mutex> lk(s.Mutex);
  // The sends served up to the count seen last; the first pass serves those queued before the wait.
  bool sendsSeen = false;
  unsigned long long seenSends = 0;
  auto newSends = [&] { return s.ServeSends && (!sendsSeen || s.SendsQueued != seenSends); };
  while (!FFinished) {
    if (onMain && !s.List.empty()) {
      // The thread may be waiting in Synchronize: serve it.
      lk.unlock();
      CheckSynchronize(0);
      lk.lock();
      continue;
    }
    if (onMain && newSends()) {
      // Or in a send to a window of this thread.
      sendsSeen = true;
      seenSends = s.SendsQueued;
      auto serve = s.ServeSends;
      lk.unlock();
      serve();
      lk.lock();
      continue;
    }
    ClockWaitFor(s.Changed, lk, -1, [&] { return FFinished || (onMain && (!s.List.empty() || newSends())); });
  }
  lk.unlock();
  if (FHandle.joinable()) FHandle.join();
  return FReturnValue;
}

TSharedNotifyEvent& TSharedNotifyEvent::operator=(TNotifyEvent Value) {
  std::lock_guard<std::mutex> g(FLock);
  FHandler.swap(Value); // the old handler goes outside the lock
  return *this;
}

TSharedNotifyEvent::operator bool() const {
  std::lock_guard<std::mutex> g(FLock);
  return static_cast<bool>(FHandler);
}

void TSharedNotifyEvent::operator()(TObject* Sender) const {
  TNotifyEvent Handler;
  {
    std::lock_guard<std::mutex> g(FLock);
    Handler = FHandler;
  }
  if (Handler) Handler(Sender);
}

void TThread::DoTerminate() {
  // Looked at again on the main thread: the handler may have been detached meanwhile.
  if (OnTerminate)
    Synchronize([this] {
      if (OnTerminate) OnTerminate(this);
    });
}

void TThread::ThreadProc(TThread* Thread) {
  CurrentThreadID = Thread->FThreadID;
  if (!Thread->FTerminated) {
    try {
      Thread->Execute();
    } catch (...) {
      Thread->FFatalException = std::current_exception();
    }
  }
  bool freeThread = Thread->FFreeOnTerminate;
  try {
    Thread->DoTerminate();
  } catch (...) {
    if (!Thread->FFatalException) Thread->FFatalException = std::current_exception();
  }
  {
    TSyncState& s = Sync();
    std::lock_guard<std::mutex> g(s.Mutex);
    Thread->FFinished = true;
    s.Changed.notify_all();
  }
  // Past this point the object belongs to whoever waits for it, or to this thread when it frees itself.
  if (freeThread) Thread->Free();
}

void TThread::Synchronize(TThread* AThread, const TThreadMethod& AMethod) {
  if (OnMainThread()) {
    AMethod();
    return;
  }
  auto proc = std::make_shared<TSyncProc>(TSyncProc{AThread, AMethod, false, false, nullptr});
  Post(proc);
  TSyncState& s = Sync();
  {
    std::unique_lock<std::mutex> lk(s.Mutex);
    while (!proc->Done)
      ClockWaitFor(s.Changed, lk, -1, [&] { return proc->Done; });
  }
  if (proc->Error) std::rethrow_exception(proc->Error);
}

void TThread::Queue(TThread* AThread, const TThreadMethod& AMethod) {
  if (OnMainThread()) {
    AMethod();
    return;
  }
  Post(std::make_shared<TSyncProc>(TSyncProc{AThread, AMethod, true, false, nullptr}));
}

void TThread::RemoveQueuedEvents(TThread* AThread) {
  TSyncState& s = Sync();
  std::lock_guard<std::mutex> g(s.Mutex);
  std::erase_if(s.List,
                [&](const std::shared_ptr<TSyncProc>& P) { return P->Queued && P->Thread == AThread; });
}
