/*
 * Makes a panel take part in docking both as the control being moved and as the target of a drop.
 * The panel puts itself as a tab into the controller it creates, and its layout, painting, mouse
 * and change handlers pass through to those tab objects. For a drop, UpdateControlDockZones offers
 * the places, CanDockHost judges the docking type, and CreateLayout builds the container. HasTabs
 * and HasBorder decide the frame from the panel's present place in the tree, so their answers
 * change as siblings come and go.
 */
#include "ui/docking/kxDockPanel.h"

#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "ui/docking/kxDockConsts.h"
#include "ui/docking/kxFloatSite.h"
#include "ui/docking/kxHideBar.h"
#include "ui/foundation/gxClasses.h"

// --- controller ------------------------------------------------------------------------------------

void TkxDockPanelTabControlController::DoUndock(const TPoint& pt, TkxCustomDockControl* AControl) {
  if (AControl->DockState() == dsFloating)
    AControl->RestoreDockPosition(AControl->ScreenToWindow(pt));
  else
    AControl->MakeFloating();
}

// --- panel -----------------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TkxDockPanel)
KX_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
KX_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
KX_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk)
KX_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
KX_END_MESSAGE_MAP(TkxDockPanel)

void TkxDockPanel::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // CreateTabs has to run before AddTab, because FController comes from it. Whatever the inherited
  // Create calls runs earlier still, hence the null tests on FController in the handlers below.
  CreateTabs(TkxDockPanelTabControlProperties::StaticClass(), TkxDockPanelTabControlController::StaticClass(),
             static_cast<TPersistent*>(this), static_cast<TObject*>(this));
  FController->AddTab(this, true);
  SetUseDoubleBuffer(true);
  SetBounds(0, 0, 185, 140);
}

void TkxDockPanel::Destroy() {
  // The tab objects go last, since overrides reached from the inherited Destroy may still use
  // them.
  Inherited::Destroy();
  DestroyTabs();
}

TkxDockPanelTabControlController* TkxDockPanel::TabsController() const {
  return static_cast<TkxDockPanelTabControlController*>(FController);
}

TkxDockPanelTabControlProperties* TkxDockPanel::TabsProperties() const {
  return static_cast<TkxDockPanelTabControlProperties*>(FProperties);
}

void TkxDockPanel::SetTabsProperties(TkxDockPanelTabControlProperties* Value) {
  FProperties->Assign(Value);
}

void TkxDockPanel::SetShowSingleTab(bool Value) {
  if (FShowSingleTab == Value) return;
  FShowSingleTab = Value;
  // The tab takes its room from the non-client area, so switching it needs a new frame
  // calculation, not just a repaint.
  NCChanged(false);
}

// Inside a tab container the panel shows its own tab only while it is the sole valid child: with 2
// valid children the answer is false, and when one goes it becomes true.
bool TkxDockPanel::HasTabs() {
  if (!FShowSingleTab) return false;
  TkxContainerDockSite* T = TabContainer();
  return !T || T->ValidChildCount() == 1;
}

// The order of the tests matters: an auto-hidden panel gets its border before the tab container is
// asked, which would otherwise refuse it. HasCaption builds on this result, so a panel without a
// border has no caption either.
bool TkxDockPanel::HasBorder() {
  if (DockState() == dsFloating || FloatDockSite()) return false;
  if (AutoHide()) return true;
  if (TkxContainerDockSite* T = TabContainer(); T && (T->ValidChildCount() > 1 || T->AutoHide()))
    return false;
  TkxCustomDockControl* P = ParentDockControl();
  return !P || P->CanUndock(this);
}

void TkxDockPanel::CalculateNC(TRect& ARect) {
  Inherited::CalculateNC(ARect);
  CalculateTabs(ARect, HasTabs());
}

void TkxDockPanel::NCPaint(TgxCanvas* ACanvas) {
  Inherited::NCPaint(ACanvas);
  if (HasTabs()) PaintTabs(ACanvas);
}

void TkxDockPanel::InvalidateCaptionArea() {
  if (HasTabs())
    InvalidateNC(true);
  else
    Inherited::InvalidateCaptionArea();
}

void TkxDockPanel::Changed() {
  Inherited::Changed();
  if (FController && !IsDestroying()) FController->TabInfoChanged(this);
}

void TkxDockPanel::UpdateCaption() {
  Inherited::UpdateCaption();
  if (FController && !IsDestroying()) FController->TabInfoChanged(this);
}

bool TkxDockPanel::CanAutoHide() {
  if (IsLoading()) return true;
  // While loading, the answer is given before the host site and parent are consulted. Afterwards a
  // parent that already auto-hides another control refuses this one.
  if (!AutoHideHostSite()) return false;
  TkxCustomDockControl* A = ParentDockControl() ? ParentDockControl()->AutoHideControl() : nullptr;
  return !A || A == this;
}

bool TkxDockPanel::CanMaximize() {
  TkxSideContainerDockSite* S = SideContainer();
  return !AutoHide() && S && S->ValidChildCount() > 1;
}

// Controller options can only widen what the container accepts, and the inherited check can still
// refuse. In a side container that rejects dtClient, for example, a dtClient drop passes this part
// only with doTabContainerCanInSideContainer set. The range test for a panel without a container
// relies on dtClient to dtBottom being consecutive values.
bool TkxDockPanel::CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType) {
  bool AAllowed;
  if (TkxContainerDockSite* C = Container()) {
    const TkxDockingOptions O = ControllerOptions();
    const bool ASide = AType == dtLeft || AType == dtTop || AType == dtRight || AType == dtBottom;
    AAllowed = C->CanContainerDockHost(AType);
    if (C == TabContainer()) {
      if (O.Contains(doSideContainerCanInTabContainer)) AAllowed = AAllowed || ASide;
    } else {
      if (O.Contains(doTabContainerCanInSideContainer)) AAllowed = AAllowed || AType == dtClient;
      if (O.Contains(doSideContainerCanInSideContainer)) AAllowed = AAllowed || ASide;
    }
  } else
    // A tab or side container made of this panel takes its place in its parent: an undocked panel has none.
    AAllowed = ParentDockControl() && AType >= dtClient && AType <= dtBottom;
  return AAllowed && Inherited::CanDockHost(AControl, AType);
}

void TkxDockPanel::CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) {
  // An existing container that takes the type receives the control at this panel's own DockIndex,
  // and AIndex is ignored. Otherwise a new tab or side container is made.
  if (TkxContainerDockSite* C = Container(); C && C->CanContainerDockHost(AType))
    CreateContainerLayout(C, AControl, AType, DockIndex());
  else if (AType == dtClient)
    CreateTabContainerLayout(AControl, AIndex);
  else
    CreateSideContainerLayout(AControl, AType, AIndex);
}

void TkxDockPanel::AssignTabContainerSiteProperies(TkxCustomDockControl* ASite) {
  Inherited::AssignTabContainerSiteProperies(ASite);
  if (auto* T = kxDockAs<TkxTabContainerDockSite>(ASite); T && FShowSingleTab)
    T->TabsProperties()->Assign(FProperties);
}

// The surrounding tab container gets the first chance to register a zone; the panel's own zone is
// the fallback when there is no such container or it registers none. Client zones are registered
// before the inherited ones, caption zones after them.
void TkxDockPanel::UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) {
  TkxZoneList* L = AControl->DockZones();
  auto* T = kxDockAs<TkxTabContainerDockSite>(TabContainer());
  const bool ACaptionDocking = ControllerOptions().Contains(doUseCaptionAreaToClientDocking);
  if (!ACaptionDocking) {
    if (!(T && L->RegisterDockZone<TkxTabContainerZone>(T, AControl, AZoneWidth)))
      L->RegisterDockZone<TkxDockPanelClientZone>(this, AControl, AZoneWidth);
  }
  Inherited::UpdateControlDockZones(AControl, AZoneWidth);
  if (ACaptionDocking) {
    if (!(T && L->RegisterDockZone<TkxTabContainerCaptionZone>(T, AControl, AZoneWidth)))
      L->RegisterDockZone<TkxDockPanelCaptionClientZone>(this, AControl, AZoneWidth);
  }
}

void TkxDockPanel::CheckActiveDockControl() {
  if (Active() && !IsDesigning() && CanFocusEx() && !Controller()->IsDockControlFocusedEx(this)) DoActivate();
}

void TkxDockPanel::DoActivate() {
  if (TCustomForm* F = ParentForm()) {
    F->SetActiveControl(this);
    // The form may not accept the panel as active control, so the first child is selected only
    // once that has taken effect.
    if (F->ActiveControl() == this) SelectFirst();
  } else if (CanFocus())
    SetFocus();
}

void TkxDockPanel::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) {
    Inherited::SetParent(AParent);
    return;
  }
  // During a layout update, destruction or form loading the parent is set directly, as docking
  // here would start another layout change. Only no parent, a dock control or, for an auto-hidden
  // panel, the auto-hide container is accepted.
  const bool AParentLoading = AParent && AParent->ComponentState().Contains(csLoading);
  if (IsUpdateLayoutLocked() || IsDestroying() || AParentLoading) {
    const bool AAccepted = !AParent || kxDockAs<TkxCustomDockControl>(AParent) ||
                           (AutoHide() && kxDockAs<TkxDockSiteAutoHideContainer>(AParent));
    if (!AAccepted) throw EkxException(Format(gxGetResourceString(&skxInvalidParent), {ClassName()}));
    Inherited::SetParent(AParent);
    return;
  }
  if (auto* D = kxDockAs<TkxCustomDockControl>(AParent)) {
    // The first type the target accepts wins, client before the sides: if it refuses dtClient but
    // takes dtLeft, the panel docks left. If it refuses all five, the parent stays as it was.
    for (TkxDockingType AType : {dtClient, dtLeft, dtTop, dtRight, dtBottom})
      if (D->CanDockHost(this, AType)) {
        DockTo(D, AType, -1);
        return;
      }
    return;
  }
  // Left and Top are read relative to the new parent, or to the old one when AParent is null. With
  // that parent's client origin at screen (100, 50), a panel at (10, 20) floats at (110, 70).
  TWinControl* AOrigin = AParent ? AParent : Parent();
  TPoint P(Left(), Top());
  if (AOrigin) P = AOrigin->ClientToScreen(P);
  MakeFloating(P.X, P.Y);
}

TRect TkxDockPanel::TabRect() {
  // Index 0 is the panel's own tab, added in Create.
  return FViewInfo->GetTabBounds(0);
}

TRect TkxDockPanel::TabsRect() {
  return FViewInfo->GetTabsAreaBounds();
}

void TkxDockPanel::ValidateInsert(TComponent* AComponent) {
  // Throwing here stops the insertion, so a panel can't become the owner of another dock control.
  if (kxDockAs<TkxCustomDockControl>(AComponent))
    throw EkxException(Format(gxGetResourceString(&skxInvalidPanelChild), {AComponent->ClassName()}));
  Inherited::ValidateInsert(AComponent);
}

void TkxDockPanel::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // With no writer and no data flag, "TabPosition" is still read from older forms but never saved
  // again.
  Filer->DefineProperty(
      u"TabPosition", [this](TReader* R) { FProperties->ReadOldTabsPosition(R); }, nullptr, false);
}

void TkxDockPanel::MouseLeave() {
  Inherited::MouseLeave();
  if (FController) FController->MouseLeave();
}

void TkxDockPanel::WMLButtonDown(TMessage& Message) {
  // Presses and double clicks go to the tabs first, and the inherited handling runs only if the
  // tabs didn't take them. Release and move do the reverse: inherited first, then always the tabs.
  if (!TabsMouseDown(Message)) InheritedMessage(StaticClass(), Message);
}

void TkxDockPanel::WMLButtonUp(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  TabsMouseUp(Message);
}

void TkxDockPanel::WMLButtonDblClk(TMessage& Message) {
  if (!TabsMouseDblClick(Message)) InheritedMessage(StaticClass(), Message);
}

void TkxDockPanel::WMMouseMove(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  TabsMouseMove(Message);
}

// --- zones -----------------------------------------------------------------------------------------

TgxTabPosition TkxDockPanelClientZone::GetTabPosition() {
  TkxDockPanel* P = Panel();
  // A panel without its own tab has no position to follow, so the drop outline uses the bottom.
  return P->ShowSingleTab() ? P->TabsProperties()->TabPosition() : tpBottom;
}

TRect TkxDockPanelClientZone::GetTabRect(TkxCustomDockControl*) {
  return Panel()->TabRect();
}

TRect TkxDockPanelClientZone::GetTabsRect() {
  return Panel()->TabsRect();
}

bool TkxDockPanelCaptionClientZone::IsZonePoint(const TPoint& pt) {
  // Only the hit test differs from the client zone; pt is in screen coordinates and is converted
  // first.
  return FOwner->IsCaptionPoint(FOwner->ScreenToClient(pt));
}

// --- unit ------------------------------------------------------------------------------------------

void kxDockPanelUnitInitialize() {
  // Form streaming finds the class by name, so it must be registered before a form holding a panel
  // is read.
  RegisterClasses({TkxDockPanel::StaticClass()});
}

void kxDockPanelUnitFinalize() {}
