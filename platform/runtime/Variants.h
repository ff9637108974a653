// The runtime's variant: a tagged value (empty, null, integers of several widths, single, double,
// currency, date, strings, boolean, byte strings, arrays) with the runtime's conversions and
// comparisons. A varDispatch value holds a reference to an IDispatch (platform/runtime/Interfaces.h);
// two of them are equal when they hold the same object, and they convert to nothing else.
//
// Conversions that cannot be made raise EVariantTypeCastError "Could not convert variant of type (%s)
// into type (%s)"; values outside the target's range raise EVariantOverflowError. Arrays hold elements
// of their element type (varVariant elements hold any variant); they copy by value.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/runtime/Interfaces.h"
#include "platform/runtime/SysUtils.h"

using TVarType = Word;

enum : TVarType {
  varEmpty = 0x0000,
  varNull = 0x0001,
  varSmallint = 0x0002,
  varInteger = 0x0003,
  varSingle = 0x0004,
  varDouble = 0x0005,
  varCurrency = 0x0006,
  varDate = 0x0007,
  varOleStr = 0x0008,
  varDispatch = 0x0009,
  varError = 0x000A,
  varBoolean = 0x000B,
  varVariant = 0x000C,
  varUnknown = 0x000D,
  varShortInt = 0x0010,
  varByte = 0x0011,
  varWord = 0x0012,
  varLongWord = 0x0013,
  varInt64 = 0x0014,
  varUInt64 = 0x0015,
  varString = 0x0100,  // 8-bit byte string
  varUString = 0x0102, // UTF-16 string
  varTypeMask = 0x0FFF,
  varArray = 0x2000,
  varByRef = 0x4000,
};

KX_EXCEPTION(EVariantError, Exception)
KX_EXCEPTION(EVariantTypeCastError, EVariantError)
KX_EXCEPTION(EVariantOverflowError, EVariantError)
KX_EXCEPTION(EVariantInvalidOpError, EVariantError)
KX_EXCEPTION(EVariantBadIndexError, EVariantError)
KX_EXCEPTION(EVariantArrayCreateError, EVariantError)

// A fixed-point amount with four decimals, held as the amount x 10,000.
struct Currency {
  Int64 Raw = 0;
  static Currency FromRaw(Int64 ARaw) { return Currency{ARaw}; }
  // Rounded half to even to four decimals; EVariantOverflowError outside the 64-bit range.
  static Currency FromDouble(Double Value);
  Double ToDouble() const { return static_cast<Double>(Raw) / 10000.0; }
  bool operator==(const Currency& O) const { return Raw == O.Raw; }
};

class Variant {
 public:
  Variant() = default;
  Variant(bool V) : FType(varBoolean) { FInt = V ? -1 : 0; }
  Variant(ShortInt V) : FType(varShortInt) { FInt = V; }
  Variant(Byte V) : FType(varByte) { FInt = V; }
  Variant(SmallInt V) : FType(varSmallint) { FInt = V; }
  Variant(Word V) : FType(varWord) { FInt = V; }
  Variant(Integer V) : FType(varInteger) { FInt = V; }
  Variant(LongWord V) : FType(varLongWord) { FInt = V; }
  Variant(Int64 V) : FType(varInt64) { FInt = V; }
  Variant(Single V) : FType(varSingle) { FFloat = V; }
  Variant(Double V) : FType(varDouble) { FFloat = V; }
  Variant(Currency V) : FType(varCurrency) { FInt = V.Raw; }
  Variant(const String& V) : FType(varUString), FStr(V) {}
  Variant(const char16_t* V) : FType(varUString), FStr(V) {}
  Variant(const RawByteString& V) : FType(varString), FBytes(V) {}
  // A narrow literal is not a text of either kind: say RawByteString(...) or use u"...".
  Variant(const char* V) = delete;
  // varDispatch, holding a reference to the object (a null one too).
  explicit Variant(IDispatch* V) : FType(varDispatch), FDispatch(V) {}

  static Variant FromDate(TDateTime V);

  TVarType VType() const { return FType; }
  bool IsArray() const { return (FType & varArray) != 0; }

  // Conversions with the runtime's rules.
  Int64 AsInt64() const;
  Integer AsInteger() const;
  Double AsDouble() const;
  Currency AsCurrency() const;
  TDateTime AsDate() const;
  bool AsBoolean() const;
  String AsString() const;
  RawByteString AsRawByteString() const; // the text form in code page 1252 for non-byte strings
  // The object of a varDispatch value (no reference added); EVariantTypeCastError for another type.
  IDispatch* AsDispatch() const;

  // The runtime's equality and order. Null equals only null and orders below every other value;
  // empty equals only empty. A text compared with a number is converted to a number, with a date to a
  // date, with a boolean to a boolean. Values that cannot be compared raise an EVariantError.
  bool operator==(const Variant& O) const;
  bool operator!=(const Variant& O) const { return !(*this == O); }
  bool operator<(const Variant& O) const;

 private:
  friend struct VariantAccess;
  TVarType FType = varEmpty;
  Int64 FInt = 0;    // integers, booleans (0 or -1), currency (raw)
  Double FFloat = 0; // single, double, date
  String FStr;
  RawByteString FBytes;
  TInterfacePtr<IDispatch> FDispatch;
  // Arrays: bounds (low, high) per dimension and the elements, the last index running fastest.
  std::vector<Integer> FBounds;
  std::vector<Variant> FItems;
};

Variant Null();
Variant Unassigned();

TVarType VarType(const Variant& V);
bool VarIsEmpty(const Variant& V);
bool VarIsNull(const Variant& V);
bool VarIsClear(const Variant& V);
bool VarIsArray(const Variant& V);
bool VarIsStr(const Variant& V);
bool VarIsOrdinal(const Variant& V); // integer types and boolean
bool VarTypeIsOrdinal(TVarType AVarType);
bool VarIsFloat(const Variant& V);   // single, double, currency, date
bool VarIsNumeric(const Variant& V); // ordinal or float
bool VarIsType(const Variant& V, TVarType AVarType);
// The name of a type code, as the conversion errors show it ("Integer", "UnicodeString", ...).
String VarTypeAsText(TVarType AVarType);

// The value converted to another type; raises as described above.
Variant VarAsType(const Variant& V, TVarType AVarType);
// The text form; null and empty give the empty string (VarToStrDef: the default for null).
String VarToStr(const Variant& V);
String VarToStrDef(const Variant& V, const String& ADefault);

// ---------------------------------------------------------------------------------------------------
// Variant types added at run time (a decimal number, for one). A value of such a type keeps its data as
// bytes inside the variant; the type converts it to and from the standard types and compares it. Every
// conversion and comparison above hands values of a registered type to it.
class TCustomVariantType {
 public:
  virtual ~TCustomVariantType() = default;
  TVarType VarType() const { return FVarType; }
  // The type's name in messages ("Could not convert variant of type (...)").
  virtual String Name() const = 0;
  // A value of this type as AVarType, a standard type: the result may be of a wider type of the same
  // kind (Int64 for every integer, Double for single and date), which the caller narrows.
  virtual Variant CastTo(const Variant& Source, TVarType AVarType) const = 0;
  // A value of another type (never null) as this type.
  virtual Variant CastFrom(const Variant& Source) const = 0;
  // -1, 0 or 1 for two values of which at least one is of this type and neither is null or empty.
  virtual Integer Compare(const Variant& A, const Variant& B) const = 0;

 protected:
  Variant MakeValue(const RawByteString& Data) const;
  static const RawByteString& ValueData(const Variant& V);
  [[noreturn]] static void RaiseCastError(TVarType From, TVarType To);
  [[noreturn]] static void RaiseOverflowError(TVarType From, TVarType To);

 private:
  friend TVarType RegisterCustomVariantType(TCustomVariantType* AType);
  TVarType FVarType = varEmpty;
};

// Gives the type the next free code from 0x0110 on and returns it. The type lives as long as the
// program; EVariantError when every code is taken.
TVarType RegisterCustomVariantType(TCustomVariantType* AType);
// The registered type of that code, or none.
const TCustomVariantType* FindCustomVariantType(TVarType AVarType);

// Arrays. Bounds are given in pairs (low, high) per dimension.
Variant VarArrayCreate(std::initializer_list<Integer> Bounds, TVarType AVarType);
Variant VarArrayOf(std::initializer_list<Variant> Values); // one dimension from 0, varVariant elements
Integer VarArrayDimCount(const Variant& V);                // 0 for a non-array
Integer VarArrayLowBound(const Variant& V, Integer Dim);   // Dim counts from 1
Integer VarArrayHighBound(const Variant& V, Integer Dim);
// Elements of a one-dimensional array; EVariantBadIndexError outside the bounds.
Variant VarArrayGet(const Variant& A, Integer Index);
void VarArrayPut(Variant& A, const Variant& Value, Integer Index);
