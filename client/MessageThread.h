// The message queue of the wallboard: the socket thread (and the dispatcher itself) append server
// messages; the thread hands all that is queued to the main thread at once, to be dispatched oldest
// first, and waits until they have been. It looks at the queue every 50 ms of the runtime clock; on the
// real clock an empty queue sleeps until a message comes, which goes over at once when the last look is
// a cycle or more behind. The queue's lock is never held while
// the main thread dispatches, so the dispatcher may queue messages itself.
//
// The server's messages are offered, and the queue takes at most kMaxQueuedMessages of them: when it is
// full, a "<Q>" or "<U>" update takes the place of the older updates of the same queue or agents that it
// makes redundant, and anything else waits with the socket thread until there is room. So the screen is
// at most a full queue (and the messages being handed over) behind what the server sends.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Threads.h"

namespace dorvex {

inline constexpr Cardinal kMessageCycleMs = 50;
inline constexpr Integer kMaxQueuedMessages = 1000;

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

  // Appends a message whatever the queue holds; any thread.
  void AddMessage(const String& Text, Integer Source = 0, bool DayChanged = false);
  // Takes a message from the server unless the queue is full and it replaces no older update; false
  // when it is not taken. Any thread.
  bool OfferMessage(const String& Text, Integer Source = 0, bool DayChanged = false);
  // The number of queued messages.
  Integer Count();
  // Nothing queued and no hand-over under way.
  bool Idle();
  // Messages are being handed over: the loop waits for the main thread to take them.
  bool HandingOver() const { return FHandingOver; }
  // The hand-overs begun so far; each posts one call to the main thread (and wakes it once), the count
  // being raised before HandingOver turns true.
  Int64 HandOvers() const { return FHandOvers; }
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
    // "<Q>" and "<U>" updates: what they set (the queue or agents, and the source); empty for others.
    String Key;
    // "<Q>": the groups of values set (waiting, counters, average time); a newer update with the same
    // key makes an older one redundant when it sets at least the same groups.
    unsigned Sets = 0;
  };
  using TList = std::list<TEntry>;
  static void Describe(TEntry& Entry);
  // Under FLock; true when the thread sleeps for want of messages and is to be woken.
  bool Append(TEntry&& Entry);
  // Under FLock: removes the older updates that Entry makes redundant; false when there were none.
  bool Coalesce(const TEntry& Entry, bool& DayChanged);
  // Runs on the main thread: dispatches FBatch in order.
  void ProcessMessages();

  std::mutex FLock; // the queue's lock
  std::condition_variable FWake;
  bool FStopping = false; // under FLock
  bool FSleeping = false; // under FLock: the thread waits for a message
  TList FMessageList;
  // The queued updates by key, oldest first.
  std::unordered_map<String, std::vector<TList::iterator>> FUpdates;
  // The messages being handed over: filled and emptied by the thread, read by the main thread.
  TList FBatch;
  std::atomic<bool> FHandingOver{false};
  std::atomic<Int64> FHandOvers{0};
  TMessageEvent FOnMessage;
};

} // namespace dorvex
