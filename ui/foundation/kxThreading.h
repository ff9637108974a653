// The worker pool of the UI layer and the multithreaded sort built on it.
//
// A batch announces its item count, queues that many items (at most 32) to the process's worker
// threads and waits until the count reaches 0. An exception of a batch is handed to the main thread
// once (through TThread::Queue), where the application's exception handling shows it; when several
// items fail, the last failure is the one shown.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/runtime/SyncObjs.h"
#include "ui/foundation/kxCoreClasses.h"

class TkxThreadPoolHelper;

using TkxWorkItemMethod = std::function<void(TObject* Sender, Pointer Context)>;
using TkxWorkItemProc = void (*)(Pointer Context);

struct TUserWorkItem {
  TkxThreadPoolHelper* ThreadPool = nullptr;
  TObject* Sender = nullptr;
  Pointer Context = nullptr;
  TkxWorkItemMethod ObjectProc;
  TkxWorkItemProc Proc = nullptr;
};

constexpr Integer kxMaxWorkItems = 32;

class TkxThreadPoolHelper : public TObject {
  KX_CLASS(TkxThreadPoolHelper, TObject)
 public:
  void Destroy() override;

  // Announces a batch of ACount items (capped at 32), making the event first when asked.
  void Initialize(Integer ACount, bool ACreateEvent);
  // Hands one item to the worker threads; nothing for an unassigned method.
  void QueueWorkItem(TObject* ASender, Pointer AContext, Cardinal AFlags, const TkxWorkItemMethod& AMethod);
  void QueueWorkItem(TObject* ASender, Pointer AContext, const TkxWorkItemMethod& AMethod);
  // Waits without time-out until the batch is done and its workers have let go of this object; then
  // frees the event when asked, else resets it.
  void WaitForThreads(bool ADestroyEvent);

  void CreateEvent();
  void DestroyEvent();
  void ResetException();

  Integer PendingCount() const { return FCount.load(); }
  Integer QueuedCount() const { return FIndex; }

 protected:
  // Keeps a copy of the exception (its class becomes the runtime's base class); a later failure of the
  // same batch replaces an earlier one not yet reported.
  void SetException(const Exception& E);
  // Hands the recorded exception, if any and not a silent abort, to the main thread; clears the record.
  void HandleException();
  // On the main thread: the application's exception handling, or without an application object the
  // runtime's plain display on the standard error stream.
  static void DoHandleException(const Exception& E);
  void DoneWorkItems();

 private:
  static void ThreadFunction(TUserWorkItem* AItem);

  std::atomic<Integer> FCount{0};
  // Workers that may still touch this object; the last thing a worker does is to count itself out.
  std::atomic<Integer> FActive{0};
  std::unique_ptr<Exception> FException;
  bool FExceptionIsAbort = false;
  std::mutex FExceptionLock;
  Integer FIndex = 0;
  TEvent* FEvent = nullptr;
  TUserWorkItem FWorkItems[kxMaxWorkItems];
};

class TkxMultithreadOperation : public TObject {
  KX_CLASS(TkxMultithreadOperation, TObject)
 public:
  // The processor count.
  virtual void Create();
  // At most 32 threads.
  virtual void Create(Integer AThreadCount);
  void Destroy() override;

  bool Lock();
  void Unlock();

  Integer ThreadCount() const { return FThreadCount; }
  TkxThreadPoolHelper* ThreadPoolHelper() const { return FThreadPoolHelper; }

 private:
  std::atomic<Integer> FLocked{0};
  Integer FThreadCount = 0;
  TkxThreadPoolHelper* FThreadPoolHelper = nullptr;
};

class TkxMultithreadedSort : public TkxMultithreadOperation {
  KX_CLASS(TkxMultithreadedSort, TkxMultithreadOperation)
 public:
  using Inherited::Create;
  void Create(Integer AThreadCount) override;

  // Sorts Count slots in chunks on the worker threads and merges them pairwise. When the object is
  // busy (another thread, or a compare callback of a running sort), sorts on the calling thread.
  void Sort(Pointer* AList, Integer ACount, const TkxListSortCompare& ACompare);

  // 1 below 32 items; else 1 for one thread, 8 for two or three, 16 for more.
  Integer CalculateChunkCount(Integer ACount) const;
  Integer SortChunkCount() const { return FSortChunkCount; }

 private:
  struct TSortWorkItem {
    Pointer* List;
    Integer StartIndex;
    Integer EndIndex; // inclusive
  };
  struct TMergeWorkItem {
    Pointer* List;
    Pointer* Temp;
    Integer StartIndex;
    Integer MiddleIndex;
    Integer EndIndex;
  };

  void Initialize(Integer ACount);
  void SortChunks(Pointer* AList);
  void MergeChunks(Pointer* AList);
  void ParallelSort(TObject* Sender, Pointer Context);
  void ParallelMerge(TObject* Sender, Pointer Context);
  void Merge(const TMergeWorkItem& AItem);
  Integer Compare(Pointer A, Pointer B) const;

  TkxListSortCompare FCompareClassFunc;
  TkxListSortCompareFunc FCompareFunc = nullptr;
  Integer FCount = 0;
  Integer FSortChunkCount = 0;
  TSortWorkItem FSortChunks[kxMaxWorkItems] = {};
  TMergeWorkItem FMergeItems[kxMaxWorkItems] = {};
};

// Splits ACount items into AChunkCount consecutive index ranges: chunk k starts where chunk k-1 ended,
// and each of the first ACount mod AChunkCount chunks has one item more. AStart and AEnd (inclusive)
// receive the ranges.
void kxSplitIntoChunks(Integer ACount, Integer AChunkCount, Integer* AStart, Integer* AEnd);

// Walks index ranges on the worker threads: the steps are split into one chunk per thread (never more
// chunks than steps), every chunk runs on its own worker with the context GetChunkContext gives it, and
// the caller waits for all of them. A failing step ends its chunk; the failure is shown once on the
// main thread, as for any batch. When the object is already iterating (another thread, or a step of a
// running walk) or there is a single chunk, the walk runs on the calling thread instead, and a failing
// step raises there.
class TkxCustomMultithreadedIterator : public TkxMultithreadOperation {
  KX_CLASS(TkxCustomMultithreadedIterator, TkxMultithreadOperation)
 public:
  Integer CalculateChunkCount(Integer ACount) const;
  // The chunks of the walk under way (or of the last one).
  Integer ChunkCount() const { return FChunkCount; }

 protected:
  using TStep = std::function<void(Integer AIndex, Pointer AContext)>;

  // The context handed to every step of a chunk; the chunk's index by default.
  virtual Pointer GetChunkContext(Integer AChunkIndex);
  // Called once the chunks of a walk are known, before any runs; nothing by default.
  virtual void InitializeChunksEnvironment();
  void DoIterate(Integer ACount, const TStep& AStep);

 private:
  struct TChunk {
    Integer StartIndex;
    Integer EndIndex; // inclusive
    Pointer Context;
  };
  void RunChunk(const TChunk& AChunk) const;

  const TStep* FStep = nullptr;
  Integer FChunkCount = 0;
  TChunk FChunks[kxMaxWorkItems] = {};
};

// Calls a method for every index of 0 .. count - 1, with the context of the index's chunk.
using TkxIteratorClassMethod = std::function<void(Integer AIndex, Pointer AContext)>;

class TkxMultithreadedClassMethodIterator : public TkxCustomMultithreadedIterator {
  KX_CLASS(TkxMultithreadedClassMethodIterator, TkxCustomMultithreadedIterator)
 public:
  void Iterate(Integer ACount, const TkxIteratorClassMethod& AMethod);
};

// Calls a procedure for every item of a pointer list, with the context of the item's chunk.
using TkxIteratorListProc = std::function<void(Pointer AItem, Pointer AContext)>;

class TkxMultithreadedListIterator : public TkxCustomMultithreadedIterator {
  KX_CLASS(TkxMultithreadedListIterator, TkxCustomMultithreadedIterator)
 public:
  void Iterate(Pointer* AList, Integer ACount, const TkxIteratorListProc& AProc);
  void Iterate(TList* AList, const TkxIteratorListProc& AProc);
};

// The global switch for users of the layer (true at start).
extern bool kxEnableMultiThreading;
// Multithreading is possible (more than one processor) and switched on.
bool kxCanUseMultiThreading();
// The shared sort, with 4 x the processor count threads (at most 32); none on a single processor.
TkxMultithreadedSort* kxSortHelper();
// The shared list iterator, with the processor count as thread count; none on a single processor.
TkxMultithreadedListIterator* kxListIterator();
Integer kxProcessorCount();
