// The mask edit driven by headless scripted input: the standard mode's typing, literals, Backspace,
// Delete, arrows, Home and End, paste (each character checked at its position), cut, Ctrl+Z (undone, never
// typed), beeps, validation keeping the text; the unmasked road; the properties' mask, kind and case rules.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Owned.h"
#include "tests/ui/editors/gxMaskEditTestHost.h"

using namespace masktest;

namespace {

using TgxMaskEditTest = MaskEditFixture;

} // namespace

// A phone-like mask: typing fills the positions and skips literals, refused characters beep and change
// nothing, Backspace and Delete blank positions and never remove literals, the block cursor follows.
TEST_F(TgxMaskEditTest, StandardModeTypingAndNavigation) {
  TgxMaskEdit* AEdit = MakeMaskEdit("(000) 00-00");
  Run(AEdit, {
                 {"Home skips the leading literal", VK_HOME, 0, nullptr, "(___) __-__", 1, 1, 0},
                 {"typed digits fill", 0, 0, "12", "(12_) __-__", 3, 1, 0},
                 {"the next digit skips ') '", 0, 0, "3", "(123) __-__", 6, 1, 0},
                 {"a letter is refused with a beep", 0, 0, "x", "(123) __-__", 6, 1, 1},
                 {"skips '-'", 0, 0, "45", "(123) 45-__", 9, 1, 0},
                 {"Backspace blanks the position before", 0, 0, "\b", "(123) 4_-__", 7, 1, 0},
                 {"Left skips nothing here", VK_LEFT, 0, nullptr, "(123) 4_-__", 6, 1, 0},
                 {"Delete blanks the block", VK_DELETE, 0, nullptr, "(123) __-__", 6, 1, 0},
                 {"Left passes over ') '", VK_LEFT, 0, nullptr, "(123) __-__", 3, 1, 0},
                 {"Right passes over ') '", VK_RIGHT, 0, nullptr, "(123) __-__", 6, 1, 0},
                 {"End leaves the block", VK_END, 0, nullptr, "(123) __-__", 11, 0, 0},
                 {"typing at the end is refused", 0, 0, "7", "(123) __-__", 11, 0, 0},
                 {"Backspace at the end", 0, 0, "\b", "(123) __-__", 10, 1, 0},
                 {"Ctrl+Left is Home", VK_LEFT, VK_CONTROL, nullptr, "(123) __-__", 1, 1, 0},
                 {"Backspace at the first fill position stays", 0, 0, "\b", "(_23) __-__", 1, 1, 0},
                 {"Ctrl+Right is End", VK_RIGHT, VK_CONTROL, nullptr, "(_23) __-__", 11, 0, 0},
                 {"Up is swallowed", VK_UP, 0, nullptr, "(_23) __-__", 11, 0, 0},
             });
  // Typing on a literal position lands on the next fill position.
  AEdit->DirectSetSelStart(4);
  AEdit->DirectSetSelLength(1);
  Run(AEdit, {{"typed on ')'", 0, 0, "9", "(_23) 9_-__", 7, 1, 0}});
}

// Selections: Shift+arrows extend, Delete blanks every fill position of a selection, typing over a
// selection blanks it first.
TEST_F(TgxMaskEditTest, StandardModeSelections) {
  TgxMaskEdit* AEdit = MakeMaskEdit("00-00");
  Type(u"1234");
  EXPECT_EQ(U8(AEdit->EditText()), "12-34");
  AEdit->SetSelStart(0);
  AEdit->SetSelLength(5);
  Run(AEdit, {{"Delete keeps the literal", VK_DELETE, 0, nullptr, "__-__", 0, 1, 0}});
  Type(u"5678");
  AEdit->SetSelStart(1);
  AEdit->SetSelLength(3);
  Run(AEdit,
      {{"typing over a selection", 0, 0, "9", "59-_8", 3, 1, 0},
       {"Shift+Right extends the block", VK_RIGHT, VK_SHIFT, nullptr, "59-_8", 3, 2, 0},
       {"Right from a selection reaching the end goes to the end", VK_RIGHT, 0, nullptr, "59-_8", 5, 0, 0},
       {"Shift+Left extends from the end", VK_LEFT, VK_SHIFT, nullptr, "59-_8", 4, 1, 0},
       {"Left steps back from a one-character selection", VK_LEFT, 0, nullptr, "59-_8", 3, 1, 0},
       {"Shift+Home selects to the start", VK_HOME, VK_SHIFT, nullptr, "59-_8", 0, 3, 0},
       {"Shift+Delete with a selection cuts it", VK_DELETE, VK_SHIFT, nullptr, "__-_8", 0, 1, 0}});
}

// Paste checks each character at its position like a typed one (case conversion included) and ends at
// the first refused one with a beep; literals in the pasted text match their positions.
TEST_F(TgxMaskEditTest, StandardModePasteChecksEachPosition) {
  struct Case {
    const char* Mask;
    const char* Clipboard;
    const char* Expected;
    Integer SelStart;
    int Beeps;
  };
  const Case kCases[] = {
      {"(000) 00-00", "1234567", "(123) 45-67", 11, 0},
      {"(000) 00-00", "12a45", "(12_) __-__", 3, 1},  // never shifted into other positions
      {"(000) 00-00", "123) 4", "(123) 4_-__", 7, 0}, // pasted literals land on their own
      {"000", "123456", "123", 3, 0},                 // stops at the mask's end
      {">LLL", "abc", "ABC", 3, 0},
      {"LL0", "a1", "a__", 1, 1},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(std::string(C.Mask) + " <- " + C.Clipboard);
    TgxMaskEdit* AEdit = MakeMaskEdit(C.Mask);
    Key(VK_HOME);
    SetClipboardText(UTF8ToString(C.Clipboard));
    const int ABeeps = KxHeadlessMessageBeepCount();
    Key('V', VK_CONTROL);
    EXPECT_EQ(U8(AEdit->EditText()), C.Expected);
    EXPECT_EQ(AEdit->SelStart(), C.SelStart);
    EXPECT_EQ(KxHeadlessMessageBeepCount() - ABeeps, C.Beeps);
    AEdit->Free();
  }
}

// Cut copies the selection and blanks it; the mask's length stays.
TEST_F(TgxMaskEditTest, StandardModeCut) {
  TgxMaskEdit* AEdit = MakeMaskEdit("00-00");
  Type(u"1234");
  AEdit->SetSelStart(1);
  AEdit->SetSelLength(3);
  Key('X', VK_CONTROL);
  EXPECT_EQ(U8(AEdit->EditText()), "1_-_4");
  SetClipboardText(u"");
  AEdit->SetSelStart(0);
  AEdit->SetSelLength(0);
}

// Ctrl+Z undoes the last change and the mode follows; control characters never land in the text, even
// in positions that take any character.
TEST_F(TgxMaskEditTest, CtrlZUndoesAndControlCharactersAreNeverTyped) {
  TgxMaskEdit* AEdit = MakeMaskEdit("CCC");
  Type(u"ab");
  EXPECT_EQ(U8(AEdit->EditText()), "ab_");
  Key('Z', VK_CONTROL);
  EXPECT_EQ(U8(AEdit->EditText()), "a__");
  EXPECT_EQ(AEdit->SelLength(), 1); // the block cursor is back
  Key('B', VK_CONTROL);
  Key('Q', VK_CONTROL);
  for (Char C : AEdit->EditText())
    EXPECT_GE(C, u' ');
  Type(u"z");
  EXPECT_EQ(AEdit->EditText().find(Char(26)), String::npos);
}

// An incomplete text fails validation with "The edit value is invalid" and stays; IgnoreMaskBlank
// lets a wholly blank text pass, not a partly filled one.
TEST_F(TgxMaskEditTest, ValidationKeepsAnIncompleteText) {
  TgxMaskEdit* AEdit = MakeMaskEdit("00-00;0");
  Type(u"12");
  EXPECT_FALSE(AEdit->ValidateEdit(false));
  EXPECT_EQ(U8(AEdit->ValidationErrorText()), "The edit value is invalid");
  EXPECT_EQ(U8(AEdit->EditText()), "12-__");
  AEdit->DirectSetSelStart(3);
  AEdit->DirectSetSelLength(1);
  Type(u"34");
  EXPECT_EQ(U8(AEdit->EditText()), "12-34");
  EXPECT_TRUE(AEdit->ValidateEdit(false));

  TgxMaskEdit* ABlank = MakeMaskEdit("00-00");
  EXPECT_FALSE(ABlank->ValidateEdit(false));
  ABlank->ActiveProperties()->SetIgnoreMaskBlank(true);
  EXPECT_TRUE(ABlank->ValidateEdit(false));
  Key(VK_HOME);
  Type(u"1");
  EXPECT_FALSE(ABlank->ValidateEdit(false));
}

// The value keeps the mask's literals unless ";0" says otherwise; unfocused, the editor shows the value
// without blanks and literals unless AlwaysShowBlanksAndLiterals is set.
TEST_F(TgxMaskEditTest, ValueAndUnfocusedDisplay) {
  TgxMaskEdit* AEdit = MakeMaskEdit("00-00;0");
  Type(u"1234");
  EXPECT_EQ(U8(AEdit->Text()), "1234");
  EXPECT_EQ(U8(AEdit->EditText()), "12-34");
  TgxMaskEdit* AOther = MakeMaskEdit("00-00;1");
  Type(u"56");
  EXPECT_EQ(U8(AOther->Text()), "56-  ");
  EXPECT_EQ(U8(AEdit->EditText()), "1234"); // unfocused: no blanks, no literals
  AEdit->SetEditValue(u"9876");
  EXPECT_EQ(U8(AEdit->EditText()), "9876");
  AEdit->ActiveProperties()->SetAlwaysShowBlanksAndLiterals(true);
  AEdit->SetEditValue(u"98");
  EXPECT_EQ(U8(AEdit->EditText()), "98-__");
}

// Without a mask (or with blanks only) the mask edit is a text edit.
TEST_F(TgxMaskEditTest, UnmaskedBehavesAsATextEdit) {
  for (const char* AMask : {"", "  \t"}) {
    SCOPED_TRACE(std::string("mask '") + AMask + "'");
    TgxMaskEdit* AEdit = MakeMaskEdit(AMask);
    EXPECT_FALSE(AEdit->ActiveProperties()->IsMasked());
    Type(u"ab\x1A" // Ctrl+Z takes back the typed "ab", as in a text edit
         u"c");
    Key(VK_LEFT);
    Type(u"x");
    EXPECT_EQ(U8(AEdit->Text()), "xc");
    EXPECT_EQ(AEdit->SelLength(), 0);
    EXPECT_EQ(AEdit->ActiveProperties()->GetSupportedOperations().Contains(esoEditingAutoHeight),
              AMask[0] == 0);
    AEdit->Free();
  }
}

// The properties' rules: CharCase forces CaseInsensitive, a masked editor has no maximum length, an
// unchanged mask signals nothing, kind changes keep or drop the mask.
TEST(gxMaskEditProperties, MaskKindAndCaseRules) {
  TOwned<TgxMaskEditProperties> P = MakeOwned<TgxMaskEditProperties>(static_cast<TPersistent*>(nullptr));
  EXPECT_TRUE(P->CaseInsensitive());
  EXPECT_TRUE(P->ValidateOnEnter());
  P->SetCaseInsensitive(false);
  EXPECT_FALSE(P->CaseInsensitive());
  P->SetCharCase(ecUpperCase);
  EXPECT_TRUE(P->CaseInsensitive());
  P->SetCaseInsensitive(false);
  EXPECT_TRUE(P->CaseInsensitive());

  P->SetMaxLength(5);
  EXPECT_EQ(P->MaxLength(), 5);
  P->SetEditMask(u"000");
  P->SetMaxLength(5);
  EXPECT_EQ(P->MaxLength(), 0);

  Integer AChanges = 0;
  P->OnPropertiesChanged = [&](TObject*) { ++AChanges; };
  P->SetEditMask(u"000");
  EXPECT_EQ(AChanges, 0);
  P->SetEditMask(u"00");
  EXPECT_EQ(AChanges, 1);
  EXPECT_FALSE(P->UseLookupData());
  EXPECT_TRUE(P->GetDisplayFormatOptions().Empty());
}

// The unit registers the published properties and maps the mask properties to their filter helper,
// which offers "like" only for an unmasked string and turns a regular expression into the extended kind.
TEST_F(TgxMaskEditTest, RegistrationAndFilterHelper) {
  gxMaskEditUnitInitialize();
  TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties();
  const Integer AIndex = ARegistry->GetIndexByClass(TgxMaskEditProperties::StaticClass());
  ASSERT_GE(AIndex, 0);
  EXPECT_EQ(ARegistry->Hints(AIndex), u"MaskEdit|Represents a generic masked edit control.");
  const TClass AHelperClass = FilterEditsController()->FindHelper(TgxMaskEditProperties::StaticClass());
  ASSERT_EQ(AHelperClass, TgxFilterMaskEditHelper::StaticClass());
  const TgxCustomFilterEditHelper* AHelper = gxFilterEditHelper(AHelperClass);
  EXPECT_EQ(AHelper->GetFilterEditClass(), TgxMaskEdit::StaticClass());

  TOwned<TgxMaskEditProperties> ASource =
      MakeOwned<TgxMaskEditProperties>(static_cast<TPersistent*>(nullptr));
  const TgxValueTypeClass AString = gxValueTypeClass<TgxWideStringValueType>();
  EXPECT_TRUE(AHelper->GetSupportedFilterOperators(ASource.get(), AString).Contains(fcoLike));
  EXPECT_FALSE(AHelper->GetSupportedFilterOperators(ASource.get(), AString).Contains(fcoBetween));
  EXPECT_TRUE(AHelper->GetSupportedFilterOperators(ASource.get(), AString, true).Contains(fcoInList));
  ASource->SetEditMask(u"000");
  EXPECT_FALSE(AHelper->GetSupportedFilterOperators(ASource.get(), AString).Contains(fcoLike));

  TOwned<TgxMaskEditProperties> ARow = MakeOwned<TgxMaskEditProperties>(static_cast<TPersistent*>(nullptr));
  AHelper->InitializeProperties(ARow.get(), ASource.get(), false);
  EXPECT_EQ(U8(ARow->EditMask()), "000");
  EXPECT_FALSE(ARow->AutoSelect());
}

// A kind changed alone drops the mask when it crosses between standard and regular expressions, keeps it
// between the two expression kinds, and a kind and mask changed together (one Assign) keep the new mask;
// the editor's mode follows the kind. CharCase upper or lower forces CaseInsensitive.
TEST_F(TgxMaskEditTest, KindAndMaskChanges) {
  TgxMaskEdit* AEdit = MakeMaskEdit("000");
  TgxMaskEditProperties* P = AEdit->ActiveProperties();
  P->SetMaskKind(emkRegExpr);
  EXPECT_EQ(U8(P->EditMask()), "");
  EXPECT_EQ(AEdit->Mode()->ClassType(), P->GetModeClass(emkRegExpr));
  P->SetEditMask(u"ab");
  P->SetMaskKind(emkRegExprEx);
  EXPECT_EQ(U8(P->EditMask()), "ab");
  EXPECT_EQ(AEdit->Mode()->ClassType(), P->GetModeClass(emkRegExprEx));

  TOwned<TgxMaskEditProperties> ASource =
      MakeOwned<TgxMaskEditProperties>(static_cast<TPersistent*>(nullptr));
  ASource->SetEditMask(u"00-00");
  P->Assign(ASource.get());
  EXPECT_EQ(P->MaskKind(), emkStandard);
  EXPECT_EQ(U8(P->EditMask()), "00-00");
  EXPECT_EQ(U8(AEdit->EditText()), "__-__");
  EXPECT_EQ(U8(P->EmptyString()), "  -  ");

  P->SetCaseInsensitive(false);
  P->SetCharCase(ecLowerCase);
  EXPECT_TRUE(P->CaseInsensitive());
  EXPECT_EQ(AEdit->Mode()->CharCase(), ecLowerCase);
}

// A literal shows in the editor's letter case whichever case the editor had before: the text after a
// change of CharCase, alone or together with the mask, is the text of an editor made with that case.
TEST_F(TgxMaskEditTest, CaseChangeShowsTheLiteralsInTheNewCase) {
  const String AMask = u"c\\Cc\\d";
  const TEditCharCase ACases[] = {ecNormal, ecUpperCase, ecLowerCase};
  auto AShown = [&](TEditCharCase ACase) {
    TgxMaskEdit* AEdit = MakeMaskEdit(emkStandard, String());
    AEdit->ActiveProperties()->SetCharCase(ACase);
    AEdit->ActiveProperties()->SetEditMask(AMask);
    Pump();
    const std::string AText = U8(AEdit->EditText());
    AEdit->Free();
    return AText;
  };
  EXPECT_EQ(AShown(ecNormal), "_C_d");
  for (TEditCharCase AFrom : ACases)
    for (TEditCharCase ATo : ACases)
      for (bool ATogether : {false, true}) {
        SCOPED_TRACE(testing::Message() << AFrom << " -> " << ATo << (ATogether ? " with the mask" : ""));
        const std::string AExpected = AShown(ATo);
        TgxMaskEdit* AEdit = MakeMaskEdit(emkStandard, ATogether ? u"0" : AMask);
        TgxMaskEditProperties* P = AEdit->ActiveProperties();
        P->SetCharCase(AFrom);
        P->BeginUpdate();
        P->SetCharCase(ATo);
        P->SetEditMask(AMask);
        P->EndUpdate();
        Pump();
        EXPECT_EQ(U8(AEdit->EditText()), AExpected);
        AEdit->Free();
      }
}

// A kind and a mask set together in one update, the mask the same text as the one in force for the other
// kind: the text is a new mask, compiled for the new kind (refused if that kind refuses it) and kept.
TEST_F(TgxMaskEditTest, KindChangedWithTheSameMaskText) {
  struct Case {
    TgxEditMaskKind From;
    TgxEditMaskKind To;
    const char* Mask;
    bool Refused;
    const char* Shown; // the editor's text after the change
  };
  const Case ACases[] = {
      {emkStandard, emkRegExpr, "00", false, ""},   {emkStandard, emkRegExprEx, "00", false, "00"},
      {emkRegExpr, emkStandard, "00", false, "__"}, {emkRegExpr, emkRegExprEx, "00", false, "00"},
      {emkStandard, emkRegExpr, "((", true, ""}, // a literal in a standard mask, an open block here
      {emkStandard, emkRegExpr, "  ", true, ""}, // a blank expression does not compile
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(testing::Message() << C.From << " -> " << C.To << " '" << C.Mask << "'");
    TgxMaskEdit* AEdit = MakeMaskEdit(C.From, UTF8ToString(C.Mask));
    TgxMaskEditProperties* P = AEdit->ActiveProperties();
    P->BeginUpdate();
    P->SetMaskKind(C.To);
    bool ARefused = false;
    try {
      P->SetEditMask(UTF8ToString(C.Mask));
    } catch (EgxMaskEditError&) {
      ARefused = true;
    }
    P->EndUpdate();
    Pump();
    EXPECT_EQ(ARefused, C.Refused);
    EXPECT_EQ(U8(P->EditMask()), C.Refused ? "" : C.Mask);
    EXPECT_EQ(U8(AEdit->Mode()->EditMask()), C.Refused ? "" : C.Mask);
    EXPECT_EQ(AEdit->Mode()->ClassType(), P->GetModeClass(C.To));
    EXPECT_EQ(U8(AEdit->EditText()), C.Shown);
    AEdit->Free();
  }
}
