// A nav bar's stored layout read from arbitrary ini text: either the layout is refused whole, or it is
// applied and written back. One nav bar without a window serves the whole process and is emptied after
// each input.
#include <cstdint>
#include <cstdlib>
#include <stdlib.h>

#include "platform/forms/Forms.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Owned.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

TkxNavBar* NavBar = nullptr;

void Initialize() {
  setenv("KAVRIN_HEADLESS", "1", 1);
  kxSkinsInitialize();
  kxNavBarInitialize();
  TForm* AForm = New<TForm>(Application);
  NavBar = New<TkxNavBar>(AForm);
  NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  NavBar->OptionsBehavior()->Common()->SetAllowSelectLinks(true);
}

void ReadOne(const std::string& AText) {
  auto AIni = MakeOwned<TMemIniFile>(String());
  auto ALines = MakeOwned<TStringList>();
  ALines->SetText(UTF8ToString(AText));
  AIni->SetStrings(ALines.get());
  try {
    NavBar->LoadFromRegIni(AIni.get());
    auto AOut = MakeOwned<TMemIniFile>(String());
    NavBar->SaveToRegIni(AOut.get());
  } catch (Exception&) {
  }
  NavBar->Groups()->Clear();
  NavBar->Items()->Clear();
  NavBar->OptionsStyle()->CustomStyleRepository()->Clear();
}

} // namespace

// Each input makes and frees many short-lived strings. With the default quarantine of 256 MB every
// allocation lands on memory not touched for many inputs (a page fault and a fill each); 16 MB still
// keeps what the last few dozen inputs freed poisoned. The environment's options come first.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static bool Initialized = (Initialize(), true);
  (void)Initialized;
  ReadOne(std::string(reinterpret_cast<const char*>(Data), Size));
  return 0;
}
