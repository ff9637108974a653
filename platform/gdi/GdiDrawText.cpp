// DrawText: line breaking, word wrapping, tabs, '&' prefixes, ellipses, alignment and measuring, on top
// of the DC's text calls.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/GdiInternal.h"

namespace {

// Width and Draw split a string at tabs in the same way, and must go on doing so, or measured
// positions and drawn text would drift apart.
struct Layout {
  HDC dc;
  UINT fmt;
  int tabWidth; // pixels between tab stops
  int Width(const std::u16string& s) const {
    int pos = 0;
    size_t i = 0;
    // The test includes the end, so a string that ends in a tab still gets its last, empty piece.
    while (i <= s.size()) {
      size_t j = s.find(u'\t', i);
      // Without DT_EXPANDTABS the tab is part of the text and the whole string is one piece.
      if (j == std::u16string::npos || !(fmt & DT_EXPANDTABS)) j = s.size();
      SIZE sz{0, 0};
      GetTextExtentPoint32W(dc, s.data() + i, static_cast<int>(j - i), &sz);
      pos += sz.cx;
      if (j >= s.size()) break;
      // Moves to the next stop: with stops every 40 pixels, 7 goes to 40, and exactly 40 goes on
      // to 80. tabWidth must not be zero.
      pos = (pos / tabWidth + 1) * tabWidth;
      i = j + 1;
    }
    return pos;
  }
  void Draw(int x, int y, const std::u16string& s) const {
    int pos = 0;
    size_t i = 0;
    while (i <= s.size()) {
      size_t j = s.find(u'\t', i);
      if (j == std::u16string::npos || !(fmt & DT_EXPANDTABS)) j = s.size();
      SIZE sz{0, 0};
      GetTextExtentPoint32W(dc, s.data() + i, static_cast<int>(j - i), &sz);
      if (j > i) ExtTextOutW(dc, x + pos, y, 0, nullptr, s.data() + i, static_cast<UINT>(j - i), nullptr);
      pos += sz.cx;
      if (j >= s.size()) break;
      pos = (pos / tabWidth + 1) * tabWidth;
      i = j + 1;
    }
  }
};

struct Line {
  std::u16string text;
  int prefix = -1; // index of the underlined character in text
};

// Removes '&' prefixes: "&&" is one '&', "&x" underlines x.
Line StripPrefix(const std::u16string& s, bool process) {
  Line l;
  if (!process) {
    l.text = s;
    return l;
  }
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'&' && i + 1 < s.size()) {
      ++i;
      // A later mark replaces an earlier one: "&File && E&xit" becomes "File & Exit" with prefix
      // 8, the x.
      if (s[i] != u'&') l.prefix = static_cast<int>(l.text.size());
    } else if (s[i] == u'&') {
      // A single '&' at the very end is dropped.
      continue;
    }
    l.text += s[i];
  }
  return l;
}

// The longest prefix of s that fits width, with "..." appended (DT_END_ELLIPSIS and DT_WORD_ELLIPSIS).
std::u16string EndEllipsis(const Layout& lay, const std::u16string& s, int width, bool wordOnly) {
  const std::u16string dots = u"...";
  // Tries the longest text first, so the first fit is the answer. If nothing fits, the dots alone
  // are returned, however narrow the width.
  for (size_t n = s.size(); n > 0; --n) {
    // In word mode a cut is accepted only beside a blank: "one two three" may become "one two..."
    // but not "one tw...".
    if (wordOnly && n < s.size() && s[n] != u' ' && s[n - 1] != u' ') continue;
    std::u16string t = s.substr(0, n);
    while (wordOnly && !t.empty() && t.back() == u' ')
      t.pop_back();
    if (lay.Width(t + dots) <= width) return t + dots;
  }
  return dots;
}

// "C:\folder\...\file": keeps the last path component and as much of the start as fits.
std::u16string PathEllipsis(const Layout& lay, const std::u16string& s, int width) {
  size_t cut = s.find_last_of(u"\\/");
  if (cut == std::u16string::npos) return EndEllipsis(lay, s, width, false);
  // The tail keeps its separator. The loop then shortens the start one character at a time, and if
  // even none of it fits, the dots and the tail are returned anyway.
  std::u16string tail = s.substr(cut);
  for (size_t n = cut; n > 0; --n) {
    std::u16string t = s.substr(0, n) + u"..." + tail;
    if (lay.Width(t) <= width) return t;
  }
  return u"..." + tail;
}

// Splits one paragraph into lines no wider than width (breaking at blanks; words longer than the width
// are broken at characters only for DT_EDITCONTROL).
void Wrap(const Layout& lay, const std::u16string& p, int width, bool charBreak,
          std::vector<std::u16string>& out) {
  size_t start = 0;
  // An empty paragraph still takes up one line.
  if (p.empty()) {
    out.push_back(p);
    return;
  }
  while (start < p.size()) {
    size_t end = start, lastBreak = std::u16string::npos;
    while (end < p.size()) {
      if (p[end] == u' ' || p[end] == u'\t') lastBreak = end;
      // A blank doesn't end the line even when it is too wide, so blanks may hang over the edge;
      // they are trimmed below. With 7 equal characters to a line, "aaa bbb ccc" breaks at the
      // second blank into "aaa bbb" and "ccc".
      if (lay.Width(p.substr(start, end + 1 - start)) > width && p[end] != u' ') break;
      ++end;
    }
    if (end >= p.size()) {
      out.push_back(p.substr(start));
      break;
    }
    size_t cut;
    if (lastBreak != std::u16string::npos && lastBreak > start) {
      cut = lastBreak;
    } else if (charBreak) {
      // Takes at least one character, so the loop advances even when the width is too small for
      // any.
      cut = std::max(end, start + 1);
    } else { // a word wider than the line stays whole
      cut = end;
      while (cut < p.size() && p[cut] != u' ')
        ++cut;
    }
    std::u16string line = p.substr(start, cut - start);
    while (!line.empty() && line.back() == u' ')
      line.pop_back();
    out.push_back(line);
    start = cut;
    while (start < p.size() && p[start] == u' ')
      ++start;
  }
}

int DoDrawText(HDC hdc, const char16_t* text, int count, RECT* rc, UINT fmt, DRAWTEXTPARAMS* params,
               char16_t* modify) {
  if (!rc || !kxgdi::AsDc(hdc)) return 0;
  if (!text) count = 0;
  // A negative count means the text ends with a zero character.
  if (count < 0) {
    count = 0;
    while (text[count])
      ++count;
  }
  TEXTMETRICW tm;
  GetTextMetricsW(hdc, &tm);
  int tabChars = 8;
  // With DT_TABSTOP, bits 8 to 15 hold the tab length. They are also the bits of other flags such
  // as DT_NOCLIP and DT_CALCRECT, so they are cleared before those are tested.
  if (fmt & DT_TABSTOP) {
    tabChars = static_cast<int>((fmt >> 8) & 0xFF);
    fmt &= ~0xFF00u;
    fmt |= DT_TABSTOP;
  }
  if (params && params->iTabLength > 0) tabChars = params->iTabLength;
  // At least one pixel, because Layout divides by the tab width.
  Layout lay{hdc, fmt, std::max(1, tabChars * tm.tmAveCharWidth)};
  RECT r = *rc;
  if (params) {
    r.left += params->iLeftMargin;
    r.right -= params->iRightMargin;
  }
  int width = r.right - r.left;
  int lineH = tm.tmHeight + ((fmt & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  std::u16string all(text, text + count);
  bool prefix = !(fmt & DT_NOPREFIX);

  // Paragraphs, then lines.
  std::vector<std::u16string> raw;
  if (fmt & DT_SINGLELINE) {
    std::u16string one;
    for (char16_t c : all)
      if (c != u'\r' && c != u'\n') one += c;
    raw.push_back(one);
  } else {
    size_t i = 0;
    std::vector<std::u16string> paras;
    while (true) {
      size_t j = all.find_first_of(u"\r\n", i);
      paras.push_back(all.substr(i, j == std::u16string::npos ? std::u16string::npos : j - i));
      if (j == std::u16string::npos) break;
      i = j + 1;
      // A carriage return followed by a line feed is one break, not two.
      if (all[j] == u'\r' && i < all.size() && all[i] == u'\n') ++i;
    }
    for (const std::u16string& p : paras) {
      if (fmt & DT_WORDBREAK)
        Wrap(lay, p, width, (fmt & DT_EDITCONTROL) != 0, raw);
      else
        raw.push_back(p);
    }
  }
  // Empty text still produced one empty paragraph above; dropping it gives no lines and a result
  // of 0.
  if (count == 0) raw.clear();
  std::vector<Line> lines;
  for (const std::u16string& s : raw)
    lines.push_back(StripPrefix(s, prefix));

  // Ellipses.
  bool ellipsis = (fmt & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0;
  if (ellipsis) {
    for (Line& l : lines) {
      if (lay.Width(l.text) <= width) continue;
      if (fmt & DT_PATH_ELLIPSIS)
        l.text = PathEllipsis(lay, l.text, width);
      else
        l.text = EndEllipsis(lay, l.text, width, (fmt & DT_WORD_ELLIPSIS) && !(fmt & DT_END_ELLIPSIS));
      // The last three characters of an end ellipsis are dots, so a mark there loses its
      // underline: in "Fi..." an index of 2 or more is dropped.
      if (l.prefix >= static_cast<int>(l.text.size()) - 3) l.prefix = -1;
    }
    if (modify && (fmt & DT_MODIFYSTRING) && lines.size() == 1) {
      // The buffer must have room for the dots and the final zero, since the new text can be
      // longer than the old: a two-letter text may turn into "...".
      std::copy(lines[0].text.begin(), lines[0].text.end(), modify);
      modify[lines[0].text.size()] = 0;
    }
  }

  int maxW = 0;
  for (const Line& l : lines)
    maxW = std::max(maxW, lay.Width(l.text));
  int totalH = static_cast<int>(lines.size()) * lineH;
  // Measuring changes only the right and bottom of the rectangle and draws nothing.
  if (fmt & DT_CALCRECT) {
    if (lines.empty()) {
      rc->right = rc->left;
      rc->bottom = rc->top;
      return 0;
    }
    if ((fmt & DT_SINGLELINE) || !(fmt & DT_WORDBREAK) || maxW > width || width <= 0) {
      r.right = r.left + maxW;
    } else {
      r.right = r.left + maxW;
    }
    if (params) r.right += params->iRightMargin;
    rc->right = r.right;
    rc->bottom = rc->top + totalH;
    return totalH;
  }
  if (lines.empty()) return 0;

  int y = r.top;
  if (fmt & DT_SINGLELINE) {
    if (fmt & DT_VCENTER)
      y = r.top + (r.bottom - r.top - lineH) / 2;
    else if (fmt & DT_BOTTOM)
      y = r.bottom - lineH;
  }
  int saved = 0;
  if (!(fmt & DT_NOCLIP)) {
    saved = SaveDC(hdc);
    // Clips to the caller's rectangle, margins included, not to the narrower text area.
    IntersectClipRect(hdc, rc->left, rc->top, rc->right, rc->bottom);
  }
  // The positions below are top left corners, so the DC's own alignment is set aside until the
  // lines are drawn.
  UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
  for (const Line& l : lines) {
    int w = lay.Width(l.text);
    int x = r.left;
    if (fmt & DT_CENTER)
      x = r.left + (width - w) / 2;
    else if (fmt & DT_RIGHT)
      x = r.right - w;
    if (!(fmt & DT_PREFIXONLY)) lay.Draw(x, y, l.text);
    if (l.prefix >= 0 && !(fmt & DT_HIDEPREFIX)) {
      // The underline begins where the text before the marked character ends. It is one pixel
      // high: with y = 0 and an ascent of 13 it fills row 14.
      int ux = x + lay.Width(l.text.substr(0, l.prefix));
      int uw = lay.Width(l.text.substr(l.prefix, 1));
      RECT u{ux, y + tm.tmAscent + 1, ux + uw, y + tm.tmAscent + 2};
      HBRUSH br = CreateSolidBrush(GetTextColor(hdc));
      FillRect(hdc, &u, br);
      DeleteObject(br);
    }
    y += lineH;
  }
  SetTextAlign(hdc, oldAlign);
  if (saved) RestoreDC(hdc, saved);
  if (params) params->uiLengthDrawn = static_cast<UINT>(count);
  // y is already past the line, so this is the distance from the top of the rectangle to the
  // bottom of the text.
  if ((fmt & DT_SINGLELINE) && (fmt & (DT_VCENTER | DT_BOTTOM))) return y - rc->top;
  return totalH;
}

} // namespace

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rc, UINT format) {
  return DoDrawText(hdc, text, count, rc, format, nullptr, nullptr);
}

int DrawTextExW(HDC hdc, LPWSTR text, int count, LPRECT rc, UINT format, DRAWTEXTPARAMS* params) {
  // The text is handed over for writing only with DT_MODIFYSTRING; otherwise it is just read.
  return DoDrawText(hdc, text, count, rc, format, params, (format & DT_MODIFYSTRING) ? text : nullptr);
}
