/*
 * Checks the value types that keep a typed value as raw bytes in a record-buffer slot. A value
 * goes from a Variant through SetDataValue into a slot, from there to a stream and into a second
 * slot, and comes back out through Compare, GetDataValue or the display text. Several tests pin
 * exact bytes, so a change of slot layout or stream form shows up here. The decimal separator is
 * process-wide state that the decimal tests change under a guard. The remaining tests cover the
 * type registry, the defaults of a data binding and the registered resource strings.
 */
#include "ui/foundation/gxDataStorage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/runtime/FmtBcd.h"
#include "ui/foundation/gxDataConsts.h"
#include "ui/foundation/gxFilterConsts.h"
#include "ui/foundation/gxVariants.h"
#include "ui/foundation/kxCore.h"

namespace {

// A record buffer of one slot of a value type, released with the type's FreeBuffer.
struct TSlot {
  // Do not copy a slot: some types store a pointer to an allocated block in it, and two copies
  // would both release that block.
  TgxValueTypeClass Type;
  // Zeroed, which the pointer types read as nil. The 64 bytes leave room for the 34 of a decimal,
  // the largest size checked here.
  alignas(8) Byte Data[64] = {};
  explicit TSlot(TgxValueTypeClass AType) : Type(AType) {}
  ~TSlot() { Type->FreeBuffer(Data); }
  Pointer P() { return Data; }
};

// Writes a slot to a fresh memory stream and reads it into another slot of the same type.
std::vector<Byte> RoundTrip(TSlot& From, TSlot& To, bool Unicode = true) {
  // The stream wrapper does not own the memory stream, so both are freed, the wrapper first. The
  // written bytes are copied out while the memory is still alive and returned for comparison with
  // the expected form.
  TMemoryStream* M = New<TMemoryStream>();
  TkxStream* S = New<TkxStream>(M, Unicode);
  From.Type->WriteDataValue(From.P(), S);
  const Byte* B = static_cast<const Byte*>(M->Memory());
  std::vector<Byte> Bytes(B, B + M->Size());
  // Writing leaves the position at the end; without the rewind there would be nothing to read.
  S->SetPosition(0);
  To.Type->ReadDataValue(To.P(), S);
  S->Free();
  M->Free();
  return Bytes;
}

TEST(gxDataStorage, RegistryAndCaptions) {
  TgxValueTypeClassList* L = gxValueTypeClassList();
  ASSERT_NE(nullptr, L);
  EXPECT_EQ(gxValueTypeClass<TgxStringValueType>(), L->Items(0));
  EXPECT_EQ(gxValueTypeClass<TgxBLOBValueType>(), L->Items(L->Count() - 1));
  // Pins the size and order of the registry, not just membership; a type added or moved has to be
  // reflected here.
  EXPECT_EQ(16, L->Count());
  EXPECT_EQ(gxValueTypeClass<TgxFMTBcdValueType>(), L->Items(11)); // after the large integer
  struct Case {
    TgxValueTypeClass Type;
    const char16_t* Caption;
  };
  const Case kCases[] = {{gxValueTypeClass<TgxStringValueType>(), u"String"},
                         {gxValueTypeClass<TgxBLOBValueType>(), u"BLOB"},
                         {gxValueTypeClass<TgxLargeIntValueType>(), u"LargeInt"},
                         {gxValueTypeClass<TgxFMTBcdValueType>(), u"FMTBcd"}};
  for (const Case& C : kCases)
    EXPECT_TRUE(C.Type->Caption() == C.Caption);
}

TEST(gxDataStorage, IsValueValidConvertsInPlace) {
  TgxValueTypeClass Int = gxValueTypeClass<TgxIntegerValueType>();
  // IsValueValid takes the variant by reference: the text "12" comes back as the integer 12, while
  // "x" is refused and keeps its text. Null counts as valid.
  Variant V(u"12");
  EXPECT_TRUE(Int->IsValueValid(V));
  EXPECT_EQ(varInteger, VarType(V));
  EXPECT_EQ(12, V.AsInteger());
  Variant X(u"x");
  EXPECT_FALSE(Int->IsValueValid(X));
  EXPECT_TRUE(X.AsString() == u"x");
  Variant N = Null();
  EXPECT_TRUE(Int->IsValueValid(N));
}

TEST(gxDataStorage, NilSlotsOrderFirst) {
  TgxValueTypeClass Types[] = {gxValueTypeClass<TgxStringValueType>(),
                               gxValueTypeClass<TgxWideStringValueType>(),
                               gxValueTypeClass<TgxVariantValueType>(), gxValueTypeClass<TgxBLOBValueType>()};
  for (TgxValueTypeClass T : Types) {
    // A and C are never set and so stay nil; B alone holds a value. Nil sorts below it, and two
    // nil slots are equal.
    TSlot A(T), B(T), C(T);
    T->SetDataValue(B.P(), Variant(u"b"));
    EXPECT_EQ(-1, T->Compare(A.P(), B.P())) << T->ClassName().size();
    EXPECT_EQ(1, T->Compare(B.P(), A.P()));
    EXPECT_EQ(0, T->Compare(A.P(), C.P()));
  }
}

TEST(gxDataStorage, WideStringKeepsEmptyApartFromNull) {
  TgxValueTypeClass T = gxValueTypeClass<TgxWideStringValueType>();
  TSlot S(T);
  T->SetDataValue(S.P(), Variant(u""));
  // The slot holds a pointer to a block that begins with the length. Empty text has a block with
  // length 0, Null has no block at all.
  Pointer Block = *reinterpret_cast<Pointer*>(S.P());
  ASSERT_NE(nullptr, Block);
  EXPECT_EQ(0, *static_cast<Integer*>(Block));
  T->SetDataValue(S.P(), Null());
  EXPECT_EQ(nullptr, *reinterpret_cast<Pointer*>(S.P()));
}

TEST(gxDataStorage, StreamForms) {
  {
    TgxValueTypeClass T = gxValueTypeClass<TgxCurrencyValueType>();
    TSlot A(T), B(T);
    T->SetDataValue(A.P(), Variant(1.5));
    // Currency is a 64-bit integer counting ten-thousandths: 1.5 becomes 15000, which is 0x3A98
    // and is streamed low byte first as 98 3A.
    Int64 Raw;
    std::memcpy(&Raw, A.P(), 8);
    EXPECT_EQ(15000, Raw);
    EXPECT_EQ((std::vector<Byte>{0x98, 0x3A, 0, 0, 0, 0, 0, 0}), RoundTrip(A, B));
    EXPECT_EQ(0, T->Compare(A.P(), B.P()));
  }
  {
    TgxValueTypeClass T = gxValueTypeClass<TgxFloatValueType>();
    TSlot A(T), B(T);
    T->SetDataValue(A.P(), Variant(0.1));
    // The stream form takes ten bytes, more than an 8-byte double. 0.1 has no exact binary form,
    // so equality after the round trip shows that no digits were lost.
    EXPECT_EQ(10u, RoundTrip(A, B).size());
    EXPECT_EQ(0, T->Compare(A.P(), B.P()));
  }
  {
    TgxValueTypeClass T = gxValueTypeClass<TgxStringValueType>();
    TSlot A(T), B(T), C(T);
    T->SetDataValue(A.P(), Variant(u"caf\u00E9"));
    // The leading 4 counts characters, not bytes: four two-byte units follow in the Unicode form,
    // and four single bytes in the other.
    EXPECT_EQ((std::vector<Byte>{4, 0, 0, 0, 'c', 0, 'a', 0, 'f', 0, 0xE9, 0}), RoundTrip(A, B, true));
    EXPECT_EQ((std::vector<Byte>{4, 0, 0, 0, 'c', 'a', 'f', 0xE9}), RoundTrip(A, C, false));
    EXPECT_TRUE(T->GetDisplayText(C.P()) == u"caf\u00E9");
  }
  {
    TgxValueTypeClass T = gxValueTypeClass<TgxVariantValueType>();
    TSlot A(T), B(T);
    T->SetDataValue(A.P(), Variant(Integer(300)));
    // The first byte tags the form. The 4-byte Integer 300 is written in two bytes, 0x012C low
    // byte first, as it fits.
    EXPECT_EQ((std::vector<Byte>{3, 0x2C, 0x01}), RoundTrip(A, B));
    Variant V;
    T->GetDataValue(B.P(), V);
    EXPECT_EQ(300, V.AsInteger());
  }
}

// Sets the process-wide decimal separator for one test.
struct TDecimalSeparatorGuard {
  // Runs before the constructor's body, so it catches the separator before that is replaced. The
  // destructor puts it back even when a failed assertion leaves the scope early.
  Char Old = FormatSettings.DecimalSeparator;
  explicit TDecimalSeparatorGuard(Char C) { FormatSettings.DecimalSeparator = C; }
  ~TDecimalSeparatorGuard() { FormatSettings.DecimalSeparator = Old; }
};

TEST(gxDataStorage, DecimalSlots) {
  TgxValueTypeClass T = gxValueTypeClass<TgxFMTBcdValueType>();
  EXPECT_EQ(34, T->GetDataSize());
  EXPECT_EQ(VarFMTBcd(), T->GetVarType());
  TSlot A(T), B(T), C(T);

  // The slot holds the record; the value keeps its scale, the display text does not show it.
  T->SetDataValue(A.P(), Variant(u"12.50"));
  // Precision 4, scale 2, then two digits per byte: 12.50 is stored as 0x12 0x50, trailing zero
  // included.
  EXPECT_EQ((std::vector<Byte>{4, 2, 0x12, 0x50, 0}), std::vector<Byte>(A.Data, A.Data + 5));
  Variant V;
  T->GetDataValue(A.P(), V);
  EXPECT_TRUE(VarIsFMTBcd(V));
  EXPECT_TRUE(VarToStr(V) == u"12.50");
  EXPECT_TRUE(T->GetDefaultDisplayText(A.P()) == u"12.5");

  // Comparison by value, whatever the scale.
  T->SetDataValue(B.P(), Variant(12.5));
  T->SetDataValue(C.P(), Variant(Integer(-3)));
  // "12.50" and 12.5 were set from different sources with different scales, yet must compare as
  // equal.
  EXPECT_EQ(0, T->Compare(A.P(), B.P()));
  EXPECT_EQ(1, T->Compare(A.P(), C.P()));
  EXPECT_EQ(-1, T->Compare(C.P(), B.P()));

  // Streamed as the exact text, read back byte for byte.
  TSlot D(T);
  // A tag byte, the length 5 and the five characters; the zero at the end survives, so the scale
  // does too.
  EXPECT_EQ((std::vector<Byte>{6, 5, '1', '2', '.', '5', '0'}), RoundTrip(A, D));
  EXPECT_EQ(0, std::memcmp(A.Data, D.Data, 34));

  // Text that is no number: IsValueValid says so first, SetDataValue raises the variant error.
  Variant Good(u"-0.125"), Bad(u"12,5x");
  EXPECT_TRUE(T->IsValueValid(Good));
  EXPECT_TRUE(VarIsFMTBcd(Good));
  EXPECT_FALSE(T->IsValueValid(Bad));
  EXPECT_TRUE(VarIsStr(Bad));
  EXPECT_THROW(T->SetDataValue(C.P(), Bad), EVariantTypeCastError);
  EXPECT_THROW(T->SetDataValue(C.P(), Null()), EVariantTypeCastError);
  // The comma operator fills V first and then reads it. C still holds the -3 set before the
  // comparisons.
  EXPECT_EQ(-3, (T->GetDataValue(C.P(), V), V.AsInteger())); // the failed calls left the slot alone

  // Slot bytes that are no number show as empty text rather than raise.
  C.Data[2] = 0xFF;
  EXPECT_TRUE(T->GetDefaultDisplayText(C.P()).empty());
}

TEST(gxDataStorage, DecimalStreamsDoNotDependOnTheLocale) {
  TgxValueTypeClass T = gxValueTypeClass<TgxFMTBcdValueType>();
  TSlot A(T), B(T), C(T);
  {
    // The text is parsed with a comma but streamed with a point, so the bytes do not depend on the
    // separator in force. The display text turns it back into a comma.
    TDecimalSeparatorGuard Comma(u',');
    T->SetDataValue(A.P(), Variant(u"-1,25"));
    EXPECT_EQ((std::vector<Byte>{6, 5, '-', '1', '.', '2', '5'}), RoundTrip(A, B));
    EXPECT_TRUE(T->GetDefaultDisplayText(B.P()) == u"-1,25");
  }
  EXPECT_EQ(0, std::memcmp(A.Data, B.Data, 34));

  // A stream that holds the locale's own separator still reads.
  TMemoryStream* M = New<TMemoryStream>();
  TkxStream* S = New<TkxStream>(M, true);
  // Writes the text straight to the stream, past the value type, which would have put a point in
  // it.
  WriteVariantProc(S, Variant(RawByteString("7,5")));
  S->SetPosition(0);
  {
    TDecimalSeparatorGuard Comma(u',');
    T->ReadDataValue(C.P(), S);
  }
  S->Free();
  M->Free();
  // The guard has ended, so the same value now shows with a point.
  EXPECT_TRUE(T->GetDefaultDisplayText(C.P()) == u"7.5");
}

TEST(gxDataStorage, TimeStampsCompareFieldByField) {
  TgxValueTypeClass T = gxValueTypeClass<TgxSQLTimeStampValueType>();
  TSlot A(T), B(T);
  TSQLTimeStamp X{2024, 3, 1, 10, 0, 0, 5}, Y{2024, 3, 1, 10, 0, 0, 12};
  // The slot holds the plain record, so it can be filled by copying.
  std::memcpy(A.P(), &X, sizeof X);
  std::memcpy(B.P(), &Y, sizeof Y);
  // Compare returns the difference of the first fields that differ, here the fractions 5 - 12 =
  // -7; callers should test the sign and not expect -1.
  EXPECT_EQ(-7, T->Compare(A.P(), B.P()));
  Variant V;
  T->GetDataValue(A.P(), V);
  EXPECT_EQ(varDate, VarType(V));
}

TEST(gxDataStorage, DataBindingDefaults) {
  TgxCustomDataBinding* B = New<TgxCustomDataBinding>(nullptr, nullptr);
  int SetChanges = 0;
  B->OnDataSetChange = [&](TObject*) { ++SetChanges; };
  EXPECT_TRUE(B->CanModify());
  B->SetReadOnly(true);
  // Setting the same state again must not notify, so the count stays at 1.
  B->SetReadOnly(true);
  EXPECT_EQ(1, SetChanges);
  EXPECT_FALSE(B->SetEditMode());
  EXPECT_TRUE(VarIsNull(B->GetStoredValue()));
  B->Free();
}

TEST(gxDataStorage, StringSetsAreRegistered) {
  TkxResourceStringsRepository* R = kxResourceStringsRepository();
  Integer D = R->GetProductIndexByName(gxDataConstsProductName);
  Integer F = R->GetProductIndexByName(gxFilterConstsProductName);
  // A missing product gives a negative index, which must not reach Products below.
  ASSERT_GE(D, 0);
  ASSERT_GE(F, 0);
  // Adding or dropping a string in either set means updating these counts.
  EXPECT_EQ(12, R->Products(D)->ResStringsCount());
  EXPECT_EQ(50, R->Products(F)->ResStringsCount());
  EXPECT_TRUE(gxGetResourceString(&gxSDataReadError) == u"Stream read error");
  EXPECT_TRUE(gxGetResourceString(&gxSFilterBoxCustomCaption) == u"(Custom...)");
}

} // namespace
