// The update wizard on the headless display: its pages in every language (golden images), the
// cannot-connect version page, the agreement choices, and AutoStart with AutoRun on the fake clock.
#include "webupdate/AuWizard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Owned.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/WaitUntil.h"
#include "tests/webupdate/UpdateFixture.h"

using namespace webupdate;

namespace {

// Three files whose local copies differ in size: one mandatory, one not preselected, one hidden; they
// come from src/ and go to the application's folder app/.
const char* kControl =
    "[update]\nsignature=AutoUpdate\nunconditional=1\n[files]\ncount=3\n"
    "[file1]\nurl={SRC}/wallboard.exe\ntargetdir={APP}\ndescr=Wallboard client\nmandatory=1\n"
    "localversion={OLD}\nnewsize=5\n"
    "[file2]\nurl={SRC}/help.chm\ntargetdir={APP}\ndescr=Help pages\npreselect=0\nlocalversion={OLD}\n"
    "newsize=5\n"
    "[file3]\nurl={SRC}/lang.dat\ntargetdir={APP}\ndescr=Language files\nhidden=1\nlocalversion={OLD}\n"
    "newsize=5\n";

// The engine with the application's folder in the test's folder.
class TWizardUpdate : public wutest::TRecordingUpdate {
  KX_CLASS(TWizardUpdate, wutest::TRecordingUpdate)
 public:
  String AppDir;
  String ConvertPrefix(const String& Prefix) override {
    return Prefix == u"APP" ? AppDir : Inherited::ConvertPrefix(Prefix);
  }
};

class WizardTest : public wutest::UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    UseEngine<TWizardUpdate>()->AppDir = Path("app");
    Au->SetUpdateType(fileUpdate);
    Au->SetURL(Path("ctl.inf"));
    Wizard = New<TAutoUpdateWizard>(nullptr);
    Wizard->SetAutoUpdate(Au);
  }
  void TearDown() override {
    if (Form != nullptr) Form->Free();
    Wizard->Free();
    Application->ProcessMessages();
    UpdateTest::TearDown();
  }
  TAUWIZ* MakeForm(TAutoUpdateWizardLanguage* Language = nullptr) {
    Wizard->SetLanguage(Language);
    Wizard->SetCaption(u"Update available...");
    Form = Wizard->MakeForm();
    Form->SetPosition(poDesigned);
    Form->SetLeft(20);
    Form->SetTop(20);
    Form->Show();
    Application->ProcessMessages();
    return Form;
  }
  bool Closed() const { return !Form->Visible(); }
  // With Texts the control file names a plain what's-new text and an RTF agreement.
  void WriteControl(bool Texts = false) {
    Write("old.dat", "old");
    MakeDir("app");
    for (const char* name : {"wallboard.exe", "help.chm", "lang.dat"})
      Write(std::string("src/") + name, "new!!");
    Write("src/news.txt", "8.2.0.0\n- Queue bars with colours per skill\n- Faster login\n");
    Write("src/terms.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs16 {\\b Licence}\\par "
                           "You may use this program on the wallboards of your own call centre.\\par}");
    std::string text = kControl;
    if (Texts) text += "[whatsnew]\nfile={SRC}/news.txt\n[eula]\nfile={SRC}/terms.rtf\n";
    for (auto [key, value] : {std::pair<std::string, std::string>{"{OLD}", StringToUTF8(Path("old.dat"))},
                              {"{SRC}", Dir + "/src"}})
      for (size_t at; (at = text.find(key)) != std::string::npos;)
        text.replace(at, key.size(), value);
    Write("ctl.inf", text);
  }

  TAutoUpdateWizard* Wizard = nullptr;
  TAUWIZ* Form = nullptr;
};

// Seven pages side by side, one picture per language; the what's-new and agreement texts come as Get
// update and Next fetch them.
TEST_F(WizardTest, PagesOfEachLanguageMatchTheirGoldenImages) {
  WriteControl(true);
  struct Case {
    TClass Cls;
    const char* Golden;
  };
  const Case kCases[] = {
      {TAutoUpdateWizardEnglish::StaticClass(), "wizard_english.png"},
      {TAutoUpdateWizardDutch::StaticClass(), "wizard_dutch.png"},
      {TAutoUpdateWizardFrench::StaticClass(), "wizard_french.png"},
      {TAutoUpdateWizardGerman::StaticClass(), "wizard_german.png"},
      {TAutoUpdateWizardDanish::StaticClass(), "wizard_danish.png"},
      {TAutoUpdateWizardSwedish::StaticClass(), "wizard_swedish.png"},
  };
  for (const Case& c : kCases) {
    TOwned<TAutoUpdateWizardLanguage> lang(NewOf<TAutoUpdateWizardLanguage>(c.Cls, nullptr));
    TAUWIZ* f = MakeForm(lang.get());
    ASSERT_EQ(Au->GetControlFile(), 0);
    Au->GetFileDetails();
    f->VersionLabel->SetCaption(f->sNewVersionFound + u" :\r" + f->sCurrentVersion + u" : 8.1.2.3\r" +
                                f->sNewVersion + u" : 8.2.0.0\r\r" + u"Queue bars with colours per skill.");
    f->ControlButton->SetCaption(f->sGetUpdate);
    f->SetButtonWidth(f->ControlButton);
    f->ControlButton->SetEnabled(true);
    f->ControlButton->Click();
    ASSERT_EQ(f->PageControl->ActivePage(), f->TabWhatsNew);
    f->ControlButton->SetEnabled(true);
    f->NewButton->Click();
    ASSERT_EQ(f->PageControl->ActivePage(), f->TabEULA);
    f->NewButton->SetEnabled(true);
    f->RAccept->SetChecked(true);
    f->RAcceptClick(nullptr);
    f->FillFileList(false);
    f->FileNameLabel->SetCaption(u"wallboard.exe");
    f->FileProgress->SetMax(200);
    f->FileProgress->SetPosition(100);
    f->TotalProgress->SetMax(400);
    f->TotalProgress->SetPosition(200);
    std::vector<TTabSheet*> pages = {f->TabWelcome, f->TabVersion,  f->TabWhatsNew, f->TabEULA,
                                     f->TabFiles,   f->TabDownload, f->TabDone};
    kxtest::RgbaImage sheet;
    for (size_t i = 0; i < pages.size(); ++i) {
      f->ShowPage(pages[i]);
      Application->ProcessMessages();
      kxtest::RgbaImage page = kxtest::WindowImage(f->Handle());
      if (i == 0) sheet = kxtest::RgbaImage(page.Width * static_cast<int>(pages.size()), page.Height);
      for (int y = 0; y < page.Height; ++y)
        for (int x = 0; x < page.Width; ++x) {
          const std::uint8_t* p = page.At(x, y);
          sheet.Set(static_cast<int>(i) * page.Width + x, y, p[0], p[1], p[2], p[3]);
        }
    }
    EXPECT_TRUE(kxtest::MatchesGolden(sheet, c.Golden)) << c.Golden;
    Form->Free();
    Form = nullptr;
  }
}

TEST_F(WizardTest, MissingControlFileShowsCannotConnectWithExit) {
  TAUWIZ* f = MakeForm();
  f->StartButton->Click();
  Application->ProcessMessages();
  EXPECT_EQ(f->PageControl->ActivePage(), f->TabVersion);
  EXPECT_EQ(StringToUTF8(f->VersionLabel->Caption()),
            "Could not connect to update server or\rNo update found on server ...");
  EXPECT_EQ(StringToUTF8(f->ControlButton->Caption()), "Exit");
  EXPECT_TRUE(f->ControlButton->Enabled());
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(f->Handle()), "wizard_cannot_connect.png"));
  f->ControlButton->Click();
  Application->ProcessMessages();
  EXPECT_TRUE(Closed());
}

// Declining, in the dialog or by the handler, ends the wizard without a file page; accepting goes on
// with the lines ticked by Preselect, mandatory ones staying ticked and hidden ones left out.
TEST_F(WizardTest, AgreementChoicesAndTheHandlersRefusal) {
  WriteControl();
  struct Case {
    const char* Name;
    Integer HandlerRes;
    bool Accept;
    bool FilesShown;
  };
  const Case kCases[] = {
      {"accepted", 1, true, true},
      {"declined", 1, false, false},
      {"refused by the handler", 0, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    Au->SetOnDownloadedEULA([&](TObject*, TStrings*, Integer& Res) { Res = c.HandlerRes; });
    TAUWIZ* f = MakeForm();
    f->AutoRun = true; // stops at the agreement all the same
    ASSERT_EQ(Au->GetControlFile(), 0);
    Au->GetFileDetails();
    bool shown = f->LoadEULA(u"Terms", true);
    Application->ProcessMessages();
    EXPECT_EQ(shown, c.HandlerRes == 1);
    if (shown) {
      EXPECT_EQ(f->PageControl->ActivePage(), f->TabEULA);
      EXPECT_FALSE(f->EULAButton->Enabled()); // until the user chooses
      (c.Accept ? f->RAccept : f->RNotAccept)->SetChecked(true);
      f->RAcceptClick(nullptr);
      EXPECT_EQ(StringToUTF8(f->EULAButton->Caption()), c.Accept ? "Next" : "Exit");
      ASSERT_TRUE(f->EULAButton->Enabled());
      f->AutoRun = false;
      f->EULAButton->Click();
      Application->ProcessMessages();
    }
    EXPECT_EQ(f->PageControl->ActivePage() == f->TabFiles, c.FilesShown);
    EXPECT_EQ(Closed(), !c.FilesShown);
    if (c.FilesShown) {
      ASSERT_EQ(f->FileLineCount(), 2);
      EXPECT_TRUE(f->FileLineChecked(0));
      EXPECT_FALSE(f->FileLineChecked(1));
      f->ToggleFileLine(0); // mandatory
      f->ToggleFileLine(1);
      EXPECT_TRUE(f->FileLineChecked(0));
      EXPECT_TRUE(f->FileLineChecked(1));
    }
    Form->Free();
    Form = nullptr;
  }
}

// Get update shows the fetched what's new (plain, in the memo), Next the fetched agreement (RTF, in the rich
// edit); AutoRun presses Next after what's new and stops at the agreement until the user chooses.
TEST_F(WizardTest, GetUpdateShowsTheFetchedWhatsNewThenTheAgreement) {
  WriteControl(true);
  TFakeClock clock;
  SetClock(&clock);
  TAUWIZ* f = MakeForm();
  f->AutoRun = true;
  std::atomic<bool> done{false};
  std::thread driver([&] {
    kxtest::AdvanceUntil(
        clock, [&] { return done.load(); }, 10, 5000);
  });
  f->AutoRun = false;
  f->StartButton->Click();
  f->AutoRun = true;
  f->ControlButton->Click(); // what's new, then Next by itself
  done = true;
  driver.join();
  EXPECT_EQ(StringToUTF8(f->WhatsNewMemo->Lines()->Strings(2)), "- Faster login");
  EXPECT_TRUE(f->WhatsNewMemo->Visible());
  EXPECT_FALSE(f->WhatsNewRich->Visible());
  ASSERT_EQ(f->PageControl->ActivePage(), f->TabEULA);
  EXPECT_TRUE(f->EULARich->Visible());
  EXPECT_FALSE(f->EULAMemo->Visible());
  EXPECT_EQ(StringToUTF8(f->EULARich->Text()).substr(0, 7), "Licence");
  EXPECT_FALSE(f->EULAButton->Enabled());
  f->AutoRun = false;
  f->RAccept->SetChecked(true);
  f->RAcceptClick(nullptr);
  f->EULAButton->Click();
  EXPECT_EQ(f->PageControl->ActivePage(), f->TabFiles);
  EXPECT_EQ(f->FileLineCount(), 2);
  for (const std::string& name : TempFiles())
    EXPECT_TRUE(name != "news.txt" && name != "terms.rtf") << name; // fetched texts are not left behind
}

// AutoStart with AutoRun presses Start, Get update, Next and at the end Exit by themselves, 350 ms of the
// clock before each: every file, the hidden one too, lands in the application's folder.
TEST_F(WizardTest, AutoStartWithAutoRunPausesBeforeEachStep) {
  WriteControl();
  TFakeClock clock;
  SetClock(&clock);
  TAUWIZ* f = MakeForm();
  f->AutoRun = true;
  f->AutoStart = true;
  std::atomic<bool> done{false};
  std::thread driver([&] {
    kxtest::AdvanceUntil(
        clock, [&] { return done.load(); }, 10, 5000);
  });
  DWORD start = GetTickCount();
  f->FormActivate(nullptr);
  Application->ProcessMessages(); // the posted start runs the whole wizard
  DWORD elapsed = GetTickCount() - start;
  done = true;
  driver.join();
  EXPECT_EQ(f->PageControl->ActivePage(), f->TabDone);
  EXPECT_EQ(StringToUTF8(f->RestartButton->Caption()), "Exit"); // nothing to restart
  EXPECT_TRUE(Closed());
  EXPECT_EQ(elapsed, 4u * 350u); // Start, Get update, Next, Exit
  for (const char* name : {"wallboard.exe", "help.chm", "lang.dat"})
    EXPECT_EQ(kxtest::ReadFileBytes(Dir + "/app/" + name), "new!!") << name;
}

// A what's-new handler that leaves Res other than 1 skips the page; View in Notepad saves the memo's text
// in the temporary folder before handing it to the desktop's opener.
TEST_F(WizardTest, WhatsNewHandlerSkipsThePageAndNotepadSavesTheText) {
  for (Integer res : {1, 0, 2}) {
    Au->SetOnDownloadedWhatsNew([&](TObject*, TStrings* Text, Integer& Res) {
      Text->Add(u"- added by the handler");
      Res = res;
    });
    TAUWIZ* f = MakeForm();
    EXPECT_EQ(f->LoadWhatsNew(u"8.2.0.0\r\n- Faster login"), res == 1) << res;
    EXPECT_EQ(f->PageControl->ActivePage() == f->TabWhatsNew, res == 1) << res;
    if (res == 1) {
      f->WhatsNewPopup->Items()->Items(0)->Click();
      EXPECT_EQ(kxtest::ReadFileBytes(Temp + "/whatsnew.txt"),
                "8.2.0.0\r\n- Faster login\r\n- added by the handler");
    }
    Form->Free();
    Form = nullptr;
  }
}

// Execute shows the window modally and runs it by itself; the engine's progress events are the wizard's
// meanwhile and the caller's again afterwards.
TEST_F(WizardTest, ExecuteRunsModallyAndRestoresTheEnginesEvents) {
  WriteControl();
  TFakeClock clock;
  SetClock(&clock);
  bool callersProgress = false;
  Au->SetOnFileProgress([&](TObject*, const String&, Integer, Integer) { callersProgress = true; });
  Wizard->SetAutoStart(true);
  Wizard->SetAutoRun(true);
  bool wizardsProgress = false;
  Wizard->OnFormReady = [&](TAUWIZ* F) {
    F->SetPosition(poDesigned);
    Au->OnFileProgress()(Au, u"x", 1, 2);
    wizardsProgress = F->FileNameLabel->Caption() == u"x";
  };
  std::atomic<bool> done{false};
  std::thread driver([&] {
    kxtest::AdvanceUntil(
        clock, [&] { return done.load(); }, 10, 5000);
  });
  Wizard->Execute(false);
  done = true;
  driver.join();
  EXPECT_TRUE(wizardsProgress);
  EXPECT_EQ(Wizard->Form(), nullptr);
  EXPECT_EQ(kxtest::ReadFileBytes(Dir + "/app/wallboard.exe"), "new!!");
  Au->OnFileProgress()(Au, u"x", 1, 2);
  EXPECT_TRUE(callersProgress);
}

TEST_F(WizardTest, ExecuteWithoutEngineRaises) {
  Wizard->SetAutoUpdate(nullptr);
  EXPECT_THROW(Wizard->Execute(false), Exception);
}

} // namespace
