// The accessibility interfaces (our own declarations) and the window layer's accessibility library, which
// callers find by name ("oleacc.dll", LoadLibraryW) and bind at run time: its AccessibleObjectFromWindow
// answers for the layer's windows with a standard object (the window role, the window text as name, the
// window rectangle as location, the parent window's object or the desktop's as parent).
//
// The objects answer the process's own callers only: nothing links them to the desktop's accessibility
// bus, so screen readers outside the process do not see them.
#pragma once

#include "platform/runtime/Interfaces.h"
#include "platform/runtime/Variants.h"
#include "platform/window/WinUserModule.h"

// Every call clears its out parameters first. A child is named by a VT_I4 (varInteger) variant:
// CHILDID_SELF (0) for the object itself, 1..count for its children. A child that is an object of its
// own is handed out as a VT_DISPATCH (varDispatch) variant instead.
class IAccessible : public IDispatch {
 public:
  virtual HRESULT Get_accParent(IDispatch** ppdispParent) = 0;
  virtual HRESULT Get_accChildCount(Integer* pcountChildren) = 0;
  virtual HRESULT Get_accChild(const Variant& varChild, IDispatch** ppdispChild) = 0;
  virtual HRESULT Get_accName(const Variant& varChild, String* pszName) = 0;
  virtual HRESULT Get_accValue(const Variant& varChild, String* pszValue) = 0;
  virtual HRESULT Get_accDescription(const Variant& varChild, String* pszDescription) = 0;
  virtual HRESULT Get_accRole(const Variant& varChild, Variant* pvarRole) = 0;
  virtual HRESULT Get_accState(const Variant& varChild, Variant* pvarState) = 0;
  virtual HRESULT Get_accHelp(const Variant& varChild, String* pszHelp) = 0;
  virtual HRESULT Get_accHelpTopic(String* pszHelpFile, const Variant& varChild, Integer* pidTopic) = 0;
  virtual HRESULT Get_accKeyboardShortcut(const Variant& varChild, String* pszKeyboardShortcut) = 0;
  virtual HRESULT Get_accFocus(Variant* pvarChild) = 0;
  virtual HRESULT Get_accSelection(Variant* pvarChildren) = 0;
  virtual HRESULT Get_accDefaultAction(const Variant& varChild, String* pszDefaultAction) = 0;
  virtual HRESULT accSelect(Integer flagsSelect, const Variant& varChild) = 0;
  virtual HRESULT accLocation(Integer* pxLeft, Integer* pyTop, Integer* pcxWidth, Integer* pcyHeight,
                              const Variant& varChild) = 0;
  virtual HRESULT accNavigate(Integer navDir, const Variant& varStart, Variant* pvarEndUpAt) = 0;
  virtual HRESULT accHitTest(Integer xLeft, Integer yTop, Variant* pvarChild) = 0;
  virtual HRESULT accDoDefaultAction(const Variant& varChild) = 0;
  virtual HRESULT Set_accName(const Variant& varChild, const String& szName) = 0;
  virtual HRESULT Set_accValue(const Variant& varChild, const String& szValue) = 0;

 protected:
  ~IAccessible() = default;
};

class IOleWindow : public IUnknown {
 public:
  virtual HRESULT GetWindow(HWND* phwnd) = 0;
  virtual HRESULT ContextSensitiveHelp(BOOL fEnterMode) = 0;

 protected:
  ~IOleWindow() = default;
};

// {618736E0-3C3D-11CF-810C-00AA00389B71} and {00000114-0000-0000-C000-000000000046}.
inline constexpr IID IID_IAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
inline constexpr IID IID_IOleWindow = {0x00000114, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

constexpr Integer CHILDID_SELF = 0;
constexpr LONG OBJID_WINDOW = 0; // beside OBJID_VSCROLL and OBJID_HSCROLL (WinUser.h)

constexpr Integer NAVDIR_UP = 1;
constexpr Integer NAVDIR_DOWN = 2;
constexpr Integer NAVDIR_LEFT = 3;
constexpr Integer NAVDIR_RIGHT = 4;
constexpr Integer NAVDIR_NEXT = 5;
constexpr Integer NAVDIR_PREVIOUS = 6;
constexpr Integer NAVDIR_FIRSTCHILD = 7;
constexpr Integer NAVDIR_LASTCHILD = 8;

constexpr Integer ROLE_SYSTEM_WINDOW = 0x09;
constexpr Integer ROLE_SYSTEM_CLIENT = 0x0A;
constexpr Integer ROLE_SYSTEM_PUSHBUTTON = 0x2B;

// Beside STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_PRESSED, STATE_SYSTEM_INVISIBLE and STATE_SYSTEM_OFFSCREEN
// (WinUser.h).
constexpr DWORD STATE_SYSTEM_SELECTED = 0x00000002;
constexpr DWORD STATE_SYSTEM_FOCUSED = 0x00000004;
constexpr DWORD STATE_SYSTEM_FOCUSABLE = 0x00100000;

// The standard object of an existing window (or of the desktop window, whose location is the screen) for
// OBJID_WINDOW, as the interface riid names (IAccessible,
// IDispatch, IUnknown or IOleWindow), with a reference for the caller. E_INVALIDARG for a window that does
// not exist or another object id, E_NOINTERFACE for another interface. Its calls answer for CHILDID_SELF
// only (E_INVALIDARG for another child): name, role, state (STATE_SYSTEM_INVISIBLE while hidden),
// location and parent (S_FALSE for the desktop window, which has none); the rest DISP_E_MEMBERNOTFOUND.
HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD dwId, REFIID riid, void** ppvObject);
using LPFNACCESSIBLEOBJECTFROMWINDOW = HRESULT (*)(HWND hwnd, DWORD dwId, REFIID riid, void** ppvObject);

// Loading by name: "oleacc.dll" and "oleacc" (any letter case) load the accessibility library, whose one
// entry point for GetProcAddress is AccessibleObjectFromWindow; any other name gives null
// (ERROR_MOD_NOT_FOUND). Each load is undone by one FreeLibrary.
HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
BOOL FreeLibrary(HMODULE hLibModule);

// Our addition, for tests: plays a machine without the accessibility library (loading it fails).
void KxSetAccessibilityLibraryMissing(bool AMissing);
// The entry point of the accessibility library's module by name, for GetProcAddress; null for another
// module or name.
FARPROC KxAccessibilityProcAddress(HMODULE hModule, const char* lpProcName);
