// Bytes read as the lines of an ini store and loaded as the docking layout of one form (a root site and
// five named panels, made once per process). Every input is checked as a whole first; one that passes is
// applied. Either way the dock tree must stay sound: each child's parent is the control that lists it,
// no control is its own ancestor, a float site holds one control and a container two or more. After a
// store that was taken, the form's first layout comes back from a memory store, so that every input starts
// from the same tree (a refused one leaves it as it was).
//
// With KAVRIN_DOCKLAYOUT_SEEDS set to a folder, the first run writes the seed stores there.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Strings.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockLayoutStore.h"
#include "ui/docking/kxDocking.h"
#include "ui/docking/kxFloatSite.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

class TkxFuzzLayoutRoot : public TkxCustomDockSite {
  KX_CLASS(TkxFuzzLayoutRoot, TkxCustomDockSite)
};

class TkxFuzzLayoutPanel : public TkxCustomDockControl {
  KX_CLASS(TkxFuzzLayoutPanel, TkxCustomDockControl)
 public:
  bool CanDock() override { return true; }
  bool HasCaption() override { return ShowCaption(); }
  bool HasBorder() override { return true; }
  bool CanAcceptSideContainerItems(TkxSideContainerDockSite*) override { return true; }
};

TForm* HostForm = nullptr;
TMemIniFile* FirstLayout = nullptr;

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
    if (dynamic_cast<TkxFloatDockSite*>(C)) Check(C->ChildCount() == 1);
    if (dynamic_cast<TkxContainerDockSite*>(C)) Check(C->ChildCount() == 0 || C->ChildCount() >= 2);
  }
}

TMemIniFile* IniOfText(const String& AText) {
  TStringList* L = New<TStringList>();
  L->SetText(AText);
  auto* F = New<TMemIniFile>(String());
  F->SetStrings(L);
  L->Free();
  return F;
}

void LoadOne(const uint8_t* Data, size_t Size) {
  TMemIniFile* F = IniOfText(UTF8ToString(std::string(reinterpret_cast<const char*>(Data), Size)));
  bool ALoaded = false;
  try {
    kxLoadDockLayoutFromCustomIni(F, HostForm);
    ALoaded = true;
  } catch (EkxException&) {
  }
  F->Free();
  CheckTree();
  // A refused store left the first layout as it was.
  if (ALoaded) {
    kxLoadDockLayoutFromCustomIni(FirstLayout, HostForm);
    kxDockingController()->DestroyControls();
    CheckTree();
  }
}

TkxFuzzLayoutPanel* AddPanel(const char16_t* AName) {
  auto* P = New<TkxFuzzLayoutPanel>(HostForm);
  static_cast<TComponent*>(P)->SetName(AName);
  P->SetOriginalWidth(120);
  P->SetOriginalHeight(90);
  return P;
}

void WriteSeed(const char* AFolder, const char* AName) {
  auto* F = New<TMemIniFile>(String());
  kxSaveDockLayoutToCustomIni(F, HostForm);
  TStringList* L = New<TStringList>();
  F->GetStrings(L);
  const std::string S = StringToUTF8(L->Text());
  L->Free();
  F->Free();
  std::filesystem::create_directories(AFolder);
  std::ofstream(std::filesystem::path(AFolder) / AName, std::ios::binary)
      .write(S.data(), static_cast<std::streamsize>(S.size()));
}

void Initialize() {
  setenv("KAVRIN_HEADLESS", "1", 1);
  kxSkinsInitialize();
  kxDockingInitialize();
  RegisterClasses({TkxFuzzLayoutRoot::StaticClass(), TkxFuzzLayoutPanel::StaticClass()});
  HostForm = New<TForm>(Application);
  static_cast<TComponent*>(HostForm)->SetName(u"HostForm");
  HostForm->SetBounds(0, 0, 640, 480);
  auto* Root = New<TkxFuzzLayoutRoot>(HostForm);
  static_cast<TComponent*>(Root)->SetName(u"Root");
  Root->SetParent(HostForm);
  Root->SetAlign(alClient);
  TkxFuzzLayoutPanel* P[5] = {AddPanel(u"A"), AddPanel(u"B"), AddPanel(u"C"), AddPanel(u"D"), AddPanel(u"E")};
  P[0]->DockTo(Root, dtLeft, -1);
  FirstLayout = New<TMemIniFile>(String());
  kxSaveDockLayoutToCustomIni(FirstLayout, HostForm);
  const char* AFolder = std::getenv("KAVRIN_DOCKLAYOUT_SEEDS");
  if (AFolder) WriteSeed(AFolder, "one");
  P[1]->DockTo(Root, dtTop, -1);
  P[2]->DockTo(P[0], dtBottom, -1);
  P[3]->DockTo(Root, dtRight, -1);
  P[4]->DockTo(Root, dtBottom, -1);
  P[4]->MakeFloating(300, 200);
  if (AFolder) WriteSeed(AFolder, "rich");
  kxLoadDockLayoutFromCustomIni(FirstLayout, HostForm);
}

} // namespace

// Each input makes and frees many short-lived strings (the store's lines, keys and values). With the
// default quarantine of 256 MB nearly every allocation lands on a page not touched before; 16 MB keeps the
// freed memory warm and still catches a use of what one input freed in the next. Freshly allocated blocks
// are not filled: the filling cost more than the inputs themselves.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static bool Initialized = (Initialize(), true);
  (void)Initialized;
  LoadOne(Data, Size);
  return 0;
}
