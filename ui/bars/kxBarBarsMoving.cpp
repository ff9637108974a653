// Dragging a toolbar window: where the cursor takes it (a dock's zone or floating), the move itself, and
// the loop that follows the mouse.
#include "platform/runtime/Finally.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarToolbar.h"

namespace {

// The bars whose drag runs (one at a time), for the docking timer.
TkxBars* MovingBars = nullptr;

TPoint CursorPos() {
  POINT P;
  GetCursorPos(&P);
  return {P.x, P.y};
}

} // namespace

// A dock control that is not one of the manager's internal ones decides for itself; otherwise the
// style must not be in FNotDocking. With dsNone and no dock this also answers whether the bar may
// float. OnDocking is handed that answer last.
bool TkxBarManager::DoDocking(TkxBar* ABar, TkxBarDockingStyle AStyle, TkxDockControl* ADockControl) {
  bool Result;
  if (ADockControl && !IsInternalDockControl(ADockControl))
    Result = ADockControl->CanDocking(ABar);
  else
    Result = !FNotDocking.Contains(AStyle);
  if (OnDocking) OnDocking(this, ABar, AStyle, ADockControl, Result);
  return Result;
}

TkxBarDockingStyle TkxBars::GetDockingStyleAtPos(TkxBar* ABar, const TPoint& APoint,
                                                 TkxDockControl*& ADockControl) {
  ADockControl = nullptr;
  TkxBarManager* M = BarManager();
  if (!M || (FMoving && GetKeyState(VK_CONTROL) < 0)) return dsNone;
  for (Integer Pass = 0; Pass < (FMoving ? 2 : 1); ++Pass) {
    // Past the first pass the cursor itself is tried.
    const TPoint P = Pass == 0 ? APoint : TPoint{APoint.X - FMovingOffset.X, APoint.Y - FMovingOffset.Y};
    // The side is the outer loop, so where zones overlap a left dock wins over a top one whatever
    // their order in the manager's list.
    for (TkxBarDockingStyle S : {dsLeft, dsRight, dsTop, dsBottom})
      for (Integer I = 0; I < M->DockControlCount(); ++I) {
        TkxDockControl* D = M->DockControls(I);
        if (D->GetDockingStyle() != S || !(D->CanFocus() || M->IsDesigning())) continue;
        // The dock is asked before its zone is tested, so OnDocking also runs for docks far from
        // the point, on every move. A handler should be quick.
        if (!M->DoDocking(ABar, S, D) || !D->GetDockZoneBounds().Contains(P)) continue;
        // Over a dock whose form lies in another control, that form's window must be the one at the point.
        TWinControl* Parent = D->Parent();
        if (D->HandleAllocated() && Parent && Parent->Parent()) {
          TWinControl* GrandParent = Parent->Parent();
          // ChildWindowFromPointEx expects client coordinates of the window it searches, hence the
          // conversion from the screen.
          const TPoint C = GrandParent->ScreenToClient(P);
          if (ChildWindowFromPointEx(GrandParent->Handle(), POINT{C.X, C.Y}, CWP_SKIPINVISIBLE) !=
              Parent->Handle())
            continue;
        }
        ADockControl = D;
        return S;
      }
  }
  return dsNone;
}

void TkxBars::DockingTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  TkxBars* Bars = MovingBars;
  if (!Bars) return;
  // SetTimer repeats until killed, so killing it first makes this a single shot.
  Bars->KillDockingTimer();
  if (!Bars->FMovingBarControl) return;
  // FDocking lets ChangeBarControlPos skip the wait and dock at once; without it the call would
  // only start the timer again.
  Bars->FDocking = true;
  auto Done = Finally([Bars] { Bars->FDocking = false; });
  const TPoint C = CursorPos();
  Bars->ChangeBarControlPos(Bars->FMovingBarControl,
                            {C.X + Bars->FMovingOffset.X, C.Y + Bars->FMovingOffset.Y});
}

void TkxBars::StartDockingTimer() {
  KillDockingTimer();
  TkxBarManager* M = BarManager();
  // Without a window the system chooses the timer's id, so the returned value must be kept for
  // KillTimer.
  FDockingTimerID =
      SetTimer(nullptr, 0, static_cast<UINT>(M ? M->WaitForDockingTime() : 0), &TkxBars::DockingTimerProc);
}

void TkxBars::KillDockingTimer() {
  if (FDockingTimerID) KillTimer(nullptr, FDockingTimerID);
  FDockingTimerID = 0;
}

// APoint is the cursor plus FMovingOffset, as Moving and the timer pass it.
void TkxBars::ChangeBarControlPos(TkxBarControl* ABarControl, const TPoint& APoint) {
  TkxBar* B = ABarControl ? ABarControl->Bar() : nullptr;
  TkxBarManager* M = BarManager();
  if (!B || !M) return;
  TkxDockControl* Dock = nullptr;
  TkxBarDockingStyle Style = GetDockingStyleAtPos(B, APoint, Dock);
  // A refusal leaves the window where it is. This also covers floating, when dsNone itself is not
  // allowed.
  if (!M->DoDocking(B, Style, Dock)) return;
  const bool WasFloating = ABarControl->DockingStyle() == dsNone;
  // A floating window waits over a dock until the mouse rests there.
  if (WasFloating && Style != dsNone && !FDocking) {
    StartDockingTimer();
    Style = dsNone;
    Dock = nullptr;
  }
  TPoint P = APoint;
  // Floating follows the bare cursor. With the cursor at (300, 200) and an offset of (0, 12),
  // APoint is (300, 212) and P returns to (300, 200); a drag point offset of (40, 8) then puts the
  // window's corner at (260, 192).
  if (Style == dsNone) P = {P.X - FMovingOffset.X, P.Y - FMovingOffset.Y};
  auto PlaceFloating = [&](bool AResize) {
    TPoint O;
    ABarControl->GetDragPointOffset(dsNone, O);
    TSize S{};
    // The size is worked out only when the window has just become floating; otherwise S stays zero
    // and SWP_NOSIZE makes the system ignore it.
    if (AResize) ABarControl->GetTrackSize(dsNone, S);
    SetWindowPos(ABarControl->Handle(), nullptr, P.X - O.X, P.Y - O.Y, S.cx, S.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (AResize ? 0 : SWP_NOSIZE));
  };
  TkxDockControl* Current = ABarControl->RealDockControl();
  if (Style == ABarControl->DockingStyle() && Dock == Current) {
    if (Style != dsNone && Dock)
      Dock->MoveBarControl(ABarControl, P);
    else if (Style == dsNone)
      PlaceFloating(false);
    return;
  }
  ShowWindow(ABarControl->Handle(), SW_HIDE);
  // The old dock and row are left while the window still has its old style; Current was read
  // before the change for this.
  if (!WasFloating) {
    if (Current) Current->DeleteBarControl(ABarControl, nullptr, true);
    B->RemoveFromDockRow(true);
    if (B->ItemLinks()) B->ItemLinks()->SetRecentItemCount(-1);
  }
  ABarControl->ChangeStyleWinTo(Style, Dock);
  // Dock is set here, since GetDockingStyleAtPos returns a side only together with its dock
  // control.
  if (Style != dsNone)
    Dock->AddBarControl(ABarControl, P, true);
  else
    PlaceFloating(true);
  ShowWindow(ABarControl->Handle(), SW_SHOWNA);
}

void TkxBars::Moving(TkxBarControl* ABarControl) {
  TkxBar* B = ABarControl ? ABarControl->Bar() : nullptr;
  TkxBarManager* M = BarManager();
  if (!B || !M || FMoving || !ABarControl->CanMoving() || !ABarControl->HandleAllocated()) return;
  auto* Owner = dynamic_cast<TWinControl*>(M->Owner());
  if (!Owner || !Owner->HandleAllocated()) return;
  TkxDockControl* Dock = ABarControl->RealDockControl();
  TkxDockRow* Row = B->DockRow();
  if (Dock && Row)
    if (const Integer I = Row->IndexOfCol(ABarControl); I >= 0) Row->Cols(I)->AssignPosition();
  // From here GetDockingStyleAtPos heeds Ctrl and makes its second pass, and a nested call of
  // Moving returns at once.
  FMoving = true;
  MovingBars = this;
  ABarControl->SetMoving(true);
  const TPoint Start = CursorPos();
  FMovingOffset = {};
  ABarControl->FMovingStaticOffset = {};
  if (Dock && Row && Dock->IndexOfRow(Row) >= 0) {
    // The offset from the cursor to the middle of the toolbar's row keeps the row while the mouse moves
    // within it.
    RECT W;
    GetWindowRect(ABarControl->Handle(), &W);
    // The row's position is asked with the toolbar out of the dock; it then goes back at the
    // corner read beforehand.
    Dock->DeleteBarControl(ABarControl, nullptr, false);
    TPoint P = Start;
    // P comes back as the row's point. If the cursor is at Y 105 and the row gives 112, the offset
    // is 7, and a later cursor at 108 is tried at 115. Only the axis across the rows is corrected:
    // X for a vertical toolbar, Y for others.
    Dock->GetPosForRow(Dock->IndexOfRow(Row), B->OneOnRow(), P);
    if (ABarControl->IsRealVertical())
      FMovingOffset.X = P.X - Start.X;
    else
      FMovingOffset.Y = P.Y - Start.Y;
    Dock->AddBarControl(ABarControl, {W.left, W.top}, false);
    ABarControl->FMovingStaticOffset = {Start.X - W.left, Start.Y - W.top};
  }

  MSG Msg;
  while (PeekMessageW(&Msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
    DispatchMessageW(&Msg);
  HWND CaptureWnd = Owner->Handle();
  SetCapture(CaptureWnd);
  TPoint Last = Start;
  // Runs however the loop is left. Capture is released only if still held here, and the toolbar is
  // touched only if it still exists, as a dispatched message may have destroyed it.
  auto Done = Finally([&] {
    KillDockingTimer();
    if (GetCapture() == CaptureWnd) ReleaseCapture();
    if (BarControlExists(ABarControl)) {
      ABarControl->SetMoving(false);
      if (TkxDockControl* D = ABarControl->RealDockControl()) D->AssignPositions();
    }
    FMovingBarControl = nullptr;
    FMovingOffset = {};
    FMoving = false;
    MovingBars = nullptr;
  });
  while (GetCapture() == CaptureWnd && BarControlExists(ABarControl)) {
    if (!PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      // A release that never came as a message (the mouse went elsewhere) ends the drag too.
      if (GetKeyState(VK_LBUTTON) >= 0 && GetAsyncKeyState(VK_LBUTTON) >= 0) break;
      KxWaitMessage();
      continue;
    }
    if (Msg.message == WM_QUIT) {
      // PeekMessageW has removed the quit message, so it is posted again for the outer message
      // loop.
      PostQuitMessage(static_cast<int>(Msg.wParam));
      break;
    }
    // Must come before the keyboard test below, which swallows the other keys.
    if ((Msg.message == WM_KEYDOWN || Msg.message == WM_KEYUP) && Msg.wParam == VK_CONTROL) {
      // Ctrl pressed or let go: the place is worked out again where the cursor is.
      const TPoint C = CursorPos();
      ChangeBarControlPos(ABarControl, {C.X + FMovingOffset.X, C.Y + FMovingOffset.Y});
      continue;
    }
    if (Msg.message >= WM_KEYFIRST && Msg.message <= WM_KEYLAST) {
      if (Msg.message == WM_KEYDOWN && Msg.wParam == VK_ESCAPE) break;
      continue;
    }
    if (Msg.message == WM_MOUSEMOVE) {
      const TPoint P{Msg.pt.x, Msg.pt.y};
      // Windows can send a mouse move without any movement. Handling it would restart the docking
      // timer, and a resting cursor might never dock.
      if (P != Last) {
        Last = P;
        ChangeBarControlPos(ABarControl, {P.X + FMovingOffset.X, P.Y + FMovingOffset.Y});
      }
      continue;
    }
    if (Msg.message == WM_LBUTTONUP) break;
    TranslateMessage(&Msg);
    // Timer messages pass through here too, and it is this dispatch that calls DockingTimerProc.
    DispatchMessageW(&Msg);
  }
}
