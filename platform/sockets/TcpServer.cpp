/*
 * Serves TCP connections with one accepting thread and one thread per connection. SetActive opens
 * the listeners and starts AcceptLoop, which passes each accepted socket to StartConnection for
 * the limit check, the context and the thread that runs RunConnection. That thread drives the
 * events, then unlists and frees its own context and files its thread object for joining. Stopping
 * goes in a fixed order: acceptor, connections, listeners. The context list, the thread tables and
 * the events have a lock each, and joins happen outside the thread lock.
 */
#include "platform/sockets/TcpServer.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "platform/runtime/Finally.h"
#include "platform/sockets/SocketStack.h"

// Lock guards Running and Finished. A connection thread moves its own entry from Running to
// Finished as its last act, since a thread cannot join itself. Wake is a pipe: a byte written to
// Wake[1] ends the accepting loop's poll.
struct TIdTCPServer::TThreads {
  std::vector<int> Listeners;
  int Wake[2] = {-1, -1};
  std::thread Acceptor;
  std::atomic<bool> Stopping{false};
  std::mutex Lock;
  std::map<std::thread::id, std::thread> Running;
  std::vector<std::thread> Finished;
};

TIdSocketHandle* TIdSocketHandles::Add() {
  FItems.push_back(std::make_unique<TIdSocketHandle>());
  return FItems.back().get();
}

// ---------------------------------------------------------------------------------------------------
// Events

TIdServerThreadEvent TIdTCPServer::OnConnect() const {
  // The getters return a copy made under the lock, so a caller runs the handler with the lock
  // released, and a handler may itself replace events without deadlock.
  std::lock_guard<std::mutex> lock(FEventLock);
  return FOnConnect;
}
void TIdTCPServer::SetOnConnect(const TIdServerThreadEvent& Value) {
  std::lock_guard<std::mutex> lock(FEventLock);
  FOnConnect = Value;
}
TIdServerThreadEvent TIdTCPServer::OnDisconnect() const {
  std::lock_guard<std::mutex> lock(FEventLock);
  return FOnDisconnect;
}
void TIdTCPServer::SetOnDisconnect(const TIdServerThreadEvent& Value) {
  std::lock_guard<std::mutex> lock(FEventLock);
  FOnDisconnect = Value;
}
TIdServerThreadEvent TIdTCPServer::OnExecute() const {
  std::lock_guard<std::mutex> lock(FEventLock);
  return FOnExecute;
}
void TIdTCPServer::SetOnExecute(const TIdServerThreadEvent& Value) {
  std::lock_guard<std::mutex> lock(FEventLock);
  FOnExecute = Value;
}
TIdServerThreadExceptionEvent TIdTCPServer::OnException() const {
  std::lock_guard<std::mutex> lock(FEventLock);
  return FOnException;
}
void TIdTCPServer::SetOnException(const TIdServerThreadExceptionEvent& Value) {
  std::lock_guard<std::mutex> lock(FEventLock);
  FOnException = Value;
}

TIdServerRefuseEvent TIdTCPServer::OnRefuse() const {
  std::lock_guard<std::mutex> lock(FEventLock);
  return FOnRefuse;
}
void TIdTCPServer::SetOnRefuse(const TIdServerRefuseEvent& Value) {
  std::lock_guard<std::mutex> lock(FEventLock);
  FOnRefuse = Value;
}

// ---------------------------------------------------------------------------------------------------
// Life cycle

TIdTCPServer::TIdTCPServer() = default;
// Defined here because the unique_ptr needs the complete TThreads to delete it.
TIdTCPServer::~TIdTCPServer() = default;

void TIdTCPServer::Create(TObject* /*AOwner*/) {
  Inherited::Create();
  FThreads = std::make_unique<TThreads>();
}

void TIdTCPServer::Destroy() {
  // The threads use FThreads until they are joined, so the stop has to come before the reset.
  SetActive(false);
  FThreads.reset();
  Inherited::Destroy();
}

namespace {

// How long the accepting loop rests when the process has no descriptor left for a new connection.
constexpr int kAcceptBackoffMs = 100;

// Opens a listening socket on the binding's address; a port 0 binding learns the port it got.
int ListenOn(TIdSocketHandle& ABinding) {
  std::string ip = StringToUTF8(ABinding.IP());
  // A colon occurs in IPv6 literals but not in IPv4 ones, so it picks the address family.
  bool v6 = ip.find(':') != std::string::npos;
  if (ip.empty()) ip = "0.0.0.0";
  sockaddr_storage addr{};
  socklen_t len = 0;
  if (v6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&addr);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(ABinding.Port());
    // inet_pton takes numeric addresses only: a host name such as localhost raises here, before
    // there is a socket to close.
    if (inet_pton(AF_INET6, ip.c_str(), &in6->sin6_addr) != 1) throw EIdSocketError(10049);
    len = sizeof *in6;
  } else {
    auto* in = reinterpret_cast<sockaddr_in*>(&addr);
    in->sin_family = AF_INET;
    in->sin_port = htons(ABinding.Port());
    if (inet_pton(AF_INET, ip.c_str(), &in->sin_addr) != 1) throw EIdSocketError(10049);
    len = sizeof *in;
  }
  int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) kxsock::RaiseSocketErrno(errno);
  // Lets a restarted server bind its port while connections of the previous run still linger in
  // TIME_WAIT.
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) < 0 || ::listen(fd, SOMAXCONN) < 0) {
    // Saved first, because close may overwrite errno.
    int err = errno;
    ::close(fd);
    kxsock::RaiseSocketErrno(err);
  }
  addr = {};
  len = sizeof addr;
  TIdPort port = 0;
  // A binding the caller added with port 0 keeps the port learned here after a stop, so the next
  // start asks for that same port.
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    kxsock::AddressToString(&addr, port);
    ABinding.SetPort(port);
  }
  return fd;
}

// Hands an error of a connection thread to the server's error handler. The handler's own error has
// nowhere left to go inside the thread: it is written to the standard error stream.
void ReportToHandler(const TIdServerThreadExceptionEvent& Handler, TIdContext* AContext, Exception& E) {
  try {
    Handler(AContext, E);
  } catch (const std::exception& e) { // the connection thread's boundary
    std::fprintf(stderr, "TIdTCPServer: the exception handler raised: %s (handling: %s)\n", e.what(),
                 E.what());
  }
}

} // namespace

// Serves both a stop and a start that failed halfway, so it copes with a partly filled listener
// list and a pipe still at -1. Removing the implicit binding lets the next start read DefaultPort
// afresh.
void TIdTCPServer::CloseListeners() {
  for (int fd : FThreads->Listeners)
    ::close(fd);
  FThreads->Listeners.clear();
  for (int& fd : FThreads->Wake) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  while (FImplicitBindings > 0) {
    FBindings.FItems.pop_back();
    --FImplicitBindings;
  }
}

void TIdTCPServer::SetActive(bool Value) {
  if (Value == FActive) return;
  TThreads& t = *FThreads;
  if (Value) {
    if (FBindings.Count() == 0) {
      TIdSocketHandle* b = FBindings.Add();
      b->SetIP(u"0.0.0.0");
      b->SetPort(FDefaultPort);
      FImplicitBindings = 1;
    }
    {
      // If a later binding, the pipe or the thread fails, this closes the listeners already
      // opened. The thread starts last because AcceptLoop reads Listeners and Wake without a lock.
      auto Undone = OnFailure([this] { CloseListeners(); });
      for (auto& binding : FBindings.FItems)
        t.Listeners.push_back(ListenOn(*binding));
      if (::pipe2(t.Wake, O_CLOEXEC) < 0) kxsock::RaiseSocketErrno(errno);
      t.Stopping = false;
      t.Acceptor = std::thread([this] { AcceptLoop(); });
    }
    FActive = true;
    return;
  }

  // Stop accepting, then close every connection and wait for every connection thread.
  char wake = 1;
  while (::write(t.Wake[1], &wake, 1) < 0 && errno == EINTR) {
  }
  // With the acceptor joined, no new context can join the list while it is walked below. Stopping
  // is set before the closes, so that the errors they cause in the connection threads are not
  // reported.
  t.Acceptor.join();
  t.Stopping = true;
  {
    // A connection thread frees its context after unlisting it under this lock, so every pointer
    // seen here stays valid while the lock is held.
    std::vector<TIdContext*>& list = FContexts.LockList();
    for (TIdContext* context : list)
      context->Connection()->IOHandler()->Close();
    FContexts.UnlockList();
  }
  // The threads are moved out under the lock but joined without it: an ending thread needs the
  // lock to look itself up, and joining under it would deadlock. Such a thread finds its entry
  // gone and files nothing. The loop ends on a pass that finds both tables empty.
  for (;;) {
    std::vector<std::thread> threads;
    {
      std::lock_guard<std::mutex> lock(t.Lock);
      for (auto& entry : t.Running)
        threads.push_back(std::move(entry.second));
      t.Running.clear();
      for (auto& thread : t.Finished)
        threads.push_back(std::move(thread));
      t.Finished.clear();
    }
    if (threads.empty()) break;
    for (auto& thread : threads)
      thread.join();
  }
  CloseListeners();
  FActive = false;
}

// ---------------------------------------------------------------------------------------------------
// Accepting and serving

void TIdTCPServer::AcceptLoop() {
  TThreads& t = *FThreads;
  std::vector<pollfd> fds;
  // Slot 0 is the wake pipe and the listeners follow from 1. The wake byte is never read, so the
  // pipe stays readable and RestAfterFailedAccept sees a stop as well.
  fds.push_back({t.Wake[0], POLLIN, 0});
  for (int fd : t.Listeners)
    fds.push_back({fd, POLLIN, 0});
  for (;;) {
    int ready = ::poll(fds.data(), fds.size(), -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents) return;
    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      int handle = ::accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (handle >= 0) {
        ++FAccepted;
        StartConnection(handle);
      } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        if (RestAfterFailedAccept()) return;
      }
    }
    // Joins ended threads after each round of accepting; on an idle server they wait for the next
    // connection or the stop.
    ReapFinished();
  }
}

bool TIdTCPServer::ConnectionQueued() {
  if (!FActive || !FThreads) return false;
  std::vector<pollfd> fds;
  for (int fd : FThreads->Listeners)
    fds.push_back({fd, POLLIN, 0});
  // A zero time-out makes poll report the present state without waiting.
  return !fds.empty() && ::poll(fds.data(), fds.size(), 0) > 0;
}

bool TIdTCPServer::RestAfterFailedAccept() {
  // Connections that ended give their descriptors back first.
  ReapFinished();
  pollfd wake{FThreads->Wake[0], POLLIN, 0};
  return ::poll(&wake, 1, kAcceptBackoffMs) > 0;
}

bool TIdTCPServer::OverLimit(const String& APeerIP, String& AReason) {
  // Each limit is read once, so the test and the reason text agree even if another thread changes
  // it meanwhile.
  const Integer most = FMaxConnections, mostFromOne = FMaxConnectionsPerAddress;
  if (most <= 0 && mostFromOne <= 0) return false;
  std::vector<TIdContext*>& list = FContexts.LockList();
  auto unlock = Finally([this] { FContexts.UnlockList(); });
  // The new connection is not listed yet, hence >=: with a limit of 2 and two listed, the third is
  // refused.
  if (most > 0 && static_cast<Integer>(list.size()) >= most) {
    AReason = u"already " + IntToStr(most) + u" connections";
    return true;
  }
  if (mostFromOne <= 0) return false;
  Integer fromPeer = 0;
  for (TIdContext* context : list)
    if (context->Binding()->PeerIP() == APeerIP) ++fromPeer;
  if (fromPeer < mostFromOne) return false;
  AReason = u"already " + IntToStr(mostFromOne) + u" connections from " + APeerIP;
  return true;
}

void TIdTCPServer::StartConnection(int AHandle) {
  {
    String ip, peerIP, reason;
    TIdPort port = 0, peerPort = 0;
    kxsock::QueryEndpoints(AHandle, ip, port, peerIP, peerPort);
    if (OverLimit(peerIP, reason)) {
      // Told before the close, so that the refusal is on record by the time the peer sees it.
      if (auto handler = OnRefuse()) try {
          handler(peerIP, reason);
        } catch (const std::exception& e) { // the accepting thread's boundary
          std::fprintf(stderr, "TIdTCPServer: the refusal handler raised: %s\n", e.what());
        }
      ++FDropped;
      ::close(AHandle);
      return;
    }
  }
  TIdContext* context = new TIdContext();
  context->FConnection = New<TIdTCPConnection>();
  context->FConnection->IOHandler()->Open(AHandle);
  // Listed before its thread starts: a short connection could otherwise unlist and free the
  // context first, and a dangling pointer would then be added.
  FContexts.LockList().push_back(context);
  FContexts.UnlockList();
  TThreads& t = *FThreads;
  try {
    // Held until the entry is in Running. A thread that ends at once waits for the lock at the end
    // of RunConnection, and so finds its entry to move to Finished.
    std::lock_guard<std::mutex> lock(t.Lock);
    std::thread thread([this, context] { RunConnection(context); });
    std::thread::id id = thread.get_id();
    t.Running.emplace(id, std::move(thread));
  } catch (const std::exception& e) {
    // No thread for it: the connection is dropped and the server's error handler told why.
    ++FDropped;
    if (auto handler = OnException()) {
      Exception E(u"No thread for the connection: " + UTF8ToString(e.what()));
      ReportToHandler(handler, context, E);
    }
    std::vector<TIdContext*>& list = FContexts.LockList();
    std::erase(list, context);
    FContexts.UnlockList();
    context->FConnection->Free();
    delete context;
  }
}

void TIdTCPServer::RunConnection(TIdContext* AContext) {
  TThreads& t = *FThreads;
  TIdTCPConnection* connection = AContext->Connection();
  auto report = [&](Exception& E) {
    if (t.Stopping) return; // the stop closed the connection under it
    if (auto handler = OnException()) ReportToHandler(handler, AContext, E);
  };
  try {
    if (auto handler = OnConnect()) handler(AContext);
    // The event is fetched anew each round, so a changed OnExecute takes effect on the next one.
    // Stopping is seen only between calls; a handler blocked in a read is ended by the stop
    // closing its connection.
    while (!t.Stopping && connection->Connected()) {
      if (auto handler = OnExecute())
        handler(AContext);
      else
        connection->IOHandler()->CheckForDataOnSource(kxsock::kPollSliceMs);
    }
  } catch (EIdConnClosedGracefully&) {
  } catch (Exception& E) {
    report(E);
  } catch (std::exception& e) {
    Exception E(e.what());
    report(E);
  } catch (...) {
    Exception E("Unknown exception");
    report(E);
  }
  // Runs after an error too, even one raised by OnConnect, and while the connection object still
  // exists.
  if (auto handler = OnDisconnect()) try {
      handler(AContext);
    } catch (Exception& E) {
      report(E);
    } catch (std::exception& e) {
      Exception E(e.what());
      report(E);
    }
  connection->IOHandler()->Close();

  // Unlist first, free second: code holding the list lock must never meet a freed context.
  std::vector<TIdContext*>& list = FContexts.LockList();
  std::erase(list, AContext);
  FContexts.UnlockList();
  connection->Free();
  delete AContext;

  std::lock_guard<std::mutex> lock(t.Lock);
  // No entry means SetActive has already taken the thread object and is joining it.
  auto self = t.Running.find(std::this_thread::get_id());
  if (self != t.Running.end()) {
    t.Finished.push_back(std::move(self->second));
    t.Running.erase(self);
  }
}

void TIdTCPServer::ReapFinished() {
  std::vector<std::thread> done;
  {
    std::lock_guard<std::mutex> lock(FThreads->Lock);
    // The swap keeps the lock short and lets the joins run without it, as a thread listed here may
    // still be about to release that lock.
    done.swap(FThreads->Finished);
  }
  for (auto& thread : done)
    thread.join();
}
