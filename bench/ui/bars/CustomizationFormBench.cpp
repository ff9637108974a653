// The customization window (the Enhanced style).
// - CommandListRebuild: the window's command list rebuilt for the selected category of N buttons (the
//   manager's lists walked, a row per command, the selection taken again) and painted once, at run time.
//   PlatformListBoxFill, the reference: the window layer's list box of the same size filled with the same
//   N captions and painted once. Counters per iteration: the rows added (the list's LB_ADDSTRING and
//   LB_INSERTSTRING messages), the list's paints, for the command list the rows it drew itself, the
//   questions the list was asked about its selection (LB_GETCURSEL, LB_GETCARETINDEX, LB_GETSEL,
//   LB_GETSELCOUNT, LB_GETSELITEMS) and all the messages the list was sent.
//   2,000 rows as asked; 200 show how the cost grows with the rows.
// - CustomizationFormMemory: the heap and resident bytes of the window open at design time (a test-double
//   designer), each of its five pages shown and filled, on a manager of 10 toolbars of 30 links and 300
//   buttons in 20 categories with 10 groups, against the manager alone; then after the window closed once
//   and after 20 more openings and closings, each showing all five pages (60 show whether what the cycles
//   leave grows with them); last, what the process still holds once the form and its manager are freed.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/Resident.h"
#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/StdWindowClasses.h"
#include "tests/ui/bars/BarsDesignTestSupport.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarCustomizationForm.h"

namespace {

const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

double HeapBytes() {
  return static_cast<double>(mallinfo2().uordblks);
}

void PerIteration(benchmark::State& St, const char* AName, Integer ACount) {
  St.counters[AName] = benchmark::Counter(static_cast<double>(ACount), benchmark::Counter::kAvgIterations);
}

String CommandCaption(Integer I) {
  return u"Command " + IntToStr(I);
}

// The rows added to, the paints of and the rows owner-drawn for one list window, counted by a
// window-procedure hook for the caller's scope.
HWND CountedList = nullptr;
Integer RowsAdded = 0, ListPaints = 0, RowsDrawn = 0, SelectionAsks = 0, ListMessages = 0;

LRESULT CountListMessages(int ACode, WPARAM wParam, LPARAM lParam) {
  const auto* M = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (ACode == HC_ACTION && M) {
    if (M->hwnd == CountedList) {
      ++ListMessages;
      if (M->message == LB_ADDSTRING || M->message == LB_INSERTSTRING) ++RowsAdded;
      if (M->message == WM_PAINT) ++ListPaints;
      if (M->message == LB_GETCURSEL || M->message == LB_GETCARETINDEX || M->message == LB_GETSEL ||
          M->message == LB_GETSELCOUNT || M->message == LB_GETSELITEMS)
        ++SelectionAsks;
    } else if (M->message == WM_DRAWITEM) {
      const auto* D = reinterpret_cast<const DRAWITEMSTRUCT*>(M->lParam);
      if (D && D->hwndItem == CountedList) ++RowsDrawn;
    }
  }
  return CallNextHookEx(nullptr, ACode, wParam, lParam);
}

struct TListCounter {
  HHOOK Hook = nullptr;
  explicit TListCounter(HWND AList) {
    CountedList = AList;
    RowsAdded = ListPaints = RowsDrawn = SelectionAsks = ListMessages = 0;
    Hook = SetWindowsHookExW(WH_CALLWNDPROC, &CountListMessages, nullptr, GetCurrentThreadId());
  }
  ~TListCounter() { UnhookWindowsHookEx(Hook); }
  TListCounter(const TListCounter&) = delete;
  TListCounter& operator=(const TListCounter&) = delete;
};

TForm* MakeForm() {
  (void)kHeadless;
  kxBarsInitialize();
  TForm* F = New<TForm>(Application);
  static_cast<TComponent*>(F)->SetName(u"BenchForm");
  F->SetPosition(poDesigned);
  F->SetBoundsRect(TRect(0, 0, 900, 650));
  return F;
}

void FreeForm(TForm* AForm) {
  AForm->Free();
  Application->ProcessMessages();
}

// A button of the category, named after its number.
TkxBarButton* AddButton(TForm* AForm, Integer I, Integer ACategory) {
  auto* B = New<TkxBarButton>(AForm);
  B->SetName(u"Button" + IntToStr(I));
  B->SetCaption(CommandCaption(I));
  B->SetCategory(ACategory);
  return B;
}

void CommandListRebuild(benchmark::State& St) {
  const auto N = static_cast<Integer>(St.range(0));
  TForm* Form = MakeForm();
  auto* Manager = New<TkxBarManager>(Form);
  Manager->SetStyle(bmsEnhanced);
  Manager->Categories()->Add(u"File");
  Manager->Categories()->Add(u"Everything");
  for (Integer I = 0; I < 20; ++I)
    AddButton(Form, N + I, 0);
  for (Integer I = 0; I < N; ++I)
    AddButton(Form, I, 1);
  TkxBar* Bar = Manager->Bars()->Add();
  Bar->SetCaption(u"Standard");
  Bar->ItemLinks()->Add(Manager->GetItemByName(u"Button0"));
  Bar->SetDockingStyle(dsTop);
  Bar->SetVisible(true);
  Form->Show();
  Application->ProcessMessages();
  Manager->Customizing(true);
  auto* W = dynamic_cast<TkxBarCustomizationForm*>(kxBarCustomizingForm());
  if (!W) {
    St.SkipWithError("the customization window did not open");
    FreeForm(Form);
    return;
  }
  W->SwitchToItemsPage();
  W->lbCategories->SetItemIndex(1);
  W->SynchronizeListBox(W->lbItems);
  Application->ProcessMessages();
  TListBox* List = W->lbItems;
  {
    TListCounter Counter(List->Handle());
    for (auto _ : St) {
      W->SynchronizeListBox(List);
      List->Update();
    }
    PerIteration(St, "rows_added", RowsAdded);
    PerIteration(St, "list_paints", ListPaints);
    PerIteration(St, "rows_drawn", RowsDrawn);
    PerIteration(St, "selection_asks", SelectionAsks);
    PerIteration(St, "list_messages", ListMessages);
  }
  if (List->Items()->Count() != N) St.SkipWithError("the command list does not show the category");
  St.counters["list_height"] = List->ClientHeight();
  Manager->Customizing(false);
  FreeForm(Form);
}
BENCHMARK(CommandListRebuild)->ArgNames({"items"})->Arg(2000)->Arg(200)->Unit(benchmark::kMicrosecond);

void PlatformListBoxFill(benchmark::State& St) {
  const auto N = static_cast<Integer>(St.range(0));
  TForm* Form = MakeForm();
  auto* List = New<TListBox>(Form);
  List->SetBounds(10, 10, 194, 147); // the command list's size in the window's form
  List->SetParent(Form);
  Form->Show();
  Application->ProcessMessages();
  std::vector<String> Captions;
  for (Integer I = 0; I < N; ++I)
    Captions.push_back(CommandCaption(I));
  {
    TListCounter Counter(List->Handle());
    for (auto _ : St) {
      List->Items()->BeginUpdate();
      List->Items()->Clear();
      for (const String& S : Captions)
        List->Items()->AddObject(S, nullptr);
      List->Items()->EndUpdate();
      List->Update();
    }
    PerIteration(St, "rows_added", RowsAdded);
    PerIteration(St, "list_paints", ListPaints);
    PerIteration(St, "rows_drawn", RowsDrawn);
    PerIteration(St, "selection_asks", SelectionAsks);
    PerIteration(St, "list_messages", ListMessages);
  }
  if (List->Items()->Count() != N) St.SkipWithError("the list box does not hold the strings");
  St.counters["list_height"] = List->ClientHeight();
  FreeForm(Form);
}
BENCHMARK(PlatformListBoxFill)->ArgNames({"items"})->Arg(2000)->Arg(200)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------------
// Memory

constexpr Integer kBars = 10, kItems = 300, kCategories = 20, kGroups = 10;

// A manager of kBars toolbars of kItems / kBars links each, kItems buttons (every third with a shortcut,
// for the all-commands page) in kCategories categories, and kGroups groups of 10 buttons, the last
// group holding the first; the form shown.
struct TDesignedForm {
  TForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;
  barstest::TTestDesigner Designer;

  TDesignedForm() {
    Form = MakeForm();
    Manager = New<TkxBarManager>(Form);
    Manager->SetName(u"BarManager1");
    Manager->SetStyle(bmsEnhanced);
    for (Integer C = 0; C < kCategories; ++C)
      Manager->Categories()->Add(u"Category " + IntToStr(C));
    std::vector<TkxBarButton*> Buttons;
    for (Integer I = 0; I < kItems; ++I) {
      TkxBarButton* B = AddButton(Form, I, I * kCategories / kItems);
      if (I % 3 == 0) B->SetShortCut(static_cast<TShortCut>(16384 + 'A' + I % 26));
      Buttons.push_back(B);
    }
    for (Integer K = 0; K < kBars; ++K) {
      TkxBar* Bar = Manager->Bars()->Add();
      Bar->SetCaption(u"Toolbar " + IntToStr(K));
      Bar->SetDockingStyle(dsTop);
      Bar->SetRow(K);
      for (Integer I = 0; I < kItems / kBars; ++I)
        Bar->ItemLinks()->Add(Buttons[static_cast<std::size_t>(K * kItems / kBars + I)]);
      Bar->SetVisible(true);
    }
    for (Integer G = 0; G < kGroups; ++G) {
      TkxBarGroup* Group = Manager->CreateGroup();
      Group->SetName(u"Group" + IntToStr(G));
      for (Integer I = 0; I < 10; ++I)
        Group->Add(Buttons[static_cast<std::size_t>(G * 10 + I)]);
    }
    Manager->Groups(kGroups - 1)->Add(Manager->Groups(0));
    barstest::TDesignMode::Set(Manager, true);
    Manager->SetDesignHelper(&Designer);
    Form->Show();
    Application->ProcessMessages();
  }
  ~TDesignedForm() {
    if (kxBarCustomizingForm()) Manager->Customizing(false);
    Manager->SetDesignHelper(nullptr);
    barstest::TDesignMode::Set(Manager, false);
    FreeForm(Form);
  }
  TDesignedForm(const TDesignedForm&) = delete;
  TDesignedForm& operator=(const TDesignedForm&) = delete;

  // Opens the window and shows each of its five pages, filled: a category's commands, the first
  // group's members. The rows the five lists hold, 0 when the window did not open.
  Integer Open() {
    Manager->Customizing(true);
    auto* W = dynamic_cast<TkxBarCustomizationForm*>(kxBarCustomizingForm());
    if (!W) return 0;
    Application->ProcessMessages();
    W->PageControl->SetActivePage(W->tsToolbars);
    Application->ProcessMessages();
    W->SwitchToItemsPage();
    W->lbCategories->SetItemIndex(kCategories / 2);
    W->SynchronizeListBox(W->lbItems);
    Application->ProcessMessages();
    W->PageControl->SetActivePage(W->tsOptions);
    Application->ProcessMessages();
    W->PageControl->SetActivePage(W->tsCommands);
    Application->ProcessMessages();
    W->PageControl->SetActivePage(W->tsGroups);
    Manager->SelectComponent(Manager->Groups(0), soExclusive);
    W->DesignSelectionChanged(Manager, Manager->Groups(0));
    Application->ProcessMessages();
    return W->lbBarsList->Items()->Count() + W->lbItems->Items()->Count() +
           W->LAllCommands->Items()->Count() + W->lbGroups->Items()->Count() +
           W->lbGroupItems->Items()->Count();
  }
  void Close() {
    Manager->Customizing(false);
    Manager->SelectComponent(Manager, soExclusive);
    Application->ProcessMessages();
  }
};

struct TMemory {
  double Heap, Rss;
};

TMemory Measure() {
  malloc_trim(0);
  return {HeapBytes(), benchmem::ResidentBytes()};
}

void CustomizationFormMemory(benchmark::State& St) {
  {
    // What the first window of the process makes once (its form texts read, fonts, painters) is not
    // counted.
    TDesignedForm Warm;
    Warm.Open();
    Warm.Close();
  }
  const auto Cycles = static_cast<Integer>(St.range(0));
  for (auto _ : St) {
    const TMemory M0 = Measure();
    auto F = std::make_unique<TDesignedForm>();
    const TMemory M1 = Measure(); // the manager alone
    const Integer Rows = F->Open();
    if (Rows == 0) {
      St.SkipWithError("the customization window did not open");
      return;
    }
    const TMemory M2 = Measure(); // the window open
    F->Close();
    const TMemory M3 = Measure(); // closed once
    Integer Opened = 0;
    for (Integer C = 0; C < Cycles; ++C) {
      Opened += F->Open() > 0 ? 1 : 0;
      F->Close();
    }
    const TMemory M4 = Measure(); // closed after the cycles
    F.reset();
    const TMemory M5 = Measure(); // the form and its manager gone
    St.counters["list_rows"] = static_cast<double>(Rows);
    St.counters["cycles_opened"] = static_cast<double>(Opened);
    St.counters["rss_bytes_manager"] = M1.Rss - M0.Rss;
    St.counters["heap_bytes_manager"] = M1.Heap - M0.Heap;
    St.counters["rss_bytes_window_open"] = M2.Rss - M1.Rss;
    St.counters["heap_bytes_window_open"] = M2.Heap - M1.Heap;
    St.counters["rss_bytes_closed_once"] = M3.Rss - M1.Rss;
    St.counters["heap_bytes_closed_once"] = M3.Heap - M1.Heap;
    St.counters["rss_bytes_after_cycles"] = M4.Rss - M1.Rss;
    St.counters["heap_bytes_after_cycles"] = M4.Heap - M1.Heap;
    St.counters["heap_bytes_form_freed"] = M5.Heap - M0.Heap;
  }
}
// 20 open-close cycles as asked; 60 show whether what they leave grows with the cycles.
BENCHMARK(CustomizationFormMemory)
    ->ArgNames({"cycles"})
    ->Arg(20)
    ->Arg(60)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
