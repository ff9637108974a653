// The order in which a thread's message loop hands out WM_PAINT: a parent before its children, siblings
// and top-level windows front first, whatever order the windows were invalidated in and whatever changed
// in the tree while they waited (restacking, re-parenting, hiding, destroying), with another thread's
// windows left to that thread.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/platform/window/WindowTestSupport.h"
#include "tests/support/WaitUntil.h"

using namespace kxwintest;

namespace {

class PaintOrder : public WindowTest {};

// top (front: o)          o
//   a        b            x (another thread's)
//     a1 a2    b1           xc (ours)
struct Tree {
  HWND top, a, a1, a2, b, b1, o, x, xc;

  std::string Name(HWND h) const {
    const std::pair<HWND, const char*> names[] = {{top, "top"}, {a, "a"}, {a1, "a1"}, {a2, "a2"}, {b, "b"},
                                                  {b1, "b1"},   {o, "o"}, {x, "x"},   {xc, "xc"}};
    for (auto& [w, n] : names)
      if (w == h) return n;
    return "?";
  }
};

void Invalidate(HWND h) {
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
}
void InternalPaint(HWND h) {
  HRGN none = CreateRectRgn(0, 0, 0, 0);
  RedrawWindow(h, nullptr, none, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_NOCHILDREN);
  DeleteObject(none);
}
// Looks for a window to paint without painting it, as a loop asking whether anything waits does.
void Peek() {
  GetQueueStatus(QS_PAINT);
}
void Raise(HWND h) {
  SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
}

TEST_F(PaintOrder, MessageLoopPaintsParentsFirstThenChildrenInZOrderWhateverChangedWhileTheyWaited) {
  // A visible window of another thread. Its class does not record: only this thread writes the log.
  RegisterProcClass(u"KxPaintOrderForeign", DefWindowProcW);
  WorkerWindow foreign(nullptr, [] {
    return CreateWindowExW(0, u"KxPaintOrderForeign", u"", WS_POPUP | WS_VISIBLE, 600, 0, 100, 100, nullptr,
                           nullptr, nullptr, nullptr);
  });
  struct Case {
    const char* what;
    std::function<void(const Tree&)> act;
    HWND Tree::*filter; // the window PeekMessage is given, or null
    const char* painted;
  };
  const Case cases[] = {
      {"siblings front first, whatever order they were invalidated in",
       [](const Tree& t) {
         Invalidate(t.b);
         Invalidate(t.a2);
         Invalidate(t.a);
         Invalidate(t.a1);
       },
       nullptr, "a a1 a2 b"},
      {"a parent before its children, however deep they are",
       [](const Tree& t) {
         Invalidate(t.b1);
         Invalidate(t.a1);
         Invalidate(t.top);
         Invalidate(t.a);
       },
       nullptr, "top a a1 b1"},
      {"top-level windows front first, each with its children",
       [](const Tree& t) {
         Invalidate(t.a);
         Invalidate(t.top);
         Invalidate(t.o);
       },
       nullptr, "o top a"},
      {"an internal paint waits in its place in the tree",
       [](const Tree& t) {
         InternalPaint(t.b1);
         Invalidate(t.a1);
         InternalPaint(t.top);
       },
       nullptr, "top a1 b1"},
      {"a sibling raised while it waits",
       [](const Tree& t) {
         Invalidate(t.a);
         Invalidate(t.b);
         Peek();
         Raise(t.b);
       },
       nullptr, "b a"},
      {"a top-level window raised while its child waits",
       [](const Tree& t) {
         Invalidate(t.o);
         Invalidate(t.a1);
         Peek();
         Raise(t.top);
       },
       nullptr, "a1 o"},
      {"a window moved to another parent while it waits",
       [](const Tree& t) {
         Invalidate(t.b1);
         Invalidate(t.a2);
         Peek();
         SetParent(t.b1, t.a);
       },
       nullptr, "b1 a2 b"},
      {"a hidden window and its children wait unpainted; its parent paints what it uncovered",
       [](const Tree& t) {
         Invalidate(t.a);
         Invalidate(t.a1);
         Invalidate(t.b1);
         Peek();
         ShowWindow(t.a, SW_HIDE);
       },
       nullptr, "top b1"},
      {"a window hidden and shown again while its child waits",
       [](const Tree& t) {
         Invalidate(t.a2);
         Peek();
         ShowWindow(t.a, SW_HIDE);
         Peek();
         ShowWindow(t.a, SW_SHOWNA);
       },
       nullptr, "top a a1 a2"},
      {"a destroyed window and the children of one no longer wait",
       [](const Tree& t) {
         Invalidate(t.a1);
         Invalidate(t.b1);
         Invalidate(t.o);
         Peek();
         DestroyWindow(t.a);
         DestroyWindow(t.b1);
       },
       nullptr, "o top b"},
      {"another thread's window is left to it, our child in it is ours",
       [](const Tree& t) {
         Invalidate(t.x);
         Invalidate(t.xc);
         Invalidate(t.top);
       },
       nullptr, "top xc"},
      {"a look-up for one window takes it and its children only",
       [](const Tree& t) {
         Invalidate(t.b);
         Invalidate(t.a2);
         Invalidate(t.top);
         Invalidate(t.a1);
       },
       &Tree::a, "a1 a2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t{};
    t.x = foreign.hwnd;
    t.top = MakeTop(0, 0, 300, 200);
    t.a = MakeChild(t.top, 0, 0, 100, 100);
    t.a1 = MakeChild(t.a, 10, 10, 30, 30);
    t.a2 = MakeChild(t.a, 50, 50, 30, 30);
    t.b = MakeChild(t.top, 150, 0, 100, 100);
    t.b1 = MakeChild(t.b, 50, 10, 30, 30);
    t.o = MakeTop(400, 0, 100, 100);
    t.xc = MakeChild(t.x, 10, 10, 30, 30);
    KxHeadlessProcessMessages();
    Log().clear();

    c.act(t);
    MSG m;
    while (PeekMessageW(&m, c.filter ? t.*c.filter : nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&m);
    std::string painted;
    for (const Rec& r : Of(WM_PAINT))
      painted += (painted.empty() ? "" : " ") + t.Name(r.hwnd);
    EXPECT_EQ(painted, c.painted);

    DestroyWindow(t.xc);
    DestroyWindow(t.o);
    DestroyWindow(t.top);
    KxHeadlessProcessMessages();
    // The activation passes to the other thread's window, and that thread raises it when it next looks at
    // its queue: done before the next tree is made, it cannot put the window in front of that tree.
    ASSERT_TRUE(kxtest::WaitUntil([&] { return GetActiveWindow() == foreign.hwnd; }));
    SendMessageW(foreign.hwnd, WM_NULL, 0, 0);
  }
}

} // namespace
