// The colour texts from arbitrary bytes: hexadecimal codes of any length in both notations (a code
// completes to 8 digits or is no colour, and 8 hexadecimal digits read back to the same code), the
// text as custom-colour lines (saved and loaded again unchanged), and the
// colour combo box's text reading (names of the X11 list, "$" codes, integers, red.green.blue triples):
// reading never raises, a triple it accepts is exactly those three bytes, and an RGB colour's own name
// reads back as that colour.
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/controls/gxColorComboBox.h"
#include "ui/controls/kxColorDialog.h"
#include "ui/controls/kxColorPicker.h"

namespace {

bool IsHexText(const String& S) {
  for (char16_t C : S)
    if (!((C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f'))) return false;
  return true;
}

// red.green.blue of 1 to 3 decimal digits each, every part below 256.
bool IsTriple(const String& S, TColor& AColor) {
  Integer AParts[3] = {0, 0, 0}, APart = 0, ADigits = 0;
  for (char16_t C : S) {
    if (C == u'.') {
      if (ADigits == 0 || ++APart > 2) return false;
      ADigits = 0;
    } else if (C >= u'0' && C <= u'9') {
      if (++ADigits > 3) return false;
      AParts[APart] = AParts[APart] * 10 + (C - u'0');
    } else
      return false;
  }
  if (APart != 2 || ADigits == 0) return false;
  for (Integer P : AParts)
    if (P > 255) return false;
  AColor = RGB(static_cast<BYTE>(AParts[0]), static_cast<BYTE>(AParts[1]), static_cast<BYTE>(AParts[2]));
  return true;
}

TgxColorComboBoxProperties* Properties() {
  static TgxColorComboBoxProperties* AProperties = [] {
    auto* P = New<TgxColorComboBoxProperties>(static_cast<TPersistent*>(nullptr));
    P->SetPrepareList(gxplX11);
    P->SetNamingConvention(gxncX11);
    return P;
  }();
  return AProperties;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  const bool AMorvane = Data[0] & 1;
  String AText;
  for (std::size_t I = 1; I < Size; ++I)
    AText += static_cast<Char>(Data[I]);
  try {
    using Hex = TkxColorPickerHexCodeHelper;
    const String ACompleted = Hex::CompleteHexCode(AText, AMorvane);
    const TkxAlphaColor AColor = Hex::HexCodeToAlphaColor(AText, AMorvane);
    if (Length(AText) <= 8 && Length(ACompleted) != 8) std::abort();
    if (Length(ACompleted) != 8 && AColor != 0) std::abort();
    if (Length(ACompleted) == 8 && IsHexText(ACompleted) &&
        Hex::AlphaColorToHexCode(AColor, AMorvane, true) != UpperCase(ACompleted))
      std::abort();

    // The text as custom-colour lines: loading never raises, and what is saved loads back the same.
    TOwned<TStringList> ALines = MakeOwned<TStringList>();
    ALines->SetText(AText);
    TkxColorDialogCustomColors AColors, AAgain;
    TkxColorDialogHelper::LoadCustomColors(ALines.get(), AColors);
    TkxColorDialogHelper::SaveCustomColors(ALines.get(), AColors, true);
    TkxColorDialogHelper::LoadCustomColors(ALines.get(), AAgain);
    if (AColors != AAgain) std::abort();

    TgxColorComboBoxProperties* P = Properties();
    TColor ARead = clNone, ATriple = clNone;
    const bool AOk = P->StrToColor(AText, ARead);
    if (IsTriple(Trim(AText), ATriple) && !(AOk && ARead == ATriple)) {
      // A triple is read as itself unless a shown name equals the text.
      TColor AByName;
      if (!P->GetColorByDescription(AText, AByName)) std::abort();
    }
    if (AOk && ARead >= 0 && ARead <= 0xFFFFFF) {
      const String AName = TgxColorComboBoxHelper::GetColorName(ARead, String(), gxncX11, gxcvRGB);
      TColor AAgain = clNone;
      if (!P->StrToColor(AName, AAgain)) std::abort();
      if (ColorToRGB(AAgain) != ColorToRGB(ARead)) std::abort();
    }
  } catch (...) {
    std::abort();
  }
  return 0;
}
