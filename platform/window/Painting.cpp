// Painting: update regions, WM_PAINT and BeginPaint, window DCs on the top-level surfaces with their
// visible regions, scrolling, layered content and presenting to the back end.
#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KX_SURFACE_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_SURFACE_POISON 1
#endif
#endif
#ifdef KX_SURFACE_POISON
#include <sanitizer/asan_interface.h>
#endif

#include "platform/window/WindowInternal.h"
#include "platform/window/backend/WindowBackend.h"

namespace kxwin {

namespace {

struct DcInfo {
  HWND h = nullptr;
  DWORD flags = 0;
  HWND top = nullptr;
  HRGN extra = nullptr; // DCX_INTERSECTRGN / DCX_EXCLUDERGN region (screen coordinates), owned copy
  HRGN paint = nullptr; // BeginPaint's update region (client coordinates), owned copy
  RECT damage{};        // what the DC can touch, in its top-level window's coordinates
};

std::map<HDC, DcInfo>& Dcs() {
  static auto* m = new std::map<HDC, DcInfo>;
  return *m;
}

DWORD gDummyPixel = 0;

// Under the address checker, memory kept for later use reads as freed until it is handed out again.
void KxPoisonMemory([[maybe_unused]] const void* p, [[maybe_unused]] std::size_t n) {
#ifdef KX_SURFACE_POISON
  ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
void KxUnpoisonMemory([[maybe_unused]] const void* p, [[maybe_unused]] std::size_t n) {
#ifdef KX_SURFACE_POISON
  ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

HRGN RectRgn(const RECT& r) {
  return CreateRectRgn(r.left, r.top, r.right, r.bottom);
}

RECT ClientRectIn(const Wnd& w, POINT topOrigin) {
  POINT o = ClientOrigin(w);
  return {o.x - topOrigin.x, o.y - topOrigin.y, o.x - topOrigin.x + w.client.right - w.client.left,
          o.y - topOrigin.y + w.client.bottom - w.client.top};
}

RECT WindowRectIn(const Wnd& w, POINT topOrigin) {
  RECT r = ScreenRect(w);
  OffsetRect(&r, -topOrigin.x, -topOrigin.y);
  return r;
}

// Subtracts the shape of window c, whose window rectangle is r (top-level surface coordinates), from rgn,
// as far as it shows within the rectangle in (its parent's client area).
void SubtractShape(HRGN rgn, const Wnd& c, const RECT& r, const RECT& in) {
  RECT shown;
  if (!IntersectRect(&shown, &r, &in)) return;
  HRGN cr;
  if (c.rgn) {
    // The shape within what shows of the window; a shape that lies inside it (the usual case) as it is.
    cr = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(cr, c.rgn, nullptr, RGN_COPY);
    OffsetRgn(cr, r.left, r.top);
    RECT box, inside;
    if (GetRgnBox(cr, &box) != NULLREGION &&
        !(IntersectRect(&inside, &box, &shown) && EqualRect(&inside, &box))) {
      HRGN wr = RectRgn(shown);
      CombineRgn(cr, cr, wr, RGN_AND);
      DeleteObject(wr);
    }
  } else {
    cr = RectRgn(shown);
  }
  CombineRgn(rgn, rgn, cr, RGN_DIFF);
  DeleteObject(cr);
}

void IntersectShape(HRGN rgn, const Wnd& w, POINT topOrigin) {
  if (!w.rgn) return;
  RECT r = WindowRectIn(w, topOrigin);
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(shape, w.rgn, nullptr, RGN_COPY);
  OffsetRgn(shape, r.left, r.top);
  CombineRgn(rgn, rgn, shape, RGN_AND);
  DeleteObject(shape);
}

// Subtracts the visible windows of a child list (up to, not including, stop) from rgn. Their window
// rectangles are in the client coordinates of parent p; a window whose rectangle misses the region's
// bounding box cannot take anything away from it and is passed over without a region of its own, so a
// window among many siblings costs a rectangle test per sibling. A child shows only within p's client
// area: where it reaches past it (p's frame, say, while p has shrunk and its children are not yet laid
// out again) it takes nothing away.
void SubtractChildren(HRGN rgn, const Wnd& p, HWND stop, POINT topOrigin) {
  RECT box;
  if (GetRgnBox(rgn, &box) == NULLREGION) return;
  const RECT in = ClientRectIn(p, topOrigin);
  POINT o{in.left, in.top};
  auto& wnds = S().wnds;
  for (HWND s : p.children) {
    if (s == stop) break;
    auto it = wnds.find(s);
    if (it == wnds.end()) continue;
    const Wnd& c = *it->second;
    if (!(c.style & WS_VISIBLE)) continue;
    RECT r = c.rc, hit;
    OffsetRect(&r, o.x, o.y);
    if (!IntersectRect(&hit, &r, &box) || !RectInRegion(rgn, &r)) continue;
    SubtractShape(rgn, c, r, in);
    if (GetRgnBox(rgn, &box) == NULLREGION) return;
  }
}

void ClipSiblingsAbove(HRGN rgn, const Wnd& w, POINT topOrigin) {
  if (!w.parent) return;
  auto p = FindAny(w.parent);
  if (!p) return;
  SubtractChildren(rgn, *p, w.h, topOrigin);
}

// The visible region of a window's client (or whole window) area in top-level surface coordinates.
// Every step after the first only takes away (intersections and differences), so the order of the steps
// does not change the outcome: the rectangles (the area, the ancestors' client areas) are met first
// without a region, then a region the caller will intersect with anyway (the update region), so that
// the windows subtracted then cut into a small region and those that miss it cost a test each.
HRGN VisibleRegion(const WndPtr& w, DWORD flags, const WndPtr& top, HRGN limit) {
  Guard g;
  POINT to = WindowOrigin(*top);
  RECT area = (flags & DCX_WINDOW) ? WindowRectIn(*w, to) : ClientRectIn(*w, to);
  bool hidden = !Visible(*w) || top->pixels.empty();
  if (!hidden && S().lockUpdate && !(flags & DCX_LOCKWINDOWUPDATE)) {
    HWND lock = S().lockUpdate;
    hidden = lock == w->h || IsChild(lock, w->h);
  }
  // The ancestors' client areas, in surface coordinates: each ancestor's window corner is its child's
  // less the child's place in the ancestor's client area.
  std::vector<const Wnd*> ancestors;
  for (const Wnd* cur = w.get(); !hidden && cur->parent;) {
    const Wnd* p = PeekAny(cur->parent);
    if (!p) break;
    ancestors.push_back(p);
    cur = p;
  }
  if (!hidden) {
    POINT corner = WindowOrigin(*w);
    corner.x -= to.x;
    corner.y -= to.y;
    const Wnd* child = w.get();
    for (const Wnd* p : ancestors) {
      corner.x -= child->rc.left + p->client.left;
      corner.y -= child->rc.top + p->client.top;
      RECT pc = p->client;
      OffsetRect(&pc, corner.x, corner.y);
      IntersectRect(&area, &area, &pc);
      child = p;
    }
  }
  // A limit that is one rectangle (an update region often is) is met as one too.
  RECT limitBox{};
  const int limitKind = limit ? GetRgnBox(limit, &limitBox) : NULLREGION;
  const bool limitRect = limit && (limitKind == SIMPLEREGION || limitKind == NULLREGION);
  if (limitRect) {
    if (limitKind == NULLREGION) SetRectEmpty(&limitBox);
    IntersectRect(&area, &area, &limitBox);
  }
  HRGN rgn = RectRgn(area);
  if (hidden || IsRectEmpty(&area)) {
    SetRectRgn(rgn, 0, 0, 0, 0);
    return rgn;
  }
  if (limit && !limitRect) CombineRgn(rgn, rgn, limit, RGN_AND);
  IntersectShape(rgn, *w, to);
  bool clipSiblings = (flags & DCX_CLIPSIBLINGS) || (w->style & WS_CLIPSIBLINGS);
  if (clipSiblings) ClipSiblingsAbove(rgn, *w, to);
  // A DC for tracking feedback (DCX_LOCKWINDOWUPDATE: drag lines and frames) draws over the children
  // whatever the window's style says.
  bool clipChildren =
      (flags & DCX_CLIPCHILDREN) || ((w->style & WS_CLIPCHILDREN) && !(flags & DCX_LOCKWINDOWUPDATE));
  if (clipChildren) SubtractChildren(rgn, *w, nullptr, to);
  // Ancestors: their shapes, and their siblings when they clip them.
  for (const Wnd* p : ancestors) {
    IntersectShape(rgn, *p, to);
    if (p->style & WS_CLIPSIBLINGS) ClipSiblingsAbove(rgn, *p, to);
  }
  return rgn;
}

KxSurface View(Wnd& top, const RECT& want, POINT& adjust) {
  RECT surf{0, 0, top.sw, top.sh};
  RECT v;
  adjust = {0, 0};
  if (top.pixels.empty() || !IntersectRect(&v, &want, &surf)) {
    return KxSurface{reinterpret_cast<BYTE*>(&gDummyPixel), 4, 1, 1};
  }
  adjust = {want.left - v.left, want.top - v.top};
  BYTE* bits =
      reinterpret_cast<BYTE*>(top.pixels.data()) + (static_cast<std::ptrdiff_t>(v.top) * top.sw + v.left) * 4;
  return KxSurface{bits, top.sw * 4, v.right - v.left, v.bottom - v.top};
}

// Sets up a DC (new or existing) for a window: surface view, origin and clip.
bool SetupDC(HDC dc, DcInfo& info, bool fresh) {
  auto w = Find(info.h);
  if (!w) return false;
  auto top = TopLevelOf(w);
  POINT to = WindowOrigin(*top);
  RECT want = (info.flags & DCX_WINDOW) ? WindowRectIn(*w, to) : ClientRectIn(*w, to);
  POINT adjust;
  KxSurface view = View(*top, want, adjust);
  if (!fresh) KxSetDCSurface(dc, view);
  RECT surf{0, 0, top->sw, top->sh};
  RECT v;
  bool empty = top->pixels.empty() || !IntersectRect(&v, &want, &surf);
  if (fresh) SetViewportOrgEx(dc, adjust.x, adjust.y, nullptr);
  // The regions the visible region is intersected with below, in surface coordinates.
  HRGN limit = nullptr;
  auto limitTo = [&](HRGN r, POINT by) {
    HRGN m = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(m, r, nullptr, RGN_COPY);
    OffsetRgn(m, by.x, by.y);
    if (limit) {
      CombineRgn(limit, limit, m, RGN_AND);
      DeleteObject(m);
    } else {
      limit = m;
    }
  };
  if (info.extra && (info.flags & DCX_INTERSECTRGN)) limitTo(info.extra, POINT{-to.x, -to.y});
  if (info.paint) {
    RECT c = ClientRectIn(*w, to);
    limitTo(info.paint, POINT{c.left, c.top});
  }
  HRGN vis = VisibleRegion(w, info.flags, top, limit);
  if (limit) DeleteObject(limit);
  if (empty) SetRectRgn(vis, 0, 0, 0, 0);
  // The regions to intersect with are in the visible region already; one to exclude is taken away.
  if (info.extra && !(info.flags & DCX_INTERSECTRGN)) {
    HRGN e = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(e, info.extra, nullptr, RGN_COPY);
    OffsetRgn(e, -to.x, -to.y);
    CombineRgn(vis, vis, e, RGN_DIFF);
    DeleteObject(e);
  }
  if (GetRgnBox(vis, &info.damage) == NULLREGION) SetRectEmpty(&info.damage);
  if (!empty) OffsetRgn(vis, -v.left, -v.top);
  SelectClipRgn(dc, vis);
  DeleteObject(vis);
  return true;
}

// GDI's source of a DC's screen position: a window DC's window corner, a client DC's client corner.
BOOL DCScreenOrigin(HDC dc, LPPOINT p) {
  Guard g;
  auto it = Dcs().find(dc);
  if (it == Dcs().end()) return FALSE;
  const Wnd* w = PeekAny(it->second.h);
  if (!w) return FALSE;
  *p = (it->second.flags & DCX_WINDOW) ? WindowOrigin(*w) : ClientOrigin(*w);
  return TRUE;
}

HDC MakeDC(HWND h, HRGN extra, DWORD flags, HRGN paint) {
  auto w = Find(h);
  if (!w) return nullptr;
  static const bool sourced = (KxSetDCOrgSource(&DCScreenOrigin), true);
  (void)sourced;
  Guard g;
  DcInfo info;
  info.h = h;
  info.flags = flags;
  info.top = TopLevelOf(w)->h;
  if (extra && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    info.extra = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(info.extra, extra, nullptr, RGN_COPY);
  }
  if (paint) {
    info.paint = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(info.paint, paint, nullptr, RGN_COPY);
  }
  auto top = TopLevelOf(w);
  POINT to = WindowOrigin(*top);
  RECT want = (flags & DCX_WINDOW) ? WindowRectIn(*w, to) : ClientRectIn(*w, to);
  POINT adjust;
  HDC dc = KxCreateSurfaceDC(View(*top, want, adjust));
  if (!dc) return nullptr;
  SetupDC(dc, info, true);
  Dcs()[dc] = info;
  return dc;
}

void FreeInfo(DcInfo& info) {
  if (info.extra) DeleteObject(info.extra);
  if (info.paint) DeleteObject(info.paint);
  info.extra = info.paint = nullptr;
}

HRGN WholeClient(const Wnd& w) {
  return CreateRectRgn(0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top);
}

// Paints (or, with eraseOnly, gives the frame and the background of) the window and, with children, its
// descendants, parents first. The walk holds the lock and looks windows up without references of their
// own; it lets go only around the calls out, holding the window it calls for, and reads a window's
// children after its own calls, as they left them. It goes down only where windows wait below.
void PaintNow(HWND h, bool children, bool eraseOnly) {
  Guard g;
  Wnd* w = PeekLive(h);
  if (!w) return;
  WndPtr hold; // the window, while calls out may destroy it
  if ((w->update || w->internalPaint || w->ncPaint) && Visible(*w)) {
    hold = S().wnds.find(h)->second;
    const bool nc = w->ncPaint;
    const bool erase = w->erase && w->update;
    if (!eraseOnly) {
      Unguard u;
      CallProc(h, WM_PAINT, 0, 0);
    } else {
      if (nc) {
        w->ncPaint = false;
        NotePaintState(*w);
        Unguard u;
        CallProc(h, WM_NCPAINT, 1, 0);
      }
      if (erase) {
        w->erase = false;
        NotePaintState(*w);
        HRGN upd = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(upd, w->update, nullptr, RGN_COPY);
        Unguard u;
        HDC dc = MakeDC(h, nullptr, DCX_CACHE, upd);
        DeleteObject(upd);
        if (dc) {
          CallProc(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
          ReleaseDC(h, dc);
        }
      }
    }
    if (w->dead) return;
  }
  // Only the children with something to do below them are visited.
  const auto below = [eraseOnly](const Wnd& x) { return eraseOnly ? x.eraseBelow : x.paintBelow; };
  const bool self = eraseOnly ? w->eraseCounted : w->paintListed;
  if (!children || below(*w) == (self ? 1 : 0)) return;
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids)
    if (const Wnd* cw = PeekLive(c); cw && below(*cw) > 0) PaintNow(c, true, eraseOnly);
}

} // namespace

namespace {
// Surfaces of top-level windows that went away, kept for the next window of a size they hold: a window
// made and freed again and again (a dialog shown for each of many files) then neither asks the system for
// fresh pages nor faults them in, only fills them. A few are kept, the largest first to go.
constexpr std::size_t kKeptSurfaces = 4;
constexpr std::size_t kKeptSurfaceBytes = std::size_t(32) << 20;

std::vector<std::vector<DWORD>>& KeptSurfaces() {
  static auto* v = new std::vector<std::vector<DWORD>>;
  return *v;
}

// Storage for n pixels, all of them white. Call under the guard.
std::vector<DWORD> NewSurface(std::size_t n) {
  auto& kept = KeptSurfaces();
  auto best = kept.end();
  for (auto it = kept.begin(); it != kept.end(); ++it)
    if (it->capacity() >= n && (best == kept.end() || it->capacity() < best->capacity())) best = it;
  if (best == kept.end()) return std::vector<DWORD>(n, 0xFFFFFFFFu);
  std::vector<DWORD> px = std::move(*best);
  kept.erase(best);
  KxUnpoisonMemory(px.data(), px.capacity() * sizeof(DWORD));
  px.assign(n, 0xFFFFFFFFu);
  return px;
}
} // namespace

void KeepSurface(std::vector<DWORD>&& px) {
  const std::size_t bytes = px.capacity() * sizeof(DWORD);
  if (bytes == 0 || bytes > kKeptSurfaceBytes) return;
  auto& kept = KeptSurfaces();
  std::vector<DWORD> mine = std::move(px);
  px.clear();
  mine.clear();
  // Nothing may read or draw on a kept surface until it is handed out again.
  KxPoisonMemory(mine.data(), bytes);
  kept.push_back(std::move(mine));
  std::size_t total = 0;
  for (const auto& v : kept)
    total += v.capacity() * sizeof(DWORD);
  while (kept.size() > kKeptSurfaces || total > kKeptSurfaceBytes) {
    auto largest = std::max_element(kept.begin(), kept.end(),
                                    [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
    total -= largest->capacity() * sizeof(DWORD);
    KxUnpoisonMemory(largest->data(), largest->capacity() * sizeof(DWORD));
    kept.erase(largest);
  }
}

KxSurface SurfaceOf(Wnd& top) {
  if (top.pixels.empty()) return KxSurface{reinterpret_cast<BYTE*>(&gDummyPixel), 4, 1, 1};
  return KxSurface{reinterpret_cast<BYTE*>(top.pixels.data()), top.sw * 4, top.sw, top.sh};
}

void OnWindowResized(const WndPtr& w, bool) {
  Guard g;
  if (w->parent) return;
  int nw = std::clamp(WindowWidth(*w), 0, kMaxSurfaceSide),
      nh = std::clamp(WindowHeight(*w), 0, kMaxSurfaceSide);
  if (nw == w->sw && nh == w->sh && !w->pixels.empty()) return;
  std::vector<DWORD> px = NewSurface(static_cast<std::size_t>(nw) * nh);
  const int keptRows = w->pixels.empty() || px.empty() ? 0 : std::min(nh, w->sh);
  for (int y = 0; y < keptRows; ++y)
    std::memcpy(px.data() + static_cast<std::size_t>(y) * nw,
                w->pixels.data() + static_cast<std::size_t>(y) * w->sw,
                static_cast<std::size_t>(std::min(nw, w->sw)) * 4);
  w->pixels.swap(px);
  w->sw = nw;
  w->sh = nh;
  KeepSurface(std::move(px));
  // DCs handed out on the old pixels follow them.
  for (auto& [dc, info] : Dcs())
    if (info.top == w->h) SetupDC(dc, info, false);
}

void ReleaseWindowDCs(HWND h) {
  Guard g;
  auto& m = Dcs();
  for (auto it = m.begin(); it != m.end();) {
    // Released DCs point at no window; a window's own DC needs no look-up.
    const HWND dh = it->second.h;
    bool mine = dh && (dh == h || (FindAny(dh) && IsChild(h, dh)));
    if (mine) {
      // The caller still holds the DC: point it at nothing drawable instead of freeing it.
      KxSetDCSurface(it->first, KxSurface{reinterpret_cast<BYTE*>(&gDummyPixel), 4, 1, 1});
      HRGN none = CreateRectRgn(0, 0, 0, 0);
      SelectClipRgn(it->first, none);
      DeleteObject(none);
      it->second.h = nullptr;
      it->second.top = nullptr;
    }
    ++it;
  }
}

bool NeedsPaint(const Wnd& w) {
  return (w.update || w.internalPaint || w.ncPaint) && Visible(w);
}

namespace {
// The walk over the whole tree the paint list stands in for: the first window of the thread that waits
// to be painted, parents before children, siblings front first.
[[maybe_unused]] HWND FindPaintIn(const std::vector<HWND>& list, TThreadID tid, HWND filter) {
  for (HWND h : list) {
    const Wnd* w = PeekLive(h);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    if (w->tid == tid && NeedsPaint(*w) && (!filter || h == filter || IsChild(filter, h))) return h;
    if (HWND c = FindPaintIn(w->children, tid, filter)) return c;
  }
  return nullptr;
}

// The window an entry stands for, or null when it stands for nothing any more.
Wnd* Listed(const PaintList::Entry& e) {
  Wnd* w = PeekAny(e.h);
  return w && w->paintListed && w->paintTicket == e.ticket ? w : nullptr;
}

// The entry's path from the top of the tree; false when the window cannot be reached from the top.
bool TakePath(PaintList::Entry& e) {
  e.path.clear();
  for (Wnd* w = PeekAny(e.h); w;) {
    const std::size_t at = PlaceAmongSiblings(*w);
    if (at == SIZE_MAX) return false;
    e.path.push_back(static_cast<std::uint32_t>(at));
    if (!w->parent || w->parent == HWND_MESSAGE) {
      std::reverse(e.path.begin(), e.path.end());
      return true;
    }
    w = PeekAny(w->parent);
  }
  return false;
}

bool PathBefore(const PaintList::Entry& a, const PaintList::Entry& b) {
  return a.path < b.path;
}

// Drops the entries of [from, end) that stand for nothing (or for a window out of the tree) and takes
// the paths of the others.
void TakePaths(PaintList& l, std::size_t from) {
  auto& e = l.entries;
  auto keep = std::remove_if(e.begin() + static_cast<std::ptrdiff_t>(from), e.end(),
                             [](PaintList::Entry& x) { return !Listed(x) || !TakePath(x); });
  e.erase(keep, e.end());
}

// Brings the list into path order: all of it after the tree changed, else only what was added since.
void SortPaintList(PaintList& l) {
  auto& e = l.entries;
  const auto at = [&](std::size_t i) { return e.begin() + static_cast<std::ptrdiff_t>(i); };
  if (l.tree != S().treeChanges) {
    e.erase(e.begin(), at(l.head));
    TakePaths(l, 0);
    std::sort(e.begin(), e.end(), PathBefore);
  } else if (l.sorted < e.size() || l.head > 0) {
    // Entries that stand for nothing go when they outnumber the others.
    const bool stale = e.size() - l.head > 2 * l.listed + 16;
    e.erase(e.begin(), at(l.head));
    const std::size_t sorted = l.sorted - l.head;
    if (stale) {
      const auto keep =
          std::stable_partition(e.begin(), at(sorted), [](auto& x) { return Listed(x) != nullptr; });
      const std::size_t kept = static_cast<std::size_t>(keep - e.begin());
      e.erase(keep, at(sorted));
      TakePaths(l, kept);
      std::sort(at(kept), e.end(), PathBefore);
      std::inplace_merge(e.begin(), at(kept), e.end(), PathBefore);
    } else {
      TakePaths(l, sorted);
      std::sort(at(sorted), e.end(), PathBefore);
      std::inplace_merge(e.begin(), at(sorted), e.end(), PathBefore);
    }
  }
  l.head = 0;
  l.sorted = e.size();
  l.tree = S().treeChanges;
}
} // namespace

void NotePaintState(Wnd& w) {
  Guard g;
  const bool toErase = !w.dead && (w.ncPaint || (w.erase && w.update));
  if (toErase != w.eraseCounted) {
    w.eraseCounted = toErase;
    w.eraseBelow += toErase ? 1 : -1;
    CountInAncestors(w, 0, toErase ? 1 : -1);
  }
  const bool pending = !w.dead && (w.update || w.internalPaint || w.ncPaint);
  if (pending == w.paintListed) return;
  w.paintListed = pending;
  w.paintBelow += pending ? 1 : -1;
  CountInAncestors(w, pending ? 1 : -1, 0);
  auto& lists = S().paintLists;
  if (pending) {
    PaintList& l = lists[w.tid];
    w.paintTicket = ++S().paintTickets;
    l.entries.push_back(PaintList::Entry{w.h, w.paintTicket, {}});
    ++l.listed;
  } else if (auto it = lists.find(w.tid); it != lists.end() && --it->second.listed == 0) {
    lists.erase(it);
  }
}

HWND FindPaintWindow(TThreadID tid, HWND filter) {
  Guard g;
  auto it = S().paintLists.find(tid);
  HWND found = nullptr;
  if (it != S().paintLists.end()) {
    PaintList& l = it->second;
    if (l.sorted < l.entries.size() || l.tree != S().treeChanges) SortPaintList(l);
    auto& e = l.entries;
    // Leading entries that stand for nothing (windows painted since) are passed for good.
    while (l.head < e.size() && !Listed(e[l.head]))
      ++l.head;
    for (std::size_t i = l.head; i < e.size() && !found; ++i) {
      const Wnd* w = Listed(e[i]);
      if (w && Visible(*w) && (!filter || e[i].h == filter || IsChild(filter, e[i].h))) found = e[i].h;
    }
  }
  assert(found == FindPaintIn(S().topLevels, tid, filter));
  return found;
}

// Internal to the walk over the children: the frames of the window's children are invalidated, not its own.
constexpr UINT kChildFrames = 0x10000;
// Internal to the walk over the children: the area is inside the ancestors' client areas already.
constexpr UINT kInView = 0x20000;

namespace {
// What the ancestors' client areas leave in view of a window, in its client coordinates: a window
// scrolled out of its parent's client area (or below a parent shrunk over it) shows nothing there.
// False when nothing is left; a top-level window keeps all of its area.
bool AncestorsLeave(const Wnd& w, RECT& Clip) {
  bool any = false;
  RECT in{};
  for (const Wnd* p = PeekAny(w.parent); p; p = p->parent ? PeekAny(p->parent) : nullptr) {
    const POINT o = ClientOrigin(*p);
    const RECT pc{o.x, o.y, o.x + p->client.right - p->client.left, o.y + p->client.bottom - p->client.top};
    if (!any)
      in = pc;
    else if (!IntersectRect(&in, &in, &pc))
      return false;
    any = true;
  }
  if (!any) {
    Clip = {INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};
    return true;
  }
  const POINT o = ClientOrigin(w);
  OffsetRect(&in, -o.x, -o.y);
  Clip = in;
  return !IsRectEmpty(&in);
}
} // namespace

void InvalidateInternal(HWND h, HRGN clientRgn, UINT flags) {
  Guard g;
  Wnd* w = PeekLive(h);
  if (!w) return;
  HRGN area = WholeClient(*w);
  if (clientRgn) CombineRgn(area, area, clientRgn, RGN_AND);
  bool changed = false;
  // Only what can show gathers: the part of the area inside the ancestors' client areas, and the frame
  // while some of the window is inside them. The children's areas are cut from this one.
  bool frameInView = true;
  if ((flags & RDW_INVALIDATE) && !(flags & kInView)) {
    RECT clip;
    const RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    const RECT whole{-w->client.left, -w->client.top, WindowWidth(*w) - w->client.left,
                     WindowHeight(*w) - w->client.top};
    RECT over;
    if (!AncestorsLeave(*w, clip)) {
      SetRectRgn(area, 0, 0, 0, 0);
      frameInView = false;
    } else if (!IntersectRect(&over, &client, &clip) || !EqualRect(&over, &client)) {
      HRGN shown = RectRgn(clip);
      CombineRgn(area, area, shown, RGN_AND);
      DeleteObject(shown);
      frameInView = IntersectRect(&over, &whole, &clip) != FALSE;
    }
    flags |= kInView;
  }
  if (flags & RDW_INVALIDATE) {
    if (Visible(*w)) {
      RECT box;
      if (GetRgnBox(area, &box) != NULLREGION) {
        if (!w->update) {
          w->update = CreateRectRgn(0, 0, 0, 0);
          CombineRgn(w->update, area, nullptr, RGN_COPY);
        } else {
          CombineRgn(w->update, w->update, area, RGN_OR);
        }
        if (flags & RDW_ERASE) w->erase = true;
        changed = true;
      }
      if ((flags & RDW_FRAME) && frameInView) {
        w->ncPaint = true;
        changed = true;
      }
      if (flags & RDW_INTERNALPAINT) {
        w->internalPaint = true;
        changed = true;
      }
    }
  } else if (flags & RDW_VALIDATE) {
    if (w->update) {
      CombineRgn(w->update, w->update, area, RGN_DIFF);
      RECT box;
      if (GetRgnBox(w->update, &box) == NULLREGION) {
        DeleteObject(w->update);
        w->update = nullptr;
        w->erase = false;
      }
    }
    if (flags & RDW_NOERASE) w->erase = false;
    if (flags & RDW_NOFRAME) w->ncPaint = false;
    if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
  }
  if ((flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN))) {
    RECT areaBox;
    const int areaKind = GetRgnBox(area, &areaBox);
    // Nothing here calls out: the children stay as they are while the lock is held.
    for (HWND c : w->children) {
      const Wnd* cw = PeekLive(c);
      if (!cw) continue;
      // A child beside the area (scrolled out of view, say) has nothing to take from it.
      RECT over;
      if (areaKind == NULLREGION || !IntersectRect(&over, &areaBox, &cw->rc)) continue;
      // The part of the area over the child, in the child's client coordinates: of a rectangular area
      // (the usual case) the rectangle the two share.
      HRGN sub;
      if (areaKind == SIMPLEREGION) {
        sub = RectRgn(over);
      } else {
        sub = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(sub, area, nullptr, RGN_COPY);
        HRGN cr = RectRgn(cw->rc);
        CombineRgn(sub, sub, cr, RGN_AND);
        DeleteObject(cr);
      }
      RECT box;
      if (GetRgnBox(sub, &box) != NULLREGION) {
        OffsetRgn(sub, -(cw->rc.left + cw->client.left), -(cw->rc.top + cw->client.top));
        // The frame only when the area reaches beyond the child's client area.
        UINT childFlags = flags & ~(RDW_FRAME | kChildFrames);
        RECT wr = cw->rc;
        RECT cl = cw->client;
        OffsetRect(&cl, wr.left, wr.top);
        if (flags & (RDW_FRAME | kChildFrames)) {
          RECT inClient;
          if (!EqualRect(&cl, &wr) && (!IntersectRect(&inClient, &box, &cl) || !EqualRect(&inClient, &box)))
            childFlags |= RDW_FRAME;
          else
            // A child without a frame, or one whose client area holds the whole area, passes the request
            // on to the frames of its own children.
            childFlags |= kChildFrames;
        }
        InvalidateInternal(c, sub, childFlags);
      }
      DeleteObject(sub);
    }
  }
  DeleteObject(area);
  NotePaintState(*w);
  if (changed && w->tid != GetCurrentThreadId()) WakeQueue(QueueOf(w->tid));
}

// What a child uncovers lies in its parent's client area: the parent's background and the frames of the
// windows below the child are drawn again, the parent's own frame is not.
void InvalidateParentArea(const WndPtr& w, const RECT& screenRect) {
  Guard g;
  if (!w->parent) return;
  auto p = Find(w->parent);
  if (!p) return;
  POINT o = ClientOrigin(*p);
  RECT r = screenRect;
  OffsetRect(&r, -o.x, -o.y);
  HRGN rgn = RectRgn(r);
  InvalidateInternal(p->h, rgn, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | kChildFrames);
  DeleteObject(rgn);
}

void Present(const WndPtr& top, const RECT* damage) {
  Guard g;
  if (!top || top->parent || top->pixels.empty()) return;
  RECT all{0, 0, top->sw, top->sh};
  ScreenDamaged(*top, damage ? *damage : all);
  Backend().Present(top->h, SurfaceOf(*top), damage ? *damage : all);
}

std::vector<std::pair<HWND, RECT>> AreasBeingDrawn() {
  Guard g;
  std::vector<std::pair<HWND, RECT>> out;
  for (auto& [dc, info] : Dcs()) {
    auto top = Find(info.top);
    if (!top || top->pixels.empty()) continue;
    // The part of the top-level window's pixels the DC's surface covers (a window moved since keeps it).
    RECT r{0, 0, top->sw, top->sh};
    KxSurface s;
    auto first = reinterpret_cast<std::uintptr_t>(top->pixels.data());
    if (KxGetDCSurface(dc, &s) && s.Stride == top->sw * 4 &&
        reinterpret_cast<std::uintptr_t>(s.Bits) >= first &&
        reinterpret_cast<std::uintptr_t>(s.Bits) < first + top->pixels.size() * 4) {
      auto at = static_cast<std::ptrdiff_t>((reinterpret_cast<std::uintptr_t>(s.Bits) - first) / 4);
      LONG x = static_cast<LONG>(at % top->sw), y = static_cast<LONG>(at / top->sw);
      RECT view{x, y, x + s.Width, y + s.Height};
      IntersectRect(&r, &r, &view);
    }
    out.emplace_back(info.top, r);
  }
  return out;
}

} // namespace kxwin

using namespace kxwin;

namespace {
HRGN ToClientRgn(HWND h, const RECT* r, HRGN rgn) {
  if (rgn) {
    HRGN c = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(c, rgn, nullptr, RGN_COPY);
    return c;
  }
  if (r) return CreateRectRgn(r->left, r->top, r->right, r->bottom);
  (void)h;
  return nullptr;
}
} // namespace

BOOL RedrawWindow(HWND h, const RECT* r, HRGN rgn, UINT flags) {
  if (!h) {
    // The desktop too: what was drawn on the screen itself goes.
    if (flags & RDW_INVALIDATE) ScreenRedrawn();
    std::vector<HWND> tops;
    {
      Guard g;
      tops = S().topLevels;
    }
    for (HWND t : tops)
      RedrawWindow(t, nullptr, nullptr, flags);
    return TRUE;
  }
  if (!Find(h)) return FALSE;
  HRGN c = ToClientRgn(h, r, rgn);
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) InvalidateInternal(h, c, flags);
  if (c) DeleteObject(c);
  bool kids = (flags & RDW_ALLCHILDREN) != 0;
  if (flags & RDW_UPDATENOW)
    PaintNow(h, kids, false);
  else if (flags & RDW_ERASENOW)
    PaintNow(h, kids, true);
  return TRUE;
}

BOOL InvalidateRect(HWND h, const RECT* r, BOOL erase) {
  if (!h)
    return RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return RedrawWindow(h, r, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND h, HRGN rgn, BOOL erase) {
  return RedrawWindow(h, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND h, const RECT* r) {
  return RedrawWindow(h, r, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND h, HRGN rgn) {
  return RedrawWindow(h, nullptr, rgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND h) {
  if (!Find(h)) return FALSE;
  return RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL GetUpdateRect(HWND h, LPRECT r, BOOL erase) {
  auto w = Find(h);
  if (!w) return FALSE;
  if (erase) PaintNow(h, false, true);
  Guard g;
  RECT box{0, 0, 0, 0};
  if (w->update) GetRgnBox(w->update, &box);
  if (r) *r = box;
  return !IsRectEmpty(&box);
}

int GetUpdateRgn(HWND h, HRGN rgn, BOOL erase) {
  auto w = Find(h);
  if (!w || !rgn) return ERROR;
  if (erase) PaintNow(h, false, true);
  Guard g;
  if (!w->update) {
    SetRectRgn(rgn, 0, 0, 0, 0);
    return NULLREGION;
  }
  return CombineRgn(rgn, w->update, nullptr, RGN_COPY);
}

int ExcludeUpdateRgn(HDC dc, HWND h) {
  auto w = Find(h);
  if (!w) return ERROR;
  Guard g;
  if (w->update) ExtSelectClipRgn(dc, w->update, RGN_DIFF);
  RECT box;
  return GetClipBox(dc, &box);
}

HDC BeginPaint(HWND h, LPPAINTSTRUCT ps) {
  auto w = Find(h);
  if (!w || !ps) return nullptr;
  *ps = PAINTSTRUCT{};
  HideCaret(h);
  bool nc;
  {
    Guard g;
    nc = w->ncPaint;
    w->ncPaint = false;
  }
  if (nc) CallProc(h, WM_NCPAINT, 1, 0);
  HRGN upd;
  bool erase;
  {
    Guard g;
    upd = w->update ? w->update : CreateRectRgn(0, 0, 0, 0);
    w->update = nullptr;
    erase = w->erase;
    w->erase = false;
    w->internalPaint = false;
    NotePaintState(*w);
  }
  HDC dc = MakeDC(h, nullptr, DCX_CACHE, upd);
  RECT box{0, 0, 0, 0};
  GetRgnBox(upd, &box);
  RECT client;
  GetClientRect(h, &client);
  IntersectRect(&ps->rcPaint, &box, &client);
  DeleteObject(upd);
  ps->hdc = dc;
  ps->fErase = TRUE;
  if (erase && dc) ps->fErase = CallProc(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND h, const PAINTSTRUCT* ps) {
  if (ps && ps->hdc) ReleaseDC(h, ps->hdc);
  ShowCaret(h);
  return TRUE;
}

HDC GetDCEx(HWND h, HRGN clip, DWORD flags) {
  if (!h) h = GetDesktopWindow();
  if (h == GetDesktopWindow()) {
    return ScreenDC();
  }
  return MakeDC(h, clip, flags, nullptr);
}

HDC GetDC(HWND h) {
  return GetDCEx(h, nullptr, DCX_CACHE);
}

HDC GetWindowDC(HWND h) {
  return GetDCEx(h, nullptr, DCX_WINDOW | DCX_CACHE);
}

int ReleaseDC(HWND, HDC dc) {
  WndPtr top;
  RECT damage;
  {
    Guard g;
    auto& m = Dcs();
    auto it = m.find(dc);
    if (it == m.end()) return ReleaseScreenDC(dc) ? 1 : 0; // a screen DC
    top = Find(it->second.top);
    damage = it->second.damage;
    FreeInfo(it->second);
    m.erase(it);
  }
  DeleteDC(dc);
  if (top && !IsRectEmpty(&damage)) Present(top, &damage);
  return 1;
}

HWND WindowFromDC(HDC dc) {
  Guard g;
  auto it = Dcs().find(dc);
  return it == Dcs().end() ? nullptr : it->second.h;
}

BOOL LockWindowUpdate(HWND h) {
  HWND old;
  {
    Guard g;
    old = S().lockUpdate;
    if (h && old && old != h) return FALSE;
    S().lockUpdate = h;
  }
  if (!h && old)
    RedrawWindow(old, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return TRUE;
}

int ScrollWindowEx(HWND h, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags) {
  auto w = Find(h);
  if (!w) return ERROR;
  RECT client;
  GetClientRect(h, &client);
  RECT src = scroll ? *scroll : client;
  IntersectRect(&src, &src, &client);
  RECT lim = clip ? *clip : client;
  IntersectRect(&lim, &lim, &client);
  RECT area = src;
  IntersectRect(&area, &area, &lim);
  {
    Guard g;
    auto top = TopLevelOf(w);
    POINT to = WindowOrigin(*top);
    POINT co = ClientOrigin(*w);
    int ox = co.x - to.x, oy = co.y - to.y;
    // Move the pixels of area by (dx, dy), kept inside area and the surface.
    RECT dst = area;
    OffsetRect(&dst, dx, dy);
    IntersectRect(&dst, &dst, &area);
    const RECT surface{-ox, -oy, top->sw - ox, top->sh - oy};
    IntersectRect(&dst, &dst, &surface);
    if (!top->pixels.empty() && !IsRectEmpty(&dst)) {
      int wpx = dst.right - dst.left;
      std::vector<DWORD> tmp(static_cast<std::size_t>(wpx) * (dst.bottom - dst.top));
      for (int y = dst.top; y < dst.bottom; ++y)
        for (int x = dst.left; x < dst.right; ++x) {
          int sx = x - dx + ox, sy = y - dy + oy;
          DWORD v = 0xFFFFFFFFu;
          if (sx >= 0 && sy >= 0 && sx < top->sw && sy < top->sh)
            v = top->pixels[static_cast<std::size_t>(sy) * top->sw + sx];
          tmp[static_cast<std::size_t>(y - dst.top) * wpx + (x - dst.left)] = v;
        }
      for (int y = dst.top; y < dst.bottom; ++y)
        for (int x = dst.left; x < dst.right; ++x) {
          int tx = x + ox, ty = y + oy;
          if (tx >= 0 && ty >= 0 && tx < top->sw && ty < top->sh)
            top->pixels[static_cast<std::size_t>(ty) * top->sw + tx] =
                tmp[static_cast<std::size_t>(y - dst.top) * wpx + (x - dst.left)];
        }
      OffsetRect(&dst, ox, oy);
      ScreenDamaged(*top, dst);
    }
    // The update region moves with the pixels.
    if (w->update) {
      HRGN inside = RectRgn(area);
      HRGN moved = CreateRectRgn(0, 0, 0, 0);
      CombineRgn(moved, w->update, inside, RGN_AND);
      OffsetRgn(moved, dx, dy);
      CombineRgn(moved, moved, inside, RGN_AND);
      CombineRgn(w->update, w->update, inside, RGN_DIFF);
      CombineRgn(w->update, w->update, moved, RGN_OR);
      DeleteObject(inside);
      DeleteObject(moved);
    }
  }
  HRGN uncovered = RectRgn(area);
  RECT moved = area;
  OffsetRect(&moved, dx, dy);
  HRGN mv = RectRgn(moved);
  CombineRgn(uncovered, uncovered, mv, RGN_DIFF);
  DeleteObject(mv);
  if (hrgnUpdate) CombineRgn(hrgnUpdate, uncovered, nullptr, RGN_COPY);
  RECT box{0, 0, 0, 0};
  int type = GetRgnBox(uncovered, &box);
  if (prcUpdate) *prcUpdate = box;
  if (flags & SW_SCROLLCHILDREN) {
    std::vector<HWND> kids;
    {
      Guard g;
      kids = w->children;
    }
    for (HWND c : kids) {
      auto cw = Find(c);
      if (!cw) continue;
      RECT rc;
      {
        Guard g;
        rc = cw->rc;
      }
      RECT inter;
      if (scroll && !IntersectRect(&inter, &rc, scroll)) continue;
      SetWindowPos(c, nullptr, rc.left + dx, rc.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
  }
  if (flags & SW_INVALIDATE)
    RedrawWindow(h, nullptr, uncovered,
                 RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0) |
                     ((flags & SW_SCROLLCHILDREN) ? RDW_ALLCHILDREN : 0));
  DeleteObject(uncovered);
  if (auto top = TopLevelOf(w)) Present(top, nullptr);
  return type;
}

BOOL ScrollWindow(HWND h, int dx, int dy, const RECT* r, const RECT* clip) {
  return ScrollWindowEx(h, dx, dy, r, clip, nullptr, nullptr,
                        SW_INVALIDATE | SW_ERASE | (r ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}

BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN hrgnUpdate,
              LPRECT prcUpdate) {
  RECT area;
  if (scroll)
    area = *scroll;
  else
    GetClipBox(dc, &area);
  if (clip) IntersectRect(&area, &area, clip);
  int w = area.right - area.left, hgt = area.bottom - area.top;
  if (w > 0 && hgt > 0) {
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, w, hgt);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, hgt, dc, area.left, area.top, SRCCOPY);
    int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    BitBlt(dc, area.left + dx, area.top + dy, w, hgt, mem, 0, 0, SRCCOPY);
    RestoreDC(dc, saved);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
  }
  HRGN unc = CreateRectRgn(area.left, area.top, area.right, area.bottom);
  HRGN mv = CreateRectRgn(area.left + dx, area.top + dy, area.right + dx, area.bottom + dy);
  CombineRgn(unc, unc, mv, RGN_DIFF);
  if (hrgnUpdate) CombineRgn(hrgnUpdate, unc, nullptr, RGN_COPY);
  if (prcUpdate) GetRgnBox(unc, prcUpdate);
  DeleteObject(unc);
  DeleteObject(mv);
  return TRUE;
}

BOOL PrintWindow(HWND h, HDC dc, UINT flags) {
  if (!Find(h) || !dc) return FALSE;
  LPARAM prf = PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | PRF_OWNED;
  if (!(flags & PW_CLIENTONLY)) prf |= PRF_NONCLIENT;
  SendMessageW(h, WM_PRINT, reinterpret_cast<WPARAM>(dc), prf);
  return TRUE;
}

BOOL UpdateLayeredWindow(HWND h, HDC, POINT* dst, SIZE* size, HDC src, POINT* srcPt, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
  auto w = Find(h);
  if (!w) return FALSE;
  {
    Guard g;
    if (!(w->exStyle & WS_EX_LAYERED) || w->parent) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  if (dst || size) {
    RECT r;
    GetWindowRect(h, &r);
    int x = dst ? dst->x : r.left, y = dst ? dst->y : r.top;
    int cx = size ? size->cx : r.right - r.left, cy = size ? size->cy : r.bottom - r.top;
    SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  Guard g;
  if (src) {
    KxSurface s{};
    if (!KxGetDCSurface(src, &s)) return FALSE;
    POINT sp = srcPt ? *srcPt : POINT{0, 0};
    POINT org{0, 0};
    GetViewportOrgEx(src, &org);
    sp.x += org.x;
    sp.y += org.y;
    for (int y = 0; y < w->sh; ++y)
      for (int x = 0; x < w->sw; ++x) {
        int sx = sp.x + x, sy = sp.y + y;
        DWORD v = 0;
        if (sx >= 0 && sy >= 0 && sx < s.Width && sy < s.Height)
          std::memcpy(&v, s.Bits + static_cast<std::ptrdiff_t>(sy) * s.Stride + sx * 4, 4);
        w->pixels[static_cast<std::size_t>(y) * w->sw + x] = v;
      }
  }
  w->perPixel = (flags & ULW_ALPHA) != 0;
  w->alpha = blend ? blend->SourceConstantAlpha : 255;
  w->lwaFlags = (flags & ULW_COLORKEY) ? LWA_COLORKEY : 0;
  w->colorKey = key;
  if (!w->perPixel && !(flags & ULW_COLORKEY) && blend && blend->SourceConstantAlpha != 255)
    w->lwaFlags |= LWA_ALPHA;
  // The content is set: nothing of it waits to be painted.
  if (w->update) {
    DeleteObject(w->update);
    w->update = nullptr;
  }
  w->erase = w->ncPaint = false;
  NotePaintState(*w);
  Backend().SetLayered(h, true, w->alpha, (flags & ULW_COLORKEY) != 0, key, w->perPixel);
  Present(w, nullptr);
  return TRUE;
}
