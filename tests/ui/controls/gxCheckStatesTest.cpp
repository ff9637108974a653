// Check-state values: each format written from states and read back to them, the malformed values that
// leave every item unchecked, the 64-bit mask's edges, and caption items.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/runtime/SysUtils.h"
#include "ui/controls/gxCheckStates.h"

namespace {

// Converts check states to a Variant and back and compares both directions with tables of expected
// values. This class is a plain list of captions behind the interface that the conversions take,
// so most tests need no real collection. The last test turns to the real caption collection and
// reads it through the same interface, since its order decides which state belongs to which
// caption. Captions does no range check: an index must lie from 0 to Count() - 1.
class TCaptions : public IgxCheckItems {
 public:
  explicit TCaptions(std::vector<String> ACaptions) : FCaptions(std::move(ACaptions)) {}
  String Captions(Integer AIndex) override { return FCaptions[static_cast<size_t>(AIndex)]; }
  Integer Count() override { return static_cast<Integer>(FCaptions.size()); }

 private:
  std::vector<String> FCaptions;
};

// One letter per state lets a table row read like the list of items. The loops name their row K
// because C is taken here.
constexpr TgxCheckBoxState U = cbsUnchecked, C = cbsChecked, G = cbsGrayed;

TEST(gxCheckStatesTest, ValuesWrittenAndReadBack) {
  TCaptions AItems({u"Alpha", u"Beta", u"Gamma", u"Delta"});
  struct Case {
    TgxCheckStatesValueFormat Format;
    TgxCheckStates States;
    Variant Value;
  };
  // Text formats put the grayed items first and the checked ones after a semicolon, which is
  // missing when nothing is checked; each caption carries its length. So {C, U, G, C} is Gamma, a
  // semicolon, then Alpha and Delta, or by index 2;0,3. The integer sets one bit per checked item:
  // 1 + 8 = 9. The states string has one digit per item, with 0 unchecked, 1 checked and 2 grayed.
  const Case kCases[] = {
      {cvfCaptions, {C, U, G, C}, u"5:Gamma;5:Alpha5:Delta"},
      {cvfIndices, {C, U, G, C}, u"2;0,3"},
      {cvfInteger, {C, U, G, C}, Int64{9}},
      {cvfStatesString, {C, U, G, C}, u"1021"},
      {cvfCaptions, {C, U, U, U}, u";5:Alpha"},
      {cvfIndices, {C, U, U, U}, u";0"},
      {cvfCaptions, {U, U, U, U}, u""},
      {cvfIndices, {U, U, U, U}, u""},
      {cvfCaptions, {G, G, U, U}, u"5:Alpha4:Beta"},
      {cvfIndices, {G, U, G, U}, u"0,2"},
      {cvfInteger, {U, U, U, C}, Int64{8}},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(testing::Message() << K.Format << " " << StringToUTF8(VarToStr(K.Value)));
    const Variant AWritten = CalculateCheckStatesValue(K.States, &AItems, K.Format);
    EXPECT_EQ(VarType(AWritten), VarType(K.Value));
    EXPECT_TRUE(AWritten == K.Value);
    // Starts empty, so the reader itself has to size the result to the number of items.
    TgxCheckStates ARead;
    EXPECT_TRUE(CalculateCheckStates(K.Value, &AItems, K.Format, ARead));
    // The integer format has no grayed state: it reads back unchecked.
    TgxCheckStates AExpected = K.States;
    // For example 9 comes from {C, U, G, C} but reads back as {C, U, U, C}.
    if (K.Format == cvfInteger) std::replace(AExpected.begin(), AExpected.end(), G, U);
    EXPECT_EQ(ARead, AExpected);
  }
  EXPECT_TRUE(VarIsNull(CalculateCheckStatesValue({C, U, G, C}, &AItems, cvfCustom)));
}

TEST(gxCheckStatesTest, ReadingOddAndMalformedValues) {
  struct Case {
    std::vector<String> Captions;
    TgxCheckStatesValueFormatEx Format;
    Variant Value;
    bool Success;
    TgxCheckStates States;
  };
  const std::vector<String> kTwo = {u"Alpha", u"Beta"};
  const std::vector<String> kFive = {u"a", u"b", u"c", u"d", u"e"};
  const std::vector<String> kFour = {u"a", u"b", u"c", u"d"};
  // Captions match regardless of case, and one unknown caption voids the whole value, even after
  // Beta has matched. The length 2147483648 is one past the largest 32-bit Integer. An index on
  // both sides of the semicolon ends up checked, and a trailing comma is accepted. A states string
  // may be shorter or longer than the list: missing digits read unchecked, surplus ones are
  // ignored. In the integer format 3.0 sets bits 0 and 1, 1e30 does not fit 64 bits, and Null
  // succeeds where Unassigned fails.
  const Case kCases[] = {
      {kTwo, cvfCaptions, u";5:Alpha", true, {C, U}},
      {kTwo, cvfCaptions, u"5:alpha", true, {G, U}},
      {kTwo, cvfCaptions, Null(), true, {U, U}},
      {kTwo, cvfCaptions, u"6:Alpha", false, {U, U}},
      {kTwo, cvfCaptions, u"4:Beta5:Omega", false, {U, U}},
      {kTwo, cvfCaptions, u"5Alpha", false, {U, U}},
      {kTwo, cvfCaptions, u";;5:Alpha", false, {U, U}},
      {kTwo, cvfCaptions, u"2147483648:x", false, {U, U}},
      {kTwo, cvfCaptions, Int64{9}, false, {U, U}},
      {kFive, cvfIndices, u"0;0", true, {C, U, U, U, U}},
      {kFive, cvfIndices, u"7", false, {U, U, U, U, U}},
      {kFive, cvfIndices, u"1,x", false, {U, U, U, U, U}},
      {kFive, cvfIndices, u"1,", true, {U, G, U, U, U}},
      {kFive, cvfIndices, u"-1", false, {U, U, U, U, U}},
      {kFive, cvfIndices, u"4;;1", false, {U, U, U, U, U}},
      {kFive, cvfInteger, u"abc", false, {U, U, U, U, U}},
      {kFive, cvfInteger, u"5", true, {C, U, C, U, U}},
      {kFive, cvfInteger, Null(), true, {U, U, U, U, U}},
      {kFive, cvfInteger, Unassigned(), false, {U, U, U, U, U}},
      {kFive, cvfInteger, Double{3.0}, true, {C, C, U, U, U}},
      {kFive, cvfInteger, Double{1e30}, false, {U, U, U, U, U}},
      {kFour, cvfStatesString, u"12", true, {C, G, U, U}},
      {kFour, cvfStatesString, u"13", false, {U, U, U, U}},
      {kFour, cvfStatesString, u"111111", true, {C, C, C, C}},
      {kFour, cvfStatesString, Int64{1}, false, {U, U, U, U}},
      {kFour, cvfCustom, u"1111", false, {U, U, U, U}},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(testing::Message() << K.Format << " " << StringToUTF8(VarToStr(K.Value)));
    TCaptions AItems(K.Captions);
    TgxCheckStates AStates;
    EXPECT_EQ(CalculateCheckStates(K.Value, &AItems, K.Format, AStates), K.Success);
    // Compared on failure too: the caller still gets one unchecked state per item, never an empty
    // or half-filled list.
    EXPECT_EQ(AStates, K.States);
  }
}

TEST(gxCheckStatesTest, IntegerMaskKeepsTheFirst64Items) {
  // Equal captions do no harm here, as the integer format goes by position alone.
  std::vector<String> ACaptions(70, u"x");
  TCaptions AItems(ACaptions);
  const Variant AAll = CalculateCheckStatesValue(TgxCheckStates(70, C), &AItems, cvfInteger);
  EXPECT_EQ(AAll.AsInt64(), Int64{-1}) << "70 checked items keep only 64 bits";

  TgxCheckStates AStates;
  // The smallest Int64 has only its sign bit set, which is bit 63 and so the last item that the
  // mask can hold.
  ASSERT_TRUE(CalculateCheckStates(Variant(std::numeric_limits<Int64>::min()), &AItems, cvfInteger, AStates));
  for (size_t I = 0; I < AStates.size(); ++I)
    EXPECT_EQ(AStates[I], I == 63 ? C : U) << I;
  // All bits set would expose a shift that wraps round: items 64 to 69 would then read bits 0 to 5
  // and the count would be 70.
  ASSERT_TRUE(CalculateCheckStates(AAll, &AItems, cvfInteger, AStates));
  EXPECT_EQ(std::count(AStates.begin(), AStates.end(), C), 64) << "items from 64 on read unchecked";
}

TEST(gxCheckStatesTest, CaptionItems) {
  auto* AItems = New<TgxCaptionItems>(nullptr, TgxCaptionItem::StaticClass());
  Integer AChanges = 0;
  AItems->SetOnChange([&](TgxOwnedInterfacedCollection*, TCollectionItem*) { ++AChanges; });
  for (const char16_t* S : {u"delta", u"Alpha", u"charlie", u"Bravo"})
    static_cast<TgxCaptionItem*>(AItems->Add())->SetCaption(S);
  // Adding the items and naming them may already have raised the counter.
  AChanges = 0;
  AItems->Items(0)->SetCaption(u"delta");
  EXPECT_EQ(AChanges, 0) << "an unchanged caption tells nobody";
  // A change of case alone still counts as a new caption.
  AItems->Items(0)->SetCaption(u"Delta");
  EXPECT_EQ(AChanges, 1);
  // Sorting ignores case: a comparison by character code would put charlie after Delta.
  AItems->SetSorted(true);
  IgxCheckItems* ACheckItems = AItems;
  ASSERT_EQ(ACheckItems->Count(), 4);
  EXPECT_EQ(ACheckItems->Captions(0), u"Alpha");
  EXPECT_EQ(ACheckItems->Captions(1), u"Bravo");
  EXPECT_EQ(ACheckItems->Captions(3), u"Delta");
  // Item 0 is Alpha by now. Renamed, it goes to the end and leaves Bravo, charlie, Delta, Zulu,
  // which is why item 1 below is charlie.
  AItems->Items(0)->SetCaption(u"Zulu");
  EXPECT_EQ(ACheckItems->Captions(3), u"Zulu") << "a sorted collection re-sorts on a new caption";

  // Created outside any collection, so freeing the collection would not free it.
  auto* ACopy = New<TgxCaptionItem>(nullptr);
  AItems->Items(1)->SetTag(7);
  ACopy->Assign(AItems->Items(1));
  EXPECT_EQ(ACopy->Caption(), u"charlie");
  EXPECT_EQ(ACopy->Tag(), 7);
  ACopy->Free();
  AItems->Free();
}

} // namespace
