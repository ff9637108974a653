// Mouse and keyboard input: raw input from the back end becomes messages when the window's thread takes
// it (hit testing, capture, double clicks, WM_SETCURSOR, WM_MOUSEACTIVATE, hooks, mouse tracking);
// focus and activation; capture; key state.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>

#include "platform/runtime/Clock.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/MouseButtons.h"
#include "platform/window/WindowInternal.h"
#include "platform/window/backend/WindowBackend.h"

namespace kxwin {

namespace {

// The window that captured the mouse comes before the one under the point, and the active window
// stands in when the point hits nothing. A result of 0 means no live window was found, and Enqueue
// then discards the event.
TThreadID ThreadForPoint(POINT pt) {
  Guard g;
  auto& st = S();
  HWND h = st.capture;
  if (!h) h = HitWindow(pt, false, nullptr);
  if (!h) h = st.active;
  if (auto w = Find(h)) return w->tid;
  return 0;
}

// Prefers the focus window to the active one, the same choice TakeInput makes again when it builds
// the key message.
TThreadID ThreadForKeys() {
  Guard g;
  auto& st = S();
  HWND h = st.focus ? st.focus : st.active;
  if (auto w = Find(h)) return w->tid;
  return 0;
}

void Enqueue(TThreadID tid, const RawInput& in) {
  if (!tid) return;
  auto q = QueueFor(tid);
  {
    std::lock_guard<std::mutex> lk(q->m);
    q->input.push_back(in);
    // Raised under the same mutex as the input list, so a waiter that tests it while holding q->m
    // cannot miss the new event. The notify comes after the lock is released, so the woken thread
    // does not block on it.
    ++q->wakes;
  }
  q->cv.notify_all();
}

// Reads the queue's key state, not the asynchronous one. While an event is being turned into a
// message its own change is not in there yet, so MouseMessage adds or removes the button itself.
WPARAM MouseKeys() {
  auto& k = S().keys;
  WPARAM r = 0;
  if (k[VK_LBUTTON] & 0x80) r |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) r |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) r |= MK_MBUTTON;
  if (k[VK_SHIFT] & 0x80) r |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) r |= MK_CONTROL;
  return r;
}

// Bit 0x80 means held and bit 0x01 is the toggle, which flips only when the key goes from up to
// down, so auto-repeat leaves it alone. From 0x00: down gives 0x81, a repeated down stays 0x81, up
// gives 0x01, the next down 0x80, up 0x00.
void SetKey(BYTE* keys, int vk, bool down) {
  auto set = [&](int k) {
    if (down) {
      if (!(keys[k] & 0x80)) keys[k] ^= 0x01;
      keys[k] |= 0x80;
    } else {
      keys[k] &= static_cast<BYTE>(~0x80);
    }
  };
  set(vk);
  // Keeps the sided and the plain modifier codes in step: either side also sets the plain key, and
  // a plain code is recorded as the left key.
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) set(VK_SHIFT);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) set(VK_CONTROL);
  if (vk == VK_LMENU || vk == VK_RMENU) set(VK_MENU);
  if (vk == VK_SHIFT) set(VK_LSHIFT);
  if (vk == VK_CONTROL) set(VK_LCONTROL);
  if (vk == VK_MENU) set(VK_LMENU);
}

// A key of the input queue: the lock keys' toggled states the back end reported, then the key.
void ApplyKey(BYTE* keys, const RawInput& in) {
  // A negative value means no lock state was reported. Otherwise bits 0, 1 and 2 are Caps, Num and
  // Scroll Lock: 5 turns Caps and Scroll on and Num off. The report goes in before the key, so a
  // fresh press of Caps Lock flips the reported state.
  if (in.locks >= 0) {
    const int kLocks[] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
    for (int i = 0; i < 3; ++i)
      keys[kLocks[i]] = static_cast<BYTE>((keys[kLocks[i]] & ~0x01) | ((in.locks >> i) & 1));
  }
  SetKey(keys, in.code, in.down);
}

// Relies on the message numbers of each button following one another: down, up, double click. For
// the left button these are 0x201, 0x202 and 0x203. A code other than right or middle counts as
// left, and dbl has no effect on a release.
UINT ButtonMessage(int button, bool down, bool dbl) {
  UINT base = button == VK_RBUTTON ? WM_RBUTTONDOWN : button == VK_MBUTTON ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
  return down ? (dbl ? base + 2 : base) : base + 1;
}

// A null filter accepts a message for whichever window it is; otherwise the window must be the
// filter or lie below it.
bool Matches(HWND filter, HWND h, UINT msg, UINT min, UINT max) {
  if (!InMessageRange(msg, min, max)) return false;
  return !filter || h == filter || IsChild(filter, h);
}

void PostFront(ThreadQueue& q, const MSG& m) {
  std::lock_guard<std::mutex> lk(q.m);
  q.posted.push_back(m);
  ++q.wakes;
}

// Turns the first raw mouse event into a message; false when it is dropped.
bool MouseMessage(ThreadQueue& q, const RawInput& in, MSG& m, LRESULT& hit, bool& dbl) {
  auto& st = S();
  HWND target;
  // Captured events and the wheel keep this value, so they are treated as being in the client area
  // wherever the pointer is.
  hit = HTCLIENT;
  {
    Guard g;
    target = st.capture;
  }
  // The wheel ignores the capture: it goes to the focus window, and to the one under the pointer
  // only when nothing has the focus.
  if (in.kind == RawInput::Wheel) {
    Guard g;
    target = st.focus ? st.focus : HitWindow(in.pt, false, nullptr);
  } else if (!target) {
    // The one path that can change hit, so nonclient messages arise only while no window holds the
    // capture.
    target = HitWindow(in.pt, true, &hit);
  } else {
    // With the capture on a window of another thread, or on one that is gone, this queue has
    // nobody to give the event to.
    auto cw = Find(target);
    if (!cw || cw->tid != q.tid) return false;
  }
  auto w = Find(target);
  if (!w || w->tid != q.tid) return false;
  m = MSG{target, 0, 0, 0, in.time, in.pt};
  bool client = hit == HTCLIENT;
  if (in.kind == RawInput::Wheel) {
    m.message = in.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
    // Held keys go in the low word and the signed delta in the high word, so -120 is stored as
    // 0xFF88. The position stays in screen coordinates, unlike that of client button and move
    // messages.
    m.wParam = MAKEWPARAM(static_cast<int>(MouseKeys()), in.delta);
    m.lParam = MAKELPARAM(in.pt.x, in.pt.y);
    return true;
  }
  UINT msg;
  dbl = false;
  if (in.kind == RawInput::Move) {
    msg = WM_MOUSEMOVE;
  } else {
    if (in.down) {
      bool dblClass;
      {
        Guard g;
        // Outside the client area double clicks come whether or not the class asked for them with
        // CS_DBLCLKS.
        dblClass = (w->cls->style & CS_DBLCLKS) != 0 || !client;
      }
      int dx = std::abs(in.pt.x - st.lastClickPt.x), dy = std::abs(in.pt.y - st.lastClickPt.y);
      // The second press must hit the same window with the same button, in time, and within half
      // the double-click size each way: with a width of 4, up to 2 pixels left or right. A press
      // after a double click counts as single, so three quick clicks give down, double, down.
      dbl = dblClass && !st.lastWasDouble && st.lastClickWnd == target && st.lastClickButton == in.code &&
            in.time - st.lastClickTime <= st.dblTime && dx <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
            dy <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    }
    msg = ButtonMessage(in.code, in.down, dbl);
  }
  if (client) {
    m.message = msg;
    // The keys as they are with this event: a button that goes down counts as held.
    WPARAM keys = MouseKeys();
    if (in.kind == RawInput::Button) {
      WPARAM bit = in.code == VK_RBUTTON ? MK_RBUTTON : in.code == VK_MBUTTON ? MK_MBUTTON : MK_LBUTTON;
      keys = in.down ? (keys | bit) : (keys & ~bit);
    }
    m.wParam = keys;
    POINT p = in.pt;
    ScreenToClient(target, &p);
    m.lParam = MAKELPARAM(p.x, p.y);
  } else {
    // The nonclient mouse messages lie in the same order as the client ones, so an offset converts
    // them: WM_LBUTTONDOWN, 0x201 - 0x200 + 0xA0, becomes 0xA1, WM_NCLBUTTONDOWN. They carry the
    // hit code and screen coordinates.
    m.message = msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    m.wParam = static_cast<WPARAM>(hit);
    m.lParam = MAKELPARAM(in.pt.x, in.pt.y);
  }
  return true;
}

} // namespace

// Tells only that a raw event is waiting. TakeInput may still drop it or hold it back because of a
// filter.
bool HasInput(ThreadQueue& q) {
  std::lock_guard<std::mutex> lk(q.m);
  return !q.input.empty();
}

// Works on the event at the front alone. If its message does not fit the filter the search ends
// with false and the event stays, so later input cannot overtake it. Events that are dropped,
// eaten by a hook or refused are passed over and the loop tries the next one.
bool TakeInput(ThreadQueue& q, HWND filter, UINT min, UINT max, bool remove, MSG* out) {
  auto& st = S();
  for (;;) {
    RawInput in;
    {
      std::lock_guard<std::mutex> lk(q.m);
      if (q.input.empty()) return false;
      in = q.input.front();
    }
    // The queue's lock is not held between copying the front event and this call, because hooks
    // and window procedures run in between. Back-end threads may append meanwhile, which leaves
    // the front where it was.
    auto drop = [&] {
      std::lock_guard<std::mutex> lk(q.m);
      if (!q.input.empty()) q.input.pop_front();
    };
    if (in.kind == RawInput::Key) {
      HWND target;
      bool alt;
      {
        Guard g;
        target = st.focus ? st.focus : st.active;
        // st.keys still shows the state before this event, so Alt itself has to be recognised by
        // its code, both going down and coming up.
        alt = (st.keys[VK_MENU] & 0x80) != 0 || in.code == VK_MENU;
        if (in.code == VK_MENU && !in.down) alt = true;
      }
      // With no window to receive it the key is still entered in the key state, so that
      // GetKeyState stays right.
      if (!target || !Find(target)) {
        Guard g;
        ApplyKey(st.keys, in);
        drop();
        continue;
      }
      bool sys = alt;
      bool ctrl = (st.keys[VK_CONTROL] & 0x80) != 0;
      // Ctrl with Alt makes an ordinary key message again, while F10 is a system key whatever else
      // is held.
      if (ctrl) sys = false;
      if (in.code == VK_F10) sys = true;
      UINT msg = in.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
      UINT scan = MapVirtualKeyW(static_cast<UINT>(in.code), MAPVK_VK_TO_VSC);
      // Must be read before ApplyKey: a key already held at this point is an auto-repeat.
      bool wasDown = (st.keys[in.code] & 0x80) != 0;
      // Packs the repeat count 1, the scan code from bit 16, and the flags for Alt (29),
      // previously down (30) and release (31). With scan code 0x1E a first press gives 0x001E0001
      // and its release 0xC01E0001. F10 without Alt leaves bit 29 clear.
      DWORD lp = 1 | (scan << 16);
      if (alt && sys) lp |= 1u << 29;
      if (!in.down || wasDown) lp |= 1u << 30;
      if (!in.down) lp |= 1u << 31;
      // For VK_PACKET the character takes the whole high word, replacing the scan code and the
      // flags.
      if (in.code == VK_PACKET) lp = (lp & 0xFFFF) | (static_cast<DWORD>(in.ch) << 16);
      MSG m{target, msg, static_cast<WPARAM>(in.code), static_cast<LPARAM>(lp), in.time, st.cursor};
      if (!Matches(filter, target, msg, min, max)) return false;
      // A nonzero result eats the key. It then leaves the queue even when the caller was only
      // looking, but its state is recorded, since the key did move.
      if (HasHooks(WH_KEYBOARD) &&
          CallHooks(WH_KEYBOARD, remove ? HC_ACTION : HC_NOREMOVE, m.wParam, m.lParam)) {
        Guard g;
        ApplyKey(st.keys, in);
        drop();
        continue;
      }
      // A look without removing leaves both the queue and the key state as they were, so
      // GetKeyState changes in step with the messages taken.
      if (remove) {
        Guard g;
        ApplyKey(st.keys, in);
        drop();
      }
      *out = m;
      return true;
    }
    MSG m;
    LRESULT hit;
    bool dbl = false;
    if (!MouseMessage(q, in, m, hit, dbl)) {
      drop();
      continue;
    }
    if (!Matches(filter, m.hwnd, m.message, min, max)) return false;
    if (HasHooks(WH_MOUSE)) {
      MOUSEHOOKSTRUCTEX mh{};
      mh.pt = in.pt;
      mh.hwnd = m.hwnd;
      mh.wHitTestCode = static_cast<UINT>(hit);
      // The wheel delta sits in the high word: 120 becomes 0x00780000.
      mh.mouseData = in.kind == RawInput::Wheel ? static_cast<DWORD>(in.delta << 16) : 0;
      if (CallHooks(WH_MOUSE, remove ? HC_ACTION : HC_NOREMOVE, m.message, reinterpret_cast<LPARAM>(&mh))) {
        // An eaten button still changes the key state, but it is not remembered as a click, so it
        // cannot be the first half of a double click.
        if (in.kind == RawInput::Button) {
          Guard g;
          ApplyKey(st.keys, in);
        }
        drop();
        continue;
      }
    }
    // A message the window below refuses is never delivered, so a look without removing does not see it.
    if (!remove && hit != HTERROR) {
      *out = m;
      return true;
    }
    // The event has to leave the queue before the messages below are sent: a handler that runs its
    // own message loop would otherwise meet it again.
    drop();
    bool eat = false;
    HWND captured;
    {
      Guard g;
      // Taken before the activation messages, whose handlers may change the capture; WM_SETCURSOR
      // below goes by the state at the time of the event.
      captured = st.capture;
      if (in.kind == RawInput::Button) {
        ApplyKey(st.keys, in);
        // Only presses are recorded, for the double-click test in MouseMessage. Remembering
        // whether this one was a double is what makes the next a single.
        if (in.down) {
          st.lastWasDouble = dbl;
          st.lastClickWnd = m.hwnd;
          st.lastClickButton = in.code;
          st.lastClickTime = in.time;
          st.lastClickPt = in.pt;
        }
      }
    }
    // A window disabled under the pointer (HTERROR) gets no mouse message and does not activate; it is told
    // only of the cursor, and the mouse hooks above have seen the message.
    const bool refused = hit == HTERROR;
    if (in.kind == RawInput::Button && in.down && !refused) {
      HWND top = GetAncestor(m.hwnd, GA_ROOT);
      // The window is asked only when its top-level window is not active yet; a click within the
      // active one goes straight through.
      if (top != GetActiveWindow()) {
        LRESULT ma = SendMessageW(m.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                  MAKELPARAM(static_cast<int>(hit), static_cast<int>(m.message)));
        bool noActivate = (GetWindowLongW(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
        // An answer of 0 counts as consent, but WS_EX_NOACTIVATE on the top-level window overrules
        // it.
        if ((ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0) && !noActivate)
          ActivateWindow(top, true);
        // Both "and eat" answers discard the click itself, whether or not the window was
        // activated.
        eat = ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT;
      }
    }
    // Not sent during capture, when the capturing window controls the cursor, nor for the wheel.
    // The window is looked up again because the activation handlers may have destroyed it.
    if (!captured && in.kind != RawInput::Wheel && Find(m.hwnd))
      SendMessageW(m.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m.hwnd),
                   MAKELPARAM(static_cast<int>(hit), static_cast<int>(m.message)));
    if (in.kind == RawInput::Move) {
      Guard g;
      // The pointer is now over another window than the tracked one. The leave is posted once and
      // ends the whole request, hover included; the window must ask again.
      if (st.trackWnd && st.trackWnd != m.hwnd && (st.trackFlags & TME_LEAVE)) {
        bool nc = (st.trackFlags & TME_NONCLIENT) != 0;
        MSG leave{st.trackWnd, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0, in.time, in.pt};
        st.trackWnd = nullptr;
        st.trackFlags = 0;
        PostFront(q, leave);
      }
      // Moving more than 2 pixels either way from the point where the wait began starts the hover
      // time afresh; smaller jitter does not. The time is in milliseconds and the clock in
      // microseconds, so 400 becomes 400000.
      if (st.trackWnd == m.hwnd &&
          (std::abs(in.pt.x - st.hoverPt.x) > 2 || std::abs(in.pt.y - st.hoverPt.y) > 2)) {
        st.hoverPt = in.pt;
        st.hoverDue = Clock().MonotonicMicros() + static_cast<Int64>(st.hoverTime) * 1000;
      }
      st.mouseWnd = m.hwnd;
      st.mouseHit = hit;
    }
    // The event is already off the queue, so one that was eaten or refused, or whose window died
    // in a handler above, simply gives way to the next.
    if (eat || refused || !Find(m.hwnd)) continue;
    *out = m;
    return true;
  }
}

// Makes the hover message on demand once its due time has passed; nothing is queued for it
// beforehand. Only the thread of the tracked window gets it.
bool CheckMouseTracking(ThreadQueue& q, MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  auto& st = S();
  Guard g;
  if (!st.trackWnd || !(st.trackFlags & TME_HOVER)) return false;
  auto w = Find(st.trackWnd);
  if (!w || w->tid != q.tid) return false;
  if (Clock().MonotonicMicros() < st.hoverDue) return false;
  UINT msg = (st.trackFlags & TME_NONCLIENT) ? WM_NCMOUSEHOVER : WM_MOUSEHOVER;
  if (!Matches(filter, st.trackWnd, msg, min, max)) return false;
  POINT p = st.cursor;
  // The nonclient hover keeps screen coordinates.
  if (msg == WM_MOUSEHOVER) ScreenToClient(st.trackWnd, &p);
  *out = MSG{st.trackWnd, msg, MouseKeys(), MAKELPARAM(p.x, p.y), MessageTime(), st.cursor};
  // Hover is reported once per request. A wish for the leave message stays in force, and a look
  // without removing keeps the hover pending.
  if (remove) st.trackFlags &= ~TME_HOVER;
  return true;
}

// Given in microseconds of the monotonic clock. With no hover pending the result is the largest
// value, so it drops out when the earliest of several times is chosen.
Int64 NextTrackingDue() {
  Guard g;
  auto& st = S();
  if (st.trackWnd && (st.trackFlags & TME_HOVER)) return st.hoverDue;
  return INT64_MAX;
}

// Clears the stored handles without sending a message: the window is going and can no longer be
// told. Left in place, a handle could be mistaken for a later window with the same value.
void OnWindowDestroyedInput(HWND h) {
  Guard g;
  auto& st = S();
  if (st.focus == h) st.focus = nullptr;
  if (st.capture == h) st.capture = nullptr;
  if (st.trackWnd == h) {
    st.trackWnd = nullptr;
    st.trackFlags = 0;
  }
  if (st.mouseWnd == h) st.mouseWnd = nullptr;
  if (st.active == h) st.active = nullptr;
  if (st.foreground == h) st.foreground = nullptr;
  if (st.lastClickWnd == h) st.lastClickWnd = nullptr;
}

namespace {
// Tells a window of activation or focus leaving it. A window of another thread hears it when that thread
// next looks at its queue, and the caller goes on: that thread may be waiting for this one (a worker
// showing a window owned by a window of the main thread while the main thread waits for the worker).
void TellLeaving(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId())
    SendMessageW(h, msg, wp, lp);
  else
    SendNotifyMessageW(h, msg, wp, lp);
}
} // namespace

// The order matters: the CBT hook may refuse while nothing has changed, then the old window is
// told, the shared state changes, the window is raised, and only then does the new one hear of it.
// A null handle leaves no window active. The guard is not held while messages are sent. Focus is
// cleared for a null handle but not set for a new window.
void ActivateWindow(HWND h, bool mouse) {
  auto& st = S();
  HWND old;
  TThreadID owner = 0;
  {
    Guard g;
    old = st.active;
    if (h) {
      auto w = Find(h);
      if (!w) return;
      // A child handle stands for its top-level window.
      auto t = TopLevelOf(w);
      // A window of child style placed on the desktop is never activated.
      if (t->style & WS_CHILD) return;
      h = t->h;
      owner = t->tid;
    }
  }
  // Also ends recursion: when a handler of the newly active window asks for its activation again,
  // st.active already names it.
  if (h == old) return;
  // Another thread's window is activated by its own thread, when that thread next looks at its queue (the
  // activation passing to the owner of a window going away, for one): nobody waits for it.
  if (h && owner != GetCurrentThreadId()) {
    RunOnThread(owner, [h, mouse] { ActivateWindow(h, mouse); });
    return;
  }
  if (h && HasHooks(WH_CBT)) {
    CBTACTIVATESTRUCT cbt{mouse ? TRUE : FALSE, old};
    if (CallHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(h), reinterpret_cast<LPARAM>(&cbt))) return;
  }
  if (old && Find(old)) {
    TellLeaving(old, WM_NCACTIVATE, FALSE, 0);
    TellLeaving(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)), reinterpret_cast<LPARAM>(h));
  }
  // The old window's handlers may have destroyed the window to activate: then none is active.
  if (h && !Find(h)) h = nullptr;
  // True when nothing was active before, or when the old window died in its handlers. Moving
  // between two live windows of the program sends no WM_ACTIVATEAPP.
  bool appChange = !old || !Find(old);
  {
    Guard g;
    st.active = h;
    st.foreground = h;
  }
  if (!h) {
    if (old)
      for (HWND t : AllWindowsOfThread(GetCurrentThreadId()))
        if (!GetParent(t) && !(GetWindowLongW(t, GWL_STYLE) & WS_CHILD))
          SendMessageW(t, WM_ACTIVATEAPP, FALSE, 0);
    SetFocus(nullptr);
    Backend().Activate(nullptr);
    return;
  }
  // To the front of its band, unless it is there already.
  bool inFront = true;
  {
    // Walks from the front until it meets h. Hidden windows ahead of it do not count, nor do those
    // of the other band: topmost ones before a normal h, or normal ones before a topmost h. One
    // visible window of its own band is enough to need raising.
    Guard g;
    auto w = Find(h);
    for (HWND t : S().topLevels) {
      if (t == h) break;
      auto o = Find(t);
      if (o && (o->style & WS_VISIBLE) && ((o->exStyle & WS_EX_TOPMOST) || !(w->exStyle & WS_EX_TOPMOST))) {
        if ((o->exStyle & WS_EX_TOPMOST) && !(w->exStyle & WS_EX_TOPMOST)) continue;
        inFront = false;
        break;
      }
    }
  }
  if (!inFront) SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (appChange) {
    // The handles are copied under the guard and the messages sent after it, because a handler may
    // create or destroy windows and so change the list being walked.
    std::vector<HWND> tops;
    {
      Guard g;
      for (HWND t : S().topLevels)
        if (auto w = Find(t); w && w->tid == GetCurrentThreadId()) tops.push_back(t);
    }
    for (HWND t : tops)
      SendMessageW(t, WM_ACTIVATEAPP, TRUE, 0);
  }
  // The handlers of WM_ACTIVATEAPP may have destroyed the window.
  if (!Find(h)) return;
  Backend().Activate(h);
  SendMessageW(h, WM_NCACTIVATE, TRUE, 0);
  SendMessageW(h, WM_ACTIVATE, MAKEWPARAM(mouse ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(h)),
               reinterpret_cast<LPARAM>(old));
}

} // namespace kxwin

using namespace kxwin;

// ---------------------------------------------------------------------------------------------------
// The sink
namespace kxwin {

// The cursor position is updated on arrival, while the message is made only when the window's
// thread takes the event, so GetCapture and the windows may have changed by then.
void SinkMouseMove(POINT pt) {
  RawInput in;
  in.kind = RawInput::Move;
  in.pt = pt;
  in.time = MessageTime();
  {
    Guard g;
    S().cursor = pt;
  }
  Enqueue(ThreadForPoint(pt), in);
}

void SinkMouseButton(int button, bool down, POINT pt) {
  RawInput in;
  in.kind = RawInput::Button;
  // The messages and the queue's key state tell the logical button; the asynchronous state the physical one.
  in.code = !KxMouseButtonsSwapped() ? button
            : button == VK_LBUTTON   ? VK_RBUTTON
            : button == VK_RBUTTON   ? VK_LBUTTON
                                     : button;
  in.down = down;
  in.pt = pt;
  in.time = MessageTime();
  {
    Guard g;
    S().cursor = pt;
    // Takes the physical button, not in.code. With the buttons swapped, a left press shows as
    // VK_LBUTTON here and as VK_RBUTTON in the queue's state.
    SetKey(S().asyncKeys, button, down);
  }
  Enqueue(ThreadForPoint(pt), in);
}

void SinkMouseWheel(int delta, bool horizontal, POINT pt) {
  RawInput in;
  in.kind = RawInput::Wheel;
  in.delta = delta;
  in.horizontal = horizontal;
  in.pt = pt;
  in.time = MessageTime();
  // The thread with the focus comes first, as MouseMessage aims the wheel at the focus window.
  TThreadID tid = ThreadForKeys();
  Enqueue(tid ? tid : ThreadForPoint(pt), in);
}

void SinkKey(int vk, bool down, Char ch, int locks) {
  RawInput in;
  in.kind = RawInput::Key;
  in.code = vk;
  in.ch = ch;
  in.down = down;
  in.locks = locks;
  in.time = MessageTime();
  {
    Guard g;
    in.pt = S().cursor;
    // The asynchronous state changes at once; the queue's state follows when the key message is
    // taken, so the two may differ in between.
    SetKey(S().asyncKeys, vk, down);
  }
  Enqueue(ThreadForKeys(), in);
}

// Posts the system menu's close command rather than destroying the window, so its procedure
// decides what happens.
void SinkCloseRequest(HWND h) {
  PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The surface is drawn on by the window's own thread without the guard, so it is presented again there,
// between two of its paints, never from the back end's thread while a paint is half done.
void SinkExpose(HWND h, const RECT& damage) {
  // Finds the window twice: here for its thread, and again in the posted work, since it may be
  // gone by the time that runs.
  auto w = Find(h);
  if (!w) return;
  RunOnThread(w->tid, [h, damage] {
    if (auto top = Find(h)) Present(top, &damage);
  });
}

// Window-manager changes run on the window's own thread, whose procedures they call.
void SinkMoved(HWND h, const RECT& r) {
  auto w = Find(h);
  if (!w) return;
  RunOnThread(w->tid, [h, r] {
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  });
}

void SinkActivated(HWND h) {
  // A null handle means that activation left the program. The active window then only supplies the
  // thread to run on; the null itself is passed on to ActivateWindow.
  HWND target = h ? h : GetActiveWindow();
  auto w = Find(target);
  if (!w) return;
  RunOnThread(w->tid, [h] { ActivateWindow(h, false); });
}

} // namespace kxwin

// ---------------------------------------------------------------------------------------------------
// Focus and activation
HWND SetFocus(HWND h) {
  auto& st = S();
  HWND old;
  {
    Guard g;
    old = st.focus;
  }
  if (h) {
    auto w = Find(h);
    // A window of another thread is refused with the same error as a handle that names no window.
    if (!w || w->tid != GetCurrentThreadId()) {
      SetLastError(1400);
      return nullptr;
    }
    if (h == old) return old;
    // A window in a disabled window (itself or a parent up to its top-level window) takes no focus.
    for (HWND p = h; p; p = (GetWindowLongW(p, GWL_STYLE) & WS_CHILD) ? GetParent(p) : nullptr)
      if (!IsWindowEnabled(p)) return nullptr;
    if (HasHooks(WH_CBT) &&
        CallHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(h), reinterpret_cast<LPARAM>(old)))
      return nullptr;
    HWND top = GetAncestor(h, GA_ROOT);
    // Activation comes before the focus change, and its handlers may move the focus themselves. So
    // old is read again, and if they already gave it to h there is nothing left to do.
    if (GetActiveWindow() != top) {
      ActivateWindow(top, false);
      {
        Guard g;
        old = st.focus;
      }
      if (old == h) return old;
    }
    {
      Guard g;
      // Set before either window is told, so a WM_KILLFOCUS handler that asks already finds the
      // new focus.
      st.focus = h;
    }
    if (old && Find(old)) TellLeaving(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(h), 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed h; WM_SETFOCUS
    // would then be untrue.
    if (Find(h) && GetFocus() == h) SendMessageW(h, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
  }
  if (!old) return nullptr;
  if (HasHooks(WH_CBT) && CallHooks(WH_CBT, HCBT_SETFOCUS, 0, reinterpret_cast<LPARAM>(old))) return nullptr;
  {
    Guard g;
    st.focus = nullptr;
  }
  if (Find(old)) TellLeaving(old, WM_KILLFOCUS, 0, 0);
  return old;
}

// Answers null when the focus is on a window of another thread, unlike GetActiveWindow, which
// makes no such distinction.
HWND GetFocus() {
  Guard g;
  HWND f = S().focus;
  auto w = Find(f);
  return w && w->tid == GetCurrentThreadId() ? f : nullptr;
}

HWND SetActiveWindow(HWND h) {
  HWND old = GetActiveWindow();
  if (h && !Find(h)) return nullptr;
  ActivateWindow(h, false);
  return old;
}

HWND GetActiveWindow() {
  Guard g;
  return S().active;
}

BOOL SetForegroundWindow(HWND h) {
  if (IsForeign(h)) return RegistrySetForeground(h) ? TRUE : FALSE;
  auto w = Find(h);
  if (!w) return FALSE;
  HWND top = GetAncestor(h, GA_ROOT);
  // ActivateWindow returns at once when the window is already active, so raising it and recording
  // it as foreground are done here as well.
  ActivateWindow(top, false);
  SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Guard g;
  S().foreground = top;
  return TRUE;
}

HWND GetForegroundWindow() {
  Guard g;
  return S().foreground;
}

// The result is not success but the former state: nonzero if the window was disabled before.
// Disabling an enabled window returns FALSE. If nothing changes, no WM_ENABLE is sent.
BOOL EnableWindow(HWND h, BOOL enable) {
  auto w = Find(h);
  if (!w) return FALSE;
  bool wasDisabled;
  {
    Guard g;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
  }
  if (!enable) {
    HWND f = GetFocus();
    // A disabled window takes the focus away from its children too, but gives up the capture only
    // if it holds it itself.
    if (f && (f == h || IsChild(h, f))) SetFocus(nullptr);
    if (GetCapture() == h) ReleaseCapture();
  }
  SendMessageW(h, WM_ENABLE, enable, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND h) {
  auto w = Find(h);
  Guard g;
  return w && !(w->style & WS_DISABLED);
}

// ---------------------------------------------------------------------------------------------------
// Capture and tracking
HWND SetCapture(HWND h) {
  auto w = Find(h);
  if (!w) return nullptr;
  HWND old;
  {
    Guard g;
    old = S().capture;
    // Stored before the old holder is told, so its handler already sees the new capture. Capturing
    // again for the same window sends nothing.
    S().capture = h;
  }
  if (old && old != h && Find(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(h));
  return old;
}

BOOL ReleaseCapture() {
  HWND old;
  {
    Guard g;
    old = S().capture;
    // Cleared before the message, so a capture that the handler takes in reply is kept.
    S().capture = nullptr;
  }
  if (old && Find(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  Guard g;
  return S().capture;
}

// There is one tracking request for all windows: asking for another window replaces the earlier
// one.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* t) {
  if (!t || t->cbSize < sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& st = S();
  Guard g;
  if (t->dwFlags & TME_QUERY) {
    t->dwFlags = st.trackWnd ? st.trackFlags : 0;
    t->hwndTrack = st.trackWnd;
    t->dwHoverTime = st.hoverTime;
    return TRUE;
  }
  auto w = Find(t->hwndTrack);
  if (!w) {
    SetLastError(1400);
    return FALSE;
  }
  if (t->dwFlags & TME_CANCEL) {
    if (st.trackWnd == t->hwndTrack) {
      // Cancels only the kinds named; the window is let go once neither hover nor leave remains.
      st.trackFlags &= ~(t->dwFlags & (TME_HOVER | TME_LEAVE));
      if (!(st.trackFlags & (TME_HOVER | TME_LEAVE))) st.trackWnd = nullptr;
    }
    return TRUE;
  }
  // Requests for the same window add up, so leave and then hover give both. For another window, or
  // after a finished request, old flags must not carry over.
  if (st.trackWnd != t->hwndTrack) st.trackFlags = 0;
  st.trackWnd = t->hwndTrack;
  st.trackFlags |= t->dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
  if (t->dwFlags & TME_HOVER) {
    st.hoverTime = t->dwHoverTime == HOVER_DEFAULT ? 400 : t->dwHoverTime;
    st.hoverDue = Clock().MonotonicMicros() + static_cast<Int64>(st.hoverTime) * 1000;
    st.hoverPt = st.cursor;
  }
  // Not over the window now: the leave comes at once.
  HWND under = HitWindow(st.cursor, false, nullptr);
  if ((t->dwFlags & TME_LEAVE) && under != t->hwndTrack) {
    PostToQueue(w->tid, MSG{t->hwndTrack, (t->dwFlags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0,
                            0, MessageTime(), st.cursor});
    st.trackWnd = nullptr;
    st.trackFlags = 0;
  }
  return TRUE;
}

// The drag rectangle is SM_CXDRAG wide and SM_CYDRAG high, centred on the point: a drag of size 4 starts
// once the pointer is 2 pixels right or below, or 3 left or above.
BOOL DragDetect(HWND h, POINT pt) {
  if (!Find(h)) return FALSE;
  const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
  const RECT r{pt.x - cx / 2, pt.y - cy / 2, pt.x - cx / 2 + cx, pt.y - cy / 2 + cy};
  for (;;) {
    MSG m;
    // Mouse and key messages read here are consumed, not dispatched; other kinds stay in the
    // queue.
    while (PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
           PeekMessageW(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
      if (m.message == WM_LBUTTONUP) return FALSE;
      if (m.message == WM_KEYDOWN && m.wParam == static_cast<WPARAM>(VK_ESCAPE)) return FALSE;
      if (m.message == WM_MOUSEMOVE && !PtInRect(&r, m.pt)) return TRUE;
    }
    // Covers a release whose WM_LBUTTONUP does not reach this loop, for instance because a hook
    // ate it. Both states must show the button up, as the queue's one lags behind until input is
    // taken.
    if (!(GetKeyState(VK_LBUTTON) & 0x8000) && !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return FALSE;
    if (!RunIdleHandler()) WaitMessage();
  }
}

UINT GetDoubleClickTime() {
  Guard g;
  return S().dblTime;
}

BOOL SetDoubleClickTime(UINT ms) {
  Guard g;
  // Zero restores the default of 500 ms.
  S().dblTime = ms ? ms : 500;
  return TRUE;
}

namespace {
// Atomic, since it is read and changed without the guard.
std::atomic<bool> gButtonsSwapped{false};
} // namespace

BOOL SwapMouseButton(BOOL fSwap) {
  return gButtonsSwapped.exchange(fSwap != FALSE) ? TRUE : FALSE;
}

BOOL KxMouseButtonsSwapped() {
  return gButtonsSwapped ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------------
// Key state
SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  Guard g;
  BYTE k = S().keys[vk];
  // Held becomes the sign bit, so callers may test for a negative value, and the toggle stays in
  // bit 0: 0x81 gives 0x8001.
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

// The state as the back end last reported it, ahead of messages not yet taken. Only the held bit
// is given, without the toggle.
SHORT GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  Guard g;
  return static_cast<SHORT>((S().asyncKeys[vk] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* keys) {
  if (!keys) return FALSE;
  Guard g;
  std::copy_n(S().keys, 256, keys);
  return TRUE;
}

// Replaces the queue's key state alone; GetAsyncKeyState does not see the change.
BOOL SetKeyboardState(BYTE* keys) {
  if (!keys) return FALSE;
  Guard g;
  std::copy_n(keys, 256, S().keys);
  return TRUE;
}

namespace {
std::atomic<int> gMessageBeeps{0};
}

// There is no speaker: the beeps are counted for the tests.
BOOL MessageBeep(UINT) {
  // Relaxed order is enough: the count stands alone and publishes no other data.
  gMessageBeeps.fetch_add(1, std::memory_order_relaxed);
  return TRUE;
}

int KxHeadlessMessageBeepCount() {
  return gMessageBeeps.load(std::memory_order_relaxed);
}

BOOL Beep(DWORD, DWORD) {
  return TRUE;
}
