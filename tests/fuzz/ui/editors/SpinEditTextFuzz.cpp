// The spin edit's text to value on arbitrary characters: the parse never raises; an accepted integer
// text gives a 64-bit integer and an accepted float text a finite double within the double range; the
// display-format fallback only ever drops characters. A parsed value inside the bounds -100 .. 100,
// stepped by either increment in every bounds-checking kind, stays inside them.
//
// The first byte chooses: bit 0 the decimal comma, bit 1 float values, bit 2 the display-format
// fallback (format "#,##0.00 kg"), bits 4 to 7 the increment (0 to 15, as a quarter for floats).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/runtime/Format.h"
#include "platform/runtime/Owned.h"
#include "tests/fuzz/ui/editors/FuzzText.h"
#include "ui/editors/gxSpinEdit.h"
#include "ui/foundation/gxVariants.h"

namespace {

void CheckSteps(const Variant& V, bool AFloat, std::uint8_t AOptions) {
  const Double X = AFloat ? V.AsDouble() : static_cast<Double>(V.AsInt64());
  if (!(X >= -100 && X <= 100)) return;
  const Int64 AStep = AOptions >> 4;
  for (const TgxSpinBoundsCheckingKind AKind : {bckDoNotExceed, bckExtendToBound, bckCircular})
    for (const Int64 AIncrement : {AStep, -AStep, AStep * 37, -AStep * 37}) {
      if (AFloat) {
        Double AValue = V.AsDouble();
        gxSpinStepFloat(AKind, -100, 100, AValue, static_cast<Double>(AIncrement) / 4);
        if (!(AValue >= -100 && AValue <= 100)) std::abort();
      } else {
        Int64 AValue = V.AsInt64();
        gxSpinStepInt(AKind, -100, 100, AValue, AIncrement);
        if (AValue < -100 || AValue > 100) std::abort();
      }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  Char ASeparator;
  const String S = FuzzText(Data, Size, ASeparator);
  const TFormatSettings ASaved = FormatSettings;
  FormatSettings.DecimalSeparator = ASeparator;
  FormatSettings.ThousandSeparator = ASeparator == u',' ? u'.' : u',';
  const bool AFloat = (Data[0] & 2) != 0;
  {
    auto AProperties = MakeOwned<TgxSpinEditProperties>(static_cast<TPersistent*>(nullptr));
    AProperties->SetValueType(AFloat ? vtFloat : vtInt);
    AProperties->SetUseDisplayFormatWhenEditing((Data[0] & 4) != 0);
    AProperties->SetDisplayFormat(u"#,##0.00 kg");
    try {
      if (AProperties->TryExtractDisplayFormat(S).size() > S.size()) std::abort();
      Variant V;
      if (AProperties->TryTextToValue(S, V)) {
        if (AFloat) {
          if (VarType(V) != varDouble || !std::isfinite(V.AsDouble())) std::abort();
        } else if (VarType(V) != varInt64)
          std::abort();
        CheckSteps(V, AFloat, Data[0]);
      } else if (!VarIsNull(V))
        std::abort();
    } catch (...) {
      std::abort();
    }
  }
  FormatSettings = ASaved;
  return 0;
}
