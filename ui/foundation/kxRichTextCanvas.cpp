// Rich text measuring and drawing: the canvas side (screen twips, measuring and drawing on a canvas).
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxRichText.h"

namespace {

// Holds the platform canvas's lock while measuring or drawing on it.
class TCanvasLock {
 public:
  explicit TCanvasLock(TgxCanvas* ACanvas) : FCanvas(ACanvas->Canvas()) { FCanvas->Lock(); }
  ~TCanvasLock() { FCanvas->Unlock(); }
  TCanvasLock(const TCanvasLock&) = delete;
  TCanvasLock& operator=(const TCanvasLock&) = delete;

 private:
  TCanvas* FCanvas;
};

} // namespace

Integer kxPixelsToTwips(Integer AValue) {
  return MulDiv(AValue, 1440, gxGetPixelsPerInch().cy);
}

void TkxRichTextHelper::CalculateTextHeight(TgxCanvas* ACanvas, TRect& R) {
  const TCanvasLock Lock(ACanvas);
  Integer Height = 0;
  kxDrawRichEdit(ACanvas->Handle(), R, FRichEdit, 0, -1, true, Height);
  R.Bottom = R.Top + Height;
}

void TkxRichTextHelper::DrawText(TgxCanvas* ACanvas, const TRect& R) {
  const TCanvasLock Lock(ACanvas);
  Integer Height = 0;
  kxDrawRichEdit(ACanvas->Handle(), R, FRichEdit, 0, -1, false, Height);
}

void TkxRichTextHelper::Init(TgxCanvas* ACanvas, const String& AText) {
  InitRichEdit(ACanvas->Font(), AText);
}
