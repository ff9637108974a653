// The Flat and UltraFlat painters: button rings by state, borders and frames, UltraFlat header borders by
// the sides asked for and by neighbour, the ring of background round an extended header, tab strips
// without corners, lit scroll-bar parts, breadcrumb buttons, the print-preview fill and their own sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "tests/ui/skins/ClassicPainterTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPaintersFlat.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersUltraFlat.h"

namespace {

using classictest::ExpectFrames;
using classictest::Flat;
using classictest::FrameCase;
using classictest::kBlackRing;
using classictest::kHighlightRing;
using classictest::kNoFrame;
using classictest::kRaisedRing;
using classictest::kShadowRing;
using classictest::kSunkenRing;
using classictest::kUntouched;
using classictest::Picture;
using classictest::ScopedSysColor;
using classictest::Standard;
using classictest::UltraFlat;
using paintertest::Rgb;
using paintertest::ScopedDpi;
using paintertest::Surface;
using Rows = std::vector<std::string>;

class FlatPainters : public ::testing::Test {
 protected:
  void SetUp() override { kxSkinsInitialize(); }
  classictest::DistinctLightColour FLight;
};

// Flat: one light-over-shadow ring, reversed while pressed, a black ring round it for the default
// button. UltraFlat: one ring in the text colour, the shadow when disabled, the highlight colour when hot
// or pressed, and two window-frame rings for the default button.
TEST_F(FlatPainters, ButtonRingsByState) {
  struct Case {
    TgxCustomLookAndFeelPainter* Painter;
    TgxButtonState State;
    Integer BorderSize;
    Rows Expected;
  };
  const Case kCases[] = {
      {Flat(), gxbsDefault, 2, {"KKKKKK", "KHHHSK", "KH..SK", "KSSSSK", "KKKKKK"}},
      {Flat(), gxbsPressed, 1, kSunkenRing},
      {Flat(), gxbsNormal, 1, kRaisedRing},
      {Flat(), gxbsHot, 1, kRaisedRing},
      {Flat(), gxbsDisabled, 1, kRaisedRing},
      {UltraFlat(), gxbsDefault, 2, {"KKKKKK", "KKKKKK", "KK..KK", "KKKKKK", "KKKKKK"}},
      {UltraFlat(), gxbsNormal, 1, kBlackRing},
      {UltraFlat(), gxbsDisabled, 1, kShadowRing},
      {UltraFlat(), gxbsHot, 1, kHighlightRing},
      {UltraFlat(), gxbsPressed, 1, kHighlightRing},
  };
  for (const Case& C : kCases) {
    const std::string AName = StringToUTF8(C.Painter->LookAndFeelName());
    EXPECT_EQ(
        Picture(6, 5, [&](TgxCanvas* A) { C.Painter->DrawButtonBorder(A, TRect(0, 0, 6, 5), C.State); }),
        C.Expected)
        << AName << ", state " << C.State;
    EXPECT_EQ(C.Painter->ButtonBorderSize(C.State), C.BorderSize) << AName << ", state " << C.State;
  }
}

// The borders and frames of the other elements, each on a 6 x 5 rectangle.
TEST_F(FlatPainters, BordersAndFrames) {
  const TRect R(0, 0, 6, 5);
  auto* F = Flat();
  auto* U = UltraFlat();
  const FrameCase kCases[] = {
      {"flat border", [&](TgxCanvas* A) { F->DrawBorder(A, R); }, kSunkenRing},
      {"flat group box",
       [&](TgxCanvas* A) { F->DrawGroupBoxFrame(A, R, true, gxgpTop, gxBordersAll); },
       {"SSSSSS", "SHHHHS", "SH..HS", "SHHHHS", "SSSSSS"}},
      {"flat track bounds",
       [&](TgxCanvas* A) { F->DrawTrackBarTrackBounds(A, R); },
       {"SSSSSH", "SFFFFH", "SF..FH", "SFFFFH", "HHHHHH"}},
      {"flat thumb border", [&](TgxCanvas* A) { F->DrawTrackBarThumbBorderBoth(A, R); }, kRaisedRing},
      {"flat pressed section",
       [&](TgxCanvas* A) { F->DrawHeaderControlSectionBorder(A, R, gxBordersAll, gxbsPressed); },
       kSunkenRing},
      {"flat section", [&](TgxCanvas* A) { F->DrawHeaderControlSectionBorder(A, R, gxBordersAll, gxbsHot); },
       kRaisedRing},
      {"flat footer cell", [&](TgxCanvas* A) { F->DrawFooterCellBorder(A, R); }, kSunkenRing},
      {"flat find panel", [&](TgxCanvas* A) { F->DrawFindPanelBorder(A, R, gxBordersAll); }, kNoFrame},
      {"ultra flat border", [&](TgxCanvas* A) { U->DrawBorder(A, R); }, kShadowRing},
      {"ultra flat separator", [&](TgxCanvas* A) { U->DoDrawSeparator(A, R, true); }, Rows(5, "SSSSSS")},
      {"ultra flat enabled group box",
       [&](TgxCanvas* A) { U->DrawGroupBoxFrame(A, R, true, gxgpTop, gxBordersAll); }, kHighlightRing},
      {"ultra flat disabled group box",
       [&](TgxCanvas* A) { U->DrawGroupBoxFrame(A, R, false, gxgpTop, TgxBorders{bTop}); },
       {"SSSSSS", "......", "......", "......", "......"}},
      {"ultra flat track bounds", [&](TgxCanvas* A) { U->DrawTrackBarTrackBounds(A, R); }, kBlackRing},
      {"ultra flat disabled section",
       [&](TgxCanvas* A) { U->DrawHeaderControlSectionBorder(A, R, gxBordersAll, gxbsDisabled); },
       kShadowRing},
      {"ultra flat footer",
       [&](TgxCanvas* A) { U->DrawFooterBorder(A, R); },
       {".....S", ".....S", ".....S", ".....S", "SSSSSS"}},
      {"ultra flat selected navigator", [&](TgxCanvas* A) { U->DrawNavigatorBorder(A, R, true); },
       kHighlightRing},
      {"ultra flat navigator", [&](TgxCanvas* A) { U->DrawNavigatorBorder(A, R, false); }, kShadowRing},
      {"ultra flat tabs root",
       [&](TgxCanvas* A) {
         U->DrawTabsRoot(A, R, TgxBorders{bLeft, bBottom}, true);
       },
       {"S.....", "S.....", "S.....", "S.....", "SSSSSS"}},
  };
  ExpectFrames(kCases);
}

// UltraFlat header borders: the left and top lines only on the borders asked for, the right and bottom
// ones always; a left or top neighbour takes its side out of the borders.
TEST_F(FlatPainters, UltraFlatHeaderBordersByNeighbour) {
  struct Case {
    TgxNeighbors Neighbors;
    TgxBorders Borders;
    Rows Expected;
  };
  const Case kCases[] = {
      {TgxNeighbors(), gxBordersAll, kBlackRing},
      {TgxNeighbors{nRight, nBottom}, gxBordersAll, kBlackRing},
      {TgxNeighbors{nLeft},
       TgxBorders{bTop, bRight, bBottom},
       {"KKKKKK", ".....K", ".....K", ".....K", "KKKKKK"}},
      {TgxNeighbors{nTop},
       TgxBorders{bLeft, bRight, bBottom},
       {"K....K", "K....K", "K....K", "K....K", "KKKKKK"}},
      {TgxNeighbors{nLeft, nTop},
       TgxBorders{bRight, bBottom},
       {".....K", ".....K", ".....K", ".....K", "KKKKKK"}},
  };
  for (const Case& C : kCases) {
    EXPECT_EQ(UltraFlat()->HeaderBorders(C.Neighbors), C.Borders);
    EXPECT_EQ(Picture(6, 5,
                      [&](TgxCanvas* A) {
                        UltraFlat()->DrawHeaderBorder(A, TRect(0, 0, 6, 5), C.Neighbors,
                                                      UltraFlat()->HeaderBorders(C.Neighbors));
                      }),
              C.Expected);
  }
  // The neighbours alone change nothing: only the borders passed in count.
  EXPECT_EQ(
      Picture(6, 5,
              [&](TgxCanvas* A) {
                UltraFlat()->DrawHeaderBorder(A, TRect(0, 0, 6, 5), TgxNeighbors{nLeft, nTop}, gxBordersAll);
              }),
      kBlackRing);
}

// An extended header fills all of R with its background and draws its border one pixel inside, so a
// ring of background stays round it.
TEST_F(FlatPainters, UltraFlatExtendedHeaderKeepsARingOfBackground) {
  struct Case {
    TgxNeighbors Neighbors;
    Rows Expected;
  };
  const Case kCases[] = {
      {TgxNeighbors(), {"FFFFFFFF", "FKKKKKKF", "FKFFFFKF", "FKFFFFKF", "FKKKKKKF", "FFFFFFFF"}},
      {TgxNeighbors{nLeft}, {"FFFFFFFF", "FKKKKKKF", "FFFFFFKF", "FFFFFFKF", "FKKKKKKF", "FFFFFFFF"}},
  };
  for (const Case& C : kCases) {
    Surface S(8, 6, kUntouched);
    const TRect R(0, 0, 8, 6);
    UltraFlat()->DrawHeaderEx(S.Canvas(), R, R, C.Neighbors, UltraFlat()->HeaderBorders(C.Neighbors),
                              gxbsNormal, taLeftJustify, vaCenter, false, false, u"", S.Canvas()->Font(),
                              clBtnText, clBtnFace, nullptr);
    EXPECT_EQ(S.Rows(R, {{clBtnText, 'K'}, {clBtnFace, 'F'}}), C.Expected);
  }
}

// UltraFlat tabs: one colour a side, the dark side a pixel shorter at the bottom, no corner pixels.
TEST_F(FlatPainters, UltraFlatTabStripsHaveNoCorners) {
  struct Case {
    TRect R;
    TgxBorder Border;
    bool Vertical;
    Rows Expected;
  };
  const Case kCases[] = {
      {TRect(1, 1, 7, 2), bTop, false, {"........", ".SSSSSS.", "........", "........"}},
      {TRect(6, 0, 7, 4), bRight, false, {"......K.", "......K.", "......K.", "........"}},
      {TRect(1, 3, 7, 4), bBottom, true, {"........", "........", "........", ".KKKKKK."}},
      {TRect(1, 0, 2, 4), bLeft, true, {".S......", ".S......", ".S......", ".S......"}},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(Picture(8, 4,
                      [&](TgxCanvas* A) {
                        UltraFlat()->DrawTabBorder(A, C.R, C.Border, gxBordersAll, C.Vertical);
                      }),
              C.Expected)
        << "border " << C.Border << (C.Vertical ? " vertical" : " horizontal");
}

// UltraFlat scroll bars: a hot part is drawn lit, unlike the classic painters; a disabled thumb and an
// empty rectangle draw nothing.
TEST_F(FlatPainters, UltraFlatScrollPartsLightUp) {
  for (TgxScrollBarPart APart : {sbpLineUp, sbpLineDown, sbpThumbnail}) {
    Surface AHot(21, 21, kUntouched), ANormal(21, 21, kUntouched), ADisabled(21, 21, kUntouched);
    UltraFlat()->DrawScrollBarPart(AHot.Canvas(), true, TRect(2, 2, 19, 19), APart, gxbsHot);
    UltraFlat()->DrawScrollBarPart(ANormal.Canvas(), true, TRect(2, 2, 19, 19), APart, gxbsNormal);
    UltraFlat()->DrawScrollBarPart(ADisabled.Canvas(), true, TRect(2, 2, 19, 19), APart, gxbsDisabled);
    UltraFlat()->DrawScrollBarPart(ADisabled.Canvas(), true, TRect(2, 2, 2, 19), APart, gxbsHot);
    EXPECT_EQ(AHot.Pixel(2, 2), Rgb(clHighlight)) << "part " << APart;
    EXPECT_EQ(AHot.Pixel(3, 4), Rgb(GetLightSelColor())) << "part " << APart;
    EXPECT_EQ(ANormal.Pixel(2, 2), Rgb(clBtnText)) << "part " << APart;
    EXPECT_EQ(ANormal.Pixel(3, 4), Rgb(clBtnFace)) << "part " << APart;
    // The arrow is drawn over the whole part, in the text colour; the thumb has none.
    EXPECT_EQ(ANormal.Count(clBtnText, TRect(5, 5, 16, 16)) > 0, APart != sbpThumbnail) << "part " << APart;
    if (APart == sbpThumbnail) {
      EXPECT_EQ(ADisabled.Count(kUntouched), 21 * 21);
    }
  }
  EXPECT_EQ(UltraFlat()->ButtonSymbolColor(gxbsPressed, clDefault), clHighlightText);
}

// Breadcrumb buttons show only when focused, hot or pressed; the outer sides of the first and last
// button stay open, so a lone button is filled without a frame.
TEST_F(FlatPainters, UltraFlatBreadcrumbButtons) {
  const TRect R(0, 0, 6, 3);
  struct Case {
    TkxBreadcrumbEditButtonState State;
    bool First, Last;
    Rows Expected;
  };
  const Case kCases[] = {
      {kxbcbsNormal, false, false, Rows(3, "......")}, {kxbcbsDisabled, false, false, Rows(3, "......")},
      {kxbcbsHot, false, false, Rows(3, "B????B")},    {kxbcbsPressed, true, false, Rows(3, "?????B")},
      {kxbcbsFocused, true, true, Rows(3, "FFFFFF")},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(
        Picture(6, 3,
                [&](TgxCanvas* A) { UltraFlat()->DrawBreadcrumbEditButton(A, R, C.State, C.First, C.Last); }),
        C.Expected)
        << "state " << C.State;
  // A drop-down button in the editor is filled in the normal state too, without a frame.
  EXPECT_EQ(
      Picture(6, 3,
              [&](TgxCanvas* A) { UltraFlat()->DrawBreadcrumbEditDropDownButton(A, R, kxbcbsNormal, true); }),
      Rows(3, "FFFFFF"));
  EXPECT_EQ(Picture(6, 3,
                    [&](TgxCanvas* A) {
                      UltraFlat()->DrawBreadcrumbEditDropDownButton(A, R, kxbcbsNormal, false);
                    }),
            Rows(3, "......"));
}

// A filter drop-down button: the classic painters draw a sunken (pressed) or raised edge round a face
// arrow button, the UltraFlat painter a shadow or highlight frame round a lit one; the arrow turns blue
// while the filter is active.
TEST_F(FlatPainters, FilterDropDownButtons) {
  const Rows kArrowRows = {"FFFFFFFFFF", "FFFFFFFFFF", "FFFFFFFFFF", "FFKKKKKFFF",
                           "FFFKKKFFFF", "FFFFKFFFFF", "FFFFFFFFFF", "FFFFFFFFFF"};
  // The 10 x 8 inside between a frame of the letters L (left and top) and R (right and bottom).
  auto Framed = [&](char L, char R, const Rows& AInside) {
    Rows ARows = {std::string(11, L) + R};
    for (const std::string& ARow : AInside)
      ARows.push_back(std::string(1, L) + ARow + R);
    ARows.push_back(std::string(12, R));
    return ARows;
  };
  auto Recolour = [](Rows ARows, char AFrom, char ATo) {
    for (std::string& ARow : ARows)
      for (char& C : ARow)
        if (C == AFrom) C = ATo;
    return ARows;
  };
  struct Case {
    TgxCustomLookAndFeelPainter* Painter;
    TgxButtonState State;
    bool Active;
    Rows Expected;
  };
  const Case kCases[] = {
      {Standard(), gxbsNormal, false, Framed('H', 'S', kArrowRows)},
      {Standard(), gxbsPressed, true, Framed('S', 'H', Recolour(kArrowRows, 'K', 'b'))},
      {Flat(), gxbsHot, false, Framed('H', 'S', kArrowRows)},
      {UltraFlat(), gxbsNormal, false, Framed('S', 'S', kArrowRows)},
      {UltraFlat(), gxbsHot, true, Framed('B', 'B', Recolour(Recolour(kArrowRows, 'K', 'b'), 'F', 'l'))},
  };
  for (const Case& C : kCases) {
    Surface S(12, 10, kUntouched);
    C.Painter->DrawFilterDropDownButton(S.Canvas(), TRect(0, 0, 12, 10), C.State, C.Active);
    EXPECT_EQ(S.Rows(TRect(0, 0, 12, 10), {{clBtnText, 'K'},
                                           {TColor(0xFF0000), 'b'},
                                           {clBtnHighlight, 'H'},
                                           {clBtnFace, 'F'},
                                           {clBtnShadow, 'S'},
                                           {clHighlight, 'B'},
                                           {GetLightSelColor(), 'l'}}),
              C.Expected)
        << StringToUTF8(C.Painter->LookAndFeelName()) << ", state " << C.State;
  }
}

// The track-bar thumb's polylines: the Standard painter strokes all three, the Flat and UltraFlat
// painters leave out the inner shadow.
TEST_F(FlatPainters, TrackBarThumbPolylines) {
  const std::vector<TPoint> ALight = {TPoint(1, 1), TPoint(8, 1)}, AShadow = {TPoint(1, 3), TPoint(8, 3)},
                            ADark = {TPoint(1, 5), TPoint(8, 5)};
  struct Case {
    TgxCustomLookAndFeelPainter* Painter;
    Rows Expected;
  };
  const Case kCases[] = {
      {Standard(), {"..........", ".HHHHHHH..", "..........", ".SSSSSSS..", "..........", ".DDDDDDD.."}},
      {Flat(), {"..........", ".HHHHHHH..", "..........", "..........", "..........", ".SSSSSSS.."}},
      {UltraFlat(), {"..........", ".KKKKKKK..", "..........", "..........", "..........", ".KKKKKKK.."}},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(
        Picture(10, 6,
                [&](TgxCanvas* A) { C.Painter->DrawTrackBarThumbBorderUpDown(A, ALight, AShadow, ADark); }),
        C.Expected)
        << StringToUTF8(C.Painter->LookAndFeelName());
}

// The print preview lies a third of the way from the shadow colour to white.
TEST_F(FlatPainters, UltraFlatPrintPreviewIsTheShadowLightened) {
  struct Case {
    COLORREF Shadow;
    TColor Fill;
  };
  const Case kCases[] = {{RGB(0xA0, 0xA0, 0xA0), TColor(0xBFBFBF)},
                         {RGB(128, 128, 128), TColor(0xAAAAAA)},
                         {RGB(10, 100, 250), static_cast<TColor>(RGB(91, 151, 251))},
                         {RGB(255, 0, 1), static_cast<TColor>(RGB(255, 85, 85))}};
  for (const Case& C : kCases) {
    ScopedSysColor AShadow(COLOR_BTNSHADOW, C.Shadow);
    Surface S(10, 6, kUntouched);
    UltraFlat()->DrawPrintPreviewBackground(S.Canvas(), TRect(1, 1, 9, 5));
    EXPECT_EQ(S.Count(C.Fill, TRect(1, 1, 9, 5)), 8 * 4) << std::hex << C.Shadow;
    EXPECT_EQ(S.Count(kUntouched), 60 - 32);
  }
}

// The Flat date header keeps a face-coloured line along its bottom and gives back R one pixel shorter
// there alone.
TEST_F(FlatPainters, FlatDateHeaderShortensOnlyTheBottom) {
  Surface S(8, 6, kUntouched);
  TRect R(1, 1, 7, 5);
  Flat()->DrawDateNavigatorDateHeader(S.Canvas(), R);
  EXPECT_EQ(R, TRect(1, 1, 7, 4));
  EXPECT_EQ(S.Count(clBtnFace, TRect(1, 4, 7, 5)), 6);
  EXPECT_EQ(S.Count(Flat()->DefaultDateNavigatorHeaderColor(), TRect(1, 1, 7, 4)), 18);
}

// The Flat toggle switch: grey up the left and along the top, white down the right and back along the
// bottom, on R.Right and R.Bottom themselves.
TEST_F(FlatPainters, FlatToggleSwitchLines) {
  Surface S(8, 7, kUntouched);
  Flat()->DrawToggleSwitchState(S.Canvas(), TRect(1, 1, 6, 5), gxbsNormal, true);
  EXPECT_EQ(S.Rows(TRect(0, 0, 8, 7), {{TColor(0xA0A0A0), 'g'}, {TColor(0xFFFFFF), 'w'}, {kUntouched, ' '}}),
            (Rows{"        ", " gggggw ", " gggggw ", " gggggw ", " gggggw ", " gwwwww ", "        "}));
}

// Values and sizes of their own, at 96 and 144 dpi.
// UltraFlat navigator buttons: a frame in the given colour, in the highlight colour while hot or pressed,
// round a face lit as a button of that state; a breadcrumb's button-area separator is the left border
// only, in the border colour of the editor's state; a header-control section fills with the button
// colour of a hot, pressed or disabled section and with its own background otherwise.
TEST_F(FlatPainters, UltraFlatNavigatorButtonsSeparatorsAndSections) {
  auto* U = UltraFlat();
  const Rows kFramed = {"KKKK", "KFFK", "KKKK"}, kLitFrame = {"BBBB", "B??B", "BBBB"};
  struct Button {
    TgxButtonState State;
    Rows Expected;
  };
  for (const Button& C : {Button{gxbsNormal, kFramed}, Button{gxbsDisabled, kFramed},
                          Button{gxbsHot, kLitFrame}, Button{gxbsPressed, kLitFrame}}) {
    SCOPED_TRACE(C.State);
    EXPECT_EQ(
        Picture(4, 3, [&](TgxCanvas* A) { U->DrawNavigatorButton(A, TRect(0, 0, 4, 3), C.State, clBlack); }),
        C.Expected);
    paintertest::Surface S(4, 3, kUntouched);
    U->DrawNavigatorButton(S.Canvas(), TRect(0, 0, 4, 3), C.State, clBlack);
    EXPECT_EQ(S.Pixel(1, 1), Rgb(U->ButtonColor(C.State)));
  }

  struct Separator {
    TkxBreadcrumbEditState State;
    Rows Expected;
  };
  for (const Separator& C :
       {Separator{kxbcsNormal, Rows(3, "S...")}, Separator{kxbcsFocused, Rows(3, "B...")},
        Separator{kxbcsHot, Rows(3, "B...")}, Separator{kxbcsDisabled, Rows(3, "S...")}})
    EXPECT_EQ(Picture(4, 3,
                      [&](TgxCanvas* A) {
                        U->DrawBreadcrumbEditButtonAreaSeparator(A, TRect(0, 0, 4, 3), C.State);
                      }),
              C.Expected)
        << "state " << C.State;

  constexpr TColor kOwn = TColor(0x00345678);
  for (const TgxButtonState AState : {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled}) {
    paintertest::Surface S(8, 6, kUntouched);
    U->DrawHeaderControlSectionContent(S.Canvas(), TRect(0, 0, 8, 6), TRect(0, 0, 8, 6), AState,
                                       taLeftJustify, vaCenter, false, false, String(), nullptr, clBtnText,
                                       kOwn);
    const TColor AFill = AState == gxbsNormal ? kOwn : U->ButtonColor(AState);
    EXPECT_EQ(S.Count(AFill), 8 * 6) << "state " << AState;
  }
}

TEST_F(FlatPainters, SizesAndValues) {
  auto* F = Flat();
  auto* U = UltraFlat();
  EXPECT_EQ(F->BorderSize(), 1);
  EXPECT_EQ(F->SeparatorSize(), 2);
  EXPECT_EQ(F->GetSplitterOuterColor(true), cl3DDkShadow);
  EXPECT_EQ(U->ButtonTextShift(), 0);
  EXPECT_EQ(U->ButtonTextOffset(), 2);
  EXPECT_TRUE(U->IsButtonHotTrack());
  for (TgxButtonState AState : {gxbsDefault, gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled})
    EXPECT_EQ(U->ButtonSymbolState(AState), gxbsNormal);
  EXPECT_EQ(U->ButtonColor(gxbsHot), GetLightSelColor());
  EXPECT_EQ(U->ButtonColor(gxbsPressed), GetLightDownedSelColor());
  EXPECT_EQ(U->ButtonFocusRect(nullptr, TRect(0, 0, 20, 10)), TRect(3, 3, 17, 7));
  EXPECT_EQ(U->ButtonFocusRect(nullptr, TRect(0, 0, 6, 10)), TRect(0, 0, 6, 10)); // nothing left inside
  EXPECT_EQ(U->FilterCloseButtonSize(), TPoint(16, 15));
  EXPECT_EQ(U->GetSplitterSize(true), TSize(17, 1));
  EXPECT_EQ(U->GetSplitterSize(false), TSize(1, 17));
  EXPECT_EQ(U->DropDownListBoxItemTextColor(true), clMenuText);
  EXPECT_EQ(U->GridBordersOverlapSize(), 1);
  EXPECT_EQ(U->FooterBorders(), (TgxBorders{bRight, bBottom}));
  EXPECT_TRUE(U->NavigatorBorderOverlap());
  EXPECT_EQ(U->NavigatorBorderSize(), 1);
  TColor ADark = clNone, ALight = clDefault;
  U->GetBevelShapeColors(ADark, ALight);
  EXPECT_EQ(ADark, clBtnShadow);
  EXPECT_EQ(ALight, clNone);
  struct Case {
    Integer Dpi;
    Integer FlatExpand, UltraFlatExpand;
    TPoint Sorting, SummarySorting;
    TRect CrumbOffsets;
  };
  const Case kCases[] = {{96, 11, 11, TPoint(7, 8), TPoint(7, 9), TRect(2, 3, 3, 3)},
                         {144, 17, 17, TPoint(11, 12), TPoint(11, 14), TRect(3, 5, 5, 5)}};
  for (const Case& C : kCases) {
    ScopedDpi ADpi(C.Dpi);
    EXPECT_EQ(F->ExpandButtonSize(), C.FlatExpand);
    EXPECT_EQ(U->ExpandButtonSize(), C.UltraFlatExpand);
    EXPECT_EQ(U->SortingMarkSize(), C.Sorting);
    EXPECT_EQ(U->SummarySortingMarkSize(), C.SummarySorting);
    EXPECT_EQ(U->BreadcrumbEditButtonContentOffsets(true, false), C.CrumbOffsets);
  }
}

} // namespace
