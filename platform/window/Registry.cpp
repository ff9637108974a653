// The registry of top-level windows across processes under one path root: a file per window in
// <root>/.kavrin-windows named after the process and the handle, holding class and title; and a datagram
// socket per process through which another process asks it to bring one of its windows to the front.
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/WindowInternal.h"

namespace kxwin {

namespace {

// Creates the directory on the way. If it already exists mkdir merely fails, and that result is
// ignored.
std::string Dir() {
  std::string d = NativePath(KavrinRoot()) + "/.kavrin-windows";
  ::mkdir(d.c_str(), 0700);
  return d;
}

std::uint64_t HandleValue(HWND h) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(h));
}

// The upper 32 bits of a handle are its process id, written in decimal before the whole handle in
// hex: 0x109200000001 gives 4242-109200000001.
std::string FileOf(HWND h) {
  char name[64];
  std::snprintf(name, sizeof name, "/%u-%llx", static_cast<unsigned>(HandleValue(h) >> 32),
                static_cast<unsigned long long>(HandleValue(h)));
  return Dir() + name;
}

// Signal 0 delivers nothing and only tests for the process. EPERM means it exists but may not be
// signalled by us.
bool Alive(pid_t pid) {
  return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// The socket address of a process: abstract, named after the root and the process.
sockaddr_un AddressOf(pid_t pid, socklen_t& len) {
  // Sender and listener each compute this address, so both must arrive at the same name. Hashing
  // the root keeps processes under different roots apart.
  std::string root = NativePath(KavrinRoot());
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : root)
    hash = (hash ^ c) * 1099511628211ull;
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  char name[96];
  int n = std::snprintf(name, sizeof name, "kavrin-windows-%016llx-%d", static_cast<unsigned long long>(hash),
                        static_cast<int>(pid));
  a.sun_path[0] = 0;
  std::memcpy(a.sun_path + 1, name, static_cast<std::size_t>(n));
  // The length covers the leading zero byte and the name only; in an abstract address any further
  // bytes would count as part of the name.
  len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
  return a;
}

class Listener {
 public:
  ~Listener() { Stop(); }
  void Start() {
    std::lock_guard<std::mutex> lk(mu_);
    // Set once and not reset, so a failed or stopped listener is not started again by later calls.
    if (started_) return;
    started_ = true;
    fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    socklen_t len;
    sockaddr_un a = AddressOf(::getpid(), len);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::pipe(stop_) != 0) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    thread_ = std::thread([this] { Run(); });
  }
  void Stop() {
    std::lock_guard<std::mutex> lk(mu_);
    if (thread_.joinable()) {
      // The byte wakes poll in Run. The thread is joined before the descriptors are closed,
      // because it uses them until it ends.
      char c = 0;
      (void)!::write(stop_[1], &c, 1);
      thread_.join();
    }
    if (fd_ >= 0) ::close(fd_);
    if (stop_[0] >= 0) ::close(stop_[0]);
    if (stop_[1] >= 0) ::close(stop_[1]);
    fd_ = stop_[0] = stop_[1] = -1;
  }

 private:
  void Run() {
    for (;;) {
      pollfd p[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(p, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (p[1].revents) return;
      std::uint64_t v = 0;
      // A request is exactly one handle of 8 bytes; datagrams of another size are dropped.
      if (::recv(fd_, &v, sizeof v, 0) != static_cast<ssize_t>(sizeof v)) continue;
      HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(v));
      // The window is brought forward on its own thread, not on this one, and a handle that is no
      // longer known is ignored.
      if (auto w = Find(h)) RunOnThread(w->tid, [h] { SetForegroundWindow(h); });
    }
  }
  std::mutex mu_;
  bool started_ = false;
  int fd_ = -1;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

Listener& TheListener() {
  static Listener l;
  return l;
}

struct Entry {
  HWND h = nullptr;
  String cls, title;
};

bool ReadEntry(const std::string& path, Entry& e) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::string cls, title;
  if (!std::getline(f, cls)) return false;
  // The title may be missing, but a file without a class line is refused. The visibility on the
  // third line is not read.
  std::getline(f, title);
  e.cls = UTF8ToString(cls);
  e.title = UTF8ToString(title);
  return true;
}

// Line breaks become spaces, since the file holds one value per line.
std::string Escape(const String& s) {
  String t = s;
  for (auto& c : t)
    if (c == u'\n' || c == u'\r') c = u' ';
  return StringToUTF8(t);
}

} // namespace

void RegistryUpdate(const Wnd& w) {
  if (w.parent || w.dead) return;
  TheListener().Start();
  std::string path = FileOf(w.h);
  std::string tmp = path + ".tmp";
  {
    // Written to a temporary file and renamed after the stream is closed, so a reader finds either
    // the old file or the complete new one.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return;
    f << Escape(w.cls->name) << '\n' << Escape(w.text) << '\n' << ((w.style & WS_VISIBLE) ? 1 : 0) << '\n';
  }
  std::rename(tmp.c_str(), path.c_str());
}

void RegistryRemove(HWND h) {
  std::string path = FileOf(h);
  ::unlink(path.c_str());
}

HWND RegistryFind(LPCWSTR cls, LPCWSTR title, HWND after) {
  std::string dir = Dir();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return nullptr;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n.size() > 2 && n[0] != '.' && n.find(".tmp") == std::string::npos) names.push_back(n);
  }
  ::closedir(d);
  // readdir has no fixed order; sorting lets a search continue behind after from one call to the
  // next.
  std::sort(names.begin(), names.end());
  bool started = after == nullptr;
  for (auto& n : names) {
    unsigned pid = 0;
    unsigned long long hv = 0;
    if (std::sscanf(n.c_str(), "%u-%llx", &pid, &hv) != 2) continue;
    HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(hv));
    if (!started) {
      started = h == after;
      continue;
    }
    if (static_cast<pid_t>(pid) == ::getpid()) continue;
    // Files left behind by processes that have ended are removed during the search.
    if (!Alive(static_cast<pid_t>(pid))) {
      ::unlink((dir + "/" + n).c_str());
      continue;
    }
    Entry e;
    if (!ReadEntry(dir + "/" + n, e)) continue;
    if (cls && !IS_INTRESOURCE(cls) && LowerAscii(e.cls) != LowerAscii(cls)) continue;
    // A class given as an atom cannot match, as the files hold only names.
    if (cls && IS_INTRESOURCE(cls)) continue;
    if (title && e.title != title) continue;
    return h;
  }
  return nullptr;
}

bool RegistryIsWindow(HWND h) {
  struct stat st {};
  if (::stat(FileOf(h).c_str(), &st) != 0) return false;
  return Alive(static_cast<pid_t>(HandleValue(h) >> 32));
}

bool RegistryGetText(HWND h, String& text, String& cls) {
  Entry e;
  if (!RegistryIsWindow(h) || !ReadEntry(FileOf(h), e)) return false;
  text = e.title;
  cls = e.cls;
  return true;
}

// True means that the request was sent, not that the other process has already raised its window.
bool RegistrySetForeground(HWND h) {
  if (!RegistryIsWindow(h)) return false;
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  socklen_t len;
  sockaddr_un a = AddressOf(static_cast<pid_t>(HandleValue(h) >> 32), len);
  std::uint64_t v = HandleValue(h);
  bool ok =
      ::sendto(fd, &v, sizeof v, 0, reinterpret_cast<sockaddr*>(&a), len) == static_cast<ssize_t>(sizeof v);
  ::close(fd);
  return ok;
}

} // namespace kxwin
