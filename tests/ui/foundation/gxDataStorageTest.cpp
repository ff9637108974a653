#include "ui/foundation/gxDataStorage.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ui/foundation/gxDataConsts.h"
#include "ui/foundation/gxFilterConsts.h"
#include "ui/foundation/kxCore.h"

namespace {

// A record buffer of one slot of a value type, released with the type's FreeBuffer.
struct TSlot {
  TgxValueTypeClass Type;
  alignas(8) Byte Data[64] = {};
  explicit TSlot(TgxValueTypeClass AType) : Type(AType) {}
  ~TSlot() { Type->FreeBuffer(Data); }
  Pointer P() { return Data; }
};

// Writes a slot to a fresh memory stream and reads it into another slot of the same type.
std::vector<Byte> RoundTrip(TSlot& From, TSlot& To, bool Unicode = true) {
  TMemoryStream* M = New<TMemoryStream>();
  TkxStream* S = New<TkxStream>(M, Unicode);
  From.Type->WriteDataValue(From.P(), S);
  const Byte* B = static_cast<const Byte*>(M->Memory());
  std::vector<Byte> Bytes(B, B + M->Size());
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
  struct Case {
    TgxValueTypeClass Type;
    const char16_t* Caption;
  };
  const Case kCases[] = {{gxValueTypeClass<TgxStringValueType>(), u"String"},
                         {gxValueTypeClass<TgxBLOBValueType>(), u"BLOB"},
                         {gxValueTypeClass<TgxLargeIntValueType>(), u"LargeInt"}};
  for (const Case& C : kCases)
    EXPECT_TRUE(C.Type->Caption() == C.Caption);
}

TEST(gxDataStorage, IsValueValidConvertsInPlace) {
  TgxValueTypeClass Int = gxValueTypeClass<TgxIntegerValueType>();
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
    EXPECT_EQ(10u, RoundTrip(A, B).size());
    EXPECT_EQ(0, T->Compare(A.P(), B.P()));
  }
  {
    TgxValueTypeClass T = gxValueTypeClass<TgxStringValueType>();
    TSlot A(T), B(T), C(T);
    T->SetDataValue(A.P(), Variant(u"caf\u00E9"));
    EXPECT_EQ((std::vector<Byte>{4, 0, 0, 0, 'c', 0, 'a', 0, 'f', 0, 0xE9, 0}), RoundTrip(A, B, true));
    EXPECT_EQ((std::vector<Byte>{4, 0, 0, 0, 'c', 'a', 'f', 0xE9}), RoundTrip(A, C, false));
    EXPECT_TRUE(T->GetDisplayText(C.P()) == u"caf\u00E9");
  }
  {
    TgxValueTypeClass T = gxValueTypeClass<TgxVariantValueType>();
    TSlot A(T), B(T);
    T->SetDataValue(A.P(), Variant(Integer(300)));
    EXPECT_EQ((std::vector<Byte>{3, 0x2C, 0x01}), RoundTrip(A, B));
    Variant V;
    T->GetDataValue(B.P(), V);
    EXPECT_EQ(300, V.AsInteger());
  }
}

TEST(gxDataStorage, TimeStampsCompareFieldByField) {
  TgxValueTypeClass T = gxValueTypeClass<TgxSQLTimeStampValueType>();
  TSlot A(T), B(T);
  TSQLTimeStamp X{2024, 3, 1, 10, 0, 0, 5}, Y{2024, 3, 1, 10, 0, 0, 12};
  std::memcpy(A.P(), &X, sizeof X);
  std::memcpy(B.P(), &Y, sizeof Y);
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
  ASSERT_GE(D, 0);
  ASSERT_GE(F, 0);
  EXPECT_EQ(12, R->Products(D)->ResStringsCount());
  EXPECT_EQ(50, R->Products(F)->ResStringsCount());
  EXPECT_TRUE(gxGetResourceString(&gxSDataReadError) == u"Stream read error");
  EXPECT_TRUE(gxGetResourceString(&gxSFilterBoxCustomCaption) == u"(Custom...)");
}

} // namespace
