// TCustomForm: the top-level window of a form, showing and placing it, activation and the focused
// control, dialog keys, closing and the modal loop.
#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Threads.h"
#include "platform/window/StdWindowClasses.h"

// Control itself counts. Without TopForm the walk stops at the nearest form; with it, the walk
// goes on to the outermost one, which differs when a form sits inside another. The result is null
// if there is none.
TCustomForm* GetParentForm(TControl* Control, bool TopForm) {
  TCustomForm* found = nullptr;
  // The class chain answers for each level without a dynamic_cast: key and mouse messages ask this.
  for (TControl* c = Control; c; c = c->Parent())
    if (c->InheritsFrom(TCustomForm::StaticClass())) {
      found = static_cast<TCustomForm*>(c);
      if (!TopForm) break;
    }
  return found;
}

// For callers that cannot go on without a form. Control must not be null, since its name goes into
// the message.
TCustomForm* ValidParentForm(TControl* Control, bool TopForm) {
  TCustomForm* f = GetParentForm(Control, TopForm);
  if (!f) throw EInvalidOperation(u"Control '" + Control->Name() + u"' has no parent window");
  return f;
}

KX_BEGIN_MESSAGE_MAP(TCustomForm)
KX_MESSAGE(WM_PAINT, WMPaint)
KX_MESSAGE(WM_ACTIVATE, WMActivate)
KX_MESSAGE(WM_ACTIVATEAPP, WMActivateApp)
KX_MESSAGE(WM_CLOSE, WMClose)
KX_MESSAGE(WM_SETFOCUS, WMSetFocus)
KX_MESSAGE(WM_SYSCOMMAND, WMSysCommand)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(CM_ACTIVATE, CMActivate)
KX_MESSAGE(CM_DEACTIVATE, CMDeactivate)
KX_MESSAGE(CM_DIALOGKEY, CMDialogKey)
KX_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged)
KX_MESSAGE(CM_RELEASE, CMRelease)
KX_MESSAGE(CM_ICONCHANGED, CMIconChanged)
KX_END_MESSAGE_MAP(TCustomForm)

void TCustomForm::Create(TComponent* AOwner) {
  // A plain TForm is finished after CreateNew; a derived class goes on to InitInheritedComponent.
  // Calling CreateNew directly leaves that step out.
  CreateNew(AOwner);
  if (ClassType() != TForm::StaticClass()) InitInheritedComponent(this, TForm::StaticClass());
}

namespace {
// A container that is not showing is skipped with everything below it, so hidden pages cost no
// updates.
void UpdateClientActions(TWinControl* Container) {
  if (!Container->Showing() || Container->ComponentState().Contains(csDesigning)) return;
  for (Integer i = 0; i < Container->ControlCount(); ++i) {
    TControl* control = Container->Controls(i);
    if (control->ControlStyle().Contains(csActionClient) && control->Visible()) control->InitiateAction();
    if (auto* child = dynamic_cast<TWinControl*>(control); child && child->ControlCount() > 0)
      UpdateClientActions(child);
  }
}
} // namespace

void TCustomForm::UpdateActions() {
  if (ComponentState().Contains(csDesigning) || !Showing()) return;
  InitiateAction();
  if (auto* menu = dynamic_cast<TMenu*>(FMenu))
    for (Integer i = 0; i < menu->Items()->Count(); ++i)
      if (menu->Items()->Items(i)->Visible()) menu->Items()->Items(i)->InitiateAction();
  UpdateClientActions(this);
}

void TCustomForm::MouseWheelHandler(TMessage& Message) {
  TControl* target = FWheelControl ? FWheelControl : this;
  Message.Result = target->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

namespace {
// The first action list below Owner (depth first, in component order) that takes the key.
bool DispatchShortCut(TComponent* Owner, TMessage& Message) {
  for (Integer i = 0; i < Owner->ComponentCount(); ++i) {
    TComponent* component = Owner->Components(i);
    // An action list is asked and not searched further. Other components are searched, so a list
    // owned by a nested component is found too.
    if (auto* list = dynamic_cast<TCustomActionList*>(component)) {
      if (list->IsShortCut(Message)) return true;
    } else if (DispatchShortCut(component, Message)) {
      return true;
    }
  }
  return false;
}
} // namespace

// The order decides who wins a key that several could take: OnShortCut, then the action lists,
// then the menu.
bool TCustomForm::IsShortCut(TMessage& Message) {
  bool handled = false;
  if (OnShortCut) OnShortCut(Message, handled);
  if (handled) return true;
  if (DispatchShortCut(this, Message)) return true;
  auto* menu = dynamic_cast<TMenu*>(FMenu);
  return menu && menu->IsShortCut(Message);
}

// When the form itself is the root, its components without a parent are added to what the
// inherited call passes on. For another root they are left out.
void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  Inherited::GetChildren(Proc, Root);
  if (Root != this) return;
  for (Integer I = 0; I < ComponentCount(); ++I)
    if (!Components(I)->HasParent()) Proc(Components(I));
}

void TCustomForm::CreateNew(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Stays set until AfterConstruction, when the whole chain of Create methods has run.
  FFormState.Include(fsCreating);
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  auto* canvas = New<TControlCanvas>();
  canvas->SetControl(this);
  FCanvas = canvas;
  FIcon = New<TIcon>();
  FBorderStyle = bsSizeable;
  FBorderIcons = {biSystemMenu, biMinimize, biMaximize};
  FPosition = poDefaultPosOnly;
  FPixelsPerInch = Screen ? Screen->PixelsPerInch() : 96;
  SetVisible(false);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  FTabStop = false;
  SetBounds(0, 0, 320, 240);
  // Comes last, when the fields are set, because from here on code that walks the screen's forms
  // can meet this one.
  if (Screen) Screen->AddForm(this);
}

void TCustomForm::AfterConstruction() {
  Inherited::AfterConstruction();
  FFormState.Exclude(fsCreating);
  // Marks a form whose Create ran to its end. BeforeDestruction tests it, so a form that failed in
  // Create gets no OnDestroy for an OnCreate that did not happen.
  FCreated = true;
  DoCreate();
}

void TCustomForm::BeforeDestruction() {
  // Through Free only: hide and tell OnDestroy while everything still exists.
  if (FCreated) DoDestroy();
  Inherited::BeforeDestruction();
}

void TCustomForm::Destroy() {
  // Hidden first: the window that takes the activation may hand the focus back into this form (a floating
  // tool window does), and the screen lets go of all it then points to here when the form leaves it.
  if (FHandle && IsWindowVisible(FHandle)) ShowWindow(FHandle, SW_HIDE);
  if (Screen) Screen->RemoveForm(this);
  if (Application) {
    if (Application->FMainForm == this) Application->FMainForm = nullptr;
  }
  // The icon and the canvas outlive the inherited Destroy, as messages handled on the way down may
  // still use them.
  Inherited::Destroy();
  FreeAndNil(FIcon);
  FreeAndNil(FCanvas);
}

// These fields are plain pointers, so each is cleared when its target goes. A popup parent may
// have another owner; it is reported here because SetPopupParent asked for that with
// FreeNotification.
void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FMenu) FMenu = nullptr;
  if (AComponent == FPopupParent) FPopupParent = nullptr;
  if (AComponent == FActiveControl) FActiveControl = nullptr;
  if (AComponent == FFocusedControl) FFocusedControl = nullptr;
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

// --- the window ------------------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // A form is normally a top-level window, so the styles meant for a child control are taken back.
  // The MDI branch below sets WS_CHILD again.
  Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
  Params.ExStyle &= ~WS_EX_CONTROLPARENT;
  Params.WindowClass.style = CS_DBLCLKS;
  switch (FBorderStyle) {
  case bsNone:
    Params.Style |= WS_POPUP;
    break;
  case bsSingle:
  case bsToolWindow:
    Params.Style |= WS_CAPTION | WS_BORDER;
    break;
  case bsSizeable:
  case bsSizeToolWin:
    Params.Style |= WS_CAPTION | WS_THICKFRAME;
    break;
  case bsDialog:
    Params.Style |= WS_POPUP | WS_CAPTION;
    Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    Params.WindowClass.style |= CS_SAVEBITS;
    break;
  }
  if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
  if (FBorderStyle != bsNone) {
    if (FBorderIcons.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
    if (FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin) {
      if (FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
      if (FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
    }
  }
  if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
  if (FFormStyle == fsMDIChild) {
    // A document of the main form's client window.
    TCustomForm* Frame = Application ? Application->FMainForm : nullptr;
    // An MDI child lives in the main form's client window, so that form must be an MDI form whose
    // window exists. This branch returns before the layered style, default position and owner are
    // chosen, and it replaces CW_USEDEFAULT by real numbers, which a child window needs.
    if (!Frame || Frame == this || Frame->FFormStyle != fsMDIForm || !Frame->FClientHandle)
      throw EInvalidOperation(u"Cannot create form. No MDI forms are currently active");
    Params.Style |= WS_CHILD | WS_CLIPSIBLINGS;
    Params.Style &= ~WS_POPUP;
    Params.ExStyle |= WS_EX_MDICHILD;
    Params.WndParent = Frame->FClientHandle;
    if (Params.X == CW_USEDEFAULT) Params.X = Params.Y = 0;
    if (Params.Width == CW_USEDEFAULT) {
      Params.Width = Width();
      Params.Height = Height();
    }
    return;
  }
  if (FAlphaBlend || FTransparentColor) Params.ExStyle |= WS_EX_LAYERED;
  if (FPosition == poDefault || FPosition == poDefaultPosOnly) {
    Params.X = CW_USEDEFAULT;
    Params.Y = CW_USEDEFAULT;
  }
  if (FPosition == poDefault || FPosition == poDefaultSizeOnly) {
    Params.Width = CW_USEDEFAULT;
    Params.Height = CW_USEDEFAULT;
  }
  // The owner: the popup parent, or the active form (pmAuto), else the application window.
  Params.WndParent = nullptr;
  // The first match wins. Windows keeps an owned window above its owner, so with pmAuto a dialog
  // stays over the form that was active when the dialog's window was created. Handle() creates the
  // owner's window if it is missing.
  if (ParentWindow()) {
    Params.WndParent = ParentWindow();
  } else if (FPopupMode == pmExplicit && FPopupParent) {
    Params.WndParent = FPopupParent->Handle();
  } else if (FPopupMode == pmAuto && Screen && Screen->ActiveCustomForm() &&
             Screen->ActiveCustomForm() != this) {
    Params.WndParent = Screen->ActiveCustomForm()->Handle();
  } else if (Application) {
    if (Application->MainFormOnTaskBar() && Application->FMainForm && Application->FMainForm != this)
      Params.WndParent = static_cast<TWinControl*>(Application->FMainForm)->Handle();
    else
      Params.WndParent = Application->Handle();
  }
}

// RecreateWnd leads here again, so what belongs to the window and is lost with it is applied anew:
// the MDI client, the layered attributes and the icon.
void TCustomForm::CreateWnd() {
  Inherited::CreateWnd();
  if (FFormStyle == fsMDIForm) {
    KxRegisterStdWindowClasses();
    RECT R;
    ::GetClientRect(FHandle, &R);
    FClientHandle = CreateWindowExW(WS_EX_CLIENTEDGE, u"MDICLIENT", nullptr,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, R.right,
                                    R.bottom, FHandle, nullptr, nullptr, nullptr);
  }
  UpdateLayeredAttributes();
  if (FIcon && !FIcon->Empty())
    SendMessageW(FHandle, WM_SETICON, 1, reinterpret_cast<LPARAM>(FIcon->Handle()));
}

// Windows destroys the client window together with its parent, so clearing the handle is enough;
// CreateWnd makes a new one.
void TCustomForm::DestroyWnd() {
  Inherited::DestroyWnd();
  FClientHandle = nullptr;
}

void TCustomForm::DefaultHandler(TMessage& Message) {
  // For these messages an MDI child needs the MDI default procedure, which keeps the client
  // window's active child and maximised state in step.
  if (FHandle && FFormStyle == fsMDIChild) {
    switch (Message.Msg) {
    case WM_CHILDACTIVATE:
    case WM_SHOWWINDOW:
    case WM_SYSCOMMAND:
      Message.Result = DefMDIChildProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
      return;
    default:
      break;
    }
  }
  Inherited::DefaultHandler(Message);
}

TForm* TCustomForm::ActiveMDIChild() {
  if (FFormStyle != fsMDIForm || !FClientHandle) return nullptr;
  return dynamic_cast<TForm*>(
      FindControl(reinterpret_cast<HWND>(SendMessageW(FClientHandle, WM_MDIGETACTIVE, 0, 0))));
}

// MDIChildren gives null for the first index past the end, which stops the count. It starts from
// the front on each call, so the work grows with the square of the number of children.
Integer TCustomForm::MDIChildCount() {
  Integer N = 0;
  while (MDIChildren(N))
    ++N;
  return N;
}

TForm* TCustomForm::MDIChildren(Integer I) {
  if (FFormStyle != fsMDIForm || !FClientHandle || I < 0) return nullptr;
  for (HWND W = GetWindow(FClientHandle, GW_CHILD); W; W = GetWindow(W, GW_HWNDNEXT)) {
    auto* F = dynamic_cast<TForm*>(FindControl(W));
    if (F && F->FFormStyle == fsMDIChild && I-- == 0) return F;
  }
  return nullptr;
}

// The layered style must be set before SetLayeredWindowAttributes can work. When neither effect is
// wanted any more the style is removed, and the frame and children are redrawn so that no blended
// picture stays behind.
void TCustomForm::UpdateLayeredAttributes() {
  if (!FHandle) return;
  LONG_PTR ex = GetWindowLongPtrW(FHandle, GWL_EXSTYLE);
  if (FAlphaBlend || FTransparentColor) {
    if (!(ex & WS_EX_LAYERED)) SetWindowLongPtrW(FHandle, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    DWORD flags = (FAlphaBlend ? LWA_ALPHA : 0) | (FTransparentColor ? LWA_COLORKEY : 0);
    SetLayeredWindowAttributes(FHandle, static_cast<COLORREF>(ColorToRGB(FTransparentColorValue)),
                               FAlphaBlendValue, flags);
  } else if (ex & WS_EX_LAYERED) {
    SetWindowLongPtrW(FHandle, GWL_EXSTYLE, ex & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    RedrawWindow(FHandle, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

// Works without a window too, as do the three setters below: UpdateLayeredAttributes then returns
// at once, and CreateWnd applies the stored values later.
void TCustomForm::SetAlphaBlend(bool Value) {
  if (FAlphaBlend == Value) return;
  FAlphaBlend = Value;
  UpdateLayeredAttributes();
}

void TCustomForm::SetAlphaBlendValue(Byte Value) {
  if (FAlphaBlendValue == Value) return;
  FAlphaBlendValue = Value;
  UpdateLayeredAttributes();
}

void TCustomForm::SetTransparentColor(bool Value) {
  if (FTransparentColor == Value) return;
  FTransparentColor = Value;
  UpdateLayeredAttributes();
}

void TCustomForm::SetTransparentColorValue(TColor Value) {
  if (FTransparentColorValue == Value) return;
  FTransparentColorValue = Value;
  UpdateLayeredAttributes();
}

// CreateParams turns the border into window styles, so a change needs a new window. The same holds
// for SetBorderIcons.
void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(const TBorderIcons& Value) {
  if (FBorderIcons == Value) return;
  FBorderIcons = Value;
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (FFormStyle == Value) return;
  // Computed before FFormStyle is overwritten, because leaving an MDI style needs a new window
  // just as entering one does. Other changes move the existing window into or out of the topmost
  // group.
  const bool Documents =
      Value == fsMDIChild || Value == fsMDIForm || FFormStyle == fsMDIChild || FFormStyle == fsMDIForm;
  FFormStyle = Value;
  if (FHandle && Documents) {
    RecreateWnd();
    return;
  }
  if (FHandle)
    SetWindowPos(FHandle, Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetPopupMode(TPopupMode Value) {
  if (FPopupMode == Value) return;
  FPopupMode = Value;
  if (Value != pmExplicit) FPopupParent = nullptr;
  RecreateWnd();
}

// Null clears the parent but keeps the popup mode; a form switches the mode to pmExplicit, without
// which CreateParams would ignore it. The owner is chosen when the window is created, hence
// RecreateWnd.
void TCustomForm::SetPopupParent(TCustomForm* Value) {
  if (Value == this) throw EInvalidOperation(u"Circular popup parent");
  FPopupParent = Value;
  if (Value) {
    Value->FreeNotification(this);
    FPopupMode = pmExplicit;
  }
  RecreateWnd();
}

TMonitor* TCustomForm::Monitor() {
  return Screen ? Screen->MonitorFromWindow(Handle(), dmPrimary) : nullptr;
}

// The canvas holds the device context just while Paint runs. The cleanup also runs if OnPaint
// throws, and it clears the handle before unlocking, so the next user of the canvas does not find
// this one.
void TCustomForm::PaintWindow(HDC DC) {
  FCanvas->Lock();
  auto Cleanup = Finally([&] {
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
  });
  FCanvas->SetHandle(DC);
  Paint();
}

void TCustomForm::WMPaint(TMessage& Message) {
  if (FHandle && IsIconic(FHandle)) {
    DefaultHandler(Message);
    return;
  }
  FControlState.Include(csCustomPaint);
  auto Cleanup = Finally([&] { FControlState.Exclude(csCustomPaint); });
  Inherited::WMPaint(Message);
}

void TCustomForm::WMEraseBkgnd(TMessage& Message) {
  Inherited::WMEraseBkgnd(Message);
}

void TCustomForm::CMIconChanged(TMessage&) {
  if (FHandle && FIcon && !FIcon->Empty())
    SendMessageW(FHandle, WM_SETICON, 1, reinterpret_cast<LPARAM>(FIcon->Handle()));
}

// --- showing ---------------------------------------------------------------------------------------

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TCustomForm::VisibleChanging() {
  if (FFormState.Contains(fsModal) && !Visible()) return;
}

// A showing form asks its window, because the user can minimise or maximise it without
// FWindowState changing. That is also why SetWindowState does not stop at an equal value while the
// form shows.
TWindowState TCustomForm::WindowState() {
  if (FHandle && Showing()) {
    if (IsIconic(FHandle)) return wsMinimized;
    if (IsZoomed(FHandle)) return wsMaximized;
    return wsNormal;
  }
  return FWindowState;
}

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value && !(FHandle && Showing())) return;
  FWindowState = Value;
  if (FHandle && Showing()) {
    // Indexed by TWindowState, so the table must keep the order normal, minimised, maximised.
    static const int commands[] = {SW_SHOWNORMAL, SW_MINIMIZE, SW_SHOWMAXIMIZED};
    ShowWindow(FHandle, commands[Value]);
  }
}

// Places the window as Position says, on the screen's work area or over the main or owner form.
void TCustomForm::PlaceForm() {
  TRect area;
  switch (FPosition) {
  case poScreenCenter:
  case poDesktopCenter:
    area = Screen ? Screen->WorkAreaRect() : TRect();
    break;
  case poMainFormCenter:
  case poOwnerFormCenter: {
    // The owner form is tried first, then the main form, then the work area if that form is
    // missing, is this one or has no window.
    TCustomForm* center = nullptr;
    if (FPosition == poOwnerFormCenter) center = dynamic_cast<TCustomForm*>(Owner());
    if (!center && Application) center = Application->MainForm();
    if (!center || center == this || !center->HandleAllocated()) {
      area = Screen ? Screen->WorkAreaRect() : TRect();
    } else {
      area = center->BoundsRect();
    }
    break;
  }
  default:
    return;
  }
  // Half the spare space goes to each side: a form of 320 by 240 in a work area of 1920 by 1040 at
  // 0, 0 lands at 800, 400.
  Integer x = area.Left + (area.Width() - FWidth) / 2;
  Integer y = area.Top + (area.Height() - FHeight) / 2;
  if (Screen) {
    TRect work = Screen->WorkAreaRect();
    // The outer max wins when the form is larger than the work area. At a width of 2000 in 1920
    // the inner value is -80 and x becomes 0, so the top left corner stays on the screen.
    x = std::max(work.Left, std::min(x, work.Right - FWidth));
    y = std::max(work.Top, std::min(y, work.Bottom - FHeight));
  }
  SetBounds(x, y, FWidth, FHeight);
}

void TCustomForm::CMShowingChanged(TMessage&) {
  // Catches an OnShow or OnHide handler that changes Visible, which would run this method inside
  // itself.
  if (FFormState.Contains(fsShowing)) throw EInvalidOperation(u"Cannot change Visible in OnShow or OnHide");
  FFormState.Include(fsShowing);
  auto Cleanup = Finally([&] { FFormState.Exclude(fsShowing); });
  if (Showing()) {
    // OnShow comes before PlaceForm, so a size set there counts when the form is centred. If it
    // throws, the error is reported and the form is shown all the same.
    try {
      DoShow();
    } catch (...) {
      if (Application) Application->HandleException(this);
    }
    PlaceForm();
    static const int commands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
    ShowWindow(FHandle, commands[FWindowState]);
    if (FFormStyle == fsStayOnTop) SetWindowPos(FHandle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else {
    try {
      DoHide();
    } catch (...) {
      if (Application) Application->HandleException(this);
    }
    // A modal form hides without activating another window, since its task windows are still
    // disabled at this point. ShowModal restores the activation afterwards.
    if (FFormState.Contains(fsModal))
      SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
      ShowWindow(FHandle, SW_HIDE);
  }
}

// --- activation and focus --------------------------------------------------------------------------

void TCustomForm::WMActivate(TMessage& Message) {
  const bool active = Message.WParamLo() != WA_INACTIVE;
  // An active control that can take the focus gets it straight from SetActive: the default handling would
  // first focus the form's own window, so that the active control were left and entered again (an editor
  // whose exit fails validation would be left again behind every message box it shows).
  const bool focusesActiveControl = active && FActiveControl && FActiveControl != this &&
                                    FActiveControl->HandleAllocated() && FActiveControl->CanFocus();
  if (!focusesActiveControl) DefaultHandler(Message);
  SetActive(active);
}

void TCustomForm::WMActivateApp(TMessage& Message) {
  DefaultHandler(Message);
  if (Application) Application->SetActive(Message.WParam != 0);
}

void TCustomForm::SetActive(bool Value) {
  // Deactivation keeps FActiveControl, so the focus returns to it next time. A form without one
  // takes the control that FindNextControl finds from the start.
  FActive = Value;
  if (Value) {
    if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
    SetWindowFocus();
  }
}

void TCustomForm::WMSetFocus(TMessage& Message) {
  // The form's own window got the focus: pass it on to the active control.
  DefaultHandler(Message);
  if (FActiveControl && FActiveControl != this && FActiveControl->HandleAllocated() &&
      FActiveControl->CanFocus())
    ::SetFocus(FActiveControl->Handle());
}

void TCustomForm::SetWindowFocus() {
  TWinControl* target = FActiveControl ? FActiveControl : this;
  if (target->HandleAllocated() && IsWindowVisible(target->Handle()) && IsWindowEnabled(target->Handle()))
    ::SetFocus(target->Handle());
}

void TCustomForm::SetFocus() {
  if (FActive) return;
  if (!(Visible() && Enabled())) throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
  SetWindowFocus();
}

// Control must lie inside this form, must not be the form itself and must be able to take the
// focus. The last test is dropped while the form loads, when controls may not be ready. Null is
// allowed and sends the focus of an active form to its own window.
void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) return;
  if (Control && !(Control != this && GetParentForm(Control) == this &&
                   (ComponentState().Contains(csLoading) || Control->CanFocus())))
    throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
  FActiveControl = Control;
  if (!ComponentState().Contains(csLoading) && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  bool wasActive = FActive;
  bool wasActiveControl = FActiveControl == Control;
  SetActiveControl(Control);
  // In an active form SetActiveControl has focused a newly active control already; when that focus move
  // was refused (the control left could not be left), it is not tried a second time.
  if (!wasActive || (wasActiveControl && !Control->Focused())) {
    if (Control->HandleAllocated() && Control->CanFocus()) ::SetFocus(Control->Handle());
  }
}

namespace {
// Goes up with each call of SetFocusedControl. If a handler moves the focus during
// SendFocusMessage, say from count 7 to 8, the result is false and the outer move gives up,
// because a newer one has taken its place.
Integer FocusCount = 0;
bool SendFocusMessage(TWinControl* Control, UINT Msg) {
  Integer count = FocusCount;
  Control->Perform(Msg, 0, 0);
  return FocusCount == count;
}
} // namespace

// The focus moves into Control: CM_EXIT goes to each control it leaves, from the old focused control
// up to the one that contains both; CM_ENTER to each it enters, from there down to Control.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  ++FocusCount;
  FActiveControl = Control != this ? Control : nullptr;
  // A form being freed leaves the screen: the focus its windows still take on the way out (the window
  // that takes the activation from it may hand it back) must not make the screen point into it again.
  const bool onScreen = Screen && !ComponentState().Contains(csDestroying);
  if (onScreen) Screen->SetActiveState(this, Control);
  // A second call for a control whose move is still running stops here, so the enter and exit
  // messages are not sent twice.
  if (Control->FControlState.Contains(csFocusing)) return false;
  Control->FControlState.Include(csFocusing);
  auto Focused = Finally([&] { Control->FControlState.Exclude(csFocusing); });
  if (onScreen && Screen->FFocusedForm != this) {
    if (TCustomForm* old = Screen->FFocusedForm) {
      // Cleared before CM_DEACTIVATE, so a focus move made by the handler does not deactivate the
      // old form a second time.
      Screen->FFocusedForm = nullptr;
      if (!SendFocusMessage(old, CM_DEACTIVATE)) return false;
    }
    Screen->FFocusedForm = this;
    if (!SendFocusMessage(this, CM_ACTIVATE)) return false;
  }
  if (!FFocusedControl) FFocusedControl = this;
  if (FFocusedControl != Control) {
    // Going from Edit1 in Panel1 to Edit2 in Panel2, Edit1 and Panel1 get CM_EXIT, then Panel2 and
    // Edit2 get CM_ENTER. FFocusedControl moves on before each message, so a focus move made by a
    // handler continues from the right level.
    while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
      TWinControl* leaving = FFocusedControl;
      FFocusedControl = FFocusedControl->Parent();
      if (!SendFocusMessage(leaving, CM_EXIT)) return false;
    }
    while (FFocusedControl != Control) {
      // Climbs from Control to the child of FFocusedControl that leads to it, so outer containers
      // are entered before inner ones.
      TWinControl* entering = Control;
      while (entering->Parent() != FFocusedControl)
        entering = entering->Parent();
      FFocusedControl = entering;
      if (!SendFocusMessage(entering, CM_ENTER)) return false;
    }
    for (TWinControl* p = Control->Parent(); p; p = p->Parent())
      if (auto* s = dynamic_cast<TScrollingWinControl*>(p); s && s != this) s->ScrollInView(Control);
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
  }
  return true;
}

// With Removing, the focused control falls back to the parent, so the next walk in
// SetFocusedControl starts from a control that remains. Without it FFocusedControl is kept, and
// the exit messages can still be sent from there.
void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  if (Removing && Control->ContainsControl(FFocusedControl)) FFocusedControl = Control->Parent();
  if (Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
  if (Screen && Screen->FActiveControl && Control->ContainsControl(Screen->FActiveControl))
    Screen->FActiveControl = nullptr;
}

void TCustomForm::CMActivate(TMessage&) {
  FFormState.Include(fsActivated);
  Activate();
}

void TCustomForm::CMDeactivate(TMessage&) {
  Deactivate();
}

void TCustomForm::SendCancelMode(TControl* Sender) {
  if (FActive && FActiveControl) FActiveControl->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
}

// Tab and Shift+Tab move the focus in tab order; the arrows move it among the active control's siblings.
void TCustomForm::CMDialogKey(TMessage& Message) {
  // GetKeyState is negative while a key is held, so >= 0 means it is up. With Alt down, or with
  // Ctrl and Tab, the key goes to the inherited handling.
  if (GetKeyState(VK_MENU) >= 0) {
    switch (Message.CharCode()) {
    case VK_TAB:
      if (GetKeyState(VK_CONTROL) >= 0) {
        SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
        Message.Result = 1;
        return;
      }
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (FActiveControl) {
        bool forward = Message.CharCode() == VK_RIGHT || Message.CharCode() == VK_DOWN;
        if (TWinControl* parent = FActiveControl->Parent())
          parent->SelectNext(FActiveControl, forward, false);
        Message.Result = 1;
      }
      return;
    default:
      break;
    }
  }
  Inherited::CMDialogKey(Message);
}

// --- closing ---------------------------------------------------------------------------------------

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

// A modal form just gets a result here; ShowModal's loop sees it and calls CloseModal, which asks
// CloseQuery and OnClose. Otherwise the closing happens at once, and for the main form it ends the
// program unless the action is caNone.
void TCustomForm::Close() {
  if (FFormState.Contains(fsModal)) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application && Application->MainForm() == this)
    Application->Terminate();
  else if (action == caHide)
    Hide();
  else if (action == caMinimize)
    SetWindowState(wsMinimized);
  else
    Release();
}

void TCustomForm::WMClose(TMessage&) {
  Close();
}

void TCustomForm::WMSysCommand(TMessage& Message) {
  // Windows uses the low four bits of WParam itself, so they are masked off. This way of
  // minimising does not pass through TApplication::Minimize, so the event is raised here.
  if ((Message.WParam & 0xFFF0) == SC_MINIMIZE && Application && Application->MainForm() == this) {
    DefaultHandler(Message);
    if (Application->OnMinimize) Application->OnMinimize(Application);
    return;
  }
  DefaultHandler(Message);
}

// Posts instead of freeing, so a form can be released from its own event handler: it goes when the
// message is taken from the queue. Handle() creates a window if there is none, as the message
// needs a target.
void TCustomForm::Release() {
  PostMessageW(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::CMRelease(TMessage&) {
  Free();
}

// Runs in ShowModal's loop once a result is set. A refusal by CloseQuery or caNone puts the result
// back to mrNone, and the dialog stays open. With caFree the form is freed by a posted message,
// after ShowModal has read the result.
void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  if (action == caNone)
    FModalResult = mrNone;
  else if (action == caFree)
    Release();
}

namespace {
// Lists the windows disabled for this dialog. One that an outer dialog had disabled before is not
// in the list, so closing the inner dialog does not enable it too early.
struct TTaskWindows {
  std::vector<HWND> Disabled;
  HWND Keep = nullptr;
};
BOOL DisableTaskWindow(HWND h, LPARAM lp) {
  auto* t = reinterpret_cast<TTaskWindows*>(lp);
  if (h != t->Keep && IsWindowVisible(h) && IsWindowEnabled(h)) {
    t->Disabled.push_back(h);
    EnableWindow(h, FALSE);
  }
  return TRUE;
}
} // namespace

Integer TCustomForm::ShowModal() {
  // ShowModal does the showing itself, so the form must start hidden, and it must be enabled or
  // the user could not close it.
  if (Visible() || !Enabled() || FFormState.Contains(fsModal) || FFormStyle == fsMDIChild)
    throw EInvalidOperation(u"Cannot make a visible window modal");
  if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  if (Application) Application->ModalStarted();
  FFormState.Include(fsModal);
  HWND activeWindow = GetActiveWindow();
  TCustomForm* savedFocused = Screen ? Screen->FFocusedForm : nullptr;
  TCursor savedCursor = Screen ? Screen->Cursor() : crDefault;
  if (Screen) {
    Screen->FFocusedForm = this;
    Screen->SetCursor(crDefault);
  }
  TTaskWindows task;
  // Handle() creates the window now if needed, so that the enumeration can recognise and spare it.
  task.Keep = Handle();
  EnumThreadWindows(GetCurrentThreadId(), DisableTaskWindow, reinterpret_cast<LPARAM>(&task));
  // The windows are enabled before SetActiveWindow, so the one that becomes active accepts input
  // again. IsWindow passes over windows destroyed while the dialog was open.
  auto restore = [&]() {
    for (HWND h : task.Disabled)
      if (IsWindow(h)) EnableWindow(h, TRUE);
    if (Screen) {
      Screen->FFocusedForm = savedFocused;
      Screen->SetCursor(savedCursor);
    }
    if (activeWindow && IsWindow(activeWindow)) SetActiveWindow(activeWindow);
    FFormState.Exclude(fsModal);
    if (Application) Application->ModalFinished();
  };
  Integer result = mrNone;
  {
    // Cleanups run in reverse order, also after an exception: Hide first, while fsModal still
    // selects the hiding that activates nothing, then restore.
    auto Restored = Finally(restore);
    Show();
    auto Hidden = Finally([&] { Hide(); });
    SendMessageW(Handle(), CM_ACTIVATE, 0, 0);
    // Cleared after Show, so that a result left from an earlier run does not end the loop at once.
    FModalResult = mrNone;
    do {
      Application->HandleMessage();
      // When the program is ending, the result is mrCancel without a call of CloseModal, so
      // OnCloseQuery cannot keep the dialog open.
      if (Application->Terminated())
        FModalResult = mrCancel;
      else if (FModalResult != mrNone)
        CloseModal();
    } while (FModalResult == mrNone);
    result = FModalResult;
    SendMessageW(Handle(), CM_DEACTIVATE, 0, 0);
    // If another window has become active, restore must not take the activation back. It sees this
    // change because it captures activeWindow by reference.
    if (GetActiveWindow() != FHandle) activeWindow = nullptr;
  }
  return result;
}
