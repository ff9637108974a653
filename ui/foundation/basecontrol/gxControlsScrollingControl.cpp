/*
 * Pixel scrolling kept within 0 to content size minus client size, in two forms: static helper
 * routines that work through an interface on a control offering it, and a base control that stores
 * its own positions. In both, a new position is limited, compared with the current one and stored
 * only when it differs; with a window present the bars are then updated, the positions limited
 * again and the control repainted. That second limiting calls the same setters, and the comparison
 * is what ends the recursion. Derived controls supply the content size and their own calculation,
 * which runs before the bars are set.
 */
#include "ui/foundation/basecontrol/gxControlsScrollingControl.h"

#include <algorithm>

#include "ui/foundation/kxGestures.h"

namespace {

constexpr Integer kLineStep = 10;

// Limits a position to 0 .. content - client.
Integer LimitPos(Integer AValue, Integer AContent, Integer AClient) {
  // The outer max must come last. With content 500 and client 200 a value of 350 becomes 300; with
  // content 100 and client 200 the upper limit is -100, and max turns it into 0.
  return std::max(0, std::min(AValue, AContent - AClient));
}

// The offset that brings the item range into the client range: all of it when AFully, else only when it
// lies entirely outside.
Integer VisibleOffset(Integer AItemStart, Integer AItemEnd, Integer AClientStart, Integer AClientEnd,
                      bool AFully) {
  // The start edge is tested first, so an item longer than the client range shows its beginning.
  // For a client range 0 to 100, an item at 90 to 120 gives 20, and one at -20 to 130 gives -20.
  if (AFully) {
    if (AItemStart < AClientStart) return AItemStart - AClientStart;
    if (AItemEnd > AClientEnd) return AItemEnd - AClientEnd;
  } else {
    // Ends are exclusive, so an item that only touches the client range counts as outside. For a
    // client range 0 to 100, an item at 100 to 130 gives 30, while one at 99 to 130 gives 0.
    if (AItemStart >= AClientEnd) return AItemEnd - AClientEnd;
    if (AItemEnd <= AClientStart) return AItemStart - AClientStart;
  }
  return 0;
}

bool AxisCounts(IgxControlScrollBar* ABar, bool AVisible) {
  return ABar && AVisible && ABar->GetEnabled();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TkxScrollHelper

bool TkxScrollHelper::IsScrollDataValid(IkxScrollingControl* AControl) {
  return AControl->GetInstance()->HandleAllocated();
}

TSize TkxScrollHelper::GetClientSize(IkxScrollingControl* AControl) {
  const TRect R = AControl->GetInstance()->ClientBounds();
  return TSize(R.Width(), R.Height());
}

void TkxScrollHelper::CheckLeftPos(IkxScrollingControl* AControl, Integer& Value) {
  Value = LimitPos(Value, AControl->GetContentSize().cx, GetClientSize(AControl).cx);
}

void TkxScrollHelper::CheckTopPos(IkxScrollingControl* AControl, Integer& Value) {
  Value = LimitPos(Value, AControl->GetContentSize().cy, GetClientSize(AControl).cy);
}

void TkxScrollHelper::CheckPositions(IkxScrollingControl* AControl) {
  SetPos(AControl, AControl->GetLeftPos(), AControl->GetTopPos());
}

void TkxScrollHelper::SetPos(IkxScrollingControl* AControl, Integer X, Integer Y) {
  CheckLeftPos(AControl, X);
  CheckTopPos(AControl, Y);
  // ScrollContent comes back here through CheckPositions; this return stops the loop once the
  // limited position equals the stored one.
  if (X == AControl->GetLeftPos() && Y == AControl->GetTopPos()) return;
  AControl->SetLeftPos(X);
  AControl->SetTopPos(Y);
  if (IsScrollDataValid(AControl)) ScrollContent(AControl);
}

void TkxScrollHelper::ScrollContent(IkxScrollingControl* AControl) {
  TgxControl* Instance = AControl->GetInstance();
  // The bars are updated before the positions are limited again, so a limit that changed with them
  // is applied before Update paints.
  Instance->UpdateScrollBars();
  CheckPositions(AControl);
  Instance->Invalidate();
  Instance->Update();
}

void TkxScrollHelper::GestureScroll(IkxScrollingControl* AControl, Integer ADeltaX, Integer ADeltaY) {
  TgxControl* Instance = AControl->GetInstance();
  // An axis without a usable bar loses its delta, so a diagonal pan moves only the axis that can
  // scroll.
  if (!AxisCounts(Instance->HScrollBar(), Instance->HScrollBarVisible())) ADeltaX = 0;
  if (!AxisCounts(Instance->VScrollBar(), Instance->VScrollBarVisible())) ADeltaY = 0;
  // Content follows the finger, so a positive delta lowers the position: at 40, a pan of 15 gives
  // 25.
  const Integer X = AControl->GetLeftPos() - ADeltaX, Y = AControl->GetTopPos() - ADeltaY;
  const TSize Content = AControl->GetContentSize(), Client = GetClientSize(AControl);
  // The gesture helper gets X and Y before they are limited, since only those values show how far
  // the pan went past the range. SetPos limits them afterwards.
  if (TkxGestureHelper* Helper = Instance->GestureHelper()) {
    if (ADeltaX != 0) Helper->CheckOverpan(sbHorizontal, X, 0, Content.cx - Client.cx, ADeltaX, ADeltaY);
    if (ADeltaY != 0) Helper->CheckOverpan(sbVertical, Y, 0, Content.cy - Client.cy, ADeltaX, ADeltaY);
  }
  SetPos(AControl, X, Y);
}

// ---------------------------------------------------------------------------------------------------
// TgxScrollingControl

TSize TgxScrollingControl::GetClientSize() {
  const TRect R = ClientBounds();
  return TSize(R.Width(), R.Height());
}

void TgxScrollingControl::CheckLeftPos(Integer& Value) {
  Value = LimitPos(Value, GetContentSize().cx, GetClientSize().cx);
}

void TgxScrollingControl::CheckTopPos(Integer& Value) {
  Value = LimitPos(Value, GetContentSize().cy, GetClientSize().cy);
}

void TgxScrollingControl::SetLeftPos(Integer Value) {
  CheckLeftPos(Value);
  // CheckPositions passes the stored value back in; an unchanged value must end here or the layout
  // would call itself without end.
  if (Value == FLeftPos) return;
  FLeftPos = Value;
  // Without a window the position is stored but nothing is laid out or painted.
  if (IsScrollDataValid()) ScrollPosChanged();
}

void TgxScrollingControl::SetTopPos(Integer Value) {
  CheckTopPos(Value);
  if (Value == FTopPos) return;
  FTopPos = Value;
  if (IsScrollDataValid()) ScrollPosChanged();
}

void TgxScrollingControl::CheckPositions() {
  SetLeftPos(FLeftPos);
  SetTopPos(FTopPos);
}

void TgxScrollingControl::LayoutChanged(TkxChangeType AType) {
  if (!HandleAllocated()) return;
  // Calculate runs first because the automatic size, the bars and the position limits all depend
  // on the sizes it may change.
  Calculate(AType);
  if (AutoSize()) AdjustSize();
  UpdateScrollBars();
  CheckPositions();
  Invalidate();
}

void TgxScrollingControl::ScrollPosChanged() {
  LayoutChanged(ctLight);
  Invalidate();
  // Update paints at once rather than waiting for the next paint message, so the content keeps up
  // with a dragged thumb.
  Update();
}

void TgxScrollingControl::BoundsChanged() {
  Inherited::BoundsChanged();
  LayoutChanged(ctHard);
}

void TgxScrollingControl::LookAndFeelChanged(TgxLookAndFeel* Sender,
                                             const TgxLookAndFeelValues& AChangedValues) {
  Inherited::LookAndFeelChanged(Sender, AChangedValues);
  LayoutChanged(ctHard);
}

void TgxScrollingControl::InitScrollBarsParameters() {
  if (!IsScrollDataValid()) return;
  const TSize Content = GetContentSize(), Client = GetClientSize();
  // The maximum is inclusive, hence the minus 1. With content 500 and client 200 the range is 0 to
  // 499 with a page of 200, so by the usual scroll bar rule the last position is 499 - 200 + 1 =
  // 300, the limit LimitPos gives.
  SetScrollBarInfo(sbHorizontal, 0, Content.cx - 1, kLineStep, Client.cx, FLeftPos, true, true);
  SetScrollBarInfo(sbVertical, 0, Content.cy - 1, kLineStep, Client.cy, FTopPos, true, true);
}

void TgxScrollingControl::Scroll(TScrollBarKind AScrollBarKind, TScrollCode AScrollCode,
                                 Integer& AScrollPos) {
  const bool Horizontal = AScrollBarKind == sbHorizontal;
  const Integer Current = Horizontal ? FLeftPos : FTopPos;
  const Integer Page = Horizontal ? GetClientSize().cx : GetClientSize().cy;
  Integer NewPos = Current;
  switch (AScrollCode) {
  case scLineUp:
    NewPos = Current - kLineStep;
    break;
  case scLineDown:
    NewPos = Current + kLineStep;
    break;
  case scPageUp:
    NewPos = Current - Page;
    break;
  case scPageDown:
    NewPos = Current + Page;
    break;
  case scTrack:
    NewPos = AScrollPos;
    break;
  // Codes without a case keep the current position, whatever AScrollPos holds.
  default:
    break;
  }
  if (Horizontal)
    SetLeftPos(NewPos);
  else
    SetTopPos(NewPos);
  // The limited position goes back to the caller, so the bar gets the place really reached and not
  // the one asked for.
  AScrollPos = Horizontal ? FLeftPos : FTopPos;
}

void TgxScrollingControl::MakeVisible(const TRect& R, bool AFullyVisible) {
  const TRect C = ClientBounds();
  // Both offsets are taken before either position changes, because R is in client coordinates and
  // no longer matches the content after a scroll.
  const Integer DX = VisibleOffset(R.Left, R.Right, C.Left, C.Right, AFullyVisible);
  const Integer DY = VisibleOffset(R.Top, R.Bottom, C.Top, C.Bottom, AFullyVisible);
  if (DX != 0) SetLeftPos(FLeftPos + DX);
  if (DY != 0) SetTopPos(FTopPos + DY);
}

void TgxScrollingControl::SetAutoSize(bool Value) {
  // While SetAutoSizeMode is at work the mode is already stored; without the flag, asAutoWidth
  // would be replaced by asAutoSize here.
  if (!FAutoSizeModeSetting && Value != AutoSize()) FAutoSizeMode = Value ? asAutoSize : asNone;
  Inherited::SetAutoSize(Value);
}

void TgxScrollingControl::SetAutoSizeMode(TkxAutoSizeMode Value) {
  if (Value == FAutoSizeMode) return;
  FAutoSizeModeSetting = true;
  FAutoSizeMode = Value;
  try {
    // With automatic size already on, going from asAutoWidth to asAutoHeight does not change the
    // AutoSize flag, so the size is adjusted directly.
    if (AutoSize() && Value != asNone)
      AdjustSize();
    else
      SetAutoSize(Value != asNone);
  } catch (...) {
    // The flag must be cleared on failure too, or later SetAutoSize calls would no longer keep the
    // mode in step.
    FAutoSizeModeSetting = false;
    throw;
  }
  FAutoSizeModeSetting = false;
}
