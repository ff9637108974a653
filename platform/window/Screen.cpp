// The screen as shown: the visible top-level windows composed in z-order over the desktop colour, with
// window regions, colour keys, constant alpha and per-pixel alpha of layered windows.
#include <algorithm>

#include "platform/window/WindowInternal.h"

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

} // namespace

void ComposeScreen(const RECT& area, std::vector<DWORD>& out) {
  int aw = std::max<int>(area.right - area.left, 0), ah = std::max<int>(area.bottom - area.top, 0);
  COLORREF desk = GetSysColor(COLOR_DESKTOP);
  DWORD bg = 0xFF000000u | (static_cast<DWORD>(GetRValue(desk)) << 16) |
             (static_cast<DWORD>(GetGValue(desk)) << 8) | GetBValue(desk);
  out.assign(static_cast<std::size_t>(aw) * ah, bg); // keeps the buffer of the last call
  Guard g;
  auto& tops = S().topLevels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    auto w = Find(*it);
    if (!w || w->parent || !(w->style & WS_VISIBLE) || w->pixels.empty()) continue;
    RECT r = w->rc, vis;
    if (!IntersectRect(&vis, &r, &area)) continue;
    // Pixels the window has (its surface may be smaller than its rectangle).
    vis.right = std::min<LONG>(vis.right, r.left + w->sw);
    vis.bottom = std::min<LONG>(vis.bottom, r.top + w->sh);
    bool plain = !w->rgn && !(w->exStyle & WS_EX_LAYERED);
    for (int y = vis.top; y < vis.bottom; ++y) {
      int wy = y - r.top;
      const DWORD* src = w->pixels.data() + static_cast<std::size_t>(wy) * w->sw + (vis.left - r.left);
      DWORD* d = out.data() + static_cast<std::size_t>(y - area.top) * aw + (vis.left - area.left);
      if (plain) { // opaque: the window's pixels as they are
        for (int x = vis.left; x < vis.right; ++x)
          *d++ = *src++ | 0xFF000000u;
        continue;
      }
      for (int x = vis.left; x < vis.right; ++x, ++d, ++src) {
        if (w->rgn && !PtInRegion(w->rgn, x - r.left, wy)) continue;
        bool skip;
        DWORD v = Blend(*w, *src, *d, skip);
        if (!skip) *d = v;
      }
    }
  }
}

std::vector<DWORD> ComposeScreen(const RECT& area) {
  std::vector<DWORD> out;
  ComposeScreen(area, out);
  return out;
}

} // namespace kxwin
