/*
 * Shows a picture under the mouse during a drag, in a window that is shown and hidden directly
 * through the Windows API. Init stores the size and the grab offset, and MoveTo turns each mouse
 * position into a window position from them, so Init comes before the first move. The derived
 * class adds a bitmap that follows the window's size: callers draw into it, and Paint copies it to
 * the window.
 */
#include "ui/foundation/basecontrol/gxControlsPopupDragImage.h"

#include "platform/forms/Messages.h"
#include "ui/foundation/gxControlsTracking.h"

KX_BEGIN_MESSAGE_MAP(TgxCustomDragImage)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KX_END_MESSAGE_MAP(TgxCustomDragImage)

void TgxCustomDragImage::Create() {
  Inherited::Create();
  SetPosition(poDesigned);
  SetBounds(0, 0, 0, 0);
  SetAlphaBlendValue(gxDragAndDropWindowTransparency);
  SetAlphaBlend(true);
  SetPopupMode(pmExplicit);
}

void TgxCustomDragImage::Destroy() {
  SetPopupMode(pmNone);
  Inherited::Destroy();
}

// Owned by the popup parent, else by the active form.
void TgxCustomDragImage::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // The active form is compared with this so that the window never becomes its own owner.
  if (PopupParent())
    Params.WndParent = PopupParent()->Handle();
  else if (Screen && Screen->ActiveCustomForm() && Screen->ActiveCustomForm() != this)
    Params.WndParent = Screen->ActiveCustomForm()->Handle();
}

void TgxCustomDragImage::Init(const TRect& ABounds, const TPoint& AGrabPoint) {
  SetWidth(ABounds.Width());
  SetHeight(ABounds.Height());
  // With bounds starting at (100, 50) and a grab point of (110, 65) the offset is (10, 15), so
  // MoveTo(300, 200) puts the window at (290, 185).
  FPositionOffset = TPoint(AGrabPoint.X - ABounds.Left, AGrabPoint.Y - ABounds.Top);
}

void TgxCustomDragImage::MoveTo(const TPoint& P) {
  SetBounds(P.X - FPositionOffset.X, P.Y - FPositionOffset.Y, Width(), Height());
}

void TgxCustomDragImage::Show(Integer ACmdShow) {
  ShowWindow(Handle(), ACmdShow);
  UpdateWindow(Handle());
}

void TgxCustomDragImage::Hide() {
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
}

bool TgxCustomDragImage::Visible() {
  return HandleAllocated() && IsWindowVisible(Handle());
}

void TgxCustomDragImage::SetVisible(bool Value) {
  if (Value)
    Show(SW_SHOWNA);
  else
    Hide();
}

void TgxCustomDragImage::WMEraseBkgnd(TMessage& Message) {
  // A non-zero result tells Windows that the background is already erased, which avoids a flash
  // before Paint.
  Message.Result = 1;
}

// The mouse goes through to the window below.
void TgxCustomDragImage::WMNCHitTest(TMessage& Message) {
  Message.Result = HTTRANSPARENT;
}

// ---------------------------------------------------------------------------------------------------

void TgxDragImage::Create() {
  // Made first because the inherited Create calls SetBounds, whose override here sizes the image.
  FImage = New<TgxAlphaBitmap>(0, 0);
  Inherited::Create();
}

void TgxDragImage::Destroy() {
  Inherited::Destroy();
  FreeAndNil(FImage);
}

TgxCanvas* TgxDragImage::Canvas() const {
  return FImage->gxCanvas();
}

void TgxDragImage::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FImage) FImage->SetSize(Width(), Height());
}

void TgxDragImage::Paint() {
  Inherited::Paint();
  // Canvas() in this class is the picture's own canvas, so the window has to be reached through
  // WindowCanvas().
  WindowCanvas()->Draw(0, 0, FImage);
}
