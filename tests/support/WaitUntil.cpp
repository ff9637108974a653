/*
 * Polls a condition until it holds or a limit passes: WaitUntil counts real time alone,
 * AdvanceUntil fake time as well.
 */
#include "tests/support/WaitUntil.h"

#include <thread>

#include "platform/runtime/FakeClock.h"

namespace kxtest {

namespace {
using Steady = std::chrono::steady_clock;

// Gives up the processor: at once while the wait is young, a millisecond once it is older.
void Pause(Steady::time_point Start) {
  if (Steady::now() - Start < std::chrono::milliseconds(1))
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
} // namespace

bool WaitUntil(const std::function<bool()>& Pred, std::chrono::milliseconds Patience) {
  const auto start = Steady::now();
  while (!Pred()) {
    // Asked once more after the limit, since Pred may have come true while this thread was off the
    // processor.
    if (Steady::now() - start > Patience) return Pred();
    Pause(start);
  }
  return true;
}

bool AdvanceUntil(TFakeClock& Clock, const std::function<bool()>& Pred, Int64 StepMs, Int64 LimitMs) {
  const auto start = Steady::now();
  // The clock counts microseconds: a LimitMs of 5 ends the wait 5000 past its present reading.
  const Int64 end = Clock.MonotonicMicros() + LimitMs * 1000;
  while (!Pred()) {
    if (Clock.MonotonicMicros() >= end || Steady::now() - start > kPatience) return Pred();
    if (Clock.Waiters() > 0)
      Clock.Advance(StepMs);
    else
      Pause(start);
  }
  return true;
}

} // namespace kxtest
