// Layouts that customizing leaves, kept as seeds of the bar layout store's fuzz target
// (tests/fuzz/ui/bars/corpus/fuzz_ui_barlayout/customized-*). The target's form and manager are made here
// as the target makes them; the customization window is opened, the user's changes are made (a user
// toolbar, user captions, a user sub-item, links moved and copied between bars and menus), the window is
// closed and the layout is saved to an ini file and to the registry's form of one. KAVRIN_UPDATE_GOLDEN=1
// writes the seeds; otherwise each must equal what the customizing saves now, and reads back into a new
// form as the same layout (a seed the reader refused would leave the fuzzer at the reader's door).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarCustomizingForm.h"

namespace {

const String kIniBase = u"FuzzForm.BarManager1.";
const String kRegBase = u"\\Software\\Fuzz\\";

// The fuzz target's form: buttons Open, Save, Print and Close and a separator in "File", the "&File"
// sub item (Open, the separator, Close) in the next category, the main menu "Main" holding it and the
// toolbar "Tools" with the four buttons; everything made so far predefined.
struct TFuzzForm {
  TForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;

  TFuzzForm() {
    kxBarsInitialize();
    Form = New<TForm>(Application);
    static_cast<TComponent*>(Form)->SetName(u"FuzzForm");
    Manager = New<TkxBarManager>(Form);
    Manager->SetName(u"BarManager1");
    Manager->SetStyle(bmsEnhanced);
    Manager->Categories()->Add(u"File");
    for (const char16_t* N : {u"Open", u"Save", u"Print", u"Close"}) {
      auto* B = New<TkxBarButton>(Form);
      B->SetName(N);
      B->SetCaption(N);
      B->SetCategory(0);
    }
    auto* Sep = New<TkxBarSeparator>(Form);
    Sep->SetName(u"Sep");
    Sep->SetCategory(0);
    auto* Menu = New<TkxBarSubItem>(Form);
    Menu->SetName(u"FileMenu");
    Menu->SetCaption(u"&File");
    Menu->SetCategory(1);
    for (const char16_t* N : {u"Open", u"Sep", u"Close"})
      Menu->ItemLinks()->Add(Item(N));
    TkxBar* Main = Manager->Bars()->Add();
    Main->SetCaption(u"Main");
    Main->SetIsMainMenu(true);
    Main->ItemLinks()->Add(Menu);
    TkxBar* Tools = Manager->Bars()->Add();
    Tools->SetCaption(u"Tools");
    for (const char16_t* N : {u"Open", u"Save", u"Print", u"Close"})
      Tools->ItemLinks()->Add(Item(N));
    for (Integer I = 0; I < Manager->ItemCount(); ++I)
      Manager->Items(I)->SetIsPredefined(true);
    Main->SetVisible(true);
    Tools->SetVisible(true);
  }
  ~TFuzzForm() {
    if (kxBarCustomizingForm()) Manager->Customizing(false);
    Form->Free();
    Application->ProcessMessages();
  }
  TFuzzForm(const TFuzzForm&) = delete;
  TFuzzForm& operator=(const TFuzzForm&) = delete;

  TkxBarItem* Item(const char16_t* AName) const { return Manager->GetItemByName(AName); }
  TkxBar* Bar(Integer AIndex) const { return Manager->Bars()->Items(AIndex); }
  TkxBarItemLinks* MenuLinks() const { return dynamic_cast<TkxBarSubItem*>(Item(u"FileMenu"))->ItemLinks(); }

  // A link of the item added to ALinks at AIndex, as a dropped command makes it.
  static TkxBarItemLink* Drop(TkxBarItemLinks* ALinks, TkxBarItem* AItem, Integer AIndex) {
    TkxBarItemLink* L = ALinks->Add();
    L->SetItem(AItem);
    L->SetIndex(AIndex);
    return L;
  }
  // A copy of the link at AIndex, as a link dragged with Ctrl makes it (its group start left behind).
  static TkxBarItemLink* Copy(TkxBarItemLink* ASource, TkxBarItemLinks* ALinks, Integer AIndex) {
    TkxBarItemLink* L = ALinks->Add();
    L->Assign(ASource);
    L->SetBeginGroup(false);
    L->SetIndex(AIndex);
    return L;
  }
  // The link moved: copied, then the original gone.
  static TkxBarItemLink* Move(TkxBarItemLink* ASource, TkxBarItemLinks* ALinks, Integer AIndex) {
    TkxBarItemLink* L = Copy(ASource, ALinks, AIndex);
    ASource->Free();
    return L;
  }

  // The layout saved, as the fuzz target reads it: the kind's letter, then the ini text.
  std::string Saved(TkxBarStoringKind AKind) const {
    auto Ini = MakeOwned<TMemIniFile>(String());
    Manager->SaveBarManager(Ini.get(), AKind == skReg ? kRegBase : kIniBase, AKind);
    auto Lines = MakeOwned<TStringList>();
    Ini->GetStrings(Lines.get());
    std::string Seed = AKind == skReg ? "R" : "I";
    for (Integer I = 0; I < Lines->Count(); ++I)
      Seed += StringToUTF8(Lines->Strings(I)) + "\n";
    return Seed;
  }
  // Reads a seed as the fuzz target does.
  void Load(const std::string& ASeed) const {
    const bool Registry = !ASeed.empty() && ASeed[0] == 'R';
    auto Lines = MakeOwned<TStringList>();
    Lines->SetText(UTF8ToString(ASeed.substr(1)));
    auto Ini = MakeOwned<TMemIniFile>(String());
    Ini->SetStrings(Lines.get());
    Manager->LoadBarManager(Ini.get(), Registry ? kRegBase : kIniBase, Registry ? skReg : skIni);
  }
};

// The user's customizing, with the window open.
void UserBar(TFuzzForm& F) {
  TkxBar* Mine = F.Manager->AddToolBar(false);
  Mine->SetCaption(u"Mine");
  TFuzzForm::Drop(Mine->ItemLinks(), F.Item(u"Print"), 0);
  TFuzzForm::Copy(F.Bar(1)->ItemLinks()->Items(0), Mine->ItemLinks(), 1);
  Mine->SetDockingStyle(dsNone);
  Mine->SetFloatLeft(240);
  Mine->SetFloatTop(160);
}

void UserCaptions(TFuzzForm& F) {
  F.Bar(1)->ItemLinks()->Items(1)->SetUserCaption(u"&Keep");
  F.Bar(1)->ItemLinks()->Items(2)->SetUserCaption(u"Print now");
  F.Bar(1)->ItemLinks()->Items(2)->SetUserPaintStyle(psCaptionGlyph);
  F.MenuLinks()->Items(2)->SetUserCaption(u"E&xit");
}

void UserSubItem(TFuzzForm& F) {
  auto* Sub = New<TkxBarSubItem>(F.Form);
  Sub->SetName(u"kxBarSubItem1");
  Sub->SetCaption(u"&Recent");
  Sub->SetCategory(0);
  TFuzzForm::Drop(Sub->ItemLinks(), F.Item(u"Save"), 0);
  TFuzzForm::Drop(Sub->ItemLinks(), F.Item(u"Print"), 1)->SetBeginGroup(true);
  TFuzzForm::Drop(F.MenuLinks(), Sub, 1);
  TFuzzForm::Drop(F.Bar(1)->ItemLinks(), Sub, 4);
}

void MovedAndCopiedLinks(TFuzzForm& F) {
  TkxBarItemLinks* Tools = F.Bar(1)->ItemLinks();
  // Close moved to the front of the toolbar with a group after it; Save copied into the menu;
  // Print moved from the toolbar into the menu's end; the menu's Open moved onto the main menu.
  TFuzzForm::Move(Tools->Items(3), Tools, 0);
  Tools->Items(1)->SetBeginGroup(true);
  TFuzzForm::Copy(Tools->Items(2), F.MenuLinks(), 1);
  TFuzzForm::Move(Tools->Items(3), F.MenuLinks(), F.MenuLinks()->Count());
  TFuzzForm::Move(F.MenuLinks()->Items(0), F.Bar(0)->ItemLinks(), 1);
}

void Everything(TFuzzForm& F) {
  UserBar(F);
  UserCaptions(F);
  UserSubItem(F);
  MovedAndCopiedLinks(F);
}

std::string Corpus() {
  return kxtest::SourcePath("tests/fuzz/ui/bars/corpus/fuzz_ui_barlayout/");
}

TEST(StoreSeeds, CustomizedLayoutsAreTheSeedsAndReadBackAsTheSameLayout) {
  struct Case {
    const char* Name;
    std::function<void(TFuzzForm&)> Customize;
  };
  const Case kCases[] = {{"user-bar", UserBar},
                         {"user-captions", UserCaptions},
                         {"user-subitem", UserSubItem},
                         {"moved-and-copied-links", MovedAndCopiedLinks},
                         {"everything", Everything}};
  const char* Update = std::getenv("KAVRIN_UPDATE_GOLDEN");
  for (const Case& C : kCases) {
    for (TkxBarStoringKind Kind : {skIni, skReg}) {
      const std::string Path =
          Corpus() + "customized-" + C.Name + (Kind == skReg ? "-registry.txt" : "-ini.txt");
      SCOPED_TRACE(Path);
      std::string Seed, Design;
      {
        TFuzzForm F;
        Design = F.Saved(Kind);
        F.Manager->Customizing(true);
        ASSERT_NE(kxBarCustomizingForm(), nullptr);
        C.Customize(F);
        Application->ProcessMessages();
        F.Manager->Customizing(false);
        Seed = F.Saved(Kind);
      }
      EXPECT_NE(Seed, Design) << "the customizing changed nothing that the layout records";
      if (Update && std::string(Update) == "1") std::ofstream(Path, std::ios::binary) << Seed;
      std::ifstream In(Path, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()), Seed);
      // A new form of the same design reads the seed and saves the same layout.
      TFuzzForm Fresh;
      Fresh.Load(Seed);
      EXPECT_EQ(Fresh.Saved(Kind), Seed);
    }
  }
}

} // namespace
