// The update wizard's texts: TAutoUpdateWizardLanguage holds them with their English defaults, and its
// descendants replace them with Dutch, French, German, Danish and Swedish ones. Sources: AuWizardLang.cpp
// (English), AuWizardLangTranslations.cpp (the others).
#pragma once

#include "webupdate/AutoUpdate.h"

namespace webupdate {

// Every text of the wizard, in the order the language component holds them.
#define AU_WIZARD_TEXTS(X)                                                                                   \
  X(Welcome)                                                                                                 \
  X(StartButton)                                                                                             \
  X(NextButton)                                                                                              \
  X(ExitButton)                                                                                              \
  X(CancelButton)                                                                                            \
  X(RestartButton)                                                                                           \
  X(GetUpdateButton)                                                                                         \
  X(NewVersionFound)                                                                                         \
  X(NewVersion)                                                                                              \
  X(NoNewVersionAvail)                                                                                       \
  X(NewVersionAvail)                                                                                         \
  X(CurrentVersion)                                                                                          \
  X(NoFilesFound)                                                                                            \
  X(NoUpdateOnServer)                                                                                        \
  X(CannotConnect)                                                                                           \
  X(WhatsNew)                                                                                                \
  X(License)                                                                                                 \
  X(AcceptLicense)                                                                                           \
  X(NotAcceptLicense)                                                                                        \
  X(ComponentsAvail)                                                                                         \
  X(DownloadingFiles)                                                                                        \
  X(CurrentProgress)                                                                                         \
  X(TotalProgress)                                                                                           \
  X(UpdateComplete)                                                                                          \
  X(RestartInfo)                                                                                             \
  X(FailedDownload)                                                                                          \
  X(WhatsNewPopup)                                                                                           \
  X(LicensePopup)

// Turns one entry of the text list into a String property. The entry Welcome becomes
// AU_PROPERTY(String, Welcome, {}), and the sources then work with the setter SetWelcome and the
// field FWelcome. Both names are built from the entry, so renaming an entry means renaming its
// setter call in each Create that sets it.
#define AU_WIZARD_TEXT_PROPERTY(Name) AU_PROPERTY(String, Name, {})

// Base of the language components and itself a usable English one. The descendants below add no
// texts of their own, which lets Assign work across languages: the cast to this type accepts a
// Dutch source for a French target, and afterwards the target holds the Dutch texts while its
// class is still the French one.
class TAutoUpdateWizardLanguage : public TComponent {
  KX_CLASS(TAutoUpdateWizardLanguage, TComponent)
 public:
  // Sets the English texts.
  void Create(TComponent* AOwner) override;
  // Copies every text of another language component.
  void Assign(TPersistent* Source) override;
  // Declares the 28 text properties. A text added to the list gets its property here and its copy
  // in Assign without further edits, but its wording must be set by hand. Set it in
  // TAutoUpdateWizardLanguage::Create first, because a language that does not translate it falls
  // back to that wording.
  AU_WIZARD_TEXTS(AU_WIZARD_TEXT_PROPERTY)
};

// Has no Create of its own, so the inherited one runs and its English defaults stay as they are.
// The class gives English a type beside those of the other languages.
class TAutoUpdateWizardEnglish : public TAutoUpdateWizardLanguage {
  KX_CLASS(TAutoUpdateWizardEnglish, TAutoUpdateWizardLanguage)
};

// Replaces 27 of the 28 texts; FailedDownload keeps its English default.
class TAutoUpdateWizardDutch : public TAutoUpdateWizardLanguage {
  KX_CLASS(TAutoUpdateWizardDutch, TAutoUpdateWizardLanguage)
 public:
  void Create(TComponent* AOwner) override;
};

// Replaces 25 texts; FailedDownload, WhatsNewPopup and LicensePopup keep their English defaults.
class TAutoUpdateWizardFrench : public TAutoUpdateWizardLanguage {
  KX_CLASS(TAutoUpdateWizardFrench, TAutoUpdateWizardLanguage)
 public:
  void Create(TComponent* AOwner) override;
};

// Replaces all 28 texts, so no English default is left once Create has run.
class TAutoUpdateWizardGerman : public TAutoUpdateWizardLanguage {
  KX_CLASS(TAutoUpdateWizardGerman, TAutoUpdateWizardLanguage)
 public:
  void Create(TComponent* AOwner) override;
};

// Replaces 25 texts and keeps the same three English defaults as the French class.
class TAutoUpdateWizardDanish : public TAutoUpdateWizardLanguage {
  KX_CLASS(TAutoUpdateWizardDanish, TAutoUpdateWizardLanguage)
 public:
  void Create(TComponent* AOwner) override;
};

// Replaces the full set, like the German class.
class TAutoUpdateWizardSwedish : public TAutoUpdateWizardLanguage {
  KX_CLASS(TAutoUpdateWizardSwedish, TAutoUpdateWizardLanguage)
 public:
  void Create(TComponent* AOwner) override;
};

} // namespace webupdate
