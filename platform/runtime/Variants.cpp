/*
 * Implements the Variant value: a type code plus the field that code selects, with conversion,
 * comparison, arrays and types registered at run time. FInt holds integers, Booleans and currency
 * scaled by 10000, FFloat holds floats and dates, FStr and FBytes hold text. The As methods read
 * the field by type code and convert it; VarAsType builds on them to make a variant of a wanted
 * type, and comparison uses them to bring both sides to one type. Custom types sit in a fixed
 * table indexed by code and take over conversion and comparison for their values. Arrays keep a
 * flat element list beside their bounds.
 */
#include "platform/runtime/Variants.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

// Lets the free functions and custom types below reach the private fields. Make sets only the type
// code, so the caller must then fill the field that belongs to that code.
struct VariantAccess {
  static Variant Make(TVarType T) {
    Variant V;
    V.FType = T;
    return V;
  }
  static Int64& Int(Variant& V) { return V.FInt; }
  static Double& Float(Variant& V) { return V.FFloat; }
  static String& Str(Variant& V) { return V.FStr; }
  static std::vector<Integer>& Bounds(Variant& V) { return V.FBounds; }
  static const std::vector<Integer>& Bounds(const Variant& V) { return V.FBounds; }
  static std::vector<Variant>& Items(Variant& V) { return V.FItems; }
  static const std::vector<Variant>& Items(const Variant& V) { return V.FItems; }
  static Int64 Int(const Variant& V) { return V.FInt; }
  static Double Float(const Variant& V) { return V.FFloat; }
  static const String& Str(const Variant& V) { return V.FStr; }
  static const RawByteString& Bytes(const Variant& V) { return V.FBytes; }
  static RawByteString& Bytes(Variant& V) { return V.FBytes; }
};
using VA = VariantAccess;

namespace {

TVarType Base(TVarType T) {
  return T & varTypeMask;
}

// Every type listed here keeps its value in FInt. Adding one makes the conversions, comparison and
// ordinal tests read FInt for it.
bool IsIntType(TVarType T) {
  switch (T) {
  case varSmallint:
  case varInteger:
  case varShortInt:
  case varByte:
  case varWord:
  case varLongWord:
  case varInt64:
    return true;
  default:
    return false;
  }
}

// Currency counts as a float type here although its value lies in FInt, so this test must not be
// used to decide whether to read FFloat.
bool IsFloatType(TVarType T) {
  return T == varSingle || T == varDouble || T == varCurrency || T == varDate;
}

// The text types do not share a field: varString keeps bytes in FBytes, the other two keep UTF-16
// in FStr. Code that accepts any of them should go through AsString.
bool IsStrType(TVarType T) {
  return T == varString || T == varUString || T == varOleStr;
}

[[noreturn]] void CastError(TVarType From, TVarType To) {
  throw EVariantTypeCastError(u"Could not convert variant of type (" + VarTypeAsText(From) +
                              u") into type (" + VarTypeAsText(To) + u")");
}

[[noreturn]] void OverflowError(TVarType From, TVarType To) {
  throw EVariantOverflowError(u"Overflow while converting variant of type (" + VarTypeAsText(From) +
                              u") into type (" + VarTypeAsText(To) + u")");
}

[[noreturn]] void InvalidOp() {
  throw EVariantInvalidOpError(u"Invalid variant operation");
}

// The limits are tested before the cast because converting NaN, an infinity or a value beyond
// Int64 is undefined in C++. Rounding follows the current floating-point mode, by default half to
// even, so 2.5 gives 2 and 3.5 gives 4.
Int64 RoundChecked(long double X, TVarType From, TVarType To) {
  if (!std::isfinite(X) || X >= 9.2233720368547758e18L || X < -9.2233720368547758e18L)
    OverflowError(From, To);
  return static_cast<Int64>(std::nearbyintl(X));
}

Int64 RangeChecked(Int64 X, Int64 Lo, Int64 Hi, TVarType From, TVarType To) {
  if (X < Lo || X > Hi) OverflowError(From, To);
  return X;
}

// Types registered at run time, by code from kFirstCustomType on.
constexpr TVarType kFirstCustomType = 0x0110;
constexpr std::size_t kMaxCustomTypes = 16;
// Static storage starts out null, which marks a free slot. The entries are atomic so that
// FindCustomVariantType can read them without taking the registration lock.
std::atomic<const TCustomVariantType*> CustomTypes[kMaxCustomTypes];

} // namespace

// ---------------------------------------------------------------------------------------------------
Variant TCustomVariantType::MakeValue(const RawByteString& Data) const {
  // The data goes into FBytes, the same field varString uses; only the type code tells the two
  // apart.
  Variant R = VA::Make(FVarType);
  VA::Bytes(R) = Data;
  return R;
}

// The reference points into V, so it is valid only while V lives and keeps its value.
const RawByteString& TCustomVariantType::ValueData(const Variant& V) {
  return VA::Bytes(V);
}

void TCustomVariantType::RaiseCastError(TVarType From, TVarType To) {
  CastError(From, To);
}

void TCustomVariantType::RaiseOverflowError(TVarType From, TVarType To) {
  OverflowError(From, To);
}

// Takes the first free slot; slot 0 gives code 0x0110 and slot 15 gives 0x011F. The table keeps
// the bare pointer without owning it, so the object must outlive the use of its values. Register
// an object once: a second call would take another slot and change its code.
TVarType RegisterCustomVariantType(TCustomVariantType* AType) {
  static std::mutex Lock;
  std::lock_guard<std::mutex> Guard(Lock);
  for (std::size_t I = 0; I < kMaxCustomTypes; ++I) {
    if (CustomTypes[I].load()) continue;
    // The code is written before the pointer is stored, so a thread that finds the type in the
    // table also sees its final code.
    AType->FVarType = static_cast<TVarType>(kFirstCustomType + I);
    CustomTypes[I].store(AType);
    return AType->FVarType;
  }
  throw EVariantError(u"Too many custom variant types");
}

const TCustomVariantType* FindCustomVariantType(TVarType AVarType) {
  // Built-in codes lie outside the range and give null, which lets the conversions ask about any
  // type without testing it first.
  if (AVarType < kFirstCustomType || AVarType >= kFirstCustomType + kMaxCustomTypes) return nullptr;
  return CustomTypes[AVarType - kFirstCustomType].load();
}

// ---------------------------------------------------------------------------------------------------
Currency Currency::FromDouble(Double Value) {
  // Currency is a count of ten-thousandths: 1.23456 becomes 12345.6, which rounds to a raw 12346,
  // or 1.2346.
  return FromRaw(RoundChecked(static_cast<long double>(Value) * 10000.0L, varDouble, varCurrency));
}

// TDateTime is only another name for double, so overloading cannot tell a date from a number; a
// date needs this named function to get its own type code.
Variant Variant::FromDate(TDateTime V) {
  Variant R = VA::Make(varDate);
  R.FFloat = V;
  return R;
}

Int64 Variant::AsInt64() const {
  TVarType T = Base(FType);
  if (IsArray()) CastError(FType, varInt64);
  // An unassigned variant reads as zero, but a null matches no branch and ends in the cast error.
  if (T == varEmpty) return 0;
  if (IsIntType(T) || T == varBoolean) return FInt;
  if (T == varSingle || T == varDouble || T == varDate) return RoundChecked(FFloat, T, varInt64);
  if (T == varCurrency) return RoundChecked(static_cast<long double>(FInt) / 10000.0L, T, varInt64);
  if (IsStrType(T)) {
    String S = AsString();
    Int64 I;
    // The integer parse comes first so that long whole numbers keep every digit. Text with a
    // fraction goes on to the float parse and is rounded, and text that is neither ends in the
    // cast error.
    if (TryStrToInt64(S, I)) return I;
    Extended E;
    if (TryStrToFloat(S, E)) return RoundChecked(E, T, varInt64);
  }
  // CastTo must not answer with its own custom type, or this call would repeat without end. The
  // same holds in the other conversions.
  if (auto* C = FindCustomVariantType(T)) return C->CastTo(*this, varInt64).AsInt64();
  CastError(FType, varInt64);
}

Integer Variant::AsInteger() const {
  // The value is taken at full width and then checked, so 2147483648 raises an overflow instead of
  // wrapping to a negative number.
  return static_cast<Integer>(RangeChecked(AsInt64(), std::numeric_limits<Integer>::min(),
                                           std::numeric_limits<Integer>::max(), FType, varInteger));
}

Double Variant::AsDouble() const {
  TVarType T = Base(FType);
  if (IsArray()) CastError(FType, varDouble);
  if (T == varEmpty) return 0;
  if (IsIntType(T) || T == varBoolean) return static_cast<Double>(FInt);
  if (T == varSingle || T == varDouble || T == varDate) return FFloat;
  if (T == varCurrency) return static_cast<Double>(static_cast<long double>(FInt) / 10000.0L);
  if (IsStrType(T)) {
    Double D;
    if (TryStrToFloat(AsString(), D)) return D;
  }
  if (auto* C = FindCustomVariantType(T)) return C->CastTo(*this, varDouble).AsDouble();
  CastError(FType, varDouble);
}

Currency Variant::AsCurrency() const {
  TVarType T = Base(FType);
  // The raw count is passed on as it is, since a trip through Double could lose digits of a large
  // amount.
  if (T == varCurrency) return Currency::FromRaw(FInt);
  if (auto* C = IsArray() ? nullptr : FindCustomVariantType(T))
    return C->CastTo(*this, varCurrency).AsCurrency();
  if (IsIntType(T) || T == varBoolean) {
    // The limit is tested before multiplying because signed overflow is undefined. The largest
    // whole number that passes is 922337203685477.
    if (FInt > std::numeric_limits<Int64>::max() / 10000 || FInt < std::numeric_limits<Int64>::min() / 10000)
      OverflowError(FType, varCurrency);
    return Currency::FromRaw(FInt * 10000);
  }
  return Currency::FromRaw(RoundChecked(static_cast<long double>(AsDouble()) * 10000.0L, FType, varCurrency));
}

TDateTime Variant::AsDate() const {
  TVarType T = Base(FType);
  if (!IsArray() && IsStrType(T)) {
    String S = AsString();
    TDateTime D;
    // Text is tried as a date first and as a plain day count second, so a numeric text is still
    // accepted when it does not parse as a date.
    if (TryStrToDateTime(S, D)) return D;
    Double F;
    if (TryStrToFloat(S, F)) return F;
    CastError(FType, varDate);
  }
  try {
    return AsDouble();
  } catch (EVariantTypeCastError&) {
    // Raised again so that the message names Date as the target rather than the Double that
    // AsDouble was asked for.
    CastError(FType, varDate);
  }
}

bool Variant::AsBoolean() const {
  TVarType T = Base(FType);
  if (IsArray()) CastError(FType, varBoolean);
  if (T == varEmpty) return false;
  // Currency is tested on its raw count, without rounding to a whole number, so 0.0001 is already
  // true.
  if (IsIntType(T) || T == varBoolean || T == varCurrency) return FInt != 0;
  if (T == varSingle || T == varDouble || T == varDate) return FFloat != 0;
  if (IsStrType(T)) {
    String S = AsString();
    bool B;
    if (TryStrToBool(S, B)) return B;
    Extended E;
    if (TryStrToFloat(S, E)) return E != 0;
  }
  if (auto* C = FindCustomVariantType(T)) return C->CastTo(*this, varBoolean).AsBoolean();
  CastError(FType, varBoolean);
}

// Empty gives an empty string, but null has no text and raises a cast error; VarToStr and
// VarToStrDef are the calls that accept null.
String Variant::AsString() const {
  TVarType T = Base(FType);
  if (IsArray()) CastError(FType, varUString);
  switch (T) {
  case varEmpty:
    return String();
  case varBoolean:
    return FInt ? u"True" : u"False";
  case varSingle:
    return FloatToStr(static_cast<Single>(FFloat));
  case varDouble:
    return FloatToStr(FFloat);
  case varCurrency:
    return FloatToStr(static_cast<long double>(FInt) / 10000.0L);
  case varDate:
    return DateTimeToStr(FFloat);
  case varUString:
  case varOleStr:
    return FStr;
  case varString:
    return AnsiToString(FBytes);
  default:
    if (IsIntType(T)) return IntToStr(FInt);
    if (auto* C = FindCustomVariantType(T)) return C->CastTo(*this, varUString).AsString();
    CastError(FType, varUString);
  }
}

RawByteString Variant::AsRawByteString() const {
  // Byte text is returned unchanged, which avoids a round trip through UTF-16 that could alter
  // bytes the code page does not map.
  if (Base(FType) == varString && !IsArray()) return FBytes;
  try {
    return StringToAnsi(AsString());
  } catch (EVariantTypeCastError&) {
    CastError(FType, varString);
  }
}

// ---------------------------------------------------------------------------------------------------
// Comparison

namespace {

// Needs only operator<, and also reduces a comparison result of any size, such as that of
// AnsiCompareStr, to its sign.
template <class T> Integer Cmp(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

// -1, 0 or 1 for two values that are neither null, empty nor arrays; EVariantTypeCastError when the
// runtime cannot bring them to one type.
Integer CompareSimple(const Variant& A, const Variant& B) {
  TVarType TA = Base(A.VType()), TB = Base(B.VType());
  // Custom types decide before any built-in rule. When both sides are custom the left one is
  // asked, and the operands keep their order, so the sign of the result needs no turning.
  if (auto* C = FindCustomVariantType(TA)) return C->Compare(A, B);
  if (auto* C = FindCustomVariantType(TB)) return C->Compare(A, B);
  bool SA = IsStrType(TA), SB = IsStrType(TB);
  if (SA && SB) return Cmp<Integer>(AnsiCompareStr(A.AsString(), B.AsString()), 0);
  if (TA == varBoolean || TB == varBoolean) {
    if (TA == varBoolean && TB == varBoolean) return Cmp<Integer>(A.AsBoolean(), B.AsBoolean());
    // Against a Boolean, text is read as a Boolean, so text that is neither a truth value nor a
    // number raises the cast error.
    if (SA || SB) return Cmp<Integer>(A.AsBoolean(), B.AsBoolean());
    return Cmp<long double>(A.AsDouble(), B.AsDouble()); // true counts as -1
  }
  // One date is enough to compare both sides as dates: text opposite it is parsed as a date, and a
  // number counts as days.
  if (TA == varDate || TB == varDate) return Cmp<Double>(A.AsDate(), B.AsDate());
  if (TA == varCurrency && TB == varCurrency) return Cmp<Int64>(A.AsCurrency().Raw, B.AsCurrency().Raw);
  // Text counts as an integer only when the other side really is one, so two texts never get here
  // and text against a float is compared as a float.
  bool IA = IsIntType(TA) || (SA && IsIntType(TB)), IB = IsIntType(TB) || (SB && IsIntType(TA));
  if (IA && IB) {
    // A text against an integer compares as an integer when it is one, else as a float.
    Int64 X, Y;
    // Comparing as Int64 keeps neighbouring values above 2^53 apart, which Double would merge.
    if ((!SA || TryStrToInt64(A.AsString(), X)) && (!SB || TryStrToInt64(B.AsString(), Y)))
      return Cmp<Int64>(A.AsInt64(), B.AsInt64());
  }
  return Cmp<long double>(A.AsDouble(), B.AsDouble());
}

} // namespace

IDispatch* Variant::AsDispatch() const {
  // The code must match exactly, as nothing is converted to an interface. The pointer returned is
  // borrowed: the variant keeps its own hold on the object.
  if (FType != varDispatch) CastError(FType, varDispatch);
  return FDispatch.get();
}

bool Variant::operator==(const Variant& O) const {
  if (IsArray() || O.IsArray()) InvalidOp();
  TVarType TA = Base(FType), TB = Base(O.FType);
  if (TA == varDispatch && TB == varDispatch) return FDispatch.get() == O.FDispatch.get();
  // Null and empty are settled before CompareSimple, which cannot take them. Each equals only
  // itself, so an unassigned variant does not equal 0 even though AsInt64 reads it as 0.
  if (TA == varNull || TB == varNull) return TA == TB;
  if (TA == varEmpty || TB == varEmpty) return TA == TB;
  return CompareSimple(*this, O) == 0;
}

bool Variant::operator<(const Variant& O) const {
  if (IsArray() || O.IsArray()) InvalidOp();
  TVarType TA = Base(FType), TB = Base(O.FType);
  // Null sorts before empty and empty before every other value; two nulls or two empties are not
  // less than each other. Sorting mixed values relies on this order.
  if (TA == varNull || TB == varNull) return TA == varNull && TB != varNull;
  if (TA == varEmpty || TB == varEmpty) return TA == varEmpty && TB != varEmpty;
  return CompareSimple(*this, O) < 0;
}

// ---------------------------------------------------------------------------------------------------
Variant Null() {
  return VA::Make(varNull);
}

Variant Unassigned() {
  return Variant();
}

TVarType VarType(const Variant& V) {
  return V.VType();
}

bool VarIsEmpty(const Variant& V) {
  return V.VType() == varEmpty;
}

bool VarIsNull(const Variant& V) {
  return V.VType() == varNull;
}

// Null does not count as clear, so a caller that means "no value at all" must test VarIsNull as
// well.
bool VarIsClear(const Variant& V) {
  return V.VType() == varEmpty;
}

bool VarIsArray(const Variant& V) {
  return V.IsArray();
}

bool VarIsStr(const Variant& V) {
  return !V.IsArray() && IsStrType(Base(V.VType()));
}

bool VarIsOrdinal(const Variant& V) {
  return !V.IsArray() && VarTypeIsOrdinal(V.VType());
}

bool VarTypeIsOrdinal(TVarType AVarType) {
  return IsIntType(AVarType) || AVarType == varBoolean;
}

bool VarIsFloat(const Variant& V) {
  return !V.IsArray() && IsFloatType(V.VType());
}

bool VarIsNumeric(const Variant& V) {
  return VarIsOrdinal(V) || VarIsFloat(V);
}

bool VarIsType(const Variant& V, TVarType AVarType) {
  return V.VType() == AVarType;
}

// The error helpers build their messages with this, so an unknown code must give text instead of
// raising: 0x0200 appears as $0200. An array of Integer reads "Array Integer".
String VarTypeAsText(TVarType AVarType) {
  String S;
  switch (AVarType & varTypeMask) {
  case varEmpty:
    S = u"Empty";
    break;
  case varNull:
    S = u"Null";
    break;
  case varSmallint:
    S = u"Smallint";
    break;
  case varInteger:
    S = u"Integer";
    break;
  case varSingle:
    S = u"Single";
    break;
  case varDouble:
    S = u"Double";
    break;
  case varCurrency:
    S = u"Currency";
    break;
  case varDate:
    S = u"Date";
    break;
  case varOleStr:
    S = u"OleStr";
    break;
  case varDispatch:
    S = u"Dispatch";
    break;
  case varError:
    S = u"Error";
    break;
  case varBoolean:
    S = u"Boolean";
    break;
  case varVariant:
    S = u"Variant";
    break;
  case varUnknown:
    S = u"Unknown";
    break;
  case varShortInt:
    S = u"ShortInt";
    break;
  case varByte:
    S = u"Byte";
    break;
  case varWord:
    S = u"Word";
    break;
  case varLongWord:
    S = u"LongWord";
    break;
  case varInt64:
    S = u"Int64";
    break;
  case varUInt64:
    S = u"UInt64";
    break;
  case varString:
    S = u"String";
    break;
  case varUString:
    S = u"UnicodeString";
    break;
  default:
    if (auto* C = FindCustomVariantType(AVarType & varTypeMask))
      S = C->Name();
    else
      S = u"$" + IntToHex(AVarType & varTypeMask, 4);
    break;
  }
  if (AVarType & varArray) S = u"Array " + S;
  return S;
}

Variant VarAsType(const Variant& V, TVarType AVarType) {
  TVarType From = V.VType();
  // A matching type returns a copy before the array test, so an array can be "converted" to its
  // own type or to varVariant; any other conversion of an array raises.
  if (From == AVarType || AVarType == varVariant) return V;
  if (V.IsArray() || (AVarType & varArray)) CastError(From, AVarType);
  if (AVarType == varEmpty) return Variant();
  if (AVarType == varNull) return Null();
  if (From == varNull) CastError(From, AVarType);
  // The target type is asked before the source type, so between two custom types the target does
  // the converting.
  if (auto* C = FindCustomVariantType(AVarType)) return C->CastFrom(V);
  if (auto* C = FindCustomVariantType(From)) {
    Variant R = C->CastTo(V, AVarType);
    // CastTo may stop at a type it finds easier, and the recursion then carries that result on to
    // the type asked for.
    return R.VType() == AVarType ? R : VarAsType(R, AVarType);
  }
  switch (AVarType) {
  case varSmallint:
    // The range is checked at full width before narrowing: 40000 raises an overflow here, where a
    // bare cast would give -25536.
    return Variant(static_cast<SmallInt>(RangeChecked(V.AsInt64(), -32768, 32767, From, AVarType)));
  case varInteger:
    return Variant(V.AsInteger());
  case varShortInt:
    return Variant(static_cast<ShortInt>(RangeChecked(V.AsInt64(), -128, 127, From, AVarType)));
  case varByte:
    return Variant(static_cast<Byte>(RangeChecked(V.AsInt64(), 0, 255, From, AVarType)));
  case varWord:
    return Variant(static_cast<Word>(RangeChecked(V.AsInt64(), 0, 65535, From, AVarType)));
  case varLongWord:
    return Variant(static_cast<LongWord>(RangeChecked(V.AsInt64(), 0, 0xFFFFFFFFll, From, AVarType)));
  case varInt64:
    return Variant(V.AsInt64());
  case varSingle: {
    Double D = V.AsDouble();
    // A finite value such as 1e39 would be too large for a Single and raises. Infinities and NaN
    // pass, since Single can hold them.
    if (std::isfinite(D) && std::fabs(D) > std::numeric_limits<Single>::max()) OverflowError(From, AVarType);
    return Variant(static_cast<Single>(D));
  }
  case varDouble:
    return Variant(V.AsDouble());
  case varCurrency:
    return Variant(V.AsCurrency());
  case varDate:
    return Variant::FromDate(V.AsDate());
  case varBoolean:
    return Variant(V.AsBoolean());
  case varUString:
    return Variant(V.AsString());
  case varOleStr: {
    // Built by hand because a variant made from a String carries varUString, as the case above
    // relies on.
    Variant R = VA::Make(varOleStr);
    VA::Str(R) = V.AsString();
    return R;
  }
  case varString:
    return Variant(V.AsRawByteString());
  default:
    CastError(From, AVarType);
  }
}

String VarToStr(const Variant& V) {
  return VarToStrDef(V, String());
}

String VarToStrDef(const Variant& V, const String& ADefault) {
  // Only null takes the default; an empty variant gives an empty string whatever ADefault is.
  if (VarIsNull(V)) return ADefault;
  return V.AsString();
}

// ---------------------------------------------------------------------------------------------------
// Arrays

Variant VarArrayCreate(std::initializer_list<Integer> Bounds, TVarType AVarType) {
  // Bounds come in low and high pairs, one pair for each dimension: {0, 9, 1, 3} is 10 by 3, or 30
  // elements.
  if (Bounds.size() == 0 || Bounds.size() % 2 != 0)
    throw EVariantArrayCreateError(u"Error creating variant or safe array");
  Variant R = VA::Make(static_cast<TVarType>((AVarType & varTypeMask) | varArray));
  Int64 N = 1;
  for (auto It = Bounds.begin(); It != Bounds.end(); It += 2) {
    Int64 Len = static_cast<Int64>(It[1]) - It[0] + 1;
    // A high bound one below the low gives length 0 and is allowed; anything lower raises.
    if (Len < 0) throw EVariantArrayCreateError(u"Error creating variant or safe array");
    N *= Len;
    // Checked after each dimension, not once at the end: N is at most 2^28 before a multiplication
    // and a length at most 2^32, so the product cannot overflow Int64.
    if (N > 0x10000000) throw EVariantArrayCreateError(u"Error creating variant or safe array");
  }
  VA::Bounds(R).assign(Bounds.begin(), Bounds.end());
  // New elements hold the zero value of the element type.
  Variant Element;
  // Elements of varVariant stay empty. Other non-text types start as 0 converted by VarAsType, so
  // one that cannot be made from 0, such as varDispatch, raises here.
  TVarType ET = AVarType & varTypeMask;
  if (ET == varString)
    Element = Variant(RawByteString());
  else if (ET == varUString || ET == varOleStr)
    Element = VarAsType(Variant(String()), ET);
  else if (ET != varVariant && ET != varEmpty)
    Element = VarAsType(Variant(Integer(0)), ET);
  VA::Items(R).assign(static_cast<std::size_t>(N), Element);
  return R;
}

Variant VarArrayOf(std::initializer_list<Variant> Values) {
  // With no values the bounds are 0 and -1, which makes a valid array of length 0.
  Variant R = VarArrayCreate({0, static_cast<Integer>(Values.size()) - 1}, varVariant);
  VA::Items(R).assign(Values.begin(), Values.end());
  return R;
}

Integer VarArrayDimCount(const Variant& V) {
  return V.IsArray() ? static_cast<Integer>(VA::Bounds(V).size() / 2) : 0;
}

// Gives the position of the dimension's low bound in the bounds list, with the high bound right
// after it: dimension 2 gives 2, so its bounds are entries 2 and 3. Dimensions count from 1.
static std::size_t CheckDim(const Variant& V, Integer Dim) {
  if (!V.IsArray()) throw EVariantInvalidOpError(u"Invalid variant operation");
  if (Dim < 1 || Dim > VarArrayDimCount(V))
    throw EVariantBadIndexError(u"Variant or safe array index out of bounds");
  return static_cast<std::size_t>(Dim - 1) * 2;
}

Integer VarArrayLowBound(const Variant& V, Integer Dim) {
  return VA::Bounds(V)[CheckDim(V, Dim)];
}

Integer VarArrayHighBound(const Variant& V, Integer Dim) {
  return VA::Bounds(V)[CheckDim(V, Dim) + 1];
}

// Turns an index within the bounds into a position in the element list: with bounds 3 to 7, index
// 5 gives 2. Only arrays of one dimension are accepted.
static std::size_t ElementIndex(const Variant& A, Integer Index) {
  CheckDim(A, 1);
  if (VarArrayDimCount(A) != 1) throw EVariantInvalidOpError(u"Invalid variant operation");
  Integer Lo = VA::Bounds(A)[0], Hi = VA::Bounds(A)[1];
  if (Index < Lo || Index > Hi) throw EVariantBadIndexError(u"Variant or safe array index out of bounds");
  // Subtracted as Int64 because a large index less a very negative low bound can exceed 32 bits.
  return static_cast<std::size_t>(static_cast<Int64>(Index) - Lo);
}

Variant VarArrayGet(const Variant& A, Integer Index) {
  return VA::Items(A)[ElementIndex(A, Index)];
}

void VarArrayPut(Variant& A, const Variant& Value, Integer Index) {
  // The index check and the conversion both come before the assignment, so a call that raises in
  // either leaves the array unchanged.
  std::size_t I = ElementIndex(A, Index);
  TVarType ET = A.VType() & varTypeMask;
  // A typed array converts to its element type, so the text "12" put into an Integer array is
  // stored as the integer 12 and a null raises. A varVariant array keeps the value with its own
  // type.
  VA::Items(A)[I] = ET == varVariant ? Value : VarAsType(Value, ET);
}
