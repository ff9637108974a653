// The toolbar window's frame: the floating window's sizing, its place on the screen and its track sizes.
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarToolbar.h"

namespace {

// A floating toolbar's top never goes above this (screen coordinates).
constexpr Integer MinFloatingTop = -15;
// The edge WM_SIZING names.
constexpr WPARAM SizingLeft = 1, SizingRight = 2, SizingTop = 3, SizingBottom = 6;

bool IntersectsAnyWorkArea(const RECT& R) {
  struct Search {
    RECT R;
    bool Found = false;
  } S{R};
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR AMonitor, HDC, LPRECT, LPARAM AData) -> BOOL {
        auto* Self = reinterpret_cast<Search*>(AData);
        MONITORINFO Info{};
        Info.cbSize = sizeof(Info);
        RECT Common;
        if (GetMonitorInfoW(AMonitor, &Info) && IntersectRect(&Common, &Info.rcWork, &Self->R)) {
          Self->Found = true;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&S));
  return S.Found;
}

} // namespace

void TkxBarControl::WMSizing(TMessage& Message) {
  InheritedMessage(TkxBarControl::StaticClass(), Message);
  if (!Floating()) return;
  auto* R = reinterpret_cast<RECT*>(Message.LParam);
  const Integer NCX = Width() - ClientWidth(), NCY = Height() - ClientHeight();
  TSize Size{};
  switch (Message.WParam) {
  case SizingLeft:
  case SizingRight:
    GetSizeForWidth(dsNone, R->right - R->left - NCX, Size);
    if (Message.WParam == SizingLeft)
      R->left = R->right - (Size.cx + NCX);
    else
      R->right = R->left + Size.cx + NCX;
    R->bottom = R->top + Size.cy + NCY;
    break;
  case SizingTop:
  case SizingBottom:
    GetSizeForHeight(dsNone, R->bottom - R->top - NCY, Size, false);
    if (Message.WParam == SizingTop)
      R->top = R->bottom - (Size.cy + NCY);
    else
      R->bottom = R->top + Size.cy + NCY;
    R->right = R->left + Size.cx + NCX;
    break;
  default:
    GetWindowRect(Handle(), R);
    break;
  }
  if (R->top < MinFloatingTop) OffsetRect(R, 0, MinFloatingTop - R->top);
  Message.Result = 1;
}

void TkxBarControl::WMWindowPosChanging(TMessage& Message) {
  InheritedMessage(TkxBarControl::StaticClass(), Message);
  auto* WP = reinterpret_cast<WINDOWPOS*>(Message.LParam);
  if (!Floating() || !HandleAllocated() || (WP->flags & SWP_NOMOVE && WP->flags & SWP_NOSIZE)) return;
  RECT Current;
  GetWindowRect(Handle(), &Current);
  const Integer X = WP->flags & SWP_NOMOVE ? Current.left : WP->x;
  const Integer Y = WP->flags & SWP_NOMOVE ? Current.top : WP->y;
  const Integer W = WP->flags & SWP_NOSIZE ? Current.right - Current.left : WP->cx;
  const Integer H = WP->flags & SWP_NOSIZE ? Current.bottom - Current.top : WP->cy;
  const RECT R{X, Y, X + W, Y + H};
  if (IntersectsAnyWorkArea(R)) return;
  POINT Cursor;
  GetCursorPos(&Cursor);
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  if (!GetMonitorInfoW(MonitorFromPoint(Cursor, MONITOR_DEFAULTTONEAREST), &Info)) return;
  const RECT& Work = Info.rcWork;
  // Each axis is brought back on its own: a window off a corner of the work area gets both corrections.
  Integer NewX = X, NewY = Y;
  if (R.right <= Work.left) NewX = Work.left;
  if (R.left >= Work.right) NewX = Work.right - W;
  if (R.bottom <= Work.top) NewY = Work.top;
  if (R.top >= Work.bottom) NewY = Work.bottom - H;
  WP->x = NewX;
  WP->y = NewY;
  WP->flags &= ~static_cast<UINT>(SWP_NOMOVE);
}

void TkxBarControl::WMGetMinMaxInfo(TMessage& Message) {
  InheritedMessage(TkxBarControl::StaticClass(), Message);
  if (!Floating()) return;
  auto* Info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
  Info->ptMinTrackSize = POINT{10, 10};
  Info->ptMaxTrackSize = POINT{30000, 30000};
  Info->ptMaxSize = POINT{30000, 30000};
  Info->ptMaxPosition = POINT{30000, 30000};
}
