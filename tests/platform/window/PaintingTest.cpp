// Painting: update regions and RedrawWindow's flags, BeginPaint, window DCs clipped for children,
// siblings and regions, WM_PRINT, the default frame, and the composed screen with a window region and
// layered windows.
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>

#include "platform/runtime/FakeClock.h"
#include "platform/window/WindowInternal.h"
#include "tests/platform/window/WindowTestSupport.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"

using namespace kxwintest;
using ::testing::ElementsAre;

namespace {

class Painting : public WindowTest {};

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

// A window that paints its client area in one colour.
void PaintWith(HWND h, COLORREF c) {
  SetHandler(h, [c](HWND w, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg == WM_ERASEBKGND) {
      *r = 1;
      return true;
    }
    if (msg != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT cr;
    GetClientRect(w, &cr);
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &cr, b);
    DeleteObject(b);
    EndPaint(w, &ps);
    *r = 0;
    return true;
  });
}

RECT UpdateBox(HWND h) {
  RECT r{};
  GetUpdateRect(h, &r, FALSE);
  return r;
}

TEST_F(Painting, UpdateRegionsGrowShrinkAndPaintOnce) {
  HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  KxHeadlessProcessMessages();
  RECT a{10, 10, 20, 20}, b{30, 30, 40, 40};
  InvalidateRect(h, &a, FALSE);
  InvalidateRect(h, &b, TRUE);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(h, rgn, FALSE), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(rgn, 15, 15));
  EXPECT_FALSE(PtInRegion(rgn, 25, 25));
  ValidateRect(h, &a);
  EXPECT_EQ(GetUpdateRgn(h, rgn, FALSE), SIMPLEREGION);
  DeleteObject(rgn);
  EXPECT_EQ(UpdateBox(h).left, 30);

  RECT painted{};
  BOOL erase = FALSE;
  SetHandler(h, [&](HWND w, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg == WM_ERASEBKGND) {
      *r = 0; // not erased: BeginPaint says so
      return true;
    }
    if (msg != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(w, &ps);
    painted = ps.rcPaint;
    erase = ps.fErase;
    EndPaint(w, &ps);
    return true;
  });
  Log().clear();
  KxHeadlessProcessMessages();
  EXPECT_EQ(Of(WM_PAINT, h).size(), 1u);
  EXPECT_EQ(painted.left, 30);
  EXPECT_EQ(painted.right, 40);
  EXPECT_TRUE(erase);
  EXPECT_TRUE(IsRectEmpty(&(painted = UpdateBox(h))));
}

TEST_F(Painting, RedrawWindowFlags) {
  HWND top = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND kid = MakeChild(top, 10, 10, 20, 20);
  HWND clipper = MakeTop(200, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND kid2 = MakeChild(clipper, 10, 10, 20, 20);
  KxHeadlessProcessMessages();
  auto dirty = [](HWND h) {
    RECT r;
    return GetUpdateRect(h, &r, FALSE) != FALSE;
  };
  struct Case {
    const char* name;
    HWND target;
    UINT flags;
    bool top, kid, clipper, kid2;
  } cases[] = {
      {"invalidate reaches children of a parent that does not clip them", top, RDW_INVALIDATE, true, true,
       false, false},
      {"no children", top, RDW_INVALIDATE | RDW_NOCHILDREN, true, false, false, false},
      {"clipping parent keeps its children clean", clipper, RDW_INVALIDATE, false, false, true, false},
      {"all children", clipper, RDW_INVALIDATE | RDW_ALLCHILDREN, false, false, true, true},
      {"update now leaves nothing", top, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW, false, false,
       false, false},
  };
  for (auto& c : cases) {
    Log().clear();
    RedrawWindow(c.target, nullptr, nullptr, c.flags);
    EXPECT_EQ(dirty(top), c.top) << c.name;
    EXPECT_EQ(dirty(kid), c.kid) << c.name;
    EXPECT_EQ(dirty(clipper), c.clipper) << c.name;
    EXPECT_EQ(dirty(kid2), c.kid2) << c.name;
    if (c.flags & RDW_UPDATENOW) {
      EXPECT_EQ(Messages({WM_PAINT}).size(), 2u) << c.name;
    }
    KxHeadlessProcessMessages();
  }
  // Internal paint: WM_PAINT with nothing to update; frame: WM_NCPAINT; erase now: no WM_PAINT.
  Log().clear();
  RedrawWindow(top, nullptr, nullptr, RDW_INTERNALPAINT | RDW_NOCHILDREN | RDW_INVALIDATE | RDW_NOERASE);
  RedrawWindow(top, nullptr, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
  KxHeadlessProcessMessages();
  EXPECT_THAT(Messages({WM_PAINT}, top), ElementsAre(WM_PAINT));
  Log().clear();
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW | RDW_NOCHILDREN);
  EXPECT_THAT(Messages({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}, top), ElementsAre(WM_NCPAINT, WM_ERASEBKGND));
  KxHeadlessProcessMessages();
  // A hidden window gathers no update region.
  ShowWindow(clipper, SW_HIDE);
  InvalidateRect(clipper, nullptr, TRUE);
  EXPECT_FALSE(dirty(clipper));
}

// Only what can show waits to be painted: a window's update region and frame stay inside the client
// areas of all its ancestors, so a child scrolled out of its parent's view gathers nothing and is not
// painted, one partly out gathers the part in view, and each is painted whole once it is moved into view.
TEST_F(Painting, UpdateRegionsStayInsideTheClientAreasOfTheAncestors) {
  HWND top = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND area = MakeChild(top, 10, 10, 60, 60);
  HWND out = MakeChild(area, 70, 0, 20, 20, WS_CHILD | WS_VISIBLE | WS_BORDER);
  HWND part = MakeChild(area, 50, 50, 20, 20);
  HWND inner = MakeChild(part, 5, 5, 10, 10);
  KxHeadlessProcessMessages();
  struct Case {
    const char* name;
    HWND target;
    RECT shown; // of the whole client area, in the target's client coordinates
  } cases[] = {
      {"wholly out of view, frame and all", out, {0, 0, 0, 0}},
      {"partly out of view", part, {0, 0, 10, 10}},
      {"cut by its grandparent's client area", inner, {0, 0, 5, 5}},
  };
  for (const Case& c : cases) {
    Log().clear();
    RedrawWindow(c.target, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    const RECT pending = UpdateBox(c.target);
    EXPECT_TRUE(EqualRect(&pending, &c.shown)) << c.name;
    KxHeadlessProcessMessages();
    const size_t painted = IsRectEmpty(&c.shown) ? 0 : 1;
    EXPECT_EQ(Of(WM_PAINT, c.target).size(), painted) << c.name;
    EXPECT_EQ(Of(WM_NCPAINT, c.target).size(), painted) << c.name;
  }
  // Moved into view, the window is painted whole.
  Log().clear();
  SetWindowPos(out, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(out, &client);
  const RECT pending = UpdateBox(out);
  EXPECT_TRUE(EqualRect(&pending, &client));
  KxHeadlessProcessMessages();
  EXPECT_EQ(Of(WM_PAINT, out).size(), 1u);
}

TEST_F(Painting, ShowingATopWindowReachesTheFramesOfGrandchildrenBelowAFramelessChild) {
  HWND top = MakeTop(0, 0, 200, 200, WS_POPUP | WS_CLIPCHILDREN);
  HWND plain = MakeChild(top, 10, 10, 150, 150, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND framed = MakeChild(plain, 10, 10, 100, 100, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL);
  KxHeadlessProcessMessages();
  Log().clear();
  ShowWindow(top, SW_SHOW);
  KxHeadlessProcessMessages();
  EXPECT_THAT(Messages({WM_NCPAINT}, framed), ElementsAre(WM_NCPAINT));
  EXPECT_EQ(KxHeadlessWindowPixel(top, 20, 60), GetSysColor(COLOR_WINDOWFRAME));
}

// A sibling that moves off a framed grandchild uncovers its frame inside the client area of the framed
// child between them: that child's own frame stays as it is, the grandchild's is drawn again.
TEST_F(Painting, ASiblingMovedOffReachesTheFramesOfGrandchildrenInsideAFramedChild) {
  HWND top = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
  HWND site = MakeChild(top, 10, 10, 180, 180, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS);
  HWND panel = MakeChild(site, 20, 20, 100, 100, WS_CHILD | WS_VISIBLE | WS_BORDER);
  HWND cover = MakeChild(top, 25, 25, 30, 30, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  KxHeadlessProcessMessages();
  Log().clear();
  SetWindowPos(cover, nullptr, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  KxHeadlessProcessMessages();
  EXPECT_THAT(Messages({WM_NCPAINT}, panel), ElementsAre(WM_NCPAINT));
  EXPECT_THAT(Messages({WM_NCPAINT}, site), ElementsAre());
}

// What a child uncovers lies in its parent's client area: the parent erases it and the frame of a window
// below the child is drawn again, but the parent's own frame is not.
TEST_F(Painting, AChildHiddenMovedOrReshapedLeavesItsParentsFrameAsItIs) {
  struct Case {
    const char* name;
    void (*change)(HWND cover);
  } cases[] = {
      {"hidden", [](HWND c) { ShowWindow(c, SW_HIDE); }},
      {"moved off",
       [](HWND c) { SetWindowPos(c, nullptr, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }},
      {"shrunk",
       [](HWND c) { SetWindowPos(c, nullptr, 0, 0, 5, 5, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }},
      {"given a smaller region", [](HWND c) { SetWindowRgn(c, CreateRectRgn(0, 0, 5, 5), TRUE); }},
  };
  for (const Case& c : cases) {
    HWND top = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME);
    HWND lower = MakeChild(top, 20, 20, 100, 100, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS);
    HWND cover = MakeChild(top, 10, 10, 30, 30, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    KxHeadlessProcessMessages();
    Log().clear();
    c.change(cover);
    KxHeadlessProcessMessages();
    EXPECT_THAT(Messages({WM_NCPAINT, WM_ERASEBKGND}, top), ElementsAre(WM_ERASEBKGND)) << c.name;
    EXPECT_THAT(Messages({WM_NCPAINT}, lower), ElementsAre(WM_NCPAINT)) << c.name;
    DestroyWindow(top);
  }
}

// A window that clips its children draws its whole frame even where a child reaches past its client
// area: a child shows only inside it. Compared with a window of the same style and size whose child fits
// (the borders beside and below the client area; the caption follows activation).
TEST_F(Painting, AFrameIsDrawnWhereAChildReachesPastTheClientArea) {
  const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
  struct Case {
    const char* name;
    int size;                 // of the window at first; 150 in the end
    RECT child;               // client coordinates
    void (*change)(HWND top); // after the window is shown
  } cases[] = {
      {"the window shrunk, its child not yet laid out again",
       200,
       {0, 0, 200, 200},
       [](HWND t) { SetWindowPos(t, nullptr, 0, 0, 150, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }},
      {"shown with a child placed past every edge", 150, {-20, -20, 200, 200}, nullptr},
  };
  for (const Case& c : cases) {
    HWND top = MakeTop(0, 0, c.size, c.size, style & ~WS_VISIBLE);
    HWND kid =
        MakeChild(top, c.child.left, c.child.top, c.child.right - c.child.left, c.child.bottom - c.child.top);
    PaintWith(kid, kGreen);
    ShowWindow(top, SW_SHOW);
    KxHeadlessProcessMessages();
    if (c.change) {
      c.change(top);
      KxHeadlessProcessMessages();
    }
    HWND fitting = MakeTop(300, 0, 150, 150, style);
    RECT fc;
    GetClientRect(fitting, &fc);
    PaintWith(MakeChild(fitting, 0, 0, fc.right, fc.bottom), kGreen);
    KxHeadlessProcessMessages();
    POINT o{0, 0};
    ClientToScreen(top, &o);
    RECT wr;
    GetWindowRect(top, &wr);
    ASSERT_EQ(wr.right - wr.left, 150) << c.name;
    const RECT client{o.x - wr.left, o.y - wr.top, o.x - wr.left + fc.right, o.y - wr.top + fc.bottom};
    int differ = 0;
    for (int y = client.top; y < 150; ++y)
      for (int x = 0; x < 150; ++x)
        if ((x < client.left || x >= client.right || y >= client.bottom) &&
            KxHeadlessWindowPixel(top, x, y) != KxHeadlessWindowPixel(fitting, x, y))
          ++differ;
    EXPECT_EQ(differ, 0) << c.name;
    EXPECT_EQ(KxHeadlessWindowPixel(top, 149, 100), GetSysColor(COLOR_3DDKSHADOW)) << c.name;
    DestroyWindow(fitting);
    DestroyWindow(top);
  }
}

TEST_F(Painting, WindowDCsAreClippedForChildrenSiblingsAndRegions) {
  HWND top = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND a = MakeChild(top, 10, 10, 40, 40, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  HWND b = MakeChild(top, 30, 30, 40, 40, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  KxHeadlessProcessMessages();
  Fill(a, kGreen);
  Fill(b, kBlue);  // below a in the z-order: a's part stays green
  Fill(top, kRed); // clips its children
  struct Case {
    int x, y;
    COLORREF want;
  } cases[] = {{5, 5, kRed}, {15, 15, kGreen}, {45, 45, kGreen}, {55, 55, kBlue}, {75, 75, kRed}};
  for (auto& c : cases)
    EXPECT_EQ(KxHeadlessScreenPixel(c.x, c.y), c.want) << c.x << "," << c.y;

  // A child's window region clips what it draws, and its parent shows through.
  SetWindowRgn(b, CreateRectRgn(20, 20, 40, 40), FALSE);
  Fill(top, kRed);
  Fill(b, kGreen);
  EXPECT_EQ(KxHeadlessScreenPixel(60, 35), kRed);
  EXPECT_EQ(KxHeadlessScreenPixel(65, 65), kGreen);
  EXPECT_EQ(KxHeadlessWindowPixel(b, 25, 25), kGreen);
}

TEST_F(Painting, GetDCExFlagsChooseTheAreaAndTheClip) {
  // A bordered window at (100, 100) with a child; neither clips the other by style.
  HWND top = MakeTop(100, 100, 100, 100, WS_POPUP | WS_BORDER | WS_VISIBLE);
  HWND kid = MakeChild(top, 40, 40, 20, 20);
  KxHeadlessProcessMessages();
  struct Case {
    const char* name;
    DWORD flags;
    RECT rgn;                                    // screen coordinates, for the region flags
    std::vector<std::pair<POINT, bool>> painted; // window coordinates of the top-level window
  } cases[] = {
      {"client area, children painted over",
       DCX_CACHE,
       {},
       {{{0, 0}, false}, {{1, 1}, true}, {{50, 50}, true}}},
      {"children clipped", DCX_CACHE | DCX_CLIPCHILDREN, {}, {{{1, 1}, true}, {{50, 50}, false}}},
      {"the whole window", DCX_WINDOW | DCX_CACHE, {}, {{{0, 0}, true}, {{99, 99}, true}}},
      {"intersected",
       DCX_CACHE | DCX_INTERSECTRGN,
       {110, 110, 120, 120},
       {{{5, 5}, false}, {{15, 15}, true}}},
      {"excluded", DCX_CACHE | DCX_EXCLUDERGN, {110, 110, 120, 120}, {{{5, 5}, true}, {{15, 15}, false}}},
  };
  for (auto& c : cases) {
    Fill(top, kRed);
    Fill(kid, kRed);
    HDC w = GetWindowDC(top);
    RECT all{0, 0, 100, 100};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(w, &all, red);
    DeleteObject(red);
    ReleaseDC(top, w);
    HRGN rgn = (c.flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) ? CreateRectRgnIndirect(&c.rgn) : nullptr;
    HDC dc = GetDCEx(top, rgn, c.flags);
    HBRUSH blue = CreateSolidBrush(kBlue);
    RECT big{-50, -50, 200, 200};
    FillRect(dc, &big, blue);
    DeleteObject(blue);
    ReleaseDC(top, dc);
    if (rgn) DeleteObject(rgn);
    for (auto& [pt, blueWanted] : c.painted)
      EXPECT_EQ(KxHeadlessWindowPixel(top, pt.x, pt.y), blueWanted ? kBlue : kRed)
          << c.name << " " << pt.x << "," << pt.y;
  }
  // A window that clips its children by style: its window DC leaves the child alone, a DC for tracking
  // feedback draws over it.
  SetWindowLongW(top, GWL_STYLE, GetWindowLongW(top, GWL_STYLE) | WS_CLIPCHILDREN);
  for (const DWORD flags :
       {DWORD{DCX_WINDOW | DCX_CACHE}, DWORD{DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE}}) {
    Fill(kid, kRed);
    HDC dc = GetDCEx(top, nullptr, flags);
    HBRUSH blue = CreateSolidBrush(kBlue);
    RECT all{0, 0, 100, 100};
    FillRect(dc, &all, blue);
    DeleteObject(blue);
    ReleaseDC(top, dc);
    EXPECT_EQ(KxHeadlessWindowPixel(top, 50, 50), (flags & DCX_LOCKWINDOWUPDATE) ? kBlue : kRed) << flags;
  }
}

TEST_F(Painting, GetDCOrgExGivesTheScreenCornerOfWhatEachDCPaints) {
  // A bordered window at (100, 100), its client area at (101, 101); a bordered child reaching past its
  // parent's left and top edges, its client area one pixel in; the positions worked by hand.
  HWND top = MakeTop(100, 100, 100, 100, WS_POPUP | WS_BORDER | WS_VISIBLE);
  HWND kid = MakeChild(top, -10, 20, 30, 30, WS_CHILD | WS_BORDER | WS_VISIBLE);
  HWND off = MakeTop(-30, -20, 50, 50);
  KxHeadlessProcessMessages();
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  struct Case {
    const char* name;
    HWND h;
    HDC dc;
    POINT origin;
  } cases[] = {
      {"window DC", top, GetWindowDC(top), {100, 100}},
      {"client DC", top, GetDC(top), {101, 101}},
      {"child's window DC", kid, GetWindowDC(kid), {91, 121}},
      {"child's client DC", kid, GetDCEx(kid, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS), {92, 122}},
      {"window off the screen", off, GetDC(off), {-30, -20}},
      {"screen DC", nullptr, screen, {0, 0}},
      {"memory DC", nullptr, memory, {0, 0}},
  };
  for (const auto& c : cases) {
    POINT p{-1, -1};
    // What the DC's own viewport says moves its drawing, not the place of its device point 0, 0.
    SetViewportOrgEx(c.dc, 7, 7, nullptr);
    EXPECT_TRUE(GetDCOrgEx(c.dc, &p)) << c.name;
    EXPECT_EQ(p.x, c.origin.x) << c.name;
    EXPECT_EQ(p.y, c.origin.y) << c.name;
  }
  // A DC follows its window as it moves.
  SetWindowPos(top, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  POINT p{};
  GetDCOrgEx(cases[2].dc, &p);
  EXPECT_EQ(p.x, 291);
  EXPECT_EQ(p.y, 221);
  for (const auto& c : cases)
    if (c.h) ReleaseDC(c.h, c.dc);
  ReleaseDC(nullptr, screen);
  DeleteDC(memory);
  EXPECT_FALSE(GetDCOrgEx(memory, &p)) << "a deleted DC";
}

TEST_F(Painting, WindowRegionAndLayeredWindowsComposeOnTheScreen) {
  HWND back = MakeTop(0, 0, 200, 100, WS_POPUP | WS_VISIBLE);
  PaintWith(back, kRed);
  // An elliptic region: the corners show the window behind.
  HWND round = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  PaintWith(round, kGreen);
  SetWindowRgn(round, CreateEllipticRgn(0, 0, 100, 100), TRUE);
  // Constant alpha: half of blue over red.
  HWND half = MakeTop(100, 0, 50, 50, WS_POPUP | WS_VISIBLE, WS_EX_LAYERED);
  PaintWith(half, kBlue);
  SetLayeredWindowAttributes(half, 0, 128, LWA_ALPHA);
  // A colour key: the key colour is a hole.
  HWND keyed = MakeTop(150, 0, 50, 50, WS_POPUP | WS_VISIBLE, WS_EX_LAYERED);
  PaintWith(keyed, kBlue);
  SetLayeredWindowAttributes(keyed, kBlue, 0, LWA_COLORKEY);
  KxHeadlessProcessMessages();
  // Per-pixel alpha: premultiplied white at alpha 64 on the left half, opaque black on the right.
  HWND pp = MakeTop(100, 50, 40, 40, WS_POPUP | WS_VISIBLE, WS_EX_LAYERED);
  BITMAPINFO bi{};
  bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 40, -40, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* px = static_cast<DWORD*>(bits);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      px[y * 40 + x] = x < 20 ? 0x40404040u : 0xFF000000u;
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, dib);
  POINT src{0, 0};
  SIZE size{40, 40};
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  EXPECT_TRUE(UpdateLayeredWindow(pp, nullptr, nullptr, &size, mem, &src, 0, &bf, ULW_ALPHA));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(dib);

  struct Case {
    int x, y;
    COLORREF want;
  } cases[] = {
      {50, 50, kGreen},            // inside the ellipse
      {2, 2, kRed},                // its corner: the window behind
      {125, 25, RGB(127, 0, 128)}, // half blue over red
      {175, 25, kRed},             // the key colour is transparent
      {105, 70, RGB(255, 64, 64)}, // white at a quarter over red (premultiplied)
      {130, 70, RGB(0, 0, 0)},     // opaque black
      {300, 300, GetSysColor(COLOR_DESKTOP)},
  };
  for (auto& c : cases)
    EXPECT_EQ(KxHeadlessScreenPixel(c.x, c.y), c.want) << c.x << "," << c.y;

  // So does the screen's DC, as BitBlt from the screen reads it, also while a second one is held.
  HDC screen = GetDC(nullptr);
  HDC second = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, 125, 25), RGB(127, 0, 128));
  EXPECT_EQ(GetPixel(screen, 2, 2), kRed);
  EXPECT_EQ(GetPixel(second, 2, 2), kRed);
  ReleaseDC(nullptr, second);
  ReleaseDC(nullptr, screen);

  // The PNG holds the same pixels (read back with libpng).
  std::string path = kxtest::MakeTempDir("snap") + "/screen.png";
  ASSERT_TRUE(KxHeadlessSaveScreen(path));
  kxtest::RgbaImage img;
  ASSERT_TRUE(kxtest::ReadPngImage(path, img));
  EXPECT_EQ(img.Width, GetSystemMetrics(SM_CXSCREEN));
  const std::uint8_t* p = img.At(125, 25);
  EXPECT_EQ(RGB(p[0], p[1], p[2]), RGB(127, 0, 128));
  std::string one = kxtest::MakeTempDir("snap1") + "/round.png";
  ASSERT_TRUE(KxHeadlessSaveWindow(round, one));
  ASSERT_TRUE(kxtest::ReadPngImage(one, img));
  EXPECT_EQ(img.Width, 100);
  EXPECT_EQ(img.At(0, 0)[3], 0); // outside the region: transparent
  EXPECT_EQ(img.At(50, 50)[3], 255);
}

// Each screen DC shows the screen as it is when taken: what windows painted, also through a DC still held,
// where they are now, and what was drawn on the screen until the windows show their pixels over it.
TEST_F(Painting, ScreenDCsShowWhatWindowsPaintedSinceAndWhatWasDrawnOnTheScreen) {
  const COLORREF desk = GetSysColor(COLOR_DESKTOP);
  HWND top = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  KxHeadlessProcessMessages();
  Fill(top, kRed);
  auto screenPixel = [](int x, int y) {
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return c;
  };
  EXPECT_EQ(screenPixel(50, 50), kRed);

  // Drawn on a screen DC, over the window and the desktop: on the screen for every screen DC and
  // snapshot, also while the DC is held, until the window shows its pixels again there; on the desktop
  // until the whole screen is drawn again.
  HDC drawn = GetDC(nullptr);
  HBRUSH blue = CreateSolidBrush(kBlue);
  RECT over{40, 40, 60, 60}, beside{140, 40, 160, 60};
  FillRect(drawn, &over, blue);
  FillRect(drawn, &beside, blue);
  EXPECT_EQ(GetPixel(drawn, 50, 50), kBlue);
  EXPECT_EQ(screenPixel(50, 50), kBlue);
  EXPECT_EQ(KxHeadlessScreenPixel(150, 50), kBlue);
  ReleaseDC(nullptr, drawn);
  EXPECT_EQ(screenPixel(50, 50), kBlue);
  EXPECT_EQ(KxHeadlessScreenPixel(50, 50), kBlue);
  Fill(top, kRed);
  EXPECT_EQ(screenPixel(50, 50), kRed);
  EXPECT_EQ(KxHeadlessScreenPixel(50, 50), kRed);
  EXPECT_EQ(screenPixel(150, 50), kBlue);
  InvalidateRect(nullptr, nullptr, TRUE);
  KxHeadlessProcessMessages();
  Fill(top, kRed);
  EXPECT_EQ(screenPixel(150, 50), desk);
  EXPECT_EQ(KxHeadlessScreenPixel(150, 50), desk);

  // A window repainted in part, and one drawing through a DC it still holds.
  HDC own = GetDC(top);
  RECT part{0, 0, 10, 10};
  FillRect(own, &part, blue);
  EXPECT_EQ(screenPixel(5, 5), kBlue);
  EXPECT_EQ(screenPixel(50, 50), kRed);
  ReleaseDC(top, own);
  Fill(top, kGreen);
  EXPECT_EQ(screenPixel(5, 5), kGreen);
  DeleteObject(blue);

  // Moved, then hidden: the desktop shows where it was.
  SetWindowPos(top, nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  KxHeadlessProcessMessages();
  Fill(top, kGreen);
  EXPECT_EQ(screenPixel(50, 50), desk);
  EXPECT_EQ(screenPixel(250, 250), kGreen);
  ShowWindow(top, SW_HIDE);
  EXPECT_EQ(screenPixel(250, 250), desk);
}

// A frame drawn inverted on the screen while something is resized, taken away by inverting it again, each
// step on a screen DC of its own: the screen shows it over windows and desktop, and nothing of it once
// it is inverted again, also with a window moving and a layered one repainting elsewhere meanwhile (the
// screen composed again there) and after the screen was left alone for a while.
TEST_F(Painting, AFrameInvertedOnTheScreenShowsUntilItIsInvertedAgain) {
  TFakeClock clock;
  SetClock(&clock);
  HWND top = MakeTop(20, 20, 100, 60, WS_POPUP | WS_VISIBLE);
  HWND layered = MakeTop(300, 20, 40, 40, WS_POPUP | WS_VISIBLE, WS_EX_LAYERED);
  HWND mover = MakeTop(300, 100, 40, 40, WS_POPUP | WS_VISIBLE);
  SetLayeredWindowAttributes(layered, 0, 128, LWA_ALPHA);
  KxHeadlessProcessMessages();
  Fill(top, kRed);
  Fill(layered, kBlue);
  Fill(mover, kGreen);
  const RECT area{0, 0, 200, 120};
  const auto before = KxHeadlessCaptureScreen(area);
  auto invert = [](const RECT& r) {
    HDC dc = GetDC(nullptr);
    const int w = r.right - r.left, h = r.bottom - r.top;
    PatBlt(dc, r.left, r.top, w, 3, DSTINVERT);
    PatBlt(dc, r.left, r.bottom - 3, w, 3, DSTINVERT);
    PatBlt(dc, r.left, r.top + 3, 3, h - 6, DSTINVERT);
    PatBlt(dc, r.right - 3, r.top + 3, 3, h - 6, DSTINVERT);
    ReleaseDC(nullptr, dc);
  };
  // Pixels of the area that differ from the screen before, with the frame's bands inverted.
  auto wrong = [&](const std::vector<COLORREF>& now, const RECT* frame) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        RECT inner = frame ? *frame : RECT{};
        InflateRect(&inner, -3, -3);
        POINT p{x, y};
        bool band = frame && PtInRect(frame, p) && !PtInRect(&inner, p);
        COLORREF was = before[static_cast<std::size_t>(y) * 200 + x];
        n += now[static_cast<std::size_t>(y) * 200 + x] != (band ? (~was & 0xFFFFFF) : was);
      }
    return n;
  };
  const RECT frames[] = {{50, 30, 170, 100}, {60, 40, 190, 110}}; // over the window and the desktop
  invert(frames[0]);
  EXPECT_EQ(wrong(KxHeadlessCaptureScreen(area), &frames[0]), 0);
  std::string path = kxtest::MakeTempDir("frame") + "/screen.png";
  ASSERT_TRUE(KxHeadlessSaveScreen(path));
  kxtest::RgbaImage img;
  ASSERT_TRUE(kxtest::ReadPngImage(path, img));
  const std::uint8_t* p = img.At(51, 31);
  EXPECT_EQ(RGB(p[0], p[1], p[2]), RGB(0, 255, 255)) << "red inverted";

  SetWindowPos(mover, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Fill(layered, kGreen);
  Fill(layered, kBlue);
  invert(frames[0]);
  invert(frames[1]);
  EXPECT_EQ(wrong(KxHeadlessCaptureScreen(area), &frames[1]), 0);
  clock.Advance(60'000);
  Fill(mover, kRed);
  invert(frames[1]);
  EXPECT_EQ(wrong(KxHeadlessCaptureScreen(area), nullptr), 0);
  ASSERT_TRUE(KxHeadlessSaveScreen(path));
  ASSERT_TRUE(kxtest::ReadPngImage(path, img));
  p = img.At(51, 31);
  EXPECT_EQ(RGB(p[0], p[1], p[2]), kRed);
}

// The resident kilobytes of every mapping of the screen's memory file in this process.
long ResidentScreenKB() {
  long kb = 0;
  bool screen = false;
  char line[512];
  FILE* f = std::fopen("/proc/self/smaps", "r");
  if (!f) return -1;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "Rss:", 4) == 0) {
      if (screen) kb += std::atol(line + 4);
    } else if (std::strchr(line, '-') && std::strchr(line, ' ') > std::strchr(line, '-')) {
      screen = std::strstr(line, "kx-screen") != nullptr; // a mapping's first line
    }
  }
  std::fclose(f);
  return kb;
}

// A screen DC that only measures costs no screen pixels; the first read composes them, and they go again
// once no screen DC has used them for a while.
TEST_F(Painting, AScreenDCHasPixelsOnlyOnceSomethingReadsThem) {
  TFakeClock clock;
  SetClock(&clock);
  HWND top = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  KxHeadlessProcessMessages();
  Fill(top, kRed);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, 50, 50), kRed);
  ReleaseDC(nullptr, screen);
  EXPECT_GT(ResidentScreenKB(), 0); // kept for the next reader
  clock.Advance(60'000);

  screen = GetDC(nullptr);
  SIZE ext{};
  EXPECT_TRUE(GetTextExtentPoint32W(screen, u"Queue", 5, &ext));
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  RECT box{};
  GetClipBox(screen, &box);
  EXPECT_EQ(box.right, GetSystemMetrics(SM_CXSCREEN));
  HBITMAP bmp = CreateCompatibleBitmap(screen, 10, 10);
  DeleteObject(bmp);
  EXPECT_EQ(ResidentScreenKB(), 0);
  Fill(top, kGreen);
  EXPECT_EQ(GetPixel(screen, 50, 50), kGreen);
  EXPECT_GT(ResidentScreenKB(), 0);
  ReleaseDC(nullptr, screen);
}

// Composing takes the window lock before GDI's, as every window operation does: a screen DC read while
// another thread holds the window lock and draws waits for it instead of deadlocking.
TEST_F(Painting, AScreenDCReadWhileAnotherThreadHoldsTheWindowLockWaitsForIt) {
  HWND top = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  KxHeadlessProcessMessages();
  Fill(top, kRed);
  HDC screen = GetDC(nullptr);
  std::atomic<bool> started{false};
  COLORREF read = 0;
  std::thread reader;
  {
    kxwin::Guard g;
    reader = std::thread([&] {
      started = true;
      read = GetPixel(screen, 50, 50);
    });
    ASSERT_TRUE(kxtest::WaitUntil([&] { return started.load(); }));
    for (int i = 0; i < 200; ++i) { // GDI under the window lock
      HRGN r = CreateRectRgn(0, 0, i, i);
      CombineRgn(r, r, r, RGN_OR);
      DeleteObject(r);
    }
    Fill(top, kBlue); // presented before the reader composes
  }
  reader.join();
  EXPECT_EQ(read, kBlue);
  ReleaseDC(nullptr, screen);
}

TEST_F(Painting, PrintDrawsTheWindowAndItsChildrenIntoAnyDC) {
  HWND top = MakeTop(0, 0, 60, 60, WS_POPUP | WS_VISIBLE);
  HWND kid = MakeChild(top, 20, 20, 20, 20);
  auto printer = [](COLORREF c) {
    return [c](HWND w, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
      if (msg != WM_PRINTCLIENT) return false;
      RECT cr;
      GetClientRect(w, &cr);
      HBRUSH b = CreateSolidBrush(c);
      FillRect(reinterpret_cast<HDC>(wp), &cr, b);
      DeleteObject(b);
      *r = 0;
      return true;
    };
  };
  SetHandler(top, printer(kRed));
  SetHandler(kid, printer(kBlue));
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 60, 60);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(mem, bmp);
  SendMessageW(top, WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_CHILDREN);
  EXPECT_EQ(GetPixel(mem, 5, 5), kRed);
  EXPECT_EQ(GetPixel(mem, 25, 25), kBlue);
  Log().clear();
  SendMessageW(top, WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_CHECKVISIBLE);
  ShowWindow(top, SW_HIDE);
  SendMessageW(top, WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_CHECKVISIBLE);
  EXPECT_EQ(Of(WM_PRINTCLIENT, top).size(), 1u); // hidden: nothing with PRF_CHECKVISIBLE
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
}

TEST_F(Painting, ScrollingMovesPixelsAndInvalidatesWhatItUncovers) {
  HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND kid = MakeChild(h, 60, 60, 10, 10);
  KxHeadlessProcessMessages();
  Fill(h, kRed);
  HDC dc = GetDC(h);
  RECT band{0, 0, 100, 10};
  HBRUSH b = CreateSolidBrush(kBlue);
  FillRect(dc, &band, b);
  DeleteObject(b);
  ReleaseDC(h, dc);
  RECT upd{};
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(ScrollWindowEx(h, 0, 20, nullptr, nullptr, rgn, &upd, SW_INVALIDATE | SW_SCROLLCHILDREN),
            SIMPLEREGION);
  EXPECT_EQ(KxHeadlessWindowPixel(h, 50, 25), kBlue); // the band moved down by 20
  EXPECT_EQ(KxHeadlessWindowPixel(h, 50, 35), kRed);
  EXPECT_EQ(upd.top, 0);
  EXPECT_EQ(upd.bottom, 20);
  RECT box{};
  GetUpdateRect(h, &box, FALSE);
  EXPECT_EQ(box.bottom, 20);
  RECT kr;
  GetWindowRect(kid, &kr);
  EXPECT_EQ(kr.top, 80); // the child moved with the content
  DeleteObject(rgn);
  KxHeadlessProcessMessages();

  // While the window's updates are locked, its DCs draw nothing; unlocking repaints it.
  EXPECT_TRUE(LockWindowUpdate(h));
  EXPECT_FALSE(LockWindowUpdate(kid)); // one lock at a time
  Fill(h, kGreen);
  EXPECT_EQ(KxHeadlessWindowPixel(h, 5, 50), kRed);
  Log().clear();
  LockWindowUpdate(nullptr);
  KxHeadlessProcessMessages();
  EXPECT_EQ(Of(WM_PAINT, h).size(), 1u);
}

// What differs from the expected state, one line each ("" when nothing).
std::string Differences(std::initializer_list<std::pair<std::string, bool>> Checks) {
  std::string out;
  for (const auto& [what, ok] : Checks)
    if (!ok) out += what + "\n";
  return out;
}

// Runs in a child process (a window asking for a surface of its whole huge size ends the process): says
// what differs and exits with 0 when nothing does.
[[noreturn]] void ExitWith(const std::string& Differences) {
  std::fputs(Differences.c_str(), stderr);
  std::_Exit(Differences.empty() ? 0 : 1);
}

struct HugeCase {
  const char* Name;
  HWND (*Make)();
  RECT Bounds; // the window rectangle the request leaves (worked by hand)
};

std::string HugeTopLevel(const HugeCase& c) {
  HWND h = c.Make();
  PaintWith(h, kRed);
  KxHeadlessProcessMessages();
  RECT r{}, clip{};
  GetWindowRect(h, &r);
  const RECT drawn{0, 0, std::min<LONG>(r.right - r.left, 8192), std::min<LONG>(r.bottom - r.top, 8192)};
  // What a DC may draw on is the surface, not the window (scrolling a DC copies its clip).
  HDC dc = GetDC(h);
  GetClipBox(dc, &clip);
  ReleaseDC(h, dc);
  return Differences({
      {"window rectangle", EqualRect(&r, &c.Bounds) != 0},
      {"clip box", EqualRect(&clip, &drawn) != 0},
      {"first pixel painted", KxHeadlessWindowPixel(h, 0, 0) == kRed},
      {"last pixel painted", KxHeadlessWindowPixel(h, drawn.right - 1, drawn.bottom - 1) == kRed},
      {"no pixel beyond the surface", KxHeadlessWindowPixel(h, 8192, 0) == CLR_INVALID},
  });
}

// A top-level window asked for a huge size or place (a stored layout, a program's arithmetic) keeps to a
// display's 16-bit bounds; its surface and its DCs' clip cover at most 8192 pixels a side, all of them
// painted.
TEST_F(Painting, AHugeTopLevelWindowKeepsToTheDisplaysBounds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const HugeCase kCases[] = {
      {"created", [] { return MakeTop(10, 20, 1000000, 4); }, {10, 20, 32777, 24}},
      {"created and moved",
       [] {
         HWND h = MakeTop(10, 20, 1000000, 1000000);
         MoveWindow(h, 5, 6, 3000000, 2000000, TRUE);
         return h;
       },
       {5, 6, 32772, 32773}},
      {"placed far",
       [] {
         HWND h = MakeTop(0, 0, 100, 100);
         SetWindowPos(h, nullptr, 2000000000, -2000000000, 1000000, 3, SWP_NOZORDER);
         return h;
       },
       {32767, -32768, 65534, -32765}},
  };
  for (const HugeCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EXIT(ExitWith(HugeTopLevel(c)), ::testing::ExitedWithCode(0), "");
  }
}

std::string HugeChildScroll() {
  HWND top = MakeTop(0, 0, 100, 100);
  HWND kid = MakeChild(top, 0, 0, 1000000, 1000000);
  PaintWith(kid, kRed);
  KxHeadlessProcessMessages();
  HDC dc = GetDC(kid);
  RECT band{0, 0, 1000000, 10}, clip{};
  HBRUSH b = CreateSolidBrush(kBlue);
  FillRect(dc, &band, b);
  DeleteObject(b);
  GetClipBox(dc, &clip);
  ReleaseDC(kid, dc);
  RECT upd{};
  const int type = ScrollWindowEx(kid, 0, 20, nullptr, nullptr, nullptr, &upd, SW_INVALIDATE);
  const RECT uncovered{0, 0, 1000000, 20}, shown{0, 0, 100, 100};
  return Differences({
      {"clip box", EqualRect(&clip, &shown) != 0},
      {"region type", type == SIMPLEREGION},
      {"uncovered", EqualRect(&upd, &uncovered) != 0},
      {"band moved down", KxHeadlessWindowPixel(top, 99, 25) == kBlue},
      {"below the band", KxHeadlessWindowPixel(top, 99, 35) == kRed},
  });
}

// A huge child draws into its top-level window's surface and scrolls within it: scrolling moves the
// pixels the surface holds and invalidates what it uncovers.
TEST_F(Painting, AHugeChildScrollsWithinItsTopLevelsSurface) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ExitWith(HugeChildScroll()), ::testing::ExitedWithCode(0), "");
}

TEST_F(Painting, DefaultFrameShowsActivation) {
  HWND a = MakeTop(0, 0, 200, 100, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, nullptr, u"A");
  KxHeadlessProcessMessages();
  int frame = GetSystemMetrics(SM_CXDLGFRAME);
  POINT cap{frame + 2, frame + 2};
  EXPECT_EQ(KxHeadlessWindowPixel(a, cap.x, cap.y), GetSysColor(COLOR_ACTIVECAPTION));
  HWND b = MakeTop(300, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  KxHeadlessProcessMessages();
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(KxHeadlessWindowPixel(a, cap.x, cap.y), GetSysColor(COLOR_INACTIVECAPTION));
  // The client area starts below the caption and is the class background.
  POINT c{0, 0};
  ClientToScreen(a, &c);
  EXPECT_EQ(c.y, frame + GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(KxHeadlessScreenPixel(c.x + 5, c.y + 5), GetSysColor(COLOR_WINDOW));
}

} // namespace

// The windows waiting for WM_PAINT, as PeekMessage and GetQueueStatus see them: validating or destroying
// a window (or its parent) leaves nothing behind, a hidden window keeps its update for when it shows
// again, and the windows are painted parent first, then the children in z-order.
TEST_F(Painting, WindowsWaitingToBePaintedAreFoundInTreeOrderUntilValidatedOrDestroyed) {
  HWND top = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND a = MakeChild(top, 0, 0, 100, 100, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND a1 = MakeChild(a, 10, 10, 50, 50);
  HWND b = MakeChild(top, 100, 100, 100, 100);
  KxHeadlessProcessMessages();
  auto waiting = [] { return (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) != 0; };
  auto painted = [] {
    Log().clear();
    KxHeadlessProcessMessages();
    std::vector<HWND> order;
    for (const Rec& r : Of(WM_PAINT))
      order.push_back(r.hwnd);
    return order;
  };
  ASSERT_FALSE(waiting());

  // Validated again before the loop runs: no WM_PAINT.
  InvalidateRect(a1, nullptr, FALSE);
  EXPECT_TRUE(waiting());
  ValidateRect(a1, nullptr);
  EXPECT_FALSE(waiting());
  EXPECT_TRUE(painted().empty());

  // Every reason to paint (update region, frame, internal paint) in three windows: one WM_PAINT each,
  // in the order of the tree, whatever the order of the invalidations.
  InvalidateRect(b, nullptr, FALSE);
  RedrawWindow(a1, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
  HRGN none = CreateRectRgn(0, 0, 0, 0);
  RedrawWindow(top, nullptr, none, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_NOCHILDREN);
  DeleteObject(none);
  EXPECT_TRUE(waiting());
  EXPECT_THAT(painted(), ElementsAre(top, a1, b));
  EXPECT_FALSE(waiting());

  // A hidden window keeps its update region (only the parent paints what it uncovered); it is painted
  // once it shows again.
  InvalidateRect(a1, nullptr, FALSE);
  ShowWindow(a, SW_HIDE);
  EXPECT_THAT(painted(), ElementsAre(top));
  EXPECT_FALSE(waiting());
  ShowWindow(a, SW_SHOWNA);
  EXPECT_THAT(painted(), ElementsAre(a, a1));

  // A destroyed window, or the child of one, no longer waits: only the parent paints the hole.
  InvalidateRect(b, nullptr, FALSE);
  DestroyWindow(b);
  InvalidateRect(a1, nullptr, FALSE);
  DestroyWindow(a);
  EXPECT_THAT(painted(), ElementsAre(top));
  EXPECT_FALSE(waiting());
}
