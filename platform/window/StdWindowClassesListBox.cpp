// The "LISTBOX" window class: its items (owner-drawn through the parent's WM_DRAWITEM with
// LBS_OWNERDRAWFIXED, or with LBS_OWNERDRAWVARIABLE in rows the parent measures by WM_MEASUREITEM) with
// single, multiple or extended selection and a vertical scroll bar.
#include <cstdlib>

#include "platform/window/StdWindowClassesInternal.h"

namespace kxstd {
namespace {

// Runs a list box window: Windows calls ListWndProc, which passes the window's ListState to
// ListProc for input, painting and scrolling, and from there the LB_ messages go on to
// ListItemsMessage. Row geometry rests on RowHeight, so fixed and variable lists share the
// painting and hit testing. Mouse and key selection passes through UserSelect, which tells the
// parent, while LB_ messages change the selection without notice. After the item count, a row
// height or the top row changes, UpdateScroll has to run, since it brings the top row back into
// range.
struct ListState {
  Items items;
  HFONT font = nullptr;
  int current = -1; // the focused item (the selection in a single-selection list)
  // The fixed end of an extended selection: Shift or a drag selects from here to the row gone to.
  // At -1 the next selection sets it.
  int anchor = -1;
  int top = 0;
  // Set by LB_SETITEMHEIGHT; 0 leaves the height to the font.
  int itemHeight = 0;
  int fontHeight = 0; // the font's line height, measured once per font (0: not yet)
  int horzExtent = 0;
  bool focused = false;
  bool tracking = false;
  int wheelDelta = 0;      // the part of a notch turned so far
  bool hasVScroll = false; // made with WS_VSCROLL: the bar comes and goes with the range
};

// Decides where the selection is kept: in each entry's selected flag when true, else in
// ListState::current alone.
bool MultiSel(HWND Wnd) {
  return (StyleOf(Wnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// The one row height: the height set, else the font's line height. The font is measured once and again
// after WM_SETFONT; each row added asks for the height (to scroll), and a device context for each was
// most of the cost of adding a row.
int ItemHeight(HWND Wnd, ListState& S) {
  if (S.itemHeight > 0) return S.itemHeight;
  if (S.fontHeight > 0) return S.fontHeight;
  HDC dc = GetDC(Wnd);
  // A fresh device context holds the system font, so the list's own font must be selected before
  // measuring.
  HGDIOBJ old = SelectObject(dc, S.font ? S.font : DefaultFont());
  int h = LineHeight(dc);
  SelectObject(dc, old);
  ReleaseDC(Wnd, dc);
  // At least 1, because PageSize and RowAt divide by the height and a stored 0 would mean not yet
  // measured.
  S.fontHeight = std::max(1, h);
  return S.fontHeight;
}

bool Variable(HWND Wnd) {
  return (StyleOf(Wnd) & LBS_OWNERDRAWVARIABLE) != 0;
}

int ClientHeight(HWND Wnd) {
  RECT r;
  GetClientRect(Wnd, &r);
  return r.bottom - r.top;
}

// The height of row I: its measured height in a variable-height list, else the list's one height.
int RowHeight(HWND Wnd, ListState& S, int I) {
  if (Variable(Wnd) && S.items.Valid(I)) {
    int h = S.items.list[static_cast<std::size_t>(I)].height;
    // A row without a height of its own falls through to the list's one height.
    if (h > 0) return h;
  }
  return ItemHeight(Wnd, S);
}

// Asks the parent for the height of item I (WM_MEASUREITEM), starting from the list's one height.
void MeasureRow(HWND Wnd, ListState& S, int I) {
  if (!Variable(Wnd) || !S.items.Valid(I)) return;
  Entry& e = S.items.list[static_cast<std::size_t>(I)];
  RECT c;
  GetClientRect(Wnd, &c);
  MEASUREITEMSTRUCT m{};
  m.CtlType = ODT_LISTBOX;
  m.CtlID = static_cast<UINT>(GetWindowLongPtrW(Wnd, GWLP_ID));
  m.itemID = static_cast<UINT>(I);
  m.itemWidth = static_cast<UINT>(std::max(0L, static_cast<long>(c.right - c.left)));
  m.itemHeight = static_cast<UINT>(ItemHeight(Wnd, S));
  m.itemData = e.data;
  // SendMessageW returns after the parent has answered, so the struct can live on the stack and
  // its itemHeight be read next.
  SendMessageW(GetParent(Wnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  // An answer of 0 is stored as 1, since RowHeight takes 0 as no height; 40000 is stored as 32767.
  e.height = std::clamp(static_cast<int>(m.itemHeight), 1, 0x7FFF);
}

// The number of whole rows from the top row that fit the client area (at least one).
int PageSize(HWND Wnd, ListState& S) {
  int client = ClientHeight(Wnd);
  // A client area of 100 with rows of 16 gives 6; the partly shown seventh row does not count.
  if (!Variable(Wnd)) return std::max(1, client / ItemHeight(Wnd, S));
  int n = 0;
  // The row that overflows breaks out before n is raised. Rows of 20, 30 and 40 in a client area
  // of 60 add up to 20, 50 and 90, which gives 2.
  for (int i = S.top, y = 0; i < S.items.Count(); ++i, ++n) {
    y += RowHeight(Wnd, S, i);
    if (y > client) break;
  }
  return std::max(1, n);
}

// The first row of the run that ends at row Last and fits the client area (Last itself at least).
int FirstFitting(HWND Wnd, ListState& S, int Last) {
  int client = ClientHeight(Wnd), first = Last;
  // Adds rows upward from Last, whose own height is not tested. With heights 20, 30, 40, 25, a
  // client area of 70 and Last 3, the sums are 25, 65 and 95, so the result is row 2.
  for (int y = RowHeight(Wnd, S, Last); first > 0; --first) {
    y += RowHeight(Wnd, S, first - 1);
    if (y > client) break;
  }
  return first;
}

// The last top row: the one that shows the last item at the bottom.
int MaxTop(HWND Wnd, ListState& S) {
  // Without this an empty variable list would give -1 as its last top row, and the clamp in
  // UpdateScroll needs an upper bound of at least 0.
  if (S.items.Count() == 0) return 0;
  if (!Variable(Wnd)) return std::max(0, S.items.Count() - PageSize(Wnd, S));
  return FirstFitting(Wnd, S, S.items.Count() - 1);
}

// The client y of row I's top edge (negative above the top row).
int RowTop(HWND Wnd, ListState& S, int I) {
  if (!Variable(Wnd)) return (I - S.top) * ItemHeight(Wnd, S);
  int y = 0;
  for (int k = S.top; k < I; ++k)
    y += RowHeight(Wnd, S, k);
  // Runs only for rows above the top one: with top 2 and rows 0 and 1 of heights 20 and 30, row 0
  // is at -50.
  for (int k = I; k < S.top; ++k)
    y -= RowHeight(Wnd, S, k);
  return y;
}

// The row under client y (Y >= 0): past the last item it is Count() or more.
int RowAt(HWND Wnd, ListState& S, int Y) {
  // With top 3 and rows of 16, Y 40 is in row 3 + 2 = 5. Callers must sort out a negative Y first:
  // -5 / 16 is 0 and would pass for the top row.
  if (!Variable(Wnd)) return S.top + Y / ItemHeight(Wnd, S);
  int i = S.top;
  for (int y = 0; i < S.items.Count(); ++i) {
    y += RowHeight(Wnd, S, i);
    // A row's bottom edge belongs to the next row: with a first row of 20, Y 19 is in it and Y 20
    // is in the one after.
    if (Y < y) break;
  }
  return i;
}

void UpdateScroll(HWND Wnd, ListState& S) {
  int maxTop = MaxTop(Wnd, S);
  // Callers may leave top out of range and rely on this: SB_LINEUP can make it -1 and SB_BOTTOM
  // sets it to Count().
  S.top = std::clamp(S.top, 0, maxTop);
  // Not the current style: a range that fits hides the bar, which takes WS_VSCROLL away.
  if (!S.hasVScroll) return;
  // Variable rows: the page is what makes the last top row the thumb's end.
  int page = Variable(Wnd) ? S.items.Count() - maxTop : PageSize(Wnd, S);
  // Windows stops the thumb at maximum - page + 1. With 10 items and a last top row of 4, the
  // variable page is 6 and the thumb ends at 9 - 6 + 1 = 4.
  SCROLLINFO si{
      sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, S.items.Count() - 1, static_cast<UINT>(page), S.top, 0};
  // Keeps the bar in place but disabled when everything fits, instead of hiding it.
  if (StyleOf(Wnd) & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(Wnd, SB_VERT, &si, TRUE);
}

// Scrolls as little as it can: a row above the view becomes the top row, one below it the last
// that fits. An Index of -1 leaves the position alone.
void ShowItem(HWND Wnd, ListState& S, int Index) {
  if (Index < 0) return;
  if (Index < S.top) S.top = Index;
  if (Variable(Wnd)) {
    // For a row already in full view FirstFitting gives the top row or one above it, so the
    // maximum keeps top. A row taller than the client area becomes the top row.
    S.top = std::max(S.top, FirstFitting(Wnd, S, Index));
  } else {
    int page = PageSize(Wnd, S);
    // With top 0 and a page of 6, showing row 8 sets top to 3, so rows 3 to 8 are in view.
    if (Index >= S.top + page) S.top = Index - page + 1;
  }
  UpdateScroll(Wnd, S);
}

bool IsSelected(HWND Wnd, const ListState& S, int I) {
  return MultiSel(Wnd) ? S.items.list[static_cast<std::size_t>(I)].selected : I == S.current;
}

// Expects the font and the transparent background mode to be set in DC already, as PaintList does.
void DrawListItem(HWND Wnd, ListState& S, HDC DC, int I, const RECT& R, HBRUSH Back, COLORREF Text,
                  UINT CtlType) {
  bool sel = IsSelected(Wnd, S, I);
  bool focus = S.focused && I == S.current;
  DWORD style = StyleOf(Wnd);
  bool owner = CtlType == ODT_LISTBOX ? (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0 : false;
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
  // Drawn last, so that the row's fill does not cover it.
  if (focus) DrawFocusRect(DC, &R);
}

void PaintList(HWND Wnd, ListState& S, HDC DC) {
  RECT client;
  GetClientRect(Wnd, &client);
  HBRUSH back = CtlColor(Wnd, DC, WM_CTLCOLORLISTBOX, COLOR_WINDOW, COLOR_WINDOWTEXT);
  // Read after CtlColor, so that a text colour set in DC by then is the one used.
  COLORREF text = IsWindowEnabled(Wnd) ? GetTextColor(DC) : GetSysColor(COLOR_GRAYTEXT);
  FillRect(DC, &client, back);
  HGDIOBJ old = SelectObject(DC, S.font ? S.font : DefaultFont());
  SetBkMode(DC, TRANSPARENT);
  // The last row drawn may be cut off by the bottom edge; rows below it are skipped.
  for (int i = S.top, y = client.top; i < S.items.Count() && y < client.bottom; ++i) {
    RECT r{client.left, y, client.right, y + RowHeight(Wnd, S, i)};
    DrawListItem(Wnd, S, DC, i, r, back, text, ODT_LISTBOX);
    y = r.bottom;
  }
  SelectObject(DC, old);
}

void SelChanged(HWND Wnd) {
  InvalidateRect(Wnd, nullptr, TRUE);
  if (StyleOf(Wnd) & LBS_NOTIFY) Notify(Wnd, LBN_SELCHANGE);
}

// Selects the item the user went to, by the selection mode and the keys held.
void UserSelect(HWND Wnd, ListState& S, int I, bool Shift, bool Ctrl, bool Toggle) {
  // Also stops the -1 that OnKeyDown passes for Space when no row is current.
  if (!S.items.Valid(I) || (StyleOf(Wnd) & LBS_NOSEL)) return;
  DWORD style = StyleOf(Wnd);
  // Tested first, so it wins if both styles are set. Without Toggle only the focus moves.
  if (style & LBS_MULTIPLESEL) {
    if (Toggle) S.items.list[static_cast<std::size_t>(I)].selected ^= true;
  } else if (style & LBS_EXTENDEDSEL) {
    // A Ctrl+click flips one row, leaves the others as they are and moves the anchor there.
    if (Ctrl && Toggle) {
      S.items.list[static_cast<std::size_t>(I)].selected ^= true;
      S.anchor = I;
    } else {
      if (!Shift || S.anchor < 0) S.anchor = I;
      // Each row is rewritten, so the range can shrink or turn round: with anchor 2, Shift to row
      // 5 selects 2 to 5, and Shift to row 1 then selects 1 to 2.
      for (int k = 0; k < S.items.Count(); ++k)
        S.items.list[static_cast<std::size_t>(k)].selected =
            k >= std::min(S.anchor, I) && k <= std::max(S.anchor, I);
    }
  }
  // In a single-selection list this assignment is the selection itself.
  S.current = I;
  ShowItem(Wnd, S, I);
  SelChanged(Wnd);
}

// Gives -1 above the client area, which a captured drag can reach, and below the last item; the
// mouse handlers then leave the selection alone.
int ItemAt(HWND Wnd, ListState& S, int Y) {
  if (Y < 0) return -1;
  int i = RowAt(Wnd, S, Y);
  return S.items.Valid(i) ? i : -1;
}

LRESULT ListItemsMessage(HWND Wnd, ListState& S, UINT Msg, WPARAM WParam, LPARAM LParam, bool& Handled);

LRESULT OnPaint(HWND Wnd, ListState& S, UINT, WPARAM WParam, LPARAM) {
  PAINTSTRUCT ps;
  // A device context in WParam belongs to the sender, so BeginPaint and EndPaint are both skipped
  // for it.
  HDC dc = WParam ? reinterpret_cast<HDC>(WParam) : BeginPaint(Wnd, &ps);
  PaintList(Wnd, S, dc);
  if (!WParam) EndPaint(Wnd, &ps);
  return 0;
}

LRESULT OnLButtonDown(HWND Wnd, ListState& S, UINT, WPARAM WParam, LPARAM LParam) {
  // Focus comes before the selection, so the parent hears LBN_SETFOCUS ahead of LBN_SELCHANGE.
  if (GetFocus() != Wnd) SetFocus(Wnd);
  int i = ItemAt(Wnd, S, GET_Y_LPARAM(LParam));
  if (i >= 0) UserSelect(Wnd, S, i, (WParam & MK_SHIFT) != 0, (WParam & MK_CONTROL) != 0, true);
  S.tracking = true;
  // The capture keeps moves and the button release coming when the pointer leaves the window.
  SetCapture(Wnd);
  return 0;
}

LRESULT OnMouseMove(HWND Wnd, ListState& S, UINT, WPARAM, LPARAM LParam) {
  if (S.tracking && !(StyleOf(Wnd) & LBS_MULTIPLESEL)) {
    int i = ItemAt(Wnd, S, GET_Y_LPARAM(LParam));
    // Passing Shift for an extended list keeps the anchor from the button press, so the drag
    // selects a range. Moves within the current row are ignored, which spares the parent repeated
    // notices.
    if (i >= 0 && i != S.current) UserSelect(Wnd, S, i, (StyleOf(Wnd) & LBS_EXTENDEDSEL) != 0, false, false);
  }
  return 0;
}

LRESULT OnKeyDown(HWND Wnd, ListState& S, UINT, WPARAM WParam, LPARAM) {
  int i = S.current, page = PageSize(Wnd, S);
  switch (WParam) {
  case VK_UP:
    i = std::max(0, i - 1);
    break;
  case VK_DOWN:
    i = std::min(S.items.Count() - 1, i + 1);
    break;
  case VK_PRIOR:
    // Paging keeps one row of overlap: from row 10 with a page of 6 this goes to row 5.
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
    // Space acts as a Ctrl+click on the focused row.
    if (MultiSel(Wnd)) UserSelect(Wnd, S, S.current, false, true, true);
    return 0;
  default:
    return 0;
  }
  // In an empty list the keys bounded by the last item give -1, which stops here.
  if (i >= 0 && i != S.current) {
    // Here the keys move only the focus; flipping a row is left to Space or a click, and the
    // parent gets no LBN_SELCHANGE.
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

LRESULT OnVScroll(HWND Wnd, ListState& S, UINT, WPARAM WParam, LPARAM) {
  int top = S.top, page = PageSize(Wnd, S);
  switch (LOWORD(WParam)) {
  case SB_LINEUP:
    --top;
    break;
  case SB_LINEDOWN:
    ++top;
    break;
  case SB_PAGEUP:
    // How many rows a page up covers depends on the heights above the view, not on those shown.
    // FirstFitting makes the row just above the old top the last of the new page.
    top = Variable(Wnd) ? (top > 0 ? FirstFitting(Wnd, S, top - 1) : 0) : top - page;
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
  S.top = top;
  UpdateScroll(Wnd, S);
  InvalidateRect(Wnd, nullptr, TRUE);
  return 0;
}

LRESULT ListProc(HWND Wnd, ListState& S, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_CREATE:
    // Taken once at creation; a later change of LBS_SORT does not reach the items.
    S.items.sorted = (StyleOf(Wnd) & LBS_SORT) != 0;
    S.hasVScroll = (StyleOf(Wnd) & WS_VSCROLL) != 0;
    return 0;
  case WM_STYLECHANGED:
    // Turning variable heights on measures the items the list already has.
    if (WParam == static_cast<WPARAM>(GWL_STYLE)) {
      auto* ss = reinterpret_cast<const STYLESTRUCT*>(LParam);
      // Leaves only the style bits just turned on, so a list that was variable already keeps its
      // heights.
      if ((ss->styleNew & ~ss->styleOld) & LBS_OWNERDRAWVARIABLE)
        for (int k = 0; k < S.items.Count(); ++k)
          MeasureRow(Wnd, S, k);
      UpdateScroll(Wnd, S);
      InvalidateRect(Wnd, nullptr, TRUE);
    }
    return 0;
  case WM_PAINT:
    return OnPaint(Wnd, S, Msg, WParam, LParam);
  case WM_ERASEBKGND:
    // Reports the background as erased: PaintList fills the whole client area itself, and erasing
    // first would flicker.
    return 1;
  case WM_SETFONT:
    // The handle is only borrowed; the list does not delete it.
    S.font = reinterpret_cast<HFONT>(WParam);
    S.fontHeight = 0;
    if (LParam) InvalidateRect(Wnd, nullptr, TRUE);
    return 0;
  case WM_GETFONT:
    return reinterpret_cast<LRESULT>(S.font);
  case WM_SIZE:
    UpdateScroll(Wnd, S);
    return 0;
  case WM_GETDLGCODE:
    // Without this a dialog would take the arrow keys for moving between its controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    S.focused = Msg == WM_SETFOCUS;
    InvalidateRect(Wnd, nullptr, TRUE);
    if (StyleOf(Wnd) & LBS_NOTIFY) Notify(Wnd, S.focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
  case WM_LBUTTONDOWN:
    return OnLButtonDown(Wnd, S, Msg, WParam, LParam);
  case WM_MOUSEMOVE:
    return OnMouseMove(Wnd, S, Msg, WParam, LParam);
  case WM_LBUTTONUP:
    if (S.tracking) {
      S.tracking = false;
      ReleaseCapture();
    }
    return 0;
  case WM_LBUTTONDBLCLK:
    if (StyleOf(Wnd) & LBS_NOTIFY) Notify(Wnd, LBN_DBLCLK);
    return 0;
  case WM_KEYDOWN:
    return OnKeyDown(Wnd, S, Msg, WParam, LParam);
  case WM_CHAR: {
    Char c = static_cast<Char>(WParam);
    // Control characters such as Enter, Tab and Backspace are not searches.
    if (c < u' ') return 0;
    // Each character is a search of its own; letters typed in a row are not joined into a longer
    // prefix.
    int i = S.items.Find(S.current, String(1, c), false);
    if (i >= 0) UserSelect(Wnd, S, i, false, false, false);
    return 0;
  }
  case WM_VSCROLL:
    return OnVScroll(Wnd, S, Msg, WParam, LParam);
  case WM_MOUSEWHEEL: {
    // Three lines per whole notch.
    const int notches = KxTakeWheelNotches(S.wheelDelta, GET_WHEEL_DELTA_WPARAM(WParam));
    // Each line goes through WM_VSCROLL and so is clamped there. One notch forward sends three
    // SB_LINEUP, two notches back six SB_LINEDOWN.
    for (int k = 0; k < 3 * std::abs(notches); ++k)
      SendMessageW(Wnd, WM_VSCROLL, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return 0;
  }
  default: {
    // A separate flag is needed because 0 and LB_ERR are both real answers of LB_ messages.
    bool handled = false;
    LRESULT r = ListItemsMessage(Wnd, S, Msg, WParam, LParam, handled);
    return handled ? r : DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
  }
}

LRESULT ListItemsMessage(HWND Wnd, ListState& S, UINT Msg, WPARAM WParam, LPARAM LParam, bool& Handled) {
  Handled = true;
  // Signed, so that a WParam of -1 stays -1. In LB_SETSEL WParam is the on or off state, and in
  // LB_GETSELITEMS the size of the caller's array.
  int i = static_cast<int>(static_cast<std::intptr_t>(WParam));
  auto text = [&] { return LParam ? String(reinterpret_cast<const Char*>(LParam)) : String(); };
  auto changed = [&] {
    UpdateScroll(Wnd, S);
    InvalidateRect(Wnd, nullptr, TRUE);
  };
  switch (Msg) {
  case LB_ADDSTRING: {
    int at = S.items.Add(text());
    // Must follow Add, as the entry is found by its index, and come before changed(), which works
    // out the scroll range from the row heights.
    MeasureRow(Wnd, S, at);
    // Keeps the same item selected: with current 3, a row added at 1 moves it to 4.
    // Multiple-selection flags move with their entries.
    if (S.current >= at && !MultiSel(Wnd)) ++S.current;
    changed();
    return at;
  }
  case LB_INSERTSTRING: {
    int at = S.items.Insert(i, text());
    MeasureRow(Wnd, S, at);
    if (S.current >= at && !MultiSel(Wnd)) ++S.current;
    changed();
    return at;
  }
  case LB_DELETESTRING:
    if (!S.items.Valid(i)) return LB_ERR;
    S.items.list.erase(S.items.list.begin() + i);
    // Deleting the selected row leaves none selected; with current 5, deleting row 2 makes it 4.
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
    // The message carries no buffer size. The caller sizes the buffer from LB_GETTEXTLEN, which
    // leaves out the terminator.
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
    // An index that is no row, such as -1, clears the selection; the answer is then -1, and
    // ShowItem does not scroll.
    S.current = S.items.Valid(i) ? i : -1;
    ShowItem(Wnd, S, S.current);
    InvalidateRect(Wnd, nullptr, TRUE);
    return S.current;
  case LB_GETCURSEL:
    return S.current;
  case LB_SETSEL: {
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
    // Stops when the array is full: with rows 1, 4 and 7 selected and room for 2, it writes 1 and
    // 4 and returns 2.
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
    // In a single-selection list current is the selection, so there the row is only scrolled into
    // view.
    if (MultiSel(Wnd)) S.current = i;
    ShowItem(Wnd, S, i);
    InvalidateRect(Wnd, nullptr, TRUE);
    return 0;
  case LB_GETCARETINDEX:
    return S.current;
  case LB_SETITEMHEIGHT:
    // A variable-height list sets the height of row WParam; the others, and a variable-height list for
    // an index that is no row, the one height (the preset of rows measured later).
    if (Variable(Wnd) && S.items.Valid(i)) {
      // Refused because 0 in an entry means no height of its own. For the one height below, 0 is
      // accepted and brings back the font's height.
      if (LOWORD(static_cast<DWORD_PTR>(LParam)) == 0) return LB_ERR;
      S.items.list[static_cast<std::size_t>(i)].height = LOWORD(static_cast<DWORD_PTR>(LParam));
    } else {
      S.itemHeight = LOWORD(static_cast<DWORD_PTR>(LParam));
    }
    changed();
    return 0;
  case LB_GETITEMHEIGHT:
    return RowHeight(Wnd, S, i);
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
    if (!S.items.Valid(i) || !LParam) return LB_ERR;
    RECT c;
    GetClientRect(Wnd, &c);
    int y = RowTop(Wnd, S, i);
    *reinterpret_cast<RECT*>(LParam) = RECT{c.left, y, c.right, y + RowHeight(Wnd, S, i)};
    return 0;
  }
  case LB_ITEMFROMPOINT: {
    int y = GET_Y_LPARAM(LParam);
    // A point above the client area counts as the top row.
    int idx = y >= 0 ? RowAt(Wnd, S, y) : S.top;
    bool outside = !S.items.Valid(idx);
    // Below the last of 5 items the answer is row 4 with 1 in the high word; an empty list gives
    // row 0 with the same mark.
    if (outside) idx = std::max(0, S.items.Count() - 1);
    return MAKELRESULT(idx, outside ? 1 : 0);
  }
  default:
    Handled = false;
    return 0;
  }
}

LRESULT ListWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return WithState<ListState>(Wnd, Msg, WParam, LParam, ListProc);
}

} // namespace

void RegisterListBoxClass() {
  // CS_DBLCLKS makes Windows send WM_LBUTTONDBLCLK; without it the second press would arrive as
  // another WM_LBUTTONDOWN and LBN_DBLCLK would not be sent.
  RegisterStdClass(WC_LISTBOX, ListWndProc, CS_DBLCLKS, IDC_ARROW);
}

} // namespace kxstd
