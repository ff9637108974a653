// Forms and the application: scrolling controls and the scroll box, forms (TCustomForm, TForm) with
// their modal loop, the hint window, the screen with its monitors, cursors and fonts, and the
// application object with the message loop. The globals Application and Screen (and Mouse) exist from
// start-up; DoneApplication frees them at the end of the program.
#pragma once

#include <map>
#include <vector>

#include "platform/forms/Controls.h"

class TCustomForm;
class TForm;
class TMonitor;

// ---------------------------------------------------------------------------------------------------
// Scrolling
enum TScrollBarKind { sbHorizontal, sbVertical };
using TScrollBarInc = Integer;

class TScrollingWinControl;

// One scroll bar of a scrolling control: the scrolled range in pixels and the position within it.
class TControlScrollBar : public TPersistent {
  KX_CLASS(TControlScrollBar, TPersistent)
 public:
  virtual void Create(TScrollingWinControl* AControl, TScrollBarKind AKind);
  void Assign(TPersistent* Source) override;
  TScrollBarKind Kind() const { return FKind; }
  Integer Range() const { return FRange; }
  void SetRange(Integer Value);
  // Clamped to 0 .. Range - the control's client extent; moving it scrolls the children.
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TScrollBarInc Increment() const { return FIncrement; }
  void SetIncrement(TScrollBarInc Value) { FIncrement = Value; }
  bool Tracking() const { return FTracking; }
  void SetTracking(bool Value) { FTracking = Value; }
  // Whether the bar shows (visible and the range exceeds the client extent).
  bool IsScrollBarVisible();
  Integer ScrollPos() { return IsScrollBarVisible() ? FPosition : 0; }

 private:
  friend class TScrollingWinControl;
  Integer ControlSize();
  void Update();
  void ScrollMessage(TMessage& Message);
  TScrollingWinControl* FControl = nullptr;
  TScrollBarKind FKind = sbHorizontal;
  Integer FRange = 0;
  Integer FPosition = 0;
  bool FVisible = true;
  TScrollBarInc FIncrement = 8;
  bool FTracking = false;
};

class TScrollingWinControl : public TWinControl {
  KX_CLASS(TScrollingWinControl, TWinControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar; }
  void SetHorzScrollBar(TControlScrollBar* Value) { FHorzScrollBar->Assign(Value); }
  TControlScrollBar* VertScrollBar() const { return FVertScrollBar; }
  void SetVertScrollBar(TControlScrollBar* Value) { FVertScrollBar->Assign(Value); }
  // With AutoScroll the ranges follow the extent of the children.
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value);
  // Scrolls so that AControl shows whole in the client area.
  void ScrollInView(TControl* AControl);
  // Moves every child by (DeltaX, DeltaY) and repaints.
  void ScrollBy(Integer DeltaX, Integer DeltaY);

 protected:
  void CreateWnd() override;
  void AlignControls(TControl* AControl, TRect& ARect) override;
  void AdjustClientRect(TRect& Rect) override;
  virtual void CalcAutoRange();
  void UpdateScrollBars();
  void WMHScroll(TMessage& Message);
  void WMVScroll(TMessage& Message);
  void WMSize(TMessage& Message);
  void CMMouseWheel(TMessage& Message);

 private:
  friend class TControlScrollBar;
  TControlScrollBar* FHorzScrollBar = nullptr;
  TControlScrollBar* FVertScrollBar = nullptr;
  bool FAutoScroll = true;
  bool FUpdatingScrollBars = false;
};

class TScrollBox : public TScrollingWinControl {
  KX_CLASS(TScrollBox, TScrollingWinControl)
 public:
  void Create(TComponent* AOwner) override;
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

 protected:
  void CreateParams(TCreateParams& Params) override;

 private:
  TBorderStyle FBorderStyle = bsSingle;
};

// ---------------------------------------------------------------------------------------------------
// Forms
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TPrintScale { poNone, poProportional, poPrintToFit };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPopupMode { pmNone, pmAuto, pmExplicit };
enum TFormStateItem { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateItem>;
enum TDefaultMonitor { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
// A key down offered to the form before its focused control has it (Msg: CharCode, KeyData); setting
// Handled keeps the key from going further.
using TShortCutEvent = std::function<void(TMessage& Msg, bool& Handled)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TScrollingWinControl {
  KX_CLASS(TCustomForm, TScrollingWinControl)
  KX_PUBLISHED(TCustomForm)
  KX_MESSAGE_MAP
 public:
  // The form, then its designed content: the program resources (RT_RCDATA) named after its class and
  // after each ancestor class up to TForm, when there are any.
  void Create(TComponent* AOwner) override;
  // The form without its designed content.
  virtual void CreateNew(TComponent* AOwner);
  // Its controls, then the components it owns that have no parent.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void AfterConstruction() override;
  void BeforeDestruction() override;
  void Destroy() override;

  void Show();
  void Hide() { SetVisible(false); }
  // Asks OnCloseQuery, then OnClose decides: caHide hides, caFree frees later (Release), caMinimize
  // minimizes, caNone keeps the form. Closing the main form ends the application; a modal form just
  // gets ModalResult mrCancel.
  void Close();
  virtual bool CloseQuery();
  // Shows the form modally: the other windows of the thread are disabled and the form runs the message
  // loop until ModalResult is set (or the application terminates, giving mrCancel).
  virtual Integer ShowModal();
  // Frees the form once the messages being handled are done (CM_RELEASE).
  void Release();
  void FocusControl(TWinControl* Control);
  // Called by a control that gets the focus; false when focus moved elsewhere meanwhile.
  virtual bool SetFocusedControl(TWinControl* Control);
  void DefocusControl(TWinControl* Control, bool Removing);
  virtual bool WantChildKey(TControl*, TMessage&) { return false; }
  void SendCancelMode(TControl* Sender);
  // The idle update of the actions of a showing form (not at design time): the form's own, those of the
  // visible items of its main menu's top row, then those of its visible action clients, parents
  // before children.
  virtual void UpdateActions();
  // The short-cut path of a key down (WM_KEYDOWN, WM_SYSKEYDOWN) of any control of the form, before the
  // control has it: OnShortCut, then the action lists the form owns (also those of the components it
  // owns; TCustomActionList::IsShortCut), then the main menu (Menu() as a TMenu). True when one of them
  // took the key; the control then never sees it.
  virtual bool IsShortCut(TMessage& Message);
  void SetFocus() override;
  bool CanFocus() override { return Visible() && Enabled(); }
  // The form hears the wheel of each of its controls before the control does. By default the control
  // whose window the wheel reached (WheelControl: the focused one, or the one under the pointer when
  // none has the focus) has it as CM_MOUSEWHEEL, passing it on to its parents unless it takes it.
  void MouseWheelHandler(TMessage& Message) override;
  // The control whose wheel message the form is being asked about (nil outside MouseWheelHandler, or
  // when the form's own window had the message).
  TControl* WheelControl() const { return FWheelControl; }

  TCanvas* Canvas() const { return FCanvas; }
  bool Active() const { return FActive; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);
  TWinControl* FocusedControl() const { return FFocusedControl; }
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  const TBorderIcons& BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(const TBorderIcons& Value);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  // Multiple documents: an fsMDIForm keeps its documents in a client window of the class "MDICLIENT"
  // that fills its client area; an fsMDIChild form is a window of the main form's client window.
  HWND ClientHandle() const { return FClientHandle; }
  TForm* ActiveMDIChild();
  Integer MDIChildCount();
  TForm* MDIChildren(Integer I);
  const TFormState& FormState() const { return FFormState; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TDefaultMonitor DefaultMonitor() const { return FDefaultMonitor; }
  void SetDefaultMonitor(TDefaultMonitor Value) { FDefaultMonitor = Value; }
  TWindowState WindowState();
  void SetWindowState(TWindowState Value);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool Value);
  Byte AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(Byte Value);
  bool TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(bool Value);
  TColor TransparentColorValue() const { return FTransparentColorValue; }
  void SetTransparentColorValue(TColor Value);
  TPopupMode PopupMode() const { return FPopupMode; }
  void SetPopupMode(TPopupMode Value);
  TCustomForm* PopupParent() const { return FPopupParent; }
  void SetPopupParent(TCustomForm* Value);
  TIcon* Icon() const { return FIcon; }
  void SetIcon(TIcon* Value) { FIcon->Assign(Value); }
  // The main menu is the menus' business; the form keeps the component.
  TComponent* Menu() const { return FMenu; }
  void SetMenu(TComponent* Value) { FMenu = Value; }
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(Integer Value) { FPixelsPerInch = Value; }
  TMonitor* Monitor();
  // The client area as it shows, in a new bitmap the caller frees.
  TBitmap* GetFormImage();
  // Prints the form's image on one page of Printer(), scaled by PrintScale: poNone pixel for pixel,
  // poProportional from the form's PixelsPerInch to the printer's, poPrintToFit as large as the page
  // allows with the same proportions.
  void Print();
  TPrintScale PrintScale() const { return FPrintScale; }
  void SetPrintScale(TPrintScale Value) { FPrintScale = Value; }

  TNamedEvent<void(TObject*)> OnCreate;
  TNamedEvent<void(TObject*)> OnDestroy;
  TNamedEvent<void(TObject*)> OnShow;
  TNamedEvent<void(TObject*)> OnHide;
  TNamedEvent<void(TObject*)> OnActivate;
  TNamedEvent<void(TObject*)> OnDeactivate;
  TNotifyEvent OnPaint;
  TNamedEvent<void(TObject*, TCloseAction&)> OnClose;
  TNamedEvent<void(TObject*, bool&)> OnCloseQuery;
  TNamedEvent<void(TMessage&, bool&)> OnShortCut;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void PaintWindow(HDC DC) override;
  void VisibleChanging() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DefaultHandler(TMessage& Message) override;
  // Read, the form takes the client size it was given once its border is known too.
  void Loaded() override;
  // The window's size less the frame its border style gives.
  TPoint ClientSizeWithoutHandle() override;
  virtual void Paint();
  virtual void Activate();
  virtual void Deactivate();
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  void SetWindowFocus();
  void SetActive(bool Value);
  void CloseModal();
  void UpdateLayeredAttributes();
  void PlaceForm();

  void WMPaint(TMessage& Message);
  void WMActivate(TMessage& Message);
  void WMActivateApp(TMessage& Message);
  void WMClose(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMSysCommand(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void CMActivate(TMessage& Message);
  void CMDeactivate(TMessage& Message);
  void CMDialogKey(TMessage& Message);
  void CMShowingChanged(TMessage& Message);
  void CMRelease(TMessage& Message);
  void CMIconChanged(TMessage& Message);

 private:
  TCanvas* FCanvas = nullptr;
  bool FActive = false;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;
  friend class TControl;
  TControl* FWheelControl = nullptr;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TFormStyle FFormStyle = fsNormal;
  HWND FClientHandle = nullptr;
  TFormState FFormState;
  TPosition FPosition = poDefaultPosOnly;
  TDefaultMonitor FDefaultMonitor = dmActiveForm;
  TWindowState FWindowState = wsNormal;
  bool FKeyPreview = false;
  TModalResult FModalResult = mrNone;
  bool FAlphaBlend = false;
  Byte FAlphaBlendValue = 255;
  bool FTransparentColor = false;
  TColor FTransparentColorValue = clBlack;
  TPopupMode FPopupMode = pmNone;
  TCustomForm* FPopupParent = nullptr;
  TIcon* FIcon = nullptr;
  TComponent* FMenu = nullptr;
  Integer FPixelsPerInch = 96;
  TPrintScale FPrintScale = poProportional;
  bool FCreated = false;
  // Filed: the size of the whole window for a form that scrolls, else the size of its client area
  // (read, it waits for Loaded).
  bool IsFormSizeStored() const;
  bool IsClientSizeStored() const { return !IsFormSizeStored(); }
  TPoint FrameExtent();
  Integer FiledClientWidth();
  void SetFiledClientWidth(Integer Value);
  Integer FiledClientHeight();
  void SetFiledClientHeight(Integer Value);
  TPoint FReadClientSize;
};

class TForm : public TCustomForm {
  KX_CLASS(TForm, TCustomForm)
};

// The form that holds the control (with TopForm, the outermost one), or nil.
TCustomForm* GetParentForm(TControl* Control, bool TopForm = true);
// GetParentForm, raising EInvalidOperation "Control '%s' has no parent window" when there is none.
TCustomForm* ValidParentForm(TControl* Control, bool TopForm = true);

// ---------------------------------------------------------------------------------------------------
// Hints
class THintWindow;

struct THintInfo {
  TControl* HintControl = nullptr;
  TClass HintWindowClass = nullptr;
  TPoint HintPos;
  Integer HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;
  TPoint CursorPos;
  Integer ReshowTimeout = 0;
  Integer HideTimeout = 0;
  String HintStr;
  void* HintData = nullptr;
};
using PHintInfo = THintInfo*;

// A borderless popup that shows one hint text.
class THintWindow : public TCustomControl {
  KX_CLASS(THintWindow, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  // Shows the hint in Rect (screen coordinates), topmost and without taking the activation.
  virtual void ActivateHint(TRect Rect, const String& AHint);
  virtual void ActivateHintData(TRect Rect, const String& AHint, void* AData);
  // The size the hint needs, at (0, 0), at most MaxWidth wide.
  virtual TRect CalcHintRect(Integer MaxWidth, const String& AHint, void* AData);
  // Whether the message should hide the hint (a button press or a key).
  virtual bool IsHintMsg(const MSG& Msg);
  void ReleaseHandle();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void WMNCHitTest(TMessage& Message);
  void CMTextChanged(TMessage& Message);
};

String GetShortHint(const String& Hint);
String GetLongHint(const String& Hint);

// ---------------------------------------------------------------------------------------------------
// The screen
class TMonitor : public TObject {
  KX_CLASS(TMonitor, TObject)
 public:
  HMONITOR Handle() const { return FHandle; }
  Integer MonitorNum() const { return FMonitorNum; }
  TRect BoundsRect() const;
  TRect WorkareaRect() const;
  Integer Left() const { return BoundsRect().Left; }
  Integer Top() const { return BoundsRect().Top; }
  Integer Width() const { return BoundsRect().Width(); }
  Integer Height() const { return BoundsRect().Height(); }
  bool Primary() const;

 private:
  friend class TScreen;
  HMONITOR FHandle = nullptr;
  Integer FMonitorNum = 0;
};

class TScreen : public TComponent {
  KX_CLASS(TScreen, TComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  TCustomForm* ActiveCustomForm() const { return FActiveCustomForm; }
  TForm* ActiveForm() const { return FActiveForm; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  TCustomForm* FocusedForm() const { return FFocusedForm; }
  Integer FormCount() const { return static_cast<Integer>(FForms.size()); }
  TForm* Forms(Integer Index) const;
  Integer CustomFormCount() const { return static_cast<Integer>(FCustomForms.size()); }
  TCustomForm* CustomForms(Integer Index) const;

  // crDefault lets each control choose; anything else shows everywhere.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // The cursor handle of a cursor id; unknown ids give the arrow.
  HCURSOR Cursors(Integer Index);
  void SetCursors(Integer Index, HCURSOR Handle);

  Integer MonitorCount();
  TMonitor* Monitors(Integer Index);
  TMonitor* PrimaryMonitor();
  TMonitor* MonitorFromPoint(const TPoint& Point, TDefaultMonitor Default = dmPrimary);
  TMonitor* MonitorFromRect(const TRect& Rect, TDefaultMonitor Default = dmPrimary);
  TMonitor* MonitorFromWindow(HWND Handle, TDefaultMonitor Default = dmPrimary);
  TRect WorkAreaRect();
  Integer WorkAreaLeft() { return WorkAreaRect().Left; }
  Integer WorkAreaTop() { return WorkAreaRect().Top; }
  Integer WorkAreaWidth() { return WorkAreaRect().Width(); }
  Integer WorkAreaHeight() { return WorkAreaRect().Height(); }
  TRect DesktopRect();
  Integer DesktopLeft() { return DesktopRect().Left; }
  Integer DesktopTop() { return DesktopRect().Top; }
  Integer DesktopWidth() { return DesktopRect().Width(); }
  Integer DesktopHeight() { return DesktopRect().Height(); }
  Integer Width();
  Integer Height();
  Integer PixelsPerInch();
  TFont* MenuFont();
  TFont* IconFont();
  TFont* HintFont();
  TFont* MessageFont();
  TFont* CaptionFont();

  TNotifyEvent OnActiveControlChange;
  TNotifyEvent OnActiveFormChange;

 private:
  friend class TCustomForm;
  friend class TApplication;
  void AddForm(TCustomForm* AForm);
  void RemoveForm(TCustomForm* AForm);
  void SetActiveState(TCustomForm* Form, TWinControl* Control);
  void LoadFonts();
  void UpdateMonitors();

  std::vector<TForm*> FForms;
  std::vector<TCustomForm*> FCustomForms;
  TCustomForm* FActiveCustomForm = nullptr;
  TForm* FActiveForm = nullptr;
  TWinControl* FActiveControl = nullptr;
  TCustomForm* FFocusedForm = nullptr;
  TCursor FCursor = crDefault;
  std::map<Integer, HCURSOR> FCursors;
  std::vector<TMonitor*> FMonitors;
  TFont* FMenuFont = nullptr;
  TFont* FIconFont = nullptr;
  TFont* FHintFont = nullptr;
  TFont* FMessageFont = nullptr;
  TFont* FCaptionFont = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The application
using TExceptionEvent = std::function<void(TObject* Sender, Exception& E)>;
// A help request (HELP_CONTEXT, HELP_CONTEXTPOPUP, HELP_SETPOPUP_POS ...): the handler answers it and
// clears CallHelp when no viewer should be asked after it.
using THelpEvent = std::function<bool(Word Command, NativeInt Data, bool& CallHelp)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TMessageEvent = std::function<void(MSG& Msg, bool& Handled)>;
using TShowHintEvent = std::function<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;

class TApplication : public TComponent {
  KX_CLASS(TApplication, TComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // Runs the initialization procedure (InitProc.h) when one is installed.
  void Initialize();
  // Makes a form (or any component) of the class, owned by the application; the first form becomes
  // the main form. Reference is set before the form's Create runs.
  template <class T> void CreateForm(TClass InstanceClass, T*& Reference) {
    TComponent* instance =
        CreateFormInstance(InstanceClass, [&](TComponent* C) { Reference = dynamic_cast<T*>(C); });
    Reference = dynamic_cast<T*>(instance);
  }
  // Shows the main form and runs the message loop until Terminate.
  void Run();
  // Handles every message waiting, then returns.
  void ProcessMessages();
  // Handles one message, or, when none waits, idles (OnIdle, synchronized methods) and waits.
  void HandleMessage();
  // Ends Run (posts the quit message); Terminated tells.
  void Terminate();
  bool Terminated() const { return FTerminate; }
  // Reports the exception being handled: OnException when assigned, else ShowException. EAbort is
  // silent. Call it from a catch block.
  void HandleException(TObject* Sender);
  // A message box with the title, the error icon and the message (ending with a full stop), owned by the
  // active window; the message also goes to the standard error stream.
  void ShowException(const Exception& E);
  void Minimize();
  void Restore();
  void BringToFront();
  void ModalStarted();
  void ModalFinished();
  bool Active() const { return FActive; }

  HWND Handle();
  TForm* MainForm() const { return FMainForm; }
  bool ShowMainForm() const { return FShowMainForm; }
  void SetShowMainForm(bool Value) { FShowMainForm = Value; }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value);
  String ExeName() const;
  bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
  void SetMainFormOnTaskBar(bool Value) { FMainFormOnTaskBar = Value; }

  // Hints
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor Value) { FHintColor = Value; }
  Integer HintPause() const { return FHintPause; }
  void SetHintPause(Integer Value) { FHintPause = Value; }
  Integer HintShortPause() const { return FHintShortPause; }
  void SetHintShortPause(Integer Value) { FHintShortPause = Value; }
  Integer HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(Integer Value) { FHintHidePause = Value; }
  bool HintShortCuts() const { return FHintShortCuts; }
  void SetHintShortCuts(bool Value) { FHintShortCuts = Value; }
  static TClass& HintWindowClass();
  THintWindow* HintWindow() const { return FHintWindow; }
  void ActivateHint(const TPoint& CursorPos);
  void CancelHint();
  void HideHint();
  void HintMouseMessage(TControl* Control, TMessage& Message);
  bool IsHintActive() const { return FHintActive; }

  // The control under the mouse: tells the old one CM_MOUSELEAVE and the new one CM_MOUSEENTER.
  void SetMouseControl(TControl* Control);
  TControl* DoMouseIdle();
  // Forgets a control that goes away.
  void ControlDestroying(TControl* Control);

  // Help goes to OnHelp; there is no viewer behind it, so an unanswered request answers False.
  bool HelpCommand(Integer Command, NativeInt Data);
  bool HelpContext(Integer Context);

  TExceptionEvent OnException;
  THelpEvent OnHelp;
  TIdleEvent OnIdle;
  TMessageEvent OnMessage;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnHint;
  TShowHintEvent OnShowHint;
  TNotifyEvent OnMinimize;
  TNotifyEvent OnRestore;
  TNotifyEvent OnModalBegin;
  TNotifyEvent OnModalEnd;

 private:
  friend class TCustomForm;
  friend class TApplicationEvents;
  TComponent* CreateFormInstance(TClass InstanceClass, const std::function<void(TComponent*)>& SetReference);
  bool ProcessMessage(MSG& Msg);
  void Idle(const MSG& Msg);
  // UpdateActions of every visible, enabled form of the screen.
  void DoActionIdle();
  bool IsKeyMsg(MSG& Msg);
  bool IsHintMsg(MSG& Msg);
  void WndProc(TMessage& Message);
  static LRESULT AppWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  void StartHintTimer(Integer Value, bool ToShow);
  void StopHintTimer();
  void HintTimerExpired();
  void SetActive(bool Value);
  static TControl* GetHintControl(TControl* Control);

  HWND FHandle = nullptr;
  TForm* FMainForm = nullptr;
  bool FShowMainForm = true;
  bool FMainFormOnTaskBar = false;
  bool FTerminate = false;
  bool FRunning = false;
  bool FActive = false;
  String FTitle;
  String FHint;
  bool FShowHint = true;
  TColor FHintColor = clInfoBk;
  Integer FHintPause = 500;
  Integer FHintShortPause = 50;
  Integer FHintHidePause = 2500;
  bool FHintShortCuts = true;
  THintWindow* FHintWindow = nullptr;
  TControl* FHintControl = nullptr;
  bool FHintActive = false;
  TRect FHintCursorRect;
  bool FHintTimerShows = true;
  UINT_PTR FHintTimer = 0;
  TControl* FMouseControl = nullptr;
  Integer FModalLevel = 0;
};

extern TApplication* Application;
extern TScreen* Screen;
// Frees the application (and with it its forms), the screen and the mouse, in that order. Programs call
// it when Run returns; test programs when their tests are done.
void DoneApplication();
