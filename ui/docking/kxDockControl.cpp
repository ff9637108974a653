/*
 * Keeps the tree of docked controls and carries out docking, undocking, floating, auto-hiding and
 * closing on it. The tree lives in FParentDockControl and FDockControls, beside the class
 * library's own window parents. DockTo, UnDock and MakeFloating reshape it through CreateLayout
 * and DestroyLayout, which make and break single links with IncludeToDock and ExcludeFromDock.
 * Layout locks on a control and frame locks on the shared controller bracket these steps, so the
 * work runs on a finished tree. An auto-hidden control keeps its place in the tree while its
 * window sits in a dock site's container.
 */
#include "ui/docking/kxDockControl.h"

#include <algorithm>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Format.h"
#include "ui/docking/kxDockControlButtons.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxDockZones.h"
#include "ui/docking/kxFloatSite.h"
#include "ui/editors/gxContainerUtils.h"

namespace {

// Indexed by docking type, so the order has to follow the enumeration. There is no entry for
// dtNone, which is why SetDockType tests for it before looking here.
const TAlign kDockTypeAlign[] = {alClient, alLeft, alTop, alRight, alBottom};

bool IsDockingTypeIndex(Integer AValue) {
  return AValue >= dtClient && AValue <= dtNone;
}

// The dock site whose hide bar holds AControl: the owner of the window that holds it while auto-hidden,
// wherever AControl's tree stands now.
TkxDockSite* HidingSite(TkxCustomDockControl* AControl) {
  TWinControl* C = AControl->AutoHideContainer();
  return C ? kxDockAs<TkxDockSite>(C->Owner()) : nullptr;
}

// The auto-hidden controls AControl holds, and AControl itself with AWithSelf, come off their hide bars.
void EndAutoHideWithin(TkxCustomDockControl* AControl, bool AWithSelf) {
  // The hidden controls are gathered first and changed afterwards, because SetAutoHide moves
  // windows and runs event handlers, which could alter the child lists while they are being
  // walked.
  std::vector<TkxCustomDockControl*> AHidden;
  std::vector<TkxCustomDockControl*> AStack{AControl};
  while (!AStack.empty()) {
    TkxCustomDockControl* C = AStack.back();
    AStack.pop_back();
    if (C->AutoHide() && (AWithSelf || C != AControl)) AHidden.push_back(C);
    for (Integer I = 0; I < C->ChildCount(); ++I)
      AStack.push_back(C->Children(I));
  }
  for (TkxCustomDockControl* C : AHidden)
    C->SetAutoHide(false);
}

} // namespace

// Stands in when ControllerOptions finds no controller. It holds neither doFreeOnClose nor
// doUndockOnClose, so with these defaults DoClose just hides the control.
const TkxDockingOptions kxDockingDefaultOptions{doActivateAfterDocking,
                                                doDblClickDocking,
                                                doFloatingOnTop,
                                                doTabContainerHasCaption,
                                                doTabContainerCanAutoHide,
                                                doSideContainerCanClose,
                                                doSideContainerCanAutoHide,
                                                doTabContainerCanInSideContainer,
                                                doRedrawOnResize};

// The old format counted one higher and used zero for no docking. A stored 2 becomes 1, the index
// of alLeft in kDockTypeAlign; zero and negative values become dtNone.
TkxDockingTypeEx GetDockingTypeFromOldFormat(Integer AValue) {
  return AValue <= 0 ? dtNone : static_cast<TkxDockingTypeEx>(AValue - 1);
}

// Follows window parents, not dock parents, and starts with AControl itself. A null control gives
// false.
bool ParentIsDockControl(TControl* AControl) {
  for (TControl* C = AControl; C; C = C->Parent())
    if (kxDockAs<TkxCustomDockControl>(C)) return true;
  return false;
}

// --- construction and destruction ------------------------------------------------------------------

void TkxCustomDockControl::Create(TComponent* AOwner) {
  FInternalState.Include(dcisCreating);
  Inherited::Create(AOwner);
  // The owner must be a form because GetParentForm is the owner cast to one, and the controller is
  // asked for colours, fonts and options by that form. Throwing here leaves FRegistered false,
  // which Destroy relies on.
  if (!kxDockAs<TCustomForm>(AOwner)) throw EkxException(gxGetResourceString(&skxInvalidOwner));
  FInternalState.Exclude(dcisCreating);
  Controller()->RegisterDockControl(this);
  FRegistered = true;
  FCanvas = New<TgxCanvas>(static_cast<TCanvas*>(nullptr));
  FDockZones = New<TkxZoneList>();
  FResizeZones = New<TkxZoneList>();
  FButtonsController = New<TkxDockControlButtonsController>(this);
  // Docking starts out allowed on the four sides and as client, both for this control and for what
  // is docked into it.
  FAllowDock = TkxDockingTypes{dtClient, dtLeft, dtTop, dtRight, dtBottom};
  FAllowDockClients = FAllowDock;
  FCaptionButtons = TkxCaptionButtons{cbMaximize, cbHide, cbClose};
  FControlStyle = TControlStyle{csAcceptsControls, csClickEvents, csSetCaption, csDoubleClicks};
  SetParentColor(false);
  SetParentFont(false);
  SetColor(ControllerColor());
  // The flags are written straight to the fields because the setters would apply the controller's
  // colour and font a second time.
  FManagerColor = true;
  if (TFont* AFont = ControllerFont()) Font()->Assign(AFont);
  FManagerFont = true;
  FCustomCaptionButtons = New<TkxDockControlCustomCaptionButtons>(static_cast<TPersistent*>(this));
  // Buttons are rebuilt whenever the custom set changes, then the frame is worked out again to fit
  // them. Capturing this is sound because the control owns the set and frees it in Destroy.
  FCustomCaptionButtons->OnChanged = [this](TObject*) {
    DestroyButtons();
    CreateButtons();
    NCChanged();
  };
  CreateButtons();
  SetBounds(0, 0, 300, 200);
}

void TkxCustomDockControl::Destroy() {
  // A failed construction: only the control's own steps are skipped, the class library's run.
  if (FRegistered) {
    // The controller must let go of this control before its parts are taken down. RemoveFromLayout
    // comes ahead of the frees because it can reach ExcludeFromDock, which clears both zone lists.
    if (FDockingTargetZone) FreeAndNil(FDockingTargetZone);
    if (TkxDockingController* C = kxDockingControllerIfMade()) {
      if (C->DockingDockControl() == this) C->SetDockingDockControl(nullptr);
      if (C->ResizingDockControl() == this) C->SetResizingDockControl(nullptr);
    }
    RemoveFromLayout();
    DestroyButtons();
    FreeAndNil(FCanvas);
    FreeAndNil(FDockZones);
    FreeAndNil(FResizeZones);
    FreeAndNil(FCustomCaptionButtons);
    FreeAndNil(FButtonsController);
    FreeAndNil(FPainter);
    if (TkxDockingController* C = kxDockingControllerIfMade()) C->UnregisterDockControl(this);
    FRegistered = false;
  }
  Inherited::Destroy();
}

String TkxCustomDockControl::DeletionRefusal() {
  return CanDestroy() ? String() : gxGetResourceString(&skxInvalidFloatingDeleting);
}

// Restricts deletion at design time alone: a control directly in a float site may go when that
// site is itself being destroyed.
bool TkxCustomDockControl::CanDestroy() {
  if (!IsDesigning()) return true;
  TkxFloatDockSite* ASite = FloatDockSite();
  return !ASite || ASite->IsDestroying();
}

void TkxCustomDockControl::BeforeDestruction() {
  // Never raises: a refusal is given where a deletion is asked for (CheckedFree). A control freed anyway
  // (by its owner, a postponed destruction) leaves the tree first: its children are undocked.
  if (FRegistered && !DeletionRefusal().empty()) {
    // Each pass takes the last child off the list, so the loop ends. The link is cut on both sides
    // before the child's window is touched.
    while (ChildCount() > 0) {
      TkxCustomDockControl* AChild = FDockControls.back();
      AChild->FParentDockControl = nullptr;
      RemoveDockControl(AChild);
      // An auto-hidden child has its window in a hide-bar container rather than here, so it is
      // unlinked without being reparented. For the others the lock keeps layout work from running
      // between clearing the type and clearing the parent.
      if (!AChild->IsDestroying() && AChild->Parent() == this) {
        AChild->BeginUpdateLayout();
        auto EndLayout = Finally([AChild] { AChild->EndUpdateLayout(false); });
        AChild->ClearDockType();
        AChild->SetParent(nullptr);
      }
    }
  }
  Inherited::BeforeDestruction();
}

// The refusal is thrown before anything changes, so a control that may not be deleted stays as it
// was.
void TkxCustomDockControl::CheckedFree() {
  const String ARefusal = DeletionRefusal();
  if (!ARefusal.empty()) throw EkxException(ARefusal);
  Free();
}

// Covers three cases: the class library is destroying the component, DoDestroy has marked it and
// handed it to the controller, or the whole application is going down.
bool TkxCustomDockControl::IsDestroying() {
  return ComponentState().Contains(csDestroying) || FInternalState.Contains(dcisDestroyed) ||
         (Application && Application->ComponentState().Contains(csDestroying));
}

// Also true for a layout site that DestroyChildLayout is dissolving. SetParentDockControl uses
// this to hide such a site instead of taking its window parent away.
bool TkxCustomDockControl::IsInternalDestroying() {
  return IsDestroying() || FInternalState.Contains(dcisDestroying);
}

TkxDockingController* TkxCustomDockControl::Controller() {
  return kxDockingController();
}

TkxDockControlPainter* TkxCustomDockControl::Painter() {
  // Made on first use, with a class the controller picks for the owner form. After FreePainter the
  // next call asks for the class again, so a changed choice takes effect.
  if (!FPainter) {
    TClass AClass =
        Controller() ? Controller()->PainterClass(ParentForm()) : TkxDockControlPainter::StaticClass();
    FPainter = NewOf<TkxDockControlPainter>(AClass, this);
  }
  return FPainter;
}

void TkxCustomDockControl::FreePainter() {
  FreeAndNil(FPainter);
}

TCustomImageList* TkxCustomDockControl::Images() {
  return ControllerImages();
}

Integer TkxCustomDockControl::ControllerDockZonesWidth() {
  return Controller()->DockZonesWidth(ParentForm());
}
Integer TkxCustomDockControl::ControllerResizeZonesWidth() {
  return Controller()->ResizeZonesWidth(ParentForm());
}
Integer TkxCustomDockControl::ControllerSelectionFrameWidth() {
  return Controller()->SelectionFrameWidth(ParentForm());
}
TkxDockingOptions TkxCustomDockControl::ControllerOptions() {
  // Asking for options copes with there being no controller, unlike the neighbouring getters,
  // which dereference Controller() directly.
  TkxDockingController* C = kxDockingControllerIfMade();
  return C ? C->Options(ParentForm()) : kxDockingDefaultOptions;
}
TColor TkxCustomDockControl::ControllerColor() {
  return Controller()->Color(ParentForm());
}
TFont* TkxCustomDockControl::ControllerFont() {
  return Controller()->GetFont(ParentForm());
}
TCustomImageList* TkxCustomDockControl::ControllerImages() {
  return Controller()->Images(ParentForm());
}

void TkxCustomDockControl::Assign(TPersistent* Source) {
  auto* S = kxDockAs<TkxCustomDockControl>(Source);
  if (!S) {
    Inherited::Assign(Source);
    return;
  }
  // Copies rules and appearance but not the place in the tree, the original sizes or the auto-hide
  // state.
  SetAllowDock(S->AllowDock());
  SetAllowDockClients(S->AllowDockClients());
  SetAllowFloating(S->AllowFloating());
  SetCaption(S->Caption());
  SetCaptionButtons(S->CaptionButtons());
  FCustomCaptionButtons->Assign(S->CustomCaptionButtons());
  SetDockable(S->Dockable());
  SetImageIndex(S->ImageIndex());
  SetShowCaption(S->ShowCaption());
  SetColor(S->Color());
  SetCursor(S->Cursor());
  SetFont(S->Font());
  SetHint(S->Hint());
  // These two follow the colour and font because switching them on replaces the copied values with
  // those of this control's own controller settings.
  SetManagerColor(S->ManagerColor());
  SetManagerFont(S->ManagerFont());
  SetPopupMenu(S->PopupMenu());
  SetShowHint(S->ShowHint());
  SetTag(S->Tag());
}

// --- tree queries ----------------------------------------------------------------------------------

TkxCustomDockControl* TkxCustomDockControl::Children(Integer AIndex) const {
  // An index outside the list gives null instead of failing. StoreDockPosition counts on this when
  // it asks for the child after the last one.
  return AIndex >= 0 && AIndex < ChildCount() ? FDockControls[static_cast<size_t>(AIndex)] : nullptr;
}

Integer TkxCustomDockControl::DockIndex() {
  return ParentDockControl() ? ParentDockControl()->IndexOfControl(this) : -1;
}

Integer TkxCustomDockControl::DockLevel() {
  // Levels start at 1: a root gives 1, its child 2 and a grandchild 3.
  Integer ALevel = 1;
  for (TkxCustomDockControl* P = ParentDockControl(); P; P = P->ParentDockControl())
    ++ALevel;
  return ALevel;
}

// A valid child is one that takes part in the visible layout: it is linked to this parent, visible
// and not auto-hidden.
bool TkxCustomDockControl::IsValidChild(TkxCustomDockControl* AControl) {
  if (!AControl || AControl->ParentDockControl() != this) return false;
  const Integer I = AControl->DockIndex();
  return I >= 0 && I < ChildCount() && AControl->Visible() && !AControl->AutoHide();
}

Integer TkxCustomDockControl::ValidChildCount() {
  Integer N = 0;
  for (TkxCustomDockControl* C : FDockControls)
    if (IsValidChild(C)) ++N;
  return N;
}

TkxCustomDockControl* TkxCustomDockControl::ValidChildren(Integer AIndex) {
  for (TkxCustomDockControl* C : FDockControls)
    if (IsValidChild(C) && AIndex-- == 0) return C;
  return nullptr;
}

TkxCustomDockControl* TkxCustomDockControl::GetTopMostDockControl() {
  TkxCustomDockControl* C = this;
  while (C->ParentDockControl())
    C = C->ParentDockControl();
  return C;
}

// Counts the control itself as its own parent. CanDockHost needs that to refuse docking a control
// onto itself as well as into its own descendants.
bool TkxCustomDockControl::HasAsParent(TkxCustomDockControl* AControl) {
  for (TkxCustomDockControl* C = this; C; C = C->ParentDockControl())
    if (C == AControl) return true;
  return false;
}

TCustomForm* TkxCustomDockControl::GetParentForm() {
  // This is the owner, not the window the control currently sits in, so it stays the same while
  // the control floats. FloatForm gives the floating window.
  return kxDockAs<TCustomForm>(Owner());
}

bool TkxCustomDockControl::GetParentFormActive() {
  return IsFormActive(ParentForm());
}

bool TkxCustomDockControl::GetParentFormVisible() {
  TCustomForm* F = ParentForm();
  return F && (F->Visible() || F->FormState().Contains(fsVisible));
}

TkxContainerDockSite* TkxCustomDockControl::GetContainer() {
  return kxDockAs<TkxContainerDockSite>(ParentDockControl());
}

TkxSideContainerDockSite* TkxCustomDockControl::GetSideContainer() {
  // Looks one level up, then through a tab container, so a page of a tab group inside a side
  // container finds that side container too.
  if (auto* S = kxDockAs<TkxSideContainerDockSite>(ParentDockControl())) return S;
  TkxContainerDockSite* T = TabContainer();
  return T ? kxDockAs<TkxSideContainerDockSite>(T->ParentDockControl()) : nullptr;
}

// Gives the direct child of the side container: the control itself or the tab container around it.
// Its index and the container's active child refer to this item, not to a page inside it.
TkxCustomDockControl* TkxCustomDockControl::GetSideContainerItem() {
  if (kxDockAs<TkxSideContainerDockSite>(ParentDockControl())) return this;
  TkxContainerDockSite* T = TabContainer();
  if (T && kxDockAs<TkxSideContainerDockSite>(T->ParentDockControl())) return T;
  return nullptr;
}

Integer TkxCustomDockControl::GetSideContainerIndex() {
  TkxCustomDockControl* I = SideContainerItem();
  return I ? I->DockIndex() : -1;
}

TkxLayoutDockSite* TkxCustomDockControl::GetLayoutDockSite() {
  TkxCustomDockControl* P = ParentDockControl();
  // CreateLayout pairs a docked control with a layout site under one parent, so the counterpart is
  // looked for only where there are exactly two children.
  if (!P || P->ChildCount() != 2) return nullptr;
  TkxCustomDockControl* AOther = P->Children(0) == this ? P->Children(1) : P->Children(0);
  return kxDockAs<TkxLayoutDockSite>(AOther);
}

TkxFloatDockSite* TkxCustomDockControl::FloatDockSite() {
  // Looks at the direct parent only, while GetFloatForm starts from the root. A control deeper
  // inside a floating group therefore has a float form but no float site of its own.
  return kxDockAs<TkxFloatDockSite>(ParentDockControl());
}

TCustomForm* TkxCustomDockControl::GetFloatForm() {
  auto* S = kxDockAs<TkxFloatDockSite>(TopMostDockControl());
  return S ? S->FloatForm() : nullptr;
}

bool TkxCustomDockControl::GetFloatFormActive() {
  TCustomForm* F = FloatForm();
  return F && F->Active();
}

bool TkxCustomDockControl::GetFloatFormVisible() {
  TCustomForm* F = FloatForm();
  // The handle is tested first because reading Handle would create the window.
  return F && F->HandleAllocated() && IsWindowVisible(F->Handle());
}

TkxCustomDockControl* TkxCustomDockControl::GetAutoHideControl() {
  // Starts with the control itself, so the result is either this control or the nearest
  // auto-hidden one that holds it.
  for (TkxCustomDockControl* C = this; C; C = C->ParentDockControl())
    if (C->AutoHide()) return C;
  return nullptr;
}

TkxCustomDockControl* TkxCustomDockControl::GetAutoHideHostSite() {
  // Null when the root of the tree is no dock site. AutoHideChanged then returns without putting
  // anything on a bar.
  return kxDockAs<TkxDockSite>(TopMostDockControl());
}

TkxCustomDockControl* TkxCustomDockControl::GetAutoSizeHostSite() {
  auto* S = kxDockAs<TkxDockSite>(ParentDockControl());
  return S && S->AutoSize() ? S : nullptr;
}

TWinControl* TkxCustomDockControl::AutoHideContainer() {
  return kxDockAs<TkxDockSiteAutoHideContainer>(Parent());
}

TkxDockingState TkxCustomDockControl::DockState() {
  // The order of the tests decides: a hidden control reports dsHidden even inside a float site. A
  // root with a window parent but no dock parent counts as docked, which lets RestoreDockPosition
  // accept it as a target.
  if (FInternalState.Contains(dcisDestroyed)) return dsDestroyed;
  if (!ParentDockControl() && !Parent()) return dsUndocked;
  if (!Visible()) return dsHidden;
  if (FloatDockSite()) return dsFloating;
  return dsDocked;
}

bool TkxCustomDockControl::Active() {
  TkxDockingController* C = kxDockingControllerIfMade();
  return C && C->ActiveDockControl() == this;
}

// --- tree changes ----------------------------------------------------------------------------------

void TkxCustomDockControl::AddDockControl(TkxCustomDockControl* AItem, Integer AIndex) {
  // An item already in the list is moved, so it never appears twice. A new item with a negative or
  // too large index goes to the end.
  auto It = std::find(FDockControls.begin(), FDockControls.end(), AItem);
  if (It == FDockControls.end()) {
    if (AIndex < 0 || AIndex >= ChildCount())
      FDockControls.push_back(AItem);
    else
      FDockControls.insert(FDockControls.begin() + AIndex, AItem);
    return;
  }
  const Integer ACurrent = static_cast<Integer>(It - FDockControls.begin());
  if (ACurrent == AIndex) return;
  FDockControls.erase(It);
  // The item has been erased, so the index applies to the shortened list. Moving A to 2 in A, B, C
  // leaves B, C, and the insert at 2 gives B, C, A. The added 1 compares against the count before
  // the erase.
  if (AIndex < 0 || AIndex >= ChildCount() + 1)
    FDockControls.push_back(AItem);
  else
    FDockControls.insert(FDockControls.begin() + std::min(AIndex, ChildCount()), AItem);
}

void TkxCustomDockControl::RemoveDockControl(TkxCustomDockControl* AItem) {
  auto It = std::find(FDockControls.begin(), FDockControls.end(), AItem);
  if (It != FDockControls.end()) FDockControls.erase(It);
}

Integer TkxCustomDockControl::IndexOfControl(TkxCustomDockControl* AItem) {
  auto It = std::find(FDockControls.begin(), FDockControls.end(), AItem);
  return It == FDockControls.end() ? -1 : static_cast<Integer>(It - FDockControls.begin());
}

void TkxCustomDockControl::SetParentDockControl(TkxCustomDockControl* Value) {
  // The tree link changes in every case, the window parent does not. While auto-hidden the window
  // belongs to the hide-bar container and must stay there.
  FParentDockControl = Value;
  if (AutoHide()) return;
  // A control on its way out is hidden and keeps its window parent until it is freed.
  if (!Value && IsInternalDestroying())
    SetVisible(false);
  else
    SetParent(Value);
}

void TkxCustomDockControl::SetDockType(TkxDockingTypeEx Value) {
  if (kxDockAs<TkxFloatDockSite>(this) && IsDesigning() && IsLoading()) return;
  FDockType = Value;
  // The type is recorded even for an auto-hidden control, but its alignment is left alone because
  // it is laid out inside the hide-bar container. Loading is the exception.
  if (Value != dtNone && (!AutoHide() || IsLoading())) SetAlign(kDockTypeAlign[Value]);
}

void TkxCustomDockControl::ClearDockType() {
  FDockType = dtNone;
  if (!AutoHide()) SetAlign(alNone);
}

// Makes one link and nothing more; callers are responsible for the shape of the tree around it.
// While loading, the frame, size and notification steps are left out.
void TkxCustomDockControl::IncludeToDock(TkxCustomDockControl* AControl, TkxDockingType AType,
                                         Integer AIndex) {
  BeginUpdateLayout();
  if (!IsLoading()) AControl->NCChanged();
  SetDockType(AType);
  SetParentDockControl(AControl);
  AControl->AddDockControl(this, AIndex);
  // Comes after the control is in the parent's list, because the size is taken from whichever
  // container or site now holds it.
  if (!IsLoading()) UpdateOriginalSize();
  UpdateCaption();
  if (!IsLoading()) AControl->DoLayoutChanged();
  EndUpdateLayout(!IsLoading());
}

void TkxCustomDockControl::ExcludeFromDock() {
  BeginUpdateLayout();
  // Kept in a local because the next call clears the link, and the parent still has to drop the
  // child and update itself.
  TkxCustomDockControl* AParent = ParentDockControl();
  SetParentDockControl(nullptr);
  ClearDockType();
  if (AParent) {
    AParent->RemoveDockControl(this);
    if (AParent->IsNeeded()) AParent->NCChanged();
  }
  // The alignment is gone by now, so the control can take back the original size it had recorded.
  // Its zones described the old place and are emptied.
  AdjustControlBounds(this);
  FDockZones->Clear();
  FResizeZones->Clear();
  if (AParent) AParent->DoLayoutChanged();
  EndUpdateLayout(true);
}

// Calls nest and the outermost one does the work. A notification asked for while an outer lock
// holds is dropped by DoLayoutChanged, so the last call decides on it. A layout requested through
// UpdateLayoutWhenFree is remembered in FLayoutHeld and does run at the final unlock.
void TkxCustomDockControl::EndUpdateLayout(bool ANotify) {
  --FUpdateLayoutLock;
  const bool AHeld = FLayoutHeld && !IsUpdateLayoutLocked();
  if (AHeld) FLayoutHeld = false;
  if (ANotify)
    DoLayoutChanged();
  else if (AHeld && !IsDestroying())
    UpdateLayout();
}

void TkxCustomDockControl::UpdateLayoutWhenFree() {
  if (IsUpdateLayoutLocked())
    FLayoutHeld = true;
  else
    UpdateLayout();
}

void TkxCustomDockControl::DoLayoutChanged() {
  if (IsUpdateLayoutLocked() || IsDestroying()) return;
  UpdateLayout();
  if (OnLayoutChanged) OnLayoutChanged(this);
}

void TkxCustomDockControl::UpdateLayout() {
  UpdateRelatedControlsVisibility();
  UpdateDockZones();
  UpdateResizeZones();
  UpdateState();
}

void TkxCustomDockControl::UpdateState() {
  if (TkxContainerDockSite* T = TabContainer())
    SetEnabled(T->ActiveChild() == this || AutoHide());
  else
    SetEnabled(true);
}

void TkxCustomDockControl::BeginUpdateNC(bool ALockRedraw) {
  // The lock sits on the shared controller, so it covers more than this control. Each call needs
  // its EndUpdateNC, which the methods here guarantee with Finally even when a handler throws.
  if (TkxDockingController* C = Controller()) C->BeginUpdateNC(ALockRedraw);
}

void TkxCustomDockControl::EndUpdateNC() {
  if (TkxDockingController* C = kxDockingControllerIfMade()) C->EndUpdateNC();
}

bool TkxCustomDockControl::CanUpdateNC() {
  TkxDockingController* C = kxDockingControllerIfMade();
  return !C || C->CanUpdateNC(this);
}

bool TkxCustomDockControl::CanCalculateNC() {
  TkxDockingController* C = kxDockingControllerIfMade();
  return !C || C->CanCalculateNC(this);
}

// --- docking operations ----------------------------------------------------------------------------

bool TkxCustomDockControl::CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType) {
  if (AType == dtNone || !AControl) return false;
  // Here this control is the target. Both sides must permit the docking type, both must belong to
  // the same form, and nothing can be docked into an auto-hidden branch. Refusing its own
  // ancestors keeps the tree free of cycles.
  return AControl->ParentForm() == ParentForm() && !HasAsParent(AControl) && AControl->CanDock() &&
         AControl->AllowDock().Contains(AType) && AllowDockClients().Contains(AType) && !AutoHideControl();
}

bool TkxCustomDockControl::CanUndock(TkxCustomDockControl*) {
  // With more than one valid child something remains after one leaves, so the answer is yes.
  // Otherwise the question moves up the tree, and the root agrees.
  if (ValidChildCount() > 1) return true;
  TkxCustomDockControl* P = ParentDockControl();
  return !P || P->CanUndock(this);
}

void TkxCustomDockControl::DockTo(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) {
  if (!CanDock() || !AControl || !AControl->CanDockHost(this, AType)) return;
  BeginUpdateNC(true);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  // Undocking dissolves the layout site beside this control, so it cannot serve as the target. The
  // common parent survives and takes its place.
  if (AControl == LayoutDockSite())
    AControl = ParentDockControl();
  else if (TkxContainerDockSite* C = Container();
           C == AControl && C->ChildCount() == 2 && !C->CanContainerDockHost(AType))
    AControl = C->Children(0) == this ? C->Children(1) : C->Children(0);
  AControl->BeginUpdateLayout();
  {
    auto EndLayout = Finally([AControl] { AControl->EndUpdateLayout(true); });
    if (ParentDockControl()) {
      // Moving within one container needs just the single link broken. UnDock would go through
      // DestroyLayout, as if the control were leaving the container for good.
      if (Container() == AControl && Container()->CanContainerDockHost(AType))
        ExcludeFromDock();
      else
        UnDock();
    }
    AControl->CreateLayout(this, AType, AIndex);
  }
  // Handlers receive the target actually used, which can differ from the one passed in after the
  // substitutions above.
  if (OnDock) OnDock(this, AControl, AType, AIndex);
  Controller()->DoLayoutChanged(this);
  if (ControllerOptions().Contains(doActivateAfterDocking)) Activate();
}

void TkxCustomDockControl::UnDock() {
  if (!CanDock()) return;
  BeginUpdateNC(true);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  // What leaves the site leaves its hide bars: a control on a bar whose tree stood elsewhere would keep its
  // button there, and the button would outlive it.
  EndAutoHideWithin(this, true);
  if (TkxCustomDockControl* AParent = ParentDockControl()) {
    AParent->BeginUpdateLayout();
    {
      auto EndLayout = Finally([AParent] { AParent->EndUpdateLayout(true); });
      // The handler runs while the control is still linked to AParent, so it can look at the old
      // place. The float window is hidden before its content is taken out.
      if (OnUnDock) OnUnDock(this, AParent);
      if (auto* AFloat = kxDockAs<TkxFloatDockSite>(AParent)) AFloat->HideFloatForm();
      AParent->DestroyLayout(this);
      AParent->ChildVisibilityChanged(this);
    }
    Controller()->DoLayoutChanged(this);
  }
}

TClass TkxCustomDockControl::GetLayoutSiteClass() {
  return TkxLayoutDockSite::StaticClass();
}

void TkxCustomDockControl::CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer) {
  // An empty site gets a layout site that fills the client area at index 0, with the new control
  // beside it at index 1. Any count other than 0 or 2 leaves the tree unchanged.
  if (ChildCount() == 0) {
    auto* ASite = NewOf<TkxLayoutDockSite>(GetLayoutSiteClass(), Owner());
    ASite->IncludeToDock(this, dtClient, 0);
    AControl->IncludeToDock(this, AType, 1);
    DoCreateLayoutSite(ASite);
  } else if (ChildCount() == 2) {
    TkxCustomDockControl* AFirst = Children(0);
    TkxCustomDockControl* ASecond = Children(1);
    // Read before the exclusion, which resets both types to dtNone.
    const TkxDockingType AFirstType = AFirst->DockType(), ASecondType = ASecond->DockType();
    AFirst->ExcludeFromDock();
    ASecond->ExcludeFromDock();
    // The old pair moves down into a new layout site and the new control takes the freed level. If
    // a site holds layout site L with A on the left, docking B at the bottom gives a new site with
    // L and A, and B below both.
    auto* ASite = NewOf<TkxLayoutDockSite>(GetLayoutSiteClass(), Owner());
    ASite->IncludeToDock(this, dtClient, 0);
    AFirst->IncludeToDock(ASite, AFirstType, 0);
    ASecond->IncludeToDock(ASite, ASecondType, 1);
    AControl->IncludeToDock(this, AType, 1);
    DoCreateLayoutSite(ASite);
  }
}

void TkxCustomDockControl::DestroyLayout(TkxCustomDockControl* AControl) {
  AControl->ExcludeFromDock();
  // A single child left behind is the layout site whose partner has just gone, so it is no longer
  // needed as a level of its own.
  if (ChildCount() == 1) DestroyChildLayout();
}

void TkxCustomDockControl::DestroyChildLayout() {
  TkxCustomDockControl* ASite = Children(0);
  if (!ASite) return;
  // Set before any exclusion, so that SetParentDockControl hides this site rather than clearing
  // its window parent.
  ASite->IncludeInternalState(dcisDestroying);
  if (ASite->ChildCount() == 0)
    ASite->ExcludeFromDock();
  else if (ASite->ChildCount() == 2) {
    TkxCustomDockControl* AFirst = ASite->Children(0);
    TkxCustomDockControl* ASecond = ASite->Children(1);
    const TkxDockingType AFirstType = AFirst->DockType(), ASecondType = ASecond->DockType();
    AFirst->ExcludeFromDock();
    ASecond->ExcludeFromDock();
    // The site leaves before its children move up, so they enter an empty list at 0 and 1. This
    // reverses CreateLayout: once B leaves the example there, L and A return to the outer site.
    ASite->ExcludeFromDock();
    AFirst->IncludeToDock(this, AFirstType, 0);
    ASecond->IncludeToDock(this, ASecondType, 1);
  }
  ASite->DoDestroy();
}

void TkxCustomDockControl::CreateContainerLayout(TkxContainerDockSite* AContainer,
                                                 TkxCustomDockControl* AControl, TkxDockingType AType,
                                                 Integer AIndex) {
  AContainer->BeginUpdateLayout();
  auto EndLayout = Finally([AContainer] { AContainer->EndUpdateLayout(true); });
  // Docking on the tail side means after the given position. With index 1, the tail type inserts
  // at 2 and any other type at 1.
  AContainer->CreateLayout(AControl, AType, AType == AContainer->GetTailDockType() ? AIndex + 1 : AIndex);
}

void TkxCustomDockControl::CreateSideContainerLayout(TkxCustomDockControl* AControl, TkxDockingType AType,
                                                     Integer AIndex) {
  TClass AClass = AType == dtLeft || AType == dtRight ? TkxHorizContainerDockSite::StaticClass()
                                                      : TkxVertContainerDockSite::StaticClass();
  // Index, parent and type are noted before ExcludeFromDock wipes them, because the new container
  // must take over exactly this place.
  const Integer ADockIndex = DockIndex();
  TkxCustomDockControl* AParent = ParentDockControl();
  const TkxDockingType AOwnType = DockType();
  TkxSideContainerDockSite* ASite = nullptr;
  AParent->BeginUpdateLayout();
  {
    auto EndParent = Finally([AParent] { AParent->EndUpdateLayout(true); });
    ExcludeFromDock();
    ASite = NewOf<TkxSideContainerDockSite>(AClass, Owner());
    // The container takes this control's original size, so it starts with the room the control
    // had.
    ASite->AdjustControlBounds(this);
    ASite->BeginUpdateLayout();
    auto EndSite = Finally([ASite] { ASite->EndUpdateLayout(true); });
    ASite->IncludeToDock(AParent, AOwnType, ADockIndex);
    IncludeToDock(ASite, dtTop, 0);
    // An index of -1 lets the docking side decide: the head type goes before this control at 0,
    // anything else after it at 1. An explicit index is used as it stands.
    if (AIndex == -1) {
      if (AType == ASite->GetHeadDockType())
        AControl->IncludeToDock(ASite, ASite->GetHeadDockType(), 0);
      else
        AControl->IncludeToDock(ASite, ASite->GetTailDockType(), 1);
    } else
      AControl->IncludeToDock(ASite, ASite->GetHeadDockType(), AIndex);
    ASite->AdjustChildrenBounds(AControl);
  }
  // Called after both locks have ended, the container's before its parent's, so handlers see the
  // completed layout.
  DoCreateSideContainerSite(ASite);
}

void TkxCustomDockControl::RemoveFromLayout() {
  if (AutoHide()) {
    // The site holding the bar comes first, with the root site as fallback. If that site is being
    // destroyed, the control is not taken off its bar separately.
    TkxCustomDockControl* H = HidingSite(this);
    if (!H) H = AutoHideHostSite();
    if (!H || !H->IsDestroying()) SetAutoHide(false);
  }
  if (TkxCustomDockControl* P = ParentDockControl()) {
    // A parent being destroyed merely drops the link. Reshaping its layout through UnDock would be
    // work on a tree that is going away.
    if (P->IsDestroying())
      P->RemoveDockControl(this);
    else
      UnDock();
    // UnDock returns early when CanDock is false, so a link that survived it is cut here by hand.
    if (ParentDockControl() == P) {
      P->RemoveDockControl(this);
      FParentDockControl = nullptr;
    }
  }
  // Children stay alive but must not keep a pointer to this control.
  for (TkxCustomDockControl* C : FDockControls)
    C->FParentDockControl = nullptr;
  FDockControls.clear();
}

void TkxCustomDockControl::DoClose() {
  bool ACanClose = true;
  // The handler can veto the close before anything has changed.
  if (OnCloseQuery) OnCloseQuery(this, ACanClose);
  if (!ACanClose) return;
  if (Active()) Controller()->SetActiveDockControl(nullptr);
  if (OnClose) OnClose(this);
  const TkxDockingOptions AOptions = ControllerOptions();
  // Freeing takes precedence over undocking, and hiding is what remains when neither option is
  // set.
  if (AOptions.Contains(doFreeOnClose))
    DoDestroy();
  else if (AOptions.Contains(doUndockOnClose))
    UnDock();
  else
    SetVisible(false);
}

void TkxCustomDockControl::DoDestroy() {
  RemoveFromLayout();
  // Marks the control at once, so DockState and IsDestroying report it as gone although the
  // controller frees it later. Code further up the call stack can still finish with the object.
  FInternalState.Include(dcisDestroyed);
  Controller()->PostponedDestroyDockControl(this);
}

void TkxCustomDockControl::DoMaximize() {
  TkxSideContainerDockSite* S = SideContainer();
  if (!S) return;
  // Works as a toggle: a second call on the active item clears the active child again.
  if (S->ActiveChild() && S->ActiveChild() == SideContainerItem())
    S->SetActiveChild(nullptr);
  else
    S->SetActiveChild(SideContainerItem());
}

void TkxCustomDockControl::ChangeAutoHide() {
  if (IsAncestor()) throw EkxException(gxGetResourceString(&skxAncestorError));
  SetAutoHide(!AutoHide());
}

void TkxCustomDockControl::SetAutoHide(bool Value) {
  // Leaving auto-hide is never refused here; entering it depends on CanAutoHide.
  if (FAutoHide == Value || (Value && !CanAutoHide())) return;
  // An auto-hidden control holds no other: those it holds come off their bars first.
  if (Value) EndAutoHideWithin(this, false);
  // Set before AutoHideChanged, which reads the new value to tell whether the control is going
  // onto a bar or coming off.
  FAutoHide = Value;
  AutoHideChanged();
  UpdateState();
}

void TkxCustomDockControl::AutoHideChanged() {
  auto* H = kxDockAs<TkxDockSite>(AutoHideHostSite());
  // Coming off, the control leaves the bar that holds it, even when its tree has left that bar's site.
  if (TkxDockSite* S = AutoHide() ? nullptr : HidingSite(this)) H = S;
  // During loading just the flag is kept, and Loaded puts the control on its bar once the tree is
  // complete.
  if (IsLoading() || !H) return;
  BeginUpdateNC(true);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  if (OnAutoHideChanging) OnAutoHideChanging(this);
  // The site's frame is worked out again as the control goes onto its bar or comes off it (the first thing
  // both do).
  TkxCustomDockControl* P = ParentDockControl();
  if (P) P->BeginUpdateLayout();
  {
    auto EndLayout = Finally([P] {
      if (P) P->EndUpdateLayout(true);
    });
    if (AutoHide()) {
      H->RegisterAutoHideDockControl(this, GetAutoHidePosition());
      // Activity is taken away when the active control is this one or lies inside it, since the
      // whole branch leaves the layout.
      if (TkxDockingController* C = kxDockingControllerIfMade())
        if (C->ActiveDockControl() && C->ActiveDockControl()->HasAsParent(this))
          C->SetActiveDockControl(nullptr);
    } else {
      H->UnregisterAutoHideDockControl(this);
      if (CanActive()) Activate();
    }
    UpdateResizeZones();
    UpdateDockZones();
  }
  // Follows the release of the parent's layout lock. Unless the option asks for immediate hiding,
  // the control is slid into view from its new bar.
  if (AutoHide() && !ControllerOptions().Contains(doImmediatelyHideOnAutoHide)) H->ImmediatelyShow(this);
  if (!Visible()) UpdateRelatedControlsVisibility();
  if (OnAutoHideChanged) OnAutoHideChanged(this);
}

TkxAutoHidePosition TkxCustomDockControl::GetAutoHidePosition() {
  // The docking type of a control inside a container tells its side within that container, not
  // within the site. So the container is asked about itself, unless an auto-size site directly
  // holds the control.
  TkxCustomDockControl* R = AutoSizeHostSite();
  TkxCustomDockControl* AAsked = this;
  if (!R && (R = SideContainer()) != nullptr) AAsked = R;
  if (!R && (R = TabContainer()) != nullptr) AAsked = R;
  if (!R) R = this;
  TkxAutoHidePosition APosition = R->GetControlAutoHidePosition(AAsked);
  if (OnGetAutoHidePosition) OnGetAutoHidePosition(this, APosition);
  return APosition;
}

TkxAutoHidePosition TkxCustomDockControl::GetControlAutoHidePosition(TkxCustomDockControl* AControl) {
  if (TkxCustomDockControl* S = AControl->AutoSizeHostSite()) return S->GetControlAutoHidePosition(AControl);
  switch (AControl->DockType()) {
  case dtLeft:
    return ahpLeft;
  case dtTop:
    return ahpTop;
  case dtRight:
    return ahpRight;
  case dtBottom:
    return ahpBottom;
  default:
    break;
  }
  // A client-aligned control has no side of its own, so the side is worked out from screen
  // positions. Without windows to measure the answer is left.
  TkxCustomDockControl* H = AControl->AutoHideHostSite();
  if (!AControl->HandleAllocated() || !H || !H->HandleAllocated()) return ahpLeft;
  RECT C{}, S{};
  GetWindowRect(AControl->Handle(), &C);
  GetWindowRect(H->Handle(), &S);
  // Tall or square controls go to the nearer of left and right, wide ones to the nearer of top and
  // bottom. In a site from x 0 to 1000, a tall control from 600 to 900 has gaps of 600 and 100, so
  // it goes right. Ties give left or top.
  if (C.bottom - C.top >= C.right - C.left) return S.right - C.right < C.left - S.left ? ahpRight : ahpLeft;
  return S.bottom - C.bottom < C.top - S.top ? ahpBottom : ahpTop;
}

void TkxCustomDockControl::UpdateAutoHideHostSiteVisibility() {
  TkxCustomDockControl* H = AutoHideHostSite();
  TkxCustomDockControl* A = AutoHideControl();
  // Acts when a holder of this control is auto-hidden, not when the control itself is.
  if (H && A && A != this) H->NCChanged(true);
}

void TkxCustomDockControl::UpdateAutoHideControlsVisibility() {
  if (IsUpdateVisibilityLocked() || IsLoading()) return;
  auto* H = kxDockAs<TkxDockSite>(AutoHideHostSite());
  if (!H) return;
  // The calls below change auto-hide state and visibility, so the lock keeps them from starting
  // this update again.
  BeginUpdateVisibility();
  auto EndVisibility = Finally([this] { EndUpdateVisibility(); });
  if (Visible() && !AutoHide() && FStoredAutoHide) {
    // The remembered state is used up before the attempt. CanAutoHide may refuse, which is why the
    // flag is read again before the control is shown from the bar.
    FStoredAutoHide = false;
    SetAutoHide(true);
    if (AutoHide()) H->ImmediatelyShow(this);
  } else if (Visible() && AutoHide())
    H->SetShowingControl(this);
  else if (!Visible() && AutoHide()) {
    // Hiding an auto-hidden control takes it off its hide bar; showing it again puts it back.
    H->NCChanged(true);
    SetAutoHide(false);
    // Remembers, for the next time the control is shown, that it belongs on a bar. The control is
    // then hidden again because it has just come off its bar.
    FStoredAutoHide = true;
    SetVisibility(false);
  }
}

void TkxCustomDockControl::MakeFloating() {
  TPoint P(0, 0);
  if (HandleAllocated()) P = WindowToScreen(TPoint(0, 0));
  MakeFloating(P.X, P.Y);
}

void TkxCustomDockControl::MakeFloating(Integer XPos, Integer YPos) {
  if (!CanDock() || !AllowFloating()) return;
  BeginUpdateNC(true);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  // A control already directly in a float site is simply moved; no new site is made.
  if (TkxFloatDockSite* S = FloatDockSite()) {
    S->SetFloatFormPosition(XPos, YPos);
    return;
  }
  // Has to precede UnDock, which removes the parent and siblings being noted.
  StoreDockPosition();
  const Integer AWidth = OriginalWidth(), AHeight = OriginalHeight();
  UnDock();
  auto* ASite = New<TkxFloatDockSite>(Owner());
  // Position and size are set before ShowFloatForm, so the window first appears where it belongs.
  ASite->SetFloatFormPosition(XPos, YPos);
  ASite->SetFloatFormSize(AWidth, AHeight);
  ASite->CreateLayout(this, dtClient, 0);
  ASite->ShowFloatForm();
  DoCreateFloatSite(ASite);
  if (OnMakeFloating) OnMakeFloating(this, XPos, YPos);
  Controller()->DoLayoutChanged(this);
  if (ControllerOptions().Contains(doActivateAfterDocking)) Activate();
}

void TkxCustomDockControl::StoreDockPosition() {
  FStoredPosition.DockIndex = DockIndex();
  FStoredPosition.Parent = ParentDockControl();
  if (TkxContainerDockSite* C = Container()) {
    const Integer I = DockIndex();
    FStoredPosition.SiblingAfter = C->Children(I + 1);
    FStoredPosition.SiblingBefore = I > 0 ? C->Children(I - 1) : nullptr;
    // Inside a container just the side counts: the tail type is kept and any other type is stored
    // as the head type.
    FStoredPosition.DockType =
        DockType() == C->GetTailDockType() ? C->GetTailDockType() : C->GetHeadDockType();
  } else {
    FStoredPosition.SiblingAfter = nullptr;
    FStoredPosition.SiblingBefore = nullptr;
    // An undocked control is stored as dtClient because CanDockHost refuses dtNone, which would
    // make the position impossible to restore.
    FStoredPosition.DockType = DockType() == dtNone ? dtClient : DockType();
  }
  FStoredPosition.OriginalHeight = OriginalHeight();
  FStoredPosition.OriginalWidth = OriginalWidth();
  // Asks to be told when these components are freed. Notification then clears the matching
  // pointers, so a stored position does not refer to a dead control.
  for (TkxCustomDockControl* C :
       {FStoredPosition.Parent, FStoredPosition.SiblingAfter, FStoredPosition.SiblingBefore})
    if (C) C->FreeNotification(this);
  if (OnStoreDockPosition) OnStoreDockPosition(this, FStoredPosition);
}

void TkxCustomDockControl::RestoreDockPosition(const TPoint& pt) {
  if (OnRestoreDockPosition) OnRestoreDockPosition(this, FStoredPosition);
  TkxCustomDockControl* ATarget = nullptr;
  // The old parent may have been dissolved or may refuse the control by now, so the siblings are
  // tried next. The first one that is docked or floating and accepts the stored type wins.
  for (TkxCustomDockControl* C :
       {FStoredPosition.Parent, FStoredPosition.SiblingBefore, FStoredPosition.SiblingAfter}) {
    if (!C) continue;
    const TkxDockingState S = C->DockState();
    if ((S == dsDocked || S == dsFloating) && C->CanDockHost(this, FStoredPosition.DockType)) {
      ATarget = C;
      break;
    }
  }
  // With no usable target the control stays where it is and the stored position is kept for a
  // later attempt.
  if (!ATarget) return;
  SetOriginalHeight(FStoredPosition.OriginalHeight);
  SetOriginalWidth(FStoredPosition.OriginalWidth);
  if (OnStartDocking) OnStartDocking(this, pt.X, pt.Y);
  DockTo(ATarget, FStoredPosition.DockType, FStoredPosition.DockIndex);
  if (OnEndDocking) OnEndDocking(this, nullptr, pt.X, pt.Y);
  // The position serves for one restore; the references are dropped after the docking call.
  FStoredPosition.Parent = nullptr;
  FStoredPosition.SiblingAfter = nullptr;
  FStoredPosition.SiblingBefore = nullptr;
}

void TkxCustomDockControl::CheckDockRules() {
  if (CanDock() && DockType() != dtNone && !AllowDock().Contains(DockType())) {
    SetAutoHide(false);
    // MakeFloating does nothing when floating is forbidden, so the permission is switched on
    // first. It stays on afterwards.
    FAllowFloating = true;
    MakeFloating();
  }
}

void TkxCustomDockControl::CheckDockClientsRules() {
  // Floating a child reshapes FDockControls, so the search restarts after each one rather than
  // continuing an iterator. Testing CanDock matters for the end of the loop: a child that
  // MakeFloating would ignore would be found forever.
  for (;;) {
    TkxCustomDockControl* AChild = nullptr;
    for (TkxCustomDockControl* C : FDockControls)
      if (C->DockType() != dtNone && !AllowDockClients().Contains(C->DockType()) && C->CanDock()) {
        AChild = C;
        break;
      }
    if (!AChild) break;
    AChild->SetAutoHide(false);
    AChild->FAllowFloating = true;
    const TPoint P = HandleAllocated() ? ClientOrigin() : TPoint(0, 0);
    AChild->MakeFloating(P.X, P.Y);
  }
}

void TkxCustomDockControl::DoCreateLayoutSite(TkxCustomDockControl* ASite) {
  // The same order holds for the three site creators: defaults, then this control's event, then
  // the controller. The kinds are 0 for layout, 1 for float, 2 for horizontal and 3 for vertical
  // containers.
  AssignDefaultSiteProperties(ASite, 0);
  if (OnCreateLayoutSite) OnCreateLayoutSite(this, ASite);
  Controller()->DoCreateSite(this, ASite, 0);
}

void TkxCustomDockControl::DoCreateFloatSite(TkxCustomDockControl* ASite) {
  AssignDefaultSiteProperties(ASite, 1);
  if (OnCreateFloatSite) OnCreateFloatSite(this, ASite);
  Controller()->DoCreateSite(this, ASite, 1);
}

void TkxCustomDockControl::DoCreateSideContainerSite(TkxCustomDockControl* ASite) {
  const Integer AKind = kxDockAs<TkxVertContainerDockSite>(ASite) ? 3 : 2;
  AssignDefaultSiteProperties(ASite, AKind);
  if (OnCreateSideContainer) OnCreateSideContainer(this, ASite);
  Controller()->DoCreateSite(this, ASite, AKind);
}

// --- sizes -----------------------------------------------------------------------------------------

void TkxCustomDockControl::AdjustControlBounds(TkxCustomDockControl* AControl) {
  SetSize(AControl->OriginalWidth(), AControl->OriginalHeight());
  FOriginalWidth = AControl->OriginalWidth();
  FOriginalHeight = AControl->OriginalHeight();
}

void TkxCustomDockControl::SetSize(Integer AWidth, Integer AHeight) {
  Integer ALeft = Left(), ATop = Top();
  // Bottom and right alignment keep the far edge in place. With top 300 and height 100, a new
  // height of 150 moves the top to 250 and leaves the bottom at 400.
  if (Align() == alBottom) ATop = Top() + Height() - AHeight;
  if (Align() == alRight) ALeft = Left() + Width() - AWidth;
  SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TkxCustomDockControl::UpdateOriginalSize() {
  if (IsLoading() || !Visible()) return;
  // The first match supplies the size, because inside a container or site the control's own bounds
  // reflect a share of the space rather than the docked size.
  TkxCustomDockControl* R = FloatDockSite();
  if (!R) R = AutoHideControl();
  if (!R) R = AutoSizeHostSite();
  if (!R) R = SideContainer();
  if (!R) R = TabContainer();
  if (!R) R = this;
  R->UpdateControlOriginalSize(this);
}

void TkxCustomDockControl::UpdateControlOriginalSize(TkxCustomDockControl* AControl) {
  if (TkxCustomDockControl* A = AControl->AutoHideControl()) {
    auto* H = kxDockAs<TkxDockSite>(AControl->AutoHideHostSite());
    TkxDockSiteHideBar* B = H ? H->GetHideBarByControl(A) : nullptr;
    if (!B) return;
    // The control whose size is read is this one; AControl receives it. On a vertical bar the
    // width is recorded, otherwise the height.
    if (B->IsVertical())
      AControl->SetOriginalWidth(Width());
    else
      AControl->SetOriginalHeight(Height());
    return;
  }
  // Only the dimension the control really chose is kept. Docked left at 200 wide in a site 800
  // high, it records 200 and keeps its earlier height for when it floats. A client control fills
  // what is left over and records nothing.
  switch (DockType()) {
  case dtLeft:
  case dtRight:
    AControl->SetOriginalWidth(Width());
    break;
  case dtTop:
  case dtBottom:
    AControl->SetOriginalHeight(Height());
    break;
  case dtClient:
    break;
  case dtNone:
    AControl->SetOriginalWidth(Width());
    break;
  }
}

void TkxCustomDockControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TkxSideContainerDockSite* S = kxDockAs<TkxSideContainerDockSite>(ParentDockControl());
  if (S && S->IsValidChild(this) && !FInternalState.Contains(dcisInternalResizing)) {
    BeginUpdateNC(true);
    auto Unlock = Finally([this] { EndUpdateNC(); });
    // The container sets its children's bounds in turn. The flag sends such a call for this
    // control straight to the inherited method instead of starting another resize.
    FInternalState.Include(dcisInternalResizing);
    auto Guard = Finally([this] { FInternalState.Exclude(dcisInternalResizing); });
    bool AAlignDisabled = false;
    // Alignment switched off on this window or any of its parents means a larger change is under
    // way, so neighbours are not resized now.
    for (TWinControl* W = this; W; W = W->Parent())
      if (W->AlignDisabled()) AAlignDisabled = true;
    if (!AAlignDisabled && !IsUpdateLayoutLocked() && !S->IsAdjustBoundsLocked() &&
        !S->IsUpdateLayoutLocked()) {
      // The change is measured along the container's direction. If width counts and it goes from
      // 200 to 260, the delta is 60; an unchanged left means the far edge was moved.
      const Integer ADelta = S->GetDimension(AWidth - Width(), AHeight - Height());
      const bool AFarEdge = S->GetDimension(Left() - ALeft, Top() - ATop) == 0;
      S->DoChildResize(this, ADelta, AFarEdge);
    } else {
      S->SetChildBounds(this, AWidth, AHeight);
      Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    }
    if (!IsUpdateLayoutLocked()) UpdateOriginalSize();
    return;
  }
  Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// --- properties ------------------------------------------------------------------------------------

void TkxCustomDockControl::SetAllowDock(const TkxDockingTypes& Value) {
  if (FAllowDock == Value) return;
  FAllowDock = Value;
  if (!IsLoading() && !FInternalState.Contains(dcisLayoutLoading)) UpdateDockZones();
}

void TkxCustomDockControl::SetAllowDockClients(const TkxDockingTypes& Value) {
  if (FAllowDockClients == Value) return;
  FAllowDockClients = Value;
  if (!IsLoading()) UpdateDockZones();
}

void TkxCustomDockControl::SetAllowFloating(bool Value) {
  // Refused while floating, since the control would otherwise be in a state it forbids.
  if (FAllowFloating == Value || DockState() == dsFloating) return;
  FAllowFloating = Value;
}

void TkxCustomDockControl::SetCaptionButtons(const TkxCaptionButtons& Value) {
  if (FCaptionButtons == Value) return;
  FCaptionButtons = Value;
  NCChanged();
}

void TkxCustomDockControl::SetCustomCaptionButtons(TkxDockControlCustomCaptionButtons* Value) {
  FCustomCaptionButtons->Assign(Value);
}

void TkxCustomDockControl::SetShowCaption(bool Value) {
  if (FShowCaption == Value) return;
  FShowCaption = Value;
  NCChanged();
}

void TkxCustomDockControl::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  if (HasCaption()) NCChanged();
  Changed();
}

void TkxCustomDockControl::SetManagerColor(bool Value) {
  if (FManagerColor == Value) return;
  // Switching the flag off leaves the current colour in place. While loading just the flag is
  // stored, without asking the controller.
  if (Value && !IsLoading()) {
    SetColor(ControllerColor());
    InvalidateNC(false);
  }
  FManagerColor = Value;
}

void TkxCustomDockControl::SetManagerFont(bool Value) {
  if (FManagerFont == Value) return;
  if (Value && !IsLoading()) {
    if (TFont* F = ControllerFont()) Font()->Assign(F);
    NCChanged();
  }
  FManagerFont = Value;
}

void TkxCustomDockControl::SetParent(TWinControl* AParent) {
  // Setting the same parent still reaches the class library but raises no events, because nothing
  // changes for the listeners.
  if (AParent == Parent()) {
    Inherited::SetParent(AParent);
    return;
  }
  if (!IsLoading() && OnParentChanging) OnParentChanging(this);
  Inherited::SetParent(AParent);
  if (!IsLoading() && OnParentChanged) OnParentChanged(this);
}

// --- streaming -------------------------------------------------------------------------------------

void TkxCustomDockControl::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  Filer->DefineProperty(
      u"AutoHidePosition", [this](TReader* R) { ReadAutoHidePosition(R); },
      [this](TWriter* W) { WriteAutoHidePosition(W); }, AutoHide());
  // This older name can be read but has no writer, so a form saved again carries just DockingType.
  // Both readers end in SetDockType.
  Filer->DefineProperty(
      u"DockType", [this](TReader* R) { ReadOldDockType(R); }, nullptr, false);
  Filer->DefineProperty(
      u"DockingType", [this](TReader* R) { ReadDockingType(R); }, [this](TWriter* W) { WriteDockingType(W); },
      true);
  Filer->DefineProperty(
      u"OriginalWidth", [this](TReader* R) { ReadOriginalWidth(R); },
      [this](TWriter* W) { WriteOriginalWidth(W); }, true);
  Filer->DefineProperty(
      u"OriginalHeight", [this](TReader* R) { ReadOriginalHeight(R); },
      [this](TWriter* W) { WriteOriginalHeight(W); }, true);
}

// A stored value outside its enumeration would index the align and hide-bar tables out of bounds: the
// reader refuses it as it refuses any malformed value.
void TkxCustomDockControl::ReadDockingType(TReader* Reader) {
  const Integer V = Reader->ReadInteger();
  if (!IsDockingTypeIndex(V)) throw EReadError(u"Invalid property value");
  SetDockType(static_cast<TkxDockingTypeEx>(V));
}

void TkxCustomDockControl::ReadOldDockType(TReader* Reader) {
  const Integer V = Reader->ReadInteger();
  // The old numbering runs one higher, so dtNone + 1 is the largest value accepted and turns into
  // dtNone. Zero and below need no check, as the conversion maps them to dtNone.
  if (V > dtNone + 1) throw EReadError(u"Invalid property value");
  SetDockType(GetDockingTypeFromOldFormat(V));
}

void TkxCustomDockControl::ReadAutoHidePosition(TReader* Reader) {
  const Integer V = Reader->ReadInteger();
  // ahpUndefined is a legal stored value; RegisterOnHideBar then works out a side itself.
  if (V < ahpLeft || V > ahpUndefined) throw EReadError(u"Invalid property value");
  FAutoHidePosition = static_cast<TkxAutoHidePosition>(V);
}

void TkxCustomDockControl::ReadOriginalWidth(TReader* Reader) {
  // Sizes go straight into the fields while reading, so no setter reacts to a half-loaded control.
  FOriginalWidth = Reader->ReadInteger();
}
void TkxCustomDockControl::ReadOriginalHeight(TReader* Reader) {
  FOriginalHeight = Reader->ReadInteger();
}
void TkxCustomDockControl::WriteDockingType(TWriter* Writer) {
  Writer->WriteInteger(DockType());
}
void TkxCustomDockControl::WriteAutoHidePosition(TWriter* Writer) {
  Writer->WriteInteger(FAutoHidePosition);
}
void TkxCustomDockControl::WriteOriginalWidth(TWriter* Writer) {
  Writer->WriteInteger(FOriginalWidth);
}
void TkxCustomDockControl::WriteOriginalHeight(TWriter* Writer) {
  Writer->WriteInteger(FOriginalHeight);
}

void TkxCustomDockControl::ReadState(TReader* Reader) {
  Inherited::ReadState(Reader);
  // Runs after the inherited reading, when the docking type is known. The index -1 appends, so
  // children keep the order in which they were stored. A control without a docking type is not
  // linked.
  if (auto* P = kxDockAs<TkxCustomDockControl>(Reader->Parent()))
    if (DockType() != dtNone) IncludeToDock(P, DockType(), -1);
}

void TkxCustomDockControl::Loaded() {
  Inherited::Loaded();
  RegisterOnHideBar(AutoHidePosition());
}

void TkxCustomDockControl::RegisterOnHideBar(TkxAutoHidePosition APosition) {
  auto* H = kxDockAs<TkxDockSite>(AutoHideHostSite());
  if (!AutoHide() || !H) return;
  BeginUpdateNC(true);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  H->RegisterAutoHideDockControl(this, APosition == ahpUndefined ? GetAutoHidePosition() : APosition);
}

void TkxCustomDockControl::LoadAutoHide(bool AAutoHide, bool AStoredAutoHide, TkxAutoHidePosition APosition) {
  // Stored before the early exits, so a hidden control returns to its bar when it is next shown
  // even if nothing else happens here.
  FStoredAutoHide = AStoredAutoHide;
  if (!AAutoHide || FAutoHide) return;
  // A control that went to a bar meanwhile (shown again, and auto-hidden once shown) holds this one: its
  // button stands for both.
  if (ParentDockControl() && ParentDockControl()->AutoHideControl()) return;
  EndAutoHideWithin(this, false);
  // The field is set directly, so neither the CanAutoHide test nor the auto-hide events of
  // SetAutoHide take part in restoring a saved layout.
  FAutoHide = true;
  RegisterOnHideBar(APosition);
  UpdateState();
}

void TkxCustomDockControl::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // One component can be stored in more than one role, so all three pointers are compared
  // separately.
  if (AComponent == FStoredPosition.Parent) FStoredPosition.Parent = nullptr;
  if (AComponent == FStoredPosition.SiblingAfter) FStoredPosition.SiblingAfter = nullptr;
  if (AComponent == FStoredPosition.SiblingBefore) FStoredPosition.SiblingBefore = nullptr;
}

void kxIllegalSetParentField(TCustomForm* AForm, TWinControl* AParent) {
  // Goes through SetParent rather than writing a field, and ignores a null form.
  if (AForm) AForm->SetParent(AParent);
}
