// The main window's life cycle: its components, creation with the first connection, the display timer,
// the close sequence, the settings it writes, its language texts and the session and clock messages.
#include "client/WallboardForm.h"

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/Login.h"
#include "client/LoginForm.h"
#include "client/MessageThread.h"
#include "client/QueueBar.h"
#include "client/RichTCPClient.h"
#include "client/Trace.h"
#include "client/UpdateCheck.h"
#include "common/Support.h"
#include "platform/forms/AppEvnts.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/ExtCtrlsImage.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/ExtCtrlsRadioGroup.h"
#include "platform/forms/ExtCtrlsTimer.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrlsCheckBox.h"
#include "platform/forms/StdCtrlsGroupBox.h"
#include "platform/forms/StdCtrlsLabel.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Strings.h"
#include "ui/bars/kxBar.h"
#include "ui/controls/gxButton.h"
#include "ui/controls/gxCheckBox.h"
#include "ui/controls/kxStatusBar.h"
#include "ui/docking/kxDocking.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/pagecontrol/gxPCPageControl.h"
#include "ui/pagecontrol/gxPageControls.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsRegistration.h"
#include "webupdate/AuWizard.h"

namespace dorvex {

namespace {

// Colours are written blue, green, red from the high byte down: blue 0xA4, green 0x6F, no red.
constexpr TColor kMenuColumnColor = 0xA46F00;
constexpr Integer kCSIDLLocalAppData = 28;

// The window and the bars back to the default display colours.
void ResetDisplayColors(TWallboardForm* Form) {
  Form->SetColor(clDefault);
  if (Form->ScrollBox) Form->ScrollBox->SetColor(clDefault);
  for (TColor* c : {&wbBackGroundColor, &wbDefaultFondColor, &wbUnavailableColor, &wbRingingBackGround,
                    &wbRingingFondColor, &wbLoggedOffFondColor, &wbGridLinesColor})
    *c = clDefault;
}

void NameOf(TComponent* Component, const String& Name) {
  Component->SetName(Name);
}

// A flat panel serves as the button: the form owns it and so frees it, Parent shows it, and the
// member pointer is bound to the form in OnClick.
TPanel* MenuColumnButton(TWallboardForm* Form, TPanel* Parent, Integer Top, const String& Caption,
                         const String& Name, void (TWallboardForm::*Click)(TObject*)) {
  auto* b = New<TPanel>(Form);
  NameOf(b, Name);
  b->SetParent(Parent);
  b->SetBounds(0, Top, 160, 30);
  b->SetBevelOuter(bvNone);
  b->SetParentBackground(false);
  b->SetColor(kMenuColumnColor);
  b->SetCaption(Caption);
  b->Font()->SetName(u"Arial");
  // A negative height gives the character height without leading: 13 pixels are about 10 points at
  // 96 dpi (13 * 72 / 96 = 9.75).
  b->Font()->SetHeight(-13);
  b->Font()->SetColor(clWhite);
  b->SetCursor(crHandPoint);
  b->OnClick = [Form, Click](TObject* Sender) { (Form->*Click)(Sender); };
  return b;
}

// Reads Form->TopImage, so it may be called only once that panel exists.
TLabel* TopLabel(TWallboardForm* Form, const String& Name, Integer Left, const String& Caption) {
  auto* l = New<TLabel>(Form);
  NameOf(l, Name);
  l->SetParent(Form->TopImage);
  l->SetLeft(Left);
  l->SetTop(4);
  l->SetCaption(Caption);
  l->SetTransparent(true);
  l->Font()->SetColor(clWhite);
  l->Font()->SetStyle(TFontStyles{fsBold});
  return l;
}

} // namespace

void WallboardUIInitialize() {
  kxSkinsInitialize();
  kxSkinsInitializeSkins();
  gxPageControlsInitialize();
  kxStatusBarInitialize();
  kxDockingInitialize();
  kxNavBarInitialize();
  kxBarsInitialize();
}

void TWallboardForm::Create(TComponent* AOwner) {
  // CreateNew loads no form resource; the controls are built by the calls below. FormCreate comes
  // last because it uses the sheets, the timers, the image list and the labels they make.
  CreateNew(AOwner);
  WallboardForm = this;
  SetCaption(u"Kavrin Wallboard");
  // A second start finds the window from here on, while the first connection is still being made.
  HandleNeeded();
  SetPosition(poDesigned);
  SetBounds(100, 100, 1024, 700);
  SetColor(clDefault);
  SetKeyPreview(true);
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
  CreateComponents();
  CreateSettingsPage();
  CreateViewPage();
  FormCreate(this);
}

// Parents are made before their children, and the form is the owner of these components, so its
// destruction frees them.
void TWallboardForm::CreateComponents() {
  ConfigPanel = New<TPanel>(this);
  NameOf(ConfigPanel, u"ConfigPanel");
  ConfigPanel->SetParent(this);
  ConfigPanel->SetAlign(alLeft);
  ConfigPanel->SetWidth(160);
  ConfigPanel->SetBevelOuter(bvNone);
  ConfigPanel->SetParentBackground(false);
  ConfigPanel->SetColor(kMenuColumnColor);
  ConfigPanel->SetShowCaption(false);
  ConfigPanel->SetVisible(false);
  Image1 = New<TImage>(this);
  NameOf(Image1, u"Image1");
  Image1->SetParent(ConfigPanel);
  Image1->SetBounds(0, 0, 160, 120);
  Image1->SetCenter(true);
  Image1->SetCursor(crHandPoint);
  Image1->OnClick = [this](TObject* Sender) { OptionsButtonClick(Sender); };
  PrintButton =
      MenuColumnButton(this, ConfigPanel, 140, u"Print", u"PrintButton", &TWallboardForm::PrintButtonClick);
  ViewButton =
      MenuColumnButton(this, ConfigPanel, 175, u"View", u"ViewButton", &TWallboardForm::ViewButtonClick);
  OptionsButton = MenuColumnButton(this, ConfigPanel, 210, u"Options", u"OptionsButton",
                                   &TWallboardForm::OptionsButtonClick);
  CloseButton =
      MenuColumnButton(this, ConfigPanel, 245, u"Exit", u"CloseButton", &TWallboardForm::CloseButtonClick);

  kxStatusBar = New<TkxStatusBar>(this);
  NameOf(kxStatusBar, u"kxStatusBar");
  kxStatusBar->SetParent(this);
  {
    // GraphTimerTimer addresses these panels by index: 0 shows the message buffer and 2 the login
    // name, with the indicator at 1 and the update click at 3. A panel added in between shifts
    // them.
    TkxStatusBarPanel* p = kxStatusBar->Panels()->Add();
    p->SetWidth(150);
    p = kxStatusBar->Panels()->Add();
    p->SetPanelStyleClass(TkxStatusBarStateIndicatorPanelStyle::StaticClass());
    static_cast<TkxStatusBarStateIndicatorPanelStyle*>(p->PanelStyle())
        ->Indicators()
        ->Add()
        ->SetIndicatorType(sitOff);
    kxStatusBar->Panels()->Add()->SetWidth(400);
    // A click on the fourth panel checks for an update of the client's own version.
    kxStatusBar->Panels()->Add()->OnClick = [this](TObject* Sender) { kxStatusBarPanels3Click(Sender); };
  }

  PageControl = New<TgxPageControl>(this);
  NameOf(PageControl, u"PageControl");
  PageControl->SetParent(this);
  PageControl->SetAlign(alClient);
  PageControl->LookAndFeel()->SetKind(lfFlat);
  PageControl->LookAndFeel()->SetNativeStyle(false);
  PageControl->LookAndFeel()->SetSkinName(u"Foggy");
  TgxTabSheet** sheets[] = {&MainSheet, &SettingsSheet, &ViewSheet};
  const char16_t* names[] = {u"MainSheet", u"SettingsSheet", u"ViewSheet"};
  for (int i = 0; i < 3; ++i) {
    *sheets[i] = New<TgxTabSheet>(this);
    NameOf(*sheets[i], names[i]);
    (*sheets[i])->SetPageControl(PageControl);
  }

  TopImage = New<TPanel>(this);
  NameOf(TopImage, u"TopImage");
  TopImage->SetParent(MainSheet);
  TopImage->SetAlign(alTop);
  TopImage->SetHeight(22);
  TopImage->SetBevelOuter(bvNone);
  TopImage->SetParentBackground(false);
  TopImage->SetColor(kMenuColumnColor);
  TopImage->SetShowCaption(false);
  OpenConfigPanelButton = New<TgxButton>(this);
  NameOf(OpenConfigPanelButton, u"OpenConfigPanelButton");
  OpenConfigPanelButton->SetParent(TopImage);
  OpenConfigPanelButton->SetBounds(2, 1, 80, 20);
  OpenConfigPanelButton->SetCaption(u"Settings");
  // The window's own look, whatever the process-wide one is.
  OpenConfigPanelButton->LookAndFeel()->SetKind(lfFlat);
  OpenConfigPanelButton->LookAndFeel()->SetNativeStyle(false);
  OpenConfigPanelButton->LookAndFeel()->SetSkinName(u"Foggy");
  OpenConfigPanelButton->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
  TimeOutLabel = TopLabel(this, u"TimeOutLabel", 100, u"Connecting");
  TimeOutLabel->SetVisible(false);
  HandledTitle = TopLabel(this, u"HandledTitle", 455, u"Total");
  DoneTitle = TopLabel(this, u"DoneTitle", 550, u"Handled");
  AbandonedTitle = TopLabel(this, u"AbandonedTitle", 650, u"Abandoned");

  ScrollBox = New<TScrollBox>(this);
  NameOf(ScrollBox, u"ScrollBox");
  ScrollBox->SetParent(MainSheet);
  ScrollBox->SetAlign(alClient);
  ScrollBox->SetBorderStyle(bsNone);
  ScrollBox->HorzScrollBar()->SetVisible(false);

  ServerConnector = New<TTimer>(this);
  NameOf(ServerConnector, u"ServerConnector");
  // Disabled so that no tick comes before the lists and the login exchange exist; FormCreate
  // processes messages before it ends.
  ServerConnector->SetEnabled(false);
  ServerConnector->SetInterval(2500);
  ServerConnector->OnTimer = [this](TObject* Sender) { ServerConnectorTimer(Sender); };
  GraphTimer = New<TTimer>(this);
  NameOf(GraphTimer, u"GraphTimer");
  GraphTimer->SetEnabled(false);
  GraphTimer->SetInterval(800);
  GraphTimer->OnTimer = [this](TObject* Sender) { GraphTimerTimer(Sender); };

  PopupMenu = New<TPopupMenu>(this);
  NameOf(PopupMenu, u"PopupMenu");
  FullScreenMenu = NewItem(
      u"Full screen", ShortCut(0x7A /* F11 */, TShiftState{ssShift}), false, true,
      [this](TObject* Sender) { FullscreenMenuClick(Sender); }, u"FullScreenMenu", this);
  FullScreenMenu->SetDefault(true);
  RefreshMenu = NewItem(
      u"Refresh", ShortCut(VK_F5, TShiftState{}), false, true, [this](TObject*) { RefreshWindow(); },
      u"RefreshMenu", this);
  HideMenu = NewItem(
      u"Hide", scNone, false, true, [this](TObject* Sender) { Hide1Click(Sender); }, u"HideMenu", this);
  ExitMenu = NewItem(
      u"Exit", scNone, false, true, [this](TObject*) { Close(); }, u"ExitMenu", this);
  PopupMenu->Items()->Add({FullScreenMenu, RefreshMenu, HideMenu, NewLine(this), ExitMenu});
  SetPopupMenu(PopupMenu);

  ApplicationEvents = New<TApplicationEvents>(this);
  NameOf(ApplicationEvents, u"ApplicationEvents");
  // With this handler set, an exception that escapes a message handler is traced instead of shown
  // in the standard error box.
  ApplicationEvents->OnException = [this](TObject* Sender, Exception& E) {
    ApplicationEventsException(Sender, E.Message());
  };

  AutoUpdateWizard = New<webupdate::TAutoUpdateWizard>(this);
  NameOf(AutoUpdateWizard, u"AutoUpdateWizard");
  StatusImageList = New<TImageList>(this);
  NameOf(StatusImageList, u"StatusImageList");
  StatusImageList->SetWidth(19);
  StatusImageList->SetHeight(19);
}

void TWallboardForm::ShowRefusal() {
  static const char16_t* const kText =
      u"Logon failed. Your username and password did not match, or you do not have sufficient rights";
  // A refusal while the box is still open (a message handled during its modal loop) gets a box of its own.
  if (FRefusalShowing) {
    ShowMessage(kText);
    return;
  }
  // Built at the first refusal and used again. The box is moved from its first owner to the form,
  // so that it is freed with the window.
  if (!FRefusalBox) {
    FRefusalBox = CreateMessageDialog(kText, mtCustom, {mbOK});
    if (TComponent* owner = FRefusalBox->Owner()) owner->RemoveComponent(FRefusalBox);
    InsertComponent(FRefusalBox);
  }
  FRefusalShowing = true;
  // Clears the flag also when the dialog raises; otherwise each later refusal would take the
  // branch for a box already open.
  auto shown = Finally([this] { FRefusalShowing = false; });
  ExecuteDialogForm(FRefusalBox);
}

void TWallboardForm::Destroy() {
  // A window freed without its close sequence still stops what it started.
  aClosingStarted = true;
  // The handlers go first, so that no tick can reach members that the lines below free.
  if (ServerConnector) ServerConnector->OnTimer = nullptr;
  if (GraphTimer) GraphTimer->OnTimer = nullptr;
  if (FTCPClient) {
    // Disconnecting here must not call back into a window that is being torn down.
    FTCPClient->SetOnDisconnect(nullptr);
    DisConnectServer();
  }
  // Comes before the lists and the login are freed, because a hand-over uses them. The flag set
  // next tells a HandOver still on the stack that the members are gone.
  StopMessageThread();
  *FAlive = false;
  if (FQueueRecList) {
    FQueueRecList->Clear();
    delete FQueueRecList;
    FQueueRecList = nullptr;
  }
  FClickedBar = nullptr;
  delete FQMemberList;
  FQMemberList = nullptr;
  delete FLogin;
  FLogin = nullptr;
  // Late, so that the steps above can still write trace lines; after a complete FormClose the
  // pointer is already null and nothing happens.
  FreeAndNil(FTraceThread);
  Inherited::Destroy();
  if (WallboardForm == this) WallboardForm = nullptr;
}

// Works in numbered steps whose order matters: tracing before the message thread, and the
// settings, the queue list and the login exchange before the first connection attempt. Returns
// early, without showing the window, when a close has begun or the connection box is cancelled.
void TWallboardForm::FormCreate(TObject*) {
  // 1.
  aDeltaTime = 0;
  VisibleQueue = nullptr;
  for (TgxTabSheet* sheet : {MainSheet, SettingsSheet, ViewSheet})
    sheet->SetTabVisible(false);
  PageControl->SetActivePage(MainSheet);
  aClosingStarted = false;
  FClickedBar = nullptr;
  FIgnoreMinorAutoUpdates = false;
  // 2.
  RegisterEventlogResource();
  // Runs at once and buffers lines; it looks for no file until SetTraceDir names the folder below.
  FTraceThread = New<TTraceThread>(false);
  // 3.
  {
    std::lock_guard<std::mutex> g(FStartDateLock);
    FStartDate = Date();
  }
  aVersionString = FileVersion(ParamStr(0));
  FFullScreen = false;
  ExeDir = IncludeTrailingPathDelimiter(ExtractFilePath(ParamStr(0)));
  // 4.
  const String traceDir = GetSpecialFolder(kCSIDLLocalAppData) + u"Dorvex Tracing";
  // A folder that cannot be created must not keep the wallboard from starting.
  try {
    ForceDirectories(traceDir);
  } catch (...) {
  }
  SetTraceDir(traceDir);
  // 5.
  FMessageThread = New<TMessageThread>([this](const String& Message, Integer Source, bool DayChanged) {
    HandOver(Message, Source, DayChanged);
  });
  // Started after the member is set, since HandOver reaches it through QueuedMessages().
  FMessageThread->Resume();
  // 6.
  const TColor colors[4] = {0x008000, 0x00FFFF, 0xFF00FF, 0x0000FF};
  for (int i = 0; i < 4; ++i)
    FQueueColors[i] = colors[i];
  Application->SetHintPause(5);
  // 7.
  FormatSettings.DateSeparator = u'-';
  // These process-wide settings replace the regional ones, so date texts look alike on each
  // machine: 2 March 2024, 14:05:09 becomes 03-02-2024 14:05:09. MM directly after HH means
  // minutes.
  FormatSettings.TimeSeparator = u':';
  FormatSettings.TimeAMString = u"AM";
  FormatSettings.TimePMString = u"PM";
  FormatSettings.ShortDateFormat = u"MM-DD-YYYY";
  FormatSettings.LongDateFormat = u"MM-DD-YYYY";
  FormatSettings.ShortTimeFormat = u"HH:MM:SS";
  FormatSettings.LongTimeFormat = u"HH:MM:SS";
  // The agents' state icons and the logo on the options page.
  LoadStatusImages(StatusImageList);
  LoadClientLogo(Image1);
  Image1->SetTransparent(true);
  // 8.
  FQueueRecList = new TQueueRecList();
  FQueueRecList->Create();
  FQMemberList = new TQMemberList();
  FCurrentCallFromQueueID = 0;
  FConnectionConfirmed = false;
  // The exchange conducts the login and reaches the window through these hooks. They capture the
  // form, which deletes FLogin in Destroy before its own end.
  FLogin = new TLoginExchange(FSettings, aVersionString);
  FLogin->OnConfirmed = [this] { FConnectionConfirmed = true; };
  FLogin->OnSend = [this](const String& Message) { return SendToServer(Message); };
  FLogin->OnLoginDialog = [](TLoginPrompt& Prompt) { return ShowLoginDialog(Prompt); };
  FLogin->OnUpdateCheck = [this](const String& ServerVersion, bool Forced) {
    GreetingUpdateCheck(ServerVersion, Forced);
  };
  FLogin->OnRefusalMessage = [this] { ShowRefusal(); };
  FLogin->OnStoreSettings = [this] { WriteSettings(); };
  FLogin->OnEndProgram = [this] { EndProgram(); };
  FLogin->OnProcessMessages = [] { Application->ProcessMessages(); };
  // 9.
  FSettings.WindowLeft = Left();
  // The present bounds go in first, so FSettings holds a valid rectangle if ReadInfo raises before
  // setting one.
  FSettings.WindowTop = Top();
  FSettings.WindowWidth = Width();
  FSettings.WindowHeight = Height();
  try {
    ReadInfo(FSettings);
    const TRect work = Screen->WorkAreaRect();
    FitWindowToMonitor(FSettings, Screen->Width(), Screen->Height(),
                       TWorkArea{work.Left, work.Top, work.Width(), work.Height()});
    SetBounds(FSettings.WindowLeft, FSettings.WindowTop, FSettings.WindowWidth, FSettings.WindowHeight);
    // Comes after SetBounds, so that restoring the maximized window returns to the stored
    // rectangle.
    if (FSettings.WindowState == swsMaximized) SetWindowState(wsMaximized);
  } catch (...) {
  }
  // Attached only now, so the SetBounds calls above do not run FormResize.
  OnResize = [this](TObject* Sender) { FormResize(Sender); };
  try {
    LoadLanguage();
  } catch (...) {
  }
  // 10.
  SetShowHint(true);
  Application->SetShowHint(true);
  const String stars(66, u'*');
  for (const String& line :
       {stars, String(u"*"), String(u"*                   Start Wallboard"), String(u"*"), stars})
    Trace(0, line);
  // 11.
  HandledTitle->SetLeft(455);
  DoneTitle->SetLeft(550);
  AbandonedTitle->SetLeft(650);
  HandledTitle->SetCaption(LNG(u"strWallTotal", u"Total"));
  DoneTitle->SetCaption(LNG(u"strWallHandled", u"Handled"));
  AbandonedTitle->SetCaption(LNG(u"strWallAbandoned", u"Abandoned"));
  // 12.
  CreateToTalBar();
  Application->ProcessMessages();
  // 13. A close that began meanwhile (a signal, the end of the run) asks nothing more.
  if (ConnectOnCreate && !ConnectServer(4) && !aClosingStarted) {
    FConnectionConfirmed = false;
    ConnectorTimerOn();
    MessageBeep(0);
    std::vector<String> values = {FSettings.FHost, FSettings.FPublicHost, IntToStr(FSettings.FPort)};
    // The box runs its own message loop, in which a close can begin, so aClosingStarted is tested
    // again after it. Cancelling ends the program, unless a close is already doing that.
    if (!InputQuery(u"Kavrin Server", {u"Local Host/IP", u"Public Host/IP", u"Port"}, values) ||
        aClosingStarted) {
      if (!aClosingStarted) EndProgram();
      return;
    }
    FSettings.FHost = values[0];
    FSettings.FPublicHost = values[1];
    // Text that is no number keeps the old port: " 5001 " gives 5001, "50x" leaves it unchanged.
    FSettings.FPort = StrToIntDef(Trim(values[2]), FSettings.FPort);
    SetConnectionLamp(ConnectServer(4));
  }
  // 14.
  if (aClosingStarted) return;
  Show();
  if (CanFocus()) SetFocus();
  ConnectorTimerOn();
  GraphTimer->SetEnabled(true);
}

// Never refuses. The flag is set before FormClose runs, so HandOver already drops messages from
// here on.
void TWallboardForm::FormCloseQuery(TObject*, bool& CanClose) {
  aClosingStarted = true;
  CanClose = true;
}

// The order carries the shutdown: "<BYE>" needs the open connection, WriteSettings needs the bars
// still in the list, and the message thread stops before the trace thread so that its last lines
// are kept. An exception skips the remaining steps; Destroy then disconnects and stops whatever is
// left.
void TWallboardForm::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  FCloseSequenceRan = true;
  auto restore = Finally([] { Screen->SetCursor(crDefault); });
  try {
    // 1.
    CreateEventlogMessage(u"Closing application", 0);
    GraphTimer->OnTimer = nullptr;
    aClosingStarted = true;
    Screen->SetCursor(crHourGlass);
    // 2.
    Hide();
    Pause(300);
    // 3.
    if (FConnectionConfirmed) SendToServer(u"<BYE>");
    // 4.
    WriteSettings();
    // Stopped before disconnecting, so that the timer does not connect again.
    ServerConnector->OnTimer = nullptr;
    ServerConnector->SetEnabled(false);
    DisConnectServer();
    Pause(500);
    // 5.
    if (FQueueRecList) FQueueRecList->Clear();
    // It may point to a bar that Clear has just removed.
    FClickedBar = nullptr;
    if (FQMemberList) FQMemberList->Clear();
    // 6.
    StopMessageThread();
    Application->ProcessMessages();
    Pause(500);
    // 7.
    FreeAndNil(FTraceThread);
    Pause(50);
  } catch (const Exception& E) {
    Trace(-1, u"ERROR : " + E.Message());
  }
}

// Ticks every 800 ms and flips the blink state each time. The graphs are refreshed only with fewer
// than 10 messages waiting: at 9 they are, at 10 the tick updates only the status panels and
// leaves the time to the waiting messages.
void TWallboardForm::GraphTimerTimer(TObject*) {
  FBlinkActive = !FBlinkActive;
  aBufferSize = QueuedMessages();
  TkxStatusBarPanels* panels = kxStatusBar->Panels();
  if (FConnectionConfirmed) {
    panels->Items(0)->SetText(u"Message buffer : " + IntToStr(aBufferSize));
    panels->Items(2)->SetText(u"Logged on as " + FSettings.FLastLoginName);
  } else {
    panels->Items(0)->SetText(u"Disconnected!");
    panels->Items(2)->SetText(u"Logged off");
  }
  if (aBufferSize < 10) {
    if (FQueueRecList) FQueueRecList->RefreshGraphs();
    // What the refresh changed invalidated itself: only that is painted, not the whole window again.
    ResetDisplayColors(this);
    Update();
    Application->ProcessMessages();
  }
}

// Gives 0 once StopMessageThread has cleared the pointer, so callers need no check of their own.
Integer TWallboardForm::QueuedMessages() {
  return FMessageThread ? FMessageThread->Count() : 0;
}

void TWallboardForm::RefreshWindow() {
  if (QueuedMessages() >= 10) return;
  ResetDisplayColors(this);
  Repaint();
}

void TWallboardForm::ApplicationEventsException(TObject*, const String& Message) {
  // Level -1 is written with tracing off as well and also reaches the event log.
  Trace(-1, u"ERROR : " + Message);
}

// The cases differ in when the base class sees the message: before WMTimeChange, after
// WMEndSession, and not at all for the session query and WM_RECONNECT, which are answered here.
void TWallboardForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_QUERYENDSESSION: {
    bool allow = true;
    WMQueryEndSession(allow);
    Message.Result = allow ? 1 : 0;
    return;
  }
  case WM_ENDSESSION:
    WMEndSession();
    break;
  case WM_TIMECHANGE:
    Inherited::WndProc(Message);
    WMTimeChange();
    return;
  case WM_RECONNECT:
    WMReconnect();
    return;
  default:
    break;
  }
  Inherited::WndProc(Message);
}

void TWallboardForm::WMTimeChange() {
  Trace(0, u"Time changed on Wallboard Client!");
  SendToServer(u"<TIME>");
}

// Closes at the question already, so that the close sequence runs before Windows ends the process.
void TWallboardForm::WMQueryEndSession(bool& Allow) {
  Allow = true;
  Close();
}

void TWallboardForm::WMEndSession() {
  Close();
}

// Sleep blocks the calling thread, so it handles no window message meanwhile; PauseProc, when set,
// replaces the wait.
void TWallboardForm::Pause(Cardinal Ms) {
  if (PauseProc)
    PauseProc(Ms);
  else
    Sleep(Ms);
}

// Application->Terminate only asks the message loop to end and returns, so callers must leave by
// themselves, as FormCreate does.
void TWallboardForm::EndProgram() {
  if (EndProgramProc)
    EndProgramProc();
  else
    Application->Terminate();
}

// Runs one message through the dispatcher. A day change comes first, so the message counts for the
// new day. Depth and source are set around the dispatch: StopMessageThread reads the depth to
// learn whether it is being called from inside it.
void TWallboardForm::HandOver(const String& Message, Integer Source, bool DayChanged) {
  if (aClosingStarted) return;
  if (DayChanged) DayChange();
  // The dispatcher runs window messages; the window may be closed and freed before it returns.
  std::shared_ptr<bool> alive = FAlive;
  // The local copy of the shared flag outlives the form, so it can be read after the form is gone;
  // once the dispatcher is back, no member may be touched before that test.
  FDispatchSource = Source;
  ++FHandOverDepth;
  try {
    ProcessSocketString(Message);
  } catch (...) {
    // Whatever the dispatcher raised goes on to the application's handler; the depth stays true.
    if (*alive) {
      --FHandOverDepth;
      FDispatchSource = 0;
    }
    throw;
  }
  if (!*alive) return;
  --FHandOverDepth;
  FDispatchSource = 0;
  PostReconnect();
  // The bars that agent records changed while more messages waited are redrawn once all are handed over.
  if (FQueueRecList && QueuedMessages() == 0) FQueueRecList->RefreshChanged();
}

// Clearing the member before Stop makes a second call, such as the one from Destroy after
// FormClose, return at once. A close from a dialog that a message opened finds the depth at 1 and
// takes the second branch; a close from the idle window finds 0 and waits.
void TWallboardForm::StopMessageThread() {
  if (!FMessageThread) return;
  TMessageThread* thread = FMessageThread;
  FMessageThread = nullptr;
  thread->Stop();
  if (FHandOverDepth == 0) {
    // Waiting serves a hand-over the thread may have started meanwhile; stopped, it dispatches nothing.
    thread->Free();
  } else {
    // The close runs inside a hand-over (a timer or a dialog during dispatch): the thread cannot end
    // before that hand-over returns, so it frees itself then.
    thread->SetFreeOnTerminate(true);
  }
}

void TWallboardForm::DayChange() {
  ++FCounts.DayResets;
  if (FQueueRecList) FQueueRecList->ResetCounters();
  RefreshWindow();
}

void TWallboardForm::WriteSettings() {
  // The bar order on the screen; the hidden queues stay what the user chose.
  if (FQueueRecList && FQueueRecList->Count() > 0) {
    // Bars 12, 7 and 30 in sorted order give "12,7,30". Without bars, the order stored earlier is
    // kept instead of being emptied.
    FQueueRecList->Sort();
    String order;
    for (Integer i = 0; i < FQueueRecList->Count(); ++i)
      order += (i ? u"," : u"") + IntToStr(FQueueRecList->Items(i)->QueueID);
    FSettings.FSortCommaText = order;
  }
  FSettings.FFullScreen = FFullScreen;
  // In full screen the earlier state and bounds stay, so the next start does not take the
  // screen-filling size for the normal one; a maximized window likewise stores its state but not
  // its bounds.
  if (!FFullScreen) {
    FSettings.WindowState = WindowState() == wsMaximized ? swsMaximized : swsNormal;
    if (WindowState() == wsNormal) {
      FSettings.WindowLeft = Left();
      FSettings.WindowTop = Top();
      FSettings.WindowWidth = Width();
      FSettings.WindowHeight = Height();
    }
  }
  StoreInfo(FSettings, FQueueRecList && FQueueRecList->Count() > 0);
}

// Prepare stays unset. The form owns the engine during the check, and the wizard callback captures
// the form, so the context must not outlive it.
TUpdateCheckContext TWallboardForm::UpdateCheckContext() {
  TUpdateCheckContext c;
  c.Owner = this;
  c.OwnVersion = aVersionString;
  c.Proxy = FProxy.Server;
  c.ProxyUserID = FProxy.UserID;
  c.ProxyPassword = FProxy.Password;
  c.IgnoreUpdate = FIgnoreMinorAutoUpdates;
  c.RunWizard = [this](webupdate::TAutoUpdate* Engine, const String& Caption, bool AutoStart, bool AutoRun) {
    RunUpdateWizard(AutoUpdateWizard, Engine, Caption, AutoStart, AutoRun, FLanguage);
  };
  return c;
}

void TWallboardForm::RunUpdateCheck(const String& Version, bool Force) {
  const TUpdateCheckContext context = UpdateCheckContext();
  if (UpdateCheckProc)
    UpdateCheckProc(Version, Force, context);
  else
    CheckUpdate(Version, Force, context);
}

// Errors of both exception families end here, so the login exchange gets control back in either
// case. Only a forced check shows a message.
void TWallboardForm::GreetingUpdateCheck(const String& ServerVersion, bool Forced) {
  String error;
  try {
    RunUpdateCheck(ServerVersion, Forced);
    return;
  } catch (const Exception& E) {
    error = E.Message();
  } catch (const std::exception& E) {
    error = UTF8ToString(E.what());
  }
  // The login goes on after a failed optional check; the mandatory one says why before the program
  // ends, instead of leaving a confirmed connection that never logs in.
  Trace(-1, u"Error in update check : " + error);
  if (Forced) ShowMessage(u"The mandatory update could not be run; the wallboard ends.\r\n" + error);
}

// Asks for the control file of the client's own version and forces the wizard without comparing
// versions. An error is not caught here and goes on to ApplicationEventsException, which traces
// it.
void TWallboardForm::kxStatusBarPanels3Click(TObject*) {
  RunUpdateCheck(aVersionString, true);
}

String TWallboardForm::LNG(const String& Key, const String& Default) const {
  return FLanguageTexts.GetLNGStr(Key, Default);
}

// Gives each control its text in the loaded language, passing an English default along with each
// key. Controls that do not exist are skipped.
void TWallboardForm::LoadLanguage() {
  String missing;
  LoadLNGFile(FLanguageTexts, &missing);
  if (!missing.empty()) ShowMessage(missing);
  struct TCaption {
    TControl* Control;
    const char16_t* Key;
    const char16_t* Default;
  };
  const TCaption captions[] = {
      {PrintButton, u"strPrint", u"Print"},
      {ViewButton, u"strWallView", u"View"},
      {OptionsButton, u"StrOptions", u"Options"},
      {CloseButton, u"StrExit", u"Exit"},
      {OpenConfigPanelButton, u"strPreferences", u"Options"},
      {LangLabel, u"StrLanguage", u"Language"},
      {IPAdressLabel, u"StrIPLabel", u"Kavrin Sevrver"},
      {TotalBarCheck, u"StrShowTotalBar", u"Show total-bar"},
      {ShowGraphicBox, u"StrShowGraphic", u"Show graphics"},
      {AutoStartBox, u"StrAutoStart", u"Start on Windows startup"},
      {TraceBox, u"StrActiveTrace", u"Trace"},
      {VisibleQueueBox, u"strVisibleQueues", u"Visible queue"},
  };
  for (const TCaption& c : captions)
    if (c.Control) c.Control->SetCaption(LNG(c.Key, c.Default));
  // Menu items are no controls, so Control is null here and the entries pair with items by
  // position; both arrays must keep the same order.
  const TCaption menus[] = {{nullptr, u"strWallFullScreen", u"Full Screen"},
                            {nullptr, u"strWallRefresh", u"Refresh"},
                            {nullptr, u"strWallExit", u"Exit"}};
  TMenuItem* items[] = {FullScreenMenu, RefreshMenu, ExitMenu};
  for (int i = 0; i < 3; ++i)
    if (items[i]) items[i]->SetCaption(LNG(menus[i].Key, menus[i].Default));
  // Writing to an index the list lacks would raise, so all three choices must exist already.
  if (MemberViewOptionBox && MemberViewOptionBox->Items()->Count() >= 3) {
    const TCaption choices[] = {
        {nullptr, u"strWallShowDetailedMemberInformation", u"Show Detailed information"},
        {nullptr, u"strWallShowLoggedOnMembersOnly", u"Show logged members only"},
        {nullptr, u"strWallDoNotShowAgentInformation", u"Hide member information"}};
    for (Integer i = 0; i < 3; ++i)
      MemberViewOptionBox->Items()->SetStrings(i, LNG(choices[i].Key, choices[i].Default));
  }
  RefreshWindow();
}

} // namespace dorvex
