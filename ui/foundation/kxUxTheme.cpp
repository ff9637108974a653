/*
 * Puts a table of function pointers between callers and the visual-styles functions. The table is
 * filled at its first use and then shared by every wrapper here, so replacing an entry changes
 * what the wrappers call from then on. Each wrapper tests its entry first and answers E_NOTIMPL,
 * or false for panning feedback, when it is null. The wrappers then copy the caller's rectangles
 * and strings into the platform's own types, and copy results back where the call returns any.
 */
#include "ui/foundation/kxUxTheme.h"

namespace {

// The library as the window layer offers it: the functions it lacks stay nil.
TThemeLibraryMethodPointersKeeper BindThemeLibrary() {
  // The empty initializer nulls each pointer. FBufferedPaintClear and the three panning feedback
  // entries are not assigned below, so their wrappers report failure until something is put there.
  TThemeLibraryMethodPointersKeeper K = {};
  K.FCloseThemeData = &::CloseThemeData;
  K.FDrawThemeBackground = &::DrawThemeBackground;
  K.FDrawThemeEdge = &::DrawThemeEdge;
  K.FDrawThemeParentBackground = &::DrawThemeParentBackground;
  K.FDrawThemeText = &::DrawThemeText;
  K.FDrawThemeTextEx = &::DrawThemeTextEx;
  K.FGetThemeAppProperties = &::GetThemeAppProperties;
  K.FGetThemeBackgroundContentRect = &::GetThemeBackgroundContentRect;
  K.FGetCurrentThemeName = &::GetCurrentThemeName;
  K.FGetThemeBackgroundRegion = &::GetThemeBackgroundRegion;
  K.FGetThemeColor = &::GetThemeColor;
  K.FGetThemeInt = &::GetThemeInt;
  K.FGetThemeMargins = &::GetThemeMargins;
  K.FGetThemePartSize = &::GetThemePartSize;
  K.FIsAppThemed = &::IsAppThemed;
  K.FIsThemeActive = &::IsThemeActive;
  K.FIsThemePartDefined = &::IsThemePartDefined;
  K.FIsThemeBackgroundPartiallyTransparent = &::IsThemeBackgroundPartiallyTransparent;
  K.FOpenThemeData = &::OpenThemeData;
  K.FSetThemeAppProperties = &::SetThemeAppProperties;
  K.FSetWindowTheme = &::SetWindowTheme;
  K.FBeginBufferedPaint = &::BeginBufferedPaint;
  K.FBufferedPaintInit = &::BufferedPaintInit;
  K.FBufferedPaintSetAlpha = &::BufferedPaintSetAlpha;
  K.FBufferedPaintUnInit = &::BufferedPaintUnInit;
  K.FEndBufferedPaint = &::EndBufferedPaint;
  return K;
}

TThemeLibraryMethodPointersKeeper& Keeper() {
  // A function-local static is built on the first call, so the table is ready even for code that
  // runs during static initialization elsewhere.
  static TThemeLibraryMethodPointersKeeper K = BindThemeLibrary();
  return K;
}

} // namespace

// Hands out the live table, not a copy: an entry written through the reference takes effect at the
// next wrapper call. Nothing here guards it against use from several threads.
TThemeLibraryMethodPointersKeeper& kxThemeLibraryMethodPointers() {
  return Keeper();
}

bool IsThemeLibraryLoaded() {
  // Constant, because the functions are bound by address and there is no load that could fail. A
  // single absent function shows as a null entry instead.
  return true;
}

HRESULT DrawThemeBackground(HTHEME ATheme, HDC DC, int APartId, int AStateId, const TRect& R,
                            const TRect* AClipRect) {
  if (!Keeper().FDrawThemeBackground) return E_NOTIMPL;
  const RECT Rect = R;
  // A null clip must reach the library as null, meaning no clipping; the empty rectangle made here
  // in its place would clip everything away.
  RECT Clip = AClipRect ? static_cast<RECT>(*AClipRect) : RECT{};
  return Keeper().FDrawThemeBackground(ATheme, DC, APartId, AStateId, &Rect, AClipRect ? &Clip : nullptr);
}

HRESULT DrawThemeText(HTHEME ATheme, HDC DC, int APartId, int AStateId, const String& AText, int ACharCount,
                      DWORD AFlags, DWORD AFlags2, const TRect& R) {
  if (!Keeper().FDrawThemeText) return E_NOTIMPL;
  const RECT Rect = R;
  // ACharCount goes through unchanged; by the platform's convention -1 means the text runs to its
  // terminating zero.
  return Keeper().FDrawThemeText(ATheme, DC, APartId, AStateId, AText.c_str(), ACharCount, AFlags, AFlags2,
                                 &Rect);
}

HRESULT DrawThemeTextEx(HTHEME ATheme, HDC DC, int APartId, int AStateId, const String& AText, int ACharCount,
                        DWORD AFlags, TRect& R, const TkxDTTOpts& AOptions) {
  if (!Keeper().FDrawThemeTextEx) return E_NOTIMPL;
  String Text = AText;
  RECT Rect = R;
  const HRESULT Result = Keeper().FDrawThemeTextEx(ATheme, DC, APartId, AStateId, Text.c_str(), ACharCount,
                                                   AFlags, &Rect, &AOptions);
  // The rectangle goes both ways: with DT_CALCRECT in the flags the library writes the measured
  // size into it. Rect starts as R, so a call that leaves it alone gives the caller the same
  // values back.
  R = Rect;
  return Result;
}

HRESULT GetThemePartSize(HTHEME ATheme, HDC DC, int APartId, int AStateId, const TRect& R,
                         THEMESIZE ASizeKind, SIZE& ASize) {
  if (!Keeper().FGetThemePartSize) return E_NOTIMPL;
  const RECT Rect = R;
  return Keeper().FGetThemePartSize(ATheme, DC, APartId, AStateId, &Rect, ASizeKind, &ASize);
}

HRESULT GetThemePartSize(HTHEME ATheme, HDC DC, int APartId, int AStateId, THEMESIZE ASizeKind, SIZE& ASize) {
  if (!Keeper().FGetThemePartSize) return E_NOTIMPL;
  // Null stands for no destination rectangle, so the size is worked out without fitting the part
  // to one.
  return Keeper().FGetThemePartSize(ATheme, DC, APartId, AStateId, nullptr, ASizeKind, &ASize);
}

HRESULT GetThemeBackgroundRegion(HTHEME ATheme, HDC DC, int APartId, int AStateId, const TRect& R,
                                 HRGN& ARegion) {
  if (!Keeper().FGetThemeBackgroundRegion) return E_NOTIMPL;
  const RECT Rect = R;
  // On success the caller owns the region and must release it with DeleteObject.
  return Keeper().FGetThemeBackgroundRegion(ATheme, DC, APartId, AStateId, &Rect, &ARegion);
}

HRESULT GetCurrentThemeName(String& AFileName, String& AColorName, String& ASizeName) {
  if (!Keeper().FGetCurrentThemeName) return E_NOTIMPL;
  constexpr int ASize = 1024;
  // The buffers start zeroed, so if the call fails without writing, the three names come back as
  // empty strings. 1024 counts the terminating zero, which leaves 1,023 characters for a name.
  WCHAR AName[ASize] = {}, AColor[ASize] = {}, ASizeBuff[ASize] = {};
  const HRESULT Result = Keeper().FGetCurrentThemeName(AName, ASize, AColor, ASize, ASizeBuff, ASize);
  AFileName = AName;
  AColorName = AColor;
  ASizeName = ASizeBuff;
  return Result;
}

HRESULT BufferedPaintClear(HPAINTBUFFER ABuffer, const RECT* R) {
  if (!Keeper().FBufferedPaintClear) return E_NOTIMPL;
  return Keeper().FBufferedPaintClear(ABuffer, R);
}

HRESULT DrawThemeParentBackground(HWND AWnd, HDC DC, const TRect& R) {
  if (!Keeper().FDrawThemeParentBackground) return E_NOTIMPL;
  // Painting the parent can leave another font selected in the DC. The current one is noted here
  // and selected again afterwards, so text the caller draws next keeps its font.
  const HGDIOBJ Font = GetCurrentObject(DC, OBJ_FONT);
  const RECT Rect = R;
  const HRESULT Result = Keeper().FDrawThemeParentBackground(AWnd, DC, &Rect);
  if (Font) SelectObject(DC, Font);
  return Result;
}

bool kxBeginPanningFeedback(HWND AWindow) {
  // A missing function reads the same as a refusal: the caller gets false and can go on without
  // the feedback.
  return Keeper().FBeginPanningFeedback && Keeper().FBeginPanningFeedback(AWindow);
}

bool kxUpdatePanningFeedback(HWND AWindow, const TPoint& AOverpan, bool AIsInertia) {
  return Keeper().FUpdatePanningFeedback &&
         Keeper().FUpdatePanningFeedback(AWindow, AOverpan.X, AOverpan.Y, AIsInertia ? TRUE : FALSE);
}

bool kxEndPanningFeedback(HWND AWindow, bool AAnimateBack) {
  return Keeper().FEndPanningFeedback && Keeper().FEndPanningFeedback(AWindow, AAnimateBack ? TRUE : FALSE);
}
