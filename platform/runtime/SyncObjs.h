// Synchronisation objects: critical sections and events. Timed waits run on the clock (Clock.h), so a
// test's fake clock decides when they time out.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Object.h"

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

class TSynchroObject : public TObject {
  KX_CLASS(TSynchroObject, TObject)
 public:
  virtual void Acquire() {}
  virtual void Release() {}
  virtual TWaitResult WaitFor(Cardinal Timeout = INFINITE);
};

// A lock that the owning thread may enter again; each Enter needs its Leave.
class TCriticalSection : public TSynchroObject {
  KX_CLASS(TCriticalSection, TSynchroObject)
 public:
  void Acquire() override { FSection.lock(); }
  void Release() override { FSection.unlock(); }
  void Enter() { Acquire(); }
  void Leave() { Release(); }
  bool TryEnter() { return FSection.try_lock(); }

 private:
  std::recursive_mutex FSection;
};

// An event: signalled by SetEvent, cleared by ResetEvent. An auto-reset event lets one waiter through
// and clears itself; a manual-reset event stays signalled until reset. Names are not shared between
// processes: a named event is a private one.
class TEvent : public TSynchroObject {
  KX_CLASS(TEvent, TSynchroObject)
 public:
  void Create(Pointer EventAttributes, bool ManualReset, bool InitialState, const String& Name,
              bool UseCOMWait = false);
  // A nameless manual-reset event, not signalled.
  void Create(bool UseCOMWait = false);
  // wrSignaled, or wrTimeout when Timeout milliseconds pass first (INFINITE: no time-out).
  TWaitResult WaitFor(Cardinal Timeout = INFINITE) override;
  void SetEvent();
  void ResetEvent();

 private:
  std::mutex FMutex;
  std::condition_variable FCond;
  bool FManualReset = true;
  bool FSignaled = false;
};

// A nameless manual-reset event, not signalled at creation.
class TSimpleEvent : public TEvent {
  KX_CLASS(TSimpleEvent, TEvent)
};
