// Menus: the item lists behind menu handles and the calls that read and change them, and the window
// menu's basics. Popup menus on screen are in MenusTrack.cpp.
#include <algorithm>
#include <utility>

#include "platform/runtime/Handles.h"
#include "platform/window/MenusInternal.h"
#include "platform/window/WinUserModule.h"

namespace kxwin {

// Keeps each menu as a MenuData record behind a handle and lets callers build, query and change
// it. Most calls take the window layer's Guard, turn the handle into its record, find the item
// with Locate by position or command, and then read or edit it in place. New items come from
// packed flags through FromFlags or from a MENUITEMINFOW through Apply. Submenus are held as
// handles and looked up again on each descent, so a handle that no longer names a menu yields
// null. GetSystemMenu builds a window's menu on demand, and SyncSystemMenu then grays its commands
// to suit the window.
MenuData* AsMenu(HMENU h) {
  return kxhandle::FindAs<MenuData>(h, THandleKind::hkMenu);
}

namespace {

// The menu of a handle the caller passed, or null with ERROR_INVALID_MENU_HANDLE.
MenuData* MenuArg(HMENU h) {
  MenuData* m = AsMenu(h);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

// The record belongs to the handle table once AddAs succeeds; if no handle is given out, it is
// deleted here and the caller gets null.
HMENU NewMenu(bool popup) {
  auto* m = new MenuData;
  m->popup = popup;
  auto h = kxhandle::AddAs<HMENU>(THandleKind::hkMenu, m);
  if (!h) delete m;
  return h;
}

// Frees a menu and, through its handles, the submenus it holds.
void FreeMenu(HMENU h) {
  // The handle is taken out before the items are walked, so a submenu chain that leads back to
  // this menu finds nothing to remove and the recursion ends.
  auto* m = static_cast<MenuData*>(kxhandle::Remove(h, THandleKind::hkMenu));
  if (!m) return;
  for (auto& it : m->items)
    if (it.sub) FreeMenu(it.sub);
  delete m;
}

// The item named by position or, recursively through submenus, by command.
bool Locate(HMENU h, UINT item, bool byPos, MenuData*& menu, int& index) {
  MenuData* m = AsMenu(h);
  if (!m) return false;
  // A position counts only in this menu and never descends. On failure menu and index stay unset,
  // so callers must test the result before using them.
  if (byPos) {
    if (item >= m->items.size()) return false;
    menu = m;
    index = static_cast<int>(item);
    return true;
  }
  // The search is depth first in item order. With a popup holding command 10 followed by a plain
  // item 10, the one inside the popup is found, and menu then names the submenu rather than h.
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    auto& it = m->items[i];
    if (it.sub) {
      if (Locate(it.sub, item, false, menu, index)) return true;
      // A popup item is matched by its own id only after its contents have failed to match, and an
      // id of 0 never matches it.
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

// Locate for a handle the caller passed: ERROR_INVALID_MENU_HANDLE when it names no menu.
bool LocateArg(HMENU h, UINT item, bool byPos, MenuData*& menu, int& index) {
  // Only a bad handle sets the last error here; an item that isn't found just gives false.
  return MenuArg(h) && Locate(h, item, byPos, menu, index);
}

// The meaning of id and text depends on flags: with MF_POPUP id is a submenu handle, and text may
// be a string, a bitmap handle or the owner's data.
MenuItem FromFlags(UINT flags, UINT_PTR id, LPCWSTR text) {
  MenuItem it;
  it.type =
      flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY);
  // Flags that only steer the call, such as MF_BYPOSITION, are dropped by these masks. MF_POPUP
  // isn't stored either: a non-null sub is what marks a popup item.
  it.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  if (flags & MF_POPUP) {
    it.sub = reinterpret_cast<HMENU>(id);
    it.id = static_cast<UINT>(id);
  } else {
    it.id = static_cast<UINT>(id);
  }
  // MF_BITMAP must be tested first, because text is then a handle and reading it as a string would
  // follow a pointer that isn't one.
  if (flags & MF_BITMAP)
    it.bmp = reinterpret_cast<HBITMAP>(const_cast<LPWSTR>(text));
  else if (!(flags & (MF_SEPARATOR | MF_OWNERDRAW)) && text)
    it.text = text;
  else if ((flags & MF_OWNERDRAW) && text)
    it.data = reinterpret_cast<ULONG_PTR>(text);
  return it;
}

// Only the fields named in fMask change, so the same code fills a fresh item and updates part of
// an existing one. MIIM_STRING and MIIM_BITMAP come after MIIM_TYPE and so win when both are
// given.
void Apply(MenuItem& it, const MENUITEMINFOW& mi) {
  if (mi.fMask & MIIM_FTYPE) it.type = mi.fType;
  if (mi.fMask & MIIM_TYPE) {
    it.type = mi.fType;
    // For separators, bitmaps and owner-drawn items dwTypeData isn't a string, so the text is left
    // alone. Otherwise a null pointer clears it.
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

} // namespace

// Frees only the window menu, not the menu in w.menu. Clearing the field makes a second call do
// nothing.
void DestroyWindowMenus(Wnd& w) {
  if (w.sysMenu) FreeMenu(w.sysMenu);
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
  if (!MenuArg(h)) return FALSE;
  FreeMenu(h);
  return TRUE;
}

// Uses AsMenu rather than MenuArg, so asking about a bad handle leaves the last error untouched.
BOOL IsMenu(HMENU h) {
  Guard g;
  return AsMenu(h) != nullptr;
}

BOOL InsertMenuItemW(HMENU h, UINT item, BOOL byPos, const MENUITEMINFOW* mi) {
  Guard g;
  MenuData* m = MenuArg(h);
  if (!m || !mi) return FALSE;
  std::size_t pos = m->items.size();
  if (byPos) {
    // A position past the end appends: with 3 items, position 7 becomes 3.
    pos = std::min<std::size_t>(item, m->items.size());
  } else {
    MenuData* owner;
    int index;
    // Only a match held directly by this menu gives the insertion point. If the command is missing
    // or sits in a submenu, the new item goes to the end.
    if (Locate(h, item, false, owner, index) && owner == m) pos = static_cast<std::size_t>(index);
  }
  MenuItem it;
  Apply(it, *mi);
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(pos), it);
  return TRUE;
}

BOOL InsertMenuW(HMENU h, UINT pos, UINT flags, UINT_PTR id, LPCWSTR text) {
  Guard g;
  MenuData* m = MenuArg(h);
  if (!m) return FALSE;
  std::size_t at = m->items.size();
  if (flags & MF_BYPOSITION) {
    // Position -1 means append, which is where at already points.
    if (pos != static_cast<UINT>(-1)) at = std::min<std::size_t>(pos, m->items.size());
  } else {
    MenuData* owner;
    int index;
    if (Locate(h, pos, false, owner, index) && owner == m) at = static_cast<std::size_t>(index);
  }
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), FromFlags(flags, id, text));
  return TRUE;
}

BOOL AppendMenuW(HMENU h, UINT flags, UINT_PTR id, LPCWSTR text) {
  Guard g;
  MenuData* m = MenuArg(h);
  if (!m) return FALSE;
  m->items.push_back(FromFlags(flags, id, text));
  return TRUE;
}

BOOL ModifyMenuW(HMENU h, UINT pos, UINT flags, UINT_PTR id, LPCWSTR text) {
  Guard g;
  MenuData* m;
  int index;
  if (!LocateArg(h, pos, (flags & MF_BYPOSITION) != 0, m, index)) return FALSE;
  // The whole item is replaced, so any check marks, item data or state not expressed by flags are
  // lost.
  m->items[static_cast<std::size_t>(index)] = FromFlags(flags, id, text);
  return TRUE;
}

// Takes the item out but leaves its submenu alive, so that handle can still be used; DeleteMenu
// destroys the submenu too.
BOOL RemoveMenu(HMENU h, UINT pos, UINT flags) {
  Guard g;
  MenuData* m;
  int index;
  if (!LocateArg(h, pos, (flags & MF_BYPOSITION) != 0, m, index)) return FALSE;
  m->items.erase(m->items.begin() + index);
  return TRUE;
}

BOOL DeleteMenu(HMENU h, UINT pos, UINT flags) {
  Guard g;
  MenuData* m;
  int index;
  if (!LocateArg(h, pos, (flags & MF_BYPOSITION) != 0, m, index)) return FALSE;
  // The submenu handle is copied before the erase, which ends the item's life. DestroyMenu takes
  // Guard again while it is held here, so the lock has to be re-entrant.
  HMENU sub = m->items[static_cast<std::size_t>(index)].sub;
  m->items.erase(m->items.begin() + index);
  if (sub) DestroyMenu(sub);
  return TRUE;
}

BOOL GetMenuItemInfoW(HMENU h, UINT item, BOOL byPos, MENUITEMINFOW* mi) {
  Guard g;
  MenuData* m;
  int index;
  if (!mi || !LocateArg(h, item, byPos != 0, m, index)) return FALSE;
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
  // cch goes in as the buffer's size with the terminator and comes out as the length without it.
  // For "Paste" and cch 4, "Pas" and a zero are written and cch becomes 3. With no buffer, cch
  // becomes 5, so the caller must allocate one more.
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
  MenuData* m;
  int index;
  if (!mi || !LocateArg(h, item, byPos != 0, m, index)) return FALSE;
  Apply(m->items[static_cast<std::size_t>(index)], *mi);
  // m is the menu that holds the item, possibly a submenu of h, and its window is non-null only
  // while it is shown.
  if (m->window) InvalidateRect(m->window, nullptr, TRUE);
  return TRUE;
}

int GetMenuItemCount(HMENU h) {
  Guard g;
  MenuData* m = MenuArg(h);
  return m ? static_cast<int>(m->items.size()) : -1;
}

// An item that opens a submenu reports -1, the same answer as a bad handle or position.
UINT GetMenuItemID(HMENU h, int pos) {
  Guard g;
  MenuData* m = MenuArg(h);
  if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return static_cast<UINT>(-1);
  auto& it = m->items[static_cast<std::size_t>(pos)];
  return it.sub ? static_cast<UINT>(-1) : it.id;
}

HMENU GetSubMenu(HMENU h, int pos) {
  Guard g;
  MenuData* m = MenuArg(h);
  if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return nullptr;
  return m->items[static_cast<std::size_t>(pos)].sub;
}

UINT GetMenuState(HMENU h, UINT id, UINT flags) {
  Guard g;
  MenuData* m;
  int index;
  if (!LocateArg(h, id, (flags & MF_BYPOSITION) != 0, m, index)) return static_cast<UINT>(-1);
  auto& it = m->items[static_cast<std::size_t>(index)];
  UINT r = it.type | it.state;
  // A popup item reports its submenu's item count above the low byte: 3 items and a check mark
  // give 0x300 | 0x10 | 0x08 = 0x318. The state is cut to 8 bits because MF_DEFAULT (0x1000) would
  // otherwise read as 16 more items. A submenu handle that names no menu leaves the plain flags.
  if (it.sub)
    if (MenuData* s = AsMenu(it.sub))
      r = (static_cast<UINT>(s->items.size()) << 8) | MF_POPUP | (it.state & 0xFF);
  return r;
}

int GetMenuStringW(HMENU h, UINT id, LPWSTR buf, int max, UINT flags) {
  Guard g;
  MenuData* m;
  int index;
  if (!LocateArg(h, id, (flags & MF_BYPOSITION) != 0, m, index)) return 0;
  auto& t = m->items[static_cast<std::size_t>(index)].text;
  // Without a buffer the full length is returned, terminator not counted; with one, max includes
  // the terminator and longer text is cut.
  if (!buf || max <= 0) return static_cast<int>(t.size());
  int n = std::min<int>(static_cast<int>(t.size()), max - 1);
  std::copy_n(t.begin(), n, buf);
  buf[n] = 0;
  return n;
}

BOOL EnableMenuItem(HMENU h, UINT id, UINT enable) {
  Guard g;
  MenuData* m;
  int index;
  if (!LocateArg(h, id, (enable & MF_BYPOSITION) != 0, m, index)) return -1;
  auto& it = m->items[static_cast<std::size_t>(index)];
  // The old bits are saved before the change because they are the return value. MF_ENABLED is
  // zero, so enabling clears both bits; -1 is kept for an item that isn't found.
  UINT old = it.state & (MF_GRAYED | MF_DISABLED);
  it.state = (it.state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(old);
}

DWORD CheckMenuItem(HMENU h, UINT id, UINT check) {
  Guard g;
  MenuData* m;
  int index;
  if (!LocateArg(h, id, (check & MF_BYPOSITION) != 0, m, index)) return static_cast<DWORD>(-1);
  auto& it = m->items[static_cast<std::size_t>(index)];
  DWORD old = it.state & MF_CHECKED;
  // Only the check bit of check reaches the state; its MF_BYPOSITION bit has served the lookup.
  it.state = (it.state & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

BOOL SetMenuDefaultItem(HMENU h, UINT item, UINT byPos) {
  Guard g;
  MenuData* m = MenuArg(h);
  if (!m) return FALSE;
  // Every direct item loses the flag first, so -1 leaves this menu without a default, and so does
  // an item that can't be found.
  for (auto& it : m->items)
    it.state &= ~MF_DEFAULT;
  if (item == static_cast<UINT>(-1)) return TRUE;
  MenuData* owner;
  int index;
  if (!LocateArg(h, item, byPos != 0, owner, index)) return FALSE;
  owner->items[static_cast<std::size_t>(index)].state |= MF_DEFAULT;
  return TRUE;
}

UINT GetMenuDefaultItem(HMENU h, UINT byPos, UINT flags) {
  Guard g;
  constexpr UINT kNone = static_cast<UINT>(-1);
  MenuData* m = MenuArg(h);
  // The depth limit ends the walk when submenus lead back to one another; the answer is then -1.
  for (int depth = 0; m && depth < 32; ++depth) {
    const auto it = std::find_if(m->items.begin(), m->items.end(),
                                 [](const MenuItem& i) { return (i.state & MF_DEFAULT) != 0; });
    if (it == m->items.end()) return kNone;
    if ((it->state & (MF_GRAYED | MF_DISABLED)) && !(flags & GMDI_USEDISABLED)) return kNone;
    // A default item that opens a submenu gives that submenu's default item when it has one.
    MenuData* sub = it->sub && (flags & GMDI_GOINTOPOPUPS) ? AsMenu(it->sub) : nullptr;
    // The walk descends only if the submenu has a default item that flags allow; otherwise the
    // popup item itself is the answer. If default item File opens a submenu whose default is
    // command 10, GMDI_GOINTOPOPUPS yields 10, or, by position, its index within that submenu.
    const bool deeper = sub && std::any_of(sub->items.begin(), sub->items.end(), [flags](const MenuItem& i) {
                          return (i.state & MF_DEFAULT) &&
                                 ((flags & GMDI_USEDISABLED) || !(i.state & (MF_GRAYED | MF_DISABLED)));
                        });
    if (!deeper) return byPos ? static_cast<UINT>(it - m->items.begin()) : it->id;
    m = sub;
  }
  return kNone;
}

BOOL GetMenuItemRect(HWND, HMENU h, UINT pos, LPRECT r) {
  Guard g;
  MenuData* m = MenuArg(h);
  // Checked against rects rather than items, since rectangles exist only from the layout made when
  // the menu is shown.
  if (!m || !m->window || !r || pos >= m->rects.size()) return FALSE;
  *r = m->rects[pos];
  // The RECT is passed as its two corner points, and the null target makes them screen
  // coordinates.
  MapWindowPoints(m->window, nullptr, reinterpret_cast<POINT*>(r), 2);
  return TRUE;
}

HMENU GetSystemMenu(HWND h, BOOL revert) {
  auto w = Find(h);
  if (!w) return nullptr;
  HMENU existing;
  {
    Guard g;
    existing = w->sysMenu;
  }
  // Reverting destroys the menu and returns null; the next call without revert builds a standard
  // one.
  if (revert) {
    if (existing) DestroyMenu(existing);
    Guard g;
    w->sysMenu = nullptr;
    return nullptr;
  }
  if (existing) return existing;
  // The menu is built without holding Guard across the steps, so the field has to be tested again
  // before it is stored.
  HMENU m = CreatePopupMenu();
  AppendMenuW(m, MF_STRING, SC_RESTORE, u"&Restore");
  AppendMenuW(m, MF_STRING, SC_MOVE, u"&Move");
  AppendMenuW(m, MF_STRING, SC_SIZE, u"&Size");
  AppendMenuW(m, MF_STRING, SC_MINIMIZE, u"Mi&nimize");
  AppendMenuW(m, MF_STRING, SC_MAXIMIZE, u"Ma&ximize");
  AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(m, MF_STRING, SC_CLOSE, u"&Close\tAlt+F4");
  // The window commands carry the system's pictures of them; Close is the default item.
  const std::pair<UINT, HBITMAP> pictures[] = {{SC_RESTORE, HBMMENU_POPUP_RESTORE},
                                               {SC_MINIMIZE, HBMMENU_POPUP_MINIMIZE},
                                               {SC_MAXIMIZE, HBMMENU_POPUP_MAXIMIZE},
                                               {SC_CLOSE, HBMMENU_POPUP_CLOSE}};
  for (const auto& [command, picture] : pictures) {
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof(mi);
    // Only the bitmap is masked in, so the labels and ids appended above stay as they are.
    mi.fMask = MIIM_BITMAP;
    mi.hbmpItem = picture;
    SetMenuItemInfoW(m, command, FALSE, &mi);
  }
  SetMenuDefaultItem(m, SC_CLOSE, FALSE);
  {
    Guard g;
    if (w->sysMenu) { // made meanwhile on another thread
      DestroyMenu(m);
      return w->sysMenu;
    }
    w->sysMenu = m;
  }
  // Must follow the store, because SyncSystemMenu works on w->sysMenu and returns at once while
  // that is null.
  SyncSystemMenu(h);
  return m;
}

// The items follow the window: Restore only for a maximized or minimized window, Move not while
// maximized, Size only with a sizing frame and neither maximized nor minimized, Minimize and Maximize
// only with their boxes and not in their own state. Close keeps the state it was given.
void kxwin::SyncSystemMenu(HWND h) {
  auto w = Find(h);
  if (!w) return;
  Guard g;
  if (!w->sysMenu) return;
  const DWORD style = w->style;
  // A window minimized from maximized keeps its maximized flag for the way back: it counts as minimized.
  const bool iconic = w->minimized, zoomed = w->maximized && !iconic;
  // For a window minimized from maximized, iconic is true and zoomed false: Restore and Move are
  // enabled, Size and Minimize grayed, and Maximize depends on its box.
  const std::pair<UINT, bool> items[] = {{SC_RESTORE, zoomed || iconic},
                                         {SC_MOVE, !zoomed},
                                         {SC_SIZE, !zoomed && !iconic && (style & WS_THICKFRAME) != 0},
                                         {SC_MINIMIZE, !iconic && (style & WS_MINIMIZEBOX) != 0},
                                         {SC_MAXIMIZE, !zoomed && (style & WS_MAXIMIZEBOX) != 0}};
  for (const auto& [command, enabled] : items)
    EnableMenuItem(w->sysMenu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Null means either no such window or a window without a menu.
HMENU GetMenu(HWND h) {
  auto w = Find(h);
  if (!w) return nullptr;
  Guard g;
  return w->menu;
}
