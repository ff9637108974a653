/*
 * Orders variants of mixed types and moves variants and plain values through a byte stream.
 * VarCompare sends a pair with an array in it to an element-by-element comparison, which calls
 * VarCompare again for each pair of elements; VarEquals builds on the result. WriteVariantProc
 * puts a code byte before the payload and ReadVariantProc branches on that code, so the two have
 * to change together. Both recurse for list elements and share the ReadLE and WriteLE helpers with
 * the typed routines. Those write no code byte, so a caller must read values back in the order and
 * types in which they were written.
 */
#include "ui/foundation/gxVariants.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/runtime/FmtBcd.h"
#include "platform/runtime/Streams.h"
#include "ui/foundation/kxCore.h"

// ---------------------------------------------------------------------------------------------------
// Comparison

namespace {

// The 64-bit argument lets callers subtract two Integers without overflow: 2147483647 - (-1) stays
// positive.
Integer Sign(Int64 V) {
  return V < 0 ? -1 : (V > 0 ? 1 : 0);
}

// The kind by which values that cannot be compared are ordered.
Integer KindRank(const Variant& V) {
  if (VarIsNumericEx(V)) return 0;
  if (VarIsStr(V)) return 1;
  return 2;
}

Integer CompareValues(const Variant& A, const Variant& B) {
  // Emptiness is settled before the runtime operators see the values, so an empty variant equals
  // only another empty one.
  if (VarIsEmpty(A)) return VarIsEmpty(B) ? 0 : -1;
  if (VarIsEmpty(B)) return 1;
  try {
    if (A == B) return 0;
    // Null is settled here too, so the < below compares two non-null values.
    if (VarIsNull(A)) return -1;
    if (VarIsNull(B)) return 1;
    return A < B ? -1 : 1;
  } catch (EVariantError&) {
    // Not comparable: an order by kind keeps the result antisymmetric (the same answer both ways
    // would break every sort that uses it).
    Integer R = Sign(Int64(KindRank(A)) - KindRank(B));
    // Within one kind the type codes decide; 0 remains only when these are the same as well.
    if (R == 0) R = Sign(Int64(VarType(A)) - VarType(B));
    return R;
  }
}

// Expects at least one of the two to be an array, as VarCompare ensures; two plain values would
// give -1 either way round.
Integer VarArrayCompare(const Variant& A, const Variant& B) {
  if (!VarIsArray(A)) return -1;
  if (!VarIsArray(B)) return 1;
  const Integer HighA = VarArrayHighBound(A, 1), HighB = VarArrayHighBound(B, 1);
  // For arrays that start at 0, such as those ReadVariantProc builds, the upper bound alone tells
  // which is longer.
  if (HighA != HighB) return Sign(Int64(HighA) - HighB);
  const Integer LowA = VarArrayLowBound(A, 1), LowB = VarArrayLowBound(B, 1);
  // N is the last offset, not a count: bounds 0..2 give 2 and three pairs, while an empty array
  // with bounds 0..-1 gives -1 and skips the loop.
  const Integer N = std::min(HighA - LowA, HighB - LowB);
  for (Integer K = 0; K <= N; ++K) {
    Integer R = VarCompare(VarArrayGet(A, LowA + K), VarArrayGet(B, LowB + K));
    if (R != 0) return R;
  }
  // The upper bounds are equal here, so the array with the lower start is the longer one: 0..3
  // against 1..3 gives 1.
  return Sign(Int64(LowB) - LowA);
}

} // namespace

Integer VarCompare(const Variant& V1, const Variant& V2) {
  if (VarIsArray(V1) || VarIsArray(V2)) return VarArrayCompare(V1, V2);
  return CompareValues(V1, V2);
}

bool VarEquals(const Variant& V1, const Variant& V2) {
  return VarCompare(V1, V2) == 0;
}

bool VarEqualsExact(const Variant& V1, const Variant& V2) {
  // Text is compared only when neither side is null and at least one is a boolean, so two booleans
  // go that way too. A value that cannot be turned into text counts as unequal instead of raising.
  if (VarIsNull(V1) || VarIsNull(V2) || (VarType(V1) != varBoolean && VarType(V2) != varBoolean))
    return VarEquals(V1, V2);
  try {
    return V1.AsString() == V2.AsString();
  } catch (EVariantError&) {
    return false;
  }
}

bool VarIsDate(const Variant& V) {
  return VarTypeIsDate(VarType(V));
}

bool VarTypeIsDate(TVarType AVarType) {
  return AVarType == varDate;
}

// BCD values are a custom variant type that VarIsNumeric leaves out, hence the second test.
bool VarIsNumericEx(const Variant& V) {
  return VarIsNumeric(V) || VarIsFMTBcd(V);
}

bool VarIsSoftNull(const Variant& V) {
  return VarIsNull(V) || (VarIsStr(V) && V.AsString().empty());
}

// ---------------------------------------------------------------------------------------------------
// Typed values

namespace {

// Assembles the value from its bytes, lowest first: 34 12 read as a Word gives 0x1234. T has to be
// 1, 2, 4 or 8 bytes wide and trivially copyable, because the bits are copied into it; that is how
// Single and Double pass through the same code.
template <class T> T ReadLE(TStream* S) {
  Byte B[sizeof(T)];
  S->ReadBuffer(B, sizeof(T));
  UInt64 V = 0;
  for (std::size_t I = 0; I < sizeof(T); ++I)
    V |= UInt64(B[I]) << (8 * I);
  T R;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&R, &V, 8);
  } else {
    // The bits go through an unsigned integer of T's own size, so the copy takes exactly the bytes
    // that were read.
    auto Narrow = static_cast<
        std::conditional_t<sizeof(T) == 4, Cardinal, std::conditional_t<sizeof(T) == 2, Word, Byte>>>(V);
    std::memcpy(&R, &Narrow, sizeof(T));
  }
  return R;
}

// Counterpart of ReadLE. The zeroed V holds the value's bytes at its low end, and the shifts send
// them out lowest first.
template <class T> void WriteLE(TStream* S, T Value) {
  UInt64 V = 0;
  std::memcpy(&V, &Value, sizeof(T));
  Byte B[sizeof(T)];
  for (std::size_t I = 0; I < sizeof(T); ++I)
    B[I] = static_cast<Byte>(V >> (8 * I));
  S->WriteBuffer(B, sizeof(T));
}

[[noreturn]] void ReadError() {
  throw EReadError(u"Stream read error");
}

[[noreturn]] void WriteError() {
  throw EWriteError(u"Stream write error");
}

// A length read from the stream must fit in what is left of it.
Integer CheckedLength(TStream* S, Int64 ACount, Int64 AUnitSize) {
  // Runs before the caller allocates, so a damaged length of 2000000000 with ten bytes left raises
  // EReadError instead of reserving memory. The length itself must already be read, since the
  // check counts from the current position.
  if (ACount < 0 || ACount * AUnitSize > S->Size() - S->Position()) ReadError();
  return static_cast<Integer>(ACount);
}

// Picks the narrowest code that holds the value, whatever its variant type was: 100 takes vaInt8,
// 200 takes vaInt16, 40000 takes vaInt32. A Word of 200 therefore reads back as a SmallInt; the
// number is kept, the type is not.
void WriteIntegerValue(TStream* S, Int64 V) {
  if (V >= -128 && V <= 127) {
    WriteLE<Byte>(S, vaInt8);
    WriteLE<ShortInt>(S, static_cast<ShortInt>(V));
  } else if (V >= -32768 && V <= 32767) {
    WriteLE<Byte>(S, vaInt16);
    WriteLE<SmallInt>(S, static_cast<SmallInt>(V));
  } else if (V >= -2147483647ll - 1 && V <= 2147483647ll) {
    WriteLE<Byte>(S, vaInt32);
    WriteLE<Integer>(S, static_cast<Integer>(V));
  } else {
    WriteLE<Byte>(S, vaInt64);
    WriteLE<Int64>(S, V);
  }
}

void WriteByteString(TStream* S, const RawByteString& Bytes) {
  // The short form has a one-byte length: 255 bytes still fit, 256 switch to vaLString with a
  // four-byte length.
  if (Bytes.size() < 256) {
    WriteLE<Byte>(S, vaString);
    WriteLE<Byte>(S, static_cast<Byte>(Bytes.size()));
  } else {
    WriteLE<Byte>(S, vaLString);
    WriteLE<Integer>(S, static_cast<Integer>(Bytes.size()));
  }
  S->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
}

RawByteString ReadBytes(TStream* S, Integer Count) {
  RawByteString R(static_cast<std::size_t>(Count), '\0');
  if (Count > 0) S->ReadBuffer(R.data(), Count);
  return R;
}

// Reads what WriteIntegerValue wrote, code byte included. ReadVariantProc uses it for the element
// count of a list, where any code other than the four integer ones is an error.
Int64 ReadIntegerValue(TStream* S) {
  switch (ReadLE<Byte>(S)) {
  case vaInt8:
    return ReadLE<ShortInt>(S);
  case vaInt16:
    return ReadLE<SmallInt>(S);
  case vaInt32:
    return ReadLE<Integer>(S);
  case vaInt64:
    return ReadLE<Int64>(S);
  default:
    ReadError();
  }
}

// 80-bit extended precision: 64-bit mantissa with an explicit integer bit, 15-bit exponent, sign.
void EncodeExtended(Double D, Byte Out[10]) {
  UInt64 Mantissa = 0;
  Word SignExp = std::signbit(D) ? 0x8000 : 0;
  // NaN and infinity share the highest exponent and differ in the mantissa; DecodeExtended tells
  // them apart by the bits below the integer bit.
  if (std::isnan(D)) {
    SignExp |= 0x7FFF;
    Mantissa = 0xC000000000000000ull;
  } else if (std::isinf(D)) {
    SignExp |= 0x7FFF;
    Mantissa = 0x8000000000000000ull;
  } else if (D != 0) {
    int E;
    Double M = std::frexp(std::fabs(D), &E); // 0.5 <= M < 1
    // M times 2^64 lies from 2^63 up to below 2^64, so the explicit integer bit is set. For 1.0, M
    // is 0.5 and E is 1, giving mantissa 0x8000000000000000 and exponent 16383. A double has only
    // 53 significant bits, so nothing is lost.
    Mantissa = static_cast<UInt64>(std::ldexp(M, 64));
    SignExp |= static_cast<Word>(E - 1 + 16383);
  }
  for (int I = 0; I < 8; ++I)
    Out[I] = static_cast<Byte>(Mantissa >> (8 * I));
  Out[8] = static_cast<Byte>(SignExp);
  Out[9] = static_cast<Byte>(SignExp >> 8);
}

Double DecodeExtended(const Byte In[10]) {
  UInt64 Mantissa = 0;
  for (int I = 0; I < 8; ++I)
    Mantissa |= UInt64(In[I]) << (8 * I);
  const Word SignExp = static_cast<Word>(In[8] | In[9] << 8);
  const bool Negative = SignExp & 0x8000;
  const Integer Exp = SignExp & 0x7FFF;
  Double R;
  // The shift drops the integer bit: no other bit set means infinity, anything else NaN.
  if (Exp == 0x7FFF)
    R = (Mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
  else
    R = static_cast<Double>(std::ldexp(static_cast<long double>(Mantissa), Exp - 16383 - 63));
  return Negative ? -R : R;
}

} // namespace

bool ReadBooleanFunc(TStream* AStream) {
  return ReadLE<Byte>(AStream) != 0;
}
void ReadBooleanProc(TStream* AStream, bool& AValue) {
  AValue = ReadBooleanFunc(AStream);
}
void WriteBooleanProc(TStream* AStream, bool AValue) {
  WriteLE<Byte>(AStream, AValue ? 1 : 0);
}
SmallInt ReadSmallIntFunc(TStream* AStream) {
  return ReadLE<SmallInt>(AStream);
}
void ReadSmallIntProc(TStream* AStream, SmallInt& AValue) {
  AValue = ReadSmallIntFunc(AStream);
}
void WriteSmallIntProc(TStream* AStream, SmallInt AValue) {
  WriteLE(AStream, AValue);
}
Word ReadWordFunc(TStream* AStream) {
  return ReadLE<Word>(AStream);
}
void ReadWordProc(TStream* AStream, Word& AValue) {
  AValue = ReadWordFunc(AStream);
}
void WriteWordProc(TStream* AStream, Word AValue) {
  WriteLE(AStream, AValue);
}
Integer ReadIntegerFunc(TStream* AStream) {
  return ReadLE<Integer>(AStream);
}
void ReadIntegerProc(TStream* AStream, Integer& AValue) {
  AValue = ReadIntegerFunc(AStream);
}
void WriteIntegerProc(TStream* AStream, Integer AValue) {
  WriteLE(AStream, AValue);
}
void ReadSingleProc(TStream* AStream, Single& AValue) {
  AValue = ReadLE<Single>(AStream);
}
void WriteSingleProc(TStream* AStream, Single AValue) {
  WriteLE(AStream, AValue);
}
Currency ReadCurrencyFunc(TStream* AStream) {
  // The raw 64-bit integer travels unchanged, so no amount is rounded through a floating-point
  // type.
  return Currency::FromRaw(ReadLE<Int64>(AStream));
}
void ReadCurrencyProc(TStream* AStream, Currency& AValue) {
  AValue = ReadCurrencyFunc(AStream);
}
void WriteCurrencyProc(TStream* AStream, Currency AValue) {
  WriteLE(AStream, AValue.Raw);
}
TDateTime ReadDateTimeFunc(TStream* AStream) {
  return ReadLE<Double>(AStream);
}
void ReadDateTimeProc(TStream* AStream, TDateTime& AValue) {
  AValue = ReadDateTimeFunc(AStream);
}
void WriteDateTimeProc(TStream* AStream, TDateTime AValue) {
  WriteLE<Double>(AStream, AValue);
}
Int64 ReadLargeIntFunc(TStream* AStream) {
  return ReadLE<Int64>(AStream);
}
void ReadLargeIntProc(TStream* AStream, Int64& AValue) {
  AValue = ReadLargeIntFunc(AStream);
}
void WriteLargeIntProc(TStream* AStream, Int64 AValue) {
  WriteLE(AStream, AValue);
}
void ReadFloatProc(TStream* AStream, Double& AValue) {
  Byte B[10];
  AStream->ReadBuffer(B, 10);
  AValue = DecodeExtended(B);
}
void WriteFloatProc(TStream* AStream, Double AValue) {
  Byte B[10];
  EncodeExtended(AValue, B);
  AStream->WriteBuffer(B, 10);
}
RawByteString ReadAnsiStringFunc(TStream* AStream) {
  // The length is read before CheckedLength runs, so the check sees only the bytes behind it.
  return ReadBytes(AStream, CheckedLength(AStream, ReadLE<Integer>(AStream), 1));
}
void ReadAnsiStringProc(TStream* AStream, RawByteString& AValue) {
  AValue = ReadAnsiStringFunc(AStream);
}
void WriteAnsiStringProc(TStream* AStream, const RawByteString& AValue) {
  WriteLE<Integer>(AStream, static_cast<Integer>(AValue.size()));
  if (!AValue.empty()) AStream->WriteBuffer(AValue.data(), static_cast<Integer>(AValue.size()));
}
WideString ReadWideStringFunc(TStream* AStream) {
  // The count is in units of two bytes: 5 units need 10 bytes left in the stream.
  const Integer N = CheckedLength(AStream, ReadLE<Integer>(AStream), 2);
  WideString R(static_cast<std::size_t>(N), u'\0');
  for (Integer I = 0; I < N; ++I)
    R[static_cast<std::size_t>(I)] = static_cast<WideChar>(ReadLE<Word>(AStream));
  return R;
}
void ReadWideStringProc(TStream* AStream, WideString& AValue) {
  AValue = ReadWideStringFunc(AStream);
}
void WriteWideStringProc(TStream* AStream, const WideString& AValue) {
  WriteLE<Integer>(AStream, static_cast<Integer>(AValue.size()));
  for (WideChar C : AValue)
    WriteLE<Word>(AStream, static_cast<Word>(C));
}

// ---------------------------------------------------------------------------------------------------
// The variant stream

void WriteVariantProc(TStream* AStream, const Variant& AValue) {
  if (VarIsArray(AValue)) {
    // Checked before the first byte goes out, so a refused array writes nothing of its own.
    if (VarArrayDimCount(AValue) != 1) WriteError();
    const Integer Lo = VarArrayLowBound(AValue, 1), Hi = VarArrayHighBound(AValue, 1);
    WriteLE<Byte>(AStream, vaList);
    // Only the count is stored, not the lower bound: an array 1..3 is written as 3 elements and
    // comes back as 0..2. An empty one writes a count of 0.
    WriteIntegerValue(AStream, Int64(Hi) - Lo + 1);
    for (Integer I = Lo; I <= Hi; ++I)
      WriteVariantProc(AStream, VarArrayGet(AValue, I));
    return;
  }
  // The mask strips the flag bits, so a by-reference value takes the same case as a direct one.
  switch (VarType(AValue) & varTypeMask) {
  case varEmpty:
    WriteLE<Byte>(AStream, vaNil);
    break;
  case varNull:
    WriteLE<Byte>(AStream, vaNull);
    break;
  case varSmallint:
  case varInteger:
  case varShortInt:
  case varByte:
  case varWord:
  case varLongWord:
  case varInt64:
    WriteIntegerValue(AStream, AValue.AsInt64());
    break;
  case varSingle:
    WriteLE<Byte>(AStream, vaSingle);
    WriteSingleProc(AStream, static_cast<Single>(AValue.AsDouble()));
    break;
  case varDouble:
    // Doubles go out in the ten-byte extended form; there is no code for a plain eight-byte double
    // in this format.
    WriteLE<Byte>(AStream, vaExtended);
    WriteFloatProc(AStream, AValue.AsDouble());
    break;
  case varCurrency:
    WriteLE<Byte>(AStream, vaCurrency);
    WriteCurrencyProc(AStream, AValue.AsCurrency());
    break;
  case varDate:
    WriteLE<Byte>(AStream, vaDate);
    WriteDateTimeProc(AStream, AValue.AsDate());
    break;
  case varOleStr:
  case varUString:
    WriteLE<Byte>(AStream, vaWString);
    WriteWideStringProc(AStream, AValue.AsString());
    break;
  case varBoolean:
    // The code byte is the value; no payload follows.
    WriteLE<Byte>(AStream, AValue.AsBoolean() ? vaTrue : vaFalse);
    break;
  case varString:
    WriteByteString(AStream, AValue.AsRawByteString());
    break;
  default: {
    // Other types are stored as text and read back as a string. The conversion comes before any
    // output, so one that fails leaves no half-written value, and its exception turns into
    // EWriteError.
    RawByteString Bytes;
    try {
      Bytes = kxVariantToAnsiString(AValue);
    } catch (Exception&) {
      WriteError();
    }
    WriteByteString(AStream, Bytes);
  }
  }
}

void ReadVariantProc(TStream* AStream, Variant& AValue) {
  // Set first, so the target is null if the read raises, and the vaNull case has nothing left to
  // do.
  AValue = Null();
  const Byte Code = ReadLE<Byte>(AStream);
  switch (Code) {
  case vaList: {
    const Int64 Count = ReadIntegerValue(AStream);
    // Every element takes at least its code byte.
    const Integer N = CheckedLength(AStream, Count, 1);
    Variant A = VarArrayCreate({0, N - 1}, varVariant);
    for (Integer I = 0; I < N; ++I)
      VarArrayPut(A, ReadVariantFunc(AStream), I);
    // The target receives the array only once every element is read.
    AValue = A;
    break;
  }
  case vaNull:
    break;
  case vaNil:
    AValue = Unassigned();
    break;
  case vaInt8:
    AValue = Variant(ReadLE<ShortInt>(AStream));
    break;
  case vaInt16:
    AValue = Variant(ReadLE<SmallInt>(AStream));
    break;
  case vaInt32:
    AValue = Variant(ReadLE<Integer>(AStream));
    break;
  case vaInt64:
    AValue = Variant(ReadLE<Int64>(AStream));
    break;
  case vaExtended: {
    Double D;
    ReadFloatProc(AStream, D);
    AValue = Variant(D);
    break;
  }
  case vaString:
    // The length byte is unsigned, so it spans 0 to 255, matching the limit in WriteByteString.
    AValue = Variant(ReadBytes(AStream, CheckedLength(AStream, ReadLE<Byte>(AStream), 1)));
    break;
  case vaLString:
    // The long form has the layout of ReadAnsiStringFunc: a four-byte length, then the bytes.
    AValue = Variant(ReadAnsiStringFunc(AStream));
    break;
  case vaFalse:
  case vaTrue:
    AValue = Variant(Code == vaTrue);
    break;
  case vaSingle: {
    Single F;
    ReadSingleProc(AStream, F);
    AValue = Variant(F);
    break;
  }
  case vaCurrency:
    AValue = Variant(ReadCurrencyFunc(AStream));
    break;
  case vaDate:
    AValue = Variant::FromDate(ReadDateTimeFunc(AStream));
    break;
  case vaWString:
    AValue = Variant(ReadWideStringFunc(AStream));
    break;
  default:
    ReadError();
  }
}

Variant ReadVariantFunc(TStream* AStream) {
  Variant V;
  ReadVariantProc(AStream, V);
  return V;
}
