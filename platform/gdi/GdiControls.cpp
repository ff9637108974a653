// 3-D edges, frame controls (buttons, check boxes, radio buttons, scroll arrows, size grips, caption
// buttons) in the classic look, and icons.
#include <algorithm>
#include <climits>

#include "platform/gdi/GdiInternal.h"

using namespace kxgdi;

namespace {

void Fill(HDC hdc, int l, int t, int r, int b, int sysColor) {
  if (l >= r || t >= b) return;
  RECT rc{l, t, r, b};
  FillRect(hdc, &rc, GetSysColorBrush(sysColor));
}

void FillColor(HDC hdc, int l, int t, int r, int b, COLORREF c) {
  if (l >= r || t >= b) return;
  RECT rc{l, t, r, b};
  HBRUSH br = CreateSolidBrush(c);
  FillRect(hdc, &rc, br);
  DeleteObject(br);
}

// One ring of an edge: the top and left lines in one colour, the bottom and right ones in another.
void Ring(HDC hdc, RECT& r, UINT flags, int tl, int br) {
  if (flags & BF_LEFT) Fill(hdc, r.left, r.top, r.left + 1, r.bottom - 1, tl);
  if (flags & BF_TOP) Fill(hdc, r.left, r.top, r.right - 1, r.top + 1, tl);
  if (flags & BF_RIGHT) Fill(hdc, r.right - 1, r.top, r.right, r.bottom, br);
  if (flags & BF_BOTTOM) Fill(hdc, r.left, r.bottom - 1, r.right, r.bottom, br);
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_RIGHT) --r.right;
  if (flags & BF_BOTTOM) --r.bottom;
}

} // namespace

BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags) {
  if (!rc || !AsDc(hdc)) return FALSE;
  RECT r = *rc;
  if (flags & (BF_FLAT | BF_MONO)) {
    int outer = (flags & BF_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW;
    int inner = (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE;
    if (edge & BDR_OUTER) Ring(hdc, r, flags, outer, outer);
    if (edge & BDR_INNER) Ring(hdc, r, flags, inner, inner);
  } else {
    if (edge & BDR_RAISEDOUTER)
      Ring(hdc, r, flags, (flags & BF_SOFT) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    else if (edge & BDR_SUNKENOUTER)
      Ring(hdc, r, flags, (flags & BF_SOFT) ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    if (edge & BDR_RAISEDINNER)
      Ring(hdc, r, flags, (flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    else if (edge & BDR_SUNKENINNER)
      Ring(hdc, r, flags, (flags & BF_SOFT) ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  }
  if (flags & BF_MIDDLE)
    Fill(hdc, r.left, r.top, r.right, r.bottom, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
  if (flags & BF_ADJUST) *rc = r;
  return TRUE;
}

namespace {

// A glyph drawn from rows of characters ('x' marks a pixel), centred in r.
void Glyph(HDC hdc, const RECT& r, const char* const* rows, int n, COLORREF c, int dx = 0, int dy = 0) {
  int w = 0;
  for (int i = 0; i < n; ++i)
    w = std::max<int>(w, static_cast<int>(std::char_traits<char>::length(rows[i])));
  int x0 = r.left + (r.right - r.left - w) / 2 + dx, y0 = r.top + (r.bottom - r.top - n) / 2 + dy;
  for (int y = 0; y < n; ++y)
    for (int x = 0; rows[y][x]; ++x)
      if (rows[y][x] == 'x') SetPixelV(hdc, x0 + x, y0 + y, c);
}

void PushButton(HDC hdc, RECT r, UINT state) {
  if (state & DFCS_FLAT) {
    FrameRect(hdc, &r, GetSysColorBrush((state & DFCS_PUSHED) ? COLOR_BTNSHADOW : COLOR_WINDOWFRAME));
    Fill(hdc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, COLOR_BTNFACE);
    return;
  }
  if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
    Ring(hdc, r, BF_RECT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT);
    Ring(hdc, r, BF_RECT, COLOR_BTNSHADOW, COLOR_3DLIGHT);
  } else {
    Ring(hdc, r, BF_RECT, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    Ring(hdc, r, BF_RECT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
  }
  Fill(hdc, r.left, r.top, r.right, r.bottom, COLOR_BTNFACE);
}

const char* const kCheck[] = {"      x", "     xx", "x   xxx", "xx xxx ", "xxxxx  ", " xxx   ", "  x    "};
const char* const kArrowUp[] = {"   x   ", "  xxx  ", " xxxxx ", "xxxxxxx"};
const char* const kArrowDown[] = {"xxxxxxx", " xxxxx ", "  xxx  ", "   x   "};
const char* const kArrowLeft[] = {"   x", "  xx", " xxx", "xxxx", " xxx", "  xx", "   x"};
const char* const kArrowRight[] = {"x   ", "xx  ", "xxx ", "xxxx", "xxx ", "xx  ", "x   "};
const char* const kClose[] = {"xx    xx", " xx  xx ", "  xxxx  ", "   xx   ",
                              "  xxxx  ", " xx  xx ", "xx    xx"};
const char* const kMin[] = {"xxxxxx", "xxxxxx"};
const char* const kMax[] = {"xxxxxxxxx", "xxxxxxxxx", "x       x", "x       x", "x       x",
                            "x       x", "x       x", "x       x", "xxxxxxxxx"};
const char* const kRestore[] = {"  xxxxxx", "  xxxxxx", "  x    x", "xxxxxx x", "xxxxxx x",
                                "x    xxx", "x    x  ", "x    x  ", "xxxxxx  "};
const char* const kHelp[] = {" xxxx ", "xx  xx", "    xx", "   xx ", "  xx  ", "  xx  ", "      ", "  xx  "};
const char* const kRadioOuter[] = {"    xxxx    ", "  xx    xx  ", " x        x ", " x        x ",
                                   "x          x", "x          x", "x          x", "x          x",
                                   " x        x ", " x        x ", "  xx    xx  ", "    xxxx    "};
const char* const kRadioDisk[] = {"    xxxx    ", "  xxxxxxxx  ", " xxxxxxxxxx ", " xxxxxxxxxx ",
                                  "xxxxxxxxxxxx", "xxxxxxxxxxxx", "xxxxxxxxxxxx", "xxxxxxxxxxxx",
                                  " xxxxxxxxxx ", " xxxxxxxxxx ", "  xxxxxxxx  ", "    xxxx    "};
const char* const kRadioDot[] = {" xx ", "xxxx", "xxxx", " xx "};

void GlyphState(HDC hdc, const RECT& r, const char* const* rows, int n, UINT state) {
  int d = (state & DFCS_PUSHED) ? 1 : 0;
  if (state & DFCS_INACTIVE) {
    Glyph(hdc, r, rows, n, GetSysColor(COLOR_BTNHIGHLIGHT), d + 1, d + 1);
    Glyph(hdc, r, rows, n, GetSysColor(COLOR_BTNSHADOW), d, d);
  } else {
    Glyph(hdc, r, rows, n, GetSysColor(COLOR_BTNTEXT), d, d);
  }
}

// The check box: the largest square of the rectangle (at most AMax wide), at its left, centred vertically.
RECT CheckBox(const RECT& r, int AMax = INT_MAX) {
  int s = std::min<int>({AMax, r.right - r.left, r.bottom - r.top});
  int top = r.top + (r.bottom - r.top - s) / 2;
  return {r.left, top, r.left + s, top + s};
}

// Whether the pixel (x, y) of a square of side n at (0, 0) has its centre inside the square's disk less
// AInset pixels.
bool InDisk(int n, int x, int y, double AInset = 0) {
  const double c = n / 2.0, dx = x + 0.5 - c, dy = y + 0.5 - c, rr = c - AInset;
  return rr > 0 && dx * dx + dy * dy <= rr * rr;
}

// The radio button's glyph square in the frame control's rectangle: 12 pixels in a square up to 13 (the
// glyphs drawn from rows), 12/13 of a larger square (a disk of its size).
RECT RadioBox(const RECT& r) {
  RECT b = CheckBox(r);
  const int s = b.right - b.left, g = s <= 13 ? std::min(s, 12) : s * 12 / 13;
  b.right = b.left + g, b.bottom = b.top + g;
  return b;
}

// A glyph larger than the rows: in the disk, beyond AInset pixels from its edge and, with ARing, less
// than one pixel further in; or, with ADot, in the centred disk of a third of the glyph.
void RadioDisk(HDC hdc, const RECT& b, COLORREF c, bool ARing = false, bool ADot = false) {
  const int g = b.right - b.left, d = (g + 1) / 3, o = (g - d) / 2;
  for (int y = 0; y < g; ++y)
    for (int x = 0; x < g; ++x) {
      bool in =
          ADot ? x >= o && y >= o && x < o + d && y < o + d && InDisk(d, x - o, y - o) : InDisk(g, x, y);
      if (ARing) in = in && !InDisk(g, x, y, 1);
      if (in) SetPixelV(hdc, b.left + x, b.top + y, c);
    }
}

} // namespace

BOOL DrawFrameControl(HDC hdc, LPRECT rc, UINT type, UINT state) {
  if (!rc || !AsDc(hdc)) return FALSE;
  RECT r = *rc;
  switch (type) {
  case DFC_BUTTON: {
    UINT kind = state & 0x1F;
    if (kind & DFCS_BUTTONPUSH) {
      PushButton(hdc, r, state);
      return TRUE;
    }
    // The radio glyph fills the square of the rectangle: the rows up to 12 pixels, a disk above.
    if (kind == DFCS_BUTTONRADIOMASK) { // black disk on white: the radio button's transparency mask
      // Everything of the rectangle outside the disk is transparent, so all of it is white.
      FillColor(hdc, r.left, r.top, r.right, r.bottom, RGB(255, 255, 255));
      const RECT b = RadioBox(r);
      if (b.right - b.left > 12)
        RadioDisk(hdc, b, 0);
      else
        Glyph(hdc, b, kRadioDisk, 12, 0);
      return TRUE;
    }
    if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
      const RECT b = RadioBox(r);
      bool gray = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
      const COLORREF body = GetSysColor(gray ? COLOR_BTNFACE : COLOR_WINDOW);
      const COLORREF ring = GetSysColor((state & DFCS_FLAT) ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW);
      const COLORREF dot = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
      if (b.right - b.left > 12) {
        RadioDisk(hdc, b, body);
        RadioDisk(hdc, b, ring, true);
        if (state & DFCS_CHECKED) RadioDisk(hdc, b, dot, false, true);
        return TRUE;
      }
      Glyph(hdc, b, kRadioDisk, 12, body);
      Glyph(hdc, b, kRadioOuter, 12, ring);
      if (state & DFCS_CHECKED) Glyph(hdc, b, kRadioDot, 4, dot);
      return TRUE;
    }
    // Check box (also three-state)
    RECT b = CheckBox(r);
    bool gray = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0 || (kind & DFCS_BUTTON3STATE);
    if (state & DFCS_FLAT) {
      FrameRect(hdc, &b, GetSysColorBrush(COLOR_BTNSHADOW));
      Fill(hdc, b.left + 1, b.top + 1, b.right - 1, b.bottom - 1, gray ? COLOR_BTNFACE : COLOR_WINDOW);
    } else {
      RECT e = b;
      DrawEdge(hdc, &e, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
      Fill(hdc, e.left, e.top, e.right, e.bottom, gray ? COLOR_BTNFACE : COLOR_WINDOW);
    }
    if (state & DFCS_CHECKED)
      Glyph(hdc, b, kCheck, 7,
            GetSysColor((state & DFCS_INACTIVE) || (kind & DFCS_BUTTON3STATE) ? COLOR_BTNSHADOW
                                                                              : COLOR_WINDOWTEXT));
    return TRUE;
  }
  case DFC_SCROLL: {
    UINT kind = state & 0x1F;
    if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
      if (!(state & DFCS_TRANSPARENT)) Fill(hdc, r.left, r.top, r.right, r.bottom, COLOR_BTNFACE);
      // Diagonal lines towards the bottom-right corner: a highlight line, then two shadow lines, then a gap.
      int s = std::min(r.right - r.left, r.bottom - r.top);
      for (int y = r.bottom - s; y < r.bottom; ++y)
        for (int x = r.right - s; x < r.right; ++x) {
          int d = (r.right - 1 - x) + (r.bottom - 1 - y);
          if (d >= s - 1 || d % 4 == 0) continue;
          SetPixelV(hdc, x, y, GetSysColor(d % 4 == 1 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        }
      return TRUE;
    }
    PushButton(hdc, r, state);
    const char* const* rows = kArrowUp;
    int n = 4;
    switch (kind) {
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX:
      rows = kArrowDown;
      break;
    case DFCS_SCROLLLEFT:
      rows = kArrowLeft, n = 7;
      break;
    case DFCS_SCROLLRIGHT:
      rows = kArrowRight, n = 7;
      break;
    default:
      break;
    }
    GlyphState(hdc, r, rows, n, state);
    return TRUE;
  }
  case DFC_CAPTION: {
    PushButton(hdc, r, state);
    UINT kind = state & 0x1F;
    const char* const* rows = kClose;
    int n = 7;
    if (kind == DFCS_CAPTIONMIN) rows = kMin, n = 2;
    if (kind == DFCS_CAPTIONMAX) rows = kMax, n = 9;
    if (kind == DFCS_CAPTIONRESTORE) rows = kRestore, n = 9;
    if (kind == DFCS_CAPTIONHELP) rows = kHelp, n = 8;
    GlyphState(hdc, r, rows, n, state);
    return TRUE;
  }
  case DFC_MENU:
    GlyphState(hdc, r, kCheck, 7, state & ~DFCS_PUSHED);
    return TRUE;
  default:
    return FALSE;
  }
}

// ---------------------------------------------------------------------------------------------------
// Icons
BOOL DrawIconEx(HDC hdc, int x, int y, HICON hi, int cx, int cy, UINT, HBRUSH flicker, UINT flags) {
  NeedPixels(hdc);
  std::lock_guard<std::recursive_mutex> g(Lock());
  Dc* dc = AsDc(hdc);
  Icon* ic = AsIcon(hi);
  if (!dc || !ic) return FALSE;
  if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : ic->width;
  if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : ic->height;
  if (cx <= 0 || cy <= 0 || ic->width == 0 || ic->height == 0) return TRUE;
  if (flicker) {
    RECT r{x, y, x + cx, y + cy};
    FillRect(hdc, &r, flicker);
  }
  POINT p = dc->ToDevice(x, y);
  Surface d = dc->Target();
  Region vis = Combine(Region::FromRect(p.x, p.y, p.x + cx, p.y + cy), dc->Visible(), RGN_AND);
  bool useMask = (flags & DI_MASK) != 0, useImage = (flags & DI_IMAGE) != 0;
  for (const Band& b : vis.bands)
    for (int yy = b.y0; yy < b.y1; ++yy)
      for (const Span& s : b.xs)
        for (int xx = s.x0; xx < s.x1; ++xx) {
          int sx = static_cast<int>(1LL * (xx - p.x) * ic->width / cx);
          int sy = static_cast<int>(1LL * (yy - p.y) * ic->height / cy);
          size_t k = static_cast<size_t>(sy) * ic->width + sx;
          DWORD& t = d.Row(yy)[xx];
          DWORD c = ic->color[k];
          if (ic->hasAlpha && useImage && useMask) { // straight alpha
            DWORD a = c >> 24, out = 0;
            for (int sh = 0; sh < 24; sh += 8)
              out |= ((((c >> sh) & 0xFF) * a + ((t >> sh) & 0xFF) * (255 - a) + 127) / 255) << sh;
            t = out;
            continue;
          }
          DWORD m = ic->mask.empty() ? 0 : ic->mask[k];
          if (useMask && useImage)
            t = ((t & (m | 0xFF000000)) ^ (c & 0xFFFFFF)) & 0x00FFFFFF;
          else if (useMask)
            t = m & 0xFFFFFF;
          else if (useImage)
            t = c & 0xFFFFFF;
        }
  return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON hi) {
  return DrawIconEx(hdc, x, y, hi, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
