// The bar managers' hooks and memory. BarHooks: 100,000 messages and keys of an active form (50,000 key
// messages of plain letters and 50,000 messages sent to the form) with no manager, and with three
// managers (on the form and on two panels inside it, each with a toolbar of 20 buttons with shortcuts), so
// that the cost of the hooks is the ratio of the two. BarManagerMemory: the resident bytes a manager with
// 10 toolbars of 300 links to 300 items adds, with its saved state, over the process before it.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>

#include "bench/Resident.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBar.h"

namespace {

const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

constexpr Integer kKeys = 25000; // each a press and a release
constexpr Integer kMessages = 50000;

void AddToolbar(TkxBarManager* M, TComponent* AOwner, const String& APrefix) {
  TkxBar* B = M->Bars()->Add();
  B->SetCaption(APrefix + u" tools");
  for (Integer I = 0; I < 20; ++I) {
    auto* Button = New<TkxBarButton>(AOwner);
    Button->SetName(APrefix + u"Button" + IntToStr(I));
    Button->SetCaption(u"&Command " + IntToStr(I));
    Button->SetCategory(0);
    Button->SetShortCut(static_cast<TShortCut>(16384 + 0x70 + I % 12)); // Ctrl+F1 ...
    B->ItemLinks()->Add(Button);
  }
  B->SetVisible(true);
}

void BarHooks(benchmark::State& St) {
  (void)kHeadless;
  kxBarsInitialize();
  const bool WithManagers = St.range(0) != 0;
  TForm* Form = New<TForm>(Application);
  Form->SetBoundsRect(TRect(0, 0, 800, 600));
  TPanel* Panels[2] = {New<TPanel>(Form), New<TPanel>(Form)};
  for (Integer I = 0; I < 2; ++I) {
    Panels[I]->SetBoundsRect(TRect(0, 100 * I, 400, 100 * I + 90));
    Panels[I]->SetParent(Form);
  }
  if (WithManagers) {
    TWinControl* Owners[3] = {Form, Panels[0], Panels[1]};
    for (Integer I = 0; I < 3; ++I) {
      auto* M = New<TkxBarManager>(Owners[I]);
      M->SetName(u"BarManager" + IntToStr(I + 1));
      AddToolbar(M, Form, u"M" + IntToStr(I + 1));
    }
  }
  Form->Show();
  KxHeadlessActivate(Form->Handle());
  Application->ProcessMessages();
  const HWND Target = Form->Handle();
  for (auto _ : St) {
    for (Integer I = 0; I < kKeys; ++I) {
      KxHeadlessKey('A' + I % 20);
      if (I % 50 == 49) Application->ProcessMessages();
    }
    Application->ProcessMessages();
    for (Integer I = 0; I < kMessages; ++I)
      SendMessageW(Target, WM_USER + 77, static_cast<WPARAM>(I), 0);
  }
  St.counters["managers"] = WithManagers ? 3 : 0;
  Form->Free();
  Application->ProcessMessages();
}
BENCHMARK(BarHooks)->ArgNames({"managers"})->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BarManagerMemory(benchmark::State& St) {
  (void)kHeadless;
  kxBarsInitialize();
  for (auto _ : St) {
    TForm* Form = New<TForm>(Application);
    static_cast<TComponent*>(Form)->SetName(u"MemoryForm");
    Application->ProcessMessages();
    malloc_trim(0);
    const double Rss0 = benchmem::ResidentBytes();
    auto* M = New<TkxBarManager>(Form);
    M->SetName(u"BarManager1");
    std::vector<TkxBarItem*> Items;
    for (Integer I = 0; I < 300; ++I) {
      auto* Button = New<TkxBarButton>(Form);
      Button->SetName(u"Button" + IntToStr(I));
      Button->SetCaption(u"Command " + IntToStr(I));
      Button->SetCategory(0);
      Items.push_back(Button);
    }
    for (Integer B = 0; B < 10; ++B) {
      TkxBar* Bar = M->Bars()->Add();
      Bar->SetCaption(u"Toolbar " + IntToStr(B));
      Bar->SetDockingStyle(dsTop);
      Bar->SetRow(B);
      for (TkxBarItem* Item : Items)
        Bar->ItemLinks()->Add(Item);
      Bar->SetVisible(true);
    }
    M->SaveState();
    Application->ProcessMessages();
    const double Rss1 = benchmem::ResidentBytes();
    St.counters["rss_bytes"] = Rss1 - Rss0;
    St.counters["links"] = 3000;
    Form->Free();
    Application->ProcessMessages();
  }
}
BENCHMARK(BarManagerMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
