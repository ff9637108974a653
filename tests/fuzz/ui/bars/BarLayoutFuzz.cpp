// Bar layouts read from arbitrary text. The first byte chooses the kind: 'R' reads the rest as a registry
// store (a memory ini answering with registry section names), anything else as an ini file. Either the
// reader refuses the source and the layout stays exactly as it was, or the layout it read saves, and that
// saved layout reads back as the same layout. The form and the manager are made once; the design-time layout
// is put back after every input that changed it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Strings.h"
#include "ui/bars/kxBar.h"
#include "ui/foundation/kxCore.h"

// Each input makes and frees a few hundred kilobytes of short-lived strings. With the default quarantine
// of 256 MB every allocation lands on memory not touched for many inputs (a page fault and a fill each);
// 16 MB still keeps what the last few dozen inputs freed poisoned. Freshly allocated blocks are not filled
// (a write into every string made, which finds nothing the poisoning would not). Memory freed stays with
// the allocator rather than going back to the system every few seconds, to be faulted in again page by
// page. Each allocation also records the calls that made it: four of them name the place in a report, and
// a crash input replayed in the test build gives the whole stack. The environment's options come first.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16:max_malloc_fill_size=0:allocator_release_to_os_interval_ms=-1:"
         "malloc_context_size=4";
}

namespace {

void EndWithoutShutDown() {
  std::fflush(nullptr);
  std::_Exit(0);
}

// One value as the writer wrote it.
struct TWrite {
  String Section, Ident, Value;
};

struct TFixture {
  TForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;
  TMemIniFile* Design = nullptr;
  String DesignText[2];                // as saved to an ini file and to the registry
  std::vector<TWrite> DesignWrites[2]; // the values of those texts, in the order written
  // The input's layout, and the layout it saved when that differs from the design-time one (their memory
  // serves the next input).
  TMemIniFile* Input = nullptr;
  TMemIniFile* Again = nullptr;
};

const String kIniBase = u"FuzzForm.BarManager1.";
const String kRegBase = u"\\Software\\Fuzz\\";

// The layout as the writer gives it: every value in the order written, under a section line whenever the
// section changes. The writer writes each value once, in the same order for the same layout, so that equal
// layouts give equal texts. Given a memory ini, the values go there too, for the layout to read back.
//
// Most layouts saved equal a text known before (the design-time layout, or the layout saved before it was
// read back): each piece is compared with that text as it comes, and the text is spelled out only from the
// first piece that differs. So with the values given to a memory ini: while they are the values known
// before, they are only counted, and the memory ini receives them (emptied first) only once the layout
// differs, for it to be read back; an unchanged layout leaves it as it was. The comparing is the harness's
// own work, not the code under test: it is left out of the fuzzer's coverage and comparison tracing (traced,
// each comparison would cost more than reading the layout), and compares plainly rather than through memcmp,
// which the fuzzer's hook would trace as well.
#if defined(__clang__)
#define KX_UNTRACED __attribute__((no_sanitize("coverage")))
#else
#define KX_UNTRACED
#endif

KX_UNTRACED bool SameText16(const char16_t* A, const char16_t* B, std::size_t N) {
  for (std::size_t I = 0; I < N; ++I)
    if (A[I] != B[I]) return false;
  return true;
}

class TLayoutText : public TCustomIniFile {
  KX_CLASS(TLayoutText, TCustomIniFile)
 public:
  void Create(const String* AExpected, TMemIniFile* AInto, const std::vector<TWrite>* AExpectedWrites,
              std::vector<TWrite>* ARecord) {
    Inherited::Create(String());
    FExpected = AExpected;
    FDiffers = !AExpected;
    FInto = AInto;
    FExpectedWrites = AExpectedWrites;
    FRecord = ARecord;
    if (FInto && !FExpectedWrites) FInto->Clear();
  }
  String ReadString(const String&, const String&, const String& Default) override { return Default; }
  KX_UNTRACED void WriteString(const String& Section, const String& Ident, const String& Value) override {
    if (Section.size() != FSection.size() || !SameText16(Section.data(), FSection.data(), Section.size())) {
      Put(u"[");
      Put(Section);
      Put(u"]\n");
      FSection = Section;
    }
    Put(Ident);
    Put(u"=");
    Put(Value);
    Put(u"\n");
    if (FRecord) FRecord->push_back({Section, Ident, Value});
    if (!FInto) return;
    if (FExpectedWrites && FWriteAt < FExpectedWrites->size() &&
        Same((*FExpectedWrites)[FWriteAt], Section, Ident, Value)) {
      ++FWriteAt;
      return;
    }
    Fill();
    FInto->WriteString(Section, Ident, Value);
  }

  // The memory ini given receives the values counted so far (they were the values known before).
  KX_UNTRACED void Fill() {
    if (!FExpectedWrites) return;
    FInto->Clear();
    for (std::size_t I = 0; I < FWriteAt; ++I)
      FInto->WriteString((*FExpectedWrites)[I].Section, (*FExpectedWrites)[I].Ident,
                         (*FExpectedWrites)[I].Value);
    FExpectedWrites = nullptr;
  }
  void ReadSection(const String&, TStrings* Strings) override { Strings->Clear(); }
  void ReadSections(TStrings* Strings) override { Strings->Clear(); }
  void ReadSectionValues(const String&, TStrings* Strings) override { Strings->Clear(); }
  void EraseSection(const String&) override {}
  void DeleteKey(const String&, const String&) override {}
  void UpdateFile() override {}

  // True when the layout written is the expected text, whole.
  bool AsExpected() const { return !FDiffers && FAt == FExpected->size(); }
  String Text() const { return FDiffers ? FText : FExpected->substr(0, FAt); }

 private:
  KX_UNTRACED void Put(std::u16string_view Piece) {
    if (!FDiffers) {
      if (Piece.size() <= FExpected->size() - FAt &&
          SameText16(FExpected->data() + FAt, Piece.data(), Piece.size())) {
        FAt += Piece.size();
        return;
      }
      FDiffers = true;
      FText.assign(*FExpected, 0, FAt);
    }
    FText += Piece;
  }

  KX_UNTRACED static bool Same16(const String& A, const String& B) {
    return A.size() == B.size() && SameText16(A.data(), B.data(), A.size());
  }
  KX_UNTRACED static bool Same(const TWrite& W, const String& Section, const String& Ident,
                               const String& Value) {
    return Same16(W.Ident, Ident) && Same16(W.Value, Value) && Same16(W.Section, Section);
  }

  const String* FExpected = nullptr;
  std::size_t FAt = 0; // how much of the expected text the pieces so far matched
  bool FDiffers = false;
  TMemIniFile* FInto = nullptr;
  const std::vector<TWrite>* FExpectedWrites = nullptr; // while the values written so far are these
  std::size_t FWriteAt = 0;                             // how many of them
  std::vector<TWrite>* FRecord = nullptr;
  String FText, FSection;
};

String Saved(TkxBarManager* M, const String& ABase, TkxBarStoringKind AKind, std::vector<TWrite>* AWrites) {
  auto Out = MakeOwned<TLayoutText>(nullptr, nullptr, nullptr, AWrites);
  M->SaveBarManager(Out.get(), ABase, AKind);
  return Out->Text();
}

// True when the layout saves as Expected; else Text (when given) receives what it saved, and AInto (when
// given) the values it saved. With ExpectedWrites, the values of Expected, AInto is left alone when the
// layout saves as Expected.
bool SavesAs(TkxBarManager* M, const String& ABase, TkxBarStoringKind AKind, const String& Expected,
             String* Text = nullptr, TMemIniFile* AInto = nullptr,
             const std::vector<TWrite>* ExpectedWrites = nullptr) {
  auto Out = MakeOwned<TLayoutText>(&Expected, AInto, ExpectedWrites, nullptr);
  M->SaveBarManager(Out.get(), ABase, AKind);
  if (Out->AsExpected()) return true;
  if (Text) *Text = Out->Text();
  if (AInto) Out->Fill();
  return false;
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
    R.DesignText[skIni] = Saved(M, kIniBase, skIni, &R.DesignWrites[skIni]);
    R.DesignText[skReg] = Saved(M, kRegBase, skReg, &R.DesignWrites[skReg]);
    R.Input = New<TMemIniFile>(String());
    R.Again = New<TMemIniFile>(String());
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
  const std::string_view Text(reinterpret_cast<const char*>(Data) + (Size > 0 ? 1 : 0),
                              Size > 0 ? Size - 1 : 0);
  // Read as the lines TStrings::SetText makes of the text, without a string for each line.
  TMemIniFile* Ini = F.Input;
  Ini->SetText(UTF8ToString(Text));
  const String Base = Registry ? kRegBase : kIniBase;
  const TkxBarStoringKind Kind = Registry ? skReg : skIni;
  bool Refused = false;
  try {
    F.Manager->LoadBarManager(Ini, Base, Kind);
  } catch (const EkxException&) {
    Refused = true;
  }
  if (F.Manager->IsUpdateLocked()) std::abort();
  // Every input starts from the design-time layout; a refused one leaves it as it was.
  String Written;
  TMemIniFile* Again = F.Again;
  const bool Unchanged =
      SavesAs(F.Manager, Base, Kind, F.DesignText[Kind], &Written, Again, &F.DesignWrites[Kind]);
  if (Refused && !Unchanged) std::abort();
  if (Unchanged) return 0;
  // The layout read saves, and what it saved reads back as the same layout.
  F.Manager->LoadBarManager(Again, Base, Kind);
  if (!SavesAs(F.Manager, Base, Kind, Written)) std::abort();
  PutBack(F);
  if (!SavesAs(F.Manager, Base, Kind, F.DesignText[Kind])) std::abort();
  return 0;
}
