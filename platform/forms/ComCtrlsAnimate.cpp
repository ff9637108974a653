// The animation: a busy mark of dots round a circle, the darkest one stepping on each timer tick.
#include <cmath>

#include "platform/forms/ComCtrlsAnimate.h"

namespace {
// SetTimer, KillTimer and WMTimer must all use this same id.
constexpr UINT_PTR kFrameTimer = 1;
}

KX_BEGIN_MESSAGE_MAP(TAnimate)
KX_MESSAGE(WM_TIMER, WMTimer)
KX_END_MESSAGE_MAP(TAnimate)

void TAnimate::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csOpaque};
  SetBounds(0, 0, 100, 80);
}

void TAnimate::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  // The mark starts again from the top dot on each switch.
  FFrame = 0;
  UpdateTimer();
  Invalidate();
}

void TAnimate::SetCommonAVI(TCommonAVI Value) {
  FCommonAVI = Value;
  if (Value != aviNone) SetBounds(Left(), Top(), 272, 60);
  Invalidate();
}

void TAnimate::CreateWnd() {
  Inherited::CreateWnd();
  // The timer belongs to the window, so an animation activated before its window existed gets its
  // timer here.
  UpdateTimer();
}

void TAnimate::DestroyWnd() {
  if (HandleAllocated()) KillTimer(Handle(), kFrameTimer);
  Inherited::DestroyWnd();
}

void TAnimate::UpdateTimer() {
  if (!HandleAllocated()) return;
  if (FActive)
    SetTimer(Handle(), kFrameTimer, FrameInterval, nullptr);
  else
    KillTimer(Handle(), kFrameTimer);
}

void TAnimate::WMTimer(TMessage& Message) {
  // A tick already queued can still arrive after KillTimer, and the FActive test drops it.
  if (Message.WParam != kFrameTimer || !FActive) return;
  FFrame = (FFrame + 1) % FrameCount;
  Invalidate();
}

void TAnimate::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(FaceColor());
  c->FillRect(ClientRect());
  if (!FActive) return;
  Integer size = std::min(ClientWidth(), ClientHeight());
  // At 100 x 80 the centre is (50, 40), the radius 30 and dot 8.
  Integer cx = ClientWidth() / 2, cy = ClientHeight() / 2, radius = size * 3 / 8,
          dot = std::max(2, size / 10);
  for (Integer i = 0; i < FrameCount; ++i) {
    double angle = 2 * 3.14159265358979 * i / FrameCount;
    // Sine for x and minus cosine for y put dot 0 at the top and run clockwise: at that size dot 0
    // is at (50, 10) and dot 2 at (80, 40).
    Integer x = cx + static_cast<Integer>(std::lround(radius * std::sin(angle)));
    Integer y = cy - static_cast<Integer>(std::lround(radius * std::cos(angle)));
    c->Brush()->SetColor(i == FFrame ? clNavy : clBtnShadow);
    c->Pen()->SetColor(c->Brush()->Color());
    c->Ellipse(x - dot, y - dot, x + dot + 1, y + dot + 1);
  }
}
