// System colours of the classic profile, system metrics, device capabilities and the screen settings.
#include <atomic>
#include <cstdlib>

#include "platform/gdi/GdiInternal.h"

namespace {

// Answers queries about system colours, metrics and device capabilities from a few file-level
// settings. The table below is indexed by the COLOR_ constants, so its order is fixed, and a brush
// cached for each entry must change along with it, which KxStoreSysColor does. Sizes given for 96
// dpi pass through ScreenScaled, which takes the dpi from KxScreenDpi. Metrics are worked out on
// each call, so a changed dpi or screen size shows in the next query.
COLORREF kSysColors[31] = {
    RGB(212, 208, 200), // COLOR_SCROLLBAR
    RGB(58, 110, 165),  // COLOR_BACKGROUND
    RGB(10, 36, 106),   // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(212, 208, 200), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(212, 208, 200), // COLOR_ACTIVEBORDER
    RGB(212, 208, 200), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(10, 36, 106),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(212, 208, 200), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),    // COLOR_3DDKSHADOW
    RGB(212, 208, 200), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(181, 181, 181), // 25: unused
    RGB(0, 0, 128),     // COLOR_HOTLIGHT
    RGB(166, 202, 240), // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192), // COLOR_GRADIENTINACTIVECAPTION
    RGB(49, 106, 197),  // COLOR_MENUHILIGHT
    RGB(236, 233, 216), // COLOR_MENUBAR
};

// Zero means not decided yet; KxScreenDpi settles it on first use.
int g_dpi = 0;
int g_screenW = 1920, g_screenH = 1080;
std::atomic<int> g_bitsPerPixel{32};
SIZE (*g_screenSource)() = nullptr;

// The display's size when a display back end answers one, else the configured size.
SIZE ScreenSize() {
  if (g_screenSource) {
    SIZE s = g_screenSource();
    // A source that cannot answer yet may return a zero size; the configured one is used then.
    if (s.cx > 0 && s.cy > 0) return s;
  }
  return SIZE{g_screenW, g_screenH};
}

} // namespace

using namespace kxgdi;

// Adding 48, half of 96, rounds to the nearest pixel for positive sizes: 19 at 120 dpi is (2280 +
// 48) / 96 = 24, where the exact value is 23.75.
int kxgdi::ScreenScaled(int AtDpi96) {
  return (AtDpi96 * KxScreenDpi() + 48) / 96;
}

// An index out of range gives 0, which is also the value of black, so the result alone does not
// show the error.
DWORD GetSysColor(int i) {
  return (i >= 0 && i < 31) ? kSysColors[i] : 0;
}

HBRUSH GetSysColorBrush(int i) {
  static HBRUSH brushes[31] = {};
  static std::once_flag once;
  if (i < 0 || i >= 31) return nullptr;
  // The brushes are made together on the first valid request, from the colours the table holds at
  // that moment. Later calls return the same handles, so callers share them.
  std::call_once(once, [] {
    for (int k = 0; k < 31; ++k) {
      brushes[k] = CreateSolidBrush(kSysColors[k]);
      Brush* b = As<Brush>(brushes[k], OBJ_BRUSH);
      b->stock = true;
      b->sysIndex = k;
    }
  });
  return brushes[i];
}

BOOL KxStoreSysColor(int i, COLORREF color) {
  if (i < 0 || i >= 31) return FALSE;
  HBRUSH brush = GetSysColorBrush(i); // made first, so the table's change reaches it below
  // Clears the top byte, leaving the three colour bytes. The brush below is recoloured in place,
  // so handles given out earlier show the new colour.
  kSysColors[i] = color & 0x00FFFFFF;
  As<Brush>(brush, OBJ_BRUSH)->color = kSysColors[i];
  return TRUE;
}

void KxSetScreenBitsPerPixel(int bits) {
  g_bitsPerPixel = bits > 0 ? bits : 32;
}

// A value of zero or less stores 96 and not 0, so KxScreenDpi does not go back to the environment
// after this call.
void KxSetScreenDpi(int dpi) {
  g_dpi = dpi > 0 ? dpi : 96;
}

int KxScreenDpi() {
  if (g_dpi == 0) {
    // Read only while no dpi is set. A missing, non-numeric or negative value ends up as 96, and
    // the result is kept, so later changes to the variable have no effect.
    const char* env = std::getenv("KAVRIN_DPI");
    int v = env ? std::atoi(env) : 0;
    g_dpi = v > 0 ? v : 96;
  }
  return g_dpi;
}

void KxSetScreenSize(int w, int h) {
  // Both sizes must be positive, or neither is changed.
  if (w > 0 && h > 0) g_screenW = w, g_screenH = h;
}

// Passing null returns ScreenSize to the configured size.
void KxSetScreenSizeSource(SIZE (*Source)()) {
  g_screenSource = Source;
}

// Bars, icons and captions scale with the dpi, while borders, frames, edges and the drag and
// double-click distances are fixed pixel counts. Unknown indexes give 0, the same as a metric that
// is really zero.
int GetSystemMetrics(int i) {
  switch (i) {
  case SM_CXSCREEN:
  case SM_CXFULLSCREEN:
  case SM_CXVIRTUALSCREEN:
    return ScreenSize().cx;
  case SM_CYSCREEN:
  case SM_CYVIRTUALSCREEN:
    return ScreenSize().cy;
  case SM_CYFULLSCREEN:
    return ScreenSize().cy - ScreenScaled(18);
  case SM_CXVSCROLL:
  case SM_CYHSCROLL:
  case SM_CYVSCROLL:
  case SM_CXHSCROLL:
  case SM_CYVTHUMB:
  case SM_CXHTHUMB:
    return ScreenScaled(16);
  case SM_CYCAPTION:
    return ScreenScaled(19);
  case SM_CXBORDER:
  case SM_CYBORDER:
  case SM_CXFOCUSBORDER:
  case SM_CYFOCUSBORDER:
    return 1;
  case SM_CXDLGFRAME:
  case SM_CYDLGFRAME:
    return 3;
  case SM_CXFRAME:
  case SM_CYFRAME:
    return 4;
  case SM_CXEDGE:
  case SM_CYEDGE:
    return 2;
  case SM_CXICON:
  case SM_CYICON:
  case SM_CXCURSOR:
  case SM_CYCURSOR:
    return ScreenScaled(32);
  case SM_CXSMICON:
  case SM_CYSMICON:
    return ScreenScaled(16);
  case SM_CYMENU:
    return ScreenScaled(19);
  case SM_CXMIN:
    return ScreenScaled(112);
  case SM_CYMIN:
    return ScreenScaled(27);
  case SM_CXSIZE:
  case SM_CYSIZE:
    return ScreenScaled(18);
  case SM_CYSMCAPTION:
    return ScreenScaled(15);
  case SM_CXSMSIZE:
  case SM_CYSMSIZE:
    return ScreenScaled(12);
  case SM_CXMENUSIZE:
  case SM_CYMENUSIZE:
    return ScreenScaled(18);
  case SM_CXDOUBLECLK:
  case SM_CYDOUBLECLK:
  case SM_CXDRAG:
  case SM_CYDRAG:
    return 4;
  case SM_CXMENUCHECK:
  case SM_CYMENUCHECK:
    return ScreenScaled(13);
  case SM_CMONITORS:
    return 1;
  case SM_CXPADDEDBORDER:
    return 0;
  default:
    return 0;
  }
}

int GetDeviceCaps(HDC hdc, int index) {
  if (!AsDc(hdc)) return 0;
  int dpi = KxScreenDpi();
  switch (index) {
  case HORZRES:
  case DESKTOPHORZRES:
    return g_screenW;
  case VERTRES:
  case DESKTOPVERTRES:
    return g_screenH;
  case HORZSIZE:
    // Pixels to millimetres at 25.4 mm per inch, with both sides multiplied by ten to stay in
    // integers: 1920 * 254 / (96 * 10) = 508. The fraction is cut off, so 1080 rows give 285 and
    // not 285.75.
    return g_screenW * 254 / (dpi * 10);
  case VERTSIZE:
    return g_screenH * 254 / (dpi * 10);
  case BITSPIXEL:
    return g_bitsPerPixel.load();
  case PLANES:
    return 1;
  case NUMCOLORS:
    return -1;
  case LOGPIXELSX:
  case LOGPIXELSY:
    return dpi;
  case SIZEPALETTE:
    return 0;
  case VREFRESH:
    return 60;
  case RASTERCAPS:
    return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP;
  case SHADEBLENDCAPS:
    return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
  default:
    return 0;
  }
}
