// The message queue of the wallboard: the socket thread (and the dispatcher itself) append server
// messages; every 50 ms of the runtime clock the thread hands them to the main thread one at a time,
// oldest first, and waits until each has been dispatched. The queue's lock is never held while the main
// thread dispatches, so the dispatcher may queue messages itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/runtime/Threads.h"

namespace dorvex {

inline constexpr Cardinal kMessageCycleMs = 50;

class TMessageThread : public TThread {
  KX_CLASS(TMessageThread, TThread)
 public:
  // Source: the serial of the client the message came from (0: none). DayChanged: the message was the
  // first of a new day.
  using TMessageEvent = std::function<void(const String& Message, Integer Source, bool DayChanged)>;
  // Created suspended at a priority above normal; OnMessage runs on the main thread.
  void Create(const TMessageEvent& AOnMessage);
  // Stops the loop, waits for it, then drops what is still queued.
  void BeforeDestruction() override;

  // Appends a message; any thread.
  void AddMessage(const String& Text, Integer Source = 0, bool DayChanged = false);
  // The number of queued messages.
  Integer Count();
  // Nothing queued and no hand-over under way.
  bool Idle();
  // A message is being handed over: the loop waits for the main thread to take it.
  bool HandingOver() const { return FHandingOver; }
  // Terminates the loop and wakes it; nothing is handed over any more, not even a message whose
  // hand-over is waiting. A thread that frees itself may outlive its owner from here on.
  void Stop();

 protected:
  void Execute() override;

 private:
  struct TEntry {
    String Text;
    Integer Source = 0;
    bool DayChanged = false;
  };
  // Runs on the main thread: dispatches FCurMessage and clears it.
  void ProcessMessage();

  std::mutex FLock; // the queue's lock
  std::condition_variable FWake;
  bool FStopping = false; // under FLock
  std::deque<TEntry> FMessageList;
  TEntry FCurMessage;
  std::atomic<bool> FHandingOver{false};
  TMessageEvent FOnMessage;
};

} // namespace dorvex
