// System parameters, the monitor, setting-change broadcasts and the detection of wall-clock jumps.
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/window/WindowInternal.h"
#include "platform/window/backend/WindowBackend.h"

namespace {

// Answers questions about system parameters, the work area and the monitor, partly from fixed
// values and partly from settings kept in gParams. Setters in SystemParametersInfoW write gParams
// under the Guard, and getters and WorkArea read it back, falling back to computed defaults until
// something is set. The menu and message fonts are built from those metrics, so stored metrics
// reach them. The monitor functions present one monitor, named by this handle, that covers the
// backend's whole screen. KxCheckTimeChange stands apart: it compares clocks between calls and
// broadcasts when the wall clock has jumped.
HMONITOR const kMonitor = reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(0x12340001));

// The settings that can change at run time. The two Set flags tell whether the field after them
// holds a caller's value; while one is false, the value is computed anew on each request.
struct Params {
  bool workAreaSet = false;
  RECT workArea{};
  bool metricsSet = false;
  NONCLIENTMETRICSW metrics{};
  BOOL dropShadow = TRUE;
  BOOL tooltipAnimation = FALSE;
  BOOL tooltipFade = FALSE;
};
Params gParams;

RECT ScreenRectNow() {
  SIZE s = kxwin::Backend().ScreenSize();
  return {0, 0, s.cx, s.cy};
}

// A stored area wins outright, so the task-bar height has no effect until SPI_SETWORKAREA with a
// null pointer clears it.
RECT WorkArea() {
  kxwin::Guard g;
  if (gParams.workAreaSet) return gParams.workArea;
  RECT r = ScreenRectNow();
  r.bottom -= kxwin::S().taskBar;
  return r;
}

// Rounds to nearest with halves away from zero, for positive c: 9 * 100 / 72 is 12.5 and gives
// (900 + 36) / 72 = 13. The product is taken in 64 bits so that it cannot overflow.
int MulDivRound(int a, int b, int c) {
  long long v = static_cast<long long>(a) * b;
  return static_cast<int>(v >= 0 ? (v + c / 2) / c : (v - c / 2) / c);
}

void DefaultFont(LOGFONTW& lf, bool bold = false) {
  // Clearing the whole structure also zeroes the bytes after the face name, which FontFor's byte
  // comparison needs to recognise equal fonts.
  lf = LOGFONTW{};
  // A negative height asks for the character height rather than the cell height. Nine points at 96
  // DPI give -12, at 120 DPI -15.
  lf.lfHeight = -MulDivRound(9, KxScreenDpi(), 72);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  const char16_t face[] = u"Segoe UI";
  std::memcpy(lf.lfFaceName, face, sizeof face);
}

NONCLIENTMETRICSW DefaultMetrics() {
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  m.iBorderWidth = 1;
  m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
  m.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
  DefaultFont(m.lfCaptionFont, true);
  m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
  m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
  DefaultFont(m.lfSmCaptionFont, true);
  m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
  m.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
  DefaultFont(m.lfMenuFont);
  DefaultFont(m.lfStatusFont);
  DefaultFont(m.lfMessageFont);
  m.iPaddedBorderWidth = 0;
  return m;
}

// Copies exactly sizeof(T) bytes, so T must be the type the caller's buffer has for that action;
// this is why calls with plain numbers name it. A null buffer gives FALSE and leaves the last
// error alone.
template <class T> BOOL Put(PVOID p, T v) {
  if (!p) return FALSE;
  std::memcpy(p, &v, sizeof v);
  return TRUE;
}

} // namespace

namespace kxwin {

namespace {
// One font for each distinct description asked for, kept for the process's life: the fonts follow the
// screen DPI and the non-client metrics, and there are only a few of them.
HFONT FontFor(const LOGFONTW& lf) {
  // The lock covers both search and creation, so two threads asking for the same new font cannot
  // make it twice. The handles are shared by later callers, who must not delete them.
  static std::mutex m;
  static std::vector<std::pair<LOGFONTW, HFONT>> made;
  std::lock_guard<std::mutex> lk(m);
  for (const auto& [known, font] : made)
    if (std::memcmp(&known, &lf, sizeof lf) == 0) return font;
  made.emplace_back(lf, CreateFontIndirectW(&lf));
  return made.back().second;
}

// Goes through SystemParametersInfoW rather than DefaultMetrics, so that metrics stored by a
// caller are honoured. cbSize must be filled in first or the request is refused.
HFONT MetricsFont(LOGFONTW NONCLIENTMETRICSW::*which) {
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
  return FontFor(m.*which);
}
} // namespace

int Scaled(int AtDpi96) {
  return MulDivRound(AtDpi96, KxScreenDpi(), 96);
}

// At 96 DPI the stock object itself is returned. Otherwise its description is read, its height
// scaled with the sign kept (-13 at 120 DPI becomes -16), and the font comes from FontFor's shared
// list.
HFONT ScaledStockFont(int Stock) {
  HGDIOBJ stock = GetStockObject(Stock);
  if (KxScreenDpi() == 96) return static_cast<HFONT>(stock);
  LOGFONTW lf{};
  GetObjectW(stock, sizeof lf, &lf);
  lf.lfHeight = Scaled(lf.lfHeight);
  return FontFor(lf);
}

HFONT MenuFont() {
  return MetricsFont(&NONCLIENTMETRICSW::lfMenuFont);
}

HFONT MessageFont() {
  return MetricsFont(&NONCLIENTMETRICSW::lfMessageFont);
}

} // namespace kxwin

using namespace kxwin;

// Only changes the default that WorkArea computes; no setting-change message is sent from here.
void KxSetTaskBarHeight(int height) {
  Guard g;
  S().taskBar = height < 0 ? 0 : height;
}

// Getters copy a value out, setters store one and mark it changed; an unknown action fails with
// ERROR_INVALID_PARAMETER. Of winIni only SPIF_SENDCHANGE is looked at, and stored values last no
// longer than the process.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, PVOID pv, UINT winIni) {
  BOOL ok = TRUE;
  bool changed = false;
  switch (action) {
  case SPI_GETWORKAREA:
    ok = Put(pv, WorkArea());
    break;
  case SPI_SETWORKAREA: {
    Guard g;
    if (pv) {
      std::memcpy(&gParams.workArea, pv, sizeof(RECT));
      gParams.workAreaSet = true;
    } else {
      gParams.workAreaSet = false;
    }
    changed = true;
    break;
  }
  case SPI_GETNONCLIENTMETRICS: {
    auto* m = static_cast<NONCLIENTMETRICSW*>(pv);
    // Two layouts are accepted: the full structure and the older one that lacks the final int,
    // iPaddedBorderWidth.
    if (!m ||
        (m->cbSize != sizeof(NONCLIENTMETRICSW) && m->cbSize != sizeof(NONCLIENTMETRICSW) - sizeof(int))) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    UINT size = m->cbSize;
    NONCLIENTMETRICSW v;
    {
      Guard g;
      v = gParams.metricsSet ? gParams.metrics : DefaultMetrics();
    }
    // Only as many bytes as the caller declared are written. The copy overwrites cbSize with the
    // full size, so the caller's own value is put back.
    std::memcpy(m, &v, size);
    m->cbSize = size;
    break;
  }
  case SPI_SETNONCLIENTMETRICS: {
    auto* m = static_cast<NONCLIENTMETRICSW*>(pv);
    if (!m) return FALSE;
    Guard g;
    // Starting from the defaults gives a sensible value to fields beyond a shorter caller's
    // cbSize, while the minimum below keeps a larger one from overrunning the stored structure.
    gParams.metrics = DefaultMetrics();
    std::memcpy(&gParams.metrics, m, std::min<std::size_t>(m->cbSize, sizeof(NONCLIENTMETRICSW)));
    gParams.metrics.cbSize = sizeof(NONCLIENTMETRICSW);
    gParams.metricsSet = true;
    changed = true;
    break;
  }
  case SPI_GETICONTITLELOGFONT: {
    LOGFONTW lf;
    DefaultFont(lf);
    ok = Put(pv, lf);
    break;
  }
  case SPI_GETWHEELSCROLLLINES:
    ok = Put<UINT>(pv, 3);
    break;
  case SPI_GETWHEELSCROLLCHARS:
    ok = Put<UINT>(pv, 3);
    break;
  case SPI_GETDRAGFULLWINDOWS:
    ok = Put<BOOL>(pv, TRUE);
    break;
  case SPI_GETHIGHCONTRAST: {
    auto* hc = static_cast<HIGHCONTRASTW*>(pv);
    if (!hc) return FALSE;
    hc->dwFlags = 0;
    hc->lpszDefaultScheme = nullptr;
    break;
  }
  case SPI_GETANIMATION: {
    auto* ai = static_cast<ANIMATIONINFO*>(pv);
    if (!ai) return FALSE;
    ai->iMinAnimate = 0;
    break;
  }
  case SPI_GETDROPSHADOW: {
    Guard g;
    ok = Put<BOOL>(pv, gParams.dropShadow);
    break;
  }
  case SPI_SETDROPSHADOW: {
    Guard g;
    // The new state travels in the pointer itself: any non-null value means on, and nothing is
    // read through it. The two tooltip setters work alike.
    gParams.dropShadow = pv != nullptr;
    changed = true;
    break;
  }
  case SPI_GETTOOLTIPANIMATION: {
    Guard g;
    ok = Put<BOOL>(pv, gParams.tooltipAnimation);
    break;
  }
  case SPI_SETTOOLTIPANIMATION: {
    Guard g;
    gParams.tooltipAnimation = pv != nullptr;
    changed = true;
    break;
  }
  case SPI_GETTOOLTIPFADE: {
    Guard g;
    ok = Put<BOOL>(pv, gParams.tooltipFade);
    break;
  }
  case SPI_SETTOOLTIPFADE: {
    Guard g;
    gParams.tooltipFade = pv != nullptr;
    changed = true;
    break;
  }
  case SPI_GETMENUANIMATION:
  case SPI_GETCOMBOBOXANIMATION:
  case SPI_GETLISTBOXSMOOTHSCROLLING:
  case SPI_GETMENUFADE:
  case SPI_GETSELECTIONFADE:
  case SPI_GETCURSORSHADOW:
  case SPI_GETCLIENTAREAANIMATION:
  case SPI_GETFLATMENU:
  case SPI_GETKEYBOARDCUES:
  case SPI_GETHOTTRACKING:
  case SPI_GETSCREENREADER:
  case SPI_GETKEYBOARDPREF:
  case SPI_GETACTIVEWINDOWTRACKING:
    ok = Put<BOOL>(pv, FALSE);
    break;
  case SPI_GETGRADIENTCAPTIONS:
  case SPI_GETUIEFFECTS:
  case SPI_GETFONTSMOOTHING:
    ok = Put<BOOL>(pv, TRUE);
    break;
  case SPI_GETFONTSMOOTHINGTYPE:
    ok = Put<UINT>(pv, 1);
    break;
  case SPI_GETMOUSEHOVERWIDTH:
  case SPI_GETMOUSEHOVERHEIGHT:
    ok = Put<UINT>(pv, 4);
    break;
  case SPI_GETMOUSEHOVERTIME:
    ok = Put<UINT>(pv, 400);
    break;
  case SPI_GETMENUSHOWDELAY:
    ok = Put<DWORD>(pv, 400);
    break;
  case SPI_GETKEYBOARDSPEED:
    ok = Put<DWORD>(pv, 31);
    break;
  case SPI_GETKEYBOARDDELAY:
    ok = Put<int>(pv, 1);
    break;
  case SPI_GETFOCUSBORDERWIDTH:
  case SPI_GETFOCUSBORDERHEIGHT:
  case SPI_GETCARETWIDTH:
    ok = Put<UINT>(pv, 1);
    break;
  case SPI_GETBORDER:
    ok = Put<int>(pv, 1);
    break;
  case SPI_GETBEEP:
    ok = Put<BOOL>(pv, FALSE);
    break;
  case SPI_GETSCREENSAVETIMEOUT:
    ok = Put<int>(pv, 0);
    break;
  // The answer is a keyboard layout handle, so the caller's buffer must be pointer-sized.
  case SPI_GETDEFAULTINPUTLANG:
    ok = Put<void*>(pv, reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x04090409)));
    break;
  default:
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  (void)uiParam;
  // Sent after the switch, when the setters' Guards have gone out of scope, because SendMessageW
  // waits for the receivers and they may well query the new value.
  if (ok && changed && (winIni & SPIF_SENDCHANGE)) SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, action, 0);
  return ok;
}

HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
  RECT r = ScreenRectNow();
  // With one monitor, nearest and primary mean the same, so only MONITOR_DEFAULTTONULL can lead to
  // null. PtInRect leaves out the right and bottom edges: x = 1920 is off a screen 1920 wide.
  if (PtInRect(&r, pt) || flags != MONITOR_DEFAULTTONULL) return kMonitor;
  return nullptr;
}

HMONITOR MonitorFromRect(LPCRECT rc, DWORD flags) {
  if (!rc) return nullptr;
  RECT r = ScreenRectNow(), i;
  if (IntersectRect(&i, &r, rc) || flags != MONITOR_DEFAULTTONULL) return kMonitor;
  return nullptr;
}

HMONITOR MonitorFromWindow(HWND h, DWORD flags) {
  RECT r;
  // A window without a rectangle still yields the monitor unless the caller asked for null.
  if (!GetWindowRect(h, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : kMonitor;
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR m, MONITORINFO* mi) {
  if (m != kMonitor || !mi || (mi->cbSize != sizeof(MONITORINFO) && mi->cbSize != sizeof(MONITORINFOEXW)))
    return FALSE;
  mi->rcMonitor = ScreenRectNow();
  mi->rcWork = WorkArea();
  mi->dwFlags = MONITORINFOF_PRIMARY;
  // cbSize is the only sign that the caller passed the larger structure, so the device name is
  // written in that case alone.
  if (mi->cbSize == sizeof(MONITORINFOEXW)) {
    const char16_t name[] = u"\\\\.\\DISPLAY1";
    std::memcpy(static_cast<MONITORINFOEXW*>(mi)->szDevice, name, sizeof name);
  }
  return TRUE;
}

BOOL EnumDisplayMonitors(HDC, LPCRECT clip, MONITORENUMPROC fn, LPARAM data) {
  if (!fn) return FALSE;
  RECT r = ScreenRectNow();
  // The callback receives the part of the screen inside the clip. A clip wholly off the screen is
  // still a success, just without a call.
  if (clip && !IntersectRect(&r, &r, clip)) return TRUE;
  fn(kMonitor, nullptr, &r, data);
  return TRUE;
}

// Wall time minus monotonic time stays constant until someone sets the wall clock. The first call
// only records this offset; later ones report a change of more than a second either way.
BOOL KxCheckTimeChange() {
  static std::mutex m;
  static bool known = false;
  static Int64 offset = 0;
  Int64 now = Clock().UnixMicros() - Clock().MonotonicMicros();
  bool jumped;
  {
    std::lock_guard<std::mutex> lk(m);
    jumped = known && (now - offset > 1000000 || offset - now > 1000000);
    known = true;
    // Stored on each call, so slow drift never adds up: two successive shifts of 0.6 s, each seen
    // by its own call, report nothing.
    offset = now;
  }
  // Sent outside the lock and without waiting for windows of other threads.
  if (jumped) SendNotifyMessageW(HWND_BROADCAST, WM_TIMECHANGE, 0, 0);
  return jumped ? TRUE : FALSE;
}
