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
void gxEditUtilsUnitInitialize();
void gxEditUtilsUnitFinalize();

// Draws the left and top edges in AUpperLeftColor and the right and bottom edges in ALowerRightColor;
// returns ABounds shrunk by 1 on every side.
TRect DrawBounds(TgxCanvas* ACanvas, const TRect& ABounds, TColor AUpperLeftColor, TColor ALowerRightColor);
// A colour with its red, green and blue raised by the (non-negative) amounts, capped at 255.
TColor IncColor(TColor AColor, Integer AR, Integer AG, Integer AB);

bool IsValidStringForInt(const String& S);
// Digits, one decimal separator of the current settings, "-" only in front, and a value within the
// double range. Never raises.
bool IsValidStringForDouble(const String& S);
// The "-" and digit characters of S (others skipped, or ending the scan) through the strict integer
// conversion; an empty remainder is 0.
Integer gxStrToInt(const String& S, bool AStopOnInvalidChar = false);
// "R.G.B" with each part 0 to 255.
bool TryRGBStrToColor(const String& S, TColor& AColor);
// A colour name, a "$" hex value, a decimal integer or "R.G.B".
bool gxStrToColor(const String& S, TColor& AColor);
