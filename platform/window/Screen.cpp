// The screen as shown: the visible top-level windows composed in z-order over the desktop colour, with
// window regions, colour keys, constant alpha and per-pixel alpha of layered windows, and what screen DCs
// drew over them.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/gdi/KxDeferredSurface.h"
#include "platform/runtime/Clock.h"
#include "platform/window/WindowInternal.h"
#include "platform/window/backend/WindowBackend.h"

namespace kxwin {

namespace {

int Channel(DWORD v, int shift) {
  return static_cast<int>((v >> shift) & 0xFF);
}

// Blends one window pixel over a screen pixel (both B, G, R words; the window's alpha in the top byte).
DWORD Blend(const Wnd& w, DWORD src, DWORD dst, bool& skip) {
  skip = false;
  bool layered = (w.exStyle & WS_EX_LAYERED) != 0;
  if (!layered) return src | 0xFF000000u;
  if (w.perPixel) {
    int ca = w.alpha;
    int a = Channel(src, 24) * ca / 255;
    DWORD out = 0xFF000000u;
    for (int s = 0; s < 24; s += 8) {
      int c = Channel(src, s) * ca / 255 + Channel(dst, s) * (255 - a) / 255;
      out |= static_cast<DWORD>(std::min(c, 255)) << s;
    }
    return out;
  }
  if ((w.lwaFlags & LWA_COLORKEY)) {
    COLORREF k = w.colorKey;
    DWORD keyPixel =
        (static_cast<DWORD>(GetRValue(k)) << 16) | (static_cast<DWORD>(GetGValue(k)) << 8) | GetBValue(k);
    if ((src & 0xFFFFFF) == keyPixel) {
      skip = true;
      return dst;
    }
  }
  if (w.lwaFlags & LWA_ALPHA) {
    int a = w.alpha;
    DWORD out = 0xFF000000u;
    for (int s = 0; s < 24; s += 8)
      out |= static_cast<DWORD>((Channel(src, s) * a + Channel(dst, s) * (255 - a)) / 255) << s;
    return out;
  }
  return src | 0xFF000000u;
}

// Draws a top-level window's pixels over out, which holds the screen's area (rows of aw pixels), within clip.
void DrawWindow(const Wnd& w, const RECT& clip, const RECT& area, DWORD* out, int aw) {
  RECT r = w.rc, vis;
  if (!IntersectRect(&vis, &r, &clip) || !IntersectRect(&vis, &vis, &area)) return;
  // Pixels the window has (its surface may be smaller than its rectangle).
  vis.right = std::min<LONG>(vis.right, r.left + w.sw);
  vis.bottom = std::min<LONG>(vis.bottom, r.top + w.sh);
  bool plain = !w.rgn && !(w.exStyle & WS_EX_LAYERED);
  for (int y = vis.top; y < vis.bottom; ++y) {
    int wy = y - r.top;
    const DWORD* src = w.pixels.data() + static_cast<std::size_t>(wy) * w.sw + (vis.left - r.left);
    DWORD* d = out + static_cast<std::size_t>(y - area.top) * aw + (vis.left - area.left);
    if (plain) { // opaque: the window's pixels as they are
      for (int x = vis.left; x < vis.right; ++x)
        *d++ = *src++ | 0xFF000000u;
      continue;
    }
    for (int x = vis.left; x < vis.right; ++x, ++d, ++src) {
      if (w.rgn && !PtInRegion(w.rgn, x - r.left, wy)) continue;
      bool skip;
      DWORD v = Blend(w, *src, *d, skip);
      if (!skip) *d = v;
    }
  }
}

DWORD DesktopPixel() {
  COLORREF desk = GetSysColor(COLOR_DESKTOP);
  return 0xFF000000u | (static_cast<DWORD>(GetRValue(desk)) << 16) |
         (static_cast<DWORD>(GetGValue(desk)) << 8) | GetBValue(desk);
}

// The top-level windows the screen shows, bottom first. Call under the guard.
std::vector<WndPtr> ShownWindows() {
  std::vector<WndPtr> out;
  auto& tops = S().topLevels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    auto w = Find(*it);
    if (w && !w->parent && (w->style & WS_VISIBLE) && !w->pixels.empty()) out.push_back(std::move(w));
  }
  return out;
}

// Fills n pixels with v: one pixel, then copies of what is already filled, doubling each time.
void FillPixels(DWORD* p, std::size_t n, DWORD v) {
  if (!n) return;
  p[0] = v;
  for (std::size_t done = 1; done < n;) {
    std::size_t k = std::min(done, n - done);
    std::memcpy(p + done, p, k * sizeof(DWORD));
    done += k;
  }
}

// What the kept screen showed of one window; any difference means drawing its old and new places again.
struct Shown {
  HWND h;
  RECT rc;
  int sw, sh;
  const DWORD* pixels;
  HRGN rgn;
  bool layered, perPixel;
  BYTE alpha;
  COLORREF colorKey;
  DWORD lwaFlags;
  bool operator==(const Shown& o) const {
    return h == o.h && EqualRect(&rc, &o.rc) && sw == o.sw && sh == o.sh && pixels == o.pixels &&
           rgn == o.rgn && layered == o.layered && perPixel == o.perPixel && alpha == o.alpha &&
           colorKey == o.colorKey && lwaFlags == o.lwaFlags;
  }
};

Shown ShownOf(const Wnd& w) {
  return Shown{
      w.h,        w.rc,    w.sw,       w.sh,      w.pixels.data(), w.rgn, (w.exStyle & WS_EX_LAYERED) != 0,
      w.perPixel, w.alpha, w.colorKey, w.lwaFlags};
}

// The screen areas whose windows changed from one list to the next: the old and new places of a window
// that came, went, moved, took other pixels or another look, or changed its place in the z-order.
std::vector<RECT> ChangedAreas(const std::vector<Shown>& was, const std::vector<Shown>& now) {
  std::vector<RECT> out;
  std::map<HWND, const Shown*> before, after;
  for (const Shown& w : was)
    before[w.h] = &w;
  for (const Shown& w : now)
    after[w.h] = &w;
  std::vector<HWND> keptWas, keptNow; // the windows in both lists, in each list's order
  for (const Shown& w : now) {
    auto it = before.find(w.h);
    if (it == before.end()) {
      out.push_back(w.rc);
      continue;
    }
    keptNow.push_back(w.h);
    if (!(*it->second == w)) {
      out.push_back(it->second->rc);
      out.push_back(w.rc);
    }
  }
  for (const Shown& w : was)
    if (after.count(w.h))
      keptWas.push_back(w.h);
    else
      out.push_back(w.rc);
  for (std::size_t i = 0; i < keptNow.size(); ++i)
    if (keptWas[i] != keptNow[i]) {
      out.push_back(after[keptWas[i]]->rc);
      out.push_back(after[keptNow[i]]->rc);
    }
  return out;
}

// Draws the screen within area (screen coordinates) into pixels of the given size: the desktop, then
// every shown window from the bottom.
void DrawArea(const std::vector<WndPtr>& wins, const RECT& area, DWORD bg, DWORD* pixels, SIZE s) {
  RECT screen{0, 0, s.cx, s.cy}, r;
  if (!IntersectRect(&r, &area, &screen)) return;
  for (int y = r.top; y < r.bottom; ++y)
    FillPixels(pixels + static_cast<std::size_t>(y) * s.cx + r.left,
               static_cast<std::size_t>(r.right - r.left), bg);
  for (auto& w : wins)
    DrawWindow(*w, r, screen, pixels, s.cx);
}

// The screen composed from the windows alone, into out (rows of the area's width).
void ComposeWindows(const RECT& area, std::vector<DWORD>& out, DWORD bg) {
  int aw = std::max<int>(area.right - area.left, 0), ah = std::max<int>(area.bottom - area.top, 0);
  out.resize(static_cast<std::size_t>(aw) * ah); // keeps the buffer of the last call
  FillPixels(out.data(), out.size(), bg);
  Guard g;
  for (auto& w : ShownWindows())
    DrawWindow(*w, area, area, out.data(), aw);
}

// How long the kept screen stays once no screen DC holds its pixels and none has asked for them.
constexpr Int64 kKeptIdleMicros = 5'000'000;

// The screen as screen DCs see it and draw on it. A screen DC has no pixels until a call first reads or
// draws them, so that one that only measures text or reads device caps costs none. Then the screen is
// composed into a memory file and the DC maps the file shared: what it draws is on the screen, for
// every screen DC and every snapshot to see, until windows show their own pixels over it. The file is
// brought up to date where windows presented pixels since (at once while a screen DC holds a view,
// else when one is next asked for), and at the old and new places of windows that moved, came, went,
// restacked or changed their look. It goes once no screen DC has used it for a while and it holds
// nothing drawn on the screen.
struct KeptScreen {
  int fd = -1;
  DWORD* pixels = nullptr; // the file, shared
  SIZE size{0, 0};
  DWORD desk = 0;
  bool valid = false;
  std::vector<Shown> shown;
  std::vector<RECT> damage; // screen coordinates
  std::map<HDC, std::pair<void*, std::size_t>> views;
  std::set<HDC> waiting;       // screen DCs without pixels yet
  Int64 lastUse = 0;           // when a screen DC last took or gave back its pixels
  RECT drawnShown{0, 0, 0, 0}; // the bounds of the drawing the back end was last given
  // The parts of windows that held DCs could draw on, with their pixels, when the screen was last updated.
  struct HeldPart {
    HWND top = nullptr;
    RECT part{};
    std::vector<DWORD> pixels;
  };
  std::vector<HeldPart> held;

  // The window's pixels within part (its own coordinates, inside its surface).
  static std::vector<DWORD> PixelsOf(const Wnd& w, const RECT& part) {
    std::vector<DWORD> out;
    RECT surface{0, 0, w.sw, w.sh}, r;
    if (!IntersectRect(&r, &part, &surface) || w.pixels.size() < static_cast<std::size_t>(w.sw) * w.sh)
      return out;
    for (int y = r.top; y < r.bottom; ++y) {
      const DWORD* row = w.pixels.data() + static_cast<std::size_t>(y) * w.sw;
      out.insert(out.end(), row + r.left, row + r.right);
    }
    return out;
  }

  std::size_t Bytes() const { return static_cast<std::size_t>(size.cx) * size.cy * sizeof(DWORD); }
  void Drop() {
    if (pixels) munmap(pixels, Bytes());
    if (fd >= 0) close(fd);
    pixels = nullptr;
    fd = -1;
    valid = false;
  }
  // The bounds of what screen DCs drew that the windows do not cover: where the pixels differ from the
  // windows composed, which go to composed (empty when nowhere). Call under the guard.
  RECT DrawingBounds(std::vector<DWORD>& composed) {
    RECT bounds{0, 0, 0, 0};
    if (!valid || !Update(size, DesktopPixel())) return bounds;
    ComposeWindows(RECT{0, 0, size.cx, size.cy}, composed, desk);
    auto same = [](DWORD a, DWORD b) { return ((a ^ b) & 0xFFFFFF) == 0; };
    for (int y = 0; y < size.cy; ++y) {
      const DWORD* a = composed.data() + static_cast<std::size_t>(y) * size.cx;
      const DWORD* b = pixels + static_cast<std::size_t>(y) * size.cx;
      if (std::memcmp(a, b, static_cast<std::size_t>(size.cx) * sizeof(DWORD)) == 0) continue;
      int left = 0, right = size.cx;
      while (left < right && same(a[left], b[left]))
        ++left;
      while (right > left && same(a[right - 1], b[right - 1]))
        --right;
      RECT row{left, y, right, y + 1};
      if (left < right) UnionRect(&bounds, &bounds, &row);
    }
    return bounds;
  }
  // Lets the file go when no screen DC holds a view of it, none has used it for a while and nothing drawn
  // on the screen would go with it. Call under the guard.
  void DropIfIdle() {
    if (!pixels || !views.empty()) return;
    Int64 now = Clock().MonotonicMicros();
    if (now - lastUse < kKeptIdleMicros) return;
    std::vector<DWORD> composed;
    RECT drawn = DrawingBounds(composed);
    if (!IsRectEmpty(&drawn)) {
      lastUse = now; // looked at again after another while
      return;
    }
    Drop();
    shown.clear();
    damage.clear();
  }
  bool Open(SIZE s) { // a new file: views of the old one keep theirs
    Drop();
    size = s;
    fd = memfd_create("kx-screen", MFD_CLOEXEC);
    if (fd < 0) return false;
    void* p = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(Bytes())) == 0)
      p = mmap(nullptr, Bytes(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
      Drop();
      return false;
    }
    pixels = static_cast<DWORD*>(p);
    return true;
  }
  // Brings the pixels up to date; false when no file could be made. Call under the guard.
  bool Update(SIZE s, DWORD bg) {
    if (s.cx <= 0 || s.cy <= 0) return false;
    if ((!pixels || s.cx != size.cx || s.cy != size.cy) && !Open(s)) return false;
    std::vector<WndPtr> wins = ShownWindows();
    std::vector<Shown> now;
    for (auto& w : wins)
      now.push_back(ShownOf(*w));
    const bool whole = !valid || bg != desk;
    if (whole) damage.assign(1, RECT{0, 0, s.cx, s.cy});
    if (!whole)
      for (const RECT& r : ChangedAreas(shown, now))
        damage.push_back(r);
    // DCs still held may have drawn anywhere on their part of a window; it is presented when they go.
    // A part whose pixels are as they were when last looked at is left as the screen shows it, so that
    // a DC merely kept (a control's canvas that measured text) does not wipe what screen DCs drew there.
    std::vector<HeldPart> seen;
    for (auto& [h, part] : AreasBeingDrawn())
      for (auto& w : wins)
        if (w->h == h) {
          HeldPart current{h, part, PixelsOf(*w, part)};
          const bool same = std::any_of(held.begin(), held.end(), [&](const HeldPart& was) {
            return was.top == current.top && EqualRect(&was.part, &current.part) &&
                   was.pixels == current.pixels;
          });
          if (!whole && !same) {
            RECT r = part;
            OffsetRect(&r, w->rc.left, w->rc.top);
            damage.push_back(r);
          }
          seen.push_back(std::move(current));
        }
    held = std::move(seen);
    for (const RECT& d : damage)
      DrawArea(wins, d, bg, pixels, s);
    damage.clear();
    shown = std::move(now);
    desk = bg;
    valid = true;
    return true;
  }
  // The screen must be drawn again within r (screen coordinates): at once while a screen DC draws on
  // it, so that what the windows show comes before what it draws next. Call under the guard.
  void Damage(const RECT& r) {
    if (damage.size() >= 64) { // many small ones: their bounds
      RECT all = r;
      for (const RECT& d : damage)
        UnionRect(&all, &all, &d);
      damage.assign(1, all);
    } else {
      damage.push_back(r);
    }
    if (!views.empty()) Update(size, DesktopPixel());
  }
};

KeptScreen& Kept() {
  static auto* k = new KeptScreen;
  return *k;
}

} // namespace

void ComposeScreen(const RECT& area, std::vector<DWORD>& out) {
  SIZE s = Backend().ScreenSize();
  DWORD bg = DesktopPixel();
  ComposeWindows(area, out, bg);
  // With what screen DCs drew on it, where the screen is kept.
  Guard g;
  auto& k = Kept();
  k.DropIfIdle();
  if (!k.valid || s.cx != k.size.cx || s.cy != k.size.cy || !k.Update(s, bg)) return;
  RECT screen{0, 0, s.cx, s.cy}, part;
  if (!IntersectRect(&part, &area, &screen)) return;
  int aw = area.right - area.left;
  for (int y = part.top; y < part.bottom; ++y)
    std::memcpy(out.data() + static_cast<std::size_t>(y - area.top) * aw + (part.left - area.left),
                k.pixels + static_cast<std::size_t>(y) * s.cx + part.left,
                static_cast<std::size_t>(part.right - part.left) * sizeof(DWORD));
}

void ScreenDamaged(const Wnd& top, const RECT& damage) {
  Guard g;
  auto& k = Kept();
  if (!k.valid) return;
  k.DropIfIdle();
  if (!k.valid) return;
  RECT r = damage;
  OffsetRect(&r, top.rc.left, top.rc.top);
  k.Damage(r);
}

void ScreenRedrawn() {
  Guard g;
  auto& k = Kept();
  if (k.valid) k.Damage(RECT{0, 0, k.size.cx, k.size.cy});
}

namespace {

// Gives a screen DC the screen's pixels. GDI calls it before it takes its own lock, so that here too the
// guard comes first.
void GiveScreenPixels(HDC dc) {
  SIZE s = Backend().ScreenSize();
  DWORD bg = DesktopPixel();
  Guard g;
  auto& k = Kept();
  if (!k.waiting.erase(dc)) return; // not a screen DC, or it has its pixels already
  k.lastUse = Clock().MonotonicMicros();
  if (k.Update(s, bg)) {
    void* v = mmap(nullptr, k.Bytes(), PROT_READ | PROT_WRITE, MAP_SHARED, k.fd, 0);
    if (v != MAP_FAILED) {
      if (KxSetDCSurface(dc, KxSurface{static_cast<BYTE*>(v), s.cx * 4, s.cx, s.cy})) {
        k.views[dc] = {v, k.Bytes()};
        return;
      }
      munmap(v, k.Bytes());
    }
  }
  // No memory file: one buffer composed for each DC (an earlier DC sees the screen as composed last, and
  // what they draw is not shown).
  static std::vector<DWORD>* screen = new std::vector<DWORD>;
  ComposeWindows(RECT{0, 0, s.cx, s.cy}, *screen, bg);
  KxSetDCSurface(dc, KxSurface{reinterpret_cast<BYTE*>(screen->data()), s.cx * 4, s.cx, s.cy});
}

} // namespace

HDC ScreenDC() {
  static const bool provided = (KxSetSurfaceProvider(&GiveScreenPixels), true);
  (void)provided;
  SIZE s = Backend().ScreenSize();
  Guard g;
  auto& k = Kept();
  k.DropIfIdle();
  HDC dc = KxCreateDeferredSurfaceDC(s.cx, s.cy);
  if (!dc) return nullptr;
  auto old = k.views.find(dc); // a DC deleted without ReleaseDC left its view
  if (old != k.views.end()) {
    munmap(old->second.first, old->second.second);
    k.views.erase(old);
  }
  k.waiting.insert(dc);
  return dc;
}

bool ReleaseScreenDC(HDC dc) {
  Guard g;
  bool deleted = DeleteDC(dc) != FALSE;
  auto& k = Kept();
  k.waiting.erase(dc);
  auto it = k.views.find(dc);
  if (it != k.views.end()) {
    munmap(it->second.first, it->second.second);
    k.views.erase(it);
    k.lastUse = Clock().MonotonicMicros();
    // A back end on a display shows the drawing there, and shows the windows again where it went.
    if (k.pixels && &Backend() != &HeadlessBackendInstance()) {
      std::vector<DWORD> composed;
      RECT drawn = k.DrawingBounds(composed), area;
      UnionRect(&area, &drawn, &k.drawnShown);
      if (!IsRectEmpty(&area) && !composed.empty())
        Backend().PresentScreen(
            KxSurface{reinterpret_cast<BYTE*>(k.pixels), k.size.cx * 4, k.size.cx, k.size.cy},
            KxSurface{reinterpret_cast<BYTE*>(composed.data()), k.size.cx * 4, k.size.cx, k.size.cy}, area);
      k.drawnShown = drawn;
    }
  }
  return deleted;
}

std::vector<DWORD> ComposeScreen(const RECT& area) {
  std::vector<DWORD> out;
  ComposeScreen(area, out);
  return out;
}

} // namespace kxwin
