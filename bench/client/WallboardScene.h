// What the wallboard benchmarks share: a private settings folder on the headless display, the server's
// traffic of a steady state (queue values, agent records, waiting calls coming and going) for a number
// of queues with their agents, and the window after the server's snapshot on a fake clock.
#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "client/ClientState.h"
#include "client/MessageThread.h"
#include "client/WallboardForm.h"
#include "common/Framing.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/Threads.h"

namespace wbbench {

using namespace dorvex;

// A fresh settings folder for this process and the headless display; dialogs (the missing language
// file) are answered with OK.
inline void PrepareProcess() {
  static const bool done = [] {
    namespace fs = std::filesystem;
    std::string root = (fs::temp_directory_path() / "kavrin-bench-XXXXXX").string();
    if (mkdtemp(root.data())) setenv("KAVRIN_ROOT", root.c_str(), 1);
    setenv("KAVRIN_HEADLESS", "1", 1);
    WallboardUIInitialize();
    SetDialogResponder([](TCustomForm*) { return mrOk; });
    return true;
  }();
  (void)done;
}

// The agent states the records rotate through: free, busy in, offline, paused, busy out; and the same
// with ringing for offline, for a window whose every agent has a row.
inline constexpr Integer kAgentStates[] = {0, -7, -5, 3, -8};
inline constexpr Integer kLoggedOnStates[] = {0, -7, -6, 3, -8};

inline String QueueID(Integer Queue) {
  return IntToStr(Queue + 1);
}

// One agent's record: extension, name, busy flag, state, its queue with handled and missed counts.
inline String AgentRecord(Integer Queue, Integer Agent, Integer Step, bool LoggedOn = false) {
  const Integer state = (LoggedOn ? kLoggedOnStates : kAgentStates)[(Queue + Agent + Step) % 5];
  const String q = QueueID(Queue);
  return u"<U>" + IntToStr(100 * (Queue + 1) + Agent) + u",Agent " + q + u"." + IntToStr(Agent) + u",," +
         (state == 0 ? u"0" : u"1") + u"," + IntToStr(state) + u",0,," + q + u"," + q + u"," +
         IntToStr(Step % 50) + u"," + IntToStr(Step % 3) + u"~~";
}

inline String QueueValues(Integer Queue, Integer Step) {
  return u"<Q>," + QueueID(Queue) + u"," + IntToStr((Queue + Step) % 4) + u"," + IntToStr(Step % 7) + u",0," +
         IntToStr(40 + Step % 60) + u",0,00:00:" + IntToStr(10 + (Queue + Step) % 40) + u".000";
}

// What the server sends after the login: the queues, every agent, the bars shown.
inline std::vector<String> Snapshot(Integer Queues, Integer Agents, bool LoggedOn = false) {
  std::vector<String> out;
  for (Integer q = 0; q < Queues; ++q)
    out.push_back(u"<QUEUELINE>" + QueueID(q) + u",Queue " + QueueID(q) + u",0,0");
  for (Integer q = 0; q < Queues; ++q) {
    String records;
    for (Integer a = 0; a < Agents; ++a)
      records += AgentRecord(q, a, 0, LoggedOn);
    out.push_back(records);
  }
  out.push_back(u"<SHOWLINES>");
  return out;
}

// Rounds of steady traffic, each: one "<Q>" per queue, ten agent records, two calls arriving and the
// two that arrived five rounds earlier leaving (cyclically, so the text can be replayed: every call it
// removes on a replay was added near the end of the pass before).
inline std::vector<String> SteadyTraffic(Integer Queues, Integer Agents, Integer Rounds) {
  std::vector<String> out;
  auto callID = [&](Integer Round, Integer K) {
    return IntToStr(100000 + ((Round + Rounds) % Rounds) * 2 + K);
  };
  for (Integer r = 0; r < Rounds; ++r) {
    for (Integer q = 0; q < Queues; ++q)
      out.push_back(QueueValues(q, r));
    for (Integer i = 0; i < 10; ++i) {
      const Integer n = (r * 10 + i) % (Queues * Agents);
      out.push_back(AgentRecord(n / Agents, n % Agents, r));
    }
    for (Integer k = 0; k < 2; ++k)
      out.push_back(u"<+>" + QueueID((r + k) % Queues) + u"," + callID(r, k) + u",\"12-13-2026 05:" +
                    IntToStr(10 + r % 50) + u":00.000\",\"Caller " + IntToStr(r) + u"\",0612345" +
                    IntToStr(r % 1000) + u",,0");
    for (Integer k = 0; k < 2; ++k)
      out.push_back(u"<->" + callID(r - 5, k));
  }
  return out;
}

// The bytes on the wire for a list of messages.
inline std::string Wire(const std::vector<String>& Messages) {
  std::string out;
  for (const String& m : Messages)
    out += ServerTextFrame(m);
  return out;
}

// The CPU time the calling thread has used, in seconds.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The window on a fake clock after the server's snapshot of Queues queues with Agents agents each, no
// connection made and its connection timer off. Shown: 1600 x 1000 with its display timer running;
// otherwise hidden with the display timer off. LoggedOn: no agent offline, so every agent has a row.
struct TWallboardScene {
  TFakeClock Clock;
  TWallboardForm* Form = nullptr;
  double ServedCpu = 0;

  TWallboardScene(Integer Queues, Integer Agents, bool Shown, bool LoggedOn = false) {
    PrepareProcess();
    SetClock(&Clock);
    TWallboardForm::ConnectOnCreate = false;
    TWallboardForm::PauseProc = [this](Cardinal Ms) { Clock.Advance(Ms); };
    TWallboardForm::EndProgramProc = [] {};
    Form = New<TWallboardForm>(Application);
    Form->ServerConnector->SetEnabled(false);
    Form->GraphTimer->SetEnabled(Shown);
    if (Shown)
      Form->SetBounds(0, 0, 1600, 1000);
    else
      Form->Hide();
    for (const String& m : Snapshot(Queues, Agents, LoggedOn))
      Form->ProcessSocketString(m);
    Application->ProcessMessages();
  }
  ~TWallboardScene() {
    FreeObject(Form);
    Application->ProcessMessages();
    TWallboardForm::PauseProc = nullptr;
    TWallboardForm::EndProgramProc = nullptr;
    TWallboardForm::ConnectOnCreate = true;
  }
  TWallboardScene(const TWallboardScene&) = delete;
  TWallboardScene& operator=(const TWallboardScene&) = delete;

  // One cycle of the message thread: once the thread waits for its cycle, the clock moves on by it and
  // every queued message is handed over, the hand-overs served here. Should the thread still miss the
  // step (another wait on the clock counted in its place), the clock moves on a millisecond at a time
  // until it has taken what is queued, so this never waits for a thread that waits for the clock.
  // ServedCpu adds up this thread's CPU time spent serving the hand-overs, apart from the waiting.
  void MessageCycle() {
    Clock.WaitForWaiters(1);
    Clock.Advance(kMessageCycleMs);
    int idleRounds = 0;
    while (!Form->FMessageThread->Idle()) {
      const double start = ThreadCpuSeconds();
      const bool served = CheckSynchronize(0);
      if (served) {
        ServedCpu += ThreadCpuSeconds() - start;
        idleRounds = 0;
      } else if (++idleRounds < 2000) {
        std::this_thread::yield();
      } else {
        Clock.Advance(1);
        idleRounds = 0;
      }
    }
  }
};

} // namespace wbbench
