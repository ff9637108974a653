/*
 * Exercises worker threads and the hand-over of calls to the main thread, on which the tests
 * themselves run. StartBody makes a thread whose work is a lambda. The thread passes calls on
 * through Synchronize, which waits for them, or Queue, which does not, and the test serves them
 * with CheckSynchronize or while it is in WaitFor. A fake clock stands behind timed waits and
 * sleeps, so a test can wait until a thread has reached one. A test frees its threads itself,
 * unless it has set one to free itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/runtime/FakeClock.h"
#include "platform/runtime/SyncObjs.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/Threads.h"
#include "tests/support/BodyThread.h"

namespace {

using kxtest::StartBody;
using kxtest::TBodyThread;

class ThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClock(&FClock); }
  // WakeMainThread is cleared first, because a handler may hold references to locals of the test
  // that has just ended. The loop then empties the queue, so the next test starts with nothing
  // pending.
  void TearDown() override {
    WakeMainThread = nullptr;
    while (CheckSynchronize()) {
    }
  }
  TFakeClock FClock;
};

// An exception_ptr gives no direct access to its exception, so it is rethrown and caught here. E
// must not be null, which rethrow_exception does not allow.
String MessageOf(const std::exception_ptr& E) {
  try {
    std::rethrow_exception(E);
  } catch (const Exception& X) {
    return X.Message();
  } catch (...) {
    return u"?";
  }
}

TEST_F(ThreadsTest, SynchronizeFromSeveralThreadsRunsEveryCallOnTheMainThreadInOrder) {
  constexpr int kThreads = 4, kCalls = 50;
  // These need no lock: the synchronized calls change them on the main thread, and a worker reads
  // its own list only after Synchronize has returned. The counter that the workers themselves
  // raise is atomic.
  std::vector<std::vector<int>> ran(kThreads);
  int total = 0;
  bool offMain = false;
  std::atomic<int> notWaited{0};
  std::vector<TBodyThread*> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.push_back(StartBody([&, t](TBodyThread& Self) {
      for (int i = 0; i < kCalls; ++i) {
        Self.Synchronize([&, t, i] {
          offMain |= GetCurrentThreadId() != MainThreadID;
          ran[t].push_back(i);
          ++total;
        });
        if (ran[t].size() != static_cast<size_t>(i + 1)) ++notWaited; // Synchronize returns after the call
      }
    }));
  // The total is raised by calls that run inside CheckSynchronize, on this same thread. With -1 it
  // waits for work without a limit, so the loop does not spin.
  while (total < kThreads * kCalls)
    CheckSynchronize(-1);
  for (TBodyThread* t : threads) {
    EXPECT_EQ(t->WaitFor(), 0);
    t->Free();
  }
  EXPECT_FALSE(offMain);
  EXPECT_EQ(notWaited, 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(ran[t].size(), static_cast<size_t>(kCalls));
    for (int i = 0; i < kCalls; ++i)
      EXPECT_EQ(ran[t][i], i);
  }
}

TEST_F(ThreadsTest, QueueDoesNotWaitAndRunsInOrderOrIsRemoved) {
  std::vector<TObject*> woken;
  WakeMainThread = [&](TObject* Sender) { woken.push_back(Sender); };
  for (bool remove : {false, true}) {
    SCOPED_TRACE(remove);
    woken.clear();
    std::vector<int> ran;
    TEvent* queued = New<TEvent>();
    TBodyThread* t = StartBody([&](TBodyThread& Self) {
      for (int i = 0; i < 3; ++i)
        Self.Queue([&, i] { ran.push_back(i); });
      queued->SetEvent();
    });
    EXPECT_EQ(queued->WaitFor(INFINITE), wrSignaled);
    // The event comes after all three Queue calls, yet nothing has run: Queue returned without
    // waiting for the main thread.
    EXPECT_TRUE(ran.empty());
    if (remove) TThread::RemoveQueuedEvents(t);
    // The result tells whether a call was run, so it is false once the calls have been removed.
    EXPECT_EQ(CheckSynchronize(), !remove);
    EXPECT_EQ(ran, remove ? std::vector<int>{} : (std::vector<int>{0, 1, 2}));
    // There was one wake-up for each queued call, with the thread as sender, and removing the
    // calls later does not change that.
    EXPECT_EQ(woken, std::vector<TObject*>(3, t));
    t->WaitFor();
    t->Free();
    queued->Free();
  }
}

TEST_F(ThreadsTest, OnTheMainThreadSynchronizeAndQueueRunAtOnce) {
  int ran = 0;
  TThread::Synchronize(nullptr, [&] { ++ran; });
  TThread::Queue(nullptr, [&] { ++ran; });
  EXPECT_EQ(ran, 2);
  // Both methods ran inside the calls above, so nothing was left in the queue.
  EXPECT_FALSE(CheckSynchronize());
}

TEST_F(ThreadsTest, ExceptionsOfHandedOverMethods) {
  // A synchronized method's exception goes back to the thread; a queued one's comes out of
  // CheckSynchronize, and the methods behind it stay queued.
  TEvent* queued = New<TEvent>();
  String caught;
  std::vector<int> ran;
  TBodyThread* t = StartBody([&](TBodyThread& Self) {
    try {
      Self.Synchronize([] { throw EAbort(u"sync failed"); });
    } catch (const EAbort& E) {
      caught = E.Message();
    }
    Self.Queue([&] { ran.push_back(1); });
    Self.Queue([] { throw EConvertError(u"queued failed"); });
    Self.Queue([&] { ran.push_back(3); });
    queued->SetEvent();
  });
  EXPECT_TRUE(CheckSynchronize(-1)); // the synchronized call
  // All three queued methods must be in place before the next pass, or it could end before it
  // meets the throwing one.
  EXPECT_EQ(queued->WaitFor(INFINITE), wrSignaled);
  // This pass runs the first method and ends at the second, which is used up by throwing. The pass
  // after it finds only the third.
  EXPECT_THROW(CheckSynchronize(), EConvertError);
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  t->WaitFor();
  EXPECT_EQ(caught, u"sync failed");
  // The body caught the exception itself, so the thread has none to keep.
  EXPECT_FALSE(t->FatalException());
  t->Free();
  queued->Free();
}

TEST_F(ThreadsTest, ExceptionInExecuteIsKeptAndTheThreadStillEnds) {
  TThreadID terminatedOn = 0;
  TObject* sender = nullptr;
  // The thread is created suspended by the last argument, so OnTerminate is in place before the
  // body can run.
  TBodyThread* t = StartBody(
      [](TBodyThread& Self) {
        // Set before the throw, and WaitFor still returns it: the exception does not wipe the
        // return value.
        Self.SetReturnValue(7);
        throw EConvertError(u"bad input");
      },
      true);
  t->OnTerminate = [&](TObject* Sender) {
    sender = Sender;
    terminatedOn = GetCurrentThreadId();
  };
  t->Start();
  EXPECT_EQ(t->WaitFor(), 7); // serves OnTerminate meanwhile
  EXPECT_TRUE(t->Finished());
  EXPECT_EQ(MessageOf(t->FatalException()), u"bad input");
  EXPECT_EQ(terminatedOn, MainThreadID);
  EXPECT_EQ(sender, t);
  t->Free();
}

TEST_F(ThreadsTest, OnTerminateRunsTheHandlerAttachedWhenTheMainThreadComesToIt) {
  // The thread finds a handler and hands the call to the main thread; before that runs it, the handler
  // is replaced or detached.
  for (bool replace : {true, false}) {
    SCOPED_TRACE(replace ? "replaced" : "detached");
    bool firstRan = false;
    TThreadID ranOn = 0;
    TObject* sender = nullptr;
    TBodyThread* t = StartBody([](TBodyThread&) {}, true);
    t->OnTerminate = [&](TObject*) { firstRan = true; };
    t->Start();
    FClock.WaitForWaiters(1); // in Synchronize, waiting for the main thread
    if (replace)
      t->OnTerminate = [&](TObject* Sender) {
        sender = Sender;
        ranOn = GetCurrentThreadId();
      };
    else
      t->OnTerminate = nullptr;
    // WaitFor serves the call that is already pending. It runs the handler attached by now, or
    // none if that was detached; the one the thread saw when it ended must not run.
    t->WaitFor();
    EXPECT_FALSE(t->FatalException());
    EXPECT_FALSE(firstRan);
    EXPECT_EQ(ranOn, replace ? MainThreadID : 0u);
    EXPECT_EQ(sender, replace ? t : nullptr);
    t->Free();
  }
}

// The main thread attaches the handler while the thread runs, nothing ordering the two: the thread's look
// at the handler as it ends must not race with the attaching (ThreadSanitizer shows it).
TEST_F(ThreadsTest, OnTerminateAttachedWhileTheThreadRunsIsCalledOnTheMainThread) {
  std::atomic<bool> attached{false};
  TBodyThread* t = StartBody([&](TBodyThread&) {
    // Relaxed: it tells the thread when to end, yet orders nothing for the sanitizer.
    while (!attached.load(std::memory_order_relaxed))
      std::this_thread::yield();
  });
  TThreadID ranOn = 0;
  t->OnTerminate = [&](TObject*) { ranOn = GetCurrentThreadId(); };
  attached.store(true, std::memory_order_relaxed);
  t->WaitFor();
  EXPECT_EQ(ranOn, MainThreadID);
  t->Free();
}

TEST_F(ThreadsTest, LifecycleOfASuspendedThread) {
  std::atomic<TThreadID> seenID{0};
  TBodyThread* t = StartBody([&](TBodyThread&) { seenID = GetCurrentThreadId(); }, true);
  EXPECT_TRUE(t->Suspended());
  // A suspended thread already has an id of its own, and the body sees the same one later.
  EXPECT_NE(t->ThreadID(), 0u);
  EXPECT_NE(t->ThreadID(), MainThreadID);
  EXPECT_EQ(t->Priority(), tpNormal);
  t->SetPriority(tpHigher);
  EXPECT_EQ(t->Priority(), tpHigher);
  t->Resume();
  EXPECT_FALSE(t->Suspended());
  // Start works once: it raises here and again after the thread has ended.
  EXPECT_THROW(t->Start(), EThread);
  t->Resume(); // no effect on a started thread
  t->WaitFor();
  EXPECT_EQ(seenID, t->ThreadID());
  EXPECT_THROW(t->Start(), EThread);
  t->Free();

  // Freed without ever running: Execute is skipped, OnTerminate still comes.
  bool executed = false, terminated = false;
  t = StartBody([&](TBodyThread&) { executed = true; }, true);
  t->OnTerminate = [&](TObject*) { terminated = true; };
  t->Free();
  EXPECT_FALSE(executed);
  EXPECT_TRUE(terminated);
}

TEST_F(ThreadsTest, FreeOnTerminateThreadFreesItself) {
  TEvent* destroyed = New<TEvent>();
  bool terminated = false;
  TBodyThread* t = StartBody([](TBodyThread&) {}, true);
  t->SetFreeOnTerminate(true);
  t->OnDestroy = [&] { destroyed->SetEvent(); };
  t->OnTerminate = [&](TObject*) { terminated = true; };
  // Waiting is refused for a thread that frees itself, as it could vanish during the wait.
  EXPECT_THROW(t->WaitFor(), EThread);
  // From here on the thread may be gone at any moment, so the test does not touch t again.
  t->Start();
  while (!terminated)
    CheckSynchronize(-1);
  // The terminated flag shows only that the handler ran. The event set by OnDestroy is the sign
  // that the thread is being destroyed.
  EXPECT_EQ(destroyed->WaitFor(INFINITE), wrSignaled);
  destroyed->Free();
}

TEST_F(ThreadsTest, FreeTerminatesARunningThreadBeforeItsDestroyChain) {
  // Destroy of the chain deletes what Execute uses; it must find the thread stopped.
  auto* data = new std::atomic<int>(0);
  std::atomic<bool> running{false};
  bool terminated = false;
  TBodyThread* t = StartBody([&, data](TBodyThread& Self) {
    while (!Self.Terminated()) {
      ++*data;
      running = true;
    }
  });
  t->OnDestroy = [data] { delete data; };
  t->OnTerminate = [&](TObject*) { terminated = true; };
  // Free must meet a thread that is inside its loop. Without this wait it could come before the
  // body had started, and the test would show nothing about stopping it.
  while (!running)
    std::this_thread::yield();
  t->Free();
  EXPECT_TRUE(terminated);
}

TEST_F(ThreadsTest, ThreadLoopSleepingOnTheClockIsDrivenByAdvancingIt) {
  std::atomic<int> passes{0};
  TBodyThread* t = StartBody([&](TBodyThread& Self) {
    while (!Self.Terminated()) {
      Sleep(300);
      ++passes;
    }
    Self.SetReturnValue(passes);
  });
  // Each round finds the thread asleep, stops 1 ms short of the 300 and then completes them. The
  // second WaitForWaiters lets the thread count its pass and go back to sleep before the counter
  // is read.
  for (int i = 1; i <= 3; ++i) {
    FClock.WaitForWaiters(1);
    FClock.Advance(299);
    EXPECT_EQ(passes, i - 1);
    FClock.Advance(1);
    FClock.WaitForWaiters(1);
    EXPECT_EQ(passes, i);
  }
  // The thread is in its fourth sleep and looks at the flag only after it. One more advance
  // therefore completes a fourth pass, which is the value returned.
  t->Terminate();
  FClock.Advance(300);
  EXPECT_EQ(t->WaitFor(), 4);
  t->Free();
}

TEST_F(ThreadsTest, CheckSynchronizeBelongsToTheMainThreadAndWaitsOnTheClock) {
  bool raised = false;
  TBodyThread* t = StartBody([&](TBodyThread&) {
    try {
      CheckSynchronize();
    } catch (const EThread&) {
      raised = true;
    }
  });
  t->WaitFor();
  t->Free();
  EXPECT_TRUE(raised);

  // This time the main thread is the one that waits, so another thread has to move the clock, and
  // only once the wait has begun.
  std::thread advancer([&] {
    FClock.WaitForWaiters(1);
    FClock.Advance(100);
  });
  EXPECT_FALSE(CheckSynchronize(100));
  advancer.join();
  EXPECT_EQ(FClock.MonotonicMicros(), 100000);
}

} // namespace
