#include "platform/runtime/FakeClock.h"

#include <algorithm>
#include <limits>

namespace {
constexpr Int64 kNoDeadline = std::numeric_limits<Int64>::max();
constexpr Int64 kStartUnixMicros = 1704067200LL * 1000000; // 2024-01-01 00:00:00 UTC
} // namespace

TFakeClock::TFakeClock() : FUnix(kStartUnixMicros) {}

TFakeClock::~TFakeClock() {
  if (&Clock() == this) SetClock(nullptr);
  std::unique_lock<std::mutex> lk(FMutex);
  FClosing = true;
  for (TWaiter* w : FWaiters) {
    { std::lock_guard<std::mutex> g(*w->Mutex); }
    w->Cv->notify_all();
  }
  FChanged.wait(lk, [this] { return FWaiters.empty(); });
}

Int64 TFakeClock::MonotonicMicros() {
  return FMonotonic.load();
}

Int64 TFakeClock::UnixMicros() {
  return FUnix.load();
}

void TFakeClock::SleepMicros(Int64 Micros) {
  if (Micros <= 0) return;
  std::mutex m;
  std::condition_variable cv;
  std::unique_lock<std::mutex> lk(m);
  WaitFor(cv, lk, Micros, [] { return false; });
}

bool TFakeClock::Expired(Int64 Deadline) const {
  return FClosing || FMonotonic.load() >= Deadline;
}

bool TFakeClock::WaitFor(std::condition_variable& Cv, std::unique_lock<std::mutex>& Lock, Int64 TimeoutMicros,
                         const std::function<bool()>& Pred) {
  if (Pred()) return true;
  Int64 now = FMonotonic.load();
  Int64 deadline = TimeoutMicros < 0 || TimeoutMicros > kNoDeadline - now ? kNoDeadline : now + TimeoutMicros;
  if (Expired(deadline)) return false;
  TWaiter w{&Cv, Lock.mutex(), deadline};
  // The waiter list is changed only with the caller's lock released (lock order: FMutex, then the
  // waiter's mutex). What Pred reads may change meanwhile, so it is checked again afterwards.
  for (;;) {
    Lock.unlock();
    Register(&w);
    Lock.lock();
    while (!Pred() && !Expired(deadline))
      Cv.wait(Lock);
    Lock.unlock();
    bool expired = Unregister(&w); // the clock may be gone once the waiter has left it
    Lock.lock();
    if (Pred()) return true;
    if (expired) return false;
  }
}

void TFakeClock::Register(TWaiter* W) {
  std::lock_guard<std::mutex> g(FMutex);
  FWaiters.push_back(W);
  FChanged.notify_all();
}

bool TFakeClock::Unregister(TWaiter* W) {
  std::lock_guard<std::mutex> g(FMutex);
  FWaiters.erase(std::find(FWaiters.begin(), FWaiters.end(), W));
  FChanged.notify_all();
  return Expired(W->Deadline);
}

void TFakeClock::WakeExpired(std::unique_lock<std::mutex>& Lock) {
  // Taking the waiter's mutex before notifying closes the gap between its deadline check and its
  // wait; holding FMutex keeps the waiter (and its mutex and condition variable) alive meanwhile.
  auto expired = [this](const TWaiter* w) { return Expired(w->Deadline); };
  for (TWaiter* w : FWaiters) {
    if (!expired(w)) continue;
    { std::lock_guard<std::mutex> g(*w->Mutex); }
    w->Cv->notify_all();
  }
  FChanged.wait(Lock, [&] { return std::none_of(FWaiters.begin(), FWaiters.end(), expired); });
}

void TFakeClock::AdvanceMicros(Int64 Micros) {
  std::unique_lock<std::mutex> lk(FMutex);
  FMonotonic += Micros;
  FUnix += Micros;
  WakeExpired(lk);
}

void TFakeClock::SetMonotonicMicros(Int64 Micros) {
  std::unique_lock<std::mutex> lk(FMutex);
  FMonotonic = Micros;
  WakeExpired(lk);
}

void TFakeClock::SetUnixMicros(Int64 Micros) {
  FUnix = Micros;
}

int TFakeClock::Waiters() {
  std::lock_guard<std::mutex> g(FMutex);
  return static_cast<int>(FWaiters.size());
}

void TFakeClock::WaitForWaiters(int Count) {
  std::unique_lock<std::mutex> lk(FMutex);
  FChanged.wait(lk, [&] { return static_cast<int>(FWaiters.size()) >= Count; });
}
