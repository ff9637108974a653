// Size, position, z-order and visibility of windows; coordinates; hit testing; window regions and
// layered windows' attributes.
#include <algorithm>

#include "platform/window/WindowInternal.h"
#include "platform/window/backend/WindowBackend.h"

namespace kxwin {

namespace {

// The list comes back by reference, so Restack edits the real z-order, which runs from front to
// back. A window whose parent can't be found falls back to the top-level list.
std::vector<HWND>& Siblings(const Wnd& w) {
  if (w.parent)
    if (auto p = FindAny(w.parent)) return p->children;
  return S().topLevels;
}

// Whether h's chain of owners reaches owner.
bool IsOwnedBy(HWND h, HWND owner) {
  int depth = 0;
  // The depth limit of 64 ends the walk even if the chain of owners forms a loop.
  for (auto o = FindAny(h); o && o->owner && depth < 64; o = FindAny(o->owner), ++depth)
    if (o->owner == owner) return true;
  return false;
}

// Owned top-level windows stay in front of their owners: a window placed behind its owner goes just in
// front of it, and the windows it owns (at any depth) go just in front of it in their order. Only a window
// placed expressly after its own owner (after == its owner) stays right behind it: that is where an
// owner's shadow is put. Owned windows of a topmost window become topmost with it. The back end is told of
// every window that moved.
void KeepOwnedInFront(const WndPtr& w, HWND after) {
  auto& list = S().topLevels;
  // For a handle that is not in the list this gives list.size(), which is why the owner's index is
  // compared with the size before it is used as a place.
  auto index = [&](HWND h) { return std::find(list.begin(), list.end(), h) - list.begin(); };
  if (w->owner && after != w->owner && index(w->h) > index(w->owner) &&
      index(w->owner) < static_cast<long>(list.size())) {
    // With the list A, O, W and W owned by O, W is taken out at 2 and put back at 1, giving A, W,
    // O. The erase does not shift the owner, because W stood behind it.
    list.erase(list.begin() + index(w->h));
    list.insert(list.begin() + index(w->owner), w->h);
  }
  std::vector<HWND> owned;
  // The owned windows are gathered in list order before they are taken out, so they keep their
  // order among themselves.
  for (HWND h : list)
    if (h != w->h && IsOwnedBy(h, w->h)) owned.push_back(h);
  if (owned.empty()) return;
  for (HWND h : owned) {
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
    if (w->exStyle & WS_EX_TOPMOST)
      if (auto o = FindAny(h)) o->exStyle |= WS_EX_TOPMOST;
  }
  // Looked up only now, since the erasures may have shifted w. From w, a, b with a and b owned,
  // the list shrinks to w alone, at is 0, and the insert gives a, b, w.
  const auto at = index(w->h);
  list.insert(list.begin() + at, owned.begin(), owned.end());
  // Goes from front to back, so the window named as the one in front has been placed before the
  // next goes behind it. The first window of the list has nothing in front and passes null.
  for (auto i = at; i < at + static_cast<long>(owned.size()); ++i)
    Backend().RestackWindow(list[static_cast<size_t>(i)],
                            i == 0 ? nullptr : list[static_cast<size_t>(i - 1)]);
}

// w leaves its list first, so the places computed below refer to the list without it. SetWindowPos
// calls this with the lock held.
void Restack(const WndPtr& w, HWND after) {
  auto& list = Siblings(*w);
  list.erase(std::remove(list.begin(), list.end(), w->h), list.end());
  auto& st = S();
  // The topmost bit has to be settled before the place is chosen, because the choice below reads
  // it. For child windows it is left as it is.
  if (!w->parent) {
    if (after == HWND_TOPMOST)
      w->exStyle |= WS_EX_TOPMOST;
    else if (after == HWND_NOTOPMOST)
      w->exStyle &= ~WS_EX_TOPMOST;
  }
  // Gives the end of the leading run of topmost windows, or the start of the list for a child. A
  // handle that is not found also ends the run.
  auto topmostEnd = [&]() {
    auto pos = list.begin();
    if (!w->parent)
      while (pos != list.end()) {
        auto o = FindAny(*pos);
        if (!o || !(o->exStyle & WS_EX_TOPMOST)) break;
        ++pos;
      }
    return pos;
  };
  std::vector<HWND>::iterator pos;
  if (after == HWND_BOTTOM) {
    pos = list.end();
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    // Children and topmost windows go to the very front, other windows just behind the topmost
    // run: W put on top of T1, T2, A gives T1, T2, W, A.
    pos = (w->parent || (w->exStyle & WS_EX_TOPMOST)) ? list.begin() : topmostEnd();
  } else {
    // An unknown handle leaves pos at the end, so the window goes last. Otherwise pos steps on by
    // one, because insert puts the window before pos and it belongs behind after.
    pos = std::find(list.begin(), list.end(), after);
    if (pos != list.end()) ++pos;
    // Keeps an ordinary window out of the topmost run: placed after T1 in T1, T2, A, pos would be
    // 1 and is raised to 2.
    if (!w->parent && !(w->exStyle & WS_EX_TOPMOST)) pos = std::max(pos, topmostEnd());
  }
  list.insert(pos, w->h);
  ++st.treeChanges;
  if (!w->parent) {
    KeepOwnedInFront(w, after);
    // KeepOwnedInFront may have moved w, and the inserts invalidate earlier iterators, so the
    // window in front is looked up afresh for the back end.
    auto it = std::find(st.topLevels.begin(), st.topLevels.end(), w->h);
    HWND above = it == st.topLevels.begin() ? nullptr : *(it - 1);
    Backend().RestackWindow(w->h, above);
  }
}

} // namespace

// Changes its arguments in place: the position is held to the signed 16-bit range, so an x of
// 40000 becomes 32767, and the size to between 0 and kMaxTopLevelSide.
void BoundTopLevel(int& x, int& y, int& cx, int& cy) {
  x = std::clamp(x, -32768, 32767);
  y = std::clamp(y, -32768, 32767);
  cx = std::clamp(cx, 0, kMaxTopLevelSide);
  cy = std::clamp(cy, 0, kMaxTopLevelSide);
}

void UpdateClientRect(const WndPtr& w) {
  RECT r;
  {
    Guard g;
    r = w->rc;
  }
  RECT before = r;
  NCCALCSIZE_PARAMS p{};
  p.rgrc[0] = r;
  // The procedure is called without the lock and edits the rectangle in place. With FALSE the
  // LParam points to a single RECT, here the first of the array.
  CallProc(w->h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p.rgrc[0]));
  (void)before;
  Guard g;
  RECT c = p.rgrc[0];
  // The procedure may leave an inverted rectangle; raising right and bottom to left and top keeps
  // the client size from going negative.
  c.right = std::max(c.right, c.left);
  c.bottom = std::max(c.bottom, c.top);
  // The client rectangle is stored relative to the window's corner: for a window at 100,50 a
  // client area starting at 104,80 is kept as 4,30.
  OffsetRect(&c, -w->rc.left, -w->rc.top);
  w->client = c;
}

// Hit testing: the deepest visible, enabled window under the point (screen coordinates). With send,
// windows of the calling thread are asked with WM_NCHITTEST and HTTRANSPARENT passes the point on.
HWND HitWindow(POINT pt, bool send, LRESULT* hitOut);

namespace {

bool InShape(const Wnd& w, POINT pt) {
  RECT r = ScreenRect(w);
  if (!PtInRect(&r, pt)) return false;
  // The region is in coordinates of the window's own corner, so the screen point is shifted before
  // the test.
  if (w.rgn && !PtInRegion(w.rgn, pt.x - r.left, pt.y - r.top)) return false;
  return true;
}

HWND ChildAt(const WndPtr& w, POINT pt, bool send, LRESULT* hit);

// The candidate list front to back; each is tested with its subtree.
HWND HitList(const std::vector<HWND>& list, POINT pt, bool send, LRESULT* hit) {
  for (HWND h : list) {
    auto c = Find(h);
    if (!c) continue;
    bool skip;
    {
      Guard g;
      skip = !(c->style & WS_VISIBLE) || c->parent == HWND_MESSAGE || !InShape(*c, pt);
    }
    if (skip) continue;
    // A null reply means the window let the point through with HTTRANSPARENT, so the loop goes on
    // to the next window behind it.
    HWND r = ChildAt(c, pt, send, hit);
    if (r) return r;
  }
  return nullptr;
}

// Returns null only when w itself answers HTTRANSPARENT; otherwise a descendant or w takes the
// point. The caller has already checked that the point lies in w's shape.
HWND ChildAt(const WndPtr& w, POINT pt, bool send, LRESULT* hit) {
  // The children under the point, front to back, found in one pass under the lock: only they are asked
  // further, however many siblings they have.
  std::vector<WndPtr> kids;
  bool disabled;
  RECT client;
  {
    Guard g;
    disabled = (w->style & WS_DISABLED) != 0;
    POINT o = ClientOrigin(*w);
    client = {o.x, o.y, o.x + w->client.right - w->client.left, o.y + w->client.bottom - w->client.top};
    // The children of a disabled window are not searched, nor are those of a window hit outside
    // its client area. In both cases kids stays empty and w itself is judged below.
    if (!disabled && PtInRect(&client, pt)) {
      auto& wnds = S().wnds;
      for (HWND h : w->children) {
        auto it = wnds.find(h);
        if (it == wnds.end() || it->second->dead) continue;
        const Wnd& c = *it->second;
        if (!(c.style & WS_VISIBLE)) continue;
        // A child's rc is relative to its parent's client origin: with the origin at 100,50 and
        // rc.left at 10 the child starts at screen x 110.
        POINT co{o.x + c.rc.left, o.y + c.rc.top};
        RECT r{co.x, co.y, co.x + WindowWidth(c), co.y + WindowHeight(c)};
        if (!PtInRect(&r, pt)) continue;
        if (c.rgn && !PtInRegion(c.rgn, pt.x - r.left, pt.y - r.top)) continue;
        kids.push_back(it->second);
      }
    }
  }
  if (!kids.empty()) {
    // Disabled children still take the point from their parent; they get no input.
    for (const WndPtr& c : kids) {
      // Asking an earlier sibling runs window procedures without the lock, and these may have
      // destroyed this child since it was collected.
      if (c->dead) continue;
      bool cdis;
      {
        Guard g;
        cdis = (c->style & WS_DISABLED) != 0;
      }
      if (cdis) {
        // The parent is returned at once with HTCLIENT. It gets no WM_NCHITTEST of its own, and
        // children further back are not tried.
        if (hit) *hit = HTCLIENT;
        return (w->style & WS_CHILD) ? w->h : w->h;
      }
      HWND r = ChildAt(c, pt, send, hit);
      if (r) return r;
    }
  }
  LRESULT ht = HTCLIENT;
  if (disabled) {
    // A disabled window is not asked: the point lies in it, but it takes no input (HTERROR).
    ht = HTERROR;
  } else if (send && w->tid == GetCurrentThreadId()) {
    // Only a window of the calling thread is asked; with send set, one of another thread keeps the
    // HTCLIENT from above. MAKELPARAM packs each coordinate into 16 bits.
    ht = SendMessageW(w->h, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    if (ht == HTTRANSPARENT) return nullptr;
  } else if (!send) {
    // Without send no message goes out, so the answer only tells the client area from the rest of
    // the window.
    ht = PtInRect(&client, pt) ? HTCLIENT : HTBORDER;
  }
  if (hit) *hit = ht;
  return w->h;
}

} // namespace

HWND HitWindow(POINT pt, bool send, LRESULT* hit) {
  std::vector<HWND> tops;
  {
    Guard g;
    // A copy is walked, not the live list, because the messages sent during hit testing may
    // restack or destroy windows.
    tops = S().topLevels;
  }
  return HitList(tops, pt, send, hit);
}

} // namespace kxwin

using namespace kxwin;

// ---------------------------------------------------------------------------------------------------
// Position
BOOL SetWindowPos(HWND h, HWND after, int x, int y, int cx, int cy, UINT flags) {
  // The order matters: the procedure may first alter the request, then z-order, rectangle and
  // visibility are stored, the client area is recomputed, the back end is told, and activation,
  // redrawing and WM_WINDOWPOSCHANGED follow. Calls into the procedure can destroy the window,
  // hence the repeated checks of w->dead.
  auto w = Valid(h);
  if (!w) return FALSE;
  // The window's procedure runs on the window's thread only.
  if (w->tid != GetCurrentThreadId())
    return static_cast<BOOL>(CallOnOwner(w, [=] { return SetWindowPos(h, after, x, y, cx, cy, flags); }));
  WINDOWPOS wp{h, after, x, y, cx, cy, flags};
  RECT oldRc;
  bool wasVisible;
  {
    Guard g;
    oldRc = w->rc;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    // With SWP_NOMOVE or SWP_NOSIZE the arguments mean nothing, so the current values are filled
    // in. The procedure then sees real numbers, and the rectangle can be built from wp as a whole.
    if (flags & SWP_NOMOVE) {
      wp.x = oldRc.left;
      wp.y = oldRc.top;
    }
    if (flags & SWP_NOSIZE) {
      wp.cx = oldRc.right - oldRc.left;
      wp.cy = oldRc.bottom - oldRc.top;
    }
    // Showing a visible window or hiding a hidden one drops the flag, so the later steps do no
    // show or hide work for it.
    if ((flags & SWP_SHOWWINDOW) && wasVisible) wp.flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !wasVisible) wp.flags &= ~SWP_HIDEWINDOW;
    if (wp.x == oldRc.left && wp.y == oldRc.top) wp.flags |= SWP_NOMOVE;
    if (wp.cx == oldRc.right - oldRc.left && wp.cy == oldRc.bottom - oldRc.top) wp.flags |= SWP_NOSIZE;
  }
  if (!(flags & SWP_NOSENDCHANGING)) CallProc(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  if (w->dead) return FALSE;
  // The procedure may have written a negative size into wp.
  wp.cx = std::max(wp.cx, 0);
  wp.cy = std::max(wp.cy, 0);
  {
    Guard g;
    if (!w->parent) BoundTopLevel(wp.x, wp.y, wp.cx, wp.cy);
  }
  // Compared again with the old rectangle, because WM_WINDOWPOSCHANGING may have changed both the
  // values and the flags.
  bool moved = !(wp.flags & SWP_NOMOVE) && (wp.x != oldRc.left || wp.y != oldRc.top);
  bool sized =
      !(wp.flags & SWP_NOSIZE) && (wp.cx != oldRc.right - oldRc.left || wp.cy != oldRc.bottom - oldRc.top);
  RECT oldScreen;
  {
    Guard g;
    // Taken before the rectangle changes: it is the area a child gives up, which its parent has to
    // repaint further down.
    oldScreen = ScreenRect(*w);
    if (!(wp.flags & SWP_NOZORDER)) Restack(w, wp.hwndInsertAfter);
    if (moved || sized) w->rc = {wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  }
  if (sized || (wp.flags & SWP_FRAMECHANGED) || moved) {
    RECT before;
    {
      Guard g;
      before = w->client;
    }
    NCCALCSIZE_PARAMS p{};
    {
      Guard g;
      p.rgrc[0] = w->rc;
      p.rgrc[1] = oldRc;
      p.rgrc[2] = before;
      // The three rectangles are the new window, the old window and the old client area. The last
      // is stored relative to the window, so it is shifted by the old corner: a left of 4 in a
      // window at 100 becomes 104.
      OffsetRect(&p.rgrc[2], oldRc.left, oldRc.top);
    }
    p.lppos = &wp;
    CallProc(h, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
    if (w->dead) return FALSE;
    Guard g;
    RECT c = p.rgrc[0];
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    OffsetRect(&c, -w->rc.left, -w->rc.top);
    w->client = c;
  }
  bool visibleNow;
  bool top;
  {
    Guard g;
    top = !w->parent;
    visibleNow = (w->style & WS_VISIBLE) != 0;
    if (top) {
      if (sized || moved) Backend().MoveWindow(h, w->rc);
      if (sized) OnWindowResized(w, true);
      if (wp.flags & SWP_SHOWWINDOW) Backend().ShowWindow(h, true, !(wp.flags & SWP_NOACTIVATE));
      if (wp.flags & SWP_HIDEWINDOW) Backend().ShowWindow(h, false, false);
      // The window's registry file also records whether it is visible, so it is rewritten when
      // that changes.
      if (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) RegistryUpdate(*w);
    }
  }
  // A window shown (or moved to the front) is activated before it is drawn.
  if (top && visibleNow && !(wp.flags & SWP_NOACTIVATE) && !(flags & SWP_HIDEWINDOW)) {
    bool noActivate;
    {
      Guard g;
      noActivate = (w->exStyle & WS_EX_NOACTIVATE) || (w->style & WS_CHILD);
    }
    if (!noActivate && GetActiveWindow() != h) ActivateWindow(h, false);
    // The new state has been stored by now, so a window destroyed from here on still counts as
    // success, unlike one destroyed during the two calls above.
    if (w->dead) return TRUE;
  }
  // What the change uncovered and what it shows anew: the frames and backgrounds now (unless deferred),
  // the client areas through WM_PAINT.
  HWND eraseParent = nullptr;
  bool eraseSelf = false;
  if (!(wp.flags & SWP_NOREDRAW)) {
    bool changedShape = moved || sized || (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) ||
                        !(wp.flags & SWP_NOZORDER);
    if (changedShape) {
      // Only a child that was visible leaves something to repaint in its parent, at the screen
      // area it had before.
      if (!top &&
          (wasVisible && (moved || sized || (wp.flags & SWP_HIDEWINDOW) || !(wp.flags & SWP_NOZORDER)))) {
        InvalidateParentArea(w, oldScreen);
        eraseParent = w->parent;
      }
      // A visible child is repainted for a mere change of z-order too. A top-level window is
      // repainted only when it was moved, sized, shown or had its frame changed.
      if (visibleNow && (moved || sized || (wp.flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) || !top)) {
        InvalidateInternal(h, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        eraseSelf = true;
      }
    }
  } else if (wp.flags & SWP_FRAMECHANGED) {
    InvalidateInternal(h, nullptr, RDW_FRAME);
  }
  if (!(wp.flags & SWP_DEFERERASE)) {
    // The parent comes before the window itself. Erasing the parent can run window procedures, so
    // w->dead is checked again before the second call.
    if (eraseParent) RedrawWindow(eraseParent, nullptr, nullptr, RDW_ERASENOW | RDW_ALLCHILDREN);
    if (eraseSelf && !w->dead) RedrawWindow(h, nullptr, nullptr, RDW_ERASENOW | RDW_ALLCHILDREN);
  }
  if (w->dead) return TRUE;
  CallProc(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  if (w->dead) return TRUE;
  if ((wp.flags & SWP_HIDEWINDOW) && GetActiveWindow() == h) {
    // When the active window was hidden, activation goes to the frontmost other window that can
    // take it; if there is none, next stays null.
    HWND next = nullptr;
    {
      Guard g;
      for (HWND t : S().topLevels) {
        auto o = Find(t);
        // A disabled window takes no activation: it is passed over, as it is when clicked.
        if (o && t != h && Visible(*o) && !(o->style & WS_DISABLED) &&
            !(o->exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE))) {
          next = t;
          break;
        }
      }
    }
    ActivateWindow(next, false);
  }
  return TRUE;
}

BOOL MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

namespace {

// WM_SHOWWINDOW's LParam for a window hidden or shown because its owner was minimized or restored.
constexpr LPARAM kParentClosing = 1, kParentOpening = 3;

// The owned top-level windows of a window that is minimized leave the screen, and those come back when it
// is shown again from its minimized state.
void ShowOwnedWindows(HWND owner, bool show) {
  // The handles are collected under the lock and served after it, since the messages and
  // SetWindowPos below may change the top-level list.
  std::vector<HWND> owned;
  {
    Guard g;
    for (HWND t : S().topLevels)
      if (auto o = Find(t); o && o->owner == owner && (show ? o->hiddenWithOwner : Visible(*o))) {
        // Marks only windows that were visible when the owner was minimized. One that was already
        // hidden has no mark and so stays hidden when the owner comes back.
        o->hiddenWithOwner = !show;
        owned.push_back(t);
      }
  }
  for (HWND t : owned) {
    // Sent: a window of another thread hears it on its own thread.
    Send(t, WM_SHOWWINDOW, show, show ? kParentOpening : kParentClosing);
    // SetWindowPos is called and not ShowWindow, because ShowWindow clears hiddenWithOwner and the
    // window would then not return with its owner.
    SetWindowPos(t, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
}

} // namespace

// The reply tells whether the window was visible before, not whether the command worked; an
// unknown handle gives FALSE as well.
BOOL ShowWindow(HWND h, int cmd) {
  auto w = Find(h);
  if (!w) return FALSE;
  if (w->tid != GetCurrentThreadId())
    return static_cast<BOOL>(CallOnOwner(w, [=] { return ShowWindow(h, cmd); }));
  bool wasVisible, child;
  {
    Guard g;
    w->hiddenWithOwner = false; // shown or hidden by itself from now on
    wasVisible = (w->style & WS_VISIBLE) != 0;
    child = (w->style & WS_CHILD) != 0;
  }
  UINT swp = SWP_NOMOVE | SWP_NOSIZE;
  if (child) swp |= SWP_NOZORDER | SWP_NOACTIVATE;
  switch (cmd) {
  case SW_HIDE:
    if (!wasVisible) return FALSE;
    CallProc(h, WM_SHOWWINDOW, FALSE, 0);
    SetWindowPos(h, nullptr, 0, 0, 0, 0, swp | SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
  case SW_SHOWMINIMIZED:
  case SW_MINIMIZE:
  case SW_SHOWMINNOACTIVE: {
    // A non-zero answer from the hook cancels the command before any state has changed.
    if (HasHooks(WH_CBT) && CallHooks(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(h), cmd))
      return wasVisible;
    if (!wasVisible) CallProc(h, WM_SHOWWINDOW, TRUE, 0);
    {
      Guard g;
      // The normal rectangle is saved only from the normal state. A 400 by 300 window that is
      // maximized and then minimized still restores to 400 by 300.
      if (!w->minimized && !w->maximized) w->normal = w->rc;
      w->minimized = true;
      w->style |= WS_MINIMIZE;
      w->style &= ~WS_MAXIMIZE;
    }
    SyncSystemMenu(h);
    // A minimized window stays visible by its style but is parked at -32000,-32000, which lies
    // within the limits of BoundTopLevel.
    SetWindowPos(h, nullptr, -32000, -32000, 160, 28, SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
    CallProc(h, WM_SIZE, SIZE_MINIMIZED, 0);
    if (!child) ShowOwnedWindows(h, false);
    return wasVisible;
  }
  case SW_SHOWMAXIMIZED: {
    if (HasHooks(WH_CBT) && CallHooks(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(h), cmd))
      return wasVisible;
    if (!wasVisible) CallProc(h, WM_SHOWWINDOW, TRUE, 0);
    MINMAXINFO mmi = MinMaxInfo(h);
    bool wasMinimized;
    {
      Guard g;
      // Read before the flag is cleared, since the owned windows are brought back only if the
      // window was minimized.
      wasMinimized = w->minimized;
      if (!w->minimized && !w->maximized) w->normal = w->rc;
      w->maximized = true;
      w->minimized = false;
      w->style |= WS_MAXIMIZE;
      w->style &= ~WS_MINIMIZE;
    }
    SyncSystemMenu(h);
    RECT r{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
           mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
    // SWP_FRAMECHANGED has the client area recomputed even if the rectangle happens to equal the
    // old one.
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_SHOWWINDOW | SWP_FRAMECHANGED | (child ? SWP_NOZORDER : 0));
    if (wasMinimized && !child) ShowOwnedWindows(h, true);
    return wasVisible;
  }
  case SW_RESTORE:
  case SW_SHOWNORMAL:
  case SW_SHOWDEFAULT: {
    bool restore, wasMinimized;
    RECT n;
    {
      Guard g;
      restore = w->minimized || w->maximized;
      wasMinimized = w->minimized;
      n = w->normal;
    }
    if (restore) {
      if (HasHooks(WH_CBT) && CallHooks(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(h), cmd))
        return wasVisible;
      if (!wasVisible) CallProc(h, WM_SHOWWINDOW, TRUE, 0);
      {
        Guard g;
        w->minimized = w->maximized = false;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
      }
      SyncSystemMenu(h);
      SetWindowPos(h, nullptr, n.left, n.top, n.right - n.left, n.bottom - n.top,
                   SWP_SHOWWINDOW | SWP_FRAMECHANGED | (child ? SWP_NOZORDER | SWP_NOACTIVATE : 0));
      if (wasMinimized && !child) ShowOwnedWindows(h, true);
      return wasVisible;
    }
    // Neither minimized nor maximized: there is nothing to restore, so the command acts as
    // SW_SHOW.
    [[fallthrough]];
  }
  case SW_SHOW:
    if (wasVisible) {
      // A top-level window that is already visible is raised and, as SWP_NOACTIVATE is absent,
      // activated too. A visible child is left alone.
      if (!child) SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      return TRUE;
    }
    CallProc(h, WM_SHOWWINDOW, TRUE, 0);
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, swp | SWP_SHOWWINDOW);
    return FALSE;
  case SW_SHOWNA:
  case SW_SHOWNOACTIVATE:
    if (wasVisible) return TRUE;
    CallProc(h, WM_SHOWWINDOW, TRUE, 0);
    // Neither command activates the window. For a top-level window SW_SHOWNA also keeps the
    // z-order, while SW_SHOWNOACTIVATE raises it.
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0,
                 swp | SWP_SHOWWINDOW | SWP_NOACTIVATE | (cmd == SW_SHOWNA ? SWP_NOZORDER : 0));
    return FALSE;
  default:
    return wasVisible;
  }
}

BOOL ShowWindowAsync(HWND h, int cmd) {
  // Another thread's window gets the change when that thread next looks at its queue; no one waits.
  if (auto w = Find(h); w && w->tid != GetCurrentThreadId()) {
    // Only the handle is captured, so ShowWindow looks the window up again when it runs and does
    // nothing if it has gone by then.
    RunOnThread(w->tid, [h, cmd] { ShowWindow(h, cmd); });
    return TRUE;
  }
  // ShowWindow's reply is the old visibility, which is of no use here, so it is replaced by TRUE.
  return ShowWindow(h, cmd) || TRUE;
}

BOOL BringWindowToTop(HWND h) {
  return SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL IsWindowVisible(HWND h) {
  auto w = Find(h);
  if (!w) return FALSE;
  Guard g;
  return Visible(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND h) {
  auto w = Find(h);
  Guard g;
  return w && w->minimized;
}

BOOL IsZoomed(HWND h) {
  auto w = Find(h);
  Guard g;
  return w && w->maximized;
}

BOOL GetWindowPlacement(HWND h, WINDOWPLACEMENT* p) {
  auto w = Find(h);
  if (!w || !p) return FALSE;
  Guard g;
  p->flags = 0;
  // Hidden wins over minimized, and minimized over maximized.
  p->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE
               : w->minimized           ? SW_SHOWMINIMIZED
               : w->maximized           ? SW_SHOWMAXIMIZED
                                        : SW_SHOWNORMAL;
  p->ptMinPosition = {-1, -1};
  p->ptMaxPosition = {-1, -1};
  // w->normal is saved on leaving the normal state and can be out of date in it, so there the
  // current rectangle is given.
  p->rcNormalPosition = (w->minimized || w->maximized) ? w->normal : w->rc;
  return TRUE;
}

BOOL SetWindowPlacement(HWND h, const WINDOWPLACEMENT* p) {
  auto w = Find(h);
  if (!w || !p) return FALSE;
  {
    Guard g;
    // Stored before ShowWindow runs, because a restore reads it. A minimized or maximized window
    // is not moved here and takes up the rectangle when it is restored.
    w->normal = p->rcNormalPosition;
  }
  if (!IsIconic(h) && !IsZoomed(h)) {
    const RECT& r = p->rcNormalPosition;
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(h, static_cast<int>(p->showCmd));
  return TRUE;
}

BOOL GetWindowRect(HWND h, LPRECT r) {
  auto w = Find(h);
  if (!w || !r) {
    SetLastError(1400);
    return FALSE;
  }
  Guard g;
  *r = ScreenRect(*w);
  return TRUE;
}

BOOL GetClientRect(HWND h, LPRECT r) {
  auto w = Find(h);
  if (!w || !r) {
    SetLastError(1400);
    return FALSE;
  }
  Guard g;
  *r = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT r, DWORD style, BOOL menu, DWORD exStyle) {
  if (!r) return FALSE;
  // The frame is measured on a window of 1000 by 1000 that exists only here. If its client area
  // came out as 8,31,992,992, the rectangle would grow by 8 left, 31 at the top and 8 right and
  // bottom.
  Wnd probe;
  probe.style = style;
  probe.exStyle = exStyle;
  // WS_CAPTION consists of two bits, so both must be set; one alone is just a border style.
  if ((style & WS_CAPTION) == WS_CAPTION || (exStyle & WS_EX_DLGMODALFRAME))
    probe.exStyle |= WS_EX_WINDOWEDGE;
  // Scroll bars are taken out, so the result does not include room for them.
  probe.style &= ~(WS_VSCROLL | WS_HSCROLL);
  probe.rc = {0, 0, 1000, 1000};
  RECT c;
  ComputeNonClient(probe, c);
  r->left -= c.left;
  r->top -= c.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
  r->right += 1000 - c.right;
  r->bottom += 1000 - c.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT r, DWORD style, BOOL menu) {
  return AdjustWindowRectEx(r, style, menu, 0);
}

namespace {
BOOL ShiftByClientOrigin(HWND h, LPPOINT p, int sign) {
  auto w = Find(h);
  if (!w || !p) return FALSE;
  Guard g;
  POINT o = ClientOrigin(*w);
  p->x += sign * o.x;
  p->y += sign * o.y;
  return TRUE;
}
} // namespace

BOOL ClientToScreen(HWND h, LPPOINT p) {
  return ShiftByClientOrigin(h, p, 1);
}

BOOL ScreenToClient(HWND h, LPPOINT p) {
  return ShiftByClientOrigin(h, p, -1);
}

int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT n) {
  POINT a{0, 0}, b{0, 0};
  if (from && from != GetDesktopWindow()) {
    auto w = Find(from);
    if (!w) {
      SetLastError(1400);
      return 0;
    }
    Guard g;
    a = ClientOrigin(*w);
  }
  if (to && to != GetDesktopWindow()) {
    auto w = Find(to);
    if (!w) {
      SetLastError(1400);
      return 0;
    }
    Guard g;
    b = ClientOrigin(*w);
  }
  // Null and the desktop count as origin 0,0, that is, screen coordinates. Mapping from an origin
  // at 100,50 to one at 30,20 adds 70,30, so the point 5,5 becomes 75,35.
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; pts && i < n; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
  // A reply of 0 can also mean that the origins coincide; the cleared error lets the caller tell
  // this from a failure.
  SetLastError(0);
  return MAKELONG(dx, dy);
}

HWND WindowFromPoint(POINT pt) {
  return HitWindow(pt, true, nullptr);
}

HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags) {
  auto p = Find(parent);
  if (!p) return nullptr;
  Guard g;
  RECT c{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
  if (!PtInRect(&c, pt)) return nullptr;
  POINT o = ClientOrigin(*p);
  // The point comes in the parent's client coordinates, but the children are tested by their
  // screen rectangles. Only direct children are looked at and no messages are sent.
  POINT s{pt.x + o.x, pt.y + o.y};
  for (HWND h : p->children) {
    auto w = Find(h);
    if (!w) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(w->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (w->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (w->exStyle & WS_EX_TRANSPARENT)) continue;
    RECT r = ScreenRect(*w);
    if (PtInRect(&r, s) && (!w->rgn || PtInRegion(w->rgn, s.x - r.left, s.y - r.top))) return h;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  return ChildWindowFromPointEx(parent, pt, CWP_ALL);
}

HWND RealChildWindowFromPoint(HWND parent, POINT pt) {
  return ChildWindowFromPointEx(parent, pt, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

// ---------------------------------------------------------------------------------------------------
// Regions and layered windows
int SetWindowRgn(HWND h, HRGN rgn, BOOL redraw) {
  auto w = Find(h);
  if (!w) return 0;
  RECT old;
  {
    Guard g;
    old = ScreenRect(*w);
    // The window keeps the handle it is given and deletes the one it replaces, so the caller must
    // not delete it afterwards. Setting the same region again must not delete it, hence the
    // comparison.
    if (w->rgn && w->rgn != rgn) DeleteObject(w->rgn);
    w->rgn = rgn;
    if (!w->parent) Backend().SetShape(h, rgn);
  }
  if (redraw && IsWindowVisible(h)) {
    {
      Guard g;
      if (w->parent) InvalidateParentArea(w, old);
    }
    InvalidateInternal(h, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  return 1;
}

int GetWindowRgn(HWND h, HRGN rgn) {
  auto w = Find(h);
  if (!w || !rgn) return ERROR;
  Guard g;
  if (!w->rgn) return ERROR;
  // The caller's region receives a copy; the window's own handle is not given out.
  return CombineRgn(rgn, w->rgn, nullptr, RGN_COPY);
}

int GetWindowRgnBox(HWND h, LPRECT r) {
  auto w = Find(h);
  if (!w || !r) return ERROR;
  Guard g;
  if (!w->rgn) return ERROR;
  return GetRgnBox(w->rgn, r);
}

BOOL SetLayeredWindowAttributes(HWND h, COLORREF key, BYTE alpha, DWORD flags) {
  auto w = Find(h);
  if (!w) return FALSE;
  Guard g;
  if (!(w->exStyle & WS_EX_LAYERED)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  w->lwaFlags = flags;
  if (flags & LWA_ALPHA) w->alpha = alpha;
  if (flags & LWA_COLORKEY) w->colorKey = key;
  // Ends the per-pixel state, in which GetLayeredWindowAttributes fails.
  w->perPixel = false;
  if (!w->parent) {
    // Without LWA_ALPHA the back end gets 255, fully opaque, while w->alpha keeps its earlier
    // value.
    Backend().SetLayered(h, true, (flags & LWA_ALPHA) ? alpha : 255, (flags & LWA_COLORKEY) != 0, key, false);
    Present(w, nullptr);
  }
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND h, COLORREF* key, BYTE* alpha, DWORD* flags) {
  auto w = Find(h);
  if (!w) return FALSE;
  Guard g;
  if (!(w->exStyle & WS_EX_LAYERED) || w->perPixel) return FALSE;
  if (key) *key = w->colorKey;
  if (alpha) *alpha = w->alpha;
  if (flags) *flags = w->lwaFlags;
  return TRUE;
}

// Nothing is animated: the duration is ignored and the window is shown or hidden at once.
BOOL AnimateWindow(HWND h, DWORD, DWORD flags) {
  if (!Find(h)) return FALSE;
  if (flags & AW_HIDE) return ShowWindow(h, SW_HIDE) ? TRUE : FALSE;
  ShowWindow(h, (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA);
  return TRUE;
}

BOOL FlashWindow(HWND h, BOOL) {
  return IsWindow(h) && GetActiveWindow() == h;
}
