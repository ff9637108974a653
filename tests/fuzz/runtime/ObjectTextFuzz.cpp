// The text form of component streams on arbitrary text: either a parser error, or binary that converts to
// text and back to the very same bytes.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/runtime/ObjectTextConvert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TBytes Binary;
  try {
    Binary = Convert(ObjectTextToBinary, TBytes(Data, Data + Size));
  } catch (const EParserError&) {
    return 0;
  }
  // Anything the parser accepted converts both ways without an error and comes back byte for byte.
  const TBytes Text = Convert(ObjectBinaryToText, Binary);
  if (Convert(ObjectTextToBinary, Text) != Binary) std::abort();
  return 0;
}
