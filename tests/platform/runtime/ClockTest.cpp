/*
 * Checks the tick counters, sleeps and timed waits against a fake clock moved by hand, so no test
 * waits for real time to pass. Setting takes microseconds and Advance takes milliseconds. Threaded
 * tests keep one order: start the thread, call WaitForWaiters until its wait is registered, then
 * advance. Advancing first would let the wait begin later, with a deadline that no further step
 * reaches, and the join would hang.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/runtime/Clock.h"
#include "platform/runtime/FakeClock.h"

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClock(&FClock); }
  TFakeClock FClock; // uninstalls itself when destroyed
};

TEST_F(ClockTest, TickCountsFollowTheMonotonicClockAndWrapAt32Bits) {
  struct Case {
    Int64 Micros;
    DWORD Tick;
    UInt64 Tick64;
  };
  // Microseconds are cut down to whole milliseconds, so 1999 gives 1. The last row is 4294967301
  // ms, which is 2^32 + 5: the 32-bit count shows 5 while the 64-bit one keeps the full value.
  const Case kCases[] = {
      {0, 0, 0},
      {1999, 1, 1},
      {4294967295LL * 1000, 0xFFFFFFFFu, 4294967295ULL},
      {4294967296LL * 1000, 0, 4294967296ULL},
      {4294967301LL * 1000 + 999, 5, 4294967301ULL},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Micros);
    FClock.SetMonotonicMicros(c.Micros);
    EXPECT_EQ(GetTickCount(), c.Tick);
    EXPECT_EQ(GetTickCount64(), c.Tick64);
    Int64 count = 0, freq = 0;
    ASSERT_TRUE(QueryPerformanceCounter(count));
    ASSERT_TRUE(QueryPerformanceFrequency(freq));
    EXPECT_EQ(count, c.Micros);
    EXPECT_EQ(freq, 1000000);
  }
  // The difference of two 32-bit counts stays right across the wrap.
  FClock.SetMonotonicMicros(4294967290LL * 1000);
  // The count here is 2^32 - 6 and reads 4 after the step; 4 minus 4294967290 in unsigned 32-bit
  // arithmetic is 10.
  DWORD before = GetTickCount();
  FClock.Advance(10);
  EXPECT_EQ(static_cast<DWORD>(GetTickCount() - before), 10u);
}

TEST_F(ClockTest, AdvanceMovesWallTimeAndSettingOneScaleKeepsTheOther) {
  FClock.SetUnixMicros(1000000);
  FClock.Advance(1500);
  EXPECT_EQ(FClock.UnixMicros(), 2500000);
  EXPECT_EQ(FClock.MonotonicMicros(), 1500000);
  FClock.SetMonotonicMicros(0);
  EXPECT_EQ(FClock.UnixMicros(), 2500000);
  FClock.SetUnixMicros(7);
  EXPECT_EQ(FClock.MonotonicMicros(), 0);
}

TEST_F(ClockTest, SleepEndsWhenTheTimeIsAdvancedToItsDeadline) {
  std::atomic<bool> woke{false};
  std::thread sleeper([&] {
    Sleep(300);
    woke = true;
  });
  FClock.WaitForWaiters(1);
  FClock.Advance(299);
  EXPECT_FALSE(woke);
  EXPECT_EQ(FClock.Waiters(), 1);
  FClock.Advance(1); // returns once the sleeper has left its sleep
  EXPECT_EQ(FClock.Waiters(), 0);
  sleeper.join();
  EXPECT_TRUE(woke);
  Sleep(0); // a zero sleep does not wait for the clock
}

TEST_F(ClockTest, SleepingLoopMakesOnePassPerElapsedPeriod) {
  std::atomic<int> passes{0};
  std::atomic<bool> stop{false};
  std::thread loop([&] {
    while (!stop) {
      Sleep(300);
      ++passes;
    }
  });
  for (int i = 1; i <= 3; ++i) {
    FClock.WaitForWaiters(1);
    FClock.Advance(300);
    FClock.WaitForWaiters(1); // back in its sleep: the pass is complete
    EXPECT_EQ(passes, i);
  }
  FClock.Advance(900); // a sleep that starts later is not shortened by time that passed before it
  FClock.WaitForWaiters(1);
  // The loop slept from 900 to 1200 ms when time jumped to 1800, so it made one pass, not three.
  // Its next sleep runs to 2100.
  EXPECT_EQ(passes, 4);
  // Must come before the last advance: a loop that woke and still saw false would enter another
  // sleep that nobody ends.
  stop = true;
  FClock.Advance(300);
  loop.join();
}

TEST_F(ClockTest, ClockWaitForEndsOnThePredicateOrOnFakeTime) {
  std::mutex m;
  std::condition_variable cv;
  bool flag = false;
  struct Result {
    bool Value = false;
    Int64 At = -1;
  };
  auto wait = [&](Int64 Timeout, Result& R) {
    std::unique_lock<std::mutex> lk(m);
    R.Value = ClockWaitFor(cv, lk, Timeout, [&] { return flag; });
    R.At = FClock.MonotonicMicros();
  };

  Result timedOut, endless;
  std::thread a([&] { wait(500000, timedOut); });
  FClock.WaitForWaiters(1);
  FClock.Advance(500);
  a.join();
  EXPECT_FALSE(timedOut.Value);
  EXPECT_EQ(timedOut.At, 500000);

  std::thread b([&] { wait(-1, endless); });
  FClock.WaitForWaiters(1);
  FClock.Advance(100000); // an endless wait ignores the time
  EXPECT_EQ(FClock.Waiters(), 1);
  {
    // Changing the flag under the mutex keeps the waiter from testing it just before the change
    // and then missing the notification.
    std::lock_guard<std::mutex> g(m);
    flag = true;
  }
  cv.notify_all();
  b.join();
  EXPECT_TRUE(endless.Value);

  std::unique_lock<std::mutex> lk(m);
  EXPECT_TRUE(ClockWaitFor(cv, lk, 0, [&] { return flag; }));
  EXPECT_FALSE(ClockWaitFor(cv, lk, 0, [] { return false; }));
}

TEST(ClockRealTest, DestroyingAFakeClockUninstallsItAndReleasesItsWaiters) {
  std::thread sleeper;
  {
    TFakeClock fake;
    SetClock(&fake);
    sleeper = std::thread([&] { fake.SleepMicros(1000000); });
    // The sleeper must already be inside the fake when the block destroys it; a later call would
    // use a dead object.
    fake.WaitForWaiters(1);
  }
  sleeper.join();
  EXPECT_FALSE(dynamic_cast<TFakeClock*>(&Clock()));
  // The real clock: a wait with no time left reports the predicate.
  std::mutex m;
  std::condition_variable cv;
  std::unique_lock<std::mutex> lk(m);
  EXPECT_TRUE(ClockWaitFor(cv, lk, 0, [] { return true; }));
  EXPECT_FALSE(ClockWaitFor(cv, lk, 0, [] { return false; }));
  EXPECT_GT(Clock().UnixMicros(), 1704067200LL * 1000000);
}

} // namespace
