// Bytes read as the lines of an ini store and loaded as the docking layout of one form (a dock site, five
// named dock panels and a docking manager, made once per process). Every input is checked as a whole
// first; one that passes is applied. Either way the dock tree must stay sound: each child's parent is the
// control that lists it, no control is its own ancestor, a float site holds one control and a container
// two or more, an auto-hidden control sits on one hide bar of its dock site, in its own window, and holds
// no other auto-hidden control. After a store that was taken, the form's first layout comes back from a
// memory store and the panels the store made are freed, so that every input starts from the same tree and
// the same controls (a refused one leaves both as they were).
//
// With KAVRIN_DOCKLAYOUT_SEEDS set to a folder, the first run writes the seed stores there.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <string_view>

#include "platform/forms/Forms.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockLayoutStore.h"
#include "ui/docking/kxDockPanel.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxDocking.h"
#include "ui/docking/kxDockingManager.h"
#include "ui/docking/kxFloatSite.h"
#include "ui/docking/kxTabContainer.h"
#include "ui/pagecontrol/gxPageControls.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

TForm* HostForm = nullptr;
TkxDockSite* Root = nullptr;
TkxDockPanel* Panels[5] = {};
// The first layout, and the store each input is read into (both made once).
TMemIniFile* FirstLayout = nullptr;
TMemIniFile* Input = nullptr;

void Check(bool ACondition) {
  if (!ACondition) __builtin_trap();
}

void CheckTree() {
  TkxDockingController* K = kxDockingController();
  const Integer N = K->DockControlCount();
  for (Integer I = 0; I < N; ++I) {
    TkxCustomDockControl* C = K->DockControls(I);
    if (C->IsDestroying()) continue;
    for (Integer J = 0; J < C->ChildCount(); ++J)
      Check(C->Children(J)->ParentDockControl() == C);
    if (TkxCustomDockControl* P = C->ParentDockControl()) Check(P->IndexOfControl(C) >= 0);
    Integer ADepth = 0;
    for (TkxCustomDockControl* P = C->ParentDockControl(); P; P = P->ParentDockControl())
      Check(++ADepth <= N);
    // The classes are told apart by the class tree: a dynamic cast costs more than the rest of the walk.
    if (C->InheritsFrom(TkxFloatDockSite::StaticClass())) Check(C->ChildCount() == 1);
    if (C->InheritsFrom(TkxContainerDockSite::StaticClass()))
      Check(C->ChildCount() == 0 || C->ChildCount() >= 2);
    if (C->AutoHide()) {
      auto* H = dynamic_cast<TkxDockSite*>(C->AutoHideHostSite());
      Check(H && H->GetHideBarByControl(C) && C->AutoHideContainer());
      for (TkxCustomDockControl* P = C->ParentDockControl(); P; P = P->ParentDockControl())
        Check(!P->AutoHide());
    }
    // Every hide-bar button stands for a live auto-hidden control of that site.
    if (!C->InheritsFrom(TkxDockSite::StaticClass())) continue;
    auto* S = static_cast<TkxDockSite*>(C);
    for (Integer B = 0; B < S->HideBarCount(); ++B)
      for (Integer J = 0; J < S->HideBars(B)->DockControlCount(); ++J) {
        TkxCustomDockControl* A = S->HideBars(B)->DockControls(J);
        Check(K->IndexOfDockControl(A) >= 0 && A->AutoHide() && A->AutoHideHostSite() == S);
      }
  }
}

// How many dock controls the first layout has. Panels a store made (it names none, so a layout finds none)
// stay on the form, undocked, once the first layout is back; they are freed, so that every input starts
// from the same controls.
Integer FirstCount = 0;

void FreeMadeControls() {
  TkxDockingController* K = kxDockingController();
  for (Integer I = K->DockControlCount() - 1; I >= 0; --I) {
    TkxCustomDockControl* C = K->DockControls(I);
    if (C->IsDestroying() || C->ParentDockControl() || C == Root ||
        std::find(std::begin(Panels), std::end(Panels), C) != std::end(Panels))
      continue;
    Check(C->ChildCount() == 0);
    C->Free();
  }
  K->DestroyControls();
  Check(K->DockControlCount() == FirstCount);
}

void LoadOne(const uint8_t* Data, size_t Size) {
  Input->SetText(UTF8ToString(std::string_view(reinterpret_cast<const char*>(Data), Size)));
  bool ALoaded = false;
  try {
    kxLoadDockLayoutFromCustomIni(Input, HostForm);
    ALoaded = true;
  } catch (EkxException&) {
  }
  CheckTree();
  // A refused store left the first layout as it was, and made no control.
  if (!ALoaded) {
    Check(kxDockingController()->DockControlCount() == FirstCount);
    return;
  }
  kxLoadDockLayoutFromCustomIni(FirstLayout, HostForm);
  FreeMadeControls();
  CheckTree();
}

// AAutoSize: the dock site is stored as auto-sized (one that holds panels cannot turn it on).
void WriteSeed(const char* AFolder, const char* AName, bool AAutoSize = false) {
  auto* F = New<TMemIniFile>(String());
  kxSaveDockLayoutToCustomIni(F, HostForm);
  if (AAutoSize) F->WriteBool(IntToStr(kxDockingController()->IndexOfDockControl(Root)), u"AutoSize", true);
  TStringList* L = New<TStringList>();
  F->GetStrings(L);
  const std::string S = StringToUTF8(L->Text());
  L->Free();
  F->Free();
  std::filesystem::create_directories(AFolder);
  std::ofstream(std::filesystem::path(AFolder) / AName, std::ios::binary)
      .write(S.data(), static_cast<std::streamsize>(S.size()));
}

// Auto-hides AControl without sliding it out.
void HideToBar(TkxCustomDockControl* AControl) {
  TkxDockingOptions O = kxDockingDefaultOptions;
  O.Include(doImmediatelyHideOnAutoHide);
  kxDockingController()->SetOptions(O);
  AControl->SetAutoHide(true);
  kxDockingController()->SetOptions(kxDockingDefaultOptions);
}

// The layouts of the layout tests, as far as five panels go: every side with side containers inside one
// another and a floating panel; three tabs with settings of their own beside a hidden panel and an
// auto-hidden one; an auto-hidden tab container and a panel hidden while it was auto-hidden in an auto-sized
// site.
void WriteSeeds(const char* AFolder) {
  TkxDockPanel *A = Panels[0], *B = Panels[1], *C = Panels[2], *D = Panels[3], *E = Panels[4];
  WriteSeed(AFolder, "one");
  B->DockTo(Root, dtTop, -1);
  C->DockTo(Root, dtRight, -1);
  D->DockTo(C, dtBottom, -1);
  E->DockTo(D, dtRight, -1);
  WriteSeed(AFolder, "sides");
  E->MakeFloating(300, 200);
  WriteSeed(AFolder, "floating");
  kxLoadDockLayoutFromCustomIni(FirstLayout, HostForm);
  B->DockTo(A, dtClient, -1);
  C->DockTo(B, dtClient, -1);
  auto* T = static_cast<TkxTabContainerDockSite*>(A->ParentDockControl());
  T->TabsProperties()->SetTabPosition(tpTop);
  T->TabsProperties()->SetHotTrack(true);
  T->TabsProperties()->SetOptions(TgxPCOptions{pcoCloseButton, pcoSort});
  T->SetActiveChildIndex(1);
  D->DockTo(Root, dtBottom, -1);
  D->SetVisible(false);
  E->DockTo(Root, dtRight, -1);
  HideToBar(E);
  WriteSeed(AFolder, "tabs");
  kxLoadDockLayoutFromCustomIni(FirstLayout, HostForm);
  B->DockTo(Root, dtBottom, -1);
  C->DockTo(B, dtClient, -1);
  HideToBar(B->ParentDockControl());
  D->DockTo(Root, dtTop, -1);
  HideToBar(D);
  Root->ImmediatelyShow(D);
  D->SetVisible(false);
  WriteSeed(AFolder, "autohide", true);
  kxLoadDockLayoutFromCustomIni(FirstLayout, HostForm);
}

void Initialize() {
  setenv("KAVRIN_HEADLESS", "1", 1);
  kxSkinsInitialize();
  gxPageControlsInitialize();
  kxDockingInitialize();
  HostForm = New<TForm>(Application);
  static_cast<TComponent*>(HostForm)->SetName(u"HostForm");
  HostForm->SetBounds(0, 0, 640, 480);
  static_cast<TComponent*>(New<TkxDockingManager>(HostForm))->SetName(u"Manager");
  Root = New<TkxDockSite>(HostForm);
  static_cast<TComponent*>(Root)->SetName(u"Root");
  Root->SetParent(HostForm);
  Root->SetAlign(alClient);
  const char16_t* const kNames[] = {u"A", u"B", u"C", u"D", u"E"};
  for (int I = 0; I < 5; ++I) {
    Panels[I] = New<TkxDockPanel>(HostForm);
    static_cast<TComponent*>(Panels[I])->SetName(kNames[I]);
    Panels[I]->SetOriginalWidth(120);
    Panels[I]->SetOriginalHeight(90);
  }
  Panels[0]->DockTo(Root, dtLeft, -1);
  FirstCount = kxDockingController()->DockControlCount();
  FirstLayout = New<TMemIniFile>(String());
  kxSaveDockLayoutToCustomIni(FirstLayout, HostForm);
  Input = New<TMemIniFile>(String());
  if (const char* AFolder = std::getenv("KAVRIN_DOCKLAYOUT_SEEDS")) WriteSeeds(AFolder);
}

} // namespace

// Each input makes and frees many short-lived strings (the store's lines, keys and values) and windows.
// With the default quarantine of 256 MB nearly every allocation lands on a page not touched before; 16 MB
// keeps the freed memory warm and still catches a use of what one input freed in the next. Freshly
// allocated blocks are not filled: the filling cost more than the inputs themselves. Memory freed stays
// with the allocator rather than going back to the system every few seconds, and each allocation records
// four calls (a crash input replayed in the test build gives the whole stack).
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16:max_malloc_fill_size=0:allocator_release_to_os_interval_ms=-1:"
         "malloc_context_size=4";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static bool Initialized = (Initialize(), true);
  (void)Initialized;
  LoadOne(Data, Size);
  return 0;
}
