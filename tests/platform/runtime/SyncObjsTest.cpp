/*
 * Checks a re-entrant lock and manual-reset and auto-reset events against a fake clock, so that
 * time-outs come from advancing the clock and not from real waiting. The fixture installs its own
 * clock before each test. Helper threads play the other party, and a test lets the clock count
 * them as waiters before it advances time or signals, which removes the race between a thread's
 * start and the step meant to wake it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/runtime/FakeClock.h"
#include "platform/runtime/SyncObjs.h"

namespace {

class SyncObjsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClock(&FClock); }
  TFakeClock FClock;
};

// Frees its object at the end of the scope. It must not be copied, since each copy would free the
// same object.
template <class T> struct TFreeGuard {
  T* Obj;
  ~TFreeGuard() { FreeObject(Obj); }
  T* operator->() const { return Obj; }
};

TEST_F(SyncObjsTest, CriticalSectionIsReentrantForItsOwnerOnly) {
  TFreeGuard<TCriticalSection> cs{New<TCriticalSection>()};
  // The attempt needs a thread of its own because the lock lets its owner in again. A success is
  // undone at once, so the probe leaves the lock as it found it.
  auto tryFromOther = [&] {
    bool got = false;
    std::thread t([&] {
      got = cs->TryEnter();
      if (got) cs->Leave();
    });
    t.join();
    return got;
  };
  cs->Enter();
  EXPECT_TRUE(cs->TryEnter());
  // This is the third hold: Enter, TryEnter and Acquire count alike, so Release and Leave below
  // bring the count to one and the last Leave to zero.
  cs->Acquire();
  EXPECT_FALSE(tryFromOther());
  cs->Release();
  cs->Leave();
  EXPECT_FALSE(tryFromOther()); // still held once
  cs->Leave();
  EXPECT_TRUE(tryFromOther());
}

TEST_F(SyncObjsTest, EventStatesAndResets) {
  struct Case {
    const char* Name;
    TEvent* (*Make)();
    TWaitResult First, Second; // two waits with no time-out, nothing set in between
    TWaitResult AfterSet, AfterSetAgain, AfterReset;
  };
  const Case kCases[] = {
      {"manual, set", [] { return New<TEvent>(nullptr, true, true, String()); }, wrSignaled, wrSignaled,
       wrSignaled, wrSignaled, wrTimeout},
      {"manual, clear", [] { return New<TEvent>(nullptr, true, false, String(u"named")); }, wrTimeout,
       wrTimeout, wrSignaled, wrSignaled, wrTimeout},
      {"auto, set", [] { return New<TEvent>(nullptr, false, true, String()); }, wrSignaled, wrTimeout,
       wrSignaled, wrTimeout, wrTimeout},
      {"auto, clear", [] { return New<TEvent>(nullptr, false, false, String()); }, wrTimeout, wrTimeout,
       wrSignaled, wrTimeout, wrTimeout},
      {"default", [] { return New<TEvent>(); }, wrTimeout, wrTimeout, wrSignaled, wrSignaled, wrTimeout},
      {"simple", [] { return static_cast<TEvent*>(New<TSimpleEvent>()); }, wrTimeout, wrTimeout, wrSignaled,
       wrSignaled, wrTimeout},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    TFreeGuard<TEvent> e{c.Make()};
    EXPECT_EQ(e->WaitFor(0), c.First);
    EXPECT_EQ(e->WaitFor(0), c.Second);
    e->SetEvent();
    EXPECT_EQ(e->WaitFor(0), c.AfterSet);
    EXPECT_EQ(e->WaitFor(0), c.AfterSetAgain);
    // Set and reset with no wait in between: the pending signal must be gone for both kinds of
    // event.
    e->SetEvent();
    e->ResetEvent();
    EXPECT_EQ(e->WaitFor(0), c.AfterReset);
  }
}

TEST_F(SyncObjsTest, EventWaitTimesOutOnClockTime) {
  TFreeGuard<TEvent> e{New<TEvent>()};
  TWaitResult result = wrError;
  std::thread waiter([&] { result = e->WaitFor(500); });
  FClock.WaitForWaiters(1);
  // One millisecond short of 500 the waiter must still be there; the next one reaches the time-out
  // exactly.
  FClock.Advance(499);
  EXPECT_EQ(FClock.Waiters(), 1);
  FClock.Advance(1);
  waiter.join();
  EXPECT_EQ(result, wrTimeout);

  // A signal ends the wait before its time is up.
  std::thread signaled([&] { result = e->WaitFor(500); });
  FClock.WaitForWaiters(1);
  e->SetEvent();
  signaled.join();
  EXPECT_EQ(result, wrSignaled);
  // The signal ended the second wait without moving the clock, so it still stands at 499 + 1 ms,
  // here in microseconds.
  EXPECT_EQ(FClock.MonotonicMicros(), 500000);
}

TEST_F(SyncObjsTest, AutoResetEventReleasesOneWaiterPerSignal) {
  TFreeGuard<TEvent> gate{New<TEvent>(nullptr, false, false, String())};
  TFreeGuard<TEvent> passed{New<TEvent>(nullptr, false, false, String())};
  std::atomic<int> through{0};
  auto body = [&] {
    EXPECT_EQ(gate->WaitFor(INFINITE), wrSignaled);
    ++through;
    passed->SetEvent();
  };
  std::thread a(body), b(body);
  // Both threads must be waiting before the first signal. A thread raises the counter before it
  // sets passed, so the counter can be read as 1 once passed has come through.
  FClock.WaitForWaiters(2);
  gate->SetEvent();
  EXPECT_EQ(passed->WaitFor(INFINITE), wrSignaled);
  EXPECT_EQ(through, 1);
  gate->SetEvent();
  a.join();
  b.join();
  EXPECT_EQ(through, 2);
  EXPECT_EQ(gate->WaitFor(0), wrTimeout);
}

} // namespace
