// A clock for tests: time stands still until the test moves it.
//
//   TFakeClock clock;          // monotonic time 0, wall time 2024-01-01 00:00:00 UTC
//   SetClock(&clock);          // uninstalled again when the clock is destroyed
//   clock.WaitForWaiters(1);   // a worker is now blocked in Sleep(300) (or a timed wait)
//   clock.Advance(300);        // it wakes; Advance returns once it has left its sleep
//   clock.WaitForWaiters(1);   // it went round its loop and sleeps again
//
// Sleeps and timed waits on this clock block until the time is advanced to their deadline; the
// waiters are woken through their own mutex and condition variable, so no wake-up is lost.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/runtime/Clock.h"

class TFakeClock final : public IClock {
 public:
  TFakeClock();
  // Uninstalls the clock when it is in force, and lets every thread still waiting on it go on as
  // if its time had run out.
  ~TFakeClock() override;

  Int64 MonotonicMicros() override;
  Int64 UnixMicros() override;
  void SleepMicros(Int64 Micros) override;
  bool WaitFor(std::condition_variable& Cv, std::unique_lock<std::mutex>& Lock, Int64 TimeoutMicros,
               const std::function<bool()>& Pred) override;

  // Moves both time scales forward and wakes every waiter whose deadline is reached; returns once
  // each of those has left its wait.
  void Advance(Int64 Milliseconds) { AdvanceMicros(Milliseconds * 1000); }
  void AdvanceMicros(Int64 Micros);
  // Sets one scale without moving the other (a backward step wakes nobody).
  void SetMonotonicMicros(Int64 Micros);
  void SetUnixMicros(Int64 Micros);

  // The number of waits currently blocked on this clock: sleeps and every ClockWaitFor, timed or
  // endless (events, Synchronize, WaitFor, CheckSynchronize ...).
  int Waiters();
  // Blocks the caller until at least Count waits are blocked on this clock.
  void WaitForWaiters(int Count);

 private:
  struct TWaiter {
    std::condition_variable* Cv;
    std::mutex* Mutex;
    Int64 Deadline;
  };
  void Register(TWaiter* W);
  // Returns whether the waiter's deadline is reached.
  bool Unregister(TWaiter* W);
  bool Expired(Int64 Deadline) const;
  // With FMutex held: wakes the waiters whose deadline is reached and waits until they have left.
  void WakeExpired(std::unique_lock<std::mutex>& Lock);

  // The times are read without FMutex, so that a waiter may read them under its own lock.
  std::atomic<Int64> FMonotonic{0};
  std::atomic<Int64> FUnix;
  std::atomic<bool> FClosing{false};
  // FMutex guards the waiter list. It is taken before a waiter's mutex, never while holding one.
  std::mutex FMutex;
  std::condition_variable FChanged;
  std::vector<TWaiter*> FWaiters;
};
