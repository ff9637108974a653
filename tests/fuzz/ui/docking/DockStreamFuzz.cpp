// Dock controls read from arbitrary bytes as the component stream of a form: panels docked into a root site
// with their stored dock types, original sizes and auto-hide positions. Either the reader raises a read error
// or the controls it made are in the tree; then every component the form got is freed again, the tree
// dissolving as it goes. One form serves the whole process; the stream may move it and give it any name, so
// every input starts from the same place and name again. The form keeps one size whatever the stream asks:
// the form's pixels are not what is tried here, and each new size of a top-level form has the window layer
// make and fill a new surface for it, which cost more than the rest of a typical input (the docked
// controls still take the sizes the stream gives them).
//
// With KAVRIN_DOCKSTREAM_SEEDS set to a folder, the first run writes the seed streams there.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "tests/fuzz/FuzzAllocator.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDocking.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

class TkxFuzzDockRoot : public TkxCustomDockSite {
  KX_CLASS(TkxFuzzDockRoot, TkxCustomDockSite)
};

class TkxFuzzPanel : public TkxCustomDockControl {
  KX_CLASS(TkxFuzzPanel, TkxCustomDockControl)
 public:
  bool CanDock() override { return true; }
  bool HasCaption() override { return ShowCaption(); }
  bool HasBorder() override { return true; }
};

// The host form's one size.
constexpr Integer HostWidth = 640, HostHeight = 480;

class TkxFuzzHostForm : public TForm {
  KX_CLASS(TkxFuzzHostForm, TForm)
 public:
  void SetBounds(Integer ALeft, Integer ATop, Integer, Integer) override {
    TForm::SetBounds(ALeft, ATop, HostWidth, HostHeight);
  }
};

TForm* HostForm = nullptr;

void ResetHost() {
  static_cast<TComponent*>(HostForm)->SetName(u"HostForm");
  HostForm->SetBounds(0, 0, HostWidth, HostHeight);
}

void ClearForm() {
  while (HostForm->ComponentCount() > 0)
    HostForm->Components(HostForm->ComponentCount() - 1)->Free();
  if (TkxDockingController* C = kxDockingControllerIfMade()) C->DestroyControls();
}

void ReadOne(const TBytes& Bytes) {
  auto S = MakeOwned<TBytesStream>(Bytes);
  try {
    S->ReadComponent(HostForm);
  } catch (Exception&) {
  }
  // A stream that showed the form leaves it hidden again before its controls go: freeing them on a shown
  // form repaints it for each, and a form left shown would repaint on every later input's changes.
  HostForm->SetVisible(false);
  ClearForm();
  ResetHost();
}

TBytes WriteForm() {
  auto S = MakeOwned<TBytesStream>();
  S->WriteComponent(HostForm);
  return S->Bytes();
}

TkxFuzzPanel* AddPanel(TkxCustomDockControl* ATarget, const char16_t* AName, TkxDockingType AType) {
  auto* P = New<TkxFuzzPanel>(HostForm);
  static_cast<TComponent*>(P)->SetName(AName);
  P->SetOriginalWidth(120);
  P->SetOriginalHeight(90);
  P->DockTo(ATarget, AType, -1);
  return P;
}

void WriteSeeds(const char* AFolder) {
  std::vector<std::pair<const char*, TBytes>> Seeds;
  auto* Root = New<TkxFuzzDockRoot>(HostForm);
  static_cast<TComponent*>(Root)->SetName(u"Root");
  Root->SetParent(HostForm);
  Root->SetAlign(alClient);
  TkxFuzzPanel* A = AddPanel(Root, u"A", dtLeft);
  Seeds.emplace_back("one", WriteForm());
  AddPanel(Root, u"B", dtTop);
  AddPanel(A, u"C", dtBottom);
  Seeds.emplace_back("nested", WriteForm());
  ClearForm();
  std::filesystem::create_directories(AFolder);
  for (const auto& [Name, Bytes] : Seeds)
    std::ofstream(std::filesystem::path(AFolder) / Name, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
}

void Initialize() {
  setenv("KAVRIN_HEADLESS", "1", 1);
  kxSkinsInitialize();
  kxDockingInitialize();
  RegisterClasses({TkxFuzzDockRoot::StaticClass(), TkxFuzzPanel::StaticClass()});
  HostForm = New<TkxFuzzHostForm>(Application);
  ResetHost();
  if (const char* AFolder = std::getenv("KAVRIN_DOCKSTREAM_SEEDS")) WriteSeeds(AFolder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static bool Initialized = (Initialize(), true);
  (void)Initialized;
  ReadOne(TBytes(Data, Data + Size));
  return 0;
}
