/*
 * Turns mouse, wheel, keyboard and timer input for a tab control into changes of its view info and
 * tab selection. Mouse presses, moves and releases refresh one shared hit test, then go to header
 * buttons, tab buttons or tabs. A press is remembered and confirmed on release, a held arrow
 * repeats through a timer, and a popup list offers tabs by caption. A relayout can replace view
 * infos, and a handler can free the controller, so the view info is fetched again and an object
 * link checked after calls that may do either.
 */
#include "ui/pagecontrol/gxPCController.h"

#include <algorithm>

#include "platform/forms/Menus.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxControlsPopupMenus.h"
#include "ui/foundation/gxGraphicsImages.h"
#include "ui/pagecontrol/gxPCDragDrop.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCPainters.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCViewInfos.h"

// ---------------------------------------------------------------------------------------------------
// Hit test

void TgxCustomTabControlHitTest::Create(TgxCustomTabControlController* AController) {
  TObject::Create();
  FController = AController;
}

void TgxCustomTabControlHitTest::Update(TShiftState AShift, const TPoint& APoint) {
  // Shift state and point are stored, so Recalculate can repeat the test for the same position
  // without a new mouse event.
  FShift = AShift;
  FHitPoint = APoint;
  Recalculate();
}

void TgxCustomTabControlHitTest::Recalculate() {
  // Clearing comes first, so a missing controller or view info reads as nothing hit instead of
  // leaving the previous answer in place.
  Clear();
  if (TgxCustomTabControlViewInfo* V = FController ? FController->ViewInfo() : nullptr)
    V->CalculateHitTest(this);
}

void TgxCustomTabControlHitTest::Clear() {
  FFlags = 0;
  FHitObject = nullptr;
  FHitTab = nullptr;
}

// AIndex is a bit position and must be below 32. For index 3, true sets the bit with value 8 and
// false clears that bit alone.
void TgxCustomTabControlHitTest::SetBitState(Integer AIndex, bool AValue) {
  if (AValue)
    FFlags |= 1u << AIndex;
  else
    FFlags &= ~(1u << AIndex);
}

// ---------------------------------------------------------------------------------------------------
// Hint helper

void TgxCustomTabControlHintHelper::Create(TgxCustomTabControlController* AController) {
  Inherited::Create();
  FController = AController;
}

TWinControl* TgxCustomTabControlHintHelper::GetOwnerWinControl() {
  IgxTabControl* C = FController ? FController->IControl() : nullptr;
  // Gives null when there is no control or when the control is not a windowed one.
  return C ? dynamic_cast<TWinControl*>(C->GetControl()) : nullptr;
}

void TgxCustomTabControlHintHelper::CorrectHintWindowRect(TRect& R) {
  Inherited::CorrectHintWindowRect(R);
  POINT P{};
  GetCursorPos(&P);
  // Keeps the size the inherited method worked out but moves the hint below the pointer. With the
  // cursor at 300, 200 and a cursor height of 32, a 120 by 20 hint lands at 300, 232.
  R = Bounds(P.x, P.y + gxGetCursorSize().cy, R.Width(), R.Height());
}

// ---------------------------------------------------------------------------------------------------
// Go dialog

void TgxPCCustomGoDialog::Create(IgxTabControl* ATabControl) {
  Inherited::Create();
  FTabControl = ATabControl;
}

void TgxPCGoDialog::Destroy() {
  FreeAndNil(FAdapter);
  Inherited::Destroy();
}

void TgxPCGoDialog::CreateItems() {
  // The adapter is made at the first popup and reused later. It is created without an owner, so
  // Destroy has to free it.
  if (!FAdapter)
    FAdapter = NewOf<TkxCustomBuiltInPopupMenuAdapter>(
        TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass(), static_cast<TComponent*>(nullptr));
  TgxCustomTabControlViewInfo* V = ViewInfo();
  TgxCustomTabControlProperties* P = V->Properties();
  struct TItem {
    TgxTabViewInfo* Tab;
    String Text;
  };
  std::vector<TItem> Items;
  for (Integer I = 0; I < V->TabsViewInfoCount(); ++I) {
    TgxTabViewInfo* T = V->TabViewInfos(I);
    // The text for sorting has its accelerator mark removed, so "&Beta" sorts under B; the menu
    // item itself still gets the full caption.
    if (T->IsVisibleForGoDialog() && T->ActuallyEnabled())
      Items.push_back({T, RemoveAccelChars(T->Caption())});
  }
  if (P->Options().Contains(pcoSort))
    std::stable_sort(Items.begin(), Items.end(),
                     [](const TItem& A, const TItem& B) { return AnsiCompareText(A.Text, B.Text) < 0; });
  // The reused adapter still holds the items of the previous popup, so they must go before new
  // ones are added.
  FAdapter->Clear();
  FAdapter->SetLookAndFeel(FTabControl->GetLookAndFeel());
  FAdapter->SetImages(P->Images());
  for (const TItem& Item : Items) {
    // Each item carries its tab's visible index, not its place in the menu, because filtering and
    // sorting shift the places. If Pear is tab 0 and Apple tab 1, sorting puts Apple first, yet it
    // still carries 1.
    TComponent* MenuItem = FAdapter->Add(
        Item.Tab->Caption(), [this](TObject* Sender) { MenuItemClick(Sender); }, Item.Tab->VisibleIndex(),
        Item.Tab->Tab()->ImageIndex(), true, 0, nullptr);
    // The current tab is found by Index(), the numbering TabIndex uses, and not by the visible
    // index given to the item above.
    if (Item.Tab->Index() == P->TabIndex()) {
      FAdapter->SetChecked(MenuItem, true);
      FAdapter->SetDefault(MenuItem, true);
    }
  }
}

void TgxPCGoDialog::Popup(Integer X, Integer Y) {
  // The list is rebuilt for each popup, so changed captions, images and enabled states are picked
  // up.
  CreateItems();
  FAdapter->Popup(TPoint(X, Y));
}

void TgxPCGoDialog::MenuItemClick(TObject* Sender) {
  auto* Item = dynamic_cast<TComponent*>(Sender);
  // The tag goes to OnClick as the visible index of the chosen tab; the controller passes it
  // through HideGoDialog to TabClick.
  if (OnClick && Item) OnClick(this, static_cast<Integer>(Item->Tag()));
}

// ---------------------------------------------------------------------------------------------------
// Controller: construction and small operations

void TgxCustomTabControlController::Create(TObject* AOwner) {
  TObject::Create();
  FOwner = AOwner;
  // Null when the owner does not offer the tab control interface; ViewInfo, Properties and
  // GetControlHandle then return null too.
  FIControl = dynamic_cast<IgxTabControl*>(AOwner);
  FHitTest = New<TgxCustomTabControlHitTest>(this);
  // -1 stands for no tab pressed, here and in the other visible-index values of this class.
  FMouseDownTabVisibleIndex = -1;
  // A control being designed gets no go dialog, so FGoDialog may be null; DoShowGoDialog checks
  // for that.
  if (FIControl && !FIControl->IsDesigning()) {
    FGoDialog = New<TgxPCGoDialog>(FIControl);
    FGoDialog->OnClick = [this](TObject*, Integer AIndex) { GoDialogClickEventHandler(AIndex); };
  }
  // GetHintHelperClass must return TgxCustomTabControlHintHelper or a descendant, since the new
  // object is held as that type.
  FHintHelper = NewOf<TgxCustomTabControlHintHelper>(GetHintHelperClass(), this);
}

void TgxCustomTabControlController::Destroy() {
  // Links are cleared first so that a TabClick, DoShowGoDialog or HideGoDialog still on the stack
  // finds Ref null and leaves the members alone.
  gxClearObjectLinks(this);
  FreeAndNil(FTimer);
  FreeAndNil(FHintHelper);
  FreeAndNil(FGoDialog);
  FreeAndNil(FHitTest);
  FIControl = nullptr;
  Inherited::Destroy();
}

TgxCustomTabControlViewInfo* TgxCustomTabControlController::ViewInfo() const {
  return FIControl ? FIControl->GetViewInfo() : nullptr;
}

TgxCustomTabControlProperties* TgxCustomTabControlController::Properties() const {
  return FIControl ? FIControl->GetProperties() : nullptr;
}

HWND TgxCustomTabControlController::GetControlHandle() {
  auto* Control = FIControl ? dynamic_cast<TWinControl*>(FIControl->GetControl()) : nullptr;
  // HandleAllocated is asked first because reading Handle would create the window as a side
  // effect.
  return Control && Control->HandleAllocated() ? Control->Handle() : nullptr;
}

TPoint TgxCustomTabControlController::GetClientToScreen(const TPoint& P) {
  POINT R{P.X, P.Y};
  // Without a window the point comes back unconverted; GetScreenToClient behaves the same way.
  if (const HWND Handle = GetControlHandle()) ClientToScreen(Handle, &R);
  return TPoint(R);
}

TPoint TgxCustomTabControlController::GetScreenToClient(const TPoint& P) {
  POINT R{P.X, P.Y};
  if (const HWND Handle = GetControlHandle()) ScreenToClient(Handle, &R);
  return TPoint(R);
}

TPoint TgxCustomTabControlController::GetMouseCursorPos() {
  const HWND Handle = GetControlHandle();
  // No window yields the point 0, 0, which a caller cannot tell from a real cursor position there.
  if (!Handle) return TPoint();
  POINT P{};
  GetCursorPos(&P);
  ScreenToClient(Handle, &P);
  return TPoint(P);
}

TClass TgxCustomTabControlController::GetHintHelperClass() {
  return TgxCustomTabControlHintHelper::StaticClass();
}

TClass TgxCustomTabControlController::GetDragAndDropObjectClass() {
  return TgxTabControlDragAndDropObject::StaticClass();
}

bool TgxCustomTabControlController::IsTabPressable() {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  return V && V->Painter() && V->Painter()->IsTabPressable();
}

bool TgxCustomTabControlController::IsScrollTimerStarted() const {
  return FTimer && FTimer->Enabled();
}

// ---------------------------------------------------------------------------------------------------
// Mouse

void TgxCustomTabControlController::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FHintHelper->MouseDown();
  // The flag is read and reset at once, so it affects just the first press after the list closed,
  // whichever button that was.
  const bool GoDialogJustClosed = FGoDialogJustClosed;
  FGoDialogJustClosed = false;
  TgxCustomTabControlViewInfo* V = ViewInfo();
  const bool Designing = FIControl->IsDesigning();
  if (!Designing && !V->IsTabsVisible()) return;
  FHitTest->Update(Shift, TPoint(X, Y));
  if (Button != mbLeft) {
    // Handled on the press itself, without waiting for the release. CloseTab takes the tab's
    // Index(), not its visible index.
    if (!Designing && Button == mbMiddle && Properties()->CloseTabWithMiddleClick() && FHitTest->HitTab())
      Properties()->CloseTab(FHitTest->HitTab()->Index());
    return;
  }
  if (FHitTest->HitAtHeaderButton()) {
    auto* B = dynamic_cast<TgxPCCustomHeaderButtonViewInfo*>(FHitTest->HitObject());
    auto* N = dynamic_cast<TgxPCNavigatorButtonViewInfo*>(B);
    // A disabled button swallows the press. So does the go button when the same click has just
    // closed its list, as the list would otherwise reopen at once.
    if (!B || B->State() == nbsDisabled || (N && N->ButtonType() == nbGoDialog && GoDialogJustClosed)) return;
    // The button must be marked as pressed before the arrow call: ArrowButtonClick restores only a
    // press that already existed, and ArrowButtonMouseDown starts the repeat timer only if it
    // finds one.
    V->SetPressedNavigatorButton(B);
    if (N && (N->ButtonType() == nbTopLeft || N->ButtonType() == nbBottomRight))
      ArrowButtonMouseDown(N->ButtonType());
  } else if (FHitTest->HitAtTabButton())
    TabButtonDown(dynamic_cast<TgxPCCustomTabButtonViewInfo*>(FHitTest->HitObject()));
  else
    TabDown(FHitTest->HitTab() ? FHitTest->HitTab()->VisibleIndex() : -1, Shift);
}

void TgxCustomTabControlController::TabButtonDown(TgxPCCustomTabButtonViewInfo* ATabButtonInfo) {
  // A disabled button, or a hit object of another type, clears the pressed tab button instead of
  // setting it.
  ViewInfo()->SetPressedTabButton(ATabButtonInfo && ATabButtonInfo->State() != nbsDisabled ? ATabButtonInfo
                                                                                           : nullptr);
}

void TgxCustomTabControlController::TabDown(Integer ATabVisibleIndex, TShiftState AShift) {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  if (!V->IsTabAccessible(ATabVisibleIndex)) return;
  // Recorded so that TabUp can accept the release only on the same tab, and so that MouseMove can
  // restore the pressed look.
  FMouseDownTabVisibleIndex = ATabVisibleIndex;
  V->TabDown(ATabVisibleIndex, AShift);
}

void TgxCustomTabControlController::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Kept merely to compare addresses after the update, to tell entering a button from moving
  // within it.
  TObject* OldHitObject = FHitTest->HitObject();
  FHitTest->Update(Shift, TPoint(X, Y));
  TgxCustomTabControlViewInfo* V = ViewInfo();
  if (!V->IsTabsVisible() || FIsGoDialogShowing) return;
  TgxTabViewInfo* HitTab = FHitTest->HitAtTab() ? FHitTest->HitTab() : nullptr;
  const Integer HitIndex = HitTab ? HitTab->VisibleIndex() : -1;
  // The pressed look follows the cursor while the recorded tab stays. Press on tab 2, move to tab
  // 3 and the look is dropped; move back to 2 and it returns, provided the painter has pressable
  // tabs.
  if (V->PressedTabVisibleIndex() != -1 && V->PressedTabVisibleIndex() != HitIndex)
    V->SetPressedTabVisibleIndex(-1);
  else if (IsTabPressable() && FMouseDownTabVisibleIndex != -1 && FMouseDownTabVisibleIndex == HitIndex)
    V->SetPressedTabVisibleIndex(HitIndex);
  V->SynchronizeHotTrackStates(Shift);
  auto* N = FHitTest->HitAtNavigatorButton()
                ? dynamic_cast<TgxPCNavigatorButtonViewInfo*>(FHitTest->HitObject())
                : nullptr;
  // Resumes scrolling when the cursor comes back to an arrow that is still held, as the timer
  // stops itself once the arrow no longer shows as pressed. Comparing with the old hit object
  // limits this to the moment of entry.
  if (N && !IsScrollTimerStarted() && N != OldHitObject &&
      (N->ButtonType() == nbTopLeft || N->ButtonType() == nbBottomRight) && N->State() == nbsPressed)
    ArrowButtonMouseDown(N->ButtonType());
  if (!FIControl->IsDesigning()) CheckHint();
}

void TgxCustomTabControlController::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  if (Button != mbLeft || !V->IsTabsVisible() || FIsGoDialogShowing) return;
  // The repeat ends before anything else is worked out, so no further scroll step follows the
  // release.
  StopScrollTimer();
  FHitTest->Update(Shift, TPoint(X, Y));
  TgxPCCustomButtonViewInfo* Clicked = nullptr;
  // A button is clicked only if the release falls on the one that took the press; sliding off it
  // cancels the click.
  if (FHitTest->HitAtHeaderButton() && FHitTest->HitObject() == V->PressedNavigatorButton())
    Clicked = V->PressedNavigatorButton();
  else if (FHitTest->HitAtTabButton() && FHitTest->HitObject() == V->PressedTabButton())
    Clicked = V->PressedTabButton();
  // Both presses are cleared before the click, and the click comes last, because its handler may
  // rebuild the buttons or free the control.
  V->SetPressedTabButton(nullptr);
  V->SetPressedNavigatorButton(nullptr);
  if (Clicked)
    Clicked->Click();
  else
    TabUp(FHitTest->HitTab() ? FHitTest->HitTab()->VisibleIndex() : -1, Shift);
}

void TgxCustomTabControlController::TabUp(Integer ATabVisibleIndex, TShiftState AShift) {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  // If neither press nor release met a tab, both values are -1 and compare equal; the
  // accessibility test after it is then what has to reject the index.
  const bool Recorded = ATabVisibleIndex == FMouseDownTabVisibleIndex;
  FMouseDownTabVisibleIndex = -1;
  if (!Recorded || !V->IsTabAccessible(ATabVisibleIndex)) return;
  if (IsTabPressable() && !FIControl->IsDesigning()) V->SetPressedTabVisibleIndex(-1);
  TabClick(ATabVisibleIndex, AShift, true);
}

// Common end of mouse, keyboard and go-list activation: selects where needed, then focuses and
// clicks the tab. The TgxTab is remembered because the visible index may mean another tab after
// selection.
void TgxCustomTabControlController::TabClick(Integer ATabVisibleIndex, TShiftState AShift, bool AByMouse) {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  if (!V || !V->IsTabAccessible(ATabVisibleIndex)) return;
  TgxTab* Tab = V->TabViewInfos(ATabVisibleIndex)->Tab();
  TgxObjectLink* Link = gxAddObjectLink(this);
  // Select is skipped for a mouse click when the painter's tabs are not pressable. Keyboard and
  // go-list calls do select here, and so do pressable tabs, on release.
  if (!AByMouse || IsTabPressable()) V->TabViewInfos(ATabVisibleIndex)->Select(AShift.Contains(ssCtrl));
  if (Link->Ref) {
    // The selection may have rebuilt the layout: find the tab's view info again.
    V = ViewInfo();
    // If the tab is no longer in the layout, the loop ends without focus or click.
    for (Integer I = 0; I < V->TabsViewInfoCount(); ++I) {
      TgxTabViewInfo* T = V->TabViewInfos(I);
      if (T->Tab() != Tab) continue;
      T->SetFocus();
      T->Click(AShift);
      break;
    }
  }
  gxRemoveObjectLink(Link);
}

void TgxCustomTabControlController::DoTabClick(Integer ATabVisibleIndex, TShiftState AShift) {
  if (TgxCustomTabControlProperties* P = Properties()) P->DoTabClick(ATabVisibleIndex, AShift);
}

void TgxCustomTabControlController::MouseLeave() {
  FHitTest->Clear();
  // While the go list is open, the hot states are left as they are.
  if (!FIsGoDialogShowing) ViewInfo()->ResetHotTrack();
  FHintHelper->MouseLeave();
}

bool TgxCustomTabControlController::DoMouseWheelDown(TShiftState, const TPoint& MousePos) {
  // False leaves the wheel message to others. Once accepted it counts as handled, even if
  // ScrollTabs finds nothing to scroll.
  if (!ViewInfo()->CanMouseWheel(MousePos)) return false;
  ScrollTabs(1);
  return true;
}

bool TgxCustomTabControlController::DoMouseWheelUp(TShiftState, const TPoint& MousePos) {
  if (!ViewInfo()->CanMouseWheel(MousePos)) return false;
  ScrollTabs(-1);
  return true;
}

void TgxCustomTabControlController::ScrollTabs(Integer ADelta) {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  // Scrolling needs a single row and both arrows present. A delta of -3 then means three clicks on
  // the top-left arrow.
  if (Properties()->MultiLine() || !V->HasNavigatorButton(nbTopLeft) || !V->HasNavigatorButton(nbBottomRight))
    return;
  for (Integer I = 0; I < std::abs(ADelta); ++I)
    ArrowButtonClick(ADelta > 0 ? nbBottomRight : nbTopLeft);
}

// ---------------------------------------------------------------------------------------------------
// Scroll arrows

void TgxCustomTabControlController::ArrowButtonClick(TgxPCNavigatorButton AButton) {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  // Read before the relayout, which may replace the button that is being held.
  const bool WasPressed = V->PressedNavigatorButton() != nullptr;
  if (V->ArrowButtonClick(AButton)) FIControl->RequestLayout();
  V = ViewInfo();
  if (WasPressed) {
    // The relayout made the header buttons anew.
    TgxPCNavigatorButtonViewInfo* B = V->GetNavigatorButtonInfoByType(AButton);
    if (B && B->State() != nbsDisabled) {
      V->SetPressedNavigatorButton(B);
      // The button just marked as pressed is not left as the hot one too.
      if (V->HotTrackNavigatorButton() == B) V->SetHotTrackNavigatorButton(nullptr);
    }
  }
  V->SynchronizeHotTrackStates(KeyboardStateToShiftState());
}

void TgxCustomTabControlController::ArrowButtonMouseDown(TgxPCNavigatorButton AButton) {
  ArrowButtonClick(AButton);
  auto* Pressed = dynamic_cast<TgxPCNavigatorButtonViewInfo*>(ViewInfo()->PressedNavigatorButton());
  // If the click left this arrow no longer pressed, for instance because it became disabled, no
  // repeat is started.
  if (!Pressed || Pressed->ButtonType() != AButton) return;
  if (!FTimer) FTimer = gxCreateTimer(TabScrollingStartDelay, false, [this](TObject* S) { TimerHandler(S); });
  // Switching the timer off, setting the interval and switching it on again gives each new press
  // the full start delay, even though an earlier hold left the shorter-step interval in place.
  FTimer->SetEnabled(false);
  FTimer->SetInterval(TabScrollingStartDelay);
  FTimer->SetEnabled(true);
}

void TgxCustomTabControlController::TimerHandler(TObject*) {
  // The first tick comes after the start delay; from here on the repeat interval applies.
  FTimer->SetInterval(TabScrollingDelay);
  auto* Pressed = dynamic_cast<TgxPCNavigatorButtonViewInfo*>(ViewInfo()->PressedNavigatorButton());
  if (Pressed && (Pressed->ButtonType() == nbTopLeft || Pressed->ButtonType() == nbBottomRight) &&
      Pressed->State() == nbsPressed)
    ArrowButtonClick(Pressed->ButtonType());
  else
    StopScrollTimer();
}

void TgxCustomTabControlController::StopScrollTimer() {
  if (FTimer) FTimer->SetEnabled(false);
}

void TgxCustomTabControlController::CloseButtonClick() {
  Properties()->CloseActiveTab();
}

// ---------------------------------------------------------------------------------------------------
// Keyboard and focus

Integer TgxCustomTabControlController::GetNextTabVisibleIndex(Word AKey, TShiftState AShift) {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  const Integer Count = V->TabsViewInfoCount();
  // Special alignment reverses the index order on screen, so each step below is multiplied by this
  // sign.
  const Integer Direction = V->IsSpecialAlignment() ? -1 : 1;
  switch (AKey) {
  case VK_TAB:
    if (!AShift.Contains(ssCtrl)) return -1;
    // Starts from the main tab, not the focused one. Shift and special alignment each reverse the
    // step, so together they cancel out. Tab without Ctrl returned -1 above and stays free for
    // normal focus movement.
    return V->GetNextFocusedTabVisibleIndex(V->MainTabVisibleIndex(),
                                            (AShift.Contains(ssShift) ? -1 : 1) * Direction, true, true);
  case VK_RETURN:
  case VK_SPACE: {
    // A tracked tab is confirmed first. Otherwise the focused tab is taken, unless it is already
    // the main tab, and the separate focus mark is removed.
    Integer Result = V->TrackingTabVisibleIndex();
    if (Result == -1) {
      Result = V->GetFocusedTabVisibleIndex();
      if (Result == V->MainTabVisibleIndex()) Result = -1;
      V->SetFocusedTabVisibleIndex(-1);
    }
    return V->IsTabAccessible(Result) ? Result : -1;
  }
  case VK_HOME:
  case VK_END: {
    // The search starts just outside the range, so the end tab itself can be found. With 5 tabs,
    // Home starts at -1 going up and End at 5 going down; special alignment swaps the two.
    const Integer Delta = (AKey == VK_HOME ? 1 : -1) * Direction;
    return V->GetNextFocusedTabVisibleIndex(Delta > 0 ? -1 : Count, Delta, false, false);
  }
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN: {
    const Integer Delta = (AKey == VK_LEFT || AKey == VK_UP ? -1 : 1) * Direction;
    // Movement continues from the tracked tab, then from the focused one, and with neither it
    // enters from the end that the step moves away from.
    Integer Start = V->TrackingTabVisibleIndex();
    if (Start == -1) Start = V->GetFocusedTabVisibleIndex();
    if (Start == -1) Start = Delta > 0 ? -1 : Count;
    return V->GetNextFocusedTabVisibleIndex(Start, Delta, false, false);
  }
  default:
    return -1;
  }
}

bool TgxCustomTabControlController::KeyDown(Word& Key, TShiftState Shift) {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  if (!V->IsTabsVisible()) return false;
  // Other members of the shift state, such as mouse buttons, are masked out so that the comparison
  // sees the modifier keys alone. Alt, with or without Shift, is left unhandled.
  const TShiftState Mods = Shift * TShiftState{ssShift, ssAlt, ssCtrl};
  if (Mods == TShiftState{ssAlt} || Mods == TShiftState{ssShift, ssAlt}) return false;
  const Integer Target = GetNextTabVisibleIndex(Key, Shift);
  if (Target == -1) return false;
  const bool MovesMark = Key != VK_TAB && Key != VK_RETURN && Key != VK_SPACE;
  // Home, End and the arrows may just move a mark, leaving the selection for Enter or Space:
  // tracking for pressable tabs, focus when focusing does not activate.
  if (MovesMark && (IsTabPressable() || !Properties()->ActivateFocusedTab())) {
    if (IsTabPressable())
      V->SetTrackingTabVisibleIndex(Target);
    else
      V->TabViewInfos(Target)->SetFocus();
    return true;
  }
  // The empty shift state is deliberate: with the real one, the Ctrl of Ctrl+Tab would reach
  // Select as its Ctrl argument.
  TabClick(Target, TShiftState(), false);
  return true;
}

bool TgxCustomTabControlController::HandleDialogChar(Integer Key) {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  // The first tab that accepts the character ends the search, so with a shared accelerator the
  // lowest visible index wins.
  for (Integer I = 0; I < V->TabsViewInfoCount(); ++I)
    if (V->TabViewInfos(I)->HandleDialogChar(Key)) return true;
  return false;
}

void TgxCustomTabControlController::FocusChanged() {
  if (FIControl->IsDestroying()) return;
  TgxCustomTabControlViewInfo* V = ViewInfo();
  const Integer I = V->GetFocusedTabVisibleIndex();
  // The index must be valid before its view info is fetched, and a tab scrolled out of sight needs
  // no repaint.
  if (V->IsTabVisibleIndexValid(I) && V->IsTabActuallyVisible(V->TabViewInfos(I)))
    V->Painter()->RepaintTab(I, tpcFocused);
}

// ---------------------------------------------------------------------------------------------------
// Hints, drag start and the go dialog

void TgxCustomTabControlController::CheckHint() {
  auto* Object = dynamic_cast<TgxPCCustomElementViewInfo*>(FHitTest->HitObject());
  // A change of element, including moving to none, resets the helper's last element before the new
  // one is stored.
  if (Object != FHintObject) FHintHelper->ResetLastHintElement();
  FHintObject = Object;
  if (!Object) return;
  const String Text = Object->Hint();
  const TRect Bounds = Object->AbsoluteBounds();
  if (!Text.empty()) FHintHelper->ShowHint(Bounds, Bounds, Text, false, Object);
}

bool TgxCustomTabControlController::StartDragAndDrop(const TPoint& P) {
  TgxTabViewInfo* Tab = FHitTest->HitTab();
  // Relies on the hit test of the latest mouse event. A press on a button inside a tab does not
  // start a drag.
  if (!Properties()->AllowTabDragDrop() || !FHitTest->HitAtTab() || FHitTest->HitAtTabButton() || !Tab ||
      !Tab->CanDrag())
    return false;
  // The control may supply a drag object of another class; the drag is then refused instead of
  // started uninitialised.
  auto* AObject = dynamic_cast<TgxTabControlDragAndDropObject*>(FIControl->GetDragAndDropObject());
  if (!AObject) return false;
  AObject->Init(Tab->VisibleIndex(), P);
  return true;
}

void TgxCustomTabControlController::ShowGoDialog() {
  // Set before the popup opens, so that MouseMove, MouseUp and MouseLeave leave the button states
  // alone while the list is up.
  FIsGoDialogShowing = true;
  DoShowGoDialog();
}

void TgxCustomTabControlController::DoShowGoDialog() {
  TgxCustomTabControlViewInfo* V = ViewInfo();
  TgxPCNavigatorButtonViewInfo* B = V->GetNavigatorButtonInfoByType(nbGoDialog);
  if (!FGoDialog || !B) {
    // Still needed with nothing to show, as it resets the showing flag and the pressed go button.
    HideGoDialog(-1);
    return;
  }
  const TRect R = B->AbsoluteBounds();
  // The list opens at the button's bottom left corner, converted because the popup takes screen
  // coordinates.
  const TPoint P = GetClientToScreen(TPoint(R.Left, R.Bottom));
  // A handler of the chosen tab may free the control while the list is open.
  TgxObjectLink* Link = gxAddObjectLink(this);
  FGoDialog->Popup(P.X, P.Y);
  // Tidies up when the list was dismissed without a choice. After a choice HideGoDialog has
  // already run with the real index, and -1 now selects no tab.
  if (Link->Ref) HideGoDialog(-1);
  gxRemoveObjectLink(Link);
}

void TgxCustomTabControlController::GoDialogClickEventHandler(Integer ATabVisibleIndex) {
  HideGoDialog(ATabVisibleIndex);
}

void TgxCustomTabControlController::HideGoDialog(Integer ATabVisibleIndex) {
  // A left press still waiting in the queue is taken as the one that closed the list. The next
  // MouseDown reads this flag and does not reopen the list from the go button.
  if (const HWND Handle = GetControlHandle())
    FGoDialogJustClosed = kxMessagesController()->IsMessageInQueue(Handle, WM_LBUTTONDOWN) ||
                          kxMessagesController()->IsMessageInQueue(Handle, WM_LBUTTONDBLCLK);
  // Reset before TabClick, so handlers run by the selection find the mouse handling back to
  // normal.
  FIsGoDialogShowing = false;
  TgxObjectLink* Link = gxAddObjectLink(this);
  TabClick(ATabVisibleIndex, TShiftState(), false);
  // TabClick can run handlers that free the control, so the button states are touched only if the
  // link still holds.
  if (Link->Ref) {
    TgxCustomTabControlViewInfo* V = ViewInfo();
    V->SetPressedNavigatorButton(nullptr);
    V->SetHotTrackNavigatorButton(nullptr);
    V->SynchronizeHotTrackStates(KeyboardStateToShiftState());
  }
  gxRemoveObjectLink(Link);
}
