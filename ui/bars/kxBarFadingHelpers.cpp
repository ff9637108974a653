// The fading of a toolbar's mark and MDI buttons.
#include "ui/bars/kxBarFadingHelpers.h"

#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxGraphics.h"

// Supplies the pictures and redraws for fading a toolbar's mark and its MDI buttons. Both helpers
// keep the toolbar they were created with and ask it for the current rectangle on each call, so
// layout changes are picked up. CanFade gates the fade, GetFadingImages has the toolbar's painter
// draw both end states into bitmaps, and DrawFadeImage only invalidates the element's rectangle. A
// null toolbar or painter, or a missing fader, makes fading unavailable.
bool kxBarControlFadingAvailable(TkxBarControl* ABarControl) {
  TkxBarPainter* P = ABarControl ? ABarControl->Painter() : nullptr;
  return P && P->IsFadingAvailable() && kxFader();
}

namespace {

// A 32-bit picture of ASize that ADraw paints at the origin.
template <class F> TgxBitmap* Picture(const TRect& R, F ADraw) {
  // Only the size of R matters here: a mark at (5, 3)-(25, 23) gives a 20 x 20 bitmap and ADraw
  // receives (0, 0)-(20, 20).
  auto* B = New<TgxBitmap32>(R.Width(), R.Height(), true);
  ADraw(B->gxCanvas()->Handle(), TRect(0, 0, R.Width(), R.Height()));
  return B;
}

void Invalidate(TkxBarControl* ABarControl, const TRect& R) {
  if (!ABarControl->HandleAllocated()) return;
  // FALSE leaves the background unerased, which avoids flicker as the steps follow each other.
  const RECT WR = R;
  InvalidateRect(ABarControl->Handle(), &WR, FALSE);
}

} // namespace

// ---------------------------------------------------------------------------------------------------

void TkxBarControlMarkFadingHelper::Create(TkxBarControl* AOwner) {
  Inherited::Create();
  FOwner = AOwner;
}

bool TkxBarControlMarkFadingHelper::CanFade() {
  // The availability test comes first because it also rejects a null FOwner, which the later calls
  // dereference.
  return kxBarControlFadingAvailable(FOwner) && FOwner->MarkExists() &&
         FOwner->GetMarkDrawState() != msPressed;
}

void TkxBarControlMarkFadingHelper::DrawFadeImage() {
  Invalidate(FOwner, FOwner->MarkRect());
}

void TkxBarControlMarkFadingHelper::GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) {
  // Cleared first, so the early return below leaves both results null and never just one.
  AFadeOutImage = nullptr;
  AFadeInImage = nullptr;
  auto* Helper = dynamic_cast<IkxFadingPainterHelper*>(FOwner->Painter());
  const TRect R = FOwner->MarkRect();
  if (!Helper || R.IsEmpty()) return;
  auto Draw = [&](TkxBarMarkState AState) {
    auto* B = static_cast<TgxBitmap32*>(
        Picture(R, [&](HDC DC, const TRect& AR) { Helper->DrawBarMarkState(FOwner, DC, AR, AState); }));
    if (Helper->BarMarkIsOpaque()) B->MakeOpaque();
    return B;
  };
  AFadeOutImage = Draw(msNone);
  AFadeInImage = Draw(msSelected);
}

// ---------------------------------------------------------------------------------------------------

void TkxBarControlMDIButtonFadingHelper::Create(TkxBarControl* AOwner, TkxBarMDIButton AMDIButton) {
  Inherited::Create();
  FOwner = AOwner;
  FMDIButton = AMDIButton;
}

bool TkxBarControlMDIButtonFadingHelper::CanFade() {
  return kxBarControlFadingAvailable(FOwner) && FOwner->MDIButtonsOnBar();
}

void TkxBarControlMDIButtonFadingHelper::DrawFadeImage() {
  Invalidate(FOwner, FOwner->RectMDI(FMDIButton));
}

void TkxBarControlMDIButtonFadingHelper::GetFadingImages(TgxBitmap*& AFadeOutImage,
                                                         TgxBitmap*& AFadeInImage) {
  AFadeOutImage = nullptr;
  AFadeInImage = nullptr;
  TkxBarPainter* P = FOwner->Painter();
  const TRect R = FOwner->RectMDI(FMDIButton);
  if (!P || R.IsEmpty()) return;
  auto Draw = [&](Integer AState) {
    return Picture(R,
                   [&](HDC DC, const TRect& AR) { P->BarDrawMDIButton(FOwner, FMDIButton, AState, DC, AR); });
  };
  // State 0 is the default look and 2 the hot one; both pictures share R's size.
  AFadeOutImage = Draw(0);
  AFadeInImage = Draw(2);
}
