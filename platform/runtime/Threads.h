// Threads and the hand-over of work to the main thread.
//
// A TThread descendant overrides Execute. New<T>(..., CreateSuspended) creates it; unless suspended it
// starts running in AfterConstruction, once every Create of the chain has finished. A worker hands
// methods to the main thread with Synchronize (waits until it has run) or Queue (does not wait); the
// main thread runs them in CheckSynchronize, from its message loop or explicitly. WakeMainThread is
// called whenever such work is posted, so that a message loop can wake up and call CheckSynchronize.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Object.h"

using TThreadID = Cardinal;
using TThreadMethod = std::function<void()>;

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// The id of the calling thread: small numbers, never reused within the process.
TThreadID GetCurrentThreadId();
// The thread that ran the program's start-up.
extern const TThreadID MainThreadID;

// Called with the posting thread (or nullptr) each time a method is handed to the main thread. Workers
// call it while the main thread may be replacing it, so every use goes through a lock: a call runs under
// it, and once an assignment has returned the handler it replaced is never called again.
class TWakeMainThreadHook {
 public:
  TWakeMainThreadHook& operator=(TNotifyEvent Handler);
  TNotifyEvent Handler() const;
  explicit operator bool() const;
  void operator()(TObject* Sender) const;

 private:
  mutable std::recursive_mutex FLock;
  TNotifyEvent FHandler;
};
extern TWakeMainThreadHook WakeMainThread;

// What other threads send to the main thread's windows and wait for, served while the main thread waits
// for a thread: a message layer registers once how the main thread serves such sends (true when any was
// served) and announces each one it queues for the main thread. TThread::WaitFor on the main thread then
// serves them, so that a thread waiting in such a send can finish.
void SetMainThreadSendServer(bool (*Serve)());
void MainThreadSendQueued();

// Runs on the main thread the methods handed over so far, in the order they came; waits up to Timeout
// milliseconds (negative: no limit) for one when none is pending. True when any ran. An exception of a
// synchronized method goes back to its thread; one of a queued method comes out of here, the methods
// behind it staying queued. Raises EThread on any other thread.
bool CheckSynchronize(Integer Timeout = 0);

// A handler that one thread sets while another tests and calls it: each of these takes the event's lock
// (the call runs a copy of the handler, outside the lock).
class TSharedNotifyEvent {
 public:
  TSharedNotifyEvent& operator=(TNotifyEvent Value);
  explicit operator bool() const;
  void operator()(TObject* Sender) const;

 private:
  mutable std::mutex FLock;
  TNotifyEvent FHandler;
};

class TThread : public TObject {
  KX_ABSTRACT_CLASS(TThread, TObject)
 public:
  void Create(bool CreateSuspended = false);
  void AfterConstruction() override;
  // Free terminates a thread that has not finished and waits for it (a thread created suspended is
  // started to end at once), before any Destroy of the chain runs. A thread that frees itself may be
  // freed from outside only before it starts. Terminate is not virtual: a descendant's own Terminate
  // does not run here.
  void BeforeDestruction() override;
  void Destroy() override;

  // Lets a thread created suspended run. EThread when it runs already or has finished.
  void Start();
  // Start for a thread created suspended; no effect on one that runs.
  void Resume();
  // Sets Terminated; Execute is expected to look at it and return.
  void Terminate();
  // Waits until Execute has returned and gives ReturnValue. On the main thread, methods the thread
  // hands over meanwhile are run, and the sends to the main thread's windows are served. EThread for a thread
  // that frees itself, or from the thread itself.
  Integer WaitFor();

  bool Finished() const { return FFinished; }
  bool Suspended() const { return !FStarted; }
  TThreadID ThreadID() const { return FThreadID; }
  TThreadPriority Priority() const { return FPriority; }
  void SetPriority(TThreadPriority Value) { FPriority = Value; }
  bool FreeOnTerminate() const { return FFreeOnTerminate; }
  void SetFreeOnTerminate(bool Value) { FFreeOnTerminate = Value; }
  // The exception that ended Execute, if any; the thread owns it.
  std::exception_ptr FatalException() const { return FFatalException; }
  // Runs on the main thread after Execute, through Synchronize. The main thread may set it while the
  // thread runs.
  TSharedNotifyEvent OnTerminate;

  // Hands a method to the main thread for AThread (may be nullptr). On the main thread they run at once.
  static void Synchronize(TThread* AThread, const TThreadMethod& AMethod);
  static void Queue(TThread* AThread, const TThreadMethod& AMethod);
  // Drops the methods AThread queued that have not run yet.
  static void RemoveQueuedEvents(TThread* AThread);

 protected:
  virtual void Execute() = 0;
  // Raises OnTerminate through Synchronize when it is assigned.
  virtual void DoTerminate();
  bool Terminated() const { return FTerminated; }
  Integer ReturnValue() const { return FReturnValue; }
  void SetReturnValue(Integer Value) { FReturnValue = Value; }
  void Synchronize(const TThreadMethod& AMethod) { Synchronize(this, AMethod); }
  void Queue(const TThreadMethod& AMethod) { Queue(this, AMethod); }

 private:
  static void ThreadProc(TThread* Thread);

  std::thread FHandle;
  TThreadID FThreadID = 0;
  bool FCreateSuspended = false;
  bool FStarted = false; // main-side state: the system thread exists
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFinished{false};
  std::atomic<bool> FFreeOnTerminate{false};
  std::atomic<TThreadPriority> FPriority{tpNormal};
  Integer FReturnValue = 0;
  std::exception_ptr FFatalException;
};
