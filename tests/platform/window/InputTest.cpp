// Input: hit testing and capture through nested children, transparent and disabled windows, double
// clicks on the clock, focus and activation order, mouse tracking, the wheel, key state and layout.
#include <gmock/gmock.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/runtime/FakeClock.h"
#include "platform/window/MouseButtons.h"
#include "platform/window/backend/WindowBackend.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;
using ::testing::ElementsAre;

namespace {

class Input : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetClock(&clock_);
  }
  TFakeClock clock_;
};

POINT At(LPARAM lp) {
  return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

TEST_F(Input, MouseGoesToTheDeepestChildAndToTheCaptureWherever) {
  HWND top = MakeTop(100, 100, 200, 200, WS_POPUP | WS_VISIBLE);
  HWND mid = MakeChild(top, 20, 20, 150, 150);
  HWND leaf = MakeChild(mid, 30, 30, 50, 50);
  KxHeadlessProcessMessages();
  Log().clear();
  KxHeadlessClick(100 + 20 + 30 + 7, 100 + 20 + 30 + 9);
  KxHeadlessProcessMessages();
  auto downs = Of(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, leaf);
  EXPECT_EQ(At(downs[0].lp).x, 7);
  EXPECT_EQ(At(downs[0].lp).y, 9);
  EXPECT_EQ(downs[0].wp & MK_LBUTTON, MK_LBUTTON);
  // WM_SETCURSOR travels up to the parents first, with the hit code and the message.
  auto cursors = Of(WM_SETCURSOR);
  ASSERT_FALSE(cursors.empty());
  EXPECT_EQ(LOWORD(static_cast<DWORD>(cursors.back().lp)), HTCLIENT);

  // Capture: every mouse message goes to the capture, in its client coordinates, even outside.
  SetCapture(mid);
  Log().clear();
  KxHeadlessMouseMove(10, 10);
  KxHeadlessProcessMessages();
  auto moves = Of(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, mid);
  EXPECT_EQ(At(moves[0].lp).x, 10 - 120);
  EXPECT_TRUE(Of(WM_SETCURSOR).empty());
  // A new capture tells the old one.
  SetCapture(leaf);
  EXPECT_THAT(Messages({WM_CAPTURECHANGED}, mid), ElementsAre(WM_CAPTURECHANGED));
  EXPECT_EQ(Of(WM_CAPTURECHANGED, mid)[0].lp, reinterpret_cast<LPARAM>(leaf));
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Of(WM_CAPTURECHANGED, leaf).size(), 1u);
}

TEST_F(Input, TransparentAndDisabledWindowsPassTheClick) {
  HWND top = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  HWND under = MakeChild(top, 10, 10, 100, 100);
  HWND glass = MakeChild(top, 10, 10, 100, 100);
  SetWindowPos(glass, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetHandler(glass, [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_NCHITTEST) return false;
    *r = HTTRANSPARENT;
    return true;
  });
  HWND off = MakeChild(top, 150, 150, 40, 40, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  KxHeadlessProcessMessages();
  Log().clear();
  KxHeadlessClick(50, 50);
  KxHeadlessClick(160, 160);
  KxHeadlessProcessMessages();
  std::vector<HWND> got;
  for (auto& r : Of(WM_LBUTTONDOWN))
    got.push_back(r.hwnd);
  EXPECT_THAT(got, ElementsAre(under, top));
  EXPECT_TRUE(Of(WM_LBUTTONDOWN, off).empty());
}

// What a mouse hook saw: the message, the window and hit code of its record.
struct HookSaw {
  UINT msg;
  HWND hwnd;
  UINT hit;
};
std::vector<HookSaw> gHookSaw;
HWND gHookForwardTo = nullptr;
LRESULT RecordingMouseHook(int code, WPARAM wp, LPARAM lp) {
  auto* mh = reinterpret_cast<MOUSEHOOKSTRUCT*>(lp);
  if (code == HC_ACTION) gHookSaw.push_back({static_cast<UINT>(wp), mh->hwnd, mh->wHitTestCode});
  // A hook that takes a refused button press hands it to a window of its choice and eats it.
  if (code == HC_ACTION && gHookForwardTo && wp == WM_NCLBUTTONDOWN &&
      mh->wHitTestCode == static_cast<UINT>(HTERROR)) {
    SendMessageW(gHookForwardTo, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    return 1;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// A disabled window (and so every child of it) takes no mouse message and is not activated by a click, nor
// by focusing a child; the mouse hooks still see the message, aimed at it with HTERROR, and it is told of the
// cursor with HTERROR. The capture still gets the mouse over it, and enabled again it takes the click.
TEST_F(Input, ADisabledWindowRefusesTheMouseAndTheFocusButItsHooksSeeTheMouse) {
  HWND other = MakeTop(300, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND top = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  HWND child = MakeChild(top, 10, 10, 100, 100);
  KxHeadlessActivate(other);
  EnableWindow(top, FALSE);
  HHOOK hook = SetWindowsHookExW(WH_MOUSE, RecordingMouseHook, nullptr, GetCurrentThreadId());
  gHookSaw.clear();
  gHookForwardTo = nullptr;
  KxHeadlessProcessMessages();
  Log().clear();
  KxHeadlessMouseMove(50, 50);
  KxHeadlessMouseDown();
  // A look without removing does not see the refused press.
  MSG peeked{};
  EXPECT_FALSE(PeekMessageW(&peeked, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
  KxHeadlessMouseUp();
  KxHeadlessProcessMessages();
  for (HWND h : {top, child})
    EXPECT_THAT(Messages({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN,
                          WM_NCLBUTTONUP, WM_MOUSEACTIVATE},
                         h),
                ElementsAre());
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(SetFocus(child), nullptr);
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_NE(GetFocus(), child);
  std::vector<UINT> hooked, cursors;
  for (const HookSaw& s : gHookSaw) {
    EXPECT_EQ(s.hwnd, top);
    EXPECT_EQ(s.hit, static_cast<UINT>(HTERROR));
    hooked.push_back(s.msg);
  }
  EXPECT_THAT(hooked, ElementsAre(WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP));
  for (const Rec& r : Of(WM_SETCURSOR, top)) {
    EXPECT_EQ(static_cast<SHORT>(LOWORD(static_cast<DWORD>(r.lp))), HTERROR);
    cursors.push_back(HIWORD(static_cast<DWORD>(r.lp)));
  }
  EXPECT_THAT(cursors, ElementsAre(WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP));

  // A hook may hand the press to a window of the disabled one itself.
  gHookForwardTo = child;
  Log().clear();
  KxHeadlessClick(60, 60);
  KxHeadlessProcessMessages();
  EXPECT_EQ(Of(WM_LBUTTONDOWN, child).size(), 1u);
  EXPECT_TRUE(Of(WM_NCLBUTTONUP, top).empty());
  gHookForwardTo = nullptr;

  SetCapture(child);
  Log().clear();
  KxHeadlessMouseMove(70, 70);
  KxHeadlessProcessMessages();
  EXPECT_EQ(Of(WM_MOUSEMOVE, child).size(), 1u);
  ReleaseCapture();

  EnableWindow(top, TRUE);
  Log().clear();
  KxHeadlessClick(50, 50);
  KxHeadlessProcessMessages();
  EXPECT_EQ(Of(WM_LBUTTONDOWN, child).size(), 1u);
  EXPECT_EQ(GetActiveWindow(), top);
  UnhookWindowsHookEx(hook);
}

TEST_F(Input, DoubleClicksNeedTheClassStyleTheTimeAndTheDistance) {
  HWND dbl = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND plain = MakeTop(200, 0, 100, 100, WS_POPUP | WS_VISIBLE, 0, kPlainClass);
  KxHeadlessProcessMessages();
  struct Case {
    const char* name;
    int x;
    int wait; // ms between the clicks
    int dx;   // distance of the second click
    std::vector<UINT> want;
  } cases[] = {
      {"double click", 50, 100, 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
      {"too slow", 50, 600, 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
      {"too far", 50, 100, 10, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
      {"class without double clicks",
       250,
       100,
       0,
       {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
  };
  for (auto& c : cases) {
    clock_.Advance(1000);
    Log().clear();
    KxHeadlessClick(c.x, 50);
    KxHeadlessProcessMessages();
    clock_.Advance(c.wait);
    KxHeadlessClick(c.x + c.dx, 50);
    KxHeadlessProcessMessages();
    HWND h = c.x < 100 ? dbl : plain;
    EXPECT_EQ(Messages({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}, h), c.want) << c.name;
  }
}

TEST_F(Input, ClickActivatesFocusMovesWithKillBeforeSet) {
  HWND a = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND b = MakeTop(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND edit = MakeChild(a, 10, 10, 30, 30);
  EXPECT_EQ(GetActiveWindow(), b);
  Log().clear();
  KxHeadlessClick(50, 50);
  KxHeadlessProcessMessages();
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetForegroundWindow(), a);
  std::vector<std::pair<HWND, UINT>> order;
  for (auto& r : Log())
    if (r.msg == WM_MOUSEACTIVATE || r.msg == WM_NCACTIVATE || r.msg == WM_ACTIVATE ||
        r.msg == WM_KILLFOCUS || r.msg == WM_SETFOCUS || r.msg == WM_LBUTTONDOWN)
      order.emplace_back(r.hwnd, r.msg);
  EXPECT_THAT(order, ElementsAre(std::pair{a, WM_MOUSEACTIVATE}, std::pair{b, WM_NCACTIVATE},
                                 std::pair{b, WM_ACTIVATE}, std::pair{a, WM_NCACTIVATE},
                                 std::pair{a, WM_ACTIVATE}, std::pair{b, WM_KILLFOCUS},
                                 std::pair{a, WM_SETFOCUS}, std::pair{a, WM_LBUTTONDOWN}));
  EXPECT_EQ(LOWORD(static_cast<DWORD>(Of(WM_ACTIVATE, a)[0].wp)), WA_CLICKACTIVE);

  Log().clear();
  EXPECT_EQ(SetFocus(edit), a);
  EXPECT_THAT(Messages({WM_KILLFOCUS, WM_SETFOCUS}), ElementsAre(WM_KILLFOCUS, WM_SETFOCUS));
  EXPECT_EQ(Of(WM_KILLFOCUS)[0].hwnd, a);
  EXPECT_EQ(Of(WM_SETFOCUS)[0].wp, reinterpret_cast<WPARAM>(a));
  // Disabling the focus window takes the focus away.
  EnableWindow(edit, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(IsWindowEnabled(edit));

  // A window that answers MA_ACTIVATEANDEAT is activated but gets no click.
  SetHandler(b, [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_MOUSEACTIVATE) return false;
    *r = MA_ACTIVATEANDEAT;
    return true;
  });
  Log().clear();
  KxHeadlessClick(250, 50);
  KxHeadlessProcessMessages();
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_TRUE(Of(WM_LBUTTONDOWN, b).empty());
  EXPECT_EQ(Of(WM_LBUTTONUP, b).size(), 1u);
}

TEST_F(Input, MouseTrackingReportsLeaveAndHoverOnTheClock) {
  HWND a = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND b = MakeTop(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  KxHeadlessMouseMove(50, 50);
  KxHeadlessProcessMessages();
  TRACKMOUSEEVENT t{sizeof t, TME_LEAVE | TME_HOVER, a, 300};
  ASSERT_TRUE(TrackMouseEvent(&t));
  Log().clear();
  clock_.Advance(299);
  KxHeadlessProcessMessages();
  EXPECT_TRUE(Of(WM_MOUSEHOVER, a).empty());
  clock_.Advance(1);
  KxHeadlessProcessMessages();
  ASSERT_EQ(Of(WM_MOUSEHOVER, a).size(), 1u);
  EXPECT_EQ(At(Of(WM_MOUSEHOVER, a)[0].lp).x, 50);
  clock_.Advance(1000);
  KxHeadlessProcessMessages();
  EXPECT_EQ(Of(WM_MOUSEHOVER, a).size(), 1u); // once per request
  KxHeadlessMouseMove(250, 50);
  KxHeadlessProcessMessages();
  EXPECT_EQ(Of(WM_MOUSELEAVE, a).size(), 1u);
  EXPECT_TRUE(Of(WM_MOUSELEAVE, b).empty());
  // Asking while the mouse is elsewhere gives the leave at once.
  TRACKMOUSEEVENT t2{sizeof t2, TME_LEAVE, a, 0};
  TrackMouseEvent(&t2);
  KxHeadlessProcessMessages();
  EXPECT_EQ(Of(WM_MOUSELEAVE, a).size(), 2u);
}

TEST_F(Input, WheelGoesToTheFocusAndUpToItsParents) {
  HWND top = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND kid = MakeChild(top, 0, 0, 50, 50);
  SetFocus(kid);
  Log().clear();
  KxHeadlessWheel(80, 80, -WHEEL_DELTA);
  KxHeadlessProcessMessages();
  auto w = Of(WM_MOUSEWHEEL);
  ASSERT_EQ(w.size(), 2u); // the child, then its parent through DefWindowProc
  EXPECT_EQ(w[0].hwnd, kid);
  EXPECT_EQ(w[1].hwnd, top);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(w[0].wp), -WHEEL_DELTA);
  EXPECT_EQ(At(w[0].lp).x, 80); // screen coordinates
}

// F1 asks the focused window for help about itself; unanswered, the request climbs to the parent and on
// to the owner of the top-level window, always naming the window that had the key. Ctrl+F1 and other keys
// ask nothing.
TEST_F(Input, F1AsksTheFocusForHelpAndClimbsToParentAndOwner) {
  HWND owner = MakeTop(0, 0, 300, 300, WS_POPUP | WS_VISIBLE);
  HWND top = MakeTop(20, 20, 200, 200, WS_POPUP | WS_VISIBLE);
  SetWindowLongPtrW(top, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  HWND kid = MakeChild(top, 0, 0, 50, 50, WS_CHILD | WS_VISIBLE, 7);
  std::vector<std::pair<HWND, HELPINFO>> seen;
  for (HWND h : {owner, top, kid})
    SetHandler(h, [&](HWND w, UINT msg, WPARAM, LPARAM lp, LRESULT*) {
      if (msg == WM_HELP) seen.emplace_back(w, *reinterpret_cast<const HELPINFO*>(lp));
      return false;
    });
  KxHeadlessMouseMove(30, 40);
  SetFocus(kid);
  struct Case {
    const char* name;
    int modifier;
    int key;
    std::vector<HWND> want;
  } cases[] = {
      {"F1", 0, VK_F1, {kid, top, owner}},
      {"Shift+F1", VK_SHIFT, VK_F1, {kid, top, owner}},
      {"Ctrl+F1", VK_CONTROL, VK_F1, {}},
      {"F2", 0, VK_F2, {}},
  };
  for (auto& c : cases) {
    seen.clear();
    KxHeadlessKey(c.key, c.modifier);
    KxHeadlessProcessMessages();
    ASSERT_EQ(seen.size(), c.want.size()) << c.name;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const HELPINFO& hi = seen[i].second;
      EXPECT_EQ(seen[i].first, c.want[i]) << c.name;
      EXPECT_EQ(hi.cbSize, sizeof(HELPINFO));
      EXPECT_EQ(hi.iContextType, HELPINFO_WINDOW);
      EXPECT_EQ(hi.iCtrlId, 7);
      EXPECT_EQ(hi.hItemHandle, kid);
      EXPECT_EQ(hi.MousePos.x, 30);
      EXPECT_EQ(hi.MousePos.y, 40);
    }
  }
}

// A right-button release in the client area, Shift+F10 and the context-menu key ask for a context menu:
// the window under the pointer or with the focus first, naming itself, with the pointer in screen
// coordinates or -1, -1 for a key; unanswered, the request climbs to the parent but not to the owner of
// a top-level window. A child that answers keeps it; F10 held down asks once; other keys ask nothing.
TEST_F(Input, TheRightButtonAndTheMenuKeysAskForTheContextMenu) {
  HWND owner = MakeTop(0, 0, 300, 300, WS_POPUP | WS_VISIBLE);
  HWND top = MakeTop(20, 20, 200, 200, WS_POPUP | WS_VISIBLE);
  SetWindowLongPtrW(top, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  HWND kid = MakeChild(top, 10, 10, 50, 50);
  HWND answering = MakeChild(top, 100, 100, 50, 50);
  std::vector<std::pair<HWND, Rec>> seen;
  for (HWND h : {owner, top, kid, answering})
    SetHandler(h, [&](HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
      if (msg != WM_CONTEXTMENU) return false;
      seen.emplace_back(w, Rec{w, msg, wp, lp});
      *result = 0;
      return w == answering;
    });
  const LPARAM kKeys = static_cast<LPARAM>(0xFFFFFFFFu);
  struct Case {
    const char* name;
    HWND focus;
    std::function<void()> input;
    std::vector<HWND> want;
    LPARAM point;
  } cases[] = {
      {"right click", kid, [] { KxHeadlessClick(45, 55, VK_RBUTTON); }, {kid, top}, MAKELPARAM(45, 55)},
      {"right click on the parent",
       kid,
       [] { KxHeadlessClick(190, 30, VK_RBUTTON); },
       {top},
       MAKELPARAM(190, 30)},
      {"right click on an answering child",
       kid,
       [] { KxHeadlessClick(125, 125, VK_RBUTTON); },
       {answering},
       MAKELPARAM(125, 125)},
      {"left click", kid, [] { KxHeadlessClick(45, 55); }, {}, 0},
      {"Shift+F10", kid, [] { KxHeadlessKey(VK_F10, VK_SHIFT); }, {kid, top}, kKeys},
      {"Shift+F10 held, Shift let go first",
       kid,
       [] {
         KxHeadlessKeyDown(VK_SHIFT);
         KxHeadlessKeyDown(VK_F10);
         KxHeadlessKeyDown(VK_F10);
         KxHeadlessKeyUp(VK_SHIFT);
         KxHeadlessKeyUp(VK_F10);
       },
       {kid, top},
       kKeys},
      {"menu key", kid, [] { KxHeadlessKey(VK_APPS); }, {kid, top}, kKeys},
      {"menu key on an answering child", answering, [] { KxHeadlessKey(VK_APPS); }, {answering}, kKeys},
      {"F10", kid, [] { KxHeadlessKey(VK_F10); }, {}, 0},
      {"Ctrl+F10", kid, [] { KxHeadlessKey(VK_F10, VK_CONTROL); }, {}, 0},
      {"Shift+F2", kid, [] { KxHeadlessKey(VK_F2, VK_SHIFT); }, {}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetFocus(c.focus);
    KxHeadlessProcessMessages();
    seen.clear();
    c.input();
    KxHeadlessProcessMessages();
    ASSERT_EQ(seen.size(), c.want.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].first, c.want[i]);
      EXPECT_EQ(seen[i].second.wp, reinterpret_cast<WPARAM>(c.want[0])) << "the window asked first";
      EXPECT_EQ(seen[i].second.lp, c.point);
    }
  }
}

TEST_F(Input, KeyStateFollowsTheMessagesAndTheLayoutMakesCharacters) {
  HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  SetFocus(h);
  SHORT seenShift = 0;
  SetHandler(h, [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    if (msg == WM_KEYDOWN && wp == static_cast<WPARAM>('A')) seenShift = GetKeyState(VK_SHIFT);
    return false;
  });
  KxHeadlessKeyDown(VK_SHIFT);
  KxHeadlessKey('A');
  EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0); // now, before the messages are read
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  KxHeadlessProcessMessages();
  EXPECT_NE(seenShift & 0x8000, 0);
  KxHeadlessKeyUp(VK_SHIFT);
  KxHeadlessProcessMessages();
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);

  BYTE keys[256] = {};
  WCHAR buf[4];
  struct Case {
    UINT vk;
    BYTE shift, ctrl, caps;
    int n;
    WCHAR want;
  } cases[] = {
      {'A', 0, 0, 0, 1, u'a'},    {'A', 0x80, 0, 0, 1, u'A'},
      {'A', 0, 0, 1, 1, u'A'},    {'A', 0x80, 0, 1, 1, u'a'},
      {'1', 0x80, 0, 0, 1, u'!'}, {VK_OEM_2, 0, 0, 0, 1, u'/'},
      {'C', 0, 0x80, 0, 1, 3},    {VK_RETURN, 0, 0, 0, 1, u'\r'},
      {VK_LEFT, 0, 0, 0, 0, 0},   {VK_NUMPAD0 + 7, 0, 0, 0, 1, u'7'},
  };
  for (auto& c : cases) {
    keys[VK_SHIFT] = c.shift;
    keys[VK_CONTROL] = c.ctrl;
    keys[VK_CAPITAL] = c.caps;
    int n = ToUnicode(c.vk, 0, keys, buf, 4, 0);
    EXPECT_EQ(n, c.n) << c.vk;
    if (n == 1) {
      EXPECT_EQ(buf[0], c.want) << c.vk;
    }
  }
  EXPECT_EQ(VkKeyScanW(u'?'), 0x100 | VK_OEM_2);
  EXPECT_EQ(VkKeyScanW(u'z'), 'Z');
  EXPECT_EQ(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC), 0x1Cu);
  EXPECT_EQ(MapVirtualKeyW(0x1C, MAPVK_VSC_TO_VK), static_cast<UINT>(VK_RETURN));
  EXPECT_EQ(MapVirtualKeyW('Q', MAPVK_VK_TO_CHAR), static_cast<UINT>('Q'));
}

// Swapped buttons: a press of the physical left button is the right button's (its messages and the
// queue's key state), while the asynchronous state reads the physical one; SwapMouseButton tells the
// setting it replaced.
TEST_F(Input, SwappedButtonsGiveTheOtherButtonsMessagesButThePhysicalAsyncState) {
  HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  KxHeadlessProcessMessages();
  struct Case {
    BOOL swapped;
    int physical;
    UINT down;
    int logical;
  } cases[] = {{FALSE, VK_LBUTTON, WM_LBUTTONDOWN, VK_LBUTTON},
               {TRUE, VK_LBUTTON, WM_RBUTTONDOWN, VK_RBUTTON},
               {TRUE, VK_RBUTTON, WM_LBUTTONDOWN, VK_LBUTTON}};
  EXPECT_FALSE(SwapMouseButton(FALSE));
  for (auto& c : cases) {
    SCOPED_TRACE(c.physical + (c.swapped ? 100 : 0));
    SwapMouseButton(c.swapped);
    EXPECT_EQ(KxMouseButtonsSwapped(), c.swapped);
    Log().clear();
    KxHeadlessMouseMove(50, 50);
    KxHeadlessMouseDown(c.physical);
    EXPECT_NE(GetAsyncKeyState(c.physical) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(c.logical == c.physical ? VK_MBUTTON : c.logical) & 0x8000, 0);
    KxHeadlessProcessMessages();
    EXPECT_NE(GetKeyState(c.logical) & 0x8000, 0);
    ASSERT_EQ(Of(c.down, h).size(), 1u);
    KxHeadlessMouseUp(c.physical);
    KxHeadlessProcessMessages();
    EXPECT_EQ(GetKeyState(c.logical) & 0x8000, 0);
  }
  EXPECT_TRUE(SwapMouseButton(FALSE));
}

// The thread's layout translates as ToAscii does; a layout that is not installed gives nothing.
TEST_F(Input, ToAsciiExOnTheThreadLayoutMatchesToAscii) {
  const HKL us = GetKeyboardLayout(0);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(us), 0x04090409u);
  EXPECT_EQ(GetKeyboardLayout(1234), us); // every thread has it
  // Worked by hand from the United States layout.
  struct Case {
    UINT vk;
    BYTE shift, caps;
    int n;
    WORD want;
  } const cases[] = {
      {'K', 0, 0, 1, u'k'},
      {'K', 0x80, 0, 1, u'K'},
      {'K', 0, 1, 1, u'K'},
      {'K', 0x80, 1, 1, u'k'},
      {'7', 0, 0, 1, u'7'},
      {'7', 0, 1, 1, u'7'},
      {'7', 0x80, 0, 1, u'&'},
      {'2', 0x80, 0, 1, u'@'},
      {VK_OEM_1, 0, 0, 1, u';'},
      {VK_OEM_1, 0x80, 0, 1, u':'},
      {VK_OEM_COMMA, 0x80, 0, 1, u'<'},
      {0xDE, 0x80, 0, 1, u'"'},
      {VK_F5, 0, 0, 0, 0xFFFF},
      {VK_LEFT, 0x80, 0, 0, 0xFFFF},
  };
  BYTE keys[256] = {};
  for (const Case& c : cases) {
    keys[VK_SHIFT] = c.shift;
    keys[VK_CAPITAL] = c.caps;
    const UINT scan = MapVirtualKeyW(c.vk, MAPVK_VK_TO_VSC);
    WORD ex = 0xFFFF, plain = 0xFFFF;
    EXPECT_EQ(ToAsciiEx(c.vk, scan, keys, &ex, 0, us), c.n) << c.vk;
    EXPECT_EQ(ToAscii(c.vk, scan, keys, &plain, 0), c.n) << c.vk;
    EXPECT_EQ(ex, c.want) << c.vk;
    EXPECT_EQ(plain, c.want) << c.vk;
  }
  WORD ch = 0xFFFF;
  EXPECT_EQ(ToAsciiEx('K', 0x25, keys, &ch, 0, reinterpret_cast<HKL>(std::uintptr_t{0x04070407})), 0);
  EXPECT_EQ(ch, 0xFFFF);
}

TEST_F(Input, CursorsComeFromTheClassAndTheSystem) {
  HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), hand);
  EXPECT_EQ(KxSystemCursorId(hand), 32649);
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
  SetHandler(h, [hand](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
    if (msg != WM_SETCURSOR || LOWORD(static_cast<DWORD>(lp)) != HTCLIENT) return false;
    SetCursor(hand);
    *r = TRUE;
    return true;
  });
  KxHeadlessMouseMove(50, 50);
  KxHeadlessProcessMessages();
  EXPECT_EQ(GetCursor(), hand);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 50);
  BYTE andPlane[4 * 4] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  BYTE xorPlane[4 * 4] = {};
  HCURSOR own = CreateCursor(nullptr, 1, 1, 16, 4, andPlane, xorPlane);
  ASSERT_NE(own, nullptr);
  KxRegisterCursor(reinterpret_cast<HINSTANCE>(1), u"Drag", own);
  EXPECT_EQ(LoadCursorW(reinterpret_cast<HINSTANCE>(1), u"DRAG"), own);
  KxRegisterCursor(reinterpret_cast<HINSTANCE>(1), u"Drag", nullptr);
  EXPECT_TRUE(DestroyCursor(own));
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(CreateCaret(h, nullptr, 2, 14));
  EXPECT_TRUE(ShowCaret(h));
  EXPECT_FALSE(ShowCaret(h)); // shown already
  SetCaretPos(3, 4);
  POINT cp;
  GetCaretPos(&cp);
  EXPECT_EQ(cp.y, 4);
  EXPECT_TRUE(DestroyCaret());
}

TEST_F(Input, TheCaretIsDrawnBlinksAndStepsAsideForPainting) {
  HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  KxHeadlessProcessMessages();
  const COLORREF bg = GetSysColor(COLOR_WINDOW), inverted = bg ^ 0xFFFFFF;
  auto at = [h](int x) { return KxHeadlessWindowPixel(h, x, 10); };
  ASSERT_EQ(at(10), bg);
  ASSERT_TRUE(CreateCaret(h, nullptr, 2, 14));
  SetCaretPos(10, 5);
  EXPECT_EQ(at(10), bg); // made hidden
  ShowCaret(h);
  EXPECT_EQ(at(10), inverted);
  EXPECT_EQ(at(12), bg); // two pixels wide
  struct Step {
    int advance;
    COLORREF want;
  } blink[] = {{static_cast<int>(GetCaretBlinkTime()) - 1, inverted},
               {1, bg},
               {static_cast<int>(GetCaretBlinkTime()), inverted}};
  for (auto& s : blink) {
    clock_.Advance(s.advance);
    KxHeadlessProcessMessages();
    EXPECT_EQ(at(10), s.want);
  }
  // Painting the window hides the caret around BeginPaint / EndPaint and shows it again after.
  InvalidateRect(h, nullptr, TRUE);
  KxHeadlessProcessMessages();
  EXPECT_EQ(at(10), inverted);
  SetCaretPos(30, 5);
  EXPECT_EQ(at(10), bg);
  EXPECT_EQ(at(30), inverted);
  HideCaret(h);
  EXPECT_EQ(at(30), bg);
  clock_.Advance(5000);
  KxHeadlessProcessMessages();
  EXPECT_EQ(at(30), bg); // no blinking while hidden
  EXPECT_TRUE(DestroyCaret());
  EXPECT_FALSE(ShowCaret(h));
}

// Each thread has a caret of its own: another thread's calls neither move, hide, undraw nor take it.
TEST_F(Input, TwoThreadsKeepTheirOwnCaretsPositionAndVisibility) {
  HWND a = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  KxHeadlessProcessMessages();
  const COLORREF bg = GetSysColor(COLOR_WINDOW), inverted = bg ^ 0xFFFFFF;
  ASSERT_TRUE(CreateCaret(a, nullptr, 2, 14));
  SetCaretPos(10, 5);
  ShowCaret(a);
  ASSERT_EQ(KxHeadlessWindowPixel(a, 10, 10), inverted);
  const DWORD mainThread = GetCurrentThreadId();
  std::thread other([&] {
    HWND b = MakeTop(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    EXPECT_FALSE(CreateCaret(a, nullptr, 2, 14)); // not a window of this thread
    POINT p{-1, -1};
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 0); // no caret here yet
    EXPECT_FALSE(HideCaret(a));
    EXPECT_TRUE(CreateCaret(b, nullptr, 3, 10));
    SetCaretPos(40, 20);
    EXPECT_TRUE(ShowCaret(b));
    EXPECT_EQ(KxHeadlessWindowPixel(b, 41, 25), inverted);
    EXPECT_TRUE(HideCaret(b));
    EXPECT_EQ(KxHeadlessWindowPixel(b, 41, 25), bg);
    SetCaretBlinkTime(GetCaretBlinkTime());
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 20);
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(DestroyCaret()); // only its own, and that is gone
    PostThreadMessageW(mainThread, WM_APP, 0, 0);
  });
  // This thread answers what the other one sends its window (the activation moving) until it is done.
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) && !(m.hwnd == nullptr && m.message == WM_APP))
    DispatchMessageW(&m);
  other.join();
  POINT p{};
  GetCaretPos(&p);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 5);
  EXPECT_EQ(KxHeadlessWindowPixel(a, 10, 10), inverted); // still shown
  EXPECT_TRUE(HideCaret(a));
  EXPECT_EQ(KxHeadlessWindowPixel(a, 10, 10), bg);
  EXPECT_TRUE(DestroyCaret());
}

// DragDetect takes the scripted steps one at a time while it waits; a script that runs out releases the
// button. Drag size 4 and a press at (50, 50): the drag rectangle holds x and y from 48 to 51 (worked by
// hand: 4 wide and high, centred as 50 - 4 / 2 to 50 - 4 / 2 + 4, the right and bottom edges outside).
TEST_F(Input, DragDetectStartsOnceThePointerLeavesTheDragRectangle) {
  enum Kind { Move, Escape, Up };
  struct Step {
    Kind kind;
    int x = 0, y = 0;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    BOOL started;
    size_t taken; // steps taken when it returns; one more than the script: the release
  };
  const Case kCases[] = {
      {"one pixel at a time to the right", {{Move, 51, 50}, {Move, 52, 50}}, TRUE, 2},
      {"to the left", {{Move, 49, 50}, {Move, 48, 50}, {Move, 47, 50}}, TRUE, 3},
      {"down", {{Move, 50, 51}, {Move, 50, 52}}, TRUE, 2},
      {"up", {{Move, 50, 48}, {Move, 50, 47}}, TRUE, 2},
      {"the four corners inside, then out on both axes",
       {{Move, 48, 48}, {Move, 51, 51}, {Move, 48, 51}, {Move, 51, 48}, {Move, 52, 52}},
       TRUE,
       5},
      {"out above while inside across", {{Move, 51, 51}, {Move, 49, 47}}, TRUE, 2},
      {"out left while inside down", {{Move, 47, 51}}, TRUE, 1},
      {"inside, then the button up", {{Move, 51, 51}, {Move, 48, 48}, {Up}}, FALSE, 3},
      {"inside, then Escape", {{Move, 51, 50}, {Escape}, {Move, 60, 60}}, FALSE, 2},
      {"the button up before any move", {{Up}}, FALSE, 1},
  };
  HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  SetFocus(h);
  for (const Case& C : kCases) {
    KxHeadlessMouseMove(50, 50);
    KxHeadlessMouseDown();
    KxHeadlessProcessMessages();
    size_t taken = 0;
    KxHeadlessSetIdleHandler([&] {
      if (taken == C.steps.size()) {
        ++taken;
        KxHeadlessMouseUp();
        return;
      }
      const Step& S = C.steps[taken++];
      if (S.kind == Move) KxHeadlessMouseMove(S.x, S.y);
      if (S.kind == Escape) KxHeadlessKeyDown(VK_ESCAPE);
      if (S.kind == Up) KxHeadlessMouseUp();
    });
    EXPECT_EQ(DragDetect(h, POINT{50, 50}), C.started) << C.name;
    EXPECT_EQ(taken, C.taken) << C.name;
    KxHeadlessSetIdleHandler(nullptr);
    KxHeadlessKeyUp(VK_ESCAPE);
    KxHeadlessMouseUp();
    KxHeadlessProcessMessages();
  }
}

// The active window, told it is leaving, destroys the window about to be activated (a pop-up that goes when
// its owner loses the activation): no window is active then.
TEST_F(Input, AWindowDestroyedByTheOneLeavingIsNotActivated) {
  HWND a = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND b = MakeTop(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  SetActiveWindow(a);
  ASSERT_EQ(GetActiveWindow(), a);
  SetHandler(a, [b](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    if (msg == WM_ACTIVATE && LOWORD(static_cast<DWORD>(wp)) == WA_INACTIVE) DestroyWindow(b);
    return false;
  });
  SetActiveWindow(b);
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

// A modal window over a disabled owner goes (hidden or destroyed): the disabled owner is passed over, so that
// enabling it and activating it again, as a modal loop ends, gives it the activation and the focus.
TEST_F(Input, TheActivationPassesOverADisabledWindow) {
  for (bool destroy : {false, true}) {
    HWND owner = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    HWND modal = MakeTop(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    SetActiveWindow(modal);
    EnableWindow(owner, FALSE);
    ASSERT_EQ(GetActiveWindow(), modal);
    if (destroy)
      DestroyWindow(modal);
    else
      ShowWindow(modal, SW_HIDE);
    EXPECT_NE(GetActiveWindow(), owner) << destroy;
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
    EXPECT_EQ(GetActiveWindow(), owner) << destroy;
    EXPECT_EQ(GetFocus(), owner) << destroy;
    DestroyWindow(owner);
    if (!destroy) DestroyWindow(modal);
  }
}

TEST_F(Input, WindowManagerChangesRunOnTheWindowsOwnThread) {
  HWND a = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND b = MakeTop(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  DWORD movedOn = 0, activatedOn = 0;
  SetHandler(a, [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    if (msg == WM_WINDOWPOSCHANGING) movedOn = GetCurrentThreadId();
    if (msg == WM_ACTIVATE && LOWORD(static_cast<DWORD>(wp)) != WA_INACTIVE)
      activatedOn = GetCurrentThreadId();
    return false;
  });
  std::thread display([&] {
    kxwin::SinkMoved(a, RECT{10, 20, 110, 140});
    kxwin::SinkActivated(a);
    kxwin::SinkCloseRequest(b);
  });
  display.join();
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 0); // nothing happens behind the owner's back
  KxHeadlessProcessMessages();
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 140);
  EXPECT_EQ(movedOn, GetCurrentThreadId());
  EXPECT_EQ(activatedOn, GetCurrentThreadId());
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_FALSE(IsWindow(b)); // SC_CLOSE, WM_CLOSE, DestroyWindow
}

} // namespace
