// Check-state values from arbitrary bytes, read in all four formats against a few items: reading never
// raises and gives one state per item; a refused value leaves every item unchecked; an accepted one
// written back in the same format reads to the same states again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/runtime/SysUtils.h"
#include "ui/controls/gxCheckStates.h"

namespace {

class TFuzzItems : public IgxCheckItems {
 public:
  String Captions(Integer AIndex) override { return FCaptions[static_cast<size_t>(AIndex)]; }
  Integer Count() override { return static_cast<Integer>(FCaptions.size()); }
  std::vector<String> FCaptions;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 2) return 0;
  // The first byte chooses the format, the count of items and whether the value is a number; the
  // second the item captions' length; the rest is the text.
  const auto AFormat = static_cast<TgxCheckStatesValueFormatEx>(Data[0] % 5);
  const Integer ACount = (Data[0] >> 3) * 3; // 0 .. 93: past the 64 bits of the mask
  TFuzzItems AItems;
  for (Integer I = 0; I < ACount; ++I)
    AItems.FCaptions.push_back(Copy(u"abcdefgh", 1 + I % 3, Data[1] % 4) + IntToStr(I % 7));
  String AText;
  for (std::size_t I = 2; I < Size; ++I)
    AText += static_cast<Char>(Data[I]);
  const Variant AValue =
      Data[1] & 0x80 ? Variant(static_cast<Int64>(Size * 0x9E3779B97F4A7C15ull)) : Variant(AText);
  try {
    TgxCheckStates AStates;
    const bool ARead = CalculateCheckStates(AValue, &AItems, AFormat, AStates);
    if (AStates.size() != static_cast<size_t>(ACount)) std::abort();
    for (TgxCheckBoxState S : AStates)
      if (S < cbsUnchecked || S > cbsGrayed || (!ARead && S != cbsUnchecked)) std::abort();
    if (ARead) {
      const Variant AWritten = CalculateCheckStatesValue(AStates, &AItems, AFormat);
      TgxCheckStates AAgain;
      if (!CalculateCheckStates(AWritten, &AItems, AFormat, AAgain)) std::abort();
      if (AAgain != AStates) std::abort();
    }
  } catch (...) {
    std::abort();
  }
  return 0;
}
