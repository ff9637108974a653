// The "EDIT" window class: single-line and multi-line text editing with a selection, the caret drawn
// as a line while focused (the thread's caret, hidden, follows it at the font's height), word wrap,
// read-only, password and limit, the clipboard and one undo step (a run of typing, of Backspace or of
// Delete at the caret is one step), a cue banner while empty, and the
// standard context menu. The text is the window's own text; lines of a multi-line edit end with CR LF.
#include <cstdlib>
#include <vector>

#include "platform/window/StdWindowClassesInternal.h"

namespace kxstd {
namespace {

struct Line {
  int start; // character index of the line's first character
  int length;
};

// The kind of change a key made: consecutive changes of one kind at the caret they left behind form
// one undo step.
enum class EditRun { None, Typing, Backspace, Delete };

struct EditState {
  HFONT font = nullptr;
  int anchor = 0; // the selection runs from anchor to caret
  int caret = 0;
  bool modified = false;
  int limit = 0x7FFFFFFE;
  Char password = 0;
  int topLine = 0;
  int scrollX = 0;
  int leftMargin = 1, rightMargin = 1;
  bool hasRect = false;
  RECT rect{};
  bool focused = false;
  bool selecting = false;
  String undoText;
  int undoCaret = -1;
  EditRun run = EditRun::None; // the run the undo step is still growing by
  String cue;                  // the cue banner
  bool cueFocused = false;     // shown while focused too
  int wheelDelta = 0;          // the part of a notch turned so far
};

bool Multi(HWND Wnd) {
  return (StyleOf(Wnd) & ES_MULTILINE) != 0;
}

int FontLineHeight(HWND Wnd, const EditState& S);

// The formatting rectangle in client coordinates. A single-line edit keeps a pixel above its line
// only where the client has room for the whole line below it: an edit just one line tall (as an
// editor's inner edit is) would otherwise lose the line's bottom row to the clip, with the
// underscores and the descenders in it.
RECT FormatRect(HWND Wnd, const EditState& S) {
  if (S.hasRect) return S.rect;
  RECT r;
  GetClientRect(Wnd, &r);
  r.left += S.leftMargin;
  r.right -= S.rightMargin;
  if (!Multi(Wnd) && r.bottom - r.top > FontLineHeight(Wnd, S)) r.top += 1;
  return r;
}

// The edit's font selected into the thread's measuring DC for the scope. Text is only measured
// through it, never drawn, so one memory DC serves every edit of the thread: a window's own DC would
// have its visible region worked out at each keystroke. Scopes may nest; each puts back what it found.
struct DCFont {
  HDC dc;
  HGDIOBJ old;
  DCFont(HWND, const EditState& S)
      : dc(MeasuringDC()), old(SelectObject(dc, S.font ? S.font : DefaultFont())) {}
  ~DCFont() { SelectObject(dc, old); }

  static HDC MeasuringDC() {
    thread_local const struct Owned {
      HDC dc = CreateCompatibleDC(nullptr);
      ~Owned() { DeleteDC(dc); }
    } Measuring;
    return Measuring.dc;
  }
};

int FontLineHeight(HWND Wnd, const EditState& S) {
  DCFont f(Wnd, S);
  return LineHeight(f.dc);
}

int TextLength(HWND Wnd) {
  return static_cast<int>(DefWindowProcW(Wnd, WM_GETTEXTLENGTH, 0, 0));
}

// The characters as shown: the text itself, or as many password characters.
class Shown {
 public:
  Shown(HWND, const EditState& S, const String& Text)
      : stars_(S.password ? String(Text.size(), S.password) : String()),
        chars_(S.password ? stars_.c_str() : Text.c_str()) {}
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;
  const Char* c_str() const { return chars_; }

 private:
  String stars_;
  const Char* chars_;
};

bool SplitsPair(const Char* S, int At, int End) {
  return At > 0 && At < End && S[At - 1] >= 0xD800 && S[At - 1] < 0xDC00 && S[At] >= 0xDC00 && S[At] < 0xE000;
}

// The end of the longest run of characters from P to End that fits in Width pixels, at least one
// character long. The widths of the run's beginnings are taken from one measure of a piece of the
// run, the piece doubled while everything in it fits, so that a long paragraph is not measured whole
// for each of its lines. Advances are never negative, so a run fits when its longest beginning does;
// a beginning that ends between the halves of a surrogate pair is measured on its own, as it shows.
int FitEnd(HDC DC, const Char* S, int P, int End, int Width) {
  std::vector<int> widths; // widths[k - 1]: the width of the first k characters from P
  int measured = 0, piece = 64;
  for (int k = 0;; ++k) {
    if (k == measured) {
      if (measured == End - P) return End;
      measured = std::min(End - P, measured + piece);
      piece *= 2;
      widths.resize(static_cast<std::size_t>(measured));
      SIZE size{};
      GetTextExtentExPointW(DC, S + P, measured, -1, nullptr, widths.data(), &size);
    }
    const bool split = SplitsPair(S, P + k + 1, End);
    if ((split ? TextWidth(DC, S + P, k + 1) : widths[static_cast<std::size_t>(k)]) > Width) {
      // Only a beginning cut inside a pair can be wider than the whole run.
      if (split && TextWidth(DC, S + P, End - P) <= Width) return End;
      return P + std::max(k, 1);
    }
  }
}

// Visual lines: paragraphs split at CR LF, and wrapped at blanks to the formatting width when the
// multi-line edit does not scroll horizontally.
std::vector<Line> Layout(HWND Wnd, const EditState& S, const String& Text, HDC DC) {
  std::vector<Line> lines;
  if (!Multi(Wnd)) {
    lines.push_back({0, static_cast<int>(Text.size())});
    return lines;
  }
  DWORD style = StyleOf(Wnd);
  bool wrap = !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
  RECT fr = FormatRect(Wnd, S);
  int width = fr.right - fr.left;
  int n = static_cast<int>(Text.size());
  int start = 0;
  while (true) {
    int end = start;
    while (end < n && Text[static_cast<std::size_t>(end)] != u'\r' &&
           Text[static_cast<std::size_t>(end)] != u'\n')
      ++end;
    int p = start;
    if (!wrap || width <= 0) {
      lines.push_back({p, end - p});
    } else {
      do {
        int fit = FitEnd(DC, Text.c_str(), p, end, width);
        if (fit < end) {
          int brk = fit;
          while (brk > p && Text[static_cast<std::size_t>(brk - 1)] != u' ')
            --brk;
          if (brk > p) fit = brk;
        }
        lines.push_back({p, fit - p});
        p = fit;
      } while (p < end);
      if (end == start && lines.back().start != start) lines.push_back({start, 0});
    }
    if (end >= n) break;
    start = end + (Text[static_cast<std::size_t>(end)] == u'\r' && end + 1 < n &&
                           Text[static_cast<std::size_t>(end) + 1] == u'\n'
                       ? 2
                       : 1);
    if (start >= n) {
      lines.push_back({n, 0});
      break;
    }
  }
  return lines;
}

int LineOf(const std::vector<Line>& Lines, int Pos) {
  for (int i = static_cast<int>(Lines.size()) - 1; i >= 0; --i)
    if (Lines[static_cast<std::size_t>(i)].start <= Pos) return i;
  return 0;
}

// Where a line of Width pixels starts: aligned in the formatting rectangle, a single line scrolled.
int LineLeft(HWND Wnd, const EditState& S, const RECT& FR, int Width) {
  switch (StyleOf(Wnd) & 3) {
  case ES_RIGHT:
    return FR.right - Width - 1;
  case ES_CENTER:
    return FR.left + (FR.right - FR.left - Width) / 2;
  default:
    return FR.left - (Multi(Wnd) ? 0 : S.scrollX);
  }
}

// The client point of the left edge of character Pos (Pos may be the text's length), at the top of its
// line.
POINT PosOf(HWND Wnd, const EditState& S, const String& Text, const std::vector<Line>& lines, int Pos,
            HDC DC) {
  Shown shown(Wnd, S, Text);
  RECT fr = FormatRect(Wnd, S);
  int line = LineOf(lines, Pos);
  const Line& l = lines[static_cast<std::size_t>(line)];
  const Char* s = shown.c_str() + l.start;
  int x = LineLeft(Wnd, S, fr, TextWidth(DC, s, l.length)) +
          TextWidth(DC, s, std::min(Pos, l.start + l.length) - l.start);
  int y = fr.top + (line - (Multi(Wnd) ? S.topLine : 0)) * LineHeight(DC);
  return POINT{x, y};
}

// The start of the word before or after Pos: words are runs of characters other than blanks and line
// breaks.
int WordStep(const String& Text, int Pos, bool Forward) {
  auto blank = [&](int i) { return Text[static_cast<std::size_t>(i)] <= u' '; };
  int n = static_cast<int>(Text.size());
  if (Forward) {
    while (Pos < n && !blank(Pos))
      ++Pos;
    while (Pos < n && blank(Pos))
      ++Pos;
  } else {
    while (Pos > 0 && blank(Pos - 1))
      --Pos;
    while (Pos > 0 && !blank(Pos - 1))
      --Pos;
  }
  return Pos;
}

int VisibleLines(HWND Wnd, const EditState& S, HDC DC) {
  RECT fr = FormatRect(Wnd, S);
  return std::max(1, static_cast<int>((fr.bottom - fr.top) / std::max(1, LineHeight(DC))));
}

void UpdateScrollBar(HWND Wnd, const EditState& S, const std::vector<Line>& Lines, HDC DC) {
  if (!(StyleOf(Wnd) & WS_VSCROLL)) return;
  SCROLLINFO si{sizeof(si),
                SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                0,
                static_cast<int>(Lines.size()) - 1,
                static_cast<UINT>(VisibleLines(Wnd, S, DC)),
                S.topLine,
                0};
  SetScrollInfo(Wnd, SB_VERT, &si, TRUE);
}

// Scrolls so that the caret shows and puts the thread's caret there; returns whether the view scrolled.
bool ScrollCaret(HWND Wnd, EditState& S) {
  DCFont f(Wnd, S);
  String text = WindowText(Wnd);
  if (!Multi(Wnd)) {
    // One line: the caret's offset in it serves both the scrolling and the caret, measured once; the
    // whole line is measured only where the alignment places the line by its width.
    const int scrollX = S.scrollX;
    RECT fr = FormatRect(Wnd, S);
    Shown shown(Wnd, S, text);
    int x = TextWidth(f.dc, shown.c_str(), S.caret);
    int width = fr.right - fr.left - 1;
    if (x - S.scrollX > width) S.scrollX = x - width;
    if (x < S.scrollX) S.scrollX = x;
    if (S.focused) {
      const int lineWidth =
          (StyleOf(Wnd) & 3) != ES_LEFT ? TextWidth(f.dc, shown.c_str(), static_cast<int>(text.size())) : 0;
      SetCaretPos(LineLeft(Wnd, S, fr, lineWidth) + x, fr.top);
    }
    return S.scrollX != scrollX;
  }
  const int topLine = S.topLine;
  auto lines = Layout(Wnd, S, text, f.dc);
  int line = LineOf(lines, S.caret);
  int visible = VisibleLines(Wnd, S, f.dc);
  if (line < S.topLine) S.topLine = line;
  if (line >= S.topLine + visible) S.topLine = line - visible + 1;
  S.topLine = std::clamp(S.topLine, 0, std::max(0, static_cast<int>(lines.size()) - 1));
  UpdateScrollBar(Wnd, S, lines, f.dc);
  if (S.focused) {
    POINT p = PosOf(Wnd, S, text, lines, S.caret, f.dc);
    SetCaretPos(p.x, p.y);
  }
  return S.topLine != topLine;
}

int HitTest(HWND Wnd, EditState& S, int X, int Y) {
  DCFont f(Wnd, S);
  String text = WindowText(Wnd);
  Shown shown(Wnd, S, text);
  auto lines = Layout(Wnd, S, text, f.dc);
  RECT fr = FormatRect(Wnd, S);
  int h = std::max(1, LineHeight(f.dc));
  int line = Multi(Wnd) ? std::clamp(S.topLine + (Y - fr.top) / h, 0, static_cast<int>(lines.size()) - 1) : 0;
  if (Y < fr.top && Multi(Wnd)) line = std::max(0, S.topLine - 1);
  const Line& l = lines[static_cast<std::size_t>(line)];
  int x = X - LineLeft(Wnd, S, fr, TextWidth(f.dc, shown.c_str() + l.start, l.length));
  int best = l.start;
  for (int i = 0; i <= l.length; ++i) {
    int w = TextWidth(f.dc, shown.c_str() + l.start, i);
    int next = i < l.length ? TextWidth(f.dc, shown.c_str() + l.start, i + 1) : w;
    best = l.start + i;
    if (x < (w + next) / 2 || i == l.length) break;
  }
  return best;
}

void Paint(HWND Wnd, EditState& S, HDC DC) {
  RECT client;
  GetClientRect(Wnd, &client);
  bool readOnly = (StyleOf(Wnd) & ES_READONLY) != 0;
  bool enabled = IsWindowEnabled(Wnd);
  UINT ctl = readOnly || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  HBRUSH back = CtlColor(Wnd, DC, ctl, readOnly || !enabled ? COLOR_BTNFACE : COLOR_WINDOW, COLOR_WINDOWTEXT);
  COLORREF textColor = enabled ? GetTextColor(DC) : GetSysColor(COLOR_GRAYTEXT);
  FillRect(DC, &client, back);
  HGDIOBJ old = SelectObject(DC, S.font ? S.font : DefaultFont());
  String text = WindowText(Wnd);
  Shown shown(Wnd, S, text);
  auto lines = Layout(Wnd, S, text, DC);
  RECT fr = FormatRect(Wnd, S);
  int h = LineHeight(DC);
  int selFrom = std::min(S.anchor, S.caret), selTo = std::max(S.anchor, S.caret);
  bool showSel = S.focused || (StyleOf(Wnd) & ES_NOHIDESEL);
  SaveDC(DC);
  IntersectClipRect(DC, fr.left, fr.top, fr.right, fr.bottom);
  SetBkMode(DC, TRANSPARENT);
  int first = Multi(Wnd) ? S.topLine : 0;
  if (text.empty() && !S.cue.empty() && (!S.focused || S.cueFocused)) {
    SetTextColor(DC, GetSysColor(COLOR_GRAYTEXT));
    int length = static_cast<int>(S.cue.size());
    TextOutW(DC, LineLeft(Wnd, S, fr, TextWidth(DC, S.cue.c_str(), length)), fr.top, S.cue.c_str(), length);
  }
  for (int i = first; i < static_cast<int>(lines.size()); ++i) {
    int y = fr.top + (i - first) * h;
    if (y >= fr.bottom) break;
    const Line& l = lines[static_cast<std::size_t>(i)];
    const Char* s = shown.c_str() + l.start;
    int x = LineLeft(Wnd, S, fr, TextWidth(DC, s, l.length));
    SetTextColor(DC, textColor);
    TextOutW(DC, x, y, s, l.length);
    int a = std::max(selFrom, l.start), b = std::min(selTo, l.start + l.length);
    if (showSel && a < b) {
      int x0 = x + TextWidth(DC, s, a - l.start);
      RECT sr{x0, y, x0 + TextWidth(DC, shown.c_str() + a, b - a), y + h};
      FillRect(DC, &sr, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(DC, GetSysColor(COLOR_HIGHLIGHTTEXT));
      TextOutW(DC, x0, y, shown.c_str() + a, b - a);
    }
    if (S.focused && LineOf(lines, S.caret) == i) {
      int cx = x + TextWidth(DC, s, S.caret - l.start);
      RECT cr{cx, y, cx + 1, y + h};
      FillRect(DC, &cr, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
  }
  RestoreDC(DC, -1);
  SelectObject(DC, old);
}

void Invalidate(HWND Wnd) {
  InvalidateRect(Wnd, nullptr, TRUE);
}

void SetSel(HWND Wnd, EditState& S, int Anchor, int Caret) {
  int n = TextLength(Wnd);
  Anchor = std::clamp(Anchor, 0, n);
  Caret = std::clamp(Caret, 0, n);
  const bool moved = Anchor != S.anchor || Caret != S.caret;
  if (moved) S.run = EditRun::None; // a moved caret ends the run
  S.anchor = Anchor;
  S.caret = Caret;
  // The same selection in the same view shows nothing new: no repaint.
  if (ScrollCaret(Wnd, S) || moved) Invalidate(Wnd);
}

// Replaces the selection with Text (limited, cased); returns whether anything changed. An undoable
// change starts a new undo step unless it goes on the run of the same kind of key at the caret.
bool ReplaceSel(HWND Wnd, EditState& S, String Text, bool Undoable, EditRun Run) {
  DWORD style = StyleOf(Wnd);
  if (style & ES_UPPERCASE) Text = AnsiUpperCase(Text);
  if (style & ES_LOWERCASE) Text = AnsiLowerCase(Text);
  if (!Multi(Wnd)) {
    auto cut = Text.find_first_of(u"\r\n");
    if (cut != String::npos) Text.resize(cut);
  }
  String text = WindowText(Wnd);
  int from = std::min(S.anchor, S.caret), to = std::max(S.anchor, S.caret);
  int room = S.limit - (static_cast<int>(text.size()) - (to - from));
  if (room < static_cast<int>(Text.size())) {
    Text.resize(static_cast<std::size_t>(std::max(0, room)));
    Notify(Wnd, EN_MAXTEXT);
  }
  if (Text.empty() && from == to) return false;
  if (Undoable && (Run == EditRun::None || Run != S.run || S.undoCaret < 0)) {
    S.undoText = text;
    S.undoCaret = S.caret;
  }
  S.run = Undoable ? Run : EditRun::None;
  text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), Text);
  StoreWindowText(Wnd, text);
  S.anchor = S.caret = from + static_cast<int>(Text.size());
  S.modified = true;
  ScrollCaret(Wnd, S);
  Invalidate(Wnd);
  Notify(Wnd, EN_UPDATE);
  Notify(Wnd, EN_CHANGE);
  return true;
}

// The position one step from the caret for a movement key.
int MoveCaret(HWND Wnd, EditState& S, WPARAM Key, bool Ctrl) {
  String text = WindowText(Wnd);
  int n = static_cast<int>(text.size());
  DCFont f(Wnd, S);
  auto lines = Layout(Wnd, S, text, f.dc);
  int line = LineOf(lines, S.caret);
  const Line& l = lines[static_cast<std::size_t>(line)];
  auto isCRLF = [&](int p) {
    return p >= 0 && p + 1 < n && text[static_cast<std::size_t>(p)] == u'\r' &&
           text[static_cast<std::size_t>(p) + 1] == u'\n';
  };
  if (Ctrl && (Key == VK_LEFT || Key == VK_RIGHT)) return WordStep(text, S.caret, Key == VK_RIGHT);
  switch (Key) {
  case VK_LEFT:
    if (S.caret == 0) return 0;
    return isCRLF(S.caret - 2) ? S.caret - 2 : S.caret - 1;
  case VK_RIGHT:
    if (S.caret >= n) return n;
    return isCRLF(S.caret) ? S.caret + 2 : S.caret + 1;
  case VK_HOME:
    return Ctrl ? 0 : l.start;
  case VK_END:
    return Ctrl ? n : l.start + l.length;
  case VK_UP:
  case VK_DOWN: {
    int target = line + (Key == VK_UP ? -1 : 1);
    if (target < 0 || target >= static_cast<int>(lines.size())) return S.caret;
    Shown shown(Wnd, S, text);
    int x = TextWidth(f.dc, shown.c_str() + l.start, S.caret - l.start);
    const Line& t = lines[static_cast<std::size_t>(target)];
    int best = t.start;
    for (int i = 0; i <= t.length; ++i) {
      best = t.start + i;
      if (TextWidth(f.dc, shown.c_str() + t.start, i) >= x) break;
    }
    return best;
  }
  default:
    return S.caret;
  }
}

LRESULT OnPaint(HWND Wnd, EditState& S, UINT, WPARAM WParam, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = WParam ? reinterpret_cast<HDC>(WParam) : BeginPaint(Wnd, &ps);
  Paint(Wnd, S, dc);
  if (!WParam) EndPaint(Wnd, &ps);
  return 0;
}

LRESULT OnSetText(HWND Wnd, EditState& S, UINT, WPARAM, LPARAM LParam) {
  String text = LParam ? String(reinterpret_cast<const Char*>(LParam)) : String();
  if (static_cast<int>(text.size()) > S.limit) text.resize(static_cast<std::size_t>(S.limit));
  StoreWindowText(Wnd, text);
  S.anchor = S.caret = 0;
  S.topLine = S.scrollX = 0;
  S.modified = false;
  S.undoCaret = -1;
  S.run = EditRun::None;
  ScrollCaret(Wnd, S);
  Invalidate(Wnd);
  Notify(Wnd, EN_UPDATE);
  Notify(Wnd, EN_CHANGE);
  return TRUE;
}

// The thread's caret as high as the font's text, at the caret.
void MakeCaret(HWND Wnd, EditState& S) {
  {
    DCFont f(Wnd, S);
    CreateCaret(Wnd, nullptr, 1, LineHeight(f.dc));
  }
  ScrollCaret(Wnd, S);
}

LRESULT OnSetFocus(HWND Wnd, EditState& S, UINT, WPARAM, LPARAM) {
  S.focused = true;
  MakeCaret(Wnd, S);
  Invalidate(Wnd);
  Notify(Wnd, EN_SETFOCUS);
  return 0;
}

LRESULT OnKillFocus(HWND Wnd, EditState& S, UINT, WPARAM, LPARAM) {
  S.focused = false;
  DestroyCaret();
  Invalidate(Wnd);
  Notify(Wnd, EN_KILLFOCUS);
  return 0;
}

// WM_LBUTTONDOWN and WM_LBUTTONDBLCLK
LRESULT OnLButtonDown(HWND Wnd, EditState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (GetFocus() != Wnd) SetFocus(Wnd);
  int p = HitTest(Wnd, S, GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam));
  bool shift = (WParam & MK_SHIFT) != 0;
  SetSel(Wnd, S, shift ? S.anchor : p, p);
  if (Msg == WM_LBUTTONDBLCLK) {
    String text = WindowText(Wnd);
    int a = p, b = p;
    while (a > 0 && text[static_cast<std::size_t>(a - 1)] > u' ')
      --a;
    while (b < static_cast<int>(text.size()) && text[static_cast<std::size_t>(b)] > u' ')
      ++b;
    SetSel(Wnd, S, a, b);
    return 0;
  }
  S.selecting = true;
  SetCapture(Wnd);
  return 0;
}

LRESULT OnKeyDown(HWND Wnd, EditState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  switch (WParam) {
  case VK_LEFT:
  case VK_RIGHT:
  case VK_HOME:
  case VK_END:
  case VK_UP:
  case VK_DOWN: {
    int from = std::min(S.anchor, S.caret), to = std::max(S.anchor, S.caret);
    int p;
    if (!shift && !ctrl && from != to && (WParam == VK_LEFT || WParam == VK_RIGHT))
      p = WParam == VK_LEFT ? from : to;
    else
      p = MoveCaret(Wnd, S, WParam, ctrl);
    SetSel(Wnd, S, shift ? S.anchor : p, p);
    return 0;
  }
  case VK_DELETE:
    if (StyleOf(Wnd) & ES_READONLY) return 0;
    if (S.anchor == S.caret) S.anchor = MoveCaret(Wnd, S, VK_RIGHT, false); // the caret stays for undo
    if (shift)
      SendMessageW(Wnd, WM_CUT, 0, 0);
    else
      ReplaceSel(Wnd, S, String(), true, EditRun::Delete);
    return 0;
  case VK_INSERT:
    if (ctrl) SendMessageW(Wnd, WM_COPY, 0, 0);
    if (shift) SendMessageW(Wnd, WM_PASTE, 0, 0);
    return 0;
  case VK_PRIOR:
  case VK_NEXT:
    if (Multi(Wnd)) SendMessageW(Wnd, WM_VSCROLL, WParam == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
    return 0;
  default:
    // Keys an edit has no use for (F1 asks for help) get the default handling.
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
}

LRESULT OnChar(HWND Wnd, EditState& S, UINT, WPARAM WParam, LPARAM) {
  Char c = static_cast<Char>(WParam);
  bool readOnly = (StyleOf(Wnd) & ES_READONLY) != 0;
  switch (c) {
  case 1: // Ctrl+A
    SetSel(Wnd, S, 0, TextLength(Wnd));
    return 0;
  case 3: // Ctrl+C
    SendMessageW(Wnd, WM_COPY, 0, 0);
    return 0;
  case 22: // Ctrl+V
    SendMessageW(Wnd, WM_PASTE, 0, 0);
    return 0;
  case 24: // Ctrl+X
    SendMessageW(Wnd, WM_CUT, 0, 0);
    return 0;
  case 26: // Ctrl+Z
    if (!readOnly) SendMessageW(Wnd, EM_UNDO, 0, 0);
    return 0;
  case 8:
    if (readOnly) return 0;
    if (S.anchor == S.caret) S.anchor = MoveCaret(Wnd, S, VK_LEFT, false);
    ReplaceSel(Wnd, S, String(), true, EditRun::Backspace);
    return 0;
  case u'\r':
    if (!readOnly && Multi(Wnd)) ReplaceSel(Wnd, S, u"\r\n", true, EditRun::Typing);
    return 0;
  case u'\t':
    if (!readOnly && Multi(Wnd)) ReplaceSel(Wnd, S, u"\t", true, EditRun::Typing);
    return 0;
  default:
    if (c < u' ' || c == 0x7F || readOnly) return 0; // 0x7F: Ctrl+Backspace
    if ((StyleOf(Wnd) & ES_NUMBER) && (c < u'0' || c > u'9')) {
      MessageBeep(0);
      return 0;
    }
    ReplaceSel(Wnd, S, String(1, c), true, EditRun::Typing);
    return 0;
  }
}

LRESULT OnVScroll(HWND Wnd, EditState& S, UINT, WPARAM WParam, LPARAM) {
  if (!Multi(Wnd)) return 0;
  DCFont f(Wnd, S);
  auto lines = Layout(Wnd, S, WindowText(Wnd), f.dc);
  int visible = VisibleLines(Wnd, S, f.dc);
  int top = S.topLine;
  switch (LOWORD(WParam)) {
  case SB_LINEUP:
    --top;
    break;
  case SB_LINEDOWN:
    ++top;
    break;
  case SB_PAGEUP:
    top -= visible;
    break;
  case SB_PAGEDOWN:
    top += visible;
    break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION:
    top = HIWORD(WParam);
    break;
  case SB_TOP:
    top = 0;
    break;
  case SB_BOTTOM:
    top = static_cast<int>(lines.size());
    break;
  default:
    break;
  }
  S.topLine = std::clamp(top, 0, std::max(0, static_cast<int>(lines.size()) - visible));
  UpdateScrollBar(Wnd, S, lines, f.dc);
  Invalidate(Wnd);
  return 0;
}

// WM_COPY and WM_CUT
LRESULT OnCopy(HWND Wnd, EditState& S, UINT Msg, WPARAM, LPARAM) {
  if (S.password || (Msg == WM_CUT && (StyleOf(Wnd) & ES_READONLY))) return 0;
  int from = std::min(S.anchor, S.caret), to = std::max(S.anchor, S.caret);
  if (from == to) return 0;
  PutClipboardText(
      Wnd, WindowText(Wnd).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
  if (Msg == WM_CUT) ReplaceSel(Wnd, S, String(), true, EditRun::None);
  return 0;
}

// WM_UNDO and EM_UNDO
LRESULT OnUndo(HWND Wnd, EditState& S, UINT, WPARAM, LPARAM) {
  if (S.undoCaret < 0) return FALSE;
  String redo = WindowText(Wnd);
  int redoCaret = S.caret;
  StoreWindowText(Wnd, S.undoText);
  S.anchor = S.caret = std::min(S.undoCaret, static_cast<int>(S.undoText.size()));
  S.undoText = redo;
  S.undoCaret = redoCaret;
  S.run = EditRun::None;
  S.modified = true;
  ScrollCaret(Wnd, S);
  Invalidate(Wnd);
  Notify(Wnd, EN_CHANGE);
  return TRUE;
}

LRESULT OnGetSel(HWND, EditState& S, UINT, WPARAM WParam, LPARAM LParam) {
  DWORD from = static_cast<DWORD>(std::min(S.anchor, S.caret)),
        to = static_cast<DWORD>(std::max(S.anchor, S.caret));
  if (WParam) *reinterpret_cast<DWORD*>(WParam) = from;
  if (LParam) *reinterpret_cast<DWORD*>(LParam) = to;
  return MAKELRESULT(static_cast<int>(std::min<DWORD>(from, 0xFFFF)),
                     static_cast<int>(std::min<DWORD>(to, 0xFFFF)));
}

LRESULT OnSetSel(HWND Wnd, EditState& S, UINT, WPARAM WParam, LPARAM LParam) {
  int n = TextLength(Wnd);
  int a = static_cast<int>(static_cast<std::intptr_t>(WParam)), b = static_cast<int>(LParam);
  if (a == -1) {
    SetSel(Wnd, S, S.caret, S.caret);
    return 0;
  }
  if (b == -1) b = n;
  if (a < 0) a = n;
  SetSel(Wnd, S, a, b);
  return 0;
}

// EM_SETRECT and EM_SETRECTNP
LRESULT OnSetRect(HWND Wnd, EditState& S, UINT Msg, WPARAM, LPARAM LParam) {
  if (LParam) {
    S.rect = *reinterpret_cast<const RECT*>(LParam);
    S.hasRect = true;
  } else {
    S.hasRect = false;
  }
  if (Msg == EM_SETRECT) Invalidate(Wnd);
  return 0;
}

// EM_GETLINECOUNT, EM_LINEINDEX, EM_LINELENGTH, EM_LINEFROMCHAR, EM_GETLINE, EM_LINESCROLL and
// EM_GETFIRSTVISIBLELINE
LRESULT OnLineQuery(HWND Wnd, EditState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  DCFont f(Wnd, S);
  String text = WindowText(Wnd);
  auto lines = Layout(Wnd, S, text, f.dc);
  int count = static_cast<int>(lines.size());
  int caretLine = LineOf(lines, S.caret);
  switch (Msg) {
  case EM_GETLINECOUNT:
    return count;
  case EM_LINEINDEX: {
    int line = static_cast<int>(static_cast<std::intptr_t>(WParam));
    if (line == -1) line = caretLine;
    return line >= 0 && line < count ? lines[static_cast<std::size_t>(line)].start : -1;
  }
  case EM_LINELENGTH: {
    int pos = static_cast<int>(static_cast<std::intptr_t>(WParam));
    return lines[static_cast<std::size_t>(pos < 0 ? caretLine : LineOf(lines, pos))].length;
  }
  case EM_LINEFROMCHAR: {
    int pos = static_cast<int>(static_cast<std::intptr_t>(WParam));
    return pos < 0 ? caretLine : LineOf(lines, pos);
  }
  case EM_GETLINE: {
    int line = static_cast<int>(WParam);
    if (line < 0 || line >= count || !LParam) return 0;
    auto* buf = reinterpret_cast<Char*>(LParam);
    int max = *reinterpret_cast<WORD*>(buf);
    const Line& l = lines[static_cast<std::size_t>(line)];
    int n = std::min(max, l.length);
    std::copy_n(text.begin() + l.start, n, buf);
    return n;
  }
  case EM_LINESCROLL:
    S.topLine = std::clamp(S.topLine + static_cast<int>(LParam), 0, std::max(0, count - 1));
    UpdateScrollBar(Wnd, S, lines, f.dc);
    Invalidate(Wnd);
    return TRUE;
  default:
    return Multi(Wnd) ? S.topLine : 0;
  }
}

// EM_POSFROMCHAR and EM_CHARFROMPOS
LRESULT OnPosition(HWND Wnd, EditState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  DCFont f(Wnd, S);
  String text = WindowText(Wnd);
  if (Msg == EM_POSFROMCHAR) {
    auto index = static_cast<std::size_t>(WParam);
    if (index >= text.size()) return -1;
    POINT p = PosOf(Wnd, S, text, Layout(Wnd, S, text, f.dc), static_cast<int>(index), f.dc);
    return MAKELRESULT(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
  }
  int pos = HitTest(Wnd, S, GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam));
  return MAKELRESULT(pos, LineOf(Layout(Wnd, S, text, f.dc), pos));
}

// EM_SETCUEBANNER and EM_GETCUEBANNER
LRESULT OnCueBanner(HWND Wnd, EditState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == EM_GETCUEBANNER) {
    int size = static_cast<int>(LParam);
    if (!WParam || size <= static_cast<int>(S.cue.size())) return FALSE;
    CopyText(S.cue, static_cast<WPARAM>(size), static_cast<LPARAM>(WParam));
    return TRUE;
  }
  S.cue = LParam ? String(reinterpret_cast<const Char*>(LParam)) : String();
  S.cueFocused = WParam != 0;
  Invalidate(Wnd);
  return TRUE;
}

// The standard context menu at the screen point (the caret for the keyboard's (-1, -1)): each item
// greyed when it cannot act; the chosen one is carried out.
LRESULT OnContextMenu(HWND Wnd, EditState& S, UINT, WPARAM, LPARAM LParam) {
  if (GetFocus() != Wnd) SetFocus(Wnd);
  POINT at{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
  if (at.x == -1 && at.y == -1) {
    GetCaretPos(&at);
    ClientToScreen(Wnd, &at);
  }
  int length = TextLength(Wnd);
  bool readOnly = (StyleOf(Wnd) & ES_READONLY) != 0;
  bool selection = S.anchor != S.caret;
  bool all = std::min(S.anchor, S.caret) == 0 && std::max(S.anchor, S.caret) == length;
  constexpr UINT kSelectAll = 0xB1; // EM_SETSEL's number, as the command of Select All
  const struct {
    UINT command;
    const Char* text;
    bool enabled;
  } kItems[] = {
      {WM_UNDO, u"&Undo", !readOnly && S.undoCaret >= 0},
      {0, nullptr, false},
      {WM_CUT, u"Cu&t", !readOnly && selection && !S.password},
      {WM_COPY, u"&Copy", selection && !S.password},
      {WM_PASTE, u"&Paste", !readOnly && IsClipboardFormatAvailable(CF_UNICODETEXT)},
      {WM_CLEAR, u"&Delete", !readOnly && selection},
      {0, nullptr, false},
      {kSelectAll, u"Select &All", length > 0 && !all},
  };
  HMENU menu = CreatePopupMenu();
  for (const auto& item : kItems)
    AppendMenuW(menu, item.text ? MF_STRING | (item.enabled ? 0u : MF_GRAYED) : MF_SEPARATOR, item.command,
                item.text);
  UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Wnd, nullptr));
  DestroyMenu(menu);
  if (chosen == kSelectAll)
    SetSel(Wnd, S, 0, length);
  else if (chosen)
    SendMessageW(Wnd, chosen, 0, 0);
  return 0;
}

LRESULT EditProc(HWND Wnd, EditState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_PAINT:
    return OnPaint(Wnd, S, Msg, WParam, LParam);
  case WM_PRINTCLIENT:
    Paint(Wnd, S, reinterpret_cast<HDC>(WParam));
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case WM_NCCALCSIZE:
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  case WM_SETFONT:
    S.font = reinterpret_cast<HFONT>(WParam);
    if (S.focused) MakeCaret(Wnd, S);
    if (LParam) Invalidate(Wnd);
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(S.font);
  case WM_CREATE:
    if (StyleOf(Wnd) & ES_PASSWORD) S.password = u'*'; // made a password edit: stars until told otherwise
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  case WM_SETTEXT:
    return OnSetText(Wnd, S, Msg, WParam, LParam);
  case WM_SIZE:
    ScrollCaret(Wnd, S);
    return 0;
  case WM_ENABLE:
    Invalidate(Wnd);
    return 0;
  case WM_GETDLGCODE: {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (Multi(Wnd)) code |= DLGC_WANTALLKEYS;
    return code;
  }
  case WM_SETFOCUS:
    return OnSetFocus(Wnd, S, Msg, WParam, LParam);
  case WM_KILLFOCUS:
    return OnKillFocus(Wnd, S, Msg, WParam, LParam);
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    return OnLButtonDown(Wnd, S, Msg, WParam, LParam);
  case WM_MOUSEMOVE:
    if (S.selecting) SetSel(Wnd, S, S.anchor, HitTest(Wnd, S, GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)));
    return 0;
  case WM_LBUTTONUP:
    if (S.selecting) {
      S.selecting = false;
      ReleaseCapture();
    }
    return 0;
  case WM_KEYDOWN:
    return OnKeyDown(Wnd, S, Msg, WParam, LParam);
  case WM_CHAR:
    return OnChar(Wnd, S, Msg, WParam, LParam);
  case WM_VSCROLL:
    return OnVScroll(Wnd, S, Msg, WParam, LParam);
  case WM_MOUSEWHEEL: {
    // Three lines per whole notch, as the list box.
    const int notches = KxTakeWheelNotches(S.wheelDelta, GET_WHEEL_DELTA_WPARAM(WParam));
    if (Multi(Wnd))
      for (int i = 0; i < 3 * std::abs(notches); ++i)
        SendMessageW(Wnd, WM_VSCROLL, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return 0;
  }
  case WM_COPY:
  case WM_CUT:
    return OnCopy(Wnd, S, Msg, WParam, LParam);
  case WM_PASTE:
    if (!(StyleOf(Wnd) & ES_READONLY)) ReplaceSel(Wnd, S, GetClipboardText(Wnd), true, EditRun::None);
    return 0;
  case WM_CLEAR:
    if (!(StyleOf(Wnd) & ES_READONLY)) ReplaceSel(Wnd, S, String(), true, EditRun::None);
    return 0;
  case WM_UNDO:
  case EM_UNDO:
    return OnUndo(Wnd, S, Msg, WParam, LParam);
  case EM_CANUNDO:
    return S.undoCaret >= 0;
  case EM_EMPTYUNDOBUFFER:
    S.undoCaret = -1;
    S.run = EditRun::None;
    return 0;
  case EM_GETSEL:
    return OnGetSel(Wnd, S, Msg, WParam, LParam);
  case EM_SETSEL:
    return OnSetSel(Wnd, S, Msg, WParam, LParam);
  case EM_REPLACESEL:
    ReplaceSel(Wnd, S, LParam ? String(reinterpret_cast<const Char*>(LParam)) : String(), WParam != 0,
               EditRun::None);
    return 0;
  case EM_GETMODIFY:
    return S.modified;
  case EM_SETMODIFY:
    S.modified = WParam != 0;
    return 0;
  case EM_LIMITTEXT:
    S.limit = WParam == 0 ? 0x7FFFFFFE : static_cast<int>(WParam);
    return 0;
  case EM_GETLIMITTEXT:
    return S.limit;
  case EM_SETREADONLY:
    SetStyleBit(Wnd, ES_READONLY, WParam != 0);
    Invalidate(Wnd);
    return TRUE;
  case EM_SETPASSWORDCHAR:
    S.password = static_cast<Char>(WParam);
    SetStyleBit(Wnd, ES_PASSWORD, WParam != 0);
    Invalidate(Wnd);
    return 0;
  case EM_GETPASSWORDCHAR:
    return S.password;
  case EM_SETMARGINS:
    if (WParam & EC_LEFTMARGIN) S.leftMargin = LOWORD(static_cast<DWORD_PTR>(LParam));
    if (WParam & EC_RIGHTMARGIN) S.rightMargin = HIWORD(static_cast<DWORD_PTR>(LParam));
    Invalidate(Wnd);
    return 0;
  case EM_GETMARGINS:
    return MAKELRESULT(S.leftMargin, S.rightMargin);
  case EM_SETRECT:
  case EM_SETRECTNP:
    return OnSetRect(Wnd, S, Msg, WParam, LParam);
  case EM_GETRECT:
    if (LParam) *reinterpret_cast<RECT*>(LParam) = FormatRect(Wnd, S);
    return 0;
  case EM_GETLINECOUNT:
  case EM_LINEINDEX:
  case EM_LINELENGTH:
  case EM_LINEFROMCHAR:
  case EM_GETLINE:
  case EM_LINESCROLL:
  case EM_GETFIRSTVISIBLELINE:
    return OnLineQuery(Wnd, S, Msg, WParam, LParam);
  case EM_SCROLLCARET:
    if (ScrollCaret(Wnd, S)) Invalidate(Wnd);
    return TRUE;
  case EM_POSFROMCHAR:
  case EM_CHARFROMPOS:
    return OnPosition(Wnd, S, Msg, WParam, LParam);
  case EM_SETCUEBANNER:
  case EM_GETCUEBANNER:
    return OnCueBanner(Wnd, S, Msg, WParam, LParam);
  case WM_RBUTTONUP: {
    POINT p{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
    ClientToScreen(Wnd, &p);
    SendMessageW(Wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Wnd), MAKELPARAM(p.x, p.y));
    return 0;
  }
  case WM_CONTEXTMENU:
    return OnContextMenu(Wnd, S, Msg, WParam, LParam);
  default:
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
}

LRESULT EditWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return WithState<EditState>(Wnd, Msg, WParam, LParam, EditProc);
}

} // namespace

void RegisterEditClass() {
  RegisterStdClass(WC_EDIT, EditWndProc, CS_DBLCLKS, IDC_IBEAM);
}

} // namespace kxstd
