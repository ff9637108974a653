// What the wallboard benchmarks share: a private settings folder on the headless display, and the
// server's traffic of a steady state (queue values, agent records, waiting calls coming and going) for
// a number of queues with their agents.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/ClientState.h"
#include "client/WallboardForm.h"
#include "common/Framing.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"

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

// The agent states the records rotate through: free, busy in, ringing, paused, busy out.
inline constexpr Integer kAgentStates[] = {0, -7, -5, 3, -8};

inline String QueueID(Integer Queue) {
  return IntToStr(Queue + 1);
}

// One agent's record: extension, name, busy flag, state, its queue with handled and missed counts.
inline String AgentRecord(Integer Queue, Integer Agent, Integer Step) {
  const Integer state = kAgentStates[(Queue + Agent + Step) % 5];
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
inline std::vector<String> Snapshot(Integer Queues, Integer Agents) {
  std::vector<String> out;
  for (Integer q = 0; q < Queues; ++q)
    out.push_back(u"<QUEUELINE>" + QueueID(q) + u",Queue " + QueueID(q) + u",0,0");
  for (Integer q = 0; q < Queues; ++q) {
    String records;
    for (Integer a = 0; a < Agents; ++a)
      records += AgentRecord(q, a, 0);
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

} // namespace wbbench
