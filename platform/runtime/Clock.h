// The one injectable clock. All time (tick counts, now, sleeps, timed waits) reads it, so that tests
// replace it with a fake clock (FakeClock.h) and advance time without sleeping.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/runtime/Types.h"

// A time-out without end, in milliseconds, as the platform's wait routines take it.
constexpr Cardinal INFINITE = 0xFFFFFFFFu;

class IClock {
 public:
  virtual ~IClock();
  // Microseconds on a monotonic scale (ticks, performance counter, time-outs).
  virtual Int64 MonotonicMicros() = 0;
  // Microseconds since 1970-01-01 UTC (wall-clock time).
  virtual Int64 UnixMicros() = 0;
  // Blocks the calling thread for the given time on this clock.
  virtual void SleepMicros(Int64 Micros) = 0;
  // Waits on Cv (Lock held on entry and on return) until Pred holds or the time-out, measured on this
  // clock, has run out; a negative time-out never runs out. Returns Pred's last value. Spurious returns
  // are allowed for an endless wait, so callers loop while Pred is false.
  virtual bool WaitFor(std::condition_variable& Cv, std::unique_lock<std::mutex>& Lock, Int64 TimeoutMicros,
                       const std::function<bool()>& Pred) = 0;
};

// The clock in force (the real one unless a test installed another).
IClock& Clock();
// Installs a clock; nullptr restores the real one. The caller keeps ownership.
void SetClock(IClock* AClock);

// The timed wait of every platform primitive: Clock().WaitFor(...). Whoever changes what Pred reads
// does so under Lock and then notifies Cv.
inline bool ClockWaitFor(std::condition_variable& Cv, std::unique_lock<std::mutex>& Lock, Int64 TimeoutMicros,
                         const std::function<bool()>& Pred) {
  return Clock().WaitFor(Cv, Lock, TimeoutMicros, Pred);
}
// Milliseconds as the platform's routines take them (INFINITE: no end) to a ClockWaitFor time-out.
inline Int64 TimeoutToMicros(Cardinal Milliseconds) {
  return Milliseconds == INFINITE ? -1 : static_cast<Int64>(Milliseconds) * 1000;
}

// ---------------------------------------------------------------------------------------------------
// The platform's time routines, all read from Clock().
// Suspends the calling thread; 0 gives up the rest of the time slice, INFINITE never returns.
void Sleep(Cardinal Milliseconds);
// Milliseconds of the monotonic clock; the 32-bit count wraps to 0 after 2^32 ms (49.7 days).
DWORD GetTickCount();
UInt64 GetTickCount64();
// The high-resolution counter: counts in microseconds, so the frequency is 1,000,000.
bool QueryPerformanceCounter(Int64& PerformanceCount);
bool QueryPerformanceFrequency(Int64& Frequency);
