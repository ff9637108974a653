/*
 * Makes a dock site float by giving it a window of its own and wiring the two both ways. The site
 * creates the form and becomes its child; the form reports caption presses, moves, activation and
 * closing to the site, which mostly hands them on to its single child. The site also keeps the
 * position and size, so they are known while there is no form. Joining and parting run inside a
 * layout lock, since SetParent otherwise raises. A caption press doesn't move the window: the form
 * captures the mouse, and the first real movement starts a docking drag.
 */
#include "ui/docking/kxFloatSite.h"

#include <algorithm>

#include "ui/docking/kxDockZones.h"
#include "ui/foundation/gxControls.h"

namespace {

// The point a mouse message was sent for (on the screen for a non-client message, in the client area
// otherwise): where the pointer was then, which the cursor position may have left already.
TPoint LParamPoint(const TMessage& Message) {
  // The casts to short keep the sign: a low word of 0xFFF6 is -10, a point left of the primary
  // monitor, and would otherwise read as 65526.
  return TPoint(static_cast<short>(Message.LParam & 0xFFFF),
                static_cast<short>((Message.LParam >> 16) & 0xFFFF));
}

} // namespace

// --- float site ------------------------------------------------------------------------------------

void TkxFloatDockSite::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  CreateFloatForm();
}

void TkxFloatDockSite::Destroy() {
  // The form goes first, while the site is still whole enough to be taken out of it.
  if (FRegistered) DestroyFloatForm();
  Inherited::Destroy();
}

bool TkxFloatDockSite::CanDestroy() {
  // Child() is null unless there is exactly one child, so a site with none or with several answers
  // true as well.
  return !Child() || Child()->IsDestroying();
}

String TkxFloatDockSite::DeletionRefusal() {
  return CanDestroy() ? String() : gxGetResourceString(&skxInvalidFloatSiteDeleting);
}

TClass TkxFloatDockSite::GetFloatFormClass() {
  return TkxFloatForm::StaticClass();
}

TkxCustomDockControl* TkxFloatDockSite::Child() {
  return ChildCount() == 1 ? Children(0) : nullptr;
}

void TkxFloatDockSite::CreateFloatForm() {
  // The lock is what lets SetParent accept the form when InsertDockSite calls it. The guard lifts
  // it on every way out.
  BeginUpdateLayout();
  auto End = Finally([this] { EndUpdateLayout(false); });
  // Read before the site gets its new parent, so the form takes the size the site had on entry,
  // whatever the parenting does to its bounds.
  const Integer AWidth = OriginalWidth(), AHeight = OriginalHeight();
  // An existing form is reused, which lets Loaded call this again after Create. At design time the
  // form has no owner.
  if (!FFloatForm) FFloatForm = NewOf<TCustomForm>(GetFloatFormClass(), IsDesigning() ? nullptr : Owner());
  // A form of another class is kept, but the site is not put into it and it is not placed or
  // sized.
  if (auto* F = kxDockAs<TkxFloatForm>(FFloatForm)) {
    F->InsertDockSite(this);
    SetFloatFormPosition(FFloatLeft, FFloatTop);
    SetFloatFormSize(AWidth, AHeight);
    if (ControllerOptions().Contains(doFloatingOnTop) || IsDesigning()) F->BringToFront(true);
  }
}

void TkxFloatDockSite::DestroyFloatForm() {
  BeginUpdateLayout();
  auto End = Finally([this] { EndUpdateLayout(false); });
  TCustomForm* F = FFloatForm;
  // Cleared before the form is freed, so nothing called on the way finds a form that is going.
  FFloatForm = nullptr;
  // A form already being destroyed must not be freed a second time. For the others RemoveDockSite
  // comes first, so the form's own Destroy finds no site to report back to.
  if (F && !F->ComponentState().Contains(csDestroying)) {
    if (auto* AForm = kxDockAs<TkxFloatForm>(F)) AForm->RemoveDockSite();
    F->Free();
  }
}

void TkxFloatDockSite::ShowFloatForm() {
  if (!FFloatForm || !Visible() || !(ParentFormVisible() || IsDesigning())) return;
  FFloatForm->Show();
  // Read back after showing, because the window may not have landed where it was asked to.
  FFloatLeft = FFloatForm->Left();
  FFloatTop = FFloatForm->Top();
}

void TkxFloatDockSite::HideFloatForm() {
  if (FFloatForm) FFloatForm->Hide();
}

void TkxFloatDockSite::SetFloatFormPosition(Integer ALeft, Integer ATop) {
  // The raw values are kept when there is no form. CreateFloatForm passes them in again later, and
  // they are fitted to the screen then.
  FFloatLeft = ALeft;
  FFloatTop = ATop;
  if (!FFloatForm) return;
  const TRect A = GetDesktopWorkArea(TPoint(ALeft, ATop));
  const Integer W = FFloatForm->Width(), H = FFloatForm->Height();
  // A form starting past the edge is pulled fully inside: with a right edge of 1920 and a width of
  // 300, 2000 becomes 1620. A left of 1900 stays, though most of the form hangs over.
  if (ALeft >= A.Right) ALeft = A.Right - W;
  if (ATop >= A.Bottom) ATop = A.Bottom - H;
  // Left and top come last: a form larger than the work area keeps its caption, its only handle, on screen.
  ALeft = std::max(ALeft, A.Left);
  ATop = std::max(ATop, A.Top);
  FFloatForm->SetBounds(ALeft, ATop, W, H);
  FFloatLeft = ALeft;
  FFloatTop = ATop;
}

void TkxFloatDockSite::SetFloatFormSize(Integer AWidth, Integer AHeight) {
  FFloatWidth = AWidth;
  FFloatHeight = AHeight;
  auto* F = kxDockAs<TkxFloatForm>(FFloatForm);
  if (!F) return;
  // The size meant is the client area's, so it is applied at once to a window that exists and
  // otherwise left with the form as pending.
  if (F->HandleAllocated()) {
    F->SetClientWidth(AWidth);
    F->SetClientHeight(AHeight);
  } else
    F->SetPendingClientSize(AWidth, AHeight);
}

Integer TkxFloatDockSite::FloatLeft() {
  return FFloatForm ? FFloatForm->Left() : FFloatLeft;
}

Integer TkxFloatDockSite::FloatTop() {
  return FFloatForm ? FFloatForm->Top() : FFloatTop;
}

Integer TkxFloatDockSite::FloatWidth() {
  auto* F = kxDockAs<TkxFloatForm>(FFloatForm);
  if (!F) return FFloatWidth;
  if (F->HandleAllocated()) return F->ClientWidth();
  // With no window yet, the pending size wins over the site's own; -1 means that none is pending.
  return F->PendingClientWidth() != -1 ? F->PendingClientWidth() : FFloatWidth;
}

Integer TkxFloatDockSite::FloatHeight() {
  auto* F = kxDockAs<TkxFloatForm>(FFloatForm);
  if (!F) return FFloatHeight;
  if (F->HandleAllocated()) return F->ClientHeight();
  return F->PendingClientHeight() != -1 ? F->PendingClientHeight() : FFloatHeight;
}

void TkxFloatDockSite::SetFloatLeft(Integer Value) {
  // Unlike SetFloatFormPosition, this doesn't fit the value to the work area.
  FFloatLeft = Value;
  if (FFloatForm) FFloatForm->SetLeft(Value);
}

void TkxFloatDockSite::SetFloatTop(Integer Value) {
  FFloatTop = Value;
  if (FFloatForm) FFloatForm->SetTop(Value);
}

void TkxFloatDockSite::SetFloatWidth(Integer Value) {
  // The other dimension is read back from the form, so changing one keeps the other.
  SetFloatFormSize(Value, FloatHeight());
}

void TkxFloatDockSite::SetFloatHeight(Integer Value) {
  SetFloatFormSize(FloatWidth(), Value);
}

void TkxFloatDockSite::UpdateFloatPosition() {
  // A hidden form's moves are ignored, so the last position seen on screen is kept.
  if (FFloatForm && FFloatForm->Visible()) {
    FFloatLeft = FFloatForm->Left();
    FFloatTop = FFloatForm->Top();
  }
}

void TkxFloatDockSite::UpdateCaption() {
  // A window caption would show the accelerator's ampersand as a character, so it is taken out.
  if (Child() && FFloatForm) FFloatForm->SetCaption(RemoveAccelChars(Child()->Caption()));
  // Raised even without a child or a form, so a handler has to expect a null form.
  if (OnSetFloatFormCaption) OnSetFloatFormCaption(this, FFloatForm);
}

TkxCustomDockControl* TkxFloatDockSite::GetDockPanel() {
  TkxCustomDockControl* C = Child();
  if (!C) return nullptr;
  if (C->IsDockPanel()) return C;
  // A side container with no active child falls back to its first valid one. Other containers
  // offer just the active child, so the result may be null.
  if (auto* S = kxDockAs<TkxSideContainerDockSite>(C))
    return S->ActiveChild() ? S->ActiveChild() : S->GetFirstValidChild();
  if (auto* K = kxDockAs<TkxContainerDockSite>(C)) return K->ActiveChild();
  return nullptr;
}

bool TkxFloatDockSite::CanUndock(TkxCustomDockControl*) {
  // With a single valid child, undocking it would merely give another float site, so the whole
  // site is dragged instead.
  return ValidChildCount() > 1;
}

void TkxFloatDockSite::StartDocking(const TPoint& pt) {
  if (TkxCustomDockControl* C = Child()) C->StartDocking(pt);
}

void TkxFloatDockSite::Activate() {
  if (TkxCustomDockControl* P = GetDockPanel())
    P->Activate();
  else if (TkxCustomDockControl* C = Child())
    C->Activate();
}

void TkxFloatDockSite::DoClose() {
  if (TkxCustomDockControl* C = Child()) C->DoClose();
}

void TkxFloatDockSite::RestoreDockPosition(const TPoint& pt) {
  if (TkxCustomDockControl* C = Child(); C && C->Dockable()) C->RestoreDockPosition(pt);
}

void TkxFloatDockSite::AdjustControlBounds(TkxCustomDockControl* AControl) {
  // The form is sized to the control, and the control's own bounds are not set here.
  if (FFloatForm)
    SetFloatFormSize(AControl->OriginalWidth(), AControl->OriginalHeight());
  else
    Inherited::AdjustControlBounds(AControl);
}

void TkxFloatDockSite::UpdateControlOriginalSize(TkxCustomDockControl* AControl) {
  if (FFloatForm && FFloatForm->Visible()) {
    AControl->SetOriginalWidth(Width());
    AControl->SetOriginalHeight(Height());
  }
}

void TkxFloatDockSite::ChildVisibilityChanged(TkxCustomDockControl* AChild) {
  // Must come before ShowFloatForm, which does nothing while the site itself is not visible.
  SetVisible(AChild->Visible());
  if (!FFloatForm) return;
  if (AChild->Visible() && ParentFormVisible())
    ShowFloatForm();
  else
    HideFloatForm();
}

void TkxFloatDockSite::CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer) {
  // The index is ignored: a float site takes its control at position 0.
  AControl->IncludeToDock(this, AType, 0);
}

void TkxFloatDockSite::DestroyLayout(TkxCustomDockControl* AControl) {
  // Set before the control leaves, so that code reached from ExcludeFromDock can already tell that
  // the site is going.
  IncludeInternalState(dcisDestroying);
  AControl->ExcludeFromDock();
  if (!IsDestroying()) DoDestroy();
}

void TkxFloatDockSite::UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) {
  if (ControllerOptions().Contains(doUseCaptionAreaToClientDocking))
    AControl->DockZones()->RegisterDockZone<TkxFloatZone>(this, AControl, AZoneWidth);
}

void TkxFloatDockSite::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  const bool AParentLoading = AParent && AParent->ComponentState().Contains(csLoading);
  // Only docking itself, the site's own teardown or a parent that is loading may change the
  // parent. Even then it has to be a form, or null to detach.
  if (IsUpdateLayoutLocked() || IsInternalDestroying() || AParentLoading) {
    if (AParent && !kxDockAs<TCustomForm>(AParent))
      throw EkxException(gxGetResourceString(&skxInvalidFloatSiteParent));
    TkxCustomDockControl::SetParent(AParent);
    return;
  }
  throw EkxException(gxGetResourceString(&skxInvalidParentAssigning));
}

void TkxFloatDockSite::Loaded() {
  Inherited::Loaded();
  CreateFloatForm();
  UpdateCaption();
  ShowFloatForm();
  // Repeated after showing: the form may have a window by now, and the size then applies directly.
  SetFloatFormSize(OriginalWidth(), OriginalHeight());
}

// --- float form ------------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TkxFloatForm)
KX_MESSAGE(WM_NCLBUTTONDOWN, WMNCLButtonDown)
KX_MESSAGE(WM_NCMOUSEMOVE, WMNCMouseMove)
KX_MESSAGE(WM_NCLBUTTONUP, WMNCLButtonUp)
KX_MESSAGE(WM_NCLBUTTONDBLCLK, WMNCLButtonDblClk)
KX_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
KX_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
KX_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
KX_MESSAGE(WM_CLOSE, WMClose)
KX_MESSAGE(WM_MOVE, WMMove)
KX_MESSAGE(WM_SIZE, WMSize)
KX_MESSAGE(WM_MOUSEACTIVATE, WMMouseActivate)
KX_MESSAGE(WM_WINDOWPOSCHANGING, WMWindowPosChanging)
KX_END_MESSAGE_MAP(TkxFloatForm)

void TkxFloatForm::Create(TComponent* AOwner) {
  // CreateNew makes the form without looking for a stored form resource, which this class doesn't
  // need.
  CreateNew(AOwner);
  SetPosition(poDesigned);
  SetPopupMode(pmExplicit);
  SetBorderStyle(bsSizeToolWin);
  SetDefaultMonitor(dmDesktop);
  SetVisible(false);
}

void TkxFloatForm::Destroy() {
  if (FDockSite) {
    // Kept in a local because RemoveDockSite clears the field, and the site still has to be told
    // that its form is gone.
    TkxFloatDockSite* S = FDockSite;
    RemoveDockSite();
    S->FloatFormDestroyed();
  }
  Inherited::Destroy();
}

TCustomForm* TkxFloatForm::ParentForm() {
  return FDockSite && !FDockSite->IsDestroying() ? FDockSite->ParentForm() : nullptr;
}

void TkxFloatForm::InsertDockSite(TkxFloatDockSite* ADockSite) {
  FDockSite = ADockSite;
  // A site being loaded in the designer keeps the dock type it was stored with.
  if (!(ADockSite->IsDesigning() && ADockSite->IsLoading())) ADockSite->SetDockType(dtClient);
  ADockSite->SetParent(this);
  FCanDesigning = true;
}

void TkxFloatForm::RemoveDockSite() {
  FCanDesigning = false;
  if (FDockSite) {
    FDockSite->BeginUpdateLayout();
    // The site is captured by value, and the lock ends with this block, after the parent is
    // cleared.
    auto End = Finally([S = FDockSite] { S->EndUpdateLayout(false); });
    FDockSite->SetParent(nullptr);
  }
  FDockSite = nullptr;
}

void TkxFloatForm::BringToFront(bool ATopMost) {
  if (FOnTopMost == ATopMost) return;
  FOnTopMost = ATopMost;
  // The style and the owner window are settled in CreateParams, so a window that exists has to be
  // made anew.
  if (HandleAllocated()) RecreateWnd();
}

void TkxFloatForm::CreateParams(TCreateParams& Params) {
  SetPopupParent(ParentForm());
  Inherited::CreateParams(Params);
  TCustomForm* P = ParentForm();
  // Windows keeps an owned window above its owner, which is how the form stays over its parent
  // form. Without that, and with the main form on the taskbar, the main form becomes the owner
  // unless it is the parent form.
  if (FOnTopMost && P) {
    Params.Style |= WS_POPUP | WS_BORDER | WS_SYSMENU;
    Params.WndParent = P->HandleAllocated() ? P->Handle() : nullptr;
  } else if (Application && Application->MainFormOnTaskBar() && P != Application->MainForm() &&
             Application->MainForm())
    Params.WndParent =
        Application->MainForm()->HandleAllocated() ? Application->MainForm()->Handle() : nullptr;
}

void TkxFloatForm::CreateWnd() {
  Inherited::CreateWnd();
  // A pending size can be applied now that there is a window. Resetting it to -1 keeps a later
  // recreation from bringing back an old size.
  if (FClientWidth != -1 && FClientHeight != -1) {
    SetClientWidth(FClientWidth);
    SetClientHeight(FClientHeight);
  }
  FClientWidth = -1;
  FClientHeight = -1;
}

void TkxFloatForm::ShowWindow() {
  if (!Visible()) {
    Show();
    return;
  }
  if (!HandleAllocated()) return;
  // A window on screen is just restacked, without moving, sizing or activating it. One that is
  // hidden although Visible() is true is shown without taking the focus.
  if (IsWindowVisible(Handle())) {
    TCustomForm* P = ParentForm();
    SetWindowPos(Handle(), P && P->HandleAllocated() ? P->Handle() : nullptr, 0, 0, 0, 0,
                 SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  } else
    ::ShowWindow(Handle(), SW_SHOWNA);
}

void TkxFloatForm::HideWindow() {
  if (HandleAllocated()) ::ShowWindow(Handle(), SW_HIDE);
}

void TkxFloatForm::WMNCLButtonDown(TMessage& Message) {
  if (Message.WParam == HTCAPTION && WindowState() != wsMinimized && FDockSite) {
    // The caption's drag belongs to docking, not to the window's own move.
    if (FDockSite->HandleAllocated()) SendMessageW(FDockSite->Handle(), WM_MOUSEACTIVATE, 0, 0);
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    // Must precede setting FCaptionIsDown, since the handler for this message clears it.
    SendMessageW(Handle(), WM_NCLBUTTONUP, Message.WParam, Message.LParam);
    // The form takes the mouse until the drag starts or the button goes up: the first move it sees may
    // be off the caption, or off the form, already.
    SetCapture(Handle());
    FCaptionIsDown = true;
    // A non-client message carries screen coordinates, so later points have to be on the screen as
    // well to be compared with this one.
    FCaptionPoint = LParamPoint(Message);
    Message.Result = 0;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TkxFloatForm::WMMouseMove(TMessage& Message) {
  if (FCaptionIsDown) {
    // Captured moves come in client coordinates and are converted first. A move to the very same
    // point is no drag, as Windows can send one without any motion.
    const TPoint P = ClientToScreen(LParamPoint(Message));
    if (!(P == FCaptionPoint)) StartCaptionDrag(P);
    Message.Result = 0;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TkxFloatForm::WMLButtonUp(TMessage& Message) {
  if (FCaptionIsDown) {
    FCaptionIsDown = false;
    if (GetCapture() == Handle()) ReleaseCapture();
    Message.Result = 0;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TkxFloatForm::WMCaptureChanged(TMessage& Message) {
  // Whoever takes the capture away ends the press, so a later move can't start a drag.
  FCaptionIsDown = false;
  InheritedMessage(StaticClass(), Message);
}

// The drag starts where the caption was pressed, so that the form keeps its grab point, and goes on to
// the move's point, which may be a zone already.
void TkxFloatForm::StartCaptionDrag(const TPoint& P) {
  FCaptionIsDown = false;
  // The capture is given up before docking starts, leaving the mouse free for the drag to take.
  if (GetCapture() == Handle()) ReleaseCapture();
  if (!FDockSite) return;
  FDockSite->StartDocking(FCaptionPoint);
  // The site passes the drag to its child, so the control being docked is asked of the controller.
  // There may be none if the drag didn't start.
  if (TkxDockingController* C = kxDockingControllerIfMade())
    if (TkxCustomDockControl* D = C->DockingDockControl()) D->Docking(P);
}

void TkxFloatForm::WMNCMouseMove(TMessage& Message) {
  const TPoint P = LParamPoint(Message);
  if (FCaptionIsDown && !(P == FCaptionPoint)) {
    StartCaptionDrag(P);
    Message.Result = 0;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TkxFloatForm::WMNCLButtonUp(TMessage& Message) {
  FCaptionIsDown = false;
  InheritedMessage(StaticClass(), Message);
}

void TkxFloatForm::WMNCLButtonDblClk(TMessage& Message) {
  // Anything short of a caption double-click at run time with the option on gets the window's
  // usual handling.
  if (Message.WParam == HTCAPTION && FDockSite && !FDockSite->IsDesigning() && WindowState() != wsMinimized &&
      FDockSite->ControllerOptions().Contains(doDblClickDocking)) {
    POINT P{};
    GetCursorPos(&P);
    FDockSite->RestoreDockPosition(TPoint(P));
    Message.Result = 0;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TkxFloatForm::WMClose(TMessage& Message) {
  if (FDockSite && !FDockSite->IsDesigning()) {
    // Closing is handed to the docked child, and the message ends here, so the form isn't closed
    // by default handling.
    FDockSite->DoClose();
    Message.Result = 0;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TkxFloatForm::WMMove(TMessage& Message) {
  // Goes first, so that the form's Left and Top are up to date when the site reads them.
  InheritedMessage(StaticClass(), Message);
  if (FDockSite) FDockSite->UpdateFloatPosition();
}

void TkxFloatForm::WMSize(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
}

void TkxFloatForm::WMMouseActivate(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (FDockSite) FDockSite->Activate();
}

void TkxFloatForm::WMWindowPosChanging(TMessage& Message) {
  TkxDockingController* C = kxDockingControllerIfMade();
  // Keeps a topmost form at its place in the stacking order while the application loses
  // activation. The flag has to be set before the message is passed on.
  if (C && C->IsApplicationDeactivating() && FOnTopMost)
    reinterpret_cast<WINDOWPOS*>(Message.LParam)->flags |= SWP_NOZORDER;
  InheritedMessage(StaticClass(), Message);
}
