// Waiting for the message thread's hand-overs in the window's tests: after the fake clock moved, what the
// thread hands over must have reached the main thread's queue before the window looks at its messages
// again. On a loaded machine the thread may not have run yet when the clock returns; a window that
// looked too early would look again and again (each look a pause of its own, each pause a wait the
// connection counts) while the thread waits for the processor.
#pragma once

#include <chrono>
#include <mutex>
#include <unordered_map>

#include "client/MessageThread.h"
#include "client/WallboardForm.h"
#include "platform/forms/Forms.h"
#include "tests/support/WaitUntil.h"

namespace handover {

// The wakes of the main thread that each message thread posted, one per hand-over: a hand-over whose
// wake is counted here waits in the main thread's queue, so the window's next look at its messages runs
// it. Counted once per process behind the window layer's own wake, which the first look at the
// messages puts in place.
struct TWakeLog {
  std::mutex Lock;
  std::unordered_map<const TObject*, Int64> Wakes;
};

inline TWakeLog& WakeLog() {
  static TWakeLog log;
  static std::once_flag counting;
  std::call_once(counting, [] {
    Application->ProcessMessages();
    TNotifyEvent layer = WakeMainThread.Handler();
    WakeMainThread = [layer](TObject* Sender) {
      if (layer) layer(Sender);
      if (!dynamic_cast<dorvex::TMessageThread*>(Sender)) return;
      std::lock_guard<std::mutex> g(log.Lock);
      ++log.Wakes[Sender];
    };
  });
  return log;
}

inline Int64 WakesFrom(const TObject* Thread) {
  TWakeLog& log = WakeLog();
  std::lock_guard<std::mutex> g(log.Lock);
  auto found = log.Wakes.find(Thread);
  return found == log.Wakes.end() ? 0 : found->second;
}

// Before a window is made: the message threads of earlier windows are gone, and a new one may take an
// old one's address.
inline void ForgetWakes() {
  TWakeLog& log = WakeLog();
  std::lock_guard<std::mutex> g(log.Lock);
  log.Wakes.clear();
}

// Waits (at most 2 s) until the window's message thread has handed over what it holds and a hand-over it
// has begun has reached the main thread's queue.
inline void SettleMessages(dorvex::TWallboardForm* Form) {
  kxtest::WaitUntil(
      [Form] {
        if (!Form || !Form->FMessageThread) return true;
        dorvex::TMessageThread* thread = Form->FMessageThread;
        if (thread->HandingOver()) return WakesFrom(thread) >= thread->HandOvers();
        return Form->QueuedMessages() == 0;
      },
      std::chrono::seconds(2));
}

} // namespace handover
