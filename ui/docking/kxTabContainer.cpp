/*
 * Draws a strip of tabs in the window frame of a dock control and uses it to switch between the
 * children of a tab container. The tab host holds three linked objects: properties with the tab
 * list, a view info that lays out and paints, and a controller for the mouse. A mouse message goes
 * from the container through the host to the controller; a changed tab index comes back as a
 * property event and activates the matching child. In the other direction, the child list is the
 * master copy and the tabs are rebuilt from it. BeginUpdate and EndUpdate on the controller keep
 * these two directions from triggering each other.
 */
#include "ui/docking/kxTabContainer.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/pagecontrol/gxPCPainters.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// The casts to short keep the sign of both halves. The tabs lie outside the client area and the
// mouse may be captured, so negative values are normal: a low word of 0xFFFB must read as -5, not
// 65531.
TPoint MessagePoint(const TMessage& Message) {
  return TPoint(static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam)));
}

} // namespace

// --- properties ------------------------------------------------------------------------------------

void TkxDockingTabControlProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  // Set after the inherited Create, so that bottom wins over whatever position the base class
  // starts with.
  SetTabPosition(tpBottom);
}

// Both names are read but not written: there is no writer and the has-data flag is false. Forms
// stored with these properties still load, and saving them again drops the two entries.
void TkxDockingTabControlProperties::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  Filer->DefineProperty(
      u"TabsPosition", [this](TReader* R) { ReadOldTabsPosition(R); }, nullptr, false);
  Filer->DefineProperty(
      u"TabsScroll", [this](TReader* R) { ReadOldTabsScroll(R); }, nullptr, false);
}

void TkxDockingTabControlProperties::ReadOldTabsPosition(TReader* Reader) {
  // Any identifier other than tctpTop, compared without regard to case, gives bottom tabs.
  SetTabPosition(SameText(Reader->ReadIdent(), u"tctpTop") ? tpTop : tpBottom);
}

void TkxDockingTabControlProperties::ReadOldTabsScroll(TReader* Reader) {
  SetTabsScroll(Reader->ReadBoolean());
}

TgxPCCustomButtons* TkxDockingTabControlProperties::CreateCustomButtons() {
  return New<TkxDockingTabControlCustomButtons>(static_cast<TPersistent*>(this));
}

void TkxDockingTabControlButton::Assign(TPersistent* Source) {
  // The two handlers are copied only when the source is a page control button. Any other source
  // leaves them as they are and goes straight to the inherited Assign.
  if (auto* S = dynamic_cast<TgxPCButton*>(Source)) {
    OnCanShow = S->OnCanShow;
    OnClick = S->OnClick;
  }
  Inherited::Assign(Source);
}

TgxPCButtons* TkxDockingTabControlCustomButtons::CreateButtons() {
  // The item class passed here makes the collection create buttons whose Assign also copies the
  // event handlers.
  return New<TgxPCButtons>(static_cast<TPersistent*>(this), TkxDockingTabControlButton::StaticClass());
}

// --- view info -------------------------------------------------------------------------------------

void TkxDockingTabControlViewInfo::Destroy() {
  // The painter was built with this object as its argument, so it goes before the base part is
  // torn down.
  FreeAndNil(FPainter);
  Inherited::Destroy();
}

TkxCustomDockControl* TkxDockingTabControlViewInfo::GetOwner() {
  return kxDockAs<TkxCustomDockControl>(Owner());
}

// The tab control's bounds are given in window coordinates, and its own points count from their
// top left corner. With bounds starting at (4, 20), tab point (10, 5) is window point (14, 25);
// WindowToClient does the reverse.
TPoint TkxDockingTabControlViewInfo::ClientToWindow(const TPoint& pt) {
  const TRect B = IControl()->GetBoundsRect();
  return TPoint(pt.X + B.Left, pt.Y + B.Top);
}

TPoint TkxDockingTabControlViewInfo::WindowToClient(const TPoint& pt) {
  const TRect B = IControl()->GetBoundsRect();
  return TPoint(pt.X - B.Left, pt.Y - B.Top);
}

TRect TkxDockingTabControlViewInfo::ClientToWindowRect(const TRect& R) {
  const TRect B = IControl()->GetBoundsRect();
  return gxRectOffset(R, B.Left, B.Top);
}

TRect TkxDockingTabControlViewInfo::GetPageClientBounds() {
  return ClientToWindowRect(GetPageClientRect());
}

TRect TkxDockingTabControlViewInfo::GetTabsAreaBounds() {
  return ClientToWindowRect(GetTabsAreaRect());
}

// A missing or hidden tab gives an empty rectangle, so callers can walk all tab indexes without
// checking visibility first.
TRect TkxDockingTabControlViewInfo::GetTabBounds(Integer AIndex) {
  TgxTab* T = Tabs()->Tabs(AIndex);
  return T && T->RealVisible() ? ClientToWindowRect(T->VisibleRect()) : TRect();
}

// During a layout the class pinned by CalculateWithOnePainter is returned; at other times the
// choice is made anew on each call, so a changed style is picked up.
TClass TkxDockingTabControlViewInfo::GetPainterClass() {
  return FLayoutPainterClass ? FLayoutPainterClass : ChoosePainterClass();
}

// The dock painter has first say for the current style. The inherited class is used when it offers
// none, or when the owner is absent or being destroyed and its painter should not be asked.
TClass TkxDockingTabControlViewInfo::ChoosePainterClass() {
  TkxCustomDockControl* C = GetOwner();
  if (C && !C->IsDestroying())
    if (TClass AClass = C->Painter()->GetTabsPainter(Properties()->Style())) return AClass;
  return Inherited::GetPainterClass();
}

// Pins one painter class for the whole calculation. GetPainter frees its painter when the class
// differs, so a choice that changed halfway would destroy the painter the layout is working with.
void TkxDockingTabControlViewInfo::CalculateWithOnePainter() {
  // The earlier value is saved rather than assumed null, so a nested call gives the outer
  // calculation its own class back.
  const TClass AOuter = FLayoutPainterClass;
  FLayoutPainterClass = ChoosePainterClass();
  auto Restore = Finally([this, AOuter] { FLayoutPainterClass = AOuter; });
  Calculate();
}

// The painter is cached and replaced when the wanted class changes. A returned pointer therefore
// holds only until a later call finds another class; with no class at all the result is null.
TgxPCCustomPainter* TkxDockingTabControlViewInfo::GetPainter() {
  const TClass AClass = GetPainterClass();
  if (FPainter && FPainter->ClassType() != AClass) FreeAndNil(FPainter);
  if (!FPainter && AClass) FPainter = NewOf<TgxPCCustomPainter>(AClass, this);
  return FPainter;
}

void TkxDockingTabControlViewInfo::Draw(TgxCanvas* ACanvas) {
  TgxPCCustomPainter* P = GetPainter();
  if (!P) return;
  const TRect B = IControl()->GetBoundsRect();
  const TPoint AOrigin = ACanvas->WindowOrg();
  // Moves the origin so that the painter can work in tab coordinates on a canvas of the whole
  // window. From origin (0, 0) and bounds at (4, 20) the new origin is (-4, -20), which puts the
  // painter's (0, 0) at window point (4, 20).
  ACanvas->SetWindowOrg(TPoint(AOrigin.X - B.Left, AOrigin.Y - B.Top));
  auto Restore = Finally([&] { ACanvas->SetWindowOrg(AOrigin); });
  P->Paint(ACanvas);
}

// --- controller ------------------------------------------------------------------------------------

void TkxDockingTabControlController::Create(TObject* AOwner) {
  Inherited::Create(AOwner);
  // The properties are reached through the host, so they must exist before the controller is
  // created. CreateTabs keeps that order.
  TkxDockingTabControlProperties* P = GetProperties();
  P->OnChange = [this](TObject* S) { DoTabIndexChanged(S); };
  P->OnChanged = [this](TObject*, TgxCustomTabControlPropertiesChangedType) { DoChanged(); };
  P->OnClose = [this](TObject* S, Integer AIndex) { DoTabClose(S, AIndex); };
  P->OnStyleChanged = [this](TObject*) { DoStyleChanged(); };
}

TkxCustomDockControl* TkxDockingTabControlController::GetOwner() {
  return kxDockAs<TkxCustomDockControl>(Owner());
}

TkxDockingTabControlProperties* TkxDockingTabControlController::GetProperties() {
  return static_cast<TkxDockingTabControlProperties*>(IControl()->GetProperties());
}

TgxTabs* TkxDockingTabControlController::GetTabs() {
  return GetProperties()->Tabs();
}

TkxDockingTabControlViewInfo* TkxDockingTabControlController::GetViewInfo() {
  return static_cast<TkxDockingTabControlViewInfo*>(IControl()->GetViewInfo());
}

bool TkxDockingTabControlController::IsDockable(TkxCustomDockControl* AControl) {
  return AControl && AControl->Dockable();
}

// GetDockControl checks the index, so a close event for an index outside the list does nothing.
void TkxDockingTabControlController::DoTabClose(TObject*, Integer AIndex) {
  if (TkxCustomDockControl* C = GetDockControl(AIndex)) C->Close();
}

void TkxDockingTabControlController::DoUndock(const TPoint&, TkxCustomDockControl* AControl) {
  AControl->MakeFloating();
}

void TkxDockingTabControlController::DoChanged() {
  // Changes made inside an update bracket are not passed on one by one; whoever opened the bracket
  // asks for the new frame, as RefreshTabsList does once at its end.
  if (!IsUpdating()) GetOwner()->NCChanged(false);
}

void TkxDockingTabControlController::DoStyleChanged() {
  GetOwner()->NCChanged(false);
}

void TkxDockingTabControlController::RefreshTabInfo(TgxTab* ATab, TkxCustomDockControl* AControl) {
  ATab->SetCaption(AControl->Caption());
  ATab->SetImageIndex(AControl->ImageIndex());
}

// The dock control itself is stored as the tab's object, and later lookups find a tab by comparing
// that pointer. Hidden children get a tab too, just an invisible one, so tab indexes stay in step
// with child indexes.
void TkxDockingTabControlController::AddTab(TkxCustomDockControl* AControl, bool AVisible) {
  TgxTabs* T = GetTabs();
  const Integer I = T->AddObject(AControl->Caption(), AControl);
  TgxTab* ATab = T->Tabs(I);
  RefreshTabInfo(ATab, AControl);
  ATab->SetVisible(AVisible);
}

void TkxDockingTabControlController::TabInfoChanged(TkxCustomDockControl* AControl) {
  TgxTabs* T = GetTabs();
  for (Integer I = 0; I < T->Count(); ++I)
    if (T->Objects(I) == AControl) RefreshTabInfo(T->Tabs(I), AControl);
}

void TkxDockingTabControlController::RefreshImageList() {
  // This runs in the middle of a frame calculation. While the bracket is open, DoChanged and
  // RequestLayout do nothing, so setting the images does not ask for another calculation from
  // inside this one.
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  GetProperties()->SetImages(GetOwner()->Images());
}

void TkxDockingTabControlController::TabDown(Integer ATabVisibleIndex, TShiftState AShift) {
  Inherited::TabDown(ATabVisibleIndex, AShift);
  // Capture keeps the mouse moves coming after the pointer leaves the control, which DoMouseMove
  // needs to notice a drag. A negative index means that no tab was pressed.
  if (ATabVisibleIndex >= 0) SetCaptureControl(GetOwner());
}

void TkxDockingTabControlController::TabUp(Integer ATabVisibleIndex, TShiftState AShift) {
  Inherited::TabUp(ATabVisibleIndex, AShift);
  // The capture may already have been given up when a drag began, or taken by another control, so
  // it is released only if the owner still holds it.
  if (GetCaptureControl() == GetOwner()) SetCaptureControl(nullptr);
}

// Takes a point in the dock control's client coordinates, goes through window coordinates and ends
// in those of the tab control. The detour is needed because the strip lies in the frame, outside
// the client area.
TPoint TkxDockingTabControlController::GetMappedToTabsPoint(const TPoint& pt) {
  return GetViewInfo()->WindowToClient(GetOwner()->ClientToWindow(pt));
}

TPoint TkxDockingTabControlController::GetClientToScreen(const TPoint& P) {
  const TPoint W = GetViewInfo()->ClientToWindow(P);
  return GetOwner()->WindowToScreen(W);
}

TPoint TkxDockingTabControlController::GetScreenToClient(const TPoint& P) {
  return GetViewInfo()->WindowToClient(GetOwner()->ScreenToWindow(P));
}

Integer TkxDockingTabControlController::GetVisibleTabIndexAtPoint(const TPoint& pt) {
  const TPoint P = GetMappedToTabsPoint(pt);
  return GetViewInfo()->VisibleIndexOfTabAt(P.X, P.Y);
}

// Turns a position among the visible tabs into an index among all tabs, or -1 off the tabs. With
// tabs A, B and C and B hidden, a point on C has visible index 1 but gives 2.
Integer TkxDockingTabControlController::GetTabIndexAtPoint(const TPoint& pt) {
  const Integer V = GetVisibleTabIndexAtPoint(pt);
  if (V < 0) return -1;
  TgxTab* T = GetTabs()->VisibleTabs(V);
  return T ? T->Index() : -1;
}

TkxCustomDockControl* TkxDockingTabControlController::GetDockControl(Integer AIndex) {
  TgxTabs* T = GetTabs();
  if (AIndex < 0 || AIndex >= T->Count()) return nullptr;
  return kxDockAs<TkxCustomDockControl>(T->Objects(AIndex));
}

// Expects an index among the visible tabs, such as FMouseDownTabVisibleIndex. Use GetDockControl
// for an index among all tabs; the two differ as soon as a tab is hidden.
TkxCustomDockControl* TkxDockingTabControlController::GetVisibleDockControl(Integer AVisibleIndex) {
  TgxTabs* T = GetTabs();
  if (AVisibleIndex < 0 || AVisibleIndex >= T->VisibleTabsCount()) return nullptr;
  return kxDockAs<TkxCustomDockControl>(T->VisibleTabs(AVisibleIndex)->Data());
}

namespace {

TMouseButton MessageButton(UINT AMsg) {
  if (AMsg == WM_RBUTTONDOWN || AMsg == WM_RBUTTONUP) return mbRight;
  if (AMsg == WM_MBUTTONDOWN || AMsg == WM_MBUTTONUP) return mbMiddle;
  // Every message other than the right and middle ones counts as the left button.
  return mbLeft;
}

} // namespace

void TkxDockingTabControlController::DoMouseDown(TMessage& Message) {
  // SetActiveChild asks whether a mouse event is in progress to decide if the chosen child also
  // becomes the active dock control, so the bracket must surround the whole MouseDown call.
  BeginProcessMouseEvent();
  auto End = Finally([this] { EndProcessMouseEvent(); });
  // Kept in the dock control's client coordinates, not in tab coordinates, because DoMouseMove
  // compares it with later client points and converts it to the screen.
  FMouseDownPoint = MessagePoint(Message);
  const TPoint P = GetMappedToTabsPoint(FMouseDownPoint);
  MouseDown(MessageButton(Message.Msg), KeysToShiftState(static_cast<Word>(Message.WParam)), P.X, P.Y);
  Message.Result = 0;
}

void TkxDockingTabControlController::DoMouseUp(TMessage& Message) {
  BeginProcessMouseEvent();
  auto End = Finally([this] { EndProcessMouseEvent(); });
  const TPoint P = GetMappedToTabsPoint(MessagePoint(Message));
  MouseUp(MessageButton(Message.Msg), KeysToShiftState(static_cast<Word>(Message.WParam)), P.X, P.Y);
  Message.Result = 0;
}

void TkxDockingTabControlController::DoMouseMove(TMessage& Message) {
  TkxCustomDockControl* O = GetOwner();
  // A floating control goes by its float form and a docked one by its parent form. Moves over an
  // inactive form are ignored, except at design time.
  const bool AFormActive = O->FloatForm() ? O->FloatFormActive() : O->ParentFormActive();
  if (!AFormActive && !O->IsDesigning()) return;
  const TPoint AClient = MessagePoint(Message);
  const TPoint P = GetMappedToTabsPoint(AClient);
  MouseMove(KeysToShiftState(static_cast<Word>(Message.WParam)), P.X, P.Y);
  Message.Result = 0;
  if (FMouseDownTabVisibleIndex < 0) return;
  // At design time a drag needs more than 3 pixels on one axis: from (10, 10), a move to (13, 12)
  // is not enough but (14, 10) is. At run time the pointer must leave the pressed tab. The test
  // for a changed point stops a drag from starting when the tabs shift under a resting mouse.
  bool AStart;
  if (O->IsDesigning())
    AStart = std::max(std::abs(AClient.X - FMouseDownPoint.X), std::abs(AClient.Y - FMouseDownPoint.Y)) > 3;
  else
    AStart = AClient != FMouseDownPoint && GetVisibleTabIndexAtPoint(AClient) != FMouseDownTabVisibleIndex;
  if (!AStart) return;
  // The control is looked up before the index is cleared. Clearing it before StartDocking keeps
  // further moves from starting the same drag again.
  TkxCustomDockControl* C = GetVisibleDockControl(FMouseDownTabVisibleIndex);
  FMouseDownTabVisibleIndex = -1;
  if (GetCaptureControl() == O) SetCaptureControl(nullptr);
  // The drag starts from the point where the button went down, not from the current one, so the
  // distance already moved is not lost.
  if (C) C->StartDocking(O->ClientToScreen(FMouseDownPoint));
}

void TkxDockingTabControlController::DoMouseDblClick(TMessage& Message) {
  TkxCustomDockControl* O = GetOwner();
  // Undocking by double click needs its option and is skipped at design time and for an
  // auto-hidden control. Message.Result is then left as it was.
  if (!O->ControllerOptions().Contains(doDblClickDocking) || O->IsDesigning() || O->AutoHide()) return;
  const TPoint AClient = MessagePoint(Message);
  TkxCustomDockControl* C = GetDockControl(GetTabIndexAtPoint(AClient));
  if (!IsDockable(C)) return;
  const TPoint AScreen = O->ClientToScreen(AClient);
  // The start and end events are raised around the undocking as for a drag, but without a target:
  // the end event receives null.
  if (O->OnStartDocking) O->OnStartDocking(O, AScreen.X, AScreen.Y);
  DoUndock(AScreen, C);
  if (O->OnEndDocking) O->OnEndDocking(O, nullptr, AScreen.X, AScreen.Y);
  Message.Result = 0;
}

// --- tab container controller ----------------------------------------------------------------------

TkxTabContainerDockSite* TkxTabContainerDockSiteTabControlController::GetTabContainer() {
  return kxDockAs<TkxTabContainerDockSite>(Owner());
}

TkxCustomDockControl* TkxTabContainerDockSiteTabControlController::GetActiveChild() {
  return GetTabContainer()->ActiveChild();
}

void TkxTabContainerDockSiteTabControlController::DoTabIndexChanged(TObject*) {
  // The list being rebuilt moves the selection by itself: the active child decides it afterwards.
  if (IsUpdating()) return;
  // With no tab selected the index is -1, GetDockControl gives null and the active child stays as
  // it is.
  const Integer I = GetProperties()->TabIndex();
  if (TkxCustomDockControl* C = GetDockControl(I)) SetActiveChild(C);
}

void TkxTabContainerDockSiteTabControlController::SetActiveChild(TkxCustomDockControl* AControl) {
  TkxTabContainerDockSite* T = GetTabContainer();
  if (T->ActiveChild() == AControl) return;
  T->ActivateChild(AControl);
  // Activation need not succeed, so the active child is checked again. The controller's active
  // dock control follows only when the change came from the mouse; a change made by code leaves it
  // alone.
  if (T->ActiveChild() == AControl && IsProcessingMouseEvent())
    T->Controller()->SetActiveDockControl(AControl);
}

void TkxTabContainerDockSiteTabControlController::UpdateActiveTabIndex() {
  TgxTabs* T = GetTabs();
  // Stays -1, which means no selection, when there is no active child or it has no tab yet.
  Integer AIndex = -1;
  if (TkxCustomDockControl* A = GetActiveChild())
    for (Integer I = 0; I < T->Count(); ++I)
      if (T->Objects(I) == A) AIndex = I;
  // Without the bracket, setting the index would come back through DoTabIndexChanged and try to
  // activate a child again.
  BeginUpdate();
  auto End = Finally([this] { EndUpdate(); });
  GetProperties()->SetTabIndex(AIndex);
}

// --- tab host --------------------------------------------------------------------------------------

void TkxDockTabHost::CreateTabs(TClass APropertiesClass, TClass AControllerClass,
                                TPersistent* APropertiesOwner, TObject* ALayoutOwner) {
  // The order matters: the controller's Create already hooks its handlers into the properties.
  FProperties = NewOf<TkxDockingTabControlProperties>(APropertiesClass, APropertiesOwner);
  FController = NewOf<TkxDockingTabControlController>(AControllerClass, ALayoutOwner);
  FViewInfo = New<TkxDockingTabControlViewInfo>(ALayoutOwner);
}

void TkxDockTabHost::DestroyTabs() {
  FreeAndNil(FViewInfo);
  FreeAndNil(FController);
  FreeAndNil(FProperties);
}

TgxCanvas* TkxDockTabHost::GetCanvas() {
  // The host has no canvas of its own to lend; PaintTabs receives one for each painting.
  return nullptr;
}

TColor TkxDockTabHost::GetColor() {
  return FControl->Color();
}

TFont* TkxDockTabHost::GetFont() {
  return FControl->Font();
}

TgxLookAndFeel* TkxDockTabHost::GetLookAndFeel() {
  return FControl->Controller()->LookAndFeel(FControl->ParentForm());
}

void TkxDockTabHost::InvalidateRect(const TRect&, bool) {
  // The rectangle is ignored and the whole window is marked, frame included. The tabs are painted
  // in the frame, so invalidating the client area alone would not redraw them.
  if (FControl->HandleAllocated()) gxRedrawWindow(FControl->Handle(), 0x401u); // RDW_INVALIDATE | RDW_FRAME
}

bool TkxDockTabHost::IsEnabled() {
  return FControl->Enabled();
}

bool TkxDockTabHost::IsFocused() {
  return FControl->Focused();
}

void TkxDockTabHost::RequestLayout() {
  // The controller is still null while the properties are being created and again after
  // DestroyTabs. Requests made during an update are dropped.
  if (FController && !FController->IsUpdating()) FControl->NCChanged(true);
}

// ARect comes in as the space available to the tab control and, if tabs are shown, goes out as
// what is left for the page. The layout is calculated even without tabs, but ARect then stays
// unchanged.
void TkxDockTabHost::CalculateTabs(TRect& ARect, bool AHasTabs) {
  FSuggestedBounds = ARect;
  if (!FViewInfo) return;
  // The images are brought up to date first, so that the tabs are laid out with the current list.
  FController->RefreshImageList();
  FViewInfo->CalculateWithOnePainter();
  if (AHasTabs) ARect = FViewInfo->GetPageClientBounds();
}

void TkxDockTabHost::PaintTabs(TgxCanvas* ACanvas) {
  if (FViewInfo) FViewInfo->Draw(ACanvas);
}

namespace {

// Whether a message's client point lies on the control's tab strip (and not on a resize zone).
bool OnTabs(TkxCustomDockControl* C, TkxDockingTabControlViewInfo* V, const TMessage& Message) {
  if (!C->HasTabs()) return false;
  const TPoint P = MessagePoint(Message);
  // The strip is compared in window coordinates, while the resize zone is looked up with a screen
  // point. A resize zone wins where the two overlap.
  return V->GetTabsAreaBounds().Contains(C->ClientToWindow(P)) &&
         !C->GetResizeZoneAtPos(C->ClientToScreen(P));
}

} // namespace

// Returns true when the strip has taken the message, and the caller then skips its inherited
// handling. The dock control is activated before the press is passed on to the tabs.
bool TkxDockTabHost::TabsMouseDown(TMessage& Message) {
  if (!OnTabs(FControl, FViewInfo, Message)) return false;
  if (!FControl->Active() && FControl->CanActive()) FControl->Activate();
  FController->DoMouseDown(Message);
  return true;
}

bool TkxDockTabHost::TabsMouseDblClick(TMessage& Message) {
  if (!OnTabs(FControl, FViewInfo, Message)) return false;
  FController->DoMouseDblClick(Message);
  return true;
}

void TkxDockTabHost::TabsMouseUp(TMessage& Message) {
  // A release is also passed on when the pointer has left the strip but the press began on a tab.
  // Otherwise the pressed state and the mouse capture would stay behind.
  if ((FControl->HasTabs() && FController->MouseDownTabVisibleIndex() >= 0) ||
      OnTabs(FControl, FViewInfo, Message))
    FController->DoMouseUp(Message);
}

void TkxDockTabHost::TabsMouseMove(TMessage& Message) {
  TkxDockingController* C = FControl->Controller();
  // While this control is itself being dragged or resized, moves belong to that operation and not
  // to the tabs.
  if (FControl->HasTabs() && C->DockingDockControl() != FControl && C->ResizingDockControl() != FControl)
    FController->DoMouseMove(Message);
}

// --- tab container ---------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TkxTabContainerDockSite)
KX_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
KX_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
KX_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk)
KX_MESSAGE(WM_MBUTTONDOWN, WMMButtonDown)
KX_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
KX_END_MESSAGE_MAP(TkxTabContainerDockSite)

void TkxTabContainerDockSite::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  CreateTabs(TkxTabContainerDockSiteTabControlProperties::StaticClass(),
             TkxTabContainerDockSiteTabControlController::StaticClass(), static_cast<TPersistent*>(this),
             static_cast<TObject*>(this));
}

void TkxTabContainerDockSite::Destroy() {
  // The tabs go before the base part. Their pointers are null from here on, which the FController
  // checks in the overrides rely on if the inherited teardown still calls them.
  DestroyTabs();
  Inherited::Destroy();
}

void TkxTabContainerDockSite::Assign(TPersistent* Source) {
  if (auto* T = kxDockAs<TkxTabContainerDockSite>(Source)) FProperties->Assign(T->TabsProperties());
  Inherited::Assign(Source);
}

TkxTabContainerDockSiteTabControlController* TkxTabContainerDockSite::TabsController() const {
  return static_cast<TkxTabContainerDockSiteTabControlController*>(FController);
}

TkxTabContainerDockSiteTabControlProperties* TkxTabContainerDockSite::TabsProperties() const {
  return static_cast<TkxTabContainerDockSiteTabControlProperties*>(FProperties);
}

void TkxTabContainerDockSite::SetTabsProperties(TkxTabContainerDockSiteTabControlProperties* Value) {
  FProperties->Assign(Value);
}

// Rebuilds the tabs from scratch in child order, so tab index and child index agree afterwards.
// The active tab is chosen inside the same update, after the last tab has been added.
void TkxTabContainerDockSite::RefreshTabsList() {
  if (!FController) return;
  FController->BeginUpdate();
  {
    auto End = Finally([this] { FController->EndUpdate(); });
    FProperties->Tabs()->Clear();
    for (Integer I = 0; I < ChildCount(); ++I)
      FController->AddTab(Children(I), IsValidChild(Children(I)));
    TabsController()->UpdateActiveTabIndex();
  }
  // Placed outside the inner block on purpose: the update has ended by now, and one frame change
  // covers the whole rebuild.
  NCChanged(false);
}

void TkxTabContainerDockSite::ActivateChild(TkxCustomDockControl* AControl) {
  SetActiveChild(AControl);
}

void TkxTabContainerDockSite::ChildChanged(TkxCustomDockControl* AChild) {
  // Updates caption and image of the existing tab; the list is not rebuilt.
  if (FController) FController->TabInfoChanged(AChild);
  Inherited::ChildChanged(AChild);
}

void TkxTabContainerDockSite::DoActiveChildChanged(TkxCustomDockControl* APrevActiveChild) {
  Inherited::DoActiveChildChanged(APrevActiveChild);
  TCustomForm* F = ParentForm();
  // Notes whether the focus was inside the previous child before the z-order and the child states
  // change below. At the end the focus goes to the new active child, or to the container if there
  // is none.
  const bool AFocused =
      F && APrevActiveChild && F->ActiveControl() &&
      (F->ActiveControl() == APrevActiveChild || APrevActiveChild->ContainsControl(F->ActiveControl()));
  if (ActiveChild()) ActiveChild()->BringToFront();
  if (AutoHideControl() == this)
    if (TkxCustomDockControl* H = AutoHideHostSite()) H->InvalidateNC(true);
  if (FController) TabsController()->UpdateActiveTabIndex();
  InvalidateNC(true);
  for (Integer I = 0; I < ChildCount(); ++I)
    Children(I)->UpdateState();
  if (AFocused) {
    if (ActiveChild())
      ActiveChild()->DoActivate();
    else
      F->SetActiveControl(this);
  }
}

void TkxTabContainerDockSite::UpdateActiveTab() {
  if (ActiveChild()) Controller()->SetActiveDockControl(ActiveChild());
}

void TkxTabContainerDockSite::ValidateActiveChild() {
  // While a removed active child is being taken out, its index decides afterwards.
  if (FRemovingActiveChild) return;
  // An index of -1 makes the search begin at the first valid child.
  ValidateActiveChildAt(ActiveChild() ? ActiveChild()->DockIndex() : -1);
}

// Finds a successor near AIndex when the active child is no longer valid. A container of this site
// that now holds the old child comes first, then the child at AIndex, the next valid one and the
// previous one. If B is removed from A, B, C at index 1, position 1 now holds C, which is taken.
// If C is removed at index 2, only two children remain and the search falls back towards B.
void TkxTabContainerDockSite::ValidateActiveChildAt(Integer AIndex) {
  TkxCustomDockControl* A = ActiveChild();
  if (A && IsValidChild(A)) return;
  TkxCustomDockControl* ANew = nullptr;
  if (A && A->Container() && A->Container() != this && IsValidChild(A->Container()))
    ANew = A->Container();
  else if (AIndex < 0)
    ANew = GetFirstValidChild();
  else if (AIndex < ChildCount() && IsValidChild(Children(AIndex)))
    ANew = Children(AIndex);
  else if (TkxCustomDockControl* N = GetNextValidChild(AIndex))
    ANew = N;
  else
    ANew = GetPrevValidChild(AIndex);
  // The stale child is forgotten first, so that a child that is no longer valid is never kept.
  if (ANew != A) {
    if (A && !IsValidChild(A)) FActiveChild = nullptr;
    SetActiveChild(ANew);
  }
}

// Counts hidden tabs too; TabsRects gives an empty rectangle for those.
Integer TkxTabContainerDockSite::TabRectCount() {
  return FProperties->Tabs()->Count();
}

TRect TkxTabContainerDockSite::TabsRects(Integer AIndex) {
  return FViewInfo->GetTabBounds(AIndex);
}

TRect TkxTabContainerDockSite::TabsRect() {
  return FViewInfo->GetTabsAreaBounds();
}

void TkxTabContainerDockSite::CalculateNC(TRect& ARect) {
  Inherited::CalculateNC(ARect);
  // The inherited step takes its share of the rectangle first, and the tabs are laid out in what
  // remains.
  CalculateTabs(ARect, HasTabs());
}

void TkxTabContainerDockSite::NCPaint(TgxCanvas* ACanvas) {
  Inherited::NCPaint(ACanvas);
  if (HasTabs()) PaintTabs(ACanvas);
}

bool TkxTabContainerDockSite::HasTabs() {
  // A single valid child needs no strip, so the tabs appear from the second one on. An auto-hidden
  // container shows none here.
  return !AutoHide() && ValidChildCount() > 1;
}

bool TkxTabContainerDockSite::HasBorder() {
  return !FloatDockSite() && (ValidChildCount() > 1 || AutoHide());
}

bool TkxTabContainerDockSite::HasCaption() {
  // Depends on HasBorder, so a container with one valid child that is not auto-hidden has no
  // caption, and neither has a floating one.
  return ControllerOptions().Contains(doTabContainerHasCaption) && ShowCaption() && HasBorder();
}

bool TkxTabContainerDockSite::IsCaptionActive() {
  if (Inherited::IsCaptionActive()) return true;
  TkxCustomDockControl* A = Controller()->ActiveDockControl();
  // The caption also counts as active when the active dock control is a direct child of this
  // container and the application is active.
  return A && A->ParentDockControl() == this && Controller()->ApplicationActive();
}

bool TkxTabContainerDockSite::CanMaximize() {
  TkxSideContainerDockSite* S = SideContainer();
  // Maximizing takes room from neighbours, so it needs a side container with at least one other
  // valid child.
  return !AutoHide() && S && S->ValidChildCount() > 1;
}

bool TkxTabContainerDockSite::CanAutoHide() {
  // While loading the answer is yes without looking at the host site or the parent.
  if (IsLoading()) return true;
  if (!AutoHideHostSite()) return false;
  TkxCustomDockControl* A = ParentDockControl() ? ParentDockControl()->AutoHideControl() : nullptr;
  // The parent keeps one auto-hide control at a time: the place must be free or already held by
  // this container.
  return !A || A == this;
}

bool TkxTabContainerDockSite::CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType) {
  const TkxDockingOptions O = ControllerOptions();
  const bool ASide = AType == dtLeft || AType == dtTop || AType == dtRight || AType == dtBottom;
  // The checks below can only widen this first answer. The inherited test still has to agree at
  // the end.
  bool AAllowed = CanContainerDockHost(AType);
  if (TkxSideContainerDockSite* S = SideContainer(); S && S == ParentDockControl()) {
    AAllowed = AAllowed || S->CanContainerDockHost(AType);
    if (O.Contains(doSideContainerCanInSideContainer)) AAllowed = AAllowed || ASide;
  } else if (O.Contains(doTabContainerCanInSideContainer))
    // A side container made of this one takes its place in its parent: an undocked container has none.
    AAllowed = AAllowed || (ASide && ParentDockControl());
  return AAllowed && Inherited::CanDockHost(AControl, AType);
}

void TkxTabContainerDockSite::CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType,
                                           Integer AIndex) {
  // Tries the nearest place first: inside this container, then in the surrounding container next
  // to this one, and last in a new side container built around it. A dtClient request that neither
  // container accepts does nothing.
  if (CanContainerDockHost(AType))
    Inherited::CreateLayout(AControl, AType, AIndex);
  else if (TkxContainerDockSite* C = Container(); C && C->CanContainerDockHost(AType))
    CreateContainerLayout(C, AControl, AType, DockIndex());
  else if (AType != dtClient)
    CreateSideContainerLayout(AControl, AType, AIndex);
}

void TkxTabContainerDockSite::DestroyLayout(TkxCustomDockControl* AControl) {
  // The index has to be read before the inherited call takes the child out. It then marks the gap
  // from which ValidateActiveChildAt picks the successor.
  const Integer AIndex = ActiveChild() ? ActiveChild()->DockIndex() : -1;
  const bool AWasActive = AControl == ActiveChild();
  {
    FRemovingActiveChild = AWasActive;
    auto Reset = Finally([this] { FRemovingActiveChild = false; });
    Inherited::DestroyLayout(AControl);
  }
  // With one child or none left, no successor is chosen here.
  if (AWasActive && ChildCount() > 1) ValidateActiveChildAt(AIndex);
}

void TkxTabContainerDockSite::IncludeToDock(TkxCustomDockControl* AControl, TkxDockingType AType,
                                            Integer AIndex) {
  if (AControl->CanAcceptTabContainerItems(this) && ChildCount() > 0) {
    // Dissolves into the target: the children go over in their order, each after the one before.
    IncludeInternalState(dcisDestroying);
    Integer AInsertAt = AIndex;
    // The loop takes child 0 until none is left and relies on ExcludeFromDock shortening the list.
    // With AIndex 2, three children go to 2, 3 and 4; a negative index is passed on unchanged for
    // each of them.
    while (ChildCount() > 0) {
      TkxCustomDockControl* AChild = Children(0);
      AChild->ExcludeFromDock();
      AChild->IncludeToDock(AControl, AType, AInsertAt);
      if (AInsertAt >= 0) ++AInsertAt;
    }
    DoDestroy();
    // The emptied container must not be docked itself, so the inherited call is skipped.
    return;
  }
  Inherited::IncludeToDock(AControl, AType, AIndex);
}

void TkxTabContainerDockSite::UpdateLayout() {
  Inherited::UpdateLayout();
  if (ActiveChild()) ActiveChild()->BringToFront();
  // The children may have been added, removed or moved, so the tabs are rebuilt after the
  // inherited layout is complete.
  RefreshTabsList();
}

bool TkxTabContainerDockSite::CanAcceptSideContainerItems(TkxSideContainerDockSite*) {
  return !(ControllerOptions().Contains(doSideContainerCanInTabContainer) || IsLoading());
}

// Showing again applies to the whole container. Hiding does so only with the option set; otherwise
// just the active child is hidden.
void TkxTabContainerDockSite::ChangeAutoHide() {
  if (AutoHide())
    SetAutoHide(false);
  else if (ControllerOptions().Contains(doTabContainerCanAutoHide))
    Inherited::ChangeAutoHide();
  else if (ActiveChild())
    ActiveChild()->ChangeAutoHide();
}

void TkxTabContainerDockSite::UpdateCaption() {
  const String ACaption = ActiveChild() ? ActiveChild()->Caption() : String();
  // The comparison avoids setting an equal caption again, with the change notices that could
  // follow.
  if (Caption() != ACaption) SetCaption(ACaption);
  Inherited::UpdateCaption();
}

void TkxTabContainerDockSite::DoClose() {
  if (ControllerOptions().Contains(doTabContainerCanClose)) {
    // Closing can change the child list, so the visible children are copied first and the loop
    // runs over the copy.
    std::vector<TkxCustomDockControl*> AList;
    for (Integer I = 0; I < ChildCount(); ++I)
      if (Children(I)->Visible()) AList.push_back(Children(I));
    // Holds the layout back until every child is closed; it is then updated once, when the scope
    // ends.
    BeginUpdateLayout();
    auto End = Finally([this] { EndUpdateLayout(true); });
    for (TkxCustomDockControl* C : AList)
      C->DoClose();
  } else if (ActiveChild()) {
    ActiveChild()->DoClose();
    // After the active child has closed, its successor, if there is one, becomes the controller's
    // active dock control.
    UpdateActiveTab();
  }
  if (AutoHideControl() == this)
    if (TkxCustomDockControl* H = AutoHideHostSite()) H->InvalidateNC(true);
}

void TkxTabContainerDockSite::ChildVisibilityChanged(TkxCustomDockControl* AChild) {
  Inherited::ChildVisibilityChanged(AChild);
  // Done before the tabs are rebuilt, because RefreshTabsList selects the tab of the active child.
  // A hidden child is still in the list, so its own index serves as the starting point of the
  // search.
  if (AChild == ActiveChild() && !IsValidChild(AChild)) ValidateActiveChildAt(AChild->DockIndex());
  RefreshTabsList();
}

bool TkxTabContainerDockSite::CanResizeAtPos(const TPoint& pt) {
  if (!Inherited::CanResizeAtPos(pt)) return false;
  if (!HasTabs()) return true;
  // The point arrives in screen coordinates. A tab under it blocks resizing, while the empty part
  // of the strip does not.
  return FController->GetTabIndexAtPoint(ScreenToClient(pt)) < 0;
}

bool TkxTabContainerDockSite::GetDesignHitTest(const TPoint& pt, TShiftState Shift) {
  // Claims the strip at design time, so that the tabs react to the mouse in the designer.
  return Inherited::GetDesignHitTest(pt, Shift) || (HasTabs() && TabsRect().Contains(ClientToWindow(pt)));
}

void TkxTabContainerDockSite::Loaded() {
  Inherited::Loaded();
  // By now the children and their properties have been read, so the tabs can be built from final
  // values.
  RefreshTabsList();
}

void TkxTabContainerDockSite::MouseLeave() {
  Inherited::MouseLeave();
  if (FController) FController->MouseLeave();
}

void TkxTabContainerDockSite::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // These two names are accepted on the container itself as well and handed on to the tab
  // properties. They are read but not written.
  Filer->DefineProperty(
      u"TabsPosition", [this](TReader* R) { FProperties->ReadOldTabsPosition(R); }, nullptr, false);
  Filer->DefineProperty(
      u"TabsScroll", [this](TReader* R) { FProperties->ReadOldTabsScroll(R); }, nullptr, false);
}

void TkxTabContainerDockSite::WMLButtonDown(TMessage& Message) {
  if (!TabsMouseDown(Message)) InheritedMessage(StaticClass(), Message);
}

void TkxTabContainerDockSite::WMLButtonUp(TMessage& Message) {
  // For button up and mouse move the inherited handling comes first and always runs. For button
  // down and double click the tabs come first and may keep the message to themselves.
  InheritedMessage(StaticClass(), Message);
  TabsMouseUp(Message);
}

void TkxTabContainerDockSite::WMLButtonDblClk(TMessage& Message) {
  if (!TabsMouseDblClick(Message)) InheritedMessage(StaticClass(), Message);
}

void TkxTabContainerDockSite::WMMButtonDown(TMessage& Message) {
  if (!TabsMouseDown(Message)) InheritedMessage(StaticClass(), Message);
}

void TkxTabContainerDockSite::WMMouseMove(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  TabsMouseMove(Message);
}

// --- the tab-container layout of a dock control ----------------------------------------------------

TkxContainerDockSite* TkxCustomDockControl::GetTabContainer() {
  return kxDockAs<TkxTabContainerDockSite>(ParentDockControl());
}

void TkxCustomDockControl::CreateTabContainerLayout(TkxCustomDockControl* AControl, Integer AIndex) {
  // Place, parent and dock type are read before ExcludeFromDock, which takes this control out of
  // its parent. The control must be docked, because the parent is used without a check.
  const Integer ADockIndex = DockIndex();
  TkxCustomDockControl* AParent = ParentDockControl();
  const TkxDockingType AOwnType = DockType();
  TkxTabContainerDockSite* ASite = nullptr;
  AParent->BeginUpdateLayout();
  {
    auto EndParent = Finally([AParent] { AParent->EndUpdateLayout(true); });
    ExcludeFromDock();
    ASite = New<TkxTabContainerDockSite>(Owner());
    ASite->BeginUpdateLayout();
    auto EndSite = Finally([ASite] { ASite->EndUpdateLayout(true); });
    ASite->AdjustControlBounds(this);
    // The new site takes over the old place, then this control and AControl move into it. If this
    // control was child 1 of its parent, the site becomes child 1 and this control child 0 of the
    // site. The site's update ends before the parent's, as the guards run in reverse order.
    ASite->IncludeToDock(AParent, AOwnType, ADockIndex);
    IncludeToDock(ASite, dtClient, 0);
    AControl->IncludeToDock(ASite, dtClient, AIndex);
  }
  // Called after both updates have ended, so that event handlers see the finished layout.
  DoCreateTabContainerSite(ASite);
}

void TkxCustomDockControl::DoCreateTabContainerSite(TkxCustomDockControl* ASite) {
  // The properties are assigned before the event, so a handler can still change them.
  AssignTabContainerSiteProperies(ASite);
  if (OnCreateTabContainer) OnCreateTabContainer(this, ASite);
  Controller()->DoCreateSite(this, ASite, 4);
}
