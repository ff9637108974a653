/*
 * Turns numbers into text and back, and fills format strings with arguments. FloatToDecimal does
 * the rounding for the float output: it reduces a value to a TFloatRec of decimal digits, which
 * FloatToText lays out in a fixed style and ApplySection lays out by a picture such as "#,##0.00".
 * Format parses the % specifiers and sends its floating point ones to FloatToText. TryStrToFloat
 * is the way back, and the StrToFloat functions differ only in how they treat its refusal.
 * Overloads without a Settings argument use the shared FormatSettings.
 */
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/runtime/SysUtils.h"

// Fields not assigned here, such as the separators and currency patterns read further down, keep
// the values TFormatSettings itself gives them.
TFormatSettings TFormatSettings::Create() {
  TFormatSettings S;
  S.CurrencyString = u"$";
  S.ShortDateFormat = u"M/d/yyyy";
  S.LongDateFormat = u"dddd, MMMM d, yyyy";
  S.TimeAMString = u"AM";
  S.TimePMString = u"PM";
  S.ShortTimeFormat = u"h:mm AMPM";
  S.LongTimeFormat = u"h:mm:ss AMPM";
  S.ShortMonthNames.Names = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                             u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  S.LongMonthNames.Names = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                            u"July",    u"August",   u"September", u"October", u"November", u"December"};
  // Day names start with Sunday at the first place.
  S.ShortDayNames.Names = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  S.LongDayNames.Names = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                          u"Thursday", u"Friday", u"Saturday"};
  return S;
}

// Read anew at each call of the overloads without Settings, so a change shows in all their later
// results.
TFormatSettings FormatSettings = TFormatSettings::Create();

// ---------------------------------------------------------------------------------------------------
TVarRec::TVarRec(unsigned V) {
  // Values up to 2147483647 fit an Integer. A larger one such as 3000000000 goes to 64 bits, so
  // that %d does not show it as negative.
  if (V <= static_cast<unsigned>(INT32_MAX)) {
    VType = vtInteger;
    VInteger = static_cast<Integer>(V);
  } else {
    VType = vtInt64;
    VInt64 = V;
  }
}
// 64-bit integers stay 64-bit whatever their value, as %x and %u show them in full.
TVarRec::TVarRec(long V) : VType(vtInt64), VInt64(V) {}
TVarRec::TVarRec(long long V) : VType(vtInt64), VInt64(V) {}
// A value above the Int64 range wraps to a negative one here. Format casts it back for %u and %x,
// which show it in full, while %d shows the negative number.
TVarRec::TVarRec(unsigned long V) : VType(vtInt64), VInt64(static_cast<Int64>(V)) {}
TVarRec::TVarRec(unsigned long long V) : VType(vtInt64), VInt64(static_cast<Int64>(V)) {}

// ---------------------------------------------------------------------------------------------------
// Decimal digits of a value, rounded half away from zero as the runtime does: Value = 0.D1D2... x
// 10^Exponent. Digits holds no trailing zeros and is empty for zero.
namespace {

// The most significant digits a conversion keeps. FloatToDecimal also prints the value to this
// many before it does its own rounding.
constexpr Integer kMaxPrecision = 18;

// 123.45 is held as Digits "12345" with Exponent 3, and 0.00123 as "123" with Exponent -2. A
// positive Exponent is thus the number of digits before the point.
struct TFloatRec {
  Integer Exponent = 0;
  bool Negative = false;
  bool Nan = false;
  bool Inf = false;
  std::string Digits;
};

// Precision: significant digits to keep; Decimals: digits after the decimal point to keep.
TFloatRec FloatToDecimal(Extended Value, Integer Precision, Integer Decimals) {
  TFloatRec R;
  if (std::isnan(Value)) {
    R.Nan = true;
    return R;
  }
  R.Negative = std::signbit(Value);
  if (std::isinf(Value)) {
    R.Inf = true;
    return R;
  }
  if (Value == 0) {
    // Negative zero loses its sign, so it never shows as "-0".
    R.Negative = false;
    return R;
  }
  // Eighteen significant digits first, then the decimal rounding.
  char buf[64];
  // The sign is kept in R.Negative, so the text holds only the absolute value: one digit, the
  // point and 17 more digits.
  std::snprintf(buf, sizeof buf, "%.*Le", kMaxPrecision - 1, std::fabs(Value));
  std::string digits;
  const char* p = buf;
  // Only digits are collected, which skips the point whatever character the C locale uses for it.
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  // printf puts the point after the first digit and the record puts it before, hence the 1 added.
  Integer exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;

  Precision = std::max(1, std::min(Precision, kMaxPrecision));
  // The stricter of the two limits wins. For 1234.567 with Precision 18 and Decimals 2 the
  // exponent is 4, so min(18, 6) keeps six digits, and the 7 after them rounds "123456" up to
  // "123457", which is 1234.57.
  long keep = std::min<long>(Precision, static_cast<long>(exponent) + Decimals);
  if (keep < 0) {
    // The value lies below a tenth of the last place kept and cannot round up: 0.0004 with two
    // decimals has exponent -3, so keep is -1 and the result is zero.
    digits.clear();
  } else if (keep < static_cast<long>(digits.size())) {
    // Looking at the first dropped digit alone rounds halves away from zero, as the sign is held
    // apart. keep may be 0 here: 0.005 with two decimals keeps nothing, but its 5 rounds up and
    // the carry below makes it 0.01.
    bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      // Carries through the nines. 9.99 with one decimal keeps "99", which turns into "00"; the 1
      // put in front raises the exponent from 1 to 2, giving 10.
      long i = keep - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
        digits[static_cast<std::size_t>(i--)] = '0';
      if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
      } else {
        digits.insert(digits.begin(), '1');
        ++exponent;
      }
    }
  }
  while (!digits.empty() && digits.back() == '0')
    digits.pop_back();
  // Nothing left means the value rounded to zero. The sign goes as well, so -0.001 with two
  // decimals shows as 0.00.
  if (digits.empty()) {
    R.Negative = false;
    exponent = 0;
  }
  R.Digits = digits;
  R.Exponent = exponent;
  return R;
}

void AppendAscii(String& Out, const std::string& S) {
  // Widens byte by byte, so S must be plain ASCII.
  Out.append(S.begin(), S.end());
}

// The digit at Index of the record, '0' past its end.
char DigitAt(const TFloatRec& R, long Index) {
  // A negative Index gives '0' too, which supplies the zeros after the point: 0.05 has Exponent
  // -1, so its first decimal asks for index -1 and its second for index 0.
  return Index >= 0 && Index < static_cast<long>(R.Digits.size()) ? R.Digits[static_cast<std::size_t>(Index)]
                                                                  : '0';
}

// MinDigits pads with zeros and never cuts: 7 with MinDigits 3 and AlwaysSign gives "E+007".
void AppendExponent(String& Out, Integer Exp, bool AlwaysSign, Integer MinDigits) {
  Out += u'E';
  if (Exp < 0)
    Out += u'-';
  else if (AlwaysSign)
    Out += u'+';
  std::string n = std::to_string(std::abs(Exp));
  if (static_cast<Integer>(n.size()) < MinDigits)
    n.insert(0, static_cast<std::size_t>(MinDigits) - n.size(), '0');
  AppendAscii(Out, n);
}

// Digits of the integer part (at least "0") with optional thousand separators.
String IntegerPart(const TFloatRec& R, Char ThousandSep) {
  String out;
  if (R.Exponent <= 0) return u"0";
  // Runs to Exponent, not to the end of Digits, so "12" with Exponent 4 gives 1200. A separator
  // follows wherever the count of digits still to come is a multiple of three, as in 1,234,567; a
  // ThousandSep of 0 turns that off.
  for (long i = 0; i < R.Exponent; ++i) {
    out += static_cast<Char>(DigitAt(R, i));
    long left = R.Exponent - 1 - i;
    if (ThousandSep && left > 0 && left % 3 == 0) out += ThousandSep;
  }
  return out;
}

String FormatGeneralRec(const TFloatRec& R, Integer Precision, Integer Digits, const TFormatSettings& FS) {
  String out;
  if (R.Negative) out += u'-';
  if (R.Digits.empty()) return u"0";
  long n = static_cast<long>(R.Digits.size());
  // Scientific notation takes over when the integer part needs more digits than Precision, or
  // below 0.0001. That value has Exponent -3 and is still written out, while 0.00001 has -4 and
  // becomes "1E-5".
  if (R.Exponent > Precision || R.Exponent < -3) {
    out += static_cast<Char>(R.Digits[0]);
    if (n > 1) {
      out += FS.DecimalSeparator;
      AppendAscii(out, R.Digits.substr(1));
    }
    AppendExponent(out, R.Exponent - 1, false, Digits);
    return out;
  }
  out += IntegerPart(R, 0);
  if (n > R.Exponent) {
    out += FS.DecimalSeparator;
    // Writes the zeros between the point and the first digit: 0.00123 has Exponent -2, so "00"
    // comes before "123".
    for (long i = std::min<long>(R.Exponent, 0); i < 0; ++i)
      out += u'0';
    AppendAscii(out, R.Digits.substr(static_cast<std::size_t>(std::max<long>(R.Exponent, 0))));
  }
  return out;
}

String FloatToText(Extended Value, TFloatFormat Fmt, Integer Precision, Integer Digits,
                   const TFormatSettings& FS) {
  // Digits means different things by format: the least number of exponent digits, at most 4, for
  // ffGeneral and ffExponent, and the number of decimals, at most 18, for the others.
  Precision = std::max(1, std::min(Precision, kMaxPrecision));
  if (std::isnan(Value)) return u"NAN";
  if (std::isinf(Value)) return Value < 0 ? u"-INF" : u"INF";
  switch (Fmt) {
  case ffGeneral:
    // 9999 decimals is more than a long double's exponent range can use up, so only Precision
    // limits the digits.
    return FormatGeneralRec(FloatToDecimal(Value, Precision, 9999), Precision, std::clamp(Digits, 0, 4), FS);
  // Shows exactly Precision digits, filling up with zeros: 1.5 with Precision 3 and Digits 2 gives
  // "1.50E+00".
  case ffExponent: {
    TFloatRec r = FloatToDecimal(Value, Precision, 9999);
    String out;
    if (r.Negative) out += u'-';
    out += static_cast<Char>(DigitAt(r, 0));
    if (Precision > 1) out += FS.DecimalSeparator;
    for (long i = 1; i < Precision; ++i)
      out += static_cast<Char>(DigitAt(r, i));
    // Zero has no digits and Exponent 0, so without the test it would be shown with the exponent
    // -1.
    AppendExponent(out, r.Digits.empty() ? 0 : r.Exponent - 1, true, std::clamp(Digits, 0, 4));
    return out;
  }
  case ffFixed:
  case ffNumber:
  case ffCurrency: {
    Digits = std::clamp(Digits, 0, kMaxPrecision);
    TFloatRec r = FloatToDecimal(Value, Precision, Digits);
    // Precision is too small for the integer part, so the number goes out in scientific form,
    // without thousand separators or currency string: 123456 with Precision 4 gives "1.235E5".
    if (r.Exponent > Precision) return FormatGeneralRec(r, Precision, 0, FS);
    String num = IntegerPart(r, Fmt == ffFixed ? Char(0) : FS.ThousandSeparator);
    if (Digits > 0) {
      num += FS.DecimalSeparator;
      // The decimals start at index r.Exponent; DigitAt fills in zeros on either side of the
      // stored digits.
      for (long i = 0; i < Digits; ++i)
        num += static_cast<Char>(DigitAt(r, r.Exponent + i));
    }
    if (Fmt != ffCurrency) return r.Negative ? u"-" + num : num;
    // The currency patterns: '$' stands for the currency string, '1' for the number.
    static const char* const kPos[] = {"$1", "1$", "$ 1", "1 $"};
    static const char* const kNeg[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                                       "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    // num carries no sign, since the negative patterns bring their own minus or parentheses.
    // Settings past the end of a table wrap round to its start.
    const char* pattern = r.Negative ? kNeg[FS.NegCurrFormat % 16] : kPos[FS.CurrencyFormat % 4];
    String out;
    for (const char* p = pattern; *p; ++p) {
      if (*p == '$')
        out += FS.CurrencyString;
      else if (*p == '1')
        out += num;
      else
        out += static_cast<Char>(*p);
    }
    return out;
  }
  }
  // Reached only for a Fmt value that is none of the cases above.
  return String();
}

} // namespace

String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& Settings) {
  return FloatToText(Value, Format, Precision, Digits, Settings);
}
String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits) {
  return FloatToText(Value, Format, Precision, Digits, FormatSettings);
}
String FloatToStr(Extended Value, const TFormatSettings& Settings) {
  // Fifteen significant digits hide the binary remainder of a Double, so 0.1 comes out as "0.1".
  return FloatToText(Value, ffGeneral, 15, 0, Settings);
}
String FloatToStr(Extended Value) {
  return FloatToStr(Value, FormatSettings);
}

// ---------------------------------------------------------------------------------------------------
// FormatFloat
namespace {

// What ScanSection finds in one section of a picture. "#,##0.00#" gives IntPlaces 4, IntZeroFrom
// 3, FracZeros 2, FracPlaces 3 and Thousands true.
struct TSection {
  String Text;
  Integer IntPlaces = 0;    // '0' and '#' before the decimal point
  Integer IntZeroFrom = -1; // index among them of the first '0'
  Integer FracZeros = 0;    // the fraction digits always shown
  Integer FracPlaces = 0;   // the fraction digits shown at most
  bool HasPoint = false;
  bool Thousands = false;
  bool Scientific = false;
  bool ExpAlwaysSign = false;
  Integer ExpDigits = 0;
};

bool IsQuote(Char C) {
  return C == u'"' || C == u'\'';
}

// Cuts at semicolons outside quotes and returns at least one section, possibly empty. The quote
// characters stay in the text because ScanSection and ApplySection have to recognise literals
// again. An unclosed quote runs to the end of the format.
std::vector<String> SplitSections(const String& Format) {
  std::vector<String> out(1);
  Char quote = 0;
  for (Char c : Format) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (IsQuote(c)) {
      quote = c;
    } else if (c == u';') {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

bool IsExpMarker(const String& S, std::size_t I) {
  return (S[I] == u'E' || S[I] == u'e') && I + 1 < S.size() && (S[I + 1] == u'+' || S[I + 1] == u'-');
}

// First of two passes over the section: this one counts the placeholders, and ApplySection then
// walks the same text to place the digits. Both have to agree on what is a quote, a marker or a
// placeholder.
TSection ScanSection(const String& Text) {
  TSection s;
  s.Text = Text;
  Char quote = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    Char c = Text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (IsQuote(c)) {
      quote = c;
    } else if (s.Scientific) {
      // Only the exponent's zeros follow the marker.
    } else if (IsExpMarker(Text, i)) {
      s.Scientific = true;
      s.ExpAlwaysSign = Text[i + 1] == u'+';
      for (i += 2; i < Text.size() && Text[i] == u'0'; ++i)
        ++s.ExpDigits;
      // Steps back one, as the outer loop's ++i would otherwise skip the character after the
      // zeros.
      --i;
    } else if (c == u'.') {
      s.HasPoint = true;
    } else if (c == u',') {
      if (!s.HasPoint) s.Thousands = true;
    } else if (c == u'0' || c == u'#') {
      if (s.HasPoint) {
        ++s.FracPlaces;
        // Holds the position of the last '0', so in "0.#0" both decimals are always shown, the '#'
        // included.
        if (c == u'0') s.FracZeros = s.FracPlaces;
      } else {
        if (c == u'0' && s.IntZeroFrom < 0) s.IntZeroFrom = s.IntPlaces;
        ++s.IntPlaces;
      }
    }
  }
  s.ExpDigits = std::min(s.ExpDigits, 4);
  return s;
}

// Formats the absolute value of Value with one section; ShowSign puts a '-' before a negative value.
// Zero tells whether the number came out as zero.
String ApplySection(const TSection& S, Extended Value, bool ShowSign, const TFormatSettings& FS, bool& Zero) {
  TFloatRec r;
  std::string intDigits, fracDigits;
  Integer exp10 = 0;
  // The integer placeholders set how many digits stand before the point, and the exponent makes up
  // the difference. 12345 with "00.0E+00" keeps "123" with Exponent 5, so exp10 is 3 and the text
  // is "12.3E+03".
  if (S.Scientific) {
    Integer intPlaces = std::max(S.IntPlaces, 1);
    r = FloatToDecimal(Value, intPlaces + S.FracPlaces, 9999);
    if (!r.Digits.empty()) exp10 = r.Exponent - intPlaces;
    for (long i = 0; i < intPlaces; ++i)
      intDigits += DigitAt(r, i);
    for (long i = 0; i < S.FracPlaces; ++i)
      fracDigits += DigitAt(r, intPlaces + i);
    // Leading zeros arise here only when the value is zero. They are removed so that the '0'
    // placeholders alone decide below whether a digit appears.
    std::size_t nz = intDigits.find_first_not_of('0');
    intDigits.erase(0, nz == std::string::npos ? intDigits.size() : nz);
  } else {
    // A value below 1 leaves intDigits empty, so "#.##" shows 0.5 as ".5".
    r = FloatToDecimal(Value, kMaxPrecision, S.FracPlaces);
    for (long i = 0; i < r.Exponent; ++i)
      intDigits += DigitAt(r, i);
    for (long i = 0; i < S.FracPlaces; ++i)
      fracDigits += DigitAt(r, r.Exponent + i);
  }
  // True also for a value that only rounded to zero, which lets FormatFloat choose the zero
  // section.
  Zero = r.Digits.empty();
  // Trailing optional fraction digits are dropped.
  while (static_cast<Integer>(fracDigits.size()) > S.FracZeros && fracDigits.back() == '0')
    fracDigits.pop_back();
  // Leading zeros from the first '0' placeholder on.
  Integer minInt = S.IntZeroFrom < 0 ? 0 : S.IntPlaces - S.IntZeroFrom;
  // "#000" has IntPlaces 4 and IntZeroFrom 1, so at least three digits are shown and 7 becomes
  // "007".
  if (static_cast<Integer>(intDigits.size()) < minInt)
    intDigits.insert(0, static_cast<std::size_t>(minInt) - intDigits.size(), '0');

  String out;
  // The minus comes before any literal text: "$0" shows -5 as "-$5".
  if (ShowSign && r.Negative) out += u'-';
  const long nInt = static_cast<long>(intDigits.size());
  long place = 0;     // integer placeholders passed
  long fracPlace = 0; // fraction placeholders passed
  bool intDone = false, afterPoint = false;
  auto emitInt = [&](long From, long To) { // digits with positions (from the right) From > p >= To
    for (long p = From - 1; p >= To; --p) {
      // Placeholders beyond the number's length show nothing; required zeros were already added to
      // intDigits.
      if (p >= nInt) continue;
      out += static_cast<Char>(intDigits[static_cast<std::size_t>(nInt - 1 - p)]);
      if (S.Thousands && FS.ThousandSeparator && p > 0 && p % 3 == 0) out += FS.ThousandSeparator;
    }
  };
  // A picture without integer placeholders still shows the integer part in one piece, as ".00"
  // does with 12.5, giving "12.50". It is called at the point, at the exponent marker and at the
  // end, and intDone lets it take effect once.
  auto finishInt = [&]() {
    if (!intDone && S.IntPlaces == 0) emitInt(nInt, 0);
    intDone = true;
  };
  Char quote = 0;
  const String& t = S.Text;
  for (std::size_t i = 0; i < t.size(); ++i) {
    Char c = t[i];
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        out += c;
    } else if (IsQuote(c)) {
      quote = c;
    } else if ((c == u'0' || c == u'#') && !afterPoint) {
      long pos = S.IntPlaces - 1 - place; // position of this placeholder from the right
      // The first placeholder also takes the digits for which there is no placeholder. 12345 with
      // "0-00" puts "123" at the first one, then "-", then "45".
      emitInt(place == 0 ? std::max(nInt, pos + 1) : pos + 1, pos);
      ++place;
    } else if ((c == u'0' || c == u'#') && afterPoint) {
      // fracDigits may have been shortened, and then the remaining '#' places show nothing.
      if (fracPlace < static_cast<long>(fracDigits.size()))
        out += static_cast<Char>(fracDigits[static_cast<std::size_t>(fracPlace)]);
      ++fracPlace;
    } else if (c == u'.' && !afterPoint) {
      finishInt();
      afterPoint = true;
      // With no decimals left the separator goes too, so "0.##" shows 5 as "5".
      if (!fracDigits.empty()) out += FS.DecimalSeparator;
    } else if (c == u',' || c == u'.') {
      // Thousand markers and a second point show nothing.
    } else if (IsExpMarker(t, i)) {
      finishInt();
      afterPoint = true;
      out += c; // keeps the case of the marker
      String e;
      AppendExponent(e, exp10, S.ExpAlwaysSign, S.ExpDigits);
      // AppendExponent writes its own 'E', which is cut off because the marker was copied from the
      // picture.
      out += e.substr(1);
      for (i += 2; i < t.size() && t[i] == u'0'; ++i) {
      }
      --i;
    } else {
      out += c;
    }
  }
  finishInt();
  return out;
}

} // namespace

String FormatFloat(const String& Format, Extended Value, const TFormatSettings& Settings) {
  // Values without digits and an empty picture use the general format.
  if (std::isnan(Value) || std::isinf(Value) || Format.empty()) return FloatToStr(Value, Settings);
  std::vector<String> sections = SplitSections(Format);
  if (sections.size() > 3) sections.resize(3);
  bool zero = false;
  // The sections are for positive, negative and zero values. A missing or empty negative section
  // falls back to the first one with a minus in front.
  bool negSection = Value < 0 && sections.size() > 1 && !sections[1].empty();
  TSection section = ScanSection(sections[negSection ? 1 : 0]);
  // Fixed notation shows at most eighteen digits before the point.
  if (!section.Scientific && std::fabs(Value) >= 1e18L) return FloatToText(Value, ffGeneral, 15, 0, Settings);
  // The negative section gets the absolute value and no sign, as it brings its own marks:
  // "0.0;(0.0)" shows -2.5 as "(2.5)".
  String out = ApplySection(section, negSection ? -Value : Value, !negSection, Settings, zero);
  // Decided after rounding, so 0.001 with "0.00;;zero" shows "zero".
  if (zero && sections.size() > 2 && !sections[2].empty())
    out = ApplySection(ScanSection(sections[2]), 0, false, Settings, zero);
  return out;
}
String FormatFloat(const String& Format, Extended Value) {
  return FormatFloat(Format, Value, FormatSettings);
}

// ---------------------------------------------------------------------------------------------------
// Text to floating point
bool TryStrToFloat(const String& S, Extended& Value, const TFormatSettings& Settings) {
  // Rebuilds the text in the form std::from_chars reads and checks the syntax on the way. Spaces
  // are allowed only at the two ends; tabs are not skipped.
  std::size_t i = 0, n = S.size();
  while (i < n && S[i] == u' ')
    ++i;
  while (n > i && S[n - 1] == u' ')
    --n;
  std::string ascii;
  if (i < n && (S[i] == u'+' || S[i] == u'-')) {
    // A leading plus is dropped, because from_chars does not accept one there.
    if (S[i] == u'-') ascii += '-';
    ++i;
  }
  Integer mantissaDigits = 0, magnitude = 0; // magnitude: decimal exponent of the leading digit
  bool seenNonZero = false, seenPoint = false;
  for (; i < n; ++i) {
    Char c = S[i];
    if (c >= u'0' && c <= u'9') {
      ++mantissaDigits;
      // Set before magnitude is counted, so that the leading digit counts itself. "123" ends with
      // magnitude 3 and "0.001" with -2.
      if (c != u'0') seenNonZero = true;
      if (!seenPoint && seenNonZero) ++magnitude;
      if (seenPoint && !seenNonZero) --magnitude;
      ascii += static_cast<char>(c);
    } else if (c == Settings.DecimalSeparator && !seenPoint) {
      seenPoint = true;
      // The separator of the settings becomes the '.' that from_chars expects.
      ascii += '.';
    } else {
      break;
    }
  }
  // Refuses texts such as "-" or a lone separator, which have no digit.
  if (mantissaDigits == 0) return false;
  long exponent = 0;
  if (i < n && (S[i] == u'e' || S[i] == u'E')) {
    ascii += 'e';
    ++i;
    bool neg = false;
    if (i < n && (S[i] == u'+' || S[i] == u'-')) {
      neg = S[i] == u'-';
      ascii += static_cast<char>(S[i++]);
    }
    std::size_t start = i;
    for (; i < n && S[i] >= u'0' && S[i] <= u'9'; ++i) {
      ascii += static_cast<char>(S[i]);
      // Stops growing once it has six digits, so a very long exponent cannot overflow; the sum
      // with magnitude needs only the right sign.
      if (exponent < 100000) exponent = exponent * 10 + (S[i] - u'0');
    }
    if (i == start) return false;
    if (neg) exponent = -exponent;
  }
  // Anything left over, such as a unit or a second separator, makes the text invalid.
  if (i != n) return false;
  long double v = 0;
  auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  // from_chars reports too large and too small alike, so the estimated size tells them apart:
  // "1e5000" gives 1 + 5000 and is refused, "1e-5000" gives 1 - 5000 and becomes zero.
  if (res.ec == std::errc::result_out_of_range) {
    if (magnitude + exponent > 0) return false; // too large
    v = 0;                                      // too small: zero
  } else if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size()) {
    return false;
  }
  // Value is written only on success; a refused text leaves it as it was.
  Value = v;
  return true;
}
bool TryStrToFloat(const String& S, Extended& Value) {
  return TryStrToFloat(S, Value, FormatSettings);
}
bool TryStrToFloat(const String& S, Double& Value, const TFormatSettings& Settings) {
  Extended v;
  // A number can fit Extended and still be too large for Double, so the range is checked before
  // the cast.
  if (!TryStrToFloat(S, v, Settings) || std::fabs(v) > static_cast<Extended>(DBL_MAX)) return false;
  Value = static_cast<Double>(v);
  return true;
}
bool TryStrToFloat(const String& S, Double& Value) {
  return TryStrToFloat(S, Value, FormatSettings);
}

Extended StrToFloat(const String& S, const TFormatSettings& Settings) {
  Extended v;
  if (!TryStrToFloat(S, v, Settings))
    throw EConvertError(u"'" + S + u"' is not a valid floating point value");
  return v;
}
Extended StrToFloat(const String& S) {
  return StrToFloat(S, FormatSettings);
}
Extended StrToFloatDef(const String& S, Extended Default, const TFormatSettings& Settings) {
  Extended v;
  // Default also stands in for numbers that are too large, not only for malformed text.
  return TryStrToFloat(S, v, Settings) ? v : Default;
}
Extended StrToFloatDef(const String& S, Extended Default) {
  return StrToFloatDef(S, Default, FormatSettings);
}

// ---------------------------------------------------------------------------------------------------
// Format
namespace {

[[noreturn]] void InvalidFormat(const String& Fmt) {
  throw EConvertError(u"Format '" + Fmt + u"' invalid or incompatible with argument");
}
[[noreturn]] void ArgumentMissing(const String& Fmt) {
  throw EConvertError(u"No argument for format '" + Fmt + u"'");
}

String ToDigits(UInt64 V, unsigned Base) {
  // Has room for the 20 decimal or 16 hexadecimal digits of the largest UInt64; a base of 2 would
  // not fit.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, V, static_cast<int>(Base));
  String out(buf, res.ptr);
  for (Char& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<Char>(c - 32);
  return out;
}

// Never shortens S, and the -1 that stands for no precision adds nothing.
String ZeroPad(String S, Integer MinDigits) {
  if (static_cast<Integer>(S.size()) < MinDigits)
    S.insert(0, static_cast<std::size_t>(MinDigits) - S.size(), u'0');
  return S;
}

} // namespace

// A specifier reads as % [index:] [-] [width] [.precision] type, with the type in either case.
// Width and precision may be '*'. Arguments are taken in order through argIndex, which an index
// moves.
String Format(const String& Fmt, std::initializer_list<TVarRec> Args, const TFormatSettings& Settings) {
  String out;
  const TVarRec* args = Args.begin();
  const Integer argCount = static_cast<Integer>(Args.size());
  Integer argIndex = 0;
  const std::size_t n = Fmt.size();
  std::size_t i = 0;
  auto nextArg = [&]() -> const TVarRec& {
    if (argIndex < 0 || argIndex >= argCount) ArgumentMissing(Fmt);
    return args[argIndex++];
  };
  // A number, or '*' taking an integer argument; -1 when there is neither.
  auto readNumber = [&]() -> Integer {
    if (i < n && Fmt[i] == u'*') {
      ++i;
      const TVarRec& a = nextArg();
      // A 64-bit argument is refused for '*', even when its value is small.
      if (a.VType != TVarRec::vtInteger) InvalidFormat(Fmt);
      return a.VInteger;
    }
    if (i >= n || Fmt[i] < u'0' || Fmt[i] > u'9') return -1;
    Integer v = 0;
    // The cap keeps v * 10 plus a digit within an Integer, however many digits the format holds.
    for (; i < n && Fmt[i] >= u'0' && Fmt[i] <= u'9'; ++i)
      v = std::min(v * 10 + (Fmt[i] - u'0'), 9999999);
    return v;
  };

  while (i < n) {
    if (Fmt[i] != u'%') {
      out += Fmt[i++];
      continue;
    }
    if (++i >= n) InvalidFormat(Fmt);
    if (Fmt[i] == u'%') {
      out += Fmt[i++];
      continue;
    }
    // This number may be an index or a width; only a colon after it tells which.
    Integer width = readNumber();
    if (i < n && Fmt[i] == u':') {
      ++i;
      if (width < 0) InvalidFormat(Fmt);
      // Indexes count from 0, and later specifiers go on from there: "%1:s %s" uses the second and
      // third arguments.
      argIndex = width;
      width = -1;
    }
    bool left = false;
    if (width < 0 && i < n && Fmt[i] == u'-') {
      left = true;
      ++i;
    }
    // Reads the width that follows an index or a '-'.
    if (width < 0) width = readNumber();
    Integer prec = -1;
    if (i < n && Fmt[i] == u'.') {
      ++i;
      // A point without a number means precision 0.
      prec = std::max(readNumber(), 0);
    }
    if (i >= n) InvalidFormat(Fmt);
    Char type = Fmt[i++];
    if (type >= u'A' && type <= u'Z') type = static_cast<Char>(type + 32);
    // Taken after any '*' arguments, so "%*.*f" expects width, precision and value in that order.
    const TVarRec& a = nextArg();
    String s;
    switch (type) {
    case u'd':
    case u'u':
    case u'x': {
      bool neg = false;
      UInt64 mag;
      if (a.VType == TVarRec::vtInteger) {
        if (type == u'd') {
          neg = a.VInteger < 0;
          // Negating in unsigned arithmetic also works for the lowest value, whose positive
          // counterpart does not fit the signed type.
          mag =
              neg ? 0 - static_cast<UInt64>(static_cast<Int64>(a.VInteger)) : static_cast<UInt64>(a.VInteger);
        } else {
          // Casting to 32 bits first makes -1 show as FFFFFFFF under %x, while a vtInt64 argument
          // of -1 shows sixteen F's.
          mag = static_cast<Cardinal>(a.VInteger);
        }
      } else if (a.VType == TVarRec::vtInt64) {
        neg = type == u'd' && a.VInt64 < 0;
        mag = neg ? 0 - static_cast<UInt64>(a.VInt64) : static_cast<UInt64>(a.VInt64);
      } else {
        InvalidFormat(Fmt);
      }
      // The sign is added after the zeros, so "%.3d" shows -5 as "-005".
      s = ZeroPad(ToDigits(mag, type == u'x' ? 16 : 10), prec);
      if (neg) s.insert(0, 1, u'-');
      break;
    }
    case u'e':
    case u'f':
    case u'g':
    case u'n':
    case u'm': {
      // There is no conversion from integers: an integer argument to %f raises the error. For e
      // and g the precision is the number of significant digits; for f, n and m it is the number
      // of decimals.
      if (a.VType != TVarRec::vtExtended) InvalidFormat(Fmt);
      if (type == u'e')
        s = FloatToText(a.VExtended, ffExponent, prec < 0 ? 15 : prec, 3, Settings);
      else if (type == u'g')
        s = FloatToText(a.VExtended, ffGeneral, prec < 0 ? 15 : prec, 3, Settings);
      else if (type == u'f')
        s = FloatToText(a.VExtended, ffFixed, kMaxPrecision, prec < 0 ? 2 : prec, Settings);
      else if (type == u'n')
        s = FloatToText(a.VExtended, ffNumber, kMaxPrecision, prec < 0 ? 2 : prec, Settings);
      else
        s = FloatToText(a.VExtended, ffCurrency, kMaxPrecision, prec < 0 ? Settings.CurrencyDecimals : prec,
                        Settings);
      break;
    }
    case u's': {
      switch (a.VType) {
      case TVarRec::vtUnicodeString:
        s = *a.VUnicodeString;
        break;
      case TVarRec::vtAnsiString:
        s = UTF8ToString(*a.VAnsiString);
        break;
      case TVarRec::vtPWideChar:
        s = a.VPWideChar ? String(a.VPWideChar) : String();
        break;
      case TVarRec::vtPChar:
        s = a.VPChar ? UTF8ToString(a.VPChar) : String();
        break;
      case TVarRec::vtWideChar:
        s = String(1, a.VWideChar);
        break;
      case TVarRec::vtChar:
        s = UTF8ToString(std::string_view(&a.VChar, 1));
        break;
      default:
        InvalidFormat(Fmt);
      }
      // For strings the precision is the greatest length, counted in Char units.
      if (prec >= 0 && static_cast<Integer>(s.size()) > prec) s.resize(static_cast<std::size_t>(prec));
      break;
    }
    case u'p':
      if (a.VType != TVarRec::vtPointer) InvalidFormat(Fmt);
      // Pads to the full pointer width, 16 digits on a 64-bit system.
      s = ZeroPad(ToDigits(reinterpret_cast<NativeUInt>(a.VPointer), 16), sizeof(void*) * 2);
      break;
    default:
      InvalidFormat(Fmt);
    }
    // Width only adds spaces; a longer text is never cut.
    if (width > static_cast<Integer>(s.size())) {
      String pad(static_cast<std::size_t>(width) - s.size(), u' ');
      s = left ? s + pad : pad + s;
    }
    out += s;
  }
  return out;
}
String Format(const String& Fmt, std::initializer_list<TVarRec> Args) {
  return Format(Fmt, Args, FormatSettings);
}
