/*
 * Checks how variants compare and the binary form in which variants and plain typed values go to a
 * stream and come back. Written and ReadBack run the writer and the reader separately over a
 * memory stream, so a table row can pin the exact bytes for both directions. The stream tests lean
 * on VarCompare to tell whether a value survived, even where its type changed on the way.
 */
#include "ui/foundation/gxVariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/FmtBcd.h"
#include "platform/runtime/Streams.h"

namespace {

// Frees the stream whenever a helper is left, also when the writer or the reader throws, as the
// StreamErrors cases make them do.
struct TStreamGuard {
  TMemoryStream* S = New<TMemoryStream>();
  ~TStreamGuard() { S->Free(); }
};

std::vector<Byte> Written(const Variant& V) {
  TStreamGuard G;
  WriteVariantProc(G.S, V);
  const Byte* P = static_cast<const Byte*>(G.S->Memory());
  // The bytes are copied out before G is destroyed and the stream's memory goes with it.
  return std::vector<Byte>(P, P + G.S->Size());
}

Variant ReadBack(const std::vector<Byte>& Bytes) {
  TStreamGuard G;
  // data() of an empty vector may be null, so nothing is written then and the reader meets an
  // empty stream.
  if (!Bytes.empty()) G.S->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  G.S->SetPosition(0);
  return ReadVariantFunc(G.S);
}

TEST(gxVariants, CompareOrdersEmptyNullAndMixedValues) {
  struct Case {
    const char* Name;
    Variant A, B;
    Integer Expected;
  };
  // The expected order is empty, null, numbers, text that is no number, and a scalar before an
  // array. Text that holds a number compares as one: '10' is above 9, though as text it would sort
  // below. For arrays the length counts first, so (1, 1) is above (9); at equal length the first
  // differing element decides.
  const Case kCases[] = {
      {"empty, null", Unassigned(), Null(), -1},
      {"empty, empty", Unassigned(), Unassigned(), 0},
      {"null, 5", Null(), Variant(Integer(5)), -1},
      {"null, null", Null(), Null(), 0},
      {"5, text no number", Variant(Integer(5)), Variant(u"x"), -1},
      {"text '10', 9", Variant(u"10"), Variant(Integer(9)), 1},
      {"text '5', 5", Variant(u"5"), Variant(Integer(5)), 0},
      {"2.5, 2", Variant(2.5), Variant(Int64(2)), 1},
      {"strings", Variant(u"abc"), Variant(u"abd"), -1},
      {"true, 'x'", Variant(true), Variant(u"x"), -1},
      {"decimal 1.50, 1.5", VarFMTBcdCreate(StrToBcd(u"1.50")), Variant(1.5), 0},
      {"decimal, text no number", VarFMTBcdCreate(StrToBcd(u"1")), Variant(u"x"), -1},
      {"array, 5", VarArrayOf({Variant(Integer(1))}), Variant(Integer(5)), 1},
      {"longer array", VarArrayOf({Variant(Integer(1)), Variant(Integer(1))}),
       VarArrayOf({Variant(Integer(9))}), 1},
      {"arrays by element", VarArrayOf({Variant(Integer(1)), Variant(Integer(2))}),
       VarArrayOf({Variant(Integer(1)), Variant(Integer(3))}), -1},
  };
  for (const Case& C : kCases) {
    EXPECT_EQ(C.Expected, VarCompare(C.A, C.B)) << C.Name;
    // Swapping the arguments always negates the result, incomparable values included.
    EXPECT_EQ(-C.Expected, VarCompare(C.B, C.A)) << C.Name << " swapped";
  }
}

TEST(gxVariants, SortingMixedValuesIsConsistent) {
  // Numbers, texts that are no numbers, nulls and empties: a strict weak order, so a sort ends with
  // every neighbour in order.
  std::vector<Variant> V;
  for (int I = 0; I < 60; ++I) {
    // Cycling through the five kinds gives 12 values of each and mixes them, so the sort has to
    // compare across kinds.
    switch (I % 5) {
    case 0:
      V.push_back(Variant(Integer(I * 7 % 23)));
      break;
    case 1:
      V.push_back(Variant(String(1, char16_t(u'a' + I % 26))));
      break;
    case 2:
      V.push_back(Null());
      break;
    case 3:
      V.push_back(Unassigned());
      break;
    default:
      // These doubles, such as 4.5 at I = 9, fall among the integers of case 0, so the two number
      // types must share one order.
      V.push_back(Variant(I * 0.5));
      break;
    }
  }
  // std::sort requires a strict weak order; with a comparison that contradicts itself its
  // behaviour is undefined.
  std::sort(V.begin(), V.end(), [](const Variant& A, const Variant& B) { return VarCompare(A, B) < 0; });
  for (std::size_t I = 1; I < V.size(); ++I)
    EXPECT_LE(VarCompare(V[I - 1], V[I]), 0) << I;
}

TEST(gxVariants, EqualsExactAndTypeTests) {
  EXPECT_TRUE(VarEqualsExact(Variant(true), Variant(u"True")));
  // A boolean matches the text of its value but not the number 1.
  EXPECT_FALSE(VarEqualsExact(Variant(true), Variant(Integer(1))));
  EXPECT_FALSE(VarEqualsExact(Variant(true), Null()));
  EXPECT_TRUE(VarEquals(Variant(Integer(3)), Variant(3.0)));
  EXPECT_TRUE(VarIsSoftNull(Variant(u"")));
  EXPECT_FALSE(VarIsSoftNull(Variant(u" ")));
  EXPECT_TRUE(VarIsSoftNull(Null()));
  EXPECT_TRUE(VarIsDate(Variant::FromDate(1.5)));
  EXPECT_TRUE(VarIsNumericEx(Variant(Currency::FromRaw(15000))));
  EXPECT_TRUE(VarIsNumericEx(VarFMTBcdCreate(StrToBcd(u"1.5"))));
  // The test looks at the type and not the content: a text that reads as a number is still text.
  EXPECT_FALSE(VarIsNumericEx(Variant(u"1.5")));
}

TEST(gxVariants, StreamFormat) {
  struct Case {
    const char* Name;
    Variant V;
    std::vector<Byte> Bytes;
    // Can differ from the type written, since an integer is stored in the smallest signed form
    // that holds it. 127 fits one byte, 128 needs two, and Byte(200) comes back as varSmallint
    // because it is above 127.
    TVarType ReadType;
  };
  const Case kCases[] = {
      {"127", Variant(Integer(127)), {2, 127}, varShortInt},
      {"128", Variant(Integer(128)), {3, 128, 0}, varSmallint},
      {"-32769", Variant(Integer(-32769)), {4, 0xFF, 0x7F, 0xFF, 0xFF}, varInteger},
      {"2147483648", Variant(Int64(2147483648ll)), {19, 0, 0, 0, 0x80, 0, 0, 0, 0}, varInt64},
      {"byte 200", Variant(Byte(200)), {3, 200, 0}, varSmallint},
      {"true", Variant(true), {9}, varBoolean},
      {"null", Null(), {0}, varNull},
      {"empty", Unassigned(), {13}, varEmpty},
      {"text", Variant(u"h\u00E9"), {18, 2, 0, 0, 0, 'h', 0, 0xE9, 0}, varUString},
      {"currency", Variant(Currency::FromRaw(15000)), {16, 0x98, 0x3A, 0, 0, 0, 0, 0, 0}, varCurrency},
      {"double", Variant(1.0), {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, varDouble},
      {"empty array", VarArrayCreate({0, -1}, varVariant), {1, 2, 0}, varArray | varVariant},
      {"decimal as its text", VarFMTBcdCreate(StrToBcd(u"1.50")), {6, 4, '1', '.', '5', '0'}, varString},
  };
  for (const Case& C : kCases) {
    EXPECT_EQ(C.Bytes, Written(C.V)) << C.Name;
    // Reads the table's bytes and not the writer's output, so an error in one direction cannot
    // hide one in the other.
    Variant R = ReadBack(C.Bytes);
    EXPECT_EQ(C.ReadType, VarType(R)) << C.Name;
    if (!VarIsArray(R)) {
      // Compares by value, so the narrower integer types pass, and so does the decimal that comes
      // back as the text "1.50".
      EXPECT_EQ(0, VarCompare(C.V, R)) << C.Name;
    } else {
      EXPECT_EQ(0, VarArrayLowBound(R, 1));
      EXPECT_EQ(-1, VarArrayHighBound(R, 1));
    }
  }

  // Byte strings: a 1-byte length below 256, else a 4-byte length.
  std::vector<Byte> Short = Written(Variant(RawByteString(255, 'a')));
  EXPECT_EQ(6, Short[0]);
  EXPECT_EQ(255, Short[1]);
  // One code byte, one length byte and 255 characters.
  EXPECT_EQ(257u, Short.size());
  std::vector<Byte> Long = Written(Variant(RawByteString(256, 'a')));
  // The length 256 is stored low byte first as 0, 1, 0, 0 after the code.
  EXPECT_EQ((std::vector<Byte>{12, 0, 1, 0, 0}), std::vector<Byte>(Long.begin(), Long.begin() + 5));
  EXPECT_EQ(RawByteString(256, 'a'), ReadBack(Long).AsRawByteString());

  // A nested array comes back element by element.
  Variant A = VarArrayOf({Variant(Integer(1)), Variant(u"x"), VarArrayOf({Variant(2.5)})});
  Variant B = ReadBack(Written(A));
  EXPECT_EQ(0, VarCompare(A, B));
}

TEST(gxVariants, StreamErrors) {
  // Two pairs of bounds make two dimensions; the writer is expected to refuse such an array.
  Variant TwoDims = VarArrayCreate({0, 1, 0, 1}, varInteger);
  EXPECT_THROW(Written(TwoDims), EWriteError);
  for (Byte Code : std::initializer_list<Byte>{7, 10, 11, 14, 20, 21, 22}) {
    try {
      ReadBack({Code});
      // Reached only when nothing was thrown. The try block stands in for EXPECT_THROW because the
      // message is checked too.
      ADD_FAILURE() << int(Code);
    } catch (EReadError& E) {
      EXPECT_TRUE(E.Message() == u"Stream read error") << int(Code);
    }
  }
  EXPECT_THROW(ReadBack({4, 1, 2}), EReadError);                      // ends early
  // The length is 2147483647 with no text behind it. It has to end in EReadError; any other
  // exception, such as a failed allocation, fails the test.
  EXPECT_THROW(ReadBack({18, 0xFF, 0xFF, 0xFF, 0x7F}), EReadError);   // a length beyond the stream
  EXPECT_THROW(ReadBack({1, 4, 0xFF, 0xFF, 0xFF, 0x7F}), EReadError); // an element count beyond it
}

TEST(gxVariants, TypedValues) {
  TMemoryStream* S = New<TMemoryStream>();
  WriteFloatProc(S, 0.1);
  WriteFloatProc(S, -3.0e300);
  WriteWideStringProc(S, u"ab");
  WriteAnsiStringProc(S, "xyz");
  WriteCurrencyProc(S, Currency::FromRaw(-1));
  // Two floats of 10 bytes, "ab" with 4 bytes of length and 2 per character, "xyz" with 4 and 1,
  // and a currency of 8: 43 in all. That leaves no room for a type code, so the reads below must
  // follow the order of the writes.
  EXPECT_EQ(10 + 10 + 8 + 7 + 8, S->Size());
  S->SetPosition(0);
  Double D;
  ReadFloatProc(S, D);
  // Compared exactly, not within a tolerance: the 10-byte form must give back each Double
  // unchanged.
  EXPECT_EQ(0.1, D);
  ReadFloatProc(S, D);
  EXPECT_EQ(-3.0e300, D);
  EXPECT_TRUE(ReadWideStringFunc(S) == u"ab");
  EXPECT_EQ("xyz", ReadAnsiStringFunc(S));
  EXPECT_EQ(-1, ReadCurrencyFunc(S).Raw);
  S->Free();
}

} // namespace
