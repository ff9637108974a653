// TControl: mouse input: clicks, double clicks, moves, the wheel, capture and the popup menu.
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"

// --- mouse -----------------------------------------------------------------------------------------

void TControl::SendCancelMode(TControl* Sender) {
  // Starts with the control itself, so a form finds itself. Without a form above, nothing happens.
  for (TControl* c = this; c; c = c->FParent)
    if (auto* form = dynamic_cast<TCustomForm*>(c)) {
      form->SendCancelMode(Sender);
      return;
    }
}

void TControl::Click() {
  // A handler takes precedence: the action runs only where there is no OnClick, and not while
  // designing.
  if (OnClick)
    OnClick(this);
  else if (FActionLink && !ComponentState().Contains(csDesigning))
    FActionLink->Execute(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
  // Shift adds what the message's key flags lack, such as ssDouble for a double click.
  if (!FControlStyle.Contains(csNoStdEvents))
    MouseDown(Button, KeysToShiftState(Message.Keys()) + Shift, Message.XPos(), Message.YPos());
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
  if (!FControlStyle.Contains(csNoStdEvents))
    MouseUp(Button, KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TControl::WMLButtonDown(TMessage& Message) {
  // Ends modes open elsewhere in the form before this press takes effect.
  SendCancelMode(this);
  DefaultHandler(Message);
  // With the capture the release arrives here even if the mouse has left the control by then.
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
  DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TMessage& Message) {
  SendCancelMode(this);
  DefaultHandler(Message);
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  // csClicked is not set here, so the release that follows gives no second Click: a double click
  // runs Click once and DblClick once.
  if (FControlStyle.Contains(csClickEvents)) DblClick();
  DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TMessage& Message) {
  DefaultHandler(Message);
  // The capture is given up before Click, so a handler that opens a window does not run with the
  // mouse still held.
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
  if (FControlState.Contains(csClicked)) {
    // Cleared before Click, so a release handled while the handler runs cannot click again.
    FControlState.Exclude(csClicked);
    // A release outside the client area, say at X -3, is no click, yet MouseUp still follows.
    if (GetClientRect().Contains(TPoint(Message.XPos(), Message.YPos()))) Click();
  }
  DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseDown(Message, mbRight, {});
}

void TControl::WMRButtonDblClk(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseDown(Message, mbRight, {ssDouble});
}

void TControl::WMRButtonUp(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseUp(Message, mbRight);
}

void TControl::WMMButtonDown(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseDown(Message, mbMiddle, {});
}

void TControl::WMMButtonDblClk(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseDown(Message, mbMiddle, {ssDouble});
}

void TControl::WMMButtonUp(TMessage& Message) {
  DefaultHandler(Message);
  DoMouseUp(Message, mbMiddle);
}

void TControl::WMMouseMove(TMessage& Message) {
  DefaultHandler(Message);
  if (!FControlStyle.Contains(csNoStdEvents))
    MouseMove(KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TControl::WMMouseWheel(TMessage& Message) {
  Message.Result = 0;
  MouseWheelHandler(Message);
  // A result of 0 means that nobody used the wheel.
  if (Message.Result == 0) DefaultHandler(Message);
}

void TControl::MouseWheelHandler(TMessage& Message) {
  TCustomForm* form = GetParentForm(this);
  // Without a form to ask, or in the form itself, the message goes straight to CM_MOUSEWHEEL;
  // going through the form again would recurse.
  if (!form || form == this) {
    Message.Result = Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
    return;
  }
  // The form learns whose wheel it is for the length of the call (a nested wheel keeps its own).
  TControl* outer = form->FWheelControl;
  form->FWheelControl = this;
  auto Restore = Finally([&] { form->FWheelControl = outer; });
  form->MouseWheelHandler(Message);
}

void TControl::CMMouseWheel(TMessage& Message) {
  Message.Result = 0;
  TShiftState shift = KeysToShiftState(Message.Keys());
  if (DoMouseWheel(shift, Message.WheelDelta(), TPoint(Message.XPos(), Message.YPos())))
    Message.Result = 1;
  else if (FParent)
    Message.Result = FParent->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  bool result = false;
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, result);
  if (!result) {
    // Fine wheels send less than a full notch of 120, so the parts are summed: three turns of 50
    // make 150, which gives one step up and leaves 30.
    FWheelAccumulator += WheelDelta;
    // One step per notch, with the sign put back each time: -250 gives two steps down and leaves
    // -10. The result is the answer of the last step.
    while (std::abs(FWheelAccumulator) >= WHEEL_DELTA) {
      bool neg = FWheelAccumulator < 0;
      FWheelAccumulator = std::abs(FWheelAccumulator) - WHEEL_DELTA;
      if (neg) {
        FWheelAccumulator = -FWheelAccumulator;
        result = DoMouseWheelDown(Shift, MousePos);
      } else {
        result = DoMouseWheelUp(Shift, MousePos);
      }
    }
  }
  return result;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool result = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, result);
  return result;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool result = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, result);
  return result;
}

void TControl::WMCancelMode(TMessage& Message) {
  DefaultHandler(Message);
  if (MouseCapture()) {
    SetMouseCapture(false);
    // A held button gets a made-up release at (-1, -1). That lies outside the client area, so
    // WMLButtonUp clears csClicked without a Click, and WndProc clears csLButtonDown.
    if (FControlState.Contains(csLButtonDown)) Perform(WM_LBUTTONUP, 0, MAKELPARAM(-1, -1));
  } else {
    FControlState.Exclude(csLButtonDown);
  }
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
}

void TControl::WMContextMenu(TMessage& Message) {
  // A result already set means that the request has been answered.
  if (Message.Result != 0) return;
  TPoint pt(Message.XPos(), Message.YPos());
  // Windows sends (-1, -1) when the menu is asked for by keyboard. The handler gets that pair
  // unconverted, and the menu opens at the control's top left corner.
  bool invalid = pt.X == -1 && pt.Y == -1;
  TPoint temp = invalid ? TPoint(-1, -1) : ScreenToClient(pt);
  bool handled = false;
  DoContextPopup(temp, handled);
  Message.Result = handled ? 1 : 0;
  if (handled) return;
  TPopupMenu* menu = GetPopupMenu();
  // PopupMenuProc starts out null, and until it is set no menu opens and the message goes on to
  // DefaultHandler.
  if (menu && PopupMenuProc) {
    SendCancelMode(nullptr);
    if (invalid) pt = ClientToScreen(TPoint(0, 0));
    if (PopupMenuProc(menu, this, pt)) Message.Result = 1;
  }
  if (Message.Result == 0) DefaultHandler(Message);
}
