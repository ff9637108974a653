// The classic edit mask: compiling (suffixes, escapes, separators, "!"), laying texts onto positions,
// the stored form and completeness.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Format.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxStandardMask.h"

namespace {

std::string U8(const String& S) {
  return StringToUTF8(S);
}

TOwned<TgxStandardMask> Compiled(const char* AMask) {
  TOwned<TgxStandardMask> AResult = MakeOwned<TgxStandardMask>();
  AResult->Compile(UTF8ToString(AMask));
  return AResult;
}

// Separators are read at compile time from the process's format settings.
class SeparatorsGuard {
 public:
  SeparatorsGuard(Char ATime, Char ADate)
      : FTime(FormatSettings.TimeSeparator), FDate(FormatSettings.DateSeparator) {
    FormatSettings.TimeSeparator = ATime;
    FormatSettings.DateSeparator = ADate;
  }
  ~SeparatorsGuard() {
    FormatSettings.TimeSeparator = FTime;
    FormatSettings.DateSeparator = FDate;
  }

 private:
  Char FTime, FDate;
};

} // namespace

TEST(gxStandardMask, CompilesPositionsSuffixesAndEscapes) {
  struct Case {
    const char* Mask;
    const char* FullEmpty; // what an empty editor shows
    const char* Empty;     // the empty value
    bool Leading;
    bool SaveLiterals;
    char Blank;
  };
  const SeparatorsGuard AGuard(u'.', u'-');
  const Case kCases[] = {
      {"!999", "___", "   ", true, true, '_'},
      {"(999) 000;0;*", "(***) ***", "      ", false, false, '*'},
      {"00;1", "__", "  ", false, true, '_'},
      {"00;0", "__", "  ", false, false, '_'},
      {"00;1;", "__;1;", "  ;1;", false, true, '_'},    // ";" then two characters: literals
      {"00;2;*", "__;2;*", "  ;2;*", false, true, '_'}, // neither 0 nor 1: literals
      {"0;1;*0", "_;1;*_", " ;1;* ", false, true, '_'}, // the suffix must end the mask
      {"\\\\0", "\\_", "\\ ", false, true, '_'},        // two backslashes: one literal backslash
      {"00\\", "__", "  ", false, true, '_'},           // a trailing backslash vanishes
      {"\\0\\L\\!", "0L!", "0L!", false, true, '_'},
      {"0!0", "_!_", " ! ", false, true, '_'}, // "!" only leads at the start
      {"99:99", "__.__", "  .  ", false, true, '_'},
      {"99/99", "__-__", "  -  ", false, true, '_'},
      {"><>L#a_", "____", "   _", false, true, '_'}, // case switches take no position; "_" is a literal
      {"", "", "", false, true, '_'},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Mask);
    auto AMask = Compiled(C.Mask);
    EXPECT_EQ(U8(AMask->FullEmptyString()), C.FullEmpty);
    EXPECT_EQ(U8(AMask->EmptyString()), C.Empty);
    EXPECT_EQ(AMask->Count(), static_cast<Integer>(AMask->FullEmptyString().size()));
    EXPECT_EQ(AMask->Leading(), C.Leading);
    EXPECT_EQ(AMask->SaveLiteralCharacters(), C.SaveLiterals);
    EXPECT_EQ(AMask->Blank(), static_cast<Char>(C.Blank));
    EXPECT_EQ(U8(AMask->Mask()), C.Mask);
  }
  // A new mask starts from the defaults again.
  auto AMask = Compiled("!0;0;*");
  AMask->Compile(u"0");
  EXPECT_FALSE(AMask->Leading());
  EXPECT_TRUE(AMask->SaveLiteralCharacters());
  EXPECT_EQ(AMask->Blank(), u'_');
}

TEST(gxStandardMask, FormatLaysCharactersOntoPositions) {
  struct Case {
    const char* Mask;
    const char* Text;
    bool ChangeCase;
    bool MatchBlanksAndLiterals;
    const char* Result;
  };
  const Case kCases[] = {
      {"!999", "12", true, true, "_12"}, // fills from the right
      {"!99-99", "123", true, true, "_1-23"},
      {"(999)", "12", true, true, "(12_)"},
      {"(999)", "(12)", true, true, "(12_)"}, // typed literals land on their positions
      {"000", "a1b2", true, true, "12_"},     // refused characters are dropped
      {"000", "12345", true, true, "123"},
      {"999", "1 3", true, true, "1_3"}, // a blank occupies a fill position
      {"999", "1_3", true, true, "1_3"},
      {"###", "+-5", true, true, "+-5"},
      {">LL<>LL", "abcd", true, true, "ABcd"}, // "<>" switches conversion off
      {"<LL", "AB", true, true, "ab"},
      {">L<L", "aB", true, true, "Ab"},
      {">LL", "ab", false, true, "ab"}, // without case change the typed character stays
      // A refusing position's conversion stays on the copy the next position sees.
      {"<0L", "A", true, true, "_a"},
      {"<0L", "A", false, true, "_A"},
      {">0\\X", "x", false, true, "_X"}, // a literal position always shows its literal
      // Literals not saved: a text of another length holds no literals, unless matching is asked for.
      {"99-99;0", "1-2", true, false, "12-__"},
      {"99-99;0", "1-2", true, true, "1_-2_"},
      {"99-99;0", "1-23", true, false, "12-3_"},
      {"99-99;0", "1-234", true, false, "1_-23"}, // as long as the mask: taken to hold literals
      {"99-99;1", "1-2", true, false, "1_-2_"},   // saved literals are always matched
      {"99;0;*", "", true, true, "**"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(std::string(C.Mask) + " <- " + C.Text);
    auto AMask = Compiled(C.Mask);
    String AText = UTF8ToString(C.Text);
    AMask->Format(AText, C.ChangeCase, C.MatchBlanksAndLiterals);
    EXPECT_EQ(U8(AText), C.Result);
  }
}

TEST(gxStandardMask, Format2GivesTheStoredForm) {
  struct Case {
    const char* Mask;
    const char* Text;
    const char* Result;
  };
  const Case kCases[] = {
      {"(999) 000", "(12_) 345", "(12 ) 345"},
      {"(999) 000;0", "(12_) 345", "12 345"},
      {"(999) 000;0;*", "(1*3) **5", "1 3  5"},
      {"(999) 000", "(12", "(12"}, // only as far as the text goes
      {"000", "12345", "123"},     // and as far as the mask goes
      {"(999) 000;0", "(1 ", "1 "},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(std::string(C.Mask) + " <- " + C.Text);
    auto AMask = Compiled(C.Mask);
    String AText = UTF8ToString(C.Text);
    AMask->Format2(AText);
    EXPECT_EQ(U8(AText), C.Result);
  }
}

TEST(gxStandardMask, IsFullValidNeedsEveryRequiredPosition) {
  struct Case {
    const char* Mask;
    const char* Text;
    bool Valid;
    const char* After; // the text after the check (case conversion)
  };
  const Case kCases[] = {
      {"000", "123", true, "123"},        {"000", "12", false, "12"},   // one character short
      {"000", "1234", false, "1234"},     {"000", "12_", false, "12_"}, // a required position left blank
      {"999", "1_3", true, "1_3"},                                      // blanks in optional positions
      {"999", "1 3", true, "1 3"},        {"###", "___", true, "___"},  // "#" is always optional
      {"###", "+-1", true, "+-1"},        {"(000)", "(123)", true, "(123)"},
      {"(000)", "[123]", false, "[123]"}, // literals must hold their literal
      {">LL", "ab", true, "AB"},          {"LL", "a1", false, "a1"},
      {"!999", "__1", true, "__1"},       {"00;0;*", "1*", false, "1*"},
      {"99;0;*", "1*", true, "1*"},       {"", "", true, ""},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(std::string(C.Mask) + " : " + C.Text);
    auto AMask = Compiled(C.Mask);
    String AText = UTF8ToString(C.Text);
    EXPECT_EQ(AMask->IsFullValid(AText), C.Valid);
    EXPECT_EQ(U8(AText), C.After);
  }
}
