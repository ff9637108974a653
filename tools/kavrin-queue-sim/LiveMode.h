// Live mode: believable traffic for demos and load tests. N queues and M agents; calls arrive, wait, are
// answered or abandoned at set rates, agents change state, and the server's time goes out now and then.
// Every logged-in connection gets the same messages, after a snapshot of the current state. Each one has
// its own send queue and writer, so that a client that stops reading holds up nobody else; one whose
// queue holds SendQueueLimit bytes or more when new traffic comes is dropped.
#pragma once

#include <memory>
#include <random>
#include <thread>

#include "tools/kavrin-queue-sim/QueueProtocol.h"

class TEvent;

namespace queuesim {

struct TLiveConfig {
  Integer Queues = 4;
  Integer Agents = 12;
  double CallsPerMinute = 6;          // arrivals per queue
  double AnswersPerMinute = 3;        // per waiting call while an agent of its queue is free
  double AbandonsPerMinute = 0.5;     // per waiting call
  double TalkMinutes = 2;             // mean length of an answered call
  double StateChangesPerMinute = 0.2; // per agent: pauses, do-not-disturb, log-off and back
  Integer TimeEverySeconds = 60;      // "<TIME>"
  double Speed = 1;                   // simulated seconds per real second
  Cardinal TickMs = 100;
  unsigned Seed = 1;
  std::size_t SendQueueLimit = 4 * 1024 * 1024; // bytes waiting for one client before it is dropped
};

class TLiveServer : public TSimServer {
 public:
  TLiveServer(const TSimConfig& Config, const TLiveConfig& Live);
  ~TLiveServer() override;

  // Listens and starts the traffic (one step every TickMs on the runtime's clock).
  void StartTraffic();
  void StopTraffic();
  // One step of the model by the given simulated seconds, sent to every logged-in connection.
  void Step(double Seconds);
  // Messages handed to logged-in connections so far (each counted once per connection).
  Int64 MessagesSent() const { return FSent; }
  Integer LoggedIn();
  // Clients dropped because they fell too far behind.
  Int64 Dropped() const { return FDropped; }

 protected:
  void Session(TIdContext* Context) override;

 private:
  struct TCall {
    Int64 Id;
    TDateTime Start;
    Integer Caller;
  };
  struct TQueue {
    Integer Id;
    std::string Name;
    std::vector<TCall> Waiting;
    Integer Offered = 0, Handled = 0, Abandoned = 0;
    double WaitSum = 0; // seconds of the calls answered
    double Arrivals = 0;
  };
  struct TAgent {
    std::string Name, Extension;
    Integer State = 0; // 0 free, -7 busy with a call, -1 do not disturb, -5 offline, > 0 a pause reason
    std::vector<Integer> Queues;
    std::vector<Integer> Handled, Missed; // per queue of Queues
  };

  void BuildModel();
  void Emit(std::string& Batch, const std::string& Message);
  std::string QueueValues(const TQueue& Q) const;
  std::string AgentRecord(const TAgent& A) const;
  std::string Snapshot() const;
  TAgent* FreeAgentOf(Integer QueueIndex);
  double Chance(double PerMinute, double Seconds);
  // Queues the batch for every logged-in connection; what a drop has to say goes to Drops, to be traced
  // once the model's lock is released.
  void Broadcast(const std::string& Batch, Integer Count, std::vector<String>& Drops);

  struct TOutbox; // one logged-in connection's send queue and writer thread
  using POutbox = std::shared_ptr<TOutbox>;
  // Queues bytes for the connection; false once it is too far behind: then the connection is closed
  // and, the first time, Drop says so for the trace.
  bool Queue(TOutbox& Box, const std::string& Bytes, String& Drop);
  void QueueOrTrace(TOutbox& Box, const std::string& Bytes);

  TLiveConfig FLive;
  std::vector<TQueue> FQueues;
  std::vector<TAgent> FAgents;
  Int64 FNextCallId = 1000;
  double FSinceTime = 0;
  std::mt19937 FRandom;
  std::uniform_real_distribution<double> FUnit{0.0, 1.0};

  std::mutex FModelLock; // the model and the connections
  std::vector<POutbox> FSessions;
  std::atomic<Int64> FSent{0};
  std::atomic<Int64> FDropped{0};
  std::thread FTraffic;
  TEvent* FStop = nullptr;
  std::atomic<bool> FStopping{false};
};

} // namespace queuesim
