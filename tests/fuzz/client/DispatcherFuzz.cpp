// Fuzzes the wallboard's dispatcher: any sequence of server messages (one a line) through a headless
// window, then the total bar must show the sums of the queue bars. The window is made once and put back
// between inputs; the dictionary beside the corpus holds the tags and numbers at the counters' limits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/Login.h"
#include "client/QueueBar.h"
#include "client/UpdateCheck.h"
#include "client/WaitingCalls.h"
#include "client/WallboardForm.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/registry/WinReg.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/WinBase.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/kxCore.h"

using namespace dorvex;

namespace {

// The run's end: the window still lives, and the UI layer's shut-down would meet it (freed then, it
// would meet a half shut-down layer). Everything the run reports is written by now: the process ends
// without the shut-down.
void EndWithoutShutDown() {
  std::fflush(nullptr);
  std::_Exit(0);
}

// Keeps EndWithoutShutDown the first thing the process's end runs: registered again whenever the UI
// layer has started more units (each registers its own shut-down, run newest first).
void EndBeforeTheUnits() {
  static std::size_t units = static_cast<std::size_t>(-1);
  const std::size_t now = kxUnitsLoader() ? kxUnitsLoader()->FinalizeList().size() : 0;
  if (now == units) return;
  units = now;
  std::atexit(EndWithoutShutDown);
}

// One window for the whole run, made on the first input: making a window costs far more than an input.
TWallboardForm* Window() {
  static TWallboardForm* const form = [] {
    // A root of its own, so that the settings the window writes stay out of the user's; in the
    // temporary folder, which the fuzz script puts in memory.
    static const std::string root = (std::filesystem::temp_directory_path() /
                                     ("kavrin-fuzz-dispatcher-" + std::to_string(GetCurrentProcessId())))
                                        .string();
    setenv("KAVRIN_ROOT", root.c_str(), 1);
    setenv("KAVRIN_HEADLESS", "1", 1);
    TWallboardForm::ConnectOnCreate = false;
    TWallboardForm::PauseProc = [](Cardinal) {};
    TWallboardForm::EndProgramProc = [] {};
    // No update check reaches the network.
    TWallboardForm::UpdateCheckProc = [](const String&, bool, const TUpdateCheckContext&) {};
    // A message box is answered once its window is made, as showing it would make it.
    SetDialogResponder([](TCustomForm* Dialog) {
      Dialog->HandleNeeded();
      return mrCancel;
    });
    WallboardUIInitialize();
    auto* f = New<TWallboardForm>(Application);
    // No dialog and no timer of its own: only the messages move the window.
    f->FLogin->OnLoginDialog = [](TLoginPrompt&) { return false; };
    f->ServerConnector->SetEnabled(false);
    f->GraphTimer->SetEnabled(false);
    // Hidden: nothing is painted, the model and the bars' layout are what is fuzzed.
    f->Hide();
    return f;
  }();
  return form;
}

// Puts the window back as it was made before the next input: no bars but the total bar, no agents, no
// connection greeted, the server's time and the settings the messages change as at the start.
void Reset(TWallboardForm* F, const TWallboardSettings& Settings) {
  // The queue bars go; the total bar stays (made once, it costs most of an input) with nothing counted.
  std::vector<Integer> queues;
  for (Integer i = 0; i < F->FQueueRecList->Count(); ++i)
    if (!F->FQueueRecList->Items(i)->IsTotalBar()) queues.push_back(F->FQueueRecList->Items(i)->QueueID);
  {
    TBarsAlignBatch batch;
    for (Integer id : queues)
      F->FQueueRecList->Delete(id);
  }
  if (TQueueRec* total = F->FQueueRecList->GetQueueWithID(TotalBarID)) {
    total->SetCurrentWaiting(0);
    total->Handled = total->Abandoned = total->DTMFExits = 0;
    total->AverageWaitTime = total->OldestRecTimeStamp = 0;
    total->FQueueHis->Clear();
    total->QRecList->Clear();
  }
  F->CreateToTalBar();
  FQMemberList->Clear();
  F->FLogin->ConnectionEnded();
  F->FSettings = Settings;
  F->FProxy = TProxySettings{};
  F->FIgnoreMinorAutoUpdates = false;
  F->FRingMembers.clear();
  F->FCurrentCallFromQueueID = 0;
  F->ServerConnector->SetEnabled(false);
  aDeltaTime = 0;
}

void CheckTotals(TWallboardForm* F) {
  TQueueRec* total = nullptr;
  Int64 waiting = 0, handled = 0, abandoned = 0;
  for (Integer i = 0; i < F->FQueueRecList->Count(); ++i) {
    TQueueRec* bar = F->FQueueRecList->Items(i);
    if (bar->IsTotalBar()) {
      total = bar;
      continue;
    }
    waiting += bar->CurrentWaiting();
    handled += bar->Handled;
    abandoned += bar->Abandoned;
  }
  if (!total) return;
  if (total->CurrentWaiting() != ClampTotal(waiting) || total->Handled != ClampTotal(handled) ||
      total->Abandoned != ClampTotal(abandoned))
    std::abort();
}

// Queue bars an input may make: a bar is nine labels and a graph, the most of what an input costs, and
// the many-bars paths are the tests' (tests/client). Queue lines for further new queues are skipped.
constexpr Integer kMostBars = 4;

bool MakesOneBarTooMany(TWallboardForm* F, const String& Line) {
  if (Line.rfind(u"<QUEUELINE>", 0) != 0 || F->FQueueRecList->Count() <= kMostBars) return false;
  const String fields = Line.substr(11);
  const Integer id = StrToIntDef(fields.substr(0, fields.find(u',')), -1);
  return F->FQueueRecList->GetQueueWithID(id) == nullptr;
}

} // namespace

// A connection's end writes the settings store, whose many short-lived buffers would each land on memory
// untouched for many inputs with the default quarantine of 256 MB (a page fault and a fill each); 16 MB
// still keeps what the last inputs freed poisoned. Freshly allocated blocks are not filled, and memory
// freed stays with the allocator rather than going back to the system every few seconds. Each allocation
// records four calls instead of thirty: they name the place in a report, and a crash input replayed in
// the test build gives the whole stack. The environment's options come first.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16:max_malloc_fill_size=0:allocator_release_to_os_interval_ms=-1:"
         "malloc_context_size=4";
}

namespace {

// The lines of one input, the way the message thread hands them over.
void Dispatch(TWallboardForm* Form, const String& Text) {
  std::size_t start = 0;
  while (start <= Text.size()) {
    std::size_t end = Text.find(u'\n', start);
    if (end == String::npos) end = Text.size();
    const String line = Text.substr(start, end - start);
    if (!MakesOneBarTooMany(Form, line)) Form->ProcessSocketString(line);
    start = end + 1;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size > 4096) return 0;
  TWallboardForm* form = Window();
  static const TWallboardSettings settings = form->FSettings;
  const String text = UTF8ToString(std::string_view(reinterpret_cast<const char*>(Data), Size));
  // Every error line of an input is an event-log entry and every end of a connection writes the
  // settings: the input's writes to the two stores each go in one transaction (every write still made,
  // in a savepoint of its own) instead of a transaction and a commit each, most of an input's cost.
  KxRegInOneTransaction(HKEY_LOCAL_MACHINE,
                        [&] { KxRegInOneTransaction(HKEY_CURRENT_USER, [&] { Dispatch(form, text); }); });
  CheckTotals(form);
  Reset(form, settings);
  // The window is never shown, so nothing it invalidates is ever painted: left waiting, every window
  // that was ever invalidated would be looked at again by each look for messages.
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  Application->ProcessMessages();
  EndBeforeTheUnits();
  return 0;
}
