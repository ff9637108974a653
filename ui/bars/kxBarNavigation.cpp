/*
 * Moves the selection through bars by keyboard and runs key tips, working on accessibility helpers
 * rather than controls. HandleKey offers a key to the key tips first, then to the selected object,
 * and at last turns it into a direction for ChangeSelectedObject. Key tips begin as a timed wait
 * on a root object; when the timer fires or a matching key is typed, that root becomes the active
 * container, and SetKeyTipsShowingState keeps its windows in step with the typed text.
 * UnassignObject clears the remembered helpers that match the one it is given. The closing methods
 * add and remove the extra links of single-window menus.
 */
#include "ui/bars/kxBarNavigation.h"
#include "ui/bars/kxBarToolbar.h"

#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControls.h"

namespace {

// Compares the underlying bar helpers, not the interface pointers. Two nulls count as the same, so
// clearing key tips when none are shown changes nothing.
bool SameHelper(IkxBarAccessibilityHelper* A, IkxBarAccessibilityHelper* B) {
  return (A ? A->GetBarHelper() : nullptr) == (B ? B->GetBarHelper() : nullptr);
}

bool IsActiveBarControlAccessible(TCustomkxBarControl* C) {
  return C && C->HandleAllocated() && IsWindowEnabled(C->Handle());
}

// The lock a manager keeps raised while the keyboard moves its selection.
class TChangingFocusLock {
 public:
  // Raises a counter rather than setting a flag, so locks can nest. A null manager makes the lock
  // do nothing.
  explicit TChangingFocusLock(TkxBarManager* AManager) : FManager(AManager) {
    if (FManager) ++FManager->FChangingFocusedItemControlLockCount;
  }
  ~TChangingFocusLock() {
    if (FManager) --FManager->FChangingFocusedItemControlLockCount;
  }
  // A copied lock would lower the counter twice for one raise.
  TChangingFocusLock(const TChangingFocusLock&) = delete;
  TChangingFocusLock& operator=(const TChangingFocusLock&) = delete;

 private:
  TkxBarManager* FManager;
};

// A helper that raises EkxException when asked is treated as having no manager, so callers need
// only a null test.
TkxBarManager* ManagerOf(IkxBarAccessibilityHelper* AHelper) {
  try {
    return AHelper ? AHelper->GetBarManager() : nullptr;
  } catch (EkxException&) {
    return nullptr;
  }
}

} // namespace

TkxBarNavigationControllerBase* kxBarNewNavigationController() {
  return New<TkxBarNavigationController>();
}

TkxBarNavigationController* kxBarNavigationController() {
  // Null when the current controller is of another class.
  return dynamic_cast<TkxBarNavigationController*>(BarNavigationController());
}

void TkxBarNavigationController::Destroy() {
  FreeKeyTipsData();
  // Cleared directly instead of through SetKeyTipsShowingState, so the container and its window
  // manager aren't called during destruction.
  FKeyTipsShowingState.ActiveContainer = nullptr;
  DestroyKeyTipsWaitingTimer();
  // Comes after the timer call above, which parks a timer here when it runs inside the timer's own
  // handler.
  FreeAndNil(FDeadTimer);
  FKeyTipsWaitingRootObject = nullptr;
  Inherited::Destroy();
}

// ---------------------------------------------------------------------------------------------------
// Selection

TCustomkxBarControl* TkxBarNavigationController::GetActiveBarControl() {
  auto* C = dynamic_cast<TCustomkxBarControl*>(ActiveBarControl());
  // With none active, the open quick-customization pop-up.
  if (!C)
    if (TkxBarDesignController* D = BarDesignController()) C = D->QuickControl();
  // A bar that is disabled, has no window or is being customized counts as not active; callers
  // then fall back on the remembered objects.
  if (!C || !IsActiveBarControlAccessible(C) || C->GetIsCustomizing()) return nullptr;
  return C;
}

// The active bar's live selection goes before the remembered object, which is still returned when
// that bar has nothing selected.
IkxBarAccessibilityHelper* TkxBarNavigationController::SelectedObject() {
  TCustomkxBarControl* A = GetActiveBarControl();
  if (A && A->SelectedControl()) return A->SelectedControl()->IAccessibilityHelper();
  return FSelectedObject;
}

IkxBarAccessibilityHelper* TkxBarNavigationController::SelectedObjectParent() {
  if (TCustomkxBarControl* A = GetActiveBarControl()) return A->IAccessibilityHelper();
  return FSelectedObjectParent;
}

// Only records the pair; unlike ChangeSelectedObject it calls neither Select nor Unselect.
void TkxBarNavigationController::SetSelection(IkxBarAccessibilityHelper* AObject,
                                              IkxBarAccessibilityHelper* AParent) {
  FSelectedObject = AObject;
  FSelectedObjectParent = AParent;
}

void TkxBarNavigationController::ChangeSelectedObject(bool ASetFocus,
                                                      IkxBarAccessibilityHelper* ANewSelectedObject,
                                                      IkxBarAccessibilityHelper* APrevSelectedObject) {
  // A null target leaves the selection as it is, so a search that finds no next object can be
  // passed straight in.
  if (!ANewSelectedObject) return;
  if (!APrevSelectedObject) APrevSelectedObject = SelectedObject();
  if (SameHelper(ANewSelectedObject, APrevSelectedObject)) return;
  TkxBarManager* AManager = nullptr;
  if (APrevSelectedObject) {
    // The lock is raised only when both objects share a manager, that is, when the selection moves
    // within it.
    TkxBarManager* M = ManagerOf(ANewSelectedObject);
    if (M && M == ManagerOf(APrevSelectedObject)) AManager = M;
  }
  TChangingFocusLock Lock(AManager);
  // The old object goes first and is told its successor; both calls run under the lock.
  if (APrevSelectedObject) APrevSelectedObject->Unselect(ANewSelectedObject);
  ANewSelectedObject->Select(ASetFocus);
}

void TkxBarNavigationController::UnassignObject(IkxBarAccessibilityHelper* AObject) {
  if (!AObject) return;
  if (SameHelper(AObject, FSelectedObject)) FSelectedObject = nullptr;
  // Losing the parent clears the selected object as well, since the two are recorded as a pair.
  if (SameHelper(AObject, FSelectedObjectParent)) {
    FSelectedObject = nullptr;
    FSelectedObjectParent = nullptr;
  }
  if (SameHelper(AObject, FKeyTipsWaitingRootObject)) {
    DestroyKeyTipsWaitingTimer();
    FKeyTipsWaitingRootObject = nullptr;
  }
  // Closing the tips still calls the container to find its window manager, so UnassignObject must
  // run while the object can answer.
  if (FKeyTipsShowingState.ActiveContainer && SameHelper(AObject, FKeyTipsShowingState.ActiveContainer))
    SetKeyTipsShowingState(nullptr, String());
}

void TkxBarNavigationController::UnselectAssignedSelectedObject() {
  if (FSelectedObject) FSelectedObject->Unselect(nullptr);
}

bool TkxBarNavigationController::IsNavigationBarControl(TCustomkxBarControl* ABarControl) {
  return FNavigationMode && ABarControl && ABarControl == GetActiveBarControl();
}

IkxBarAccessibilityHelper* TkxBarNavigationController::RootFor(TkxBarManager* ABarManager) {
  if (TCustomkxBarControl* A = GetActiveBarControl()) return A->IAccessibilityHelper();
  // When the hook is set its answer is final: a null from it doesn't fall through to the main
  // menu.
  if (kxBarGetRootAccessibleObject) return kxBarGetRootAccessibleObject(GetFocus());
  if (ABarManager && ABarManager->MainMenuBar() && ABarManager->MainMenuBar()->Control())
    return ABarManager->MainMenuBar()->Control()->IAccessibilityHelper();
  return nullptr;
}

void TkxBarNavigationController::SelectDefaultObject(TkxBarManager* ABarManager) {
  if (IkxBarAccessibilityHelper* R = RootFor(ABarManager)) SelectDefaultObject(R);
}

void TkxBarNavigationController::SelectDefaultObject(IkxBarAccessibilityHelper* ARootObject) {
  IkxBarAccessibilityHelper* D = ARootObject ? ARootObject->GetDefaultAccessibleObject() : nullptr;
  if (!D) return;
  // Set before selecting, so IsNavigationBarControl can already answer true while Select runs.
  FNavigationMode = true;
  ChangeSelectedObject(false, D, nullptr);
}

void TkxBarNavigationController::StopKeyboardHandling() {
  kxBarKeyState().WaitForMenu = false;
  IkxBarAccessibilityHelper* S = SelectedObject();
  // The hint is hidden first, while the selection still leads to its manager.
  if (S)
    if (TkxBarManager* M = ManagerOf(S)) M->HideHint();
  if (FSelectedObject) FSelectedObject->Unselect(nullptr);
  // Asked again because the active bar's own selection can differ from the remembered object and
  // may remain.
  if (IkxBarAccessibilityHelper* Still = SelectedObject()) Still->Unselect(nullptr);
  StopKeyTipsHandlingMode();
}

// ---------------------------------------------------------------------------------------------------
// Keys

bool TkxBarNavigationController::IsNavigationKey(Word AKey) {
  switch (AKey) {
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN:
    return true;
  case VK_TAB:
    // A negative key state means the key is down, so Ctrl+Tab is not a navigation key.
    return GetKeyState(VK_CONTROL) >= 0;
  default:
    return false;
  }
}

bool TkxBarNavigationController::IsNavigationControllerKey(Word AKey) {
  if (IsNavigationKey(AKey)) return true;
  // Alt and F10 are claimed here only while no bar is active. F10 also needs a manager, reached
  // through the parent, that uses it for its menu.
  if (!GetActiveBarControl()) {
    if (AKey == VK_MENU) return true;
    if (AKey == VK_F10) {
      TkxBarManager* M = ManagerOf(SelectedObjectParent());
      if (M && M->UseF10ForMenu()) return true;
    }
  }
  // A selected object decides alone; the parent is asked only when nothing is selected.
  if (IkxBarAccessibilityHelper* S = SelectedObject()) return S->IsNavigationKey(AKey);
  if (IkxBarAccessibilityHelper* P = SelectedObjectParent()) return P->IsNavigationKey(AKey);
  return false;
}

bool TkxBarNavigationController::NeedsKey(Word AKey, const TShiftState& AShift) {
  // A navigation key the parent can't use still gets a chance as a key tip below.
  if (IsNavigationControllerKey(AKey)) {
    IkxBarAccessibilityHelper* P = SelectedObjectParent();
    if (P && P->CanNavigateToChildren(AKey)) return true;
  }
  if (IsKeyTipsWaiting() || KeyTipsHandlingMode()) return IsKeyTipsKey(AKey, AShift);
  return false;
}

void TkxBarNavigationController::HandleKey(Word AKey, const TShiftState& AShift,
                                           IkxBarAccessibilityHelper* ASelectedObject,
                                           IkxBarAccessibilityHelper* ASelectedObjectParent) {
  // While this is set, IsKeyTipsKey beeps on a wrong key; NeedsKey asks the same question outside
  // HandleKey without a sound. The old value is put back, so nested calls keep it set.
  struct TFlag {
    bool& F;
    bool Old;
    explicit TFlag(bool& A) : F(A), Old(A) { F = true; }
    ~TFlag() { F = Old; }
  } Flag(FHandleKey);
  if (IsKeyTipsWaiting()) {
    // Clearing this makes the timer's handler drop the wait instead of showing tips.
    kxBarKeyState().WaitForMenu = false;
    bool AIsKeyAcceptable = false;
    if (IsKeyTipsKey(AKey, AShift, AIsKeyAcceptable)) {
      if (AIsKeyAcceptable) {
        HandleKeyTipKey(AKey, AShift);
        EndKeyTipsWaiting(false);
      }
      return;
    }
  }
  // Taken before the tips may be closed below, so that CanUnselectOnKeyDown can be told that this
  // very key closed them.
  const bool AKeyTipsWereVisible = KeyTipsHandlingMode();
  if (KeyTipsHandlingMode() && AKey != VK_ESCAPE) {
    bool AIsKeyAcceptable = false;
    if (IsKeyTipsKey(AKey, AShift, AIsKeyAcceptable)) {
      if (AIsKeyAcceptable) HandleKeyTipKey(AKey, AShift);
      return;
    }
    // A key that isn't for the tips closes them and then carries on as ordinary navigation.
    StopKeyTipsHandlingMode();
  }
  if (!ASelectedObjectParent) ASelectedObjectParent = SelectedObjectParent();
  if (!ASelectedObject) ASelectedObject = SelectedObject();
  IkxBarAccessibilityHelper* ATarget = ASelectedObject ? ASelectedObject : ASelectedObjectParent;
  // With tips showing, Escape belongs to them and leaves the selection alone.
  if (AKey == VK_ESCAPE && KeyTipsHandlingMode()) {
    KeyTipsEscapeHandler();
    return;
  }
  if (!ATarget) return;
  if (AKey == VK_MENU || AKey == VK_ESCAPE || AKey == VK_F10) {
    if (AKey == VK_ESCAPE) {
      Word K = AKey;
      // Escape is offered to the object before it unselects; Alt and F10 skip this step.
      if (ATarget->HandleNavigationKey(K)) return;
    }
    if (ATarget->CanUnselectOnKeyDown(AKey, AKeyTipsWereVisible && !KeyTipsHandlingMode()))
      ATarget->Unselect(nullptr);
    return;
  }
  Word K = AKey;
  if (ATarget->HandleNavigationKey(K)) return;
  TgxAccessibilityNavigationDirection ADirection;
  switch (AKey) {
  case VK_LEFT:
    ADirection = andLeft;
    break;
  case VK_UP:
    ADirection = andUp;
    break;
  case VK_RIGHT:
    ADirection = andRight;
    break;
  case VK_DOWN:
    ADirection = andDown;
    break;
  default:
    // Reached by Tab and by other keys the object claimed but didn't handle: Shift gives left,
    // otherwise right.
    ADirection = AShift.Contains(ssShift) ? andLeft : andRight;
    break;
  }
  IkxBarAccessibilityHelper* ANew = nullptr;
  // With nothing selected, the direction only chooses which of the parent's objects to start on.
  // Otherwise Tab follows the logical order and the other keys the direction.
  if (!ASelectedObject) {
    if (ASelectedObjectParent)
      ANew = ASelectedObjectParent->GetBarHelper()->GetDefaultSelectableObject(ADirection);
  } else if (AKey == VK_TAB)
    ANew = ASelectedObject->LogicalNavigationGetNextAccessibleObject(AShift);
  else
    ANew = ASelectedObject->GetNextAccessibleObject(ADirection);
  // Only Tab asks Select to set the focus.
  ChangeSelectedObject(AKey == VK_TAB, ANew, ASelectedObject);
}

// ---------------------------------------------------------------------------------------------------
// Key tips

void TkxBarNavigationController::BeginKeyTipsWaiting(TkxBarManager* ABarManager) {
  IkxBarAccessibilityHelper* R = RootFor(ABarManager);
  IkxBarKeyTipWindowsManager* AManager = nullptr;
  // Does nothing for a root without key tips, so the overload below is reached only with a usable
  // root.
  if (R && R->AreKeyTipsSupported(AManager)) BeginKeyTipsWaiting(R);
}

void TkxBarNavigationController::BeginKeyTipsWaiting(IkxBarAccessibilityHelper* ARootObject) {
  if (!ARootObject) throw EkxException(u"");
  // One wait at a time: a different root raises an exception, while the same root again is ignored
  // by the next test.
  if (FKeyTipsWaitingRootObject && FKeyTipsWaitingRootObject->GetHelper() != ARootObject->GetHelper())
    throw EkxException(u"");
  if (KeyTipsHandlingMode() || FKeyTipsWaitingRootObject) return;
  FKeyTipsWaitingRootObject = ARootObject;
  FKeyTipsWaitingTimer =
      gxCreateTimer([this](TObject* Sender) { KeyTipsWaitingTimerHandler(Sender); }, 500, true);
}

void TkxBarNavigationController::KeyTipsWaitingTimerHandler(TObject* /*Sender*/) {
  // Makes DestroyKeyTipsWaitingTimer park the timer rather than free it while its own callback is
  // still running.
  FInTimerHandler = true;
  // False once a key has been handled or the menu handling was stopped, and then no tips appear.
  if (kxBarKeyState().WaitForMenu)
    EndKeyTipsWaiting(true);
  else
    DestroyKeyTipsWaitingTimer();
  FInTimerHandler = false;
}

void TkxBarNavigationController::DestroyKeyTipsWaitingTimer() {
  // Frees a timer parked by an earlier call, so at most one is waiting to be freed.
  FreeAndNil(FDeadTimer);
  TgxTimer* T = std::exchange(FKeyTipsWaitingTimer, nullptr);
  if (!T) return;
  // From its own handler the timer stops now and goes later.
  if (FInTimerHandler) {
    T->SetEnabled(false);
    FDeadTimer = T;
  } else
    T->Free();
}

void TkxBarNavigationController::EndKeyTipsWaiting(bool AShowKeyTipWindows) {
  kxBarKeyState().WaitForMenu = false;
  // Copied because the field is cleared before the tips are shown; BeginKeyTipsWaiting treats a
  // set field as a wait still running.
  IkxBarAccessibilityHelper* ARoot = FKeyTipsWaitingRootObject;
  if (ARoot) {
    DestroyKeyTipsWaitingTimer();
    FKeyTipsWaitingRootObject = nullptr;
  }
  if (AShowKeyTipWindows && ARoot) SetKeyTipsShowingState(ARoot, String());
}

void TkxBarNavigationController::FreeKeyTipsData() {
  // The list is emptied before its entries are freed, so the state never holds freed data.
  for (TkxBarKeyTipData* D : std::exchange(FKeyTipsShowingState.KeyTipsData, {}))
    D->Free();
}

IkxBarKeyTipWindowsManager* TkxBarNavigationController::ContainerManager() {
  IkxBarKeyTipWindowsManager* M = nullptr;
  if (FKeyTipsShowingState.ActiveContainer && !FKeyTipsShowingState.ActiveContainer->AreKeyTipsSupported(M))
    M = nullptr;
  return M;
}

// A new container replaces data, windows and text; the same container only takes new text. Case is
// ignored, so "fa" after "FA" changes nothing, while "FA" after "F" updates the windows.
void TkxBarNavigationController::SetKeyTipsShowingState(IkxBarAccessibilityHelper* ANewContainer,
                                                        const String& AKeyTipsTypingString) {
  if (!SameHelper(ANewContainer, FKeyTipsShowingState.ActiveContainer)) {
    if (FKeyTipsShowingState.ActiveContainer) {
      // Must come before ActiveContainer changes, because ContainerManager looks up the manager
      // through it and these windows belong to the old one.
      if (IkxBarKeyTipWindowsManager* M = ContainerManager())
        for (TkxBarKeyTipData* D : FKeyTipsShowingState.KeyTipsData)
          if (D->FWindow) M->DeleteKeyTipWindow(std::exchange(D->FWindow, nullptr));
      FreeKeyTipsData();
    }
    FKeyTipsShowingState.ActiveContainer = ANewContainer;
    FKeyTipsShowingState.TypingString = String();
    if (ANewContainer) {
      if (IkxBarKeyTipWindowsManager* M = ContainerManager()) M->PrepareKeyTipWindows();
      // Stored in upper case because SynchronizeKeyTipWindows compares prefixes exactly.
      FKeyTipsShowingState.TypingString = AnsiUpperCase(AKeyTipsTypingString);
      ANewContainer->GetBarHelper()->GetKeyTipsData(FKeyTipsShowingState.KeyTipsData);
      SynchronizeKeyTipWindows();
    }
  } else if (AnsiCompareText(AKeyTipsTypingString, FKeyTipsShowingState.TypingString) != 0) {
    FKeyTipsShowingState.TypingString = AnsiUpperCase(AKeyTipsTypingString);
    SynchronizeKeyTipWindows();
  }
}

void TkxBarNavigationController::SynchronizeKeyTipWindows() {
  IkxBarKeyTipWindowsManager* M = ContainerManager();
  if (!M) return;
  const String& T = FKeyTipsShowingState.TypingString;
  for (TkxBarKeyTipData* D : FKeyTipsShowingState.KeyTipsData) {
    TkxBarKeyTipInfo& I = D->KeyTipInfo();
    if (!I.Visible) continue;
    // With "A" typed, the tip "AB" keeps its window and "B" loses it. Empty text matches every
    // visible tip.
    if (!T.empty() && !D->NormalizedKeyTip().starts_with(T)) {
      // The pointer is reset along with the window, so a later, shorter text can create the window
      // again.
      if (D->FWindow) M->DeleteKeyTipWindow(std::exchange(D->FWindow, nullptr));
    } else if (!D->FWindow)
      M->AddKeyTipWindow(I.KeyTip, I.BasePoint, I.HorzAlign, I.VertAlign, I.Enabled, D->FWindow);
  }
  M->UpdateKeyTipWindows();
}

void TkxBarNavigationController::StopKeyTipsHandlingMode() {
  // The wait ends first, so its timer can't bring the tips back after they are closed.
  EndKeyTipsWaiting(false);
  SetKeyTipsShowingState(nullptr, String());
}

String TkxBarNavigationController::GetKeyFromKeyCode(Word AKey) {
  const Char C = GetCharFromKeyCode(AKey);
  // A key without a character gives an empty string, not one holding a null character.
  return C ? String(1, C) : String();
}

bool TkxBarNavigationController::IsKeyTipsKey(Word AKey, const TShiftState& AShift) {
  bool AIsKeyAcceptable = false;
  return IsKeyTipsKey(AKey, AShift, AIsKeyAcceptable);
}

bool TkxBarNavigationController::IsKeyTipsKey(Word AKey, const TShiftState& AShift, bool& AIsKeyAcceptable) {
  TNotifyEvent AOnExecute;
  return IsKeyTipsKey(AKey, AShift, AOnExecute, AIsKeyAcceptable);
}

// The result says whether key tips take the key, AIsKeyAcceptable whether it leads to a tip. With
// "F" typed and the tips "FA" and "FB", the key B returns true and hands out the handler of "FB";
// Z also returns true but isn't acceptable, and with Alt held it returns false.
bool TkxBarNavigationController::IsKeyTipsKey(Word AKey, const TShiftState& AShift, TNotifyEvent& AOnExecute,
                                              bool& AIsKeyAcceptable) {
  // Returns before the outputs are reset, so callers must initialize them.
  if (AKey == VK_ESCAPE && KeyTipsHandlingMode()) return true;
  AIsKeyAcceptable = false;
  AOnExecute = nullptr;
  if (!IsTextCharForKeyTip(AKey)) return false;
  std::vector<TkxBarKeyTipData*> ATemporary;
  const std::vector<TkxBarKeyTipData*>* AData = &FKeyTipsShowingState.KeyTipsData;
  String AText;
  if (KeyTipsHandlingMode())
    AText = FKeyTipsShowingState.TypingString;
  else if (FKeyTipsWaitingRootObject) {
    // During the wait no data has been stored yet, so it is collected just for this question and
    // freed before returning.
    FKeyTipsWaitingRootObject->GetBarHelper()->GetKeyTipsData(ATemporary);
    AData = &ATemporary;
  }
  AText += AnsiUpperCase(GetKeyFromKeyCode(AKey));
  bool Result = true;
  bool AFound = false;
  for (TkxBarKeyTipData* D : *AData) {
    // Disabled tips may show a window, but typing one counts as a wrong key.
    if (!D->KeyTipInfo().Enabled) continue;
    const String N = D->NormalizedKeyTip();
    if (!N.starts_with(AText)) continue;
    AFound = true;
    AIsKeyAcceptable = true;
    // Only a complete tip yields its handler; a mere prefix narrows the choice. The first enabled
    // match ends the search.
    if (N == AText) AOnExecute = D->KeyTipInfo().OnExecute;
    break;
  }
  if (!AFound && AShift.Contains(ssAlt)) Result = false;
  for (TkxBarKeyTipData* D : ATemporary)
    D->Free();
  if (!AFound && Result && FHandleKey) MessageBeep(0);
  return Result;
}

void TkxBarNavigationController::HandleKeyTipKey(Word AKey, const TShiftState& AShift) {
  TNotifyEvent AOnExecute;
  bool AIsKeyAcceptable = false;
  // Asked again for the handler, which the calls in HandleKey don't pass on.
  IsKeyTipsKey(AKey, AShift, AOnExecute, AIsKeyAcceptable);
  if (AOnExecute) {
    // The wait is over before the handler runs, so the timer can't fire if the handler processes
    // messages, as a dialog would.
    FKeyTipsWaitingRootObject = nullptr;
    DestroyKeyTipsWaitingTimer();
    AOnExecute(nullptr);
    return;
  }
  IkxBarAccessibilityHelper* AContainer = FKeyTipsShowingState.ActiveContainer;
  String ATyping = FKeyTipsShowingState.TypingString;
  // No container means the first key came during the wait. The root is read before
  // EndKeyTipsWaiting clears it, and the tips then open already filtered by that key.
  if (!AContainer) {
    AContainer = FKeyTipsWaitingRootObject;
    EndKeyTipsWaiting(false);
  }
  SetKeyTipsShowingState(AContainer, ATyping + AnsiUpperCase(GetKeyFromKeyCode(AKey)));
}

void TkxBarNavigationController::KeyTipsEscapeHandler() {
  HandleKeyTipsEscape(FKeyTipsShowingState.ActiveContainer);
}

// ---------------------------------------------------------------------------------------------------
// Single-menu-window mode

bool TkxBarNavigationController::UseSingleMenuWindowMode(TkxBarItemControl* AItemControl) {
  // Also turns away a null control, so the calls below are safe from it.
  if (!dynamic_cast<TkxBarSubItemControl*>(AItemControl)) return false;
  TkxBarPainter* P = AItemControl->Painter();
  TkxBarManager* M = AItemControl->BarManager();
  TCustomkxBarControl* B = AItemControl->Parent();
  // The menu must open from a bar or from another submenu, and not while designing.
  return P && P->SubMenuControlUseSingleMenuWindowMode() && M && !M->IsDesigning() && B &&
         (B->Kind() == bkBarControl || B->Kind() == bkSubMenu);
}

void TkxBarNavigationController::PrepareNewSingleMenuLevel(TkxBarItemLinks* AItemLinks,
                                                           TkxBarKind AParentKind) {
  TkxBarManager* M = AItemLinks ? AItemLinks->BarManager() : nullptr;
  if (!M) return;
  // One back button and one caption item are created on demand and shared by all levels; each
  // level gets its own link to them.
  if (!FSingleMenuBackButton) FSingleMenuBackButton = M->AddItem(TkxBarSubMenuBackButton::StaticClass());
  if (!FSingleMenuCaption) FSingleMenuCaption = M->AddItem(TkxBarSeparator::StaticClass());
  // These two tests keep a level that is prepared again from getting a second link.
  if (AItemLinks->HasItem(FSingleMenuBackButton)) return;
  if (AParentKind != bkSubMenu && AItemLinks->HasItem(FSingleMenuCaption)) return;
  TkxBarItemLink* L = AItemLinks->Insert(0);
  // A menu opened from another submenu needs a way back; one opened from a bar gets only the
  // caption.
  L->SetItem(AParentKind == bkSubMenu ? FSingleMenuBackButton : FSingleMenuCaption);
  String ACaption;
  if (IkxBarLinksOwner* O = AItemLinks->LinksOwner())
    if (auto* AItem = dynamic_cast<TkxBarItem*>(O->GetLinksOwnerComponent())) ACaption = AItem->Caption();
  // Set on the link, not the item, because the shared item shows a different caption at each
  // level. It stays empty when the links' owner is not a bar item.
  L->SetUserCaption(ACaption);
}

void TkxBarNavigationController::RestorePreviousSingleMenuLevel(TkxBarItemControl* AParentItemControl,
                                                                TkxBarKind AParentKind) {
  // Back at the bar no level is left, so both shared items are freed and reset; the next
  // PrepareNewSingleMenuLevel creates them anew.
  if (AParentKind == bkBarControl) {
    FreeAndNil(FSingleMenuBackButton);
    FreeAndNil(FSingleMenuCaption);
  } else if (AParentKind == bkSubMenu && AParentItemControl) {
    // The outer menu is still open and uses the shared items, so here only its size is restored.
    if (auto* M = dynamic_cast<TkxBarSubMenuControl*>(AParentItemControl->Parent())) M->RestoreSize();
  }
}
