#include "ui/foundation/kxThreading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Threads.h"

namespace {

Integer CompareKeys(Pointer A, Pointer B) {
  NativeInt X = reinterpret_cast<NativeInt>(A), Y = reinterpret_cast<NativeInt>(B);
  return X < Y ? -1 : (X > Y ? 1 : 0);
}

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
    if (Calls.fetch_add(1) < 16) throw EConvertError(u"bad item");
    return CompareKeys(A, B);
  });
  ServeMainThread();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_TRUE(Shown[0] == u"bad item");

  // The next sort works normally and reports nothing.
  Shown.clear();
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

} // namespace
