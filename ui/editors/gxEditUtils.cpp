/*
 * Shared helpers of the editors: solid brushes by colour, tables of colour names, small drawing
 * routines and conversions from text to numbers and colours. A brush request goes to the
 * process-wide cache, which starts itself on first use and from then on is released through the
 * units loader or the unit's finalizer. System colours are answered with brushes that Windows
 * owns; other colours get a brush that the cache creates, owns and may destroy on a later request.
 * The drawing and conversion routines keep no state of their own, though some leave the canvas's
 * pen or font changed.
 */
#include "ui/editors/gxEditUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/TypInfo.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/foundation/gxFormats.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// Sizes FSystemBrushes and bounds IsSystemBrushColor alike, so an index that passes the test is at
// most 30 and fits the vector.
constexpr Integer SystemBrushCount = 31; // system colour indexes 0 to 30

// Indexed by system colour number. The handles belong to Windows and must not be deleted. The
// vector is empty before the unit starts and after it ends, and GetBrush relies on that to choose
// its fallback.
std::vector<HBRUSH> FSystemBrushes;
TgxSolidBrushCache* FSolidBrushCache = nullptr;
// Tells only that the unit was handed to the loader, not that the cache exists; gxSolidBrushCache
// therefore tests the pointer itself.
bool FUnitRegistered = false;

// Compares as unsigned, so a colour with its top bit set is not taken for a negative number below
// the prefix. A prefixed value with an index above 30 answers no and goes through the cache like
// an ordinary colour.
bool IsSystemBrushColor(TColor AColor) {
  const auto AValue = static_cast<Cardinal>(AColor);
  const auto APrefix = static_cast<Cardinal>(gxSysColorPrefix);
  return AValue >= APrefix && AValue < APrefix + SystemBrushCount;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxSolidBrushCache

void TgxSolidBrushCache::Create(Integer AMaxDepth) {
  Inherited::Create();
  FMaxDepth = std::max<Integer>(AMaxDepth, 1);
  const auto ASize = static_cast<size_t>(FMaxDepth);
  FBrushColors.assign(ASize, 0);
  FBrushes.assign(ASize, nullptr);
  FCounts.assign(ASize, 0);
  FSystemPaletteChangedNotifier = New<TgxSystemPaletteChangedNotifier>(true);
  // The callback holds a plain pointer to this cache, so the notifier must not outlive it.
  FSystemPaletteChangedNotifier->SetOnSystemPaletteChanged([this] { SystemPaletteChanged(); });
}

// The notifier goes first, so no palette change can call back into a cache being torn down. Clear
// must run before the arrays are emptied, since it reads the handles from FBrushes.
void TgxSolidBrushCache::Destroy() {
  FreeAndNil(FSystemPaletteChangedNotifier);
  Clear();
  FBrushColors.clear();
  FBrushes.clear();
  FCounts.clear();
  Inherited::Destroy();
}

// Deletes the owned brushes but keeps the arrays at full size. Old colours and counts stay behind
// in the unused entries, which does no harm because an insertion overwrites all three values.
void TgxSolidBrushCache::Clear() {
  for (Integer I = 0; I < FDepth; ++I)
    DeleteObject(FBrushes[static_cast<size_t>(I)]);
  FDepth = 0;
}

// Drops every cached brush, so the next request for a colour creates it anew. Handles given out
// before this point are no longer valid.
void TgxSolidBrushCache::SystemPaletteChanged() {
  Clear();
}

// The first entry with the lowest use count; a count of 0 cannot be beaten.
Integer TgxSolidBrushCache::RarestIndex() const {
  Integer Result = 0;
  for (Integer I = 0; I < FDepth; ++I) {
    const Cardinal ACount = FCounts[static_cast<size_t>(I)];
    // The strict comparison keeps the earlier entry on a tie: counts 3, 1, 1 give index 1. The
    // result means something only while FDepth is above 0, as it is when GetBrush finds the cache
    // full.
    if (ACount < FCounts[static_cast<size_t>(Result)]) Result = I;
    if (ACount == 0) return I;
  }
  return Result;
}

// Destroys the brush and closes the gap by moving the later entries of all three arrays down one
// place, which keeps the colours sorted for the binary search. AIndex must be below FDepth.
void TgxSolidBrushCache::Delete(Integer AIndex) {
  const auto I = static_cast<size_t>(AIndex), AEnd = static_cast<size_t>(FDepth);
  DeleteObject(FBrushes[I]);
  std::move(FBrushColors.begin() + static_cast<std::ptrdiff_t>(I + 1),
            FBrushColors.begin() + static_cast<std::ptrdiff_t>(AEnd),
            FBrushColors.begin() + static_cast<std::ptrdiff_t>(I));
  std::move(FBrushes.begin() + static_cast<std::ptrdiff_t>(I + 1),
            FBrushes.begin() + static_cast<std::ptrdiff_t>(AEnd),
            FBrushes.begin() + static_cast<std::ptrdiff_t>(I));
  std::move(FCounts.begin() + static_cast<std::ptrdiff_t>(I + 1),
            FCounts.begin() + static_cast<std::ptrdiff_t>(AEnd),
            FCounts.begin() + static_cast<std::ptrdiff_t>(I));
  --FDepth;
}

// Returns a borrowed handle: the caller must not delete it, nor keep it past the next request,
// because that request may evict it. System colours bypass the cache and are neither counted nor
// evicted.
HBRUSH TgxSolidBrushCache::GetBrush(TColor AColor) {
  if (IsSystemBrushColor(AColor)) {
    const auto AIndex = static_cast<Cardinal>(AColor) - static_cast<Cardinal>(gxSysColorPrefix);
    // Before the unit starts or after it ends the vector is empty, so the brush is asked of
    // Windows directly instead of indexing into nothing.
    if (FSystemBrushes.empty()) return GetSysColorBrush(static_cast<int>(AIndex));
    return FSystemBrushes[AIndex];
  }
  // Colours compare as plain signed values: a wrapped difference would not order values far apart
  // (clNone against an out-of-range system colour) and would let one colour in twice.
  const auto AColorsEnd = FBrushColors.begin() + FDepth;
  // Searches only the first FDepth entries, which are sorted. The position found is either the
  // colour itself or the place where inserting it keeps the order.
  const auto APosition = std::lower_bound(FBrushColors.begin(), AColorsEnd, AColor);
  auto AIndex = static_cast<Integer>(APosition - FBrushColors.begin());
  if (APosition != AColorsEnd && *APosition == AColor) {
    // Only repeated requests count; the one that creates a brush leaves its count at 0.
    ++FCounts[static_cast<size_t>(AIndex)];
    return FBrushes[static_cast<size_t>(AIndex)];
  }
  if (FDepth == FMaxDepth) {
    const Integer ARarest = RarestIndex();
    Delete(ARarest);
    // Removing an entry before the insertion place shifts that place down by one. With colours 10,
    // 20, 30 in a full cache of three, 25 belongs at index 2; evicting 10 leaves 20, 30 and the
    // place becomes 1, giving 20, 25, 30. If 30 is evicted instead, index 2 stays right and the
    // result is 10, 20, 25.
    if (AIndex > ARarest) --AIndex;
  }
  const auto I = static_cast<std::ptrdiff_t>(AIndex), AEnd = static_cast<std::ptrdiff_t>(FDepth);
  std::move_backward(FBrushColors.begin() + I, FBrushColors.begin() + AEnd, FBrushColors.begin() + AEnd + 1);
  std::move_backward(FBrushes.begin() + I, FBrushes.begin() + AEnd, FBrushes.begin() + AEnd + 1);
  std::move_backward(FCounts.begin() + I, FCounts.begin() + AEnd, FCounts.begin() + AEnd + 1);
  // The brush takes the resolved RGB value while the entry is stored under the colour as it was
  // asked for, so two colour values that resolve to the same RGB get an entry each.
  const HBRUSH ABrush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(AColor)));
  FBrushColors[static_cast<size_t>(I)] = AColor;
  FBrushes[static_cast<size_t>(I)] = ABrush;
  // Entries not requested again stay at 0 and are the first to be evicted when space is needed.
  FCounts[static_cast<size_t>(I)] = 0;
  ++FDepth;
  return ABrush;
}

TgxSolidBrushCache* gxSolidBrushCache() {
  // Registering with the loader may or may not create the cache at once, so the pointer is tested
  // again afterwards.
  if (!FSolidBrushCache) gxEditUtilsInitialize();
  // Without the loader (its shut-down has begun) the unit starts on its own.
  if (!FSolidBrushCache) gxEditUtilsUnitInitialize();
  return FSolidBrushCache;
}

// Shorthand for the shared cache; the handle falls under the same borrowing rule as GetBrush.
HBRUSH GetSolidBrush(TColor AColor) {
  return gxSolidBrushCache()->GetBrush(AColor);
}

void gxEditUtilsUnitInitialize() {
  // May be reached both through the loader and directly from gxSolidBrushCache. This guard makes
  // the second call do nothing, so the first cache and its brushes are not lost.
  if (FSolidBrushCache) return;
  FSystemBrushes.resize(SystemBrushCount);
  for (Integer I = 0; I < SystemBrushCount; ++I)
    FSystemBrushes[static_cast<size_t>(I)] = GetSysColorBrush(I);
  FSolidBrushCache = New<TgxSolidBrushCache>();
}

// Leaves the pointer null and the vector empty, the state from which the unit can start again.
// Brush handles obtained from the cache end here.
void gxEditUtilsUnitFinalize() {
  FreeAndNil(FSolidBrushCache);
  FSystemBrushes.clear(); // the system's own brushes
}

void gxEditUtilsInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  // Without a loader the flag stays false, so a later call can still register.
  if (!ALoader) return;
  // Set before AddUnit, so that a call back into this function from there returns at once instead
  // of registering twice.
  FUnitRegistered = true;
  ALoader->AddUnit(&gxEditUtilsUnitInitialize, &gxEditUtilsUnitFinalize);
}

// Clears the flag first, which lets the unit register again later. The loader is fetched anew
// because it may be gone by now; the unit is identified to it by its finalize procedure.
void gxEditUtilsFinalize() {
  if (!FUnitRegistered) return;
  FUnitRegistered = false;
  if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->RemoveUnit(&gxEditUtilsUnitFinalize);
}

// ---------------------------------------------------------------------------------------------------
// Colour names

const char16_t* const gxHTML4ColorNames[16] = {
    u"Black", u"Silver", u"Gray",  u"White",  u"Maroon", u"Red",  u"Purple", u"Fuchsia",
    u"Green", u"Lime",   u"Olive", u"Yellow", u"Navy",   u"Blue", u"Teal",   u"Aqua",
};
// Paired by index with gxHTML4ColorNames. The values have blue in the high byte and red in the low
// one, the reverse of HTML notation: Red is 0x0000FF and Blue is 0xFF0000.
const TColor gxHTML4ColorValues[16] = {
    0x000000, 0xC0C0C0, 0x808080, 0xFFFFFF, 0x000080, 0x0000FF, 0x800080, 0xFF00FF,
    0x008000, 0x00FF00, 0x008080, 0x00FFFF, 0x800000, 0xFF0000, 0x808000, 0xFFFF00,
};
// In alphabetical order and paired by index with gxX11ColorValues, so a name added or moved here
// needs the same change there. Spelling matters to a lookup: LightGrey is written with an "e", the
// other greys with an "a".
const char16_t* const gxX11ColorNames[140] = {
    u"AliceBlue",
    u"AntiqueWhite",
    u"Aqua",
    u"Aquamarine",
    u"Azure",
    u"Beige",
    u"Bisque",
    u"Black",
    u"BlanchedAlmond",
    u"Blue",
    u"BlueViolet",
    u"Brown",
    u"BurlyWood",
    u"CadetBlue",
    u"Chartreuse",
    u"Chocolate",
    u"Coral",
    u"CornflowerBlue",
    u"Cornsilk",
    u"Crimson",
    u"Cyan",
    u"DarkBlue",
    u"DarkCyan",
    u"DarkGoldenrod",
    u"DarkGray",
    u"DarkGreen",
    u"DarkKhaki",
    u"DarkMagenta",
    u"DarkOliveGreen",
    u"DarkOrange",
    u"DarkOrchid",
    u"DarkRed",
    u"DarkSalmon",
    u"DarkSeaGreen",
    u"DarkSlateBlue",
    u"DarkSlateGray",
    u"DarkTurquoise",
    u"DarkViolet",
    u"DeepPink",
    u"DeepSkyBlue",
    u"DimGray",
    u"DodgerBlue",
    u"FireBrick",
    u"FloralWhite",
    u"ForestGreen",
    u"Fuchsia",
    u"Gainsboro",
    u"GhostWhite",
    u"Gold",
    u"Goldenrod",
    u"Gray",
    u"Green",
    u"GreenYellow",
    u"Honeydew",
    u"HotPink",
    u"IndianRed",
    u"Indigo",
    u"Ivory",
    u"Khaki",
    u"Lavender",
    u"LavenderBlush",
    u"LawnGreen",
    u"LemonChiffon",
    u"LightBlue",
    u"LightCoral",
    u"LightCyan",
    u"LightGoldenrodYellow",
    u"LightGreen",
    u"LightGrey",
    u"LightPink",
    u"LightSalmon",
    u"LightSeaGreen",
    u"LightSkyBlue",
    u"LightSlateGray",
    u"LightSteelBlue",
    u"LightYellow",
    u"Lime",
    u"LimeGreen",
    u"Linen",
    u"Magenta",
    u"Maroon",
    u"MediumAquamarine",
    u"MediumBlue",
    u"MediumOrchid",
    u"MediumPurple",
    u"MediumSeaGreen",
    u"MediumSlateBlue",
    u"MediumSpringGreen",
    u"MediumTurquoise",
    u"MediumVioletRed",
    u"MidnightBlue",
    u"MintCream",
    u"MistyRose",
    u"Moccasin",
    u"NavajoWhite",
    u"Navy",
    u"OldLace",
    u"Olive",
    u"OliveDrab",
    u"Orange",
    u"OrangeRed",
    u"Orchid",
    u"PaleGoldenrod",
    u"PaleGreen",
    u"PaleTurquoise",
    u"PaleVioletRed",
    u"PapayaWhip",
    u"PeachPuff",
    u"Peru",
    u"Pink",
    u"Plum",
    u"PowderBlue",
    u"Purple",
    u"Red",
    u"RosyBrown",
    u"RoyalBlue",
    u"SaddleBrown",
    u"Salmon",
    u"SandyBrown",
    u"SeaGreen",
    u"Seashell",
    u"Sienna",
    u"Silver",
    u"SkyBlue",
    u"SlateBlue",
    u"SlateGray",
    u"Snow",
    u"SpringGreen",
    u"SteelBlue",
    u"Tan",
    u"Teal",
    u"Thistle",
    u"Tomato",
    u"Turquoise",
    u"Violet",
    u"Wheat",
    u"White",
    u"WhiteSmoke",
    u"Yellow",
    u"YellowGreen",
};
// Same byte order as the HTML table. Values are not unique: Aqua and Cyan share 0xFFFF00, Fuchsia
// and Magenta share 0xFF00FF, so a search by value finds whichever name comes first.
const TColor gxX11ColorValues[140] = {
    0xFFF8F0, 0xD7EBFA, 0xFFFF00, 0xD4FF7F, 0xFFFFF0, 0xDCF5F5, 0xC4E4FF, 0x000000, 0xCDEBFF, 0xFF0000,
    0xE22B8A, 0x2A2AA5, 0x87B8DE, 0xA09E5F, 0x00FF7F, 0x1E69D2, 0x507FFF, 0xED9564, 0xDCF8FF, 0x3C14DC,
    0xFFFF00, 0x8B0000, 0x8B8B00, 0x0B86B8, 0xA9A9A9, 0x006400, 0x6BB7BD, 0x8B008B, 0x2F6B55, 0x008CFF,
    0xCC3299, 0x00008B, 0x7A96E9, 0x8FBC8F, 0x8B3D48, 0x4F4F2F, 0xD1CE00, 0xD30094, 0x9314FF, 0xFFBF00,
    0x696969, 0xFF901E, 0x2222B2, 0xF0FAFF, 0x228B22, 0xFF00FF, 0xDCDCDC, 0xFFF8F8, 0x00D7FF, 0x20A5DA,
    0x808080, 0x008000, 0x2FFFAD, 0xF0FFF0, 0xB469FF, 0x5C5CCD, 0x82004B, 0xF0FFFF, 0x8CE6F0, 0xFAE6E6,
    0xF5F0FF, 0x00FC7C, 0xCDFAFF, 0xE6D8AD, 0x8080F0, 0xFFFFE0, 0xD2FAFA, 0x90EE90, 0xD3D3D3, 0xC1B6FF,
    0x7AA0FF, 0xAAB220, 0xFACE87, 0x998877, 0xDEC4B0, 0xE0FFFF, 0x00FF00, 0x32CD32, 0xE6F0FA, 0xFF00FF,
    0x000080, 0xAACD66, 0xCD0000, 0xD355BA, 0xDB7093, 0x71B33C, 0xEE687B, 0x9AFA00, 0xCCD148, 0x8515C7,
    0x701919, 0xFAFFF5, 0xE1E4FF, 0xB5E4FF, 0xADDEFF, 0x800000, 0xE6F5FD, 0x008080, 0x238E6B, 0x00A5FF,
    0x0045FF, 0xD670DA, 0xAAE8EE, 0x98FB98, 0xEEEEAF, 0x9370DB, 0xD5EFFF, 0xB9DAFF, 0x3F85CD, 0xCBC0FF,
    0xDDA0DD, 0xE6E0B0, 0x800080, 0x0000FF, 0x8F8FBC, 0xE16941, 0x13458B, 0x7280FA, 0x60A4F4, 0x578B2E,
    0xEEF5FF, 0x2D52A0, 0xC0C0C0, 0xEBCE87, 0xCD5A6A, 0x908070, 0xFAFAFF, 0x7FFF00, 0xB48246, 0x8CB4D2,
    0x808000, 0xD8BFD8, 0x4763FF, 0xD0E040, 0xEE82EE, 0xB3DEF5, 0xFFFFFF, 0xF5F5F5, 0x00FFFF, 0x32CD9A,
};
// Arranged by shade instead of by name, from the pinks through blues, greens and yellows to the
// reds, then from White to Black. An index here does not fit the alphabetical tables; it pairs
// only with gxX11OrderedColorValues.
const char16_t* const gxX11OrderedColorNames[140] = {
    u"LightPink",
    u"Pink",
    u"Crimson",
    u"LavenderBlush",
    u"PaleVioletRed",
    u"HotPink",
    u"DeepPink",
    u"MediumVioletRed",
    u"Orchid",
    u"Thistle",
    u"Plum",
    u"Violet",
    u"Magenta",
    u"Fuchsia",
    u"DarkMagenta",
    u"Purple",
    u"MediumOrchid",
    u"DarkViolet",
    u"DarkOrchid",
    u"Indigo",
    u"BlueViolet",
    u"MediumPurple",
    u"MediumSlateBlue",
    u"SlateBlue",
    u"DarkSlateBlue",
    u"Lavender",
    u"GhostWhite",
    u"Blue",
    u"MediumBlue",
    u"MidnightBlue",
    u"DarkBlue",
    u"Navy",
    u"RoyalBlue",
    u"CornflowerBlue",
    u"LightSteelBlue",
    u"LightSlateGray",
    u"SlateGray",
    u"DodgerBlue",
    u"AliceBlue",
    u"SteelBlue",
    u"LightSkyBlue",
    u"SkyBlue",
    u"DeepSkyBlue",
    u"LightBlue",
    u"PowderBlue",
    u"CadetBlue",
    u"Azure",
    u"LightCyan",
    u"PaleTurquoise",
    u"Cyan",
    u"Aqua",
    u"DarkTurquoise",
    u"DarkSlateGray",
    u"DarkCyan",
    u"Teal",
    u"MediumTurquoise",
    u"LightSeaGreen",
    u"Turquoise",
    u"Aquamarine",
    u"MediumAquamarine",
    u"MediumSpringGreen",
    u"MintCream",
    u"SpringGreen",
    u"MediumSeaGreen",
    u"SeaGreen",
    u"Honeydew",
    u"LightGreen",
    u"PaleGreen",
    u"DarkSeaGreen",
    u"LimeGreen",
    u"Lime",
    u"ForestGreen",
    u"Green",
    u"DarkGreen",
    u"Chartreuse",
    u"LawnGreen",
    u"GreenYellow",
    u"DarkOliveGreen",
    u"YellowGreen",
    u"OliveDrab",
    u"Beige",
    u"LightGoldenrodYellow",
    u"Ivory",
    u"LightYellow",
    u"Yellow",
    u"Olive",
    u"DarkKhaki",
    u"LemonChiffon",
    u"PaleGoldenrod",
    u"Khaki",
    u"Gold",
    u"Cornsilk",
    u"Goldenrod",
    u"DarkGoldenrod",
    u"FloralWhite",
    u"OldLace",
    u"Wheat",
    u"Moccasin",
    u"Orange",
    u"PapayaWhip",
    u"BlanchedAlmond",
    u"NavajoWhite",
    u"AntiqueWhite",
    u"Tan",
    u"BurlyWood",
    u"Bisque",
    u"DarkOrange",
    u"Linen",
    u"Peru",
    u"PeachPuff",
    u"SandyBrown",
    u"Chocolate",
    u"SaddleBrown",
    u"Seashell",
    u"Sienna",
    u"LightSalmon",
    u"Coral",
    u"OrangeRed",
    u"DarkSalmon",
    u"Tomato",
    u"MistyRose",
    u"Salmon",
    u"Snow",
    u"LightCoral",
    u"RosyBrown",
    u"IndianRed",
    u"Red",
    u"Brown",
    u"FireBrick",
    u"DarkRed",
    u"Maroon",
    u"White",
    u"WhiteSmoke",
    u"Gainsboro",
    u"LightGrey",
    u"Silver",
    u"DarkGray",
    u"Gray",
    u"DimGray",
    u"Black",
};
// Of the colours that share a value, Magenta comes before Fuchsia and Cyan before Aqua here, so a
// search by value may give another name than in the alphabetical table.
const TColor gxX11OrderedColorValues[140] = {
    0xC1B6FF, 0xCBC0FF, 0x3C14DC, 0xF5F0FF, 0x9370DB, 0xB469FF, 0x9314FF, 0x8515C7, 0xD670DA, 0xD8BFD8,
    0xDDA0DD, 0xEE82EE, 0xFF00FF, 0xFF00FF, 0x8B008B, 0x800080, 0xD355BA, 0xD30094, 0xCC3299, 0x82004B,
    0xE22B8A, 0xDB7093, 0xEE687B, 0xCD5A6A, 0x8B3D48, 0xFAE6E6, 0xFFF8F8, 0xFF0000, 0xCD0000, 0x701919,
    0x8B0000, 0x800000, 0xE16941, 0xED9564, 0xDEC4B0, 0x998877, 0x908070, 0xFF901E, 0xFFF8F0, 0xB48246,
    0xFACE87, 0xEBCE87, 0xFFBF00, 0xE6D8AD, 0xE6E0B0, 0xA09E5F, 0xFFFFF0, 0xFFFFE0, 0xEEEEAF, 0xFFFF00,
    0xFFFF00, 0xD1CE00, 0x4F4F2F, 0x8B8B00, 0x808000, 0xCCD148, 0xAAB220, 0xD0E040, 0xD4FF7F, 0xAACD66,
    0x9AFA00, 0xFAFFF5, 0x7FFF00, 0x71B33C, 0x578B2E, 0xF0FFF0, 0x90EE90, 0x98FB98, 0x8FBC8F, 0x32CD32,
    0x00FF00, 0x228B22, 0x008000, 0x006400, 0x00FF7F, 0x00FC7C, 0x2FFFAD, 0x2F6B55, 0x32CD9A, 0x238E6B,
    0xDCF5F5, 0xD2FAFA, 0xF0FFFF, 0xE0FFFF, 0x00FFFF, 0x008080, 0x6BB7BD, 0xCDFAFF, 0xAAE8EE, 0x8CE6F0,
    0x00D7FF, 0xDCF8FF, 0x20A5DA, 0x0B86B8, 0xF0FAFF, 0xE6F5FD, 0xB3DEF5, 0xB5E4FF, 0x00A5FF, 0xD5EFFF,
    0xCDEBFF, 0xADDEFF, 0xD7EBFA, 0x8CB4D2, 0x87B8DE, 0xC4E4FF, 0x008CFF, 0xE6F0FA, 0x3F85CD, 0xB9DAFF,
    0x60A4F4, 0x1E69D2, 0x13458B, 0xEEF5FF, 0x2D52A0, 0x7AA0FF, 0x507FFF, 0x0045FF, 0x7A96E9, 0x4763FF,
    0xE1E4FF, 0x7280FA, 0xFAFAFF, 0x8080F0, 0x8F8FBC, 0x5C5CCD, 0x0000FF, 0x2A2AA5, 0x2222B2, 0x00008B,
    0x000080, 0xFFFFFF, 0xF5F5F5, 0xDCDCDC, 0xD3D3D3, 0xC0C0C0, 0xA9A9A9, 0x808080, 0x696969, 0x000000,
};
// Paired by index with gxColorValues. The plain colours come first, then the system colours, among
// which clDefault and clNone stand as well although they name no particular shade.
const char16_t* const gxColorNames[52] = {
    u"clBlack",
    u"clMaroon",
    u"clGreen",
    u"clOlive",
    u"clNavy",
    u"clPurple",
    u"clTeal",
    u"clGray",
    u"clSilver",
    u"clRed",
    u"clLime",
    u"clYellow",
    u"clBlue",
    u"clFuchsia",
    u"clAqua",
    u"clWhite",
    u"clMoneyGreen",
    u"clSkyBlue",
    u"clCream",
    u"clMedGray",
    u"clActiveBorder",
    u"clActiveCaption",
    u"clAppWorkSpace",
    u"clBackground",
    u"clBtnFace",
    u"clBtnHighlight",
    u"clBtnShadow",
    u"clBtnText",
    u"clCaptionText",
    u"clDefault",
    u"clGradientActiveCaption",
    u"clGradientInactiveCaption",
    u"clGrayText",
    u"clHighlight",
    u"clHighlightText",
    u"clHotLight",
    u"clInactiveBorder",
    u"clInactiveCaption",
    u"clInactiveCaptionText",
    u"clInfoBk",
    u"clInfoText",
    u"clMenu",
    u"clMenuBar",
    u"clMenuHighlight",
    u"clMenuText",
    u"clNone",
    u"clScrollBar",
    u"cl3DDkShadow",
    u"cl3DLight",
    u"clWindow",
    u"clWindowFrame",
    u"clWindowText",
};
// Holds the symbolic constants, not resolved RGB values, so an entry for a system colour keeps
// following the system's setting. Keep the order of gxColorNames.
const TColor gxColorValues[52] = {
    clBlack,
    clMaroon,
    clGreen,
    clOlive,
    clNavy,
    clPurple,
    clTeal,
    clGray,
    clSilver,
    clRed,
    clLime,
    clYellow,
    clBlue,
    clFuchsia,
    clAqua,
    clWhite,
    clMoneyGreen,
    clSkyBlue,
    clCream,
    clMedGray,
    clActiveBorder,
    clActiveCaption,
    clAppWorkSpace,
    clBackground,
    clBtnFace,
    clBtnHighlight,
    clBtnShadow,
    clBtnText,
    clCaptionText,
    clDefault,
    clGradientActiveCaption,
    clGradientInactiveCaption,
    clGrayText,
    clHighlight,
    clHighlightText,
    clHotLight,
    clInactiveBorder,
    clInactiveCaption,
    clInactiveCaptionText,
    clInfoBk,
    clInfoText,
    clMenu,
    clMenuBar,
    clMenuHighlight,
    clMenuText,
    clNone,
    clScrollBar,
    cl3DDkShadow,
    cl3DLight,
    clWindow,
    clWindowFrame,
    clWindowText,
};

// ---------------------------------------------------------------------------------------------------
// Drawing

TRect DrawBounds(TgxCanvas* ACanvas, const TRect& ABounds, TColor AUpperLeftColor, TColor ALowerRightColor) {
  // Draws a one-pixel frame with Right and Bottom taken as the last pixels inside it, hence the +
  // 1 wherever a fill needs an exclusive edge. The top-right and bottom-left corners take the
  // upper-left colour: the right side starts one row lower and the bottom side one column further
  // in.
  const TRect& B = ABounds;
  gxEditFillRect(ACanvas, TRect(B.Left, B.Top, B.Left + 1, B.Bottom + 1), AUpperLeftColor);
  gxEditFillRect(ACanvas, TRect(B.Left, B.Top, B.Right + 1, B.Top + 1), AUpperLeftColor);
  gxEditFillRect(ACanvas, TRect(B.Right, B.Top + 1, B.Right + 1, B.Bottom), ALowerRightColor);
  gxEditFillRect(ACanvas, TRect(B.Left + 1, B.Bottom, B.Right + 1, B.Bottom + 1), ALowerRightColor);
  // The result is inclusive too, so it can be passed straight back to draw the next ring: bounds
  // 0, 0, 10, 10 paint columns 0 and 10 and return 1, 1, 9, 9.
  return TRect(B.Left + 1, B.Top + 1, B.Right - 1, B.Bottom - 1);
}

// LineTo leaves out the end point, so a line from X = 0 to X = 10 paints pixels 0 to 9. The canvas
// keeps the new pen colour and position.
void DrawCanvasLine(TCanvas* ACanvas, TColor AColor, const TPoint& AFromPoint, const TPoint& AToPoint) {
  ACanvas->Pen()->SetColor(AColor);
  ACanvas->MoveTo(AFromPoint.X, AFromPoint.Y);
  ACanvas->LineTo(AToPoint.X, AToPoint.Y);
}

void DrawMRUDelimiter(TCanvas* ACanvas, const TRect& AItemRect, bool AIsHighlight) {
  const TColor AColor = AIsHighlight ? clWindow : clWindowText;
  // Two lines with one free row between them, at the bottom of the item: for Bottom = 20 they lie
  // on rows 17 and 19, the latter being the last row of the rectangle.
  for (const Integer Y : {AItemRect.Bottom - 3, AItemRect.Bottom - 1})
    DrawCanvasLine(ACanvas, AColor, TPoint(AItemRect.Left, Y), TPoint(AItemRect.Right, Y));
}

// Resolves a system colour first, since its raw value holds an index and not channels; the result
// is a plain RGB colour. Each channel is limited on its own: red 240 raised by 32 gives 255, red
// 10 lowered by 32 gives 0.
TColor IncColor(TColor AColor, Integer AR, Integer AG, Integer AB) {
  const auto ARGB = static_cast<COLORREF>(ColorToRGB(AColor));
  auto Raise = [](BYTE AValue, Integer AIncrement) {
    // The sum is formed as an Integer and limited before the cast; a cast first would wrap 272 to
    // 16.
    return static_cast<BYTE>(std::clamp<Integer>(AValue + AIncrement, 0, 255));
  };
  return static_cast<TColor>(
      RGB(Raise(GetRValue(ARGB), AR), Raise(GetGValue(ARGB), AG), Raise(GetBValue(ARGB), AB)));
}

// ---------------------------------------------------------------------------------------------------
// Conversion

bool IsVarEmpty(const Variant& AValue) {
  // Null and unassigned both count as empty. A variant that holds an empty string does not.
  return VarIsNull(AValue) || VarIsEmpty(AValue);
}

bool IsValidStringForInt(const String& S) {
  const String AText = Trim(S);
  Integer AValue = 0;
  // Blank text is refused, and surrounding blanks are ignored. Whatever else TryStrToInt reads is
  // accepted, hexadecimal included, so a text that passes here is not necessarily plain digits.
  return !AText.empty() && TryStrToInt(AText, AValue);
}

// Checks the characters before parsing, which makes it stricter than TryStrToFloat: only digits,
// one decimal separator and a leading minus pass. "1E5", "+5" and digits grouped with a thousand
// separator are refused.
bool IsValidStringForDouble(const String& S) {
  const String AText = Trim(S);
  if (AText.empty()) return false;
  const Char ASeparator = kxFormatSettings->GetDecimalSeparator();
  bool ASeparatorSeen = false, ADigitSeen = false;
  for (size_t I = 0; I < AText.size(); ++I) {
    const Char C = AText[I];
    if (gxIsDigitChar(C))
      ADigitSeen = true;
    else if (C == ASeparator && !ASeparatorSeen)
      ASeparatorSeen = true;
    else if (!(C == u'-' && I == 0))
      return false;
  }
  // "-", "." and "-." pass the character test but hold no number.
  if (!ADigitSeen) return false;
  // Parses with a copy of the settings that holds the separator just checked; otherwise a text
  // accepted by the loop could fail, or be read differently, when the global separator is another
  // one.
  TFormatSettings ASettings = FormatSettings;
  ASettings.DecimalSeparator = ASeparator;
  Extended AValue = 0;
  if (!TryStrToFloat(AText, AValue, ASettings)) return false;
  // Extended can have a wider range than double, so a number of some 400 digits may parse and
  // still not fit the double it is meant for.
  return std::isfinite(AValue) &&
         std::fabs(AValue) <= static_cast<Extended>(std::numeric_limits<double>::max());
}

// Keeps digits and minus signs. "12a3" gives 123, or 12 when AStopOnInvalidChar is set. The text
// is not trimmed, so in that mode a leading blank ends the reading at once and the result is 0.
Integer gxStrToInt(const String& S, bool AStopOnInvalidChar) {
  String AText;
  for (const Char C : S) {
    if (C == u'-' || gxIsDigitChar(C))
      AText += C;
    else if (AStopOnInvalidChar)
      break;
  }
  // Text without a digit or minus, an empty one included, counts as 0 instead of raising in
  // StrToInt.
  if (AText.empty()) AText = u"0";
  return StrToInt(AText);
}

namespace {

// An integer text that IsValidStringForInt accepts, read as that check reads it. Its accepted texts
// include a sign before a hexadecimal prefix ("-$A"), which gxStrToInt would turn into "-" and raise
// on, or hexadecimal digits it would drop.
bool TryReadInt(const String& S, Integer& AValue) {
  return TryStrToInt(Trim(S), AValue);
}

} // namespace

// Reads "R.G.B" with three parts of 0 to 255, red first. AColor is written only on success, so the
// caller's value survives a refusal.
bool TryRGBStrToColor(const String& S, TColor& AColor) {
  if (!S.empty() && S.back() == u'.') return false;
  Integer AParts[3] = {};
  size_t AStart = 0;
  for (Integer& APart : AParts) {
    // AStart passes the end once the last part has been taken: "1.2" has size 3, its second part
    // leaves AStart at 4, and the missing third part is refused here.
    if (AStart > S.size()) return false;
    size_t AEnd = S.find(u'.', AStart);
    if (AEnd == String::npos) AEnd = S.size();
    const String AText = S.substr(AStart, AEnd - AStart);
    // The length limit applies before parsing, blanks and prefix included: "$FF" is three
    // characters and reads as 255, while "0255" is refused for its length.
    if (AText.empty() || AText.size() > 3 || !TryReadInt(AText, APart)) return false;
    if (APart < 0 || APart > 255) return false;
    AStart = AEnd + 1;
  }
  if (AStart <= S.size()) return false; // a fourth part
  AColor = static_cast<TColor>(
      RGB(static_cast<BYTE>(AParts[0]), static_cast<BYTE>(AParts[1]), static_cast<BYTE>(AParts[2])));
  return true;
}

// Tries the forms in a fixed order: colour identifier, "$" hexadecimal, integer, then "R.G.B".
// Surrounding blanks are ignored, and AColor stays as it was when the result is false.
bool gxStrToColor(const String& S, TColor& AColor) {
  const String AText = Trim(S);
  if (AText.empty()) return false;
  Int64 AIdentValue = 0;
  if (IdentToInt(AText, AIdentValue, ColorIdents())) {
    AColor = static_cast<TColor>(AIdentValue);
    return true;
  }
  if (AText[0] == u'$') {
    // A text that starts with "$" is settled here and never reaches the later forms; if its digits
    // cannot be read, the colour is 0 and the result still true.
    AColor = StrToIntDef(AText, 0);
    return true;
  }
  Integer AValue = 0;
  if (TryReadInt(AText, AValue)) {
    // The number is the colour value itself, with red in the low byte: "255" gives pure red.
    AColor = AValue;
    return true;
  }
  return TryRGBStrToColor(AText, AColor);
}

// Puts AFont on the canvas and turns it by AAngle degrees. The result tells whether the font is
// TrueType, not whether it was turned; a font of another kind stays on the canvas unrotated.
bool AdjustCanvasFont(TCanvas* ACanvas, TFont* AFont, Integer AAngle) {
  ACanvas->SetFont(AFont);
  TEXTMETRICW AMetrics{};
  const bool Result =
      GetTextMetricsW(ACanvas->Handle(), &AMetrics) && (AMetrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
  // Whole turns need no new font, so 0, 360 and -720 keep the one just set.
  if (Result && AAngle % 360 != 0) {
    LOGFONTW ALogFont{};
    GetObjectW(ACanvas->Font()->Handle(), sizeof(ALogFont), &ALogFont);
    // lfEscapement is in tenths of a degree. The remainder of a negative angle is negative in C++,
    // so 360 is added and the remainder taken again: -90 becomes 270 and is stored as 2700, 450
    // becomes 90 and is stored as 900.
    ALogFont.lfEscapement = ((AAngle % 360 + 360) % 360) * 10;
    ACanvas->Font()->SetHandle(CreateFontIndirectW(&ALogFont));
  }
  return Result;
}
