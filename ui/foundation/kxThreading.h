// The worker pool of the UI layer and the multithreaded sort built on it.
//
// A batch announces its item count, queues that many items (at most 32) to the process's worker
// threads and waits until the count reaches 0. The first exception of a batch is handed to the main
// thread once (through TThread::Queue), where the application's exception handling shows it.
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
  // Keeps a copy of the first exception of the batch that has not been reported.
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

// The global switch for users of the layer (true at start).
extern bool kxEnableMultiThreading;
// Multithreading is possible (more than one processor) and switched on.
bool kxCanUseMultiThreading();
// The shared sort, with 4 x the processor count threads (at most 32); none on a single processor.
TkxMultithreadedSort* kxSortHelper();
Integer kxProcessorCount();
