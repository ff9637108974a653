// Popup menus: the item calls, and TrackPopupMenu's loop driven by scripted keys and clicks.
#include <gmock/gmock.h>

#include <string>
#include <utility>

#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUserModule.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;
using ::testing::ElementsAre;

namespace {

// Checks popup menus in two ways: by calling the item functions on a menu that is not shown, and
// by running TrackPopupMenu with scripted input. TrackPopupMenu returns only when the menu closes,
// so a test installs an idle handler first, and the menu's loop calls it for the next key, mouse
// move or click. The test then compares the returned command with the messages logged for the
// owner window. The fixture's menu handle lives until teardown, so a test that destroys that menu
// itself has to clear the handle.
class Menus : public WindowTest {
 protected:
  // Destroying a menu also destroys the submenus attached to it, so tests free no submenu they
  // have appended. This runs before the base teardown.
  void TearDown() override {
    if (menu_) DestroyMenu(menu_);
    WindowTest::TearDown();
  }
  // Tests address these items by position as well as by id: Open is 0, the separator 1, the grayed
  // Print 2 and Exit 3. A submenu appended afterwards lands at position 4. Call this once per
  // test, because a second call would overwrite the only handle TearDown frees.
  HMENU Build() {
    menu_ = CreatePopupMenu();
    AppendMenuW(menu_, MF_STRING, 101, u"&Open");
    AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu_, MF_STRING | MF_GRAYED, 102, u"&Print");
    AppendMenuW(menu_, MF_STRING, 103, u"E&xit\tAlt+F4");
    return menu_;
  }
  HMENU menu_ = nullptr;
};

TEST_F(Menus, ItemsCanBeReadChangedCheckedAndDisabled) {
  HMENU m = Build();
  EXPECT_EQ(GetMenuItemCount(m), 4);
  EXPECT_EQ(GetMenuItemID(m, 3), 103u);
  // The return value is the state before the call, so MF_GRAYED comes back although the item is
  // now enabled.
  EXPECT_EQ(EnableMenuItem(m, 102, MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  EXPECT_EQ(CheckMenuItem(m, 101, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(GetMenuState(m, 101, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // An unknown id gives -1, which differs from MF_UNCHECKED (0), the answer for an item that
  // exists but was not checked.
  EXPECT_EQ(CheckMenuItem(m, 999, MF_CHECKED), static_cast<DWORD>(-1));
  MENUITEMINFOW mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
  char16_t buf[32];
  mi.dwTypeData = buf;
  mi.cch = 32;
  // TRUE makes 3 a position, while the later SetMenuItemInfoW call passes FALSE and the id 103.
  // The text comes back whole, with its ampersand, tab and shortcut.
  ASSERT_TRUE(GetMenuItemInfoW(m, 3, TRUE, &mi));
  EXPECT_EQ(String(buf), u"E&xit\tAlt+F4");
  EXPECT_EQ(mi.wID, 103u);
  // With the mask narrowed to the text, the id and state still held in mi from the read are not
  // written back.
  mi.fMask = MIIM_STRING;
  mi.dwTypeData = const_cast<LPWSTR>(u"&Quit");
  EXPECT_TRUE(SetMenuItemInfoW(m, 103, FALSE, &mi));
  // The length counts the ampersand: "&Quit" is 5 characters.
  EXPECT_EQ(GetMenuStringW(m, 103, buf, 32, MF_BYCOMMAND), 5);
  // Items inside submenus are found by command.
  HMENU sub = CreatePopupMenu();
  AppendMenuW(sub, MF_STRING, 201, u"Deep");
  AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"More");
  EXPECT_EQ(CheckMenuItem(m, 201, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(GetSubMenu(m, 4), sub);
  EXPECT_TRUE(ModifyMenuW(m, 0, MF_BYPOSITION | MF_STRING, 105, u"New"));
  EXPECT_EQ(GetMenuItemID(m, 0), 105u);
  EXPECT_TRUE(DeleteMenu(m, 4, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub)); // deleted with its item
  // FALSE asks for the window's own system menu instead of resetting it. Close is its last item,
  // hence count - 1.
  HMENU sys = GetSystemMenu(MakeTop(0, 0, 10, 10, WS_POPUP), FALSE);
  EXPECT_EQ(GetMenuItemID(sys, GetMenuItemCount(sys) - 1), static_cast<UINT>(SC_CLOSE));
}

TEST_F(Menus, TheDefaultItemIsFoundByIdOrPlaceSkippingDisabledOnesAndIntoSubmenus) {
  HMENU m = Build();
  HMENU sub = CreatePopupMenu();
  AppendMenuW(sub, MF_STRING, 201, u"Deep");
  AppendMenuW(sub, MF_STRING, 202, u"Deeper");
  AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"More"); // position 4
  constexpr UINT kNone = static_cast<UINT>(-1);
  EXPECT_EQ(GetMenuDefaultItem(m, FALSE, 0), kNone) << "none yet";
  struct Case {
    const char* what;
    UINT item, byPos; // the default item set on m, by id or place
    UINT subDefault;  // the submenu's default item (its id), 0 for none
    UINT flags, byPosAsked, want;
  };
  // The wanted value is an id or a position, depending on byPosAsked. With item 103 as default the
  // answer is 103 by id and 3 by place. With 202 as the submenu's default, going into the popup
  // gives 202 or its place there, 1; if the submenu has no default, the answer falls back to the
  // parent item at 4.
  const Case kCases[] = {
      {"by id", 103, FALSE, 0, 0, FALSE, 103},
      {"by place", 103, FALSE, 0, 0, TRUE, 3},
      {"set by place", 0, TRUE, 0, 0, FALSE, 101},
      {"a grayed one", 102, FALSE, 0, 0, FALSE, kNone},
      {"a grayed one, asked for", 102, FALSE, 0, GMDI_USEDISABLED, TRUE, 2},
      {"a submenu's item, not gone into", 4, TRUE, 202, 0, TRUE, 4},
      {"into the submenu", 4, TRUE, 202, GMDI_GOINTOPOPUPS, FALSE, 202},
      {"into the submenu, by place", 4, TRUE, 202, GMDI_GOINTOPOPUPS, TRUE, 1},
      {"a submenu without a default item", 4, TRUE, 0, GMDI_GOINTOPOPUPS, TRUE, 4},
  };
  for (const Case& c : kCases) {
    ASSERT_TRUE(SetMenuDefaultItem(m, c.item, c.byPos)) << c.what;
    // An item of -1 clears the default. Without it the last row would still find 202 from the row
    // before and get 1 instead of 4.
    SetMenuDefaultItem(sub, c.subDefault ? c.subDefault : kNone, FALSE);
    EXPECT_EQ(GetMenuDefaultItem(m, c.byPosAsked, c.flags), c.want) << c.what;
  }
}

// The system menu's items follow its window whether or not the menu is shown (as a child's MDI buttons
// read them); the window commands carry their pictures, and Close is the default item.
TEST_F(Menus, TheSystemMenuFollowsItsWindowWithPicturesAndCloseAsDefault) {
  HWND top = MakeTop(0, 0, 600, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND kid = MakeChild(top, 20, 20, 300, 200, WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // The handle is taken once and read after each change, so the checks show that the same menu
  // follows the window.
  HMENU sys = GetSystemMenu(kid, FALSE);
  // The order matters: the letters in each case's enabled string match these items one by one.
  const UINT kItems[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
  struct Case {
    const char* what;
    int show;            // ShowWindow's command, or 0 for none
    LONG dropStyle;      // style bits taken away
    const char* enabled; // per item of kItems: 'y' enabled, 'n' grayed
  };
  // The rows run in order on one window, each starting from the state the last one left. In the
  // final row "nynyny" means Restore, Size and Maximize are grayed, because the sizing frame and
  // the maximize box are gone, while Move, Minimize and Close stay enabled.
  const Case kCases[] = {
      {"normal", 0, 0, "nyyyyy"},
      {"maximized", SW_MAXIMIZE, 0, "ynnyny"},
      {"minimized", SW_MINIMIZE, 0, "yynnyy"},
      {"restored", SW_RESTORE, 0, "nyyyyy"},
      {"without a sizing frame and a maximize box", 0, WS_THICKFRAME | WS_MAXIMIZEBOX, "nynyny"},
  };
  for (const Case& c : kCases) {
    if (c.show) ShowWindow(kid, c.show);
    if (c.dropStyle) SetWindowLongW(kid, GWL_STYLE, GetWindowLongW(kid, GWL_STYLE) & ~c.dropStyle);
    std::string got;
    for (UINT item : kItems)
      got += (GetMenuState(sys, item, MF_BYCOMMAND) & MF_GRAYED) ? 'n' : 'y';
    EXPECT_EQ(got, c.enabled) << c.what;
    EXPECT_EQ(GetMenuDefaultItem(sys, FALSE, 0), static_cast<UINT>(SC_CLOSE)) << c.what;
  }
  // Close keeps the state it is given.
  EnableMenuItem(sys, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  // Changing the window's state gives the other items new states, so this shows that the update
  // leaves Close grayed.
  ShowWindow(kid, SW_MAXIMIZE);
  EXPECT_EQ(GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  const std::pair<UINT, HBITMAP> kPictures[] = {{SC_RESTORE, HBMMENU_POPUP_RESTORE},
                                                {SC_MOVE, nullptr},
                                                {SC_SIZE, nullptr},
                                                {SC_MINIMIZE, HBMMENU_POPUP_MINIMIZE},
                                                {SC_MAXIMIZE, HBMMENU_POPUP_MAXIMIZE},
                                                {SC_CLOSE, HBMMENU_POPUP_CLOSE}};
  for (const auto& [item, picture] : kPictures) {
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_BITMAP;
    ASSERT_TRUE(GetMenuItemInfoW(sys, item, FALSE, &mi));
    // These are predefined handle values rather than bitmaps made by the test, so comparing the
    // handles is enough.
    EXPECT_EQ(mi.hbmpItem, picture) << item;
  }
}

TEST_F(Menus, KeyboardChoosesSkippingTheSeparatorAndNotifiesTheOwner) {
  HWND owner = MakeTop(0, 0, 300, 300, WS_POPUP | WS_VISIBLE);
  HMENU m = Build();
  // Each inner list is sent in one idle call, which lets the menu handle a key before the next one
  // arrives.
  std::vector<std::vector<int>> script = {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}};
  std::size_t step = 0;
  COLORREF face = 0, hot = 0;
  KxHeadlessSetIdleHandler([&] {
    // By the second idle call the first Down has been handled: item 0 is highlighted and item 3 is
    // still plain, so one pass can sample both colours.
    if (step == 1) {
      // Drawn in the classic look: the menu face, and the first item highlighted.
      RECT r;
      ASSERT_TRUE(GetMenuItemRect(owner, m, 0, &r));
      hot = KxHeadlessScreenPixel(r.left + 2, r.top + 1);
      ASSERT_TRUE(GetMenuItemRect(owner, m, 3, &r));
      face = KxHeadlessScreenPixel(r.right - 3, r.top + 1);
    }
    ASSERT_LT(step, script.size());
    for (int vk : script[step])
      KxHeadlessKey(vk);
    ++step;
  });
  Log().clear();
  UINT cmd = static_cast<UINT>(TrackPopupMenu(m, TPM_RETURNCMD, 50, 60, 0, owner, nullptr));
  // Open, (separator skipped) Print, Exit: Print is grayed, so Return on Exit chooses it.
  EXPECT_EQ(cmd, 103u);
  EXPECT_EQ(hot, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(face, GetSysColor(COLOR_MENU));
  EXPECT_THAT(Messages({WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP}, owner),
              ElementsAre(WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP));
  std::vector<WORD> selected;
  // The low word of wParam is the item's id. Print (102) appears because a grayed item can be
  // selected though not chosen, and the closing 0 comes from the message sent when the menu goes
  // away.
  for (auto& r : Of(WM_MENUSELECT, owner))
    selected.push_back(LOWORD(static_cast<DWORD>(r.wp)));
  EXPECT_THAT(selected, ElementsAre(101, 102, 103, 0));
  EXPECT_TRUE(Of(WM_COMMAND, owner).empty()); // TPM_RETURNCMD: no WM_COMMAND
}

TEST_F(Menus, ClicksChooseOrDismissAndWithoutReturnCmdPostACommand) {
  HWND owner = MakeTop(0, 0, 300, 300, WS_POPUP | WS_VISIBLE);
  HMENU m = Build();
  struct Case {
    const char* name;
    int item; // -1: outside
    UINT flags;
    BOOL result;
    std::size_t commands;
  } cases[] = {
      {"an item", 0, TPM_RETURNCMD, 101, 0},
      {"a grayed item does nothing, then outside", 2, TPM_RETURNCMD, 0, 0},
      {"outside", -1, TPM_RETURNCMD, 0, 0},
      {"posting the command", 3, 0, TRUE, 1},
  };
  for (auto& c : cases) {
    Log().clear();
    int step = 0;
    // The first idle call clicks the middle of the case's item, if it has one, and later calls
    // click outside the menu. A click that chooses ends the loop at once; the grayed item leaves
    // it running, so the second click dismisses the menu with 0.
    KxHeadlessSetIdleHandler([&] {
      RECT r{};
      if (step == 0 && c.item >= 0 && GetMenuItemRect(owner, m, static_cast<UINT>(c.item), &r)) {
        KxHeadlessClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      } else {
        KxHeadlessClick(290, 290);
      }
      ++step;
    });
    BOOL res = TrackPopupMenu(m, c.flags, 40, 40, 0, owner, nullptr);
    EXPECT_EQ(res, c.result) << c.name;
    // The handler goes before messages are pumped, since it refers to this pass's locals and would
    // click again when the queue runs empty.
    KxHeadlessSetIdleHandler(nullptr);
    // Without TPM_RETURNCMD the command is posted, not sent, so it reaches the owner only once the
    // queue is processed.
    KxHeadlessProcessMessages();
    auto cmds = Of(WM_COMMAND, owner);
    EXPECT_EQ(cmds.size(), c.commands) << c.name;
    if (!cmds.empty()) {
      EXPECT_EQ(LOWORD(static_cast<DWORD>(cmds[0].wp)), 103);
    }
  }
}

TEST_F(Menus, SubmenusOpenByKeyAndByPointing) {
  HWND owner = MakeTop(0, 0, 300, 300, WS_POPUP | WS_VISIBLE);
  HMENU m = Build();
  HMENU sub = CreatePopupMenu();
  AppendMenuW(sub, MF_STRING, 301, u"&Left");
  AppendMenuW(sub, MF_STRING, 302, u"&Right");
  AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"&Align");
  // Up with nothing selected goes to the last item, Align. In the first case Right opens the
  // submenu on Left and Down moves to 302. In the second Escape returns to Align, Up moves to Exit
  // and Return gives 103.
  struct Case {
    const char* name;
    std::vector<std::function<void()>> script;
    UINT want;
  } cases[] = {
      {"keys: into the submenu and down",
       {[] { KxHeadlessKey(VK_UP); }, [] { KxHeadlessKey(VK_RIGHT); }, [] { KxHeadlessKey(VK_DOWN); },
        [] { KxHeadlessKey(VK_RETURN); }},
       302},
      {"a mnemonic opens it, Escape closes only it",
       {[] { KxHeadlessKey('A'); }, [] { KxHeadlessKey(VK_ESCAPE); }, [] { KxHeadlessKey(VK_UP); },
        [] { KxHeadlessKey(VK_RETURN); }},
       103},
      {"pointing opens it, a click in it chooses",
       {[&] {
          RECT r;
          ASSERT_TRUE(GetMenuItemRect(owner, m, 4, &r));
          KxHeadlessMouseMove(r.left + 5, r.top + 3);
        },
        [&] {
          RECT r;
          ASSERT_TRUE(GetMenuItemRect(owner, sub, 0, &r));
          KxHeadlessClick(r.left + 5, r.top + 3);
        }},
       301},
  };
  for (auto& c : cases) {
    std::size_t step = 0;
    KxHeadlessSetIdleHandler([&] {
      ASSERT_LT(step, c.script.size()) << c.name;
      // The step is counted before its action runs, so a further idle call during the action would
      // take the next one.
      c.script[step++]();
    });
    Log().clear();
    EXPECT_EQ(static_cast<UINT>(TrackPopupMenu(m, TPM_RETURNCMD, 20, 20, 0, owner, nullptr)), c.want)
        << c.name;
    KxHeadlessSetIdleHandler(nullptr);
    auto inits = Of(WM_INITMENUPOPUP, owner);
    // One message comes for the menu itself and one for the submenu, in the order they open.
    ASSERT_EQ(inits.size(), 2u) << c.name;
    EXPECT_EQ(inits[1].wp, reinterpret_cast<WPARAM>(sub));
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// An owner may destroy the menus while they are shown (here when the submenu is about to open): the loop
// ends without a choice and reads nothing of the freed records.
// An owner-drawn item that opens a submenu shows the submenu arrow over the owner's drawing, as a drawn
// item does; one without a submenu shows only the owner's drawing.
TEST_F(Menus, OwnerDrawnItemsThatOpenASubmenuShowItsArrow) {
  HWND owner = MakeTop(0, 0, 300, 300, WS_POPUP | WS_VISIBLE);
  const COLORREF kGreen = RGB(0, 160, 0);
  // The owner fills the whole item rectangle with one colour, so any other pixel found in a row
  // was drawn by the menu.
  SetHandler(owner, [kGreen](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* res) {
    if (msg == WM_MEASUREITEM) {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      mi->itemWidth = 80;
      mi->itemHeight = 20;
    } else if (msg == WM_DRAWITEM) {
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      HBRUSH b = CreateSolidBrush(kGreen);
      FillRect(di->hDC, &di->rcItem, b);
      DeleteObject(b);
    } else {
      return false;
    }
    *res = TRUE;
    return true;
  });
  HMENU sub = CreatePopupMenu();
  AppendMenuW(sub, MF_STRING, 301, u"&Inner");
  // Kept in the fixture's handle so that TearDown frees it together with the submenu.
  menu_ = CreatePopupMenu();
  AppendMenuW(menu_, MF_OWNERDRAW, 101, nullptr);
  AppendMenuW(menu_, MF_OWNERDRAW | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), nullptr);
  // Pixels of each row's right end (where the arrow goes) that are not the owner's green.
  int other[2] = {-1, -1};
  // The -1 marks a row not yet measured and keeps a repeated idle call from counting twice. It
  // also fails both checks at the end if the handler never ran.
  KxHeadlessSetIdleHandler([&] {
    for (int i = 0; i < 2 && other[i] < 0; ++i) {
      RECT r;
      ASSERT_TRUE(GetMenuItemRect(owner, menu_, static_cast<UINT>(i), &r));
      other[i] = 0;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.right - 16; x < r.right; ++x)
          other[i] += KxHeadlessScreenPixel(x, y) != kGreen;
    }
    // Ends the loop from inside the handler, so no key or click is needed and nothing is chosen.
    EndMenu();
  });
  TrackPopupMenu(menu_, TPM_RETURNCMD, 50, 60, 0, owner, nullptr);
  KxHeadlessSetIdleHandler(nullptr);
  EXPECT_EQ(other[0], 0);
  EXPECT_GT(other[1], 0);
}

TEST_F(Menus, AnOwnerThatDestroysTheShownMenuEndsTheLoopWithoutAChoice) {
  HWND owner = MakeTop(0, 0, 300, 300, WS_POPUP | WS_VISIBLE);
  HMENU m = Build();
  HMENU sub = CreatePopupMenu();
  AppendMenuW(sub, MF_STRING, 301, u"&Left");
  AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"&Align");
  // The main menu's own WM_INITMENUPOPUP carries a different handle and passes through, so the
  // menu is destroyed only while the submenu is opening.
  SetHandler(owner, [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg != WM_INITMENUPOPUP || wp != reinterpret_cast<WPARAM>(sub)) return false;
    DestroyMenu(m); // with its submenu
    *r = 0;
    return true;
  });
  // Up selects Align and Return opens its submenu, which triggers the destruction. Escape is used
  // only if the loop asks for more input after that.
  std::vector<int> keys = {VK_UP, VK_RETURN, VK_ESCAPE};
  std::size_t step = 0;
  KxHeadlessSetIdleHandler([&] {
    ASSERT_LT(step, keys.size());
    KxHeadlessKey(keys[step++]);
  });
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 20, 20, 0, owner, nullptr), 0);
  KxHeadlessSetIdleHandler(nullptr);
  EXPECT_FALSE(IsMenu(m));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_EQ(GetCapture(), nullptr);
  // The handle is already destroyed, so TearDown must not destroy it again.
  menu_ = nullptr;
}

} // namespace
