/*
 * Checks integer geometry helpers against results worked out by hand, then the size, margin and
 * rectangle objects that hold such values. The helpers are mostly run over tables of cases, and a
 * failure names the case or its input. The object tests attach a handler that counts changes, set
 * values and compare the count, so a needless notification fails as well as a missing one. Margins
 * and rectangles are also written to a memory stream, which must be rewound before it is read
 * back. Objects made with New are freed by hand at the end of each test.
 */
#include "ui/foundation/gxGeometry.h"

#include <gtest/gtest.h>

#include "platform/runtime/Collections.h"
#include "platform/runtime/Streams.h"

namespace {

// Prints the coordinates it got, and What tells apart the cases of a loop, which all fail on the
// same line.
void ExpectRect(const TRect& Expected, const TRect& Actual, const char* What) {
  EXPECT_TRUE(Expected == Actual) << What << ": got (" << Actual.Left << ", " << Actual.Top << ", "
                                  << Actual.Right << ", " << Actual.Bottom << ")";
}

TEST(gxGeometry, RectanglesAreHalfOpen) {
  const TRect R(10, 20, 30, 40);
  struct Case {
    Integer X, Y;
    bool In;
  };
  const Case kCases[] = {{10, 20, true}, {29, 39, true}, {30, 20, false}, {10, 40, false}, {9, 25, false}};
  for (const Case& C : kCases)
    EXPECT_EQ(C.In, gxRectPtIn(R, C.X, C.Y)) << C.X << "," << C.Y;
  EXPECT_TRUE(gxRectContain(R, R));
  EXPECT_TRUE(gxRectIsEmpty(TRect(5, 5, 5, 10)));
  EXPECT_TRUE(gxRectIsEmpty(TRect(5, 5, 4, 10))); // reversed
  // The width is the plain difference, 4 - 5 = -1, and is not cut off at 0.
  EXPECT_EQ(-1, gxRectWidth(TRect(5, 5, 4, 10)));

  // Starts with other values to show that a failed intersection overwrites the result with the
  // null rectangle.
  TRect Out(1, 2, 3, 4);
  EXPECT_FALSE(gxRectIntersect(Out, TRect(0, 0, 10, 10), TRect(10, 0, 20, 10))); // touching only
  ExpectRect(gxNullRect, Out, "touching");
  // Takes the larger left and top and the smaller right and bottom: 5, 0, 10, 5.
  EXPECT_TRUE(gxRectIntersect(Out, TRect(0, 0, 10, 10), TRect(5, -5, 20, 5)));
  ExpectRect(TRect(5, 0, 10, 5), Out, "overlap");
}

TEST(gxGeometry, UnionTestsOnlyTheSecondRectangle) {
  // An empty first rectangle still widens the result; an empty second one is ignored.
  ExpectRect(TRect(0, 0, 20, 20), gxRectUnion(TRect(0, 0, 0, 0), TRect(10, 10, 20, 20)), "empty r1");
  ExpectRect(TRect(10, 10, 20, 20), gxRectUnion(TRect(10, 10, 20, 20), TRect(0, 0, 0, 5)), "empty r2");
}

// Half of the spare space goes to the left and top. A width of 5 around 2 leaves 3, so 1 pixel is
// on the left and 2 on the right; 10 around 12 leaves -2, so the result sticks out by 1 on both
// sides.
TEST(gxGeometry, CentringRoundsTowardMinusInfinity) {
  struct Case {
    TRect R;
    Integer W, H;
    TRect Expected;
  };
  const Case kCases[] = {
      {TRect(0, 0, 5, 5), 2, 2, TRect(1, 1, 3, 3)},       // odd space: the extra pixel goes right
      {TRect(-5, -5, 0, 0), 0, 0, TRect(-3, -3, -3, -3)}, // -2.5 rounds to -3
      {TRect(0, 0, 10, 4), 12, 6, TRect(-1, -1, 11, 5)},  // larger than the rectangle
  };
  for (const Case& C : kCases)
    ExpectRect(C.Expected, gxRectCenter(C.R, C.W, C.H), "center");
  EXPECT_TRUE(TPoint(-3, -3) == gxRectCenter(TRect(-5, -5, 0, 0)));
  ExpectRect(TRect(0, 1, 10, 3), gxRectCenterVertically(TRect(0, 0, 10, 5), 2), "vertically");
}

// Inflating moves each side outwards and the content rectangle moves it inwards, whereas a
// transform adds its four numbers to the coordinates as they are. Setting one edge moves the
// opposite edge along: right to 100 gives left 80 with the old width of 20, and 95 with a width of
// 5.
TEST(gxGeometry, SignRulesOfTheTransformations) {
  const TRect R(10, 20, 30, 60);
  struct Case {
    const char* Name;
    TRect Actual, Expected;
  };
  const Case kCases[] = {
      {"inflate dx dy", gxRectInflate(R, 2, -3), TRect(8, 23, 32, 57)},
      {"inflate four", gxRectInflate(R, 1, 2, 3, 4), TRect(9, 18, 33, 64)},
      {"inflate margins", gxRectInflate(R, TRect(1, 2, 3, 4)), TRect(9, 18, 33, 64)},
      {"content", gxRectContent(R, TRect(1, 2, 3, 4)), TRect(11, 22, 27, 56)},
      {"transform", gxRectTransform(R, 1, 2, 3, 4), TRect(11, 22, 33, 64)},
      {"offset negative", gxRectOffset(R, TPoint(5, 6), false), TRect(5, 14, 25, 54)},
      {"offset", gxRectOffset(R, 5, 6), TRect(15, 26, 35, 66)},
      {"invert", gxRectInvert(R), TRect(-10, -20, -30, -60)},
      {"rotate", gxRectRotate(R), TRect(20, 10, 60, 30)},
      {"adjust", gxRectAdjust(TRect(30, 60, 10, 20)), R},
      {"set right keeps size", gxRectSetRight(R, 100), TRect(80, 20, 100, 60)},
      {"set right with width", gxRectSetRight(R, 100, 5), TRect(95, 20, 100, 60)},
      {"set bottom with height", gxRectSetBottom(R, 100, 5), TRect(10, 95, 30, 100)},
      {"set top with height", gxRectSetTop(R, 0, 7), TRect(10, 0, 30, 7)},
      {"set origin", gxRectSetNullOrigin(R), TRect(0, 0, 20, 40)},
      {"stretch wide", gxRectProportionalStretch(TRect(5, 5, 105, 55), 1, 1), TRect(5, 5, 55, 55)},
  };
  for (const Case& C : kCases)
    ExpectRect(C.Expected, C.Actual, C.Name);
}

// The side that is too long for the proportion is cut, and the other stays: 100 x 50 at 1:1
// becomes 50 x 50. An empty size or a zero in the proportion gives the size back unchanged.
TEST(gxGeometry, ProportionalStretchOnlyShrinks) {
  struct Case {
    TSize S;
    Integer W, H;
    TSize Expected;
  };
  const Case kCases[] = {
      {TSize(100, 50), 1, 1, TSize(50, 50)}, {TSize(50, 100), 1, 1, TSize(50, 50)},
      {TSize(0, 10), 1, 1, TSize(0, 10)},    {TSize(10, 10), 0, 1, TSize(10, 10)},
      {TSize(10, 3), 7, 2, TSize(10, 2)}, // 10 / 3.5 = 2.86 is truncated
  };
  for (const Case& C : kCases) {
    TSize R = gxSizeProportionalStretch(C.S, C.W, C.H);
    EXPECT_TRUE(C.Expected == R) << C.S.cx << "x" << C.S.cy << " -> " << R.cx << "x" << R.cy;
  }
}

// The bands lie outside the rectangle and are 3 wide, so x = 21 is in the right one and x = 40 in
// none. Where bands overlap the order of the checks decides: right before bottom, bottom before
// left.
TEST(gxGeometry, PtInExClassifiesTheBands) {
  const TRect R(10, 10, 20, 20);
  struct Case {
    Integer X, Y;
    TgxPtInRectType Expected;
  };
  const Case kCases[] = {
      {15, 15, ptrtArea},  {40, 15, ptrtNone}, {21, 15, ptrtRight}, {15, 21, ptrtBottom},
      {8, 15, ptrtLeft},   {15, 8, ptrtTop},   {21, 21, ptrtRight}, // the right band wins at the corner
      {8, 21, ptrtBottom},                                          // bottom wins over left
  };
  for (const Case& C : kCases)
    EXPECT_EQ(C.Expected, gxRectPtInEx(R, C.X, C.Y, 3, 3, 3, 3)) << C.X << "," << C.Y;
}

TEST(gxGeometry, PointRounding) {
  EXPECT_TRUE(TPoint(2, -2) == gxPoint(TkxPointF{2.5f, -2.5f}, true));
  EXPECT_TRUE(TPoint(2, -2) == gxPoint(TkxPointF{2.5f, -2.5f}, false)); // halves to even
  EXPECT_TRUE(TPoint(4, -4) == gxPoint(TkxPointF{3.5f, -3.5f}, false));
  // 3 * 1 / 2 is 1.5 and becomes 2, and -1.5 becomes -2.
  EXPECT_TRUE(TPoint(2, -2) == gxPointScale(TPoint(3, -3), 1, 2)); // MulDiv: halves away from zero
}

TEST(gxGeometry, SizeClampsAndNotifiesOnChangeOnly) {
  TgxSize* S = New<TgxSize>(nullptr, 10, 20);
  Integer Changes = 0;
  S->SetOnChange([&](TObject*) { ++Changes; });
  S->SetSize(TSize(-3, 7));
  EXPECT_TRUE(TSize(0, 7) == S->Size());
  // The new size must be compared after clamping: -3 becomes 0 again, which equals the current
  // width, so no second notification is sent.
  S->SetSize(TSize(-3, 7));
  EXPECT_EQ(1, Changes);
  EXPECT_TRUE(S->IsSizeStored(1));
  EXPECT_TRUE(S->IsSizeStored(0));
  S->Free();
}

TEST(gxGeometry, MarginStoresAllOrTheSides) {
  TgxMargin* M = New<TgxMargin>(nullptr, 2);
  EXPECT_EQ(2, M->All());
  EXPECT_FALSE(M->IsMarginStored(0));
  M->SetAll(5);
  EXPECT_TRUE(M->IsMarginStored(0));
  EXPECT_FALSE(M->IsMarginStored(1));
  // One differing side leaves no common value, and All then reads -1.
  M->SetLeft(1);
  EXPECT_EQ(-1, M->All());
  EXPECT_TRUE(M->IsMarginStored(0)); // All is stored as -1 before the sides
  EXPECT_TRUE(M->IsMarginStored(1));

  TMemoryStream* Stream = New<TMemoryStream>();
  M->SaveToStream(Stream);
  // Four sides of 4 bytes each.
  EXPECT_EQ(16, Stream->Size());
  TgxMargin* Copy = New<TgxMargin>(nullptr, 0);
  Integer Changes = 0;
  Copy->SetOnChange([&](TObject*) { ++Changes; });
  Stream->SetPosition(0);
  Copy->LoadFromStream(Stream);
  EXPECT_TRUE(TRect(1, 5, 5, 5) == Copy->Margin());
  // Loading sets four sides but notifies once.
  EXPECT_EQ(1, Changes);
  Stream->SetPosition(0);
  Copy->LoadFromStream(Stream); // the same value again: no change
  EXPECT_EQ(1, Changes);
  // Only 12 of the 16 bytes needed are left from here.
  Stream->SetPosition(4);
  EXPECT_THROW(Copy->LoadFromStream(Stream), EReadError); // a short stream
  Copy->Free();
  Stream->Free();
  M->Free();
}

TEST(gxGeometry, RectStreamsAndIgnoresUnknownIndex) {
  TgxRect* R = New<TgxRect>(nullptr);
  Integer Changes = 0;
  R->SetOnChange([&](TObject*) { ++Changes; });
  R->SetRect(TRect(1, -2, 3, 0x7FFFFFFF));
  // 5 is not the index of a side, so nothing is stored and the change count stays at 1.
  R->SetValue(5, 99);
  EXPECT_EQ(1, Changes);
  TMemoryStream* Stream = New<TMemoryStream>();
  R->SaveToStream(Stream);
  const Byte* P = static_cast<const Byte*>(Stream->Memory());
  // Left, top, right and bottom in this order, each with its lowest byte first; -2 is FE FF FF FF.
  const Byte kExpected[16] = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
  ASSERT_EQ(16, Stream->Size());
  for (int I = 0; I < 16; ++I)
    EXPECT_EQ(kExpected[I], P[I]) << I;
  // Registered for streaming by class name.
  ASSERT_EQ(TgxRect::StaticClass(), GetClass(u"TgxRect"));
  // Creates the object from the registered class alone, as reading by class name has to do.
  TgxRect* Other = NewOf<TgxRect>(GetClass(u"TgxRect"), nullptr);
  Other->Assign(R);
  EXPECT_TRUE(Other->IsEqual(R));
  Other->Free();
  Stream->Free();
  R->Free();
}

} // namespace
