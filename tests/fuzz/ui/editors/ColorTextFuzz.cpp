// Colour texts from arbitrary characters: gxStrToColor and TryRGBStrToColor never raise, answer the
// same twice, and an "R.G.B" text read gives a plain RGB colour.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/ui/editors/FuzzText.h"
#include "ui/editors/gxEditUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  Char ASeparator;
  const String S = FuzzText(Data, Size, ASeparator);
  try {
    TColor A = 0, B = 0;
    const bool ARead = gxStrToColor(S, A);
    if (gxStrToColor(S, B) != ARead || (ARead && A != B)) std::abort();
    TColor ARGB = 0;
    if (TryRGBStrToColor(S, ARGB) && (ARGB < 0 || ARGB > 0xFFFFFF)) std::abort();
  } catch (...) {
    std::abort();
  }
  return 0;
}
