#include "ui/editors/gxEditUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/TypInfo.h"
#include "ui/foundation/gxFormats.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

constexpr Integer SystemBrushCount = 31; // system colour indexes 0 to 30

std::vector<HBRUSH> FSystemBrushes;
TgxSolidBrushCache* FSolidBrushCache = nullptr;

bool IsSystemBrushColor(TColor AColor) {
  const auto AValue = static_cast<Cardinal>(AColor);
  const auto APrefix = static_cast<Cardinal>(gxSysColorPrefix);
  return AValue >= APrefix && AValue < APrefix + SystemBrushCount;
}

void FillSolid(TgxCanvas* ACanvas, const TRect& R, TColor AColor) {
  const RECT ARect = R;
  FillRect(ACanvas->Handle(), &ARect, GetSolidBrush(AColor));
}

bool IsDecimalDigit(Char C) {
  return C >= u'0' && C <= u'9';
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
  FSystemPaletteChangedNotifier->SetOnSystemPaletteChanged([this] { SystemPaletteChanged(); });
}

void TgxSolidBrushCache::Destroy() {
  FreeAndNil(FSystemPaletteChangedNotifier);
  Clear();
  FBrushColors.clear();
  FBrushes.clear();
  FCounts.clear();
  Inherited::Destroy();
}

void TgxSolidBrushCache::Clear() {
  for (Integer I = 0; I < FDepth; ++I)
    DeleteObject(FBrushes[static_cast<size_t>(I)]);
  FDepth = 0;
}

void TgxSolidBrushCache::SystemPaletteChanged() {
  Clear();
}

// The first entry with the lowest use count; a count of 0 cannot be beaten.
Integer TgxSolidBrushCache::RarestIndex() const {
  Integer Result = 0;
  for (Integer I = 0; I < FDepth; ++I) {
    const Cardinal ACount = FCounts[static_cast<size_t>(I)];
    if (ACount < FCounts[static_cast<size_t>(Result)]) Result = I;
    if (ACount == 0) return I;
  }
  return Result;
}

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

HBRUSH TgxSolidBrushCache::GetBrush(TColor AColor) {
  if (IsSystemBrushColor(AColor)) {
    const auto AIndex = static_cast<Cardinal>(AColor) - static_cast<Cardinal>(gxSysColorPrefix);
    if (FSystemBrushes.empty()) return GetSysColorBrush(static_cast<int>(AIndex));
    return FSystemBrushes[AIndex];
  }
  // Colours compare as plain signed values: a wrapped difference would not order values far apart
  // (clNone against an out-of-range system colour) and would let one colour in twice.
  const auto AColorsEnd = FBrushColors.begin() + FDepth;
  const auto APosition = std::lower_bound(FBrushColors.begin(), AColorsEnd, AColor);
  auto AIndex = static_cast<Integer>(APosition - FBrushColors.begin());
  if (APosition != AColorsEnd && *APosition == AColor) {
    ++FCounts[static_cast<size_t>(AIndex)];
    return FBrushes[static_cast<size_t>(AIndex)];
  }
  if (FDepth == FMaxDepth) {
    const Integer ARarest = RarestIndex();
    Delete(ARarest);
    if (AIndex > ARarest) --AIndex;
  }
  const auto I = static_cast<std::ptrdiff_t>(AIndex), AEnd = static_cast<std::ptrdiff_t>(FDepth);
  std::move_backward(FBrushColors.begin() + I, FBrushColors.begin() + AEnd, FBrushColors.begin() + AEnd + 1);
  std::move_backward(FBrushes.begin() + I, FBrushes.begin() + AEnd, FBrushes.begin() + AEnd + 1);
  std::move_backward(FCounts.begin() + I, FCounts.begin() + AEnd, FCounts.begin() + AEnd + 1);
  const HBRUSH ABrush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(AColor)));
  FBrushColors[static_cast<size_t>(I)] = AColor;
  FBrushes[static_cast<size_t>(I)] = ABrush;
  FCounts[static_cast<size_t>(I)] = 0;
  ++FDepth;
  return ABrush;
}

TgxSolidBrushCache* gxSolidBrushCache() {
  if (!FSolidBrushCache) gxEditUtilsUnitInitialize();
  return FSolidBrushCache;
}

HBRUSH GetSolidBrush(TColor AColor) {
  return gxSolidBrushCache()->GetBrush(AColor);
}

void gxEditUtilsUnitInitialize() {
  if (FSolidBrushCache) return;
  FSystemBrushes.resize(SystemBrushCount);
  for (Integer I = 0; I < SystemBrushCount; ++I)
    FSystemBrushes[static_cast<size_t>(I)] = GetSysColorBrush(I);
  FSolidBrushCache = New<TgxSolidBrushCache>();
}

void gxEditUtilsUnitFinalize() {
  FreeAndNil(FSolidBrushCache);
  FSystemBrushes.clear(); // the system's own brushes
}

// ---------------------------------------------------------------------------------------------------
// Drawing

TRect DrawBounds(TgxCanvas* ACanvas, const TRect& ABounds, TColor AUpperLeftColor, TColor ALowerRightColor) {
  const TRect& B = ABounds;
  FillSolid(ACanvas, TRect(B.Left, B.Top, B.Left + 1, B.Bottom + 1), AUpperLeftColor);
  FillSolid(ACanvas, TRect(B.Left, B.Top, B.Right + 1, B.Top + 1), AUpperLeftColor);
  FillSolid(ACanvas, TRect(B.Right, B.Top + 1, B.Right + 1, B.Bottom), ALowerRightColor);
  FillSolid(ACanvas, TRect(B.Left + 1, B.Bottom, B.Right + 1, B.Bottom + 1), ALowerRightColor);
  return TRect(B.Left + 1, B.Top + 1, B.Right - 1, B.Bottom - 1);
}

TColor IncColor(TColor AColor, Integer AR, Integer AG, Integer AB) {
  const auto ARGB = static_cast<COLORREF>(ColorToRGB(AColor));
  auto Raise = [](BYTE AValue, Integer AIncrement) {
    return static_cast<BYTE>(std::clamp<Integer>(AValue + AIncrement, 0, 255));
  };
  return static_cast<TColor>(
      RGB(Raise(GetRValue(ARGB), AR), Raise(GetGValue(ARGB), AG), Raise(GetBValue(ARGB), AB)));
}

// ---------------------------------------------------------------------------------------------------
// Conversion

bool IsValidStringForInt(const String& S) {
  const String AText = Trim(S);
  Integer AValue = 0;
  return !AText.empty() && TryStrToInt(AText, AValue);
}

bool IsValidStringForDouble(const String& S) {
  const String AText = Trim(S);
  if (AText.empty()) return false;
  const Char ASeparator = kxFormatSettings->GetDecimalSeparator();
  bool ASeparatorSeen = false, ADigitSeen = false;
  for (size_t I = 0; I < AText.size(); ++I) {
    const Char C = AText[I];
    if (IsDecimalDigit(C))
      ADigitSeen = true;
    else if (C == ASeparator && !ASeparatorSeen)
      ASeparatorSeen = true;
    else if (!(C == u'-' && I == 0))
      return false;
  }
  // "-", "." and "-." pass the character test but hold no number.
  if (!ADigitSeen) return false;
  TFormatSettings ASettings = FormatSettings;
  ASettings.DecimalSeparator = ASeparator;
  Extended AValue = 0;
  if (!TryStrToFloat(AText, AValue, ASettings)) return false;
  return std::isfinite(AValue) &&
         std::fabs(AValue) <= static_cast<Extended>(std::numeric_limits<double>::max());
}

Integer gxStrToInt(const String& S, bool AStopOnInvalidChar) {
  String AText;
  for (const Char C : S) {
    if (C == u'-' || IsDecimalDigit(C))
      AText += C;
    else if (AStopOnInvalidChar)
      break;
  }
  if (AText.empty()) AText = u"0";
  return StrToInt(AText);
}

bool TryRGBStrToColor(const String& S, TColor& AColor) {
  if (!S.empty() && S.back() == u'.') return false;
  Integer AParts[3] = {};
  size_t AStart = 0;
  for (Integer& APart : AParts) {
    if (AStart > S.size()) return false;
    size_t AEnd = S.find(u'.', AStart);
    if (AEnd == String::npos) AEnd = S.size();
    const String AText = S.substr(AStart, AEnd - AStart);
    if (AText.empty() || AText.size() > 3 || !IsValidStringForInt(AText)) return false;
    APart = gxStrToInt(AText);
    if (APart < 0 || APart > 255) return false;
    AStart = AEnd + 1;
  }
  if (AStart <= S.size()) return false; // a fourth part
  AColor = static_cast<TColor>(
      RGB(static_cast<BYTE>(AParts[0]), static_cast<BYTE>(AParts[1]), static_cast<BYTE>(AParts[2])));
  return true;
}

bool gxStrToColor(const String& S, TColor& AColor) {
  const String AText = Trim(S);
  if (AText.empty()) return false;
  Int64 AIdentValue = 0;
  if (IdentToInt(AText, AIdentValue, ColorIdents())) {
    AColor = static_cast<TColor>(AIdentValue);
    return true;
  }
  if (AText[0] == u'$') {
    AColor = StrToIntDef(AText, 0);
    return true;
  }
  if (IsValidStringForInt(AText)) {
    AColor = gxStrToInt(AText);
    return true;
  }
  return TryRGBStrToColor(AText, AColor);
}
