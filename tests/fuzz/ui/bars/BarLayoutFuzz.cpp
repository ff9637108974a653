// Bar layouts read from arbitrary text. The first byte chooses the kind: 'R' reads the rest as a registry
// store (a memory ini answering with registry section names), anything else as an ini file. Either the
// reader refuses the source and the layout stays exactly as it was, or the layout it read saves, and that
// saved layout reads back. The form and the manager are made once; the design-time layout is put back
// after every input that changed it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Strings.h"
#include "ui/bars/kxBar.h"
#include "ui/foundation/kxCore.h"

namespace {

void EndWithoutShutDown() {
  std::fflush(nullptr);
  std::_Exit(0);
}

struct TFixture {
  TForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;
  TMemIniFile* Design = nullptr;
  String DesignText;
};

const String kIniBase = u"FuzzForm.BarManager1.";
const String kRegBase = u"\\Software\\Fuzz\\";

// The layout as the writer gives it, kept by section without the look-ups an ini file makes on every
// write: its text tells whether a read changed anything, and its lines make the ini the layout reads
// back from.
class TLayoutText : public TCustomIniFile {
  KX_CLASS(TLayoutText, TCustomIniFile)
 public:
  void Create() { Inherited::Create(String()); }
  String ReadString(const String&, const String&, const String& Default) override { return Default; }
  void WriteString(const String& Section, const String& Ident, const String& Value) override {
    auto [It, New] = FIndex.emplace(Section, FSections.size());
    if (New) FSections.push_back({Section, {}, {}});
    TSection& S = FSections[It->second];
    auto [Key, NewKey] = S.Index.emplace(Ident, S.Lines.size());
    if (NewKey)
      S.Lines.push_back(Ident + u"=" + Value);
    else
      S.Lines[Key->second] = Ident + u"=" + Value;
  }
  void ReadSection(const String&, TStrings* Strings) override { Strings->Clear(); }
  void ReadSections(TStrings* Strings) override { Strings->Clear(); }
  void ReadSectionValues(const String&, TStrings* Strings) override { Strings->Clear(); }
  void EraseSection(const String&) override {}
  void DeleteKey(const String&, const String&) override {}
  void UpdateFile() override {}

  String Text() const {
    String T;
    for (const TSection& S : FSections) {
      T += u"[" + S.Name + u"]\n";
      for (const String& L : S.Lines)
        T += L + u"\n";
    }
    return T;
  }

 private:
  // The writer names sections and keys the same way each time.
  struct TSection {
    String Name;
    std::vector<String> Lines;
    std::map<String, std::size_t> Index;
  };
  std::vector<TSection> FSections;
  std::map<String, std::size_t> FIndex;
};

String Snapshot(TkxBarManager* M) {
  auto Out = MakeOwned<TLayoutText>();
  M->SaveBarManager(Out.get(), u"S.", skIni);
  return Out->Text();
}

TFixture& Fixture() {
  static TFixture F = [] {
    // A root of its own when the runner gives none (the registry and files stay out of the user's).
    setenv("KAVRIN_ROOT", "/tmp/kavrin-fuzz-barlayout", 0);
    setenv("KAVRIN_HEADLESS", "1", 1);
    kxBarsInitialize();
    std::atexit(EndWithoutShutDown);
    TFixture R;
    R.Form = New<TForm>(Application);
    static_cast<TComponent*>(R.Form)->SetName(u"FuzzForm");
    R.Manager = New<TkxBarManager>(R.Form);
    R.Manager->SetName(u"BarManager1");
    R.Manager->SetStyle(bmsEnhanced);
    TkxBarManager* M = R.Manager;
    M->Categories()->Add(u"File");
    const char16_t* Names[] = {u"Open", u"Save", u"Print", u"Close"};
    for (const char16_t* N : Names) {
      auto* B = New<TkxBarButton>(R.Form);
      B->SetName(N);
      B->SetCaption(N);
      B->SetCategory(0);
    }
    auto* Sep = New<TkxBarSeparator>(R.Form);
    Sep->SetName(u"Sep");
    Sep->SetCategory(0);
    auto* Menu = New<TkxBarSubItem>(R.Form);
    Menu->SetName(u"FileMenu");
    Menu->SetCaption(u"&File");
    Menu->SetCategory(1);
    Menu->ItemLinks()->Add(M->GetItemByName(u"Open"));
    Menu->ItemLinks()->Add(Sep);
    Menu->ItemLinks()->Add(M->GetItemByName(u"Close"));
    TkxBar* Main = M->Bars()->Add();
    Main->SetCaption(u"Main");
    Main->SetIsMainMenu(true);
    Main->ItemLinks()->Add(Menu);
    TkxBar* Tools = M->Bars()->Add();
    Tools->SetCaption(u"Tools");
    for (const char16_t* N : Names)
      Tools->ItemLinks()->Add(M->GetItemByName(N));
    for (Integer I = 0; I < M->ItemCount(); ++I)
      M->Items(I)->SetIsPredefined(true);
    Main->SetVisible(true);
    Tools->SetVisible(true);
    R.Design = New<TMemIniFile>(String());
    M->SaveBarManager(R.Design, kIniBase, skIni);
    R.DesignText = Snapshot(M);
    return R;
  }();
  return F;
}

// The design-time layout again: items the input made go, the rest reads the layout saved at the start.
void PutBack(TFixture& F) {
  TkxBarManager* M = F.Manager;
  for (Integer I = M->ItemCount() - 1; I >= 0; --I)
    if (!M->Items(I)->IsPredefined()) M->Items(I)->Free();
  while (M->Bars()->Count() > 2)
    M->Bars()->Items(M->Bars()->Count() - 1)->Free();
  M->LoadBarManager(F.Design, kIniBase, skIni);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TFixture& F = Fixture();
  const bool Registry = Size > 0 && Data[0] == 'R';
  const std::string Text(reinterpret_cast<const char*>(Data) + (Size > 0 ? 1 : 0), Size > 0 ? Size - 1 : 0);
  auto Lines = MakeOwned<TStringList>();
  Lines->SetText(UTF8ToString(Text));
  auto Ini = MakeOwned<TMemIniFile>(String());
  Ini->SetStrings(Lines.get());
  const String Base = Registry ? kRegBase : kIniBase;
  const TkxBarStoringKind Kind = Registry ? skReg : skIni;
  bool Refused = false;
  try {
    F.Manager->LoadBarManager(Ini.get(), Base, Kind);
  } catch (const EkxException&) {
    Refused = true;
  }
  if (F.Manager->IsUpdateLocked()) std::abort();
  // Every input starts from the design-time layout; a refused one leaves it as it was.
  const bool Unchanged = Snapshot(F.Manager) == F.DesignText;
  if (Refused && !Unchanged) std::abort();
  if (Unchanged) return 0;
  auto Written = MakeOwned<TLayoutText>();
  F.Manager->SaveBarManager(Written.get(), Base, Kind);
  auto SavedLines = MakeOwned<TStringList>();
  SavedLines->SetText(Written->Text());
  auto Saved = MakeOwned<TMemIniFile>(String());
  Saved->SetStrings(SavedLines.get());
  F.Manager->LoadBarManager(Saved.get(), Base, Kind);
  PutBack(F);
  if (Snapshot(F.Manager) != F.DesignText) std::abort();
  return 0;
}
