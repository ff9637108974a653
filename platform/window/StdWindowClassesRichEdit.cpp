// The "RICHEDIT50W" window class over the edit class (which keeps typing, the caret and plain drawing):
// the rich-text reader, the per-window formatting and the formatter that lays text out on any device
// context.
#include <algorithm>
#include <limits>
#include <map>
#include <mutex>

#include "platform/window/RichEdit.h"
#include "platform/window/StdWindowClassesInternal.h"

// --- the reader ------------------------------------------------------------------------------------

namespace {

struct CharFormat {
  DWORD Effects = 0; // CFE_BOLD, CFE_ITALIC, CFE_UNDERLINE, CFE_STRIKEOUT
  int Size = 0;      // points
  COLORREF Color = CLR_NONE;
  String Name;
  bool operator==(const CharFormat& O) const {
    return Effects == O.Effects && Size == O.Size && Color == O.Color && Name == O.Name;
  }
};

// The effect bits a style word sets.
void SetEffect(CharFormat& F, DWORD Bit, bool On) {
  F.Effects = On ? (F.Effects | Bit) : (F.Effects & ~Bit);
}

// Destinations whose text is not part of the document.
bool SkippedDestination(const std::string& Word) {
  static const char* const kSkipped[] = {"stylesheet", "info",        "pict",      "header",
                                         "footer",     "object",      "listtable", "listoverridetable",
                                         "rsidtbl",    "generator",   "themedata", "colorschememapping",
                                         "datastore",  "latentstyles"};
  return std::any_of(std::begin(kSkipped), std::end(kSkipped), [&](const char* S) { return Word == S; });
}

// Code page 1252's characters 0x80 .. 0x9F.
char16_t Cp1252(int Byte) {
  static const char16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  return Byte >= 0x80 && Byte < 0xA0 ? kHigh[Byte - 0x80] : static_cast<char16_t>(Byte);
}

class RtfReader {
 public:
  RtfReader(const String& Rtf, String& Text, std::vector<KxRichRun>& Runs) : S(Rtf), Out(Text), R(Runs) {}
  void Run() {
    while (P < S.size()) {
      char16_t c = S[P];
      if (c == u'{') {
        ++P;
        Stack.push_back(State);
        State.Skip = State.Skip; // a group starts with its parent's state
        GroupStart = true;
      } else if (c == u'}') {
        ++P;
        EndGroup();
      } else if (c == u'\\') {
        ++P;
        ControlWord();
      } else if (c == u'\r' || c == u'\n') {
        ++P;
      } else {
        ++P;
        Char(c);
      }
    }
  }

 private:
  enum Dest { dText, dFonts, dColors, dSkip };
  struct GroupState {
    CharFormat Format;
    Dest Dst = dText;
    bool Skip = false;
    int FontNo = -1; // in the font table: the font being named
  };

  void EndGroup() {
    if (State.Dst == dFonts && State.FontNo >= 0 && !FontName.empty()) {
      while (!FontName.empty() && (FontName.back() == u';' || FontName.back() == u' '))
        FontName.pop_back();
      Fonts[State.FontNo] = FontName;
    }
    FontName.clear();
    if (!Stack.empty()) {
      State = Stack.back();
      Stack.pop_back();
    }
    GroupStart = false;
  }

  void ControlWord() {
    if (P >= S.size()) return;
    char16_t c = S[P];
    if (c == u'\\' || c == u'{' || c == u'}') {
      ++P;
      Char(c);
      return;
    }
    if (c == u'\'') { // \'hh
      int v = 0;
      for (int i = 0; i < 2 && P + 1 < S.size(); ++i) {
        char16_t h = S[++P];
        v = v * 16 + (h >= u'a' ? h - u'a' + 10 : h >= u'A' ? h - u'A' + 10 : h - u'0');
      }
      ++P;
      Char(Cp1252(v));
      return;
    }
    if (c == u'*') { // an optional destination: skipped
      ++P;
      State.Dst = dSkip;
      return;
    }
    if (c == u'\r' || c == u'\n') { // a paragraph break written as "\" and a line end
      ++P;
      Char(u'\r');
      return;
    }
    std::string word;
    while (P < S.size() && ((S[P] >= u'a' && S[P] <= u'z') || (S[P] >= u'A' && S[P] <= u'Z')))
      word += static_cast<char>(S[P++]);
    if (word.empty()) { // another symbol: \~ \- \_
      ++P;
      if (c == u'~') Char(u' ');
      if (c == u'_') Char(u'-');
      return;
    }
    bool hasNum = false, neg = false;
    int num = 0;
    if (P < S.size() && S[P] == u'-') {
      neg = true;
      ++P;
    }
    // A parameter runs to its last digit; beyond nine digits it stays at the largest value taken.
    while (P < S.size() && S[P] >= u'0' && S[P] <= u'9') {
      if (num < 100000000) num = num * 10 + (S[P] - u'0');
      ++P;
      hasNum = true;
    }
    if (neg) num = -num;
    if (P < S.size() && S[P] == u' ') ++P;
    Word(word, hasNum, num);
    GroupStart = false;
  }

  void Word(const std::string& W, bool HasNum, int Num) {
    bool on = !HasNum || Num != 0;
    CharFormat& f = State.Format;
    if (W == "fonttbl") {
      State.Dst = dFonts;
    } else if (W == "colortbl") {
      State.Dst = dColors;
      Colors.clear();
    } else if (GroupStart && SkippedDestination(W)) {
      State.Dst = dSkip;
    } else if (State.Dst == dColors) {
      if (W == "red") Red = Num;
      if (W == "green") Green = Num;
      if (W == "blue") Blue = Num;
    } else if (W == "f") {
      if (State.Dst == dFonts)
        State.FontNo = Num;
      else
        f.Name = Fonts.count(Num) ? Fonts[Num] : String();
    } else if (W == "b") {
      SetEffect(f, CFE_BOLD, on);
    } else if (W == "i") {
      SetEffect(f, CFE_ITALIC, on);
    } else if (W == "ul") {
      SetEffect(f, CFE_UNDERLINE, on);
    } else if (W == "ulnone") {
      SetEffect(f, CFE_UNDERLINE, false);
    } else if (W == "strike") {
      SetEffect(f, CFE_STRIKEOUT, on);
    } else if (W == "fs") {
      f.Size = HasNum ? Num / 2 : 0;
    } else if (W == "cf") {
      f.Color =
          Num > 0 && Num < static_cast<int>(Colors.size()) ? Colors[static_cast<std::size_t>(Num)] : CLR_NONE;
    } else if (W == "plain") {
      f = CharFormat();
    } else if (W == "par" || W == "line") {
      Char(u'\r');
    } else if (W == "tab") {
      Char(u'\t');
    } else if (W == "u") {
      Char(static_cast<char16_t>(Num < 0 ? Num + 65536 : Num));
      // The replacement character that follows (\uc1).
      if (P < S.size() && S[P] != u'\\' && S[P] != u'{' && S[P] != u'}') ++P;
    }
  }

  void Char(char16_t C) {
    switch (State.Dst) {
    case dSkip:
      return;
    case dFonts:
      FontName += C;
      return;
    case dColors:
      if (C == u';') {
        // An entry without components is the automatic colour; a missing component is 0 and one
        // out of range is held at 255.
        auto channel = [](Integer V) { return static_cast<BYTE>(std::clamp<Integer>(V, 0, 255)); };
        Colors.push_back(Red < 0 && Green < 0 && Blue < 0 ? CLR_NONE
                                                          : RGB(channel(Red), channel(Green), channel(Blue)));
        Red = Green = Blue = -1;
      }
      return;
    case dText:
      break;
    }
    if (R.empty() || !(Last == State.Format)) {
      R.push_back(KxRichRun{static_cast<int>(Out.size()), 0, State.Format.Effects, State.Format.Size,
                            State.Format.Color, State.Format.Name});
      Last = State.Format;
    }
    Out += C;
    ++R.back().Length;
  }

  const String& S;
  String& Out;
  std::vector<KxRichRun>& R;
  std::size_t P = 0;
  GroupState State;
  std::vector<GroupState> Stack;
  bool GroupStart = false;
  std::map<int, String> Fonts;
  String FontName;
  std::vector<COLORREF> Colors;
  int Red = -1, Green = -1, Blue = -1;
  CharFormat Last;
};

// The text with one character per paragraph break (CR), from text with CR LF or LF breaks.
String OneCharBreaks(const String& Text) {
  String out;
  out.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
    out += Text[i] == u'\n' ? u'\r' : Text[i];
  }
  return out;
}

String CrLfBreaks(const String& Text) {
  String out;
  for (char16_t c : Text)
    out += c == u'\r' ? String(u"\r\n") : String(1, c);
  return out;
}

} // namespace

String KxRichTextToPlain(const String& Rtf, std::vector<KxRichRun>* Runs) {
  String text;
  std::vector<KxRichRun> runs;
  RtfReader(Rtf, text, runs).Run();
  // A last paragraph mark ends the document without starting an empty paragraph.
  if (!text.empty() && text.back() == u'\r') {
    text.pop_back();
    if (--runs.back().Length == 0) runs.pop_back();
  }
  if (Runs) *Runs = std::move(runs);
  return CrLfBreaks(text);
}

// --- the window class ------------------------------------------------------------------------------

namespace {

struct RichData {
  String Text; // one character per paragraph break
  std::vector<KxRichRun> Runs;
  bool PlainMode = false;
  DWORD EventMask = 0;
  CharFormat Default{0, 8, CLR_DEFAULT, u"Tahoma"}; // CLR_DEFAULT: the window text colour
  int Scroll = 0;                                   // pixels scrolled while the window draws formatted text
  // What the scroll bar was last set to: setting it repaints, so only a change sets it again.
  int BarPos = -1, BarPage = -1, BarContent = -1;
};

std::mutex gRichLock;
std::map<HWND, RichData> gRich;
WNDPROC gEditProc = nullptr;

RichData& DataOf(HWND H) {
  std::lock_guard<std::mutex> g(gRichLock);
  return gRich[H];
}

String WindowText(HWND H) {
  int n = static_cast<int>(CallWindowProcW(gEditProc, H, WM_GETTEXTLENGTH, 0, 0));
  String s(static_cast<std::size_t>(n) + 1, u'\0');
  n = static_cast<int>(
      CallWindowProcW(gEditProc, H, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data())));
  s.resize(static_cast<std::size_t>(std::max(0, n)));
  return s;
}

// The data with its text as the edit control holds it now (typing drops the formatting).
RichData& Current(HWND H) {
  RichData& d = DataOf(H);
  String now = OneCharBreaks(WindowText(H));
  if (now != d.Text) {
    d.Text = now;
    d.Runs.clear();
  }
  return d;
}

HFONT MakeFont(HDC DC, const CharFormat& F) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(F.Size, GetDeviceCaps(DC, LOGPIXELSY), 72);
  lf.lfWeight = (F.Effects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (F.Effects & CFE_ITALIC) != 0;
  lf.lfUnderline = (F.Effects & CFE_UNDERLINE) != 0;
  lf.lfStrikeOut = (F.Effects & CFE_STRIKEOUT) != 0;
  std::copy_n(F.Name.begin(), std::min<std::size_t>(F.Name.size(), 31), lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

// A piece of one line in one format.
struct Piece {
  int Start, Length, X, Width;
  CharFormat Format;
};
struct Line {
  std::vector<Piece> Pieces;
  int Height = 0, Ascent = 0;
  int End = 0; // the first character of the next line
};

// Lays out the characters from First up to Last within Width pixels of DC, line by line.
class Formatter {
 public:
  Formatter(HDC DC, const RichData& D) : Dc(DC), Data(D) {}
  ~Formatter() {
    for (auto& [key, font] : Fonts)
      DeleteObject(font.Handle);
  }

  // The next line from Start; Start == Last gives an empty line.
  Line NextLine(int Start, int Last, int Width) {
    Line line;
    int x = 0, i = Start, breakAt = -1;
    while (i < Last && Data.Text[static_cast<std::size_t>(i)] != u'\r') {
      int w = CharWidth(i);
      if (x + w > Width && i > Start) {
        if (breakAt > Start) i = breakAt; // wrap after the last space
        break;
      }
      if (Data.Text[static_cast<std::size_t>(i)] == u' ') breakAt = i + 1;
      x += w;
      ++i;
    }
    int end = i;
    line.End = end < Last && Data.Text[static_cast<std::size_t>(end)] == u'\r' ? end + 1 : end;
    // Pieces of one format.
    x = 0;
    for (int k = Start; k < end;) {
      CharFormat f = FormatAt(k);
      int j = std::min(end, FormatEnd);
      while (j < end && FormatAt(j) == f)
        j = std::min(end, FormatEnd);
      Select(f);
      String s = Data.Text.substr(static_cast<std::size_t>(k), static_cast<std::size_t>(j - k));
      SIZE size{};
      GetTextExtentPoint32W(Dc, s.c_str(), static_cast<int>(s.size()), &size);
      line.Pieces.push_back(Piece{k, j - k, x, size.cx, f});
      x += size.cx;
      k = j;
    }
    // The height of the line's fonts (the format at the start for an empty line).
    std::vector<CharFormat> formats;
    for (const Piece& p : line.Pieces)
      formats.push_back(p.Format);
    if (formats.empty()) formats.push_back(FormatAt(Start));
    int descent = 0;
    for (const CharFormat& f : formats) {
      Select(f);
      line.Ascent = std::max<int>(line.Ascent, Font->Metrics.tmAscent);
      descent = std::max<int>(descent, Font->Metrics.tmDescent);
    }
    line.Height = line.Ascent + descent;
    return line;
  }

  void Draw(const Line& L, int Left, int Top) {
    int mode = SetBkMode(Dc, TRANSPARENT);
    COLORREF color = GetTextColor(Dc);
    for (const Piece& p : L.Pieces) {
      Select(p.Format);
      SetTextColor(Dc, p.Format.Color == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : p.Format.Color);
      String s = Data.Text.substr(static_cast<std::size_t>(p.Start), static_cast<std::size_t>(p.Length));
      TextOutW(Dc, Left + p.X, Top + L.Ascent - Font->Metrics.tmAscent, s.c_str(),
               static_cast<int>(s.size()));
    }
    SetTextColor(Dc, color);
    SetBkMode(Dc, mode);
  }

 private:
  // A font made for one format, with its metrics and the widths of the characters measured in it.
  struct FontOf {
    HFONT Handle = nullptr;
    TEXTMETRICW Metrics{};
    std::map<char16_t, int> Widths;
  };

  // The format of the character at I: the first run that holds it over the default. Runs are looked
  // at again only once I leaves the stretch between the nearest run edges around the last I asked.
  const CharFormat& FormatAt(int I) {
    if (I >= FormatStart && I < FormatEnd) return Format;
    Format = Data.Default;
    FormatStart = std::numeric_limits<int>::min();
    FormatEnd = std::numeric_limits<int>::max();
    bool found = false;
    for (const KxRichRun& r : Data.Runs) {
      const int start = r.Start, end = r.Start + r.Length;
      for (int edge : {start, end}) {
        if (edge <= I)
          FormatStart = std::max(FormatStart, edge);
        else
          FormatEnd = std::min(FormatEnd, edge);
      }
      if (found || I < start || I >= end) continue;
      found = true;
      Format.Effects = r.Effects;
      if (r.Size > 0) Format.Size = r.Size;
      if (r.Color != CLR_NONE) Format.Color = r.Color;
      if (!r.Face.empty()) Format.Name = r.Face;
    }
    return Format;
  }
  int CharWidth(int I) {
    Select(FormatAt(I));
    const char16_t c = Data.Text[static_cast<std::size_t>(I)];
    auto at = Font->Widths.find(c);
    if (at != Font->Widths.end()) return at->second;
    SIZE size{};
    GetTextExtentPoint32W(Dc, &c, 1, &size);
    Font->Widths.emplace(c, size.cx);
    return size.cx;
  }
  void Select(const CharFormat& F) {
    if (Font && F == Selected) return;
    String key = F.Name + u"|" + IntToStr(F.Size) + u"|" + ((F.Effects & CFE_BOLD) ? u"b" : u"") +
                 ((F.Effects & CFE_ITALIC) ? u"i" : u"") + ((F.Effects & CFE_UNDERLINE) ? u"u" : u"") +
                 ((F.Effects & CFE_STRIKEOUT) ? u"s" : u"");
    auto at = Fonts.find(key);
    bool made = at == Fonts.end();
    if (made) {
      at = Fonts.emplace(key, FontOf{}).first;
      at->second.Handle = MakeFont(Dc, F);
    }
    Font = &at->second;
    Selected = F;
    SelectObject(Dc, Font->Handle);
    if (made) GetTextMetricsW(Dc, &Font->Metrics);
  }
  HDC Dc;
  const RichData& Data;
  std::map<String, FontOf> Fonts;
  FontOf* Font = nullptr; // the one selected into Dc, for Selected
  CharFormat Selected;
  CharFormat Format; // FormatAt's last answer, for the characters from FormatStart up to FormatEnd
  int FormatStart = 0, FormatEnd = 0;
};

// The lines of the range from First up to Last within Width pixels, with their tops from Top on, as
// long as they end above Bottom; Next is the first character that did not fit.
struct Layout {
  std::vector<std::pair<int, Line>> Lines;
  int Next = 0;
  int End = 0; // where the last line ends
};

Layout LayOut(Formatter& F, const RichData& D, int First, int Last, int Width, int Top, int Bottom) {
  int length = static_cast<int>(D.Text.size());
  Last = Last < 0 || Last > length ? length : Last;
  Layout result;
  int at = std::clamp<int>(First, 0, length), y = Top;
  while (at < Last) {
    Line line = F.NextLine(at, Last, Width);
    if (y + line.Height > Bottom) break;
    const int next = std::max(line.End, at + 1);
    result.Lines.emplace_back(y, std::move(line));
    y += result.Lines.back().second.Height;
    at = next;
  }
  result.Next = at;
  result.End = y;
  return result;
}

// Draws the laid out lines Dy pixels lower, leaving out those wholly outside the clipping area.
void DrawLines(HDC DC, Formatter& F, const Layout& L, int Left, int Dy) {
  RECT clip{};
  const int kind = GetClipBox(DC, &clip);
  if (kind == NULLREGION) return;
  for (const auto& [top, line] : L.Lines) {
    const int y = top + Dy;
    if (kind != ERROR && (y >= clip.bottom || y + line.Height <= clip.top)) continue;
    F.Draw(line, Left, y);
  }
}

// Formats the range into R (pixels of DC) and draws it when Render; returns the first character that
// did not fit and in Bottom where the text ends.
int FormatRange(HDC DC, const RichData& D, RECT R, int First, int Last, bool Render, int& Bottom) {
  HGDIOBJ oldFont = GetCurrentObject(DC, OBJ_FONT);
  Formatter f(DC, D);
  Layout lines = LayOut(f, D, First, Last, R.right - R.left, R.top, R.bottom);
  if (Render) DrawLines(DC, f, lines, R.left, 0);
  SelectObject(DC, oldFont);
  Bottom = lines.End;
  return lines.Next;
}

int TwipsToPixels(int Twips, int Ppi) {
  return MulDiv(Twips, Ppi, 1440);
}

LRESULT RichEditWndProc(HWND H, UINT Msg, WPARAM W, LPARAM L) {
  switch (Msg) {
  case WM_SETTEXT: {
    RichData& d = DataOf(H);
    String text = L ? String(reinterpret_cast<LPCWSTR>(L)) : String();
    d.Runs.clear();
    d.Scroll = 0;
    if (!d.PlainMode && text.compare(0, 5, u"{\\rtf") == 0) text = KxRichTextToPlain(text, &d.Runs);
    d.Text = OneCharBreaks(text);
    LRESULT r = CallWindowProcW(gEditProc, H, Msg, W, reinterpret_cast<LPARAM>(CrLfBreaks(d.Text).c_str()));
    InvalidateRect(H, nullptr, TRUE);
    return r;
  }
  case EM_SETTEXTMODE:
    DataOf(H).PlainMode = W == TM_PLAINTEXT;
    return 0;
  case EM_GETTEXTMODE:
    return DataOf(H).PlainMode ? TM_PLAINTEXT : TM_RICHTEXT;
  case EM_SETEVENTMASK: {
    RichData& d = DataOf(H);
    DWORD old = d.EventMask;
    d.EventMask = static_cast<DWORD>(L);
    return old;
  }
  case EM_GETEVENTMASK:
    return DataOf(H).EventMask;
  case EM_SETCHARFORMAT: {
    auto* cf = reinterpret_cast<const CHARFORMAT2W*>(L);
    if (!cf || (W & SCF_SELECTION)) return 0;
    RichData& d = DataOf(H);
    if (cf->dwMask & CFM_FACE) d.Default.Name = String(cf->szFaceName);
    if (cf->dwMask & CFM_SIZE) d.Default.Size = cf->yHeight / 20;
    if (cf->dwMask & CFM_COLOR)
      d.Default.Color = (cf->dwEffects & CFE_AUTOCOLOR) ? CLR_DEFAULT : cf->crTextColor;
    for (DWORD bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE})
      if (cf->dwMask & bit) SetEffect(d.Default, bit, (cf->dwEffects & bit) != 0);
    InvalidateRect(H, nullptr, TRUE);
    return 1;
  }
  case EM_GETTEXTLENGTHEX: {
    auto* gtl = reinterpret_cast<const GETTEXTLENGTHEX*>(W);
    RichData& d = Current(H);
    int n = static_cast<int>(d.Text.size());
    if (gtl && (gtl->flags & GTL_USECRLF))
      n += static_cast<int>(std::count(d.Text.begin(), d.Text.end(), u'\r'));
    return n;
  }
  case EM_FORMATRANGE: {
    auto* fr = reinterpret_cast<FORMATRANGE*>(L);
    if (!fr) return 0; // nothing is kept between calls
    RichData& d = Current(H);
    int px = GetDeviceCaps(fr->hdc, LOGPIXELSX), py = GetDeviceCaps(fr->hdc, LOGPIXELSY);
    RECT r{TwipsToPixels(fr->rc.left, px), TwipsToPixels(fr->rc.top, py), TwipsToPixels(fr->rc.right, px),
           TwipsToPixels(fr->rc.bottom, py)};
    int bottom = 0;
    int next = FormatRange(fr->hdc, d, r, fr->chrg.cpMin, fr->chrg.cpMax, W != 0, bottom);
    fr->rc.bottom = MulDiv(bottom, 1440, py);
    return next;
  }
  case WM_PAINT: {
    RichData& d = Current(H);
    if (d.Runs.empty()) break; // plain text: the edit control draws it
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(H, &ps);
    RECT client;
    GetClientRect(H, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    int page = client.bottom - client.top;
    InflateRect(&client, -1, -1);
    // The whole text is laid out once, for the scroll bar, and only its lines in sight are drawn.
    HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    {
      Formatter f(dc, d);
      Layout lines = LayOut(f, d, 0, -1, client.right - client.left, client.top, client.top + 1000000);
      int height = lines.End - client.top + 1;
      d.Scroll = std::clamp(d.Scroll, 0, std::max(0, height - page));
      if ((GetWindowLongPtrW(H, GWL_STYLE) & WS_VSCROLL) &&
          (d.Scroll != d.BarPos || page != d.BarPage || height != d.BarContent)) {
        d.BarPos = d.Scroll;
        d.BarPage = page;
        d.BarContent = height;
        KxSetVScroll(H, d.Scroll, page, height);
      }
      DrawLines(dc, f, lines, client.left, -d.Scroll);
      SelectObject(dc, oldFont); // before the formatter deletes its fonts
    }
    EndPaint(H, &ps);
    return 0;
  }
  case WM_VSCROLL:
  case WM_MOUSEWHEEL: {
    RichData& d = Current(H);
    if (d.Runs.empty()) break;
    RECT client;
    GetClientRect(H, &client);
    int line = 16, page = std::max<int>(line, client.bottom - line);
    if (Msg == WM_MOUSEWHEEL)
      d.Scroll -= static_cast<short>(HIWORD(W)) / WHEEL_DELTA * 3 * line;
    else
      d.Scroll = KxScrollRequest(W, d.Scroll, line, page, 1000000);
    d.Scroll = std::max(0, d.Scroll); // the painting clamps it to the end
    InvalidateRect(H, nullptr, TRUE);
    return 0;
  }
  case WM_NCDESTROY: {
    std::lock_guard<std::mutex> g(gRichLock);
    gRich.erase(H);
    break;
  }
  default:
    break;
  }
  return CallWindowProcW(gEditProc, H, Msg, W, L);
}

} // namespace

std::vector<KxRichRun> KxRichEditRuns(HWND Wnd) {
  return Current(Wnd).Runs;
}

// After the edit class: the rich edit's procedure passes what it does not handle on to the edit's.
void kxstd::RegisterRichEditClass() {
  WNDCLASSEXW edit{};
  edit.cbSize = sizeof edit;
  GetClassInfoExW(nullptr, WC_EDIT, &edit);
  gEditProc = edit.lpfnWndProc;
  WNDCLASSEXW wc = edit;
  wc.lpfnWndProc = RichEditWndProc;
  wc.lpszClassName = RICHEDIT_CLASS;
  RegisterClassExW(&wc);
}
