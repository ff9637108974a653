// The "EDIT" window class under scripted input: word moves, read-only and password edits, the text
// buffer's limits, positions of characters, the cue banner, the caret's height, characters outside the
// keyboard layout and the standard context menu.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/gdi/WinGDI.h"
#include "platform/window/StdWindowClasses.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;

namespace {

String Clip() {
  String r;
  if (!OpenClipboard(nullptr)) return r;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT))
    if (auto* p = static_cast<const Char*>(GlobalLock(h))) {
      r = p;
      GlobalUnlock(h);
    }
  CloseClipboard();
  return r;
}

void SetClip(const String& Text) {
  OpenClipboard(nullptr);
  EmptyClipboard();
  if (!Text.empty()) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(Char));
    std::memcpy(GlobalLock(mem), Text.c_str(), (Text.size() + 1) * sizeof(Char));
    GlobalUnlock(mem);
    SetClipboardData(CF_UNICODETEXT, mem);
  }
  CloseClipboard();
}

class Edit : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    KxRegisterStdWindowClasses();
    top_ = MakeTop(100, 100, 300, 120, WS_POPUP | WS_VISIBLE);
  }
  HWND Make(DWORD Style = 0, const String& Text = u"", int Y = 10) {
    HWND h = CreateWindowExW(0, WC_EDIT, Text.c_str(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | Style, 10, Y,
                             200, 24, top_, nullptr, nullptr, nullptr);
    KxHeadlessProcessMessages();
    return h;
  }
  static String Text(HWND H) {
    Char buf[256] = {};
    GetWindowTextW(H, buf, 256);
    return buf;
  }
  static std::pair<DWORD, DWORD> Sel(HWND H) {
    DWORD a = 0, b = 0;
    SendMessageW(H, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
  }
  // A key with Ctrl and/or Shift held.
  static void Press(int Vk, bool Ctrl, bool Shift) {
    if (Ctrl) KxHeadlessKeyDown(VK_CONTROL);
    if (Shift) KxHeadlessKeyDown(VK_SHIFT);
    KxHeadlessKey(Vk);
    if (Shift) KxHeadlessKeyUp(VK_SHIFT);
    if (Ctrl) KxHeadlessKeyUp(VK_CONTROL);
    KxHeadlessProcessMessages();
  }
  HWND top_ = nullptr;
};

TEST_F(Edit, CtrlArrowsMoveByWordAndShiftExtends) {
  // "one two  three": words start at 0, 4 and 9.
  struct Case {
    int anchor, caret, vk;
    bool ctrl, shift;
    DWORD from, to;
  } kCases[] = {
      {0, 0, VK_RIGHT, true, false, 4, 4},     {1, 1, VK_RIGHT, true, false, 4, 4},
      {4, 4, VK_RIGHT, true, false, 9, 9},     {9, 9, VK_RIGHT, true, false, 14, 14},
      {14, 14, VK_RIGHT, true, false, 14, 14}, {14, 14, VK_LEFT, true, false, 9, 9},
      {9, 9, VK_LEFT, true, false, 4, 4},      {6, 6, VK_LEFT, true, false, 4, 4},
      {0, 0, VK_LEFT, true, false, 0, 0},      {0, 0, VK_RIGHT, true, true, 0, 4},
      {4, 9, VK_RIGHT, true, true, 4, 14},     {14, 14, VK_LEFT, true, true, 9, 14},
      {0, 4, VK_RIGHT, true, false, 9, 9}, // from the caret, not the selection's end
      {0, 4, VK_RIGHT, false, false, 4, 4},    {2, 2, VK_RIGHT, false, true, 2, 3},
  };
  HWND e = Make(0, u"one two  three");
  SetFocus(e);
  for (const auto& c : kCases) {
    SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(c.anchor), c.caret);
    Press(c.vk, c.ctrl, c.shift);
    EXPECT_EQ(Sel(e), std::make_pair(c.from, c.to)) << c.anchor << "-" << c.caret << (c.ctrl ? " ctrl" : "")
                                                    << (c.shift ? " shift" : "") << " vk " << c.vk;
  }
  Press(VK_BACK, true, false); // its character 0x7F goes into no text
  EXPECT_EQ(Text(e), u"one two  three");
}

// Ctrl+Z takes back a run of typing, of Backspace or of Delete at the caret as one step; a caret moved
// between keys, a paste or a different kind of key starts a new step. A second Ctrl+Z gives it back.
TEST_F(Edit, UndoTakesBackARunOfKeysAsOneStep) {
  struct Case {
    const char* name;
    const Char* start;
    int caret;
    std::function<void(HWND)> keys;
    const Char* changed;
    const Char* undone;
    DWORD undoneCaret;
  } kCases[] = {
      {"typing", u"abc", 3, [](HWND) { KxHeadlessText(u" Grüße Hélène"); }, u"abc Grüße Hélène", u"abc", 3},
      {"Backspace run", u"abcdef", 6,
       [](HWND) {
         for (int i = 0; i < 3; ++i)
           Press(VK_BACK, false, false);
       },
       u"abc", u"abcdef", 6},
      {"Delete run", u"abcdef", 1,
       [](HWND) {
         for (int i = 0; i < 3; ++i)
           Press(VK_DELETE, false, false);
       },
       u"aef", u"abcdef", 1},
      {"caret moved between keys", u"", 0,
       [](HWND) {
         KxHeadlessText(u"ab");
         Press(VK_LEFT, false, false);
         Press(VK_RIGHT, false, false);
         KxHeadlessText(u"cd");
       },
       u"abcd", u"ab", 2},
      {"caret set between keys", u"xyz", 3,
       [](HWND e) {
         KxHeadlessText(u"1");
         KxHeadlessProcessMessages();
         SendMessageW(e, EM_SETSEL, 0, 0);
         KxHeadlessText(u"2");
       },
       u"2xyz1", u"xyz1", 0},
      {"typing after Backspace", u"ab", 2,
       [](HWND) {
         Press(VK_BACK, false, false);
         KxHeadlessText(u"cd");
       },
       u"acd", u"a", 1},
      {"typing after a paste", u"", 0,
       [](HWND) {
         SetClip(u"P");
         KxHeadlessText(u"ab");
         Press('V', true, false);
         KxHeadlessText(u"cd");
       },
       u"abPcd", u"abP", 3},
      {"typing over a selection", u"one two", 7,
       [](HWND e) {
         SendMessageW(e, EM_SETSEL, 4, 7);
         KxHeadlessText(u"2!");
       },
       u"one 2!", u"one two", 7},
  };
  HWND e = Make();
  SetFocus(e);
  for (const auto& c : kCases) {
    SetWindowTextW(e, c.start);
    SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(c.caret), c.caret);
    c.keys(e);
    KxHeadlessProcessMessages();
    EXPECT_EQ(Text(e), c.changed) << c.name;
    Press('Z', true, false);
    EXPECT_EQ(Text(e), c.undone) << c.name;
    EXPECT_EQ(Sel(e), std::make_pair(c.undoneCaret, c.undoneCaret)) << c.name;
    Press('Z', true, false);
    EXPECT_EQ(Text(e), c.changed) << c.name << ", undone twice";
  }
}

// A read-only edit moves, selects and copies but changes nothing; a password edit shows its character
// and copies nothing.
TEST_F(Edit, ReadOnlyRefusesChangesAndPasswordCopiesNothing) {
  HWND e = Make(ES_READONLY, u"alpha beta");
  SetFocus(e);
  SendMessageW(e, EM_SETSEL, 0, 0);
  SetClip(u"pasted");
  KxHeadlessText(u"xü");
  Press(VK_DELETE, false, false);
  Press(VK_DELETE, false, true); // Shift+Delete cuts
  Press(VK_END, false, false);
  Press(VK_BACK, false, false);
  Press(VK_LEFT, true, true);
  EXPECT_EQ(Sel(e), std::make_pair(DWORD{6}, DWORD{10}));
  for (Char key : {u'X', u'V', u'Z'})
    Press(key, true, false);
  SendMessageW(e, WM_PASTE, 0, 0);
  SendMessageW(e, WM_CLEAR, 0, 0);
  SendMessageW(e, WM_CUT, 0, 0);
  EXPECT_EQ(Text(e), u"alpha beta");
  EXPECT_EQ(Clip(), u"pasted");
  Press('C', true, false);
  EXPECT_EQ(Clip(), u"beta");

  HWND p = Make(ES_PASSWORD, u"", 50);
  EXPECT_EQ(SendMessageW(p, EM_GETPASSWORDCHAR, 0, 0), u'*');
  SetFocus(p);
  KxHeadlessText(u"Grüße");
  KxHeadlessProcessMessages();
  EXPECT_EQ(Text(p), u"Grüße");
  SendMessageW(p, EM_SETSEL, 0, -1);
  Press('C', true, false);
  Press('X', true, false);
  EXPECT_EQ(Clip(), u"beta");
  EXPECT_EQ(Text(p), u"Grüße");
  // Stars wide, whatever the letters.
  LRESULT end = SendMessageW(p, EM_CHARFROMPOS, 0, MAKELPARAM(199, 5));
  HDC dc = GetDC(p);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE stars{};
  GetTextExtentPoint32W(dc, u"****", 4, &stars);
  SelectObject(dc, old);
  ReleaseDC(p, dc);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(end)), 5);
  EXPECT_EQ(GET_X_LPARAM(SendMessageW(p, EM_POSFROMCHAR, 4, 0)) -
                GET_X_LPARAM(SendMessageW(p, EM_POSFROMCHAR, 0, 0)),
            stars.cx);
}

TEST_F(Edit, GetTextFillsTheBufferItHasAndNoLimitTakesAnyLength) {
  HWND e = Make(0, u"abcdef");
  struct Case {
    WPARAM size;
    LRESULT copied;
    String text;
  } kCases[] = {{0, 0, u"##"}, {1, 0, u""}, {4, 3, u"abc"}};
  for (const auto& c : kCases) {
    Char buf[8] = {u'#', u'#', 0};
    EXPECT_EQ(SendMessageW(e, WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buf)), c.copied) << c.size;
    EXPECT_EQ(String(buf), c.text) << c.size;
  }
  SendMessageW(e, EM_LIMITTEXT, 0, 0);
  String big(70000, u'x');
  SetWindowTextW(e, big.c_str());
  SetFocus(e);
  SendMessageW(e, EM_SETSEL, 70000, 70000);
  KxHeadlessText(u"yz");
  KxHeadlessProcessMessages();
  EXPECT_EQ(GetWindowTextLengthW(e), 70002);
}

// Characters no key of the layout makes arrive as VK_PACKET keys and become WM_CHAR, each once; an
// upper-case edit raises every letter and leaves ß as it is.
TEST_F(Edit, CharactersOutsideTheLayoutArriveAsPackets) {
  HWND e = Make();
  HWND upper = Make(ES_UPPERCASE, u"", 50);
  struct Case {
    String typed, upper;
  } kCases[] = {{u"Grüße", u"GRÜßE"}, {u"Hélène", u"HÉLÈNE"}, {u"ß", u"ß"}, {u"œ", u"Œ"}};
  for (const auto& c : kCases) {
    SetWindowTextW(e, u"");
    SetWindowTextW(upper, u"");
    SetFocus(e);
    KxHeadlessText(c.typed);
    KxHeadlessProcessMessages();
    SetFocus(upper);
    KxHeadlessText(c.typed);
    KxHeadlessProcessMessages();
    EXPECT_EQ(Text(e), c.typed);
    EXPECT_EQ(Text(upper), c.upper);
  }
  HWND rec = MakeChild(top_, 0, 90, 20, 20);
  SetFocus(rec);
  Log().clear();
  KxHeadlessText(u"aß");
  KxHeadlessProcessMessages();
  auto downs = Of(WM_KEYDOWN, rec);
  auto chars = Of(WM_CHAR, rec);
  ASSERT_EQ(downs.size(), 2u);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(downs[1].wp, static_cast<WPARAM>(VK_PACKET));
  EXPECT_EQ(HIWORD(static_cast<DWORD>(downs[1].lp)), u'ß');
  EXPECT_EQ(chars[0].wp, static_cast<WPARAM>(u'a'));
  EXPECT_EQ(chars[1].wp, static_cast<WPARAM>(u'ß'));
}

// Character positions and hit tests agree, for left- and right-aligned text; the thread's caret sits
// at the caret's character, as high as the font's text (here a 144 dpi font).
TEST_F(Edit, PositionsHitTestsAndTheCaretAgree) {
  HFONT big = CreateFontW(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"DejaVu Sans");
  for (DWORD align : {ES_LEFT, ES_RIGHT, ES_CENTER}) {
    HWND e = Make(align, u"Hello");
    SendMessageW(e, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    int previous = -1;
    for (int i = 0; i < 5; ++i) {
      LRESULT at = SendMessageW(e, EM_POSFROMCHAR, static_cast<WPARAM>(i), 0);
      int x = GET_X_LPARAM(at);
      EXPECT_GT(x, previous) << i;
      EXPECT_EQ(LOWORD(static_cast<DWORD>(SendMessageW(e, EM_CHARFROMPOS, 0, MAKELPARAM(x + 1, 5)))), i) << i;
      previous = x;
    }
    EXPECT_EQ(SendMessageW(e, EM_POSFROMCHAR, 5, 0), -1);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(SendMessageW(e, EM_CHARFROMPOS, 0, MAKELPARAM(199, 5)))), 5);
    if (align == ES_RIGHT) {
      EXPECT_GT(previous, 100);
    }

    MoveWindow(e, 10, 10, 200, 40, TRUE);
    SetFocus(e);
    SendMessageW(e, EM_SETSEL, 2, 2);
    POINT caret{};
    GetCaretPos(&caret);
    LRESULT two = SendMessageW(e, EM_POSFROMCHAR, 2, 0);
    EXPECT_EQ(caret.x, GET_X_LPARAM(two));
    EXPECT_EQ(caret.y, GET_Y_LPARAM(two));
    // Shown, the thread's caret inverts a column as high as itself.
    UpdateWindow(e);
    std::vector<COLORREF> before;
    for (int y = 0; y < 40; ++y)
      before.push_back(KxHeadlessWindowPixel(e, caret.x, y));
    ShowCaret(e);
    int height = 0;
    for (int y = 0; y < 40; ++y)
      height += KxHeadlessWindowPixel(e, caret.x, y) != before[static_cast<std::size_t>(y)];
    HideCaret(e);
    HDC dc = GetDC(e);
    HGDIOBJ old = SelectObject(dc, big);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(e, dc);
    EXPECT_GT(tm.tmHeight, 13);
    EXPECT_EQ(height, tm.tmHeight) << "the caret spans the font's text";
    DestroyWindow(e);
  }
  DeleteObject(big);
}

// Selecting again what is selected, or asking for the caret to show where it shows, changes nothing on
// screen and repaints nothing; a new selection, or a view that has to scroll, repaints.
TEST_F(Edit, SelectionRepaintsOnlyWhenItOrTheViewChanges) {
  String text;
  for (int i = 0; i < 12; ++i)
    text += u"a longer line ";
  HWND e = Make(0, text); // not focused: a font taken while focused scrolls the view at once
  SendMessageW(e, EM_SETSEL, 2, 2);
  KxHeadlessProcessMessages();
  HFONT big = CreateFontW(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"DejaVu Sans");
  const auto end = static_cast<WPARAM>(text.size());
  const struct {
    const char* step;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    bool repaints;
  } steps[] = {
      {"the same caret", EM_SETSEL, 2, 2, false},
      {"the caret shown already", EM_SCROLLCARET, 0, 0, false},
      {"a selection", EM_SETSEL, 2, 5, true},
      {"the same selection", EM_SETSEL, 2, 5, false},
      {"the caret at the end, out of view", EM_SETSEL, end, static_cast<LPARAM>(end), true},
      {"the same caret at the end", EM_SETSEL, end, static_cast<LPARAM>(end), false},
      {"a larger font, not drawn yet", WM_SETFONT, reinterpret_cast<WPARAM>(big), FALSE, false},
      {"the caret, now out of view", EM_SCROLLCARET, 0, 0, true},
      {"the caret shown again", EM_SCROLLCARET, 0, 0, false},
  };
  for (const auto& s : steps) {
    ValidateRect(e, nullptr);
    SendMessageW(e, s.msg, s.wp, s.lp);
    RECT r{};
    EXPECT_EQ(GetUpdateRect(e, &r, FALSE) != FALSE, s.repaints) << s.step;
  }
  // Focused, the caret sits where the scrolled view shows its character.
  SetFocus(e);
  SendMessageW(e, EM_SETSEL, end - 1, static_cast<LPARAM>(end - 1));
  POINT caret{};
  GetCaretPos(&caret);
  const LRESULT at = SendMessageW(e, EM_POSFROMCHAR, end - 1, 0);
  EXPECT_EQ(caret.x, GET_X_LPARAM(at));
  EXPECT_EQ(caret.y, GET_Y_LPARAM(at));
  EXPECT_GT(caret.x, 100);
  EXPECT_LT(caret.x, 200);
  DestroyWindow(e);
  DeleteObject(big);
}

TEST_F(Edit, CueBannerShowsGreyWhileEmptyAndUnfocused) {
  HWND e = Make();
  HWND other = Make(0, u"", 50);
  EXPECT_TRUE(SendMessageW(e, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(u"Host name")));
  Char buf[16];
  EXPECT_FALSE(SendMessageW(e, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(buf), 9)) << "no room for the end";
  EXPECT_TRUE(SendMessageW(e, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(buf), 16));
  EXPECT_EQ(String(buf), u"Host name");

  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  struct Step {
    const char* name;
    HWND focus;
    const Char* text;
    BOOL whileFocused;
    bool shown;
  } kSteps[] = {
      {"empty, unfocused", other, u"", FALSE, true},
      {"focused", e, u"", FALSE, false},
      {"focused, asked to show then", e, u"", TRUE, true},
      {"with text", other, u"x", FALSE, false},
  };
  for (const auto& s : kSteps) {
    SendMessageW(e, EM_SETCUEBANNER, static_cast<WPARAM>(s.whileFocused),
                 reinterpret_cast<LPARAM>(u"Host name"));
    SetWindowTextW(e, s.text);
    SetFocus(s.focus);
    UpdateWindow(e);
    // Past the first character and the caret: the banner's pixels, none darker than its grey.
    int inked = 0, darkest = 255;
    for (int y = 0; y < 24; ++y)
      for (int x = 20; x < 200; ++x) {
        COLORREF c = KxHeadlessWindowPixel(e, x, y);
        if (c == GetSysColor(COLOR_WINDOW)) continue;
        ++inked;
        darkest = std::min<int>(darkest, GetGValue(c));
      }
    EXPECT_EQ(inked > 20, s.shown) << s.name;
    if (s.shown) {
      EXPECT_NEAR(darkest, GetGValue(grey), 16) << s.name << ": grey, not the text colour";
    }
  }
}

// The right button's menu: its items greyed by what the edit holds and allows, and carried out.
TEST_F(Edit, ContextMenuGreysWhatCannotActAndCarriesOutTheChoice) {
  HWND e = Make(0, u"abc def");
  static HMENU shown = nullptr;
  static WNDPROC base = nullptr;
  base = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(e, GWLP_WNDPROC));
  SetWindowLongPtrW(e, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                      if (m == WM_INITMENUPOPUP) shown = reinterpret_cast<HMENU>(w);
                      return CallWindowProcW(base, h, m, w, l);
                    }));
  // Items by position: Undo, -, Cut, Copy, Paste, Delete, -, Select All ("1" enabled, "0" greyed).
  auto states = [&] {
    std::string s;
    for (UINT i : {0u, 2u, 3u, 4u, 5u, 7u})
      s += (GetMenuState(shown, i, MF_BYPOSITION) & MF_GRAYED) ? '0' : '1';
    return s;
  };
  // Opens the menu by a right click, reads it and chooses the item at Choose (-1: none, Escape).
  auto menu = [&](int Choose) {
    std::string seen;
    KxHeadlessSetIdleHandler([&] {
      KxHeadlessSetIdleHandler(nullptr);
      seen = states();
      RECT r{};
      if (Choose >= 0 && GetMenuItemRect(nullptr, shown, static_cast<UINT>(Choose), &r))
        KxHeadlessClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      else
        KxHeadlessKey(VK_ESCAPE);
    });
    KxHeadlessClick(150, 120, VK_RBUTTON);
    KxHeadlessProcessMessages();
    KxHeadlessSetIdleHandler(nullptr);
    return seen;
  };
  struct Case {
    const char* name;
    DWORD readOnly;
    int from, to;
    const Char* clip;
    bool typed; // something to undo
    std::string states;
  } kCases[] = {
      {"nothing selected", 0, 7, 7, u"", false, "000001"},
      {"a selection", 0, 0, 3, u"", false, "011011"},
      {"all selected, text to paste, a change", 0, 0, -1, u"x", true, "111110"},
      {"read-only with all that", 1, 0, 3, u"x", true, "001001"},
  };
  for (const auto& c : kCases) {
    SetWindowTextW(e, u"abc def");
    SetClip(c.clip);
    SendMessageW(e, EM_SETREADONLY, c.readOnly, 0);
    SetFocus(e);
    SendMessageW(e, EM_SETSEL, 7, 7);
    if (c.typed) SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"!"));
    SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(c.from), c.to);
    EXPECT_EQ(menu(-1), c.states) << c.name;
    EXPECT_EQ(GetFocus(), e);
  }
  // Carried out: Select All, Copy, Delete, Paste, Undo.
  SendMessageW(e, EM_SETREADONLY, FALSE, 0);
  SetWindowTextW(e, u"abc def");
  SendMessageW(e, EM_SETSEL, 0, 0);
  menu(7);
  EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{7}));
  menu(3);
  EXPECT_EQ(Clip(), u"abc def");
  SendMessageW(e, EM_SETSEL, 3, 7);
  menu(5);
  EXPECT_EQ(Text(e), u"abc");
  menu(4);
  EXPECT_EQ(Text(e), u"abcabc def");
  menu(0);
  EXPECT_EQ(Text(e), u"abc");
}

} // namespace

TEST_F(Edit, WheelScrollsThreeLinesPerWholeNotch) {
  String text;
  for (int i = 0; i < 40; ++i)
    text += u"line\r\n";
  HWND h = Make(ES_MULTILINE, text);
  auto Wheel = [&](int Delta) {
    SendMessageW(h, WM_MOUSEWHEEL, MAKEWPARAM(0, Delta), 0);
    return SendMessageW(h, EM_GETFIRSTVISIBLELINE, 0, 0);
  };
  struct Step {
    int delta;
    LRESULT firstLine;
  };
  // Half notches add up to one; a whole notch down and back up.
  const Step steps[] = {{-60, 0}, {-60, 3}, {-120, 6}, {120, 3}, {60, 3}, {60, 0}};
  for (const Step& s : steps)
    EXPECT_EQ(Wheel(s.delta), s.firstLine) << s.delta;
}

// A multi-line edit without horizontal scrolling wraps each paragraph into the longest lines that fit,
// broken after the last blank that fits when there is one: the lines match the ones found by measuring
// every beginning of the paragraph's rest in turn. Paragraphs much longer than a line, words wider than
// the edit and surrogate pairs at the edge of a line included.
TEST_F(Edit, WrappedLinesAreTheLongestThatFit) {
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"DejaVu Sans");
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  auto Width = [&](const String& S, int From, int Count) {
    SIZE sz{};
    GetTextExtentPoint32W(dc, S.c_str() + From, Count, &sz);
    return static_cast<int>(sz.cx);
  };
  String words, letters, pairs;
  for (int i = 0; i < 60; ++i)
    words += i % 7 == 3 ? u"w " : u"word ";
  for (int i = 0; i < 300; ++i)
    letters += static_cast<Char>(u'a' + i % 26);
  for (int i = 0; i < 40; ++i)
    pairs += i % 5 == 4 ? u" " : u"x\xD83D\xDE00";
  const String texts[] = {u"short",
                          words,
                          letters,
                          pairs,
                          words + u"\r\n\r\n" + letters + u"\r\n" + pairs,
                          u"fits exactly? no: " + letters.substr(0, 40) + u" tail"};
  for (int clientWidth : {62, 150}) {
    for (const String& text : texts) {
      HWND h = CreateWindowExW(0, WC_EDIT, text.c_str(), WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0,
                               clientWidth, 60, top_, nullptr, nullptr, nullptr);
      SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      const int width = clientWidth - 2; // the margins
      std::vector<int> expected;
      const int n = static_cast<int>(text.size());
      for (int start = 0; start <= n;) {
        int end = start;
        while (end < n && text[static_cast<std::size_t>(end)] != u'\r')
          ++end;
        int p = start;
        do {
          expected.push_back(p);
          int fit = end;
          if (Width(text, p, end - p) > width) {
            fit = p + 1;
            while (fit < end && Width(text, p, fit - p + 1) <= width)
              ++fit;
            int brk = fit;
            while (brk > p && text[static_cast<std::size_t>(brk - 1)] != u' ')
              --brk;
            if (brk > p) fit = brk;
          }
          p = fit;
        } while (p < end);
        start = end + 2;
      }
      std::vector<int> lines;
      const auto count = SendMessageW(h, EM_GETLINECOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i)
        lines.push_back(static_cast<int>(SendMessageW(h, EM_LINEINDEX, static_cast<WPARAM>(i), 0)));
      EXPECT_EQ(lines, expected) << clientWidth << " " << text.size();
      DestroyWindow(h);
    }
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
}
