// Decimal numbers of up to 64 digits, held exactly: their record, text, double, currency and integer
// conversions, comparison, and their variant type.
//
// A number keeps its scale: "1.50" has two places and stays "1.50" through text, the variant and a
// record buffer, while it compares equal to "1.5". Conversions that must drop digits (to a double, a
// currency, an integer, fewer significant digits) round half to even; conversions into a number never
// drop a digit silently: what does not fit raises EBcdOverflowException.
#pragma once

#include "platform/runtime/Format.h"
#include "platform/runtime/Variants.h"

KX_EXCEPTION(EBcdException, Exception)
KX_EXCEPTION(EBcdOverflowException, EBcdException)

// The most digits a number holds, and the most of them after the decimal point.
constexpr Integer MaxFMTBcdFractionSize = 64;
constexpr Integer MaxFMTBcdPlaces = 63;

// 34 bytes: the count of digits held; the sign (bit 7) and the places after the decimal point (bits 0
// to 5); then the digits, two to a byte, the first in the high half. The last Places digits are the
// fraction. A record of zeros is the number 0.
struct TBcd {
  Byte Precision = 0;
  Byte SignSpecialPlaces = 0;
  Byte Fraction[32] = {};
};
static_assert(sizeof(TBcd) == 34, "a BCD record is 34 bytes");

// Records made by the routines below are canonical: no leading zeros before the decimal point, no
// negative zero. Two canonical records of the same value and scale are equal byte for byte.
bool operator==(const TBcd& A, const TBcd& B);

// The number of digits held and the number of places after the decimal point. A record that is not
// a number (more than 64 digits, more places than digits, a nibble above 9) raises EBcdException.
Integer BcdPrecision(const TBcd& Value);
Integer BcdScale(const TBcd& Value);
bool BcdIsNegative(const TBcd& Value);

// Text: blanks around, an optional sign, digits with one optional decimal separator (the settings'),
// and an optional exponent ("1.5E-3"). Every digit is kept, trailing zeros after the separator too.
// StrToBcd raises EBcdException "'x' is not a valid BCD value", or EBcdOverflowException when the
// number needs more than 64 digits or 63 places (trailing zeros after the separator are dropped
// first).
bool TryStrToBcd(const String& S, TBcd& Value);
bool TryStrToBcd(const String& S, TBcd& Value, const TFormatSettings& Settings);
TBcd StrToBcd(const String& S);
TBcd StrToBcd(const String& S, const TFormatSettings& Settings);
// The exact text: a '-' for negative numbers, the integer digits (at least "0"), and when the number
// has places, the separator and every place.
String BcdToStr(const TBcd& Value);
String BcdToStr(const TBcd& Value, const TFormatSettings& Settings);
// The general form with at most Precision significant digits (1 to 64): trailing zeros after the
// separator dropped, scientific notation ("1.5E-5") when the number has more integer digits than
// Precision or is below 0.0001.
String BcdToStrGeneral(const TBcd& Value, Integer Precision);
String BcdToStrGeneral(const TBcd& Value, Integer Precision, const TFormatSettings& Settings);

// A double through its 15 significant digits, as its shortest text shows it (0.1 + 0.2 gives 0.3);
// digits past the 63rd place are rounded away. NaN, the infinities and numbers of more than 64
// integer digits raise EBcdOverflowException.
TBcd DoubleToBcd(Double Value);
// The double nearest to the number.
Double BcdToDouble(const TBcd& Value);
// A currency keeps its four places ("1.5000").
TBcd CurrToBcd(Currency Value);
// Rounded to four places; EBcdOverflowException outside the currency's range.
Currency BcdToCurr(const TBcd& Value);
TBcd IntegerToBcd(Int64 Value);
// Rounded to an integer; EBcdOverflowException outside the 64-bit range.
Int64 BcdToInt64(const TBcd& Value);

// -1, 0 or 1 by value: the scale and the sign of zero do not count.
Integer BcdCompare(const TBcd& A, const TBcd& B);

// The variant type of these numbers, registered on first use. Its values convert exactly to and from
// texts, integers and currencies, through DoubleToBcd from floats and dates, and compare by value
// with every number and with texts that hold one. Conversion failures raise the variant errors:
// EVariantTypeCastError for a text that is not a number, EVariantOverflowError for one that does not
// fit.
TVarType VarFMTBcd();
Variant VarFMTBcdCreate(const TBcd& Value);
bool VarIsFMTBcd(const Variant& V);
// Any variant that converts (a number variant as it is); null raises EVariantTypeCastError.
TBcd VarToBcd(const Variant& V);
