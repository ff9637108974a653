// Messages: nested sends within and across threads, peek filters, the retrieval order, quit, the
// hand-over of synchronized methods, a thread's waiting for another, send time-outs and registered messages.
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Threads.h"
#include "tests/platform/window/WindowTestSupport.h"
#include "tests/support/BodyThread.h"
#include "tests/support/WaitUntil.h"

using namespace kxwintest;
using kxtest::StartBody;
using kxtest::TBodyThread;
using ::testing::ElementsAre;

namespace {

class Messages_ : public WindowTest {};

TEST_F(Messages_, NestedSendsWithinTheThreadReturnInOrder) {
  HWND a = MakeTop(0, 0, 10, 10, WS_POPUP);
  HWND b = MakeTop(0, 0, 10, 10, WS_POPUP);
  SetHandler(a, [b](HWND h, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg == WM_USER + 1) {
      *r = SendMessageW(b, WM_USER + 2, wp + 1, reinterpret_cast<LPARAM>(h)) * 10;
      return true;
    }
    if (msg == WM_USER + 3) {
      *r = static_cast<LRESULT>(wp) + 1;
      return true;
    }
    return false;
  });
  SetHandler(b, [](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
    if (msg != WM_USER + 2) return false;
    *r = SendMessageW(reinterpret_cast<HWND>(lp), WM_USER + 3, wp + 1, 0);
    return true;
  });
  Log().clear();
  EXPECT_EQ(SendMessageW(a, WM_USER + 1, 1, 0), 40);
  EXPECT_THAT(Messages({WM_USER + 1, WM_USER + 2, WM_USER + 3}),
              ElementsAre(WM_USER + 1, WM_USER + 2, WM_USER + 3));
  EXPECT_FALSE(InSendMessage());
}

TEST_F(Messages_, SendAcrossThreadsWaitsAndServesSendsBackToTheSender) {
  HWND mine = MakeTop(0, 0, 10, 10, WS_POPUP);
  SetHandler(mine, [](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg != WM_USER + 5) return false;
    *r = static_cast<LRESULT>(wp) * 2;
    return true;
  });
  std::atomic<DWORD> handlerThread{0};
  std::atomic<bool> inSend{false};
  WorkerWindow worker([&](HWND h) {
    SetHandler(h, [&, mine](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
      if (msg != WM_USER + 4) return false;
      handlerThread = GetCurrentThreadId();
      inSend = InSendMessage() != FALSE;
      // A send back to the waiting sender's window: the sender runs it while it waits.
      *r = SendMessageW(mine, WM_USER + 5, wp + 1, 0) + 1;
      return true;
    });
  });
  EXPECT_EQ(SendMessageW(worker.hwnd, WM_USER + 4, 20, 0), 43);
  EXPECT_EQ(handlerThread.load(), worker.tid);
  EXPECT_TRUE(inSend.load());
  auto back = Of(WM_USER + 5, mine);
  ASSERT_EQ(back.size(), 1u);

  // Posting across threads, and a notify send that does not wait.
  std::promise<UINT> got;
  SetHandler(worker.hwnd, [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_USER + 6) got.set_value(msg);
    return false;
  });
  EXPECT_TRUE(SendNotifyMessageW(worker.hwnd, WM_USER + 6, 0, 0));
  EXPECT_EQ(got.get_future().get(), WM_USER + 6);
}

TEST_F(Messages_, AnEndedThreadTakesItsWindowsAndAnswersNoMore) {
  HWND left = nullptr;
  std::thread t([&] { left = MakeTop(0, 0, 10, 10, WS_POPUP, 0, nullptr, u"Left behind"); });
  t.join();
  ASSERT_NE(left, nullptr);
  EXPECT_FALSE(IsWindow(left));
  EXPECT_EQ(FindWindowW(nullptr, u"Left behind"), nullptr);
  EXPECT_EQ(SendMessageW(left, WM_USER, 0, 0), 0);
}

TEST_F(Messages_, SendTimeoutGivesUpOnTheClock) {
  TFakeClock clock;
  SetClock(&clock);
  std::promise<void> release;
  auto released = release.get_future().share();
  std::promise<HWND> made;
  std::thread busy([&] {
    HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
    made.set_value(h);
    released.wait(); // not looking at its queue
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&m);
    DestroyWindow(h);
  });
  HWND h = made.get_future().get();
  std::thread advancer([&] {
    clock.WaitForWaiters(1);
    clock.Advance(250);
  });
  DWORD_PTR result = 99;
  SetLastError(0);
  EXPECT_EQ(SendMessageTimeoutW(h, WM_USER, 0, 0, SMTO_NORMAL, 250, &result), 0);
  EXPECT_EQ(GetLastError(), 1460u);
  advancer.join();
  release.set_value();
  busy.join();
}

TEST_F(Messages_, PeekFiltersByWindowRangeAndRemoval) {
  HWND a = MakeTop(0, 0, 10, 10, WS_POPUP);
  HWND child = MakeChild(a, 0, 0, 5, 5, WS_CHILD);
  HWND b = MakeTop(0, 0, 10, 10, WS_POPUP);
  PostMessageW(b, WM_USER + 1, 1, 0);
  PostMessageW(child, WM_USER + 2, 2, 0);
  PostThreadMessageW(GetCurrentThreadId(), WM_USER + 3, 3, 0);
  PostMessageW(a, WM_APP + 1, 4, 0);
  MSG m;
  struct Case {
    HWND filter;
    UINT min, max, flags;
    UINT want; // 0: nothing
    WPARAM wp;
  } cases[] = {
      {a, 0, 0, PM_NOREMOVE, WM_USER + 2, 2}, // the window and its children
      {a, WM_APP, WM_APP + 5, PM_NOREMOVE, WM_APP + 1, 4},
      {reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)), 0, 0, PM_NOREMOVE, WM_USER + 3,
       3}, // thread only
      {b, WM_APP, WM_APP + 5, PM_NOREMOVE, 0, 0},
      {nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE, WM_USER + 3, 3},
      {nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE, 0, 0}, // removed before
      {nullptr, 0, 0, PM_REMOVE, WM_USER + 1, 1},           // then the queue's order
      {nullptr, 0, 0, PM_REMOVE, WM_USER + 2, 2},
      {nullptr, 0, 0, PM_REMOVE, WM_APP + 1, 4},
  };
  for (auto& c : cases) {
    BOOL found = PeekMessageW(&m, c.filter, c.min, c.max, c.flags);
    EXPECT_EQ(found != FALSE, c.want != 0) << c.want;
    if (found && c.want) {
      EXPECT_EQ(m.message, c.want);
      EXPECT_EQ(m.wParam, c.wp);
    }
  }
}

TEST_F(Messages_, RetrievalOrderIsPostedThenInputThenPaintThenTimer) {
  TFakeClock clock;
  SetClock(&clock);
  HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  KxHeadlessProcessMessages(); // the first paint
  SetTimer(h, 1, 10, nullptr);
  clock.Advance(10);
  InvalidateRect(h, nullptr, FALSE);
  KxHeadlessMouseMove(50, 50);
  PostMessageW(h, WM_USER, 0, 0);
  std::vector<UINT> got;
  MSG m;
  while (got.size() < 8 && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message != WM_NULL) got.push_back(m.message);
    DispatchMessageW(&m);
  }
  EXPECT_THAT(got, ElementsAre(WM_USER, WM_MOUSEMOVE, WM_PAINT, WM_TIMER));
  KillTimer(h, 1);
}

TEST_F(Messages_, QuitEndsTheLoopWithItsCode) {
  PostMessageW(nullptr, WM_USER, 0, 0);
  PostQuitMessage(7);
  MSG m;
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetMessageW(&m, reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x1230)), 0, 0), -1);
}

TEST_F(Messages_, SynchronizedMethodsRunInTheMainThreadsLoop) {
  ASSERT_EQ(GetCurrentThreadId(), MainThreadID);
  MSG m;
  PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE); // the loop exists before the worker hands over
  std::atomic<DWORD> ranOn{0};
  std::thread worker([&] {
    TThread::Synchronize(nullptr, [&] {
      ranOn = GetCurrentThreadId();
      PostQuitMessage(3);
    });
  });
  while (GetMessageW(&m, nullptr, 0, 0) > 0)
    DispatchMessageW(&m);
  worker.join();
  EXPECT_EQ(ranOn.load(), MainThreadID);
  EXPECT_EQ(m.wParam, 3u);
}

// Workers hand work over while the main thread replaces the wake-up handler (as the first window and
// the application do). Every hand-over wakes the handler in place, and a replaced handler is not
// called after its replacement has returned.
TEST_F(Messages_, TheWakeUpHandlerCanBeReplacedWhileWorkersHandWorkOver) {
  constexpr int kThreads = 3, kPosts = 300, kSwaps = 400;
  TNotifyEvent saved = WakeMainThread.Handler();
  std::atomic<int> calls{0}, late{0}, ran{0};
  std::atomic<int> current{0};
  auto handler = [&](int id) {
    return [&, id](TObject*) {
      if (current.load() != id) ++late;
      ++calls;
    };
  };
  WakeMainThread = handler(0);
  std::atomic<bool> go{false};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&] {
      while (!go)
        std::this_thread::yield();
      for (int i = 0; i < kPosts; ++i)
        TThread::Queue(nullptr, [&] { ++ran; });
    });
  go = true;
  for (int i = 1; i <= kSwaps; ++i) {
    // The handler id changes only between assignments, so a call seen with a stale id came from a
    // handler already replaced.
    WakeMainThread = nullptr;
    current = i;
    WakeMainThread = handler(i);
    CheckSynchronize();
  }
  for (auto& w : workers)
    w.join();
  while (CheckSynchronize()) {
  }
  WakeMainThread = saved;
  EXPECT_EQ(ran.load(), kThreads * kPosts);
  EXPECT_EQ(late.load(), 0);
  EXPECT_GT(calls.load(), 0);
}

// The main thread waits for a thread that itself waits for the main thread: in a send to one of its
// windows (queued before the wait began, or during it) or in Synchronize. WaitFor serves both, in order.
TEST_F(Messages_, WaitingForAThreadServesWhatItSendsToTheWaitingThreadsWindows) {
  ASSERT_EQ(GetCurrentThreadId(), MainThreadID);
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
  std::vector<int> served;
  SetHandler(h, [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg != WM_USER + 7) return false;
    served.push_back(static_cast<int>(wp));
    *r = static_cast<LRESULT>(wp) * 10;
    return true;
  });
  // A send never served fails the test after the patience instead of hanging it.
  auto send = [h](WPARAM wp) {
    DWORD_PTR r = 0;
    const auto patience = static_cast<UINT>(std::chrono::milliseconds(kxtest::kPatience).count());
    return SendMessageTimeoutW(h, WM_USER + 7, wp, 0, SMTO_NORMAL, patience, &r) ? static_cast<int>(r) : -1;
  };
  TBodyThread* t = StartBody([&](TBodyThread& Self) {
    int sum = send(1);
    Self.Synchronize([&] { served.push_back(2); });
    sum += send(3);
    Self.SetReturnValue(sum);
  });
  ASSERT_TRUE(kxtest::WaitUntil([] { return (GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE) != 0; }));
  EXPECT_EQ(t->WaitFor(), 40);
  EXPECT_EQ(served, (std::vector<int>{1, 2, 3}));
  t->Free();
}

// A thread moves, sizes and draws into a window of the main thread while the main thread waits for it:
// the main thread serves the moving and sizing from WaitFor, the window's procedure runs on it only, and
// what the thread draws reaches the window.
TEST_F(Messages_, AThreadMovesSizesAndDrawsIntoAMainThreadWindowWhileTheMainThreadWaitsForIt) {
  ASSERT_EQ(GetCurrentThreadId(), MainThreadID);
  HWND h = MakeTop(0, 0, 40, 30, WS_POPUP | WS_VISIBLE, 0, kThreadNotingClass);
  KxHeadlessProcessMessages();
  constexpr COLORREF kBlue = RGB(0, 0, 255);
  TBodyThread* t = StartBody([h](TBodyThread& Self) {
    bool ok = SetWindowPos(h, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) &&
              SetWindowPos(h, nullptr, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HDC dc = GetDC(h);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 20, 10);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT r{0, 0, 20, 10};
    HBRUSH brush = CreateSolidBrush(kBlue);
    FillRect(mem, &r, brush);
    ok = ok && BitBlt(dc, 35, 25, 20, 10, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(brush);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(h, dc);
    Self.SetReturnValue(ok ? 1 : 0);
  });
  EXPECT_EQ(t->WaitFor(), 1);
  t->Free();
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{100, 50, 160, 90}));
  EXPECT_EQ(ProcThreads(h), std::set<DWORD>{MainThreadID});
  // The blit reaches into the part the sizing added, which the main thread erased before.
  const COLORREF white = GetSysColor(COLOR_WINDOW);
  struct Probe {
    int x, y;
    COLORREF colour;
  };
  const Probe probes[] = {{35, 25, kBlue}, {54, 34, kBlue}, {34, 25, white},
                          {55, 34, white}, {54, 35, white}, {59, 39, white}};
  for (const Probe& p : probes)
    EXPECT_EQ(KxHeadlessWindowPixel(h, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(Messages_, RegisteredMessagesAndBroadcasts) {
  UINT a = RegisterWindowMessageW(u"KxSomething");
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageW(u"kxsomething"), a);
  EXPECT_NE(RegisterWindowMessageW(u"KxOther"), a);
  EXPECT_EQ(RegisterWindowMessageW(u""), 0u);

  HWND x = MakeTop(0, 0, 10, 10, WS_POPUP);
  HWND y = MakeTop(0, 0, 10, 10, WS_POPUP);
  HWND kid = MakeChild(x, 0, 0, 5, 5);
  SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  EXPECT_EQ(Of(WM_SETTINGCHANGE, x).size(), 1u);
  EXPECT_EQ(Of(WM_SETTINGCHANGE, y).size(), 1u);
  EXPECT_TRUE(Of(WM_SETTINGCHANGE, kid).empty()); // top-level windows only
}

TEST_F(Messages_, TranslateMakesCharactersFromKeys) {
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP | WS_VISIBLE);
  SetFocus(h);
  KxHeadlessText(u"a!");
  KxHeadlessProcessMessages();
  std::vector<WPARAM> chars;
  for (auto& r : Of(WM_CHAR, h))
    chars.push_back(r.wp);
  EXPECT_THAT(chars, ElementsAre(u'a', u'!'));
  auto downs = Of(WM_KEYDOWN, h);
  ASSERT_EQ(downs.size(), 3u); // a, Shift, 1
  EXPECT_EQ(downs[0].wp, static_cast<WPARAM>('A'));
  EXPECT_EQ((static_cast<DWORD>(downs[0].lp) >> 16) & 0xFF, 0x1Eu); // scan code
  auto ups = Of(WM_KEYUP, h);
  ASSERT_FALSE(ups.empty());
  EXPECT_NE(static_cast<DWORD>(ups[0].lp) & 0xC0000000u, 0u); // previous state and transition
}

} // namespace

// A worker shows, focuses and destroys a window owned by a main-thread window while the main thread waits
// for it without looking at its queue: the owner hears the activation and focus leave it, and come back,
// on its own thread once it looks again; the worker never waits for it.
TEST_F(Messages_, AWorkerShowsAWindowOwnedByAWindowOfTheMainThreadThatWaitsForIt) {
  ASSERT_EQ(GetCurrentThreadId(), MainThreadID);
  HWND o = MakeTop(0, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetActiveWindow(o);
  SetFocus(o);
  KxHeadlessProcessMessages();
  Log().clear();
  std::promise<bool> done;
  auto finished = done.get_future();
  std::thread worker([&] {
    HWND w = CreateWindowExW(0, kThreadNotingClass, u"", WS_POPUP | WS_VISIBLE, 20, 20, 50, 50, o, nullptr,
                             nullptr, nullptr);
    const bool activeHere = GetActiveWindow() == w;
    SetFocus(w);
    const bool focusHere = GetFocus() == w;
    SetWindowPos(w, nullptr, 30, 30, 60, 60, SWP_NOZORDER);
    DestroyWindow(w);
    done.set_value(w && activeHere && focusHere);
  });
  // Not a busy wait: the future wakes the test; the patience only bounds a deadlock.
  const bool inTime = finished.wait_for(kxtest::kPatience) == std::future_status::ready;
  EXPECT_TRUE(inTime) << "the worker waits for the main thread";
  EXPECT_TRUE(Log().empty()); // nothing ran the owner's procedure meanwhile
  KxHeadlessProcessMessages();
  worker.join();
  EXPECT_TRUE(finished.get());
  EXPECT_THAT(Messages({WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}, o),
              ElementsAre(WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS));
  auto activations = Of(WM_ACTIVATE, o);
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(LOWORD(activations[0].wp), WA_INACTIVE);
  EXPECT_EQ(LOWORD(activations[1].wp), WA_ACTIVE);
  EXPECT_EQ(GetActiveWindow(), o);
  EXPECT_EQ(GetFocus(), o);
}
