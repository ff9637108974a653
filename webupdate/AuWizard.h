// The update wizard: TAutoUpdateWizard runs an engine step by step in its modal window TAUWIZ, whose
// pages are welcome, version, what's new, agreement, file selection, download and completion. Texts come
// from a language component (AuWizardLang.h); English without one. Sources: AuWizard.cpp (component),
// AuWizardForm.cpp (window and its steps).
#pragma once

#include "platform/forms/Forms.h"
#include "webupdate/AuWizardLang.h"

class TButton;
class TLabel;
class TMemo;
class TRichEdit;
class TRadioButton;
class TListBox;
class TProgressBar;
class TImage;
class TPageControl;
class TTabSheet;
class TPopupMenu;
class TBitmap;
class TFont;

namespace webupdate {

class TAUWIZ : public TForm {
  KX_CLASS(TAUWIZ, TForm)
 public:
  void Create(TComponent* AOwner) override;

  // Pages, in their order.
  TPageControl* PageControl = nullptr;
  TTabSheet *TabWelcome = nullptr, *TabVersion = nullptr, *TabWhatsNew = nullptr, *TabEULA = nullptr,
            *TabFiles = nullptr, *TabDownload = nullptr, *TabDone = nullptr;
  TImage* BillBoard = nullptr;
  TLabel *WelcomeLabel = nullptr, *VersionLabel = nullptr, *WhatsNewLabel = nullptr, *EULALabel = nullptr,
         *FilesLabel = nullptr, *DownloadLabel = nullptr, *CurrentLabel = nullptr, *FileNameLabel = nullptr,
         *TotalLabel = nullptr, *DoneLabel = nullptr, *RestartLabel = nullptr;
  TButton *StartButton = nullptr, *ControlButton = nullptr, *NewButton = nullptr, *EULAButton = nullptr,
          *FilesButton = nullptr, *CancelButton = nullptr, *RestartButton = nullptr;
  TMemo *WhatsNewMemo = nullptr, *EULAMemo = nullptr;
  TRichEdit *WhatsNewRich = nullptr, *EULARich = nullptr;
  TRadioButton *RAccept = nullptr, *RNotAccept = nullptr;
  TListBox* FileListBox = nullptr; // drawn as a check list
  TProgressBar *FileProgress = nullptr, *TotalProgress = nullptr;
  TPopupMenu *WhatsNewPopup = nullptr, *EULAPopup = nullptr;

  TAutoUpdate* AutoUpdate = nullptr;
  bool Cancelled = false;
  bool AutoRun = false;
  bool AutoStart = false;
  // Run-time texts, from the language.
  String sNewVersionFound, sNewVersion, sCurrentVersion, sNoNewVersion, sNewVersionAvail, sGetUpdate, sExit,
      sNoFiles, sCannotConnect, sNoUpdate, sNext, sFailedDownload, sWhatsNewPopup, sLicensePopup;

  // The pause before every automatic press: 350 ms of the clock while messages run.
  void ClickDelay();
  // Widens Button to its caption + 16 when needed, keeping its right edge.
  void SetButtonWidth(TButton* Button);
  // Shows a page, first fitting its controls to the language's texts.
  void ShowPage(TTabSheet* Page);

  void StartButtonClick(TObject* Sender);
  void ControlButtonClick(TObject* Sender);
  void NewButtonClick(TObject* Sender);
  void EULAButtonClick(TObject* Sender);
  void RAcceptClick(TObject* Sender);
  void FilesButtonClick(TObject* Sender);
  void DownloadFiles();
  void RestartButtonClick(TObject* Sender);
  void CancelButtonClick(TObject* Sender);
  void AutoUpdateFileProgress(TObject* Sender, const String& FileName, Integer Pos, Integer Size);
  void AutoUpdateCancel(TObject* Sender, bool& Cancel);
  void UpdateDone();
  bool CheckFileCount();
  void WhatsNewNotepadClick(TObject* Sender);
  void EULANotepadClick(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);

  // The what's-new text: RTF to the rich edit, plain text through OnDownloadedWhatsNew into the memo.
  // True when the page is to be shown (the handler left Res at 1).
  bool LoadWhatsNew(const String& Text);
  // The agreement: RTF to the rich edit, plain text (through OnDownloadedEULA when UseEvent) into the
  // memo, then the agreement page with Next disabled until the user chooses. A handler that refuses
  // (Res other than 1) ends the wizard as declining does; false then.
  bool LoadEULA(const String& Text, bool UseEvent);
  // The agreement page when the control file names an agreement: true when it took over (the page is
  // shown, or the wizard ended because the agreement could not be fetched or its handler refused).
  bool ShowAgreement(bool UseEvent);
  // GetFileDetails and ProcessFileDetails of the engine.
  void LoadFileDetails();
  // Fills the file selection from the engine's list. ForVersionPage: "Application" for an empty
  // description and the lines ticked; otherwise ticked by Preselect. Mandatory lines stay ticked.
  void FillFileList(bool ForVersionPage);
  // The file selection page, or DownloadFiles when no line is visible.
  void ShowFilesOrDownload(bool CheckCount);
  // The check list of the file selection: lines, their ticks, and the user's toggle (a click on the box
  // or Space), refused for mandatory (disabled) lines.
  Integer FileLineCount() const { return static_cast<Integer>(FLineEntries.size()); }
  bool FileLineChecked(Integer Line) const { return FLineChecked[static_cast<size_t>(Line)]; }
  void ToggleFileLine(Integer Line);

 protected:
  // Message boxes of the steps; a test may keep them away.
  virtual void ShowText(const String& Text);
  // Opens a saved text the way the desktop does.
  virtual void OpenDocument(const String& FileName);

 private:
  bool FDone = false;
  bool FClosing = false;
  std::vector<Integer> FLineEntries; // the engine's index of each file line
  std::vector<bool> FLineChecked, FLineEnabled;
  void DrawFileLine(Integer Index, TRect Rect, bool Selected);
  Integer CaptionWidth(TControl* Control, const String& Caption);
  void FitAgreementChoices();
  void FitDownloadLabels();
  void ViewInNotepad(TMemo* Memo, const String& Name);
  void PressAutomatically(TButton* Button);
};

class TAutoUpdateWizard : public TComponent {
  KX_CLASS(TAutoUpdateWizard, TComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TAutoUpdate* AutoUpdate() const { return FAutoUpdate; }
  void SetAutoUpdate(TAutoUpdate* Value);
  TAutoUpdateWizardLanguage* Language() const { return FLanguage; }
  void SetLanguage(TAutoUpdateWizardLanguage* Value);
  AU_PROPERTY(String, Caption, {})
  AU_PROPERTY(TPosition, Position, poScreenCenter)
  AU_PROPERTY(TFormBorderStyle, BorderStyle, bsDialog)
  AU_PROPERTY(bool, AutoStart, false)
  AU_PROPERTY(bool, AutoRun, false)
  AU_PROPERTY(bool, BillBoardStretch, false)
  AU_PROPERTY(bool, BillBoardCenter, false)
  AU_PROPERTY(Integer, BillBoardTop, 27)
  AU_PROPERTY(Integer, BillBoardLeft, 9)
  AU_PROPERTY(Integer, BillBoardHeight, 201)
  AU_PROPERTY(Integer, BillBoardWidth, 116)
  TBitmap* BillBoard() const { return FBillBoard; }
  TFont* Font() const { return FFont; }

  // Runs the wizard modally; raises "No AutoUpdate component assigned" without an engine.
  void Execute(bool InitPath = true);
  void CloseWizard();
  // The running window (tests drive it); none outside Execute.
  TAUWIZ* Form() const { return FForm; }
  // Called with the window before it is shown (tests).
  std::function<void(TAUWIZ* Form)> OnFormReady;
  // Makes the window with the texts and settings applied, without showing it.
  TAUWIZ* MakeForm();
  void InitLanguage(TAUWIZ* Form);

 private:
  TAutoUpdate* FAutoUpdate = nullptr;
  TAutoUpdateWizardLanguage* FLanguage = nullptr;
  TBitmap* FBillBoard = nullptr;
  TFont* FFont = nullptr;
  TAUWIZ* FForm = nullptr;
};

} // namespace webupdate
