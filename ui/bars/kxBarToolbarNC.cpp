// The toolbar window's frame: the floating window's sizing, its place on the screen and its track sizes.
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxControls.h"

namespace {

// A floating toolbar's top never goes above this (screen coordinates).
constexpr Integer MinFloatingTop = -15;
// The edge WM_SIZING names.
constexpr WPARAM SizingLeft = 1, SizingRight = 2, SizingTop = 3, SizingBottom = 6;

// Work areas exclude the taskbar, so a window lying wholly behind it counts as off screen. An
// empty rectangle intersects nothing and gives false.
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
          // FALSE ends the enumeration at the first hit. The answer travels in Found, not in the
          // result of EnumDisplayMonitors.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&S));
  return S.Found;
}

} // namespace

// While the user drags one side, the layout picks the content size that fits it, and the window's
// rectangle is rewritten around that size with the frame added back.
void TkxBarControl::WMSizing(TMessage& Message) {
  InheritedMessage(TkxBarControl::StaticClass(), Message);
  if (!Floating()) return;
  auto* R = reinterpret_cast<RECT*>(Message.LParam);
  const Integer NCX = Width() - ClientWidth(), NCY = Height() - ClientHeight();
  TSize Size{};
  switch (Message.WParam) {
  case SizingLeft:
  case SizingRight:
    // With a frame of 6 and a dragged width of 206, the layout is asked for 200. If it settles on
    // 180, the window becomes 186 wide, and the edge opposite the dragged one stays in place.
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
    // Other edges, such as the corners, put the present window rectangle back, so dragging them
    // changes nothing.
    GetWindowRect(Handle(), R);
    break;
  }
  // The whole rectangle moves rather than being cut, which keeps its height: a top of -20 moves
  // everything down by 5.
  if (R->top < MinFloatingTop) OffsetRect(R, 0, MinFloatingTop - R->top);
  Message.Result = 1;
}

void TkxBarControl::WMWindowPosChanging(TMessage& Message) {
  InheritedMessage(TkxBarControl::StaticClass(), Message);
  auto* WP = reinterpret_cast<WINDOWPOS*>(Message.LParam);
  if (!Floating() || !HandleAllocated() || (WP->flags & SWP_NOMOVE && WP->flags & SWP_NOSIZE)) return;
  RECT Current;
  GetWindowRect(Handle(), &Current);
  // Windows ignores the coordinates or sizes a flag switches off, so those are taken from the
  // window as it stands.
  const Integer X = WP->flags & SWP_NOMOVE ? Current.left : WP->x;
  const Integer Y = WP->flags & SWP_NOMOVE ? Current.top : WP->y;
  const Integer W = WP->flags & SWP_NOSIZE ? Current.right - Current.left : WP->cx;
  const Integer H = WP->flags & SWP_NOSIZE ? Current.bottom - Current.top : WP->cy;
  const RECT R{X, Y, X + W, Y + H};
  // One visible corner is enough to leave the requested place alone.
  if (IntersectsAnyWorkArea(R)) return;
  POINT Cursor;
  GetCursorPos(&Cursor);
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  // The window comes back to the monitor nearest the cursor, which need not be the one nearest the
  // window.
  if (!GetMonitorInfoW(MonitorFromPoint(Cursor, MONITOR_DEFAULTTONEAREST), &Info)) return;
  const RECT& Work = Info.rcWork;
  // Each axis is brought back on its own: a window off a corner of the work area gets both corrections.
  Integer NewX = X, NewY = Y;
  // With a work area of 0 to 1920 and a width of 200, a left edge asked for at 1950 becomes 1720.
  // An axis that still overlaps the work area keeps its value.
  if (R.right <= Work.left) NewX = Work.left;
  if (R.left >= Work.right) NewX = Work.right - W;
  if (R.bottom <= Work.top) NewY = Work.top;
  if (R.top >= Work.bottom) NewY = Work.bottom - H;
  WP->x = NewX;
  WP->y = NewY;
  // With this flag left on, as in a request that only changes the size, Windows would ignore the
  // corrected position.
  WP->flags &= ~static_cast<UINT>(SWP_NOMOVE);
}

void TkxBarControl::WMGetMinMaxInfo(TMessage& Message) {
  InheritedMessage(TkxBarControl::StaticClass(), Message);
  if (!Floating()) return;
  auto* Info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
  // These limits replace the system's own, so the layout in WMSizing decides how small or large a
  // floating toolbar gets.
  Info->ptMinTrackSize = POINT{10, 10};
  Info->ptMaxTrackSize = POINT{30000, 30000};
  Info->ptMaxSize = POINT{30000, 30000};
  Info->ptMaxPosition = POINT{30000, 30000};
}

// ---------------------------------------------------------------------------------------------------
// Hit test

namespace {

// The window's rectangle at the origin, and its client area in window coordinates.
TRect WindowBounds(HWND AWnd) {
  RECT R;
  GetWindowRect(AWnd, &R);
  return TRect{0, 0, R.right - R.left, R.bottom - R.top};
}

// GetClientRect starts at the origin, so its right and bottom are the client's width and height.
// They are shifted by the distance from the window's corner to the client's.
TRect ClientBoundsInWindow(HWND AWnd) {
  RECT W, C;
  GetWindowRect(AWnd, &W);
  GetClientRect(AWnd, &C);
  POINT O{0, 0};
  ClientToScreen(AWnd, &O);
  const Integer X = O.x - W.left, Y = O.y - W.top;
  return TRect{X, Y, X + C.right, Y + C.bottom};
}

} // namespace

// Windows is mostly told HTCLIENT, while FHitTest records what the place stands for, such as
// HTCAPTION for a spot the toolbar can be dragged by. The two answers differ on purpose and must
// be set together.
void TkxBarControl::WMNCHitTest(TMessage& Message) {
  InheritedMessage(TkxBarControl::StaticClass(), Message);
  if (GetBehaviorOptions().Contains(bboUnmoved)) return;
  // The macros keep the sign. Monitors left of or above the primary one have negative screen
  // coordinates.
  const TPoint Screen{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  const TPoint P = ScreenToClient(Screen);
  TkxBarItemControl* C = ItemAtPos(P);
  // While customizing, an item takes the mouse on its whole area. Otherwise its hot part decides.
  const bool ItemWantsMouse = C && (IsCustomizing() || C->HotPartWantMouse());
  const LRESULT Default = Message.Result;
  if (!Floating()) {
    FHitTest = 0;
    if (Default == HTCLIENT && ItemWantsMouse) {
      FHitTest = HTCLIENT;
      return;
    }
    // The frame a docked toolbar draws itself (its grip, its border) is no border of the window's own.
    if (Default == HTCLIENT || Default == HTNOWHERE || Default == HTBORDER) {
      // A negative client coordinate along the toolbar lies in the frame before the content, where
      // no item, button or mark can claim the point.
      const bool Before = IsRealVertical() ? P.Y < 0 : P.X < 0;
      if (!Before && (ItemWantsMouse || MouseAboveMDIButtons(P) || (MarkExists() && MouseOnMark(P)))) return;
      RECT WR;
      GetWindowRect(Handle(), &WR);
      if (FHasSizeGrip && SizeGripRect().Contains(TPoint{Screen.X - WR.left, Screen.Y - WR.top})) {
        Message.Result = HTBOTTOMRIGHT;
        FHitTest = HTBOTTOMRIGHT;
        return;
      }
      Message.Result = HTCLIENT;
      FHitTest = HTCAPTION;
      return;
    }
    FHitTest = static_cast<Integer>(Default);
    Message.Result = HTCLIENT;
    return;
  }
  const TRect Window = WindowBounds(Handle());
  const TRect Client = ClientBoundsInWindow(Handle());
  RECT WR;
  GetWindowRect(Handle(), &WR);
  const TPoint W{Screen.X - WR.left, Screen.Y - WR.top};
  // A point outside the window keeps the inherited answer, since none of the border tests below
  // would mean anything for it.
  if (!Window.Contains(W)) {
    FHitTest = static_cast<Integer>(Default);
    return;
  }
  if (Client.Contains(W)) {
    Message.Result = HTCLIENT;
    FHitTest = !ItemWantsMouse && !MouseAboveMDIButtons(P) ? HTCAPTION : 0;
    return;
  }
  TkxBarPainter* Pt = Painter();
  const Integer BX = Pt ? Pt->BorderSizeX() : 0, BY = Pt ? Pt->BorderSizeY() : 0;
  // Frame places that match no test below act as a caption to drag by.
  LRESULT Answer = HTCLIENT;
  Integer Recorded = HTCAPTION;
  // The tests run top, right, bottom, left, and the first match wins, so a corner counts as one
  // side: the top left corner gives HTTOP. This fits WMSizing, which handles the four sides alone.
  if (W.Y < BY)
    Answer = Recorded = HTTOP;
  else if (W.X >= Window.Right - BX)
    Answer = Recorded = HTRIGHT;
  else if (W.Y >= Window.Bottom - BY)
    Answer = Recorded = HTBOTTOM;
  else if (W.X < BX)
    Answer = Recorded = HTLEFT;
  else if (!IsCustomizing() && MarkExists() && MarkNCRect().Contains(W))
    Recorded = HTCLIENT;
  else if (HasCloseButton() && CloseButtonRectNC().Contains(W)) {
    // HTCLOSE goes to Windows when the painter relies on the system's close button. Otherwise it
    // is only recorded, and Windows sees client area.
    if (Pt && Pt->BarUseSystemClose()) {
      Answer = HTCLOSE;
      Recorded = HTCLIENT;
    } else
      Recorded = HTCLOSE;
  }
  Message.Result = Answer;
  FHitTest = Recorded;
}

// ---------------------------------------------------------------------------------------------------
// The frame

void TkxBarControl::WMNCCalcSize(TMessage& Message) {
  InheritedMessage(TkxBarControl::StaticClass(), Message);
  TkxBarPainter* P = Painter();
  if (!P || !Bar()) return;
  // During a move the grip keeps its last known state, so the frame does not change size under the
  // mouse.
  if (!FMovingChanging) FHasSizeGrip = Bar()->HasSizeGrip();
  const TRect O = P->GetToolbarContentOffsets(Bar(), Floating() ? dsNone : DockingStyle(), FHasSizeGrip);
  // LParam starts with the proposed window rectangle in both forms of this message, so one cast
  // serves both.
  auto* R = reinterpret_cast<RECT*>(Message.LParam);
  R->left += O.Left;
  R->top += O.Top;
  R->right -= O.Right;
  R->bottom -= O.Bottom;
  // A window smaller than its frame gets an empty client area, not one turned inside out.
  if (R->right < R->left) R->right = R->left;
  if (R->bottom < R->top) R->bottom = R->top;
}

void TkxBarControl::WMNCPaint(TMessage&) {
  if (!HandleAllocated() || FDestroying) return;
  const TRect Client = ClientBoundsInWindow(Handle());
  // Equal rectangles mean there is no frame to paint.
  if (Client == WindowBounds(Handle())) return;
  HDC DC = GetWindowDC(Handle());
  DoNCPaint(DC);
  if (IsUncustomizable()) {
    const Integer Saved = SaveDC(DC);
    // A window DC covers the client area too, so that is clipped out and the hatch lands on the
    // frame alone.
    ExcludeClipRect(DC, Client.Left, Client.Top, Client.Right, Client.Bottom);
    DrawDisablingHatch(DC, WindowBounds(Handle()));
    RestoreDC(DC, Saved);
  }
  ReleaseDC(Handle(), DC);
}

void TkxBarControl::DoNCPaint(HDC DC) {
  TkxBarPainter* P = Painter();
  if (!P) return;
  // A painter of this kind draws the whole frame by itself, and the steps below would paint over
  // its work.
  if (P->IsCompoundPainting()) {
    P->DrawToolbarNonContentPart(this, DC);
    return;
  }
  const TRect Window = WindowBounds(Handle());
  const TRect Client = ClientBoundsInWindow(Handle());
  HBRUSH Brush = GetToolbarBrush();
  if (Floating() || (Bar() && Bar()->BorderStyle() != bbsNone)) {
    const Integer Saved = SaveDC(DC);
    // Without this the fill below would wipe the client area, which other code paints.
    ExcludeClipRect(DC, Client.Left, Client.Top, Client.Right, Client.Bottom);
    RECT R = Window;
    FillRect(DC, &R, Brush);
    if (Floating())
      P->BarDrawFloatingBarBorder(this, DC, Window, Client, Brush);
    else
      P->BarDrawDockedBarBorder(this, DC, Window, Brush);
    if (Floating() && HasCaption()) P->BarDrawFloatingBarCaption(this, DC, GetCaptionNCRect(), Client, Brush);
    RestoreDC(DC, Saved);
  } else if (IsStatusBar()) {
    P->BarDrawStatusBarBorder(this, DC, Window, Brush);
    if (FHasSizeGrip) P->BarDrawStatusBarGrip(this, DC, Window, Brush);
  }
}

// The grip sits in the bottom right corner inside the border, in window coordinates. A 400 by 24
// window with only a top border of 2 and a 16 by 16 grip gives (384, 8, 400, 24).
TRect TkxBarControl::SizeGripRect() {
  TkxBarPainter* P = Painter();
  if (!P || !FHasSizeGrip || !HandleAllocated()) return TRect{};
  const TRect W = WindowBounds(Handle());
  const TRect O = P->StatusBarBorderOffsets();
  const TSize S = P->StatusBarGripSize(BarManager());
  const TRect R{W.Left + O.Left, W.Top + O.Top, W.Right - O.Right, W.Bottom - O.Bottom};
  return TRect{R.Right - S.cx, R.Bottom - S.cy, R.Right, R.Bottom};
}

void TkxBarControl::RebuildBar() {
  // The frame is measured again before repainting, so the painting uses the new client area.
  if (HandleAllocated()) kxRecalculateNonClientPart(Handle());
  RepaintBar();
}

TRect TkxBarControl::GetCaptionNCRect() {
  TkxBarPainter* P = Painter();
  if (!P || !HandleAllocated()) return TRect{};
  return P->GetToolbarCaptionRect(this, WindowBounds(Handle()));
}

TRect TkxBarControl::MarkRect() const {
  TkxBarPainter* P = Painter();
  if (!P || !MarkExists()) return TRect{};
  const TRect R = P->BarMarkRect(const_cast<TkxBarControl*>(this));
  if (!Floating() || !HandleAllocated()) return R;
  // A floating toolbar's mark lies in its caption, given in window coordinates.
  const TRect Client = ClientBoundsInWindow(WindowHandle());
  return TRect{R.Left - Client.Left, R.Top - Client.Top, R.Right - Client.Left, R.Bottom - Client.Top};
}

// The counterpart of MarkRect in window coordinates. The painter gives a docked mark in client
// coordinates, so that one is shifted here, while a floating mark is already right.
TRect TkxBarControl::MarkNCRect() const {
  auto* Self = const_cast<TkxBarControl*>(this);
  TkxBarPainter* P = Painter();
  if (!P || !MarkExists() || !HandleAllocated()) return TRect{};
  const TRect R = P->BarMarkRect(Self);
  if (Floating()) return R;
  const TRect Client = ClientBoundsInWindow(Self->Handle());
  return TRect{R.Left + Client.Left, R.Top + Client.Top, R.Right + Client.Left, R.Bottom + Client.Top};
}

TRect TkxBarControl::GetCaptionRect() const {
  auto* Self = const_cast<TkxBarControl*>(this);
  if (!HandleAllocated() || !Floating()) return FCaptionRect;
  return Self->GetCaptionNCRect();
}

TRect TkxBarControl::CloseButtonRectNC() {
  TkxBarPainter* P = Painter();
  if (!P || !HasCloseButton()) return TRect{};
  const TRect C = GetCaptionRect();
  const Integer S = P->BarCaptionSize();
  // Starts as a square at the caption's right end and centres the button in it. With a right edge
  // of 200, a caption size of 18 and a button 13 wide, it runs from 182 + 2 = 184 to 197. A button
  // larger than the square is held to the square.
  TRect R{C.Right - S, C.Top, C.Right, C.Top + S};
  const TSize B = P->BarCloseButtonSize();
  if (B.cx < R.Width()) {
    R.Left += (R.Width() - B.cx) / 2;
    R.Right = R.Left + B.cx;
  }
  if (B.cy < R.Height()) {
    R.Top += (R.Height() - B.cy) / 2;
    R.Bottom = R.Top + B.cy;
  }
  return R;
}

// ---------------------------------------------------------------------------------------------------
// The close button and the caption buttons

namespace {
// Must differ from -1, which WMNCLButtonDown reads as no button at all.
constexpr Integer CloseButtonIndex = -2;
} // namespace

Integer TkxBarControl::GetCaptionButtonIndex(const TPoint& P) {
  if (HasCloseButton() && CloseButtonRectNC().Contains(P)) return CloseButtonIndex;
  return TkxBarDockedControl::GetCaptionButtonIndex(P);
}

void TkxBarControl::CaptionButtonClick(Integer AIndex) {
  if (AIndex != CloseButtonIndex) {
    TkxBarDockedControl::CaptionButtonClick(AIndex);
    return;
  }
  TkxBar* B = Bar();
  TkxBarManager* M = BarManager();
  if (!B) return;
  // The bar is hidden, not deleted. Both pointers were fetched beforehand, so nothing of this
  // window is needed after the call.
  B->SetVisible(false);
  if (M) M->DesignerModified();
}

void TkxBarControl::UpdateCaptionButtons(const TPoint& P, bool APressed, Integer AIndex) {
  if (AIndex != CloseButtonIndex) {
    TkxBarDockedControl::UpdateCaptionButtons(P, APressed, AIndex);
    return;
  }
  // The button looks pressed only while the mouse is on it. Dragged off with the mouse button held
  // it drops to selected, and after a release elsewhere to none.
  const bool On = CloseButtonRectNC().Contains(P);
  if (On)
    SetCloseButtonState(APressed ? msPressed : msSelected);
  else
    SetCloseButtonState(APressed ? msSelected : msNone);
}

void TkxBarControl::SetCloseButtonState(TkxBarMarkState AValue) {
  if (FCloseButtonState == AValue) return;
  FCloseButtonState = AValue;
  if (!HandleAllocated() || !HasCloseButton()) return;
  if (TkxBarPainter* P = Painter()) {
    // Drawn at once through a window DC, because the button lies in the frame, which invalidating
    // the client area would not repaint.
    HDC DC = GetWindowDC(Handle());
    P->BarDrawCloseButton(this, DC, CloseButtonRectNC());
    ReleaseDC(Handle(), DC);
  }
}

// Runs its own message loop from the press to the release, and returns only when the button is up,
// the capture is lost, the window is gone or the program quits.
void TkxBarControl::TrackCaptionButton(Integer AIndex) {
  // The point in window coordinates.
  auto WindowPoint = [this](POINT AScreen) {
    RECT W;
    GetWindowRect(Handle(), &W);
    return TPoint{AScreen.x - W.left, AScreen.y - W.top};
  };
  POINT Cursor;
  GetCursorPos(&Cursor);
  TPoint P = WindowPoint(Cursor);
  UpdateCaptionButtons(P, true, AIndex);
  // Kept in a local because a dispatched message may destroy the window, after which the members
  // can no longer be read.
  HWND Wnd = Handle();
  SetCapture(Wnd);
  bool Click = false;
  while (IsWindow(Wnd) && GetCapture() == Wnd) {
    MSG M;
    if (!PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
      // Ends the tracking if the release went by unseen. Both the queued and the immediate key
      // state must say the button is up, since the queued one can lag behind.
      if (!(GetKeyState(VK_LBUTTON) & 0x8000) && !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) break;
      WaitMessage();
      continue;
    }
    if (M.message == WM_QUIT) {
      // The loop has taken WM_QUIT off the queue, so it is posted again for the outer message loop
      // to see.
      PostQuitMessage(static_cast<int>(M.wParam));
      break;
    }
    if (M.message == WM_MOUSEMOVE && M.hwnd == Wnd) {
      P = WindowPoint(M.pt);
      UpdateCaptionButtons(P, true, AIndex);
      continue;
    }
    if (M.message == WM_LBUTTONUP && M.hwnd == Wnd) {
      P = WindowPoint(M.pt);
      // A click counts when the mouse goes up on the button it went down on; anywhere else cancels
      // it.
      Click = GetCaptionButtonIndex(P) == AIndex;
      break;
    }
    TranslateMessage(&M);
    DispatchMessageW(&M);
  }
  // Past this check the members may be used again; without a window the method must leave them
  // alone.
  if (!IsWindow(Wnd)) return;
  if (GetCapture() == Wnd) ReleaseCapture();
  UpdateCaptionButtons(P, false, AIndex);
  // Comes last because the click may hide the toolbar, by which time the capture and the button's
  // look are already settled.
  if (Click) CaptionButtonClick(AIndex);
}

void TkxBarControl::WMNCLButtonDown(TMessage& Message) {
  if (NeedHideOnNCMouseClick())
    if (IkxBarActiveControl* A = ActiveBarControl()) A->HideAll();
  RECT W;
  GetWindowRect(Handle(), &W);
  const TPoint P{GET_X_LPARAM(Message.LParam) - W.left, GET_Y_LPARAM(Message.LParam) - W.top};
  const Integer Index = GetCaptionButtonIndex(P);
  // The press hit no caption button, so the inherited handling takes over, and no tracking starts.
  if (Index == -1) {
    InheritedMessage(TkxBarControl::StaticClass(), Message);
    return;
  }
  TkxBarManager* M = BarManager();
  TCustomForm* F = M ? M->ParentForm() : nullptr;
  if (Floating() && F && F->HandleAllocated()) SetActiveWindow(F->Handle());
  TrackCaptionButton(Index);
}
