// The visual-styles library, bound by name at start: one pointer per function, nil where the library
// lacks it. The calls whose shape is the platform's own are the window layer's functions themselves
// (platform/window/UxTheme.h); this unit adds the forms that take strings and rectangles by reference,
// the parent background that keeps the DC's font, and the panning feedback.
//
// The window layer draws visual styles with its own theme, on unless the setting turns them off.
#pragma once

#include "platform/forms/Geometry.h"
#include "platform/runtime/Types.h"
#include "platform/window/UxTheme.h"

using TkxMargins = MARGINS;
using TkxDTTOpts = DTTOPTS;
using TkxBPPaintParams = BP_PAINTPARAMS;
struct TkxIntList {
  int iValueCount;
  int iValues[10];
};

// The bound functions. Tests may put their own in place (and must put the old ones back).
struct TThemeLibraryMethodPointersKeeper {
  decltype(&::CloseThemeData) FCloseThemeData;
  decltype(&::DrawThemeBackground) FDrawThemeBackground;
  decltype(&::DrawThemeEdge) FDrawThemeEdge;
  decltype(&::DrawThemeParentBackground) FDrawThemeParentBackground;
  decltype(&::DrawThemeText) FDrawThemeText;
  decltype(&::DrawThemeTextEx) FDrawThemeTextEx;
  decltype(&::GetThemeAppProperties) FGetThemeAppProperties;
  decltype(&::GetThemeBackgroundContentRect) FGetThemeBackgroundContentRect;
  decltype(&::GetThemeColor) FGetThemeColor;
  decltype(&::GetThemeInt) FGetThemeInt;
  decltype(&::GetThemeMargins) FGetThemeMargins;
  decltype(&::GetThemePartSize) FGetThemePartSize;
  decltype(&::GetCurrentThemeName) FGetCurrentThemeName;
  decltype(&::GetThemeBackgroundRegion) FGetThemeBackgroundRegion;
  decltype(&::IsAppThemed) FIsAppThemed;
  decltype(&::IsThemeActive) FIsThemeActive;
  decltype(&::IsThemePartDefined) FIsThemePartDefined;
  decltype(&::IsThemeBackgroundPartiallyTransparent) FIsThemeBackgroundPartiallyTransparent;
  decltype(&::OpenThemeData) FOpenThemeData;
  decltype(&::SetThemeAppProperties) FSetThemeAppProperties;
  decltype(&::SetWindowTheme) FSetWindowTheme;
  decltype(&::BeginBufferedPaint) FBeginBufferedPaint;
  HRESULT (*FBufferedPaintClear)(HPAINTBUFFER hBufferedPaint, const RECT* prc);
  decltype(&::BufferedPaintInit) FBufferedPaintInit;
  decltype(&::BufferedPaintSetAlpha) FBufferedPaintSetAlpha;
  decltype(&::BufferedPaintUnInit) FBufferedPaintUnInit;
  decltype(&::EndBufferedPaint) FEndBufferedPaint;
  BOOL (*FBeginPanningFeedback)(HWND hwnd);
  BOOL(*FUpdatePanningFeedback)
  (HWND hwnd, LONG lTotalOverpanOffsetX, LONG lTotalOverpanOffsetY, BOOL fInInertia);
  BOOL (*FEndPanningFeedback)(HWND hwnd, BOOL fAnimateBack);
};
TThemeLibraryMethodPointersKeeper& kxThemeLibraryMethodPointers();

// The library is loaded (the window layer offers it).
bool IsThemeLibraryLoaded();

// Forms beyond the platform's own.
HRESULT DrawThemeBackground(HTHEME ATheme, HDC DC, int APartId, int AStateId, const TRect& R,
                            const TRect* AClipRect = nullptr);
HRESULT DrawThemeText(HTHEME ATheme, HDC DC, int APartId, int AStateId, const String& AText, int ACharCount,
                      DWORD AFlags, DWORD AFlags2, const TRect& R);
HRESULT DrawThemeTextEx(HTHEME ATheme, HDC DC, int APartId, int AStateId, const String& AText, int ACharCount,
                        DWORD AFlags, TRect& R, const TkxDTTOpts& AOptions);
HRESULT GetThemePartSize(HTHEME ATheme, HDC DC, int APartId, int AStateId, const TRect& R,
                         THEMESIZE ASizeKind, SIZE& ASize);
HRESULT GetThemePartSize(HTHEME ATheme, HDC DC, int APartId, int AStateId, THEMESIZE ASizeKind, SIZE& ASize);
HRESULT GetThemeBackgroundRegion(HTHEME ATheme, HDC DC, int APartId, int AStateId, const TRect& R,
                                 HRGN& ARegion);
// The theme's file, colour and size names (each up to 1,023 characters).
HRESULT GetCurrentThemeName(String& AFileName, String& AColorName, String& ASizeName);
HRESULT BufferedPaintClear(HPAINTBUFFER ABuffer, const RECT* R);
// Keeps the font selected into the DC across the library's call.
HRESULT DrawThemeParentBackground(HWND AWnd, HDC DC, const TRect& R);

bool kxBeginPanningFeedback(HWND AWindow);
bool kxUpdatePanningFeedback(HWND AWindow, const TPoint& AOverpan, bool AIsInertia);
bool kxEndPanningFeedback(HWND AWindow, bool AAnimateBack);
