/*
 * Slides auto-hidden controls out of the hide bars in a site's border and back, and fits an
 * auto-sized site to what is docked in it. Mouse moves over a bar set a candidate and start the
 * showing timer; its tick checks the cursor again, and SetShowingControl begins a slide that the
 * moving timer carries on. FMovingControl is the control in mid-slide, FShowingControl the one
 * that has come fully out, and show requests made during a slide are dropped. The hiding timer
 * then polls the cursor until the control may slide back. The zone code offers docking and
 * resizing areas to match.
 */
#include "ui/docking/kxDockSite.h"

#include <algorithm>

#include "ui/docking/kxDockControlPainter.h"
#include "ui/editors/gxContainerUtils.h"

KX_BEGIN_MESSAGE_MAP(TkxDockSite)
KX_MESSAGE(WM_DESTROY, WMDestroy)
KX_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
KX_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
KX_MESSAGE(CM_CONTROLLISTCHANGE, CMControlListChange)
KX_END_MESSAGE_MAP(TkxDockSite)

// Each timer finds its site again from the window; a window that no longer belongs to a site loses it.
void kxDockSiteTimerProc(HWND AWnd, UINT, UINT_PTR AId, DWORD) {
  auto* ASite = kxDockAs<TkxDockSite>(FindControl(AWnd));
  if (!ASite) {
    KillTimer(AWnd, AId);
    return;
  }
  switch (AId) {
  case TkxDockSite::MovingTimerId:
    // The direction was fixed when the timer was started, so every tick takes one more step the
    // same way until the movement ends and kills the timer.
    if (ASite->FMovingOut)
      ASite->DoShowMovement();
    else
      ASite->DoHideMovement();
    break;
  case TkxDockSite::HidingTimerId:
    ASite->FinalizeHiding();
    break;
  case TkxDockSite::ShowingTimerId:
    ASite->FinalizeShowing();
    break;
  default:
    break;
  }
}

namespace {

TPoint CursorPos() {
  POINT P{};
  GetCursorPos(&P);
  return TPoint(P);
}

} // namespace

// --- construction ----------------------------------------------------------------------------------

void TkxDockSite::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetUseDoubleBuffer(true);
  // The bars have to exist before anything asks for their sizes: CalculateNC uses all four without
  // a null check.
  CreateHideBars();
  UpdateDockZones();
}

void TkxDockSite::Destroy() {
  if (!InternalState().Contains(dcisCreating)) {
    for (UINT_PTR AId : {MovingTimerId, HidingTimerId, ShowingTimerId})
      KillSiteTimer(AId);
    DestroyHideBars();
  }
  Inherited::Destroy();
}

// The order is fixed: TopHideBar, BottomHideBar, LeftHideBar and RightHideBar read indexes 0, 1, 2
// and 3 of this list.
void TkxDockSite::CreateHideBars() {
  FHideBars.push_back(New<TkxDockSiteTopHideBar>(this));
  FHideBars.push_back(New<TkxDockSiteBottomHideBar>(this));
  FHideBars.push_back(New<TkxDockSiteLeftHideBar>(this));
  FHideBars.push_back(New<TkxDockSiteRightHideBar>(this));
}

void TkxDockSite::DestroyHideBars() {
  for (TkxDockSiteHideBar* B : FHideBars)
    B->Free();
  FHideBars.clear();
}

void TkxDockSite::DestroyButtons() {
  // The hide bars' scroll buttons stay: they go with their bars.
  TkxDockControlButtonsController* C = ButtonsController();
  if (!C) return;
  // Walking down from the last index keeps the indexes still to come valid when a freed button
  // drops out of the list.
  for (Integer I = C->ButtonsCount() - 1; I >= 0; --I)
    if (!dynamic_cast<TkxDockSiteHideBarScrollButton*>(C->Buttons(I))) C->Buttons(I)->Free();
}

// --- design-time checks ---------------------------------------------------------------------------

namespace {

// Searches depth first, starting with the control itself, so a plain panel with a dock site
// several levels down is found too. A control that is not a windowed one has no children to look
// at.
bool ContainsDockSite(TControl* AControl) {
  if (kxDockAs<TkxDockSite>(AControl)) return true;
  auto* W = dynamic_cast<TWinControl*>(AControl);
  if (!W) return false;
  for (Integer I = 0; I < W->ControlCount(); ++I)
    if (ContainsDockSite(W->Controls(I))) return true;
  return false;
}

} // namespace

// The check comes before the inherited call, so a refused parent leaves the site where it was. A
// null parent passes, which lets the site be taken off its form.
void TkxDockSite::SetParent(TWinControl* AParent) {
  if (IsDesigning() && !IsLoading() && AParent && ParentIsDockControl(AParent))
    throw EkxException(gxGetResourceString(&skxInvalidDockSiteParent));
  Inherited::SetParent(AParent);
}

void TkxDockSite::ValidateInsert(TComponent* AComponent) {
  // The containers of auto-hidden controls are let in here, before the inherited check gets a say
  // about them.
  if (kxDockAs<TkxDockSiteAutoHideContainer>(AComponent)) return;
  Inherited::ValidateInsert(AComponent);
}

void TkxDockSite::CMControlListChange(TMessage& Message) {
  auto* AControl = reinterpret_cast<TControl*>(Message.WParam);
  // LParam is nonzero when a control is being inserted and zero when it is removed, so removal is
  // not checked. The whole subtree of the newcomer counts, not just the control itself.
  if (Message.LParam != 0 && IsDesigning() && !IsLoading() && ContainsDockSite(AControl))
    throw EkxException(gxGetResourceString(&skxInvalidDockSiteParent));
  InheritedMessage(StaticClass(), Message);
}

// --- hide bars -------------------------------------------------------------------------------------

TkxDockSiteHideBar* TkxDockSite::HideBars(Integer AIndex) const {
  return AIndex >= 0 && AIndex < HideBarCount() ? FHideBars[static_cast<size_t>(AIndex)] : nullptr;
}

TkxDockSiteHideBar* TkxDockSite::GetHideBarByPosition(TkxAutoHidePosition APosition) const {
  for (TkxDockSiteHideBar* B : FHideBars)
    if (B->GetPosition() == APosition) return B;
  return nullptr;
}

TkxDockSiteHideBar* TkxDockSite::GetHideBarByControl(TkxCustomDockControl* AControl) const {
  for (TkxDockSiteHideBar* B : FHideBars)
    if (B->IndexOfDockControl(AControl) >= 0) return B;
  return nullptr;
}

// A control that sits on no bar also gives ahpLeft, so this result alone does not tell whether the
// control is registered here.
TkxAutoHidePosition TkxDockSite::GetPositionByControl(TkxCustomDockControl* AControl) const {
  TkxDockSiteHideBar* B = GetHideBarByControl(AControl);
  return B ? B->GetPosition() : ahpLeft;
}

bool TkxDockSite::HasAutoHideControls() const {
  return std::any_of(FHideBars.begin(), FHideBars.end(), [](TkxDockSiteHideBar* B) { return B->Visible(); });
}

TkxCustomDockControl* TkxDockSite::GetControlAtPos(const TPoint& APoint,
                                                   TkxCustomDockControl*& ASectionControl) {
  // Cleared first, so the caller gets null unless a bar fills it in.
  ASectionControl = nullptr;
  // The bars lie in the non-client border and are measured from the window's corner, so the point
  // has to be moved over. With a left border of 24, client x -10 becomes window x 14.
  const TPoint P = ClientToWindow(APoint);
  for (TkxDockSiteHideBar* B : FHideBars)
    if (TkxCustomDockControl* C = B->GetControlAtPos(P, ASectionControl)) return C;
  return nullptr;
}

TkxDockSiteHideBar* TkxDockSite::GetHideBarAtPos(const TPoint& APoint) {
  const TPoint P = ClientToWindow(APoint);
  for (TkxDockSiteHideBar* B : FHideBars)
    if (B->Visible() && B->Bounds().Contains(P)) return B;
  return nullptr;
}

// Answering true on a bar lets the site handle the mouse itself while designing, so its buttons
// can still be clicked.
bool TkxDockSite::GetDesignHitTest(const TPoint& pt, TShiftState Shift) {
  return Inherited::GetDesignHitTest(pt, Shift) || GetHideBarAtPos(pt) != nullptr;
}

TWinControl* TkxDockSite::MovingContainer() {
  return FMovingControl ? FMovingControl->AutoHideContainer() : nullptr;
}

// --- geometry --------------------------------------------------------------------------------------

Integer TkxDockSite::GetClientLeft() {
  // Once there is a window, the offset of the client area inside the border is added; before that
  // the whole control counts as client area. A site at 10 with a saved left edge of 24 gives 34.
  return Left() + (HandleAllocated() ? FSavedClientRect.Left : 0);
}

Integer TkxDockSite::GetClientTop() {
  return Top() + (HandleAllocated() ? FSavedClientRect.Top : 0);
}

Integer TkxDockSite::GetClientWidth() {
  return HandleAllocated() ? FSavedClientRect.Right - FSavedClientRect.Left : Width();
}

Integer TkxDockSite::GetClientHeight() {
  return HandleAllocated() ? FSavedClientRect.Bottom - FSavedClientRect.Top : Height();
}

// Every bar is calculated before this method moves the first edge, and its size is taken off
// afterwards. For a rectangle of 0, 0, 500, 300 with a left and a bottom bar of 24 each and the
// others at 0, the client area becomes 24, 0, 500, 276.
void TkxDockSite::CalculateNC(TRect& ARect) {
  Inherited::CalculateNC(ARect);
  for (TkxDockSiteHideBar* B : FHideBars)
    B->Calculate(ARect);
  ARect.Bottom -= BottomHideBar()->GetHideBarSize();
  ARect.Right -= RightHideBar()->GetHideBarSize();
  ARect.Left += LeftHideBar()->GetHideBarSize();
  ARect.Top += TopHideBar()->GetHideBarSize();
}

void TkxDockSite::NCPaint(TgxCanvas* ACanvas) {
  // The inherited border goes first so that the bars are drawn over it.
  Inherited::NCPaint(ACanvas);
  for (TkxDockSiteHideBar* B : FHideBars)
    if (B->Visible()) B->Draw(ACanvas);
}

// --- timers ----------------------------------------------------------------------------------------

bool TkxDockSite::TimerRunning(UINT_PTR AId) const {
  switch (AId) {
  case MovingTimerId:
    return FMovingTimerID != -1;
  case HidingTimerId:
    return FHidingTimerID != -1;
  case ShowingTimerId:
    return FShowingTimerID != -1;
  default:
    return false;
  }
}

void TkxDockSite::StartTimer(UINT_PTR AId, Integer AInterval) {
  // Without a window nothing is started and the field stays -1; CreateWnd starts the moving or
  // hiding timer later if there is still work for it.
  if (!HandleAllocated()) return;
  // A negative interval is raised to 0, since the cast to UINT would turn it into an enormous
  // delay. Setting an id that already runs on this window replaces that timer.
  SetTimer(Handle(), AId, static_cast<UINT>(std::max(AInterval, 0)), &kxDockSiteTimerProc);
  const Integer AValue = static_cast<Integer>(AId);
  if (AId == MovingTimerId) FMovingTimerID = AValue;
  if (AId == HidingTimerId) FHidingTimerID = AValue;
  if (AId == ShowingTimerId) FShowingTimerID = AValue;
}

void TkxDockSite::KillSiteTimer(UINT_PTR AId) {
  // Any id other than the moving and hiding ones selects the showing timer's field.
  Integer& AField = AId == MovingTimerId   ? FMovingTimerID
                    : AId == HidingTimerId ? FHidingTimerID
                                           : FShowingTimerID;
  if (AField == -1) return;
  if (HandleAllocated()) KillTimer(Handle(), AId);
  // The field goes back to -1 even when there is no window left, because the methods that start
  // timers take any other value to mean that one is running.
  AField = -1;
}

// The ids are dropped here because DoShowMovement, DoHideMovement and InitializeShowing start a
// timer just when its field is -1. A stale id would keep them from starting one in the next
// window.
void TkxDockSite::WMDestroy(TMessage& Message) {
  // The window's timers die with it: none of them runs any longer.
  FMovingTimerID = -1;
  FHidingTimerID = -1;
  FShowingTimerID = -1;
  InheritedMessage(StaticClass(), Message);
}

// FMovingOut outlives the window, so a slide goes on in its old direction. During a slide back
// both FMovingControl and FShowingControl are set, which is why the slide is tested first.
void TkxDockSite::CreateWnd() {
  Inherited::CreateWnd();
  // A window made again takes up what the old one's timers were doing.
  if (FMovingControl)
    StartTimer(MovingTimerId, Controller()->AutoHideMovingInterval(ParentForm()));
  else if (FShowingControl)
    InitializeHiding();
}

// --- auto-hide -------------------------------------------------------------------------------------

void TkxDockSite::RegisterAutoHideDockControl(TkxCustomDockControl* AControl, TkxAutoHidePosition APosition) {
  NCChanged(true);
  ImmediatelyHide(false);
  TkxDockSiteHideBar* B = GetHideBarByPosition(APosition);
  if (!B) return;
  AControl->SetAutoHidePosition(APosition);
  FMovingControlHideBar = B;
  FMovingControl = AControl;
  {
    // While FMovingControl is set, ImmediatelyShow, SetShowingControl and FinalizeHiding return at
    // once, so nothing slides while the bar is rearranging the control. The guard clears both
    // fields even when the bar throws.
    auto Clear = Finally([this] {
      FMovingControlHideBar = nullptr;
      FMovingControl = nullptr;
    });
    B->RegisterDockControl(AControl);
  }
  // The controller is asked for only if it already exists, so this does not create one. A control
  // that has just gone into hiding must not stay the active one.
  if (TkxDockingController* C = kxDockingControllerIfMade())
    if (C->ActiveDockControl() == AControl) C->SetActiveDockControl(nullptr);
}

void TkxDockSite::UnregisterAutoHideDockControl(TkxCustomDockControl* AControl) {
  // Passing true leaves the container visible if this control is the one on view, while the rest
  // of the shown state is still reset.
  ImmediatelyHide(true);
  TkxDockSiteHideBar* B = GetHideBarByControl(AControl);
  if (!B) return;
  FMovingControlHideBar = B;
  FMovingControl = AControl;
  {
    auto Clear = Finally([this] {
      FMovingControlHideBar = nullptr;
      FMovingControl = nullptr;
    });
    B->UnregisterDockControl(AControl);
  }
  if (FWorkingControl == AControl) SetWorkingControl(nullptr);
  // Reset last, after the bar has let go of the control, so the old position can still be read
  // during the removal.
  AControl->SetAutoHidePosition(ahpUndefined);
}

void TkxDockSite::DoShowControl(TkxCustomDockControl* AControl) {
  if (OnShowControl) OnShowControl(this, AControl);
}

void TkxDockSite::DoHideControl(TkxCustomDockControl* AControl) {
  if (OnHideControl) OnHideControl(this, AControl);
}

void TkxDockSite::SetFinalPosition(TkxCustomDockControl* AControl) {
  if (TkxDockSiteHideBar* B = GetHideBarByControl(AControl)) B->SetFinalPosition(AControl);
}

// Puts the control at its end position without sliding. It does nothing during a slide, or when
// the control is already out; otherwise the control shown before is hidden first.
void TkxDockSite::ImmediatelyShow(TkxCustomDockControl* AControl) {
  if (FMovingControl || FShowingControl == AControl) return;
  ImmediatelyHide(false);
  TkxDockSiteHideBar* B = GetHideBarByControl(AControl);
  if (!B) return;
  SetWorkingControl(AControl);
  FShowingControl = AControl;
  // Positioned before the container becomes visible, so it does not flash up at its old place.
  B->SetFinalPosition(AControl);
  if (TWinControl* C = AControl->AutoHideContainer()) {
    C->SetVisible(true);
    AControl->SetVisibility(true);
    C->BringToFront();
  }
  DoShowControl(AControl);
  InitializeHiding();
}

// Drops the shown control and all slide state at once, without movement. With AKeepContainer the
// container window stays visible, but the control is still marked as not shown.
void TkxDockSite::ImmediatelyHide(bool AKeepContainer) {
  if (TkxCustomDockControl* S = FShowingControl) {
    DoHideControl(S);
    if (!AKeepContainer)
      if (TWinControl* C = S->AutoHideContainer()) C->SetVisible(false);
    S->SetVisibility(false);
    if (TkxDockingController* C = kxDockingControllerIfMade())
      if (C->ActiveDockControl() == S && C->ActivatingDockControl() != S) C->SetActiveDockControl(nullptr);
    // Cleared before FinalizeHiding, which then finds nothing shown and stops the hiding timer
    // instead of beginning a slide. If a drag makes it return early, the timer's next tick stops
    // it.
    FShowingControl = nullptr;
    FinalizeHiding();
  }
  SetWorkingControl(nullptr);
  FMovingControl = nullptr;
  FMovingControlHideBar = nullptr;
  KillSiteTimer(MovingTimerId);
}

// Starts a slide out for a control or a slide back for null. FShowingControl does not change to
// the new value here: DoShowMovement sets it when the control is fully out, and DoHideMovement
// clears it when the control is gone. A call made during a slide is ignored, not queued.
void TkxDockSite::SetShowingControl(TkxCustomDockControl* Value) {
  if (FShowingControl == Value || FMovingControl) return;
  if (Value) {
    // The previous control vanishes at once instead of sliding, so just one control is in motion.
    // This happens before the bar is looked up, so a value on no bar leaves nothing shown.
    ImmediatelyHide(false);
    TkxDockSiteHideBar* B = GetHideBarByControl(Value);
    if (!B) return;
    if (Value->HandleAllocated()) CloseUnrelatedPopups(Value->Handle());
    FMovingControlHideBar = B;
    FMovingControl = Value;
    SetWorkingControl(Value);
    // The start position is set while the container is still hidden, so the slide begins at the
    // bar.
    B->SetInitialPosition(Value);
    if (TWinControl* C = Value->AutoHideContainer()) {
      C->SetVisible(true);
      Value->SetVisibility(true);
      C->BringToFront();
    }
    DoShowControl(Value);
    DoShowMovement();
  } else {
    // FShowingControl cannot be null here: a null value that equals it was turned away at the top.
    TkxDockSiteHideBar* B = GetHideBarByControl(FShowingControl);
    if (!B) return;
    if (FShowingControl->HandleAllocated()) CloseRelatedPopups(FShowingControl->Handle());
    FMovingControlHideBar = B;
    FMovingControl = FShowingControl;
    SetWorkingControl(FShowingControl);
    DoHideMovement();
  }
}

void TkxDockSite::SetWorkingControl(TkxCustomDockControl* Value) {
  if (FWorkingControl == Value) return;
  FWorkingControl = Value;
  if (Painter()->IsHideBarButtonHotTrackSupports()) InvalidateNC(false);
}

// Takes one step out. SetShowingControl makes the first step itself, and the timer makes the later
// ones through this same method.
void TkxDockSite::DoShowMovement() {
  if (!FMovingControlHideBar) return;
  // An interval of 0 means no animation: a step of 65535 is larger than ordinary control sizes, so
  // the first step is meant to finish the slide and no timer is needed. Otherwise a 200 pixel
  // control with a step of 20 needs about ten steps.
  const Integer AStep = Controller()->AutoHideMovingInterval(ParentForm()) == 0
                            ? 65535
                            : Controller()->AutoHideMovingSize(ParentForm());
  FMovingControlHideBar->UpdatePosition(AStep);
  if (FMovingControlHideBar->CheckShowingFinish()) {
    KillSiteTimer(MovingTimerId);
    FMovingControlHideBar = nullptr;
    // The control passes from moving to showing before InitializeHiding is called, as that starts
    // its timer only for a FShowingControl.
    FShowingControl = FMovingControl;
    FMovingControl = nullptr;
    InitializeHiding();
  } else if (FMovingTimerID == -1) {
    FMovingOut = true;
    StartTimer(MovingTimerId, Controller()->AutoHideMovingInterval(ParentForm()));
  }
}

void TkxDockSite::DoHideMovement() {
  if (!FMovingControlHideBar) return;
  const Integer AStep = Controller()->AutoHideMovingInterval(ParentForm()) == 0
                            ? 65535
                            : Controller()->AutoHideMovingSize(ParentForm());
  FMovingControlHideBar->UpdatePosition(-AStep);
  if (FMovingControlHideBar->CheckHidingFinish()) {
    // Kept in a local so that it can be used for the whole clean-up. The event fires while the
    // container is still visible.
    TkxCustomDockControl* M = FMovingControl;
    DoHideControl(M);
    KillSiteTimer(MovingTimerId);
    if (M) {
      if (TWinControl* C = M->AutoHideContainer()) C->SetVisible(false);
      M->SetVisibility(false);
    }
    FMovingControlHideBar = nullptr;
    SetWorkingControl(nullptr);
    FMovingControl = nullptr;
    FShowingControl = nullptr;
    // With both control fields null by now, this call stops the hiding timer that was left running
    // during the slide.
    FinalizeHiding();
  } else if (FMovingTimerID == -1) {
    FMovingOut = false;
    StartTimer(MovingTimerId, Controller()->AutoHideMovingInterval(ParentForm()));
  }
}

// Restarts the countdown from its full interval. The timer repeats, so FinalizeHiding is asked
// again at each interval until it can hide the control or finds none.
void TkxDockSite::InitializeHiding() {
  KillSiteTimer(HidingTimerId);
  if (!IsDestroying() && FShowingControl)
    StartTimer(HidingTimerId, Controller()->AutoHideInterval(ParentForm()));
}

// Decides on each tick whether the shown control may go. The early returns below leave the timer
// running, so each reason to stay is tested again at the next tick.
void TkxDockSite::FinalizeHiding() {
  TkxDockingController* C = Controller();
  if (C->IsDocking() || C->IsResizing() || FMovingControl) return;
  if (!FShowingControl) {
    KillSiteTimer(HidingTimerId);
    return;
  }
  const TPoint P = CursorPos();
  // The cursor over any visible bar keeps the control out, not just over the bar it belongs to.
  if (HandleAllocated() && GetHideBarAtPos(ScreenToClient(P))) return;
  // The control under the cursor may be a child inside the shown one, so its auto-hide control is
  // compared rather than the control itself.
  if (TkxCustomDockControl* D = C->GetDockControlAtPos(P))
    if (D->AutoHideControl() == FShowingControl) return;
  // Unless the option asks for hiding regardless, an active control inside the shown one holds it
  // open even with the mouse elsewhere.
  if (!ControllerOptions().Contains(doHideAutoHideIfActive))
    if (TkxCustomDockControl* A = C->ActiveDockControl())
      if (A->HasAsParent(FShowingControl)) return;
  SetShowingControl(nullptr);
}

void TkxDockSite::InitializeShowing() {
  // A timer that already runs is left alone, so further mouse moves over the bar do not keep
  // putting off the moment of showing.
  if (IsDestroying() || FShowingTimerID != -1) return;
  StartTimer(ShowingTimerId, Controller()->AutoShowInterval(ParentForm()));
}

void TkxDockSite::FinalizeShowing() {
  // Killed at once, which makes this timer fire a single time for each start.
  KillSiteTimer(ShowingTimerId);
  TkxDockingController* C = Controller();
  // A docking or resizing drag goes on over the bar: nothing slides out under it.
  if (C->IsDocking() || C->IsResizing()) {
    FShowingControlCandidate = nullptr;
    return;
  }
  TkxCustomDockControl* ASection = nullptr;
  TkxCustomDockControl* AControl =
      HandleAllocated() ? GetControlAtPos(ScreenToClient(CursorPos()), ASection) : nullptr;
  // The cursor must still be on the button of the same control that started the timer, and no
  // context menu may be open. If it has moved to another button, nothing slides out until a later
  // mouse move starts the timer again.
  if (!FShowingControlCandidate || AControl != FShowingControlCandidate ||
      C->InternalState().Contains(disContextMenu))
    return;
  if (ASection)
    if (auto* T = kxDockAs<TkxContainerDockSite>(AControl); T && T->ActiveChild() != ASection) {
      // The hovered section becomes the active child before its container slides out. Hiding first
      // also clears FShowingControl; otherwise SetShowingControl would return without a slide if
      // this container was already out.
      ImmediatelyHide(false);
      T->SetActiveChild(ASection);
    }
  SetShowingControl(AControl);
}

// --- mouse -----------------------------------------------------------------------------------------

bool TkxDockSite::IsFormActiveOrDesigning() {
  return IsDesigning() || ParentFormActive();
}

void TkxDockSite::WMLButtonDown(TMessage& Message) {
  TkxCustomDockControl::WMLButtonDown(Message);
  if (Controller()->IsResizing() || ButtonsController()->PressedButton()) return;
  // The halves are read as signed numbers because a bar to the left of or above the client area
  // has negative coordinates: 0xFFFB must become -5, not 65531.
  const TPoint P(static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam)));
  TkxCustomDockControl* ASection = nullptr;
  if (TkxCustomDockControl* AControl = GetControlAtPos(P, ASection)) {
    // Set before Activate, so that ImmediatelyHide can tell that this control is on its way to
    // becoming active.
    Controller()->SetActivatingDockControl(AControl);
    AControl->Activate();
    Message.Result = 0;
  }
}

void TkxDockSite::WMMouseMove(TMessage& Message) {
  TkxCustomDockControl::WMMouseMove(Message);
  TkxDockingController* C = Controller();
  if (C->IsDocking() || C->IsResizing() || !IsFormActiveOrDesigning()) return;
  const TPoint P(static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam)));
  TkxCustomDockControl* ASection = nullptr;
  // Off the buttons this sets null, which makes a showing timer that is still pending end without
  // effect.
  FShowingControlCandidate = GetControlAtPos(P, ASection);
  if (FShowingControlCandidate) {
    InitializeShowing();
    Message.Result = 0;
  }
}

void TkxDockSite::MouseLeave() {
  Inherited::MouseLeave();
  // Leaving the site gives the shown control a fresh full interval before it may slide back.
  if (FShowingControl) InitializeHiding();
}

// --- docking rules ---------------------------------------------------------------------------------

bool TkxDockSite::CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType) {
  if (!Inherited::CanDockHost(AControl, AType)) return false;
  // An auto-sized site takes a single client control and nothing at its sides. Any other site
  // takes controls at all four sides, but as client only while it has no children.
  if (FAutoSize) return AType == dtClient && !GetAutoSizeClientControl();
  return AType == dtLeft || AType == dtTop || AType == dtRight || AType == dtBottom ||
         (AType == dtClient && ChildCount() == 0);
}

bool TkxDockSite::CanResizing(Integer NewWidth, Integer NewHeight) {
  if (!Inherited::CanResizing(NewWidth, NewHeight)) return false;
  TkxCustomDockControl* A = GetAutoSizeClientControl();
  return !A || A->CanResizing(NewWidth, NewHeight);
}

void TkxDockSite::UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) {
  TkxZoneList* L = AControl->DockZones();
  if (FAutoSize) {
    // The visible zone is tried first, and the invisible one stands in when that registration is
    // refused. Returning early leaves out the inherited zones, matching what CanDockHost allows
    // for an auto-sized site.
    if (!L->RegisterDockZone<TkxAutoSizeClientZone>(this, AControl, AZoneWidth))
      L->RegisterDockZone<TkxInvisibleAutoSizeClientZone>(this, AControl, AZoneWidth);
    return;
  }
  if (!L->RegisterDockZone<TkxClientZone>(this, AControl, AZoneWidth))
    L->RegisterDockZone<TkxInvisibleClientZone>(this, AControl, AZoneWidth);
  Inherited::UpdateControlDockZones(AControl, AZoneWidth);
}

void TkxDockSite::UpdateControlResizeZones(TkxCustomDockControl* AControl) {
  // The site itself, and children of a site that is not auto-sized, get the inherited zones; just
  // the children of an auto-sized one get the four below.
  if (!FAutoSize || AControl == this) {
    Inherited::UpdateControlResizeZones(AControl);
    return;
  }
  TkxZoneList* L = AControl->ResizeZones();
  const Integer W = ControllerResizeZonesWidth();
  L->RegisterResizeZone<TkxAutoSizeRightZone>(this, AControl, W);
  L->RegisterResizeZone<TkxAutoSizeLeftZone>(this, AControl, W);
  L->RegisterResizeZone<TkxAutoSizeBottomZone>(this, AControl, W);
  L->RegisterResizeZone<TkxAutoSizeTopZone>(this, AControl, W);
}

TkxAutoHidePosition TkxDockSite::GetControlAutoHidePosition(TkxCustomDockControl* AControl) {
  if (!FAutoSize) return Inherited::GetControlAutoHidePosition(AControl);
  switch (Align()) {
  case alTop:
    return ahpTop;
  case alBottom:
    return ahpBottom;
  case alLeft:
    return ahpLeft;
  case alRight:
    return ahpRight;
  default:
    // With no edge to go by, the shape decides: 300 by 200 goes to the top, while 200 by 300 and
    // also 200 by 200 go to the left.
    return AControl->Width() > AControl->Height() ? ahpTop : ahpLeft;
  }
}

// --- auto-size -------------------------------------------------------------------------------------

bool TkxDockSite::CanAutoSizeChange() {
  // Turning the mode off is possible at any time, but turning it on needs an empty site or one
  // that is still loading.
  return FAutoSize || ChildCount() == 0 || IsLoading();
}

void TkxDockSite::SetAutoSize(bool Value) {
  if (FAutoSize == Value || !CanAutoSizeChange()) return;
  FAutoSize = Value;
  // While loading, just the flag is stored; Loaded brings the size up to date through
  // CheckAutoSizeBounds.
  if (IsLoading()) return;
  AdjustAutoSizeBounds();
  UpdateLayout();
}

// Looks at the first two children alone and takes the first that can dock. With one child or none
// there is no client control.
TkxCustomDockControl* TkxDockSite::GetAutoSizeClientControl() {
  if (!FAutoSize || ChildCount() <= 1) return nullptr;
  if (Children(0)->CanDock()) return Children(0);
  if (Children(1)->CanDock()) return Children(1);
  return nullptr;
}

void TkxDockSite::UpdateAutoSizeBounds(Integer AWidth, Integer AHeight) {
  if (!FAutoSize) return;
  FAutoSizeWidth = AWidth;
  FAutoSizeHeight = AHeight;
}

void TkxDockSite::AdjustAutoSizeBounds() {
  // A site that fills its parent gets its size from there, so it is left alone.
  if (IsDestroying() || !FAutoSize || Align() == alClient) return;
  BeginUpdateLayout();
  {
    // Layout updates stay held back while the size changes, and the guard releases them even if
    // SetSize throws.
    auto EndLayout = Finally([this] { EndUpdateLayout(false); });
    if (ChildCount() == 0)
      SetSize(OriginalWidth(), OriginalHeight());
    else
      SetSize(FAutoSizeWidth, FAutoSizeHeight);
  }
  BringToFront();
}

void TkxDockSite::CheckAutoSizeBounds() {
  if (!FAutoSize || ChildCount() != 2 || ValidChildCount() != 0) return;
  if (kxDockAs<TkxContainerDockSite>(Children(0)))
    ChildVisibilityChanged(Children(0));
  else if (kxDockAs<TkxContainerDockSite>(Children(1)))
    ChildVisibilityChanged(Children(1));
}

// Picks the size to store before applying it. With no visible hide bar, a visible child lends its
// original size and an invisible one gives way to the site's own. With a visible bar, the bar at
// the child's position works the size out.
void TkxDockSite::ChildVisibilityChanged(TkxCustomDockControl* AChild) {
  if (!FAutoSize || AChild != GetAutoSizeClientControl()) return;
  if (!HasAutoHideControls()) {
    if (AChild->Visible())
      UpdateAutoSizeBounds(AChild->OriginalWidth(), AChild->OriginalHeight());
    else
      UpdateAutoSizeBounds(OriginalWidth(), OriginalHeight());
  } else if (TkxDockSiteHideBar* B = GetHideBarByPosition(AChild->GetAutoHidePosition()))
    B->UpdateOwnerAutoSizeBounds(AChild);
  AdjustAutoSizeBounds();
}

void TkxDockSite::UpdateControlOriginalSize(TkxCustomDockControl* AControl) {
  if (!FAutoSize && AControl != this) {
    Inherited::UpdateControlOriginalSize(AControl);
    return;
  }
  if (AControl == this || AControl->IsUpdateVisibilityLocked() || AControl->IsUpdateLayoutLocked()) {
    // The original size of an auto-sized site must survive while it has children, because
    // AdjustAutoSizeBounds returns to it once the site is empty.
    if (FAutoSize && ChildCount() > 0) return;
    AControl->SetOriginalWidth(Width());
    AControl->SetOriginalHeight(Height());
    return;
  }
  // Just the dimension across the docked edge is recorded, as the other one comes from the parent.
  // In a left-aligned site of 250 by 600 the control gets an original width of 250 and keeps its
  // own original height.
  switch (Align()) {
  case alLeft:
  case alRight:
    AControl->SetOriginalWidth(Width());
    break;
  case alTop:
  case alBottom:
    AControl->SetOriginalHeight(Height());
    break;
  default:
    break;
  }
}

void TkxDockSite::CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) {
  // Read before the inherited docking, which may change them.
  const Integer AWidth = AControl->OriginalWidth(), AHeight = AControl->OriginalHeight();
  Inherited::CreateLayout(AControl, AType, AIndex);
  UpdateAutoSizeBounds(AWidth, AHeight);
  AdjustAutoSizeBounds();
}

void TkxDockSite::DestroyLayout(TkxCustomDockControl* AControl) {
  Inherited::DestroyLayout(AControl);
  // Runs after the child has gone, so the child count already shows whether the site is empty.
  AdjustAutoSizeBounds();
}

void TkxDockSite::Recalculate() {
  CheckAutoSizeBounds();
  Inherited::Recalculate();
}

void TkxDockSite::Loaded() {
  Inherited::Loaded();
  CheckAutoSizeBounds();
  UpdateDockZones();
}

void TkxDockSite::ReadState(TReader* Reader) {
  Inherited::ReadState(Reader);
  UpdateLayout();
}

// --- zones -----------------------------------------------------------------------------------------

namespace {

// The auto-hidden owner's host site and the bar it sits on.
TkxDockSite* HostOfAutoHidden(TkxCustomDockControl* AOwner, TkxAutoHidePosition APosition) {
  if (!AOwner->AutoHide()) return nullptr;
  auto* H = kxDockAs<TkxDockSite>(AOwner->AutoHideHostSite());
  return H && H->GetPositionByControl(AOwner) == APosition ? H : nullptr;
}

// The new extent must stay inside what the host site leaves.
bool AutoHideSizeFits(TkxCustomDockControl* AOwner, Integer ASize, bool AWidth) {
  auto* H = kxDockAs<TkxDockSite>(AOwner->AutoHideHostSite());
  if (!H || ASize <= 0) return false;
  // The limit itself is refused: with a client width of 800, a width of 799 fits and 800 does not.
  if (!H->AutoSize()) return ASize < (AWidth ? H->GetClientWidth() : H->GetClientHeight());
  TWinControl* C = AOwner->AutoHideContainer();
  TWinControl* P = C ? C->Parent() : nullptr;
  if (!P) return false;
  // An auto-sized site may be no wider than its bar, so the room beside it in the container's
  // parent is the limit. A parent of 1000 and a site of 24 leave 976, so 975 is the widest
  // allowed.
  return ASize < (AWidth ? P->ClientWidth() - H->Width() : P->ClientHeight() - H->Height());
}

bool AutoSizeEdge(TkxCustomDockControl* AOwner, std::initializer_list<TAlign> AAligns) {
  if (!AOwner->Parent()) return false;
  return std::find(AAligns.begin(), AAligns.end(), AOwner->Align()) != AAligns.end();
}

TRect AutoSizeSelection(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl) {
  RECT W{};
  if (AOwner->HandleAllocated()) GetWindowRect(AOwner->Handle(), &W);
  const TRect R(W);
  // The preview is never smaller than the site is now, and it grows away from the edge the site is
  // aligned to. A right-aligned site from x 1000 to 1024 and a control of original width 200 give
  // a preview from 824 to 1024.
  const Integer OW = std::max(AOwner->Width(), AControl->OriginalWidth());
  const Integer OH = std::max(AOwner->Height(), AControl->OriginalHeight());
  switch (AOwner->Align()) {
  case alTop:
    return TRect(R.Left, R.Top, R.Left + AOwner->Width(), R.Top + OH);
  case alBottom:
    return TRect(R.Left, R.Bottom - OH, R.Left + AOwner->Width(), R.Bottom);
  case alLeft:
    return TRect(R.Left, R.Top, R.Left + OW, R.Top + AOwner->Height());
  case alRight:
    return TRect(R.Right - OW, R.Top, R.Right, R.Top + AOwner->Height());
  case alClient:
    return R;
  default:
    return TRect(R.Left, R.Top, R.Left + OW, R.Top + OH);
  }
}

} // namespace

bool TkxAutoHideLeftZone::CanResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  const Integer W = NewSize(StartPoint, EndPoint);
  return AutoHideSizeFits(FOwner, W, true) && DoCanResize(W, FOwner->Height());
}
// A control on the right bar slides out to the left, so its left edge is the free one. The other
// three zones pair opposite sides in the same way.
bool TkxAutoHideLeftZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return HostOfAutoHidden(AOwner, ahpRight) != nullptr;
}

bool TkxAutoHideRightZone::CanResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  const Integer W = NewSize(StartPoint, EndPoint);
  return AutoHideSizeFits(FOwner, W, true) && DoCanResize(W, FOwner->Height());
}
bool TkxAutoHideRightZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return HostOfAutoHidden(AOwner, ahpLeft) != nullptr;
}

bool TkxAutoHideTopZone::CanResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  const Integer H = NewSize(StartPoint, EndPoint);
  return AutoHideSizeFits(FOwner, H, false) && DoCanResize(FOwner->Width(), H);
}
bool TkxAutoHideTopZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return HostOfAutoHidden(AOwner, ahpBottom) != nullptr;
}

bool TkxAutoHideBottomZone::CanResize(const TPoint& StartPoint, const TPoint& EndPoint) {
  const Integer H = NewSize(StartPoint, EndPoint);
  return AutoHideSizeFits(FOwner, H, false) && DoCanResize(FOwner->Width(), H);
}
bool TkxAutoHideBottomZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return HostOfAutoHidden(AOwner, ahpTop) != nullptr;
}

bool TkxAutoSizeLeftZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return AutoSizeEdge(AOwner, {alRight});
}
// A site without alignment keeps its top left corner, so it can be resized at the right here and
// at the bottom through the bottom zone.
bool TkxAutoSizeRightZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return AutoSizeEdge(AOwner, {alNone, alLeft});
}
bool TkxAutoSizeTopZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return AutoSizeEdge(AOwner, {alBottom});
}
bool TkxAutoSizeBottomZone::ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl*) {
  return AutoSizeEdge(AOwner, {alNone, alTop});
}

bool TkxAutoSizeClientZone::IsZonePoint(const TPoint& AScreenPoint) {
  // An empty site may have no thickness to hit, so a point in the strip that the controller lays
  // along its edge counts as well.
  return Inherited::IsZonePoint(AScreenPoint) ||
         FOwner->Controller()->GetNearestDockSiteAtPos(AScreenPoint, FOwner) == FOwner;
}

bool TkxInvisibleAutoSizeClientZone::IsZonePoint(const TPoint& AScreenPoint) {
  return FOwner->Controller()->GetNearestDockSiteAtPos(AScreenPoint, FOwner) == FOwner;
}

TRect TkxAutoSizeClientZone::GetDockingSelection(TkxCustomDockControl* AControl) {
  return AutoSizeSelection(FOwner, AControl);
}

TRect TkxInvisibleAutoSizeClientZone::GetDockingSelection(TkxCustomDockControl* AControl) {
  return AutoSizeSelection(FOwner, AControl);
}

// --- the controller's search for a collapsed auto-sized site -----------------------------------------

TkxCustomDockControl* TkxDockingController::GetNearestDockSiteAtPos(const TPoint& pt,
                                                                    TkxCustomDockControl* AControl) {
  // Tests the sites in list order and returns the first whose strip holds the point; distances are
  // not compared. A null form admits sites on every form.
  auto Search = [&](TCustomForm* AForm) -> TkxCustomDockControl* {
    for (TkxCustomDockControl* C : FDockControls) {
      auto* S = kxDockAs<TkxDockSite>(C);
      if (!S || !S->AutoSize() || !S->HandleAllocated() || (AForm && S->ParentForm() != AForm)) continue;
      const Integer W = DockZonesWidth(S->ParentForm());
      RECT R{};
      GetWindowRect(S->Handle(), &R);
      TRect B(R);
      switch (S->Align()) {
      case alTop:
        // A site thicker than the zone width can be hit directly and needs no strip. The continue
        // skips to the next site in the loop, not just out of the switch.
        if (S->Height() > W) continue;
        // The strip starts at the aligned edge and reaches inward. A collapsed top site at screen
        // y 100 with a zone width of 20 covers 100 to 120; a bottom one ending at 700 covers 680
        // to 700.
        B.Bottom = B.Top + W;
        break;
      case alBottom:
        if (S->Height() > W) continue;
        B.Top = B.Bottom - W;
        break;
      case alLeft:
        if (S->Width() > W) continue;
        B.Right = B.Left + W;
        break;
      case alRight:
        if (S->Width() > W) continue;
        B.Left = B.Right - W;
        break;
      default:
        continue;
      }
      if (B.Contains(pt)) return S;
    }
    return nullptr;
  };
  // Sites on the control's own form are preferred, and the other forms are tried only if none of
  // them matches. Without a control the first search already covers every form.
  TkxCustomDockControl* S = Search(AControl ? AControl->ParentForm() : nullptr);
  if (!S && AControl) S = Search(nullptr);
  return S;
}
