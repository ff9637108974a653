// The one injectable clock. All time (tick counts, now, sleeps, timed waits) reads it, so that tests
// replace it with a fake clock and advance time without sleeping.
#pragma once

#include "platform/runtime/Types.h"

class IClock {
public:
  virtual ~IClock();
  // Microseconds on a monotonic scale (ticks, performance counter, time-outs).
  virtual Int64 MonotonicMicros() = 0;
  // Microseconds since 1970-01-01 UTC (wall-clock time).
  virtual Int64 UnixMicros() = 0;
  // Blocks the calling thread for the given time on this clock.
  virtual void SleepMicros(Int64 Micros) = 0;
};

// The clock in force (the real one unless a test installed another).
IClock& Clock();
// Installs a clock; nullptr restores the real one. The caller keeps ownership.
void SetClock(IClock* AClock);
