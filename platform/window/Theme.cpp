// Visual styles and composition are not available: every call says so.
#include "platform/window/UxTheme.h"

namespace {
// Keeps callers on their unthemed drawing path by handing out no theme handle and refusing the
// drawing and measuring calls, while the application's theme flags, held here, are the only thing
// remembered between calls.
DWORD gThemeAppProperties = 0;
}

HTHEME OpenThemeData(HWND, LPCWSTR) {
  return nullptr;
}
HRESULT CloseThemeData(HTHEME hTheme) {
  // OpenThemeData gives out nothing but null, so a non-null handle cannot have come from it.
  return hTheme ? E_INVALIDARG : S_OK;
}
BOOL IsThemeActive() {
  return FALSE;
}
BOOL IsAppThemed() {
  return FALSE;
}
BOOL IsCompositionActive() {
  return FALSE;
}
DWORD GetThemeAppProperties() {
  return gThemeAppProperties;
}
void SetThemeAppProperties(DWORD dwFlags) {
  gThemeAppProperties = dwFlags;
}
HRESULT SetWindowTheme(HWND, LPCWSTR, LPCWSTR) {
  // Reports success although nothing is stored, so callers that check the result carry on.
  return S_OK;
}
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME, int, int) {
  return FALSE;
}
HRESULT DrawThemeBackground(HTHEME, HDC, int, int, const RECT*, const RECT*) {
  return E_NOTIMPL;
}
HRESULT DrawThemeParentBackground(HWND, HDC, const RECT*) {
  return E_NOTIMPL;
}
HRESULT DrawThemeText(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*) {
  return E_NOTIMPL;
}
HRESULT DrawThemeTextEx(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT, const DTTOPTS*) {
  return E_NOTIMPL;
}
HRESULT DrawThemeEdge(HTHEME, HDC, int, int, const RECT*, UINT, UINT, LPRECT) {
  return E_NOTIMPL;
}
HRESULT GetThemePartSize(HTHEME, HDC, int, int, LPCRECT, THEMESIZE, SIZE* psz) {
  // The size is zeroed even though the call fails, for callers that use it without checking the
  // result.
  if (psz) *psz = SIZE{0, 0};
  return E_NOTIMPL;
}
HRESULT GetThemeBackgroundContentRect(HTHEME, HDC, int, int, LPCRECT, LPRECT) {
  return E_NOTIMPL;
}
HRESULT GetThemeColor(HTHEME, int, int, int, COLORREF*) {
  return E_NOTIMPL;
}
HRESULT GetThemeInt(HTHEME, int, int, int, int*) {
  return E_NOTIMPL;
}
HRESULT GetThemeMargins(HTHEME, HDC, int, int, int, LPCRECT, MARGINS*) {
  return E_NOTIMPL;
}
HRESULT BufferedPaintInit() {
  return E_NOTIMPL;
}
HRESULT BufferedPaintUnInit() {
  return E_NOTIMPL;
}
HPAINTBUFFER BeginBufferedPaint(HDC, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC* phdc) {
  // Clears the output as well, so that no caller paints into an uninitialised DC.
  if (phdc) *phdc = nullptr;
  return nullptr;
}
HRESULT EndBufferedPaint(HPAINTBUFFER, BOOL) {
  return E_NOTIMPL;
}
HRESULT BufferedPaintSetAlpha(HPAINTBUFFER, const RECT*, BYTE) {
  return E_NOTIMPL;
}
HRESULT DwmIsCompositionEnabled(BOOL* pfEnabled) {
  // Unlike its neighbours this call succeeds: "off" is a valid answer, and only a missing output
  // pointer is an error.
  if (!pfEnabled) return E_INVALIDARG;
  *pfEnabled = FALSE;
  return S_OK;
}
HRESULT DwmExtendFrameIntoClientArea(HWND, const MARGINS*) {
  return E_NOTIMPL;
}
HRESULT DwmGetWindowAttribute(HWND, DWORD, PVOID, DWORD) {
  return E_NOTIMPL;
}
HRESULT DwmSetWindowAttribute(HWND, DWORD, LPCVOID, DWORD) {
  return E_NOTIMPL;
}
BOOL DwmDefWindowProc(HWND, UINT, WPARAM, LPARAM, LRESULT* plResult) {
  if (plResult) *plResult = 0;
  // FALSE tells the window procedure that the message is still its own to handle.
  return FALSE;
}
