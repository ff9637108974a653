/*
 * Supplies the time routines, each reading time or waiting through whichever clock is in force.
 * Clock() returns the installed clock, or a lazily built real one when the shared atomic pointer
 * is null. Sleep, the tick counts and the performance counter go through it, so installing another
 * clock redirects them together.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/ClockKind.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class TRealClock final : public IClock {
 public:
  Int64 MonotonicMicros() override {
    using namespace std::chrono;
    // steady_clock never runs backwards when the system date is changed, so tick differences and
    // time-outs stay valid.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }
  Int64 UnixMicros() override {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  }
  void SleepMicros(Int64 Micros) override {
    if (Micros <= 0)
      std::this_thread::yield();
    else
      std::this_thread::sleep_for(std::chrono::microseconds(Micros));
  }
  bool WaitFor(std::condition_variable& Cv, std::unique_lock<std::mutex>& Lock, Int64 TimeoutMicros,
               const std::function<bool()>& Pred) override {
    if (TimeoutMicros < 0) {
      Cv.wait(Lock, Pred);
      return true;
    }
    return Cv.wait_for(Lock, std::chrono::microseconds(TimeoutMicros), Pred);
  }
};

TRealClock& RealClock() {
  static TRealClock clock;
  return clock;
}

std::atomic<IClock*> InstalledClock{nullptr};

} // namespace

IClock::~IClock() = default;

IClock& Clock() {
  IClock* c = InstalledClock.load(std::memory_order_acquire);
  return c ? *c : RealClock();
}

void SetClock(IClock* AClock) {
  // The release store pairs with the acquire loads, so a thread that sees the pointer also sees
  // the clock's construction finished.
  InstalledClock.store(AClock, std::memory_order_release);
}

bool RealClockInForce() {
  return InstalledClock.load(std::memory_order_acquire) == nullptr;
}

void Sleep(Cardinal Milliseconds) {
  if (Milliseconds != INFINITE) {
    // Widened before multiplying: 5,000,000 ms is 5,000,000,000 us, more than 32 bits hold.
    Clock().SleepMicros(static_cast<Int64>(Milliseconds) * 1000);
    return;
  }
  std::mutex m;
  std::condition_variable cv;
  std::unique_lock<std::mutex> lk(m);
  // The predicate never holds, and the loop waits again after a spurious return.
  for (;;)
    ClockWaitFor(cv, lk, -1, [] { return false; });
}

DWORD GetTickCount() {
  return static_cast<DWORD>(GetTickCount64());
}

UInt64 GetTickCount64() {
  return static_cast<UInt64>(Clock().MonotonicMicros() / 1000);
}

bool QueryPerformanceCounter(Int64& PerformanceCount) {
  PerformanceCount = Clock().MonotonicMicros();
  return true;
}

bool QueryPerformanceFrequency(Int64& Frequency) {
  Frequency = 1000000;
  return true;
}
