#include "client/MessageThread.h"

#include "client/Trace.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

void TMessageThread::Create(const TMessageEvent& AOnMessage) {
  FOnMessage = AOnMessage;
  Inherited::Create(true);
  SetPriority(tpHigher);
}

void TMessageThread::BeforeDestruction() {
  Stop();
  Inherited::BeforeDestruction();
  std::lock_guard<std::mutex> g(FLock);
  FMessageList.clear();
}

void TMessageThread::AddMessage(const String& Text, Integer Source, bool DayChanged) {
  std::lock_guard<std::mutex> g(FLock);
  FMessageList.push_back(TEntry{Text, Source, DayChanged});
}

Integer TMessageThread::Count() {
  std::lock_guard<std::mutex> g(FLock);
  return static_cast<Integer>(FMessageList.size());
}

bool TMessageThread::Idle() {
  std::lock_guard<std::mutex> g(FLock);
  return FMessageList.empty() && !FHandingOver;
}

void TMessageThread::Stop() {
  std::lock_guard<std::mutex> g(FLock);
  FStopping = true;
  Terminate();
  FWake.notify_all();
}

void TMessageThread::Execute() {
  while (!Terminated()) {
    {
      std::unique_lock<std::mutex> lock(FLock);
      ClockWaitFor(FWake, lock, TimeoutToMicros(kMessageCycleMs), [this] { return FStopping; });
    }
    for (;;) {
      {
        std::lock_guard<std::mutex> g(FLock);
        if (FStopping || FMessageList.empty()) break;
        FCurMessage = std::move(FMessageList.front());
        FMessageList.pop_front();
        FHandingOver = true;
      }
      try {
        Synchronize([this] { ProcessMessage(); });
      } catch (const Exception& E) {
        Trace(-1, u"Error in TMessageThread.Execute : " + E.Message());
      } catch (const std::exception& E) {
        Trace(-1, u"Error in TMessageThread.Execute : " + UTF8ToString(E.what()));
      }
      FHandingOver = false;
    }
  }
}

void TMessageThread::ProcessMessage() {
  TEntry entry = std::move(FCurMessage);
  FCurMessage = TEntry{};
  {
    // Once stopped, the owner may be gone: nothing more is handed over.
    std::lock_guard<std::mutex> g(FLock);
    if (FStopping) return;
  }
  if (FOnMessage) FOnMessage(entry.Text, entry.Source, entry.DayChanged);
}

} // namespace dorvex
