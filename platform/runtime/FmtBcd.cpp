/*
 * Converts decimal numbers between a packed record and text, doubles, currencies, integers and
 * variants, with digit strings as the common middle form. Conversions out of a record go through
 * Unpack, which validates it; conversions in build a TDecimal and finish in Pack, which checks
 * nothing and relies on the number already fitting. Rounding, comparison and layout work on the
 * digit string, so decimal digits never pass through binary arithmetic unless the source or target
 * is a double or an integer. The variant type at the end stores the record's bytes as its payload
 * and turns the exceptions raised here into variant errors.
 */
#include "platform/runtime/FmtBcd.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr Byte kSignBit = 0x80;
// Bit 6 belongs to neither mask: Unpack ignores it, and Pack leaves it clear as long as Places is
// at most 63.
constexpr Byte kPlacesMask = 0x3F;

// A number as ASCII digits: the integer digits without leading zeros (none for a zero integer
// part), then exactly Places fraction digits.
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  Integer Places = 0;

  // Not negative once Canonicalize has padded the digits to at least Places.
  Integer IntDigits() const { return static_cast<Integer>(Digits.size()) - Places; }
  // An empty string counts as zero, the canonical form of a plain 0.
  bool IsZero() const { return Digits.find_first_not_of('0') == std::string::npos; }
};

[[noreturn]] void InvalidRecord() {
  throw EBcdException(u"Invalid BCD value");
}

[[noreturn]] void Overflow(const String& What) {
  throw EBcdOverflowException(u"BCD overflow: " + What + u" does not fit in 64 digits");
}

// Restores the form TDecimal promises, whatever Digits held before: fraction digits padded to Places,
// leading integer zeros dropped, no negative zero.
void Canonicalize(TDecimal& D) {
  // Digits "5" with three places becomes "005", that is 0.005, so the fraction can be cut off by
  // position.
  if (static_cast<Integer>(D.Digits.size()) < D.Places)
    D.Digits.insert(0, static_cast<std::size_t>(D.Places) - D.Digits.size(), '0');
  std::size_t Lead = 0;
  // The bound stops before the fraction: "0005" with three places loses one zero and stays 0.005.
  while (Lead < D.Digits.size() - static_cast<std::size_t>(D.Places) && D.Digits[Lead] == '0')
    ++Lead;
  D.Digits.erase(0, Lead);
  if (D.IsZero()) D.Negative = false;
}

// Significant digits S with the decimal point Places digits from their end; Places may be negative
// (zeros to append).
TDecimal MakeDecimal(bool Negative, std::string S, Integer Places) {
  TDecimal D;
  D.Negative = Negative;
  if (Places < 0) {
    S.append(static_cast<std::size_t>(-Places), '0');
    Places = 0;
  }
  D.Digits = std::move(S);
  D.Places = Places;
  Canonicalize(D);
  return D;
}

// Rounds half to even to NewPlaces places after the point (a negative count rounds to tens,
// hundreds, ...). Nothing changes when the number has no more places than that.
void RoundTo(TDecimal& D, Integer NewPlaces) {
  // This early return also keeps Drop at least 1, so Tail below has a first digit to test.
  if (NewPlaces >= D.Places) return;
  const std::size_t Drop = static_cast<std::size_t>(D.Places - NewPlaces);
  std::string Kept, Tail;
  if (Drop >= D.Digits.size()) {
    // The cut lies at or before the first digit, so nothing is kept. Padding with zeros makes
    // Tail[0] the digit just after the cut: rounding 6 to hundreds gives the tail "06", which
    // rounds down to zero.
    Tail = std::string(Drop - D.Digits.size(), '0') + D.Digits;
  } else {
    Kept = D.Digits.substr(0, D.Digits.size() - Drop);
    Tail = D.Digits.substr(D.Digits.size() - Drop);
  }
  bool Up = Tail[0] > '5';
  // Exactly half goes to the even neighbour, and an empty Kept counts as an even 0: at no places
  // 0.5 gives 0, 2.5 gives 2, 3.5 gives 4, while 2.51 gives 3 because a nonzero digit follows the
  // 5.
  if (Tail[0] == '5') {
    const bool Beyond = Tail.find_first_not_of('0', 1) != std::string::npos;
    const bool Odd = !Kept.empty() && (Kept.back() - '0') % 2 == 1;
    Up = Beyond || Odd;
  }
  if (Up) {
    // Carries through trailing nines; when all of them were nines the number grows a digit, as
    // 9.96 at one place goes from "99" to "100", which is 10.0.
    std::size_t I = Kept.size();
    while (I > 0 && Kept[I - 1] == '9')
      Kept[--I] = '0';
    if (I > 0)
      ++Kept[I - 1];
    else
      Kept.insert(Kept.begin(), '1');
  }
  D = MakeDecimal(D.Negative, std::move(Kept), NewPlaces);
}

// Drops trailing fraction zeros until the number fits a record; false when it still does not.
bool FitRecord(TDecimal& D) {
  // Only fraction zeros may go, since dropping an integer zero would change the value. Places
  // above 0 also guarantees that back() has a digit to read.
  while ((D.Places > MaxFMTBcdPlaces || static_cast<Integer>(D.Digits.size()) > MaxFMTBcdFractionSize) &&
         D.Places > 0 && D.Digits.back() == '0') {
    D.Digits.pop_back();
    --D.Places;
  }
  return D.Places <= MaxFMTBcdPlaces && static_cast<Integer>(D.Digits.size()) <= MaxFMTBcdFractionSize;
}

// The caller must have made sure of at most 64 digits and 63 places. Zero is written as one digit
// "0", so its Precision is 1 and not 0.
TBcd Pack(const TDecimal& D) {
  TBcd R;
  const std::string Digits = D.Digits.empty() ? std::string("0") : D.Digits;
  R.Precision = static_cast<Byte>(Digits.size());
  R.SignSpecialPlaces = static_cast<Byte>((D.Negative ? kSignBit : 0) | D.Places);
  for (std::size_t I = 0; I < Digits.size(); ++I) {
    const Byte Nibble = static_cast<Byte>(Digits[I] - '0');
    // Digits are merged with OR, which needs the Fraction bytes to start at zero, as a new TBcd
    // has them. 1.50 becomes the bytes 15 00 with Precision 3 and Places 2.
    R.Fraction[I / 2] |= static_cast<Byte>(I % 2 == 0 ? Nibble << 4 : Nibble);
  }
  return R;
}

TDecimal Unpack(const TBcd& B) {
  const Integer Precision = B.Precision;
  const Integer Places = B.SignSpecialPlaces & kPlacesMask;
  // Must come before the loop: the limit of 64 digits keeps I / 2 inside the 32 bytes, and Places
  // within Precision keeps the fraction within the digits.
  if (Precision > MaxFMTBcdFractionSize || Places > Precision) InvalidRecord();
  TDecimal D;
  D.Negative = (B.SignSpecialPlaces & kSignBit) != 0;
  D.Places = Places;
  for (Integer I = 0; I < Precision; ++I) {
    const Byte Byte_ = B.Fraction[I / 2];
    const Byte Nibble = I % 2 == 0 ? Byte_ >> 4 : Byte_ & 0x0F;
    if (Nibble > 9) InvalidRecord();
    D.Digits += static_cast<char>('0' + Nibble);
  }
  // Records filled elsewhere may hold leading zeros or a negative zero; from here on the other
  // routines can rely on neither being present.
  Canonicalize(D);
  return D;
}

TDecimal FromUnsigned(bool Negative, UInt64 Magnitude, Integer Places) {
  return MakeDecimal(Negative, std::to_string(Magnitude), Places);
}

UInt64 Magnitude(Int64 V) {
  // Subtracting in unsigned arithmetic also works for the lowest Int64, whose magnitude 2^63 has
  // no positive Int64 and would overflow under plain negation.
  return V < 0 ? UInt64(0) - static_cast<UInt64>(V) : static_cast<UInt64>(V);
}

// The digits of an integral number as a signed 64-bit value, raw; false outside the range.
bool ToInt64(const TDecimal& D, Int64& Out) {
  // The largest unsigned 64-bit value has 20 digits, so longer strings cannot fit.
  if (D.Places != 0 || D.Digits.size() > 20) return false;
  UInt64 M = 0;
  for (char C : D.Digits) {
    const UInt64 Digit = static_cast<UInt64>(C - '0');
    // Tests before multiplying whether M * 10 + Digit would pass the unsigned maximum, as a
    // wrapped value could look valid.
    if (M > (~UInt64(0) - Digit) / 10) return false;
    M = M * 10 + Digit;
  }
  // The negative side reaches one further than the positive: 2^63 against 2^63 - 1.
  const UInt64 Limit = D.Negative ? UInt64(1) << 63 : (UInt64(1) << 63) - 1;
  if (M > Limit) return false;
  Out = D.Negative ? static_cast<Int64>(UInt64(0) - M) : static_cast<Int64>(M);
  return true;
}

// Used for the numbers inside overflow messages, so those do not follow the global FormatSettings.
const TFormatSettings& Invariant() {
  static const TFormatSettings Settings = TFormatSettings::Create();
  return Settings;
}

// Widens char by char, which is right only for ASCII; the callers pass digits and exponent signs.
void AppendAscii(String& Out, const std::string& S) {
  Out.append(S.begin(), S.end());
}

// Parses S; Overflowed tells a number that does not fit from text that is not a number.
bool ParseBcd(const String& S, TDecimal& Out, bool& Overflowed, const TFormatSettings& Settings) {
  Overflowed = false;
  std::size_t I = 0, N = S.size();
  while (I < N && S[I] == u' ')
    ++I;
  while (N > I && S[N - 1] == u' ')
    --N;
  bool Negative = false;
  if (I < N && (S[I] == u'+' || S[I] == u'-')) Negative = S[I++] == u'-';
  std::string Mantissa;
  Integer FracDigits = 0;
  bool SeenPoint = false, SeenDigit = false;
  for (; I < N; ++I) {
    const Char C = S[I];
    if (C >= u'0' && C <= u'9') {
      SeenDigit = true;
      // Zeros before the first integer digit carry nothing; the fraction keeps all its digits.
      if (!SeenPoint && Mantissa.empty() && C == u'0') continue;
      Mantissa += static_cast<char>(C);
      if (SeenPoint) ++FracDigits;
    } else if (C == Settings.DecimalSeparator && !SeenPoint) {
      SeenPoint = true;
    } else {
      break;
    }
  }
  // Rejects an empty text, a lone sign and a lone separator, while ".5" and "5." pass with a digit
  // on one side.
  if (!SeenDigit) return false;
  Integer Exponent = 0;
  if (I < N && (S[I] == u'e' || S[I] == u'E')) {
    ++I;
    bool NegExp = false;
    if (I < N && (S[I] == u'+' || S[I] == u'-')) NegExp = S[I++] == u'-';
    const std::size_t Start = I;
    // Digits past the cap are still consumed but no longer added, so a very long exponent cannot
    // overflow the Integer and still ends up far outside the bounds tested below.
    for (; I < N && S[I] >= u'0' && S[I] <= u'9'; ++I)
      if (Exponent < 100000) Exponent = Exponent * 10 + (S[I] - u'0');
    if (I == Start) return false;
    if (NegExp) Exponent = -Exponent;
  }
  // Whatever stopped the scan early, such as a second separator or a blank between digits, makes
  // the text invalid.
  if (I != N) return false;
  // A zero mantissa keeps its places; any other number beyond these bounds cannot fit anyway, and
  // the bound keeps the zeros appended below small.
  if (Exponent > 1000 || Exponent < -1000) {
    if (Mantissa.find_first_not_of('0') != std::string::npos) {
      Overflowed = true;
      return false;
    }
    Exponent = 0;
  }
  // "1.5E-3" has mantissa "15", one fraction digit and exponent -3, so four places: "0015", or
  // 0.0015. "1.5E3" gives -2 places, and two zeros are appended: "1500".
  Out = MakeDecimal(Negative, std::move(Mantissa), FracDigits - Exponent);
  if (!FitRecord(Out)) {
    Overflowed = true;
    return false;
  }
  return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------

bool operator==(const TBcd& A, const TBcd& B) {
  // Compares the representation, so 1.5 and 1.50 differ here; BcdCompare treats them as equal. The
  // record is bytes only, with no padding that could disturb memcmp.
  return std::memcmp(&A, &B, sizeof(TBcd)) == 0;
}

Integer BcdPrecision(const TBcd& Value) {
  // Called only for its check, which raises on a malformed record. The result is the stored count,
  // with a Precision of 0 reported as the one digit of the number 0.
  Unpack(Value);
  return Value.Precision == 0 ? 1 : Value.Precision;
}

Integer BcdScale(const TBcd& Value) {
  return Unpack(Value).Places;
}

bool BcdIsNegative(const TBcd& Value) {
  return Unpack(Value).Negative;
}

// Text that is no number and a number that does not fit both give false, and Value is then left as
// it was.
bool TryStrToBcd(const String& S, TBcd& Value, const TFormatSettings& Settings) {
  TDecimal D;
  bool Overflowed;
  if (!ParseBcd(S, D, Overflowed, Settings)) return false;
  Value = Pack(D);
  return true;
}

bool TryStrToBcd(const String& S, TBcd& Value) {
  return TryStrToBcd(S, Value, FormatSettings);
}

TBcd StrToBcd(const String& S, const TFormatSettings& Settings) {
  TDecimal D;
  bool Overflowed;
  if (!ParseBcd(S, D, Overflowed, Settings)) {
    // The overflow exception derives from EBcdException, so a handler for the base class sees both
    // failures.
    if (Overflowed) Overflow(u"'" + S + u"'");
    throw EBcdException(u"'" + S + u"' is not a valid BCD value");
  }
  return Pack(D);
}

TBcd StrToBcd(const String& S) {
  return StrToBcd(S, FormatSettings);
}

String BcdToStr(const TBcd& Value, const TFormatSettings& Settings) {
  const TDecimal D = Unpack(Value);
  String Out;
  if (D.Negative) Out += u'-';
  // A canonical number below 1 has no integer digits, so the zero before the separator is supplied
  // here.
  if (D.IntDigits() == 0)
    Out += u'0';
  else
    AppendAscii(Out, D.Digits.substr(0, static_cast<std::size_t>(D.IntDigits())));
  if (D.Places > 0) {
    Out += Settings.DecimalSeparator;
    AppendAscii(Out, D.Digits.substr(static_cast<std::size_t>(D.IntDigits())));
  }
  return Out;
}

String BcdToStr(const TBcd& Value) {
  return BcdToStr(Value, FormatSettings);
}

String BcdToStrGeneral(const TBcd& Value, Integer Precision, const TFormatSettings& Settings) {
  Precision = std::max(1, std::min(Precision, MaxFMTBcdFractionSize));
  TDecimal D = Unpack(Value);
  // Significant digits first, then the exponent of the leading one (the count of integer digits).
  std::size_t Lead = D.Digits.find_first_not_of('0');
  if (Lead == std::string::npos) return u"0";
  const Integer Significant = static_cast<Integer>(D.Digits.size() - Lead);
  if (Significant > Precision) {
    // Removes the surplus digits; the place count may turn negative. 12345 at Precision 3 rounds
    // to -2 places, giving 12300, which is then written as "1.23E4".
    RoundTo(D, D.Places - (Significant - Precision));
    // A carry can move the leading digit: 0.0996 at two digits becomes 0.100, so the old Lead
    // would skip the 1.
    Lead = D.Digits.find_first_not_of('0');
  }
  std::string Sig = D.Digits.substr(Lead);
  // Counts the integer digits, or, as zero or less, the zeros after the point: 1500 gives 4 and
  // 0.0012 gives -2.
  const Integer Exponent = D.IntDigits() - static_cast<Integer>(Lead);
  // Strips integer zeros as well; the fixed form below puts them back from Exponent, so "15" with
  // Exponent 4 is written "1500".
  Sig.erase(Sig.find_last_not_of('0') + 1);

  String Out;
  if (D.Negative) Out += u'-';
  if (Exponent > Precision || Exponent < -3) {
    Out += static_cast<Char>(Sig[0]);
    if (Sig.size() > 1) {
      Out += Settings.DecimalSeparator;
      AppendAscii(Out, Sig.substr(1));
    }
    Out += u'E';
    // Exponent counts the integer digits, one more than the power of ten when a single digit
    // stands before the separator.
    AppendAscii(Out, std::to_string(Exponent - 1));
    return Out;
  }
  if (Exponent <= 0) {
    Out += u'0';
  } else {
    std::string Int = Sig.substr(0, std::min<std::size_t>(Sig.size(), static_cast<std::size_t>(Exponent)));
    Int.resize(static_cast<std::size_t>(Exponent), '0');
    AppendAscii(Out, Int);
  }
  if (static_cast<Integer>(Sig.size()) > Exponent) {
    Out += Settings.DecimalSeparator;
    // Writes the zeros between separator and first significant digit: "12" with Exponent -2 gives
    // "0.0012".
    for (Integer I = Exponent; I < 0; ++I)
      Out += u'0';
    AppendAscii(Out, Sig.substr(static_cast<std::size_t>(std::max(Exponent, 0))));
  }
  return Out;
}

String BcdToStrGeneral(const TBcd& Value, Integer Precision) {
  return BcdToStrGeneral(Value, Precision, FormatSettings);
}

TBcd DoubleToBcd(Double Value) {
  if (!std::isfinite(Value)) Overflow(FloatToStr(Value, Invariant()));
  // Takes negative zero too, so no sign reaches the record.
  if (Value == 0) return Pack(TDecimal());
  // Fifteen significant digits, correctly rounded: d.dddddddddddddde[+-]x.
  char Buf[40];
  std::snprintf(Buf, sizeof Buf, "%.14e", std::fabs(Value));
  std::string Digits;
  const char* P = Buf;
  // Collects digits only, so it does not matter which decimal point the C locale makes snprintf
  // write.
  for (; *P && *P != 'e'; ++P)
    if (*P >= '0' && *P <= '9') Digits += *P;
  const Integer Exp10 = *P == 'e' ? std::atoi(P + 1) : 0;
  // One digit stands before the point, and the exponent shifts it. 0.3 prints as
  // 3.00000000000000e-01, giving 15 places; dropping 14 zeros leaves "3" with one place.
  Integer Places = static_cast<Integer>(Digits.size()) - 1 - Exp10;
  // The shortest text: no trailing zeros.
  while (Digits.size() > 1 && Digits.back() == '0') {
    Digits.pop_back();
    --Places;
  }
  TDecimal D = MakeDecimal(Value < 0, Digits, Places);
  // A tiny value such as 1e-70 becomes zero here instead of raising.
  RoundTo(D, MaxFMTBcdPlaces);
  while (D.Places > 0 && D.Digits.back() == '0') { // what the rounding left as zeros
    D.Digits.pop_back();
    --D.Places;
  }
  // What still fails has more than 64 integer digits, as 1e64 does with its 65.
  if (!FitRecord(D)) Overflow(FloatToStr(Value, Invariant()));
  return Pack(D);
}

Double BcdToDouble(const TBcd& Value) {
  const TDecimal D = Unpack(Value);
  std::string Text = D.Negative ? "-" : "";
  // The text is built with '.' and not by BcdToStr, because from_chars reads only that point,
  // whatever the settings or locale say.
  Text += D.IntDigits() == 0 ? std::string("0") : D.Digits.substr(0, static_cast<std::size_t>(D.IntDigits()));
  if (D.Places > 0) Text += "." + D.Digits.substr(static_cast<std::size_t>(D.IntDigits()));
  Double R = 0;
  std::from_chars(Text.data(), Text.data() + Text.size(), R);
  return R;
}

TBcd CurrToBcd(Currency Value) {
  // Raw counts ten-thousandths: 15000 becomes 1.5000. An Int64 has at most 19 digits, so Pack
  // needs no fit check.
  return Pack(FromUnsigned(Value.Raw < 0, Magnitude(Value.Raw), 4));
}

Currency BcdToCurr(const TBcd& Value) {
  TDecimal D = Unpack(Value);
  // Leaves at most four places, which keeps the zero count below from going negative. 1.5 then
  // pads from "15" to "15000", the raw amount.
  RoundTo(D, 4);
  // The raw amount is the number's digits with exactly four places.
  TDecimal Raw =
      MakeDecimal(D.Negative, D.Digits + std::string(static_cast<std::size_t>(4 - D.Places), '0'), 0);
  Int64 R;
  if (!ToInt64(Raw, R)) Overflow(BcdToStr(Value, Invariant()));
  return Currency::FromRaw(R);
}

TBcd IntegerToBcd(Int64 Value) {
  return Pack(FromUnsigned(Value < 0, Magnitude(Value), 0));
}

Int64 BcdToInt64(const TBcd& Value) {
  TDecimal D = Unpack(Value);
  // Rounding comes before the range test, so a fraction just past the limit passes when it rounds
  // back into range. ToInt64 refuses a number that still has places.
  RoundTo(D, 0);
  Int64 R;
  if (!ToInt64(D, R)) Overflow(BcdToStr(Value, Invariant()));
  return R;
}

Integer BcdCompare(const TBcd& A, const TBcd& B) {
  const TDecimal X = Unpack(A), Y = Unpack(B);
  const bool ZeroX = X.IsZero(), ZeroY = Y.IsZero();
  const Integer SignX = ZeroX ? 0 : (X.Negative ? -1 : 1), SignY = ZeroY ? 0 : (Y.Negative ? -1 : 1);
  if (SignX != SignY) return SignX < SignY ? -1 : 1;
  if (SignX == 0) return 0;
  // Same sign: compare the magnitudes, integer digits first, then the fractions padded alike.
  Integer Mag = 0;
  // Valid because canonical numbers have no leading integer zeros: more integer digits means a
  // larger magnitude.
  if (X.IntDigits() != Y.IntDigits()) {
    Mag = X.IntDigits() < Y.IntDigits() ? -1 : 1;
  } else {
    const Integer Places = std::max(X.Places, Y.Places);
    // Equal integer lengths and equal places give strings of equal length, whose text order is
    // their numeric order: 1.5 and 1.45 compare as "150" and "145".
    const std::string PX = X.Digits + std::string(static_cast<std::size_t>(Places - X.Places), '0');
    const std::string PY = Y.Digits + std::string(static_cast<std::size_t>(Places - Y.Places), '0');
    const int C = PX.compare(PY);
    Mag = C < 0 ? -1 : (C > 0 ? 1 : 0);
  }
  // Among negative numbers the larger magnitude is the smaller value.
  return SignX < 0 ? -Mag : Mag;
}

// ---------------------------------------------------------------------------------------------------
// The variant type

namespace {

// Holds a number in a variant as the 34 raw bytes of its record. CastFrom brings other variants
// into this form, and Compare and VarToBcd both rely on it before they read the bytes with Data.
class TFMTBcdVariantType : public TCustomVariantType {
 public:
  String Name() const override { return u"FMTBcd"; }

  Variant Make(const TBcd& Value) const {
    return MakeValue(RawByteString(reinterpret_cast<const char*>(&Value), sizeof(TBcd)));
  }

  TBcd Data(const Variant& V) const {
    TBcd R;
    const RawByteString& Bytes = ValueData(V);
    // A payload of any other size is not copied, and the result stays the number 0.
    if (Bytes.size() == sizeof(TBcd)) std::memcpy(&R, Bytes.data(), sizeof(TBcd));
    return R;
  }

  Variant CastTo(const Variant& Source, TVarType AVarType) const override {
    const TVarType To = AVarType & varTypeMask;
    try {
      const TBcd B = Data(Source);
      // Boolean is kept out because an integer cast rounds first: 0.4 would become 0, while the
      // test below finds it nonzero and gives True.
      if (To != varBoolean && VarTypeIsOrdinal(To)) return Variant(BcdToInt64(B));
      switch (To) {
      case varSingle:
      case varDouble:
      case varDate:
        return Variant(BcdToDouble(B));
      case varCurrency:
        return Variant(BcdToCurr(B));
      case varBoolean:
        return Variant(BcdCompare(B, TBcd()) != 0);
      case varString:
      case varUString:
      case varOleStr:
        return Variant(BcdToStr(B));
      default:
        break;
      }
    } catch (EBcdOverflowException&) {
      // This handler must stand before the one for EBcdException, its base class, which would
      // otherwise turn an overflow into a cast error.
      RaiseOverflowError(VarType(), AVarType);
    } catch (EBcdException&) {
    }
    // Reached by target types without a case and by a malformed record, whose exception the empty
    // handler absorbs.
    RaiseCastError(VarType(), AVarType);
  }

  Variant CastFrom(const Variant& Source) const override {
    const TVarType From = Source.VType();
    // Returned as it is, so the scale survives and no digits are converted.
    if (From == VarType()) return Source;
    if (Source.IsArray()) RaiseCastError(From, VarType());
    try {
      // An empty variant counts as 0. Null matches none of these tests and ends in the cast error
      // at the bottom.
      if (From == varEmpty) return Make(TBcd());
      if (VarIsOrdinal(Source)) return Make(IntegerToBcd(Source.AsInt64()));
      if (From == varCurrency) return Make(CurrToBcd(Source.AsCurrency()));
      if (From == varSingle || From == varDouble || From == varDate)
        return Make(DoubleToBcd(Source.AsDouble()));
      if (From == varString || From == varUString || From == varOleStr)
        return Make(StrToBcd(Source.AsString()));
    } catch (EBcdOverflowException&) {
      RaiseOverflowError(From, VarType());
    } catch (EBcdException&) {
    }
    RaiseCastError(From, VarType());
  }

  Integer Compare(const Variant& A, const Variant& B) const override {
    // Both sides are converted first, so an operand that is not a number raises the variant error
    // and is not given an order.
    return BcdCompare(Data(CastFrom(A)), Data(CastFrom(B)));
  }
};

TFMTBcdVariantType& FMTBcdType() {
  // The static initializer runs once, even when threads arrive together, so the type is registered
  // a single time.
  static TFMTBcdVariantType* Type = [] {
    auto* T = new TFMTBcdVariantType; // lives as long as the program, as the registry expects
    RegisterCustomVariantType(T);
    return T;
  }();
  return *Type;
}

} // namespace

TVarType VarFMTBcd() {
  return FMTBcdType().VarType();
}

Variant VarFMTBcdCreate(const TBcd& Value) {
  // Checks the record before its bytes go into a variant, so a malformed one raises here and not
  // at some later cast.
  Unpack(Value);
  return FMTBcdType().Make(Value);
}

bool VarIsFMTBcd(const Variant& V) {
  // Even this test registers the type if nothing has used it yet.
  return V.VType() == VarFMTBcd();
}

TBcd VarToBcd(const Variant& V) {
  TFMTBcdVariantType& T = FMTBcdType();
  // CastFrom either raises or returns a variant of this type, which is what Data needs.
  return T.Data(T.CastFrom(V));
}
