/*
 * Fills the wizard's text component with its English defaults and copies the texts between such
 * components. Create gives all 28 texts a value, so a descendant that calls it first only has to
 * replace what it translates. Assign overwrites the whole set with that of another component,
 * whatever language either one was created in.
 */
#include "webupdate/AuWizardLang.h"

namespace webupdate {

void TAutoUpdateWizardLanguage::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetWelcome(u"Press start to start checking for available application updates ...");
  SetStartButton(u"Start");
  SetNextButton(u"Next");
  SetExitButton(u"Exit");
  SetCancelButton(u"Cancel");
  SetRestartButton(u"Restart");
  SetGetUpdateButton(u"Get update");
  SetNewVersionFound(u"New version found");
  SetNewVersion(u"New version");
  SetNoNewVersionAvail(u"No new version available.");
  SetNewVersionAvail(u"New version available.");
  SetCurrentVersion(u"Current version");
  SetNoFilesFound(u"No files found for update");
  SetNoUpdateOnServer(u"No update found on server ...");
  SetCannotConnect(u"Could not connect to update server or");
  SetWhatsNew(u"What's new");
  SetLicense(u"License agreement");
  SetAcceptLicense(u"I accept");
  SetNotAcceptLicense(u"I do not accept");
  SetComponentsAvail(u"Available application components");
  SetDownloadingFiles(u"Downloading files");
  SetCurrentProgress(u"Current file progress");
  SetTotalProgress(u"Total file progress");
  SetUpdateComplete(u"Update completed ...");
  SetRestartInfo(u"Press restart to start the updated application.");
  SetFailedDownload(u"Failed to download updates");
  SetWhatsNewPopup(u"View in Notepad");
  SetLicensePopup(u"View in Notepad");
}

// Carries its own semicolon because AU_WIZARD_TEXTS puts nothing between its entries.
#define AU_WIZARD_COPY_TEXT(Name) F##Name = source->F##Name;

void TAutoUpdateWizardLanguage::Assign(TPersistent* Source) {
  // The cast yields null for a null Source as well as for an unrelated type, so both cases go to
  // the inherited Assign.
  auto* source = dynamic_cast<TAutoUpdateWizardLanguage*>(Source);
  if (source == nullptr) {
    Inherited::Assign(Source);
    return;
  }
  AU_WIZARD_TEXTS(AU_WIZARD_COPY_TEXT)
}

} // namespace webupdate
