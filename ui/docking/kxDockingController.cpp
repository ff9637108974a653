// The docking controller: the registry of dock controls, the settings for a form, the batching of frame
// recalculations, the active control, the floating forms' visibility and the docking drag's selection.
#include <algorithm>

#include "platform/forms/AppEvnts.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/docking/kxDockGuides.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxDockingManager.h"
#include "ui/docking/kxFloatSite.h"
#include "ui/docking/kxTabContainer.h"
#include "ui/foundation/basecontrol/gxControlsPopupSizeFrame.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/kxHooks.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// The single instance. It is null before first use and after shut-down, so the hooks test it
// before each use.
TkxDockingController* FDockingController = nullptr;
// While this is set, kxDockingController returns null instead of making a new controller during
// exit.
bool FUnitIsFinalized = false;

void DockingControllerFinalize() {
  FreeAndNil(FDockingController);
}

void kxDockWndProcHook(Integer ACode, WPARAM, LPARAM lParam, LRESULT&) {
  // A negative code means, by the Windows hook rules, that the message is not to be processed
  // here.
  if (ACode < 0 || !FDockingController) return;
  const auto* P = reinterpret_cast<const CWPSTRUCT*>(lParam);
  FDockingController->HandleHookMessage(P->hwnd, P->message, P->wParam, P->lParam);
}

// Escape and Ctrl reach a running drag wherever the focus is (an edit inside the dragged panel too).
void kxDockGetMessageHook(Integer ACode, WPARAM ARemove, LPARAM AMsg, LRESULT&) {
  // Messages merely peeked at are skipped: the same key press would be seen again on removal and
  // handled twice.
  if (ACode != HC_ACTION || ARemove != PM_REMOVE || !FDockingController) return;
  auto* AMessage = reinterpret_cast<MSG*>(AMsg);
  // A key the drag has consumed becomes WM_NULL, so the focused window does not get it as well.
  if (AMessage && FDockingController->HandleDragKey(AMessage->message, AMessage->wParam))
    AMessage->message = WM_NULL;
}

template <class T> void RemoveFrom(std::vector<T*>& AList, T* AItem) {
  AList.erase(std::remove(AList.begin(), AList.end(), AItem), AList.end());
}

// Keeps the order of first arrival. The search is linear, as is the removal above, which leaves
// the list unchanged when the item is absent.
template <class T> void AddOnce(std::vector<T*>& AList, T* AItem) {
  if (std::find(AList.begin(), AList.end(), AItem) == AList.end()) AList.push_back(AItem);
}

} // namespace

TkxDockingController* kxDockingController() {
  // Created on first demand. After the unit's shut-down the result is null, so code that may run
  // at exit must check it.
  if (!FDockingController && !FUnitIsFinalized) {
    FDockingController = New<TkxDockingController>();
    // Its shut-down comes at this place of the exit sequence, before what the controller made goes.
    if (TkxUnitsLoader* L = kxUnitsLoader()) L->AddUnit(nullptr, &DockingControllerFinalize);
  }
  return FDockingController;
}

TkxDockingController* kxDockingControllerIfMade() {
  return FDockingController;
}

bool kxDockingUnitFinalized() {
  return FUnitIsFinalized;
}

void kxDockControlUnitInitialize() {
  // Lets the unit start again after a shut-down in the same process.
  FUnitIsFinalized = false;
  // Registration by name lets form streaming create these classes from their stored names.
  RegisterClasses({TkxLayoutDockSite::StaticClass(), TkxContainerDockSite::StaticClass(),
                   TkxTabContainerDockSite::StaticClass(), TkxSideContainerDockSite::StaticClass(),
                   TkxVertContainerDockSite::StaticClass(), TkxHorizContainerDockSite::StaticClass(),
                   TkxFloatDockSite::StaticClass(), TkxDockSite::StaticClass(),
                   TkxDockingManager::StaticClass()});
  kxDockingPaintersManager()->Register(TkxDockControlPainter::StaticClass());
}

void kxDockControlUnitFinalize() {
  // Set before anything is freed, so that teardown code asking for the controller does not bring a
  // new one to life.
  FUnitIsFinalized = true;
  if (TkxDockingPaintersManager* M = kxDockingPaintersManagerIfMade())
    M->Unregister(TkxDockControlPainter::StaticClass());
  kxDockingPaintersManagerFree();
  // Does nothing if the loader's own entry has already freed the controller, as the pointer is
  // null by then.
  FreeAndNil(FDockingController);
}

// --- life ------------------------------------------------------------------------------------------

void TkxDockingController::Create() {
  Inherited::Create();
  FOptions = kxDockingDefaultOptions;
  FDestroyedComponents = New<TgxComponentList>();
  FFont = New<TFont>();
  FSelectionBrush = New<TBrush>();
  // The brush refers to its pattern, which lives as long as it does.
  FPatternBitmap = gxAllocPatternBitmap();
  FSelectionBrush->SetBitmap(FPatternBitmap);
  // Created without an owner, so nobody else frees it and Destroy has to.
  FAppEvents = New<TApplicationEvents>(static_cast<TComponent*>(nullptr));
  FAppEvents->OnDeactivate = [this](TObject* Sender) { ApplicationDeactivated(Sender); };
  // The hooks come last, when the fields their handlers work with exist.
  kxSetHook(htWndProc, &kxDockWndProcHook);
  kxSetHook(htGetMessage, &kxDockGetMessageHook);
}

// The sources of calls go first, the application events and both hooks, so that no message reaches
// a half-dismantled controller. The brush goes before the bitmap it refers to.
void TkxDockingController::Destroy() {
  FreeAndNil(FAppEvents);
  kxReleaseHook(&kxDockGetMessageHook);
  kxReleaseHook(&kxDockWndProcHook);
  FreeAndNil(FDockingControllerHelper);
  FreeAndNil(FSelectionBrush);
  FreeAndNil(FPatternBitmap);
  FreeAndNil(FFont);
  // What waits for postponed destruction goes now (the message queue may be gone at exit).
  FreeDestroyedComponents();
  FreeAndNil(FDestroyedComponents);
  ReleaseTempBitmap();
  Inherited::Destroy();
}

// --- registry --------------------------------------------------------------------------------------

void TkxDockingController::RegisterDockControl(TkxCustomDockControl* AControl) {
  // The list refers to the controls without owning them and does not check for duplicates, so a
  // control must register once.
  FDockControls.push_back(AControl);
}

// Clears each role pointer and each pending list that may name the control. A leftover entry would
// let a later batch or drag call into a freed control.
void TkxDockingController::UnregisterDockControl(TkxCustomDockControl* AControl) {
  if (FActivatingDockControl == AControl) FActivatingDockControl = nullptr;
  if (FDockingDockControl == AControl) FDockingDockControl = nullptr;
  if (FResizingDockControl == AControl) FResizingDockControl = nullptr;
  if (FCalculatingControl == AControl) FCalculatingControl = nullptr;
  RemoveFrom(FDockControls, AControl);
  RemoveFrom(FInvalidRedraw, AControl);
  RemoveFrom(FInvalidNC, AControl);
  RemoveFrom(FInvalidNCBounds, AControl);
  if (FActiveDockControl == AControl) FActiveDockControl = nullptr;
}

Integer TkxDockingController::IndexOfDockControl(TkxCustomDockControl* AControl) const {
  auto It = std::find(FDockControls.begin(), FDockControls.end(), AControl);
  return It == FDockControls.end() ? -1 : static_cast<Integer>(It - FDockControls.begin());
}

void TkxDockingController::PostponedDestroyComponent(TComponent* AComponent) {
  // A component listed twice would be freed twice.
  if (FDestroyedComponents->IndexOf(AComponent) < 0) FDestroyedComponents->Add(AComponent);
  // The message is posted, so the freeing happens after the current handler has returned, which
  // matters when a control asks for its own destruction. Without a handle the component waits for
  // the next DestroyControls or for the controller's end.
  if (Handle()) PostMessageW(Handle(), DOCKING_DESTROYCONTROLS, 0, 0);
}

void TkxDockingController::PostponedDestroyDockControl(TkxCustomDockControl* AControl) {
  PostponedDestroyComponent(AControl);
}

Integer TkxDockingController::PostponedCount() const {
  return FDestroyedComponents->Count();
}

void TkxDockingController::DestroyControls() {
  // Each postponed component posts its own message, but one run empties the whole list, so the
  // other queued messages have no work left.
  if (Handle()) kxMessagesController()->KillMessages(Handle(), DOCKING_DESTROYCONTROLS);
  FreeDestroyedComponents();
}

void TkxDockingController::FreeDestroyedComponents() {
  // Each component is taken out before it is freed, so a half-done run leaves no freed one behind.
  while (FDestroyedComponents->Count() > 0) {
    // Taking the front until the list is empty also covers components that a destructor adds
    // during the run.
    TComponent* C = FDestroyedComponents->Items(0);
    FDestroyedComponents->Delete(0);
    C->Free();
  }
}

void TkxDockingController::WndProc(TMessage& Message) {
  if (Message.Msg == WM_SYSCOLORCHANGE)
    DoPainterChanged(nullptr, true);
  else if (Message.Msg == DOCKING_DESTROYCONTROLS)
    DestroyControls();
  Inherited::WndProc(Message);
}

// --- settings fan-out ------------------------------------------------------------------------------

void TkxDockingController::DoPainterChanged(TComponent*, bool) {
  BeginUpdateNC(true);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  // This loop walks the live list, so FreePainter must not register or unregister controls. It
  // finishes before the recalculation starts, so that no control is measured with an old painter.
  for (TkxCustomDockControl* C : FDockControls)
    C->FreePainter();
  // Takes the same lock a second time; the count makes the outer release the one that works
  // through the batch.
  CalculateControls(nullptr);
}

void TkxDockingController::CalculateControls(TComponent*) {
  BeginUpdateNC(true);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  // Walks a copy, because a recalculation may register or unregister controls, which would
  // invalidate iterators into the live list.
  for (TkxCustomDockControl* C : std::vector<TkxCustomDockControl*>(FDockControls))
    C->Recalculate();
}

void TkxDockingController::UpdateLayout(TComponent*) {
  for (TkxCustomDockControl* C : std::vector<TkxCustomDockControl*>(FDockControls))
    if (!C->IsDestroying() && !C->IsUpdateLayoutLocked()) C->UpdateLayout();
}

// --- non-client batching ---------------------------------------------------------------------------

void TkxDockingController::BeginUpdateNC(bool ALockRedraw) {
  // While a control is being calculated, Begin and End are both ignored. A pair must therefore lie
  // wholly inside or wholly outside a calculation, or the count gets out of step.
  if (FCalculatingControl) return;
  // The outermost call alone decides whether redrawing is switched off; a nested request for it
  // has no effect.
  if (FUpdateNCLock == 0 && ALockRedraw) FInternalState.Include(disRedrawLocked);
  ++FUpdateNCLock;
}

void TkxDockingController::EndUpdateNC() {
  if (FCalculatingControl || FUpdateNCLock == 0) return;
  // With two nested pairs the count goes 1, 2, 1, 0, and the queued work is done at the last step.
  // The redraw flag is cleared after that, because the update reads it to know whether redrawing
  // has to be switched on again.
  if (--FUpdateNCLock == 0) {
    UpdateInvalidControlsNC();
    FInternalState.Exclude(disRedrawLocked);
  }
}

// True means the caller may paint its frame now. Otherwise the control is queued once, and the end
// of the batch paints it.
bool TkxDockingController::CanUpdateNC(TkxCustomDockControl* AControl) {
  if (FUpdateNCLock == 0 && !FCalculatingControl) return true;
  AddOnce(FInvalidNC, AControl);
  return false;
}

bool TkxDockingController::CanCalculateNC(TkxCustomDockControl* AControl) {
  // A running calculation is not tested here, unlike in CanUpdateNC: the batch calls NCChanged
  // with the lock at 0, and that call must be allowed to calculate.
  if (FUpdateNCLock == 0) return true;
  if (std::find(FInvalidRedraw.begin(), FInvalidRedraw.end(), AControl) == FInvalidRedraw.end()) {
    // Redrawing is switched off at the control's first entry in the batch only. The control is
    // listed even when no message was sent, so the batch end will redraw it either way.
    if (FInternalState.Contains(disRedrawLocked) && AControl->HandleAllocated())
      SendMessageW(AControl->Handle(), WM_SETREDRAW, 0, 0);
    FInvalidRedraw.push_back(AControl);
  }
  // The control enters two queues: first its bounds are recalculated, later its frame is painted.
  AddOnce(FInvalidNCBounds, AControl);
  AddOnce(FInvalidNC, AControl);
  return false;
}

// Puts controls that are not auto-hidden first, then lower dock levels, then lower indexes: a
// shown control at level 3 comes before a hidden one at level 0. Equal controls give false both
// ways, as the sort requires.
bool TkxDockingController::CompareDocks(TkxCustomDockControl* A, TkxCustomDockControl* B) {
  const bool AHidden = A->AutoHide(), BHidden = B->AutoHide();
  if (AHidden != BHidden) return !AHidden;
  if (A->DockLevel() != B->DockLevel()) return A->DockLevel() < B->DockLevel();
  return A->DockIndex() < B->DockIndex();
}

void TkxDockingController::SortControls(std::vector<TkxCustomDockControl*>& AList) {
  // Being stable, the sort leaves controls that compare equal in the order in which they were
  // queued.
  std::stable_sort(AList.begin(), AList.end(), &CompareDocks);
}

void TkxDockingController::UpdateInvalidControlsNC() {
  if (FCalculatingControl) return;
  while (!FInvalidNCBounds.empty()) {
    // Sorted anew for each control, since NCChanged and Realign may alter the list.
    SortControls(FInvalidNCBounds);
    TkxCustomDockControl* C = FInvalidNCBounds.front();
    // While this is set, nested Begin and End calls do nothing and repaint requests go to
    // FInvalidNC, which is worked off below once the bounds are final.
    FCalculatingControl = C;
    C->NCChanged(false);
    C->Realign();
    // Removed by value and not by position, because the control may have left the list or moved in
    // it meanwhile.
    RemoveFrom(FInvalidNCBounds, C);
    FCalculatingControl = nullptr;
  }
  // Painting works on a sorted copy, so changes to the queue during a redraw do not disturb the
  // loop.
  std::vector<TkxCustomDockControl*> AInvalid = FInvalidNC;
  SortControls(AInvalid);
  for (TkxCustomDockControl* C : AInvalid) {
    // A control unregistered by an earlier redraw may be freed already; its pointer is compared
    // here but not followed.
    if (std::find(FDockControls.begin(), FDockControls.end(), C) == FDockControls.end()) continue;
    const bool ARedrawOff =
        std::find(FInvalidRedraw.begin(), FInvalidRedraw.end(), C) != FInvalidRedraw.end();
    if (ARedrawOff) {
      if (C->Visible() && FInternalState.Contains(disRedrawLocked)) {
        // Painting must be on again before the redraw, or the redraw would show nothing.
        if (C->HandleAllocated()) SendMessageW(C->Handle(), WM_SETREDRAW, 1, 0);
        C->Redraw(true);
      } else
        C->Redraw(false);
    } else if (C->Visible())
      C->InvalidateNC(true);
  }
  FInvalidNC.clear();
  FInvalidRedraw.clear();
}

// The bitmap only grows and keeps 10 pixels to spare: a request for 100 makes it 110 wide, one for
// 80 leaves it alone, and one for 105 widens it to 115.
void TkxDockingController::CheckTempBitmap(const TRect& ARect) {
  if (!FTempBitmap) FTempBitmap = New<TgxBitmap>(0, 0, gxDoubleBufferedBitmapPixelFormat);
  if (FTempBitmap->Width() < ARect.Width() + 10) FTempBitmap->SetWidth(ARect.Width() + 10);
  if (FTempBitmap->Height() < ARect.Height() + 10) FTempBitmap->SetHeight(ARect.Height() + 10);
}

void TkxDockingController::ReleaseTempBitmap() {
  FreeAndNil(FTempBitmap);
}

// --- active control --------------------------------------------------------------------------------

void TkxDockingController::SetActiveDockControl(TkxCustomDockControl* Value) {
  if (FActiveDockControl == Value) return;
  // The count tells nested activations from the outermost one, and keeps the focus messages that
  // activation causes from starting another.
  ++FActiveDockControlLockCount;
  auto Unlock = Finally([this] {
    --FActiveDockControlLockCount;
    FActivatingDockControl = nullptr;
  });
  // Noted before the parent is activated, since that call already replaces FActiveDockControl.
  TkxCustomDockControl* APrev = FActiveDockControl;
  if (Value) {
    TkxCustomDockControl* P = Value->ParentDockControl();
    // Parents become active before the child, up to a float site or a parent that cannot be
    // active. For a child in a container, the container runs at count 2 without the event and the
    // child at count 1 with it, so the event is called for at the outermost level only.
    if (P && !kxDockAs<TkxFloatDockSite>(P) && P->CanActive()) SetActiveDockControl(P);
  }
  // Null clears the active control, while a control that cannot be active leaves the current one
  // in place.
  if (!Value || Value->CanActive()) {
    FActiveDockControl = Value;
    // A check still waiting in the queue for this control is out of date now that it is active.
    if (Value && Value->HandleAllocated())
      kxMessagesController()->KillMessages(Value->Handle(), DOCKCONTROL_CHECKACTIVE);
    const bool ACallEvent = FActiveDockControlLockCount == 1;
    if (APrev && APrev != FActiveDockControl) APrev->DoActiveChanged(false, ACallEvent);
    if (Value) Value->DoActiveChanged(true, ACallEvent);
  }
}

void TkxDockingController::InvalidateActiveDockControl() {
  if (!FActiveDockControl) return;
  FActiveDockControl->InvalidateCaptionArea();
  if (TkxContainerDockSite* C = FActiveDockControl->Container()) C->InvalidateCaptionArea();
}

bool TkxDockingController::IsDockControlFocusedEx(TkxCustomDockControl* AControl) {
  // The search passes over inner dock controls until it meets this control's window, so focus in a
  // nested control counts too.
  return AControl->HandleAllocated() && GetDockControlForWindow(GetFocus(), AControl->Handle()) == AControl;
}

void TkxDockingController::ActiveAppChanged(bool AActive) {
  // A running drag is cancelled when the program loses activation, as the mouse and keys may go
  // elsewhere from then on.
  if (!AActive) {
    FinishDocking();
    FinishResizing();
  }
  // The application object's own state takes precedence over the message; the argument serves when
  // there is no such object.
  const bool AValue = Application ? Application->Active() : AActive;
  if (FApplicationActive != AValue) {
    FApplicationActive = AValue;
    InvalidateActiveDockControl();
  }
  if (!AActive && !kxIsDLL()) FApplicationDeactivating = true;
}

void TkxDockingController::ApplicationDeactivated(TObject*) {
  FApplicationDeactivating = false;
}

// --- window lookup ---------------------------------------------------------------------------------

TkxCustomDockControl* TkxDockingController::GetDockControlForWindow(HWND AWnd, HWND OnlyWnd) {
  // Climbs from the window towards its parents until a dock control or float form turns up. With
  // OnlyWnd set, other dock controls on the way are passed over; null means the climb ended
  // without a match.
  for (HWND W = AWnd; W; W = GetParent(W)) {
    // A popup stands for the control that owns it.
    if (gxGetParentWndForDocking)
      if (HWND AOwner = gxGetParentWndForDocking(W)) W = AOwner;
    TWinControl* C = FindControl(W);
    if (auto* D = kxDockAs<TkxCustomDockControl>(C)) {
      if (!OnlyWnd || W == OnlyWnd) return D;
    } else if (auto* F = kxDockAs<TkxFloatForm>(C)) {
      // A float form ends the climb in either case: its site's dock panel is the answer, or null
      // when there is none or when it is not the window asked for.
      TkxCustomDockControl* P = F->DockSite() ? F->DockSite()->GetDockPanel() : nullptr;
      if (OnlyWnd && (!P || !P->HandleAllocated() || P->Handle() != OnlyWnd)) return nullptr;
      return P;
    }
  }
  return nullptr;
}

TkxCustomDockControl* TkxDockingController::GetDockControlAtPos(const TPoint& pt) {
  return GetDockControlForWindow(WindowFromPoint(POINT(pt)), nullptr);
}

TkxFloatDockSite* TkxDockingController::GetFloatDockSiteAtPos(const TPoint& pt) {
  auto* F = kxDockAs<TkxFloatForm>(FindControl(WindowFromPoint(POINT(pt))));
  if (!F || !F->HandleAllocated()) return nullptr;
  // Packs the point as WM_NCHITTEST expects it. The Word cast keeps the low 16 bits, so an X of
  // -10 on a monitor to the left becomes 65526 and does not spill into the Y half.
  const LPARAM AParam =
      static_cast<LPARAM>(static_cast<Word>(pt.X)) | (static_cast<LPARAM>(static_cast<Word>(pt.Y)) << 16);
  return SendMessageW(F->Handle(), WM_NCHITTEST, 0, AParam) == HTCAPTION ? F->DockSite() : nullptr;
}

// --- float forms -----------------------------------------------------------------------------------

bool TkxDockingController::IsParentForFloatDockSite(TCustomForm* AForm, TkxFloatDockSite* ASite) {
  // A null form matches each site. An MDI main form also stands for sites whose parent is one of
  // its children.
  if (!AForm || AForm == ASite->ParentForm()) return true;
  return IsMDIForm(AForm) && ASite->ParentForm() && IsMDIChild(ASite->ParentForm());
}

void TkxDockingController::BringToFrontFloatForms(TCustomForm* AForm, bool ATopMost) {
  for (TkxCustomDockControl* C : std::vector<TkxCustomDockControl*>(FDockControls))
    if (auto* S = kxDockAs<TkxFloatDockSite>(C))
      if (!S->IsDesigning() && !S->IsDestroying() && (!AForm || S->ParentForm() == AForm))
        if (auto* F = kxDockAs<TkxFloatForm>(S->FloatForm())) F->BringToFront(ATopMost);
}

void TkxDockingController::UpdateVisibilityFloatForms(TCustomForm* AForm, bool AShow) {
  for (TkxCustomDockControl* C : std::vector<TkxCustomDockControl*>(FDockControls)) {
    auto* S = kxDockAs<TkxFloatDockSite>(C);
    if (!S || !IsParentForFloatDockSite(AForm, S)) continue;
    auto* F = kxDockAs<TkxFloatForm>(S->FloatForm());
    if (!F) continue;
    if (AShow) {
      // Showing respects the site's own visibility, so a panel that was closed does not reappear
      // with the form; hiding applies regardless.
      if (S->Visible()) F->ShowWindow();
    } else
      F->HideWindow();
  }
}

void TkxDockingController::UpdateEnableStatusFloatForms(TCustomForm* AForm, bool AEnable) {
  for (TkxCustomDockControl* C : std::vector<TkxCustomDockControl*>(FDockControls))
    if (auto* S = kxDockAs<TkxFloatDockSite>(C))
      if (IsParentForFloatDockSite(AForm, S) && S->FloatForm() && S->FloatForm()->HandleAllocated())
        EnableWindow(S->FloatForm()->Handle(), AEnable);
}

bool TkxDockingController::NeedAdditionalUpdateVisibilityFloatForms(TCustomForm* AForm) {
  // Limited to the main form when it has the taskbar button and its floating forms are not kept on
  // top.
  return Application && Application->MainFormOnTaskBar() && AForm == Application->MainForm() &&
         !Options(AForm).Contains(doFloatingOnTop);
}

void TkxDockingController::HandleHookMessage(HWND AWnd, UINT AMsg, WPARAM WParam, LPARAM LParam) {
  // The form the window is, looked up only for the messages that use it (every message of every window
  // passes here).
  auto FormOf = [AWnd]() -> TCustomForm* {
    TWinControl* AControl = FindControl(AWnd);
    // Float forms count as no form here; otherwise showing or hiding one would start the
    // visibility update for it as well.
    if (kxDockAs<TkxFloatForm>(AControl)) return nullptr;
    return kxDockAs<TCustomForm>(AControl);
  };
  switch (AMsg) {
  case WM_SIZE:
    // Minimizing hides the float forms and restoring shows them; other size changes, maximizing
    // included, are ignored.
    if (WParam != SIZE_RESTORED && WParam != SIZE_MINIMIZED) break;
    if (TCustomForm* AForm = FormOf(); AForm && NeedAdditionalUpdateVisibilityFloatForms(AForm))
      UpdateVisibilityFloatForms(Application->MainForm(), WParam == SIZE_RESTORED);
    break;
  case WM_SETFOCUS:
    // Focus changes made during an activation are skipped, since SetActiveDockControl is already
    // at work.
    if (FActiveDockControlLockCount == 0) {
      TkxCustomDockControl* C = GetDockControlForWindow(AWnd, nullptr);
      if (FApplicationActive && C && C->HandleAllocated() && C != FActivatingDockControl)
        SetActiveDockControl(C);
    }
    break;
  case WM_KILLFOCUS:
    if (FActiveDockControlLockCount == 0) {
      TkxCustomDockControl* C = GetDockControlForWindow(AWnd, nullptr);
      if (FApplicationActive && C && C == FActiveDockControl && C != FActivatingDockControl) {
        // WParam is the window receiving the focus. If it lies in the same dock control that one
        // stays active; if it is null or elsewhere, the active control is cleared.
        TkxCustomDockControl* N = GetDockControlForWindow(reinterpret_cast<HWND>(WParam), nullptr);
        if (!N || N != C) SetActiveDockControl(nullptr);
      }
    }
    break;
  case WM_ENABLE:
    if (TCustomForm* AForm = FormOf()) UpdateEnableStatusFloatForms(AForm, WParam != 0);
    break;
  case WM_ACTIVATEAPP:
    if (TCustomForm* AForm = FormOf();
        AForm && NeedAdditionalUpdateVisibilityFloatForms(AForm) && WParam != 0)
      UpdateVisibilityFloatForms(Application->MainForm(), true);
    // Top-level windows each get this message, so the call repeats; the caption is repainted just
    // when the stored state changes.
    ActiveAppChanged(WParam != 0);
    break;
  case WM_WINDOWPOSCHANGED: {
    const auto* P = reinterpret_cast<const WINDOWPOS*>(LParam);
    // Plain moves and size changes arrive here very often, and only showing or hiding concerns the
    // float forms.
    if (!(P->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))) break;
    if (TCustomForm* AForm = FormOf()) UpdateVisibilityFloatForms(AForm, (P->flags & SWP_SHOWWINDOW) != 0);
    break;
  }
  default:
    break;
  }
}

// --- docking drag ----------------------------------------------------------------------------------

void TkxDockingController::StartDocking(TkxCustomDockControl* AControl, const TPoint& pt) {
  // Drops the helper of an earlier drag that did not reach EndDocking.
  FreeAndNil(FDockingControllerHelper);
  if (DockStyle(AControl->ParentForm()) == dsVS2005)
    FDockingControllerHelper = New<TkxDockingControllerVS2005Helper>();
  else
    FDockingControllerHelper = New<TkxDockingControllerHelper>();
  // A drag that cannot start leaves no helper behind.
  auto Undone = OnFailure([this] { FreeAndNil(FDockingControllerHelper); });
  FDockingControllerHelper->DockingStart(AControl, pt);
}

void TkxDockingController::Docking(TkxCustomDockControl* AControl, const TPoint& pt) {
  // A negative key state means Ctrl is down. The null zone then offers no docking place, and the
  // helper is not asked.
  if (GetKeyState(VK_CONTROL) < 0)
    AControl->SetDockingParams(nullptr, pt);
  else if (FDockingControllerHelper)
    FDockingControllerHelper->DockingMove(AControl, pt);
}

void TkxDockingController::EndDocking(TkxCustomDockControl* AControl, const TPoint& pt) {
  // Without a helper no drag was started, or it has ended already.
  if (!FDockingControllerHelper) return;
  FDockingControllerHelper->DockingFinish(AControl, pt);
  FreeAndNil(FDockingControllerHelper);
}

bool TkxDockingController::HandleDragKey(UINT AMsg, WPARAM AKey) {
  // Keys are left alone unless a docking or resizing drag is running.
  if ((AMsg != WM_KEYDOWN && AMsg != WM_KEYUP) || (!FDockingDockControl && !FResizingDockControl))
    return false;
  POINT P{};
  GetCursorPos(&P);
  if (AKey == VK_ESCAPE) {
    // The press cancels the drag. A release arriving while a drag runs is swallowed but does
    // nothing.
    if (AMsg == WM_KEYDOWN) {
      if (FDockingDockControl)
        FDockingDockControl->EndDocking(TPoint(P), true);
      else
        FResizingDockControl->EndResize(TPoint(P), true);
    }
    return true;
  }
  // Ctrl pressed or released: the selection follows at once, without waiting for the next move.
  if (AKey == VK_CONTROL && FDockingDockControl) FDockingDockControl->Docking(TPoint(P));
  return false;
}

void TkxDockingController::FinishDocking() {
  // The true flag is the one Escape passes too, so the drag is cancelled rather than carried out
  // at the point (0, 0).
  if (FDockingDockControl) FDockingDockControl->EndDocking(TPoint(0, 0), true);
}

void TkxDockingController::FinishResizing() {
  if (FResizingDockControl) FResizingDockControl->EndResize(TPoint(0, 0), true);
}

bool TkxDockingController::DoCustomDrawDockingSelection(TkxCustomDockControl* AControl, HDC DC,
                                                        TkxZone* AZone, const TRect& R, bool Erasing) {
  bool AHandled = false;
  // The control's own handler comes first, and the form's manager is asked only if that one has
  // not set AHandled. False means the standard drawing follows.
  if (AControl->OnCustomDrawDockingSelection)
    AControl->OnCustomDrawDockingSelection(AControl, DC, AZone, R, Erasing, AHandled);
  TkxDockingManager* M = FindManager(AControl->ParentForm());
  if (!AHandled && M && M->OnCustomDrawDockingSelection)
    M->OnCustomDrawDockingSelection(AControl, DC, AZone, R, Erasing, AHandled);
  return AHandled;
}

bool TkxDockingController::DoCustomDrawResizingSelection(TkxCustomDockControl* AControl, HDC DC,
                                                         TkxZone* AZone, const TPoint& pt, bool Erasing) {
  bool AHandled = false;
  if (AControl->OnCustomDrawResizingSelection)
    AControl->OnCustomDrawResizingSelection(AControl, DC, AZone, AZone->GetResizingSelection(pt), Erasing,
                                            AHandled);
  TkxDockingManager* M = FindManager(AControl->ParentForm());
  if (!AHandled && M && M->OnCustomDrawResizingSelection)
    M->OnCustomDrawResizingSelection(AControl, DC, AZone, AZone->GetResizingSelection(pt), Erasing, AHandled);
  return AHandled;
}

void TkxDockingController::DrawDockingSelection(TkxCustomDockControl* AControl, TkxZone* AZone,
                                                const TPoint& pt, bool Erasing) {
  // With neither a zone nor permission to float, a drop has no place to show.
  if (!AZone && !AControl->AllowFloating()) return;
  const TRect R = AZone ? AZone->GetDockingSelection(AControl) : AControl->GetFloatDockRect(pt);
  HDC DC = gxScreenCanvas() ? gxScreenCanvas()->Handle() : nullptr;
  if (DoCustomDrawDockingSelection(AControl, DC, AZone, R, Erasing)) return;
  // The standard selection is a separate window that is given its new place on each call, so there
  // is nothing to erase.
  if (Erasing || !FDockingControllerHelper || !FDockingControllerHelper->DragImage()) return;
  TgxRegion* ARegion = New<TgxRegion>();
  auto FreeRegion = Finally([ARegion] { ARegion->Free(); });
  // The region is relative to the frame's own corner: a selection from (300, 200) to (500, 350)
  // becomes (0, 0, 200, 150).
  const TRect ALocal(0, 0, R.Width(), R.Height());
  if (AZone)
    AZone->PrepareSelectionRegion(ARegion, AControl, ALocal);
  else
    AControl->PrepareSelectionRegion(ARegion, ALocal);
  FDockingControllerHelper->DragImage()->DrawSizeFrame(R, ARegion);
}

void TkxDockingController::DrawResizingSelection(TkxCustomDockControl* AControl, TkxZone* AZone,
                                                 const TPoint& pt, bool Erasing) {
  TCustomForm* F = AControl->ParentForm();
  if (!F || !F->HandleAllocated() || !AZone) return;
  // The form's window DC for tracking feedback: the line is drawn over the form's child windows.
  HDC DC = GetDCEx(F->Handle(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  // The window DC is released whoever draws the selection.
  auto Release = Finally([F, DC] { ReleaseDC(F->Handle(), DC); });
  RECT W{};
  GetWindowRect(F->Handle(), &W);
  POINT AOld{};
  // Zones give screen coordinates, so the DC's origin is moved to match: with the form at (100,
  // 50), the screen point (130, 80) lands at (30, 30) in the window.
  SetWindowOrgEx(DC, W.left, W.top, &AOld);
  if (DoCustomDrawResizingSelection(AControl, DC, AZone, pt, Erasing)) return;
  HGDIOBJ APrevBrush = SelectObject(DC, FSelectionBrush->Handle());
  // The inverting draw both shows and removes the line, so Erasing matters to the custom handlers
  // alone.
  AZone->DrawResizingSelection(DC, pt);
  // The controller's brush must be out of the DC before the release, as it is used again for the
  // next line.
  SelectObject(DC, APrevBrush);
}

// --- helper ----------------------------------------------------------------------------------------

void TkxDockingControllerHelper::Destroy() {
  FreeAndNil(FDragImage);
  Inherited::Destroy();
}

void TkxDockingControllerHelper::CreateSelectionDragImage(TkxCustomDockControl* AControl) {
  FDragImage = New<TgxSizeFrame>(AControl->ControllerSelectionFrameWidth());
  const bool AFill = AControl->ControllerOptions().Contains(doFillDockingSelection);
  FDragImage->SetFillSelection(AFill);
  FDragImage->SetPopupParent(AControl->ParentForm());
  // Filled selections are a see-through highlight colour, alpha 100 of 255 or about 39 percent;
  // the others are opaque and use the controller's pattern brush.
  if (AFill) {
    FDragImage->SetAlphaBlend(true);
    FDragImage->SetAlphaBlendValue(100);
    FDragImage->TCustomForm::Canvas()->Brush()->SetColor(clHighlight);
  } else {
    FDragImage->SetAlphaBlend(false);
    FDragImage->TCustomForm::Canvas()->Brush()->Assign(kxDockingController()->SelectionBrush());
  }
}

void TkxDockingControllerHelper::DockingStart(TkxCustomDockControl* AControl, const TPoint&) {
  CreateSelectionDragImage(AControl);
  // SW_SHOWNA shows the frame without activating it, so the dragged control's window keeps
  // activation and focus.
  FDragImage->Show(SW_SHOWNA);
}

void TkxDockingControllerHelper::DockingMove(TkxCustomDockControl* AControl, const TPoint& pt) {
  TkxCustomDockControl* ATarget = AControl->GetDockingTargetControlAtPos(pt);
  // First the control under the pointer is found, then its zone there. A refusal is passed on as a
  // null zone, the same as when no zone was hit.
  TkxZone* AZone = ATarget ? ATarget->GetDockZoneAtPos(AControl, pt) : nullptr;
  AControl->SetDockingParams(CanDocking(AControl, ATarget, AZone, pt) ? AZone : nullptr, pt);
}

void TkxDockingControllerHelper::DockingFinish(TkxCustomDockControl*, const TPoint&) {
  FreeAndNil(FDragImage);
}

bool TkxDockingControllerHelper::CanDocking(TkxCustomDockControl* AControl,
                                            TkxCustomDockControl* ATargetControl, TkxZone* AZone,
                                            const TPoint& pt) {
  // The default answer is whether a target was found. The dragged control may change it, and the
  // zone's owner, if there is a zone, has the last word.
  bool AAccept = ATargetControl != nullptr;
  AAccept = AControl->DoDocking(pt, AZone, AAccept);
  if (AZone) AAccept = AZone->Owner()->DoCanDocking(AControl, pt, AZone, AAccept);
  return AAccept;
}
