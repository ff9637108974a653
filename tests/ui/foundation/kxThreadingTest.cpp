/*
 * Checks that sorting and walking lists on several threads gives the result one thread would, and
 * what happens when a callback throws or uses the same object again. Work is cut into chunks, and
 * the calls return once the chunks are done, so results are read straight after. A failure on a
 * worker is handed to the main thread and reaches Application->OnException when ServeMainThread
 * runs, so Shown is read after that call. Callbacks may run at the same time on several threads,
 * hence the atomics. Tests that replace OnException or kxEnableMultiThreading put the old value
 * back.
 */
#include "ui/foundation/kxThreading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Threads.h"

namespace {

// The keys are integers carried in pointers and are not dereferenced. They are compared, not
// subtracted, because a difference of two NativeInt values may not fit the Integer result.
Integer CompareKeys(Pointer A, Pointer B) {
  NativeInt X = reinterpret_cast<NativeInt>(A), Y = reinterpret_cast<NativeInt>(B);
  return X < Y ? -1 : (X > Y ? 1 : 0);
}

// Keys lie in 0 to Range - 1, so Range must be above zero. The same seed gives the same keys,
// which keeps a failure repeatable.
std::vector<Pointer> RandomKeys(std::size_t N, unsigned Seed, NativeInt Range) {
  std::mt19937 Rng(Seed);
  std::vector<Pointer> V(N);
  for (auto& P : V)
    P = reinterpret_cast<Pointer>(static_cast<NativeInt>(Rng() % Range));
  return V;
}

// Runs what the workers handed to the main thread.
void ServeMainThread() {
  while (CheckSynchronize(0)) {
  }
}

TEST(kxThreading, ChunkCounts) {
  struct Case {
    Integer Threads, Count, Chunks;
  };
  // 31 items stay in one chunk even with 8 threads, while 32 are split. The counts are powers of
  // two: 3 threads give 8 chunks, as 2 do.
  const Case kCases[] = {{8, 40, 16}, {8, 31, 1}, {1, 1000, 1}, {2, 1000, 8}, {3, 32, 8}, {4, 32, 16}};
  for (const Case& C : kCases) {
    TkxMultithreadedSort* S = New<TkxMultithreadedSort>(C.Threads);
    EXPECT_EQ(C.Chunks, S->CalculateChunkCount(C.Count)) << C.Threads << " threads, " << C.Count;
    S->Free();
  }
}

TEST(kxThreading, SortsLikeOneThreadOnLargeRandomInput) {
  struct Case {
    Integer Threads;
    std::size_t Count;
    NativeInt Range;
  };
  // Wide ranges give distinct keys; narrow ones many ties. 40 items with 8 threads: 16 chunks of 2 or 3.
  const Case kCases[] = {
      {8, 40, 1000}, {8, 100000, 1 << 30}, {2, 50000, 7}, {32, 65537, 1 << 20}, {1, 5000, 100}};
  unsigned Seed = 1;
  for (const Case& C : kCases) {
    std::vector<Pointer> Multi = RandomKeys(C.Count, Seed++, C.Range);
    std::vector<Pointer> Single = Multi;
    TkxMultithreadedSort* S = New<TkxMultithreadedSort>(C.Threads);
    S->Sort(Multi.data(), static_cast<Integer>(C.Count), TkxListSortCompare(&CompareKeys));
    kxInternalQuickSortList(Single.data(), static_cast<Integer>(C.Count), &CompareKeys);
    // Equal keys are equal pointer values, so the comparison cannot see in which order ties ended
    // up.
    EXPECT_EQ(Single, Multi) << C.Threads << " threads, " << C.Count << " items";
    S->Free();
  }
}

TEST(kxThreading, AFailingCompareIsReportedOnceOnTheMainThread) {
  std::vector<String> Shown;
  ASSERT_NE(nullptr, Application);
  TExceptionEvent Saved = Application->OnException;
  Application->OnException = [&](TObject*, Exception& E) {
    EXPECT_EQ(MainThreadID, GetCurrentThreadId());
    Shown.push_back(E.Message());
  };
  TkxMultithreadedSort* S = New<TkxMultithreadedSort>(8);
  std::vector<Pointer> V = RandomKeys(2000, 9, 500);
  // The first comparisons fail: every chunk of the first batch at about the same time.
  std::atomic<int> Calls{0};
  S->Sort(V.data(), 2000, [&](Pointer A, Pointer B) -> Integer {
    // Up to 16 comparisons throw, on several workers, yet Sort returns normally and a single
    // message is expected below.
    if (Calls.fetch_add(1) < 16) throw EConvertError(u"bad item");
    return CompareKeys(A, B);
  });
  ServeMainThread();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_TRUE(Shown[0] == u"bad item");

  // The next sort works normally and reports nothing.
  Shown.clear();
  // Taken from V as the failed sort left it, so the check does not depend on the order of the
  // items at that point.
  std::vector<Pointer> Expected = V;
  std::sort(Expected.begin(), Expected.end());
  S->Sort(V.data(), 2000, TkxListSortCompare(&CompareKeys));
  ServeMainThread();
  EXPECT_TRUE(Shown.empty());
  EXPECT_EQ(Expected, V);
  S->Free();
  Application->OnException = Saved;
}

TEST(kxThreading, ASortFromInsideACompareRunsOnOneThread) {
  TkxMultithreadedSort* S = New<TkxMultithreadedSort>(4);
  std::atomic<int> Nested{0};
  std::vector<Pointer> V = RandomKeys(500, 3, 1000);
  S->Sort(V.data(), 500, [&](Pointer A, Pointer B) -> Integer {
    // The counter lets exactly one comparison start the inner sort; otherwise each comparison
    // would start another.
    if (Nested.fetch_add(1) == 0) {
      std::vector<Pointer> Inner = RandomKeys(100, 4, 50);
      S->Sort(Inner.data(), 100, TkxListSortCompare(&CompareKeys)); // the object is busy
      EXPECT_TRUE(std::is_sorted(Inner.begin(), Inner.end()));
    }
    return CompareKeys(A, B);
  });
  EXPECT_TRUE(std::is_sorted(V.begin(), V.end()));
  S->Free();
}

TEST(kxThreading, SwitchedOffMultithreadingSortsOnTheCallingThread) {
  const bool Saved = kxEnableMultiThreading;
  kxEnableMultiThreading = false;
  EXPECT_FALSE(kxCanUseMultiThreading());
  const TThreadID Caller = GetCurrentThreadId();
  std::atomic<bool> OtherThread{false};
  std::vector<Pointer> V = RandomKeys(1000, 5, 100);
  kxQuickSortList(
      V.data(), 1000,
      [&](Pointer A, Pointer B) -> Integer {
        if (GetCurrentThreadId() != Caller) OtherThread = true;
        return CompareKeys(A, B);
      },
      true);
  EXPECT_FALSE(OtherThread);
  EXPECT_TRUE(std::is_sorted(V.begin(), V.end()));
  kxEnableMultiThreading = Saved;
}

// The list walks: every item once, chunks on workers when there are several, the calling thread for a
// single chunk.
TEST(kxThreading, ListIteratorVisitsEveryItemOnce) {
  struct Case {
    Integer Threads, Count, Chunks;
  };
  // The chunk count is the smaller of threads and items: 32 threads with 7 items make 7 chunks,
  // and an empty list makes none, so the callback does not run.
  const Case kCases[] = {{4, 0, 0}, {4, 1, 1}, {1, 500, 1}, {3, 5, 3}, {8, 1000, 8}, {32, 7, 7}};
  for (const Case& C : kCases) {
    std::vector<std::atomic<int>> Visits(static_cast<std::size_t>(C.Count));
    std::vector<Pointer> Items(static_cast<std::size_t>(C.Count));
    for (std::size_t I = 0; I < Items.size(); ++I)
      Items[I] = &Visits[I];
    std::atomic<bool> OnWorker{false};
    std::mutex Lock;
    std::set<NativeInt> Contexts;
    auto* It = New<TkxMultithreadedListIterator>(C.Threads);
    It->Iterate(Items.data(), C.Count, [&](Pointer AItem, Pointer AContext) {
      // Each item points to its own counter, so a repeated visit would show as 2 and a missed one
      // as 0.
      ++*static_cast<std::atomic<int>*>(AItem);
      if (GetCurrentThreadId() != MainThreadID) OnWorker = true;
      std::lock_guard<std::mutex> G(Lock);
      Contexts.insert(reinterpret_cast<NativeInt>(AContext));
    });
    for (std::size_t I = 0; I < Visits.size(); ++I)
      EXPECT_EQ(1, Visits[I].load()) << C.Threads << " threads, item " << I;
    EXPECT_EQ(C.Chunks, It->ChunkCount()) << C.Threads << " threads, " << C.Count;
    EXPECT_EQ(static_cast<std::size_t>(C.Chunks), Contexts.size()); // one context per chunk: its index
    EXPECT_EQ(C.Chunks > 1, OnWorker.load()) << C.Threads << " threads, " << C.Count;
    It->Free();
  }
  if (kxProcessorCount() > 1) {
    ASSERT_NE(nullptr, kxListIterator());
    EXPECT_EQ(std::min(kxProcessorCount(), kxMaxWorkItems), kxListIterator()->ThreadCount());
  }
}

// A descendant's chunk environment: one partial sum per chunk, added up after the walk.
class TSummingIterator : public TkxMultithreadedClassMethodIterator {
  KX_CLASS(TSummingIterator, TkxMultithreadedClassMethodIterator)
 public:
  std::vector<Int64> Sums;

 protected:
  // Sized once before the walk, when the chunk count is known. GetChunkContext hands out addresses
  // inside Sums, so it must not be resized while chunks run. Each chunk adds to its own element
  // and needs no lock.
  void InitializeChunksEnvironment() override { Sums.assign(static_cast<std::size_t>(ChunkCount()), 0); }
  Pointer GetChunkContext(Integer AChunkIndex) override {
    return &Sums[static_cast<std::size_t>(AChunkIndex)];
  }
};

TEST(kxThreading, ChunkContextsAndANestedWalk) {
  auto* It = New<TSummingIterator>(6);
  std::atomic<int> NestedSteps{0};
  It->Iterate(1001, [&](Integer AIndex, Pointer AContext) {
    *static_cast<Int64*>(AContext) += AIndex;
    if (AIndex == 500) // the object is busy: the inner walk runs here, without a context
      It->Iterate(10, [&](Integer, Pointer AInner) {
        EXPECT_EQ(nullptr, AInner);
        ++NestedSteps;
      });
  });
  ASSERT_EQ(6u, It->Sums.size());
  Int64 Total = 0;
  for (Int64 S : It->Sums)
    Total += S;
  // The indices run from 0 to 1000, which add up to 500500. The nested walk gets null contexts and
  // adds nothing to the sums.
  EXPECT_EQ(1000 * 1001 / 2, Total);
  EXPECT_EQ(10, NestedSteps.load());
  It->Free();
}

// Two chunks fail one after the other: the failure reported on the main thread is the later one.
TEST(kxThreading, TheLastFailureOfABatchIsTheOneShown) {
  std::vector<String> Shown;
  TExceptionEvent Saved = Application->OnException;
  Application->OnException = [&](TObject*, Exception& E) { Shown.push_back(E.Message()); };
  auto* It = New<TkxMultithreadedClassMethodIterator>(2);
  // Two threads and two items put each index in a chunk of its own, so the second can wait for the
  // first.
  It->Iterate(2, [&](Integer AIndex, Pointer) {
    if (AIndex == 0) throw EConvertError(u"first");
    // The count of pending items drops only after the first failure was recorded.
    while (It->ThreadPoolHelper()->PendingCount() != 1)
      std::this_thread::yield();
    throw EConvertError(u"second");
  });
  ServeMainThread();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_TRUE(Shown[0] == u"second");

  // A single chunk runs on the calling thread: its failure raises there.
  Shown.clear();
  EXPECT_THROW(It->Iterate(1, [](Integer, Pointer) { throw EConvertError(u"here"); }), EConvertError);
  ServeMainThread();
  EXPECT_TRUE(Shown.empty());
  It->Free();
  Application->OnException = Saved;
}

} // namespace
