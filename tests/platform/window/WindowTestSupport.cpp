/*
 * Records the messages that reach test windows and supplies the windows, worker threads and
 * clean-up that tests need. Window classes are registered once, and the recording procedure
 * appends each message to a shared log before offering it to the window's handler, then falls back
 * to default processing. Tests pump messages and afterwards query the log by message and window. A
 * separate procedure notes which threads it ran on for each window. The fixture empties the shared
 * state around each test, so one test's messages and handlers do not reach the next.
 */
#include "tests/platform/window/WindowTestSupport.h"

#include <future>
#include <mutex>

namespace kxwintest {

const char16_t* const kRecClass = u"KxRec";
const char16_t* const kPlainClass = u"KxRecPlain";

std::vector<Rec>& Log() {
  static std::vector<Rec> log;
  return log;
}

static std::map<HWND, Handler>& Handlers() {
  static std::map<HWND, Handler> m;
  return m;
}

// Windows of several threads record into the one log: each record and each look-up of a handler is made
// under this lock, the handler itself runs outside it (it may send to a window of another thread).
static std::mutex& RecordLock() {
  static std::mutex m;
  return m;
}

// A second call for the same window replaces the earlier handler. An empty handler leaves the
// window with default processing, though its messages are still logged.
void SetHandler(HWND h, Handler handler) {
  std::lock_guard<std::mutex> guard(RecordLock());
  Handlers()[h] = std::move(handler);
}

LRESULT CALLBACK_Record(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Handler f;
  {
    std::lock_guard<std::mutex> guard(RecordLock());
    Log().push_back(Rec{h, msg, wp, lp});
    auto it = Handlers().find(h);
    // Taking a copy keeps the callable alive even if the handler replaces its own entry through
    // SetHandler while it runs.
    if (it != Handlers().end()) f = it->second;
  }
  if (f) {
    LRESULT r = 0;
    // Only a handler that returns true decides the result; on false, whatever it put in r is
    // dropped and default processing follows.
    if (f(h, msg, wp, lp, &r)) return r;
  }
  // This is the last message a window gets, so the entry goes here, lest a later window with the
  // same handle value inherit the handler.
  if (msg == WM_NCDESTROY) {
    std::lock_guard<std::mutex> guard(RecordLock());
    Handlers().erase(h);
  }
  return DefWindowProcW(h, msg, wp, lp);
}

const char16_t* const kThreadNotingClass = u"KxThreadNoting";

static std::mutex gProcThreadsLock;
static std::map<HWND, std::set<DWORD>>& ProcThreadsOf() {
  static std::map<HWND, std::set<DWORD>> m;
  return m;
}

static LRESULT CALLBACK_NoteThread(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  {
    std::lock_guard<std::mutex> lk(gProcThreadsLock);
    if (msg == WM_NCDESTROY)
      ProcThreadsOf().erase(h);
    else
      ProcThreadsOf()[h].insert(GetCurrentThreadId());
  }
  return DefWindowProcW(h, msg, wp, lp);
}

// Returns a copy made under the lock, and an empty set for a window that is unknown or already
// destroyed.
std::set<DWORD> ProcThreads(HWND h) {
  std::lock_guard<std::mutex> lk(gProcThreadsLock);
  auto it = ProcThreadsOf().find(h);
  return it == ProcThreadsOf().end() ? std::set<DWORD>{} : it->second;
}

static void Register() {
  static bool done = false;
  if (done) return;
  // Set before the work, since registering a class name twice fails. A failed assertion below
  // returns from this function, and later calls do not try again.
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = CALLBACK_Record;
  // A system colour passed as a class brush is its index plus one, so that index 0 is not mistaken
  // for no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1));
  wc.cbWndExtra = 16;
  wc.lpszClassName = kRecClass;
  ASSERT_NE(RegisterClassExW(&wc), 0);
  // The structure is reused, so the plain class keeps the recording procedure and the 16 extra
  // bytes but loses double-clicks and background erasing.
  wc.style = 0;
  wc.hbrBackground = nullptr;
  wc.lpszClassName = kPlainClass;
  ASSERT_NE(RegisterClassExW(&wc), 0);
  wc.lpfnWndProc = CALLBACK_NoteThread;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1));
  wc.cbWndExtra = 0;
  wc.lpszClassName = kThreadNotingClass;
  ASSERT_NE(RegisterClassExW(&wc), 0);
}

ATOM RegisterProcClass(const char16_t* name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  return RegisterClassExW(&wc);
}

HWND MakeTop(int x, int y, int w, int h, DWORD style, DWORD ex, const char16_t* cls, const char16_t* title) {
  Register();
  return CreateWindowExW(ex, cls ? cls : kRecClass, title, style, x, y, w, h, nullptr, nullptr, nullptr,
                         nullptr);
}

HWND MakeChild(HWND parent, int x, int y, int w, int h, DWORD style, int id, const char16_t* cls) {
  Register();
  // For a child window the menu argument carries the control id, hence the cast.
  return CreateWindowExW(0, cls ? cls : kRecClass, u"", style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
}

// Matches come back in log order with repeats kept; a null window matches all windows.
std::vector<UINT> Messages(const std::vector<UINT>& ids, HWND only) {
  std::vector<UINT> out;
  for (auto& r : Log())
    if ((!only || r.hwnd == only) && std::find(ids.begin(), ids.end(), r.msg) != ids.end())
      out.push_back(r.msg);
  return out;
}

std::vector<Rec> Of(UINT msg, HWND only) {
  std::vector<Rec> out;
  for (auto& r : Log())
    if (r.msg == msg && (!only || r.hwnd == only)) out.push_back(r);
  return out;
}

void Fill(HWND h, COLORREF c) {
  HDC dc = GetDC(h);
  RECT r;
  GetClientRect(h, &r);
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
  ReleaseDC(h, dc);
}

WorkerWindow::WorkerWindow(std::function<void(HWND)> setup, std::function<HWND()> make) {
  std::promise<HWND> made;
  auto f = made.get_future();
  // The window is made on the new thread because its messages go to the thread that created it.
  // The constructor waits on the future, so setup has finished before hwnd is visible to the test.
  thread_ = std::thread([&made, setup, make] {
    HWND h = make ? make() : MakeTop(0, 0, 10, 10, WS_POPUP);
    if (setup) setup(h);
    made.set_value(h);
    MSG m;
    // GetMessageW gives 0 for WM_QUIT and -1 on error, and both end the loop. The window is then
    // destroyed here, as only its own thread may do that.
    while (GetMessageW(&m, nullptr, 0, 0) > 0)
      DispatchMessageW(&m);
    DestroyWindow(h);
  });
  hwnd = f.get();
  tid = GetWindowThreadProcessId(hwnd, nullptr);
}

WorkerWindow::~WorkerWindow() {
  PostThreadMessageW(tid, WM_QUIT, 0, 0);
  PostMessageW(hwnd, WM_NULL, 0, 0);
  // Waits until the worker has left its loop and destroyed its window.
  thread_.join();
}

static BOOL CollectTop(HWND h, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
  return TRUE;
}

void WindowTest::SetUp() {
  Register();
  Log().clear();
}

void WindowTest::TearDown() {
  // Handlers capture the test's locals: they go before the windows are destroyed.
  Handlers().clear();
  KxHeadlessSetIdleHandler(nullptr);
  ReleaseCapture();
  // Handles are gathered first and destroyed afterwards, so the set of windows does not change
  // during the enumeration.
  std::vector<HWND> tops;
  EnumThreadWindows(GetCurrentThreadId(), CollectTop, reinterpret_cast<LPARAM>(&tops));
  for (HWND h : tops)
    DestroyWindow(h);
  // Leave nothing queued (input, posted messages, a quit) for the next test.
  KxHeadlessProcessMessages();
  MSG m;
  // Messages still queued are removed without being dispatched, and unlike GetMessageW this loop
  // does not stop at WM_QUIT.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  // All zeros means every key is up and no toggle is on.
  BYTE keys[256] = {};
  SetKeyboardState(keys);
  // Destroying the windows logged further messages, so the log is emptied last.
  Log().clear();
}

} // namespace kxwintest
