// Menus: the item lists, popup menus shown in a window of their own with their own message loop, drawn
// in a plain classic look, and the window menu's basics.
#include <algorithm>
#include <set>

#include "platform/window/WindowInternal.h"

namespace kxwin {

namespace {

struct Item {
  UINT type = MFT_STRING;
  UINT state = 0;
  UINT id = 0;
  HMENU sub = nullptr;
  ULONG_PTR data = 0;
  String text;
  HBITMAP bmp = nullptr, checked = nullptr, unchecked = nullptr;
};

struct Menu {
  bool popup = true;
  std::vector<Item> items;
  HWND window = nullptr; // while shown
  int hot = -1;
  std::vector<RECT> rects; // item rectangles in the window's client area while shown
};

std::set<Menu*>& Menus() {
  static auto* s = new std::set<Menu*>;
  return *s;
}

Menu* AsMenu(HMENU h) {
  auto* m = reinterpret_cast<Menu*>(h);
  return Menus().count(m) ? m : nullptr;
}

HMENU NewMenu(bool popup) {
  auto* m = new Menu;
  m->popup = popup;
  Guard g;
  Menus().insert(m);
  return reinterpret_cast<HMENU>(m);
}

// The item named by position or, recursively through submenus, by command.
bool Locate(HMENU h, UINT item, bool byPos, Menu*& menu, int& index) {
  Menu* m = AsMenu(h);
  if (!m) return false;
  if (byPos) {
    if (item >= m->items.size()) return false;
    menu = m;
    index = static_cast<int>(item);
    return true;
  }
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    auto& it = m->items[i];
    if (it.sub) {
      if (Locate(it.sub, item, false, menu, index)) return true;
      if (it.id == item && it.id != 0) {
        menu = m;
        index = static_cast<int>(i);
        return true;
      }
    } else if (it.id == item && !(it.type & MFT_SEPARATOR)) {
      menu = m;
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

Item FromFlags(UINT flags, UINT_PTR id, LPCWSTR text) {
  Item it;
  it.type =
      flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY);
  it.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  if (flags & MF_POPUP) {
    it.sub = reinterpret_cast<HMENU>(id);
    it.id = static_cast<UINT>(id);
  } else {
    it.id = static_cast<UINT>(id);
  }
  if (flags & MF_BITMAP)
    it.bmp = reinterpret_cast<HBITMAP>(const_cast<LPWSTR>(text));
  else if (!(flags & (MF_SEPARATOR | MF_OWNERDRAW)) && text)
    it.text = text;
  else if ((flags & MF_OWNERDRAW) && text)
    it.data = reinterpret_cast<ULONG_PTR>(text);
  return it;
}

void Apply(Item& it, const MENUITEMINFOW& mi) {
  if (mi.fMask & MIIM_FTYPE) it.type = mi.fType;
  if (mi.fMask & MIIM_TYPE) {
    it.type = mi.fType;
    if (!(mi.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)))
      it.text = mi.dwTypeData ? String(mi.dwTypeData) : String();
    if (mi.fType & MFT_BITMAP) it.bmp = reinterpret_cast<HBITMAP>(mi.dwTypeData);
  }
  if (mi.fMask & MIIM_STRING) it.text = mi.dwTypeData ? String(mi.dwTypeData) : String();
  if (mi.fMask & MIIM_STATE) it.state = mi.fState;
  if (mi.fMask & MIIM_ID) it.id = mi.wID;
  if (mi.fMask & MIIM_SUBMENU) it.sub = mi.hSubMenu;
  if (mi.fMask & MIIM_CHECKMARKS) {
    it.checked = mi.hbmpChecked;
    it.unchecked = mi.hbmpUnchecked;
  }
  if (mi.fMask & MIIM_DATA) it.data = mi.dwItemData;
  if (mi.fMask & MIIM_BITMAP) it.bmp = mi.hbmpItem;
}

void FreeMenu(Menu* m) {
  for (auto& it : m->items)
    if (it.sub)
      if (Menu* s = AsMenu(it.sub)) {
        Menus().erase(s);
        FreeMenu(s);
      }
  delete m;
}

// ---------------------------------------------------------------------------------------------------
// The popup window
constexpr int kItemPad = 20;
bool Selectable(const Item& it) {
  return !(it.type & MFT_SEPARATOR) && !(it.state & (MF_GRAYED | MF_DISABLED));
}

SIZE Layout(Menu& m) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, MenuFont());
  int rowH = std::max(GetSystemMetrics(SM_CYMENU), 18);
  int width = 60, y = 2;
  m.rects.clear();
  for (auto& it : m.items) {
    int h = (it.type & MFT_SEPARATOR) ? 8 : rowH;
    if (!(it.type & MFT_SEPARATOR)) {
      String shown;
      for (char16_t c : it.text)
        if (c != u'&') shown += c == u'\t' ? u' ' : c;
      SIZE s{0, 0};
      GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &s);
      width = std::max<int>(width, s.cx + 2 * kItemPad + 16);
    }
    m.rects.push_back(RECT{2, y, 0, y + h});
    y += h;
  }
  for (auto& r : m.rects)
    r.right = width - 2;
  SelectObject(dc, old);
  DeleteDC(dc);
  return SIZE{width, y + 2};
}

LRESULT MenuProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    Menu* m;
    {
      Guard g;
      m = AsMenu(reinterpret_cast<HMENU>(GetWindowLongPtrW(h, GWLP_USERDATA)));
    }
    RECT c;
    GetClientRect(h, &c);
    FillRect(dc, &c, GetSysColorBrush(COLOR_MENU));
    RECT e = c;
    DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
    if (m) {
      HGDIOBJ old = SelectObject(dc, MenuFont());
      SetBkMode(dc, TRANSPARENT);
      for (std::size_t i = 0; i < m->items.size() && i < m->rects.size(); ++i) {
        auto& it = m->items[i];
        RECT r = m->rects[i];
        if (it.type & MFT_SEPARATOR) {
          RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
          DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
          continue;
        }
        bool hot = static_cast<int>(i) == m->hot;
        bool grayed = (it.state & (MF_GRAYED | MF_DISABLED)) != 0;
        if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(grayed ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        if (it.state & MF_CHECKED) {
          RECT box{r.left + 4, r.top + (r.bottom - r.top) / 2 - 4, r.left + 12,
                   r.top + (r.bottom - r.top) / 2 + 4};
          FillRect(dc, &box, GetSysColorBrush(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        }
        String label = it.text, accel;
        if (auto tab = label.find(u'\t'); tab != String::npos) {
          accel = label.substr(tab + 1);
          label = label.substr(0, tab);
        }
        RECT t{r.left + kItemPad, r.top, r.right - 8, r.bottom};
        DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &t, DT_SINGLELINE | DT_VCENTER);
        if (!accel.empty())
          DrawTextW(dc, accel.c_str(), static_cast<int>(accel.size()), &t,
                    DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        if (it.sub) {
          RECT arrow{r.right - 14, r.top, r.right - 2, r.bottom};
          DrawTextW(dc, u">", 1, &arrow, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
      }
      SelectObject(dc, old);
    }
    EndPaint(h, &ps);
    return 0;
  }
  if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return DefWindowProcW(h, msg, wp, lp);
}

const char16_t kMenuClass[] = u"#32768";

void EnsureClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_SAVEBITS | CS_DBLCLKS | CS_DROPSHADOW;
  wc.lpfnWndProc = MenuProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kMenuClass;
  RegisterClassExW(&wc);
}

int ItemAt(Menu& m, POINT client) {
  for (std::size_t i = 0; i < m.rects.size(); ++i)
    if (PtInRect(&m.rects[i], client)) return static_cast<int>(i);
  return -1;
}

void SetHot(Menu& m, HMENU hm, int index, HWND owner, bool notify) {
  if (m.hot == index) return;
  m.hot = index;
  if (m.window) InvalidateRect(m.window, nullptr, TRUE);
  if (!notify || !owner) return;
  if (index < 0) return;
  auto& it = m.items[static_cast<std::size_t>(index)];
  UINT flags = (it.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) | MF_HILITE | (it.sub ? MF_POPUP : 0) |
               MF_MOUSESELECT;
  SendMessageW(owner, WM_MENUSELECT,
               MAKEWPARAM(it.sub ? index : static_cast<int>(it.id), static_cast<int>(flags)),
               reinterpret_cast<LPARAM>(hm));
}

int Step(Menu& m, int from, int dir) {
  int n = static_cast<int>(m.items.size());
  if (n == 0) return -1;
  int i = from;
  for (int k = 0; k < n; ++k) {
    i = (i + dir + n) % n;
    if (from < 0 && dir > 0 && k == 0) i = 0;
    if (from < 0 && dir < 0 && k == 0) i = n - 1;
    if (!(m.items[static_cast<std::size_t>(i)].type & MFT_SEPARATOR)) return i;
  }
  return -1;
}

bool gEndMenu = false;

} // namespace

void DestroyWindowMenus(Wnd& w) {
  if (w.sysMenu)
    if (Menu* m = AsMenu(w.sysMenu)) {
      Menus().erase(m);
      FreeMenu(m);
    }
  w.sysMenu = nullptr;
}

} // namespace kxwin

using namespace kxwin;

HMENU CreateMenu() {
  return NewMenu(false);
}

HMENU CreatePopupMenu() {
  return NewMenu(true);
}

BOOL DestroyMenu(HMENU h) {
  Guard g;
  Menu* m = AsMenu(h);
  if (!m) return FALSE;
  Menus().erase(m);
  FreeMenu(m);
  return TRUE;
}

BOOL IsMenu(HMENU h) {
  Guard g;
  return AsMenu(h) != nullptr;
}

BOOL InsertMenuItemW(HMENU h, UINT item, BOOL byPos, const MENUITEMINFOW* mi) {
  Guard g;
  Menu* m = AsMenu(h);
  if (!m || !mi) return FALSE;
  std::size_t pos = m->items.size();
  if (byPos) {
    pos = std::min<std::size_t>(item, m->items.size());
  } else {
    Menu* owner;
    int index;
    if (Locate(h, item, false, owner, index) && owner == m) pos = static_cast<std::size_t>(index);
  }
  Item it;
  Apply(it, *mi);
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(pos), it);
  return TRUE;
}

BOOL InsertMenuW(HMENU h, UINT pos, UINT flags, UINT_PTR id, LPCWSTR text) {
  Guard g;
  Menu* m = AsMenu(h);
  if (!m) return FALSE;
  std::size_t at = m->items.size();
  if (flags & MF_BYPOSITION) {
    if (pos != static_cast<UINT>(-1)) at = std::min<std::size_t>(pos, m->items.size());
  } else {
    Menu* owner;
    int index;
    if (Locate(h, pos, false, owner, index) && owner == m) at = static_cast<std::size_t>(index);
  }
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), FromFlags(flags, id, text));
  return TRUE;
}

BOOL AppendMenuW(HMENU h, UINT flags, UINT_PTR id, LPCWSTR text) {
  Guard g;
  Menu* m = AsMenu(h);
  if (!m) return FALSE;
  m->items.push_back(FromFlags(flags, id, text));
  return TRUE;
}

BOOL ModifyMenuW(HMENU h, UINT pos, UINT flags, UINT_PTR id, LPCWSTR text) {
  Guard g;
  Menu* m;
  int index;
  if (!Locate(h, pos, (flags & MF_BYPOSITION) != 0, m, index)) return FALSE;
  m->items[static_cast<std::size_t>(index)] = FromFlags(flags, id, text);
  return TRUE;
}

BOOL RemoveMenu(HMENU h, UINT pos, UINT flags) {
  Guard g;
  Menu* m;
  int index;
  if (!Locate(h, pos, (flags & MF_BYPOSITION) != 0, m, index)) return FALSE;
  m->items.erase(m->items.begin() + index);
  return TRUE;
}

BOOL DeleteMenu(HMENU h, UINT pos, UINT flags) {
  Guard g;
  Menu* m;
  int index;
  if (!Locate(h, pos, (flags & MF_BYPOSITION) != 0, m, index)) return FALSE;
  HMENU sub = m->items[static_cast<std::size_t>(index)].sub;
  m->items.erase(m->items.begin() + index);
  if (sub) DestroyMenu(sub);
  return TRUE;
}

BOOL GetMenuItemInfoW(HMENU h, UINT item, BOOL byPos, MENUITEMINFOW* mi) {
  Guard g;
  Menu* m;
  int index;
  if (!mi || !Locate(h, item, byPos != 0, m, index)) return FALSE;
  auto& it = m->items[static_cast<std::size_t>(index)];
  if (mi->fMask & (MIIM_FTYPE | MIIM_TYPE)) mi->fType = it.type;
  if (mi->fMask & MIIM_STATE) mi->fState = it.state;
  if (mi->fMask & MIIM_ID) mi->wID = it.id;
  if (mi->fMask & MIIM_SUBMENU) mi->hSubMenu = it.sub;
  if (mi->fMask & MIIM_CHECKMARKS) {
    mi->hbmpChecked = it.checked;
    mi->hbmpUnchecked = it.unchecked;
  }
  if (mi->fMask & MIIM_DATA) mi->dwItemData = it.data;
  if (mi->fMask & MIIM_BITMAP) mi->hbmpItem = it.bmp;
  if (mi->fMask & (MIIM_STRING | MIIM_TYPE)) {
    if (mi->dwTypeData && mi->cch > 0) {
      std::size_t n = std::min<std::size_t>(it.text.size(), mi->cch - 1);
      std::copy_n(it.text.begin(), n, mi->dwTypeData);
      mi->dwTypeData[n] = 0;
      mi->cch = static_cast<UINT>(n);
    } else {
      mi->cch = static_cast<UINT>(it.text.size());
    }
  }
  return TRUE;
}

BOOL SetMenuItemInfoW(HMENU h, UINT item, BOOL byPos, const MENUITEMINFOW* mi) {
  Guard g;
  Menu* m;
  int index;
  if (!mi || !Locate(h, item, byPos != 0, m, index)) return FALSE;
  Apply(m->items[static_cast<std::size_t>(index)], *mi);
  if (m->window) InvalidateRect(m->window, nullptr, TRUE);
  return TRUE;
}

int GetMenuItemCount(HMENU h) {
  Guard g;
  Menu* m = AsMenu(h);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU h, int pos) {
  Guard g;
  Menu* m = AsMenu(h);
  if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return static_cast<UINT>(-1);
  auto& it = m->items[static_cast<std::size_t>(pos)];
  return it.sub ? static_cast<UINT>(-1) : it.id;
}

HMENU GetSubMenu(HMENU h, int pos) {
  Guard g;
  Menu* m = AsMenu(h);
  if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return nullptr;
  return m->items[static_cast<std::size_t>(pos)].sub;
}

UINT GetMenuState(HMENU h, UINT id, UINT flags) {
  Guard g;
  Menu* m;
  int index;
  if (!Locate(h, id, (flags & MF_BYPOSITION) != 0, m, index)) return static_cast<UINT>(-1);
  auto& it = m->items[static_cast<std::size_t>(index)];
  UINT r = it.type | it.state;
  if (it.sub)
    if (Menu* s = AsMenu(it.sub))
      r = (static_cast<UINT>(s->items.size()) << 8) | MF_POPUP | (it.state & 0xFF);
  return r;
}

int GetMenuStringW(HMENU h, UINT id, LPWSTR buf, int max, UINT flags) {
  Guard g;
  Menu* m;
  int index;
  if (!Locate(h, id, (flags & MF_BYPOSITION) != 0, m, index)) return 0;
  auto& t = m->items[static_cast<std::size_t>(index)].text;
  if (!buf || max <= 0) return static_cast<int>(t.size());
  int n = std::min<int>(static_cast<int>(t.size()), max - 1);
  std::copy_n(t.begin(), n, buf);
  buf[n] = 0;
  return n;
}

BOOL EnableMenuItem(HMENU h, UINT id, UINT enable) {
  Guard g;
  Menu* m;
  int index;
  if (!Locate(h, id, (enable & MF_BYPOSITION) != 0, m, index)) return -1;
  auto& it = m->items[static_cast<std::size_t>(index)];
  UINT old = it.state & (MF_GRAYED | MF_DISABLED);
  it.state = (it.state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(old);
}

DWORD CheckMenuItem(HMENU h, UINT id, UINT check) {
  Guard g;
  Menu* m;
  int index;
  if (!Locate(h, id, (check & MF_BYPOSITION) != 0, m, index)) return static_cast<DWORD>(-1);
  auto& it = m->items[static_cast<std::size_t>(index)];
  DWORD old = it.state & MF_CHECKED;
  it.state = (it.state & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

BOOL SetMenuDefaultItem(HMENU h, UINT item, UINT byPos) {
  Guard g;
  Menu* m = AsMenu(h);
  if (!m) return FALSE;
  for (auto& it : m->items)
    it.state &= ~MF_DEFAULT;
  if (item == static_cast<UINT>(-1)) return TRUE;
  Menu* owner;
  int index;
  if (!Locate(h, item, byPos != 0, owner, index)) return FALSE;
  owner->items[static_cast<std::size_t>(index)].state |= MF_DEFAULT;
  return TRUE;
}

BOOL GetMenuItemRect(HWND, HMENU h, UINT pos, LPRECT r) {
  Guard g;
  Menu* m = AsMenu(h);
  if (!m || !m->window || !r || pos >= m->rects.size()) return FALSE;
  *r = m->rects[pos];
  MapWindowPoints(m->window, nullptr, reinterpret_cast<POINT*>(r), 2);
  return TRUE;
}

BOOL EndMenu() {
  gEndMenu = true;
  return TRUE;
}

namespace {

// One open level of a popup menu and its submenus.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
};

// Shows a menu's window with its corner at (x, y), kept inside the work area; false when it is gone.
bool OpenLevel(HMENU hm, int x, int y, UINT flags, HWND owner, Level& out, const RECT* avoid) {
  SIZE size;
  {
    Guard g;
    Menu* m = AsMenu(hm);
    if (!m) return false;
    size = Layout(*m);
  }
  if (flags & TPM_RIGHTALIGN)
    x -= size.cx;
  else if (flags & TPM_CENTERALIGN)
    x -= size.cx / 2;
  if (flags & TPM_BOTTOMALIGN)
    y -= size.cy;
  else if (flags & TPM_VCENTERALIGN)
    y -= size.cy / 2;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  if (avoid && x + size.cx > work.right) x = avoid->left - size.cx; // a submenu flips to the left
  x = std::max<int>(work.left, std::min<int>(x, work.right - size.cx));
  y = std::max<int>(work.top, std::min<int>(y, work.bottom - size.cy));
  HWND win = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kMenuClass, u"", WS_POPUP,
                             x, y, size.cx, size.cy, owner, nullptr, nullptr, nullptr);
  if (!win) return false;
  SetWindowLongPtrW(win, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hm));
  {
    Guard g;
    Menu* m = AsMenu(hm);
    m->window = win;
    m->hot = -1;
  }
  ShowWindow(win, SW_SHOWNA);
  UpdateWindow(win);
  out = Level{hm, win};
  return true;
}

void CloseLevel(const Level& l, HWND owner, bool notify) {
  {
    Guard g;
    if (Menu* m = AsMenu(l.menu)) {
      m->window = nullptr;
      m->hot = -1;
    }
  }
  DestroyWindow(l.window);
  if (notify && IsWindow(owner)) SendMessageW(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(l.menu), 0);
}

} // namespace

BOOL TrackPopupMenuEx(HMENU hm, UINT flags, int x, int y, HWND owner, TPMPARAMS*) {
  {
    Guard g;
    if (!AsMenu(hm) || !Find(owner)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  bool notify = !(flags & TPM_NONOTIFY);
  SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
  if (notify) {
    SendMessageW(owner, WM_INITMENU, reinterpret_cast<WPARAM>(hm), 0);
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hm), MAKELPARAM(0, FALSE));
  }
  EnsureClass();
  std::vector<Level> levels(1);
  if (!OpenLevel(hm, x, y, flags, owner, levels[0], nullptr)) return FALSE;
  ++MyQueue()->menuLoop;
  // The mouse belongs to the menu while it is open; a helper window holds the capture for all levels.
  SetCapture(levels[0].window);
  gEndMenu = false;
  UINT chosen = 0;
  bool done = false;
  UINT upButton = (flags & TPM_RIGHTBUTTON) ? WM_RBUTTONUP : WM_LBUTTONUP;

  auto closeAbove = [&](std::size_t keep) {
    while (levels.size() > keep) {
      CloseLevel(levels.back(), owner, notify);
      levels.pop_back();
    }
    if (GetCapture() != levels[0].window) SetCapture(levels[0].window);
  };
  // Opens the submenu of the hot item of the top level, if it has one.
  auto openSub = [&](bool selectFirst) -> bool {
    Level top = levels.back();
    HMENU sub = nullptr;
    int index = -1;
    RECT item{};
    {
      Guard g;
      Menu* m = AsMenu(top.menu);
      if (!m || m->hot < 0) return false;
      index = m->hot;
      auto& it = m->items[static_cast<std::size_t>(index)];
      if (!it.sub || !Selectable(it) || !AsMenu(it.sub)) return false;
      sub = it.sub;
      item = m->rects[static_cast<std::size_t>(index)];
    }
    if (notify)
      SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(index, FALSE));
    MapWindowPoints(top.window, nullptr, reinterpret_cast<POINT*>(&item), 2);
    RECT parentRect;
    GetWindowRect(top.window, &parentRect);
    Level l;
    if (!OpenLevel(sub, parentRect.right - 3, item.top - 2, 0, owner, l, &parentRect)) return false;
    levels.push_back(l);
    if (selectFirst) {
      Guard g;
      Menu* sm = AsMenu(sub);
      Unguard u;
      SetHot(*sm, sub, Step(*sm, -1, 1), owner, notify);
    }
    SetCapture(levels[0].window);
    return true;
  };

  while (!done) {
    MSG msg;
    if (gEndMenu || !IsWindow(owner) || !IsMenu(hm)) break;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!RunIdleHandler()) WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    bool mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    bool nc = msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK;
    if (mouse || nc) {
      // The level under the mouse, the deepest first.
      int levelAt = -1, at = -1;
      for (int i = static_cast<int>(levels.size()) - 1; i >= 0 && levelAt < 0; --i) {
        RECT wr;
        GetWindowRect(levels[static_cast<std::size_t>(i)].window, &wr);
        if (!PtInRect(&wr, msg.pt)) continue;
        levelAt = i;
        POINT pt = msg.pt;
        ScreenToClient(levels[static_cast<std::size_t>(i)].window, &pt);
        Guard g;
        if (Menu* m = AsMenu(levels[static_cast<std::size_t>(i)].menu)) at = ItemAt(*m, pt);
      }
      bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                  msg.message == WM_MBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN;
      if (levelAt < 0) {
        if (down) done = true;
        continue;
      }
      Level l = levels[static_cast<std::size_t>(levelAt)];
      if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        Menu* m;
        int hotBefore;
        {
          Guard g;
          m = AsMenu(l.menu);
          hotBefore = m ? m->hot : -1;
        }
        if (!m) continue;
        if (at >= 0 && at != hotBefore) {
          closeAbove(static_cast<std::size_t>(levelAt) + 1);
          SetHot(*m, l.menu, at, owner, notify);
          openSub(false);
        }
        continue;
      }
      if (msg.message == upButton || msg.message == WM_LBUTTONUP) {
        Guard g;
        Menu* m = AsMenu(l.menu);
        if (m && at >= 0 && Selectable(m->items[static_cast<std::size_t>(at)]) &&
            !m->items[static_cast<std::size_t>(at)].sub) {
          chosen = m->items[static_cast<std::size_t>(at)].id;
          done = true;
        }
      }
      continue;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      Level l = levels.back();
      Menu* m;
      int hot;
      {
        Guard g;
        m = AsMenu(l.menu);
        if (!m) break;
        hot = m->hot;
      }
      switch (static_cast<int>(msg.wParam)) {
      case VK_DOWN:
        SetHot(*m, l.menu, Step(*m, hot, 1), owner, notify);
        break;
      case VK_UP:
        SetHot(*m, l.menu, Step(*m, hot, -1), owner, notify);
        break;
      case VK_RIGHT:
        openSub(true);
        break;
      case VK_LEFT:
      case VK_ESCAPE:
        if (levels.size() > 1)
          closeAbove(levels.size() - 1);
        else
          done = msg.wParam == static_cast<WPARAM>(VK_ESCAPE);
        break;
      case VK_RETURN:
      case VK_SPACE: {
        if (openSub(true)) break;
        Guard g;
        if (hot >= 0 && Selectable(m->items[static_cast<std::size_t>(hot)]))
          chosen = m->items[static_cast<std::size_t>(hot)].id;
        done = hot >= 0 || msg.wParam == static_cast<WPARAM>(VK_RETURN);
        break;
      }
      case VK_MENU:
      case VK_F10:
        done = true;
        break;
      default: {
        // A mnemonic: the character after '&' of an item of the top level.
        WCHAR ch = static_cast<WCHAR>(MapVirtualKeyW(static_cast<UINT>(msg.wParam), MAPVK_VK_TO_CHAR));
        if (ch >= u'a' && ch <= u'z') ch = static_cast<WCHAR>(ch - u'a' + u'A');
        int match = -1;
        {
          Guard g;
          for (std::size_t i = 0; i < m->items.size() && match < 0; ++i) {
            auto& it = m->items[i];
            auto amp = it.text.find(u'&');
            if (amp == String::npos || amp + 1 >= it.text.size()) continue;
            WCHAR c = it.text[amp + 1];
            if (c >= u'a' && c <= u'z') c = static_cast<WCHAR>(c - u'a' + u'A');
            if (c == ch && Selectable(it)) match = static_cast<int>(i);
          }
        }
        if (match < 0) break;
        SetHot(*m, l.menu, match, owner, notify);
        if (openSub(true)) break;
        Guard g;
        chosen = m->items[static_cast<std::size_t>(match)].id;
        done = true;
      }
      }
      continue;
    }
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  --MyQueue()->menuLoop;
  if (GetCapture() == levels[0].window) ReleaseCapture();
  while (levels.size() > 1) {
    CloseLevel(levels.back(), owner, notify);
    levels.pop_back();
  }
  CloseLevel(levels[0], owner, notify);
  if (IsWindow(owner)) {
    SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
  }
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && IsWindow(owner)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(chosen), 0), 0);
  return chosen ? TRUE : FALSE;
}

BOOL TrackPopupMenu(HMENU hm, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(hm, flags, x, y, owner, nullptr);
}

HMENU GetSystemMenu(HWND h, BOOL revert) {
  auto w = Find(h);
  if (!w) return nullptr;
  HMENU existing;
  {
    Guard g;
    existing = w->sysMenu;
  }
  if (revert) {
    if (existing) DestroyMenu(existing);
    Guard g;
    w->sysMenu = nullptr;
    return nullptr;
  }
  if (existing) return existing;
  HMENU m = CreatePopupMenu();
  AppendMenuW(m, MF_STRING, SC_RESTORE, u"&Restore");
  AppendMenuW(m, MF_STRING, SC_MOVE, u"&Move");
  AppendMenuW(m, MF_STRING, SC_SIZE, u"&Size");
  AppendMenuW(m, MF_STRING, SC_MINIMIZE, u"Mi&nimize");
  AppendMenuW(m, MF_STRING, SC_MAXIMIZE, u"Ma&ximize");
  AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(m, MF_STRING, SC_CLOSE, u"&Close\tAlt+F4");
  Guard g;
  w->sysMenu = m;
  return m;
}

HMENU GetMenu(HWND h) {
  auto w = Find(h);
  if (!w) return nullptr;
  Guard g;
  return w->menu;
}
