/*
 * Implements events as a flag guarded by a mutex; setting it wakes the waiters, and WaitFor waits
 * on the condition variable through the clock.
 */
#include "platform/runtime/SyncObjs.h"

TWaitResult TSynchroObject::WaitFor(Cardinal) {
  return wrError;
}

void TEvent::Create(Pointer, bool ManualReset, bool InitialState, const String&, bool) {
  Inherited::Create();
  FManualReset = ManualReset;
  FSignaled = InitialState;
}

void TEvent::Create(bool UseCOMWait) {
  Create(nullptr, true, false, String(), UseCOMWait);
}

TWaitResult TEvent::WaitFor(Cardinal Timeout) {
  std::unique_lock<std::mutex> lk(FMutex);
  Int64 micros = TimeoutToMicros(Timeout);
  auto signaled = [this] { return FSignaled; };
  bool ok = ClockWaitFor(FCond, lk, micros, signaled);
  // Negative micros means no time-out, so a false result here just waits again.
  while (!ok && micros < 0)
    ok = ClockWaitFor(FCond, lk, micros, signaled);
  if (!ok) return wrTimeout;
  // Cleared while the mutex is held, so other woken waiters find it false and wait on.
  if (!FManualReset) FSignaled = false;
  return wrSignaled;
}

void TEvent::SetEvent() {
  std::lock_guard<std::mutex> g(FMutex);
  FSignaled = true;
  FCond.notify_all();
}

void TEvent::ResetEvent() {
  std::lock_guard<std::mutex> g(FMutex);
  FSignaled = false;
}
