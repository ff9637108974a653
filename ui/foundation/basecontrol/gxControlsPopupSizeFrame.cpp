/*
 * Draws a sizing frame by filling a whole window with a checker brush and cutting the window down
 * to a band with a window region. DrawSizeFrame puts the full shape into FRegion and then sets the
 * bounds; the SetBounds override reduces the shape to its edges, unless filling is chosen, and
 * hands it to Windows. The shape therefore has to be in place, and the handle created, before the
 * bounds change.
 */
#include "ui/foundation/basecontrol/gxControlsPopupSizeFrame.h"

#include "platform/forms/Graphics.h"

TBitmap* gxAllocPatternBitmap() {
  TBitmap* ABitmap = New<TBitmap>();
  ABitmap->SetSize(8, 8);
  for (Integer Y = 0; Y < 8; ++Y)
    for (Integer X = 0; X < 8; ++X)
      ABitmap->Canvas()->SetPixels(X, Y, (X + Y) % 2 == 0 ? clBlack : clWhite);
  return ABitmap;
}

namespace {

TgxRegion* CopyRegion(TgxRegion* ASource) {
  auto* ACopy = New<TgxRegion>();
  ACopy->Combine(ASource, roSet, false);
  return ACopy;
}

} // namespace

void TgxSizeFrame::Create(Integer AFrameWidth) {
  Inherited::Create();
  SetAlphaBlend(false);
  FFrameWidth = AFrameWidth;
  // Still null while the inherited Create sets its empty bounds, which is why SetBounds tests it.
  FRegion = New<TgxRegion>();
  FPatternBitmap = gxAllocPatternBitmap();
  TCustomForm::Canvas()->Brush()->SetBitmap(FPatternBitmap);
}

void TgxSizeFrame::Destroy() {
  // The form goes first, since its canvas brush uses the pattern bitmap.
  Inherited::Destroy();
  FreeAndNil(FRegion);
  FreeAndNil(FPatternBitmap);
}

void TgxSizeFrame::Paint() {
  TCustomForm::Canvas()->FillRect(ClientRect());
}

void TgxSizeFrame::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  // A window too small to have an inside keeps the region it already has: with a frame width of 3,
  // that is a width or height of 6 or less.
  if (!FRegion || !HandleAllocated() || Width() <= 2 * FFrameWidth || Height() <= 2 * FFrameWidth) return;
  if (!FFillSelection) InitializeFrameRegion();
  SetWindowRegion();
}

void TgxSizeFrame::DrawSizeFrame(const TRect& ARect) {
  HandleNeeded();
  FRegion->Combine(TRect(0, 0, ARect.Width(), ARect.Height()), roSet);
  SetBoundsRect(ARect);
}

void TgxSizeFrame::DrawSizeFrame(const TRect& ARect, TgxRegion* ARegion) {
  HandleNeeded();
  FRegion->Combine(ARegion, roSet, false);
  SetBoundsRect(ARect);
}

// The region less its own erosion by the frame width: a band of that width along its edges.
void TgxSizeFrame::InitializeFrameRegion() {
  // A pixel stays in AInner only if the pixels one frame width away on all four sides are in the
  // region too. For 100 x 50 and a width of 3 that leaves 3 to 97 across and 3 to 47 down. Running
  // this again on a finished band changes nothing, so the window can be moved through SetBounds
  // without a new DrawSizeFrame.
  auto* AInner = CopyRegion(FRegion);
  const TPoint AShifts[] = {{FFrameWidth, 0}, {0, FFrameWidth}, {-FFrameWidth, 0}, {0, -FFrameWidth}};
  for (const TPoint& AShift : AShifts) {
    auto* AShifted = CopyRegion(FRegion);
    AShifted->Offset(AShift);
    AInner->Combine(AShifted, roIntersect);
  }
  FRegion->Combine(AInner, roSubtract);
}

// The window owns the copy it is given.
void TgxSizeFrame::SetWindowRegion() {
  auto* ACurrent = New<TgxRegion>(Handle());
  // A plain move leaves the shape as it was, and returning early spares the redraw that
  // SetWindowRgn would cause.
  const bool ASame = ACurrent->IsEqual(FRegion);
  ACurrent->Free();
  if (ASame) return;
  HRGN ACopy = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(ACopy, FRegion->Handle(), nullptr, RGN_COPY);
  SetWindowRgn(Handle(), ACopy, TRUE);
}
