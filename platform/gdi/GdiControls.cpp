// 3-D edges, frame controls (buttons, check boxes, radio buttons, scroll arrows, size grips, caption
// buttons) in the classic look, and icons.
#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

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

// A glyph: rows of characters, 'x' marking a pixel.
using Rows = std::vector<std::string>;

// The glyph drawn centred in r.
void Glyph(HDC hdc, const RECT& r, const Rows& rows, COLORREF c, int dx = 0, int dy = 0) {
  int w = 0, n = static_cast<int>(rows.size());
  for (const std::string& row : rows)
    w = std::max<int>(w, static_cast<int>(row.size()));
  int x0 = r.left + (r.right - r.left - w) / 2 + dx, y0 = r.top + (r.bottom - r.top - n) / 2 + dy;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x)
      if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'x')
        SetPixelV(hdc, x0 + x, y0 + y, c);
}

// A glyph size given at 96 DPI at the screen's DPI, kept within ARoom pixels but never below its size at
// 96 DPI.
int GlyphSize(int AtDpi96, int ARoom) {
  const int s = ScreenScaled(AtDpi96);
  return s > AtDpi96 ? std::max(AtDpi96, std::min(s, ARoom)) : s;
}

// The tick of a check mark AWidth pixels wide: a V whose low point sits a third of the way across, its
// strokes three sevenths of the width tall.
Rows Tick(int AWidth) {
  const int low = (AWidth - 1) / 3, thick = (3 * AWidth + 3) / 7;
  const int first = low - thick + 1; // the right arm's top row
  Rows rows(static_cast<std::size_t>(AWidth - first), std::string(static_cast<std::size_t>(AWidth), ' '));
  for (int x = 0; x < AWidth; ++x) {
    const int bottom = AWidth - 1 - (x <= low ? low - x : x - low);
    for (int y = bottom - thick + 1; y <= bottom; ++y)
      rows[static_cast<std::size_t>(y - first)][static_cast<std::size_t>(x)] = 'x';
  }
  return rows;
}

// A solid triangle pointing up, ABase pixels wide (odd), as many rows as half its base rounded up; turned
// to point AWay (DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT or DFCS_SCROLLRIGHT).
Rows Arrow(int ABase, UINT AWay) {
  const int n = (ABase + 1) / 2;
  Rows up;
  for (int i = 0; i < n; ++i) { // row i: i pixels either side of the middle
    std::string row(static_cast<std::size_t>(ABase), ' ');
    for (int x = n - 1 - i; x <= n - 1 + i; ++x)
      row[static_cast<std::size_t>(x)] = 'x';
    up.push_back(row);
  }
  if (AWay == DFCS_SCROLLUP) return up;
  if (AWay == DFCS_SCROLLDOWN) return Rows(up.rbegin(), up.rend());
  Rows side(static_cast<std::size_t>(ABase), std::string(static_cast<std::size_t>(n), ' '));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < ABase; ++x)
      if (up[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'x')
        side[static_cast<std::size_t>(x)][static_cast<std::size_t>(AWay == DFCS_SCROLLLEFT ? y : n - 1 - y)] =
            'x';
  return side;
}

// A cross ARows tall of strokes AThick pixels wide.
Rows Cross(int ARows, int AThick) {
  Rows rows(static_cast<std::size_t>(ARows), std::string(static_cast<std::size_t>(ARows + AThick - 1), ' '));
  for (int y = 0; y < ARows; ++y)
    for (int t = 0; t < AThick; ++t) {
      rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(y + t)] = 'x';
      rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(ARows - 1 - y + t)] = 'x';
    }
  return rows;
}

// The rows drawn at the screen's DPI: each pixel of the result takes the nearest one of the rows.
Rows Enlarged(std::initializer_list<const char*> ARows) {
  const Rows src(ARows.begin(), ARows.end());
  const int h = static_cast<int>(src.size()), w = static_cast<int>(src.front().size());
  const int sh = ScreenScaled(h), sw = ScreenScaled(w);
  if (sh <= h) return src;
  Rows rows(static_cast<std::size_t>(sh), std::string(static_cast<std::size_t>(sw), ' '));
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x)
      rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
          src[static_cast<std::size_t>(y * h / sh)][static_cast<std::size_t>(x * w / sw)];
  return rows;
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

const Rows kRadioOuter = {"    xxxx    ", "  xx    xx  ", " x        x ", " x        x ",
                          "x          x", "x          x", "x          x", "x          x",
                          " x        x ", " x        x ", "  xx    xx  ", "    xxxx    "};
const Rows kRadioDisk = {"    xxxx    ", "  xxxxxxxx  ", " xxxxxxxxxx ", " xxxxxxxxxx ",
                         "xxxxxxxxxxxx", "xxxxxxxxxxxx", "xxxxxxxxxxxx", "xxxxxxxxxxxx",
                         " xxxxxxxxxx ", " xxxxxxxxxx ", "  xxxxxxxx  ", "    xxxx    "};
const Rows kRadioDot = {" xx ", "xxxx", "xxxx", " xx "};

// The glyph of a caption button (DFCS_CAPTIONCLOSE .. DFCS_CAPTIONHELP) at the screen's DPI; the cross at
// most half as large as the button's side of ASide pixels.
Rows CaptionGlyph(UINT AKind, int ASide) {
  switch (AKind) {
  case DFCS_CAPTIONMIN:
    return Enlarged({"xxxxxx", "xxxxxx"});
  case DFCS_CAPTIONMAX:
    return Enlarged({"xxxxxxxxx", "xxxxxxxxx", "x       x", "x       x", "x       x", "x       x",
                     "x       x", "x       x", "xxxxxxxxx"});
  case DFCS_CAPTIONRESTORE:
    return Enlarged({"  xxxxxx", "  xxxxxx", "  x    x", "xxxxxx x", "xxxxxx x", "x    xxx", "x    x  ",
                     "x    x  ", "xxxxxx  "});
  case DFCS_CAPTIONHELP:
    return Enlarged({" xxxx ", "xx  xx", "    xx", "   xx ", "  xx  ", "  xx  ", "      ", "  xx  "});
  default: {
    const int n = GlyphSize(7, ASide / 2);
    return Cross(n, std::max(2, n * 2 / 7));
  }
  }
}

// A scroll arrow's glyph (DFCS_SCROLLUP .. DFCS_SCROLLRIGHT, DFCS_SCROLLCOMBOBOX) at the screen's DPI, at
// most half as wide as the button's side of ASide pixels.
Rows ScrollArrow(UINT AKind, int ASide) {
  int base = GlyphSize(7, ASide / 2);
  if (base % 2 == 0) --base;
  const UINT way = AKind == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN
                   : AKind == DFCS_SCROLLDOWN || AKind == DFCS_SCROLLLEFT || AKind == DFCS_SCROLLRIGHT
                       ? AKind
                       : DFCS_SCROLLUP;
  return Arrow(base, way);
}

void GlyphState(HDC hdc, const RECT& r, const Rows& rows, UINT state) {
  int d = (state & DFCS_PUSHED) ? 1 : 0;
  if (state & DFCS_INACTIVE) {
    Glyph(hdc, r, rows, GetSysColor(COLOR_BTNHIGHLIGHT), d + 1, d + 1);
    Glyph(hdc, r, rows, GetSysColor(COLOR_BTNSHADOW), d, d);
  } else {
    Glyph(hdc, r, rows, GetSysColor(COLOR_BTNTEXT), d, d);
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
        Glyph(hdc, b, kRadioDisk, 0);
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
      Glyph(hdc, b, kRadioDisk, body);
      Glyph(hdc, b, kRadioOuter, ring);
      if (state & DFCS_CHECKED) Glyph(hdc, b, kRadioDot, dot);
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
      Glyph(hdc, b, Tick(GlyphSize(7, b.right - b.left - 6)),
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
    GlyphState(hdc, r, ScrollArrow(kind, std::min(r.right - r.left, r.bottom - r.top)), state);
    return TRUE;
  }
  case DFC_CAPTION: {
    PushButton(hdc, r, state);
    GlyphState(hdc, r, CaptionGlyph(state & 0x1F, std::min(r.right - r.left, r.bottom - r.top)), state);
    return TRUE;
  }
  case DFC_MENU:
    GlyphState(hdc, r, Tick(GlyphSize(7, std::min(r.right - r.left, r.bottom - r.top))),
               state & ~DFCS_PUSHED);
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
