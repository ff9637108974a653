// The wallboard's settings and view pages on the headless display: opening and closing the settings
// with and without a change of host (against the simulator's scripted mode), the view page's queue
// ticks, the language box, the connection timer while the settings are open, printing to the PDF
// printer, and pictures of both pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "client/Agents.h"
#include "client/ClientState.h"
#include "client/MessageThread.h"
#include "client/QueueBar.h"
#include "client/QueueGraph.h"
#include "client/RichTCPClient.h"
#include "client/Settings.h"
#include "client/Trace.h"
#include "client/WallboardForm.h"
#include "common/LoginCode.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Printers.h"
#include "platform/forms/StdCtrls.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "tests/client/HandOverWait.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WaitUntil.h"
#include "tools/kavrin-queue-sim/ScriptedMode.h"
#include "ui/controls/gxButton.h"
#include "ui/controls/gxCheckBox.h"
#include "ui/controls/gxCheckListBox.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxTextEdit.h"
#include "ui/pagecontrol/gxPCPageControl.h"
#include "ui/skins/gxLookAndFeels.h"

using namespace dorvex;

namespace {

void WriteText(const String& Path, const std::string& Text) {
  std::ofstream out(StringToUTF8(Path), std::ios::binary);
  out << Text;
}

class SettingsPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WallboardUIInitialize(); }

  void SetUp() override {
    SetClock(&Clock);
    // Monday 2026-12-14 09:00:00.
    Clock.SetUnixMicros(Int64(1797238800) * 1000000);
    for (const char16_t* key : {u"\\Software\\Varnholt", u"\\Software\\Microsoft"}) {
      TRegistry* reg = New<TRegistry>();
      reg->SetRootKey(HKEY_CURRENT_USER);
      reg->DeleteKey(key);
      reg->Free();
    }
    // A fresh installation: the shared folder with its default language file.
    Shared = UTF8ToString(kxtest::MakeTempDir("settings-page-shared"));
    ForceDirectories(ExtractFilePath(KavrinIniFileName()));
    WriteText(KavrinIniFileName(), "[Folders]\r\nShared=" + StringToUTF8(Shared) + "\r\n");
    WriteText(IncludeTrailingPathDelimiter(Shared) + u"DEFAULT.lng", "StrLanguage=Language\r\n");
    // The look the program starts with, whatever tests before changed.
    RootLookAndFeel()->Reset();
    TWallboardForm::ConnectOnCreate = false;
    TWallboardForm::PauseProc = [this](Cardinal) { Pause(); };
    TWallboardForm::EndProgramProc = [] {};
    handover::ForgetWakes();
    Form = New<TWallboardForm>(Application);
    Form->FSettings.FHost = u"127.0.0.1";
    Form->FSettings.FPublicHost = u"";
  }

  void TearDown() override {
    SetDialogResponder(nullptr);
    Application->OnIdle = nullptr;
    if (Form) Form->Free();
    Application->ProcessMessages();
    TWallboardForm::PauseProc = nullptr;
    TWallboardForm::EndProgramProc = nullptr;
    TWallboardForm::ConnectOnCreate = true;
  }

  // ConnectServer's pause: the greeting reaches the window through the message thread, which hands it
  // over on its next cycle of the fake clock.
  void Pause() {
    if (!Form || !Form->FMessageThread) return;
    kxtest::WaitUntil([&] { return !Form->FMessageThread->Idle(); }, std::chrono::seconds(2));
    Clock.Advance(kMessageCycleMs);
    // A hand-over the thread began has reached the main thread's queue before the window looks again.
    handover::SettleMessages(Form);
  }

  // Queues and agents as the server's snapshot leaves them, the bars stacked.
  void LoadSnapshot() {
    for (const char16_t* m :
         {u"<QUEUELINE>1,Sales,0,0", u"<QUEUELINE>2,Support,0,0", u"<QUEUELINE>3,Billing,0,0",
          u"<U>201,Anna,,0,0,0,,1~~<U>202,Bert,,0,-7,0,,\"1,2\"~~<U>203,Carla,,0,-5,0,,3~~", u"<SHOWLINES>",
          u"<Q>,1,2,1,0,12,0,00:01:30.000", u"<Q>,2,1,0,0,5,0,00:00:45.000"})
      Form->ProcessSocketString(m);
  }

  // Connects to a scripted server that greets and takes the stored login; the connection stays open.
  void Connect(queuesim::TScriptedServer& Server) {
    Form->FSettings.FLastLoginName = u"wallboard";
    Form->FSettings.FLastUserPass = PasswordCode(u"wallboard");
    Form->FSettings.FSaveLogin = true;
    Server.Play({queuesim::Send(u"HELLO" + aVersionString), queuesim::ExpectPrefix(u"<ID>"),
                 queuesim::Expect(u"<BYE>")});
    Form->FSettings.FPort = Server.Port();
    ASSERT_TRUE(Form->ConnectServer(4));
  }

  TRegistry* Settings() {
    TRegistry* reg = New<TRegistry>();
    reg->SetRootKey(HKEY_CURRENT_USER);
    EXPECT_TRUE(reg->OpenKey(kSettingsKey, false));
    return reg;
  }

  bool SettingsOpen() { return Form->ConfigPanel->Visible(); }

  // Ticks or unticks a queue of the view page as the user does: select it, Space.
  void ToggleQueue(Integer Index) {
    Form->ViewButtonClick(nullptr);
    Form->QueueListBox->SetItemIndex(Index);
    Form->QueueListBox->InnerCheckListBox()->SetFocus();
    KxHeadlessKey(VK_SPACE);
    Application->ProcessMessages();
  }

  Integer ItemOf(const String& Name) { return Form->QueueListBox->Items()->IndexOf(Name); }

  // Answers the next modal dialog with a click on its button of that name.
  void ClickWhenShown(const String& Button) {
    Application->OnIdle = [Button](TObject*, bool& Done) {
      Done = false;
      TCustomForm* dialog = Screen->ActiveCustomForm();
      if (!dialog || !dialog->Showing() || !dialog->FormState().Contains(fsModal)) return;
      auto* c = dynamic_cast<TControl*>(dialog->FindComponent(Button));
      if (!c) return;
      Application->OnIdle = nullptr;
      const TPoint p = c->ClientToScreen(TPoint(c->Width() / 2, c->Height() / 2));
      KxHeadlessClick(p.X, p.Y);
    };
  }

  TFakeClock Clock;
  String Shared;
  TWallboardForm* Form = nullptr;
};

// Closing the settings keeps the connection, the bars and the agents when both hosts stay; a changed
// host drops them, leaves the total bar and switches the connection timer on for the new host.
TEST_F(SettingsPageTest, ClosingKeepsOrDropsTheConnectionByTheHosts) {
  struct Case {
    const char* What;
    const char16_t* Host;
    const char16_t* PublicHost;
    bool Dropped;
  } const kCases[] = {
      {"hosts unchanged", u"127.0.0.1", u"", false},
      {"host changed", u"10.0.0.9", u"", true},
      {"public host changed", u"127.0.0.1", u"203.0.113.7", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.What);
    TearDown();
    SetUp();
    queuesim::TSimConfig config;
    config.Port = 0;
    queuesim::TScriptedServer server(config);
    server.Start();
    Connect(server);
    LoadSnapshot();
    TRichTCPClient* client = Form->FTCPClient;
    ASSERT_EQ(Form->FQueueRecList->Count(), 4);
    ASSERT_EQ(FQMemberList->Count(), 3);

    Form->Button1Click(nullptr);
    ASSERT_TRUE(SettingsOpen());
    Form->HostEdit->SetText(c.Host);
    Form->Host2Edit->SetText(c.PublicHost);
    Form->Button1Click(nullptr);

    EXPECT_FALSE(SettingsOpen());
    EXPECT_TRUE(Form->OpenConfigPanelButton->Visible());
    EXPECT_EQ(Form->PageControl->ActivePage(), Form->MainSheet);
    EXPECT_TRUE(static_cast<bool>(Form->ServerConnector->OnTimer));
    EXPECT_EQ(Form->FSettings.FHost, c.Host);
    EXPECT_EQ(Form->FSettings.FPublicHost, c.PublicHost);
    TRegistry* reg = Settings();
    EXPECT_EQ(reg->ReadString(u"KRXServer"), c.Host);
    EXPECT_EQ(reg->ReadString(u"KRXPublicServer"), c.PublicHost);
    reg->Free();
    if (c.Dropped) {
      EXPECT_EQ(Form->FTCPClient, nullptr);
      EXPECT_FALSE(Form->FConnectionConfirmed);
      EXPECT_EQ(FQMemberList->Count(), 0);
      ASSERT_EQ(Form->FQueueRecList->Count(), 1);
      EXPECT_TRUE(Form->FQueueRecList->Items(0)->IsTotalBar());
      EXPECT_TRUE(Form->ServerConnector->Enabled());
    } else {
      EXPECT_EQ(Form->FTCPClient, client);
      EXPECT_TRUE(Form->FConnectionConfirmed);
      EXPECT_EQ(Form->FQueueRecList->Count(), 4);
      EXPECT_EQ(FQMemberList->Count(), 3);
      EXPECT_TRUE(Form->FQueueRecList->GetQueueWithID(1)->Visible());
    }
    Form->DisConnectServer();
  }
}

// The choices of the page are taken over at closing and written; the total bar follows its box.
TEST_F(SettingsPageTest, ClosingTakesOverTheChoices) {
  LoadSnapshot();
  Form->Button1Click(nullptr);
  EXPECT_FALSE(Form->TotalBarCheck->Checked());
  EXPECT_TRUE(Form->ShowGraphicBox->Checked());
  EXPECT_EQ(Form->MemberViewOptionBox->ItemIndex(), 1);
  Form->TotalBarCheck->SetChecked(true);
  Form->ShowGraphicBox->SetChecked(false);
  Form->AutoStartBox->SetChecked(false);
  Form->TraceBox->SetChecked(true);
  Form->MemberViewOptionBox->SetItemIndex(2);
  Form->Button1Click(nullptr);

  EXPECT_TRUE(Form->FSettings.FTotalBarCheck);
  EXPECT_FALSE(Form->FSettings.FShowGraphic);
  EXPECT_FALSE(Form->FSettings.FAutoStart);
  EXPECT_TRUE(FTraceActive);
  EXPECT_EQ(FViewMemberType, 2);
  EXPECT_TRUE(Form->FQueueRecList->GetQueueWithID(TotalBarID)->Visible());
  for (Integer i = 0; i < Form->FQueueRecList->Count(); ++i) {
    if (TQueueGraph* graph = Form->FQueueRecList->Items(i)->FGraphImage) {
      EXPECT_FALSE(graph->Visible());
    }
  }
  TRegistry* reg = Settings();
  EXPECT_TRUE(reg->ReadBool(u"TotalBar"));
  EXPECT_FALSE(reg->ReadBool(u"ShowGraphic"));
  EXPECT_EQ(reg->ReadInteger(u"MemberView"), 2);
  reg->Free();
  FTraceActive = false;
}

// A fresh installation shows "DEFAULT" in the language box; the total bar's box takes its text from
// "StrShowTotalBar", the key the language files have.
TEST_F(SettingsPageTest, LanguageBoxAndTexts) {
  Form->Button1Click(nullptr);
  EXPECT_EQ(Form->LanguageBox->Properties()->Items()->Count(), 8);
  EXPECT_EQ(Form->LanguageBox->ItemIndex(), 7);
  EXPECT_EQ(Form->LanguageBox->Text(), u"DEFAULT");
  EXPECT_EQ(Form->TotalBarCheck->Caption(), u"Show total bar");
  Form->Button1Click(nullptr);

  WriteText(IncludeTrailingPathDelimiter(Shared) + u"NL.lng",
            "StrShowTotalBar=Totaalbalk tonen\r\nStrTotalBar=wrong key\r\nStrLanguage=Taal\r\n");
  FLanguage = u"NL";
  Form->LoadLanguage();
  Form->Button1Click(nullptr);
  EXPECT_EQ(Form->TotalBarCheck->Caption(), u"Totaalbalk tonen");
  EXPECT_EQ(Form->LangLabel->Caption(), u"Taal");
  EXPECT_EQ(Form->LanguageBox->Text(), u"NL");
  // The language chosen is loaded and stored at closing.
  Form->LanguageBox->SetItemIndex(7);
  Form->Button1Click(nullptr);
  EXPECT_EQ(FLanguage, u"DEFAULT");
  TRegistry* reg = Settings();
  EXPECT_EQ(reg->ReadString(u"Language"), u"DEFAULT");
  reg->Free();
}

// While the settings are open the connection timer does nothing; closing them (or a "<DISCONNECTED>"
// meanwhile) lets it try again.
TEST_F(SettingsPageTest, ConnectionTimerIdleWhileTheSettingsAreOpen) {
  Form->FSettings.FHost = u"127.0.0.1";
  Form->FSettings.FPort = 1; // nothing listens
  Form->Button1Click(nullptr);
  ASSERT_TRUE(Form->ServerConnector->Enabled());
  const Integer before = Form->FCounts.Connects;
  Clock.Advance(3 * 2500);
  Application->ProcessMessages();
  EXPECT_EQ(Form->FCounts.Connects, before);
  EXPECT_FALSE(static_cast<bool>(Form->ServerConnector->OnTimer));

  Form->ProcessSocketString(u"<DISCONNECTED>");
  ASSERT_TRUE(static_cast<bool>(Form->ServerConnector->OnTimer));
  Form->ServerConnector->OnTimer(Form->ServerConnector);
  EXPECT_EQ(Form->FCounts.Connects, before + 1);

  // Closed again, the next tick tries.
  Form->ServerConnector->OnTimer = nullptr;
  Form->Button1Click(nullptr);
  Clock.Advance(2500);
  Application->ProcessMessages();
  EXPECT_EQ(Form->FCounts.Connects, before + 2);
}

// The view page lists every bar, ticked when shown; unticking hides the bar at once and stores its id
// under "Hidden", ticking shows it again and takes the id out.
TEST_F(SettingsPageTest, QueueTicksHideAndShowBars) {
  Form->FSettings.FHiddenList = {u"3"};
  LoadSnapshot();
  Form->Button1Click(nullptr);
  ASSERT_EQ(Form->QueueListBox->Count(), 4);
  const Integer sales = ItemOf(u"Sales"), billing = ItemOf(u"Billing");
  ASSERT_GE(sales, 0);
  ASSERT_GE(billing, 0);
  EXPECT_TRUE(Form->QueueListBox->Items()->Items(sales)->Checked());
  EXPECT_FALSE(Form->QueueListBox->Items()->Items(billing)->Checked());
  TQueueRec* salesBar = Form->FQueueRecList->GetQueueWithID(1);
  TQueueRec* billingBar = Form->FQueueRecList->GetQueueWithID(3);

  ToggleQueue(sales);
  EXPECT_FALSE(salesBar->Visible());
  EXPECT_EQ(Form->FClickedBar, salesBar);
  EXPECT_EQ(Form->FSettings.FHiddenList, (std::vector<String>{u"3", u"1"}));
  TRegistry* reg = Settings();
  EXPECT_EQ(reg->ReadString(u"Hidden"), u"3,1");
  reg->Free();

  ToggleQueue(billing);
  EXPECT_TRUE(billingBar->Visible());
  EXPECT_EQ(Form->FSettings.FHiddenList, (std::vector<String>{u"1"}));
  reg = Settings();
  EXPECT_EQ(reg->ReadString(u"Hidden"), u"1");
  reg->Free();

  // Closing the settings keeps what the list chose.
  Form->Button1Click(nullptr);
  EXPECT_FALSE(salesBar->Visible());
  EXPECT_TRUE(billingBar->Visible());
}

// Bars that go while the list shows them (a disconnection) leave their items without a bar: a tick then
// touches nothing, and the hidden queues stay as they were.
TEST_F(SettingsPageTest, ItemsLetGoOfBarsThatAreFreed) {
  LoadSnapshot();
  Form->Button1Click(nullptr);
  const Integer sales = ItemOf(u"Sales");
  Form->ProcessSocketString(u"<DISCONNECTED>");
  for (Integer i = 0; i < Form->QueueListBox->Count(); ++i) {
    TObject* bar = Form->QueueListBox->Items()->Items(i)->ItemObject();
    EXPECT_TRUE(bar == nullptr || bar == Form->FQueueRecList->GetQueueWithID(TotalBarID));
  }
  ToggleQueue(sales);
  EXPECT_EQ(Form->FClickedBar, nullptr);
  EXPECT_TRUE(Form->FSettings.FHiddenList.empty());
  Form->Hide1Click(nullptr); // nothing clicked: nothing hidden
  EXPECT_TRUE(Form->FSettings.FHiddenList.empty());
}

// Printing, confirmed in the print dialog, closes the settings and prints the window on one landscape
// page of the PDF printer; a cancelled dialog prints nothing and leaves the settings open.
TEST_F(SettingsPageTest, PrintsOneLandscapePage) {
  LoadSnapshot();
  const String pdf = UTF8ToString(kxtest::MakeTempDir("settings-page-print")) + u"/wallboard.pdf";
  Printer()->SetFileName(pdf);
  Printer()->SetOrientation(poPortrait);
  Form->Button1Click(nullptr);

  ClickWhenShown(u"Cancel");
  Form->PrintButtonClick(nullptr);
  EXPECT_TRUE(SettingsOpen());
  EXPECT_FALSE(FileExists(pdf));

  ClickWhenShown(u"OK");
  Form->PrintButtonClick(nullptr);
  EXPECT_FALSE(SettingsOpen());
  ASSERT_TRUE(FileExists(pdf));
  const std::string info = kxtest::PdfInfo(StringToUTF8(pdf));
  EXPECT_EQ(kxtest::PdfField(info, "Pages"), "1") << info;
  EXPECT_EQ(kxtest::PdfField(info, "Page size"), "841.89 x 595.276 pts (A4)") << info;
  EXPECT_EQ(kxtest::PdfField(info, "Title"), "Kavrin Wallboard") << info;
  Printer()->SetFileName(u"");
}

// Pictures of the two pages: the settings of a configured client, the view page with three queues (one
// hidden) and the messages that came in while it was open.
TEST_F(SettingsPageTest, PagesGolden) {
  Form->SetBounds(0, 0, 900, 520);
  Form->FSettings.FHost = u"queue.example.org";
  Form->FSettings.FPublicHost = u"203.0.113.7";
  Form->FSettings.FTotalBarCheck = true;
  Form->FSettings.FHiddenList = {u"3"};
  FViewMemberType = 0;
  const String traceDir = TraceDir();
  SetTraceDir(u"C:\\Users\\wallboard\\AppData\\Local\\Dorvex Tracing\\");
  LoadSnapshot();
  Form->Button1Click(nullptr);
  SetTraceDir(traceDir);
  Application->ProcessMessages();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "settings_page.png"));

  Form->ViewButtonClick(nullptr);
  for (const char16_t* m :
       {u"<Q>,1,3,1,0,0,0,", u"<U>201,Anna,,0,-6,0,,1~~", u"<TIME>12-14-2026 09:00:00.000"})
    Form->ProcessSocketString(m);
  Application->ProcessMessages();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "view_page.png"));
}

} // namespace
