// Message dialogs, input prompts and the print dialog answered by scripted input on the headless
// display (or by the responder), and the PDF printer checked with pdfinfo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Printers.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

// Drives modal dialogs from inside their own loop and checks what the blocking call returns. A
// test arms WhenShown, or sets a responder that answers in place of a shown dialog, and then makes
// the call; the idle handler finds the modal form, runs the script once, and the script's clicks
// and keys end the loop. The unattended tests put a fake clock under the loops instead, so that
// waiting costs no real time. The printer tests add the shared Printer() object, whose settings
// outlive a test and are therefore reset around each one. Handlers capture locals of the test
// body, so they must be cleared before anything pumps messages again.
class DialogsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The handlers go first: they may hold references to locals of a test body that has already
    // returned, and ProcessMessages could still call them.
    Application->OnIdle = nullptr;
    SetDialogResponder(nullptr);
    Application->ProcessMessages();
  }
  // Runs Act once the modal dialog shows; Act gets the dialog.
  void WhenShown(std::function<void(TCustomForm*)> Act) {
    // The flag is shared by pointer because the handler is kept in a copyable function object;
    // copies of it must agree on whether Act has run.
    auto acted = std::make_shared<bool>(false);
    Application->OnIdle = [acted, Act](TObject*, bool& Done) {
      // Asks for further idle calls, so the handler is tried again until the dialog is up, even
      // when no message arrives.
      Done = false;
      TCustomForm* dialog = Screen->ActiveCustomForm();
      // Idle time also comes before the dialog is active, or while an ordinary form is. Without
      // the fsModal test the script could run against that form and be used up. The flag is set
      // before Act, so a script that pumps messages cannot start itself again.
      if (*acted || !dialog || !dialog->Showing() || !dialog->FormState().Contains(fsModal)) return;
      *acted = true;
      Act(dialog);
    };
  }
  // Clicks the centre of the control in screen coordinates, so the click passes through the same
  // hit testing as a user's and not straight to the handler.
  static void ClickOn(TControl* C) {
    TPoint p = C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2));
    KxHeadlessClick(p.X, p.Y);
  }
  // Finds a part of the dialog by its component name. A missing name, or a component that is no
  // control, is reported with the name, which tells which button the dialog lacked.
  static TControl* Child(TCustomForm* Dialog, const String& Name) {
    auto* c = dynamic_cast<TControl*>(Dialog->FindComponent(Name));
    EXPECT_TRUE(c) << StringToUTF8(Name);
    return c;
  }
};

TEST_F(DialogsTest, MessageDlgReturnsTheResultOfTheAnswerChosen) {
  struct Case {
    const char* What;
    TMsgDlgButtons Buttons;
    std::function<void(TCustomForm*)> Act;
    Integer Expected;
  };
  // Rows differ in how the answer arrives: a click, Return, Escape, Alt with a letter, or closing
  // the form. With mbYesNo there is neither OK nor Cancel, so Return falls to Yes and Escape to
  // No. The last row has just an OK button and still expects mrCancel, because Close goes round
  // the button and its mrOk.
  const Case cases[] = {
      {"click No", mbYesNoCancel, [](TCustomForm* D) { ClickOn(Child(D, u"No")); }, mrNo},
      {"click Retry", mbAbortRetryIgnore, [](TCustomForm* D) { ClickOn(Child(D, u"Retry")); }, mrRetry},
      {"Return takes OK, the default", mbOKCancel, [](TCustomForm*) { KxHeadlessKey(VK_RETURN); }, mrOk},
      {"Return takes Yes without OK", mbYesNo, [](TCustomForm*) { KxHeadlessKey(VK_RETURN); }, mrYes},
      {"Escape takes No without Cancel", mbYesNo, [](TCustomForm*) { KxHeadlessKey(VK_ESCAPE); }, mrNo},
      {"the mnemonic of Yes to All", mbYesAllNoAllCancel, [](TCustomForm*) { KxHeadlessKey('A', VK_MENU); },
       mrYesToAll},
      {"the close box cancels", {mbOK}, [](TCustomForm* D) { D->Close(); }, mrCancel},
  };
  for (const Case& c : cases) {
    WhenShown(c.Act);
    EXPECT_EQ(MessageDlg(u"Save the changes?", mtConfirmation, c.Buttons, 0), c.Expected) << c.What;
  }
}

// Unattended and headless, a box nobody answers takes its default button once the bound has passed on
// the clock, and the answer is told; without a bound it waits.
TEST_F(DialogsTest, UnattendedBoxesTakeTheirDefaultAfterTheBound) {
  TFakeClock clock;
  SetClock(&clock);
  struct TTold {
    String Caption, Text;
    int Answer;
  };
  std::vector<TTold> told;
  // The bound is in milliseconds, as are the steps of Advance, while MonotonicMicros counts
  // microseconds. With steps of 1000 a box is due after about ten idle calls.
  KxHeadlessSetUnattendedBound(10000, [&](const String& Caption, const String& Text, int Answer) {
    told.push_back({Caption, Text, Answer});
  });
  // Each time the loops would wait, a second passes.
  const Int64 start = clock.MonotonicMicros();
  Application->OnIdle = [&](TObject*, bool& Done) {
    Done = false;
    clock.Advance(1000);
  };
  // Two hooks are needed because the two boxes wait in different loops: MessageDlg runs the
  // application's loop and reaches OnIdle, MessageBoxW runs the window layer's own and reaches
  // this handler. With one missing, the clock would stand still in that loop and its box would
  // never fall due.
  KxHeadlessSetIdleHandler([&] { clock.Advance(1000); });
  // Both calls name No as the default although Yes comes first, so the answers show that the
  // chosen default is taken and not simply the first button.
  EXPECT_EQ(MessageDlg(u"Save the changes?", mtConfirmation, mbYesNoCancel, 0, mbNo), mrNo);
  EXPECT_EQ(MessageBoxW(nullptr, u"Replace the file?", u"Question", MB_YESNO | MB_DEFBUTTON2), IDNO);
  KxHeadlessSetIdleHandler(nullptr);
  Application->OnIdle = nullptr;
  // Two boxes of 10000 ms each make 20000 * 1000 microseconds. It is a lower bound, since the
  // clock moves in whole seconds and may step once more before a box closes.
  EXPECT_GE(clock.MonotonicMicros() - start, Int64(20000) * 1000);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].Caption, u"Confirm");
  EXPECT_EQ(told[0].Text, u"Save the changes?");
  EXPECT_EQ(told[0].Answer, mrNo);
  EXPECT_EQ(told[1].Caption, u"Question");
  EXPECT_EQ(told[1].Text, u"Replace the file?");
  EXPECT_EQ(told[1].Answer, IDNO);

  // Without a bound a box is still open after a minute.
  KxHeadlessSetUnattendedBound(0, nullptr);
  int waits = 0;
  Application->OnIdle = [&](TObject*, bool& Done) {
    Done = false;
    clock.Advance(1000);
    // Sixty waits of one second are six times the earlier bound, so a bound still in force would
    // have answered long before this Escape. The count may pass 60 while the key is being handled.
    if (++waits == 60) KxHeadlessKey(VK_ESCAPE);
  };
  EXPECT_EQ(MessageDlg(u"Save the changes?", mtConfirmation, mbYesNoCancel, 0), mrCancel);
  EXPECT_GE(waits, 60);
  Application->OnIdle = nullptr;
  // The clock is a local of the test; the global pointer to it must be taken back before it goes
  // out of scope.
  SetClock(nullptr);
}

// A box made once and shown again and again unattended is answered after the bound each time, and keeps
// nothing of the showings before (a timer each).
TEST_F(DialogsTest, ABoxShownAgainUnattendedKeepsNothingOfEarlierShowings) {
  TFakeClock clock;
  SetClock(&clock);
  int told = 0;
  KxHeadlessSetUnattendedBound(10000, [&](const String&, const String&, int) { ++told; });
  Application->OnIdle = [&](TObject*, bool& Done) {
    Done = false;
    clock.Advance(1000);
  };
  KxHeadlessSetIdleHandler([&] { clock.Advance(1000); });
  TForm* box = CreateMessageDialog(u"Logon failed.", mtCustom, {mbOK});
  formstest::Owned<TForm> owned(box);
  // Taken before the first showing as the baseline. A timer that a showing added to the box and
  // left there would raise the count in the first round already.
  const Integer parts = box->ComponentCount();
  for (int i = 1; i <= 3; ++i) {
    // The start is read anew in each round, so time spent on earlier showings cannot satisfy the
    // bound. Together with told == i this shows that a later showing waits its full ten seconds
    // and is reported once.
    const Int64 start = clock.MonotonicMicros();
    EXPECT_EQ(ExecuteDialogForm(box), mrOk);
    EXPECT_GE(clock.MonotonicMicros() - start, Int64(10000) * 1000);
    EXPECT_EQ(told, i);
    EXPECT_EQ(box->ComponentCount(), parts);
  }
  KxHeadlessSetIdleHandler(nullptr);
  KxHeadlessSetUnattendedBound(0, nullptr);
  Application->OnIdle = nullptr;
  SetClock(nullptr);
}

TEST_F(DialogsTest, MessageDialogCarriesItsTypeCaptionTextAndButtons) {
  TForm* dialog = CreateMessageDialog(u"User name can not be empty", mtError, {mbOK});
  formstest::Owned<TForm> owned(dialog);
  EXPECT_EQ(dialog->ClassName(), u"TMessageForm");
  EXPECT_EQ(dialog->Caption(), u"Error");
  EXPECT_EQ(static_cast<TMessageForm*>(dialog)->Message()->Caption(), u"User name can not be empty");
  auto* ok = dynamic_cast<TButton*>(dialog->FindComponent(u"OK"));
  ASSERT_TRUE(ok);
  // A lone OK button is both the default and the cancel button, so Return and Escape both end in
  // mrOk.
  EXPECT_TRUE(ok->Default());
  EXPECT_TRUE(ok->Cancel());
  EXPECT_EQ(ok->ModalResult(), mrOk);
  EXPECT_EQ(dialog->FindComponent(u"Cancel"), nullptr);
  // The text fits: the label lies inside the client area, above the button.
  TControl* label = static_cast<TMessageForm*>(dialog)->Message();
  EXPECT_LE(label->Left() + label->Width(), dialog->ClientWidth());
  EXPECT_LE(label->Top() + label->Height(), ok->Top());

  Application->SetTitle(u"Dorvex");
  String caption, text;
  // The responder receives the built form and its return value becomes the answer, so ShowMessage
  // returns without input. ShowMessage has no caption argument; the application's title is
  // expected in its place.
  SetDialogResponder([&](TCustomForm* D) {
    caption = D->Caption();
    text = static_cast<TMessageForm*>(D)->Message()->Caption();
    return mrOk;
  });
  ShowMessage(u"Logon failed.");
  EXPECT_EQ(caption, u"Dorvex");
  EXPECT_EQ(text, u"Logon failed.");
}

TEST_F(DialogsTest, MessageTextFitsTheLabelThatPaintsIt) {
  // Measured as the label paints it: with the label's font, wrapped at the label's width, every line
  // inside the label.
  const char16_t* kTexts[] = {u"User name can not be empty", u"A & B",
                              u"The connection to the server was lost; the wallboard tries again in a "
                              u"minute and shows the last figures until then, which can be out of date. "
                              u"Check the network cable and the server's address in the settings."};
  for (const char16_t* t : kTexts) {
    formstest::Owned<TForm> dialog(CreateMessageDialog(t, mtError, {mbOK}));
    TLabel* label = static_cast<TMessageForm*>(dialog.get())->Message();
    TCanvas* c = label->Canvas();
    // Outside painting the canvas need not hold the label's font, and measuring with another font
    // would prove nothing about what the label draws.
    c->Font()->Assign(label->Font());
    TRect painted(0, 0, label->Width(), 0);
    String text = t;
    // With tfCalcRect nothing is drawn: the rectangle, given the label's width and no height, is
    // changed to the size the wrapped text needs. tfNoPrefix keeps the ampersand of "A & B" an
    // ordinary character; as a prefix it would be left out of the width.
    c->TextRect(painted, text, {tfCalcRect, tfWordBreak, tfNoPrefix, tfExpandTabs});
    EXPECT_LE(painted.Width(), label->Width()) << StringToUTF8(t);
    EXPECT_LE(painted.Height(), label->Height()) << StringToUTF8(t);
    EXPECT_LE(label->Left() + label->Width(), dialog->ClientWidth()) << StringToUTF8(t);
  }
}

// The dialog's window is made only when something needs it (a dialog answered by the responder never
// has one), and then with the client area the dialog was laid out for: the button row centred, a margin
// of 8 under it, the text inside.
TEST_F(DialogsTest, TheWindowGetsTheClientAreaTheDialogWasLaidOutFor) {
  struct Case {
    const char16_t* Text;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
  };
  const Case cases[] = {
      {u"Logon failed.", mtCustom, {mbOK}},
      {u"Save the changes?", mtConfirmation, mbYesNoCancel},
      {u"A longer message that wraps: the server's address is not known, check the settings and try "
       u"again; the wallboard shows the last figures until then, which can be out of date by now.",
       mtWarning, mbYesAllNoAllCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUTF8(c.Text));
    formstest::Owned<TForm> dialog(CreateMessageDialog(c.Text, c.Type, c.Buttons));
    EXPECT_FALSE(dialog->HandleAllocated());
    // The left edge starts at the full width and the others at 0, so the first button found
    // replaces them. Nothing asks for the window by name: reading the dialog's measures has to
    // create it, which the assertion after the loop checks.
    Integer left = dialog->ClientWidth(), right = 0, bottom = 0;
    for (Integer i = 0; i < dialog->ComponentCount(); ++i)
      if (auto* b = dynamic_cast<TButton*>(dialog->Components(i))) {
        left = std::min(left, b->Left());
        right = std::max(right, b->Left() + b->Width());
        bottom = std::max(bottom, b->Top() + b->Height());
      }
    ASSERT_TRUE(dialog->HandleAllocated());
    const Integer rightMargin = dialog->ClientWidth() - right;
    EXPECT_GE(left, 8);
    // One pixel of difference is allowed because an odd remainder cannot be halved: a row of 75 in
    // a width of 200 leaves 125, split into 62 and 63.
    EXPECT_LE(std::abs(rightMargin - left), 1) << left << " / " << rightMargin;
    EXPECT_EQ(dialog->ClientHeight() - bottom, 8);
    TControl* label = static_cast<TMessageForm*>(dialog.get())->Message();
    EXPECT_LE(label->Left() + label->Width() + 8, dialog->ClientWidth());
    EXPECT_LE(label->Top() + label->Height(), bottom);
  }
}

// The values go in as the prefilled text and come back changed when the prompt is accepted. The
// second prompt types over the first field and escapes, so the values of the first must survive
// it. Fewer values than prompts raise EInvalidOperation.
TEST_F(DialogsTest, InputQueryReturnsTheTypedValuesOnOkOnly) {
  // The connection prompt of the client's start-up: three fields, prefilled.
  std::vector<String> prompts{u"Local Host/IP", u"Public Host/IP", u"Port"};
  std::vector<String> values{u"localhost", u"", u"60124"};
  WhenShown([](TCustomForm* D) {
    EXPECT_EQ(D->Caption(), u"Kavrin Server");
    EXPECT_TRUE(static_cast<TWinControl*>(Child(D, u"Value0"))->Focused());
    KxHeadlessText(u"10.0.0.5"); // the prefilled text is selected: typing replaces it
    KxHeadlessKey(VK_TAB);
    KxHeadlessText(u"queue.example.org");
    ClickOn(Child(D, u"Value2"));
    // The click may put the caret anywhere in the text, so End moves it behind the last digit;
    // Back and "5" then turn 60124 into 60125.
    KxHeadlessKey(VK_END);
    KxHeadlessKey(VK_BACK);
    KxHeadlessText(u"5");
    KxHeadlessKey(VK_RETURN);
  });
  ASSERT_TRUE(InputQuery(u"Kavrin Server", prompts, values));
  EXPECT_EQ(values, (std::vector<String>{u"10.0.0.5", u"queue.example.org", u"60125"}));

  WhenShown([](TCustomForm*) {
    KxHeadlessText(u"other");
    KxHeadlessKey(VK_ESCAPE);
  });
  EXPECT_FALSE(InputQuery(u"Kavrin Server", prompts, values));
  EXPECT_EQ(values[0], u"10.0.0.5");

  String name = u"old";
  WhenShown([](TCustomForm* D) {
    KxHeadlessText(u"new");
    ClickOn(Child(D, u"OK"));
  });
  EXPECT_TRUE(InputQuery(u"Name", u"Name:", name));
  EXPECT_EQ(name, u"new");

  std::vector<String> one{u"x"};
  EXPECT_THROW(InputQuery(u"Bad", prompts, one), EInvalidOperation);
}

// --- printing --------------------------------------------------------------------------------------

// A message box shown over a form and closed leaves the form's focused control where it was: the control
// is neither left nor entered again when the form is activated again; an exception reaches the user the
// same way, in a box with the application's title.
TEST_F(DialogsTest, AMessageBoxLeavesTheFocusedControlInPlace) {
  TForm* form = New<TForm>(Application);
  form->SetBoundsRect(Bounds(100, 100, 300, 200));
  auto* first = New<TEdit>(form);
  first->SetParent(form);
  auto* second = New<TEdit>(form);
  second->SetParent(form);
  second->SetTop(40);
  form->Show();
  first->SetFocus();
  Application->ProcessMessages();
  Integer exits = 0, enters = 0;
  // Set after the first focus has been handled, so entering the field at the start is not counted
  // and both counters must stay at 0.
  first->OnExit = [&](TObject*) { ++exits; };
  first->OnEnter = [&](TObject*) { ++enters; };
  std::vector<String> texts;
  KxHeadlessSetIdleHandler([&] {
    // Looks the box up by the window class of system dialogs. Idle calls before it exists or after
    // it has closed find nothing and return.
    HWND box = FindWindowW(u"#32770", nullptr);
    if (!box) return;
    char16_t text[128];
    texts.emplace_back(text, static_cast<std::size_t>(GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 128)));
    // Sends what a press of OK would send; without it the box would stay open, as no other input
    // is scripted.
    SendMessageW(box, WM_COMMAND, IDOK, 0);
  });
  MessageBoxW(form->Handle(), u"Saved", u"Forms", MB_OK);
  Application->ShowException(Exception(u"Not saved"));
  KxHeadlessSetIdleHandler(nullptr);
  Application->ProcessMessages();
  // The text of MessageBoxW arrives unchanged, while ShowException closes the message with a full
  // stop.
  EXPECT_EQ(texts, (std::vector<String>{u"Saved", u"Not saved."}));
  EXPECT_TRUE(first->Focused());
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(enters, 0);
  form->Free();
}

class PrinterTest : public DialogsTest {
 protected:
  // Printer() is shared, and other tests here leave it in landscape or with a file name of their
  // own; the orientation checks depend on starting from portrait.
  void SetUp() override {
    Printer()->SetOrientation(poPortrait);
    Printer()->SetFileName(u"");
  }
  void TearDown() override {
    Printer()->SetFileName(u"");
    DialogsTest::TearDown();
  }
};

// Prints a document per row and reads page count, size and title back from the written PDF. Both
// rows use the same title and hence the same file name, so the three pages found in the second
// round show that the newer document was read.
TEST_F(PrinterTest, PrintsPagesToAPdfFileOfTheChosenOrientation) {
  struct Case {
    TPrinterOrientation Orientation;
    int Pages;
    const char* Size;
  };
  const Case cases[] = {{poPortrait, 1, "595.276 x 841.89 pts (A4)"},
                        {poLandscape, 3, "841.89 x 595.276 pts (A4)"}};
  for (const Case& c : cases) {
    TPrinter* printer = Printer();
    printer->SetOrientation(c.Orientation);
    printer->SetTitle(u"Kavrin Wallboard");
    printer->BeginDoc();
    EXPECT_TRUE(printer->Printing());
    // The orientation is fixed while a document is open. In the first row the value is the one
    // already set, and it is refused all the same.
    EXPECT_THROW(printer->SetOrientation(poPortrait), EPrinter);
    for (int page = 1; page <= c.Pages; ++page) {
      // BeginDoc has opened page 1 already, so three pages take two calls of NewPage.
      if (page > 1) printer->NewPage();
      EXPECT_EQ(printer->PageNumber(), page);
      TCanvas* canvas = printer->Canvas();
      canvas->Font()->SetSize(12);
      canvas->TextOut(100, 100, u"Page " + IntToStr(page));
      canvas->Brush()->SetColor(clRed);
      canvas->FillRect(Rect(100, 200, printer->PageWidth() - 100, 300));
    }
    // 12 points at 150 dots per inch: 25 pixels of em height.
    EXPECT_NEAR(printer->Canvas()->TextHeight(u"Ag"), 29, 4);
    printer->EndDoc();
    EXPECT_FALSE(printer->Printing());
    std::string path = StringToUTF8(printer->LastFileName());
    EXPECT_NE(path.find("/documents/Kavrin Wallboard.pdf"), std::string::npos) << path;
    std::string info = kxtest::PdfInfo(path);
    EXPECT_EQ(kxtest::PdfField(info, "Pages"), std::to_string(c.Pages)) << info;
    EXPECT_EQ(kxtest::PdfField(info, "Page size"), c.Size) << info;
    EXPECT_EQ(kxtest::PdfField(info, "Title"), "Kavrin Wallboard") << info;
  }
  // The landscape of the last row stays set after EndDoc. At 150 dots per inch its 841.89 points
  // give 841.89 / 72 * 150, about 1754 pixels, and 595.276 points give 1240.
  EXPECT_EQ(Printer()->PageWidth(), 1754);
  EXPECT_EQ(Printer()->PageHeight(), 1240);
}

// EndDoc and NewPage need an open document, and BeginDoc refuses a second one. That refusal leaves
// the first document open, which Abort then ends without a file at the given path. The list starts
// with "PDF" at index 0; index 1 is refused.
TEST_F(PrinterTest, AbortLeavesNoFileAndMisuseRaises) {
  TPrinter* printer = Printer();
  String path = formstest::U16(formstest::TempDir()) + u"/aborted.pdf";
  printer->SetFileName(path);
  EXPECT_THROW(printer->EndDoc(), EPrinter);
  EXPECT_THROW(printer->NewPage(), EPrinter);
  printer->BeginDoc();
  EXPECT_THROW(printer->BeginDoc(), EPrinter);
  printer->Abort();
  EXPECT_TRUE(printer->Aborted());
  EXPECT_FALSE(printer->Printing());
  EXPECT_FALSE(FileExists(path));
  EXPECT_THROW(printer->SetPrinterIndex(1), EPrinter);
  EXPECT_EQ(printer->Printers()->Strings(0), u"PDF");
}

TEST_F(PrinterTest, PrintDialogHandsTheChoiceToThePrinter) {
  auto dialog = formstest::Make<TPrintDialog>(Application);
  WhenShown([](TCustomForm* D) {
    auto* group = static_cast<TRadioGroup*>(Child(D, u"Orientation"));
    // Buttons counts from 0, so this is the second choice, landscape; SetUp had left the printer
    // in portrait.
    ClickOn(group->Buttons(1));
    ClickOn(Child(D, u"OK"));
  });
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(Printer()->Orientation(), poLandscape);
  // From here the responder cancels the dialog without showing it. Portrait is set again first, so
  // a dialog that applied its earlier choice despite the cancel would be noticed.
  SetDialogResponder([](TCustomForm*) { return mrCancel; });
  Printer()->SetOrientation(poPortrait);
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(Printer()->Orientation(), poPortrait);
}

} // namespace
