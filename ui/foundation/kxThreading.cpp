/*
 * Runs batches of work on one process-wide set of threads, and builds a chunked merge sort and
 * parallel index walks on it. A batch sets its count, queues its items and waits; the worker that
 * brings the count to 0 sets the event and passes on a recorded exception. The waiter returns only
 * when FActive is 0 too, since workers touch the helper until then. Sort and iterator objects keep
 * the state of one run in their fields, guarded by a lock that does not block: a busy object does
 * the new work on the calling thread.
 */
#include "ui/foundation/kxThreading.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Threads.h"
#include "ui/foundation/kxCore.h"

namespace {

// The process's worker threads: a queue of items served by a fixed set of threads, started on first
// use and joined when the program ends.
class TWorkerThreads {
 public:
  using TItem = std::function<void()>;

  // Queued items are still run before the threads end, because Run leaves only when the queue is
  // empty. FStopping is set under the lock so that a worker about to sleep cannot miss it.
  ~TWorkerThreads() {
    {
      std::lock_guard<std::mutex> G(FLock);
      FStopping = true;
    }
    FWake.notify_all();
    for (std::thread& T : FThreads)
      T.join();
  }

  void Queue(TItem AItem) {
    {
      std::lock_guard<std::mutex> G(FLock);
      // Started under the lock, so two first callers cannot both start a set. If a thread cannot
      // be created, the exception leaves before the item is stored, and QueueWorkItem turns it
      // into an EOSError.
      if (FThreads.empty()) Start();
      FItems.push_back(std::move(AItem));
    }
    FWake.notify_one();
  }

 private:
  void Start() {
    // Between 2 and 32 threads: 1 processor gives 2, 8 give 8, 64 give 32.
    const Integer N = std::min(std::max(kxProcessorCount(), 2), kxMaxWorkItems);
    for (Integer I = 0; I < N; ++I)
      FThreads.emplace_back([this] { Run(); });
  }

  void Run() {
    for (;;) {
      TItem Item;
      {
        std::unique_lock<std::mutex> G(FLock);
        FWake.wait(G, [this] { return FStopping || !FItems.empty(); });
        // The wait ended with nothing queued, so FStopping must be set.
        if (FItems.empty()) return;
        Item = std::move(FItems.front());
        FItems.pop_front();
      }
      // Runs outside the lock, so other workers can fetch items meanwhile and an item may queue
      // more. An exception leaving it would end the process, which is why ThreadFunction catches
      // them all.
      Item();
    }
  }

  std::mutex FLock;
  std::condition_variable FWake;
  std::deque<TItem> FItems;
  std::vector<std::thread> FThreads;
  bool FStopping = false;
};

TWorkerThreads& WorkerThreads() {
  static TWorkerThreads Threads;
  return Threads;
}

} // namespace

bool kxEnableMultiThreading = true;

Integer kxProcessorCount() {
  // The standard library answers 0 when it cannot tell the number; that counts as one processor.
  unsigned N = std::thread::hardware_concurrency();
  return N == 0 ? 1 : static_cast<Integer>(std::min(N, 1024u));
}

// ---------------------------------------------------------------------------------------------------
// Thread pool helper

void TkxThreadPoolHelper::Destroy() {
  // Queued or running items still point to this object and its event, so neither may go before
  // they have counted themselves out.
  while (FActive.load() != 0)
    std::this_thread::yield();
  DestroyEvent();
  Inherited::Destroy();
}

void TkxThreadPoolHelper::CreateEvent() {
  // A manual-reset event: it stays set until WaitForThreads resets it for the next batch.
  if (!FEvent) FEvent = New<TEvent>(nullptr, true, false, String());
}

void TkxThreadPoolHelper::DestroyEvent() {
  FreeAndNil(FEvent);
}

void TkxThreadPoolHelper::ResetException() {
  std::lock_guard<std::mutex> G(FExceptionLock);
  FException.reset();
  FExceptionIsAbort = false;
}

// Call it before queuing, with the number of items that will really be queued. The count stands in
// full from the start, so a fast first worker cannot end the batch early; with too high a count
// the event is never set and WaitForThreads does not return. The slots are reused from 0, so the
// previous batch must be over.
void TkxThreadPoolHelper::Initialize(Integer ACount, bool ACreateEvent) {
  if (ACreateEvent) CreateEvent();
  FCount = std::min(ACount, kxMaxWorkItems);
  FIndex = 0;
}

void TkxThreadPoolHelper::QueueWorkItem(TObject* ASender, Pointer AContext, Cardinal,
                                        const TkxWorkItemMethod& AMethod) {
  // An unassigned method does not lower FCount, so the caller must not have counted it in the
  // batch.
  if (!AMethod) return;
  if (FIndex >= kxMaxWorkItems) throw EkxException(u"Too many work items in one batch");
  TUserWorkItem* Item = &FWorkItems[FIndex];
  Item->ThreadPool = this;
  Item->Sender = ASender;
  Item->Context = AContext;
  Item->ObjectProc = AMethod;
  Item->Proc = nullptr;
  // Counted before queuing, because the worker may finish, and count itself out, before Queue
  // returns.
  ++FActive;
  try {
    WorkerThreads().Queue([Item] { ThreadFunction(Item); });
  } catch (const std::system_error& E) {
    // No worker will run this item, so its count is taken back here; otherwise Destroy would wait
    // for ever.
    --FActive;
    throw EOSError(UTF8ToString(E.what()), static_cast<DWORD>(E.code().value()));
  }
  ++FIndex;
}

void TkxThreadPoolHelper::QueueWorkItem(TObject* ASender, Pointer AContext,
                                        const TkxWorkItemMethod& AMethod) {
  QueueWorkItem(ASender, AContext, 0, AMethod);
}

void TkxThreadPoolHelper::WaitForThreads(bool ADestroyEvent) {
  // Without an event the loop below does the waiting alone, as FActive also counts items still in
  // the queue.
  if (FEvent) FEvent->WaitFor(INFINITE);
  // The worker that set the event may still be on its way out of it.
  while (FActive.load() != 0)
    std::this_thread::yield();
  if (ADestroyEvent)
    DestroyEvent();
  else if (FEvent)
    FEvent->ResetEvent();
}

void TkxThreadPoolHelper::SetException(const Exception& E) {
  // Several workers of one batch may fail at once: the record is kept under a lock, and each failure
  // replaces the one before it.
  std::lock_guard<std::mutex> G(FExceptionLock);
  // The copy has the base class only, so whether it was an EAbort is noted separately.
  FException = std::make_unique<Exception>(E.Message());
  FExceptionIsAbort = dynamic_cast<const EAbort*>(&E) != nullptr;
}

void TkxThreadPoolHelper::HandleException() {
  std::unique_ptr<Exception> E;
  bool IsAbort;
  {
    std::lock_guard<std::mutex> G(FExceptionLock);
    // Moving the pointer out also empties the record, so a failure is reported once.
    E = std::move(FException);
    IsAbort = FExceptionIsAbort;
    FExceptionIsAbort = false;
  }
  if (!E || IsAbort) return;
  // The event is already set, so the main thread is free to run the hand-over.
  std::shared_ptr<Exception> Shared(std::move(E));
  // The closure must be copyable, hence the shared pointer. It holds nothing of the pool, which
  // may be gone when the main thread gets to it.
  TThread::Queue(nullptr, [Shared] { DoHandleException(*Shared); });
}

void TkxThreadPoolHelper::DoHandleException(const Exception& E) {
  if (!Application) {
    std::fprintf(stderr, "%s\n", E.what());
    return;
  }
  try {
    throw Exception(E.Message());
  } catch (const Exception&) { // HandleException reports the exception being handled
    Application->HandleException(nullptr);
  }
}

// Runs on the worker that finished the batch. That worker is still counted in FActive, so a caller
// woken by the event cannot leave WaitForThreads before HandleException is through.
void TkxThreadPoolHelper::DoneWorkItems() {
  if (FEvent) FEvent->SetEvent();
  HandleException();
}

void TkxThreadPoolHelper::ThreadFunction(TUserWorkItem* AItem) {
  TkxThreadPoolHelper* Pool = AItem->ThreadPool;
  try {
    if (AItem->Proc)
      AItem->Proc(AItem->Context);
    else
      AItem->ObjectProc(AItem->Sender, AItem->Context);
  } catch (const Exception& E) {
    Pool->SetException(E);
  } catch (const std::exception& E) {
    Pool->SetException(Exception(E.what()));
  } catch (...) {
    Pool->SetException(Exception(u"Unknown exception in a worker thread"));
  }
  // fetch_sub returns the value before the subtraction: in a batch of three the workers see 3, 2
  // and 1, and only the one that sees 1 ends the batch.
  if (Pool->FCount.fetch_sub(1) == 1) Pool->DoneWorkItems();
  // The owner may free the pool object once every worker has counted itself out: touch nothing after.
  Pool->FActive.fetch_sub(1);
  std::this_thread::yield();
}

// ---------------------------------------------------------------------------------------------------
// Multithreaded operation

void TkxMultithreadOperation::Create() {
  Create(kxProcessorCount());
}

void TkxMultithreadOperation::Create(Integer AThreadCount) {
  Inherited::Create();
  // Held within 1 to 32, so 0 becomes 1 and 100 becomes 32; the iterator's chunk count, which must
  // fit its 32 slots, relies on this.
  FThreadCount = std::max(1, std::min(AThreadCount, kxMaxWorkItems));
  FThreadPoolHelper = New<TkxThreadPoolHelper>();
}

void TkxMultithreadOperation::Destroy() {
  FreeAndNil(FThreadPoolHelper);
  Inherited::Destroy();
}

// Does not wait: it answers false when the lock is held, even by the calling thread.
bool TkxMultithreadOperation::Lock() {
  Integer Expected = 0;
  return FLocked.compare_exchange_strong(Expected, 1);
}

void TkxMultithreadOperation::Unlock() {
  Integer Expected = 1;
  FLocked.compare_exchange_strong(Expected, 0);
}

// ---------------------------------------------------------------------------------------------------
// Multithreaded sort

void TkxMultithreadedSort::Create(Integer AThreadCount) {
  Inherited::Create(AThreadCount);
  // SortChunks and MergeChunks start their batches without asking for an event, so it is made here
  // once.
  ThreadPoolHelper()->CreateEvent();
}

Integer TkxMultithreadedSort::CalculateChunkCount(Integer ACount) const {
  if (ACount < 32 || ThreadCount() == 1) return 1;
  // The count must be a power of two, since MergeChunks halves it down to a single run.
  return ThreadCount() < 4 ? 8 : 16;
}

Integer TkxMultithreadedSort::Compare(Pointer A, Pointer B) const {
  return FCompareFunc ? FCompareFunc(A, B) : FCompareClassFunc(A, B);
}

// ACompare is called from several worker threads at once and must bear that.
void TkxMultithreadedSort::Sort(Pointer* AList, Integer ACount, const TkxListSortCompare& ACompare) {
  // Waiting here would deadlock when a compare callback of the running sort calls Sort again.
  if (!Lock()) {
    kxInternalQuickSortList(AList, ACount, ACompare);
    return;
  }
  // Also runs when an exception leaves the sort, so the object does not stay locked.
  auto Done = Finally([this] {
    FCompareClassFunc = nullptr;
    Unlock();
  });
  FCompareClassFunc = ACompare;
  FCompareFunc = nullptr;
  Initialize(ACount);
  SortChunks(AList);
  MergeChunks(AList);
}

void TkxMultithreadedSort::Initialize(Integer ACount) {
  FCount = ACount;
  FSortChunkCount = CalculateChunkCount(ACount);
}

// AChunkCount must be above 0. For 10 items in 4 chunks the size is 2 with 2 left over, giving
// 0-2, 3-5, 6-7 and 8-9. An empty chunk has its end one below its start.
void kxSplitIntoChunks(Integer ACount, Integer AChunkCount, Integer* AStart, Integer* AEnd) {
  const Integer ChunkSize = ACount / AChunkCount, Remainder = ACount % AChunkCount;
  Integer Start = 0;
  for (Integer K = 0; K < AChunkCount; ++K) {
    const Integer Size = ChunkSize + (K < Remainder ? 1 : 0);
    AStart[K] = Start;
    AEnd[K] = Start + Size - 1;
    Start += Size;
  }
}

void TkxMultithreadedSort::SortChunks(Pointer* AList) {
  Integer Start[kxMaxWorkItems], End[kxMaxWorkItems];
  kxSplitIntoChunks(FCount, FSortChunkCount, Start, End);
  for (Integer K = 0; K < FSortChunkCount; ++K)
    FSortChunks[K] = TSortWorkItem{AList, Start[K], End[K]};
  TkxThreadPoolHelper* Pool = ThreadPoolHelper();
  Pool->Initialize(FSortChunkCount, false);
  for (Integer K = 0; K < FSortChunkCount; ++K)
    Pool->QueueWorkItem(this, &FSortChunks[K], [this](TObject* S, Pointer C) { ParallelSort(S, C); });
  // All runs must be sorted before merging begins; the wait also resets the event for the first
  // merge round.
  Pool->WaitForThreads(false);
}

void TkxMultithreadedSort::ParallelSort(TObject*, Pointer Context) {
  auto* Chunk = static_cast<TSortWorkItem*>(Context);
  const Integer N = Chunk->EndIndex - Chunk->StartIndex + 1;
  // The chunks do not overlap, so the workers share the list without a lock.
  if (FCompareFunc)
    kxInternalQuickSortList(Chunk->List + Chunk->StartIndex, N, FCompareFunc);
  else
    kxInternalQuickSortList(Chunk->List + Chunk->StartIndex, N, FCompareClassFunc);
}

void TkxMultithreadedSort::MergeChunks(Pointer* AList) {
  if (FSortChunkCount < 2) return;
  std::vector<Pointer> Temp(static_cast<std::size_t>(FCount));
  TkxThreadPoolHelper* Pool = ThreadPoolHelper();
  // Each round merges neighbours and halves the number of runs: 16 chunks take rounds of 8, 4, 2
  // and 1 merges.
  for (Integer N = FSortChunkCount / 2; N > 0; N /= 2) {
    Pool->Initialize(N, false);
    for (Integer I = 0; I < N; ++I) {
      const TSortWorkItem& Left = FSortChunks[2 * I];
      const TSortWorkItem& Right = FSortChunks[2 * I + 1];
      FMergeItems[I] = TMergeWorkItem{AList, Temp.data(), Left.StartIndex, Left.EndIndex, Right.EndIndex};
      FSortChunks[I] = TSortWorkItem{AList, FMergeItems[I].StartIndex, FMergeItems[I].EndIndex};
      Pool->QueueWorkItem(this, &FMergeItems[I], [this](TObject* S, Pointer C) { ParallelMerge(S, C); });
    }
    // The next round reads what this one writes, so rounds must not overlap.
    Pool->WaitForThreads(false);
  }
}

void TkxMultithreadedSort::ParallelMerge(TObject*, Pointer Context) {
  Merge(*static_cast<TMergeWorkItem*>(Context));
}

// Copies both runs to the same indexes of Temp and merges them back into the list. With 1, 4 and
// 2, 3 (start 0, middle 1, end 3) it writes 1, 2, 3 and then the left-over 4. Merges of one round
// share Temp but use separate ranges of it. Equal items may change their order.
void TkxMultithreadedSort::Merge(const TMergeWorkItem& AItem) {
  Pointer* L = AItem.List;
  Pointer* T = AItem.Temp;
  for (Integer K = AItem.StartIndex; K <= AItem.EndIndex; ++K)
    T[K] = L[K];
  Integer I = AItem.StartIndex, J = AItem.MiddleIndex + 1, Out = AItem.StartIndex;
  while (I <= AItem.MiddleIndex && J <= AItem.EndIndex) {
    // On a tie the right run's item goes first.
    if (Compare(T[I], T[J]) >= 0)
      L[Out++] = T[J++];
    else
      L[Out++] = T[I++];
  }
  while (I <= AItem.MiddleIndex)
    L[Out++] = T[I++];
  while (J <= AItem.EndIndex)
    L[Out++] = T[J++];
}

// ---------------------------------------------------------------------------------------------------
// Iterators

Integer TkxCustomMultithreadedIterator::CalculateChunkCount(Integer ACount) const {
  // Three steps on eight threads give three chunks, so no chunk is empty.
  return std::max(0, std::min(ACount, ThreadCount()));
}

Pointer TkxCustomMultithreadedIterator::GetChunkContext(Integer AChunkIndex) {
  // The index itself is stored in the pointer, so it must not be dereferenced; chunk 0 yields
  // null, the same context as a walk on a busy object.
  return reinterpret_cast<Pointer>(static_cast<NativeInt>(AChunkIndex));
}

void TkxCustomMultithreadedIterator::InitializeChunksEnvironment() {}

void TkxCustomMultithreadedIterator::RunChunk(const TChunk& AChunk) const {
  for (Integer I = AChunk.StartIndex; I <= AChunk.EndIndex; ++I)
    (*FStep)(I, AChunk.Context);
}

void TkxCustomMultithreadedIterator::DoIterate(Integer ACount, const TStep& AStep) {
  // Also keeps a chunk count of 0 away from the division in kxSplitIntoChunks.
  if (ACount <= 0) return;
  if (!Lock()) {
    // The chunks and their environment belong to the walk under way: this one has no context.
    for (Integer I = 0; I < ACount; ++I)
      AStep(I, nullptr);
    return;
  }
  auto Done = Finally([this] {
    FStep = nullptr;
    Unlock();
  });
  // Only the address is kept; it stays valid because the call does not return before its workers
  // are done.
  FStep = &AStep;
  FChunkCount = CalculateChunkCount(ACount);
  Integer Start[kxMaxWorkItems], End[kxMaxWorkItems];
  kxSplitIntoChunks(ACount, FChunkCount, Start, End);
  // Comes after FChunkCount is set and before GetChunkContext is asked, so a descendant can
  // prepare one context per chunk here and hand them out below.
  InitializeChunksEnvironment();
  for (Integer K = 0; K < FChunkCount; ++K)
    FChunks[K] = TChunk{Start[K], End[K], GetChunkContext(K)};
  // No pool is involved, so an exception of the step reaches the caller directly, with the lock
  // released on the way.
  if (FChunkCount == 1) {
    RunChunk(FChunks[0]);
    return;
  }
  TkxThreadPoolHelper* Pool = ThreadPoolHelper();
  // Asks for the event here, as iterators do not make one on creation; later walks reuse it.
  Pool->Initialize(FChunkCount, true);
  for (Integer K = 0; K < FChunkCount; ++K)
    Pool->QueueWorkItem(this, &FChunks[K],
                        [this](TObject*, Pointer C) { RunChunk(*static_cast<TChunk*>(C)); });
  Pool->WaitForThreads(false);
}

void TkxMultithreadedClassMethodIterator::Iterate(Integer ACount, const TkxIteratorClassMethod& AMethod) {
  if (AMethod) DoIterate(ACount, AMethod);
}

void TkxMultithreadedListIterator::Iterate(Pointer* AList, Integer ACount, const TkxIteratorListProc& AProc) {
  if (!AProc) return;
  DoIterate(ACount, [AList, &AProc](Integer AIndex, Pointer AContext) { AProc(AList[AIndex], AContext); });
}

void TkxMultithreadedListIterator::Iterate(TList* AList, const TkxIteratorListProc& AProc) {
  // The item pointer and the count are read once before the walk, so the callbacks must not add to
  // or remove from the list.
  Iterate(AList->List(), AList->Count(), AProc);
}

// ---------------------------------------------------------------------------------------------------
// The unit: the shared sort and list iterator exist when there is more than one processor.

namespace {

struct TThreadingUnit {
  TkxMultithreadedSort* SortHelper = nullptr;
  TkxMultithreadedListIterator* ListIterator = nullptr;
  bool CanUseMultiThreading = false;
  TThreadingUnit() {
    CanUseMultiThreading = kxProcessorCount() > 1;
    if (CanUseMultiThreading) {
      // This number only steers the chunk count, not how many threads run: two processors give 8,
      // so the shared sort cuts lists of 32 items or more into 16 chunks.
      SortHelper = New<TkxMultithreadedSort>(std::min(4 * kxProcessorCount(), kxMaxWorkItems));
      ListIterator = New<TkxMultithreadedListIterator>(kxProcessorCount());
    }
  }
  ~TThreadingUnit() {
    FreeAndNil(ListIterator);
    FreeAndNil(SortHelper);
  }
};

TThreadingUnit& ThreadingUnit() {
  static TThreadingUnit Unit;
  return Unit;
}

} // namespace

bool kxCanUseMultiThreading() {
  // The switch is read on each call and can be changed at run time. kxSortHelper and
  // kxListIterator ignore it and return their objects even when it is off.
  return ThreadingUnit().CanUseMultiThreading && kxEnableMultiThreading;
}

TkxMultithreadedSort* kxSortHelper() {
  return ThreadingUnit().SortHelper;
}

TkxMultithreadedListIterator* kxListIterator() {
  return ThreadingUnit().ListIterator;
}
