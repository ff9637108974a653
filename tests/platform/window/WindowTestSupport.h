// Shared pieces of the window tests: a window class whose procedure records the messages it gets, a
// fixture that cleans up every window, hook and timer a test leaves, and small helpers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Threads.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"

namespace kxwintest {

struct Rec {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

// Every message that reaches a window of the recording class, in order.
std::vector<Rec>& Log();
// Per-window overrides: when set, runs instead of DefWindowProc (return true: handled, with *result).
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
void SetHandler(HWND h, Handler handler);

LRESULT CALLBACK_Record(HWND h, UINT msg, WPARAM wp, LPARAM lp);

// Class names: "KxRec" (CS_DBLCLKS, white background), "KxRecPlain" (no double clicks, no background).
extern const char16_t* const kRecClass;
extern const char16_t* const kPlainClass;

// "KxThreadNoting": a class whose procedure notes each thread it runs on (under a lock, so that a procedure
// run on a wrong thread shows as that, not as a race) and otherwise does the default. The threads a window
// of it has run its procedure on:
extern const char16_t* const kThreadNotingClass;
std::set<DWORD> ProcThreads(HWND h);

// Registers a plain class with the given procedure; the atom, or 0 when the name is taken.
ATOM RegisterProcClass(const char16_t* name, WNDPROC proc);

HWND MakeTop(int x, int y, int w, int h, DWORD style = WS_POPUP | WS_VISIBLE, DWORD ex = 0,
             const char16_t* cls = nullptr, const char16_t* title = u"");
HWND MakeChild(HWND parent, int x, int y, int w, int h, DWORD style = WS_CHILD | WS_VISIBLE, int id = 0,
               const char16_t* cls = nullptr);

// Messages of the log, restricted to the given ids (and to one window when given).
std::vector<UINT> Messages(const std::vector<UINT>& ids, HWND only = nullptr);
std::vector<Rec> Of(UINT msg, HWND only = nullptr);

// Fills a window's client area with a colour through its own DC (clipped as the window's DC is).
void Fill(HWND h, COLORREF c);

// A window owned by a worker thread that runs a message loop until WM_QUIT. make creates the window on
// that thread (by default a hidden popup of the recording class); setup runs there before the loop.
class WorkerWindow {
 public:
  explicit WorkerWindow(std::function<void(HWND)> setup = nullptr, std::function<HWND()> make = nullptr);
  ~WorkerWindow();
  WorkerWindow(const WorkerWindow&) = delete;
  WorkerWindow& operator=(const WorkerWindow&) = delete;
  HWND hwnd = nullptr;
  DWORD tid = 0;

 private:
  std::thread thread_;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

} // namespace kxwintest
