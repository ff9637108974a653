// The application object and its message loop, hints, the screen and its monitors, and the globals.
#include <cstdio>

#include "platform/forms/Forms.h"
#include "platform/forms/InitProc.h"
#include "platform/forms/StdActns.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Threads.h"

namespace {
// One id serves both hint delays, before showing and before hiding; FHintTimerShows tells
// HintTimerExpired which one ran out.
constexpr UINT_PTR kHintTimerId = 1;

// The globals exist from start-up (nothing here touches the window layer) until DoneApplication.
struct TGlobals {
  TGlobals() {
    Mouse = New<TMouse>();
    Screen = New<TScreen>(nullptr);
    Application = New<TApplication>(nullptr);
  }
};
} // namespace

TInitProc InitProc = nullptr;
TApplication* Application = nullptr;
TScreen* Screen = nullptr;
static TGlobals kGlobals;

// Application goes before Screen: freeing it destroys the forms it owns, and TCustomForm::Destroy
// still calls Screen->RemoveForm.
void DoneApplication() {
  if (Application) {
    Application->CancelHint();
    FreeAndNil(Application);
  }
  FreeAndNil(Screen);
  FreeAndNil(Mouse);
}

// The part before the bar is the popup text. For "Save|Saves the file" Pos gives 5 and Copy takes
// 4 characters, "Save". Without a bar the whole hint is returned; a hint that starts with a bar
// gives an empty string.
String GetShortHint(const String& Hint) {
  Integer i = Pos(u"|", Hint);
  return i == 0 ? Hint : Copy(Hint, 1, i - 1);
}

// The bar in "Save|Saves the file" is character 5, so the copy starts at 6. Without a bar the long
// hint equals the short one.
String GetLongHint(const String& Hint) {
  Integer i = Pos(u"|", Hint);
  return i == 0 ? Hint : Copy(Hint, i + 1);
}

// --- TApplication ----------------------------------------------------------------------------------

TClass& TApplication::HintWindowClass() {
  static TClass cls = THintWindow::StaticClass();
  return cls;
}

void TApplication::Initialize() {
  if (InitProc) InitProc();
}

void TApplication::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FShowHint = true;
  FHintColor = clInfoBk;
  FHintPause = 500;
  FHintShortPause = 50;
  FHintHidePause = 2500;
  FShowMainForm = true;
  String exe = ::ExeName();
  // In "/opt/app/demo.tool.exe" the last separator is character 9, so the title starts at 10 as
  // "demo.tool.exe". Without a separator slash stays 0 and the copy starts at 1.
  Integer slash = 0;
  for (Integer i = Length(exe); i > 0; --i)
    if (exe[static_cast<std::size_t>(i - 1)] == u'/' || exe[static_cast<std::size_t>(i - 1)] == u'\\') {
      slash = i;
      break;
    }
  FTitle = Copy(exe, slash + 1);
  // The last dot ends the name: in "demo.tool.exe" it is character 10, which leaves "demo.tool". A
  // dot in first place is kept, since cutting there would leave an empty title.
  Integer dot = 0;
  for (Integer i = Length(FTitle); i > 0; --i)
    if (FTitle[static_cast<std::size_t>(i - 1)] == u'.') {
      dot = i;
      break;
    }
  if (dot > 1) FTitle = Copy(FTitle, 1, dot - 1);
  // Gets the main loop out of WaitMessage: WM_NULL reaches WndProc, which runs CheckSynchronize.
  // The lambda reads FHandle instead of calling Handle(), because a window belongs to the thread
  // that creates it and the caller may be another thread.
  WakeMainThread = [](TObject*) {
    if (Application && Application->FHandle) PostMessageW(Application->FHandle, WM_NULL, 0, 0);
  };
}

void TApplication::Destroy() {
  // What could still call into the half-destroyed object is cut first. The timer must stop while
  // FHandle is valid, as KillTimer needs it.
  WakeMainThread = nullptr;
  FMouseControl = nullptr;
  FHintControl = nullptr;
  StopHintTimer();
  // The forms go first (they are owned), then the hint window and the application window.
  DestroyComponents();
  // The hint window has this object as its owner, so DestroyComponents has freed it and just the
  // pointer is left to clear.
  FHintWindow = nullptr;
  if (FHandle) {
    DestroyWindow(FHandle);
    FHandle = nullptr;
  }
  Inherited::Destroy();
}

// Messages sent while CreateWindowExW is still running arrive before FHandle is set and take the
// default procedure. Exceptions stop here because they must not travel through the system code
// that called this procedure.
LRESULT TApplication::AppWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (!Application || Application->FHandle != Wnd) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  TMessage m(Msg, WParam, LParam);
  try {
    Application->WndProc(m);
  } catch (...) {
    Application->HandleException(Application);
  }
  return m.Result;
}

// Creates the window on first use, without a size and not visible. It receives the hint timer and
// the wake-up message, and serves as owner for hint windows and for forms that have no other
// owner.
HWND TApplication::Handle() {
  if (!FHandle) {
    static bool registered = false;
    if (!registered) {
      WNDCLASSW wc{};
      wc.lpfnWndProc = AppWndProc;
      wc.lpszClassName = u"TApplication";
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      RegisterClassW(&wc);
      registered = true;
    }
    FHandle = CreateWindowExW(0, u"TApplication", FTitle.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0,
                              0, nullptr, nullptr, nullptr, nullptr);
  }
  return FHandle;
}

void TApplication::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_NULL:
    CheckSynchronize();
    break;
  case WM_TIMER:
    if (Message.WParam == kHintTimerId) HintTimerExpired();
    break;
  case WM_ACTIVATEAPP:
    SetActive(Message.WParam != 0);
    break;
  case WM_CLOSE:
    if (FMainForm) FMainForm->Close();
    break;
  default:
    Message.Result = DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
    break;
  }
}

// Windows sends WM_ACTIVATEAPP to the program's top-level windows, and WndProc and
// TCustomForm::WMActivateApp both end up here. The first test makes one event out of these calls.
void TApplication::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  if (Value) {
    if (OnActivate) OnActivate(this);
  } else {
    CancelHint();
    if (OnDeactivate) OnDeactivate(this);
  }
}

void TApplication::SetTitle(const String& Value) {
  FTitle = Value;
  if (FHandle) SetWindowTextW(FHandle, Value.c_str());
}

String TApplication::ExeName() const {
  return ::ExeName();
}

// Takes the construction steps one by one, so that SetReference can store the pointer before
// Create runs and code in Create can already use it. A class without a factory is refused as
// abstract.
TComponent* TApplication::CreateFormInstance(TClass InstanceClass,
                                             const std::function<void(TComponent*)>& SetReference) {
  if (!InstanceClass || !InstanceClass->Factory) RaiseAbstractClass(InstanceClass);
  auto* instance = static_cast<TComponent*>(InstanceClass->Factory());
  SetReference(instance);
  {
    // A Create that raises has the Destroy chain run, as New does, and the reference cleared.
    auto Undone = OnFailure([&] {
      SetReference(nullptr);
      instance->Destroy();
      delete instance;
    });
    instance->Create(this);
  }
  instance->AfterConstruction();
  // The first TForm made here becomes the main form; later forms and other components do not. Its
  // window is created at once, so an MDI child made next finds the client window that CreateParams
  // asks for.
  if (!FMainForm)
    if (auto* form = dynamic_cast<TForm*>(instance)) {
      form->HandleNeeded();
      FMainForm = form;
    }
  return instance;
}

// Returns at once without a main form. The try stands inside the loop so that a failing handler is
// reported and the next message is still handled.
void TApplication::Run() {
  FRunning = true;
  auto Cleanup = Finally([&] { FRunning = false; });
  if (FMainForm) {
    if (FShowMainForm) {
      if (FMainForm->WindowState() == wsMinimized)
        Minimize();
      else
        FMainForm->SetVisible(true);
    }
    do {
      try {
        HandleMessage();
      } catch (...) {
        HandleException(this);
      }
    } while (!FTerminate);
  }
}

// Offers a key to a control as CN_BASE plus the message before it is dispatched. The window with
// the mouse capture is asked first, else the nearest control at or above the target. A nonzero
// answer means the key is used up.
bool TApplication::IsKeyMsg(MSG& Msg) {
  if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
  HWND wnd = GetCapture();
  if (!wnd) {
    wnd = Msg.hwnd;
    // A window that is not a control (a child of one) lets the nearest control see the key first.
    while (wnd && !FindControl(wnd))
      wnd = GetParent(wnd);
    if (!wnd) return false;
  }
  return SendMessageW(wnd, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

// Answers false even after cancelling the hint, so the key or click that ended it still reaches
// its window.
bool TApplication::IsHintMsg(MSG& Msg) {
  if (FHintWindow && FHintWindow->IsHintMsg(Msg)) {
    CancelHint();
  }
  return false;
}

// Takes one message without waiting; false means the queue was empty. WM_QUIT is gone from the
// queue once read here, so it is kept as FTerminate, which Run and ShowModal look at.
bool TApplication::ProcessMessage(MSG& Msg) {
  if (!PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (Msg.message == WM_QUIT) {
    FTerminate = true;
    return true;
  }
  bool handled = false;
  if (OnMessage) OnMessage(Msg, handled);
  // IsHintMsg stands first so that the hint is cancelled even by a message that OnMessage has
  // handled.
  if (!IsHintMsg(Msg) && !handled && !IsKeyMsg(Msg)) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  return true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::HandleMessage() {
  MSG msg;
  if (!ProcessMessage(msg)) Idle(msg);
}

// Runs when the queue is empty. OnIdle may clear done to be called again without a wait, and
// actions are updated if it leaves done set. Thread calls run by CheckSynchronize also skip the
// wait; otherwise WaitMessage sleeps until a message arrives.
void TApplication::Idle(const MSG&) {
  TControl* control = DoMouseIdle();
  if (FShowHint && !control) CancelHint();
  bool done = true;
  try {
    if (OnIdle) OnIdle(this, done);
    if (done) DoActionIdle();
  } catch (...) {
    HandleException(this);
  }
  if (GetCurrentThreadId() == MainThreadID && CheckSynchronize()) done = false;
  if (done) WaitMessage();
}

void TApplication::DoActionIdle() {
  if (!Screen) return;
  // A form's update may close or free forms: each one is looked up again.
  for (Integer i = 0; i < Screen->CustomFormCount(); ++i) {
    TCustomForm* form = Screen->CustomForms(i);
    // Forms that ShowModal has disabled are passed over until it enables them again.
    if (form->HandleAllocated() && IsWindowVisible(form->Handle()) && IsWindowEnabled(form->Handle()))
      form->UpdateActions();
  }
}

bool TApplication::HelpCommand(Integer Command, NativeInt Data) {
  bool CallHelp = true;
  if (!OnHelp) return false;
  return OnHelp(static_cast<Word>(Command), Data, CallHelp);
}

bool TApplication::HelpContext(Integer Context) {
  return HelpCommand(static_cast<Integer>(HELP_CONTEXT), Context);
}

// The flag ends Run and ShowModal; the posted WM_QUIT also wakes a loop that is waiting or does
// not read the flag.
void TApplication::Terminate() {
  FTerminate = true;
  PostQuitMessage(0);
}

// Call it inside a catch block: it rethrows the current exception to find its type and returns if
// there is none. Cancelling the capture first keeps a drag or a pressed button from holding the
// mouse while the error is shown.
void TApplication::HandleException(TObject* Sender) {
  if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
  std::exception_ptr e = std::current_exception();
  if (!e) return;
  try {
    // EAbort is dropped, so it can end an operation without a message. A std::exception is wrapped
    // so that OnException gets an Exception in that case too.
    std::rethrow_exception(e);
  } catch (EAbort&) {
  } catch (Exception& ex) {
    if (OnException)
      OnException(Sender, ex);
    else
      ShowException(ex);
  } catch (std::exception& ex) {
    Exception wrapped(ex.what());
    if (OnException)
      OnException(Sender, wrapped);
    else
      ShowException(wrapped);
  }
}

void TApplication::ShowException(const Exception& E) {
  String msg = E.Message();
  if (!msg.empty() && msg.back() != u'.') msg += u'.';
  std::fprintf(stderr, "%s: %s\n", StringToUTF8(FTitle).c_str(), StringToUTF8(msg).c_str());
  // The user sees it as the platform shows it: a message box with the application's title and the error
  // icon, owned by the active window.
  MessageBoxW(GetActiveWindow(), msg.c_str(), FTitle.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::Minimize() {
  if (FMainForm && FMainForm->HandleAllocated()) ShowWindow(FMainForm->Handle(), SW_MINIMIZE);
  if (OnMinimize) OnMinimize(this);
}

void TApplication::Restore() {
  if (FMainForm && FMainForm->HandleAllocated()) ShowWindow(FMainForm->Handle(), SW_RESTORE);
  if (OnRestore) OnRestore(this);
}

void TApplication::BringToFront() {
  HWND top = FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : FHandle;
  if (!top) return;
  HWND popup = GetLastActivePopup(top);
  SetForegroundWindow(popup && IsWindowVisible(popup) && IsWindowEnabled(popup) ? popup : top);
}

// Counts nested modal forms so that the events mark the outermost one: two nested dialogs take the
// level through 1, 2, 1, 0, with one OnModalBegin and one OnModalEnd.
void TApplication::ModalStarted() {
  if (++FModalLevel == 1 && OnModalBegin) OnModalBegin(this);
}

void TApplication::ModalFinished() {
  if (--FModalLevel == 0 && OnModalEnd) OnModalEnd(this);
}

// --- mouse and hints -------------------------------------------------------------------------------

void TApplication::ControlDestroying(TControl* Control) {
  if (FMouseControl == Control) FMouseControl = nullptr;
  if (FHintControl == Control) {
    FHintControl = nullptr;
    HideHint();
    StopHintTimer();
  }
  if (Control == FHintWindow) FHintWindow = nullptr;
}

// FMouseControl changes before the messages go out, because a handler may move the mouse control
// again or free Control. The second test then drops the outdated CM_MOUSEENTER.
void TApplication::SetMouseControl(TControl* Control) {
  if (Control == FMouseControl) return;
  TControl* old = FMouseControl;
  FMouseControl = Control;
  if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
  if (Control && FMouseControl == Control) Control->Perform(CM_MOUSEENTER, 0, 0);
}

TControl* TApplication::DoMouseIdle() {
  POINT p{};
  GetCursorPos(&p);
  TControl* control = FindDragTarget(p, true);
  SetMouseControl(control);
  return control;
}

TControl* TApplication::GetHintControl(TControl* Control) {
  while (Control && !Control->ShowHint())
    Control = Control->Parent();
  return Control;
}

namespace {
// Offers the action to the visible controls below AParent, depth first; whether one took it.
bool OfferActionToControls(TWinControl* AParent, TBasicAction* AAction) {
  for (Integer i = 0; i < AParent->ControlCount(); ++i) {
    TControl* control = AParent->Controls(i);
    if (!control->Visible()) continue;
    if (control->Perform(CM_ACTIONEXECUTE, 0, AAction) != 0) return true;
    if (auto* container = dynamic_cast<TWinControl*>(control))
      if (OfferActionToControls(container, AAction)) return true;
  }
  return false;
}
} // namespace

// Mouse moves lead here, so an unchanged text ends at once. An OnHint handler takes the text
// alone; otherwise a temporary THintAction goes to the active form's controls, then to the main
// form's if none took it. The action is freed on return, so a receiver must not keep it.
void TApplication::SetHint(const String& Value) {
  if (FHint == Value) return;
  FHint = Value;
  if (OnHint) {
    OnHint(this);
    return;
  }
  TOwned<THintAction> action(New<THintAction>(nullptr));
  action->SetHint(Value);
  TCustomForm* active = Screen ? Screen->ActiveCustomForm() : nullptr;
  if (active && OfferActionToControls(active, action.get())) return;
  if (FMainForm && FMainForm != active) OfferActionToControls(FMainForm, action.get());
}

void TApplication::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  if (!Value) {
    CancelHint();
    if (FHintWindow) FreeAndNil(FHintWindow);
  }
}

// Replaces a delay that is still running. If SetTimer fails the hint is cancelled, so that a shown
// hint does not stay up with nothing to hide it.
void TApplication::StartHintTimer(Integer Value, bool ToShow) {
  StopHintTimer();
  FHintTimerShows = ToShow;
  FHintTimer = SetTimer(Handle(), kHintTimerId, static_cast<UINT>(std::max(Value, 1)), nullptr);
  if (FHintTimer == 0) CancelHint();
}

void TApplication::StopHintTimer() {
  if (FHintTimer) {
    KillTimer(FHandle, kHintTimerId);
    FHintTimer = 0;
  }
}

void TApplication::HintTimerExpired() {
  // A system timer repeats, so it is stopped first to make the delay fire once.
  StopHintTimer();
  POINT p{};
  GetCursorPos(&p);
  if (FHintTimerShows)
    ActivateHint(p);
  else
    CancelHint();
}

void TApplication::HintMouseMessage(TControl* Control, TMessage& Message) {
  if (!FShowHint || Control->ComponentState().Contains(csDesigning)) return;
  TPoint screen = Control->Parent() || dynamic_cast<TWinControl*>(Control)
                      ? Control->ClientToScreen(TPoint(Message.XPos(), Message.YPos()))
                      : TPoint(Message.XPos(), Message.YPos());
  TControl* hintControl = GetHintControl(FindDragTarget(screen, true));
  // A hint such as "|Opens a file" has no short part: no popup appears, but SetHint still gets the
  // long part.
  if (!hintControl || !hintControl->ShowHint() || GetShortHint(hintControl->Hint()).empty()) {
    CancelHint();
    SetHint(hintControl ? GetLongHint(hintControl->Hint()) : String());
    return;
  }
  SetHint(GetLongHint(hintControl->Hint()));
  // FHintCursorRect is set when a hint is shown, and moves inside it leave that hint alone.
  // FHintActive is read before CancelHint clears it: passing from a shown hint to another control
  // waits 50 instead of 500 milliseconds. The control may change the pause through the pointer.
  if (hintControl != FHintControl || !FHintCursorRect.Contains(screen)) {
    bool wasActive = FHintActive;
    CancelHint();
    FHintControl = hintControl;
    Integer pause = wasActive ? FHintShortPause : FHintPause;
    hintControl->Perform(CM_HINTSHOWPAUSE, wasActive ? 1 : 0, &pause);
    StartHintTimer(pause, true);
  }
}

void TApplication::ActivateHint(const TPoint& CursorPos) {
  FHintControl = GetHintControl(FindDragTarget(CursorPos, false));
  if (!FHintControl || !FHintControl->ShowHint()) {
    HideHint();
    return;
  }
  // HintPos and CursorRect are screen coordinates, while CursorPos is relative to the control.
  // CM_HINTSHOW and then OnShowHint may change these fields or refuse the hint; a nonzero result
  // of CM_HINTSHOW is a refusal.
  THintInfo info;
  info.HintControl = FHintControl;
  info.HintPos = TPoint(CursorPos.X, CursorPos.Y + 20);
  info.HintMaxWidth = Screen ? Screen->Width() : 1920;
  info.HintColor = FHintColor;
  TPoint origin = FHintControl->ClientToScreen(TPoint(0, 0));
  info.CursorRect = Bounds(origin.X, origin.Y, FHintControl->Width(), FHintControl->Height());
  info.CursorPos = FHintControl->ScreenToClient(CursorPos);
  info.HintStr = GetShortHint(FHintControl->Hint());
  info.HideTimeout = FHintHidePause;
  info.HintWindowClass = HintWindowClass();
  bool canShow = FHintControl->Perform(CM_HINTSHOW, 0, &info) == 0;
  if (canShow && OnShowHint) OnShowHint(info.HintStr, canShow, info);
  FHintActive = canShow;
  if (!FHintActive || info.HintStr.empty()) {
    HideHint();
    return;
  }
  if (FHintWindow && FHintWindow->ClassType() != info.HintWindowClass) FreeAndNil(FHintWindow);
  if (!FHintWindow) {
    FHintWindow = NewOf<THintWindow>(info.HintWindowClass, static_cast<TComponent*>(this));
    FHintWindow->SetColor(info.HintColor);
  }
  FHintWindow->SetColor(info.HintColor);
  TRect r = FHintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
  r = Bounds(info.HintPos.X, info.HintPos.Y, r.Width(), r.Height());
  if (Screen) {
    TRect work = Screen->DesktopRect();
    // A hint past the right edge moves left: 200 wide at 1800 on a 1920 desktop lands at 1720. One
    // past the bottom goes above the cursor: with the cursor at 1070 and a height of 20 its top is
    // 1048.
    if (r.Right > work.Right) r = Bounds(work.Right - r.Width(), r.Top, r.Width(), r.Height());
    if (r.Bottom > work.Bottom) r = Bounds(r.Left, CursorPos.Y - r.Height() - 2, r.Width(), r.Height());
  }
  FHintWindow->ActivateHintData(r, info.HintStr, info.HintData);
  FHintCursorRect = info.CursorRect;
  if (info.HideTimeout > 0) StartHintTimer(info.HideTimeout, false);
}

void TApplication::HideHint() {
  if (FHintWindow && FHintWindow->HandleAllocated() && IsWindowVisible(FHintWindow->Handle()))
    ShowWindow(FHintWindow->Handle(), SW_HIDE);
}

void TApplication::CancelHint() {
  if (FHintControl) {
    HideHint();
    FHintControl = nullptr;
    FHintActive = false;
    StopHintTimer();
  }
}

// --- THintWindow -----------------------------------------------------------------------------------

KX_BEGIN_MESSAGE_MAP(THintWindow)
KX_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_END_MESSAGE_MAP(THintWindow)

void THintWindow::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetColor(clInfoBk);
  if (Screen) Canvas()->Font()->Assign(Screen->HintFont());
  Canvas()->Brush()->SetStyle(bsClear);
}

void THintWindow::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  Params.Style = WS_POPUP | WS_BORDER;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  Params.WindowClass.style |= CS_SAVEBITS | CS_DROPSHADOW;
  Params.WndParent = Application ? Application->Handle() : nullptr;
}

// Lets the mouse through, so the control under the hint keeps getting moves and clicks.
void THintWindow::WMNCHitTest(TMessage& Message) {
  Message.Result = HTTRANSPARENT;
}

void THintWindow::CMTextChanged(TMessage& Message) {
  Message.Result = 0;
  Invalidate();
}

// Measures on a screen DC, so the hint needs no window yet. Text wraps at MaxWidth and the height
// grows with the lines. A text of 100 by 13 gives 106 by 15, which leaves room for the offset of 2
// in Paint.
TRect THintWindow::CalcHintRect(Integer MaxWidth, const String& AHint, void*) {
  RECT r{0, 0, MaxWidth, 0};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Canvas()->Font()->Handle());
  DrawTextW(dc, AHint.c_str(), -1, &r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  r.right += 6;
  r.bottom += 2;
  return r;
}

void THintWindow::ActivateHint(TRect Rect, const String& AHint) {
  SetCaption(AHint);
  Rect.Bottom += 4;
  SetBoundsRect(Rect);
  HWND h = Handle();
  // SWP_NOACTIVATE keeps the focus in the window the user is working in.
  SetWindowPos(h, HWND_TOPMOST, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Invalidate();
}

void THintWindow::ActivateHintData(TRect Rect, const String& AHint, void*) {
  ActivateHint(Rect, AHint);
}

bool THintWindow::IsHintMsg(const MSG& Msg) {
  UINT m = Msg.message;
  return (m >= WM_KEYFIRST && m <= WM_KEYLAST) ||
         (m >= WM_LBUTTONDOWN && m <= WM_MOUSELAST && m != WM_MOUSEMOVE) || m == WM_NCLBUTTONDOWN ||
         m == WM_ACTIVATE || m == WM_ACTIVATEAPP;
}

void THintWindow::ReleaseHandle() {
  DestroyHandle();
}

void THintWindow::Paint() {
  TRect r = ClientRect();
  r.Left += 2;
  r.Top += 2;
  Canvas()->Font()->SetColor(Screen ? Screen->HintFont()->Color() : clInfoText);
  RECT rr = r;
  String text = Caption();
  SetBkMode(Canvas()->Handle(), TRANSPARENT);
  // DrawTextW bypasses the canvas, so RequiredState must first put the canvas font into the device
  // context.
  Canvas()->RequiredState({csHandleValid, csFontValid});
  DrawTextW(Canvas()->Handle(), text.c_str(), -1, &rr, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}
