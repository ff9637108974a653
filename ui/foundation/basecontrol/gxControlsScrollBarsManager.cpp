// Painted scroll bars and the manager that routes a control's mouse to them.
#include "ui/foundation/basecontrol/gxControlsScrollBarsManager.h"

#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"

namespace {

// Positions packed into a mouse message are 16-bit: beyond this size they wrap.
constexpr Integer kMaxPackedCoordinate = 32768;
// How often the timer looks at the left button while a drag has lost its window and cannot receive
// the button-up message.
constexpr Cardinal kCheckCaptureInterval = 100;

// Captures the mouse for the window unless it has the capture already.
void CaptureMouse(HWND AWnd) {
  if (GetCapture() != AWnd) SetCapture(AWnd);
}

bool IsLeftButtonDown() {
  // The high bit of the result means the button is down now, which makes the signed value
  // negative. It does not depend on mouse messages, so it also works while the window is gone.
  return GetAsyncKeyState(VK_LBUTTON) < 0;
}

bool ShowsLockedStateImage(TWinControl* AControl) {
  auto* Locked = dynamic_cast<IgxLockedStatePaint*>(AControl);
  return Locked && Locked->IsImageReady();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxControlScrollBarHelper

void TgxControlScrollBarHelper::Create(IgxScrollBarOwner* AOwner) {
  TgxScrollBarHelper::Create(AOwner);
  FData = New<TgxScrollBarData>();
}

void TgxControlScrollBarHelper::Destroy() {
  // A bar that goes away must not stay behind as the manager's hot bar.
  if (TgxControl* Control = GetControl())
    if (TgxControlScrollBarsManager* Manager = Control->ScrollBarsManagerIfMade())
      Manager->UnRegisterScrollBar(this);
  // Freed only after unregistering, because leaving the hot state still calls MouseLeave on this
  // bar.
  if (FData) FData->Free();
  FData = nullptr;
  TgxScrollBarHelper::Destroy();
}

TgxControl* TgxControlScrollBarHelper::GetControl() {
  return dynamic_cast<TgxControl*>(OwnerControl());
}

void TgxControlScrollBarHelper::Repaint() {
  TWinControl* Control = OwnerControl();
  // While the control shows its locked-state image, painting a bar directly would draw over that
  // image.
  if (ShowsLockedStateImage(Control)) return;
  if (IsNonClient()) {
    TgxScrollBarHelper::Repaint();
    return;
  }
  if (!Control || !Control->HandleAllocated()) return;
  // A bar inside the client area is painted at once to the window's own device context, without
  // waiting for a paint message. The context is released even if Paint throws.
  HDC DC = GetDC(Control->Handle());
  auto Release = Finally([&] { ReleaseDC(Control->Handle(), DC); });
  Paint(DC);
}

void TgxControlScrollBarHelper::ApplyData() {
  // The range is passed on only when it is usable. A bar shown disabled because its range is not
  // valid keeps the last good range and steps.
  if (FData->Visible() && FData->IsValid()) {
    TgxScrollBarHelper::SetScrollParams(FData->Min(), FData->Max(), FData->Position(), FData->PageSize(),
                                        TgxScrollBarHelper::Visible());
    SetSmallChange(FData->SmallChange());
    SetLargeChange(FData->LargeChange());
  }
  // Set outside the range test, so a bar can be disabled or hidden although its range was not
  // passed on.
  TgxScrollBarHelper::SetEnabled(FData->Enabled());
  if (TgxScrollBarHelper::Visible() != FData->Visible()) TgxScrollBarHelper::SetVisible(FData->Visible());
}

void TgxControlScrollBarHelper::SetLargeChange(Integer Value) {
  // The narrowing loses nothing for values from the bar data, which are held within 1..32767.
  // Other callers must keep to that range as well.
  TgxScrollBarHelper::SetLargeChange(static_cast<SmallInt>(Value));
}

void TgxControlScrollBarHelper::SetSmallChange(Integer Value) {
  TgxScrollBarHelper::SetSmallChange(static_cast<SmallInt>(Value));
}

void TgxControlScrollBarHelper::SetLeft(Integer Value) {
  // This and the next three setters replace one value of the rectangle and set it whole, so
  // setting the left edge moves the bar and keeps its width.
  const TRect R = BoundsRect();
  TgxScrollBarHelper::SetBoundsRect(Bounds(Value, R.Top, R.Width(), R.Height()));
}

void TgxControlScrollBarHelper::SetTop(Integer Value) {
  const TRect R = BoundsRect();
  TgxScrollBarHelper::SetBoundsRect(Bounds(R.Left, Value, R.Width(), R.Height()));
}

void TgxControlScrollBarHelper::SetWidth(Integer Value) {
  const TRect R = BoundsRect();
  TgxScrollBarHelper::SetBoundsRect(Bounds(R.Left, R.Top, Value, R.Height()));
}

void TgxControlScrollBarHelper::SetHeight(Integer Value) {
  const TRect R = BoundsRect();
  TgxScrollBarHelper::SetBoundsRect(Bounds(R.Left, R.Top, R.Width(), Value));
}

// ---------------------------------------------------------------------------------------------------
// TgxControlScrollBarsManager

void TgxControlScrollBarsManager::Create(TgxControl* AOwner) {
  TgxIUnknownObject::Create();
  FOwner = AOwner;
  FScrollBars = New<TList>();
}

void TgxControlScrollBarsManager::Destroy() {
  // Must come first: it calls MouseLeave on the hot bar and ends mouse tracking, which needs both
  // the bar and this manager intact.
  SetHotScrollBar(nullptr);
  if (FCheckCaptureTimer) FCheckCaptureTimer->Free();
  FCheckCaptureTimer = nullptr;
  // Only the list is freed. The bars belong to others and take themselves out through
  // UnRegisterScrollBar.
  if (FScrollBars) FScrollBars->Free();
  FScrollBars = nullptr;
  TgxIUnknownObject::Destroy();
}

void TgxControlScrollBarsManager::RegisterScrollBar(TgxControlScrollBarHelper* AScrollBar) {
  // The order matters where bars overlap: later ones are painted on top and are also found first
  // by ProcessMouseMove.
  FScrollBars->Add(AScrollBar);
}

void TgxControlScrollBarsManager::UnRegisterScrollBar(TgxControlScrollBarHelper* AScrollBar) {
  // Dropped before removal so that neither the hot pointer nor mouse tracking outlives the bar.
  if (FHotScrollBar == AScrollBar) SetHotScrollBar(nullptr);
  FScrollBars->Remove(AScrollBar);
}

TPoint TgxControlScrollBarsManager::GetMousePos(const TMessage& Message) {
  if (FOwner->Width() > kMaxPackedCoordinate || FOwner->Height() > kMaxPackedCoordinate) {
    POINT P{};
    // For such a large control the real cursor position is used in place of the packed one.
    GetCursorPos(&P);
    return FOwner->ScreenToClient(TPoint(P));
  }
  // The halves are read as signed, since a captured mouse can be left of or above the window:
  // 0xFFFB means -5, not 65531.
  return TPoint(static_cast<SmallInt>(LOWORD(Message.LParam)), static_cast<SmallInt>(HIWORD(Message.LParam)));
}

// Returns true when a bar or the size grip has used the message. Window creation, destruction and
// loss of capture only update the manager's state and return false, so the control handles them
// too.
bool TgxControlScrollBarsManager::HandleMessage(TMessage& Message) {
  auto Button = [&Message] {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      return mbLeft;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
      return mbRight;
    default:
      return mbMiddle;
    }
  };
  switch (Message.Msg) {
  case WM_CREATE:
    // The flag can survive from a window destroyed in the middle of a drag. The drag goes on in
    // the new window only if the left button is still down and no window of this thread holds the
    // capture.
    if (FIsCapture) {
      FIsCapture = false;
      if (!GetCapture() && IsLeftButtonDown()) {
        FIsCapture = true;
        CaptureMouse(FOwner->Handle());
      }
    }
    return false;
  case WM_DESTROY:
    // The window is going away during a drag, so the button-up may never arrive. A timer watches
    // the button instead, and an earlier one is freed first so that only one runs.
    if (FIsCapture) {
      if (FCheckCaptureTimer) FCheckCaptureTimer->Free();
      FCheckCaptureTimer = gxCreateTimer(kCheckCaptureInterval, true,
                                         [this](TObject* Sender) { CheckCaptureTimerHandler(Sender); });
    }
    return false;
  case WM_MOUSEMOVE: {
    const TPoint P = GetMousePos(Message);
    const bool Result = ProcessMouseMove(KeysToShiftState(static_cast<Word>(Message.WParam)), P.X, P.Y);
    if (Result && Application) Application->CancelHint();
    return Result;
  }
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDOWN:
  case WM_MBUTTONDBLCLK: {
    const TPoint P = GetMousePos(Message);
    return ProcessMouseDown(Button(), KeysToShiftState(static_cast<Word>(Message.WParam)), P.X, P.Y);
  }
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
  case WM_MBUTTONUP: {
    const TPoint P = GetMousePos(Message);
    return ProcessMouseUp(Button(), KeysToShiftState(static_cast<Word>(Message.WParam)), P.X, P.Y);
  }
  case WM_CAPTURECHANGED:
    // The capture is already gone, so only the state is reset and the bar's pressed part is
    // cancelled.
    FIsCapture = false;
    if (FHotScrollBar) FHotScrollBar->CancelMode();
    return false;
  default:
    return false;
  }
}

bool TgxControlScrollBarsManager::ProcessMouseDown(TMouseButton AButton, TShiftState AShift, Integer X,
                                                   Integer Y) {
  if (FOwner->IsSizeGripArea(TPoint(X, Y))) return true;
  // A press relies on the hot bar found by an earlier mouse move; it does not search for a bar
  // itself.
  if (!FHotScrollBar) return false;
  if (AButton == mbLeft && FHotScrollBar->Enabled()) {
    SetCapture(true);
    if (FOwner->CanFocusOnClick(X, Y)) {
      FOwner->SetActivateType(atByMouseNonClientArea);
      FOwner->SetFocus();
    }
    // Tested again because moving the focus can run code that removes the hot bar. In that case
    // the capture taken above is given back.
    if (FHotScrollBar)
      FHotScrollBar->MouseDown(AButton, AShift, X, Y);
    else
      SetCapture(false);
  }
  // Other buttons, and presses on a disabled hot bar, are used up without effect so that the
  // control does not treat them as clicks on its content.
  return true;
}

bool TgxControlScrollBarsManager::ProcessMouseMove(TShiftState AShift, Integer X, Integer Y) {
  // The window holds the capture, but not for a bar: the control is busy with a drag of its own,
  // and bars must not light up under it.
  if (!FIsCapture && FOwner->HandleAllocated() && GetCapture() == FOwner->Handle()) return false;
  const TPoint P(X, Y);
  // During a bar's own drag the hot bar is kept, so the thumb still follows a pointer that has
  // left the bar.
  if (!FIsCapture) {
    TgxControlScrollBarHelper* Hot = nullptr;
    for (Integer I = FScrollBars->Count() - 1; I >= 0 && !Hot; --I) {
      auto* Bar = static_cast<TgxControlScrollBarHelper*>(FScrollBars->Get(I));
      if (Bar->TgxScrollBarHelper::Visible() && Bar->TgxScrollBarHelper::Enabled() &&
          Bar->BoundsRect().Contains(P))
        Hot = Bar;
    }
    SetHotScrollBar(Hot);
  }
  if (FHotScrollBar) {
    FHotScrollBar->MouseMove(AShift, X, Y);
    return true;
  }
  return FOwner->IsSizeGripArea(P);
}

bool TgxControlScrollBarsManager::ProcessMouseUp(TMouseButton AButton, TShiftState AShift, Integer X,
                                                 Integer Y) {
  if (!FIsCapture) return false;
  // Runs after MouseUp, even if that throws. Releasing earlier would send WM_CAPTURECHANGED and
  // cancel the press before the bar could finish it.
  auto Release = Finally([this] { SetCapture(false); });
  if (FHotScrollBar) FHotScrollBar->MouseUp(AButton, AShift, X, Y);
  return true;
}

void TgxControlScrollBarsManager::SetHotScrollBar(TgxControlScrollBarHelper* AValue) {
  if (FHotScrollBar == AValue) return;
  if (FHotScrollBar) {
    TgxControlScrollBarHelper* Old = FHotScrollBar;
    // Cleared before MouseLeave so that code called from there finds no hot bar and cannot leave
    // the same one twice.
    FHotScrollBar = nullptr;
    Old->MouseLeave(FOwner);
    EndMouseTracking(this);
  }
  FHotScrollBar = AValue;
  if (FHotScrollBar) {
    FHotScrollBar->MouseEnter(FOwner);
    BeginMouseTracking(FOwner, FHotScrollBar->BoundsRect(), this);
  }
}

void TgxControlScrollBarsManager::SetCapture(bool AValue) {
  if (AValue) {
    FIsCapture = true;
    CaptureMouse(FOwner->Handle());
    return;
  }
  // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED comes back into HandleMessage at once.
  FIsCapture = false;
  // A timer is never freed inside its own tick: the tick's end leaves it stopped for the next capture or
  // the manager's end to free.
  if (FCheckCaptureTimer && !FInCheckCaptureTick) {
    FCheckCaptureTimer->Free();
    FCheckCaptureTimer = nullptr;
  }
  // The capture is released only if this window holds it, so that another window's capture is left
  // alone.
  if (FOwner->HandleAllocated() && GetCapture() == FOwner->Handle()) ReleaseCapture();
}

void TgxControlScrollBarsManager::CheckCaptureTimerHandler(TObject*) {
  if (IsLeftButtonDown()) return;
  FInCheckCaptureTick = true;
  auto Done = Finally([this] { FInCheckCaptureTick = false; });
  // Stopped here because SetCapture does not free the timer during its own tick, and it would
  // otherwise keep firing.
  FCheckCaptureTimer->SetEnabled(false);
  if (FHotScrollBar) FHotScrollBar->CancelMode();
  SetCapture(false);
}

bool TgxControlScrollBarsManager::IsScrollBarsArea(const TPoint& P) {
  for (Integer I = 0; I < FScrollBars->Count(); ++I) {
    auto* Bar = static_cast<TgxControlScrollBarHelper*>(FScrollBars->Get(I));
    // Disabled bars count here, unlike in the search for the hot bar, since they still cover this
    // area.
    if (Bar->TgxScrollBarHelper::Visible() && Bar->BoundsRect().Contains(P)) return true;
  }
  return false;
}

void TgxControlScrollBarsManager::Paint(TgxCanvas* ACanvas) {
  for (Integer I = 0; I < FScrollBars->Count(); ++I) {
    auto* Bar = static_cast<TgxControlScrollBarHelper*>(FScrollBars->Get(I));
    if (Bar->TgxScrollBarHelper::Visible() && ACanvas->RectVisible(Bar->BoundsRect())) Bar->Paint(ACanvas);
  }
}

void TgxControlScrollBarsManager::MouseLeave() {
  // The press is cancelled while the hot bar is still known; the next line forgets it.
  if (FHotScrollBar) FHotScrollBar->CancelMode();
  SetHotScrollBar(nullptr);
}

bool TgxControlScrollBarsManager::PtInCaller(const TPoint& P) {
  return FHotScrollBar && FHotScrollBar->BoundsRect().Contains(P);
}
