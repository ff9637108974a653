// The masked editors' regular-expression engine: syntax errors with their places, the limits on counts,
// nesting and expansion, matching one character at a time, stepping back, forced characters and case.
#include <gtest/gtest.h>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxRegExpr.h"
#include "ui/foundation/gxFormats.h"

namespace {

std::string U8(const String& S) {
  return StringToUTF8(S);
}

// Compiles AExpression; the full messages of the errors, one a line, or empty on success.
String CompileErrors(TgxRegExpr* ARegExpr, const String& AExpression) {
  auto AStream = MakeOwned<TStringStream>(AExpression, TEncoding::UTF8());
  try {
    ARegExpr->Compile(AStream.get());
  } catch (EgxRegExprError& E) {
    EXPECT_EQ(E.Errors(), &ARegExpr->Errors());
    String S;
    for (Integer I = 0; I < E.Errors()->Count(); ++I)
      S += (I ? u"\n" : u"") + E.Errors()->Items(I).FullMessage();
    return S;
  }
  return String();
}

struct TCompiled {
  TOwned<TgxRegExpr> RegExpr = MakeOwned<TgxRegExpr>();
  explicit TCompiled(const String& AExpression, bool ACaseInsensitive = false) {
    RegExpr->SetCaseInsensitive(ACaseInsensitive);
    EXPECT_EQ(U8(CompileErrors(RegExpr.get(), AExpression)), "") << U8(AExpression);
  }
  // Feeds AText until the first refusal; the accepted characters as the expression gave them.
  String Feed(const String& AText) {
    String S;
    for (Char C : AText) {
      if (!RegExpr->Next(C)) break;
      S += C;
    }
    return S;
  }
};

} // namespace

TEST(gxRegExprTest, SyntaxErrorsWithTheirPlaces) {
  struct Case {
    const char16_t* Expression;
    const char16_t* Errors;
  };
  const Case kCases[] = {
      {u"", u"The source stream is empty"},
      {u" \t\r\n", u"The source stream is empty"},
      {u")a(", u"Line1, Char1: Illegal ')'"},
      {u"(a", u"Missing ')'"},
      {u"a)", u"Unnecessary ')'"},
      {u"'ab", u"Line1, Char3: Missing ' ' '"},
      {u"a\\ b", u"Line1, Char3: The space character is not allowed after '\\'"},
      {u"\\x4", u"Line1, Char3: Hexadecimal number expected"},
      {u"\\x4g", u"Line1, Char4: Hexadecimal number expected but 'g' found"},
      {u"[]", u"Line1, Char2: Can't create empty enumeration"},
      {u"[^]", u"Line1, Char3: Can't create empty enumeration"},
      {u"[b-a]", u"Line1, Char4: The starting character of the subrange must be less than the finishing one"},
      {u"[a-a]", u"Line1, Char4: The starting character of the subrange must be less than the finishing one"},
      {u"[a-c-e]", u"Line1, Char5: Illegal '-'"},
      {u"[ab", u"Line1, Char3: Missing ']'"},
      {u"a{", u"Line1, Char2: Missing '}'"},
      {u"a{x}", u"Line1, Char3: Illegal 'x'"},
      {u"a{'}", u"Line1, Char3: Illegal ' ' '"},
      {u"a{3,2}", u"Line1, Char6: Incorrect parameter quantifier"},
      {u"a{,2}", u"Line1, Char2: Incorrect parameter quantifier"},
      {u"{2}", u"Line1, Char1: Incorrect parameter quantifier"},
      {u"a*{2}", u"Line1, Char3: The parameter quantifier cannot be applied here"},
      {u"(a?)+", u"Line1, Char5: The '+' quantifier cannot be applied here"},
      {u"a?*", u"Line1, Char3: The '*' quantifier cannot be applied here"},
      {u"a**", u"Line1, Char3: The '*' quantifier cannot be applied here"},
      {u"*a", u"Line1, Char1: Illegal quantifier '*'"},
      {u"|a", u"Line1, Char1: The alternative should not be empty"},
      {u"a|", u"The alternative should not be empty"},
      {u"()", u"Line1, Char2: The block should not be empty"},
      {u"(a|)", u"Line1, Char4: The block should not be empty"},
      {u"(a\r\n|)", u"Line2, Char2: The block should not be empty"},
      {u"\\2(a)", u"Line1, Char2: Too big reference number"},
      {u"*a|", u"Line1, Char1: Illegal quantifier '*'\nThe alternative should not be empty"},
      // The limits: counts of any length, expansions by counts and back references, nesting.
      {u"a{1001}", u"Line1, Char6: The repetition count must not exceed 1000"},
      {u"X{100000000}", u"Line1, Char11: The repetition count must not exceed 1000"},
      {u"a{1,1234567890123456789012345678901234567890}",
       u"Line1, Char44: The repetition count must not exceed 1000"},
      {u"a{1000}{1000}", u"Line1, Char8: The expression must not expand to more than 4096 items"},
      {u"(a{1000})(\\1)\\2\\2\\2", u"Line1, Char19: The expression must not expand to more than 4096 items"},
      {u"((){1000}){1000}", u"Line1, Char3: The block should not be empty\nLine1, Char11: The expression "
                            u"must not expand to more than 4096 "
                            u"items"},
      {u"[abcdefgh]{500}", u"Line1, Char11: The expression must not expand to more than 4096 items"},
      // Nested counts multiply (worked by hand: 2 x 600, 11 x 100, 11 x 10 x 10, 2^10), within the size.
      {u"(a{2}){600}", u"Line1, Char7: The repetition count must not exceed 1000"},
      {u"(a{10,}){100}", u"Line1, Char9: The repetition count must not exceed 1000"},
      {u"((a{10}){10}){2,11}", u"Line1, Char14: The repetition count must not exceed 1000"},
      {u",++{2}{2}{2}{2}{2}{2}{2}{2}{2}{2}", u"Line1, Char31: The repetition count must not exceed 1000"},
      {u"a{0,200}", u"Line1, Char2: The blocks must not be nested deeper than 100"},
      {u"(a{0,60}){0,60}", u"Line1, Char10: The blocks must not be nested deeper than 100"},
  };
  auto ARegExpr = MakeOwned<TgxRegExpr>();
  for (const Case& C : kCases) {
    EXPECT_EQ(U8(CompileErrors(ARegExpr.get(), C.Expression)), U8(C.Errors)) << U8(C.Expression);
    EXPECT_FALSE(ARegExpr->IsCompiled());
    EXPECT_EQ(ARegExpr->Stream(), nullptr);
  }

  // Blocks nested beyond the limit, and far beyond it, fail cleanly at the first one too deep.
  for (Integer ADepth : {101, 100000}) {
    const String AExpression = String(static_cast<std::size_t>(ADepth), u'(') + u"a" +
                               String(static_cast<std::size_t>(ADepth), u')');
    EXPECT_EQ(U8(CompileErrors(ARegExpr.get(), AExpression)),
              "Line1, Char101: The blocks must not be nested deeper than 100");
  }
  EXPECT_EQ(U8(CompileErrors(ARegExpr.get(), String(100, u'(') + u"a" + String(100, u')'))), "");
  EXPECT_TRUE(ARegExpr->IsCompiled());
  EXPECT_EQ(ARegExpr->Stream()->DataString().size(), 201u);
  // Products up to the limit compile; counts side by side or copied by a reference do not multiply.
  for (const char16_t* AExpression :
       {u"((a{10}){10}){10}", u"((a{10}){10}){0,10}", u"(a{2}){500}(b{2}){500}", u"(a{1000})\\1"}) {
    EXPECT_EQ(U8(CompileErrors(ARegExpr.get(), AExpression)), "") << U8(AExpression);
    EXPECT_TRUE(ARegExpr->IsCompiled());
  }

  // The exception's message holds every full message, one a line.
  auto AStream = MakeOwned<TStringStream>(String(u"*a|"), TEncoding::UTF8());
  try {
    ARegExpr->Compile(AStream.get());
    ADD_FAILURE();
  } catch (EgxRegExprError& E) {
    EXPECT_EQ(U8(E.Message()), "Line1, Char1: Illegal quantifier '*'\r\nThe alternative should not be empty");
  }
  try {
    ARegExpr->Compile(nullptr);
    ADD_FAILURE();
  } catch (EgxRegExprError& E) {
    EXPECT_EQ(U8(E.Message()), "The source stream is not assigned");
  }
}

TEST(gxRegExprTest, MatchingOneCharacterAtATime) {
  const String D(1, kxFormatSettings->GetDateSeparator());
  const String T(1, kxFormatSettings->GetTimeSeparator());
  const String P(1, kxFormatSettings->GetDecimalSeparator());
  struct Case {
    String Expression;
    String Input;
    String Accepted;
    bool Final;
  };
  const Case kCases[] = {
      {u"a b", u"ab", u"ab", true},     // blanks outside quotes match nothing
      {u"'a b'", u"a b", u"a b", true}, // inside quotes they are characters
      {u"'a b'", u"ab", u"a", false},
      {u"''''", u"'", u"'", true},
      {u"[a-]", u"-", u"-", true},
      {u"[a-]", u"a", u"a", true},
      {u"[^0-9]x", u"ax", u"ax", true},
      {u"[^0-9]x", u"5x", u"", false},
      {u"\\0", u"0", u"0", true},
      {u"(x)\\10", u"xx0", u"xx0", true},     // a reference to block 1, then the character 0
      {u"(a|b(\\1))c", u"bac", u"bac", true}, // a reference to an open block copies it as far as read
      {u"ca{0}b", u"cb", u"cb", true},        // a count of 0 gives an optional empty block
      {u"a{2,4}", u"aaaaa", u"aaaa", true},
      {u"a{2,4}", u"a", u"a", false},
      {u"a{0,3}b", u"aab", u"aab", true},
      {u"a{2,}", u"aaaaaaa", u"aaaaaaa", true},
      {u"(ab){2}", u"ababa", u"abab", true},
      {u"\\d{3}-\\d{4}", u"555-1234x", u"555-1234", true},
      {u"(a|b)*c", u"ababcc", u"ababc", true},
      {u"\\w+\\s\\W", u"a_9 -", u"a_9 -", true},
      {u"\\S\\D", u" x", u"", false},
      {u"\\x41\\t", u"A\t", u"A\t", true},
      {u"..", u"#~", u"#~", true},
      {u"\\d/\\d", u"1" + D + u"2", u"1" + D + u"2", true},
      {u"\\d:\\d", u"1" + T + u"2", u"1" + T + u"2", true},
      {u"\\d\\p\\d", u"1" + P + u"5", u"1" + P + u"5", true},
      {u"a+*b", u"aaab", u"aaab", true}, // a star on a plus wraps it in a starred block
      {u"a*?b", u"ab", u"ab", true},
      {u"(a?|b){1,}", u"abba", u"abba", true}, // a repeated block that can match nothing
  };
  for (const Case& C : kCases) {
    TCompiled R(C.Expression);
    EXPECT_EQ(U8(R.Feed(C.Input)), U8(C.Accepted)) << U8(C.Expression) << " / " << U8(C.Input);
    EXPECT_EQ(R.RegExpr->IsFinal(), C.Final) << U8(C.Expression) << " / " << U8(C.Input);
  }
}

TEST(gxRegExprTest, StepsBackThroughTheHistory) {
  TCompiled R(u"\\d{3}-\\d{4}");
  EXPECT_TRUE(R.RegExpr->IsStart());
  EXPECT_FALSE(R.RegExpr->Prev()); // nothing before the start
  EXPECT_TRUE(R.RegExpr->IsStart());
  EXPECT_EQ(U8(R.Feed(u"12")), "12");
  EXPECT_TRUE(R.RegExpr->Prev());
  EXPECT_EQ(U8(R.Feed(u"3")), "3"); // at the second digit again
  Char C = u'-';
  EXPECT_FALSE(R.RegExpr->Next(C));
  EXPECT_TRUE(R.RegExpr->Prev());
  EXPECT_TRUE(R.RegExpr->Prev());
  EXPECT_TRUE(R.RegExpr->IsStart());
  EXPECT_FALSE(R.RegExpr->Prev());
  EXPECT_EQ(U8(R.Feed(u"987-6543")), "987-6543");
  EXPECT_TRUE(R.RegExpr->IsFinal());
  R.RegExpr->Reset();
  EXPECT_TRUE(R.RegExpr->IsStart());
  EXPECT_EQ(R.RegExpr->Automat()->HistoryCount(), 0);

  String AResult;
  R.RegExpr->NextEx(u"1x2y3-z4", AResult);
  EXPECT_EQ(U8(AResult), "123-4");
}

TEST(gxRegExprTest, ForcedCharactersInsertedAndRemoved) {
  struct Step {
    char Action; // a character typed, '<' a step back
    bool Result;
    const char16_t* Inserted; // forced characters reported by this step
    Integer Deleted;          // forced characters taken back by this step
  };
  struct Case {
    const char16_t* Expression;
    const char16_t* AtStart; // forced when UpdateOn is switched on
    std::vector<Step> Steps;
  };
  const Case kCases[] = {
      {u"\\d\\d(-|'-')\\d",
       u"",
       {{'1', true, u"", 0},
        {'2', true, u"-", 0},
        {'<', true, u"", 1},
        {'<', true, u"", 0},
        {'<', false, u"", 0}}},
      // Not inserted when the set is final already.
      {u"\\d(-\\d)?", u"", {{'1', true, u"", 0}, {'-', true, u"", 0}, {'2', true, u"", 0}}},
      // A forced prefix; stepping back at the start removes it and fails.
      {u"'+7('\\d{2}')'",
       u"+7(",
       {{'5', true, u"", 0},
        {'5', true, u")", 0},
        {'<', true, u"", 1},
        {'<', true, u"", 0},
        {'<', false, u"", 3}}},
  };
  for (const Case& C : kCases) {
    TCompiled R(C.Expression);
    String AInserted;
    Integer ADeleted = 0;
    R.RegExpr->SetOnSymbolUpdate([&](TObject* Sender, Char ASymbol) {
      EXPECT_EQ(Sender, R.RegExpr.get());
      AInserted += ASymbol;
    });
    R.RegExpr->SetOnSymbolDelete([&](TObject*) { ++ADeleted; });
    R.RegExpr->SetUpdateOn(true);
    EXPECT_EQ(U8(AInserted), U8(C.AtStart)) << U8(C.Expression);
    for (const Step& S : C.Steps) {
      AInserted.clear();
      ADeleted = 0;
      Char AKey = static_cast<Char>(S.Action);
      EXPECT_EQ(S.Action == '<' ? R.RegExpr->Prev() : R.RegExpr->Next(AKey), S.Result)
          << U8(C.Expression) << " " << S.Action;
      EXPECT_EQ(U8(AInserted), U8(S.Inserted)) << U8(C.Expression) << " " << S.Action;
      EXPECT_EQ(ADeleted, S.Deleted) << U8(C.Expression) << " " << S.Action;
    }
  }

  // Compiling with UpdateOn inserts the forced prefix at once.
  auto ARegExpr = MakeOwned<TgxRegExpr>();
  String AInserted;
  ARegExpr->SetOnSymbolUpdate([&](TObject*, Char ASymbol) { AInserted += ASymbol; });
  ARegExpr->SetUpdateOn(true);
  EXPECT_EQ(U8(CompileErrors(ARegExpr.get(), u"'ID-'\\d")), "");
  EXPECT_EQ(U8(AInserted), "ID-");
}

TEST(gxRegExprTest, CaseFolding) {
  struct Case {
    const char16_t* Expression;
    bool CaseInsensitive;
    Char Typed;
    bool Accepted;
    Char Result;
  };
  const Case kCases[] = {
      {u"A", true, u'a', true, u'A'}, // takes the expression's case
      {u"A", false, u'a', false, u'a'},
      {u"(A|\\w)", true, u'a', true, u'a'}, // an exact match keeps the typed case
      {u"[AB]", true, u'b', true, u'B'},
      {u"[A-Z]", true, u'a', false, u'a'}, // ranges are never folded
      {u"[^A]", true, u'a', true, u'a'},   // the case-sensitive pass comes first
      {u"\u00C4", true, u'\u00E4', true, u'\u00C4'},
  };
  for (const Case& C : kCases) {
    TCompiled R(C.Expression, C.CaseInsensitive);
    Char AToken = C.Typed;
    EXPECT_EQ(R.RegExpr->Next(AToken), C.Accepted) << U8(C.Expression);
    EXPECT_EQ(AToken, C.Result) << U8(C.Expression);
  }
  TCompiled R(u"ab", true);
  String AResult;
  R.RegExpr->NextEx(u"AB", AResult);
  EXPECT_EQ(U8(AResult), "ab");
}

TEST(gxRegExprTest, NotCompiledAndRecompiled) {
  auto ARegExpr = MakeOwned<TgxRegExpr>();
  Char C = u'a';
  EXPECT_THROW(
      {
        try {
          ARegExpr->Next(C);
        } catch (EgxEditError& E) {
          EXPECT_EQ(U8(E.Message()), "Regular expression is not compiled");
          throw;
        }
      },
      EgxEditError);
  EXPECT_THROW(ARegExpr->Prev(), EgxEditError);
  EXPECT_THROW(ARegExpr->IsFinal(), EgxEditError);
  EXPECT_NE(U8(CompileErrors(ARegExpr.get(), u"(a")), "");
  EXPECT_THROW(ARegExpr->Reset(), EgxEditError);
  EXPECT_EQ(U8(CompileErrors(ARegExpr.get(), u"b")), "");
  C = u'b';
  EXPECT_TRUE(ARegExpr->Next(C));
  EXPECT_EQ(U8(CompileErrors(ARegExpr.get(), u"a+*")), "");
  EXPECT_EQ(U8(ARegExpr->Print()),
            "<Start_Alt>\r\n<Start_Block>\r\n<Start_Alt>\r\nitem --> +\r\n<Finish_Alt>\r\n"
            "<Finish_Block> --> *\r\n<Finish_Alt>\r\n");
}

TEST(gxRegExprTest, ChainsOfOptionalBlocksStepInLinearTime) {
  // Each optional block can be passed by: every path through forty of them would be 2^40 walks.
  String AExpression;
  for (Integer I = 0; I < 40; ++I)
    AExpression += u"(a?)?";
  TCompiled R(AExpression + u"b", true);
  EXPECT_EQ(U8(R.Feed(u"AAAAB")), "aaaab");
  EXPECT_TRUE(R.RegExpr->IsFinal());
  EXPECT_EQ(R.RegExpr->Automat()->GetAllNextStates()->Count(), 0);
}

namespace {

// A script run on an engine: per action (a character typed, '<' a step back, '!' a reset that then
// inserts the forced prefix again), what the engine answered: the result, the character as accepted,
// whether the end is final or the start, and the forced characters inserted and taken back.
struct TTracer {
  TgxRegExpr* RegExpr;
  bool UpdateOn;
  std::string S;
  TTracer(TgxRegExpr* ARegExpr, bool AUpdateOn) : RegExpr(ARegExpr), UpdateOn(AUpdateOn) {
    RegExpr->SetOnSymbolUpdate([this](TObject*, Char ASymbol) { S += "+" + U8(String(1, ASymbol)); });
    RegExpr->SetOnSymbolDelete([this](TObject*) { S += "-"; });
    RegExpr->Reset();
    RegExpr->SetUpdateOn(UpdateOn);
  }
  ~TTracer() {
    RegExpr->SetUpdateOn(false);
    RegExpr->SetOnSymbolUpdate(nullptr);
    RegExpr->SetOnSymbolDelete(nullptr);
  }
  void Step(char AAction) {
    S += " ";
    if (AAction == '!') {
      RegExpr->Reset();
      RegExpr->SetUpdateOn(UpdateOn);
      return;
    }
    Char C = static_cast<Char>(AAction);
    const bool Result = AAction == '<' ? RegExpr->Prev() : RegExpr->Next(C);
    S += (Result ? "1" : "0") + U8(String(1, C)) + (RegExpr->IsFinal() ? "F" : "") +
         (RegExpr->IsStart() ? "S" : "");
  }
};

std::string Trace(TgxRegExpr* ARegExpr, bool AUpdateOn, const char* AScript) {
  TTracer T(ARegExpr, AUpdateOn);
  for (const char* P = AScript; *P; ++P)
    T.Step(*P);
  return T.S;
}

} // namespace

// The automaton keeps each set it reaches with the steps taken from it: a script run again on the same
// engine, run after switching the case folding, or run with every set let go as soon as it is left, gives
// what a fresh engine gives.
TEST(gxRegExprTest, KeptStepsGiveWhatFreshStepsGive) {
  struct Case {
    const char16_t* Expression;
    bool UpdateOn;
    const char* Script;
  };
  const Case kCases[] = {
      {u"\\d{3}-\\d{4}", false, "12<3-456x7<<89!555-1234"},
      {u"(a|ab)(c|bcd)*", false, "abcd<bcdbcd!abcbcd<<"},
      {u"[A-C]x|Ab|a[b-d]", false, "ab!Ab!aX!aB<c"},
      {u"'+7('\\d{2}')'\\d", true, "55<<<5!12345"},
      {u"(,+)+{30}", true, "<<,,,<<<<!,"},
      {u"((a|b){2}c?){3}", true, "abcba<b<<ab!aaaaaa"},
  };
  for (const Case& C : kCases)
    for (bool ACaseInsensitive : {false, true}) {
      SCOPED_TRACE(U8(C.Expression) + (ACaseInsensitive ? " (case-insensitive)" : ""));
      TCompiled AFresh(C.Expression, ACaseInsensitive);
      const std::string AExpected = Trace(AFresh.RegExpr.get(), C.UpdateOn, C.Script);
      // The same engine again, and after running the script under the other case folding.
      EXPECT_EQ(Trace(AFresh.RegExpr.get(), C.UpdateOn, C.Script), AExpected);
      AFresh.RegExpr->SetCaseInsensitive(!ACaseInsensitive);
      TCompiled AOther(C.Expression, !ACaseInsensitive);
      EXPECT_EQ(Trace(AFresh.RegExpr.get(), C.UpdateOn, C.Script),
                Trace(AOther.RegExpr.get(), C.UpdateOn, C.Script));
      AFresh.RegExpr->SetCaseInsensitive(ACaseInsensitive);
      EXPECT_EQ(Trace(AFresh.RegExpr.get(), C.UpdateOn, C.Script), AExpected);
      // Nothing kept beyond the sets in use.
      TCompiled ALean(C.Expression, ACaseInsensitive);
      ALean.RegExpr->Automat()->SetKeptStatesBudget(0);
      EXPECT_EQ(Trace(ALean.RegExpr.get(), C.UpdateOn, C.Script), AExpected);
      EXPECT_EQ(Trace(ALean.RegExpr.get(), C.UpdateOn, C.Script), AExpected);
    }
}

// A date or time separator follows the format settings from one step to the next: a step to one is not
// kept.
TEST(gxRegExprTest, AStepToASeparatorFollowsTheFormatSettings) {
  const Char ADate = FormatSettings.DateSeparator;
  const Char ATime = FormatSettings.TimeSeparator;
  auto ARestore = Finally([&] {
    FormatSettings.DateSeparator = ADate;
    FormatSettings.TimeSeparator = ATime;
  });
  TCompiled R(u"\\d/\\d:\\d");
  for (const char* ASeparators : {"/:", ".-", "/:"}) {
    FormatSettings.DateSeparator = static_cast<Char>(ASeparators[0]);
    FormatSettings.TimeSeparator = static_cast<Char>(ASeparators[1]);
    const std::string AText = std::string("1") + ASeparators[0] + "2" + ASeparators[1] + "3";
    R.RegExpr->Reset();
    EXPECT_EQ(U8(R.Feed(UTF8ToString(AText))), AText);
    EXPECT_TRUE(R.RegExpr->IsFinal()) << AText;
    R.RegExpr->Reset();
    EXPECT_EQ(U8(R.Feed(ASeparators[0] == '/' ? u"1.2" : u"1/2")), "1");
  }
}

// Engines compiled from one text share its graph of states and still walk it each on its own: two scripts
// run step by step in turn give what each gives on an engine of its own.
TEST(gxRegExprTest, EnginesOfOneTextWalkApart) {
  struct Case {
    const char16_t* Expression;
    bool UpdateOn;
    const char* Script;
    const char* OtherScript;
  };
  const Case kCases[] = {
      {u"\\d{3}-\\d{4}", false, "12<3-456x7<<89!555-1234", "9!87-6543<<21"},
      {u"(a|ab)(c|bcd)*", false, "abcd<bcdbcd!abcbcd<<", "ab<<abc!abbcd"},
      {u"'+7('\\d{2}')'\\d", true, "55<<<5!12345", "1<2!34<<5"},
      {u"((a|b){2}c?){3}", true, "abcba<b<<ab!aaaaaa", "bbc<ab!abab<"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(U8(C.Expression));
    std::string AExpected, AOtherExpected;
    {
      TCompiled AAlone(C.Expression);
      AExpected = Trace(AAlone.RegExpr.get(), C.UpdateOn, C.Script);
    }
    {
      TCompiled AAlone(C.Expression);
      AOtherExpected = Trace(AAlone.RegExpr.get(), C.UpdateOn, C.OtherScript);
    }
    // The second engine also with a budget that lets go of every set at each step: the sets the first
    // one stands on stay.
    for (std::size_t ABudget : {gxRegExprMaxKeptStates, std::size_t(0)}) {
      TCompiled A(C.Expression), B(C.Expression);
      EXPECT_EQ(A.RegExpr->Automat()->Graph(), B.RegExpr->Automat()->Graph());
      B.RegExpr->Automat()->SetKeptStatesBudget(ABudget);
      TTracer TA(A.RegExpr.get(), C.UpdateOn), TB(B.RegExpr.get(), C.UpdateOn);
      for (const char *P = C.Script, *Q = C.OtherScript; *P || *Q;) {
        if (*P) TA.Step(*P++);
        if (*Q) TB.Step(*Q++);
      }
      EXPECT_EQ(TA.S, AExpected);
      EXPECT_EQ(TB.S, AOtherExpected);
    }
  }
}

// The sets of states one engine reached serve every engine of its text, later ones too: an engine
// compiled after another went through a text finds every set that text leads to, and going through it
// adds none.
TEST(gxRegExprTest, EnginesOfOneTextShareTheSetsReached) {
  const String AText = u"[a-c]{2}(x|y)\\d{1,3}";
  std::size_t AReached = 0;
  {
    TCompiled AFirst(AText);
    const std::size_t AAtStart = AFirst.RegExpr->Automat()->KeptStates();
    EXPECT_EQ(U8(AFirst.Feed(u"abx123")), "abx123");
    AReached = AFirst.RegExpr->Automat()->KeptStates();
    EXPECT_GT(AReached, AAtStart);
  }
  TCompiled ALater(AText);
  EXPECT_EQ(ALater.RegExpr->Automat()->KeptStates(), AReached);
  EXPECT_EQ(U8(ALater.Feed(u"abx123")), "abx123");
  EXPECT_TRUE(ALater.RegExpr->IsFinal());
  EXPECT_EQ(ALater.RegExpr->Automat()->KeptStates(), AReached);
}

// "\p" stands for the decimal separator in force when the text is compiled: the same text compiled under
// another separator, while an engine compiled before still lives, takes the new one; the older engine
// keeps its own.
TEST(gxRegExprTest, TheDecimalSeparatorOfEachCompile) {
  const Char ASaved = FormatSettings.DecimalSeparator;
  auto ARestore = Finally([&] { FormatSettings.DecimalSeparator = ASaved; });
  FormatSettings.DecimalSeparator = u'.';
  TCompiled ADot(u"\\d\\p\\d");
  FormatSettings.DecimalSeparator = u',';
  TCompiled AComma(u"\\d\\p\\d");
  EXPECT_EQ(U8(AComma.Feed(u"1,5")), "1,5");
  AComma.RegExpr->Reset();
  EXPECT_EQ(U8(AComma.Feed(u"1.5")), "1");
  EXPECT_EQ(U8(ADot.Feed(u"1.5")), "1.5");
  ADot.RegExpr->Reset();
  EXPECT_EQ(U8(ADot.Feed(u"1,5")), "1");
  // Back to the first separator: the first engine's graph serves again.
  FormatSettings.DecimalSeparator = u'.';
  TCompiled ADotAgain(u"\\d\\p\\d");
  EXPECT_EQ(U8(ADotAgain.Feed(u"1.5")), "1.5");
}
