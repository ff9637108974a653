// The standard components on the headless display, driven by scripted input: a form holding edits, a
// memo, buttons, check boxes, a radio group, a list box, a combo box, a panel, labels and an image; the
// timer on the fake clock; popup menus and the application events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/AppEvnts.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/StdWindowClasses.h"
#include "tests/support/GoldenImage.h"

namespace {

// Builds controls on one form per test, feeds them scripted mouse and keyboard input, and checks
// the state, events and pixels that result. Place creates a control with an owner, which frees it,
// and a parent, which shows it; the two differ for controls inside a group. A test usually places
// its controls, shows the form, queues input and calls Pump so that the messages are handled
// before it checks anything. Handlers are lambdas that write to locals of the test, so the
// teardown removes the application-wide ones before it pumps again.
template <class T> T* Place(TComponent* Owner, TWinControl* Parent, TRect R) {
  T* c = New<T>(Owner);
  c->SetBoundsRect(R);
  c->SetParent(Parent);
  return c;
}

// Gives each test a fresh form of its own. The form has no border, so a position in its client
// area is also the position in its window, which the pixel checks rely on.
class StdControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = New<TForm>(Application);
    // Keeps the form at the bounds set below instead of letting it be placed elsewhere.
    form->SetPosition(poDesigned);
    form->SetBorderStyle(bsNone);
    form->SetColor(clBtnFace);
    form->SetBoundsRect(Bounds(50, 50, 420, 300));
  }
  void TearDown() override {
    // Both handlers may refer to locals of a test body that has ended; the modal form test leaves
    // its OnIdle set. They must be gone before Pump runs, which could call them.
    KxHeadlessSetIdleHandler(nullptr);
    Application->OnIdle = nullptr;
    // The controls and menus are owned by the form and go with it. The Pump after it handles the
    // messages that this leaves.
    FreeObject(form);
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }
  // Takes client coordinates of the control and turns them into screen coordinates, which the
  // scripted pointer uses. It pumps by itself, so callers can check the result at once.
  void Click(TControl* C, int X, int Y, int Button = VK_LBUTTON) {
    TPoint p = C->ClientToScreen(TPoint(X, Y));
    KxHeadlessClick(p.X, p.Y, Button);
    Pump();
  }
  TForm* form = nullptr;
};

TEST_F(StdControlsTest, TypingEditsTheTextOfEditsAndMemos) {
  auto* edit = Place<TEdit>(form, form, Bounds(10, 10, 150, 21));
  auto* password = Place<TEdit>(form, form, Bounds(10, 40, 150, 21));
  password->SetPasswordChar(u'*');
  password->SetMaxLength(5);
  auto* memo = Place<TMemo>(form, form, Bounds(10, 70, 200, 80));
  memo->SetScrollBars(ssVertical);
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  form->Show();
  Pump();

  Click(edit, 5, 5);
  KxHeadlessText(u"Hello world");
  Pump();
  EXPECT_EQ(edit->Text(), u"Hello world");
  // One change for each character typed: 5 + 1 + 5.
  EXPECT_EQ(changes, 11);
  EXPECT_TRUE(edit->Modified());
  // Shift+Home selects back to the start; typing replaces the selection.
  KxHeadlessKey(VK_LEFT);
  KxHeadlessKey(VK_LEFT);
  // The caret was at 11 and two steps left brought it to 9, so this selects 9 characters and
  // leaves "ld" outside the selection.
  KxHeadlessKey(VK_HOME, VK_SHIFT);
  Pump();
  EXPECT_EQ(edit->SelStart(), 0);
  EXPECT_EQ(edit->SelLength(), 9);
  // "W" replaces the selection and gives "Wld", Backspace leaves "ld", and "Bo" makes it "Bold".
  KxHeadlessText(u"W");
  KxHeadlessKey(VK_BACK);
  KxHeadlessText(u"Bo");
  Pump();
  EXPECT_EQ(edit->Text(), u"Bold");

  // The limit cuts what is typed; the text is kept, the screen shows stars.
  Click(password, 5, 5);
  KxHeadlessText(u"secret");
  Pump();
  EXPECT_EQ(password->Text(), u"secre");

  Click(memo, 5, 5);
  KxHeadlessText(u"one");
  KxHeadlessKey(VK_RETURN);
  KxHeadlessText(u"two");
  Pump();
  ASSERT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), u"two");
  // The last line had no break after it, so Add has to put one before the new line, and none
  // follows "three".
  memo->Lines()->Add(u"three");
  EXPECT_EQ(memo->Text(), u"one\r\ntwo\r\nthree");
  EXPECT_EQ(memo->CaretPos(), TPoint(5, 2));
  memo->SetReadOnly(true);
  // The memo still has the focus, so the key does reach it; being read-only is what keeps the text
  // unchanged.
  KxHeadlessText(u"x");
  Pump();
  EXPECT_EQ(memo->Lines()->Count(), 3);
  EXPECT_EQ(memo->Lines()->Strings(2), u"three");
}

// A change of letter case keeps the edit's window: the text typed before it stays in its case and can
// still be undone, the edit keeps the focus, and what is typed after comes in the new case.
// A text is read whole whatever its length, from a control without a window, an edit's window and a
// memo's; the lengths lie around the point where a read needs the text's length first.
TEST_F(StdControlsTest, TextsOfEveryLengthReadBackWhole) {
  auto* label = Place<TLabel>(form, form, Bounds(10, 10, 100, 15));
  auto* edit = Place<TEdit>(form, form, Bounds(10, 40, 150, 21));
  auto* memo = Place<TMemo>(form, form, Bounds(10, 70, 200, 80));
  // Gives the edit and the memo their windows before the first read; the label never has one.
  form->Show();
  for (std::size_t n : {0u, 1u, 62u, 63u, 64u, 65u, 127u, 128u, 300u}) {
    String text;
    // Letters run through the alphabet rather than repeat one, so a shifted or cut text shows. At
    // 300 characters the last one is "n", since 299 % 26 is 13.
    for (std::size_t i = 0; i < n; ++i)
      text += static_cast<Char>(u'a' + i % 26);
    const std::pair<TControl*, const char*> controls[] = {{label, "label"}, {edit, "edit"}, {memo, "memo"}};
    for (auto [c, name] : controls) {
      c->SetText(text);
      EXPECT_EQ(c->Text(), text) << n << " " << name;
    }
  }
  memo->SetText(u"one\r\ntwo");
  EXPECT_EQ(memo->Text(), u"one\r\ntwo");
}

TEST_F(StdControlsTest, ALetterCaseChangeKeepsTheEditsWindowAndUndo) {
  auto* edit = Place<TEdit>(form, form, Bounds(10, 10, 150, 21));
  form->Show();
  Pump();
  Click(edit, 5, 5);
  KxHeadlessText(u"ab");
  Pump();
  // Kept for comparison: a window made anew would have another handle and would have lost its
  // undo.
  const HWND window = edit->Handle();
  edit->SetCharCase(ecUpperCase);
  Pump();
  EXPECT_EQ(edit->Handle(), window);
  EXPECT_TRUE(edit->Focused());
  // One undo takes back both letters, typed as a single run.
  KxHeadlessKey('Z', VK_CONTROL);
  Pump();
  EXPECT_EQ(edit->Text(), u"") << "the typing before the change undone";
  KxHeadlessText(u"cd");
  Pump();
  edit->SetCharCase(ecLowerCase);
  KxHeadlessText(u"EF");
  Pump();
  edit->SetCharCase(ecNormal);
  KxHeadlessText(u"gH");
  Pump();
  // Each pair keeps the case in force when it was typed: "cd" in upper case, "EF" in lower case,
  // "gH" as it came.
  EXPECT_EQ(edit->Text(), u"CDefgH");
}

// Lines added, inserted, changed or deleted one by one are all kept, an empty last line too, with and
// without the memo's window; a text given whole is read back as it was given.
TEST_F(StdControlsTest, MemoLinesKeepEveryLineAddedAndTheTextAsGiven) {
  // One row sets Text as a whole, runs Edit on the memo's lines and compares the outcome with
  // Lines, in number as well as content.
  struct Case {
    const char* Name;
    const char16_t* Text; // given whole first
    std::function<void(TStrings*)> Edit;
    std::vector<String> Lines;
  };
  const Case kCases[] = {
      {"an empty line on an empty memo", u"", [](TStrings* L) { L->Add(u""); }, {u""}},
      {"an empty line after a line",
       u"",
       [](TStrings* L) {
         L->Add(u"a");
         L->Add(u"");
       },
       {u"a", u""}},
      {"two empty lines",
       u"",
       [](TStrings* L) {
         // Two empty lines must count as two, although neither has any characters to show for it.
         L->Add(u"");
         L->Add(u"");
       },
       {u"", u""}},
      {"an empty line after a text that ends with a break",
       u"a\r\n",
       [](TStrings* L) { L->Add(u""); },
       {u"a", u""}},
      {"inserted before and after",
       u"b",
       [](TStrings* L) {
         // Index 1 equals the number of lines, so this appends. The insert at 0 then moves "b" to
         // index 1.
         L->Insert(1, u"");
         L->Insert(0, u"");
       },
       {u"", u"b", u""}},
      {"the last line emptied", u"a\r\nb", [](TStrings* L) { L->Put(1, u""); }, {u"a", u""}},
      {"a line deleted before an empty one", u"a\r\n\r\n", [](TStrings* L) { L->Delete(0); }, {u""}},
  };
  for (bool windowed : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.Name) + (windowed ? ", in a window" : ""));
      auto* memo = Place<TMemo>(form, form, Bounds(10, 10, 200, 80));
      // The form is not shown in this test, so the second pass has to ask for the window.
      if (windowed) memo->HandleNeeded();
      memo->SetText(c.Text);
      c.Edit(memo->Lines());
      std::vector<String> lines;
      for (Integer i = 0; i < memo->Lines()->Count(); ++i)
        lines.push_back(memo->Lines()->Strings(i));
      EXPECT_EQ(lines, c.Lines);
      // Each case needs a new memo, because text and window state would carry over to the next.
      FreeObject(memo);
    }
    // These differ mainly in their final breaks: "a" and "a\r\n" must each come back as given,
    // neither gaining nor losing one.
    for (const char16_t* text : {u"a", u"a\r\nb", u"a\r\n", u"\r\n", u"a\r\n\r\n"}) {
      auto* memo = Place<TMemo>(form, form, Bounds(10, 10, 200, 80));
      if (windowed) memo->HandleNeeded();
      memo->Lines()->SetText(text);
      EXPECT_EQ(memo->Lines()->Text(), text);
      EXPECT_EQ(memo->Text(), text);
      FreeObject(memo);
    }
  }
}

TEST_F(StdControlsTest, ButtonsCheckBoxesAndRadioGroupsFollowClicks) {
  auto* button = Place<TButton>(form, form, Bounds(10, 10, 75, 25));
  button->SetCaption(u"&Go");
  auto* check = Place<TCheckBox>(form, form, Bounds(10, 40, 120, 17));
  check->SetCaption(u"Check");
  check->SetAllowGrayed(true);
  auto* group = Place<TRadioGroup>(form, form, Bounds(150, 10, 200, 100));
  group->SetCaption(u"Mode");
  group->Items()->Add(u"First");
  group->Items()->Add(u"Second");
  group->Items()->Add(u"Third");
  // Chosen before OnClick is assigned, so the starting item cannot enter the log.
  group->SetItemIndex(0);
  std::vector<std::string> log;
  button->OnClick = [&](TObject*) { log.push_back("button"); };
  // Logs the state as a number: 0 unchecked, 1 checked, 2 grayed.
  check->OnClick = [&](TObject*) { log.push_back("check " + std::to_string(check->State())); };
  group->OnClick = [&](TObject*) { log.push_back("group " + std::to_string(group->ItemIndex())); };
  form->Show();
  Pump();

  Click(button, 10, 10);
  // A press dragged off the button does not click.
  TPoint p = button->ClientToScreen(TPoint(10, 10));
  // The release comes 200 pixels away on both axes, well outside a button of 75 by 25.
  KxHeadlessDrag(p.X, p.Y, p.X + 200, p.Y + 200);
  Pump();
  for (int i = 0; i < 3; ++i)
    Click(check, 5, 8);
  Click(group->Buttons(2), 5, 8);
  Click(group->Buttons(2), 5, 8); // already checked: no new click
  // With AllowGrayed a click goes from unchecked to grayed, then checked, then unchecked.
  const std::vector<std::string> expected = {"button", "check 2", "check 1", "check 0", "group 2"};
  // The comparison covers what must be missing too: nothing from the drag, and only one entry for
  // the two clicks on the third radio button.
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(group->Buttons(0)->Checked());
  check->SetState(cbGrayed);
  // Asks the window itself, to show that a state set from code reaches it and is not just kept in
  // the component.
  EXPECT_EQ(SendMessageW(check->Handle(), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_INDETERMINATE));
}

// The default button's window type follows the focus: another button taking the focus takes the default
// type too, a control that is no button gives it back. Split buttons and command links keep their kind.
TEST_F(StdControlsTest, TheDefaultButtonTypeFollowsTheFocusInEveryButtonStyle) {
  auto* ok = Place<TButton>(form, form, Bounds(10, 10, 75, 25));
  ok->SetDefault(true);
  auto* split = Place<TButton>(form, form, Bounds(95, 10, 90, 25));
  split->SetStyle(TButton::bsSplitButton);
  auto* link = Place<TButton>(form, form, Bounds(10, 45, 200, 50));
  link->SetStyle(TButton::bsCommandLink);
  link->SetCommandLinkHint(u"Opens the queue");
  auto* edit = Place<TEdit>(form, form, Bounds(220, 10, 100, 21));
  form->Show();
  Pump();
  // Keeps only the button type from the window style; bits such as visibility would spoil the
  // comparison.
  auto type = [](TButton* B) { return GetWindowLongPtrW(B->Handle(), GWL_STYLE) & BS_TYPEMASK; };
  struct Case {
    const char* what;
    TWinControl* focus;
    // The type each button's window should have while the control in focus has the focus.
    DWORD ok, split, link;
  };
  // The rows build on each other. The last repeats the first to show that the default type comes
  // back to the OK button after two other buttons have held it.
  const Case kCases[] = {
      {"an edit", edit, BS_DEFPUSHBUTTON, BS_SPLITBUTTON, BS_COMMANDLINK},
      {"the split button", split, BS_PUSHBUTTON, BS_DEFSPLITBUTTON, BS_COMMANDLINK},
      {"the command link", link, BS_PUSHBUTTON, BS_SPLITBUTTON, BS_DEFCOMMANDLINK},
      {"the edit again", edit, BS_DEFPUSHBUTTON, BS_SPLITBUTTON, BS_COMMANDLINK},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    c.focus->SetFocus();
    Pump();
    EXPECT_EQ(type(ok), c.ok);
    EXPECT_EQ(type(split), c.split);
    EXPECT_EQ(type(link), c.link);
  }
  Char note[32] = {};
  // The message takes the buffer's size in characters, terminator included. The note is 15
  // characters long, so it fits.
  DWORD size = 32;
  ASSERT_TRUE(SendMessageW(link->Handle(), BCM_GETNOTE, reinterpret_cast<WPARAM>(&size),
                           reinterpret_cast<LPARAM>(note)));
  EXPECT_EQ(String(note), u"Opens the queue");
}

// A press and its release reach the button as BM_SETSTATE, so that whoever subclasses it sees the change.
TEST_F(StdControlsTest, PressingAButtonSendsItsStateChanges) {
  auto* button = Place<TButton>(form, form, Bounds(10, 10, 75, 25));
  form->Show();
  Pump();
  std::vector<std::pair<WPARAM, bool>> seen; // the new state, and whether the button reported it pushed after
  // Kept both to be called from the replacement and to be put back at the end.
  TWndMethod own = button->WindowProc();
  button->SetWindowProc([&, own](TMessage& Message) {
    // The button's own procedure goes first, so that the state asked for below is the one after
    // the change. That query passes through this same lambda, but as BM_GETSTATE it does not
    // recurse further.
    own(Message);
    if (Message.Msg == BM_SETSTATE)
      seen.emplace_back(Message.WParam,
                        (SendMessageW(button->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0);
  });
  const TPoint p = button->ClientToScreen(TPoint(10, 10));
  // The press and release carry no position, so the pointer has to be over the button first.
  KxHeadlessMouseMove(p.X, p.Y);
  KxHeadlessMouseDown();
  Pump();
  KxHeadlessMouseUp();
  Pump();
  const std::vector<std::pair<WPARAM, bool>> expected = {{TRUE, true}, {FALSE, false}};
  EXPECT_EQ(seen, expected);
  // The lambda refers to locals of this test, while the button lives on until the teardown.
  button->SetWindowProc(own);
}

TEST_F(StdControlsTest, ListBoxesAndComboBoxesChooseByMouseAndKeys) {
  auto* list = Place<TListBox>(form, form, Bounds(10, 10, 120, 100));
  // Sorting turns the order of adding into apple, fig, kiwi, pear, and the indexes below count in
  // that order.
  list->SetSorted(true);
  for (const char16_t* s : {u"pear", u"apple", u"fig", u"kiwi"})
    list->Items()->Add(s);
  auto* combo = Place<TComboBox>(form, form, Bounds(150, 10, 120, 21));
  combo->SetStyle(csDropDownList);
  for (const char16_t* s : {u"UK", u"NL", u"DE", u"DEFAULT"})
    combo->Items()->Add(s);
  combo->SetItemIndex(combo->Items()->IndexOf(u"DEFAULT"));
  auto* editCombo = Place<TComboBox>(form, form, Bounds(150, 50, 120, 21));
  editCombo->Items()->Add(u"alpha");
  int listClicks = 0, comboChanges = 0, editChanges = 0;
  list->OnClick = [&](TObject*) { ++listClicks; };
  combo->OnChange = [&](TObject*) { ++comboChanges; };
  editCombo->OnChange = [&](TObject*) { ++editChanges; };
  form->Show();
  Pump();
  EXPECT_EQ(list->Items()->Strings(0), u"apple"); // the window sorts
  EXPECT_EQ(combo->Text(), u"DEFAULT");

  int h = list->ItemHeight();
  // Two and a half rows down is the middle of the third row, index 2.
  Click(list, 10, h * 2 + h / 2);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), u"kiwi");
  KxHeadlessKey(VK_DOWN);
  Pump();
  EXPECT_EQ(list->ItemIndex(), 3);
  // The arrow key counts as a click just as the mouse does.
  EXPECT_EQ(listClicks, 2);

  // Drop the list down with a click, choose the second item in it.
  Click(combo, 60, 10);
  ASSERT_TRUE(combo->DroppedDown());
  // The open list lies below the closed box, 21 pixels high. One item height further and 4 pixels
  // in is the second item, "NL".
  Click(combo, 10, 21 + static_cast<int>(SendMessageW(combo->Handle(), CB_GETITEMHEIGHT, 0, 0)) + 4);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), u"NL");
  KxHeadlessKey(VK_UP);
  Pump();
  EXPECT_EQ(combo->Text(), u"UK");
  // One for the choice in the list and one for the arrow key. The item set from code came before
  // the handler was assigned.
  EXPECT_EQ(comboChanges, 2);

  Click(editCombo, 10, 10);
  KxHeadlessText(u"be");
  Pump();
  EXPECT_EQ(editCombo->Text(), u"be");
  // The typed text matches no item, so none is chosen, while each of the two letters still reports
  // a change.
  EXPECT_EQ(editCombo->ItemIndex(), -1);
  EXPECT_EQ(editChanges, 2);
  // Items survive a new window.
  list->SetMultiSelect(true);
  EXPECT_EQ(list->Items()->Count(), 4);
  list->SetSelected(1, true);
  list->SetSelected(3, true);
  EXPECT_EQ(list->SelCount(), 2);
}

// ShowModal does not return until the form has a modal result, so the action of each case has to
// run from the idle handler inside it. The same form is shown again for every case.
TEST_F(StdControlsTest, ModalFormReturnsTheModalResultOfItsButtons) {
  auto* ok = Place<TButton>(form, form, Bounds(10, 10, 75, 25));
  ok->SetModalResult(mrOk);
  ok->SetDefault(true);
  auto* cancel = Place<TButton>(form, form, Bounds(100, 10, 75, 25));
  cancel->SetModalResult(mrCancel);
  cancel->SetCancel(true);
  auto* edit = Place<TEdit>(form, form, Bounds(10, 50, 100, 21));
  struct Case {
    const char* What;
    std::function<void()> Act;
    TModalResult Expected;
  };
  const Case cases[] = {
      {"click OK", [&] { Click(ok, 5, 5); }, mrOk},
      {"Escape", [&] { KxHeadlessKey(VK_ESCAPE); }, mrCancel},
      {"Return in the edit",
       [&] {
         // With an edit in focus, Return can reach OK only because OK is the default button.
         edit->SetFocus();
         KxHeadlessKey(VK_RETURN);
       },
       mrOk},
  };
  for (const Case& c : cases) {
    bool acted = false;
    Application->OnIdle = [&](TObject*, bool& Done) {
      // Acts once per case and only when the form is up; idle may come several times before the
      // form closes.
      if (!acted && form->Showing()) {
        acted = true;
        c.Act();
      }
      // Asks for idle to be called again, so the loop does not wait for a message before the form
      // is showing.
      Done = false;
    };
    EXPECT_EQ(form->ShowModal(), c.Expected) << c.What;
  }
}

TEST_F(StdControlsTest, TimerTicksOnTheFakeClockWhileEnabled) {
  TFakeClock clock;
  SetClock(&clock);
  auto* timer = New<TTimer>(form);
  timer->SetInterval(800);
  int ticks = 0;
  timer->OnTimer = [&](TObject*) { ++ticks; };
  Pump();
  // One millisecond short of the interval, so no tick yet; the next step completes the 800.
  clock.Advance(799);
  Pump();
  EXPECT_EQ(ticks, 0);
  clock.Advance(1);
  Pump();
  EXPECT_EQ(ticks, 1);
  clock.Advance(1600); // late: one tick, and the count starts again from now
  Pump();
  EXPECT_EQ(ticks, 2);
  timer->SetEnabled(false);
  // Time that passes while the timer is disabled is not made up: after it is enabled again, 100
  // milliseconds at an interval of 100 give one tick.
  clock.Advance(5000);
  Pump();
  EXPECT_EQ(ticks, 2);
  timer->SetEnabled(true);
  timer->SetInterval(100);
  clock.Advance(100);
  Pump();
  EXPECT_EQ(ticks, 3);
  // Freed ahead of the form to show that a timer that is gone no longer calls its handler.
  timer->Free();
  clock.Advance(1000);
  Pump();
  EXPECT_EQ(ticks, 3);
}

TEST_F(StdControlsTest, PopupMenuOpensOnRightClickAndClicksTheChosenItem) {
  auto* panel = Place<TPanel>(form, form, Bounds(10, 10, 200, 100));
  auto* menu = New<TPopupMenu>(form);
  std::vector<std::string> log;
  // The two flags are checked and enabled: this item starts unchecked and enabled, while "Exit"
  // below is created disabled.
  TMenuItem* full = NewItem(
      u"Full screen", TextToShortCut(u"Shift+F11"), false, true, [&](TObject*) { log.push_back("full"); },
      u"", form);
  full->SetDefault(true);
  full->SetAutoCheck(true);
  TMenuItem* refresh = NewItem(
      u"&Refresh", TextToShortCut(u"F5"), false, true, [&](TObject*) { log.push_back("refresh"); }, u"",
      form);
  TMenuItem* hidden = NewItem(
      u"Hidden", 0, false, true, [&](TObject*) { log.push_back("hidden"); }, u"", form);
  // Out of the menu on the screen, but still counted among the items.
  hidden->SetVisible(false);
  menu->Items()->Add({full, refresh, hidden, NewLine(form),
                      NewItem(
                          u"Exit", 0, false, false, [&](TObject*) { log.push_back("exit"); }, u"", form)});
  menu->OnPopup = [&](TObject*) { log.push_back("popup"); };
  panel->SetPopupMenu(menu);
  form->Show();
  Pump();
  EXPECT_EQ(ShortCutToText(full->ShortCut()), u"Shift+F11");
  EXPECT_EQ(TextToShortCut(u"ctrl+s"), static_cast<TShortCut>(scCtrl | 'S'));
  // A single ampersand marks the access key and is dropped; a doubled one stands for the character
  // itself.
  EXPECT_EQ(StripHotkey(u"&Save && go"), u"Save & go");

  // Each time the menu shows, the idle handler clicks the item at its position (invisible items are
  // not there: the second row is "Refresh").
  for (int row : {1, 0}) {
    // Set up before the menu opens, because the menu runs its own loop inside the SendMessageW
    // below. The row is captured by value.
    KxHeadlessSetIdleHandler([&, row] {
      RECT r{};
      GetMenuItemRect(nullptr, menu->Items()->Handle(), static_cast<UINT>(row), &r);
      // One click per opening is enough, so the handler takes itself away before it clicks.
      KxHeadlessSetIdleHandler(nullptr);
      KxHeadlessClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    });
    // What the right button's release brings: WM_CONTEXTMENU at the pointer.
    TPoint at = panel->ClientToScreen(TPoint(50, 50));
    KxHeadlessMouseMove(at.X, at.Y);
    SendMessageW(panel->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->Handle()),
                 MAKELPARAM(at.X, at.Y));
    Pump();
    EXPECT_EQ(menu->PopupComponent(), panel);
  }
  // Row 1 is clicked first, hence "refresh" before "full", and OnPopup runs ahead of each choice.
  const std::vector<std::string> expected = {"popup", "refresh", "popup", "full"};
  EXPECT_EQ(log, expected);
  // Set by the click, since the item checks itself.
  EXPECT_TRUE(full->Checked());
  // Removing an item from the tree and freeing the menu leave nothing behind.
  menu->Items()->Remove(refresh);
  refresh->Free();
  // Five items were added, the hidden one and the separator included, and one was removed.
  EXPECT_EQ(menu->Items()->Count(), 4);
  EXPECT_EQ(menu->Items()->Find(u"exit")->Enabled(), false);
}

TEST_F(StdControlsTest, ApplicationEventsGetTheExceptionsOfHandlers) {
  auto* first = New<TApplicationEvents>(form);
  // Created last, so it is asked first.
  auto* second = New<TApplicationEvents>(form);
  std::vector<std::string> log;
  first->OnException = [&](TObject*, Exception& E) { log.push_back("first " + StringToUTF8(E.Message())); };
  second->OnException = [&](TObject*, Exception& E) {
    log.push_back("second " + StringToUTF8(E.Message()));
    // Ends the round here, so the first click does not reach the other component.
    second->CancelDispatch();
  };
  auto* button = Place<TButton>(form, form, Bounds(10, 10, 75, 25));
  button->OnClick = [](TObject*) { throw Exception(u"boom"); };
  form->Show();
  Pump();
  Click(button, 5, 5);
  // Moves this one to the front. It does not cancel, so the second click is logged by both: "first
  // boom", then "second boom".
  first->Activate();
  Click(button, 5, 5);
  const std::vector<std::string> expected = {"second boom", "first boom", "second boom"};
  EXPECT_EQ(log, expected);
  second->Free();
  first->Free();
  // With both components gone, the application must be left without a handler that would call into
  // them.
  EXPECT_FALSE(Application->OnException);
}

TEST_F(StdControlsTest, LabelsSizeThemselvesAndPanelsFrameTheirCaption) {
  auto* label = Place<TLabel>(form, form, Bounds(10, 10, 10, 10));
  label->SetCaption(u"&Name");
  auto* edit = Place<TEdit>(form, form, Bounds(100, 10, 100, 21));
  label->SetFocusControl(edit);
  auto* wrapped = Place<TLabel>(form, form, Bounds(10, 40, 60, 10));
  wrapped->SetWordWrap(true);
  wrapped->SetCaption(u"one two three four");
  auto* panel = Place<TPanel>(form, form, Bounds(10, 150, 100, 40));
  panel->SetBevelOuter(bvLowered);
  panel->SetBevelInner(bvRaised);
  panel->SetBevelWidth(2);
  form->Show();
  Pump();
  EXPECT_GT(label->Width(), 20);
  // The label keeps its width of 60 and grows downwards instead, to about two lines or more.
  EXPECT_GT(wrapped->Height(), 2 * label->Height() - 2);
  EXPECT_LE(wrapped->Width(), 60);
  EXPECT_EQ(panel->ClientRect().Width(), 100);
  TRect inner = panel->ClientRect();
  EXPECT_EQ(panel->ControlCount(), 0);
  // Alt+N focuses the label's control.
  KxHeadlessKey('N', VK_MENU);
  Pump();
  EXPECT_TRUE(edit->Focused());
  // The panel's corner is at (10, 150). Its lowered outer bevel starts there in the shadow color
  // and is 2 pixels wide, so the raised inner one starts in the highlight color at (12, 152).
  EXPECT_EQ(KxHeadlessWindowPixel(form->Handle(), 10, 150), static_cast<COLORREF>(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(KxHeadlessWindowPixel(form->Handle(), 12, 152),
            static_cast<COLORREF>(ColorToRGB(clBtnHighlight)));
  (void)inner;
}

} // namespace

namespace {

// Compares the whole form with a stored picture, so a change to any position, caption or state
// below needs a new picture too.
TEST_F(StdControlsTest, StandardControlsFormMatchesItsGoldenImage) {
  auto* panel = Place<TPanel>(form, form, Bounds(0, 0, 420, 30));
  panel->SetAlign(alTop);
  panel->SetCaption(u"Kavrin Wallboard");
  auto* label = Place<TLabel>(form, form, Bounds(10, 40, 10, 10));
  label->SetCaption(u"&Host:");
  auto* edit = Place<TEdit>(form, form, Bounds(60, 38, 140, 21));
  edit->SetText(u"localhost");
  auto* memo = Place<TMemo>(form, form, Bounds(10, 70, 190, 70));
  memo->SetScrollBars(ssVertical);
  memo->Lines()->Add(u"<HELLO>8.0.0");
  memo->Lines()->Add(u"<ALIVE>");
  auto* ok = Place<TButton>(form, form, Bounds(10, 260, 75, 25));
  ok->SetCaption(u"OK");
  ok->SetDefault(true);
  auto* cancel = Place<TButton>(form, form, Bounds(95, 260, 75, 25));
  cancel->SetCaption(u"Cancel");
  auto* check = Place<TCheckBox>(form, form, Bounds(10, 150, 150, 17));
  check->SetCaption(u"Show total bar");
  check->SetChecked(true);
  auto* group = Place<TGroupBox>(form, form, Bounds(10, 175, 190, 75));
  group->SetCaption(u"Members");
  // Owned by the form but placed in the group box, so its bounds count from the group's corner.
  // Sharing that parent also makes the two radio buttons exclude each other.
  auto* radio = Place<TRadioButton>(form, group, Bounds(10, 20, 150, 17));
  radio->SetCaption(u"Detailed");
  radio->SetChecked(true);
  Place<TRadioButton>(form, group, Bounds(10, 45, 150, 17))->SetCaption(u"Hidden");
  auto* list = Place<TListBox>(form, form, Bounds(220, 40, 190, 100));
  for (const char16_t* s : {u"Sales", u"Support", u"Billing"})
    list->Items()->Add(s);
  list->SetItemIndex(1);
  auto* combo = Place<TComboBox>(form, form, Bounds(220, 150, 190, 21));
  combo->SetStyle(csDropDownList);
  combo->Items()->Add(u"DEFAULT");
  combo->SetItemIndex(0);
  auto* groups = Place<TRadioGroup>(form, form, Bounds(220, 180, 190, 70));
  groups->SetCaption(u"View");
  groups->SetColumns(2);
  for (const char16_t* s : {u"One", u"Two", u"Three"})
    groups->Items()->Add(s);
  groups->SetItemIndex(2);
  form->Show();
  // The windows have to be painted before their image is taken.
  Pump();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(form->Handle()), "std_controls_form.png"));
}

} // namespace
