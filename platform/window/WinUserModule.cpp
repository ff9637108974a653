// The window layer as a module looked into by name: the entry points it offers, its menu templates and
// menu styles, the gesture records behind gesture-info handles, the windows' gesture configurations and
// the headless back end's scripted gestures.
#include "platform/window/WinUserModule.h"

#include <cstring>
#include <map>
#include <mutex>

#include "platform/runtime/Handles.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/MenusInternal.h"
#include "platform/window/OleAcc.h"
#include "platform/window/WindowInternal.h"

namespace {

// The module handle the layer answers with: a fixed value that is no address and no other handle.
HMODULE User32Module() {
  // Callers pass the handle back to GetProcAddress and LoadMenuW, which only compare it with this
  // value. Nothing reads memory through it.
  return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x75530000));
}

// The common controls' module: it offers the icon loader at a metric.
HMODULE ComCtl32Module() {
  return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x74C10000));
}

// Folds only A to Z, so the result doesn't depend on a locale; other characters must match
// exactly. The loop stops at the shorter text, and the last check then rejects a mere prefix:
// "user32" against "user32.dll" ends with '.' left in b and gives false.
bool SameTextNoCase(LPCWSTR a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char16_t ca = *a, cb = static_cast<char16_t>(*b);
    if (ca >= u'A' && ca <= u'Z') ca = static_cast<char16_t>(ca - u'A' + u'a');
    if (cb >= u'A' && cb <= u'Z') cb = static_cast<char16_t>(cb - u'A' + u'a');
    if (ca != cb) return false;
  }
  return !*a && !*b;
}

// Entry points travel as the generic procedure type; the caller casts back to the real signature.
template <class F> FARPROC AsProc(F* f) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(f));
}

// ---------------------------------------------------------------------------------------------------
// Gesture configurations of the windows: the entries set last, by gesture id (0 for all).

std::mutex& ConfigLock() {
  // Whoever calls Configs() must hold this lock for as long as a reference or iterator into the
  // table is in use.
  static std::mutex m;
  return m;
}

std::map<HWND, std::map<DWORD, GESTURECONFIG>>& Configs() {
  static std::map<HWND, std::map<DWORD, GESTURECONFIG>> c;
  return c;
}

// An entry counts as blocking only if it blocks a bit that it doesn't also want: block 1 with want
// 0 leaves 1 and blocks, block 1 with want 1 leaves 0 and doesn't. A window without a
// configuration blocks nothing. Takes ConfigLock itself, so it must not be called with that lock
// held.
bool Blocked(HWND w, DWORD id) {
  std::lock_guard<std::mutex> g(ConfigLock());
  auto it = Configs().find(w);
  if (it == Configs().end()) return false;
  for (DWORD key : {DWORD(0), id}) {
    auto e = it->second.find(key);
    if (e != it->second.end() && (e->second.dwBlock & ~e->second.dwWant)) return true;
  }
  return false;
}

// POINTS holds 16-bit coordinates, so only the low 16 bits survive: -5 stays -5, but 40000 becomes
// -25536.
SHORT Short(LONG v) {
  return static_cast<SHORT>(v);
}

// Queues one WM_GESTURE whose lParam is a handle to a heap record, not a pointer. Once the post
// succeeds the record belongs to the receiver, who reads it with GetGestureInfo and frees it with
// CloseGestureInfoHandle.
void PostGesture(HWND w, const KxHeadlessGestureStep& s, DWORD sequence) {
  auto* info = new GESTUREINFO{};
  info->cbSize = sizeof(GESTUREINFO);
  info->dwFlags = s.flags;
  info->dwID = s.id;
  info->hwndTarget = w;
  info->ptsLocation = POINTS{Short(s.location.x), Short(s.location.y)};
  info->dwSequenceID = sequence;
  info->ullArguments = s.arguments;
  auto h = kxhandle::AddAs<HGESTUREINFO>(THandleKind::hkGestureInfo, info);
  // If no handle was made or the post failed, no receiver will ever close the record, so it is
  // freed here. The handle is removed before the delete so that it never leads to freed memory.
  if (!h || !PostMessageW(w, WM_GESTURE, s.id, reinterpret_cast<LPARAM>(h))) {
    if (h) kxhandle::Remove(h, THandleKind::hkGestureInfo);
    delete info;
  }
}

} // namespace

HMODULE GetModuleHandleW(LPCWSTR name) {
  if (name && (SameTextNoCase(name, "user32.dll") || SameTextNoCase(name, "user32"))) return User32Module();
  if (name && (SameTextNoCase(name, "comctl32.dll") || SameTextNoCase(name, "comctl32")))
    return ComCtl32Module();
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

// The accessibility lookup is asked first, whatever the module; only when it has no answer do the
// tables here decide. Names are compared case-sensitively, unlike module names, and each is found
// only under its own module.
FARPROC GetProcAddress(HMODULE module, const char* name) {
  if (FARPROC proc = KxAccessibilityProcAddress(module, name)) return proc;
  struct Entry {
    const char* name;
    FARPROC proc;
  };
  static const Entry kEntries[] = {
      {"GetGestureInfo", AsProc(&GetGestureInfo)},
      {"CloseGestureInfoHandle", AsProc(&CloseGestureInfoHandle)},
      {"SetGestureConfig", AsProc(&SetGestureConfig)},
      {"GetGestureConfig", AsProc(&GetGestureConfig)},
      {"LogicalToPhysicalPoint", AsProc(&LogicalToPhysicalPoint)},
      {"PhysicalToLogicalPoint", AsProc(&PhysicalToLogicalPoint)},
      {"IsProcessDPIAware", AsProc(&IsProcessDPIAware)},
      {"SetProcessDPIAware", AsProc(&SetProcessDPIAware)},
      {"UpdateLayeredWindow", AsProc(&UpdateLayeredWindow)},
      {"SetLayeredWindowAttributes", AsProc(&SetLayeredWindowAttributes)},
      {"GetScrollBarInfo", AsProc(&GetScrollBarInfo)},
  };
  if (module == User32Module() && name)
    for (const Entry& e : kEntries)
      if (std::strcmp(e.name, name) == 0) return e.proc;
  if (module == ComCtl32Module() && name && std::strcmp(name, "LoadIconMetric") == 0)
    return AsProc(&LoadIconMetric);
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Menu templates and menu styles

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
  // Builds the menu anew on each call, so the caller gets its own copy to change. The result is a
  // bar whose single entry, at position 0, is the popup with the commands. Id 16 gives seven popup
  // items, id 32 nine, and id 48 three: Move, a separator and Close.
  const std::uintptr_t id = reinterpret_cast<std::uintptr_t>(name);
  if (instance != User32Module() || !IS_INTRESOURCE(name) || (id != 16 && id != 32 && id != 48)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HMENU popup = CreatePopupMenu();
  if (id != 48) {
    AppendMenuW(popup, MF_STRING, SC_RESTORE, u"&Restore");
    AppendMenuW(popup, MF_STRING, SC_MOVE, u"&Move");
    AppendMenuW(popup, MF_STRING, SC_SIZE, u"&Size");
    AppendMenuW(popup, MF_STRING, SC_MINIMIZE, u"Mi&nimize");
    AppendMenuW(popup, MF_STRING, SC_MAXIMIZE, u"Ma&ximize");
  } else {
    AppendMenuW(popup, MF_STRING, SC_MOVE, u"&Move");
  }
  AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(popup, MF_STRING, SC_CLOSE, id == 32 ? u"&Close\tCtrl+F4" : u"&Close\tAlt+F4");
  if (id == 32) {
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_STRING, SC_NEXTWINDOW, u"Nex&t\tCtrl+F6");
  }
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"");
  return bar;
}

namespace {

// The menu whose information is read or set, or null with the error set.
kxwin::MenuData* MenuOfInfo(HMENU h, const MENUINFO* mi) {
  kxwin::MenuData* m = kxwin::AsMenu(h);
  // A bad menu handle is reported ahead of a missing structure when both are wrong.
  if (!m || !mi) SetLastError(m ? ERROR_INVALID_PARAMETER : ERROR_INVALID_MENU_HANDLE);
  return mi ? m : nullptr;
}

} // namespace

// Fills only the fields whose bits are set in fMask and leaves the others as the caller had them.
// Height, background and help id aren't kept by SetMenuInfo, so they read as zero or null.
BOOL GetMenuInfo(HMENU h, LPMENUINFO mi) {
  kxwin::Guard g;
  kxwin::MenuData* m = MenuOfInfo(h, mi);
  if (!m) return FALSE;
  if (mi->fMask & MIM_STYLE) mi->dwStyle = m->style;
  if (mi->fMask & MIM_MENUDATA) mi->dwMenuData = m->menuData;
  if (mi->fMask & MIM_MAXHEIGHT) mi->cyMax = 0;
  if (mi->fMask & MIM_BACKGROUND) mi->hbrBack = nullptr;
  if (mi->fMask & MIM_HELPID) mi->dwContextHelpID = 0;
  return TRUE;
}

namespace {

// Writes the masked fields to this menu, then descends into submenus if asked. The depth limit
// ends the recursion even if a menu were to contain itself. The caller must hold the Guard
// throughout, as SetMenuInfo does.
void ApplyMenuInfo(kxwin::MenuData& m, const MENUINFO& mi, int depth) {
  if (mi.fMask & MIM_STYLE) m.style = mi.dwStyle;
  if (mi.fMask & MIM_MENUDATA) m.menuData = mi.dwMenuData;
  if (!(mi.fMask & MIM_APPLYTOSUBMENUS) || depth > 64) return;
  for (auto& it : m.items)
    if (kxwin::MenuData* sub = it.sub ? kxwin::AsMenu(it.sub) : nullptr) ApplyMenuInfo(*sub, mi, depth + 1);
}

} // namespace

BOOL SetMenuInfo(HMENU h, LPCMENUINFO mi) {
  kxwin::Guard g;
  kxwin::MenuData* m = MenuOfInfo(h, mi);
  if (!m) return FALSE;
  ApplyMenuInfo(*m, *mi, 0);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Gestures

BOOL GetGestureInfo(HGESTUREINFO h, PGESTUREINFO info) {
  // The record is only copied out: the handle stays open and can be read again until it is closed.
  const auto* rec = kxhandle::FindAs<GESTUREINFO>(h, THandleKind::hkGestureInfo);
  if (!rec) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!info || info->cbSize < sizeof(GESTUREINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *info = *rec;
  return TRUE;
}

BOOL CloseGestureInfoHandle(HGESTUREINFO h) {
  // Removing the handle first hands ownership of the record to this function; a second close finds
  // no record and fails instead of deleting twice.
  auto* rec = static_cast<GESTUREINFO*>(kxhandle::Remove(h, THandleKind::hkGestureInfo));
  if (!rec) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete rec;
  return TRUE;
}

BOOL SetGestureConfig(HWND hwnd, DWORD, UINT count, PGESTURECONFIG configs, UINT size) {
  if (!IsWindow(hwnd)) {
    SetLastError(kxwin::ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A null array is accepted only together with a count of zero.
  if (size != sizeof(GESTURECONFIG) || (count && !configs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(ConfigLock());
  // Configurations of windows that are gone are dropped here, so the table does not grow for ever.
  std::erase_if(Configs(), [](const auto& entry) { return !IsWindow(entry.first); });
  auto& c = Configs()[hwnd];
  for (UINT i = 0; i < count; ++i) {
    // An entry for id 0 replaces everything set before it, including entries earlier in the same
    // array, so order matters: {pan, 0} leaves only the entry for 0, while {0, pan} leaves both.
    if (configs[i].dwID == 0) c.clear();
    c[configs[i].dwID] = configs[i];
  }
  return TRUE;
}

// The caller fills in dwID of each element beforehand; want and block are the answer.
BOOL GetGestureConfig(HWND hwnd, DWORD, DWORD, PUINT count, PGESTURECONFIG configs, UINT size) {
  if (!IsWindow(hwnd)) {
    SetLastError(kxwin::ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!count || size != sizeof(GESTURECONFIG) || (*count && !configs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(ConfigLock());
  auto it = Configs().find(hwnd);
  for (UINT i = 0; i < *count; ++i) {
    GESTURECONFIG& out = configs[i];
    // Default for a window or gesture that was never configured: all wanted, nothing blocked.
    out.dwWant = GC_ALLGESTURES;
    out.dwBlock = 0;
    if (it == Configs().end()) continue;
    // Id 0 is looked up first so that an entry for the specific id, if present, overwrites it.
    for (DWORD key : {DWORD(0), out.dwID}) {
      auto e = it->second.find(key);
      if (e != it->second.end()) {
        out.dwWant = e->second.dwWant;
        out.dwBlock = e->second.dwBlock;
      }
    }
  }
  return TRUE;
}

// Logical and physical coordinates are the same here, so the point is left untouched and only the
// arguments are checked.
BOOL LogicalToPhysicalPoint(HWND hWnd, LPPOINT p) {
  return IsWindow(hWnd) && p ? TRUE : FALSE;
}

BOOL PhysicalToLogicalPoint(HWND hWnd, LPPOINT p) {
  return IsWindow(hWnd) && p ? TRUE : FALSE;
}

BOOL IsProcessDPIAware() {
  return TRUE;
}

BOOL SetProcessDPIAware() {
  return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Scripted gestures

void KxHeadlessGesture(const std::vector<KxHeadlessGestureStep>& steps) {
  // Keeps front() and back() below valid.
  if (steps.empty()) return;
  const POINT at = steps.front().location;
  // The window under the first step receives the whole gesture, even if later steps lie outside
  // it.
  HWND w = WindowFromPoint(at);
  if (!w) return;
  static DWORD instance = 0;
  GESTURENOTIFYSTRUCT n{};
  n.cbSize = sizeof(n);
  n.hwndTarget = w;
  n.ptsLocation = POINTS{Short(at.x), Short(at.y)};
  n.dwInstanceID = ++instance;
  // Sent, not posted, so the window can call SetGestureConfig in its handler before Blocked is
  // consulted for the steps.
  SendMessageW(w, WM_GESTURENOTIFY, 0, reinterpret_cast<LPARAM>(&n));
  // The handler may have destroyed the window.
  if (!IsWindow(w)) return;
  DWORD sequence = 0;
  PostGesture(w, KxHeadlessGestureStep{GID_BEGIN, GF_BEGIN, at, 0}, ++sequence);
  // Blocked steps use up no sequence number: of three steps with the second blocked, the messages
  // are begin 1, steps 2 and 3, end 4. Begin and end are posted even if every step is blocked.
  for (const KxHeadlessGestureStep& s : steps)
    if (!Blocked(w, s.id)) PostGesture(w, s, ++sequence);
  PostGesture(w, KxHeadlessGestureStep{GID_END, GF_END, steps.back().location, 0}, ++sequence);
}

// Moves and inertia are offsets from the previous position, not absolute points. From (10,20),
// moves (5,0) and (5,0) with inertia (2,0) give x 10, 15, 20 and 22, and the end step repeats 22.
// With both lists empty, the begin and end steps still remain.
void KxHeadlessPan(int x, int y, const std::vector<POINT>& moves, const std::vector<POINT>& inertia) {
  std::vector<KxHeadlessGestureStep> steps;
  POINT p{x, y};
  steps.push_back({GID_PAN, GF_BEGIN, p, 0});
  for (const POINT& m : moves) {
    p = POINT{p.x + m.x, p.y + m.y};
    steps.push_back({GID_PAN, 0, p, 0});
  }
  for (const POINT& m : inertia) {
    p = POINT{p.x + m.x, p.y + m.y};
    steps.push_back({GID_PAN, GF_INERTIA, p, 0});
  }
  steps.push_back({GID_PAN, GF_END, p, 0});
  KxHeadlessGesture(steps);
}
