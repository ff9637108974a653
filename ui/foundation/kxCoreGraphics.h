// Colours of the UI layer: the platform colour TColor and the ARGB value TkxAlphaColor, their
// conversions, the named, HTML and system colour tables, colour arithmetic and the HSL and HSV spaces.
//
// TkxAlphaColor holds alpha in bits 24-31, red 16-23, green 8-15, blue 0-7 (a 32-bit pixel's layout).
// 0 is "no colour" (clNone) and 0x00010203 the default colour (clDefault).
#pragma once

#include "platform/forms/Graphics.h"
#include "platform/forms/Messages.h"

using TkxAlphaColor = Cardinal;

struct TkxHSL {
  Double H = 0; // 0 .. 1
  Double S = 0;
  Double L = 0;
};

struct TkxHSV {
  Double H = 0; // degrees, 0 .. below 360
  Double S = 0;
  Double V = 0;
};

// ---------------------------------------------------------------------------------------------------
// TColor routines
bool gxColorIsValid(TColor AColor); // neither clNone nor clDefault
bool gxColorIsEqual(TColor AColor1, TColor AColor2);
void gxExchangeColors(TColor& AColor1, TColor& AColor2);
TColor gxGetActualColor(TColor AColor, TColor ADefaultColor);
TColor kxInvertColor(TColor AColor);
// The nearest colour the screen shows; the screen has true colour, so that is the colour's RGB value.
TColor kxGetNearestColor(TColor AColor);

struct TgxColorInfo {
  const char16_t* Name;
  TColor Color;
};
// 141 lower-case web colour names, then 28 system colour keywords.
constexpr Integer gxColorsByNameCount = 169;
extern const TgxColorInfo gxColorsByName[gxColorsByNameCount];
// Case-insensitive; the first row that matches.
bool gxColorByName(const String& AName, TColor& AColor);

// ---------------------------------------------------------------------------------------------------
// ARGB conversions
TkxAlphaColor kxMakeAlphaColor(Byte AAlpha, Byte ARed, Byte AGreen, Byte ABlue);
TkxAlphaColor kxMakeAlphaColor(TColor AColor, Byte AAlpha = 255);
TkxAlphaColor kxColorToAlphaColor(TColor AColor, Byte AAlpha = 255);
RGBQUAD kxColorToRGBQuad(TColor AColor, Byte AReserved = 0);
TColor kxRGBQuadToColor(const RGBQUAD& AQuad);
TColor kxAlphaColorToColor(TkxAlphaColor AColor);
TColor kxAlphaColorToColor(TkxAlphaColor AColor, Byte& AAlpha);
RGBQUAD kxAlphaColorToRGBQuad(TkxAlphaColor AColor);
Byte kxGetAlpha(TkxAlphaColor AColor);

enum TSystemColor {
  cActiveBorder,
  cActiveCaption,
  cActiveCaptionText,
  cAppWorkspace,
  cButtonFace,
  cButtonHighlight,
  cButtonShadow,
  cControl,
  cControlDark,
  cControlDarkDark,
  cControlLight,
  cControlLightLight,
  cControlText,
  cDesktop,
  cGradientActiveCaption,
  cGradientInactiveCaption,
  cGrayText,
  cHighlight,
  cHighlightText,
  cHotTrack,
  cInactiveBorder,
  cInactiveCaption,
  cInactiveCaptionText,
  cInfo,
  cInfoText,
  cMenu,
  cMenuBar,
  cMenuHighlight,
  cMenuText,
  cScrollBar,
  cWindow,
  cWindowFrame,
  cWindowText
};
constexpr Integer kxSystemColorCount = 33;

struct TSystemColorData {
  const char16_t* Name;
  Integer Index; // the system colour index
};
extern const TSystemColorData SystemColorsData[kxSystemColorCount];

// A hidden window that refreshes the system colours of TkxAlphaColors when the system announces a
// change of its colours (WM_SYSCOLORCHANGE); every message then goes to the default window procedure.
class TUpdateSystemColorsListener : public TObject {
  KX_CLASS(TUpdateSystemColorsListener, TObject)
 public:
  void Create();
  void Destroy() override;
  HWND Handle() const { return FHandle; }

 private:
  void WndProc(TMessage& Message);
  HWND FHandle = nullptr;
};

// The named colours (140 web colours and the 33 system colour names), the HTML system colour keywords
// and the current system colours. The tables are built with the program; the system colours are
// refreshed by UpdateSystemColors, which the system-colour listener calls when the system colours change.
class TkxAlphaColors {
 public:
  static TkxAlphaColor FromArgb(Byte AAlpha, Byte ARed, Byte AGreen, Byte ABlue);
  static bool IsTransparentOrEmpty(TkxAlphaColor AColor); // 0 or 0x00FFFFFF
  // The current system colour as an opaque ARGB value.
  static TkxAlphaColor GetSystemAlphaColor(TSystemColor AColor);
  static void UpdateSystemColors();

  // Look-ups in the tables: a colour or system colour name (case-insensitive), an HTML system colour
  // keyword (lower case), and the name of one of the 140 named colours.
  static bool FindColorByName(const String& AName, TkxAlphaColor& AColor);
  static bool FindColorByHtmlName(const String& AKeyword, TkxAlphaColor& AColor);
  static bool FindNameByColor(TkxAlphaColor AColor, String& AName);
  static Integer NamedColorCount(); // 140
  // The listener made with the tables; none once the program is shutting down.
  static TUpdateSystemColorsListener* SystemColorsListener();

  static TkxAlphaColor ActiveBorder();
  static TkxAlphaColor ActiveCaption();
  static TkxAlphaColor ActiveCaptionText();
  static TkxAlphaColor AppWorkSpace();
  static TkxAlphaColor Control();
  static TkxAlphaColor ControlDark();
  static TkxAlphaColor ControlDarkDark();
  static TkxAlphaColor ControlLight();
  static TkxAlphaColor ControlLightLight();
  static TkxAlphaColor ControlText();
  static TkxAlphaColor Desktop();
  static TkxAlphaColor GrayText();
  static TkxAlphaColor Highlight();
  static TkxAlphaColor HighlightText();
  static TkxAlphaColor InactiveBorder();
  static TkxAlphaColor InactiveCaption();
  static TkxAlphaColor InactiveCaptionText();
  static TkxAlphaColor Info();
  static TkxAlphaColor InfoText();
  static TkxAlphaColor Menu();
  static TkxAlphaColor MenuText();
  static TkxAlphaColor ScrollBar();
  static TkxAlphaColor Window();
  static TkxAlphaColor WindowFrame();
  static TkxAlphaColor WindowText();

 private:
  static TkxAlphaColor SystemColor(TSystemColor AColor);
};

// ---------------------------------------------------------------------------------------------------
// Colour arithmetic (on the RGB value after ColorToRGB)
TColor kxGetDarkerColor(TColor AColor, Byte APercent);
TColor kxGetLighterColor(TColor AColor, Byte APercent);
TColor kxGetMiddleRGB(TColor AColor1, TColor AColor2, Byte APercent);
TColor GetLightColor(Integer ABtnFaceColorPart, Integer AHighlightColorPart, Integer AWindowColorPart);
TColor GetLightSelColor();
TColor GetLightDownedSelColor();
TColor kxGetColorTint(TColor AColor, Integer APercent);
bool IsHighContrastBlack();
bool IsHighContrastWhite();
bool IsHighContrast2();

// ---------------------------------------------------------------------------------------------------
// Colour spaces
class TkxColorSpaceConverter {
 public:
  static void ColorToHSL(TColor AColor, TkxHSL& AHSL);
  static TColor HSLToColor(const TkxHSL& AHSL);
  static TColor HSLToColor(Double H, Double S, Double L);
  static void ColorToHSV(TColor AColor, TkxHSV& AHSV);
  static TColor HSVToColor(const TkxHSV& AHSV);
  static TColor HSVToColor(Double H, Double S, Double V);
};

void kxColorToHSV(TColor AColor, TkxHSV& AHSV);
TColor kxHSVToColor(const TkxHSV& AHSV);
TColor kxHSVToColor(Double H, Double S, Double V);
