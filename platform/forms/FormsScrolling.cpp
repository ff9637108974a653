// Scrolling controls: window scroll bars over a range of pixels, children moved by the position.
#include <algorithm>

#include "platform/forms/FlatSB.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"

// Each bar holds a range and a position in pixels, and scrolling means moving the child controls
// the opposite way, so a child's Left and Top are relative to the visible client area. Scroll
// messages, the wheel and ScrollInView all end in SetPosition, which clamps, moves the children
// through ScrollBy and sets the thumb. Aligning the children recomputes the ranges when automatic
// scrolling is on, then UpdateScrollBars passes them to the window and clamps the positions again.
void TControlScrollBar::Create(TScrollingWinControl* AControl, TScrollBarKind AKind) {
  FControl = AControl;
  FKind = AKind;
}

void TControlScrollBar::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TControlScrollBar*>(Source)) {
    FVisible = src->FVisible;
    FRange = src->FRange;
    FIncrement = src->FIncrement;
    FTracking = src->FTracking;
    // Comes after FRange is copied, because the clamp in SetPosition depends on it.
    SetPosition(src->FPosition);
    return;
  }
  Inherited::Assign(Source);
}

Integer TControlScrollBar::ControlSize() {
  // Without a window there is no client rectangle to ask for, so the control's full width or
  // height stands in.
  if (!FControl->HandleAllocated()) return FKind == sbHorizontal ? FControl->Width() : FControl->Height();
  RECT r{};
  GetClientRect(FControl->Handle(), &r);
  return FKind == sbHorizontal ? r.right : r.bottom;
}

bool TControlScrollBar::IsScrollBarVisible() {
  return FVisible && FRange > ControlSize();
}

void TControlScrollBar::SetRange(Integer Value) {
  FRange = std::max(0, Value);
  FControl->UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool Value) {
  FVisible = Value;
  FControl->UpdateScrollBars();
}

// With a range of 500 and a client size of 200 the last position is 300, so a request for 350
// gives 300. Coming from 100, the children then move by -200.
void TControlScrollBar::SetPosition(Integer Value) {
  Integer maxPos = std::max(0, FRange - ControlSize());
  Value = std::clamp(Value, 0, maxPos);
  if (Value == FPosition) return;
  Integer old = FPosition;
  // Stored before the children move, because AdjustClientRect and CalcAutoRange combine it with
  // the children's coordinates if scrolling leads to a realign.
  FPosition = Value;
  if (FKind == sbHorizontal)
    FControl->ScrollBy(old - Value, 0);
  else
    FControl->ScrollBy(0, old - Value);
  if (FControl->HandleAllocated())
    FlatSB_SetScrollPos(FControl->Handle(), FKind == sbHorizontal ? SB_HORZ : SB_VERT, Value, TRUE);
}

void TControlScrollBar::Update() {
  if (!FControl->HandleAllocated()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  si.nMin = 0;
  // When skipped, nMax and nPage stay 0, and an empty range hides the bar. Otherwise nMax is
  // inclusive: range 500 with page 200 gives 0 to 499, and the system stops the thumb at 499 - 200
  // + 1 = 300, the same limit as in SetPosition.
  if (FVisible && FRange > 0) {
    si.nMax = FRange - 1;
    si.nPage = static_cast<UINT>(std::max(0, ControlSize()));
  }
  si.nPos = FPosition;
  FlatSB_SetScrollInfo(FControl->Handle(), FKind == sbHorizontal ? SB_HORZ : SB_VERT, &si, TRUE);
  // A smaller client area may leave the position beyond the range.
  SetPosition(FPosition);
}

void TControlScrollBar::ScrollMessage(TMessage& Message) {
  // A page step keeps a tenth of the view for context: 180 pixels for a client size of 200.
  Integer page = ControlSize() * 9 / 10;
  switch (static_cast<int>(Message.WParamLo())) {
  case SB_LINEUP:
    SetPosition(FPosition - FIncrement);
    break;
  case SB_LINEDOWN:
    SetPosition(FPosition + FIncrement);
    break;
  case SB_PAGEUP:
    SetPosition(FPosition - page);
    break;
  case SB_PAGEDOWN:
    SetPosition(FPosition + page);
    break;
  case SB_THUMBPOSITION:
    SetPosition(static_cast<SmallInt>(Message.WParamHi()));
    break;
  case SB_THUMBTRACK:
    // Without tracking, the content stays put during the drag and moves on SB_THUMBPOSITION, when
    // the thumb is released.
    if (FTracking) SetPosition(static_cast<SmallInt>(Message.WParamHi()));
    break;
  case SB_TOP:
    SetPosition(0);
    break;
  case SB_BOTTOM:
    // Deliberately past the end; SetPosition clamps it to the last position.
    SetPosition(FRange);
    break;
  default:
    break;
  }
}

// --- TScrollingWinControl --------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TScrollingWinControl)
KX_MESSAGE(WM_HSCROLL, WMHScroll)
KX_MESSAGE(WM_VSCROLL, WMVScroll)
KX_MESSAGE(WM_SIZE, WMSize)
KX_MESSAGE(CM_MOUSEWHEEL, CMMouseWheel)
KX_END_MESSAGE_MAP(TScrollingWinControl)

void TScrollingWinControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FHorzScrollBar = New<TControlScrollBar>(this, sbHorizontal);
  FVertScrollBar = New<TControlScrollBar>(this, sbVertical);
  FAutoScroll = true;
}

void TScrollingWinControl::Destroy() {
  // Runs while the bars still exist, since AlignControls, AdjustClientRect and UpdateScrollBars
  // use them without a null check.
  Inherited::Destroy();
  FreeAndNil(FHorzScrollBar);
  FreeAndNil(FVertScrollBar);
}

void TScrollingWinControl::SetAutoScroll(bool Value) {
  if (FAutoScroll == Value) return;
  FAutoScroll = Value;
  // Drops the computed ranges; when switched on instead, the realign computes them anew.
  if (!Value) {
    FHorzScrollBar->FRange = 0;
    FVertScrollBar->FRange = 0;
  }
  Realign();
}

void TScrollingWinControl::CreateWnd() {
  Inherited::CreateWnd();
  // UpdateScrollBars does nothing without a window, so ranges set earlier reach the system here.
  UpdateScrollBars();
}

void TScrollingWinControl::AdjustClientRect(TRect& Rect) {
  // Lays children out over the whole scrolled area, not just the visible part. At position 100
  // with range 500 and a client width of 200, the area runs from -100 to 400.
  Rect = Bounds(-FHorzScrollBar->FPosition, -FVertScrollBar->FPosition,
                std::max(FHorzScrollBar->FRange, Rect.Right), std::max(FVertScrollBar->FRange, Rect.Bottom));
  Inherited::AdjustClientRect(Rect);
}

void TScrollingWinControl::AlignControls(TControl* AControl, TRect& ARect) {
  Inherited::AlignControls(AControl, ARect);
  // Measured after the inherited call, once the children are in their aligned places.
  if (FAutoScroll) CalcAutoRange();
  UpdateScrollBars();
  // A multiple-document form's client window takes what the aligned controls leave of the client area
  // (a change of the form's size realigns it, so this places the client window then too; a minimized
  // form keeps it as it was).
  if (auto* Form = dynamic_cast<TCustomForm*>(this);
      Form && Form->ClientHandle() && !IsIconic(Form->Handle()))
    SetWindowPos(Form->ClientHandle(), nullptr, ARect.Left, ARect.Top, std::max(0, ARect.Width()),
                 std::max(0, ARect.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Adding the position turns a child's visible coordinate back into a scroll-independent one: Left
// -60, width 300 at position 100 reaches 340. Children that follow the right or bottom edge are
// skipped for that direction, since their place derives from the area being measured.
void TScrollingWinControl::CalcAutoRange() {
  Integer right = 0, bottom = 0;
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    if (c->Align() != alRight && c->Align() != alClient && !c->Anchors().Contains(akRight))
      right = std::max(right, c->Left() + c->Width() + FHorzScrollBar->FPosition);
    if (c->Align() != alBottom && c->Align() != alClient && !c->Anchors().Contains(akBottom))
      bottom = std::max(bottom, c->Top() + c->Height() + FVertScrollBar->FPosition);
  }
  // Written directly because SetRange would update the window once per bar; AlignControls does
  // that once afterwards.
  FHorzScrollBar->FRange = right;
  FVertScrollBar->FRange = bottom;
}

void TScrollingWinControl::UpdateScrollBars() {
  // Showing or hiding a bar changes the client size and sends WM_SIZE, which leads back here
  // through WMSize; the flag stops that recursion.
  if (FUpdatingScrollBars || !HandleAllocated()) return;
  FUpdatingScrollBars = true;
  auto Cleanup = Finally([&] { FUpdatingScrollBars = false; });
  // The vertical bar goes first, so the horizontal one measures a client width already reduced by
  // it.
  FVertScrollBar->Update();
  FHorzScrollBar->Update();
}

void TScrollingWinControl::ScrollBy(Integer DeltaX, Integer DeltaY) {
  if (DeltaX == 0 && DeltaY == 0) return;
  // Alignment is held off so that the children move as one block, instead of being realigned after
  // each SetBounds.
  DisableAlign();
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    c->SetBounds(c->Left() + DeltaX, c->Top() + DeltaY, c->Width(), c->Height());
  }
  EnableAlign();
  Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
  if (!AControl || !ContainsControl(AControl)) return;
  TRect r = AControl->BoundsRect();
  // Offset of the direct parent's origin within this control, so deeper descendants are compared
  // in the same coordinates as direct children.
  TPoint o = AControl->Parent() == this ? TPoint() : AControl->Parent()->ClientToParent(TPoint(), this);
  r = TRect(r.Left + o.X, r.Top + o.Y, r.Right + o.X, r.Bottom + o.Y);
  TRect client = ClientRect();
  // Scrolls no further than needed, and favours the left edge of a control wider than the view. In
  // a client width of 200, a control from 150 to 450 overshoots by 250, but min limits the scroll
  // to 150, which puts its left edge at 0. The vertical part works alike.
  if (r.Left < 0)
    FHorzScrollBar->SetPosition(FHorzScrollBar->FPosition + r.Left);
  else if (r.Right > client.Right)
    FHorzScrollBar->SetPosition(FHorzScrollBar->FPosition + std::min(r.Right - client.Right, r.Left));
  if (r.Top < 0)
    FVertScrollBar->SetPosition(FVertScrollBar->FPosition + r.Top);
  else if (r.Bottom > client.Bottom)
    FVertScrollBar->SetPosition(FVertScrollBar->FPosition + std::min(r.Bottom - client.Bottom, r.Top));
}

void TScrollingWinControl::WMHScroll(TMessage& Message) {
  // LParam is zero for the window's own bar; otherwise it holds the handle of a scroll bar
  // control, whose message goes to the inherited handler.
  if (Message.LParam == 0)
    FHorzScrollBar->ScrollMessage(Message);
  else
    Inherited::WMHScroll(Message);
}

void TScrollingWinControl::WMVScroll(TMessage& Message) {
  if (Message.LParam == 0)
    FVertScrollBar->ScrollMessage(Message);
  else
    Inherited::WMVScroll(Message);
}

void TScrollingWinControl::WMSize(TMessage& Message) {
  Inherited::WMSize(Message);
  UpdateScrollBars();
}

void TScrollingWinControl::CMMouseWheel(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  // A nonzero result means the inherited handling already took the wheel; without a visible
  // vertical bar the message stays unhandled.
  if (Message.Result != 0 || !FVertScrollBar->IsScrollBarVisible()) return;
  Integer lines = Mouse ? Mouse->WheelScrollLines() : 3;
  // A positive delta scrolls up. One notch of 120 with 3 lines and an increment of 8 moves 24
  // pixels; multiplying before dividing lets a partial delta of 30 still move 6.
  FVertScrollBar->SetPosition(FVertScrollBar->FPosition -
                              Message.WheelDelta() * lines * FVertScrollBar->FIncrement / WHEEL_DELTA);
  Message.Result = 1;
}

// --- TScrollBox ------------------------------------------------------------------------------------

void TScrollBox::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FBorderStyle = bsSingle;
  SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The border is a window style applied in CreateParams, so a change needs a new window.
  RecreateWnd();
}

void TScrollBox::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
  // Without these class styles a resize doesn't force a repaint of the whole client area.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}
