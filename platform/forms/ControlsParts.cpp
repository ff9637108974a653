// What controls are made of: the control canvas, size constraints, the control action link and the
// mouse object.
#include "platform/forms/Controls.h"

// --- TControlCanvas --------------------------------------------------------------------------------

void TControlCanvas::Destroy() {
  // The context was borrowed from a window and must go back through ReleaseDC before the canvas
  // itself is torn down.
  FreeHandle();
  Inherited::Destroy();
}

void TControlCanvas::SetControl(TControl* AControl) {
  if (FControl == AControl) return;
  // A context taken for the old control is useless for the new one; the next CreateHandle fetches
  // another.
  FreeHandle();
  FControl = AControl;
}

void TControlCanvas::FreeHandle() {
  // Only a context fetched by CreateHandle is released here. One lent through SetHandle during
  // painting leaves FDeviceContext null and is left alone.
  if (!FDeviceContext) return;
  // The canvas lets go of the context first, so that it never holds a released one.
  SetHandle(nullptr);
  ReleaseDC(FWindowHandle, FDeviceContext);
  FDeviceContext = nullptr;
  FWindowHandle = nullptr;
}

void TControlCanvas::CreateHandle() {
  if (!FControl) return;
  if (!FDeviceContext) {
    if (auto* wc = dynamic_cast<TWinControl*>(FControl)) {
      FWindowHandle = wc->Handle();
      FDeviceContext = GetDCEx(FWindowHandle, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    } else {
      TWinControl* parent = FControl->Parent();
      // A graphic control without a parent has no window to draw on, so the canvas stays without a
      // handle.
      if (!parent) return;
      FWindowHandle = parent->Handle();
      FDeviceContext = GetDCEx(FWindowHandle, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
      // A graphic control draws at its own origin, clipped to its bounds on the parent.
      TRect r = FControl->BoundsRect();
      // The clip must be set before the origin moves, because its rectangle is in logical
      // coordinates. For a control at (10, 20) the origin becomes (-10, -20), so drawing at (0, 0)
      // lands on (10, 20) of the parent; clipping afterwards would shift the rectangle by that
      // much again.
      IntersectClipRect(FDeviceContext, r.Left, r.Top, r.Right, r.Bottom);
      SetWindowOrgEx(FDeviceContext, -r.Left, -r.Top, nullptr);
    }
  }
  if (FDeviceContext) SetHandle(FDeviceContext);
  UpdateTextFlags();
}

void TControlCanvas::UpdateTextFlags() {
  SetTextFlags(TextFlags() & ~ETO_RTLREADING);
}

// --- TSizeConstraints ------------------------------------------------------------------------------

void TSizeConstraints::Create(TControl* Control) {
  FControl = Control;
}

void TSizeConstraints::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TSizeConstraints*>(Source)) {
    // The fields are copied directly rather than through the setters, so OnChange fires once,
    // after all four are in place.
    FMinHeight = src->FMinHeight;
    FMaxHeight = src->FMaxHeight;
    FMinWidth = src->FMinWidth;
    FMaxWidth = src->FMaxWidth;
    Change();
    return;
  }
  Inherited::Assign(Source);
}

void TSizeConstraints::Change() {
  if (OnChange) OnChange(this);
}

// Setting a maximum below the minimum raises the minimum's partner, and the other way round.
void TSizeConstraints::SetMaxHeight(Integer Value) {
  if (Value == FMaxHeight) return;
  FMaxHeight = Value;
  // Zero means no limit and leaves the minimum alone. With a minimum of 100, a maximum of 80
  // lowers the minimum to 80.
  if (Value > 0 && Value < FMinHeight) FMinHeight = Value;
  Change();
}
void TSizeConstraints::SetMaxWidth(Integer Value) {
  if (Value == FMaxWidth) return;
  FMaxWidth = Value;
  if (Value > 0 && Value < FMinWidth) FMinWidth = Value;
  Change();
}
void TSizeConstraints::SetMinHeight(Integer Value) {
  if (Value == FMinHeight) return;
  FMinHeight = Value;
  // With a maximum of 80, a minimum of 120 raises the maximum to 120; a maximum of 0 stays
  // unlimited.
  if (FMaxHeight > 0 && Value > FMaxHeight) FMaxHeight = Value;
  Change();
}
void TSizeConstraints::SetMinWidth(Integer Value) {
  if (Value == FMinWidth) return;
  FMinWidth = Value;
  if (FMaxWidth > 0 && Value > FMaxWidth) FMaxWidth = Value;
  Change();
}

// --- TControlActionLink ----------------------------------------------------------------------------

void TControlActionLink::AssignClient(TObject* AClient) {
  FClient = dynamic_cast<TControl*>(AClient);
}
bool TControlActionLink::IsCaptionLinked() {
  // A property counts as linked only while control and action hold the same value: a control
  // captioned differently from its action keeps its own caption. The setters below test this
  // first, so they must be called while the action still has its old value.
  return Inherited::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}
bool TControlActionLink::IsEnabledLinked() {
  return Inherited::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}
bool TControlActionLink::IsHintLinked() {
  return Inherited::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}
bool TControlActionLink::IsVisibleLinked() {
  return Inherited::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}
bool TControlActionLink::IsOnExecuteLinked() {
  return Inherited::IsOnExecuteLinked();
}
void TControlActionLink::SetCaption(const String& Value) {
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}
void TControlActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}
void TControlActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}
void TControlActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) FClient->SetVisible(Value);
}
void TControlActionLink::SetOnExecute(const TNotifyEvent&) {}
bool TControlActionLink::DoShowHint(String& HintStr) {
  TCustomAction* action = CustomAction();
  // Without an action the hint is shown as it is; with one, the action may change the text or
  // refuse it.
  return !action || action->DoHint(HintStr);
}

// --- TMouse ----------------------------------------------------------------------------------------

TControl* TMouse::Capture() {
  return GetCaptureControl();
}

TPoint TMouse::CursorPos() {
  POINT p{};
  GetCursorPos(&p);
  return p;
}

void TMouse::SetCursorPos(const TPoint& Value) {
  ::SetCursorPos(Value.X, Value.Y);
}

Integer TMouse::WheelScrollLines() {
  // The 3 remains if the system query fails. When the user has chosen to scroll by pages, Windows
  // reports UINT_MAX, which is returned as -1.
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  return static_cast<Integer>(lines);
}
