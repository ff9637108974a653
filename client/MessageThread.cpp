#include "client/MessageThread.h"

#include "client/Trace.h"
#include "common/Framing.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ClockKind.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

namespace {

// What a "<Q>" update sets.
constexpr unsigned kSetsWaiting = 1, kSetsCounters = 2, kSetsAverage = 4;

// Runs Work; what it throws is traced, and the caller goes on.
template <class F> void Traced(F&& Work) {
  try {
    Work();
  } catch (const Exception& E) {
    Trace(-1, u"Error in TMessageThread.Execute : " + E.Message());
  } catch (const std::exception& E) {
    Trace(-1, u"Error in TMessageThread.Execute : " + UTF8ToString(E.what()));
  }
}

} // namespace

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
  FUpdates.clear();
}

void TMessageThread::Describe(TEntry& Entry) {
  const String& text = Entry.Text;
  const String source = IntToStr(Entry.Source) + u":";
  if (StartsStr(u"<Q>", text) && text.size() > 4) {
    // Queue id, waiting, abandoned, DTMF exits, offered, (unused), average time or "#".
    const std::vector<String> fields = SplitStrict(text.substr(4));
    // Three or four fields set some of the counters and stop: such an update stands alone.
    if (fields.empty() || fields.size() == 3 || fields.size() == 4) return;
    Entry.Key = u"Q" + source + Trim(fields[0]);
    if (fields.size() >= 2) Entry.Sets |= kSetsWaiting;
    if (fields.size() >= 5) Entry.Sets |= kSetsCounters;
    if (fields.size() >= 7 && Trim(fields[6]) != u"#") Entry.Sets |= kSetsAverage;
  } else if (StartsStr(u"<U>", text)) {
    // Records "<U>" fields "~~": each replaces its agent, and its handled counts for the queues it lists.
    String key;
    std::size_t from = 0;
    for (std::size_t end = text.find(u"~~"); end != String::npos; end = text.find(u"~~", from)) {
      const String record = end - from > 3 ? text.substr(from + 3, end - from - 3) : String();
      from = end + 2;
      const std::vector<String> fields = SplitStrict(record);
      key += u'\x1E';
      if (fields.size() > 1) key += Trim(fields[1]);
      for (std::size_t i = 8; i + 2 < fields.size(); i += 3)
        key += u'\x1F' + fields[i];
    }
    if (!key.empty()) Entry.Key = u"U" + source + key;
  }
}

bool TMessageThread::Append(TEntry&& Entry) {
  const String key = Entry.Key;
  FMessageList.push_back(std::move(Entry));
  if (!key.empty()) FUpdates[key].push_back(std::prev(FMessageList.end()));
  // The sleeping thread is woken once.
  const bool wake = FSleeping;
  FSleeping = false;
  return wake;
}

bool TMessageThread::Coalesce(const TEntry& Entry, bool& DayChanged) {
  auto found = FUpdates.find(Entry.Key);
  if (found == FUpdates.end()) return false;
  std::vector<TList::iterator>& older = found->second;
  bool removed = false;
  for (auto it = older.begin(); it != older.end();) {
    TList::iterator entry = *it;
    if ((entry->Sets & ~Entry.Sets) != 0) {
      ++it;
      continue;
    }
    // The day's first message may go, the day change may not: the message after it carries it.
    if (entry->DayChanged) {
      auto next = std::next(entry);
      if (next != FMessageList.end())
        next->DayChanged = true;
      else
        DayChanged = true;
    }
    FMessageList.erase(entry);
    it = older.erase(it);
    removed = true;
  }
  if (older.empty()) FUpdates.erase(found);
  return removed;
}

void TMessageThread::AddMessage(const String& Text, Integer Source, bool DayChanged) {
  TEntry entry{Text, Source, DayChanged, String(), 0};
  Describe(entry);
  bool wake = false;
  {
    std::lock_guard<std::mutex> g(FLock);
    wake = Append(std::move(entry));
  }
  if (wake) FWake.notify_all();
}

bool TMessageThread::OfferMessage(const String& Text, Integer Source, bool DayChanged) {
  TEntry entry{Text, Source, DayChanged, String(), 0};
  Describe(entry);
  bool wake = false;
  {
    std::lock_guard<std::mutex> g(FLock);
    if (FMessageList.size() >= static_cast<std::size_t>(kMaxQueuedMessages)) {
      if (FStopping) return true; // nothing is handed over any more: the message goes nowhere
      if (entry.Key.empty() || !Coalesce(entry, entry.DayChanged)) return false;
    }
    wake = Append(std::move(entry));
  }
  if (wake) FWake.notify_all();
  return true;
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
  // On the real clock an empty queue sleeps until a message comes, and a message that finds the last
  // look a cycle or more behind goes over at once; other clocks are looked at every cycle, so that moving
  // the clock by a cycle hands over what is queued.
  Int64 lastLook = Clock().MonotonicMicros();
  while (!Terminated()) {
    {
      std::unique_lock<std::mutex> lock(FLock);
      if (RealClockInForce()) {
        FSleeping = true;
        ClockWaitFor(FWake, lock, -1, [this] { return FStopping || !FMessageList.empty(); });
        FSleeping = false;
        const Int64 due = lastLook + TimeoutToMicros(kMessageCycleMs) - Clock().MonotonicMicros();
        if (due > 0) ClockWaitFor(FWake, lock, due, [this] { return FStopping; });
      } else {
        ClockWaitFor(FWake, lock, TimeoutToMicros(kMessageCycleMs), [this] { return FStopping; });
      }
    }
    lastLook = Clock().MonotonicMicros();
    for (;;) {
      {
        std::lock_guard<std::mutex> g(FLock);
        if (FStopping || FMessageList.empty()) break;
        // Everything queued goes over in one hand-over; what comes meanwhile waits for the next.
        FBatch.splice(FBatch.end(), FMessageList);
        FUpdates.clear();
        ++FHandOvers;
        FHandingOver = true;
      }
      Traced([this] { Synchronize([this] { ProcessMessages(); }); });
      FBatch.clear();
      FHandingOver = false;
    }
  }
}

void TMessageThread::ProcessMessages() {
  for (TEntry& entry : FBatch) {
    {
      // Once stopped, the owner may be gone: nothing more is handed over.
      std::lock_guard<std::mutex> g(FLock);
      if (FStopping) return;
    }
    if (!FOnMessage) continue;
    // A message whose dispatch fails does not keep the ones after it from theirs.
    Traced([&] { FOnMessage(entry.Text, entry.Source, entry.DayChanged); });
  }
}

} // namespace dorvex
