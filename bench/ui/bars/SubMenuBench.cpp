// Menus opened from a sub item on a docked toolbar (the Enhanced painter, no animation).
// SubMenuOpenPaint: the sub item's menu of N buttons opened, painted once and closed again; 200 items
// against 20 shows how the cost grows with the menu. PlatformPopupOpenPaint: the reference, the window
// layer's own popup menu of N strings opened by TrackPopupMenu, painted and ended from its idle step.
// Counters per opening: the menu windows painted (a window-procedure hook), the item controls the menu
// laid out (a long menu lays out only what its scrolled window shows) and the menu's height.
// SubMenuMemory: the heap and resident bytes a main menu of 12 sub items with 400 items on three levels
// and 20 popup menus (of 10 buttons each) add after opening each of the 40 menus and the 20 popup menus
// once, and after 100 (and 300) more rounds of opening them all; counters give what was made and opened.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <vector>

#include "bench/Resident.h"
#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

// The libraries a program with menus starts (the look-and-feel painters draw a long menu's scroll arrows).
void Start() {
  (void)kHeadless;
  kxSkinsInitialize();
  kxBarsInitialize();
}

double HeapBytes() {
  return static_cast<double>(mallinfo2().uordblks);
}

void PerIteration(benchmark::State& St, const char* AName, Integer ACount) {
  St.counters[AName] = benchmark::Counter(static_cast<double>(ACount), benchmark::Counter::kAvgIterations);
}

// A form with a bar manager and one docked toolbar (the main menu when AMainMenu) holding the sub items.
struct TMenuForm {
  TForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;
  TkxBar* Bar = nullptr;
  Integer Named = 0;

  explicit TMenuForm(bool AMainMenu) {
    Start();
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned); // the same room below the menu bar in every run
    Form->SetBoundsRect(TRect(0, 0, 1000, 700));
    Manager = New<TkxBarManager>(Form);
    Manager->SetStyle(bmsEnhanced);
    Manager->SetMenuAnimations(maNone);
    Bar = Manager->Bars()->Add();
    Bar->SetCaption(u"Menu");
    if (AMainMenu) {
      Bar->SetIsMainMenu(true);
      Manager->SetMainMenuBar(Bar);
    }
    Bar->SetDockingStyle(dsTop);
  }
  ~TMenuForm() {
    Form->Free();
    Application->ProcessMessages();
  }
  TMenuForm(const TMenuForm&) = delete;
  TMenuForm& operator=(const TMenuForm&) = delete;

  template <class T> T* Item(const String& ACaption) {
    auto* I = New<T>(Form);
    I->SetName(u"I" + IntToStr(++Named));
    I->SetCaption(ACaption);
    I->SetCategory(0);
    return I;
  }
  // A sub item of N buttons ("Command <k>", a group every tenth).
  TkxBarSubItem* SubItem(const String& ACaption, Integer N) {
    auto* S = Item<TkxBarSubItem>(ACaption);
    for (Integer I = 0; I < N; ++I)
      S->ItemLinks()->Add(Item<TkxBarButton>(u"Command " + IntToStr(I)))->SetBeginGroup(I % 10 == 9);
    return S;
  }
  void Show() {
    Bar->SetVisible(true);
    Form->Show();
    Application->ProcessMessages();
  }
  // The control of the sub item's link on the toolbar.
  TkxBarSubItemControl* Control(TkxBarSubItem* S) const {
    for (Integer I = 0; I < Bar->ItemLinks()->Count(); ++I)
      if (Bar->ItemLinks()->Items(I)->Item() == S)
        return dynamic_cast<TkxBarSubItemControl*>(Bar->ItemLinks()->Items(I)->Control());
    return nullptr;
  }
};

// WM_PAINT calls counted by a window-procedure hook: those of the bars' menu windows, and those of any
// window but the form (the window layer's own menu windows). The hook sees the paints a window gets
// while it is being shown, before the caller has its handle.
Integer BarMenuPaints = 0, OtherPaints = 0;
HWND CountedForm = nullptr;

LRESULT CountPaints(int ACode, WPARAM wParam, LPARAM lParam) {
  const auto* M = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (ACode == HC_ACTION && M && M->message == WM_PAINT) {
    if (dynamic_cast<TkxBarSubMenuControl*>(FindControl(M->hwnd)))
      ++BarMenuPaints;
    else if (M->hwnd != CountedForm)
      ++OtherPaints;
  }
  return CallNextHookEx(nullptr, ACode, wParam, lParam);
}

// The hook for the caller's scope.
struct TPaintCounter {
  HHOOK Hook = nullptr;
  explicit TPaintCounter(HWND AForm) {
    CountedForm = AForm;
    BarMenuPaints = OtherPaints = 0;
    Hook = SetWindowsHookExW(WH_CALLWNDPROC, &CountPaints, nullptr, GetCurrentThreadId());
  }
  ~TPaintCounter() { UnhookWindowsHookEx(Hook); }
  TPaintCounter(const TPaintCounter&) = delete;
  TPaintCounter& operator=(const TPaintCounter&) = delete;
};

// Opens the sub item's menu, lets it paint and returns it (nullptr when it did not open).
TkxBarSubMenuControl* Open(TCustomkxBarControl* ABar, TkxBarSubItemControl* C, TkxBarSubItem* S) {
  ABar->SetSelectedControl(C);
  C->DropDown(true);
  auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(S->ItemLinks()->BarControl());
  if (!Menu || !Menu->HandleAllocated()) return nullptr;
  Application->ProcessMessages();
  return Menu;
}

void Close(TCustomkxBarControl* ABar, TkxBarSubMenuControl* AMenu) {
  AMenu->Hide();
  ABar->SetSelectedControl(nullptr);
  if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
  Application->ProcessMessages();
}

void SubMenuOpenPaint(benchmark::State& St) {
  TMenuForm F(false);
  const auto N = static_cast<Integer>(St.range(0));
  TkxBarSubItem* S = F.SubItem(u"Insert", N);
  F.Bar->ItemLinks()->Add(S);
  F.Show();
  TkxBarControl* B = F.Bar->Control();
  TkxBarSubItemControl* C = F.Control(S);
  if (!B || !C) {
    St.SkipWithError("the sub item has no control on the toolbar");
    return;
  }
  Integer Laid = 0, Rows = 0;
  TPaintCounter Counter(F.Form->Handle());
  for (auto _ : St) {
    TkxBarSubMenuControl* M = Open(B, C, S);
    if (!M) {
      St.SkipWithError("the menu did not open");
      return;
    }
    Laid += M->ViewInfo()->ItemControlCount();
    Rows += M->Height();
    Close(B, M);
  }
  PerIteration(St, "menus_painted", BarMenuPaints);
  PerIteration(St, "items_laid_out", Laid);
  PerIteration(St, "menu_height", Rows);
}
BENCHMARK(SubMenuOpenPaint)->ArgNames({"items"})->Arg(200)->Arg(20)->Unit(benchmark::kMicrosecond);

void PlatformPopupOpenPaint(benchmark::State& St) {
  Start();
  const auto N = static_cast<Integer>(St.range(0));
  TForm* Form = New<TForm>(Application);
  Form->SetPosition(poDesigned);
  Form->SetBoundsRect(TRect(0, 0, 1000, 700));
  Form->Show();
  Application->ProcessMessages();
  HMENU Menu = CreatePopupMenu();
  for (Integer I = 0; I < N; ++I) {
    const String Caption = u"Command " + IntToStr(I);
    AppendMenuW(Menu, MF_STRING, static_cast<UINT_PTR>(100 + I), Caption.c_str());
    if (I % 10 == 9) AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
  }
  Integer Shown = 0, Rows = 0;
  KxHeadlessSetIdleHandler([&] {
    RECT First{}, Last{};
    GetMenuItemRect(Form->Handle(), Menu, 0, &First);
    GetMenuItemRect(Form->Handle(), Menu, static_cast<UINT>(GetMenuItemCount(Menu) - 1), &Last);
    Rows += Last.bottom - First.top;
    ++Shown;
    EndMenu();
  });
  {
    TPaintCounter Counter(Form->Handle());
    for (auto _ : St)
      TrackPopupMenu(Menu, TPM_RETURNCMD, 10, 40, 0, Form->Handle(), nullptr);
    PerIteration(St, "menus_painted", OtherPaints);
  }
  KxHeadlessSetIdleHandler(nullptr);
  DestroyMenu(Menu);
  Form->Free();
  Application->ProcessMessages();
  if (Shown == 0) St.SkipWithError("the popup menu never reached its idle step");
  PerIteration(St, "menus_shown", Shown);
  PerIteration(St, "menu_height", Rows);
}
BENCHMARK(PlatformPopupOpenPaint)->ArgNames({"items"})->Arg(200)->Arg(20)->Unit(benchmark::kMicrosecond);

// The sub item's menu opened, and in it the menus of its own sub items, each painted and closed again;
// the number of menus opened.
Integer OpenTree(TCustomkxBarControl* AParent, TkxBarSubItemControl* C, TkxBarSubItem* S) {
  TkxBarSubMenuControl* M = C ? Open(AParent, C, S) : nullptr;
  if (!M) return 0;
  Integer Opened = 1;
  for (Integer I = 0; I < S->ItemLinks()->Count(); ++I) {
    TkxBarItemLink* L = S->ItemLinks()->Items(I);
    if (auto* Sub = dynamic_cast<TkxBarSubItem*>(L->Item()))
      Opened += OpenTree(M, dynamic_cast<TkxBarSubItemControl*>(L->Control()), Sub);
  }
  Close(AParent, M);
  return Opened;
}

Integer OpenAll(TMenuForm& F, const std::vector<TkxBarSubItem*>& AMenus) {
  Integer Opened = 0;
  for (TkxBarSubItem* S : AMenus)
    Opened += OpenTree(F.Bar->Control(), F.Control(S), S);
  return Opened;
}

// Each popup menu opened at a point of the form (without its own message loop), painted and closed; the
// number that opened.
Integer OpenPopups(const std::vector<TkxBarPopupMenu*>& APopups) {
  Integer Opened = 0;
  for (TkxBarPopupMenu* P : APopups) {
    P->PopupEx(200, 150, 0, 0, false, nullptr, false, nullptr);
    TkxBarSubMenuControl* M = P->SubMenuControl();
    if (!P->Visible() || !M || !M->HandleAllocated()) continue;
    Application->ProcessMessages();
    ++Opened;
    M->Hide();
    if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
    Application->ProcessMessages();
  }
  return Opened;
}

void SubMenuMemory(benchmark::State& St) {
  {
    // What the first menu of the process makes once (fonts, painters, look-and-feel) is not counted.
    TMenuForm F(true);
    TkxBarSubItem* S = F.SubItem(u"Warm", 2);
    S->ItemLinks()->Add(F.SubItem(u"Inner", 2));
    F.Bar->ItemLinks()->Add(S);
    F.Show();
    OpenAll(F, {S});
  }
  for (auto _ : St) {
    malloc_trim(0);
    const double Heap0 = HeapBytes(), Rss0 = benchmem::ResidentBytes();
    TMenuForm F(true);
    // 400 items: 12 menus of 20 buttons and 2 sub items of 4 buttons (31 items with the menu's own sub
    // item); in the first 4 menus the first of those holds a third level, a sub item of 6 buttons.
    std::vector<TkxBarSubItem*> Menus;
    Integer Items = 0;
    for (Integer M = 0; M < 12; ++M) {
      TkxBarSubItem* S = F.SubItem(u"Menu " + IntToStr(M), 20);
      Items += 21;
      for (Integer K = 0; K < 2; ++K) {
        TkxBarSubItem* More = F.SubItem(u"More " + IntToStr(K), 4);
        Items += 5;
        if (K == 0 && M < 4) {
          More->ItemLinks()->Add(F.SubItem(u"Deeper", 6));
          Items += 7;
        }
        S->ItemLinks()->Add(More);
      }
      F.Bar->ItemLinks()->Add(S);
      Menus.push_back(S);
    }
    // 20 popup menus of the form, 10 buttons each.
    std::vector<TkxBarPopupMenu*> Popups;
    Integer PopupItems = 0;
    for (Integer P = 0; P < 20; ++P) {
      auto* Popup = New<TkxBarPopupMenu>(F.Form);
      for (Integer I = 0; I < 10; ++I)
        Popup->ItemLinks()->Add(F.Item<TkxBarButton>(u"Action " + IntToStr(I)))->SetBeginGroup(I == 5);
      PopupItems += 10;
      Popups.push_back(Popup);
    }
    F.Show();
    const Integer Opened = OpenAll(F, Menus);
    const Integer PopupsOpened = OpenPopups(Popups);
    malloc_trim(0);
    const double Heap1 = HeapBytes(), Rss1 = benchmem::ResidentBytes();
    Integer RoundsOpened = 0;
    for (Integer R = 0; R < St.range(0); ++R)
      RoundsOpened += OpenAll(F, Menus) + OpenPopups(Popups);
    malloc_trim(0);
    const double Heap2 = HeapBytes(), Rss2 = benchmem::ResidentBytes();
    St.counters["items"] = static_cast<double>(Items);
    St.counters["menus_opened"] = static_cast<double>(Opened);
    St.counters["popup_items"] = static_cast<double>(PopupItems);
    St.counters["popups_opened"] = static_cast<double>(PopupsOpened);
    St.counters["opened_in_rounds"] = static_cast<double>(RoundsOpened);
    St.counters["rss_bytes_opened_once"] = Rss1 - Rss0;
    St.counters["heap_bytes_opened_once"] = Heap1 - Heap0;
    St.counters["rss_bytes_after_rounds"] = Rss2 - Rss0;
    St.counters["heap_bytes_after_rounds"] = Heap2 - Heap0;
    St.counters["heap_bytes_per_item"] = (Heap1 - Heap0) / static_cast<double>(Items + PopupItems);
  }
}
// 100 more rounds as asked; 300 show whether what they add grows with the rounds.
BENCHMARK(SubMenuMemory)
    ->ArgNames({"rounds"})
    ->Arg(100)
    ->Arg(300)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
