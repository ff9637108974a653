// Image lists of window layouts on arbitrary bytes: either the read fails with the runtime's error, or
// the list read files to bytes that read back into a list of the same size and count (pixels may be
// normalised: a mask whose colours are neither black nor white comes back as one or the other). Either
// way the image infos stay in step with the native list.
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/gxImageList.h"

namespace {

void CheckInStep(TgxImageList* AList) {
  if (AList->Count() != AList->ImageInfos()->Count()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TOwned<TBytesStream> In = MakeOwned<TBytesStream>(TBytes(Data, Data + Size));
  TOwned<TgxImageList> List = MakeOwned<TgxImageList>(nullptr);
  try {
    In->ReadComponent(List.get());
  } catch (const Exception&) {
    CheckInStep(List.get());
    return 0;
  }
  CheckInStep(List.get());
  TOwned<TMemoryStream> Out = MakeOwned<TMemoryStream>();
  Out->WriteComponent(List.get());
  Out->SetPosition(0);
  TOwned<TgxImageList> Again = MakeOwned<TgxImageList>(nullptr);
  Out->ReadComponent(Again.get());
  CheckInStep(Again.get());
  if (Again->Count() != List->Count() || Again->Width() != List->Width() || Again->Height() != List->Height())
    std::abort();
  return 0;
}
