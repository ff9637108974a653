// The modal automatic-scrolling mode of the middle button.
#include "platform/forms/Forms.h"
#include "platform/forms/Graphics.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControlsTracking.h"

namespace {

constexpr Integer kAnchorSize = 29; // the anchor bitmaps' size, also without a bitmap
constexpr UINT kScrollInterval = 20;
// Keeps the tick divisor 13 - Speed in the modal loop at 1 or more; a cap of 13 would make it
// divide by zero.
constexpr Integer kMaxSpeed = 12;

// With neither bar the vertical bitmap would be chosen, but the modal routine has returned by
// then.
const char16_t* AnchorBitmapName(bool AHorz, bool AVert) {
  if (AHorz && AVert) return gxFullScrollBitmapName;
  return AHorz ? gxHorScrollBitmapName : gxVerScrollBitmapName;
}

// The anchor: a top-most elliptic popup centred on the anchor point showing the bitmap with a
// one-pixel frame in the window-text colour.
HWND CreateAnchorWindow(HWND AOwner, const TPoint& AAnchor, TBitmap* ABitmap) {
  KxRegisterStdWindowClasses();
  const Integer W = ABitmap->Empty() ? kAnchorSize : ABitmap->Width();
  const Integer H = ABitmap->Empty() ? kAnchorSize : ABitmap->Height();
  HWND Wnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, u"STATIC", u"", WS_POPUP, AAnchor.X - W / 2,
                             AAnchor.Y - H / 2, W, H, AOwner, nullptr, nullptr, nullptr);
  if (!Wnd) return nullptr;
  // The window owns this region once it is set, so it is not deleted here; the frame's region
  // below is a separate one and is.
  SetWindowRgn(Wnd, CreateEllipticRgn(0, 0, W + 1, H + 1), FALSE);
  ShowWindow(Wnd, SW_SHOWNOACTIVATE);
  // The picture is drawn once, straight into the window. The modal loop keeps later paint messages
  // from the static control, which would not draw it again.
  HDC DC = GetWindowDC(Wnd);
  if (!ABitmap->Empty()) BitBlt(DC, 0, 0, W, H, ABitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
  HRGN Frame = CreateEllipticRgn(0, 0, W + 1, H + 1);
  FrameRgn(DC, Frame, GetSysColorBrush(COLOR_WINDOWTEXT), 1, 1);
  DeleteObject(Frame);
  ReleaseDC(Wnd, DC);
  return Wnd;
}

bool IsEscape(const MSG& AMsg) {
  return (AMsg.message == WM_KEYDOWN || AMsg.message == WM_KEYUP) && AMsg.wParam == VK_ESCAPE;
}

void Dispatch(const MSG& AMsg) {
  TranslateMessage(&AMsg);
  DispatchMessageW(&AMsg);
}

} // namespace

// Turns the pointer's position into a direction and a speed. A square of AAnchorWidth around the
// anchor is the dead zone, where the result is dirNone and 0. Both points must be in the same
// coordinates; the modal loop passes screen ones.
void gxGetMiddleButtonScrollDirection(const TPoint& P, const TPoint& AAnchor, Integer AAnchorWidth,
                                      bool AHorzScrollBarVisible, bool AVertScrollBarVisible,
                                      TgxDirection& ADirection, Integer& ASpeed) {
  const Integer Half = AAnchorWidth / 2;
  TRect Zone = Bounds(AAnchor.X - Half, AAnchor.Y - Half, AAnchorWidth, AAnchorWidth);
  // An axis without a scroll bar widens the dead zone to the screen's extent, so moving along that
  // axis alone does not start scrolling.
  if (!AHorzScrollBarVisible) {
    Zone.Left = 0;
    Zone.Right = GetSystemMetrics(SM_CXSCREEN);
  }
  if (!AVertScrollBarVisible) {
    Zone.Top = 0;
    Zone.Bottom = GetSystemMetrics(SM_CYSCREEN);
  }
  ADirection = dirNone;
  ASpeed = 0;
  if (Zone.Contains(P)) return;
  const Integer DX = std::abs(P.X - AAnchor.X), DY = std::abs(P.Y - AAnchor.Y);
  Integer Distance;
  // With both bars the longer distance wins and a tie goes to the vertical: 30 across and 30 down
  // gives dirDown.
  if (!AHorzScrollBarVisible || (AVertScrollBarVisible && DY >= DX)) {
    ADirection = P.Y < AAnchor.Y ? dirUp : dirDown;
    Distance = DY;
  } else {
    ADirection = P.X < AAnchor.X ? dirLeft : dirRight;
    Distance = DX;
  }
  // One step faster for every 5 pixels beyond the half width. With a width of 29, Half is 14: a
  // distance of 20 gives 6 / 5 + 1 = 2, and from 69 on the cap of 12 holds.
  ASpeed = std::min((Distance - Half) / 5 + 1, kMaxSpeed);
}

TCursor gxGetMiddleButtonScrollCursor(TgxDirection ADirection, bool AHorzScrollBarVisible,
                                      bool AVertScrollBarVisible) {
  switch (ADirection) {
  case dirLeft:
    return crgxLeftScroll;
  case dirRight:
    return crgxRightScroll;
  case dirUp:
    return crgxUpScroll;
  case dirDown:
    return crgxDownScroll;
  case dirNone:
    break;
  }
  if (AHorzScrollBarVisible && AVertScrollBarVisible) return crgxFullScroll;
  return AHorzScrollBarVisible ? crgxHorScroll : crgxVerScroll;
}

// Runs its own message loop and returns only when the mode is over. AIsScrolling is true for that
// whole time, so code called from the loop can tell that the mode is on.
void gxProcessControlScrollingOnMiddleButton(TWinControl* AControl, bool AHorzScrollBarVisible,
                                             bool AVertScrollBarVisible, bool& AIsScrolling,
                                             const TgxControlScrollProc& AScrollProc) {
  if (!AHorzScrollBarVisible && !AVertScrollBarVisible) return;
  gxControlsUnitInitialize();
  const HWND ControlWnd = AControl->Handle();
  AIsScrolling = true;
  POINT CursorPoint{};
  GetCursorPos(&CursorPoint);
  const TPoint Anchor(CursorPoint.x, CursorPoint.y);
  bool Moved = false;

  auto Bitmap = MakeOwned<TBitmap>();
  try {
    Bitmap->LoadFromResourceName(HInstance, AnchorBitmapName(AHorzScrollBarVisible, AVertScrollBarVisible));
  } catch (const Exception&) {
    // Without the bitmap the anchor is a plain framed disc of the usual size.
  }
  const Integer AnchorWidth = Bitmap->Empty() ? kAnchorSize : Bitmap->Width();
  HWND AnchorWnd = nullptr;
  UINT_PTR TimerID = 0;
  // Set up before the window, the timer and the capture exist, so that leaving at any later point,
  // also by an exception from AScrollProc, releases just what was made. The capture is given up
  // only if the control still has it.
  auto Done = Finally([&] {
    if (GetCapture() == ControlWnd) ReleaseCapture();
    if (TimerID) KillTimer(nullptr, TimerID);
    if (AnchorWnd) DestroyWindow(AnchorWnd);
    AIsScrolling = false;
  });
  AnchorWnd = CreateAnchorWindow(ControlWnd, Anchor, Bitmap.get());

  TgxDirection Direction = dirNone;
  Integer Speed = 1;
  Integer Counter = 0;
  auto ShowCursor = [&] {
    ::SetCursor(Screen->Cursors(
        gxGetMiddleButtonScrollCursor(Direction, AHorzScrollBarVisible, AVertScrollBarVisible)));
  };
  ShowCursor();
  // A timer without a window posts WM_TIMER with a null window handle and the returned identifier;
  // the loop recognises its ticks by both.
  TimerID = SetTimer(nullptr, 0, kScrollInterval, nullptr);
  SetCapture(ControlWnd);
  TPoint Last = Anchor;

  // Capture taken away by anything else ends the mode too, which is why a wait without a message
  // goes back to this test.
  while (GetCapture() == ControlWnd) {
    MSG Msg{};
    const TgxModalStep Step = gxModalStep(Msg);
    if (Step == TgxModalStep::Waited) continue;
    if (Step == TgxModalStep::Quit) break;
    // Validated instead of dispatched: the static control would paint over the picture, and an
    // area left invalid would bring the message back again and again.
    if (Msg.message == WM_PAINT && Msg.hwnd == AnchorWnd) {
      ValidateRect(AnchorWnd, nullptr);
      continue;
    }
    // The range takes in the wheel messages as well as the buttons. WM_MOUSEMOVE lies below it and
    // goes on to its own branch.
    if (Msg.message >= WM_LBUTTONDOWN && Msg.message <= WM_MOUSEHWHEEL && Msg.message != WM_MBUTTONUP)
      break; // a click ends the mode and does not reach the control
    if (IsEscape(Msg)) {
      Dispatch(Msg);
      break;
    }
    if (Msg.message == WM_TIMER && !Msg.hwnd && Msg.wParam == TimerID) {
      ++Counter;
      // Speed 12 scrolls on every tick, about 20 ms apart, and speed 1 on every 12th, about 240
      // ms. In the dead zone the callback is still called, with dirNone, so it must accept that
      // value.
      if (Counter % (13 - Speed) == 0) AScrollProc(Direction);
    } else if (Msg.message == WM_MOUSEMOVE) {
      // The message holds client coordinates of its window, while the anchor is a screen point.
      // The macros keep the sign, which matters left of or above the window.
      POINT P{GET_X_LPARAM(Msg.lParam), GET_Y_LPARAM(Msg.lParam)};
      ClientToScreen(Msg.hwnd, &P);
      // Windows also sends move messages when the pointer has not moved; those change nothing
      // here.
      if (P.x != Last.X || P.y != Last.Y) {
        Last = TPoint(P.x, P.y);
        gxGetMiddleButtonScrollDirection(Last, Anchor, AnchorWidth, AHorzScrollBarVisible,
                                         AVertScrollBarVisible, Direction, Speed);
        // Stays set once the pointer has left the dead zone, even if it returns, so the next
        // release of the middle button ends the mode.
        Moved |= Direction != dirNone;
        ShowCursor();
      }
    } else if (Msg.message == WM_MBUTTONUP && Moved) {
      Dispatch(Msg);
      break; // released after scrolling: the mode ends; a release in place keeps it for the next click
    }
    Dispatch(Msg);
  }
}
