// TWinControl: the window and its class, children and their alignment, painting, keys, focus and
// tab order; and the windowed control lookups.
#include <algorithm>
#include <climits>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"

namespace {
const Char* const kControlProp = u"KxControl";
thread_local TWinControl* CreationControl = nullptr;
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
    control = CreationControl;
    CreationControl = nullptr;
    control->FHandle = Wnd;
    SetPropW(Wnd, kControlProp, control);
  }
  if (!control) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  TMessage m(Msg, WParam, LParam);
  control->MainWndProc(m);
  if (Msg == WM_NCDESTROY) RemovePropW(Wnd, kControlProp);
  return m.Result;
}

TWinControl* FindControl(HWND Handle) {
  if (!Handle) return nullptr;
  return static_cast<TWinControl*>(GetPropW(Handle, kControlProp));
}

TWinControl* FindControlAtPos(const TPoint& Pos) {
  for (HWND h = WindowFromPoint(Pos); h; h = GetParent(h))
    if (TWinControl* c = FindControl(h)) return c;
  return nullptr;
}

TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled) {
  TWinControl* window = FindControlAtPos(Pos);
  if (!window) return nullptr;
  TControl* control = window->ControlAtPos(window->ScreenToClient(Pos), AllowDisabled);
  return control ? control : window;
}

TControl* GetCaptureControl() {
  TControl* result = FindControl(GetCapture());
  if (result && CaptureControl && CaptureControl->Parent() == result) result = CaptureControl;
  return result;
}

void SetCaptureControl(TControl* Control) {
  ReleaseCapture();
  CaptureControl = nullptr;
  if (!Control) return;
  auto* wc = dynamic_cast<TWinControl*>(Control);
  if (!wc) {
    if (!Control->Parent()) return;
    CaptureControl = Control;
    wc = Control->Parent();
  }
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
KX_MESSAGE(CM_INVALIDATE, CMInvalidate)
KX_MESSAGE(CM_RECREATEWND, CMRecreateWnd)
KX_MESSAGE(CM_CHILDKEY, CMChildKey)
KX_MESSAGE(CM_WANTSPECIALKEY, CMWantSpecialKey)
KX_END_MESSAGE_MAP(TWinControl)

void TWinControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FBrush = New<TBrush>();
  FBrush->SetColor(FColor);
  FParentDoubleBuffered = true;
}

void TWinControl::CreateParented(HWND ParentWindow) {
  FParentWindow = ParentWindow;
  Create(nullptr);
}

void TWinControl::Destroy() {
  Destroying();
  if (FParent) RemoveFocus(true);
  if (FHandle) DestroyWindowHandle();
  // A parent frees its children, whoever owns them.
  while (ControlCount() > 0) {
    TControl* child = Controls(ControlCount() - 1);
    Remove(child);
    child->Free();
  }
  FreeAndNil(FBrush);
  Inherited::Destroy();
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (FParent) FParent->HandleNeeded();
  CreateHandle();
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  CreateWnd();
  for (TWinControl* c : FWinControls)
    c->UpdateAnchorRules();
  for (TControl* c : FControls)
    c->UpdateAnchorRules();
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
  if (FControlStyle.Contains(csAcceptsControls)) {
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  if (!ComponentState().Contains(csDesigning) && !Enabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  Params.WndParent = FParent ? FParent->Handle() : ParentWindow();
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  Params.WindowClass.lpfnWndProc = DefWindowProcW;
  Params.WindowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Params.WindowClass.hbrBackground = nullptr;
  Params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& Params, const Char* ControlClassName) {
  WNDCLASSW wc{};
  if (!GetClassInfoW(nullptr, ControlClassName, &wc)) return;
  Params.WindowClass = wc;
  Params.WindowClass.hInstance = nullptr;
  Params.WindowClass.style &= ~(CS_OWNDC | CS_CLASSDC | CS_PARENTDC | CS_GLOBALCLASS);
  Params.WindowClass.style |= CS_VREDRAW | CS_HREDRAW;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (!params.WndParent && (params.Style & WS_CHILD))
    throw EInvalidOperation(u"Control '" + Name() + u"' has no parent window");
  FDefWndProc = params.WindowClass.lpfnWndProc ? params.WindowClass.lpfnWndProc : DefWindowProcW;
  WNDCLASSW existing{};
  bool registered = GetClassInfoW(params.WindowClass.hInstance, params.WinClassName.c_str(), &existing);
  if (!registered || existing.lpfnWndProc != KxControlWndProc) {
    if (registered) UnregisterClassW(params.WinClassName.c_str(), params.WindowClass.hInstance);
    WNDCLASSW wc = params.WindowClass;
    wc.lpfnWndProc = KxControlWndProc;
    wc.lpszClassName = params.WinClassName.c_str();
    if (!RegisterClassW(&wc))
      throw EOSError(u"Cannot register the window class " + params.WinClassName, GetLastError());
  }
  TWinControl* saved = CreationControl;
  CreationControl = this;
  {
    auto Cleanup = Finally([&] { CreationControl = saved; });
    CreateWindowHandle(params);
  }
  if (!FHandle) throw EOSError(u"Cannot create the window of " + ClassName(), GetLastError());
  if ((GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD) && GetWindowLongPtrW(FHandle, GWLP_ID) == 0)
    SetWindowLongPtrW(FHandle, GWLP_ID, reinterpret_cast<LONG_PTR>(FHandle));
  FText.clear();
  UpdateBounds();
  Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), 1);
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  HWND h = CreateWindowExW(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(), Params.Style,
                           Params.X, Params.Y, Params.Width, Params.Height, Params.WndParent, nullptr,
                           Params.WindowClass.hInstance, Params.Param);
  if (h) FHandle = h;
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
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
  FControlState.Include(csDestroyingHandle);
  HWND h = FHandle;
  if (h) DestroyWindow(h);
  FControlState.Exclude(csDestroyingHandle);
  FHandle = nullptr;
  FShowing = false;
}

void TWinControl::WMNCDestroy(TMessage& Message) {
  DefaultHandler(Message);
  FHandle = nullptr;
  FShowing = false;
}

void TWinControl::RecreateWnd() {
  if (FHandle) Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::CMRecreateWnd(TMessage&) {
  bool wasFocused = Focused();
  FControlState.Include(csRecreating);
  {
    auto Cleanup = Finally([&] { FControlState.Exclude(csRecreating); });
    DestroyHandle();
    UpdateControlState();
  }
  if (wasFocused && FHandle) ::SetFocus(FHandle);
}

void TWinControl::SetParentWindow(HWND Value) {
  if (FParent || ParentWindow() == Value) return;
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
    if (WindowProc())
      WindowProc()(Message);
    else
      WndProc(Message);
  } catch (...) {
    if (Application)
      Application->HandleException(this);
    else
      throw;
  }
}

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SETFOCUS: {
    TCustomForm* form = GetParentForm(this);
    if (form && !form->SetFocusedControl(this)) return;
    break;
  }
  case WM_KILLFOCUS:
    if (FControlState.Contains(csFocusing)) return;
    break;
  case WM_NCHITTEST:
    Inherited::WndProc(Message);
    if (Message.Result == HTTRANSPARENT &&
        ControlAtPos(ScreenToClient(TPoint(Message.XPos(), Message.YPos())), false))
      Message.Result = HTCLIENT;
    return;
  case WM_CANCELMODE:
    if (FHandle && GetCapture() == FHandle && CaptureControl && CaptureControl->Parent() == this)
      CaptureControl->Perform(WM_CANCELMODE, 0, 0);
    break;
  default:
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST && Message.Msg != WM_MOUSEWHEEL &&
        Message.Msg != WM_MOUSEHWHEEL) {
      if (IsControlMouseMsg(Message)) {
        if (Message.Result == 0 && FHandle)
          DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
        return;
      }
      if (Message.Msg == WM_MOUSEMOVE && FHandle) {
        // Ask for WM_MOUSELEAVE so that the control under the mouse is known when it leaves.
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, FHandle, 0};
        TrackMouseEvent(&tme);
        if (Application) Application->SetMouseControl(this);
      }
    } else if (Message.Msg >= WM_KEYFIRST && Message.Msg <= WM_KEYLAST) {
      if (Dragging()) return;
    }
    break;
  }
  Inherited::WndProc(Message);
}

bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  TControl* control = nullptr;
  if (FHandle && GetCapture() == FHandle) {
    if (CaptureControl && CaptureControl->Parent() == this) control = CaptureControl;
  } else {
    control = ControlAtPos(TPoint(Message.XPos(), Message.YPos()), false);
  }
  if (!control) return false;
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
  if (msg == WM_CONTEXTMENU && FParent) {
    Message.Result = FParent->Perform(msg, Message.WParam, Message.LParam);
    if (Message.Result != 0) return;
  }
  if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) {
    Message.Result =
        SendMessageW(reinterpret_cast<HWND>(Message.LParam), CN_BASE + msg, Message.WParam, Message.LParam);
    return;
  }
  if (msg >= CN_CTLCOLORMSGBOX && msg <= CN_CTLCOLORSTATIC) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(FFont->Color())));
    SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(FBrush->Color())));
    Message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
    return;
  }
  Message.Result = CallWindowProcW(FDefWndProc ? FDefWndProc : DefWindowProcW, FHandle, msg, Message.WParam,
                                   Message.LParam);
}

bool TWinControl::DoControlMsg(HWND ControlHandle, TMessage& Message) {
  TWinControl* control = FindControl(ControlHandle);
  if (!control) return false;
  Message.Result = control->Perform(Message.Msg + CN_BASE, Message.WParam, Message.LParam);
  return true;
}

void TWinControl::WMCommand(TMessage& Message) {
  if (!DoControlMsg(reinterpret_cast<HWND>(Message.LParam), Message)) DefaultHandler(Message);
}

void TWinControl::WMNotify(TMessage& Message) {
  auto* hdr = reinterpret_cast<NMHDR*>(Message.LParam);
  if (!hdr || !DoControlMsg(hdr->hwndFrom, Message)) DefaultHandler(Message);
}

void TWinControl::WMHScroll(TMessage& Message) {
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
  if (!d || !DoControlMsg(d->hwndItem, Message)) DefaultHandler(Message);
}

void TWinControl::WMCtlColor(TMessage& Message) {
  if (!DoControlMsg(reinterpret_cast<HWND>(Message.LParam), Message)) DefaultHandler(Message);
}

void TWinControl::WMMouseLeave(TMessage& Message) {
  DefaultHandler(Message);
  if (Application) Application->DoMouseIdle();
}

// --- bounds ----------------------------------------------------------------------------------------

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight && !AutoSize()) return;
  if (!FHandle && !CheckNewSize(AWidth, AHeight)) return;
  if (FHandle && !IsIconic(FHandle)) {
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
  }
  UpdateAnchorRules();
  RequestAlign();
}

void TWinControl::UpdateBounds() {
  RECT r{};
  GetWindowRect(FHandle, &r);
  if (GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD) {
    if (HWND parent = GetParent(FHandle)) MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
  }
  if (IsIconic(FHandle)) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(FHandle, &wp);
    r = wp.rcNormalPosition;
  }
  FLeft = r.left;
  FTop = r.top;
  FWidth = r.right - r.left;
  FHeight = r.bottom - r.top;
  UpdateAnchorRules();
}

void TWinControl::WMWindowPosChanging(TMessage& Message) {
  if (!ComponentState().Contains(csReading) && !ComponentState().Contains(csDestroying)) {
    auto* wp = reinterpret_cast<WINDOWPOS*>(Message.LParam);
    if (wp && !(wp->flags & SWP_NOSIZE) && !CheckNewSize(wp->cx, wp->cy)) wp->flags |= SWP_NOSIZE;
  }
  DefaultHandler(Message);
}

void TWinControl::WMWindowPosChanged(TMessage& Message) {
  if (!FControlState.Contains(csDestroyingHandle) && FHandle) UpdateBounds();
  Inherited::WMWindowPosChanged(Message);
}

void TWinControl::WMSize(TMessage& Message) {
  if (FHandle) UpdateBounds();
  DefaultHandler(Message);
  Realign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMMove(TMessage& Message) {
  DefaultHandler(Message);
  if (FHandle) UpdateBounds();
}

TRect TWinControl::GetClientRect() {
  RECT r{};
  ::GetClientRect(Handle(), &r);
  return r;
}

TPoint TWinControl::GetClientOrigin() {
  POINT p{0, 0};
  ::ClientToScreen(Handle(), &p);
  return p;
}

void TWinControl::SetClientSize(const TPoint& Value) {
  TRect client = GetClientRect();
  SetBounds(FLeft, FTop, FWidth - client.Right + Value.X, FHeight - client.Bottom + Value.Y);
}

void TWinControl::AdjustSize() {
  if (ComponentState().Contains(csLoading)) return;
  if (FHandle) {
    Integer w = FWidth, h = FHeight;
    if (!CheckNewSize(w, h)) return;
    SetWindowPos(FHandle, nullptr, 0, 0, w, h, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER);
    RequestAlign();
  } else {
    Integer w = FWidth, h = FHeight;
    if (CheckNewSize(w, h)) {
      FWidth = w;
      FHeight = h;
      RequestAlign();
    }
  }
}

bool TWinControl::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  TRect extents(INT_MAX, INT_MAX, 0, 0);
  bool any = false;
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    any = true;
    extents.Left = std::min(extents.Left, c->Left());
    extents.Top = std::min(extents.Top, c->Top());
    extents.Right = std::max(extents.Right, c->Left() + c->Width());
    extents.Bottom = std::max(extents.Bottom, c->Top() + c->Height());
  }
  if (!any) return true;
  TRect client = FHandle ? GetClientRect() : TRect(0, 0, FWidth, FHeight);
  NewWidth = FWidth - client.Right + extents.Right;
  NewHeight = FHeight - client.Bottom + extents.Bottom;
  return true;
}

void TWinControl::ScaleBy(Integer M, Integer D) {
  DisableAlign();
  auto Cleanup = Finally([&] { EnableAlign(); });
  ChangeScale(M, D);
}

void TWinControl::ChangeScale(Integer M, Integer D) {
  DisableAlign();
  for (Integer i = 0; i < ControlCount(); ++i)
    Controls(i)->ChangeScale(M, D);
  Inherited::ChangeScale(M, D);
  EnableAlign();
}

// --- alignment -------------------------------------------------------------------------------------

void TWinControl::DisableAlign() {
  ++FAlignLevel;
}

void TWinControl::EnableAlign() {
  if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* AControl) {
  if (!FHandle || ComponentState().Contains(csDestroying)) return;
  if (FAlignLevel != 0) {
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  DisableAlign();
  auto Cleanup = Finally([&] {
    FControlState.Exclude(csAlignmentNeeded);
    EnableAlign();
  });
  TRect rect = GetClientRect();
  AlignControls(AControl, rect);
}

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  AdjustClientRect(Rect);
  FControlState.Include(csAligning);
  {
    auto Cleanup = Finally([&] { FControlState.Exclude(csAligning); });
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient, alCustom, alNone})
      DoAlign(AControl, a, Rect);
  }
  ControlsAligned();
}

namespace {
bool InsertBefore(TControl* C1, TControl* C2, TAlign AAlign) {
  switch (AAlign) {
  case alTop:
    return C1->Top() < C2->Top();
  case alBottom:
    return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
  case alLeft:
    return C1->Left() < C2->Left();
  case alRight:
    return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
  default:
    return false;
  }
}
} // namespace

// Lays out the controls of one alignment: those nearer the edge they align to come first; the control
// that asked for alignment (AControl) keeps the place it was given.
void TWinControl::DoAlign(TControl* AControl, TAlign AAlign, TRect& Rect) {
  auto eligible = [&](TControl* c) { return c->Align() == AAlign && (AAlign == alNone || c->Visible()); };
  std::vector<TControl*> list;
  if (AControl && AControl->Parent() == this && eligible(AControl)) list.push_back(AControl);
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c == AControl || !eligible(c)) continue;
    std::size_t j = 0;
    while (j < list.size() &&
           !(AAlign == alCustom ? CustomAlignInsertBefore(c, list[j]) : InsertBefore(c, list[j], AAlign)))
      ++j;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), c);
  }
  for (TControl* c : list)
    DoPosition(c, AAlign, Rect);
}

void TWinControl::DoPosition(TControl* Control, TAlign AAlign, TRect& Rect) {
  Integer newLeft, newTop, newWidth, newHeight;
  if (AAlign == alNone || !(Control->Anchors() == AnchorAlign(AAlign))) {
    if (Control->FOriginalParentSize.X != 0 && Control->FOriginalParentSize.Y != 0) {
      newLeft = Control->Left();
      newTop = Control->Top();
      newWidth = Control->Width();
      newHeight = Control->Height();
      TPoint parentSize = FHandle ? GetClientRect().BottomRight() : TPoint(FWidth, FHeight);
      const TAnchors& a = Control->Anchors();
      TPoint orig = Control->FOriginalParentSize, rules = Control->FAnchorRules;
      if (a.Contains(akRight)) {
        if (a.Contains(akLeft))
          newWidth = parentSize.X - (orig.X - rules.X);
        else
          newLeft = parentSize.X - (orig.X - rules.X);
      } else if (!a.Contains(akLeft)) {
        newLeft = MulDiv(rules.X, parentSize.X, orig.X) - newWidth / 2;
      }
      if (a.Contains(akBottom)) {
        if (a.Contains(akTop))
          newHeight = parentSize.Y - (orig.Y - rules.Y);
        else
          newTop = parentSize.Y - (orig.Y - rules.Y);
      } else if (!a.Contains(akTop)) {
        newTop = MulDiv(rules.Y, parentSize.Y, orig.Y) - newHeight / 2;
      }
      Control->FAnchorMove = true;
      auto Cleanup = Finally([&] { Control->FAnchorMove = false; });
      Control->SetBounds(newLeft, newTop, newWidth, newHeight);
    }
    if (AAlign == alNone) return;
  }
  newWidth = Rect.Right - Rect.Left;
  if (newWidth < 0 || AAlign == alLeft || AAlign == alRight || AAlign == alCustom)
    newWidth = Control->Width();
  newHeight = Rect.Bottom - Rect.Top;
  if (newHeight < 0 || AAlign == alTop || AAlign == alBottom || AAlign == alCustom)
    newHeight = Control->Height();
  newLeft = Rect.Left;
  newTop = Rect.Top;
  switch (AAlign) {
  case alTop:
    Rect.Top += newHeight;
    break;
  case alBottom:
    Rect.Bottom -= newHeight;
    newTop = Rect.Bottom;
    break;
  case alLeft:
    Rect.Left += newWidth;
    break;
  case alRight:
    Rect.Right -= newWidth;
    newLeft = Rect.Right;
    break;
  case alCustom:
    newLeft = Control->Left();
    newTop = Control->Top();
    CustomAlignPosition(Control, newLeft, newTop, newWidth, newHeight, Rect);
    break;
  default:
    break;
  }
  Control->FAnchorMove = true;
  {
    auto Cleanup = Finally([&] { Control->FAnchorMove = false; });
    Control->SetBounds(newLeft, newTop, newWidth, newHeight);
  }
  // The control may not take the size it was given (constraints): the space left follows its real size.
  if (Control->Width() != newWidth || Control->Height() != newHeight) {
    switch (AAlign) {
    case alTop:
      Rect.Top -= newHeight - Control->Height();
      break;
    case alBottom:
      Rect.Bottom += newHeight - Control->Height();
      break;
    case alLeft:
      Rect.Left -= newWidth - Control->Width();
      break;
    case alRight:
      Rect.Right += newWidth - Control->Width();
      break;
    case alClient:
      Rect.Right += newWidth - Control->Width();
      Rect.Bottom += newHeight - Control->Height();
      break;
    default:
      break;
    }
  }
}

// --- children --------------------------------------------------------------------------------------

Integer TWinControl::ControlCount() const {
  return static_cast<Integer>(FControls.size() + FWinControls.size());
}

TControl* TWinControl::Controls(Integer Index) const {
  Integer n = static_cast<Integer>(FControls.size());
  if (Index < 0 || Index >= ControlCount())
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return Index < n ? FControls[static_cast<std::size_t>(Index)]
                   : FWinControls[static_cast<std::size_t>(Index - n)];
}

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
  AControl->ValidateContainer(this);
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
  Insert(AControl);
  if (!AControl->ComponentState().Contains(csReading)) {
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    if (auto* wc = dynamic_cast<TWinControl*>(AControl)) {
      wc->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
      wc->UpdateControlState();
    } else if (FHandle) {
      AControl->Invalidate();
    }
    AlignControl(AControl);
  }
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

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
  if (AllLevels)
    if (auto* wc = dynamic_cast<TWinControl*>(found)) {
      TPoint p(Pos.X - wc->Left(), Pos.Y - wc->Top());
      if (TControl* inner = wc->FindControlAt(p, AllowDisabled, true, true)) found = inner;
    }
  return found;
}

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

HWND TWinControl::PrecedingWindow(TWinControl* Control) {
  auto it = std::find(FWinControls.begin(), FWinControls.end(), Control);
  if (it != FWinControls.end())
    for (++it; it != FWinControls.end(); ++it)
      if ((*it)->FHandle) return (*it)->FHandle;
  return HWND_TOP;
}

// --- showing ---------------------------------------------------------------------------------------

void TWinControl::UpdateShowing() {
  bool show =
      Visible() && !FControlState.Contains(csReadingState) && !ComponentState().Contains(csDestroying);
  if (show) {
    if (!FHandle) CreateHandle();
    for (std::size_t i = 0; i < FWinControls.size(); ++i)
      FWinControls[i]->UpdateShowing();
  }
  if (FHandle && FShowing != show) {
    FShowing = show;
    auto Undone = OnFailure([&] { FShowing = !show; });
    Perform(CM_SHOWINGCHANGED, 0, 0);
  }
}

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
  FBrush->SetColor(FColor);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  Inherited::CMFontChanged(Message);
  if (FHandle) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), 0);
  NotifyControls(CM_PARENTFONTCHANGED);
}

// --- painting --------------------------------------------------------------------------------------

void TWinControl::Invalidate() {
  Perform(CM_INVALIDATE, 0, 0);
}

void TWinControl::CMInvalidate(TMessage& Message) {
  if (!FHandle) return;
  if (FParent) FParent->Perform(CM_INVALIDATE, 1, 0);
  if (Message.WParam == 0) {
    InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
    for (Integer i = 0; i < ControlCount(); ++i)
      if (Controls(i)->ControlStyle().Contains(csParentBackground)) Controls(i)->Invalidate();
  }
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::SetDoubleBuffered(bool Value) {
  if (FDoubleBuffered == Value) return;
  FDoubleBuffered = Value;
  FParentDoubleBuffered = false;
  Perform(CM_DOUBLEBUFFEREDCHANGED, 0, 0);
}

void TWinControl::SetParentBackground(bool Value) {
  if (ParentBackground() == Value) return;
  if (Value)
    FControlStyle.Include(csParentBackground);
  else
    FControlStyle.Exclude(csParentBackground);
  Invalidate();
}

void TWinControl::WMPaint(TMessage& Message) {
  if (!FDoubleBuffered || Message.WParam != 0) {
    if (!FControlState.Contains(csCustomPaint) && ControlCount() == 0)
      DefaultHandler(Message);
    else
      PaintHandler(Message);
    return;
  }
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(FHandle, &ps);
  auto Painted = Finally([&] { EndPaint(FHandle, &ps); });
  Integer w = ps.rcPaint.right - ps.rcPaint.left, h = ps.rcPaint.bottom - ps.rcPaint.top;
  if (w > 0 && h > 0) {
    HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bmp);
    SetWindowOrgEx(mem, ps.rcPaint.left, ps.rcPaint.top, nullptr);
    auto Released = Finally([&] {
      SelectObject(mem, old);
      DeleteDC(mem);
      DeleteObject(bmp);
    });
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem), reinterpret_cast<LPARAM>(mem));
    Message.WParam = reinterpret_cast<WPARAM>(mem);
    WMPaint(Message);
    Message.WParam = 0;
    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, w, h, mem, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
  }
}

void TWinControl::PaintHandler(TMessage& Message) {
  HDC dc = Message.DC();
  PAINTSTRUCT ps{};
  if (!dc) dc = BeginPaint(FHandle, &ps);
  auto Painted = Finally([&] {
    if (!Message.DC()) EndPaint(FHandle, &ps);
  });
  {
    if (FControls.empty()) {
      PaintWindow(dc);
    } else {
      int saved = SaveDC(dc);
      int clip = SIMPLEREGION;
      for (TControl* c : FControls)
        if (c->Visible() && c->ControlStyle().Contains(csOpaque)) {
          clip = ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
          if (clip == NULLREGION) break;
        }
      if (clip != NULLREGION) PaintWindow(dc);
      RestoreDC(dc, saved);
    }
    PaintControls(dc, nullptr);
  }
}

void TWinControl::PaintWindow(HDC DC) {
  TMessage m(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
  DefaultHandler(m);
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
  std::size_t i = 0;
  if (First) {
    auto it = std::find(FControls.begin(), FControls.end(), First);
    if (it != FControls.end()) i = static_cast<std::size_t>(it - FControls.begin());
  }
  for (; i < FControls.size(); ++i) {
    TControl* c = FControls[i];
    RECT r = c->BoundsRect();
    if (!c->Visible() || !RectVisible(DC, &r)) continue;
    if (FControlState.Contains(csPaintCopy)) c->FControlState.Include(csPaintCopy);
    int saved = SaveDC(DC);
    MoveWindowOrg(DC, c->Left(), c->Top());
    IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    RestoreDC(DC, saved);
    c->FControlState.Exclude(csPaintCopy);
  }
}

void TWinControl::PaintTo(HDC DC, Integer X, Integer Y) {
  FControlState.Include(csPaintCopy);
  int saved = SaveDC(DC);
  MoveWindowOrg(DC, X, Y);
  IntersectClipRect(DC, 0, 0, FWidth, FHeight);
  Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), reinterpret_cast<LPARAM>(DC));
  Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
  for (TWinControl* c : FWinControls)
    if (c->Visible()) c->PaintTo(DC, c->Left(), c->Top());
  RestoreDC(DC, saved);
  FControlState.Exclude(csPaintCopy);
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  HDC dc = Message.DC();
  if (!FDoubleBuffered || Message.WParam == static_cast<WPARAM>(Message.LParam)) {
    RECT r = GetClientRect();
    if (FControlStyle.Contains(csParentBackground) && FParent)
      ::FillRect(dc, &r, FParent->Brush()->Handle());
    else
      ::FillRect(dc, &r, FBrush->Handle());
  }
  Message.Result = 1;
}

void TWinControl::WMSetCursor(TMessage& Message) {
  if (reinterpret_cast<HWND>(Message.WParam) == FHandle &&
      static_cast<SmallInt>(Message.LParamLo()) == HTCLIENT) {
    TCursor cursor = Screen ? Screen->Cursor() : crDefault;
    if (cursor == crDefault) {
      POINT p{};
      GetCursorPos(&p);
      if (TControl* c = ControlAtPos(ScreenToClient(p), false)) cursor = c->Cursor();
      if (cursor == crDefault) cursor = Cursor();
    }
    if (cursor != crDefault && Screen) {
      ::SetCursor(Screen->Cursors(cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
}

// --- keys ------------------------------------------------------------------------------------------

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

bool TWinControl::DoKeyEvent(TMessage& Message, bool (TWinControl::*Preview)(TMessage&),
                             void (TWinControl::*Handler)(Word&, TShiftState)) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != static_cast<TWinControl*>(this) && form->KeyPreview() &&
      (static_cast<TWinControl*>(form)->*Preview)(Message))
    return true;
  if (!FControlStyle.Contains(csNoStdEvents)) {
    Word key = Message.CharCode();
    (this->*Handler)(key, KeyDataToShiftState(Message.KeyData()));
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

// A key before it is translated: the control's children and its form get the chance to take it as a
// dialog key (Tab, arrows, Enter, Escape) unless the control wants it.
void TWinControl::CNKeyDown(TMessage& Message) {
  Message.Result = 1;
  if (!ComponentState().Contains(csDesigning)) {
    if (Perform(CM_CHILDKEY, Message.CharCode(), reinterpret_cast<LPARAM>(this)) != 0) return;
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
  if (!ComponentState().Contains(csDesigning) && (Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
    TCustomForm* form = GetParentForm(this);
    if (form && form->Perform(CM_DIALOGCHAR, Message.CharCode(), Message.LParam) != 0) return;
  }
  Message.Result = 0;
}

void TWinControl::CNSysKeyDown(TMessage& Message) {
  Message.Result = 0;
}

void TWinControl::CNSysChar(TMessage& Message) {
  Message.Result = 0;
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
  for (TWinControl* c = this; c != form; c = c->FParent) {
    if (!c || !(c->Visible() && c->Enabled())) return false;
  }
  return true;
}

bool TWinControl::Focused() {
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

Integer TWinControl::TabOrder() const {
  if (!FParent) return -1;
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

void TWinControl::SetTabOrder(Integer Value) {
  Integer cur = TabOrder();
  if (cur < 0) return;
  auto& list = FParent->FTabList;
  Integer count = static_cast<Integer>(list.size());
  Value = std::clamp(Value, 0, count - 1);
  if (Value == cur) return;
  list.erase(list.begin() + cur);
  list.insert(list.begin() + Value, this);
}

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  if (FHandle) {
    LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
    SetWindowLongPtrW(FHandle, GWL_STYLE,
                      Value ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP)));
  }
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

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
      if (start == -1) start = GoForward ? count - 1 : 0;
      Integer i = start;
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
  if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
    next->SetFocus();
}

void TWinControl::SelectFirst() {
  TCustomForm* form = GetParentForm(this);
  if (!form) return;
  TWinControl* c = form->ActiveControl();
  if (!c || !ContainsControl(c)) c = FindNextControl(nullptr, true, true, false);
  if (c) c->SetFocus();
}
