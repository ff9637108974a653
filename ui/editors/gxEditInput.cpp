// The editor: keys, mouse and buttons, focus, clipboard and hint messages, in-place activation.
#include "platform/forms/Forms.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxGeometry.h"

namespace {

// Turns Windows messages into edits, button clicks, focus changes and hints for a data-bound
// editor that may wrap an inner edit control. A key goes through KeyDown to DoEditKeyDown, and its
// character through KeyPress to ValidateKeyPress; setting the key to 0 marks it as consumed at
// every stage. Edits are gated by DoEditing, and the larger changes run between
// LockChangeEvents(true) and LockChangeEvents(false). Entering and leaving bracket their work with
// SaveModified and RestoreModified, and leaving also validates. A container that hosts the editor
// in place calls one of the Activate methods first and Deactivate at the end, passing the edit
// data object by reference.
const UINT kMouseDownMessages[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};

// The caption's accelerator (the character after a single ampersand) is AKey, in any letter case.
bool IsAccel(Char AKey, const String& ACaption) {
  // The bound I + 1 < size() means a trailing ampersand is ignored and an empty caption never
  // matches.
  for (std::size_t I = 0; I + 1 < ACaption.size(); ++I) {
    if (ACaption[I] != u'&') continue;
    // A doubled ampersand is literal text, so both characters are skipped. In "A&&B&C" the pair at
    // 1 and 2 is passed over and the one at 4 makes C the accelerator.
    if (ACaption[I + 1] == u'&') {
      ++I;
      continue;
    }
    // The first single ampersand decides the result; later ones are not looked at.
    return AnsiUpperCase(String(1, ACaption[I + 1])) == AnsiUpperCase(String(1, AKey));
  }
  return false;
}

} // namespace

KX_BEGIN_MESSAGE_MAP(TgxCustomEdit)
KX_MESSAGE(WM_CUT, WMCut)
KX_MESSAGE(WM_COPY, WMCopy)
KX_MESSAGE(WM_PASTE, WMPaste)
KX_MESSAGE(WM_CLEAR, WMClear)
KX_MESSAGE(WM_CONTEXTMENU, WMContextMenu)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_MESSAGE(CM_ENTER, CMEnter)
KX_MESSAGE(CM_HINTSHOW, CMHintShow)
KX_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged)
KX_END_MESSAGE_MAP(TgxCustomEdit)

// ---------------------------------------------------------------------------------------------------
// TgxCustomEditContainer

KX_BEGIN_MESSAGE_MAP(TgxCustomEditContainer)
KX_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
KX_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
KX_END_MESSAGE_MAP(TgxCustomEditContainer)

bool TgxCustomEditContainer::IsCaptureMouse() {
  // Capture held by a child window, such as an inner edit, counts as the editor's own.
  HWND ACapture = GetCapture();
  return ACapture && HandleAllocated() && (ACapture == Handle() || IsChild(Handle(), ACapture));
}

bool TgxCustomEditContainer::PtInCaller(const TPoint& P) {
  return gxRectPtIn(TRect(0, 0, Width(), Height()), P);
}

void TgxCustomEditContainer::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // A move can arrive before tracking has started, so the enter step is made up for here, ahead of
  // the inherited handling.
  if (!IsMouseTracking()) MouseEnter(this);
  Inherited::MouseMove(Shift, X, Y);
}

void TgxCustomEditContainer::CMMouseEnter(TMessage& Message) {
  // The inner control's enter counts as the editor's own.
  if (Message.LParam && reinterpret_cast<TControl*>(Message.LParam) == InnerControl()) Message.LParam = 0;
  InheritedMessage(StaticClass(), Message);
}

void TgxCustomEditContainer::CMMouseLeave(TMessage& Message) {
  if (Message.LParam && reinterpret_cast<TControl*>(Message.LParam) == InnerControl()) Message.LParam = 0;
  // Leaving is told by the mouse tracking while it runs.
  if (IsMouseTracking()) return;
  InheritedMessage(StaticClass(), Message);
}

void TgxCustomEditContainer::CMGestureManagerChanged(TMessage&) {}

// ---------------------------------------------------------------------------------------------------
// Keys

bool TgxCustomEdit::IsDefaultButtonKey(TShortCut AShortCut) {
  // Shortcut 0 is refused first, otherwise a key with no shortcut would match a ClickKey of 0. A
  // match also needs a default button that is both visible and enabled; without one the key keeps
  // its ordinary meaning.
  if (AShortCut == 0 || AShortCut != ActiveProperties()->ClickKey()) return false;
  TgxEditButtons* AButtons = ActiveProperties()->Buttons();
  for (Integer I = 0; I < AButtons->Count(); ++I) {
    TgxEditButton* AButton = AButtons->Items(I);
    if (AButton->Default() && AButton->Visible() && AButton->Enabled()) return true;
  }
  return false;
}

bool TgxCustomEdit::IsEditorKey(Word Key, TShiftState Shift) {
  return IsDefaultButtonKey(ShortCut(Key, Shift));
}

bool TgxCustomEdit::IsSpecialKey(Word Key, TShiftState Shift) {
  const TShortCut AShortCut = ShortCut(Key, Shift);
  return (AShortCut != 0 && AShortCut == ActiveProperties()->ClearKey()) || IsDefaultButtonKey(AShortCut);
}

// The inherited handler is skipped for the default button's key, which goes straight to
// DoEditKeyDown. Key is passed by reference, so the inherited handler can set it to 0 and end the
// processing here.
void TgxCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
  FIsKeyPressHandled = false;
  if (!IsEditorKey(Key, Shift)) Inherited::KeyDown(Key, Shift);
  if (Key == 0) return;
  DoEditKeyDown(Key, Shift);
  // DoEditKeyDown raises OnAfterKeyDown itself on some paths, and those end with Key at 0, so the
  // test here keeps the event from firing twice for one key.
  if (Key != 0 && NeedsInvokeAfterKeyDown(Key, Shift) && OnAfterKeyDown) OnAfterKeyDown(this, Key, Shift);
}

void TgxCustomEdit::KeyPress(Char& Key) {
  // The flag is set when Escape resets the value in DoEditKeyDown. It swallows the one character
  // that follows that key press and is cleared at once, so the next character gets through.
  if (FIsKeyPressHandled) {
    FIsKeyPressHandled = false;
    Key = 0;
    return;
  }
  Inherited::KeyPress(Key);
  if (Key != 0) DoEditKeyPress(Key);
}

void TgxCustomEdit::KeyUp(Word& Key, TShiftState Shift) {
  Inherited::KeyUp(Key, Shift);
  if (Key != 0) DoEditKeyUp(Key, Shift);
}

void TgxCustomEdit::DoEditKeyPress(Char& Key) {
  ValidateKeyPress(Key);
}

bool TgxCustomEdit::IsValidChar(Char AChar) {
  IgxEditDefaultValuesProvider* AProvider = FDataBinding->IDefaultValuesProvider();
  // With a set-text handler assigned, characters pass even when the provider rejects them.
  return AProvider->IsValidChar(AChar) || AProvider->IsOnSetTextAssigned();
}

bool TgxCustomEdit::ValidateKeyDown(Word& Key, TShiftState Shift) {
  // The tests run in order, so DoEditing is asked only when the data is still unmodified and the
  // key could change it. False means that editing was refused.
  return FDataBinding->Modified() || !CanKeyDownModifyEdit(Key, Shift) || DoEditing();
}

bool TgxCustomEdit::ValidateKeyPress(Char& Key) {
  // Codes below 32 skip the character check: Backspace arrives as 8 and goes on to the editing
  // test. A rejected character beeps, while a refusal by DoEditing drops the key silently.
  if (Key >= 32 && !IsValidChar(Key)) {
    Key = 0;
    MessageBeep(0);
  } else if (!FDataBinding->Modified() && CanKeyPressModifyEdit(Key) && !DoEditing()) {
    Key = 0;
  }
  return Key != 0;
}

// The order matters: the clear key and the default button's key are matched before the
// ValidateKeyDown gate and the switch, so whichever keys the properties assign to them win over
// the built-in meaning.
void TgxCustomEdit::DoEditKeyDown(Word& Key, TShiftState Shift) {
  if (Key == 0) return;
  const TShortCut AShortCut = ShortCut(Key, Shift);
  auto AfterKeyDown = [&] {
    if (OnAfterKeyDown) OnAfterKeyDown(this, Key, Shift);
  };
  if (AShortCut != 0 && AShortCut == ActiveProperties()->ClearKey()) {
    LockChangeEvents(true);
    auto AUnlock = Finally([this] { LockChangeEvents(false); });
    const bool APrevUserAction = FIsUserAction;
    FIsUserAction = true;
    {
      // The user-action flag is back to its old value before the post below, while change events
      // stay locked until the branch returns.
      auto ARestore = Finally([&] { FIsUserAction = APrevUserAction; });
      SetInternalEditValue(GetClearValue());
    }
    if (ActiveProperties()->ImmediatePost() && CanPostEditValue()) InternalPostEditValue(false);
    FIsEditValidated = true;
    Key = 0;
    return;
  }
  if (IsDefaultButtonKey(AShortCut)) {
    if (HandleAllocated()) {
      MSG AMsg;
      // The character message for this key press may already be queued. It is removed before the
      // click, or it would be typed into the editor afterwards.
      while (PeekMessageW(&AMsg, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE)) {
      }
    }
    DefaultButtonClick();
    Key = 0;
    return;
  }
  // A refused key is still reported to OnAfterKeyDown before it is cleared, since the handler
  // receives the key's value.
  if (!ValidateKeyDown(Key, Shift)) {
    AfterKeyDown();
    Key = 0;
    return;
  }
  switch (Key) {
  case VK_TAB:
    // Shift+Tab is handled as well as plain Tab; combinations with Ctrl or Alt, and edits that
    // need tabs themselves, are left alone.
    if (Focused() && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl) &&
        !ActiveProperties()->InnerEditNeedsTabs()) {
      DoEditProcessTab(Shift);
      AfterKeyDown();
      // OnAfterKeyDown may have set Key to 0, which cancels the move to the next control.
      if (Key != 0) {
        Key = 0;
        if (TCustomForm* AForm = GetParentForm(this))
          AForm->SelectNext(AForm->ActiveControl(), !Shift.Contains(ssShift), true);
        // If focus ends up on the outer window after the move, it is handed on to the inner edit.
        if (HandleAllocated() && GetFocus() == Handle() && FInnerEdit) FInnerEdit->SafelySetFocus();
      }
    }
    break;
  case VK_RETURN:
    // Enter is consumed even when validation fails, and only a validated value is posted. Without
    // ValidateOnEnter the key stays alive for the caller.
    if (ActiveProperties()->ValidateOnEnter()) {
      Key = 0;
      LockChangeEvents(true);
      auto AUnlock = Finally([this] { LockChangeEvents(false); });
      if (InternalValidateEdit(false) && CanPostEditValue()) InternalPostEditValue(false);
    }
    break;
  case VK_ESCAPE:
    // Escape is consumed only when there is a change since entry to undo; otherwise Key stays set
    // and the caller can still act on it.
    if (FModifiedAfterEnter && IsResetEditClass()) {
      LockChangeEvents(true);
      auto AUnlock = Finally([this] { LockChangeEvents(false); });
      FDataBinding->Reset();
      SetModified(true);
      FIsKeyPressHandled = true;
      Key = 0;
    }
    break;
  default:
    break;
  }
  // VK_PRIOR to VK_DOWN is the run 33 to 40: Page Up, Page Down, End, Home and the four arrows.
  // They are reported and then dropped when the editor does not want navigation keys.
  if (Key >= VK_PRIOR && Key <= VK_DOWN && !WantNavigationKeys()) {
    AfterKeyDown();
    Key = 0;
  }
}

bool TgxCustomEdit::CheckButtonShortCuts(Char AKey) {
  TgxEditButtons* AButtons = ActiveProperties()->Buttons();
  TgxCustomEditViewInfo* AViewInfo = ViewInfo();
  for (std::size_t I = 0; I < AViewInfo->ButtonsInfo.size(); ++I) {
    TgxEditButton* AButton = AButtons->Items(AViewInfo->ButtonsInfo[I]->ButtonIndex);
    if (AButton->Enabled() && IsAccel(AKey, AButton->Caption())) {
      DoButtonClick(static_cast<Integer>(I));
      return true;
    }
  }
  return false;
}

void TgxCustomEdit::CMDialogChar(TMessage& Message) {
  if (CheckButtonShortCuts(static_cast<Char>(Message.WParam)))
    Message.Result = 1;
  else
    InheritedMessage(StaticClass(), Message);
}

// ---------------------------------------------------------------------------------------------------
// Mouse and buttons

Integer TgxCustomEdit::ButtonVisibleIndexAt(const TPoint& P) {
  // Gives a position in the view's list, not in the button collection, or -1 when the point is on
  // no button.
  TgxCustomEditViewInfo* AViewInfo = ViewInfo();
  for (std::size_t I = 0; I < AViewInfo->ButtonsInfo.size(); ++I)
    if (gxRectPtIn(AViewInfo->ButtonsInfo[I]->Bounds, P)) return static_cast<Integer>(I);
  return -1;
}

void TgxCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // ActivateByMouse starts this timer, so a left press while it runs is the second half of a
  // double click. It is stopped first so that a third press does not count again. On a button the
  // press stays an ordinary one.
  if (Button == mbLeft && FDblClickTimer && FDblClickTimer->Enabled()) {
    FDblClickTimer->SetEnabled(false);
    if (ButtonVisibleIndexAt(TPoint(X, Y)) == -1) DblClick();
  }
  Inherited::MouseDown(Button, Shift, X, Y);
  // Checked after the inherited call, because the button's pressed state and the mouse capture are
  // read as that call left them.
  if (Button == mbLeft && IsCaptureMouse()) {
    const Integer AIndex = ButtonVisibleIndexAt(TPoint(X, Y));
    if (AIndex != -1 && ViewInfo()->ButtonsInfo[static_cast<std::size_t>(AIndex)]->Data.State == ebsPressed)
      FCaptureButtonVisibleIndex = AIndex;
  }
}

void TgxCustomEdit::DblClick() {
  const TPoint P = ScreenToClient(Mouse->CursorPos());
  const Integer AIndex = ButtonVisibleIndexAt(P);
  if (AIndex != -1) {
    // Over a button, the second click of a quick pair is replayed as a plain press, so rapid
    // clicking keeps pressing the button rather than raising a double click.
    SendMessageW(Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(static_cast<WORD>(P.X), static_cast<WORD>(P.Y)));
    Click();
  } else {
    Inherited::DblClick();
  }
}

void TgxCustomEdit::Click() {
  if (IsDestroying() || FClickLockCount > 0) return;
  if (IsLoading() && !IsClickEnabledDuringLoading()) return;
  Inherited::Click();
}

void TgxCustomEdit::DoClick() {
  SetModifiedAfterEnter(true);
  Click();
}

bool TgxCustomEdit::CanFocusOnClick() {
  return Inherited::CanFocusOnClick() && FNeedFocusOnClick;
}

bool TgxCustomEdit::HandleMouseWheel(TShiftState Shift) {
  // An in-place editor takes the wheel only if its properties ask for it or Ctrl is held; a
  // standalone one takes it regardless.
  return !IsInplace() || ActiveProperties()->UseMouseWheel() || Shift.Contains(ssCtrl);
}

// Clicks the first default button found in the view's list and does nothing if there is none.
// Enabled is not tested here; the key path has already done that through IsDefaultButtonKey.
void TgxCustomEdit::DefaultButtonClick() {
  TgxCustomEditViewInfo* AViewInfo = ViewInfo();
  TgxEditButtons* AButtons = ActiveProperties()->Buttons();
  for (std::size_t I = 0; I < AViewInfo->ButtonsInfo.size(); ++I)
    if (AButtons->Items(AViewInfo->ButtonsInfo[I]->ButtonIndex)->Default()) {
      DoButtonClick(static_cast<Integer>(I));
      return;
    }
}

void TgxCustomEdit::DoProcessEventsOnViewInfoChanging() {
  TgxCustomEditViewInfo* AViewInfo = ViewInfo();
  if (!AViewInfo->GetHasButtonsStateChanges()) return;
  const Integer APrevPressed = AViewInfo->LastPressedButton;
  const Integer APressed = AViewInfo->PressedButton;
  // Compares the previous pressed button with the current one. Going from 1 to -1 is a release of
  // button 1, and it becomes a click only if the cursor is still over that button.
  if (APrevPressed != -1 && APrevPressed != APressed) {
    DoButtonUp(APrevPressed);
    const TPoint P = ScreenToClient(Mouse->CursorPos());
    // The index is checked against the list again after DoButtonUp, which could have led to a
    // rebuild with fewer buttons.
    if (APrevPressed < static_cast<Integer>(AViewInfo->ButtonsInfo.size()) &&
        gxRectPtIn(AViewInfo->ButtonsInfo[static_cast<std::size_t>(APrevPressed)]->VisibleBounds, P))
      DoButtonClick(APrevPressed);
  }
  // A press is reported only when no button was down before, so at most one of the two blocks runs
  // per call.
  if (APressed != -1 && APrevPressed == -1) {
    kxFader()->Remove(AViewInfo->ButtonsInfo[static_cast<std::size_t>(APressed)]->FadingHelper, false);
    DoButtonDown(APressed);
  }
}

// ---------------------------------------------------------------------------------------------------
// Focus

void TgxCustomEdit::DoEnter() {
  if (IsDestroying()) return;
  if (SpellCheckerHook) SpellCheckerHook(this, 0);
  DoShowEdit();
  ShortRefreshContainer(false);
}

void TgxCustomEdit::DoShowEdit() {
  // Refreshing the content on entry must not count as an edit, so the modified state is saved here
  // and put back when the inner block ends.
  SaveModified();
  {
    auto ARestore = Finally([this] { RestoreModified(); });
    // While a validation error is being processed, the inherited enter handling is not run again.
    if (!FValidateErrorProcessing) {
      Inherited::DoEnter();
      if (UpdateContentOnFocusChanging()) FDataBinding->UpdateDisplayValue();
    }
    // Remembers the value at entry for editors that support reset.
    if (ActiveProperties()->IsResetEditClass()) SetPrevEditValue(EditValue());
    if (UpdateContentOnFocusChanging()) SynchronizeDisplayValue();
  }
  // Cleared after the restore, so that a restored state cannot bring the flag back.
  FModifiedAfterEnter = false;
}

void TgxCustomEdit::DoExit() {
  const bool APrevUserAction = FIsUserAction;
  FIsUserAction = false;
  auto ARestore = Finally([&] { FIsUserAction = APrevUserAction; });
  if (SpellCheckerHook) SpellCheckerHook(this, 1);
  DoHideEdit(true);
}

void TgxCustomEdit::DoHideEdit(bool AExit) {
  // Returning early during validation error processing keeps a focus change from starting a second
  // validation.
  if (IsDestroying() || FValidateErrorProcessing) return;
  FIsHiding = true;
  SaveModified();
  auto ADone = Finally([this] {
    RestoreModified();
    FIsHiding = false;
  });
  {
    // The inner block ends the lock before the display is refreshed and the inherited exit runs.
    // An in-place editor is validated here but not posted.
    LockChangeEvents(true);
    auto AUnlock = Finally([this] { LockChangeEvents(false); });
    InternalValidateEdit(false);
    if (!IsInplace() && CanPostEditValue()) InternalPostEditValue(false);
  }
  if (UpdateContentOnFocusChanging()) FDataBinding->UpdateDisplayValue();
  UpdateDrawValue();
  ShortRefreshContainer(false);
  if (AExit) Inherited::DoExit();
  FModifiedAfterEnter = false;
  // RestoreModified runs only when the method ends, so the flag is cleared in the saved entry too;
  // otherwise the old value could return.
  if (!FPrevModifiedList.empty()) FPrevModifiedList.back().ModifiedAfterEnter = false;
}

void TgxCustomEdit::FocusChanged() {
  if (IsDestroying() || FValidateErrorProcessing) return;
  // Focus counts only while the application is active. Comparing with FFocused drops repeated
  // notifications, so the steps below run on real changes.
  const bool AFocused = Focused() && Application->Active();
  if (AFocused == FFocused) return;
  FFocused = AFocused;
  Inherited::FocusChanged();
  DoFocusChanged();
}

void TgxCustomEdit::DoFocusChanged() {
  UpdateDrawValue();
  TCustomForm* AForm = GetParentForm(this);
  // A modal form that has been hidden with a result other than none or cancel still gets its
  // pending input validated; cancelling skips this.
  if (AForm && AForm->FormState().Contains(fsModal) && !AForm->Visible() && AForm->ModalResult() != mrNone &&
      AForm->ModalResult() != mrCancel)
    InternalValidateEdit(false);
}

bool TgxCustomEdit::IsActiveControl() {
  if (Focused()) return true;
  TCustomForm* AForm = GetParentForm(this);
  if (!AForm) return false;
  TWinControl* AActive = AForm->ActiveControl();
  return AActive == this || (AActive && AActive == InnerControl());
}

void TgxCustomEdit::CreateHandle() {
  Inherited::CreateHandle();
  // A newly created window may hold the focus itself, so it is passed on to the inner edit.
  if (Focused() && FInnerEdit) FInnerEdit->SafelySetFocus();
}

void TgxCustomEdit::GetTabOrderList(TList* List) {
  Inherited::GetTabOrderList(List);
  // The in-place editor stands in for its parent in the tab order, so the parent is taken out of
  // the list.
  if (IsInplace() && Visible() && Parent()) List->Remove(Parent());
}

void TgxCustomEdit::DoSetFocusWhenActivate() {
  SetFocus();
  if (ActiveProperties()->AutoSelect()) SelectAll();
}

void IgxCustomInnerEdit::SafelySetFocus() {
  TWinControl* AControl = GetControl();
  if (AControl && AControl->CanFocus()) AControl->SetFocus();
}

// ---------------------------------------------------------------------------------------------------
// Clipboard, context menu, hints

void TgxCustomEdit::HandlePasteMessage() {
  // The guards unwind in reverse order: the user-action flag is restored first, then change events
  // are unlocked.
  LockChangeEvents(true);
  auto AUnlock = Finally([this] { LockChangeEvents(false); });
  const bool APrevUserAction = FIsUserAction;
  FIsUserAction = true;
  auto ARestore = Finally([&] { FIsUserAction = APrevUserAction; });
  PasteFromClipboard();
}

void TgxCustomEdit::WMCut(TMessage& Message) {
  Message.Result = 0;
  // An inner edit that processes clipboard messages itself is left to do so; acting here as well
  // would handle the command twice.
  if (FInnerEdit && FInnerEdit->CanProcessClipboardMessages()) return;
  // Cut falls back to a plain copy when the editor is read-only, has no data available or is not
  // in a user action.
  if (FIsUserAction && !RealReadOnly() && FDataBinding->IsDataAvailable())
    CutToClipboard();
  else
    CopyToClipboard();
}

void TgxCustomEdit::WMCopy(TMessage& Message) {
  Message.Result = 0;
  if (FInnerEdit && FInnerEdit->CanProcessClipboardMessages()) return;
  CopyToClipboard();
}

void TgxCustomEdit::WMPaste(TMessage& Message) {
  Message.Result = 0;
  if (FInnerEdit && FInnerEdit->CanProcessClipboardMessages()) return;
  if (!RealReadOnly() && FDataBinding->IsDataAvailable()) HandlePasteMessage();
}

void TgxCustomEdit::WMClear(TMessage& Message) {
  Message.Result = 0;
  if (FInnerEdit && FInnerEdit->CanProcessClipboardMessages()) return;
  DoEditing();
}

void TgxCustomEdit::WMContextMenu(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
}

void TgxCustomEdit::CMEnter(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  // The inner edit becomes writable on entry only if both the data binding and the properties
  // allow changes.
  if (FInnerEdit && FDataBinding->CanModify() && !ActiveProperties()->ReadOnly())
    FInnerEdit->SetReadOnly(false);
}

void TgxCustomEdit::CMShowingChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (Showing()) SetSize();
}

String TgxCustomEdit::GetHintText(Integer APart) {
  String Result = ViewInfo()->GetHintText(APart);
  // The hint of the part under the cursor wins; the control's own hint is a fallback and needs
  // ShowHint.
  if (Result.empty() && ShowHint()) Result = Hint();
  return Result;
}

String TgxCustomEdit::GetStatusHint(const TPoint& P) {
  const Integer APart = ViewInfo()->GetPart(P);
  if (APart == -3) return GetHint();
  return GetHintText(APart);
}

void TgxCustomEdit::CMHintShow(TMessage& Message) {
  auto* AInfo = reinterpret_cast<THintInfo*>(Message.LParam);
  const Integer APart = ViewInfo()->GetPart(AInfo->CursorPos);
  if (APart == -3) {
    Message.Result = 1;
    return;
  }
  AInfo->HintStr = GetShortHint(GetHintText(APart));
  // Limiting the rectangle to this part lets a neighbouring part, such as the next button, show
  // its own hint. A result of 1 suppresses the hint window, which is also the outcome for empty
  // text.
  AInfo->CursorRect = ViewInfo()->GetPartRect(APart);
  Message.Result = AInfo->HintStr.empty() ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------------
// In-place activation

void TgxCustomEdit::DoClearEditData(TgxCustomEditData* AEditData) {
  // Only the data object currently attached is initialized again, so Activate must assign
  // FEditData before calling this.
  if (AEditData == FEditData && AEditData->Cleared()) {
    InitializeEditData();
    AEditData->FCleared = false;
  }
}

void TgxCustomEdit::Activate(TgxCustomEditData*& AEditData, bool ANeedSetFocus) {
  // The data object is created on first use and handed back through the reference, so the caller
  // can pass the same one next time. It stays null if there is no data class.
  if (!AEditData && GetEditDataClass()) AEditData = NewOf<TgxCustomEditData>(GetEditDataClass(), this);
  FEditData = AEditData;
  if (FEditData && FEditData->Cleared()) DoClearEditData(FEditData);
  // Shown before the focus step, since CanFocus fails for a hidden control. The modified flag is
  // cleared after the display is synchronized, so loading the value does not count as an edit.
  SetVisible(true);
  SynchronizeDisplayValue();
  SetModified(false);
  InplaceParams.MultiRowParent = true;
  if (HandleAllocated() && CanFocus() && ANeedSetFocus) DoSetFocusWhenActivate();
}

void TgxCustomEdit::ActivateByKey(Char Key, TgxCustomEditData*& AEditData) {
  // The inner edit's own painting is held back during activation and released before the key is
  // sent, so the character goes to a normally working control.
  LockInnerEditRepainting();
  {
    auto AUnlock = Finally([this] { UnlockInnerEditRepainting(); });
    Activate(AEditData);
  }
  if (SendActivationKey(Key)) {
    // A flag left over from an earlier Escape would make KeyPress swallow this character.
    FIsKeyPressHandled = false;
    if (HandleAllocated()) SendMessageW(Handle(), WM_CHAR, Key, 0);
  }
}

void TgxCustomEdit::ActivateByMouse(TShiftState Shift, Integer X, Integer Y, TgxCustomEditData*& AEditData) {
  Activate(AEditData, FNeedFocusOnClick);
  TPoint P(X, Y);
  // The coordinates arrive relative to the parent. For a borderless editor at (100, 20), a click
  // at (105, 25) becomes (5, 5).
  if (Parent()) P = ScreenToClient(Parent()->ClientToScreen(P));
  if (Shift.Contains(ssLeft)) {
    SendMouseEvent(this, WM_MOUSEMOVE, TShiftState(), P);
    SendMouseEvent(this, kMouseDownMessages[0], Shift, P);
    // If the physical button is already up, no release message will follow the press sent above,
    // so the capture is dropped here.
    if (GetCapture() == Handle() && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0) ReleaseCapture();
  } else {
    SendMouseEvent(this, WM_LBUTTONUP, Shift, P);
  }
  if (!FDblClickTimer) {
    // Made for the first activation by the mouse: an editor on a form never needs it.
    FDblClickTimer = New<TgxTimer>(nullptr);
    FDblClickTimer->SetEnabled(false);
    FDblClickTimer->SetInterval(GetDoubleClickTime());
    FDblClickTimer->SetOnTimer([this](TObject* Sender) { DblClickTimerHandler(Sender); });
  }
  // Started after the press sent above, so that press is not itself taken for the second click.
  FDblClickTimer->SetEnabled(true);
}

void TgxCustomEdit::DblClickTimerHandler(TObject*) {
  // One tick ends the double-click period; the timer runs again only after the next activation by
  // mouse.
  FDblClickTimer->SetEnabled(false);
}

bool TgxCustomEdit::Deactivate() {
  if (FDblClickTimer) FDblClickTimer->SetEnabled(false);
  FIsUserAction = false;
  bool Result = false;
  // Result is still false if validation throws, so the display is synchronized only after a
  // successful validation. A false return tells the caller that the value was not accepted.
  auto ASynchronize = Finally([&] {
    if (Result) {
      SynchronizeDisplayValue();
      FIsEditValidated = true;
    }
  });
  Result = InternalValidateEdit(false);
  return Result;
}

bool TgxCustomEdit::IsChildWindow(HWND AWnd) {
  return HandleAllocated() && (AWnd == Handle() || IsChild(Handle(), AWnd));
}

void TgxCustomEdit::LockInnerEditRepainting() {
  if (!FInnerEdit) return;
  TWinControl* AControl = FInnerEdit->GetControl();
  // The real window procedure is kept for UnlockInnerEditRepainting. Calls must not be nested: a
  // second lock would save the replacement as if it were the original.
  FWindowProcObject = AControl->WindowProc();
  AControl->SetWindowProc([this](TMessage& Message) { LockedInnerEditWindowProc(Message); });
}

void TgxCustomEdit::UnlockInnerEditRepainting() {
  // A null saved procedure means that no lock is active, so an extra unlock does nothing.
  if (!FInnerEdit || !FWindowProcObject) return;
  FInnerEdit->GetControl()->SetWindowProc(FWindowProcObject);
  FWindowProcObject = nullptr;
}

void TgxCustomEdit::LockedInnerEditWindowProc(TMessage& Message) {
  TWinControl* AControl = FInnerEdit->GetControl();
  // Messages go straight to the Windows default handling, so the control's own code, painting
  // included, does not run while locked.
  Message.Result = DefWindowProcW(AControl->Handle(), Message.Msg, Message.WParam, Message.LParam);
}

void TgxCustomEdit::SpellCheckerSetIsBarControl(bool Value) {
  FIsBarControl = Value;
}
