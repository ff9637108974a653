/*
 * Checks how values become text and how text becomes numbers again, through Format, the float
 * routines and the StrToFloat family. Tables pair inputs with results worked out by hand. Calls
 * without a settings argument follow the process-wide FormatSettings, so the expected points and
 * commas hold only while those have their defaults. The test that changes them restores them
 * through TSettingsGuard; others pass the settings built by European instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"

namespace {

// Restores the process-wide settings when a test has changed them.
struct TSettingsGuard {
  // Copied when the guard is constructed, so the guard must be declared before the first change.
  TFormatSettings Saved = FormatSettings;
  // Runs however the test is left, including by a failed assertion that returns early, so later
  // tests meet the old settings.
  ~TSettingsGuard() { FormatSettings = Saved; }
};

TFormatSettings European() {
  TFormatSettings fs = TFormatSettings::Create();
  fs.DecimalSeparator = u',';
  fs.ThousandSeparator = u'.';
  fs.CurrencyString = u"EUR";
  fs.CurrencyFormat = 3;
  fs.NegCurrFormat = 8;
  return fs;
}

} // namespace

TEST(FormatSpecifiers, ProduceTheDesignedText) {
  const String s = u"abc";
  // The literal is split because the e would otherwise be read as a further hexadecimal digit of
  // \x9F.
  const std::string utf8 = "Gr\xC3\xBC\xC3\x9F"
                           "e";
  int local = 0;
  struct Case {
    // Formatted while the table is being built, so an exception from one row ends the test before
    // any row is compared.
    String Actual;
    const char16_t* Expected;
  };
  // Worked by hand from the specifiers' width, precision and flags.
  const Case kCases[] = {
      {Format(u"%d|%d|%d", {42, -7, Int64(-9000000000)}), u"42|-7|-9000000000"},
      {Format(u"[%5d][%-5d][%.5d][%3d]", {42, 42, -42, 123456}), u"[   42][42   ][-00042][123456]"},
      {Format(u"%u %u", {-1, Int64(-1)}), u"4294967295 18446744073709551615"},
      {Format(u"%x %.4x %x %X", {255, 255, -1, Int64(-1)}), u"FF 00FF FFFFFFFF FFFFFFFFFFFFFFFF"},
      {Format(u"%s|%s|%s|%s|%s", {s,
                                  "Gr\xC3\xBC\xC3\x9F"
                                  "e",
                                  u"wide", Char(u'x'), utf8}),
       u"abc|Grüße|wide|x|Grüße"},
      {Format(u"[%.2s][%-6s][%6s]", {s, s, s}), u"[ab][abc   ][   abc]"},
      {Format(u"%1:s-%0:s-%s", {u"a", u"b", u"c"}), u"b-a-b"},
      {Format(u"[%*d][%-*d][%.*f]", {4, 7, 3, 7, 1, 2.25}), u"[   7][7  ][2.3]"},
      {Format(u"100%% %D", {5}), u"100% 5"},
      {Format(u"%f %.0f %.1f %.3f", {3.14159, 2.5, -0.05, 1.0}), u"3.14 3 -0.1 1.000"},
      {Format(u"%e|%.3e|%e", {1.5, 12345.678, -0.000123}),
       u"1.50000000000000E+000|1.23E+004|-1.23000000000000E-004"},
      {Format(u"%g|%g|%.3g", {0.5, 123.456, 1234.5}), u"0.5|123.456|1.23E003"},
      {Format(u"%n|%.0n", {1234567.891, -1234567.5}), u"1,234,567.89|-1,234,568"},
      {Format(u"%m|%m", {1234.5, -0.5}), u"$1,234.50|($0.50)"},
      {Format(u"%p|%p", {static_cast<const void*>(nullptr), nullptr}), u"0000000000000000|0000000000000000"},
  };
  // Precision counts digits without the sign, so -42 under %.5d gives -00042, and a width never
  // cuts: 123456 stays whole under %3d. For %e, precision counts all significant digits, hence
  // 1.23E+004 under %.3e. An index also moves the place for what follows: after %0:s, a bare %s
  // takes argument 1, which is b.
  for (const auto& c : kCases)
    EXPECT_EQ(c.Actual, c.Expected);
  // A pointer shows as sixteen upper-case hexadecimal digits.
  String p = Format(u"%p", {&local});
  EXPECT_EQ(p.size(), 16u);
  EXPECT_EQ(p, IntToHex(reinterpret_cast<NativeUInt>(&local), 16));
}

TEST(FormatSpecifiers, WrongOrMissingArgumentsRaise) {
  const String s = u"x";
  struct Case {
    const char16_t* Fmt;
    // The array behind each list lives as long as kCases because the rows are initialised in
    // place; a list assigned later would be left dangling.
    std::initializer_list<TVarRec> Args;
  };
  // Each pairs a specifier with an argument of the wrong kind or is cut short (by hand).
  const Case kCases[] = {
      {u"%d", {s}},    {u"%s", {1}},        {u"%f", {1}},   {u"%x", {1.5}},      {u"%p", {1}},
      {u"%d", {true}}, {u"%s", {false}},    {u"%", {1}},    {u"abc %", {}},      {u"%y", {1}},
      {u"%5-d", {1}},  {u"%*d", {u"w", 1}}, {u"%-:d", {1}}, {u"%e", {Int64(1)}}, {u"%.*s", {s, s}},
  };
  // Numbers are not converted to suit the specifier: an integer is refused by %f and an Int64 by
  // %e, just as 1.5 is by %x. In %5-d the flag comes after the width, which is no valid order.
  for (const auto& c : kCases) {
    SCOPED_TRACE(StringToUTF8(c.Fmt));
    EXPECT_THROW(Format(c.Fmt, c.Args), EConvertError);
  }
  try {
    Format(u"%d items", {s});
    // Reached only if nothing was thrown; without it, a call that returned normally would pass
    // unnoticed.
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), u"Format '%d items' invalid or incompatible with argument");
  }
  try {
    // The first %d uses up the only argument, so the second reports a missing argument rather than
    // an incompatible one.
    Format(u"%d and %d", {1});
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), u"No argument for format '%d and %d'");
  }
  // Indexes count from 0, so two arguments allow 0 and 1 only.
  EXPECT_THROW(Format(u"%3:d", {1, 2}), EConvertError);
}

TEST(FormatSettingsTest, DefaultsAndPrivateCopies) {
  TFormatSettings fs = TFormatSettings::Create();
  EXPECT_EQ(fs.DecimalSeparator, u'.');
  EXPECT_EQ(fs.ThousandSeparator, u',');
  EXPECT_EQ(fs.DateSeparator, u'/');
  EXPECT_EQ(fs.TimeSeparator, u':');
  EXPECT_EQ(fs.ShortDateFormat, u"M/d/yyyy");
  EXPECT_EQ(fs.LongTimeFormat, u"h:mm:ss AMPM");
  // Names are indexed from 1, and the week starts on Sunday. An index past the end, such as month
  // 13, raises.
  EXPECT_EQ(fs.ShortMonthNames[1], u"Jan");
  EXPECT_EQ(fs.LongMonthNames[12], u"December");
  EXPECT_EQ(fs.ShortDayNames[1], u"Sun");
  EXPECT_EQ(fs.LongDayNames[7], u"Saturday");
  EXPECT_EQ(fs.TwoDigitYearCenturyWindow, 50);
  EXPECT_THROW(fs.ShortMonthNames[13], std::out_of_range);

  // The routines without settings follow the process-wide ones; a private copy is not touched.
  TSettingsGuard guard;
  // From here the process-wide separator and the one in fs differ, so each result below shows
  // which settings the call used.
  FormatSettings.DecimalSeparator = u',';
  EXPECT_EQ(FloatToStr(1.5), u"1,5");
  EXPECT_EQ(Format(u"%.1f", {1.5}), u"1,5");
  EXPECT_EQ(FloatToStr(1.5, fs), u"1.5");
  // Create starts from the built-in defaults, not from the process-wide settings as they now
  // stand.
  EXPECT_EQ(TFormatSettings::Create().DecimalSeparator, u'.');
  EXPECT_EQ(StrToFloat(u"2,5"), 2.5);
  EXPECT_EQ(StrToFloat(u"2.5", fs), 2.5);
}

TEST(FormatFloatText, FloatToStrUsesFifteenDigits) {
  // Rounding to fifteen digits hides binary noise, so 0.1 + 0.2 shows as 0.3. It also decides the
  // notation: 123456789012345 just fits, while 1e15 would need a sixteenth digit and turns to an
  // exponent. On the small side, 0.0001 is still plain and 0.00001 becomes 1E-5.
  struct Case {
    Extended Value;
    const char16_t* Expected;
  };
  // Worked by hand: fifteen significant digits.
  const Case kCases[] = {
      {0, u"0"},
      {-0.0, u"0"},
      {1.5, u"1.5"},
      {-1.5, u"-1.5"},
      {100, u"100"},
      {0.1 + 0.2, u"0.3"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {123456789012345.0, u"123456789012345"},
      {1e15, u"1E15"},
      {-1.25e20, u"-1.25E20"},
      {0.0001, u"0.0001"},
      {0.00001, u"1E-5"},
      {1.5e-10, u"1.5E-10"},
      {0.9999999999999999, u"1"},
      {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
      {std::numeric_limits<double>::infinity(), u"INF"},
      {-std::numeric_limits<double>::infinity(), u"-INF"},
  };
  // Texts are compared, not numbers, so the NaN row works although NaN equals nothing.
  for (const auto& c : kCases)
    EXPECT_EQ(FloatToStr(c.Value), c.Expected) << double(c.Value);
}

TEST(FormatFloatText, FloatToStrFFormats) {
  struct Case {
    Extended Value;
    TFloatFormat Fmt;
    // Precision limits the significant digits. Digits counts decimals for the fixed, number and
    // currency formats, and the least number of exponent digits for ffExponent. So 1.23456 with 3
    // and 4 is first rounded to 1.23 and then filled up to 1.2300.
    Integer Precision, Digits;
    const char16_t* Expected;
  };
  // Worked by hand.
  const Case kCases[] = {
      {1234.5, ffExponent, 5, 2, u"1.2345E+03"},
      {-0.000123, ffExponent, 3, 0, u"-1.23E-4"},
      {0.125, ffFixed, 15, 2, u"0.13"}, // an exact half goes away from zero
      {2.675, ffFixed, 15, 2, u"2.67"}, // stored just below the half
      {9.999, ffFixed, 15, 2, u"10.00"},
      {1.23456, ffFixed, 3, 4, u"1.2300"},
      {-0.001, ffFixed, 15, 2, u"0.00"},
      {12345678, ffFixed, 4, 2, u"1.235E7"},
      {1234567.5, ffNumber, 15, 1, u"1,234,567.5"},
      {-999.999, ffNumber, 15, 2, u"-1,000.00"},
      {5, ffCurrency, 15, 2, u"$5.00"},
      {-5, ffCurrency, 15, 2, u"($5.00)"},
      {1234.5, ffGeneral, 3, 0, u"1.23E3"},
      {1234.5, ffGeneral, 4, 2, u"1235"},
  };
  // When more digits stand before the point than the precision allows, ffFixed turns to an
  // exponent: 12345678 with precision 4 gives 1.235E7. A value that rounds to zero loses its sign,
  // as -0.001 does.
  for (const auto& c : kCases)
    EXPECT_EQ(FloatToStrF(c.Value, c.Fmt, c.Precision, c.Digits), c.Expected);

  const TFormatSettings eu = European();
  EXPECT_EQ(FloatToStrF(1234567.5, ffNumber, 15, 2, eu), u"1.234.567,50");
  EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2, eu), u"1.234,50 EUR");
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, eu), u"-1.234,50 EUR");
}

TEST(FormatFloatText, FormatFloatPictures) {
  // A 0 always shows a digit and a # only one that is needed, so 0.5 under #.## gives .5.
  // Semicolons part the pictures for positive, negative and zero values; a negative picture writes
  // its own sign, hence (1.50). The zero picture is chosen after rounding: 0.001 is 0.00 at two
  // decimals and so gives nothing.
  struct Case {
    const char16_t* Fmt;
    Extended Value;
    const char16_t* Expected;
  };
  // Worked by hand from the picture's rules.
  const Case kCases[] = {
      {u"0.00", 1.005, u"1.00"},
      {u"0.00", 2.5, u"2.50"},
      {u"0", 2.5, u"3"},
      {u"0", -0.4, u"0"},
      {u"#,##0.00", 1234567.891, u"1,234,567.89"},
      {u"#,##0", 999999.5, u"1,000,000"},
      {u"#,##0", 12, u"12"},
      {u"0.##", 1, u"1"},
      {u"0.##", 1.5, u"1.5"},
      {u"#.##", 0.5, u".5"},
      {u"000", 7, u"007"},
      {u"000", -7, u"-007"},
      {u"00-00", 1234, u"12-34"},
      {u"0", 123456, u"123456"},
      {u"0.00;(0.00)", -1.5, u"(1.50)"},
      {u"0.00;(0.00);'zero'", 0, u"zero"},
      {u"0.00;;\"nothing\"", 0.001, u"nothing"},
      {u"0.00E+00", 12345, u"1.23E+04"},
      {u"0.0e-0", 0.00012, u"1.2e-4"},
      {u"0.0E+0", 0, u"0.0E+0"},
      {u"'Total: '0 \"pcs\"", 5, u"Total: 5 pcs"},
      {u"", 1.5, u"1.5"},
      {u"0.000", 1e18, u"1E18"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(FormatFloat(c.Fmt, c.Value), c.Expected) << StringToUTF8(c.Fmt);
  // The comma and point in a picture mark roles, not characters; the settings supply what is
  // written.
  EXPECT_EQ(FormatFloat(u"#,##0.00", 1234.5, European()), u"1.234,50");
}

TEST(FormatFloatText, StrToFloatAcceptsOnlyWellFormedNumbers) {
  struct Good {
    const char16_t* Text;
    Extended Expected;
  };
  // The L suffix matters where a decimal has no exact binary form: Extended reaches further than
  // double, and 0.01 rounded to double first need not equal the value read.
  const Good kGood[] = {
      {u"1.5", 1.5}, {u"  -2.25  ", -2.25}, {u"+3", 3}, {u"1e3", 1000},  {u"1E-2", 0.01L},      {u".5", 0.5},
      {u"5.", 5},    {u"007", 7},           {u"-0", 0}, {u"1e-5000", 0}, {u"1.2E+10", 1.2e10L},
  };
  for (const auto& c : kGood) {
    // No row expects -99, so a call that reports success without storing a value is caught. Too
    // small a number, 1e-5000, is accepted as 0, while the too large 1e5000 is among the refused
    // texts.
    Extended v = -99;
    EXPECT_TRUE(TryStrToFloat(c.Text, v)) << StringToUTF8(c.Text);
    EXPECT_EQ(v, c.Expected) << StringToUTF8(c.Text);
  }
  // INF and NAN are refused although FloatToStr writes them, so such values do not read back.
  // Grouped digits and digits beyond ASCII are refused too.
  const char16_t* const kBad[] = {u"",    u" ",    u"abc", u"1,5",    u"1.2.3", u"1e",  u"1e+",   u"--1",
                                  u"1 2", u"0x10", u".",   u"1e5000", u"INF",   u"NAN", u"1,000", u"\u0661"};
  for (const char16_t* text : kBad) {
    // A failed conversion must leave the variable alone, so 42 has to survive.
    Extended v = 42;
    EXPECT_FALSE(TryStrToFloat(text, v)) << StringToUTF8(text);
    EXPECT_EQ(v, 42);
    EXPECT_EQ(StrToFloatDef(text, -1), -1);
  }
  try {
    StrToFloat(u"12a");
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), u"'12a' is not a valid floating point value");
  }
  // The settings' decimal separator, and the range of the variable's type.
  const TFormatSettings eu = European();
  EXPECT_EQ(StrToFloat(u"1,5", eu), 1.5);
  // The point is the thousand separator in these settings, and it is still not accepted in input.
  EXPECT_THROW(StrToFloat(u"1.5", eu), EConvertError);
  // The limit follows the type of the target: 1e400 is beyond the largest double, about 1.8e308,
  // yet fits an Extended.
  double d = 0;
  Extended e = 0;
  EXPECT_FALSE(TryStrToFloat(u"1e400", d));
  EXPECT_TRUE(TryStrToFloat(u"1e400", e));
  EXPECT_TRUE(TryStrToFloat(u"0.1", d));
  EXPECT_EQ(d, 0.1);
}

TEST(FormatFloatText, FloatToStrReadsBack) {
  // Fifteen digits do not pin down every double, so equality cannot be asked for. Rounding there
  // is off by at most 5e-15 of the value, which the relative tolerance of 1e-14 covers at any
  // magnitude.
  const double kValues[] = {0.1, 0.5, 1.25, -3.75, 123456.789, 1e-7, 6.02214076e23, -2.5e-300};
  for (double v : kValues) {
    double back = 0;
    ASSERT_TRUE(TryStrToFloat(FloatToStr(v), back));
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
  }
}
