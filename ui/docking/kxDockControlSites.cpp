// The sites: the dock site base, the layout site, the containers and the horizontal and vertical side
// containers with their sizing.
#include <algorithm>

#include "platform/runtime/Format.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxDockZones.h"
#include "ui/docking/kxFloatSite.h"

namespace {

// A site's window parent may change only while its layout is locked, while it is being dissolved or
// destroyed, or while the new parent is loading; and only to a dock control.
void CheckSiteParent(TkxCustomDockControl* ASite, TWinControl* AParent) {
  // Setting the parent the site already has returns at once, so it is accepted in any state, even
  // when neither the layout is locked nor the site is being dissolved.
  if (AParent == ASite->Parent()) return;
  // A null parent counts as not loading, so detaching a site needs the layout lock or the
  // destroying state.
  const bool AParentLoading = AParent && AParent->ComponentState().Contains(csLoading);
  if (!ASite->IsUpdateLayoutLocked() && !ASite->IsInternalDestroying() && !AParentLoading)
    throw EkxException(gxGetResourceString(&skxInvalidParentAssigning));
  // A container auto-hidden goes into the window that holds it meanwhile.
  const bool AHolder = ASite->AutoHide() && kxDockAs<TkxDockSiteAutoHideContainer>(AParent) &&
                       kxDockAs<TkxContainerDockSite>(ASite);
  // Null passes this test, since an undocked site has no parent to check. The auto-hide holder is
  // let through only for a container that is auto-hidden at that moment.
  if (AParent && !AHolder && !kxDockAs<TkxCustomDockControl>(AParent))
    throw EkxException(Format(gxGetResourceString(&skxInvalidParent), {ASite->ClassName()}));
}

} // namespace

// --- dock site base --------------------------------------------------------------------------------

void TkxCustomDockSite::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Children that belong to another owner are skipped, so only those owned by Root reach Proc.
  for (Integer I = 0; I < ChildCount(); ++I)
    if (Children(I)->Owner() == Root) Proc(Children(I));
}

// Only dock controls may be inserted. Any other component ends in an exception, but a control is
// first moved to the parent form, so it does not keep this site as its parent.
void TkxCustomDockSite::ValidateInsert(TComponent* AComponent) {
  if (kxDockAs<TkxCustomDockControl>(AComponent)) return;
  if (auto* C = dynamic_cast<TControl*>(AComponent)) C->SetParent(ParentForm());
  throw EkxException(Format(gxGetResourceString(&skxInvalidSiteChild), {AComponent->ClassName()}));
}

// --- layout site -----------------------------------------------------------------------------------

void TkxLayoutDockSite::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle.Include(csDesignInteractive);
}

// With a live parent, the site may go only when it is empty and is the parent's sole child. A
// parent holding this site and one docked panel has a ChildCount of 2, so deletion is refused.
// Without a parent, or with one that is itself being destroyed, there is nothing to protect.
bool TkxLayoutDockSite::CanDestroy() {
  TkxCustomDockControl* P = ParentDockControl();
  if (!P || P->IsDestroying()) return true;
  if (ChildCount() > 0) return false;
  return P->ChildCount() == 1;
}

// Relies on CanDestroy, so the message and the actual permission cannot disagree.
String TkxLayoutDockSite::DeletionRefusal() {
  return CanDestroy() ? String() : gxGetResourceString(&skxInvalidLayoutSiteDeleting);
}

// The four sides are open whenever the inherited test agrees. The client area is open only while
// the site is empty, because one child docked there takes up the whole site.
bool TkxLayoutDockSite::CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType) {
  return Inherited::CanDockHost(AControl, AType) &&
         (AType == dtLeft || AType == dtTop || AType == dtRight || AType == dtBottom ||
          (AType == dtClient && ChildCount() == 0));
}

// A sibling is reported only when the parent has exactly two children. With one, or with three or
// more, the result is null and callers carry on as if there were none.
TkxCustomDockControl* TkxLayoutDockSite::GetSiblingDockControl() {
  TkxCustomDockControl* P = ParentDockControl();
  if (!P || P->ChildCount() != 2) return nullptr;
  return P->Children(0) == this ? P->Children(1) : P->Children(0);
}

// A client-docked sibling stops registration before the inherited call, so this method then adds
// no zones at all. Otherwise the visible client zone is tried first, and the invisible one is
// registered only when that attempt reports failure.
void TkxLayoutDockSite::UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) {
  TkxCustomDockControl* ASibling = GetSiblingDockControl();
  if (ASibling && ASibling->DockType() == dtClient) return;
  if (!AControl->DockZones()->RegisterDockZone<TkxClientZone>(this, AControl, AZoneWidth))
    AControl->DockZones()->RegisterDockZone<TkxInvisibleClientZone>(this, AControl, AZoneWidth);
  Inherited::UpdateControlDockZones(AControl, AZoneWidth);
}

// The sibling is looked up after the inherited call, so the answer reflects the parent's children
// as they stand once the new control is docked.
void TkxLayoutDockSite::CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) {
  Inherited::CreateLayout(AControl, AType, AIndex);
  if (TkxCustomDockControl* S = GetSiblingDockControl()) S->UpdateRelatedControlsVisibility();
}

void TkxLayoutDockSite::DestroyLayout(TkxCustomDockControl* AControl) {
  Inherited::DestroyLayout(AControl);
  if (TkxCustomDockControl* S = GetSiblingDockControl()) S->UpdateRelatedControlsVisibility();
}

// The check comes first, so a refused parent throws before anything has changed.
void TkxLayoutDockSite::SetParent(TWinControl* AParent) {
  CheckSiteParent(this, AParent);
  Inherited::SetParent(AParent);
}

// --- container -------------------------------------------------------------------------------------

void TkxContainerDockSite::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetUseDoubleBuffer(true);
}

void TkxContainerDockSite::SetParent(TWinControl* AParent) {
  CheckSiteParent(this, AParent);
  Inherited::SetParent(AParent);
}

// A docking type the container cannot host is ignored without an error. The side container
// overrides this to build a surrounding container instead.
void TkxContainerDockSite::CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType,
                                        Integer AIndex) {
  if (CanContainerDockHost(AType)) AControl->IncludeToDock(this, AType, AIndex);
}

// Removes one child and dissolves the container when a single child is left: from two children to
// one it dissolves, from three to two it stays. The parent is fetched first because dissolving
// undocks and destroys this container. The closing step therefore captures only P and touches no
// member of this object.
void TkxContainerDockSite::DestroyLayout(TkxCustomDockControl* AControl) {
  TkxCustomDockControl* P = ParentDockControl();
  if (P) P->BeginUpdateLayout();
  auto EndLayout = Finally([P] {
    if (P) P->EndUpdateLayout(true);
  });
  AControl->ExcludeFromDock();
  if (ChildCount() == 1) DestroyChildLayout();
}

// Puts the last remaining child in this container's place. For example, a container docked dtLeft
// at index 1 leaves its child docked dtLeft at index 1 of the same parent. Callers must make sure
// that exactly one child remains.
void TkxContainerDockSite::DestroyChildLayout() {
  TkxCustomDockControl* AChild = Children(0);
  IncludeInternalState(dcisDestroying);
  // Index, parent and docking type describe the docked place, so they are read before
  // ExcludeFromDock gives it up.
  const Integer AIndex = DockIndex();
  TkxCustomDockControl* AParent = ParentDockControl();
  const TkxDockingType AType = DockType();
  const bool AWasAutoHide = AutoHide();
  // Auto-hide is switched off while the container is still docked and is given to the child only
  // after the child has its new place.
  if (AWasAutoHide) SetAutoHide(false);
  TkxContainerDockSite* AOwnContainer = Container();
  // Remembers whether this container was the active child of its own container, so that the role
  // can pass to the child below.
  const bool AWasActive = AOwnContainer && AOwnContainer->ActiveChild() == this;
  // The child leaves first, then the container, which frees the index that the child is about to
  // take.
  AChild->ExcludeFromDock();
  ExcludeFromDock();
  AChild->SetDockType(dtClient);
  // The child is fitted to this container's bounds before docking, while the container still
  // exists to be measured.
  AChild->AdjustControlBounds(this);
  // Without a parent the child stays undocked and only takes over the bounds.
  if (AParent) AChild->IncludeToDock(AParent, AType, AIndex);
  if (AWasActive) AOwnContainer->SetActiveChild(AChild);
  if (AWasAutoHide) AChild->SetAutoHide(true);
  // Must stay last, since the steps above still work on this object.
  DoDestroy();
}

// The container shows while it has a valid child. One that is auto-hidden and currently out of
// sight stays hidden, so a change in a child does not pop it open.
void TkxContainerDockSite::ChildVisibilityChanged(TkxCustomDockControl*) {
  if (Controller()->InternalState().Contains(disManagerChanged)) return;
  SetVisible(ValidChildCount() > 0 && !(AutoHide() && !Visible()));
}

void TkxContainerDockSite::UpdateLayout() {
  Inherited::UpdateLayout();
  ValidateActiveChild();
}

// Alignment stays off until EndAdjustBounds, so each call needs its matching end, also when an
// exception leaves the block.
void TkxContainerDockSite::BeginAdjustBounds() {
  DisableAlign();
}

void TkxContainerDockSite::EndAdjustBounds() {
  EnableAlign();
}

void TkxContainerDockSite::DoActiveChildChanged(TkxCustomDockControl*) {
  ValidateActiveChild();
  UpdateCaption();
}

// Null is accepted and means no active child, while an invalid child is ignored without an error.
// The field is set before DoActiveChildChanged runs, and that call may clear it again, so the
// event reports FActiveChild and not Value.
void TkxContainerDockSite::SetActiveChild(TkxCustomDockControl* Value) {
  if (FActiveChild == Value || (Value && !IsValidActiveChild(Value))) return;
  BeginUpdateNC(true);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  TkxCustomDockControl* APrev = FActiveChild;
  FActiveChild = Value;
  DoActiveChildChanged(APrev);
  if (OnActiveChildChanged) OnActiveChildChanged(this, FActiveChild);
}

Integer TkxContainerDockSite::ActiveChildIndex() {
  if (IsLoading()) return FActiveChildIndex;
  return FActiveChild ? FActiveChild->DockIndex() : -1;
}

// During loading the index is only stored, because the children it refers to may not be there yet.
// Loaded applies it later.
void TkxContainerDockSite::SetActiveChildIndex(Integer Value) {
  if (IsLoading()) {
    FActiveChildIndex = Value;
    return;
  }
  SetActiveChild(Children(Value));
}

// The stored index is applied after the inherited call. While IsLoading is still true, the setter
// would merely store the number again.
void TkxContainerDockSite::Loaded() {
  Inherited::Loaded();
  SetActiveChildIndex(FActiveChildIndex);
}

// Starting from -1 makes the search begin at child 0.
Integer TkxContainerDockSite::GetFirstValidChildIndex() {
  return GetNextValidChildIndex(-1);
}

TkxCustomDockControl* TkxContainerDockSite::GetFirstValidChild() {
  return Children(GetFirstValidChildIndex());
}

// Starting one past the end makes the search begin at the last child.
Integer TkxContainerDockSite::GetLastValidChildIndex() {
  return GetPrevValidChildIndex(ChildCount());
}

TkxCustomDockControl* TkxContainerDockSite::GetLastValidChild() {
  return Children(GetLastValidChildIndex());
}

// AIndex itself is not examined. The result is -1 when no valid child follows.
Integer TkxContainerDockSite::GetNextValidChildIndex(Integer AIndex) {
  for (Integer I = AIndex + 1; I < ChildCount(); ++I)
    if (IsValidChild(Children(I))) return I;
  return -1;
}

TkxCustomDockControl* TkxContainerDockSite::GetNextValidChild(Integer AIndex) {
  return Children(GetNextValidChildIndex(AIndex));
}

// The start is clamped to the child count: with 3 children and an AIndex of 10, the search begins
// at child 2. An AIndex of 0 or less gives -1.
Integer TkxContainerDockSite::GetPrevValidChildIndex(Integer AIndex) {
  for (Integer I = std::min(AIndex, ChildCount()) - 1; I >= 0; --I)
    if (IsValidChild(Children(I))) return I;
  return -1;
}

TkxCustomDockControl* TkxContainerDockSite::GetPrevValidChild(Integer AIndex) {
  return Children(GetPrevValidChildIndex(AIndex));
}

// --- side container --------------------------------------------------------------------------------

bool TkxSideContainerDockSite::HasCaption() {
  // A caption needs more than one valid child or the auto-hidden state. HasBorder lacks the second
  // case, so an auto-hidden container with one valid child has a caption but no border.
  return ControllerOptions().Contains(doSideContainerHasCaption) && ShowCaption() && !FloatDockSite() &&
         (ValidChildCount() > 1 || AutoHide());
}

bool TkxSideContainerDockSite::HasBorder() {
  return ControllerOptions().Contains(doSideContainerHasCaption) && ShowCaption() && !FloatDockSite() &&
         ValidChildCount() > 1;
}

// Loading permits it unconditionally, so a stored auto-hide state can be restored before the host
// site is in place. Later, a host site is required, and the parent must not already have an
// auto-hide control.
bool TkxSideContainerDockSite::CanAutoHide() {
  if (IsLoading()) return true;
  if (!AutoHideHostSite()) return false;
  TkxCustomDockControl* A = ParentDockControl() ? ParentDockControl()->AutoHideControl() : nullptr;
  return !A;
}

// Maximizing shrinks the neighbours, so it needs an enclosing side container with at least two
// valid children.
bool TkxSideContainerDockSite::CanMaximize() {
  TkxSideContainerDockSite* S = SideContainer();
  return !AutoHide() && S && S->ValidChildCount() > 1;
}

// The options can only widen what is allowed. The container's own test at the end can still veto
// the result.
bool TkxSideContainerDockSite::CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType) {
  const TkxDockingOptions O = ControllerOptions();
  bool AAllowed = CanContainerDockHost(AType);
  // Any other type makes a new container that takes this one's place in its parent: none when undocked.
  if (ParentDockControl()) {
    if (O.Contains(doSideContainerCanInSideContainer))
      AAllowed = AAllowed || AType == dtLeft || AType == dtTop || AType == dtRight || AType == dtBottom;
    if (O.Contains(doSideContainerCanInTabContainer)) AAllowed = AAllowed || AType == dtClient;
  }
  return AAllowed && TkxContainerDockSite::CanDockHost(AControl, AType);
}

// Calls the dock control's version by name, passing over the versions in between. With the option
// off, no zones are registered here.
void TkxSideContainerDockSite::UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) {
  if (ControllerOptions().Contains(doSideContainerCanInSideContainer))
    TkxCustomDockControl::UpdateControlDockZones(AControl, AZoneWidth);
}

// With nesting allowed, or during loading, only a container of the same class is merged: a row
// into a row, while a column stays whole inside the row. With nesting off, any side container is
// accepted and dissolved into its items.
bool TkxSideContainerDockSite::CanAcceptSideContainerItems(TkxSideContainerDockSite* AContainer) {
  if (ControllerOptions().Contains(doSideContainerCanInSideContainer) || IsLoading())
    return AContainer && AContainer->ClassType() == ClassType();
  return true;
}

bool TkxSideContainerDockSite::CanAcceptTabContainerItems(TkxContainerDockSite*) {
  return !(ControllerOptions().Contains(doTabContainerCanInSideContainer) || IsLoading());
}

void TkxSideContainerDockSite::IncludeToDock(TkxCustomDockControl* AControl, TkxDockingType AType,
                                             Integer AIndex) {
  // An empty container has nothing to hand over, so it is docked whole by the inherited call.
  if (AControl->CanAcceptSideContainerItems(this) && ChildCount() > 0) {
    // Dissolves into the target: the children go over in their order.
    IncludeInternalState(dcisDestroying);
    // This is null when the target is not a side container; the children then move without any
    // sharing out of sizes.
    auto* ASide = kxDockAs<TkxSideContainerDockSite>(AControl);
    Integer AInsertAt = AIndex;
    // Each round takes child 0, because undocking it moves the next one up; the loop ends when the
    // list is empty. With an AIndex of 2, three children land at 2, 3 and 4. A negative index is
    // passed on unchanged each time.
    while (ChildCount() > 0) {
      TkxCustomDockControl* AChild = Children(0);
      AChild->ExcludeFromDock();
      AChild->IncludeToDock(AControl, AType, AInsertAt);
      if (AInsertAt >= 0) ++AInsertAt;
      if (ASide) ASide->AdjustChildrenBounds(AChild);
    }
    DoDestroy();
    return;
  }
  Inherited::IncludeToDock(AControl, AType, AIndex);
}

// The cases are tried in order: this container's own axis, then the enclosing container at this
// one's index, then a new tab container for dtClient, and last a new side container. A control
// docked here is passed to AdjustChildrenBounds so that the others make room for it.
void TkxSideContainerDockSite::CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType,
                                            Integer AIndex) {
  if (CanContainerDockHost(AType)) {
    AControl->IncludeToDock(this, AType, AIndex);
    AdjustChildrenBounds(AControl);
  } else if (TkxContainerDockSite* C = Container(); C && C->CanContainerDockHost(AType))
    CreateContainerLayout(C, AControl, AType, DockIndex());
  else if (AType == dtClient)
    CreateTabContainerLayout(AControl, AIndex);
  else
    CreateSideContainerLayout(AControl, AType, AIndex);
}

// Joins the captions of the valid children in order, such as "Files, Output". An unchanged text is
// not assigned again, which avoids a needless caption change.
void TkxSideContainerDockSite::UpdateCaption() {
  String ACaption;
  for (Integer I = 0; I < ValidChildCount(); ++I) {
    if (I > 0) ACaption += u", ";
    ACaption += ValidChildren(I)->Caption();
  }
  if (Caption() != ACaption) SetCaption(ACaption);
  Inherited::UpdateCaption();
}

// An auto-hidden container can be brought back whatever the options say. Hiding it as a whole
// needs the option; otherwise the request goes to the active child or, without one, to the first
// valid child.
void TkxSideContainerDockSite::ChangeAutoHide() {
  if (AutoHide())
    SetAutoHide(false);
  else if (ControllerOptions().Contains(doSideContainerCanAutoHide))
    Inherited::ChangeAutoHide();
  else if (TkxCustomDockControl* C = ActiveChild() ? ActiveChild() : GetFirstValidChild())
    C->ChangeAutoHide();
}

void TkxSideContainerDockSite::DoClose() {
  if (ControllerOptions().Contains(doSideContainerCanClose))
    Inherited::DoClose();
  else if (TkxCustomDockControl* C = ActiveChild() ? ActiveChild() : GetFirstValidChild())
    C->DoClose();
}

// The inherited call settles the container's own visibility first. A child that became valid then
// keeps its original size while the others make room, and an active child that became invalid
// gives up its role.
void TkxSideContainerDockSite::ChildVisibilityChanged(TkxCustomDockControl* AChild) {
  Inherited::ChildVisibilityChanged(AChild);
  if (IsValidChild(AChild))
    AdjustChildrenBounds(AChild);
  else if (AChild == ActiveChild())
    ValidateActiveChild();
  NCChanged();
}

void TkxSideContainerDockSite::ChildChanged(TkxCustomDockControl*) {
  InvalidateNC(true);
}

// The active child is the maximized one here, so a change of it requires a full new layout.
void TkxSideContainerDockSite::DoActiveChildChanged(TkxCustomDockControl* APrevActiveChild) {
  Inherited::DoActiveChildChanged(APrevActiveChild);
  NCChanged();
  AdjustChildrenBounds(nullptr);
}

bool TkxSideContainerDockSite::IsValidActiveChild(TkxCustomDockControl* AControl) {
  return !AControl || IsValidChild(AControl);
}

// The field is cleared directly instead of through SetActiveChild, so this container raises no
// change event for it.
void TkxSideContainerDockSite::ValidateActiveChild() {
  if (!ActiveChild() || IsValidChild(ActiveChild())) return;
  TkxContainerDockSite* C = Container();
  // The maximized item is gone: its own container becomes active there when it is a valid child.
  FActiveChild = nullptr;
  if (C && C->IsValidChild(this)) C->SetActiveChild(this);
}

void TkxSideContainerDockSite::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  AdjustChildrenBounds(nullptr);
}

void TkxSideContainerDockSite::UpdateLayout() {
  Inherited::UpdateLayout();
  AdjustChildrenBounds(nullptr);
}

// The counter allows nesting. It rises before alignment is switched off and falls after it is
// switched on again, so resizes caused by realigning still find the lock set and do not start
// another distribution.
void TkxSideContainerDockSite::BeginAdjustBounds() {
  ++FAdjustBoundsLock;
  Inherited::BeginAdjustBounds();
}

void TkxSideContainerDockSite::EndAdjustBounds() {
  Inherited::EndAdjustBounds();
  --FAdjustBoundsLock;
}

// Positive means spare room, negative means overflow: a container of 600 with originals of 200 and
// 300 gives 100.
Integer TkxSideContainerDockSite::GetDifferentSize() {
  Integer ASum = 0;
  for (Integer I = 0; I < ChildCount(); ++I)
    if (IsValidChild(Children(I))) ASum += GetOriginalSize(I);
  return GetContainerSize() - ASum;
}

// Spends the difference from the first child on, and children at their minimum are skipped. With
// -50 to spend, a child of 60 with a minimum of 40 drops to 40 and passes on -30; a following
// child of 100 with the same minimum becomes 70. A positive rest goes entirely to the first child
// above its minimum.
void TkxSideContainerDockSite::NormalizeChildrenBounds(Integer ADeltaSize) {
  for (Integer I = 0; I < ChildCount() && ADeltaSize != 0; ++I) {
    if (!IsValidChild(Children(I))) continue;
    const Integer AMin = GetMinSize(I), AOriginal = GetOriginalSize(I);
    if (AMin >= AOriginal) continue;
    if (AOriginal + ADeltaSize < AMin) {
      SetOriginalSize(I, AMin);
      ADeltaSize += AOriginal - AMin;
    } else {
      SetOriginalSize(I, AOriginal + ADeltaSize);
      ADeltaSize = 0;
    }
  }
}

// A container docked across its own axis (a column at the top or bottom of its parent, a row at its left
// or right) sets its own extent along that axis: when its children's least sizes add up to more than
// that, it grows to hold them instead of pushing the last of them past its parent's edge.
void TkxSideContainerDockSite::GrowToChildrenMinSizes() {
  if (!ParentDockControl() || (DockType() != GetHeadDockType() && DockType() != GetTailDockType())) return;
  Integer ASum = 0;
  for (Integer I = 0; I < ChildCount(); ++I)
    if (IsValidChild(Children(I))) ASum += GetMinSize(I);
  const Integer ADeficit = ASum - GetContainerSize();
  if (ADeficit <= 0) return;
  Integer AWidth = Width(), AHeight = Height();
  // The deficit is added to the outer size, not to the client size it was measured against, so the
  // frame is kept. A width of 84 with a client width of 80 and minimums adding up to 90 becomes
  // 94.
  SetDimension(AWidth, AHeight, GetDimension(AWidth, AHeight) + ADeficit);
  // Runs under the lock taken by AdjustChildrenBounds, so the nested call made by SetBounds
  // returns at once.
  SetBounds(Left(), Top(), AWidth, AHeight);
}

// Lays out the children in one of three ways: around the active child, side by side, or as a
// single child filling everything. AControl names a child whose original size should be kept while
// the others adapt. With the layout locked, only calls that name a child go ahead.
void TkxSideContainerDockSite::AdjustChildrenBounds(TkxCustomDockControl* AControl) {
  if (FAdjustBoundsLock > 0 || (IsUpdateLayoutLocked() && !AControl)) return;
  BeginAdjustBounds();
  auto End = Finally([this] { EndAdjustBounds(); });
  const Integer AValidCount = ValidChildCount();
  // Children before the active one are docked at the head and those after it at the tail, at
  // minimum size, and the active one fills the rest. Only actual sizes change, so the original
  // sizes remain for the next side-by-side layout.
  if (ActiveChild()) {
    const Integer AActive = ActiveChild()->DockIndex();
    for (Integer I = 0; I < AActive; ++I)
      if (IsValidChild(Children(I))) {
        Children(I)->SetDockType(GetHeadDockType());
        SetSize(I, GetMinSize(I));
      }
    // Walks inward from the last child, mirroring the first loop, so both runs start at the
    // container's edge.
    for (Integer I = ChildCount() - 1; I > AActive; --I)
      if (IsValidChild(Children(I))) {
        Children(I)->SetDockType(GetTailDockType());
        SetSize(I, GetMinSize(I));
      }
    if (IsValidChild(ActiveChild())) ActiveChild()->SetDockType(dtClient);
  } else if (AValidCount >= 2) {
    GrowToChildrenMinSizes();
    const Integer ADiff = GetDifferentSize();
    // If a child of 200 joins two of 300 in a container of 600, the difference is -200 and each of
    // the other two gives up 100. At least two valid children are guaranteed here, so the divisor
    // cannot be zero.
    const Integer AShare =
        AControl && IsValidChild(AControl) ? ADiff / (AValidCount - 1) : ADiff / AValidCount;
    for (Integer I = 0; I < ChildCount(); ++I)
      if (IsValidChild(Children(I)) && Children(I) != AControl)
        SetOriginalSize(I, std::max(GetOriginalSize(I) + AShare, GetMinSize(I)));
    // The difference is measured again because integer division and the minimums leave a rest: 100
    // shared by three gives 33 each and leaves 1.
    NormalizeChildrenBounds(GetDifferentSize());
    Integer APrev = -1;
    for (Integer I = 0; I < ChildCount(); ++I) {
      if (!IsValidChild(Children(I))) continue;
      Children(I)->SetDockType(GetHeadDockType());
      // Each child is placed right behind the previous valid one, using that one's actual size, so
      // the order on screen follows the child list.
      if (APrev >= 0) SetPosition(I, GetPosition(APrev) + GetSize(APrev));
      SetSize(I, GetOriginalSize(I));
      APrev = I;
    }
  } else if (AValidCount == 1)
    ValidChildren(0)->SetDockType(dtClient);
}

// Both sides must stay strictly above their minimum. With sizes of 100 and 80 and minimums of 50,
// a delta of 29 passes but 30 does not, as it would leave the neighbour at exactly 50. The last
// valid child has no next one and cannot be resized this way.
bool TkxSideContainerDockSite::CanChildResize(TkxCustomDockControl* AControl, Integer ADeltaSize) {
  const Integer I = AControl->DockIndex();
  const Integer ANext = GetNextValidChildIndex(I);
  if (I < 0 || ANext < 0) return false;
  return GetMinSize(I) < GetOriginalSize(I) + ADeltaSize &&
         GetMinSize(ANext) < GetOriginalSize(ANext) - ADeltaSize;
}

// Moves ADeltaSize from a neighbour to the child, so the sum of the two original sizes stays the
// same.
void TkxSideContainerDockSite::DoChildResize(TkxCustomDockControl* AControl, Integer ADeltaSize,
                                             bool AResizeNextControl) {
  const Integer I = AControl->DockIndex();
  const Integer N = AResizeNextControl ? GetNextValidChildIndex(I) : GetPrevValidChildIndex(I);
  if (ADeltaSize == 0 || I < 0 || N < 0) return;
  BeginAdjustBounds();
  auto End = Finally([this] { EndAdjustBounds(); });
  // Resizing ends the maximized state. The sizes on screen become the original sizes first, so the
  // change starts from what the user sees and not from the earlier layout.
  if (ActiveChild()) {
    for (Integer K = 0; K < ChildCount(); ++K)
      SetOriginalSize(K, GetSize(K));
    FActiveChild = nullptr;
    for (Integer K = 0; K < ChildCount(); ++K)
      if (IsValidChild(Children(K))) Children(K)->SetDockType(GetHeadDockType());
  }
  SetOriginalSize(I, GetOriginalSize(I) + ADeltaSize);
  SetOriginalSize(N, GetOriginalSize(N) - ADeltaSize);
  // A side pushed below its minimum is raised to it at the other's expense. Sizes of 100 and 80
  // with minimums of 50 and a delta of 40 become 140 and 40, then 130 and 50.
  for (Integer K : {I, N}) {
    const Integer O = K == I ? N : I;
    if (GetOriginalSize(K) < GetMinSize(K)) {
      const Integer ADeficit = GetMinSize(K) - GetOriginalSize(K);
      SetOriginalSize(K, GetMinSize(K));
      SetOriginalSize(O, GetOriginalSize(O) - ADeficit);
    }
  }
  SetSize(I, GetOriginalSize(I));
  SetSize(N, GetOriginalSize(N));
}

// Turns a child's requested size into a new distribution and returns what the child really gets.
// With two children of 300 in 600, a request for 400 overflows by 100; both give up 50, so the
// child gets 350. During a running adjustment, or with an active child, the request is left as it
// is.
void TkxSideContainerDockSite::SetChildBounds(TkxCustomDockControl* AControl, Integer& AWidth,
                                              Integer& AHeight) {
  if (ActiveChild() || IsAdjustBoundsLocked()) return;
  const Integer I = AControl->DockIndex();
  SetOriginalSize(I, GetDimension(AWidth, AHeight));
  AdjustChildrenBounds(nullptr);
  SetDimension(AWidth, AHeight, GetOriginalSize(I));
}

// --- horizontal and vertical ----------------------------------------------------------------------

Integer TkxHorizContainerDockSite::GetContainerSize() {
  // The client width is used only once a window handle exists and the width is positive; until
  // then the full width stands in.
  if (HandleAllocated() && ClientWidth() > 0) return ClientWidth();
  return Width();
}

Integer TkxHorizContainerDockSite::GetMinSize(Integer AIndex) {
  return Children(AIndex)->GetMinimizedWidth();
}
Integer TkxHorizContainerDockSite::GetOriginalSize(Integer AIndex) {
  return Children(AIndex)->OriginalWidth();
}
Integer TkxHorizContainerDockSite::GetSize(Integer AIndex) {
  return Children(AIndex)->Width();
}
Integer TkxHorizContainerDockSite::GetPosition(Integer AIndex) {
  return Children(AIndex)->Left();
}

// The pages of a tabbed child receive the same original width, so they agree with the tab
// container that holds them.
void TkxHorizContainerDockSite::SetOriginalSize(Integer AIndex, Integer AValue) {
  TkxCustomDockControl* C = Children(AIndex);
  C->SetOriginalWidth(AValue);
  if (C->HasTabs())
    for (Integer I = 0; I < C->ChildCount(); ++I)
      C->Children(I)->SetOriginalWidth(AValue);
}

void TkxHorizContainerDockSite::SetSize(Integer AIndex, Integer AValue) {
  Children(AIndex)->SetWidth(AValue);
}
void TkxHorizContainerDockSite::SetPosition(Integer AIndex, Integer AValue) {
  Children(AIndex)->SetLeft(AValue);
}

// A child's size is recorded by the general rule only when this row is docked at the top or
// bottom. In a row filling a float site, the child takes its original height from that site. In
// other positions it is left untouched.
void TkxHorizContainerDockSite::UpdateControlOriginalSize(TkxCustomDockControl* AControl) {
  if (AControl == this) {
    TkxCustomDockControl::UpdateControlOriginalSize(AControl);
    return;
  }
  if (DockType() == dtTop || DockType() == dtBottom)
    TkxCustomDockControl::UpdateControlOriginalSize(AControl);
  else if (DockType() == dtClient && FloatDockSite())
    AControl->SetOriginalHeight(FloatDockSite()->Height());
}

// The zone belongs to the item, and only when a valid item follows it, because resizing trades
// space between those two.
void TkxHorizContainerDockSite::UpdateControlResizeZones(TkxCustomDockControl* AControl) {
  Inherited::UpdateControlResizeZones(AControl);
  TkxCustomDockControl* AItem = AControl->SideContainerItem();
  if (AControl->SideContainer() != this || !AItem || GetNextValidChildIndex(AItem->DockIndex()) < 0) return;
  AControl->ResizeZones()->RegisterZone(
      New<TkxHorizContainerZone>(AItem, zkResizing, ControllerResizeZonesWidth()));
}

// The column uses the same rules along the height, again falling back to the full size without a
// usable client area.
Integer TkxVertContainerDockSite::GetContainerSize() {
  if (HandleAllocated() && ClientHeight() > 0) return ClientHeight();
  return Height();
}

Integer TkxVertContainerDockSite::GetMinSize(Integer AIndex) {
  return Children(AIndex)->GetMinimizedHeight();
}
Integer TkxVertContainerDockSite::GetOriginalSize(Integer AIndex) {
  return Children(AIndex)->OriginalHeight();
}
Integer TkxVertContainerDockSite::GetSize(Integer AIndex) {
  return Children(AIndex)->Height();
}
Integer TkxVertContainerDockSite::GetPosition(Integer AIndex) {
  return Children(AIndex)->Top();
}

// As in the row, the pages of a tabbed child follow its original height.
void TkxVertContainerDockSite::SetOriginalSize(Integer AIndex, Integer AValue) {
  TkxCustomDockControl* C = Children(AIndex);
  C->SetOriginalHeight(AValue);
  if (C->HasTabs())
    for (Integer I = 0; I < C->ChildCount(); ++I)
      C->Children(I)->SetOriginalHeight(AValue);
}

void TkxVertContainerDockSite::SetSize(Integer AIndex, Integer AValue) {
  Children(AIndex)->SetHeight(AValue);
}
void TkxVertContainerDockSite::SetPosition(Integer AIndex, Integer AValue) {
  Children(AIndex)->SetTop(AValue);
}

// Mirrors the row: the general rule applies when docked left or right, and a column filling a
// float site gives the child that site's width.
void TkxVertContainerDockSite::UpdateControlOriginalSize(TkxCustomDockControl* AControl) {
  if (AControl == this) {
    TkxCustomDockControl::UpdateControlOriginalSize(AControl);
    return;
  }
  if (DockType() == dtLeft || DockType() == dtRight)
    TkxCustomDockControl::UpdateControlOriginalSize(AControl);
  else if (DockType() == dtClient && FloatDockSite())
    AControl->SetOriginalWidth(FloatDockSite()->Width());
}

// The last valid item gets no zone, since no item below it could give or take height.
void TkxVertContainerDockSite::UpdateControlResizeZones(TkxCustomDockControl* AControl) {
  Inherited::UpdateControlResizeZones(AControl);
  TkxCustomDockControl* AItem = AControl->SideContainerItem();
  if (AControl->SideContainer() != this || !AItem || GetNextValidChildIndex(AItem->DockIndex()) < 0) return;
  AControl->ResizeZones()->RegisterZone(
      New<TkxVertContainerZone>(AItem, zkResizing, ControllerResizeZonesWidth()));
}
