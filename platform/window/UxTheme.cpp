// The visual-styles API over our drawing theme: theme handles name a class of the theme's tables (one
// handle-table entry each), every call looks up the part and state and draws, measures or reads a colour
// from them. The setting comes from KAVRIN_VISUAL_STYLES at first use and KxSetVisualStyles after that.
// Composition and buffered painting stay off.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/Handles.h"
#include "platform/window/UxThemeInternal.h"

using namespace kxtheme;

namespace {

// Theme handles are entries of the platform's handle table under a kind of their own, numbered well
// past the kinds the table lists.
constexpr auto hkThemeData = static_cast<THandleKind>(0x40);

// What a theme handle stands for: just the class it was opened on, since part and state come with
// each call and are resolved by Look. OpenThemeData allocates this record and CloseThemeData
// deletes it; the class belongs to the tables and is not freed.
struct TThemeData {
  const TClass* Class;
};

// -1 until the setting is first needed, then 0 for off or 1 for on.
std::atomic<int> gVisualStyles{-1};
// Both flags start set. OpenThemeData needs the controls flag, while IsAppThemed is content with
// either.
std::atomic<DWORD> gThemeAppProperties{STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS};

// On unless KAVRIN_VISUAL_STYLES is "0".
int SettingOfEnvironment() {
  const char* Env = std::getenv("KAVRIN_VISUAL_STYLES");
  return Env && std::strcmp(Env, "0") == 0 ? 0 : 1;
}

bool StylesOn() {
  int V = gVisualStyles.load();
  if (V < 0) {
    // The exchange succeeds only if the value is still -1, so a KxSetVisualStyles from another
    // thread in the meantime is not overwritten. Reading again picks up whichever value won.
    int Expected = -1;
    gVisualStyles.compare_exchange_strong(Expected, SettingOfEnvironment());
    V = gVisualStyles.load();
  }
  return V == 1;
}

// Folds only A to Z, whatever the locale; other characters must match exactly.
char16_t Lower(char16_t C) {
  return C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + (u'a' - u'A')) : C;
}

// AName ends at its terminator, the other name at ALast, as it may be a piece of a longer list.
// Both must end together, so "Button" does not match "Buttons".
bool SameName(const char16_t* AName, const char16_t* AFirst, const char16_t* ALast) {
  const char16_t* P = AFirst;
  for (; P != ALast && *AName; ++P, ++AName)
    if (Lower(*P) != Lower(*AName)) return false;
  return P == ALast && !*AName;
}

const TClass* FindClass(const char16_t* AFirst, const char16_t* ALast) {
  // Spaces around a name are dropped, so "A; B" finds B.
  while (AFirst != ALast && *AFirst == u' ')
    ++AFirst;
  while (ALast != AFirst && ALast[-1] == u' ')
    --ALast;
  // The lists are searched in this order and the first match wins. The result points at a table
  // entry, not into the temporary list object, so it can be kept in a handle.
  for (const TClassList List : {ButtonClasses(), BarClasses(), ViewClasses()})
    for (int I = 0; I < List.Count; ++I)
      if (SameName(List.Items[I].Name, AFirst, ALast)) return &List.Items[I];
  return nullptr;
}

// One call's part and state, or the error that refuses it.
struct TLookup {
  HRESULT Error = S_OK;
  // Null after an error, and also in a successful result of LookClassOrPart for part 0, so users
  // of that function must not rely on it.
  const TPart* Part = nullptr;
  TDraw D{};
};

// Turns handle, part and state into everything a call needs. An unknown handle gives E_HANDLE, an
// unknown part or state E_INVALIDARG. The on/off setting is not consulted, so a handle opened
// earlier keeps working after styles are switched off.
TLookup Look(HTHEME ATheme, int APartId, int AStateId) {
  TLookup L;
  const TThemeData* Data = ATheme ? kxhandle::FindAs<TThemeData>(ATheme, hkThemeData) : nullptr;
  if (!Data) {
    L.Error = E_HANDLE;
    return L;
  }
  const TClass& C = *Data->Class;
  for (int I = 0; I < C.Count; ++I)
    if (C.Parts[I].Id == APartId) L.Part = &C.Parts[I];
  // States holds one character per state, so its length is the highest valid state number.
  const int States = L.Part ? static_cast<int>(std::strlen(L.Part->States)) : 0;
  // State -1 reads the part as a whole, as state 0 does.
  if (!L.Part || AStateId < -1 || AStateId > States) {
    L.Part = nullptr;
    L.Error = E_INVALIDARG;
    return L;
  }
  // States -1 and 0 are read as state 1. State n takes character n - 1 as its mode: with four
  // characters, state 3 uses the third and state 5 has been refused above.
  L.D.State = std::max(AStateId, 1);
  L.D.Mode = static_cast<TMode>(L.Part->States[L.D.State - 1]);
  L.D.C = ColorsOf(L.D.Mode);
  // Runs last, because it adjusts the colours just chosen for the mode.
  if (L.Part->Recolor) L.Part->Recolor(L.D, L.D.C);
  return L;
}

MARGINS Scaled(const MARGINS& M) {
  return {Scale(M.LeftWidth), Scale(M.RightWidth), Scale(M.TopHeight), Scale(M.BottomHeight)};
}

// The part's drawing size: fixed where the part has a size, else the rectangle's (or the sizing margins).
SIZE PartSize(const TPart& P, const RECT* R, THEMESIZE AKind) {
  // Width and height are decided separately, so a part may be fixed in one direction and stretch
  // in the other. A zero in Size means not fixed, and the sizing margins then give the smallest
  // extent.
  const MARGINS M = Scaled(P.Sizing);
  SIZE Result{P.Size.cx ? Scale(P.Size.cx) : M.LeftWidth + M.RightWidth,
              P.Size.cy ? Scale(P.Size.cy) : M.TopHeight + M.BottomHeight};
  // Only TS_DRAW looks at the rectangle. A fixed extent of 13 stays 13 in a width of 40 but
  // shrinks to 10 in a width of 10; without a fixed extent the result is the full 40. The other
  // kinds, or a missing rectangle, keep the values above.
  if (AKind == TS_DRAW && R) {
    const LONG W = R->right - R->left, H = R->bottom - R->top;
    Result.cx = P.Size.cx ? std::min(Result.cx, W) : W;
    Result.cy = P.Size.cy ? std::min(Result.cy, H) : H;
  }
  return Result;
}

// Saves the DC's state on construction and restores it on leaving the scope, whichever return is
// taken. Copying is forbidden because each copy would restore the same saved state again.
struct TDCState {
  explicit TDCState(HDC ADC) : DC(ADC), Saved(SaveDC(ADC)) {}
  ~TDCState() { RestoreDC(DC, Saved); }
  TDCState(const TDCState&) = delete;
  TDCState& operator=(const TDCState&) = delete;
  HDC DC;
  int Saved;
};

// As Look, with part 0 standing for the class itself in its normal look.
TLookup LookClassOrPart(HTHEME ATheme, int APartId, int AStateId) {
  TLookup L = Look(ATheme, APartId, AStateId);
  // Only a refused part 0 is forgiven, whatever state came with it; a bad handle still fails with
  // E_HANDLE. Part stays null here and just the normal colours are filled in.
  if (APartId == 0 && L.Error == E_INVALIDARG) {
    L.Error = S_OK;
    L.D.C = ColorsOf(TMode::Normal);
  }
  return L;
}

// Shared end of both text calls. The lookup's error is reported before the arguments are checked,
// which lets callers pass a dummy rectangle after a failed lookup. With DT_CALCRECT, DrawTextW
// changes R and draws nothing.
HRESULT DrawText(const TLookup& L, HDC hdc, LPCWSTR pszText, int cchText, DWORD dwTextFlags, RECT& R,
                 COLORREF AColor) {
  if (L.Error != S_OK) return L.Error;
  if (!hdc || !pszText) return E_INVALIDARG;
  TDCState Keep(hdc);
  SetTextColor(hdc, AColor);
  SetBkMode(hdc, TRANSPARENT);
  DrawTextW(hdc, pszText, cchText, &R, dwTextFlags);
  return S_OK;
}

void CopyName(const char16_t* AText, LPWSTR ABuffer, int AMax) {
  // A missing or zero-length buffer is skipped, which makes each output of GetCurrentThemeName
  // optional.
  if (!ABuffer || AMax <= 0) return;
  // One place is kept for the terminator: "Normal" into a buffer of 4 becomes "Nor".
  const int N = std::min(static_cast<int>(std::char_traits<char16_t>::length(AText)), AMax - 1);
  std::copy(AText, AText + N, ABuffer);
  ABuffer[N] = 0;
}

} // namespace

// Reads the environment again and replaces whatever KxSetVisualStyles had chosen, without telling
// any window.
void kxtheme::ReadVisualStylesSetting() {
  gVisualStyles.store(SettingOfEnvironment());
}

// ---------------------------------------------------------------------------------------------------
// The setting

void KxSetVisualStyles(BOOL enabled) {
  // Asking through StylesOn settles a setting that has not been read yet, so the comparison below
  // is against the real previous state and not -1.
  const bool Was = StylesOn();
  gVisualStyles.store(enabled ? 1 : 0);
  // Sent only on a real change, and after the store, so windows that react already see the new
  // setting. Any non-zero argument counts as on.
  if (Was != (enabled != FALSE)) SendNotifyMessageW(HWND_BROADCAST, WM_THEMECHANGED, 0, 0);
}

BOOL KxVisualStyles() {
  return StylesOn() ? TRUE : FALSE;
}

namespace {

// A local static is built at first use, so the name is ready even for callers that run during
// static initialisation.
String& ThemeColorName() {
  static String AName = u"Light";
  return AName;
}

} // namespace

void KxSetThemeColorName(const String& name) {
  // Setting the same name again sends no message, which spares the windows a needless repaint.
  if (ThemeColorName() == name) return;
  ThemeColorName() = name;
  SendNotifyMessageW(HWND_BROADCAST, WM_THEMECHANGED, 0, 0);
}

BOOL IsThemeActive() {
  return KxVisualStyles();
}

BOOL IsAppThemed() {
  return StylesOn() && (gThemeAppProperties.load() & (STAP_ALLOW_CONTROLS | STAP_ALLOW_NONCLIENT)) ? TRUE
                                                                                                   : FALSE;
}

BOOL IsCompositionActive() {
  return FALSE;
}

DWORD GetThemeAppProperties() {
  return gThemeAppProperties.load();
}

void SetThemeAppProperties(DWORD dwFlags) {
  gThemeAppProperties.store(dwFlags);
}

HRESULT SetWindowTheme(HWND, LPCWSTR, LPCWSTR) {
  return S_OK;
}

HRESULT GetCurrentThemeName(LPWSTR pszThemeFileName, int cchMaxNameChars, LPWSTR pszColorBuff,
                            int cchMaxColorChars, LPWSTR pszSizeBuff, int cchMaxSizeChars) {
  // The buffers are left untouched when styles are off.
  if (!StylesOn()) return E_FAIL;
  CopyName(u"Kavrin.kxstyles", pszThemeFileName, cchMaxNameChars);
  CopyName(ThemeColorName().c_str(), pszColorBuff, cchMaxColorChars);
  CopyName(u"Normal", pszSizeBuff, cchMaxSizeChars);
  return S_OK;
}

// ---------------------------------------------------------------------------------------------------
// Handles

HTHEME OpenThemeData(HWND, LPCWSTR pszClassList) {
  // Null is the answer both for a refused request and for a list with no known class; callers then
  // draw without a theme.
  if (!pszClassList || !StylesOn() || !(gThemeAppProperties.load() & STAP_ALLOW_CONTROLS)) return nullptr;
  const char16_t* First = pszClassList;
  for (;;) {
    const char16_t* Last = First;
    while (*Last && *Last != u';')
      ++Last;
    // The list is tried from left to right and the first known class wins: in "Foo;Button", an
    // unknown Foo leads on to Button.
    if (const TClass* Class = FindClass(First, Last)) {
      auto* Data = new TThemeData{Class};
      // From here the handle table holds the record; if no handle could be made, it is freed at
      // once.
      if (HTHEME H = kxhandle::Add(hkThemeData, Data)) return H;
      delete Data;
      return nullptr;
    }
    // The piece that ended at the terminator was the last one. Otherwise Last stands on a
    // semicolon and the next piece starts after it.
    if (!*Last) return nullptr;
    First = Last + 1;
  }
}

HRESULT CloseThemeData(HTHEME hTheme) {
  // The entry is taken out of the table before its record is deleted, so that a later lookup does
  // not reach freed memory. Null is refused with E_HANDLE too.
  auto* Data = hTheme ? static_cast<TThemeData*>(kxhandle::Remove(hTheme, hkThemeData)) : nullptr;
  if (!Data) return E_HANDLE;
  delete Data;
  return S_OK;
}

// ---------------------------------------------------------------------------------------------------
// Drawing

HRESULT DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                            const RECT* pClipRect) {
  TLookup L = Look(hTheme, iPartId, iStateId);
  if (L.Error != S_OK) return L.Error;
  if (!hdc || !pRect) return E_INVALIDARG;
  // An empty or inverted rectangle counts as success with nothing to draw, but only after handle,
  // part and state have been found good.
  if (pRect->right <= pRect->left || pRect->bottom <= pRect->top) return S_OK;
  TDCState Keep(hdc);
  // Narrows the clip inside the saved state, so the caller's own clipping returns when Keep goes
  // out of scope.
  if (pClipRect) IntersectClipRect(hdc, pClipRect->left, pClipRect->top, pClipRect->right, pClipRect->bottom);
  // Look has filled in state, mode and colours; the DC and rectangle must be added before the
  // part's Draw runs.
  L.D.DC = hdc;
  L.D.R = *pRect;
  L.Part->Draw(L.D);
  return S_OK;
}

HRESULT DrawThemeParentBackground(HWND, HDC, const RECT*) {
  return E_NOTIMPL;
}

HRESULT DrawThemeText(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCWSTR pszText, int cchText,
                      DWORD dwTextFlags, DWORD, const RECT* pRect) {
  const TLookup L = LookClassOrPart(hTheme, iPartId, iStateId);
  // After a failed lookup a missing rectangle is let through, so that DrawText returns the
  // lookup's error instead.
  if (L.Error == S_OK && !pRect) return E_INVALIDARG;
  RECT R = pRect ? *pRect : RECT{};
  // The rectangle is const here, so a measured result could not be handed back; the flag is
  // removed and the text is drawn.
  return DrawText(L, hdc, pszText, cchText, dwTextFlags & ~static_cast<DWORD>(DT_CALCRECT), R, L.D.C.Text);
}

HRESULT DrawThemeTextEx(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCWSTR pszText, int cchText,
                        DWORD dwTextFlags, LPRECT pRect, const DTTOPTS* pOptions) {
  const TLookup L = LookClassOrPart(hTheme, iPartId, iStateId);
  if (L.Error == S_OK && !pRect) return E_INVALIDARG;
  const DWORD Options = pOptions ? pOptions->dwFlags : 0;
  // The caller's colour replaces the part's only when the option flag says that crText is valid.
  const COLORREF Color = Options & DTT_TEXTCOLOR ? pOptions->crText : L.D.C.Text;
  RECT R = pRect ? *pRect : RECT{};
  // Measuring is governed by DTT_CALCRECT alone: DT_CALCRECT in dwTextFlags without that option is
  // dropped.
  const DWORD Flags =
      Options & DTT_CALCRECT ? dwTextFlags | DT_CALCRECT : dwTextFlags & ~static_cast<DWORD>(DT_CALCRECT);
  const HRESULT Result = DrawText(L, hdc, pszText, cchText, Flags, R, Color);
  // Success implies that pRect was given, since a null one has already led to an error.
  if (Result == S_OK && (Flags & DT_CALCRECT)) *pRect = R;
  return Result;
}

// One-pixel lines on the sides the flags name, one for the outer and one for the inner edge that uEdge
// asks for: the first in the border colour, a second in the edge highlight.
HRESULT DrawThemeEdge(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pDestRect, UINT uEdge,
                      UINT uFlags, LPRECT pContentRect) {
  const TLookup L = LookClassOrPart(hTheme, iPartId, iStateId);
  if (L.Error != S_OK) return L.Error;
  if (!hdc || !pDestRect) return E_INVALIDARG;
  // R shrinks as lines are drawn and ends as the content rectangle. With both edges, all four
  // sides and W = 1, (0, 0, 100, 20) ends as (2, 2, 98, 18).
  RECT R = *pDestRect;
  const int W = L.D.Line();
  bool First = true;
  for (const UINT Bits : {BDR_OUTER, BDR_INNER}) {
    // Each mask covers the raised and the sunken bit, so the two styles look the same.
    if (!(uEdge & Bits)) continue;
    // The colour follows the order of drawing, not the kind of edge: an inner edge on its own is
    // drawn in the border colour.
    const COLORREF Colour = First ? L.D.C.Border : L.D.C.EdgeHighlight;
    First = false;
    // The comma ties the shrinking to the same condition as the line. Each side starts from what
    // the earlier ones left, so lines do not overlap at the corners.
    if (uFlags & BF_LEFT) Fill(hdc, {R.left, R.top, R.left + W, R.bottom}, Colour), R.left += W;
    if (uFlags & BF_TOP) Fill(hdc, {R.left, R.top, R.right, R.top + W}, Colour), R.top += W;
    if (uFlags & BF_RIGHT) Fill(hdc, {R.right - W, R.top, R.right, R.bottom}, Colour), R.right -= W;
    if (uFlags & BF_BOTTOM) Fill(hdc, {R.left, R.bottom - W, R.right, R.bottom}, Colour), R.bottom -= W;
  }
  if (uFlags & BF_MIDDLE) Fill(hdc, R, L.D.C.Face);
  if (pContentRect) *pContentRect = R;
  return S_OK;
}

// ---------------------------------------------------------------------------------------------------
// Measuring and reading

HRESULT GetThemePartSize(HTHEME hTheme, HDC, int iPartId, int iStateId, LPCRECT prc, THEMESIZE eSize,
                         SIZE* psz) {
  const TLookup L = Look(hTheme, iPartId, iStateId);
  if (L.Error != S_OK) return L.Error;
  // Relies on TS_MIN and TS_DRAW being the ends of the enumeration.
  if (!psz || eSize < TS_MIN || eSize > TS_DRAW) return E_INVALIDARG;
  *psz = PartSize(*L.Part, prc, eSize);
  return S_OK;
}

HRESULT GetThemeBackgroundContentRect(HTHEME hTheme, HDC, int iPartId, int iStateId, LPCRECT pBoundingRect,
                                      LPRECT pContentRect) {
  const TLookup L = Look(hTheme, iPartId, iStateId);
  if (L.Error != S_OK) return L.Error;
  if (!pBoundingRect || !pContentRect) return E_INVALIDARG;
  // The margins are scaled to the screen DPI, while the rectangle is taken as already in device
  // pixels.
  const MARGINS M = Scaled(L.Part->Content);
  *pContentRect = {pBoundingRect->left + M.LeftWidth, pBoundingRect->top + M.TopHeight,
                   pBoundingRect->right - M.RightWidth, pBoundingRect->bottom - M.BottomHeight};
  return S_OK;
}

HRESULT GetThemeBackgroundRegion(HTHEME hTheme, HDC, int iPartId, int iStateId, LPCRECT pRect,
                                 HRGN* pRegion) {
  const TLookup L = Look(hTheme, iPartId, iStateId);
  if (L.Error != S_OK) return L.Error;
  if (!pRect || !pRegion) return E_INVALIDARG;
  const RECT& R = *pRect;
  // On success the region belongs to the caller, who must delete it.
  switch (L.Part->Outline) {
  case TOutline::Rect:
    *pRegion = CreateRectRgn(R.left, R.top, R.right, R.bottom);
    break;
  // The last two arguments are the width and height of the corner ellipse, hence twice the radius.
  case TOutline::Rounded:
    *pRegion = CreateRoundRectRgn(R.left, R.top, R.right, R.bottom, 2 * RoundRadius(), 2 * RoundRadius());
    break;
  case TOutline::Ellipse:
    *pRegion = CreateEllipticRgn(R.left, R.top, R.right, R.bottom);
    break;
  }
  return *pRegion ? S_OK : E_FAIL;
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME hTheme, int iPartId, int iStateId) {
  const TLookup L = Look(hTheme, iPartId, iStateId);
  // A rounded or elliptic part leaves its corners uncovered, so it counts as transparent even if
  // its face is solid. A failed lookup gives FALSE.
  return L.Error == S_OK && (L.Part->SeeThrough || L.Part->Outline != TOutline::Rect) ? TRUE : FALSE;
}

BOOL IsThemePartDefined(HTHEME hTheme, int iPartId, int iStateId) {
  // Tests the state as well as the part; pass state 0 to ask about the part alone.
  return Look(hTheme, iPartId, iStateId).Error == S_OK ? TRUE : FALSE;
}

HRESULT GetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor) {
  const TLookup L = Look(hTheme, iPartId, iStateId);
  if (L.Error != S_OK) return L.Error;
  if (!pColor) return E_INVALIDARG;
  // These are the colours for the given state after the part's own recolouring, the same ones that
  // drawing uses.
  const TColors& C = L.D.C;
  switch (iPropId) {
  case TMT_COLOR:
    *pColor = C.Face;
    break;
  case TMT_BORDERCOLOR:
    *pColor = C.Border;
    break;
  case TMT_FILLCOLOR:
    *pColor = C.Fill;
    break;
  case TMT_TEXTCOLOR:
    *pColor = C.Text;
    break;
  case TMT_EDGELIGHTCOLOR:
    *pColor = C.EdgeLight;
    break;
  case TMT_EDGEHIGHLIGHTCOLOR:
    *pColor = C.EdgeHighlight;
    break;
  case TMT_GRADIENTCOLOR1:
    *pColor = C.Gradient1;
    break;
  case TMT_GRADIENTCOLOR2:
    *pColor = C.Gradient2;
    break;
  default:
    return E_PROP_ID_UNSUPPORTED;
  }
  return S_OK;
}

HRESULT GetThemeInt(HTHEME hTheme, int iPartId, int iStateId, int iPropId, int* piVal) {
  const TLookup L = Look(hTheme, iPartId, iStateId);
  if (L.Error != S_OK) return L.Error;
  if (!piVal) return E_INVALIDARG;
  // The border width is the only number offered, and it is the line width DrawThemeEdge uses.
  if (iPropId != TMT_BORDERSIZE) return E_PROP_ID_UNSUPPORTED;
  *piVal = L.D.Line();
  return S_OK;
}

HRESULT GetThemeMargins(HTHEME hTheme, HDC, int iPartId, int iStateId, int iPropId, LPCRECT,
                        MARGINS* pMargins) {
  const TLookup L = Look(hTheme, iPartId, iStateId);
  if (L.Error != S_OK) return L.Error;
  if (!pMargins) return E_INVALIDARG;
  if (iPropId == TMT_CONTENTMARGINS)
    *pMargins = Scaled(L.Part->Content);
  else if (iPropId == TMT_SIZINGMARGINS)
    *pMargins = Scaled(L.Part->Sizing);
  else
    return E_PROP_ID_UNSUPPORTED;
  return S_OK;
}

// ---------------------------------------------------------------------------------------------------
// Buffered painting and composition: off.

HRESULT BufferedPaintInit() {
  return E_NOTIMPL;
}
HRESULT BufferedPaintUnInit() {
  return E_NOTIMPL;
}
HPAINTBUFFER BeginBufferedPaint(HDC, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*, HDC* phdc) {
  // Callers that ignore the null result at least find a null DC rather than an unset one.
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
  // Composition being off is a proper answer, so the call succeeds, while the calls that would act
  // on composition fail.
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
  // The result is cleared although the message is reported as not handled.
  if (plResult) *plResult = 0;
  return FALSE;
}
