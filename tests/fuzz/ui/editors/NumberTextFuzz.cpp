// Number texts from arbitrary characters: the integer and double checks never raise, and a text they
// accept converts; gxStrToInt either converts or raises the platform's conversion error.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"
#include "tests/fuzz/ui/editors/FuzzText.h"
#include "ui/editors/gxEditUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  Char ASeparator;
  const String S = FuzzText(Data, Size, ASeparator);
  const Char AOldSeparator = FormatSettings.DecimalSeparator;
  FormatSettings.DecimalSeparator = ASeparator;
  try {
    Integer AInt = 0;
    if (IsValidStringForInt(S) && !TryStrToInt(Trim(S), AInt)) std::abort();
    if (IsValidStringForDouble(S)) {
      Extended AValue = 0;
      if (!TryStrToFloat(Trim(S), AValue, FormatSettings) || !std::isfinite(AValue) ||
          std::fabs(AValue) > static_cast<Extended>(std::numeric_limits<double>::max()))
        std::abort();
    }
  } catch (...) {
    std::abort();
  }
  for (const bool AStop : {false, true}) {
    try {
      gxStrToInt(S, AStop);
    } catch (const EConvertError&) {
    } catch (...) {
      std::abort();
    }
  }
  FormatSettings.DecimalSeparator = AOldSeparator;
  return 0;
}
