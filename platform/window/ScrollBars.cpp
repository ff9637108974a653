// The scroll bars of windows: their ranges and positions, their place in the non-client area, drawing,
// and the mouse on them (arrows and pages step, the thumb drags).
#include <algorithm>

#include "platform/window/WindowInternal.h"

namespace kxwin {

namespace {

// The bar's rectangle in window coordinates, next to the client area; empty without the style.
RECT BarRect(const Wnd& w, int bar) {
  // The bars lie outside the client rectangle, so where both are shown the square at the bottom
  // right corner belongs to neither.
  RECT c = w.client;
  if (bar == SB_VERT) {
    if (!(w.style & WS_VSCROLL)) return RECT{0, 0, 0, 0};
    return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
  }
  if (!(w.style & WS_HSCROLL)) return RECT{0, 0, 0, 0};
  return RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

// Offsets in pixels from the start of the bar, for either direction. Callers test thumb1 > thumb0
// before they use the thumb, since both stay 0 when there is none.
struct Geometry {
  int arrow = 0;  // length of each arrow button
  int track0 = 0; // the track between the arrows, along the bar
  int track1 = 0;
  int thumb0 = 0; // the thumb (empty when there is no room or nothing to scroll)
  int thumb1 = 0;
};

// Example: length 200, breadth 16, range 0..99, page 20, position 40. The arrows take 16 each, the
// track is 168 long, the thumb 168 * 20 / 100 = 33, and its offset (168 - 33) * 40 / 80 = 67, so
// it covers 83 to 116. At position 80 it ends at 184, the end of the track.
Geometry Measure(const ScrollState& s, int length, int breadth, bool enabled) {
  Geometry g;
  // A bar too short for two square arrows gives each half its length, which leaves no track to
  // speak of.
  g.arrow = std::min(breadth, length / 2);
  g.track0 = g.arrow;
  g.track1 = length - g.arrow;
  int track = g.track1 - g.track0;
  int range = s.max - s.min + 1;
  if (!enabled || range <= 0 || static_cast<int>(s.page) >= range) return g;
  // The product is taken in 64 bits because a large page would overflow an int. Without a page the
  // thumb is as long as the bar is broad.
  int thumb = s.page ? static_cast<int>(static_cast<long long>(track) * s.page / range) : breadth;
  thumb = std::max(thumb, std::min(breadth / 2, Scaled(8)));
  if (thumb >= track) return g;
  // The number of steps between the lowest and the highest position ClampPos allows; a page of 0
  // counts as 1 in both places.
  int span = range - std::max<int>(static_cast<int>(s.page), 1);
  // During a drag the thumb follows the mouse, while s.pos keeps its value until someone sets it.
  int pos = s.tracking ? s.trackPos : s.pos;
  int off = span > 0 ? static_cast<int>(static_cast<long long>(track - thumb) * (pos - s.min) / span) : 0;
  g.thumb0 = g.track0 + off;
  g.thumb1 = g.thumb0 + thumb;
  return g;
}

bool Scrolls(const ScrollState& s) {
  return s.max > s.min && static_cast<int>(s.page) <= s.max - s.min;
}

// The highest position is the one that shows the last page: 80 for range 0..99 and page 20. A
// range set alone can leave a page larger than itself, which would put top below min, so min wins.
int ClampPos(const ScrollState& s, int pos) {
  int top = s.max - std::max<int>(static_cast<int>(s.page) - 1, 0);
  return std::max(s.min, std::min(pos, std::max(top, s.min)));
}

DWORD StyleBit(int bar) {
  return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

void ShowBar(HWND h, int bar, bool show) {
  auto w = Find(h);
  if (!w) return;
  {
    // The guard covers only the style change and is gone before SetWindowPos, which sends messages
    // to the window. An unchanged style returns early and spares the frame being worked out again.
    Guard g;
    DWORD bits = bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL) : StyleBit(bar);
    DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    if (style == w->style) return;
    w->style = style;
  }
  SetWindowPos(h, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void RedrawFrame(HWND h) {
  RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

// The value goes on to index the window's scroll array, so SB_BOTH and SB_CTL must not pass.
bool ValidBar(int bar) {
  return bar == SB_HORZ || bar == SB_VERT;
}

} // namespace

void DrawScrollBar(HWND h, HDC dc, int bar, const RECT& r) {
  auto w = Find(h);
  if (!w) return;
  ScrollState s;
  {
    Guard g;
    s = w->scroll[bar];
  }
  bool vert = bar == SB_VERT;
  int length = vert ? r.bottom - r.top : r.right - r.left;
  int breadth = vert ? r.right - r.left : r.bottom - r.top;
  bool enabled = s.disabled != ESB_DISABLE_BOTH && Scrolls(s);
  Geometry g = Measure(s, length, breadth, enabled);
  // Turns offsets along the bar into a rectangle across its whole breadth, so the drawing below is
  // the same for both directions.
  auto part = [&](int a, int b) {
    return vert ? RECT{r.left, r.top + a, r.right, r.top + b} : RECT{r.left + a, r.top, r.left + b, r.bottom};
  };
  RECT track = part(g.track0, g.track1);
  FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
  RECT up = part(0, g.arrow), down = part(length - g.arrow, length);
  UINT inactive = enabled ? 0 : DFCS_INACTIVE;
  DrawFrameControl(dc, &up, DFC_SCROLL,
                   (vert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive |
                       ((s.disabled & ESB_DISABLE_LTUP) ? DFCS_INACTIVE : 0));
  DrawFrameControl(dc, &down, DFC_SCROLL,
                   (vert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive |
                       ((s.disabled & ESB_DISABLE_RTDN) ? DFCS_INACTIVE : 0));
  if (g.thumb1 > g.thumb0) {
    RECT thumb = part(g.thumb0, g.thumb1);
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
  }
}

// Runs its own message loop until the button goes up, the capture is lost or the window is
// destroyed. The point is in screen coordinates. The range and page copied into s at the start
// serve for the whole drag.
void TrackScrollBar(HWND h, int bar, POINT pt) {
  auto w = Find(h);
  if (!w) return;
  RECT r;
  ScrollState s;
  POINT origin;
  {
    Guard g;
    r = BarRect(*w, bar);
    s = w->scroll[bar];
    origin = WindowOrigin(*w);
  }
  bool vert = bar == SB_VERT;
  int length = vert ? r.bottom - r.top : r.right - r.left;
  int breadth = vert ? r.right - r.left : r.bottom - r.top;
  if (s.disabled == ESB_DISABLE_BOTH || !Scrolls(s)) return;
  Geometry geo = Measure(s, length, breadth, true);
  auto along = [&](POINT p) { return vert ? p.y - origin.y - r.top : p.x - origin.x - r.left; };
  int at = along(pt);
  UINT msg = vert ? WM_VSCROLL : WM_HSCROLL;
  // Stays -1 for the thumb, and also for a track without a thumb, where the press is dropped
  // before anything is sent.
  int code = -1;
  if (at < geo.arrow)
    code = SB_LINEUP;
  else if (at >= length - geo.arrow)
    code = SB_LINEDOWN;
  else if (geo.thumb1 > geo.thumb0 && at < geo.thumb0)
    code = SB_PAGEUP;
  else if (geo.thumb1 > geo.thumb0 && at >= geo.thumb1)
    code = SB_PAGEDOWN;
  bool thumb = code < 0;
  if (thumb && geo.thumb1 <= geo.thumb0) return;
  // The part held down, as SCROLLBARINFO numbers them.
  const int kPartOfCode[] = {1, 5, 2, 4};
  {
    Guard g;
    w->scroll[bar].pressed = thumb ? 3 : kPartOfCode[code];
  }
  if (!thumb) SendMessageW(h, msg, MAKEWPARAM(code, 0), 0);
  {
    Guard g;
    // From here Measure and GetScrollInfo use trackPos, so it starts at the present position.
    w->scroll[bar].tracking = thumb;
    w->scroll[bar].trackPos = s.pos;
  }
  SetCapture(h);
  // Where on the thumb the mouse took hold; keeping this distance stops the thumb from jumping to
  // the pointer.
  int grab = at - geo.thumb0;
  int pos = s.pos;
  for (;;) {
    MSG m;
    if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      // Capture is looked at only once the queue is empty; waiting comes after the idle handler
      // has nothing more to do.
      if (GetCapture() != h) break;
      if (!RunIdleHandler()) WaitMessage();
      continue;
    }
    if (m.message == WM_LBUTTONUP) break;
    if (m.message == WM_MOUSEMOVE && thumb) {
      int track = (geo.track1 - geo.track0) - (geo.thumb1 - geo.thumb0);
      int span = s.max - s.min + 1 - std::max<int>(static_cast<int>(s.page), 1);
      int off = along(m.pt) - grab - geo.track0;
      // The reverse of Measure, rounded to the nearest. With 135 free pixels and a span of 80,
      // offset 67 gives (5360 + 67) / 135 = 40; without the rounding it would give 39 and a thumb
      // merely touched would move.
      int np = track > 0 ? s.min + static_cast<int>((static_cast<long long>(off) * span + track / 2) / track)
                         : s.min;
      np = ClampPos(s, np);
      if (np != pos) {
        pos = np;
        {
          // Stored before the message goes out, so that a handler can read the full position with
          // SIF_TRACKPOS; the message itself carries only 16 bits of it.
          Guard g;
          w->scroll[bar].trackPos = pos;
        }
        RedrawFrame(h);
        SendMessageW(h, msg, MAKEWPARAM(SB_THUMBTRACK, pos), 0);
      }
      continue;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
    // A dispatched message may have destroyed the window, and then no closing messages are sent.
    if (!IsWindow(h)) return;
  }
  if (GetCapture() == h) ReleaseCapture();
  {
    // With tracking off the thumb is drawn at s.pos again, so it goes back unless the handler has
    // set the new position.
    Guard g;
    w->scroll[bar].tracking = false;
    w->scroll[bar].pressed = 0;
  }
  if (thumb) SendMessageW(h, msg, MAKEWPARAM(SB_THUMBPOSITION, pos), 0);
  SendMessageW(h, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  RedrawFrame(h);
}

} // namespace kxwin

using namespace kxwin;

int SetScrollInfo(HWND h, int bar, LPCSCROLLINFO si, BOOL redraw) {
  auto w = Find(h);
  if (!w || !si || !ValidBar(bar)) return 0;
  bool show, disableOnly, changed;
  int pos;
  {
    Guard g;
    auto& s = w->scroll[bar];
    const ScrollState before = s;
    if (si->fMask & SIF_RANGE) {
      s.min = si->nMin;
      // A reversed range shrinks to the single value nMin, which keeps max from falling below min.
      s.max = std::max(si->nMax, si->nMin);
    }
    if (si->fMask & SIF_PAGE) s.page = std::min<UINT>(si->nPage, static_cast<UINT>(s.max - s.min + 1));
    if (si->fMask & SIF_POS) s.pos = si->nPos;
    // Clamped even when no position was given, after range and page are in place: position 80
    // becomes 30 when the range shrinks to 0..49 with page 20.
    s.pos = ClampPos(s, s.pos);
    pos = s.pos;
    show = Scrolls(s);
    disableOnly = (si->fMask & SIF_DISABLENOSCROLL) != 0;
    changed = s.min != before.min || s.max != before.max || s.page != before.page || s.pos != before.pos;
  }
  // A bar shown or hidden redraws the frame as it goes; a bar that stays as it was needs no drawing.
  if (si->fMask & (SIF_RANGE | SIF_PAGE)) ShowBar(h, bar, show || disableOnly);
  if (redraw && changed) RedrawFrame(h);
  return pos;
}

BOOL GetScrollInfo(HWND h, int bar, LPSCROLLINFO si) {
  auto w = Find(h);
  if (!w || !si || !ValidBar(bar)) return FALSE;
  Guard g;
  auto& s = w->scroll[bar];
  if (si->fMask & SIF_RANGE) {
    si->nMin = s.min;
    si->nMax = s.max;
  }
  if (si->fMask & SIF_PAGE) si->nPage = s.page;
  if (si->fMask & SIF_POS) si->nPos = s.pos;
  if (si->fMask & SIF_TRACKPOS) si->nTrackPos = s.tracking ? s.trackPos : s.pos;
  return TRUE;
}

int SetScrollPos(HWND h, int bar, int pos, BOOL redraw) {
  int old = GetScrollPos(h, bar);
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(h, bar, &si, redraw);
  return old;
}

int GetScrollPos(HWND h, int bar) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(h, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND h, int bar, int min, int max, BOOL redraw) {
  SCROLLINFO si{sizeof si, SIF_RANGE, min, max, 0, 0, 0};
  // Checked here because SetScrollInfo returns a position, and its 0 may be a valid one or a
  // failure.
  if (!Find(h) || !ValidBar(bar)) return FALSE;
  SetScrollInfo(h, bar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND h, int bar, LPINT min, LPINT max) {
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(h, bar, &si)) return FALSE;
  if (min) *min = si.nMin;
  if (max) *max = si.nMax;
  return TRUE;
}

BOOL ShowScrollBar(HWND h, int bar, BOOL show) {
  if (!Find(h) || (bar != SB_BOTH && !ValidBar(bar))) return FALSE;
  ShowBar(h, bar, show != FALSE);
  return TRUE;
}

BOOL EnableScrollBar(HWND h, UINT flags, UINT arrows) {
  auto w = Find(h);
  if (!w) return FALSE;
  {
    Guard g;
    if (flags == static_cast<UINT>(SB_BOTH) || flags == static_cast<UINT>(SB_HORZ))
      w->scroll[SB_HORZ].disabled = arrows;
    if (flags == static_cast<UINT>(SB_BOTH) || flags == static_cast<UINT>(SB_VERT))
      w->scroll[SB_VERT].disabled = arrows;
  }
  RedrawFrame(h);
  return TRUE;
}

BOOL GetScrollBarInfo(HWND h, LONG id, SCROLLBARINFO* info) {
  auto w = Find(h);
  if (!w || !info || info->cbSize != sizeof(SCROLLBARINFO) || (id != OBJID_VSCROLL && id != OBJID_HSCROLL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int bar = id == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
  Guard g;
  // Without the style the rectangle is empty, so Measure finds no thumb either.
  RECT r = BarRect(*w, bar);
  ScrollState s = w->scroll[bar];
  bool vert = bar == SB_VERT;
  int length = vert ? r.bottom - r.top : r.right - r.left;
  int breadth = vert ? r.right - r.left : r.bottom - r.top;
  bool shown = (w->style & StyleBit(bar)) != 0;
  bool enabled = s.disabled != ESB_DISABLE_BOTH && Scrolls(s);
  Geometry geo = Measure(s, length, breadth, enabled);
  POINT o = WindowOrigin(*w);
  OffsetRect(&r, o.x, o.y);
  info->rcScrollBar = r;
  info->dxyLineButton = geo.arrow;
  // The thumb's ends count from the start of the bar, unlike rcScrollBar, which is in screen
  // coordinates.
  info->xyThumbTop = geo.thumb0;
  info->xyThumbBottom = geo.thumb1;
  info->reserved = 0;
  std::fill(std::begin(info->rgstate), std::end(info->rgstate), 0u);
  if (!shown) info->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
  if (!Visible(*w)) info->rgstate[0] |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  if (!enabled) info->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  if (!enabled || (s.disabled & ESB_DISABLE_LTUP)) info->rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
  if (!enabled || (s.disabled & ESB_DISABLE_RTDN)) info->rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
  if (geo.thumb1 <= geo.thumb0)
    for (int part : {2, 3, 4})
      info->rgstate[part] |= STATE_SYSTEM_INVISIBLE;
  // TrackScrollBar stores pressed with the same numbering as rgstate: 1 and 5 the arrows, 2 and 4
  // the pages, 3 the thumb. 0 means nothing is held, as entry 0 is the bar itself.
  if (s.pressed > 0) info->rgstate[s.pressed] |= STATE_SYSTEM_PRESSED;
  return TRUE;
}
