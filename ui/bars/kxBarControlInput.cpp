// The bar control's input: the mouse entering, moving, pressing and leaving, the keys that move the
// selection, accelerators, the selected item control, the stack of active bar controls, closing a chain
// of bar controls, and the manager's watch over the mouse leaving a bar control.
#include <algorithm>

#include "ui/bars/kxBarCustomizingForm.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarLiveGuard.h"
#include "ui/bars/kxBarQuickControl.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxControls.h"

namespace {

// Turns mouse and key messages into one selected item link per bar control and into the opening
// and closing of bars. Pointer moves and navigation keys meet in ChangeSelection, which closes the
// old item and lets SetSelectedControl store the link and tell the manager and the hint. Active
// bars remember the one active before them, and HideAll closes a bar and then its parents. Item
// code called on the way may destroy the bar, so a live guard is asked before members are used
// again.
TkxBarItemControl* ControlOf(TkxBarItemLink* ALink) {
  return ALink ? dynamic_cast<TkxBarItemControl*>(ALink->Control()) : nullptr;
}

TPoint CursorPos() {
  POINT P{};
  GetCursorPos(&P);
  return {P.x, P.y};
}

// Raises the manager's count while the selection moves from one item control to another.
class TChangingLock {
 public:
  // With ALock false the manager is stored as null, so neither constructor nor destructor touches
  // the count and the two stay paired.
  TChangingLock(TkxBarManager* AManager, bool ALock) : FManager(ALock ? AManager : nullptr) {
    if (FManager) ++FManager->FChangingFocusedItemControlLockCount;
  }
  ~TChangingLock() {
    if (FManager) --FManager->FChangingFocusedItemControlLockCount;
  }
  // A copy would lower the count a second time in its destructor.
  TChangingLock(const TChangingLock&) = delete;
  TChangingLock& operator=(const TChangingLock&) = delete;

 private:
  TkxBarManager* FManager;
};

} // namespace

bool IsTextCharForKeyTip(Word AKey) {
  // Mapping type 2 gives the key's character and sets the top bit for a dead key; the mask drops
  // that bit, so 0x8000005E becomes 0x5E (94) and passes. A key without a character gives 0 and
  // fails, as do space (32) and 127.
  const UINT C = MapVirtualKeyW(AKey, 2) & 0x7FFFFFFF;
  return C > 32 && C < 65536 && C != 127;
}

// ---------------------------------------------------------------------------------------------------
// The manager's mouse tracking

void TkxBarManager::BeginMouseTracking(TCustomkxBarControl* ABarControl) {
  // One bar control is tracked at a time, so the former one is released before the field is
  // overwritten.
  if (FMouseTrackingBarControl && FMouseTrackingBarControl != ABarControl)
    EndMouseTracking(FMouseTrackingBarControl);
  FMouseTrackingBarControl = ABarControl;
  if (!ABarControl || !ABarControl->HandleAllocated()) return;
  ::BeginMouseTracking(ABarControl, ABarControl->GetMouseTrackingBounds(), ABarControl);
}

TRect TCustomkxBarControl::GetMouseTrackingBounds() {
  // The whole window is tracked, its frame too (a floating toolbar's caption holds its mark); the bounds
  // are given from the client area's origin.
  RECT W;
  GetWindowRect(Handle(), &W);
  // With the window's left edge at 100 and the client area starting at 104, O.X is -4, and the
  // bounds reach over the frame.
  const TPoint O = ScreenToClient(TPoint(W.left, W.top));
  return Bounds(O.X, O.Y, W.right - W.left, W.bottom - W.top);
}

void TkxBarManager::EndMouseTracking(TCustomkxBarControl* ABarControl) {
  // A bar that is no longer the tracked one can't end the tracking of its successor.
  if (!ABarControl || FMouseTrackingBarControl != ABarControl) return;
  FMouseTrackingBarControl = nullptr;
  ::EndMouseTracking(ABarControl);
}

// ---------------------------------------------------------------------------------------------------
// Selection

TkxBarItemControl* TCustomkxBarControl::SelectedControl() const {
  return ControlOf(FSelectedLink);
}

TkxBarItemControl* TCustomkxBarControl::GetSelectedControlAtDesign() const {
  TkxBarManager* M = BarManager();
  // The design selection belongs to the manager and may lie in another bar, hence the check of the
  // parent below.
  if (!M || !IsCustomizing()) return nullptr;
  auto* C = dynamic_cast<TkxBarItemControl*>(M->SelectedItem());
  return C && C->Parent() == this ? C : nullptr;
}

void TCustomkxBarControl::SelectItemControl(TkxBarItemControl* AItemControl, TMouseButton Button,
                                            const TShiftState& Shift) {
  IkxBarSelectableItem* Object = nullptr;
  if (AItemControl) {
    Object = AItemControl->ItemLink();
    if (Button == mbLeft) {
      if (ViewInfo()->ItemControlCount() == 0) return;
      // A left click on the item already selected toggles it: an active one closes, an inactive
      // one opens. SetMouseSelectedItem then finds the selection unchanged and does nothing.
      if (AItemControl->CanCustomize() && AItemControl == SelectedControl()) {
        if (AItemControl->IsActive())
          AItemControl->ControlInactivate(true);
        else
          AItemControl->ControlActivate(true, true);
        if (TkxBarManager* M = BarManager()) M->SetSelectedItem(AItemControl);
      }
      SetMouseSelectedItem(AItemControl);
    } else if (Button == mbRight) {
      TkxBarItemControl* S = SelectedControl();
      // The former item is closed at once here, before the key path selects the new one without
      // opening it.
      if (S && S != AItemControl && S->IsActive()) S->ControlInactivate(true);
      if (AItemControl->IsSelected())
        if (TkxBarManager* M = BarManager()) M->SetSelectedItem(AItemControl);
      SetKeySelectedItem(AItemControl);
    }
  } else {
    Object = GetSelectableObject();
  }
  const TShiftState S = Button == mbRight ? TShiftState{} : Shift;
  if (TkxBarDesignController* D = BarDesignController())
    D->SelectItem(Object, GetSelectionOperation(Button, S, Object));
}

TkxBarSelectionOperation TCustomkxBarControl::GetSelectionOperation(TMouseButton Button,
                                                                    const TShiftState& Shift,
                                                                    IkxBarSelectableItem* AObject) {
  if (!AObject) return soExclusive;
  // A right click on an object already selected asks to add it rather than replace the selection,
  // provided the selection isn't complex; otherwise it selects exclusively.
  if (Button == mbRight) {
    TkxBarDesignController* D = BarDesignController();
    return AObject->IsComponentSelected() && D && !D->IsSelectionComplex(AObject->GetBarManager())
               ? TkxBarSelectionOperation::soAdd
               : soExclusive;
  }
  // Shift without Ctrl toggles: a selected object is excluded, an unselected one added. Ctrl+Shift
  // falls through to an exclusive selection.
  if (Shift.Contains(ssShift) && !Shift.Contains(ssCtrl))
    return AObject->IsComponentSelected() ? soExclude : TkxBarSelectionOperation::soAdd;
  return soExclusive;
}

IkxBarSelectableItem* TCustomkxBarControl::GetSelectableObject() {
  return Bar();
}

void TCustomkxBarControl::ShowPopup(TkxBarItemControl*) {
  DoShowPopup(GetSelectedControlAtDesign());
}

void TCustomkxBarControl::DoShowPopup(TkxBarItemControl* AItemControl) {
  TkxBarManager* M = BarManager();
  // Outside customizing ShowPopup passes null, so the menu then appears just when the manager is
  // designing.
  if (!AItemControl && !(M && M->IsDesigning())) return;
  if (TkxBarDesignController* D = BarDesignController())
    D->ShowCustomizePopup(this, AItemControl ? AItemControl->ItemLink() : nullptr);
}

void TCustomkxBarControl::SetSelectedControl(TkxBarItemControl* AItemControl) {
  if (SelectedControl() == AItemControl) return;
  TkxBarManager* M = BarManager();
  TkxBarItemControl* Old = SelectedControl();
  // The link is stored before the manager is told, so a callback that asks for SelectedControl
  // already gets the new item.
  FSelectedLink = AItemControl ? AItemControl->ItemLink() : nullptr;
  if (GetBehaviorOptions().Contains(bboMouseCantUnselectNavigationItem)) FIsDowned = false;
  if (M) {
    if (IsCustomizing()) {
      // Telling the manager may destroy this bar; without the check the updates below would use
      // freed members.
      TkxBarLiveGuard Guard(this);
      M->SetSelectedItem(AItemControl);
      if (!Guard.Alive()) return;
    } else {
      M->InternalSetSelectedItem(AItemControl);
    }
  }
  UpdateItem(Old);
  UpdateItem(AItemControl);
  // An open quick pop-up closes a little after the selection went to another bar, unless it keeps the
  // other bars still.
  if (TkxBarDesignController* D = AItemControl ? BarDesignController() : nullptr)
    if (auto* Quick = dynamic_cast<TkxBarPopupControl*>(D->QuickControl());
        Quick && !Quick->LocksHotTrack() && Quick != this && !Quick->IsActive())
      Quick->StartHidingTimer();
  if (!AItemControl) SetCursor(crDefault);
  // Clearing the selection reaches the manager's hint just for a submenu or when no mark state is
  // set; selecting an item reaches it in each case.
  if (M && (AItemControl || Kind() == bkSubMenu || FMarkState == msNone))
    M->ActivateHint(true, String(), AItemControl);
  String H;
  // A disabled item gives its hint when the manager shows hints for disabled items. Otherwise H
  // stays empty and replaces the hint of the item left.
  if (AItemControl && (AItemControl->GetEnabled() || (M && M->ShowHintForDisabledItems())) &&
      AItemControl->Item())
    H = GetLongHint(AItemControl->Item()->Hint());
  SetHint(H);
}

bool TCustomkxBarControl::ChangeSelection(TkxBarItemControl* AItemControl, bool AByMouse) {
  // False means that nothing was selected here or that the bar is gone, so callers may use members
  // after true alone.
  if (!HandleAllocated() || FDestroying || SelectedControl() == AItemControl) return false;
  TkxBarItemControl* Old = SelectedControl();
  // The count rises for a move between two items, not for a first selection or for clearing it.
  TChangingLock Lock(BarManager(), Old && AItemControl);
  TkxBarLiveGuard Guard(this);
  // A key deactivates the old item at once; the mouse lets it close in its own time.
  if (Old && Old->IsActive()) Old->ControlInactivate(!AByMouse);
  // Closing the old item can run code that frees the bar, so this is asked before the new item is
  // stored.
  if (!Guard.Alive()) return false;
  if (AItemControl) AItemControl->FSelectedByMouse = AByMouse;
  SetSelectedControl(AItemControl);
  return Guard.Alive();
}

void TCustomkxBarControl::SetKeySelectedItem(TkxBarItemControl* AItemControl) {
  if (ChangeSelection(AItemControl, false)) MakeItemControlFullyVisible(AItemControl);
}

void TCustomkxBarControl::SetMouseSelectedItem(TkxBarItemControl* AItemControl) {
  // The mouse path goes on to activate the item it selected. The test comes after the change, as
  // the bar or the selection may have gone in the meantime.
  if (ChangeSelection(AItemControl, true) && CanSelectedItemControlActivate())
    SelectedControl()->ControlActivate(false, true);
}

bool TCustomkxBarControl::CanSelectedItemControlActivate() {
  return BarControlExists(this) && SelectedControl() != nullptr;
}

void TCustomkxBarControl::SetAccelSelectedItem(TkxBarItemLink* ALink, bool AMultiple) {
  SetKeySelectedItem(ControlOf(ALink));
  // A unique accelerator also presses Enter: the message comes back through WMKeyDown and clicks
  // the item just selected. With several matches the item is selected and waits for a further key.
  if (!AMultiple && HandleAllocated()) SendMessageW(Handle(), WM_KEYDOWN, VK_RETURN, 0);
}

void TCustomkxBarControl::SetViewState(TkxBarViewState AValue) {
  if (IsCustomizing() || FViewState == AValue) return;
  const TkxBarViewState Old = FViewState;
  FViewState = AValue;
  ViewStateChanged(Old);
}

void TCustomkxBarControl::ActivateHint(bool AActivate, const String& AHint, TObject* AObject) {
  if (TkxBarManager* M = BarManager()) M->ActivateHint(AActivate, AHint, AObject);
}

// ---------------------------------------------------------------------------------------------------
// Activation and closing

bool TCustomkxBarControl::IsFocused() const {
  TkxBarManager* M = BarManager();
  return M && M->FocusedBarControl() == this;
}

void TCustomkxBarControl::BarLostFocus() {
  if (IsFocused()) DoBarLostFocus();
}

void TCustomkxBarControl::DoBarGetFocus(TkxBarItemControl* AItemControl) {
  SetKeySelectedItem(AItemControl);
  SetIsActive(true);
}

void TCustomkxBarControl::DoBarLostFocus() {
  SetKeySelectedItem(nullptr);
  SetIsActive(false);
}

void TCustomkxBarControl::SetIsActive(bool AValue) {
  // The hint goes even when the active state turns out to be unchanged.
  if (TkxBarManager* M = BarManager()) M->HideHint();
  if (AValue == FIsActive) return;
  // CanActiveChange can refuse either change, except a deactivation while customizing, which goes
  // through regardless.
  if (!CanActiveChange() && !(!AValue && IsCustomizing())) return;
  DoSetIsActive(AValue);
}

void TCustomkxBarControl::DoSetIsActive(bool AValue) {
  FIsActive = AValue;
  if (AValue) {
    // The first bar of a chain sets the flag anew; a menu opened while another bar is active
    // leaves it as it is.
    if (!ActiveBarControl()) ShowFullMenus = IsCustomizing();
    // Read before the active bar is replaced. If menu A is active when B opens, B remembers A, and
    // A becomes active again once B closes.
    FPrevActiveBarControl = dynamic_cast<TCustomkxBarControl*>(ActiveBarControl());
    kxBarSetActiveBarControl(this);
    return;
  }
  // While customizing the link is just dropped, without closing the item or changing the manager's
  // selected item.
  if (IsCustomizing())
    FSelectedLink = nullptr;
  else
    SetKeySelectedItem(nullptr);
  // A bar that isn't the active one leaves the active bar alone when it closes.
  if (ActiveBarControl() == static_cast<IkxBarActiveControl*>(this)) {
    TCustomkxBarControl* Prev = FPrevActiveBarControl;
    // The previous bar may have been destroyed since, so its existence is asked before FIsActive
    // is read.
    kxBarSetActiveBarControl(BarControlExists(Prev) && Prev->FIsActive ? Prev : nullptr);
  }
  FPrevActiveBarControl = nullptr;
}

void TCustomkxBarControl::HideAll(TkxBarCloseUpReason AReason) {
  // Closing can lead back here through the items or the parent; the flag stops that second pass.
  if (FHiding) return;
  FCloseUpReason = AReason;
  FHiding = true;
  TkxBarLiveGuard Guard(this);
  auto Done = Finally([&] {
    // The flag is a member, so it is reset just when the bar has survived its own closing.
    if (Guard.Alive()) FHiding = false;
  });
  DoHideAll(AReason);
}

void TCustomkxBarControl::DoHideAll(TkxBarCloseUpReason) {
  TkxBarLiveGuard Guard(this);
  SetIsActive(false);
  // The bar closes first and then its parent, which does the same, so the closing climbs to the
  // root with the same reason.
  if (Guard.Alive() && FParentBar) FParentBar->HideAll(FCloseUpReason);
}

void TCustomkxBarControl::AfterControlEscape(TkxBarItemControl* AItemControl) {
  // With this option Escape hands the selection back to the item and the bar stays open; otherwise
  // the whole chain closes.
  if (GetBehaviorOptions().Contains(bboAllowSelectWindowItemsWithoutFocusing))
    SetSelectedControl(AItemControl);
  else
    HideAllByEscape();
}

void TCustomkxBarControl::DoDropFocus() {
  TkxBarManager* M = BarManager();
  TWinControl* O = M ? M->OwnerControl() : nullptr;
  if (!O || !O->HandleAllocated()) return;
  // A hidden owner can't take the focus, so the next window below it in the Z order gets it
  // instead.
  if (IsWindowVisible(O->Handle()))
    ::SetFocus(O->Handle());
  else if (HWND Next = GetWindow(O->Handle(), GW_HWNDNEXT))
    ::SetFocus(Next);
}

bool TCustomkxBarControl::CanDeactivate(TkxBarManager* ABarManager, HWND AWnd) {
  // A menu of the customization window's own manager goes when the customized manager's form loses the
  // activation to a window other than the menu.
  TkxBarManager* M = BarManager();
  TkxBarCustomCustomizationForm* F = kxBarCustomizingForm();
  // The menu's own window is excepted: were it to count as the window taking the activation, the
  // menu would go as soon as it was used.
  if (ABarManager && ABarManager->IsCustomizing() && F && M && M->OwnerControl() == F &&
      !(HandleAllocated() && AWnd == Handle()))
    return true;
  TkxBarItemControl* C = SelectedControl();
  return !C || C->CanDeselect(ABarManager);
}

bool TCustomkxBarControl::CanHideOnDeactivate() {
  TkxBarItemControl* C = SelectedControl();
  if (C && !C->CanHide()) return false;
  // Each open child is asked in turn, so one item that can't hide keeps the chain from hiding.
  return FChildBar ? FChildBar->CanHideOnDeactivate() : true;
}

Integer TCustomkxBarControl::ItemHelpContext(TRect& AItemBounds) {
  // The search climbs from this bar to its parents, and the nearest selected item with a help
  // context wins. When it returns 0, AItemBounds is left as it was.
  for (TCustomkxBarControl* B = this; B; B = B->FParentBar) {
    TkxBarItemControl* C = B->SelectedControl();
    if (C && C->Item() && C->Item()->HelpContext() != 0) {
      AItemBounds = B->GetItemScreenRect(C);
      return C->Item()->HelpContext();
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------------
// The mouse

// The chain is the active bar control and the bars it was opened from: the pointer goes back from an open
// menu to the menu or the menu bar it came from.
bool TCustomkxBarControl::CanProcessMouseMessage() {
  IkxBarActiveControl* A = ActiveBarControl();
  if (!A || A == static_cast<IkxBarActiveControl*>(this)) return true;
  for (TCustomkxBarControl* P = dynamic_cast<TCustomkxBarControl*>(A); P; P = P->GetEquivalentParentBar())
    if (P == this) return true;
  return false;
}

bool TCustomkxBarControl::WantMouse() {
  return HandleAllocated() && gxWindowFromPoint(Mouse->CursorPos()) == Handle();
}

TCustomkxBarControl* TCustomkxBarControl::GetEquivalentParentBar() {
  // An internal bar inside a bar that isn't internal ends the chain here, so
  // CanProcessMouseMessage doesn't reach that parent through it.
  if (IsInternal() && FParentBar && !FParentBar->IsInternal()) return nullptr;
  return FParentBar;
}

TCustomkxBarControl* TCustomkxBarControl::RootBar() {
  TCustomkxBarControl* C = this;
  while (C->FParentBar)
    C = C->FParentBar;
  return C;
}

bool TCustomkxBarControl::NotHandleMouseMove(bool ACheckLastMousePos) {
  // In these cases both questions below are answered with true, so callers leave the mouse alone.
  if (IsCustomizing() || !HandleAllocated() || !IsWindowVisible(Handle())) return true;
  const TPoint P = CursorPos();
  // The flag picks the question: true asks whether the pointer has rested since the last kept
  // move, false whether it is outside the window.
  if (ACheckLastMousePos) return P == FLastMousePos;
  RECT W{};
  GetWindowRect(Handle(), &W);
  // The right and bottom edges are outside: in a window from 100 to 300, X 299 is in and 300 is
  // out.
  return !(P.X >= W.left && P.X < W.right && P.Y >= W.top && P.Y < W.bottom);
}

void TCustomkxBarControl::MouseNotifyControls(TkxBarItemLink* ALink, const TPoint& P,
                                              const TShiftState& Shift) {
  // The old item hears of the leaving before the new one of the entering, with the field changed
  // in between. A move within one item sends neither, just MouseMove.
  if (ALink != FPrevTrackedLink) {
    if (TkxBarItemControl* Old = ControlOf(FPrevTrackedLink)) Old->MouseLeave();
    FPrevTrackedLink = ALink;
    if (TkxBarItemControl* New = ControlOf(ALink)) New->MouseEnter(Shift, P.X, P.Y);
  }
  if (TkxBarItemControl* C = ControlOf(ALink)) C->MouseMove(Shift, P.X, P.Y);
}

void TCustomkxBarControl::DoBarMouseEnter(const TShiftState& Shift, const TPoint& P,
                                          TkxBarItemControl* AItemControl) {
  if (TkxBarManager* M = BarManager()) M->BeginMouseTracking(this);
  MouseNotifyControls(AItemControl ? AItemControl->ItemLink() : nullptr, P, Shift);
  SetViewState(bvsHot);
}

void TCustomkxBarControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  // True from DragAndDrop means that this move started a drag, so it must not select an item as
  // well.
  if (FDestroying || DragAndDrop({X, Y})) return;
  const TPoint P{X, Y};
  TkxBarItemControl* C = ItemAtPos(P);
  // An invalid last position marks a pointer that hasn't entered yet. AfterMouseMove stores a real
  // one, so later moves skip the entering.
  if (FLastMousePos == gxInvalidPoint && !NotHandleMouseMove(true)) DoBarMouseEnter(Shift, P, C);
  DoBarMouseMove(Shift, P, C);
}

void TCustomkxBarControl::DoBarMouseMove(const TShiftState& Shift, const TPoint& P,
                                         TkxBarItemControl* AItemControl) {
  if (NotHandleMouseMove(true)) return;
  MouseNotifyControls(AItemControl ? AItemControl->ItemLink() : nullptr, P, Shift);
  TkxBarItemControl* C = AItemControl;
  // An item the mouse can't select counts as empty space from here on, though it has had its
  // MouseMove.
  if (C && !C->CanMouseSelect()) C = nullptr;
  // Empty space clears the selection unless a child bar is open, and a clicked control freezes it,
  // so crossing a gap doesn't close an open submenu.
  if (CanSetMouseSelectedItem(P, C) && !FClickedControl && (C || !FChildBar)) SetMouseSelectedItem(C);
}

// The point kept is the move's own, not the cursor's: with a later move still queued the cursor is
// already there, and that move would be taken for a resting pointer and never select its item.
void TCustomkxBarControl::AfterMouseMove(const TShiftState&, Integer X, Integer Y) {
  if (NotHandleMouseMove(true)) {
    // The first test is also true for a resting pointer, so the second one tells whether it has
    // really left.
    if (NotHandleMouseMove(false)) MouseLeave();
  } else {
    FLastMousePos = ClientToScreen(TPoint{X, Y});
  }
}

void TCustomkxBarControl::MouseLeave() {
  // Reset even when another bar is tracked, so that the next move here counts as entering.
  FLastMousePos = gxInvalidPoint;
  TkxBarManager* M = BarManager();
  // While the bar is being resized the tracking goes on and the leaving isn't handled.
  if (M && M->MouseTrackingBarControl() == this && !IsResizing()) {
    M->EndMouseTracking(this);
    DoBarMouseLeave();
  }
}

void TCustomkxBarControl::DoBarMouseLeave() {
  SetViewState(bvsNormal);
  MouseNotifyControls(nullptr, gxInvalidPoint, {});
  if (FMarkState == msSelected) SetMarkState(msNone);
  TkxBarItemControl* C = SelectedControl();
  // A clicked or dropped-down item stays selected, since clearing the selection would close what
  // it opened while the pointer is on its way there.
  if (!FClickedControl && C && !C->IsDroppedDown() && !IsCustomizing()) SetMouseSelectedItem(nullptr);
}

void TCustomkxBarControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  const TPoint P{X, Y};
  TkxBarItemControl* C = ItemAtPos(P);
  TkxBarManager* M = BarManager();
  // A press can come without a move before it, or while another bar is tracked; the entering is
  // made up for first, so tracking and the hot state are in place.
  if ((FLastMousePos == gxInvalidPoint || !M || M->MouseTrackingBarControl() != this) && !IsCustomizing())
    DoBarMouseEnter(Shift, P, C);
  if (Shift.Contains(ssDouble) && C && C == SelectedControl() && C->WantsDblClick()) {
    DblClickOnItem(C);
    return;
  }
  // A double click the item didn't take is renamed to a plain press, so code that reads the
  // current message treats it as another click.
  switch (FCurrentMessage.Msg) {
  case WM_LBUTTONDBLCLK:
    FCurrentMessage.Msg = WM_LBUTTONDOWN;
    break;
  case WM_RBUTTONDBLCLK:
    FCurrentMessage.Msg = WM_RBUTTONDOWN;
    break;
  case WM_MBUTTONDBLCLK:
    FCurrentMessage.Msg = WM_MBUTTONDOWN;
    break;
  default:
    break;
  }
  DoBarMouseDown(Button, Shift, P, C, ClientRect().Contains(P));
}

void TCustomkxBarControl::DoBarMouseDown(TMouseButton Button, const TShiftState& Shift, const TPoint& P,
                                         TkxBarItemControl* AItemControl, bool APtInClient) {
  if (IsCustomizing() && AItemControl && !AItemControl->CanCustomize()) return;
  // The inside test is also true while customizing, so items get this press just in normal use and
  // with the pointer over the window.
  if (AItemControl && !NotHandleMouseMove(false)) AItemControl->MouseDown(Button, Shift, P.X, P.Y);
  // Read before SelectItemControl changes it, so the button handlers get the item selected before
  // this press.
  TkxBarItemControl* SelectedAtDesign = GetSelectedControlAtDesign();
  if (IsCustomizing()) {
    // Selecting may rebuild or free the bar, and the handlers below use its members.
    TkxBarLiveGuard Guard(this);
    SelectItemControl(AItemControl, Button, Shift);
    if (!Guard.Alive()) return;
  }
  if (Button == mbLeft)
    DoBarMouseLeftButtonDown(Shift, P, AItemControl, SelectedAtDesign, APtInClient);
  else if (Button == mbRight)
    DoBarMouseRightButtonDown(Shift, P, AItemControl, SelectedAtDesign, APtInClient);
}

void TCustomkxBarControl::DoBarMouseLeftButtonDown(const TShiftState&, const TPoint& P,
                                                   TkxBarItemControl* AItemControl,
                                                   TkxBarItemControl* ASelectedAtDesign, bool) {
  if (!IsCustomizing())
    FocusItemControl(AItemControl);
  else
    CustomizePrepare(P, ASelectedAtDesign);
}

void TCustomkxBarControl::DoBarMouseRightButtonDown(const TShiftState&, const TPoint&,
                                                    TkxBarItemControl* AItemControl, TkxBarItemControl*,
                                                    bool) {
  // A right press away from the selected item takes the focus from the bar before the menu shows.
  if (AItemControl != SelectedControl()) BarLostFocus();
  if (CanShowPopupMenuOnMouseClick(true)) ShowPopup(AItemControl);
}

bool TCustomkxBarControl::CanShowPopupMenuOnMouseClick(bool AMouseDown) {
  const TkxBarBehaviorOptions O = GetBehaviorOptions();
  if (!O.Contains(bboCanShowPopupMenuOnMouseClick)) return false;
  // The menu opens on the press or on the release, not on both. With bboItemCustomizePopup set it
  // waits for the release, but while customizing the press opens it and the release does nothing.
  const bool OnDown = (!O.Contains(bboItemCustomizePopup) && !IsInternal()) || IsCustomizing();
  const bool OnUp = O.Contains(bboItemCustomizePopup);
  return AMouseDown ? OnDown : OnUp && !OnDown;
}

void TCustomkxBarControl::FocusItemControl(TkxBarItemControl* AItemControl) {
  if (!AItemControl || !AItemControl->GetEnabled() || !AItemControl->HotPartWantMouse()) return;
  SetKeySelectedItem(AItemControl);
  if (TkxBarManager* M = BarManager()) M->HideHint();
  TkxBarItemControl* S = SelectedControl();
  // An item with a window of its own is brought into view before the click goes to it.
  if (S && S->HasWindow()) SetControlVisible(S);
  TkxBarLiveGuard Guard(this);
  AItemControl->ControlClick(true);
}

void TCustomkxBarControl::CustomizePrepare(const TPoint& P, TkxBarItemControl* AOnSelected) {
  TkxBarItemControl* C = GetSelectedControlAtDesign();
  (void)AOnSelected;
  if (!C || !C->CanCustomize()) return;
  // DragAndDrop measures later moves from this point, so a press alone doesn't start a drag.
  FDragPoint = P;
  if (TkxBarManager* M = BarManager()) {
    M->SetDraggingItem(C->Item());
    M->SetDraggingItemLink(C->ItemLink());
  }
  FDragDown = true;
  // The capture keeps moves coming once the pointer leaves the bar, where the drag may have to
  // start.
  SetMouseCapture(true);
}

bool TCustomkxBarControl::DragAndDrop(const TPoint& P) {
  if (!FDragDown) return false;
  const Integer HalfX = GetSystemMetrics(SM_CXDRAG) / 2, HalfY = GetSystemMetrics(SM_CYDRAG) / 2;
  // With a drag width of 4 and a press at X 50 the rectangle spans 48 to 52: a move to 51 is
  // ignored, one to 60 starts the drag.
  const TRect DragRect{FDragPoint.X - HalfX, FDragPoint.Y - HalfY, FDragPoint.X + HalfX,
                       FDragPoint.Y + HalfY};
  if (DragRect.Contains(P)) return false;
  // Cleared before the capture goes, so code run by ReleaseCapture finds no drag waiting.
  FDragDown = false;
  ReleaseCapture();
  TkxBarManager* M = BarManager();
  if (!M) return true;
  TkxBarItem* Item = M->DraggingItem();
  TkxBarItemLink* Link = M->DraggingItemLink();
  // The dragged item is closed first, so no drop-down of it stays open during the drag.
  if (auto* C = Link ? dynamic_cast<TkxBarItemControl*>(Link->Control()) : nullptr)
    C->ControlInactivate(true);
  M->DragAndDrop(Item, Link);
  return true;
}

void TCustomkxBarControl::DblClickOnItem(TkxBarItemControl* AItemControl) {
  AItemControl->DblClick();
}

void TCustomkxBarControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  const TPoint P{X, Y};
  DoBarMouseUp(Button, Shift, P, ItemAtPos(P), ClientRect().Contains(P));
}

void TCustomkxBarControl::DoBarMouseUp(TMouseButton Button, const TShiftState& Shift, const TPoint& P,
                                       TkxBarItemControl* AItemControl, bool) {
  if (AItemControl && !NotHandleMouseMove(false)) AItemControl->MouseUp(Button, Shift, P.X, P.Y);
  if (Button == mbRight && CanShowPopupMenuOnMouseClick(false)) ShowPopup(AItemControl);
}

void TCustomkxBarControl::DoLButtonUp(TMessage& Message) {
  if (FDragDown) {
    ReleaseCapture();
    return;
  }
  // Read before ReleaseCapture, so whatever a change of capture does to the field can't alter the
  // decision at the end.
  TkxBarItemControl* Clicked = FClickedControl;
  if (Clicked) ReleaseCapture();
  TkxBarLiveGuard Guard(this);
  const TPoint P{Message.XPos(), Message.YPos()};
  if (ClientRect().Contains(P) && FIsActive) {
    TkxBarItemControl* C = ItemAtPos(P);
    if (C && !IsCustomizing() && C->HotPartWantMouse()) {
      const bool Selected = C == SelectedControl();
      // The release completes a click on the enabled item selected. On a disabled, unselected item
      // of a toolbar it closes the chain, unless the selected item is dropped down.
      if (C->GetEnabled() && Selected) {
        C->ControlUnclick(true);
      } else if (!C->GetEnabled() && !Selected && dynamic_cast<TkxBarControl*>(this)) {
        TkxBarItemControl* S = SelectedControl();
        if (!S || !S->IsDroppedDown()) HideAll(bcrCancel);
      }
    }
  }
  // ControlUnclick may have destroyed the bar, hence the guard before it is hidden.
  if (Clicked && Guard.Alive()) HideAll(bcrCancel);
}

// ---------------------------------------------------------------------------------------------------
// Keys

void TCustomkxBarControl::WMKeyDown(TMessage& Message) {
  TkxBarLiveGuard Guard(this);
  InheritedMessage(TCustomkxBarControl::StaticClass(), Message);
  // Without an active bar control the menu has been closed, and the key has no one left to serve.
  if (!Guard.Alive() || !ActiveBarControl()) return;
  Word Key = Message.CharCode();
  NavigationHandler(Key, KeyDataToShiftState(Message.KeyData()));
  // Navigation may have changed the key, and DoBarKeyDown reads it from the message; the selected
  // item, too, is offered the changed key.
  Message.SetCharCode(Key);
  if (!Guard.Alive() || !ActiveBarControl() || SelectedItemWantsKey(Key)) return;
  DoBarKeyDown(Message);
}

bool TCustomkxBarControl::SelectedItemWantsKey(Word AKey) {
  TkxBarItemControl* C = SelectedControl();
  if (!C || !C->GetEnabled() || !C->WantsKey(AKey)) return false;
  // The item works on a copy, so what it does to the key doesn't come back to the caller.
  Word Key = AKey;
  C->KeyDown(Key, {});
  return true;
}

void TCustomkxBarControl::NavigationHandler(Word& AKey, const TShiftState& AShift) {
  // On a vertical bar the axes are swapped, so Down becomes Right and moves to the next link in
  // the switch below.
  if (IsRealVertical()) {
    switch (AKey) {
    case VK_LEFT:
      AKey = VK_UP;
      break;
    case VK_UP:
      AKey = VK_LEFT;
      break;
    case VK_RIGHT:
      AKey = VK_DOWN;
      break;
    case VK_DOWN:
      AKey = VK_RIGHT;
      break;
    default:
      break;
    }
  }
  // A submenu runs downwards too: Up and Down become Left and Right, while the real Left and Right
  // become 0 and move nothing here.
  if (Kind() == bkSubMenu) {
    switch (AKey) {
    case VK_LEFT:
    case VK_RIGHT:
      AKey = 0;
      break;
    case VK_UP:
      AKey = VK_LEFT;
      break;
    case VK_DOWN:
      AKey = VK_RIGHT;
      break;
    default:
      break;
    }
  }
  bool ByTab = false;
  if (AKey == VK_TAB) {
    if (AShift.Contains(ssCtrl)) {
      FocusNextBarControl(!AShift.Contains(ssShift));
      return;
    }
    // Tab is translated after both switches, so its Left or Right isn't swapped or zeroed and
    // works in submenus as well.
    AKey = AShift.Contains(ssShift) ? VK_LEFT : VK_RIGHT;
    ByTab = true;
  }
  if (!FItemLinks) return;
  TkxBarItemLink* Selected = FSelectedLink;
  switch (AKey) {
  case VK_END:
    SetKeySelectedItem(ControlOf(FItemLinks->Last()));
    return;
  case VK_HOME:
    SetKeySelectedItem(ControlOf(FItemLinks->First()));
    return;
  case VK_LEFT:
  case VK_RIGHT: {
    // With nothing selected both directions start at the first link.
    TkxBarItemLink* L = AKey == VK_LEFT ? (Selected ? FItemLinks->Prev(Selected) : FItemLinks->First())
                                        : (Selected ? FItemLinks->Next(Selected) : FItemLinks->First());
    TkxBarLiveGuard Guard(this);
    if (L) SetKeySelectedItem(ControlOf(L));
    // Tab also clicks an item with a window of its own, which the arrow keys don't. With no link
    // to move to, just a backward Tab does this, on the item still selected.
    if (ByTab && Guard.Alive() && (L || AKey == VK_LEFT)) {
      TkxBarItemControl* C = SelectedControl();
      if (C && C->HasWindow()) C->Click(false);
    }
    return;
  }
  case VK_F10:
  case VK_MENU: {
    TkxBarManager* M = BarManager();
    // F10 closes the chain if the manager uses it for menus; otherwise it is left unchanged for
    // the selected item.
    if (AKey == VK_F10 && !(M && M->UseF10ForMenu())) return;
    AKey = 0;
    HideAll(bcrCancel);
    return;
  }
  default:
    break;
  }
  // Keys left over are tried as accelerators, provided they give a printable character.
  if (IsTextCharForKeyTip(AKey)) {
    bool Multiple = false;
    if (TkxBarItemLink* L = FindLinkWithAccel(AKey, AShift, Selected, Multiple))
      SetAccelSelectedItem(L, Multiple);
  }
}

TkxBarItemLink* TCustomkxBarControl::DoFindLinkWithAccel(Word AKey, const TShiftState& AShift,
                                                         TkxBarItemLink* ACurrent) {
  return FItemLinks ? FItemLinks->FindItemWithAccel(AKey, AShift, ACurrent) : nullptr;
}

TkxBarItemLink* TCustomkxBarControl::FindLinkWithAccel(Word AKey, const TShiftState& AShift,
                                                       TkxBarItemLink* ACurrent, bool& AMultiple) {
  AMultiple = false;
  TkxBarItemLink* L = DoFindLinkWithAccel(AKey, AShift, ACurrent);
  // A disabled first match gives no link, and the accelerator does nothing.
  if (!L || !L->Item() || !L->Item()->Enabled()) return nullptr;
  // The second search starts from the first hit. Coming back to the same link means it is unique;
  // if A and B share the key, it finds B, and A is selected without being clicked.
  TkxBarItemLink* Second = DoFindLinkWithAccel(AKey, AShift, L);
  AMultiple = Second && Second != L;
  return L;
}

void TCustomkxBarControl::DoBarKeyDown(TMessage& Message) {
  if (Message.CharCode() == VK_RETURN && SelectedControl()) ClickSelectedControl();
}

void TCustomkxBarControl::ClickSelectedControl() {
  TkxBarNavigationControllerBase* N = BarNavigationController();
  // Key tips are ended before the click, so they don't go on handling keys while the item runs.
  if (N && (N->IsKeyTipsWaiting() || N->IsKeyTipsMode())) N->StopKeyboardHandling();
  // Fetched after the key tips have ended, as that may have changed the selection.
  if (TkxBarItemControl* C = SelectedControl()) C->Click(false);
}

// ---------------------------------------------------------------------------------------------------
// Moving between bar controls

TCustomkxBarControl* TCustomkxBarControl::GetNextBarControl(bool AForward) {
  auto* Root = dynamic_cast<TkxBarControl*>(RootBar());
  if (!Root || !Root->Bar()) return nullptr;
  TkxBar* StartBar = Root->Bar();
  TkxBarManager* StartManager = Root->BarManager();
  TkxBarManager* M = StartManager;
  Integer Index = StartBar->Index();
  for (;;) {
    Index += AForward ? 1 : -1;
    // With three bars, going forward from index 2 gives 3 and moves on to index 0 of the next
    // manager; going back from 0 gives -1 and takes the last bar of the previous one.
    if (Index < 0 || Index >= M->Bars()->Count()) {
      // On to the next (or previous) active manager that has bars.
      TkxBarManager* N = M;
      do {
        N = NextActiveBarManager(N, AForward);
      } while (N != StartManager && N->Bars()->Count() == 0);
      M = N;
      // The inner loop also stops at the starting manager, which may have no bars itself.
      if (M->Bars()->Count() == 0) return nullptr;
      Index = AForward ? 0 : M->Bars()->Count() - 1;
    }
    TkxBar* B = M->Bars()->Items(Index);
    // Back at the start after a full round: no other bar can take the focus, and this ends the
    // loop.
    if (B == StartBar) return nullptr;
    TkxBarControl* C = B->Control();
    if (C && C->CanBeFocused() && C->ItemLinks() && C->ItemLinks()->First()) return C;
  }
}

void TCustomkxBarControl::FocusNextBarControl(bool AForward) {
  TCustomkxBarControl* Next = GetNextBarControl(AForward);
  if (!Next) return;
  // The next bar is found before this one gives up the focus, so with no other bar the focus
  // stays. The root loses it, as the current bar may be a submenu.
  RootBar()->BarLostFocus();
  Next->BarGetFocus(ControlOf(Next->ItemLinks()->First()));
}

bool TCustomkxBarControl::IsChildWindow(HWND AWnd) {
  if (!AWnd) return false;
  if (HandleAllocated() && (AWnd == Handle() || IsChild(Handle(), AWnd))) return true;
  // The child asks its own child in turn, so windows of the whole open chain count; the comparison
  // with this keeps a bar from asking itself without end.
  if (FChildBar && FChildBar != this && FChildBar->IsChildWindow(AWnd)) return true;
  TkxBarItemControl* C = SelectedControl();
  return C && C->IsChildWindow(AWnd);
}
