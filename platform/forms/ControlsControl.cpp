// TControl: life cycle, the control messages every control handles, state, text, colour and font,
// painting and actions; and the shift-state helpers.
#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Filer.h"

// Gives a control its common behaviour as a chain of messages that a control mostly sends to
// itself. Perform builds a message and hands it to FWindowProc, which leads through WndProc and
// Dispatch to the handler found for the control's class, or to DefaultHandler. Setters such as
// SetColor and SetVisible store the new value first and then Perform a CM_ message, whose handler
// repaints, so a handler can read the new state from the fields. Colour, font and hint setting
// each have a flag saying that the value comes from the parent: an own value clears it, and the
// CMParent handlers set it again after taking the parent's value. Create must run before the rest,
// since it makes the font and the constraints that Destroy frees.
TMouse* Mouse = nullptr;
TPopupMenuProc PopupMenuProc = nullptr;

// Gives the edges a control is tied to under each alignment: alTop yields left, top and right, so
// that the width follows the parent while the height stays. alNone and alCustom fall to the
// default, left and top. SetAlign resets the anchors from here and IsAnchorsStored compares with
// it, so a change here also changes which anchors are written to a form.
TAnchors AnchorAlign(TAlign Align) {
  switch (Align) {
  case alTop:
    return {akLeft, akTop, akRight};
  case alBottom:
    return {akLeft, akRight, akBottom};
  case alLeft:
    return {akLeft, akTop, akBottom};
  case alRight:
    return {akRight, akTop, akBottom};
  case alClient:
    return {akLeft, akTop, akRight, akBottom};
  default:
    return {akLeft, akTop};
  }
}

TShiftState KeysToShiftState(Word Keys) {
  TShiftState s;
  if (Keys & MK_SHIFT) s.Include(ssShift);
  if (Keys & MK_CONTROL) s.Include(ssCtrl);
  if (Keys & MK_LBUTTON) s.Include(ssLeft);
  if (Keys & MK_RBUTTON) s.Include(ssRight);
  if (Keys & MK_MBUTTON) s.Include(ssMiddle);
  // The key flags of a mouse message have no bit for Alt, so it is asked of the keyboard; a
  // negative GetKeyState means the key is down.
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyDataToShiftState(LongInt KeyData) {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  // The upper word of a key message's LParam holds the KF_ flags, so Alt is taken from the message
  // itself, while Shift and Ctrl have to be asked for.
  if ((KeyData >> 16) & KF_ALTDOWN) s.Include(ssAlt);
  return s;
}

// GetKeyState tells the state as of the last input message this thread took from its queue, not of
// the keys at this instant, so the answer matches the message being handled.
TShiftState KeyboardStateToShiftState() {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  if (GetKeyState(VK_LBUTTON) < 0) s.Include(ssLeft);
  if (GetKeyState(VK_RBUTTON) < 0) s.Include(ssRight);
  if (GetKeyState(VK_MBUTTON) < 0) s.Include(ssMiddle);
  return s;
}

TShiftState ShiftState() {
  return KeyboardStateToShiftState();
}

// Shifts later drawing by DX and DY, which takes a subtraction: with the origin at (0, 0) and a
// shift of 10 and 5 the origin becomes (-10, -5), and what is drawn at (0, 0) lands at (10, 5).
// Calls add up, as each starts from the present origin.
void MoveWindowOrg(HDC DC, Integer DX, Integer DY) {
  POINT p{};
  GetWindowOrgEx(DC, &p);
  SetWindowOrgEx(DC, p.x - DX, p.y - DY, nullptr);
}

// --- TControl: life cycle --------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TControl)
KX_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
KX_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk)
KX_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
KX_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown)
KX_MESSAGE(WM_RBUTTONDBLCLK, WMRButtonDblClk)
KX_MESSAGE(WM_RBUTTONUP, WMRButtonUp)
KX_MESSAGE(WM_MBUTTONDOWN, WMMButtonDown)
KX_MESSAGE(WM_MBUTTONDBLCLK, WMMButtonDblClk)
KX_MESSAGE(WM_MBUTTONUP, WMMButtonUp)
KX_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
KX_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel)
KX_MESSAGE(WM_CANCELMODE, WMCancelMode)
KX_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
KX_MESSAGE(WM_CONTEXTMENU, WMContextMenu)
KX_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
KX_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_MESSAGE(CM_COLORCHANGED, CMColorChanged)
KX_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged)
KX_MESSAGE(CM_PARENTCOLORCHANGED, CMParentColorChanged)
KX_MESSAGE(CM_PARENTSHOWHINTCHANGED, CMParentShowHintChanged)
KX_MESSAGE(CM_HITTEST, CMHitTest)
KX_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
KX_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
KX_MESSAGE(CM_MOUSEWHEEL, CMMouseWheel)
KX_MESSAGE(CM_HINTSHOW, CMHintShow)
KX_MESSAGE(CM_DESIGNHITTEST, CMDesignHitTest)
KX_MESSAGE(CM_DRAG, CMDrag)
KX_END_MESSAGE_MAP(TControl)

void TControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Perform calls this function object, and turns to WndProc directly only while it is empty.
  FWindowProc = [this](TMessage& M) { WndProc(M); };
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FFont = New<TFont>();
  // From here on a change of the font runs FontChanged, which clears FParentFont; the flag is
  // therefore set further down, after the font is made and hooked.
  FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
  FConstraints = New<TSizeConstraints>(this);
  FConstraints->OnChange = [this](TObject* Sender) { ConstraintsChanged(Sender); };
  FColor = clWindow;
  FVisible = true;
  FEnabled = true;
  FParentFont = true;
  FParentColor = true;
  FParentShowHint = true;
  FIsControl = false;
  FCursor = crDefault;
  FDragCursor = crDrag;
  // The same set AnchorAlign gives for alNone, so an unaligned control with untouched anchors
  // writes none to the form.
  FAnchors = {akLeft, akTop};
}

void TControl::BeforeDestruction() {
  Inherited::BeforeDestruction();
  if (Application) Application->ControlDestroying(this);
}

void TControl::Destroy() {
  // The capture and a running drag both refer to the control by pointer, so they are ended while
  // it is still whole. A drag that belongs to another control goes on.
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  if (DragObject()) {
    if (auto* d = dynamic_cast<TBaseDragControlObject*>(DragObject()); d && d->Control() == this)
      CancelDrag();
  }
  // Leaves the parent before the members are freed, because RemoveControl still gets this control
  // as its argument.
  SetParent(nullptr);
  FreeAndNil(FActionLink);
  FreeAndNil(FConstraints);
  FreeAndNil(FFont);
  Inherited::Destroy();
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // Only removals matter. The menu pointer is cleared and the action link is freed, so neither
  // outlives what it points to; this relies on SetPopupMenu and SetAction having called
  // FreeNotification.
  if (Operation != opRemove) return;
  if (FPopupMenu && AComponent == reinterpret_cast<TComponent*>(FPopupMenu)) FPopupMenu = nullptr;
  if (FActionLink && AComponent == FActionLink->Action()) SetAction(nullptr);
}

// --- messages --------------------------------------------------------------------------------------

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The message is a local that is handled before Perform returns: nothing is queued, and the
  // caller gets whatever Result the handlers left.
  TMessage m(Msg, WParam, LParam);
  if (FWindowProc)
    FWindowProc(m);
  else
    WndProc(m);
  return m.Result;
}

// The search starts at the object's real class, so a handler in a derived class is found before
// the one of TControl.
void TControl::Dispatch(TMessage& Message) {
  if (TMessageHandler h = FindMessageHandler(ClassType(), Message.Msg))
    h(this, Message);
  else
    DefaultHandler(Message);
}

// Cls is the class whose handler is passing the message on, not the class of the object. Searching
// from ClassType() instead would find the same handler again and recurse without end. With a null
// Cls, or no handler further up, the message ends in DefaultHandler.
void TControl::InheritedMessage(TClass Cls, TMessage& Message) {
  if (TMessageHandler h = Cls ? FindMessageHandler(Cls->Parent, Message.Msg) : nullptr) {
    // Run it as its own class would: a handler that passes on again starts above its class.
    h(this, Message);
  } else {
    DefaultHandler(Message);
  }
}

// The end of the chain for messages without a handler, and for those the handlers pass on. It
// answers the three text messages from FText and leaves other messages as they are, Result
// included.
void TControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
  case WM_GETTEXT: {
    auto* buf = reinterpret_cast<Char*>(Message.LParam);
    Integer size = static_cast<Integer>(Message.WParam);
    Integer n = 0;
    if (buf && size > 0) {
      // One place is kept for the closing zero: a buffer of 4 and the text "Hello" give "Hel", a
      // zero and the result 3. A null buffer or a size of 0 copies nothing and returns 0.
      n = std::min<Integer>(size - 1, Length(FText));
      std::copy_n(FText.data(), n, buf);
      buf[n] = 0;
    }
    Message.Result = n;
    break;
  }
  case WM_GETTEXTLENGTH:
    Message.Result = Length(FText);
    break;
  case WM_SETTEXT: {
    auto* p = reinterpret_cast<const Char*>(Message.LParam);
    // A null pointer is taken as the empty text, since a String cannot be built from it.
    FText = p ? String(p) : String();
    Message.Result = 1;
    break;
  }
  default:
    break;
  }
}

// Sees a message before its handler does. A key the form wants ends here and is not dispatched;
// mouse messages update the button state or start a drag first.
void TControl::WndProc(TMessage& Message) {
  UINT msg = Message.Msg;
  if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) {
    TCustomForm* form = GetParentForm(this);
    if (form && form->WantChildKey(this, Message)) return;
  } else if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
    // Without csDoubleClicks a double click is turned into a plain press. The distance is the same
    // for the three buttons: 0x203 becomes 0x201, 0x206 becomes 0x204 and 0x209 becomes 0x207.
    // Both msg and the message change, so the switch below and the handler see the press.
    if (!FControlStyle.Contains(csDoubleClicks) &&
        (msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK))
      Message.Msg = msg = msg - (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
    switch (msg) {
    case WM_MOUSEMOVE:
      if (Application) Application->HintMouseMessage(this, Message);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // With automatic dragging the press is used up here: WMLButtonDown does not run, so there is
      // no capture and no click for it.
      if (FDragMode == dmAutomatic) {
        BeginAutoDrag();
        return;
      }
      // WMCancelMode reads this flag to decide whether it must make up a release.
      FControlState.Include(csLButtonDown);
      break;
    case WM_LBUTTONUP:
      FControlState.Exclude(csLButtonDown);
      break;
    default:
      break;
    }
  }
  Dispatch(Message);
}

// --- state -----------------------------------------------------------------------------------------

void TControl::SetVisible(bool Value) {
  // An unchanged value stops here, without messages or a new layout. Otherwise VisibleChanging
  // runs while FVisible still has the old value, and the parent realigns last, when the new one is
  // in place.
  if (FVisible == Value) return;
  VisibleChanging();
  FVisible = Value;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
  RequestAlign();
}

void TControl::Show() {
  if (FParent) FParent->Show();
  // While designing, FVisible keeps its value, so showing a control in the designer does not alter
  // what is filed.
  if (!ComponentState().Contains(csDesigning)) SetVisible(true);
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::Dragging() {
  auto* d = dynamic_cast<TBaseDragControlObject*>(DragObject());
  // With no drag under way the cast yields null and the answer is false.
  return d && d->Control() == this;
}

bool TControl::MouseCapture() {
  return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value) {
  // Also protects a capture held elsewhere: switching off a capture this control does not have
  // returns here instead of taking it from its holder.
  if (MouseCapture() == Value) return;
  SetCaptureControl(Value ? this : nullptr);
}

void TControl::Changed() {
  Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
}

// --- text, colour, font ----------------------------------------------------------------------------

String TControl::GetText() {
  // Most texts fit a small buffer and come with one message; one that fills it is read at its length.
  constexpr Integer kShort = 64;
  Char AShort[kShort];
  const Integer ACopied = GetTextBuf(AShort, kShort);
  // A count of 63 may mean a text of exactly 63 characters or one that was cut, so only up to 62
  // are accepted here. A text of 62 is done with one message; texts of 63 and of 100 both report
  // 63 and take the longer way.
  if (ACopied >= 0 && ACopied < kShort - 1) return String(AShort, static_cast<std::size_t>(ACopied));
  Integer len = GetTextLen();
  String buf(static_cast<std::size_t>(len) + 1, u'\0');
  Integer n = GetTextBuf(buf.data(), len + 1);
  // The length told beforehand may be more than what is then copied, so the string is cut to the
  // real count, which also drops the closing zero.
  buf.resize(static_cast<std::size_t>(std::max<Integer>(0, n)));
  return buf;
}

// BufSize counts characters, the closing zero included; the result leaves the zero out.
Integer TControl::GetTextBuf(Char* Buffer, Integer BufSize) {
  return static_cast<Integer>(Perform(WM_GETTEXT, static_cast<WPARAM>(BufSize), Buffer));
}

Integer TControl::GetTextLen() {
  return static_cast<Integer>(Perform(WM_GETTEXTLENGTH, 0, 0));
}

// Sends both messages even if the text stays the same; the comparison is made in SetText.
void TControl::SetTextBuf(const Char* Buffer) {
  Perform(WM_SETTEXT, 0, Buffer);
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetText(const String& Value) {
  // The present text is asked for by message rather than read from FText, so a class that answers
  // WM_GETTEXT otherwise is compared by its own answer.
  if (GetText() != Value) SetTextBuf(Value.c_str());
}

TIdentMap CursorIdents() {
  static const TIdentMapEntry kCursors[] = {
      {crDefault, u"crDefault"},     {crNone, u"crNone"},           {crArrow, u"crArrow"},
      {crCross, u"crCross"},         {crIBeam, u"crIBeam"},         {crSizeNESW, u"crSizeNESW"},
      {crSizeNS, u"crSizeNS"},       {crSizeNWSE, u"crSizeNWSE"},   {crSizeWE, u"crSizeWE"},
      {crUpArrow, u"crUpArrow"},     {crHourGlass, u"crHourGlass"}, {crDrag, u"crDrag"},
      {crNoDrop, u"crNoDrop"},       {crHSplit, u"crHSplit"},       {crVSplit, u"crVSplit"},
      {crMultiDrag, u"crMultiDrag"}, {crSQLWait, u"crSQLWait"},     {crNo, u"crNo"},
      {crAppStart, u"crAppStart"},   {crHelp, u"crHelp"},           {crHandPoint, u"crHandPoint"},
      {crSizeAll, u"crSizeAll"},     {crSize, u"crSize"},
  };
  return kCursors;
}

void TControl::PublishProperties(TPropertyTable& T) {
  using C = TControl;
  // The names are passed without values, so their order has to be that of the enumeration.
  static const char16_t* const kAlignNames[] = {u"alNone",  u"alTop",    u"alBottom", u"alLeft",
                                                u"alRight", u"alClient", u"alCustom"};
  static const char16_t* const kAnchorNames[] = {u"akLeft", u"akTop", u"akRight", u"akBottom"};
  T.Int(u"Left", &C::Left, &C::SetLeft);
  T.Int(u"Top", &C::Top, &C::SetTop);
  T.Component(u"Action", &C::Action, &C::SetAction);
  T.Int(u"Width", &C::Width, &C::SetWidth);
  T.Int(u"Height", &C::Height, &C::SetHeight);
  T.Enum(u"Align", &C::Align, &C::SetAlign, kAlignNames).Default(alNone);
  T.Set(u"Anchors", &C::Anchors, &C::SetAnchors, kAnchorNames).Stored(&C::IsAnchorsStored);
  T.Str(u"Caption", &C::Caption, &C::SetCaption).Stored(&C::IsCaptionStored);
  T.Int(u"Color", &C::Color, &C::SetColor).Idents(ColorIdents()).Stored(&C::IsColorStored);
  T.Int(u"Cursor", &C::Cursor, &C::SetCursor).Idents(CursorIdents()).Default(crDefault);
  // For a control linked to an action the Stored test leaves out what the link supplies, and
  // likewise for the caption, hint and visibility.
  T.Bool(u"Enabled", &C::Enabled, &C::SetEnabled).Default(true).Stored(&C::IsEnabledStored);
  T.Object(u"Font", &C::Font).Stored(&C::IsFontStored);
  T.Str(u"Hint", &C::Hint, &C::SetHint).Stored(&C::IsHintStored);
  T.Bool(u"ParentColor", &C::ParentColor, &C::SetParentColor).Default(true);
  T.Bool(u"ParentFont", &C::ParentFont, &C::SetParentFont).Default(true);
  T.Bool(u"ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint).Default(true);
  // Filed only when not taken from the parent, and then whatever it is: a parent's value taken by a
  // child would come back as the child's own.
  T.Bool(u"ShowHint", &C::ShowHint, &C::SetShowHint).IsStored = [](TObject* O) {
    return !static_cast<TControl*>(O)->ParentShowHint();
  };
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(true).Stored(&C::IsVisibleStored);
  T.Event(u"OnClick", &C::OnClick);
  T.Int(u"HelpContext", &C::HelpContext, &C::SetHelpContext).Default(0);
  T.Event(u"OnDblClick", &C::OnDblClick);
}

// Anchors are filed only where they differ from what the alignment implies: left, top and right
// under alTop are left out, left and top alone are written.
bool TControl::IsAnchorsStored() const {
  return !(FAnchors == AnchorAlign(FAlign));
}

bool TControl::IsCaptionStored() const {
  return !FActionLink || !static_cast<TActionLink*>(FActionLink)->IsCaptionLinked();
}

bool TControl::IsEnabledStored() const {
  return !FActionLink || !static_cast<TActionLink*>(FActionLink)->IsEnabledLinked();
}

bool TControl::IsHintStored() const {
  return !FActionLink || !static_cast<TActionLink*>(FActionLink)->IsHintLinked();
}

bool TControl::IsVisibleStored() const {
  return !FActionLink || !static_cast<TActionLink*>(FActionLink)->IsVisibleLinked();
}

TComponent* TControl::GetParentComponent() const {
  return FParent;
}

void TControl::SetParentComponent(TComponent* Value) {
  // A component that is not a TWinControl is ignored without an error, and the parent stays as it
  // was.
  if (auto* P = dynamic_cast<TWinControl*>(Value)) SetParent(P);
}

void TControl::ReadState(TReader* Reader) {
  // The parent is set first, so the properties are read with FParent already known.
  if (auto* P = dynamic_cast<TWinControl*>(Reader->Parent())) SetParent(P);
  Inherited::ReadState(Reader);
  // Inserted while reading, the control took nothing from its parent yet.
  if (FParent) {
    // Sent after the properties are read, when the flags are final: a control that read its own
    // colour has FParentColor cleared, and the handler then returns at once. The setters of these
    // flags send nothing during csReading, so this is where the parent's values arrive.
    Perform(CM_PARENTCOLORCHANGED, 0, 0);
    Perform(CM_PARENTFONTCHANGED, 0, 0);
    Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
  }
}

void TControl::Loaded() {
  Inherited::Loaded();
  // UpdateAnchorRules does nothing under csLoading, so the rules for bounds read from a form are
  // recorded here, after the inherited call.
  UpdateAnchorRules();
}

void TControl::SetName(const String& Value) {
  // Decided before the name changes, as the text must be compared with the old name. A control
  // named Button1 with the text Button1 takes the new name as its text; one reading Save keeps it.
  // A new control qualifies too, with both still empty.
  bool changeText =
      FControlStyle.Contains(csSetCaption) && !ComponentState().Contains(csLoading) && Name() == GetText() &&
      (!Owner() || !dynamic_cast<TControl*>(Owner()) || !Owner()->ComponentState().Contains(csLoading));
  Inherited::SetName(Value);
  if (changeText) SetText(Value);
}

void TControl::SetColor(TColor Value) {
  // A colour set during construction counts as the default of the class. This stands above the
  // comparison, so it is noted even if it equals the present colour.
  if (!FConstructed && Value != clDefault && !ComponentState().Contains(csReading)) FDefaultColor = Value;
  if (FColor == Value) return;
  FColor = Value;
  // An own colour ends the tie to the parent. Setting the colour the control already has returns
  // above and leaves the tie in place.
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  // WParam 0 makes the handler ask FParent for the colour. Clearing the flag sends the message as
  // well, but the handler then returns and the colour stays.
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

// Runs on each change the font reports, so one made through the font object itself also ends the
// tie to the parent's font.
void TControl::FontChanged(TObject*) {
  FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  FPopupMenu = Value;
  // The menu is not owned. Asking for notice of its end lets Notification clear the pointer.
  if (Value) FreeNotification(reinterpret_cast<TComponent*>(Value));
}

void TControl::CMVisibleChanged(TMessage&) {
  // Passes true rather than FVisible, since a control just hidden must still have its place
  // repainted. It counts as opaque only when shown; once hidden, the background has to be erased.
  InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
}

void TControl::CMEnabledChanged(TMessage&) {
  Invalidate();
}

void TControl::CMFontChanged(TMessage&) {
  Invalidate();
}

void TControl::AfterConstruction() {
  Inherited::AfterConstruction();
  // From now on SetColor no longer alters the default colour.
  FConstructed = true;
}

void TControl::CMColorChanged(TMessage&) {
  Invalidate();
}

// A WParam other than 0 means that LParam brings the font; with 0 it is taken from FParent.
void TControl::CMParentFontChanged(TMessage& Message) {
  if (!FParentFont) return;
  if (Message.WParam != 0)
    SetFont(reinterpret_cast<TFont*>(Message.LParam));
  else if (FParent)
    SetFont(FParent->Font());
  // Taking over a font runs FontChanged, which clears the flag. Without setting it again the
  // control would follow its parent just once.
  FParentFont = true;
}

void TControl::CMParentColorChanged(TMessage& Message) {
  if (!FParentColor) return;
  if (Message.WParam != 0)
    SetColor(static_cast<TColor>(Message.LParam));
  else if (FParent)
    SetColor(FParent->Color());
  // SetColor has cleared the flag if the colour changed, so the tie is restored here.
  FParentColor = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!FParentShowHint || !FParent) return;
  SetShowHint(FParent->ShowHint());
  FParentShowHint = true;
}

void TControl::CMHitTest(TMessage& Message) {
  Message.Result = HTCLIENT;
}

// CM_MOUSEENTER and CM_MOUSELEAVE come with LParam 0 to the control the mouse entered or left; the
// control tells its parents, with LParam naming it.
void TControl::CMMouseEnter(TMessage& Message) {
  if (FParent)
    FParent->Perform(CM_MOUSEENTER, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
  // Only the control the mouse really entered raises its event. For a label on a panel, the panel
  // gets the label's address in LParam, passes the same address up and raises nothing itself.
  if (Message.LParam == 0) {
    MouseEnter();
    if (OnMouseEnter) OnMouseEnter(this);
  }
}

void TControl::CMMouseLeave(TMessage& Message) {
  if (FParent)
    FParent->Perform(CM_MOUSELEAVE, 0, Message.LParam ? Message.LParam : reinterpret_cast<LPARAM>(this));
  if (Message.LParam == 0) {
    MouseLeave();
    if (OnMouseLeave) OnMouseLeave(this);
  }
}

// A control linked to an action shows its hint only as the action allows, and as the action words it.
void TControl::CMHintShow(TMessage& Message) {
  Message.Result = 0;
  auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
  // A result of 1 holds the hint back and 0 lets it appear.
  if (FActionLink && info && !FActionLink->DoShowHint(info->HintStr)) Message.Result = 1;
}

// --- painting --------------------------------------------------------------------------------------

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  // The control is drawn in its parent's window, so without a parent or its handle there is
  // nothing to mark.
  if (!IsVisible || !FParent || !FParent->HandleAllocated()) return;
  RECT r = BoundsRect();
  // The last argument asks for the background to be erased. That is spared when the control or its
  // parent covers the area itself, which avoids flicker.
  InvalidateRect(FParent->Handle(), &r, !(IsOpaque || FParent->ControlStyle().Contains(csOpaque)));
}

void TControl::Invalidate() {
  InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
  // An opaque control can be painted at once over what is there, clipped to its own rectangle. Any
  // other needs what lies beneath it redrawn first, so it goes through the parent's normal
  // painting.
  if (FControlStyle.Contains(csOpaque)) {
    HDC dc = GetDC(FParent->Handle());
    IntersectClipRect(dc, FLeft, FTop, FLeft + FWidth, FTop + FHeight);
    FParent->PaintControls(dc, this);
    ReleaseDC(FParent->Handle(), dc);
  } else {
    Invalidate();
    Update();
  }
}

// --- actions ---------------------------------------------------------------------------------------

TBasicAction* TControl::Action() const {
  return FActionLink ? FActionLink->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* Value) {
  if (!Value) {
    FreeAndNil(FActionLink);
    FControlStyle.Exclude(csActionClient);
    return;
  }
  FControlStyle.Include(csActionClient);
  // The link is made once and kept when another action replaces the first; its class comes from
  // GetActionLinkClass, so derived controls can use their own.
  if (!FActionLink)
    FActionLink = static_cast<TControlActionLink*>(NewOf<TBasicActionLink>(GetActionLinkClass(), this));
  FActionLink->SetAction(Value);
  FActionLink->OnChange = [this](TObject* Sender) { DoActionChange(Sender); };
  // An action still loading must not overwrite what the control was given itself, hence
  // CheckDefaults.
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
  Value->FreeNotification(this);
}

void TControl::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

void TControl::DoActionChange(TObject* Sender) {
  // Notices from anything but the current action are dropped.
  if (FActionLink && Sender == FActionLink->Action()) ActionChange(Sender, false);
}

// Copies the action's values to the control. With CheckDefaults, only properties still at their
// default are taken over; without it, the action's values win.
void TControl::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* a = dynamic_cast<TCustomAction*>(Sender);
  if (!a) return;
  // A text equal to the name counts as untouched: Button1 reading "Button1" takes the action's
  // "Save", while one reading "Go" keeps it.
  if (!CheckDefaults || GetText().empty() || GetText() == Name()) SetCaption(a->Caption());
  if (!CheckDefaults || FEnabled) SetEnabled(a->Enabled());
  if (!CheckDefaults || FHint.empty()) SetHint(a->Hint());
  if (!CheckDefaults || FVisible) SetVisible(a->Visible());
}
