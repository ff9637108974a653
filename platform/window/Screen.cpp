// The screen as shown: the visible top-level windows composed in z-order over the desktop colour, with
// window regions, colour keys, constant alpha and per-pixel alpha of layered windows.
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

// What the kept screen showed of one window; any difference means composing it all again.
struct Shown {
  HWND h;
  RECT rc;
  int sw, sh;
  const DWORD* pixels;
  bool blended; // a region or layered: composed in whole each time
  bool operator==(const Shown& o) const {
    return h == o.h && EqualRect(&rc, &o.rc) && sw == o.sw && sh == o.sh && pixels == o.pixels &&
           blended == o.blended;
  }
};

// How long the kept screen stays once no screen DC holds its pixels and none has asked for them.
constexpr Int64 kKeptIdleMicros = 5'000'000;

// The screen as screen DCs see it. A screen DC has no pixels until a call first reads or draws them, so
// one that only measures text or reads device caps costs none. Then the screen is composed into a memory
// file, brought up to date only where windows presented pixels since (or in whole when windows moved,
// came, went or restacked, or one has a region or is layered), and the DC maps the file copy-on-write, so
// that what it draws stays its own. The file goes once no screen DC has used it for a while.
struct KeptScreen {
  int fd = -1;
  DWORD* pixels = nullptr; // the file, shared
  SIZE size{0, 0};
  DWORD desk = 0;
  bool valid = false;
  std::vector<Shown> shown;
  std::vector<RECT> damage; // screen coordinates
  std::map<HDC, std::pair<void*, std::size_t>> views;
  std::set<HDC> waiting; // screen DCs without pixels yet
  Int64 lastUse = 0;     // when a screen DC last took or gave back its pixels

  std::size_t Bytes() const { return static_cast<std::size_t>(size.cx) * size.cy * sizeof(DWORD); }
  void Drop() {
    if (pixels) munmap(pixels, Bytes());
    if (fd >= 0) close(fd);
    pixels = nullptr;
    fd = -1;
    valid = false;
  }
  // Lets the file go when no screen DC holds a view of it and none has used it for a while. Call under
  // the guard.
  void DropIfIdle() {
    if (!pixels || !views.empty() || Clock().MonotonicMicros() - lastUse < kKeptIdleMicros) return;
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
    bool whole = !valid || bg != desk;
    for (auto& w : wins) {
      bool blended = w->rgn || (w->exStyle & WS_EX_LAYERED);
      now.push_back(Shown{w->h, w->rc, w->sw, w->sh, w->pixels.data(), blended});
      whole = whole || blended;
    }
    whole = whole || now != shown;
    RECT screen{0, 0, s.cx, s.cy};
    if (whole) {
      FillPixels(pixels, static_cast<std::size_t>(s.cx) * s.cy, bg);
      for (auto& w : wins)
        DrawWindow(*w, screen, screen, pixels, s.cx);
    } else {
      // DCs still held may have drawn anywhere on their part of a window; it is presented when they go.
      for (auto& [h, part] : AreasBeingDrawn())
        for (auto& w : wins)
          if (w->h == h) {
            RECT r = part;
            OffsetRect(&r, w->rc.left, w->rc.top);
            damage.push_back(r);
          }
      // Same windows at the same places, all opaque: each damaged pixel is the top window's there, or
      // the desktop's as it already is.
      for (const RECT& d : damage)
        for (auto& w : wins)
          DrawWindow(*w, d, screen, pixels, s.cx);
    }
    damage.clear();
    shown = std::move(now);
    desk = bg;
    valid = true;
    return true;
  }
};

KeptScreen& Kept() {
  static auto* k = new KeptScreen;
  return *k;
}

} // namespace

void ComposeScreen(const RECT& area, std::vector<DWORD>& out) {
  int aw = std::max<int>(area.right - area.left, 0), ah = std::max<int>(area.bottom - area.top, 0);
  DWORD bg = DesktopPixel();
  out.resize(static_cast<std::size_t>(aw) * ah); // keeps the buffer of the last call
  FillPixels(out.data(), out.size(), bg);
  Guard g;
  for (auto& w : ShownWindows())
    DrawWindow(*w, area, area, out.data(), aw);
}

void ScreenDamaged(const Wnd& top, const RECT& damage) {
  Guard g;
  auto& k = Kept();
  if (!k.valid) return;
  k.DropIfIdle();
  if (!k.valid) return;
  RECT r = damage;
  OffsetRect(&r, top.rc.left, top.rc.top);
  if (k.damage.size() >= 64) { // many small ones: their bounds
    for (const RECT& d : k.damage)
      UnionRect(&r, &r, &d);
    k.damage.clear();
  }
  k.damage.push_back(r);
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
    void* v = mmap(nullptr, k.Bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE, k.fd, 0);
    if (v != MAP_FAILED) {
      if (KxSetDCSurface(dc, KxSurface{static_cast<BYTE*>(v), s.cx * 4, s.cx, s.cy})) {
        k.views[dc] = {v, k.Bytes()};
        return;
      }
      munmap(v, k.Bytes());
    }
  }
  // No memory file: one buffer composed for each DC (an earlier DC sees the screen as composed last).
  static std::vector<DWORD>* screen = new std::vector<DWORD>;
  ComposeScreen(RECT{0, 0, s.cx, s.cy}, *screen);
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
  }
  return deleted;
}

std::vector<DWORD> ComposeScreen(const RECT& area) {
  std::vector<DWORD> out;
  ComposeScreen(area, out);
  return out;
}

} // namespace kxwin
