// The input hooks of the bar unit: keys for menu mode, shortcuts and accelerators, mouse buttons that
// end menu mode, the mouse handed to the customizing manager's bars on the forms the customization window
// disables, and the owner messages that managers follow.
#include <algorithm>
#include <utility>

#include "platform/runtime/Finally.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarCustomizingForm.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarLiveGuard.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarQuickControl.h"
#include "ui/bars/kxBarToolbar.h"

namespace {

bool IsPressed(LPARAM AKeyData) {
  return (AKeyData & (LPARAM(1) << 31)) == 0;
}

bool WasDown(LPARAM AKeyData) {
  return (AKeyData & (LPARAM(1) << 30)) != 0;
}

TShiftState CurrentShift() {
  TShiftState S;
  if (GetKeyState(VK_SHIFT) < 0) S.Include(ssShift);
  if (GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
  if (GetKeyState(VK_CONTROL) < 0) S.Include(ssCtrl);
  return S;
}

void EatKeyIfPressed(Word AKey, LPARAM AKeyData) {
  if (IsPressed(AKeyData)) {
    kxBarKeyState().EatKey = true;
    kxBarKeyState().EatingKey = AKey;
  }
}

bool IsWindowChainEnabled(HWND AWnd) {
  for (HWND W = AWnd; W; W = GetParent(W))
    if (!IsWindowEnabled(W)) return false;
  return true;
}

bool HandleByActiveBarControlIfNeeded(Word AKey, LPARAM AKeyData, LRESULT& AResult) {
  TkxBarKeyState& K = kxBarKeyState();
  if (K.EatKey && AKey == K.EatingKey && !IsPressed(AKeyData)) {
    K.EatKey = false;
    AResult = 1;
    return true;
  }
  TkxBarNavigationControllerBase* Nav = BarNavigationController();
  const TShiftState Shift = CurrentShift();
  if (Nav->NeedsKey(AKey, Shift)) {
    EatKeyIfPressed(AKey, AKeyData);
    if (IsPressed(AKeyData)) Nav->HandleKey(AKey, Shift);
    AResult = 1;
    return true;
  }
  // A character (or Alt+Space) the key tips did not want ends keyboard mode.
  TShiftState AltAlone;
  AltAlone.Include(ssAlt);
  if (((AKey == VK_SPACE && Shift == AltAlone) || IsTextCharForKeyTip(AKey)) &&
      (Nav->IsKeyTipsWaiting() || Nav->IsKeyTipsMode()))
    Nav->StopKeyboardHandling();
  // The open bar window takes the other keys, wherever the focus is.
  auto* Active = dynamic_cast<TCustomkxBarControl*>(ActiveBarControl());
  if (Active && Active->HandleAllocated() && IsWindowEnabled(Active->Handle()) &&
      !Active->GetIsCustomizing()) {
    if (Active->PreProcessKey(AKey, Shift)) return false;
    EatKeyIfPressed(AKey, AKeyData);
    SendMessageW(Active->Handle(), IsPressed(AKeyData) ? WM_KEYDOWN : WM_KEYUP, AKey, AKeyData);
    if (ActiveBarControl() || GetKeyState(AKey) >= 0) K.EatKey = false;
    AResult = 1;
    return true;
  }
  if (Nav->HasSelectedObject()) {
    EatKeyIfPressed(AKey, AKeyData);
    AResult = 1;
    return true;
  }
  return false;
}

// The manager that answers a key: the one owning the focused window or one of its parents; else the
// active form's (or its main form's) when it allows calls from another form; else, for keys other than
// Alt and F10, the manager whose main form is the active window's form.
TkxBarManager* GetBarManagerForKey(Word AKey) {
  TkxBarManager* M = nullptr;
  for (HWND W = GetFocus(); W && !M; W = (GetWindowLongW(W, GWL_STYLE) & WS_CHILD) ? GetParent(W) : nullptr)
    M = GetBarManagerByHandle(W);
  if (!M && Screen && Screen->ActiveForm()) {
    M = GetBarManagerByComponent(Screen->ActiveForm());
    if (!M && Application && Application->MainForm() && Application->MainForm()->HandleAllocated() &&
        IsWindowEnabled(Application->MainForm()->Handle()))
      M = GetBarManagerByComponent(Application->MainForm());
    if (M && !M->AllowCallFromAnotherForm()) M = nullptr;
  }
  if (!M && AKey != VK_F10 && AKey != VK_MENU) {
    auto* F = dynamic_cast<TCustomForm*>(FindControl(GetActiveWindow()));
    if (F)
      for (TkxBarManager* Candidate : kxBarManagerList())
        if (Candidate->MainForm() == F) {
          M = Candidate;
          break;
        }
  }
  if (!M || M->IsCustomizing()) return nullptr;
  TWinControl* Owner = M->OwnerControl();
  if (Owner && Owner->HandleAllocated() && !IsWindowChainEnabled(Owner->Handle())) return nullptr;
  return M;
}

void HandleKey(TkxBarManager* M, Word AKey, LRESULT& AResult, LPARAM AKeyData) {
  if (M->OnHandleKey) {
    bool Handled = false;
    M->OnHandleKey(M, AKey, CurrentShift(), Handled);
    if (Handled) return;
  }
  if (M->HandleShortCut(GetShortCutFromMessageData(AKey, AKeyData))) {
    AResult = 1;
    return;
  }
  if (!(AKeyData & (LPARAM(1) << 29)) && GetKeyState(VK_MENU) >= 0) return;
  TShiftState Shift = CurrentShift();
  Shift.Exclude(ssAlt);
  TkxBarItemLink* Link = M->GetItemLinkWithAccel(AKey, Shift);
  if (!Link || !Link->Item() || !Link->Item()->Enabled()) return;
  TkxBarItemLink* Next = Link->Links()->FindItemWithAccel(AKey, Shift, Link);
  // The link's control on its bar: a shared accelerator, or a control that stays after its click (a sub
  // item, an edit), takes the bar's focus; a unique one is clicked as by the key, a sub item dropping its
  // menu down with its bar pressed, so that the arrows then walk the menus.
  auto* C = dynamic_cast<TkxBarItemControl*>(Link->Control());
  TCustomkxBarControl* Bar = C ? C->Parent() : nullptr;
  if (!Bar) {
    if (Next == Link) Link->Item()->Click();
    AResult = 1;
    return;
  }
  TkxBarLiveGuard Guard(C);
  if (!C->CanDestroyOnClick() || Next != Link) Bar->BarGetFocus(C);
  if (Next == Link && Guard.Alive()) {
    if (dynamic_cast<TkxBarSubItemControl*>(C) && BarControlExists(Bar)) Bar->FIsDowned = true;
    C->AcceleratorClick();
  }
  AResult = 1;
}

bool IsMenuKey(TkxBarManager* M, Word AKey) {
  const TShiftState S = CurrentShift();
  if (AKey == VK_MENU) return !S.Contains(ssCtrl);
  return AKey == VK_F10 && M->UseF10ForMenu() && !S.Contains(ssShift) && !S.Contains(ssCtrl) &&
         !S.Contains(ssAlt);
}

void HandleByManager(Word AKey, LPARAM AKeyData, LRESULT& AResult) {
  TkxBarManager* M = GetBarManagerForKey(AKey);
  if (!M) return;
  TkxBarKeyState& K = kxBarKeyState();
  TkxBarNavigationControllerBase* Nav = BarNavigationController();
  if (IsPressed(AKeyData)) {
    const bool MenuKey = IsMenuKey(M, AKey) && !(K.EatKey && K.EatingKey == AKey);
    if (MenuKey) {
      if (!WasDown(AKeyData)) {
        K.WaitForMenu = true;
        Nav->BeginKeyTipsWaiting(M);
      }
      return;
    }
    K.WaitForMenu = false;
    Nav->EndKeyTipsWaiting(false);
    HandleKey(M, AKey, AResult, AKeyData);
    return;
  }
  if (!WasDown(AKeyData)) return;
  if (K.WaitForMenu && (AKey == VK_MENU || (AKey == VK_F10 && IsMenuKey(M, AKey)))) {
    K.WaitForMenu = false;
    Nav->SelectDefaultObject(M);
    AResult = 1;
    Nav->EndKeyTipsWaiting(true);
  } else {
    Nav->EndKeyTipsWaiting(false);
  }
}

bool IsButtonDown(UINT AMsg) {
  switch (AMsg) {
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
  case WM_NCLBUTTONDOWN:
  case WM_NCRBUTTONDOWN:
  case WM_NCMBUTTONDOWN:
    return true;
  default:
    return false;
  }
}

// A help request while a bar window is open goes to its manager's form unless it came from a window of a
// form inside the manager's owner.
HWND HelpRequestWindow(HWND AWnd) {
  IkxBarActiveControl* C = ActiveBarControl();
  TkxBarManager* M = C ? C->BarManager() : nullptr;
  TWinControl* Owner = M ? M->OwnerControl() : nullptr;
  if (!Owner || !Owner->HandleAllocated()) return AWnd;
  TCustomForm* F = nullptr;
  if (TWinControl* Control = FindControl(AWnd)) F = GetParentForm(Control, false);
  if (F && F->HandleAllocated() && (F->Handle() == Owner->Handle() || IsChild(Owner->Handle(), F->Handle())))
    return AWnd;
  TCustomForm* ManagerForm = M->ParentForm();
  return ManagerForm && ManagerForm->HandleAllocated() ? ManagerForm->Handle() : AWnd;
}

// The manager owning the window follows its creation, cancel-mode and help messages.
void CallOwnerWndProc(const CWPSTRUCT& R) {
  HWND Wnd = R.hwnd;
  if (R.message == WM_HELP) Wnd = HelpRequestWindow(Wnd);
  if (TkxBarManager* M = GetBarManagerByHandle(Wnd)) M->OwnerWndProc(Wnd, R.message, R.wParam, R.lParam);
}

// A window about to be hidden or just shown; a form activated or deactivated, told of the application's
// activation or of a document's (the documents' client window is asked to activate one with
// WM_MDIACTIVATE too, which is no activation of its own): the floating bars of the managers on it and
// inside it follow.
bool IsShowingOrActivating(const CWPSTRUCT& R) {
  const auto* WP = reinterpret_cast<const WINDOWPOS*>(R.lParam);
  switch (R.message) {
  case WM_WINDOWPOSCHANGING:
    return WP && (WP->flags & SWP_HIDEWINDOW);
  case WM_WINDOWPOSCHANGED:
    return WP && (WP->flags & SWP_SHOWWINDOW);
  case WM_ACTIVATE:
  case WM_ACTIVATEAPP:
  case WM_CHILDACTIVATE:
  case WM_MDIACTIVATE:
    return dynamic_cast<TCustomForm*>(FindControl(R.hwnd)) != nullptr;
  default:
    return false;
  }
}

// The open customization window shows and hides with an MDI main form, unless a bar's pop-up menu is
// open.
void UpdateCustomizingFormVisibility(const CWPSTRUCT& R) {
  TkxBarCustomCustomizationForm* F = kxBarCustomizingForm();
  TForm* Main = Application ? Application->MainForm() : nullptr;
  const auto* WP = reinterpret_cast<const WINDOWPOS*>(R.lParam);
  if (!F || !WP || !Main || !Main->ClientHandle() || !Main->HandleAllocated() || R.hwnd != Main->Handle())
    return;
  for (TkxBarManager* M : kxBarManagerList())
    for (Integer I = 0; I < M->PopupMenuCount(); ++I)
      if (M->PopupMenus(I)->Visible()) return;
  F->UpdateVisibility(*WP);
}

} // namespace

void kxBarKeyboardHook(Integer ACode, WPARAM wParam, LPARAM lParam, LRESULT& AHookResult) {
  if (ACode == HC_NOREMOVE) return;
  if (kxBarKeyState().IsMDIButtonPressed) {
    AHookResult = 1;
    return;
  }
  const Word Key = static_cast<Word>(wParam);
  if (Key == 229 || ACode < 0) return;
  if (HandleByActiveBarControlIfNeeded(Key, lParam, AHookResult)) return;
  if (!GetCapture()) HandleByManager(Key, lParam, AHookResult);
}

namespace {

// The client mouse messages (WM_MOUSEMOVE to WM_MBUTTONDBLCLK) and their non-client twins, 352 below.
constexpr UINT kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

bool IsClientMouseMessage(UINT AMsg) {
  return AMsg >= WM_MOUSEMOVE && AMsg <= WM_MBUTTONDBLCLK;
}

bool IsNonClientMouseMessage(UINT AMsg) {
  return AMsg >= WM_NCMOUSEMOVE && AMsg <= WM_NCMBUTTONDBLCLK;
}

TkxBarManager* CustomizingManager() {
  TkxBarCustomCustomizationForm* AForm = kxBarCustomizingForm();
  return AForm ? AForm->BarManager() : nullptr;
}

// A manager whose owner is a child window: over that owner the message counts as the owner's and refused,
// as it would be over a disabled form.
void RedirectToChildOwner(UINT& AMsg, MOUSEHOOKSTRUCT& ARecord) {
  TkxBarManager* M = CustomizingManager();
  TWinControl* Owner = M ? M->OwnerControl() : nullptr;
  if (!Owner || !Owner->HandleAllocated() || !(GetWindowLongW(Owner->Handle(), GWL_STYLE) & WS_CHILD)) return;
  HWND W = ARecord.hwnd;
  while (W && W != Owner->Handle()) {
    POINT P = ARecord.pt;
    ScreenToClient(W, &P);
    const HWND Child = ChildWindowFromPointEx(W, P, CWP_SKIPINVISIBLE);
    W = Child != W ? Child : nullptr;
  }
  if (!W) return;
  if (IsClientMouseMessage(AMsg)) AMsg -= kNonClientOffset;
  ARecord.hwnd = W;
  ARecord.wHitTestCode = static_cast<UINT>(HTERROR);
}

// A window of a control that the open customization window disabled: the customizing manager's first bar
// under the pointer takes the message, when the user may customize now (the customization window is
// active, or the manager's owner lies in the active window).
bool BarsWantMouse(UINT AMsg, MOUSEHOOKSTRUCT& ARecord) {
  if (ARecord.wHitTestCode != static_cast<UINT>(HTERROR) || !FindControl(ARecord.hwnd)) return false;
  TkxBarCustomCustomizationForm* AForm = kxBarCustomizingForm();
  TkxBarManager* M = CustomizingManager();
  if (!M) return false;
  const HWND Active = GetActiveWindow();
  TWinControl* Owner = M->OwnerControl();
  const bool FormActive = AForm->HandleAllocated() && Active && Active == AForm->Handle();
  const bool OwnerActive = Active && Owner && Owner->HandleAllocated() &&
                           (Owner->Handle() == Active || IsChild(Active, Owner->Handle()));
  if (!FormActive && !OwnerActive) return false;
  for (Integer I = 0; I < M->Bars()->Count(); ++I) {
    TkxBarControl* C = M->Bars()->Items(I)->Control();
    if (!C || !C->HandleAllocated() || !C->WantMouse()) continue;
    ARecord.hwnd = C->Handle();
    ARecord.wHitTestCode = static_cast<UINT>(
        SendMessageW(ARecord.hwnd, WM_NCHITTEST, 0, MAKELPARAM(ARecord.pt.x, ARecord.pt.y)));
    SendMessageW(ARecord.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(ARecord.hwnd),
                 MAKELPARAM(ARecord.wHitTestCode, AMsg));
    return true;
  }
  return false;
}

// The message taken for a bar goes to the bar window as a client message with the keys as they are now;
// a press brings the customization window to the front. The hook then eats it.
void ProcessManually(UINT AMsg, const MOUSEHOOKSTRUCT& ARecord, LRESULT& AResult) {
  if (IsNonClientMouseMessage(AMsg)) AMsg += kNonClientOffset;
  POINT P = ARecord.pt;
  ScreenToClient(ARecord.hwnd, &P);
  if (AMsg != WM_MOUSEMOVE)
    if (TkxBarCustomCustomizationForm* AForm = kxBarCustomizingForm(); AForm && AForm->HandleAllocated())
      SetForegroundWindow(AForm->Handle());
  WPARAM Keys = 0;
  const std::pair<int, WPARAM> KeyFlags[] = {{VK_CONTROL, MK_CONTROL},
                                             {VK_SHIFT, MK_SHIFT},
                                             {VK_LBUTTON, MK_LBUTTON},
                                             {VK_RBUTTON, MK_RBUTTON},
                                             {VK_MBUTTON, MK_MBUTTON}};
  for (const auto& [Key, Flag] : KeyFlags)
    if (GetAsyncKeyState(Key) < 0) Keys |= Flag;
  SendMessageW(ARecord.hwnd, AMsg, Keys, MAKELPARAM(P.x, P.y));
  AResult = 1;
}

bool IsRightOrMiddleButtonUp(UINT AMsg) {
  switch (AMsg) {
  case WM_RBUTTONUP:
  case WM_MBUTTONUP:
  case WM_NCRBUTTONUP:
  case WM_NCMBUTTONUP:
    return true;
  default:
    return false;
  }
}

// The open bars claim the window: their window is disabled (a modal window came up over them) while
// their manager does not customize, or the active bar or a bar it was opened from owns the window or was
// opened for it (a meaning parent).
bool ProcessMessage(TCustomkxBarControl* AActive, HWND AWnd, bool& AIsMeaningParent) {
  AIsMeaningParent = false;
  TkxBarManager* M = AActive->BarManager();
  if (AActive->HandleAllocated() && !IsWindowEnabled(AActive->Handle()) && M && !M->IsCustomizing())
    return true;
  for (TCustomkxBarControl* C = AActive; C; C = C->ParentBar()) {
    if (C->IsChildWindow(AWnd)) return true;
    if (C->IsMeaningParent(AWnd)) {
      AIsMeaningParent = true;
      return true;
    }
  }
  return false;
}

bool IsOverItemControl(TCustomkxBarControl* AActive, const POINT& APos) {
  if (!AActive->HandleAllocated()) return false;
  POINT P = APos;
  ScreenToClient(AActive->Handle(), &P);
  return AActive->ItemAtPos(TPoint{P.x, P.y}) != nullptr;
}

// The open bars close on a press anywhere but on themselves, and a right or middle button's release
// outside them is swallowed (it would open the window's own context menu). False: the message is
// swallowed and the hook stops.
bool HideAllIfNeeded(Integer ACode, UINT AMsg, const MOUSEHOOKSTRUCT& ARecord, LRESULT& AResult) {
  TkxBarKeyState& K = kxBarKeyState();
  if (K.InMouseHook || ACode < 0 || !ActiveBarControl()) return true;
  K.InMouseHook = true;
  auto Done = Finally([&K] { K.InMouseHook = false; });
  bool IsMeaningParent = false;
  if (IsRightOrMiddleButtonUp(AMsg)) {
    auto* Active = dynamic_cast<TCustomkxBarControl*>(ActiveBarControl());
    if (Active && !IsOverItemControl(Active, ARecord.pt) &&
        !ProcessMessage(Active, ARecord.hwnd, IsMeaningParent)) {
      AResult = 1;
      return false;
    }
    return true;
  }
  if (!IsButtonDown(AMsg) || BarDesignController()->IsDragging()) return true;
  for (;;) {
    IkxBarActiveControl* A = ActiveBarControl();
    auto* Active = dynamic_cast<TCustomkxBarControl*>(A);
    if (!Active) break;
    if (ProcessMessage(Active, ARecord.hwnd, IsMeaningParent)) {
      if (IsMeaningParent)
        Active->ProcessMouseDownMessageForMeaningParent(ARecord.hwnd, AMsg,
                                                        TPoint{ARecord.pt.x, ARecord.pt.y});
      break;
    }
    Active->HideAll();
    if (!IsWindowVisible(ARecord.hwnd)) AResult = 1;
    if (!ActiveBarControl() || ActiveBarControl() == A) break;
  }
  return true;
}

// Bars see the pointer over the windows they hold (an edit's, a hosted control's) as over themselves.
void TrackMouseMoving(UINT AMsg, const MOUSEHOOKSTRUCT& ARecord) {
  if (AMsg != WM_MOUSEMOVE) return;
  HWND W = ARecord.hwnd;
  while (W && !dynamic_cast<TCustomkxBarControl*>(FindControl(W)))
    W = (GetWindowLongW(W, GWL_STYLE) & WS_CHILD) ? GetParent(W) : nullptr;
  if (!W || W == ARecord.hwnd) return;
  POINT P = ARecord.pt;
  ScreenToClient(W, &P);
  SendMessageW(W, WM_MOUSEMOVE, 0, MAKELPARAM(P.x, P.y));
}

} // namespace

void kxBarMouseHook(Integer ACode, WPARAM wParam, LPARAM lParam, LRESULT& AHookResult) {
  UINT Msg = static_cast<UINT>(wParam);
  if (ACode == HC_ACTION && IsButtonDown(Msg)) {
    BarNavigationController()->ResetNavigationMode();
    kxBarKeyState().WaitForMenu = false;
  }
  auto* Record = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
  // The window that holds the mouse keeps it (but for a right button's release).
  if (Record && Record->hwnd && GetCapture() == Record->hwnd && Msg != WM_RBUTTONUP) return;
  bool TakenForBar = false;
  if (Record && ACode >= 0 && IsCustomizing()) {
    RedirectToChildOwner(Msg, *Record);
    TakenForBar = BarsWantMouse(Msg, *Record);
  }
  if (Record && !HideAllIfNeeded(ACode, Msg, *Record, AHookResult)) return;
  if (Record && ACode >= 0 && IsButtonDown(Msg))
    kxBarQuickControlCheckButtonDown(Msg, Record->hwnd, TPoint{Record->pt.x, Record->pt.y});
  if (IsButtonDown(Msg)) {
    TkxBarNavigationControllerBase* Nav = BarNavigationController();
    if (Nav->HasSelectedObject() || Nav->IsKeyTipsWaiting() || Nav->IsKeyTipsMode())
      Nav->StopKeyboardHandling();
  }
  if (TakenForBar) ProcessManually(Msg, *Record, AHookResult);
  if (Record) TrackMouseMoving(Msg, *Record);
}

void kxBarWndProcHook(Integer, WPARAM, LPARAM lParam, LRESULT&) {
  const auto* R = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (R && R->message == WM_WINDOWPOSCHANGED) UpdateCustomizingFormVisibility(*R);
  if (R && (R->message == WM_CREATE || R->message == WM_CANCELMODE || R->message == WM_HELP ||
            R->message == WM_DISPLAYCHANGE)) {
    CallOwnerWndProc(*R);
    return;
  }
  if (R && IsShowingOrActivating(*R)) {
    CallOwnerWndProc(*R);
    TkxBarManager::SendFormBroadcastMessage(R->hwnd, R->message, R->wParam, R->lParam);
    if (R->message != WM_CHILDACTIVATE && R->message != WM_MDIACTIVATE) return;
  }
  if (R && R->message == WM_SYSCOLORCHANGE) {
    // Managers on the window and on controls inside it follow the new colours.
    for (TkxBarManager* M : kxBarManagerList()) {
      TWinControl* Owner = M->OwnerControl();
      if (Owner && Owner->HandleAllocated() &&
          (Owner->Handle() == R->hwnd || IsChild(R->hwnd, Owner->Handle())))
        M->CreateToolbarBrushes();
    }
    return;
  }
  if (R && (R->message == WM_DESTROY || R->message == WM_CHILDACTIVATE || R->message == WM_MDIACTIVATE)) {
    // The main form's manager follows the documents of its client window.
    TForm* Main = Application ? Application->MainForm() : nullptr;
    if (Main && Main->ClientHandle() && GetParent(R->hwnd) == Main->ClientHandle())
      if (TkxBarManager* M = GetBarManagerByComponent(Main); M && !M->IsDestroying())
        M->MainFormClientWndProc(R->message, R->hwnd);
  }
  if (!R || R->message != WM_DESTROY) return;
  // The layout is stored when the owner goes for good, not when its window is only recreated.
  for (TkxBarManager* M : std::vector<TkxBarManager*>(kxBarManagerList())) {
    TWinControl* Owner = M->OwnerControl();
    if (!Owner || !Owner->HandleAllocated() || Owner->Handle() != R->hwnd) continue;
    if (!Owner->ComponentState().Contains(csDestroying) || M->IsDesigning()) continue;
    try {
      if (M->StoreInRegistry()) M->SaveToRegistry(M->RegistryPath());
      if (M->StoreInIniFile()) M->SaveToIniFile(M->IniFileName());
    } catch (Exception&) {
      kxHandleApplicationException(M);
    }
  }
}
