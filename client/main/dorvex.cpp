// dorvex: the wallboard. One instance per user; a second start brings the first window to the front.
//
//   dorvex [--run-seconds N] [--snapshot-every N] [--snapshot-dir DIR] [--summary]
//   dorvex --password-code TEXT
//   dorvex --help
//
// On X11 when DISPLAY is set, headless otherwise. SIGTERM, SIGINT and the end of --run-seconds close the
// program through the window's normal close sequence ("<BYE>", the settings, the threads) from whatever
// it is doing: a dialog, a message box, the server prompt or the update wizard first ends as cancelled.
// Headless with --run-seconds, a message box that nobody can answer takes its default after
// kUnattendedAnswerSeconds. One instance per user and root: a lock file taken before anything else.
#include <atomic>
#include <cstdio>

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "client/Trace.h"
#include "client/WaitingCalls.h"
#include "client/WallboardForm.h"
#include "common/LoginCode.h"
#include "platform/forms/AllocHWnd.h"
#include "platform/forms/ExtCtrlsTimer.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/ProcessLock.h"
#include "platform/system/WinBase.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"

using namespace dorvex;

namespace {

constexpr const char* kUsage =
    "usage: dorvex [--run-seconds N] [--snapshot-every N] [--snapshot-dir DIR] [--summary]\n"
    "       dorvex --password-code TEXT\n"
    "       dorvex --help\n"
    "  --run-seconds N     close normally after N seconds\n"
    "  --snapshot-every N  save a PNG of the main window every N seconds and at the end\n"
    "  --snapshot-dir DIR  folder of the PNGs (default: the current folder)\n"
    "  --summary           print messages, connections, bars, agents and CPU share at exit\n"
    "  --password-code T   print the password code of the text T and exit\n";

struct TOptions {
  Integer RunSeconds = 0;
  Integer SnapshotEvery = 0;
  String SnapshotDir = u".";
  bool Summary = false;
  bool PasswordCode = false;
  String PasswordText;
};

bool PositiveNumber(const String& Text, Integer& Value) {
  return TryStrToInt(Text, Value) && Value > 0;
}

bool ParseOptions(TOptions& Options) {
  for (Integer i = 1; i <= ParamCount(); ++i) {
    const String arg = ParamStr(i);
    const bool hasValue = i < ParamCount();
    if (arg == u"--run-seconds" && hasValue) {
      if (!PositiveNumber(ParamStr(++i), Options.RunSeconds)) return false;
    } else if (arg == u"--snapshot-every" && hasValue) {
      if (!PositiveNumber(ParamStr(++i), Options.SnapshotEvery)) return false;
    } else if (arg == u"--snapshot-dir" && hasValue) {
      Options.SnapshotDir = ParamStr(++i);
    } else if (arg == u"--summary") {
      Options.Summary = true;
    } else if (arg == u"--password-code" && hasValue) {
      Options.PasswordCode = true;
      Options.PasswordText = ParamStr(++i);
    } else {
      return false;
    }
  }
  return true;
}

// How long a message box waits for an answer in an unattended run before it takes its default.
constexpr Cardinal kUnattendedAnswerSeconds = 10;
// How long a second start waits for the first one's window to come up, to bring it to the front.
constexpr Cardinal kFirstWindowPatienceMs = 10000;

std::atomic<bool> gStopRequested{false};
// The program's hidden window: a stop told to it is taken up by whichever loop runs on the UI thread.
std::atomic<HWND> gStopWindow{nullptr};
constexpr UINT kStopMessage = WM_USER + 1;

// From the first moment on: the UI thread takes it up wherever the program is, at once once the
// program's window exists, else when it is made.
BOOL OnControlEvent(DWORD) {
  gStopRequested = true;
  if (HWND window = gStopWindow.load()) PostMessageW(window, kStopMessage, 0, 0);
  return TRUE;
}

// The lock is held; the first instance's window is brought to the front once it exists.
int RaiseFirstInstance() {
  HWND first = nullptr;
  for (Cardinal waited = 0;
       !(first = FindWindowW(u"TWallboardForm", u"Kavrin Wallboard")) && waited < kFirstWindowPatienceMs;
       waited += 50)
    Sleep(50);
  if (first) {
    SetForegroundWindow(first);
    std::printf("dorvex: already running; brought its window to the front\n");
  } else {
    std::printf("dorvex: already running\n");
  }
  return 0;
}

// The main window's own pixels as the platform composed them: every top-level window keeps its surface,
// whichever back end shows it.
bool SaveWindowPng(TCustomForm* Form, const String& FileName) {
  return KxHeadlessSaveWindow(Form->Handle(), StringToUTF8(FileName));
}

class TProgram {
 public:
  explicit TProgram(const TOptions& Options) : FOptions(Options) {}

  // Before the window is created: the close of a signal or of the run's end can come at any moment
  // from here on, the window's creation (first connection, login, server prompt) included.
  void Start() {
    FStartTicks = GetTickCount64();
    FStopWindow = AllocateHWnd([this](TMessage& Message) {
      if (Message.Msg == kStopMessage) {
        if (!FClosing) Stop();
        return;
      }
      Message.Result = DefWindowProcW(FStopWindow, Message.Msg, Message.WParam, Message.LParam);
    });
    gStopWindow = FStopWindow;
    if (gStopRequested) PostMessageW(FStopWindow, kStopMessage, 0, 0);
    if (FOptions.RunSeconds > 0) Every(static_cast<Cardinal>(FOptions.RunSeconds) * 1000, [this] { Stop(); });
  }

  ~TProgram() {
    gStopWindow = nullptr;
    DeallocateHWnd(FStopWindow);
  }

  void StartSnapshots(TWallboardForm* Form) {
    FForm = Form;
    if (FOptions.SnapshotEvery <= 0) return;
    ForceDirectories(FOptions.SnapshotDir);
    Every(static_cast<Cardinal>(FOptions.SnapshotEvery) * 1000, [this] { Snapshot(IntToStr(++FShots)); });
  }

  bool Stopping() const { return FStopping; }

  // The window's close sequence, after the loops that ran when the stop came have ended.
  void CloseNow(TWallboardForm* Form) {
    FForm = Form;
    FClosing = true;
    for (TTimer* t : FTimers)
      t->SetEnabled(false);
    if (Form->FCloseSequenceRan) return;
    if (FOptions.SnapshotEvery > 0 && Form->Visible()) {
      Snapshot(u"final");
      FFinalShot = true;
    }
    ReadFigures();
    Form->Close();
  }

  void PrintSummary() {
    const double wall = static_cast<double>(GetTickCount64() - FStartTicks) / 1000.0;
    FILETIME c{}, e{}, k{}, u{};
    double cpu = 0;
    if (GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u)) {
      auto seconds = [](const FILETIME& T) {
        return static_cast<double>((static_cast<std::uint64_t>(T.dwHighDateTime) << 32) | T.dwLowDateTime) /
               1e7;
      };
      cpu = seconds(k) + seconds(u);
    }
    std::printf("dorvex summary: ran %.1f s\n", wall);
    std::printf("  messages dispatched: %lld\n", static_cast<long long>(FCounts.Dispatched));
    std::printf("  connection attempts: %d, confirmed: %d, reconnects: %d\n", FCounts.Connects,
                FCounts.Confirmed, FCounts.Confirmed > 0 ? FCounts.Confirmed - 1 : 0);
    std::printf("  disconnections handled: %d, repeated ones ignored: %d, day resets: %d\n",
                FCounts.Disconnected, FCounts.RepeatsIgnored, FCounts.DayResets);
    std::printf("  queue bars: %d, agents: %d, waiting calls: %d\n", FBars, FAgents, FCalls);
    std::printf("  snapshots: %d\n", FShots + (FFinalShot ? 1 : 0));
    std::printf("  CPU: %.2f s, %.1f %% of one core\n", cpu, wall > 0 ? 100.0 * cpu / wall : 0.0);
  }

 private:
  void Every(Cardinal Ms, std::function<void()> Action) {
    auto* t = New<TTimer>(Application);
    t->SetInterval(Ms);
    t->OnTimer = [Action](TObject*) { Action(); };
    t->SetEnabled(true);
    FTimers.push_back(t);
  }

  void Snapshot(const String& Suffix) {
    const String name = IncludeTrailingPathDelimiter(FOptions.SnapshotDir) + u"dorvex-" + Suffix + u".png";
    if (SaveWindowPng(FForm, name))
      std::printf("dorvex: snapshot %s\n", StringToUTF8(ExpandFileName(name)).c_str());
    else
      std::fprintf(stderr, "dorvex: cannot write the snapshot %s\n", StringToUTF8(name).c_str());
    std::fflush(stdout);
  }

  // Every loop that runs, a modal one included, ends as cancelled and the program's own loop returns;
  // from the first stop on, the quit is posted again every 100 ms, for a box opened after the first one
  // was taken.
  void Stop() {
    if (!FStopping) {
      Trace(0, u"Closing: " + String(gStopRequested ? u"signal" : u"end of the run time"));
      FStopping = true;
      Every(100, [this] { Stop(); });
    }
    if (WallboardForm && !WallboardForm->FCloseSequenceRan) WallboardForm->aClosingStarted = true;
    Application->Terminate();
  }

  // The figures are read before the close sequence frees the model.
  void ReadFigures() {
    FCounts = FForm->FCounts;
    if (FForm->FQueueRecList) {
      FBars = FForm->FQueueRecList->Count();
      for (Integer i = 0; i < FBars; ++i) {
        TQueueRec* bar = FForm->FQueueRecList->Items(i);
        if (bar->IsTotalBar()) continue;
        if (bar->QRecList) FCalls += bar->QRecList->Count();
      }
    }
    if (FQMemberList) FAgents = FQMemberList->Count();
  }

  TOptions FOptions;
  TWallboardForm* FForm = nullptr;
  UInt64 FStartTicks = 0;
  bool FStopping = false;
  bool FClosing = false; // the close sequence runs: stops are no longer taken up
  HWND FStopWindow = nullptr;
  Integer FShots = 0;
  bool FFinalShot = false;
  TWallboardForm::TWallboardCounts FCounts;
  Integer FBars = 0, FAgents = 0, FCalls = 0;
  std::vector<TTimer*> FTimers;
};

} // namespace

int main() {
  for (Integer i = 1; i <= ParamCount(); ++i)
    if (ParamStr(i) == u"--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  TOptions options;
  if (!ParseOptions(options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (options.PasswordCode) {
    std::printf("%s\n", StringToUTF8(PasswordCode(options.PasswordText)).c_str());
    return 0;
  }
  // Before any thread starts, so that every thread holds the two signals.
  SetConsoleCtrlHandler(&OnControlEvent, TRUE);

  // The lock first: of two starts at the same moment exactly one goes on; the other finds the window.
  TProcessLock instance;
  if (instance.TryAcquire(u"dorvex") == plHeld) return RaiseFirstInstance();
  if (HWND first = FindWindowW(u"TWallboardForm", u"Kavrin Wallboard")) {
    SetForegroundWindow(first);
    std::printf("dorvex: already running; brought its window to the front\n");
    return 0;
  }

  // The UI units first: some of them chain into the application's initialization.
  WallboardUIInitialize();
  Application->Initialize();
  Application->SetTitle(u"Dorvex");
  // The window shows itself at the end of its creation.
  Application->SetShowMainForm(false);
  if (options.RunSeconds > 0)
    KxHeadlessSetUnattendedBound(
        kUnattendedAnswerSeconds * 1000, [](const String& Caption, const String& Text, int Answer) {
          Trace(-2, u"Nobody can answer the message box \"" + Caption +
                        u"\" in an unattended run: answered " + IntToStr(Answer) + u" after " +
                        IntToStr(static_cast<Integer>(kUnattendedAnswerSeconds)) + u" s: " + Text);
        });
  TProgram program(options);
  program.Start();
  TWallboardForm* form = nullptr;
  Application->CreateForm(TWallboardForm::StaticClass(), form);
  // The window goes before the UI layer's units shut down at exit.
  auto freeForm = Finally([&] { FreeObject(form); });
  if (!form) return 0;
  if (!program.Stopping() && !Application->Terminated()) {
    program.StartSnapshots(form);
    Application->Run();
  }
  // A stop closes through the close sequence; a program ended by the login dialog's or the prompt's
  // Cancel ends without it, as it always did.
  if (program.Stopping()) program.CloseNow(form);
  if (options.Summary) program.PrintSummary();
  return 0;
}
