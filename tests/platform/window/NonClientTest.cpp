// What a window that draws its own frame relies on: the window-procedure hook sees every window come and
// go, the non-client mouse messages, the caption's double click, Alt+Space and the system menu, and the
// states of the scroll-bar parts.
#include <gmock/gmock.h>

#include <array>

#include "platform/window/StdWindowClasses.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;
using ::testing::ElementsAre;

namespace {

class NonClient : public WindowTest {
 protected:
  void TearDown() override {
    if (hook_) UnhookWindowsHookEx(hook_);
    WindowTest::TearDown();
  }
  // A point of the caption, left of its buttons, whatever the window's state.
  static POINT Caption(HWND h) {
    POINT p{60, -GetSystemMetrics(SM_CYCAPTION) / 2};
    ClientToScreen(h, &p);
    return p;
  }
  static std::vector<WPARAM> SysCommands(HWND h) {
    std::vector<WPARAM> out;
    for (const Rec& r : Of(WM_SYSCOMMAND, h))
      out.push_back(r.wp);
    return out;
  }
  HHOOK hook_ = nullptr;
};

std::vector<std::pair<HWND, UINT>> gSeen;

LRESULT SeeCreateAndDestroy(int code, WPARAM wp, LPARAM lp) {
  auto* c = reinterpret_cast<CWPSTRUCT*>(lp);
  if (c->message == WM_CREATE || (c->message == WM_DESTROY && c->wParam == 0))
    gSeen.emplace_back(c->hwnd, c->message);
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(NonClient, TheWindowProcedureHookSeesEveryWindowCreatedAndDestroyed) {
  gSeen.clear();
  KxRegisterStdWindowClasses();
  hook_ = SetWindowsHookExW(WH_CALLWNDPROC, SeeCreateAndDestroy, nullptr, GetCurrentThreadId());
  HWND top = MakeTop(0, 0, 200, 200, WS_OVERLAPPEDWINDOW);
  HWND child = MakeChild(top, 0, 0, 50, 50);
  HWND button = CreateWindowExW(0, WC_BUTTON, u"OK", WS_CHILD | BS_PUSHBUTTON, 0, 60, 80, 24, top, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  DestroyWindow(top);
  // A window gets WM_DESTROY before its children.
  EXPECT_THAT(gSeen, ElementsAre(std::pair{top, WM_CREATE}, std::pair{child, WM_CREATE},
                                 std::pair{button, WM_CREATE}, std::pair{top, WM_DESTROY},
                                 std::pair{child, WM_DESTROY}, std::pair{button, WM_DESTROY}));
}

TEST_F(NonClient, CaptionDoubleClickMaximizesOrRestoresThroughTheSystemCommand) {
  struct Case {
    const char* what;
    DWORD style;
    int show;       // the state before the double click
    bool onCaption; // else in the client area
    WPARAM command; // the WM_SYSCOMMAND that follows (0: none)
    bool zoomedAfter;
  };
  const DWORD noMax = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;
  const Case kCases[] = {
      {"a normal window maximizes", WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, true, SC_MAXIMIZE, true},
      {"a maximized window restores", WS_OVERLAPPEDWINDOW, SW_SHOWMAXIMIZED, true, SC_RESTORE, false},
      {"no maximize box: nothing", noMax, SW_SHOWNORMAL, true, 0, false},
      {"the client area: nothing", WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, false, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    HWND h = MakeTop(100, 100, 300, 200, c.style, 0, kRecClass, u"Frame");
    ShowWindow(h, c.show);
    KxHeadlessProcessMessages();
    Log().clear();
    POINT p = Caption(h);
    if (!c.onCaption) {
      p = POINT{20, 20};
      ClientToScreen(h, &p);
    }
    KxHeadlessDoubleClick(p.x, p.y);
    KxHeadlessProcessMessages();
    if (c.onCaption) {
      EXPECT_FALSE(Of(WM_NCHITTEST, h).empty());
      std::vector<std::pair<UINT, WPARAM>> nc;
      for (const Rec& r : Log())
        if (r.hwnd == h && r.msg >= WM_NCLBUTTONDOWN && r.msg <= WM_NCLBUTTONDBLCLK)
          nc.emplace_back(r.msg, r.wp);
      const WPARAM cap = static_cast<WPARAM>(HTCAPTION);
      // The last release lands where the window no longer has its caption.
      ASSERT_GE(nc.size(), 3u);
      EXPECT_THAT(std::vector(nc.begin(), nc.begin() + 3),
                  ElementsAre(std::pair{WM_NCLBUTTONDOWN, cap}, std::pair{WM_NCLBUTTONUP, cap},
                              std::pair{WM_NCLBUTTONDBLCLK, cap}));
    }
    EXPECT_EQ(SysCommands(h), c.command ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{});
    EXPECT_EQ(IsZoomed(h) != FALSE, c.zoomedAfter);
    DestroyWindow(h);
  }
}

// Alt+Space opens the system menu (WM_SYSCOMMAND SC_KEYMENU, the space in LParam) under the caption; its
// items follow the window's state, and the command chosen comes back as a posted WM_SYSCOMMAND.
TEST_F(NonClient, AltSpaceTracksTheSystemMenuAndPostsTheChosenCommand) {
  HWND h = MakeTop(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, kRecClass, u"Frame");
  SetFocus(h);
  HMENU sys = GetSystemMenu(h, FALSE);
  struct Case {
    const char* what;
    int key;                      // the mnemonic pressed in the menu
    UINT restore, maximize, size; // the item states while the menu is open
    WPARAM chosen;
    bool zoomedAfter;
  };
  const Case kCases[] = {
      {"normal: Maximize", 'X', MF_GRAYED, MF_ENABLED, MF_ENABLED, SC_MAXIMIZE, true},
      {"maximized: Restore", 'R', MF_ENABLED, MF_GRAYED, MF_GRAYED, SC_RESTORE, false},
      {"a grayed item is not chosen; Escape closes", 'R', MF_GRAYED, MF_ENABLED, MF_ENABLED, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    UINT restore = 99, maximize = 99, size = 99;
    bool keyed = false;
    KxHeadlessSetIdleHandler([&] {
      if (keyed) {
        KxHeadlessKey(VK_ESCAPE);
        return;
      }
      restore = GetMenuState(sys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED;
      maximize = GetMenuState(sys, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED;
      size = GetMenuState(sys, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED;
      KxHeadlessKey(c.key);
      keyed = true;
    });
    Log().clear();
    KxHeadlessKey(VK_SPACE, VK_MENU);
    KxHeadlessProcessMessages();
    KxHeadlessSetIdleHandler(nullptr);
    EXPECT_EQ(restore, c.restore);
    EXPECT_EQ(maximize, c.maximize);
    EXPECT_EQ(size, c.size);
    ASSERT_FALSE(Of(WM_SYSCOMMAND, h).empty());
    EXPECT_EQ(Of(WM_SYSCOMMAND, h)[0].wp, SC_KEYMENU);
    EXPECT_EQ(Of(WM_SYSCOMMAND, h)[0].lp, ' ');
    ASSERT_FALSE(Of(WM_INITMENU, h).empty());
    EXPECT_EQ(Of(WM_INITMENU, h)[0].wp, reinterpret_cast<WPARAM>(sys));
    std::vector<WPARAM> want{SC_KEYMENU};
    if (c.chosen) want.push_back(c.chosen);
    EXPECT_EQ(SysCommands(h), want);
    EXPECT_EQ(IsZoomed(h) != FALSE, c.zoomedAfter);
  }
  // The system menu tracked by hand returns the command chosen instead of sending it.
  KxHeadlessSetIdleHandler([] { KxHeadlessKey('C'); });
  Log().clear();
  EXPECT_EQ(static_cast<WPARAM>(TrackPopupMenuEx(sys, TPM_RETURNCMD | TPM_BOTTOMALIGN, 150, 150, h, nullptr)),
            SC_CLOSE);
  KxHeadlessProcessMessages();
  EXPECT_TRUE(Of(WM_SYSCOMMAND, h).empty());
  EXPECT_TRUE(IsWindow(h));
}

// A window keeps the icons it is given: the small one, else the big one, stands for ICON_SMALL2; a right
// click on the caption asks the window for its context menu at the cursor.
TEST_F(NonClient, IconsAreKeptAndARightClickOnTheCaptionAsksForTheContextMenu) {
  HWND h = MakeTop(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, kRecClass, u"Frame");
  HICON big = LoadIconW(nullptr, IDI_APPLICATION), small = LoadIconW(nullptr, IDI_INFORMATION);
  ASSERT_NE(big, small);
  EXPECT_EQ(SendMessageW(h, WM_GETICON, 2, 0), 0);
  EXPECT_EQ(SendMessageW(h, WM_SETICON, 1, reinterpret_cast<LPARAM>(big)), 0);
  EXPECT_EQ(SendMessageW(h, WM_GETICON, 2, 0), reinterpret_cast<LRESULT>(big)) << "the big one stands in";
  EXPECT_EQ(SendMessageW(h, WM_GETICON, 0, 0), 0);
  SendMessageW(h, WM_SETICON, 0, reinterpret_cast<LPARAM>(small));
  EXPECT_EQ(SendMessageW(h, WM_GETICON, 2, 0), reinterpret_cast<LRESULT>(small));
  EXPECT_EQ(SendMessageW(h, WM_GETICON, 1, 0), reinterpret_cast<LRESULT>(big));
  Log().clear();
  const POINT p = Caption(h);
  KxHeadlessClick(p.x, p.y, VK_RBUTTON);
  KxHeadlessProcessMessages();
  ASSERT_EQ(Of(WM_CONTEXTMENU, h).size(), 1u);
  EXPECT_EQ(Of(WM_CONTEXTMENU, h)[0].wp, reinterpret_cast<WPARAM>(h));
  EXPECT_EQ(Of(WM_CONTEXTMENU, h)[0].lp, MAKELPARAM(p.x, p.y));
}

TEST_F(NonClient, ScrollBarInfoGivesEachPartItsState) {
  using States = std::array<DWORD, 6>; // the bar, up arrow, page up, thumb, page down, down arrow
  constexpr DWORD U = STATE_SYSTEM_UNAVAILABLE, I = STATE_SYSTEM_INVISIBLE;
  struct Case {
    const char* what;
    UINT page;
    UINT disable; // ESB_ flags
    States want;
  };
  const Case kCases[] = {
      {"scrolling, all enabled", 10, ESB_ENABLE_BOTH, {0, 0, 0, 0, 0, 0}},
      {"up arrow disabled", 10, ESB_DISABLE_LTUP, {0, U, 0, 0, 0, 0}},
      {"down arrow disabled", 10, ESB_DISABLE_RTDN, {0, 0, 0, 0, 0, U}},
      {"bar disabled: no thumb", 10, ESB_DISABLE_BOTH, {U, U, I, I, I, U}},
      {"nothing to scroll", 100, ESB_ENABLE_BOTH, {U, U, I, I, I, U}},
  };
  HWND h = MakeTop(0, 0, 200, 216, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SCROLLINFO si{sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, 99, c.page, 0, 0};
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    EnableScrollBar(h, SB_VERT, c.disable);
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetScrollBarInfo(h, OBJID_VSCROLL, &info));
    EXPECT_EQ(std::to_array(info.rgstate), c.want);
  }
  // While the mouse holds a part down, that part is pressed.
  EnableScrollBar(h, SB_VERT, ESB_ENABLE_BOTH);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 10, 0, 0};
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  KxHeadlessProcessMessages();
  const int sb = GetSystemMetrics(SM_CXVSCROLL), x = 200 - sb / 2;
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  GetScrollBarInfo(h, OBJID_VSCROLL, &info);
  struct Press {
    int y;
    int part;
  };
  const Press kPresses[] = {{3, 1}, {216 - 3, 5}, {(info.xyThumbTop + info.xyThumbBottom) / 2, 3}, {150, 4}};
  for (const Press& p : kPresses) {
    SCOPED_TRACE(p.part);
    States held{};
    KxHeadlessSetIdleHandler([&] {
      SCROLLBARINFO now{};
      now.cbSize = sizeof now;
      GetScrollBarInfo(h, OBJID_VSCROLL, &now);
      held = std::to_array(now.rgstate);
      KxHeadlessMouseUp();
    });
    KxHeadlessMouseMove(x, p.y);
    KxHeadlessMouseDown();
    KxHeadlessProcessMessages();
    KxHeadlessSetIdleHandler(nullptr);
    States want{};
    want[static_cast<std::size_t>(p.part)] = STATE_SYSTEM_PRESSED;
    EXPECT_EQ(held, want);
    GetScrollBarInfo(h, OBJID_VSCROLL, &info);
    EXPECT_EQ(info.rgstate[p.part], 0u) << "released";
    SetScrollPos(h, SB_VERT, 0, TRUE);
  }
}

} // namespace
