// The message queue of the wallboard: the socket thread (and the dispatcher itself) append server
// messages; the thread hands the oldest one at a time to the main thread every 50 ms, never holding the
// queue's lock while the main thread dispatches.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/runtime/Threads.h"

namespace dorvex {

class TMessageThread : public TThread {
  KX_CLASS(TMessageThread, TThread)
 public:
  using TMessageEvent = std::function<void(const String& Message)>;
  // Created suspended; OnMessage runs on the main thread for each message.
  void Create(const TMessageEvent& AOnMessage);
  void Destroy() override;

  // Appends a message; any thread.
  void AddMessage(const String& Text);
  // The number of queued messages.
  Integer Count();
  // Terminates the loop and drops what is queued; the next hand-over does not happen.
  void Stop();

 protected:
  void Execute() override;

 private:
  // Runs on the main thread: dispatches FCurMessage and clears it.
  void ProcessMessage();

  std::mutex FLock; // the queue's lock
  std::deque<String> FMessageList;
  String FCurMessage;
  TMessageEvent FOnMessage;
};

} // namespace dorvex
