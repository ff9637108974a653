// dorvex: the wallboard. One instance per user; a second start brings the first window to the front.
//
//   dorvex [--run-seconds N] [--snapshot-every N] [--snapshot-dir DIR] [--summary]
//   dorvex --password-code TEXT
//   dorvex --help
//
// On X11 when DISPLAY is set, headless otherwise. SIGTERM and SIGINT close the window through its
// normal close sequence ("<BYE>", the settings, the threads).
#include <atomic>
#include <cstdio>

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "client/WaitingCalls.h"
#include "client/WallboardForm.h"
#include "common/LoginCode.h"
#include "platform/forms/ExtCtrlsTimer.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"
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

std::atomic<bool> gStopRequested{false};
std::atomic<bool> gWindowUp{false};

// Before the window is up (the first connection, the server prompt) a signal ends the process as it
// would without a handler.
BOOL OnControlEvent(DWORD) {
  if (!gWindowUp) return FALSE;
  gStopRequested = true;
  return TRUE;
}

// The main window's own pixels as the platform composed them: every top-level window keeps its surface,
// whichever back end shows it.
bool SaveWindowPng(TCustomForm* Form, const String& FileName) {
  return KxHeadlessSaveWindow(Form->Handle(), StringToUTF8(FileName));
}

class TProgram {
 public:
  TProgram(const TOptions& Options, TWallboardForm* Form) : FOptions(Options), FForm(Form) {}

  void Start() {
    FStartTicks = GetTickCount64();
    // The poll for a signal's close, and the two clocks of an unattended run.
    Every(100, [this] {
      if (gStopRequested && !FClosing) CloseNow();
    });
    if (FOptions.RunSeconds > 0)
      Every(static_cast<Cardinal>(FOptions.RunSeconds) * 1000, [this] {
        if (!FClosing) CloseNow();
      });
    if (FOptions.SnapshotEvery > 0) {
      ForceDirectories(FOptions.SnapshotDir);
      Every(static_cast<Cardinal>(FOptions.SnapshotEvery) * 1000, [this] { Snapshot(IntToStr(++FShots)); });
    }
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
    std::printf("  disconnections handled: %d, stale ones ignored: %d, day resets: %d\n",
                FCounts.Disconnected, FCounts.StaleIgnored, FCounts.DayResets);
    std::printf("  queue bars: %d, agents: %d, waiting calls: %d\n", FBars, FAgents, FCalls);
    std::printf("  snapshots: %d\n", FShots + (FFinalShot ? 1 : 0));
    std::printf("  CPU: %.2f s, %.1f %% of one core\n", cpu, wall > 0 ? 100.0 * cpu / wall : 0.0);
  }

 private:
  void Every(Cardinal Ms, std::function<void()> Action) {
    auto* t = New<TTimer>(FForm);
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

  // The figures are read before the close sequence frees the model.
  void CloseNow() {
    FClosing = true;
    for (TTimer* t : FTimers)
      t->SetEnabled(false);
    if (FOptions.SnapshotEvery > 0) {
      Snapshot(u"final");
      FFinalShot = true;
    }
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
    FForm->Close();
  }

  TOptions FOptions;
  TWallboardForm* FForm;
  UInt64 FStartTicks = 0;
  bool FClosing = false;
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

  if (HWND first = FindWindowW(u"TWallboardForm", u"Kavrin Wallboard")) {
    SetForegroundWindow(first);
    std::printf("dorvex: already running; brought its window to the front\n");
    return 0;
  }

  Application->Initialize();
  Application->SetTitle(u"Dorvex");
  // The window shows itself at the end of its creation.
  Application->SetShowMainForm(false);
  WallboardUIInitialize();
  TWallboardForm* form = nullptr;
  Application->CreateForm(TWallboardForm::StaticClass(), form);
  // The window goes before the UI layer's units shut down at exit.
  auto freeForm = Finally([&] { FreeObject(form); });
  if (!form || Application->Terminated()) return 0;
  TProgram program(options, form);
  program.Start();
  gWindowUp = true;
  Application->Run();
  if (options.Summary) program.PrintSummary();
  return 0;
}
