// The painter base's smaller elements: label lines and bevels, galleries, drop-down list boxes, breadcrumb
// edits, alert windows, print-preview pages, calculator colours and message boxes, with golden sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/Owned.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

using paintertest::Rgb;
using paintertest::ScopedDpi;
using paintertest::Surface;

// Counting the pixels still in this colour shows which ones a painter call left alone. The bounds
// checks below rely on it as well as the pictures.
constexpr TColor kPaper = TColor(0x00123456); // a background no painter colour has

// Rows of R joined by '|': 'd' for the dark colour, 'l' for the light one, '.' for anything else.
std::string Shades(const Surface& S, const TRect& R, TColor ADark = clBtnShadow,
                   TColor ALight = clBtnHighlight) {
  // Rows are joined without a trailing bar, so a picture W wide and H high has W * H + H - 1
  // characters: a 2 x 2 patch with dark on the left reads "dl|dl". An empty rectangle gives an
  // empty string.
  std::string AResult;
  for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
    if (Y > R.Top) AResult += '|';
    // Dark is tested before light, so if both arguments came to the same colour the letters would
    // all be 'd'. The defaults are system colours, which is why they go through Rgb before they
    // are compared with a pixel.
    for (Integer X = R.Left; X < R.Right; ++X)
      AResult += S.Pixel(X, Y) == Rgb(ADark) ? 'd' : S.Pixel(X, Y) == Rgb(ALight) ? 'l' : '.';
  }
  return AResult;
}

// The pixel buffers alone are compared, with no check of width or height, so callers give both
// surfaces the same size.
bool SamePicture(const Surface& A, const Surface& B) {
  return A.Image().Pixels == B.Image().Pixels;
}

// A bevel painter whose dark colour is none.
class TNoDarkBevelPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TNoDarkBevelPainter, TgxCustomLookAndFeelPainter)
 public:
  // The first colour is the one used as dark in the sunken look and the second as light. With
  // clNone in the first, each style has just red to draw with.
  void GetBevelShapeColors(TColor& AColor1, TColor& AColor2) override {
    AColor1 = clNone;
    AColor2 = clRed;
  }
};

// The test framework builds a new fixture for each test, so no test sees a painter that another
// one has used. State kept outside the painter, such as the screen resolution or touch mode, is
// not renewed this way, and tests that change it must put it back.
class PainterLists : public ::testing::Test {
 protected:
  TOwned<TgxCustomLookAndFeelPainter> FPainter = MakeOwned<TgxCustomLookAndFeelPainter>();
  // The pointer is borrowed: FPainter keeps ownership and frees the painter when the fixture goes.
  TgxCustomLookAndFeelPainter* P() { return FPainter.get(); }
};

// ---------------------------------------------------------------------------------------------------
// Label lines and bevels

TEST_F(PainterLists, LabelLineIsEtchedInTheGivenOrDefaultColours) {
  Surface S(10, 10, kPaper);
  // The last argument picks the direction. This call covers rows 0 and 1 over the full width, the
  // next one columns 0 and 1 from row 2 down, so the two do not overlap.
  P()->DrawLabelLine(S.Canvas(), TRect(0, 0, 10, P()->LabelLineHeight()), clDefault, clDefault, false);
  P()->DrawLabelLine(S.Canvas(), TRect(0, 2, 2, 10), clDefault, clDefault, true);
  P()->DrawLabelLine(S.Canvas(), TRect(4, 4, 10, 6), clRed, clBlue, false);
  // The red and blue line is already on the surface, but it is neither of the two default colours,
  // so it reads as dots in rows 4 and 5 here. The second check reads the same pixels with red as
  // dark and blue as light.
  EXPECT_EQ(Shades(S, TRect(0, 0, 10, 10)), "dddddddddd|llllllllll|dl........|dl........|dl........|"
                                            "dl........|dl........|dl........|dl........|dl........");
  EXPECT_EQ(Shades(S, TRect(4, 4, 10, 6), clRed, clBlue), "dddddd|llllll");
}

// Every shape on a 6 x 6 rectangle, sunken; the raised look has the two colours exchanged.
TEST_F(PainterLists, BevelShapesAndStyles) {
  struct Case {
    TkxBevelShape Shape;
    const char* Lowered;
  };
  // The box has dark top and left edges, and its light edges take the corners at (5, 0) and (0,
  // 5). The frame is a light 5 x 5 outline shifted by (1, 1) with a dark 5 x 5 outline at (0, 0)
  // over it, which is why two corners stay bare and (4, 1) is dark. The centred lines start at (6
  // - 2) / 2 = 2. In their names Horz and Vert give the axis along which the line is centred, so
  // kxbsLineCenteredHorz is an upright line.
  const Case kCases[] = {
      {kxbsNone, "......|......|......|......|......|......"},
      {kxbsBox, "dddddl|d....l|d....l|d....l|d....l|llllll"},
      {kxbsFrame, "ddddd.|dllldl|dl..dl|dl..dl|dddddl|.lllll"},
      {kxbsLineTop, "dddddd|llllll|......|......|......|......"},
      {kxbsLineBottom, "......|......|......|......|dddddd|llllll"},
      {kxbsLineLeft, "dl....|dl....|dl....|dl....|dl....|dl...."},
      {kxbsLineRight, "....dl|....dl|....dl|....dl|....dl|....dl"},
      {kxbsLineCenteredHorz, "..dl..|..dl..|..dl..|..dl..|..dl..|..dl.."},
      {kxbsLineCenteredVert, "......|......|dddddd|llllll|......|......"},
  };
  for (const Case& C : kCases) {
    // The surfaces are 8 x 8 for a 6 x 6 shape, which leaves a one-pixel rim where drawing outside
    // the rectangle would show.
    Surface Lowered(8, 8, kPaper), Raised(8, 8, kPaper);
    P()->DrawBevelShape(Lowered.Canvas(), TRect(1, 1, 7, 7), C.Shape, kxbsLowered);
    P()->DrawBevelShape(Raised.Canvas(), TRect(1, 1, 7, 7), C.Shape, kxbsRaised);
    EXPECT_EQ(Shades(Lowered, TRect(1, 1, 7, 7)), C.Lowered) << C.Shape;
    // The raised picture is derived from the sunken one, so the table needs one string per shape.
    // The exchange goes through a spare letter: "dl" becomes "xl", then "xd", then "ld". Replacing
    // 'l' by 'd' straight away would merge the two colours and lose the picture.
    std::string ASwapped = C.Lowered;
    std::replace(ASwapped.begin(), ASwapped.end(), 'd', 'x');
    std::replace(ASwapped.begin(), ASwapped.end(), 'l', 'd');
    std::replace(ASwapped.begin(), ASwapped.end(), 'x', 'l');
    EXPECT_EQ(Shades(Raised, TRect(1, 1, 7, 7)), ASwapped) << C.Shape;
    // The rows above and below the shape hold 8 pixels each, and all 16 must still be paper.
    EXPECT_EQ(Lowered.Count(kPaper, TRect(0, 0, 8, 1)) + Lowered.Count(kPaper, TRect(0, 7, 8, 8)), 16);
  }
  EXPECT_EQ(P()->GetBevelMinimalShapeSize(kxbsBox), TSize(2, 2));
}

// Without a second colour a frame is plain and a line is filled; a missing dark colour takes the light
// colour's place.
TEST_F(PainterLists, BevelWithoutSecondColour) {
  // This test needs a painter of its own, because the fixture's painter supplies both bevel
  // colours.
  auto ANoDark = MakeOwned<TNoDarkBevelPainter>();
  struct Case {
    TkxBevelShape Shape;
    TkxBevelStyle Style;
    const char* Picture; // 'd': red
  };
  // The two styles reach the same result by different ways. Sunken starts with none as the first
  // colour, so red moves up into its place; raised exchanges the colours, so red is already first
  // and none is second. Either way one colour is left: the frame loses its shifted second outline
  // and fills the whole 6 x 6 edge, and both rows of the line turn red.
  const Case kCases[] = {
      {kxbsFrame, kxbsLowered, "dddddd|d....d|d....d|d....d|d....d|dddddd"},
      {kxbsBox, kxbsRaised, "dddddd|d....d|d....d|d....d|d....d|dddddd"}, // raised: red over none
      {kxbsLineTop, kxbsLowered, "dddddd|dddddd|......|......|......|......"},
  };
  for (const Case& C : kCases) {
    Surface S(6, 6, kPaper);
    ANoDark->DrawBevelShape(S.Canvas(), TRect(0, 0, 6, 6), C.Shape, C.Style);
    // Lime takes the place of the light colour because this painter is given no lime. An 'l' in
    // the result could match none of the pictures.
    EXPECT_EQ(Shades(S, TRect(0, 0, 6, 6), clRed, clLime), C.Picture) << C.Shape;
  }
}

// ---------------------------------------------------------------------------------------------------
// Galleries

TEST_F(PainterLists, GallerySelectionFillAndFrameByState) {
  // The focus colour is the base for most of the frames: a checked item uses it darkened by 20, a
  // checked hot one lightened by 10 and a pressed one lightened by 20.
  const TColor kFocus = TColor(0xCEA27D);
  struct Case {
    // The order of the flags matters, since the cases are written as bare lists of five values.
    TkxGalleryItemViewState State; // Enabled, Checked, Hover, Pressed, Focused
    Byte Alpha;
    TColor Frame;
  };
  // Alpha is the strength of the fill over white and Frame the colour of the border, with clNone
  // for no border. Focus alone gives a border without a fill, so the two have to be checked
  // separately. Checked combines with hover and pressed to give strengths of its own, 96 and 128,
  // rather than the 32 and 64 of an unchecked item.
  const Case kCases[] = {
      {{true, false, false, false, false}, 0, clNone},
      {{true, false, true, false, false}, 32, TColor(0xFBD6B8)},
      {{true, false, false, true, false}, 64, kxGetColorTint(kFocus, 20)},
      {{true, true, false, false, false}, 16, kxGetColorTint(kFocus, -20)},
      {{true, true, true, false, false}, 96, kxGetColorTint(kFocus, 10)},
      {{true, true, false, true, true}, 128, kFocus},
      {{true, false, false, false, true}, 0, kFocus},
  };
  for (const Case& C : kCases) {
    Surface S(12, 12, clWhite);
    P()->DrawGalleryItemSelection(S.Canvas(), TRect(1, 1, 11, 11), C.State);
    // The middle of the item lies well inside the two-pixel border, so this is the fill colour
    // whether or not a border is drawn.
    const TColor AFill = S.Pixel(5, 5);
    // The fill is the colour with red 0x01, green 0x28 and blue 0x58 blended over white, and the
    // added 127 rounds to the nearest value. At alpha 96 the red channel is (1 * 96 + 255 * 159 +
    // 127) / 255 = 159. The checks allow a difference of 1, so a blend that rounds differently
    // still passes.
    const auto Blend = [&](Integer AChannel) {
      return (AChannel * C.Alpha + 255 * (255 - C.Alpha) + 127) / 255;
    };
    EXPECT_NEAR(GetRValue(AFill), Blend(0x01), 1) << int(C.Alpha);
    EXPECT_NEAR(GetGValue(AFill), Blend(0x28), 1) << int(C.Alpha);
    EXPECT_NEAR(GetBValue(AFill), Blend(0x58), 1) << int(C.Alpha);
    // The item starts at row 1 and ends before row 11, so the top and bottom rows of 12 pixels
    // each must stay white.
    EXPECT_EQ(S.Count(clWhite, TRect(0, 0, 12, 1)) + S.Count(clWhite, TRect(0, 11, 12, 12)), 24);
    if (C.Frame == clNone)
      EXPECT_EQ(S.Pixel(1, 1), AFill) << int(C.Alpha);
    else {
      // The item is 10 x 10 and a two-pixel border leaves 6 x 6 = 36 pixels inside, so 64 belong
      // to the frame. The next check takes (3, 3), the first pixel inside the border, to show that
      // the frame stops there.
      EXPECT_EQ(S.Count(C.Frame, TRect(1, 1, 11, 11)), 100 - 36) << int(C.Alpha); // two pixels wide
      EXPECT_EQ(S.Pixel(3, 3), AFill);
    }
  }
}

TEST_F(PainterLists, ColourGallerySelectionRings) {
  struct Case {
    TkxGalleryItemViewState State;
    TColor Outer;
  };
  // Outer is the colour of the outermost ring, and kPaper means that nothing is drawn. Checked
  // wins over hover and pressed together, pressed wins over hover, and hover and focus share one
  // colour.
  const Case kCases[] = {
      {{true, false, false, false, false}, kPaper},
      {{true, true, true, true, false}, TColor(0x1048EF)},
      {{true, false, true, true, false}, TColor(0x0022EF)},
      {{true, false, true, false, false}, TColor(0x3694F2)},
      {{true, false, false, false, true}, TColor(0x3694F2)},
  };
  for (const Case& C : kCases) {
    Surface S(8, 8, kPaper);
    P()->DrawColorGalleryItemSelection(S.Canvas(), TRect(0, 0, 8, 8), C.State);
    // An 8 x 8 outline has 4 * 8 - 4 = 28 pixels and the ring inside it, 6 x 6, has 20. The 4 x 4
    // middle is outside both counts, as that is where the caller's colour swatch shows.
    EXPECT_EQ(S.Count(C.Outer), C.Outer == kPaper ? 64 : 28) << C.Outer;
    EXPECT_EQ(S.Count(TColor(0x94E2FF)), C.Outer == kPaper ? 0 : 20) << C.Outer;
  }
}

TEST_F(PainterLists, GalleryPlainParts) {
  Surface S(10, 10, kPaper);
  P()->DrawGalleryBackground(S.Canvas(), TRect(0, 0, 10, 10));
  P()->DrawGalleryItemImageFrame(S.Canvas(), TRect(2, 2, 8, 8));
  // The image frame is the one-pixel outline of a 6 x 6 square, 4 * 6 - 4 = 20 pixels, and the
  // inside of it keeps the white background.
  EXPECT_EQ(S.Count(clWhite), 100 - 20);
  EXPECT_EQ(S.Count(P()->GetGalleryItemImageFrameColor()), 20);

  // A group header must match an ordinary header pixel for pixel: no neighbours, borders on all
  // sides, normal state and no text. A change to DrawHeader therefore changes galleries too, and
  // this comparison goes along with it.
  Surface A(20, 12, kPaper), B(20, 12, kPaper);
  P()->DrawGalleryGroupHeader(A.Canvas(), TRect(0, 0, 20, 12));
  P()->DrawHeader(B.Canvas(), TRect(0, 0, 20, 12), TRect(0, 0, 20, 12), TgxNeighbors(), gxBordersAll,
                  gxbsNormal, taLeftJustify, vaCenter, false, true, String(), nullptr, clNone,
                  P()->DefaultHeaderColor(), nullptr);
  EXPECT_TRUE(SamePicture(A, B));
}

// ---------------------------------------------------------------------------------------------------
// Drop-down list box

TEST_F(PainterLists, DropDownListBoxParts) {
  Surface S(8, 8, kPaper);
  P()->DrawDropDownListBoxBackground(S.Canvas(), TRect(0, 0, 8, 8), true);
  // The border is a raised edge of two rings, lighter on the left and top and darker on the right
  // and bottom. The samples sit midway along each side because at a corner two colours meet. The
  // two rings leave a 4 x 4 middle, the 16 menu-coloured pixels counted below.
  const std::pair<TPoint, TColor> kPixels[] = {
      {{0, 4}, cl3DLight},      {{4, 0}, cl3DLight},      {{7, 4}, cl3DDkShadow}, {{4, 7}, cl3DDkShadow},
      {{1, 4}, clBtnHighlight}, {{4, 1}, clBtnHighlight}, {{6, 4}, clBtnShadow},  {{4, 6}, clBtnShadow},
  };
  for (const auto& [APoint, AColor] : kPixels)
    EXPECT_EQ(S.Pixel(APoint.X, APoint.Y), Rgb(AColor)) << APoint.X << "," << APoint.Y;
  EXPECT_EQ(S.Count(clMenu, TRect(2, 2, 6, 6)), 16);

  Surface Plain(8, 8, kPaper);
  P()->DrawDropDownListBoxBackground(Plain.Canvas(), TRect(0, 0, 8, 8), false);
  EXPECT_EQ(Plain.Count(clMenu), 64);
  // The selection is drawn over the whole item, the gutter included: its box starts at column 1
  // although the gutter reaches to column 2.
  P()->DrawDropDownListBoxSelection(Plain.Canvas(), TRect(1, 1, 7, 3), TRect(0, 0, 2, 8));
  EXPECT_EQ(Plain.BoxOf(clMenuHighlight), TRect(1, 1, 7, 3));

  // The separator: two lines across the middle of the item, the gutter left alone.
  Surface Sep(10, 9, kPaper);
  // The pair of lines is centred in the item's height: (9 - 2) / 2 = 3, so rows 3 and 4. They run
  // from column 0 to column 9, through the three columns that the gutter rectangle covers.
  P()->DrawDropDownListBoxSeparator(Sep.Canvas(), TRect(0, 0, 10, 9), TRect(0, 0, 3, 9));
  EXPECT_EQ(
      Shades(Sep, TRect(0, 0, 10, 9)),
      "..........|..........|..........|dddddddddd|llllllllll|..........|..........|..........|..........");
  EXPECT_EQ(P()->DropDownListBoxItemTextColor(true), clHighlightText);
  EXPECT_EQ(P()->DropDownListBoxItemTextColor(false), clMenuText);
}

// ---------------------------------------------------------------------------------------------------
// Metrics, at the two screen resolutions

TEST_F(PainterLists, MetricsScaleWithTheScreen) {
  struct Case {
    const char* Name;
    // A function rather than a value, so that the metric is read inside the loop at the resolution
    // then in force. A value stored while the table is built would be the same in both passes.
    std::function<TRect()> Get;
    TRect At96, At144;
  };
  // Sizes and single numbers are packed into rectangles so that one comparison serves the whole
  // table. A size goes into the right and bottom, a single number into the left with zeros
  // elsewhere.
  const auto Size = [](TSize S) { return TRect(0, 0, S.cx, S.cy); };
  const auto One = [](Integer V) { return TRect(V, 0, 0, 0); };
  // Scaled values grow by 144 / 96 = 1.5 with halves rounded up: 5 gives 7.5 and so 8, and 3 gives
  // 4.5 and so 5. Entries that are equal in both columns, such as the one-pixel borders, the
  // gallery header offsets and the label line, are fixed pixel counts that must not grow with the
  // screen.
  const Case kCases[] = {
      {"list image offsets", [&] { return P()->DropDownListBoxItemImageOffsets(); }, TRect(5, 3, 5, 3),
       TRect(8, 5, 8, 5)},
      {"list text offsets", [&] { return P()->DropDownListBoxItemTextOffsets(); }, TRect(5, 2, 5, 2),
       TRect(8, 3, 8, 3)},
      {"list separator", [&] { return One(P()->DropDownListBoxSeparatorSize()); }, One(8), One(12)},
      {"list borders", [&] { return One(P()->DropDownListBoxBordersSize()); }, One(3), One(3)},
      {"breadcrumb borders", [&] { return P()->BreadcrumbEditBordersSize(); }, TRect(1, 1, 1, 1),
       TRect(1, 1, 1, 1)},
      {"breadcrumb button area separator", [&] { return One(P()->BreadcrumbEditButtonAreaSeparatorSize()); },
       One(2), One(2)},
      {"breadcrumb button content", [&] { return P()->BreadcrumbEditButtonContentOffsets(true, false); },
       TRect(3, 3, 3, 3), TRect(5, 5, 5, 5)},
      {"breadcrumb delimiter", [&] { return One(P()->BreadcrumbEditNodeDelimiterSize()); }, One(16), One(24)},
      {"breadcrumb node text", [&] { return P()->BreadcrumbEditNodeTextOffsets(); }, TRect(4, 4, 4, 4),
       TRect(6, 6, 6, 6)},
      {"breadcrumb chunk padding", [&] { return P()->BreadcrumbEditProgressChunkPadding(); },
       TRect(1, 1, 1, 1), TRect(1, 1, 1, 1)},
      {"breadcrumb chunk overlay", [&] { return Size(P()->BreadcrumbEditProgressChunkOverlaySize()); },
       TRect(), TRect()},
      {"alert content", [&] { return P()->AlertWindowContentOffsets(); }, TRect(4, 4, 4, 4),
       TRect(6, 6, 6, 6)},
      {"alert button content", [&] { return P()->AlertWindowButtonContentOffsets(awbkPin); },
       TRect(3, 3, 3, 3), TRect(5, 5, 5, 5)},
      {"alert glyph", [&] { return Size(P()->AlertWindowButtonGlyphSize(awbkClose)); }, Size(TSize(10, 10)),
       Size(TSize(15, 15))},
      {"custom alert glyph", [&] { return Size(P()->AlertWindowButtonGlyphSize(awbkCustom)); }, TRect(),
       TRect()},
      {"alert corner", [&] { return One(P()->AlertWindowCornerRadius()); }, One(0), One(0)},
      {"gallery header", [&] { return P()->GetGalleryGroupHeaderContentOffsets(); }, TRect(7, 2, 7, 2),
       TRect(7, 2, 7, 2)},
      {"print preview page", [&] { return P()->PrintPreviewPageBordersWidth(); }, TRect(2, 2, 4, 4),
       TRect(2, 2, 4, 4)},
      {"label line", [&] { return One(P()->LabelLineHeight()); }, One(2), One(2)},
  };
  for (const int ADpi : {96, 144}) {
    // The resolution belongs to the loop body, so each pass is done with its own before the next
    // one starts.
    ScopedDpi AScreen(ADpi);
    for (const Case& C : kCases)
      EXPECT_EQ(C.Get(), ADpi == 96 ? C.At96 : C.At144) << C.Name << " at " << ADpi;
    // This width is taken from the system rather than scaled from a constant, so it is compared
    // with the system value in each pass.
    EXPECT_EQ(P()->BreadcrumbEditDropDownButtonOriginalWidth(), GetSystemMetrics(SM_CXHSCROLL));
  }
}

// The breadcrumb drop-down button follows the scroll-bar arrow, raised to a fingertip in touch mode.
TEST_F(PainterLists, BreadcrumbDropDownButtonIsTouchable) {
  const Integer AArrow = GetSystemMetrics(SM_CXHSCROLL), AFingertip = gxGetValueCurrentDPI(27);
  // If the arrow were already as wide as a fingertip, the minimum would have no effect and the
  // test could not tell the two modes apart. It stops here, before the controller exists and
  // anything needs undoing.
  ASSERT_LT(AArrow, AFingertip);
  EXPECT_EQ(P()->BreadcrumbEditDropDownButtonWidth(), AArrow);
  // The painter is never handed this controller, so touch mode has to reach it through state
  // shared outside the fixture.
  TgxLookAndFeelController* AController = New<TgxLookAndFeelController>(nullptr);
  AController->SetTouchMode(true);
  EXPECT_EQ(P()->BreadcrumbEditDropDownButtonWidth(), AFingertip);
  // The mode is switched off before the controller is freed, so that later tests do not inherit
  // it. The last check confirms that the painter is back at the arrow's width.
  AController->SetTouchMode(false);
  AController->Free();
  EXPECT_EQ(P()->BreadcrumbEditDropDownButtonWidth(), AArrow);
}

TEST_F(PainterLists, Colours) {
  struct Colour {
    const char* Name;
    TColor Actual, Expected;
  };
  // The gallery group text is expected as clDefault, which means that this painter names no colour
  // of its own for it.
  const Colour kColours[] = {
      {"breadcrumb background", P()->BreadcrumbEditBackgroundColor(kxbcsFocused), clBtnFace},
      {"breadcrumb node text", P()->BreadcrumbEditNodeTextColor(kxbcbsHot), clBtnText},
      {"disabled breadcrumb node text", P()->BreadcrumbEditNodeTextColor(kxbcbsDisabled), clBtnShadow},
      {"alert text", P()->AlertWindowTextColor(), clBtnText},
      {"alert navigation text", P()->AlertWindowNavigationPanelTextColor(), clBtnText},
      {"gallery group text", P()->GetGalleryGroupTextColor(), clDefault},
      {"gallery caption", P()->GetGalleryItemCaptionTextColor({}), clWindowText},
      {"gallery description", P()->GetGalleryItemDescriptionTextColor({}), clGrayText},
      {"colour gallery glyph frame", P()->GetColorGalleryGlyphFrameColor(), TColor(0xE2E4E6)},
      {"customization list", P()->GetCustomizationFormListBackgroundColor(), clBtnFace},
  };
  for (const Colour& C : kColours)
    EXPECT_EQ(C.Actual, C.Expected) << C.Name;

  struct Calc {
    TgxCalcButtonKind Kind;
    TColor Expected;
  };
  // The values are in blue, green, red order, so 0x0000FF is red and 0xFF0000 is blue. Digits,
  // sign and decimal point are blue, memory keys and operators red, cbBack and cbClear dark red,
  // cbSqrt and cbRev dark blue. A kind that is no button, cbNone, gets the same blue as the
  // digits.
  const Calc kCalc[] = {
      {cbBack, TColor(0x000080)},  {cbClear, TColor(0x000080)},   {cbMC, TColor(0x0000FF)},
      {cbMP, TColor(0x0000FF)},    {cbNum0, TColor(0xFF0000)},    {cbNum9, TColor(0xFF0000)},
      {cbSign, TColor(0xFF0000)},  {cbDecimal, TColor(0xFF0000)}, {cbDiv, TColor(0x0000FF)},
      {cbAdd, TColor(0x0000FF)},   {cbSqrt, TColor(0x800000)},    {cbRev, TColor(0x800000)},
      {cbEqual, TColor(0x0000FF)}, {cbNone, TColor(0xFF0000)},
  };
  for (const Calc& C : kCalc)
    EXPECT_EQ(P()->CalcEditButtonTextColor(C.Kind), C.Expected) << C.Kind;
}

// ---------------------------------------------------------------------------------------------------
// Breadcrumb edit

// Only hot and pressed buttons are drawn; the drop-down button inside the editor is always a button.
TEST_F(PainterLists, BreadcrumbButtonsShowOnlyWhenHotOrPressed) {
  struct Case {
    TkxBreadcrumbEditButtonState State;
    TgxButtonState Drawn; // gxbsDefault: nothing
  };
  const Case kCases[] = {
      {kxbcbsNormal, gxbsDefault}, {kxbcbsFocused, gxbsDefault}, {kxbcbsDisabled, gxbsDefault},
      {kxbcbsHot, gxbsHot},        {kxbcbsPressed, gxbsPressed},
  };
  // The table is indexed by the numeric value of the breadcrumb state, so its entries must stay in
  // the order of that enumeration, and a new state needs an entry here as well as in kCases.
  const TgxButtonState kInEditor[] = {gxbsNormal, gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled};
  for (const Case& C : kCases) {
    Surface Expected(20, 16, kPaper), InEditor(20, 16, kPaper);
    // For a state that draws nothing, Expected stays blank paper, and the comparison then proves
    // that the part touched no pixel at all.
    if (C.Drawn != gxbsDefault) P()->DrawButton(Expected.Canvas(), TRect(1, 1, 19, 15), String(), C.Drawn);
    P()->DrawButton(InEditor.Canvas(), TRect(1, 1, 19, 15), String(), kInEditor[C.State]);
    // The four parts share one expected picture, so a failure names the part by this number. Each
    // gets a new surface, since drawing on a used one could hide a part that draws nothing.
    for (Integer AWhich = 0; AWhich < 4; ++AWhich) {
      Surface S(20, 16, kPaper);
      const TRect R(1, 1, 19, 15);
      switch (AWhich) {
      case 0:
        P()->DrawBreadcrumbEditButton(S.Canvas(), R, C.State, true, false);
        break;
      case 1:
        P()->DrawBreadcrumbEditNode(S.Canvas(), R, C.State, true);
        break;
      case 2:
        P()->DrawBreadcrumbEditNodeDelimiter(S.Canvas(), R, C.State);
        break;
      default:
        // False in the last argument means that the button is outside the editor, where it follows
        // the same rule as the other three parts. The case with true is checked after the loop.
        P()->DrawBreadcrumbEditDropDownButton(S.Canvas(), R, C.State, false);
      }
      EXPECT_TRUE(SamePicture(S, Expected)) << C.State << " part " << AWhich;
    }
    Surface S(20, 16, kPaper);
    P()->DrawBreadcrumbEditDropDownButton(S.Canvas(), TRect(1, 1, 19, 15), C.State, true);
    EXPECT_TRUE(SamePicture(S, InEditor)) << C.State;
  }
}

TEST_F(PainterLists, BreadcrumbBordersGlyphsAndChunk) {
  Surface S(10, 10, kPaper);
  // With two sides asked for, the top and right edges must stay bare. The left edge is dark and
  // the bottom one light, and the bottom takes the corner they share at (0, 9).
  P()->DrawBreadcrumbEditBorders(S.Canvas(), TRect(0, 0, 10, 10), {bLeft, bBottom}, kxbcsNormal);
  EXPECT_EQ(Shades(S, TRect(0, 0, 10, 10)), "d.........|d.........|d.........|d.........|d.........|"
                                            "d.........|d.........|d.........|d.........|llllllllll");
  P()->DrawBreadcrumbEditProgressChunk(S.Canvas(), TRect(2, 2, 6, 6));
  // The chunk fills its whole 4 x 4 rectangle in one flat colour, with no padding of its own.
  EXPECT_EQ(S.Count(TColor(0xAAA8A4)), 16);

  // The glyphs: a down arrow in the node text colour, and the drop-down button's small arrow two pixels in.
  Surface A(16, 16, kPaper), B(16, 16, kPaper);
  // The disabled state is used because its node text colour, clBtnShadow, differs from the
  // clBtnText of a hot node, so an arrow that ignored the state would not match.
  P()->DrawBreadcrumbEditNodeMoreButtonGlyph(A.Canvas(), TRect(0, 0, 16, 16), kxbcbsDisabled);
  P()->DrawArrow(B.Canvas(), TRect(0, 0, 16, 16), adDown, clBtnShadow);
  EXPECT_TRUE(SamePicture(A, B));
  Surface C(16, 16, kPaper), D(16, 16, kPaper);
  P()->DrawBreadcrumbEditDropDownButtonGlyph(C.Canvas(), TRect(0, 0, 16, 16), kxbcbsPressed, true);
  P()->DrawButtonArrow(D.Canvas(), TRect(2, 2, 14, 14), clBtnText);
  EXPECT_TRUE(SamePicture(C, D));
}

// ---------------------------------------------------------------------------------------------------
// Alert windows, print preview, message box

TEST_F(PainterLists, PinnedAlertButtonIsPressedWithAnUprightPin) {
  Surface S(24, 24, kPaper), Expected(24, 24, kPaper);
  // The state passed is normal, but the final true marks the button as held down, and that decides
  // the look.
  P()->DrawAlertWindowButton(S.Canvas(), TRect(2, 2, 22, 22), gxbsNormal, awbkPin, true);
  P()->DrawButton(Expected.Canvas(), TRect(2, 2, 22, 22), String(), gxbsPressed);
  // The glyph area is the button less its content offsets: at 96 dots per inch those are 3, which
  // gives (5, 5, 19, 19). The symbol colour must be asked for in the pressed state as well, to
  // match the button beneath it.
  const TRect AGlyph = gxRectContent(TRect(2, 2, 22, 22), P()->AlertWindowButtonContentOffsets(awbkPin));
  P()->DrawPin(Expected.Canvas(), AGlyph, P()->ButtonSymbolColor(gxbsPressed, clDefault), true);
  EXPECT_TRUE(SamePicture(S, Expected));

  Surface Custom(24, 24, kPaper), Plain(24, 24, kPaper);
  // A custom button gets no glyph, in line with its zero glyph size, so it must equal an ordinary
  // button in the same state.
  P()->DrawAlertWindowButton(Custom.Canvas(), TRect(2, 2, 22, 22), gxbsHot, awbkCustom, false);
  P()->DrawButton(Plain.Canvas(), TRect(2, 2, 22, 22), String(), gxbsHot);
  EXPECT_TRUE(SamePicture(Custom, Plain));
}

TEST_F(PainterLists, AlertBackgroundAndNavigationPanel) {
  Surface S(10, 10, kPaper);
  // The border is drawn with whatever pen the canvas holds, so the caller chooses its colour
  // beforehand. Red shows that the pen is used: a 10 x 10 outline is 36 pixels, around 8 x 8 = 64
  // of fill.
  S.Canvas()->Pen()->SetColor(clRed);
  P()->DrawAlertWindowBackground(S.Canvas(), TRect(0, 0, 10, 10));
  EXPECT_EQ(S.Count(clRed), 36);
  EXPECT_EQ(S.Count(clBtnFace, TRect(1, 1, 9, 9)), 64);
  P()->DrawAlertWindowNavigationPanel(S.Canvas(), TRect(2, 2, 8, 8));
  // The panel is outlined with one pixel in the shadow colour: 4 * 6 - 4 = 20 for its 6 x 6
  // rectangle.
  EXPECT_EQ(S.Count(clBtnShadow), 20);
}

// The page on a 20 x 16 rectangle with its content at (4, 4, 14, 10): 'f' the frame colour, 'w' the
// content, 's' the shadow.
TEST_F(PainterLists, PrintPreviewPageFrameContentAndShadow) {
  struct Case {
    bool Selected, DrawContent;
    TColor Frame;
    std::string Rows;
  };
  // The frame fills columns 0 to 17 and rows 0 to 13 except for the content. The shadow is the
  // same shape moved by (2, 2), so it shows as two columns on the right from row 2 and two rows at
  // the bottom from column 2.
  const std::string kSelected = "ffffffffffffffffff..|"
                                "ffffffffffffffffff..|"
                                "ffffffffffffffffffss|"
                                "ffffffffffffffffffss|"
                                "ffffwwwwwwwwwwffffss|"
                                "ffffwwwwwwwwwwffffss|"
                                "ffffwwwwwwwwwwffffss|"
                                "ffffwwwwwwwwwwffffss|"
                                "ffffwwwwwwwwwwffffss|"
                                "ffffwwwwwwwwwwffffss|"
                                "ffffffffffffffffffss|"
                                "ffffffffffffffffffss|"
                                "ffffffffffffffffffss|"
                                "ffffffffffffffffffss|"
                                "..ssssssssssssssssss|"
                                "..ssssssssssssssssss";
  // An unselected page is one pixel smaller on each side: the frame runs from (1, 1) to (16, 12),
  // and the shadow shows up to column 18 and row 14. The content stays in the same place, but as
  // it is not drawn, the paper shows through as dots.
  const std::string kPlain = "....................|"
                             ".ffffffffffffffff...|"
                             ".ffffffffffffffff...|"
                             ".ffffffffffffffffss.|"
                             ".fff..........fffss.|"
                             ".fff..........fffss.|"
                             ".fff..........fffss.|"
                             ".fff..........fffss.|"
                             ".fff..........fffss.|"
                             ".fff..........fffss.|"
                             ".ffffffffffffffffss.|"
                             ".ffffffffffffffffss.|"
                             ".ffffffffffffffffss.|"
                             "...ssssssssssssssss.|"
                             "...ssssssssssssssss.|"
                             "....................";
  const Case kCases[] = {{true, true, clHighlight, kSelected}, {false, false, clWindowText, kPlain}};
  for (const Case& C : kCases) {
    Surface S(20, 16, kPaper);
    P()->DrawPrintPreviewPageBackground(S.Canvas(), TRect(0, 0, 20, 16), TRect(4, 4, 14, 10), C.Selected,
                                        C.DrawContent);
    std::string ARows;
    for (Integer Y = 0; Y < 16; ++Y) {
      if (Y > 0) ARows += '|';
      for (Integer X = 0; X < 20; ++X) {
        const TColor AColor = S.Pixel(X, Y);
        // An unselected frame has the same colour as the shadow, so colour alone cannot tell them
        // apart and position decides. In the plain picture (16, 5) is 'f' and (17, 5) is 's',
        // though both pixels are clWindowText.
        const bool AInFrame = C.Selected ? X < 18 && Y < 14 : X >= 1 && X < 17 && Y >= 1 && Y < 13;
        ARows += AColor == Rgb(clWindow)              ? 'w'
                 : AColor == Rgb(C.Frame) && AInFrame ? 'f'
                 : AColor == Rgb(clWindowText)        ? 's'
                                                      : '.';
      }
    }
    EXPECT_EQ(ARows, C.Rows) << C.Selected;
    // The clip region is the caller's again.
    S.Canvas()->FillRect(TRect(0, 0, 20, 16), clLime);
    // All 20 * 16 = 320 pixels must turn lime. If the page's drawing had left the content or the
    // frame clipped out, some of them would have kept their old colour.
    EXPECT_EQ(S.Count(clLime), 320);
  }
}

TEST_F(PainterLists, MessageBoxFrameFillAndCentredText) {
  Surface S(80, 30, kPaper);
  auto AFont = MakeOwned<TFont>();
  // Red is used by nothing else in the box, so the extent of the text can be found from its colour
  // alone.
  AFont->SetName(u"Arial"), AFont->SetSize(10), AFont->SetStyle({fsBold}), AFont->SetColor(clRed);
  P()->DrawMessageBox(S.Canvas(), TRect(0, 0, 80, 30), u"No data", AFont.get(), clNone);
  EXPECT_EQ(S.Count(P()->DefaultGridLineColor(), TRect(0, 0, 80, 1)), 80);
  EXPECT_EQ(S.Count(P()->DefaultGridLineColor(), TRect(0, 0, 1, 30)), 30);
  // The inside is 78 x 28 = 2184 pixels. The limit of 1500 leaves room for the text, whose exact
  // pixel count depends on how the font is rendered.
  EXPECT_GT(S.Count(P()->DefaultGroupColor()), 1500);
  const TRect AText = S.BoxOf(clRed);
  EXPECT_FALSE(AText.IsEmpty());
  // Left plus right is twice the centre, so comparing it with 80 avoids a division. A difference
  // of 3 is an offset of one and a half pixels, and the 4 allowed below is one of two pixels.
  EXPECT_LE(std::abs((AText.Left + AText.Right) - 80), 3);
  EXPECT_LE(std::abs((AText.Top + AText.Bottom) - 30), 4);
  // The frame stays out of what is drawn afterwards.
  S.Canvas()->FillRect(TRect(0, 0, 80, 30), clLime);
  // Unlike the preview page, the message box leaves its one-pixel frame excluded from the clip
  // region. The later fill therefore reaches (80 - 2) * (30 - 2) pixels, and callers that go on
  // drawing on this canvas must expect that.
  EXPECT_EQ(S.Count(clLime), 78 * 28);
}

// ---------------------------------------------------------------------------------------------------
// Golden sheets

TEST_F(PainterLists, GoldenBevels) {
  // Each cell is an 18-pixel shape with a gap of 4, so the step is 22, and the extra 4 closes the
  // sheet with a margin.
  Surface S(9 * 22 + 4, 2 * 22 + 4, clBtnFace);
  for (Integer AShape = kxbsNone; AShape <= kxbsLineCenteredVert; ++AShape)
    for (const TkxBevelStyle AStyle : {kxbsLowered, kxbsRaised}) {
      // The enumeration values serve as the column and row numbers, so reordering or adding shapes
      // or styles moves the cells and calls for a new golden image.
      const Integer X = 4 + AShape * 22, Y = 4 + AStyle * 22;
      P()->DrawBevelShape(S.Canvas(), TRect(X, Y, X + 18, Y + 18), TkxBevelShape(AShape), AStyle);
    }
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersLists_Bevels.png"));
}

// Gallery items in every state over the gallery background, and colour-gallery swatches.
TEST_F(PainterLists, GoldenGallerySelections) {
  const TkxGalleryItemViewState kStates[] = {
      {true, false, false, false, false}, {true, false, true, false, false},
      {true, false, false, true, false},  {true, false, false, false, true},
      {true, true, false, false, false},  {true, true, true, false, false},
      {true, true, false, true, false},   {true, true, false, false, true},
  };
  Surface S(8 * 28 + 4, 2 * 28 + 4, kPaper);
  P()->DrawGalleryBackground(S.Canvas(), TRect(0, 0, S.Width(), S.Height()));
  Integer X = 4;
  for (const TkxGalleryItemViewState& AState : kStates) {
    // The item is 24 x 24. The swatch below it is 16 x 16, set in by 4 so that both share a centre
    // line.
    const TRect AItem(X, 4, X + 24, 28), ASwatch(X + 4, 32, X + 20, 48);
    // The selection comes first because its fill covers the whole item and would tint an image
    // frame drawn before it.
    P()->DrawGalleryItemSelection(S.Canvas(), AItem, AState);
    P()->DrawGalleryItemImageFrame(S.Canvas(), gxRectInflate(AItem, -6));
    // The swatch colour is set in by 2, which is the width of the two selection rings drawn around
    // it, so the rings do not cover it.
    S.Canvas()->FillRect(gxRectInflate(ASwatch, -2), TColor(0x3070C0));
    P()->DrawColorGalleryItemSelection(S.Canvas(), ASwatch, AState);
    X += 28;
  }
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersLists_GallerySelections.png"));
}

// One row per button kind, one column per state, and a last column with the button held down.
TEST_F(PainterLists, GoldenAlertWindowButtons) {
  Surface S(6 * 22 + 8, 6 * 22 + 8, clWhite);
  for (Integer AKind = awbkClose; AKind <= awbkCustom; ++AKind) {
    Integer X = 4;
    for (const TgxButtonState AState : {gxbsDefault, gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled}) {
      P()->DrawAlertWindowButton(S.Canvas(), TRect(X, 4 + AKind * 22, X + 20, 24 + AKind * 22), AState,
                                 TkxAlertWindowButtonKind(AKind), false);
      X += 22;
    }
    // After five states X has reached 4 + 5 * 22 = 114. The held-down button is moved a further 4,
    // to 118, which sets its column apart and still leaves 2 pixels of the 140-pixel sheet at the
    // right.
    P()->DrawAlertWindowButton(S.Canvas(), TRect(X + 4, 4 + AKind * 22, X + 24, 24 + AKind * 22), gxbsNormal,
                               TkxAlertWindowButtonKind(AKind), true);
  }
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersLists_AlertWindowButtons.png"));
}

// A selected page beside an unselected one on the preview background.
TEST_F(PainterLists, GoldenPrintPreviewPage) {
  Surface S(120, 90, kPaper);
  P()->DrawPrintPreviewBackground(S.Canvas(), TRect(0, 0, 120, 90));
  // The content is 6 pixels in from the left and top but 8 from the right and bottom. The extra 2
  // are for the shadow, so the visible frame is equally wide on all sides.
  P()->DrawPrintPreviewPageBackground(S.Canvas(), TRect(8, 8, 56, 74), TRect(14, 14, 48, 66), true, true);
  P()->DrawPrintPreviewPageBackground(S.Canvas(), TRect(64, 8, 112, 74), TRect(70, 14, 104, 66), false, true);
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersLists_PrintPreviewPage.png"));
}

// A drop-down list with a selected item and a separator, and a breadcrumb edit with a hot node, a pressed
// delimiter, its drop-down button and a progress chunk, with the label line and a message box below.
TEST_F(PainterLists, GoldenListAndBreadcrumb) {
  Surface S(150, 110, clWhite);
  TgxCanvas* C = S.Canvas();
  // The coordinates follow the painter's own metrics at 96 dots per inch: with a border of 3 the
  // items run from 7 to 61, and the separator from 23 to 31 is 8 high.
  P()->DrawDropDownListBoxBackground(C, TRect(4, 4, 64, 60), true);
  P()->DrawDropDownListBoxSelection(C, TRect(7, 7, 61, 23), TRect(7, 7, 27, 57));
  P()->DrawDropDownListBoxSeparator(C, TRect(7, 23, 61, 31), TRect(7, 7, 27, 57));

  const TRect AEdit(70, 4, 146, 26);
  // The borders call draws edges and no inside, so the editor's background is filled here first.
  C->FillRect(AEdit, P()->BreadcrumbEditBackgroundColor(kxbcsNormal));
  P()->DrawBreadcrumbEditBorders(C, AEdit, gxBordersAll, kxbcsNormal);
  // The chunk starts one pixel in, inside the border, and goes before the node, so that the hot
  // button lies on top of the progress.
  P()->DrawBreadcrumbEditProgressChunk(C, TRect(71, 5, 100, 25));
  P()->DrawBreadcrumbEditNode(C, TRect(72, 6, 96, 24), kxbcbsHot, true);
  P()->DrawBreadcrumbEditNodeDelimiter(C, TRect(96, 6, 112, 24), kxbcbsPressed);
  // Buttons and their glyphs are separate calls. The glyph must come second, or the button face
  // would cover it.
  P()->DrawBreadcrumbEditNodeDelimiterGlyph(C, TRect(96, 6, 112, 24), kxbcbsPressed);
  P()->DrawBreadcrumbEditDropDownButton(C, TRect(128, 6, 144, 24), kxbcbsNormal, true);
  P()->DrawBreadcrumbEditDropDownButtonGlyph(C, TRect(128, 6, 144, 24), kxbcbsNormal, true);

  P()->DrawLabelLine(C, TRect(70, 34, 146, 36), clDefault, clDefault, false);
  auto AFont = MakeOwned<TFont>();
  AFont->SetName(u"Arial"), AFont->SetSize(9);
  P()->DrawMessageBox(C, TRect(4, 66, 146, 106), u"No data to display", AFont.get(), clNone);
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersLists_ListAndBreadcrumb.png"));
}

} // namespace
