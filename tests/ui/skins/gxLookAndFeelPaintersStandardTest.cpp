// The Standard painter: button rings by state, header cells joined to their neighbours (the Flat painter
// shares the rule), the frames of its other elements, scroll-bar parts, tab borders, month headers and
// the group expand button it borrows, as worked pixels with a light edge colour of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "tests/ui/skins/ClassicPainterTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/skins/gxLookAndFeelPaintersFlat.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"
#include "ui/skins/gxLookAndFeelPaintersStandard.h"

namespace {

using classictest::ExpectFrames;
using classictest::Flat;
using classictest::FrameCase;
using classictest::kNoFrame;
using classictest::kRaisedRing;
using classictest::kShadowRing;
using classictest::kSunkenRing;
using classictest::kUntouched;
using classictest::Picture;
using classictest::Standard;
using paintertest::Rgb;
using paintertest::ScopedDpi;
using paintertest::Surface;
using Rows = std::vector<std::string>;

// The two painters that share the classic header and scroll-bar rules.
std::vector<TgxCustomLookAndFeelPainter*> ClassicPainters() {
  return {Standard(), Flat()};
}

std::string Describe(TgxNeighbors ANeighbors) {
  std::string S;
  for (auto [N, Name] : {std::pair{nLeft, "L"}, {nTop, "T"}, {nRight, "R"}, {nBottom, "B"}})
    if (ANeighbors.Contains(N)) S += Name;
  return S.empty() ? "none" : S;
}

class StandardPainter : public ::testing::Test {
 protected:
  void SetUp() override { kxSkinsInitialize(); }
  classictest::DistinctLightColour FLight;
};

// A default button has three rings (a black one round the raised frame), a pressed one a black and a
// shadow ring, and hot and disabled buttons look normal.
TEST_F(StandardPainter, ButtonRingsByState) {
  const Rows kNormal = {"HHHHHHHHD", "HLLLLLLSD", "HL.....SD", "HL.....SD",
                        "HL.....SD", "HL.....SD", "HSSSSSSSD", "DDDDDDDDD"};
  struct Case {
    TgxButtonState State;
    Integer BorderSize;
    Rows Expected;
  };
  const Case kCases[] = {
      {gxbsDefault,
       3,
       {"KKKKKKKKK", "KHHHHHHDK", "KHLLLLSDK", "KHL...SDK", "KHL...SDK", "KHSSSSSDK", "KDDDDDDDK",
        "KKKKKKKKK"}},
      {gxbsPressed,
       2,
       {"KKKKKKKKK", "KSSSSSSSK", "KS.....SK", "KS.....SK", "KS.....SK", "KS.....SK", "KSSSSSSSK",
        "KKKKKKKKK"}},
      {gxbsNormal, 2, kNormal},
      {gxbsHot, 2, kNormal},
      {gxbsDisabled, 2, kNormal},
  };
  for (const Case& C : kCases) {
    EXPECT_EQ(
        Picture(9, 8, [&](TgxCanvas* A) { Standard()->DrawButtonBorder(A, TRect(0, 0, 9, 8), C.State); }),
        C.Expected)
        << "state " << C.State;
    EXPECT_EQ(Standard()->ButtonBorderSize(C.State), C.BorderSize) << "state " << C.State;
  }
}

// A raised inner edge; a left neighbour turns two pixels of the left line to the face colour, a right
// neighbour two of the right line, and lights the top-right corner. Top and bottom neighbours change
// nothing, and neither do the borders asked for.
TEST_F(StandardPainter, HeaderCellsJoinTheirNeighbours) {
  struct Case {
    TgxNeighbors Neighbors;
    Rows Expected;
  };
  const Case kCases[] = {
      {TgxNeighbors(), kRaisedRing},
      {TgxNeighbors{nTop, nBottom}, kRaisedRing},
      {TgxNeighbors{nLeft}, {"HHHHHS", "F....S", "H....S", "F....S", "SSSSSS"}},
      {TgxNeighbors{nRight}, {"HHHHHH", "H....F", "H....S", "H....F", "SSSSSS"}},
      {TgxNeighbors{nLeft, nRight}, {"HHHHHH", "F....F", "H....S", "F....F", "SSSSSS"}},
  };
  for (TgxCustomLookAndFeelPainter* P : ClassicPainters())
    for (const Case& C : kCases)
      EXPECT_EQ(Picture(6, 5,
                        [&](TgxCanvas* A) {
                          P->DrawHeaderBorder(A, TRect(0, 0, 6, 5), C.Neighbors, TgxBorders{bLeft});
                        }),
                C.Expected)
          << StringToUTF8(P->LookAndFeelName()) << ", neighbours " << Describe(C.Neighbors);
  EXPECT_EQ(Standard()->HeaderBorderSize(), 1);
}

// The frames of the other elements, each on a 6 x 5 rectangle.
TEST_F(StandardPainter, FramesOfTheOtherElements) {
  const TRect R(0, 0, 6, 5);
  const Rows kSunkenDouble = {"SSSSSH", "SDDDLH", "SD..LH", "SLLLLH", "HHHHHH"};
  const Rows kRaisedDouble = {"HHHHHD", "HLLLSD", "HL..SD", "HSSSSD", "DDDDDD"};
  auto* P = Standard();
  const FrameCase kCases[] = {
      {"border", [&](TgxCanvas* A) { P->DrawBorder(A, R); }, kSunkenDouble},
      {"check border",
       [&](TgxCanvas* A) { P->DrawCheckBorder(A, R, gxbsHot); },
       {"DDDDDL", "DSSSHL", "DS..HL", "DHHHHL", "LLLLLL"}},
      {"track bounds", [&](TgxCanvas* A) { P->DrawTrackBarTrackBounds(A, R); }, kSunkenDouble},
      {"thumb border", [&](TgxCanvas* A) { P->DrawTrackBarThumbBorderBoth(A, R); }, kRaisedDouble},
      {"footer", [&](TgxCanvas* A) { P->DrawFooterBorder(A, R); }, kRaisedRing},
      {"footer cell", [&](TgxCanvas* A) { P->DrawFooterCellBorder(A, R); }, kSunkenRing},
      {"find panel", [&](TgxCanvas* A) { P->DrawFindPanelBorder(A, R, gxBordersAll); }, kNoFrame},
      {"section", [&](TgxCanvas* A) { P->DrawHeaderControlSectionBorder(A, R, gxBordersAll, gxbsHot); },
       kRaisedDouble},
      {"pressed section",
       [&](TgxCanvas* A) { P->DrawHeaderControlSectionBorder(A, R, gxBordersAll, gxbsPressed); },
       kShadowRing},
      {"tabs root, bottom",
       [&](TgxCanvas* A) { P->DrawTabsRoot(A, R, TgxBorders{bBottom}, false); },
       {"......", "......", "......", "......", "SSSSSS"}},
      // An etched line: the highlight frame one pixel right and down shows only where the shadow is not.
      {"group box",
       [&](TgxCanvas* A) { P->DrawGroupBoxFrame(A, R, false, gxgpTop, gxBordersAll); },
       {"SSSSS.", "SHHHSH", "SH..SH", "SSSSSH", ".HHHHH"}},
      {"pressed crumb", [&](TgxCanvas* A) { P->DrawBreadcrumbEditButton(A, R, kxbcbsPressed, true, true); },
       kSunkenRing},
      {"hot crumb", [&](TgxCanvas* A) { P->DrawBreadcrumbEditButton(A, R, kxbcbsHot, false, false); },
       kRaisedRing},
      {"normal crumb", [&](TgxCanvas* A) { P->DrawBreadcrumbEditButton(A, R, kxbcbsNormal, false, false); },
       kNoFrame},
      {"empty crumb",
       [&](TgxCanvas* A) { P->DrawBreadcrumbEditButton(A, TRect(2, 2, 2, 4), kxbcbsPressed, false, false); },
       kNoFrame},
  };
  ExpectFrames(kCases);
}

// The plus/minus box: highlight left and top, dark shadow right and bottom, a shadow ring inside, the
// face filling the rest under the cross; the box then leaves the clip region.
TEST_F(StandardPainter, ExpandButtonBoxAndClip) {
  Surface S(14, 14, kUntouched);
  const TRect R(1, 1, 13, 13);
  Standard()->DrawExpandButton(S.Canvas(), R, false, clDefault);
  S.Canvas()->FillRect(TRect(0, 0, 14, 14), clRed); // only outside the box
  const Rows AInner = S.Rows(TRect(1, 1, 13, 13), {{clBtnHighlight, 'H'},
                                                   {cl3DDkShadow, 'D'},
                                                   {clBtnShadow, 'S'},
                                                   {clBtnFace, 'F'},
                                                   {clBtnText, 'K'},
                                                   {clRed, 'r'}});
  EXPECT_EQ(AInner, (Rows{"HHHHHHHHHHHD", "HFFFFFFFFFSD", "HFFFFFFFFFSD", "HFFFFKFFFFSD", "HFFFFKFFFFSD",
                          "HFFKKKKKFFSD", "HFFFFKFFFFSD", "HFFFFKFFFFSD", "HFFFFFFFFFSD", "HFFFFFFFFFSD",
                          "HSSSSSSSSSSD", "DDDDDDDDDDDD"}));
  EXPECT_EQ(S.Count(clRed), 14 * 14 - 12 * 12);
  EXPECT_EQ(Standard()->ExpandButtonSize(), 12);
  ScopedDpi AHigh(144);
  EXPECT_EQ(Standard()->ExpandButtonSize(), 18);
}

// Scroll bars: a hot part is drawn as a normal one; a disabled thumb and an empty rectangle draw
// nothing. The Flat painter keeps the same rules.
TEST_F(StandardPainter, HotScrollPartsLookNormalAndADisabledThumbIsNotDrawn) {
  const TgxScrollBarPart kParts[] = {sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageUp, sbpPageDown};
  for (TgxCustomLookAndFeelPainter* P : ClassicPainters())
    for (bool AHorizontal : {false, true})
      for (TgxScrollBarPart APart : kParts) {
        SCOPED_TRACE(StringToUTF8(P->LookAndFeelName()));
        Surface AHot(21, 21, kUntouched), ANormal(21, 21, kUntouched), AEmpty(21, 21, kUntouched);
        P->DrawScrollBarPart(AHot.Canvas(), AHorizontal, TRect(2, 2, 19, 19), APart, gxbsHot);
        P->DrawScrollBarPart(ANormal.Canvas(), AHorizontal, TRect(2, 2, 19, 19), APart, gxbsNormal);
        P->DrawScrollBarPart(AEmpty.Canvas(), AHorizontal, TRect(2, 2, 19, 2), APart, gxbsNormal);
        EXPECT_EQ(AHot.Image().Pixels, ANormal.Image().Pixels) << "part " << APart;
        EXPECT_EQ(AEmpty.Count(kUntouched), 21 * 21) << "part " << APart;
        EXPECT_EQ(ANormal.Count(kUntouched, TRect(2, 2, 19, 19)), 0) << "part " << APart;
      }
  for (TgxCustomLookAndFeelPainter* P : ClassicPainters()) {
    Surface S(21, 21, kUntouched);
    P->DrawScrollBarPart(S.Canvas(), false, TRect(2, 2, 19, 19), sbpThumbnail, gxbsDisabled);
    EXPECT_EQ(S.Count(kUntouched), 21 * 21);
  }
}

// The thumb never looks pressed: the raised scroll-button frame round the face.
TEST_F(StandardPainter, ScrollThumbIsARaisedButton) {
  const Rows kThumb = {"FFFFFD", "FHHHSD", "FHFFSD", "FHFFSD", "FSSSSD", "DDDDDD"};
  for (TgxButtonState AState : {gxbsNormal, gxbsPressed})
    EXPECT_EQ(Picture(6, 6,
                      [&](TgxCanvas* A) {
                        Standard()->DrawScrollBarPart(A, true, TRect(0, 0, 6, 6), sbpThumbnail, AState);
                      }),
              kThumb)
        << "state " << AState;
}

// A pressed arrow: the system's flat button one pixel right and down, so its arrow moves with it, inside
// a shadow ring and a face ring; nothing leaves the part's rectangle. A disabled arrow is greyed.
TEST_F(StandardPainter, PressedScrollArrowMovesAndIsFlat) {
  const TRect R(3, 3, 20, 20);
  for (bool AHorizontal : {false, true})
    for (TgxScrollBarPart APart : {sbpLineUp, sbpLineDown}) {
      Surface ANormal(23, 23, kUntouched), APressed(23, 23, kUntouched), ADisabled(23, 23, kUntouched);
      Standard()->DrawScrollBarPart(ANormal.Canvas(), AHorizontal, R, APart, gxbsNormal);
      Standard()->DrawScrollBarPart(APressed.Canvas(), AHorizontal, R, APart, gxbsPressed);
      Standard()->DrawScrollBarPart(ADisabled.Canvas(), AHorizontal, R, APart, gxbsDisabled);
      const TRect AArrow = ANormal.BoxOf(clBtnText);
      ASSERT_FALSE(AArrow.IsEmpty());
      EXPECT_EQ(APressed.BoxOf(clBtnText),
                TRect(AArrow.Left + 1, AArrow.Top + 1, AArrow.Right + 1, AArrow.Bottom + 1));
      for (const TPoint& P : {TPoint(3, 3), TPoint(19, 3), TPoint(3, 19), TPoint(19, 19), TPoint(11, 3)})
        EXPECT_EQ(APressed.Pixel(P.X, P.Y), Rgb(clBtnShadow));
      for (const TPoint& P : {TPoint(4, 4), TPoint(18, 4), TPoint(4, 18), TPoint(18, 18), TPoint(4, 11)})
        EXPECT_EQ(APressed.Pixel(P.X, P.Y), Rgb(clBtnFace));
      // The normal button: the raised frame, face and dark shadow outside, highlight and shadow inside.
      EXPECT_EQ(ANormal.Pixel(3, 3), Rgb(clBtnFace));
      EXPECT_EQ(ANormal.Pixel(19, 19), Rgb(cl3DDkShadow));
      EXPECT_EQ(ANormal.Pixel(4, 4), Rgb(clBtnHighlight));
      EXPECT_EQ(ANormal.Pixel(18, 18), Rgb(clBtnShadow));
      for (Surface* S : {&ANormal, &APressed, &ADisabled})
        EXPECT_EQ(S->Count(kUntouched), 23 * 23 - 17 * 17) << "drawn outside the part";
      EXPECT_TRUE(ADisabled.BoxOf(clBtnText).IsEmpty());
      EXPECT_GT(ADisabled.Count(clBtnShadow, TRect(5, 5, 18, 18)), 0);
    }
}

// The page area: the checkered pattern of the scroll-bar bitmaps, the second one while pressed, tiled
// from the canvas origin; the brush is solid again afterwards.
TEST_F(StandardPainter, ScrollPageIsTheCheckeredPattern) {
  for (TgxButtonState AState : {gxbsNormal, gxbsPressed}) {
    Surface S(20, 12, kUntouched);
    Standard()->DrawScrollBarPart(S.Canvas(), true, TRect(3, 2, 19, 12), sbpPageDown, AState);
    TBitmap* APattern = StdScrollBitmaps[AState == gxbsPressed ? 1 : 0];
    for (Integer Y = 2; Y < 12; ++Y)
      for (Integer X = 3; X < 19; ++X)
        ASSERT_EQ(S.Pixel(X, Y), Rgb(APattern->Canvas()->Pixels(X % 8, Y % 8))) << X << "," << Y;
    EXPECT_EQ(S.Canvas()->Brush()->Style(), bsSolid);
  }
}

// Each side of a tab is a strip adjusted to meet the others, with corner pixels lit; the side away from
// the light is in shadow.
TEST_F(StandardPainter, TabBorderStripsAndCorners) {
  struct Case {
    const char* Name;
    TRect R;
    TgxBorder Border;
    TgxBorders Borders;
    bool Vertical;
    Rows Expected;
  };
  const Case kCases[] = {
      {"horizontal top",
       TRect(1, 1, 7, 2),
       bTop,
       gxBordersAll,
       false,
       {"........", "..HHHH..", ".H....H.", "........"}},
      {"horizontal right",
       TRect(6, 0, 7, 4),
       bRight,
       TgxBorders{bTop, bBottom},
       false,
       {"........", "........", "......S.", "........"}},
      {"horizontal left, no top",
       TRect(1, 0, 2, 4),
       bLeft,
       TgxBorders{bLeft, bBottom},
       false,
       {".H......", ".H......", ".H......", "........"}},
      {"vertical left",
       TRect(1, 0, 2, 4),
       bLeft,
       TgxBorders{bLeft, bTop},
       true,
       {"........", "..H.....", ".H......", "..H....."}},
      {"vertical bottom",
       TRect(1, 3, 7, 4),
       bBottom,
       TgxBorders{bLeft, bBottom},
       true,
       {"........", "........", "........", "..SSSSS."}},
  };
  for (const Case& C : kCases) {
    Rows AActual = Picture(
        8, 4, [&](TgxCanvas* A) { Standard()->DrawTabBorder(A, C.R, C.Border, C.Borders, C.Vertical); });
    EXPECT_EQ(AActual, C.Expected) << C.Name;
  }
}

// The black frame of a month header is open towards its neighbours.
TEST_F(StandardPainter, MonthHeaderFrameOpensTowardsNeighbours) {
  struct Case {
    TgxNeighbors Neighbors;
    bool Left, Right;
  };
  const Case kCases[] = {{TgxNeighbors(), true, true},
                         {TgxNeighbors{nRight}, true, false},
                         {TgxNeighbors{nLeft}, false, true},
                         {TgxNeighbors{nLeft, nRight}, false, false}};
  TgxViewParams AParams;
  AParams.Color = clWindow;
  AParams.TextColor = clWindowText;
  for (const Case& C : kCases) {
    Surface S(40, 16, kUntouched);
    AParams.Font = S.Canvas()->Font();
    Standard()->DrawMonthHeader(S.Canvas(), TRect(0, 0, 40, 16), u"", C.Neighbors, AParams,
                                TgxArrowDirections(), 0, nullptr);
    EXPECT_EQ(S.Pixel(20, 0), Rgb(clBlack));
    EXPECT_EQ(S.Pixel(20, 15), Rgb(clBlack));
    EXPECT_EQ(S.Pixel(0, 8) == Rgb(clBlack), C.Left) << Describe(C.Neighbors);
    EXPECT_EQ(S.Pixel(39, 8) == Rgb(clBlack), C.Right) << Describe(C.Neighbors);
  }
}

// The group expand button is the Flat painter's while one is registered, else the base one.
TEST_F(StandardPainter, GroupExpandButtonIsBorrowedFromTheFlatPainter) {
  auto Draw = [](TgxCustomLookAndFeelPainter* P, TgxButtonState AState) {
    Surface S(20, 20, kUntouched);
    P->DrawGroupExpandButton(S.Canvas(), TRect(2, 2, 17, 17), true, AState);
    return S.Image().Pixels;
  };
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  TgxCustomLookAndFeelPainter* ARegistered = AManager->GetPainter(lfsFlat);
  ASSERT_NE(ARegistered, nullptr);
  for (TgxButtonState AState : {gxbsNormal, gxbsHot, gxbsPressed})
    EXPECT_EQ(Draw(Standard(), AState), Draw(ARegistered, AState)) << "state " << AState;

  // Without a Flat painter the base drawing runs, with this painter's own button frames.
  const TgxCustomLookAndFeelPainterClass AClass = ARegistered->ClassType();
  const auto ABorrowed = Draw(Standard(), gxbsHot);
  AManager->Unregister(u"Flat");
  EXPECT_NE(Draw(Standard(), gxbsHot), ABorrowed);
  AManager->Register(NewOf<TgxCustomLookAndFeelPainter>(AClass));
  EXPECT_EQ(Draw(Standard(), gxbsHot), ABorrowed);
}

// Sizes and values of their own, at 96 and 144 dpi.
TEST_F(StandardPainter, SizesAndValues) {
  auto* P = Standard();
  EXPECT_EQ(P->LookAndFeelName(), u"Standard");
  EXPECT_EQ(P->LookAndFeelStyle(), lfsStandard);
  EXPECT_EQ(P->BorderSize(), 2);
  EXPECT_EQ(P->HeaderControlSectionBorderSize(gxbsPressed), 1);
  EXPECT_EQ(P->HeaderControlSectionBorderSize(gxbsHot), 2);
  EXPECT_EQ(P->ButtonTextShift(), 1);
  EXPECT_FALSE(P->IsButtonHotTrack());
  EXPECT_EQ(P->DefaultSchedulerViewContentColor(), clWindow);
  EXPECT_EQ(P->ToggleSwitchToggleColor(true), TColor(0x219921));
  EXPECT_EQ(P->ToggleSwitchToggleColor(false), TColor(0xE3E3E3));
  EXPECT_EQ(P->SortingMarkSize(), TPoint(8, 7));
  EXPECT_EQ(P->SummarySortingMarkSize(), TPoint(8, 8));
  ScopedDpi AHigh(144);
  EXPECT_EQ(P->SortingMarkSize(), TPoint(12, 11));
  EXPECT_EQ(P->SummarySortingMarkSize(), TPoint(12, 12));
}

} // namespace
