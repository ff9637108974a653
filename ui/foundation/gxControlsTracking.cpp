/*
 * Watches the cursor for callers that want to know when it leaves an area, and starts and ends the
 * shared state behind that. BeginMouseTracking starts the unit if needed and lists a timer for the
 * caller; each tick tests the cursor, and the tick that finds it gone tells the caller, unlists
 * the timer and releases it. The Unit record holds the timer list and the two flags that make
 * start and end happen once. Membership in the list decides who may release a timer. The rest is
 * the cursor table, the window list of the activation helper and a step function for modal loops.
 */
#include "ui/foundation/gxControlsTracking.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/runtime/Resources.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxControlsWindowProc.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/foundation/kxGestures.h"
#include "ui/foundation/kxUxTheme.h"

namespace {

// The flags only go from false to true: Started at the first use, Finalized at the end. An ended
// unit therefore cannot be started again.
struct TgxTrackingUnit {
  bool Started = false;
  bool Finalized = false;
  std::vector<TMouseTrackingTimer*>* MouseTrackingTimerList = nullptr;
  TkxApplicationActivateWindowHelper* ActivateWindowHelper = nullptr;
} Unit;

// Creates the list on first use and returns null once the unit has ended. FindTimer and Unlist
// read the field directly, so that a mere lookup never allocates.
std::vector<TMouseTrackingTimer*>* MouseTrackingTimerList() {
  if (!Unit.MouseTrackingTimerList && !Unit.Finalized)
    Unit.MouseTrackingTimerList = new std::vector<TMouseTrackingTimer*>;
  return Unit.MouseTrackingTimerList;
}

TMouseTrackingTimer* FindTimer(IgxMouseTrackingCaller* ACaller) {
  if (!Unit.MouseTrackingTimerList) return nullptr;
  for (TMouseTrackingTimer* Timer : *Unit.MouseTrackingTimerList)
    if (Timer->Caller() == ACaller) return Timer;
  return nullptr;
}

// Takes the timer out of the list; true when it was there.
bool Unlist(TMouseTrackingTimer* ATimer) {
  // A true answer also hands over the duty to release the timer. A second path that reaches the
  // same timer gets false and must leave it alone, which prevents a double release.
  if (!Unit.MouseTrackingTimerList) return false;
  auto& List = *Unit.MouseTrackingTimerList;
  auto It = std::find(List.begin(), List.end(), ATimer);
  if (It == List.end()) return false;
  List.erase(It);
  return true;
}

bool IsWindowChainEnabled(HWND AWnd) {
  for (HWND Wnd = AWnd; Wnd; Wnd = GetParent(Wnd)) {
    if (!IsWindowEnabled(Wnd)) return false;
    // GetParent returns the owner for a top-level popup, so the walk stops at the first window
    // that is not a child. An enabled dialog over a disabled owner form still counts as enabled.
    if (!(GetWindowLongW(Wnd, GWL_STYLE) & WS_CHILD)) break;
  }
  return true;
}

// Buffered painting of the system, started and ended with the unit when the system offers it.
void BufferedPaintStart() {
  TThemeLibraryMethodPointersKeeper& K = kxThemeLibraryMethodPointers();
  if (IsThemeLibraryLoaded() && K.FBufferedPaintInit) K.FBufferedPaintInit();
}

void BufferedPaintEnd() {
  TThemeLibraryMethodPointersKeeper& K = kxThemeLibraryMethodPointers();
  if (IsThemeLibraryLoaded() && K.FBufferedPaintUnInit) K.FBufferedPaintUnInit();
}

TPoint CursorPos() {
  // Zeroed first, so a failing GetCursorPos yields (0, 0) rather than garbage.
  POINT P{};
  GetCursorPos(&P);
  return TPoint(P.x, P.y);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Mouse tracking

void TMouseTrackingTimer::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetInterval(10);
  SetOnTimer([this](TObject* Sender) { TimerHandler(Sender); });
}

void TMouseTrackingTimer::TimeOut() {
  // A handler that pumps messages could let the next tick arrive inside this one; that tick is
  // dropped.
  if (FInTick) return;
  FInTick = true;
  Inherited::TimeOut();
  FInTick = false;
  // Ended inside its own tick: released now that the handler has returned.
  if (FReleasePending) Free();
}

void TMouseTrackingTimer::Release() {
  SetEnabled(false);
  // Unhooked before the timer goes, or the control's later destruction would notify a freed
  // object.
  if (FControl) FControl->RemoveFreeNotification(this);
  FControl = nullptr;
  if (FInTick)
    FReleasePending = true;
  else
    Free();
}

void TMouseTrackingTimer::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent != FControl || !FControl) return;
  // Cleared before Release, which would otherwise call back into a control that is being
  // destroyed. The caller's MouseLeave is not called on this path.
  FControl = nullptr;
  if (Unlist(this)) Release();
}

bool TMouseTrackingTimer::IsPointInCaller() {
  const TPoint P = CursorPos();
  if (FControl && FControl->HandleAllocated()) {
    const HWND Wnd = FControl->Handle();
    const HWND Under = WindowFromPoint(P);
    // Being inside the rectangle is not enough: another window may cover the control there. The
    // cursor must be over the control's window or a descendant, unless that window holds the
    // capture.
    if (Under != Wnd && !IsChild(Wnd, Under) && GetCapture() != Wnd) return false;
  }
  if (auto* Caller2 = dynamic_cast<IgxMouseTrackingCaller2*>(FCaller)) {
    if (!FControl) return Caller2->PtInCaller(P);
    return FControl->HandleAllocated() && Caller2->PtInCaller(FControl->ScreenToClient(P));
  }
  return FBounds.Contains(P);
}

// Capture reported by the caller outweighs the cursor position, but not a control that has lost
// its handle or has a disabled window in its parent chain.
bool TMouseTrackingTimer::MustEndTracking() {
  auto* Caller3 = dynamic_cast<IgxMouseTrackingCaller3*>(FCaller);
  const bool Captured = Caller3 && Caller3->IsCaptureMouse();
  if (!IsPointInCaller() && !Captured) return true;
  return FControl && (!FControl->HandleAllocated() || !IsWindowChainEnabled(FControl->Handle()));
}

void TMouseTrackingTimer::TimerHandler(TObject* /*Sender*/) {
  if (!MustEndTracking()) return;
  if (FControl && FControl->HandleAllocated()) {
    // The control itself is told only when the cursor left its whole client area or its window is
    // disabled. With a 20-pixel area tracked in a 100-pixel-wide control, moving to x = 50 calls
    // MouseLeave but sends no CM_MOUSELEAVE.
    const bool Outside = !FControl->ClientRect().Contains(FControl->ScreenToClient(CursorPos()));
    if (Outside || !IsWindowEnabled(FControl->Handle())) FControl->Perform(CM_MOUSELEAVE, 0, FControl);
  }
  // A control that exists without a handle ends the tracking without a call to the caller.
  if (!FControl || FControl->HandleAllocated()) FCaller->MouseLeave();
  // MouseLeave may have ended this tracking itself, or begun a new one for the same caller.
  if (Unlist(this)) Release();
}

void BeginMouseTracking(TWinControl* AControl, const TRect& ABounds, IgxMouseTrackingCaller* ACaller) {
  gxControlsUnitInitialize();
  // A repeated call for a tracked caller changes nothing, not even the bounds; end the tracking
  // first to set new ones.
  if (Unit.Finalized || !ACaller || IsMouseTracking(ACaller)) return;
  TMouseTrackingTimer* Timer = New<TMouseTrackingTimer>(nullptr);
  Timer->FCaller = ACaller;
  Timer->FControl = AControl;
  Timer->FBounds = ABounds;
  if (AControl) {
    // Only the corner is converted; the size is kept. Bounds (5, 5, 25, 15) in a control whose
    // client origin is at (100, 200) become (105, 205, 125, 215). They are not updated if the
    // control moves later.
    const TPoint P = AControl->ClientToScreen(ABounds.TopLeft());
    Timer->FBounds = Bounds(P.X, P.Y, ABounds.Width(), ABounds.Height());
    AControl->FreeNotification(Timer);
  }
  MouseTrackingTimerList()->push_back(Timer);
}

void EndMouseTracking(IgxMouseTrackingCaller* ACaller) {
  TMouseTrackingTimer* Timer = FindTimer(ACaller);
  if (!Timer) return;
  // Unlisted first, so that when this is called from MouseLeave the running tick finds the timer
  // gone and does not release it again.
  Unlist(Timer);
  Timer->Release();
}

bool IsMouseTracking(IgxMouseTrackingCaller* ACaller) {
  return !Unit.Finalized && FindTimer(ACaller) != nullptr;
}

TMouseTrackingTimer* GetMouseTrackingTimer(IgxMouseTrackingCaller* ACaller) {
  return FindTimer(ACaller);
}

// ---------------------------------------------------------------------------------------------------
// Start and end of the unit

const std::vector<TgxCursorTableEntry>& gxCursorTable() {
  static const std::vector<TgxCursorTableEntry> Table = {
      {crgxDragCopy, u"GX_DRAGCOPYCURSOR"},
      {crgxFullScroll, u"GX_FULLSCROLLCURSOR"},
      {crgxHorScroll, u"GX_HORSCROLLCURSOR"},
      {crgxVerScroll, u"GX_VERSCROLLCURSOR"},
      {crgxUpScroll, u"GX_UPSCROLLCURSOR"},
      {crgxRightScroll, u"GX_RIGHTSCROLLCURSOR"},
      {crgxDownScroll, u"GX_DOWNSCROLLCURSOR"},
      {crgxLeftScroll, u"GX_LEFTSCROLLCURSOR"},
      {crgxRemove, u"GX_REMOVECURSOR"},
      {crgxVertSize, u"GX_VERTSIZECURSOR"},
      {crgxHorzSize, u"GX_HORZSIZECURSOR"},
      {crgxMultiDrag, u"GX_MULTIDRAGCURSOR"},
      {crgxNoDrop, u"GX_NODROPCURSOR"},
      {crgxDrag, u"GX_DRAGCURSOR"},
      {crgxColorPicker, u"GX_COLORPICKERCURSOR"},
      {crgxMultiDragCopy, u"GX_MULTIDRAGCOPYCURSOR"},
      {crgxHand, u"GX_HANDCURSOR"},
      {crgxHandDrag, u"GX_HANDDRAGCURSOR"},
      {crgxLayoutControlNoDrop, u"KXLAYOUTCONTROLNODROP"},
      {crgxLayoutControlRemove, u"KXLAYOUTCONTROLREMOVE"},
      {crgxLayoutControlDropAfter, u"KXLAYOUTCONTROLDROPAFTER"},
      {crgxLayoutControlDropBefore, u"KXLAYOUTCONTROLDROPBEFORE"},
      {crgxLayoutControlDropInside, u"KXLAYOUTCONTROLDROPINSIDE"},
      {crgxDropAfterCopy, u"GXDROPAFTERCOPY"},
      {crgxDropBeforeCopy, u"GXDROPBEFORECOPY"},
      {crgxDropInsideCopy, u"GXDROPINSIDECOPY"},
  };
  return Table;
}

void TkxApplicationActivateWindowHelper::Create() {
  Inherited::Create();
  FFreeNotificator = New<TgxFreeNotificator>(nullptr);
  FFreeNotificator->OnFreeNotification = [this](TComponent* AComponent) { FreeNotification(AComponent); };
}

void TkxApplicationActivateWindowHelper::Destroy() {
  // The senders are detached while the notificator still exists; it is freed only afterwards.
  for (TComponent* Window : FWindowsList)
    FFreeNotificator->RemoveSender(Window);
  FWindowsList.clear();
  FreeAndNil(FFreeNotificator);
  Inherited::Destroy();
}

void TkxApplicationActivateWindowHelper::RemoveWindow(TComponent* AWindow) {
  FFreeNotificator->RemoveSender(AWindow);
  FWindowsList.erase(std::remove(FWindowsList.begin(), FWindowsList.end(), AWindow), FWindowsList.end());
}

void TkxApplicationActivateWindowHelper::FreeNotification(TComponent* AComponent) {
  RemoveWindow(AComponent);
}

TkxApplicationActivateWindowHelper* kxApplicationActivateWindowHelper() {
  return Unit.ActivateWindowHelper;
}

void gxControlsUnitInitialize() {
  if (Unit.Started || Unit.Finalized) return;
  // Set before the work below, so a nested call returns at once instead of starting the unit
  // twice.
  Unit.Started = true;
  if (Screen)
    for (const TgxCursorTableEntry& Entry : gxCursorTable())
      Screen->SetCursors(Entry.Id, LoadCursorW(HInstance, Entry.ResourceName));
  if (Screen) Screen->SetCursors(crgxHandPoint, LoadCursorW(nullptr, IDC_HAND));
  gxSystemController();
  TkxUnitsLoader* Loader = kxUnitsLoader();
  if (Loader) Loader->AddUnit(&BufferedPaintStart, &BufferedPaintEnd);
  Unit.ActivateWindowHelper = New<TkxApplicationActivateWindowHelper>();
  // Registered without a start procedure, as the start is already under way here.
  if (Loader) Loader->AddUnit(nullptr, &gxControlsUnitFinalize);
}

void gxControlsUnitFinalize() {
  // Ending a unit that never started leaves Finalized false, so a later first use can still start
  // it.
  if (!Unit.Started || Unit.Finalized) return;
  FreeAndNil(Unit.ActivateWindowHelper);
  // Set before the timers are released: from here on BeginMouseTracking does nothing and no new
  // list is created.
  Unit.Finalized = true;
  if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->RemoveUnit(&BufferedPaintEnd);
  gxControlsSystemControllerFinalize();
  // Tracking still active at the end is ended quietly: its callers are not told any more.
  if (std::vector<TMouseTrackingTimer*>* List = Unit.MouseTrackingTimerList) {
    // Detached before the loop, so Unlist finds no list and cannot erase from the vector being
    // iterated or release a timer a second time.
    Unit.MouseTrackingTimerList = nullptr;
    for (TMouseTrackingTimer* Timer : *List)
      Timer->Release();
    delete List;
  }
  gxControlsWindowProcFinalize();
  gxControlsMessageWindowsFinalize();
  kxGesturesFinalize();
}

bool gxControlsUnitIsFinalized() {
  return Unit.Finalized;
}

// The message is removed from the queue but not dispatched; that is left to the calling loop.
// After Waited, AMsg holds no new message.
TgxModalStep gxModalStep(MSG& AMsg) {
  if (!PeekMessageW(&AMsg, nullptr, 0, 0, PM_REMOVE)) {
    KxWaitMessage();
    return TgxModalStep::Waited;
  }
  if (AMsg.message == WM_QUIT) {
    // The peek has already taken WM_QUIT off the queue, so it is posted anew with the same exit
    // code: a wParam of 3 is posted as 3.
    PostQuitMessage(static_cast<int>(AMsg.wParam));
    return TgxModalStep::Quit;
  }
  return TgxModalStep::Message;
}
