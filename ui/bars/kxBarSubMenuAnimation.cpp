// The unfolding and sliding animation of a sub-menu: the thread that grows the window step by step from
// a picture of the whole menu, and the menu's side of it (starting, ending early, the end).
#include <algorithm>

#include "platform/runtime/Clock.h"
#include "ui/bars/kxBarSubMenu.h"
#include "ui/foundation/gxClasses.h"

// ---------------------------------------------------------------------------------------------------
// The steps

void kxBarInitAnimationInfo(TkxBarAnimationInfo& A) {
  // A slide shows the full width from the start and grows only in height, 17 pixels a step. The
  // old rectangle has no height, so the first step finds nothing on screen to move. A menu 170
  // high takes 170 / 17 = 10 steps.
  if (A.AnimationType == maSlide) {
    A.FirstValue = 0;
    A.OldClientRect = TRect{0, 0, A.RealClientWidth, 0};
    A.Delta = A.RealClientHeight;
    A.Step = 17;
    return;
  }
  // An unfold grows both sides by 8 pixels a step, so the longer side needs a head start equal to
  // the difference of the two. At 200 wide and 300 high, FirstValue is 100 and Delta 200: step 1
  // shows 8 x 108 and step 25 shows 200 x 300. At 300 wide and 200 high, FirstValue is -100 and
  // the width gets the head start.
  A.FirstValue = A.RealClientHeight - A.RealClientWidth;
  if (A.FirstValue <= 0) {
    A.OldClientRect = TRect{0, 0, -A.FirstValue, 0};
    A.Delta = A.RealClientHeight;
  } else {
    A.OldClientRect = TRect{0, 0, 0, A.FirstValue};
    A.Delta = A.RealClientWidth;
  }
  A.Step = 8;
}

namespace {

// The client size shown at a step.
TSize StepClientSize(const TkxBarAnimationInfo& A, Integer AStep) {
  Integer W, H;
  if (A.FirstValue < 0) {
    H = AStep * A.Step;
    W = H - A.FirstValue;
  } else {
    W = AStep * A.Step;
    H = A.FirstValue + W;
  }
  // A slide has FirstValue 0, so the branch above has already made H the step's height; only the
  // width has to be replaced by the full one.
  if (A.AnimationType == maSlide) W = A.RealClientWidth;
  return TSize{std::min(W, A.RealClientWidth), std::min(H, A.RealClientHeight)};
}

// Where the part of the whole picture shown at a client size starts.
TPoint ImageOrigin(const TkxBarAnimationInfo& A, const TSize& S) {
  // Growing upwards, the window shows the picture from its top-left corner. Growing downwards it
  // shows the bottom rows, so the menu seems to slide out of its owner: with 40 of 300 rows
  // visible, the origin lies at row 260.
  if (A.TopDirection) return TPoint{0, 0};
  if (A.LeftDirection) return TPoint{A.RealClientWidth - S.cx, A.RealClientHeight - S.cy};
  return TPoint{0, A.RealClientHeight - S.cy};
}

} // namespace

// The edge opposite the growth must stay still on the screen. Growing left from RealLeft 500 with
// a full client width of 200, a step 8 wide starts at 692, so its client part ends at 700 as the
// full menu's does. The border is added to the size afterwards.
TRect kxBarAnimationStepBounds(const TkxBarAnimationInfo& A, Integer AStep) {
  const TSize S = StepClientSize(A, AStep);
  const Integer L = A.LeftDirection ? A.RealLeft + A.RealClientWidth - S.cx : A.RealLeft;
  const Integer T = A.TopDirection ? A.RealTop + A.RealClientHeight - S.cy : A.RealTop;
  return TRect{L, T, L + S.cx + A.BorderWidth, T + S.cy + A.BorderHeight};
}

// ---------------------------------------------------------------------------------------------------
// The thread

void TkxBarAnimationThread::Create(const TkxBarAnimationInfo& AInfo) {
  // Created suspended: the record and the picture must be complete before Execute reads them, and
  // StartAnimation calls Start only after this returns.
  Inherited::Create(true);
  FAnimationInfo = AInfo;
  TkxBarSubMenuControl* Menu = AInfo.AnimationMenu;
  HDC Canvas = Menu->Canvas()->Handle();
  FCompatibleDC = CreateCompatibleDC(Canvas);
  // The bitmap is made for the menu's own DC, because a new memory DC holds a monochrome bitmap
  // and would yield a monochrome picture. An empty client area still gets a 1 x 1 bitmap.
  FBitmap =
      CreateCompatibleBitmap(Canvas, std::max(AInfo.RealClientWidth, 1), std::max(AInfo.RealClientHeight, 1));
  FPrevGDIObject = SelectObject(FCompatibleDC, FBitmap);
  Menu->PaintPicture(FCompatibleDC);
  FAnimationWindowLink = gxAddObjectLink(Menu);
}

void TkxBarAnimationThread::Destroy() {
  // The base goes first, before the picture, because Execute copies from the DC and the bitmap for
  // as long as it runs.
  Inherited::Destroy();
  gxRemoveObjectLink(static_cast<TgxObjectLink*>(FAnimationWindowLink));
  FAnimationWindowLink = nullptr;
  if (FCompatibleDC) {
    // GDI does not delete a bitmap that is selected into a DC, so the former object goes back in
    // before the DC and then the bitmap are deleted.
    SelectObject(FCompatibleDC, FPrevGDIObject);
    DeleteDC(FCompatibleDC);
  }
  if (FBitmap) DeleteObject(FBitmap);
}

void TkxBarAnimationThread::Execute() {
  // Whole steps only: a distance of 205 at 8 a step gives 25 steps and leaves 5 pixels, which
  // AnimationFinished covers by setting the full bounds.
  const Integer Steps = FAnimationInfo.Step > 0 ? FAnimationInfo.Delta / FAnimationInfo.Step : 0;
  for (Integer I = 1; I <= Steps && !Terminated(); ++I) {
    const DWORD Tick = GetTickCount();
    DrawStep(I);
    ++FStepsDrawn;
    // Each step lasts at least one tick of the clock; an early end does not wait for it.
    std::unique_lock<std::mutex> Lock(FWaitLock);
    ClockWaitFor(FWaitCv, Lock, 1000, [this] { return Terminated(); });
    // GetTickCount advances in jumps of several milliseconds, so one wait may end on the same
    // value; the loop waits on until it changes or Terminate is called.
    while (GetTickCount() == Tick && !Terminated())
      ClockWaitFor(FWaitCv, Lock, 1000, [this] { return Terminated(); });
  }
  FFinished = true;
}

void TkxBarAnimationThread::DrawStep(Integer AStep) {
  TkxBarAnimationInfo& A = FAnimationInfo;
  HWND Wnd = A.AnimationMenu->WindowHandle();
  if (!Wnd) return;
  const TSize S = StepClientSize(A, AStep);
  const TRect B = kxBarAnimationStepBounds(A, AStep);
  SetWindowPos(Wnd, nullptr, B.Left, B.Top, B.Width(), B.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  HDC DC = GetDC(Wnd);
  if (!DC) return;
  HPALETTE Palette = A.AnimationMenu->LightPalette();
  HPALETTE OldPalette = Palette ? SelectPalette(DC, Palette, FALSE) : nullptr;
  if (OldPalette) RealizePalette(DC);
  // The part already shown moves by this step's growth; only the bands it uncovers come from the picture.
  const TSize Old{A.OldClientRect.Width(), A.OldClientRect.Height()};
  // Growing downwards in a picture 200 high, from 40 rows to 48, the origin goes from 160 to 152.
  // Moved.Top is then 8: the old rows shift down by 8, and the 8 rows above them are copied from
  // the picture.
  const TPoint From = ImageOrigin(A, Old), To = ImageOrigin(A, S);
  const TRect Moved{From.X - To.X, From.Y - To.Y, From.X - To.X + Old.cx, From.Y - To.Y + Old.cy};
  if (Old.cx > 0 && Old.cy > 0 && (Moved.Left != 0 || Moved.Top != 0))
    BitBlt(DC, Moved.Left, Moved.Top, Old.cx, Old.cy, DC, 0, 0, SRCCOPY);
  auto Copy = [&](const TRect& R) {
    if (R.Width() > 0 && R.Height() > 0)
      BitBlt(DC, R.Left, R.Top, R.Width(), R.Height(), FCompatibleDC, To.X + R.Left, To.Y + R.Top, SRCCOPY);
  };
  if (Old.cx <= 0 || Old.cy <= 0) {
    Copy(TRect{0, 0, S.cx, S.cy});
  } else {
    // The columns beside the moved part, at full height, then the rows above and below it.
    Copy(TRect{0, 0, Moved.Left, S.cy});
    Copy(TRect{Moved.Right, 0, S.cx, S.cy});
    Copy(TRect{Moved.Left, 0, Moved.Right, Moved.Top});
    Copy(TRect{Moved.Left, Moved.Bottom, Moved.Right, S.cy});
  }
  // The next step measures its movement from this size, so it is stored only after the drawing
  // that used the old one.
  A.OldClientRect = TRect{0, 0, S.cx, S.cy};
  if (OldPalette) SelectPalette(DC, OldPalette, FALSE);
  ReleaseDC(Wnd, DC);
}

void TkxBarAnimationThread::DoTerminate() {
  Inherited::DoTerminate();
  // The flag starts true, so an animation that runs to its end also sets the final bounds. That
  // touches the menu's window and state, hence Synchronize.
  if (FNeedFinishAnimation) Synchronize([this] { DoFinishAnimation(); });
}

void TkxBarAnimationThread::DoFinishAnimation() {
  auto* Link = static_cast<TgxObjectLink*>(FAnimationWindowLink);
  auto* Menu = Link ? dynamic_cast<TkxBarSubMenuControl*>(Link->Ref) : nullptr;
  if (!Menu || Menu->IsDestroying()) return;
  const TkxBarAnimationInfo& A = FAnimationInfo;
  Menu->AnimationFinished(TRect{A.RealLeft, A.RealTop, A.RealLeft + A.RealClientWidth + A.BorderWidth,
                                A.RealTop + A.RealClientHeight + A.BorderHeight});
}

void TkxBarAnimationThread::TerminateAnimation(bool ANeedFinish) {
  // Stored before Terminate, so that DoTerminate finds the new value when Execute leaves its loop.
  FNeedFinishAnimation = ANeedFinish;
  {
    // Under the lock, the flag cannot change between the waiting thread's test of Terminated and
    // its going to sleep, where the notification would be lost.
    std::lock_guard<std::mutex> Lock(FWaitLock);
    Terminate();
  }
  FWaitCv.notify_all();
  WaitFor();
}

// ---------------------------------------------------------------------------------------------------
// The menu's side

void TkxBarSubMenuControl::StartAnimation() {
  if (!HandleAllocated()) return;
  TkxBarAnimationInfo A;
  A.AnimationMenu = this;
  A.AnimationType = FMenuAnimations;
  A.LeftDirection = kxBarAnimationGrowsLeft(FXDirection, FFlippedHorizontally);
  A.TopDirection = kxBarAnimationGrowsUp(FYDirection, FFlippedVertically);
  // Position and size are read before the first step shrinks the window; they become the bounds
  // AnimationFinished restores. The border is the window size less the client size, for example
  // 206 - 200 = 6.
  A.RealLeft = Left();
  A.RealTop = Top();
  A.RealClientWidth = ClientWidth();
  A.RealClientHeight = ClientHeight();
  A.BorderWidth = Width() - ClientWidth();
  A.BorderHeight = Height() - ClientHeight();
  kxBarInitAnimationInfo(A);
  // The thread is this menu's: the menu frees it, whether it ends early or has run to its end.
  auto* T = New<TkxBarAnimationThread>(A);
  T->SetFreeOnTerminate(false);
  FAnimationThread = T;
  T->Start();
}

void TkxBarSubMenuControl::TerminateAnimation(bool ANeedFinish) {
  TkxBarAnimationThread* T = FAnimationThread;
  if (!T) return;
  // Cleared before the wait, so a nested call finds no thread and cannot free it twice.
  FAnimationThread = nullptr;
  T->TerminateAnimation(ANeedFinish && !T->StepsFinished());
  T->Free();
}

void TkxBarSubMenuControl::AnimationFinished(const TRect& ABounds) {
  FShowAnimation = false;
  if (!HandleAllocated()) return;
  // The steps drew the client area alone. SWP_FRAMECHANGED has the frame calculated anew, and the
  // invalidation below replaces the copied pixels with a normal paint.
  SetWindowPos(Handle(), nullptr, ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height(),
               SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
  InvalidateRect(Handle(), nullptr, TRUE);
}

bool TkxBarSubMenuControl::IsAnimationRunning() const {
  // The pointer stays set after the last step until TerminateAnimation frees the thread, so it
  // does not by itself mean that steps are still being drawn.
  return FAnimationThread && !FAnimationThread->StepsFinished();
}

void TkxBarSubMenuControl::PaintPicture(HDC DC) {
  PaintWindow(DC);
}
