// The text form of component streams on arbitrary text: either a parser error, or binary that converts to
// text and back to the very same bytes.
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"

namespace {

TBytes Convert(void (*Fn)(TStream*, TStream*), const TBytes& Input) {
  auto In = MakeOwned<TBytesStream>(Input);
  auto Out = MakeOwned<TBytesStream>();
  Fn(In.get(), Out.get());
  return Out->Bytes();
}

} // namespace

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
