// The standard window classes: registration, buttons (push, check, radio, group, owner-drawn), static
// texts and progress bars; the clipboard text helpers.
#include "platform/window/StdWindowClasses.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/window/StdWindowClassesInternal.h"

namespace kxstd {

// Window procedures for buttons, static texts and progress bars, beside clipboard text transfer
// and small scrolling helpers. WithState hands each message to ButtonProc, StaticProc or
// ProgressProc together with a state struct that the messages set and painting reads back. Input
// handlers change the state and invalidate the window, and the next WM_PAINT draws it. A button's
// pressed look travels through BM_SETSTATE, and a completed click ends in ButtonClicked, which
// notifies the parent. KxRegisterStdWindowClasses has to run before a window of these classes is
// created.
void PutClipboardText(HWND Owner, const String& Text) {
  if (!OpenClipboard(Owner)) return;
  EmptyClipboard();
  // The clipboard takes movable global memory. The size includes the terminating null: 5
  // characters take 6 units.
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(Char));
  if (auto* p = static_cast<Char*>(GlobalLock(mem))) {
    std::memcpy(p, Text.c_str(), (Text.size() + 1) * sizeof(Char));
    GlobalUnlock(mem);
    // On success the system owns the block, so it isn't freed here.
    SetClipboardData(CF_UNICODETEXT, mem);
  }
  CloseClipboard();
}

// Copies the text while the clipboard is still open: the handle stays the clipboard's property, so
// it is unlocked but not freed. The result is also empty when the clipboard can't be opened.
String GetClipboardText(HWND Owner) {
  String result;
  if (!OpenClipboard(Owner)) return result;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT))
    if (auto* p = static_cast<const Char*>(GlobalLock(h))) {
      result = p;
      GlobalUnlock(h);
    }
  CloseClipboard();
  return result;
}

} // namespace kxstd

String KxGetClipboardText(HWND Owner) {
  return kxstd::GetClipboardText(Owner);
}

namespace kxstd {

namespace {

// --- buttons ---------------------------------------------------------------------------------------

struct ButtonState {
  HFONT font = nullptr;
  // The auto types change it themselves in ButtonClicked; for the plain check and radio types the
  // parent has to send BM_SETCHECK.
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;   // BM_SETSTATE, or the mouse held down on it
  bool tracking = false; // the mouse went down on it and is captured
  bool focused = false;
  String note; // a command link's note (BCM_SETNOTE)
};

// The types are numbers, not flags, so compare them whole: BS_AUTOCHECKBOX (3) shares bits with
// BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2).
DWORD ButtonType(HWND Wnd) {
  return StyleOf(Wnd) & BS_TYPEMASK;
}

bool IsCheckType(DWORD Type) {
  return Type == BS_CHECKBOX || Type == BS_AUTOCHECKBOX || Type == BS_3STATE || Type == BS_AUTO3STATE;
}
bool IsRadioType(DWORD Type) {
  return Type == BS_RADIOBUTTON || Type == BS_AUTORADIOBUTTON;
}
// Push buttons, split buttons and command links, each plain or default.
bool IsPushType(DWORD Type) {
  return Type == BS_PUSHBUTTON || Type == BS_DEFPUSHBUTTON ||
         (Type >= BS_SPLITBUTTON && Type <= BS_DEFCOMMANDLINK);
}
bool IsDefaultType(DWORD Type) {
  return Type == BS_DEFPUSHBUTTON || Type == BS_DEFSPLITBUTTON || Type == BS_DEFCOMMANDLINK;
}

// Held down or let go: the state goes through BM_SETSTATE, so that a window procedure that subclasses the
// button sees every change.
void SetPushed(HWND Wnd, bool Pushed) {
  SendMessageW(Wnd, BM_SETSTATE, Pushed ? TRUE : FALSE, 0);
}

// Finishes a click from the mouse, the space key or BM_CLICK. The new check state is stored before
// the notification, so a parent that asks for it in its handler reads the new value. The
// notification comes last because the handler may destroy the button; the callers don't touch the
// state after it either.
void ButtonClicked(HWND Wnd, ButtonState& S) {
  DWORD type = ButtonType(Wnd);
  if (type == BS_AUTOCHECKBOX) S.check = S.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
  if (type == BS_AUTO3STATE) S.check = (S.check + 1) % 3;
  if (type == BS_AUTORADIOBUTTON) S.check = BST_CHECKED;
  InvalidateRect(Wnd, nullptr, TRUE);
  Notify(Wnd, BN_CLICKED);
}

// The DC may belong to a sender of WM_PRINTCLIENT, so the font selected here is put back at the
// end. An owner-drawn button leaves the drawing to its parent and returns before a font is
// selected.
void PaintButton(HWND Wnd, ButtonState& S, HDC DC) {
  RECT r;
  GetClientRect(Wnd, &r);
  DWORD style = StyleOf(Wnd);
  DWORD type = style & BS_TYPEMASK;
  bool enabled = IsWindowEnabled(Wnd);
  if (type == BS_OWNERDRAW) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_BUTTON;
    d.CtlID = static_cast<UINT>(GetWindowLongPtrW(Wnd, GWLP_ID));
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = (S.pushed ? ODS_SELECTED : 0) | (S.focused ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    d.hwndItem = Wnd;
    d.hDC = DC;
    d.rcItem = r;
    // Sent, not posted: the structure lives on this stack, so the parent has to finish drawing
    // before the call returns.
    SendMessageW(GetParent(Wnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  HGDIOBJ oldFont = SelectObject(DC, S.font ? S.font : DefaultFont());
  String text = WindowText(Wnd);
  SetBkMode(DC, TRANSPARENT);
  if (IsPushType(type)) {
    RECT f = r;
    // A default button gets a one-pixel outline, and the face shrinks by a pixel on each side so
    // as not to paint over it.
    if (IsDefaultType(type)) {
      FrameRect(DC, &f, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(&f, -1, -1);
    }
    DrawFrameControl(DC, &f, DFC_BUTTON, DFCS_BUTTONPUSH | (S.pushed ? DFCS_PUSHED : 0));
    RECT t = f;
    if (S.pushed) OffsetRect(&t, 1, 1);
    SetTextColor(DC, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // DrawText centres vertically for single lines alone; multi-line captions are centred by hand
    // below.
    UINT flags = DT_CENTER | ((style & BS_MULTILINE) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER));
    if (type == BS_SPLITBUTTON || type == BS_DEFSPLITBUTTON) {
      // The arrow part: the rightmost 16 pixels at 96 DPI, a line and a small arrow.
      const int arrowPart = Scaled(16);
      t.right -= arrowPart;
      RECT line{t.right, f.top + 3, t.right + 1, f.bottom - 3};
      FillRect(DC, &line, GetSysColorBrush(COLOR_BTNSHADOW));
      const int cx = t.right + arrowPart / 2, cy = (f.top + f.bottom) / 2 - 1;
      // Rows of 5, 3 and 1 pixels, each one pixel lower, make a triangle that points down: with cx
      // 100 they span 98 to 103, 99 to 102 and 100 to 101.
      for (int i = 0; i < 3; ++i) {
        RECT row{cx - 2 + i, cy + i, cx + 3 - i, cy + i + 1};
        FillRect(DC, &row, GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
      }
    } else if (type == BS_COMMANDLINK || type == BS_DEFCOMMANDLINK) {
      // The caption at the top left, the note on the lines below it.
      InflateRect(&t, -Scaled(10), -Scaled(8));
      flags = DT_LEFT | DT_TOP;
      if (!S.note.empty()) text += u"\r\n" + S.note;
    }
    // DT_CALCRECT measures the wrapped text without drawing it, then the rectangle moves down by
    // half the spare height: 40 pixels for 26 of text gives 7.
    if (style & BS_MULTILINE) {
      RECT calc = t;
      DrawTextW(DC, text.c_str(), -1, &calc, flags | DT_CALCRECT);
      OffsetRect(&t, 0, (t.bottom - t.top - (calc.bottom - calc.top)) / 2);
    }
    DrawTextW(DC, text.c_str(), -1, &t, flags);
    if (S.focused) {
      RECT fr = f;
      InflateRect(&fr, -3, -3);
      DrawFocusRect(DC, &fr);
    }
  } else if (IsCheckType(type) || IsRadioType(type)) {
    HBRUSH back = CtlColor(Wnd, DC, WM_CTLCOLORSTATIC, COLOR_BTNFACE, COLOR_BTNTEXT);
    FillRect(DC, &r, back);
    SetBkMode(DC, TRANSPARENT);
    if (!enabled) SetTextColor(DC, GetSysColor(COLOR_GRAYTEXT));
    const int box = GetSystemMetrics(SM_CXMENUCHECK), gap = Scaled(4);
    bool leftText = (style & BS_LEFTTEXT) != 0;
    int top = r.top + (r.bottom - r.top - box) / 2;
    RECT b{leftText ? r.right - box : r.left, top, leftText ? r.right : r.left + box, top + box};
    UINT state = (S.check == BST_CHECKED ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE) |
                 (S.pushed ? DFCS_PUSHED : 0);
    UINT kind = IsRadioType(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    // The three-state look needs the checked flag as well, which the line above sets for
    // BST_CHECKED alone.
    if (S.check == BST_INDETERMINATE) kind = DFCS_BUTTON3STATE, state |= DFCS_CHECKED;
    DrawFrameControl(DC, &b, DFC_BUTTON, kind | state);
    RECT t = r;
    if (leftText)
      t.right = b.left - gap;
    else
      t.left = b.right + gap;
    // Measured just for the focus rectangle, which hugs the text instead of the whole label area.
    RECT calc = t;
    DrawTextW(DC, text.c_str(), -1, &calc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_CALCRECT);
    DrawTextW(DC, text.c_str(), -1, &t, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    if (S.focused && !text.empty()) {
      int h = calc.bottom - calc.top;
      RECT fr{t.left - 1, t.top + (t.bottom - t.top - h) / 2 - 1, t.left + (calc.right - calc.left) + 1, 0};
      fr.bottom = fr.top + h + 2;
      DrawFocusRect(DC, &fr);
    }
  } else if (type == BS_GROUPBOX) {
    HBRUSH back = CtlColor(Wnd, DC, WM_CTLCOLORSTATIC, COLOR_BTNFACE, COLOR_BTNTEXT);
    FillRect(DC, &r, back);
    int h = LineHeight(DC);
    // The frame's top edge runs through the middle of the caption line. The caption's background
    // is then filled over it, which leaves a gap for the text with 2 pixels to spare on each side.
    RECT frame{r.left, r.top + h / 2, r.right, r.bottom};
    DrawEdge(DC, &frame, EDGE_ETCHED, BF_RECT);
    if (!text.empty()) {
      int w = TextWidth(DC, text.c_str(), static_cast<int>(text.size()));
      const int indent = Scaled(8);
      RECT t{r.left + indent, r.top, r.left + indent + w + 4, r.top + h};
      FillRect(DC, &t, back);
      SetBkMode(DC, TRANSPARENT);
      TextOutW(DC, t.left + 2, t.top, text.c_str(), static_cast<int>(text.size()));
    }
  }
  SelectObject(DC, oldFont);
}

// A DC passed in WParam is drawn into directly. EndPaint is skipped then, since BeginPaint has not
// filled in ps.
LRESULT OnPaint(HWND Wnd, ButtonState& S, UINT, WPARAM WParam, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = WParam ? reinterpret_cast<HDC>(WParam) : BeginPaint(Wnd, &ps);
  PaintButton(Wnd, S, dc);
  if (!WParam) EndPaint(Wnd, &ps);
  return 0;
}

LRESULT OnGetDlgCode(HWND Wnd, ButtonState&, UINT, WPARAM, LPARAM) {
  DWORD type = ButtonType(Wnd);
  if (IsPushType(type))
    return DLGC_BUTTON | (IsDefaultType(type) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
  if (IsRadioType(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  return DLGC_BUTTON;
}

// WM_SETFOCUS and WM_KILLFOCUS
LRESULT OnFocus(HWND Wnd, ButtonState& S, UINT Msg, WPARAM, LPARAM) {
  S.focused = Msg == WM_SETFOCUS;
  // Losing the focus in mid-press cancels the click. tracking is cleared first, so that the
  // WM_CAPTURECHANGED caused by ReleaseCapture finds nothing left to undo.
  if (Msg == WM_KILLFOCUS && S.tracking) {
    S.tracking = false;
    SetPushed(Wnd, false);
    ReleaseCapture();
  }
  InvalidateRect(Wnd, nullptr, TRUE);
  return 0;
}

// WM_LBUTTONDOWN and WM_LBUTTONDBLCLK
LRESULT OnLButtonDown(HWND Wnd, ButtonState& S, UINT, WPARAM, LPARAM) {
  if (ButtonType(Wnd) == BS_GROUPBOX) return 0;
  // With the capture, moves and the release arrive here even when the pointer has left the button.
  SetCapture(Wnd);
  if (GetFocus() != Wnd) SetFocus(Wnd);
  S.tracking = true;
  SetPushed(Wnd, true);
  return 0;
}

// While a press is tracked, dragging off the button lifts it and dragging back presses it again.
// Captured coordinates can be negative, hence the signed GET_X_LPARAM and GET_Y_LPARAM.
LRESULT OnMouseMove(HWND Wnd, ButtonState& S, UINT, WPARAM, LPARAM LParam) {
  if (S.tracking) {
    RECT r;
    GetClientRect(Wnd, &r);
    POINT p{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
    bool inside = PtInRect(&r, p) != 0;
    if (inside != S.pushed) SetPushed(Wnd, inside);
  }
  return 0;
}

LRESULT OnLButtonUp(HWND Wnd, ButtonState& S, UINT, WPARAM, LPARAM) {
  if (S.tracking) {
    // Read before SetPushed, which clears the flag before it returns. It is false when the pointer
    // was last seen outside, and then there is no click.
    bool click = S.pushed;
    S.tracking = false;
    SetPushed(Wnd, false);
    ReleaseCapture();
    if (click) ButtonClicked(Wnd, S);
  }
  return 0;
}

// The space key clicks on release. A release without an earlier press finds pushed false and does
// nothing.
LRESULT OnKeyUp(HWND Wnd, ButtonState& S, UINT, WPARAM WParam, LPARAM) {
  if (WParam == VK_SPACE && S.pushed) {
    SetPushed(Wnd, false);
    ButtonClicked(Wnd, S);
  }
  return 0;
}

LRESULT ButtonProc(HWND Wnd, ButtonState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_PAINT:
    return OnPaint(Wnd, S, Msg, WParam, LParam);
  case WM_PRINTCLIENT:
    PaintButton(Wnd, S, reinterpret_cast<HDC>(WParam));
    return 0;
  // Reports the erase as done; a separate erase before PaintButton would flicker.
  case WM_ERASEBKGND:
    return 1;
  case WM_SETFONT:
    S.font = reinterpret_cast<HFONT>(WParam);
    if (LParam) InvalidateRect(Wnd, nullptr, TRUE);
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(S.font);
  case WM_SETTEXT: {
    // The default procedure stores the text, so the repaint has to come after it to show the new
    // caption.
    LRESULT r = DefWindowProcW(Wnd, Msg, WParam, LParam);
    InvalidateRect(Wnd, nullptr, TRUE);
    return r;
  }
  case WM_ENABLE:
    InvalidateRect(Wnd, nullptr, TRUE);
    return 0;
  case WM_GETDLGCODE:
    return OnGetDlgCode(Wnd, S, Msg, WParam, LParam);
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    return OnFocus(Wnd, S, Msg, WParam, LParam);
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    return OnLButtonDown(Wnd, S, Msg, WParam, LParam);
  case WM_MOUSEMOVE:
    return OnMouseMove(Wnd, S, Msg, WParam, LParam);
  case WM_LBUTTONUP:
    return OnLButtonUp(Wnd, S, Msg, WParam, LParam);
  case WM_CAPTURECHANGED:
    // Another window took the capture, so the press is dropped without a click. The button's own
    // releases clear tracking beforehand and skip this.
    if (S.tracking && reinterpret_cast<HWND>(LParam) != Wnd) {
      S.tracking = false;
      SetPushed(Wnd, false);
    }
    return 0;
  case WM_KEYDOWN:
    // A held key repeats WM_KEYDOWN; the test on pushed keeps that to one BM_SETSTATE.
    if (WParam == VK_SPACE && !S.pushed) SetPushed(Wnd, true);
    return 0;
  case WM_KEYUP:
    return OnKeyUp(Wnd, S, Msg, WParam, LParam);
  case WM_CHAR:
    return 0;
  case BM_GETCHECK:
    return static_cast<LRESULT>(S.check);
  case BM_SETCHECK:
    if (S.check != WParam) {
      S.check = WParam;
      InvalidateRect(Wnd, nullptr, TRUE);
    }
    return 0;
  case BM_GETSTATE:
    // The check state takes the low two bits, so the others can be added: checked, held and
    // focused is 1 + 4 + 8 = 13.
    return static_cast<LRESULT>(S.check) | (S.pushed ? BST_PUSHED : 0) | (S.focused ? BST_FOCUS : 0);
  case BM_SETSTATE:
    // The one place that writes pushed, whoever sent the message.
    if (S.pushed != (WParam != 0)) {
      S.pushed = WParam != 0;
      InvalidateRect(Wnd, nullptr, TRUE);
    }
    return 0;
  case BM_SETSTYLE:
    // Exchanges the type bits and keeps the rest of the style.
    SetWindowLongPtrW(Wnd, GWL_STYLE,
                      static_cast<LONG_PTR>((StyleOf(Wnd) & ~BS_TYPEMASK) | (WParam & BS_TYPEMASK)));
    if (LParam) InvalidateRect(Wnd, nullptr, TRUE);
    return 0;
  case BM_CLICK:
    if (IsWindowEnabled(Wnd)) ButtonClicked(Wnd, S);
    return 0;
  case BCM_SETNOTE:
    S.note = LParam ? String(reinterpret_cast<const Char*>(LParam)) : String();
    InvalidateRect(Wnd, nullptr, TRUE);
    return TRUE;
  case BCM_GETNOTELENGTH:
    return static_cast<LRESULT>(S.note.size());
  case BCM_GETNOTE: {
    auto* size = reinterpret_cast<DWORD*>(WParam);
    if (!size || !LParam) return FALSE;
    // The buffer needs room for the terminator, so an equal size is too small: a note of 5
    // characters with *size 5 fails and reports 6.
    if (*size <= S.note.size()) {
      *size = static_cast<DWORD>(S.note.size() + 1);
      return FALSE;
    }
    std::copy(S.note.begin(), S.note.end(), reinterpret_cast<Char*>(LParam));
    reinterpret_cast<Char*>(LParam)[S.note.size()] = 0;
    return TRUE;
  }
  default:
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
}

LRESULT ButtonWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return WithState<ButtonState>(Wnd, Msg, WParam, LParam, ButtonProc);
}

// --- static texts ----------------------------------------------------------------------------------

struct StaticState {
  HFONT font = nullptr;
};

LRESULT StaticProc(HWND Wnd, StaticState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Wnd, &ps);
    RECT r;
    GetClientRect(Wnd, &r);
    FillRect(dc, &r, CtlColor(Wnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE, COLOR_BTNTEXT));
    HGDIOBJ old = SelectObject(dc, S.font ? S.font : DefaultFont());
    SetBkMode(dc, TRANSPARENT);
    DWORD style = StyleOf(Wnd);
    // The low two style bits choose the alignment. Without SS_NOPREFIX, DrawText takes & as the
    // mark for an underlined letter and doesn't show it.
    UINT flags = DT_WORDBREAK |
                 ((style & 3) == SS_CENTER  ? DT_CENTER
                  : (style & 3) == SS_RIGHT ? DT_RIGHT
                                            : DT_LEFT) |
                 ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    String text = WindowText(Wnd);
    DrawTextW(dc, text.c_str(), -1, &r, flags);
    SelectObject(dc, old);
    EndPaint(Wnd, &ps);
    return 0;
  }
  case WM_SETFONT:
    S.font = reinterpret_cast<HFONT>(WParam);
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(S.font);
  case WM_SETTEXT: {
    LRESULT r = DefWindowProcW(Wnd, Msg, WParam, LParam);
    InvalidateRect(Wnd, nullptr, TRUE);
    return r;
  }
  case WM_NCHITTEST:
    // HTTRANSPARENT passes the mouse on to a window of the same thread underneath; with SS_NOTIFY
    // the text takes it itself.
    return (StyleOf(Wnd) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
  case WM_GETDLGCODE:
    return DLGC_STATIC;
  default:
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
}

LRESULT StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return WithState<StaticState>(Wnd, Msg, WParam, LParam, StaticProc);
}

// --- progress bars ---------------------------------------------------------------------------------

struct ProgressState {
  int min = 0, max = 100, pos = 0, step = 10;
  COLORREF bar = CLR_DEFAULT;
};

LRESULT ProgressProc(HWND Wnd, ProgressState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Every change of pos goes through here. The inner max keeps the clamp's bounds in order when
  // max is below min; the position is then min. The old position is returned, which PBM_SETPOS,
  // PBM_DELTAPOS and PBM_STEPIT hand back.
  auto setPos = [&](int p) {
    int old = S.pos;
    S.pos = std::clamp(p, S.min, std::max(S.min, S.max));
    if (S.pos != old) InvalidateRect(Wnd, nullptr, TRUE);
    return old;
  };
  switch (Msg) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Wnd, &ps);
    RECT r;
    GetClientRect(Wnd, &r);
    RECT e = r;
    DrawEdge(dc, &e, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    FillRect(dc, &e, GetSysColorBrush(COLOR_BTNFACE));
    int range = S.max - S.min;
    // An empty or reversed range has no usable proportion, so the bar stays empty.
    if (range > 0) {
      bool vertical = (StyleOf(Wnd) & PBS_VERTICAL) != 0;
      // Horizontal bars fill from the left, vertical ones from the bottom: 200 pixels at position
      // 25 of 0 to 100 give MulDiv(200, 25, 100) = 50.
      RECT f = e;
      if (vertical)
        f.top = f.bottom - MulDiv(f.bottom - f.top, S.pos - S.min, range);
      else
        f.right = f.left + MulDiv(f.right - f.left, S.pos - S.min, range);
      HBRUSH b = S.bar == CLR_DEFAULT ? GetSysColorBrush(COLOR_HIGHLIGHT) : CreateSolidBrush(S.bar);
      FillRect(dc, &f, b);
      // The brush created for a custom colour is ours to delete, or each paint would leak one; a
      // system colour brush is not.
      if (S.bar != CLR_DEFAULT) DeleteObject(b);
    }
    EndPaint(Wnd, &ps);
    return 0;
  }
  case WM_ERASEBKGND:
    return 1;
  case PBM_SETRANGE: {
    LRESULT old = MAKELRESULT(S.min, S.max);
    // Both ends arrive as unsigned 16-bit words, 0 to 65535; PBM_SETRANGE32 takes full integers.
    S.min = LOWORD(static_cast<DWORD_PTR>(LParam));
    S.max = HIWORD(static_cast<DWORD_PTR>(LParam));
    // Pulls the position into the new range. The repaint after it covers a position that stays the
    // same: 50 fills half of 0 to 100 but a quarter of 0 to 200.
    setPos(S.pos);
    InvalidateRect(Wnd, nullptr, TRUE);
    return old;
  }
  case PBM_SETRANGE32: {
    LRESULT old = MAKELRESULT(S.min, S.max);
    S.min = static_cast<int>(WParam);
    S.max = static_cast<int>(LParam);
    setPos(S.pos);
    InvalidateRect(Wnd, nullptr, TRUE);
    return old;
  }
  case PBM_GETRANGE:
    return WParam ? S.min : S.max;
  case PBM_SETPOS:
    return setPos(static_cast<int>(WParam));
  case PBM_DELTAPOS:
    return setPos(S.pos + static_cast<int>(WParam));
  case PBM_SETSTEP: {
    int old = S.step;
    S.step = static_cast<int>(WParam);
    return old;
  }
  case PBM_STEPIT: {
    // Past the end it starts again from the beginning.
    int next = S.pos + S.step;
    // The overshoot carries over: at 95 of 0 to 100, a step of 10 gives 105 and wraps to 5. A step
    // of -10 from 5 gives -5 and wraps to 95. setPos clamps what a step larger than the range
    // leaves outside.
    if (next > S.max) next = S.min + (next - S.max);
    if (next < S.min) next = S.max - (S.min - next);
    return setPos(next);
  }
  case PBM_GETPOS:
    return S.pos;
  case PBM_SETBARCOLOR: {
    COLORREF old = S.bar;
    S.bar = static_cast<COLORREF>(LParam);
    InvalidateRect(Wnd, nullptr, TRUE);
    return static_cast<LRESULT>(old);
  }
  default:
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
}

LRESULT ProgressWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return WithState<ProgressState>(Wnd, Msg, WParam, LParam, ProgressProc);
}

} // namespace
} // namespace kxstd

// call_once makes concurrent first callers wait until the registration is done, so none of them
// goes on to create a window too early.
void KxRegisterStdWindowClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    using namespace kxstd;
    // CS_DBLCLKS turns the second press of a fast pair into WM_LBUTTONDBLCLK, so ButtonProc has to
    // treat that as a further press or the click would be lost.
    RegisterStdClass(WC_BUTTON, ButtonWndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW);
    RegisterStdClass(WC_STATIC, StaticWndProc, CS_PARENTDC, IDC_ARROW);
    RegisterStdClass(PROGRESS_CLASS, ProgressWndProc, 0, IDC_ARROW);
    RegisterEditClass();
    RegisterRichEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterMdiClientClass();
  });
}

// The result is not clamped: SB_LINEUP at 0 goes negative, and SB_BOTTOM gives Content itself,
// which KxSetVScroll brings back to Content - Page.
int KxScrollRequest(WPARAM WParam, int Pos, int Line, int Page, int Content) {
  switch (LOWORD(WParam)) {
  case SB_LINEUP:
    return Pos - Line;
  case SB_LINEDOWN:
    return Pos + Line;
  case SB_PAGEUP:
    return Pos - Page;
  case SB_PAGEDOWN:
    return Pos + Page;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION:
    return static_cast<int>(HIWORD(WParam));
  case SB_TOP:
    return 0;
  case SB_BOTTOM:
    return Content;
  default:
    return Pos;
  }
}

int KxSetVScroll(HWND Wnd, int Pos, int Page, int Content) {
  // The inner max covers content shorter than the page, where the position becomes 0.
  Pos = std::clamp(Pos, 0, std::max(0, Content - Page));
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  si.nMin = 0;
  // nMax is inclusive and the bar's highest position is nMax - nPage + 1: Content 500 and Page 200
  // give 499 - 200 + 1 = 300, the same limit as the clamp above.
  si.nMax = std::max(0, Content - 1);
  si.nPage = static_cast<UINT>(std::max(0, Page));
  si.nPos = Pos;
  SetScrollInfo(Wnd, SB_VERT, &si, TRUE);
  ShowScrollBar(Wnd, SB_VERT, Content > Page);
  return Pos;
}

// Accumulated has to persist between wheel messages, as it carries the remainder. With WHEEL_DELTA
// 120, a carried 100 plus 50 makes 150: one notch is returned and 30 stays.
int KxTakeWheelNotches(int& Accumulated, int Delta) {
  Accumulated += Delta;
  const int notches = Accumulated / WHEEL_DELTA; // truncates towards zero, keeping the sign's remainder
  Accumulated -= notches * WHEEL_DELTA;
  return notches;
}
