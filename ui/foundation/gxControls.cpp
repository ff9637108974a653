/*
 * Wraps the window system for the controls: rectangles and coordinate mapping, window styles and
 * redrawing, the way from a window handle to its control or form, work areas, key and mouse state,
 * drag detection and reports to a designer. Routines taking a handle mostly pass straight to the
 * system, while gxGetWindowRect and gxInvalidateRect for a control first check that its handle is
 * allocated. Form searches by handle go through kxFindParentControl, which climbs to the nearest
 * window that has a control. The state kept here between calls is the designer callback, which
 * must be set before SetDesignerModified can report anything.
 */
#include "ui/foundation/gxControls.h"

#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Format.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControlsTracking.h"

// ---------------------------------------------------------------------------------------------------
// Windows and geometry

TRect gxGetWindowRect(HWND AHandle) {
  RECT R{};
  if (!GetWindowRect(AHandle, &R)) return TRect();
  return TRect(R);
}

TRect gxGetWindowRect(TWinControl* AControl) {
  if (!AControl || !AControl->HandleAllocated()) return TRect();
  return gxGetWindowRect(AControl->Handle());
}

// Moves the rectangle to the origin: a window at (100, 50)-(300, 200) gives (0, 0, 200, 150). A
// failed lookup gives an empty rectangle.
TRect gxGetWindowBounds(HWND AHandle) {
  TRect R = gxGetWindowRect(AHandle);
  return TRect(0, 0, R.Width(), R.Height());
}

TRect gxGetWindowBounds(TWinControl* AControl) {
  TRect R = gxGetWindowRect(AControl);
  return TRect(0, 0, R.Width(), R.Height());
}

TRect gxGetClientRect(HWND AHandle) {
  RECT R{};
  if (!GetClientRect(AHandle, &R)) return TRect();
  return TRect(R);
}

// The distance from the window's corner to its client area. With the window at (100, 50) and the
// client origin at screen point (108, 81) the result is (8, 31).
TPoint gxGetClientOffset(HWND AHandle) {
  TRect W = gxGetWindowRect(AHandle);
  TPoint P = gxClientToScreen(AHandle, TPoint());
  return TPoint(P.X - W.Left, P.Y - W.Top);
}

TPoint gxClientToScreen(HWND AHandle, const TPoint& P) {
  POINT R = P;
  ClientToScreen(AHandle, &R);
  return TPoint(R);
}

TPoint gxClientToParent(TControl* AControl, const TPoint& P, TWinControl* AParent) {
  return AControl->ClientToParent(P, AParent);
}

TPoint kxMapWindowPoint(HWND AFrom, HWND ATo, const TPoint& P, bool AClient) {
  if (AClient) {
    POINT R = P;
    MapWindowPoints(AFrom, ATo, &R, 1);
    return TPoint(R);
  }
  // Here P counts from the window's outer corner, not from the client area. With AFrom at (100,
  // 100) and ATo at (40, 60), the point (5, 5) becomes (65, 45).
  TRect From = gxGetWindowRect(AFrom), To = gxGetWindowRect(ATo);
  return TPoint(P.X + From.Left - To.Left, P.Y + From.Top - To.Top);
}

// Only the top left corner is mapped; the width and height are carried over.
TRect kxMapWindowRect(HWND AFrom, HWND ATo, const TRect& R, bool AClient) {
  TPoint P = kxMapWindowPoint(AFrom, ATo, TPoint(R.Left, R.Top), AClient);
  return TRect(P.X, P.Y, P.X + R.Width(), P.Y + R.Height());
}

String gxGetWindowText(HWND AHandle) {
  // The buffer includes the terminating zero, so longer texts are cut to 1023 characters.
  Char Buffer[1024] = {};
  int N = GetWindowTextW(AHandle, Buffer, 1024);
  return N > 0 ? String(Buffer, static_cast<size_t>(N)) : String();
}

// WindowFromPoint passes over disabled windows, so the loop goes on down through the children,
// skipping only invisible ones. It ends when the point is in no further child.
HWND gxWindowFromPoint(const TPoint& P) {
  HWND Result = WindowFromPoint(P);
  while (Result) {
    POINT C = P;
    ScreenToClient(Result, &C);
    HWND Child = ChildWindowFromPointEx(Result, C, CWP_SKIPINVISIBLE);
    if (!Child || Child == Result) break;
    Result = Child;
  }
  return Result;
}

void kxSetZOrder(HWND AHandle, HWND AWndInsertAfter, bool AActivate, UINT AFlags) {
  UINT Flags = SWP_NOMOVE | SWP_NOSIZE | AFlags;
  if (!AActivate) Flags |= SWP_NOACTIVATE;
  SetWindowPos(AHandle, AWndInsertAfter, 0, 0, 0, 0, Flags);
}

// Adds, removes or replaces bits of the style or extended style. A change that affects the frame
// shows only after kxRecalculateNonClientPart, because the system keeps the old frame until then.
void kxSetWindowStyle(HWND AHandle, LONG_PTR AValue, TkxSetOperation AOperation, TkxWindowStyleIndex AIndex) {
  const int Index = AIndex == wsiStyle ? GWL_STYLE : GWL_EXSTYLE;
  LONG_PTR Style = GetWindowLongPtrW(AHandle, Index);
  switch (AOperation) {
  case soSet:
    Style = AValue;
    break;
  case soAdd:
    Style |= AValue;
    break;
  case soSubtract:
    Style &= ~AValue;
    break;
  }
  SetWindowLongPtrW(AHandle, Index, Style);
}

// Returns the previous procedure, which the caller needs in order to pass messages on and to put
// it back later.
WNDPROC kxSetWindowProc(HWND AHandle, WNDPROC AProc) {
  return reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(AHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AProc)));
}

void kxRecalculateNonClientPart(HWND AHandle, bool AUpdate) {
  // The flags leave place, size, order and activation alone; SWP_FRAMECHANGED makes the system
  // calculate the frame again even though the size is the same.
  SetWindowPos(AHandle, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE | SWP_NOMOVE);
  if (AUpdate) UpdateWindow(AHandle);
}

void gxInvalidateRect(HWND AHandle, const TRect& ARect, bool AEraseBackground) {
  RECT R = ARect;
  InvalidateRect(AHandle, &R, AEraseBackground);
}

void gxInvalidateRect(HWND AHandle, bool AEraseBackground) {
  InvalidateRect(AHandle, nullptr, AEraseBackground);
}

void gxInvalidateRect(TWinControl* AControl, const TRect& ARect, bool AEraseBackground) {
  if (AControl && AControl->HandleAllocated()) gxInvalidateRect(AControl->Handle(), ARect, AEraseBackground);
}

void gxRedrawWindow(HWND AHandle, UINT AFlags) {
  RedrawWindow(AHandle, nullptr, nullptr, AFlags);
}

void gxRedrawWindow(HWND AHandle, const TRect& ARect, bool AEraseBackground, bool ARedrawNC) {
  UINT Flags = RDW_INVALIDATE;
  if (AEraseBackground) Flags |= RDW_ERASE;
  if (ARedrawNC) Flags |= RDW_FRAME;
  RECT R = ARect;
  RedrawWindow(AHandle, &R, nullptr, Flags);
}

// WM_NCPAINT takes its region in screen coordinates, so ARect must be in them too. SendMessageW
// returns after the message is handled, and only then is the region deleted.
void gxRedrawNCRect(HWND AHandle, const TRect& ARect) {
  HRGN Region = CreateRectRgn(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  SendMessageW(AHandle, WM_NCPAINT, reinterpret_cast<WPARAM>(Region), 0);
  DeleteObject(Region);
}

void gxRecreateControlWnd(TWinControl* AControl, bool APostponed) {
  if (!AControl || !AControl->HandleAllocated()) return;
  // Posting lets a handler that is running on this window finish before the window is recreated;
  // Perform does it within this call.
  if (APostponed)
    PostMessageW(AControl->Handle(), CM_RECREATEWND, 0, 0);
  else
    AControl->Perform(CM_RECREATEWND, 0, 0);
}

// Climbs the parents until one has a handle or a ParentWindow. A control with neither and no
// parent passes only if it is a form and the application's window exists. A control without a
// handle that is being destroyed stops the climb with false.
bool CanAllocateHandle(TWinControl* AControl) {
  if (AControl->HandleAllocated()) return true;
  if (AControl->ComponentState().Contains(csDestroying)) return false;
  if (AControl->ParentWindow()) return true;
  if (TWinControl* Parent = AControl->Parent()) return CanAllocateHandle(Parent);
  return dynamic_cast<TCustomForm*>(AControl) && Application && IsWindow(Application->Handle());
}

bool IsChildClassWindow(HWND AWnd) {
  return (GetWindowLongPtrW(AWnd, GWL_STYLE) & WS_CHILD) != 0;
}

bool IsChildEx(HWND AParent, HWND AWnd) {
  return AParent && (AParent == AWnd || IsChild(AParent, AWnd));
}

bool IsOwner(HWND AOwnerWnd, HWND AWnd) {
  if (!AOwnerWnd) return false;
  // GetParent gives the parent of a child window and the owner of a popup, so the chain runs
  // through both. The search starts above AWnd, so a window is not its own owner.
  for (HWND W = GetParent(AWnd); W; W = GetParent(W))
    if (W == AOwnerWnd) return true;
  return false;
}

bool IsWindowEnabledEx(HWND AWnd) {
  for (HWND W = AWnd; W; W = GetParent(W)) {
    if (!IsWindowEnabled(W)) return false;
    // Stops after the first window that is not a child, so a disabled owner of a popup does not
    // count.
    if (!IsChildClassWindow(W)) break;
  }
  return true;
}

bool IsControlVisible(TWinControl* AControl) {
  return AControl && AControl->HandleAllocated() && IsWindowVisible(AControl->Handle());
}

namespace {

bool HasFormStyle(TCustomForm* AForm, TFormStyle AStyle) {
  // A form open in the designer counts as neither MDI kind, whatever its FormStyle.
  return AForm && !AForm->ComponentState().Contains(csDesigning) && AForm->FormStyle() == AStyle;
}

} // namespace

bool IsMDIChild(TCustomForm* AForm) {
  return HasFormStyle(AForm, fsMDIChild);
}

bool IsMDIForm(TCustomForm* AForm) {
  return HasFormStyle(AForm, fsMDIForm);
}

TWinControl* gxFindVCLControl(HWND AWnd) {
  return kxFindParentControl(AWnd);
}

TWinControl* kxFindParentControl(HWND AHandle) {
  // GA_PARENT follows parents but not owners, unlike GetParent, so a popup window is not taken for
  // part of the control that owns it.
  for (HWND W = AHandle; W; W = GetAncestor(W, GA_PARENT))
    if (TWinControl* Result = FindControl(W)) return Result;
  return nullptr;
}

TComponent* gxFindComponent(TComponent* AParent, TClass AClass) {
  if (!AParent) return nullptr;
  for (Integer I = 0; I < AParent->ComponentCount(); ++I)
    if (AParent->Components(I)->InheritsFrom(AClass)) return AParent->Components(I);
  return nullptr;
}

bool gxIsParentFocused(HWND AParent) {
  HWND Focus = GetFocus();
  if (!AParent || !Focus) return false;
  if (Focus == AParent) return true;
  // Climbs only while the window is a child, so focus in a popup that AParent merely owns gives
  // false.
  for (HWND W = Focus; W && IsChildClassWindow(W); W = GetParent(W))
    if (GetParent(W) == AParent) return true;
  return false;
}

TCustomForm* kxGetParentForm(HWND AHandle) {
  TWinControl* Control = kxFindParentControl(AHandle);
  return Control ? GetParentForm(Control) : nullptr;
}

TCustomForm* kxGetParentFormForDocking(TControl* AControl) {
  TCustomForm* Form = AControl ? GetParentForm(AControl) : nullptr;
  // A floating form answers with the form it names as parent. The cast of a null Form gives null,
  // so that case falls through and returns null.
  if (auto* FloatForm = dynamic_cast<IkxFloatForm*>(Form)) return FloatForm->GetParentForm();
  return Form;
}

TCustomForm* kxGetScreenActiveForm() {
  if (Screen && Screen->ActiveCustomForm()) return Screen->ActiveCustomForm();
  return kxGetParentForm(GetActiveWindow());
}

void kxPerformMessageByQueue(TControl* AControl, UINT AMsg) {
  // The messages go out directly through Perform, from the control outwards, and stop before the
  // form. The next parent is read after the handler returns, so a handler must not free the
  // control it runs on.
  for (TControl* C = AControl; C && !dynamic_cast<TCustomForm*>(C); C = C->Parent())
    C->Perform(AMsg, 0, 0);
}

TRect GetDesktopWorkArea(const TPoint& P) {
  return GetMonitorWorkArea(MonitorFromPoint(P, MONITOR_DEFAULTTONEAREST));
}

TRect GetMonitorWorkArea(HMONITOR AMonitor) {
  // Without a monitor the work area of the primary one is used.
  if (!AMonitor) {
    RECT R{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &R, 0);
    return TRect(R);
  }
  MONITORINFO Info{};
  Info.cbSize = sizeof Info;
  GetMonitorInfoW(AMonitor, &Info);
  return TRect(Info.rcWork);
}

void MakeVisibleOnDesktop(TRect& ABounds, const TPoint& P) {
  const TRect Area = GetDesktopWorkArea(P);
  auto Move = [&](Integer DX, Integer DY) {
    ABounds.Left += DX;
    ABounds.Right += DX;
    ABounds.Top += DY;
    ABounds.Bottom += DY;
  };
  // The right and bottom edges go first so that the left and top win when the rectangle is too
  // large. With an area of 0 to 1000, 900 to 1200 moves to 700 to 1000, while 100 to 1300 moves to
  // -200 to 1000 and then to 0 to 1200.
  if (ABounds.Right > Area.Right) Move(Area.Right - ABounds.Right, 0);
  if (ABounds.Bottom > Area.Bottom) Move(0, Area.Bottom - ABounds.Bottom);
  if (ABounds.Left < Area.Left) Move(Area.Left - ABounds.Left, 0);
  if (ABounds.Top < Area.Top) Move(0, Area.Top - ABounds.Top);
}

TPoint GetMouseCursorPos() {
  POINT P{};
  if (!GetCursorPos(&P)) return TPoint(-1, -1);
  return TPoint(P);
}

void gxSetCapture(HWND AWnd) {
  if (GetCapture() != AWnd) SetCapture(AWnd);
}

UINT GetDblClickInterval() {
  return GetDoubleClickTime();
}

// ---------------------------------------------------------------------------------------------------
// Keys and shift states

namespace {

bool KeyDown(int AKey) {
  // The high bit tells whether the key is down at this moment, independent of the messages already
  // handled.
  return (GetAsyncKeyState(AKey) & 0x8000) != 0;
}

} // namespace

Char GetCharFromKeyCode(Word AKey) {
  BYTE State[256] = {};
  GetKeyboardState(State);
  Char Buffer[4] = {};
  const UINT ScanCode = MapVirtualKeyW(AKey, 0);
  // Only a result of exactly one character counts. Dead keys, keys without a character and keys
  // that give several all return 0.
  return ToUnicode(AKey, ScanCode, State, Buffer, 4, 0) == 1 ? Buffer[0] : Char(0);
}

WPARAM GetMouseKeys() {
  struct Pair {
    int Key;
    WPARAM Bit;
  } const Pairs[] = {{VK_LBUTTON, MK_LBUTTON},
                     {VK_RBUTTON, MK_RBUTTON},
                     {VK_SHIFT, MK_SHIFT},
                     {VK_CONTROL, MK_CONTROL},
                     {VK_MBUTTON, MK_MBUTTON}};
  WPARAM Result = 0;
  for (const Pair& P : Pairs)
    if (KeyDown(P.Key)) Result |= P.Bit;
  return Result;
}

WPARAM ShiftStateToKeys(const TShiftState& AShift) {
  struct Pair {
    TShiftStateItem Item;
    WPARAM Bit;
  } const Pairs[] = {{ssShift, MK_SHIFT},
                     {ssCtrl, MK_CONTROL},
                     {ssLeft, MK_LBUTTON},
                     {ssRight, MK_RBUTTON},
                     {ssMiddle, MK_MBUTTON}};
  WPARAM Result = 0;
  for (const Pair& P : Pairs)
    if (AShift.Contains(P.Item)) Result |= P.Bit;
  return Result;
}

bool gxShiftStateMoveOnly(const TShiftState& AShift) {
  // The intersection drops other items of the set, so they do not prevent a true result.
  return (AShift * TShiftState{ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble}).Empty();
}

bool gxShiftStateLeftOnly(const TShiftState& AShift, bool ACanIncludeDoubleClick) {
  if (!AShift.Contains(ssLeft)) return false;
  if (!(AShift * TShiftState{ssShift, ssAlt, ssCtrl, ssRight, ssMiddle}).Empty()) return false;
  return ACanIncludeDoubleClick || !AShift.Contains(ssDouble);
}

bool IsCtrlPressed() {
  return KeyDown(VK_CONTROL);
}

// Tests one character without its position, so a sign passes anywhere in the text. The exponent
// type takes the decimal separator as well, since only ntInteger excludes it.
bool IsNumericChar(Char C, TgxNumberType AType) {
  if (C == u'-' || C == u'+' || (C >= u'0' && C <= u'9')) return true;
  if (AType != ntInteger && C == FormatSettings.DecimalSeparator) return true;
  return AType == ntExponent && (C == u'e' || C == u'E');
}

bool IsSysKey(Word AKey) {
  struct Range {
    Word First, Last;
  } const Keys[] = {{3, 3},   {9, 9},    {12, 13},   {16, 20},   {27, 27},
                    {33, 47}, {91, 145}, {160, 165}, {229, 229}, {246, 254}};
  // Both ends of a range belong to it: 47 gives true, while 65 lies between {33, 47} and {91, 145}
  // and gives false.
  for (const Range& R : Keys)
    if (AKey >= R.First && AKey <= R.Last) return true;
  return false;
}

bool IsTextChar(Char C) {
  // Rejects both blocks of control characters and 0x7F: 0x9F fails and 0xA0 passes.
  return !(C < 0x20 || C == 0x7F || (C >= 0x80 && C < 0xA0));
}

Word TranslateKey(Word AKey) {
  return AKey;
}

bool IsPointInDragDetectArea(const TPoint& AMouseDownPos, Integer X, Integer Y) {
  const Integer DX = GetSystemMetrics(SM_CXDRAG), DY = GetSystemMetrics(SM_CYDRAG);
  // Both distances must be strictly below the system's drag size. With a size of 4, a move of 3 is
  // still inside and a move of 4 in either direction is outside.
  return std::abs(X - AMouseDownPos.X) < DX && std::abs(Y - AMouseDownPos.Y) < DY;
}

// Runs its own message loop until the mouse leaves the area, a button is released, Escape is
// pressed or the capture is lost. P is in screen coordinates, since the mouse points are converted
// to them before the test. ddCancel stands unless a drag or a release replaces it.
TgxDragDetect gxDragDetect(HWND AWnd, const TPoint& P) {
  TgxDragDetect Result = ddCancel;
  const Integer DX = GetSystemMetrics(SM_CXDRAG), DY = GetSystemMetrics(SM_CYDRAG);
  const TRect Area(P.X - DX, P.Y - DY, P.X + DX, P.Y + DY);
  SetCapture(AWnd);
  bool Done = false;
  // The capture is checked on every round, so the loop also ends when another window takes it.
  while (!Done && GetCapture() == AWnd) {
    MSG Msg{};
    const TgxModalStep Step = gxModalStep(Msg);
    // No message was fetched, so there is nothing to dispatch; go round and check the capture
    // again.
    if (Step == TgxModalStep::Waited) continue;
    if (Step == TgxModalStep::Quit) break;
    switch (Msg.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (Msg.wParam == VK_ESCAPE) Done = true;
      break;
    case WM_MOUSEMOVE:
      if (Msg.hwnd == AWnd) {
        // With the capture held the mouse can be left of or above the client area. The cast keeps
        // the sign: a low word of 0xFFFB is -5, not 65531.
        POINT Pt{static_cast<SHORT>(LOWORD(Msg.lParam)), static_cast<SHORT>(HIWORD(Msg.lParam))};
        ClientToScreen(AWnd, &Pt);
        if (Pt.x < Area.Left || Pt.x >= Area.Right || Pt.y < Area.Top || Pt.y >= Area.Bottom) {
          Result = ddDrag;
          Done = true;
        }
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      Result = ddNone;
      Done = true;
      break;
    }
    // The message that ends the loop is dispatched too, so the window still gets its button
    // release.
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  // Released only while AWnd still holds it, so a capture taken by another window is left alone.
  if (GetCapture() == AWnd) ReleaseCapture();
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// Design-time support

namespace {

TgxDesignerModifiedProc& DesignerModifiedProc() {
  // A local static is constructed on first use, so the callback can be set even while other static
  // objects are still being initialized.
  static TgxDesignerModifiedProc Proc;
  return Proc;
}

bool IsValidState(TComponent* AComponent) {
  return (AComponent->ComponentState() * TComponentState{csLoading, csReading, csDestroying}).Empty();
}

} // namespace

void gxSetDesignerModifiedProc(TgxDesignerModifiedProc AProc) {
  DesignerModifiedProc() = std::move(AProc);
}

void SetDesignerModified(TComponent* AComponent) {
  if (!AComponent || !AComponent->ComponentState().Contains(csDesigning) || !IsValidState(AComponent)) return;
  if (auto* Control = dynamic_cast<TControl*>(AComponent))
    for (TWinControl* P = Control->Parent(); P; P = P->Parent())
      if (!IsValidState(P)) return;
  // The root is the outermost owner that is being designed.
  TComponent* Root = AComponent;
  while (Root->Owner() && Root->Owner()->ComponentState().Contains(csDesigning))
    Root = Root->Owner();
  if (DesignerModifiedProc()) DesignerModifiedProc()(Root);
}

String gxGetFullComponentName(TComponent* AComponent) {
  if (!AComponent) return String();
  String Result = AComponent->Name();
  // Owners are put in front from the inside out and unnamed ones are skipped: Button1 owned by
  // Panel1, owned by Form1, gives Form1.Panel1.Button1.
  for (TComponent* O = AComponent->Owner(); O; O = O->Owner())
    if (!O->Name().empty()) Result = O->Name() + u"." + Result;
  return Result;
}
