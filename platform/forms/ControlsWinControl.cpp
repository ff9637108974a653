// TWinControl: the window and its class, messages, children and showing; and the windowed control
// lookups.
#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"

namespace {
// Windows stores this property on the window itself, so any HWND can be turned back into its
// control without a separate table.
const Char* const kControlProp = u"KxControl";
// Holds the control whose CreateWnd is running, until its first message claims it. It is per
// thread because a window gets its messages on the thread that creates it.
thread_local TWinControl* CreationControl = nullptr;
// The windowless control that receives mouse input while its parent's window holds the system
// capture. The system only knows the parent's HWND, so this pointer means something only together
// with GetCapture.
TControl* CaptureControl = nullptr;

template <class T> void EraseValue(std::vector<T*>& List, T* Value) {
  List.erase(std::remove(List.begin(), List.end(), Value), List.end());
}
} // namespace

// The window procedure of every control window class: the first message binds the window to the
// control being created; every message goes to the control's MainWndProc.
LRESULT KxControlWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* control = static_cast<TWinControl*>(GetPropW(Wnd, kControlProp));
  if (!control && CreationControl) {
    // The first message arrives while CreateWindowExW is still running. CreationControl is cleared
    // at once so that a window created from inside this control's handlers is not bound to the
    // same control.
    control = CreationControl;
    CreationControl = nullptr;
    // FHandle is set here, not after CreateWindowExW returns, because handlers that run during
    // creation already need it.
    control->FHandle = Wnd;
    SetPropW(Wnd, kControlProp, control);
  }
  if (!control) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  TMessage m(Msg, WParam, LParam);
  control->MainWndProc(m);
  // WM_NCDESTROY is the last message a window receives, so the property stays in place until the
  // control has handled it.
  if (Msg == WM_NCDESTROY) RemovePropW(Wnd, kControlProp);
  return m.Result;
}

// Returns null for a null handle and for a window that does not carry the property, such as one
// made by other code.
TWinControl* FindControl(HWND Handle) {
  if (!Handle) return nullptr;
  return static_cast<TWinControl*>(GetPropW(Handle, kControlProp));
}

TWinControl* FindControlAtPos(const TPoint& Pos) {
  // Climbing through the parents lets a point over a foreign child window still find the control
  // that contains it.
  for (HWND h = WindowFromPoint(Pos); h; h = GetParent(h))
    if (TWinControl* c = FindControl(h)) return c;
  return nullptr;
}

// Starts with the windowed control under the screen point, then searches its children in client
// coordinates. The window itself is the answer when no child is hit.
TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled) {
  TWinControl* window = FindControlAtPos(Pos);
  if (!window) return nullptr;
  TControl* control = window->ControlAtPos(window->ScreenToClient(Pos), AllowDisabled);
  return control ? control : window;
}

TControl* GetCaptureControl() {
  TControl* result = FindControl(GetCapture());
  // CaptureControl may be left over from an earlier capture, so it counts only if its parent is
  // the window that holds the capture now.
  if (result && CaptureControl && CaptureControl->Parent() == result) result = CaptureControl;
  return result;
}

// Passing null just ends the capture. A windowless control captures through its parent's window
// and is remembered in CaptureControl, from where IsControlMouseMsg sends it the mouse messages.
void SetCaptureControl(TControl* Control) {
  ReleaseCapture();
  CaptureControl = nullptr;
  if (!Control) return;
  auto* wc = dynamic_cast<TWinControl*>(Control);
  if (!wc) {
    // Without a parent there is no window to capture with; the earlier capture has already been
    // released by then.
    if (!Control->Parent()) return;
    CaptureControl = Control;
    wc = Control->Parent();
  }
  // Handle() creates the window if there is none yet.
  SetCapture(wc->Handle());
}

// --- life cycle ------------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(TWinControl)
KX_MESSAGE(WM_PAINT, WMPaint)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(WM_NCDESTROY, WMNCDestroy)
KX_MESSAGE(WM_SIZE, WMSize)
KX_MESSAGE(WM_MOVE, WMMove)
KX_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
KX_MESSAGE(WM_WINDOWPOSCHANGING, WMWindowPosChanging)
KX_MESSAGE(WM_SETCURSOR, WMSetCursor)
KX_MESSAGE(WM_SETFOCUS, WMSetFocus)
KX_MESSAGE(WM_KILLFOCUS, WMKillFocus)
KX_MESSAGE(WM_KEYDOWN, WMKeyDown)
KX_MESSAGE(WM_SYSKEYDOWN, WMSysKeyDown)
KX_MESSAGE(WM_KEYUP, WMKeyUp)
KX_MESSAGE(WM_SYSKEYUP, WMSysKeyUp)
KX_MESSAGE(WM_CHAR, WMChar)
KX_MESSAGE(WM_COMMAND, WMCommand)
KX_MESSAGE(WM_NOTIFY, WMNotify)
KX_MESSAGE(WM_HSCROLL, WMHScroll)
KX_MESSAGE(WM_VSCROLL, WMVScroll)
KX_MESSAGE(WM_DRAWITEM, WMDrawItem)
KX_MESSAGE(WM_CTLCOLORBTN, WMCtlColor)
KX_MESSAGE(WM_CTLCOLOREDIT, WMCtlColor)
KX_MESSAGE(WM_CTLCOLORLISTBOX, WMCtlColor)
KX_MESSAGE(WM_CTLCOLORSTATIC, WMCtlColor)
KX_MESSAGE(WM_CTLCOLORSCROLLBAR, WMCtlColor)
KX_MESSAGE(WM_MOUSELEAVE, WMMouseLeave)
KX_MESSAGE(CN_KEYDOWN, CNKeyDown)
KX_MESSAGE(CN_KEYUP, CNKeyUp)
KX_MESSAGE(CN_CHAR, CNChar)
KX_MESSAGE(CN_SYSKEYDOWN, CNSysKeyDown)
KX_MESSAGE(CN_SYSCHAR, CNSysChar)
KX_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged)
KX_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
KX_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KX_MESSAGE(CM_COLORCHANGED, CMColorChanged)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_MESSAGE(CM_DIALOGKEY, CMDialogKey)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_MESSAGE(CM_ENTER, CMEnter)
KX_MESSAGE(CM_EXIT, CMExit)
KX_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged)
KX_MESSAGE(CM_INVALIDATE, CMInvalidate)
KX_MESSAGE(CM_RECREATEWND, CMRecreateWnd)
KX_MESSAGE(CM_CHILDKEY, CMChildKey)
KX_MESSAGE(CM_WANTSPECIALKEY, CMWantSpecialKey)
KX_MESSAGE(CM_SHOWHINTCHANGED, CMShowHintChanged)
KX_END_MESSAGE_MAP(TWinControl)

void TWinControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FBrush = New<TBrush>();
  FBrush->SetColor(FaceColor());
  FParentDoubleBuffered = true;
}

// FParentWindow is set before Create runs, so the foreign parent is already known during
// construction.
void TWinControl::CreateParented(HWND ParentWindow) {
  FParentWindow = ParentWindow;
  Create(nullptr);
}

void TWinControl::Destroy() {
  Destroying();
  // Focus is given up while the parent link and the window still exist.
  if (FParent) RemoveFocus(true);
  // The window goes before the children are freed. DestroyWindow also destroys the child windows,
  // and each child clears its own FHandle in WMNCDestroy.
  if (FHandle) DestroyWindowHandle();
  // A parent frees its children, whoever owns them.
  while (ControlCount() > 0) {
    // Taking the last child keeps the remaining indexes valid. It is removed first, so it no
    // longer points to this parent when it is freed.
    TControl* child = Controls(ControlCount() - 1);
    Remove(child);
    child->Free();
  }
  FreeAndNil(FBrush);
  Inherited::Destroy();
}

// Asking for the handle creates the window, and the parents' windows too. Code that only wants to
// know whether a window exists tests FHandle instead.
HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  // The parent comes first because a child window needs its parent's HWND at creation.
  if (FParent) FParent->HandleNeeded();
  CreateHandle();
}

// Creates the window, then brings the children's anchor rules, the z-order and the layout in line
// with its real size. Does nothing if the window already exists.
void TWinControl::CreateHandle() {
  if (FHandle) return;
  CreateWnd();
  for (TWinControl* c : FWinControls)
    c->UpdateAnchorRules();
  for (TControl* c : FControls)
    c->UpdateAnchorRules();
  // A new window starts at the top of the z-order, whatever its place in the parent's list.
  // Putting it behind the next higher sibling that has a window restores the listed order.
  if (FParent)
    SetWindowPos(FHandle, FParent->PrecedingWindow(this), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Realign();
  if (AutoSize()) AdjustSize();
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params = TCreateParams();
  Params.Caption = FText;
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  // A container does not paint over its children, and WS_EX_CONTROLPARENT lets dialog navigation
  // go down into it.
  if (FControlStyle.Contains(csAcceptsControls)) {
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  // At design time a disabled control keeps an enabled window, so that it can still receive mouse
  // input.
  if (!ComponentState().Contains(csDesigning) && !Enabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  // FParent->Handle() creates the parent's window when needed; without a parent control the
  // foreign parent window is used.
  Params.WndParent = FParent ? FParent->Handle() : ParentWindow();
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  Params.WindowClass.lpfnWndProc = DefWindowProcW;
  Params.WindowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Params.WindowClass.hbrBackground = nullptr;
  Params.WinClassName = ClassName();
}

// Bases the window class on a system class such as EDIT. The system class's own procedure stays in
// lpfnWndProc, from where CreateWnd takes it as FDefWndProc. An unknown class name leaves Params
// unchanged.
void TWinControl::CreateSubClass(TCreateParams& Params, const Char* ControlClassName) {
  WNDCLASSW wc{};
  if (!GetClassInfoW(nullptr, ControlClassName, &wc)) return;
  Params.WindowClass = wc;
  Params.WindowClass.hInstance = nullptr;
  // The device context styles and CS_GLOBALCLASS are dropped because the copy is registered under
  // another name for this kit's use.
  Params.WindowClass.style &= ~(CS_OWNDC | CS_CLASSDC | CS_PARENTDC | CS_GLOBALCLASS);
  Params.WindowClass.style |= CS_VREDRAW | CS_HREDRAW;
}

// Registers the window class if needed, creates the window and moves the text, bounds and font
// between the control and its window. Raises if a child has no parent window, or if registration
// or creation fails.
void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (!params.WndParent && (params.Style & WS_CHILD))
    throw EInvalidOperation(u"Control '" + Name() + u"' has no parent window");
  // The original procedure must be saved before KxControlWndProc takes its place in the class.
  // DefaultHandler passes unhandled messages to it, which keeps the native behaviour of a system
  // control.
  FDefWndProc = params.WindowClass.lpfnWndProc ? params.WindowClass.lpfnWndProc : DefWindowProcW;
  WNDCLASSW existing{};
  bool registered = GetClassInfoW(params.WindowClass.hInstance, params.WinClassName.c_str(), &existing);
  // A class already registered with KxControlWndProc is reused as it stands, so all controls with
  // the same class name share its style and cursor. One with another procedure is unregistered and
  // registered again.
  if (!registered || existing.lpfnWndProc != KxControlWndProc) {
    if (registered) UnregisterClassW(params.WinClassName.c_str(), params.WindowClass.hInstance);
    WNDCLASSW wc = params.WindowClass;
    wc.lpfnWndProc = KxControlWndProc;
    wc.lpszClassName = params.WinClassName.c_str();
    if (!RegisterClassW(&wc))
      throw EOSError(u"Cannot register the window class " + params.WinClassName, GetLastError());
  }
  // The earlier value is put back however creation ends, so a failed creation cannot leave this
  // control waiting for the next window's first message.
  TWinControl* saved = CreationControl;
  CreationControl = this;
  {
    auto Cleanup = Finally([&] { CreationControl = saved; });
    CreateWindowHandle(params);
  }
  if (!FHandle) throw EOSError(u"Cannot create the window of " + ClassName(), GetLastError());
  // A child window gets its own handle as its id, so that the id is unique and not 0. The
  // WM_MEASUREITEM lookup in DefaultHandler depends on this.
  if ((GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD) && GetWindowLongPtrW(FHandle, GWLP_ID) == 0)
    SetWindowLongPtrW(FHandle, GWLP_ID, reinterpret_cast<LONG_PTR>(FHandle));
  // From here on the window holds the text; DestroyWnd copies it back.
  FText.clear();
  // The system may have adjusted the requested size or position, so the fields are read back from
  // the window.
  UpdateBounds();
  Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), 1);
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  HWND h = CreateWindowExW(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(), Params.Style,
                           Params.X, Params.Y, Params.Width, Params.Height, Params.WndParent, nullptr,
                           Params.WindowClass.hInstance, Params.Param);
  // On failure FHandle is left as the messages during creation left it, and CreateWnd checks it.
  if (h) FHandle = h;
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // Children go first, one by one, so that each saves its text in DestroyWnd. Destroying the
  // parent's window would take their windows away without that step.
  for (TWinControl* c : FWinControls)
    c->DestroyHandle();
  DestroyWnd();
}

void TWinControl::DestroyWnd() {
  // The text lives in the window while it exists; keep it for the next one.
  String text = GetText();
  DestroyWindowHandle();
  FText = text;
}

void TWinControl::DestroyWindowHandle() {
  // While this state is set, WMWindowPosChanged does not read the bounds of a window that is going
  // away.
  FControlState.Include(csDestroyingHandle);
  HWND h = FHandle;
  if (h) DestroyWindow(h);
  FControlState.Exclude(csDestroyingHandle);
  // WMNCDestroy normally has cleared both fields already; repeating it here covers a window whose
  // messages did not reach that handler.
  FHandle = nullptr;
  FShowing = false;
}

// Keeps the control in step when the system destroys its window, for instance along with the
// parent's. DefaultHandler comes first because it needs FHandle to reach the window's original
// procedure.
void TWinControl::WMNCDestroy(TMessage& Message) {
  DefaultHandler(Message);
  FHandle = nullptr;
  FShowing = false;
}

void TWinControl::RecreateWnd() {
  if (FHandle) Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::CMRecreateWnd(TMessage&) {
  // The focus must be read before the window is destroyed, since it is lost with the window.
  bool wasFocused = Focused();
  FControlState.Include(csRecreating);
  {
    auto Cleanup = Finally([&] { FControlState.Exclude(csRecreating); });
    DestroyHandle();
    // Creates the window again only if the control is visible and its parents are showing.
    // Otherwise FHandle stays null until the control is next shown or its handle is asked for.
    UpdateControlState();
  }
  if (wasFocused && FHandle) ::SetFocus(FHandle);
}

void TWinControl::SetParentWindow(HWND Value) {
  // A control with a parent control takes its parent window from there, so the request is ignored.
  if (FParent || ParentWindow() == Value) return;
  // A live window can move straight from one foreign parent to another. If either side is null it
  // is destroyed, and UpdateControlState creates it anew when there is a parent window to create
  // it in.
  if (FHandle && ParentWindow() && Value) {
    SetParentWindowValue(Value);
    ::SetParent(FHandle, Value);
  } else {
    DestroyHandle();
    SetParentWindowValue(Value);
  }
  UpdateControlState();
}

// --- messages --------------------------------------------------------------------------------------

void TWinControl::MainWndProc(TMessage& Message) {
  try {
    // A replaced WindowProc gets each message before WndProc does, and decides itself whether to
    // pass it on.
    if (WindowProc())
      WindowProc()(Message);
    else
      WndProc(Message);
  } catch (...) {
    // Exceptions from handlers end here and go to the application, so one failing handler does not
    // unwind the message loop.
    if (Application)
      Application->HandleException(this);
    else
      throw;
  }
}

// Filters focus, hit test, capture, mouse and key messages before the inherited dispatch.
// Returning early means that the message handlers do not see the message.
void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SETFOCUS: {
    TCustomForm* form = GetParentForm(this);
    // The form can refuse the focus change, and then the message goes no further.
    if (form && !form->SetFocusedControl(this)) return;
    break;
  }
  case WM_KILLFOCUS:
    if (FControlState.Contains(csFocusing)) return;
    break;
  case WM_NCHITTEST:
    Inherited::WndProc(Message);
    // A transparent window would let the mouse through to whatever lies behind it. Where a
    // windowless child is hit, HTCLIENT keeps the message here so that it can be passed to that
    // child.
    if (Message.Result == HTTRANSPARENT &&
        ControlAtPos(ScreenToClient(TPoint(Message.XPos(), Message.YPos())), false))
      Message.Result = HTCLIENT;
    return;
  case WM_CANCELMODE:
    // The system cancels the window's capture, but the control really using it may be a windowless
    // child, which has to be told as well.
    if (FHandle && GetCapture() == FHandle && CaptureControl && CaptureControl->Parent() == this)
      CaptureControl->Perform(WM_CANCELMODE, 0, 0);
    break;
  default:
    // Wheel messages are left out because they carry screen coordinates and go to the focused
    // window, not to the one under the mouse.
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && Message.Msg != WM_MOUSEWHEEL &&
        Message.Msg != WM_MOUSEHWHEEL) {
      if (IsControlMouseMsg(Message)) {
        // When the child leaves the result at 0, the system's default handling still runs, with
        // the window's own coordinates.
        if (Message.Result == 0 && FHandle)
          DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
        return;
      }
      if (Message.Msg == WM_MOUSEMOVE && FHandle) {
        // Ask for WM_MOUSELEAVE so that the control under the mouse is known when it leaves.
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, FHandle, 0};
        // The request holds for one leave only, so it is renewed on every move.
        TrackMouseEvent(&tme);
        if (Application) Application->SetMouseControl(this);
      }
    } else if (Message.Msg >= WM_KEYFIRST && Message.Msg <= WM_KEYLAST) {
      // Key messages are dropped while this control is being dragged.
      if (Dragging()) return;
    }
    break;
  }
  Inherited::WndProc(Message);
}

// Passes a mouse message to a windowless child and reports whether one took it. While this window
// holds the capture only CaptureControl can receive it; if that is not set, the window keeps the
// message even over a child.
bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  TControl* control = nullptr;
  if (FHandle && GetCapture() == FHandle) {
    if (CaptureControl && CaptureControl->Parent() == this) control = CaptureControl;
  } else {
    control = ControlAtPos(TPoint(Message.XPos(), Message.YPos()), false);
  }
  if (!control) return false;
  // The child expects coordinates relative to itself: for a child at 10, 20 the window point 15,
  // 50 becomes 5, 30.
  TPoint p(Message.XPos() - control->Left(), Message.YPos() - control->Top());
  if (Message.Msg == WM_MOUSEMOVE && Application) Application->SetMouseControl(control);
  Message.Result = control->Perform(Message.Msg, Message.WParam, PointToLParam(p));
  return true;
}

void TWinControl::DefaultHandler(TMessage& Message) {
  if (!FHandle) {
    Inherited::DefaultHandler(Message);
    return;
  }
  UINT msg = Message.Msg;
  // The parent is offered the context menu first; a result other than 0 means it has been dealt
  // with. Through the parent's own DefaultHandler the request can climb further.
  if (msg == WM_CONTEXTMENU && FParent) {
    Message.Result = FParent->Perform(msg, Message.WParam, Message.LParam);
    if (Message.Result != 0) return;
  }
  // Sends the colour request back to the window that is to be painted. A control answers it in the
  // CN_CTLCOLOR branch below, with its own font and brush.
  if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) {
    Message.Result =
        SendMessageW(reinterpret_cast<HWND>(Message.LParam), CN_BASE + msg, Message.WParam, Message.LParam);
    return;
  }
  if (msg == WM_MEASUREITEM && Message.LParam) {
    // MEASUREITEMSTRUCT names its control by id only (CtlType, CtlID): the child window with that id (a
    // menu's id is 0, and a child control's id is never 0).
    struct MeasureItemHead {
      UINT CtlType, CtlID;
    };
    const UINT id = reinterpret_cast<const MeasureItemHead*>(Message.LParam)->CtlID;
    for (TWinControl* c : FWinControls)
      if (id != 0 && c->FHandle && static_cast<UINT>(GetWindowLongPtrW(c->FHandle, GWLP_ID)) == id) {
        Message.Result = c->Perform(CN_MEASUREITEM, Message.WParam, Message.LParam);
        return;
      }
  }
  if (msg >= CN_CTLCOLORMSGBOX && msg <= CN_CTLCOLORSTATIC) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
    SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(FBrush->Color())));
    // The system paints the background with the returned brush but does not take ownership; it
    // still belongs to FBrush.
    Message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
    return;
  }
  Message.Result = CallWindowProcW(FDefWndProc ? FDefWndProc : DefWindowProcW, FHandle, msg, Message.WParam,
                                   Message.LParam);
}

// Notifications from native controls go to their parent window. This hands them back to the
// control they concern, with CN_BASE added to the number so that it can tell them from messages of
// its own children. Returns false if the handle belongs to no control.
bool TWinControl::DoControlMsg(HWND ControlHandle, TMessage& Message) {
  TWinControl* control = FindControl(ControlHandle);
  if (!control) return false;
  Message.Result = control->Perform(Message.Msg + CN_BASE, Message.WParam, Message.LParam);
  return true;
}

void TWinControl::WMCommand(TMessage& Message) {
  // Menu and accelerator commands have no control handle in LParam, so they fall through to
  // DefaultHandler.
  if (!DoControlMsg(reinterpret_cast<HWND>(Message.LParam), Message)) DefaultHandler(Message);
}

void TWinControl::WMNotify(TMessage& Message) {
  auto* hdr = reinterpret_cast<NMHDR*>(Message.LParam);
  if (!hdr || !DoControlMsg(hdr->hwndFrom, Message)) DefaultHandler(Message);
}

void TWinControl::WMHScroll(TMessage& Message) {
  // LParam is 0 when the window's own scroll bar is used; otherwise it is the handle of a scroll
  // bar control.
  if (!Message.LParam || !DoControlMsg(reinterpret_cast<HWND>(Message.LParam), Message))
    DefaultHandler(Message);
}

void TWinControl::WMVScroll(TMessage& Message) {
  if (!Message.LParam || !DoControlMsg(reinterpret_cast<HWND>(Message.LParam), Message))
    DefaultHandler(Message);
}

void TWinControl::WMDrawItem(TMessage& Message) {
  // DRAWITEMSTRUCT: CtlType, CtlID, itemID, itemAction, itemState, then hwndItem.
  struct DrawItemHead {
    UINT CtlType, CtlID, itemID, itemAction, itemState;
    HWND hwndItem;
  };
  auto* d = reinterpret_cast<DrawItemHead*>(Message.LParam);
  // For a menu hwndItem is a menu handle, which matches no control, so DefaultHandler gets the
  // message.
  if (!d || !DoControlMsg(d->hwndItem, Message)) DefaultHandler(Message);
}

void TWinControl::WMCtlColor(TMessage& Message) {
  if (!DoControlMsg(reinterpret_cast<HWND>(Message.LParam), Message)) DefaultHandler(Message);
}

void TWinControl::WMMouseLeave(TMessage& Message) {
  DefaultHandler(Message);
  if (Application) Application->DoMouseIdle();
}

// --- children --------------------------------------------------------------------------------------

Integer TWinControl::ControlCount() const {
  return static_cast<Integer>(FControls.size() + FWinControls.size());
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Only children owned by Root are reported; children that belong to another owner are left out.
  for (Integer I = 0; I < ControlCount(); ++I)
    if (Controls(I)->Owner() == Root) Proc(Controls(I));
}

// Windowless children are numbered first, then the windowed ones. With 2 windowless and 3 windowed
// children, index 3 is FWinControls[1]. An index out of range raises EListError.
TControl* TWinControl::Controls(Integer Index) const {
  Integer n = static_cast<Integer>(FControls.size());
  if (Index < 0 || Index >= ControlCount())
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return Index < n ? FControls[static_cast<std::size_t>(Index)]
                   : FWinControls[static_cast<std::size_t>(Index - n)];
}

// Only links the child into the lists and sets its parent; InsertControl adds the notifications
// and the layout. New children go to the end, which is the top of the z-order.
void TWinControl::Insert(TControl* AControl) {
  if (!AControl) return;
  if (auto* wc = dynamic_cast<TWinControl*>(AControl)) {
    FWinControls.push_back(wc);
    FTabList.push_back(wc);
  } else {
    FControls.push_back(AControl);
  }
  AControl->FParent = this;
}

void TWinControl::Remove(TControl* AControl) {
  if (auto* wc = dynamic_cast<TWinControl*>(AControl)) {
    EraseValue(FTabList, wc);
    EraseValue(FWinControls, wc);
  } else {
    EraseValue(FControls, AControl);
  }
  AControl->FParent = nullptr;
}

void TWinControl::InsertControl(TControl* AControl) {
  // The container check comes first, before anything has changed.
  AControl->ValidateContainer(this);
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
  Insert(AControl);
  // A control still being read from a stream skips this, since its properties are not complete
  // yet.
  if (!AControl->ComponentState().Contains(csReading)) {
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    if (auto* wc = dynamic_cast<TWinControl*>(AControl)) {
      wc->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
      // Creates and shows the child's window if this parent is already showing.
      wc->UpdateControlState();
    } else if (FHandle) {
      AControl->Invalidate();
    }
    AlignControl(AControl);
  }
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

// The reverse of InsertControl. Focus, window and painted area are given up while the child still
// knows its parent; only then is it unlinked and the gap closed by Realign. The child is not
// freed.
void TWinControl::RemoveControl(TControl* AControl) {
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  if (auto* wc = dynamic_cast<TWinControl*>(AControl)) {
    wc->RemoveFocus(true);
    wc->DestroyHandle();
  } else if (FHandle) {
    AControl->InvalidateControl(AControl->Visible(), false);
  }
  Remove(AControl);
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
  Realign();
}

// A control counts as containing itself; null gives false.
bool TWinControl::ContainsControl(TControl* Control) {
  while (Control && Control != this)
    Control = Control->Parent();
  return Control != nullptr;
}

TControl* TWinControl::FindChildControl(const String& ControlName) {
  for (Integer i = 0; i < ControlCount(); ++i)
    if (SameText(Controls(i)->Name(), ControlName)) return Controls(i);
  return nullptr;
}

TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls,
                                    bool AllLevels) {
  return FindControlAt(Pos, AllowDisabled, AllowWinControls, AllLevels);
}

TControl* TWinControl::FindControlAt(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls,
                                     bool AllLevels) {
  // Tests a child in its own coordinates. CM_HITTEST lets a control of irregular shape refuse a
  // point inside its rectangle.
  auto hit = [&](TControl* c) {
    TPoint p(Pos.X - c->Left(), Pos.Y - c->Top());
    return c->ClientRect().Contains(p) && c->Visible() && (c->Enabled() || AllowDisabled) &&
           c->Perform(CM_HITTEST, 0, PointToLParam(p)) != 0;
  };
  TControl* found = nullptr;
  if (AllowWinControls)
    for (auto it = FWinControls.rbegin(); it != FWinControls.rend() && !found; ++it)
      if (hit(*it)) found = *it;
  if (!found)
    for (auto it = FControls.rbegin(); it != FControls.rend() && !found; ++it)
      if (hit(*it)) found = *it;
  // Goes down into the windowed child that was hit and keeps that child if nothing inside it
  // matches.
  if (AllLevels)
    if (auto* wc = dynamic_cast<TWinControl*>(found)) {
      TPoint p(Pos.X - wc->Left(), Pos.Y - wc->Top());
      if (TControl* inner = wc->FindControlAt(p, AllowDisabled, true, true)) found = inner;
    }
  return found;
}

// Offers one message to the children in Controls order and stops at the first one that sets a
// result other than 0. Handlers of notifications meant for all children must therefore leave the
// result at 0.
void TWinControl::Broadcast(TMessage& Message) {
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->WindowProc())
      c->WindowProc()(Message);
    else
      c->WndProc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT Msg) {
  TMessage m(Msg, 0, 0);
  Broadcast(m);
}

void TWinControl::SetZOrder(bool TopMost) {
  if (!FParent) {
    if (FHandle) SetWindowPos(FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return;
  }
  // The list order is the z-order, with the topmost control last. It is changed even without a
  // window, so that CreateHandle can apply it later.
  auto& list = FParent->FWinControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  if (TopMost)
    list.push_back(this);
  else
    list.insert(list.begin(), this);
  if (FHandle)
    SetWindowPos(FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Finds the nearest higher sibling that has a window. For the order A, B, C with only C created, B
// is placed behind C; with no such sibling it goes to the top.
HWND TWinControl::PrecedingWindow(TWinControl* Control) {
  auto it = std::find(FWinControls.begin(), FWinControls.end(), Control);
  if (it != FWinControls.end())
    for (++it; it != FWinControls.end(); ++it)
      if ((*it)->FHandle) return (*it)->FHandle;
  return HWND_TOP;
}

// --- showing ---------------------------------------------------------------------------------------

void TWinControl::UpdateShowing() {
  // A control being read or destroyed counts as hidden, whatever its Visible property says.
  bool show =
      Visible() && !FControlState.Contains(csReadingState) && !ComponentState().Contains(csDestroying);
  if (show) {
    if (!FHandle) CreateHandle();
    // Children are made ready before this window is shown, so they appear together with it. The
    // index is checked against the list's size on each round, because creating windows runs
    // handlers that may change the list.
    for (std::size_t i = 0; i < FWinControls.size(); ++i)
      FWinControls[i]->UpdateShowing();
  }
  if (FHandle && FShowing != show) {
    // CMShowingChanged reads FShowing to choose between showing and hiding, so it is set first and
    // turned back if the change fails.
    FShowing = show;
    auto Undone = OnFailure([&] { FShowing = !show; });
    Perform(CM_SHOWINGCHANGED, 0, 0);
  }
}

// Climbs to the topmost parent and stops if any parent on the way is not showing; that parent's
// UpdateShowing reaches this control later. The topmost control must be a form or have a foreign
// parent window.
void TWinControl::UpdateControlState() {
  TWinControl* control = this;
  while (control->FParent) {
    control = control->FParent;
    if (!control->Showing()) return;
  }
  if (dynamic_cast<TCustomForm*>(control) || control->ParentWindow()) UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage&) {
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                   (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
  // A control about to be hidden must not keep the focus, so it is moved away before the window
  // disappears.
  if (!Visible() && FParent) RemoveFocus(false);
  UpdateControlState();
  (void)Message;
}

void TWinControl::CMEnabledChanged(TMessage&) {
  if (!Enabled() && FParent) RemoveFocus(false);
  if (FHandle) EnableWindow(FHandle, Enabled());
}

void TWinControl::CMColorChanged(TMessage& Message) {
  Inherited::CMColorChanged(Message);
  // The brush follows the new colour before the children are told, because they may take their
  // colour from this control.
  FBrush->SetColor(FaceColor());
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  Inherited::CMFontChanged(Message);
  if (FHandle) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), 0);
  NotifyControls(CM_PARENTFONTCHANGED);
}
