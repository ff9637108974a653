// Controls that paint: TGraphicControl (on its parent's window) and TCustomControl (on its own).
#include "platform/forms/Controls.h"
#include "platform/runtime/Finally.h"

// Gives both kinds of control a canvas and lends it a device context for the length of one paint.
// A graphic control takes the context from the message it is sent, while a custom control receives
// it in PaintWindow; both then call Paint, which fires OnPaint. The canvas is locked meanwhile,
// and the cleanup takes the context away even if Paint throws, so the canvas never keeps a context
// it does not own.
KX_BEGIN_MESSAGE_MAP(TGraphicControl)
KX_MESSAGE(WM_PAINT, WMPaint)
KX_END_MESSAGE_MAP(TGraphicControl)

void TGraphicControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  auto* canvas = New<TControlCanvas>();
  canvas->SetControl(this);
  FCanvas = canvas;
}

void TGraphicControl::Destroy() {
  // The capture must not go on pointing at a control that is being destroyed.
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  FreeAndNil(FCanvas);
  Inherited::Destroy();
}

void TGraphicControl::Paint() {
  if (OnPaint) OnPaint(this);
}

// Sent by the parent's PaintControls with a DC whose origin is this control's corner.
void TGraphicControl::WMPaint(TMessage& Message) {
  if (!Message.DC()) return;
  FCanvas->Lock();
  auto Cleanup = Finally([&] {
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
  });
  FCanvas->SetHandle(Message.DC());
  Paint();
}

KX_BEGIN_MESSAGE_MAP(TCustomControl)
KX_MESSAGE(WM_PAINT, WMPaint)
KX_END_MESSAGE_MAP(TCustomControl)

void TCustomControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  auto* canvas = New<TControlCanvas>();
  canvas->SetControl(this);
  FCanvas = canvas;
}

void TCustomControl::Destroy() {
  FreeAndNil(FCanvas);
  Inherited::Destroy();
}

void TCustomControl::Paint() {
  if (OnPaint) OnPaint(this);
}

void TCustomControl::WMPaint(TMessage& Message) {
  FControlState.Include(csCustomPaint);
  // The flag is cleared however the inherited painting ends, including by an exception.
  auto Cleanup = Finally([&] { FControlState.Exclude(csCustomPaint); });
  Inherited::WMPaint(Message);
}

void TCustomControl::PaintWindow(HDC DC) {
  FCanvas->Lock();
  auto Cleanup = Finally([&] {
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
  });
  FCanvas->SetHandle(DC);
  static_cast<TControlCanvas*>(FCanvas)->UpdateTextFlags();
  Paint();
}
