// Moving and sizing a window by its frame: the caption and each sizing edge dragged with the mouse, the
// system commands driven by the keyboard, what the window changes while it is dragged, and the ways a
// drag ends without keeping its place.
#include <gmock/gmock.h>

#include <functional>

#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;

namespace {

constexpr RECT kFrom{100, 100, 400, 300};
constexpr POINT kMinTrack{150, 120}, kMaxTrack{420, 320};

RECT Shifted(RECT r, int dl, int dt, int dr, int db) {
  return RECT{r.left + dl, r.top + dt, r.right + dr, r.bottom + db};
}

std::vector<int> Repeated(int key, int times, int last) {
  std::vector<int> keys(static_cast<size_t>(times), key);
  keys.push_back(last);
  return keys;
}

class FrameDrag : public WindowTest {
 protected:
  // A sizeable window at kFrom, active and focused, that keeps within kMinTrack and kMaxTrack and lets
  // Extra see each message first.
  HWND MakeFrame(std::function<bool(UINT, WPARAM, LPARAM)> extra = nullptr) {
    HWND h = MakeTop(kFrom.left, kFrom.top, kFrom.right - kFrom.left, kFrom.bottom - kFrom.top,
                     WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, kRecClass, u"Frame");
    SetHandler(h, [extra](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT*) {
      if (msg == WM_GETMINMAXINFO) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
        mmi->ptMinTrackSize = kMinTrack;
        mmi->ptMaxTrackSize = kMaxTrack;
      }
      return extra && extra(msg, wp, lp);
    });
    SetActiveWindow(h);
    SetFocus(h);
    KxHeadlessProcessMessages();
    Log().clear();
    return h;
  }
  static RECT Rect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
  }
  // A point of the frame: 0 the caption, else the sizing hit test's edge (1 left ... 8 bottom right).
  static POINT Grip(HWND h, int edge) {
    const RECT r = Rect(h);
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    const bool left = edge == 1 || edge == 4 || edge == 7, right = edge == 2 || edge == 5 || edge == 8;
    const bool top = edge >= 3 && edge <= 5, bottom = edge >= 6;
    if (!edge)
      return POINT{r.left + 60, r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    return POINT{left    ? r.left + 1
                 : right ? r.right - 2
                         : midX,
                 top      ? r.top + 1
                 : bottom ? r.bottom - 2
                          : midY};
  }
  // The messages of the drag in order, each run of one message kept once.
  static std::vector<UINT> Sequence(HWND h) {
    std::vector<UINT> out;
    for (UINT m : Messages(
             {WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_MOVING, WM_SIZING, WM_MOVE, WM_SIZE, WM_EXITSIZEMOVE}, h))
      if (out.empty() || out.back() != m) out.push_back(m);
    return out;
  }
};

TEST_F(FrameDrag, TheCaptionAndEachEdgeFollowTheMouseWithinTheTrackSizes) {
  const LRESULT kHits[] = {HTCAPTION,  HTLEFT,   HTRIGHT,      HTTOP,        HTTOPLEFT,
                           HTTOPRIGHT, HTBOTTOM, HTBOTTOMLEFT, HTBOTTOMRIGHT};
  struct Case {
    const char* what;
    int edge, dx, dy;
    RECT want;
  };
  const Case kCases[] = {
      {"caption", 0, 30, 20, Shifted(kFrom, 30, 20, 30, 20)},
      {"left", 1, 30, 20, Shifted(kFrom, 30, 0, 0, 0)},
      {"right", 2, 30, 20, Shifted(kFrom, 0, 0, 30, 0)},
      {"top", 3, 30, 20, Shifted(kFrom, 0, 20, 0, 0)},
      {"top left", 4, 30, 20, Shifted(kFrom, 30, 20, 0, 0)},
      {"top right", 5, 30, 20, Shifted(kFrom, 0, 20, 30, 0)},
      {"bottom", 6, 30, 20, Shifted(kFrom, 0, 0, 0, 20)},
      {"bottom left", 7, 30, 20, Shifted(kFrom, 30, 0, 0, 20)},
      {"bottom right", 8, -30, -20, Shifted(kFrom, 0, 0, -30, -20)},
      {"left stops at the least width", 1, 250, 0, RECT{kFrom.right - kMinTrack.x, 100, 400, 300}},
      {"bottom right stops at the largest size", 8, 300, 300,
       RECT{100, 100, 100 + kMaxTrack.x, 100 + kMaxTrack.y}},
      {"top stops at the least height", 3, 0, 150, RECT{100, kFrom.bottom - kMinTrack.y, 400, 300}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    HWND h = MakeFrame();
    const POINT p = Grip(h, c.edge);
    ASSERT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), kHits[c.edge]);
    KxHeadlessDrag(p.x, p.y, p.x + c.dx, p.y + c.dy, 4);
    KxHeadlessProcessMessages();
    const RECT r = Rect(h);
    EXPECT_TRUE(EqualRect(&r, &c.want)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    const WPARAM command =
        c.edge ? SC_SIZE + static_cast<WPARAM>(c.edge) : SC_MOVE + static_cast<WPARAM>(HTCAPTION);
    ASSERT_EQ(Of(WM_SYSCOMMAND, h).size(), 1u);
    EXPECT_EQ(Of(WM_SYSCOMMAND, h)[0].wp, command);
    // The window goes along while the button is held: placed between two tracking messages, and told when
    // the drag ends, after the capture is given back.
    const UINT tracking = c.edge ? WM_SIZING : WM_MOVING, placed = c.edge ? WM_SIZE : WM_MOVE;
    const std::vector<UINT> seq = Sequence(h);
    ASSERT_GE(seq.size(), 5u);
    EXPECT_THAT(std::vector(seq.begin(), seq.begin() + 3),
                ::testing::ElementsAre(WM_SYSCOMMAND, WM_ENTERSIZEMOVE, tracking));
    EXPECT_EQ(seq.back(), WM_EXITSIZEMOVE);
    EXPECT_THAT(std::vector(seq.begin() + 2, seq.end() - 1), ::testing::Contains(placed));
    const auto firstPlaced = std::find(seq.begin(), seq.end(), placed);
    EXPECT_NE(std::find(firstPlaced, seq.end(), tracking), seq.end()) << "placed before the release";
    EXPECT_EQ(Messages({WM_CAPTURECHANGED, WM_EXITSIZEMOVE}, h),
              (std::vector<UINT>{WM_CAPTURECHANGED, WM_EXITSIZEMOVE}));
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(h);
  }
}

// The rectangle WM_MOVING or WM_SIZING leaves is the one the window takes.
TEST_F(FrameDrag, WhatTheWindowChangesWhileTrackingIsKept) {
  struct Case {
    const char* what;
    int edge;
    RECT want;
  };
  // Moves snap to 25 pixels; sizes keep the width a multiple of 50.
  const Case kCases[] = {{"move", 0, RECT{125, 125, 425, 325}}, {"size", 2, RECT{100, 100, 450, 300}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    HWND h = MakeFrame([](UINT msg, WPARAM, LPARAM lp) {
      auto* r = reinterpret_cast<RECT*>(lp);
      if (msg == WM_MOVING) {
        const int w = r->right - r->left, ht = r->bottom - r->top;
        r->left = (r->left + 12) / 25 * 25;
        r->top = (r->top + 12) / 25 * 25;
        r->right = r->left + w;
        r->bottom = r->top + ht;
      }
      if (msg == WM_SIZING) r->right = r->left + (r->right - r->left + 25) / 50 * 50;
      return false;
    });
    const POINT p = Grip(h, c.edge);
    KxHeadlessDrag(p.x, p.y, p.x + 33, p.y + 21, 3);
    KxHeadlessProcessMessages();
    const RECT r = Rect(h);
    EXPECT_TRUE(EqualRect(&r, &c.want)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

// Escape, the capture taken away, WM_CANCELMODE or another window made active end a drag with the window
// back where it was.
TEST_F(FrameDrag, ADragThatIsCancelledPutsTheWindowBack) {
  HWND other = MakeTop(600, 100, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  struct Case {
    const char* what;
    std::function<void(HWND)> cancel; // while the button is held, the pointer moved
  };
  const Case kCases[] = {
      {"Escape", [](HWND) { KxHeadlessKey(VK_ESCAPE); }},
      {"capture taken", [other](HWND) { SetCapture(other); }},
      {"WM_CANCELMODE", [](HWND h) { SendMessageW(h, WM_CANCELMODE, 0, 0); }},
      {"another window active", [other](HWND) { SetActiveWindow(other); }},
  };
  for (const Case& c : kCases)
    for (int edge : {0, 8}) {
      SCOPED_TRACE(std::string(c.what) + (edge ? " sizing" : " moving"));
      HWND h = MakeFrame();
      const POINT p = Grip(h, edge);
      KxHeadlessMouseMove(p.x, p.y);
      KxHeadlessMouseDown();
      KxHeadlessMouseMove(p.x + 20, p.y + 20);
      KxHeadlessMouseMove(p.x + 40, p.y + 30);
      // Once the moves are taken, the cancel; should the drag go on, the release ends it where it is.
      int idle = 0;
      KxHeadlessSetIdleHandler([&] {
        if (++idle == 1)
          c.cancel(h);
        else if (idle == 2)
          KxHeadlessMouseUp();
      });
      KxHeadlessProcessMessages();
      KxHeadlessSetIdleHandler(nullptr);
      if (idle < 2) KxHeadlessMouseUp();
      KxHeadlessProcessMessages();
      EXPECT_FALSE(Of(edge ? WM_SIZING : WM_MOVING, h).empty()) << "it was dragged";
      const RECT r = Rect(h);
      EXPECT_TRUE(EqualRect(&r, &kFrom)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
      EXPECT_EQ(Of(WM_EXITSIZEMOVE, h).size(), 1u);
      EXPECT_NE(GetCapture(), h);
      ReleaseCapture();
      DestroyWindow(h);
    }
}

// Move and Size of the system menu drag with the arrows, 8 pixels a step; the first arrow of a size picks
// the edge. Enter keeps the place, Escape puts the window back, a click keeps it.
// A window without a sizing frame that answers the sizing hit tests itself (4 pixels along its edges) is
// sized by them like a framed one; a size grip sizes only a top-level window with a frame, and the
// keyboard only a framed window.
TEST_F(FrameDrag, AFramelessWindowAnsweringASizingHitTestIsSizedByIt) {
  const auto EdgesAnswer = [](HWND w, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
    if (msg == WM_GETMINMAXINFO) {
      auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
      mmi->ptMinTrackSize = kMinTrack;
      mmi->ptMaxTrackSize = kMaxTrack;
      return false;
    }
    if (msg != WM_NCHITTEST) return false;
    RECT b{};
    GetWindowRect(w, &b);
    const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    const bool left = p.x < b.left + 4, right = p.x >= b.right - 4, top = p.y < b.top + 4,
               bottom = p.y >= b.bottom - 4;
    *r = bottom && right ? HTBOTTOMRIGHT
         : left          ? HTLEFT
         : right         ? HTRIGHT
         : top           ? HTTOP
         : bottom        ? HTBOTTOM
                         : HTCLIENT;
    return true;
  };
  struct Case {
    const char* what;
    DWORD topStyle;
    bool grip;  // a 16 x 16 child in the bottom right corner answers HTBOTTOMRIGHT, not the window
    POINT at;   // the press, from the window's corner
    int dx, dy; // the drag; none: SC_SIZE from the keyboard, then the right arrow and Enter
    RECT want;
  };
  const DWORD kPopup = WS_POPUP | WS_VISIBLE, kFramed = WS_POPUP | WS_THICKFRAME | WS_VISIBLE;
  const Case kCases[] = {
      {"left edge of a popup", kPopup, false, {1, 100}, 30, 20, Shifted(kFrom, 30, 0, 0, 0)},
      {"left edge of a popup, within the least width",
       kPopup,
       false,
       {1, 100},
       250,
       0,
       RECT{kFrom.right - kMinTrack.x, 100, 400, 300}},
      {"bottom right corner of a popup", kPopup, false, {298, 198}, -30, -20, Shifted(kFrom, 0, 0, -30, -20)},
      {"size grip of a framed window", kFramed, true, {290, 190}, 20, 10, Shifted(kFrom, 0, 0, 20, 10)},
      {"size grip of a popup", kPopup, true, {290, 190}, 20, 10, kFrom},
      {"keyboard on a popup", kPopup, false, {150, 100}, 0, 0, kFrom},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    HWND h = MakeTop(kFrom.left, kFrom.top, kFrom.right - kFrom.left, kFrom.bottom - kFrom.top, c.topStyle, 0,
                     kRecClass, u"Frameless");
    SetHandler(h, EdgesAnswer);
    RECT box{};
    GetWindowRect(h, &box);
    if (c.grip) {
      POINT corner{box.right - 16, box.bottom - 16};
      ScreenToClient(h, &corner);
      HWND grip = MakeChild(h, corner.x, corner.y, 16, 16, WS_CHILD | WS_VISIBLE);
      SetHandler(grip, [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
        if (msg != WM_NCHITTEST) return false;
        *r = HTBOTTOMRIGHT;
        return true;
      });
    }
    SetActiveWindow(h);
    KxHeadlessProcessMessages();
    Log().clear();
    const POINT p{kFrom.left + c.at.x, kFrom.top + c.at.y};
    if (c.dx || c.dy) {
      KxHeadlessDrag(p.x, p.y, p.x + c.dx, p.y + c.dy, 4);
    } else {
      KxHeadlessMouseMove(p.x, p.y);
      KxHeadlessKey(VK_RIGHT);
      KxHeadlessKey(VK_RETURN);
      SendMessageW(h, WM_SYSCOMMAND, SC_SIZE, 0);
    }
    KxHeadlessProcessMessages();
    const RECT r = Rect(h);
    EXPECT_TRUE(EqualRect(&r, &c.want)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    DestroyWindow(h);
  }
}

TEST_F(FrameDrag, TheKeyboardMovesAndSizesThroughTheSystemCommands) {
  struct Case {
    const char* what;
    WPARAM command;
    std::vector<int> keys; // 0: a click
    RECT want;
  };
  const Case kCases[] = {
      {"move", SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, Shifted(kFrom, 16, 8, 16, 8)},
      {"move, then a click", SC_MOVE, {VK_LEFT, VK_UP, 0}, Shifted(kFrom, -8, -8, -8, -8)},
      {"move undone", SC_MOVE, {VK_LEFT, VK_LEFT, VK_ESCAPE}, kFrom},
      {"size by the right edge",
       SC_SIZE,
       {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_RIGHT, VK_RETURN},
       Shifted(kFrom, 0, 0, 8, 0)},
      {"size by the top edge", SC_SIZE, {VK_UP, VK_UP, VK_UP, VK_RETURN}, Shifted(kFrom, 0, -16, 0, 0)},
      {"size by the left edge within the track size", SC_SIZE, Repeated(VK_LEFT, 20, VK_RETURN),
       RECT{kFrom.right - kMaxTrack.x, 100, 400, 300}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    HWND h = MakeFrame();
    KxHeadlessMouseMove(250, 200);
    KxHeadlessProcessMessages();
    for (int key : c.keys)
      if (key)
        KxHeadlessKey(key);
      else
        KxHeadlessClick(250, 200);
    // A drag that does not end with the keys given is ended by Escape, which shows in the place.
    KxHeadlessSetIdleHandler([] { KxHeadlessKey(VK_ESCAPE); });
    SendMessageW(h, WM_SYSCOMMAND, c.command, 0);
    KxHeadlessSetIdleHandler(nullptr);
    const RECT r = Rect(h);
    EXPECT_TRUE(EqualRect(&r, &c.want)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    EXPECT_EQ(Messages({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}, h),
              (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    // The keys went to the drag, not to the window.
    EXPECT_TRUE(Of(WM_KEYDOWN, h).empty());
    DestroyWindow(h);
  }
}

} // namespace
