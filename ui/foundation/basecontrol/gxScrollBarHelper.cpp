// The window-less scroll bar: view info, controller, painter and the helper that binds them.
#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/basecontrol/gxScrollBar.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"

namespace {

bool IsHorizontal(TScrollBarKind AKind) {
  return AKind == sbHorizontal;
}

// The near and far edges of R along the kind, and a copy of R moved along it.
Integer NearEdge(const TRect& R, TScrollBarKind AKind) {
  return IsHorizontal(AKind) ? R.Left : R.Top;
}
Integer FarEdge(const TRect& R, TScrollBarKind AKind) {
  return IsHorizontal(AKind) ? R.Right : R.Bottom;
}
Integer Along(const TPoint& P, TScrollBarKind AKind) {
  return IsHorizontal(AKind) ? P.X : P.Y;
}
TRect MovedAlong(const TRect& R, TScrollBarKind AKind, Integer ADelta) {
  return IsHorizontal(AKind) ? TRect(R.Left + ADelta, R.Top, R.Right + ADelta, R.Bottom)
                             : TRect(R.Left, R.Top + ADelta, R.Right, R.Bottom + ADelta);
}
// The rectangle of B's thickness that starts at AStart along the kind and is ALength long.
TRect SpanAlong(const TRect& B, TScrollBarKind AKind, Integer AStart, Integer ALength) {
  return IsHorizontal(AKind) ? TRect(AStart, B.Top, AStart + ALength, B.Bottom)
                             : TRect(B.Left, AStart, B.Right, AStart + ALength);
}

// A x B / C rounded half away from zero, as MulDiv rounds, for ranges that need more than 32 bits on the
// way (Max - Min + 1 of a range over every integer); C is positive and the result fits its place.
Integer ScaleRounded(Int64 A, Int64 B, Int64 C) {
  // The sign is set aside so that halves round outwards, and doubling turns the added half of C
  // into a whole number. 5 x 3 / 10 gives (30 + 10) / 20 = 2, and -5 x 3 / 10 gives -2.
  const Int64 Product = A * B;
  const Int64 Magnitude = (2 * (Product < 0 ? -Product : Product) + C) / (2 * C);
  return static_cast<Integer>(Product < 0 ? -Magnitude : Magnitude);
}

// Whether a pressed part is the part itself: normal or pressed.
constexpr TgxButtonState kPressedStates[2] = {gxbsNormal, gxbsPressed};

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxScrollBarPartFadingHelper

void TgxScrollBarPartFadingHelper::Create(TgxScrollBarPartViewInfo* AOwner) {
  TkxFadingObjectHelper::Create();
  FOwner = AOwner;
}

bool TgxScrollBarPartFadingHelper::CanFade() {
  return FOwner->Owner()->ScrollBar()->Painter()->FadingAvailable();
}

// Draws nothing itself. It invalidates the part, and the next paint reaches DrawScrollBarPart,
// which asks this helper for the current fade image.
void TgxScrollBarPartFadingHelper::DrawFadeImage() {
  FOwner->Owner()->ScrollBar()->InvalidateRect(FOwner->Bounds(), false);
}

void TgxScrollBarPartFadingHelper::GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) {
  const TRect R = FOwner->Bounds();
  TgxScrollBarPainter* Painter = FOwner->Owner()->ScrollBar()->Painter();
  auto MakeImage = [&](TgxButtonState AState) {
    TOwned<TgxBitmap32> Image = MakeOwned<TgxBitmap32>(R.Width(), R.Height(), true);
    Image->BeginUpdate();
    auto Unlock = Finally([&] { Image->EndUpdate(); });
    Painter->DoDrawScrollBarPart(Image->gxCanvas(), Image->ClientRect(), FOwner->Part(), AState);
    return Image;
  };
  // Both images are finished before either is released to the caller's references, so if the
  // second cannot be made, the first is still owned here and freed. After the releases the helper
  // keeps no hold on them.
  TOwned<TgxBitmap32> FadeOut = MakeImage(gxbsNormal);
  TOwned<TgxBitmap32> FadeIn = MakeImage(gxbsHot);
  AFadeOutImage = FadeOut.release();
  AFadeInImage = FadeIn.release();
}

// FState holds the state seen at the last call, so callers may call this after anything that might
// matter: a fade is considered only when the state really changed.
void TgxScrollBarPartFadingHelper::UpdateState() {
  const TgxButtonState NewState = FOwner->GetState();
  if (NewState == FState) return;
  const TgxButtonState PrevState = FState;
  FState = NewState;
  CheckStartFading(PrevState, NewState);
}

// ---------------------------------------------------------------------------------------------------
// TgxScrollBarPartViewInfo

void TgxScrollBarPartViewInfo::Create(TgxScrollBarViewInfo* AOwner, TgxScrollBarPart APart) {
  TObject::Create();
  FOwner = AOwner;
  FPart = APart;
  // Only the arrows and the thumb fade. The page areas keep a null helper, which is why users of
  // FadingHelper test it first.
  if (APart == sbpLineUp || APart == sbpLineDown || APart == sbpThumbnail)
    FFadingHelper = New<TgxScrollBarPartFadingHelper>(this);
}

void TgxScrollBarPartViewInfo::Destroy() {
  if (FFadingHelper) FFadingHelper->Free();
  FFadingHelper = nullptr;
  TObject::Destroy();
}

// The order of the tests decides the look. Disabled wins over everything, and a thumb without hot
// tracking stays normal even while pressed. If the up arrow is held and the cursor slides onto the
// down arrow, both are normal: the first is no longer hot, and the second is hot but not the
// pressed one.
TgxButtonState TgxScrollBarPartViewInfo::GetState() {
  TgxScrollBarHelper* Bar = FOwner->ScrollBar();
  if (!Bar->Enabled()) return gxbsDisabled;
  if (FPart == sbpThumbnail && !Bar->Painter()->IsButtonHotTrack()) return gxbsNormal;
  if (FPart != FOwner->HotPart()) return gxbsNormal;
  if (FOwner->PressedPart() == sbpNone) return gxbsHot;
  return kPressedStates[FOwner->PressedPart() == FPart ? 1 : 0];
}

void TgxScrollBarPartViewInfo::UpdateFadingHelperState() {
  if (FFadingHelper) FFadingHelper->UpdateState();
}

// ---------------------------------------------------------------------------------------------------
// TgxScrollBarViewInfo

void TgxScrollBarViewInfo::Create(TgxScrollBarHelper* AScrollBar) {
  TObject::Create();
  FScrollBar = AScrollBar;
  // A part's slot is its enum value less one, so sbpNone has no view info and must not be passed
  // on to PartInfo.
  for (Integer P = sbpLineUp; P <= sbpPageDown; ++P)
    FPartInfos[P - 1] = New<TgxScrollBarPartViewInfo>(this, static_cast<TgxScrollBarPart>(P));
}

void TgxScrollBarViewInfo::Destroy() {
  for (TgxScrollBarPartViewInfo*& Info : FPartInfos) {
    if (Info) Info->Free();
    Info = nullptr;
  }
  TObject::Destroy();
}

void TgxScrollBarViewInfo::CheckKind() {
  FKind = FScrollBar->Kind();
}

Integer TgxScrollBarViewInfo::GetArrowButtonLength() {
  // The system height of a horizontal bar, or width of a vertical one, serves as the arrow's
  // length, which makes the arrows square on a bar of standard thickness.
  return GetSystemMetrics(IsHorizontal(FKind) ? SM_CYHSCROLL : SM_CXVSCROLL);
}

// Lays out all parts from the bounds. The kind must be read first because every later step depends
// on FKind, and the thumb comes last because it is placed from the arrow rectangles and lengths
// set here.
void TgxScrollBarViewInfo::Calculate() {
  CheckKind();
  FMinThumbnailSize = FScrollBar->Painter()->GetMinThumbnailSize();
  const TRect B = FScrollBar->BoundsRect();
  FLength = IsHorizontal(FKind) ? B.Width() : B.Height();
  // On a short bar the arrows share the length and leave no track: with a length of 20 and a
  // system size of 17, each gets 10.
  FArrowButtonLength = std::min(FLength / 2, GetArrowButtonLength());
  const TRect LineUp = SpanAlong(B, FKind, NearEdge(B, FKind), FArrowButtonLength);
  PartInfo(sbpLineUp)->SetBounds(LineUp);
  PartInfo(sbpLineDown)->SetBounds(MovedAlong(LineUp, FKind, FLength - FArrowButtonLength));
  CalculateThumbnailRect();
}

// Places the thumb from the scroll values, then refits the page areas around it. It relies on the
// lengths and arrow bounds of the last Calculate. A disabled bar, or a track too short for a
// thumb, gets an empty rectangle.
void TgxScrollBarViewInfo::CalculateThumbnailRect() {
  TRect Thumb;
  if (FScrollBar->Enabled()) {
    const Integer Track = FLength - 2 * FArrowButtonLength;
    // The difference is taken in 64 bits because Max - Min can exceed 32 bits when Min is very
    // negative.
    const Int64 Range = static_cast<Int64>(FScrollBar->Max()) - FScrollBar->Min();
    const Int64 Page = FScrollBar->PageSize();
    const Int64 Offset = static_cast<Int64>(FScrollBar->Position()) - FScrollBar->Min();
    Integer ThumbLength = 0;
    Integer ThumbOffset = 0;
    bool HasThumb = false;
    // Without a page size the thumb has the fixed system size and Position runs over the whole
    // range. With a track of 166, a thumb of 17 and a range of 0 to 100, position 50 gives an
    // offset of 149 x 50 / 100, rounded to 75. A zero range leaves the offset at 0 and avoids
    // dividing by it.
    if (Page == 0) {
      ThumbLength = GetSystemMetrics(IsHorizontal(FKind) ? SM_CXHTHUMB : SM_CYVTHUMB);
      HasThumb = Track >= ThumbLength;
      if (HasThumb && Track != ThumbLength && Range != 0)
        ThumbOffset = ScaleRounded(Track - ThumbLength, Offset, Range);
    } else {
      // Max is inclusive, so there are Range + 1 units. With 0 to 99, a page of 10 and a track of
      // 200, the thumb is 10 x 200 / 100 = 20 long, before the minimum size is applied.
      ThumbLength = std::min(Track, ScaleRounded(Page, Track, Range + 1));
      HasThumb = Track >= FMinThumbnailSize && Range != 0;
      if (HasThumb) {
        ThumbLength = std::max(ThumbLength, FMinThumbnailSize);
        // The last position that still shows a full page is Range - Page + 1, here 99 - 10 + 1 =
        // 90, and it puts the thumb flush with the far arrow. Position 45 gives 180 x 45 / 90 =
        // 90, and positions past 90 are held at 180. SetScrollParams keeps the page within the
        // range, so the divisor is at least 1.
        ThumbOffset = ScaleRounded(Track - ThumbLength, std::min(Offset, Range - Page + 1), Range - Page + 1);
      }
    }
    if (HasThumb)
      Thumb = SpanAlong(FScrollBar->BoundsRect(), FKind, FarEdge(PartBounds(sbpLineUp), FKind) + ThumbOffset,
                        ThumbLength);
  }
  PartInfo(sbpThumbnail)->SetBounds(Thumb);
  AdjustPageRects();
}

// Fills the gaps between the arrows and the thumb with the page areas. It works from the stored
// thumb bounds, so it must follow every change to them, including those made by a drag. Without a
// thumb there is nothing to page around, and both areas become empty.
void TgxScrollBarViewInfo::AdjustPageRects() {
  const TRect Thumb = ThumbnailBounds();
  if (Thumb.IsEmpty()) {
    PartInfo(sbpPageUp)->SetBounds(TRect());
    PartInfo(sbpPageDown)->SetBounds(TRect());
    return;
  }
  const TRect B = FScrollBar->BoundsRect();
  const TRect LineUp = PartBounds(sbpLineUp);
  const TRect LineDown = PartBounds(sbpLineDown);
  if (IsHorizontal(FKind)) {
    PartInfo(sbpPageUp)->SetBounds(TRect(LineUp.Right, B.Top, Thumb.Left, B.Bottom));
    PartInfo(sbpPageDown)->SetBounds(TRect(Thumb.Right, B.Top, LineDown.Left, B.Bottom));
  } else {
    PartInfo(sbpPageUp)->SetBounds(TRect(B.Left, LineUp.Bottom, B.Right, Thumb.Top));
    PartInfo(sbpPageDown)->SetBounds(TRect(B.Left, Thumb.Bottom, B.Right, LineDown.Top));
  }
}

TgxScrollBarPart TgxScrollBarViewInfo::GetPart(const TPoint& P) {
  for (Integer Part = sbpLineUp; Part <= sbpPageDown; ++Part)
    if (PartBounds(static_cast<TgxScrollBarPart>(Part)).Contains(P))
      return static_cast<TgxScrollBarPart>(Part);
  return sbpNone;
}

void TgxScrollBarViewInfo::UpdateFadingHelperStates() {
  for (TgxScrollBarPartViewInfo* Info : FPartInfos)
    Info->UpdateFadingHelperState();
}

// ---------------------------------------------------------------------------------------------------
// TgxScrollBarController

void TgxScrollBarController::Create(TgxScrollBarHelper* AScrollBar) {
  TObject::Create();
  FScrollBar = AScrollBar;
  FTimer = New<TgxTimer>(nullptr);
  FTimer->SetEnabled(false);
  FTimer->SetInterval(gxScrollBarInitialRepeatInterval);
  // The timer calls back into this controller, so it is owned here and freed in Destroy before the
  // controller goes.
  FTimer->SetOnTimer([this](TObject* Sender) { OnTimer(Sender); });
}

void TgxScrollBarController::Destroy() {
  if (FTimer) FTimer->Free();
  FTimer = nullptr;
  TObject::Destroy();
}

TgxScrollBarViewInfo* TgxScrollBarController::ViewInfo() const {
  return FScrollBar->ViewInfo();
}

bool TgxScrollBarController::IsArrowOrPagePressed() const {
  const TgxScrollBarPart P = ViewInfo()->PressedPart();
  return P != sbpNone && P != sbpThumbnail;
}

void TgxScrollBarController::DoScroll(TgxScrollBarPart APart) {
  // Indexed by the part's enum value, so the order must match TgxScrollBarPart. The first entry
  // only fills the place of sbpNone, which the test below turns away.
  static constexpr TScrollCode kCodes[] = {scEndScroll, scLineUp, scLineDown, scTrack, scPageUp, scPageDown};
  if (APart != sbpNone) InternalScroll(kCodes[APart]);
}

// Starts from the current position, so codes that do not move it, such as scTrack, scPosition and
// scEndScroll, just notify the owner, whose handler may still choose another position.
void TgxScrollBarController::InternalScroll(TScrollCode AScrollCode) {
  SetPositionValue(AScrollCode, FScrollBar->Position());
}

void TgxScrollBarController::SetPositionValue(TScrollCode AScrollCode, Integer AValue) {
  // Steps are added in 64 bits so that a change near the limits of Integer cannot wrap before the
  // clamp. Position 95 with a large change of 10 and Max 100 goes to 105 and is held at 100.
  Int64 Pos = AValue;
  switch (AScrollCode) {
  case scLineUp:
    Pos -= FScrollBar->SmallChange();
    break;
  case scLineDown:
    Pos += FScrollBar->SmallChange();
    break;
  case scPageUp:
    Pos -= FScrollBar->LargeChange();
    break;
  case scPageDown:
    Pos += FScrollBar->LargeChange();
    break;
  case scTop:
    Pos = FScrollBar->Min();
    break;
  case scBottom:
    Pos = FScrollBar->Max();
    break;
  default:
    break;
  }
  Integer NewPos = static_cast<Integer>(std::clamp<Int64>(Pos, FScrollBar->Min(), FScrollBar->Max()));
  FScrollBar->Scroll(AScrollCode, NewPos);
  // Scroll passes NewPos by reference and the handler may have replaced it, so it is clamped
  // again. The position is compared only afterwards, since the handler may have moved the bar
  // itself.
  NewPos = std::clamp(NewPos, FScrollBar->Min(), FScrollBar->Max());
  if (NewPos == FScrollBar->Position()) return;
  if (AScrollCode == scTrack) {
    FScrollBar->SetInternalPosition(NewPos);
    FScrollBar->Repaint();
  } else {
    FScrollBar->SetPosition(NewPos);
  }
}

// The inverse of CalculateThumbnailRect: it reads the position from where the thumb now stands.
// With 0 to 99, a page of 10, a track of 200 and a thumb of 20, an offset of 90 gives 90 x 90 /
// 180 = 45.
Integer TgxScrollBarController::GetPositionFromThumbnail() {
  const TScrollBarKind Kind = ViewInfo()->Kind();
  const TRect Thumb = ViewInfo()->ThumbnailBounds();
  const Integer TrackStart = FarEdge(ViewInfo()->PartBounds(sbpLineUp), Kind);
  const Integer FreeTrack = NearEdge(ViewInfo()->PartBounds(sbpLineDown), Kind) - TrackStart -
                            (FarEdge(Thumb, Kind) - NearEdge(Thumb, Kind));
  // A thumb that fills the whole track stands for no other position.
  if (FreeTrack <= 0) return FScrollBar->Position();
  Int64 Range = static_cast<Int64>(FScrollBar->Max()) - FScrollBar->Min();
  // The last page's worth of positions less one cannot be reached by dragging, so the thumb at the
  // far end means Max - PageSize + 1.
  if (FScrollBar->PageSize() > 0) Range -= FScrollBar->PageSize() - 1;
  return static_cast<Integer>(FScrollBar->Min() + static_cast<Int64>(ScaleRounded(
                                                      Range, NearEdge(Thumb, Kind) - TrackStart, FreeTrack)));
}

void TgxScrollBarController::SetThumbnailValue(Integer AValue, bool AUpdatePosition) {
  if (AUpdatePosition)
    FScrollBar->SetPosition(AValue);
  else
    FScrollBar->SetInternalPosition(AValue);
  // Sent after the position is stored, because InternalScroll reports whatever Position returns at
  // that moment.
  DoScroll(sbpThumbnail);
}

void TgxScrollBarController::DoMouseDown(TMouseButton Button, TShiftState, Integer X, Integer Y) {
  if (Button != mbLeft) return;
  const TgxScrollBarPart Part = ViewInfo()->GetPart(TPoint(X, Y));
  if (Part == sbpNone) return;
  if (Part == sbpThumbnail) {
    // A drag is measured from this press point and the thumb's place at that time, so both are
    // saved. The saved position is what the bar goes back to when the cursor strays too far.
    FDownMousePos = TPoint(X, Y);
    FLastMousePos = FDownMousePos;
    FSavePosition = FScrollBar->Position();
    FSaveThumbnailPos = ViewInfo()->ThumbnailBounds().TopLeft();
    InternalScroll(scTrack);
  }
  // Set before the first scroll step, so that a repaint during that step already shows the part
  // pressed.
  ViewInfo()->SetPressedPart(Part);
  ViewInfo()->SetHotPart(Part);
  if (Part != sbpThumbnail) {
    DoScroll(Part);
    // OnTimer shortens the interval after its first tick, so each new press has to restore the
    // longer initial delay.
    FTimer->SetInterval(gxScrollBarInitialRepeatInterval);
    FTimer->SetEnabled(true);
  }
  ViewInfo()->UpdateFadingHelperStates();
  FScrollBar->Repaint();
}

void TgxScrollBarController::DoMouseMove(TShiftState, Integer X, Integer Y) {
  TgxScrollBarViewInfo* VI = ViewInfo();
  if (VI->PressedPart() != sbpThumbnail) {
    const TgxScrollBarPart Part = VI->GetPart(TPoint(X, Y));
    // Auto-repeat pauses while the cursor is off the pressed part and resumes when it comes back,
    // without ending the press.
    if (VI->PressedPart() != sbpNone) FTimer->SetEnabled(Part == VI->PressedPart());
    if (Part != VI->HotPart()) {
      VI->SetHotPart(Part);
      VI->UpdateFadingHelperStates();
      if (FScrollBar->Painter()->IsButtonHotTrack()) FScrollBar->Repaint();
    }
    return;
  }

  const TScrollBarKind Kind = VI->Kind();
  TRect Tracking = FScrollBar->BoundsRect();
  // The tolerance differs by direction: a horizontal bar allows gxScrollMinDistance past its ends
  // and gxScrollMaxDistance above and below, and a vertical bar swaps the two.
  const Integer DX = IsHorizontal(Kind) ? gxScrollMinDistance : gxScrollMaxDistance;
  const Integer DY = IsHorizontal(Kind) ? gxScrollMaxDistance : gxScrollMinDistance;
  Tracking = TRect(Tracking.Left - DX, Tracking.Top - DY, Tracking.Right + DX, Tracking.Bottom + DY);
  if (!FScrollBar->UnlimitedTracking() && !Tracking.Contains(TPoint(X, Y))) {
    // Going through SetPosition also recalculates the thumb, which puts it back in place. The test
    // keeps further moves outside the area from reporting the same return again.
    if (FScrollBar->Position() != FSavePosition) SetThumbnailValue(FSavePosition, true);
    return;
  }

  const Integer Coordinate = Along(TPoint(X, Y), Kind);
  // Taken from the press point rather than the last move, so overshooting an end and coming back
  // does not shift the thumb against the cursor.
  Integer Delta = Coordinate - Along(FDownMousePos, Kind);
  if (Delta == 0 || Coordinate == Along(FLastMousePos, Kind)) return;
  FLastMousePos = TPoint(X, Y);

  const TRect Thumb = VI->ThumbnailBounds();
  const Integer ThumbLength = FarEdge(Thumb, Kind) - NearEdge(Thumb, Kind);
  const Integer SavedStart = Along(FSaveThumbnailPos, Kind);
  // Limits on the movement that keep the thumb between the arrows. With the near arrow ending at
  // 17, the thumb saved at 67 with length 20 and the far arrow starting at 217, Delta stays within
  // -50 and 130.
  const Integer Lowest = FarEdge(VI->PartBounds(sbpLineUp), Kind) - SavedStart;
  const Integer Highest = NearEdge(VI->PartBounds(sbpLineDown), Kind) - SavedStart - ThumbLength;
  Delta = std::max(Lowest, std::min(Delta, Highest));
  VI->SetThumbnailBounds(SpanAlong(Thumb, Kind, SavedStart + Delta, ThumbLength));
  VI->AdjustPageRects();
  FScrollBar->Repaint();

  // The thumb must already be moved, since the position is read back from its bounds. Several
  // pixels may stand for one position, and then the thumb moves without any notification.
  const Integer NewPosition = GetPositionFromThumbnail();
  if (NewPosition != FScrollBar->Position()) {
    SetThumbnailValue(NewPosition, false);
    FScrollBar->Change();
  }
}

void TgxScrollBarController::DoMouseUp(TMouseButton, TShiftState, Integer X, Integer Y) {
  // Runs even when nothing was pressed and FinishScrolling returns early, or when a handler
  // throws.
  auto UpdateStates = Finally([this] { ViewInfo()->UpdateFadingHelperStates(); });
  FinishScrolling(ViewInfo()->GetPart(TPoint(X, Y)));
}

// The common end of a press, reached from mouse up, CancelMode and the timer. With nothing pressed
// it does nothing, so it may be called at any time. After a drag the owner receives scPosition
// first, then scEndScroll.
void TgxScrollBarController::FinishScrolling(TgxScrollBarPart AHotPart) {
  TgxScrollBarViewInfo* VI = ViewInfo();
  if (VI->PressedPart() == sbpNone) return;
  // Runs on leaving the method, even if the scPosition handler throws. The press is cleared before
  // scEndScroll is sent, so a handler that cancels the mode again finds nothing to finish.
  auto Reset = Finally([this, VI, AHotPart] {
    FTimer->SetEnabled(false);
    VI->SetPressedPart(sbpNone);
    VI->SetHotPart(AHotPart);
    auto Settle = Finally([this, VI] {
      // During a drag the thumb follows the cursor by pixels; recalculating it here settles it at
      // the exact place of the final position.
      VI->CalculateThumbnailRect();
      VI->UpdateFadingHelperStates();
      FScrollBar->Invalidate();
    });
    InternalScroll(scEndScroll);
  });
  if (VI->PressedPart() == sbpThumbnail) {
    FScrollBar->SetInternalPosition(GetPositionFromThumbnail());
    InternalScroll(scPosition);
  }
}

void TgxScrollBarController::DoMouseEnter(TControl*) {
  ViewInfo()->UpdateFadingHelperStates();
  if (FScrollBar->Painter()->IsButtonHotTrack() || IsArrowOrPagePressed()) FScrollBar->Repaint();
}

void TgxScrollBarController::DoMouseLeave(TControl*) {
  // A pressed thumb stays hot when the cursor leaves the bar, so it keeps its pressed look
  // throughout the drag.
  if (ViewInfo()->PressedPart() != sbpThumbnail) ViewInfo()->SetHotPart(sbpNone);
  if (FScrollBar->Painter()->IsButtonHotTrack() || IsArrowOrPagePressed()) FScrollBar->Invalidate();
  ViewInfo()->UpdateFadingHelperStates();
}

void TgxScrollBarController::OnTimer(TObject*) {
  // Without the mouse capture the release may never arrive here, so the tick itself ends the
  // press.
  if (!FScrollBar->IsOwnerControlCapture() || !IsArrowOrPagePressed()) {
    FinishScrolling(sbpNone);
    return;
  }
  if (FTimer->Interval() == gxScrollBarInitialRepeatInterval) FTimer->SetInterval(gxScrollBarRepeatInterval);
  const TgxScrollBarPart Pressed = ViewInfo()->PressedPart();
  DoScroll(Pressed);
  POINT Cursor{};
  GetCursorPos(&Cursor);
  // The scroll may have moved the thumb under the cursor. The part there is then no longer the
  // pressed page area, and paging stops at the cursor.
  FTimer->SetEnabled(ViewInfo()->GetPart(FScrollBar->ScreenToClient(TPoint(Cursor))) == Pressed);
}

// ---------------------------------------------------------------------------------------------------
// TgxScrollBarPainter

void TgxScrollBarPainter::Create(TgxScrollBarHelper* AScrollBar) {
  TObject::Create();
  FScrollBar = AScrollBar;
}

// Draws a part in a given state without regard to fading. GetFadingImages needs this direct way,
// as DrawScrollBarPart would ask the fading helper for the very images being made.
void TgxScrollBarPainter::DoDrawScrollBarPart(TgxCanvas* ACanvas, const TRect& R, TgxScrollBarPart APart,
                                              TgxButtonState AState) {
  FScrollBar->LookAndFeelPainter()->DrawScrollBarPart(ACanvas, IsHorizontal(FScrollBar->Kind()), R, APart,
                                                      AState);
}

void TgxScrollBarPainter::DrawScrollBarBackground(TgxCanvas* ACanvas, const TRect& R) {
  FScrollBar->LookAndFeelPainter()->DrawScrollBarBackground(ACanvas, R, IsHorizontal(FScrollBar->Kind()));
}

void TgxScrollBarPainter::DrawScrollBarPart(TgxCanvas* ACanvas, TgxScrollBarPart APart) {
  TgxScrollBarPartViewInfo* Info = FScrollBar->ViewInfo()->PartInfo(APart);
  const TRect R = Info->Bounds();
  if (R.IsEmpty()) return;
  // A fade in progress takes the place of the ordinary drawing; when DrawImage returns false, the
  // part is drawn in its current state.
  if (Info->FadingHelper() && Info->FadingHelper()->DrawImage(ACanvas->Handle(), R)) return;
  DoDrawScrollBarPart(ACanvas, R, APart, Info->State());
}

bool TgxScrollBarPainter::FadingAvailable() {
  if (!IsButtonHotTrack()) return false;
  const TgxLookAndFeelStyle Style = FScrollBar->LookAndFeelPainter()->LookAndFeelStyle();
  return Style == lfsNative || Style == lfsSkin;
}

Integer TgxScrollBarPainter::GetMinThumbnailSize() {
  return FScrollBar->LookAndFeelPainter()->ScrollBarMinimalThumbSize(IsHorizontal(FScrollBar->Kind()));
}

bool TgxScrollBarPainter::IsButtonHotTrack() {
  return FScrollBar->LookAndFeelPainter()->IsButtonHotTrack();
}

void TgxScrollBarPainter::Paint(TgxCanvas* ACanvas) {
  DrawScrollBarBackground(ACanvas, FScrollBar->BoundsRect());
  for (Integer Part = sbpLineUp; Part <= sbpPageDown; ++Part)
    DrawScrollBarPart(ACanvas, static_cast<TgxScrollBarPart>(Part));
}

// ---------------------------------------------------------------------------------------------------
// TgxScrollBarHelper

void TgxScrollBarHelper::Create(IgxScrollBarOwner* AOwner) {
  TgxIUnknownObject::Create();
  FOwner = AOwner;
  FController = NewOf<TgxScrollBarController>(GetControllerClass(), this);
  FPainter = NewOf<TgxScrollBarPainter>(GetPainterClass(), this);
  FViewInfo = NewOf<TgxScrollBarViewInfo>(GetViewInfoClass(), this);
  // Only stores a default size; the parts have no rectangles until Calculate runs.
  SetBoundsRect(Bounds(0, 0, 120, GetSystemMetrics(SM_CYHSCROLL)));
}

void TgxScrollBarHelper::Destroy() {
  if (FPainter) FPainter->Free();
  FPainter = nullptr;
  if (FController) FController->Free();
  FController = nullptr;
  if (FViewInfo) FViewInfo->Free();
  FViewInfo = nullptr;
  TgxIUnknownObject::Destroy();
}

TClass TgxScrollBarHelper::GetControllerClass() {
  return TgxScrollBarController::StaticClass();
}
TClass TgxScrollBarHelper::GetPainterClass() {
  return TgxScrollBarPainter::StaticClass();
}
TClass TgxScrollBarHelper::GetViewInfoClass() {
  return TgxScrollBarViewInfo::StaticClass();
}

TgxCustomLookAndFeelPainter* TgxScrollBarHelper::LookAndFeelPainter() {
  // Asked of the owner on every call and not kept, so a change of look and feel takes effect at
  // the next use.
  return FOwner->GetLookAndFeel()->GetAvailablePainter(totScrollBar);
}

void TgxScrollBarHelper::Calculate() {
  FViewInfo->Calculate();
}

void TgxScrollBarHelper::CancelMode() {
  FController->FinishScrolling(sbpNone);
}

void TgxScrollBarHelper::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FController->MouseDown(Button, Shift, X, Y);
}
void TgxScrollBarHelper::MouseEnter(TControl* AControl) {
  FController->MouseEnter(AControl);
}
void TgxScrollBarHelper::MouseLeave(TControl* AControl) {
  FController->MouseLeave(AControl);
}
void TgxScrollBarHelper::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  FController->MouseMove(Shift, X, Y);
}
void TgxScrollBarHelper::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FController->MouseUp(Button, Shift, X, Y);
}

// All the scroll property setters come through here. The range is checked before anything is
// stored, so a throw leaves the bar as it was. With 0 to 100 a page size of 100 is accepted and
// 101 throws, while a position outside the range is quietly clamped.
void TgxScrollBarHelper::SetScrollParams(Integer AMin, Integer AMax, Integer APosition, Integer APageSize,
                                         bool ARedraw) {
  if (AMin > AMax || static_cast<Int64>(AMax) - AMin < APageSize)
    throw EInvalidOperation(u"Scrollbar property out of range");
  APosition = std::clamp(APosition, AMin, AMax);
  if (AMin == FMin && AMax == FMax && APageSize == FPageSize && APosition == FPosition) {
    // Nothing has changed, so no repaint is needed, but the thumb is still recalculated below.
    ARedraw = false;
  } else {
    FMin = AMin;
    FMax = AMax;
    FPageSize = APageSize;
  }
  auto Recalculate = [this, ARedraw] {
    FViewInfo->CalculateThumbnailRect();
    FViewInfo->UpdateFadingHelperStates();
    if (ARedraw && OwnerHandleAllocated()) Repaint();
  };
  if (APosition != FPosition) {
    // Stored before Recalculate, which places the thumb from it. Change comes last, so its handler
    // sees the new position and rectangles together.
    FPosition = APosition;
    Recalculate();
    Change();
  } else {
    Recalculate();
  }
}

void TgxScrollBarHelper::SetMax(Integer AValue) {
  SetScrollParams(FMin, AValue, FPosition, FPageSize, FVisible);
}
void TgxScrollBarHelper::SetMin(Integer AValue) {
  SetScrollParams(AValue, FMax, FPosition, FPageSize, FVisible);
}
void TgxScrollBarHelper::SetPageSize(Integer AValue) {
  SetScrollParams(FMin, FMax, FPosition, AValue, FVisible);
}
void TgxScrollBarHelper::SetPosition(Integer AValue) {
  SetScrollParams(FMin, FMax, AValue, FPageSize, FVisible);
}

// Also resets the visible bounds to the full rectangle, so a narrower visible area has to be set
// after this. The parts keep their old places until Calculate is called.
void TgxScrollBarHelper::SetBoundsRect(const TRect& AValue) {
  FBoundsRect = AValue;
  FVisibleBounds = AValue;
}

void TgxScrollBarHelper::SetEnabled(bool AValue) {
  if (FEnabled == AValue) return;
  FEnabled = AValue;
  // A press in progress must not outlive the change, or the timer would go on scrolling a disabled
  // bar.
  if (!AValue) CancelMode();
}

void TgxScrollBarHelper::SetVisible(bool AValue) {
  if (FVisible == AValue) return;
  FVisible = AValue;
  if (!AValue) CancelMode();
}

void TgxScrollBarHelper::Paint(TgxCanvas* ACanvas) {
  ACanvas->SaveClipRegion();
  {
    auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
    ACanvas->IntersectClipRect(FVisibleBounds);
    if (IsWinVistaOrLater)
      DoPaint(ACanvas);
    else
      Paint(ACanvas->Handle());
  }
  // Done after the saved region is restored, so the exclusion stays in force for the caller and
  // what it draws next does not cover the bar.
  ACanvas->ExcludeClipRect(FVisibleBounds);
}

void TgxScrollBarHelper::Paint(HDC DC) {
  TOwned<TgxBitmap> Bitmap = MakeOwned<TgxBitmap>(FVisibleBounds.Width(), FVisibleBounds.Height());
  TgxCanvas* Canvas = Bitmap->gxCanvas();
  // Shifts the origin so that the bar draws in its own coordinates: a visible area starting at
  // (200, 0) lands at the bitmap's (0, 0). It is set back before BitBlt, whose source point is
  // counted in the same coordinates.
  Canvas->SetWindowOrg(FVisibleBounds.TopLeft());
  DoPaint(Canvas);
  Canvas->SetWindowOrg(TPoint(0, 0));
  BitBlt(DC, FVisibleBounds.Left, FVisibleBounds.Top, FVisibleBounds.Width(), FVisibleBounds.Height(),
         Canvas->Handle(), 0, 0, SRCCOPY);
}

void TgxScrollBarHelper::DoPaint(TgxCanvas* ACanvas) {
  FPainter->Paint(ACanvas);
}

bool TgxScrollBarHelper::OwnerHandleAllocated() {
  TWinControl* Control = OwnerControl();
  return Control && Control->HandleAllocated();
}

// Paints the client-area bar at once through Update, whereas Invalidate leaves that to the next
// paint message.
void TgxScrollBarHelper::Repaint() {
  if (!OwnerHandleAllocated()) return;
  if (FIsNonClient) {
    RefreshNCPart(FBoundsRect);
  } else {
    Invalidate();
    OwnerControl()->Update();
  }
}

void TgxScrollBarHelper::Invalidate() {
  InvalidateRect(FBoundsRect, false);
}

void TgxScrollBarHelper::InvalidateRect(const TRect& R, bool AEraseBackground) {
  if (!OwnerHandleAllocated()) return;
  if (FIsNonClient) {
    RefreshNCPart(R);
  } else {
    const RECT Area = R;
    ::InvalidateRect(OwnerControl()->Handle(), &Area, AEraseBackground);
  }
}

void TgxScrollBarHelper::RefreshNCPart(const TRect& R) {
  TWinControl* Control = OwnerControl();
  RECT WindowRect{};
  GetWindowRect(Control->Handle(), &WindowRect);
  // A non-client bar has bounds measured from the window's corner, but RedrawWindow expects client
  // coordinates. With a 4 pixel border and a 20 pixel caption the corner is (-4, -24), so a left
  // edge of 300 becomes 296.
  const TPoint Offset = Control->ScreenToClient(TPoint(WindowRect.left, WindowRect.top));
  const RECT Area = TRect(R.Left + Offset.X, R.Top + Offset.Y, R.Right + Offset.X, R.Bottom + Offset.Y);
  // RDW_FRAME is needed for the invalidated area to reach the non-client part of the window.
  RedrawWindow(Control->Handle(), &Area, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

bool TgxScrollBarHelper::IsOwnerControlCapture() {
  TWinControl* Control = OwnerControl();
  return Control && Control->HandleAllocated() && GetCapture() == Control->Handle();
}

TPoint TgxScrollBarHelper::ScreenToClient(const TPoint& P) {
  return OwnerControl()->ScreenToClient(P);
}

// AScrollPos is passed by reference so that the handler can change it; SetPositionValue brings the
// result back into range.
void TgxScrollBarHelper::Scroll(TScrollCode AScrollCode, Integer& AScrollPos) {
  if (FOnScroll) FOnScroll(this, AScrollCode, AScrollPos);
}

void TgxScrollBarHelper::Change() {
  if (FOnChange) FOnChange(this);
}
