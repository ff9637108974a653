// Classes, window creation and destruction order, window data, subclassing, the tree, geometry and
// SetWindowPos, also from other threads.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/KxChildPlacements.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/window/WindowTestSupport.h"
#include "tests/support/WaitUntil.h"

using namespace kxwintest;
using ::testing::ElementsAre;

namespace {

// Drives the window layer through Win32 calls and compares what comes back with written-out
// expectations: return values, window state, and the messages that reached the window procedures.
// Windows come from the support helpers, from MakeOwned below or from a class registered for one
// test. Tests that check message order clear the shared log just before the step they measure, so
// records left by the setup do not count. Procedures that take their instructions from file-level
// variables need these set before the messages arrive. The threaded tests note the threads a
// procedure ran on and depend on the owning thread serving its message loop while another thread
// calls.
class Windows : public WindowTest {};

// The procedure SubclassProc passes messages on to. It is filled from the return value of the call
// that installs SubclassProc, so no message may reach the window between that call and the
// assignment.
WNDPROC gOldProc = nullptr;
std::vector<UINT> gSubclassSeen;
// Notes the message before deciding on it, so a message swallowed here still shows in
// gSubclassSeen while the class procedure's log lacks it. The difference between the two lists is
// what the subclassing test reads.
LRESULT SubclassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  gSubclassSeen.push_back(msg);
  if (msg == WM_USER + 7) return 77; // handled here, never reaches the class procedure
  return CallWindowProcW(gOldProc, h, msg, wp, lp);
}

TEST_F(Windows, CreationShowPaintAndDestructionKeepThePlatformsOrder) {
  // The style lacks WS_VISIBLE, so creation sends no showing or painting messages and the later
  // ShowWindow can be measured by itself.
  HWND top = MakeTop(10, 10, 200, 150, WS_OVERLAPPEDWINDOW);
  ASSERT_NE(top, nullptr);
  HWND child = MakeChild(top, 5, 5, 50, 40);
  // One filter serves both windows. WM_PARENTNOTIFY reaches the parent because of the child's
  // creation, so it ends the list of top and is missing from that of the child.
  const std::vector<UINT> creation{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY};
  EXPECT_THAT(Messages(creation, top),
              ElementsAre(WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY));
  EXPECT_THAT(Messages(creation, child),
              ElementsAre(WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE));
  EXPECT_FALSE(IsWindowVisible(top));
  EXPECT_FALSE(IsWindowVisible(child)); // visible style, hidden parent

  // Showing: activation first, then the frame and the background at once; the client areas later.
  Log().clear();
  ShowWindow(top, SW_SHOW);
  std::vector<std::pair<HWND, UINT>> shown;
  for (auto& r : Log())
    shown.emplace_back(r.hwnd, r.msg);
  // WM_PAINT is in the filter although neither list below has it: its absence shows that
  // ShowWindow returns before the client areas are painted.
  const std::vector<UINT> watched{
      WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE,       WM_ACTIVATE,
      WM_SETFOCUS,   WM_NCPAINT,           WM_ERASEBKGND,  WM_WINDOWPOSCHANGED, WM_PAINT};
  EXPECT_THAT(Messages(watched, top),
              ElementsAre(WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
                          WM_SETFOCUS, WM_NCPAINT, WM_ERASEBKGND, WM_WINDOWPOSCHANGED));
  EXPECT_THAT(Messages(watched, child), ElementsAre(WM_ERASEBKGND)); // with its parent's, no frame of its own
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), top);

  // The client areas come through the queue: the parent before its child.
  Log().clear();
  KxHeadlessProcessMessages();
  // Frame and background messages are collected along with WM_PAINT, so a second erase of what
  // ShowWindow already erased would break the expected pair.
  std::vector<std::pair<HWND, UINT>> paints;
  for (auto& r : Log())
    if (r.msg == WM_NCPAINT || r.msg == WM_ERASEBKGND || r.msg == WM_PAINT)
      paints.emplace_back(r.hwnd, r.msg);
  EXPECT_THAT(paints, ElementsAre(std::pair{top, WM_PAINT}, std::pair{child, WM_PAINT}));
  // Painting must have validated the client area. An update region left over would make
  // GetUpdateRect return TRUE, and WM_PAINT would keep coming.
  RECT upd;
  EXPECT_FALSE(GetUpdateRect(top, &upd, FALSE));

  Log().clear();
  EXPECT_TRUE(DestroyWindow(top));
  // WM_DESTROY goes from the parent down, so a parent hears it while its children still exist.
  // WM_NCDESTROY goes the other way: the child is finished before its parent gets its last
  // message.
  std::vector<std::pair<HWND, UINT>> order;
  for (auto& r : Log())
    if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY) order.emplace_back(r.hwnd, r.msg);
  EXPECT_THAT(order, ElementsAre(std::pair{top, WM_DESTROY}, std::pair{child, WM_DESTROY},
                                 std::pair{child, WM_NCDESTROY}, std::pair{top, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

// The message RefusingProc answers with gRefuseResult instead of the default handling. The value 0
// is WM_NULL, which creating a window does not send, so it serves as "refuse nothing".
UINT gRefuse = 0;
LRESULT gRefuseResult = 0;
// Logs before refusing, so the refused message itself is in the log and can head the expected
// tail.
LRESULT RefusingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Log().push_back(Rec{h, msg, wp, lp});
  if (msg == gRefuse) return gRefuseResult;
  return DefWindowProcW(h, msg, wp, lp);
}

TEST_F(Windows, CreationFailsWhenTheProcedureRefuses) {
  RegisterProcClass(u"KxRefusing", RefusingProc);
  // Refusing WM_NCCREATE ends with WM_NCDESTROY alone, since WM_CREATE was never sent. Refusing
  // WM_CREATE with -1 takes the full way out, WM_DESTROY and then WM_NCDESTROY.
  struct Case {
    UINT refuse;
    LRESULT result;
    std::vector<UINT> tail; // the last messages the window got
  } cases[] = {{WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
               {WM_CREATE, -1, {WM_CREATE, WM_DESTROY, WM_NCDESTROY}}};
  for (auto& c : cases) {
    Log().clear();
    gRefuse = c.refuse;
    gRefuseResult = c.result;
    HWND h =
        CreateWindowExW(0, u"KxRefusing", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(h, nullptr);
    ASSERT_FALSE(Log().empty());
    // The failed call returned no handle, so the log is the one place to learn which window was
    // made and then taken down again.
    EXPECT_FALSE(IsWindow(Log().front().hwnd));
    std::vector<UINT> got;
    for (auto& r : Log())
      got.push_back(r.msg);
    ASSERT_GE(got.size(), c.tail.size());
    // Compares just the last two or three messages, so what comes before the refused one does not
    // matter. The size check above keeps the iterator from stepping before the beginning of the
    // vector.
    EXPECT_EQ(std::vector<UINT>(got.end() - static_cast<long>(c.tail.size()), got.end()), c.tail) << c.refuse;
  }
  gRefuse = 0;
}

TEST_F(Windows, ClassesWindowDataAndSubclassing) {
  EXPECT_EQ(RegisterProcClass(kRecClass, CALLBACK_Record), 0); // registered by the fixture already
  WNDCLASSW info{};
  ASSERT_TRUE(GetClassInfoW(nullptr, u"kxrec", &info)); // names are case-insensitive
  EXPECT_EQ(info.lpfnWndProc, &CALLBACK_Record);
  // Sixteen extra bytes give two pointer-sized slots, at offsets 0 and 8. The offsets used further
  // down rest on this size.
  EXPECT_EQ(info.cbWndExtra, 16);

  HWND h = MakeTop(0, 0, 100, 100, WS_POPUP);
  EXPECT_FALSE(UnregisterClassW(kRecClass, nullptr)); // it has a window
  char16_t name[32];
  EXPECT_EQ(GetClassNameW(h, name, 32), 5);
  EXPECT_EQ(String(name), u"KxRec");

  SetWindowLongPtrW(h, 8, 0x1122334455667788LL);
  EXPECT_EQ(GetWindowLongPtrW(h, 8), 0x1122334455667788LL);
  // The eight bytes written at offset 8 fill bytes 8 to 15. In little-endian order the upper half,
  // 0x11223344, lies at 12.
  EXPECT_EQ(GetWindowLongW(h, 12), 0x11223344); // the last four bytes
  EXPECT_EQ(GetWindowLongPtrW(h, 16), 0);       // beyond the extra bytes
  SetWindowLongPtrW(h, GWLP_USERDATA, 42);
  EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 42);
  EXPECT_TRUE(SetPropW(h, u"Tag", reinterpret_cast<HANDLE>(5)));
  EXPECT_EQ(GetPropW(h, u"Tag"), reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(RemovePropW(h, u"Tag"), reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(GetPropW(h, u"Tag"), nullptr);

  EXPECT_TRUE(SetWindowTextW(h, u"Hello"));
  EXPECT_EQ(GetWindowTextLengthW(h), 5);
  char16_t text[4];
  EXPECT_EQ(GetWindowTextW(h, text, 4), 3); // truncated, terminated
  EXPECT_EQ(String(text), u"Hel");

  // Style changes go through WM_STYLECHANGING / WM_STYLECHANGED.
  Log().clear();
  SetWindowLongW(h, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  EXPECT_THAT(Messages({WM_STYLECHANGING, WM_STYLECHANGED}, h),
              ElementsAre(WM_STYLECHANGING, WM_STYLECHANGED));
  EXPECT_EQ(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, static_cast<LONG>(WS_EX_TOOLWINDOW));

  // Replacing GWLP_WNDPROC returns the former procedure, which must be kept: it is the one
  // SubclassProc has to forward to.
  gOldProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
  EXPECT_EQ(gOldProc, &CALLBACK_Record);
  Log().clear();
  gSubclassSeen.clear();
  // WM_USER + 7 is answered with 77 by SubclassProc and leaves the log empty. WM_USER + 8 is
  // forwarded, so both the subclass list and the log get it.
  EXPECT_EQ(SendMessageW(h, WM_USER + 7, 0, 0), 77);
  EXPECT_TRUE(Log().empty());
  SendMessageW(h, WM_USER + 8, 0, 0);
  EXPECT_THAT(gSubclassSeen, ElementsAre(WM_USER + 7, WM_USER + 8));
  EXPECT_THAT(Messages({WM_USER + 8}), ElementsAre(WM_USER + 8));
  // Puts the class procedure back, so that later messages, those of the window's destruction
  // included, no longer pass through SubclassProc.
  SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gOldProc));
}

// The placements taken in one pass say what the single-window calls say, for framed and hidden children,
// in z-order, and leave out a destroyed child and the grandchildren.
TEST_F(Windows, ChildPlacementsAgreeWithTheTree) {
  HWND top = MakeTop(100, 50, 300, 200, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE);
  HWND a = MakeChild(top, 10, 10, 100, 100, WS_CHILD | WS_VISIBLE | WS_BORDER, 1);
  MakeChild(a, 5, 5, 20, 20, WS_CHILD | WS_VISIBLE, 2);
  HWND gone = MakeChild(top, 0, 0, 5, 5, WS_CHILD | WS_VISIBLE, 3);
  HWND c = MakeChild(top, 200, 10, 50, 40, WS_CHILD, 4);
  DestroyWindow(gone);
  // Children stack in creation order with the first on top, so a would lead. Raising c makes the
  // expected order c, a, which differs from the creation order and so proves that z-order is
  // followed.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Room for four although two are expected: a grandchild or the destroyed child slipping in would
  // show in the count instead of being cut off.
  KxChildPlacement got[4]{};
  ASSERT_EQ(KxGetChildPlacements(top, got, 4), 2);
  // With no buffer and a capacity of 0 the call still returns the full count, so a caller can ask
  // for the size first.
  EXPECT_EQ(KxGetChildPlacements(top, nullptr, 0), 2);
  HWND want[] = {c, a};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].hwnd, want[i]);
    POINT o{0, 0};
    MapWindowPoints(want[i], top, &o, 1);
    EXPECT_EQ(got[i].clientOrigin.x, o.x);
    EXPECT_EQ(got[i].clientOrigin.y, o.y);
    RECT r;
    GetWindowRect(want[i], &r);
    EXPECT_EQ(got[i].windowSize.cx, r.right - r.left);
    EXPECT_EQ(got[i].windowSize.cy, r.bottom - r.top);
    // Both outcomes occur: c was created without WS_VISIBLE and a with it.
    EXPECT_EQ(got[i].visible != FALSE, (GetWindowLongW(want[i], GWL_STYLE) & WS_VISIBLE) != 0);
  }
  // Entry 1 is a, placed at x 10; its one-pixel border moves the client origin to 11.
  EXPECT_EQ(got[1].clientOrigin.x, 11); // inside a's border
  EXPECT_EQ(KxGetChildPlacements(gone, got, 4), 0);
}

TEST_F(Windows, TreeGeometryAndHitTesting) {
  HWND top = MakeTop(100, 50, 300, 200, WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE);
  RECT wr, cr;
  GetWindowRect(top, &wr);
  GetClientRect(top, &cr);
  int frame = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(wr.left, 100);
  EXPECT_EQ(cr.right, 300 - 2 * frame);
  EXPECT_EQ(cr.bottom, 200 - 2 * frame - caption);
  // The reverse calculation: starting from the client size, AdjustWindowRectEx must arrive at the
  // 300 by 200 the window was created with.
  RECT adj{0, 0, cr.right, cr.bottom};
  AdjustWindowRectEx(&adj, WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME, FALSE, 0);
  EXPECT_EQ(adj.right - adj.left, 300);
  EXPECT_EQ(adj.bottom - adj.top, 200);

  HWND a = MakeChild(top, 10, 10, 100, 100, WS_CHILD | WS_VISIBLE, 1);
  HWND b = MakeChild(a, 20, 20, 50, 50, WS_CHILD | WS_VISIBLE, 2);
  HWND c = MakeChild(top, 200, 10, 50, 50, WS_CHILD | WS_VISIBLE, 3);
  POINT p{0, 0};
  ClientToScreen(b, &p);
  // Adds up the chain from the screen inwards: the left edge of top, its frame, the offset of a in
  // top and the offset of b in a.
  EXPECT_EQ(p.x, 100 + frame + 10 + 20);
  EXPECT_EQ(p.y, 50 + frame + caption + 10 + 20);
  POINT q{5, 6};
  // In the client area of top, b starts at (30, 30) and c at (200, 10). The point (5, 6) of b is
  // therefore (35, 36) in top and (-165, 26) in c.
  int off = MapWindowPoints(b, c, &q, 1);
  EXPECT_EQ(q.x, 5 + 30 - 200);
  EXPECT_EQ(q.y, 6 + 30 - 10);
  // The low word of the result is the horizontal shift, here -170. It has to be read as a signed
  // 16-bit value, or it would come out as 65366.
  EXPECT_EQ(static_cast<SHORT>(LOWORD(static_cast<DWORD>(off))), 30 - 200);
  ScreenToClient(b, &p);
  EXPECT_EQ(p.x, 0);

  EXPECT_EQ(GetParent(b), a);
  EXPECT_EQ(GetAncestor(b, GA_ROOT), top);
  EXPECT_TRUE(IsChild(top, b));
  EXPECT_FALSE(IsChild(c, b));
  EXPECT_EQ(GetWindowLongPtrW(c, GWLP_ID), 3);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a); // creation order is z-order, first on top
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);

  std::vector<HWND> all;
  // The callback's comma expression appends the handle and then yields TRUE; returning FALSE would
  // stop the enumeration. The expected order a, b, c shows that the children of a come before its
  // next sibling.
  EnumChildWindows(
      top, [](HWND h, LPARAM lp) { return reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h), TRUE; },
      reinterpret_cast<LPARAM>(&all));
  EXPECT_THAT(all, ElementsAre(a, b, c));

  POINT org{0, 0};
  ClientToScreen(top, &org);
  // In client coordinates of top, a covers 10 to 109 both ways, b covers 30 to 79, and c covers x
  // 200 to 249 and y 10 to 59. So (35, 35) hits b, (15, 15) only a, and (150, 150) no child at
  // all.
  struct Case {
    int x, y;
    HWND want;
  } cases[] = {
      {org.x + 35, org.y + 35, b},
      {org.x + 15, org.y + 15, a},
      {org.x + 210, org.y + 20, c},
      {org.x + 150, org.y + 150, top},
      {100 + 2, 50 + 2, top}, // the frame
      {5, 5, nullptr},
  };
  for (auto& k : cases)
    EXPECT_EQ(WindowFromPoint(POINT{k.x, k.y}), k.want) << k.x << "," << k.y;
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{35, 35}), a); // only one level deep
  EXPECT_EQ(SendMessageW(top, WM_NCHITTEST, 0, MAKELPARAM(100 + frame + 20, 50 + frame + 3)), HTCAPTION);
  // The coordinates are screen ones. (101, 120) is one pixel in from the left edge and well below
  // the corner, while (101, 51) is one pixel in from both edges and so counts as the corner.
  EXPECT_EQ(SendMessageW(top, WM_NCHITTEST, 0, MAKELPARAM(101, 120)), HTLEFT);
  EXPECT_EQ(SendMessageW(top, WM_NCHITTEST, 0, MAKELPARAM(101, 51)), HTTOPLEFT);

  // Z-order among siblings: to the top, and the hit test follows.
  HWND d = MakeChild(top, 0, 0, 300, 200, WS_CHILD | WS_VISIBLE, 4);
  // A new child goes behind its siblings, so although d covers the whole area the point still
  // finds b until d is raised.
  EXPECT_EQ(WindowFromPoint(POINT{org.x + 35, org.y + 35}), b);
  SetWindowPos(d, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), d);
  EXPECT_EQ(WindowFromPoint(POINT{org.x + 35, org.y + 35}), d);
  // Hidden and region-shaped windows let the point through.
  ShowWindow(d, SW_HIDE);
  EXPECT_EQ(WindowFromPoint(POINT{org.x + 35, org.y + 35}), b);
  // The region is in coordinates of b, which starts at (30, 30) in top. Point 35 is 5 inside b and
  // outside the region, so a gets it; point 45 is 15 inside b and within the region. The system
  // owns the region after this call, so it must not be deleted here.
  SetWindowRgn(b, CreateRectRgn(10, 10, 50, 50), TRUE);
  EXPECT_EQ(WindowFromPoint(POINT{org.x + 35, org.y + 35}), a);
  EXPECT_EQ(WindowFromPoint(POINT{org.x + 45, org.y + 45}), b);

  // Reparenting keeps the coordinates relative to the new parent.
  EXPECT_EQ(SetParent(c, a), top);
  EXPECT_EQ(GetParent(c), a);
  POINT pc{0, 0};
  ClientToScreen(c, &pc);
  // The offset 200 of c now counts from a, which itself sits at 10 in top. That it lies beyond the
  // 100 pixel width of a does not alter its position.
  EXPECT_EQ(pc.x, org.x + 10 + 200);
}

TEST_F(Windows, SetWindowPosLetsTheWindowAdjustAndReportsMoveAndSize) {
  HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  // The change is made in the WINDOWPOS the message points to, and the handler returns false so
  // that the default handling still runs. The requested width of 400 becomes 150, while 80 for the
  // height passes unchanged.
  SetHandler(h, [](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT*) {
    if (msg == WM_WINDOWPOSCHANGING) {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lp);
      if (wp->cx > 150) wp->cx = 150; // a maximum width
    }
    return false;
  });
  Log().clear();
  SetWindowPos(h, nullptr, 20, 30, 400, 80, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.bottom - r.top, 80);
  EXPECT_THAT(Messages({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}, h),
              ElementsAre(WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE));
  auto sizes = Of(WM_SIZE, h);
  ASSERT_EQ(sizes.size(), 1u);
  // WM_SIZE packs the client size into lParam, width low and height high. This popup has no frame,
  // so the client size equals the window size.
  EXPECT_EQ(LOWORD(static_cast<DWORD>(sizes[0].lp)), 150);
  EXPECT_EQ(HIWORD(static_cast<DWORD>(sizes[0].lp)), 80);

  // Nothing changes: no WM_MOVE / WM_SIZE.
  Log().clear();
  MoveWindow(h, 20, 30, 150, 80, TRUE);
  EXPECT_TRUE(Of(WM_MOVE, h).empty());
  EXPECT_TRUE(Of(WM_SIZE, h).empty());

  ShowWindow(h, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(h));
  GetWindowRect(h, &r);
  // The handler still caps the width at 150 while the window is maximized, so the bottom edge is
  // what shows the maximized extent.
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN) - 40); // the work area
  ShowWindow(h, SW_RESTORE);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, 150);
}

// Fills in just the limits the test needs and leaves the other fields of the structure as they
// came in.
LRESULT LimitedProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_GETMINMAXINFO) {
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
    mmi->ptMinTrackSize = {150, 120};
    mmi->ptMaxSize = {400, 300};
    mmi->ptMaxPosition = {10, 20};
    return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

TEST_F(Windows, MinMaxInfoLimitsCreationAndMaximizing) {
  RegisterProcClass(u"KxLimited", LimitedProc);
  HWND h = CreateWindowExW(0, u"KxLimited", u"", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                           nullptr);
  RECT r;
  GetWindowRect(h, &r);
  // The 50 by 50 asked for is below the minimum tracking size, so creation itself raises it to 150
  // by 120.
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.bottom - r.top, 120);
  ShowWindow(h, SW_MAXIMIZE);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 300);
  DestroyWindow(h);
}

TEST_F(Windows, TopmostWindowsStayInFront) {
  HWND t = MakeTop(0, 0, 50, 50, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
  HWND n = MakeTop(0, 0, 50, 50, WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(GetTopWindow(nullptr), t);
  // HWND_TOP raises n only as far as the front of the ordinary windows, so t stays ahead.
  // HWND_TOPMOST below moves n into the topmost group, in front of t, and sets its extended style
  // bit.
  SetWindowPos(n, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), t);
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), t);
  SetWindowPos(n, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), n);
  EXPECT_TRUE(GetWindowLongW(n, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// A top-level window owned by another (created with it as parent), of the recording class.
HWND MakeOwned(HWND owner, DWORD ex = 0) {
  // A throwaway window tells which class MakeTop uses by default. It is destroyed before the real
  // window is made, so it does not appear in the z-order.
  HWND probe = MakeTop(0, 0, 10, 10);
  char16_t cls[64] = {};
  GetClassNameW(probe, reinterpret_cast<LPWSTR>(cls), 64);
  DestroyWindow(probe);
  // The owner goes in as the parent argument. Since the style is WS_POPUP without WS_CHILD, the
  // new window is a top-level one that is owned, not a child.
  return CreateWindowExW(ex, reinterpret_cast<LPCWSTR>(cls), u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, owner,
                         nullptr, nullptr, nullptr);
}

// The top-level windows front first.
std::vector<HWND> TopLevelOrder() {
  std::vector<HWND> order;
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
    order.push_back(h);
  return order;
}

// Whether a stands in front of b.
bool InFront(HWND a, HWND b) {
  // Both positions come from one snapshot. A handle not in the list counts as behind those that
  // are, so the result is false when a is missing but true when only b is.
  auto order = TopLevelOrder();
  return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
}

TEST_F(Windows, OwnedWindowsStayInFrontOfTheirOwners) {
  struct Case {
    const char* What;
    std::function<void(HWND owner, HWND owned, HWND chained, HWND other)> Act;
  };
  const Case kCases[] = {
      {"owner raised",
       [](HWND o, HWND, HWND, HWND) { SetWindowPos(o, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
      {"owner clicked",
       [](HWND o, HWND, HWND, HWND) {
         RECT r{};
         GetWindowRect(o, &r);
         // Five pixels inside the owner's corner, at (305, 305). The owned windows lie at (0, 0)
         // and the other one starts at x 450, so the click lands on the owner.
         KxHeadlessClick(r.left + 5, r.top + 5);
         KxHeadlessProcessMessages();
       }},
      {"owned sent to the bottom",
       [](HWND, HWND p, HWND, HWND) { SetWindowPos(p, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
      {"owner made topmost",
       [](HWND o, HWND, HWND, HWND) { SetWindowPos(o, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    HWND o = MakeTop(300, 300, 100, 100);
    HWND p = MakeOwned(o);
    HWND q = MakeOwned(p);                // a chain: q is owned by p, p by o
    HWND x = MakeTop(450, 300, 100, 100); // beside o, so that a click on o reaches it
    // The starting position the later check against x needs: x is in front of o here, so finding q
    // in front of x afterwards means the action really moved the group.
    ASSERT_TRUE(InFront(x, o));
    C.Act(o, p, q, x);
    EXPECT_TRUE(InFront(p, o));
    EXPECT_TRUE(InFront(q, p));
    // Sending p to the bottom gives no reason for q to pass x, so that case checks only the order
    // within the group.
    if (std::string(C.What) != "owned sent to the bottom") {
      EXPECT_TRUE(InFront(q, x));
    }
    if (std::string(C.What) == "owner made topmost") {
      EXPECT_TRUE(GetWindowLongW(p, GWL_EXSTYLE) & WS_EX_TOPMOST) << "owned windows of a topmost window";
    }
    // Owned windows go before their owners, because destroying an owner destroys the windows it
    // owns and their handles would be dead by their turn.
    for (HWND h : {q, p, o, x})
      DestroyWindow(h);
  }

  // Placed expressly after its own owner, an owned window stays right behind it, as an owner's shadow
  // is; raising the owner brings it in front again.
  HWND o = MakeTop(300, 300, 100, 100);
  HWND shadow = MakeOwned(o);
  SetWindowPos(shadow, o, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(o, GW_HWNDNEXT), shadow);
  SetWindowPos(o, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(InFront(shadow, o));
  DestroyWindow(shadow);
  DestroyWindow(o);
}

// The owned windows a minimized window shows leave the screen with it and come back when it is restored
// or maximized; one hidden before, or hidden by the program meanwhile, stays hidden; others stay.
TEST_F(Windows, OwnedWindowsLeaveAndComeBackWithTheirMinimizedOwner) {
  for (int again : {SW_RESTORE, SW_SHOWMAXIMIZED}) {
    SCOPED_TRACE(again == SW_RESTORE ? "restored" : "maximized");
    HWND o = MakeTop(300, 300, 100, 100);
    HWND shown = MakeOwned(o), hidden = MakeOwned(o), hiddenMeanwhile = MakeOwned(o);
    HWND other = MakeTop(450, 300, 100, 100);
    ShowWindow(hidden, SW_HIDE);
    // Cleared after the windows are created and one is hidden, so that the single WM_SHOWWINDOW
    // counted below comes from the minimizing.
    Log().clear();
    ShowWindow(o, SW_MINIMIZE);
    for (HWND h : {shown, hidden, hiddenMeanwhile})
      EXPECT_FALSE(IsWindowVisible(h));
    EXPECT_TRUE(IsWindowVisible(other));
    ASSERT_EQ(Of(WM_SHOWWINDOW, shown).size(), 1u);
    EXPECT_EQ(Of(WM_SHOWWINDOW, shown)[0].lp, 1) << "hidden as its owner closes";
    // The window is already off the screen because of its owner. This explicit hide must still
    // count, cancelling its return when the owner comes back.
    ShowWindow(hiddenMeanwhile, SW_HIDE);
    ShowWindow(o, again);
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_FALSE(IsWindowVisible(hiddenMeanwhile));
    EXPECT_TRUE(InFront(shown, o));
    for (HWND h : {shown, hidden, hiddenMeanwhile, o, other})
      DestroyWindow(h);
  }
}

// An owned window of another thread hears its owner minimized and restored on its own thread, as every
// message sent to it does.
TEST_F(Windows, AnOwnedWindowOfAnotherThreadHearsItsOwnerMinimizedOnItsOwnThread) {
  HWND o = MakeTop(300, 300, 100, 100);
  // The second function runs on the worker thread, which makes that thread the window's own while
  // its owner o belongs to the test thread.
  WorkerWindow worker(nullptr, [o] {
    return CreateWindowExW(0, kThreadNotingClass, u"", WS_POPUP, 320, 320, 50, 50, o, nullptr, nullptr,
                           nullptr);
  });
  ShowWindow(worker.hwnd, SW_SHOWNA);
  ASSERT_TRUE(IsWindowVisible(worker.hwnd));
  ShowWindow(o, SW_MINIMIZE);
  EXPECT_FALSE(IsWindowVisible(worker.hwnd));
  ShowWindow(o, SW_RESTORE);
  EXPECT_TRUE(IsWindowVisible(worker.hwnd));
  // The set must hold the worker's id and nothing else; a single message handled on the test
  // thread would add a second id.
  EXPECT_EQ(ProcThreads(worker.hwnd), std::set<DWORD>{worker.tid});
}

// Moving, sizing, showing and hiding from another thread run on the window's own thread, and the caller
// waits for them: it sees the new state as soon as the call returns.
TEST_F(Windows, PositionAndShowCallsFromAnotherThreadRunOnTheWindowsThread) {
  struct Case {
    const char* what;
    std::function<BOOL(HWND)> call;
    // For ShowWindow this is whether the window was visible before the call, hence TRUE for
    // "hidden" and FALSE for the "shown" that follows it. Reordering the cases would change these
    // values.
    BOOL result;
    RECT rect;
    bool visible;
  };
  // In order, each from the state the one before left; the window starts at (10, 10), 100 x 80, shown.
  // Worked out by hand (a minimized window lies at (-32000, -32000), 160 x 28).
  const Case cases[] = {
      {"moved and sized",
       [](HWND h) { return SetWindowPos(h, nullptr, 30, 40, 120, 90, SWP_NOZORDER | SWP_NOACTIVATE); },
       TRUE,
       {30, 40, 150, 130},
       true},
      {"moved back",
       [](HWND h) { return MoveWindow(h, 10, 10, 100, 80, TRUE); },
       TRUE,
       {10, 10, 110, 90},
       true},
      {"hidden", [](HWND h) { return ShowWindow(h, SW_HIDE); }, TRUE, {10, 10, 110, 90}, false},
      {"shown", [](HWND h) { return ShowWindow(h, SW_SHOWNA); }, FALSE, {10, 10, 110, 90}, true},
      {"raised", [](HWND h) { return BringWindowToTop(h); }, TRUE, {10, 10, 110, 90}, true},
      {"minimized",
       [](HWND h) { return ShowWindow(h, SW_MINIMIZE); },
       TRUE,
       {-32000, -32000, -31840, -31972},
       true},
      {"restored", [](HWND h) { return ShowWindow(h, SW_RESTORE); }, TRUE, {10, 10, 110, 90}, true},
  };
  struct Seen {
    BOOL result;
    RECT rect;
    bool visible;
    std::set<DWORD> threads;
  };
  // Runs on whichever thread calls it and reads the state straight after each call, without
  // waiting, so a call that returned too early would show old values. Results are gathered for a
  // later comparison, not checked here.
  auto runCases = [&](HWND h) {
    std::vector<Seen> seen;
    for (const Case& c : cases) {
      Seen s{c.call(h), {}, false, {}};
      GetWindowRect(h, &s.rect);
      s.visible = IsWindowVisible(h) != FALSE;
      s.threads = ProcThreads(h);
      seen.push_back(s);
    }
    return seen;
  };
  // Turns a RECT into a vector, which can be compared with == and is printed edge by edge when a
  // check fails.
  auto edges = [](const RECT& r) { return std::vector<LONG>{r.left, r.top, r.right, r.bottom}; };
  auto check = [&](const std::vector<Seen>& seen, DWORD owner) {
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(cases[i].what);
      EXPECT_EQ(seen[i].result, cases[i].result);
      EXPECT_EQ(edges(seen[i].rect), edges(cases[i].rect));
      EXPECT_EQ(seen[i].visible, cases[i].visible);
      EXPECT_EQ(seen[i].threads, std::set<DWORD>{owner});
    }
  };
  auto make = [] { return MakeTop(10, 10, 100, 80, WS_POPUP | WS_VISIBLE, 0, kThreadNotingClass); };
  {
    SCOPED_TRACE("a window of this thread, the calls on another while this one runs its loop");
    HWND mine = make();
    const DWORD me = GetCurrentThreadId();
    std::vector<Seen> seen;
    // The caller thread fills seen, and the test reads it only after the join. The thread message
    // posted last tells the loop below that the calls are finished.
    std::thread caller([&] {
      seen = runCases(mine);
      PostThreadMessageW(me, WM_APP, 0, 0);
    });
    MSG m;
    // This loop has to keep running while the other thread works, since each of its calls waits
    // for this thread. It ends on the WM_APP posted without a window, and also on WM_QUIT or an
    // error.
    while (GetMessageW(&m, nullptr, 0, 0) > 0 && !(m.hwnd == nullptr && m.message == WM_APP))
      DispatchMessageW(&m);
    caller.join();
    check(seen, me);
    DestroyWindow(mine); // no window of this thread to deactivate when the other thread's is shown
  }
  {
    SCOPED_TRACE("a window of another thread that runs its loop, the calls on this one");
    WorkerWindow worker(nullptr, make);
    check(runCases(worker.hwnd), worker.tid);
  }
}

TEST_F(Windows, ShowWindowAsyncLeavesTheChangeToTheWindowsThreadWithoutWaiting) {
  // Two hand-overs steer the owner thread: made delivers the window's handle to the test, and look
  // holds the owner back from its queue until the test has seen that nothing changed yet.
  std::promise<HWND> made;
  std::promise<void> look;
  std::thread owner([&] {
    HWND h = MakeTop(0, 0, 10, 10, WS_POPUP, 0, kThreadNotingClass);
    made.set_value(h);
    look.get_future().wait(); // not looking at its queue until then
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0)
      DispatchMessageW(&m);
    DestroyWindow(h);
  });
  HWND h = made.get_future().get();
  const DWORD ownerTid = GetWindowThreadProcessId(h, nullptr);
  // The owner is blocked at this point, so a call that waited for it would hang here. Returning
  // with the window still hidden shows that the request was only queued.
  EXPECT_TRUE(ShowWindowAsync(h, SW_SHOWNA));
  EXPECT_FALSE(IsWindowVisible(h));
  look.set_value();
  // Nothing reports when the queued change is done, so its effect is polled for.
  EXPECT_TRUE(kxtest::WaitUntil([&] { return IsWindowVisible(h) != FALSE; }));
  EXPECT_EQ(ProcThreads(h), std::set<DWORD>{ownerTid});
  // Ends the owner's GetMessageW loop. The window is then destroyed by the thread that made it,
  // before the join returns.
  PostThreadMessageW(ownerTid, WM_QUIT, 0, 0);
  owner.join();
}

TEST_F(Windows, FindWindowWithinTheProcess) {
  HWND a = MakeTop(0, 0, 10, 10, WS_POPUP, 0, nullptr, u"Alpha");
  HWND b = MakeTop(0, 0, 10, 10, WS_POPUP, 0, kPlainClass, u"Beta");
  HWND kid = MakeChild(b, 0, 0, 5, 5, WS_CHILD, 9, kPlainClass);
  SetWindowTextW(kid, u"Kid");
  EXPECT_EQ(FindWindowW(kRecClass, u"Alpha"), a);
  EXPECT_EQ(FindWindowW(nullptr, u"Beta"), b);
  // Class and title must both match: the window titled Beta exists but belongs to the plain class.
  // A null class or title leaves that criterion out.
  EXPECT_EQ(FindWindowW(kRecClass, u"Beta"), nullptr);
  EXPECT_EQ(FindWindowW(u"NoSuchClass", nullptr), nullptr);
  EXPECT_EQ(FindWindowExW(b, nullptr, kPlainClass, u"Kid"), kid);
  EXPECT_EQ(FindWindowW(nullptr, u"Kid"), nullptr); // children are not top-level
}

} // namespace
