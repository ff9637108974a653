// TWinControl: keys (events, reflected key messages and dialog keys), focus and tab order.
#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Owned.h"

// --- keys ------------------------------------------------------------------------------------------

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  // A handler that sets Key to 0 uses the key up: DoKeyEvent reads the value back after this call.
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

// Returns true once the key is used up. A parent form with KeyPreview on goes first, through
// Preview, which is the same DoKeyDown or DoKeyUp run on the form; then Handler runs for this
// control. The test against this keeps a form from previewing its own key endlessly.
bool TWinControl::DoKeyEvent(TMessage& Message, bool (TWinControl::*Preview)(TMessage&),
                             void (TWinControl::*Handler)(Word&, TShiftState)) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != static_cast<TWinControl*>(this) && form->KeyPreview() &&
      (static_cast<TWinControl*>(form)->*Preview)(Message))
    return true;
  // With csNoStdEvents the control raises no key event, so the result is false and the caller
  // hands the key to DefaultHandler, unless the form took it above.
  if (!FControlStyle.Contains(csNoStdEvents)) {
    Word key = Message.CharCode();
    (this->*Handler)(key, KeyDataToShiftState(Message.KeyData()));
    // Written back before the test for 0, so that a key the handler exchanged for another is what
    // DefaultHandler gets. When the form previews, its change reaches the control the same way, as
    // both work on one message.
    Message.SetCharCode(key);
    if (key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyDown(TMessage& Message) {
  return DoKeyEvent(Message, &TWinControl::DoKeyDown, &TWinControl::KeyDown);
}

bool TWinControl::DoKeyUp(TMessage& Message) {
  return DoKeyEvent(Message, &TWinControl::DoKeyUp, &TWinControl::KeyUp);
}

// Takes the same path as DoKeyEvent, but KeyPress gets a character and no shift state, so it does
// not fit that method's Handler parameter.
bool TWinControl::DoKeyPress(TMessage& Message) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != static_cast<TWinControl*>(this) && form->KeyPreview() &&
      static_cast<TWinControl*>(form)->DoKeyPress(Message))
    return true;
  if (!FControlStyle.Contains(csNoStdEvents)) {
    Char ch = static_cast<Char>(Message.CharCode());
    KeyPress(ch);
    Message.SetCharCode(ch);
    if (ch == 0) return true;
  }
  return false;
}

void TWinControl::WMKeyDown(TMessage& Message) {
  // False means that neither the form nor the control set the key to 0, so the window's default
  // handling still has to see it.
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TMessage& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyUp(TMessage& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
  if (!DoKeyPress(Message)) DefaultHandler(Message);
}

bool TWinControl::IsMenuKey(TMessage& Message) {
  if (ComponentState().Contains(csDesigning)) return false;
  TCustomForm* form = GetParentForm(this);
  return form && form->IsShortCut(Message);
}

// A key before it is translated: the form's short cuts come first; then the control's children and its
// form get the chance to take it as a dialog key (Tab, arrows, Enter, Escape) unless the control wants
// it.
void TWinControl::CNKeyDown(TMessage& Message) {
  // Set first, so that each early return below reports the key as taken. Only a key that reaches
  // the last line goes on with Result 0.
  Message.Result = 1;
  if (IsMenuKey(Message)) return;
  if (!ComponentState().Contains(csDesigning)) {
    // Sent for every key outside design mode, with this control as the sender in LParam. A nonzero
    // answer ends the handling here.
    if (Perform(CM_CHILDKEY, Message.CharCode(), reinterpret_cast<LPARAM>(this)) != 0) return;
    // The mask stays 0 for ordinary keys, which therefore skip the dialog step.
    LRESULT mask = 0;
    switch (Message.CharCode()) {
    case VK_TAB:
      mask = DLGC_WANTTAB;
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      mask = DLGC_WANTARROWS;
      break;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_CANCEL:
      mask = DLGC_WANTALLKEYS;
      break;
    default:
      break;
    }
    // The form gets the key only if the control claims it in neither way. A control that answers
    // WM_GETDLGCODE with DLGC_WANTARROWS alone keeps the arrows, for example, while Tab still goes
    // to the form as CM_DIALOGKEY.
    if (mask != 0 && Perform(CM_WANTSPECIALKEY, Message.CharCode(), Message.LParam) == 0 &&
        (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0) {
      TCustomForm* form = GetParentForm(this);
      if (form && form->Perform(CM_DIALOGKEY, Message.CharCode(), Message.LParam) != 0) return;
    }
  }
  Message.Result = 0;
}

void TWinControl::CNKeyUp(TMessage& Message) {
  Message.Result = 0;
}

void TWinControl::CNChar(TMessage& Message) {
  Message.Result = 1;
  // A control that answers DLGC_WANTCHARS keeps its characters; otherwise the form may take one as
  // a dialog character before it is typed.
  if (!ComponentState().Contains(csDesigning) && (Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
    TCustomForm* form = GetParentForm(this);
    if (form && form->Perform(CM_DIALOGCHAR, Message.CharCode(), Message.LParam) != 0) return;
  }
  Message.Result = 0;
}

void TWinControl::CNSysKeyDown(TMessage& Message) {
  Message.Result = IsMenuKey(Message) ? 1 : 0;
}

void TWinControl::CNSysChar(TMessage& Message) {
  Message.Result = 0;
  // Alt+Space opens the window menu in Windows, so it is left with Result 0 and not offered to the
  // form.
  if (Message.CharCode() != VK_SPACE)
    if (TCustomForm* form = GetParentForm(this))
      Message.Result = form->Perform(CM_DIALOGCHAR, Message.CharCode(), Message.LParam);
}

void TWinControl::CMDialogKey(TMessage& Message) {
  Broadcast(Message);
}

void TWinControl::CMDialogChar(TMessage& Message) {
  Broadcast(Message);
}

// --- focus and tab order ---------------------------------------------------------------------------

bool TWinControl::CanFocus() {
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  // Walks up from this control to the form; one hidden or disabled link is enough to refuse. The
  // form itself is not tested, and a chain that ends in null before the form refuses as well.
  for (TWinControl* c = this; c != form; c = c->FParent) {
    if (!c || !(c->Visible() && c->Enabled())) return false;
  }
  return true;
}

bool TWinControl::Focused() {
  // FHandle is tested first because GetFocus returns null when no window of the thread has the
  // focus, and that would equal a null handle.
  return FHandle && GetFocus() == FHandle;
}

void TWinControl::SetFocus() {
  if (TCustomForm* form = GetParentForm(this))
    form->FocusControl(this);
  else if (ParentWindow())
    ::SetFocus(Handle());
  else
    throw EInvalidOperation(u"Control '" + Name() + u"' has no parent window");
}

void TWinControl::WMSetFocus(TMessage& Message) {
  DefaultHandler(Message);
}

void TWinControl::WMKillFocus(TMessage& Message) {
  DefaultHandler(Message);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::CMEnter(TMessage&) {
  DoEnter();
}

void TWinControl::CMExit(TMessage&) {
  DoExit();
}

void TWinControl::RemoveFocus(bool Removing) {
  if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, Removing);
}

// The order is not stored but found as the index in the parent's FTabList, so moving one control
// renumbers its siblings. It is -1 without a parent or when the control is not in the list.
Integer TWinControl::TabOrder() const {
  if (!FParent) return -1;
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

void TWinControl::SetTabOrder(Integer Value) {
  // Read before its later siblings exist, the order is placed again when the parent has them all.
  if (ComponentState().Contains(csReading)) FReadTabOrder = Value;
  Integer cur = TabOrder();
  if (cur < 0) return;
  auto& list = FParent->FTabList;
  Integer count = static_cast<Integer>(list.size());
  // The control is in the list, so count is at least 1 and the bounds are valid. With 3 siblings a
  // Value of 7 becomes 2.
  Value = std::clamp(Value, 0, count - 1);
  if (Value == cur) return;
  // Value is the index after the move, so the control is taken out first: moving A to 2 in A, B, C
  // gives B, C and then B, C, A.
  list.erase(list.begin() + cur);
  list.insert(list.begin() + Value, this);
}

void TWinControl::ReadState(TReader* Reader) {
  Inherited::ReadState(Reader);
  // Placed lowest first, each child lands where the stream put it whatever the order of reading.
  std::vector<TWinControl*> read;
  // Collected in a separate vector because SetTabOrder erases from and inserts into FTabList,
  // which would break a loop over it. A negative FReadTabOrder marks a child with nothing to
  // place.
  for (TWinControl* c : FTabList)
    if (c->FReadTabOrder >= 0) read.push_back(c);
  // With A, B, C read as 2, 0, 1, B goes to 0 (B, A, C), then C to 1 (B, C, A), and A already
  // stands at 2.
  std::stable_sort(read.begin(), read.end(),
                   [](TWinControl* A, TWinControl* B) { return A->FReadTabOrder < B->FReadTabOrder; });
  for (TWinControl* c : read) {
    c->SetTabOrder(c->FReadTabOrder);
    // Cleared after the call, since SetTabOrder stores the value again while the child is in
    // csReading.
    c->FReadTabOrder = -1;
  }
}

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  // Without a window only the field changes; the message below is sent either way.
  if (FHandle) {
    LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
    SetWindowLongPtrW(FHandle, GWL_STYLE,
                      Value ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP)));
  }
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

// Depth first: a child is followed by all its descendants before its next sibling, so panel P with
// P1 and P2 beside Q gives P, P1, P2, Q.
void TWinControl::GetTabOrderList(TList* List) {
  for (TWinControl* c : FTabList) {
    List->Add(c);
    c->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) {
  TWinControl* result = nullptr;
  {
    TOwned<TList> list = MakeOwned<TList>();
    GetTabOrderList(list.get());
    Integer count = list->Count();
    if (count > 0) {
      Integer start = list->IndexOf(CurControl);
      // A null or unknown CurControl starts one step before the wanted end, so the first step
      // wraps to index 0 going forward, or to count - 1 going back.
      if (start == -1) start = GoForward ? count - 1 : 0;
      Integer i = start;
      // Wraps round at the ends and tests the starting entry last, so CurControl itself can be the
      // result when nothing else qualifies. Null means that no entry did.
      do {
        if (GoForward) {
          if (++i == count) i = 0;
        } else {
          if (i == 0) i = count;
          --i;
        }
        auto* c = static_cast<TWinControl*>(list->Items(i));
        if (c->CanFocus() && (!CheckTabStop || c->TabStop()) && (!CheckParent || c->FParent == this))
          result = c;
      } while (!result && i != start);
    }
  }
  return result;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // CheckParent is the opposite of CheckTabStop: a search by tab stops covers all levels below,
  // while one that ignores them stays among the direct children.
  if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
    next->SetFocus();
}

// The first control inside that Tab stops at, else the first inside that takes the focus at all, gets it
// (also when the control itself or another one inside has it).
void TWinControl::SelectFirst() {
  TCustomForm* form = GetParentForm(this);
  if (!form) return;
  TWinControl* c = FindNextControl(nullptr, true, true, false);
  if (!c) c = FindNextControl(nullptr, true, false, false);
  if (c) c->SetFocus();
}
