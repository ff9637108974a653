// Live mode of the queue-server simulator.
#include "tools/kavrin-queue-sim/LiveMode.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>

#include "common/Framing.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/SyncObjs.h"
#include "platform/sockets/SocketErrors.h"
#include "platform/sockets/TcpServer.h"

namespace queuesim {

namespace {

// BuildModel uses the sizes of these lists as plain numbers (16 first names, 9 last names, 8
// queues), so a change here needs one there.
const char* const kFirstNames[] = {"Anna", "Ben", "Clara", "David", "Eva", "Frank", "Greta", "Hugo",
                                   "Ida",  "Jan", "Karin", "Lars",  "Mia", "Nils",  "Olga",  "Paul"};
const char* const kLastNames[] = {"Berg", "Dahl", "Falk", "Holm", "Lund", "Moll", "Noor", "Ruud", "Voss"};
const char* const kQueueNames[] = {"Sales",  "Support", "Billing",  "Service",
                                   "Orders", "Returns", "Helpdesk", "Reception"};

std::string Num(Int64 Value) {
  return std::to_string(Value);
}

// A quote inside the text is doubled, so that a comma or quote in a field does not end it: a"b
// becomes "a""b".
std::string Quoted(const std::string& Text) {
  std::string out = "\"";
  for (char c : Text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// Every positive state reads "Lunch" (Step uses 3), and a negative one not listed gives an empty
// text.
std::string StatusText(Integer State) {
  switch (State) {
  case 0:
    return "Free";
  case -1:
    return "DoNotDisturb";
  case -5:
    return "Offline";
  case -7:
    return "Busy-In";
  default:
    return State > 0 ? "Lunch" : "";
  }
}

} // namespace

// The send queue of one logged-in client, filled by the traffic and session threads and emptied by
// its own writer thread. Lock guards Pending, Bytes and the flags; IO is borrowed from the
// connection, which has to outlive the writer.
struct TLiveServer::TOutbox {
  TIdIOHandler* IO = nullptr;
  String Peer;
  std::mutex Lock;
  std::condition_variable Ready;
  std::deque<std::string> Pending;
  std::size_t Bytes = 0; // queued and not yet taken by the writer
  // Closing lets the writer finish what is queued, while Dropped makes it return at once and leave
  // the rest unsent.
  bool Closing = false;
  bool Dropped = false;
  String WriteFailure; // why the writer closed the connection; under Lock
  std::thread Writer;

  // Writes what is queued, in order, until the session closes the box; a failed write closes the
  // connection so that the session's read ends too.
  void Run() {
    for (;;) {
      std::string next;
      {
        std::unique_lock<std::mutex> lock(Lock);
        Ready.wait(lock, [&] { return Closing || !Pending.empty(); });
        // An empty queue here means Closing was set, since the wait ends for nothing else but
        // pending data or a drop. With two batches left at closing, both are still written before
        // the return.
        if (Pending.empty() || Dropped) return;
        next = std::move(Pending.front());
        Pending.pop_front();
        // What is being written no longer waits: a client that has read a batch never finds it still
        // counted against it when the next one comes.
        Bytes -= next.size();
      }
      String failure;
      try {
        // Written without the lock, so a slow client holds up its own writer and not the thread
        // that queues for everyone.
        WriteBytes(IO, next);
      } catch (const Exception& E) {
        failure = u"a write failed: " + E.Message();
      } catch (...) {
        failure = u"a write failed"; // the writer's thread lets nothing escape
      }
      if (!failure.empty()) {
        {
          std::lock_guard<std::mutex> lock(Lock);
          // A connection closed on purpose is no failure of its own.
          if (!Closing && !Dropped) WriteFailure = failure;
        }
        IO->Close();
        return;
      }
    }
  }
};

TLiveServer::TLiveServer(const TSimConfig& Config, const TLiveConfig& Live)
    : TSimServer(Config), FLive(Live), FRandom(Live.Seed) {
  FStop = New<TEvent>();
  BuildModel();
}

TLiveServer::~TLiveServer() {
  // The traffic thread goes first, as it steps the model and queues to the sessions; FStop is
  // freed last because StopTraffic signals it and the thread waits on it.
  StopTraffic();
  Stop();
  FreeAndNil(FStop);
}

void TLiveServer::BuildModel() {
  // At least one queue, because the agents below are spread with a remainder by this number.
  const Integer queues = std::max<Integer>(1, FLive.Queues);
  for (Integer q = 0; q < queues; ++q) {
    TQueue queue;
    queue.Id = q + 1;
    queue.Name = kQueueNames[q % 8];
    // From the ninth queue on the names repeat with a number: q = 8 gives "Sales 2".
    if (q >= 8) queue.Name += " " + Num(q / 8 + 1);
    FQueues.push_back(queue);
  }
  for (Integer a = 0; a < std::max<Integer>(0, FLive.Agents); ++a) {
    TAgent agent;
    // Adding a / 16 shifts the last name on each round of first names, so agent 0 is "Anna Berg"
    // and agent 16 "Anna Voss". That keeps the first 16 * 9 = 144 names distinct; later ones carry
    // their index, as in "Anna Berg 144".
    agent.Name = std::string(kFirstNames[a % 16]) + " " + kLastNames[(a / 16 + a) % 9];
    if (a >= 16 * 9) agent.Name += " " + Num(a);
    agent.Extension = Num(200 + a);
    // Every agent serves its home queue and, every other one, the next queue as well.
    agent.Queues.push_back(a % queues + 1);
    // With 3 queues, agent 1 serves 2 and 3, and agent 5 serves 3 and 1. The test for more than
    // one queue keeps an agent from listing the same queue twice.
    if (a % 2 == 1 && queues > 1) agent.Queues.push_back((a + 1) % queues + 1);
    // Handled and Missed run parallel to Queues: the same index means the same queue in all three.
    agent.Handled.assign(agent.Queues.size(), 0);
    agent.Missed.assign(agent.Queues.size(), 0);
    FAgents.push_back(agent);
  }
}

Integer TLiveServer::LoggedIn() {
  std::lock_guard<std::mutex> lock(FModelLock);
  // Counts connections past their login; a client dropped for falling behind still counts until
  // its session has taken it out.
  return static_cast<Integer>(FSessions.size());
}

double TLiveServer::Chance(double PerMinute, double Seconds) {
  // The probability of at least one event in the time span, for events at a constant rate: 6 a
  // minute over 10 seconds gives 1 - exp(-1), about 0.63. This form makes the outcome independent
  // of how the time is cut into ticks.
  return 1.0 - std::exp(-PerMinute / 60.0 * Seconds);
}

void TLiveServer::Emit(std::string& Batch, const std::string& Message) {
  Batch += Message;
  Batch += "^^";
}

std::string TLiveServer::QueueValues(const TQueue& Q) const {
  // WaitSum is in seconds and ServerTime takes a fraction of a day, hence the division below. A
  // queue without an answered call shows 0.
  double average = Q.Handled > 0 ? Q.WaitSum / Q.Handled : 0;
  return "<Q>," + Num(Q.Id) + "," + Num(static_cast<Int64>(Q.Waiting.size())) + "," + Num(Q.Abandoned) +
         ",0," + Num(Q.Offered) + ",0," + Quoted(ServerTime(average / SecsPerDay));
}

std::string TLiveServer::AgentRecord(const TAgent& A) const {
  std::string queues;
  for (std::size_t i = 0; i < A.Queues.size(); ++i)
    queues += (i ? "," : "") + Num(A.Queues[i]);
  std::string record = "<U>" + A.Extension + "," + Quoted(A.Name) + ",," + (A.State == -7 ? "1" : "0") + "," +
                       Num(A.State) + ",0," + Quoted(StatusText(A.State)) + "," + Quoted(queues);
  // One triple of queue, handled and missed for each queue served: a new agent of queues 2 and 3
  // ends in 2,0,0,3,0,0.
  for (std::size_t i = 0; i < A.Queues.size(); ++i)
    record += "," + Num(A.Queues[i]) + "," + Num(A.Handled[i]) + "," + Num(A.Missed[i]);
  // The record has its own end mark, so Snapshot can join all agents into one message with a
  // single "^^" behind them.
  return record + "~~";
}

// Reads queues and agents, so the caller holds FModelLock.
std::string TLiveServer::Snapshot() const {
  std::string batch;
  for (const TQueue& q : FQueues)
    batch +=
        "<QUEUELINE>" + Num(q.Id) + "," + q.Name + "," + Num(static_cast<Int64>(q.Waiting.size())) + ",0^^";
  batch += "<SHOWLINES>^^";
  batch += "<TIME>" + ServerDateTime(Now()) + "^^";
  std::string agents;
  for (const TAgent& a : FAgents)
    agents += AgentRecord(a);
  if (!agents.empty()) batch += agents + "^^";
  for (const TQueue& q : FQueues) {
    for (const TCall& c : q.Waiting)
      batch += "<+>" + Num(q.Id) + "," + Num(c.Id) + "," + Quoted(ServerDateTime(c.Start)) + "," +
               Quoted("Caller " + Num(c.Caller)) + ",0" + Num(c.Caller) + ",,0^^";
    batch += QueueValues(q) + "^^";
  }
  return batch;
}

TLiveServer::TAgent* TLiveServer::FreeAgentOf(Integer QueueIndex) {
  const Integer id = FQueues[static_cast<std::size_t>(QueueIndex)].Id;
  std::vector<TAgent*> free;
  for (TAgent& a : FAgents)
    if (a.State == 0 && std::find(a.Queues.begin(), a.Queues.end(), id) != a.Queues.end()) free.push_back(&a);
  if (free.empty()) return nullptr;
  // Picks one free agent at random: of 3, a draw of 0.5 gives index 1. The remainder keeps the
  // index in range should the product round up to the size. The pointer stays good because FAgents
  // does not grow after BuildModel.
  return free[static_cast<std::size_t>(FUnit(FRandom) * static_cast<double>(free.size())) % free.size()];
}

// Moves the model on by the given simulated seconds and collects every change in one batch, so a
// client gets the whole step or nothing of it. The model lock is held until the batch is queued
// for all sessions.
void TLiveServer::Step(double Seconds) {
  std::string batch;
  Integer count = 0;
  auto emit = [&](const std::string& Message) {
    Emit(batch, Message);
    ++count;
  };
  std::unique_lock<std::mutex> lock(FModelLock);
  const TDateTime now = Now();
  // Agents end their calls and change their state.
  for (TAgent& a : FAgents) {
    Integer before = a.State;
    if (a.State == -7) {
      // The rate is one over the mean talk time; the lower bound of 0.01 minutes avoids a division
      // by zero.
      if (FUnit(FRandom) < Chance(1.0 / std::max(0.01, FLive.TalkMinutes), Seconds)) a.State = 0;
    } else if (FUnit(FRandom) < Chance(FLive.StateChangesPerMinute, Seconds)) {
      // An agent who is away comes back to free before any other state, so a change never leads
      // from one absence to another.
      if (a.State != 0) {
        a.State = 0;
      } else {
        const Integer kChoices[] = {3, -1, -5};
        a.State = kChoices[static_cast<std::size_t>(FUnit(FRandom) * 3) % 3];
      }
    }
    if (a.State != before) emit(AgentRecord(a));
  }
  for (std::size_t qi = 0; qi < FQueues.size(); ++qi) {
    TQueue& q = FQueues[qi];
    bool changed = false;
    // Arrivals.
    q.Arrivals += FLive.CallsPerMinute / 60.0 * Seconds;
    // Arrivals carries the part of a call not yet due. At 30 calls a minute a one-second step adds
    // 0.5: a draw of 0.7 makes 1.2, so one call comes and the rest is held at 0; a draw of 0.3
    // brings none and 0.5 is carried on.
    Integer arriving = static_cast<Integer>(q.Arrivals + FUnit(FRandom));
    arriving = std::min<Integer>(arriving, static_cast<Integer>(std::floor(q.Arrivals + 1)));
    q.Arrivals = std::max(0.0, q.Arrivals - arriving);
    for (Integer n = 0; n < arriving; ++n) {
      TCall call{FNextCallId++, now, static_cast<Integer>(FUnit(FRandom) * 9000) + 1000};
      // Appending keeps the queue oldest first, the order in which the loop below offers calls to
      // agents.
      q.Waiting.push_back(call);
      ++q.Offered;
      changed = true;
      emit("<+>" + Num(q.Id) + "," + Num(call.Id) + "," + Quoted(ServerDateTime(call.Start)) + "," +
           Quoted("Caller " + Num(call.Caller)) + ",0" + Num(call.Caller) + ",,0");
    }
    // Answers (oldest first) and abandons.
    const double answer = Chance(FLive.AnswersPerMinute, Seconds);
    const double abandon = Chance(FLive.AbandonsPerMinute, Seconds);
    std::vector<TCall> still;
    for (const TCall& call : q.Waiting) {
      // A call drawn for an answer that finds no free agent still takes its chance of being
      // abandoned below, and otherwise goes on waiting.
      TAgent* agent = FUnit(FRandom) < answer ? FreeAgentOf(static_cast<Integer>(qi)) : nullptr;
      if (agent) {
        // Set at once, so that FreeAgentOf cannot hand the same agent to the next call of this
        // step.
        agent->State = -7;
        // The search always succeeds, as FreeAgentOf returns only agents who list this queue.
        std::size_t slot = static_cast<std::size_t>(
            std::find(agent->Queues.begin(), agent->Queues.end(), q.Id) - agent->Queues.begin());
        ++agent->Handled[slot];
        ++q.Handled;
        // The difference of two date-times is in days, so it is scaled to seconds; the bound at 0
        // covers a clock set back meanwhile.
        q.WaitSum += std::max(0.0, (now - call.Start) * SecsPerDay);
        emit("<->" + Num(call.Id));
        emit(AgentRecord(*agent));
        emit("<H>" + Num(q.Id) + "," + agent->Extension + "," + Num(agent->Handled[slot]) + "," +
             Num(agent->Missed[slot]));
        changed = true;
      } else if (FUnit(FRandom) < abandon) {
        ++q.Abandoned;
        emit("<->" + Num(call.Id));
        changed = true;
      } else {
        // Calls that stay are copied to a new list in their order, since erasing from Waiting
        // would upset the loop over it.
        still.push_back(call);
      }
    }
    q.Waiting.swap(still);
    if (changed) emit(QueueValues(q));
  }
  FSinceTime += Seconds;
  // Measured in simulated seconds, so a higher Speed sends the time more often; an interval of 0
  // or less turns it off.
  if (FLive.TimeEverySeconds > 0 && FSinceTime >= FLive.TimeEverySeconds) {
    FSinceTime = 0;
    emit("<TIME>" + ServerDateTime(now));
  }
  std::vector<String> drops;
  if (count > 0) Broadcast(batch, count, drops);
  // The notes are traced after the unlock, so that logging does not hold up a login or the session
  // count.
  lock.unlock();
  for (const String& note : drops)
    Trace(note);
}

// Drop is filled only by the call that does the dropping. Later calls return false and leave it
// empty, so each drop is reported once.
bool TLiveServer::Queue(TOutbox& Box, const std::string& Bytes, String& Drop) {
  std::size_t waiting = 0;
  {
    std::lock_guard<std::mutex> lock(Box.Lock);
    if (Box.Dropped || Box.Closing) return false;
    // The limit is on what already waits: one batch, the snapshot among them, always fits.
    if (Box.Bytes < FLive.SendQueueLimit) {
      Box.Pending.push_back(Bytes);
      Box.Bytes += Bytes.size();
      Box.Ready.notify_one();
      return true;
    }
    Box.Dropped = true;
    waiting = Box.Bytes;
    Box.Pending.clear();
    Box.Ready.notify_one();
  }
  // Wakes the writer if it is stuck in a send, and the session's read.
  Box.IO->Close();
  ++FDropped;
  Drop = u"client " + Box.Peer + u" dropped: it fell behind by " + IntToStr(static_cast<Int64>(waiting)) +
         u" bytes";
  return false;
}

void TLiveServer::QueueOrTrace(TOutbox& Box, const std::string& Bytes) {
  String drop;
  if (!Queue(Box, Bytes, drop) && !drop.empty()) Trace(drop);
}

// Runs under FModelLock, which guards FSessions. FSent counts messages per client: a batch of 3 to
// 4 clients adds 12. A dropped box stays in the list until its own session removes it, so the loop
// is not disturbed.
void TLiveServer::Broadcast(const std::string& Batch, Integer Count, std::vector<String>& Drops) {
  for (const POutbox& box : FSessions) {
    String drop;
    if (Queue(*box, Batch, drop))
      FSent += Count;
    else if (!drop.empty())
      Drops.push_back(drop);
  }
}

void TLiveServer::StartTraffic() {
  if (!Active()) Start();
  // A second call while the thread exists changes nothing. Below, the flag and the event are both
  // reset before the thread starts, or a restart after StopTraffic would end at once.
  if (FTraffic.joinable()) return;
  FStopping = false;
  FStop->ResetEvent();
  FTraffic = std::thread([this] {
    while (!FStopping) {
      // Waiting on the event instead of sleeping lets StopTraffic cut a tick short.
      FStop->WaitFor(FLive.TickMs);
      if (FStopping) break;
      // A TickMs of 200 at Speed 5 makes one simulated second per tick.
      Step(FLive.TickMs / 1000.0 * FLive.Speed);
    }
  });
}

void TLiveServer::StopTraffic() {
  // The flag is set before the event, so the woken thread finds it and leaves without another
  // step. Calling this again, or without a running thread, does no harm.
  FStopping = true;
  if (FStop) FStop->SetEvent();
  if (FTraffic.joinable()) FTraffic.join();
}

// Serves one connection until it ends. Before the login it writes to the connection itself;
// afterwards it only queues, so that the writer thread is the sole one to write and messages do
// not mix.
void TLiveServer::Session(TIdContext* Context) {
  TIdIOHandler* io = Context->Connection()->IOHandler();
  POutbox box;
  bool bye = false;
  try {
    WriteMessage(io, u"HELLO" + Config().Version);
    for (;;) {
      TClientMessage m;
      ReadClientMessage(io, m);
      if (m.Kind != TClientMessage::cmText) continue;
      if (StartsStr(u"<ID>", m.Text)) {
        String user, code;
        // A refused login does not end the connection: the client may try again, and one already
        // logged in keeps its feed.
        if (!ParseLogin(m.Text, user, code) || !LoginAccepted(Config(), user, code)) {
          if (box)
            QueueOrTrace(*box, dorvex::ServerTextFrame(u"<NOLOGINALLOWED>"));
          else
            WriteMessage(io, u"<NOLOGINALLOWED>");
          continue;
        }
        // A repeated login that is accepted gets neither a second box nor a new snapshot.
        if (!box) {
          // From here on everything for this client goes through its queue, in order.
          box = std::make_shared<TOutbox>();
          box->IO = io;
          box->Peer = io->Binding()->PeerIP() + u":" + IntToStr(io->Binding()->PeerPort());
          // The writer holds a plain pointer; box keeps the object alive until the join at the end
          // of this method.
          box->Writer = std::thread([b = box.get()] { b->Run(); });
          String drop;
          {
            // Snapshot and entry into FSessions share one hold of the lock. A step in between
            // would change the model without this client hearing of it.
            std::lock_guard<std::mutex> lock(FModelLock);
            Queue(*box, Snapshot(), drop);
            FSessions.push_back(box);
          }
          if (!drop.empty()) Trace(drop);
        }
      } else if (m.Text == u"<TIME>") {
        const std::string answer = "<TIME>" + ServerDateTime(Now()) + "^^";
        if (box)
          QueueOrTrace(*box, answer);
        else
          WriteBytes(io, answer);
      } else if (m.Text == u"<BYE>") {
        bye = true;
        break;
      }
    }
  } catch (const EIdReadLnMaxLineLengthExceeded&) {
    Trace(u"client " + io->Binding()->PeerIP() + u":" + IntToStr(io->Binding()->PeerPort()) +
          u" dropped: a message longer than " + IntToStr(kMaxClientLine) + u" bytes");
  } catch (const EIdException&) {
    // The connection ended: the client left, or the server stops.
  } catch (const Exception& E) {
    Trace(u"client " + io->Binding()->PeerIP() + u":" + IntToStr(io->Binding()->PeerPort()) + u" dropped: " +
          E.Message());
  } catch (...) {
    Trace(u"client " + io->Binding()->PeerIP() + u":" + IntToStr(io->Binding()->PeerPort()) +
          u" dropped: an unknown error");
  }
  if (box) {
    {
      // Taken out of the list first, so that no broadcast reaches the box while it closes.
      std::lock_guard<std::mutex> lock(FModelLock);
      FSessions.erase(std::remove(FSessions.begin(), FSessions.end(), box), FSessions.end());
    }
    {
      std::lock_guard<std::mutex> lock(box->Lock);
      box->Closing = true;
      box->Ready.notify_one();
    }
    // After "<BYE>" what is still queued goes out first (a server stop still ends the writer); a client
    // that is gone gets nothing more.
    if (!bye) io->Close();
    // WriteFailure can be read without the lock below only because the writer has ended here.
    box->Writer.join();
    if (!box->WriteFailure.empty()) Trace(u"client " + box->Peer + u" dropped: " + box->WriteFailure);
  }
}

} // namespace queuesim
