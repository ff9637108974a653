/*
 * Converts between TColor, which keeps red in its low byte, and TkxAlphaColor, which keeps alpha
 * in its top byte and blue in its low one, and adds colour names, shading and the HSL and HSV
 * spaces. Most colour routines resolve system colours through RGBOf before touching channels. Name
 * and system colour lookups share one TAlphaColorTables object, built on first use. Its listener
 * window answers a change of the Windows colours by calling UpdateSystemColors, which rewrites the
 * system entries in place, so values read earlier by callers stay as they were.
 */
#include "ui/foundation/kxCoreGraphics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/forms/AllocHWnd.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxCoreClasses.h"

namespace {

// A TColor reads 0xBBGGRR: 0xD7EBFA has red 0xFA, green 0xEB and blue 0xD7.
Byte RValue(TColor C) {
  return static_cast<Byte>(C);
}
Byte GValue(TColor C) {
  return static_cast<Byte>(static_cast<Cardinal>(C) >> 8);
}
Byte BValue(TColor C) {
  return static_cast<Byte>(static_cast<Cardinal>(C) >> 16);
}
// Each channel is cut to 8 bits, so 256 would wrap to 0; callers have to bring their sums into 0
// .. 255 first. The top byte stays 0, so the result is never taken for a system colour.
TColor MakeColor(Integer R, Integer G, Integer B) {
  return static_cast<TColor>(static_cast<Cardinal>(R & 0xFF) | static_cast<Cardinal>(G & 0xFF) << 8 |
                             static_cast<Cardinal>(B & 0xFF) << 16);
}
// The RGB value: a system colour resolves to its current value.
TColor RGBOf(TColor C) {
  const Cardinal V = static_cast<Cardinal>(C);
  // A top byte of 0xFF marks a system colour, with its GetSysColor index in the low byte. Any
  // other top byte is simply dropped below, so clNone and clDefault have to be handled before this
  // call where they matter.
  if ((V & 0xFF000000u) == 0xFF000000u) return static_cast<TColor>(GetSysColor(static_cast<int>(V & 0xFF)));
  return static_cast<TColor>(V & 0xFFFFFF);
}

// Stand for clNone and clDefault in ARGB form, so that both survive a round trip. Their alpha is
// 0, so no visible colour can collide with them; a fully transparent black equals kAlphaNone and
// reads back as clNone.
constexpr TkxAlphaColor kAlphaNone = 0;
constexpr TkxAlphaColor kAlphaDefault = 0x00010203;

} // namespace

// ---------------------------------------------------------------------------------------------------
// TColor routines

bool gxColorIsValid(TColor AColor) {
  // Rules out just the two markers; system colours count as valid.
  return AColor != clNone && AColor != clDefault;
}

bool gxColorIsEqual(TColor AColor1, TColor AColor2) {
  // Compares the stored values, so a system colour differs from the plain RGB value it currently
  // resolves to.
  return AColor1 == AColor2;
}

void gxExchangeColors(TColor& AColor1, TColor& AColor2) {
  std::swap(AColor1, AColor2);
}

TColor gxGetActualColor(TColor AColor, TColor ADefaultColor) {
  // Only clDefault is replaced; clNone passes through.
  return AColor == clDefault ? ADefaultColor : AColor;
}

TColor kxInvertColor(TColor AColor) {
  // The XOR turns each channel V into 255 - V: 0x102030 becomes 0xEFDFCF.
  return static_cast<TColor>(static_cast<Cardinal>(RGBOf(AColor)) ^ 0xFFFFFFu);
}

TColor kxGetNearestColor(TColor AColor) {
  // Resolves a system colour and drops the top byte; no palette is consulted.
  return RGBOf(AColor);
}

// Values are in TColor order, so web colour F0F8FF is stored as 0xFFF8F0. The number of rows must
// match gxColorsByNameCount. The keyword rows near the end store the system colour itself, not its
// RGB value, so a colour found there follows later scheme changes when it is resolved.
const TgxColorInfo gxColorsByName[gxColorsByNameCount] = {
    {u"aliceblue", 0xFFF8F0},
    {u"antiquewhite", 0xD7EBFA},
    {u"aqua", 0xFFFF00},
    {u"aquamarine", 0xD4FF7F},
    {u"azure", 0xFFFFF0},
    {u"beige", 0xDCF5F5},
    {u"bisque", 0xC4E4FF},
    {u"black", 0x000000},
    {u"blanchedalmond", 0xCDEBFF},
    {u"blue", 0xFF0000},
    {u"blueviolet", 0xE22B8A},
    {u"brown", 0x2A2AA5},
    {u"burlywood", 0x87B8DE},
    {u"cadetblue", 0xA09E5F},
    {u"chartreuse", 0x00FF7F},
    {u"chocolate", 0x1E69D2},
    {u"coral", 0x507FFF},
    {u"cornflowerblue", 0xED9564},
    {u"cornsilk", 0xDCF8FF},
    {u"crimson", 0x3C14DC},
    {u"cyan", 0xFFFF00},
    {u"darkblue", 0x8B0000},
    {u"darkcyan", 0x8B8B00},
    {u"darkgoldenrod", 0x0B86B8},
    {u"darkgray", 0xA9A9A9},
    {u"darkgreen", 0x006400},
    {u"darkkhaki", 0x6BB7BD},
    {u"darkmagenta", 0x8B008B},
    {u"darkolivegreen", 0x2F6B55},
    {u"darkorange", 0x008CFF},
    {u"darkorchid", 0xCC3299},
    {u"darkred", 0x00008B},
    {u"darksalmon", 0x7A96E9},
    {u"darkseagreen", 0x8FBC8F},
    {u"darkslateblue", 0x8B3D48},
    {u"darkslategray", 0x4F4F2F},
    {u"darkturquoise", 0xD1CE00},
    {u"darkviolet", 0xD30094},
    {u"deeppink", 0x9314FF},
    {u"deepskyblue", 0xFFBF00},
    {u"dimgray", 0x696969},
    {u"dodgerblue", 0xFF901E},
    {u"firebrick", 0x2222B2},
    {u"floralwhite", 0xF0FAFF},
    {u"forestgreen", 0x228B22},
    {u"fuchsia", 0xFF00FF},
    {u"gainsboro", 0xDCDCDC},
    {u"ghostwhite", 0xFFF8F8},
    {u"gold", 0x00D7FF},
    {u"goldenrod", 0x20A5DA},
    {u"gray", 0x808080},
    {u"green", 0x008000},
    {u"greenyellow", 0x2FFFAD},
    {u"honeydew", 0xF0FFF0},
    {u"hotpink", 0xB469FF},
    {u"indianred", 0x5C5CCD},
    {u"indigo", 0x82004B},
    {u"ivory", 0xF0FFFF},
    {u"khaki", 0x8CE6F0},
    {u"lavender", 0xFAE6E6},
    {u"lavenderblush", 0xF5F0FF},
    {u"lawngreen", 0x00FC7C},
    {u"lemonchiffon", 0xCDFAFF},
    {u"lightblue", 0xE6D8AD},
    {u"lightcoral", 0x8080F0},
    {u"lightcyan", 0xFFFFE0},
    {u"lightgoldenrodyellow", 0xD2FAFA},
    {u"lightgrey", 0xD3D3D3},
    {u"lightgreen", 0x90EE90},
    {u"lightpink", 0xC1B6FF},
    {u"lightsalmon", 0x7AA0FF},
    {u"lightseagreen", 0xAAB220},
    {u"lightskyblue", 0xFACE87},
    {u"lightslategray", 0x998877},
    {u"lightsteelblue", 0xDEC4B0},
    {u"lightyellow", 0xE0FFFF},
    {u"lime", 0x00FF00},
    {u"limegreen", 0x32CD32},
    {u"linen", 0xE6F0FA},
    {u"magenta", 0xFF00FF},
    {u"maroon", 0x000080},
    {u"mediumaquamarine", 0xAACD66},
    {u"mediumblue", 0xCD0000},
    {u"mediumorchid", 0xD355BA},
    {u"mediumpurple", 0xDB7093},
    {u"mediumseagreen", 0x71B33C},
    {u"mediumpurple", 0xDB7093},
    {u"mediumslateblue", 0xEE687B},
    {u"mediumspringgreen", 0x9AFA00},
    {u"mediumturquoise", 0xCCD148},
    {u"mediumvioletred", 0x8515C7},
    {u"midnightblue", 0x701919},
    {u"mintcream", 0xFAFFF5},
    {u"mistyrose", 0xE1E4FF},
    {u"moccasin", 0xB5E4FF},
    {u"navajowhite", 0xADDEFF},
    {u"navy", 0x800000},
    {u"oldlace", 0xE6F5FD},
    {u"olive", 0x008080},
    {u"olivedrab", 0x238E6B},
    {u"orange", 0x00A5FF},
    {u"orangered", 0x0045FF},
    {u"orchid", 0xD670DA},
    {u"palegoldenrod", 0xAAE8EE},
    {u"palegreen", 0x98FB98},
    {u"paleturquoise", 0xEEEEAF},
    {u"palevioletred", 0x9370DB},
    {u"papayawhip", 0xD5EFFF},
    {u"peachpuff", 0xB9DAFF},
    {u"peru", 0x3F85CD},
    {u"pink", 0xCBC0FF},
    {u"plum", 0xDDA0DD},
    {u"powderblue", 0xE6E0B0},
    {u"purple", 0x800080},
    {u"red", 0x0000FF},
    {u"rosybrown", 0x8F8FBC},
    {u"royalblue", 0xE16941},
    {u"saddlebrown", 0x13458B},
    {u"salmon", 0x7280FA},
    {u"sandybrown", 0x60A4F4},
    {u"seagreen", 0x578B2E},
    {u"seashell", 0xEEF5FF},
    {u"sienna", 0x2D52A0},
    {u"silver", 0xC0C0C0},
    {u"skyblue", 0xEBCE87},
    {u"slateblue", 0xCD5A6A},
    {u"slategray", 0x908070},
    {u"snow", 0xFAFAFF},
    {u"springgreen", 0x7FFF00},
    {u"steelblue", 0xB48246},
    {u"tan", 0x8CB4D2},
    {u"teal", 0x808000},
    {u"thistle", 0xD8BFD8},
    {u"tomato", 0x4763FF},
    {u"turquoise", 0xD0E040},
    {u"violet", 0xEE82EE},
    {u"wheat", 0xB3DEF5},
    {u"white", 0xFFFFFF},
    {u"whitesmoke", 0xF5F5F5},
    {u"yellow", 0x00FFFF},
    {u"yellowgreen", 0x32CD9A},
    // System colour keywords. threedhighlight is the 3-D highlight (button highlight) and
    // threedlightshadow the 3-D light colour, as in the HTML keyword table below.
    {u"activeborder", clActiveBorder},
    {u"activecaption", clActiveCaption},
    {u"appworkspace", clAppWorkSpace},
    {u"background", clBackground},
    {u"buttonface", clBtnFace},
    {u"buttonhighlight", clBtnHighlight},
    {u"buttonshadow", clBtnShadow},
    {u"buttontext", clBtnText},
    {u"captiontext", clCaptionText},
    {u"graytext", clGrayText},
    {u"highlight", clHighlight},
    {u"highlighttext", clHighlightText},
    {u"inactiveborder", clInactiveBorder},
    {u"inactivecaption", clInactiveCaption},
    {u"inactivecaptiontext", clInactiveCaptionText},
    {u"infobackground", clInfoBk},
    {u"infotext", clInfoText},
    {u"menu", clMenu},
    {u"menutext", clMenuText},
    {u"scrollbar", clScrollBar},
    {u"threeddarkshadow", cl3DDkShadow},
    {u"threedface", clBtnFace},
    {u"threedhighlight", clBtnHighlight},
    {u"threedlightshadow", cl3DLight},
    {u"threedshadow", clBtnShadow},
    {u"window", clWindow},
    {u"windowframe", clWindowFrame},
    {u"windowtext", clWindowText},
};

bool gxColorByName(const String& AName, TColor& AColor) {
  // A linear search that ignores case and stops at the first match, so of two rows with one name
  // the earlier counts. AColor keeps its value when nothing matches.
  for (const TgxColorInfo& Info : gxColorsByName)
    if (AnsiSameText(AName, Info.Name)) {
      AColor = Info.Color;
      return true;
    }
  return false;
}

// ---------------------------------------------------------------------------------------------------
// ARGB conversions

TkxAlphaColor kxMakeAlphaColor(Byte AAlpha, Byte ARed, Byte AGreen, Byte ABlue) {
  // The casts come before the shifts because a Byte is promoted to int, where 255 << 24 does not
  // fit. Alpha 255 with 0x64, 0x95, 0xED gives 0xFF6495ED.
  return static_cast<TkxAlphaColor>(AAlpha) << 24 | static_cast<TkxAlphaColor>(ARed) << 16 |
         static_cast<TkxAlphaColor>(AGreen) << 8 | ABlue;
}

TkxAlphaColor kxMakeAlphaColor(TColor AColor, Byte AAlpha) {
  return kxColorToAlphaColor(AColor, AAlpha);
}

TkxAlphaColor kxColorToAlphaColor(TColor AColor, Byte AAlpha) {
  // Both markers are caught before the conversion, which would reduce them to ordinary RGB values.
  // AAlpha has no effect on them.
  if (AColor == clNone) return kAlphaNone;
  if (AColor == clDefault) return kAlphaDefault;
  // The alpha travels in rgbReserved: red 0x0000FF with alpha 0x80 comes out as 0x80FF0000.
  RGBQUAD Q = kxColorToRGBQuad(AColor, AAlpha);
  return kxMakeAlphaColor(Q.rgbReserved, Q.rgbRed, Q.rgbGreen, Q.rgbBlue);
}

RGBQUAD kxColorToRGBQuad(TColor AColor, Byte AReserved) {
  TColor C = RGBOf(AColor);
  // RGBQUAD declares its fields as blue, green, red, reserved, and this initialiser depends on
  // that order.
  return RGBQUAD{BValue(C), GValue(C), RValue(C), AReserved};
}

TColor kxRGBQuadToColor(const RGBQUAD& AQuad) {
  // The reserved byte moves into the top byte of the result, so only a quad with 0 there gives a
  // plain RGB value.
  return static_cast<TColor>(static_cast<Cardinal>(MakeColor(AQuad.rgbRed, AQuad.rgbGreen, AQuad.rgbBlue)) |
                             static_cast<Cardinal>(AQuad.rgbReserved) << 24);
}

TColor kxAlphaColorToColor(TkxAlphaColor AColor) {
  // Receives the alpha that this overload discards.
  Byte Alpha;
  return kxAlphaColorToColor(AColor, Alpha);
}

TColor kxAlphaColorToColor(TkxAlphaColor AColor, Byte& AAlpha) {
  // The reverse of the marker cases in kxColorToAlphaColor; both report alpha 0.
  if (AColor == kAlphaNone || AColor == kAlphaDefault) {
    AAlpha = 0;
    return AColor == kAlphaNone ? clNone : clDefault;
  }
  AAlpha = kxGetAlpha(AColor);
  return MakeColor((AColor >> 16) & 0xFF, (AColor >> 8) & 0xFF, AColor & 0xFF);
}

RGBQUAD kxAlphaColorToRGBQuad(TkxAlphaColor AColor) {
  // A plain split into bytes from the lowest up, without special treatment of the two markers.
  return RGBQUAD{static_cast<BYTE>(AColor), static_cast<BYTE>(AColor >> 8), static_cast<BYTE>(AColor >> 16),
                 static_cast<BYTE>(AColor >> 24)};
}

Byte kxGetAlpha(TkxAlphaColor AColor) {
  return static_cast<Byte>(AColor >> 24);
}

// ---------------------------------------------------------------------------------------------------
// Colour tables

const TSystemColorData SystemColorsData[kxSystemColorCount] = {
    {u"ActiveBorder", 10},
    {u"ActiveCaption", 2},
    {u"ActiveCaptionText", 9},
    {u"AppWorkspace", 12},
    {u"ButtonFace", 15},
    {u"ButtonHighlight", 20},
    {u"ButtonShadow", 16},
    {u"Control", 15},
    {u"ControlDark", 16},
    {u"ControlDarkDark", 21},
    {u"ControlLight", 22},
    {u"ControlLightLight", 20},
    {u"ControlText", 18},
    {u"Desktop", 1},
    {u"GradientActiveCaption", 27},
    {u"GradientInactiveCaption", 28},
    {u"GrayText", 17},
    {u"Highlight", 13},
    {u"HighlightText", 14},
    {u"HotTrack", 26},
    {u"InactiveBorder", 11},
    {u"InactiveCaption", 3},
    {u"InactiveCaptionText", 19},
    {u"Info", 24},
    {u"InfoText", 23},
    {u"Menu", 4},
    {u"MenuBar", 30},
    {u"MenuHighlight", 29},
    {u"MenuText", 7},
    {u"ScrollBar", 0},
    {u"Window", 5},
    {u"WindowFrame", 6},
    {u"WindowText", 8},
};

namespace {

// An entry for finding a name by colour; the vector of these keeps the order of kNamedColors.
struct TColorInfo {
  TkxAlphaColor Color;
  String Name;
};

struct TNamedColor {
  const char16_t* Name;
  TkxAlphaColor Color;
};

// The 140 web colours, opaque.
const TNamedColor kNamedColors[] = {
    {u"AliceBlue", 0xFFF0F8FF},
    {u"AntiqueWhite", 0xFFFAEBD7},
    {u"Aqua", 0xFF00FFFF},
    {u"Aquamarine", 0xFF7FFFD4},
    {u"Azure", 0xFFF0FFFF},
    {u"Beige", 0xFFF5F5DC},
    {u"Bisque", 0xFFFFE4C4},
    {u"Black", 0xFF000000},
    {u"BlanchedAlmond", 0xFFFFEBCD},
    {u"Blue", 0xFF0000FF},
    {u"BlueViolet", 0xFF8A2BE2},
    {u"Brown", 0xFFA52A2A},
    {u"BurlyWood", 0xFFDEB887},
    {u"CadetBlue", 0xFF5F9EA0},
    {u"Chartreuse", 0xFF7FFF00},
    {u"Chocolate", 0xFFD2691E},
    {u"Coral", 0xFFFF7F50},
    {u"CornflowerBlue", 0xFF6495ED},
    {u"Cornsilk", 0xFFFFF8DC},
    {u"Crimson", 0xFFDC143C},
    {u"Cyan", 0xFF00FFFF},
    {u"DarkBlue", 0xFF00008B},
    {u"DarkCyan", 0xFF008B8B},
    {u"DarkGoldenrod", 0xFFB8860B},
    {u"DarkGray", 0xFFA9A9A9},
    {u"DarkGreen", 0xFF006400},
    {u"DarkKhaki", 0xFFBDB76B},
    {u"DarkMagenta", 0xFF8B008B},
    {u"DarkOliveGreen", 0xFF556B2F},
    {u"DarkOrange", 0xFFFF8C00},
    {u"DarkOrchid", 0xFF9932CC},
    {u"DarkRed", 0xFF8B0000},
    {u"DarkSalmon", 0xFFE9967A},
    {u"DarkSeaGreen", 0xFF8FBC8F},
    {u"DarkSlateBlue", 0xFF483D8B},
    {u"DarkSlateGray", 0xFF2F4F4F},
    {u"DarkTurquoise", 0xFF00CED1},
    {u"DarkViolet", 0xFF9400D3},
    {u"DeepPink", 0xFFFF1493},
    {u"DeepSkyBlue", 0xFF00BFFF},
    {u"DimGray", 0xFF696969},
    {u"DodgerBlue", 0xFF1E90FF},
    {u"Firebrick", 0xFFB22222},
    {u"FloralWhite", 0xFFFFFAF0},
    {u"ForestGreen", 0xFF228B22},
    {u"Fuchsia", 0xFFFF00FF},
    {u"Gainsboro", 0xFFDCDCDC},
    {u"GhostWhite", 0xFFF8F8FF},
    {u"Gold", 0xFFFFD700},
    {u"Goldenrod", 0xFFDAA520},
    {u"Gray", 0xFF808080},
    {u"Green", 0xFF008000},
    {u"GreenYellow", 0xFFADFF2F},
    {u"Honeydew", 0xFFF0FFF0},
    {u"HotPink", 0xFFFF69B4},
    {u"IndianRed", 0xFFCD5C5C},
    {u"Indigo", 0xFF4B0082},
    {u"Ivory", 0xFFFFFFF0},
    {u"Khaki", 0xFFF0E68C},
    {u"Lavender", 0xFFE6E6FA},
    {u"LavenderBlush", 0xFFFFF0F5},
    {u"LawnGreen", 0xFF7CFC00},
    {u"LemonChiffon", 0xFFFFFACD},
    {u"LightBlue", 0xFFADD8E6},
    {u"LightCoral", 0xFFF08080},
    {u"LightCyan", 0xFFE0FFFF},
    {u"LightGoldenrodYellow", 0xFFFAFAD2},
    {u"LightGray", 0xFFD3D3D3},
    {u"LightGreen", 0xFF90EE90},
    {u"LightPink", 0xFFFFB6C1},
    {u"LightSalmon", 0xFFFFA07A},
    {u"LightSeaGreen", 0xFF20B2AA},
    {u"LightSkyBlue", 0xFF87CEFA},
    {u"LightSlateGray", 0xFF778899},
    {u"LightSteelBlue", 0xFFB0C4DE},
    {u"LightYellow", 0xFFFFFFE0},
    {u"Lime", 0xFF00FF00},
    {u"LimeGreen", 0xFF32CD32},
    {u"Linen", 0xFFFAF0E6},
    {u"Magenta", 0xFFFF00FF},
    {u"Maroon", 0xFF800000},
    {u"MediumAquamarine", 0xFF66CDAA},
    {u"MediumBlue", 0xFF0000CD},
    {u"MediumOrchid", 0xFFBA55D3},
    {u"MediumPurple", 0xFF9370DB},
    {u"MediumSeaGreen", 0xFF3CB371},
    {u"MediumSlateBlue", 0xFF7B68EE},
    {u"MediumSpringGreen", 0xFF00FA9A},
    {u"MediumTurquoise", 0xFF48D1CC},
    {u"MediumVioletRed", 0xFFC71585},
    {u"MidnightBlue", 0xFF191970},
    {u"MintCream", 0xFFF5FFFA},
    {u"MistyRose", 0xFFFFE4E1},
    {u"Moccasin", 0xFFFFE4B5},
    {u"NavajoWhite", 0xFFFFDEAD},
    {u"Navy", 0xFF000080},
    {u"OldLace", 0xFFFDF5E6},
    {u"Olive", 0xFF808000},
    {u"OliveDrab", 0xFF6B8E23},
    {u"Orange", 0xFFFFA500},
    {u"OrangeRed", 0xFFFF4500},
    {u"Orchid", 0xFFDA70D6},
    {u"PaleGoldenrod", 0xFFEEE8AA},
    {u"PaleGreen", 0xFF98FB98},
    {u"PaleTurquoise", 0xFFAFEEEE},
    {u"PaleVioletRed", 0xFFDB7093},
    {u"PapayaWhip", 0xFFFFEFD5},
    {u"PeachPuff", 0xFFFFDAB9},
    {u"Peru", 0xFFCD853F},
    {u"Pink", 0xFFFFC0CB},
    {u"Plum", 0xFFDDA0DD},
    {u"PowderBlue", 0xFFB0E0E6},
    {u"Purple", 0xFF800080},
    {u"Red", 0xFFFF0000},
    {u"RosyBrown", 0xFFBC8F8F},
    {u"RoyalBlue", 0xFF4169E1},
    {u"SaddleBrown", 0xFF8B4513},
    {u"Salmon", 0xFFFA8072},
    {u"SandyBrown", 0xFFF4A460},
    {u"SeaGreen", 0xFF2E8B57},
    {u"SeaShell", 0xFFFFF5EE},
    {u"Sienna", 0xFFA0522D},
    {u"Silver", 0xFFC0C0C0},
    {u"SkyBlue", 0xFF87CEEB},
    {u"SlateBlue", 0xFF6A5ACD},
    {u"SlateGray", 0xFF708090},
    {u"Snow", 0xFFFFFAFA},
    {u"SpringGreen", 0xFF00FF7F},
    {u"SteelBlue", 0xFF4682B4},
    {u"Tan", 0xFFD2B48C},
    {u"Teal", 0xFF008080},
    {u"Thistle", 0xFFD8BFD8},
    {u"Tomato", 0xFFFF6347},
    {u"Turquoise", 0xFF40E0D0},
    {u"Violet", 0xFFEE82EE},
    {u"Wheat", 0xFFF5DEB3},
    {u"White", 0xFFFFFFFF},
    {u"WhiteSmoke", 0xFFF5F5F5},
    {u"Yellow", 0xFFFFFF00},
    {u"YellowGreen", 0xFF9ACD32},
};

// The HTML system colour keywords and the system colour each one shows; "lightgrey" is fixed.
struct THtmlSystemColor {
  // Written in lower case, because the map filled from this table compares keys exactly.
  const char16_t* Keyword;
  // Indexes SystemColors, so keywords can share one entry: "buttonface" and "threedface" both show
  // cControl.
  TSystemColor Color;
};
const THtmlSystemColor kHtmlSystemColors[] = {
    {u"activeborder", cActiveBorder},
    {u"activecaption", cActiveCaption},
    {u"appworkspace", cAppWorkspace},
    {u"background", cDesktop},
    {u"buttonface", cControl},
    {u"buttonhighlight", cControlLightLight},
    {u"buttonshadow", cControlDark},
    {u"buttontext", cControlText},
    {u"captiontext", cActiveCaptionText},
    {u"graytext", cGrayText},
    {u"highlight", cHighlight},
    {u"highlighttext", cHighlightText},
    {u"inactiveborder", cInactiveBorder},
    {u"inactivecaption", cInactiveCaption},
    {u"inactivecaptiontext", cInactiveCaptionText},
    {u"infobackground", cInfo},
    {u"infotext", cInfoText},
    {u"menu", cMenu},
    {u"menutext", cMenuText},
    {u"scrollbar", cScrollBar},
    {u"threeddarkshadow", cControlDarkDark},
    {u"threedface", cControl},
    {u"threedhighlight", cControlLightLight},
    {u"threedlightshadow", cControlLight},
    {u"window", cWindow},
    {u"windowframe", cWindowFrame},
    {u"windowtext", cWindowText},
};

// Orders the map keys by the comparer's byte order. That is not alphabetical, but it is
// consistent, which is all a map needs, and it makes "Red" and "RED" the same key.
struct TCaseInsensitiveLess {
  bool operator()(const String& A, const String& B) const {
    return TkxIStringComparer::Ordinal()->Compare(A, B) < 0;
  }
};

struct TAlphaColorTables {
  // Web colour names and the names from SystemColorsData share this map, so one lookup serves
  // both.
  std::map<String, TkxAlphaColor, TCaseInsensitiveLess> NameToColorMap;
  // Uses the default string order, so lookups are case-sensitive.
  std::map<String, TkxAlphaColor> HtmlNameToColorMap;
  // Filled from the web colours alone and never changed after construction, so system colour names
  // are not found by value.
  std::vector<TColorInfo> ColorToNameMap;
  // Cached ARGB values indexed by TSystemColor, valid as of the last Update.
  TkxAlphaColor SystemColors[kxSystemColorCount] = {};

  TAlphaColorTables() {
    ColorToNameMap.reserve(166);
    for (const TNamedColor& C : kNamedColors) {
      NameToColorMap[C.Name] = C.Color;
      ColorToNameMap.push_back(TColorInfo{C.Color, C.Name});
    }
    // Set once here; Update writes only the keywords of kHtmlSystemColors, so this one keeps its
    // value.
    HtmlNameToColorMap[u"lightgrey"] = 0xFFD3D3D3u;
    // Runs inside the initialisation of the static in Tables, so nothing it calls may go through
    // Tables. GetSystemAlphaColor meets this by reading only SystemColorsData and Windows.
    Update();
    // The listener's window goes with the units' shut-down, while the window layer is still there.
    Listener = New<TUpdateSystemColorsListener>();
    if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &DestroyListener);
  }

  // Static, so that it can be registered as a plain function pointer.
  static void DestroyListener();
  TUpdateSystemColorsListener* Listener = nullptr;

  void Update() {
    // The same number serves as enumerator and as row of SystemColorsData, so the enumeration and
    // that table must stay in the same order.
    for (Integer I = 0; I < kxSystemColorCount; ++I) {
      SystemColors[I] = TkxAlphaColors::GetSystemAlphaColor(static_cast<TSystemColor>(I));
      NameToColorMap[SystemColorsData[I].Name] = SystemColors[I];
    }
    // Has to follow the loop above, since it copies the values just stored in SystemColors.
    for (const THtmlSystemColor& H : kHtmlSystemColors)
      HtmlNameToColorMap[H.Keyword] = SystemColors[H.Color];
  }
};

TAlphaColorTables& Tables() {
  // Constructed by the first caller, which also creates the listener window at that moment.
  static TAlphaColorTables T;
  return T;
}

void TAlphaColorTables::DestroyListener() {
  // Defined below Tables because it needs it. The pointer is cleared, so SystemColorsListener
  // returns null from then on.
  FreeAndNil(Tables().Listener);
}

} // namespace

void TUpdateSystemColorsListener::Create() {
  Inherited::Create();
  // The lambda holds this object's address, so the window must not outlive the object; Destroy
  // therefore gives up the window first.
  FHandle = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
}

void TUpdateSystemColorsListener::Destroy() {
  DeallocateHWnd(FHandle);
  FHandle = nullptr;
  Inherited::Destroy();
}

void TUpdateSystemColorsListener::WndProc(TMessage& Message) {
  // Windows sends this message to top-level windows when a system colour changes. The tables are
  // refreshed first, and the message then goes on to the default handling like every other one.
  if (Message.Msg == WM_SYSCOLORCHANGE) TkxAlphaColors::UpdateSystemColors();
  Message.Result = DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

TUpdateSystemColorsListener* TkxAlphaColors::SystemColorsListener() {
  // Builds the tables, and with them the listener, if nothing has asked for a colour yet.
  return Tables().Listener;
}

TkxAlphaColor TkxAlphaColors::FromArgb(Byte AAlpha, Byte ARed, Byte AGreen, Byte ABlue) {
  return kxMakeAlphaColor(AAlpha, ARed, AGreen, ABlue);
}

bool TkxAlphaColors::IsTransparentOrEmpty(TkxAlphaColor AColor) {
  // Tests for two exact values, not for alpha 0: 0x00FF0000 gives false although it is fully
  // transparent.
  return AColor == 0 || AColor == 0x00FFFFFFu;
}

TkxAlphaColor TkxAlphaColors::GetSystemAlphaColor(TSystemColor AColor) {
  // Asks Windows directly, past the cache. Different rows may hold the same index: ButtonFace and
  // Control both use 15 and so give the same colour.
  const DWORD C = GetSysColor(SystemColorsData[AColor].Index);
  // GetSysColor carries no alpha, so the colour is made opaque.
  return kxMakeAlphaColor(255, GetRValue(C), GetGValue(C), GetBValue(C));
}

void TkxAlphaColors::UpdateSystemColors() {
  Tables().Update();
}

bool TkxAlphaColors::FindColorByName(const String& AName, TkxAlphaColor& AColor) {
  auto& M = Tables().NameToColorMap;
  // Ignores case through the map's own order. AColor is written only on success.
  auto It = M.find(AName);
  if (It == M.end()) return false;
  AColor = It->second;
  return true;
}

bool TkxAlphaColors::FindColorByHtmlName(const String& AKeyword, TkxAlphaColor& AColor) {
  auto& M = Tables().HtmlNameToColorMap;
  // The keyword must already be in lower case, as the stored ones are; "ButtonFace" is not found
  // here.
  auto It = M.find(AKeyword);
  if (It == M.end()) return false;
  AColor = It->second;
  return true;
}

bool TkxAlphaColors::FindNameByColor(TkxAlphaColor AColor, String& AName) {
  // The whole value has to match, alpha included, so 0x80FF0000 finds nothing while 0xFFFF0000
  // gives "Red". When two names share a colour the earlier row wins: 0xFF00FFFF is "Aqua", not
  // "Cyan".
  for (const TColorInfo& Info : Tables().ColorToNameMap)
    if (Info.Color == AColor) {
      AName = Info.Name;
      return true;
    }
  return false;
}

Integer TkxAlphaColors::NamedColorCount() {
  // Counts the web colours; system colours are not part of this list.
  return static_cast<Integer>(Tables().ColorToNameMap.size());
}

TkxAlphaColor TkxAlphaColors::SystemColor(TSystemColor AColor) {
  // Reads the cached value without a range check, so AColor must be a real enumerator.
  return Tables().SystemColors[AColor];
}

// This accessor and those below it read the cache and make no call to Windows. Their results
// change when Update runs, so code that keeps one has to fetch it again after a colour change.
TkxAlphaColor TkxAlphaColors::ActiveBorder() {
  return SystemColor(cActiveBorder);
}
TkxAlphaColor TkxAlphaColors::ActiveCaption() {
  return SystemColor(cActiveCaption);
}
TkxAlphaColor TkxAlphaColors::ActiveCaptionText() {
  return SystemColor(cActiveCaptionText);
}
TkxAlphaColor TkxAlphaColors::AppWorkSpace() {
  return SystemColor(cAppWorkspace);
}
TkxAlphaColor TkxAlphaColors::Control() {
  return SystemColor(cControl);
}
TkxAlphaColor TkxAlphaColors::ControlDark() {
  return SystemColor(cControlDark);
}
TkxAlphaColor TkxAlphaColors::ControlDarkDark() {
  return SystemColor(cControlDarkDark);
}
TkxAlphaColor TkxAlphaColors::ControlLight() {
  return SystemColor(cControlLight);
}
TkxAlphaColor TkxAlphaColors::ControlLightLight() {
  return SystemColor(cControlLightLight);
}
TkxAlphaColor TkxAlphaColors::ControlText() {
  return SystemColor(cControlText);
}
TkxAlphaColor TkxAlphaColors::Desktop() {
  return SystemColor(cDesktop);
}
TkxAlphaColor TkxAlphaColors::GrayText() {
  return SystemColor(cGrayText);
}
TkxAlphaColor TkxAlphaColors::Highlight() {
  return SystemColor(cHighlight);
}
TkxAlphaColor TkxAlphaColors::HighlightText() {
  return SystemColor(cHighlightText);
}
TkxAlphaColor TkxAlphaColors::InactiveBorder() {
  return SystemColor(cInactiveBorder);
}
TkxAlphaColor TkxAlphaColors::InactiveCaption() {
  return SystemColor(cInactiveCaption);
}
TkxAlphaColor TkxAlphaColors::InactiveCaptionText() {
  return SystemColor(cInactiveCaptionText);
}
TkxAlphaColor TkxAlphaColors::Info() {
  return SystemColor(cInfo);
}
TkxAlphaColor TkxAlphaColors::InfoText() {
  return SystemColor(cInfoText);
}
TkxAlphaColor TkxAlphaColors::Menu() {
  return SystemColor(cMenu);
}
TkxAlphaColor TkxAlphaColors::MenuText() {
  return SystemColor(cMenuText);
}
TkxAlphaColor TkxAlphaColors::ScrollBar() {
  return SystemColor(cScrollBar);
}
TkxAlphaColor TkxAlphaColors::Window() {
  return SystemColor(cWindow);
}
TkxAlphaColor TkxAlphaColors::WindowFrame() {
  return SystemColor(cWindowFrame);
}
TkxAlphaColor TkxAlphaColors::WindowText() {
  return SystemColor(cWindowText);
}

// ---------------------------------------------------------------------------------------------------
// Colour arithmetic

TColor kxGetDarkerColor(TColor AColor, Byte APercent) {
  TColor C = RGBOf(AColor);
  // APercent is the share of brightness that is kept: 100 changes nothing, 0 gives black, and 80
  // turns 200 into 160. Fractions are cut off. Above 100 a channel could pass 255 and wrap in
  // MakeColor.
  auto F = [APercent](Byte V) { return static_cast<Integer>(APercent) * V / 100; };
  return MakeColor(F(RValue(C)), F(GValue(C)), F(BValue(C)));
}

TColor kxGetLighterColor(TColor AColor, Byte APercent) {
  TColor C = RGBOf(AColor);
  // Scales the distance to white, so here too 100 changes nothing, while 0 gives white. With 50, a
  // channel of 100 becomes 255 - 77.5 = 177.5, cut to 177.
  auto F = [APercent](Byte V) { return static_cast<Integer>(Trunc(255 - (255 - V) * APercent / 100.0L)); };
  return MakeColor(F(RValue(C)), F(GValue(C)), F(BValue(C)));
}

TColor kxGetMiddleRGB(TColor AColor1, TColor AColor2, Byte APercent) {
  TColor C1 = RGBOf(AColor1), C2 = RGBOf(AColor2);
  auto F = [APercent](Byte V1, Byte V2) {
    // APercent is the weight of the first colour. MulDiv rounds each product on its own, so the
    // sum can exceed the range by one: 255 and 255 at 50 percent give 128 + 128 = 256, hence the
    // limit.
    return std::min(255, MulDiv(V2, 100 - APercent, 100) + MulDiv(V1, APercent, 100));
  };
  return kxGetNearestColor(
      MakeColor(F(RValue(C1), RValue(C2)), F(GValue(C1), GValue(C2)), F(BValue(C1), BValue(C2))));
}

TColor GetLightColor(Integer ABtnFaceColorPart, Integer AHighlightColorPart, Integer AWindowColorPart) {
  const TColor BtnFace = RGBOf(clBtnFace), Highlight = RGBOf(clHighlight), Window = RGBOf(clWindow);
  // A black or white button face points to a high-contrast scheme, where blending would wash out
  // the contrast; the highlight colour is used as it is, unless it is black.
  if ((BtnFace == 0 || BtnFace == 0xFFFFFF) && Highlight != 0) return Highlight;
  auto F = [&](Byte B, Byte H, Byte W) {
    // The parts are percentages and may be negative or miss a sum of 100, so the result is
    // clamped. With parts -2, 30, 72 and channels 240, 0, 255 it is -5 + 0 + 184 = 179.
    return std::clamp(MulDiv(B, ABtnFaceColorPart, 100) + MulDiv(H, AHighlightColorPart, 100) +
                          MulDiv(W, AWindowColorPart, 100),
                      0, 255);
  };
  return MakeColor(F(RValue(BtnFace), RValue(Highlight), RValue(Window)),
                   F(GValue(BtnFace), GValue(Highlight), GValue(Window)),
                   F(BValue(BtnFace), BValue(Highlight), BValue(Window)));
}

TColor GetLightSelColor() {
  // The parts add up to 100 and lean on the window colour, which gives a pale tone of the
  // highlight.
  return kxGetNearestColor(GetLightColor(-2, 30, 72));
}

TColor GetLightDownedSelColor() {
  // Takes more highlight and less window than GetLightSelColor, so the pressed tone is stronger.
  return kxGetNearestColor(GetLightColor(14, 44, 40));
}

TColor kxGetColorTint(TColor AColor, Integer APercent) {
  TkxHSV HSV;
  TkxColorSpaceConverter::ColorToHSV(AColor, HSV);
  // Keeps saturation and value within 0 .. 1 when APercent lies outside -100 .. 100.
  auto Clamp = [](Double V) { return std::clamp(V, 0.0, 1.0); };
  if (APercent < 0) {
    const Integer P = -APercent;
    // A grey has no saturation and is left that way; raising it would bring out its meaningless
    // hue as a tint.
    if (HSV.S != 0) HSV.S = Clamp(HSV.S + (1 - HSV.S) * P / 100);
    // Darkening moves saturation towards 1 and value towards 0: at -50, S 0.4 and V 0.8 become 0.7
    // and 0.4. At -100 the result is black.
    HSV.V = Clamp(HSV.V - P * HSV.V / 100);
  } else {
    if (HSV.S != 0) HSV.S = Clamp(HSV.S - HSV.S * APercent / 100);
    // Lightening goes the other way: at 50, S 0.4 and V 0.8 become 0.2 and 0.9, and at 100 the
    // result is white.
    HSV.V = Clamp(HSV.V + (1 - HSV.V) * APercent / 100);
  }
  return TkxColorSpaceConverter::HSVToColor(HSV);
}

bool IsHighContrastBlack() {
  // Judged by the button face colour alone; the accessibility setting of Windows is not asked.
  return RGBOf(clBtnFace) == 0;
}

bool IsHighContrastWhite() {
  return RGBOf(clBtnFace) == 0xFFFFFF;
}

bool IsHighContrast2() {
  // Tells the black scheme with coloured button text from the one with white text.
  return IsHighContrastBlack() && RGBOf(clBtnText) != 0xFFFFFF;
}

// ---------------------------------------------------------------------------------------------------
// Colour spaces

void TkxColorSpaceConverter::ColorToHSL(TColor AColor, TkxHSL& AHSL) {
  // Reset first, so that clNone and clDefault leave a default value and not what the caller passed
  // in.
  AHSL = TkxHSL();
  if (!gxColorIsValid(AColor)) return;
  const TColor C = RGBOf(AColor);
  const Double R = RValue(C) / 255.0, G = GValue(C) / 255.0, B = BValue(C) / 255.0;
  const Double Max = std::max({R, G, B}), Min = std::min({R, G, B});
  AHSL.L = (Max + Min) / 2;
  // Greys stop here with hue and saturation at their defaults; going on would divide by D = 0.
  if (Max == Min) return;
  const Double D = Max - Min;
  // The divisor is the widest spread possible at this lightness, so S reaches 1 for the purest
  // colour at every L.
  AHSL.S = AHSL.L >= 0.5 ? D / (2 - Max - Min) : D / (Max + Min);
  Double H;
  if (Max == R)
    H = (G - B) / D;
  else if (Max == G)
    H = (B - R) / D + 2;
  else
    H = (R - G) / D + 4;
  // H counts sixths of the colour circle up to here and becomes a fraction of a full turn.
  H /= 6;
  // Red as the maximum with more blue than green gives a negative hue: magenta yields -1, then
  // -1/6, and wraps to 5/6.
  if (H < 0) H += 1;
  AHSL.H = H;
}

TColor TkxColorSpaceConverter::HSLToColor(const TkxHSL& AHSL) {
  return HSLToColor(AHSL.H, AHSL.S, AHSL.L);
}

TColor TkxColorSpaceConverter::HSLToColor(Double H, Double S, Double L) {
  auto Channel = [](Double V) { return static_cast<Integer>(Round(V * 255)); };
  // Without saturation the hue has no effect, so all channels equal the lightness.
  if (S == 0) {
    const Integer Grey = Channel(L);
    return MakeColor(Grey, Grey, Grey);
  }
  // M2 is the highest and M1 the lowest channel value, placed so that their mean is L.
  const Double M2 = L > 0.5 ? S + L - L * S : L * (S + 1);
  const Double M1 = 2 * L - M2;
  auto F = [M1, M2](Double Hue) {
    // Subtracting the floor wraps the hue into one turn, which the shifts by a third below depend
    // on. The channel then rises for one sixth, stays at M2 for two, falls for one and rests at M1
    // for two.
    const Double X = (Hue - std::floor(Hue)) * 6;
    if (X < 1) return M1 + (M2 - M1) * X;
    if (X < 3) return M2;
    if (X < 4) return M1 + (M2 - M1) * (4 - X);
    return M1;
  };
  // Red runs a third of a turn ahead of green and blue a third behind. For H = 0, S = 1, L = 0.5
  // the limits are 1 and 0, and red alone gets 1, giving 0x0000FF.
  return MakeColor(Channel(F(H + 1.0 / 3)), Channel(F(H)), Channel(F(H - 1.0 / 3)));
}

void TkxColorSpaceConverter::ColorToHSV(TColor AColor, TkxHSV& AHSV) {
  // Hue is in degrees here, unlike the 0 .. 1 hue of ColorToHSL, so the two are not
  // interchangeable.
  AHSV = TkxHSV();
  if (!gxColorIsValid(AColor)) return;
  const TColor C = RGBOf(AColor);
  const Integer R = RValue(C), G = GValue(C), B = BValue(C);
  const Integer Max = std::max({R, G, B}), Min = std::min({R, G, B});
  AHSV.V = Max / 255.0;
  // Black has Max = 0, and the test keeps it out of the division.
  AHSV.S = AHSV.V != 0 ? 1 - static_cast<Double>(Min) / Max : 0;
  if (Max == Min) return;
  const Double D = Max - Min;
  Double H;
  if (Max == R)
    H = (G - B) * 60 / D;
  else if (Max == G)
    H = (B - R) * 60 / D + 120;
  else
    H = (R - G) * 60 / D + 240;
  if (H < 0) H += 360;
  AHSV.H = H;
}

TColor TkxColorSpaceConverter::HSVToColor(const TkxHSV& AHSV) {
  return HSVToColor(AHSV.H, AHSV.S, AHSV.V);
}

TColor TkxColorSpaceConverter::HSVToColor(Double H, Double S, Double V) {
  // Expects H from 0 to below 360, as ColorToHSV delivers it, and S and V in 0 .. 1.
  const Byte Value = static_cast<Byte>(Round(V * 255));
  const Byte P = static_cast<Byte>(Round(Value * (1 - S)));
  const Integer I = static_cast<Integer>(Trunc(H / 60)) % 6;
  // The position within the 60-degree sector; Q falls and T rises as it grows.
  const Double F = H / 60 - I;
  const Byte Q = static_cast<Byte>(Round(Value * (1 - S * F)));
  const Byte T = static_cast<Byte>(Round(Value * (1 - S * (1 - F))));
  // One channel holds Value, one P, and the third moves between them: up by T in even sectors,
  // down by Q in odd ones. H = 210, S = 0.5, V = 0.8 gives Value 204, P 102, sector 3 and Q 153,
  // so the result is 0xCC9966.
  switch (I) {
  case 0:
    return MakeColor(Value, T, P);
  case 1:
    return MakeColor(Q, Value, P);
  case 2:
    return MakeColor(P, Value, T);
  case 3:
    return MakeColor(P, Q, Value);
  case 4:
    return MakeColor(T, P, Value);
  // Sector 5, between magenta and red, where blue falls.
  default:
    return MakeColor(Value, P, Q);
  }
}

void kxColorToHSV(TColor AColor, TkxHSV& AHSV) {
  TkxColorSpaceConverter::ColorToHSV(AColor, AHSV);
}

TColor kxHSVToColor(const TkxHSV& AHSV) {
  return TkxColorSpaceConverter::HSVToColor(AHSV);
}

// Takes the hue in degrees, like the converter; a hue from TkxHSL has to be multiplied by 360
// first.
TColor kxHSVToColor(Double H, Double S, Double V) {
  return TkxColorSpaceConverter::HSVToColor(H, S, V);
}
