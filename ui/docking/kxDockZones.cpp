/*
 * Turns a drag point into a docking or resizing result through zones, each a strip or area in its
 * owner's window coordinates. Static validators decide whether a zone may exist, a hit test
 * converts the screen point, CanDock or CanResize gives permission, and DoDock or DoResize changes
 * the control. Selection rectangles are in screen coordinates, ready for drawing. The shared state
 * is owner, kind and width; sizes are worked out afresh from the drag's start and end points. The
 * float and invisible client zones pass the drop on to another target, and the container splitters
 * pass the resize on to their side container.
 */
#include "ui/docking/kxDockZones.h"

#include <algorithm>

#include "ui/docking/kxDockControlPainter.h"
#include "ui/docking/kxFloatSite.h"

// --- zone base and list ----------------------------------------------------------------------------

void TkxZone::Create(TkxCustomDockControl* AOwner, TkxZoneKind AKind, Integer AWidth) {
  // The other methods use FOwner without a null check, so a zone must not come into being without
  // an owner.
  if (!AOwner) throw EkxException(gxGetResourceString(&skxInvaldZoneOwner));
  FOwner = AOwner;
  FKind = AKind;
  FWidth = AWidth;
}

Integer TkxZone::GetSelectionFrameWidth() {
  return FOwner->ControllerSelectionFrameWidth();
}

// A constraint of 0 means no limit, and the limits themselves are refused: with MinHeight 50, a
// height of 50 fails and 51 passes. The edge zones override this to test one dimension, otherwise
// a control whose height sits exactly on a limit could not be widened either.
bool TkxZone::CanConstrainedResize(Integer NewWidth, Integer NewHeight) {
  TSizeConstraints* C = FOwner->Constraints();
  if (C->MinHeight() > 0 && NewHeight <= C->MinHeight()) return false;
  if (C->MaxHeight() > 0 && NewHeight >= C->MaxHeight()) return false;
  if (C->MinWidth() > 0 && NewWidth <= C->MinWidth()) return false;
  if (C->MaxWidth() > 0 && NewWidth >= C->MaxWidth()) return false;
  return true;
}

// The runtime class is passed on, so a copy made through a base pointer is again a left zone, a
// client zone and so on.
TkxZone* TkxZone::Clone() {
  return NewOf<TkxZone>(ClassType(), FOwner, FKind, FWidth);
}

bool TkxZone::CanDock(TkxCustomDockControl* AControl) {
  return FOwner->CanDockHost(AControl, GetDockType());
}

// Refusal is the default; the edge zones override it, while the client zones keep it and so cannot
// be dragged as splitters.
bool TkxZone::CanResize(const TPoint&, const TPoint&) {
  return false;
}

// CanConstrainedResize is virtual, so an edge zone's one-dimension test runs here. The owner is
// asked only after the constraints have passed.
bool TkxZone::DoCanResize(Integer NewWidth, Integer NewHeight) {
  return CanConstrainedResize(NewWidth, NewHeight) && FOwner->CanResizing(NewWidth, NewHeight);
}

// The owner's window origin in screen coordinates is the offset for the whole rectangle. The edge
// zones override this to show the area the dragged control would take, not the thin strip.
TRect TkxZone::GetDockingSelection(TkxCustomDockControl*) {
  const TPoint O = FOwner->WindowToScreen(TPoint(0, 0));
  return gxRectOffset(GetRectangle(), O.X, O.Y);
}

bool TkxZone::IsZonePoint(const TPoint& AScreenPoint) {
  return GetRectangle().Contains(FOwner->ScreenToWindow(AScreenPoint));
}

void TkxZone::DoDock(TkxCustomDockControl* AControl) {
  AControl->DockTo(FOwner, GetDockType(), GetDockIndex());
}

// PATINVERT combines the DC's selected brush with the screen by XOR, so a second call with the
// same point restores what was there. The caller must select the brush first and keep the point
// for erasing.
void TkxZone::DrawResizingSelection(HDC DC, const TPoint& pt) {
  const TRect R = GetResizingSelection(pt);
  PatBlt(DC, R.Left, R.Top, R.Width(), R.Height(), PATINVERT);
}

void TkxZone::PrepareSelectionRegion(TgxRegion* ARegion, TkxCustomDockControl* AControl, const TRect& ARect) {
  AControl->PrepareSelectionRegion(ARegion, ARect);
}

bool TkxZone::ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl) {
  return AOwner == AControl;
}

// Returns the first match in list order, or null. Both the owner and the type must match, as one
// list can hold zones of several owners.
TkxZone* TkxZoneList::FindZone(TkxCustomDockControl* AOwner, TkxDockingType AType) {
  for (Integer I = 0; I < Count(); ++I)
    if (Zones(I)->Owner() == AOwner && Zones(I)->DockType() == AType) return Zones(I);
  return nullptr;
}

// --- edges -----------------------------------------------------------------------------------------

namespace {

// The caption offset of left and top docking zones when the caption area serves client docking.
Integer CaptionOffset(TkxZone* AZone, bool AVerticalCaption) {
  TkxCustomDockControl* O = AZone->Owner();
  // The orientation must match as well: the left zone asks for a vertical caption and the top zone
  // for a horizontal one, so at most one of them is shifted. Resizing zones stay on the very edge.
  if (AZone->Kind() != zkDocking || !O->ControllerOptions().Contains(doUseCaptionAreaToClientDocking) ||
      !O->HasCaption() || O->IsCaptionVertical() != AVerticalCaption)
    return 0;
  TkxDockControlPainter* P = O->Painter();
  const TRect B = O->HasBorder() ? P->GetBorderWidths() : TRect();
  // With a horizontal caption 20 high and a top border of 2 the offset is 22, so a top zone of
  // width 10 covers rows 22 to 32 and leaves the caption free.
  return P->GetCaptionHeight() + (AVerticalCaption ? B.Left : B.Top);
}

// A side zone exists when the side is allowed and the control's list holds no zone of the same type whose
// owner has the same extent across it.
bool ValidateSide(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl, TkxDockingType AType,
                  bool ACompareHeight) {
  if (!AOwner->AllowDockClients().Contains(AType)) return false;
  TkxZoneList* L = AControl->DockZones();
  for (Integer I = 0; I < L->Count(); ++I) {
    TkxZone* Z = L->Zones(I);
    if (Z->DockType() != AType) continue;
    // For a left or right zone heights are compared, for top or bottom widths. An owner 300 high
    // is refused when the list already has a left zone of another owner 300 high, while one 400
    // high is accepted. The zone registered first therefore wins, and the order of registration
    // matters.
    if (ACompareHeight ? Z->Owner()->Height() == AOwner->Height() : Z->Owner()->Width() == AOwner->Width())
      return false;
  }
  return true;
}

// Without a parent the result is 0, which makes the upper bound in CanResize fail for each
// positive width, so a parentless control is not resized through the side zones.
Integer ParentClientWidth(TkxCustomDockControl* AOwner) {
  return AOwner->Parent() ? AOwner->Parent()->ClientWidth() : 0;
}

Integer ParentClientHeight(TkxCustomDockControl* AOwner) {
  return AOwner->Parent() ? AOwner->Parent()->ClientHeight() : 0;
}

} // namespace

TRect TkxLeftZone::GetRectangle() {
  const Integer C = CaptionOffset(this, true);
  return TRect(C, 0, C + Width(), FOwner->Height());
}

bool TkxLeftZone::CanConstrainedResize(Integer NewWidth, Integer) {
  TSizeConstraints* C = FOwner->Constraints();
  return !(C->MinWidth() > 0 && NewWidth <= C->MinWidth()) &&
         !(C->MaxWidth() > 0 && NewWidth >= C->MaxWidth());
}

// Dragging the left edge to the left widens the owner: width 200 with X going from 50 to 30 gives
// 220. The result can be zero or negative, which CanResize filters out.
Integer TkxLeftZone::NewSize(const TPoint& StartPoint, const TPoint& EndPoint) {
  return FOwner->Width() + StartPoint.X - EndPoint.X;
}

bool TkxLeftZone::CanResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  const Integer W = NewSize(StartPoint, EndPoint);
  return W > 0 && W < ParentClientWidth(FOwner) && DoCanResize(W, FOwner->Height());
}

// The preview takes the control's original width but leaves two frame widths of the owner
// uncovered: original 300, owner 200 and frame 4 give min(300, 192) = 192.
TRect TkxLeftZone::GetDockingSelection(TkxCustomDockControl* AControl) {
  const Integer F = SelectionFrameWidth();
  const TRect R(0, 0, std::min(AControl->OriginalWidth(), FOwner->Width() - 2 * F), FOwner->Height());
  const TPoint O = FOwner->WindowToScreen(TPoint(0, 0));
  return gxRectOffset(R, O.X, O.Y);
}

// The two opposite corners are converted to screen coordinates for the vertical extent;
// horizontally the line starts at the pointer and runs one frame width to the right.
TRect TkxLeftZone::GetResizingSelection(const TPoint& pt) {
  const TRect W(FOwner->WindowToScreen(TPoint(0, 0)),
                FOwner->WindowToScreen(TPoint(FOwner->Width(), FOwner->Height())));
  return TRect(pt.X, W.Top, pt.X + SelectionFrameWidth(), W.Bottom);
}

void TkxLeftZone::DoResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  FOwner->SetWidth(NewSize(StartPoint, EndPoint));
}

bool TkxLeftZone::ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl) {
  return ValidateSide(AOwner, AControl, dtLeft, true);
}

// A control docked right is resized by its left edge, the one facing the rest of the parent, hence
// the opposite dock type. The other side zones follow the same rule.
bool TkxLeftZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return AOwner->ParentDockControl() && AOwner->DockType() == dtRight;
}

TRect TkxRightZone::GetRectangle() {
  return TRect(FOwner->Width() - Width(), 0, FOwner->Width(), FOwner->Height());
}

bool TkxRightZone::CanConstrainedResize(Integer NewWidth, Integer) {
  TSizeConstraints* C = FOwner->Constraints();
  return !(C->MinWidth() > 0 && NewWidth <= C->MinWidth()) &&
         !(C->MaxWidth() > 0 && NewWidth >= C->MaxWidth());
}

Integer TkxRightZone::NewSize(const TPoint& StartPoint, const TPoint& EndPoint) {
  return FOwner->Width() + EndPoint.X - StartPoint.X;
}

// The left edge stays in place, so it is the new right edge that must remain inside the parent:
// Left 100 and width 250 reach 350, which passes in a client width of 400.
bool TkxRightZone::CanResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  const Integer W = NewSize(StartPoint, EndPoint);
  return W > 0 && FOwner->Left() + W < ParentClientWidth(FOwner) && DoCanResize(W, FOwner->Height());
}

// Mirrors the left zone by limiting the start instead of the width: owner 200, original 300 and
// frame 4 give max(-100, 8) = 8, so the preview runs from 8 to 200.
TRect TkxRightZone::GetDockingSelection(TkxCustomDockControl* AControl) {
  const Integer F = SelectionFrameWidth();
  const TRect R(std::max(FOwner->Width() - AControl->OriginalWidth(), 2 * F), 0, FOwner->Width(),
                FOwner->Height());
  const TPoint O = FOwner->WindowToScreen(TPoint(0, 0));
  return gxRectOffset(R, O.X, O.Y);
}

TRect TkxRightZone::GetResizingSelection(const TPoint& pt) {
  const TRect W(FOwner->WindowToScreen(TPoint(0, 0)),
                FOwner->WindowToScreen(TPoint(FOwner->Width(), FOwner->Height())));
  return TRect(pt.X - SelectionFrameWidth(), W.Top, pt.X, W.Bottom);
}

void TkxRightZone::DoResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  FOwner->SetWidth(NewSize(StartPoint, EndPoint));
}

bool TkxRightZone::ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl) {
  return ValidateSide(AOwner, AControl, dtRight, true);
}

bool TkxRightZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return AOwner->ParentDockControl() && AOwner->DockType() == dtLeft;
}

TRect TkxTopZone::GetRectangle() {
  const Integer C = CaptionOffset(this, false);
  // A zone's Width is the thickness of its strip, so for horizontal strips it is used as a height.
  return TRect(0, C, FOwner->Width(), C + Width());
}

bool TkxTopZone::CanConstrainedResize(Integer, Integer NewHeight) {
  TSizeConstraints* C = FOwner->Constraints();
  return !(C->MinHeight() > 0 && NewHeight <= C->MinHeight()) &&
         !(C->MaxHeight() > 0 && NewHeight >= C->MaxHeight());
}

Integer TkxTopZone::NewSize(const TPoint& StartPoint, const TPoint& EndPoint) {
  return FOwner->Height() + StartPoint.Y - EndPoint.Y;
}

// Only the height is held against the parent's client height; the owner's position plays no part,
// unlike in the bottom zone.
bool TkxTopZone::CanResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  const Integer H = NewSize(StartPoint, EndPoint);
  return H > 0 && H < ParentClientHeight(FOwner) && DoCanResize(FOwner->Width(), H);
}

TRect TkxTopZone::GetDockingSelection(TkxCustomDockControl* AControl) {
  const Integer F = SelectionFrameWidth();
  const TRect R(0, 0, FOwner->Width(), std::min(AControl->OriginalHeight(), FOwner->Height() - 2 * F));
  const TPoint O = FOwner->WindowToScreen(TPoint(0, 0));
  return gxRectOffset(R, O.X, O.Y);
}

TRect TkxTopZone::GetResizingSelection(const TPoint& pt) {
  const TRect W(FOwner->WindowToScreen(TPoint(0, 0)),
                FOwner->WindowToScreen(TPoint(FOwner->Width(), FOwner->Height())));
  return TRect(W.Left, pt.Y, W.Right, pt.Y + SelectionFrameWidth());
}

// The top edge moves and the bottom stays: Top 300, Height 100 and Y going from 300 to 280 give D
// = 20, then Top 280 and Height 120, with the bottom still at 400.
void TkxTopZone::DoResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  const Integer D = StartPoint.Y - EndPoint.Y;
  TWinControl* P = FOwner->Parent();
  if (!P) {
    FOwner->SetHeight(FOwner->Height() + D);
    return;
  }
  // Top and height change together while the parent's alignment is off, so that it does not
  // rearrange the controls halfway. The guard turns alignment on again even if SetBounds throws; a
  // missing EnableAlign would leave the parent unaligned for good.
  P->DisableAlign();
  auto Enable = Finally([P] { P->EnableAlign(); });
  FOwner->SetBounds(FOwner->Left(), FOwner->Top() - D, FOwner->Width(), FOwner->Height() + D);
}

bool TkxTopZone::ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl) {
  return ValidateSide(AOwner, AControl, dtTop, false);
}

bool TkxTopZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return AOwner->ParentDockControl() && AOwner->DockType() == dtBottom;
}

TRect TkxBottomZone::GetRectangle() {
  return TRect(0, FOwner->Height() - Width(), FOwner->Width(), FOwner->Height());
}

bool TkxBottomZone::CanConstrainedResize(Integer, Integer NewHeight) {
  TSizeConstraints* C = FOwner->Constraints();
  return !(C->MinHeight() > 0 && NewHeight <= C->MinHeight()) &&
         !(C->MaxHeight() > 0 && NewHeight >= C->MaxHeight());
}

Integer TkxBottomZone::NewSize(const TPoint& StartPoint, const TPoint& EndPoint) {
  return FOwner->Height() + EndPoint.Y - StartPoint.Y;
}

// The new bottom edge, Top plus the new height, must end above the parent's client bottom;
// equality is refused too.
bool TkxBottomZone::CanResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  const Integer H = NewSize(StartPoint, EndPoint);
  return H > 0 && FOwner->Top() + H < ParentClientHeight(FOwner) && DoCanResize(FOwner->Width(), H);
}

TRect TkxBottomZone::GetDockingSelection(TkxCustomDockControl* AControl) {
  const Integer F = SelectionFrameWidth();
  const TRect R(0, std::max(FOwner->Height() - AControl->OriginalHeight(), 2 * F), FOwner->Width(),
                FOwner->Height());
  const TPoint O = FOwner->WindowToScreen(TPoint(0, 0));
  return gxRectOffset(R, O.X, O.Y);
}

TRect TkxBottomZone::GetResizingSelection(const TPoint& pt) {
  const TRect W(FOwner->WindowToScreen(TPoint(0, 0)),
                FOwner->WindowToScreen(TPoint(FOwner->Width(), FOwner->Height())));
  return TRect(W.Left, pt.Y - SelectionFrameWidth(), W.Right, pt.Y);
}

// The top edge keeps its place here, so setting the height is enough and no alignment lock is
// taken.
void TkxBottomZone::DoResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  FOwner->SetHeight(NewSize(StartPoint, EndPoint));
}

bool TkxBottomZone::ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl) {
  return ValidateSide(AOwner, AControl, dtBottom, false);
}

bool TkxBottomZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return AOwner->ParentDockControl() && AOwner->DockType() == dtTop;
}

// --- client zones ----------------------------------------------------------------------------------

TRect TkxClientZone::GetRectangle() {
  return TRect(0, 0, FOwner->Width(), FOwner->Height());
}

bool TkxClientZone::ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl) {
  // An owner with children has no free client area, so this zone is for a control that is still
  // empty and asks about itself.
  return AOwner->AllowDockClients().Contains(dtClient) && AOwner == AControl && AOwner->ChildCount() == 0;
}

TkxCustomDockControl* TkxInvisibleClientZone::FindTargetDockControlInControl(TkxCustomDockControl* AControl) {
  if (AControl->ChildCount() == 0) return AControl;
  TkxCustomDockControl* ATarget = nullptr;
  for (Integer I = 0; I < AControl->ChildCount(); ++I) {
    TkxCustomDockControl* C = AControl->Children(I);
    if (C->DockType() != dtClient) continue;
    // The first candidate may be a child that can dock or one without children; after that only a
    // child that can dock replaces it. The last dockable client child therefore wins, and a
    // childless one is the fallback. If no client child qualifies, the result is null.
    if (!ATarget ? (C->CanDock() || C->ChildCount() == 0) : C->CanDock()) ATarget = C;
  }
  if (!ATarget) return nullptr;
  return ATarget->CanDock() ? ATarget : FindTargetDockControlInControl(ATarget);
}

bool TkxInvisibleClientZone::ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl) {
  return AOwner->AllowDockClients().Contains(dtClient) && AOwner == AControl && AOwner->ChildCount() == 2 &&
         !AOwner->IsValidChild(AOwner->Children(0)) && !AOwner->IsValidChild(AOwner->Children(1));
}

bool TkxInvisibleClientZone::CanDock(TkxCustomDockControl* AControl) {
  // The target is searched again on each call instead of being stored, as the owner's children may
  // change between the hover and the drop.
  TkxCustomDockControl* T = FindTargetDockControlInControl(FOwner);
  return T && (T->CanDockHost(AControl, dtClient) || T->CanDockHost(AControl, dtRight) ||
               T->CanDockHost(AControl, dtBottom));
}

void TkxInvisibleClientZone::DoDock(TkxCustomDockControl* AControl) {
  TkxCustomDockControl* T = FindTargetDockControlInControl(FOwner);
  if (!T) return;
  // The order is the preference: fill the target's client area if possible, then go to its right,
  // then below. These are the same three types CanDock accepts, so an accepted drop finds a place
  // as long as the target's answers have not changed.
  for (TkxDockingType AType : {dtClient, dtRight, dtBottom})
    if (T->CanDockHost(AControl, AType)) {
      AControl->DockTo(T, AType, -1);
      return;
    }
}

// --- float zone ------------------------------------------------------------------------------------

bool TkxFloatZone::ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl) {
  return AOwner == AControl && kxDockAs<TkxFloatDockSite>(AOwner) != nullptr;
}

// Looks in the child's own list for the client zone that belongs to the child itself, as that list
// may hold zones of other owners too. Null, from a site without a child or a child without such a
// zone, makes CanDock refuse and DoDock do nothing.
TkxZone* TkxFloatZone::TargetZone() {
  auto* S = kxDockAs<TkxFloatDockSite>(FOwner);
  TkxCustomDockControl* C = S ? S->Child() : nullptr;
  if (!C) return nullptr;
  TkxZoneList* L = C->DockZones();
  for (Integer I = 0; I < L->Count(); ++I)
    if (L->Zones(I)->Owner() == C && L->Zones(I)->DockType() == dtClient) return L->Zones(I);
  return nullptr;
}

// The inherited rectangle is not used: the controller asks the window under the pointer whether
// the point is on its caption. The accessor does not create a controller merely for a hit test.
bool TkxFloatZone::IsZonePoint(const TPoint& pt) {
  TkxDockingController* C = kxDockingControllerIfMade();
  return C && C->GetFloatDockSiteAtPos(pt) == FOwner;
}

bool TkxFloatZone::CanDock(TkxCustomDockControl* AControl) {
  TkxZone* Z = TargetZone();
  return Z && Z->CanDock(AControl);
}

void TkxFloatZone::DoDock(TkxCustomDockControl* AControl) {
  if (TkxZone* Z = TargetZone()) Z->DoDock(AControl);
}

void TkxFloatZone::PrepareSelectionRegion(TgxRegion* ARegion, TkxCustomDockControl* AControl,
                                          const TRect& ARect) {
  // The outline comes from the zone that will receive the drop, so preview and result agree;
  // without one the base outline is used.
  if (TkxZone* Z = TargetZone())
    Z->PrepareSelectionRegion(ARegion, AControl, ARect);
  else
    Inherited::PrepareSelectionRegion(ARegion, AControl, ARect);
}

// --- side container splitters ----------------------------------------------------------------------

bool TkxHorizContainerZone::CanResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  TkxSideContainerDockSite* S = FOwner->SideContainer();
  if (!S) return Inherited::CanResize(StartPoint, EndPoint);
  // Two permissions are needed: the right edge's own limits and the container's consent to the
  // signed shift, for example +30 when X goes from 100 to 130.
  return Inherited::CanResize(StartPoint, EndPoint) && S->CanChildResize(FOwner, EndPoint.X - StartPoint.X);
}

// The inherited resize is deliberately not called, since it would set this item's width alone; the
// container carries out the shift. Outside a side container nothing happens.
void TkxHorizContainerZone::DoResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  if (TkxSideContainerDockSite* S = FOwner->SideContainer())
    S->DoChildResize(FOwner, EndPoint.X - StartPoint.X, true);
}

// Works as in the horizontal splitter, with the vertical distance: a positive shift means the edge
// moves down.
bool TkxVertContainerZone::CanResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  TkxSideContainerDockSite* S = FOwner->SideContainer();
  if (!S) return Inherited::CanResize(StartPoint, EndPoint);
  return Inherited::CanResize(StartPoint, EndPoint) && S->CanChildResize(FOwner, EndPoint.Y - StartPoint.Y);
}

void TkxVertContainerZone::DoResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  if (TkxSideContainerDockSite* S = FOwner->SideContainer())
    S->DoChildResize(FOwner, EndPoint.Y - StartPoint.Y, true);
}
