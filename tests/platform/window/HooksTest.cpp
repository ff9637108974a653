// Hooks of the thread: they see messages and can eat them; chains and CallNextHookEx; CBT vetoes.
#include <gmock/gmock.h>

#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;
using ::testing::ElementsAre;

namespace {

// Hooks set through Hook() are recorded here, so a test that stops early at a failed check still
// leaves none behind for the next one.
class Hooks : public WindowTest {
 protected:
  // The hooks go before the base class tears down, so none of them runs during that. A handle a
  // test has already unhooked may still be in the list: unhooking it again just returns FALSE.
  void TearDown() override {
    for (HHOOK h : hooks_)
      UnhookWindowsHookEx(h);
    WindowTest::TearDown();
  }
  HHOOK Hook(int id, HOOKPROC p) {
    // A null module with the current thread's id makes a hook local to this thread, its procedure
    // living in this program.
    HHOOK h = SetWindowsHookExW(id, p, nullptr, GetCurrentThreadId());
    hooks_.push_back(h);
    return h;
  }
  std::vector<HHOOK> hooks_;
};

std::vector<std::string> gTrace;
// 0 is WM_NULL, so until a test sets this the hook rewrites nothing of consequence.
UINT gEat = 0;

LRESULT GetMsgHook(int code, WPARAM wp, LPARAM lp) {
  auto* m = reinterpret_cast<MSG*>(lp);
  // The return value of a WH_GETMESSAGE hook cannot stop a message, so it is rewritten in place.
  // The PM_REMOVE test leaves a message that is only peeked at intact.
  if (code == HC_ACTION && wp == PM_REMOVE && m->message == gEat) m->message = WM_NULL; // eaten
  return CallNextHookEx(nullptr, code, wp, lp);
}
LRESULT KeyHook(int code, WPARAM wp, LPARAM lp) {
  // A nonzero answer eats the key. lp is not looked at, so both the press and the release of X are
  // eaten.
  if (code == HC_ACTION && wp == static_cast<WPARAM>('X')) return 1;
  return CallNextHookEx(nullptr, code, wp, lp);
}
LRESULT MouseHook(int code, WPARAM wp, LPARAM lp) {
  auto* mh = reinterpret_cast<MOUSEHOOKSTRUCT*>(lp);
  // Only the press is eaten; the release passes, which is why the test still expects one
  // WM_RBUTTONUP.
  if (code == HC_ACTION && wp == WM_RBUTTONDOWN) {
    gTrace.push_back("mouse " + std::to_string(mh->wHitTestCode));
    return 1;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}
LRESULT CallWndHook(int code, WPARAM wp, LPARAM lp) {
  auto* c = reinterpret_cast<CWPSTRUCT*>(lp);
  if (c->message == WM_USER + 1) gTrace.push_back("call");
  return CallNextHookEx(nullptr, code, wp, lp);
}
LRESULT CallWndRetHook(int code, WPARAM wp, LPARAM lp) {
  auto* c = reinterpret_cast<CWPRETSTRUCT*>(lp);
  if (c->message == WM_USER + 1) gTrace.push_back("ret " + std::to_string(c->lResult));
  return CallNextHookEx(nullptr, code, wp, lp);
}
// With an end of chain that gives 0, Older returns 10 and Newer, calling it, 0 + 10 + 1 = 11.
// Either is nonzero, which for a CBT hook refuses the creation.
LRESULT Older(int code, WPARAM wp, LPARAM lp) {
  gTrace.push_back("older");
  return CallNextHookEx(nullptr, code, wp, lp) + 10;
}
LRESULT Newer(int code, WPARAM wp, LPARAM lp) {
  gTrace.push_back("newer");
  return CallNextHookEx(nullptr, code, wp, lp) + 1;
}
// No CBT code is negative, so -1 vetoes nothing.
int gVeto = -1;
LRESULT CbtHook(int code, WPARAM wp, LPARAM lp) {
  // Recorded before the veto, so a test can tell a refused action from one the hook was never
  // asked about.
  gTrace.push_back("cbt " + std::to_string(code));
  if (code == gVeto) return 1;
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(Hooks, GetMessageHookSeesRetrievedMessagesAndEatsThem) {
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
  Hook(WH_GETMESSAGE, GetMsgHook);
  gEat = WM_USER + 2;
  PostMessageW(h, WM_USER + 1, 0, 0);
  PostMessageW(h, WM_USER + 2, 0, 0);
  PostMessageW(h, WM_USER + 3, 0, 0);
  KxHeadlessProcessMessages();
  EXPECT_THAT(Messages({WM_USER + 1, WM_USER + 2, WM_USER + 3}, h), ElementsAre(WM_USER + 1, WM_USER + 3));
}

TEST_F(Hooks, InputHooksEatKeysAndClicks) {
  HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  SetFocus(h);
  Hook(WH_KEYBOARD, KeyHook);
  Hook(WH_MOUSE, MouseHook);
  gTrace.clear();
  KxHeadlessKey('X');
  KxHeadlessKey('Y');
  KxHeadlessClick(50, 50, VK_RBUTTON);
  KxHeadlessClick(50, 50, VK_LBUTTON);
  KxHeadlessProcessMessages();
  std::vector<WPARAM> keys;
  for (auto& r : Of(WM_KEYDOWN, h))
    keys.push_back(r.wp);
  EXPECT_THAT(keys, ElementsAre(static_cast<WPARAM>('Y')));
  EXPECT_TRUE(Of(WM_RBUTTONDOWN, h).empty());
  EXPECT_EQ(Of(WM_RBUTTONUP, h).size(), 1u);
  EXPECT_EQ(Of(WM_LBUTTONDOWN, h).size(), 1u);
  // 1 is HTCLIENT. The left click adds no entry because MouseHook records only what it eats.
  EXPECT_THAT(gTrace, ElementsAre("mouse 1"));
  EXPECT_EQ(GetKeyState('X') & 0x8000, 0); // an eaten key still leaves the key state right
}

TEST_F(Hooks, WindowProcedureHooksSeeSentMessagesAndResults) {
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
  SetHandler(h, [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_USER + 1) return false;
    gTrace.push_back("proc");
    *r = 5;
    return true;
  });
  Hook(WH_CALLWNDPROC, CallWndHook);
  Hook(WH_CALLWNDPROCRET, CallWndRetHook);
  gTrace.clear();
  EXPECT_EQ(SendMessageW(h, WM_USER + 1, 0, 0), 5);
  EXPECT_THAT(gTrace, ElementsAre("call", "proc", "ret 5"));
}

TEST_F(Hooks, ChainsRunNewestFirstAndUnhookRemovesOne) {
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
  (void)h;
  HHOOK older = Hook(WH_CBT, Older);
  HHOOK newer = Hook(WH_CBT, Newer);
  gTrace.clear();
  MakeChild(h, 0, 0, 1, 1, WS_CHILD);
  EXPECT_THAT(gTrace, ElementsAre("newer", "older"));
  EXPECT_TRUE(UnhookWindowsHookEx(newer));
  EXPECT_FALSE(UnhookWindowsHookEx(newer));
  gTrace.clear();
  MakeChild(h, 0, 0, 1, 1, WS_CHILD);
  EXPECT_THAT(gTrace, ElementsAre("older"));
  UnhookWindowsHookEx(older);
  // Both handles are already unhooked, so TearDown has nothing left to do.
  hooks_.clear();
}

// A hook that, while it runs, sets enough hooks to move the chain and unhooks itself: its own answer
// still comes back, and the chain goes on without it.
std::vector<HHOOK> gSetWhileRunning;
HHOOK gSelf = nullptr;
LRESULT RearrangingHook(int, WPARAM, LPARAM) {
  gTrace.push_back("rearranging");
  // These hooks are of another type, so Older is not called through them when a window is created
  // and the CBT trace stays readable.
  for (int i = 0; i < 40; ++i)
    gSetWhileRunning.push_back(SetWindowsHookExW(WH_MSGFILTER, Older, nullptr, GetCurrentThreadId()));
  UnhookWindowsHookEx(gSelf);
  return 1; // vetoes the creation
}

TEST_F(Hooks, AHookMovingTheChainWhileItRunsGivesItsAnswerAndLeavesTheChainWhole) {
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
  Hook(WH_CBT, Older);
  gSelf = Hook(WH_CBT, RearrangingHook);
  gTrace.clear();
  EXPECT_EQ(nullptr, MakeChild(h, 0, 0, 1, 1, WS_CHILD));
  // Older is missing because RearrangingHook answers without calling CallNextHookEx.
  EXPECT_THAT(gTrace, ElementsAre("rearranging"));
  gTrace.clear();
  MakeChild(h, 0, 0, 1, 1, WS_CHILD);
  EXPECT_THAT(gTrace, ElementsAre("older"));
  // These were set without Hook(), so TearDown does not know them. Each unhooking must succeed,
  // which shows that the handles outlived the rearranging.
  for (HHOOK set : gSetWhileRunning)
    EXPECT_TRUE(UnhookWindowsHookEx(set));
  gSetWhileRunning.clear();
}

TEST_F(Hooks, ComputerBasedTrainingHookVetoes) {
  HWND a = MakeTop(0, 0, 50, 50, WS_POPUP | WS_VISIBLE);
  HWND b = MakeTop(60, 0, 50, 50, WS_POPUP | WS_VISIBLE);
  Hook(WH_CBT, CbtHook);
  // The cases share a and b and build on each other: a refused destruction leaves b for the
  // minimizing case, and refused activation and focus leave a inactive.
  struct Case {
    int veto;
    std::function<bool()> act; // true when the action went through
  } cases[] = {
      {HCBT_CREATEWND, [] { return MakeTop(0, 0, 1, 1, WS_POPUP) != nullptr; }},
      {HCBT_DESTROYWND, [&] { return DestroyWindow(b) && !IsWindow(b); }},
      {HCBT_ACTIVATE,
       [&] {
         SetActiveWindow(a);
         return GetActiveWindow() == a;
       }},
      {HCBT_SETFOCUS,
       [&] {
         SetFocus(a);
         return GetFocus() == a;
       }},
      {HCBT_MINMAX,
       [&] {
         ShowWindow(b, SW_MINIMIZE);
         return IsIconic(b) != FALSE;
       }},
  };
  // Done while gVeto is still -1, so it goes through. With b active, making a active or focused is
  // a real change that the hook gets asked about.
  SetActiveWindow(b);
  for (auto& c : cases) {
    gVeto = c.veto;
    gTrace.clear();
    EXPECT_FALSE(c.act()) << "code " << c.veto;
    EXPECT_NE(std::find(gTrace.begin(), gTrace.end(), "cbt " + std::to_string(c.veto)), gTrace.end());
  }
  gVeto = -1;
  // With the veto lifted the same call succeeds, so the earlier refusal came from the hook and
  // left b intact.
  EXPECT_TRUE(DestroyWindow(b));
}

} // namespace
