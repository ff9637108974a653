// Timers on the fake clock: due times, no backlog, timer procedures, thread timers, killing, and a
// message loop that blocks on the clock until the timer is due.
#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/runtime/FakeClock.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;

namespace {

class Timers : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetClock(&clock_);
  }
  // The WM_TIMER messages the queue gives now (dispatched).
  std::vector<UINT_PTR> Fired() {
    std::vector<UINT_PTR> ids;
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      ids.push_back(m.wParam);
      DispatchMessageW(&m);
    }
    return ids;
  }
  TFakeClock clock_;
};

std::vector<std::pair<HWND, UINT_PTR>> gProcCalls;
void CALLBACK_Timer(HWND h, UINT, UINT_PTR id, DWORD) {
  gProcCalls.emplace_back(h, id);
}

TEST_F(Timers, FireWhenDueOnceHoweverLateAndThenCountAgain) {
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
  EXPECT_EQ(SetTimer(h, 5, 100, nullptr), 5u);
  EXPECT_EQ(SetTimer(h, 6, 250, nullptr), 6u);
  struct Step {
    int advance;
    std::vector<UINT_PTR> fired;
  } steps[] = {
      {99, {}}, {1, {5}}, {0, {}}, {99, {}}, {1, {5}}, {50, {6}}, {350, {5, 6}}, // late: once each
      {99, {}}, {1, {5}},
  };
  int t = 0;
  for (auto& s : steps) {
    clock_.Advance(s.advance);
    t += s.advance;
    EXPECT_EQ(Fired(), s.fired) << "at " << t;
  }
  EXPECT_EQ(Of(WM_TIMER, h).size(), 6u);
  EXPECT_TRUE(KillTimer(h, 5));
  EXPECT_FALSE(KillTimer(h, 5));
  clock_.Advance(1000);
  EXPECT_EQ(Fired(), std::vector<UINT_PTR>{6});
  KillTimer(h, 6);
}

TEST_F(Timers, ProceduresThreadTimersAndResetting) {
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
  gProcCalls.clear();
  SetTimer(h, 1, 50, CALLBACK_Timer);
  UINT_PTR thread = SetTimer(nullptr, 0, 30, CALLBACK_Timer);
  EXPECT_NE(thread, 0u);
  clock_.Advance(50);
  Fired();
  EXPECT_THAT(gProcCalls,
              ::testing::UnorderedElementsAre(std::pair{h, UINT_PTR{1}}, std::pair{HWND{}, thread}));
  EXPECT_TRUE(Of(WM_TIMER, h).empty()); // the procedure, not the window, got it

  // Setting an existing timer again restarts its count.
  clock_.Advance(40);
  SetTimer(h, 1, 50, CALLBACK_Timer);
  gProcCalls.clear();
  clock_.Advance(40);
  Fired();
  EXPECT_TRUE(std::none_of(gProcCalls.begin(), gProcCalls.end(), [&](auto& c) { return c.first == h; }));
  KillTimer(nullptr, thread);
  KillTimer(h, 1);
  // A destroyed window's timers go with it.
  SetTimer(h, 2, 10, nullptr);
  DestroyWindow(h);
  clock_.Advance(20);
  EXPECT_TRUE(Fired().empty());
}

TEST_F(Timers, GetMessageBlocksOnTheClockUntilTheTimerIsDue) {
  std::promise<std::pair<UINT, UINT_PTR>> got;
  std::thread ui([&] {
    HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
    SetTimer(h, 9, 500, nullptr);
    MSG m;
    GetMessageW(&m, nullptr, 0, 0);
    got.set_value({m.message, m.wParam});
    DestroyWindow(h);
  });
  clock_.WaitForWaiters(1);
  clock_.Advance(500);
  auto r = got.get_future().get();
  ui.join();
  EXPECT_EQ(r.first, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(r.second, 9u);
}

} // namespace
