// The window layer as a module that callers look into by name: its menu templates (the window, child-window
// and dialog menus, with the system's menu-item bitmaps and the menus' styles), and its touch functions
// (gesture information and configuration, physical and logical points, DPI awareness), which callers bind
// at run time and treat as optional.
//
// Gestures arrive only from scripted input on the headless back end (KxHeadlessGesture, KxHeadless.h): an
// announcement (WM_GESTURENOTIFY, sent), then WM_GESTURE for the begin of the sequence, every step and the
// end of the sequence, each carrying a gesture-info handle. The X11 back end sends none.
#pragma once

#include "platform/window/WinUser.h"

using ULONGLONG = std::uint64_t;
using PUINT = UINT*;

// ---------------------------------------------------------------------------------------------------
// Looking into the module by name
using FARPROC = LONG_PTR (*)();
// The window layer answers to "user32.dll" and "user32", the common controls to "comctl32.dll" and
// "comctl32" (any letter case); any other name gives null (ERROR_MOD_NOT_FOUND).
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
// The named entry point of the window layer's module: GetGestureInfo, CloseGestureInfoHandle,
// SetGestureConfig, GetGestureConfig, LogicalToPhysicalPoint, PhysicalToLogicalPoint, IsProcessDPIAware,
// SetProcessDPIAware, UpdateLayeredWindow, SetLayeredWindowAttributes and GetScrollBarInfo; of the common
// controls' module: LoadIconMetric; of the accessibility library while it is loaded (LoadLibraryW, OleAcc.h):
// AccessibleObjectFromWindow. Null (ERROR_PROC_NOT_FOUND) for another name or module.
FARPROC GetProcAddress(HMODULE hModule, const char* lpProcName);
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

// ---------------------------------------------------------------------------------------------------
// Icons at a metric

constexpr int LIM_SMALL = 0; // SM_CXSMICON
constexpr int LIM_LARGE = 1; // SM_CXICON
// A new icon (the caller destroys it) of a stock icon (null instance, IDI_APPLICATION to IDI_WINLOGO) at
// the size of the metric: 0 (S_OK), or E_INVALIDARG for another instance, id or metric.
HRESULT LoadIconMetric(HINSTANCE hinst, LPCWSTR pszName, int lims, HICON* phico);

// ---------------------------------------------------------------------------------------------------
// Menu templates and menu styles

// The templates of the window layer's module (its module handle, MAKEINTRESOURCE of the id): each is a
// menu bar holding one popup of SC_ commands. 16: Restore, Move, Size, Minimize, Maximize, a separator,
// Close (Alt+F4). 32: the same with Close (Ctrl+F4), a separator and Next (Ctrl+F6). 48: Move, a separator,
// Close (Alt+F4). The caller destroys the menu. Null for another module or id
// (ERROR_RESOURCE_NAME_NOT_FOUND).
HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName);
inline HMENU LoadMenu(HINSTANCE hInstance, LPCWSTR lpMenuName) {
  return LoadMenuW(hInstance, lpMenuName);
}
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

constexpr DWORD MIM_MAXHEIGHT = 0x00000001;
constexpr DWORD MIM_BACKGROUND = 0x00000002;
constexpr DWORD MIM_HELPID = 0x00000004;
constexpr DWORD MIM_MENUDATA = 0x00000008;
constexpr DWORD MIM_STYLE = 0x00000010;
constexpr DWORD MIM_APPLYTOSUBMENUS = 0x80000000;
constexpr DWORD MNS_NOCHECK = 0x80000000;
constexpr DWORD MNS_MODELESS = 0x40000000;
constexpr DWORD MNS_DRAGDROP = 0x20000000;
constexpr DWORD MNS_AUTODISMISS = 0x10000000;
constexpr DWORD MNS_NOTIFYBYPOS = 0x08000000;
constexpr DWORD MNS_CHECKORBMP = 0x04000000;

struct MENUINFO {
  DWORD cbSize;
  DWORD fMask;
  DWORD dwStyle;
  UINT cyMax;
  HBRUSH hbrBack;
  DWORD dwContextHelpID;
  ULONG_PTR dwMenuData;
};
using LPMENUINFO = MENUINFO*;
using LPCMENUINFO = const MENUINFO*;
// The fields fMask names; MIM_APPLYTOSUBMENUS sets them on every submenu too.
BOOL GetMenuInfo(HMENU hMenu, LPMENUINFO lpcmi);
BOOL SetMenuInfo(HMENU hMenu, LPCMENUINFO lpcmi);

// The system's menu-item bitmaps (MENUITEMINFO.hbmpItem): the popup menu draws them as the glyphs of the
// window commands.
inline HBITMAP MakeMenuBitmapId(std::uintptr_t Id) {
  return reinterpret_cast<HBITMAP>(Id);
}
#define HBMMENU_CALLBACK MakeMenuBitmapId(static_cast<std::uintptr_t>(-1))
#define HBMMENU_SYSTEM MakeMenuBitmapId(1)
#define HBMMENU_MBAR_RESTORE MakeMenuBitmapId(2)
#define HBMMENU_MBAR_MINIMIZE MakeMenuBitmapId(3)
#define HBMMENU_MBAR_CLOSE MakeMenuBitmapId(5)
#define HBMMENU_MBAR_CLOSE_D MakeMenuBitmapId(6)
#define HBMMENU_MBAR_MINIMIZE_D MakeMenuBitmapId(7)
#define HBMMENU_POPUP_CLOSE MakeMenuBitmapId(8)
#define HBMMENU_POPUP_RESTORE MakeMenuBitmapId(9)
#define HBMMENU_POPUP_MAXIMIZE MakeMenuBitmapId(10)
#define HBMMENU_POPUP_MINIMIZE MakeMenuBitmapId(11)

// ---------------------------------------------------------------------------------------------------
// Gestures

struct HGESTUREINFO__;
using HGESTUREINFO = HGESTUREINFO__*;

struct POINTS {
  SHORT x;
  SHORT y;
};

constexpr DWORD GID_BEGIN = 1;
constexpr DWORD GID_END = 2;
constexpr DWORD GID_ZOOM = 3;
constexpr DWORD GID_PAN = 4;
constexpr DWORD GID_ROTATE = 5;
constexpr DWORD GID_TWOFINGERTAP = 6;
constexpr DWORD GID_PRESSANDTAP = 7;
constexpr DWORD GID_ROLLOVER = GID_PRESSANDTAP;

constexpr DWORD GF_BEGIN = 0x00000001;
constexpr DWORD GF_INERTIA = 0x00000002;
constexpr DWORD GF_END = 0x00000004;

constexpr DWORD GC_ALLGESTURES = 0x00000001;
constexpr DWORD GC_ZOOM = 0x00000001;
constexpr DWORD GC_PAN = 0x00000001;
constexpr DWORD GC_PAN_WITH_SINGLE_FINGER_VERTICALLY = 0x00000002;
constexpr DWORD GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY = 0x00000004;
constexpr DWORD GC_PAN_WITH_GUTTER = 0x00000008;
constexpr DWORD GC_PAN_WITH_INERTIA = 0x00000010;
constexpr DWORD GC_ROTATE = 0x00000001;
constexpr DWORD GC_TWOFINGERTAP = 0x00000001;
constexpr DWORD GC_PRESSANDTAP = 0x00000001;

// ullArguments: for a zoom and a two-finger tap the distance between the fingers (low 32 bits); for a
// pan the distance (low 32 bits) and the inertia vector (high 32 bits: x in the low word, y in the high
// word, signed); for a rotation the angle (low 16 bits, GID_ROTATE_ANGLE_FROM_ARGUMENT); for a press
// and tap the offset of the tap from the location (low 32 bits, as POINTS).
struct GESTUREINFO {
  UINT cbSize;
  DWORD dwFlags;
  DWORD dwID;
  HWND hwndTarget;
  POINTS ptsLocation; // screen coordinates
  DWORD dwInstanceID;
  DWORD dwSequenceID;
  ULONGLONG ullArguments;
  UINT cbExtraArgs;
};
using PGESTUREINFO = GESTUREINFO*;

struct GESTURENOTIFYSTRUCT {
  UINT cbSize;
  DWORD dwFlags;
  HWND hwndTarget;
  POINTS ptsLocation; // screen coordinates
  DWORD dwInstanceID;
};
using PGESTURENOTIFYSTRUCT = GESTURENOTIFYSTRUCT*;

struct GESTURECONFIG {
  DWORD dwID; // 0: every gesture
  DWORD dwWant;
  DWORD dwBlock;
};
using PGESTURECONFIG = GESTURECONFIG*;

// A radian angle from the 16-bit argument, and back.
inline double GID_ROTATE_ANGLE_FROM_ARGUMENT(ULONGLONG arg) {
  return (static_cast<double>(arg) / 65535.0) * 4.0 * 3.14159265 - 2.0 * 3.14159265;
}
inline ULONGLONG GID_ROTATE_ANGLE_TO_ARGUMENT(double arg) {
  return static_cast<ULONGLONG>(((arg + 2.0 * 3.14159265) / (4.0 * 3.14159265)) * 65535.0);
}

// The record of a WM_GESTURE's handle (lParam). cbSize must be at least sizeof(GESTUREINFO); a handle
// that names no record fails with ERROR_INVALID_HANDLE. The receiver closes the handle.
BOOL GetGestureInfo(HGESTUREINFO hGestureInfo, PGESTUREINFO pGestureInfo);
BOOL CloseGestureInfoHandle(HGESTUREINFO hGestureInfo);
// The window's gesture configuration: entries with an id name that gesture, id 0 every gesture. A gesture
// whose id is blocked (by its entry or by a block-all entry) is not delivered to the window. cbSize must
// be sizeof(GESTURECONFIG); the window must exist.
BOOL SetGestureConfig(HWND hwnd, DWORD dwReserved, UINT cIDs, PGESTURECONFIG pGestureConfig, UINT cbSize);
// Fills the entries asked for by id with the window's configuration (all wanted and none blocked when
// nothing was set); *pcIDs gives the count.
BOOL GetGestureConfig(HWND hwnd, DWORD dwReserved, DWORD dwFlags, PUINT pcIDs, PGESTURECONFIG pGestureConfig,
                      UINT cbSize);
// Logical and physical coordinates are the same here: the process draws at the screen's DPI. Both fail
// for a window that does not exist.
BOOL LogicalToPhysicalPoint(HWND hWnd, LPPOINT lpPoint);
BOOL PhysicalToLogicalPoint(HWND hWnd, LPPOINT lpPoint);
// True: the process takes the screen's DPI as it is (SetProcessDPIAware keeps it so).
BOOL IsProcessDPIAware();
BOOL SetProcessDPIAware();
