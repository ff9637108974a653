// The window-control base and the edit controls: the inner window, its keys and focus, the edit layout,
// the editor's resizing and the plain "EDIT" window.
#include "ui/bars/kxBarEdit.h"
#include "ui/bars/kxBarLiveGuard.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarCustomizingForm.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControlsWindowProc.h"

namespace {

// Hosts a real child window inside a bar item. The base hooks the window's procedure, and WndProc
// passes its messages to the key handlers and the item's events before the default procedure;
// SetFocused is the hub that shows or hides the editor, stores its text and gives the focus back.
// The layout class splits the item's bounds and keeps the window on the editor part, and the plain
// edit owns its window. Closing a chain or moving the focus can destroy the control, so a live
// guard is tested before members are used again.
bool KeyIsDown(int AKey) {
  return (GetAsyncKeyState(AKey) & 0x8000) != 0;
}

// The casts to short keep the sign: a low word of 0xFFF6 is -10, as happens left of or above the
// origin, not 65526.
TPoint PointOf(LPARAM AParam) {
  return {static_cast<short>(LOWORD(AParam)), static_cast<short>(HIWORD(AParam))};
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The window-control base

void TkxBarWinControl::Destroy() {
  // Comes before the inherited part because leaving the focus and removing the hook still need the
  // item, the bar and the window.
  DestroyInnerEdit(false);
  Inherited::Destroy();
}

TkxBarWindowItem* TkxBarWinControl::WindowItem() const {
  return dynamic_cast<TkxBarWindowItem*>(Item());
}

void TkxBarWinControl::CreateInnerEdit() {
  // Does nothing without a window or when the hook is already in place, so repeated calls cannot
  // hook twice. The handler captures this, so DestroyInnerEdit has to remove it before the object
  // goes.
  if (!GetHandle() || FWindowProcObject) return;
  if (TgxWindowProcController* C = gxWindowProcController())
    FWindowProcObject = C->Add(GetHandle(), [this](TMessage& Message) { MainWndProc(Message); });
}

void TkxBarWinControl::DestroyInnerEdit(bool) {
  // Leaving the focus comes first: it may store the text and hide the window, which needs the
  // handle.
  if (GetHandle()) SetFocused(false);
  if (FWindowProcObject)
    if (TgxWindowProcController* C = gxWindowProcController()) C->Remove(FWindowProcObject);
  FWindowProcObject = nullptr;
}

// An exception must not travel through the system's code that called the window procedure, so it
// ends here and goes to the application's handler.
void TkxBarWinControl::MainWndProc(TMessage& Message) {
  try {
    WndProc(Message);
  } catch (Exception&) {
    Application->HandleException(this);
  }
}

void TkxBarWinControl::DefaultHandler(TMessage& Message) {
  if (FWindowProcObject)
    FWindowProcObject->DefaultProc(Message);
  else if (GetHandle())
    Message.Result = DefWindowProcW(GetHandle(), Message.Msg, Message.WParam, Message.LParam);
}

// Takes out the WM_CHAR already queued for a handled Tab, Enter or Escape; a single-line edit
// would beep at it.
void TkxBarWinControl::KillBeep() {
  MSG M{};
  while (PeekMessageW(&M, GetHandle(), WM_CHAR, WM_CHAR, PM_REMOVE)) {
  }
}

TRect TkxBarWinControl::WindowRect() const {
  TkxBarWindowItem* I = WindowItem();
  // A disabled item or one with EmptyWindow has no window area, so hit tests against the result
  // fail. FWindowRect itself keeps its value and counts again once the state changes back.
  if (!const_cast<TkxBarWinControl*>(this)->GetEnabled() || (I && I->EmptyWindow())) return TRect{};
  return FWindowRect;
}

void TkxBarWinControl::SetWindowRect(const TRect& AValue) {
  FWindowRect = AValue;
  HWND H = GetHandle();
  // A hidden window is not moved, the rectangle is just remembered; TkxBarEditControl::Show places
  // the window from it later.
  if (!H || !IsWindowVisible(H) || !FParent || !FParent->HandleAllocated()) return;
  RECT W{};
  GetWindowRect(H, &W);
  // GetWindowRect answers in screen coordinates, while a child window is placed in its parent's
  // client coordinates; the comparison and the move need the latter.
  MapWindowPoints(nullptr, FParent->Handle(), reinterpret_cast<POINT*>(&W), 2);
  const TRect R = WindowRect();
  if (TRect{W.left, W.top, W.right, W.bottom} == R) return;
  SetWindowPos(H, nullptr, R.Left, R.Top, R.Width(), R.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  PrepareEditWnd();
}

void TkxBarWinControl::TransferMessage(HWND AFromWnd, TMessage& Message) {
  HWND H = GetHandle();
  if (!H || Message.Msg < WM_MOUSEMOVE || Message.Msg > 0x20E) return;
  const TPoint P0 = PointOf(Message.LParam);
  POINT P{P0.X, P0.Y};
  MapWindowPoints(AFromWnd, H, &P, 1);
  Message.Result = SendMessageW(H, Message.Msg, Message.WParam, MAKELPARAM(P.x, P.y));
}

// Windows inside the inner window count as the control's own too, at any depth, since IsChild
// follows the whole parent chain.
bool TkxBarWinControl::IsChildWindow(HWND AWnd) {
  if (Inherited::IsChildWindow(AWnd)) return true;
  HWND H = GetHandle();
  return AWnd && H && (AWnd == H || IsChild(H, AWnd));
}

void TkxBarWinControl::Show() {
  FOnGlass = false;
}

void TkxBarWinControl::ActivateEdit(bool AByMouse, Char) {
  HWND H = GetHandle();
  if (!AByMouse || !H || !FParent || !FParent->HandleAllocated()) return;
  POINT P{};
  GetCursorPos(&P);
  ScreenToClient(FParent->Handle(), &P);
  if (WindowRect().Contains(TPoint{P.x, P.y})) return;
  MapWindowPoints(FParent->Handle(), H, &P, 1);
  WPARAM Keys = MK_LBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) Keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) Keys |= MK_CONTROL;
  SendMessageW(H, WM_LBUTTONDOWN, Keys, MAKELPARAM(P.x, P.y));
}

String TkxBarWinControl::GetText() const {
  HWND H = GetHandle();
  if (!H) return String();
  // The whole text: an edit without a limit holds any length.
  const int N = GetWindowTextLengthW(H);
  if (N <= 0) return String();
  // One extra character for the terminator that GetWindowTextW writes: a text of 5 needs a buffer
  // of 6. The resize then cuts to the count really copied, as the reported length may be larger
  // than the text.
  String S(static_cast<std::size_t>(N) + 1, u'\0');
  const int Got = GetWindowTextW(H, S.data(), N + 1);
  S.resize(static_cast<std::size_t>(std::max(0, Got)));
  return S;
}

void TkxBarWinControl::SetText(const String& Value) {
  if (HWND H = GetHandle()) SetWindowTextW(H, Value.c_str());
  // With EmptyWindow the window rectangle is empty, so the new text becomes visible through the
  // bar's own painting.
  if (TkxBarWindowItem* I = WindowItem(); I && I->EmptyWindow()) Repaint();
}

// Carries the text from the window to the item. RestoreDisplayValue is the way back and discards
// what was typed since the last store.
void TkxBarWinControl::StoreDisplayValue() {
  if (TkxBarWindowItem* I = WindowItem()) I->SetText(GetText());
}

void TkxBarWinControl::RestoreDisplayValue() {
  if (TkxBarWindowItem* I = WindowItem()) SetText(I->Text());
}

// Entering and leaving both set FFocused before anything else can run code, so a nested call with
// the same value returns at once.
void TkxBarWinControl::SetFocused(bool Value) {
  if (FFocused == Value) return;
  TkxBarManager* M = BarManager();
  if (Value) {
    // Noted before Show moves the focus. While the lock count is above zero the focus is passing
    // between item controls, and the window noted first must stay the one to return to.
    if (M && M->FChangingFocusedItemControlLockCount == 0) M->FPrevFocusedControl = GetFocus();
    FFocused = true;
    TkxBarLiveGuard Alive(this);
    if (!IsActive()) ControlActivate(true, true);
    if (!Alive.Alive()) return;
    if (FParent) FParent->MakeItemControlFullyVisible(this);
    Show();
    return;
  }
  // Cleared before Hide, because hiding the window brings WM_KILLFOCUS, and WndProc closes the
  // whole chain if it still finds FFocused set.
  FFocused = false;
  // Escape alone leaves the text as it was; Ctrl+Escape and Alt+Escape store it like any other way out.
  const bool EscapeAlone = KeyIsDown(VK_ESCAPE) && !KeyIsDown(VK_CONTROL) && !KeyIsDown(VK_MENU);
  TkxBarLiveGuard Alive(this);
  Hide(M && M->AlwaysSaveText() && !EscapeAlone);
  // The focus is not given back when another item control is taking it, while toolbars change
  // visibility, or while the manager is being destroyed.
  if (!Alive.Alive() || !M || M->FChangingFocusedItemControlLockCount != 0 ||
      M->InternalState().Contains(bisToolbarsVisibleChanging) || M->IsDestroying())
    return;
  ReturnFocus();
}

// Tries three places in turn: the window that had the focus before, the manager's owner control,
// then the next sibling of the inner window. The first two must be visible to be chosen.
void TkxBarWinControl::ReturnFocus() {
  TkxBarManager* M = BarManager();
  if (!M) return;
  HWND Prev = M->FPrevFocusedControl;
  // Taken and cleared before SetFocus, whose messages can lead back here; the same window is then
  // not used a second time.
  M->FPrevFocusedControl = nullptr;
  if (Prev && IsWindow(Prev) && IsWindowVisible(Prev)) {
    // Back to the customization window from the customization pop-up's edit: the pop-up (and the menus
    // it hangs over) stay above the window that comes to the front.
    TkxBarCustomCustomizationForm* F = kxBarCustomizingForm();
    const bool ToCustomizingForm =
        F && F->HandleAllocated() && (Prev == F->Handle() || IsChild(F->Handle(), Prev));
    if (ToCustomizingForm) BarDesignController()->SetCustomizePopupTopMosts(true);
    SetFocus(Prev);
    if (ToCustomizingForm) BarDesignController()->SetCustomizePopupTopMosts(false);
    return;
  }
  TWinControl* O = M->OwnerControl();
  if (O && O->HandleAllocated() && IsWindowVisible(O->Handle())) {
    SetFocus(O->Handle());
    return;
  }
  if (HWND H = GetHandle())
    if (HWND Next = GetWindow(H, GW_HWNDNEXT)) SetFocus(Next);
}

// The focus comes first, so the editor is shown by the time the inherited click runs. Each step
// can destroy the control, hence the test between them.
void TkxBarWinControl::ControlClick(bool AByMouse, Char AKey) {
  TkxBarLiveGuard Alive(this);
  SetFocused(true);
  if (!Alive.Alive()) return;
  Inherited::ControlClick(AByMouse, AKey);
  if (Alive.Alive()) ActivateEdit(AByMouse, AKey);
}

void TkxBarWinControl::ControlInactivate(bool AImmediately) {
  Inherited::ControlInactivate(AImmediately);
  SetFocused(false);
}

void TkxBarWinControl::ControlGetFocus() {
  if (!FFocused) {
    Inherited::ControlGetFocus();
    return;
  }
  if (!FParent || !FParent->HandleAllocated()) return;
  POINT P{};
  GetCursorPos(&P);
  ScreenToClient(FParent->Handle(), &P);
  if (!WindowRect().Contains(TPoint{P.x, P.y})) {
    TMessage Message = FParent->FCurrentMessage;
    TransferMessage(FParent->Handle(), Message);
  }
}

void TkxBarWinControl::EnabledChanged() {
  SetFocused(false);
  Inherited::EnabledChanged();
}

// Another manager may take the selection away in just one case: it belongs to an MDI frame and
// this control to an MDI child, and no text is being loaded into the editor at that moment.
bool TkxBarWinControl::CanDeselect(TkxBarManager* AManager) {
  if (!Inherited::CanDeselect(AManager)) return false;
  TkxBarManager* M = BarManager();
  if (AManager == M) return true;
  TCustomForm* Given = AManager ? AManager->MasterForm() : nullptr;
  TCustomForm* Own = M ? M->MasterForm() : nullptr;
  return Given && Own && Given->FormStyle() == fsMDIForm && Own->FormStyle() == fsMDIChild && !FFocusing;
}

bool TkxBarWinControl::CanSelect() {
  return Inherited::CanSelect();
}

bool TkxBarWinControl::CanClicked() {
  return FParent && FParent->IsVertical();
}

bool TkxBarWinControl::IsSysKeyDown(Word Key, const TShiftState&) {
  return Key == VK_F10 || Key == VK_MENU;
}

// F10 is missing here on purpose of the pairing: it acts on its press, whereas Alt acts on its
// release and must be followed through both.
bool TkxBarWinControl::IsSysKeyUp(Word Key, const TShiftState&) {
  return Key == VK_MENU;
}

void TkxBarWinControl::KeyDown(Word& Key, const TShiftState& Shift) {
  // A key pressed with Alt held uses the Alt up: letting Alt go before that key is no lone Alt then, which
  // would close the chain (a combo's list just opened by Alt+Down with it).
  const bool UsesAlt = Key != VK_MENU && Shift.Contains(ssAlt);
  if (IsSysKeyDown(Key, Shift)) {
    SysKeyDown(Key, Shift);
    if (UsesAlt) FKeyPressedInside = 0;
    return;
  }
  if (UsesAlt) FKeyPressedInside = 0;
  TkxBarLiveGuard Alive(this);
  if (TkxBarWindowItem* I = WindowItem()) I->KeyDown(Key, Shift);
  // The item's key event may have destroyed the control or its window. Key is the caller's
  // variable, so it can be zeroed even then, and zero means the key is used up.
  if (!Alive.Alive() || !GetHandle()) {
    Key = 0;
    return;
  }
  switch (Key) {
  case VK_TAB:
    DoNavigation(Shift);
    Key = 0;
    break;
  case VK_RETURN:
    DoEnter();
    Key = 0;
    break;
  case VK_ESCAPE:
    DoEscape();
    Key = 0;
    break;
  default:
    break;
  }
}

void TkxBarWinControl::KeyPress(Char& Key) {
  if (TkxBarWindowItem* I = WindowItem()) I->KeyPress(Key);
}

void TkxBarWinControl::KeyUp(Word& Key, const TShiftState& Shift) {
  if (IsSysKeyUp(Key, Shift)) {
    SysKeyUp(Key, Shift);
    return;
  }
  if (TkxBarWindowItem* I = WindowItem()) I->KeyUp(Key, Shift);
  if (Shift.Contains(ssAlt)) FKeyPressedInside = 0;
}

void TkxBarWinControl::SysKeyDown(Word& Key, const TShiftState& Shift) {
  // Counts presses that began in this window; SysKeyUp acts on an Alt release just when the count
  // is not zero. With Alt+Down, Alt makes it 1, Down puts it back to 0, and the release of Alt is
  // swallowed with the list still open.
  ++FKeyPressedInside;
  if (Key == VK_MENU) {
    Key = 0;
    return;
  }
  if (Key != VK_F10) return;
  FKeyPressedInside = 0;
  TkxBarLiveGuard Alive(this);
  if (FParent) FParent->HideAll(bcrCancel);
  // Shift+F10 closes the chain like F10 alone, but is used up here and does not reach the keyboard
  // hook.
  if (Shift.Contains(ssShift)) {
    Key = 0;
    return;
  }
  // The hook's answer decides: a key it eats goes no further.
  LRESULT Eaten = 0;
  kxBarKeyboardHook(HC_ACTION, VK_F10, 1, Eaten);
  if (Eaten != 0 || !Alive.Alive()) Key = 0;
}

void TkxBarWinControl::SysKeyUp(Word& Key, const TShiftState& Shift) {
  if (FKeyPressedInside == 0) {
    Key = 0;
    return;
  }
  FKeyPressedInside = 0;
  // Alt released together with Shift or Ctrl leaves the chain open, and Key stays set so that the
  // default procedure gets it.
  if (Key != VK_MENU || Shift.Contains(ssShift) || Shift.Contains(ssCtrl)) return;
  TkxBarLiveGuard Alive(this);
  if (FParent) FParent->HideAll(bcrCancel);
  // Set before the hook is called, so that the hook already finds it while handling this Alt.
  kxBarKeyState().WaitForMenu = true;
  LRESULT Eaten = 0;
  kxBarKeyboardHook(HC_ACTION, VK_MENU, static_cast<LPARAM>(0xC0000001u), Eaten);
  if (Eaten != 0 || !Alive.Alive()) Key = 0;
}

void TkxBarWinControl::DoEnter() {
  // The link is promoted and the text stored even when the window is hidden; closing the chain
  // needs a visible window.
  if (TkxBarItemLink* L = ItemLink()) L->BringToTopInRecentList(true);
  StoreDisplayValue();
  HWND H = GetHandle();
  if (!H || !IsWindowVisible(H) || !FParent) return;
  TCustomkxBarControl* P = FParent;
  TkxBarLiveGuard Alive(P);
  P->SetKeySelectedItem(nullptr);
  KillBeep();
  if (Alive.Alive()) P->HideAll(bcrEnter);
}

void TkxBarWinControl::DoEscape() {
  if (!FParent) return;
  TCustomkxBarControl* P = FParent;
  // The guard watches the bar, since the last call is made on it. KillBeep runs before the
  // selection changes, while this control and its handle surely exist.
  TkxBarLiveGuard Alive(P);
  KillBeep();
  P->SetKeySelectedItem(nullptr);
  if (Alive.Alive()) P->AfterControlEscape(this);
}

void TkxBarWinControl::DoNavigation(const TShiftState& Shift) {
  // Stored before moving on, because the navigation can select another item and hide this editor.
  StoreDisplayValue();
  HWND H = GetHandle();
  if (!H || !IsWindowVisible(H) || !FParent) return;
  KillBeep();
  // A local copy: whatever the bar's handler does to Key stays here, and KeyDown zeroes its own
  // key afterwards.
  Word Key = VK_TAB;
  FParent->NavigationHandler(Key, Shift);
}

void TkxBarWinControl::WndProc(TMessage& Message) {
  HWND H = GetHandle();
  TkxBarLiveGuard Alive(this);
  switch (Message.Msg) {
  case WM_DESTROY:
    FInnerControlBufferedPaint = false;
    DefaultHandler(Message);
    return;
  case WM_SETFOCUS:
    // The window takes the focus in full first, so the item's enter event runs with the editor
    // ready.
    DefaultHandler(Message);
    if (TkxBarWindowItem* I = WindowItem()) I->DoEnter();
    return;
  case WM_KILLFOCUS: {
    KillFocus();
    if (!Alive.Alive()) return;
    TkxBarWindowItem* I = WindowItem();
    // The item needs its own guard: it can outlive this control, and its exit event is raised at
    // the end through locals alone, even if closing the chain destroyed the control.
    TkxBarLiveGuard ItemAlive(I);
    if (FFocused && FParent) {
      TCustomkxBarControl* P = FParent;
      if (dynamic_cast<TkxBarControl*>(P)) {
        // On a toolbar the chain stays open while the focus moves within the toolbar.
        HWND W = reinterpret_cast<HWND>(Message.WParam);
        // WParam is the window receiving the focus. The bar itself, its children and its
        // grandchildren count as inside, such as an edit within a combo box; a null window counts
        // as outside and closes the chain.
        const bool Inside = W && P->HandleAllocated() &&
                            (W == P->Handle() || GetParent(W) == P->Handle() ||
                             (GetParent(W) && GetParent(GetParent(W)) == P->Handle()));
        DefaultHandler(Message);
        if (!Inside) {
          KillBeep();
          P->HideAll(bcrCancel);
        }
      } else {
        DefaultHandler(Message);
        // In any other kind of bar every loss of focus closes the chain. The default handling goes
        // first because the control may be gone afterwards.
        P->HideAll(bcrCancel);
      }
    } else {
      DefaultHandler(Message);
    }
    if (I && ItemAlive.Alive()) I->DoExit();
    return;
  }
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
  case WM_KEYUP:
  case WM_SYSKEYUP: {
    Word Key = static_cast<Word>(Message.WParam);
    const TShiftState Shift = KeyDataToShiftState(static_cast<LongInt>(Message.LParam));
    if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN)
      KeyDown(Key, Shift);
    else
      KeyUp(Key, Shift);
    if (!Alive.Alive()) return;
    if (Key == 0) {
      Message.Result = 0;
      return;
    }
    // The handlers may have replaced the key, so the default procedure gets the value they left,
    // not the one that arrived.
    Message.WParam = Key;
    DefaultHandler(Message);
    return;
  }
  case WM_CHAR: {
    Char Key = static_cast<Char>(Message.WParam);
    KeyPress(Key);
    if (!Alive.Alive()) return;
    if (Key == 0) {
      Message.Result = 0;
      return;
    }
    Message.WParam = Key;
    DefaultHandler(Message);
    return;
  }
  case WM_COMMAND:
    // FFocusing is set while the editor's text is loaded from the item, so loading is not reported
    // as a change by the user.
    if (HIWORD(Message.WParam) == EN_CHANGE && !FFocusing)
      if (TkxBarWindowItem* I = WindowItem()) I->CurChange();
    if (Alive.Alive()) DefaultHandler(Message);
    return;
  default:
    break;
  }
  const UINT M = Message.Msg;
  const bool Mouse = (M >= WM_LBUTTONDOWN && M <= WM_LBUTTONDBLCLK) || (M >= WM_RBUTTONDOWN && M <= 0x20E);
  // While the window holds the capture, as during a selection with the mouse, the messages skip
  // these tests, so the drag may run over the caption undisturbed.
  if (Mouse && H && FParent && FParent->HandleAllocated() && GetCapture() != H) {
    // A press beside the window but on the item (its caption, its button) stays out of the window.
    const TPoint P0 = PointOf(Message.LParam);
    POINT P{P0.X, P0.Y};
    // Wheel messages carry screen coordinates, button messages the client coordinates of the
    // window, so each needs its own conversion to the bar's.
    if (M == WM_MOUSEWHEEL || M == 0x20E)
      ScreenToClient(FParent->Handle(), &P);
    else
      MapWindowPoints(H, FParent->Handle(), &P, 1);
    const TPoint BP{P.x, P.y};
    if (!WindowRect().Contains(BP) && FBounds.Contains(BP) && M != WM_MOUSEWHEEL && M != 0x20E) {
      Message.Result = 0;
      return;
    }
    // A right press is handled by the item and then sent to the bar in the bar's coordinates, as
    // if it had landed there; the inner window does not see it.
    if (M == WM_RBUTTONDOWN) {
      MouseDown(mbRight, KeysToShiftState(static_cast<Word>(Message.WParam)), BP.X, BP.Y);
      if (Alive.Alive() && FParent)
        Message.Result = SendMessageW(FParent->Handle(), M, Message.WParam, MAKELPARAM(BP.X, BP.Y));
      return;
    }
  }
  DefaultHandler(Message);
}

// ---------------------------------------------------------------------------------------------------
// The edit layout

void TkxBarCustomEditControl::Destroy() {
  if (FEditBkBrush) DeleteObject(FEditBkBrush);
  FEditBkBrush = nullptr;
  Inherited::Destroy();
}

TkxBarItemViewLayout TkxBarCustomEditControl::GetViewLayout() const {
  return ivlGlyphCaptionControl;
}

bool TkxBarCustomEditControl::GetShowCaption() const {
  if (FParent && FParent->Kind() == bkSubMenu) return true;
  TkxBarItem* I = Item();
  return I && I->ShowCaption();
}

void TkxBarCustomEditControl::CalcDrawParams(bool AFull) {
  Inherited::CalcDrawParams(AFull);
  if (!AFull) return;
  if (auto* P = dynamic_cast<TkxBarEditLikeControlDrawParams*>(DrawParams())) {
    P->IsTransparent = false;
    P->Focused = FFocused;
    P->ViewLayout = GetViewLayout();
  }
}

// Splits the bounds into editor (0), glyph (1) and caption (2). For bounds from 0 to 200, a glyph
// area of 20 and a caption area of 50, the glyph gets 0 to 20, the caption 20 to 70 and the editor
// the rest. In the other small layout the caption takes 150 to 200 and the editor 20 to 150.
void TkxBarCustomEditControl::CalculateAreaParts() {
  FAreaParts.assign(3, FBounds);
  if (FBounds.IsEmpty()) {
    FAreaParts.assign(3, TRect{});
    return;
  }
  TRect& Editor = FAreaParts[0];
  TRect& Glyph = FAreaParts[1];
  TRect& Caption = FAreaParts[2];
  if (DrawParams()->ViewSize() == cvsLarge) {
    // In the large view the editor stands at the right in its own width, and the glyph and caption
    // share the column left of it, with the caption on the bottom line.
    Editor.Left = Editor.Right - GetControlAreaWidth();
    Glyph.Right = Editor.Left;
    Caption.Right = Editor.Left;
    Caption.Top = Caption.Bottom - (GetTextHeight() + 1);
    return;
  }
  const Integer GW = GetGlyphAreaWidth();
  const Integer CW = GetCaptionAreaWidth();
  Glyph.Right = Glyph.Left + GW;
  if (GetViewLayout() == ivlGlyphCaptionControl) {
    Caption.Left = Glyph.Right;
    Caption.Right = Caption.Left + CW;
    Editor.Left = Caption.Right;
  } else {
    Caption.Left = Caption.Right - CW;
    Editor.Left = Glyph.Right;
    Editor.Right = Caption.Left;
  }
}

void TkxBarCustomEditControl::CalcParts() {
  // The order matters: the painter cuts the parts out of these areas, and the inner window then
  // follows part 0.
  CalculateAreaParts();
  Inherited::CalcParts();
  TkxBarPainter* P = Painter();
  auto* D = dynamic_cast<TkxBarEditLikeControlDrawParams*>(DrawParams());
  if (P && D) P->CalculateEditParts(D, FParts, FAreaParts);
  if (!FParts.empty()) SetWindowRect(FParts[0]);
}

TRect TkxBarCustomEditControl::GetEditRect() const {
  if (FAreaParts.empty()) return TRect{};
  TRect R = FAreaParts[0];
  // A client-aligned item that is stretched without the extend option keeps its editor's nominal
  // width, measured from the right: with a right edge of 200 and a width of 120, the editor starts
  // at 80.
  if (FParent && GetAlign() == iaClient &&
      !FParent->GetBehaviorOptions().Contains(bboExtendItemWhenAlignedToClient) &&
      DrawParams()->ViewSize() != cvsLarge)
    R.Left = R.Right - const_cast<TkxBarCustomEditControl*>(this)->GetControlAreaWidth();
  return R;
}

Integer TkxBarCustomEditControl::GetEditOffset() const {
  return GetEditRect().Left - FBounds.Left;
}

Integer TkxBarCustomEditControl::GetCaptionAreaWidth() {
  if (!DrawParams()->ViewStructure.Contains(cpText)) return 0;
  TkxBarPainter* P = Painter();
  auto* D = dynamic_cast<TkxBarEditLikeControlDrawParams*>(DrawParams());
  const TRect In = P && D ? P->EditControlIndents(D, cpText) : TRect{};
  // The left indent counts even without a caption, the right one just with text: indents of 4 and
  // 4 give 48 for a caption 40 wide and 4 for an empty one.
  Integer R = In.Left;
  if (!GetCaption().empty()) R += GetCaptionWidth() + In.Right;
  return R;
}

Integer TkxBarCustomEditControl::GetGlyphAreaWidth() {
  if (!DrawParams()->ViewStructure.Contains(cpIcon)) return 0;
  TkxBarPainter* P = Painter();
  auto* D = dynamic_cast<TkxBarEditLikeControlDrawParams*>(DrawParams());
  const TRect In = P && D ? P->EditControlIndents(D, cpIcon) : TRect{};
  return GetGlyphSize(DrawParams()->ViewSize()).cx + In.Left + In.Right;
}

Integer TkxBarCustomEditControl::GetControlAreaWidth() {
  TkxBarItemLink* L = ItemLink();
  return std::max(GetMinEditorWidth(), L ? L->Width() : 0);
}

Integer TkxBarCustomEditControl::GetMinWidth() {
  // Glyph and caption stand one above the other in the large view, so the wider one counts. With
  // 20, 50 and an editor minimum of 60 that makes 110, against 130 side by side.
  if (DrawParams()->ViewSize() == cvsLarge)
    return std::max(GetGlyphAreaWidth(), GetCaptionAreaWidth()) + GetMinEditorWidth();
  return GetGlyphAreaWidth() + GetCaptionAreaWidth() + GetMinEditorWidth();
}

Integer TkxBarCustomEditControl::GetDefaultHeight() {
  CalcDrawParams(false);
  Integer R = GetEditTextSize();
  if (GetShowCaption() && FParent) R = std::max(R, FParent->GetDefaultItemHeight(this));
  return R;
}

Integer TkxBarCustomEditControl::GetDefaultWidth() {
  return DrawParams()->ViewSize() == cvsLarge ? GetDefaultLargeWidth() : GetDefaultSmallWidth();
}

Integer TkxBarCustomEditControl::GetEditTextSize() const {
  return FEditTextSize;
}

void TkxBarCustomEditControl::DoCalcDrawingConsts() {
  Inherited::DoCalcDrawingConsts();
  FEditTextSize = FParent ? FParent->FEditTextSize : 0;
}

TkxBarItemControlViewStructure TkxBarCustomEditControl::GetDefaultViewStructure() const {
  TkxBarItemControlViewStructure R;
  if (GetShowCaption()) R.Include(cpText);
  TkxBarPainter* P = Painter();
  auto* D = dynamic_cast<TkxBarEditLikeControlDrawParams*>(DrawParams());
  if (IconAssigned(D ? D->ViewSize() : cvsSmall) && P && D && P->EditControlShowIconDefault(D))
    R.Include(cpIcon);
  return R;
}

TkxBarItemViewLevels TkxBarCustomEditControl::GetPossibleViewLevels() const {
  TkxBarItemViewLevels R = Inherited::GetPossibleViewLevels();
  R.Include(ivlControlOnly);
  return R;
}

TRect TkxBarCustomEditControl::GetIndents(TkxBarItemControlPart APart) {
  TkxBarPainter* P = Painter();
  auto* D = dynamic_cast<TkxBarEditLikeControlDrawParams*>(DrawParams());
  return P && D ? P->EditControlIndents(D, APart) : TRect{};
}

bool TkxBarCustomEditControl::DrawSelected() const {
  return Inherited::DrawSelected() && !(FParent && FParent->IsCustomizing()) && FParent &&
         FParent->GetBehaviorOptions().Contains(bboAllowSelectWindowItemsWithoutFocusing);
}

bool TkxBarCustomEditControl::HotPartWantMouse() {
  if (!Inherited::HotPartWantMouse()) return false;
  // In a sub-menu or while customizing every part that passed the inherited test wants the mouse;
  // on a bar in normal use parts 1 and 2 do not.
  if (!FParent || FParent->Kind() == bkSubMenu || FParent->IsCustomizing()) return true;
  return HotPartIndex() != 1 && HotPartIndex() != 2;
}

void TkxBarCustomEditControl::DoPaint(const TRect& R, TkxBarPaintType) {
  TkxBarPainter* P = Painter();
  auto* D = dynamic_cast<TkxBarEditLikeControlDrawParams*>(DrawParams());
  if (!P || !D) return;
  // The first paint can come before the layout, and the painter and DrawTextField need the parts.
  if (FParts.size() < static_cast<std::size_t>(GetPartCount())) CalcParts();
  P->DrawEditLikeControl(D, R);
  DrawTextField();
}

HBRUSH TkxBarCustomEditControl::RefreshBkBrush() {
  TkxBarPainter* P = Painter();
  const TColor C = P ? P->EditGetBkColor(DrawParams()) : clWindow;
  LOGBRUSH LB{};
  // The brush is kept until the resolved colour differs, so a changed system colour is noticed
  // too. It stays owned here: callers must not delete it, and a later call may replace it.
  if (FEditBkBrush && GetObjectW(FEditBkBrush, sizeof(LB), &LB) &&
      LB.lbColor == static_cast<COLORREF>(ColorToRGB(C)))
    return FEditBkBrush;
  if (FEditBkBrush) DeleteObject(FEditBkBrush);
  FEditBkBrush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(C)));
  return FEditBkBrush;
}

HBRUSH TkxBarCustomEditControl::GetCaptionBkBrush() const {
  if (!FParent) return GetSysColorBrush(COLOR_BTNFACE);
  if (FParent->Kind() == bkSubMenu && DrawSelected()) return FParent->GetToolbarSelBrush();
  return FParent->GetToolbarBrush();
}

// Resizing

TRect TkxBarCustomEditControl::LeftSizingRect() const {
  return {FBounds.Left, FBounds.Top, FBounds.Left + 7, FBounds.Bottom};
}

TRect TkxBarCustomEditControl::RightSizingRect() const {
  return {FBounds.Right - 7, FBounds.Top, FBounds.Right, FBounds.Bottom};
}

bool TkxBarCustomEditControl::CanResize(const TPoint& P) {
  if (!FParent || !FParent->IsCustomizing()) return false;
  return RightSizingRect().Contains(P) || LeftSizingRect().Contains(P);
}

// Inverting twice restores the screen, so each drawn frame needs a second call with the same width
// and side to erase it. It draws on the screen's context, so the frame may reach beyond the bar.
void TkxBarCustomEditControl::InvertSizingFrame() {
  if (!FParent || !FParent->HandleAllocated()) return;
  TRect R = FBounds;
  if (FRightBorderSizing)
    R.Right = R.Left + FSizingEditWidth;
  else
    R.Left = R.Right - FSizingEditWidth;
  POINT TL{R.Left, R.Top};
  ClientToScreen(FParent->Handle(), &TL);
  R = {TL.x, TL.y, TL.x + R.Width(), TL.y + R.Height()};
  HDC DC = GetDC(nullptr);
  const Integer W = 2;
  PatBlt(DC, R.Left, R.Top, R.Width(), W, DSTINVERT);
  PatBlt(DC, R.Left, R.Bottom - W, R.Width(), W, DSTINVERT);
  // The side strips leave out the corners already inverted above; inverted twice, the corners
  // would vanish from the frame.
  PatBlt(DC, R.Left, R.Top + W, W, R.Height() - 2 * W, DSTINVERT);
  PatBlt(DC, R.Right - W, R.Top + W, W, R.Height() - 2 * W, DSTINVERT);
  ReleaseDC(nullptr, DC);
}

void TkxBarCustomEditControl::BeginResize(const TPoint& P) {
  // In an item narrower than 14 pixels the two edge strips overlap, and the right edge wins.
  FRightBorderSizing = RightSizingRect().Contains(P);
  FSizingEditWidth = FBounds.Width();
  Repaint();
  // Pending painting is finished before the first inversion; done later, it would wipe the frame,
  // and the next inversion would draw one instead of erasing it.
  if (FParent && FParent->HandleAllocated()) UpdateWindow(FParent->Handle());
  InvertSizingFrame();
}

void TkxBarCustomEditControl::Resizing(const TPoint& P) {
  // The opposite edge stays fixed. For bounds from 100 to 250, dragging the right edge to 300
  // gives 200, and dragging the left edge to 80 gives 170.
  Integer W = FRightBorderSizing ? P.X - FBounds.Left : FBounds.Right - P.X;
  W = std::max(W, GetMinWidth());
  if (W == FSizingEditWidth) return;
  // Erases the old frame, which works just while FSizingEditWidth still holds the old width.
  InvertSizingFrame();
  FSizingEditWidth = W;
  InvertSizingFrame();
}

void TkxBarCustomEditControl::EndResize(bool AAccept) {
  InvertSizingFrame();
  if (AAccept && FSizingEditWidth != FBounds.Width()) {
    // The link stores the editor's width, not the item's: a frame of 200 with the editor starting
    // 70 from the left stores 130.
    if (TkxBarItemLink* L = ItemLink()) L->SetUserWidth(FSizingEditWidth - GetEditOffset());
  } else {
    Repaint();
  }
}

// ---------------------------------------------------------------------------------------------------
// The plain edit

void TkxBarEditControl::Create(TkxBarItemLink* AItemLink) {
  Inherited::Create(AItemLink);
  if (CanHaveWindow()) CreateWindowHandle();
}

void TkxBarEditControl::Destroy() {
  DestroyWindowHandle(true);
  Inherited::Destroy();
}

// No window is made while the toolbar is being moved or has no handle itself; Show tries again
// later.
bool TkxBarEditControl::CanHaveWindow() const {
  if (!FParent || !FParent->HandleAllocated()) return false;
  auto* T = dynamic_cast<TkxBarControl*>(FParent);
  return !(T && T->Moving());
}

void TkxBarEditControl::CreateWindowHandle() {
  if (FHandle || !FParent || !FParent->HandleAllocated()) return;
  KxRegisterStdWindowClasses();
  FHandle = CreateWindowExW(0, u"EDIT", u"", getWindowStyle(), 100, 100, 0, 0, FParent->Handle(), nullptr,
                            nullptr, nullptr);
  if (!FHandle) return;
  FFocusing = true;
  RestoreDisplayValue();
  FFocusing = false;
  UpdateTextLimit();
  // The hook comes last, so the messages from creating and filling the window do not pass through
  // WndProc.
  CreateInnerEdit();
}

void TkxBarEditControl::DestroyWindowHandle(bool ADestroyWindow) {
  // Needs the handle, so it runs before FHandle is cleared. The field is cleared before
  // DestroyWindow, so nothing called meanwhile finds a dying window. With false the window itself
  // is left alone.
  DestroyInnerEdit(ADestroyWindow);
  HWND H = FHandle;
  FHandle = nullptr;
  if (ADestroyWindow && H && IsWindow(H)) DestroyWindow(H);
}

void TkxBarEditControl::UpdateTextLimit() {
  auto* E = dynamic_cast<TkxBarEdit*>(Item());
  // The limit holds for what the user types; text set by the program is not cut. Zero means the
  // edit's own maximum.
  if (FHandle && E) SendMessageW(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(E->MaxLength()), 0);
}

void TkxBarEditControl::Show() {
  if (!FHandle) CreateWindowHandle();
  Inherited::Show();
  InitEdit();
  if (!FHandle) return;
  if (TFont* F = FParent ? FParent->GetEditFont() : nullptr)
    SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(F->Handle()), 0);
  const TRect R = WindowRect();
  SetWindowPos(FHandle, nullptr, R.Left, R.Top, R.Width(), R.Height(),
               SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
  PrepareEditWnd();
  FFocusing = true;
  RestoreDisplayValue();
  FFocusing = false;
  // Comes last because WM_SETFOCUS raises the item's enter event, which should find the window
  // placed and filled.
  SetFocus(FHandle);
}

void TkxBarEditControl::Hide(bool AStoreText) {
  if (FHandle) ShowWindow(FHandle, SW_HIDE);
  // A hidden window still gives its text, so storing after hiding loses nothing.
  if (AStoreText) StoreDisplayValue();
}

void TkxBarEditControl::PrepareEditWnd() {
  if (!FHandle) return;
  const TRect W = WindowRect();
  TRect R{0, 0, W.Width(), W.Height()};
  if (TkxBarPainter* P = Painter()) P->EditOffsetInteriorRect(this, R);
  RECT Rc{R.Left, R.Top, R.Right, R.Bottom};
  // This form of the message sets the text rectangle without redrawing the edit. It depends on the
  // window's size, so it is sent again after each move.
  SendMessageW(FHandle, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&Rc));
}

void TkxBarEditControl::SetFocused(bool Value) {
  // Set before the inherited call gives the window the focus, so the user cannot type into a
  // read-only item even for a moment.
  if (Value && !FFocused && FHandle) {
    auto* E = dynamic_cast<TkxBarEdit*>(Item());
    const bool ReadOnly = E && (E->ReadOnly() || E->EmptyWindow());
    SendMessageW(FHandle, EM_SETREADONLY, ReadOnly ? 1 : 0, 0);
  }
  TkxBarLiveGuard Alive(this);
  Inherited::SetFocused(Value);
  if (Alive.Alive()) Repaint();
}

void TkxBarEditControl::SetText(const String& Value) {
  // Compared before the inherited call overwrites the window's text; afterwards the two would be
  // equal.
  const bool Changed = GetText() != Value;
  Inherited::SetText(Value);
  if (TkxBarPainter* P = Painter(); P && FHandle) P->EditControlUpdateWndText(this, FHandle, Changed);
}

void TkxBarEditControl::ControlClick(bool AByMouse, Char AKey) {
  TkxBarLiveGuard Alive(this);
  Inherited::ControlClick(AByMouse, AKey);
  // From 0 to -1 selects the whole text, so typing after a click replaces it.
  if (Alive.Alive() && FFocused && FHandle) SendMessageW(FHandle, EM_SETSEL, 0, -1);
}

// While focused and enabled the window shows the text itself, so painting it as well would be
// double work beneath it.
bool TkxBarEditControl::CanDrawEditor() {
  return !(FFocused && GetEnabled());
}

void TkxBarEditControl::DrawTextField() {
  if (FParts.empty()) return;
  // Each paint also brings the window to the current layout, even when the text is then left to
  // the window.
  if (GetEnabled()) SetWindowRect(FParts[0]);
  if (!CanDrawEditor()) return;
  TkxBarPainter* P = Painter();
  TgxCanvas* C = Canvas();
  if (!P || !C) return;
  TFont* F = FParent ? FParent->GetEditFont() : nullptr;
  if (!F) {
    P->EditControlDrawTextField(this, C, FParts[0]);
    return;
  }
  // The text in the edit font, and the canvas's own font back afterwards. Left in place, the edit font
  // stayed the canvas's for the items painted after this one, while the device context, given back the
  // font it had before this item (freed by the change), drew them in the system font.
  TFont* Own = New<TFont>();
  auto Done = Finally([C, Own] {
    C->Font()->Assign(Own);
    Own->Free();
  });
  Own->Assign(C->Font());
  C->Font()->Assign(F);
  P->EditControlDrawTextField(this, C, FParts[0]);
}

TRect TkxBarEditControl::GetNonBufferedRect() const {
  return FFocused && !FParts.empty() ? FParts[0] : TRect{};
}

void TkxBarEditControl::WndProc(TMessage& Message) {
  if (Message.Msg == WM_DESTROY) {
    // The window can be destroyed with its parent, not just by DestroyWindowHandle, which removes
    // the hook first. The focus is left while the text can still be read, and the handle is
    // forgotten at the end so it is not destroyed again.
    TkxBarLiveGuard Alive(this);
    SetFocused(false);
    if (!Alive.Alive()) return;
    Inherited::WndProc(Message);
    FHandle = nullptr;
    return;
  }
  Inherited::WndProc(Message);
}
