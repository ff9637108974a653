/*
 * Prepares the wizard's window from the component's settings and runs it modally on the assigned
 * engine. MakeForm creates the window and gives it picture, font, texts and start options; Execute
 * lends the engine's progress and cancel events to that window and puts the former handlers back
 * when the modal loop ends. FForm is set only while Execute runs, and CloseWizard relies on that.
 * The engine and the language are not owned here: Notification clears the pointer when either is
 * removed.
 */
#include "webupdate/AuWizard.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Process.h"

namespace webupdate {

void TAutoUpdateWizard::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FBillBoard = New<TBitmap>();
  FFont = New<TFont>();
  FFont->SetName(u"Verdana");
  FFont->SetSize(9);
  FFont->SetStyle(TFontStyles{fsBold});
}

void TAutoUpdateWizard::Destroy() {
  FreeAndNil(FBillBoard);
  FreeAndNil(FFont);
  Inherited::Destroy();
}

void TAutoUpdateWizard::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FAutoUpdate) FAutoUpdate = nullptr;
  if (AComponent == FLanguage) FLanguage = nullptr;
}

void TAutoUpdateWizard::SetAutoUpdate(TAutoUpdate* Value) {
  FAutoUpdate = Value;
  // Asks to be told of the component's end even if it has another owner; Notification then drops
  // the pointer.
  if (Value != nullptr) Value->FreeNotification(this);
}

void TAutoUpdateWizard::SetLanguage(TAutoUpdateWizardLanguage* Value) {
  FLanguage = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TAutoUpdateWizard::InitLanguage(TAUWIZ* F) {
  // Holds the English texts for this call only; the window keeps strings of its own.
  TOwned<TAutoUpdateWizardLanguage> english;
  TAutoUpdateWizardLanguage* L = FLanguage;
  if (L == nullptr) {
    english = MakeOwned<TAutoUpdateWizardEnglish>(nullptr);
    L = english.get();
  }
  F->WelcomeLabel->SetCaption(L->Welcome());
  F->StartButton->SetCaption(L->StartButton());
  F->ControlButton->SetCaption(L->GetUpdateButton());
  F->WhatsNewLabel->SetCaption(L->WhatsNew());
  for (TButton* b : {F->NewButton, F->EULAButton, F->FilesButton})
    b->SetCaption(L->NextButton());
  F->EULALabel->SetCaption(L->License());
  F->RAccept->SetCaption(L->AcceptLicense());
  F->RNotAccept->SetCaption(L->NotAcceptLicense());
  F->FilesLabel->SetCaption(L->ComponentsAvail());
  F->DownloadLabel->SetCaption(L->DownloadingFiles());
  F->CurrentLabel->SetCaption(L->CurrentProgress());
  F->TotalLabel->SetCaption(L->TotalProgress());
  F->CancelButton->SetCaption(L->CancelButton());
  F->DoneLabel->SetCaption(L->UpdateComplete());
  F->RestartLabel->SetCaption(L->RestartInfo());
  F->RestartButton->SetCaption(L->RestartButton());
  // TAUWIZ chooses among these texts while it runs. It also compares the caption of ControlButton
  // with sExit, so that text decides what a press does.
  F->sNewVersionFound = L->NewVersionFound();
  F->sNewVersion = L->NewVersion();
  F->sCurrentVersion = L->CurrentVersion();
  F->sNoNewVersion = L->NoNewVersionAvail();
  F->sNewVersionAvail = L->NewVersionAvail();
  F->sGetUpdate = L->GetUpdateButton();
  F->sExit = L->ExitButton();
  F->sNoFiles = L->NoFilesFound();
  F->sCannotConnect = L->CannotConnect();
  F->sNoUpdate = L->NoUpdateOnServer();
  F->sNext = L->NextButton();
  F->sFailedDownload = L->FailedDownload();
  F->sWhatsNewPopup = L->WhatsNewPopup();
  F->sLicensePopup = L->LicensePopup();
}

TAUWIZ* TAutoUpdateWizard::MakeForm() {
  if (FAutoUpdate == nullptr) throw Exception(u"No AutoUpdate component assigned");
  // The component owns the window, so one made by a direct call of MakeForm is freed with the
  // component at the latest.
  TAUWIZ* F = New<TAUWIZ>(this);
  F->AutoUpdate = FAutoUpdate;
  F->SetBorderStyle(BorderStyle());
  if (!FBillBoard->Empty()) {
    F->BillBoard->Picture()->Assign(FBillBoard);
  } else {
    F->BillBoard->Picture()->Bitmap()->LoadFromResourceName(nullptr, u"AUWIZBILLBOARD");
  }
  F->BillBoard->SetBounds(BillBoardLeft(), BillBoardTop(), BillBoardWidth(), BillBoardHeight());
  // The picture from the resources is always stretched to the rectangle, an assigned one only on
  // request.
  F->BillBoard->SetStretch(BillBoardStretch() || FBillBoard->Empty());
  F->BillBoard->SetCenter(BillBoardCenter());
  F->Font()->Assign(FFont);
  InitLanguage(F);
  // Without a border the window is the frame rectangle and a pixel around it.
  if (BorderStyle() == bsNone) {
    // TAUWIZ::Create paints that frame from (2, 1) to (473, 282); a change of its size there needs
    // one here.
    F->SetClientWidth(471 + 2);
    F->SetClientHeight(281 + 2);
  }
  F->AutoRun = AutoRun();
  F->AutoStart = AutoStart();
  F->SetCaption(Caption());
  F->SetPosition(Position());
  return F;
}

void TAutoUpdateWizard::Execute(bool InitPath) {
  if (FAutoUpdate == nullptr) throw Exception(u"No AutoUpdate component assigned");
  if (InitPath) SetCurrentDir(ExeDir());
  FForm = MakeForm();
  TAuFileProgressEvent savedProgress = FAutoUpdate->OnFileProgress();
  TAuProgressCancelEvent savedCancel = FAutoUpdate->OnProgressCancel();
  // The handlers capture this pointer by value, so they must be off the engine before the window
  // is freed; restore keeps that order.
  TAUWIZ* F = FForm;
  FAutoUpdate->SetOnFileProgress([F](TObject* S, const String& Name, Integer Pos, Integer Size) {
    F->AutoUpdateFileProgress(S, Name, Pos, Size);
  });
  FAutoUpdate->SetOnProgressCancel([F](TObject* S, bool& Cancel) { F->AutoUpdateCancel(S, Cancel); });
  // Runs on every way out, an exception included. The engine may be gone by then, hence the test.
  // FForm is cleared before Free, so that CloseWizard cannot reach a window under destruction.
  auto restore = Finally([&] {
    if (FAutoUpdate != nullptr) {
      FAutoUpdate->SetOnFileProgress(savedProgress);
      FAutoUpdate->SetOnProgressCancel(savedCancel);
    }
    TAUWIZ* form = FForm;
    FForm = nullptr;
    form->Free();
  });
  if (OnFormReady) OnFormReady(F);
  F->ShowModal();
}

void TAutoUpdateWizard::CloseWizard() {
  if (FForm != nullptr) FForm->Close();
}

} // namespace webupdate
