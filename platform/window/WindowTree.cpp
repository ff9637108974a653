// The window tree: the desktop, parents, ancestors, siblings and children; enumerating and finding windows.
#include <algorithm>

#include "platform/window/KxChildPlacements.h"
#include "platform/window/WindowInternal.h"

using namespace kxwin;

// ---------------------------------------------------------------------------------------------------
// The tree
HWND GetDesktopWindow() {
  // The upper half of this value is zero, while NewHandle puts the process id there, so no created
  // window can have the same handle and IsForeign answers false for it.
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10010));
}

HWND GetParent(HWND h) {
  auto w = Find(h);
  if (!w) return nullptr;
  Guard g;
  // WS_CHILD is tested first, so a window with both bits reports its parent. A window with neither
  // bit gives null even when it has an owner.
  if (w->style & WS_CHILD) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return nullptr;
}

HWND GetAncestor(HWND h, UINT flags) {
  auto w = Find(h);
  if (!w) return nullptr;
  Guard g;
  switch (flags) {
  case GA_PARENT:
    // A message-only window keeps HWND_MESSAGE as its parent and gets that value back here.
    return w->parent ? w->parent : GetDesktopWindow();
  case GA_ROOT:
    return TopLevelOf(w)->h;
  case GA_ROOTOWNER: {
    auto t = TopLevelOf(w);
    // An owner may itself be owned, so the climb repeats: from a dialog to its owner, then to that
    // window's owner. It ends at the last window that can still be found.
    while (t->owner) {
      auto o = Find(t->owner);
      if (!o) break;
      t = TopLevelOf(o);
    }
    return t->h;
  }
  default:
    return nullptr;
  }
}

HWND GetWindow(HWND h, UINT cmd) {
  auto w = Valid(h);
  if (!w) return nullptr;
  Guard g;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->owner;
  if (cmd == GW_ENABLEDPOPUP) return nullptr;
  // The remaining commands need the window's own place. The list runs front to back, so the next
  // window is the one behind.
  auto& list = SiblingList(*w);
  auto it = std::find(list.begin(), list.end(), h);
  if (it == list.end()) return nullptr;
  switch (cmd) {
  case GW_HWNDFIRST:
    return list.front();
  case GW_HWNDLAST:
    return list.back();
  case GW_HWNDNEXT:
    return it + 1 == list.end() ? nullptr : *(it + 1);
  case GW_HWNDPREV:
    return it == list.begin() ? nullptr : *(it - 1);
  default:
    return nullptr;
  }
}

HWND GetTopWindow(HWND h) {
  if (!h || h == GetDesktopWindow()) {
    Guard g;
    return S().topLevels.empty() ? nullptr : S().topLevels.front();
  }
  return GetWindow(h, GW_CHILD);
}

BOOL IsChild(HWND parent, HWND h) {
  auto w = Find(h);
  Guard g;
  // The climb ends at the first window without WS_CHILD, so a popup is never a child of its owner.
  // A window is not its own child either.
  while (w && (w->style & WS_CHILD) && w->parent) {
    if (w->parent == parent) return TRUE;
    w = Find(w->parent);
  }
  return FALSE;
}

HWND GetDlgItem(HWND dlg, int id) {
  auto w = Valid(dlg);
  if (!w) return nullptr;
  Guard g;
  // Direct children only, in sibling order: when two share an id, the first in the list wins.
  for (HWND c : w->children)
    if (auto cw = Find(c); cw && cw->id == id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND h) {
  auto w = Valid(h);
  if (!w) return 0;
  Guard g;
  return (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

HWND GetLastActivePopup(HWND h) {
  return h;
}

namespace {
// The descendants of a window, depth first with each window before its own children, as they are now
// (under the lock).
void CollectTree(const Wnd& w, std::vector<HWND>& out) {
  auto& wnds = S().wnds;
  for (HWND c : w.children) {
    auto it = wnds.find(c);
    // Skipping a dead window skips its whole subtree too.
    if (it == wnds.end() || it->second->dead) continue;
    out.push_back(c);
    CollectTree(*it->second, out);
  }
}

// The windows are taken in one pass under the lock; a window destroyed by an earlier call is passed
// over, and one created during the enumeration is not enumerated.
bool EnumTree(HWND parent, WNDENUMPROC fn, LPARAM lp) {
  std::vector<HWND> tree;
  {
    auto w = Find(parent);
    // A parent that cannot be found counts as an enumeration that ran to its end, so
    // EnumChildWindows returns TRUE.
    if (!w) return true;
    Guard g;
    CollectTree(*w, tree);
  }
  for (HWND c : tree) {
    // The callback runs without the lock and may destroy windows, so each handle is looked up
    // again just before its turn.
    if (!Find(c)) continue;
    if (!fn(c, lp)) return false;
  }
  return true;
}
} // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM lp) {
  if (!fn) return FALSE;
  if (!parent) return EnumWindows(fn, lp);
  return EnumTree(parent, fn, lp) ? TRUE : FALSE;
}

int KxGetChildPlacements(HWND parent, KxChildPlacement* placements, int count) {
  auto w = Find(parent);
  if (!w) return 0;
  Guard g;
  auto& wnds = S().wnds;
  int n = 0;
  // The result counts the live children, not the entries written: with five children and room for
  // three, three are filled and 5 is returned. A null array therefore just asks for the count.
  for (HWND c : w->children) {
    auto it = wnds.find(c);
    if (it == wnds.end() || it->second->dead) continue;
    const Wnd& cw = *it->second;
    // The point is the child's client corner in the parent's client coordinates, while the size is
    // that of the whole window. With rc.left 10 and client.left 2, x is 12.
    if (placements && n < count)
      placements[n] =
          KxChildPlacement{c, POINT{cw.rc.left + cw.client.left, cw.rc.top + cw.client.top},
                           SIZE{WindowWidth(cw), WindowHeight(cw)}, (cw.style & WS_VISIBLE) ? TRUE : FALSE};
    ++n;
  }
  return n;
}

BOOL EnumWindows(WNDENUMPROC fn, LPARAM lp) {
  if (!fn) return FALSE;
  std::vector<HWND> tops;
  {
    Guard g;
    // Message-only windows are in this list as well, because SiblingList falls back to it for
    // them, so they are filtered out here.
    for (HWND t : S().topLevels)
      if (auto w = FindAny(t); w && w->parent != HWND_MESSAGE) tops.push_back(t);
  }
  for (HWND t : tops)
    if (Find(t) && !fn(t, lp)) return FALSE;
  return TRUE;
}

BOOL EnumThreadWindows(DWORD tid, WNDENUMPROC fn, LPARAM lp) {
  if (!fn) return FALSE;
  std::vector<HWND> tops;
  {
    Guard g;
    for (HWND t : S().topLevels)
      if (auto w = FindAny(t); w && w->tid == tid) tops.push_back(t);
  }
  for (HWND t : tops)
    if (Find(t) && !fn(t, lp)) return FALSE;
  return TRUE;
}

namespace {
bool Matches(const Wnd& w, LPCWSTR cls, LPCWSTR title) {
  if (cls) {
    // A class may be given as an atom carried in the pointer value, which must not be read as a
    // string. Names compare without regard to ASCII case, titles exactly.
    if (IS_INTRESOURCE(cls)) {
      if (w.cls->atom != static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(cls))) return false;
    } else if (LowerAscii(w.cls->name) != LowerAscii(cls)) {
      return false;
    }
  }
  return !title || w.text == title;
}
} // namespace

HWND FindWindowExW(HWND parent, HWND after, LPCWSTR cls, LPCWSTR title) {
  std::vector<HWND> list;
  bool messageOnly = parent == HWND_MESSAGE;
  {
    Guard g;
    if (parent && !messageOnly) {
      auto p = Find(parent);
      if (!p) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
      list = p->children;
    } else {
      list = S().topLevels;
    }
  }
  // With siblings A, B, C and after set to B, A and B are passed over and C is tested first. An
  // after that belongs to another process means this process was already searched, so the local
  // scan is skipped.
  bool started = after == nullptr || IsForeign(after);
  if (!IsForeign(after)) {
    for (HWND h : list) {
      if (!started) {
        started = h == after;
        continue;
      }
      auto w = Find(h);
      if (!w) continue;
      Guard g;
      // Ordinary top-level and message-only windows share one list; this keeps a search for one
      // kind from returning the other.
      if ((w->parent == HWND_MESSAGE) != messageOnly) continue;
      if (Matches(*w, cls, title)) return h;
    }
  }
  // Only a search without a parent goes on to other processes, once nothing here has matched.
  if (parent) return nullptr;
  return RegistryFind(cls, title, IsForeign(after) ? after : nullptr);
}

HWND FindWindowW(LPCWSTR cls, LPCWSTR title) {
  return FindWindowExW(nullptr, nullptr, cls, title);
}
