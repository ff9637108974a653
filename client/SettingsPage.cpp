// The settings and view pages, the buttons of the menu column and printing.
//
// One routine, Button1Click, opens the settings (the menu column shows) and, called again, applies them
// and closes them. The view page lists every bar with a tick for the visible ones; the bar list takes a
// bar from its item before the bar is freed.
#include <algorithm>

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "client/QueueGraph.h"
#include "client/Trace.h"
#include "client/WallboardForm.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Printers.h"
#include "platform/forms/StdCtrls.h"
#include "platform/system/ShellAPI.h"
#include "ui/controls/gxButton.h"
#include "ui/controls/gxCheckBox.h"
#include "ui/controls/gxCheckListBox.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxTextEdit.h"
#include "ui/pagecontrol/gxPCPageControl.h"
#include "ui/skins/gxLookAndFeels.h"

namespace dorvex {

namespace {

// Builds the settings and view pages in code, moves values between their controls and FSettings,
// and handles the menu buttons. The controls are created with built-in texts; Button1Click then
// works as a toggle on ConfigPanel's visibility, filling the controls when it opens and reading
// them back when it closes. Changes on the settings page therefore count only at closing, while a
// tick on the view page acts and is stored at once. Both ways share FSettings and the bars in
// FQueueRecList.
constexpr char16_t kCheckBoxSkin[] = u"Whiteprint";
constexpr char16_t kPageFont[] = u"MS Sans Serif";
constexpr Integer kPageFontHeight = -13;
constexpr TColor kPageColor = clWindow;
// The last code is also the default of FLanguage, so a client without a stored language still
// finds its entry. The chosen text becomes FLanguage and with it the name of the language file.
const char16_t* const kLanguageCodes[] = {u"UK", u"NL", u"DE", u"ES", u"DK", u"NO", u"FR", u"DEFAULT"};

void SetPageFont(TFont* AFont) {
  AFont->SetName(kPageFont);
  AFont->SetHeight(kPageFontHeight);
}

// AOwner frees the control and AParent shows it, so the raw pointers kept by the form need no
// delete.
template <class T> T* Place(TWinControl* AParent, TComponent* AOwner, const TRect& ABounds) {
  T* AControl = New<T>(AOwner);
  AControl->SetBoundsRect(ABounds);
  AControl->SetParent(AParent);
  return AControl;
}

TgxCheckBox* PlaceSkinnedCheckBox(TWinControl* AParent, TComponent* AOwner, const TRect& ABounds,
                                  const String& ACaption) {
  auto* ABox = New<TgxCheckBox>(AOwner);
  ABox->SetBoundsRect(ABounds);
  ABox->SetCaption(ACaption);
  ABox->LookAndFeel()->SetSkinName(kCheckBoxSkin);
  SetPageFont(ABox->Style()->Font());
  ABox->SetParent(AParent);
  return ABox;
}

bool Contains(const std::vector<String>& AList, const String& AValue) {
  return std::find(AList.begin(), AList.end(), AValue) != AList.end();
}

} // namespace

// The texts set here last until Button1Click first opens the settings and replaces most of them
// from the language file. Captions it does not touch, such as "Publiek IP" and "Trace", stay as
// they are here.
void TWallboardForm::CreateSettingsPage() {
  TWinControl* APage = SettingsSheet;
  // The page keeps its own colour: the window's goes back to the default colour on every refresh, which
  // the standard controls would paint as it is.
  SettingsSheet->SetColor(kPageColor);
  LangLabel = Place<TLabel>(APage, this, Bounds(16, 16, 300, 16));
  LangLabel->SetCaption(u"Language");
  LanguageBox = Place<TgxComboBox>(APage, this, Bounds(16, 34, 160, 21));
  // A fixed list keeps typed text out, so only the listed codes can be chosen as FLanguage.
  LanguageBox->Properties()->SetDropDownListStyle(lsFixedList);
  SetPageFont(LanguageBox->Style()->Font());
  for (const char16_t* ACode : kLanguageCodes)
    LanguageBox->Properties()->Items()->Add(ACode);

  IPAdressLabel = Place<TLabel>(APage, this, Bounds(16, 68, 300, 16));
  IPAdressLabel->SetCaption(u"IP Address of KRX Server");
  HostEdit = Place<TgxTextEdit>(APage, this, Bounds(16, 86, 240, 21));
  SetPageFont(HostEdit->Style()->Font());
  Label1 = Place<TLabel>(APage, this, Bounds(16, 116, 300, 16));
  Label1->SetCaption(u"Publiek IP");
  Host2Edit = Place<TgxTextEdit>(APage, this, Bounds(16, 134, 240, 21));
  SetPageFont(Host2Edit->Style()->Font());
  for (TLabel* ALabel : {LangLabel, IPAdressLabel, Label1})
    SetPageFont(ALabel->Font());

  MemberViewOptionBox = Place<TRadioGroup>(APage, this, Bounds(16, 168, 320, 90));
  SetPageFont(MemberViewOptionBox->Font());
  // The order is part of the stored setting: the item's index is the value of FViewMemberType.
  // Button1Click adds its translated texts in the same order, and both places must change
  // together.
  for (const char16_t* AText : {u"Show detailed member information", u"Show logged on members only",
                                u"Do not show member information"})
    MemberViewOptionBox->Items()->Add(AText);

  TotalBarCheck = PlaceSkinnedCheckBox(APage, this, Bounds(16, 270, 320, 21), u"Show total bar");
  ShowGraphicBox = Place<TCheckBox>(APage, this, Bounds(20, 294, 196, 21));
  ShowGraphicBox->SetCaption(u"Show graphics");
  SetPageFont(ShowGraphicBox->Font());
  AutoStartBox =
      PlaceSkinnedCheckBox(APage, this, Bounds(16, 318, 320, 21), u"Start client automatically with Windows");
  TraceBox = PlaceSkinnedCheckBox(APage, this, Bounds(16, 342, 320, 21), u"Trace");

  TraceLabel = Place<TLabel>(APage, this, Bounds(34, 366, 400, 16));
  SetPageFont(TraceLabel->Font());
  TraceLabel->Font()->SetColor(clNavy);
  TraceLabel->Font()->SetStyle(TFontStyles{fsUnderline});
  TraceLabel->SetCursor(crHandPoint);
  // The caption doubles as the path to open; Button1Click sets it from TraceDir() at each opening.
  TraceLabel->OnClick = [this](TObject*) {
    ShellExecute(nullptr, u"explore", TraceLabel->Caption().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  };

  // The logo opens the settings and, while they are open, applies and closes them.
  if (Image1) Image1->OnClick = [this](TObject* S) { Button1Click(S); };
}

// The group box keeps a fixed width at the left and the memo takes the rest. The list starts
// empty; Button1Click fills it with the current bars at each opening.
void TWallboardForm::CreateViewPage() {
  TWinControl* APage = ViewSheet;
  ViewSheet->SetColor(kPageColor);
  VisibleQueueBox = New<TGroupBox>(this);
  VisibleQueueBox->SetWidth(260);
  VisibleQueueBox->SetAlign(alLeft);
  VisibleQueueBox->SetCaption(u"Visible queues");
  SetPageFont(VisibleQueueBox->Font());
  VisibleQueueBox->SetParent(APage);
  QueueListBox = New<TgxCheckListBox>(this);
  QueueListBox->SetAlign(alClient);
  QueueListBox->SetParent(VisibleQueueBox);
  // Reduces the box states to booleans: a state other than cbsChecked, the grayed one included,
  // counts as not checked.
  QueueListBox->SetOnClickCheck(
      [this](TObject* S, Integer AIndex, TgxCheckBoxState APrev, TgxCheckBoxState ANew) {
        QueueListBoxClickCheck(S, AIndex, APrev == cbsChecked, ANew == cbsChecked);
      });
  Memo1 = New<TMemo>(this);
  Memo1->SetAlign(alClient);
  Memo1->SetReadOnly(true);
  Memo1->SetScrollBars(ssVertical);
  // Without word wrap and with a fixed-pitch font, columns of text stay lined up.
  Memo1->SetWordWrap(false);
  Memo1->Font()->SetName(u"Courier New");
  Memo1->Font()->SetHeight(-11);
  Memo1->SetParent(APage);
}

// Whether this opens or closes is decided by ConfigPanel's visibility alone, so code that shows or
// hides the panel by itself would skip the filling or the taking over of the choices.
void TWallboardForm::Button1Click(TObject* /*Sender*/) {
  if (aClosingStarted) return;
  if (!ConfigPanel->Visible()) {
    // Opening: no reconnection runs while the settings are open.
    ServerConnector->OnTimer = nullptr;
    LangLabel->SetCaption(LNG(u"StrLanguage", u"Language"));
    IPAdressLabel->SetCaption(LNG(u"StrIPLabel", u"IP Address of KRX Server"));
    AutoStartBox->SetCaption(LNG(u"StrAutoStart", u"Start client automatically with Windows"));
    TStrings* AChoices = MemberViewOptionBox->Items();
    AChoices->Clear();
    AChoices->Add(LNG(u"strWallShowDetailedMemberInformation", u"Show detailed member information"));
    AChoices->Add(LNG(u"strWallShowLoggedOnMembersOnly", u"Show logged on members only"));
    AChoices->Add(LNG(u"strWallDoNotShowAgentInformation", u"Do not show member information"));
    TotalBarCheck->SetCaption(LNG(u"StrShowTotalBar", u"Show total bar"));

    HostEdit->SetText(FSettings.FHost);
    Host2Edit->SetText(FSettings.FPublicHost);
    TraceBox->SetChecked(FTraceActive);
    TraceLabel->SetCaption(TraceDir());
    AutoStartBox->SetChecked(FSettings.FAutoStart);
    TotalBarCheck->SetChecked(FSettings.FTotalBarCheck);
    ShowGraphicBox->SetChecked(FSettings.FShowGraphic);
    // Selected only after the choices were rebuilt above, since clearing a radio group's items
    // loses its selection.
    MemberViewOptionBox->SetItemIndex(FViewMemberType);

    TStrings* ACodes = LanguageBox->Properties()->Items();
    ACodes->Clear();
    for (const char16_t* ACode : kLanguageCodes)
      ACodes->Add(ACode);
    LanguageBox->SetItemIndex(ACodes->IndexOf(FLanguage));

    ConfigPanel->SetWidth(160);
    ConfigPanel->SetEnabled(true);
    ConfigPanel->SetVisible(true);
    OpenConfigPanelButton->SetVisible(false);

    // Rebuilt at each opening because bars come and go. An item carries a plain pointer to its bar
    // and does not own it; a bar must be taken from its item before it is freed, or a later click
    // would use a dead pointer. Without a bar list the box simply stays empty.
    TgxCheckListBoxItems* AItems = QueueListBox->Items();
    AItems->BeginUpdate();
    AItems->Clear();
    for (Integer I = 0; FQueueRecList && I < FQueueRecList->Count(); ++I) {
      TQueueRec* ABar = FQueueRecList->Items(I);
      TgxCheckListBoxItem* AItem = AItems->Add();
      AItem->SetText(ABar->Name());
      AItem->SetChecked(ABar->Visible());
      AItem->SetItemObject(ABar);
    }
    AItems->EndUpdate();
    PageControl->SetActivePage(SettingsSheet);
  } else {
    // Closing: take over the choices.
    FTraceActive = TraceBox->Checked();
    FSettings.FAutoStart = AutoStartBox->Checked();
    // With no choice selected ItemIndex is -1, and max(-1, 0) turns that into 0, the view with
    // every agent.
    FViewMemberType = std::max<Integer>(MemberViewOptionBox->ItemIndex(), 0);
    FSettings.FTotalBarCheck = TotalBarCheck->Checked();
    FSettings.FShowGraphic = ShowGraphicBox->Checked();
    // A bar may have no graph, hence the test before its visibility is changed.
    for (Integer I = 0; FQueueRecList && I < FQueueRecList->Count(); ++I)
      if (TQueueGraph* AGraph = FQueueRecList->Items(I)->FGraphImage)
        AGraph->SetVisible(FSettings.FShowGraphic);

    const String AHost = HostEdit->Text();
    const String APublicHost = Host2Edit->Text();
    if (AHost != FSettings.FHost || APublicHost != FSettings.FPublicHost) {
      // Another server: its bars and agents are not ours; the connection timer connects anew.
      FSettings.FHost = AHost;
      FSettings.FPublicHost = APublicHost;
      WriteSettings();
      DisConnectServer();
      if (FQueueRecList) FQueueRecList->Clear();
      if (FQMemberList) FQMemberList->Clear();
      // The total bar is one of the bars in FQueueRecList and went with the others, so it is made
      // again before ShowLines.
      CreateToTalBar();
      ShowLines();
      ConnectorTimerOn();
    } else {
      ShowLines();
      if (FQueueRecList) FQueueRecList->RefreshGraphs();
    }

    FLanguage = LanguageBox->Text();
    LoadLanguage();
    // Needed even when the host changed and the settings were already written above: that call
    // came before the new language was taken over.
    WriteSettings();

    ConfigPanel->SetVisible(false);
    ConfigPanel->SetEnabled(false);
    OpenConfigPanelButton->SetVisible(true);
    PageControl->SetActivePage(MainSheet);
    // Gives back the handler removed at opening; without it the timer's ticks would do nothing.
    // This comes last, when the choices have been taken over.
    ServerConnector->OnTimer = [this](TObject* S) { ServerConnectorTimer(S); };
  }
  ScrollBox->Repaint();
}

// Only switches the page. The controls were filled when Button1Click opened the settings, so edits
// not yet applied survive a change to the view page and back.
void TWallboardForm::OptionsButtonClick(TObject* /*Sender*/) {
  PageControl->SetActivePage(SettingsSheet);
}

void TWallboardForm::ViewButtonClick(TObject* /*Sender*/) {
  PageControl->SetActivePage(ViewSheet);
}

void TWallboardForm::CloseButtonClick(TObject* /*Sender*/) {
  Close();
}

// Cancelling the dialog leaves before anything else happens, so open settings stay open and
// unapplied.
void TWallboardForm::PrintButtonClick(TObject* Sender) {
  TPrinter* APrinter = Printer();
  APrinter->SetOrientation(poLandscape);
  auto* ADialog = New<TPrintDialog>(this);
  const bool AConfirmed = ADialog->Execute();
  // The form owns the dialog and would free it in the end; freeing it here keeps dialogs from
  // piling up with each print.
  ADialog->Free();
  if (!AConfirmed) return;
  // Print draws the form as it stands, so open settings are closed first. This also applies them,
  // and with a changed host it starts a new connection before printing.
  if (ConfigPanel->Visible()) Button1Click(Sender);
  // Set again because the user can change the orientation in the dialog; the first call only gave
  // the dialog its starting value.
  APrinter->SetOrientation(poLandscape);
  APrinter->SetTitle(u"Kavrin Wallboard");
  SetPrintScale(poPrintToFit);
  Print();
}

// The new visibility is the opposite of the state before the click; the state after it is not
// used. The result is stored at once, without waiting for the settings to close.
void TWallboardForm::QueueListBoxClickCheck(TObject* /*Sender*/, Integer Index, bool WasChecked,
                                            bool /*NowChecked*/) {
  if (aClosingStarted) return;
  if (Index < 0 || Index >= QueueListBox->Count()) return;
  auto* ABar = static_cast<TQueueRec*>(QueueListBox->Items()->Items(Index)->ItemObject());
  if (!ABar) return; // its bar is gone
  FClickedBar = ABar;
  const bool AShow = !WasChecked;
  ABar->SetVisible(AShow);
  if (ABar->IsTotalBar()) {
    // The total bar's visibility is the "TotalBar" setting, not a hidden queue.
    FSettings.FTotalBarCheck = AShow;
    // Keeps the settings page in step: closing the settings reads this check box back into
    // FTotalBarCheck and would otherwise undo the click.
    TotalBarCheck->SetChecked(AShow);
  } else {
    // Hidden queues are kept by id, not by name. Hiding queue 12 adds "12" unless it is there
    // already; showing it again removes every "12".
    const String AID = IntToStr(ABar->QueueID);
    std::vector<String>& AHidden = FSettings.FHiddenList;
    if (!AShow && !Contains(AHidden, AID)) AHidden.push_back(AID);
    if (AShow) AHidden.erase(std::remove(AHidden.begin(), AHidden.end(), AID), AHidden.end());
  }
  WriteSettings();
}

} // namespace dorvex
