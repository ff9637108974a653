// The wizard's translated texts. Each language starts from the English ones; the texts it does not
// replace stay English.
#include "webupdate/AuWizardLang.h"

namespace webupdate {

// Works in two layers: the inherited call writes the full English set, then each setter overwrites
// one entry, so NextButton is first "Next" and ends as "Volgende". The setters follow the order of
// AU_WIZARD_TEXTS, here and in the other languages, so comparing the two shows which entries are
// left out.
void TAutoUpdateWizardDutch::Create(TComponent* AOwner) {
  // Has to come before the setters. Called after them it would put the English wording back over
  // the Dutch, and without it FailedDownload would get no text, since nothing below sets it.
  Inherited::Create(AOwner);
  SetWelcome(u"Druk start om te beginnen met controleren voor applicatie updates ...");
  SetStartButton(u"Start");
  SetNextButton(u"Volgende");
  SetExitButton(u"Verlaten");
  SetCancelButton(u"Annuleren");
  SetRestartButton(u"Herstarten");
  SetGetUpdateButton(u"Update");
  SetNewVersionFound(u"Nieuwe version gevonden");
  SetNewVersion(u"Nieuwe versie");
  SetNoNewVersionAvail(u"Geen nieuwe versie beschikbaar.");
  SetNewVersionAvail(u"Nieuwe versie beschikbaar.");
  SetCurrentVersion(u"Huidige versie");
  SetNoFilesFound(u"Geen bestanden gevonden voor update");
  SetNoUpdateOnServer(u"geen update gevonden op server ...");
  // Ends in "of", as the English text ends in "or", which leaves the sentence open.
  // NoUpdateOnServer above begins in lower case and can be read as its continuation.
  SetCannotConnect(u"Er kan geen verbinding met de update server tot stand gebracht worden of");
  SetWhatsNew(u"Nieuw in update");
  SetLicense(u"Licentie overeenkomst");
  SetAcceptLicense(u"Ik aanvaard");
  SetNotAcceptLicense(u"Ik aanvaard niet");
  SetComponentsAvail(u"Beschikbare applicatie componenten");
  SetDownloadingFiles(u"Downloaden bestanden");
  SetCurrentProgress(u"Vooruitgang huidig bestand");
  SetTotalProgress(u"Totale vooruitgang");
  SetUpdateComplete(u"Update volledig ...");
  // Refers to the restart button by its caption, so this text and the one given to
  // SetRestartButton must change together.
  SetRestartInfo(u"Druk Herstarten om de nieuwe versie te starten.");
  SetWhatsNewPopup(u"Bekijken in kladblok");
  SetLicensePopup(u"Bekijken in kladblok");
}

// With no setter for three of the entries, a French component still holds "Failed to download
// updates" and, for both popup texts, "View in Notepad".
void TAutoUpdateWizardFrench::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Quotes the start button's caption, "Vérifier", set on the next line, so keep the two the same.
  // The accented letters stand directly in the literal, so the compiler must read this file in the
  // encoding it is saved in; otherwise é would turn into other characters.
  SetWelcome(u"Cliquez sur Vérifier pour rechercher d'éventuelles mises à jour ...");
  SetStartButton(u"Vérifier");
  SetNextButton(u"Suivant");
  SetExitButton(u"Quitter");
  SetCancelButton(u"Annuler");
  SetRestartButton(u"Redémarrer");
  SetGetUpdateButton(u"Mettre à jour");
  SetNewVersionFound(u"Une nouvelle version est disponible");
  SetNewVersion(u"Nouvelle version");
  SetNoNewVersionAvail(u"Pas de nouvelle version disponible.");
  SetNewVersionAvail(u"Nouvelle version disponible.");
  SetCurrentVersion(u"Version actuelle");
  SetNoFilesFound(u"pas de mises à jour disponible");
  SetNoUpdateOnServer(u"Aucune mise à jour disponible ...");
  SetCannotConnect(u"Connexion impossible avec le serveur ou");
  SetWhatsNew(u"Nouveautés");
  SetLicense(u"Informations de license");
  SetAcceptLicense(u"J'accepte");
  SetNotAcceptLicense(u"Je refuse");
  SetComponentsAvail(u"Composants d'application disponible");
  SetDownloadingFiles(u"Téléchargement des fichiers");
  SetCurrentProgress(u"Progression du fichier");
  SetTotalProgress(u"Progression totale");
  SetUpdateComplete(u"Mise à jour terminée");
  // Repeats the caption "Redémarrer" from SetRestartButton above; change both together.
  SetRestartInfo(u"Cliquez sur Redémarrer pour lancer la nouvelle version");
}

// Overwrites each text the inherited Create sets. An entry added to AU_WIZARD_TEXTS later would
// show up here in English until it gets a setter of its own.
void TAutoUpdateWizardGerman::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetWelcome(u"Klicken Sie auf Start, um die Updateprüfung zu beginnen...");
  SetStartButton(u"Start");
  SetNextButton(u"Weiter");
  SetExitButton(u"Schließen");
  SetCancelButton(u"Abbrechen");
  SetRestartButton(u"Neu starten");
  // The same caption as NextButton, so in German the text alone does not tell these two buttons
  // apart.
  SetGetUpdateButton(u"Weiter");
  SetNewVersionFound(u"Eine neuere Version wurde gefunden");
  SetNewVersion(u"Neue Version");
  SetNoNewVersionAvail(u"Keine neue Version ist verfügbar");
  SetNewVersionAvail(u"Eine neue Version ist verfügbar");
  SetCurrentVersion(u"Ihre Version");
  SetNoFilesFound(u"Auf dem Server wurden keine Dateien gefunden");
  SetNoUpdateOnServer(u"Es ist kein Update auf dem Server vorhanden...");
  // A closed sentence, unlike the wordings of the other languages, which end in their word for
  // "or".
  SetCannotConnect(u"Die Verbindung zum Server konnte nicht hergestellt werden");
  SetWhatsNew(u"Was ist neu?");
  SetLicense(u"Lizenzvereinbarung");
  SetAcceptLicense(u"Ich akzeptiere die Vereinbarung");
  SetNotAcceptLicense(u"Ich lehne die Vereinbarung ab");
  SetComponentsAvail(u"Verfügbare Anwendungskomponenten");
  SetDownloadingFiles(u"Lade Dateien");
  SetCurrentProgress(u"Dateidownload:");
  SetTotalProgress(u"Gesamter Updateverlauf:");
  SetUpdateComplete(u"Das Herunterladen von Updates ist komplett abgeschlossen!");
  // Holds a line break: the escape ends at \n, and the second line starts with "um". The other
  // languages keep this text on one line, so a control sized for them may need more height here.
  SetRestartInfo(u"Bestätigen Sie den Neustart,\r\num das Updateprogramm zu starten.");
  SetFailedDownload(u"Das Herunterladen von Updates ist fehlgeschlagen");
  SetWhatsNewPopup(u"Öffnen mit Notepad");
  SetLicensePopup(u"Öffnen mit Notepad");
}

// Leaves FailedDownload and the two popup texts to the inherited call, so those three depend on it
// running first.
void TAutoUpdateWizardDanish::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetWelcome(u"Tryk på Start-knappen for at checke for applikationsopdateringer ...");
  SetStartButton(u"Start");
  SetNextButton(u"Næste");
  SetExitButton(u"Afslut");
  SetCancelButton(u"Fortryd");
  SetRestartButton(u"Genstart");
  SetGetUpdateButton(u"Hent opdatering");
  SetNewVersionFound(u"Ny version blev fundet");
  SetNewVersion(u"Ny version");
  SetNoNewVersionAvail(u"Ingen ny version tilgængelig.");
  SetNewVersionAvail(u"Ny version tilgængelig.");
  SetCurrentVersion(u"Nuværende version");
  SetNoFilesFound(u"Ingen opdaterbare filer blev fundet");
  SetNoUpdateOnServer(u"ingen opdatering blev fundet på serveren ...");
  SetCannotConnect(u"Kunne ikke få kontakt til opdateringsserveren eller");
  SetWhatsNew(u"Hvad er nyt?");
  SetLicense(u"Licensaftale");
  SetAcceptLicense(u"Jeg accepterer");
  SetNotAcceptLicense(u"Jeg accepterer ikke");
  SetComponentsAvail(u"Tilgængelige applikationskomponenter");
  SetDownloadingFiles(u"Downloader filer");
  SetCurrentProgress(u"Nuværende filforløb");
  SetTotalProgress(u"Total filforløb");
  SetUpdateComplete(u"Opdatering fuldført ...");
  // Mentions the restart button's caption, "Genstart", in lower case within the sentence; a new
  // caption needs a new wording here too.
  SetRestartInfo(u"Tryk på genstart for at starte den opdaterede applikation.");
}

// Sets the full list, so the inherited English texts serve only as a fallback for entries added
// later.
void TAutoUpdateWizardSwedish::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetWelcome(u"Tryck på Start-knappen för att leta efter tillgängliga uppdateringar ...");
  SetStartButton(u"Starta");
  SetNextButton(u"Nästa");
  SetExitButton(u"Avsluta");
  SetCancelButton(u"Ångra");
  SetRestartButton(u"Starta om");
  SetGetUpdateButton(u"Hämta uppdatering");
  SetNewVersionFound(u"Hittat ny version");
  SetNewVersion(u"Ny version");
  SetNoNewVersionAvail(u"Ny version saknas.");
  SetNewVersionAvail(u"Ny version finns");
  SetCurrentVersion(u"Aktuell version");
  SetNoFilesFound(u"Hittade inga uppdateringsbara filer");
  SetNoUpdateOnServer(u"hittade ingen uppdatering på servern ...");
  SetCannotConnect(u"Kunde inte få kontakt med servern eller");
  SetWhatsNew(u"Nyheter");
  SetLicense(u"Licensavtal");
  SetAcceptLicense(u"Jag accepterar");
  SetNotAcceptLicense(u"Jag accepterar inte");
  SetComponentsAvail(u"Tillgängliga applikationskomponenter");
  SetDownloadingFiles(u"Hämtar filer");
  SetCurrentProgress(u"Pågående filförlopp");
  SetTotalProgress(u"Totalt filförlopp");
  SetUpdateComplete(u"Uppdateringen klar ...");
  // The escaped quotes are part of the text. They mark off "Starta om", the two-word caption given
  // to RestartButton above, from the rest of the sentence.
  SetRestartInfo(u"Tryck på \"Starta om\" för att starta den uppdaterade applikationen");
  SetFailedDownload(u"Misslyckades att hämta uppdateringar");
  SetWhatsNewPopup(u"Visa i anteckningar");
  SetLicensePopup(u"Visa i Anteckningar");
}

} // namespace webupdate
