// Visual styles, desktop composition and buffered painting. Visual styles are our own drawing theme: a
// table of classes, parts and states with their sizes, margins, colours and shapes, drawn with the GDI
// (anti-aliased curves through Cairo). They are on unless KAVRIN_VISUAL_STYLES=0 says otherwise at start;
// KxSetVisualStyles switches them at run time. Composition and buffered painting are off: those calls
// fail with E_NOTIMPL.
#pragma once

#include "platform/runtime/WinCommon.h"

#include "platform/window/WinUser.h"

using HTHEME = void*;
using HPAINTBUFFER = void*;
using HANIMATIONBUFFER = void*;

constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);
// Reading a property that the part does not have.
constexpr HRESULT E_PROP_ID_UNSUPPORTED = static_cast<HRESULT>(0x80070490u);

// Properties: colours, margins and integers.
constexpr int TMT_BORDERSIZE = 2403;
constexpr int TMT_COLOR = 204; // the face colour
constexpr int TMT_SIZINGMARGINS = 3601;
constexpr int TMT_CONTENTMARGINS = 3602;
constexpr int TMT_BORDERCOLOR = 3801;
constexpr int TMT_FILLCOLOR = 3802;
constexpr int TMT_TEXTCOLOR = 3803;
constexpr int TMT_EDGELIGHTCOLOR = 3804;
constexpr int TMT_EDGEHIGHLIGHTCOLOR = 3805;
constexpr int TMT_GRADIENTCOLOR1 = 3810;
constexpr int TMT_GRADIENTCOLOR2 = 3811;

// Parts and states of the classes tool bars, their hosts and the menu bar of a maximized MDI child draw
// with (the usual names; the theme's tables use them too).
// "Rebar": the grippers of bands on a horizontal and on a vertical bar, and the bar's background.
constexpr int RP_GRIPPER = 1;
constexpr int RP_GRIPPERVERT = 2;
constexpr int RP_BACKGROUND = 6;
// "ToolBar": buttons, the two halves of a split button and separators, and their states.
constexpr int TP_BUTTON = 1;
constexpr int TP_SPLITBUTTON = 3;
constexpr int TP_SPLITBUTTONDROPDOWN = 4;
constexpr int TP_SEPARATOR = 5;
constexpr int TP_SEPARATORVERT = 6;
constexpr int TS_NORMAL = 1;
constexpr int TS_HOT = 2;
constexpr int TS_PRESSED = 3;
constexpr int TS_DISABLED = 4;
constexpr int TS_CHECKED = 5;
constexpr int TS_HOTCHECKED = 6;
// "Window": the buttons of a maximized MDI child in the menu bar, and their states.
constexpr int WP_MDIMINBUTTON = 16;
constexpr int WP_MDICLOSEBUTTON = 20;
constexpr int WP_MDIRESTOREBUTTON = 22;
constexpr int MINBS_NORMAL = 1;
constexpr int MINBS_HOT = 2;
constexpr int MINBS_PUSHED = 3;
constexpr int MINBS_DISABLED = 4;
constexpr int CBS_NORMAL = 1;
constexpr int CBS_HOT = 2;
constexpr int CBS_PUSHED = 3;
constexpr int CBS_DISABLED = 4;
constexpr int RBS_NORMAL = 1;
constexpr int RBS_HOT = 2;
constexpr int RBS_PUSHED = 3;
constexpr int RBS_DISABLED = 4;
// "Progress": the bar and its chunks, lying and upright, and the light that runs along a moving bar.
constexpr int PP_BAR = 1;
constexpr int PP_BARVERT = 2;
constexpr int PP_CHUNK = 3;
constexpr int PP_CHUNKVERT = 4;
constexpr int PP_MOVEOVERLAY = 8;

// Options of DrawThemeTextEx that are honoured: the text colour and measuring instead of drawing.
constexpr DWORD DTT_TEXTCOLOR = 0x00000001;
constexpr DWORD DTT_CALCRECT = 0x00002000;

enum THEMESIZE { TS_MIN, TS_TRUE, TS_DRAW };
struct MARGINS {
  int LeftWidth;
  int RightWidth;
  int TopHeight;
  int BottomHeight;
};
struct DTTOPTS {
  DWORD dwSize;
  DWORD dwFlags;
  COLORREF crText;
  COLORREF crBorder;
  COLORREF crShadow;
  int iTextShadowType;
  POINT ptShadowOffset;
  int iBorderSize;
  int iFontPropId;
  int iColorPropId;
  int iStateId;
  BOOL fApplyOverlay;
  int iGlowSize;
  void* pfnDrawTextCallback;
  LPARAM lParam;
};
enum BP_BUFFERFORMAT { BPBF_COMPATIBLEBITMAP, BPBF_DIB, BPBF_TOPDOWNDIB, BPBF_TOPDOWNMONODIB };
struct BP_PAINTPARAMS {
  DWORD cbSize;
  DWORD dwFlags;
  const RECT* prcExclude;
  const BLENDFUNCTION* pBlendFunction;
};
constexpr DWORD STAP_ALLOW_NONCLIENT = 0x00000001;
constexpr DWORD STAP_ALLOW_CONTROLS = 0x00000002;
constexpr DWORD STAP_ALLOW_WEBCONTENT = 0x00000004;

HTHEME OpenThemeData(HWND hwnd, LPCWSTR pszClassList);
HRESULT CloseThemeData(HTHEME hTheme);
BOOL IsThemeActive();
BOOL IsAppThemed();
BOOL IsCompositionActive();
DWORD GetThemeAppProperties();
void SetThemeAppProperties(DWORD dwFlags);
HRESULT SetWindowTheme(HWND hwnd, LPCWSTR pszSubAppName, LPCWSTR pszSubIdList);
// Whether the handle's class has the part in that state (state 0: the part at all).
BOOL IsThemePartDefined(HTHEME hTheme, int iPartId, int iStateId);
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME hTheme, int iPartId, int iStateId);
HRESULT DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                            const RECT* pClipRect);
HRESULT DrawThemeParentBackground(HWND hwnd, HDC hdc, const RECT* prc);
HRESULT DrawThemeText(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCWSTR pszText, int cchText,
                      DWORD dwTextFlags, DWORD dwTextFlags2, const RECT* pRect);
HRESULT DrawThemeTextEx(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCWSTR pszText, int cchText,
                        DWORD dwTextFlags, LPRECT pRect, const DTTOPTS* pOptions);
HRESULT DrawThemeEdge(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pDestRect, UINT uEdge,
                      UINT uFlags, LPRECT pContentRect);
HRESULT GetThemePartSize(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCRECT prc, THEMESIZE eSize,
                         SIZE* psz);
HRESULT GetThemeBackgroundContentRect(HTHEME hTheme, HDC hdc, int iPartId, int iStateId,
                                      LPCRECT pBoundingRect, LPRECT pContentRect);
HRESULT GetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor);
HRESULT GetThemeInt(HTHEME hTheme, int iPartId, int iStateId, int iPropId, int* piVal);
HRESULT GetThemeMargins(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, int iPropId, LPCRECT prc,
                        MARGINS* pMargins);
// The region the part covers inside pRect; the caller deletes it.
HRESULT GetThemeBackgroundRegion(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCRECT pRect,
                                 HRGN* pRegion);
// The theme's file, colour and size names; E_FAIL while visual styles are off.
HRESULT GetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff,
                            int cchMaxColorChars, LPWSTR pszSizeBuff, int cchMaxSizeChars);

// Our additions: the visual-styles setting. Switching it sends WM_THEMECHANGED to every top-level window.
void KxSetVisualStyles(BOOL enabled);
BOOL KxVisualStyles();
// The colour name GetCurrentThemeName gives ("Light" at first), for tests of colour schemes; a change
// sends WM_THEMECHANGED to every top-level window.
void KxSetThemeColorName(const String& name);

HRESULT BufferedPaintInit();
HRESULT BufferedPaintUnInit();
HPAINTBUFFER BeginBufferedPaint(HDC hdcTarget, const RECT* prcTarget, BP_BUFFERFORMAT dwFormat,
                                BP_PAINTPARAMS* pPaintParams, HDC* phdc);
HRESULT EndBufferedPaint(HPAINTBUFFER hBufferedPaint, BOOL fUpdateTarget);
HRESULT BufferedPaintSetAlpha(HPAINTBUFFER hBufferedPaint, const RECT* prc, BYTE alpha);

// Desktop composition
HRESULT DwmIsCompositionEnabled(BOOL* pfEnabled);
HRESULT DwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* pMarInset);
HRESULT DwmGetWindowAttribute(HWND hwnd, DWORD dwAttribute, PVOID pvAttribute, DWORD cbAttribute);
HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD dwAttribute, LPCVOID pvAttribute, DWORD cbAttribute);
BOOL DwmDefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult);
