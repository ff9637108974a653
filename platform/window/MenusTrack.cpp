// Popup menus on screen: the menu window and its drawing (owner-drawn items measured and drawn by the
// menu's owner), and the loop that tracks the mouse and the keyboard while a popup menu and its open
// submenus are shown.
#include <algorithm>
#include <atomic>

#include "platform/runtime/SysUtils.h"
#include "platform/window/MenusInternal.h"
#include "platform/window/StdWindowClasses.h"

namespace kxwin {

namespace {

// The popup window
constexpr int kItemPad = 20;

// The glyph of a window command's system bitmap (HBMMENU_POPUP_CLOSE .. HBMMENU_POPUP_MINIMIZE, ids 8 to
// 11), drawn where a check mark goes: 9 x 9 pixels at 96 dpi, scaled with the screen. Other bitmaps draw
// nothing here.
void DrawCommandGlyph(HDC dc, HBITMAP bmp, POINT centre, COLORREF colour) {
  const auto id = reinterpret_cast<std::uintptr_t>(bmp);
  if (id < 8 || id > 11) return;
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  auto px = [dpi](int v) { return MulDiv(v, dpi, 96); };
  const POINT origin{centre.x - px(9) / 2, centre.y - px(9) / 2};
  HBRUSH brush = CreateSolidBrush(colour);
  auto fill = [&](int l, int t, int r, int b) {
    RECT rc{origin.x + px(l), origin.y + px(t), origin.x + px(r), origin.y + px(b)};
    FillRect(dc, &rc, brush);
  };
  auto frame = [&](int l, int t, int r, int b) { // a window: thick top edge, thin other edges
    fill(l, t, r, t + 2);
    fill(l, b - 1, r, b);
    fill(l, t, l + 1, b);
    fill(r - 1, t, r, b);
  };
  switch (id) {
  case 8: // close: a cross
    for (int i = 0; i < 8; ++i) {
      fill(i, i, i + 2, i + 1);
      fill(7 - i, i, 9 - i, i + 1);
    }
    break;
  case 9: // restore: two overlapping windows
    frame(3, 0, 9, 5);
    frame(0, 3, 6, 9);
    break;
  case 10:
    frame(0, 0, 9, 9);
    break; // maximize: one window
  case 11:
    fill(1, 7, 7, 9);
    break; // minimize: a bar at the bottom
  }
  DeleteObject(brush);
}

// An owner-drawn item's size as its owner answered WM_MEASUREITEM.
struct Measured {
  UINT id = 0;
  SIZE size{0, 0};
};

bool OwnerDrawn(const MenuItem& it) {
  return (it.type & MFT_OWNERDRAW) && !(it.type & MFT_SEPARATOR);
}

// The rows: a separator 8 pixels high, an owner-drawn item as measured (its width beside the check mark's
// column), other items a menu row with their text.
SIZE Layout(MenuData& m, const std::vector<Measured>& measured) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, MenuFont());
  int rowH = std::max(GetSystemMetrics(SM_CYMENU), 18);
  int width = 60, y = 2;
  m.rects.clear();
  std::size_t next = 0;
  for (auto& it : m.items) {
    int h = (it.type & MFT_SEPARATOR) ? 8 : rowH;
    if (OwnerDrawn(it)) {
      const SIZE s = next < measured.size() ? measured[next++].size : SIZE{0, 0};
      h = s.cy;
      width = std::max<int>(width, s.cx + kItemPad + 4);
    } else if (!(it.type & MFT_SEPARATOR)) {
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

// The arrow of an item that opens a submenu, at the row's right end in the DC's text colour.
void DrawSubmenuArrow(HDC dc, const RECT& r) {
  RECT arrow{r.right - 14, r.top, r.right - 2, r.bottom};
  DrawTextW(dc, u">", 1, &arrow, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

// WM_PAINT of a menu window: the frame, then every item (separator, highlight, check mark, label and
// accelerator, submenu arrow). An owner-drawn item is drawn by the menu's owner through WM_DRAWITEM; the
// items are copied first, since the owner may change the menu while it draws.
void PaintMenu(HWND h) {
  {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    const HMENU hm = reinterpret_cast<HMENU>(GetWindowLongPtrW(h, GWLP_USERDATA));
    bool shown = false;
    std::vector<MenuItem> items;
    std::vector<RECT> rects;
    int hotIndex = -1;
    {
      Guard g;
      if (MenuData* m = AsMenu(hm)) {
        shown = true;
        items = m->items;
        rects = m->rects;
        hotIndex = m->hot;
      }
    }
    const HWND owner = GetWindow(h, GW_OWNER);
    RECT c;
    GetClientRect(h, &c);
    FillRect(dc, &c, GetSysColorBrush(COLOR_MENU));
    RECT e = c;
    DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
    if (shown) {
      HGDIOBJ old = SelectObject(dc, MenuFont());
      SetBkMode(dc, TRANSPARENT);
      for (std::size_t i = 0; i < items.size() && i < rects.size(); ++i) {
        auto& it = items[i];
        RECT r = rects[i];
        if (OwnerDrawn(it)) {
          DRAWITEMSTRUCT di{};
          di.CtlType = ODT_MENU;
          di.itemID = it.id;
          di.itemAction = ODA_DRAWENTIRE;
          di.itemState =
              (static_cast<int>(i) == hotIndex ? ODS_SELECTED : 0) | (it.state & MF_GRAYED ? ODS_GRAYED : 0) |
              (it.state & MF_DISABLED ? ODS_DISABLED : 0) | (it.state & MF_CHECKED ? ODS_CHECKED : 0);
          di.hwndItem = reinterpret_cast<HWND>(hm);
          di.hDC = dc;
          di.rcItem = r;
          di.itemData = it.data;
          const int saved = SaveDC(dc);
          if (owner) SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&di));
          RestoreDC(dc, saved);
          // The submenu arrow goes over the owner's drawing, as over a drawn item.
          if (it.sub) {
            const bool hot = static_cast<int>(i) == hotIndex;
            SetTextColor(dc, GetSysColor(it.state & (MF_GRAYED | MF_DISABLED) ? COLOR_GRAYTEXT
                                         : hot                                ? COLOR_HIGHLIGHTTEXT
                                                                              : COLOR_MENUTEXT));
            DrawSubmenuArrow(dc, r);
          }
          continue;
        }
        if (it.type & MFT_SEPARATOR) {
          RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
          DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
          continue;
        }
        bool hot = static_cast<int>(i) == hotIndex;
        bool grayed = (it.state & (MF_GRAYED | MF_DISABLED)) != 0;
        if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(grayed ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        if (it.state & MF_CHECKED) {
          RECT box{r.left + 4, r.top + (r.bottom - r.top) / 2 - 4, r.left + 12,
                   r.top + (r.bottom - r.top) / 2 + 4};
          FillRect(dc, &box, GetSysColorBrush(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        } else if (it.bmp) {
          DrawCommandGlyph(dc, it.bmp, POINT{r.left + 8, r.top + (r.bottom - r.top) / 2}, GetTextColor(dc));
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
        if (it.sub) DrawSubmenuArrow(dc, r);
      }
      SelectObject(dc, old);
    }
    EndPaint(h, &ps);
  }
}

LRESULT MenuProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
  case WM_PAINT:
    PaintMenu(h);
    return 0;
  case WM_MOUSEACTIVATE:
    return MA_NOACTIVATE;
  default:
    return DefWindowProcW(h, msg, wp, lp);
  }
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

int ItemAt(MenuData& m, POINT client) {
  for (std::size_t i = 0; i < m.rects.size(); ++i)
    if (PtInRect(&m.rects[i], client)) return static_cast<int>(i);
  return -1;
}

// Makes an item of a shown menu the hot one (-1: none) and tells the owner with WM_MENUSELECT. The menu
// is looked up afresh: the owner's answers to earlier notifications may have changed or destroyed it.
void SetHot(HMENU hm, int index, HWND owner, bool notify) {
  HWND window;
  WPARAM select = 0;
  {
    Guard g;
    MenuData* m = AsMenu(hm);
    if (!m || m->hot == index || index >= static_cast<int>(m->items.size())) return;
    m->hot = index;
    window = m->window;
    if (index >= 0) {
      auto& it = m->items[static_cast<std::size_t>(index)];
      UINT flags = (it.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) | MF_HILITE | (it.sub ? MF_POPUP : 0) |
                   MF_MOUSESELECT;
      select = MAKEWPARAM(it.sub ? index : static_cast<int>(it.id), static_cast<int>(flags));
    }
  }
  if (window) InvalidateRect(window, nullptr, TRUE);
  if (notify && owner && index >= 0) SendMessageW(owner, WM_MENUSELECT, select, reinterpret_cast<LPARAM>(hm));
}

// The next item after from in direction dir (+1, -1) that is no separator, going round; -1 for none.
int Step(HMENU hm, int from, int dir) {
  Guard g;
  MenuData* m = AsMenu(hm);
  int n = m ? static_cast<int>(m->items.size()) : 0;
  if (n == 0) return -1;
  int i = from;
  for (int k = 0; k < n; ++k) {
    i = (i + dir + n) % n;
    if (from < 0 && dir > 0 && k == 0) i = 0;
    if (from < 0 && dir < 0 && k == 0) i = n - 1;
    if (!(m->items[static_cast<std::size_t>(i)].type & MFT_SEPARATOR)) return i;
  }
  return -1;
}

// Whether an item can be chosen: selectable and, unless withSub, without a submenu. Its command id in id.
bool Choosable(HMENU hm, int index, bool withSub, UINT& id) {
  Guard g;
  MenuData* m = AsMenu(hm);
  if (!m || index < 0 || index >= static_cast<int>(m->items.size())) return false;
  auto& it = m->items[static_cast<std::size_t>(index)];
  if (!Selectable(it) || (it.sub && !withSub)) return false;
  id = it.id;
  return true;
}

// The item whose mnemonic (the character after '&') is that of a virtual key, or -1.
int MnemonicItem(HMENU hm, WPARAM key) {
  WCHAR ch = static_cast<WCHAR>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR));
  if (ch >= u'a' && ch <= u'z') ch = static_cast<WCHAR>(ch - u'a' + u'A');
  Guard g;
  MenuData* m = AsMenu(hm);
  for (std::size_t i = 0; m && i < m->items.size(); ++i) {
    auto& it = m->items[i];
    auto amp = it.text.find(u'&');
    if (amp == String::npos || amp + 1 >= it.text.size()) continue;
    WCHAR c = it.text[amp + 1];
    if (c >= u'a' && c <= u'z') c = static_cast<WCHAR>(c - u'a' + u'A');
    if (c == ch && Selectable(it)) return static_cast<int>(i);
  }
  return -1;
}

std::atomic<bool> gEndMenu{false};

// One open level of a popup menu and its submenus.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
};

// Shows a menu's window with its corner at (x, y), kept inside the work area; false when it is gone.
// Owner-drawn items are measured by the owner (WM_MEASUREITEM) before the window is laid out.
bool OpenLevel(HMENU hm, int x, int y, UINT flags, HWND owner, Level& out, const RECT* avoid) {
  std::vector<Measured> measured;
  std::vector<ULONG_PTR> data;
  {
    Guard g;
    MenuData* m = AsMenu(hm);
    if (!m) return false;
    for (const auto& it : m->items)
      if (OwnerDrawn(it)) {
        measured.push_back(Measured{it.id, SIZE{0, 0}});
        data.push_back(it.data);
      }
  }
  for (std::size_t i = 0; i < measured.size(); ++i) {
    MEASUREITEMSTRUCT mi{};
    mi.CtlType = ODT_MENU;
    mi.itemID = measured[i].id;
    mi.itemData = data[i];
    if (owner) SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mi));
    measured[i].size = SIZE{static_cast<LONG>(mi.itemWidth), static_cast<LONG>(mi.itemHeight)};
  }
  SIZE size;
  {
    Guard g;
    MenuData* m = AsMenu(hm);
    if (!m) return false;
    size = Layout(*m, measured);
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
    MenuData* m = AsMenu(hm);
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
    if (MenuData* m = AsMenu(l.menu)) {
      m->window = nullptr;
      m->hot = -1;
    }
  }
  DestroyWindow(l.window);
  if (notify && IsWindow(owner)) SendMessageW(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(l.menu), 0);
}

} // namespace

} // namespace kxwin

using namespace kxwin;

BOOL EndMenu() {
  gEndMenu = true;
  return TRUE;
}

namespace {

// The state of one popup menu loop: the open levels (the root first), the answer so far, and a handler
// for each kind of message the loop takes for itself.
struct Tracker {
  HMENU root = nullptr;
  HWND owner = nullptr;
  bool notify = true;
  UINT upButton = WM_LBUTTONUP;
  std::vector<Level> levels;
  UINT chosen = 0;
  bool done = false;

  void CloseAbove(std::size_t keep) {
    while (levels.size() > keep) {
      CloseLevel(levels.back(), owner, notify);
      levels.pop_back();
    }
    if (GetCapture() != levels[0].window) SetCapture(levels[0].window);
  }

  // Opens the submenu of the hot item of the top level, if it has one.
  bool OpenSub(bool selectFirst) {
    Level top = levels.back();
    HMENU sub = nullptr;
    int index = -1;
    RECT item{};
    {
      Guard g;
      MenuData* m = AsMenu(top.menu);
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
    if (selectFirst) SetHot(sub, Step(sub, -1, 1), owner, notify);
    SetCapture(levels[0].window);
    return true;
  }

  // Mouse messages, wherever they are: moving hot items and submenus, choosing, dismissing.
  void OnMouse(const MSG& msg) {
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
      if (MenuData* m = AsMenu(levels[static_cast<std::size_t>(i)].menu)) at = ItemAt(*m, pt);
    }
    bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                msg.message == WM_MBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN;
    if (levelAt < 0) {
      if (down) done = true;
      return;
    }
    HMENU menu = levels[static_cast<std::size_t>(levelAt)].menu;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
      int hotBefore;
      {
        Guard g;
        MenuData* m = AsMenu(menu);
        if (!m) return;
        hotBefore = m->hot;
      }
      if (at >= 0 && at != hotBefore) {
        CloseAbove(static_cast<std::size_t>(levelAt) + 1);
        SetHot(menu, at, owner, notify);
        OpenSub(false);
      }
      return;
    }
    if ((msg.message == upButton || msg.message == WM_LBUTTONUP) && Choosable(menu, at, false, chosen))
      done = true;
  }

  // Keys go to the top level: moving, opening and closing submenus, choosing, mnemonics. False when the
  // top level's menu is gone.
  bool OnKeyDown(WPARAM key) {
    HMENU menu = levels.back().menu;
    int hot;
    {
      Guard g;
      MenuData* m = AsMenu(menu);
      if (!m) return false;
      hot = m->hot;
    }
    switch (static_cast<int>(key)) {
    case VK_DOWN:
      SetHot(menu, Step(menu, hot, 1), owner, notify);
      break;
    case VK_UP:
      SetHot(menu, Step(menu, hot, -1), owner, notify);
      break;
    case VK_RIGHT:
      OpenSub(true);
      break;
    case VK_LEFT:
    case VK_ESCAPE:
      if (levels.size() > 1)
        CloseAbove(levels.size() - 1);
      else
        done = key == static_cast<WPARAM>(VK_ESCAPE);
      break;
    case VK_RETURN:
    case VK_SPACE:
      if (OpenSub(true)) break;
      Choosable(menu, hot, true, chosen);
      done = hot >= 0 || key == static_cast<WPARAM>(VK_RETURN);
      break;
    case VK_MENU:
    case VK_F10:
      done = true;
      break;
    default: {
      int match = MnemonicItem(menu, key);
      if (match < 0) break;
      SetHot(menu, match, owner, notify);
      if (OpenSub(true)) break;
      Choosable(menu, match, true, chosen);
      done = true;
    }
    }
    return true;
  }

  void Run() {
    while (!done) {
      MSG msg;
      if (gEndMenu || !IsWindow(owner) || !IsMenu(root)) break;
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
        OnMouse(msg);
      } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        if (!OnKeyDown(msg.wParam)) break;
      } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP && msg.message != WM_CHAR) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
  }
};

} // namespace

BOOL TrackPopupMenuEx(HMENU hm, UINT flags, int x, int y, HWND owner, TPMPARAMS*) {
  {
    Guard g;
    if (!AsMenu(hm)) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return FALSE;
    }
    if (!Find(owner)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  Tracker t;
  t.root = hm;
  t.owner = owner;
  t.notify = !(flags & TPM_NONOTIFY);
  t.upButton = (flags & TPM_RIGHTBUTTON) ? WM_RBUTTONUP : WM_LBUTTONUP;
  SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
  if (t.notify) {
    SendMessageW(owner, WM_INITMENU, reinterpret_cast<WPARAM>(hm), 0);
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hm), MAKELPARAM(0, FALSE));
  }
  EnsureClass();
  t.levels.resize(1);
  if (!OpenLevel(hm, x, y, flags, owner, t.levels[0], nullptr)) return FALSE;
  ++MyQueue()->menuLoop;
  // The mouse belongs to the menu while it is open; a helper window holds the capture for all levels.
  SetCapture(t.levels[0].window);
  gEndMenu = false;
  t.Run();
  --MyQueue()->menuLoop;
  if (GetCapture() == t.levels[0].window) ReleaseCapture();
  while (t.levels.size() > 1) {
    CloseLevel(t.levels.back(), owner, t.notify);
    t.levels.pop_back();
  }
  CloseLevel(t.levels[0], owner, t.notify);
  if (IsWindow(owner)) {
    SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
  }
  UINT chosen = t.chosen;
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && IsWindow(owner)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(chosen), 0), 0);
  return chosen ? TRUE : FALSE;
}

BOOL TrackPopupMenu(HMENU hm, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(hm, flags, x, y, owner, nullptr);
}
