// The update run's what's-new and agreement dialogs and its download progress window: how texts are
// told apart and read, what each dialog's answer means, how the run uses them, and how they look.
#include "webupdate/AuDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/window/StdWindowClasses.h"
#include "tests/support/GoldenImage.h"
#include "tests/webupdate/UpdateFixture.h"
#include "webupdate/AuProgressForm.h"

using namespace webupdate;

namespace wutest {
namespace {

const char kRtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs18 {\\b Version 8.2.0.0}\\par\n"
                    "- Queue bars with {\\i colours} per skill\\par\n- Faster login\\par\n}";
const char kPlain[] = "Version 8.2.0.0\n- Queue bars with colours per skill\n- Faster login\n";
const char kTerms[] = "You may use this program on the wallboards of your own call centre.\r\n\r\n"
                      "You may not sell it, rent it out or pass it on.\r\n";

TOwned<TMemoryStream> StreamOf(const std::string& Bytes) {
  auto s = MakeOwned<TMemoryStream>();
  if (!Bytes.empty()) s->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  s->SetPosition(static_cast<Int64>(Bytes.size())); // the readers start from the beginning themselves
  return s;
}

TEST(AuText, RtfIsToldApartAndTextsAreDecoded) {
  struct Case {
    const char* Name;
    std::string Bytes;
    bool Rtf;
    const char* Text; // UTF-8
  };
  const Case kCases[] = {
      {"rich text", "{\\rtf1 x}", true, "{\\rtf1 x}"},
      {"upper case", "{\\RTF1 x}", true, "{\\RTF1 x}"},
      {"too short", "{\\rt", false, "{\\rt"},
      {"blank before", " {\\rtf1}", false, " {\\rtf1}"},
      {"empty", "", false, ""},
      {"UTF-8",
       "Gr\xc3\xbc\xc3\x9f"
       "e",
       false, "Grüße"},
      {"code page 1252",
       "Gr\xfc\xdf"
       "e",
       false, "Grüße"},
      {"UTF-8 with mark", "\xef\xbb\xbfH\xc3\xa9l\xc3\xa8ne", false, "Hélène"},
      {"UTF-16 with mark", std::string("\xff\xfeO\0K\0", 6), false, "OK"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    TOwned<TMemoryStream> s = StreamOf(c.Bytes);
    EXPECT_EQ(TAutoUpdate::IsRTF(s.get()), c.Rtf);
    EXPECT_EQ(s->Position(), 0);
    s->SetPosition(s->Size());
    EXPECT_EQ(StringToUTF8(AuStreamText(s.get())), c.Text);
    EXPECT_EQ(s->Position(), 0);
  }
}

// The dialog shown without the modal loop, for its picture.
kxtest::RgbaImage Picture(TForm* Form) {
  Form->SetPosition(poDesigned);
  Form->SetLeft(20);
  Form->SetTop(20);
  Form->Show();
  Application->ProcessMessages();
  return kxtest::WindowImage(Form->Handle());
}

class AuDialogs : public UpdateTest {
 protected:
  // An engine with a control file read from Control.
  void Control(const std::string& Text) {
    Write("ctl.inf", Text);
    Au->SetUpdateType(fileUpdate);
    Au->SetURL(Path("ctl.inf"));
    ASSERT_EQ(Au->GetControlFile(), 0);
  }
};

TEST_F(AuDialogs, WhatsNewPlainAndRtfAndTheAgreementMatchTheirGoldenImages) {
  Control("[update]\nunconditional=1\n[whatsnew]\ncaption=What's new in 8.2\n[eula]\ncaption=Licence\n");
  struct Case {
    TAuTextDialogKind Kind;
    const char* Text;
    bool Rtf;
    const char* Golden;
  };
  const Case kCases[] = {
      {tdkWhatsNew, kPlain, false, "au_whatsnew_plain.png"},
      {tdkWhatsNew, kRtf, true, "au_whatsnew_rtf.png"},
      {tdkEULA, kTerms, false, "au_eula.png"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Golden);
    TOwned<TMemoryStream> text = StreamOf(c.Text);
    TOwned<TAuTextDialog> d(NewAuTextDialog(Au, c.Kind, text.get()));
    EXPECT_EQ(d->ShowsRTF(), c.Rtf);
    EXPECT_EQ(d->Memo->Visible(), !c.Rtf);
    if (!c.Rtf) {
      EXPECT_EQ(d->Memo->Lines()->Count(), 3);
    }
    EXPECT_TRUE(kxtest::MatchesGolden(Picture(d.get()), c.Golden));
  }
}

// What's new: only OK accepts. The agreement: only OK with "I accept" chosen; it starts at "I do not
// accept", and closing the window is no consent even with "I accept" chosen.
TEST_F(AuDialogs, AnswersOfTheDialogs) {
  Control("[update]\nunconditional=1\n[eula]\naccept=Ja\nnotaccept=Nee\nokbtn=Verder\n");
  struct Case {
    const char* Name;
    TAuTextDialogKind Kind;
    bool ChooseAccept;
    TModalResult Result;
    Integer Answer;
  };
  const Case kCases[] = {
      {"what's new OK", tdkWhatsNew, false, mrOk, 0},
      {"what's new Cancel", tdkWhatsNew, false, mrCancel, -1},
      {"agreement accepted", tdkEULA, true, mrOk, 0},
      {"agreement left at not accepted", tdkEULA, false, mrOk, -1},
      {"agreement closed with accept chosen", tdkEULA, true, mrCancel, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    TOwned<TMemoryStream> text = StreamOf("Terms");
    TOwned<TAuTextDialog> d(NewAuTextDialog(Au, c.Kind, text.get()));
    if (c.Kind == tdkEULA) {
      EXPECT_EQ(StringToUTF8(d->AcceptButton->Caption() + u"/" + d->NotAcceptButton->Caption() + u"/" +
                             d->OkButton->Caption()),
                "Ja/Nee/Verder");
      EXPECT_TRUE(d->NotAcceptButton->Checked());
      if (c.ChooseAccept) d->AcceptButton->SetChecked(true);
    }
    EXPECT_EQ(d->Answer(c.Result), c.Answer);
  }
}

TEST_F(AuDialogs, ProgressFormShowsTheFileAndMatchesItsGoldenImage) {
  TOwned<TProgressForm> f = MakeOwned<TProgressForm>(nullptr);
  EXPECT_EQ(StringToUTF8(f->Caption()), "Downloading...");
  f->SetProgress(u"C:\\Kavrin\\Temp\\wallboard.exe", 300, 1000);
  EXPECT_EQ(StringToUTF8(f->FileLabel->Caption()), "wallboard.exe");
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(f.get()), "au_progress.png"));
}

TEST_F(AuDialogs, WaitingWindowMatchesItsGoldenImage) {
  TFakeClock clock; // the animation stays at its first frame
  SetClock(&clock);
  TOwned<TAuWaitForm> f = MakeOwned<TAuWaitForm>(nullptr);
  f->Setup(u"Patching", u"Applying the patch to wallboard.exe ...");
  EXPECT_TRUE(f->Animation->Active());
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(f.get()), "au_waiting.png"));
}

// ---------------------------------------------------------------------------------------------------
// The dialogs in the update run

class TDialogUpdate : public TRecordingUpdate {
  KX_CLASS(TDialogUpdate, TRecordingUpdate)
 public:
  String AppDir;
  std::vector<std::string> Shown; // "rtf" or "plain" per dialog
  TModalResult Result = mrOk;
  bool Accept = true;
  std::vector<String> ProgressSeen;
  String ConvertPrefix(const String& Prefix) override {
    return Prefix == u"APP" ? AppDir : Inherited::ConvertPrefix(Prefix);
  }
  // The waiting windows shown while a program ran: their captions and messages.
  std::vector<String> Waiting;
  // Looks at each dialog before the answer is given.
  std::function<void(TAuTextDialog*)> OnDialog;

 protected:
  Integer RunProgram(const String& Program, const std::vector<String>& Args, Cardinal TimeOut) override {
    for (Integer i = 0; i < Screen->FormCount(); ++i)
      if (auto* w = dynamic_cast<TAuWaitForm*>(Screen->Forms(i)); w && w->Visible())
        Waiting.push_back(w->Caption() + u"|" + w->MessageLabel->Caption());
    return Inherited::RunProgram(Program, Args, TimeOut);
  }
  Integer RunDialog(TForm* Dialog) override {
    auto* d = dynamic_cast<TAuTextDialog*>(Dialog);
    Shown.push_back(d->ShowsRTF() ? "rtf" : "plain");
    if (OnDialog) OnDialog(d);
    if (d->AcceptButton) d->AcceptButton->SetChecked(Accept);
    return Result;
  }
};

class AuRunDialogs : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    D = UseEngine<TDialogUpdate>();
    D->AppDir = Path("app");
    D->SetUpdateType(fileUpdate);
    D->SetURL(Path("src/ctl.inf"));
    D->SetUpdateUpdate(auuSilent);
    MakeDir("app");
    Write("src/a.txt", "new A");
    Write("src/news.rtf", kRtf);
    Write("src/news.txt", kPlain);
  }
  void Run(const std::string& Sections) {
    Write("src/ctl.inf", "[update]\nunconditional=1\n" + Sections + "[files]\ncount=1\n[file1]\nurl=" + Dir +
                             "/src/a.txt\ntargetdir={APP}\n");
    D->DoUpdate(false);
  }
  TDialogUpdate* D = nullptr;
};

// RTF always shows in the dialog, a handler or not; an RTF agreement that its handler accepts is not
// asked again; an agreement that cannot be fetched is not agreed to.
TEST_F(AuRunDialogs, RtfTextsAndAMissingAgreement) {
  struct Case {
    const char* Name;
    std::string Sections;
    bool WithHandlers;
    std::vector<std::string> Shown;
    bool Installed;
  };
  const std::string src = Dir + "/src/";
  const Case kCases[] = {
      {"RTF what's new with a handler", "[whatsnew]\nfile=" + src + "news.rtf\n", true, {"rtf"}, true},
      {"RTF agreement accepted by its handler", "[eula]\nfile=" + src + "news.rtf\n", true, {}, true},
      {"RTF agreement without handler", "[eula]\nfile=" + src + "news.rtf\n", false, {"rtf"}, true},
      {"agreement that cannot be fetched",
       "[whatsnew]\nfile=" + src + "news.txt\n[eula]\nfile=" + src + "gone.txt\n",
       false,
       {"plain"},
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(Dir + "/app/a.txt");
    D->Shown.clear();
    D->Seen.clear();
    TAuTextEvent accept = [](TObject*, TStrings*, Integer& Res) { Res = 1; };
    D->SetOnDownloadedWhatsNew(c.WithHandlers ? accept : TAuTextEvent());
    D->SetOnDownloadedEULA(c.WithHandlers ? accept : TAuTextEvent());
    Run(c.Sections);
    EXPECT_EQ(D->Shown, c.Shown);
    EXPECT_EQ(std::filesystem::exists(Dir + "/app/a.txt"), c.Installed);
    EXPECT_EQ(D->Sent(940), !c.Installed);
  }
}

// A dialog shown again by the same engine looks as a new one would: the later run's caption and text,
// from its top, and the agreement at "I do not accept", whatever the user did with it the time before.
TEST_F(AuRunDialogs, DialogsShownAgainLookAsNewOnes) {
  std::string longText;
  for (int i = 1; i <= 60; ++i)
    longText += "Line " + std::to_string(i) + "\n";
  Write("src/long.txt", longText);
  Write("src/terms.txt", kTerms);
  const std::string src = Dir + "/src/";
  struct Case {
    const char* Name;
    std::string Sections;
    const char* Golden; // the dialog's picture; none: the user scrolls to the end instead
  };
  const Case kCases[] = {
      {"long text scrolled to its end", "[whatsnew]\ncaption=Earlier\nfile=" + src + "long.txt\n", nullptr},
      {"plain", "[whatsnew]\ncaption=What's new in 8.2\nfile=" + src + "news.txt\n", "au_whatsnew_plain.png"},
      {"rtf", "[whatsnew]\ncaption=What's new in 8.2\nfile=" + src + "news.rtf\n", "au_whatsnew_rtf.png"},
      {"agreement accepted", "[eula]\ncaption=Licence\nfile=" + src + "terms.txt\n", "au_eula.png"},
      {"agreement again", "[eula]\ncaption=Licence\nfile=" + src + "terms.txt\n", "au_eula.png"},
      {"agreement long, scrolled", "[eula]\nfile=" + src + "long.txt\n", nullptr},
      {"agreement long again", "[eula]\ncaption=Licence\nfile=" + src + "long.txt\n", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    Integer firstLine = -1;
    D->OnDialog = [&](TAuTextDialog* d) {
      firstLine = static_cast<Integer>(d->Memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0));
      if (c.Golden) {
        EXPECT_TRUE(kxtest::MatchesGolden(Picture(d), c.Golden));
      } else {
        d->Show();
        d->Memo->Perform(WM_VSCROLL, SB_BOTTOM, 0);
        EXPECT_GT(d->Memo->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 0);
      }
      d->Hide();
    };
    Run(c.Sections);
    EXPECT_EQ(firstLine, 0);
    EXPECT_TRUE(std::filesystem::exists(Dir + "/app/a.txt"));
  }
}

// NewWhatsNew: the plain text as a list that the handler may edit, nothing for RTF, and the dialog on
// request; the downloaded texts leave nothing behind in the temporary folder.
TEST_F(AuRunDialogs, NewWhatsNewGivesThePlainTextAsAList) {
  D->SetOnDownloadedWhatsNew([](TObject*, TStrings* Text, Integer&) { Text->Add(u"- edited"); });
  Write("src/ctl.inf", "[update]\nunconditional=1\n[whatsnew]\nfile=" + Dir + "/src/news.txt\n");
  TOwned<TStringList> list = D->NewWhatsNew(false);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(StringToUTF8(list->Strings(3)), "- edited");
  EXPECT_TRUE(D->Shown.empty());
  D->SetOnDownloadedWhatsNew({});
  EXPECT_NE(D->NewWhatsNew(true), nullptr);
  EXPECT_EQ(D->Shown, std::vector<std::string>{"plain"});
  Write("src/ctl.inf", "[update]\nunconditional=1\n[whatsnew]\nfile=" + Dir + "/src/news.rtf\n");
  EXPECT_EQ(D->NewWhatsNew(false), nullptr);
  EXPECT_TRUE(TempFiles().empty());
}

// NewVersionAvailable hands a newer version's what's new to the handler (Res starting at 1) and shows no
// dialog.
TEST_F(AuRunDialogs, NewVersionAvailableHandsTheWhatsNewOver) {
  std::vector<String> seen;
  D->SetOnDownloadedWhatsNew([&](TObject*, TStrings* Text, Integer& Res) {
    seen.push_back(Text->Strings(0) + u"|" + IntToStr(Res));
  });
  Write("src/ctl.inf", "[update]\nunconditional=1\n[whatsnew]\nfile=" + Dir +
                           "/src/news.txt\n[files]\n"
                           "count=1\n[file1]\nurl=" +
                           Dir + "/src/a.txt\ntargetdir={APP}\n");
  EXPECT_TRUE(D->NewVersionAvailable(false));
  EXPECT_EQ(seen, std::vector<String>{u"Version 8.2.0.0|1"});
  EXPECT_TRUE(D->Shown.empty());
}

// ShowDownloadProgress: the progress window follows each download and is gone after the run.
TEST_F(AuRunDialogs, ProgressWindowFollowsTheDownloads) {
  D->SetShowDownloadProgress(true);
  String label;
  bool visible = false;
  D->SetOnFileProgress([&](TObject*, const String&, Integer, Integer) {
    visible = D->ProgressForm() != nullptr && D->ProgressForm()->Visible();
    label = D->ProgressForm() ? D->ProgressForm()->FileLabel->Caption() : String();
  });
  Run("");
  EXPECT_TRUE(visible);
  EXPECT_EQ(StringToUTF8(label), "a.txt");
  EXPECT_EQ(D->ProgressForm(), nullptr);
  EXPECT_EQ(Read("app/a.txt"), "new A");
}

// ExecAndWait with ShowAnimation shows the waiting window while the program runs and frees it after.
TEST_F(AuRunDialogs, WaitingWindowWhileAProgramRuns) {
  EXPECT_TRUE(D->ExecAndWait(u"/bin/true", {}, false, true, u"Patching", u"Please wait"));
  EXPECT_FALSE(D->ExecAndWait(u"/bin/false", {}, false, false, u"Hidden", u"-"));
  EXPECT_EQ(D->Waiting, std::vector<String>{u"Patching|Please wait"});
  for (Integer i = 0; i < Screen->FormCount(); ++i)
    EXPECT_EQ(dynamic_cast<TAuWaitForm*>(Screen->Forms(i)), nullptr);
}

} // namespace
} // namespace wutest
