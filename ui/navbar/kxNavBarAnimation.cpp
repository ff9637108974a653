/*
 * Animates the opening or closing of a group by sliding picture bands. The caller adds bands
 * through AddImage, fills in the picture, its source part and both end states, and then calls
 * Start, which works out the step per frame and runs the frames. Each frame moves the bands first
 * and then repaints the nav bar; DrawImages copies them to a canvas at their current place.
 */
#include "ui/navbar/kxNavBarAnimation.h"

#include <cmath>

#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Finally.h"
#include "ui/foundation/kxAnimation.h"
#include "ui/navbar/kxNavBar.h"

// ---------------------------------------------------------------------------------------------------
// TkxNavBarGroupAnimatedImageInfo

void TkxNavBarGroupAnimatedImageInfo::Initialize(Integer AFrames) {
  const auto N = static_cast<Single>(AFrames);
  FSizeKoef = {(FEndState.Size.cx - FStartState.Size.cx) / N, (FEndState.Size.cy - FStartState.Size.cy) / N};
  FOffsetKoef = {(FEndState.Offset.X - FStartState.Offset.X) / N,
                 (FEndState.Offset.Y - FStartState.Offset.Y) / N};
  // The cast keeps the fraction: from 255 to 100 in 255 frames the step is about -0.61, which
  // whole-number division would cut to 0. AFrames must not be zero.
  FAlphaKoef = (static_cast<double>(FEndState.Alpha) - FStartState.Alpha) / AFrames;
}

void TkxNavBarGroupAnimatedImageInfo::Step(Integer APosition) {
  const auto F = static_cast<Single>(APosition);
  // Worked out from the start state and not from the frame before, so rounding does not add up and
  // a position may be skipped.
  const Single W = FStartState.Size.cx + F * FSizeKoef.cx, H = FStartState.Size.cy + F * FSizeKoef.cy;
  const Single X = FStartState.Offset.X + F * FOffsetKoef.X, Y = FStartState.Offset.Y + F * FOffsetKoef.Y;
  FCurrentAlphaValue = static_cast<Byte>(std::trunc(FStartState.Alpha + APosition * FAlphaKoef));
  const auto L = static_cast<Integer>(std::lround(X)), T = static_cast<Integer>(std::lround(Y));
  FCurrentClipRect =
      TRect(L, T, L + static_cast<Integer>(std::lround(W)), T + static_cast<Integer>(std::lround(H)));
  // The picture part keeps its full size while the clip rectangle changes, so the band is
  // uncovered rather than stretched.
  FCurrentDestBounds = TRect(L, T, L + FSourceBounds.Width(), T + FSourceBounds.Height());
}

void TkxNavBarGroupAnimatedImageInfo::Draw(TCanvas* ACanvas) {
  if (!FImage || FCurrentClipRect.IsEmpty()) return;
  const HDC DC = ACanvas->Handle();
  const Integer ASaved = SaveDC(DC);
  auto Restore = Finally([&] { RestoreDC(DC, ASaved); });
  IntersectClipRect(DC, FCurrentClipRect.Left, FCurrentClipRect.Top, FCurrentClipRect.Right,
                    FCurrentClipRect.Bottom);
  ACanvas->CopyRect(FCurrentDestBounds, FImage->Canvas(), FSourceBounds);
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarGroupAnimationController

void TkxNavBarGroupAnimationController::Create(TkxCustomNavBar* ANavBar) {
  Inherited::Create();
  FNavBar = ANavBar;
}

void TkxNavBarGroupAnimationController::Destroy() {
  ClearImages();
  Inherited::Destroy();
}

TkxNavBarGroupAnimatedImageInfo* TkxNavBarGroupAnimationController::AddImage() {
  FImageInfos.push_back(New<TkxNavBarGroupAnimatedImageInfo>());
  return FImageInfos.back();
}

// Frees the bands but not their pictures, which they merely point to.
void TkxNavBarGroupAnimationController::ClearImages() {
  for (TkxNavBarGroupAnimatedImageInfo* AInfo : FImageInfos)
    AInfo->Free();
  FImageInfos.clear();
}

void TkxNavBarGroupAnimationController::DrawImages(TCanvas* ACanvas) {
  for (TkxNavBarGroupAnimatedImageInfo* AInfo : FImageInfos)
    AInfo->Draw(ACanvas);
}

void TkxNavBarGroupAnimationController::Start() {
  // Has to equal the number of frames of the transition: Step(255) lands on the end state because
  // the steps were divided by 255.
  constexpr Integer AFrames = 255;
  auto* ATransition = New<TkxAnimationTransition>(255u, ateAccelerateDecelerate, 255u, atmIn);
  ATransition->OnAnimate = [this](TkxAnimationTransition*, Integer& APosition, bool&) {
    for (TkxNavBarGroupAnimatedImageInfo* AInfo : FImageInfos)
      AInfo->Step(APosition);
    FNavBar->Refresh();
  };
  for (TkxNavBarGroupAnimatedImageInfo* AInfo : FImageInfos)
    AInfo->Initialize(AFrames);
  FIsActive = true;
  auto Done = Finally([this] { FIsActive = false; });
  try {
    ATransition->ImmediateAnimation();
  } catch (...) {
    ATransition->Free();
    throw;
  }
}
