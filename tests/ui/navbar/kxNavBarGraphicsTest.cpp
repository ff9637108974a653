// The shared graphics: the style-sheet parser (sizes with units, weights, decorations, "#" colours short,
// bad and black, colour names), the explorer-bar fonts and border colour read from a sheet, the
// colour sets of each XP scheme through the theme's colour name, and without visual styles, and the ten
// pictures of the program's resources with what the views read from them.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/runtime/Finally.h"
#include "platform/window/UxTheme.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/navbar/kxNavBarGraphics.h"

namespace {

// The font starts at size 10 in grey, so a value the parser does not take shows as 10 or AStart
// left as they were.
TEST(NavBarStyleSheet, FontsTakeSizeWeightDecorationAndColourOfTheirStyle) {
  struct Case {
    const char16_t* Line;
    Integer Size;
    bool Bold, Underline;
    TColor Color;
  };
  const TColor AStart = clGray;
  // Sizes keep their number whatever the unit: 8pt gives 8 and 11px gives 11. The word "small" and
  // 99999999999, which does not fit an Integer, leave 10. Black is expected to count as no colour,
  // so #000000 leaves grey just as the two-digit #12 and the non-hex #GG0000 do.
  const Case kCases[] = {
      {u"A {font-size: 8pt; font-weight: bold; color: #FF8000}", 8, true, false,
       static_cast<TColor>(RGB(0xFF, 0x80, 0))},
      {u"A {FONT-SIZE: 11px; text-decoration: underline}", 11, false, true, AStart},
      {u"A {font-size: small; font-weight: normal; text-decoration: none}", 10, false, false, AStart},
      {u"A {color: #000000}", 10, false, false, AStart},
      {u"A {color: #12}", 10, false, false, AStart},
      {u"A {color: #GG0000}", 10, false, false, AStart},
      {u"A {color: red}", 10, false, false, clRed},
      {u"A {color: nonsense}", 10, false, false, AStart},
      {u"A:HOVER {font-size: 30}", 10, false, false, AStart},
      {u"A {font-size: 99999999999}", 10, false, false, AStart},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(StringToUTF8(C.Line));
    // The BODY rule stands in front of the tested one with a size that no row expects, so a parser
    // that took the first rule instead of the named one would show up as 9.
    auto* AParser = New<TkxStyleSheetParser>(String(u"BODY {font-size: 9}\n") + C.Line);
    TFont* AFont = New<TFont>();
    auto Free = Finally([&] {
      AFont->Free();
      AParser->Free();
    });
    AFont->SetSize(10);
    AFont->SetColor(AStart);
    // The name is passed with its trailing space. "A:HOVER" does not begin with "A ", and its row
    // expects the 30 to be passed over.
    AParser->ParseFont(AFont, u"A ");
    EXPECT_EQ(AFont->Size(), C.Size);
    EXPECT_EQ(AFont->Style().Contains(fsBold), C.Bold);
    EXPECT_EQ(AFont->Style().Contains(fsUnderline), C.Underline);
    EXPECT_EQ(AFont->Color(), C.Color);
  }
}

// The fonts and the border colour are globals that applying a sheet writes. They are read right
// after the first call with no Create before it in this test, so they must exist by then.
TEST(NavBarStyleSheet, TheExplorerBarTakesItsFontsAndBorderFromTheSheet) {
  ApplyXPExplorerBarStyleSheet(u"BODY {font-size: 9pt}\n"
                               u".LEARNABOUTCAPTION {font-weight: bold; color: #203040}\n"
                               u"A:HOVER {text-decoration: underline}\n"
                               u".LEARNABOUTBOX {border: 1px solid '#A0B0C0'}");
  const TColor ACaption = static_cast<TColor>(RGB(0x20, 0x30, 0x40));
  // The sheet has one caption rule and no hover form of it, so the normal and the hot header font
  // must come out alike.
  for (TFont* AFont : {kxXPExplorerBarGroupHeaderFont, kxXPExplorerBarGroupHeaderFontHot}) {
    EXPECT_TRUE(AFont->Style().Contains(fsBold));
    EXPECT_EQ(AFont->Color(), ACaption);
  }
  // The item fonts draw on two rules: the 9 comes from BODY, while the underline of A:HOVER may
  // reach the hot font alone.
  EXPECT_EQ(kxXPExplorerBarItemFont->Size(), 9);
  EXPECT_FALSE(kxXPExplorerBarItemFont->Style().Contains(fsUnderline));
  EXPECT_TRUE(kxXPExplorerBarItemFontHot->Style().Contains(fsUnderline));
  EXPECT_EQ(kxXPExplorerBarGroupBorderColor, static_cast<TColor>(RGB(0xA0, 0xB0, 0xC0)));
  // A malformed colour is left out; the sheet is still read.
  kxXPExplorerBarGroupBorderColor = clNone;
  // #A0B has three digits where six are needed. The border was set to clNone just before, so the
  // colour of the earlier sheet cannot pass for a result of this one.
  EXPECT_NO_THROW(ApplyXPExplorerBarStyleSheet(u".LEARNABOUTBOX {border: 1px solid #A0B}\n"
                                               u".LEARNABOUTCAPTION {color: #zz0000; font-weight: bold}"));
  EXPECT_EQ(kxXPExplorerBarGroupBorderColor, clNone);
  EXPECT_TRUE(kxXPExplorerBarGroupHeaderFont->Style().Contains(fsBold));
  // Without the shell's sheet the set is made all the same.
  CreateXPExplorerBarColors();
  EXPECT_NE(kxXPExplorerBarItemFont, nullptr);
  EXPECT_EQ(kxXPExplorerBarBackground, nullptr);
  // One release must empty the set although two sheets were applied earlier, so applying a sheet
  // must not call for a release of its own.
  ReleaseXPExplorerBarColors();
  EXPECT_EQ(kxXPExplorerBarItemFont, nullptr);
}

TEST(NavBarColorSets, EachXPSchemeGivesItsColoursAndNoVisualStylesGiveSystemMixes) {
  // The colour name outlives the test, so it is put back to Light on every way out, an exception
  // included.
  auto Restore = Finally([] { KxSetThemeColorName(u"Light"); });
  struct Case {
    const char16_t* ColorName;
    bool VisualStyles;
    Integer Scheme;
    TColor SpecialCaption1, SpecialCaption2, SpecialFontHot, Office11Background1;
  };
  // A TColor holds blue, green, red from the high byte down: 0x408C77 is red 0x77, green 0x8C,
  // blue 0x40. Scheme 0 is reached in two ways, by a name that is none of the three schemes
  // (Light) and by switching visual styles off, which must win even over HomeStead. Both then
  // expect the system colours and an even mix of button face and window.
  const Case kCases[] = {
      {u"HomeStead", true, 2, 0x408C77, 0x67A896, 0xB8E7E0, 0xE7F2F3},
      {u"NormalColor", true, 1, 0xB54900, 0xCE5D29, 0xFF8E42, 0xFADAC4},
      {u"Metallic", true, 3, 0x927777, 0xC7B6B4, 0xE6E6E6, 0xF4EEEE},
      {u"Light", true, 0, paintertest::Rgb(clHighlight), paintertest::Rgb(clHighlight),
       paintertest::Rgb(clCaptionText), kxGetMiddleRGB(clBtnFace, clWindow, 50)},
      {u"HomeStead", false, 0, paintertest::Rgb(clHighlight), paintertest::Rgb(clHighlight),
       paintertest::Rgb(clCaptionText), kxGetMiddleRGB(clBtnFace, clWindow, 50)},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(StringToUTF8(C.ColorName) + (C.VisualStyles ? "" : " without visual styles"));
    paintertest::ScopedVisualStyles AStyles(C.VisualStyles);
    // Styles and name must both be set before the sets are created, as the expected colours depend
    // on them.
    KxSetThemeColorName(C.ColorName);
    EXPECT_EQ(XPScheme(), C.Scheme);
    CreateAdvExplorerBarColors();
    CreateOffice11NavBarColors();
    EXPECT_EQ(kxAdvExplorerBarSpecialGroupCaptionColor1, C.SpecialCaption1);
    EXPECT_EQ(kxAdvExplorerBarSpecialGroupCaptionColor2, C.SpecialCaption2);
    EXPECT_EQ(kxAdvExplorerBarSpecialGroupFontHotColor, C.SpecialFontHot);
    EXPECT_EQ(kxOffice11BackgroundColor1, C.Office11Background1);
    // Both sets are released within the row, so that the next one does not create them while they
    // are still in use.
    ReleaseOffice11NavBarColors();
    ReleaseAdvExplorerBarColors();
  }
}

} // namespace

namespace {

struct Picture {
  // This is the address of the global pointer, not the bitmap itself, so one entry can be followed
  // from before loading until the pointer is null again.
  TBitmap** Bitmap;
  Integer Width, Height;
};

// The ten pictures by the set that loads them.
struct PictureSet {
  const char* Name;
  void (*CreateSet)();
  void (*ReleaseSet)();
  std::vector<Picture> Pictures;
};

// Taking the addresses needs no loaded picture, so the list may be built at any time. The order
// matters: EachPictureCarriesWhatItsViewReads picks the navigation pane as index 2.
std::vector<PictureSet> PictureSets() {
  return {{"advanced explorer bar",
           CreateAdvExplorerBarColors,
           ReleaseAdvExplorerBarColors,
           {{&kxAdvExplorerBarGroupCaptionCollapseSignBitmap, 22, 22},
            {&kxAdvExplorerBarGroupCaptionExpandSignBitmap, 22, 22}}},
          {"office 11",
           CreateOffice11NavBarColors,
           ReleaseOffice11NavBarColors,
           {{&kxOffice11CaptionCollapseSignBitmap, 16, 16}, {&kxOffice11CaptionExpandSignBitmap, 16, 16}}},
          {"navigation pane",
           CreateOffice11NavPaneColors,
           ReleaseOffice11NavPaneColors,
           {{&kxOffice11NavPaneOverflowPanelBitmap, 13, 17},
            {&kxOffice11NavPaneSplitterBitmap, 37, 5},
            {&kxOffice11NavPaneArrowUpBitmap, 16, 16},
            {&kxOffice11NavPaneArrowDownBitmap, 16, 16},
            {&kxOffice11NavPaneDefaultLargeBitmap, 32, 32},
            {&kxOffice11NavPaneDefaultSmallBitmap, 16, 16}}}};
}

// Every colour of the picture other than its first pixel's.
std::set<TColor> ColoursBesideTheKey(TBitmap* ABitmap) {
  std::set<TColor> AResult;
  // The top left pixel is taken as background. Its colour is left out wherever it occurs, so a
  // picture of one colour gives an empty set.
  const TColor AKey = ABitmap->Canvas()->Pixels(0, 0);
  for (Integer Y = 0; Y < ABitmap->Height(); ++Y)
    for (Integer X = 0; X < ABitmap->Width(); ++X)
      if (ABitmap->Canvas()->Pixels(X, Y) != AKey) AResult.insert(ABitmap->Canvas()->Pixels(X, Y));
  return AResult;
}

// The users of a set go 1, 2, then 1 with the pictures still loaded, then 0 with the pointers
// null. This holds only if nothing else is using the set when the test starts.
TEST(NavBarResourcePictures, EachSetIsLoadedByItsFirstUserAndFreedByItsLast) {
  for (const PictureSet& S : PictureSets()) {
    SCOPED_TRACE(S.Name);
    S.CreateSet();
    S.CreateSet();
    S.ReleaseSet();
    for (const Picture& P : S.Pictures) {
      // This one has to stop the test, since the next lines dereference the pointer.
      ASSERT_NE(*P.Bitmap, nullptr);
      EXPECT_EQ((*P.Bitmap)->Width(), P.Width);
      EXPECT_EQ((*P.Bitmap)->Height(), P.Height);
    }
    S.ReleaseSet();
    for (const Picture& P : S.Pictures)
      EXPECT_EQ(*P.Bitmap, nullptr);
    S.ReleaseSet(); // one release too many changes nothing
  }
}

// What the views read from the pictures: the advanced signs mark the sign colour in pure blue over an
// 8-bit picture; the Office 2003 signs keep black and grade at least two greys by their red; the
// navigation pane's pictures are transparent in magenta.
TEST(NavBarResourcePictures, EachPictureCarriesWhatItsViewReads) {
  CreateAdvExplorerBarColors();
  CreateOffice11NavBarColors();
  CreateOffice11NavPaneColors();
  auto Release = Finally([] {
    ReleaseAdvExplorerBarColors();
    ReleaseOffice11NavBarColors();
    ReleaseOffice11NavPaneColors();
  });
  for (TBitmap* B :
       {kxAdvExplorerBarGroupCaptionCollapseSignBitmap, kxAdvExplorerBarGroupCaptionExpandSignBitmap}) {
    EXPECT_EQ(B->PixelFormat(), pf8bit);
    // In TColor order 0xFF0000 is pure blue, not red.
    EXPECT_TRUE(ColoursBesideTheKey(B).count(static_cast<TColor>(0xFF0000)));
  }
  for (TBitmap* B : {kxOffice11CaptionCollapseSignBitmap, kxOffice11CaptionExpandSignBitmap}) {
    std::set<Integer> AReds;
    bool ABlack = false;
    for (TColor C : ColoursBesideTheKey(B)) {
      ABlack = ABlack || C == clBlack;
      // Black is kept out of the reds, or its 0 would count as a shade: black with the single grey
      // 0x80 must give one entry and fail the check for two.
      if (C != clBlack) {
        EXPECT_EQ(GetRValue(C), GetGValue(C)) << "a grey";
        AReds.insert(GetRValue(C));
      }
    }
    EXPECT_TRUE(ABlack);
    EXPECT_GE(AReds.size(), 2u);
  }
  // The list is held in a variable because a loop straight over PictureSets()[2].Pictures would
  // run on a vector already destroyed with its temporary.
  const std::vector<PictureSet> ASets = PictureSets();
  for (const Picture& P : ASets[2].Pictures) {
    EXPECT_TRUE((*P.Bitmap)->Transparent());
    // The mask drops the high byte, which in a TColor can carry flags beside the colour.
    EXPECT_EQ((*P.Bitmap)->TransparentColor() & 0xFFFFFF, clFuchsia);
  }
}

// The ten pictures side by side, four times their size, on grey.
TEST(NavBarResourcePictures, Sheet) {
  for (const PictureSet& S : PictureSets())
    S.CreateSet();
  // The list is built afresh here, which works because it names the same globals and functions as
  // the one that created the sets.
  auto Release = Finally([] {
    for (const PictureSet& S : PictureSets())
      S.ReleaseSet();
  });
  constexpr Integer kScale = 4, kGap = 8;
  // Starting from one gap, each picture adds its scaled width and a gap after it. The ten widths
  // sum to 206, so the sheet is 206 * 4 + 11 * 8 = 912 wide. The tallest picture, 32, makes it 32
  // * 4 + 16 = 144 high.
  Integer AWidth = kGap, AHeight = 0;
  for (const PictureSet& S : PictureSets())
    for (const Picture& P : S.Pictures) {
      AWidth += P.Width * kScale + kGap;
      AHeight = std::max(AHeight, P.Height * kScale + 2 * kGap);
    }
  kxtest::RgbaImage AImage(AWidth, AHeight);
  for (Integer Y = 0; Y < AHeight; ++Y)
    for (Integer X = 0; X < AWidth; ++X)
      AImage.Set(X, Y, 128, 128, 128);
  Integer ALeft = kGap;
  for (const PictureSet& S : PictureSets())
    for (const Picture& P : S.Pictures) {
      for (Integer Y = 0; Y < P.Height * kScale; ++Y)
        for (Integer X = 0; X < P.Width * kScale; ++X) {
          // Integer division repeats each source pixel over a 4 by 4 block: for a width of 22, X
          // runs to 87 and 87 / 4 is 21, the last column. Pixels are copied as stored, so
          // transparent colours show on the sheet.
          const TColor C = (*P.Bitmap)->Canvas()->Pixels(X / kScale, Y / kScale);
          AImage.Set(ALeft + X, kGap + Y, GetRValue(C), GetGValue(C), GetBValue(C));
        }
      ALeft += P.Width * kScale + kGap;
    }
  EXPECT_TRUE(kxtest::MatchesGolden(AImage, "resource_pictures.png"));
}

} // namespace
