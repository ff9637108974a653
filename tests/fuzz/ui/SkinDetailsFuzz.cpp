// The details of a skin read alone from arbitrary bytes: the reader never raises; it answers False and
// leaves the details as they were, or True with the details it read.
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/Owned.h"
#include "ui/skins/kxSkinsCore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TOwned<TBytesStream> In = MakeOwned<TBytesStream>(TBytes(Data, Data + Size));
  TOwned<TkxSkinDetails> Details = MakeOwned<TkxSkinDetails>();
  Details->SetName(u"Before");
  Details->SetNotes(u"Kept");
  if (!Details->LoadFromStream(In.get()) && (Details->Name() != u"Before" || Details->Notes() != u"Kept"))
    std::abort();
  return 0;
}
