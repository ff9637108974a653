/*
 * Pins down the runtime's text, number and object helpers by example: UTF-8 and code page 1252
 * conversion, one-based string routines, quoting, number parsing, rounding and two-phase
 * construction. The tests compare results with literals, partly from tables of cases, and share no
 * state. The object test follows its calls through an integer that the methods of two small
 * classes write to.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Object.h"
#include "platform/runtime/SysUtils.h"

TEST(SysUtilsUtf, RoundTripsAndRepairsBadSequences) {
  const std::string samples[] = {"", "plain", "Grüße", "€ 5", "\xF0\x9F\x98\x80 emoji", "日本語"};
  for (const auto& s : samples)
    EXPECT_EQ(StringToUTF8(UTF8ToString(s)), s);
  EXPECT_EQ(UTF8ToString("\xF0\x9F\x98\x80").size(), 2u); // one surrogate pair
  // Truncated, overlong, and stray continuation bytes each become one replacement character.
  EXPECT_EQ(UTF8ToString("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(UTF8ToString("\xC0\xAF"), u"\uFFFD\uFFFD");
  EXPECT_EQ(UTF8ToString("\x80x"), u"\uFFFDx");
  // An unpaired surrogate has no UTF-8 form, so it comes out as the three bytes of U+FFFD.
  EXPECT_EQ(StringToUTF8(String(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// Runs of plain ASCII are converted eight bytes at a time: a character or a bad sequence at each place of
// such a step, and at the end of the text, comes out as it does alone.
TEST(SysUtilsUtf, AsciiRunsAroundOtherBytes) {
  const struct {
    std::string Bytes;
    String Chars;
  } kMiddles[] = {
      {"\xC3\xA9", u"\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\x80", u"\uFFFD"},                                         // a stray continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                               // overlong
      {std::string(1, '\0') + "\x7F", String(1, u'\0') + u"\x7F"}, // the ends of ASCII
  };
  // Leading runs of 0 to 17 put the middle at each offset of two eight-byte steps and just beyond
  // them. The tails end the text right after the middle, or just short of, at and just past a full
  // step.
  for (const auto& M : kMiddles)
    for (std::size_t Before = 0; Before <= 17; ++Before)
      for (std::size_t After :
           {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9}}) {
        SCOPED_TRACE(testing::Message() << M.Bytes << " after " << Before << ", before " << After);
        const std::string In = std::string(Before, 'a') + M.Bytes + std::string(After, 'z');
        EXPECT_EQ(UTF8ToString(In), String(Before, u'a') + M.Chars + String(After, u'z'));
      }
  // A sequence cut short by the end of the text, after a run of eight.
  EXPECT_EQ(UTF8ToString("abcdefgh\xE2\x82"), u"abcdefgh\uFFFD\uFFFD");
  EXPECT_EQ(UTF8ToString("abcdefghi\xC3"), u"abcdefghi\uFFFD");
}

TEST(SysUtilsUtf, CodePage1252) {
  EXPECT_EQ(AnsiToString("\x80\xE9"), u"\u20AC\u00E9");
  // U+4E00 has no place in the code page and becomes a question mark.
  EXPECT_EQ(StringToAnsi(u"\u20AC\u00E9\u4E00"), "\x80\xE9?");
}

TEST(SysUtilsStrings, OneBasedRoutines) {
  EXPECT_EQ(Copy(u"abcdef", 2, 3), u"bcd");
  // A start of 0 works like 1, and a count that runs past the end is cut, so position 3 with 100
  // gives just the last character. A start past the end or a negative count gives an empty text.
  EXPECT_EQ(Copy(u"abc", 0, 2), u"ab");
  EXPECT_EQ(Copy(u"abc", 3, 100), u"c");
  EXPECT_EQ(Copy(u"abc", 4, 1), u"");
  EXPECT_EQ(Copy(u"abc", 2, -1), u"");
  EXPECT_EQ(Pos(u"^^", u"ab^^cd^^"), 3);
  // The search begins at position 4, inside the match at 3, so the next one at 7 is found.
  EXPECT_EQ(Pos(u"^^", u"ab^^cd^^", 4), 7);
  EXPECT_EQ(Pos(u"", u"abc"), 0);
  EXPECT_EQ(Pos(u"x", u"abc", 9), 0);
  String s = u"abcdef";
  Delete(s, 2, 2);
  EXPECT_EQ(s, u"adef");
  // Past the end Delete changes nothing, whereas Insert, further down, appends.
  Delete(s, 10, 1);
  EXPECT_EQ(s, u"adef");
  Insert(u"XY", s, 2);
  EXPECT_EQ(s, u"aXYdef");
  Insert(u"!", s, 100);
  EXPECT_EQ(s, u"aXYdef!");
  EXPECT_EQ(Trim(u" \t x y \r\n"), u"x y");
  EXPECT_EQ(StringReplace(u"aAbA", u"a", u"-", TReplaceFlags{rfReplaceAll, rfIgnoreCase}), u"--b-");
  // With no flags the lower-case a is passed over and the search stops after the first A.
  EXPECT_EQ(StringReplace(u"aAbA", u"A", u"-", TReplaceFlags{}), u"a-bA");
}

TEST(SysUtilsStrings, CaseAndCompare) {
  // UpperCase leaves é as it is, while AnsiUpperCase also maps accented and Cyrillic letters.
  EXPECT_EQ(UpperCase(u"abcé"), u"ABCé");
  EXPECT_EQ(AnsiUpperCase(u"abcéžя"), u"ABCÉŽЯ");
  EXPECT_EQ(AnsiLowerCase(u"ÄÖÜ Straße"), u"äöü straße");
  EXPECT_TRUE(SameText(u"Wallboard", u"WALLBOARD"));
  EXPECT_FALSE(SameText(u"a", u"ab"));
  // With case ignored, c against d decides. By character code the lower-case a would come after A
  // and turn the sign round.
  EXPECT_LT(CompareText(u"abc", u"ABD"), 0);
  EXPECT_EQ(AnsiCompareText(u"Ärger", u"ärger"), 0);
  EXPECT_TRUE(StartsText(u"<FI", u"<file>"));
  EXPECT_TRUE(EndsStr(u"^^", u"x^^"));
}

TEST(SysUtilsStrings, Quoting) {
  EXPECT_EQ(QuotedStr(u"it's"), u"'it''s'");
  EXPECT_EQ(AnsiQuotedStr(u"a\"b", u'"'), u"\"a\"\"b\"");
  EXPECT_EQ(AnsiDequotedStr(u"\"a\"\"b\"", u'"'), u"a\"b");
  // Text without a closing quote, or without quotes at all, comes back unchanged.
  EXPECT_EQ(AnsiDequotedStr(u"\"open", u'"'), u"\"open");
  EXPECT_EQ(AnsiDequotedStr(u"plain", u'"'), u"plain");
  // The index goes in at the opening quote and comes out one past the closing one: the quoted part
  // fills positions 1 to 5, so 6 is the comma.
  Integer idx = 1;
  EXPECT_EQ(AnsiExtractQuotedStr(u"\"x,y\",z", idx, u'"'), u"x,y");
  EXPECT_EQ(idx, 6);
}

TEST(SysUtilsNumbers, IntegerConversions) {
  struct Case {
    const char16_t* text;
    bool ok;
    Integer value;
  };
  // Leading blanks and a plus sign are accepted, a trailing blank is not. Hexadecimal digits are
  // taken as a 32-bit pattern, so $FFFFFFFF is -1, while decimal 2147483648, one above the largest
  // value, is refused.
  const Case kCases[] = {
      {u"0", true, 0},
      {u"-17", true, -17},
      {u"+5", true, 5},
      {u"  42", true, 42},
      {u"42 ", false, 0},
      {u"$FF", true, 255},
      {u"0x10", true, 16},
      {u"$FFFFFFFF", true, -1},
      {u"2147483647", true, 2147483647},
      {u"2147483648", false, 0},
      {u"-2147483648", true, INT32_MIN},
      {u"", false, 0},
      {u"-", false, 0},
      {u"12a", false, 0},
      {u"$", false, 0},
      {u"99999999999999999999999", false, 0},
  };
  for (const auto& c : kCases) {
    Integer v = 12345;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << StringToUTF8(c.text);
    // After a failed parse the test makes no demand on what v holds.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << StringToUTF8(c.text);
    }
    EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99);
  }
  EXPECT_THROW(StrToInt(u"abc"), EConvertError);
  EXPECT_EQ(StrToInt64(u"-9223372036854775808"), INT64_MIN);
  // One above the largest 64-bit value, so the default comes back.
  EXPECT_EQ(StrToInt64Def(u"9223372036854775808", 7), 7);
  EXPECT_EQ(IntToStr(-12), u"-12");
  EXPECT_EQ(IntToHex(255, 4), u"00FF");
  EXPECT_TRUE(StrToBool(u"true"));
  EXPECT_FALSE(StrToBoolDef(u"maybe", false));
}

TEST(SysUtilsNumbers, Rounding) {
  // Halves go to the even neighbour: 2.5 down to 2, but 3.5 up to 4.
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(3.5), 4);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(Trunc(-2.7), -2);
  EXPECT_THROW(Round(1e30), EInvalidOperation);
  struct Case {
    Integer n, num, den, want;
  };
  // Unlike Round, MulDiv takes halves away from zero: 2.5 gives 3, -2.5 gives -3 and -1.5 gives
  // -2, while 5.25 gives 5. A zero divisor gives -1, and so does a result beyond 32 bits, such as
  // 2^30 * 8 = 2^33.
  const Case kCases[] = {{5, 1, 2, 3},   {-5, 1, 2, -3},      {7, 3, 4, 5},
                         {10, 1, 0, -1}, {1 << 30, 8, 1, -1}, {3, -1, 2, -2}};
  for (const auto& c : kCases)
    EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.want) << c.n << "*" << c.num << "/" << c.den;
}

namespace {
// Leaves a trace in the caller's integer: Hook stores a number that tells which override ran, and
// Destroy adds 100 to it.
struct Probe : TObject {
  KX_CLASS(Probe, TObject)
 public:
  int* log = nullptr;
  virtual void Hook() { *log = 1; }
  void Create(int* l) {
    // Stored before the call to Hook, which writes through this pointer.
    log = l;
    Hook(); // reaches the final class's override
  }
  void Destroy() override {
    *log += 100;
    Inherited::Destroy();
  }
};
struct Derived : Probe {
  KX_CLASS(Derived, Probe)
 public:
  void Hook() override { *log = 2; }
};
} // namespace

TEST(SysUtilsObject, TwoPhaseConstructionAndClassReferences) {
  int log = 0;
  // Create runs on a complete object, so Hook is already Derived's and the log reads 2. A call
  // from Probe's constructor would have reached Probe's own version and left 1.
  Derived* d = New<Derived>(&log);
  EXPECT_EQ(log, 2);
  EXPECT_EQ(d->ClassName(), u"Derived");
  EXPECT_TRUE(d->InheritsFrom(Probe::StaticClass()));
  EXPECT_FALSE(TObject::ClassInheritsFrom(Probe::StaticClass(), Derived::StaticClass()));
  d->Free();
  // Destroy added its 100 to the 2 left by Hook.
  EXPECT_EQ(log, 102);
  TClass cls = Derived::StaticClass();
  // The class is chosen at run time: the pointer is a Probe, yet the reference makes a Derived,
  // whose Hook sets the log from 102 back to 2.
  Probe* p = NewOf<Probe>(cls, &log);
  EXPECT_EQ(p->ClassType(), cls);
  EXPECT_EQ(log, 2);
  FreeObject(p);
}
