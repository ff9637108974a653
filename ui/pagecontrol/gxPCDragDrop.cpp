// Reordering tabs by dragging them.
#include "ui/pagecontrol/gxPCDragDrop.h"

#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/basecontrol/gxControlsPopupDragImage.h"
#include "ui/foundation/basecontrol/gxControlsPopupDropArrow.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/pagecontrol/gxPCController.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCPainters.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"

void TgxTabControlDragAndDropObject::Create(TgxControl* AControl) {
  Inherited::Create(AControl);
  FIControl = dynamic_cast<IgxTabControl*>(AControl);
  FDestinationTabVisibleIndex = -1;
  FHitTabVisibleIndex = -1;
}

// The members may already be null here, since EndDragAndDrop releases the same ones; FreeAndNil
// and DestroyArrows do nothing on a second pass.
void TgxTabControlDragAndDropObject::Destroy() {
  DestroyArrows();
  FreeAndNil(FScrollingTimer);
  FreeAndNil(FDragImage);
  Inherited::Destroy();
}

TgxCustomTabControlProperties* TgxTabControlDragAndDropObject::Properties() const {
  return FIControl->GetProperties();
}

TgxCustomTabControlViewInfo* TgxTabControlDragAndDropObject::ViewInfo() const {
  return FIControl->GetViewInfo();
}

// The offset runs from the pointer to the tab's corner, so the picture keeps its place under the
// mouse. A tab with Left 100 grabbed at X 112 gives -12, and the picture then starts 12 pixels
// left of the pointer.
void TgxTabControlDragAndDropObject::Init(Integer ATabVisibleIndex, const TPoint& P) {
  FTabVisibleIndex = ATabVisibleIndex;
  const TRect R = ViewInfo()->TabViewInfos(ATabVisibleIndex)->GetFullRect();
  FDragPointOffset = TPoint(R.Left - P.X, R.Top - P.Y);
}

TPoint TgxTabControlDragAndDropObject::GetClientCursorPos() {
  return FIControl->GetController()->GetMouseCursorPos();
}

TCursor TgxTabControlDragAndDropObject::GetDragAndDropCursor(bool Accepted) {
  return Accepted ? crDefault : crNoDrop;
}

// The picture is painted here but stays hidden until the first DragAndDrop has moved it to the
// pointer.
void TgxTabControlDragAndDropObject::BeginDragAndDrop() {
  Inherited::BeginDragAndDrop();
  FDragImage = New<TgxDragImage>();
  PaintDragImage();
}

void TgxTabControlDragAndDropObject::PaintDragImage() {
  TgxAlphaBitmap* AImage = FDragImage->Image();
  if (Properties()->DoPaintDragImage(AImage)) {
    // A picture of the program's own: its top-left corner follows the cursor.
    FDragPointOffset = TPoint(0, 0);
    FDragImage->SetBounds(0, 0, AImage->Width(), AImage->Height());
    FDragImage->SetTransparentColorValue(AImage->TransparentColor());
    FDragImage->SetTransparentColor(true);
  } else
    DoPaintDragImage();
}

void TgxTabControlDragAndDropObject::DoPaintDragImage() {
  const TRect R = ViewInfo()->TabViewInfos(FTabVisibleIndex)->GetFullRect();
  FDragImage->SetBounds(0, 0, R.Width(), R.Height());
  TgxCanvas* ACanvas = FDragImage->Canvas();
  // The painter draws in the control's coordinates. Moving the origin to the tab's corner makes
  // that corner land at (0, 0) of the picture, and the guard below undoes the shift on leaving.
  ACanvas->SetWindowOrg(R.TopLeft());
  ACanvas->Canvas()->Lock();
  auto Restore = Finally([ACanvas] {
    ACanvas->Canvas()->Unlock();
    ACanvas->SetWindowOrg(TPoint(0, 0));
  });
  FIControl->GetPainter()->PaintDragImage(ACanvas, R, FTabVisibleIndex);
}

void TgxTabControlDragAndDropObject::DragAndDrop(const TPoint& P, bool& Accepted) {
  TgxCustomTabControlController* AController = FIControl->GetController();
  if (FDragImage) {
    FDragImage->MoveTo(gxPointOffset(AController->GetClientToScreen(P), FDragPointOffset));
    if (!FDragImage->Visible()) FDragImage->SetVisible(true);
  }
  // The calculation also stores the tab under the pointer, which the setter needs for placing the
  // arrows, so it has to run first.
  SetDestinationTabVisibleIndex(CalculateDestinationTabVisibleIndex(P));
  CheckScrolling(P);
  Accepted = FDestinationTabVisibleIndex != -1 && FDestinationTabVisibleIndex != FTabVisibleIndex;
  Inherited::DragAndDrop(P, Accepted);
}

// The picture, the arrows and the timer go before the drop, so no scroll tick can run while tabs
// are being moved.
void TgxTabControlDragAndDropObject::EndDragAndDrop(bool Accepted) {
  FreeAndNil(FDragImage);
  DestroyArrows();
  FreeAndNil(FScrollingTimer);
  // A handler the drop runs (a page's OnShow or OnHide) may free the control, and this object with it.
  TgxObjectLink* Link = gxAddObjectLink(Control());
  auto Release = Finally([Link] { gxRemoveObjectLink(Link); });
  Drop(Accepted);
  // An empty Ref means the control is gone. The inherited call and the members must not be touched
  // after that.
  if (Link && !Link->Ref) return;
  Inherited::EndDragAndDrop(Accepted);
}

// H is the tab under P and D the dragged tab. M: P lies past H's middle in the run direction. The tab
// goes after H when it comes from before H and M holds, before H when it comes from after H and M does
// not; the destination is its visible index once it was taken out of the row.
Integer TgxTabControlDragAndDropObject::CalculateDestinationTabVisibleIndex(const TPoint& P) {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  const Integer H = V->VisibleIndexOfTabAt(P.X, P.Y);
  FHitTabVisibleIndex = H;
  const Integer D = FTabVisibleIndex;
  if (H == -1 || H == D || dynamic_cast<TgxPCNewButtonViewInfo*>(V->TabViewInfos(H))) return -1;
  const TRect R = V->TabViewInfos(H)->GetNormalRect();
  const TgxTabPosition APosition = Properties()->TabPosition();
  bool M;
  if (APosition == tpTop || APosition == tpBottom)
    M = (P.X > (R.Left + R.Right) / 2) != V->IsRightToLeftAlignment();
  else
    M = (P.Y > (R.Top + R.Bottom) / 2) != V->IsBottomToTopAlignment();
  // With the dragged tab D = 1 over H = 3, the far half gives 3 and the near half gives B = 1 and
  // so 2. With D = 3 over H = 1, the far half gives A = 1 and so 2, the near half 1. D = 3 over
  // the far half of H = 2 would leave the tab where it is, so the result is -1.
  const Integer A = H < D && M ? 1 : 0;
  const Integer B = D < H + A && !M ? 1 : 0;
  return H + A == D + B ? -1 : H + A - B;
}

void TgxTabControlDragAndDropObject::DestroyArrows() {
  FreeAndNil(FDestinationArrowFirst);
  FreeAndNil(FDestinationArrowSecond);
}

// Expects FHitTabVisibleIndex to belong to the same calculation as Value. An unchanged destination
// returns early, so the arrow windows aren't rebuilt on each mouse move.
void TgxTabControlDragAndDropObject::SetDestinationTabVisibleIndex(Integer Value) {
  if (FDestinationTabVisibleIndex == Value) return;
  FDestinationTabVisibleIndex = Value;
  DestroyArrows();
  if (Value == -1) return;
  TRect R1, R2;
  FIControl->GetPainter()->GetDropArrowRects(FTabVisibleIndex, FHitTabVisibleIndex, Value, R1, R2);
  const TgxTabPosition APosition = Properties()->TabPosition();
  const bool AHorizontal = APosition == tpTop || APosition == tpBottom;
  const TPoint AOrigin = FIControl->GetController()->GetClientToScreen(TPoint(0, 0));
  FDestinationArrowFirst = New<TgxDragAndDropArrow>(false);
  FDestinationArrowFirst->Init(AOrigin, R1, TRect(), AHorizontal ? apTop : apLeft);
  FDestinationArrowSecond = New<TgxDragAndDropArrow>(false);
  FDestinationArrowSecond->Init(AOrigin, R2, TRect(), AHorizontal ? apBottom : apRight);
  FDestinationArrowFirst->SetVisible(true);
  FDestinationArrowSecond->SetVisible(true);
}

void TgxTabControlDragAndDropObject::CheckScrolling(const TPoint& P) {
  Integer ADirection = 0;
  if (!Properties()->MultiLine() && ViewInfo()->PtInScrollingArea(P, ADirection)) {
    FScrollingDirection = ADirection;
    // A running timer is kept while the pointer moves inside the area; creating it anew would
    // restart the start delay and the row would not scroll under a moving mouse. The direction
    // above is still refreshed.
    if (!FScrollingTimer)
      FScrollingTimer = gxCreateTimer(TabScrollingStartDelay, true,
                                      [this](TObject* Sender) { ScrollingTimerHandler(Sender); });
  } else {
    FScrollingDirection = 0;
    FreeAndNil(FScrollingTimer);
  }
}

void TgxTabControlDragAndDropObject::ScrollingTimerHandler(TObject*) {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  V->SetFirstTabVisibleIndex(V->FirstTabVisibleIndex() + FScrollingDirection);
  FIControl->RequestLayout();
  // The timer starts with the longer delay and goes on with the shorter one: a pointer resting
  // from 0 ms scrolls at about 300, 450 and 600 ms.
  FScrollingTimer->SetInterval(TabScrollingDelay);
  // The row moved under the resting pointer: the destination and its arrows follow the tab now there.
  const TPoint P = TranslateCoords(GetClientCursorPos());
  SetDestinationTabVisibleIndex(CalculateDestinationTabVisibleIndex(P));
  bool Accepted = FDestinationTabVisibleIndex != -1 && FDestinationTabVisibleIndex != FTabVisibleIndex;
  Inherited::DragAndDrop(P, Accepted);
}

void TgxTabControlDragAndDropObject::Drop(bool Accepted) {
  if (!Accepted || FDestinationTabVisibleIndex == -1) return;
  TgxCustomTabControlViewInfo* V = ViewInfo();
  // Visible indexes leave hidden tabs out, while MoveTab works on the collection. With A, a hidden
  // B and C, tab C has visible index 1 but index 2. Both are read before the move, which changes
  // them.
  const Integer ASource = V->TabViewInfos(FTabVisibleIndex)->Index();
  const Integer ADestination = V->TabViewInfos(FDestinationTabVisibleIndex)->Index();
  TgxCustomTabControlProperties* AProperties = Properties();
  // The handlers that run during the move or the selection may free the properties. The link tells
  // whether they still exist before EndUpdate and SetTabIndex use them.
  TgxObjectLink* Link = gxAddObjectLink(AProperties);
  auto End = Finally([Link, AProperties] {
    if (Link->Ref) AProperties->EndUpdate();
    gxRemoveObjectLink(Link);
  });
  // The lock makes the layout see the move and the new selection as one change.
  AProperties->BeginUpdate();
  AProperties->MoveTab(ASource, ADestination);
  if (Link->Ref) AProperties->SetTabIndex(ADestination);
}
