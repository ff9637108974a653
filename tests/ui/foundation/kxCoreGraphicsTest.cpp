/*
 * Checks colour conversions between TColor, alpha colours, HSV and HSL, the name tables, and the
 * lighten, darken and mix routines. TColor keeps red in the low byte and alpha colours keep blue
 * there, so expected values are built with RGBColor or written out in the other order. System
 * colours depend on the machine, so their expected values are read from the system when the test
 * runs. The two name tables are also checked against each other row by row, which ties the order
 * and spelling of one to the other.
 */
#include "ui/foundation/kxCoreGraphics.h"

#include <gtest/gtest.h>

namespace {

// Parts must be 0 to 255, as nothing is masked: RGBColor(1, 2, 4) is 0x00040201.
TColor RGBColor(Integer R, Integer G, Integer B) {
  return R | G << 8 | B << 16;
}

// The current RGB value of a system colour, from the system's table.
TColor SysRGB(TColor C) {
  // The low byte of a system colour is its index for GetSysColor; the mask drops the marker bits
  // above it.
  return static_cast<TColor>(GetSysColor(C & 0xFF));
}

TEST(kxCoreGraphics, AlphaColorMarkersAndSystemColours) {
  const TColor Face = SysRGB(clBtnFace);
  // Alpha goes to the top byte while red and blue change places; green stays where it is.
  EXPECT_EQ(0xFF000000u | (Face & 0xFF) << 16 | (Face & 0xFF00) | ((Face >> 16) & 0xFF),
            kxColorToAlphaColor(clBtnFace, 255));
  EXPECT_EQ(Face, kxAlphaColorToColor(kxColorToAlphaColor(clBtnFace, 255))); // no longer a system colour
  // clNone and clDefault become fixed marker values, in which the alpha argument does not show.
  EXPECT_EQ(0u, kxColorToAlphaColor(clNone, 255));
  EXPECT_EQ(0x00010203u, kxColorToAlphaColor(clDefault, 128));

  // Starts at 99 so that a 0 afterwards proves the call wrote it.
  Byte Alpha = 99;
  EXPECT_EQ(clNone, kxAlphaColorToColor(0, Alpha));
  EXPECT_EQ(0, Alpha);
  EXPECT_EQ(clDefault, kxAlphaColorToColor(0x00010203));
  // One step away from the clDefault marker, so it is read as an ordinary colour with alpha 0.
  EXPECT_EQ(RGBColor(1, 2, 4), kxAlphaColorToColor(0x00010204, Alpha));
  EXPECT_EQ(0, Alpha);
  EXPECT_EQ(0x80FF0000u, kxMakeAlphaColor(0x80, 0xFF, 0, 0));
  // RGBQUAD lists blue, green, red, reserved: the red 0xFF lands in the low byte and 0x7F in the
  // top one.
  EXPECT_EQ(static_cast<TColor>(0x7F0000FF), kxRGBQuadToColor(RGBQUAD{0, 0, 0xFF, 0x7F}));
}

TEST(kxCoreGraphics, ColorByName) {
  struct Case {
    const char16_t* Name;
    bool Found;
    TColor Color;
  };
  // Letter case does not matter, but spelling does: "LightGrey" is found and "lightgray" is not.
  // Names of system colours give the system constant, not its current RGB value.
  const Case kCases[] = {
      {u"MediumPurple", true, RGBColor(0x93, 0x70, 0xDB)},
      {u"darkseagreen", true, RGBColor(0x8F, 0xBC, 0x8F)},
      {u"lightgray", false, 0},
      {u"LightGrey", true, RGBColor(0xD3, 0xD3, 0xD3)},
      {u"threedshadow", true, clBtnShadow},
      {u"threedhighlight", true, clBtnHighlight},
      {u"threedlightshadow", true, cl3DLight},
      {u"highlighttext", true, clHighlightText},
      {u"nosuchcolour", false, 0},
  };
  for (const Case& C : kCases) {
    TColor Color = 0;
    EXPECT_EQ(C.Found, gxColorByName(C.Name, Color)) << String(C.Name).size();
    // For a name that is not found the row's 0 is only a filler and is not compared.
    if (C.Found) {
      EXPECT_EQ(C.Color, Color);
    }
  }
  // Both mediumpurple rows hold the same value.
  EXPECT_EQ(gxColorsByName[84].Color, gxColorsByName[86].Color);
}

TEST(kxCoreGraphics, NamedAndHtmlTablesAgree) {
  // One less than the 141 web rows walked below, since that table holds mediumpurple twice.
  EXPECT_EQ(140, TkxAlphaColors::NamedColorCount());
  TkxAlphaColor A = 0;
  ASSERT_TRUE(TkxAlphaColors::FindColorByName(u"DARKSEAGREEN", A));
  EXPECT_EQ(0xFF8FBC8Fu, A);
  ASSERT_TRUE(TkxAlphaColors::FindColorByName(u"AliceBlue", A));
  EXPECT_EQ(0xFFF0F8FFu, A);
  String Name;
  ASSERT_TRUE(TkxAlphaColors::FindNameByColor(0xFFFF8C00u, Name));
  EXPECT_TRUE(Name == u"DarkOrange");

  // Every web colour of the alpha table matches the TColor table row of the same name.
  for (Integer Row = 0; Row < 141; ++Row) {
    String N = gxColorsByName[Row].Name;
    // The tables spell this one name differently, so it is changed before the lookup.
    if (N == u"lightgrey") N = u"lightgray";
    ASSERT_TRUE(TkxAlphaColors::FindColorByName(N, A)) << Row;
    EXPECT_EQ(gxColorsByName[Row].Color, kxAlphaColorToColor(A)) << Row;
  }

  // Every HTML keyword shows the same system colour as the TColor keyword of the same name.
  for (Integer Row = 141; Row < gxColorsByNameCount; ++Row) {
    if (!TkxAlphaColors::FindColorByHtmlName(gxColorsByName[Row].Name, A)) continue; // threedshadow
    // The alpha colour comes back as plain RGB, so the table's system constant must be resolved
    // before comparing.
    EXPECT_EQ(SysRGB(gxColorsByName[Row].Color), kxAlphaColorToColor(A)) << Row;
  }
  // The HTML lookup takes the "grey" spelling, unlike the web colour lookup above, which is given
  // "gray".
  ASSERT_TRUE(TkxAlphaColors::FindColorByHtmlName(u"lightgrey", A));
  EXPECT_EQ(0xFFD3D3D3u, A);
  EXPECT_EQ(TkxAlphaColors::GetSystemAlphaColor(cControlLightLight), TkxAlphaColors::ControlLightLight());
  ASSERT_TRUE(TkxAlphaColors::FindColorByName(u"ControlLightLight", A));
  EXPECT_EQ(kxColorToAlphaColor(clBtnHighlight), A);
  // The listener's window refreshes the colours when the system announces a change.
  TUpdateSystemColorsListener* Listener = TkxAlphaColors::SystemColorsListener();
  ASSERT_NE(nullptr, Listener);
  ASSERT_TRUE(IsWindow(Listener->Handle()));
  // SendMessageW returns only after the window has handled the message, so the next check sees the
  // refreshed colour.
  SendMessageW(Listener->Handle(), WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(kxColorToAlphaColor(clWindow), TkxAlphaColors::Window());
}

TEST(kxCoreGraphics, HsvAndHslConversions) {
  struct HsvCase {
    TColor Color;
    double H, S, V;
  };
  // In the last row green is the largest part and red the smallest: hue is 60 * (2 + 64 / 128) =
  // 150, saturation (128 - 0) / 128 = 1. Greys have no hue, and 0 is expected for them.
  const HsvCase kHsv[] = {
      {clRed, 0, 1, 1},
      {clBlue, 240, 1, 1},
      {clWhite, 0, 0, 1},
      {clBlack, 0, 0, 0},
      {RGBColor(0, 128, 64), 150, 1, 128 / 255.0},
  };
  for (const HsvCase& C : kHsv) {
    TkxHSV HSV;
    kxColorToHSV(C.Color, HSV);
    EXPECT_DOUBLE_EQ(C.H, HSV.H) << std::hex << C.Color;
    EXPECT_DOUBLE_EQ(C.S, HSV.S) << std::hex << C.Color;
    EXPECT_DOUBLE_EQ(C.V, HSV.V) << std::hex << C.Color;
    EXPECT_EQ(C.Color, kxHSVToColor(HSV)) << std::hex << C.Color;
  }
  EXPECT_EQ(clLime, kxHSVToColor(120, 1, 1));
  EXPECT_EQ(RGBColor(128, 128, 128), TkxColorSpaceConverter::HSLToColor(0, 0, 0.5)); // 127.5 to even
  // This tie tells the rounding rule apart: rounding halves up would give 3, whereas 127.5 gives
  // 128 under both rules.
  EXPECT_EQ(RGBColor(2, 2, 2), TkxColorSpaceConverter::HSLToColor(0, 0, 2.5 / 255)); // 2.5 to even
  TkxHSV None;
  kxColorToHSV(clNone, None);
  EXPECT_EQ(0, None.V);

  // Round trips through HSL over a spread of colours.
  for (Integer R = 0; R < 256; R += 51)
    for (Integer G = 0; G < 256; G += 17)
      for (Integer B = 0; B < 256; B += 85) {
        // The steps reach both 0 and 255 in each channel and give 6 * 16 * 4 = 384 colours. Each
        // must come back exactly, so HSL has to keep enough precision.
        TkxHSL HSL;
        TkxColorSpaceConverter::ColorToHSL(RGBColor(R, G, B), HSL);
        ASSERT_EQ(RGBColor(R, G, B), TkxColorSpaceConverter::HSLToColor(HSL)) << R << "," << G << "," << B;
      }
}

TEST(kxCoreGraphics, ColourArithmetic) {
  // The percentage is the share of the original colour that is kept, so 0 gives pure white. Here
  // 127.5 is cut to 127, unlike kxGetMiddleRGB, which rounds 37.5 up to 38.
  EXPECT_EQ(RGBColor(127, 127, 127), kxGetLighterColor(clBlack, 50));
  EXPECT_EQ(clWhite, kxGetLighterColor(clBlack, 0));
  EXPECT_EQ(RGBColor(127, 127, 127), kxGetDarkerColor(clWhite, 50));
  EXPECT_EQ(RGBColor(200, 100, 0), kxGetMiddleRGB(RGBColor(200, 100, 0), RGBColor(200, 100, 0), 30));
  EXPECT_EQ(RGBColor(38, 0, 0), kxGetMiddleRGB(clBlack, RGBColor(75, 0, 0), 50)); // 37.5 rounds up
  // The system colour is resolved first; the mask then flips the three colour bytes and leaves the
  // top byte zero.
  EXPECT_EQ(static_cast<TColor>(0x00FFFFFF ^ SysRGB(clBtnFace)), kxInvertColor(clBtnFace));

  TkxHSV Before, After;
  const TColor Grey = RGBColor(100, 100, 100);
  kxColorToHSV(kxGetColorTint(Grey, 50), After);
  kxColorToHSV(Grey, Before);
  EXPECT_GT(After.V, Before.V);
  // A lighter tint of a grey must stay grey.
  EXPECT_EQ(0, After.S);
  kxColorToHSV(kxGetColorTint(Grey, -50), After);
  EXPECT_LT(After.V, Before.V);
  // Needs a colour with some saturation, because a grey would stay at 0 and show no increase.
  kxColorToHSV(kxGetColorTint(RGBColor(200, 100, 100), -50), After);
  kxColorToHSV(RGBColor(200, 100, 100), Before);
  EXPECT_GT(After.S, Before.S); // darker and more saturated
}

} // namespace
