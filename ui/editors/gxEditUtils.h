// Editors' solid brush cache and the extended editors' small drawing and conversion routines.
//
// Brushes from GetSolidBrush stay owned by the cache: a lookup of another colour may evict and delete
// a brush handed out earlier, and a system colour change deletes them all. Fetch the brush for each
// fill and keep none.
#pragma once

#include <vector>

#include "platform/forms/Graphics.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Variants.h"
#include "ui/foundation/gxGraphics.h"

class TgxSystemPaletteChangedNotifier;

// The marker of system colours (0xFF0000nn).
constexpr TColor gxSysColorPrefix = static_cast<TColor>(0xFF000000u);

// Solid brushes by colour, sorted by colour; the rarest entry leaves when a new colour finds it full.
class TgxSolidBrushCache : public TObject {
  KX_CLASS(TgxSolidBrushCache, TObject)
 public:
  static constexpr Integer DefaultMaxDepth = 128;

  virtual void Create(Integer AMaxDepth = DefaultMaxDepth);
  void Destroy() override;

  // Deletes every cached brush.
  void Clear();
  // The brush of AColor; a system colour gives the system's own brush.
  HBRUSH GetBrush(TColor AColor);

  Integer Depth() const { return FDepth; }
  Integer MaxDepth() const { return FMaxDepth; }
  // The cached colours in ascending order and their use counts (parallel).
  std::vector<TColor> Colors() const { return {FBrushColors.begin(), FBrushColors.begin() + FDepth}; }
  std::vector<Cardinal> Counts() const { return {FCounts.begin(), FCounts.begin() + FDepth}; }

 protected:
  virtual void SystemPaletteChanged();

 private:
  void Delete(Integer AIndex);
  Integer RarestIndex() const;

  std::vector<TColor> FBrushColors;
  std::vector<HBRUSH> FBrushes;
  std::vector<Cardinal> FCounts;
  Integer FDepth = 0;
  Integer FMaxDepth = 0;
  TgxSystemPaletteChangedNotifier* FSystemPaletteChangedNotifier = nullptr;
};

// The unit's cache (made at start-up, or on the first call before it).
TgxSolidBrushCache* gxSolidBrushCache();
HBRUSH GetSolidBrush(TColor AColor);
// The unit's start-up (system brushes, the cache) and shut-down.
void gxEditUtilsUnitInitialize();
void gxEditUtilsUnitFinalize();
// Hands the unit's start-up and shut-down to the units loader, once; gxEditUtilsFinalize shuts it down early.
void gxEditUtilsInitialize();
void gxEditUtilsFinalize();

// Colour names and their values (0x00BBGGRR), in parallel arrays: the 16 HTML 4 colours; the 140 X11
// colours in alphabetical and in hue order; the platform's 52 named colours ("cl" names: the basic
// colours, then the system colours and special values in alphabetical order).
extern const char16_t* const gxHTML4ColorNames[16];
extern const TColor gxHTML4ColorValues[16];
extern const char16_t* const gxX11ColorNames[140];
extern const TColor gxX11ColorValues[140];
extern const char16_t* const gxX11OrderedColorNames[140];
extern const TColor gxX11OrderedColorValues[140];
extern const char16_t* const gxColorNames[52];
extern const TColor gxColorValues[52];

// Draws the left and top edges in AUpperLeftColor and the right and bottom edges in ALowerRightColor;
// returns ABounds shrunk by 1 on every side.
TRect DrawBounds(TgxCanvas* ACanvas, const TRect& ABounds, TColor AUpperLeftColor, TColor ALowerRightColor);
// A pen line from AFromPoint to AToPoint (end point excluded).
void DrawCanvasLine(TCanvas* ACanvas, TColor AColor, const TPoint& AFromPoint, const TPoint& AToPoint);
// The most-recently-used items' delimiter: lines across the item at Bottom - 3 and Bottom - 1.
void DrawMRUDelimiter(TCanvas* ACanvas, const TRect& AItemRect, bool AIsHighlight);
// A colour with its red, green and blue raised by the (non-negative) amounts, capped at 255.
TColor IncColor(TColor AColor, Integer AR, Integer AG, Integer AB);

// Null or Empty.
bool IsVarEmpty(const Variant& AValue);
bool IsValidStringForInt(const String& S);
// Digits, one decimal separator of the current settings, "-" only in front, and a value within the
// double range. Never raises.
bool IsValidStringForDouble(const String& S);
// The "-" and digit characters of S (others skipped, or ending the scan) through the strict integer
// conversion; an empty remainder is 0.
Integer gxStrToInt(const String& S, bool AStopOnInvalidChar = false);
// "R.G.B" with each part an integer text (as IsValidStringForInt reads it) from 0 to 255. Never raises.
bool TryRGBStrToColor(const String& S, TColor& AColor);
// A colour name, a "$" hex value, an integer text (as IsValidStringForInt reads it) or "R.G.B". Never
// raises.
bool gxStrToColor(const String& S, TColor& AColor);
// Gives the canvas AFont, turned by AAngle degrees (counter-clockwise) when it is a TrueType font;
// answers whether it is one.
bool AdjustCanvasFont(TCanvas* ACanvas, TFont* AFont, Integer AAngle);
