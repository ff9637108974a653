// The "COMBOBOX" window class: the same kind of item list as a list box, the selected item shown in a
// field (or in an "EDIT" child with CBS_DROPDOWN), the list dropped down in a pop-up "ComboLBox" window.
#include "platform/window/StdWindowClassesInternal.h"

namespace kxstd {
namespace {

// Two window procedures work on one ComboState. ComboProc handles the closed box, its keys and the
// item messages; DropDown opens a pop-up whose DropWndProc finds the same state through the combo
// box's handle, draws the items and tracks the row under the pointer in hot. CloseUp destroys the
// pop-up and is the one place where hot becomes current. Selections made by the user send
// CBN_SELCHANGE, while those made by messages such as CB_SETCURSEL don't. With an edit child, its
// notifications come back through OnCommand.
const Char* const kDropClass = u"ComboLBox";
constexpr int kEditId = 1001;

// The drop button's width: 17 pixels at 96 DPI.
int ButtonWidth() {
  return Scaled(17);
}

// current and hot are indexes into items, -1 for none, so code that adds or removes items has to
// correct current. edit is null for a plain list, and drop is null while the list is closed.
struct ComboState {
  Items items;
  HFONT font = nullptr;
  int current = -1;
  // Used as the upper limit of rows in the dropped list.
  int minVisible = 8;
  int itemHeight = 0;
  HWND edit = nullptr;
  HWND drop = nullptr;
  int hot = -1; // the item under the pointer in the dropped list
  bool focused = false;
  // Set while the combo box itself writes the edit's text, so that OnCommand doesn't take the
  // EN_CHANGE for typing.
  bool settingText = false;
};

// Compare the result as a number: CBS_DROPDOWNLIST is 3 and contains the bits of both other types.
DWORD ComboType(HWND Wnd) {
  return StyleOf(Wnd) & 3;
}

// Measured from the current font on each call unless a height was set. The list's size, painting
// and hit testing all use it, so the rows drawn and the rows hit agree.
int ComboItemHeight(HWND Wnd, ComboState& S) {
  if (S.itemHeight > 0) return S.itemHeight;
  HDC dc = GetDC(Wnd);
  HGDIOBJ old = SelectObject(dc, S.font ? S.font : DefaultFont());
  int h = LineHeight(dc) + 2;
  SelectObject(dc, old);
  ReleaseDC(Wnd, dc);
  return h;
}

// Puts the selected item's text, or an empty one, into the edit and repaints. Notifying the parent
// is left to the callers.
void ShowSelection(HWND Wnd, ComboState& S) {
  if (S.edit) {
    S.settingText = true;
    SetWindowTextW(S.edit, S.items.Valid(S.current)
                               ? S.items.list[static_cast<std::size_t>(S.current)].text.c_str()
                               : u"");
    S.settingText = false;
  }
  InvalidateRect(Wnd, nullptr, TRUE);
}

// Does nothing when the list is closed already. Choose takes the highlighted item, and
// CBN_SELCHANGE is sent just when that differs from the old selection, before the notifications
// that end the list.
void CloseUp(HWND Wnd, ComboState& S, bool Choose) {
  if (!S.drop) return;
  HWND drop = S.drop;
  // Cleared before the capture is released and the window destroyed: both send messages to
  // DropWndProc, whose WM_CAPTURECHANGED case would otherwise ask for another close.
  S.drop = nullptr;
  if (GetCapture() == drop) ReleaseCapture();
  DestroyWindow(drop);
  if (Choose && S.items.Valid(S.hot) && S.hot != S.current) {
    S.current = S.hot;
    ShowSelection(Wnd, S);
    Notify(Wnd, CBN_SELCHANGE);
  }
  Notify(Wnd, Choose ? CBN_SELENDOK : CBN_SELENDCANCEL);
  Notify(Wnd, CBN_CLOSEUP);
  InvalidateRect(Wnd, nullptr, TRUE);
}

void DropDown(HWND Wnd, ComboState& S) {
  if (S.drop) return;
  // Sent before the items are counted, so a parent that fills the list in its handler gets a list
  // of the right size.
  Notify(Wnd, CBN_DROPDOWN);
  RECT r;
  GetWindowRect(Wnd, &r);
  int h = ComboItemHeight(Wnd, S);
  // With minVisible 8, no items give 1 row, 3 give 3 and 20 give 8. The 2 added to the height
  // below make room for the border's top and bottom pixels.
  int rows = std::max(1, std::min(S.items.Count(), S.minVisible));
  S.hot = S.current;
  S.drop = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kDropClass, u"", WS_POPUP | WS_BORDER, r.left,
                           r.bottom, r.right - r.left, rows * h + 2, Wnd, nullptr, nullptr,
                           reinterpret_cast<LPVOID>(Wnd));
  if (!S.drop) return;
  // DropWndProc reads the combo box's handle from here. Until it is set, messages go to the
  // default procedure, so it has to come before the window is shown.
  SetWindowLongPtrW(S.drop, 0, reinterpret_cast<LONG_PTR>(Wnd));
  // Shown without activation: taking the focus from the combo box would close the list through
  // WM_KILLFOCUS.
  ShowWindow(S.drop, SW_SHOWNA);
  // Brings clicks outside the list to DropWndProc, which then closes it.
  SetCapture(S.drop);
}

void PaintCombo(HWND Wnd, ComboState& S, HDC DC) {
  RECT r;
  GetClientRect(Wnd, &r);
  HBRUSH back = CtlColor(Wnd, DC, WM_CTLCOLOREDIT, COLOR_WINDOW, COLOR_WINDOWTEXT);
  // Read after CtlColor, so that an enabled box keeps a text colour set there.
  COLORREF text = IsWindowEnabled(Wnd) ? GetTextColor(DC) : GetSysColor(COLOR_GRAYTEXT);
  FillRect(DC, &r, back);
  RECT b{r.right - ButtonWidth(), r.top, r.right, r.bottom};
  DrawFrameControl(DC, &b, DFC_SCROLL, DFCS_SCROLLDOWN | (IsWindowEnabled(Wnd) ? 0 : DFCS_INACTIVE));
  // The edit child shows the text itself, so just the background and the drop button are drawn
  // here.
  if (S.edit) return;
  RECT f{r.left + 1, r.top + 1, b.left - 1, r.bottom - 1};
  HGDIOBJ old = SelectObject(DC, S.font ? S.font : DefaultFont());
  SetBkMode(DC, TRANSPARENT);
  if (S.focused && !S.drop) FillRect(DC, &f, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetTextColor(DC, S.focused && !S.drop ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
  if (S.items.Valid(S.current)) {
    const String& t = S.items.list[static_cast<std::size_t>(S.current)].text;
    RECT tr = f;
    tr.left += 2;
    DrawTextW(DC, t.c_str(), static_cast<int>(t.size()), &tr,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (S.focused && !S.drop) DrawFocusRect(DC, &f);
  SelectObject(DC, old);
}

// For choices by key. An index outside the items, as on an empty list, is ignored, and so is the
// item already selected: no repaint and no notification.
void UserChoose(HWND Wnd, ComboState& S, int I) {
  if (!S.items.Valid(I) || I == S.current) return;
  S.current = I;
  ShowSelection(Wnd, S);
  Notify(Wnd, CBN_SELCHANGE);
}

LRESULT OnCreate(HWND Wnd, ComboState& S, UINT, WPARAM, LPARAM) {
  S.items.sorted = (StyleOf(Wnd) & CBS_SORT) != 0;
  if (ComboType(Wnd) == CBS_DROPDOWN || ComboType(Wnd) == CBS_SIMPLE) {
    RECT r;
    GetClientRect(Wnd, &r);
    // One pixel of margin, up to the drop button: a 120 pixel box with a 17 pixel button gives a
    // width of 101, from 1 to 102, with the button at 103. OnSize has to use the same sums.
    S.edit = CreateWindowExW(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 1, 1,
                             r.right - ButtonWidth() - 2, r.bottom - 2, Wnd,
                             reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kEditId)), nullptr, nullptr);
  }
  return 0;
}

LRESULT OnPaint(HWND Wnd, ComboState& S, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Wnd, &ps);
  PaintCombo(Wnd, S, dc);
  EndPaint(Wnd, &ps);
  return 0;
}

LRESULT OnSize(HWND Wnd, ComboState& S, UINT, WPARAM, LPARAM) {
  if (S.edit) {
    RECT r;
    GetClientRect(Wnd, &r);
    MoveWindow(S.edit, 1, 1, r.right - ButtonWidth() - 2, r.bottom - 2, TRUE);
  }
  return 0;
}

// Passes the text to the edit and leaves current alone. Without an edit there is no free text to
// set, so it fails.
LRESULT OnSetText(HWND, ComboState& S, UINT, WPARAM WParam, LPARAM LParam) {
  if (S.edit) {
    S.settingText = true;
    LRESULT r = SendMessageW(S.edit, WM_SETTEXT, WParam, LParam);
    S.settingText = false;
    return r;
  }
  return CB_ERR;
}

LRESULT OnSetFocus(HWND Wnd, ComboState& S, UINT, WPARAM, LPARAM) {
  // With an edit the focus belongs there, with all its text selected; focused and CBN_SETFOCUS
  // then follow from EN_SETFOCUS in OnCommand.
  if (S.edit) {
    SetFocus(S.edit);
    SendMessageW(S.edit, EM_SETSEL, 0, -1);
    return 0;
  }
  S.focused = true;
  InvalidateRect(Wnd, nullptr, TRUE);
  Notify(Wnd, CBN_SETFOCUS);
  return 0;
}

LRESULT OnCommand(HWND Wnd, ComboState& S, UINT, WPARAM WParam, LPARAM LParam) {
  // The second test matters without an edit: a command that comes from no control has LParam 0 and
  // would match the null handle.
  if (reinterpret_cast<HWND>(LParam) == S.edit && S.edit) {
    WORD code = HIWORD(WParam);
    if (code == EN_CHANGE && !S.settingText) {
      // Typed text need not match an item any more, so the selection is dropped before the parent
      // is told.
      S.current = -1;
      Notify(Wnd, CBN_EDITUPDATE);
      Notify(Wnd, CBN_EDITCHANGE);
    }
    if (code == EN_SETFOCUS) {
      S.focused = true;
      Notify(Wnd, CBN_SETFOCUS);
    }
    if (code == EN_KILLFOCUS) {
      S.focused = false;
      Notify(Wnd, CBN_KILLFOCUS);
    }
  }
  return 0;
}

LRESULT OnLButtonDown(HWND Wnd, ComboState& S, UINT, WPARAM, LPARAM LParam) {
  if (S.drop) {
    CloseUp(Wnd, S, false);
    return 0;
  }
  if (!S.edit && GetFocus() != Wnd) SetFocus(Wnd);
  if (S.edit && GetFocus() != S.edit) SetFocus(S.edit);
  {
    RECT r;
    GetClientRect(Wnd, &r);
    // A plain list opens from anywhere in the box, one with an edit just from the button's
    // columns.
    if (!S.edit || GET_X_LPARAM(LParam) >= r.right - ButtonWidth()) DropDown(Wnd, S);
  }
  return 0;
}

LRESULT OnKeyDown(HWND Wnd, ComboState& S, UINT, WPARAM WParam, LPARAM) {
  switch (WParam) {
  case VK_UP:
    // With nothing selected, max(0, -2) picks the first item, and Down gets there with -1 + 1. On
    // an empty list both keys give an invalid index, which UserChoose ignores.
    UserChoose(Wnd, S, std::max(0, S.current - 1));
    return 0;
  case VK_DOWN:
    if (GetKeyState(VK_MENU) < 0) {
      DropDown(Wnd, S);
      return 0;
    }
    UserChoose(Wnd, S, std::min(S.items.Count() - 1, S.current + 1));
    return 0;
  case VK_HOME:
    if (!S.edit) UserChoose(Wnd, S, 0);
    return 0;
  case VK_END:
    if (!S.edit) UserChoose(Wnd, S, S.items.Count() - 1);
    return 0;
  case VK_F4:
    // Closing by key takes the highlighted row. hot starts out as the current item when the list
    // opens.
    S.drop ? CloseUp(Wnd, S, true) : DropDown(Wnd, S);
    return 0;
  default:
    return 0;
  }
}

LRESULT ComboProc(HWND Wnd, ComboState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_CREATE:
    return OnCreate(Wnd, S, Msg, WParam, LParam);
  case WM_DESTROY:
    // The pop-up draws from this state, so it is closed along with the combo box.
    CloseUp(Wnd, S, false);
    return 0;
  case WM_PAINT:
    return OnPaint(Wnd, S, Msg, WParam, LParam);
  case WM_ERASEBKGND:
    return 1;
  case WM_SIZE:
    return OnSize(Wnd, S, Msg, WParam, LParam);
  case WM_SETFONT:
    S.font = reinterpret_cast<HFONT>(WParam);
    if (S.edit) SendMessageW(S.edit, WM_SETFONT, WParam, LParam);
    if (LParam) InvalidateRect(Wnd, nullptr, TRUE);
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(S.font);
  case WM_SETTEXT:
    return OnSetText(Wnd, S, Msg, WParam, LParam);
  case WM_GETTEXT:
    if (S.edit) return SendMessageW(S.edit, WM_GETTEXT, WParam, LParam);
    return CopyText(S.items.Valid(S.current) ? S.items.list[static_cast<std::size_t>(S.current)].text
                                             : String(),
                    WParam, LParam);
  case WM_GETTEXTLENGTH:
    if (S.edit) return SendMessageW(S.edit, WM_GETTEXTLENGTH, 0, 0);
    return S.items.Valid(S.current)
               ? static_cast<LRESULT>(S.items.list[static_cast<std::size_t>(S.current)].text.size())
               : 0;
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_SETFOCUS:
    return OnSetFocus(Wnd, S, Msg, WParam, LParam);
  case WM_KILLFOCUS:
    S.focused = false;
    CloseUp(Wnd, S, false);
    InvalidateRect(Wnd, nullptr, TRUE);
    Notify(Wnd, CBN_KILLFOCUS);
    return 0;
  case WM_COMMAND:
    return OnCommand(Wnd, S, Msg, WParam, LParam);
  case WM_LBUTTONDOWN:
    return OnLButtonDown(Wnd, S, Msg, WParam, LParam);
  case WM_KEYDOWN:
    return OnKeyDown(Wnd, S, Msg, WParam, LParam);
  case WM_CHAR: {
    Char c = static_cast<Char>(WParam);
    // Type-ahead for a plain list: one character is searched for from the current item. Control
    // characters such as Enter and Escape are left out.
    if (!S.edit && c >= u' ') UserChoose(Wnd, S, S.items.Find(S.current, String(1, c), false));
    return 0;
  }
  case CB_SHOWDROPDOWN:
    WParam ? DropDown(Wnd, S) : CloseUp(Wnd, S, false);
    return TRUE;
  case CB_GETDROPPEDSTATE:
    return S.drop != nullptr;
  case CB_SETCURSEL:
    // An index out of range, -1 included, clears the selection and returns -1.
    S.current =
        S.items.Valid(static_cast<int>(static_cast<std::intptr_t>(WParam))) ? static_cast<int>(WParam) : -1;
    ShowSelection(Wnd, S);
    return S.current;
  case CB_GETCURSEL:
    return S.current;
  case CB_SETMINVISIBLE:
    S.minVisible = std::max(1, static_cast<int>(WParam));
    return TRUE;
  case CB_GETMINVISIBLE:
    return S.minVisible;
  case CB_SETITEMHEIGHT:
    // Zero or less goes back to the height measured from the font.
    S.itemHeight = static_cast<int>(LParam);
    return 0;
  case CB_GETITEMHEIGHT:
    return ComboItemHeight(Wnd, S);
  case CB_LIMITTEXT:
    if (S.edit) SendMessageW(S.edit, EM_LIMITTEXT, WParam, 0);
    return TRUE;
  case CB_SETEDITSEL:
    // The start is in the low word, the end in the high word. The cast to SHORT turns an end of
    // 0xFFFF into -1, which selects up to the end of the text.
    if (S.edit)
      SendMessageW(S.edit, EM_SETSEL, LOWORD(static_cast<DWORD_PTR>(LParam)),
                   static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(LParam))));
    return TRUE;
  case CB_GETEDITSEL:
    return S.edit ? SendMessageW(S.edit, EM_GETSEL, WParam, LParam) : CB_ERR;
  default: {
    // The item messages map onto the list box's.
    static const std::pair<UINT, UINT> kMap[] = {{CB_ADDSTRING, LB_ADDSTRING},
                                                 {CB_INSERTSTRING, LB_INSERTSTRING},
                                                 {CB_DELETESTRING, LB_DELETESTRING},
                                                 {CB_RESETCONTENT, LB_RESETCONTENT},
                                                 {CB_GETCOUNT, LB_GETCOUNT},
                                                 {CB_GETLBTEXT, LB_GETTEXT},
                                                 {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
                                                 {CB_GETITEMDATA, LB_GETITEMDATA},
                                                 {CB_SETITEMDATA, LB_SETITEMDATA},
                                                 {CB_FINDSTRING, LB_FINDSTRING},
                                                 {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT}};
    // Each case returns, so the code after the loop sees just the messages that aren't mapped.
    for (const auto& [cb, lb] : kMap)
      if (cb == Msg) {
        int i = static_cast<int>(static_cast<std::intptr_t>(WParam));
        String text = LParam ? String(reinterpret_cast<const Char*>(LParam)) : String();
        switch (lb) {
        case LB_ADDSTRING: {
          int at = S.items.Add(text);
          // An item placed at or before the selected one pushes it down: current 2 and a new item
          // at 1 make it 3.
          if (S.current >= at) ++S.current;
          return at;
        }
        case LB_INSERTSTRING: {
          int at = S.items.Insert(i, text);
          if (S.current >= at) ++S.current;
          return at;
        }
        case LB_DELETESTRING:
          if (!S.items.Valid(i)) return CB_ERR;
          S.items.list.erase(S.items.list.begin() + i);
          // Deleting the selected item clears the selection. Deleting one before it moves the
          // index back, so with item 2 gone, 4 becomes 3 and the same item stays selected.
          if (S.current == i) {
            S.current = -1;
            ShowSelection(Wnd, S);
          } else if (S.current > i) {
            --S.current;
          }
          return S.items.Count();
        case LB_RESETCONTENT:
          S.items.list.clear();
          S.current = -1;
          ShowSelection(Wnd, S);
          return CB_OKAY;
        case LB_GETCOUNT:
          return S.items.Count();
        // The message carries no buffer size, so the caller must provide room for the length from
        // CB_GETLBTEXTLEN plus the terminator.
        case LB_GETTEXT:
          return S.items.Valid(i)
                     ? CopyText(S.items.list[static_cast<std::size_t>(i)].text, 0x7FFFFFFF, LParam)
                     : CB_ERR;
        case LB_GETTEXTLEN:
          return S.items.Valid(i)
                     ? static_cast<LRESULT>(S.items.list[static_cast<std::size_t>(i)].text.size())
                     : CB_ERR;
        case LB_GETITEMDATA:
          return S.items.Valid(i) ? static_cast<LRESULT>(S.items.list[static_cast<std::size_t>(i)].data)
                                  : CB_ERR;
        case LB_SETITEMDATA:
          if (!S.items.Valid(i)) return CB_ERR;
          S.items.list[static_cast<std::size_t>(i)].data = static_cast<ULONG_PTR>(LParam);
          return CB_OKAY;
        // CB_FINDSTRING and CB_FINDSTRINGEXACT are left; the last argument asks for an exact
        // match.
        default:
          return S.items.Find(i, text, lb == LB_FINDSTRINGEXACT);
        }
      }
    // Kept out of the map because a hit also moves the selection. Without one the selection stays
    // as it is.
    if (Msg == CB_SELECTSTRING) {
      int found = S.items.Find(static_cast<int>(static_cast<std::intptr_t>(WParam)),
                               LParam ? String(reinterpret_cast<const Char*>(LParam)) : String(), false);
      if (found >= 0) {
        S.current = found;
        ShowSelection(Wnd, S);
      }
      return found;
    }
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
  }
}

LRESULT ComboWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return WithState<ComboState>(Wnd, Msg, WParam, LParam, ComboProc);
}

// The dropped-down list: draws the combo box's items, follows the pointer and chooses on release.
LRESULT DropWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  HWND combo = reinterpret_cast<HWND>(GetWindowLongPtrW(Wnd, 0));
  ComboState* S = combo ? StateOf<ComboState>(combo) : nullptr;
  if (!S) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  int h = ComboItemHeight(combo, *S);
  // Gives an item index, -1 inside the list but below the last item, or -2 outside. With rows of
  // 18 pixels, y = 40 is row 2. The rectangle test is needed because captured coordinates can lie
  // anywhere.
  auto itemAt = [&](LPARAM L) {
    RECT r;
    GetClientRect(Wnd, &r);
    POINT p{GET_X_LPARAM(L), GET_Y_LPARAM(L)};
    if (!PtInRect(&r, p)) return -2; // outside the list
    int i = p.y / h;
    return S->items.Valid(i) ? i : -1;
  };
  switch (Msg) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Wnd, &ps);
    RECT c;
    GetClientRect(Wnd, &c);
    FillRect(dc, &c, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old = SelectObject(dc, S->font ? S->font : DefaultFont());
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < S->items.Count(); ++i) {
      RECT r{c.left, i * h, c.right, (i + 1) * h};
      if (r.top >= c.bottom) break;
      bool hot = i == S->hot;
      FillRect(dc, &r, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      const String& t = S->items.list[static_cast<std::size_t>(i)].text;
      RECT tr = r;
      tr.left += 2;
      DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &tr,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    EndPaint(Wnd, &ps);
    return 0;
  }
  case WM_MOUSEACTIVATE:
    // Keeps a click on the list from activating it, which would take the focus from the combo box.
    return MA_NOACTIVATE;
  case WM_MOUSEMOVE: {
    int i = itemAt(LParam);
    // Off the items the last highlight stays.
    if (i >= 0 && i != S->hot) {
      S->hot = i;
      InvalidateRect(Wnd, nullptr, TRUE);
    }
    return 0;
  }
  case WM_LBUTTONDOWN:
    // A press outside cancels; one inside waits for the release.
    if (itemAt(LParam) == -2) CloseUp(combo, *S, false);
    return 0;
  case WM_LBUTTONUP: {
    int i = itemAt(LParam);
    // The release of the click that opened the list arrives here too, outside the list, and must
    // not close it. CloseUp destroys Wnd, so nothing may use it afterwards.
    if (i >= 0) {
      S->hot = i;
      CloseUp(combo, *S, true);
    }
    return 0;
  }
  case WM_CAPTURECHANGED:
    // CloseUp clears drop before it releases the capture, so this acts on a loss to another
    // window. The close is posted, so that the pop-up isn't destroyed in the middle of the capture
    // change.
    if (S->drop == Wnd && reinterpret_cast<HWND>(LParam) != Wnd)
      PostMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    return 0;
  default:
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
}

} // namespace

void RegisterComboBoxClass() {
  RegisterStdClass(WC_COMBOBOX, ComboWndProc, CS_DBLCLKS, IDC_ARROW);
  // DropDown creates its window by this name, so the class has to exist before a list first opens.
  RegisterStdClass(kDropClass, DropWndProc, CS_SAVEBITS, IDC_ARROW);
}

} // namespace kxstd
