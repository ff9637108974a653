/*
 * Checks the packed decimal type TBcd and its conversions to and from text, Double, Currency,
 * Int64 and Variant. Nearly all tests build a record with StrToBcd and read it back with BcdToStr
 * or a numeric conversion, so those two carry the rest. Most are tables of cases run in a loop,
 * with the input attached to failures. The tests share no state, so they can run in any order.
 * Expected values pin down the limits of 64 digits and 63 places, and rounding half to even.
 */
#include "platform/runtime/FmtBcd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Widens one char to one String element without decoding, so it suits ASCII test text only. A() is
// the reverse and has the same limit.
String U(const std::string& S) {
  return String(S.begin(), S.end());
}

std::string A(const String& S) {
  return std::string(S.begin(), S.end());
}

TEST(FmtBcd, TextRoundTripsExactly) {
  // The longest number that fits: 64 digits. Dropping the first one leaves 63, the most that may
  // follow the separator.
  const std::string Digits64 = "1234567890123456789012345678901234567890123456789012345678901234";
  const std::string Places63 = "0." + Digits64.substr(1);
  struct Case {
    std::string In, Out;
    Integer Precision, Scale;
  };
  // Precision counts stored digits and Scale those after the separator. A lone zero before the
  // separator is not stored but zeros after it are, so -0.05 holds the digits 05: precision 2,
  // scale 2. An exponent is worked into the digits: 12.5e-3 becomes 0125 with four places.
  const Case kCases[] = {
      {"0", "0", 1, 0},
      {"-0.00", "0.00", 2, 2}, // no negative zero
      {"1.50", "1.50", 3, 2},  // the scale stays
      {"  +007.250 ", "7.250", 4, 3},
      {".5", "0.5", 1, 1},
      {"-0.05", "-0.05", 2, 2},
      {"5.", "5", 1, 0},
      {"1.5E3", "1500", 4, 0},
      {"12.5e-3", "0.0125", 4, 4},
      {Digits64, Digits64, 64, 0},
      {"-" + Places63, "-" + Places63, 63, 63},
      // Zeros after the separator give way before the number overflows; no other digit does.
      {"1." + std::string(100, '0'), "1." + std::string(63, '0'), 64, 63},
      {"0E-99999", "0", 1, 0},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.In);
    const TBcd B = StrToBcd(U(C.In));
    EXPECT_EQ(C.Out, A(BcdToStr(B)));
    EXPECT_EQ(C.Precision, BcdPrecision(B));
    EXPECT_EQ(C.Scale, BcdScale(B));
    EXPECT_TRUE(StrToBcd(BcdToStr(B)) == B); // the text gives back the same record, byte for byte
  }
  // The record's own layout: digits two to a byte, sign and places in the second byte.
  const TBcd B = StrToBcd(u"-12.5");
  EXPECT_EQ(3, B.Precision);
  // 0x81 is the sign bit 0x80 plus one decimal place.
  EXPECT_EQ(0x81, B.SignSpecialPlaces);
  EXPECT_EQ(0x12, B.Fraction[0]);
  // The third digit, 5, takes the high half of the second byte; the unused low half stays zero.
  EXPECT_EQ(0x50, B.Fraction[1]);
}

// TryStrToBcd answers false for both kinds of failure; only the exception type from StrToBcd tells
// malformed text from a number that is too big or too fine.
TEST(FmtBcd, BadTextAndOverflow) {
  const std::string Digits65(65, '7');
  const char* const kInvalid[] = {"", " ", "abc", "1.2.3", "1e", "--1", "1,5", "1 2", ".", "+", "0x10"};
  for (const char* S : kInvalid) {
    SCOPED_TRACE(S);
    TBcd B;
    EXPECT_FALSE(TryStrToBcd(U(S), B));
    // Handlers are tried in order, so the narrower overflow type must be caught ahead of
    // EBcdException.
    try {
      StrToBcd(U(S));
      ADD_FAILURE() << "no exception";
    } catch (EBcdOverflowException&) {
      ADD_FAILURE() << "overflow for text that is no number";
    } catch (EBcdException& E) {
      EXPECT_EQ("'" + std::string(S) + "' is not a valid BCD value", A(E.Message()));
    }
  }
  // Each needs one digit or place too many, or far more: 1E64 has 65 digits, 1E-64 needs 64
  // places. The huge exponents must also end in overflow, not in a syntax error.
  const std::string kOverflow[] = {Digits65, "1E64",    "1E-64", "0." + Digits65.substr(1) + "1",
                                   "1E5000", "-1E-5000"};
  for (const std::string& S : kOverflow) {
    SCOPED_TRACE(S);
    TBcd B;
    EXPECT_FALSE(TryStrToBcd(U(S), B));
    EXPECT_THROW(StrToBcd(U(S)), EBcdOverflowException);
  }
}

TEST(FmtBcd, DecimalSeparatorOfTheSettings) {
  TFormatSettings Comma = TFormatSettings::Create();
  Comma.DecimalSeparator = u',';
  const TBcd B = StrToBcd(u"-1,25", Comma);
  EXPECT_EQ("-1,25", A(BcdToStr(B, Comma)));
  EXPECT_EQ("-1.25", A(BcdToStr(B, TFormatSettings::Create())));
  TBcd X;
  // The given separator replaces the point rather than adding to it.
  EXPECT_FALSE(TryStrToBcd(u"1.25", X, Comma));
}

TEST(FmtBcd, GeneralFormat) {
  struct Case {
    const char* In;
    Integer Precision;
    const char* Out;
  };
  // Precision limits significant digits, and trailing zeros go. Plain notation reaches down to
  // 0.0001, and 0.00001 switches to an exponent, as does a whole part longer than the precision:
  // 123456 at 3 gives 1.23E5. The tie 9.995 goes to the even 10.0, printed as 10.
  const Case kCases[] = {
      {"1.50", 3, "1.5"},      {"-12.500", 5, "-12.5"}, {"1500", 4, "1500"},
      {"0.0001", 1, "0.0001"}, {"0.00001", 1, "1E-5"},  {"-0.000012", 2, "-1.2E-5"},
      {"123456", 3, "1.23E5"}, {"9.995", 3, "10"},      {"2.5", 1, "2"}, // half to even
      {"0.00", 2, "0"},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(C.Out, A(BcdToStrGeneral(StrToBcd(U(C.In)), C.Precision))) << C.In;
}

TEST(FmtBcd, DoubleConversions) {
  struct Case {
    const char* Name;
    Double In;
    std::string Out;
  };
  // Rounding happens twice: first to fifteen significant digits, then to 63 places. 0.1 + 0.2 is
  // slightly above 0.3, and the excess lies beyond the fifteenth digit. 1.5e-63 is a tie at the
  // last place and goes to 2.
  const Case kCases[] = {
      {"fifteen digits hide the binary error", 0.1 + 0.2, "0.3"},
      {"a third", 1.0 / 3.0, "0.333333333333333"},
      {"no trailing zeros", 1500.0, "1500"},
      {"small", 1e-5, "0.00001"},
      {"negative", -2.5, "-2.5"},
      {"negative zero", -0.0, "0"},
      {"large, rounded at the fifteenth digit", 123456789012345678.0, "123456789012346000"},
      {"rounded at the last place, half to even", 1.5e-63, "0." + std::string(62, '0') + "2"},
      {"below the last place", 1e-70, "0"},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(C.Out, A(BcdToStr(DoubleToBcd(C.In)))) << C.Name;
  // Looks at the sign itself, since the text "0" alone would not show a negative zero.
  EXPECT_FALSE(BcdIsNegative(DoubleToBcd(-0.0)));
  for (Double Bad :
       {std::numeric_limits<Double>::quiet_NaN(), std::numeric_limits<Double>::infinity(), -1e65})
    EXPECT_THROW(DoubleToBcd(Bad), EBcdOverflowException) << Bad;

  // Back to double: the nearest one, without a detour through a wider float.
  EXPECT_EQ(0.1, BcdToDouble(StrToBcd(u"0.1")));
  EXPECT_EQ(-123.456, BcdToDouble(StrToBcd(u"-123.456")));
  // These digits are the exact binary value of the double 0.1, so long input must still give that
  // same double.
  EXPECT_EQ(0.1, BcdToDouble(StrToBcd(u"0.1000000000000000055511151231257827021181583404541015625")));
  // This is 2^53 + 1, halfway between two doubles; the literal and the conversion must settle the
  // tie alike.
  EXPECT_EQ(9007199254740993.0, BcdToDouble(StrToBcd(u"9007199254740993")));
}

TEST(FmtBcd, CurrencyAndIntegers) {
  // Raw counts ten-thousandths, so 15000 is 1.5 and the record keeps all four places.
  EXPECT_EQ("1.5000", A(BcdToStr(CurrToBcd(Currency::FromRaw(15000)))));
  EXPECT_EQ("-922337203685477.5808",
            A(BcdToStr(CurrToBcd(Currency::FromRaw(std::numeric_limits<Int64>::min())))));
  EXPECT_EQ("-9223372036854775808", A(BcdToStr(IntegerToBcd(std::numeric_limits<Int64>::min()))));
  struct Case {
    const char* In;
    Int64 Raw, Int;
  };
  // Raw is rounded at the fourth place, Int at the units. 1.23455 is 12345.5 ten-thousandths and
  // goes to the even 12346, while 1.23445 goes down to 12344.
  const Case kCases[] = {
      {"1.23455", 12346, 1},
      {"1.23445", 12344, 1},
      {"2.5", 25000, 2},
      {"-2.5", -25000, -2},
      {"3.5", 35000, 4},
      {"0.00005", 0, 0},
      {"-922337203685477.5808", std::numeric_limits<Int64>::min(), -922337203685478},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.In);
    EXPECT_EQ(C.Raw, BcdToCurr(StrToBcd(U(C.In))).Raw);
    EXPECT_EQ(C.Int, BcdToInt64(StrToBcd(U(C.In))));
  }
  EXPECT_EQ(std::numeric_limits<Int64>::min(), BcdToInt64(StrToBcd(u"-9223372036854775808")));
  EXPECT_THROW(BcdToInt64(StrToBcd(u"9223372036854775808")), EBcdOverflowException);
  // The range check must follow rounding: this tie goes to the even 9223372036854775808, one above
  // the largest Int64.
  EXPECT_THROW(BcdToInt64(StrToBcd(u"9223372036854775807.5")), EBcdOverflowException);
  // One ten-thousandth above the largest Currency, although the same amount with a minus sign
  // fits.
  EXPECT_THROW(BcdToCurr(StrToBcd(u"922337203685477.5808")), EBcdOverflowException);
}

TEST(FmtBcd, CompareByValue) {
  struct Case {
    const char *L, *R;
    Integer Expected;
  };
  const Case kCases[] = {
      {"1.5", "1.50", 0},   {"-0.0", "0", 0},       {"-1", "0.5", -1},   {"10", "9.99", 1},
      {"-10", "-9.99", -1}, {"0.001", "0.0001", 1}, {"1.05", "1.5", -1}, {"-0.5", "-0.50001", 1},
  };
  // Each pair is also compared swapped, so the result must be exactly -1, 0 or 1 and change sign
  // with the order.
  for (const Case& C : kCases) {
    const TBcd L = StrToBcd(U(C.L)), R = StrToBcd(U(C.R));
    EXPECT_EQ(C.Expected, BcdCompare(L, R)) << C.L << " vs " << C.R;
    EXPECT_EQ(-C.Expected, BcdCompare(R, L)) << C.R << " vs " << C.L;
  }
  EXPECT_EQ(0, BcdCompare(TBcd(), StrToBcd(u"0.000"))); // a record of zeros is 0
}

TEST(FmtBcd, RecordsThatAreNoNumber) {
  TBcd Nibble = StrToBcd(u"12");
  // The low half becomes A, which is no decimal digit.
  Nibble.Fraction[0] = 0x1A;
  TBcd TooLong;
  TooLong.Precision = 65;
  TBcd Places;
  Places.Precision = 2;
  // Three places cannot come out of two stored digits.
  Places.SignSpecialPlaces = 3;
  for (const TBcd& B : {Nibble, TooLong, Places}) {
    EXPECT_THROW(BcdToStr(B), EBcdException);
    EXPECT_THROW(BcdCompare(B, TBcd()), EBcdException);
    // The record is checked when it enters a variant, not first when the variant is read.
    EXPECT_THROW(VarFMTBcdCreate(B), EBcdException);
  }
}

TEST(FmtBcd, VariantType) {
  const Variant V = VarFMTBcdCreate(StrToBcd(u"1.50"));
  EXPECT_TRUE(VarIsFMTBcd(V));
  EXPECT_EQ(VarFMTBcd(), VarType(V));
  EXPECT_EQ("FMTBcd", A(VarTypeAsText(VarFMTBcd())));
  EXPECT_EQ("1.50", A(VarToStr(V)));
  EXPECT_EQ(1.5, V.AsDouble());
  EXPECT_EQ(15000, V.AsCurrency().Raw);
  EXPECT_EQ(2, V.AsInteger()); // half to even
  EXPECT_TRUE(V.AsBoolean());
  EXPECT_EQ(varSmallint, VarType(VarAsType(V, varSmallint)));

  // Into the type: exact from texts, integers and currencies; floats through fifteen digits.
  struct Case {
    const char* Name;
    Variant From;
    const char* Text;
  };
  // Boolean true counts as -1 when taken as a number, and an unassigned variant as 0.
  const Case kCases[] = {
      {"text", Variant(u"-2.250"), "-2.250"},
      {"int64", Variant(Int64(-9007199254740993)), "-9007199254740993"},
      {"currency", Variant(Currency::FromRaw(12345)), "1.2345"},
      {"double", Variant(0.1 + 0.2), "0.3"},
      {"boolean", Variant(true), "-1"},
      {"empty", Unassigned(), "0"},
  };
  for (const Case& C : kCases) {
    const Variant R = VarAsType(C.From, VarFMTBcd());
    EXPECT_EQ(VarFMTBcd(), VarType(R)) << C.Name;
    EXPECT_EQ(C.Text, A(BcdToStr(VarToBcd(R)))) << C.Name;
  }

  // Comparison with other numbers and number texts, by value.
  EXPECT_TRUE(V == Variant(1.5));
  EXPECT_TRUE(Variant(u"1.5") == V);
  EXPECT_TRUE(V < Variant(Integer(2)));
  EXPECT_TRUE(Variant(Currency::FromRaw(14999)) < V);
  // Null compares unequal without raising, unlike text that is no number, which raises a cast
  // error further down.
  EXPECT_FALSE(V == Null());

  // Failures are the variant errors, naming the type.
  try {
    VarAsType(Variant(u"x"), VarFMTBcd());
    ADD_FAILURE() << "no exception";
  } catch (EVariantTypeCastError& E) {
    EXPECT_EQ("Could not convert variant of type (UnicodeString) into type (FMTBcd)", A(E.Message()));
  }
  EXPECT_THROW(VarAsType(Variant(u"1E99"), VarFMTBcd()), EVariantOverflowError);
  // Null has no numeric value here, whereas the unassigned variant above converted to 0.
  EXPECT_THROW(VarToBcd(Null()), EVariantTypeCastError);
  // 1E10 fits the record but exceeds the 32-bit limit of 2147483647, so the overflow arises on the
  // way out of the type.
  EXPECT_THROW(VarAsType(VarFMTBcdCreate(StrToBcd(u"1E10")), varInteger), EVariantOverflowError);
  EXPECT_THROW(VarAsType(VarFMTBcdCreate(StrToBcd(u"1E30")), varCurrency), EVariantOverflowError);
  EXPECT_THROW(V == Variant(u"x"), EVariantTypeCastError);
}

} // namespace
