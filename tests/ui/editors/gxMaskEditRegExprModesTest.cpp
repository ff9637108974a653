// The mask edit's regular-expression modes: formatting, validation and the forced prefix without an
// editor, the compile error's message, and the modes in a mask edit driven by headless scripted input
// (typing, refusals with beeps, cutting off a tail that no longer fits, Backspace, Delete, arrows, Home,
// End, paste, forced characters typed and taken back with the character before them).
#include <gtest/gtest.h>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Owned.h"
#include "tests/ui/editors/gxMaskEditTestHost.h"
#include "ui/editors/gxMaskEditRegExprModes.h"
#include "ui/editors/gxRegExpr.h"

using namespace masktest;

namespace {

class TgxMaskEditRegExprModesTest : public MaskEditFixture {};

} // namespace

// Without an editor: formatting keeps the accepted characters in the expression's case, validation
// wants every character accepted and a final state (unless IgnoreMaskBlank), the extended mode shows and
// accepts its forced prefix.
TEST_F(TgxMaskEditRegExprModesTest, FormattingAndValidationWithoutAnEditor) {
  auto AProperties = MakeOwned<TgxMaskEditProperties>(static_cast<TPersistent*>(nullptr));
  AProperties->SetCaseInsensitive(true);
  struct Case {
    TgxEditMaskKind Kind;
    const char16_t* Mask;
    bool IgnoreMaskBlank;
    const char16_t* Text;
    const char* Formatted;
    bool Valid;
    const char* Empty;
  };
  const Case kCases[] = {
      {emkRegExpr, u"[A-Z]{2}-\\d{4}", false, u"KX-20x48", "KX-2048", false, ""},
      {emkRegExpr, u"[A-Z]{2}-\\d{4}", false, u"KX-2048", "KX-2048", true, ""},
      {emkRegExpr, u"[A-Z]{2}-\\d{4}", false, u"KX-20", "KX-20", false, ""},
      {emkRegExpr, u"[A-Z]{2}-\\d{4}", true, u"KX-20", "KX-20", true, ""},
      {emkRegExpr, u"[A-Z]{2}-\\d{4}", false, u"", "", true, ""},
      {emkRegExpr, u"'ok'", false, u"OK", "ok", true, ""},
      {emkRegExprEx, u"'+7('\\d{3}')'", false, u"", "+7(", true, "+7("},
      {emkRegExprEx, u"'+7('\\d{3}')'", false, u"+7(12", "+7(12", false, "+7("},
      {emkRegExprEx, u"'+7('\\d{3}')'", false, u"+7(123", "+7(123)", false, "+7("},
      {emkRegExprEx, u"'+7('\\d{3}')'", false, u"+7(123)", "+7(123)", true, "+7("},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(U8(C.Mask) + " " + U8(C.Text));
    AProperties->SetIgnoreMaskBlank(C.IgnoreMaskBlank);
    AProperties->SetMaskKind(C.Kind);
    AProperties->SetEditMask(C.Mask);
    TOwned<TgxMaskEditCustomMode> AMode(AProperties->CreateMode());
    ASSERT_TRUE(AMode);
    EXPECT_EQ(AMode->GetMaskKind(), C.Kind);
    EXPECT_EQ(U8(AMode->GetFormattedText(C.Text)), C.Formatted);
    EXPECT_EQ(AMode->IsFullValidText(C.Text), C.Valid);
    EXPECT_EQ(U8(AMode->GetEmptyString()), C.Empty);
    EXPECT_EQ(U8(AMode->GetUpdatedText(C.Text)), U8(C.Text));
  }

  // A mask that does not compile: every error on its own line under the heading; the mask stays.
  AProperties->SetEditMask(u"\\d+");
  try {
    AProperties->SetEditMask(u"*a|");
    ADD_FAILURE();
  } catch (EgxMaskEditError& E) {
    EXPECT_EQ(U8(E.Message()), "Regular expression errors:\r\nLine1, Char1: Illegal quantifier '*'\r\n"
                               "The alternative should not be empty");
  }
  EXPECT_EQ(U8(AProperties->EditMask()), "\\d+");
}

TEST_F(TgxMaskEditRegExprModesTest, RegExprModeByScriptedInput) {
  TgxMaskEdit* AEdit = MakeMaskEdit(emkRegExpr, u"\\d{3}-\\d{4}");
  Run(AEdit, {
                 {"digits", 0, 0, "555", "555", 3, 0, 0},
                 {"a refused letter beeps", 0, 0, "x", "555", 3, 0, 1},
                 {"the literal and more digits", 0, 0, "-12", "555-12", 6, 0, 0},
                 {"Backspace", 0, 0, "\b", "555-1", 5, 0, 0},
                 {"Left", VK_LEFT, 0, nullptr, "555-1", 4, 0, 0},
                 {"Left to the literal", VK_LEFT, 0, nullptr, "555-1", 3, 0, 0},
                 {"a digit where the literal belongs", 0, 0, "7", "555-1", 3, 0, 1},
                 {"Home", VK_HOME, 0, nullptr, "555-1", 0, 0, 0},
                 {"inserting cuts off a tail that no longer fits", 0, 0, "9", "9", 1, 0, 0},
                 {"more", 0, 0, "87-6543", "987-6543", 8, 0, 0},
                 {"full: refused", 0, 0, "1", "987-6543", 8, 0, 1},
                 {"Shift+Left selects", VK_LEFT, VK_SHIFT, nullptr, "987-6543", 7, 1, 0},
                 {"typing over the selection", 0, 0, "0", "987-6540", 8, 0, 0},
                 {"Ctrl+Left is Home", VK_LEFT, VK_CONTROL, nullptr, "987-6540", 0, 0, 0},
                 {"Right", VK_RIGHT, 0, nullptr, "987-6540", 1, 0, 0},
                 {"Ctrl+Right is End", VK_RIGHT, VK_CONTROL, nullptr, "987-6540", 8, 0, 0},
             });
  for (int I = 0; I < 4; ++I)
    Key(VK_LEFT);
  Run(AEdit, {
                 {"Delete keeps a tail that fits", VK_DELETE, 0, nullptr, "987-540", 4, 0, 0},
                 {"Home", VK_HOME, 0, nullptr, "987-540", 0, 0, 0},
                 {"Delete cuts a tail that no longer fits", VK_DELETE, 0, nullptr, "", 0, 0, 0},
                 {"typed again", 0, 0, "123-4", "123-4", 5, 0, 0},
                 {"Left", VK_LEFT, 0, nullptr, "123-4", 4, 0, 0},
                 {"Backspace on the literal cuts the tail", 0, 0, "\b", "123", 3, 0, 0},
             });
  EXPECT_EQ(U8(AEdit->Text()), "123");

  // A paste goes through the expression: the text stays a prefix the expression accepts.
  AEdit->SetSelStart(0);
  AEdit->SetSelLength(8);
  SetClipboardText(u"12");
  AEdit->PasteFromClipboard();
  Pump();
  EXPECT_EQ(U8(AEdit->EditText()), "12");
  Run(AEdit, {{"typing after the paste", 0, 0, "3-4", "123-4", 5, 0, 0}});
}

TEST_F(TgxMaskEditRegExprModesTest, ExtendedModeTypesAndTakesBackForcedCharacters) {
  TgxMaskEdit* AEdit = MakeMaskEdit(emkRegExprEx, u"'+7('\\d{3}')'\\d{2}-\\d{2}");
  EXPECT_EQ(U8(AEdit->EditText()), "+7(");
  AEdit->SetSelStart(3);
  AEdit->SetSelLength(0);
  Run(AEdit, {
                 {"digits", 0, 0, "12", "+7(12", 5, 0, 0},
                 {"the third digit brings ')'", 0, 0, "3", "+7(123)", 7, 0, 0},
                 {"two digits bring '-'", 0, 0, "45", "+7(123)45-", 10, 0, 0},
                 {"a letter is refused", 0, 0, "a", "+7(123)45-", 10, 0, 1},
                 {"Left passes back over '-' and its digit", VK_LEFT, 0, nullptr, "+7(123)45-", 8, 0, 0},
                 {"Right passes over both again", VK_RIGHT, 0, nullptr, "+7(123)45-", 10, 0, 0},
                 {"Backspace takes '-' with the digit", 0, 0, "\b", "+7(123)4", 8, 0, 0},
                 {"Backspace", 0, 0, "\b", "+7(123)", 7, 0, 0},
                 {"Backspace takes ')' with the digit", 0, 0, "\b", "+7(12", 5, 0, 0},
                 {"Backspace", 0, 0, "\b\b", "+7(", 3, 0, 0},
                 {"the forced prefix stays", 0, 0, "\b", "+7(", 3, 0, 1},
                 {"Home", VK_HOME, 0, nullptr, "+7(", 0, 0, 0},
                 {"Delete before the prefix beeps", VK_DELETE, 0, nullptr, "+7(", 0, 0, 1},
                 {"typing at the start goes after the prefix", 0, 0, "9", "+7(9", 4, 0, 0},
             });
  EXPECT_FALSE(AEdit->ActiveProperties()->IsMasked() && AEdit->Mode()->IsFullValidText(AEdit->EditText()));
}

// Case: with CaseInsensitive (the default) typed letters take the expression's case; without it they
// are refused. The properties' change reaches the mode's expression.
TEST_F(TgxMaskEditRegExprModesTest, CaseFollowsTheProperties) {
  TgxMaskEdit* AEdit = MakeMaskEdit(emkRegExpr, u"'KX-'\\d+");
  Run(AEdit, {{"folded", 0, 0, "kx-12", "KX-12", 5, 0, 0}});
  AEdit->ActiveProperties()->SetCaseInsensitive(false);
  Pump();
  AEdit->SetSelStart(0);
  AEdit->SetSelLength(5);
  Run(AEdit, {{"refused", 0, 0, "k", "KX-12", 0, 5, 1}, {"exact", 0, 0, "K", "K", 1, 0, 0}});
}

// Ctrl+Z restores the inner edit's earlier text, which the mask may refuse (a tail cut off after a
// character typed before it comes back behind that character): the mode then keeps its last accepted
// text; an undone text the mask takes stays. Every text is checked against a fresh expression.
TEST_F(TgxMaskEditRegExprModesTest, UndoEndsWithAnAcceptedText) {
  struct Case {
    const char* Name;
    TgxEditMaskKind Kind;
    const char16_t* Text; // typed; '<' is Left, 'z' is Ctrl+Z
    const char* Expected;
  };
  const Case ACases[] = {
      {"extended: a tail cut off, then undone", emkRegExprEx, u"1234<<2z", "+7(12-2"},
      {"extended: undo twice", emkRegExprEx, u"1234<<2zz", "+7(12-2"},
      {"extended: plain typing undone", emkRegExprEx, u"12z", "+7("},
      {"plain: a tail cut off, then undone", emkRegExpr, u"+7(12-34<<2z", "+7(12-"},
      {"plain: plain typing undone", emkRegExpr, u"+7(1z", ""},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    TgxMaskEdit* AEdit = MakeMaskEdit(C.Kind, u"'+7('\\d{2}'-'\\d{2}");
    AEdit->Properties()->SetIgnoreMaskBlank(true);
    AEdit->SetSelStart(static_cast<Integer>(AEdit->EditText().size()));
    AEdit->SetSelLength(0);
    for (const char16_t* P = C.Text; *P; ++P)
      if (*P == u'<')
        Key(VK_LEFT);
      else if (*P == u'z')
        Key('Z', VK_CONTROL);
      else
        Type(String(1, *P));
    EXPECT_EQ(U8(AEdit->EditText()), C.Expected);
    EXPECT_TRUE(AEdit->Mode()->IsFullValidText(AEdit->EditText()));
    FreeAndNil(AEdit);
  }
}

// What the keys leave is a text the editor's own expression takes character by character, in the letter
// case the editor shows: a typed letter is judged in that case (ranges never fold case), and Shift+Delete
// without a selection takes the character before the caret, over which the mode stepped back; after an
// undo has taken back a character the mode added, the next key is judged where the undone text ends,
// also after Right has stepped the caret back to that end; End over a text the editor shows in another
// letter case than the mode holds it leaves the expression where the text ends, not past the characters
// it would force after it.
TEST_F(TgxMaskEditRegExprModesTest, KeysLeaveATextTheExpressionTakes) {
  struct Case {
    const char* Name;
    TgxEditMaskKind Kind;
    TEditCharCase CharCase;
    const char16_t* Mask;
    const char16_t* Keys; // typed; '~' is Shift+Delete, '<' is Left, '>' is Right, '[' is Ctrl+Left,
                          // '^' is Ctrl+Z, '$' is End
    const char* Expected;
  };
  const Case ACases[] = {
      {"Shift+Delete at the end", emkRegExpr, ecNormal, u"\\d\\d", u"12~34", "13"},
      {"Shift+Delete in the middle cuts the tail", emkRegExpr, ecNormal, u"\\d\\d'-'\\d", u"12-3<<~5", "15"},
      {"Shift+Delete, a forced character after", emkRegExprEx, ecNormal, u"\\d\\d'-'\\d", u"1~23", "23-"},
      {"upper case: a lower-case range refuses", emkRegExpr, ecUpperCase, u"[a-z]\\d", u"a1", ""},
      {"upper case: an upper-case range takes", emkRegExpr, ecUpperCase, u"[A-Z]\\d", u"b2", "B2"},
      {"lower case: an inverted range refuses", emkRegExpr, ecLowerCase, u"[^a-z]+", u"Q1", "1"},
      {"upper case, extended", emkRegExprEx, ecUpperCase, u"[A-Z]'-'\\d", u"c3", "C-3"},
      {"extended: the added literal undone, the next digit refused", emkRegExprEx, ecNormal,
       u"'+7('\\d{2}'-'\\d{2}", u"0<<2^2-3", "+7(20-3"},
      {"extended: a digit typed before the first, undone, then stepped over", emkRegExprEx, ecNormal,
       u"'+7('\\d{2}'-'\\d?", u"2[2^<>2-3", "+7(22-3"},
      {"extended, upper case: End over a text shown in the other case than the mode holds it", emkRegExprEx,
       ecUpperCase, u"\\da.'ok'", u"5<$<5", "5A"},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    TgxMaskEdit* AEdit = MakeMaskEdit(C.Kind, C.Mask);
    AEdit->ActiveProperties()->SetCharCase(C.CharCase);
    Pump();
    for (const char16_t* P = C.Keys; *P; ++P)
      if (*P == u'~')
        Key(VK_DELETE, VK_SHIFT);
      else if (*P == u'<')
        Key(VK_LEFT);
      else if (*P == u'>')
        Key(VK_RIGHT);
      else if (*P == u'[')
        Key(VK_LEFT, VK_CONTROL);
      else if (*P == u'^')
        Key('Z', VK_CONTROL);
      else if (*P == u'$')
        Key(VK_END);
      else
        Type(String(1, *P));
    const String AText = AEdit->EditText();
    EXPECT_EQ(U8(AText), C.Expected);
    auto ARegExpr = MakeOwned<TgxRegExpr>();
    ARegExpr->SetCaseInsensitive(AEdit->ActiveProperties()->CaseInsensitive());
    auto AStream = MakeOwned<TStringStream>(C.Mask, TEncoding::UTF8());
    ARegExpr->Compile(AStream.get());
    for (Char Ch : AText)
      EXPECT_TRUE(ARegExpr->Next(Ch)) << U8(AText);
    FreeAndNil(AEdit);
  }
}
