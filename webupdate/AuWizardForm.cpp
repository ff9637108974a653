/*
 * Builds the wizard's window and steers its pages. The path runs from StartButtonClick, which
 * connects, fetches the control file and compares versions, through ControlButtonClick, the
 * what's-new and agreement pages if there are such texts, and the file selection to DownloadFiles
 * and the completion page. With AutoRun the steps press the next page's button themselves, except
 * on the agreement page. UpdateDone is the common end: it sets FDone, which waits and later steps
 * test, stops the connection and closes the window.
 */
#include <algorithm>
#include <memory>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/system/ShellAPI.h"
#include "platform/window/WinUser.h"
#include "webupdate/AuDialogs.h"
#include "webupdate/AuWizard.h"

namespace webupdate {

namespace {

// Owner governs the control's lifetime, Parent the area from which its coordinates count. T_ is
// the top, as T already names the type.
template <class T>
T* Place(TComponent* Owner, TWinControl* Parent, Integer L, Integer T_, Integer W, Integer H) {
  T* c = New<T>(Owner);
  c->SetParent(Parent);
  c->SetBounds(L, T_, W, H);
  return c;
}

// Posted on activation with AutoStart: the automatic run starts inside the modal loop, so that the
// window can close when the run ends.
constexpr UINT kAuAutoStart = WM_APP + 0x31;

} // namespace

// Lays out all seven pages at fixed coordinates; ShowPage and SetButtonWidth later adjust what a
// language's texts outgrow.
void TAUWIZ::Create(TComponent* AOwner) {
  CreateNew(AOwner);
  SetBorderStyle(bsDialog);
  SetClientWidth(474);
  SetClientHeight(284);
  SetColor(clBtnFace);
  Font()->SetName(u"Verdana");
  Font()->SetSize(9);
  Font()->SetStyle(TFontStyles{fsBold});
  OnPaint = [this](TObject*) {
    Canvas()->Pen()->SetWidth(0);
    Canvas()->Pen()->SetColor(clBtnShadow);
    Canvas()->Brush()->SetColor(clBtnFace);
    Canvas()->Rectangle(2, 1, 2 + 471, 1 + 281);
  };
  OnActivate = [this](TObject* S) { FormActivate(S); };
  // The former window procedure is kept and gets each message but kAuAutoStart; without it the
  // window would lose its ordinary handling.
  TWndMethod inherited = WindowProc();
  SetWindowProc([this, inherited](TMessage& Message) {
    if (Message.Msg == kAuAutoStart)
      PressAutomatically(StartButton);
    else
      inherited(Message);
  });
  OnCloseQuery = [this](TObject* S, bool& CanClose) { FormCloseQuery(S, CanClose); };

  BillBoard = Place<TImage>(this, this, 9, 27, 116, 201);
  BillBoard->SetStretch(true);
  PageControl = Place<TPageControl>(this, this, 136, 8, 329, 265);
  // The tabs are hidden, so pages change only through ShowPage and the user cannot skip a step by
  // clicking a tab.
  auto sheet = [this] {
    auto* s = New<TTabSheet>(this);
    s->SetPageControl(PageControl);
    s->SetTabVisible(false);
    return s;
  };
  // The buttons of all pages start at the same place, so they do not jump from page to page;
  // SetButtonWidth keeps their right edge at 224 + 91 = 315.
  auto button = [this](TTabSheet* Page, void (TAUWIZ::*Handler)(TObject*)) {
    auto* b = Place<TButton>(this, Page, 224, 224, 91, 25);
    b->OnClick = [this, Handler](TObject* S) { (this->*Handler)(S); };
    return b;
  };
  // Headings wrap inside the page; only the completion heading has room for a second line.
  auto heading = [this](TTabSheet* Page, Integer Height = 15) {
    auto* l = Place<TLabel>(this, Page, 0, 8, 313, Height);
    l->SetAutoSize(false);
    l->SetWordWrap(true);
    return l;
  };
  auto popup = [this](void (TAUWIZ::*Handler)(TObject*)) {
    auto* menu = New<TPopupMenu>(this);
    auto* item = New<TMenuItem>(this);
    // Holds until StartButtonClick puts the language's text here.
    item->SetCaption(u"View in Notepad");
    item->OnClick = [this, Handler](TObject* S) { (this->*Handler)(S); };
    menu->Items()->Add(item);
    return menu;
  };
  // Memo and rich edit share one rectangle, as AuLoadTextPane expects. Only the memo gets the
  // menu, whose command saves the memo's lines.
  auto textPane = [this](TTabSheet* Page, TMemo*& Memo, TRichEdit*& Rich, TPopupMenu* Menu, Integer Height,
                         TScrollStyle Bars) {
    Memo = Place<TMemo>(this, Page, 0, 24, 313, Height);
    Memo->SetReadOnly(true);
    Memo->SetScrollBars(Bars);
    Memo->SetPopupMenu(Menu);
    Rich = Place<TRichEdit>(this, Page, 0, 24, 313, Height);
    Rich->SetReadOnly(true);
    Rich->SetVisible(false);
  };

  TabWelcome = sheet();
  WelcomeLabel = Place<TLabel>(this, TabWelcome, 0, 24, 263, 60);
  WelcomeLabel->SetAutoSize(false);
  WelcomeLabel->SetWordWrap(true);
  StartButton = button(TabWelcome, &TAUWIZ::StartButtonClick);
  StartButton->SetDefault(true);

  TabVersion = sheet();
  VersionLabel = Place<TLabel>(this, TabVersion, 0, 16, 305, 85);
  VersionLabel->SetAutoSize(false);
  VersionLabel->SetWordWrap(true);
  ControlButton = button(TabVersion, &TAUWIZ::ControlButtonClick);
  // Stays disabled until StartButtonClick has the control file or has failed to get it.
  ControlButton->SetEnabled(false);

  TabWhatsNew = sheet();
  WhatsNewLabel = heading(TabWhatsNew);
  WhatsNewPopup = popup(&TAUWIZ::WhatsNewNotepadClick);
  textPane(TabWhatsNew, WhatsNewMemo, WhatsNewRich, WhatsNewPopup, 193, ssBoth);
  NewButton = button(TabWhatsNew, &TAUWIZ::NewButtonClick);

  TabEULA = sheet();
  EULALabel = heading(TabEULA);
  EULAPopup = popup(&TAUWIZ::EULANotepadClick);
  textPane(TabEULA, EULAMemo, EULARich, EULAPopup, 190, ssVertical);
  RAccept = Place<TRadioButton>(this, TabEULA, 1, 220, 224, 17);
  RNotAccept = Place<TRadioButton>(this, TabEULA, 1, 238, 224, 17);
  // Both choices share the handler, since a click on either can change the button's caption and
  // state.
  RAccept->OnClick = [this](TObject* S) { RAcceptClick(S); };
  RNotAccept->OnClick = [this](TObject* S) { RAcceptClick(S); };
  EULAButton = button(TabEULA, &TAUWIZ::EULAButtonClick);
  EULAButton->SetEnabled(false);

  TabFiles = sheet();
  FilesLabel = heading(TabFiles);
  FileListBox = Place<TListBox>(this, TabFiles, 0, 24, 313, 193);
  FileListBox->SetStyle(lbOwnerDrawFixed);
  FileListBox->SetItemHeight(18);
  FileListBox->OnDrawItem = [this](TWinControl*, Integer Index, TRect Rect, TOwnerDrawState State) {
    DrawFileLine(Index, Rect, State.Contains(odSelected));
  };
  FileListBox->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
    // The limit of 18 covers the drawn box, which DrawFileLine puts at 3 to 16; a click further
    // right only selects the line. Below the last line ItemAtPos gives -1.
    Integer line = FileListBox->ItemAtPos(TPoint(X, Y), true);
    if (Button == mbLeft && line >= 0 && X < 18) ToggleFileLine(line);
  };
  FileListBox->OnKeyPress = [this](TObject*, Char& Key) {
    if (Key == u' ' && FileListBox->ItemIndex() >= 0) ToggleFileLine(FileListBox->ItemIndex());
  };
  FilesButton = button(TabFiles, &TAUWIZ::FilesButtonClick);

  TabDownload = sheet();
  DownloadLabel = heading(TabDownload);
  CurrentLabel = Place<TLabel>(this, TabDownload, 0, 56, 150, 14);
  FileNameLabel = Place<TLabel>(this, TabDownload, 152, 56, 161, 14);
  FileProgress = Place<TProgressBar>(this, TabDownload, 0, 80, 313, 17);
  TotalLabel = Place<TLabel>(this, TabDownload, 0, 136, 313, 14);
  TotalProgress = Place<TProgressBar>(this, TabDownload, 0, 160, 313, 17);
  CancelButton = button(TabDownload, &TAUWIZ::CancelButtonClick);

  TabDone = sheet();
  DoneLabel = heading(TabDone, 40);
  RestartLabel = Place<TLabel>(this, TabDone, 0, 96, 313, 40);
  RestartLabel->SetAutoSize(false);
  RestartLabel->SetWordWrap(true);
  RestartButton = button(TabDone, &TAUWIZ::RestartButtonClick);

  PageControl->SetActivePage(TabWelcome);
}

void TAUWIZ::ShowPage(TTabSheet* Page) {
  // Fitting comes before the page is activated, so that its controls do not move in view.
  if (Page == TabEULA) FitAgreementChoices();
  if (Page == TabDownload) FitDownloadLabels();
  PageControl->SetActivePage(Page);
  // Paints at once, because the caller may go on with engine work before the message loop gets to
  // it.
  Update();
}

// Measures on the form's canvas and leaves the control's font there, so whoever measures or draws
// text on it next has to set the font first.
Integer TAUWIZ::CaptionWidth(TControl* Control, const String& Caption) {
  Canvas()->Font()->Assign(Control->Font());
  return Canvas()->TextWidth(Caption);
}

void TAUWIZ::FitAgreementChoices() {
  // The choices beside the button while their texts fit there (with the circle before them); longer
  // texts take their own rows across the page above the button, and the text box gives them room.
  Integer wanted =
      std::max(CaptionWidth(RAccept, RAccept->Caption()), CaptionWidth(RNotAccept, RNotAccept->Caption())) +
      24;
  // With the button at its first place (224, 224) the choices fit beside it while the wider
  // caption takes at most 195 pixels: 1 + 195 + 24 = 220. Otherwise they move up to 224 - 4 - 36 =
  // 184 and the text box shrinks to 184 - 4 - 24 = 156.
  bool beside = RAccept->Left() + wanted <= EULAButton->Left() - 4;
  Integer top = beside ? 220 : EULAButton->Top() - 4 - 2 * 18;
  RAccept->SetBounds(1, top, beside ? 224 : 313, 17);
  RNotAccept->SetBounds(1, top + 18, beside ? 224 : 313, 17);
  Integer height = beside ? 190 : top - 4 - 24;
  EULAMemo->SetHeight(height);
  EULARich->SetHeight(height);
}

void TAUWIZ::FitDownloadLabels() {
  // The file name follows the progress caption, however long that is in the language.
  Integer width = CaptionWidth(CurrentLabel, CurrentLabel->Caption());
  // A caption of 200 pixels puts the file name at 208 and leaves it 313 - 208 = 105; one of up to
  // 144 keeps it at 152. The name gets at least 40 pixels.
  Integer left = std::max(152, width + 8);
  CurrentLabel->SetWidth(left - 2);
  FileNameLabel->SetBounds(left, 56, std::max(313 - left, 40), FileNameLabel->Height());
}

void TAUWIZ::ClickDelay() {
  DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick count wraps round. Messages run during the
  // wait, so the user can close the window, and FDone then ends it early.
  while (GetTickCount() - start < 350 && !FDone) {
    Application->ProcessMessages();
    Sleep(10);
  }
}

void TAUWIZ::PressAutomatically(TButton* Button) {
  ClickDelay();
  // The user may have acted during the pause: a finished wizard is left alone, and a button whose
  // handler has already run and disabled it is not pressed a second time.
  if (!FDone && Button->Enabled()) Button->Click();
}

void TAUWIZ::SetButtonWidth(TButton* Button) {
  Canvas()->Font()->Assign(Button->Font());
  Integer wanted = Canvas()->TextWidth(Button->Caption()) + 16;
  // A caption of 100 pixels needs 116, so a button at 224 with width 91 moves to 315 - 116 = 199.
  // A shorter caption later does not narrow it again.
  if (wanted > Button->Width()) {
    Integer right = Button->Left() + Button->Width();
    Button->SetBounds(right - wanted, Button->Top(), wanted, Button->Height());
  }
}

void TAUWIZ::FormActivate(TObject*) {
  if (StartButton->CanFocus()) StartButton->SetFocus();
  if (!AutoStart) return;
  // Activation comes again each time the user returns to the window, so the flag is cleared before
  // the run is posted.
  AutoStart = false; // once
  ShowPage(TabVersion);
  PostMessageW(Handle(), kAuAutoStart, 0, 0);
}

void TAUWIZ::StartButtonClick(TObject*) {
  Screen->SetCursor(crHourGlass);
  // Disabled during the engine's calls, so that a second press cannot start another connection.
  StartButton->SetEnabled(false);
  ControlButton->SetEnabled(false);
  WhatsNewPopup->Items()->Items(0)->SetCaption(sWhatsNewPopup);
  EULAPopup->Items()->Items(0)->SetCaption(sLicensePopup);
  if (AutoUpdate->StartConnection() != 0) {
    Screen->SetCursor(crDefault);
    UpdateDone();
    StartButton->SetEnabled(true);
    return;
  }
  if (AutoUpdate->UpdateType() == ftpUpdate) AutoUpdate->FTPConnect();
  AutoUpdate->SetUpdateUpdate(auuSilent);
  if (AutoUpdate->GetControlFile() != 0) {
    Screen->SetCursor(crDefault);
    ShowPage(TabVersion);
    VersionLabel->SetCaption(sCannotConnect + u"\r" + sNoUpdate);
    // This caption makes the next press of ControlButton end the wizard; until then the window
    // stays open with the message.
    ControlButton->SetCaption(sExit);
    SetButtonWidth(ControlButton);
    ControlButton->SetEnabled(true);
    if (ControlButton->CanFocus()) ControlButton->SetFocus();
    return;
  }
  ShowPage(TabVersion);
  ControlButton->SetEnabled(true);
  Integer result = AutoUpdate->DoVersionCheck();
  Screen->SetCursor(crDefault);
  String text;
  if (result == vrNewerDate) {
    text = sNewVersionFound + u" :\r";
    // A current version dated 1 January 1980 is left out of the text. Trunc drops the time of day,
    // so any hour of that day counts.
    if (Trunc(AutoUpdate->CurVersionDate()) != Trunc(EncodeDate(1980, 1, 1)))
      text += sCurrentVersion + u" : " + DateToStr(AutoUpdate->CurVersionDate());
    text += u"\r" + sNewVersion + u" : " + DateToStr(AutoUpdate->NewVersionDate());
    // The fraction of a date is its time of day: .5 adds noon to the text, 0 adds nothing.
    if (Frac(AutoUpdate->NewVersionDate()) != 0) text += u" " + TimeToStr(AutoUpdate->NewVersionDate());
    text += u"\r\r" + AutoUpdate->UpdateDescription();
  } else if (result == vrNoUpdate) {
    text = sNoNewVersion;
  } else if (result == 11) {
    text = sNewVersionFound + u" :\r" + sCurrentVersion + u" : " + AutoUpdate->CurVersionInfo() + u"\r" +
           sNewVersion + u" : " + AutoUpdate->NewVersionInfo() + u"\r\r" + AutoUpdate->UpdateDescription();
  } else {
    text = sNewVersionAvail;
  }
  VersionLabel->SetWidth(300);
  VersionLabel->SetCaption(text);
  // Any result but vrNoUpdate offers the update, even one that has no text of its own above.
  ControlButton->SetCaption(result == vrNoUpdate ? sExit : sGetUpdate);
  SetButtonWidth(ControlButton);
  if (ControlButton->CanFocus()) ControlButton->SetFocus();
  // The press happens inside this handler, so the steps that follow run nested in it, and the
  // window may be done when it returns. Code added after this line has to allow for that.
  if (AutoRun) PressAutomatically(ControlButton);
}

void TAUWIZ::ControlButtonClick(TObject*) {
  ControlButton->SetEnabled(false);
  // The caption tells the button's two meanings apart, so sExit and sGetUpdate must be different
  // texts. On Exit the engine's HandleActions is not called; a result other than 0 from it ends
  // the wizard too.
  if (ControlButton->Caption() == sExit || AutoUpdate->HandleActions() != 0) {
    UpdateDone();
    return;
  }
  if (TOwned<TMemoryStream> text = AutoUpdate->GetWhatsNewStream(); text && text->Size() > 0) {
    // If the text's handler turns the page down, the run goes on to the agreement as if there were
    // no such text.
    if (LoadWhatsNew(AuStreamText(text.get()))) {
      if (AutoRun) PressAutomatically(NewButton);
      return;
    }
  }
  if (ShowAgreement(true)) return;
  LoadFileDetails();
  FillFileList(true);
  ShowFilesOrDownload(true);
}

// Each way to the file selection calls this just before FillFileList, which reads the engine's
// list.
void TAUWIZ::LoadFileDetails() {
  AutoUpdate->GetFileDetails();
  AutoUpdate->ProcessFileDetails();
}

bool TAUWIZ::ShowAgreement(bool UseEvent) {
  if (TOwned<TMemoryStream> text = AutoUpdate->GetEULAStream(); text && text->Size() > 0) {
    // The result is not needed: whether the page is shown or a refusal has ended the wizard, the
    // caller has to stop.
    LoadEULA(AuStreamText(text.get()), UseEvent);
    return true;
  }
  // An agreement that could not be fetched cannot be agreed to: the wizard ends as declining does.
  if (!AutoUpdate->NamesText(u"eula")) return false;
  UpdateDone();
  return true;
}

bool TAUWIZ::LoadWhatsNew(const String& Text) {
  Integer res = 1;
  AuLoadTextPane(Text, WhatsNewMemo, WhatsNewRich);
  // The handler works on the memo's lines before they are shown; for RTF the memo is empty, so it
  // is not called.
  if (!AuIsRTFText(Text) && AutoUpdate->OnDownloadedWhatsNew())
    AutoUpdate->OnDownloadedWhatsNew()(AutoUpdate, WhatsNewMemo->Lines(), res);
  if (res != 1) return false;
  ShowPage(TabWhatsNew);
  NewButton->SetEnabled(true);
  if (NewButton->CanFocus()) NewButton->SetFocus();
  return true;
}

bool TAUWIZ::LoadEULA(const String& Text, bool UseEvent) {
  Integer res = 1;
  AuLoadTextPane(Text, EULAMemo, EULARich);
  // NewButtonClick passes false for UseEvent, so after a what's-new page the agreement is shown
  // without asking the handler.
  if (!AuIsRTFText(Text) && UseEvent && AutoUpdate->OnDownloadedEULA())
    AutoUpdate->OnDownloadedEULA()(AutoUpdate, EULAMemo->Lines(), res);
  // A handler that refuses the agreement ends the wizard as declining does.
  if (res != 1) {
    UpdateDone();
    return false;
  }
  // Neither choice is set in advance, so the button stays disabled until RAcceptClick finds one
  // chosen.
  RAccept->SetChecked(false);
  RNotAccept->SetChecked(false);
  EULAButton->SetCaption(sNext);
  EULAButton->SetEnabled(false);
  ShowPage(TabEULA);
  // AutoRun stops here: only the user accepts or declines.
  return true;
}

void TAUWIZ::RAcceptClick(TObject*) {
  // Declining does not disable the button but turns it into the way out, which EULAButtonClick
  // takes when RAccept is not checked.
  EULAButton->SetCaption(RAccept->Checked() ? sNext : sExit);
  EULAButton->SetEnabled(RAccept->Checked() || RNotAccept->Checked());
  SetButtonWidth(EULAButton);
}

void TAUWIZ::EULAButtonClick(TObject*) {
  if (!RAccept->Checked()) {
    UpdateDone();
    return;
  }
  LoadFileDetails();
  // Here the ticks follow Preselect and Mandatory; the way without a what's-new or agreement page
  // passes true and ticks every line.
  FillFileList(false);
  ShowFilesOrDownload(false);
}

void TAUWIZ::NewButtonClick(TObject*) {
  NewButton->SetEnabled(false);
  if (ShowAgreement(false)) return;
  LoadFileDetails();
  FillFileList(false);
  ShowFilesOrDownload(true);
}

void TAUWIZ::FillFileList(bool ForVersionPage) {
  FileListBox->Items()->Clear();
  FLineEntries.clear();
  FLineChecked.clear();
  FLineEnabled.clear();
  TFileList* files = AutoUpdate->FileList();
  for (Integer i = 0; i < files->Count(); ++i) {
    TFileDescription* f = files->Items(i);
    if (f->Hidden) continue;
    FLineEntries.push_back(i);
    FLineChecked.push_back(ForVersionPage || f->Preselect || f->Mandatory);
    FLineEnabled.push_back(!f->Mandatory);
    FileListBox->Items()->Add(ForVersionPage && f->Description.empty() ? String(u"Application")
                                                                       : f->Description);
  }
}

void TAUWIZ::ToggleFileLine(Integer Line) {
  if (Line < 0 || Line >= FileLineCount() || !FLineEnabled[static_cast<size_t>(Line)]) return;
  FLineChecked[static_cast<size_t>(Line)] = !FLineChecked[static_cast<size_t>(Line)];
  // The tick lives in FLineChecked, of which the list box knows nothing, so it has to be told to
  // redraw.
  FileListBox->Invalidate();
}

void TAUWIZ::DrawFileLine(Integer Index, TRect Rect, bool Selected) {
  if (Index < 0 || Index >= FileLineCount()) return;
  TCanvas* c = FileListBox->Canvas();
  bool enabled = FLineEnabled[static_cast<size_t>(Index)];
  c->Brush()->SetColor(Selected ? clHighlight : clWindow);
  c->FillRect(Rect);
  // The box: 13 x 13, with a tick when checked; grey for a line that cannot change.
  Integer x = Rect.Left + 3, y = Rect.Top + (Rect.Bottom - Rect.Top - 13) / 2;
  c->Brush()->SetColor(enabled ? clWindow : clBtnFace);
  c->Pen()->SetColor(clBtnShadow);
  c->Rectangle(x, y, x + 13, y + 13);
  if (FLineChecked[static_cast<size_t>(Index)]) {
    c->Pen()->SetColor(enabled ? clWindowText : clGrayText);
    // The same stroke three times, each a pixel lower, gives the tick its thickness.
    for (Integer d = 0; d < 3; ++d)
      c->Polyline({TPoint(x + 3, y + 5 + d), TPoint(x + 5, y + 7 + d), TPoint(x + 10, y + 2 + d)});
  }
  // With a clear brush the text leaves the background painted above untouched.
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetColor(!enabled ? clGrayText : Selected ? clHighlightText : clWindowText);
  c->TextOut(x + 19, Rect.Top + 1, FileListBox->Items()->Strings(Index));
}

void TAUWIZ::ShowFilesOrDownload(bool CheckCount) {
  // CheckCount tests the engine's list, the next test only the visible lines. When all files are
  // hidden, the first passes and the second starts the download without asking.
  if (CheckCount && !CheckFileCount()) return;
  if (FileListBox->Items()->Count() == 0) {
    DownloadFiles();
    return;
  }
  ShowPage(TabFiles);
  FilesButton->SetEnabled(true);
  if (FilesButton->CanFocus()) FilesButton->SetFocus();
  if (AutoRun) PressAutomatically(FilesButton);
}

void TAUWIZ::FilesButtonClick(TObject*) {
  FilesButton->SetEnabled(false);
  // All entries are selected first and the unticked lines then taken out, so hidden files, which
  // have no line, stay in the download.
  TFileList* files = AutoUpdate->FileList();
  for (Integer i = 0; i < files->Count(); ++i)
    files->Items(i)->Selected = true;
  for (Integer n = 0; n < FileLineCount(); ++n)
    if (!FileLineChecked(n)) files->Items(FLineEntries[static_cast<size_t>(n)])->Selected = false;
  // Backwards, because Delete moves the later entries down: going forwards, after deleting entry 1
  // the loop would step over the former entry 2. From here on FLineEntries no longer matches the
  // list.
  for (Integer i = files->Count() - 1; i >= 0; --i)
    if (!files->Items(i)->Selected) files->Delete(i);
  if (CheckFileCount()) DownloadFiles();
}

// Ends the wizard itself when the list is empty, so on false the caller has only to return.
bool TAUWIZ::CheckFileCount() {
  if (AutoUpdate->FileList()->Count() > 0) return true;
  ShowText(sNoFiles);
  UpdateDone();
  return false;
}

void TAUWIZ::DownloadFiles() {
  FileNameLabel->SetCaption(String());
  FileProgress->SetPosition(0);
  TotalProgress->SetPosition(0);
  ShowPage(TabDownload);
  // Under AutoRun the button cannot stop the download; closing the window still ends the wizard.
  CancelButton->SetEnabled(!AutoRun);
  if (CancelButton->Enabled() && CancelButton->CanFocus()) CancelButton->SetFocus();
  Screen->SetCursor(crHourGlass);
  if (AutoUpdate->GetFileUpdates() == -1) {
    Screen->SetCursor(crDefault);
    AutoUpdate->Cancel();
    ShowText(sFailedDownload);
  }
  AutoUpdate->UpdateActions();
  Screen->SetCursor(crDefault);
  // Closing the window during the download sets FDone without a press of Cancel, so both are
  // tested before the completion page is shown.
  if (AutoUpdate->Cancelled() || FDone) {
    UpdateDone();
    return;
  }
  AutoUpdate->StopConnection();
  if (AutoUpdate->OnSuccess()) AutoUpdate->OnSuccess()(AutoUpdate);
  bool restart = AutoUpdate->AppNeedsRestart();
  // A silent restart goes straight to RestartButton, without focus or pause and even without
  // AutoRun.
  bool silent = restart && AutoUpdate->AppSilentRestart();
  ShowPage(TabDone);
  // Without a restart the same button only closes the window, since RestartButtonClick asks the
  // engine again.
  if (!restart) {
    RestartButton->SetCaption(sExit);
    SetButtonWidth(RestartButton);
    RestartLabel->SetCaption(String());
  }
  CancelButton->SetEnabled(false);
  RestartButton->SetEnabled(true);
  if (!silent && RestartButton->CanFocus()) RestartButton->SetFocus();
  if (!AutoRun && !silent) return;
  if (!silent) ClickDelay();
  if (!FDone) RestartButton->Click();
}

void TAUWIZ::RestartButtonClick(TObject*) {
  RestartButton->SetEnabled(false);
  // The engine ends the application once it has handed the new executable over; otherwise the
  // application keeps running and only the window closes.
  if (AutoUpdate->AppNeedsRestart()) AutoUpdate->DoRestart();
  UpdateDone();
}

void TAUWIZ::CancelButtonClick(TObject*) {
  // Stops nothing by itself; the engine gets the flag when it next raises its cancel event, which
  // AutoUpdateCancel answers.
  Cancelled = true;
}

void TAUWIZ::AutoUpdateFileProgress(TObject*, const String& FileName, Integer Pos, Integer Size) {
  FileNameLabel->SetCaption(ExtractFileName(FileName));
  FileProgress->SetMax(Size);
  FileProgress->SetPosition(Pos);
  TFileList* files = AutoUpdate->FileList();
  TotalProgress->SetMax(static_cast<Integer>(files->TotalSize()));
  // Bytes of the current file on top of the finished ones: 50 here with 300 completed put the bar
  // at 350.
  TotalProgress->SetPosition(Pos + static_cast<Integer>(files->CompletedSize()));
  // Lets a press of Cancel or a close of the window through while the engine holds the thread.
  Application->ProcessMessages();
}

void TAUWIZ::AutoUpdateCancel(TObject*, bool& Cancel) {
  Cancel = Cancelled;
}

void TAUWIZ::UpdateDone() {
  if (FDone) return;
  // Set before Close, which comes back here through FormCloseQuery; that second call then returns
  // at once.
  FDone = true;
  AutoUpdate->StopConnection();
  if (!FClosing) Close();
}

void TAUWIZ::FormCloseQuery(TObject*, bool& CanClose) {
  CanClose = true;
  // Tells UpdateDone that the window is already closing, so that it does not call Close from
  // within the close.
  FClosing = true;
  UpdateDone();
}

void TAUWIZ::ViewInNotepad(TMemo* Memo, const String& Name) {
  // Name is appended as it is, so WinTempDir has to end with a path separator. A file left there
  // by an earlier view is overwritten.
  String file = AutoUpdate->WinTempDir() + Name;
  Memo->Lines()->SaveToFile(file);
  OpenDocument(file);
}

void TAUWIZ::WhatsNewNotepadClick(TObject*) {
  ViewInNotepad(WhatsNewMemo, u"whatsnew.txt");
}

void TAUWIZ::EULANotepadClick(TObject*) {
  ViewInNotepad(EULAMemo, u"eula.txt");
}

void TAUWIZ::ShowText(const String& Text) {
  ShowMessage(Text);
}

void TAUWIZ::OpenDocument(const String& FileName) {
  ShellExecute(Handle(), u"open", FileName.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace webupdate
