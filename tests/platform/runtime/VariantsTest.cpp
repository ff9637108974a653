/*
 * Covers a variant value type: conversion between types, the two kinds of conversion error,
 * comparison across types, arrays and references to dispatch objects. Conversions and errors run
 * from tables whose case names appear in a failure message. For dispatch values a small
 * reference-counted class records its own destruction, which shows when the last variant has let
 * go of an object.
 */
#include "platform/runtime/Variants.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(Variants, Conversions) {
  struct Case {
    const char* Name;
    Variant From;
    TVarType To;
    Variant Expected;
  };
  // Currency is kept as a count of ten-thousandths, so 1.5 is raw 15000. True becomes -1 as an
  // integer, not 1, and the byte E9 is read as é.
  const Case kCases[] = {
      {"text to integer", Variant(u"42"), varInteger, Variant(Integer(42))},
      {"float text to integer rounds half to even", Variant(u"2.5"), varInteger, Variant(Integer(2))},
      {"double to smallint rounds half to even", Variant(-3.5), varSmallint, Variant(SmallInt(-4))},
      {"boolean to integer", Variant(true), varInteger, Variant(Integer(-1))},
      {"integer to text", Variant(Int64(-7)), varUString, Variant(u"-7")},
      {"boolean to text", Variant(false), varUString, Variant(u"False")},
      {"text to boolean", Variant(u"true"), varBoolean, Variant(true)},
      {"double to currency", Variant(1.5), varCurrency, Variant(Currency::FromRaw(15000))},
      {"empty to integer", Unassigned(), varInteger, Variant(Integer(0))},
      {"byte string to text", Variant(RawByteString("caf\xE9")), varUString, Variant(u"caf\u00E9")},
  };
  for (const Case& C : kCases) {
    Variant R = VarAsType(C.From, C.To);
    // The type is checked apart from the value, because == compares across types: the text 42
    // equals the integer 42, so a conversion that did nothing would pass the second check alone.
    EXPECT_EQ(C.To, VarType(R)) << C.Name;
    EXPECT_TRUE(R == C.Expected) << C.Name;
  }
}

TEST(Variants, ConversionErrors) {
  struct Case {
    const char* Name;
    std::function<void()> Call;
    // Tells a value that is a number but does not fit, such as 300 for a byte with its top of 255,
    // from one that cannot be converted at all.
    bool Overflow;
  };
  const Case kCases[] = {
      {"text that is no number", [] { VarAsType(Variant(u"x"), varInteger); }, false},
      {"null to text", [] { VarAsType(Null(), varUString); }, false},
      {"array to integer", [] { VarArrayOf({Variant(Integer(1))}).AsInteger(); }, false},
      {"300 to a byte", [] { VarAsType(Variant(Integer(300)), varByte); }, true},
      {"-1 to a word", [] { VarAsType(Variant(Integer(-1)), varWord); }, true},
      {"huge double to int64", [] { Variant(1e300).AsInt64(); }, true},
  };
  for (const Case& C : kCases) {
    try {
      C.Call();
      // Without this a call that raises nothing would pass unnoticed.
      ADD_FAILURE() << C.Name << ": no error";
    } catch (EVariantOverflowError&) {
      EXPECT_TRUE(C.Overflow) << C.Name;
    } catch (EVariantTypeCastError&) {
      EXPECT_FALSE(C.Overflow) << C.Name;
    }
  }
  try {
    VarAsType(Null(), varInteger);
  } catch (EVariantTypeCastError& E) {
    EXPECT_TRUE(E.Message() == u"Could not convert variant of type (Null) into type (Integer)");
  }
}

TEST(Variants, Comparisons) {
  EXPECT_TRUE(Variant(u"10") == Variant(Integer(10)));                  // the text becomes a number
  EXPECT_TRUE(Variant(u"9") < Variant(Integer(10)));                    // numerically
  // Two texts are compared character by character, and 1 comes before 9, although 10 is the larger
  // number.
  EXPECT_TRUE(Variant(u"10") < Variant(u"9"));                          // as texts
  // A double has 53 significant bits, so 2^60 and 2^60 + 1 would come out equal if they were
  // compared as doubles.
  EXPECT_TRUE(Variant(Int64(1) << 60) < Variant((Int64(1) << 60) + 1)); // integers keep all bits
  EXPECT_TRUE(Null() == Null());
  // Null is not zero, and it sorts below a negative number too.
  EXPECT_FALSE(Null() == Variant(Integer(0)));
  EXPECT_TRUE(Null() < Variant(Integer(-5)));
  // The casts to void mark the results as unused; only the exception matters.
  EXPECT_THROW((void)(Variant(u"x") == Variant(Integer(1))), EVariantTypeCastError);
  EXPECT_THROW((void)(VarArrayOf({}) == VarArrayOf({})), EVariantInvalidOpError);
}

TEST(Variants, Arrays) {
  // The bounds come in pairs, low and high, both inclusive: this is one dimension with the
  // elements 2, 3 and 4, which start at zero.
  Variant A = VarArrayCreate({2, 4}, varInteger);
  EXPECT_EQ(1, VarArrayDimCount(A));
  EXPECT_EQ(2, VarArrayLowBound(A, 1));
  EXPECT_EQ(4, VarArrayHighBound(A, 1));
  EXPECT_EQ(0, VarArrayGet(A, 3).AsInteger());
  VarArrayPut(A, Variant(u"7"), 3); // converted to the element type
  EXPECT_EQ(varInteger, VarType(VarArrayGet(A, 3)));
  EXPECT_EQ(7, VarArrayGet(A, 3).AsInteger());
  EXPECT_THROW(VarArrayGet(A, 5), EVariantBadIndexError);
  Variant Copy = A; // arrays copy by value
  VarArrayPut(Copy, Variant(Integer(1)), 3);
  EXPECT_EQ(7, VarArrayGet(A, 3).AsInteger());
  // Two pairs make two dimensions, 0 to 1 and 0 to 2. The single number below is no pair and is
  // refused.
  EXPECT_EQ(2, VarArrayDimCount(VarArrayCreate({0, 1, 0, 2}, varVariant)));
  EXPECT_THROW(VarArrayCreate({0}, varInteger), EVariantArrayCreateError);
}

// A dispatch value holds a reference for as long as a copy of it lives, and equals only the same object.
class TCountedDispatch : public TInterfacedObject, public IDispatch {
  KX_CLASS(TCountedDispatch, TInterfacedObject)
 public:
  // Static, because the objects are already gone when the test reads the count.
  static inline int Freed = 0;
  void Destroy() override {
    ++Freed;
    Inherited::Destroy();
  }
  HRESULT QueryInterface(REFIID, void** ppvObject) override {
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  // References taken through IDispatch go to the counter of TInterfacedObject, so RefCount sees
  // them.
  std::uint32_t AddRef() override { return _AddRef(); }
  std::uint32_t Release() override { return _Release(); }
  HRESULT GetTypeInfoCount(unsigned int*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(unsigned int, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, const char16_t**, unsigned int, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, Word, DISPPARAMS*, Variant*, EXCEPINFO*, unsigned int*) override {
    return E_NOTIMPL;
  }
};

TEST(Variants, DispatchValuesHoldTheirObject) {
  TCountedDispatch* A = New<TCountedDispatch>();
  TCountedDispatch* B = New<TCountedDispatch>();
  {
    Variant VA(static_cast<IDispatch*>(A));
    Variant VB(static_cast<IDispatch*>(B));
    EXPECT_EQ(varDispatch, VA.VType());
    // The variant's reference is the only one. A and B are plain pointers that hold nothing, so
    // they must not be used after the block.
    EXPECT_EQ(1u, A->RefCount());
    Variant Copy = VA;
    EXPECT_EQ(2u, A->RefCount());
    EXPECT_TRUE(Copy == VA);
    EXPECT_FALSE(VA == VB);
    EXPECT_EQ(static_cast<IDispatch*>(A), Copy.AsDispatch());
    // The assignment brings A's count from 2 to 1, so the object lives on in VA.
    Copy = Variant(Integer(4)); // lets go of its reference
    EXPECT_EQ(1u, A->RefCount());
    EXPECT_THROW(Copy.AsDispatch(), EVariantTypeCastError);
    EXPECT_THROW(VA.AsInteger(), EVariantTypeCastError);
    EXPECT_EQ(0, TCountedDispatch::Freed);
  }
  // The block's end destroyed VA and VB and with them the last reference to each object.
  EXPECT_EQ(2, TCountedDispatch::Freed);
}

} // namespace
