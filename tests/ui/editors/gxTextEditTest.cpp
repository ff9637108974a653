// The text editor: its defaults and registration, values kept in step with the inner edit, the maximum
// length, the window-text messages, selection without a caret, read-only and password editors, and text
// outside the US keyboard layout.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ComponentStream.h"
#include "tests/ui/editors/gxTextEditTestHost.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxFilterEditHelpers.h"
#include "ui/skins/kxSkinsRegistration.h"

using namespace edittest;

namespace {

class TgxTextEditTest : public TextEditFixture {};

// A new editor is 121 x 21 with BeepOnEnter; the unit registers the properties as "TextEdit" with their
// filter helper, and the properties name the published editor as their container.
TEST_F(TgxTextEditTest, DefaultsAndRegistration) {
  auto* AEdit = New<TgxTextEdit>(Form);
  EXPECT_EQ(AEdit->Width(), 121);
  EXPECT_EQ(AEdit->TControl::Height(), 21);
  EXPECT_TRUE(AEdit->BeepOnEnter());
  EXPECT_TRUE(AEdit->WantNavigationKeys());
  EXPECT_EQ(AEdit->ActiveProperties()->ClassType(), TgxTextEditProperties::StaticClass());
  EXPECT_EQ(AEdit->ActiveProperties()->GetContainerClass(), TgxTextEdit::StaticClass());
  EXPECT_NE(AEdit->LookupData(), nullptr);
  TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties();
  const Integer AIndex = ARegistry->GetIndexByClass(TgxTextEditProperties::StaticClass());
  ASSERT_GE(AIndex, 0);
  EXPECT_EQ(ARegistry->Descriptions(AIndex), u"TextEdit");
  EXPECT_EQ(ARegistry->Hints(AIndex), u"TextEdit|Represents a single line text editor");
  const TClass AHelper = FilterEditsController()->FindHelper(TgxTextEditProperties::StaticClass());
  ASSERT_EQ(AHelper, TgxFilterTextEditHelper::StaticClass());
  EXPECT_EQ(gxFilterEditHelper(AHelper)->GetFilterEditClass(), TgxTextEdit::StaticClass());
  gxTextEditUnitInitialize(); // a second start registers nothing twice
  EXPECT_EQ(ARegistry->GetIndexByClass(TgxTextEditProperties::StaticClass()), AIndex);
}

// Typed text is the display text at once and becomes the edit value when the editor is left; a text
// set from code is the value at once and leaves the editor unmodified.
TEST_F(TgxTextEditTest, TypedAndSetTextReachTheValue) {
  TgxTextEdit* AEdit = MakeTextEdit();
  auto* AOther = New<TgxTextEdit>(Form);
  AOther->SetBoundsRect(Bounds(20, 60, 160, 21));
  AOther->SetParent(Form);
  Integer AChanges = 0;
  AEdit->Properties()->OnChange = [&](TObject*) { ++AChanges; };
  Type(u"hello");
  EXPECT_EQ(AEdit->Text(), u"hello");
  EXPECT_EQ(AChanges, 5);
  EXPECT_TRUE(AEdit->ModifiedAfterEnter());
  EXPECT_TRUE(VarIsNull(AEdit->EditValue()));
  EXPECT_EQ(VarToStr(AEdit->EditingValue()), u"hello");
  AOther->SetFocus();
  Pump();
  EXPECT_EQ(VarToStr(AEdit->EditValue()), u"hello");
  AEdit->SetText(u"abc");
  EXPECT_EQ(Inner(AEdit)->Text(), u"abc");
  EXPECT_EQ(VarToStr(AEdit->EditValue()), u"abc");
  EXPECT_FALSE(AEdit->Modified());
  AEdit->SetEditValue(Variant(u"from value"));
  EXPECT_EQ(AEdit->Text(), u"from value");
}

// With a maximum length only the inserted text gives way: replacing "bc" in "abcde" by "xyz" keeps the
// "e" the user typed. Through SetSelText in a focused editor and through the clipboard alike.
TEST_F(TgxTextEditTest, MaximumLengthCutsTheInsertedTextOnly) {
  TgxTextEdit* AEdit = MakeTextEdit();
  struct Case {
    const char* Name;
    Integer MaxLength;
    Integer SelStart, SelLength;
    const char16_t* Inserted;
    const char16_t* Text;
    Integer Caret;
  };
  const Case kCases[] = {
      {"selection replaced", 5, 1, 2, u"xyz", u"axyde", 3},
      {"full, caret at the end", 5, 5, 0, u"x", u"abcde", 5},
      {"everything replaced", 5, 0, 5, u"1234567", u"12345", 5},
      {"no maximum", 0, 1, 2, u"xyz", u"axyzde", 4},
      {"room for one", 6, 5, 0, u"xy", u"abcdex", 6},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    AEdit->Properties()->SetMaxLength(C.MaxLength);
    AEdit->SetText(u"abcde");
    for (bool AByClipboard : {false, true}) {
      AEdit->SetText(u"abcde");
      AEdit->SetSelection(C.SelStart, C.SelLength);
      if (AByClipboard) {
        SetClip(C.Inserted);
        Chord('V', {VK_CONTROL});
      } else
        AEdit->SetSelText(C.Inserted);
      EXPECT_EQ(AEdit->Text(), C.Text) << (AByClipboard ? "pasted" : "SetSelText");
      EXPECT_EQ(AEdit->SelStart(), C.Caret);
      EXPECT_EQ(AEdit->SelLength(), 0);
    }
  }
  // Typing stops at the limit; without one any length is taken.
  AEdit->Properties()->SetMaxLength(3);
  AEdit->SetText(String());
  Type(u"abcdef");
  EXPECT_EQ(AEdit->Text(), u"abc");
  AEdit->Properties()->SetMaxLength(0);
  AEdit->SetText(String());
  const String ALong(600, u'w');
  Type(ALong);
  EXPECT_EQ(AEdit->Text(), ALong);
}

// WM_GETTEXT copies at most the buffer less one character and answers the count.
TEST_F(TgxTextEditTest, GetTextCopiesWhatTheBufferHolds) {
  TgxTextEdit* AEdit = MakeTextEdit();
  AEdit->SetText(u"abcdef");
  for (WPARAM ASize : {WPARAM{0}, WPARAM{1}, WPARAM{4}}) {
    Char ABuffer[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', 0};
    const LRESULT ACount =
        SendMessageW(AEdit->Handle(), WM_GETTEXT, ASize, reinterpret_cast<LPARAM>(ABuffer));
    const String AExpected = ASize == 4 ? u"abc" : u"";
    EXPECT_EQ(ACount, static_cast<LRESULT>(AExpected.size())) << ASize;
    if (ASize > 0) {
      EXPECT_EQ(String(ABuffer), AExpected) << ASize;
    } else {
      EXPECT_EQ(ABuffer[0], u'#') << "a buffer of no characters is not touched";
    }
  }
  EXPECT_EQ(SendMessageW(AEdit->Handle(), WM_GETTEXTLENGTH, 0, 0), 6);
}

// A selection set at once (SetSelection) is the one its start and then its length give: kept within the
// text, the caret at its end, the text scrolled as far in an editor too narrow for it.
TEST_F(TgxTextEditTest, ASelectionSetAtOnceIsItsStartThenItsLength) {
  TgxTextEdit* AEdit = MakeTextEdit(Bounds(20, 20, 60, 21));
  const String AText = u"abcdefghijklmnopqrstuvwxyz0123456789";
  struct Case {
    Integer SelStart, SelLength;
  };
  const Case kCases[] = {{0, 0}, {3, 4}, {30, 6}, {34, 10}, {50, 2}, {20, 0}, {0, 36}};
  struct TState {
    Integer SelStart, SelLength, Caret, FirstVisible;
  };
  auto AState = [&] {
    return TState{AEdit->SelStart(), AEdit->SelLength(), AEdit->CursorPos(),
                  AEdit->InnerTextEdit()->GetFirstVisibleCharIndex()};
  };
  auto AFromStart = [&] {
    AEdit->SetText(AText);
    AEdit->SetSelStart(0);
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(std::to_string(C.SelStart) + "+" + std::to_string(C.SelLength));
    AFromStart();
    AEdit->SetSelStart(C.SelStart);
    AEdit->SetSelLength(C.SelLength);
    const TState AExpected = AState();
    AFromStart();
    AEdit->SetSelection(C.SelStart, C.SelLength);
    const TState AGot = AState();
    EXPECT_EQ(AGot.SelStart, AExpected.SelStart);
    EXPECT_EQ(AGot.SelLength, AExpected.SelLength);
    EXPECT_EQ(AGot.Caret, AExpected.Caret);
    EXPECT_EQ(AGot.FirstVisible, AExpected.FirstVisible);
  }
  // The case that scrolls: the caret at the end of a text wider than the editor.
  AFromStart();
  AEdit->SetSelection(30, 6);
  EXPECT_GT(AEdit->InnerTextEdit()->GetFirstVisibleCharIndex(), 0);
}

// Without a caret (HideCursor, editing style esNoEdit) there is no selection to read and the user
// changes nothing through SetSelText; code still can.
TEST_F(TgxTextEditTest, NoEditStyleHasNoSelection) {
  TgxTextEdit* AEdit = MakeTextEdit();
  AEdit->SetText(u"abc");
  AEdit->Properties()->SetHideCursor(true);
  ASSERT_EQ(AEdit->ActiveProperties()->GetEditingStyle(), esNoEdit);
  Inner(AEdit)->SelectAll();
  EXPECT_EQ(AEdit->SelStart(), 0);
  EXPECT_EQ(AEdit->SelLength(), 0);
  AEdit->SetSelText(u"x");
  EXPECT_EQ(AEdit->Text(), u"abc");
  Type(u"z");
  EXPECT_EQ(AEdit->Text(), u"abc");
}

// A read-only editor moves its caret, selects and copies, and refuses every change by keys, the
// clipboard and its own operations; it takes the read-only colours.
TEST_F(TgxTextEditTest, ReadOnlyRefusesChangesAndStillCopies) {
  // The skins register before any window exists (registering them later repaints every window once
  // per skin).
  kxSkinsInitializeSkins();
  TgxTextEdit* AEdit = MakeTextEdit();
  auto* APlain = MakeTextEdit(Bounds(20, 60, 160, 21), false);
  AEdit->SetText(u"hello world");
  AEdit->Properties()->SetReadOnly(true);
  Pump();
  SetClip(u"pasted");
  Key(VK_HOME);
  Chord(VK_RIGHT, {VK_SHIFT});
  EXPECT_EQ(AEdit->SelLength(), 1);
  const struct {
    const char* Name;
    std::function<void()> Act;
  } kChanges[] = {
      {"typing", [&] { Type(u"xy"); }},
      {"Ctrl+V", [&] { Chord('V', {VK_CONTROL}); }},
      {"Shift+Insert", [&] { Chord(VK_INSERT, {VK_SHIFT}); }},
      {"Ctrl+X", [&] { Chord('X', {VK_CONTROL}); }},
      {"Shift+Delete", [&] { Chord(VK_DELETE, {VK_SHIFT}); }},
      {"Delete", [&] { Key(VK_DELETE); }},
      {"Backspace", [&] { Key(VK_BACK); }},
      {"Ctrl+Z", [&] { Chord('Z', {VK_CONTROL}); }},
      {"SetSelText", [&] { AEdit->SetSelText(u"q"); }},
      {"CutToClipboard", [&] { AEdit->CutToClipboard(); }},
      {"PasteFromClipboard", [&] { AEdit->PasteFromClipboard(); }},
      {"ClearSelection", [&] { AEdit->ClearSelection(); }},
  };
  for (const auto& C : kChanges) {
    C.Act();
    EXPECT_EQ(AEdit->Text(), u"hello world") << C.Name;
    EXPECT_EQ(Clip(), u"pasted") << C.Name;
  }
  EXPECT_FALSE(AEdit->ModifiedAfterEnter());
  Chord('A', {VK_CONTROL});
  EXPECT_EQ(AEdit->SelLength(), 11);
  Chord('C', {VK_CONTROL});
  EXPECT_EQ(Clip(), u"hello world");
  Chord(VK_LEFT, {VK_CONTROL});
  EXPECT_EQ(AEdit->SelLength(), 0);
  EXPECT_EQ(AEdit->GetEditStateColorKind(), esckReadOnly);
  // The classic painters paint read-only editors as normal ones; a skin has colours of its own for
  // them, which the inner edit takes too.
  for (TgxTextEdit* E : {AEdit, APlain})
    E->Style()->LookAndFeel()->SetSkinName(u"Foggy");
  Pump();
  TgxCustomLookAndFeelPainter* APainter = AEdit->Style()->LookAndFeel()->Painter();
  ASSERT_TRUE(gxColorIsValid(APainter->DefaultEditorBackgroundColorEx(esckReadOnly)));
  EXPECT_EQ(AEdit->ViewInfo()->BackgroundColor(), APainter->DefaultEditorBackgroundColorEx(esckReadOnly));
  EXPECT_NE(AEdit->ViewInfo()->BackgroundColor(), APlain->ViewInfo()->BackgroundColor());
  EXPECT_EQ(Inner(AEdit)->Color(), AEdit->ViewInfo()->BackgroundColor());
}

// A password editor echoes "*" for PasswordChar #0, focused and drawn unfocused, and puts nothing
// on the clipboard.
TEST_F(TgxTextEditTest, PasswordEchoesStarsAndCopiesNothing) {
  TgxTextEdit* AEdit = MakeTextEdit();
  auto* AOther = MakeTextEdit(Bounds(20, 60, 160, 21), false);
  AEdit->Properties()->SetEchoMode(eemPassword);
  Pump();
  AEdit->SetFocus();
  Pump();
  Type(u"abcd");
  EXPECT_EQ(AEdit->Text(), u"abcd");
  EXPECT_EQ(SendMessageW(Inner(AEdit)->Handle(), EM_GETPASSWORDCHAR, 0, 0), u'*');
  SetClip(u"before");
  Chord('A', {VK_CONTROL});
  Chord('C', {VK_CONTROL});
  AEdit->CopyToClipboard();
  EXPECT_EQ(Clip(), u"before");
  AOther->SetFocus();
  Pump();
  EXPECT_EQ(AEdit->ViewInfo()->Text, u"****");
}

// Characters outside the US layout arrive as key packets, through the clipboard and under upper case,
// which leaves "ß" as it is.
TEST_F(TgxTextEditTest, TextOutsideTheUsLayout) {
  TgxTextEdit* AEdit = MakeTextEdit();
  const char16_t* kWords[] = {u"Grüße", u"Hélène", u"ß", u"œ"};
  for (const char16_t* AWord : kWords) {
    AEdit->SetText(String());
    Type(AWord);
    EXPECT_EQ(AEdit->Text(), AWord) << "typed";
    Chord('A', {VK_CONTROL});
    Chord('C', {VK_CONTROL});
    EXPECT_EQ(Clip(), AWord);
    Chord('V', {VK_CONTROL});
    Chord('V', {VK_CONTROL});
    EXPECT_EQ(AEdit->Text(), String(AWord) + AWord) << "pasted";
  }
  AEdit->Properties()->SetCharCase(ecUpperCase);
  AEdit->SetText(String());
  Type(u"Grüße œ");
  EXPECT_EQ(AEdit->Text(), u"GRÜßE Œ");
  SetClip(u"straße");
  Chord('V', {VK_CONTROL});
  EXPECT_EQ(AEdit->Text(), u"GRÜßE ŒSTRAßE");
}

// Filed as the root, an editor writes its settings but not its inner edit (its own part, made again
// with it), and reads back into a new editor.
TEST_F(TgxTextEditTest, FiledAsTheRootItReadsBack) {
  TgxTextEdit* ASource = MakeTextEdit(Bounds(20, 20, 160, 21), false);
  static_cast<TComponent*>(ASource)->SetName(u"HostEdit");
  ASource->SetText(u"Grüße Hélène");
  ASource->SetTextHint(u"host name");
  ASource->SetBeepOnEnter(false);
  const TBytes ABytes = streamtest::WriteRoot(ASource);
  const String AText = streamtest::AsText(ABytes);
  EXPECT_EQ(AText.find(u"InnerTextEdit"), String::npos) << StringToUTF8(AText);
  ASource->Free();
  auto* ACopy = New<TgxTextEdit>(Form);
  ACopy->SetParent(Form);
  ASSERT_NO_THROW(streamtest::ReadRoot(ABytes, ACopy));
  EXPECT_EQ(ACopy->Name(), u"HostEdit");
  EXPECT_EQ(ACopy->Text(), u"Grüße Hélène");
  EXPECT_EQ(ACopy->TextHint(), u"host name");
  EXPECT_FALSE(ACopy->BeepOnEnter());
  EXPECT_EQ(ACopy->InnerEdit()->GetControl()->Owner(), ACopy);
  EXPECT_EQ(streamtest::AsText(streamtest::WriteRoot(ACopy)).find(u"InnerTextEdit"), String::npos);
}

} // namespace
