/*
 * Builds each wizard language from its class reference and checks its texts as UTF-8. The first
 * test pins six texts per language in a table, so both a lost translation and an unexpected one
 * show up. The second goes through the AU_WIZARD_TEXTS list with a macro for each text: first to
 * see that no text is empty, then to compare a copy made by Assign with its source.
 */
#include "webupdate/AuWizardLang.h"

#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"

using namespace webupdate;

namespace {

// Gives a std::string, so that comparing it with a literal compares the characters and not two
// pointers, and a failure prints readable text.
std::string U8s(const String& S) {
  return StringToUTF8(S);
}

// Takes the class at run time, so that the table and the class list below can share one way of
// making a language.
TOwned<TAutoUpdateWizardLanguage> MakeLanguage(TClass Cls) {
  return TOwned<TAutoUpdateWizardLanguage>(NewOf<TAutoUpdateWizardLanguage>(Cls, nullptr));
}

// Texts each language replaces and those it keeps in English.
TEST(WizardLanguage, EachLanguageHasItsTextsAndKeepsTheRestEnglish) {
  struct Case {
    TClass Cls;
    const char* Next;
    const char* GetUpdate;
    const char* FailedDownload;
    const char* WhatsNewPopup;
    const char* LicensePopup;
    const char* RestartInfo;
  };
  // The comparison is exact: German has "Weiter" on both buttons and a line break in RestartInfo,
  // and the two Swedish popups differ in the case of one letter.
  const Case kCases[] = {
      {TAutoUpdateWizardEnglish::StaticClass(), "Next", "Get update", "Failed to download updates",
       "View in Notepad", "View in Notepad", "Press restart to start the updated application."},
      {TAutoUpdateWizardDutch::StaticClass(), "Volgende", "Update", "Failed to download updates",
       "Bekijken in kladblok", "Bekijken in kladblok", "Druk Herstarten om de nieuwe versie te starten."},
      {TAutoUpdateWizardFrench::StaticClass(), "Suivant", "Mettre à jour", "Failed to download updates",
       "View in Notepad", "View in Notepad", "Cliquez sur Redémarrer pour lancer la nouvelle version"},
      {TAutoUpdateWizardGerman::StaticClass(), "Weiter", "Weiter",
       "Das Herunterladen von Updates ist fehlgeschlagen", "Öffnen mit Notepad", "Öffnen mit Notepad",
       "Bestätigen Sie den Neustart,\r\num das Updateprogramm zu starten."},
      {TAutoUpdateWizardDanish::StaticClass(), "Næste", "Hent opdatering", "Failed to download updates",
       "View in Notepad", "View in Notepad", "Tryk på genstart for at starte den opdaterede applikation."},
      {TAutoUpdateWizardSwedish::StaticClass(), "Nästa", "Hämta uppdatering",
       "Misslyckades att hämta uppdateringar", "Visa i anteckningar", "Visa i Anteckningar",
       "Tryck på \"Starta om\" för att starta den uppdaterade applikationen"},
  };
  for (const Case& c : kCases) {
    auto lang = MakeLanguage(c.Cls);
    SCOPED_TRACE(U8s(lang->ClassName()));
    EXPECT_EQ(U8s(lang->NextButton()), c.Next);
    EXPECT_EQ(U8s(lang->GetUpdateButton()), c.GetUpdate);
    EXPECT_EQ(U8s(lang->FailedDownload()), c.FailedDownload);
    EXPECT_EQ(U8s(lang->WhatsNewPopup()), c.WhatsNewPopup);
    EXPECT_EQ(U8s(lang->LicensePopup()), c.LicensePopup);
    EXPECT_EQ(U8s(lang->RestartInfo()), c.RestartInfo);
  }
}

// Every text is set by every language, and Assign carries all of them.
#define AU_TEST_TEXT_SET(Name) EXPECT_FALSE(lang->Name().empty()) << #Name;
// Uses the locals copy and swedish by name, so it expands only where both exist. The macro brings
// its own semicolon, which is why the list is used without one.
#define AU_TEST_TEXT_SAME(Name) EXPECT_EQ(U8s(copy->Name()), U8s(swedish->Name())) << #Name;

TEST(WizardLanguage, AllTextsSetAndAssignCopiesThem) {
  // The base class is in the list too: it has to have every text by itself, before a language
  // replaces some.
  for (TClass cls : {TAutoUpdateWizardLanguage::StaticClass(), TAutoUpdateWizardDutch::StaticClass(),
                     TAutoUpdateWizardFrench::StaticClass(), TAutoUpdateWizardGerman::StaticClass(),
                     TAutoUpdateWizardDanish::StaticClass(), TAutoUpdateWizardSwedish::StaticClass()}) {
    auto lang = MakeLanguage(cls);
    AU_WIZARD_TEXTS(AU_TEST_TEXT_SET)
  }
  auto swedish = MakeLanguage(TAutoUpdateWizardSwedish::StaticClass());
  // Starts as English, so that a text left out by Assign shows, such as "Next" where "Nästa" is
  // expected.
  auto copy = MakeLanguage(TAutoUpdateWizardEnglish::StaticClass());
  copy->Assign(swedish.get());
  AU_WIZARD_TEXTS(AU_TEST_TEXT_SAME)
}

} // namespace
