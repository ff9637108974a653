// The shared graphics: the style-sheet parser (sizes with units, weights, decorations, "#" colours short,
// bad and black, colour names), the explorer-bar fonts and border colour read from a sheet, and the
// colour sets of each XP scheme through the theme's colour name, and without visual styles.
#include <gtest/gtest.h>

#include "platform/runtime/Finally.h"
#include "platform/window/UxTheme.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/navbar/kxNavBarGraphics.h"

namespace {

TEST(NavBarStyleSheet, FontsTakeSizeWeightDecorationAndColourOfTheirStyle) {
  struct Case {
    const char16_t* Line;
    Integer Size;
    bool Bold, Underline;
    TColor Color;
  };
  const TColor AStart = clGray;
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
    auto* AParser = New<TkxStyleSheetParser>(String(u"BODY {font-size: 9}\n") + C.Line);
    TFont* AFont = New<TFont>();
    auto Free = Finally([&] {
      AFont->Free();
      AParser->Free();
    });
    AFont->SetSize(10);
    AFont->SetColor(AStart);
    AParser->ParseFont(AFont, u"A ");
    EXPECT_EQ(AFont->Size(), C.Size);
    EXPECT_EQ(AFont->Style().Contains(fsBold), C.Bold);
    EXPECT_EQ(AFont->Style().Contains(fsUnderline), C.Underline);
    EXPECT_EQ(AFont->Color(), C.Color);
  }
}

TEST(NavBarStyleSheet, TheExplorerBarTakesItsFontsAndBorderFromTheSheet) {
  ApplyXPExplorerBarStyleSheet(u"BODY {font-size: 9pt}\n"
                               u".LEARNABOUTCAPTION {font-weight: bold; color: #203040}\n"
                               u"A:HOVER {text-decoration: underline}\n"
                               u".LEARNABOUTBOX {border: 1px solid '#A0B0C0'}");
  const TColor ACaption = static_cast<TColor>(RGB(0x20, 0x30, 0x40));
  for (TFont* AFont : {kxXPExplorerBarGroupHeaderFont, kxXPExplorerBarGroupHeaderFontHot}) {
    EXPECT_TRUE(AFont->Style().Contains(fsBold));
    EXPECT_EQ(AFont->Color(), ACaption);
  }
  EXPECT_EQ(kxXPExplorerBarItemFont->Size(), 9);
  EXPECT_FALSE(kxXPExplorerBarItemFont->Style().Contains(fsUnderline));
  EXPECT_TRUE(kxXPExplorerBarItemFontHot->Style().Contains(fsUnderline));
  EXPECT_EQ(kxXPExplorerBarGroupBorderColor, static_cast<TColor>(RGB(0xA0, 0xB0, 0xC0)));
  // A malformed colour is left out; the sheet is still read.
  kxXPExplorerBarGroupBorderColor = clNone;
  EXPECT_NO_THROW(ApplyXPExplorerBarStyleSheet(u".LEARNABOUTBOX {border: 1px solid #A0B}\n"
                                               u".LEARNABOUTCAPTION {color: #zz0000; font-weight: bold}"));
  EXPECT_EQ(kxXPExplorerBarGroupBorderColor, clNone);
  EXPECT_TRUE(kxXPExplorerBarGroupHeaderFont->Style().Contains(fsBold));
  // Without the shell's sheet the set is made all the same.
  CreateXPExplorerBarColors();
  EXPECT_NE(kxXPExplorerBarItemFont, nullptr);
  EXPECT_EQ(kxXPExplorerBarBackground, nullptr);
  ReleaseXPExplorerBarColors();
  EXPECT_EQ(kxXPExplorerBarItemFont, nullptr);
}

TEST(NavBarColorSets, EachXPSchemeGivesItsColoursAndNoVisualStylesGiveSystemMixes) {
  auto Restore = Finally([] { KxSetThemeColorName(u"Light"); });
  struct Case {
    const char16_t* ColorName;
    bool VisualStyles;
    Integer Scheme;
    TColor SpecialCaption1, SpecialCaption2, SpecialFontHot, Office11Background1;
  };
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
    KxSetThemeColorName(C.ColorName);
    EXPECT_EQ(XPScheme(), C.Scheme);
    CreateAdvExplorerBarColors();
    CreateOffice11NavBarColors();
    EXPECT_EQ(kxAdvExplorerBarSpecialGroupCaptionColor1, C.SpecialCaption1);
    EXPECT_EQ(kxAdvExplorerBarSpecialGroupCaptionColor2, C.SpecialCaption2);
    EXPECT_EQ(kxAdvExplorerBarSpecialGroupFontHotColor, C.SpecialFontHot);
    EXPECT_EQ(kxOffice11BackgroundColor1, C.Office11Background1);
    ReleaseOffice11NavBarColors();
    ReleaseAdvExplorerBarColors();
  }
}

} // namespace
