// The text form of component streams on arbitrary binary input: either a read error, or text that reads
// back and converts to the very same text again.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/runtime/ObjectTextConvert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TBytes Text;
  try {
    Text = Convert(ObjectBinaryToText, TBytes(Data, Data + Size));
  } catch (const EReadError&) {
    return 0;
  }
  // The input may use larger codes than needed, so the text is what must come back unchanged.
  const TBytes Binary = Convert(ObjectTextToBinary, Text);
  if (Convert(ObjectBinaryToText, Binary) != Text) std::abort();
  return 0;
}
