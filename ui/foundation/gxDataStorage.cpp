/*
 * Moves typed values between raw record buffers, Variants and streams, with one handler class per
 * value type. Numbers lie directly in the slot a buffer pointer addresses; strings, variants and
 * byte strings keep a pointer to a heap holder there, and null means no value. A pointer slot must
 * therefore start as null, since the setters reuse or free what they find. Compare takes slots,
 * whereas CompareValues of the string and variant types takes the holders themselves. A lazily
 * built registry lists the handler classes, and a base data binding supplies default answers and
 * events.
 */
#include "ui/foundation/gxDataStorage.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FmtBcd.h"
#include "ui/foundation/gxVariants.h"
#include "ui/foundation/kxCore.h"

namespace {

// Answers a reference into the buffer, so assigning to the result changes the slot itself; the
// holder types use it to replace or clear their pointer.
template <class T> T& At(Pointer ABuffer) {
  return *static_cast<T*>(ABuffer);
}

// Copies bytes instead of dereferencing, so a number need not be aligned in its record: a Double
// may start at offset 1.
template <class T> T Load(Pointer ABuffer) {
  T V;
  std::memcpy(&V, ABuffer, sizeof(T));
  return V;
}

template <class T> void Store(Pointer ABuffer, T V) {
  std::memcpy(ABuffer, &V, sizeof(T));
}

// Needs only the less-than operator. On bools it sorts missing before present: Order(false, true)
// is -1, and two missing values give 0.
template <class T> Integer Order(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TkxStream

void TkxStream::Create(TStream* AStream, bool AIsUnicode) {
  Inherited::Create();
  // Only the pointer is kept and the other methods forward to it, so the wrapped stream must stay
  // alive as long as this one is used.
  FStream = AStream;
  // Chooses the string format in the text methods below: wide strings when true, byte strings when
  // false. Reader and writer must agree on it, as no mark is written to the stream here.
  FIsUnicode = AIsUnicode;
}

Integer TkxStream::Read(void* Buffer, Integer Count) {
  return FStream->Read(Buffer, Count);
}

Integer TkxStream::Write(const void* Buffer, Integer Count) {
  return FStream->Write(Buffer, Count);
}

Int64 TkxStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  return FStream->Seek(Offset, Origin);
}

Int64 TkxStream::Size() {
  return FStream->Size();
}

// ---------------------------------------------------------------------------------------------------
// Base value type

Integer TgxValueType::Compare(Pointer AValue1, Pointer AValue2) const {
  // Passes the slots on unchanged, which fits types whose value lies in the slot; types with a
  // holder override this to pass the holders.
  return CompareValues(AValue1, AValue2);
}

void TgxValueType::FreeBuffer(Pointer) const {}

// Expects a slot that holds a String pointer or null. Clearing it makes the slot read as empty and
// a second call harmless.
void TgxValueType::FreeTextBuffer(Pointer ABuffer) const {
  String*& Holder = At<String*>(ABuffer);
  delete Holder;
  Holder = nullptr;
}

Integer TgxValueType::GetDataSize() const {
  return 0;
}

void TgxValueType::GetDataValue(Pointer, Variant& AValue) const {
  AValue = Null();
}

String TgxValueType::GetDefaultDisplayText(Pointer ABuffer) const {
  Variant V;
  GetDataValue(ABuffer, V);
  // A value that cannot be turned into text shows as empty; exceptions of other kinds still reach
  // the caller.
  try {
    return VarToStr(V);
  } catch (EVariantError&) {
    return String();
  }
}

String TgxValueType::GetDisplayText(Pointer ABuffer) const {
  String* Holder = At<String*>(ABuffer);
  return Holder ? *Holder : String();
}

// Pairs with WriteDataValue, which writes a Variant. A type that overrides one with another stream
// format has to override the other to match.
void TgxValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  SetDataValue(ABuffer, ReadVariantFunc(AStream));
}

void TgxValueType::ReadDisplayText(Pointer ABuffer, TkxStream* AStream) const {
  if (AStream->IsUnicode())
    SetDisplayText(ABuffer, ReadWideStringFunc(AStream));
  else
    SetDisplayText(ABuffer, kxAnsiStringToString(ReadAnsiStringFunc(AStream)));
}

void TgxValueType::SetDataValue(Pointer, const Variant&) const {}

// The slot must hold null or a live String, because a non-null pointer is taken as a holder and
// assigned through. The caller frees the holder with FreeTextBuffer.
void TgxValueType::SetDisplayText(Pointer ABuffer, const String& AText) const {
  String*& Holder = At<String*>(ABuffer);
  if (!Holder)
    Holder = new String(AText);
  else
    *Holder = AText;
}

void TgxValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Variant V;
  GetDataValue(ABuffer, V);
  WriteVariantProc(AStream, V);
}

void TgxValueType::WriteDisplayText(Pointer ABuffer, TkxStream* AStream) const {
  if (AStream->IsUnicode())
    WriteWideStringProc(AStream, GetDisplayText(ABuffer));
  else
    WriteAnsiStringProc(AStream, kxStringToAnsiString(GetDisplayText(ABuffer)));
}

// Builds the name from the class name: TgxIntegerValueType loses its first three letters, then
// ValueType is found at position 8 and its 9 letters are deleted, leaving Integer. Renaming a
// class therefore changes its caption.
String TgxValueType::Caption() const {
  String S = ClassName();
  if (StartsStr(u"Tgx", S)) S.erase(0, 3);
  const Integer P = Pos(u"ValueType", S);
  if (P > 0) Delete(S, P, 9);
  return S;
}

// The general and slowest way, through two Variants; types with a simpler layout override it. Both
// pointers go to GetDataValue, so here they must be slots.
Integer TgxValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  Variant V1, V2;
  GetDataValue(AValue1, V1);
  GetDataValue(AValue2, V2);
  return VarCompare(V1, V2);
}

void TgxValueType::GetValue(Pointer AValue, Variant& AResult) const {
  GetDataValue(AValue, AResult);
}

TVarType TgxValueType::GetVarType() const {
  return varVariant;
}

// AValue is changed as well as checked: on success it holds the converted value. On failure the
// assignment is not reached, so it keeps its old content. Null passes unconverted, as does
// anything for a type that declares varVariant.
bool TgxValueType::IsValueValid(Variant& AValue) const {
  if (VarIsNull(AValue) || GetVarType() == varVariant) return true;
  try {
    AValue = VarAsType(AValue, GetVarType());
    return true;
  } catch (EVariantError&) {
    return false;
  }
}

bool TgxValueType::IsString() const {
  return false;
}

// Turns a slot address into the pointer that CompareValues and GetValue expect. For a value lying
// in the slot they are the same, so nothing changes.
void TgxValueType::PrepareValueBuffer(Pointer&) const {}

// ---------------------------------------------------------------------------------------------------
// Strings: the slot holds the display-text holder.

Integer TgxStringValueType::Compare(Pointer AValue1, Pointer AValue2) const {
  // Reads the holder out of each slot first, because CompareValues works on the String objects
  // themselves.
  return CompareValues(At<Pointer>(AValue1), At<Pointer>(AValue2));
}

void TgxStringValueType::FreeBuffer(Pointer ABuffer) const {
  FreeTextBuffer(ABuffer);
}

Integer TgxStringValueType::GetDataSize() const {
  return sizeof(Pointer);
}

void TgxStringValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  String* Holder = At<String*>(ABuffer);
  if (!Holder) {
    AValue = Null();
    return;
  }
  // Converted to GetVarType, so a descendant that overrides only that method changes the kind of
  // string handed out.
  AValue = VarAsType(Variant(*Holder), GetVarType());
}

void TgxStringValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  if (AStream->IsUnicode())
    SetDataValue(ABuffer, Variant(ReadWideStringFunc(AStream)));
  else
    SetDataValue(ABuffer, Variant(ReadAnsiStringFunc(AStream)));
}

void TgxStringValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  // A one-dimensional array goes through the byte-string conversion and not through VarToStr. Both
  // branches leave a holder in the slot, so a stored Null reads back as a string and not as Null.
  if (VarIsArray(AValue) && VarArrayDimCount(AValue) == 1)
    SetDisplayText(ABuffer, kxAnsiStringToString(kxVariantToAnsiString(AValue)));
  else
    SetDisplayText(ABuffer, VarToStr(AValue));
}

// A slot without a holder is written as an empty string, so the difference between no value and
// empty text is lost in the stream.
void TgxStringValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  WriteDisplayText(ABuffer, AStream);
}

Integer TgxStringValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  auto* S1 = static_cast<String*>(AValue1);
  auto* S2 = static_cast<String*>(AValue2);
  // A missing string sorts before a present one, even an empty one, and two missing strings are
  // equal.
  if (!S1 || !S2) return Order(S1 != nullptr, S2 != nullptr);
  // Reduces the result of CompareStr to -1, 0 or 1.
  return Order(CompareStr(*S1, *S2), 0);
}

// Takes the holder, as PrepareValueBuffer leaves it, while GetDataValue takes the slot.
void TgxStringValueType::GetValue(Pointer AValue, Variant& AResult) const {
  auto* S = static_cast<String*>(AValue);
  AResult = S ? VarAsType(Variant(*S), GetVarType()) : Null();
}

TVarType TgxStringValueType::GetVarType() const {
  return varUString;
}

bool TgxStringValueType::IsString() const {
  return true;
}

// Replaces the slot address with the holder it contains, possibly null. Apply it once only: a
// second time would read the String object's own bytes as a pointer.
void TgxStringValueType::PrepareValueBuffer(Pointer& ABuffer) const {
  ABuffer = At<Pointer>(ABuffer);
}

// ---------------------------------------------------------------------------------------------------
// Wide strings: the slot points at a block of a unit count and the units.

namespace {

// Lays out the 4-byte unit count followed by 2 bytes per unit, with no terminator: AB takes 4 + 2
// * 2 = 8 bytes and has count 2. An empty string still gets a 4-byte block with count 0, so it
// differs from a null slot.
Pointer NewWideBlock(const String& S) {
  const Integer N = static_cast<Integer>(S.size());
  Byte* Block = static_cast<Byte*>(gxAllocMem(static_cast<Cardinal>(sizeof(Integer) + S.size() * 2)));
  std::memcpy(Block, &N, sizeof(Integer));
  if (N > 0) std::memcpy(Block + sizeof(Integer), S.data(), S.size() * 2);
  return Block;
}

// The block must not be null and must have the layout of NewWideBlock, since the count in front
// decides how much is read. The answer is a copy that does not depend on the block.
String WideBlockText(Pointer ABlock) {
  const Byte* Block = static_cast<const Byte*>(ABlock);
  Integer N;
  std::memcpy(&N, Block, sizeof(Integer));
  String S(static_cast<std::size_t>(N), u'\0');
  if (N > 0) std::memcpy(S.data(), Block + sizeof(Integer), S.size() * 2);
  return S;
}

} // namespace

Integer TgxWideStringValueType::Compare(Pointer AValue1, Pointer AValue2) const {
  return CompareValues(At<Pointer>(AValue1), At<Pointer>(AValue2));
}

void TgxWideStringValueType::FreeBuffer(Pointer ABuffer) const {
  // The block comes from gxAllocMem, so it is returned with gxFreeMem and not with delete as the
  // String holders are. The slot is cleared so that it does not keep the old address.
  gxFreeMem(At<Pointer>(ABuffer));
  At<Pointer>(ABuffer) = nullptr;
}

void TgxWideStringValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  GetValue(At<Pointer>(ABuffer), AValue);
}

void TgxWideStringValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  SetDataValue(ABuffer, Variant(ReadWideStringFunc(AStream)));
}

void TgxWideStringValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  // Built before the old block is freed, so if the conversion raises, the slot still has its
  // former value. Null becomes a null slot here, unlike in the plain string type.
  Pointer NewBlock = VarIsNull(AValue) ? nullptr : NewWideBlock(VarToStr(AValue));
  FreeBuffer(ABuffer);
  At<Pointer>(ABuffer) = NewBlock;
}

void TgxWideStringValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Pointer Block = At<Pointer>(ABuffer);
  // Null goes out as an empty string, and ReadDataValue turns that into a block with count 0, so
  // Null comes back as empty text.
  WriteWideStringProc(AStream, Block ? WideBlockText(Block) : String());
}

Integer TgxWideStringValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  // Handles null before WideBlockText, which cannot take it; a missing value sorts first.
  if (!AValue1 || !AValue2) return Order(AValue1 != nullptr, AValue2 != nullptr);
  return Order(CompareStr(WideBlockText(AValue1), WideBlockText(AValue2)), 0);
}

void TgxWideStringValueType::GetValue(Pointer AValue, Variant& AResult) const {
  // Goes through VarAsType so that the Variant has the type GetVarType reports, not the one a
  // plain String gives.
  AResult = AValue ? VarAsType(Variant(WideBlockText(AValue)), varOleStr) : Null();
}

TVarType TgxWideStringValueType::GetVarType() const {
  return varOleStr;
}

void TgxWideStringValueType::PrepareValueBuffer(Pointer& ABuffer) const {
  ABuffer = At<Pointer>(ABuffer);
}

// ---------------------------------------------------------------------------------------------------
// Fixed-size numbers

Integer TgxSmallintValueType::GetDataSize() const {
  return 2;
}
void TgxSmallintValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  AValue = Variant(Load<SmallInt>(ABuffer));
}
void TgxSmallintValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  SetDataValue(ABuffer, Variant(ReadSmallIntFunc(AStream)));
}
void TgxSmallintValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  // Keeps the low 16 bits instead of rejecting a large number: 70000 is stored as 4464, and 40000
  // as -25536.
  Store<SmallInt>(ABuffer, static_cast<SmallInt>(static_cast<Cardinal>(AValue.AsInteger()) & 0xFFFF));
}
void TgxSmallintValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Variant V;
  GetDataValue(ABuffer, V);
  WriteSmallIntProc(AStream, static_cast<SmallInt>(V.AsInteger()));
}
Integer TgxSmallintValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  // Both values are widened first, so the difference lies within -65535 to 65535 and cannot
  // overflow. Callers should look at the sign only, not expect -1 or 1.
  return Integer(Load<SmallInt>(AValue1)) - Load<SmallInt>(AValue2);
}
TVarType TgxSmallintValueType::GetVarType() const {
  return varSmallint;
}

Integer TgxIntegerValueType::GetDataSize() const {
  return 4;
}
void TgxIntegerValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  AValue = Variant(Load<Integer>(ABuffer));
}
void TgxIntegerValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  SetDataValue(ABuffer, Variant(ReadIntegerFunc(AStream)));
}
void TgxIntegerValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  Store<Integer>(ABuffer, AValue.AsInteger());
}
void TgxIntegerValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Variant V;
  GetDataValue(ABuffer, V);
  WriteIntegerProc(AStream, V.AsInteger());
}
Integer TgxIntegerValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  // Compared instead of subtracted, because a difference such as 2147483647 - (-1) does not fit in
  // an Integer.
  return Order(Load<Integer>(AValue1), Load<Integer>(AValue2));
}
TVarType TgxIntegerValueType::GetVarType() const {
  return varInteger;
}

Integer TgxWordValueType::GetDataSize() const {
  return 2;
}
void TgxWordValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  AValue = Variant(Load<Word>(ABuffer));
}
void TgxWordValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  SetDataValue(ABuffer, Variant(ReadWordFunc(AStream)));
}
void TgxWordValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  // The low 16 bits are kept, so -1 is stored as 65535 and 65536 as 0.
  Store<Word>(ABuffer, static_cast<Word>(static_cast<Cardinal>(AValue.AsInteger()) & 0xFFFF));
}
void TgxWordValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Variant V;
  GetDataValue(ABuffer, V);
  WriteWordProc(AStream, static_cast<Word>(V.AsInteger()));
}
Integer TgxWordValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  return Integer(Load<Word>(AValue1)) - Load<Word>(AValue2);
}
TVarType TgxWordValueType::GetVarType() const {
  return varWord;
}

Integer TgxBooleanValueType::GetDataSize() const {
  return 1;
}
void TgxBooleanValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  // Reads a Byte and not a bool, so a byte other than 0 and 1 still has a defined meaning: true.
  AValue = Variant(Load<Byte>(ABuffer) != 0);
}
String TgxBooleanValueType::GetDefaultDisplayText(Pointer ABuffer) const {
  Variant V;
  GetDataValue(ABuffer, V);
  try {
    // The second argument asks for the words for true and false instead of numbers.
    return BoolToStr(V.AsBoolean(), true);
  } catch (EVariantError&) {
    return String();
  }
}
void TgxBooleanValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  SetDataValue(ABuffer, Variant(ReadBooleanFunc(AStream)));
}
void TgxBooleanValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  Store<Byte>(ABuffer, AValue.AsBoolean() ? 1 : 0);
}
void TgxBooleanValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Variant V;
  GetDataValue(ABuffer, V);
  WriteBooleanProc(AStream, V.AsBoolean());
}
Integer TgxBooleanValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  // SetDataValue stores only 0 or 1, so for its values false sorts before true and the answer is
  // -1, 0 or 1.
  return Integer(Load<Byte>(AValue1)) - Load<Byte>(AValue2);
}
TVarType TgxBooleanValueType::GetVarType() const {
  return varBoolean;
}

namespace {

// 0 when equal, 1 when the first is greater, else -1 (a NaN on either side counts as greater).
template <class T> Integer FloatOrder(T A, T B) {
  // Equality is exact, with no tolerance, and -0.0 equals 0.0.
  if (A == B) return 0;
  return A < B ? -1 : 1;
}

} // namespace

Integer TgxSingleValueType::GetDataSize() const {
  return 4;
}
void TgxSingleValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  AValue = Variant(Load<Single>(ABuffer));
}
void TgxSingleValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Single V;
  ReadSingleProc(AStream, V);
  // Stored straight from the stream, without the detour through a Variant and SetDataValue that
  // the integer types take.
  Store<Single>(ABuffer, V);
}
void TgxSingleValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  // Narrowing rounds to the nearest Single, so 0.1 put in as a Double does not compare equal to
  // the Double 0.1 when read back.
  Store<Single>(ABuffer, static_cast<Single>(AValue.AsDouble()));
}
void TgxSingleValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Variant V;
  GetDataValue(ABuffer, V);
  WriteSingleProc(AStream, static_cast<Single>(V.AsDouble()));
}
Integer TgxSingleValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  return FloatOrder(Load<Single>(AValue1), Load<Single>(AValue2));
}
TVarType TgxSingleValueType::GetVarType() const {
  return varSingle;
}

Integer TgxFloatValueType::GetDataSize() const {
  return 8;
}
void TgxFloatValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  AValue = Variant(Load<Double>(ABuffer));
}
void TgxFloatValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Double V;
  ReadFloatProc(AStream, V);
  SetDataValue(ABuffer, Variant(V));
}
void TgxFloatValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  Store<Double>(ABuffer, AValue.AsDouble());
}
void TgxFloatValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Variant V;
  GetDataValue(ABuffer, V);
  WriteFloatProc(AStream, V.AsDouble());
}
Integer TgxFloatValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  return FloatOrder(Load<Double>(AValue1), Load<Double>(AValue2));
}
TVarType TgxFloatValueType::GetVarType() const {
  return varDouble;
}

Integer TgxCurrencyValueType::GetDataSize() const {
  return 8;
}
void TgxCurrencyValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  // The slot holds the raw 64-bit integer of the Currency, so loading and storing it involves no
  // floating-point rounding.
  AValue = Variant(Currency::FromRaw(Load<Int64>(ABuffer)));
}
void TgxCurrencyValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  SetDataValue(ABuffer, Variant(ReadCurrencyFunc(AStream)));
}
void TgxCurrencyValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  Store<Int64>(ABuffer, AValue.AsCurrency().Raw);
}
void TgxCurrencyValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Variant V;
  GetDataValue(ABuffer, V);
  WriteCurrencyProc(AStream, V.AsCurrency());
}
Integer TgxCurrencyValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  // Ordering the raw integers orders the amounts, since both sides have the same scale.
  return Order(Load<Int64>(AValue1), Load<Int64>(AValue2));
}
TVarType TgxCurrencyValueType::GetVarType() const {
  return varCurrency;
}

Integer TgxDateTimeValueType::GetDataSize() const {
  return 8;
}
void TgxDateTimeValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  // The slot is a plain Double; FromDate marks the Variant as a date, so that it is shown as one
  // and not as a number.
  AValue = Variant::FromDate(GetDateTime(ABuffer));
}
String TgxDateTimeValueType::GetDefaultDisplayText(Pointer ABuffer) const {
  Variant V;
  GetDataValue(ABuffer, V);
  try {
    return VarToStr(V);
  } catch (Exception&) {
    // When the Variant conversion raises, the text is made directly from the stored date. The
    // catch is wider than in the base class, which handles only EVariantError and answers an empty
    // text.
    return DateTimeToStr(GetDateTime(ABuffer));
  }
}
void TgxDateTimeValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  SetDataValue(ABuffer, Variant::FromDate(ReadDateTimeFunc(AStream)));
}
void TgxDateTimeValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  Store<Double>(ABuffer, AValue.AsDate());
}
void TgxDateTimeValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  Variant V;
  GetDataValue(ABuffer, V);
  WriteDateTimeProc(AStream, V.AsDate());
}
Integer TgxDateTimeValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  return FloatOrder(Load<Double>(AValue1), Load<Double>(AValue2));
}
TVarType TgxDateTimeValueType::GetVarType() const {
  return varDate;
}
TDateTime TgxDateTimeValueType::GetDateTime(Pointer ABuffer) const {
  return Load<Double>(ABuffer);
}

Integer TgxLargeIntValueType::GetDataSize() const {
  return 8;
}
void TgxLargeIntValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  AValue = Variant(Load<Int64>(ABuffer));
}
void TgxLargeIntValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  SetDataValue(ABuffer, Variant(ReadLargeIntFunc(AStream)));
}
void TgxLargeIntValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  Store<Int64>(ABuffer, AValue.AsInt64());
}
void TgxLargeIntValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  // The slot already has the stream's type, so it is written without a Variant in between.
  WriteLargeIntProc(AStream, Load<Int64>(ABuffer));
}
Integer TgxLargeIntValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  // A 64-bit difference could overflow, and would not fit the Integer result in any case.
  return Order(Load<Int64>(AValue1), Load<Int64>(AValue2));
}
TVarType TgxLargeIntValueType::GetVarType() const {
  return varInt64;
}

// ---------------------------------------------------------------------------------------------------
// Decimal numbers. The stream holds the exact text as a byte string, always with a '.' so that a file
// reads back the same under any locale; a text with the locale's own separator is read too.

namespace {

// Made once on first use and shared by reading and writing, so that both use the same separator.
const TFormatSettings& StreamSettings() {
  static const TFormatSettings Settings = TFormatSettings::Create();
  return Settings;
}

} // namespace

Integer TgxFMTBcdValueType::GetDataSize() const {
  return sizeof(TBcd);
}
void TgxFMTBcdValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  AValue = VarFMTBcdCreate(Load<TBcd>(ABuffer));
}
String TgxFMTBcdValueType::GetDefaultDisplayText(Pointer ABuffer) const {
  const TBcd Value = Load<TBcd>(ABuffer);
  try {
    // Passes the value's own precision, so the digits are not cut to a fixed number.
    return BcdToStrGeneral(Value, BcdPrecision(Value));
  } catch (EBcdException&) {
    return String();
  }
}
void TgxFMTBcdValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  const Variant V = ReadVariantFunc(AStream);
  TBcd Value;
  // Text is tried with the fixed stream settings first. A text they reject, or a Variant that is
  // not a string, goes to the general conversion in SetDataValue. The order matters: the general
  // one first could read the separator by the current locale.
  if (VarIsStr(V) && TryStrToBcd(V.AsString(), Value, StreamSettings()))
    Store<TBcd>(ABuffer, Value);
  else
    SetDataValue(ABuffer, V);
}
void TgxFMTBcdValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  Store<TBcd>(ABuffer, VarToBcd(AValue));
}
void TgxFMTBcdValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  // Wrapped in a Variant because ReadDataValue begins with ReadVariantFunc; the string inside
  // leads it to the text branch.
  WriteVariantProc(AStream, Variant(kxStringToAnsiString(BcdToStr(Load<TBcd>(ABuffer), StreamSettings()))));
}
Integer TgxFMTBcdValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  return BcdCompare(Load<TBcd>(AValue1), Load<TBcd>(AValue2));
}
TVarType TgxFMTBcdValueType::GetVarType() const {
  return VarFMTBcd();
}

// ---------------------------------------------------------------------------------------------------
// Time stamps

Integer TgxSQLTimeStampValueType::GetDataSize() const {
  return sizeof(TSQLTimeStamp);
}

void TgxSQLTimeStampValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  const TSQLTimeStamp T = Load<TSQLTimeStamp>(ABuffer);
  TDateTime D = 0, Tm = 0;
  // A date of all zeros means a time alone, and D stays 0. If just some of the parts are zero, the
  // date is still encoded, and an impossible one raises the cast error.
  if (T.Year != 0 || T.Month != 0 || T.Day != 0) {
    if (!TryEncodeDate(static_cast<Word>(T.Year), T.Month, T.Day, D))
      throw EVariantTypeCastError(u"Could not convert variant of type (SQLTimeStamp) into type (Date)");
  }
  if (!TryEncodeTime(T.Hour, T.Minute, T.Second, static_cast<Word>(T.Fractions % 1000), Tm))
    throw EVariantTypeCastError(u"Could not convert variant of type (SQLTimeStamp) into type (Date)");
  // Before day 0 the time fraction counts away from zero. Day -2 at 06:00 is -2 - 0.25 = -2.25;
  // adding would give -1.75, which is day -1 at 18:00.
  AValue = Variant::FromDate(D >= 0 ? D + Tm : D - Tm);
}

void TgxSQLTimeStampValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  const TDateTime D = AValue.AsDate();
  Word Y, Mo, Dd, H, Mi, S, Ms;
  DecodeDateTime(D, Y, Mo, Dd, H, Mi, S, Ms);
  // The values follow the field order of TSQLTimeStamp, with the milliseconds as Fractions, which
  // GetDataValue passes to TryEncodeTime. Anything finer than a millisecond is lost.
  Store<TSQLTimeStamp>(ABuffer, TSQLTimeStamp{static_cast<SmallInt>(Y), Mo, Dd, H, Mi, S, Ms});
}

Integer TgxSQLTimeStampValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  const TSQLTimeStamp A = Load<TSQLTimeStamp>(AValue1), B = Load<TSQLTimeStamp>(AValue2);
  // Listed from the most to the least significant field, each widened to 64 bits so that
  // subtracting unsigned fields cannot wrap.
  const Int64 Diffs[] = {
      Int64(A.Year) - B.Year,          Int64(A.Month) - B.Month,   Int64(A.Day) - B.Day,
      Int64(A.Hour) - B.Hour,          Int64(A.Minute) - B.Minute, Int64(A.Second) - B.Second,
      Int64(A.Fractions) - B.Fractions};
  // The first field that differs decides: for 1 March 2024 against 15 January 2024 the years give
  // 0 and the months give 2, so the days are not looked at. Clamping keeps the sign when a
  // difference is too large for an Integer.
  for (Int64 D : Diffs)
    if (D != 0) return static_cast<Integer>(std::clamp<Int64>(D, -0x7FFFFFFF, 0x7FFFFFFF));
  return 0;
}

TVarType TgxSQLTimeStampValueType::GetVarType() const {
  return varDate;
}

// ---------------------------------------------------------------------------------------------------
// Variants

Integer TgxVariantValueType::Compare(Pointer AValue1, Pointer AValue2) const {
  return CompareValues(At<Pointer>(AValue1), At<Pointer>(AValue2));
}

// The slot owns its Variant. Clearing the pointer lets a later SetDataValue make a new one.
void TgxVariantValueType::FreeBuffer(Pointer ABuffer) const {
  Variant*& Holder = At<Variant*>(ABuffer);
  delete Holder;
  Holder = nullptr;
}

Integer TgxVariantValueType::GetDataSize() const {
  return sizeof(Pointer);
}

void TgxVariantValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  GetValue(At<Pointer>(ABuffer), AValue);
}

void TgxVariantValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  // An existing holder is assigned to and not replaced, so a pointer taken by PrepareValueBuffer
  // stays valid but sees the new value.
  Variant*& Holder = At<Variant*>(ABuffer);
  if (!Holder)
    Holder = new Variant(AValue);
  else
    *Holder = AValue;
}

Integer TgxVariantValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  // A slot that was never set sorts before one holding a Variant, even a Null one, although
  // GetValue answers Null for both.
  if (!AValue1 || !AValue2) return Order(AValue1 != nullptr, AValue2 != nullptr);
  return VarCompare(*static_cast<Variant*>(AValue1), *static_cast<Variant*>(AValue2));
}

void TgxVariantValueType::GetValue(Pointer AValue, Variant& AResult) const {
  AResult = AValue ? *static_cast<Variant*>(AValue) : Null();
}

void TgxVariantValueType::PrepareValueBuffer(Pointer& ABuffer) const {
  // From here on the pointer is the Variant itself, or null, as CompareValues and GetValue expect.
  ABuffer = At<Pointer>(ABuffer);
}

// ---------------------------------------------------------------------------------------------------
// Byte strings

Integer TgxBLOBValueType::Compare(Pointer AValue1, Pointer AValue2) const {
  return CompareValues(At<Pointer>(AValue1), At<Pointer>(AValue2));
}

void TgxBLOBValueType::FreeBuffer(Pointer ABuffer) const {
  RawByteString*& Holder = At<RawByteString*>(ABuffer);
  delete Holder;
  Holder = nullptr;
}

Integer TgxBLOBValueType::GetDataSize() const {
  return sizeof(Pointer);
}

void TgxBLOBValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  RawByteString* Holder = At<RawByteString*>(ABuffer);
  AValue = Holder ? Variant(*Holder) : Null();
}

void TgxBLOBValueType::ReadDataValue(Pointer ABuffer, TkxStream* AStream) const {
  SetDataValue(ABuffer, Variant(ReadAnsiStringFunc(AStream)));
}

void TgxBLOBValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  RawByteString*& Holder = At<RawByteString*>(ABuffer);
  // Converted before the slot is touched, so a failed conversion leaves the old bytes in place.
  RawByteString Bytes = kxVariantToAnsiString(AValue);
  if (!Holder)
    Holder = new RawByteString(std::move(Bytes));
  else
    *Holder = std::move(Bytes);
}

void TgxBLOBValueType::WriteDataValue(Pointer ABuffer, TkxStream* AStream) const {
  RawByteString* Holder = At<RawByteString*>(ABuffer);
  // A missing holder is written as an empty byte string and comes back as an empty value, not as
  // Null.
  WriteAnsiStringProc(AStream, Holder ? *Holder : RawByteString());
}

Integer TgxBLOBValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  auto* A = static_cast<RawByteString*>(AValue1);
  auto* B = static_cast<RawByteString*>(AValue2);
  // Missing bytes sort before present ones; an empty holder counts as present.
  if (!A || !B) return Order(A != nullptr, B != nullptr);
  return Order(A->compare(*B), 0); // byte-wise, unsigned
}

TVarType TgxBLOBValueType::GetVarType() const {
  return varString;
}

bool TgxBLOBValueType::IsString() const {
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Objects

void TgxObjectValueType::FreeBuffer(Pointer ABuffer) const {
  // Frees the object itself and not just a holder: the slot owns what it points to.
  TObject*& Obj = At<TObject*>(ABuffer);
  FreeAndNil(Obj);
}

Integer TgxObjectValueType::GetDataSize() const {
  return sizeof(Pointer);
}

void TgxObjectValueType::GetDataValue(Pointer ABuffer, Variant& AValue) const {
  // The address travels as a 64-bit integer, so the Variant does not keep the object alive and is
  // of use only while the object exists.
  AValue = Variant(static_cast<Int64>(reinterpret_cast<NativeInt>(At<TObject*>(ABuffer))));
}

// Reads nothing, matching WriteDataValue, which writes nothing: an address would have no meaning
// in another run. If one of the two changes, the other must too, or the values that follow are
// read from the wrong place.
void TgxObjectValueType::ReadDataValue(Pointer, TkxStream*) const {}

void TgxObjectValueType::SetDataValue(Pointer ABuffer, const Variant& AValue) const {
  // FreeBuffer later frees whatever object is put here, so the same object must not be placed in
  // two slots.
  At<TObject*>(ABuffer) = reinterpret_cast<TObject*>(static_cast<NativeInt>(AValue.AsInt64()));
}

void TgxObjectValueType::WriteDataValue(Pointer, TkxStream*) const {}

Integer TgxObjectValueType::CompareValues(Pointer AValue1, Pointer AValue2) const {
  // Orders by address, which tells whether two slots hold the same object but says nothing about
  // its content. The arguments are slots here, unlike in the string types.
  return Order(reinterpret_cast<NativeInt>(At<TObject*>(AValue1)),
               reinterpret_cast<NativeInt>(At<TObject*>(AValue2)));
}

// ---------------------------------------------------------------------------------------------------
// Registry

void TgxValueTypeClassList::RegisterItem(TgxValueTypeClass AValueTypeClass) {
  // A class already in the list is not added again and keeps its place, so one UnregisterItem is
  // enough however often it was registered.
  if (std::find(FItems.begin(), FItems.end(), AValueTypeClass) == FItems.end())
    FItems.push_back(AValueTypeClass);
}

void TgxValueTypeClassList::UnregisterItem(TgxValueTypeClass AValueTypeClass) {
  auto It = std::find(FItems.begin(), FItems.end(), AValueTypeClass);
  // Removing a class that is not in the list does nothing, and the others keep their order.
  if (It != FItems.end()) FItems.erase(It);
}

TgxValueTypeClass TgxValueTypeClassList::Items(Integer AIndex) const {
  // Checked before the cast to size_t, which would turn a negative index into a huge one.
  if (AIndex < 0 || AIndex >= Count())
    throw EListError(u"List index out of bounds (" + IntToStr(AIndex) + u")");
  return FItems[static_cast<std::size_t>(AIndex)];
}

namespace {

// The one table for both filling and emptying the registry, so the two cannot drift apart. A new
// value type is added here. The array is static, so the pointer stays valid after the call.
TgxValueTypeClass const* RegisteredTypes(std::size_t& ACount) {
  static const TgxValueTypeClass Types[] = {
      gxValueTypeClass<TgxStringValueType>(),       gxValueTypeClass<TgxWideStringValueType>(),
      gxValueTypeClass<TgxSmallintValueType>(),     gxValueTypeClass<TgxIntegerValueType>(),
      gxValueTypeClass<TgxWordValueType>(),         gxValueTypeClass<TgxBooleanValueType>(),
      gxValueTypeClass<TgxSingleValueType>(),       gxValueTypeClass<TgxFloatValueType>(),
      gxValueTypeClass<TgxCurrencyValueType>(),     gxValueTypeClass<TgxDateTimeValueType>(),
      gxValueTypeClass<TgxLargeIntValueType>(),     gxValueTypeClass<TgxFMTBcdValueType>(),
      gxValueTypeClass<TgxSQLTimeStampValueType>(), gxValueTypeClass<TgxVariantValueType>(),
      gxValueTypeClass<TgxObjectValueType>(),       gxValueTypeClass<TgxBLOBValueType>(),
  };
  ACount = sizeof(Types) / sizeof(Types[0]);
  return Types;
}

struct TDataStorageUnit {
  TgxValueTypeClassList* List = nullptr;
  bool Finalized = false;
  ~TDataStorageUnit() {
    if (List) {
      std::size_t N;
      TgxValueTypeClass const* Types = RegisteredTypes(N);
      // The test compares and then decrements, so the body sees 15 down to 0 for 16 types and the
      // unsigned index never has to go below zero to end the loop.
      for (std::size_t I = N; I-- > 0;)
        List->UnregisterItem(Types[I]);
    }
    FreeAndNil(List);
    Finalized = true;
  }
};

TDataStorageUnit& DataStorageUnit() {
  static TDataStorageUnit Unit;
  return Unit;
}

} // namespace

TgxValueTypeClassList* gxValueTypeClassList() {
  TDataStorageUnit& Unit = DataStorageUnit();
  // The built-in types are registered in table order when the list is first asked for, so the
  // caller that causes this already gets the full list.
  if (!Unit.List && !Unit.Finalized) {
    Unit.List = New<TgxValueTypeClassList>();
    std::size_t N;
    TgxValueTypeClass const* Types = RegisteredTypes(N);
    for (std::size_t I = 0; I < N; ++I)
      Unit.List->RegisterItem(Types[I]);
  }
  return Unit.List;
}

// ---------------------------------------------------------------------------------------------------
// Data binding

void TgxCustomDataBinding::Create(TComponent* AOwner, TComponent* ADataComponent) {
  Inherited::Create();
  FOwner = AOwner;
  FDataComponent = ADataComponent;
}

// CanModify, IsControlReadOnly and SetEditMode rest on GetReadOnly, so these base versions follow
// the one read-only flag.
bool TgxCustomDataBinding::CanModify() {
  return !GetReadOnly();
}
bool TgxCustomDataBinding::ExecuteAction(TObject*) {
  return false;
}
// The base has no storage behind it: reading answers Null, and SetStoredValue drops what it is
// given.
Variant TgxCustomDataBinding::GetStoredValue() {
  return Null();
}
bool TgxCustomDataBinding::IsControlReadOnly() {
  return GetReadOnly();
}
bool TgxCustomDataBinding::IsDataSourceLive() {
  return true;
}
bool TgxCustomDataBinding::IsDataStorage() {
  return false;
}
void TgxCustomDataBinding::Reset() {}
bool TgxCustomDataBinding::SetEditMode() {
  return CanModify();
}
void TgxCustomDataBinding::SetStoredValue(const Variant&) {}
bool TgxCustomDataBinding::UpdateAction(TObject*) {
  return false;
}
void TgxCustomDataBinding::UpdateDataSource() {}

void TgxCustomDataBinding::SetVisualControl(TComponent* Value) {
  if (FVisualControl == Value) return;
  // Stored before the notification, so VisualControlChanged sees the new control. Setting the same
  // control again notifies nobody.
  FVisualControl = Value;
  VisualControlChanged();
}

TPersistent* TgxCustomDataBinding::GetOwner() const {
  return FOwner;
}

void TgxCustomDataBinding::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  // A read-only change is reported as a change of the data set, after the flag has its new value,
  // so a handler that asks GetReadOnly gets the current state.
  DataSetChange();
}

// The handler is optional; without one the event passes silently, as with the other two events.
void TgxCustomDataBinding::DataChange() {
  if (OnDataChange) OnDataChange(this);
}
void TgxCustomDataBinding::DataSetChange() {
  if (OnDataSetChange) OnDataSetChange(this);
}
bool TgxCustomDataBinding::GetModified() {
  return false;
}
bool TgxCustomDataBinding::GetReadOnly() {
  return FReadOnly;
}
void TgxCustomDataBinding::UpdateData() {
  if (OnUpdateData) OnUpdateData(this);
}
// Empty hook for descendants, called by SetVisualControl only when the control really changes.
void TgxCustomDataBinding::VisualControlChanged() {}
