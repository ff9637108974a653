// The wallboard's main window: the bars of the queues with their agents, counters and graphs, the
// settings and view pages, the status bar, the connection to the queue server and the dispatcher of its
// messages.
//
// One class, its methods in several files:
//   WallboardForm.cpp   creation, close, display timer, menus, session and time-change messages
//   Dispatcher.cpp      ProcessSocketString and the small message handlers
//   Connection.cpp      connection timer, ConnectServer / DisConnectServer, the client's events
//   QueueBar.cpp        LoadQueueLine, SetValues, CreateToTalBar (the bar model)
//   BarDrawing.cpp      ShowLines, resize, wheel, full screen, hide, drag and drop of bars
//   Agents.cpp          SetUserStatus, SetUserHandled, UpdateMissed
//   WaitingCalls.cpp    AddToQueue, RemoveFromQueue
//   SettingsPage.cpp    the settings and view pages, the menu column, printing
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "client/Settings.h"
#include "platform/forms/Forms.h"

class TPanel;
class TImage;
class TLabel;
class TScrollBox;
class TMemo;
class TTimer;
class TPopupMenu;
class TMenuItem;
class TApplicationEvents;
class TImageList;
class TRadioGroup;
class TCheckBox;
class TGroupBox;
class TgxPageControl;
class TgxTabSheet;
class TkxStatusBar;
class TgxButton;
class TgxLabel;
class TgxTextEdit;
class TgxComboBox;
class TgxCheckBox;
class TgxCheckListBox;
class TgxImageList;

namespace webupdate {
class TAutoUpdateWizard;
}

namespace dorvex {

class TRichTCPClient;
class TMessageThread;
class TTraceThread;
class TQueueRec;
class TQueueRecList;
class TQueueForm;
class TLoginExchange;
struct TUpdateCheckContext;

struct TProxySettings {
  String Server;
  String UserID;
  String Password;
};

class TWallboardForm : public TForm {
  KX_CLASS(TWallboardForm, TForm)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // ---- components (made in FormCreate; the pages' own in CreateSettingsPage / CreateViewPage) ----
  TPanel* ConfigPanel = nullptr;
  TImage* Image1 = nullptr;
  TPanel* PrintButton = nullptr;
  TPanel* ViewButton = nullptr;
  TPanel* OptionsButton = nullptr;
  TPanel* CloseButton = nullptr;
  TgxPageControl* PageControl = nullptr;
  TgxTabSheet* MainSheet = nullptr;
  TgxTabSheet* SettingsSheet = nullptr;
  TgxTabSheet* ViewSheet = nullptr;
  TPanel* TopImage = nullptr;
  TLabel* TimeOutLabel = nullptr;
  TgxButton* OpenConfigPanelButton = nullptr;
  TLabel* HandledTitle = nullptr;
  TLabel* DoneTitle = nullptr;
  TLabel* AbandonedTitle = nullptr;
  TScrollBox* ScrollBox = nullptr;
  TkxStatusBar* kxStatusBar = nullptr;
  TTimer* ServerConnector = nullptr;
  TTimer* GraphTimer = nullptr;
  TPopupMenu* PopupMenu = nullptr;
  TMenuItem* FullScreenMenu = nullptr;
  TMenuItem* RefreshMenu = nullptr;
  TMenuItem* HideMenu = nullptr;
  TMenuItem* ExitMenu = nullptr;
  TApplicationEvents* ApplicationEvents = nullptr;
  TImageList* StatusImageList = nullptr;
  webupdate::TAutoUpdateWizard* AutoUpdateWizard = nullptr;
  // Settings page.
  TLabel* LangLabel = nullptr;
  TgxComboBox* LanguageBox = nullptr;
  TLabel* IPAdressLabel = nullptr;
  TgxTextEdit* HostEdit = nullptr;
  TLabel* Label1 = nullptr;
  TgxTextEdit* Host2Edit = nullptr;
  TRadioGroup* MemberViewOptionBox = nullptr;
  TgxCheckBox* TotalBarCheck = nullptr;
  TCheckBox* ShowGraphicBox = nullptr;
  TgxCheckBox* AutoStartBox = nullptr;
  TgxCheckBox* TraceBox = nullptr;
  TLabel* TraceLabel = nullptr;
  // View page.
  TGroupBox* VisibleQueueBox = nullptr;
  TgxCheckListBox* QueueListBox = nullptr;
  TMemo* Memo1 = nullptr;

  // ---- state ----
  TColor FQueueColors[4] = {};
  TQueueRec* FClickedBar = nullptr;
  TMessageThread* FMessageThread = nullptr;
  // Read on the socket thread as well.
  std::atomic<bool> aClosingStarted{false};
  // The stored settings; FHiddenList, FSortCommaText, the hosts, the port and the flags live here
  // under their own names (FSettings.FHost ...).
  TWallboardSettings FSettings;
  TLanguageTexts FLanguageTexts;
  Integer FCurrentCallFromQueueID = 0;
  bool FFullScreen = false;
  TDateTime FStartDate = 0; // under FStartDateLock: the socket thread compares it with today
  std::mutex FStartDateLock;
  TTraceThread* FTraceThread = nullptr;
  TProxySettings FProxy;
  bool FIgnoreMinorAutoUpdates = false;
  TQueueForm* VisibleQueue = nullptr;
  TRichTCPClient* FTCPClient = nullptr;
  TQueueRecList* FQueueRecList = nullptr;
  String FRingMembers;
  std::atomic<bool> FConnectionConfirmed{false}; // cleared on the socket thread too
  TLoginExchange* FLogin = nullptr;              // owned
  // The "logon failed" box: made at the first refusal, owned by the window and shown for each later one.
  TForm* FRefusalBox = nullptr;
  bool FRefusalShowing = false;

  // Every client gets the next serial (its Tag); the messages it queues carry it, so that a
  // "<DISCONNECTED>" left by an older client is told from the current one's.
  Integer FClientSerial = 0;
  // The serial of the latest client whose "<DISCONNECTED>" was handled; an earlier one's is a repeat.
  Integer FEndedClient = 0;
  // The serial of the client whose message is being dispatched; 0 for a message from nowhere.
  Integer FDispatchSource = 0;
  // ConnectServer is running: the connection timer does nothing then, but a tick that came meanwhile
  // sends its "<ALIVE>" as soon as the connection is confirmed.
  bool FInConnectServer = false;
  bool FTickWhileConnecting = false;
  // When ReconnectSoon last asked for an attempt (runtime clock, ms; 0: never), and whether that
  // attempt is still to run.
  UInt64 FReconnectSoonTick = 0;
  bool FReconnectPending = false;
  // False once the window is being freed; code that runs window messages and goes on afterwards
  // looks at it.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
  // The close sequence (FormClose) has begun; it runs once.
  bool FCloseSequenceRan = false;
  // Hand-overs under way (a close can run inside one).
  Integer FHandOverDepth = 0;

  // What the program reports at its end.
  struct TWallboardCounts {
    Int64 Dispatched = 0;       // messages handed to the dispatcher
    Integer Connects = 0;       // connection attempts
    Integer Confirmed = 0;      // attempts that reached "HELLO"
    Integer Disconnected = 0;   // "<DISCONNECTED>" handled, one per client at most
    Integer RepeatsIgnored = 0; // a client's later "<DISCONNECTED>", ignored
    Integer DayResets = 0;
  } FCounts;

  // Seams for the program and the tests. ConnectOnCreate: creation ends with the first connection
  // and, when it fails, the server prompt. PauseProc: how the window's own pauses (ConnectServer's
  // 200 ms waits, the close sequence) pass; Sleep on the runtime clock when empty. EndProgramProc:
  // ends the program; Application->Terminate when empty.
  static inline bool ConnectOnCreate = true;
  static inline std::function<void(Cardinal Ms)> PauseProc;
  static inline std::function<void()> EndProgramProc;
  // UpdateCheckProc: the update check the login and status panel 3 start; CheckUpdate when empty.
  static inline std::function<void(const String& Version, bool Force, const TUpdateCheckContext& Context)>
      UpdateCheckProc;

  // ---- life cycle, display timer, menus (WallboardForm.cpp) ----
  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void GraphTimerTimer(TObject* Sender);
  // Recolours and repaints the window unless 10 or more messages wait.
  void RefreshWindow();
  void ApplicationEventsException(TObject* Sender, const String& Message);
  void WMTimeChange();
  void WMQueryEndSession(bool& Allow);
  void WMEndSession();
  // Writes the settings: the bar order gathered from the bars, then StoreInfo.
  void WriteSettings();
  // The language text of a key, with its default.
  String LNG(const String& Key, const String& Default) const;
  // Loads the language file of FLanguage and applies it to the window.
  void LoadLanguage();
  // Session end and clock change messages.
  void WndProc(TMessage& Message) override;
  // The window's own pause (see PauseProc).
  void Pause(Cardinal Ms);
  void EndProgram();
  // Tells the user the server refused the login (FRefusalBox).
  void ShowRefusal();
  // The message thread's hand-over, on the UI thread: a day change first, then the message.
  void HandOver(const String& Message, Integer Source, bool DayChanged);
  // Stops the message thread and frees it, or, inside a hand-over, lets it free itself; forgets it.
  void StopMessageThread();
  // A new day: every bar's counters reset and the window refreshed.
  void DayChange();
  // The number of queued messages, 0 without a message thread.
  Integer QueuedMessages();
  // The components of the window and the main page (FormCreate's first part).
  void CreateComponents();
  // What an update check takes from the window: its proxy, the server's ignore flag, the client's
  // version, and the window's wizard speaking the client's language.
  TUpdateCheckContext UpdateCheckContext();
  void RunUpdateCheck(const String& Version, bool Force);
  // The login exchange's check after "HELLO": its errors are traced, and a failed mandatory check is
  // shown before the program ends.
  void GreetingUpdateCheck(const String& ServerVersion, bool Forced);
  // Status panel 3: an update check against the client's own version, its wizard always shown.
  void kxStatusBarPanels3Click(TObject* Sender);

  // ---- dispatcher (Dispatcher.cpp) ----
  void ProcessSocketString(const String& Message);
  void SetServerTime(const String& Text);
  void SetRingMembers(const String& Text);
  void SetDTO(const String& Text);
  void SetColors(const String& Text);

  // ---- connection (Connection.cpp) ----
  bool ConnectServer(Integer TimeOutCount);
  void DisConnectServer();
  bool TCPConnectedAndConfirmed();
  void ServerConnectorTimer(TObject* Sender);
  bool ClientArrive(TObject* Sender, const String& Text);
  void ClientDisconnect(TObject* Sender);
  void ClientError(TObject* Sender, const String& Text);
  void ClientConnect(TObject* Sender);
  // Sends a text to the server when there is a client; false otherwise.
  bool SendToServer(const String& Text);
  // The state indicator of status panel 1: green or off.
  void SetConnectionLamp(bool On);
  // Attaches the connection timer's handler (when detached) and switches the timer on.
  void ConnectorTimerOn();
  // A confirmed connection ended without being asked to: the connection timer's handler runs once more
  // at once (posted), at most once per interval of the timer.
  void ReconnectSoon();
  void PostReconnect();
  void WMReconnect();
  static constexpr UINT WM_RECONNECT = WM_APP + 1;

  // ---- bar model (QueueBar.cpp) ----
  void LoadQueueLine(const String& Fields);
  void SetValues(const String& Fields);
  void CreateToTalBar();

  // ---- bar drawing and layout (BarDrawing.cpp) ----
  void ShowLines();
  void FormResize(TObject* Sender);
  void FormMouseWheel(TObject* Sender, TShiftState Shift, Integer WheelDelta, const TPoint& MousePos,
                      bool& Handled);
  void SetFullScreen(bool On);
  void FullscreenMenuClick(TObject* Sender);
  void Hide1Click(TObject* Sender);
  void OnButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void RzBackgroundDragOver(TObject* Sender, TObject* Source, Integer X, Integer Y, TDragState State,
                            bool& Accept);
  void ScrollBoxDragOver(TObject* Sender, TObject* Source, Integer X, Integer Y, TDragState State,
                         bool& Accept);
  void RzBackgroundDragDrop(TObject* Sender, TObject* Source, Integer X, Integer Y);

  // ---- agents (Agents.cpp) ----
  void SetUserStatus(const String& Message);
  void SetUserHandled(const String& Fields);
  void UpdateMissed(const String& Fields);

  // ---- waiting calls (WaitingCalls.cpp) ----
  void AddToQueue(const String& Fields);
  void RemoveFromQueue(const String& CallID);

  // ---- settings page, view page, printing (SettingsPage.cpp) ----
  void CreateSettingsPage();
  void CreateViewPage();
  void Button1Click(TObject* Sender);
  void OptionsButtonClick(TObject* Sender);
  void ViewButtonClick(TObject* Sender);
  void CloseButtonClick(TObject* Sender);
  void PrintButtonClick(TObject* Sender);
  void QueueListBoxClickCheck(TObject* Sender, Integer Index, bool WasChecked, bool NowChecked);
};

// Starts the UI layer the window uses: skins, the page control's painters, the status bar, docking and the
// navigation bar.
void WallboardUIInitialize();

} // namespace dorvex
