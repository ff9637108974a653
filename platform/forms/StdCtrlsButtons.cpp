// Push buttons, check boxes and radio buttons.
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrlsButton.h"
#include "platform/forms/StdCtrlsCheckBox.h"
#include "platform/forms/StdCtrlsRadioButton.h"
#include "platform/window/StdWindowClasses.h"

// --- TButtonControl --------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TButtonControl)
KX_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic)
KX_MESSAGE(CN_CTLCOLORBTN, CNCtlColorStatic)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_END_MESSAGE_MAP(TButtonControl)

void TButtonControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle.Include(csParentBackground);
}

void TButtonControl::CreateParams(TCreateParams& Params) {
  // The window classes are registered before CreateSubClass builds on the button class.
  KxRegisterStdWindowClasses();
  Inherited::CreateParams(Params);
  CreateSubClass(Params, WC_BUTTON);
  if (FWordWrap) Params.Style |= BS_MULTILINE;
}

void TButtonControl::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  // The multi-line style is set in CreateParams, so a new value needs a new window.
  RecreateWnd();
}

void TButtonControl::CNCtlColorStatic(TMessage& Message) {
  // The parent's colour behind the mark and the text.
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Font()->Color())));
  // The text's background colour and the brush handed back are the same colour, so no box shows
  // around the text.
  SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(Brush()->Color())));
  Message.Result = reinterpret_cast<LRESULT>(Brush()->Handle());
}

void TButtonControl::WMEraseBkgnd(TMessage& Message) {
  // A non-zero result says that the background is done, so it is not erased before the button
  // paints itself, which would flicker.
  Message.Result = 1;
}

// --- TButton ---------------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TButton)
KX_MESSAGE(CN_COMMAND, CNCommand)
KX_MESSAGE(CM_DIALOGKEY, CMDialogKey)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged)
KX_END_MESSAGE_MAP(TButton)

void TButton::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // This replaces the set, so the csParentBackground added by the base class is gone again for
  // push buttons. Clicks come from BN_CLICKED in CNCommand.
  FControlStyle = {csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // On a form, a default button made for the first time starts out plain, as FActive is still
  // false, and CreateWnd then settles it. Without a form, FDefault alone decides.
  Params.Style |= ButtonType(FDefault && (FActive || !GetParentForm(this)));
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TButton::CreateWnd() {
  Inherited::CreateWnd();
  // FDefault says what the button is meant to be, FActive whether it is the default right now. A
  // new window starts with the two equal, until a focus change says otherwise.
  FActive = FDefault;
  SetButtonStyle(FActive);
  // The note can be sent only once the window exists, and only a command link has one.
  // SetCommandLinkHint relies on this when it is called earlier.
  if (FStyle == bsCommandLink && !FCommandLinkHint.empty())
    SendMessageW(Handle(), BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(FCommandLinkHint.c_str()));
}

DWORD TButton::ButtonType(bool ADefault) const {
  switch (FStyle) {
  case bsCommandLink:
    return ADefault ? BS_DEFCOMMANDLINK : BS_COMMANDLINK;
  case bsSplitButton:
    return ADefault ? BS_DEFSPLITBUTTON : BS_SPLITBUTTON;
  default:
    return ADefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  }
}

void TButton::SetStyle(TButtonStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  // CreateParams chooses the type from FStyle, and CreateWnd sends the note again to the new
  // window.
  RecreateWnd();
}

void TButton::SetCommandLinkHint(const String& Value) {
  if (FCommandLinkHint == Value) return;
  FCommandLinkHint = Value;
  if (HandleAllocated() && FStyle == bsCommandLink)
    SendMessageW(Handle(), BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(FCommandLinkHint.c_str()));
}

void TButton::SetButtonStyle(bool ADefault) {
  if (!HandleAllocated()) return;
  DWORD style = ButtonType(ADefault);
  // The style is sent only when the type bits differ, so a focus change that alters nothing causes
  // no repaint. The last argument asks for a redraw.
  if ((GetWindowLongPtrW(Handle(), GWL_STYLE) & BS_TYPEMASK) != style)
    SendMessageW(Handle(), BM_SETSTYLE, style, 1);
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  if (HandleAllocated()) {
    TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->ActiveControl() : nullptr;
    // When another push button has the focus, that one acts as the default, so this one becomes
    // active only when it has the focus itself or no push button has.
    FActive = Value && (!focused || !dynamic_cast<TButton*>(focused) || focused == this);
    SetButtonStyle(FActive);
  }
}

void TButton::Click() {
  TCustomForm* form = GetParentForm(this);
  // The result is set before the inherited click, so code run by that click finds it in place and
  // can still change it, for instance to keep a dialog open.
  if (form) form->SetModalResult(FModalResult);
  Inherited::Click();
}

void TButton::CNCommand(TMessage& Message) {
  if (HIWORD(Message.WParam) == BN_CLICKED) Click();
}

void TButton::CMDialogKey(TMessage& Message) {
  Word key = Message.CharCode();
  // Enter goes by FActive, not FDefault, so a focused button takes it ahead of the form's default
  // one. Escape goes by FCancel wherever the focus is. With Alt held neither counts.
  if (((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) &&
      !(KeyDataToShiftState(Message.KeyData()).Contains(ssAlt)) && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  // A key that is not for this button goes on to the inherited handling.
  InheritedMessage(TButton::StaticClass(), Message);
}

void TButton::CMDialogChar(TMessage& Message) {
  // The accelerator clicks the button without moving the focus to it, unlike in a check box or
  // radio button.
  if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  InheritedMessage(TButton::StaticClass(), Message);
}

void TButton::CMFocusChanged(TMessage& Message) {
  auto* focused = reinterpret_cast<TWinControl*>(Message.LParam);
  // With OK as default, focus on Cancel makes Cancel active and OK plain; focus on an edit then
  // makes OK active again and Cancel plain. No focused control at all counts as no button, as the
  // cast of null gives null.
  if (dynamic_cast<TButton*>(focused))
    FActive = focused == this;
  else
    FActive = FDefault;
  SetButtonStyle(FActive);
  InheritedMessage(TButton::StaticClass(), Message);
}

// --- TCustomCheckBox -------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TCustomCheckBox)
KX_MESSAGE(CN_COMMAND, CNCommand)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_END_MESSAGE_MAP(TCustomCheckBox)

void TCustomCheckBox::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csSetCaption, csDoubleClicks, csParentBackground};
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
  // The alignment places the text: at the right of the mark here, while taLeftJustify puts it at
  // the left by BS_LEFTTEXT.
  FAlignment = taRightJustify;
}

void TCustomCheckBox::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // This is the style that does not change its own mark on a click, so Toggle decides the next
  // state. It has three states even when AllowGrayed is off, so code can still show the grayed
  // one.
  Params.Style |= BS_3STATE;
  if (FAlignment == taLeftJustify) Params.Style |= BS_LEFTTEXT;
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomCheckBox::CreateWnd() {
  Inherited::CreateWnd();
  // The state is sent as its number, so TCheckBoxState must keep the values BM_SETCHECK uses: 0
  // unchecked, 1 checked, 2 grayed.
  SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(FState), 0);
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
  // Setting the same state again must not raise another click.
  if (FState == Value) return;
  FState = Value;
  // The field and the window are both up to date before Click, so a handler sees the new state.
  // Click also runs when code sets the state, unless clicks are disabled.
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(FState), 0);
  if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetChecked(bool Value) {
  SetState(Value ? cbChecked : cbUnchecked);
}

void TCustomCheckBox::SetAlignment(TLeftRight Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  RecreateWnd();
}

void TCustomCheckBox::Toggle() {
  // With AllowGrayed the order is unchecked, grayed, checked, unchecked; without it, unchecked and
  // checked alternate. A grayed box goes to checked even when graying is not allowed.
  switch (FState) {
  case cbUnchecked:
    SetState(FAllowGrayed ? cbGrayed : cbChecked);
    break;
  case cbChecked:
    SetState(cbUnchecked);
    break;
  case cbGrayed:
    SetState(cbChecked);
    break;
  }
}

void TCustomCheckBox::CNCommand(TMessage& Message) {
  if (HIWORD(Message.WParam) == BN_CLICKED) Toggle();
}

void TCustomCheckBox::CMDialogChar(TMessage& Message) {
  if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
    SetFocus();
    // The focus may not have arrived, for instance when leaving another control moved it
    // elsewhere; the state then stays as it is, though the key still counts as used.
    if (Focused()) Toggle();
    Message.Result = 1;
    return;
  }
  InheritedMessage(TCustomCheckBox::StaticClass(), Message);
}

// --- TRadioButton ----------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TRadioButton)
KX_MESSAGE(CN_COMMAND, CNCommand)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_END_MESSAGE_MAP(TRadioButton)

void TRadioButton::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FControlStyle = {csSetCaption, csDoubleClicks, csParentBackground};
  SetBounds(0, 0, 113, 17);
  // No tab stop is set here: SetChecked gives it to the checked button, so Tab reaches a group at
  // its chosen one.
  FAlignment = taRightJustify;
}

void TRadioButton::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // The window does not check itself on a click; SetChecked sends the mark.
  Params.Style |= BS_RADIOBUTTON;
  if (FAlignment == taLeftJustify) Params.Style |= BS_LEFTTEXT;
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TRadioButton::CreateWnd() {
  Inherited::CreateWnd();
  // The new window starts unchecked, so the stored state is sent to it.
  SendMessageW(Handle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::SetChecked(bool Value) {
  // This also ends the mutual calls: a sibling that is already unchecked returns here at once.
  if (FChecked == Value) return;
  FChecked = Value;
  SetTabStop(Value);
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
  // A button being unchecked stops here, so it neither touches its siblings nor raises a click.
  if (!Value) return;
  // The group is the radio buttons with the same parent; two groups on one form need a parent
  // each.
  if (TWinControl* parent = Parent())
    for (Integer i = 0; i < parent->ControlCount(); ++i)
      if (auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i)); sibling && sibling != this)
        sibling->SetChecked(false);
  // Click comes last, when the siblings are already unchecked, so a handler sees the group in its
  // final state.
  if (!ClicksDisabled()) Click();
}

void TRadioButton::SetAlignment(TLeftRight Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  RecreateWnd();
}

void TRadioButton::CNCommand(TMessage& Message) {
  // A click on a button already checked changes nothing and raises no Click, because SetChecked
  // returns early.
  if (HIWORD(Message.WParam) == BN_CLICKED) SetChecked(true);
  if (HIWORD(Message.WParam) == BN_DOUBLECLICKED) DblClick();
}

void TRadioButton::CMDialogChar(TMessage& Message) {
  if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
    SetFocus();
    // The focus is not tested first as in the check box: the accelerator checks the button even if
    // the focus went elsewhere.
    SetChecked(true);
    Message.Result = 1;
    return;
  }
  InheritedMessage(TRadioButton::StaticClass(), Message);
}
