// Window classes: registering them, their information and their data.
#include <algorithm>

#include "platform/window/WindowInternal.h"

namespace kxwin {

namespace {
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;
} // namespace

// Works on a copy and folds A to Z alone, by offset: 'C' - 'A' + 'a' gives 'c'. Letters outside
// ASCII stay as they are, so class names that differ in the case of an accented letter are
// different names.
String LowerAscii(const String& s) {
  String r = s;
  for (auto& c : r)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return r;
}

std::shared_ptr<WndClass> FindClass(LPCWSTR name) {
  auto& st = S();
  if (!name) return nullptr;
  // A value this small is an atom, not an address, so it is compared as a number; reading it as
  // text in LowerAscii would dereference it. Null is turned away first because it would pass this
  // test too, as atom 0.
  if (IS_INTRESOURCE(name)) {
    ATOM a = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
    for (auto& c : st.classes)
      if (c->atom == a) return c;
    return nullptr;
  }
  String n = LowerAscii(name);
  for (auto& c : st.classes)
    if (LowerAscii(c->name) == n) return c;
  return nullptr;
}

} // namespace kxwin

using namespace kxwin;

// ---------------------------------------------------------------------------------------------------
// Classes
ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  // The sizes are refused when negative because cbClsExtra is cast to size_t below, where -1 would
  // become an enormous allocation.
  if (!wc || !wc->lpszClassName || wc->cbClsExtra < 0 || wc->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Held from the lookup to push_back, so two threads cannot both find a name free and register
  // it.
  Guard g;
  auto& st = S();
  if (FindClass(wc->lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto c = std::make_shared<WndClass>();
  // A class registered by integer keeps an empty name and that integer as its atom. A named class
  // draws from nextAtom: the first gets 0xC000, the second 0xC001.
  c->name = IS_INTRESOURCE(wc->lpszClassName) ? String() : String(wc->lpszClassName);
  c->atom = IS_INTRESOURCE(wc->lpszClassName)
                ? static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(wc->lpszClassName))
                : st.nextAtom++;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->clsExtra = wc->cbClsExtra;
  c->wndExtra = wc->cbWndExtra;
  c->inst = wc->hInstance;
  c->icon = wc->hIcon;
  c->iconSm = wc->hIconSm;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menuName = wc->lpszMenuName;
  c->extra.assign(static_cast<std::size_t>(wc->cbClsExtra), 0);
  st.classes.push_back(c);
  return c->atom;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) return 0;
  // Filled by position, so the order must follow WNDCLASSEXW; the closing null is hIconSm, which
  // the older structure lacks.
  WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                 wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                 wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR name, HINSTANCE) {
  Guard g;
  auto c = FindClass(name);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // The count of live windows keeps a class registered while any window still uses it.
  if (c->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto& cl = S().classes;
  cl.erase(std::remove(cl.begin(), cl.end(), c), cl.end());
  return TRUE;
}

// The instance plays no part in the lookup. The two strings handed back point into the class
// record, so they hold only while the class stays registered.
BOOL GetClassInfoExW(HINSTANCE, LPCWSTR name, WNDCLASSEXW* wc) {
  Guard g;
  auto c = FindClass(name);
  if (!c || !wc) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->clsExtra;
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = c->inst;
  wc->hIcon = c->icon;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  wc->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  // A class registered by integer has no text to give, so the caller's own name value is returned.
  wc->lpszClassName = c->name.empty() ? name : c->name.c_str();
  wc->hIconSm = c->iconSm;
  // The atom doubles as the success value, as it does for RegisterClassExW.
  return c->atom;
}

BOOL GetClassInfoW(HINSTANCE inst, LPCWSTR name, WNDCLASSW* wc) {
  WNDCLASSEXW ex{};
  if (!wc || !GetClassInfoExW(inst, name, &ex)) return FALSE;
  *wc = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                  ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
  return TRUE;
}

int GetClassNameW(HWND h, LPWSTR buf, int max) {
  String name;
  // The name is copied under the lock, for one of our own windows; other processes' windows are
  // looked up in the registry.
  if (auto w = Find(h)) {
    Guard g;
    name = w->cls->name;
  } else {
    String text;
    if (!IsForeign(h) || !RegistryGetText(h, text, name)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  }
  if (!buf || max <= 0) return 0;
  // One place is kept for the terminator: "Button" with max 4 gives "But" and returns 3, and max 1
  // writes only the terminator.
  int n = std::min<int>(static_cast<int>(name.size()), max - 1);
  std::copy_n(name.begin(), n, buf);
  buf[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtrW(HWND h, int index) {
  auto w = Valid(h);
  if (!w) return 0;
  Guard g;
  auto& c = *w->cls;
  if (index >= 0) {
    // The whole value must fit, not just its first byte: with 16 extra bytes and an 8-byte
    // LONG_PTR, offset 8 passes and 9 fails.
    if (index + static_cast<int>(sizeof(LONG_PTR)) > c.clsExtra) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    LONG_PTR v = 0;
    // Copied bytewise since the offset need not be aligned for a LONG_PTR.
    std::copy_n(c.extra.data() + index, sizeof v, reinterpret_cast<BYTE*>(&v));
    return static_cast<ULONG_PTR>(v);
  }
  switch (index) {
  case GCLP_HBRBACKGROUND:
    return reinterpret_cast<ULONG_PTR>(c.background);
  case GCLP_HCURSOR:
    return reinterpret_cast<ULONG_PTR>(c.cursor);
  case GCLP_HICON:
    return reinterpret_cast<ULONG_PTR>(c.icon);
  case GCLP_HICONSM:
    return reinterpret_cast<ULONG_PTR>(c.iconSm);
  case GCLP_HMODULE:
    return reinterpret_cast<ULONG_PTR>(c.inst);
  case GCL_CBWNDEXTRA:
    return static_cast<ULONG_PTR>(c.wndExtra);
  case GCL_CBCLSEXTRA:
    return static_cast<ULONG_PTR>(c.clsExtra);
  case GCLP_WNDPROC:
    return reinterpret_cast<ULONG_PTR>(c.proc);
  case GCL_STYLE:
    return c.style;
  case GCW_ATOM:
    return c.atom;
  default:
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
}

ULONG_PTR SetClassLongPtrW(HWND h, int index, LONG_PTR v) {
  auto w = Valid(h);
  if (!w) return 0;
  // Read before the write, since the previous value is the result. For an offset out of range this
  // call has already set the error, so the check below just returns 0.
  ULONG_PTR old = GetClassLongPtrW(h, index);
  Guard g;
  auto& c = *w->cls;
  if (index >= 0) {
    if (index + static_cast<int>(sizeof(LONG_PTR)) > c.clsExtra) return 0;
    std::copy_n(reinterpret_cast<const BYTE*>(&v), sizeof v, c.extra.data() + index);
    return old;
  }
  switch (index) {
  case GCLP_HBRBACKGROUND:
    c.background = reinterpret_cast<HBRUSH>(v);
    break;
  case GCLP_HCURSOR:
    c.cursor = reinterpret_cast<HCURSOR>(v);
    break;
  case GCLP_HICON:
    c.icon = reinterpret_cast<HICON>(v);
    break;
  case GCLP_HICONSM:
    c.iconSm = reinterpret_cast<HICON>(v);
    break;
  case GCLP_WNDPROC:
    // Changes the class record alone; the procedure stored in each existing Wnd is left as it is.
    c.proc = reinterpret_cast<WNDPROC>(v);
    break;
  case GCL_STYLE:
    c.style = static_cast<UINT>(v);
    break;
  // The remaining indexes are not written, so clsExtra keeps matching the size of extra, on which
  // the offset checks rely.
  default:
    break;
  }
  return old;
}
