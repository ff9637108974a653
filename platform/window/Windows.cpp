// Creating and destroying windows, re-parenting them, and their data: longs, text and properties.
#include <algorithm>
#include <string_view>
#include <unistd.h>

#include "platform/runtime/SysUtils.h"
#include "platform/window/WindowInternal.h"
#include "platform/window/backend/WindowBackend.h"

namespace kxwin {

namespace {
// How many Guards this thread holds at the moment. Unguard needs the number to release the lock
// completely and take it back to the same depth.
thread_local int tLevels = 0;

constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;

HWND NewHandle() {
  auto& st = S();
  // The process id fills the upper 32 bits, where IsForeign reads it back, and the counter sits
  // above four zero bits. Process 0x1234 with counter 5 gives 0x123400000050. The caller holds the
  // lock, so no two windows draw the same number.
  std::uint64_t v = (static_cast<std::uint64_t>(getpid()) << 32) | (st.nextHandle++ << 4);
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(v));
}

// The list and the ancestors are both found through w.parent, so this must run before the parent
// is changed.
void Unlink(const Wnd& w) {
  auto& list = SiblingList(w);
  list.erase(std::remove(list.begin(), list.end(), w.h), list.end());
  ++S().treeChanges;
  CountInAncestors(w, -w.paintBelow, -w.eraseBelow);
}

// Top-level windows go in front of the others (behind the topmost ones unless topmost themselves);
// children at the bottom of their siblings, so that creation order is tab order.
void LinkNew(const Wnd& w) {
  auto& st = S();
  ++st.treeChanges;
  // A message-only window also takes this branch: SiblingList gives the top-level list for it, so
  // it lands at the very end, and CountInAncestors finds nobody to count it in.
  if (w.parent) {
    SiblingList(w).push_back(w.h);
    CountInAncestors(w, w.paintBelow, w.eraseBelow);
    return;
  }
  auto pos = st.topLevels.begin();
  // With two topmost windows followed by A, a new ordinary window goes in at index 2, just ahead
  // of A; a new topmost one goes in at index 0.
  if (!(w.exStyle & WS_EX_TOPMOST))
    while (pos != st.topLevels.end()) {
      auto o = FindAny(*pos);
      if (!o || !(o->exStyle & WS_EX_TOPMOST)) break;
      ++pos;
    }
  st.topLevels.insert(pos, w.h);
}

// Takes a window out of the tree and the table, with what it owns.
void Forget(const WndPtr& w) {
  // Only windows without a parent have a backend window and a registry entry; CreateWindowExW and
  // SetParent keep to the same rule.
  if (!w->parent) {
    Backend().DestroyWindow(w->h);
    RegistryRemove(w->h);
  }
  // It stops waiting to be painted while still in the tree, so that its ancestors count it out.
  w->dead = true;
  if (w->update) DeleteObject(w->update);
  w->update = nullptr;
  NotePaintState(*w);
  Unlink(*w);
  // Balances the increment made at creation. Each path that takes a window out of the table must
  // do this once.
  --w->cls->windows;
  if (w->rgn) DeleteObject(w->rgn);
  w->rgn = nullptr;
  KeepSurface(std::move(w->pixels));
  DestroyWindowMenus(*w);
  // This drops only the table's reference. Code further up the stack that holds a WndPtr keeps a
  // valid object and learns from the dead flag that the window is gone.
  S().wnds.erase(w->h);
}

} // namespace

std::vector<HWND>& SiblingList(const Wnd& w) {
  auto& st = S();
  // The returned list belongs to the parent, which the table keeps alive after p goes out of
  // scope. Use the reference only while holding the lock.
  if (w.parent) {
    if (auto p = FindAny(w.parent)) return p->children;
  }
  return st.topLevels;
}

void CountInAncestors(const Wnd& w, int paint, int erase) {
  if (paint == 0 && erase == 0) return;
  // The amounts go to each ancestor but not to w itself. If w carries 3 and sits under B under A,
  // unlinking it takes 3 from both B and A.
  for (HWND p = w.parent; p && p != HWND_MESSAGE;) {
    Wnd* a = PeekAny(p);
    if (!a) return;
    a->paintBelow += paint;
    a->eraseBelow += erase;
    p = a->parent;
  }
}

std::size_t PlaceAmongSiblings(Wnd& w) {
  const Wnd* p = w.parent ? PeekAny(w.parent) : nullptr;
  const auto& list = p ? p->children : S().topLevels;
  // zPos is only a remembered place and may be out of date or past the end, so it counts only if
  // the list still has this window there.
  const auto at = [&] { return w.zPos < list.size() && list[w.zPos] == w.h; };
  if (at()) return w.zPos;
  // A window appears once in its list: an index that still names it is its place.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (Wnd* s = PeekAny(list[i])) s->zPos = i;
  return at() ? w.zPos : SIZE_MAX;
}

State& S() {
  // Allocated on first use and never freed, so the state can still be used while static objects
  // are being destroyed at exit.
  static State* state = new State;
  return *state;
}

// Guards nest freely, since Find and others take one inside a caller's, so the mutex has to allow
// repeated locking by one thread.
Guard::Guard() {
  S().mu.lock();
  ++tLevels;
}
Guard::~Guard() {
  --tLevels;
  S().mu.unlock();
}
// Releasing a single level would leave the mutex held by outer Guards. With three in force it
// unlocks three times, and the destructor locks three times again. Other threads may change the
// tree in between, so anything read earlier must be checked anew.
Unguard::Unguard() : levels_(tLevels) {
  for (int i = 0; i < levels_; ++i) {
    --tLevels;
    S().mu.unlock();
  }
}
Unguard::~Unguard() {
  for (int i = 0; i < levels_; ++i) {
    S().mu.lock();
    ++tLevels;
  }
}

// Takes neither the lock nor a share in the window: the caller must hold a Guard and drop the
// pointer before releasing it. FindAny is the choice when the window has to outlive the lock.
Wnd* PeekAny(HWND h) {
  auto& st = S();
  auto it = st.wnds.find(h);
  return it == st.wnds.end() ? nullptr : it->second.get();
}

Wnd* PeekLive(HWND h) {
  Wnd* w = PeekAny(h);
  return w && !w->dead ? w : nullptr;
}

WndPtr FindAny(HWND h) {
  Guard g;
  auto& st = S();
  auto it = st.wnds.find(h);
  return it == st.wnds.end() ? nullptr : it->second;
}

WndPtr Find(HWND h) {
  auto w = FindAny(h);
  return w && !w->dead ? w : nullptr;
}

// Differs from Find only in setting the last error, for API calls that must report a bad handle.
WndPtr Valid(HWND h) {
  auto w = Find(h);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

bool IsForeign(HWND h) {
  auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(h));
  auto pid = v >> 32;
  // A zero upper half, as in null or the desktop handle, is not foreign.
  return pid != 0 && pid != static_cast<std::uint64_t>(getpid());
}

std::vector<HWND> AllWindowsOfThread(TThreadID tid) {
  Guard g;
  std::vector<HWND> out;
  for (auto& [h, w] : S().wnds)
    if (w->tid == tid && !w->dead) out.push_back(h);
  return out;
}

void DropThreadWindows(TThreadID tid) {
  Guard g;
  auto& st = S();
  // Forget erases from the table, which would break a loop running over it, so the windows are
  // collected first. The pointers in gone also keep the objects alive for the second pass. No
  // messages are sent to these windows.
  std::vector<WndPtr> gone;
  for (auto& [h, w] : st.wnds)
    if (w->tid == tid) gone.push_back(w);
  for (auto& w : gone)
    Forget(w);
  for (auto& w : gone) {
    OnWindowDestroyedInput(w->h);
    ReleaseWindowDCs(w->h);
  }
}

POINT WindowOrigin(const Wnd& w) {
  Guard g;
  // The window's corner in its parent's client area, plus every ancestor's client corner.
  POINT p{w.rc.left, w.rc.top};
  // A child at (10, 10) in a window at (100, 50) whose client area starts at (4, 24) has its
  // origin at (114, 84).
  for (const Wnd* c = &w; c->parent && c->parent != HWND_MESSAGE;) {
    const Wnd* par = PeekAny(c->parent);
    if (!par) break;
    p.x += par->rc.left + par->client.left;
    p.y += par->rc.top + par->client.top;
    c = par;
  }
  return p;
}

POINT ClientOrigin(const Wnd& w) {
  POINT p = WindowOrigin(w);
  return {p.x + w.client.left, p.y + w.client.top};
}

RECT ScreenRect(const Wnd& w) {
  POINT o = WindowOrigin(w);
  return {o.x, o.y, o.x + WindowWidth(w), o.y + WindowHeight(w)};
}

int WindowWidth(const Wnd& w) {
  return w.rc.right - w.rc.left;
}
int WindowHeight(const Wnd& w) {
  return w.rc.bottom - w.rc.top;
}

bool Visible(const Wnd& w) {
  Guard g;
  // Every window up to the top must have WS_VISIBLE and be alive. A chain that ends at
  // HWND_MESSAGE, or at a parent that is no longer in the table, counts as not visible.
  for (const Wnd* p = &w; p;) {
    if (!(p->style & WS_VISIBLE) || p->dead) return false;
    if (!p->parent || p->parent == HWND_MESSAGE) return p->parent != HWND_MESSAGE;
    p = PeekAny(p->parent);
  }
  return false;
}

WndPtr TopLevelOf(const WndPtr& w) {
  Guard g;
  if (!w) return w;
  const Wnd* p = w.get();
  while (p->parent && p->parent != HWND_MESSAGE) {
    const Wnd* par = PeekAny(p->parent);
    if (!par) break;
    p = par;
  }
  // The climb uses bare pointers, so the result is looked up once more to share ownership. The
  // lookup cannot fail, because p came from the table under this same lock. A window that is
  // already at the top is returned as it is, even if the table has dropped it.
  return p == w.get() ? w : S().wnds.find(p->h)->second;
}

} // namespace kxwin

using namespace kxwin;

// ---------------------------------------------------------------------------------------------------
// Creation and destruction
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int cx,
                     int cy, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
  auto self = MyQueue();
  InstallWakeHook();
  HWND h;
  WndPtr w;
  {
    Guard g;
    auto cls = FindClass(className);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    HWND owner = nullptr;
    if (style & WS_CHILD) {
      // A child needs a living parent in this process; a message-only root will not do.
      if (!parent || parent == HWND_MESSAGE || !Find(parent)) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
      }
    } else if (parent && parent != HWND_MESSAGE) {
      auto o = Find(parent);
      if (!o) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
      // For a window that is not a child, the parent argument names an owner, and owners are
      // always top-level: passing a button's handle makes the window around the button the owner.
      // Clearing parent then puts the new window among the top-level ones.
      owner = TopLevelOf(o)->h;
      parent = nullptr;
    }
    w = std::make_shared<Wnd>();
    h = NewHandle();
    w->h = h;
    w->cls = cls;
    w->proc = cls->proc;
    // WS_VISIBLE is held back until the creation messages are done; ShowWindow at the end sets it
    // from the caller's style.
    w->style = style & ~WS_VISIBLE;
    if (!(style & WS_CHILD)) w->style |= WS_CLIPSIBLINGS;
    if (!(style & (WS_CHILD | WS_POPUP))) w->style |= WS_CAPTION;
    w->exStyle = exStyle;
    // WS_CAPTION is made of two bits, so the comparison asks for both; a plain border alone does
    // not count.
    if ((w->style & WS_CAPTION) == WS_CAPTION || (exStyle & WS_EX_DLGMODALFRAME))
      w->exStyle |= WS_EX_WINDOWEDGE;
    w->text = windowName && !IS_INTRESOURCE(windowName) ? String(windowName) : String();
    w->parent = parent;
    w->owner = owner;
    w->inst = inst;
    w->tid = GetCurrentThreadId();
    // The menu argument carries the control id when the window is a child.
    w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
    if (!(style & WS_CHILD)) w->menu = menu;
    w->extra.assign(static_cast<std::size_t>(cls->wndExtra), 0);
    ++cls->windows;
    if (!(style & WS_CHILD) && !parent) {
      SIZE scr = Backend().ScreenSize();
      static int cascade = 0;
      if (x == CW_USEDEFAULT) {
        // A default x replaces y as well. The third window so placed starts at (52, 52), and the
        // ninth is back at (0, 0).
        x = y = 26 * (cascade++ % 8);
      }
      if (cx == CW_USEDEFAULT) {
        // A default width sets the height too: a 1920 by 1080 screen gives 1440 by 810.
        cx = scr.cx * 3 / 4;
        cy = scr.cy * 3 / 4;
      }
      BoundTopLevel(x, y, cx, cy);
    } else {
      if (x == CW_USEDEFAULT) x = y = 0;
      if (cx == CW_USEDEFAULT) cx = cy = 0;
    }
    // Negative sizes become zero, and the client area covers the whole window for now.
    w->rc = {x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    w->client = {0, 0, std::max(cx, 0), std::max(cy, 0)};
    w->normal = w->rc;
    // The window must be in the table and the tree before the first message or hook, so that its
    // handle already works inside them.
    S().wnds[h] = w;
    LinkNew(*w);
  }
  CREATESTRUCTW cs{param,     inst,   menu, parent ? parent : w->owner, cy,
                   cx,        y,      x,    static_cast<LONG>(style),   windowName,
                   className, exStyle};
  if (HasHooks(WH_CBT)) {
    CBT_CREATEWNDW cbt{&cs, HWND_TOP};
    // A nonzero answer from the hook refuses the window. No message was sent by this function and
    // no backend window exists yet, so taking it out of the tree and the table is enough.
    if (CallHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(h), reinterpret_cast<LPARAM>(&cbt))) {
      Guard g;
      Unlink(*w);
      w->dead = true;
      --w->cls->windows;
      S().wnds.erase(h);
      return nullptr;
    }
  }
  // A sizable or overlapped window learns its limits first, and its size keeps to them.
  if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
    MINMAXINFO mmi = MinMaxInfo(h);
    // std::clamp needs its upper bound to be no less than the lower one, so the maximum is first
    // raised to the minimum. With minimum 200, maximum 100 and a request of 150, the width becomes
    // 200.
    cs.cx =
        std::clamp<int>(cs.cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
    cs.cy =
        std::clamp<int>(cs.cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    if (!(style & WS_CHILD)) BoundTopLevel(cs.x, cs.y, cs.cx, cs.cy);
    Guard g;
    w->rc = {cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    w->client = {0, 0, cs.cx, cs.cy};
    w->normal = w->rc;
  }
  if (!CallProc(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    // A refusal of WM_NCCREATE is answered with WM_NCDESTROY alone, without WM_DESTROY, and there
    // is still no backend window to remove.
    CallProc(h, WM_NCDESTROY, 0, 0);
    Guard g;
    Unlink(*w);
    w->dead = true;
    --w->cls->windows;
    S().wnds.erase(h);
    return nullptr;
  }
  {
    Guard g;
    w->created = true;
    // The backend window is made only after WM_NCCREATE has been accepted, which is why the
    // failure paths above can leave the backend alone.
    if (!w->parent) {
      Backend().CreateWindow(h, w->rc, w->style, w->exStyle, w->owner);
      OnWindowResized(w, true);
      RegistryUpdate(*w);
    }
  }
  UpdateClientRect(w);
  if (CallProc(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    // From here on a failure needs the full teardown, because the backend window and registry
    // entry may exist.
    DestroyWindow(h);
    return nullptr;
  }
  // Any message handler may destroy the window. The WndPtr held here keeps the object readable, so
  // this check is repeated after the calls that can do so.
  if (w->dead) return nullptr;
  {
    RECT c;
    {
      Guard g;
      // Copied so that the lock is free while the window procedure runs.
      c = w->client;
    }
    CallProc(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right - c.left, c.bottom - c.top));
    POINT co;
    {
      Guard g;
      // The position is read after WM_SIZE, whose handler may have moved the window.
      co = {w->rc.left + c.left, w->rc.top + c.top};
    }
    CallProc(h, WM_MOVE, 0, MAKELPARAM(co.x, co.y));
  }
  if (w->dead) return nullptr;
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY))
    SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<int>(w->id)),
                 reinterpret_cast<LPARAM>(h));
  if (w->dead) return nullptr;
  // This tests the caller's style, as w->style was stored without the bit. If both WS_MAXIMIZE and
  // WS_MINIMIZE are set, maximizing wins.
  if (style & WS_VISIBLE) {
    if (style & WS_MAXIMIZE)
      ShowWindow(h, SW_SHOWMAXIMIZED);
    else if (style & WS_MINIMIZE)
      ShowWindow(h, SW_SHOWMINIMIZED);
    else
      ShowWindow(h, SW_SHOW);
  }
  return w->dead ? nullptr : h;
}

namespace {

void SendDestroy(HWND h) {
  auto w = Find(h);
  if (!w) return;
  {
    Guard g;
    // Set before WM_DESTROY, so that a handler calling DestroyWindow on the same window gets TRUE
    // at once instead of starting a second teardown.
    w->destroying = true;
  }
  CallProc(h, WM_DESTROY, 0, 0);
  std::vector<HWND> kids;
  {
    Guard g;
    // The children are read after the parent's WM_DESTROY, so the list reflects what the handler
    // did, and copied because their own handlers may change it.
    kids = w->children;
  }
  for (HWND c : kids)
    SendDestroy(c);
}

void FreeWindow(HWND h) {
  auto w = FindAny(h);
  if (!w || w->dead) return;
  std::vector<HWND> kids;
  {
    Guard g;
    kids = w->children;
  }
  // Children go before their parent here, the reverse of SendDestroy. For A with child B,
  // WM_DESTROY reaches A then B, and WM_NCDESTROY reaches B then A.
  for (HWND c : kids)
    FreeWindow(c);
  // The last message is sent while the handle still resolves; Forget ends that.
  CallProc(h, WM_NCDESTROY, 0, 0);
  DropCaretOf(h);
  KillWindowTimers(h);
  ReleaseWindowDCs(h);
  OnWindowDestroyedInput(h);
  Guard g;
  Forget(w);
  // Drop what is still queued for it.
  if (auto q = QueueOf(w->tid)) {
    // The queue's mutex is taken inside the state lock. Code that needs both must keep this order,
    // or two threads can block each other.
    std::lock_guard<std::mutex> lk(q->m);
    q->posted.erase(
        std::remove_if(q->posted.begin(), q->posted.end(), [h](const MSG& m) { return m.hwnd == h; }),
        q->posted.end());
  }
}

} // namespace

BOOL DestroyWindow(HWND h) {
  auto w = Valid(h);
  if (!w) return FALSE;
  // Only the thread that created a window may destroy it, since the messages below call its
  // procedure directly.
  if (w->tid != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (w->destroying) return TRUE;
  // The hook can refuse here, before anything has been sent or changed.
  if (HasHooks(WH_CBT) && CallHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(h), 0)) return FALSE;
  bool child;
  {
    Guard g;
    child = (w->style & WS_CHILD) != 0;
  }
  // The parent hears of it while the child's handle and id are still valid. Its handler may
  // destroy the child itself, hence the check that follows.
  if (child && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->parent)
    SendMessageW(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<int>(w->id)),
                 reinterpret_cast<LPARAM>(h));
  if (w->dead) return TRUE;
  // Owned windows go first.
  std::vector<HWND> owned;
  {
    Guard g;
    // Collected first, as each DestroyWindow changes the top-level list. Windows owned by these
    // are handled by the same step in the nested call.
    for (HWND t : S().topLevels)
      if (auto o = FindAny(t); o && o->owner == h && !o->destroying) owned.push_back(t);
  }
  for (HWND o : owned)
    DestroyWindow(o);
  if (IsWindowVisible(h))
    SetWindowPos(h, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  {
    bool wasActive;
    {
      Guard g;
      wasActive = S().active == h;
    }
    if (wasActive) {
      // Activation passes to the owner or the next visible top-level window, never to a disabled one.
      HWND next = nullptr;
      {
        Guard g;
        if (auto o = w->owner ? Find(w->owner) : nullptr;
            o && IsWindowVisible(w->owner) && !(o->style & WS_DISABLED))
          next = w->owner;
        // The search runs front to back, so the nearest suitable window takes over. If none is
        // found, next stays null and is passed on as such.
        for (HWND t : S().topLevels) {
          if (next) break;
          auto o = Find(t);
          if (o && t != h && Visible(*o) && !(o->style & WS_DISABLED) && !(o->exStyle & WS_EX_TOOLWINDOW) &&
              !o->destroying)
            next = t;
        }
      }
      ActivateWindow(next, false);
    }
  }
  HWND cap = GetCapture();
  // Must come before the teardown: IsChild climbs through parent links that FreeWindow takes
  // apart.
  if (cap && (cap == h || IsChild(h, cap))) ReleaseCapture();
  // Two passes: the whole subtree learns of its end while all its windows still exist, and only
  // then is it freed.
  SendDestroy(h);
  FreeWindow(h);
  return TRUE;
}

BOOL IsWindow(HWND h) {
  if (Find(h)) return TRUE;
  return IsForeign(h) && RegistryIsWindow(h);
}

BOOL IsWindowUnicode(HWND h) {
  return IsWindow(h);
}

DWORD GetWindowThreadProcessId(HWND h, LPDWORD pid) {
  if (auto w = Find(h)) {
    if (pid) *pid = static_cast<DWORD>(getpid());
    return w->tid;
  }
  if (IsForeign(h) && RegistryIsWindow(h)) {
    // The owning process is read from the handle itself. The thread id for such a window is always
    // 1, a nonzero answer that tells it from the 0 for an unknown window.
    if (pid) *pid = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(h) >> 32);
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------------
// Window data
LONG_PTR GetWindowLongPtrW(HWND h, int index) {
  // Read under the lock without holding the window: window procedures read their state and style
  // through here many times a message.
  Guard g;
  const Wnd* w = PeekLive(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (index >= 0) {
    // With 12 extra bytes and index 8, eight bytes would run to 16 and do not fit, but four end
    // exactly at 12, so a sign-extended 32-bit value is returned. Bytes are copied because the
    // index need not be aligned.
    if (index + static_cast<int>(sizeof(LONG_PTR)) > static_cast<int>(w->extra.size())) {
      // A 32-bit read of the last four bytes.
      if (index + 4 <= static_cast<int>(w->extra.size())) {
        LONG v = 0;
        std::copy_n(w->extra.data() + index, 4, reinterpret_cast<BYTE*>(&v));
        return v;
      }
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    LONG_PTR v = 0;
    std::copy_n(w->extra.data() + index, sizeof v, reinterpret_cast<BYTE*>(&v));
    return v;
  }
  switch (index) {
  case GWLP_WNDPROC:
    return reinterpret_cast<LONG_PTR>(w->proc);
  case GWLP_HINSTANCE:
    return reinterpret_cast<LONG_PTR>(w->inst);
  case GWLP_HWNDPARENT:
    return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
  case GWLP_ID:
    return w->id;
  case GWL_STYLE:
    // Going through LONG extends the sign, so a style with WS_POPUP, the top bit, comes back
    // negative, as a 32-bit caller expects.
    return static_cast<LONG>(w->style);
  case GWL_EXSTYLE:
    return static_cast<LONG>(w->exStyle);
  case GWLP_USERDATA:
    return w->user;
  default:
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND h, int index, LONG_PTR v) {
  auto w = Valid(h);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtrW(h, index);
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(v)};
    // The handler may change ss.styleNew, and what it leaves there is stored. The message goes out
    // without the lock, so the window may be dead when the lock is taken.
    CallProc(h, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    {
      Guard g;
      if (w->dead) return 0;
      if (index == GWL_STYLE)
        w->style = ss.styleNew;
      else
        w->exStyle = ss.styleNew;
      if (!w->parent) {
        RegistryUpdate(*w);
        // The XOR has the WS_EX_LAYERED bit only when that bit has changed, so the backend is not
        // called for other extended styles.
        if (index == GWL_EXSTYLE && ((old ^ static_cast<LONG_PTR>(ss.styleNew)) & WS_EX_LAYERED))
          Backend().SetLayered(h, (ss.styleNew & WS_EX_LAYERED) != 0, w->alpha,
                               (w->lwaFlags & LWA_COLORKEY) != 0, w->colorKey, w->perPixel);
      }
    }
    if (index == GWL_STYLE) SyncSystemMenu(h);
    CallProc(h, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    return old;
  }
  Guard g;
  if (index >= 0) {
    // Mirrors the getter: eight bytes if they fit, otherwise four. With 12 extra bytes, index 8
    // writes four and index 10 fails.
    std::size_t n = index + sizeof(LONG_PTR) <= w->extra.size() ? sizeof(LONG_PTR) : 4;
    if (index + n > w->extra.size()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    std::copy_n(reinterpret_cast<const BYTE*>(&v), n, w->extra.data() + index);
    return old;
  }
  switch (index) {
  case GWLP_WNDPROC:
    w->proc = reinterpret_cast<WNDPROC>(v);
    break;
  case GWLP_HINSTANCE:
    w->inst = reinterpret_cast<HINSTANCE>(v);
    break;
  case GWLP_HWNDPARENT:
    // A child is left as it is; SetParent is what moves one. Otherwise the new owner is raised to
    // its top-level window as at creation, and a handle that finds no window clears the owner.
    if (!(w->style & WS_CHILD)) {
      auto o = Find(reinterpret_cast<HWND>(v));
      w->owner = o ? TopLevelOf(o)->h : nullptr;
    }
    break;
  case GWLP_ID:
    w->id = v;
    break;
  case GWLP_USERDATA:
    w->user = v;
    break;
  default:
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return old;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (!proc) return 0;
  return proc(h, msg, wp, lp);
}

int GetWindowTextW(HWND h, LPWSTR buf, int max) {
  if (!buf || max <= 0) return 0;
  buf[0] = 0;
  auto w = Find(h);
  if (!w) {
    String text, cls;
    if (IsForeign(h) && RegistryGetText(h, text, cls)) {
      // One place is kept for the terminator: eight characters into a buffer of 5 copy 4, add the
      // zero and return 4.
      int n = std::min<int>(static_cast<int>(text.size()), max - 1);
      std::copy_n(text.begin(), n, buf);
      buf[n] = 0;
      return n;
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The window's own thread asks the procedure, which may supply its own text. Another thread gets
  // the stored text instead, and so never waits for the owner to answer.
  if (w->tid == GetCurrentThreadId())
    return static_cast<int>(SendMessageW(h, WM_GETTEXT, max, reinterpret_cast<LPARAM>(buf)));
  return InternalGetWindowText(h, buf, max);
}

int InternalGetWindowText(HWND h, LPWSTR buf, int max) {
  auto w = Find(h);
  if (!w || !buf || max <= 0) return 0;
  Guard g;
  int n = std::min<int>(static_cast<int>(w->text.size()), max - 1);
  std::copy_n(w->text.begin(), n, buf);
  buf[n] = 0;
  return n;
}

int GetWindowTextLengthW(HWND h) {
  auto w = Find(h);
  if (!w) {
    String text, cls;
    if (IsForeign(h) && RegistryGetText(h, text, cls)) return static_cast<int>(text.size());
    return 0;
  }
  if (w->tid == GetCurrentThreadId()) return static_cast<int>(SendMessageW(h, WM_GETTEXTLENGTH, 0, 0));
  Guard g;
  return static_cast<int>(w->text.size());
}

BOOL SetWindowTextW(HWND h, LPCWSTR s) {
  if (!Find(h)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Unlike reading, setting goes through the window procedure from whichever thread it is called.
  return SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s)) ? TRUE : FALSE;
}

namespace {
String PropKey(LPCWSTR name) {
  // Atoms and names share one list of keys: atom 123 becomes "#123", so the string "#123" finds
  // the same property.
  if (IS_INTRESOURCE(name)) return u"#" + IntToStr(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)));
  return name;
}
} // namespace

BOOL SetPropW(HWND h, LPCWSTR name, HANDLE data) {
  auto w = Find(h);
  if (!w || !name) return FALSE;
  Guard g;
  String key = PropKey(name);
  // An existing key has its value replaced, so each key is stored once and removal can stop at the
  // first match.
  for (auto& p : w->props)
    if (p.first == key) {
      p.second = data;
      return TRUE;
    }
  w->props.emplace_back(key, data);
  return TRUE;
}

HANDLE GetPropW(HWND h, LPCWSTR name) {
  if (!name) return nullptr;
  Guard g;
  const Wnd* w = PeekLive(h);
  if (!w) return nullptr;
  // A named property is looked up by the name itself: a window's procedure reads one on every message.
  const String atomKey = IS_INTRESOURCE(name) ? PropKey(name) : String();
  // The view points into atomKey or into the caller's string, so atomKey has to live as long as
  // the search.
  const std::u16string_view key =
      IS_INTRESOURCE(name) ? std::u16string_view(atomKey) : std::u16string_view(name);
  for (auto& p : w->props)
    if (p.first == key) return p.second;
  return nullptr;
}

HANDLE RemovePropW(HWND h, LPCWSTR name) {
  auto w = Find(h);
  if (!w || !name) return nullptr;
  Guard g;
  String key = PropKey(name);
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (it->first == key) {
      HANDLE v = it->second;
      w->props.erase(it);
      return v;
    }
  return nullptr;
}

HWND SetParent(HWND h, HWND newParent) {
  auto w = Valid(h);
  if (!w) return nullptr;
  // A window placed under itself or its own descendant would close a ring, and the loops that
  // climb through parents would never end.
  if (newParent && (newParent == h || IsChild(h, newParent) || !Find(newParent))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool wasVisible = IsWindowVisible(h);
  // Hidden while it still has its old place, and shown again after the move.
  if (wasVisible) ShowWindow(h, SW_HIDE);
  HWND old;
  {
    Guard g;
    old = w->parent ? w->parent : GetDesktopWindow();
    ReleaseWindowDCs(h);
    bool wasTop = !w->parent;
    // Unlink finds the old list and the old ancestors through w->parent, so it comes before the
    // assignment.
    Unlink(*w);
    w->parent = newParent;
    if (newParent) {
      auto p = Find(newParent);
      // A moved window goes to the front of its new siblings, whereas LinkNew would add it at the
      // end; the change count and the ancestors' totals are therefore updated here by hand.
      p->children.insert(p->children.begin(), h);
      ++S().treeChanges;
      CountInAncestors(*w, w->paintBelow, w->eraseBelow);
      // As a child it no longer has a backend window, registry entry or surface of its own.
      if (wasTop) {
        Backend().DestroyWindow(h);
        RegistryRemove(h);
        w->pixels.clear();
        w->sw = w->sh = 0;
      }
    } else {
      LinkNew(*w);
      // The reverse step: a former child now needs its own backend window and registry entry. Its
      // style bits are not touched, so switching WS_CHILD on or off is left to the caller.
      if (!wasTop) {
        Backend().CreateWindow(h, w->rc, w->style, w->exStyle, w->owner);
        OnWindowResized(w, true);
        RegistryUpdate(*w);
      }
    }
  }
  // SW_SHOWNA brings it back without activating it.
  if (wasVisible) ShowWindow(h, SW_SHOWNA);
  return old;
}
