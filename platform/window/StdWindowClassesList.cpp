// The "LISTBOX" and "COMBOBOX" window classes. A list box shows its items (owner-drawn through the
// parent's WM_DRAWITEM with LBS_OWNERDRAWFIXED) with single, multiple or extended selection and a
// vertical scroll bar. A combo box keeps the same kind of item list, shows the selected item in a field
// (or in an "EDIT" child with CBS_DROPDOWN) and drops the list down in a pop-up "ComboLBox" window.
#include <vector>

#include "platform/window/StdWindowClassesInternal.h"

namespace kxstd {
namespace {

// One row of either control. The selected flag counts only in multiple and extended selection list
// boxes; single-selection lists and combo boxes keep one index in their state instead.
struct Entry {
  String text;
  ULONG_PTR data = 0;
  bool selected = false;
};

// Positions are plain vector indexes, so an insert or erase shifts every later row. The message
// handlers that change the list adjust their own current index afterwards.
struct Items {
  std::vector<Entry> list;
  // Taken from LBS_SORT or CBS_SORT on WM_CREATE. Only Add obeys it.
  bool sorted = false;

  int Count() const { return static_cast<int>(list.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  // An index outside 0..Count appends, so with three items both -1 and 9 land at 3. The return
  // value is the place really used, which callers need to shift their current index. The sort
  // order is not consulted.
  int Insert(int Index, const String& S) {
    if (Index < 0 || Index > Count()) Index = Count();
    list.insert(list.begin() + Index, Entry{S, 0, false});
    return Index;
  }
  // In a sorted list the scan passes every text that is not greater than S, so an equal text goes
  // after those already there. Adding "b" to "a", "c" stops at "c" and inserts at 1.
  int Add(const String& S) {
    if (!sorted) return Insert(Count(), S);
    int i = 0;
    while (i < Count() && CompareText(list[static_cast<std::size_t>(i)].text, S) <= 0)
      ++i;
    return Insert(i, S);
  }
  // Searches in a circle, starting after After and ending with After itself: with four items and
  // After 2 the order is 3, 0, 1, 2. An item can therefore find itself when nothing else matches.
  // An empty list gives -1, the value of LB_ERR and CB_ERR.
  int Find(int After, const String& S, bool Exact) const {
    for (int k = 1; k <= Count(); ++k) {
      int i = (After + k) % std::max(1, Count());
      // A negative start means the search begins at item 0. It is handled apart because the
      // remainder of a negative number would be a negative index.
      if (After < 0) i = k - 1;
      const String& t = list[static_cast<std::size_t>(i)].text;
      if (Exact ? SameText(t, S) : SameText(t.substr(0, S.size()), S)) return i;
    }
    return -1;
  }
};

// --- list boxes ------------------------------------------------------------------------------------

struct ListState {
  Items items;
  HFONT font = nullptr;
  int current = -1; // the focused item (the selection in a single-selection list)
  // The fixed end of an extended-selection range. A plain or Ctrl click moves it, Shift leaves it
  // where it is; -1 until an item has been chosen.
  int anchor = -1;
  // Index of the first row shown. UpdateScroll brings it back into range, so callers may set it
  // roughly and then call that.
  int top = 0;
  // Set by LB_SETITEMHEIGHT; 0 means the height follows the font.
  int itemHeight = 0;
  int horzExtent = 0;
  bool focused = false;
  // True from button down to button up, so that mouse moves select only during a drag.
  bool tracking = false;
};

// Decides where the selection lives: in the entries' flags when true, in the state's current index
// when false. In the first case current is only the focused row.
bool MultiSel(HWND Wnd) {
  return (StyleOf(Wnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// Without an explicit height the font is measured anew on each call, so a font change needs no
// cached value to be reset. The result is at least 1 because callers divide by it.
int ItemHeight(HWND Wnd, ListState& S) {
  if (S.itemHeight > 0) return S.itemHeight;
  HDC dc = GetDC(Wnd);
  HGDIOBJ old = SelectObject(dc, S.font ? S.font : DefaultFont());
  int h = LineHeight(dc);
  SelectObject(dc, old);
  ReleaseDC(Wnd, dc);
  return std::max(1, h);
}

// Counts whole rows only: a client height of 100 with 16-pixel rows gives 6, and the partly
// visible seventh is left out. The minimum of 1 keeps paging and scrolling moving in a very small
// window.
int PageSize(HWND Wnd, ListState& S) {
  RECT r;
  GetClientRect(Wnd, &r);
  return std::max(1, static_cast<int>((r.bottom - r.top) / ItemHeight(Wnd, S)));
}

// Must run after any change to the item count, the row height, the window size or top. With 20
// items and a page of 6, top is held to 0..14; when everything fits it becomes 0. The clamp comes
// before the style test so that lists without a scroll bar are corrected too.
void UpdateScroll(HWND Wnd, ListState& S) {
  S.top = std::clamp(S.top, 0, std::max(0, S.items.Count() - PageSize(Wnd, S)));
  if (!(StyleOf(Wnd) & WS_VSCROLL)) return;
  // The range is inclusive, hence Count - 1. Windows stops the thumb at maximum - page + 1, here
  // 19 - 6 + 1 = 14 for 20 items and a page of 6, the same limit as the clamp above.
  SCROLLINFO si{sizeof(si),
                SIF_RANGE | SIF_PAGE | SIF_POS,
                0,
                S.items.Count() - 1,
                static_cast<UINT>(PageSize(Wnd, S)),
                S.top,
                0};
  // Without this flag Windows hides the bar when all rows fit; with it the bar stays visible but
  // disabled.
  if (StyleOf(Wnd) & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(Wnd, SB_VERT, &si, TRUE);
}

// Scrolls as little as possible: with top 0 and a page of 6, index 9 makes top 4, so the row
// becomes the last whole one. A negative index, as when the selection is cleared, does nothing.
// Repainting is left to the caller.
void ShowItem(HWND Wnd, ListState& S, int Index) {
  if (Index < 0) return;
  int page = PageSize(Wnd, S);
  if (Index < S.top) S.top = Index;
  if (Index >= S.top + page) S.top = Index - page + 1;
  UpdateScroll(Wnd, S);
}

// The index must be valid, since the multi-selection case reads the entry directly.
bool IsSelected(HWND Wnd, const ListState& S, int I) {
  return MultiSel(Wnd) ? S.items.list[static_cast<std::size_t>(I)].selected : I == S.current;
}

// Expects PaintList to have selected the font and the transparent background mode. Back and Text
// are the colours of an unselected row.
void DrawListItem(HWND Wnd, ListState& S, HDC DC, int I, const RECT& R, HBRUSH Back, COLORREF Text,
                  UINT CtlType) {
  bool sel = IsSelected(Wnd, S, I);
  bool focus = S.focused && I == S.current;
  DWORD style = StyleOf(Wnd);
  bool owner = CtlType == ODT_LISTBOX ? (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0 : false;
  // An owner-drawn row is left wholly to the parent, including its background, highlight and focus
  // mark. The structure lives on the stack, which works because SendMessageW returns only after
  // the parent has drawn.
  if (owner) {
    DRAWITEMSTRUCT d{};
    d.CtlType = CtlType;
    d.CtlID = static_cast<UINT>(GetWindowLongPtrW(Wnd, GWLP_ID));
    d.itemID = static_cast<UINT>(I);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState =
        (sel ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (IsWindowEnabled(Wnd) ? 0 : ODS_DISABLED);
    d.hwndItem = Wnd;
    d.hDC = DC;
    d.rcItem = R;
    d.itemData = S.items.list[static_cast<std::size_t>(I)].data;
    SendMessageW(GetParent(Wnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  FillRect(DC, &R, sel ? GetSysColorBrush(COLOR_HIGHLIGHT) : Back);
  SetTextColor(DC, sel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Text);
  const String& t = S.items.list[static_cast<std::size_t>(I)].text;
  TextOutW(DC, R.left + 2, R.top, t.c_str(), static_cast<int>(t.size()));
  // DrawFocusRect inverts pixels, so it must follow the fill; drawing it twice on the same
  // background would erase it.
  if (focus) DrawFocusRect(DC, &R);
}

// Fills the whole client area and then draws the rows from top down, which is why WM_ERASEBKGND
// has nothing to do.
void PaintList(HWND Wnd, ListState& S, HDC DC) {
  RECT client;
  GetClientRect(Wnd, &client);
  HBRUSH back = CtlColor(Wnd, DC, WM_CTLCOLORLISTBOX, COLOR_WINDOW, COLOR_WINDOWTEXT);
  // Read after CtlColor, because the parent may have set the DC's text colour while answering. A
  // disabled list ignores that colour and uses grey.
  COLORREF text = IsWindowEnabled(Wnd) ? GetTextColor(DC) : GetSysColor(COLOR_GRAYTEXT);
  FillRect(DC, &client, back);
  HGDIOBJ old = SelectObject(DC, S.font ? S.font : DefaultFont());
  SetBkMode(DC, TRANSPARENT);
  int h = ItemHeight(Wnd, S);
  for (int i = S.top; i < S.items.Count(); ++i) {
    // Rows are placed relative to top: with top 5 and 16-pixel rows, item 7 covers 32 to 48.
    RECT r{client.left, client.top + (i - S.top) * h, client.right, client.top + (i - S.top + 1) * h};
    // The test is on the row's upper edge, so a partly visible last row is still drawn.
    if (r.top >= client.bottom) break;
    DrawListItem(Wnd, S, DC, i, r, back, text, ODT_LISTBOX);
  }
  SelectObject(DC, old);
}

// Used for changes the user makes. The LB_ messages that change the selection only repaint, so a
// parent is not notified of its own calls.
void SelChanged(HWND Wnd) {
  InvalidateRect(Wnd, nullptr, TRUE);
  if (StyleOf(Wnd) & LBS_NOTIFY) Notify(Wnd, LBN_SELCHANGE);
}

// Selects the item the user went to, by the selection mode and the keys held.
void UserSelect(HWND Wnd, ListState& S, int I, bool Shift, bool Ctrl, bool Toggle) {
  // Callers may pass an index they have not checked; an invalid one leaves selection, focus and
  // scrolling untouched and sends no notification.
  if (!S.items.Valid(I) || (StyleOf(Wnd) & LBS_NOSEL)) return;
  DWORD style = StyleOf(Wnd);
  // Each item is switched on its own here. Without Toggle only the focus moves, and the flags stay
  // as they are.
  if (style & LBS_MULTIPLESEL) {
    if (Toggle) S.items.list[static_cast<std::size_t>(I)].selected ^= true;
  } else if (style & LBS_EXTENDEDSEL) {
    if (Ctrl && Toggle) {
      S.items.list[static_cast<std::size_t>(I)].selected ^= true;
      S.anchor = I;
    } else {
      if (!Shift || S.anchor < 0) S.anchor = I;
      // Every flag is rewritten, so the range replaces the former selection. With the anchor at 2,
      // Shift to 5 selects 2 to 5, and Shift to 1 then leaves 1 and 2.
      for (int k = 0; k < S.items.Count(); ++k)
        S.items.list[static_cast<std::size_t>(k)].selected =
            k >= std::min(S.anchor, I) && k <= std::max(S.anchor, I);
    }
  }
  // In a single-selection list this assignment is the selection itself; in the other modes it
  // moves the focus.
  S.current = I;
  ShowItem(Wnd, S, I);
  SelChanged(Wnd);
}

// Negative Y is refused because division rounds toward zero: -5 / 16 is 0 and would name the top
// row. Y below the client area may still give a valid item, so a captured drag past the bottom
// edge scrolls through UserSelect and ShowItem.
int ItemAt(HWND Wnd, ListState& S, int Y) {
  int i = S.top + Y / ItemHeight(Wnd, S);
  return Y >= 0 && S.items.Valid(i) ? i : -1;
}

LRESULT ListItemsMessage(HWND Wnd, ListState& S, UINT Msg, WPARAM WParam, LPARAM LParam, bool& Handled);

// Handles window, mouse and keyboard messages here and hands the rest to ListItemsMessage, then to
// DefWindowProcW. Styles are read afresh when needed, apart from the sort style.
LRESULT ListProc(HWND Wnd, ListState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_CREATE:
    S.items.sorted = (StyleOf(Wnd) & LBS_SORT) != 0;
    return 0;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    // A non-zero WParam is taken as a DC to paint into, and then BeginPaint and EndPaint must both
    // be skipped.
    HDC dc = WParam ? reinterpret_cast<HDC>(WParam) : BeginPaint(Wnd, &ps);
    PaintList(Wnd, S, dc);
    if (!WParam) EndPaint(Wnd, &ps);
    return 0;
  }
  case WM_ERASEBKGND:
    // Claims the erase as done, since PaintList covers the whole client area; erasing first would
    // only add flicker.
    return 1;
  case WM_SETFONT:
    // The handle is only kept, not deleted here, so it must outlive its use by this window. Null
    // returns the list to DefaultFont.
    S.font = reinterpret_cast<HFONT>(WParam);
    if (LParam) InvalidateRect(Wnd, nullptr, TRUE);
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(S.font);
  case WM_SIZE:
    UpdateScroll(Wnd, S);
    return 0;
  case WM_GETDLGCODE:
    // Keeps a dialog from using the arrow keys to move between its controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    S.focused = Msg == WM_SETFOCUS;
    InvalidateRect(Wnd, nullptr, TRUE);
    if (StyleOf(Wnd) & LBS_NOTIFY) Notify(Wnd, S.focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
  case WM_LBUTTONDOWN: {
    if (GetFocus() != Wnd) SetFocus(Wnd);
    int i = ItemAt(Wnd, S, GET_Y_LPARAM(LParam));
    if (i >= 0) UserSelect(Wnd, S, i, (WParam & MK_SHIFT) != 0, (WParam & MK_CONTROL) != 0, true);
    S.tracking = true;
    // With the capture, moves and the button release still arrive when the pointer leaves the
    // window.
    SetCapture(Wnd);
    return 0;
  }
  case WM_MOUSEMOVE:
    if (S.tracking && !(StyleOf(Wnd) & LBS_MULTIPLESEL)) {
      int i = ItemAt(Wnd, S, GET_Y_LPARAM(LParam));
      // Comparing with current avoids a selection notification for each mouse move within one row.
      // In an extended list the drag counts as Shift, so the range grows from the anchor set on
      // button down.
      if (i >= 0 && i != S.current)
        UserSelect(Wnd, S, i, (StyleOf(Wnd) & LBS_EXTENDEDSEL) != 0, false, false);
    }
    return 0;
  case WM_LBUTTONUP:
    if (S.tracking) {
      S.tracking = false;
      ReleaseCapture();
    }
    return 0;
  case WM_LBUTTONDBLCLK:
    if (StyleOf(Wnd) & LBS_NOTIFY) Notify(Wnd, LBN_DBLCLK);
    return 0;
  case WM_KEYDOWN: {
    // The cases below also work from no current item: with current -1, both Up and Down lead to
    // item 0. In an empty list Down and End give -1, which the test after the switch drops.
    int i = S.current, page = PageSize(Wnd, S);
    switch (WParam) {
    case VK_UP:
      i = std::max(0, i - 1);
      break;
    case VK_DOWN:
      i = std::min(S.items.Count() - 1, i + 1);
      break;
    case VK_PRIOR:
      // Paging moves one row less than a page, so one row stays in view as overlap: with a page of
      // 6, Page Up goes from 10 to 5 and Page Down from 10 to 15.
      i = std::max(0, i - page + 1);
      break;
    case VK_NEXT:
      i = std::min(S.items.Count() - 1, i + page - 1);
      break;
    case VK_HOME:
      i = 0;
      break;
    case VK_END:
      i = S.items.Count() - 1;
      break;
    case VK_SPACE:
      // Passed as a Ctrl click, so that in an extended list Space flips the focused item alone and
      // keeps the others.
      if (MultiSel(Wnd)) UserSelect(Wnd, S, S.current, false, true, true);
      return 0;
    default:
      return 0;
    }
    if (i >= 0 && i != S.current) {
      // With LBS_MULTIPLESEL the keys only move the focus; Space changes the selection, so no
      // LBN_SELCHANGE is sent here.
      if (StyleOf(Wnd) & LBS_MULTIPLESEL) {
        S.current = i;
        ShowItem(Wnd, S, i);
        InvalidateRect(Wnd, nullptr, TRUE);
      } else {
        UserSelect(Wnd, S, i, GetKeyState(VK_SHIFT) < 0, false, false);
      }
    }
    return 0;
  }
  case WM_CHAR: {
    Char c = static_cast<Char>(WParam);
    if (c < u' ') return 0;
    // Starting after the current item makes repeated presses of one letter walk through the items
    // that begin with it, wrapping at the end.
    int i = S.items.Find(S.current, String(1, c), false);
    if (i >= 0) UserSelect(Wnd, S, i, false, false, false);
    return 0;
  }
  case WM_VSCROLL: {
    int top = S.top, page = PageSize(Wnd, S);
    switch (LOWORD(WParam)) {
    case SB_LINEUP:
      --top;
      break;
    case SB_LINEDOWN:
      ++top;
      break;
    case SB_PAGEUP:
      top -= page;
      break;
    case SB_PAGEDOWN:
      top += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      top = HIWORD(WParam);
      break;
    case SB_TOP:
      top = 0;
      break;
    case SB_BOTTOM:
      top = S.items.Count();
      break;
    default:
      break;
    }
    // May be out of range at this point: Line Up at the top gives -1 and SB_BOTTOM gives Count.
    // UpdateScroll corrects both.
    S.top = top;
    UpdateScroll(Wnd, S);
    InvalidateRect(Wnd, nullptr, TRUE);
    return 0;
  }
  case WM_MOUSEWHEEL:
    // Each wheel message scrolls three lines whatever the size of its delta; only the sign is
    // used.
    for (int k = 0; k < 3; ++k)
      SendMessageW(Wnd, WM_VSCROLL, GET_WHEEL_DELTA_WPARAM(WParam) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return 0;
  default: {
    // A separate flag is needed because 0 and -1 are both ordinary results of item messages.
    bool handled = false;
    LRESULT r = ListItemsMessage(Wnd, S, Msg, WParam, LParam, handled);
    return handled ? r : DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
  }
}

// Serves the LB_ messages. Handled becomes false only for a message not listed, which the caller
// then passes on.
LRESULT ListItemsMessage(HWND Wnd, ListState& S, UINT Msg, WPARAM WParam, LPARAM LParam, bool& Handled) {
  Handled = true;
  // Most of these messages carry an item index in WParam. The cast keeps -1 as -1, which appends
  // in LB_INSERTSTRING and searches from the start in LB_FINDSTRING.
  int i = static_cast<int>(static_cast<std::intptr_t>(WParam));
  // A lambda, so that LParam is read as a string only by messages where it is one; elsewhere it is
  // a buffer, a number or a rectangle.
  auto text = [&] { return LParam ? String(reinterpret_cast<const Char*>(LParam)) : String(); };
  auto changed = [&] {
    UpdateScroll(Wnd, S);
    InvalidateRect(Wnd, nullptr, TRUE);
  };
  switch (Msg) {
  case LB_ADDSTRING: {
    int at = S.items.Add(text());
    // Keeps the same item selected when a row appears at or before it: current 2 and a new row at
    // 1 give 3. In multi-selection lists the flags travel with their entries.
    if (S.current >= at && !MultiSel(Wnd)) ++S.current;
    changed();
    return at;
  }
  case LB_INSERTSTRING: {
    int at = S.items.Insert(i, text());
    if (S.current >= at && !MultiSel(Wnd)) ++S.current;
    changed();
    return at;
  }
  case LB_DELETESTRING:
    if (!S.items.Valid(i)) return LB_ERR;
    S.items.list.erase(S.items.list.begin() + i);
    // Deleting the selected item leaves no selection; deleting one before it moves the index down
    // with its item.
    if (S.current == i)
      S.current = -1;
    else if (S.current > i)
      --S.current;
    changed();
    return S.items.Count();
  case LB_RESETCONTENT:
    S.items.list.clear();
    S.current = S.anchor = -1;
    S.top = 0;
    changed();
    return 0;
  case LB_GETCOUNT:
    return S.items.Count();
  case LB_GETTEXT:
    if (!S.items.Valid(i)) return LB_ERR;
    // LB_GETTEXT carries no buffer size, so the limit is nominal: the caller must provide room for
    // LB_GETTEXTLEN characters plus the terminator.
    return CopyText(S.items.list[static_cast<std::size_t>(i)].text, 0x7FFFFFFF, LParam);
  case LB_GETTEXTLEN:
    return S.items.Valid(i) ? static_cast<LRESULT>(S.items.list[static_cast<std::size_t>(i)].text.size())
                            : LB_ERR;
  case LB_GETITEMDATA:
    return S.items.Valid(i) ? static_cast<LRESULT>(S.items.list[static_cast<std::size_t>(i)].data) : LB_ERR;
  case LB_SETITEMDATA:
    if (!S.items.Valid(i)) return LB_ERR;
    S.items.list[static_cast<std::size_t>(i)].data = static_cast<ULONG_PTR>(LParam);
    return 0;
  case LB_SETCURSEL:
    if (MultiSel(Wnd)) return LB_ERR;
    // An invalid index, normally -1, clears the selection, and the message then returns -1, which
    // equals LB_ERR.
    S.current = S.items.Valid(i) ? i : -1;
    ShowItem(Wnd, S, S.current);
    InvalidateRect(Wnd, nullptr, TRUE);
    return S.current;
  case LB_GETCURSEL:
    return S.current;
  case LB_SETSEL: {
    // Here the index is in LParam and the new state in WParam, the reverse of most item messages.
    // Index -1 applies the state to all items.
    int which = static_cast<int>(LParam);
    if (!MultiSel(Wnd)) return LB_ERR;
    for (int k = 0; k < S.items.Count(); ++k)
      if (which == -1 || which == k) S.items.list[static_cast<std::size_t>(k)].selected = WParam != 0;
    InvalidateRect(Wnd, nullptr, TRUE);
    return 0;
  }
  case LB_GETSEL:
    if (!S.items.Valid(i)) return LB_ERR;
    return IsSelected(Wnd, S, i) ? 1 : 0;
  case LB_GETSELCOUNT: {
    if (!MultiSel(Wnd)) return LB_ERR;
    int n = 0;
    for (auto& e : S.items.list)
      n += e.selected;
    return n;
  }
  case LB_GETSELITEMS: {
    if (!MultiSel(Wnd)) return LB_ERR;
    auto* out = reinterpret_cast<int*>(LParam);
    int n = 0;
    // WParam is the capacity of the caller's array, so with five items selected and room for three
    // only the first three indexes are written.
    for (int k = 0; k < S.items.Count() && n < i; ++k)
      if (S.items.list[static_cast<std::size_t>(k)].selected) out[n++] = k;
    return n;
  }
  case LB_SETTOPINDEX:
    S.top = i;
    changed();
    return 0;
  case LB_GETTOPINDEX:
    return S.top;
  case LB_SETCARETINDEX:
    if (!S.items.Valid(i)) return LB_ERR;
    // In a single-selection list current is the selection, so there the message only scrolls the
    // item into view.
    if (MultiSel(Wnd)) S.current = i;
    ShowItem(Wnd, S, i);
    InvalidateRect(Wnd, nullptr, TRUE);
    return 0;
  case LB_GETCARETINDEX:
    return S.current;
  case LB_SETITEMHEIGHT:
    // One height serves all rows. Zero brings back the height taken from the font.
    S.itemHeight = LOWORD(static_cast<DWORD_PTR>(LParam));
    changed();
    return 0;
  case LB_GETITEMHEIGHT:
    return ItemHeight(Wnd, S);
  case LB_FINDSTRING:
  case LB_FINDSTRINGEXACT:
    return S.items.Find(i, text(), Msg == LB_FINDSTRINGEXACT);
  case LB_SELECTSTRING: {
    int found = S.items.Find(i, text(), false);
    if (found >= 0 && !MultiSel(Wnd)) {
      S.current = found;
      ShowItem(Wnd, S, found);
      InvalidateRect(Wnd, nullptr, TRUE);
    }
    return found;
  }
  case LB_SETHORIZONTALEXTENT:
    S.horzExtent = i;
    return 0;
  case LB_GETHORIZONTALEXTENT:
    return S.horzExtent;
  case LB_GETITEMRECT: {
    // The rectangle is given in client coordinates even for rows out of view: with top 5 and
    // 16-pixel rows, item 3 yields -32 to -16.
    if (!S.items.Valid(i) || !LParam) return LB_ERR;
    RECT c;
    GetClientRect(Wnd, &c);
    int h = ItemHeight(Wnd, S);
    *reinterpret_cast<RECT*>(LParam) = RECT{c.left, (i - S.top) * h, c.right, (i - S.top + 1) * h};
    return 0;
  }
  case LB_ITEMFROMPOINT: {
    int y = GET_Y_LPARAM(LParam);
    // Points above the client area count as the top row. Below the last item the index falls back
    // to that item and the high word becomes 1: three 16-pixel rows from top 0 and y 100 give
    // index 6, reported as 2 with 1.
    int idx = S.top + (y >= 0 ? y / ItemHeight(Wnd, S) : 0);
    bool outside = !S.items.Valid(idx);
    if (outside) idx = std::max(0, S.items.Count() - 1);
    return MAKELRESULT(idx, outside ? 1 : 0);
  }
  default:
    Handled = false;
    return 0;
  }
}

// WithState supplies the ListState reference, so ListProc runs only while the state exists.
LRESULT ListWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return WithState<ListState>(Wnd, Msg, WParam, LParam, ListProc);
}

// --- combo boxes -----------------------------------------------------------------------------------

const Char* const kDropClass = u"ComboLBox";
constexpr int kEditId = 1001;
// Painting, the edit child's layout and the click test share this width and have to agree.
constexpr int kButtonWidth = 17;

struct ComboState {
  Items items;
  HFONT font = nullptr;
  // -1 when nothing is selected, and also once the user has typed into the edit child.
  int current = -1;
  // The most rows the dropped list opens with: 20 items show 8, three items show 3.
  int minVisible = 8;
  int itemHeight = 0;
  // Null for CBS_DROPDOWNLIST. Much of the code tests this handle instead of the style to tell the
  // two kinds apart.
  HWND edit = nullptr;
  // Non-null exactly while the list counts as dropped, so this handle is the open or closed state.
  HWND drop = nullptr;
  int hot = -1; // the item under the pointer in the dropped list
  bool focused = false;
  // Raised while the code itself writes the edit's text, so that the resulting EN_CHANGE is not
  // taken for typing, which would clear current.
  bool settingText = false;
};

// The low two style bits hold the kind as a number: CBS_SIMPLE 1, CBS_DROPDOWN 2, CBS_DROPDOWNLIST
// 3. They must be compared as a whole, because 3 contains both other bits.
DWORD ComboType(HWND Wnd) {
  return StyleOf(Wnd) & 3;
}

// Sizes the dropped list in DropDown and places its rows in DropWndProc. The two extra pixels
// leave a little room around the text.
int ComboItemHeight(HWND Wnd, ComboState& S) {
  if (S.itemHeight > 0) return S.itemHeight;
  HDC dc = GetDC(Wnd);
  HGDIOBJ old = SelectObject(dc, S.font ? S.font : DefaultFont());
  int h = LineHeight(dc) + 2;
  SelectObject(dc, old);
  ReleaseDC(Wnd, dc);
  return h;
}

// Brings the field in line with current after it changes: the edit child gets the item's text or
// is emptied, and a combo box without one is repainted.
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

// Ends the dropped state; does nothing when the list is closed. With Choose, the row under the
// pointer becomes current, and CBN_SELCHANGE goes out only if that is a change. The end and close
// notifications follow in either case.
void CloseUp(HWND Wnd, ComboState& S, bool Choose) {
  if (!S.drop) return;
  HWND drop = S.drop;
  // Cleared before the capture is released and the window destroyed, because both can call back
  // into this code. WM_CAPTURECHANGED then sees that the list is no longer open, and a nested
  // CloseUp returns at once.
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
  // Sent before the items are counted, so a parent that fills the list in its handler gets a
  // window of the right height.
  Notify(Wnd, CBN_DROPDOWN);
  RECT r;
  GetWindowRect(Wnd, &r);
  int h = ComboItemHeight(Wnd, S);
  // An empty list still opens one blank row high.
  int rows = std::max(1, std::min(S.items.Count(), S.minVisible));
  S.hot = S.current;
  // The two added pixels are the upper and lower border: five rows of 18 need 92, leaving a client
  // height of 90.
  S.drop = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kDropClass, u"", WS_POPUP | WS_BORDER, r.left,
                           r.bottom, r.right - r.left, rows * h + 2, Wnd, nullptr, nullptr,
                           reinterpret_cast<LPVOID>(Wnd));
  if (!S.drop) return;
  // Slot 0 of the list window holds the combo's handle. Until it is set, DropWndProc passes its
  // messages to DefWindowProcW.
  SetWindowLongPtrW(S.drop, 0, reinterpret_cast<LONG_PTR>(Wnd));
  // Shown without activation, so the keyboard focus stays with the combo box or its edit.
  ShowWindow(S.drop, SW_SHOWNA);
  // The capture sends clicks outside the list to it as well, which is how such a click closes it.
  SetCapture(S.drop);
}

void PaintCombo(HWND Wnd, ComboState& S, HDC DC) {
  RECT r;
  GetClientRect(Wnd, &r);
  HBRUSH back = CtlColor(Wnd, DC, WM_CTLCOLOREDIT, COLOR_WINDOW, COLOR_WINDOWTEXT);
  COLORREF text = IsWindowEnabled(Wnd) ? GetTextColor(DC) : GetSysColor(COLOR_GRAYTEXT);
  FillRect(DC, &r, back);
  RECT b{r.right - kButtonWidth, r.top, r.right, r.bottom};
  DrawFrameControl(DC, &b, DFC_SCROLL, DFCS_SCROLLDOWN | (IsWindowEnabled(Wnd) ? 0 : DFCS_INACTIVE));
  // The edit child covers the field and draws its own text, so only the background and the button
  // are painted for it.
  if (S.edit) return;
  RECT f{r.left + 1, r.top + 1, b.left - 1, r.bottom - 1};
  HGDIOBJ old = SelectObject(DC, S.font ? S.font : DefaultFont());
  SetBkMode(DC, TRANSPARENT);
  // The field is highlighted only while the list is closed; once it is open, the highlight belongs
  // to the row under the pointer.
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

// The common path for keyboard choices. It drops an unchanged index, such as Up on the first item,
// and the -1 of a failed search, so CBN_SELCHANGE means a real change.
void UserChoose(HWND Wnd, ComboState& S, int I) {
  if (!S.items.Valid(I) || I == S.current) return;
  S.current = I;
  ShowSelection(Wnd, S);
  Notify(Wnd, CBN_SELCHANGE);
}

LRESULT ComboProc(HWND Wnd, ComboState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_CREATE: {
    S.items.sorted = (StyleOf(Wnd) & CBS_SORT) != 0;
    if (ComboType(Wnd) == CBS_DROPDOWN || ComboType(Wnd) == CBS_SIMPLE) {
      RECT r;
      GetClientRect(Wnd, &r);
      // Leaves a one-pixel frame and a gap before the button: in a client width of 100 the edit
      // spans 1 to 82 and the button starts at 83.
      S.edit = CreateWindowExW(
          0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 1, 1, r.right - kButtonWidth - 2,
          r.bottom - 2, Wnd, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kEditId)), nullptr, nullptr);
    }
    return 0;
  }
  case WM_DESTROY:
    // Done on WM_DESTROY because the state is still there; it is freed on WM_NCDESTROY, and the
    // list window reads it.
    CloseUp(Wnd, S, false);
    return 0;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Wnd, &ps);
    PaintCombo(Wnd, S, dc);
    EndPaint(Wnd, &ps);
    return 0;
  }
  case WM_ERASEBKGND:
    return 1;
  case WM_SIZE:
    if (S.edit) {
      RECT r;
      GetClientRect(Wnd, &r);
      MoveWindow(S.edit, 1, 1, r.right - kButtonWidth - 2, r.bottom - 2, TRUE);
    }
    return 0;
  case WM_SETFONT:
    S.font = reinterpret_cast<HFONT>(WParam);
    if (S.edit) SendMessageW(S.edit, WM_SETFONT, WParam, LParam);
    if (LParam) InvalidateRect(Wnd, nullptr, TRUE);
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(S.font);
  case WM_SETTEXT:
    if (S.edit) {
      S.settingText = true;
      LRESULT r = SendMessageW(S.edit, WM_SETTEXT, WParam, LParam);
      S.settingText = false;
      return r;
    }
    // Without an edit child the text is always that of the selected item and cannot be set.
    return CB_ERR;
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
    if (S.edit) {
      // The focus is passed on to the edit with its text selected. CBN_SETFOCUS is then sent when
      // the edit reports EN_SETFOCUS.
      SetFocus(S.edit);
      SendMessageW(S.edit, EM_SETSEL, 0, -1);
      return 0;
    }
    S.focused = true;
    InvalidateRect(Wnd, nullptr, TRUE);
    Notify(Wnd, CBN_SETFOCUS);
    return 0;
  case WM_KILLFOCUS:
    S.focused = false;
    // The list window does not take the focus, so losing it means the user went elsewhere and the
    // open list is cancelled.
    CloseUp(Wnd, S, false);
    InvalidateRect(Wnd, nullptr, TRUE);
    Notify(Wnd, CBN_KILLFOCUS);
    return 0;
  case WM_COMMAND:
    // Both tests matter: a menu command has LParam 0, which would equal the null handle of a combo
    // box without an edit.
    if (reinterpret_cast<HWND>(LParam) == S.edit && S.edit) {
      WORD code = HIWORD(WParam);
      if (code == EN_CHANGE && !S.settingText) {
        // Typed text no longer stands for a list item, even if it happens to match one.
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
  case WM_LBUTTONDOWN:
    if (S.drop) {
      CloseUp(Wnd, S, false);
      return 0;
    }
    if (!S.edit && GetFocus() != Wnd) SetFocus(Wnd);
    if (S.edit && GetFocus() != S.edit) SetFocus(S.edit);
    {
      RECT r;
      GetClientRect(Wnd, &r);
      // Without an edit a click anywhere opens the list; with one, only a click on the button
      // does.
      if (!S.edit || GET_X_LPARAM(LParam) >= r.right - kButtonWidth) DropDown(Wnd, S);
    }
    return 0;
  case WM_KEYDOWN:
    switch (WParam) {
    case VK_UP:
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
      // On an open list F4 accepts the row under the pointer, whereas most other ways of closing
      // it cancel.
      S.drop ? CloseUp(Wnd, S, true) : DropDown(Wnd, S);
      return 0;
    default:
      return 0;
    }
  case WM_CHAR: {
    Char c = static_cast<Char>(WParam);
    if (!S.edit && c >= u' ') UserChoose(Wnd, S, S.items.Find(S.current, String(1, c), false));
    return 0;
  }
  case CB_SHOWDROPDOWN:
    WParam ? DropDown(Wnd, S) : CloseUp(Wnd, S, false);
    return TRUE;
  case CB_GETDROPPEDSTATE:
    return S.drop != nullptr;
  case CB_SETCURSEL:
    // Set by the program, so the field is updated without CBN_SELCHANGE. An invalid index clears
    // the selection.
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
    S.itemHeight = static_cast<int>(LParam);
    return 0;
  case CB_GETITEMHEIGHT:
    return ComboItemHeight(Wnd, S);
  case CB_LIMITTEXT:
    if (S.edit) SendMessageW(S.edit, EM_LIMITTEXT, WParam, 0);
    return TRUE;
  case CB_SETEDITSEL:
    // The end position is widened as a signed value, so 0xFFFF becomes -1 and EM_SETSEL selects to
    // the end of the text.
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
    // The LB_ codes serve only as labels for the switch below; nothing is sent to a list box. The
    // combo box does the work on its own items because its current index and edit text must
    // follow.
    for (const auto& [cb, lb] : kMap)
      if (cb == Msg) {
        int i = static_cast<int>(static_cast<std::intptr_t>(WParam));
        String text = LParam ? String(reinterpret_cast<const Char*>(LParam)) : String();
        switch (lb) {
        case LB_ADDSTRING: {
          int at = S.items.Add(text);
          // The selected item keeps its text and only its index moves, so the field needs no
          // update.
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
          // Deleting the selected item also empties the field, which would otherwise show a text
          // no longer in the list.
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
        default:
          // Only the two find messages of the table reach this point.
          return S.items.Find(i, text, lb == LB_FINDSTRINGEXACT);
        }
      }
    // Kept out of the table because it changes the selection as well as searching. As with
    // CB_SETCURSEL, no notification is sent.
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

// The ComboState made here is also read by DropWndProc, through the combo's handle.
LRESULT ComboWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return WithState<ComboState>(Wnd, Msg, WParam, LParam, ComboProc);
}

// The dropped-down list: draws the combo box's items, follows the pointer and chooses on release.
LRESULT DropWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The slot holds a window handle, not a state pointer as in the other two classes. The state is
  // looked up through the combo box for each message, so the list window owns nothing.
  HWND combo = reinterpret_cast<HWND>(GetWindowLongPtrW(Wnd, 0));
  ComboState* S = combo ? StateOf<ComboState>(combo) : nullptr;
  if (!S) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  int h = ComboItemHeight(combo, *S);
  // Tells two misses apart: -2 is outside the window and closes the list on a press, while -1 is
  // inside but on no item, as in the blank row of an empty list, and is ignored.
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
      // The highlight marks the row that a release would choose, which starts as the combo's
      // current item.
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
    return MA_NOACTIVATE;
  case WM_MOUSEMOVE: {
    int i = itemAt(LParam);
    // Outside the list or on blank space the last highlighted row is kept.
    if (i >= 0 && i != S->hot) {
      S->hot = i;
      InvalidateRect(Wnd, nullptr, TRUE);
    }
    return 0;
  }
  case WM_LBUTTONDOWN:
    if (itemAt(LParam) == -2) CloseUp(combo, *S, false);
    return 0;
  case WM_LBUTTONUP: {
    int i = itemAt(LParam);
    // The release of the click that opened the list falls on the combo box, outside this window,
    // and is ignored, so the list stays open. Dragging from there into the list and releasing on a
    // row chooses it.
    if (i >= 0) {
      S->hot = i;
      CloseUp(combo, *S, true);
    }
    return 0;
  }
  case WM_CAPTURECHANGED:
    // Losing the capture to another window cancels the list. The drop test skips the case where
    // CloseUp itself released it. Posting delays the close until this handler has returned, since
    // closing destroys this window.
    if (S->drop == Wnd && reinterpret_cast<HWND>(LParam) != Wnd)
      PostMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    return 0;
  default:
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
}

} // namespace

// Must run before either control is created, and the drop class before a combo box can open its
// list. CS_DBLCLKS is what makes WM_LBUTTONDBLCLK, and with it LBN_DBLCLK, arrive; CS_SAVEBITS
// lets Windows restore what the short-lived list covered.
void RegisterListClasses() {
  RegisterStdClass(WC_LISTBOX, ListWndProc, CS_DBLCLKS, IDC_ARROW);
  RegisterStdClass(WC_COMBOBOX, ComboWndProc, CS_DBLCLKS, IDC_ARROW);
  RegisterStdClass(kDropClass, DropWndProc, CS_SAVEBITS, IDC_ARROW);
}

} // namespace kxstd
